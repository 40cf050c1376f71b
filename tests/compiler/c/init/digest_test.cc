// Initialisers digested against their types: scalars, strings, arrays,
// structures and unions, with the messages of the invalid forms.
#include <gtest/gtest.h>

#include <cstring>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_init.h"
#include "compiler/core/flags.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

::testing::AssertionResult contains(const std::string &out, const char *text) {
  // On failure the whole captured text is shown, so a changed message can be read straight from
  // the test log.
  if (out.find(text) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << out << "\" lacks \"" << text << "\"";
}

class DigestTest : public TypeckTest {
 protected:
  void SetUp() override {
    TypeckTest::SetUp();
    // LoadTimeConstants leaves this flag at 1, so it is cleared before each test. The wide
    // character types are set by hand, and the wide strings below use the same long element type.
    flag_pedantic_errors = 0;
    wchar_type_node = long_integer_type_node;
    signed_wchar_type_node = long_integer_type_node;
    unsigned_wchar_type_node = long_unsigned_type_node;
  }
  // Starts naming the element as the initialiser of variable name.
  static void name(const char *n) {
    // All three are dropped together so that the pushed name starts a new path. With an old path
    // left in place, the name would be added behind the elements of an earlier case.
    spelling_base = nullptr;
    spelling = nullptr;
    spelling_size = 0;
    push_string(n);
  }
  // Builds a string constant as the lexer would, with its terminating null counted in both length
  // and type. For "abc" with 32-bit elements the width is 4 and the length 16, with the letters at
  // bytes 0, 4 and 8, the low byte first.
  static tree string(const char *s, tree elt, int chars) {
    int width = static_cast<int>(TYPE_PRECISION(elt) / 8);
    int len = (chars + 1) * width;
    std::string bytes(static_cast<size_t>(len), '\0');
    for (int i = 0; i < chars; ++i) bytes[static_cast<size_t>(i * width)] = s[i];
    tree t = build_string(len, bytes.data());
    TREE_TYPE(t) = array_of(elt, chars + 1);
    TREE_CONSTANT(t) = 1;
    return t;
  }
};

TEST_F(DigestTest, SpellingNamesTheNestedElement) {
  name("v");
  push_member_name(field("s", integer_type_node));
  push_array_bounds(1);
  // A member without a name still takes a place in the path, spelled as anonymous.
  push_member_name(field(nullptr, integer_type_node));
  // The extra byte is for the terminating null, which spelling_length does not count.
  std::string buffer(static_cast<size_t>(spelling_length()) + 1, '\0');
  EXPECT_STREQ(print_spelling(buffer.data()), "v.s[1].<anonymous>");
  // The second text is the detail put in place of %s in the first. With a null name the detail is
  // filled from the current path, here v.s[1].<anonymous>.
  std::string out = diagnostics_of(
      [] { error_init("initializer element%s is not computable at load time", " for `%s'", nullptr); });
  EXPECT_TRUE(contains(out, "initializer element for `v.s[1].<anonymous>' is not computable at load time"));
  // An empty name leaves the detail out altogether.
  out = diagnostics_of([] { error_init("invalid initializer%s", " for `%s'", ""); });
  EXPECT_TRUE(contains(out, "invalid initializer\n"));
}

TEST_F(DigestTest, StringsForCharacterArrays) {
  struct {
    int size;       // array elements; -1 for no domain
    bool wide_array;
    bool wide_string;
    const char *message;  // null: accepted silently
  } cases[] = {
      {4, false, false, nullptr},
      {3, false, false, nullptr},  // the terminating null is dropped
      {2, false, false, "initializer-string for array of chars `s' is too long"},
      {-1, false, false, nullptr},
      {3, true, true, nullptr},
      {2, true, true, "initializer-string for array of chars `s' is too long"},
      {4, false, true, "char-array `s' initialized from wide string"},
      {4, true, false, "int-array `s' initialized from non-wide string"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.size);
    // The path is started afresh for each case, so the messages name plain s.
    name("s");
    tree elt = c.wide_array ? long_integer_type_node : char_type_node;
    tree type = c.size < 0 ? build_array_type(elt, nullptr) : array_of(elt, c.size);
    // The string has four elements with its null. Size 4 holds it all, size 3 loses only the null,
    // and size 2 would lose the letter c, which is reported.
    tree str = string("abc", c.wide_string ? long_integer_type_node : char_type_node, 3);
    tree result = nullptr;
    std::string out = diagnostics_of([&] { result = digest_init(type, str, 0, 0); });
    // Two kinds of complaint are told apart by their text. A string that is too long is reported
    // but still returned as the value, while a mismatch of wide and narrow gives error_mark_node.
    bool is_error = c.message && std::strstr(c.message, "initialized from");
    if (c.message)
      EXPECT_TRUE(contains(out, c.message));
    else
      EXPECT_EQ(out, "");
    if (is_error) {
      EXPECT_EQ(result, error_mark_node);
    } else {
      EXPECT_EQ(result, str);
    }
  }
}

TEST_F(DigestTest, ScalarsAndConstantRequirements) {
  name("i");
  EXPECT_EQ(TREE_INT_CST_LOW(digest_init(integer_type_node, int_cst(5, integer_type_node), 1, 1)), 5u);
  // A conversion through the assignment rules.
  tree c = digest_init(short_integer_type_node, int_cst(7, integer_type_node), 1, 1);
  // The value must arrive in the type of the object, not in the type it was written with.
  EXPECT_EQ(TREE_TYPE(c), short_integer_type_node);

  tree fn = var("f", prototype(integer_type_node, {}));
  // A call is the simplest value that is well typed but cannot be known before the program runs.
  tree call = build(CALL_EXPR, integer_type_node, build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(fn)), fn),
                    nullptr, nullptr);
  tree result = nullptr;
  std::string out = diagnostics_of([&] { result = digest_init(integer_type_node, call, 1, 1); });
  EXPECT_TRUE(contains(out, "initializer element for `i' is not constant"));
  EXPECT_EQ(result, error_mark_node);
  // Outside static storage any value will do.
  out = diagnostics_of([&] { result = digest_init(integer_type_node, call, 0, 0); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(result, call);
}

TEST_F(DigestTest, LoadTimeConstants) {
  tree x = var("x", integer_type_node);
  tree y = var("y", integer_type_node);
  tree ptr = build_pointer_type(integer_type_node);
  tree ax = build1(ADDR_EXPR, ptr, x);
  tree ay = build1(ADDR_EXPR, ptr, y);
  // The result names the symbol that the value is relative to. The address of x plus 4 gives x, so
  // the assembler can write it as a relocation.
  EXPECT_EQ(initializer_constant_valid_p(build(PLUS_EXPR, ptr, ax, int_cst(4, integer_type_node)), ptr), x);
  // A difference of two symbols cannot be tied to one base, so null says that it is not valid.
  // When both sides share the base x, as in the next check, it cancels out, and null_pointer_node
  // stands for a valid value with no base.
  EXPECT_EQ(initializer_constant_valid_p(build(MINUS_EXPR, integer_type_node, ax, ay), integer_type_node),
            nullptr);
  EXPECT_EQ(initializer_constant_valid_p(build(MINUS_EXPR, integer_type_node, ax, ax), integer_type_node),
            null_pointer_node);
  // Narrower than a pointer: never a load-time constant.
  tree narrow = build1(NOP_EXPR, short_integer_type_node, ax);
  EXPECT_EQ(initializer_constant_valid_p(narrow, short_integer_type_node), nullptr);
  // An int is as wide as a pointer here, so the conversion loses nothing and x is still the base.
  EXPECT_EQ(initializer_constant_valid_p(build1(NOP_EXPR, integer_type_node, ax), integer_type_node), x);

  // A comma expression under -pedantic warns, and is an error value under -pedantic-errors.
  name("j");
  pedantic = 1;
  tree comma = build(COMPOUND_EXPR, integer_type_node, int_cst(1, integer_type_node),
                     int_cst(2, integer_type_node));
  // Both operands are constants, so the mark is cleared by hand to make sure that the comma
  // expression itself does not count as one.
  TREE_CONSTANT(comma) = 0;
  tree result = nullptr;
  std::string out = diagnostics_of([&] { result = digest_init(integer_type_node, comma, 1, 1); });
  EXPECT_TRUE(contains(out, "initializer element for `j' is not constant"));
  EXPECT_NE(result, error_mark_node);
  flag_pedantic_errors = 1;
  // The same node is digested again with only the flag changed, which shows that the flag alone
  // turns the kept value into an error.
  diagnostics_of([&] { result = digest_init(integer_type_node, comma, 1, 1); });
  EXPECT_EQ(result, error_mark_node);
}

TEST_F(DigestTest, ScalarForAnAggregate) {
  name("x");
  tree s = record(RECORD_TYPE, "s", {field("a", integer_type_node), field("b", integer_type_node)});
  tree result = nullptr;
  std::string out = diagnostics_of([&] { result = digest_init(s, int_cst(5, integer_type_node), 1, 1); });
  EXPECT_TRUE(contains(out, "invalid initializer for `x'"));
  EXPECT_EQ(result, error_mark_node);

  // In traditional mode the scalar is accepted and wrapped in a constructor with a single element.
  // That element holds 5, and there is no entry for the second member b.
  flag_traditional = 1;
  result = digest_init(s, int_cst(5, integer_type_node), 1, 1);
  ASSERT_EQ(TREE_CODE(result), CONSTRUCTOR);
  EXPECT_EQ(TREE_TYPE(result), s);
  tree elts = CONSTRUCTOR_ELTS(result);
  ASSERT_NE(elts, nullptr);
  EXPECT_EQ(TREE_CHAIN(elts), nullptr);
  EXPECT_EQ(TREE_INT_CST_LOW(TREE_VALUE(elts)), 5u);
}

TEST_F(DigestTest, StoreInitValueSetsTheInitialValue) {
  tree d = var("k", integer_type_node);
  TREE_STATIC(d) = 1;
  name("k");
  // The digested value is not returned but stored in the declaration, which is where it is read
  // back.
  store_init_value(d, int_cst(3, integer_type_node));
  EXPECT_EQ(TREE_INT_CST_LOW(DECL_INITIAL(d)), 3u);
}

}  // namespace
}  // namespace compiler::testing
