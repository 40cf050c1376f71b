// The mangled names of functions, members, operators, static members and
// types, built from type nodes as the declaration code hands them over.
#include <gtest/gtest.h>

#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "tests/compiler/cxx/cxx_test_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace {

// Builds small type trees, runs them through the name encoder and compares the result with the
// exact text expected. Functions go through build_decl_overload with a parameter list, bare types
// through build_overload_name, and static members and type descriptors through builders of their
// own. Parameters that have been written take numbered slots from 0, and later equal ones refer
// back to them, so the order of a list decides its name. Each test calls start() first, since the
// type nodes must exist before a list is made from them.
std::string name_of(tree id) { return IDENTIFIER_POINTER(id); }
// KIND is 0 for a plain function, 1 for a member and 2 for a constructor, whose own name is left
// out of the result.
std::string decl_name(const char *name, tree list, int kind = 0) {
  return name_of(build_decl_overload(get_identifier(name), list, kind));
}
std::string type_name(tree type) { return build_overload_name(type, 1, 1); }

TEST(Mangle, FunctionsAndMembers) {
  start();
  tree a = make_class("A");
  tree int_t = integer_type_node;
  tree char_fn = build_function_type(int_t, parms({char_type_node}));
  // Reading the harder ones: in FG1AN20 the first A is written out and takes slot 0, then N20 says
  // two repeats of slot 0. A single repeat is T0, but a second int is just another i, as short as
  // any reference. For a member the class follows the two underscores and stands for the object
  // parameter, with a C before it if the object is const; it takes slot 0 as well. A list with no
  // void at its end is open and gets an e.
  struct {
    std::string got, want;
  } cases[] = {
      {decl_name("f", void_list_node), "f__Fv"},
      {decl_name("f", parms({int_t, ptr(char_type_node)})), "f__FiPc"},
      {decl_name("f", parms({int_t}, false)), "f__Fie"},
      {decl_name("f", nullptr), "f__Fe"},
      {decl_name("f", parms({a, a, a})), "f__FG1AN20"},
      {decl_name("f", parms({ptr(a), ptr(a)})), "f__FP1AT0"},
      {decl_name("f", parms({ptr(char_fn)})), "f__FPFc_i"},
      {decl_name("f", parms({int_t, int_t})), "f__Fii"},
      {decl_name("get", parms({ptr(cst(a))}), 1), "get__C1A"},
      {decl_name("f", parms({ptr(a), a}), 1), "f__1AT0"},
      {decl_name("f", parms({ptr(a), int_t, a}), 1), "f__1AiT0"},
      {decl_name("A", parms({ptr(a), ref(cst(a))}), 2), "__1ARC1A"},
      {decl_name("A", parms({ptr(a), int_t}), 2), "__1Ai"},
      {name_of(build_decl_overload(ansi_opname[PLUS_EXPR], parms({ref(cst(a)), ref(cst(a))}), 0)),
       "__pl__FRC1AT0"},
      {name_of(build_decl_overload(build_typename_overload(int_t), parms({ptr(a)}), 1)), "__opi__1A"},
      {name_of(build_static_name(a, get_identifier("count"))), "_1A.count"},
  };
  for (auto &c : cases) EXPECT_EQ(c.got, c.want);
}

// The parameters decide: new with just a size gets the fixed name, as does delete with a pointer,
// whether or not a size follows.
TEST(Mangle, AllocationOperatorsKeepFixedNames) {
  start();
  tree size = unsigned_type_node;
  tree vp = ptr(void_type_node);
  EXPECT_EQ(name_of(build_decl_overload(ansi_opname[NW_EXPR], parms({size}), 0)), "__builtin_new");
  EXPECT_EQ(name_of(build_decl_overload(ansi_opname[VEC_NW_EXPR], parms({size}), 0)), "__builtin_vec_new");
  EXPECT_EQ(name_of(build_decl_overload(ansi_opname[DL_EXPR], parms({vp, size}), 0)), "__builtin_delete");
  EXPECT_EQ(name_of(build_decl_overload(ansi_opname[VEC_DL_EXPR], parms({vp}), 0)), "__builtin_vec_delete");
  // A placement new is an ordinary operator function.
  EXPECT_EQ(name_of(build_decl_overload(ansi_opname[NW_EXPR], parms({size, vp}), 0)), "__nw__FUiPv");
}

