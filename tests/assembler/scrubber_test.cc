// The input scrubber: blanks, comments, character constants and strings,
// fed through chunks and output buffers of any size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assembler/as.h"

using namespace assembler;

namespace {

std::string input;
size_t position, chunk_size;

int next_chunk(char **chunk) {
  if (position >= input.size()) return 0;
  size_t n = std::min(chunk_size, input.size() - position);
  *chunk = input.data() + position;
  position += n;
  return static_cast<int>(n);
}

std::string scrub(const std::string &text, size_t chunk = 4096, int out_size = 4096) {
  static bool initialised;
  if (!initialised) {
    scrub_classes_init();
    initialised = true;
  }
  scrub_state_save();  // start from a fresh state (the old one is dropped)
  input = text;
  position = 0;
  chunk_size = chunk;
  std::string result;
  char buffer[4096];
  int n;
  while ((n = scrub_input(next_chunk, buffer, out_size)) > 0) result.append(buffer, n);
  return result;
}

TEST(Scrubber, BlanksCommentsAndLabels) {
  struct {
    const char *in, *out;
  } cases[] = {
      {"  movl  %eax , %ebx   # x\n", " movl %eax,%ebx\n"},
      {"foo :  nop\n", "foo:nop\n"},
      {"lbl  movl $1,%eax\n", "lbl movl $1,%eax\n"},
      {".byte 'A, 'B'\n", ".byte 65,66\n"},
      {".byte '\\n, '0\n", ".byte 10,48\n"},
      {".ascii \"a;b#c\" # x\n", ".ascii \"a;b#c\"\n"},
      {"# 12 \"file.c\"\n", "\n"},
      {"\tmovl x/2,%eax\n", " movl x\n"},
      {"\tjmp 1b ; nop\n", " jmp 1b; nop\n"},
      {"x = 5\n", "x =5\n"},
      {"\t.byte \xff\n", " .byte \xff\n"},
      // Plain lines, which go out in one step, and their near misses.
      {"\tnop\n", " nop\n"},
      {"lab:\n", "lab:\n"},
      {"lab: \t\n", "lab:\n"},
      {"lab:\tmovl\t$1,%eax\n", "lab:movl $1,%eax\n"},
      {"\tnop \t\n", " nop \n"},
      {"\tmovl\t%eax,%ebx \n", " movl %eax,%ebx\n"},
      {"\tmovl\t%eax\t%ebx\n", " movl %eax%ebx\n"},
      {"\tfoo bar\n", " foo bar\n"},
      {"x: y: nop\n", "x:y:nop\n"},
      // Runs of blanks around the mnemonic, and words longer than sixteen
      // characters that end at a comment or at the end of the line.
      {"  \tmovl\t%eax,%ebx\n", " movl %eax,%ebx\n"},
      {"\tmovl \t%eax,%ebx\n", " movl %eax,%ebx\n"},
      {"\tmovl\t0x12345678(%eax,%ebx,4),%ecx # c\n", " movl 0x12345678(%eax,%ebx,4),%ecx\n"},
      {"\t.long\tabcdefghijklmnopqrstuvwxyz0123/2\n", " .long abcdefghijklmnopqrstuvwxyz0123\n"},
      {"\tmovl\tsome_rather_long_symbol_name+12345678,%eax\n",
       " movl some_rather_long_symbol_name+12345678,%eax\n"},
  };
  for (auto &c : cases) EXPECT_EQ(scrub(c.in), c.out) << c.in;
}

TEST(Scrubber, EndsOfInput) {
  EXPECT_EQ(scrub("nop"), "nop\n");
  // Blanks that end the input end the last line as well.
  EXPECT_EQ(scrub("nop   "), "nop\n");
  EXPECT_EQ(scrub(""), "");
}

TEST(Scrubber, BackslashNewlineInStringKeepsTheLineCount) {
  EXPECT_EQ(scrub(".ascii \"a\\\nb\"\nnop\n"), ".ascii \"a\\\\nb\"\n\nnop\n");
}

TEST(Scrubber, SameTextWhateverTheBufferSizes) {
  std::string text =
      "  movl  %eax , %ebx   # x\nfoo :  .byte 'A, \"s t\"\n\tjmp 1f\n"
      "\tmovl\t8(%ebp),%eax\nlab:\n.L1:\tleave\n\tret\n";
  std::string whole = scrub(text);
  EXPECT_EQ(scrub(text, 1, 1), whole);
  EXPECT_EQ(scrub(text, 3, 2), whole);
}

}  // namespace
