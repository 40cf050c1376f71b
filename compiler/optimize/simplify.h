// Folding and simplification of RTL expressions.
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// The mask of the bits of mode: all 32 for a mode of a word or more.
inline unsigned mode_mask(machine_mode mode) {
  int width = GET_MODE_BITSIZE(mode);
  return width > 0 && width < 32 ? (1u << width) - 1 : ~0u;
}
// The power of two that the CONST_INT X is as a value of MODE, or -1. A
// constant of a mode wider than a word stands sign-extended, so there only
// a positive one is a power of two (-2^31 is no 2^31 in DImode).
int const_exact_log2(rtx x, machine_mode mode);
// Whether (CODE (CODE z K) C), CODE DIV or UDIV in MODE, is (CODE z P) for
// the product P of the constants, and then P: only when the product is
// itself a value of MODE (a quotient by a wrapped product is no quotient by
// the two). True with *PRODUCT set, else false.
bool nested_divisor(rtx_code code, machine_mode mode, int k, int c, int *product);

// A frame, stack or argument base plus a constant: never zero.
bool nonzero_base_p(rtx x);

// const_true_rtx, const0_rtx or null; mode is the mode of the operands.
rtx simplify_relational_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1);

}  // namespace compiler

namespace compiler {

// The target's cost of an address: constants and a register plus a
// constant are free, a register costs 1, anything else 2.
inline int address_cost(rtx x) {
  if (CONSTANT_P(x)) return 0;
  if (GET_CODE(x) == PLUS && GET_CODE(XEXP(x, 0)) == REG && CONSTANT_P(XEXP(x, 1))) return 0;
  if (GET_CODE(x) == REG) return 1;
  return 2;
}

// The constant result of unary CODE in MODE on the constant OP (of OP_MODE),
// or null when it cannot be folded.
rtx simplify_unary_operation(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode);
rtx simplify_ternary_operation(rtx_code code, machine_mode mode, machine_mode op0_mode, rtx op0,
                               rtx op1, rtx op2);
// A sum or difference with the terms of its operands combined, or null.
rtx simplify_plus_minus(rtx_code code, machine_mode mode, rtx op0, rtx op1);
// The low part of x in mode, or null when it cannot be formed.
rtx gen_lowpart_if_possible(machine_mode mode, rtx x);
// Never null: the simplification, or a new expression of the code.
rtx cse_gen_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1);

}  // namespace compiler
