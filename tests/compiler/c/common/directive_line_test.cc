// The rest of a directive line as get_directive_line reads it: leading
// blanks dropped, quoted stretches across newlines, escapes, lines longer
// than the first buffer, and the end of input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compiler/c/common/c_common.h"

namespace compiler::testing {
namespace {

struct Case {
  std::string input;
  std::string line;  // what get_directive_line returns
  int next;          // the next character left in the stream
};

TEST(DirectiveLine, TextUpToTheNewlineOutsideQuotes) {
  const std::string long_line(1000, 'x');
  const Case cases[] = {
      {"  \tFOO 1  \nint", "FOO 1  ", '\n'},
      {"S \"a\nb\" c\nrest", "S \"a\nb\" c", '\n'},
      {"C 'x\n' y\n", "C 'x\n' y", '\n'},
      {"Q \"a\\\"\nb\"\n", "Q \"a\\\"\nb\"", '\n'},
      {"B a\\\\\"q\n\"\n", "B a\\\\\"q\n\"", '\n'},
      {"E \\\nnext\n", "E \\", '\n'},  // a newline outside quotes ends the line
      {"M \"it's\" z\n", "M \"it's\" z", '\n'},
      {long_line + "\n", long_line, '\n'},
      {"END x", "END x", EOF},
      {"\n", "", '\n'},
  };
  for (const Case &c : cases) {
    FILE *f = fmemopen(const_cast<char *>(c.input.data()), c.input.size(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(get_directive_line(f)), c.line) << c.input;
    EXPECT_EQ(std::getc(f), c.next) << c.input;
    std::fclose(f);
  }
}

}  // namespace
}  // namespace compiler::testing
