// The library's error code, its messages, the error handler and the
// assertion report.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "objlib/file/internal.h"
#include "objlib/objlib.h"

namespace objlib {

namespace {

// Keeps one error code for the whole library, turns codes into text and prints reports to stderr.
// A failing routine stores a code, which its caller can fetch and pass on for a message. Assertion
// reports go through a replaceable handler pointer.
zel_error_code current_error = ZEL_ERROR_NONE;
const char *error_program_name = nullptr;
char system_error_buffer[32];

constexpr const char *error_messages[] = {
    "No error",
    "System call error",
    "Invalid zel target",
    "File in wrong format",
    "Invalid operation",
    "Memory exhausted",
    "No symbols",
    "Archive has no index; run tidwell to add one",
    "No more archived files",
    "Malformed archive",
    "File format not recognized",
    "File format is ambiguous",
    "Section has no contents",
    "Nonrepresentable section on output",
    "Symbol needs debug section which does not exist",
    "Bad value",
    "File truncated",
    "File too big",
    "#<Invalid error code>",
};
// Codes index the table directly, so messages must follow the order of the codes; this check
// catches only a changed count.
static_assert(sizeof error_messages / sizeof error_messages[0] == 19);

}  // namespace

zel_error_handler_type zel_error_handler = zel_default_error_handler;
bool zel_errors_are_warnings;

zel_error_code zel_get_error_code() { return current_error; }

void zel_set_error_code(zel_error_code code) { current_error = code; }

const char *zel_error_text(int code) {
  if (code == ZEL_ERROR_SYSTEM_CALL) {
    // errno is read now, not when the code was set, and saved before strerror can change it.
    int host_error = errno;
    const char *text = strerror(host_error);
    if (text != nullptr) return text;
    std::snprintf(system_error_buffer, sizeof system_error_buffer, "Error %d", host_error);
    return system_error_buffer;
  }
  // A negative code becomes a huge unsigned value, so -1 also ends at the invalid-code message.
  unsigned index = static_cast<unsigned>(code);
  if (index > ZEL_ERROR_INVALID_ERROR_CODE) index = ZEL_ERROR_INVALID_ERROR_CODE;
  return error_messages[index];
}

void zel_default_error_handler(const char *format, ...) {
  if (error_program_name != nullptr)
    std::fprintf(stderr, "%s: ", error_program_name);
  else
    std::fputs("ZEL: ", stderr);
  if (zel_errors_are_warnings) std::fputs("warning: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

// Only the pointer is kept, so the string must outlive every later report.
void zel_set_error_program_name(const char *name) { error_program_name = name; }

// Control returns to the caller whenever the handler returns; nothing here stops the program.
void zel_assertion_failed(const char *source, int line) {
  zel_error_handler("zel assertion fail %s:%d", source, line);
}

}  // namespace objlib
