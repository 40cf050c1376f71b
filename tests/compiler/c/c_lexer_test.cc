// The C lexer on small inputs: token numbers, token text, the values of
// constants with their types and diagnostics, and the directive lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/output/varasm.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/trees.h"

namespace compiler {

// The diagnostics are collected through the sink; the only type name is T,
// a typedef at file scope.
namespace {
// Each lex() call empties this before reading, so a test sees the messages of its latest input
// only and has to check them before lexing again.
std::vector<std::string> messages;
tree typedef_decl;

void capture(const char *kind, const char *text) { messages.push_back(std::string(kind) + ": " + text); }
}  // namespace

namespace {

// Runs its body once per process, however many tests call it, so the type nodes are shared by all
// tests and can be compared by pointer. The trees and RTL come up first because the types and
// declarations below are built from them.
void start() {
  static bool started = false;
  if (started) return;
  started = true;
  testing::start_trees_and_rtl();
  integer_type_node = make_signed_type(32);
  char_type_node = make_signed_type(8);
  unsigned_type_node = make_unsigned_type(32);
  // Long is as wide as int here. A decimal constant such as 4294967295 therefore ends up as
  // unsigned long, where a wider long would have held it as a signed value.
  long_integer_type_node = make_signed_type(32);
  long_unsigned_type_node = make_unsigned_type(32);
  long_long_integer_type_node = make_signed_type(64);
  long_long_unsigned_type_node = make_unsigned_type(64);
  // Wide characters take 32 bits, which is why L"ab" is expected to fill 3 * 4 = 12 bytes with its
  // terminator.
  wchar_type_node = long_integer_type_node;
  float_type_node = testing::make_real_type(32);
  double_type_node = testing::make_real_type(64);
  long_double_type_node = testing::make_real_type(96);
  char_array_type_node = make_node(ARRAY_TYPE);
  wchar_array_type_node = make_node(ARRAY_TYPE);
  integer_zero_node = build_int_2_wide(0, 0);
  TREE_TYPE(integer_zero_node) = integer_type_node;
  init_lex();
  typedef_decl = build_decl(TYPE_DECL, get_identifier("T"), integer_type_node);
  // The file-scope binding is what makes the lexer return TYPENAME for T, as in "static T x"; an
  // unbound name such as x comes back as IDENTIFIER.
  IDENTIFIER_GLOBAL_VALUE(DECL_NAME(typedef_decl)) = typedef_decl;
  diagnostic_capture = capture;
}

struct token {
  int number;
  std::string text;
  tree value;
};

// Lexes the whole of TEXT (read as the input after its first newline).
std::vector<token> lex(const std::string &text) {
  start();
  // start() does nothing after its first call, so the lexer is initialised again here for each
  // input. Dialect flags must be set before calling lex(), since both this and yylex() run inside
  // it.
  init_lex();
  messages.clear();
  FILE *f = std::tmpfile();
  std::fputs(text.c_str(), f);
  // The stream was just written to; C requires a repositioning call before the same stream is
  // read.
  std::rewind(f);
  finput = f;
  // Line numbers expected by the tests count from this 1, including the newline that many
  // directive inputs begin with.
  lineno = 1;
  std::vector<token> tokens;
  for (;;) {
    int t = yylex();
    if (t <= 0) break;
    // The text is copied into a string because the next yylex() call reuses token_buffer. The
    // value is stored as it stands, whatever the token, so it means something only for tokens that
    // set it.
    tokens.push_back({t, token_buffer, yylval.ttype});
  }
  std::fclose(f);
  finput = nullptr;
  return tokens;
}

std::string joined(const std::vector<std::string> &v) {
  std::string s;
  for (const std::string &m : v) s += m + "\n";
  return s;
}

// Joins the two 32-bit words of a constant. The high word goes through unsigned first, so that its
// sign does not spread when widened: for -1 both words are 0xffffffff and the result is again -1.
long long int_of(tree t) {
  return static_cast<long long>(
      (static_cast<unsigned long long>(static_cast<unsigned>(TREE_INT_CST_HIGH(t))) << 32) |
      TREE_INT_CST_LOW(t));
}

TEST(Lexer, KeywordTable) {
  start();
  init_lex();
  // Every keyword has a slot of its own; int sits where its hash puts it.
  EXPECT_STREQ(wordlist[10].name, "int");
  int count = 0;
  // Unused slots of the table hold an empty name and add nothing to the count.
  for (const reserved_word &w : wordlist) count += *w.name != 0;
  EXPECT_EQ(count, 61);
  EXPECT_EQ(is_reserved_word("x", 1), nullptr);
  EXPECT_EQ(is_reserved_word("in", 2), nullptr);  // protocol qualifiers are forgotten
  const reserved_word *w = is_reserved_word("__const__", 9);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->token, TYPE_QUAL);
  // The spellings of one keyword share a rid, and ridpointers maps it to the plain one, so
  // __const__ leads back to the identifier const.
  EXPECT_EQ(ridpointers[w->rid], get_identifier("const"));
}

TEST(Lexer, TokensAndValues) {
  struct Case {
    const char *input;
    std::vector<int> tokens;
    std::vector<const char *> texts;
  };
  // Compound assignments all give ASSIGN and are told apart by text and value. Digraphs give the
  // bracket's token but keep their own spelling, so "<%" arrives as '{' with the text "<%". A
  // backslash-newline ends an identifier instead of joining it to the next line, hence two tokens
  // for the split a and b.
  const Case cases[] = {
      {"a+=b", {IDENTIFIER, ASSIGN, IDENTIFIER}, {"a", "+=", "b"}},
      {"a<<=2", {IDENTIFIER, ASSIGN, CONSTANT}, {"a", "<<=", "2"}},
      {"x:=y", {IDENTIFIER, ':', '=', IDENTIFIER}, {"x", ":", "=", "y"}},
      {"<% %> <: :>", {'{', '}', '[', ']'}, {"<%", "%>", "<:", ":>"}},
      {"p->q ... . a<b>=c", {IDENTIFIER, POINTSAT, IDENTIFIER, ELLIPSIS, '.', IDENTIFIER,
                             ARITHCOMPARE, IDENTIFIER, ARITHCOMPARE, IDENTIFIER},
       {"p", "->", "q", "...", ".", "a", "<", "b", ">=", "c"}},
      {"static T x; __const int", {SCSPEC, TYPENAME, IDENTIFIER, ';', TYPE_QUAL, TYPESPEC},
       {"static", "T", "x", ";", "__const", "int"}},
      {"$x", {'$', IDENTIFIER}, {"$", "x"}},
      {"a\\\nb", {IDENTIFIER, IDENTIFIER}, {"a", "b"}},
      {"x++ --y && z || w != v == u", {IDENTIFIER, PLUSPLUS, MINUSMINUS, IDENTIFIER, ANDAND,
                                       IDENTIFIER, OROR, IDENTIFIER, EQCOMPARE, IDENTIFIER,
                                       EQCOMPARE, IDENTIFIER},
       {"x", "++", "--", "y", "&&", "z", "||", "w", "!=", "v", "==", "u"}},
  };
  for (const Case &c : cases) {
    std::vector<token> got = lex(c.input);
    // This must stop the test on a mismatch, as the loop below indexes the expected tokens and
    // texts by the number of tokens received.
    ASSERT_EQ(got.size(), c.tokens.size()) << c.input;
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].number, c.tokens[i]) << c.input << " token " << i;
      EXPECT_EQ(got[i].text, c.texts[i]) << c.input << " token " << i;
    }
  }
  // For an operator the semantic value is a tree code cast to a tree, not a pointer to a node, so
  // it may be compared but not dereferenced.
  EXPECT_EQ(lex("a+=b")[1].value, reinterpret_cast<tree>(PLUS_EXPR));
  // The stray backslash is reported and the character after it skipped.
  std::vector<token> stray = lex("a \\x b");
  EXPECT_EQ(stray.size(), 2u);
  EXPECT_EQ(joined(messages), "error: stray '\\' in program\n");
  // A line continuation counts the line.
  lex("a\\\nb");
  EXPECT_EQ(lineno, 2);
}

