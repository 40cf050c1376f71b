// Messages of lunnet: location prefixes, the include-chain heading, the
// warning options, error counting, fatal exits and the allocators.

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "preprocessor/internal.h"

namespace preprocessor {

// Formats the program's messages on stderr and keeps the count of errors. The variadic reporters
// choose a kind and a line and pass them to one formatter, which prefixes the innermost file on
// the input stack and, when the stack has changed, the chain of includes. The count outlives each
// message: the dependency rule, for one, is not written once it is nonzero. Fatal reporters name
// the program instead of an input line and exit, and the allocators end there too, so their
// callers need no null check.
int errors;
// Compared with last_error_tick to decide whether the include chain is due again; while the value
// stays the same, later messages omit the heading.
int input_file_stack_tick;
static int last_error_tick;

namespace {

// The innermost level that belongs to a file, or null.
file_buf *current_file_level() {
  for (int i = indepth; i >= 0; i--)
    if (instack[i].file_name != nullptr) return &instack[i];
  return nullptr;
}

void print_containing_files() {
  if (last_error_tick == input_file_stack_tick) return;
  int i;
  for (i = indepth; i >= 0; i--)
    if (instack[i].file_name != nullptr) break;
  // Leaves the tick unrecorded, so the heading can still appear once a file level exists.
  if (i < 0) return;
  bool first = true;
  for (i--; i >= 0; i--) {
    file_buf *ip = &instack[i];
    if (ip->file_name == nullptr) continue;
    if (first) {
      first = false;
      fprintf(stderr, "In file included");
    } else {
      fprintf(stderr, ",\n                ");
    }
    fprintf(stderr, " from %s:%d", ip->nominal_name, ip->line);
  }
  if (!first) fprintf(stderr, ":\n");
  last_error_tick = input_file_stack_tick;
}

enum message_kind { MSG_ERROR, MSG_WARNING };

// The one formatter of lunnet's located messages. LINE < 0 stands for the
// current line of the current file level; LINE_OMITTED prints the file name
// alone (a warning with line 0).
const int CURRENT_LINE = -1;

void vmessage(message_kind kind, int line, bool omit_zero_line, const char *fmt,
              va_list args) {
  if (kind == MSG_WARNING) {
    // Tested before the count, so an inhibited warning does not become an error even when warnings
    // count as errors.
    if (inhibit_warnings) return;
    if (warnings_are_errors) errors++;
  }
  print_containing_files();
  file_buf *ip = current_file_level();
  if (ip != nullptr) {
    int l = line == CURRENT_LINE ? ip->line : line;
    if (omit_zero_line && l == 0)
      fprintf(stderr, "%s: ", ip->nominal_name);
    else
      fprintf(stderr, "%s:%d: ", ip->nominal_name, l);
  }
  if (kind == MSG_WARNING) fprintf(stderr, "warning: ");
  vfprintf(stderr, fmt, args);
  fprintf(stderr, "\n");
  if (kind == MSG_ERROR) errors++;
}

}  // namespace

void error(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vmessage(MSG_ERROR, CURRENT_LINE, false, fmt, args);
  va_end(args);
}

void error_with_line(int line, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vmessage(MSG_ERROR, line, false, fmt, args);
  va_end(args);
}

void warning(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vmessage(MSG_WARNING, CURRENT_LINE, false, fmt, args);
  va_end(args);
}

void warning_with_line(int line, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vmessage(MSG_WARNING, line, true, fmt, args);
  va_end(args);
}

// Under pedantic_errors the message takes the error kind, so inhibit_warnings no longer silences
// it.
void pedwarn(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vmessage(pedantic_errors ? MSG_ERROR : MSG_WARNING, CURRENT_LINE, false, fmt,
           args);
  va_end(args);
}

void pedwarn_with_line(int line, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vmessage(pedantic_errors ? MSG_ERROR : MSG_WARNING, line, !pedantic_errors,
           fmt, args);
  va_end(args);
}

// The location comes from the caller, not the input stack, so no include chain is printed; a null
// FILE drops the prefix.
void pedwarn_with_file_and_line(const char *file, int line, const char *fmt,
                                ...) {
  if (!pedantic_errors) {
    if (inhibit_warnings) return;
  } else {
    errors++;
  }
  if (file != nullptr) fprintf(stderr, "%s:%d: ", file, line);
  if (!pedantic_errors) fprintf(stderr, "warning: ");
  va_list args;
  va_start(args, fmt);
  vfprintf(stderr, fmt, args);
  va_end(args);
  fprintf(stderr, "\n");
}

void error_from_errno(const char *name) {
  // Saved first, because the printing below may change errno.
  int e = errno;
  print_containing_files();
  file_buf *ip = current_file_level();
  if (ip != nullptr) fprintf(stderr, "%s:%d: ", ip->nominal_name, ip->line);
  fprintf(stderr, "%s: %s\n", name, my_strerror(e));
  errors++;
}

void perror_with_name(const char *name) {
  int e = errno;
  fprintf(stderr, "%s: ", progname);
  fprintf(stderr, "%s: %s\n", name, my_strerror(e));
  errors++;
}

void pfatal_with_name(const char *name) {
  perror_with_name(name);
  exit(FATAL_EXIT_CODE);
}

void fatal(const char *fmt, ...) {
  fprintf(stderr, "%s: ", progname);
  va_list args;
  va_start(args, fmt);
  vfprintf(stderr, fmt, args);
  va_end(args);
  fprintf(stderr, "\n");
  exit(FATAL_EXIT_CODE);
}

void pipe_closed(int) { fatal("output pipe has been closed"); }

void memory_full() { fatal("Memory exhausted."); }

int line_for_error(int line) {
  if (indepth < 0) abort();
  for (int i = indepth; i >= 0;) {
    if (instack[i].file_name != nullptr) return line;
    if (--i < 0) return 0;
    line = instack[i].line;
  }
  return 0;
}

const char *my_strerror(int errnum) {
  const char *result = strerror(errnum);
  if (result == nullptr) result = "undocumented I/O error";
  return result;
}

void *xmalloc(size_t size) {
  // malloc(0) may return null, so one byte is requested and null can only mean failure.
  void *ptr = malloc(size == 0 ? 1 : size);
  if (ptr == nullptr) memory_full();
  return ptr;
}

void *xrealloc(void *old, size_t size) {
  void *ptr = realloc(old, size == 0 ? 1 : size);
  if (ptr == nullptr) memory_full();
  return ptr;
}

void *xcalloc(size_t number, size_t size) {
  size_t total = number * size;
  // Catches a wrapped product: with 64-bit sizes, 2^33 items of 2^31 bytes give a total of 0, and
  // 0 / 2^33 differs from 2^31.
  if (number != 0 && total / number != size) memory_full();
  void *ptr = xmalloc(total);
  memset(ptr, 0, total);
  return ptr;
}

// The copy is the caller's own and includes the terminating NUL.
char *savestring(const char *input) {
  size_t size = strlen(input);
  char *output = static_cast<char *>(xmalloc(size + 1));
  memcpy(output, input, size + 1);
  return output;
}

}  // namespace preprocessor
