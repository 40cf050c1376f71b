// The shared option parser: orderings, clusters, long options with
// abbreviations, and its messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/util/util.h"

namespace util {

namespace {

// An argument vector the parser may permute.
struct args {
  // The pointers are taken only once storage holds its final strings, and storage is not changed
  // afterwards, so they stay valid. The parser reorders ptrs alone. A copy of this object would
  // still point into the first one's strings.
  explicit args(std::vector<std::string> words) : storage(std::move(words)) {
    for (auto &w : storage) ptrs.push_back(w.data());
    // The closing null stands at argv[argc], as in a real main; argc() counts storage and so
    // leaves it out.
    ptrs.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(storage.size()); }
  char **argv() { return ptrs.data(); }
  // Reads through ptrs, so it shows the word now at position i, after any permuting. i must be
  // below argc(), since the entry there is null and cannot make a string.
  std::string at(int i) const { return ptrs[i]; }
  std::vector<std::string> storage;
  std::vector<char *> ptrs;
};

// "verbose" and "version" share the prefix "ver", which makes --ver ambiguous while --verb is not.
// The other two rows give one required and one optional argument, and the null row ends the table.
const option_long verbose_version[] = {
    {"verbose", no_argument, nullptr, 'v'},
    {"version", no_argument, nullptr, 'V'},
    {"output", required_argument, nullptr, 'o'},
    {"level", optional_argument, nullptr, 'l'},
    {nullptr, 0, nullptr, 0},
};

class OptionParseTest : public ::testing::Test {
 protected:
  // The parser keeps its position and settings in globals, so each test must start from a reset.
  // An inherited POSIXLY_CORRECT would switch off the permuting that several tests expect, and
  // opterr is restored because one test clears it.
  void SetUp() override {
    unsetenv("POSIXLY_CORRECT");
    option_parse_reset();
    opterr = 1;
  }
  // Keeps the variable set by one test from reaching tests outside this fixture in the same
  // process.
  void TearDown() override { unsetenv("POSIXLY_CORRECT"); }
};

TEST_F(OptionParseTest, PermuteCollectsOptionsAndMovesOperandsBehind) {
  args a({"prog", "-a", "x", "-b", "1", "y"});
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:"), 'a');
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:"), 'b');
  EXPECT_STREQ(optarg, "1");
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:"), -1);
  // The vector is now prog -a -b 1 x y, so the first operand stands at index 4, and x still comes
  // before y.
  EXPECT_EQ(optind, 4);
  EXPECT_EQ(a.at(1), "-a");
  EXPECT_EQ(a.at(2), "-b");
  EXPECT_EQ(a.at(3), "1");
  EXPECT_EQ(a.at(4), "x");
  EXPECT_EQ(a.at(5), "y");
}

TEST_F(OptionParseTest, PosixlyCorrectStopsAtFirstOperand) {
  setenv("POSIXLY_CORRECT", "1", 1);
  args a({"prog", "-a", "x", "-b", "1", "y"});
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:"), 'a');
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:"), -1);
  // Nothing was moved: the scan halts on x at index 2, and -b with its argument stays behind it
  // unread.
  EXPECT_EQ(optind, 2);
  EXPECT_EQ(a.at(optind), "x");
}

TEST_F(OptionParseTest, PlusAndMinusSelectOrderings) {
  // A leading plus stops at the first operand, so x at index 1 ends the scan before -a is seen.
  args a({"prog", "x", "-a"});
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "+a"), -1);
  EXPECT_EQ(optind, 1);

  // The globals still describe the scan of the first vector; without a reset the second scan would
  // start from that state.
  option_parse_reset();
  args b({"prog", "x", "-a", "y"});
  // With a leading minus, operands are not moved but handed out in place, as code 1 with the word
  // in optarg.
  EXPECT_EQ(option_parse(b.argc(), b.argv(), "-a"), 1);
  EXPECT_STREQ(optarg, "x");
  EXPECT_EQ(option_parse(b.argc(), b.argv(), "-a"), 'a');
  EXPECT_EQ(option_parse(b.argc(), b.argv(), "-a"), 1);
  EXPECT_STREQ(optarg, "y");
  EXPECT_EQ(option_parse(b.argc(), b.argv(), "-a"), -1);
}

