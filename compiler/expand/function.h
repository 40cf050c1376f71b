// The expander's function routines: the record of a suspended function,
// the start and end of a function, the frame and its temporary slots, and
// the small address and register helpers that every part of the expander
// builds RTL with. The state of the function itself is in
// compiler/core/function_state.h.
#pragma once

#include <cstdint>

#include "compiler/core/coretypes.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// A variable of a suspended function that a nested function moved into the
// stack; its references are fixed when the function resumes.
struct var_refs_queue {
  rtx modified;
  machine_mode promoted_mode;
  int unsignedp;
  var_refs_queue *next;
};

// Everything about a function that is suspended while a nested function is
// compiled: a copy of its function_state record, and the obstack state and
// machine state that the core and the target keep for it.
struct saved_function_context {
  saved_function_context *next;
  function_state state;
  var_refs_queue *fixup_var_refs_queue;
  tree_status tree_state;
  void *machine;
};

// Hooks of the target for the part of its state that belongs to a function.
extern void (*save_machine_status)(saved_function_context *p);
extern void (*restore_machine_status)(saved_function_context *p);

// Suspends the current function while a nested one (or one that CONTEXT
// contains) is compiled: its function_state record, obstack state and
// machine state go onto outer_function_chain, and the record is left as a
// new function's. The pop takes the innermost suspended function back (all
// but the record's transient part) and fixes the references of its
// variables that the nested function moved into the stack.
void push_function_context();
void pop_function_context();
void push_function_context_to(tree context);
void pop_function_context_from(tree context);
// The obstack state of the suspended function p, saved and restored through
// the core's save_tree_status_to and restore_tree_status_from; context is
// the declaration of the function that contains the nested one, or null at
// top level.
void save_tree_status(saved_function_context *p, tree context);
void restore_tree_status(saved_function_context *p);

// Start and end of a function's RTL, and its prologue and epilogue.
// init_function_start resets the function record for SUBR (its name,
// position and per-function counters); expand_function_start makes the
// return-value and argument RTL and the entry labels, emitting the moves of
// parameters and the pending sizes; expand_function_end emits the return
// label, the copy of the result to its hard register and the end notes.
void init_function_start(tree subr, const char *filename, int line);
void expand_function_start(tree subr, int parms_have_cleanups);
void expand_function_end(const char *filename, int line, int end_bindings);
// This target writes its prologue and epilogue as assembly text: the insns
// stay as they are and the record's prologue and epilogue are cleared; the
// repositioning does nothing.
void thread_prologue_and_epilogue_insns(rtx insns);
// The bytes of frame the function's stack slots take so far (-frame_offset).
int get_frame_size();
// Records that the function takes a variable argument list.
void mark_varargs();
// Nothing on this target: main needs no start-up call of its own.
void expand_main_function();
void reposition_prologue_and_epilogue_notes(rtx insns);

// Frame slots and temporaries.
struct temp_slot {
  temp_slot *next;
  rtx slot;
  rtx address;
  int size;
  tree rtl_expr;
  char in_use;
  char addr_taken;
  int level;
  int keep;
  int base_offset;
  int full_size;
};

