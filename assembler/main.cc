// kettrim's driver: options, start-up of the modules in their fixed order,
// assembly of every input file into one object, the decision to keep it,
// and the outside converter for "Zomf".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "assembler/as.h"
#include "assembler/macro/hash.h"
#include "support/host/host.h"
#include "support/util/util.h"


namespace assembler {

static unsigned start_time;
// The end of the heap when the run began: the data size reported with
// --statistics is what the run added to it.
static char *initial_break;

namespace {
struct defsym {
  defsym *next;
  const char *name;
  int32_t value;
};
}  // namespace
static defsym *defsym_list;

// The records of a large assembly live for the whole run and are asked for
// in large pages once they are many (note_lasting_block): the heap is kept
// in one piece that grows in large steps, so that what is left of it can
// be asked for at once.
static void prepare_heap() { host::keep_heap_in_one_piece(1 << 20, 64 << 20); }

static void print_usage(FILE *stream) {
  fprintf(stream, "Usage: %s [option...] [asmfile...]\n", program_name);
  fprintf(stream, "Options:\n");
  static const char *const lines[] = {
      "-a[sub-option...]\tturn on listings",
      "  Sub-options [default hls]:",
      "  d\tomit debugging directives",
      "  h\tinclude high-level source",
      "  l\tinclude assembly",
      "  n\tomit forms processing",
      "  s\tinclude symbols",
      "  =file set listing file name (must be last sub-option)",
      "-D\t\t\tproduce assembler debugging messages",
      "--defsym SYM=VAL\tdefine symbol SYM to given value",
      "-f\t\t\tskip whitespace and comment preprocessing",
      "--help\t\t\tshow this message and exit",
      "-I DIR\t\t\tadd DIR to search list for .include directives",
      "-J\t\t\tdon't warn about signed overflow",
      "-K\t\t\twarn when differences altered for long displacements",
      "-L\t\t\tkeep local symbols (starting with `L')",
      "-M,--mri\t\tassemble in MRI compatibility mode",
      "-nocpp\t\t\tignored",
      "-o OBJFILE\t\tname the object-file output OBJFILE (default a.out)",
      "-R\t\t\tfold data section into text section",
      "--statistics\t\tprint various measured statistics from execution",
      "--version\t\tprint assembler version number and exit",
      "-W\t\t\tsuppress warnings",
      "-w\t\t\tignored",
      "-X\t\t\tignored",
      "-Z\t\t\tgenerate object file even after errors",
  };
  for (const char *line : lines) fprintf(stream, "%s\n", line);
  i386_show_usage(stream);
}

static void report_run_statistics() {
  util::print_run_statistics(stderr, program_name, "assembly", start_time, initial_break);
  subsegs_print_statistics(stderr);
  write_print_statistics(stderr);
  symbol_print_statistics(stderr);
  reader_print_statistics(stderr);
  i386_print_statistics(stderr);
}

enum {
  OPTION_DEFSYM = 150, OPTION_DUMP_CONFIG, OPTION_EMULATION, OPTION_HELP, OPTION_MRI, OPTION_NOCPP,
  OPTION_STATISTICS, OPTION_VERBOSE, OPTION_VERSION,
};

// Reads the command line *PARGC, *PARGV: sets the options (listing with -a
// and its letters, -o, -I, -L, -R, -W, -Z, --defsym, the target's own),
// prints the usage, the version or the configuration and exits where asked,
// and leaves in *PARGC and *PARGV the program name and the input file names
// ("-" as the empty name of standard input).  An invalid option exits with
// status 1.
static void decode_options(int *pargc, char ***pargv) {
  static const util::option_long long_options[] = {
      {"defsym", 1, nullptr, OPTION_DEFSYM},
      {"dump-config", 0, nullptr, OPTION_DUMP_CONFIG},
      {"emulation", 1, nullptr, OPTION_EMULATION},
      {"help", 0, nullptr, OPTION_HELP},
      {"mri", 0, nullptr, 'M'},
      {"nocpp", 0, nullptr, OPTION_NOCPP},
      {"statistics", 0, nullptr, OPTION_STATISTICS},
      {"verbose", 0, nullptr, 'v'},
      {"version", 0, nullptr, OPTION_VERSION},
      {"Zomf", 0, nullptr, 'O'},
      {"Zstrip", 0, nullptr, 'S'},
      {nullptr, 0, nullptr, 0},
  };
  char *short_options = util::concat_strings("-JKLMRWZfa::DI:o:vwX", "kmVQ:", nullptr);
  int argc = *pargc;
  char **argv = *pargv;
  char **files = static_cast<char **>(util::checked_malloc(sizeof(char *) * (argc + 1)));
  int count = 0;
  files[count++] = argv[0];
  for (;;) {
    int c = util::option_parse_long_only(argc, argv, short_options, long_options, nullptr);
    if (c == -1) break;
    switch (c) {
      case 1: files[count++] = strcmp(util::optarg, "-") == 0 ? const_cast<char *>("") : util::optarg; break;
      case 'a': {
        if (util::optarg != nullptr) {
          for (const char *p = util::optarg; *p; p++) {
            if (*p == '=') {
              listing_output_name = p + 1;
              break;
            }
            switch (*p) {
              case 'd': list_options |= LIST_NODEBUG; break;
              case 'h': list_options |= LIST_HLL; break;
              case 'l': list_options |= LIST_ASSEMBLY; break;
              case 'n': list_options |= LIST_NOFORMS; break;
              case 's': list_options |= LIST_SYMBOLS; break;
              default: report_fatal("invalid listing option `%c'", *p);
            }
          }
        }
        if (list_options == 0) list_options = 0x0b;
        break;
      }
      case 'D': break;
      case 'f': scrub_disabled = true; break;
      case 'I': add_include_dir(util::checked_strdup(util::optarg)); break;
      case 'J': break;
      case 'K': warn_long_displacement = true; break;
      case 'L': keep_local_labels = 1; break;
      case 'M': mri_mode = 1; break;
      case 'o': output_file_name = util::checked_strdup(util::optarg); break;
      case 'R': data_in_text = true; break;
      case 'W': suppress_warnings = 1; break;
      case 'Z': keep_on_errors = true; break;
      case 'w':
      case 'X':
      case OPTION_NOCPP: break;
      case OPTION_HELP:
        print_usage(stdout);
        if (!util::close_standard_output()) {
          report_system_error("error writing %s", "standard output", nullptr);
          exit(1);
        }
        exit(0);
      case OPTION_VERSION:
        print_version_once();
        exit(0);
      case OPTION_STATISTICS: print_statistics = true; break;
      case OPTION_DUMP_CONFIG:
        fprintf(stderr, "alias = %s\n", "i386-elf");
        fprintf(stderr, "canonical = %s\n", "i386-unknown-elf");
        fprintf(stderr, "cpu-type = %s\n", "i386");
        fprintf(stderr, "zel-target = %s\n", "elf32-i386");
        exit(0);
      case OPTION_EMULATION: report_fatal("emulations not handled in this configuration");
      case OPTION_DEFSYM: {
        char *arg = util::optarg;
        char *eq = strchr(arg, '=');
        if (eq == nullptr || *arg == 0) report_fatal("bad defsym; format is --defsym name=value");
        *eq = 0;
        auto *d = static_cast<defsym *>(util::checked_malloc(sizeof(defsym)));
        d->name = arg;
        d->value = static_cast<int32_t>(strtoul(eq + 1, nullptr, 0));
        d->next = defsym_list;
        defsym_list = d;
        break;
      }
      default:
        if (i386_parse_option(c, util::optarg)) break;
        if (c == 'v') {
          print_version_once();
          break;
        }
        exit(1);
    }
  }
  files[count] = nullptr;
  *pargc = count;
  *pargv = files;
}

int macro_eval_absolute(const char *message, int index, strbuf *text, int *value) {
  strbuf_terminate(text);
  char *save_pointer = input_pointer, *save_limit = buffer_limit;
  input_pointer = text->data + index;
  buffer_limit = text->data + text->length;
  expression_value e;
  expression(&e);
  if (e.op != O_constant) report_error("%s", message);
  *value = e.number;
  int end = static_cast<int>(input_pointer - text->data);
  input_pointer = save_pointer;
  buffer_limit = save_limit;
  return end;
}

static void assemble_input_files(int argc, char **argv) {
  text_section = subseg_new_section(".text", 0);
  data_section = subseg_new_section(".data", 0);
  bss_section = subseg_new_section(".bss", 0);
  text_section->flags = 0x37 & ELF_SECTION_FLAG_MASK;
  data_section->flags = 0x07 & ELF_SECTION_FLAG_MASK;
  bss_section->flags = 0x01 & ELF_SECTION_FLAG_MASK;
  bss_section->is_bss = true;
  subseg_switch(text_section, 0);
  i386_begin();
  if (argc <= 1) {
    read_source_file("");
    return;
  }
  for (int k = 1; k < argc; k++) read_source_file(argv[k]);
}

// Builds the temporary object name in TMPDIR, TMP or TEMP (else ".") and
// creates the file exclusively so that nothing else can take the name.
static const char *make_temporary_object_name() {
  const char *dir = getenv("TMPDIR");
  if (dir == nullptr) dir = getenv("TMP");
  if (dir == nullptr) dir = getenv("TEMP");
  if (dir == nullptr) dir = ".";
  std::string name = dir;
  if (!name.empty() && name.back() != '/' && name.back() != '\\' && name.back() != ':') name += '/';
  name += "asXXXXXX";
  char *buffer = util::checked_strdup(name.c_str());
  int fd = host::make_temporary_file(buffer);
  if (fd < 0) report_fatal("mktemp() failed");
  close(fd);
  return buffer;
}

// A fatal error ends the run without an object and without a listing: their
// temporaries go (at the exit, or by the signal's clean-up), and the files
// of their names stay as they were. Only OMF mode's own temporary object is
// this routine's to remove.
static bool omf_temporary_live;
static void remove_unfinished_output() {
  if (omf_temporary_live) host::remove_ordinary_file(output_file_name);
}

// The object (in OMF mode the one dovomf makes) and the listing are
// claimed as the run's outputs before any input is read: two outputs of the
// run on one path would leave one of them lost.
static void claim_outputs() {
  const char *object = omf_mode ? omf_output_name : output_file_name;
  host::claim_output(object);
  if (listing_output_name == nullptr) return;
  host::output_refusal refused = host::claim_output(listing_output_name);
  if (refused.clash != host::output_clash::none)
    report_fatal("listing file `%s' is the same file as the output `%s'", listing_output_name, object);
}

static void run_converter() {
  const char *argv[7];
  int n = 0;
  argv[n++] = "dovomf";
  if (omf_strip) argv[n++] = "-s";
  argv[n++] = "-o";
  argv[n++] = omf_output_name;
  argv[n++] = output_file_name;
  argv[n] = nullptr;
  int status = host::run_program("dovomf", const_cast<char *const *>(argv));
  unlink(output_file_name);
  if (status < 0) report_fatal("cannot run dovomf");
  if (status > 0) report_fatal("dovomf failed");
}

}  // namespace assembler