TEST(Lexer, LongTokensGrowTheBuffer) {
  // The lengths are chosen to pass the buffer size at different kinds of token: a 300-character
  // name, a 122-character number and a 502-character string, quotes included.
  std::string name(300, 'n'), digits(120, '7'), text(500, 's');
  std::vector<token> got = lex(name + " " + digits + ".5 \"" + text + "\"");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].text, name);
  EXPECT_EQ(got[1].text, digits + ".5");
  // The length counts the terminating null, 500 + 1, while the token text below carries the two
  // quotes instead.
  EXPECT_EQ(TREE_STRING_LENGTH(got[2].value), 501);
  EXPECT_EQ(got[2].text, "\"" + text + "\"");
  EXPECT_GE(maxtoken, 500);
}

TEST(Lexer, DialectSwitches) {
  flag_traditional = 1;
  std::vector<token> got = lex("const __const");
  // The flag is put back before the first ASSERT, which would leave the function on failure and
  // let the traditional dialect leak into later tests.
  flag_traditional = 0;
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].number, IDENTIFIER);
  EXPECT_EQ(got[1].number, TYPE_QUAL);

  flag_no_asm = 1;
  got = lex("asm __asm__ inline");
  flag_no_asm = 0;
  EXPECT_EQ(got[0].number, IDENTIFIER);
  EXPECT_EQ(got[1].number, ASM_KEYWORD);
  // Without the asm keyword, inline is an ordinary name too, while the underscored __asm__ keeps
  // its meaning.
  EXPECT_EQ(got[2].number, IDENTIFIER);

  pedantic = 1;
  lex("typeof __typeof");
  pedantic = 0;
  // Just the plain spelling is reported; __typeof passes silently even when pedantic.
  EXPECT_EQ(joined(messages), "pedwarn: ANSI does not permit the keyword `typeof'\n");
}

