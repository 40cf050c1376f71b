// lunnet against clang -E: for inputs that need nothing specific to this
// system, both outputs hold the same tokens in the same order, each in the
// same file and on the same line once the line markers are followed.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/preprocessor/run_lunnet.h"

namespace {

struct located_token {
  std::string file;
  int line;
  std::string text;
  bool operator==(const located_token &o) const {
    return file == o.file && line == o.line && text == o.text;
  }
};

std::ostream &operator<<(std::ostream &os, const located_token &t) {
  return os << t.file << ":" << t.line << ": " << t.text;
}

std::string normalise_file(std::string name) {
  while (name.compare(0, 2, "./") == 0) name.erase(0, 2);
  return name;
}

const char *const punctuators[] = {
    "%:%:", "...", "<<=", ">>=", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=",
    "&&",   "||",  "*=",  "/=",  "%=", "+=", "-=", "&=", "^=", "|=", "##", "<:", ":>",
    "<%",   "%>",  "%:",  nullptr};

bool id_char(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Splits preprocessed text into tokens located by its line markers.
std::vector<located_token> tokens_of(const std::string &text) {
  std::vector<located_token> result;
  std::string file;
  int line = 1;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(pos, end - pos);
    pos = end + 1;
    size_t i = 0;
    while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) i++;
    if (i < l.size() && l[i] == '#') {
      size_t j = i + 1;
      while (j < l.size() && l[j] == ' ') j++;
      if (j < l.size() && isdigit(static_cast<unsigned char>(l[j]))) {
        line = atoi(l.c_str() + j);
        size_t q = l.find('"', j);
        std::string name;
        for (size_t k = q + 1; k < l.size() && l[k] != '"'; k++) {
          if (l[k] == '\\' && k + 1 < l.size()) k++;
          name += l[k];
        }
        file = normalise_file(name);
        continue;
      }
    }
    while (i < l.size()) {
      char c = l[i];
      if (c == ' ' || c == '\t') {
        i++;
        continue;
      }
      size_t start = i;
      if ((c == 'L' && i + 1 < l.size() && (l[i + 1] == '"' || l[i + 1] == '\'')) ||
          c == '"' || c == '\'') {
        if (c == 'L') i++;
        char quote = l[i++];
        while (i < l.size() && l[i] != quote) {
          if (l[i] == '\\') i++;
          i++;
        }
        i++;
      } else if (isdigit(static_cast<unsigned char>(c)) ||
                 (c == '.' && i + 1 < l.size() && isdigit(static_cast<unsigned char>(l[i + 1])))) {
        i++;
        while (i < l.size()) {
          if ((l[i] == '+' || l[i] == '-') && strchr("eEpP", l[i - 1]) != nullptr)
            i++;
          else if (id_char(l[i]) || l[i] == '.')
            i++;
          else
            break;
        }
      } else if (id_char(c)) {
        while (i < l.size() && id_char(l[i])) i++;
      } else {
        size_t len = 1;
        for (const char *const *p = punctuators; *p != nullptr; p++)
          if (l.compare(i, strlen(*p), *p) == 0) {
            len = strlen(*p);
            break;
          }
        i += len;
      }
      result.push_back({file, line, l.substr(start, i - start)});
    }
    line++;
  }
  return result;
}

struct peer_case {
  const char *file;
  const char *options;
};

TEST(LunnetPeer, TokenStreamsAgreeWithClang) {
  if (!lunnet_test::have_program("clang")) GTEST_SKIP() << "clang is not installed";
  const char *source = getenv("ORV_SOURCE");
  ASSERT_NE(source, nullptr);
  std::string dir = std::string(source) + "/tests/preprocessor/fixtures/peer";
  const peer_case cases[] = {
      {"macros.c", ""},
      {"include.c", "-Iinc -Imore"},
      {"cond.c", ""},
      {"text.c", ""},
      {"rescan.c", ""},
  };
  lunnet_test::scratch s;
  for (const auto &c : cases) {
    std::string cd = "cd '" + dir + "' && ";
    auto ours = s.shell(cd + "'" + lunnet_test::bin_dir() + "/lunnet' -nostdinc " + c.options +
                        " " + c.file);
    auto theirs = s.shell(cd + "clang -E -nostdinc " + std::string(c.options) + " " + c.file);
    ASSERT_EQ(ours.status, 0) << c.file << ": " << ours.err;
    ASSERT_EQ(theirs.status, 0) << c.file << ": " << theirs.err;
    auto a = tokens_of(ours.out), b = tokens_of(theirs.out);
    EXPECT_GT(a.size(), 10u) << c.file;
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
      if (!(a[i] == b[i])) {
        ADD_FAILURE() << c.file << ": token " << i << " differs: lunnet " << a[i] << " / clang "
                      << b[i];
        break;
      }
    }
    EXPECT_EQ(a.size(), b.size()) << c.file;
  }
}

