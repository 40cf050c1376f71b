// The default conversions, the conversion hook, lvalues and addressability.
#include "compiler/c/c_flags.h"
#include "compiler/core/flags.h"
#include "compiler/expand/function.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

using ConversionsTest = TypeckTest;

// Narrow types become int when int can hold all their values, as it can for the 65535 of an
// unsigned short. Under flag_traditional the unsignedness is kept instead, so the same type
// becomes unsigned int. Types already as wide as int are left alone.
TEST_F(ConversionsTest, IntegerPromotions) {
  struct Case {
    tree from;
    int traditional;
    tree want;
  };
  for (const Case &c : {Case{unsigned_char_type_node, 0, integer_type_node},
                        Case{short_unsigned_type_node, 0, integer_type_node},
                        Case{short_unsigned_type_node, 1, unsigned_type_node},
                        Case{unsigned_type_node, 0, unsigned_type_node},
                        Case{char_type_node, 0, integer_type_node}}) {
    flag_traditional = c.traditional;
    EXPECT_EQ(TREE_TYPE(default_conversion(var("x", c.from))), c.want);
  }
}

// Both enumerations are 32 bits wide and differ only in signedness, so width alone cannot decide
// the promotion.
TEST_F(ConversionsTest, EnumerationPromotesBySignedness) {
  tree uns = make_node(ENUMERAL_TYPE);
  // The precision has to be set before the fixup call, which works out the type's smallest and
  // largest values from it.
  TYPE_PRECISION(uns) = 32;
  fixup_unsigned_type(uns);
  tree sig = make_node(ENUMERAL_TYPE);
  TYPE_PRECISION(sig) = 32;
  fixup_signed_type(sig);
  EXPECT_EQ(TREE_TYPE(default_conversion(var("a", uns))), unsigned_type_node);
  EXPECT_EQ(TREE_TYPE(default_conversion(var("b", sig))), integer_type_node);
}

// An array used as a value becomes the address of its first element, of type int * and not pointer
// to array. As a side effect the variable is marked addressable, since it must now live in memory.
TEST_F(ConversionsTest, ArrayDecaysToPointerToElement) {
  tree a = var("a", array_of(integer_type_node, 4));
  tree p = default_conversion(a);
  ASSERT_EQ(TREE_CODE(p), ADDR_EXPR);
  EXPECT_EQ(TREE_TYPE(TREE_TYPE(p)), integer_type_node);
  EXPECT_TRUE(TREE_ADDRESSABLE(a));
  // A non-lvalue array cannot decay.
  tree call = build(CALL_EXPR, array_of(integer_type_node, 2), nullptr, nullptr, nullptr);
  std::string out = diagnostics_of([&] { p = default_conversion(call); });
  EXPECT_EQ(p, error_mark_node);
  EXPECT_NE(out.find("invalid use of non-lvalue array"), std::string::npos) << out;
}

// A const variable is replaced by its initial value only when several conditions hold together.
// The test first meets them all, then breaks one at a time.
TEST_F(ConversionsTest, ReadOnlyVariableReplacedUnderOptimisation) {
  tree k = var("k", build_type_variant(integer_type_node, 1, 0));
  TREE_READONLY(k) = 1;
  DECL_INITIAL(k) = int_cst(3, integer_type_node);
  TREE_CONSTANT(DECL_INITIAL(k)) = 1;
  // Makes the conversion look as if it took place inside a function body.
  current_function_decl = build_decl(FUNCTION_DECL, get_identifier("f"), prototype(void_type_node, {}));
  optimize = 1;
  EXPECT_EQ(TREE_CODE(default_conversion(k)), INTEGER_CST);
  TREE_PUBLIC(k) = 1;
  EXPECT_NE(TREE_CODE(default_conversion(k)), INTEGER_CST);
  // Undone before pedantic is set, so that the last check fails to substitute for that one reason
  // alone.
  TREE_PUBLIC(k) = 0;
  pedantic = 1;
  EXPECT_NE(TREE_CODE(default_conversion(k)), INTEGER_CST);
}