// The assembler: sets up the tables, reads the options, makes the output
// object (a temporary one in OMF mode) with the termination signals held,
// refusing an output that is one of the inputs, defines the --defsym
// symbols, assembles the input files, writes the object unless errors were
// found (-Z keeps it), and writes the listing.  An object left unwanted is
// removed.  Exits with status 1 after errors (or warnings with -Z), else 0.
int main(int argc, char **argv) {
  using namespace assembler;
  start_time = util::run_time_microseconds();
  initial_break = static_cast<char *>(sbrk(0));
  prepare_heap();
  host::preload_client("KIVLOAD");
  host::environment_options("SORNOPT", &argc, &argv);
  host::expand_arguments(&argc, &argv);
  program_name = argv[0];
  host::clean_up_on_termination_signals(remove_unfinished_output);
  util::set_alloc_program_name(program_name);
  util::install_allocation_failure_handler();
  output_file_name = "a.out";
  util::hex_table_init();
  symbols_init();
  frags_init();
  subsegs_init();
  decode_options(&argc, &argv);
  hash_table_set_counting(print_statistics);
  reader_begin();
  input_scrub_begin();
  expr_begin();
  if (print_statistics) util::register_exit_function(report_run_statistics);
  macro_begin(0, mri_mode, macro_eval_absolute);
  util::register_exit_function(remove_unfinished_output);
  // The object (or its temporary) is made and recorded with the signals
  // held.
  host::hold_termination_signals();
  if (omf_mode) {
    omf_output_name = output_file_name;
    output_file_name = make_temporary_object_name();
    omf_temporary_live = true;
  }
  host::release_termination_signals();
  claim_outputs();
  for (int k = 1; k < argc; k++) refuse_output_over_input(argv[k], argv[k]);
  // The object is written beside the file of its name, which stays whole
  // (and readable, should the input include it) until the object replaces
  // it.
  open_output_object(output_file_name);
  for (defsym *d = defsym_list; d;) {
    asm_symbol *s = symbol_new(d->name, absolute_section, static_cast<uint32_t>(d->value), &zero_address_frag);
    symbol_table_enter(s);
    defsym *next = d->next;
    free(d);
    d = next;
  }
  assemble_input_files(argc, argv);
  bool keep = input_seen() && (errors_counted() == 0 || keep_on_errors);
  if (keep) write_object();
  list_print_all(listing_output_name);
  // Errors found while writing (undefined local labels, fix-ups that
  // cannot be settled) or while listing also leave no object behind
  // without -Z.
  if (errors_counted() && !keep_on_errors) keep = false;
  if (!keep) {
    // Nothing is written: the files of the object's and the listing's names
    // stay as they were.
    discard_output_object(output_file_name);
    if (omf_mode) host::remove_ordinary_file(output_file_name);
    omf_temporary_live = false;
  } else {
    close_output_object(output_file_name);
    if (omf_mode) {
      run_converter();
      omf_temporary_live = false;
    }
    // The object is in place, and the listing follows; from here on a
    // signal waits for the exit.
    install_listing(listing_output_name);
  }
  input_scrub_end();
  util::exit_with_cleanup(errors_counted() || (keep_on_errors && warnings_counted()) ? 1 : 0);
}
