// Start-up and command-line decoding of the compilers proper.
#include "compiler/core/toplev.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/core/backend.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/options.h"
#include "compiler/core/utils.h"
#include "compiler/i386/i386.h"
#include "host/host.h"

// Turns the command line into global option settings, runs the compilation and exits with a
// status. Arguments are read twice: the first pass finds only the optimisation level, so that its
// defaults are in place before the second pass lets explicit options change them. Settings that
// depend on each other are reconciled once, after the last argument. Results travel mostly through
// shared globals; the input file name is returned, and the version request goes through a pointer.
extern char **environ;

namespace compiler {

void (*incomplete_decl_finalize_hook)(tree decl);

namespace {

// The request for the data-size report (-dm).
bool data_size_report;

rtx abort_expand(tree, rtx, machine_mode, int) { do_abort(); }

// An empty string passes, which is what makes a bare -O valid and gives a bare -g its default
// level.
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
    // Later options replace earlier ones: "-O2 -O" ends at level 1, and -O0 gives 0. Text with a
    // non-digit, as in -Ox, changes nothing here.
    if (arg[0] == '-' && arg[1] == 'O' && all_digits(arg + 2))
      optimize = arg[2] ? std::atoi(arg + 2) : 1;
  }
}

void set_optimization_defaults() {
  // Level 0 returns early. The higher levels build on each other, so -O3 also gets everything set
  // for levels 1 and 2.
  if (optimize == 0) {
    obey_regdecls = 1;
    flag_no_inline = 1;
    warn_inline = 0;
    return;
  }
  obey_regdecls = 0;
  flag_defer_pop = 1;
  flag_thread_jumps = 1;
  if (optimize >= 2) {
    flag_cse_follow_jumps = 1;
    flag_cse_skip_blocks = 1;
    flag_expensive_optimizations = 1;
    flag_strength_reduce = 1;
    flag_rerun_cse_after_loop = 1;
    flag_caller_saves = 1;
    flag_force_mem = 1;
  }
  if (optimize >= 3) flag_inline_functions = 1;
}

// The dump flags that -da sets.
int *const all_dump_flags[] = {
    &combine_dump, &dbr_sched_dump, &flow_dump,  &global_reg_dump, &jump_opt_dump,
    &jump2_opt_dump, &local_reg_dump, &loop_dump, &rtl_dump,       &cse_dump,
    &cse2_dump,    &sched_dump,     &sched2_dump, &stack_reg_dump,
};

// Letters combine, so -drf sets both rtl_dump and flow_dump. Unknown letters are ignored without a
// message. The letter 'a' covers the pass dumps only; m, p, x and y must still be given by
// themselves.
void decode_dump_letters(const char *letters) {
  for (const char *p = letters; *p; p++) {
    switch (*p) {
      case 'a':
        for (int *flag : all_dump_flags) *flag = 1;
        break;
      case 'c': combine_dump = 1; break;
      case 'd': dbr_sched_dump = 1; break;
      case 'f': flow_dump = 1; break;
      case 'g': global_reg_dump = 1; break;
      case 'j': jump_opt_dump = 1; break;
      case 'J': jump2_opt_dump = 1; break;
      case 'k': stack_reg_dump = 1; break;
      case 'l': local_reg_dump = 1; break;
      case 'L': loop_dump = 1; break;
      case 'm': data_size_report = true; break;
      case 'p': flag_print_asm_name = 1; break;
      case 'r': rtl_dump = 1; break;
      case 'R': sched2_dump = 1; break;
      case 's': cse_dump = 1; break;
      case 'S': sched_dump = 1; break;
      case 't': cse2_dump = 1; break;
      case 'x': rtl_dump_and_exit = 1; break;
      case 'y': set_yydebug(1); break;
      default: break;
    }
  }
}

// True when k names the word w: k is a prefix of w.
bool names(const char *k, size_t k_len, const char *w) {
  // Only the first k_len characters count, so abbreviations match: "gst" names "gstabs", and a
  // lone "g" names any of the -g words.
  return k_len <= std::strlen(w) && !std::strncmp(k, w, k_len);
}

