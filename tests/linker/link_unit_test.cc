// The linker's expression folding and evaluation and the message
// formatter's address and argument directives, through the real routines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "linker/link/wex.h"
#include "script_parser.h"

namespace {

using namespace linker;

// Runs the real linker routines for folding and evaluating expressions, formatting messages,
// parsing scripts and turning MRI commands into output sections. The statement lists are set up
// once for the whole suite and nothing here clears them between tests, so each test that makes
// output sections uses its own section names. The parsing tests feed a string to the scanner and
// parser, look up the resulting output section by name, and then pick its child statements by
// position.
class Linker : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { statements_init(); }
};

// The kind check doesn't stop the test, so a node that failed to fold is reported here and its
// value is still returned to the caller's comparison.
unsigned folded(expr_node *e) {
  EXPECT_EQ(e->kind, EXPR_INT);
  return e->value;
}

TEST_F(Linker, ConstructorsFoldConstants) {
  // Operands are built first, so the product is already the constant 12 when the sum is
  // constructed, and 2 + 12 gives 14.
  EXPECT_EQ(folded(expr_new_binary('+', expr_new_int(2), expr_new_binary('*', expr_new_int(3), expr_new_int(4)))), 14u);
  // ALIGN stays a unary node even with a constant operand, because its result depends on the
  // location counter, which is known only at evaluation.
  EXPECT_EQ(expr_new_unary(ALIGN_K, expr_new_int(4))->kind, EXPR_UNARY);
  EXPECT_EQ(expr_new_binary('+', expr_new_name(NAME, "sym"), expr_new_int(1))->kind, EXPR_BINARY);
  // Names are evaluated only once the link runs.
  EXPECT_EQ(expr_new_ternary('?', expr_new_int(1), expr_new_name(NAME, "a"), expr_new_int(2))->kind, EXPR_TERNARY);
  // The constant condition 0 picks the third operand, 3. The ternary before it stays unfolded,
  // though its condition is constant, because one arm is a name.
  EXPECT_EQ(folded(expr_new_ternary('?', expr_new_int(0), expr_new_int(2), expr_new_int(3))), 3u);
}

TEST_F(Linker, ArithmeticIsThirtyTwoBitsWithUnsignedComparisons) {
  // Operands are stored unsigned, yet division and remainder are signed and truncate toward zero:
  // -7 / 2 gives -3 with remainder -1, where unsigned division would give 0x7ffffffc. Logical
  // operators yield 0 or 1, so 2 && 3 is 1.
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
  // The location 0x1003 lies 3 bytes into a section that starts at 0x1000. Rounding that offset up
  // to a multiple of 8 gives 8, returned relative to the section and not as the absolute 0x1008.
  expr_value v = expr_evaluate(expr_new_unary(ALIGN_K, expr_new_int(8)), s, PHASE_FINAL, 0x1003, nullptr);
  ASSERT_TRUE(v.valid);
  EXPECT_EQ(v.section, s);
  EXPECT_EQ(v.value, 8u);
  zel_vma dot = 0x1003;
  // Inside a section the value assigned to "." is an offset from the section's start, so 0x10
  // moves the location to 0x1000 + 0x10. The new location comes back through the last argument.
  expr_evaluate(expr_new_assign('=', ".", expr_new_int(0x10)), s, PHASE_ALLOCATING, dot, &dot);
  EXPECT_EQ(dot, 0x1010u);
  // NEXT and ALIGN are not valid while scripts are read.
  EXPECT_FALSE(expr_evaluate(expr_new_unary(NEXT, expr_new_int(8)), s, PHASE_FINAL, 0, nullptr).valid);
}

std::string formatted(const char *format, ...) {
  char buffer[256] = {};
  // The stream gets one byte less than the zeroed buffer, so the text stays terminated even when
  // the output fills the stream.
  FILE *stream = fmemopen(buffer, sizeof buffer - 1, "w");
  va_list args;
  va_start(args, format);
  format_message(stream, format, args);
  va_end(args);
  // Closing flushes the stream, so it must come before the buffer is read.
  std::fclose(stream);
  return buffer;
}

TEST_F(Linker, FormatterDirectives) {
  EXPECT_EQ(formatted("%v|%v", 0u, 0x1f0u), "0|1f0");
  // %W right-aligns the number with its 0x prefix in ten columns; %V in the next check zero-fills
  // eight digits without a prefix.
  EXPECT_EQ(formatted("%W|%W", 0x10u, 0x12345678u), "      0x10|0x12345678");
  EXPECT_EQ(formatted("%V", 0x10u), "00000010");
  // An unknown directive such as %q is copied with its percent sign and takes no argument, so "x"
  // still goes to %s.
  EXPECT_EQ(formatted("%q%%%s %d %u", "x", -2, 7u), "%q%x -2 7");
  EXPECT_EQ(formatted("%T|%T", static_cast<const char *>(nullptr), "plain"), "no symbol|plain");
  EXPECT_EQ(formatted("%T", "bar__3Fooi"), "Foo::bar(int)");
  // %X clears the global link_ok as a side effect, so the old value is saved and put back for the
  // tests that follow.
  bool before = link_ok;
  EXPECT_EQ(formatted("%Xmarked"), "marked");
  EXPECT_FALSE(link_ok);
  link_ok = before;
}

}  // namespace

