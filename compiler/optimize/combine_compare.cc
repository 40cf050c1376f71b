// Comparison simplification inside the combiner.
#include "compiler/core/flags.h"
#include "compiler/optimize/combine_internal.h"
#include "compiler/optimize/simplify.h"

namespace compiler::comb {

// Reverses freely for EQ, NE or fast math; other codes depend on the operand's mode, because with
// a NaN both LT and GE are false. A condition-code operand is traced through get_last_value to a
// COMPARE of non-float operands.
int reversible_comparison_p(rtx x) {
  if (flag_fast_math || GET_CODE(x) == NE || GET_CODE(x) == EQ) return 1;
  rtx op0 = XEXP(x, 0);
  switch (GET_MODE_CLASS(GET_MODE(op0))) {
    case MCLASS_INT:
    case MCLASS_PARTIAL_INT:
    case MCLASS_COMPLEX_INT:
      return 1;
    case MCLASS_CC: {
      rtx v = get_last_value(op0);
      return v && GET_CODE(v) == COMPARE && !float_mode_p(GET_MODE(XEXP(v, 0)));
    }
    default:
      return 0;
  }
}

rtx_code simplify_comparison(rtx_code code, rtx *, rtx *) { return code; }

}  // namespace compiler::comb