TEST(Constants, Integers) {
  struct Case {
    const char *input;
    long long value;
    // A pointer to the global, not its value: the table is built before the first lex() call,
    // which may be the one that runs start() and creates the types. It is read after lexing.
    tree *type;
    const char *messages;
  };
  // Wrong digits still count towards the value. "089" is read in octal as 8 * 8 + 9 = 73, and each
  // letter of "123abc" is reported and taken as a zero digit, giving 123000. Characters are packed
  // eight bits apiece, first one highest: 'ab' is 0x6162, and 'abcde' keeps its first four. '\377'
  // is -1 because char is signed. A hex constant becomes unsigned silently, where a decimal one
  // draws a warning.
  const Case cases[] = {
      {"42", 42, &integer_type_node, ""},
      {"0x7fffffff", 0x7fffffff, &integer_type_node, ""},
      {"0xFFFFFFFF", 0xffffffffll, &unsigned_type_node, ""},
      {"4294967295", 0xffffffffll, &long_unsigned_type_node,
       "warning: decimal constant is so large that it is unsigned\n"},
      {"2147483648", 0x80000000ll, &long_unsigned_type_node,
       "warning: decimal constant is so large that it is unsigned\n"},
      {"1LL", 1, &long_long_integer_type_node, ""},
      {"1uLL", 1, &long_long_unsigned_type_node, ""},
      {"017", 15, &integer_type_node, ""},
      {"0x", 0, &integer_type_node, "error: numeric constant with no digits\n"},
      {"089", 73, &integer_type_node,
       "error: numeric constant contains digits beyond the radix\n"},
      {"1LLL", 1, &long_long_integer_type_node, "error: three `l's in integer constant\n"},
      {"1uu", 1, &unsigned_type_node, "error: two `u's in integer constant\n"},
      {"123abc", 123000, &integer_type_node,
       "error: nondigits in number and not hexadecimal\n"
       "error: nondigits in number and not hexadecimal\n"
       "error: nondigits in number and not hexadecimal\n"},
      {"12u_v", 12, &unsigned_type_node, "error: garbage at end of number\n"},
      {"0x100000000", 0x100000000ll, &long_unsigned_type_node,
       "pedwarn: integer constant out of range\n"},
      {"'ab'", 0x6162, &integer_type_node, "warning: multi-character character constant\n"},
      {"'abcde'", 0x61626364, &integer_type_node, "error: character constant too long\n"},
      {"'\\377'", -1, &integer_type_node, ""},
      {"'\\n'", 10, &integer_type_node, ""},
      {"'\\x41'", 0x41, &integer_type_node, ""},
      {"'\\q'", 'q', &integer_type_node, "pedwarn: unknown escape sequence `\\q'\n"},
      {"''", 0, &integer_type_node, "error: empty character constant\n"},
      {"L'a'", 'a', &wchar_type_node, ""},
  };
  for (const Case &c : cases) {
    std::vector<token> got = lex(c.input);
    ASSERT_EQ(got.size(), 1u) << c.input;
    ASSERT_EQ(got[0].number, CONSTANT) << c.input;
    // Checked with ASSERT because int_of() reads the two words of an integer constant and would
    // misread another kind of node.
    ASSERT_EQ(TREE_CODE(got[0].value), INTEGER_CST) << c.input;
    EXPECT_EQ(int_of(got[0].value), c.value) << c.input;
    EXPECT_EQ(TREE_TYPE(got[0].value), *c.type) << c.input;
    EXPECT_EQ(joined(messages), c.messages) << c.input;
  }
  // The text keeps the suffix as written but not the newline that ended the number.
  EXPECT_EQ(lex("1LL\n")[0].text, "1LL");
  // The large decimal draws both warnings, in this order; 0x7fffffff still fits a signed int and
  // adds none.
  warn_traditional = 1;
  std::vector<token> got = lex("4294967295 0x7fffffff");
  warn_traditional = 0;
  EXPECT_EQ(TREE_TYPE(got[0].value), long_unsigned_type_node);
  EXPECT_EQ(joined(messages),
            "warning: integer constant is unsigned in ANSI C, signed with -traditional\n"
            "warning: decimal constant is so large that it is unsigned\n");
  pedantic = 1;
  lex("1LL");
  pedantic = 0;
  EXPECT_EQ(joined(messages), "pedwarn: ANSI C forbids long long integer constants\n");
}

