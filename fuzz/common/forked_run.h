// Runs a program's entry on one input in a child process, for the fuzz
// targets of whole programs: the programs keep their state in globals and
// end through exit, so each input gets a fresh process. The child sends its
// coverage counters back through a pipe before it exits, so that the fuzzer
// is still guided by what the input reached. A child that dies without
// sending them (a sanitizer report, a signal, a time limit) is a failure:
// its messages are copied to standard error and the fuzzer is stopped.
// Run the targets with -rss_limit_mb=0: without the fuzzer's memory thread no
// lock can be held by another thread when the child is forked.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The bounds of the coverage counters (fuzz/common/counters.cc).
uint8_t *fuzz_counters_begin();
uint8_t *fuzz_counters_end();

namespace fuzz_support {

inline int counters_fd = -1;

inline void send_counters() {
  if (counters_fd < 0) return;
  const uint8_t *p = fuzz_counters_begin();
  size_t left = static_cast<size_t>(fuzz_counters_end() - fuzz_counters_begin());
  while (left > 0) {
    ssize_t n = write(counters_fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  close(counters_fd);
  counters_fd = -1;
}

// Run at the child's exit, after the program's own exit routines: the
// counters go to the parent and the child ends at once, before the fuzzer's
// own exit routine would take the exit for a failure of the target.
inline void finish_child() {
  send_counters();
  _exit(0);
}

// A fresh scratch directory for the whole fuzzing run.
inline const std::string &work_dir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/orv-fuzz-XXXXXX";
    const char *made = mkdtemp(tmpl);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return dir;
}

inline void write_file(const std::string &path, const uint8_t *data, size_t size) {
  FILE *f = fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  if (size > 0 && fwrite(data, 1, size, f) != size) {
  }
  fclose(f);
}

// Runs ENTRY with ARGS (ARGS[0] is the program name) in the work directory,
// standard input from STDIN_PATH (or /dev/null), output discarded.
inline void run_forked(int (*entry)(int, char **), const std::vector<std::string> &args,
                       const std::string &stdin_path = "/dev/null") {
  const std::string log = work_dir() + "/child.log";
  size_t size = static_cast<size_t>(fuzz_counters_end() - fuzz_counters_begin());
  int fds[2];
  if (pipe(fds) != 0) return;
  fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid == 0) {
    close(fds[0]);
    counters_fd = fds[1];
    if (chdir(work_dir().c_str()) != 0) _exit(1);
    int in = open(stdin_path.c_str(), O_RDONLY);
    int out = open("/dev/null", O_WRONLY);
    int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(1);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    signal(SIGALRM, SIG_DFL);
    alarm(30);
    atexit(finish_child);
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    exit(entry(static_cast<int>(args.size()), argv.data()));
  }
  close(fds[1]);
  std::vector<uint8_t> counters(size);
  size_t got = 0;
  while (got < size) {
    ssize_t n = read(fds[0], counters.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;  // the fuzzer's timer
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  for (size_t i = 0; i < got; i++) {
    unsigned sum = fuzz_counters_begin()[i] + counters[i];
    fuzz_counters_begin()[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
  }
  if (got < size || !WIFEXITED(status)) {
    fprintf(stderr, "child failed (%s %d); its messages:\n",
            WIFSIGNALED(status) ? "signal" : "status",
            WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    FILE *f = fopen(log.c_str(), "r");
    if (f != nullptr) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) fwrite(buffer, 1, n, stderr);
      fclose(f);
    }
    abort();
  }
}

}  // namespace fuzz_support
