// The linker's main sequence: start-up, emulation, command line, script,
// link, output, map and cross references, and the exit status; with the
// exit routine that removes an unfinished output.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "support/host/host.h"
#include "linker/link/wex.h"
#include "support/util/util.h"

namespace linker {

using namespace objlib;

namespace {

// The heap's end at start-up, the base of the data-size measure.
char *initial_break;

// A large link makes tens of megabytes of small records, most of them kept
// to the end, and a page first touched is a trap into the host: the heap
// grows by a large reserve at a time, which the host is asked to back with
// large pages, blocks of any size come from it (and go back to it when
// freed) rather than from mappings of their own, and freed memory stays for
// reuse.  Nothing here changes what the link does; a host that refuses the
// large pages keeps ordinary ones.
uintptr_t advised_end;  // where the heap asked for large pages ends

void prepare_heap() {
  host::keep_heap_in_one_piece(256 << 20, size_t{64} << 20);
  advised_end = (reinterpret_cast<uintptr_t>(sbrk(0)) + host::LARGE_PAGE - 1) & ~(host::LARGE_PAGE - 1);
  // Held in a volatile place, so that the compiler keeps the allocation
  // that makes the heap grow.
  static void *volatile grow;
  grow = std::malloc(host::LARGE_PAGE);
  advise_heap_growth();
  std::free(grow);
  grow = nullptr;
}

// The output and the map are written beside the files of their names and
// put in place only by a link that succeeds: whatever else ends the run
// (a fatal message, link errors, a signal), their temporaries go and those
// files stay as they were. Ended by a signal, nothing pending is written
// out: that would touch the streams and the heap the signal interrupted.
void discard_outputs_at_exit() {
  if (output_file_name != nullptr) host::discard_output(output_file_name);
  if (map_file_name != nullptr) host::discard_output(map_file_name);
}

// The map file is one of the run's outputs: it must be neither an input
// nor the output itself. Both are claimed with the host here, the map
// first; an output that is an input is refused where it is opened.
void open_map_file() {
  if (std::strcmp(map_file_name, "-") == 0) {
    map_stream = stdout;
    return;
  }
  host::output_refusal refused = host::claim_output(map_file_name);
  if (refused.clash == host::output_clash::noted_input)
    error_message("%P%F: output file %s is the same file as the input %s\n", map_file_name, refused.other);
  if (claim_link_output().clash == host::output_clash::other_output)
    error_message("%P%F: map file %s is the same file as the output %s\n", map_file_name, output_file_name);
  map_stream = host::open_output(map_file_name, "w");
  if (map_stream == nullptr) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    error_message("%P%F: cannot open map file %s: %E\n", map_file_name);
  }
}

}  // namespace

void close_linker_standard_output() {
  if (!util::close_standard_output()) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    error_message("%P%F: cannot write standard output: %E\n");
  }
}

