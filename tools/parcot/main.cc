// parcot's entry, options and walk over the named files and the members of
// archives, and the listing of an archive's symbol index.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/host/host.h"
#include "objlib/objlib.h"
#include "support/util/util.h"
#include "tools/parcot/parcot.h"

extern char **environ;

namespace tools {

using namespace objlib;

lister_options options;

namespace {


enum { OPTION_TARGET = 200 };

const util::option_long long_options[] = {
    {"debug-syms", util::no_argument, &options.debug_symbols, 1},
    {"demangle", util::no_argument, &options.demangle, 1},
    {"dynamic", util::no_argument, &options.dynamic, 1},
    {"extern-only", util::no_argument, &options.external_only, 1},
    {"format", util::required_argument, nullptr, 'f'},
    {"help", util::no_argument, nullptr, 'h'},
    {"line-numbers", util::no_argument, nullptr, 'l'},
    {"no-cplus", util::no_argument, &options.demangle, 0},
    {"no-demangle", util::no_argument, &options.demangle, 0},
    {"no-sort", util::no_argument, &options.no_sort, 1},
    {"numeric-sort", util::no_argument, &options.value_order, 1},
    {"portability", util::no_argument, nullptr, 'P'},
    {"print-armap", util::no_argument, &options.archive_index, 1},
    {"print-file-name", util::no_argument, nullptr, 'A'},
    {"radix", util::required_argument, nullptr, 't'},
    {"reverse-sort", util::no_argument, &options.reverse, 1},
    {"size-sort", util::no_argument, &options.size_order, 1},
    {"stats", util::no_argument, &options.statistics, 1},
    {"target", util::required_argument, nullptr, OPTION_TARGET},
    {"defined-only", util::no_argument, &options.defined_only, 1},
    {"undefined-only", util::no_argument, &options.undefined_only, 1},
    {"version", util::no_argument, &options.version, 1},
    {nullptr, 0, nullptr, 0},
};

[[noreturn]] void print_lister_usage(FILE *stream, int status) {
  std::fprintf(stream,
               "Usage: %s [-aABCDglnopPrsuvV] [-t radix] [--radix=radix] [--target=zelname]\n"
               "       [--debug-syms] [--extern-only] [--print-armap] [--print-file-name]\n"
               "       [--numeric-sort] [--no-sort] [--reverse-sort] [--size-sort]\n"
               "       [--undefined-only] [--portability] [-f {bsd,sysv,posix}]\n"
               "       [--format={bsd,sysv,posix}] [--demangle] [--no-demangle] [--dynamic]\n"
               "       [--defined-only] [--line-numbers]\n"
               "       [--version] [--help]\n"
               "       [file...]\n",
               options.program_name);
  tool_list_supported_targets(options.program_name, stream);
  tool_exit_after_printing(status);
}

void report_unrecognized(const char *name, const char **matches) {
  tool_report_error(name);
  if (zel_get_error_code() == ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED) {
    tool_list_matching_targets(matches);
    std::free(matches);
  }
}

void print_archive_index(zel *archive) {
  zel_armap_entry *entry = nullptr;
  bool first = true;
  for (long index = zel_archive_map_next(archive, -1, &entry); index != -1;
       index = zel_archive_map_next(archive, index, &entry)) {
    if (first) std::printf("\nArchive index:\n");
    first = false;
    zel *member = archive->target->get_elt_at_index(archive, index);
    if (member == nullptr) tool_fatal_error("zel_get_elt_at_index");
    if (entry->name != nullptr) {
      print_symbol_name("%s", entry->name, archive);
      std::printf(" in %s\n", member->filename);
    }
  }
}

void list_archive(zel *archive) {
  current_format->print_archive_heading(archive->filename);
  if (options.archive_index) print_archive_index(archive);
  zel_error_code end = tool_walk_archive_members(archive, [archive](zel *member) {
    const char **matches = nullptr;
    if (zel_recognize_format_list(member, ZEL_OBJECT, &matches)) {
      current_format->print_member_heading(archive->filename, member->filename);
      list_object_symbols(member, archive);
    } else {
      report_unrecognized(member->filename, matches);
    }
  });
  if (end != ZEL_ERROR_NO_MORE_ARCHIVED_FILES) {
    zel_set_error_code(end);
    tool_fatal_error(archive->filename);
  }
}

int list_file(const char *name) {
  zel *file = zel_open_for_reading(name, options.target_name);
  if (file == nullptr) {
    tool_report_error(name);
    return 0;
  }
  int listed = 1;
  const char **matches = nullptr;
  if (zel_recognize_format(file, ZEL_ARCHIVE)) {
    list_archive(file);
  } else if (zel_recognize_format_list(file, ZEL_OBJECT, &matches)) {
    current_format->print_object_heading(name);
    list_object_symbols(file, nullptr);
  } else {
    report_unrecognized(name, matches);
    listed = 0;
  }
  if (!zel_close_file(file)) tool_fatal_error(name);
  return listed;
}

}  // namespace

// parcot: reads the options, then lists the symbols of each file named
// (a.out when none), with -s statistics of the memory used. Exits with the
// count of files that failed, one more for a failed write of standard
// output, at most 255.
int lister_main(int argc, char **argv) {
  host::expand_arguments(&argc, &argv);
  options.program_name = argv[0];
  tool_start_up(argv[0]);

  int c;
  while ((c = util::option_parse_long(argc, argv, "aABCDef:glnopPrst:uvV", long_options,
                                      nullptr)) != -1) {
    switch (c) {
      case 0: break;
      case 'a': options.debug_symbols = 1; break;
      case 'A':
      case 'o': options.file_name_prefix = 1; break;
      case 'B': set_listing_format("bsd"); break;
      case 'C': options.demangle = 1; break;
      case 'D': options.dynamic = 1; break;
      case 'e': break;
      case 'f': set_listing_format(util::optarg); break;
      case 'g': options.external_only = 1; break;
      case 'h': print_lister_usage(stdout, 0);
      case 'l': options.line_numbers = 1; break;
      case 'n':
      case 'v': options.value_order = 1; break;
      case 'p': options.no_sort = 1; break;
      case 'P': set_listing_format("posix"); break;
      case 'r': options.reverse = 1; break;
      case 's': options.archive_index = 1; break;
      case 't': set_value_radix(util::optarg); break;
      case 'u': options.undefined_only = 1; break;
      case 'V': options.version = 1; break;
      case OPTION_TARGET: options.target_name = util::optarg; break;
      default: print_lister_usage(stderr, 1);
    }
  }

  if (options.version) {
    util::print_version_line(options.program_name);
    tool_exit_after_printing(0);
  }
  if (util::optind == argc) {
    int listed = list_file("a.out");
    if (!tool_close_standard_output()) listed = 0;
    util::exit_with_cleanup(listed ? 0 : 1);
  }
  options.several_files = argc - util::optind > 1;
  long failed = 0;
  for (int i = util::optind; i < argc; i++)
    if (!list_file(argv[i])) failed++;
  if (options.statistics) {
    long size = reinterpret_cast<char *>(sbrk(0)) - reinterpret_cast<char *>(&environ);
    std::fprintf(stderr, "%s: data size %ld\n", options.program_name, size);
  }
  // A lost listing counts as one more failure.
  if (!tool_close_standard_output()) failed++;
  // The status counts the files that failed; a count of 256 or more would
  // wrap to a success status, so it stops at 255.
  util::exit_with_cleanup(failed > 255 ? 255 : static_cast<int>(failed));
}

}  // namespace tools

int main(int argc, char **argv) { return tools::lister_main(argc, argv); }
