// Macro definitions and expansion: object-like and function-like macros,
// # and ##, rest arguments, recursion, redefinitions, built-ins, the command
// line definitions and the -dM/-dD/-dN listings.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <vector>

#include "tests/preprocessor/run_lunnet.h"

using lunnet_test::scratch;

namespace {

// The output of one source file, without the first line marker.
std::string expand(const std::string &source, const std::string &options = "",
                   std::string *err = nullptr, int *status = nullptr) {
  // The source is always written as m.c, which is why the messages expected further down begin
  // with m.c: and a line number. A second file cannot be supplied here, so tests that need headers
  // build their own scratch.
  scratch s;
  s.write("m.c", source);
  // With -P no line markers are written, so the output is the text lines plus one empty line for
  // each directive. The options go into the command line as they stand, so one string may carry
  // several, as in "-dM -u".
  auto r = s.lunnet("-nostdinc -P " + options + " m.c");
  // Both result pointers may be null, for callers that compare only the output.
  if (err != nullptr) *err = r.err;
  if (status != nullptr) *status = r.status;
  return r.out;
}

// One row of an expansion table. The output is the whole of standard output under -P, blanks
// included. A null output is understood only by TraditionalMode, where it means that the run must
// fail; the other tables compare it directly with a std::string, so their rows must give a text.
struct expansion_case {
  const char *what;
  const char *source;
  const char *output;
};

// The blanks in the expected texts follow a pattern: an argument is put in with a blank on each
// side, and an expansion is followed by one blank. So g(1) with the body [x] gives "[ 1 ] ".
// Blanks add up over levels: A becomes B and then 2, which leaves "2" with two blanks, and the
// blanks around the argument of f come on top of those. A change in this spacing alters most rows
// at once.
TEST(LunnetMacros, ExpansionTable) {
  const expansion_case cases[] = {
      {"parameter list needs the parenthesis at once",
       "#define f (x)\n#define g(x) [x]\nf g(1)\n", "\n\n(x)  [ 1 ] \n"},
      {"a macro's own name is not expanded again",
       "#define f(x) f(x)\nf(1)\n", "\nf( 1 ) \n"},
      {"a name painted during rescan stays unexpanded",
       "#define g(x) x\ng(g)(1)\n", "\n g  (1)\n"},
      {"function-like name without arguments is copied",
       "#define f(x) x\nf + f  ;\n", "\nf + f  ;\n"},
      {"call across lines keeps the line count",
       "#define f(x) x\nf\n(1) z\nw\n", "\n\n 1   z\nw\n"},
      {"stringify collapses blanks and escapes quotes",
       "#define s(x) #x\ns(a   \"x\\n\"  'c')\n", "\n\"a \\\"x\\\\n\\\" 'c'\" \n"},
      {"stringify an expanded argument through a second level",
       "#define s(x) #x\n#define xs(x) s(x)\n#define V 4\nxs(V+1) s(V)\n", "\n\n\n\"4+1\"   \"V\" \n"},
      {"paste makes one token", "#define c(a,b) a##b\nc(x,y) c(1,2)\n", "\n xy    12  \n"},
      {"paste in a body without parameters", "#define ab a ## b\nab\n", "\nab \n"},
      {"empty rest argument drops the pasted comma",
       "#define h(x,y...) f(x, ## y)\nh(1) h(1,2,3)\n", "\nf( 1  )  f( 1 ,2,3 ) \n"},
      {"f( ) passes one blank argument", "#define f(x) [x]\nf( )\n", "\n[   ] \n"},
      {"arguments are expanded before substitution",
       "#define A B\n#define B 2\n#define f(x) x x\nf(A)\n", "\n\n\n 2     2    \n"},
      {"__LINE__ inside an argument is where the call ended",
       "#define f(x) x\nf(__LINE__\n)\n", "\n 3\n  \n"},
      {"digraph %: works as #", "%:define X 5\nX %: y\n", "\n5  %: y\n"},
      {"a directive after a comment is still a directive",
       "   /* c */ # define A 1\nA\n", "     \n1 \n"},
      {"defined and assertions are no macros in text", "defined(X)\n", "defined(X)\n"},
  };
  for (const auto &c : cases) EXPECT_EQ(expand(c.source), c.output) << c.what;
}

// Expansions of numbers, blanks and punctuators only, which are written out
// without being rescanned: in arguments (whose rescan keeps the marks), next
// to punctuators they must not join, before bytes that would continue a
// number or a name, in #if, and as an empty body.
TEST(LunnetMacros, ExpansionsThatRescanToThemselves) {
  // A blank is also put before an expansion where its first character could join the one before
  // it. In -M-M M each M directly after a minus sign gets such a blank, or the output would hold
  // the token --, while the last M already follows a blank and gets no extra one. After numbers
  // the trailing blank does this work: N.5 gives "12 .5", not the single number 12.5.
  const expansion_case cases[] = {
      {"in arguments, alone, twice and in parentheses",
       "#define K (1 + 2)\n#define f(x) [x]\nf(K) f(K K) f((K))\n",
       "\n\n[ (1 + 2)  ]  [ (1 + 2)  (1 + 2)  ]  [ ((1 + 2) ) ] \n"},
      {"a minus sign between minus signs stays apart", "#define M -\n-M-M M\n",
       "\n- - - -  - \n"},
      {"stringified and pasted arguments take the name",
       "#define K 7\n#define s(x) #x\n#define c(a,b) a##b\ns(K) c(K,1) c(1,K)\n",
       "\n\n\n\"K\"   K1    1K  \n"},
      {"numbers, then text that would continue them",
       "#define N 12\n#define F() 3.5\nN.5 F()x F()e+1 N\n", "\n\n12 .5 3.5 x 3.5 e+1 12 \n"},
      {"a call without parameters, as an argument and after one",
       "#define F() (1,2)\n#define h(x) x\nh(F()) h(F)()\n", "\n\n (1,2)     (1,2) \n"},
      {"in #if expressions",
       "#define ONE 1\n#if ONE + ONE == 2\nyes\n#endif\n#if (ONE) - 1\nno\n#else\nzero\n#endif\n",
       "\n\nyes\n\n\nzero\n\n"},
      {"an empty body and a single punctuator", "#define E\n#define P +\na E b P+ P E P\n",
       "\n\na   b + + +    + \n"},
  };
  for (const auto &c : cases) EXPECT_EQ(expand(c.source), c.output) << c.what;
}

// Unlike the ISO tables above, this mode puts no blanks around arguments or after expansions, so a
// and b in the body of J really meet as ab. A macro's own name is not held back either: f(1)
// yields f(1) again and again until the nesting limit ends the run.
TEST(LunnetMacros, TraditionalMode) {
  const expansion_case cases[] = {
      {"a self-referencing macro recurses until the stack is full",
       "#define f(x) f(x)\nf(1)\n", nullptr},
      {"arguments are substituted inside strings",
       "#define q(x) \"x is x\"\nq(7)\n", "\n\"7 is 7\"\n"},
      {"a comment in a body joins the tokens", "#define J a/**/b\nJ\n", "\nab\n"},
      {"f() is accepted for a one-parameter macro", "#define f(x) <x>\nf()\n", "\n<>\n"},
  };
  for (const auto &c : cases) {
    std::string err;
    int status = 0;
    std::string out = expand(c.source, "-traditional", &err, &status);
    // Such a row checks only the message and the status; whatever was written before the failure
    // is ignored.
    if (c.output == nullptr) {
      EXPECT_NE(err.find("macro or `#include' recursion too deep"), std::string::npos)
          << c.what;
      EXPECT_EQ(status, 33);
    } else {
      EXPECT_EQ(out, c.output) << c.what;
    }
  }
}

// One row of the message table. The message must match standard error exactly, so an additional
// warning fails the row just as a missing one does. In this table rows with only warnings expect
// status 0, and rows with an error expect 33.
struct message_case {
  const char *source;
  const char *options;
  const char *message;  // the whole of standard error
  int status;
};

TEST(LunnetMacros, DefinitionAndCallMessages) {
  // Whether a redefinition is reported depends on the body: the number of blanks before it does
  // not count, so "A 1" and "A   1" are the same, but a blank inside it does, so #x and # x
  // differ. The warning for __STDC__ comes without a second line, since a built-in has no earlier
  // place in a file to point to.
  const message_case cases[] = {
      {"#define A 1\n#define A   1\n#define A 2\n", "",  // the identical redefinition replaces the first
       "m.c:3: warning: `A' redefined\nm.c:2: warning: this is the location of the "
       "previous definition\n",
       0},
      {"#define g(x) #x\n#define g(x) # x\n", "",
       "m.c:2: warning: `g' redefined\nm.c:1: warning: this is the location of the "
       "previous definition\n",
       0},
      {"#define __STDC__ 2\n", "", "m.c:1: warning: `__STDC__' redefined\n", 0},
      {"#define f(x,x) x\n", "", "m.c:1: duplicate argument name `x' in `#define'\n", 33},
      {"#define f(x y) x\n", "", "m.c:1: badly punctuated parameter list in `#define'\n",
       33},
      {"#define f(x\n", "", "m.c:1: unterminated parameter list in `#define'\n", 33},
      {"#define 3x 1\n", "", "m.c:1: invalid macro name `3x'\n", 33},
      {"#define\n", "", "m.c:1: invalid macro name\n", 33},
      {"#define defined 1\n", "", "m.c:1: invalid macro name `defined'\n", 33},
      {"#define A+1\n", "", "m.c:1: warning: missing white space after `#define A'\n", 0},
      {"#define c(a) ## a\n", "", "m.c:1: `##' at start of macro definition\n", 33},
      {"#define c(a) a ##\n", "", "m.c:1: `##' at end of macro definition\n", 33},
      {"#define s(a) #b\n", "", "m.c:1: `#' operator should be followed by a macro argument name\n",
       33},
      {"#define r(a...,b) a\n", "-pedantic", "m.c:1: warning: another parameter follows `...'\n",
       0},
      {"#define q(x) \"x\"\n", "-Wtraditional",
       "m.c:1: warning: macro arg `x' would be stringified with -traditional.\n", 0},
      {"#define f(x) x\nf()\n", "", "m.c:2: macro `f' used without args\n", 33},
      {"#define f(x,y) x\nf(1)\n", "", "m.c:2: macro `f' used with just one arg\n", 33},
      {"#define f(x,y,z) x\nf(1,2)\n", "", "m.c:2: macro `f' used with only 2 args\n", 33},
      {"#define f(x) x\nf(1,2)\n", "", "m.c:2: macro `f' used with too many (2) args\n", 33},
      {"#define f() x\nf(1)\n", "", "m.c:2: arguments given to macro `f'\n", 33},
      {"#define f(x) x\nf(1\n", "", "m.c:2: unterminated macro call\n", 33},
      {"#undef __LINE__\n__LINE__\n", "", "m.c:1: warning: undefining `__LINE__'\n", 0},
      {"#undef X junk\n", "-pedantic", "m.c:1: warning: garbage after `#undef' directive\n", 0},
  };
  for (const auto &c : cases) {
    std::string err;
    // The start value matches no row, so a status that was never filled in cannot pass for
    // success.
    int status = -1;
    expand(c.source, c.options, &err, &status);
    EXPECT_EQ(err, c.message) << c.source;
    EXPECT_EQ(status, c.status) << c.source;
  }
}

TEST(LunnetMacros, BuiltinValues) {
  scratch s;
  s.write("m.c",
          "__FILE__ __BASE_FILE__ __INCLUDE_LEVEL__ __STDC__ __STDC_VERSION__\n"
          "__SIZE_TYPE__ / __PTRDIFF_TYPE__ / __WCHAR_TYPE__ / [__USER_LABEL_PREFIX__]\n"
          "#include \"a.h\"\n");
  // Inside the header __FILE__ and __INCLUDE_LEVEL__ change to "a.h" and 1, while __BASE_FILE__
  // still names the main file.
  s.write("a.h", "__FILE__ __BASE_FILE__ __INCLUDE_LEVEL__ __LINE__\n");
  auto r = s.lunnet("-nostdinc -P m.c");
  EXPECT_EQ(r.out,
            "\"m.c\" \"m.c\" 0 1 199409L\n"
            "unsigned int / int / long int / []\n"
            "\"a.h\" \"m.c\" 1 1\n\n");
  EXPECT_NE(s.lunnet("-nostdinc -P -lang-c++ m.c").out.find("__wchar_t"), std::string::npos);
  EXPECT_EQ(s.lunnet("-nostdinc -P -traditional m.c").out.find("199409L"), std::string::npos);

  s.write("d.c", "__DATE__ __TIME__\n");
  std::string out = s.lunnet("-nostdinc -P d.c").out;
  // regex_match must cover the whole output, so stray text on either side fails too. The day is
  // padded with a blank, not a zero, and the seconds may reach 60 for a leap second.
  EXPECT_TRUE(std::regex_match(
      out, std::regex("\"(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] "
                      "[0-9]{4}\" \"[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\"\n")))
      << out;
}

TEST(LunnetMacros, CommandLineDefinitions) {
  scratch s;
  s.write("m.c", "X Y Z F(2) unix i386 __ELF__ __OS2ELF__\n");
  // A bare -DX defines X as 1, while -DY= gives an empty body. Only the first = separates name and
  // body, so Z becomes a=b. A parameter list is accepted as well: F(2) gives " 2 +1 ".
  EXPECT_EQ(s.lunnet("-nostdinc -P -DX -DY= -DZ=a=b '-DF(a)=a+1' m.c").out,
            "1    a=b   2 +1  1  1  1  1 \n");
  // -U is applied after the predefines; -A- drops them and earlier -D.
  EXPECT_EQ(s.lunnet("-nostdinc -P -Uunix m.c").out, "X Y Z F(2) unix 1  1  1 \n");
  EXPECT_EQ(s.lunnet("-nostdinc -P -DX -A- -DY m.c").out, "X 1  Z F(2) unix i386 __ELF__ __OS2ELF__\n");
  // With -u the predefined names stay plain text. The listing tests below use it to keep those
  // names out of their output.
  EXPECT_EQ(s.lunnet("-nostdinc -P -u m.c").out, "X Y Z F(2) unix i386 __ELF__ __OS2ELF__\n");

  auto r = s.lunnet("-nostdinc -P -D3X m.c");
  EXPECT_EQ(r.status, 33);
  // The line is 0 because the option is handled before any line of m.c is read.
  EXPECT_EQ(r.err, "m.c:0: malformed option `-D 3X'\n");
  // A malformed -D sets the failing status but does not stop the run; the file is still
  // preprocessed.
  EXPECT_FALSE(r.out.empty());
  r = s.lunnet("-nostdinc -P '-DF(a' m.c");
  EXPECT_EQ(r.err, "m.c:0: malformed option `-D F(a'\n");
}

TEST(LunnetMacros, MacroListings) {
  scratch s;
  s.write("m.c",
          "#define X\n#define F(a, b) a ## b + # a\n#define G(a) a/**/## a\n"
          "#define H 1 /* c */ + 2\nX\n");
  auto dm = s.lunnet("-nostdinc -dM -u m.c").out;
  EXPECT_NE(dm.find("#define X  \n"), std::string::npos) << dm;
  EXPECT_NE(dm.find("#define F(a, b) a ## b + # a \n"), std::string::npos) << dm;
  EXPECT_NE(dm.find("#define G(a) a ## a \n"), std::string::npos) << dm;
  EXPECT_EQ(dm.find("__LINE__"), std::string::npos);
  // With the predefines, -dM lists them too.
  EXPECT_NE(s.lunnet("-nostdinc -dM m.c").out.find("#define unix 1 \n"), std::string::npos);

  // Here the directives stay in the output where they stood. The comment in H turns into one blank
  // between the two around it, hence three blanks before the plus sign.
  auto dd = s.lunnet("-nostdinc -P -dD m.c").out;
  EXPECT_NE(dd.find("#define H 1   + 2\n"), std::string::npos) << dd;
  // Only the names are kept, so F loses its parameter list as well as its body.
  auto dn = s.lunnet("-nostdinc -P -dN m.c").out;
  EXPECT_NE(dn.find("#define H\n"), std::string::npos) << dn;
  EXPECT_NE(dn.find("#define F\n"), std::string::npos) << dn;
}

// Thousands of names, defined, removed, redefined and defined again, so that
// buckets hold long chains and the table's index grows several times over.
TEST(LunnetMacros, LargeTableStaysConsistent) {
  const int count = 5000;
  // The source, the lines that use the names and the text expected from them are built side by
  // side. The vector holds the final state of each name: its own number for the first definition,
  // -1 for removed, -2 for defined again in parentheses.
  std::string src, use, expected;
  std::vector<int> value(count);
  for (int k = 0; k < count; k++) {
    src += "#define m" + std::to_string(k) + " " + std::to_string(k) + "\n";
    value[k] = k;
  }
  for (int k = 0; k < count; k += 3) {
    src += "#undef m" + std::to_string(k) + "\n";
    value[k] = -1;
  }
  // Each multiple of 6 is also a multiple of 3, so these names have just been removed and this
  // defines them afresh, without a redefinition warning. Of the 1667 removed names 834 come back
  // and 833 stay undefined. The loop must run after the removals, or its definitions would be
  // lost.
  for (int k = 0; k < count; k += 6) {
    src += "#define m" + std::to_string(k) + " (" + std::to_string(k) + ")\n";
    value[k] = -2;
  }
  // A built-in name removed and defined as a macro; `defined' inside #if is
  // installed and removed again around the expression.
  src += "#undef __LINE__\n#define __LINE__ L\n#if defined(m1) && !defined m3\nyes\n#endif\n";
  // An undefined name is copied as it is, without the blank that follows an expansion: m3 gives
  // "m3", m6 gives "(6) " and m1 gives "1 ".
  for (int k = 0; k < count; k++) {
    std::string name = "m" + std::to_string(k);
    use += name + "\n";
    if (value[k] == -1)
      expected += name + "\n";
    else if (value[k] == -2)
      expected += "(" + std::to_string(k) + ") \n";
    else
      expected += std::to_string(k) + " \n";
  }
  // This is a text line, so __LINE__ must give L, and the word defined must come through unchanged
  // after its use in the #if above.
  src += "__LINE__ defined\n";
  std::string out = expand(src + use);
  // The last line of src is text, hence the 1 taken off: 5000 + 1667 + 834 + 5 = 7506 lines come
  // before it. The line yes and the #endif after it are among them, so 7504 empty lines precede
  // yes. Adding a line to src means adjusting these numbers.
  size_t directives = std::count(src.begin(), src.end(), '\n') - 1;
  std::string want = std::string(directives - 2, '\n') + "yes\n\nL  defined\n" + expected;
  // The form with both ends stops at the shorter string, so the position never exceeds the length
  // of out and the substr below cannot throw.
  size_t differ = std::mismatch(out.begin(), out.end(), want.begin(), want.end()).first - out.begin();
  // Comparing with == keeps a failure readable: it prints 60 bytes from the first difference
  // instead of thousands of lines.
  EXPECT_TRUE(out == want) << "first difference at byte " << differ << ": "
                           << out.substr(differ, 60);

  // -dM lists each name once, with its latest definition.
  std::string listing = expand(src, "-dM -u");
  int defined = 0;
  for (int v : value) defined += v != -1;
  // The listing holds one line for each of the 4167 names still defined, plus one for __LINE__,
  // which is an ordinary macro by now.
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), defined + 1) << listing.substr(0, 400);
  EXPECT_NE(listing.find("#define m6 (6) \n"), std::string::npos);
  EXPECT_EQ(listing.find("#define m6 6 \n"), std::string::npos);
  // The blank after m3 matters: without it the search would also find m31, which is still defined.
  EXPECT_EQ(listing.find("#define m3 "), std::string::npos);
}

