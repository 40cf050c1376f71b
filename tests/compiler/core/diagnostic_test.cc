// The diagnostic formatter: locations, kind prefixes, the function line, the
// include chain, counting under -w and -Werror, pedantic errors and sorry.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compiler/expand/function.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"

using namespace compiler;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// A declaration named name at file:line, of a function type or a method
// type.
tree make_decl(tree_code code, const char *name, const char *file, int line,
               tree_code type_code = FUNCTION_TYPE) {
  tree decl = make_node(code);
  // A null name leaves DECL_NAME null, the case that messages at declarations print as
  // ((anonymous)).
  DECL_NAME(decl) = name ? get_identifier(name) : nullptr;
  DECL_SOURCE_FILE(decl) = file;
  DECL_SOURCE_LINE(decl) = line;
  TREE_TYPE(decl) = make_node(type_code);
  return decl;
}

// Made once in SetUpTestSuite and shared by the tests, so a test that changed a field would alter
// what later ones print.
tree function_f, function_g, method_m;

// The formatter takes its position, options and counts from globals, so SetUp puts them back
// before each test. Without that, counts would add up across tests, and input_file_stack could
// still point at the local entries of IncludeChainUntilTheStackChanges.
class Diagnostics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Nodes need storage, the tree code tables and the size of an identifier node, so these three
    // calls come before the first make_decl.
    init_obstacks();
    init_tree_codes();
    set_identifier_size(static_cast<int>(TREE_IDENTIFIER_SIZE));
    function_f = make_decl(FUNCTION_DECL, "f", "a.c", 1);
    function_g = make_decl(FUNCTION_DECL, "g", "a.c", 2);
    method_m = make_decl(FUNCTION_DECL, "m", "a.c", 3, METHOD_TYPE);
  }
  void SetUp() override {
    progname = "morvin";
    input_filename = "a.c";
    lineno = 5;
    input_file_stack = nullptr;
    errorcount = warningcount = sorrycount = 0;
    inhibit_warnings = warnings_are_errors = flag_pedantic_errors = quiet_flag = 0;
    current_function_decl = nullptr;
    // Equal to current_function_decl from the start, so a message outside a function prints no "At
    // top level" line until some function has been reported.
    last_error_function = nullptr;
    need_error_newline = 0;
    decl_printable_name = decl_name;
    rtl_dump_and_exit = 0;
  }
};

TEST_F(Diagnostics, LocationAndKind) {
  CaptureStderr();
  error("bad %s", "thing");
  warning("odd %d", 3);
  // Without an input file the prefix falls back to the program name and the line number is
  // dropped.
  input_filename = nullptr;
  error("no file");
  error_with_file_and_line("b.h", 12, "there");
  warning_with_file_and_line("b.h", 13, "also there");
  EXPECT_EQ(GetCapturedStderr(),
            "a.c:5: bad thing\n"
            "a.c:5: warning: odd 3\n"
            "morvin: no file\n"
            "b.h:12: there\n"
            "b.h:13: warning: also there\n");
  EXPECT_EQ(errorcount, 3);
  EXPECT_EQ(warningcount, 2);
}

TEST_F(Diagnostics, InhibitedWarningsAreNeitherPrintedNorCounted) {
  inhibit_warnings = 1;
  CaptureStderr();
  warning("quiet");
  pedwarn("quiet too");
  error("loud");
  EXPECT_EQ(GetCapturedStderr(), "a.c:5: loud\n");
  EXPECT_EQ(warningcount, 0);
  EXPECT_EQ(errorcount, 1);
}

TEST_F(Diagnostics, WarningsAsErrorsNoteOnce) {
  warnings_are_errors = 1;
  CaptureStderr();
  warning("one");
  warning("two");
  EXPECT_EQ(GetCapturedStderr(),
            "morvin: warnings being treated as errors\n"
            "a.c:5: warning: one\n"
            "a.c:5: warning: two\n");
  // A promoted warning keeps its "warning:" text and changes just the counter it adds to.
  EXPECT_EQ(errorcount, 2);
  EXPECT_EQ(warningcount, 0);
}

TEST_F(Diagnostics, PedanticErrorsLoseTheWarningPrefix) {
  CaptureStderr();
  pedwarn("ext");
  flag_pedantic_errors = 1;
  pedwarn("ext");
  pedwarn_with_file_and_line("c.c", 2, "ext");
  EXPECT_EQ(GetCapturedStderr(), "a.c:5: warning: ext\na.c:5: ext\nc.c:2: ext\n");
  EXPECT_EQ(warningcount, 1);
  EXPECT_EQ(errorcount, 2);
}

TEST_F(Diagnostics, SorryIgnoresInhibitionAndHasNoContext) {
  inhibit_warnings = 1;
  warnings_are_errors = 1;
  // A function is made current so that a context line, if sorry printed one, would show up in the
  // captured text.
  current_function_decl = function_f;
  CaptureStderr();
  sorry("feature %s", "x");
  input_filename = nullptr;
  sorry("y");
  EXPECT_EQ(GetCapturedStderr(),
            "a.c:5: sorry, not implemented: feature x\n"
            "morvin: sorry, not implemented: y\n");
  EXPECT_EQ(sorrycount, 2);
  EXPECT_EQ(errorcount, 0);
}

