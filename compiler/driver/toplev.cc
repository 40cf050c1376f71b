// The compiler proper's driver: start-up and command-line decoding, the
// compilation of the one input file, and the per-function pass pipeline.
#include "compiler/driver/toplev.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/options.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/optimize/loop/loop.h"
#include "compiler/optimize/optimize.h"
#include "compiler/output/dbxout.h"
#include "compiler/output/output.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/regalloc.h"
#include "support/host/host.h"

namespace compiler {

void (*incomplete_decl_finalize_hook)(tree decl);

#define PASS_TIMER(NAME, REPORT) int NAME##_time;
#include "compiler/core/passes.def"

namespace {

// The request for the data-size report (-dm).
bool data_size_report;

rtx abort_expand(tree, rtx, machine_mode, int) { do_abort(); }

bool all_digits(const char *p) {
  for (; *p; p++)
    if (*p < '0' || *p > '9') return false;
  return true;
}

// The program name: argv[0] after its last '/' or '\'.
const char *program_name(const char *argv0) {
  const char *name = argv0;
  for (const char *p = argv0; *p; p++)
    if (*p == '/' || *p == '\\') name = p + 1;
  return name;
}

// The optimisation level from the last -O or -ON of the arguments.
void scan_optimization_level(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (arg[0] == '-' && arg[1] == 'O' && all_digits(arg + 2))
      optimize = arg[2] ? std::atoi(arg + 2) : 1;
  }
}

void set_optimization_defaults() {
  if (optimize == 0) {
    obey_regdecls = 1;
    flag_no_inline = 1;
    warn_inline = 0;
    return;
  }
  obey_regdecls = 0;
  struct level_default {
    int *variable;
    int level;
  };
  static const level_default defaults[] = {
#define F_OPTION(VAR, INITIAL, O_LEVEL, TEXT, VALUE) {&VAR, O_LEVEL},
#include "compiler/core/flags.def"
  };
  for (const level_default &d : defaults)
    if (d.level > 0 && optimize >= d.level) *d.variable = 1;
}

// The dump files with their flags, -d letters and suffixes, in the order they
// are opened and closed.
struct dump_file {
  int *flag;
  FILE **file;
  char letter;
  const char *suffix;
};
const dump_file dump_files[] = {
#define PASS_DUMP(NAME, LETTER, SUFFIX) {&NAME##_dump, &NAME##_dump_file, LETTER, SUFFIX},
#include "compiler/core/passes.def"
};

void decode_dump_letters(const char *letters) {
  for (const char *p = letters; *p; p++) {
    switch (*p) {
      case 'a':
        for (const dump_file &d : dump_files) *d.flag = 1;
        break;
      case 'm': data_size_report = true; break;
      case 'p': flag_print_asm_name = 1; break;
      case 'x': rtl_dump_and_exit = 1; break;
      case 'y': set_yydebug(1); break;
      default:
        for (const dump_file &d : dump_files)
          if (d.letter == *p) *d.flag = 1;
        break;
    }
  }
}

// True when k names the word w: k is a prefix of w.
bool names(const char *k, size_t k_len, const char *w) {
  return k_len <= std::strlen(w) && !std::strncmp(k, w, k_len);
}

// A -g option; s is the text after '-'.
void decode_debug_option(const char *s) {
  size_t k_len = std::strcspn(s, "0123456789");
  const char *level_text = s + k_len;

  int level = 2;
  if (*level_text) {
    level = std::atoi(level_text);
    if (!all_digits(level_text) || level > 3) {
      warning("invalid debug level specification in option: `-%s'", s);
      warning("no debugging information will be generated");
      level = 0;
    }
  }

  if (names(s, k_len, "ggdb")) {
    write_symbols = DBX_DEBUG;
  } else if (write_symbols == NO_DEBUG) {
    if (names(s, k_len, "gstabs") || names(s, k_len, "gstabs+"))
      write_symbols = DBX_DEBUG;
    else if (names(s, k_len, "gdwarf"))
      write_symbols = DWARF_DEBUG;
  }

  if (write_symbols == DBX_DEBUG && k_len >= 2 && names(s, k_len, "gstabs") &&
      !names(s, k_len, "ggdb") && !(k_len >= 7 && names(s, k_len, "gstabs+")))
    use_orv_debug_info_extensions = 0;
  else if (write_symbols == DWARF_DEBUG && k_len >= 2 && names(s, k_len, "gdwarf"))
    use_orv_debug_info_extensions = 0;
  else
    use_orv_debug_info_extensions = 1;

  if (write_symbols == NO_DEBUG)
    warning("`-%s' not supported by this configuration of KIV", s);
  else if (level == 0)
    write_symbols = NO_DEBUG;
  else
    debug_info_level = level;
}

// A -W option that is not "-W" itself; r is the text after the 'W'.
bool decode_warning_option(const char *r) {
  if (decode_flag_option(r, W_options, W_options_count)) return true;
  if (!std::strncmp(r, "id-clash-", 9) && all_digits(r + 9)) {
    warn_id_clash = 1;
    id_clash_len = std::atoi(r + 9);
    return true;
  }
  if (!std::strncmp(r, "larger-than-", 12) && all_digits(r + 12)) {
    warn_larger_than = 1;
    larger_than_size = std::atoi(r + 12);
    return true;
  }
  return false;
}

// A -f option; r is the text after the 'f'.
bool decode_f_option(const char *r) {
  if (decode_flag_option(r, f_options, f_options_count)) return true;
  if (!std::strncmp(r, "fixed-", 6))
    fix_register(r + 6, 1, 1);
  else if (!std::strncmp(r, "call-used-", 10))
    fix_register(r + 10, 0, 1);
  else if (!std::strncmp(r, "call-saved-", 11))
    fix_register(r + 11, 0, 0);
  else
    return false;
  return true;
}

void missing_argument(const char *arg) { error("missing argument to `%s'", arg); }

// Decodes every argument; returns the input file name, or null.
const char *decode_arguments(int argc, char **argv, bool *version_flag) {
  const char *filename = nullptr;

  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];

