// Small helpers shared by the expression expander's files: the flags of
// promoted subregs, integer constants, and the internal-error report.
#pragma once

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

// A subreg whose register already holds the value extended to the
// register's mode, and whether the extension was unsigned.
inline bool SUBREG_PROMOTED_VAR_P(const rtx_def *x) { return rtx_flag(x, RTX_S_FLAG); }
inline bool SUBREG_PROMOTED_UNSIGNED_P(const rtx_def *x) { return rtx_flag(x, RTX_U_FLAG); }
inline void set_subreg_promoted(rtx x, bool promoted, bool unsignedp) {
  set_rtx_flag(x, RTX_S_FLAG, promoted);
  set_rtx_flag(x, RTX_U_FLAG, unsignedp);
}

// The value of the low BITS bits of VALUE (1 to 32), zero-extended when
// UNSIGNEDP, else sign-extended: what a constant is as a value of a mode
// of that many bits.
inline int low_bits_value(unsigned value, int bits, bool unsignedp) {
  if (bits >= 32) return static_cast<int>(value);
  unsigned mask = (1u << bits) - 1;
  value &= mask;
  if (!unsignedp && (value >> (bits - 1)) != 0) value |= ~mask;
  return static_cast<int>(value);
}

inline machine_mode decl_mode(tree t) { return static_cast<machine_mode>(DECL_MODE(t)); }

// A situation the expander guarantees cannot happen: the message and the
// rtx involved (or none) go to standard error and the compiler stops.
[[noreturn]] inline void expand_internal_error(const char *what, rtx x = nullptr) {
  fatal_insn(what, x);
}

// One call of expand_expr as its cases see it.
struct expand_call_state {
  tree exp;
  tree type;
  tree_code code;
  machine_mode mode;      // of the expression's type
  machine_mode tmode;     // suggested mode of the result
  int unsignedp;
  int modifier;           // an expand_intent
  int ignore;             // the value is not wanted
  rtx target;             // the target after the entry rules
  rtx original_target;    // the target as passed
  rtx subtarget;          // the operand target offered to the first operand
};

// The cases of references, addresses, conversions and complex parts, and
// those of arithmetic, comparisons and conditional expressions; each returns
// false when the code is not one of its own, else true with the result
// (which may be null when the value is not wanted).
bool expand_reference_case(expand_call_state &s, rtx *result);
bool expand_arith_case(expand_call_state &s, rtx *result);

// The rtl stored in an operand slot of a tree (with_cleanup_expr and the
// like keep an rtx where a tree would be).
inline rtx &TREE_OPERAND_RTL(tree t, int i) { return *reinterpret_cast<rtx *>(&TREE_OPERAND(t, i)); }

// A memory reference at a constant address, which needs no static chain.
inline bool constant_address_mem_p(rtx x) {
  if (GET_CODE(x) != MEM) return false;
  switch (GET_CODE(XEXP(x, 0))) {
    case LABEL_REF:
    case SYMBOL_REF:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case HIGH:
      return true;
    default:
      return false;
  }
}

// The zero constant of a mode, or const0_rtx.
inline rtx zero_of_mode(machine_mode mode) {
  rtx z = const_tiny_rtx[0][mode];
  return z != nullptr ? z : const0_rtx;
}

}  // namespace compiler
