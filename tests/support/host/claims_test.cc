// The host's record of a run's inputs and outputs: inputs noted by what
// they name, outputs claimed and refused on a noted input or on another
// output's path, and an input noted later found out as an output. The
// record lasts for the process, so every file the cases make stays until
// the last case ends: a removed file's identity could come back as that of
// a new one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/host/host.h"

namespace {

class ClaimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/hostclaimXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = new std::string(pattern);
  }
  static void TearDownTestSuite() {
    std::system(("rm -rf " + *dir).c_str());
    delete dir;
  }
  static std::string path(const std::string &name) { return *dir + "/" + name; }
  static std::string write(const std::string &name) {
    std::string p = path(name);
    FILE *f = std::fopen(p.c_str(), "w");
    std::fputs(name.c_str(), f);
    std::fclose(f);
    return p;
  }
  static std::string *dir;
};

std::string *ClaimTest::dir;

TEST_F(ClaimTest, AnInputIsNotedByWhatItNames) {
  std::string read_one = write("read");
  std::string other = write("other");
  std::string alias = path("alias");
  ASSERT_EQ(link(read_one.c_str(), alias.c_str()), 0);
  host::note_input(read_one.c_str());
  host::note_input(path("absent").c_str());
  EXPECT_TRUE(host::is_noted_input(alias.c_str()));
  EXPECT_TRUE(host::is_noted_input(path("./read").c_str()));
  EXPECT_FALSE(host::is_noted_input(other.c_str()));
  EXPECT_FALSE(host::is_noted_input(path("absent").c_str()));
  struct stat status;
  ASSERT_EQ(stat(other.c_str(), &status), 0);
  host::note_input(status, "first");
  host::note_input(status, "second");
  const char *name = nullptr;
  EXPECT_TRUE(host::is_noted_input(status, &name));
  EXPECT_STREQ(name, "first");
  EXPECT_TRUE(host::is_noted_input(other.c_str(), &name));
  EXPECT_STREQ(name, "first");
}

// Every name that leads to a noted input's file is refused as an output,
// with the input's name as noted; the file stays as it was.
TEST_F(ClaimTest, AnOutputOnANotedInputIsRefusedByAnyName) {
  std::string input = write("input.s");
  std::string hard = path("hard.s"), soft = path("soft.s");
  ASSERT_EQ(link(input.c_str(), hard.c_str()), 0);
  ASSERT_EQ(symlink("input.s", soft.c_str()), 0);
  host::note_input(input.c_str(), "input.s");
  for (const std::string &name : {input, hard, soft, path("./input.s")}) {
    host::output_refusal refused = host::claim_output(name.c_str());
    EXPECT_EQ(refused.clash, host::output_clash::noted_input) << name;
    EXPECT_STREQ(refused.other, "input.s") << name;
  }
  // begin_output and open_output refuse it too, with the reason.
  host::output_refusal refused;
  errno = 0;
  EXPECT_EQ(host::begin_output(hard.c_str(), host::output_mode::of_replaced_file, &refused), nullptr);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(refused.clash, host::output_clash::noted_input);
  refused = {};
  EXPECT_EQ(host::open_output(soft.c_str(), "w", &refused), nullptr);
  EXPECT_EQ(refused.clash, host::output_clash::noted_input);
  EXPECT_FALSE(host::output_in_progress(soft.c_str()));
  struct stat status;
  ASSERT_EQ(lstat(soft.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// Two outputs on one path, whether the file is there or not yet, and the
// same name claimed twice: the second is refused with the first's name.
// A device takes any number of outputs, and an output that ends frees its
// path.
TEST_F(ClaimTest, AnOutputOnAnotherOutputsPathIsRefused) {
  std::string existing = write("old.o");
  std::string link_to_it = path("to-old.o");
  ASSERT_EQ(symlink("old.o", link_to_it.c_str()), 0);
  std::string fresh = path("new.o");
  struct { std::string first, second; } cases[] = {
      {existing, existing}, {existing, link_to_it}, {fresh, fresh}, {fresh, path("./new.o")}};
  for (const auto &c : cases) {
    EXPECT_EQ(host::claim_output(c.first.c_str()).clash, host::output_clash::none) << c.first;
    host::output_refusal refused = host::claim_output(c.second.c_str());
    EXPECT_EQ(refused.clash, host::output_clash::other_output) << c.second;
    EXPECT_EQ(std::string(refused.other != nullptr ? refused.other : ""), c.first);
    // The claimed output itself is begun and ended as before.
    ASSERT_NE(host::begin_output(c.first.c_str()), nullptr);
    host::discard_output(c.first.c_str());
  }
  EXPECT_EQ(host::claim_output(fresh.c_str()).clash, host::output_clash::none);
  EXPECT_EQ(host::claim_output("/dev/null").clash, host::output_clash::none);
  EXPECT_EQ(host::claim_output("/dev/null").clash, host::output_clash::none);
  host::discard_output(fresh.c_str());
  EXPECT_EQ(access(fresh.c_str(), F_OK), -1);
}

// An input noted once an output is claimed is found out as that output: by
// the file of its name, or by the new file being written for it.
TEST_F(ClaimTest, AnInputNotedLaterIsFoundOutAsAnOutput) {
  std::string replaced = write("replaced.o");
  std::string fresh = path("fresh.o");
  ASSERT_EQ(host::claim_output(replaced.c_str()).clash, host::output_clash::none);
  const char *written = host::begin_output(fresh.c_str());
  ASSERT_NE(written, nullptr);
  std::string temporary = written;
  EXPECT_EQ(host::note_input(path("./replaced.o").c_str()), std::string(replaced));
  EXPECT_EQ(host::note_input(temporary.c_str()), std::string(fresh));
  EXPECT_EQ(host::note_input(write("plain.s").c_str()), nullptr);
  EXPECT_EQ(host::note_input(path("absent.s").c_str()), nullptr);
  host::discard_output(fresh.c_str());
  host::discard_output(replaced.c_str());
  // Ended, the output no longer claims the file.
  EXPECT_EQ(host::note_input(replaced.c_str()), nullptr);
}

}  // namespace
