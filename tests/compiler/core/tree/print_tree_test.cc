// The tree dump.
#include <gtest/gtest.h>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "tests/compiler/core/tree/tree_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace {

using testing::dump;
using testing::int_cst;
using testing::int_value;
using testing::trees;

// Captures the text written by the tree dumper and the obstack statistics printer and searches it
// for fragments. Constants are used to check how values are written, and trees that reach a node
// twice to check the change from full to short form. The last test reads two statistics lines
// printed for one obstack, before and after it grows.
TEST(TreeDump, IntegerConstantsInShortForm) {
  const auto &t = trees();
  // The closing bracket in the pattern shows that nothing follows the value.
  EXPECT_NE(dump(int_cst(-5, t.int_type)).find(" permanent -5>"), std::string::npos);
  // Values that fit one 32-bit word print in decimal. 2 to the power 32 does not and prints in
  // hexadecimal, its negative as the 64-bit two's complement pattern.
  EXPECT_NE(dump(int_cst(1ll << 32, t.long_long)).find(" 0x100000000>"), std::string::npos);
  EXPECT_NE(dump(int_cst(-(1ll << 32), t.long_long)).find(" 0xffffffff00000000>"), std::string::npos);
  tree o = int_cst(7, t.int_type);
  // The flag is set by hand, so the word must come from the flag and not from the value 7, which
  // fits easily.
  TREE_CONSTANT_OVERFLOW(o) = 1;
  EXPECT_NE(dump(o).find(" overflow 7"), std::string::npos);
  EXPECT_EQ(dump(nullptr), "\n");
}

TEST(TreeDump, RealConstants) {
  const auto &t = trees();
  EXPECT_NE(dump(build_real(t.double_type, ereal_atof("nan", DFmode))).find(" Nan>"), std::string::npos);
  EXPECT_NE(dump(build_real(t.double_type, ereal_atof("0.5", DFmode))).find(" 5.00000000000000000000e-1>"),
            std::string::npos);
}

TEST(TreeDump, FullFormThenShortFormForNodesSeenAgain) {
  const auto &t = trees();
  tree x = testing::var("dx", t.int_type);
  // Both operands are the same node, so the dump meets it twice.
  tree sum = build(PLUS_EXPR, t.int_type, x, x);
  std::string text = dump(sum);
  EXPECT_EQ(text.rfind(" <plus_expr ", 0), 0u);
  // The first operand is printed in full, the second, the same node, short.
  size_t arg0 = text.find("arg 0 <var_decl");
  size_t arg1 = text.find("arg 1 <var_decl");
  ASSERT_NE(arg0, std::string::npos);
  ASSERT_NE(arg1, std::string::npos);
  // The file position appears in the full form alone. Searching from the second operand onwards
  // and finding none shows that it was printed short.
  EXPECT_NE(text.find(" file ", arg0), std::string::npos);
  EXPECT_EQ(text.find(" file ", arg1), std::string::npos);
  EXPECT_NE(text.find("type <integer_type"), std::string::npos);
  EXPECT_NE(text.find(" precision 32"), std::string::npos);
  EXPECT_NE(text.find(" permanent"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');

  // A chain that loops back ends in the short form.
  tree l = build_tree_list(nullptr, x);
  // The list points to itself, so the dump ends only if nodes already seen are not followed again.
  TREE_CHAIN(l) = l;
  std::string loop = dump(l);
  EXPECT_NE(loop.find("chain <tree_list"), std::string::npos);
}

}  // namespace
}  // namespace compiler

namespace compiler {
namespace {

TEST(TreeStatistics, ObstackSpaceCountsEveryChunk) {
  testing::trees();
  obstack_lib::obstack ob;
  kiv_obstack_init(&ob);
  std::string text = testing::diagnostics_of([&] {
    print_obstack_statistics("scratch", &ob);
    // Eight bytes still fit the first chunk, while 5000 exceed what is left of it and force a
    // second one.
    obstack_lib::obstack_alloc(&ob, 8);
    obstack_lib::obstack_alloc(&ob, 5000);  // a second chunk
    print_obstack_statistics("scratch", &ob);
  });
  // The expected figure for the empty obstack is the default chunk of 4072 bytes less the obstack
  // header size.
  long first = 4072 - obstack_lib::OBSTACK_HEADER_SIZE;
  // Compares the first line alone, up to and including its newline; the second report is searched
  // for its chunk count.
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "obstack scratch: " + std::to_string(first) + " bytes, 1 chunks\n");
  EXPECT_NE(text.find(" bytes, 2 chunks\n"), std::string::npos);
  // Passing null releases every chunk, so the obstack may not be used afterwards without being
  // initialised again.
  obstack_lib::obstack_free(&ob, nullptr);
}

}  // namespace
}  // namespace compiler
