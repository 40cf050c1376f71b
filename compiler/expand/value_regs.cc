// The helpers that read types: sizes of expressions, the promotion of
// modes, and the registers in which function values come back.
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"

namespace compiler {

rtx expr_size(tree exp) {
  tree size = size_in_bytes(TREE_TYPE(exp));
  // A size that is not constant may refer to the object being measured through a placeholder; the
  // wrapper supplies exp as that object.
  if (TREE_CODE(size) != INTEGER_CST && contains_placeholder_p(size))
    size = build(WITH_RECORD_EXPR, sizetype, size, exp);
  return expand_expr(size, nullptr, static_cast<machine_mode>(TYPE_MODE(sizetype)), 0);
}

// The int behind the pointer is never written, so the caller's value stands.
machine_mode promote_mode(tree, machine_mode mode, int *, int) { return mode; }

namespace {

int value_regno(machine_mode mode) {
  return GET_MODE_CLASS(mode) == MCLASS_FLOAT && (target_flags & MASK_FLOAT_RETURNS) ? FIRST_STACK_REG : 0;
}

}  // namespace

rtx hard_function_value(tree valtype, tree) {
  auto mode = static_cast<machine_mode>(TYPE_MODE(valtype));
  rtx val = gen_rtx(REG, mode, value_regno(mode));
  // BLKmode gives no register width, so the narrowest integer mode that holds the value is used: 3
  // bytes pass over QImode (1) and HImode (2) and stop at SImode (4).
  if (mode == BLKmode) {
    int bytes = int_size_in_bytes(valtype);
    machine_mode tmpmode = QImode;
    while (tmpmode != VOIDmode && GET_MODE_SIZE(tmpmode) < bytes) tmpmode = GET_MODE_WIDER_MODE(tmpmode);
    // VOIDmode ends the chain of wider modes, so no integer mode can hold the value.
    if (tmpmode == VOIDmode) std::abort();
    PUT_MODE(val, tmpmode);
  }
  return val;
}

rtx hard_libcall_value(machine_mode mode) { return gen_rtx(REG, mode, value_regno(mode)); }

tree_code rtx_to_tree_code(rtx_code code) {
  switch (code) {
    case PLUS: return PLUS_EXPR;
    case MINUS: return MINUS_EXPR;
    case MULT: return MULT_EXPR;
    case DIV: return RDIV_EXPR;
    case SMIN: return MIN_EXPR;
    case SMAX: return MAX_EXPR;
    // Callers must check for this value, which marks a code with no tree equivalent here.
    default: return LAST_AND_UNUSED_TREE_CODE;
  }
}

}  // namespace compiler
