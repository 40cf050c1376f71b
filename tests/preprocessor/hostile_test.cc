// Hostile inputs found by mutation: each ends in time with a message and a
// non-zero status (the tests run under the sanitizers too, which turn a read
// past a buffer or a use after free into a failure).

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/preprocessor/run_lunnet.h"

using lunnet_test::scratch;

namespace {

struct hostile_case {
  const char *what;
  const char *options;
  const char *source;
  const char *message;
};

TEST(HostileInputs, EndWithAMessage) {
  const hostile_case cases[] = {
      {"paste with an unterminated inner call", "",
       "#define CAT(a,b) a##b\n#define XCAT(a,b) CAT(a,b\nXCAT(,\n", "unterminated macro call"},
      {"stringify of an argument read past its level", "",
       "#define STR(x)#x\n#define XSTR(x)STR(x),\n#define PAREN (\nXSTR(PAREN ",
       "unterminated macro call"},
      {"pre-expanded argument read past its level", "",
       "#define CAT(a,b) a\n#define XCAT(a,b) CAT(a,b\nXCAT(,)\n", "unterminated macro call"},
      {"traditional string argument at the end of the file", "-traditional",
       "#define F(x) x\nF(\"\nx", "unterminated macro call"},
      {"line number at the largest int", "", "#line 2147483647\nx\ny\n",
       "line number out of range in `#line' directive"},
      {"two macros calling each other unterminated", "", "#define A()B(\n#define B()A(\nA(\n",
       "unterminated macro call"},
      {"a file including itself twice", "", "#include __FILE__\n#include __FILE__\n",
       "macro or `#include' recursion too deep"},
      {"traditional macro doubling itself", "-traditional", "#define C C C\nC\n",
       "macro or `#include' recursion too deep"},
  };
  for (const hostile_case &c : cases) {
    SCOPED_TRACE(c.what);
    scratch s;
    s.write("m.c", c.source);
    auto r = s.shell("timeout 60 '" + lunnet_test::bin_dir() + "/lunnet' -nostdinc " +
                     c.options + " m.c");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.status, 124) << "timed out";
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 400);
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err.substr(0, 2000);
  }
}

// Large and deep inputs that must be done in time proportional to them: a
// macro of 100,000 parameters used once each (quadratic before), and calls
// nested 1,000,000 deep in one argument, which stop when the pieces of text
// expanded on their own hold 512 MB (each level copied its long argument:
// 400 levels of them took 1.2 GB before) or at the input stack's 400 levels.
TEST(HostileInputs, LargeInputsInProportionalTime) {
  std::string params, body, args;
  for (int i = 0; i < 100000; i++) {
    std::string n = std::to_string(i);
    params += (i ? ",p" : "p") + n;
    body += " p" + n;
    args += (i ? "," : "") + n;
  }
  scratch s;
  s.write("params.c", "#define F(" + params + ")" + body + "\nF(" + args + ")\n");
  auto r = s.shell("timeout 60 '" + lunnet_test::bin_dir() + "/lunnet' -nostdinc params.c");
  EXPECT_EQ(r.status, 0) << r.err.substr(0, 400);
  std::istringstream words(r.out.substr(r.out.find('\n')));
  int expected = 0;
  for (std::string w; words >> w && w == std::to_string(expected);) expected++;
  EXPECT_EQ(expected, 100000);

  std::string nested = "#define F(x) x\n";
  for (int i = 0; i < 1000000; i++) nested += "F(";
  nested += "1";
  nested += std::string(1000000, ')') + "\n";
  s.write("nested.c", nested);
  r = s.shell("timeout 60 '" + lunnet_test::bin_dir() + "/lunnet' -nostdinc nested.c");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.status, 124) << "timed out";
  EXPECT_NE(r.err.find("macro or `#include' recursion too deep"), std::string::npos) << r.err.substr(0, 400);
}

}  // namespace
