// The scope stack: which levels make BLOCKs, where inner BLOCKs go, the
// bindings a level restores when it closes, and the for-statement rules.
#include <gtest/gtest.h>

#include "compiler/core/tree.h"
#include "compiler/cxx/binding_levels.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex.h"
#include "tests/compiler/cxx/lexer_fixture.h"

namespace compiler {
namespace {

using namespace cxx_test;

// A fresh file scope.
void start_scopes() {
  start();
  current_binding_level = class_binding_level = nullptr;
  named_labels = nullptr;
  pushlevel(0);
  global_binding_level = current_binding_level;
}

// Declares a variable in the current level as the declaration entry does:
// the old local binding is remembered in the level.
tree declare(const char *name) {
  tree id = get_identifier(name);
  tree decl = build_decl(VAR_DECL, id, integer_type_node);
  current_binding_level->shadowed =
      tree_cons(id, IDENTIFIER_LOCAL_VALUE(id), current_binding_level->shadowed);
  IDENTIFIER_LOCAL_VALUE(id) = decl;
  TREE_CHAIN(decl) = current_binding_level->names;
  current_binding_level->names = decl;
  return decl;
}

TEST(CxxBindingLevels, BlocksOfLevels) {
  start_scopes();
  EXPECT_TRUE(global_bindings_p());
  EXPECT_TRUE(toplevel_bindings_p());

  // An empty level makes no BLOCK; a kept one does, and hands it outwards.
  pushlevel(0);
  EXPECT_FALSE(global_bindings_p());
  keep_next_level();
  pushlevel(0);
  EXPECT_TRUE(kept_level_p());
  tree inner = poplevel(0, 0, 0);
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(TREE_USED(inner));
  // The mark did not carry over to this level, which declares nothing.
  EXPECT_EQ(current_binding_level->blocks, inner);
  EXPECT_EQ(poplevel(0, 0, 0), nullptr);
  // The inner BLOCK went on to the file scope.
  EXPECT_EQ(global_binding_level->blocks, inner);
  EXPECT_EQ(BLOCK_SUPERCONTEXT(inner), nullptr);
  global_binding_level->blocks = nullptr;

  // Tags alone in a tag-transparent level do not keep it.
  pushlevel(1);
  current_binding_level->tags = build_tree_list(get_identifier("T"), make_node(RECORD_TYPE));
  EXPECT_FALSE(kept_level_p());
  poplevel(0, 0, 0);
  EXPECT_TRUE(global_bindings_p());
}

TEST(CxxBindingLevels, ClosingRestoresBindings) {
  start_scopes();
  tree outer = declare("v");
  pushlevel(0);
  tree inner = declare("v");
  EXPECT_EQ(IDENTIFIER_LOCAL_VALUE(get_identifier("v")), inner);
  tree block = poplevel(1, 1, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(BLOCK_VARS(block), inner);
  EXPECT_EQ(IDENTIFIER_LOCAL_VALUE(get_identifier("v")), outer);
  global_binding_level->blocks = nullptr;
}

TEST(CxxBindingLevels, ForScopeRules) {
  start_scopes();
  const int saved = flag_new_for_scope;
  tree outer = declare("i");
  pushlevel(0);  // the block holding the for-statement

  // The old rule: the variable outlives the loop, marked, until the
  // enclosing block closes.
  flag_new_for_scope = 1;
  pushlevel(0);
  note_level_for_for();
  tree loop_var = declare("i");
  poplevel(0, 0, 0);
  EXPECT_EQ(IDENTIFIER_LOCAL_VALUE(get_identifier("i")), loop_var);
  EXPECT_TRUE(DECL_DEAD_FOR_LOCAL(loop_var));
  EXPECT_EQ(DECL_SHADOWED_FOR_VAR(loop_var), outer);
  poplevel(0, 0, 0);
  EXPECT_EQ(IDENTIFIER_LOCAL_VALUE(get_identifier("i")), outer);

  // The new rule: the variable goes with the for-statement.
  flag_new_for_scope = 2;
  pushlevel(0);
  note_level_for_for();
  declare("i");
  poplevel(0, 0, 0);
  EXPECT_EQ(IDENTIFIER_LOCAL_VALUE(get_identifier("i")), outer);
  flag_new_for_scope = saved;
}

}  // namespace
}  // namespace compiler
