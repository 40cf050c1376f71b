// The setting the declaration tests share: the tables of the C front end
// started once, messages naming declarations by their identifier, and the
// bindings a test left on the identifiers cleared before the next.
#pragma once

#include "compiler/c/c_decl.h"
#include "compiler/c/c_lex.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "tests/compiler/support/back_end.h"

namespace compiler::testing {

inline const char *identifier_of(tree decl) { return IDENTIFIER_POINTER(DECL_NAME(decl)); }

inline void start_declarations() {
  static const bool started = [] {
    start_trees_and_rtl();
    init_lex();
    decl_printable_name = identifier_of;
    return true;
  }();
  (void)started;
  for (tree id : hash_table)
    for (; id; id = TREE_CHAIN(id))
      for (int i = 0; i < C_IDENTIFIER_SLOTS; i++) c_identifier_slots(id)[i] = nullptr;
}

}  // namespace compiler::testing