TEST_F(OptionParseTest, DoubleDashEndsOptionsAndKeepsOperandsInOrder) {
  args a({"prog", "x", "-a", "--", "-b", "y"});
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab"), 'a');
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab"), -1);
  // The vector has become prog -a -- x -b y. Index 3 is just past the double dash, and -b after it
  // counts as an operand although b is a known letter.
  EXPECT_EQ(optind, 3);
  EXPECT_EQ(a.at(3), "x");
  EXPECT_EQ(a.at(4), "-b");
  EXPECT_EQ(a.at(5), "y");
}

TEST_F(OptionParseTest, ClustersAndArguments) {
  // In -ab1 the letter a takes no argument, so the scan goes on to b, which takes the rest of the
  // word, "1". Nothing follows d in its word, so it takes the next one, "val".
  args a({"prog", "-ab1", "-c", "-d", "val"});
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:cd:"), 'a');
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:cd:"), 'b');
  EXPECT_STREQ(optarg, "1");
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:cd:"), 'c');
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:cd:"), 'd');
  EXPECT_STREQ(optarg, "val");
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "ab:cd:"), -1);
}

TEST_F(OptionParseTest, OptionalArgumentOnlyFromTheSameWord) {
  args a({"prog", "-ofile", "-o", "next"});
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "o::"), 'o');
  EXPECT_STREQ(optarg, "file");
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "o::"), 'o');
  // The second -o has nothing attached, so optarg is null and "next" is left as an operand; a
  // single colon in the letters would have consumed it.
  EXPECT_EQ(optarg, nullptr);
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "o::"), -1);
  EXPECT_EQ(a.at(optind), "next");
}

// words[0] is the program name that opens each message, and words[1] is the option under test.
struct message_case {
  std::vector<std::string> words;
  const char *letters;
  int result;
  const char *message;
};

TEST_F(OptionParseTest, ErrorsPrintTheirMessages) {
  // The paired rows for --output and -b differ in a leading colon in the letters: it turns the
  // result from '?' into ':' but leaves the message as it is. The -: row shows that a colon in the
  // letters is a marker, not an option.
  const message_case cases[] = {
      {{"prog", "--ver"}, "", '?', "prog: option `--ver' is ambiguous\n"},
      {{"prog", "--verbose=3"}, "", '?', "prog: option `--verbose' doesn't allow an argument\n"},
      {{"prog", "--output"}, "", '?', "prog: option `--output' requires an argument\n"},
      {{"prog", "--output"}, ":", ':', "prog: option `--output' requires an argument\n"},
      {{"prog", "--bogus"}, "", '?', "prog: unrecognized option `--bogus'\n"},
      {{"prog", "-z"}, "a", '?', "prog: illegal option -- z\n"},
      {{"prog", "-b"}, "b:", '?', "prog: option requires an argument -- b\n"},
      {{"prog", "-b"}, ":b:", ':', "prog: option requires an argument -- b\n"},
      {{"prog", "-:"}, "a:", '?', "prog: illegal option -- :\n"},
  };
  for (const auto &c : cases) {
    // Each row parses a new vector from its first word, so the position left by the previous row
    // must go.
    option_parse_reset();
    args a(c.words);
    testing::internal::CaptureStderr();
    int r = option_parse_long(a.argc(), a.argv(), c.letters, verbose_version, nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, c.result) << c.words[1] << " " << c.letters;
    EXPECT_EQ(err, c.message) << c.words[1] << " " << c.letters;
  }
}