    if (lang_option_p(arg)) {
      lang_decode_option(arg);
      continue;
    }
    if (arg[0] == '+') {
      error("Invalid option `%s'", arg);
      continue;
    }
    if (arg[0] != '-' || arg[1] == 0) {
      filename = arg;
      continue;
    }

    const char *s = arg + 1;
    if (s[0] == 'Y') s++;
    bool valid = true;

    if (s[0] == 'm') {
      set_target_switch(s + 1);
    } else if (!std::strcmp(s, "dumpbase")) {
      if (i + 1 < argc) dump_base_name = argv[++i];
    } else if (s[0] == 'd') {
      decode_dump_letters(s + 1);
    } else if (s[0] == 'f') {
      valid = decode_f_option(s + 1);
    } else if (s[0] == 'O') {
      valid = all_digits(s + 1);
    } else if (!std::strcmp(s, "pedantic")) {
      pedantic = 1;
    } else if (!std::strcmp(s, "pedantic-errors")) {
      pedantic = 1;
      flag_pedantic_errors = 1;
    } else if (!std::strcmp(s, "quiet")) {
      quiet_flag = 1;
    } else if (!std::strcmp(s, "version")) {
      *version_flag = true;
    } else if (!std::strcmp(s, "w")) {
      inhibit_warnings = 1;
    } else if (!std::strcmp(s, "W")) {
      extra_warnings = 1;
      imply_warn_uninitialized(1);
    } else if (s[0] == 'W') {
      valid = decode_warning_option(s + 1);
    } else if (!std::strcmp(s, "p")) {
      if (output_bytecode)
        error("profiling not supported in bytecode compilation");
      else
        profile_flag = 1;
    } else if (!std::strcmp(s, "a")) {
      profile_block_flag = 1;
    } else if (s[0] == 'g') {
      decode_debug_option(s);
    } else if (!std::strcmp(s, "o")) {
      if (i + 1 < argc) asm_file_name = argv[++i];
    } else if (s[0] == 'G') {
      if (s[1]) {
        g_switch_set = 1;
        g_switch_value = std::atoi(s + 1);
      } else if (i + 1 < argc) {
        g_switch_set = 1;
        g_switch_value = std::atoi(argv[++i]);
      } else {
        missing_argument(arg);
      }
    } else if (!std::strncmp(s, "aux-info", 8)) {
      if (s[8]) {
        flag_gen_aux_info = 1;
        aux_info_file_name = s + 8;
      } else if (i + 1 < argc) {
        flag_gen_aux_info = 1;
        aux_info_file_name = argv[++i];
      } else {
        missing_argument(arg);
      }
    } else {
      valid = false;
    }

    if (!valid) error("Invalid option `%s'", arg);
  }
  return filename;
}

// The checks and adjustments after the last argument.
void check_options() {
  if (output_bytecode) fatal("-fbytecode not supporter for this target");

  if (optimize == 0) {
    flag_no_inline = 1;
    warn_inline = 0;
    if (warn_uninitialized == 1) warning("-Wuninitialized is not supported without -O");
  }

  if (write_symbols == DWARF_DEBUG && !std::strcmp(language_string, "Orv C++")) {
    warning("-g option not supported for C++ on systems using the DWARF debugging format");
    write_symbols = NO_DEBUG;
  }

  override_options();

  if (flag_unroll_all_loops) flag_unroll_loops = 1;
  if (flag_unroll_loops) {
    flag_strength_reduce = 1;
    flag_rerun_cse_after_loop = 1;
  }

  if (flag_schedule_insns || flag_schedule_insns_after_reload)
    warning("instruction scheduling not supported on this target machine");
  if (flag_delayed_branch) warning("this target machine does not have delayed branches");
}

