// Support routines of the object-file tools: their error messages, target
// lists, archive member lines, temporary names and numeric arguments.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "objlib/file/internal.h"
#include "objlib/objlib.h"
#include "support/util/util.h"

namespace objlib {

// Gives the command-line tools their shared start, reporting and exit paths, and creates their
// output files. tool_start_up comes first, because the name it stores prefixes the error messages
// that the other routines write to stderr. Files made here are registered by name and identity, so
// that a later zel_temp_name_claim can reopen the same file rather than another one under that
// name.
const char *tool_program_name = nullptr;

namespace {

// Stands in an empty string before tool_start_up has run, because a null pointer for %s is
// undefined.
const char *program() { return tool_program_name != nullptr ? tool_program_name : ""; }

}  // namespace

void tool_start_up(const char *program) {
  // Only the pointer is kept, so the string must outlive every later message.
  tool_program_name = program;
  util::set_alloc_program_name(program);
  zel_set_error_program_name(program);
  zel_library_init();
}

// Reads the library's current error code, so call it before another library call can replace that
// code.
void tool_report_error(const char *context) {
  const char *text = zel_error_text(zel_get_error_code());
  if (context != nullptr)
    std::fprintf(stderr, "%s: %s: %s\n", program(), context, text);
  else
    std::fprintf(stderr, "%s: %s\n", program(), text);
}

bool tool_close_standard_output() {
  if (util::close_standard_output()) return true;
  // Replaces any earlier code, so that the report describes the failed output.
  zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
  tool_report_error("stdout");
  return false;
}

// A failed close turns status 0 into 1 but leaves a nonzero status alone: 3 stays 3.
void tool_exit_after_printing(int status) {
  if (!tool_close_standard_output() && status == 0) status = 1;
  util::exit_with_cleanup(status);
}

void tool_fatal_error(const char *context) {
  tool_report_error(context);
  util::exit_with_cleanup(1);
}

// Unlike tool_fatal_error, this prints no library error text. The format is interpreted by
// vfprintf, so outside text belongs in an argument for %s.
void tool_fatal_message(const char *format, ...) {
  std::fprintf(stderr, "%s: ", program());
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  util::exit_with_cleanup(1);
}

void tool_list_matching_targets(const char **names) {
  std::fprintf(stderr, "%s: Matching formats:", program());
  // The list ends at a null entry; a null list prints just the heading.
  for (const char **name = names; name != nullptr && *name != nullptr; name++)
    std::fprintf(stderr, " %s", *name);
  std::fputc('\n', stderr);
}

void tool_list_supported_targets(const char *program_name, FILE *stream) {
  if (program_name == nullptr)
    std::fprintf(stream, "Supported targets:");
  else
    std::fprintf(stream, "%s: supported targets:", program_name);
  for (const zel_target *const *t = zel_target_list; *t != nullptr; t++)
    std::fprintf(stream, " %s", (*t)->name);
  std::fputc('\n', stream);
}

void tool_print_member_line(FILE *stream, zel *member, bool verbose) {
  struct stat status;
  // The member is examined only for a verbose listing; if that fails, the line falls back to the
  // bare name.
  if (verbose && member->target->member_stat(member, &status) == 0) {
    // Holds ten characters with no terminator; the %.9s below starts at mode + 1 and so stops
    // exactly at the end.
    char mode[10];
    tool_mode_string(static_cast<unsigned>(status.st_mode), mode);
    time_t when = status.st_mtime;
    const char *text = std::ctime(&when);
    char date[24] = "";
    // ctime can return null. From "Thu Jan  1 00:00:00 1970" the pieces at 4 and 20 give "Jan  1
    // 00:00 1970", 17 characters that fit in date.
    if (text != nullptr && std::strlen(text) >= 24)
      std::snprintf(date, sizeof date, "%.12s %.4s", text + 4, text + 20);
    std::fprintf(stream, "%.9s %ld/%ld %6ld %s ", mode + 1, static_cast<long>(status.st_uid),
                 static_cast<long>(status.st_gid), static_cast<long>(status.st_size), date);
  }
  std::fprintf(stream, "%s\n", member->filename);
}

// Keeps the directory part and replaces the rest: "dir/a.o" has a 4-character directory and gives
// the template "dir/stXXXXXX". The caller owns the returned buffer, and gets it even when no file
// could be made.
char *tool_make_temp_name(const char *filename) {
  const char *base = filename;
  for (const char *p = filename; *p != 0; p++)
    if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
  size_t directory = static_cast<size_t>(base - filename);
  static const char pattern[] = "stXXXXXX";
  // sizeof pattern counts the terminating null, so the second memcpy also ends the string.
  auto *name = static_cast<char *>(util::checked_malloc(directory + sizeof pattern));
  std::memcpy(name, filename, directory);
  std::memcpy(name + directory, pattern, sizeof pattern);
  // The file is made here, exclusively and private until the tool puts it in
  // place; the tool's open of the name then takes over this very file.
  int descriptor = host::make_temporary_file(name);
  if (descriptor >= 0) {
    struct stat status;
    // The identity is taken from the open descriptor, not by looking the name up again, so it
    // belongs to the file just made.
    if (fstat(descriptor, &status) == 0) zel_temp_name_register(name, host::identity_of(status));
    close(descriptor);
    errno = 0;
  }
  return name;
}

// False means that no file was made. If only fstat fails the result is still true, but the name is
// not registered and a claim will not find it.
bool tool_create_output_file(const char *name, unsigned mode) {
  int descriptor = host::make_new_file(name, static_cast<mode_t>(mode));
  if (descriptor < 0) return false;
  struct stat status;
  if (fstat(descriptor, &status) == 0) zel_temp_name_register(name, host::identity_of(status));
  close(descriptor);
  return true;
}

unsigned long tool_parse_number(const char *text, const char *context) {
  char *end = nullptr;
  unsigned long value = zel_string_to_number(text, &end, 0);
  // Parsing must consume the whole text: a stop at the x of "12x" reports a bad number and exits
  // with status 1.
  if (end != nullptr && *end != 0) {
    std::fprintf(stderr, "%s: %s: bad number: %s\n", program(), context, text);
    std::exit(1);
  }
  return value;
}

// Writes exactly ten characters and no terminator, so the buffer needs room for ten. Mode 0x81a4
// gives "-rw-r--r--": its type bits are 0x8000, not 0x4000, and 0x100 >> i tests the permissions
// from owner read down to others' execute.
void tool_mode_string(unsigned mode, char *buffer) {
  buffer[0] = (mode & 0xf000) == 0x4000 ? 'd' : '-';
  static const char letters[] = "rwxrwxrwx";
  for (int i = 0; i < 9; i++) buffer[1 + i] = (mode & (0x100u >> i)) ? letters[i] : '-';
}

}  // namespace objlib
