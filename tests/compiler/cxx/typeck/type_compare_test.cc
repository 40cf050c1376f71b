// The type relations of the C++ front end: comparisons at the strictness
// levels, parameter lists, qualification conversions and common types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "tests/compiler/cxx/cxx_test_env.h"

namespace compiler {

namespace {

// A negative count leaves the domain unset, which stands for an array of unknown bound. Otherwise
// the domain runs from 0 to count - 1, so a count of 3 gives 0 to 2.
tree array_of(tree element, int count) {
  tree t = make_node(ARRAY_TYPE);
  TREE_TYPE(t) = element;
  if (count >= 0) {
    tree domain = make_node(INTEGER_TYPE);
    TYPE_MIN_VALUE(domain) = build_int_2_wide(0, 0);
    TYPE_MAX_VALUE(domain) = build_int_2_wide(static_cast<unsigned>(count - 1), 0);
    TYPE_DOMAIN(t) = domain;
  }
  return t;
}

TEST(TypeCompare, Levels) {
  start();
  tree int_t = integer_type_node;
  tree const_int = cst(int_t);
  // The enumeration is given the width and signedness of unsigned int, so the two comparisons with
  // that type below differ only in the level.
  tree e = make_node(ENUMERAL_TYPE);
  TYPE_PRECISION(e) = 32;
  TREE_UNSIGNED(e) = 1;
  EXPECT_EQ(comptypes(ptr(int_t), ptr(const_int), 1), 0);
  EXPECT_EQ(comptypes(ptr(int_t), ptr(int_t), 1), 1);
  // Level -1 lets the enumeration stand for its matching integer type; level 1 keeps the two
  // apart.
  EXPECT_EQ(comptypes(e, unsigned_type_node, -1), 1);
  EXPECT_EQ(comptypes(e, unsigned_type_node, 1), 0);
  EXPECT_EQ(comptypes(array_of(int_t, 3), array_of(int_t, 4), 1), 0);
  // An unknown bound is compatible with a bound of 4, while two known bounds must be equal.
  EXPECT_EQ(comptypes(array_of(int_t, -1), array_of(int_t, 4), 1), 1);
  // At level 2 a reference matches the type it refers to.
  EXPECT_EQ(comptypes(ref(int_t), int_t, 2), 1);
  EXPECT_EQ(comptypes(ref(int_t), int_t, 1), 0);
}

TEST(TypeCompare, ParameterLists) {
  start();
  tree int_t = integer_type_node;
  // This is the list (int, int = 5): the default sits in the purpose slot of the second entry, and
  // void_list_node closes the list against further arguments.
  tree with_default = tree_cons(nullptr, int_t, tree_cons(build_int_2_wide(5, 0), int_t, void_list_node));
  // With a last argument of 0, the shorter list matches because the parameter it lacks has a
  // default; with 1 the lengths must agree.
  EXPECT_EQ(compparms(with_default, parms({int_t}), 0), 1);
  EXPECT_EQ(compparms(with_default, parms({int_t}), 1), 0);
  // An unprototyped list matches only self-promoting parameters.
  EXPECT_EQ(compparms(nullptr, parms({int_t, double_type_node}), 0), 1);
  // char would be passed as int, and float as double, so a call without a prototype could not
  // deliver either type unchanged.
  EXPECT_EQ(compparms(nullptr, parms({char_type_node}), 0), 0);
  EXPECT_EQ(compparms(nullptr, parms({float_type_node}), 0), 0);
  EXPECT_EQ(compparms(nullptr, parms({int_t}, false), 0), 0);
}

TEST(TypeCompare, QualificationConversions) {
  start();
  tree c = char_type_node;
  // char ** to const char ** adds const below a non-const level.
  EXPECT_EQ(comp_ptr_ttypes(ptr(cst(c)), ptr(c)), 0);
  // The arguments are the pointed-to types, with the outermost pointer already removed. This one
  // therefore tests char ** to const char *const *, where the const in the middle makes the added
  // inner const acceptable.
  EXPECT_EQ(comp_ptr_ttypes(cst(ptr(cst(c))), ptr(c)), 1);
  tree vol = c_build_type_variant(c, 0, 1);
  EXPECT_EQ(comp_ptr_ttypes(ptr(vol), ptr(c)), 0);
  EXPECT_EQ(comp_ptr_ttypes(cst(ptr(vol)), ptr(c)), 1);
  // Dropping a qualifier is refused.
  EXPECT_EQ(comp_ptr_ttypes(c, cst(c)), 0);
  // The sign gives the direction: 1 when the first type's target has the added const, -1 when only
  // the second type's target has it.
  EXPECT_EQ(comp_target_types(ptr(cst(c)), ptr(c), 1), 1);
  EXPECT_EQ(comp_target_types(ptr(c), ptr(cst(c)), 1), -1);
}

TEST(TypeCompare, CommonTypes) {
  start();
  // The result takes its rank from long and its signedness from the unsigned operand.
  EXPECT_EQ(common_type(long_integer_type_node, unsigned_type_node), long_unsigned_type_node);
  EXPECT_EQ(common_type(integer_type_node, unsigned_type_node), unsigned_type_node);
  // A floating type wins over an integer type whatever their widths.
  EXPECT_EQ(common_type(float_type_node, long_integer_type_node), float_type_node);
  EXPECT_EQ(common_type(double_type_node, long_double_type_node), long_double_type_node);
  // Two types narrower than int give the wider of them; no promotion to int takes place here.
  EXPECT_EQ(common_type(short_integer_type_node, char_type_node), short_integer_type_node);
}

TEST(TypeCompare, IntegerVariants) {
  start();
  EXPECT_EQ(unsigned_type(char_type_node), unsigned_char_type_node);
  // Plain char is a distinct type in C++, so asking for its signed form gives signed char and not
  // char itself.
  EXPECT_EQ(signed_type(char_type_node), signed_char_type_node);
  EXPECT_EQ(unsigned_type(wchar_type_node), wchar_type_node);
  // The answer is unsigned int rather than unsigned long: the type is picked by width, not by the
  // rank of the type passed in.
  EXPECT_EQ(signed_or_unsigned_type(1, long_integer_type_node), unsigned_type_node);
  EXPECT_EQ(signed_or_unsigned_type(0, long_long_unsigned_type_node), long_long_integer_type_node);
}

TEST(Conversions, Promotions) {
  start();
  tree e = make_node(ENUMERAL_TYPE);
  TYPE_PRECISION(e) = 32;
  TREE_UNSIGNED(e) = 1;
  // The largest value decides the promotion: 0xffffffff exceeds the range of a 32-bit int, whereas
  // the 3 of the other enumeration fits.
  TYPE_MAX_VALUE(e) = build_int_2_wide(0xffffffffu, 0);
  TREE_TYPE(TYPE_MAX_VALUE(e)) = unsigned_type_node;
  tree small = make_node(ENUMERAL_TYPE);
  TYPE_PRECISION(small) = 8;
  TREE_UNSIGNED(small) = 1;
  TYPE_MAX_VALUE(small) = build_int_2_wide(3, 0);
  TREE_TYPE(TYPE_MAX_VALUE(small)) = unsigned_type_node;
  EXPECT_EQ(type_promotes_to(char_type_node), integer_type_node);
  EXPECT_EQ(type_promotes_to(short_unsigned_type_node), integer_type_node);
  // If there is no boolean type yet, int takes its place, and the check then only says that int
  // promotes to itself.
  EXPECT_EQ(type_promotes_to(boolean_type_node ? boolean_type_node : integer_type_node), integer_type_node);
  EXPECT_EQ(type_promotes_to(float_type_node), double_type_node);
  EXPECT_EQ(type_promotes_to(long_integer_type_node), long_integer_type_node);
  // An unsigned enumeration whose values do not fit int promotes to
  // unsigned int; one that fits promotes to int.
  EXPECT_EQ(TYPE_MAIN_VARIANT(type_promotes_to(e)), unsigned_type_node);
  EXPECT_EQ(TYPE_MAIN_VARIANT(type_promotes_to(small)), integer_type_node);
}

// The capture hook is a plain function with no argument for user data, so the messages gather in
// this shared vector. Each use must clear it first.
std::vector<std::string> warnings;
void capture(const char *, const char *text) { warnings.push_back(text); }

TEST(Conversions, ScalarsAndEnumerations) {
  start();
  tree seven = build_int_2_wide(7, 0);
  TREE_TYPE(seven) = integer_type_node;
  tree as_long = convert(long_long_integer_type_node, seven);
  ASSERT_EQ(TREE_CODE(as_long), INTEGER_CST);
  EXPECT_EQ(TREE_TYPE(as_long), long_long_integer_type_node);
  EXPECT_EQ(TREE_INT_CST_LOW(as_long), 7u);

  tree e = make_node(ENUMERAL_TYPE);
  TYPE_PRECISION(e) = 32;
  // The message checked below prints this name, as `enum E'.
  TYPE_NAME(e) = build_decl(TYPE_DECL, get_identifier("E"), e);
  warnings.clear();
  diagnostic_capture = capture;
  cp_convert(e, seven, CV_IMPLICIT, LK_NORMAL);
  // Adding CV_STATIC makes the conversion explicit, which silences the message; the single warning
  // expected comes from the call before.
  cp_convert(e, seven, CV_IMPLICIT | CV_STATIC, LK_NORMAL);
  diagnostic_capture = nullptr;
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "conversion from `int' to `enum E'");

