// The little state the expression expander keeps for the function being
// compiled: the queue of post-increments waiting for the next sequence
// point, the argument bytes that calls left on the stack, the cleanups of
// the current expression's temporaries, and which modes move straight
// between registers and memory.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"

namespace compiler {

rtx pending_chain;
char direct_load[MAX_MACHINE_MODE];
char direct_store[MAX_MACHINE_MODE];

// The five operands of a queued increment.
namespace {
rtx &QUEUED_VAR(rtx p) { return XEXP(p, 0); }
rtx &QUEUED_INSN(rtx p) { return XEXP(p, 1); }
rtx &QUEUED_COPY(rtx p) { return XEXP(p, 2); }
rtx &QUEUED_BODY(rtx p) { return XEXP(p, 3); }
rtx &QUEUED_NEXT(rtx p) { return XEXP(p, 4); }
}  // namespace

void init_expr_once() {
  start_sequence();
  rtx mem = gen_rtx(MEM, VOIDmode, stack_pointer_rtx);
  rtx mem1 = gen_rtx(MEM, VOIDmode, frame_pointer_rtx);
  rtx insn = emit_insn(gen_rtx(SET, VOIDmode, nullptr, nullptr));
  rtx pat = PATTERN(insn);

  for (int m = VOIDmode; m < MAX_MACHINE_MODE; m++) {
    auto mode = static_cast<machine_mode>(m);
    direct_load[mode] = direct_store[mode] = 0;
    PUT_MODE(mem, mode);
    PUT_MODE(mem1, mode);
    if (mode == VOIDmode || mode == BLKmode) continue;
    for (int regno = 0; regno < FIRST_PSEUDO_REGISTER && !(direct_load[mode] && direct_store[mode]); regno++) {
      if (!hard_regno_holds_mode_p(regno, mode)) continue;
      rtx reg = gen_rtx(REG, mode, regno);
      int clobbers;
      SET_SRC(pat) = mem;
      SET_DEST(pat) = reg;
      if (recog(pat, insn, &clobbers) >= 0) direct_load[mode] = 1;
      SET_SRC(pat) = mem1;
      SET_DEST(pat) = reg;
      if (recog(pat, insn, &clobbers) >= 0) direct_load[mode] = 1;
      SET_SRC(pat) = reg;
      SET_DEST(pat) = mem;
      if (recog(pat, insn, &clobbers) >= 0) direct_store[mode] = 1;
      SET_SRC(pat) = reg;
      SET_DEST(pat) = mem1;
      if (recog(pat, insn, &clobbers) >= 0) direct_store[mode] = 1;
    }
  }
  end_sequence();
}

void init_expr() {
  init_queue();
  pending_stack_adjust = 0;
  inhibit_defer_pop = 0;
  cleanups_this_call = nullptr;
  saveregs_value = nullptr;
  apply_args_value = nullptr;
  forced_labels = nullptr;
}

rtx enqueue_insn(rtx var, rtx body) {
  pending_chain = gen_rtx(QUEUED, GET_MODE(var), var, nullptr, nullptr, body, pending_chain);
  return pending_chain;
}

namespace {

// Whether protect_from_queue may change X: a queued increment, or a memory
// reference, sum or product that may hold one.
inline bool may_hold_queued_p(rtx x) {
  rtx_code code = GET_CODE(x);
  return code == QUEUED || code == MEM || code == PLUS || code == MULT;
}

// The work of protect_from_queue on such an X; out of line, so that the
// common case (nothing to do) costs no saved registers.
[[gnu::noinline]] rtx protect_queued_parts(rtx x, int modify);

// An operand of a memory reference, sum or product, read.
inline rtx protected_operand(rtx x) { return may_hold_queued_p(x) ? protect_queued_parts(x, 0) : x; }

// The rtx X with its QUEUED parts (increments queued but not yet emitted)
// replaced by the values the variables had before them: a QUEUED itself
// gives its variable when its insn is not yet emitted, else a copy made just
// before that insn (made once, kept in QUEUED_COPY).  A read of memory at a
// queued address reads through the address variable's old value (into a
// register made before the increment); with MODIFY (X is stored into) the
// memory stays, its address replaced by that old value.  Copies X before
// changing an operand; emits the copies before the queued insns.
rtx protect_queued_parts(rtx x, int modify) {
  rtx_code code = GET_CODE(x);
  if (code != QUEUED) {
    if (code == MEM && GET_MODE(x) != BLKmode && GET_CODE(XEXP(x, 0)) == QUEUED && !modify) {
      // A read through a queued address reads the variable as it was.
      rtx y = XEXP(x, 0);
      rtx mem = gen_rtx(MEM, GET_MODE(x), QUEUED_VAR(y));
      set_rtx_flag(mem, RTX_S_FLAG, MEM_IN_STRUCT_P(x));
      set_rtx_flag(mem, RTX_U_FLAG, RTX_UNCHANGING_P(x));
      set_rtx_flag(mem, RTX_V_FLAG, MEM_VOLATILE_P(x));
      if (QUEUED_INSN(y) != nullptr) {
        rtx temp = gen_reg_rtx(GET_MODE(mem));
        emit_insn_before(gen_move_insn(temp, mem), QUEUED_INSN(y));
        return temp;
      }
      return mem;
    }
    if (code == MEM) {
      rtx tem = protected_operand(XEXP(x, 0));
      if (tem != XEXP(x, 0)) {
        x = copy_rtx(x);
        XEXP(x, 0) = tem;
      }
    } else {
      rtx new0 = protected_operand(XEXP(x, 0));
      rtx new1 = protected_operand(XEXP(x, 1));
      if (new0 != XEXP(x, 0) || new1 != XEXP(x, 1)) {
        x = copy_rtx(x);
        XEXP(x, 0) = new0;
        XEXP(x, 1) = new1;
      }
    }
    return x;
  }
  // A queued increment not yet emitted: the variable holds the old value.
  if (QUEUED_INSN(x) == nullptr) return QUEUED_VAR(x);
  if (QUEUED_COPY(x) != nullptr) return QUEUED_COPY(x);
  QUEUED_COPY(x) = gen_reg_rtx(GET_MODE(QUEUED_VAR(x)));
  emit_insn_before(gen_move_insn(QUEUED_COPY(x), QUEUED_VAR(x)), QUEUED_INSN(x));
  return QUEUED_COPY(x);
}

}  // namespace

rtx protect_from_queue(rtx x, int modify) {
  if (!may_hold_queued_p(x)) return x;
  return protect_queued_parts(x, modify);
}

int queued_subexp_p(rtx x) {
  switch (GET_CODE(x)) {
    case QUEUED:
      return 1;
    case MEM:
      return queued_subexp_p(XEXP(x, 0));
    case MULT:
    case PLUS:
    case MINUS:
      return queued_subexp_p(XEXP(x, 0)) || queued_subexp_p(XEXP(x, 1));
    default:
      return 0;
  }
}

void emit_queue() {
  rtx p;
  while ((p = pending_chain) != nullptr) {
    QUEUED_INSN(p) = emit_insn(QUEUED_BODY(p));
    pending_chain = QUEUED_NEXT(p);
  }
}

void init_queue() {
  if (pending_chain != nullptr) fatal_insn("increments still queued at the start of a function:", pending_chain);
}

void init_pending_stack_adjust() { pending_stack_adjust = 0; }

void clear_pending_stack_adjust() {
  // The exit restores the stack pointer from the frame pointer, so the pops
  // need not be done, unless the body may be integrated elsewhere.
  if (!flag_omit_frame_pointer &&
      (current_function_decl == nullptr || !DECL_INLINE(current_function_decl) || flag_no_inline) &&
      !flag_inline_functions)
    pending_stack_adjust = 0;
}

void do_pending_stack_adjust() {
  if (inhibit_defer_pop == 0) {
    if (pending_stack_adjust != 0) adjust_stack(gen_rtx(CONST_INT, VOIDmode, pending_stack_adjust));
    pending_stack_adjust = 0;
  }
}

tree defer_cleanups_to(tree old_cleanups) {
  tree taken = cleanups_this_call;
  tree last = nullptr;
  while (cleanups_this_call != old_cleanups) {
    if (cleanups_this_call == nullptr) fatal("cleanup list does not reach its earlier state");
    (*interim_eh_hook)(TREE_VALUE(cleanups_this_call));
    last = cleanups_this_call;
    cleanups_this_call = TREE_CHAIN(cleanups_this_call);
  }
  if (last == nullptr) return nullptr;

  // Detach the taken entries and walk them oldest first, wrapping each
  // newer one around the rest so that the newest cleanup runs first.
  // The combination becomes part of a conditional cleanup, which waits
  // for the function's handler code: it is made on the function's storage.
  TREE_CHAIN(last) = nullptr;
  tree x = nullptr;
  outside_momentary lasting;
  for (tree t = nreverse(taken); t != nullptr; t = TREE_CHAIN(t))
    x = x == nullptr ? TREE_VALUE(t) : build(COMPOUND_EXPR, TREE_TYPE(x), TREE_VALUE(t), x);
  return x;
}

void queue_cleanup(tree cleanup) {
  cleanups_this_call = tree_cons(nullptr, cleanup, cleanups_this_call);
  (*interim_eh_hook)(nullptr);
}

void expand_cleanups_to(tree old_cleanups) {
  while (cleanups_this_call != old_cleanups) {
    (*interim_eh_hook)(TREE_VALUE(cleanups_this_call));
    expand_expr(TREE_VALUE(cleanups_this_call), const0_rtx, VOIDmode, 0);
    cleanups_this_call = TREE_CHAIN(cleanups_this_call);
  }
}

}  // namespace compiler
