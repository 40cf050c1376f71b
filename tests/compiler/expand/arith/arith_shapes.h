// What the RTL-shape tests of the arithmetic expanders share: a back end
// set up once with the 80387 on, a fresh insn chain per test, and RTL
// printed on one line with single spaces.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler {

class ArithShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = [] {
      testing::start_back_end();
      target_flags = MASK_80387 | MASK_IEEE_FP | MASK_FLOAT_RETURNS;
      init_optabs();
      init_expmed();
      return true;
    }();
    (void)once;
    init_emit();
    optimize = 0;
  }
};

using testing::cint;
using testing::rtl_line;

}  // namespace compiler
