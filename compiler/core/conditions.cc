// Mappings between comparison codes: the opposite condition, the condition
// with the operands exchanged, the signed and unsigned variants, and
// whether one comparison implies another or may be reversed.
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/jump_utils.h"

namespace compiler {

// Maps rtx comparison codes through plain switches and answers two questions about them. The four
// mappings accept EQ, NE and the signed and unsigned orderings and abort on another code, so
// callers must check first; the two predicates do not abort. No state is kept here, but
// can_reverse_comparison_p also reads flag_fast_math and the preceding insn.
rtx_code reverse_condition(rtx_code code) {
  switch (code) {
    case NE: return EQ;
    case EQ: return NE;
    case GE: return LT;
    case GT: return LE;
    case LE: return GT;
    case LT: return GE;
    case GEU: return LTU;
    case GTU: return LEU;
    case LEU: return GTU;
    case LTU: return GEU;
    default: std::abort();
  }
}

// Exchanging operands is not negation: a < b equals b > a, so LT gives GT here, while
// reverse_condition gives GE.
rtx_code swap_condition(rtx_code code) {
  switch (code) {
    case NE: case EQ: return code;
    case GE: return LE;
    case GT: return LT;
    case LE: return GE;
    case LT: return GT;
    case GEU: return LEU;
    case GTU: return LTU;
    case LEU: return GEU;
    case LTU: return GTU;
    default: std::abort();
  }
}

rtx_code unsigned_condition(rtx_code code) {
  switch (code) {
    case NE: case EQ: case GEU: case GTU: case LEU: case LTU: return code;
    case GE: return GEU;
    case GT: return GTU;
    case LE: return LEU;
    case LT: return LTU;
    default: std::abort();
  }
}

rtx_code signed_condition(rtx_code code) {
  switch (code) {
    case NE: case EQ: case GE: case GT: case LE: case LT: return code;
    case GEU: return GE;
    case GTU: return GT;
    case LEU: return LE;
    case LTU: return LT;
    default: std::abort();
  }
}

int comparison_dominates_p(rtx_code code1, rtx_code code2) {
  if (code1 == code2) return 1;
  switch (code1) {
    // Equal operands satisfy the signed and unsigned inclusive orderings alike; a strict ordering
    // implies just those of its own signedness, and NE.
    case EQ: return code2 == LE || code2 == LEU || code2 == GE || code2 == GEU;
    case LT: return code2 == LE || code2 == NE;
    case GT: return code2 == GE || code2 == NE;
    case LTU: return code2 == LEU || code2 == NE;
    case GTU: return code2 == GEU || code2 == NE;
    default: return 0;
  }
}

int can_reverse_comparison_p(rtx comparison, rtx insn) {
  rtx_code code = GET_CODE(comparison);
  if (GET_RTX_CLASS(code) != '<') return 0;
  if (flag_fast_math) return 1;
  // EQ and NE remain exact opposites even when an operand is a NaN.
  if (code == NE || code == EQ) return 1;
  rtx arg = XEXP(comparison, 0);
  if ((GET_CODE(arg) == REG && GET_MODE_CLASS(GET_MODE(arg)) == MCLASS_CC) || GET_CODE(arg) == CC0) {
    // The comparison tests the condition codes: judge what set them.
    rtx prev = insn ? prev_nonnote_insn(insn) : nullptr;
    rtx set = prev ? single_set(prev) : nullptr;
    // Without a known setter of this very register, the operand type is unknown, so the answer is
    // no.
    if (set == nullptr || !rtx_equal_p(SET_DEST(set), arg)) return 0;
    arg = SET_SRC(set);
    if (GET_CODE(arg) == COMPARE) arg = XEXP(arg, 0);
  }
  // An integer constant has VOIDmode, which the last test would refuse.
  if (GET_CODE(arg) == CONST_INT) return 1;
  machine_mode_class mclass = GET_MODE_CLASS(GET_MODE(arg));
  // With a NaN, a < b and a >= b are both false, so reversing LT to GE would change the result.
  return GET_MODE(arg) != VOIDmode && mclass != MCLASS_CC && mclass != MCLASS_FLOAT;
}

}  // namespace compiler
