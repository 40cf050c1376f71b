// The statement side of the expander as the front ends and the rest of the
// expander see it: binding contours and local variables, labels and gotos,
// conditionals and loops, returns, expression statements, switch
// statements, asm statements, conditional jumps and comparisons, the
// function's parameters and its stack pointer, nested functions'
// static chain, and the block tree services.
#pragma once

#include <cstdio>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/upcalls.h"
#include "compiler/target/i386.h"

namespace compiler {

struct saved_function_context;
struct nesting_entry;

// Nesting stack and binding contours.
void init_stmt();
void init_stmt_for_function();
// Opens a binding contour (a block-begin note, its temporaries' level; with
// exit_flag a label that exit statements jump to) and closes it:
// expand_end_bindings warns of unused vars, runs the contour's clean-ups,
// restores the stack level, fixes up the gotos out of it (dont_jump_in: none
// may jump in) and, with mark_ends, emits the block-end note.
void expand_start_bindings(int exit_flag);
void expand_end_bindings(tree vars, int mark_ends, int dont_jump_in);
// Gives block the block-end note emitted last.
void remember_end_note(tree block);
// Gives the automatic variable decl its rtl (a register, a stack slot, or
// dynamic stack space for a variable size); nothing for a static or external
// one. expand_decl_init expands its initializer.
void expand_decl(tree decl);
void expand_decl_init(tree decl);
// Registers cleanup (null: none) to run when the current contour is left; 0
// when no contour is open, else 1.
int expand_decl_cleanup(tree decl, tree cleanup);
// Expands an anonymous union decl and gives each member of decl_elts its
// place in the union's storage, with the members' clean-ups.
void expand_anon_union_decl(tree decl, tree cleanup, tree decl_elts);
void expand_cleanups(tree list, tree dont_do, int in_fixup, int reachable);
void move_cleanups_up();
// The clean-ups of the innermost contour (null: none or no contour), and
// whether any are pending there (this_contour) or in the contours around it.
tree last_cleanup_this_contour();
int any_pending_cleanups(int this_contour);
// Numbers the blocks of the function's insns before loop unrolling copies
// them, and rebuilds the block tree from the copies after.
void find_loop_tree_blocks();
void unroll_block_trees();
extern rtx last_block_end_note;

// Labels, gotos and goto fixups.
rtx label_rtx(tree label);
void emit_jump(rtx label);
rtx emit_nop();
// Emits the code label of label (its name kept for the output), and the goto
// to it: a jump to a label of this function, with the fixups its contours
// need, or a nonlocal goto to an enclosing function's.
void expand_label(tree label);
void expand_goto(tree label);
void expand_goto_internal(tree body, rtx jump_label, rtx insert_after);
void expand_computed_goto(tree exp);
// Makes label a target of nonlocal gotos from nested functions (its handler
// slot and saved stack level made once).
void declare_nonlocal_label(tree label);
int expand_fixup(tree tree_label, rtx rtl_label, rtx insert_after);
void fixup_gotos(nesting_entry *thisblock, rtx stack_level, tree cleanup_list, rtx begin_note, int dont_jump_in);
void expand_fixups(rtx chain_start);

// Conditionals and loops. A loop handle is the nesting entry of the loop;
// a null handle means the innermost loop.
void expand_start_cond(tree cond, int exitflag);
void expand_start_elseif(tree cond);
void expand_start_else();
void expand_elseif(tree cond);
// Ends the conditional: emits the labels of its last arm and its end.
void expand_end_cond();
void *expand_start_loop(int exit_flag);
// A loop whose continue point is set later by expand_loop_continue_here;
// expand_end_loop closes the innermost loop (its jump back and exit label).
void *expand_start_loop_continue_elsewhere(int exit_flag);
void expand_loop_continue_here();
void expand_end_loop();
int expand_continue_loop(void *whichloop);
int expand_exit_loop(void *whichloop);
// Jumps out of whichloop (null: the innermost) when cond is false; 0 when
// no loop is open, else 1.
int expand_exit_loop_if_false(void *whichloop, tree cond);
int expand_exit_something();
// Whether the expander keeps subexpressions out of its targets for later
// passes; inline, since it is asked at nearly every expression.
int preserve_subexpressions_in_loop_p();
inline int preserve_subexpressions_p() {
  if (flag_expensive_optimizations) return 1;
  if (optimize == 0) return 0;
  return preserve_subexpressions_in_loop_p();
}
// Whether a conditional, loop or switch statement is open.
int in_control_zone_p();

// Returns.
void expand_null_return();
void expand_value_return(rtx val);
// Expands a return of retval (a RESULT_DECL assignment, or null), running
// the clean-ups of the contours it leaves.
void expand_return(tree retval);
int drop_through_at_end_p();

// Expression statements and statement expressions.
void expand_expr_stmt(tree exp);
int warn_if_unused_value(tree exp);
// Forgets the value of the last expression statement; a statement
// expression begins (its RTL_EXPR) and ends, t getting its insns and value.
void clear_last_expr();
tree expand_start_stmt_expr();
tree expand_end_stmt_expr(tree t);

// Switch statements.
void expand_start_case(int exit_flag, tree expr, tree type, const char *printname);
void expand_start_case_dummy();
void expand_end_case_dummy();
tree case_index_expr_type();
// Records a case label of value (null: default) in the innermost switch,
// converted by converter, and emits label. 0 when done; 1 outside a switch,
// 2 for a duplicate (*duplicate the earlier label), 3 for a value outside
// the index type, 5 inside a scope of variable size entered in the switch.
// pushcase_range does so for value1 .. value2 (4: an empty range).
int pushcase(tree value, tree (*converter)(tree, tree), tree label, tree *duplicate);
int pushcase_range(tree value1, tree value2, tree (*converter)(tree, tree), tree label, tree *duplicate);
int all_cases_count(tree type, int *spareness);
void mark_seen_cases(tree type, unsigned char *cases_seen, int count, int sparseness);
void check_for_full_enumeration_handling(tree type);
void expand_end_case(tree orig_index);
void do_jump_if_equal(rtx op1, rtx op2, rtx jump_label, int unsignedp);

// Asm statements.
void expand_asm(tree body);
void expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int vol, const char *filename,
                         int line);

