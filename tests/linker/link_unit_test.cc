// The linker's expression folding and evaluation and the message
// formatter's address and argument directives, through the real routines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "linker/link/wex.h"
#include "script_parser.h"

namespace {

using namespace linker;

class Linker : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { statements_init(); }
};

unsigned folded(expr_node *e) {
  EXPECT_EQ(e->kind, EXPR_INT);
  return e->value;
}

TEST_F(Linker, ConstructorsFoldConstants) {
  EXPECT_EQ(folded(expr_new_binary('+', expr_new_int(2), expr_new_binary('*', expr_new_int(3), expr_new_int(4)))), 14u);
  EXPECT_EQ(expr_new_unary(ALIGN_K, expr_new_int(4))->kind, EXPR_UNARY);
  EXPECT_EQ(expr_new_binary('+', expr_new_name(NAME, "sym"), expr_new_int(1))->kind, EXPR_BINARY);
  // Names are evaluated only once the link runs.
  EXPECT_EQ(expr_new_ternary('?', expr_new_int(1), expr_new_name(NAME, "a"), expr_new_int(2))->kind, EXPR_TERNARY);
  EXPECT_EQ(folded(expr_new_ternary('?', expr_new_int(0), expr_new_int(2), expr_new_int(3))), 3u);
}

TEST_F(Linker, ArithmeticIsThirtyTwoBitsWithUnsignedComparisons) {
  struct {
    int op;
    unsigned left, right, result;
  } cases[] = {
      {'<', 0xffffffffu, 1, 0},        // -1 < 1 compares unsigned
      {'/', static_cast<unsigned>(-7), 2, static_cast<unsigned>(-3)},
      {'%', static_cast<unsigned>(-7), 2, static_cast<unsigned>(-1)},
      {LSHIFT, 1, 33, 2},              // shift counts are taken modulo 32
      {RSHIFT, 0x80000000u, 31, 1},    // logical shift
      {'-', 1, 2, 0xffffffffu},
      {ANDAND, 2, 3, 1},
      {OROR, 0, 0, 0},
      {GE, 3, 3, 1},
  };
  for (auto &c : cases)
    EXPECT_EQ(folded(expr_new_binary(c.op, expr_new_int(c.left), expr_new_int(c.right))), c.result) << c.op;
  EXPECT_EQ(folded(expr_new_unary('!', expr_new_int(0))), 1u);
  EXPECT_EQ(folded(expr_new_unary('~', expr_new_int(0))), 0xffffffffu);
  EXPECT_EQ(folded(expr_new_unary('-', expr_new_int(5))), static_cast<unsigned>(-5));
}

TEST_F(Linker, AlignInsideASectionIsRelativeToItsStart) {
  zel_section section{};
  section.vma = 0x1000;
  output_section_statement *s = find_or_make_output_statement(".t");
  s->bfd_section = &section;
  expr_value v = expr_evaluate(expr_new_unary(ALIGN_K, expr_new_int(8)), s, PHASE_FINAL, 0x1003, nullptr);
  ASSERT_TRUE(v.valid);
  EXPECT_EQ(v.section, s);
  EXPECT_EQ(v.value, 8u);
  zel_vma dot = 0x1003;
  expr_evaluate(expr_new_assign('=', ".", expr_new_int(0x10)), s, PHASE_ALLOCATING, dot, &dot);
  EXPECT_EQ(dot, 0x1010u);
  // NEXT and ALIGN are not valid while scripts are read.
  EXPECT_FALSE(expr_evaluate(expr_new_unary(NEXT, expr_new_int(8)), s, PHASE_FINAL, 0, nullptr).valid);
}

std::string formatted(const char *format, ...) {
  char buffer[256] = {};
  FILE *stream = fmemopen(buffer, sizeof buffer - 1, "w");
  va_list args;
  va_start(args, format);
  format_message(stream, format, args);
  va_end(args);
  std::fclose(stream);
  return buffer;
}

TEST_F(Linker, FormatterDirectives) {
  EXPECT_EQ(formatted("%v|%v", 0u, 0x1f0u), "0|1f0");
  EXPECT_EQ(formatted("%W|%W", 0x10u, 0x12345678u), "      0x10|0x12345678");
  EXPECT_EQ(formatted("%V", 0x10u), "00000010");
  EXPECT_EQ(formatted("%q%%%s %d %u", "x", -2, 7u), "%q%x -2 7");
  EXPECT_EQ(formatted("%T|%T", static_cast<const char *>(nullptr), "plain"), "no symbol|plain");
  EXPECT_EQ(formatted("%T", "bar__3Fooi"), "Foo::bar(int)");
  bool before = link_ok;
  EXPECT_EQ(formatted("%Xmarked"), "marked");
  EXPECT_FALSE(link_ok);
  link_ok = before;
}

}  // namespace
