// quenby's entry: the operation cluster and its letters, the index-only
// mode under the name tidwell, and the exit hook that removes a
// half-written output.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdarg>
#include <cerrno>
#include <cstring>
#include <string>

#include "support/host/host.h"
#include "support/util/util.h"
#include "tools/quenby/quenby.h"

namespace tools {

using namespace objlib;

archiver_options options;

namespace {

void report(bool with_program, const char *format, va_list args) {
  if (with_program) std::fprintf(stderr, "%s: ", options.program_name);
  std::vfprintf(stderr, format, args);
}

}  // namespace

void archiver_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  report(true, format, args);
  va_end(args);
}

void archiver_vmessage(const char *format, va_list args) { report(true, format, args); }

void archiver_plain_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  report(false, format, args);
  va_end(args);
}

void archiver_system_error(const char *what) {
  const char *cause = std::strerror(errno);
  archiver_message("%s: %s\n", what, cause);
}

const char *output_filename;
zel *output_archive;
FILE *output_stream;
bool archive_not_written;

namespace {


// A file being written goes with a run that does not finish.
void discard_output_at_exit() {
  if (output_filename == nullptr) return;
  if (!host::ending_by_signal) {
    if (output_stream != nullptr) std::fclose(output_stream);
    if (output_archive != nullptr && output_archive->host_stream != nullptr)
      zel_cache_close(output_archive);
  }
  output_stream = nullptr;
  output_archive = nullptr;
  host::remove_ordinary_file(output_filename);
  output_filename = nullptr;
}

[[noreturn]] void usage() {
  archiver_plain_message(
      "Usage: %s [-]{dmpqrtx}[abcilosuvV] [member-name] archive-file file...\n"
      "       %s -M [<mri-script]\n",
      options.program_name, options.program_name);
  tool_list_supported_targets(options.program_name, stderr);
  util::exit_with_cleanup(1);
}

[[noreturn]] void print_version() {
  util::print_version_line(options.program_name);
  tool_exit_after_printing(0);
}

// The program's base name without its extension, in lower case.
std::string invoked_name(const char *path) {
  const char *base = path;
  for (const char *p = path; *p != 0; p++)
    if (*p == '/' || *p == '\\') base = p + 1;
  std::string name(base);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot != 0) name.resize(dot);
  for (char &c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

int index_only_main(int argc, char **argv) {
  if (argc < 2) {
    archiver_plain_message("Usage: %s [-vV] archive\n", options.program_name);
    tool_list_supported_targets(options.program_name, stderr);
    util::exit_with_cleanup(1);
  }
  const char *first = argv[1];
  if (std::strcmp(first, "-V") == 0 || std::strcmp(first, "-v") == 0 ||
      std::strncmp(first, "--v", 3) == 0)
    print_version();
  if (std::strcmp(first, "-t") == 0) {
    for (int i = 2; i < argc; i++) touch_symbol_index(argv[i]);
  } else {
    for (int i = 1; i < argc; i++) rebuild_symbol_index(argv[i]);
  }
  util::exit_with_cleanup(0);
}

void set_operation(archive_operation operation, bool changes) {
  if (options.operation != OP_NONE)
    tool_fatal_message("two different operation options specified");
  options.operation = operation;
  if (changes) options.changes_archive = true;
}

// An archive's members are all held until the archive is written: for
// thousands of small ones, records and contents of a few kilobytes each.
// The heap grows in large steps instead of many small ones, and the first
// step is taken at once in large pages where the system grants them, so
// that filling it takes a page fault for every two megabytes rather than
// for every four kilobytes.  Only a hint: the archive is the same without.
void prepare_heap() {
#if defined(__GLIBC__) && defined(M_TOP_PAD) && defined(MADV_HUGEPAGE)
  const uintptr_t large_page = uintptr_t{2} << 20;
  if (mallopt(M_TOP_PAD, 32 << 20) == 0) return;
  // Blocks below the size malloc maps on their own come from the heap:
  // taking them until the heap grows makes it grow by the step.
  void *old_end = sbrk(0);
  void *blocks[8];
  int count = 0;
  while (count < 8 && sbrk(0) == old_end) {
    blocks[count] = std::malloc(120 << 10);
    if (blocks[count] == nullptr) break;
    count++;
  }
  uintptr_t start = (reinterpret_cast<uintptr_t>(old_end) + large_page - 1) & ~(large_page - 1);
  uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(large_page - 1);
  if (end > start) madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
  while (count > 0) std::free(blocks[--count]);
#endif
}

}  // namespace

// quenby: run as tidwell, only builds the symbol indexes; with -M alone,
// reads an archive script from standard input; otherwise reads the
// operation and modifier letters of the first argument (the '-' optional),
// the position member for a, b and i, and the archive, then runs the
// operation on the archive and the files named. Exits with the operation's
// status (1 after a failed write of standard output); bad use prints the
// usage, a fatal error ends the run.
int archiver_main(int argc, char **argv) {
  prepare_heap();
  host::expand_arguments(&argc, &argv);
  host::clean_up_on_termination_signals(discard_output_at_exit);
  options.program_name = argv[0];
  tool_start_up(argv[0]);
  util::register_exit_function(discard_output_at_exit);

  if (invoked_name(argv[0]) == "tidwell") return index_only_main(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "-M") == 0) {
    archiver_script_mode();
    util::exit_with_cleanup(0);
  }
  if (argc < 2) usage();

