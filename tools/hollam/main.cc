// hollam: prints the section sizes of object files, archive members and
// core files, as one berkeley row of text, data and bss totals per file or
// as a sysv table of every section with its size and address.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/host/host.h"
#include "objlib/objlib.h"
#include "support/util/util.h"

namespace tools {

using namespace objlib;

namespace {


enum size_format { FORMAT_BERKELEY, FORMAT_SYSV };
enum size_radix { RADIX_DECIMAL, RADIX_OCTAL, RADIX_HEX };

const char *program_name;
const char *target_name;
size_format format = FORMAT_BERKELEY;
size_radix radix = RADIX_DECIMAL;
int show_version;
int show_help;
int status;
long rows_printed;
uint32_t total_text, total_data, total_bss;
uint32_t sysv_total;

enum { OPTION_FORMAT = 200, OPTION_RADIX = 201, OPTION_TARGET = 202 };

const util::option_long long_options[] = {
    {"format", util::required_argument, nullptr, OPTION_FORMAT},
    {"radix", util::required_argument, nullptr, OPTION_RADIX},
    {"target", util::required_argument, nullptr, OPTION_TARGET},
    {"version", util::no_argument, &show_version, 1},
    {"help", util::no_argument, &show_help, 1},
    {nullptr, 0, nullptr, 0},
};

[[noreturn]] void print_size_usage(FILE *stream, int exit_status) {
  std::fprintf(stream,
               "Usage: %s [-ABdoxV] [--format=berkeley|sysv] [--radix=8|10|16]\n"
               "       [--target=zelname] [--version] [--help] [file...]\n",
               program_name);
  std::fprintf(stream, "default is --format=berkeley\n");
  tool_list_supported_targets(program_name, stream);
  tool_exit_after_printing(exit_status);
}

void print_number_left(int width, unsigned long value) {
  const char *form = radix == RADIX_DECIMAL ? "%-*lu\t" : radix == RADIX_OCTAL ? "%-*lo\t" : "%-*lx\t";
  std::printf(form, width, value);
}

void print_number_right(int width, unsigned long value) {
  const char *form = radix == RADIX_DECIMAL ? "%*lu\t" : radix == RADIX_OCTAL ? "%*lo\t" : "%*lx\t";
  std::printf(form, width, value);
}

void add_section_to_totals(zel *, zel_section *section, void *) {
  uint32_t size = section->raw_size;
  if (section->flags & SEC_CODE)
    total_text += size;
  else if (section->flags & SEC_DATA)
    total_data += size;
  else if (section->flags & SEC_ALLOC)
    total_bss += size;
}

void print_member_suffix(zel *file) {
  if (file->containing_archive != nullptr)
    std::printf(" (ex %s)", file->containing_archive->filename);
}

void print_berkeley_row(zel *file) {
  total_text = total_data = total_bss = 0;
  zel_for_each_section(file, add_section_to_totals, nullptr);
  if (rows_printed++ == 0)
    std::printf(radix == RADIX_OCTAL ? "text\tdata\tbss\toct\thex\tfilename\n"
                                     : "text\tdata\tbss\tdec\thex\tfilename\n");
  print_number_left(7, total_text);
  print_number_left(7, total_data);
  print_number_left(7, total_bss);
  unsigned long sum = static_cast<uint32_t>(total_text + total_data + total_bss);
  std::printf(radix == RADIX_OCTAL ? "%-7lo\t%-7lx\t" : "%-7lu\t%-7lx\t", sum, sum);
  std::printf("%s", file->filename);
  print_member_suffix(file);
}

void print_sysv_section_line(zel *, zel_section *section, void *) {
  if (zel_is_abs_section(section) || zel_is_und_section(section) || zel_is_com_section(section))
    return;
  sysv_total += section->raw_size;
  std::printf("%-12s", section->name);
  print_number_right(8, section->raw_size);
  std::printf(" ");
  print_number_right(8, section->vma);
  std::printf("\n");
}

void print_sysv_table(zel *file) {
  sysv_total = 0;
  std::printf("%s  ", file->filename);
  print_member_suffix(file);
  std::printf(":\nsection\t\tsize\t     addr\n");
  zel_for_each_section(file, print_sysv_section_line, nullptr);
  std::printf("Total       ");
  print_number_right(8, sysv_total);
  std::printf("\n\n");
}

void print_sizes(zel *file) {
  if (format == FORMAT_BERKELEY)
    print_berkeley_row(file);
  else
    print_sysv_table(file);
}

void report_unrecognized(zel *file, const char **matches) {
  tool_report_error(file->filename);
  if (zel_get_error_code() == ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED) {
    tool_list_matching_targets(matches);
    std::free(matches);
  }
  status = 3;
}

void size_one_object(zel *file) {
  if (zel_recognize_format(file, ZEL_ARCHIVE)) return;
  const char **matches = nullptr;
  if (zel_recognize_format_list(file, ZEL_OBJECT, &matches)) {
    print_sizes(file);
    std::printf("\n");
    return;
  }
  if (zel_get_error_code() == ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED) {
    report_unrecognized(file, matches);
    return;
  }
  if (zel_recognize_format_list(file, ZEL_CORE, &matches)) {
    print_sizes(file);
    std::printf(" (core file");
    const char *command = zel_core_failing_command(file);
    if (command != nullptr) std::printf(" invoked as %s", command);
    std::printf(")\n\n");
    return;
  }
  report_unrecognized(file, matches);
}

void size_archive(zel *archive) {
  zel_error_code code = tool_walk_archive_members(archive, size_one_object);
  if (code != ZEL_ERROR_NO_MORE_ARCHIVED_FILES) {
    zel_set_error_code(code);
    tool_report_error(archive->filename);
    status = 2;
  }
}

void size_file(const char *name) {
  zel *file = zel_open_for_reading(name, target_name);
  if (file == nullptr) {
    tool_report_error(name);
    status = 1;
    return;
  }
  if (zel_recognize_format(file, ZEL_ARCHIVE))
    size_archive(file);
  else
    size_one_object(file);
  if (!zel_close_file(file)) {
    tool_report_error(name);
    status = 1;
  }
}

}  // namespace

// hollam: reads the options (the output format, the radix, the version and
// help), then lists the section sizes of each file named, a.out when none.
// Returns the exit status: the code of the last failure (1 when a file
// cannot be opened or closed, or standard output cannot be written; 2 when
// an archive's walk ends with an error; 3 when a file or member is neither
// an object nor a core file), 1 after a rejected option, else 0.
int size_main(int argc, char **argv) {
  host::expand_arguments(&argc, &argv);
  program_name = argv[0];
  tool_start_up(program_name);

  int c;
  while ((c = util::option_parse_long(argc, argv, "ABVdox", long_options, nullptr)) != -1) {
    switch (c) {
      case OPTION_FORMAT:
        if (util::optarg[0] == 'S' || util::optarg[0] == 's') {
          format = FORMAT_SYSV;
        } else if (util::optarg[0] == 'B' || util::optarg[0] == 'b') {
          format = FORMAT_BERKELEY;
        } else {
          std::fprintf(stderr, "invalid argument to --format: %s\n", util::optarg);
          print_size_usage(stderr, 1);
        }
        break;
      case OPTION_RADIX:
        switch (std::atoi(util::optarg)) {
          case 10: radix = RADIX_DECIMAL; break;
          case 8: radix = RADIX_OCTAL; break;
          case 16: radix = RADIX_HEX; break;
          default:
            std::printf("Invalid radix: %s\n", util::optarg);
            print_size_usage(stderr, 1);
        }
        break;
      case OPTION_TARGET: target_name = util::optarg; break;
      case 'A': format = FORMAT_SYSV; break;
      case 'B': format = FORMAT_BERKELEY; break;
      case 'V': show_version = 1; break;
      case 'd': radix = RADIX_DECIMAL; break;
      case 'o': radix = RADIX_OCTAL; break;
      case 'x': radix = RADIX_HEX; break;
      case '?': print_size_usage(stderr, 1);
      default: break;
    }
  }

  if (show_version) {
    util::print_version_line(program_name);
    tool_exit_after_printing(0);
  }
  if (show_help) print_size_usage(stdout, 0);

  if (util::optind == argc)
    size_file("a.out");
  else
    for (int i = util::optind; i < argc; i++) size_file(argv[i]);
  if (!tool_close_standard_output() && status == 0) status = 1;
  return status;
}

}  // namespace tools

int main(int argc, char **argv) { return tools::size_main(argc, argv); }