void print_version_banner() {
  std::fprintf(stderr, "%s version %s", language_string, version_string);
  std::fprintf(stderr, " (i386 OS2/ELF)");
  std::fprintf(stderr, " compiled by Orv C version %s.\n", builder_version_string);
  if (!quiet_flag) print_switch_values();
}

}  // namespace

const char *decode_command_line(int argc, char **argv, bool *version_flag) {
  decl_printable_name = decl_name;
  lang_expand_expr = abort_expand;
  interim_eh_hook = interim_eh;
  flag_signed_char = 1;

  scan_optimization_level(argc, argv);
  set_optimization_defaults();

  init_reg_sets();
  target_flags = 0;
  set_target_switch("");

  *version_flag = false;
  const char *filename = decode_arguments(argc, argv, version_flag);
  check_options();
  return filename;
}

void toplev_main(int argc, char **argv) {
  // The data-size report measures from the program break at start: the
  // break and the runtime's environ lie in unrelated mappings on this host,
  // so their distance would be an address difference, not a size.
  char *initial_break = static_cast<char *>(sbrk(0));
  host::preload_client("KIVLOAD");
  progname = program_name(argc > 0 ? argv[0] : "");
  host::clean_up_on_termination_signals(discard_assembler_file);
  std::signal(SIGFPE, float_signal);
  std::signal(SIGPIPE, pipe_closed);

  bool version_flag;
  const char *filename = decode_command_line(argc, argv, &version_flag);
  if (version_flag) print_version_banner();

  compile_file(filename);

  if (data_size_report) {
    long size = static_cast<long>(static_cast<char *>(sbrk(0)) - initial_break);
    std::fprintf(stderr, "Data size %ld.\n", size);
    std::fflush(stderr);
  }

  std::exit(errorcount || sorrycount ? 33 : 0);
}

// ---------------------------------------------------------------------------
// Per-file compilation.