TEST(Mangle, RepeatsAndBackReferencesPastNine) {
  start();
  tree a = make_class("A");
  // Fourteen distinct pointer types fill slots 0 to 13; the first one met
  // again after another type is a back-reference with a two-digit index.
  tree t[] = {integer_type_node, char_type_node, short_integer_type_node, long_integer_type_node,
              float_type_node, double_type_node, long_double_type_node, unsigned_type_node,
              unsigned_char_type_node, short_unsigned_type_node, long_unsigned_type_node,
              long_long_integer_type_node, long_long_unsigned_type_node, signed_char_type_node};
  // The list is built from its end, so this pointer to t[12] is the last parameter; the loop below
  // puts its first use in slot 12.
  tree list = tree_cons(nullptr, ptr(t[12]), void_list_node);
  list = tree_cons(nullptr, ptr(t[13]), list);
  for (int i = 12; i >= 0; i--) list = tree_cons(nullptr, ptr(t[i]), list);
  std::string name = decl_name("f", list);
  // An index of two digits is closed by an underscore, where T0 needs none.
  EXPECT_EQ(name.substr(name.size() - 4), "T12_") << name;

  // Twelve of one class after three others: eleven repeats of slot 3.
  tree twelve = void_list_node;
  for (int i = 0; i < 12; i++) twelve = tree_cons(nullptr, a, twelve);
  twelve = tree_cons(nullptr, ptr(t[2]), twelve);
  twelve = tree_cons(nullptr, ptr(t[1]), twelve);
  twelve = tree_cons(nullptr, ptr(t[0]), twelve);
  // The pointers take slots 0 to 2 and the first A slot 3. The other eleven are N11_3: count,
  // underscore, slot.
  EXPECT_EQ(decl_name("g", twelve), "g__FPiPcPsG1AN11_3");
}

TEST(Mangle, TypeEncodings) {
  start();
  tree a = make_class("A");
  tree outer = make_class("Outer");
  tree inner = make_class("Inner", outer);
  tree int_t = integer_type_node;
  // G marks a class passed by value, Q2 a name of two parts, and each part has its length in
  // front.
  EXPECT_EQ(decl_name("f", parms({inner})), "f__FGQ25Outer5Inner");
  EXPECT_EQ(type_name(ptr(build_method_type(a, build_function_type(int_t, parms({int_t}))))), "PM1AFi_i");
  EXPECT_EQ(type_name(ptr(build_offset_type(a, int_t))), "PO1A_i");
  // The letters have a fixed order: const, then unsigned, then volatile, then the base type.
  EXPECT_EQ(type_name(c_build_type_variant(unsigned_type_node, 1, 1)), "CUVi");
  EXPECT_EQ(type_name(signed_char_type_node), "Sc");
  EXPECT_EQ(type_name(unsigned_char_type_node), "Uc");
  EXPECT_EQ(type_name(wchar_type_node), "Uw");
  tree domain = make_node(INTEGER_TYPE);
  TYPE_MIN_VALUE(domain) = integer_zero_node;
  TYPE_MAX_VALUE(domain) = build_int_2_wide(9, 0);
  tree ten = make_node(ARRAY_TYPE);
  TREE_TYPE(ten) = int_t;
  TYPE_DOMAIN(ten) = domain;
  // The domain runs from 0 to 9, and the encoding gives the number of elements, 9 + 1 = 10.
  EXPECT_EQ(type_name(ten), "A10_i");
  EXPECT_EQ(name_of(build_t_desc_overload(ptr(a))), "TD.P1A");

  // Ten nested names: the count has bars on both sides.
  tree scope = nullptr;
  // Each class is made inside the one before it, so the first C is outermost and the last B
  // innermost.
  for (int i = 0; i < 10; i++) scope = make_class(i % 2 ? "B" : "C", scope);
  EXPECT_EQ(type_name(scope), "Q_10_1C1B1C1B1C1B1C1B1C1B");
}

TEST(Mangle, ArrayWithoutBoundIsReported) {
  start();
  tree unbounded = make_node(ARRAY_TYPE);
  TREE_TYPE(unbounded) = integer_type_node;
  // Cleared so that the count of 1 below belongs to this test alone.
  errorcount = 0;
  std::string name;
  std::string messages = testing::diagnostics_of([&] { name = type_name(ptr(unbounded)); });
  // The name is still finished after the error, with nothing between A and the underscore where
  // the bound would be.
  EXPECT_EQ(name, "PA_i");
  EXPECT_EQ(errorcount, 1);
  EXPECT_NE(messages.find("pointer or reference to array of unknown bound in parm type"), std::string::npos);
}

}  // namespace

}  // namespace compiler
