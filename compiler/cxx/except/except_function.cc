// The exception-handling code at the end of each function: the handler
// code of its catch clauses and cleanups placed out of line, the test of
// its throw list (the exceptions it lets out), and the unwinder that passes an exception
// on to the caller.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/except/except_local.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/i386/md_generators.h"

namespace compiler {

using namespace except_local;

namespace {

// An expression whose code is an instruction sequence made now.
tree new_rtl_expr() {
  tree expr = make_node(RTL_EXPR);
  TREE_TYPE(expr) = void_type_node;
  RTL_EXPR_RTL(expr) = const0_rtx;
  TREE_SIDE_EFFECTS(expr) = 1;
  return expr;
}

// The function's own return-address slot: the word above the saved frame
// pointer.
rtx return_address_slot() { return expand_builtin_return_addr(BUILTIN_RETURN_ADDRESS, 0, hard_frame_pointer_rtx); }

}  // namespace

namespace except_local {

namespace {

// Opens the sequence of EXPR with a call of the shared test at AROUND
// (returning through RET) and a jump to END when FLAG says the exception
// is allowed; the caller adds what follows for one that is not.
void start_throw_list_test(tree expr, rtx ret, rtx around, rtx flag, rtx end) {
  start_sequence_for_rtl_expr(expr);
  rtx back = gen_preserved_label();
  emit_move_insn(ret, gen_rtx(LABEL_REF, ptr_mode, back));
  emit_jump(around);
  emit_label(back);
  emit_cmp_insn(flag, const0_rtx, NE, nullptr, SImode, 0, 0);
  emit_jump_insn(gen_bne(end));
}

}  // namespace

// The throw list's test. MAIN runs as the handler of the region that
// guards the function's throw list: it sets FLAG for the current
// exception through the shared test at AROUND (which returns through RET),
// lets an allowed one pass on and calls "unexpected" in a region of its
// own otherwise. An exception out of "unexpected" runs SECOND, which tests
// it again and passes it on or calls "terminate".
void expand_end_eh_spec(tree raises) {
  rtx around = gen_label_rtx();
  rtx end = gen_label_rtx();
  rtx ret = gen_reg_rtx(ptr_mode);
  rtx flag = gen_reg_rtx(SImode);

  tree second = new_rtl_expr();
  start_throw_list_test(second, ret, around, flag, end);
  do_function_call(Terminate, nullptr, nullptr);
  emit_barrier();
  RTL_EXPR_SEQUENCE(second) = get_insns();
  end_sequence();

  tree main = new_rtl_expr();
  start_throw_list_test(main, ret, around, flag, end);
  start_protect();
  do_function_call(Unexpected, nullptr, nullptr);
  emit_barrier();
  end_protect(second);

  emit_label(around);
  emit_move_insn(flag, const1_rtx);
  rtx matched = gen_label_rtx();
  for (tree t = raises; t; t = TREE_CHAIN(t)) {
    if (!TREE_VALUE(t)) continue;
    // A type without a descriptor (its error is given) matches nothing.
    tree eh_type = build_eh_type_type(TREE_VALUE(t));
    if (eh_type == error_mark_node) continue;
    tree args = tree_cons(nullptr, eh_type,
                          tree_cons(nullptr, saved_throw_type, build_tree_list(nullptr, saved_throw_value)));
    rtx result = do_function_call(CatchMatch, args, ptr_type_node);
    do_pending_stack_adjust();
    emit_cmp_insn(result, const0_rtx, NE, nullptr, GET_MODE(result), 0, 0);
    emit_jump_insn(gen_bne(matched));
  }
  emit_move_insn(flag, const0_rtx);
  emit_label(matched);
  emit_indirect_jump(ret);
  emit_label(end);
  RTL_EXPR_SEQUENCE(main) = get_insns();
  end_sequence();

  end_protect(main);
}

// The unwinder: its handler takes the function's return address, stores
// it less one into "__eh_pc" and replaces it by W, then leaves through the
// normal epilogue at END. The function thus "returns" to W in its caller's
// frame, and W calls "__throw", which searches from inside the caller's
// call instruction.
void end_eh_unwinder(rtx end) {
  if (!doing_eh(0)) return;
  tree expr = new_rtl_expr();
  start_sequence_for_rtl_expr(expr);
  rtx return_address = copy_to_reg(return_address_slot());
  rtx pc = expand_binop(ptr_mode, add_optab, return_address, constm1_rtx, nullptr, 0, EXPAND_LIBCALL_WIDEN);
  emit_move_insn(DECL_RTL(saved_pc), pc);
  rtx resume = gen_preserved_label();
  emit_move_insn(return_address_slot(), gen_rtx(LABEL_REF, ptr_mode, resume));
  emit_jump(end);
  emit_label(resume);
  // Not a pass-on of this unit: a unit that neither throws nor catches
  // leaves "__throw" to the run-time library.
  do_function_call(Throw, nullptr, nullptr);
  emit_barrier();
  RTL_EXPR_SEQUENCE(expr) = get_insns();
  end_sequence();
  end_protect(expr);
}

}  // namespace except_local

// Emits at the end of the current function, behind a jump over them, the
// code of its catch clauses and left-over cleanups (with the check of the
// throw list after its parameters), protected by a region whose handler
// calls terminate, and the unwinder of the function; nothing when there is
// neither.
void expand_exception_blocks() {
  rtx funcend = gen_label_rtx();
  start_sequence();
  emit_jump(funcend);

  // The handler code: catch clauses and the cleanup handlers left over.
  start_sequence();
  if (catch_clauses) emit_insns(catch_clauses);
  catch_clauses = nullptr;
  expand_leftover_cleanups();
  rtx handlers = get_insns();
  end_sequence();

  tree raises = TYPE_RAISES_EXCEPTIONS(TREE_TYPE(current_function_decl));
  if (raises) {
    expand_end_eh_spec(raises);
    push_to_sequence(handlers);
    expand_leftover_cleanups();
    handlers = get_insns();
    end_sequence();
  }

  // An exception out of the handler code itself ends the program.
  if (handlers) {
    eh_entry *entry = new_eh_entry();
    emit_label(entry->region_start);
    emit_insns(handlers);
    enqueue_eh_entry(&eh_table_output_queue, entry);
    emit_label(entry->region_handler);
    expand_expr(TerminateFunctionCall, const0_rtx, VOIDmode, 0);
    emit_label(entry->region_end);
    emit_barrier();
  }

  start_sequence();
  end_eh_unwinder(funcend);
  expand_leftover_cleanups();
  rtx unwinder = get_insns();
  end_sequence();
  if (unwinder) emit_insns(unwinder);

  emit_label(funcend);
  rtx code = get_insns();
  end_sequence();
  if (handlers || unwinder) emit_insns(code);
}

}  // namespace compiler