// A -g option; s is the text after '-'.
void decode_debug_option(const char *s) {
  // Splits the word from its level: "gstabs+3" gives k_len 7 and level 3, while "gdwarf" has no
  // digits and keeps level 2.
  size_t k_len = std::strcspn(s, "0123456789");
  const char *level_text = s + k_len;

  int level = 2;
  if (*level_text) {
    level = std::atoi(level_text);
    // Both "g4" and "g2x" fail here. Level 0 then makes the end of this function switch debugging
    // output off.
    if (!all_digits(level_text) || level > 3) {
      warning("invalid debug level specification in option: `-%s'", s);
      warning("no debugging information will be generated");
      level = 0;
    }
  }

  // A bare -g matches "ggdb" as a prefix, so it selects DBX even after an earlier -gdwarf. The
  // other words choose a format only while none is set: "-gstabs -gdwarf" stays with DBX.
  if (names(s, k_len, "ggdb")) {
    write_symbols = DBX_DEBUG;
  } else if (write_symbols == NO_DEBUG) {
    if (names(s, k_len, "gstabs") || names(s, k_len, "gstabs+"))
      write_symbols = DBX_DEBUG;
    else if (names(s, k_len, "gdwarf"))
      write_symbols = DWARF_DEBUG;
  }

  // -gstabs, or a shortening such as -gst, turns the extensions off, while -gstabs+ and -ggdb
  // leave them on. The choice is made afresh for each -g option, so the last one decides.
  if (write_symbols == DBX_DEBUG && k_len >= 2 && names(s, k_len, "gstabs") &&
      !names(s, k_len, "ggdb") && !(k_len >= 7 && names(s, k_len, "gstabs+")))
    use_orv_debug_info_extensions = 0;
  else if (write_symbols == DWARF_DEBUG && k_len >= 2 && names(s, k_len, "gdwarf"))
    use_orv_debug_info_extensions = 0;
  else
    use_orv_debug_info_extensions = 1;

  // The level is applied only after a format is chosen. With -g0 the format first becomes DBX and
  // is then dropped, which also cancels an earlier -g.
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
  // For "id-clash-31" the nine-character prefix is skipped and 31 is stored. With "id-clash-3x"
  // the digit test fails, the function returns false, and the caller reports an invalid option.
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
  // The rest of the text is passed on as the register name: -ffixed-ebx hands over "ebx". The name
  // is not checked here, so the result is true once the prefix matches.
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

bool lang_option_p(const char *arg) {
  // The comparison runs over the length of the table entry, so an argument that merely begins with
  // an entry also matches. A null pointer ends the table.
  for (const char *const *p = lang_options; *p; p++)
    if (!std::strncmp(*p, arg, std::strlen(*p))) return true;
  return false;
}

void missing_argument(const char *arg) { error("missing argument to `%s'", arg); }

// Decodes every argument; returns the input file name, or null.
const char *decode_arguments(int argc, char **argv, bool *version_flag) {
  const char *filename = nullptr;

  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];

    // The front end's options come first; whatever matches its table never reaches the tests
    // below.
    if (lang_option_p(arg)) {
      lang_decode_option(arg);
      continue;
    }
    if (arg[0] == '+') {
      error("Invalid option `%s'", arg);
      continue;
    }
    // A lone "-" counts as a file name too. If several names are given, the last one is kept.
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
      // This word must be tested before the 'd' branch, which would read "umpbase" as dump
      // letters.
      if (i + 1 < argc) dump_base_name = argv[++i];
    } else if (s[0] == 'd') {
      decode_dump_letters(s + 1);
    } else if (s[0] == 'f') {
      valid = decode_f_option(s + 1);
    } else if (s[0] == 'O') {
      // The level was already stored by scan_optimization_level, so only the spelling is checked
      // here.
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
      // The value 2 keeps this implied request apart from 1, the value that draws the complaint in
      // check_options when optimisation is off. A setting of 1 is left alone.
      if (warn_uninitialized != 1) warn_uninitialized = 2;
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
      // Both -G8 and "-G 8" store 8. In the second form ++i consumes the number, so the loop does
      // not take it for an input file.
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
      // The option name is eight characters long, so s + 8 is a file name attached directly to it;
      // otherwise the next argument is used.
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

  // Repeated from set_optimization_defaults because an -f or -W option may have changed these
  // since. Without optimisation they therefore cannot be overridden from the command line.
  if (optimize == 0) {
    flag_no_inline = 1;
    warn_inline = 0;
    if (warn_uninitialized == 1) warning("-Wuninitialized is not supported without -O");
  }

  if (write_symbols == DWARF_DEBUG && !std::strcmp(language_string, "Orv C++")) {
    warning("-g option not supported for C++ on systems using the DWARF debugging format");
    write_symbols = NO_DEBUG;
  }

  // Runs before the tests below, so they see any flags that the target changes.
  override_options();

  // Must precede the next test, so that a request to unroll all loops also turns on strength
  // reduction and the second CSE pass.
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

  // Comes before the arguments are decoded, because options such as -ffixed-ebx change registers
  // through fix_register.
  init_reg_sets();
  target_flags = 0;
  set_target_switch("");

  *version_flag = false;
  const char *filename = decode_arguments(argc, argv, version_flag);
  check_options();
  return filename;
}

void toplev_main(int argc, char **argv) {
  host::preload_client("KIVLOAD");
  progname = program_name(argc > 0 ? argv[0] : "");
  std::signal(SIGFPE, float_signal);
  std::signal(SIGPIPE, pipe_closed);

  // Left unset here; decode_command_line stores false in it before reading any argument.
  bool version_flag;
  const char *filename = decode_command_line(argc, argv, &version_flag);
  if (version_flag) print_version_banner();

  // A version query that names no input file ends after the banner while
  // the front end cannot compile yet; standard input is left unread.
  if (!(version_flag && !filename && !front_end_compiles)) compile_file(filename);

  if (data_size_report) {
    // Measures from the address of environ to the current program break, so heap growth through
    // the break during compilation is included.
    long size = static_cast<char *>(sbrk(0)) - reinterpret_cast<char *>(&environ);
    std::fprintf(stderr, "Data size %d.\n", static_cast<int>(size));
    std::fflush(stderr);
  }

  // Any error or sorry gives status 33; warnings alone still exit with 0.
  std::exit(errorcount || sorrycount ? 33 : 0);
}

}  // namespace compiler
