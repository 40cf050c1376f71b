// vindle's entry: option parsing and validation, the walk over the named
// files and archive members, and the fixed order of the listings for each
// object.
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "support/host/host.h"
#include "objlib/objlib.h"
#include "support/util/util.h"
#include "tools/dump/debugging.h"
#include "tools/dump/vindle.h"

namespace dump {

using namespace objlib;

dumper_settings settings;
const char *program_name = "vindle";
loaded_symbols file_symbols;
loaded_symbols dynamic_symbols;

namespace {

// Codes of the long options without a short form.
enum { OPTION_ENDIAN = 150, OPTION_START_ADDRESS, OPTION_STOP_ADDRESS, OPTION_HELP };

const char short_options[] = "pib:m:VdDlfahrRtTxsSj:wE:";

const util::option_long long_options[] = {
    {"archive-headers", util::no_argument, nullptr, 'a'},
    {"target", util::required_argument, nullptr, 'b'},
    {"debugging", util::no_argument, &settings.debugging, 1},
    {"disassemble", util::no_argument, nullptr, 'd'},
    {"disassemble-all", util::no_argument, nullptr, 'D'},
    {"endian", util::required_argument, nullptr, OPTION_ENDIAN},
    {"file-headers", util::no_argument, nullptr, 'f'},
    {"headers", util::no_argument, nullptr, 'h'},
    {"section-headers", util::no_argument, nullptr, 'h'},
    {"info", util::no_argument, nullptr, 'i'},
    {"section", util::required_argument, nullptr, 'j'},
    {"line-numbers", util::no_argument, nullptr, 'l'},
    {"architecture", util::required_argument, nullptr, 'm'},
    {"private-headers", util::no_argument, nullptr, 'p'},
    {"reloc", util::no_argument, nullptr, 'r'},
    {"dynamic-reloc", util::no_argument, nullptr, 'R'},
    {"full-contents", util::no_argument, nullptr, 's'},
    {"source", util::no_argument, nullptr, 'S'},
    {"syms", util::no_argument, nullptr, 't'},
    {"dynamic-syms", util::no_argument, nullptr, 'T'},
    {"version", util::no_argument, &settings.version, 1},
    {"wide", util::no_argument, &settings.wide, 'w'},
    {"all-headers", util::no_argument, nullptr, 'x'},
    {"stabs", util::no_argument, &settings.stabs, 1},
    {"show-raw-insn", util::no_argument, &settings.show_raw_insn, 1},
    {"start-address", util::required_argument, nullptr, OPTION_START_ADDRESS},
    {"stop-address", util::required_argument, nullptr, OPTION_STOP_ADDRESS},
    {"help", util::no_argument, nullptr, OPTION_HELP},
    {nullptr, 0, nullptr, 0},
};

// True when ARGUMENT is a prefix of WORD over its own length (so the empty
// argument is a prefix of every word).
bool is_prefix_of(const char *argument, const char *word) {
  return strncmp(argument, word, strlen(argument)) == 0;
}

void free_symbol_tables() {
  free(file_symbols.symbols);
  free(dynamic_symbols.symbols);
  file_symbols = {};
  dynamic_symbols = {};
}

}  // namespace

void dumper_message(const char *format, ...) {
  fflush(stdout);
  fprintf(stderr, "%s: ", program_name);
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
  fputc('\n', stderr);
}

void print_dumper_usage(FILE *stream, int status) {
  fprintf(stream,
          "Usage: %s [-ahifdDprRtTxsSlw] [-b zelname] [-m machine] [-j section-name]\n"
          "       [--archive-headers] [--target=zelname] [--debugging] [--disassemble]\n"
          "       [--disassemble-all] [--file-headers] [--section-headers] [--headers]\n"
          "       [--info] [--section=section-name] [--line-numbers] [--source]\n",
          program_name);
  fprintf(stream,
          "       [--architecture=machine] [--reloc] [--full-contents] [--stabs]\n"
          "       [--syms] [--all-headers] [--dynamic-syms] [--dynamic-reloc]\n"
          "       [--wide] [--version] [--help] [--private-headers]\n"
          "       [--start-address=addr] [--stop-address=addr]\n"
          "       [--show-raw-insn] [-EB|-EL] [--endian={big|little}] objfile...\n"
          "at least one option besides -l (--line-numbers) must be given\n");
  tool_list_supported_targets(program_name, stream);
  tool_exit_after_printing(status);
}

// Dumps FILE, which must be recognised as an object (an ambiguous one is
// reported with its matching targets), as the options ask: headers,
// sections, symbols and dynamic symbols, stabs, relocations, contents,
// disassembly and the debugging information, with the symbol tables read
// once for them. False when it is not an object or when some part could
// not be read or printed (reported, the rest still dumped).
bool dump_one_object(zel *file) {
  const char **matches = nullptr;
  if (!zel_recognize_format_list(file, ZEL_OBJECT, &matches)) {
    bool ambiguous = zel_get_error_code() == ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED;
    tool_report_error(file->filename);
    if (ambiguous && matches) {
      tool_list_matching_targets(matches);
      free(matches);
    }
    return false;
  }

  printf("\n%s:     file format %s\n", file->filename, file->target->name);
  if (settings.archive_headers) print_member_line(file);
  if (settings.file_headers) print_file_header_info(file);
  if (settings.private_headers) print_private_header_info(file);
  putchar('\n');
  if (settings.section_headers) print_section_table(file);

  if (settings.symbols || settings.relocations || settings.disassemble || settings.debugging)
    file_symbols.symbols = load_symbols(file, &file_symbols.count);
  if (settings.dynamic_symbols || settings.dynamic_relocations)
    dynamic_symbols.symbols = load_dynamic_symbols(file, &dynamic_symbols.count);

  bool complete = true;
  if (settings.symbols) print_symbols(file, false);
  if (settings.dynamic_symbols) print_symbols(file, true);
  if (settings.stabs && !print_all_stab_sections(file)) complete = false;
  if (settings.relocations && !settings.disassemble) print_section_relocations(file);
  if (settings.dynamic_relocations) print_dynamic_relocations(file);
  if (settings.full_contents && !print_section_hex_dump(file)) complete = false;
  if (settings.disassemble && !disassemble_all_sections(file)) complete = false;
  if (settings.debugging) {
    bool unreadable = false;
    debuginfo::debug_handle *handle =
        debuginfo::debug_read_object(file, file_symbols.symbols, file_symbols.count, &unreadable);
    // Debugging information that could not be read (a bad stab, already
    // reported) was not dumped.
    if (unreadable) complete = false;
    if (handle && !debuginfo::prdbg_print_handle(stdout, handle)) {
      fflush(stdout);
      fprintf(stderr, "%s: printing debugging information failed\n", file->filename);
      complete = false;
    }
  }
  free_symbol_tables();
  return complete;
}

bool open_and_dump_file(const char *name, const char *target) {
  zel *file = zel_open_for_reading(name, target);
  if (!file) {
    tool_report_error(name);
    return false;
  }
  bool complete = true;
  if (zel_recognize_format(file, ZEL_ARCHIVE)) {
    printf("In archive %s:\n", name);
    zel_error_code end = tool_walk_archive_members(file, [&](zel *member) {
      if (!dump_one_object(member)) complete = false;
    });
    if (end != ZEL_ERROR_NO_MORE_ARCHIVED_FILES) {
      zel_set_error_code(end);
      tool_report_error(name);
      complete = false;
    }
  } else {
    complete = dump_one_object(file);
  }
  zel_close_file(file);
  return complete;
}

}  // namespace dump

