// The expression side of the expander as the rest of the expander sees it:
// the increment queue, deferred stack pops and cleanups of the current
// expression, mode conversion of RTL values, moves, block moves and argument
// pushes, stores and assignments, the expression expander's helpers, and
// increments. Calls and support-routine calls are in calls.h.
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/upcalls.h"
#include "compiler/expand/calls.h"

namespace compiler {

struct saved_function_context;

// What the caller of expand_expr does with the result (its fourth argument).
enum expand_intent {
  INTENT_VALUE = 0,          // a valid operand
  INTENT_SUM = 1,            // a sum or product that is not yet an operand will do
  INTENT_CONST_ADDRESS = 2,  // only the address of the memory reference is wanted
  INTENT_INITIALIZER = 3,    // a static initializer: constant expressions only
};

// Post-increment queue: enqueue_insn queues the increment body of var and
// returns the QUEUED that stands for var until then; protect_from_queue
// gives x usable now (the value before the increment; modify: x is
// stored into); queued_subexp_p whether x holds a QUEUED; emit_queue emits
// the queued increments.
extern rtx pending_chain;
rtx enqueue_insn(rtx var, rtx body);
rtx protect_from_queue(rtx x, int modify);
int queued_subexp_p(rtx x);
void emit_queue();
void init_queue();

// Deferred stack pops: do_pending_stack_adjust emits the pops deferred so
// far (unless deferring is inhibited).
void init_pending_stack_adjust();
void clear_pending_stack_adjust();
void do_pending_stack_adjust();

// Cleanups of the temporaries of the current expression.
tree defer_cleanups_to(tree old_cleanups);
void expand_cleanups_to(tree old_cleanups);
// Queues CLEANUP with the temporaries of the current expression, run when
// they are destroyed, and opens its protected region from here.
void queue_cleanup(tree cleanup);

// The once-per-function values of __builtin_saveregs and
// __builtin_apply_args.

// Which modes a register can be loaded from or stored to memory directly.
extern char direct_load[MAX_MACHINE_MODE];
extern char direct_store[MAX_MACHINE_MODE];

// Finds which modes move between registers and memory directly (direct_load,
// direct_store); once per compilation. init_expr resets the expansion state
// for a function.
void init_expr_once();
void init_expr();

// Mode conversion of RTL values.
void convert_move(rtx to, rtx from, int unsignedp);
rtx convert_modes(machine_mode mode, machine_mode oldmode, rtx x, int unsignedp);
rtx convert_to_mode(machine_mode mode, rtx x, int unsignedp);

// Moves (emit_move_insn itself is declared in function.h).
rtx emit_move_insn_1(rtx x, rtx y);
// True for a complex mode whose two parts are narrower than a word and so
// share one word (one register) when the value is in a register.
bool complex_parts_share_word_p(machine_mode mode);

// Block moves, block clearing, register blocks and argument pushes.
int move_by_pieces_ninsns(unsigned length, int align);
void move_by_pieces(rtx to, rtx from, int length, int align);
// Copies size bytes from the BLKmode MEM y to x, by pieces when short, else
// by the block-move pattern or a library call; anything else is an internal
// error.
void emit_block_move(rtx x, rtx y, rtx size, int align);
void clear_storage(rtx object, rtx size);
void move_block_to_reg(int regno, rtx x, int nregs, machine_mode mode);
void move_block_from_reg(int regno, rtx x, int nregs, int size);
void use_reg(rtx *call_fusage, rtx reg);
void use_regs(rtx *call_fusage, int regno, int nregs);
rtx push_block(rtx size, int extra, int below);
rtx gen_push_operand();
void emit_push_insn(rtx x, machine_mode mode, tree type, rtx size, int align, int partial, rtx reg, int extra,
                    rtx args_addr, rtx args_so_far);

// Assignment and stores.
rtx expand_assignment(tree to, tree from, int want_value, int suggest_reg);
// The same for the initialisation of the object TO, not yet alive: a call
// whose value of a class that must not be copied bit by bit is returned in
// memory builds that value in TO itself, wherever TO is.
rtx expand_initialization(tree to, tree from, int want_value);
rtx store_expr(tree exp, rtx target, int want_value);
rtx store_field(rtx target, int bitsize, int bitpos, machine_mode mode, tree exp, machine_mode value_mode,
                int unsignedp, int align, int total_size);
int safe_from_p(rtx x, tree exp);
int fixed_type_p(tree exp);
tree save_noncopied_parts(tree lhs, tree list);
tree init_noncopied_parts(tree lhs, tree list);

// Aggregate constructors.
void store_constructor(tree exp, rtx target);

// Increments and pre-expansion of calls.
rtx expand_increment(tree exp, int post);
void preexpand_calls(tree exp);

// Built-in function calls and their argument analyses.
rtx expand_builtin(tree exp, rtx target, rtx subtarget, machine_mode mode, int ignore);
int get_pointer_alignment(tree exp, unsigned max_align);
tree string_constant(tree arg, tree *ptr_offset);
tree c_strlen(tree src);
// The frame address, or the return address, count frames up from the frame
// pointer tem.
rtx expand_builtin_return_addr(int fndecl_code, int count, rtx tem);

// Untyped calls.
int apply_args_size();
int apply_result_size();
int apply_args_register_offset(int regno);
rtx result_vector(int savep, rtx result);
rtx expand_builtin_apply_args();
rtx expand_builtin_apply(rtx function, rtx arguments, rtx argsize);
void expand_builtin_return(rtx result);

// Expression-expander state: the objects placeholders stand for.
extern tree placeholder_list;

}  // namespace compiler
