// The scope stack: which levels make BLOCKs, where inner BLOCKs go, the
// bindings a level restores when it closes, and the for-statement rules.
#include <gtest/gtest.h>

#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "tests/compiler/cxx/lexer_fixture.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace {

using namespace cxx_test;

// A fresh file scope.
void start_scopes() {
  start();
  if (!void_type_node) void_type_node = make_node(VOID_TYPE);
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

TEST(CxxNameLookup, LocalClassGlobalAndQualified) {
  start_scopes();
  tree id = get_identifier("n");
  tree global = build_decl(VAR_DECL, id, integer_type_node);
  IDENTIFIER_GLOBAL_VALUE(id) = global;
  EXPECT_EQ(lookup_name(id, 0), global);
  pushlevel(0);
  tree local = declare("n");
  EXPECT_EQ(lookup_name(id, 0), local);
  EXPECT_EQ(lookup_name_current_level(id), local);
  // Qualified by the global scope, the global binding answers.
  got_scope = void_type_node;
  EXPECT_EQ(lookup_name(id, -2), global);
  got_scope = nullptr;
  poplevel(0, 0, 0);

  // A name that is both a variable and a type: a type is wanted.
  tree s = get_identifier("stat");
  tree type = make_node(RECORD_TYPE);
  tree type_decl = build_decl(TYPE_DECL, s, type);
  TYPE_NAME(type) = type_decl;
  SET_IDENTIFIER_TYPE_VALUE(s, type);
  IDENTIFIER_GLOBAL_VALUE(s) = build_decl(FUNCTION_DECL, s, integer_type_node);
  EXPECT_EQ(lookup_name(s, 1), type_decl);
  EXPECT_EQ(lookup_name(s, 0), IDENTIFIER_GLOBAL_VALUE(s));

  // Tags of the levels; a tag of another kind is reported and returned.
  pushlevel(0);
  tree e = make_node(ENUMERAL_TYPE);
  current_binding_level->tags = build_tree_list(get_identifier("E"), e);
  EXPECT_EQ(lookup_tag(ENUMERAL_TYPE, get_identifier("E"), current_binding_level, 0), e);
  EXPECT_EQ(lookup_tag_reverse(e, nullptr), get_identifier("E"));
  std::string out = testing::diagnostics_of([&] {
    EXPECT_EQ(lookup_tag(RECORD_TYPE, get_identifier("E"), current_binding_level, 0), e);
  });
  EXPECT_NE(out.find("redeclared as"), std::string::npos) << out;
  poplevel(0, 0, 0);
}

}  // namespace
}  // namespace compiler
