// Masking and shift simplification: merging the pending outer operations
// that a shift simplification moves outward.
#include "compiler/optimize/combine_internal.h"

namespace compiler {

bool merge_outer_ops(rtx_code *pop0, int *pconst0, rtx_code op1, int const1, machine_mode mode,
                     int *pcomp_p) {
  rtx_code op0 = *pop0;
  // Constants are words; sums wrap, computed unsigned.
  unsigned c0 = static_cast<unsigned>(*pconst0);
  unsigned c1 = static_cast<unsigned>(const1);
  unsigned mask = combine_mode_mask(mode);
  bool comp = false;

  if (GET_MODE_BITSIZE(mode) < 32) {
    c0 &= mask;
    c1 &= mask;
  }
  // The outer AND keeps only its bits of the inner constant.
  if (op0 == AND) c1 &= c0;

  if (op1 == NIL || op0 == SET) return true;

  if (op0 == NIL) {
    op0 = op1;
    c0 = c1;
  } else if (op0 == op1) {
    switch (op0) {
      case AND: c0 &= c1; break;
      case IOR: c0 |= c1; break;
      case XOR: c0 ^= c1; break;
      case PLUS: c0 += c1; break;
      case NEG: op0 = NIL; break;
      default: break;
    }
  } else if (op0 == PLUS || op1 == PLUS || op0 == NEG || op1 == NEG || c0 != c1) {
    return false;
  } else if (op0 == IOR && op1 == AND) {
    op0 = SET;  // (a & c) | c = c
  } else if (op0 == XOR && op1 == AND) {
    op0 = AND;  // (a & c) ^ c = ~a & c
    comp = true;
  } else if (op0 == XOR && op1 == IOR) {
    op0 = AND;  // (a | c) ^ c = a & ~c
    c0 = ~c0;
  } else if (op0 == AND && op1 == IOR) {
    op0 = SET;  // (a | c) & c = c
  } else if (op0 == AND && op1 == XOR) {
    comp = true;  // (a ^ c) & c = ~a & c
  }
  // (a ^ c) | c = a | c needs no change.

  // Operations that do nothing.
  c0 &= mask;
  if (c0 == 0 && (op0 == IOR || op0 == XOR || op0 == PLUS))
    op0 = NIL;
  else if (c0 == 0 && op0 == AND)
    op0 = SET;
  else if (c0 == mask && op0 == AND)
    op0 = NIL;

  *pop0 = op0;
  *pconst0 = static_cast<int>(c0);
  if (comp) *pcomp_p = 1;
  return true;
}

}  // namespace compiler

namespace compiler::comb {

rtx force_to_mode(rtx x, machine_mode mode, unsigned, rtx, int) {
  if (GET_MODE(x) == mode || GET_MODE(x) == VOIDmode || GET_CODE(x) == CLOBBER) return x;
  return gen_lowpart_for_combine(mode, x);
}

rtx simplify_and_const_int(rtx x, machine_mode mode, rtx varop, unsigned constop) {
  varop = gen_lowpart_for_combine(mode, varop);
  if (GET_CODE(varop) == CLOBBER) return x ? x : varop;
  if (x && GET_CODE(x) == AND && GET_MODE(x) == mode && XEXP(x, 0) == varop &&
      GET_CODE(XEXP(x, 1)) == CONST_INT && static_cast<unsigned>(INTVAL(XEXP(x, 1))) == constop)
    return x;
  return gen_binary(AND, mode, varop, gen_int(constop));
}

rtx simplify_shift_const(rtx x, rtx_code code, machine_mode result_mode, rtx varop, int count) {
  if (x && GET_CODE(x) == code && GET_MODE(x) == result_mode && XEXP(x, 0) == varop &&
      GET_CODE(XEXP(x, 1)) == CONST_INT && INTVAL(XEXP(x, 1)) == count)
    return x;
  varop = gen_lowpart_for_combine(result_mode, varop);
  if (GET_CODE(varop) == CLOBBER) return x ? x : varop;
  return gen_binary(code, result_mode, varop, gen_int(static_cast<unsigned>(count)));
}

}  // namespace compiler::comb
