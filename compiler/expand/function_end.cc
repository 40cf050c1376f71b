// The entry and exit code of a function: the static chain's slot, the
// return label and the home of the return value, the parameters, the
// display of containing frames; at the end the return value copied into
// the hard return register and the gotos of the outermost contour fixed.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"

namespace compiler {

namespace {

// The hard register in which a value of MODE comes back.
rtx hard_return_register(machine_mode mode) {
  int regno = GET_MODE_CLASS(mode) == MCLASS_FLOAT && (target_flags & MASK_FLOAT_RETURNS) ? FIRST_STACK_REG : 0;
  rtx reg = gen_rtx(REG, mode, regno);
  set_rtx_flag(reg, RTX_I_FLAG, true);  // a function value
  return reg;
}

void use_parameter_registers() {
  for (int i = LAST_VIRTUAL_REGISTER + 1; i < max_parm_reg; i++) use_variable(regno_reg_rtx[i]);
  if (current_function_internal_arg_pointer != nullptr &&
      current_function_internal_arg_pointer != virtual_incoming_args_rtx)
    use_variable(current_function_internal_arg_pointer);
}

}  // namespace

// Starts the rtl of function SUBR: saves an incoming static chain in the
// frame, makes the cleanup label (PARMS_HAVE_CLEANUPS) and the return label,
// gives the result its place (a pseudo when cleanups run before the return,
// the return register otherwise, nothing for an aggregate returned in
// memory), assigns the parameters, emits the function-begin note, builds
// context_display for a nested function's outer frames, marks
// tail_recursion_reentry and expands the pending variable sizes.
void expand_function_start(tree subr, int parms_have_cleanups) {
  init_recog_no_volatile();

  // The static chain arrives in a register and is kept in the first slot
  // of the frame, where nested functions look for it.
  rtx last_ptr = nullptr;
  if (current_function_needs_context) {
    last_ptr = assign_stack_local(SImode, 4, 0);
    emit_move_insn(last_ptr, static_chain_incoming_rtx);
  }

  cleanup_label = parms_have_cleanups ? gen_label_rtx() : nullptr;
  return_label = gen_label_rtx();

  tree result = DECL_RESULT(subr);
  auto result_mode = static_cast<machine_mode>(DECL_MODE(result));
  if (aggregate_value_p(result)) {
    // The hidden address parameter gives the home (assign_parms).
  } else if (result_mode == VOIDmode) {
    DECL_RTL(result) = nullptr;
  } else if (parms_have_cleanups) {
    DECL_RTL(result) = gen_reg_rtx(result_mode);
  } else {
    DECL_RTL(result) = hard_return_register(static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(result))));
    DECL_REGISTER(result) = 1;
  }

  assign_parms(subr, 0);

  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
  if (GET_CODE(get_last_insn()) != NOTE) emit_note(nullptr, NOTE_INSN_DELETED);
  parm_birth_insn = get_last_insn();

  if (obey_regdecls) use_parameter_registers();

  context_display = nullptr;
  if (current_function_needs_context) {
    tree fn = decl_function_context(current_function_decl);
    if (!obey_regdecls) {
      emit_move_insn(static_chain_incoming_rtx, last_ptr);
      last_ptr = copy_to_reg(static_chain_incoming_rtx);
    }
    for (; fn != nullptr; fn = decl_function_context(fn)) {
      tree t = build(RTL_EXPR, nullptr);
      RTL_EXPR_RTL(t) = last_ptr;
      context_display = tree_cons(fn, t, context_display);
      if (decl_function_context(fn) != nullptr) {
        // Each frame keeps its parent's frame address 4 bytes below it.
        last_ptr = copy_to_reg(gen_rtx(MEM, SImode, plus_constant(force_reg(SImode, last_ptr), -4)));
        if (!optimize) save_expr_regs = gen_rtx(EXPR_LIST, VOIDmode, last_ptr, save_expr_regs);
      }
    }
  }

  tail_recursion_reentry = emit_note(nullptr, NOTE_INSN_DELETED);

  for (tree t = nreverse(get_pending_sizes()); t != nullptr; t = TREE_CHAIN(t))
    expand_expr(TREE_VALUE(t), const0_rtx, VOIDmode, 0);

  force_next_line_note();
}

// Ends the rtl of the current function: saves the argument pointer at the
// tail-recursion point when asked, initialises the trampolines, warns about
// unused parameters (-W -Wunused), drops unused nonlocal-goto handlers,
// flushes the stack adjustment, emits the function-end note, the line note
// of FILENAME:LINE and the return label, closes the outer bindings when
// END_BINDINGS, copies a pseudo result (or a returned structure's address)
// into the return register with a use, and resolves the goto fixups.
void expand_function_end(const char *filename, int line, int end_bindings) {
  if (arg_pointer_save_area != nullptr) {
    start_sequence();
    emit_move_insn(validize_mem(arg_pointer_save_area), virtual_incoming_args_rtx);
    rtx seq = get_insns();
    end_sequence();
    emit_insns_before(seq, tail_recursion_reentry);
  }

  initialize_trampolines();

  if (warn_unused && extra_warnings)
    for (tree decl = DECL_ARGUMENTS(current_function_decl); decl != nullptr; decl = TREE_CHAIN(decl))
      if (!TREE_USED(decl) && TREE_CODE(decl) == PARM_DECL && DECL_NAME(decl) != nullptr && !DECL_ARTIFICIAL(decl))
        warning_with_decl(decl, "unused parameter `%s'");

  if (nonlocal_goto_handler_slot != nullptr && !current_function_has_nonlocal_label) delete_handlers();

  while (in_sequence_p()) end_sequence();

  immediate_size_expand--;

  if (obey_regdecls) {
    use_parameter_registers();
    for (rtx tem = save_expr_regs; tem != nullptr; tem = XEXP(tem, 1)) {
      use_variable(XEXP(tem, 0));
      use_variable_after(XEXP(tem, 0), parm_birth_insn);
    }
  }

  clear_pending_stack_adjust();
  do_pending_stack_adjust();

  emit_note(nullptr, NOTE_INSN_FUNCTION_END);
  emit_line_note_force(filename, line);
  emit_label(return_label);

  if (end_bindings) expand_end_bindings(nullptr, 0, 0);

  tree result = DECL_RESULT(current_function_decl);
  rtx result_rtl = DECL_RTL(result);
  if (result_rtl != nullptr && GET_CODE(result_rtl) == REG && REGNO(result_rtl) >= FIRST_PSEUDO_REGISTER) {
    rtx real_decl_result = hard_return_register(static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(result))));
    emit_move_insn(real_decl_result, result_rtl);
    emit_insn(gen_rtx(USE, VOIDmode, real_decl_result));
  }

  if (current_function_returns_struct) {
    rtx value_address = XEXP(result_rtl, 0);
    rtx outgoing = gen_rtx(REG, SImode, 0);
    set_rtx_flag(outgoing, RTX_I_FLAG, true);
    emit_move_insn(outgoing, value_address);
    emit_insn(gen_rtx(USE, VOIDmode, outgoing));
  }

  expand_fixups(get_insns());
  // The passes after expansion ask for no temporary slot.
  release_temp_slot_index();
}

}  // namespace compiler