TEST_F(Diagnostics, FunctionLineOncePerFunction) {
  quiet_flag = 1;
  CaptureStderr();
  error("top before any function");
  current_function_decl = function_f;
  // A context line is printed when the current function differs from the last one reported. The
  // changes here are null to f, f to g, g to m and m back to null, which makes four context lines
  // for six messages.
  error("in f");
  warning("in f again");
  current_function_decl = function_g;
  error("in g");
  current_function_decl = method_m;
  error("in m");
  current_function_decl = nullptr;
  error("top");
  EXPECT_EQ(GetCapturedStderr(),
            "a.c:5: top before any function\n"
            "a.c: In function `f':\n"
            "a.c:5: in f\n"
            "a.c:5: warning: in f again\n"
            "a.c: In function `g':\n"
            "a.c:5: in g\n"
            "a.c: In method `m':\n"
            "a.c:5: in m\n"
            "a.c: At top level:\n"
            "a.c:5: top\n");
}

TEST_F(Diagnostics, AnnouncedFunctionGetsAFreshLineInsteadOfAFunctionLine) {
  current_function_decl = function_f;
  CaptureStderr();
  announce_function(function_f);
  // announce_function has left " f" on an unfinished line, so the error ends that line first. The
  // function is already named there, and no context line follows.
  error("inside");
  EXPECT_EQ(GetCapturedStderr(), " f\na.c:5: inside\n");
  EXPECT_EQ(need_error_newline, 0);

  // With quiet_flag set the announcement prints nothing, so the error has to bring its own context
  // line.
  quiet_flag = 1;
  current_function_decl = function_g;
  CaptureStderr();
  announce_function(function_g);
  error("inside");
  EXPECT_EQ(GetCapturedStderr(), "a.c: In function `g':\na.c:5: inside\n");
}

TEST_F(Diagnostics, IncludeChainUntilTheStackChanges) {
  // Each entry holds a name, the entry that includes it and a line. The lines of b and a say where
  // they include the next file, hence "b.h:2" and "a.c:3"; the 0 in c is not printed, as the
  // message takes its line from lineno.
  file_stack_entry a{"a.c", nullptr, 3};
  file_stack_entry b{"b.h", &a, 2};
  file_stack_entry c{"c.h", &b, 0};
  input_file_stack = &c;
  // The tick tells the formatter whether the stack has changed since the chain was last printed.
  // The first error prints the chain for tick 7, and the second finds the same tick and leaves it
  // out.
  input_file_stack_tick = 7;
  input_filename = c.name;
  CaptureStderr();
  error("first");
  error("second");
  // A message in another file than the current one gets no chain.
  input_file_stack_tick = 8;
  error_with_file_and_line("other.c", 1, "elsewhere");
  EXPECT_EQ(GetCapturedStderr(),
            "In file included from b.h:2,\n"
            "                 from a.c:3:\n"
            "c.h:5: first\n"
            "c.h:5: second\n"
            "other.c:1: elsewhere\n");
}

TEST_F(Diagnostics, MessagesAtDeclarations) {
  quiet_flag = 1;
  tree f = make_decl(FUNCTION_DECL, "f", "x.c", 7);
  tree anonymous = make_decl(VAR_DECL, nullptr, "x.c", 8);
  tree from_system = make_decl(VAR_DECL, "s", "sys.h", 9);
  DECL_IN_SYSTEM_HEADER(from_system) = 1;
  CaptureStderr();
  pedwarn_with_decl(f, "`%s' declared `static' but never defined");
  error_with_decl(anonymous, "`%s' has an incomplete type");
  // The declaration's name uses up the first conversion, so the arguments start with the second: 3
  // belongs to %d.
  warning_with_decl(f, "%s: %d uses", 3);
  pedwarn_with_decl(from_system, "`%s' ignored");
  flag_pedantic_errors = 1;
  pedwarn_with_decl(f, "`%s' again");
  pedwarn_with_decl(from_system, "`%s' ignored");
  EXPECT_EQ(GetCapturedStderr(),
            "x.c:7: warning: `f' declared `static' but never defined\n"
            "x.c:8: `((anonymous))' has an incomplete type\n"
            "x.c:7: warning: f: 3 uses\n"
            "x.c:7: `f' again\n");
  EXPECT_EQ(warningcount, 2);
  EXPECT_EQ(errorcount, 2);
}

TEST_F(Diagnostics, AnnouncementWithRtlDumpUsesThePlainName) {
  rtl_dump_and_exit = 1;
  CaptureStderr();
  announce_function(function_f);
  EXPECT_EQ(GetCapturedStderr(), "f ");
}