namespace {

using namespace linker;

void parse_text(const char *text) {
  scanner_reset();
  push_script_text(text);
  script_input_kind = 1;
  // A failed ASSERT returns only from this helper; the calling test goes on.
  ASSERT_EQ(script_parse(), 0);
}

// N counts from zero, and a list that is too short gives null. The cast is unchecked, so T must
// match the statement's real kind.
template <typename T> T *nth_child(output_section_statement *o, int n) {
  statement *s = o->children.head;
  while (s != nullptr && n-- > 0) s = s->next;
  return static_cast<T *>(s);
}

TEST_F(Linker, ScriptBuildsOutputSectionsSelectorsAndRegions) {
  parse_text(
      "MEMORY { rom (RX) : ORIGIN = 0x1000, LENGTH = 0x200 }\n"
      "SECTIONS {\n"
      "  .code 0x1000 : { *(.text) f.o(.data) FILL(0x90) LONG(7) } > rom = 0x9090\n"
      "  .more : { x = 4 + 5; }\n"
      "}\n");
  output_section_statement *code = find_output_statement(".code");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->address->kind, EXPR_INT);
  EXPECT_EQ(code->address->value, 0x1000u);
  // The trailing "= 0x9090" sets the section's own fill, while FILL(0x90) inside the braces
  // becomes a child statement at its place in the list.
  EXPECT_EQ(code->fill, 0x9090u);
  ASSERT_NE(code->region, nullptr);
  EXPECT_STREQ(code->region->name, "rom");
  EXPECT_EQ(code->region->origin, 0x1000u);
  EXPECT_EQ(code->region->length, 0x200u);
  selector_statement *all = nth_child<selector_statement>(code, 0);
  ASSERT_EQ(all->kind, STMT_SELECTOR);
  EXPECT_STREQ(all->section_name, ".text");
  // The file pattern "*" is stored as a null file name.
  EXPECT_EQ(all->file_name, nullptr);
  selector_statement *one = nth_child<selector_statement>(code, 1);
  EXPECT_STREQ(one->file_name, "f.o");
  EXPECT_STREQ(one->section_name, ".data");
  EXPECT_EQ(nth_child<fill_statement>(code, 2)->fill, 0x90u);
  EXPECT_EQ(nth_child<data_statement>(code, 3)->type, LONG);
  output_section_statement *more = find_output_statement(".more");
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->address, nullptr);
  // A section without a "> region" trailer gets the region named "*default*".
  EXPECT_STREQ(more->region->name, "*default*");
  assignment_statement *a = nth_child<assignment_statement>(more, 0);
  ASSERT_EQ(a->kind, STMT_ASSIGNMENT);
  EXPECT_STREQ(a->exp->name, "x");
  EXPECT_EQ(a->exp->left->value, 9u);  // folded while parsing
}

TEST_F(Linker, MriSectionRecordsBecomeOutputSections) {
  // A second SECT replaces the first and moves to the end; BASE applies to
  // the first section only; ABSOLUTE leaves the others unloaded; ALIAS
  // adds a selector.
  mri_sect(".m1", expr_new_int(0x100));
  mri_sect(".m2", nullptr);
  mri_sect(".m1", expr_new_int(0x300));
  mri_base(expr_new_int(0x2000));
  mri_only_load(".m2");
  mri_alias(".m2", nullptr, 7);
  // The calls above only record sections; output sections appear when this runs, so it has to come
  // after them.
  mri_build_statements();
  output_section_statement *m1 = find_output_statement(".m1");
  output_section_statement *m2 = find_output_statement(".m2");
  ASSERT_NE(m1, nullptr);
  ASSERT_NE(m2, nullptr);
  EXPECT_EQ(m2->next_output, m1);  // .m2 comes first now
  // .m2 was given no address of its own. It is first in the list once .m1 has moved, so it takes
  // the base, while .m1 keeps 0x300.
  EXPECT_EQ(m2->address->value, 0x2000u);
  EXPECT_EQ(m2->section_type, 0);
  EXPECT_EQ(m1->address->value, 0x300u);
  EXPECT_EQ(m1->section_type, 3);
  selector_statement *alias = nth_child<selector_statement>(m2, 1);
  ASSERT_NE(alias, nullptr);
  // The alias number 7 becomes the section name as text.
  EXPECT_STREQ(alias->section_name, "7");
}

}  // namespace
