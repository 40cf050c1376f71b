// Line markers, #ident and the pragmas, the saved text of member bodies,
// and the cross-reference file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/xref.h"
#include "tests/compiler/cxx/lexer_fixture.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace {

using namespace cxx_test;

// What the lexer saw at each token: its text, line and file.
struct position {
  std::string text;
  int line;
  std::string file;
};

// Holds one run's tokens in reading order, with the diagnostics printed while they were read.
struct scanned {
  std::vector<position> tokens;
  std::string messages;
};

// Lexes TEXT from its first line on, as the front end's start does.
scanned scan(const std::string &text) {
  start();
  FILE *f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  finput = f;
  lineno = 0;
  input_filename = "stdin";
  // Drops a character that an earlier run may have left as lookahead, so that reading begins with
  // this text.
  nextchar = -1;
  scanned result;
  result.messages = testing::diagnostics_of([&] {
    // The start of the text counts as the start of a line. check_newline therefore runs before the
    // first token, so that a marker on the very first line is seen; the character it returns is
    // handed on as the lookahead.
    nextchar = check_newline();
    for (;;) {
      int t = real_yylex();
      if (t <= 0) break;
      // Text and file name are copied into strings here, because the next token overwrites these
      // globals.
      result.tokens.push_back({token_buffer, lineno, input_filename});
    }
  });
  std::fclose(f);
  finput = nullptr;
  // The end-of-file mark outlives the run and has to be cleared before another text is lexed.
  end_of_file = 0;
  return result;
}

// Counts the main file's entry too, so the depth is 1 when no include is open.
int stack_depth() {
  int depth = 0;
  for (file_stack_entry *p = input_file_stack; p; p = p->next) depth++;
  return depth;
}

void reset_file_stack() {
  // Static because input_file_stack goes on pointing at the entry after this function returns;
  // each call fills it afresh.
  static file_stack_entry main_entry;
  main_entry = {"stdin", nullptr, 0};
  input_file_stack = &main_entry;
  in_system_header = 0;
  c_header_level = 0;
  pending_lang_change = 0;
}

TEST(CxxDirectives, LineMarkers) {
  reset_file_stack();
  scanned got = scan("# 10 \"a.cc\"\nx\n# 1 \"b.h\" 1 3\ny\n"
                     "# 5 \"a.cc\" 2\nz\n# 1 \"c:\\dir\\d.h\"\nw\n");
  ASSERT_EQ(got.tokens.size(), 4u);
  EXPECT_EQ(got.tokens[0].line, 10);
  EXPECT_EQ(got.tokens[0].file, "a.cc");
  EXPECT_EQ(got.tokens[1].line, 1);
  EXPECT_EQ(got.tokens[1].file, "b.h");
  EXPECT_EQ(got.tokens[2].line, 5);
  EXPECT_EQ(got.tokens[2].file, "a.cc");
  EXPECT_EQ(got.tokens[3].file, "c:\\dir\\d.h");
  EXPECT_EQ(got.messages, "");
  EXPECT_EQ(stack_depth(), 1);
  EXPECT_EQ(in_system_header, 0);
}

// Flag 1 pushes a file, 3 marks it as a system header and 4 as a C header. The counters are read
// between two scans, since the file stack and header state carry over from one scan to the next.
TEST(CxxDirectives, EnteringAndLeaving) {
  reset_file_stack();
  scanned got = scan("# 1 \"a.cc\"\n# 1 \"b.h\" 1 3 4\nx\n");
  EXPECT_EQ(stack_depth(), 2);
  EXPECT_EQ(in_system_header, 1);
  EXPECT_EQ(pending_lang_change, 1);
  EXPECT_EQ(c_header_level, 1);
  EXPECT_EQ(input_file_stack->next->line, 1);  // the marker's line in a.cc
  got = scan("# 3 \"a.cc\" 2\ny\n");
  EXPECT_EQ(stack_depth(), 1);
  // Leaving the C header cancels the change that entering it had left pending, so the count goes
  // from 1 back to 0.
  EXPECT_EQ(pending_lang_change, 0);
  EXPECT_EQ(c_header_level, 0);
  EXPECT_EQ(in_system_header, 0);
  EXPECT_EQ(got.messages, "");

  // Just the main entry is left on the stack now, so a second return has no file to leave.
  got = scan("# 3 \"a.cc\" 2\ny\n");
  EXPECT_NE(got.messages.find("#-lines for entering and leaving files don't match"), std::string::npos);
}

