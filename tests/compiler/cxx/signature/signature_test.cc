// Signature pointer types and the conformance of member function types.
#include <gtest/gtest.h>

#include <cstring>

#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/signature/signature.h"
#include "tests/compiler/cxx/cxx_test_env.h"

namespace compiler {

namespace {

// Checks two parts of signature support on hand-built trees: the record types built for signature
// pointers, and whether a class's member function type can serve a signature's. A signature here
// is an ordinary class type with IS_SIGNATURE set, and both tests call start_classes() before
// making one. The first test compares the four qualifier combinations of one signature, field by
// field, and then checks that asking for a const pointer first also leaves a plain one. The second
// runs match_method_types over a table of method type pairs.
tree make_signature(const char *name) {
  tree s = make_class(name);
  IS_SIGNATURE(s) = 1;
  return s;
}

const char *type_name(tree type) { return IDENTIFIER_POINTER(DECL_NAME(TYPE_NAME(type))); }

// Goes from the first field to its pointer type and from there to the type pointed to. The
// qualifiers of a signature pointer show on that target, not on the pointer record itself.
tree optr_target(tree pointer_type) { return TREE_TYPE(TREE_TYPE(TYPE_FIELDS(pointer_type))); }

TEST(Signature, PointerTypesAndTheirQualifiedVariants) {
  start_classes();
  tree s = make_signature("S");
  tree plain = build_signature_pointer_type(s, 0, 0);
  tree c = build_signature_pointer_type(s, 1, 0);
  tree v = build_signature_pointer_type(s, 0, 1);
  tree cv = build_signature_pointer_type(s, 1, 1);

  struct {
    tree type;
    const char *name;
    bool constp, volatilep;
  } cases[] = {{plain, "__sp_S", false, false}, {c, "__Csp_S", true, false},
               {v, "__Vsp_S", false, true},     {cv, "__CVsp_S", true, true}};
  for (auto &k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_STREQ(type_name(k.type), k.name);
    EXPECT_TRUE(IS_SIGNATURE_POINTER(k.type));
    EXPECT_EQ(SIGNATURE_TYPE(k.type), s);
    // The type has fields, yet it must not count as an aggregate.
    EXPECT_FALSE(IS_AGGR_TYPE(k.type));
    EXPECT_EQ(!!TREE_READONLY(optr_target(k.type)), k.constp);
    EXPECT_EQ(!!TREE_THIS_VOLATILE(optr_target(k.type)), k.volatilep);
    // Two pointers: the object and the table, one shared field node.
    EXPECT_EQ(TREE_INT_CST_LOW(TYPE_SIZE(k.type)), 64u);
    EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NAME(TYPE_FIELDS(k.type))), "__optr");
    // The second field is the very same node in all four types, so a qualifier changes only what
    // the first field points to.
    EXPECT_EQ(TREE_CHAIN(TYPE_FIELDS(k.type)), TREE_CHAIN(TYPE_FIELDS(plain)));
    EXPECT_EQ(TYPE_MAIN_VARIANT(k.type), plain);
    // Asking again finds the same type.
    EXPECT_EQ(build_signature_pointer_type(s, k.constp, k.volatilep), k.type);
  }
  EXPECT_EQ(SIGNATURE_POINTER_TO(s), plain);
  // The second field points to a const variant of the signature type itself, which is why the main
  // variant is what gets compared with s.
  tree table_type = TREE_TYPE(TREE_CHAIN(TYPE_FIELDS(plain)));
  EXPECT_EQ(TYPE_MAIN_VARIANT(TREE_TYPE(table_type)), s);
  EXPECT_TRUE(TREE_READONLY(TREE_TYPE(table_type)));

  // A const signature pointer made first makes the unqualified one too.
  tree t = make_signature("T");
  tree ct = build_signature_pointer_type(t, 1, 0);
  EXPECT_STREQ(type_name(ct), "__Csp_T");
  // A null here has to stop the test, because the next line reads through the pointer.
  ASSERT_TRUE(SIGNATURE_POINTER_TO(t));
  EXPECT_STREQ(type_name(SIGNATURE_POINTER_TO(t)), "__sp_T");
}

TEST(Signature, MethodTypesConform) {
  start_classes();
  tree s = make_signature("Conform");
  tree other = make_signature("Other");
  tree k = make_class("K");
  // The qualifiers of the base type stand for those of the member function, so a method of cs is a
  // const member.
  tree cs = build_type_variant(s, 1, 0);
  tree vs = build_type_variant(s, 0, 1);
  tree ck = build_type_variant(k, 1, 0);
  tree int_args = parms({integer_type_node});
  auto method = [](tree base, tree ret, tree args) { return build_cplus_method_type(base, ret, args); };

  struct {
    const char *what;
    tree sig_type, class_type;
    // A class member may have qualifiers that the signature member lacks, but not the reverse: s
    // against ck gives 1, cs against k gives 0. The base types themselves need not be related.
    int conforms;
  } cases[] = {
      {"same types", method(s, integer_type_node, int_args), method(k, integer_type_node, int_args), 1},
      {"return type differs", method(s, integer_type_node, int_args), method(k, char_type_node, int_args), 0},
      {"parameter differs", method(s, integer_type_node, int_args),
       method(k, integer_type_node, parms({char_type_node})), 0},
      {"const signature member, non-const class member", method(cs, integer_type_node, int_args),
       method(k, integer_type_node, int_args), 0},
      {"const class member serves a non-const one", method(s, integer_type_node, int_args),
       method(ck, integer_type_node, int_args), 1},
      {"const both", method(cs, integer_type_node, int_args), method(ck, integer_type_node, int_args), 1},
      {"volatile signature member, plain class member", method(vs, integer_type_node, int_args),
       method(k, integer_type_node, int_args), 0},
      {"another signature's member", method(s, integer_type_node, int_args),
       method(other, integer_type_node, int_args), 1},
      {"another signature's non-const member", method(cs, integer_type_node, int_args),
       method(other, integer_type_node, int_args), 0},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(match_method_types(c.sig_type, c.class_type), c.conforms);
  }
}

}  // namespace

}  // namespace compiler
