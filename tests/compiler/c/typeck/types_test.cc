// Compatibility, common types, signedness variants and sizes.
#include "compiler/c/c_flags.h"
#include "compiler/core/flags.h"
#include "compiler/target/i386.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

using TypesTest = TypeckTest;

// Type relations are checked on nodes built directly, without declarations being parsed. comptypes
// answers 1 for compatible types, 0 for incompatible ones and 2 for a mismatch that falls between,
// while common_type must return a particular node and not just an equal type. The size and
// alignment queries return integer constants even after a diagnostic, so their tests check both
// the text and the value. The environment gives int and long the same 32-bit width, and many cases
// rely on that to separate rank and identity from size.
TEST_F(TypesTest, CommonTypeOfIntegers) {
  struct Case {
    tree a, b, want;
  };
  // The enumeration gets a signed range, yet its common type with int is unsigned int: it is taken
  // as the unsigned type of its width, and unsigned then wins over int.
  tree e = make_node(ENUMERAL_TYPE);
  TYPE_PRECISION(e) = 32;
  fixup_signed_type(e);
  // long with unsigned gives unsigned long because a 32-bit long cannot hold the upper half of the
  // unsigned range. long with int gives long by rank alone, as their widths are equal.
  for (const Case &c : {Case{long_integer_type_node, unsigned_type_node, long_unsigned_type_node},
                        Case{integer_type_node, long_integer_type_node, long_integer_type_node},
                        Case{unsigned_type_node, integer_type_node, unsigned_type_node},
                        Case{short_integer_type_node, integer_type_node, integer_type_node},
                        Case{integer_type_node, double_type_node, double_type_node},
                        Case{e, integer_type_node, unsigned_type_node}})
    EXPECT_EQ(common_type(c.a, c.b), c.want);
}

TEST_F(TypesTest, EnumerationComparesAsItsIntegerType) {
  tree e = make_node(ENUMERAL_TYPE);
  TYPE_PRECISION(e) = 32;
  // An unsigned range makes the enumeration match unsigned int and not int, though all three are
  // 32 bits wide.
  fixup_unsigned_type(e);
  EXPECT_EQ(comptypes(e, unsigned_type_node), 1);
  EXPECT_EQ(comptypes(e, integer_type_node), 0);
}

TEST_F(TypesTest, QualifiersAndPointers) {
  // The two numbers ask for const and not volatile. A difference in qualifiers alone makes the
  // types incompatible.
  tree cint = build_type_variant(integer_type_node, 1, 0);
  EXPECT_EQ(comptypes(cint, integer_type_node), 0);
  // The targets have the same width and sign, but int and long remain different types behind a
  // pointer.
  EXPECT_EQ(comptypes(build_pointer_type(integer_type_node), build_pointer_type(long_integer_type_node)), 0);
  EXPECT_EQ(comptypes(build_pointer_type(build_pointer_type(integer_type_node)),
                      build_pointer_type(build_pointer_type(integer_type_node))), 1);
  // The composite pointer type carries the qualifiers of both targets.
  tree p = common_type(build_pointer_type(cint), build_pointer_type(integer_type_node));
  // Only the first operand pointed to a const type, so the qualifier must have been merged into
  // the result's target.
  EXPECT_TRUE(TREE_READONLY(TREE_TYPE(p)));
}

TEST_F(TypesTest, ArraysWithAndWithoutBounds) {
  tree a3 = array_of(integer_type_node, 3), a4 = array_of(integer_type_node, 4);
  // A negative count leaves the array without a bound.
  tree open = array_of(integer_type_node, -1);
  EXPECT_EQ(comptypes(a3, open), 1);
  // The array with a known bound is the result in either order, so no bound is lost when
  // declarations are merged.
  EXPECT_EQ(common_type(a3, open), a3);
  EXPECT_EQ(common_type(open, a3), a3);
  EXPECT_EQ(comptypes(a3, a4), 0);
}

TEST_F(TypesTest, PrototypeAgainstOldStyleDeclaration) {
  // A null argument list means no prototype, which is not the same as the (void) that prototype()
  // makes from empty braces.
  tree oldstyle = build_function_type(integer_type_node, nullptr);
  // A caller without a prototype passes a char as int, so a char parameter cannot agree with the
  // old-style type. An int parameter is unchanged by promotion and can. A variable argument list
  // does not match either.
  EXPECT_EQ(comptypes(prototype(integer_type_node, {char_type_node}), oldstyle), 0);
  EXPECT_EQ(comptypes(prototype(integer_type_node, {integer_type_node}), oldstyle), 1);
  EXPECT_EQ(comptypes(oldstyle, prototype(integer_type_node, {integer_type_node}, true)), 0);
  // An old-style definition f(c) char c; records the promoted type int.
  tree definition = build_function_type(integer_type_node, nullptr);
  // Function types with equal signatures share one node, so the argument types are recorded on a
  // copy; writing to the shared node would change oldstyle too.
  definition = build_type_copy(definition);
  // The copy becomes its own main variant, so that code which goes to the main variant still finds
  // the recorded arguments.
  TYPE_MAIN_VARIANT(definition) = definition;
  TYPE_ACTUAL_ARG_TYPES(definition) = tree_cons(nullptr, integer_type_node, build_tree_list(nullptr, void_type_node));
  EXPECT_EQ(comptypes(definition, prototype(integer_type_node, {integer_type_node})), 1);
  // The recorded int does not match long. The answer is 2 and not 0, so a caller that tests only
  // for nonzero treats this as compatible.
  EXPECT_EQ(comptypes(definition, prototype(integer_type_node, {long_integer_type_node})), 2);
}