TEST(Constants, FloatsAndPoints) {
  std::vector<token> got = lex("2.0f 1.5 1e3L");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(TREE_TYPE(got[0].value), float_type_node);
  EXPECT_EQ(TREE_TYPE(got[1].value), double_type_node);
  EXPECT_EQ(TREE_TYPE(got[2].value), long_double_type_node);
  EXPECT_EQ(got[2].text, "1e3L");
  EXPECT_EQ(joined(messages), "");

  // The malformed number is swallowed whole as one token, so a single mistake gives a single
  // message and no stray ".3" after it.
  got = lex("1.2.3");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(joined(messages), "error: malformed floating constant\n");

  lex("1.5fl");
  EXPECT_EQ(joined(messages), "error: both `f' and `l' in floating constant\n");
  lex("1e+");
  EXPECT_EQ(joined(messages), "error: floating constant exponent has no digits\n");

  // Two dots that do not grow into an ellipsis are reported and then returned as one '.', after
  // which x is lexed normally.
  got = lex("..x");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].number, '.');
  EXPECT_EQ(got[1].number, IDENTIFIER);
  EXPECT_EQ(joined(messages), "error: parse error at `..'\n");

  // Both constants lie beyond the largest double, about 1.8e308; the suffix decides which type the
  // warning names.
  pedantic = 1;
  lex("1e999 1e999f");
  pedantic = 0;
  EXPECT_EQ(joined(messages),
            "warning: floating point number exceeds range of `double'\n"
            "warning: floating point number exceeds range of `float'\n");

  got = lex("2i");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(TREE_CODE(got[0].value), COMPLEX_CST);
}

TEST(Constants, Strings) {
  // The third string's escape is 0x100 = 256, which does not fit an 8-bit character, and it
  // accounts for the one message expected below.
  std::vector<token> got = lex("\"a\\tb\" L\"ab\" \"\\x100\"");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].number, STRING);
  EXPECT_EQ(TREE_STRING_LENGTH(got[0].value), 4);
  EXPECT_EQ(std::string(TREE_STRING_POINTER(got[0].value), 4), std::string("a\tb\0", 4));
  // The token text holds the converted characters, a real tab here, and not the two characters of
  // the escape.
  EXPECT_EQ(got[0].text, "\"a\tb\"");
  EXPECT_EQ(TREE_TYPE(got[0].value), char_array_type_node);
  EXPECT_EQ(TREE_STRING_LENGTH(got[1].value), 12);
  EXPECT_EQ(std::string(TREE_STRING_POINTER(got[1].value), 12),
            std::string("a\0\0\0b\0\0\0\0\0\0\0", 12));
  EXPECT_EQ(TREE_TYPE(got[1].value), wchar_array_type_node);
  EXPECT_EQ(joined(messages), "pedwarn: escape sequence out of range for character\n");

  // The lexer still returns a STRING after the error, so the parser gets a token to go on with.
  got = lex("\"abc");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].number, STRING);
  EXPECT_EQ(joined(messages), "error: Unterminated string constant\n");
}