// Conditional jumps, comparisons and store-flag values.
void jumpifnot(tree exp, rtx label);
void jumpif(tree exp, rtx label);
void do_jump(tree exp, rtx if_false_label, rtx if_true_label);
void do_jump_by_parts_greater(tree exp, int swap, rtx if_false_label, rtx if_true_label);
void do_jump_by_parts_greater_rtx(machine_mode mode, int unsignedp, rtx op0, rtx op1, rtx if_false_label,
                                  rtx if_true_label);
void do_jump_by_parts_equality(tree exp, rtx if_false_label, rtx if_true_label);
void do_jump_by_parts_equality_rtx(rtx op0, rtx if_false_label, rtx if_true_label);
void do_jump_for_compare(rtx comparison, rtx if_false_label, rtx if_true_label);
// Emits the comparison of exp's operands (signed_code or unsigned_code by
// their type) and returns the condition to jump on, or a constant when it
// folds.
rtx compare(tree exp, rtx_code signed_code, rtx_code unsigned_code);
rtx compare_from_rtx(rtx op0, rtx op1, rtx_code code, int unsignedp, machine_mode mode, rtx size, int align);
rtx do_store_flag(tree exp, rtx target, machine_mode mode, int only_cheap);
void do_tablejump(rtx index, machine_mode mode, rtx range, rtx table_label, rtx default_label);

// Stack pointer adjustment and dynamic allocation. Save levels:
enum stack_save_level { SAVE_BLOCK = 0, SAVE_FUNCTION = 1, SAVE_NONLOCAL = 2 };
void adjust_stack(rtx amount);
void anti_adjust_stack(rtx amount);
rtx round_push(rtx size);
// Saves the stack pointer into *psave (a new register, or a stack slot for a
// nonlocal level, when null) and restores it from sa; after null emits at the
// end of the chain, else after after.
void emit_stack_save(int save_level, rtx *psave, rtx after);
void emit_stack_restore(int save_level, rtx sa, rtx after);
rtx allocate_dynamic_stack_space(rtx size, rtx target, int known_align);

// Incoming parameters.
struct args_size {
  int constant;
  tree var;
};
// A size as an rtx: the constant, or the expanded sum when a part varies.
rtx args_size_rtx(const args_size &s);
// The argument scan after the named parameters, for the variable-argument
// built-ins.
extern CUMULATIVE_ARGS current_function_args_info;
void assign_parms(tree fndecl, int second_time);
// The offset and size of a parameter of passed_mode and type in the argument
// block, padded as the target wants, from *initial_offset_ptr.
void locate_and_pad_parm(machine_mode passed_mode, tree type, int in_regs, tree fndecl,
                         args_size *initial_offset_ptr, args_size *offset_ptr, args_size *arg_size_ptr);
void pad_to_arg_alignment(args_size *offset_ptr, int boundary);
// One past the highest register the parameters took, and the first insn
// after the parameter set-up.
int max_parm_reg_num();
rtx get_first_nonparm_insn();
rtx get_first_block_beg();

// Virtual registers and nonlocal-goto handlers.
void instantiate_virtual_regs(tree fndecl, rtx insns);
void delete_handlers();
// use_variable emits USE insns for a variable's registers so that no pass
// deletes its sets.
void use_variable(rtx rtl);
void use_variable_after(rtx rtl, rtx insn);

// Static chain and trampolines.
rtx lookup_static_chain(tree decl);
rtx fix_lexical_addr(rtx addr, tree var);
rtx trampoline_address(tree function);
rtx round_trampoline_addr(rtx tramp);
// Fills the trampolines of the current function at its entry.
void initialize_trampolines();

// Block trees, setjmp protection and uninitialised-variable warnings.
int all_blocks(tree block, tree *vector);
tree *identify_blocks(tree block, rtx insns);
tree reorder_blocks(tree *block_vector, tree block, rtx insns);
// Puts the blocks below BLOCK in the order and nesting of their notes in
// INSNS, each found by its end note (BLOCK_END_NOTE): the debugging output
// numbers the notes in the order of the tree, which code placed out of line
// (exception handlers) leaves. Nothing changes unless every block below
// BLOCK has a pair of notes of its own and every pair its block.
void order_blocks_as_notes(tree block, rtx insns);
tree blocks_nreverse(tree t);
// Warns of the variables of block (and its sub-blocks) that may be used
// before being set, and of those and the parameters a longjmp may clobber;
// setjmp_protect moves them to the stack.
void uninitialized_vars_warning(tree block);
void setjmp_args_warning();
void setjmp_protect(tree block);
void setjmp_protect_args();

}  // namespace compiler
