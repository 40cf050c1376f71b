// The host layer: response files, environment options, starting an
// outside program, and the termination signals held and released.
#include "support/host/host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hosttestXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

  std::string write(const std::string &name, const std::string &text) {
    std::string path = dir + "/" + name;
    FILE *f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
  }

  static std::vector<std::string> expand(std::vector<std::string> words) {
    std::vector<char *> argv;
    for (auto &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    char **v = argv.data();
    host::expand_arguments(&argc, &v);
    return std::vector<std::string>(v, v + argc);
  }

  std::string dir;
};

TEST_F(HostTest, ResponseFilesExpandWithQuotesEscapesAndNesting) {
  std::string inner = write("inner", "-c 'd e'\n");
  std::string outer = write("outer", "-a \"b \\\"q\\\"\"\tx\\ y @" + inner + " 'it''s'\n");
  EXPECT_EQ(expand({"prog", "first", "@" + outer, "last"}),
            (std::vector<std::string>{"prog", "first", "-a", "b \"q\"", "x y", "-c", "d e", "its",
                                      "last"}));
}

TEST_F(HostTest, UnreadableResponseFileStaysAnArgument) {
  EXPECT_EQ(expand({"prog", "@" + dir + "/missing", "@"}),
            (std::vector<std::string>{"prog", "@" + dir + "/missing", "@"}));
}

TEST_F(HostTest, SelfReferenceStopsAtTheDepthLimit) {
  std::string self = dir + "/self";
  write("self", "x @" + self + "\n");
  std::vector<std::string> out = expand({"prog", "@" + self});
  ASSERT_GT(out.size(), 2u);
  EXPECT_EQ(out.back(), "@" + self);
}

TEST_F(HostTest, EnvironmentOptionsGoBeforeTheArguments) {
  setenv("HOST_TEST_OPTS", " -x  'y z' ", 1);
  std::string p = "prog", a = "file";
  char *argv[] = {p.data(), a.data(), nullptr};
  int argc = 2;
  char **v = argv;
  host::environment_options("HOST_TEST_OPTS", &argc, &v);
  ASSERT_EQ(argc, 4);
  EXPECT_STREQ(v[1], "-x");
  EXPECT_STREQ(v[2], "y z");
  EXPECT_STREQ(v[3], "file");
  unsetenv("HOST_TEST_OPTS");
  argc = 2;
  v = argv;
  host::environment_options("HOST_TEST_OPTS", &argc, &v);
  EXPECT_EQ(argc, 2);
  EXPECT_EQ(v, argv);
}

TEST_F(HostTest, RunProgramPassesArgumentsVerbatimAndReportsStatus) {
  // The argument is not interpreted by a shell: the file name with a ';'
  // reaches the program as one word.
  std::string marker = dir + "/a;touch b";
  const char *touch[] = {"touch", marker.c_str(), nullptr};
  EXPECT_EQ(host::run_program("touch", const_cast<char *const *>(touch)), 0);
  EXPECT_EQ(access(marker.c_str(), F_OK), 0);
  EXPECT_NE(access("b", F_OK), 0);

  const char *fail[] = {"sh", "-c", "exit 3", nullptr};
  EXPECT_EQ(host::run_program("sh", const_cast<char *const *>(fail)), 3);
  const char *missing[] = {"no-such-program-here", nullptr};
  EXPECT_EQ(host::run_program("no-such-program-here", const_cast<char *const *>(missing)), -1);
}

// The clean-up of the child below: the file it removes.
const char *held_test_file;
void remove_held_test_file() {
  if (host::ending_by_signal) unlink(held_test_file);
}

// A child that raises SIGNAL with the termination signals held, then either
// releases them or exits with status 0; the clean-up removes FILE.
int run_held_child(int signal_number, bool release, const std::string &file) {
  pid_t child = fork();
  if (child == 0) {
    held_test_file = file.c_str();
    host::clean_up_on_termination_signals(remove_held_test_file);
    host::hold_termination_signals();
    raise(signal_number);
    // Still here, with the file: the signal waits.
    if (access(file.c_str(), F_OK) != 0) _exit(3);
    if (release) host::release_termination_signals();
    _exit(release ? 4 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST_F(HostTest, HeldSignalsWaitUntilReleasedOrTheExit) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    // Released, the signal runs the clean-up and ends the program.
    std::string file = write("out", "x");
    int status = run_held_child(signal_number, true, file);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_NE(access(file.c_str(), F_OK), 0);
    // Never released, the run ends by its own status with the file.
    file = write("out", "x");
    status = run_held_child(signal_number, false, file);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(access(file.c_str(), F_OK), 0);
  }
}

}  // namespace