// vindle: reads the options into settings (the usage when none asks for
// something to dump, the version, or the -i tables), then dumps each file
// named, a.out when none; a file or member that cannot be dumped is
// reported and the others go on. Exits 1 after such a file, a bad option
// or a failed write of standard output, else 0.
int main(int argc, char **argv) {
  using namespace dump;
  host::expand_arguments(&argc, &argv);
  program_name = argv[0];
  objlib::tool_start_up(program_name);

  bool seen_dump_option = false;
  int c;
  while ((c = util::option_parse_long(argc, argv, short_options, long_options, nullptr)) != -1) {
    if (c != 'l' && c != OPTION_START_ADDRESS && c != OPTION_STOP_ADDRESS)
      seen_dump_option = true;
    switch (c) {
      case 0:  // a flag set through the table
        break;
      case 'a': settings.archive_headers = true; break;
      case 'b': settings.target_name = util::optarg; break;
      case 'd': settings.disassemble = true; break;
      case 'D': settings.disassemble_all = settings.disassemble = true; break;
      case 'f': settings.file_headers = true; break;
      case 'h': settings.section_headers = true; break;
      case 'i': settings.info = true; break;
      case 'j': settings.only_section = util::optarg; break;
      case 'l': settings.line_numbers = true; break;
      case 'm': settings.machine_name = util::optarg; break;
      case 'p': settings.private_headers = true; break;
      case 'r': settings.relocations = true; break;
      case 'R': settings.dynamic_relocations = true; break;
      case 's': settings.full_contents = true; break;
      case 'S': settings.source = settings.disassemble = true; break;
      case 't': settings.symbols = true; break;
      case 'T': settings.dynamic_symbols = true; break;
      case 'V': settings.version = 1; break;
      case 'w': settings.wide = 1; break;
      case 'x':
        settings.private_headers = settings.symbols = settings.relocations = true;
        settings.file_headers = settings.archive_headers = settings.section_headers = true;
        break;
      case 'E':
        if (strcmp(util::optarg, "B") == 0) {
          settings.endian = ENDIAN_BIG;
        } else if (strcmp(util::optarg, "L") == 0) {
          settings.endian = ENDIAN_LITTLE;
        } else {
          dumper_message("unrecognized -E option");
          print_dumper_usage(stderr, 1);
        }
        break;
      case OPTION_ENDIAN:
        if (is_prefix_of(util::optarg, "big")) {
          settings.endian = ENDIAN_BIG;
        } else if (is_prefix_of(util::optarg, "little")) {
          settings.endian = ENDIAN_LITTLE;
        } else {
          dumper_message("unrecognized --endian type `%s'", util::optarg);
          print_dumper_usage(stderr, 1);
        }
        break;
      case OPTION_START_ADDRESS:
        settings.start_address =
            static_cast<uint32_t>(objlib::tool_parse_number(util::optarg, "--start-address"));
        break;
      case OPTION_STOP_ADDRESS:
        settings.stop_address =
            static_cast<uint32_t>(objlib::tool_parse_number(util::optarg, "--stop-address"));
        break;
      case OPTION_HELP:
        print_dumper_usage(stdout, 0);
      default:
        print_dumper_usage(stderr, 1);
    }
  }

  if (settings.version) {
    util::print_version_line(program_name);
    tool_exit_after_printing(0);
  }
  if (!seen_dump_option) print_dumper_usage(stderr, 1);
  if (settings.info) {
    print_info_listing();
    util::exit_with_cleanup(tool_close_standard_output() ? 0 : 1);
  }
  // A file or member that could not be dumped is reported and skipped; the
  // run goes on, and its status then tells a script that something is missing.
  bool all_dumped = true;
  if (util::optind == argc) {
    all_dumped = open_and_dump_file("a.out", settings.target_name);
  } else {
    for (int i = util::optind; i < argc; ++i)
      if (!open_and_dump_file(argv[i], settings.target_name)) all_dumped = false;
  }
  if (!tool_close_standard_output()) all_dumped = false;
  util::exit_with_cleanup(all_dumped ? 0 : 1);
}
