// Conditional expressions inside the combiner.
#include "compiler/optimize/combine_internal.h"

namespace compiler::comb {

rtx simplify_if_then_else(rtx x) { return x; }
rtx if_then_else_cond(rtx x, rtx *ptrue, rtx *pfalse) {
  *ptrue = *pfalse = x;
  return nullptr;
}
rtx known_cond(rtx x, rtx_code, rtx, rtx) { return x; }

}  // namespace compiler::comb