TEST(CxxDirectives, BadLinesAreReportedAndSkipped) {
  reset_file_stack();
  struct Case {
    const char *line;
    const char *message;
  };
  const Case cases[] = {
      {"#foo bar", "undefined or invalid # directive"},
      {"# \"a.cc\"", "invalid #-line"},
      {"# 5 x", "invalid #line"},
      {"#ident x", "invalid #ident"},
      {"#pragma vtable x", "invalid #pragma vtable"},
      {"#pragma vtable \"A\"", "use `+e2' option to enable #pragma vtable"},
      {"#pragma unit 3", "invalid #pragma unit"},
      {"#pragma interface 3", "invalid `#pragma interface'"},
      {"#newworld", "sorry, not implemented: #pragma newworld"},
  };
  for (const Case &c : cases) {
    scanned got = scan(std::string("# 1 \"a.cc\"\n") + c.line + "\nnext\n");
    EXPECT_NE(got.messages.find(c.message), std::string::npos) << c.line << ": " << got.messages;
    ASSERT_EQ(got.tokens.size(), 1u) << c.line;
    EXPECT_EQ(got.tokens[0].text, "next") << c.line;
    EXPECT_EQ(got.tokens[0].line, 2) << c.line;
  }
  // A '#' alone on its line, #define and #undef are ignored.
  scanned got = scan("# 1 \"a.cc\"\n#\n#define X 1\n#undef X\nnext\n");
  EXPECT_EQ(got.messages, "");
  ASSERT_EQ(got.tokens.size(), 1u);
  EXPECT_EQ(got.tokens[0].line, 4);
  // A line number beyond the range the counting keeps is reported and
  // clamped.
  got = scan("# 2147483648 \"a.cc\"\nnext\n");
  EXPECT_NE(got.messages.find("line number out of range"), std::string::npos) << got.messages;
  ASSERT_EQ(got.tokens.size(), 1u);
  // 2147483648 is 2^31, one more than a 32-bit int can hold; the clamped value is 2^30 - 1.
  EXPECT_EQ(got.tokens[0].line, 0x3fffffff);
}

TEST(CxxDirectives, IdentAndPragmas) {
  reset_file_stack();
  FILE *out = std::tmpfile();
  asm_out_file = out;
  scan("# 1 \"a.cc\"\n#ident \"hello\"\n#pragma pack (2)\nx\n");
  flag_no_ident = 1;
  scan("# 1 \"a.cc\"\n#ident \"quiet\"\n");
  flag_no_ident = 0;
  std::rewind(out);
  char buffer[256] = {};
  size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
  std::fclose(out);
  asm_out_file = nullptr;
  // Comparing the whole output also proves that the second #ident wrote nothing while
  // flag_no_ident was set.
  EXPECT_EQ(std::string(buffer, n), "\t.ident\t\"hello\"\n");
  // The C-family handler got "pack", "(", 2, ")" and the end of the line.
  EXPECT_EQ(maximum_field_alignment, 16);
  maximum_field_alignment = 0;

  write_virtuals = 2;
  scan("# 1 \"a.cc\"\n#pragma vtable \"A\" junk\n");
  write_virtuals = 0;
  ASSERT_NE(pending_vtables, nullptr);
  EXPECT_STREQ(IDENTIFIER_POINTER(TREE_VALUE(pending_vtables)), "A");
  pending_vtables = nullptr;
}

