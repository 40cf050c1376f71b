// Where the expressions of an rtx of each code are, read once from the
// format table: bit i of `exprs` is set when operand i is an expression
// ('e'), bit i of `vecs` when it is a vector of them ('E').  The walks of
// the allocation passes, which visit every insn of every function, follow
// these bits instead of reading the format letters at every node.
#pragma once

#include <bit>

#include "compiler/core/rtl.h"

namespace compiler {

struct rtx_slots {
  unsigned exprs;
  unsigned vecs;
};

// The table for every code; built at its first use, which comes after
// init_rtl has completed the formats.
inline const rtx_slots *rtx_slots_table() {
  static const rtx_slots *const table = [] {
    static rtx_slots t[NUM_RTX_CODE];
    for (int c = 0; c < NUM_RTX_CODE; c++) {
      const char *fmt = GET_RTX_FORMAT(static_cast<rtx_code>(c));
      int len = GET_RTX_LENGTH(static_cast<rtx_code>(c));
      for (int i = 0; i < len && i < 32; i++) {
        if (fmt[i] == 'e') t[c].exprs |= 1u << i;
        else if (fmt[i] == 'E') t[c].vecs |= 1u << i;
      }
    }
    return t;
  }();
  return table;
}

// The highest operand number in a nonzero set of slots, for walks that go
// from the last operand to the first.
inline int last_slot(unsigned slots) { return 31 - std::countl_zero(slots); }

}  // namespace compiler