TEST_F(OptionParseTest, LongOnlyMessagesNameTheSingleDash) {
  args a({"prog", "-verbose=1"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(option_parse_long_only(a.argc(), a.argv(), "", verbose_version, nullptr), '?');
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "prog: option `-verbose' doesn't allow an argument\n");

  option_parse_reset();
  // With no short letters given, -bogus cannot fall back to a cluster and is reported as a long
  // option.
  args b({"prog", "-bogus"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(option_parse_long_only(b.argc(), b.argv(), "", verbose_version, nullptr), '?');
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "prog: unrecognized option `-bogus'\n");
}

TEST_F(OptionParseTest, OpterrZeroSilencesMessages) {
  // Overrides the 1 from SetUp. Only the text disappears: the result is still '?' and optopt still
  // names the letter.
  opterr = 0;
  args a({"prog", "-z"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(option_parse(a.argc(), a.argv(), "a"), '?');
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(optopt, 'z');
}

TEST_F(OptionParseTest, LongOptionsAbbreviateAndTakeArguments) {
  int index = -1;
  int flag = 0;
  // The "quiet" row has a flag pointer, so a match stores 7 there and returns 0 instead of the
  // value; the rows with a null pointer return theirs.
  const option_long with_flag[] = {
      {"verbose", no_argument, nullptr, 'v'},
      {"version", no_argument, nullptr, 'V'},
      {"quiet", no_argument, &flag, 7},
      {"output", required_argument, nullptr, 'o'},
      {"level", optional_argument, nullptr, 'l'},
      {nullptr, 0, nullptr, 0},
  };
  // Four letters are enough to tell --verb from --version. --out takes the next word, while the
  // bare --level does not take --level=2, because an optional argument must be joined with an
  // equals sign.
  args a({"prog", "--verb", "--version", "--qu", "--out", "f", "--output=g", "--level",
          "--level=2", "file"});
  EXPECT_EQ(option_parse_long(a.argc(), a.argv(), "", with_flag, &index), 'v');
  // index receives the row number of the match in the table, here 0 for "verbose" and then 1 for
  // "version".
  EXPECT_EQ(index, 0);
  EXPECT_EQ(option_parse_long(a.argc(), a.argv(), "", with_flag, &index), 'V');
  EXPECT_EQ(index, 1);
  EXPECT_EQ(option_parse_long(a.argc(), a.argv(), "", with_flag, &index), 0);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(option_parse_long(a.argc(), a.argv(), "", with_flag, &index), 'o');
  EXPECT_STREQ(optarg, "f");
  EXPECT_EQ(option_parse_long(a.argc(), a.argv(), "", with_flag, &index), 'o');
  EXPECT_STREQ(optarg, "g");
  EXPECT_EQ(option_parse_long(a.argc(), a.argv(), "", with_flag, &index), 'l');
  EXPECT_EQ(optarg, nullptr);
  EXPECT_EQ(option_parse_long(a.argc(), a.argv(), "", with_flag, &index), 'l');
  EXPECT_STREQ(optarg, "2");
  EXPECT_EQ(option_parse_long(a.argc(), a.argv(), "", with_flag, &index), -1);
  EXPECT_EQ(a.at(optind), "file");
}

TEST_F(OptionParseTest, LongOnlyFallsBackToShortOptions) {
  // No long name starts with "vx", so that word is read as the cluster v, x. -output matches the
  // table; o is not among the short letters, so its result can only come from there.
  args a({"prog", "-vx", "-output", "o"});
  EXPECT_EQ(option_parse_long_only(a.argc(), a.argv(), "vx", verbose_version, nullptr), 'v');
  EXPECT_EQ(option_parse_long_only(a.argc(), a.argv(), "vx", verbose_version, nullptr), 'x');
  EXPECT_EQ(option_parse_long_only(a.argc(), a.argv(), "vx", verbose_version, nullptr), 'o');
  EXPECT_STREQ(optarg, "o");
}

}  // namespace
}  // namespace util
