// A fresh function for each expander test: empty frame, no temporaries,
// an empty insn chain, the default target switches.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler::expand_test {

class Function : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = [] {
      testing::start_back_end();
      init_optabs();
      return true;
    }();
    (void)once;
    init_emit();
    frame_offset = 0;
    stack_slot_list = nullptr;
    temp_slots = nullptr;
    temp_slot_level = 0;
    target_temp_slot_level = 0;
    virtuals_instantiated = 0;
    target_flags = MASK_80387 | MASK_IEEE_FP | MASK_FLOAT_RETURNS;
    cse_not_expected = 1;
    optimize = 0;
    flag_force_addr = 0;
  }
};

// The RTL text of X on one line.
inline std::string text(rtx x) { return testing::rtl_line(x); }

// The frame offset of a slot addressed from the stack-variables register.
inline int slot_offset(rtx mem) {
  rtx addr = XEXP(mem, 0);
  if (GET_CODE(addr) == REG) return 0;
  return INTVAL(XEXP(addr, 1));
}

using testing::cint;

}  // namespace compiler::expand_test