namespace {

// Adds the time that the step takes to the timer.
template <class Step>
void timed(int &timer, Step step) {
  int start = get_run_time();
  step();
  timer += get_run_time() - start;
}

// The pass timers with their names in the time report, in report order.
struct pass_timer {
  int *timer;
  const char *name;
};
const pass_timer pass_timers[] = {
#define PASS_TIMER(NAME, REPORT) {&NAME##_time, REPORT},
#include "compiler/core/passes.def"
};

// Every module of the compiler, in the order they must start.
void init_modules() {
  init_obstacks();
  init_tree_codes();
  init_lex();
  init_rtl();
  init_emit_once(debug_info_level == DINFO_LEVEL_NORMAL ||
                 debug_info_level == DINFO_LEVEL_VERBOSE);
  init_regs();
  init_decl_processing();
  init_optabs();
  init_stmt();
  init_expmed();
  init_expr_once();
  init_loop();
  init_reload();
  if (flag_caller_saves) init_caller_save();
}

// A named output (the assembler file, the prototype listing) is written
// beside the file of its name, and replaces it only once the run has
// succeeded (install_outputs).
FILE *open_output_for_writing(const char *name) {
  FILE *f = host::open_output(name, "w");
  if (!f) pfatal_with_name(name);
  return f;
}

// Opening the output for writing would empty the input before it is read
// (x.s -o x.s, or a -dumpbase that names the input): refused where the
// output is claimed with the host, which has the input noted.  Two outputs
// on one path (-aux-info x.s -o x.s) are refused as the host refuses them
// under different spellings, before either is written.
void refuse_output_over_input(const char *name) {
  host::output_refusal refusal = host::claim_output(name);
  if (refusal.clash == host::output_clash::noted_input) {
    // No line has been read yet: the message names no position (the C++
    // front end's start-up position is not in any file).
    input_filename = nullptr;
    fatal("output file `%s' is the same file as the input", name);
  }
  if (refusal.clash == host::output_clash::other_output) {
    errno = EEXIST;
    pfatal_with_name(name);
  }
}

// The assembler output: standard output when neither an input nor -o was
// named, else -o or the dump base name with its suffix replaced by ".s".
void open_assembler_file(bool name_specified) {
  if (!name_specified && !asm_file_name) {
    asm_out_file = stdout;
    return;
  }
  size_t len = std::strlen(dump_base_name);
  char *default_name = static_cast<char *>(xmalloc(len + 3));
  std::memcpy(default_name, dump_base_name, len + 1);
  strip_off_ending(default_name, static_cast<int>(len));
  std::strcat(default_name, ".s");
  if (!asm_file_name) asm_file_name = default_name;
  if (!std::strcmp(asm_file_name, "-")) {
    asm_out_file = stdout;
    return;
  }
  refuse_output_over_input(asm_file_name);
  std::atexit(discard_assembler_file);
  host::hold_termination_signals();
  asm_out_file = open_output_for_writing(asm_file_name);
  asm_file_being_written = asm_file_name;
  host::release_termination_signals();
}

void write_assembler_head() {
  output_file_directive(asm_out_file, main_input_filename);
  std::fprintf(asm_out_file, "\t.version\t\"01.01\"\n");
  // With stabs the stabs writer marks the file instead.
  if (write_symbols != DBX_DEBUG) std::fprintf(asm_out_file, "kiv2_compiled.:\n");
  if (profile_flag || profile_block_flag) assemble_zeros(4);
}

void start_debugging_output() {
  if (write_symbols == DBX_DEBUG)
    timed(symout_time, [] { dbxout_init(asm_out_file, main_input_filename, getdecls()); });
  else if (write_symbols == DWARF_DEBUG)
    timed(symout_time, [] { dwarfout_init(asm_out_file, main_input_filename); });
}

void parse_input() {
  int start = get_run_time();
  if (yyparse() != 0) {
    // A parser that gives up without having reported why still fails the
    // compilation.
    if (errorcount == 0) {
      std::fprintf(stderr, "Errors detected in input file (your marlo.simple is out of date)");
      errorcount++;
    }
    while (!global_bindings_p()) poplevel(0, 0, 0);
  }
  parse_time += get_run_time() - start;
  parse_time -= integration_time;
  parse_time -= varconst_time;
}

bool name_referenced_p(tree decl) {
  tree name = DECL_ASSEMBLER_NAME(decl);
  return name && TREE_SYMBOL_REFERENCED(name);
}

// Outputs the static variables and the inline functions that are still
// needed, sweeping until a sweep outputs nothing. Outputting one may make
// another referenced, so a sweep that wrote something is followed by another;
// a declaration that was handed over but not written does not make the sweep
// repeat, so the loop ends even then.
void output_deferred(tree *vec, int len) {
  bool reconsider;
  do {
    reconsider = false;
    for (int i = 0; i < len; i++) {
      tree decl = vec[i];
      if (TREE_ASM_WRITTEN(decl) || DECL_EXTERNAL(decl)) continue;
      if (TREE_CODE(decl) == VAR_DECL && TREE_STATIC(decl) &&
          (!TREE_READONLY(decl) || TREE_PUBLIC(decl) || !optimize || name_referenced_p(decl))) {
        rest_of_decl_compilation(decl, nullptr, 1, 1);
        if (TREE_ASM_WRITTEN(decl)) reconsider = true;
      }
      // When the input ended inside a function body (an error already
      // reported), the storage of that unfinished function is still current
      // and a saved function cannot be written on top of it.
      if (TREE_CODE(decl) == FUNCTION_DECL && DECL_INITIAL(decl) && DECL_SAVED_INSNS(decl) &&
          !current_function_decl && (flag_keep_inline_functions || name_referenced_p(decl))) {
        temporary_allocation();
        output_inline_function(decl);
        permanent_allocation(1);
        if (TREE_ASM_WRITTEN(decl)) reconsider = true;
      }
    }
  } while (reconsider);
}

// Forgets unused statics, warns about what was declared but not defined or
// defined but not used, and writes the file-scope DWARF entries.
void finish_globals(tree *vec, int len) {
  for (int i = 0; i < len; i++) {
    tree decl = vec[i];
    if (TREE_CODE(decl) == VAR_DECL && TREE_STATIC(decl) && !TREE_ASM_WRITTEN(decl))
      DECL_RTL(decl) = nullptr;

    if (TREE_CODE(decl) == FUNCTION_DECL && DECL_EXTERNAL(decl) && !TREE_PUBLIC(decl) &&
        !DECL_INITIAL(decl) && (warn_unused || name_referenced_p(decl))) {
      pedwarn_with_decl(decl, "`%s' declared `static' but never defined");
      TREE_PUBLIC(decl) = 1;
      assemble_external(decl);
    }

    if (warn_unused &&
        ((TREE_CODE(decl) == FUNCTION_DECL && !DECL_INLINE(decl)) ||
         (TREE_CODE(decl) == VAR_DECL && !TREE_READONLY(decl))) &&
        !DECL_EXTERNAL(decl) && !DECL_IN_SYSTEM_HEADER(decl) && !TREE_USED(decl) &&
        !TREE_PUBLIC(decl) && !DECL_REGISTER(decl) &&
        !(DECL_NAME(decl) && TREE_USED(DECL_NAME(decl))))
      warning_with_decl(decl, "`%s' defined but not used");

    if (write_symbols == DWARF_DEBUG &&
        !(TREE_CODE(decl) == FUNCTION_DECL && DECL_INITIAL(decl)))
      timed(symout_time, [decl] { dwarfout_file_scope_decl(decl, 1); });
  }
}

void output_end_of_file() {
  tree globals = getdecls();
  int len = list_length(globals);
  tree *vec = static_cast<tree *>(xmalloc(sizeof(tree) * (len > 0 ? len : 1)));
  // The first element is the last declaration of the chain.
  tree decl = globals;
  for (int i = 0; i < len; i++, decl = TREE_CHAIN(decl)) vec[len - i - 1] = decl;

  for (int i = 0; i < len; i++) {
    decl = vec[i];
    DECL_DEFER_OUTPUT(decl) = 0;
    if (TREE_CODE(decl) == VAR_DECL && DECL_SIZE(decl) == nullptr && incomplete_decl_finalize_hook)
      incomplete_decl_finalize_hook(decl);
  }

  output_deferred(vec, len);
  finish_globals(vec, len);
  std::free(vec);

  weak_finish();
  if (write_symbols == DBX_DEBUG)
    timed(symout_time, [] { dbxout_finish(asm_out_file, main_input_filename); });
  else if (write_symbols == DWARF_DEBUG)
    timed(symout_time, [] { dwarfout_finish(); });
  end_final(main_input_filename);
  std::fprintf(asm_out_file, "\t%s\t\"KIV: (Orv) %s\"\n", ".ident", version_string);
  lang_finish();
}

void close_files() {
  if (flag_gen_aux_info) {
    bool lost = !host::close_written_stream(aux_info_file);
    aux_info_file = nullptr;
    if (errorcount)
      host::discard_output(aux_info_file_name);
    else if (lost)
      fatal_io_error(aux_info_file_name);
  }
  // A dump that could not be written is reported like the assembler file,
  // once every file is closed (the assembler file's failure first).
  const char *lost_dump = nullptr;
  int lost_dump_error = 0;
  for (const dump_file &d : dump_files) {
    if (!*d.file) continue;
    if (d.file == &combine_dump_file) dump_combine_total_stats(combine_dump_file);
    bool dump_lost = !host::close_written_stream(*d.file);
    *d.file = nullptr;
    if (dump_lost && !lost_dump) {
      lost_dump = d.suffix;
      lost_dump_error = errno;
    }
  }
  std::fclose(finput);
  bool lost = !host::close_written_stream(asm_out_file);
  asm_out_file = nullptr;
  if (lost) fatal_io_error(asm_file_name ? asm_file_name : "stdout");
  errno = lost_dump_error;
  if (lost_dump) fatal_io_error((std::string(dump_base_name) + lost_dump).c_str());
}

void print_time_report() {
  std::fprintf(stderr, "\n");
  for (const pass_timer &t : pass_timers) print_time(t.name, *t.timer);
}

}  // namespace