TEST(CxxDirectives, InterfaceAndImplementation) {
  reset_file_stack();
  main_input_filename = nullptr;
  // foo.cc names itself as the implementation; then foo.h says interface:
  // foo.cc matches foo.h, so its classes are not interface-only here.
  scan("# 1 \"foo.cc\"\n#pragma implementation\n# 1 \"foo.h\" 1\n#pragma interface\nx\n");
  EXPECT_EQ(write_virtuals, 3);
  EXPECT_EQ(interface_only, 0);
  EXPECT_EQ(interface_unknown, 0);
  // Zero means a match, as with strcmp. The suffix is left out of the comparison, so foo.h matches
  // foo.cc, but foo.x.h does not: the whole stem has to agree.
  EXPECT_EQ(interface_strcmp("foo.h"), 0);
  EXPECT_EQ(interface_strcmp("bar.h"), 1);
  EXPECT_EQ(interface_strcmp("foo.x.h"), 1);
  // bar.h is an interface of another unit.
  scan("# 1 \"bar.h\" 1\n#pragma interface\nx\n");
  EXPECT_EQ(interface_only, 1);
  EXPECT_EQ(interface_unknown, 0);
  // Back in foo.h the per-file record gives its state again.
  scan("# 2 \"foo.h\" 2\ny\n");
  EXPECT_EQ(interface_only, 0);
  write_virtuals = 0;
  main_input_filename = nullptr;
  reset_file_stack();
}

// The text that reinit_parse_for_block saves from INPUT after the token
// first.
std::string saved_text(int first, const std::string &input, std::string *messages) {
  start();
  FILE *f = std::tmpfile();
  std::fputs(input.c_str(), f);
  std::rewind(f);
  finput = f;
  lineno = 1;
  input_filename = "m.cc";
  nextchar = -1;
  obstack_lib::obstack ob;
  kiv_obstack_init(&ob);
  *messages = testing::diagnostics_of([&] { reinit_parse_for_block(first, &ob, 0); });
  // Copied into a string before the obstack that holds the text is freed.
  std::string text = static_cast<char *>(obstack_lib::obstack_finish(&ob));
  obstack_lib::obstack_free(&ob, nullptr);
  std::fclose(f);
  finput = nullptr;
  return text;
}

TEST(CxxSavedBodies, BodiesAreCopiedWhole) {
  std::string messages;
  // The braces inside the string and the character constant do not count towards nesting, and
  // copying stops at the matching brace, before "int after;".
  EXPECT_EQ(saved_text('{', " return s(\"}\", '{'); } int after;", &messages),
            "{ return s(\"}\", '{'); }");
  EXPECT_EQ(messages, "");
  // Blanks at the start of a line go with the line's white space.
  EXPECT_EQ(saved_text('{', " a();\n b();\n}", &messages), "{ a();\nb();\n}");
  EXPECT_EQ(saved_text(':', " x(1) { }", &messages), ": x(1) { }");
  // A constructor's initialiser list with no body gets an empty one, so the saved text can still
  // be parsed as a definition.
  EXPECT_EQ(saved_text(':', " x(1);", &messages), ": x(1){}");
  EXPECT_NE(messages.find("function body for constructor missing"), std::string::npos);
  EXPECT_EQ(saved_text('{', " \"a\\\"}\" }", &messages), "{ \"a\\\"}\" }");

  // A long body keeps its line numbers through a line marker.
  std::string body = " a;" + std::string(15, '\n') + " b; }";
  EXPECT_EQ(saved_text('{', body, &messages), "{ a;\n# 16 \"m.cc\"\nb; }");

  saved_text('{', " a; { b;", &messages);
  EXPECT_NE(messages.find("m.cc:1: end of file read inside definition"), std::string::npos)
      << messages;
  saved_text('{', " s(\"abc", &messages);
  EXPECT_NE(messages.find("end of file encountered inside string constant"), std::string::npos);
}

