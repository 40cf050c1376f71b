// Bit-field and compound operations: the conversions between extensions,
// extractions and narrow stores and their expansion into shifts and masks.
#include "compiler/optimize/combine_internal.h"

namespace compiler::comb {

rtx expand_compound_operation(rtx x) { return x; }
rtx expand_field_assignment(rtx x) { return x; }
rtx make_extraction(machine_mode, rtx, int, rtx, int, int, int, int) { return nullptr; }
rtx extract_left_shift(rtx, int) { return nullptr; }
rtx make_compound_operation(rtx x, rtx_code) { return x; }
int get_pos_from_mask(unsigned m, int *plen) {
  if (m == 0) return -1;
  int pos = exact_log2_u(m & (0u - m));
  unsigned rest = (m >> pos) + 1;
  int len = rest == 0 ? 32 - pos : exact_log2_u(rest);
  *plen = len;
  if (len <= 0) return -1;
  return pos;
}
rtx make_field_assignment(rtx x) { return x; }

}  // namespace compiler::comb