// A new MEM of MODE for SIZE bytes in the current frame (ALIGN in bits; 0
// for the mode's, -1 for the largest, the size rounded up to it), carved from frame_offset and listed on
// stack_slot_list; addressed from the virtual stack-variables register, or
// from the frame pointer once the virtual registers are instantiated. The
// outer form carves from the suspended FUNCTION's frame, on its obstacks.
rtx assign_stack_local(machine_mode mode, int size, int align);
// The most bytes of a frame, or of an argument list: their offsets are
// 32-bit displacements, which also reach past the saved registers.
constexpr std::int64_t frame_size_limit = (std::int64_t{1} << 31) - (1 << 16);
// "size of the stack frame is too large", once a function: for a frame, or
// an argument list, of more than frame_size_limit bytes.
void report_frame_too_large();
rtx assign_outer_stack_local(machine_mode mode, int size, int align, saved_function_context *function);
// A temporary slot of MODE and SIZE at the current temp_slot_level: a free
// slot of that mode reused (the exact size, else the smallest larger one,
// split when much larger), else a new one. A KEEP of 1 keeps it from
// free_temp_slots until its level is popped; 2 puts it, unkept, at
// target_temp_slot_level instead. SIZE -1 is an internal error.
rtx assign_stack_temp(machine_mode mode, int size, int keep);
void combine_temp_slots();
temp_slot *find_temp_slot_from_address(rtx x);
void update_temp_slot_address(rtx old_rtx, rtx new_rtx);
void mark_temp_addr_taken(rtx x);
void preserve_temp_slots(rtx x);
// Moves the slot of the variable storage X (a MEM), when it is a temporary
// slot in use at the current level or deeper, to the level around the
// current one: the end of the current contour leaves it in use, for a
// variable whose name outlives the contour.
void keep_temp_slot_past_level(rtx x);
void preserve_rtl_expr_result(rtx x);
// Frees the unkept temporaries of the current level that no RTL_EXPR holds,
// then merges adjacent free block slots.
void free_temp_slots();
void free_temps_for_rtl_expr(tree t);
void push_temp_slots();
void pop_temp_slots();
// Gives back the index of the temporary slots that the operations above
// keep beside the list, once the function is expanded: the list stays, and
// the index is made again from it if a slot is asked for after all.
void release_temp_slot_index();

// Address and register helpers.
// X plus C, folding into the low part of a LO_SUM.
rtx plus_constant_for_output_wide(rtx x, int c);
inline rtx plus_constant(rtx x, int c) { return plus_constant_wide(x, c); }
rtx eliminate_constant_term(rtx x, rtx *constptr);
// The size in bytes of EXP's type, expanded as an rtx of sizetype's mode.
rtx expr_size(tree exp);
rtx break_out_memory_refs(rtx x);
rtx copy_all_regs(rtx x);
rtx memory_address_noforce(machine_mode mode, rtx x);
// REF with a valid address (a MEM whose address is not valid gets a copy
// with the address legitimised; anything else is returned as it is).
rtx validize_mem(rtx ref);
// A new pseudo of MODE (SImode for an address) holding X, computed into it
// when X is not a general operand; a value of another mode is an internal
// error.
rtx copy_addr_to_reg(rtx x);
rtx copy_to_mode_reg(machine_mode mode, rtx x);
rtx force_not_mem(rtx x);
machine_mode promote_mode(tree type, machine_mode mode, int *punsignedp, int for_call);
// The hard register a function returns a value of VALTYPE in (%eax, or the
// floating stack's top when floating values return there); a block-mode
// value is given the narrowest integer mode that holds it.
rtx hard_function_value(tree valtype, tree func);
rtx hard_libcall_value(machine_mode mode);
tree_code rtx_to_tree_code(rtx_code code);

// Moves and operand computation.
// Emits the move of Y into X (queued operands protected, addresses that are
// not valid legitimised) and returns the last insn emitted; operands of
// block mode or of different modes are an internal error.
rtx emit_move_insn(rtx x, rtx y);
// VALUE (an arithmetic rtx) computed into an operand, in TARGET when that
// suits; the result may be another rtx than TARGET.
rtx force_operand(rtx value, rtx target);

// Whether a value of TYPE is returned in memory.
int aggregate_value_p(tree type);

// Moving variables into the stack.
// Moves DECL (a variable or a SAVE_EXPR) that lives in a register into a
// stack slot of its function (a suspended containing function's when it
// belongs to one) and rewrites the insns that referred to the register;
// nothing when it has no RTL or is in memory already.
void put_var_into_stack(tree decl);
void put_reg_into_stack(saved_function_context *function, rtx reg, tree type, machine_mode promoted_mode,
                        machine_mode decl_mode, int volatile_p);
void fixup_var_refs(rtx var, machine_mode promoted_mode, int unsignedp);

}  // namespace compiler
