// Shared lists, the inheritance search and access, and friends, on class
// lattices built by hand.
#include <gtest/gtest.h>

#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "tests/compiler/cxx/cxx_test_env.h"

namespace compiler {

namespace {

void start_search() {
  start();
  static bool ready = false;
  if (ready) return;
  ready = true;
  kiv_obstack_init(&class_obstack);
  init_search_processing();
}

TEST(SharedLists, EqualListsAreOneNode) {
  start_search();
  tree a = hash_tree_chain(integer_type_node, nullptr);
  EXPECT_EQ(hash_tree_chain(integer_type_node, nullptr), a);
  tree b = hash_tree_chain(integer_type_node, a);
  EXPECT_NE(b, a);
  EXPECT_EQ(hash_tree_chain(integer_type_node, a), b);
  // The derivation flags take part in the identity.
  tree pub = hash_tree_cons(1, 0, 0, nullptr, char_type_node, nullptr);
  tree virt = hash_tree_cons(1, 1, 0, nullptr, char_type_node, nullptr);
  EXPECT_NE(pub, virt);
  EXPECT_TRUE(TREE_VIA_VIRTUAL(virt));
  EXPECT_EQ(hash_tree_cons(1, 1, 0, nullptr, char_type_node, nullptr), virt);
}

TEST(SharedLists, ChainonSharesEverySuffix) {
  start_search();
  tree plain = tree_cons(nullptr, char_type_node, nullptr);
  EXPECT_EQ(hash_chainon(plain, nullptr), plain);
  tree tail = hash_tree_chain(double_type_node, nullptr);
  tree head = tree_cons(nullptr, integer_type_node, tree_cons(nullptr, char_type_node, nullptr));
  tree joined = hash_chainon(head, tail);
  EXPECT_EQ(TREE_VALUE(joined), integer_type_node);
  EXPECT_EQ(TREE_CHAIN(joined), hash_tree_chain(char_type_node, tail));
  EXPECT_EQ(TREE_CHAIN(TREE_CHAIN(joined)), tail);
  EXPECT_EQ(hash_chainon(head, tail), joined);
}

TEST(SharedLists, DeclListOfAClassName) {
  start_search();
  tree c = make_class("Cshared");
  tree id = get_identifier("Cshared");
  SET_IDENTIFIER_TYPE_VALUE(id, c);
  tree outside = get_decl_list(id);
  EXPECT_EQ(get_decl_list(id), outside);
  EXPECT_EQ(TREE_VALUE(outside), id);
  EXPECT_TRUE(TREE_PERMANENT(outside));
  // Inside the class's body its own name is never shared.
  tree saved = current_class_type;
  current_class_type = c;
  tree inside = get_decl_list(id);
  EXPECT_NE(inside, outside);
  EXPECT_NE(get_decl_list(id), inside);
  current_class_type = saved;
  // A class type gives its own one-element list; anything else a new one.
  EXPECT_EQ(get_decl_list(c), CLASSTYPE_AS_LIST(c));
  tree plain = get_decl_list(integer_type_node);
  EXPECT_EQ(TREE_VALUE(plain), integer_type_node);
  EXPECT_NE(get_decl_list(integer_type_node), plain);
}

}  // namespace

}  // namespace compiler
