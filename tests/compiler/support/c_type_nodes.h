// The C-family type nodes the front ends' unit tests make alike.
#pragma once

#include "compiler/c/common/c_common.h"
#include "compiler/core/tree.h"

namespace compiler::testing {

// The integer types of 8, 16, 32 and 64 bits, signed and unsigned
// (intQI_type_node ... unsigned_intDI_type_node).
inline void make_fixed_size_integer_types() {
  intQI_type_node = make_signed_type(8);
  intHI_type_node = make_signed_type(16);
  intSI_type_node = make_signed_type(32);
  intDI_type_node = make_signed_type(64);
  unsigned_intQI_type_node = make_unsigned_type(8);
  unsigned_intHI_type_node = make_unsigned_type(16);
  unsigned_intSI_type_node = make_unsigned_type(32);
  unsigned_intDI_type_node = make_unsigned_type(64);
}

}  // namespace compiler::testing
