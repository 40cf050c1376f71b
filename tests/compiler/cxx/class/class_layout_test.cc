// Class scopes and linkage blocks, base-class nodes and the layout of
// bases: the stacks grow without loss, the strict-prototype rule follows
// the language, copied nodes share nothing but their base vectors'
// elements, and nested bases take their offsets in the derived object.
#include <gtest/gtest.h>

#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "tests/compiler/cxx/cxx_test_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace {

class ClassLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    start_classes();
  }
  // A node for class TYPE at byte OFFSET with the given bases.
  static tree node(tree type, unsigned offset, std::initializer_list<tree> bases) {
    tree b = make_binfo(size_int(offset), type, nullptr, nullptr, nullptr);
    if (bases.size()) {
      BINFO_BASETYPES(b) = make_tree_vec(static_cast<int>(bases.size()));
      int i = 0;
      for (tree base : bases) TREE_VEC_ELT(BINFO_BASETYPES(b), i++) = base;
    }
    return b;
  }
  static unsigned offset_of(tree binfo) { return static_cast<unsigned>(TREE_INT_CST_LOW(BINFO_OFFSET(binfo))); }
};

TEST_F(ClassLayout, LinkageBlocksSwitchThePrototypeRuleAndNestDeeply) {
  strict_prototypes_lang_c = 0;
  strict_prototypes_lang_cplusplus = 1;
  ASSERT_TRUE(lang_stack_empty_p());
  push_lang_context(lang_name_c);
  EXPECT_EQ(current_lang_name, lang_name_c);
  EXPECT_EQ(strict_prototype, 0);
  push_lang_context(lang_name_cplusplus);
  EXPECT_EQ(strict_prototype, 1);
  pop_lang_context();
  EXPECT_EQ(current_lang_name, lang_name_c);
  EXPECT_EQ(strict_prototype, 0);

  // An unknown language: one error, the language unchanged, and its end
  // restores the enclosing one.
  int errors = errorcount;
  std::string text = testing::diagnostics_of([&] { push_lang_context(get_identifier("Fortran")); });
  EXPECT_NE(text.find("language string `\"Fortran\"' not recognized"), std::string::npos) << text;
  EXPECT_EQ(errorcount, errors + 1);
  EXPECT_EQ(current_lang_name, lang_name_c);
  pop_lang_context();
  EXPECT_EQ(current_lang_name, lang_name_c);
  pop_lang_context();
  EXPECT_EQ(current_lang_name, lang_name_cplusplus);
  EXPECT_TRUE(lang_stack_empty_p());

  // Twenty-five nested blocks outgrow the first capacity of ten.
  for (int i = 0; i < 25; i++) push_lang_context(i % 2 ? lang_name_cplusplus : lang_name_c);
  for (int i = 24; i >= 0; i--) {
    EXPECT_EQ(current_lang_name, i % 2 ? lang_name_cplusplus : lang_name_c);
    pop_lang_context();
  }
  EXPECT_EQ(current_lang_name, lang_name_cplusplus);
  EXPECT_TRUE(lang_stack_empty_p());
}

TEST_F(ClassLayout, MakeBinfoCopiesTheBaseVectorButNotItsElements) {
  tree a = make_class("A");
  tree b = make_class("B");
  tree base = node(a, 0, {});
  BINFO_BASETYPES(TYPE_BINFO(b)) = make_tree_vec(1);
  TREE_VEC_ELT(BINFO_BASETYPES(TYPE_BINFO(b)), 0) = base;
  tree chain = make_binfo(integer_zero_node, a, nullptr, nullptr, nullptr);
  TREE_USED(chain) = 1;

  tree copy = make_binfo(size_int(8), b, nullptr, nullptr, chain);
  EXPECT_EQ(BINFO_TYPE(copy), b);
  EXPECT_EQ(TREE_VEC_LENGTH(copy), 6);
  EXPECT_EQ(TREE_CHAIN(copy), chain);
  EXPECT_TRUE(TREE_USED(copy));
  EXPECT_EQ(BINFO_INHERITANCE_CHAIN(copy), nullptr);
  ASSERT_NE(BINFO_BASETYPES(copy), BINFO_BASETYPES(TYPE_BINFO(b)));
  EXPECT_EQ(BINFO_BASETYPE(copy, 0), base);

  // From a node rather than a type: the node's class and bases.
  tree again = make_binfo(integer_zero_node, copy, nullptr, nullptr, nullptr);
  EXPECT_EQ(BINFO_TYPE(again), b);
  EXPECT_EQ(BINFO_BASETYPE(again, 0), base);
}

TEST_F(ClassLayout, PropagationKeepsTheSpacingOfLaterBasesAndUnsharesThem) {
  // A base with non-virtual bases at 0 and 12 (a virtual one between them
  // is passed over), placed at 8 in the derived object.
  tree x = make_class("X"), y = make_class("Y"), v = make_class("V"), z = make_class("Z");
  tree inner = node(z, 0, {});
  tree bx = node(x, 0, {inner});
  tree bv = node(v, 40, {});
  TREE_VIA_VIRTUAL(bv) = 1;
  tree by = node(y, 12, {});
  TREE_VIA_PUBLIC(by) = 1;
  tree mid = node(make_class("M"), 8, {bx, bv, by});

  propagate_binfo_offsets(mid, size_int(8));
  EXPECT_EQ(offset_of(BINFO_BASETYPE(mid, 0)), 8u);
  EXPECT_EQ(offset_of(BINFO_BASETYPE(mid, 1)), 40u);  // virtual: untouched
  EXPECT_EQ(offset_of(BINFO_BASETYPE(mid, 2)), 20u);
  // The nested base of X was replaced by a node of its own at X's offset;
  // the shared one keeps its offset.
  tree nested = BINFO_BASETYPE(BINFO_BASETYPE(mid, 0), 0);
  EXPECT_NE(nested, inner);
  EXPECT_EQ(offset_of(nested), 8u);
  EXPECT_EQ(offset_of(inner), 0u);
  EXPECT_EQ(BINFO_INHERITANCE_CHAIN(nested), BINFO_BASETYPE(mid, 0));

  // Unsharing keeps the derivation flags and makes the owner the link.
  unshare_base_binfos(mid);
  EXPECT_NE(BINFO_BASETYPE(mid, 2), by);
  EXPECT_TRUE(TREE_VIA_PUBLIC(BINFO_BASETYPE(mid, 2)));
  EXPECT_EQ(BINFO_BASETYPE(mid, 1), bv);
  EXPECT_EQ(BINFO_INHERITANCE_CHAIN(bv), mid);
}

TEST_F(ClassLayout, ReversePathTurnsTheDerivedLinksAround) {
  tree a = node(make_class("PA"), 0, {}), b = node(make_class("PB"), 0, {}), c = node(make_class("PC"), 0, {});
  BINFO_INHERITANCE_CHAIN(a) = b;
  BINFO_INHERITANCE_CHAIN(b) = c;
  EXPECT_EQ(reverse_path(a), c);
  EXPECT_EQ(BINFO_INHERITANCE_CHAIN(c), b);
  EXPECT_EQ(BINFO_INHERITANCE_CHAIN(b), a);
  EXPECT_EQ(BINFO_INHERITANCE_CHAIN(a), nullptr);
}

}  // namespace
}  // namespace compiler