void compile_file(const char *name) {
  bool name_specified = name != nullptr;
  if (!dump_base_name) dump_base_name = name ? name : "kivdump";
  for (const pass_timer &t : pass_timers) *t.timer = 0;

  if (!name || !std::strcmp(name, "-")) {
    finput = stdin;
    name = "stdin";
  } else {
    finput = std::fopen(name, "r");
    if (!finput) pfatal_with_name(name);
    // A directory opens, but its first read fails: refuse it here rather
    // than take it for an empty source.
    struct stat st;
    if (fstat(fileno(finput), &st) == 0 && S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      pfatal_with_name(name);
    }
  }
  struct stat input_status;
  if (fstat(fileno(finput), &input_status) == 0) host::note_input(input_status, name);

  init_modules();

  if (flag_gen_aux_info) {
    refuse_output_over_input(aux_info_file_name);
    aux_info_file = open_output_for_writing(aux_info_file_name);
  }
  for (const dump_file &d : dump_files)
    if (*d.flag) *d.file = open_dump_file(dump_base_name, d.suffix);
  open_assembler_file(name_specified);

  input_filename = name;
  input_file_stack = static_cast<file_stack_entry *>(xmalloc(sizeof(file_stack_entry)));
  input_file_stack->name = input_filename;
  input_file_stack->next = nullptr;
  input_file_stack->line = 0;

  lang_init();
  if (!main_input_filename) main_input_filename = name;

  write_assembler_head();
  start_debugging_output();
  init_final(main_input_filename);

  parse_input();
  output_end_of_file();
  close_files();
  // A clean run puts its assembler file (and its prototype listing) in
  // place, whole: from here on a signal waits for the exit. Any other end
  // discards them.
  if (!errorcount && !sorrycount) {
    if (asm_file_being_written && !host::install_output(asm_file_being_written)) pfatal_with_name(asm_file_name);
    asm_file_being_written = nullptr;
    if (flag_gen_aux_info && !host::install_output(aux_info_file_name)) pfatal_with_name(aux_info_file_name);
    host::hold_termination_signals();
  }

  if (!quiet_flag) print_time_report();
}


