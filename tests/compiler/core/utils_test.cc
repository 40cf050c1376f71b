// The compiler's run-time services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "tests/compiler/support/stderr_text.h"

using namespace compiler;

namespace {

// Runs the helpers directly and compares return values, written text, captured diagnostics or the
// exit of a child process. Output helpers go through written(), which gives them a memory stream
// and returns what arrived there. The stream gets one byte less than the zeroed buffer, so a
// terminator always remains, and fclose must come before the buffer is read because output may
// still sit in the stream. Tests share process-wide state such as quiet_flag, progname and the
// signal handlers.
std::string written(void (*write)(FILE *, const char *), const char *text) {
  char buffer[256] = {};
  FILE *f = fmemopen(buffer, sizeof buffer - 1, "w");
  write(f, text);
  std::fclose(f);
  return buffer;
}

TEST(Utils, Logarithms) {
  struct {
    unsigned x;
    int exact, floor;
  } cases[] = {{0, -1, -1}, {1, 0, 0}, {6, -1, 2}, {8, 3, 3}, {0x80000000u, 31, 31},
               {0xFFFFFFFFu, -1, 31}};
  // 6 lies between 4 and 8, so the exact logarithm is -1 and the floor is 2; zero has neither, and
  // both give -1.
  for (auto c : cases) {
    EXPECT_EQ(exact_log2_wide(c.x), c.exact) << c.x;
    EXPECT_EQ(floor_log2_wide(c.x), c.floor) << c.x;
  }
}

TEST(Utils, StripOffEnding) {
  struct {
    const char *in, *out;
  } cases[] = {{"x.c", "x"},         {"x.cc", "x"},       {"x.cxx", "x"}, {"x.cxxx", "x.cxxx"},
               {".c", ".c"},         {"src/a.cpp", "src/a"}, {"a.b.c", "a.b"}, {"abc", "abc"}};
  for (auto c : cases) {
    // The ending is cut in place, so each literal needs a writable copy; 32 bytes must hold the
    // longest input.
    char name[32];
    std::strcpy(name, c.in);
    strip_off_ending(name, static_cast<int>(std::strlen(name)));
    EXPECT_STREQ(name, c.out) << c.in;
  }
}

TEST(Utils, FileDirectiveAndQuotedString) {
  EXPECT_EQ(written(output_file_directive, "dir/sub/a.c"), "\t.file\t\"a.c\"\n");
  EXPECT_EQ(written(output_file_directive, "dir\\a.c"), "\t.file\t\"dir\\\\a.c\"\n");
  EXPECT_EQ(written(output_quoted_string, "say \"hi\"\t"), "\"say \\\"hi\\\"\t\"");
}

TEST(Utils, TimeReportLine) {
  std::string report = compiler::testing::diagnostics_of([] {
    // Times are in microseconds: 1500000 prints as 1.500000.
    print_time("parse", 1500000);
    print_time("jump", 42);
  });
  EXPECT_EQ(report, "time in parse: 1.500000\ntime in jump: 0.000042\n");
  quiet_flag = 1;
  EXPECT_EQ(get_run_time(), 0);
  quiet_flag = 0;
}

TEST(Utils, FloatingTrapReturnsToTheProtectedCaller) {
  std::signal(SIGFPE, float_signal);
  volatile int trapped = 0;
  sigjmp_buf handler;
  if (sigsetjmp(handler, 1)) {
    trapped = 1;
  } else {
    set_float_handler(handler);
    EXPECT_EQ(float_handled, 1);
    std::raise(SIGFPE);
  }
  // The jump buffer is a local of this test, so the handler must be dropped before the function
  // returns.
  set_float_handler(nullptr);
  EXPECT_EQ(trapped, 1);
  EXPECT_EQ(float_handled, 0);

  // The signal is unblocked again: a second protected trap works too.
  trapped = 0;
  if (sigsetjmp(handler, 1)) {
    trapped = 1;
  } else {
    set_float_handler(handler);
    // If SIGFPE were still blocked after the first jump, this signal would stay pending and
    // trapped would remain 0.
    std::raise(SIGFPE);
  }
  set_float_handler(nullptr);
  EXPECT_EQ(trapped, 1);
}

TEST(UtilsDeath, UnprotectedTrapAborts) {
  EXPECT_DEATH(
      {
        std::signal(SIGFPE, float_signal);
        set_float_handler(nullptr);
        std::raise(SIGFPE);
      },
      "");
}

TEST(UtilsDeath, ClosedPipeAndExhaustedMemoryAreFatal) {
  progname = "morvin";
  input_filename = nullptr;
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, pipe_closed);
        std::raise(SIGPIPE);
      },
      ::testing::ExitedWithCode(33), "^morvin: output pipe has been closed\n$");
  // Not anchored at the start: a sanitizer build reports the failed
  // allocation first.
  EXPECT_EXIT(xmalloc(SIZE_MAX / 2), ::testing::ExitedWithCode(33),
              "morvin: virtual memory exhausted\n$");
  EXPECT_EXIT(open_dump_file("/nonexistent/dir/x", ".rtl"), ::testing::ExitedWithCode(33),
              "^morvin: /nonexistent/dir/x.rtl: No such file or directory\n$");
}

TEST(Utils, WorkingDirectoryChecksPwd) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // A PWD naming another directory is not believed.
  setenv("PWD", "/", 1);
  if (std::strcmp(cwd, "/") == 0) GTEST_SKIP() << "running in /";
  // PWD has to be set before the first call in the process, since a cached answer would hide the
  // check.
  char *pwd = getpwd();
  ASSERT_NE(pwd, nullptr);
  EXPECT_STREQ(pwd, cwd);
  // The answer is cached.
  EXPECT_EQ(getpwd(), pwd);
}

}  // namespace
