// The host layer: response files, environment options, starting an
// outside program, and the termination signals held and released.
#include "support/host/host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the host layer against real files, environment variables and child processes, inside a
// scratch directory made anew for each test. HostTest owns that directory and turns word lists
// into argument arrays and back. OutputTest adds readers for a file's text and for the whole
// directory, so a stray temporary shows up as an extra name. The output tests that write follow
// one order: open or begin the output, write and close the stream, then install it under its final
// name. Cases that must end a process do so in a forked child, and the parent judges the wait
// status.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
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

  // The words are taken by value, so their characters are writable and live until the return. The
  // call may point v at another array with another count, so the result is copied from v and argc
  // afterwards, not from argv.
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
  // A lone "@" names no file and is kept too.
  EXPECT_EQ(expand({"prog", "@" + dir + "/missing", "@"}),
            (std::vector<std::string>{"prog", "@" + dir + "/missing", "@"}));
}

TEST_F(HostTest, SelfReferenceStopsAtTheDepthLimit) {
  std::string self = dir + "/self";
  // Each expansion gives one more "x" and the same reference again. When expansion stops, the last
  // reference is left as a plain word at the end. The test does not fix the depth, only that at
  // least one level was expanded.
  write("self", "x @" + self + "\n");
  std::vector<std::string> out = expand({"prog", "@" + self});
  ASSERT_GT(out.size(), 2u);
  EXPECT_EQ(out.back(), "@" + self);
}

TEST_F(HostTest, EnvironmentOptionsGoBeforeTheArguments) {
  // The outer and doubled blanks must not produce empty words, and the quotes keep "y z" whole:
  // two words join the original two, which makes 4.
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
  // The first call changed both, so they are set back. With the variable unset, even the array
  // pointer must stay the same.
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
  // A shell would have split the name at the ';' and run "touch b", leaving a file b in the
  // current directory.
  EXPECT_NE(access("b", F_OK), 0);

  const char *fail[] = {"sh", "-c", "exit 3", nullptr};
  EXPECT_EQ(host::run_program("sh", const_cast<char *const *>(fail)), 3);
  // A program that cannot be started gives -1, which no exit status from 0 to 255 can equal.
  const char *missing[] = {"no-such-program-here", nullptr};
  EXPECT_EQ(host::run_program("no-such-program-here", const_cast<char *const *>(missing)), -1);
}

// The clean-up of the child below: the file it removes.
const char *held_test_file;
// Does nothing unless a signal is ending the run, so a file that is gone proves the signal path
// was taken.
void remove_held_test_file() {
  if (host::ending_by_signal) unlink(held_test_file);
}