  const char *cluster = argv[1];
  if (*cluster == '-') cluster++;
  for (const char *c = cluster; *c != 0; c++) {
    switch (*c) {
      case 'd': set_operation(OP_DELETE, true); break;
      case 'm': set_operation(OP_MOVE, true); break;
      case 'p': set_operation(OP_PRINT_CONTENTS, false); break;
      case 'q': set_operation(OP_QUICK_APPEND, true); break;
      case 'r': set_operation(OP_REPLACE, true); break;
      case 't': set_operation(OP_PRINT_TABLE, false); break;
      case 'x': set_operation(OP_EXTRACT, false); break;
      case 'a': options.position = POSITION_AFTER; break;
      case 'b':
      case 'i': options.position = POSITION_BEFORE; break;
      case 'c':
      case 'l':
      case 'J': break;
      case 'f': options.truncate_names = true; break;
      case 'M': options.script = true; break;
      case 'o': options.preserve_dates = true; break;
      case 's': options.write_index = 1; break;
      case 'u': options.newer_only = true; break;
      case 'v': options.verbose = true; break;
      case 'V': options.version = true; break;
      default:
        archiver_message("illegal option -- %c\n", *c);
        usage();
    }
  }

  if (options.version) print_version();
  if (argc < 3) usage();
  if (options.script) {
    archiver_script_mode();
    util::exit_with_cleanup(0);
  }
  if (options.operation == OP_QUICK_APPEND && options.write_index == 1)
    options.operation = OP_REPLACE;
  if ((options.operation == OP_NONE || options.operation == OP_PRINT_TABLE) &&
      options.write_index == 1) {
    rebuild_symbol_index(argv[2]);
    util::exit_with_cleanup(0);
  }
  if (options.operation == OP_NONE) tool_fatal_message("no operation specified");
  if (options.newer_only && options.operation != OP_REPLACE)
    tool_fatal_message("`u' is only meaningful with the `r' option.");

  int next = 2;
  if (options.position != POSITION_NONE) {
    if (next >= argc) usage();
    options.position_member = argv[next++];
  }
  if (next >= argc) usage();
  const char *archive_name = argv[next++];
  zel *archive = open_archive_for_update(archive_name, next < argc ? argv[next] : nullptr);
  run_operation(archive, argv + next, argc - next);
  if (!tool_close_standard_output()) options.status = 1;
  // A new archive that nothing was added to is the run's result too.
  if (options.status == 0 && archive_not_written) write_archive(archive);
  util::exit_with_cleanup(options.status);
}

}  // namespace tools

int main(int argc, char **argv) { return tools::archiver_main(argc, argv); }