  // A reference-typed value reads through the reference.
  tree r = build_decl(PARM_DECL, get_identifier("r"), ref(integer_type_node));
  tree read = convert_from_reference(r);
  EXPECT_EQ(TREE_CODE(read), INDIRECT_REF);
  EXPECT_EQ(TREE_TYPE(read), integer_type_node);
}

// The messages of one conversion for assignment.
std::vector<std::string> assign(tree type, tree value) {
  // Messages left by an earlier conversion would otherwise be returned with this one's. The hook
  // is reset before returning, so later diagnostics don't land in the vector.
  warnings.clear();
  diagnostic_capture = capture;
  convert_for_assignment(type, value, "assignment", nullptr, 0);
  diagnostic_capture = nullptr;
  return warnings;
}

TEST(Conversions, ForAssignment) {
  start();
  // The zero case below compares node identity, so a shared null pointer node has to exist before
  // any conversion runs.
  if (!null_pointer_node) {
    null_pointer_node = build_int_2_wide(0, 0);
    TREE_TYPE(null_pointer_node) = ptr(void_type_node);
  }
  tree int_t = integer_type_node;
  // The value takes two words: the low one has all bits set and the high one, -1, carries the
  // sign.
  tree minus_one = build_int_2_wide(0xffffffffu, -1);
  TREE_TYPE(minus_one) = int_t;
  TREE_NEGATED_INT(minus_one) = 1;
  tree half = build_decl(VAR_DECL, get_identifier("h"), double_type_node);
  tree five = build_int_2_wide(5, 0);
  TREE_TYPE(five) = int_t;
  tree zero = build_int_2_wide(0, 0);
  TREE_TYPE(zero) = int_t;
  tree cp = build_decl(VAR_DECL, get_identifier("cp"), ptr(cst(int_t)));
  tree pp = build_decl(VAR_DECL, get_identifier("pp"), ptr(ptr(char_type_node)));
  using list = std::vector<std::string>;
  EXPECT_EQ(assign(unsigned_type_node, minus_one), list{"assignment of negative value `-1' to `unsigned int'"});
  EXPECT_EQ(assign(int_t, half), list{"assignment to `int' from `double'"});
  EXPECT_EQ(assign(ptr(int_t), five), list{"assignment to `int *' from `int' lacks a cast"});
  // This calls the conversion directly because the returned node matters: a constant zero becomes
  // the null pointer, where the five above draws a warning.
  EXPECT_EQ(convert_for_assignment(ptr(int_t), zero, "assignment", nullptr, 0), null_pointer_node);
  // Comparing whole vectors also fixes the number and order of the messages.
  EXPECT_EQ(assign(ptr(int_t), cp), (list{"converting `const int *' to `int *' is a contravariance violation",
                                          "assignment to `int *' from `const int *' discards const"}));
  EXPECT_EQ(assign(ptr(ptr(cst(char_type_node))), pp),
            list{"assignment to `const char **' from `char **' adds cv-quals without intervening `const'"});
  // The const on the middle level makes the same source pointer convert without any message.
  EXPECT_EQ(assign(ptr(cst(ptr(cst(char_type_node)))), pp), list{});
}

}  // namespace

}  // namespace compiler