namespace {

void dump_function_header(FILE *file, tree decl) {
  if (!file) return;
  timed(dump_time, [file, decl] {
    std::fprintf(file, "\n;; Function %s\n\n", IDENTIFIER_POINTER(DECL_NAME(decl)));
  });
}

void dump_function_body(FILE *file, rtx insns) {
  if (!file) return;
  timed(dump_time, [file, insns] {
    print_rtl(file, insns);
    std::fflush(file);
  });
}

void dump_function(FILE *file, tree decl, rtx insns) {
  dump_function_header(file, decl);
  dump_function_body(file, insns);
}

// The block tree and argument list as they were before the function was
// saved for inlining; they are put back when the pipeline is done.
struct saved_function_trees {
  tree block_tree = nullptr;
  tree arguments = nullptr;
};

// Writes the abstract instance of an inline function for DWARF.
void output_abstract_instance(tree decl) {
  if (write_symbols != DWARF_DEBUG) return;
  set_decl_abstract_flags(decl, 1);
  timed(symout_time, [decl] { dwarfout_file_scope_decl(decl, 0); });
  set_decl_abstract_flags(decl, 0);
}

// Decides about inlining and deferral of a function seen for the first
// time; false when the function is not to be compiled now.
bool decide_inlining(tree decl, saved_function_trees *saved) {
  bool declared_inline = DECL_INLINE(decl);

  if (declared_inline || flag_inline_functions) {
    const char *reason = nullptr;
    timed(integration_time, [&] { reason = function_cannot_inline_p(decl); });
    if (reason || !optimize) {
      if (warn_inline && declared_inline && reason) warning_with_decl(decl, reason);
      DECL_INLINE(decl) = 0;
      DECL_ABSTRACT_ORIGIN(decl) = nullptr;
      // An extern inline function that is not inlined produces no code.
      if (DECL_EXTERNAL(decl)) {
        DECL_INITIAL(decl) = nullptr;
        return false;
      }
    } else {
      DECL_INLINE(decl) = 1;
    }
  }

  dump_function(rtl_dump_file, decl, get_insns());

  if (DECL_DEFER_OUTPUT(decl) ||
      ((declared_inline || DECL_INLINE(decl)) &&
       ((!TREE_PUBLIC(decl) && !TREE_ADDRESSABLE(decl) && !flag_keep_inline_functions) ||
        DECL_EXTERNAL(decl)))) {
    DECL_DEFER_OUTPUT(decl) = 1;
    // Under -Wreturn-type a deferred function still goes through the first
    // jump pass, for its warnings, before it is left for later.
    if (!warn_return_type) {
      output_abstract_instance(decl);
      timed(integration_time, [decl] { save_for_inline_nocopy(decl); });
      return false;
    }
  }

  if (DECL_INLINE(decl) || DECL_DEFER_OUTPUT(decl)) {
    output_abstract_instance(decl);
    saved->block_tree = DECL_INITIAL(decl);
    saved->arguments = DECL_ARGUMENTS(decl);
    timed(integration_time, [decl] { save_for_inline_copying(decl); });
  }

  return !(declared_inline && DECL_EXTERNAL(decl));
}

// The optimisation passes up to register allocation; false when the
// function is not to be compiled further.
bool optimize_function(tree decl, rtx insns) {
  if (optimize > 0 || extra_warnings || warn_return_type || TREE_THIS_VOLATILE(decl))
    timed(jump_time, [insns] {
      reg_scan(insns, max_reg_num(), 0);
      jump_optimize(insns, 0, 0, 1);
    });

  if (rtl_dump_and_exit || flag_syntax_only || DECL_DEFER_OUTPUT(decl)) return false;

  dump_function(jump_opt_dump_file, decl, insns);

  dump_function_header(cse_dump_file, decl);
  if (optimize > 0) {
    int jump_needed = 0;
    timed(cse_time, [insns] { reg_scan(insns, max_reg_num(), 1); });
    if (flag_thread_jumps) timed(jump_time, [insns] { thread_jumps(insns, max_reg_num(), 1); });
    timed(cse_time, [&] {
      jump_needed = cse_main(insns, max_reg_num(), 0, cse_dump_file);
      delete_dead_from_cse(insns, max_reg_num());
    });
    if (jump_needed || optimize > 1) timed(jump_time, [insns] { jump_optimize(insns, 0, 0, 0); });
  }
  dump_function_body(cse_dump_file, insns);

  dump_function_header(loop_dump_file, decl);
  if (optimize > 0) timed(loop_time, [insns] { loop_optimize(insns, loop_dump_file); });
  dump_function_body(loop_dump_file, insns);

  dump_function_header(cse2_dump_file, decl);
  if (optimize > 0) {
    if (flag_rerun_cse_after_loop) {
      int jump_needed = 0;
      timed(jump_time, [insns] {
        reg_scan(insns, max_reg_num(), 0);
        jump_optimize(insns, 0, 0, 1);
      });
      timed(cse2_time, [&] {
        reg_scan(insns, max_reg_num(), 0);
        jump_needed = cse_main(insns, max_reg_num(), 1, cse2_dump_file);
      });
      if (jump_needed) timed(jump_time, [insns] { jump_optimize(insns, 0, 0, 0); });
    }
    if (flag_thread_jumps) timed(jump_time, [insns] { thread_jumps(insns, max_reg_num(), 0); });
  }
  dump_function_body(cse2_dump_file, insns);

  cse_not_expected = 1;
  regclass_init();

  dump_function_header(flow_dump_file, decl);
  if (obey_regdecls) {
    timed(flow_time, [insns] {
      regclass(insns, max_reg_num());
      stupid_life_analysis(insns, max_reg_num(), flow_dump_file);
    });
  } else {
    timed(flow_time, [insns] { flow_analysis(insns, max_reg_num(), flow_dump_file); });
    if (warn_uninitialized) {
      uninitialized_vars_warning(DECL_INITIAL(decl));
      setjmp_args_warning();
    }
  }
  dump_function_body(flow_dump_file, insns);

  if (optimize > 0) timed(combine_time, [insns] { combine_instructions(insns, max_reg_num()); });
  if (combine_dump_file) {
    dump_function_header(combine_dump_file, decl);
    dump_combine_stats(combine_dump_file);
    dump_function_body(combine_dump_file, insns);
  }

  dump_function_header(sched_dump_file, decl);
  if (optimize > 0 && flag_schedule_insns)
    timed(sched_time, [] { schedule_insns(sched_dump_file); });
  dump_function_body(sched_dump_file, insns);
  return true;
}

// Register allocation and reload; false when allocation failed. Whether
// caller-saves are needed is this allocation's own finding: a nested
// function allocated while its parent was being read must not leave it set
// for the parent.
bool allocate_registers(tree decl, rtx insns) {
  caller_save_needed = 0;
  if (!obey_regdecls)
    timed(local_alloc_time, [insns] {
      regclass(insns, max_reg_num());
      local_alloc();
    });
  if (local_reg_dump_file) {
    dump_function_header(local_reg_dump_file, decl);
    dump_flow_info(local_reg_dump_file);
    dump_local_alloc(local_reg_dump_file);
    dump_function_body(local_reg_dump_file, insns);
  }

  int failure = 0;
  dump_function_header(global_reg_dump_file, decl);
  timed(global_alloc_time, [&] {
    failure = obey_regdecls ? reload(insns, 0, global_reg_dump_file)
                            : global_alloc(global_reg_dump_file);
  });
  if (global_reg_dump_file) {
    dump_global_regs(global_reg_dump_file);
    dump_function_body(global_reg_dump_file, insns);
  }
  return failure == 0;
}

// From the end of register allocation to the assembly text and the
// function's debugging information.
void finish_function_output(tree decl, rtx insns) {
  reload_completed = 1;
  thread_prologue_and_epilogue_insns(insns);

  if (optimize > 0 && flag_schedule_insns_after_reload) {
    dump_function_header(sched2_dump_file, decl);
    timed(sched2_time, [] { schedule_insns(sched2_dump_file); });
    dump_function_body(sched2_dump_file, insns);
  }

  if (optimize > 0) timed(jump_time, [insns] { jump_optimize(insns, 1, 1, 0); });
  dump_function(jump2_opt_dump_file, decl, insns);

  timed(shorten_branch_time, [insns] { shorten_branches(insns); });

  timed(stack_reg_time, [insns] { reg_to_stack(insns, stack_reg_dump_file); });
  dump_function(stack_reg_dump_file, decl, insns);

  timed(final_time, [decl, insns] {
    rtx x = DECL_RTL(decl);
    if (!x || GET_CODE(x) != MEM || GET_CODE(XEXP(x, 0)) != SYMBOL_REF) std::abort();
    const char *fnname = XSTR(XEXP(x, 0), 0);
    assemble_start_function(decl, fnname);
    final_start_function(insns, asm_out_file, optimize);
    final(insns, asm_out_file, optimize, 0);
    final_end_function(insns, asm_out_file, optimize);
    assemble_end_function(decl, fnname);
    std::fflush(asm_out_file);
  });

  timed(symout_time, [decl] {
    if (write_symbols == DBX_DEBUG)
      dbxout_function(decl);
    else if (write_symbols == DWARF_DEBUG)
      dwarfout_file_scope_decl(decl, 0);
  });
}

// Everything between the inlining decision and the exit.
void compile_function(tree decl, saved_function_trees *saved) {
  if (!DECL_SAVED_INSNS(decl) && !decide_inlining(decl, saved)) return;

  if (!DECL_DEFER_OUTPUT(decl)) TREE_ASM_WRITTEN(decl) = 1;
  rtx_equal_function_value_matters = 0;
  if ((rtl_dump_and_exit || flag_syntax_only) && !warn_return_type) return;

  rtl_in_current_obstack();
  if (flag_pic) current_function_uses_pic_offset_table |= profile_flag | profile_block_flag;

  rtx insns = get_insns();
  unshare_all_rtl(insns);
  instantiate_virtual_regs(current_function_decl, insns);

  if (!optimize_function(decl, insns)) return;
  if (!allocate_registers(decl, insns)) return;
  finish_function_output(decl, insns);
}

}  // namespace

