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
#include "compiler/core/toplev.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/i386/i386.h"

namespace compiler::expand_test {

class Function : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = [] {
      init_obstacks();
      init_tree_codes();
      init_rtl();
      init_emit_once(1);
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

// The RTL text of X.
inline std::string text(rtx x) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  print_rtl(f, x);
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  // Collapse the line breaks and indentation of the printer.
  std::string out;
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

// The frame offset of a slot addressed from the stack-variables register.
inline int slot_offset(rtx mem) {
  rtx addr = XEXP(mem, 0);
  if (GET_CODE(addr) == REG) return 0;
  return INTVAL(XEXP(addr, 1));
}

inline rtx cint(int v) { return gen_rtx(CONST_INT, VOIDmode, v); }

}  // namespace compiler::expand_test