// The handlers belong to the body, so copying goes on after the first closing brace for as long as
// another catch follows, and ends before "int z;".
TEST(CxxSavedBodies, FunctionTryBlocks) {
  std::string messages;
  std::string text = saved_text(cxx_syntax::TRY, " { a; } catch (int) { b; } catch (...) { c; } int z;",
                                &messages);
  EXPECT_EQ(text, "try { a; } catch  (int) { b; } catch  (...) { c; }");
  EXPECT_EQ(yychar, '{');
  // -2 is the parser's mark for an empty lookahead; without it the '{' would be taken as the next
  // token of a later parse.
  yychar = -2;
}

// Gives an empty string when the file cannot be opened.
std::string read_file(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CxxXref, FileRecordsAndRemoval) {
  start();
  // An array and not a literal, because mkdtemp writes the chosen name over the X's.
  char dir_template[] = "/tmp/cxx_xref_XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  const std::string source = dir + "/a.cc";
  const std::string xref = dir + "/.a.cc.oxref";

  testing::diagnostics_of([&] {
    input_filename = source.c_str();
    lineno = 3;
    Orv_xref_begin(source.c_str());
    Orv_xref_ref(nullptr, "x");
    Orv_xref_ref(nullptr, "y");
    // Fields in a record are separated by blanks, so the blank within this name is written as
    // \x1e.
    Orv_xref_call(nullptr, "operator +");
    tree s_decl = build_decl(TYPE_DECL, get_identifier("S"), nullptr);
    tree s_type = make_node(RECORD_TYPE);
    TYPE_NAME(s_type) = s_decl;
    Orv_xref_decl(nullptr, s_type);
    Orv_xref_start_scope(7);
    lineno = 9;
    Orv_xref_end_scope(7, 0, 2, 0);
    Orv_xref_end(0);
  });

  std::string text = read_file(xref);
  // Tests for a prefix: what follows the source name in the FIL record is left open.
  EXPECT_EQ(text.rfind("SCP * 0 0 0 0 RESET\nFIL " + source + " ", 0), 0u) << text;
  EXPECT_NE(text.find("REF * 3 * x\nREF * 3 * y\n"), std::string::npos) << text;
  EXPECT_NE(text.find("CAL * 3 * operator\x1e+\n"), std::string::npos) << text;
  EXPECT_NE(text.find("DCL * 3 S 0 STRUCTID * \nDCL * 3 S 0 CLASSID * \n"), std::string::npos) << text;
  EXPECT_NE(text.find("SCP * 3 9 1 0 SUE\n"), std::string::npos) << text;

  // After an error the file of the earlier run stays as it was, and a run
  // with errors leaves none where there was none.
  testing::diagnostics_of([&] {
    Orv_xref_begin(source.c_str());
    Orv_xref_ref(nullptr, "z");
    Orv_xref_end(1);
  });
  // Equal text shows that the reference to z reached no file.
  EXPECT_EQ(read_file(xref), text);
  std::remove(xref.c_str());
  testing::diagnostics_of([&] {
    Orv_xref_begin(source.c_str());
    Orv_xref_ref(nullptr, "x");
    Orv_xref_end(1);
  });
  struct stat st;
  EXPECT_NE(stat(xref.c_str(), &st), 0);

  // An unwritable place is reported, and nothing more is attempted.
  const std::string missing = dir + "/no/such/b.cc";
  std::string out = testing::diagnostics_of([&] {
    input_filename = missing.c_str();
    Orv_xref_begin(missing.c_str());
    Orv_xref_ref(nullptr, "x");
    Orv_xref_end(0);
  });
  EXPECT_NE(out.find("Can't create cross-reference file `" + dir + "/no/such/.b.cc.oxref'"),
            std::string::npos) << out;
  // rmdir removes an empty directory, so it depends on the cross-reference file being gone by now.
  rmdir(dir.c_str());
  // source and missing end with this test, and input_filename must not be left pointing into them.
  input_filename = "t.cc";
}

}  // namespace
}  // namespace compiler