void rest_of_compilation(tree decl) {
  if (decl != current_function_decl)
    fatal("internal error--rest_of_compilation given `%s', the current function being `%s'",
          decl ? decl_name(decl) : "(null)",
          current_function_decl ? decl_name(current_function_decl) : "(null)");
  int start = get_run_time();
  saved_function_trees saved;
  // A function made weak by a pragma is weak before it is compiled: it is
  // then not inlined, as a weak function may be replaced at link time.
  if (DECL_RTL(decl) && GET_CODE(DECL_RTL(decl)) == MEM && GET_CODE(XEXP(DECL_RTL(decl), 0)) == SYMBOL_REF)
    apply_weak_pragma(decl, XSTR(XEXP(DECL_RTL(decl), 0), 0));

  // The register statistics belong to one function's compilation.
  clear_flow_results();
  compile_function(decl, &saved);
  clear_flow_results();

  if (saved.block_tree) DECL_INITIAL(decl) = saved.block_tree;
  if (saved.arguments) DECL_ARGUMENTS(decl) = saved.arguments;
  reload_completed = 0;
  init_insn_lengths();
  clear_const_double_mem();
  resume_temporary_allocation();
  parse_time -= get_run_time() - start;
}

void rest_of_decl_compilation(tree decl, const char *asmspec, int top_level, int at_end) {
  if (TREE_STATIC(decl) || DECL_EXTERNAL(decl) || TREE_CODE(decl) == FUNCTION_DECL) {
    timed(varconst_time, [=] {
      make_decl_rtl(decl, asmspec, top_level);
      tree init = DECL_INITIAL(decl);
      bool no_initial = !init || init == error_mark_node;
      bool extern_initialized_constant =
          TREE_CODE(decl) == VAR_DECL && DECL_EXTERNAL(decl) && TREE_READONLY(decl) && !no_initial;
      // A tentative file-scope definition is output at the end of the file.
      bool tentative = !at_end && top_level && no_initial;
      if (!extern_initialized_constant && !tentative) assemble_variable(decl, top_level, at_end, 0);

      if (decl == last_assemble_variable_decl && !flag_inhibit_size_directive && DECL_SIZE(decl) &&
          !at_end && top_level && init == error_mark_node && !size_directive_output) {
        size_directive_output = 1;
        std::fprintf(asm_out_file, "\t%s\t ", ".size");
        assemble_name(asm_out_file, XSTR(XEXP(DECL_RTL(decl), 0), 0));
        std::fprintf(asm_out_file, ",%d\n", int_size_in_bytes(TREE_TYPE(decl)));
      }
    });
  } else if (DECL_REGISTER(decl) && asmspec) {
    if (decode_reg_name(asmspec) >= 0) {
      DECL_RTL(decl) = nullptr;
      make_decl_rtl(decl, asmspec, top_level);
    } else {
      error("invalid register name `%s' for register variable", asmspec);
    }
  } else if (write_symbols == DBX_DEBUG && TREE_CODE(decl) == TYPE_DECL) {
    timed(symout_time, [decl] { dbxout_symbol(decl, 0); });
  }
}

void rest_of_type_compilation(tree type, int toplev) {
  if (write_symbols == DBX_DEBUG)
    timed(symout_time, [type, toplev] { dbxout_symbol(TREE_CHAIN(type), !toplev); });
}

}  // namespace compiler