TEST(Directives, LineMarkersAndFileStack) {
  start();
  // Stands for the main file at the bottom of the stack. It is a local, so input_file_stack must
  // stop pointing to it before the test returns.
  file_stack_entry bottom = {"x.c", nullptr, 0};
  input_file_stack = &bottom;
  main_input_filename = nullptr;
  std::vector<token> got =
      lex("\n# 1 \"a.c\"\na\n# 5 \"b.h\" 1 3\nb\n# 7 \"a.c\" 2\nc\n#line 20\nd\n#\ne\n");
  ASSERT_EQ(got.size(), 5u);
  EXPECT_STREQ(input_filename, "a.c");
  EXPECT_STREQ(main_input_filename, "a.c");
  EXPECT_EQ(lineno, 23);
  EXPECT_EQ(input_file_stack, &bottom);
  EXPECT_EQ(in_system_header, 0);
  EXPECT_EQ(joined(messages), "");

  lex("\n# 5 \"b.h\" 1 3\nb\n");
  EXPECT_EQ(in_system_header, 1);
  EXPECT_STREQ(input_file_stack->name, "b.h");
  EXPECT_EQ(input_file_stack->next, &bottom);
  // The leading newline moves lineno from 1 to 2, and entering b.h saves that line in the entry
  // being left.
  EXPECT_EQ(bottom.line, 2);
  // The stack carries over from the previous call, with b.h still on it. The first marker pops b.h
  // and the second finds nothing left to leave, which gives the mismatch error.
  lex("\n# 7 \"a.c\" 2\n# 8 \"a.c\" 2\n#foo\n# \"x\"\n# 3 \"a.c\" junk\n");
  EXPECT_EQ(joined(messages),
            "error: #-lines for entering and leaving files don't match\n"
            "error: undefined or invalid # directive\n"
            "error: invalid #-line\n"
            "warning: unrecognized text at end of #line\n");
  EXPECT_EQ(input_file_stack, &bottom);
  input_file_stack = nullptr;
}

TEST(Directives, IdentAndPragmas) {
  // #ident writes to the assembler output as soon as it is lexed, so the stream has to be in place
  // before the first input.
  FILE *out = std::tmpfile();
  asm_out_file = out;
  lex("\n#ident \"abc\"\n#pragma pack(2)\n");
  EXPECT_EQ(maximum_field_alignment, 16);
  lex("\n#pragma pack()\n#pragma once\n");
  EXPECT_EQ(maximum_field_alignment, 0);
  EXPECT_EQ(joined(messages), "");
  lex("\n#pragma pack(3)\n#pragma pack 2\n#ident x\n");
  EXPECT_EQ(joined(messages),
            "warning: malformed `#pragma pack'\nwarning: malformed `#pragma pack'\n"
            "error: invalid #ident\n");
  // Three forms: a bare name, a name with a value, and one whose value is missing. The last is
  // reported and records nothing, so two entries follow.
  lex("\n#pragma weak sym\n#pragma weak sym = other\n#pragma weak sym =\n");
  EXPECT_EQ(joined(messages), "warning: malformed `#pragma weak'\n");
  // The weak symbols are recorded newest first for the end of the output.
  ASSERT_NE(weak_decls, nullptr);
  EXPECT_STREQ(weak_decls->name, "sym");
  EXPECT_STREQ(weak_decls->value, "other");
  ASSERT_NE(weak_decls->next, nullptr);
  EXPECT_STREQ(weak_decls->next->name, "sym");
  EXPECT_EQ(weak_decls->next->value, nullptr);
  EXPECT_EQ(weak_decls->next->next, nullptr);
  flag_no_ident = 1;
  // Lexed under flag_no_ident, this one must write nothing, which the read-back proves by finding
  // the first ident alone.
  lex("\n#ident \"def\"\n");
  flag_no_ident = 0;
  std::rewind(out);
  char buffer[100] = {};
  size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
  EXPECT_EQ(std::string(buffer, n), "\t.ident\t\"abc\"\n");
  std::fclose(out);
  asm_out_file = nullptr;
}

TEST(Lexer, ErrorSuffixes) {
  struct Case {
    const char *input;
    const char *message;
  };
  const Case cases[] = {
      {"foo", "error: parse error before `foo'\n"},
      {"\"s\"", "error: parse error before string constant\n"},
      {"'c'", "error: parse error before character constant\n"},
      {"\x01", "error: parse error before character 01\n"},
      {"", "error: parse error at end of input\n"},
  };
  // lex() reads on to the end of the input, whereas yyerror() describes the token read last. The
  // loop body therefore opens the input again and stops after one yylex() call.
  for (const Case &c : cases) {
    lex(std::string(c.input) + "\n");
    // Re-read the one token and report at it.
    start();
    init_lex();
    FILE *f = std::tmpfile();
    std::fputs(c.input, f);
    std::rewind(f);
    finput = f;
    // Drops what the earlier reading reported, so the comparison sees the message of yyerror() and
    // whatever this one token adds.
    messages.clear();
    yylex();
    yyerror("parse error");
    std::fclose(f);
    EXPECT_EQ(joined(messages), c.message) << c.input;
  }
}

}  // namespace
}  // namespace compiler
