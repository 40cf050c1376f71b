// dorrin's command line, its per-file driver, and the installation of a
// finished output in the place of the file it replaces.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/host/host.h"
#include "support/util/util.h"
#include "tools/dorrin/dorrin.h"

namespace tools {

using namespace objlib;

strip_options options;

namespace {


// The temporary file being written in the place of a file stripped in
// place; a fatal error in the engine ends the program through the exit
// routine, which then removes it and any archive member files, so that no
// half-written file is left behind. An output named by -o is written
// beside its file, which it replaces only when finished: the exit (or a
// signal) removes that temporary, and the file stays as it was.
const char *current_output;
const char *named_output;

void discard_output_at_exit() {
  discard_archive_temporaries();
  if (current_output != nullptr) host::remove_ordinary_file(current_output);
  current_output = nullptr;
  if (named_output != nullptr && !host::ending_by_signal) host::discard_output(named_output);
}

enum { OPTION_STRIP_UNNEEDED = 162 };

const util::option_long long_options[] = {
    {"discard-all", util::no_argument, nullptr, 'x'},
    {"discard-locals", util::no_argument, nullptr, 'X'},
    {"format", util::required_argument, nullptr, 'F'},
    {"help", util::no_argument, nullptr, 'h'},
    {"input-format", util::required_argument, nullptr, 'I'},
    {"input-target", util::required_argument, nullptr, 'I'},
    {"keep-symbol", util::required_argument, nullptr, 'K'},
    {"output-format", util::required_argument, nullptr, 'O'},
    {"output-target", util::required_argument, nullptr, 'O'},
    {"remove-section", util::required_argument, nullptr, 'R'},
    {"strip-all", util::no_argument, nullptr, 's'},
    {"strip-debug", util::no_argument, nullptr, 'S'},
    {"strip-unneeded", util::no_argument, nullptr, OPTION_STRIP_UNNEEDED},
    {"strip-symbol", util::required_argument, nullptr, 'N'},
    {"target", util::required_argument, nullptr, 'F'},
    {"verbose", util::no_argument, nullptr, 'v'},
    {"version", util::no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

[[noreturn]] void print_strip_usage(FILE *stream, int status) {
  std::fprintf(stream,
               "Usage: %s [-vVsSgxX] [-I zelname] [-O zelname] [-F zelname] [-R section]\n"
               "       [--input-target=zelname] [--output-target=zelname] [--target=zelname]\n"
               "       [--strip-all] [--strip-debug] [--strip-unneeded] [--discard-all]\n"
               "       [--discard-locals] [--keep-symbol symbol] [-K symbol]\n"
               "       [--strip-symbol symbol] [-N symbol] [--remove-section=section]\n"
               "       [-o file] [--verbose] [--version] [--help] file...\n",
               options.program_name);
  tool_list_supported_targets(options.program_name, stream);
  tool_exit_after_printing(status);
}

// Puts the finished temporary FROM in the place of TO, the file stripped in
// place: renamed over it with TO's permissions, or copied into it where TO
// has other links (each of them then sees the stripped bytes) or the rename
// is refused. A failure is reported; FROM never stays behind.
void put_stripped_file_in_place(const char *from, const char *to) {
  struct stat status;
  if (stat(to, &status) != 0) {
    // The file to replace has gone: nothing is installed and the finished
    // temporary file is not left behind.
    unlink(from);
    return;
  }
  bool copied = false;
  if (host::put_file_in_place(from, to, &copied, host::other_links::see_new_bytes)) {
    if (!copied) chmod(to, status.st_mode & 0777);
    return;
  }
  int saved = errno;
  std::fprintf(stderr, "%s: %s: ", options.program_name, to);
  errno = saved;
  std::perror(copied ? "simple_copy" : "rename");
}

bool open_output(zel *input, const char *output_name, const char **output_target, zel **output) {
  if (*output_target == nullptr) *output_target = input->target->name;
  // Made and recorded for the clean-up with the signals held; a file of
  // the name that this run has not opened yet is left alone.
  host::hold_termination_signals();
  if (output_name == named_output) {
    *output = zel_open_output(output_name, *output_target);
  } else {
    *output = zel_open_for_writing(output_name, *output_target);
    if (*output != nullptr) current_output = output_name;
  }
  host::release_termination_signals();
  if (*output == nullptr) {
    tool_report_error(output_name);
    options.failed = 1;
    return false;
  }
  return true;
}

// Strips INPUT_NAME (read as INPUT_TARGET) into OUTPUT_NAME (written as
// OUTPUT_TARGET, else as the input's target): an archive member by member,
// closing both archives; an object as one, closing the output and then the
// input. A file that cannot be read or recognised (an ambiguous one listed
// with its matching targets), an output that cannot be made, and a close
// that fails are reported and set options.failed; the input is closed on
// every path.
void process_one_file(const char *input_name, const char *output_name, const char *input_target,
                      const char *output_target) {
  zel *input = zel_open_for_reading(input_name, input_target);
  if (input == nullptr) {
    tool_report_error(input_name);
    options.failed = 1;
    return;
  }
  zel *output = nullptr;
  const char **matches = nullptr;
  // An input whose output cannot be made or written is closed all the
  // same: a run over many files keeps none of them open.
  if (zel_recognize_format(input, ZEL_ARCHIVE)) {
    if (!open_output(input, output_name, &output_target, &output)) {
      zel_close_file(input);
      return;
    }
    rewrite_archive(input, output, output_target);
  } else if (zel_recognize_format_list(input, ZEL_OBJECT, &matches)) {
    if (!open_output(input, output_name, &output_target, &output)) {
      zel_close_file(input);
      return;
    }
    rewrite_object(input, output);
    if (!zel_close_file(output)) {
      tool_report_error(output_name);
      options.failed = 1;
      zel_close_file(input);
      return;
    }
    if (!zel_close_file(input)) {
      tool_report_error(input_name);
      options.failed = 1;
    }
  } else {
    tool_report_error(input_name);
    if (zel_get_error_code() == ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED) {
      tool_list_matching_targets(matches);
      std::free(matches);
    }
    options.failed = 1;
    zel_close_file(input);
  }
}

// dorrin: reads the options (an option list that strips nothing means
// strip all), then strips each file named into a temporary file beside it
// and puts that in its place, or into the -o file (one input only); a file
// that fails is reported, its output removed, and the others go on. The
// usage is printed when no file is named. Returns 0; a failure shows in
// options.failed, which gives the exit status.
int run_strip_mode(int argc, char **argv) {
  const char *input_target = nullptr;
  const char *output_target = nullptr;
  const char *output_file = nullptr;
  int c;
  while ((c = util::option_parse_long(argc, argv, "I:O:F:K:N:R:o:sSgxXVv", long_options,
                                      nullptr)) != -1) {
    switch (c) {
      case 'I': input_target = util::optarg; break;
      case 'O': output_target = util::optarg; break;
      case 'F': input_target = output_target = util::optarg; break;
      case 'R':
        find_section_option(util::optarg, true)->remove = true;
        options.sections_removed = true;
        break;
      case 's': options.strip = STRIP_ALL; break;
      case 'S':
      case 'g': options.strip = STRIP_DEBUG; break;
      case OPTION_STRIP_UNNEEDED: options.strip = STRIP_UNNEEDED; break;
      case 'K':
        if (!options.keep_mode && options.symbol_names != nullptr) {
          std::fprintf(stderr, "%s: Can not specify both -K and -N\n", options.program_name);
          print_strip_usage(stderr, 1);
        }
        options.keep_mode = true;
        add_symbol_name(util::optarg);
        break;
      case 'N':
        if (options.keep_mode) {
          std::fprintf(stderr, "%s: Can not specify both -K and -N\n", options.program_name);
          print_strip_usage(stderr, 1);
        }
        add_symbol_name(util::optarg);
        break;
      case 'o': output_file = util::optarg; break;
      case 'x': options.discard = DISCARD_ALL_LOCALS; break;
      case 'X': options.discard = DISCARD_COMPILER_LOCALS; break;
      case 'v': options.verbose = 1; break;
      case 'V': options.version = 1; break;
      case 'h': print_strip_usage(stdout, 0);
      default: print_strip_usage(stderr, 1);
    }
  }

  if (options.version) {
    util::print_version_line(options.program_name);
    tool_exit_after_printing(0);
  }
  if (options.strip == STRIP_NONE && options.discard == DISCARD_NONE &&
      options.symbol_names == nullptr)
    options.strip = STRIP_ALL;
  if (output_target == nullptr) output_target = input_target;
  int files = argc - util::optind;
  if (files == 0 || (output_file != nullptr && files > 1)) print_strip_usage(stderr, 1);

  for (int i = util::optind; i < argc; i++) {
    const char *name = argv[i];
    if (output_file == nullptr && host::descriptor_named(name) >= 0) {
      // Stripped in place, the file would be replaced by a rename over
      // the name, which is a link to the run's descriptor.
      std::fprintf(stderr, "%s: %s: output must be a regular file\n", options.program_name, name);
      options.failed = 1;
      continue;
    }
    // The temporary file is made and recorded with the signals held; a
    // signal held while the file before was put in place acts here.
    host::hold_termination_signals();
    char *temporary = output_file == nullptr ? tool_make_temp_name(name) : nullptr;
    int why = temporary != nullptr ? errno : 0;
    if (temporary != nullptr && why == 0) current_output = temporary;
    host::release_termination_signals();
    if (why != 0) {
      // No temporary file could be made beside the file: say where, with
      // the file's own name rather than the name that was never made.
      const char *slash = std::strrchr(name, '/');
      std::string directory = slash == nullptr ? "." : slash == name ? "/" : std::string(name, slash);
      std::fprintf(stderr, "%s: %s: cannot create a temporary file in %s: %s\n", options.program_name, name,
                   directory.c_str(), std::strerror(why));
      options.failed = 1;
      std::free(temporary);
      continue;
    }
    const char *output_name = output_file != nullptr ? output_file : temporary;
    named_output = output_file;
    int saved = options.failed;
    options.failed = 0;
    process_one_file(name, output_name, input_target, output_target);
    // The output is finished, or removed below: a signal waits until the
    // next file is begun, or else for the exit.
    host::hold_termination_signals();
    if (!options.failed && output_file != nullptr && !host::install_output(output_file)) {
      zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
      tool_report_error(output_file);
      options.failed = 1;
    }
    if (!options.failed) {
      if (output_file == nullptr) put_stripped_file_in_place(output_name, name);
      options.failed = saved;
    } else if (output_file != nullptr) {
      host::discard_output(output_name);
    } else {
      host::remove_ordinary_file(output_name);
    }
    current_output = nullptr;
    std::free(temporary);
  }
  return 0;
}

}  // namespace

int strip_main(int argc, char **argv) {
  options.program_name = argv[0];
  tool_start_up(argv[0]);
  options.strip = STRIP_NONE;
  options.discard = DISCARD_NONE;
  util::register_exit_function(discard_output_at_exit);
  host::clean_up_on_termination_signals(discard_output_at_exit);
  run_strip_mode(argc, argv);
  if (!tool_close_standard_output()) options.failed = 1;
  return options.failed;
}

}  // namespace tools

int main(int argc, char **argv) { return tools::strip_main(argc, argv); }
