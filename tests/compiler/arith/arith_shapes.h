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
#include "compiler/i386/i386.h"

namespace compiler {

class ArithShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = [] {
      init_obstacks();
      init_tree_codes();
      init_rtl();
      init_emit_once(1);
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

inline std::string rtl_text(rtx x) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  print_rtl(f, x);
  std::fclose(f);
  std::string s(buf, len), out;
  std::free(buf);
  bool space = false;
  for (char c : s) {
    if (c == '\n' || c == ' ') {
      space = true;
      continue;
    }
    if (space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace compiler
