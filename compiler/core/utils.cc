// Run-time services shared by the compilers.
#include "compiler/core/utils.h"

#include <sys/stat.h>
#include <sys/times.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"

namespace compiler {

// Supplies process-level helpers: CPU timing, checked allocation, bit arithmetic, trap recovery,
// assembler text and the working directory. Most keep no state. The exceptions are the trap pair,
// where set_float_handler stores a jump buffer that float_signal later consumes, and getpwd, which
// caches its result. Allocation failures go to fatal, so callers in this code use the returned
// blocks unchecked.
int float_handled;
sigjmp_buf float_handler;

int get_run_time() {
  if (quiet_flag) return 0;
  struct tms t;
  times(&t);
  // Scale the clock's ticks to hundredths of a second, then to microseconds.
  long ticks_per_second = sysconf(_SC_CLK_TCK);
  if (ticks_per_second <= 0) ticks_per_second = 100;
  // Widened before multiplying so the product cannot overflow a 32-bit long. With 100 ticks per
  // second, 7 ticks give 7 hundredths, returned as 70000.
  long long hundredths = (static_cast<long long>(t.tms_utime) + t.tms_stime) * 100 /
                         ticks_per_second;
  return static_cast<int>(hundredths * 10000);
}

void print_time(const char *name, int total) {
  std::fprintf(stderr, "time in %s: %d.%06d\n", name, total / 1000000, total % 1000000);
}

void *xmalloc(size_t size) {
  void *block = std::malloc(size);
  if (!block && size != 0) fatal("virtual memory exhausted");
  // malloc(0) may return null legitimately, so a one-byte block stands in for it.
  if (!block) block = std::malloc(1);
  return block;
}

void *xrealloc(void *block, size_t size) {
  void *result = std::realloc(block, size);
  if (!result && size != 0) fatal("virtual memory exhausted");
  return result;
}

void *xcalloc(size_t count, size_t size) {
  void *block = std::calloc(count, size);
  if (!block && count != 0 && size != 0) fatal("virtual memory exhausted");
  if (!block) block = std::calloc(1, 1);
  return block;
}

int exact_log2_wide(unsigned x) {
  // x & -x isolates the lowest set bit: 8 passes and yields 3, while 12 gives 4 and is rejected.
  if (x == 0 || x != (x & -x)) return -1;
  int n = -1;
  for (; x; x >>= 1) n++;
  return n;
}

int floor_log2_wide(unsigned x) {
  int n = -1;
  for (; x; x >>= 1) n++;
  return n;
}

void set_float_handler(sigjmp_buf handler) {
  float_handled = handler != nullptr;
  if (handler) std::memcpy(float_handler, handler, sizeof(sigjmp_buf));
}

void float_signal(int) {
  if (!float_handled) std::abort();
  // Some systems reset a signal to its default action on delivery, so the handler installs itself
  // again before jumping away.
  std::signal(SIGFPE, float_signal);
  // Each armed handler serves one trap; another before set_float_handler is called again aborts.
  float_handled = 0;
  siglongjmp(float_handler, 1);
}

void pipe_closed(int) { fatal("output pipe has been closed"); }

void strip_off_ending(char *name, int len) {
  // The shortest suffix is tried first, and the length tests keep at least one character before
  // the dot: "a.cc" becomes "a", but ".c" stays whole.
  if (len > 2 && name[len - 2] == '.')
    name[len - 2] = 0;
  else if (len > 3 && name[len - 3] == '.')
    name[len - 3] = 0;
  else if (len > 4 && name[len - 4] == '.')
    name[len - 4] = 0;
}

void output_quoted_string(FILE *stream, const char *string) {
  std::putc('"', stream);
  for (const char *p = string; *p; p++) {
    if (*p == '"' || *p == '\\') std::putc('\\', stream);
    std::putc(*p, stream);
  }
  std::putc('"', stream);
}

void output_file_directive(FILE *stream, const char *name) {
  const char *base = std::strrchr(name, '/');
  base = base ? base + 1 : name;
  std::fputs("\t.file\t", stream);
  output_quoted_string(stream, base);
  std::fputs("\n", stream);
}

FILE *open_dump_file(const char *base, const char *suffix) {
  size_t base_len = std::strlen(base);
  size_t suffix_len = std::strlen(suffix);
  char *name = static_cast<char *>(xmalloc(base_len + suffix_len + 1));
  std::memcpy(name, base, base_len);
  std::memcpy(name + base_len, suffix, suffix_len + 1);
  FILE *f = std::fopen(name, "w");
  if (!f) pfatal_with_name(name);
  std::free(name);
  return f;
}

char *getpwd() {
  static char *pwd;
  static int failure_errno;

  if (pwd) return pwd;
  if (failure_errno) {
    errno = failure_errno;
    return nullptr;
  }

  char *env = std::getenv("PWD");
  struct stat dot_stat, pwd_stat;
  // PWD can be stale, so it is accepted only if its device and inode match those of ".".
  if (env && env[0] == '/' && stat(env, &pwd_stat) == 0 && stat(".", &dot_stat) == 0 &&
      dot_stat.st_dev == pwd_stat.st_dev && dot_stat.st_ino == pwd_stat.st_ino) {
    pwd = env;
    return pwd;
  }

  for (size_t size = 100;; size *= 2) {
    char *buffer = static_cast<char *>(xmalloc(size));
    if (getcwd(buffer, size)) {
      pwd = buffer;
      return pwd;
    }
    int e = errno;
    std::free(buffer);
    // ERANGE means only that the buffer was too small, so the loop retries with 200, 400 and so
    // on; any other error is remembered and reported again by later calls.
    if (e != ERANGE) {
      failure_errno = e;
      errno = e;
      return nullptr;
    }
  }
}

}  // namespace compiler
