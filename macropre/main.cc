// bromwick's start: options, character classes, messages and exit status.
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/host/host.h"
#include "macropre/macropre.h"
#include "support/util/util.h"

namespace macropre {

int pp_alternate;
int pp_mri;
int pp_comment_char = '!';
int pp_copy_source;
int pp_print_lines;
int pp_debug;
int pp_unreasonable;
FILE *pp_output;
std::vector<std::string> pp_include_dirs;
const char *pp_program_name = "bromwick";

int pp_fatals;
int pp_errors;
int pp_warnings;

unsigned char pp_char_class[256];

// The name of the output for messages about writing it.
static const char *output_file_name = "standard output";
// A named output is written beside the file of its name, which stays as it
// was (whole, should the input include it) until a run without errors puts
// the output in its place; any other end discards it.
static const char *named_output;
// Set when the run stops before its inputs have been read to their end.
static bool run_cut_short;
// Why the first write to the output failed (a full disk), for the message:
// once the stream's error is set, later writes are dropped and the close
// knows no reason.
static int first_write_error;

static void note_write_error() {
  if (first_write_error == 0 && ferror(pp_output)) first_write_error = errno != 0 ? errno : EIO;
}

// The status of a run that only printed help or the version: 1 with a
// message when the text was lost.
static int printed_to_standard_output() {
  if (util::close_standard_output()) return 0;
  fprintf(stderr, "%s: Can't write output file `%s'.\n", pp_program_name, output_file_name);
  return 1;
}

void pp_refuse_output_over_input(const char *input, FILE *opened) {
  if (host::note_input(input) == nullptr) return;
  fclose(opened);
  fprintf(stderr, "%s: output file `%s' is the same file as the input `%s'.\n", pp_program_name, named_output,
          input);
  pp_fatals++;
  run_cut_short = true;
  pp_exit();
}

void pp_build_char_classes() {
  for (int c = 0; c < 256; c++) {
    unsigned char k = 0;
    if (isalpha(c) || c == '_' || c == '$') k |= PP_NAME_START | PP_NAME_CHAR;
    if (isdigit(c)) k |= PP_NAME_CHAR;
    if (strchr(" \t,\";<>()", c) != nullptr && c != 0) k |= PP_SEPARATOR;
    if (c == ' ' || c == '\t') k |= PP_WHITE;
    if (c != 0 && strchr("bBqQhHdD", c) != nullptr) k |= PP_RADIX;
    pp_char_class[c] = k;
  }
  if (pp_mri) pp_char_class[static_cast<unsigned char>('.')] |= PP_NAME_START;
  pp_char_class[pp_comment_char & 0xff] |= PP_COMMENT;
}

int pp_skip_white(int i, const strbuf *sb) { return assembler::strbuf_skip_blanks(i, sb); }

bool pp_word_at(const strbuf *sb, int i, const char *word) {
  int n = strlen(word);
  return sb->length - i >= n && assembler::strncasecmp(sb->data + i, word, n) == 0;
}

bool pp_operand_end(int i, const strbuf *sb) {
  i = pp_skip_white(i, sb);
  return i >= sb->length || pp_at(sb, i) == pp_comment_char;
}

static void write_locations() {
  for (int k = 1; k <= pp_input_top; k++) {
    pp_input *level = &pp_input_stack[k];
    fprintf(stderr, "%.*s:%d ", level->name.length, level->name.data, level->statement_line);
  }
}

// A message after the input locations, counted in *count.
__attribute__((format(printf, 2, 0))) static void vreport(int *count, const char *format, va_list ap) {
  write_locations();
  vfprintf(stderr, format, ap);
  (*count)++;
}

void pp_error(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  vreport(&pp_errors, format, ap);
  va_end(ap);
  // An error in generated text counts toward the expansion limit, so that
  // an expansion repeated a thousand times over a line of a thousand errors
  // stops early rather than printing a million of them.
  if (pp_in_expansion()) pp_count_expansion();
}

void pp_warning(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  vreport(&pp_warnings, format, ap);
  va_end(ap);
}

void pp_fatal(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  vreport(&pp_fatals, format, ap);
  va_end(ap);
  run_cut_short = true;
  pp_exit();
}

void pp_exit() {
  if (pp_debug)
    for (int c = 0; c < 30; c++)
      fprintf(stderr, "strings size %8d : %d\n", 1 << c, assembler::strbuf_class_counts[c]);
  if (pp_output != nullptr) {
    bool failed;
    if (pp_output != stdout) {
      failed = !host::close_written_stream(pp_output);
    } else {
      failed = fflush(pp_output) != 0 || ferror(pp_output);
    }
    if (failed) {
      // The reason too: a full disk is named as such.
      if (first_write_error != 0) errno = first_write_error;
      fprintf(stderr, "%s: Can't write output file `%s': %s.\n", pp_program_name, output_file_name,
              strerror(errno));
      pp_errors++;
    }
    // Only a run without errors replaces the file of the output's name.
    if (named_output != nullptr) {
      if (pp_fatals + pp_errors == 0 && !run_cut_short) {
        if (!host::install_output(named_output)) {
          fprintf(stderr, "%s: Can't write output file `%s': %s.\n", pp_program_name, output_file_name,
                  strerror(errno));
          pp_errors++;
        }
      } else {
        host::discard_output(named_output);
      }
    }
    // What stays is whole: from here on a signal waits for the exit.
    host::hold_termination_signals();
    pp_output = nullptr;
  }
  util::exit_with_cleanup(pp_fatals + pp_errors != 0 ? 1 : 0);
}

void pp_write(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  errno = 0;
  vfprintf(pp_output, format, ap);
  va_end(ap);
  note_write_error();
}

void pp_write_bytes(const char *p, int n) {
  errno = 0;
  fwrite(p, 1, n, pp_output);
  note_write_error();
}

static void show_usage(FILE *stream) {
  fprintf(stream,
          "Usage: %s \n"
          "  [-a]      [--alternate]         enter alternate macro mode\n"
          "  [-c char] [--commentchar char]  change the comment character from !\n"
          "  [-d]      [--debug]             print some debugging info\n"
          "  [-h]      [--help]              print this message\n"
          "  [-M]      [--mri]               enter MRI compatibility mode\n"
          "  [-o out]  [--output out]        set the output file\n"
          "  [-p]      [--print]             print line numbers\n",
          pp_program_name);
  fprintf(stream,
          "  [-s]      [--copysource]        copy source through as comments \n"
          "  [-u]      [--unreasonable]      allow unreasonable nesting\n"
          "  [-v]      [--version]           print the program version\n"
          "  [-Dname=value]                  create preprocessor variable called name, with "
          "value\n"
          "  [-Ipath]                        add to include path list\n"
          "  [in-file]\n");
}

// -D name[=value]: an integer variable.
static void define_variable(const char *text) {
  const char *eq = strchr(text, '=');
  int length = eq != nullptr ? static_cast<int>(eq - text) : static_cast<int>(strlen(text));
  int value = 1;
  if (eq != nullptr) {
    strbuf sb;
    assembler::strbuf_new(&sb);
    assembler::strbuf_append_str(&sb, eq + 1);
    pp_eval_absolute("Invalid expression on command line.\n", 0, &sb, &value);
    assembler::strbuf_release(&sb);
  }
  pp_variable_set_int(text, length, value);
}

// bromwick: reads the options (-o output, -I directories, -D definitions,
// the alternate and MRI syntax, ...; -h and -v print and end), then
// preprocesses each input file in turn into the output, standard output
// unless -o names one (which must not be an input; an existing regular file
// is replaced only at a clean end). A file that cannot be opened ends the
// run. Returns 1 for a bad option or output, else pp_exit ends the run:
// 1 after an error or a failed write of the output, else 0.
static int run(int argc, char **argv) {
  pp_program_name = argv[0];
  host::clean_up_on_termination_signals(nullptr);
  util::set_alloc_program_name(argv[0]);
  pp_input_init();
  pp_table_init(101, &pp_keywords);
  pp_table_init(101, &pp_labels);
  pp_table_init(101, &pp_variables);
  assembler::strbuf_new(&pp_label);

  static const util::option_long long_options[] = {
      {"alternate", util::no_argument, nullptr, 'a'},
      {"include", util::required_argument, nullptr, 'I'},
      {"commentchar", util::required_argument, nullptr, 'c'},
      {"copysource", util::no_argument, nullptr, 's'},
      {"debug", util::no_argument, nullptr, 'd'},
      {"help", util::no_argument, nullptr, 'h'},
      {"mri", util::no_argument, nullptr, 'M'},
      {"output", util::required_argument, nullptr, 'o'},
      {"print", util::no_argument, nullptr, 'p'},
      {"unreasonable", util::no_argument, nullptr, 'u'},
      {"version", util::no_argument, nullptr, 'v'},
      {"define", util::required_argument, nullptr, 'D'},
      {nullptr, 0, nullptr, 0},
  };
  const char *output_name = nullptr;
  int c;
  while ((c = util::option_parse_long(argc, argv, "I:sdhavc:upo:D:M", long_options, nullptr)) !=
         -1) {
    switch (c) {
      case 'o': output_name = util::optarg; break;
      case 'I': pp_include_dirs.push_back(util::optarg); break;
      case 'u': pp_unreasonable = 1; break;
      case 'p': pp_print_lines = 1; break;
      case 'c': pp_comment_char = static_cast<unsigned char>(util::optarg[0]); break;
      case 'a': pp_alternate = 1; break;
      case 's': pp_copy_source = 1; break;
      case 'd': pp_debug = 1; break;
      case 'D': define_variable(util::optarg); break;
      case 'M':
        pp_mri = 1;
        pp_comment_char = ';';
        break;
      case 'h':
        printf("%s: Orv Assembler Macro Preprocessor\n", pp_program_name);
        show_usage(stdout);
        return printed_to_standard_output();
      case 'v':
        util::print_version_line(pp_program_name);
        return printed_to_standard_output();
      default:
        show_usage(stderr);
        return 1;
    }
  }

  pp_enter_keywords();
  assembler::macro_begin(pp_alternate, pp_mri, pp_eval_absolute);

  pp_output = stdout;
  if (output_name != nullptr) {
    // The inputs named are noted before the output is claimed, which refuses
    // to be one of them.
    for (int k = util::optind; k < argc; k++) host::note_input(argv[k], argv[k]);
    host::output_refusal refused;
    output_file_name = output_name;
    pp_output = host::open_output(output_name, "w", &refused);
    if (refused.clash == host::output_clash::noted_input) {
      fprintf(stderr, "%s: output file `%s' is the same file as the input `%s'.\n", pp_program_name, output_name,
              refused.other);
      return 1;
    }
    if (pp_output == nullptr) {
      fprintf(stderr, "%s: Can't open output file `%s'.\n", pp_program_name, output_name);
      return 1;
    }
    named_output = output_name;
  }
  pp_build_char_classes();

  for (int k = util::optind; k < argc; k++) {
    if (!pp_open_file(argv[k])) {
      fprintf(stderr, "%s: Can't open input file `%s'.\n", pp_program_name, argv[k]);
      pp_errors++;
      run_cut_short = true;
      pp_exit();
    }
    pp_process_file();
    // Whatever is left open after END belongs to this file alone.
    while (pp_input_top > 0) pp_pop();
  }
  pp_exit();
}

}  // namespace macropre

int main(int argc, char **argv) {
  int status = macropre::run(argc, argv);
  fflush(stdout);
  return status;
}
