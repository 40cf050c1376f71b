// The assembler's one message formatter: warnings and errors (counted),
// fatal errors, system errors and internal failures, all on standard error
// after the "Assembler messages:" header.
#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "assembler/as.h"
#include "support/util/util.h"

namespace assembler {

static int warning_count, error_count;
static bool header_printed;

static void print_message_header(const char *file) {
  if (header_printed) return;
  header_printed = true;
  if (file == nullptr) {
    unsigned line;
    current_position(&file, &line);
  }
  if (file != nullptr) fprintf(stderr, "%s: ", file);
  fprintf(stderr, "Assembler messages:\n");
}

static void print_position() {
  const char *file;
  unsigned line;
  current_position(&file, &line);
  print_message_header(file);
  // Line 0: no line has been read (the file could not be read at all).
  if (file != nullptr && line != 0)
    fprintf(stderr, "%s:%u: ", file, line);
  else if (file != nullptr)
    fprintf(stderr, "%s: ", file);
}

static std::string format_text(const char *format, va_list args) {
  char buffer[200];
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(buffer, sizeof buffer, format, args);
  std::string text;
  if (n >= static_cast<int>(sizeof buffer)) {
    text.resize(n + 1);
    vsnprintf(text.data(), n + 1, format, copy);
    text.resize(n);
  } else {
    text = buffer;
  }
  va_end(copy);
  return text;
}

static void emit(const char *file, unsigned line, const char *kind, const std::string &text) {
  if (file == nullptr) current_position(&file, &line);
  print_message_header(file);
  if (file != nullptr) fprintf(stderr, "%s:%u: ", file, line);
  fprintf(stderr, "%s%s\n", kind, text.c_str());
}

void report_warning(const char *format, ...) {
  if (suppress_warnings) return;
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  warning_count++;
  emit(nullptr, 0, "Warning: ", text);
  list_warning(text.c_str());
}

static void error_core(const char *file, unsigned line, const std::string &text) {
  error_count++;
  emit(file, line, "Error: ", text);
  list_error(text.c_str());
}

void report_error(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  error_core(nullptr, 0, text);
}

void report_error_at(const char *file, unsigned line, const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  error_core(file, line, text);
}

void report_fatal(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text(format, args);
  va_end(args);
  print_position();
  fprintf(stderr, "Fatal error: %s\n", text.c_str());
  util::exit_with_cleanup(1);
}

void report_system_error(const char *format, const char *name, const char *cause) {
  const char *text = cause != nullptr ? cause : strerror(errno);
  print_position();
  fprintf(stderr, format, name);
  fprintf(stderr, ": %s\n", text);
  errno = 0;
}

void report_internal_failure(const char *module, int line, const char *function) {
  print_position();
  fprintf(stderr, "Internal error!\nAssertion failure");
  if (function != nullptr) fprintf(stderr, " in %s", function);
  fprintf(stderr, " at %s line %d.\nPlease report this bug.\n", module, line);
  util::exit_with_cleanup(1);
}

void report_internal_abort(const char *module, int line, const char *function) {
  print_position();
  fprintf(stderr, "Internal error, aborting at %s line %d", module, line);
  if (function != nullptr) fprintf(stderr, " in %s", function);
  fprintf(stderr, "\nPlease report this bug.\n");
  util::exit_with_cleanup(1);
}

void sprint_value(char *buffer, long value) { sprintf(buffer, "%ld", value); }

void count_error() { error_count++; }

int warnings_counted() { return warning_count; }
int errors_counted() { return error_count; }

}  // namespace assembler