// A child that raises SIGNAL with the termination signals held, then either
// releases them or exits with status 0; the clean-up removes FILE.
int run_held_child(int signal_number, bool release, const std::string &file) {
  // The signal has to end a process, so it is raised in a child and the test program only reads
  // the status.
  pid_t child = fork();
  if (child == 0) {
    held_test_file = file.c_str();
    host::clean_up_on_termination_signals(remove_held_test_file);
    host::hold_termination_signals();
    raise(signal_number);
    // Still here, with the file: the signal waits.
    if (access(file.c_str(), F_OK) != 0) _exit(3);
    if (release) host::release_termination_signals();
    // Status 4 means the release returned although a signal was waiting; status 3 above means the
    // file went while signals were still held. _exit skips the exit handlers and stream buffers
    // inherited from the test program.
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
    // The child must die of the signal itself; an ordinary exit with some nonzero status does not
    // pass.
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

// Outputs written through a temporary beside them.
class OutputTest : public HostTest {
 protected:
  // A missing file reads as "<absent>", which keeps it apart from an empty one.
  std::string read(const std::string &path) {
    std::string text;
    FILE *f = std::fopen(path.c_str(), "r");
    if (f == nullptr) return "<absent>";
    int c;
    while ((c = std::fgetc(f)) != EOF) text += static_cast<char>(c);
    std::fclose(f);
    return text;
  }
  // The names in the directory, sorted.
  std::string listing() {
    std::string names;
    FILE *p = popen(("ls " + dir).c_str(), "r");
    // Newlines become blanks, so files one and two read "one two " with a trailing blank, and an
    // empty directory reads "".
    int c;
    while ((c = std::fgetc(p)) != EOF) names += static_cast<char>(c == '\n' ? ' ' : c);
    pclose(p);
    return names;
  }
};

TEST_F(OutputTest, TheEarlierFileStaysUntilTheOutputIsInstalled) {
  std::string out = write("out", "earlier\n");
  std::FILE *f = host::open_output(out.c_str(), "w");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(host::output_in_progress(out.c_str()));
  std::fputs("new\n", f);
  ASSERT_TRUE(host::close_written_stream(f));
  // Closing the stream does not publish the new text; that waits for the install.
  EXPECT_EQ(read(out), "earlier\n");
  ASSERT_TRUE(host::install_output(out.c_str()));
  EXPECT_FALSE(host::output_in_progress(out.c_str()));
  EXPECT_EQ(read(out), "new\n");
  EXPECT_EQ(listing(), "out ");
  host::release_termination_signals();
}

TEST_F(OutputTest, ADiscardedOutputLeavesTheEarlierFileOrNone) {
  std::string out = write("out", "earlier\n");
  std::string absent = dir + "/absent";
  for (const std::string &name : {out, absent}) {
    const char *written = host::begin_output(name.c_str());
    ASSERT_NE(written, nullptr);
    EXPECT_NE(std::string(written), name);
    // Named after its output, so that one left behind says what it was.
    std::string made = written;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(made.rfind(name + "-", 0), 0u) << made;
    EXPECT_EQ(made.substr(made.size() - 4), ".tmp") << made;
    host::discard_output(name.c_str());
  }
  EXPECT_EQ(read(out), "earlier\n");
  EXPECT_EQ(listing(), "out ");
}

TEST_F(OutputTest, ADeviceIsWrittenAsItIsAndADirectoryRefused) {
  EXPECT_STREQ(host::begin_output("/dev/null"), "/dev/null");
  EXPECT_TRUE(host::install_output("/dev/null"));
  errno = 0;
  EXPECT_EQ(host::begin_output(dir.c_str()), nullptr);
  EXPECT_EQ(errno, EISDIR);
  errno = 0;
  EXPECT_EQ(host::begin_output((dir + "/nodir/out").c_str()), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(OutputTest, AReadOnlyFileIsRefusedAsAnOpenWouldRefuseIt) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  std::string out = write("out", "earlier\n");
  // The directory stays writable, so replacing the file by a rename would still work; the refusal
  // has to come from the file's own mode.
  chmod(out.c_str(), 0444);
  errno = 0;
  EXPECT_EQ(host::begin_output(out.c_str()), nullptr);
  EXPECT_EQ(errno, EACCES);
}

TEST_F(OutputTest, ALinkNamedAsTheOutputStaysALink) {
  std::string target = write("target", "earlier\n");
  std::string link = dir + "/link";
  ASSERT_EQ(symlink("target", link.c_str()), 0);
  std::FILE *f = host::open_output(link.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("new\n", f);
  ASSERT_TRUE(host::close_written_stream(f));
  ASSERT_TRUE(host::install_output(link.c_str()));
  struct stat status;
  // lstat looks at the link itself, where stat would follow it to the target.
  ASSERT_EQ(lstat(link.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(read(target), "new\n");
  host::release_termination_signals();
}

TEST_F(OutputTest, PermissionsOfTheReplacedFileOrOfANewOne) {
  std::string kept = write("kept", "earlier\n");
  std::string renewed = write("renewed", "earlier\n");
  chmod(kept.c_str(), 0604);
  chmod(renewed.c_str(), 0604);
  // The mask is fixed so that the new file's mode can be known: 0666 without 022 is 0644, which
  // differs from the 0604 of the old file. It belongs to the whole process, so it is put back
  // below.
  mode_t mask = umask(022);
  ASSERT_NE(host::begin_output(kept.c_str()), nullptr);
  ASSERT_NE(host::begin_output(renewed.c_str(), host::output_mode::of_new_file), nullptr);
  ASSERT_TRUE(host::install_output(kept.c_str()));
  ASSERT_TRUE(host::install_output(renewed.c_str()));
  umask(mask);
  struct stat status;
  ASSERT_EQ(stat(kept.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0604u);
  ASSERT_EQ(stat(renewed.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0644u);
  host::release_termination_signals();
}

TEST_F(OutputTest, AStreamMakesItsTemporaryOnlyWhenItsBytesGoOut) {
  std::string small = dir + "/small", large = dir + "/large";
  std::FILE *f = host::open_output(small.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("new\n", f);
  ASSERT_TRUE(host::close_written_stream(f));
  EXPECT_EQ(listing(), "") << "held until installed";
  ASSERT_TRUE(host::install_output(small.c_str()));
  EXPECT_EQ(read(small), "new\n");
  host::release_termination_signals();

  f = host::open_output(large.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::string block(1 << 16, 'x');
  // 17 blocks of 65536 bytes make 1114112 bytes, enough for the temporary to appear before the
  // stream is closed.
  for (int i = 0; i < 17; i++) std::fputs(block.c_str(), f);
  std::fflush(f);
  std::string names = listing();
  EXPECT_EQ(names.rfind("large-", 0), 0u) << names;
  EXPECT_NE(names.find(".tmp "), std::string::npos) << names;
  ASSERT_TRUE(host::close_written_stream(f));
  ASSERT_TRUE(host::install_output(large.c_str()));
  EXPECT_EQ(read(large).size(), 17u << 16);
  EXPECT_EQ(listing(), "large small ");
  host::release_termination_signals();
}

TEST_F(OutputTest, ACrashRemovesTheTemporary) {
  std::string out = write("out", "earlier\n");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No clean-up function is given, so removing the temporary is left to the host layer itself.
    host::clean_up_on_termination_signals(nullptr);
    std::FILE *f = host::open_output(out.c_str(), "w");
    std::string block(1 << 16, 'x');
    // 20 blocks are more than the 17 that bring out a temporary in the test above, so there is one
    // to remove when the fault comes.
    for (int i = 0; f != nullptr && i < 20; i++) std::fputs(block.c_str(), f);
    if (f != nullptr) std::fflush(f);
    // A bad memory access: the temporary goes, then the fault ends the run.
    *static_cast<volatile int *>(nullptr) = 1;
    _exit(0);
  }
  int status;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Death by a signal or a nonzero exit status both pass; only a normal end with status 0 fails.
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read(out), "earlier\n");
  EXPECT_EQ(listing(), "out ");
}

TEST_F(OutputTest, SamePathForFilesNotMadeYet) {
  // Neither file exists, so there is no file identity to compare and the answer must come from the
  // paths.
  EXPECT_TRUE(host::same_path((dir + "/x").c_str(), (dir + "/./x").c_str()));
  EXPECT_TRUE(host::same_path("zz", "./zz"));
  EXPECT_FALSE(host::same_path((dir + "/x").c_str(), (dir + "/y").c_str()));
  // A device does not count as the same path even as itself.
  EXPECT_FALSE(host::same_path("/dev/null", "/dev/null"));
}

TEST_F(OutputTest, AFileWithOtherLinksIsRenamedOverOrCopiedInto) {
  for (host::other_links links : {host::other_links::keep_old_file, host::other_links::see_new_bytes}) {
    std::string one = write("one", "earlier\n");
    std::string two = dir + "/two";
    ASSERT_EQ(link(one.c_str(), two.c_str()), 0);
    struct stat before, after;
    ASSERT_EQ(stat(one.c_str(), &before), 0);
    std::string finished = write("finished", "new\n");
    bool copied = false;
    // With keep_old_file, "one" becomes a different file and "two" keeps the earlier text. With
    // see_new_bytes, the text is copied into the existing file, so its identity stays and both
    // names show it. Either way "finished" is gone afterwards.
    ASSERT_TRUE(host::put_file_in_place(finished.c_str(), one.c_str(), &copied, links));
    ASSERT_EQ(stat(one.c_str(), &after), 0);
    bool see = links == host::other_links::see_new_bytes;
    EXPECT_EQ(copied, see);
    EXPECT_EQ(host::same_identity(before, after), see);
    EXPECT_EQ(read(one), "new\n");
    EXPECT_EQ(read(two), see ? "new\n" : "earlier\n");
    EXPECT_EQ(listing(), "one two ");
    // Both names go before the next round, since link fails when "two" already exists.
    unlink(one.c_str());
    unlink(two.c_str());
  }
}

}  // namespace
