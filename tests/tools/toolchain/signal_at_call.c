/* Preloaded into a program under test, this library stands in for a signal
   that comes at an exact moment: it counts the program's calls that make,
   write, rename, close or remove files, and its exit, and right after the
   call numbered ORV_SIGNAL_AT (right before, for the exit) it raises the
   signal numbered ORV_SIGNAL_NUMBER. The program's own handler then meets
   it exactly as a signal sent from outside at that moment. Without
   ORV_SIGNAL_AT nothing is raised; ORV_SIGNAL_COUNT names a file that
   receives the number of calls counted over the whole run. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static long calls;
static long signal_at = -1;
static int signal_number = SIGINT;
static int count_written;

__attribute__((constructor)) static void read_settings(void) {
  const char *at = getenv("ORV_SIGNAL_AT");
  const char *number = getenv("ORV_SIGNAL_NUMBER");
  if (at != NULL) signal_at = atol(at);
  if (number != NULL) signal_number = atoi(number);
}

static void moment(void) {
  if (++calls == signal_at) raise(signal_number);
}

static void write_count(void) {
  const char *name = getenv("ORV_SIGNAL_COUNT");
  if (name == NULL || count_written) return;
  count_written = 1;
  int (*real_open)(const char *, int, ...) = (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, "open");
  ssize_t (*real_write)(int, const void *, size_t) = (ssize_t (*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
  int (*real_close)(int) = (int (*)(int))dlsym(RTLD_NEXT, "close");
  int descriptor = real_open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (descriptor < 0) return;
  char text[32];
  int length = snprintf(text, sizeof text, "%ld\n", calls);
  if (real_write(descriptor, text, (size_t)length) != length) abort();
  real_close(descriptor);
}

/* The last moment of a run that ends through exit or by returning from
   main: after the program's own exit routines. */
__attribute__((destructor)) static void at_end(void) {
  moment();
  write_count();
}

/* Each call is passed on to the C library and then counted. */
#define PASS_ON(result, name, parameters, arguments)                         \
  result name parameters {                                                   \
    static result(*real) parameters;                                         \
    if (real == NULL) real = (result(*) parameters)dlsym(RTLD_NEXT, #name);  \
    result value = real arguments;                                           \
    moment();                                                                \
    return value;                                                            \
  }

/* The same for the calls whose mode argument is there only with O_CREAT
   or O_TMPFILE. */
#define PASS_ON_OPEN(name, before, before_arguments)                               \
  int name(before const char *path, int flags, ...) {                              \
    mode_t mode = 0;                                                               \
    if (flags & (O_CREAT | O_TMPFILE)) {                                           \
      va_list ap;                                                                  \
      va_start(ap, flags);                                                         \
      mode = (mode_t)va_arg(ap, int);                                              \
      va_end(ap);                                                                  \
    }                                                                              \
    static int (*real)(before const char *, int, ...);                             \
    if (real == NULL) real = (int (*)(before const char *, int, ...))dlsym(RTLD_NEXT, #name); \
    int value = real(before_arguments path, flags, mode);                          \
    moment();                                                                      \
    return value;                                                                  \
  }

#define NOTHING
#define COMMA ,
PASS_ON_OPEN(open, NOTHING, NOTHING)
PASS_ON_OPEN(open64, NOTHING, NOTHING)
PASS_ON_OPEN(openat, int directory_descriptor COMMA, directory_descriptor COMMA)
PASS_ON(int, creat, (const char *path, mode_t mode), (path, mode))
PASS_ON(FILE *, fopen, (const char *path, const char *mode), (path, mode))
PASS_ON(FILE *, fopen64, (const char *path, const char *mode), (path, mode))
PASS_ON(FILE *, freopen, (const char *path, const char *mode, FILE *stream), (path, mode, stream))
PASS_ON(int, mkstemp, (char *pattern), (pattern))
PASS_ON(int, mkstemp64, (char *pattern), (pattern))
PASS_ON(int, mkostemp, (char *pattern, int flags), (pattern, flags))
PASS_ON(int, mkstemps, (char *pattern, int suffix), (pattern, suffix))
PASS_ON(int, mkstemps64, (char *pattern, int suffix), (pattern, suffix))
PASS_ON(int, fallocate, (int descriptor, int mode, off_t offset, off_t length), (descriptor, mode, offset, length))
PASS_ON(int, mkdir, (const char *path, mode_t mode), (path, mode))
PASS_ON(int, rename, (const char *from, const char *to), (from, to))
PASS_ON(int, link, (const char *from, const char *to), (from, to))
PASS_ON(int, unlink, (const char *path), (path))
PASS_ON(int, remove, (const char *path), (path))
PASS_ON(int, rmdir, (const char *path), (path))
PASS_ON(int, close, (int descriptor), (descriptor))
PASS_ON(int, fclose, (FILE *stream), (stream))
PASS_ON(int, fflush, (FILE *stream), (stream))
PASS_ON(int, ftruncate, (int descriptor, off_t length), (descriptor, length))
PASS_ON(int, chmod, (const char *path, mode_t mode), (path, mode))
PASS_ON(int, fchmod, (int descriptor, mode_t mode), (descriptor, mode))
PASS_ON(int, dup2, (int from, int to), (from, to))
PASS_ON(ssize_t, write, (int descriptor, const void *data, size_t size), (descriptor, data, size))
PASS_ON(ssize_t, pwrite, (int descriptor, const void *data, size_t size, off_t at), (descriptor, data, size, at))
PASS_ON(ssize_t, pwrite64, (int descriptor, const void *data, size_t size, off_t at), (descriptor, data, size, at))
PASS_ON(size_t, fwrite, (const void *data, size_t size, size_t count, FILE *stream), (data, size, count, stream))
PASS_ON(int, munmap, (void *address, size_t length), (address, length))
PASS_ON(int, msync, (void *address, size_t length, int flags), (address, length, flags))

/* The exit's moment comes before it; after _exit no destructor runs, so
   the count is written there. */
#define PASS_ON_EXIT(name, runs_destructors)                       \
  void name(int status) {                                          \
    void (*real)(int) = (void (*)(int))dlsym(RTLD_NEXT, #name);     \
    moment();                                                      \
    if (!(runs_destructors)) write_count();                        \
    real(status);                                                  \
    abort();                                                       \
  }

PASS_ON_EXIT(exit, 1)
PASS_ON_EXIT(_exit, 0)
PASS_ON_EXIT(_Exit, 0)
