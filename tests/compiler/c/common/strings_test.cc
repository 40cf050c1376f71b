// Joining adjacent string literals: the length, the bytes and the array
// type of the joined constant, for narrow, wide and mixed chains, and the
// const elements under -Wwrite-strings.
#include <gtest/gtest.h>

#include <string>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/flags.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

// Fixture that gives every literal a known starting type, so that a test can tell the type of the
// joined constant from that of its pieces.
class StringsTest : public TypeckTest {
 protected:
  void SetUp() override {
    TypeckTest::SetUp();
    wchar_type_node = long_integer_type_node;
    // The bound of 200 is far above any literal here, so a length that was taken over from a piece
    // and not computed would show up in elements().
    tree domain = build_index_type(int_cst(200, integer_type_node));
    char_array_type_node = build_array_type(char_type_node, domain);
    wchar_array_type_node = build_array_type(wchar_type_node, domain);
    warn_write_strings = 0;
    flag_writable_strings = 0;
  }

  // A literal as the lexer makes it: its bytes with the terminator.
  static tree narrow(const std::string &text) {
    // The added one takes in the NUL that c_str() guarantees, so "ab" becomes a constant of three
    // bytes.
    tree s = build_string(static_cast<int>(text.size() + 1), text.c_str());
    TREE_TYPE(s) = char_array_type_node;
    return s;
  }
  static tree wide(const std::string &text) {
    std::string bytes;
    // One wide character is four bytes, low byte first: 'a' becomes 61 00 00 00. The upper bytes
    // are zero, so this suits only ASCII text.
    for (char c : text) bytes += std::string{c, 0, 0, 0};
    bytes += std::string(4, '\0');
    tree s = build_string(static_cast<int>(bytes.size()), bytes.data());
    TREE_TYPE(s) = wchar_array_type_node;
    return s;
  }
  static tree chain(std::initializer_list<tree> pieces) {
    tree first = nullptr;
    // chainon links the pieces in place through their own chain fields, so a piece can belong to
    // one chain only.
    for (tree p : pieces) first = chainon(first, p);
    return first;
  }
  static long elements(tree s) {
    return static_cast<long>(TREE_INT_CST_LOW(TYPE_MAX_VALUE(TYPE_DOMAIN(TREE_TYPE(s))))) + 1;
  }
};

TEST_F(StringsTest, LengthBytesAndType) {
  struct Case {
    const char *what;
    tree pieces;
    std::string bytes;
    tree element;
  };
  // Expected bytes carry an explicit length because they hold NULs. Only the last terminator
  // survives: 3 + 3 bytes join to 5. One wide piece widens the rest, and the narrow \xe9 is
  // sign-extended to e9 ff ff ff.
  const Case cases[] = {
      {"one narrow piece", chain({narrow("ab")}), std::string("ab\0", 3), char_type_node},
      {"two narrow pieces", chain({narrow("ab"), narrow("cd")}), std::string("abcd\0", 5),
       char_type_node},
      {"empty pieces", chain({narrow(""), narrow("x"), narrow("")}), std::string("x\0", 2),
       char_type_node},
      {"wide then narrow", chain({wide("ab"), narrow("c")}),
       std::string("a\0\0\0b\0\0\0c\0\0\0\0\0\0\0", 16), wchar_type_node},
      {"narrow then wide", chain({narrow("\xe9"), wide("z")}),
       std::string("\xe9\xff\xff\xffz\0\0\0\0\0\0\0", 12), wchar_type_node},
  };
  for (const Case &c : cases) {
    tree s = combine_strings(c.pieces);
    EXPECT_EQ(std::string(TREE_STRING_POINTER(s), TREE_STRING_LENGTH(s)), c.bytes) << c.what;
    EXPECT_EQ(TREE_TYPE(TREE_TYPE(s)), c.element) << c.what;
    long size = c.element == wchar_type_node ? 4 : 1;
    // The bound counts elements, not bytes: 16 bytes of wide text make 4 elements.
    EXPECT_EQ(elements(s), static_cast<long>(c.bytes.size()) / size) << c.what;
    EXPECT_TRUE(TREE_CONSTANT(s) && TREE_STATIC(s)) << c.what;
  }
}

TEST_F(StringsTest, OnePieceIsTheConstantItself) {
  tree piece = narrow("q");
  EXPECT_EQ(combine_strings(piece), piece);
}

TEST_F(StringsTest, WriteStringsMakesConstElements) {
  warn_write_strings = 1;
  tree s = combine_strings(narrow("a"));
  EXPECT_TRUE(TREE_READONLY(TREE_TYPE(TREE_TYPE(s))));
  EXPECT_EQ(elements(s), 2);
  // Either of these two flags cancels the const, even with warn_write_strings still on. Each is
  // tried alone, hence the reset in between.
  flag_writable_strings = 1;
  EXPECT_FALSE(TREE_READONLY(TREE_TYPE(TREE_TYPE(combine_strings(narrow("a"))))));
  flag_writable_strings = 0;
  flag_traditional = 1;
  EXPECT_FALSE(TREE_READONLY(TREE_TYPE(TREE_TYPE(combine_strings(narrow("a"))))));
  // SetUp does not clear this flag, so it has to be put back here.
  flag_traditional = 0;
  warn_write_strings = 0;
}

}  // namespace
}  // namespace compiler::testing