TEST(LunnetMacros, ImacrosAndIncludeFiles) {
  scratch s;
  s.write("defs.h", "#define FROM_IMACROS 7\ntext is dropped\n");
  s.write("pre.h", "pre_text FROM_IMACROS\n");
  s.write("m.c", "main FROM_IMACROS\n");
  // The -imacros file is read for its definitions only, so its text line does not appear, but
  // FROM_IMACROS is known in both pre.h and m.c. Without -P the markers show pre.h entered (1) and
  // left (2) before the first line of m.c, whose numbering is not shifted.
  auto r = s.lunnet("-nostdinc -imacros defs.h -include pre.h m.c");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "# 1 \"m.c\"\n# 1 \"pre.h\" 1\npre_text 7 \n# 1 \"m.c\" 2\nmain 7 \n");
  r = s.lunnet("-nostdinc -include nothere.h m.c");
  EXPECT_EQ(r.status, 33);
  // A missing -include file ends the run before anything is written, unlike a malformed -D, which
  // still gives output.
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("lunnet: nothere.h: No such file or directory"), std::string::npos);
}

TEST(LunnetMacros, DebugOutputKeepsDefinitions) {
  scratch s;
  s.write("m.c", "#define A 1\n#define A 1\n#undef A\n");
  auto out = s.lunnet("-nostdinc -u -g3 m.c").out;
  EXPECT_NE(out.find("#define __BASE_FILE__ \"m.c\"\n"), std::string::npos) << out;
  // The identical redefinition is not repeated.
  auto first = out.find("#define A 1\n");
  // This has to stop the test: with npos the next search would start at npos + 1, which wraps to
  // 0, and would pass without having checked anything.
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find("#define A 1\n", first + 1), std::string::npos) << out;
  EXPECT_NE(out.find("#undef A\n"), std::string::npos) << out;
}

}  // namespace