TEST_F(Diagnostics, MessageAtADeclarationReplacesTheFirstConversion) {
  CaptureStderr();
  // v_message_at_decl takes a va_list, and the ellipsis of this lambda is what provides one. A
  // null name stands for an unnamed declaration, and a null prefix drops the kind word.
  auto at_decl = [&](const char *name, const char *prefix, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    v_message_at_decl("x.c", 7, name, prefix, format, ap);
    va_end(ap);
  };
  at_decl("f", "warning", "`%s' declared `static' but never defined");
  at_decl(nullptr, nullptr, "`%s' unnamed");
  // The text in front of the name is copied as it stands, so "100%%" keeps both signs and is not
  // taken for the first conversion. The rest is formatted, and %d becomes 3.
  at_decl("v", nullptr, "100%% of `%s' and %d more", 3);
  EXPECT_EQ(GetCapturedStderr(),
            "x.c:7: warning: `f' declared `static' but never defined\n"
            "x.c:7: `((anonymous))' unnamed\n"
            "x.c:7: 100%% of `v' and 3 more\n");
}

// A bare rtx with n operand slots, enough for the accessors.
rtx make_rtx(rtx_code code, int n) {
  auto *x = static_cast<rtx>(std::calloc(1, sizeof(rtx_def) + n * sizeof(rtunion)));
  x->code = code;
  return x;
}

rtx make_insn(rtx pattern) {
  rtx insn = make_rtx(INSN, 8);
  PATTERN(insn) = pattern;
  // A code of -1 marks an insn not yet recognised. fatal_insn_not_found chooses its message by
  // this field, so the death test below changes it to 5 to get the other text.
  INSN_CODE(insn) = -1;
  return insn;
}

rtx make_asm_operands(const char *file, int line) {
  rtx x = make_rtx(ASM_OPERANDS, 7);
  XSTR(x, 5) = file;
  XINT(x, 6) = line;
  return x;
}

TEST_F(Diagnostics, AsmStatementsAreLocatedAtTheirSource) {
  rtx set = make_rtx(SET, 2);
  XEXP(set, 1) = make_asm_operands("s.c", 9);
  rtx vec_holder = make_rtx(PARALLEL, 1);
  auto *vec = static_cast<rtvec>(std::calloc(1, sizeof(rtvec_def) + 2 * sizeof(rtx)));
  vec->num_elem = 2;
  // The location is taken from this first element; the second stays null.
  vec->elem[0] = make_asm_operands("p.c", 4);
  XVEC(vec_holder, 0) = vec;

  CaptureStderr();
  error_for_asm(make_insn(make_asm_operands("a.s", 3)), "bare %d", 1);
  warning_for_asm(make_insn(set), "in a set");
  error_for_asm(make_insn(vec_holder), "in a parallel");
  // Without an asm in the pattern the message falls back to the current position, a.c:5.
  error_for_asm(make_insn(make_rtx(USE, 1)), "no asm");
  inhibit_warnings = 1;
  warning_for_asm(make_insn(set), "silenced");
  EXPECT_EQ(GetCapturedStderr(),
            "a.s:3: bare 1\n"
            "s.c:9: warning: in a set\n"
            "p.c:4: in a parallel\n"
            "a.c:5: no asm\n");
}

// No fixture prepares the globals here, so these tests set the two that form the prefix. Each
// death check runs its statement in a child process, and the test itself goes on after it.
TEST(DiagnosticsDeath, InternalErrorsAboutAnInsnAbort) {
  progname = "morvin";
  input_filename = nullptr;
  rtx insn = make_insn(make_rtx(USE, 1));
  EXPECT_DEATH(fatal_insn_not_found(insn), "morvin: internal error--unrecognizable insn:");
  INSN_CODE(insn) = 5;
  EXPECT_DEATH(fatal_insn_not_found(insn),
               "morvin: internal error--insn does not satisfy its constraints:");
}

TEST(DiagnosticsDeath, FatalErrorsEndWithStatus33) {
  progname = "morvin";
  input_filename = nullptr;
  EXPECT_EXIT(fatal("gone %d", 1), testing::ExitedWithCode(33), "^morvin: gone 1\n$");
  // The host's reason when it gave one, else "I/O error".
  errno = 0;
  EXPECT_EXIT(fatal_io_error("out.s"), testing::ExitedWithCode(33),
              "^morvin: out.s: I/O error\n$");
  errno = ENOSPC;
  EXPECT_EXIT(fatal_io_error("out.s"), testing::ExitedWithCode(33),
              "^morvin: out.s: No space left on device\n$");
  // The failed open sets errno to ENOENT, which pfatal_with_name turns into the reason expected
  // next.
  EXPECT_EQ(std::fopen("/nonexistent/x", "r"), nullptr);
  EXPECT_EXIT(pfatal_with_name("/nonexistent/x"), testing::ExitedWithCode(33),
              "^morvin: /nonexistent/x: No such file or directory\n$");
  EXPECT_DEATH(do_abort(), "");
}

}  // namespace
