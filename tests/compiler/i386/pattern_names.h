// Pattern codes for the i386 tests, looked up by the names the dumps print.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "compiler/core/lowering.h"

namespace compiler::testing {

// The code of the pattern that the dumps call name ("addsi3", "movsi-3").
inline int pattern(const char *name) {
  init_insn_tables();
  for (int code = 0; code < NUM_INSN_CODES; ++code)
    if (std::strcmp(insn_name[code], name) == 0) return code;
  ADD_FAILURE() << "no pattern " << name;
  return -1;
}

}  // namespace compiler::testing
