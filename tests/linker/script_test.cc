// The linker-script scanner in each start state, and the grammar's actions
// through recording doubles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "linker/script.h"
#include "script_parser.h"

namespace linker {

// Runs the real scanner and grammar over short strings and compares text. Scanner tests enter a
// start state, read tokens to the end of input and compare their printed forms. Grammar tests
// choose an input kind, parse, and compare the action log that the recording doubles fill. Scanner
// state, logs and line counter are global, so both helpers reset them before each run. The death
// tests rely on the doubles printing a fatal message to stderr and exiting with status 1.
extern std::string action_log;
extern std::string message_log;

namespace {

// INT, NAME and LNAME read their value from the global yylval, so a token must be rendered before
// the next one is scanned.
std::string render(int token) {
  switch (token) {
    case INT: return "INT(" + std::to_string(yylval.integer) + ")";
    case NAME: return std::string("NAME(") + yylval.name + ")";
    case LNAME: return std::string("LNAME(") + yylval.name + ")";
    case SECTIONS: return "SECTIONS";
    case MULTEQ: return "MULTEQ";
    case NEWLINE: return "NEWLINE";
    case ORIGIN: return "ORIGIN";
    case LENGTH: return "LENGTH";
    case ALIGN_K: return "ALIGN_K";
    case ABSOLUTE: return "ABSOLUTE";
    case ENDWORD: return "ENDWORD";
    case LSHIFTEQ: return "LSHIFTEQ";
    case END: return "END";
    default:
      if (token > 0 && token < 256) return std::string(1, static_cast<char>(token));
      // A token without a case prints as its number, so an unexpected one still shows up in the
      // failed comparison.
      return "#" + std::to_string(token);
  }
}

// Scans TEXT in the start state entered by PUSH (none for the initial
// state) and renders the tokens.
std::string scan(void (*push)(), const char *text) {
  scanner_reset();
  message_log.clear();
  push_script_text(text);
  script_file_name = "test";
  script_line_number = 1;
  // The state is entered on a freshly reset scanner, so nothing from an earlier scan affects it.
  if (push) push();
  std::string out;
  // Token 0 marks the end of input.
  for (int token; (token = script_scan()) != 0;) {
    if (!out.empty()) out += " ";
    out += render(token);
  }
  return out;
}

struct scan_case {
  void (*push)();
  const char *text;
  const char *tokens;
};

// The same text can scan differently by state: -lc is a library name in script state but an
// ordinary name at the start. In MRI state a "*" makes the rest of the line a comment, so "2*3"
// yields only 2 and "*= x" yields nothing.
TEST(ScriptScannerTest, TokensDependOnTheStartState) {
  // K multiplies by 1024 and M by 1048576, so 0x1fK is 31 * 1024 = 31744. A leading 0 means octal,
  // so 077 is 63. In script state "=", ":" and "+" can be part of a name, hence NAME(a=b). MRI
  // keywords match in all lower or all upper case, but Align is a name.
  const scan_case cases[] = {
      {scanner_push_script, "-lc", "LNAME(c)"},
      {nullptr, "-lc", "NAME(-lc)"},
      {nullptr, "SECTIONS{", "SECTIONS {"},
      {nullptr, "SECTIONS2", "NAME(SECTIONS2)"},
      {scanner_push_script, "\"a b\"", "NAME(a b)"},
      {scanner_push_mri, "2*3", "INT(2)"},
      {nullptr, "*=", "MULTEQ"},
      {scanner_push_expression, "*=", "MULTEQ"},
      {scanner_push_mri, "*= x", ""},
      {scanner_push_expression, "0ffh 101b $ff", "INT(255) INT(5) INT(255)"},
      {scanner_push_expression, "0x1fK 10M 077", "INT(31744) INT(10485760) INT(63)"},
      {scanner_push_script, "a=b .text: x+y", "NAME(a=b) NAME(.text:) NAME(x+y)"},
      {nullptr, "+ +x", "+ NAME(+x)"},
      {scanner_push_script, "o org l len ORIGIN", "ORIGIN ORIGIN LENGTH LENGTH ORIGIN"},
      {scanner_push_mri, "align ALIGN Align absolute", "ALIGN_K ALIGN_K NAME(Align) ABSOLUTE"},
      {scanner_push_mri, "end\n# note\nx,y", "ENDWORD NEWLINE NAME(x) , NAME(y)"},
      {scanner_push_expression, "x<<=2 /* c\n */ y", "NAME(x) LSHIFTEQ INT(2) NAME(y)"},
  };
  for (const scan_case &c : cases) {
    EXPECT_EQ(scan(c.push, c.text), c.tokens) << c.text;
  }
}

// A word made only of hex digits is a name when it starts with a letter;
// a number starts with a digit, "$" or "0x" ("$" reads hexadecimal digits).
// The radix-letter forms are numbers where that rule applies (expressions
// and MRI scripts); elsewhere 0ffh is a name like any word with a letter
// that is no hex digit.
TEST(ScriptScannerTest, WordsOfHexDigitsThatStartWithALetterAreNames) {
  // The first expected text is for the initial state; the second serves both the expression and
  // the MRI state.
  struct word_case {
    const char *word, *everywhere, *with_radix_letters;
  };
  // The last letter can set the radix where such forms are read: 101b is binary 5, 17o is octal 15
  // and 1fx is hexadecimal 31. In the initial state 101b is decimal 101, and the other two are
  // names. Size suffixes work in all three states, so $10k is 16 * 1024 = 16384.
  const word_case words[] = {
      {"ab", "NAME(ab)", "NAME(ab)"},
      {"b1", "NAME(b1)", "NAME(b1)"},
      {"bad", "NAME(bad)", "NAME(bad)"},
      {"db", "NAME(db)", "NAME(db)"},
      {"deadbeef", "NAME(deadbeef)", "NAME(deadbeef)"},
      {"_b1", "NAME(_b1)", "NAME(_b1)"},
      {"fe", "NAME(fe)", "NAME(fe)"},
      {"ffh", "NAME(ffh)", "NAME(ffh)"},
      {"0ab", "INT(0)", "INT(0)"},
      {"$ab", "INT(171)", "INT(171)"},
      {"0xab", "INT(171)", "INT(171)"},
      {"10", "INT(10)", "INT(10)"},
      {"10K", "INT(10240)", "INT(10240)"},
      {"2m", "INT(2097152)", "INT(2097152)"},
      {"0x1fK", "INT(31744)", "INT(31744)"},
      {"$10k", "INT(16384)", "INT(16384)"},
      {"077", "INT(63)", "INT(63)"},
      {"0ffh", "NAME(0ffh)", "INT(255)"},
      {"101b", "INT(101)", "INT(5)"},
      {"17o", "NAME(17o)", "INT(15)"},
      {"99d", "INT(99)", "INT(99)"},
      {"1fx", "NAME(1fx)", "INT(31)"},
  };
  for (const word_case &w : words) {
    EXPECT_EQ(scan(nullptr, w.word), w.everywhere) << w.word << " at the script's start";
    EXPECT_EQ(scan(scanner_push_expression, w.word), w.with_radix_letters) << w.word << " in an expression";
    EXPECT_EQ(scan(scanner_push_mri, w.word), w.with_radix_letters) << w.word << " in an MRI script";
  }
  // In a script file a name may not start with a digit: the number is read
  // and the rest is a name.
  EXPECT_EQ(scan(scanner_push_script, "bad deadbeef 0xab 10K"), "NAME(bad) NAME(deadbeef) INT(171) INT(10240)");
}

TEST(ScriptScannerTest, LinesCountCarriageReturnsToo) {
  scan(scanner_push_script, "a\r\nb\nc");
  // Counting starts at 1, and "\r" and "\n" each add one: "a\r\n" brings it to 3 and "b\n" to 4.
  EXPECT_EQ(script_line_number, 4u);
}

TEST(ScriptScannerTest, DefsymBlanksAreInvalidCharacters) {
  // Each of the two blanks logs a message and is skipped, so the tokens still come through. %P and
  // %S stay unexpanded because the recording error_message only fills in %s, %d and %c.
  EXPECT_EQ(scan(scanner_push_defsym, "sym = 4"), "NAME(sym) = INT(4)");
  EXPECT_EQ(message_log,
            "%P:%S: ignoring invalid character ` ' in expression\n"
            "%P:%S: ignoring invalid character ` ' in expression\n");
}

TEST(ScriptScannerDeathTest, UnterminatedCommentIsFatal) {
  // The scan runs in a child process, so the exit doesn't end the test program. The pattern is
  // matched against the child's stderr.
  EXPECT_EXIT(scan(scanner_push_script, "a /* b"), testing::ExitedWithCode(1), "EOF in comment");
}

// Parses TEXT as an ordinary script and returns the action log.
std::string parse(const char *text, int kind = 1) {
  scanner_reset();
  action_log.clear();
  message_log.clear();
  push_script_text(text);
  script_file_name = "test";
  script_line_number = 1;
  // The kind selects the grammar's entry: 1 is an ordinary script, 2 an MRI script and 3 the text
  // of a defsym.
  script_input_kind = kind;
  EXPECT_EQ(script_parse(), 0);
  return action_log;
}

TEST(ScriptGrammarTest, CommandsAndAssignments) {
  // Files are logged with kind 4 and -l names with kind 0, without the -l. An assignment may end
  // in a comma as well as a semicolon, as "y += x << 2," does.
  EXPECT_EQ(parse("ENTRY(_start) OUTPUT_FORMAT(elf32-i386) SEARCH_DIR(/lib); INPUT(a.o -lc b.o)\n"
                  "GROUP(-lx y) OUTPUT_ARCH(i386) x = 1 + 2 * 3; y += x << 2, PROVIDE(z = .);"),
            "entry(_start);format(elf32-i386,none,none);searchdir(/lib);input(a.o,4);input(c,0);"
            "input(b.o,4);group;input(x,0);input(y,4);endgroup;arch(i386);assign(x=(1+(2*3)));"
            "assign(y=(y+(x<<2)));assign(PROVIDE(z,.));");
}

TEST(ScriptGrammarTest, SectionsWithSelectorsDataAndTrailers) {
  // Each section name in a selector gives its own entry. A bracketed list matches any file, and a
  // bare foo.o matches any section. NOLOAD is logged as type 3. The first section's trailers give
  // the header entry, then fill 7 and region ram; the second has none, so its entry shows 0 and
  // *default*.
  EXPECT_EQ(parse("SECTIONS {\n"
                  "  .text 0x1000 (NOLOAD) : AT (0x2000) { *(.text .rodata) crt0.o(.init) [ .x ] foo.o\n"
                  "     LONG(1) FILL(0x90) CONSTRUCTORS ; . = ALIGN(4); } >ram :p1 =0x7\n"
                  "  .data : { *(.data) }\n"
                  "}"),
            "section(.text,4096,3,8192);select(.text,none);select(.rodata,none);select(.init,crt0.o);"
            "select(.x,none);select(none,foo.o);data(4,1);fill(144);constructors;assign(.=ALIGN(4));"
            "sectionphdr(p1);endsection(7,ram);section(.data,none,0,none);select(.data,none);"
            "endsection(0,*default*);");
}

TEST(ScriptGrammarTest, MemoryAndProgramHeaders) {
  // Origins and lengths are parsed but not logged. The region ram has no attribute list, so no
  // attributes entry follows its name.
  EXPECT_EQ(parse("MEMORY { rom (rx) : ORIGIN = 0x100, LENGTH = 4K ram : o = 0, l = 64 }\n"
                  "PHDRS { text PT_LOAD FILEHDR PHDRS FLAGS(5) ; }"),
            "region(rom);attributes(rx);region(ram);phdr(text,PT_LOAD,11,none,5);");
}

TEST(ScriptGrammarTest, MriScripts) {
  // "base 2*3" logs base(2), since the "*" starts a comment. ORDER, load and extern make one call
  // for each listed name, and build is logged once, after the last command.
  EXPECT_EQ(parse("sect .text 0x1000\nORDER .a, .b\nalias .text, 7\nload x.o, y.o\nbase 2*3\n"
                  "public s = 5\nextern u, v\nend\n",
                  2),
            "mri(MRI style script);sect(.text,4096);order(.a);order(.b);alias(.text,none,7);"
            "load(x.o);load(y.o);base(2);public(s,5);undef(u);undef(v);build;endmri;");
}

TEST(ScriptGrammarTest, DefsymText) {
  // This input has no blanks, which the defsym state would report, and needs no closing semicolon.
  EXPECT_EQ(parse("x=y+4", 3), "assign(x=(y+4));");
}

TEST(ScriptGrammarDeathTest, SyntaxErrorIsFatal) {
  // The brace that closes SECTIONS is missing, so the parser meets the end of input inside the
  // block.
  EXPECT_EXIT(parse("SECTIONS { .text : { } "), testing::ExitedWithCode(1), "parse error");
}

TEST(ScriptGrammarTest, IncludeNestsAndResumes) {
  char dir[] = "/tmp/scriptXXXXXX";
  // mkdtemp writes the chosen name over the X characters, so dir has to be a writable array.
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string inner = std::string(dir) + "/inner.ld";
  FILE *f = std::fopen(inner.c_str(), "w");
  std::fputs("x = 1;\n", f);
  std::fclose(f);
  std::string script = "INCLUDE " + inner + "\ny = 2;";
  // The included file's assignment comes before y, which shows that the outer script resumes after
  // its INCLUDE.
  EXPECT_EQ(parse(script.c_str()), "include(" + inner + ");assign(x=1);assign(y=2);");
  // The file goes first because rmdir removes only an empty directory.
  unlink(inner.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace linker

namespace linker {
namespace {

TEST(ScriptGrammarDeathTest, TenthNestedInputIsFatal) {
  // The top-level script takes one of the ten inputs; a file that includes
  // itself fails at the tenth level.
  std::string self = ::testing::TempDir() + "script_self_include.XXXXXX";
  // mkstemp fills in the final name in place, so it must run before the name is written into the
  // file and the script.
  int descriptor = mkstemp(self.data());
  ASSERT_GE(descriptor, 0);
  FILE *f = fdopen(descriptor, "w");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "INCLUDE %s\n", self.c_str());
  // Closing flushes the INCLUDE line to disk before the parse reads it, and also closes the
  // descriptor that fdopen took over.
  std::fclose(f);
  std::string script = "INCLUDE " + self;
  EXPECT_EXIT(parse(script.c_str()), testing::ExitedWithCode(1), ":includes nested too deeply");
  // The fatal exit happens in the child process, so the parent still gets here to remove the file.
  unlink(self.c_str());
}

}  // namespace
}  // namespace linker