// Comments, skipped groups and identifiers are passed many bytes at a time:
// each construct is tried with the bytes that matter to it at every offset
// of a run, so that they fall at every place of a block.  Tokens and their
// lines must agree with clang's.
TEST(LunnetPeer, CommentsSkippedGroupsAndNamesAtEveryOffset) {
  if (!lunnet_test::have_program("clang")) GTEST_SKIP() << "clang is not installed";
  std::string text = "#define M(x) [x]\n#define N 7\n";
  for (int pad = 0; pad < 40; pad++) {
    std::string x(pad, 'a'), n = std::to_string(pad);
    text += "/*" + x + "*/ id" + n + "\n";
    text += "/*" + x + "\n**" + x + "*" + x + "/ * / **/ q" + n + " N\n";
    text += "#if 0\n" + x + "\"str\\\"" + x + "\"\n" + x + "/*" + x + "\n#endif\n*/ " + x +
            " #else\n%:endif\nz" + x + "\\\n#endif\nafter" + n + "\n";
    text += "#ifdef NOPE\n" + x + "#" + x + "\n " + x + "%:" + x + "\n\n\n  #  endif\nv" + n + "\n";
    text += x + " N" + x + " N " + x + "N M(" + x + "1) " + x + "\\\nN N\\\n" + x + " t" + n + "\n";
  }
  lunnet_test::scratch s;
  s.write("offsets.c", text);
  auto ours = s.shell("'" + lunnet_test::bin_dir() + "/lunnet' -nostdinc offsets.c");
  auto theirs = s.shell("clang -E -nostdinc offsets.c");
  ASSERT_EQ(ours.status, 0) << ours.err;
  ASSERT_EQ(theirs.status, 0) << theirs.err;
  auto a = tokens_of(ours.out), b = tokens_of(theirs.out);
  EXPECT_GT(a.size(), 40u * 15);
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; i++) {
    if (!(a[i] == b[i])) {
      ADD_FAILURE() << "token " << i << " differs: lunnet " << a[i] << " / clang " << b[i];
      break;
    }
  }
  EXPECT_EQ(a.size(), b.size());
}

// Lines that mostly expand macros: many names of a letter and digits,
// some undefined again, calls whose arguments are numbers and punctuators
// or hold further calls, stringified and pasted, and conditionals testing
// `defined' in each of its forms one after another, alone with numbers and
// punctuators or beside macros, comments, strings and continuations.
TEST(LunnetPeer, MacroHeavyLines) {
  if (!lunnet_test::have_program("clang")) GTEST_SKIP() << "clang is not installed";
  std::string text = "#define CAT(x, y) x ## y\n#define STR(x) #x\n";
  const int names = 120;
  for (int i = 0; i < names; i++) {
    std::string n = std::to_string(i);
    text += "#define K" + n + " (" + n + " + 1)\n";
    text += "#define M" + n + "(a, b) ((a) * " + n + " + (b) - K" + n + ")\n";
  }
  for (int i = 3; i < names; i += 7) text += "#undef K" + std::to_string(i) + "\n";
  for (int k = 0; k < 300; k++) {
    std::string n = std::to_string(k), i = std::to_string(k % names),
                j = std::to_string((k * 7 + 3) % names);
    text += "#if " + std::to_string(k % 5) + " == 1 || defined(K" + i + ") /* c */ && \\\n  1\n";
    text += "int CAT(v, " + n + ") = M" + i + "(" + n + ", -1) + M" + j + "(M" + i +
            "(1, 2), (3)) + CAT(K, " + j + ") * M" + j + "( " + n + " ,\t<< 2 ) ; s = STR(" + n +
            " +  1) STR(K" + i + ") CAT(1, 2) CAT(, 0x1F);\n";
    text += "#elif defined K" + j + " || '\\n' == 10\ne" + n + "\n#else\nnever" + n + "\n#endif\n";
    text += "#if !defined K" + i + " || defined ( K" + j + " ) && -defined(M" + j +
            ") == -1 || 0x1F < 3\nf" + n + "\n#endif\n";
    text += "#if K" + i + " > 1 && defined(K" + j + ")\ng" + n + "\n#endif\n";
  }
  lunnet_test::scratch s;
  s.write("heavy.c", text);
  auto ours = s.shell("'" + lunnet_test::bin_dir() + "/lunnet' -nostdinc heavy.c");
  auto theirs = s.shell("clang -E -nostdinc heavy.c");
  ASSERT_EQ(ours.status, 0) << ours.err;
  ASSERT_EQ(theirs.status, 0) << theirs.err;
  auto a = tokens_of(ours.out), b = tokens_of(theirs.out);
  EXPECT_GT(a.size(), 300u * 60);
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; i++) {
    if (!(a[i] == b[i])) {
      ADD_FAILURE() << "token " << i << " differs: lunnet " << a[i] << " / clang " << b[i];
      break;
    }
  }
  EXPECT_EQ(a.size(), b.size());
}

// Where the preprocessors are specified to differ, lunnet's own result holds.
TEST(LunnetPeer, SpecifiedDifferences) {
  lunnet_test::scratch s;
  s.write("d.c",
          "#if 0xFFFFFFFF == -1\nwraps_in_32_bits\n#endif\n"
          "#define f(x) [x]\nf()\n"
          "#if #machine(i386)\nasserted\n#endif\n");
  auto r = s.lunnet("-nostdinc -P d.c");
  // 32-bit arithmetic: the constant is unsigned -1 here, not 2^32-1.
  EXPECT_NE(r.out.find("wraps_in_32_bits"), std::string::npos);
  // f() gives no argument to a one-parameter macro: an error, and errors
  // end with status 33 (clang accepts f() and exits 1 after errors).
  EXPECT_NE(r.err.find("macro `f' used without args"), std::string::npos);
  EXPECT_EQ(r.status, 33);
  // Assertions are tested in #if.
  EXPECT_NE(r.out.find("asserted"), std::string::npos);
}

}  // namespace