namespace {

const char *choose_emulation_name(int argc, char **argv) {
  const char *name = std::getenv("WEXEMULATION");
  if (name == nullptr) name = "elf_i386";
  for (int i = 1; i < argc; i++) {
    if (std::strncmp(argv[i], "-m", 2) != 0) continue;
    if (argv[i][2] == '\0') {
      if (i + 1 >= argc) error_message("%P%F: missing argument to -m\n");
      name = argv[++i];
    } else if (std::strcmp(argv[i], "-mips1") == 0 || std::strcmp(argv[i], "-mips2") == 0 ||
               std::strcmp(argv[i], "-mips3") == 0 || std::strcmp(argv[i], "-m486") == 0) {
      continue;
    } else {
      name = argv[i] + 2;
    }
  }
  return name;
}

bool is_directory(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void find_scripts_dir() {
  std::string candidates[3] = {"/dov/elf-i386/lib"};
  int count = 1;
  const char *slash = std::strrchr(invoked_name, '/');
  if (slash != nullptr) {
    std::string dir(invoked_name, static_cast<size_t>(slash - invoked_name));
    candidates[count++] = dir;
    candidates[count++] = dir + "/../lib";
  }
  for (int i = 0; i < count; i++) {
    if (is_directory(candidates[i] + "/wexscripts")) {
      add_search_dir(linker_strdup(candidates[i].c_str()), false);
      return;
    }
  }
}

// With the .exe copy asked for, the output is copied to its name plus
// ".exe" (unless it ends in .exe or .dll already), as executable as the
// output; the copy replaces a file of its name only once it is whole, and a
// failure to read, write or put it in place is reported (one to open the
// output or the copy fails the link).
void copy_exe_suffix() {
  size_t n = std::strlen(output_file_name);
  if (n >= 4 && (strcasecmp(output_file_name + n - 4, ".exe") == 0 || strcasecmp(output_file_name + n - 4, ".dll") == 0))
    return;
  std::string copy = std::string(output_file_name) + ".exe";
  FILE *src = std::fopen(output_file_name, "rb");
  if (src == nullptr) {
    error_message("%X%P: unable to open for source of copy `%s'\n", output_file_name);
    return;
  }
  // The copy, too, replaces a file of its name only once it is whole.
  const char *temporary = host::begin_output(copy.c_str(), host::output_mode::of_new_file);
  FILE *dst = temporary != nullptr ? std::fopen(temporary, "wb") : nullptr;
  if (dst == nullptr) {
    error_message("%X%P: unable to open for destination of copy `%s'\n", copy.c_str());
    host::discard_output(copy.c_str());
    std::fclose(src);
    return;
  }
  char buffer[4096];
  size_t got;
  bool written = true;
  while ((got = std::fread(buffer, 1, sizeof buffer, src)) > 0) {
    if (std::fwrite(buffer, 1, got, dst) != got) {
      error_message("%P: Error writing file `%s'\n", copy.c_str());
      written = false;
      break;
    }
  }
  std::fclose(src);
  if (!host::close_written_stream(dst)) {
    if (written) error_message("%P: Error closing file `%s'\n", copy.c_str());
    written = false;
  }
  if (!written) {
    host::discard_output(copy.c_str());
    return;
  }
  // The copy is as executable as the output (a device stays as it is).
  struct stat st;
  if (copy != temporary && stat(output_file_name, &st) == 0) chmod(temporary, st.st_mode & 0777);
  if (!host::install_output(copy.c_str())) error_message("%P: Error closing file `%s'\n", copy.c_str());
}

}  // namespace

void advise_heap_growth() {
  if (uintptr_t end = host::ask_large_pages(advised_end)) advised_end = end;
}

// The linker: sets up the link, reads the emulation, the command line and
// the script (the emulation's built-in one unless -T gave one), then links
// (perform_link), writes the output file, the map, the cross-reference
// table and the statistics as asked, and exits: 1 after link errors
// (removing the output unless --noinhibit-exec), 0 when the output, the
// map and standard output were all written whole.  Fatal errors exit from
// the message routine.  Never returns.
[[noreturn]] void linker_main(int argc, char **argv) {
  run_start_time = util::run_time_microseconds();
  initial_break = static_cast<char *>(sbrk(0));
  prepare_heap();
  invoked_name = argv[0];
  util::set_alloc_program_name(invoked_name);
  zel_set_error_program_name(invoked_name);
  zel_library_init();
  util::register_exit_function(discard_outputs_at_exit);
  host::clean_up_on_termination_signals(nullptr);
  link_info.callbacks = &link_callbacks;
  link_info.lprefix = "L";
  link_info.lprefix_len = 1;
  link_info.keep_memory = true;
  add_architecture_name("");
  select_emulation(choose_emulation_name(argc, argv));
  chosen_target_name = hook_choose_target();
  statements_init();
  hook_before_parse();
  any_input_named = false;
  parse_command_line(argc, argv);
  hook_after_options();
  if (link_info.relocatable) {
    if (relax_sections) error_message("%P%F: -relax and -r may not be used together\n");
    if (link_info.shared) error_message("%P%F: -r and -shared may not be used together\n");
    if (link_info.strip == ZEL_STRIP_ALL) {
      link_info.strip = ZEL_STRIP_DEBUGGER;
      if (link_info.discard == ZEL_DISCARD_NONE) link_info.discard = ZEL_DISCARD_ALL;
    }
  }
  find_scripts_dir();
  if (!script_file_seen) {
    bool is_file = false;
    const char *script = hook_get_script(&is_file);
    if (is_file) {
      open_script_file(script);
    } else {
      if (verbose) {
        std::printf("using internal linker script:\n");
        std::printf("==================================================\n");
        std::printf("%s", script);
        std::printf("\n==================================================\n");
      }
      push_script_text(script);
      script_file_name = nullptr;
      script_line_number = 1;
    }
    script_input_kind = 1;
    script_parse();
  }
  add_output_statement();
  if (!any_input_named) {
    if (version_shown) {
      close_linker_standard_output();
      util::exit_with_cleanup(0);
    }
    error_message("%P%F: no input files\n");
  }
  if (trace_opens) info_message("%P: mode %s\n", current_emulation->emulation_name);
  hook_after_parse();
  if (map_file_name != nullptr) open_map_file();
  perform_link();
  if (readonly_text) {
    zel_section *text = zel_find_section(output_file, ".text");
    if (text != nullptr) text->flags |= SEC_READONLY;
  }
  if (!link_info.relocatable)
    output_file->file_flags |= EXEC_P;
  else
    output_file->file_flags &= ~EXEC_P;
  advise_heap_growth();
  write_output_file();
  if (map_stream != nullptr) print_memory_configuration();
  if (link_info.notice_all) print_cref_table(map_stream != nullptr ? map_stream : stdout);
  if (!link_ok && !keep_output_on_errors) {
    if (trace_opens) error_message("%P: link errors found, deleting executable `%s'\n", output_file_name);
    util::exit_with_cleanup(1);
  }
  // A map that was not written whole fails the link (and its output is not
  // put in place, as after any fatal message).
  bool map_named = map_stream != nullptr && map_stream != stdout;
  if (map_named && !host::close_written_stream(map_stream)) {
    map_stream = nullptr;
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    error_message("%P%F: cannot write map file %s: %E\n", map_file_name);
  }
  map_stream = nullptr;
  // A failed close may already have released the output's record, so the
  // message names the output by the linker's own copy of the name.
  bool closed = zel_close_file(output_file);
  output_file = nullptr;
  if (!closed) error_message("%F%s: final close failed: %E\n", output_file_name);
  if (!host::install_output(output_file_name)) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    error_message("%F%s: final close failed: %E\n", output_file_name);
  }
  // The output is in place; the map follows it.
  if (map_named && !host::install_output(map_file_name)) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    error_message("%P%F: cannot write map file %s: %E\n", map_file_name);
  }
  if (exe_suffix_copy && !link_info.relocatable) copy_exe_suffix();
  if (print_stats) {
    util::print_run_statistics(stderr, invoked_name, "link", run_start_time, initial_break);
  }
  close_linker_standard_output();
  // The output is whole: from here on a signal waits for the exit.
  host::hold_termination_signals();
  output_file_name = nullptr;
  map_file_name = nullptr;
  util::exit_with_cleanup(0);
}

}  // namespace linker
