// The start-up the compiler's unit tests share.
#include "tests/compiler/support/back_end.h"

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler::testing {

void start_trees_and_rtl() {
  static const bool started = [] {
    init_obstacks();
    init_tree_codes();
    init_rtl();
    return true;
  }();
  (void)started;
}

void start_back_end() {
  static const bool started = [] {
    // The shared RTL objects are built on the RTL tables, so these come first; the nested guard
    // lets a test call either function first, or both.
    start_trees_and_rtl();
    init_emit_once(1);
    return true;
  }();
  (void)started;
}

}  // namespace compiler::testing
