// The state of the function being compiled: one record, function_state,
// of which the current function is the object current_function. The names
// the passes use (current_function_calls_alloca, frame_offset, first_insn,
// block_stack, ...) are references bound to its fields; the fields and
// their names are one list, compiler/core/function_state.def. A function
// suspended while a nested one is compiled keeps a copy of the record in
// its saved_function_context, all but its transient part (see
// function_transient_state). The record lives here, below the passes, so
// that the core's tree and RTL routines and every pass see it without
// depending on the expander.
#pragma once

#include "compiler/core/coretypes.h"

namespace compiler {

struct saved_function_context;
struct temp_slot;
struct nesting_entry;
struct goto_fixup;
struct fixup_target;
struct sequence_stack_entry;
struct constant_record;
struct pool_sym;
struct pool_constant;

// The insn chain and the pseudo-register tables.
struct emit_status {
#define EMIT_FIELD(TYPE, FIELD, NAME) TYPE FIELD;
#include "compiler/core/function_state.def"
};

// The constant pool.
struct varasm_status {
  constant_record **const_rtx_hash_table;
  pool_sym **const_rtx_sym_hash_table;
  pool_constant *first_pool;
  pool_constant *last_pool;
  int pool_offset;
};

// State of the function being compiled that a suspended function does not
// keep: its saved record holds none of it, and resuming it leaves these as
// the nested function left them (but virtuals_instantiated, which the
// resume clears). Each function's start, or the step that uses one, sets
// it again.
struct function_transient_state {
#define TRANSIENT_FIELD(TYPE, FIELD, NAME) TYPE FIELD;
#include "compiler/core/function_state.def"
};

struct function_state {
#define FUNCTION_FIELD(TYPE, FIELD, NAME) TYPE FIELD;
#define FUNCTION_PART(TYPE, FIELD) TYPE FIELD;
#include "compiler/core/function_state.def"
};

// The function being compiled.
extern function_state current_function;

// The names of the fields, as the passes use them.
#define EMIT_FIELD(TYPE, FIELD, NAME) inline TYPE &NAME = current_function.emit.FIELD;
#define TRANSIENT_FIELD(TYPE, FIELD, NAME) inline TYPE &NAME = current_function.transient.FIELD;
#define FUNCTION_FIELD(TYPE, FIELD, NAME) inline TYPE &NAME = current_function.FIELD;
#include "compiler/core/function_state.def"

// The expander's chain of suspended functions, innermost first.
extern saved_function_context *outer_function_chain;
// 1 while the reload pass runs.
extern int reload_in_progress;

}  // namespace compiler
