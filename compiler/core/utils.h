// Run-time services shared by the compilers: the CPU clock of the pass-time
// report, checked heap allocation, base-2 logarithms, the floating-point trap
// protocol, the closed-pipe handler, file-name and assembler-text helpers,
// dump-file opening and the working directory.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace compiler {

// The CPU time used so far in microseconds (in steps of 10000; 0 under -quiet),
// and the line of the pass-time report for name (total microseconds) on
// standard error.
int get_run_time();
void print_time(const char *name, int total);

// malloc, realloc and calloc that end the run with "virtual memory exhausted"
// when no memory is left; a zero size gives a valid block.
void *xmalloc(size_t size);
void *xrealloc(void *block, size_t size);
void *xcalloc(size_t count, size_t size);

// A table of zeroed entries, in a block of the C allocator's own: a large
// block comes as pages that the system supplies only when they are first
// written, so a table by register number that a pass reads for every
// register and writes for few costs the memory of the entries written.
template <class T>
class zeroed_table {
 public:
  zeroed_table() = default;
  zeroed_table(const zeroed_table &) = delete;
  zeroed_table &operator=(const zeroed_table &) = delete;
  ~zeroed_table() { std::free(entries_); }
  // N zeroed entries, in place of the old ones.
  T *assign(size_t n) {
    std::free(entries_);
    entries_ = static_cast<T *>(xcalloc(n, sizeof(T)));
    return entries_;
  }
  T *data() const { return entries_; }

 private:
  T *entries_ = nullptr;
};

// log2 of x when x is a power of 2, else -1; floor_log2_wide gives the
// floor of log2 of x (-1 for 0).
int exact_log2_wide(unsigned x);
int floor_log2_wide(unsigned x);

// The floating-point trap protocol. A protected computation does
//   sigjmp_buf handler;
//   if (sigsetjmp(handler, 1)) { set_float_handler(nullptr); ...failure... }
//   set_float_handler(handler); ...compute...; set_float_handler(nullptr);
// The signal mask is saved so that SIGFPE is unblocked again on the way back.
extern int float_handled;
extern sigjmp_buf float_handler;
void set_float_handler(sigjmp_buf handler);
// The SIGFPE handler: back to the protected computation's handler (a trap
// outside one aborts); and the SIGPIPE handler, a fatal error.
void float_signal(int signo);
void pipe_closed(int signo);

// Cuts a suffix of one to three characters after a dot (.c, .cc, .cxx) off
// name, of length len.
void strip_off_ending(char *name, int len);
// Writes string in double quotes to stream, a backslash before each quote
// and backslash in it.
void output_quoted_string(FILE *stream, const char *string);
// Writes the .file directive naming name (its last path component).
void output_file_directive(FILE *stream, const char *name);
// Opens base + suffix for writing a dump; a failure is fatal, naming the file.
FILE *open_dump_file(const char *base, const char *suffix);
// The working directory (PWD when it names the same directory, else the
// system's answer), found once and kept; null with errno set when it cannot
// be found.
char *getpwd();

// Gives back the storage of each table (a container that assign and clear
// would leave at its largest size): for a pass's tables once it is done,
// so that what one large function needed does not stay for the passes after.
template <class... Table>
void release_storage(Table &...tables) {
  ((tables = Table()), ...);
}

}  // namespace compiler
