// Conditional directives, the #if expression evaluator with its 32-bit
// arithmetic, and assertions.

#include <gtest/gtest.h>

#include "tests/preprocessor/run_lunnet.h"

using lunnet_test::scratch;

namespace {

// Pairs an #if operand with the outcome expected of it; check_expressions turns a row into a small
// m.c with one conditional, runs lunnet on it and compares the text and the messages. value is a
// truth value, 1 or 0, not the number computed: `1, 2` has value 1 because 2 is nonzero. value and
// message are independent, so `1 / 0` expects an error text and still takes the true branch. The
// tests that need more than one conditional write their own sources into a scratch.
struct if_case {
  const char *expression;
  int value;
  const char *message;  // standard error, or "" for none
};

// Evaluates each expression with "#if EXPR" and reports "1" or "0".
void check_expressions(const if_case *cases, size_t n, const std::string &options,
                       const std::string &prelude = "") {
  // Each row gets a scratch of its own, and EXPECT lets the loop go on after a mismatch, so one
  // run shows all the rows that fail.
  for (size_t i = 0; i < n; i++) {
    scratch s;
    // An empty expression gives a bare `#if` with no trailing space. The directive stands one line
    // below the prelude, so the line number in a row's message must be the prelude's line count
    // plus one.
    s.write("m.c", prelude + "#if" + (*cases[i].expression ? " " : "") + cases[i].expression + "\nyes\n#else\nno\n#endif\n");
    auto r = s.lunnet("-nostdinc -P " + options + " m.c");
    // Only "yes" is looked for, so a run that writes no text at all also counts as 0.
    bool yes = r.out.find("yes") != std::string::npos;
    EXPECT_EQ(yes ? 1 : 0, cases[i].value) << cases[i].expression;
    // The comparison is exact: a row with "" demands silence, and an extra message fails the row
    // as much as a missing one.
    EXPECT_EQ(r.err, cases[i].message) << cases[i].expression;
  }
}

// Some rows traced: 2147483647 + 1 wraps to -2147483648, hence below 0; in `-1 < 0u` the -1
// becomes 4294967295, hence not below 0; 4294967296 keeps its low 32 bits, which are 0. A negative
// shift count shifts the other way, so 4 >> -1 is 4 << 1, or 8. 'ab' packs as 0x61 * 256 + 0x62.
// The operand that `&&` or `||` skips must not report its division by zero.
TEST(LunnetIf, ArithmeticIn32Bits) {
  // clang evaluates #if in 64 bits; these results are the 32-bit ones.
  const if_case cases[] = {
      {"1 - 2 - 3 == -4", 1, ""},
      {"2 + 3 * 4 == 14", 1, ""},
      {"(1 ? 2 : 0 ? 3 : 4) == 2", 1, ""},
      {"0 || 2 && 3", 1, ""},
      {"-1 < 0u", 0, ""},
      {"-1 < 0", 1, ""},
      {"0xFFFFFFFF == -1", 1, ""},
      {"0xFFFFFFFF > 0", 1, ""},
      {"4294967295 > 0", 1, "m.c:1: warning: integer constant is so large that it is unsigned\n"},
      {"4294967296 == 0", 1, "m.c:1: warning: integer constant out of range\n"},
      {"1 / 0", 1, "m.c:1: division by zero in #if\n"},
      {"0 && 1 / 0", 0, ""},
      {"1 || 1 % 0", 1, ""},
      {"(1 << 32) == 0", 1, ""},
      {"(-8 >> 1) == -4", 1, ""},
      {"(-8 >> 40) == -1", 1, ""},
      {"(8u >> 40) == 0", 1, ""},
      {"(1 << -1) == 0", 1, ""},
      {"(4 >> -1) == 8", 1, ""},
      {"2147483647 + 1 < 0", 1, ""},
      {"(-2147483647 - 1) / -1 < 0", 1, ""},
      {"(-2147483647 - 1) % -1 == 0", 1, ""},
      {"~0u == 0xffffffff && -0u == 0", 1, ""},
      {"'ab' == 0x6162", 1, "m.c:1: warning: multi-character character constant\n"},
      {"'\\377' == -1", 1, ""},
      {"'\\xff' < 0 && L'\\xff' == 255", 1, ""},
      {"'abcde'", 1, "m.c:1: character constant too long\n"},
      {"''", 0, "m.c:1: empty character constant\n"},
      {"'\\400' == 0", 1, "m.c:1: warning: octal character constant does not fit in a byte\n"},
      {"010 == 8 && 0x10 == 16 && 10lu == 10", 1, ""},
      {"08 == 8", 1, "m.c:1: warning: integer constant contains digits beyond the radix\n"},
      {"undefined_name == 0", 1, ""},
      {"defined X || defined(Y)", 0, ""},
      {"1, 2", 1, ""},
  };
  check_expressions(cases, sizeof cases / sizeof cases[0], "");
}

// The byte 0377 equals -1 in the table above; with __CHAR_UNSIGNED__ defined it must read as 255
// instead.
TEST(LunnetIf, UnsignedCharConstants) {
  const if_case cases[] = {{"'\\377' == 255", 1, ""}};
  check_expressions(cases, 1, "-D__CHAR_UNSIGNED__");
}

// -pedantic adds warnings but leaves the values alone: the overflowing and comma rows are silent
// without it. An overflow in the operand that `0 &&` skips stays silent here too.
TEST(LunnetIf, PedanticWarnings) {
  const if_case cases[] = {
      {"2147483647 + 1", 1, "m.c:1: warning: integer overflow in preprocessor expression\n"},
      {"(-2147483647 - 1) / -1", 1,
       "m.c:1: warning: integer overflow in preprocessor expression\n"},
      {"0 && 2147483647 + 1", 0, ""},
      {"1, 2", 1, "m.c:1: warning: comma operator in operand of `#if'\n"},
      {"'\\e' == 27", 1, "m.c:1: warning: non-ANSI-standard escape sequence, `\\e'\n"},
  };
  check_expressions(cases, sizeof cases / sizeof cases[0], "-pedantic");
}

// These rows expect the #else text as well as the message, unlike `1 / 0` or an overlong character
// constant, which are reported and still count as true.
TEST(LunnetIf, HardErrorsMakeTheExpressionFalse) {
  const if_case cases[] = {
      {"", 0, "m.c:1: empty #if expression\n"},
      {"1 +", 0, "m.c:1: parse error\n"},
      {"1 ? 2 , 3 : 4", 0, "m.c:1: parse error\n"},
      {"1 = 1", 0, "m.c:1: parse error\n"},
      {"x++", 0, "m.c:1: `++' not allowed in operand of `#if'\n"},
      {"\"s\"", 0, "m.c:1: string constants not allowed in #if expressions\n"},
      {"1.0", 0, "m.c:1: floating point numbers not allowed in #if expressions\n"},
      {"1e5", 0, "m.c:1: Invalid number in #if expression\n"},
      {"1ll", 0, "m.c:1: two `l's in integer constant\n"},
      {"1uu", 0, "m.c:1: two `u's in integer constant\n"},
      {"'\\x'", 0, "m.c:1: \\x used with no following hex digits\n"},
      {"1 $", 0, "m.c:1: Invalid token in expression\n"},
      {"defined", 0, "m.c:1: `defined' without an identifier\n"},
  };
  // -$ matters to the `1 $` row, which expects the dollar sign to be an invalid token and not a
  // name.
  check_expressions(cases, sizeof cases / sizeof cases[0], "-$");

  // Deep nesting hits the parser's limit.
  std::string deep(6000, '(');
  // The parentheses balance, so depth is the only thing to complain about. The string must be
  // complete before the table takes deep.c_str(), since appending later could move the buffer and
  // leave the row with a dangling pointer.
  deep += "1" + std::string(6000, ')');
  const if_case overflow[] = {{deep.c_str(), 0, "m.c:1: parser stack overflow\n"}};
  check_expressions(overflow, 1, "");
}

// Y expands to Z, which is not a macro, so `defined(Y)` would be false if its operand were
// expanded first. D shows that a `defined` produced by expansion still works, and the empty X
// leaves `+ 1 == 1`.
TEST(LunnetIf, DefinedIsNotExpanded) {
  const if_case cases[] = {
      {"defined X && defined(Y) && !defined Z", 1, ""},
      {"D", 1, ""},
      {"X + 1 == 1", 1, ""},
  };
  check_expressions(cases, sizeof cases / sizeof cases[0], "",
                    "#define X\n#define Y Z\n#define D defined(Y)\n");
}

// `defined' in each of its forms, beside numbers and punctuators alone
// (an operand read without a rescan) or beside what only a rescan reads,
// and malformed: the same values and messages either way.
TEST(LunnetIf, DefinedInEachForm) {
  // `defined Y` counts 1 although Y expands to 0, so `1 +defined Y` is 2. `definedX` is one
  // ordinary name and therefore 0. In `0x1e+1` the e is a hex digit, not an exponent, giving 30 +
  // 1.
  const if_case cases[] = {
      {"defined X", 1, ""},
      {"defined ( X ) && defined\tY", 1, ""},
      {"!defined(Z)+1 == 2", 1, ""},
      {"-defined X == -1 && 1 +defined Y == 2", 1, ""},
      {"defined(defined)", 1, ""},
      {"definedX", 0, ""},
      {"1defined(X)", 0, "m.c:4: Invalid number in #if expression\n"},
      {"defined X Y", 0, "m.c:4: parse error\n"},
      {"defined", 0, "m.c:4: `defined' without an identifier\n"},
      {"defined(", 0, "m.c:4: `defined' without an identifier\n"},
      // The name is read before the missing ')' is reported.
      {"defined(X", 1, "m.c:4: `defined' without an identifier\n"},
      {"defined X /* c */ && 'a' == 97", 1, ""},
      {"N == 3 && defined(X)", 1, ""},
      {"0x1e+1 == 31 && 012 == 10", 1, ""},
  };
  check_expressions(cases, sizeof cases / sizeof cases[0], "",
                    "#define X\n#define Y 0\n#define N 3\n");
}

TEST(LunnetIf, Assertions) {
  const if_case cases[] = {
      {"#machine(i386) && #cpu(i386) && #system(posix) && #system(os2elf)", 1, ""},
      {"#machine(i486)", 0, ""},
      {"#machine && !#machine()", 1, ""},
      {"#a(x  y) && !#a(xy) && #a((b) c)", 1, ""},
      {"#a(x y", 0, "m.c:3: parse error\n"},
  };
  // The space inside an answer separates tokens: `x  y` matches the asserted `x y`, but `xy` does
  // not.
  check_expressions(cases, sizeof cases / sizeof cases[0], "",
                    "#assert a(x y)\n#assert a((b) c)\n");

  scratch s;
  s.write("m.c",
          "#assert p(x)\n#assert p(x)\n#unassert p(x)\n#if #p && !#p(x)\nk1\n#endif\n"
          "#unassert p\n#if !#p\nk2\n#endif\n"
          "#unassert machine(i386)\n#if #machine && !#machine(i386)\nk3\n#endif\n"
          "#assert a\n#assert a()\n#assert a(x\n#assert defined(x)\n#unassert a()\n"
          "#if #defined(x)\nk4\n#endif\n");
  auto r = s.lunnet("-nostdinc -P m.c");
  EXPECT_NE(r.out.find("k1"), std::string::npos);
  EXPECT_NE(r.out.find("k2"), std::string::npos);
  EXPECT_NE(r.out.find("k3"), std::string::npos);
  EXPECT_NE(r.out.find("k4"), std::string::npos);
  EXPECT_EQ(r.err,
            "m.c:15: missing token-sequence in `#assert'\n"
            "m.c:16: empty token-sequence in `#assert'\n"
            "m.c:17: unterminated token sequence in `#assert' or `#unassert'\n"
            "m.c:18: invalid assertion name `defined'\n"
            "m.c:18: `defined' redefined as assertion\n"
            "m.c:19: empty token list in `#unassert'\n");

  // -A adds answers; a malformed one is reported with its option word.
  s.write("o.c", "#if #system(foo) && #system(posix)\nok\n#endif\n");
  // The quotes keep the shell from interpreting the parentheses. The added answer joins the
  // predefined posix one, so both halves of the test hold; with -A- in front the test fails.
  EXPECT_NE(s.lunnet("-nostdinc -P '-Asystem(foo)' o.c").out.find("ok"), std::string::npos);
  EXPECT_EQ(s.lunnet("-nostdinc -P -A- '-Asystem(foo)' o.c").out.find("ok"), std::string::npos);
  r = s.lunnet("-nostdinc -P -A3x o.c");
  EXPECT_EQ(r.err, "o.c:0: malformed option `-A 3x'\n");
  EXPECT_EQ(r.status, 33);
  r = s.lunnet("-nostdinc -P -Afoo o.c");
  EXPECT_EQ(r.err, "*Initialization*:1: missing token-sequence in `#assert'\n");

  // Pedantic warnings, but not in a system header.
  s.write("sys/h.h", "#assert q(1)\n");
  s.write("p.c", "#include <h.h>\n#assert q(2)\n");
  // Both files use #assert, but only p.c is named, because h.h is found through -isystem.
  r = s.lunnet("-nostdinc -pedantic -isystem sys p.c");
  EXPECT_EQ(r.err, "p.c:2: warning: ANSI C does not allow `#assert'\n");
}

TEST(LunnetConditionals, NestingAndMessages) {
  scratch s;
  s.write("m.c",
          "#if 0\n#ifdef X\n#else\n#endif\n#else\nyes1\n#endif\n"
          "#if 1\n#else\n#elif 1\n#endif\n"
          "#else\n#elif 1\n#endif\n"
          "#ifdef\n#endif\n#ifndef 3x junk\nyes2\n#endif\n"
          "#if 0\n#else\n#else\n#endif\n");
  auto r = s.lunnet("-nostdinc -P -pedantic m.c");
  EXPECT_NE(r.out.find("yes1"), std::string::npos);
  EXPECT_NE(r.out.find("yes2"), std::string::npos);
  EXPECT_EQ(r.err,
            "m.c:10: `#elif' after `#else'\n (matches line 8)\n"
            "m.c:12: `#else' not within a conditional\n"
            "m.c:13: `#elif' not within a conditional\n"
            "m.c:14: unbalanced `#endif'\n"
            "m.c:15: warning: `#ifdef' with no argument\n"
            "m.c:17: warning: `#ifndef' argument starts with a digit\n"
            "m.c:22: `#else' after `#else'\n (matches line 20)\n");
  EXPECT_EQ(r.status, 33);

  // A #line between the two names the file the conditional began in.
  s.write("n.c",
          "#if 0\n#else\n#line 7 \"other.c\"\n#elif 1\n#endif\n"
          "#if 0\n#else\n#line 20 \"third.c\"\n#else\n#endif\n");
  r = s.lunnet("-nostdinc -P n.c");
  EXPECT_EQ(r.err,
            "other.c:7: `#elif' after `#else'\n (matches line 1, file n.c)\n"
            "third.c:20: `#else' after `#else'\n (matches line 9, file other.c)\n");
}

// Only the innermost open conditional of a file is reported. The group a.h leaves skipped ends
// with that file, so m.c's #ifndef is still processed, and it is reported as `#if'.
TEST(LunnetConditionals, UnterminatedReportedPerFile) {
  scratch s;
  s.write("a.h", "#if 1\n#if 0\n#ifdef Z\n");
  s.write("m.c", "#include \"a.h\"\n#ifndef Q\nx\n");
  auto r = s.lunnet("-nostdinc -P m.c");
  EXPECT_EQ(r.err,
            "In file included from m.c:1:\n"
            "a.h:3: unterminated `#ifdef' conditional\n"
            "m.c:2: unterminated `#if' conditional\n");
  EXPECT_EQ(r.status, 33);
}

TEST(LunnetConditionals, SkippedGroupsCountLinesAndQuotes) {
  scratch s;
  // A spliced directive name in a skipped group keeps the line count, and a
  // lone apostrophe there is an unterminated constant.
  s.write("m.c", "#if 0\n#if\\\ndef X\n#endif\nit's\n#endif\n__LINE__\n");
  auto r = s.lunnet("-nostdinc m.c");
  EXPECT_EQ(r.err, "m.c:5: unterminated string or character constant\n");
  EXPECT_NE(r.out.find("\n7\n"), std::string::npos) << r.out;
}

TEST(LunnetConditionals, PedanticTextAfterElseInSkippedGroup) {
  scratch s;
  // A lone slash does not start a comment, so it counts as text after #else, even though the whole
  // inner conditional is skipped.
  s.write("m.c", "#if 0\n#if 1\n#else / x\n#endif\n#endif\n");
  EXPECT_EQ(s.lunnet("-nostdinc -pedantic m.c").err,
            "m.c:3: warning: text following `#else' or `#endif' violates ANSI standard\n");
}

}  // namespace