TEST_F(TypesTest, SignedAndUnsignedVariants) {
  // The choice goes by width, and at 32 bits unsigned int is found before unsigned long.
  EXPECT_EQ(signed_or_unsigned_type(1, long_integer_type_node), unsigned_type_node);
  EXPECT_EQ(signed_or_unsigned_type(0, short_unsigned_type_node), short_integer_type_node);
  // A type that is not an integer type comes back unchanged.
  EXPECT_EQ(signed_or_unsigned_type(1, double_type_node), double_type_node);
  EXPECT_EQ(unsigned_type(char_type_node), unsigned_char_type_node);
  EXPECT_EQ(signed_type(char_type_node), signed_char_type_node);
  // intHI has the width of short but maps to its own unsigned partner, so this lookup goes by node
  // before width.
  EXPECT_EQ(unsigned_type(intHI_type_node), unsigned_intHI_type_node);
  EXPECT_EQ(signed_type(long_long_unsigned_type_node), long_long_integer_type_node);
}

TEST_F(TypesTest, SizeofDiagnosticsAndValues) {
  tree incomplete = make_node(RECORD_TYPE);
  TYPE_NAME(incomplete) = get_identifier("s");
  tree size;
  std::string out = diagnostics_of([&] { size = c_sizeof(incomplete); });
  EXPECT_NE(out.find("sizeof applied to an incomplete type"), std::string::npos) << out;
  // After the error the size is zero, which lets the caller go on with a valid constant.
  EXPECT_TRUE(integer_zerop(size));
  // Five shorts of 2 bytes each make 10.
  EXPECT_EQ(TREE_INT_CST_LOW(c_sizeof(array_of(short_integer_type_node, 5))), 10u);
  // The flag turns on the warnings for void and function types. Their size is 1, the unit that
  // arithmetic on such pointers steps by.
  warn_pointer_arith = 1;
  out = diagnostics_of([&] { size = c_sizeof(void_type_node); });
  EXPECT_NE(out.find("warning: sizeof applied to a void type"), std::string::npos) << out;
  EXPECT_TRUE(integer_onep(size));
  out = diagnostics_of([&] { size = c_sizeof(prototype(integer_type_node, {})); });
  EXPECT_NE(out.find("warning: sizeof applied to a function type"), std::string::npos) << out;
  EXPECT_TRUE(integer_onep(size));
}

TEST_F(TypesTest, IncompleteTypeMessages) {
  tree st = make_node(RECORD_TYPE);
  TYPE_NAME(st) = get_identifier("node");
  tree un = make_node(UNION_TYPE);
  // A TYPE_DECL as the type's name marks a typedef, while a plain identifier is a tag. The message
  // wording depends on which one is found.
  TYPE_NAME(un) = build_decl(TYPE_DECL, get_identifier("u_t"), un);
  struct Case {
    tree value, type;
    const char *message;
  };
  // An array without bounds is reported as such, but one with 2 elements passes the blame to its
  // element type, struct node. When a variable is given, the message names it instead of the type.
  for (const Case &c : {Case{nullptr, st, "invalid use of undefined type `struct node'"},
                        Case{nullptr, un, "invalid use of incomplete typedef `u_t'"},
                        Case{nullptr, void_type_node, "invalid use of void expression"},
                        Case{nullptr, array_of(integer_type_node, -1),
                             "invalid use of array with unspecified bounds"},
                        Case{nullptr, array_of(st, 2), "invalid use of undefined type `struct node'"},
                        Case{var("v", st), st, "`v' has an incomplete type"}}) {
    std::string out = diagnostics_of([&] { incomplete_type_error(c.value, c.type); });
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
  // An error type has already been reported, so nothing more is said.
  EXPECT_EQ(diagnostics_of([&] { incomplete_type_error(nullptr, error_mark_node); }), "");
}

}  // namespace
}  // namespace compiler::testing

namespace compiler::testing {
namespace {

TEST_F(TypesTest, Alignments) {
  // The environment does not reset this setting, so the test has to put it back itself.
  int saved = i386_align_funcs;
  i386_align_funcs = 4;
  // The setting is a power of two: 4 gives 1 << 4 = 16 bytes.
  EXPECT_EQ(TREE_INT_CST_LOW(c_alignof(prototype(void_type_node, {}))), 16u);
  i386_align_funcs = saved;
  // TYPE_ALIGN counts bits, hence the division by 8.
  EXPECT_EQ(TREE_INT_CST_LOW(c_alignof(double_type_node)), TYPE_ALIGN(double_type_node) / 8);
  tree b = field("b", integer_type_node, 3);
  tree st = record(RECORD_TYPE, "s", {b});
  tree r;
  std::string out = diagnostics_of([&] { r = c_alignof_expr(build(COMPONENT_REF, integer_type_node, var("s", st), b)); });
  EXPECT_NE(out.find("`__alignof' applied to a bit-field"), std::string::npos) << out;
  // A bit-field has no alignment of its own, so the result after the error is 1.
  EXPECT_TRUE(integer_onep(r));
  // Through a cast pointer, the better-aligned original target counts.
  tree p = var("p", build_pointer_type(double_type_node));
  tree cp = build1(NOP_EXPR, build_pointer_type(char_type_node), p);
  // The expression is *(char *)p with p a pointer to double. By its type alone the answer would be
  // 1, so the query must look through the cast.
  EXPECT_EQ(TREE_INT_CST_LOW(c_alignof_expr(build1(INDIRECT_REF, char_type_node, cp))),
            TYPE_ALIGN(double_type_node) / 8);
}

}  // namespace
}  // namespace compiler::testing