// convert picks the node by the target type: a constant is given the new type directly, while a
// variable is wrapped in a conversion. Targets or operands that cannot be converted give
// error_mark_node.
TEST_F(ConversionsTest, ConvertHook) {
  // The copy is a type node of its own, so the identity check below shows that the constant really
  // took on the requested type.
  tree typedef_int = build_type_copy(integer_type_node);
  tree c = convert(typedef_int, int_cst(5, integer_type_node));
  EXPECT_EQ(TREE_CODE(c), INTEGER_CST);
  EXPECT_EQ(TREE_TYPE(c), typedef_int);
  tree x = var("x", integer_type_node);
  // Even though int and const int hold the same values, the variable is wrapped so that the result
  // has exactly the type asked for.
  EXPECT_EQ(TREE_CODE(convert(build_type_variant(integer_type_node, 1, 0), x)), NOP_EXPR);
  tree call = build(CALL_EXPR, void_type_node, nullptr, nullptr, nullptr);
  EXPECT_EQ(TREE_CODE(convert(void_type_node, x)), CONVERT_EXPR);
  tree r;
  std::string out = diagnostics_of([&] { r = convert(integer_type_node, call); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("void value not ignored as it ought to be"), std::string::npos);
  // A target type that is already an error gives no second message.
  EXPECT_EQ(diagnostics_of([&] { r = convert(error_mark_node, x); }), "");
  EXPECT_EQ(r, error_mark_node);
  tree s = record(RECORD_TYPE, "s", {field("m", integer_type_node)});
  out = diagnostics_of([&] { r = convert(s, x); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("conversion to non-scalar type requested"), std::string::npos);
}

// A variable, a member of a struct variable and a string constant name storage; an integer
// constant and a sum are only values.
TEST_F(ConversionsTest, Lvalues) {
  tree x = var("x", integer_type_node);
  tree s = record(RECORD_TYPE, "s", {field("m", integer_type_node)});
  EXPECT_EQ(lvalue_p(x), 1);
  EXPECT_EQ(lvalue_p(build(COMPONENT_REF, integer_type_node, var("v", s), TYPE_FIELDS(s))), 1);
  // The length 2 counts the terminating zero of "a".
  EXPECT_EQ(lvalue_p(build_string(2, "a")), 1);
  EXPECT_EQ(lvalue_p(int_cst(1, integer_type_node)), 0);
  EXPECT_EQ(lvalue_p(build(PLUS_EXPR, integer_type_node, x, x)), 0);
  // The second argument is the end of the message, so callers name the operation they are checking
  // for.
  std::string out = diagnostics_of([&] { lvalue_or_else(int_cst(1, integer_type_node), "assignment"); });
  EXPECT_NE(out.find("invalid lvalue in assignment"), std::string::npos);
}

// Return value and message are independent: a local register variable gives a warning but succeeds
// and is marked addressable, while a global one gives 0, which callers must treat as failure.
TEST_F(ConversionsTest, AddressOfRegisterVariable) {
  tree r = var("r", integer_type_node);
  DECL_REGISTER(r) = 1;
  int ok;
  std::string out = diagnostics_of([&] { ok = mark_addressable(r); });
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(TREE_ADDRESSABLE(r));
  EXPECT_NE(out.find("warning: address of register variable `r' requested"), std::string::npos);
  tree g = var("g", integer_type_node);
  DECL_REGISTER(g) = 1;
  // This bit is all that sets g apart from r above, and it turns the warning into a refusal.
  TREE_PUBLIC(g) = 1;
  out = diagnostics_of([&] { ok = mark_addressable(g); });
  EXPECT_EQ(ok, 0);
  EXPECT_NE(out.find("address of global register variable `g' requested"), std::string::npos);
}

// readonly_warning only chooses the wording and leaves the decision to its caller: neither m nor
// the target of p is const here, yet both are reported.
TEST_F(ConversionsTest, ReadOnlyMessages) {
  tree m = field("m", integer_type_node);
  tree s = record(RECORD_TYPE, "s", {m});
  tree sv = var("sv", s);
  tree cs = var("cs", build_type_variant(s, 1, 0));
  std::string out = diagnostics_of([&] {
    readonly_warning(build(COMPONENT_REF, integer_type_node, sv, m), "assignment");
    // The struct type of cs is itself const, so the message blames the variable. For sv, which is
    // not const, it names the member instead.
    readonly_warning(build(COMPONENT_REF, integer_type_node, cs, m), "assignment");
    // What a pointer leads to has no name to print, so the message speaks of a location.
    readonly_warning(build1(INDIRECT_REF, integer_type_node, var("p", build_pointer_type(integer_type_node))), "increment");
  });
  EXPECT_NE(out.find("assignment of read-only member `m'"), std::string::npos) << out;
  EXPECT_NE(out.find("assignment of read-only variable `cs'"), std::string::npos) << out;
  EXPECT_NE(out.find("increment of read-only location"), std::string::npos) << out;
}

}  // namespace
}  // namespace compiler::testing
