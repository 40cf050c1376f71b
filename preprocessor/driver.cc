// The entry of lunnet: lunnet_main is a short driver over the steps below
// (option decoding, the predefines and command-line definitions, the
// include search chain, the -imacros and -include files, and the run over
// the main file).

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/host/host.h"
#include "preprocessor/internal.h"
#include "preprocessor/preprocessor.h"

namespace preprocessor {

int pedantic, pedantic_errors, inhibit_warnings, warnings_are_errors;
int warn_trigraphs, warn_comments, warn_stringify, warn_import = 1;
int traditional, cplusplus, cplusplus_comments = 1, objc, lang_asm;
int for_lint, no_trigraphs = 1, put_out_comments, no_line_directives;
int dollars_in_ident = 1, print_include_names, print_deps;
int print_deps_missing_files, dump_macros, debug_output;
int output_conditionals, no_precomp = 1, no_output, no_record_file;
int done_initializing;
const char *progname;
const char *out_fname;
const char *version_string = "2.6.3";
const char *wchar_type = "long int";
FILE *pcp_outfile;

file_name_entry *include, *first_bracket_include, *first_system_include;
file_name_entry *last_include;
int max_include_len;
int ignore_srcdir;

namespace {

file_name_entry *before_system, *last_before_system;
file_name_entry *after_include, *last_after_include;
const char *include_prefix;

struct default_include_dir {
  const char *name;
  int cplusplus_only;
  int cplusplus_aware;
};

const default_include_dir include_defaults_array[] = {
    {"/dov/include.kvx", 1, 1},
    {"/usr/local/include", 0, 1},
    {"/usr/local/dov/include", 0, 0},
    {"/dov/include", 0, 0},
    {"/usr/include", 0, 0},
    {nullptr, 0, 0},
};

// Options that only set flags: the whole argument must equal the name.
int no_standard_includes;
int no_standard_cplusplus_includes;

struct flag_setting {
  int *flag;
  int value;
};
struct flag_option {
  const char *name;
  flag_setting settings[3];
};
const flag_option flag_options[] = {
    {"-pedantic", {{&pedantic, 1}}},
    {"-pedantic-errors", {{&pedantic, 1}, {&pedantic_errors, 1}}},
    {"-traditional", {{&traditional, 1}, {&cplusplus_comments, 0}}},
    {"-trigraphs", {{&no_trigraphs, 0}}},
    {"-lang-c", {{&cplusplus, 0}, {&cplusplus_comments, 1}, {&objc, 0}}},
    {"-lang-c89", {{&cplusplus, 0}, {&cplusplus_comments, 0}, {&objc, 0}}},
    {"-lang-c++", {{&cplusplus, 1}, {&cplusplus_comments, 1}, {&objc, 0}}},
    {"-lang-objc", {{&cplusplus, 0}, {&cplusplus_comments, 1}, {&objc, 1}}},
    {"-lang-objc++", {{&cplusplus, 1}, {&cplusplus_comments, 1}, {&objc, 1}}},
    {"-lang-asm", {{&lang_asm, 1}}},
    {"-lint", {{&for_lint, 1}}},
    {"-ifoutput", {{&output_conditionals, 1}}},
    {"-nostdinc", {{&no_standard_includes, 1}}},
    {"-nostdinc++", {{&no_standard_cplusplus_includes, 1}}},
    {"-noprecomp", {{&no_precomp, 1}}},
    {"-MG", {{&print_deps_missing_files, 1}}},
    {"-Zc++-comments", {{&cplusplus_comments, 1}}},
    {"-ZC++-comments", {{&cplusplus_comments, 1}}},
    {"-Wtrigraphs", {{&warn_trigraphs, 1}}},
    {"-Wno-trigraphs", {{&warn_trigraphs, 0}}},
    {"-Wcomment", {{&warn_comments, 1}}},
    {"-Wcomments", {{&warn_comments, 1}}},
    {"-Wno-comment", {{&warn_comments, 0}}},
    {"-Wno-comments", {{&warn_comments, 0}}},
    {"-Wtraditional", {{&warn_stringify, 1}}},
    {"-Wno-traditional", {{&warn_stringify, 0}}},
    {"-Wimport", {{&warn_import, 1}}},
    {"-Wno-import", {{&warn_import, 0}}},
    {"-Werror", {{&warnings_are_errors, 1}}},
    {"-Wno-error", {{&warnings_are_errors, 0}}},
    {"-Wall", {{&warn_trigraphs, 1}, {&warn_comments, 1}}},
};

// Applies ARG when it is a flag option; false otherwise.
bool apply_flag_option(const char *arg) {
  for (const flag_option &o : flag_options) {
    if (strcmp(arg, o.name) != 0) continue;
    for (const flag_setting &s : o.settings)
      if (s.flag != nullptr) *s.flag = s.value;
    return true;
  }
  return false;
}

const char *const predefs =
    "-D__ELF__ -Dunix -Di386 -D__OS2ELF__ -Asystem(os2elf) -Asystem(posix) "
    "-Acpu(i386) -Amachine(i386)";

file_name_entry *new_dir_entry(const char *name, int c_system) {
  file_name_entry *dirtmp =
      static_cast<file_name_entry *>(xcalloc(1, sizeof(file_name_entry)));
  dirtmp->name = name != nullptr ? savestring(name) : nullptr;
  dirtmp->c_system = c_system;
  return dirtmp;
}

void append_to_list(file_name_entry **first, file_name_entry **last,
                    file_name_entry *entry) {
  if (*first == nullptr)
    *first = entry;
  else
    (*last)->next = entry;
  *last = entry;
}

// The -iwithprefix prefix: -iprefix, or the built-in directory without its
// final "include".
std::string with_prefix(const char *dir) {
  std::string prefix;
  if (include_prefix != nullptr)
    prefix = include_prefix;
  else
    prefix = "/dov/";
  return prefix + dir;
}

// The -D handler: builds "NAME VALUE" and defines it through #define.  STR is
// NAME, NAME(PARAMS), or either with =VALUE (1 when no value is given);
// backslash-newlines in the value are dropped and its strings copied as
// they are.  Reports a malformed option and an unterminated string or
// character constant, defining nothing then.
void make_definition_text(const char *str) {
  std::string buf;
  const U_CHAR *p = reinterpret_cast<const U_CHAR *>(str);
  if (!is_idstart[*p]) {
    error("malformed option `-D %s'", str);
    return;
  }
  while (is_idchar[*++p])
    ;
  if (*p == '(') {
    while (is_idchar[*++p] || *p == ',' || is_hor_space[*p])
      ;
    if (*p++ != ')') p = reinterpret_cast<const U_CHAR *>(str);
  }
  if (*p == '\0') {
    buf = str;
    buf += " 1";
  } else if (*p != '=') {
    error("malformed option `-D %s'", str);
    return;
  } else {
    buf.assign(str, reinterpret_cast<const char *>(p));
    buf += ' ';
    p++;
    while (*p) {
      if (*p == '\\' && p[1] == '\n') {
        p += 2;
      } else if (*p == '\"' || *p == '\'') {
        U_CHAR quote = *p;
        buf += static_cast<char>(*p++);
        bool closed = false;
        while (*p) {
          if (*p == '\\' && p[1] == '\n') {
            p += 2;
            continue;
          }
          if (*p == '\\' && p[1] != '\0') {
            buf += static_cast<char>(*p++);
            buf += static_cast<char>(*p++);
            continue;
          }
          buf += static_cast<char>(*p);
          if (*p++ == quote) {
            closed = true;
            break;
          }
        }
        if (!closed) {
          error_with_line(line_for_error(instack[indepth].line),
                          "unterminated string or character constant");
          return;
        }
      } else if (*p == '\n') {
        buf += "\n\n";
        p++;
      } else {
        buf += static_cast<char>(*p++);
      }
    }
  }

  run_initialization_directive(buf, do_define, K_DEFINE);
}

void print_version() {
  fprintf(stderr, "Orv CPP version %s", version_string);
  fprintf(stderr, " (i386 OS2/ELF)");
  fprintf(stderr, "\n");
}

}  // namespace

void run_initialization_directive(const std::string &text, directive_handler handler, node_kind kind) {
  U_CHAR *buf = static_cast<U_CHAR *>(xmalloc(text.size() + 1));
  memcpy(buf, text.c_str(), text.size() + 1);
  file_buf *ip = &instack[++indepth];
  memset(ip, 0, sizeof *ip);
  ip->nominal_name = ip->file_name = "*Initialization*";
  ip->text = ip->pos = buf;
  ip->length = static_cast<int>(text.size());
  ip->line = 1;
  ip->cond_base = if_stack;
  handler(buf, buf + text.size(), nullptr, find_directive(kind));
  --indepth;
  free(buf);
}

int safe_read(int desc, U_CHAR *ptr, int len) {
  int left = len;
  while (left > 0) {
    ssize_t nchars = read(desc, ptr, left);
    if (nchars < 0) {
      if (errno == EINTR) continue;
      return static_cast<int>(nchars);
    }
    if (nchars == 0) break;
    ptr += nchars;
    left -= static_cast<int>(nchars);
  }
  return len - left;
}

void safe_write(int desc, const U_CHAR *ptr, int len) {
  while (len > 0) {
    ssize_t written = write(desc, ptr, len);
    if (written < 0) {
      if (errno == EINTR) continue;
      pfatal_with_name(out_fname);
    }
    ptr += written;
    len -= static_cast<int>(written);
  }
}

namespace {

// The named output file is written beside the file of its name, which
// stays whole (an input found to be that file is refused) until a run
// without errors puts the output in its place. A failed run discards it,
// and the file of that name stays as it was.
bool output_named;
bool output_complete;

// A named -pcp file is written beside the file of its name, which stays
// whole while the options are decoded and the inputs read (a -pcp file that
// is an input is then refused); the preconditions gather in memory, are
// written out at the end, and replace the file with the output, once the
// run has succeeded.
const char *pcp_fname;
const char *pcp_written;  // the temporary (or the file itself) the text goes to
bool pcp_named;
char *pcp_text;
size_t pcp_length;

void open_pcp_file(const char *name) {
  if (name[0] == '-' && name[1] == '\0') {
    pcp_outfile = stdout;
    return;
  }
  if (pcp_named) host::discard_output(pcp_fname);
  const char *written = host::begin_output(name);
  if (written == nullptr) pfatal_with_name(name);
  if (pcp_outfile != nullptr && pcp_outfile != stdout) fclose(pcp_outfile);
  pcp_outfile = open_memstream(&pcp_text, &pcp_length);
  if (pcp_outfile == nullptr) pfatal_with_name(name);
  pcp_fname = name;
  pcp_written = written;
  pcp_named = true;
}

// The gathered preconditions are the -pcp file's new text.
void write_pcp_file() {
  if (pcp_outfile == stdout || pcp_outfile == nullptr) return;
  if (ferror(pcp_outfile) || fflush(pcp_outfile) != 0) fatal("I/O error on `-pcp' output");
  int fd = open(pcp_written, O_WRONLY | O_TRUNC);
  if (fd < 0) pfatal_with_name(pcp_fname);
  const char *p = pcp_text;
  size_t left = pcp_length;
  while (left > 0) {
    ssize_t written = write(fd, p, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fatal("I/O error on `-pcp' output");
    p += written;
    left -= static_cast<size_t>(written);
  }
  if (close(fd) != 0) fatal("I/O error on `-pcp' output");
  if (fclose(pcp_outfile) != 0) fatal("I/O error on `-pcp' output");
  pcp_outfile = nullptr;
}

// Every output this run began and did not put in place goes; the files
// of their names stay as they were.
void remove_failed_output() {
  // Ended by a signal, the signal's clean-up removes the temporary itself.
  if (host::ending_by_signal) return;
  if (!output_complete) {
    if (output_named) host::discard_output(out_fname);
    if (pcp_named) host::discard_output(pcp_fname);
    discard_dependency_output();
  }
}

}  // namespace

void note_input_file(int fd, const char *name) {
  struct stat sbuf;
  if (fstat(fd, &sbuf) < 0) return;
  // The host knows the outputs claimed so far: the -pcp file, then the
  // output.
  const char *output = host::note_input(sbuf, name);
  if (output == nullptr) return;
  if (output_named && strcmp(output, out_fname) == 0)
    fatal("output file `%s' is the same file as the input `%s'", out_fname, name);
  if (pcp_named && strcmp(output, pcp_fname) == 0)
    fatal("`-pcp' file `%s' is the same file as the input `%s'", pcp_fname, name);
}

const char *input_name(const char *noted) { return noted != nullptr && noted[0] != '\0' ? noted : "stdin"; }

int file_size_and_mode(int fd, int *mode_pointer, long *size_pointer) {
  struct stat sbuf;
  if (fstat(fd, &sbuf) < 0) return -1;
  if (mode_pointer != nullptr) *mode_pointer = sbuf.st_mode;
  if (size_pointer != nullptr) *size_pointer = sbuf.st_size;
  return 0;
}

void append_include_chain(file_name_entry *first, file_name_entry *last) {
  if (first == nullptr || last == nullptr) return;
  if (include == nullptr)
    include = first;
  else
    last_include->next = first;
  if (first_bracket_include == nullptr) first_bracket_include = first;
  for (file_name_entry *dir = first;; dir = dir->next) {
    int len = dir->name != nullptr ? static_cast<int>(strlen(dir->name)) : 0;
    if (len > max_include_len) max_include_len = len;
    if (dir == last) break;
  }
  last->next = nullptr;
  last_include = last;
}

void path_include(const char *path) {
  if (*path == '\0') return;
  const char *p = path;
  while (true) {
    const char *q = p;
    while (*q != '\0' && *q != ';') q++;
    std::string name(p, q - p);
    if (name.empty()) name = ".";
    file_name_entry *dirtmp = new_dir_entry(name.c_str(), 0);
    append_include_chain(dirtmp, dirtmp);
    if (*q == '\0') break;
    p = q + 1;
    if (*p == '\0') {
      file_name_entry *dot = new_dir_entry(".", 0);
      append_include_chain(dot, dot);
      break;
    }
  }
}

void make_definition(const char *str, file_buf *) { make_definition_text(str); }

void make_undef(const char *str, file_buf *op) {
  size_t len = strlen(str);
  U_CHAR *text = static_cast<U_CHAR *>(xmalloc(len + 1));
  memcpy(text, str, len + 1);
  file_buf *ip = &instack[++indepth];
  memset(ip, 0, sizeof *ip);
  ip->nominal_name = ip->file_name = "*undef*";
  ip->text = ip->pos = text;
  ip->length = static_cast<int>(len);
  ip->line = 1;
  ip->cond_base = if_stack;
  do_undef(text, text + len, op, find_directive(K_UNDEF));
  --indepth;
  free(text);
}

namespace {

// What the command line asks for beyond the flags it sets directly: the
// files, the option words kept in argument order until the predefines are
// in, and the requests that the later steps read.
struct command_line {
  explicit command_line(int argc)
      : pend_files(argc, nullptr), pend_defs(argc, nullptr), pend_undefs(argc, nullptr),
        pend_assertions(argc, nullptr), pend_includes(argc, nullptr),
        pend_assertion_options(argc, nullptr) {}
  const char *in_fname = nullptr;
  int inhibit_predefs = 0;
  bool deps_requested_no_text = false;
  bool verbose = false;
  int file_args = 0;
  std::vector<const char *> pend_files;  // -imacros
  std::vector<const char *> pend_defs;
  std::vector<const char *> pend_undefs;
  std::vector<const char *> pend_assertions;
  std::vector<const char *> pend_includes;  // -include
  std::vector<const char *> pend_assertion_options;
};

// The argument vector with the position of the option being decoded.
struct argument_reader {
  int argc;
  char **argv;
  int i;
  // The next argument as the value of the current option.
  const char *value(const char *missing) {
    if (i + 1 == argc) fatal("%s", missing);
    return argv[++i];
  }
};

void start_up(char **argv) {
  signal(SIGPIPE, pipe_closed);
  progname = argv[0];
  for (const char *p = argv[0]; *p; p++)
    if (*p == '/' || *p == '\\') progname = p + 1;
  host::preload_client("KIVLOAD");
  initialize_char_syntax();
}

// A word that is not an option: the input, then the output file.
void take_file_argument(const char *arg, argument_reader &args, command_line &cl) {
  cl.file_args++;
  if (cl.file_args > 2)
    fatal("Usage: %s [switches] input output", args.argv[0]);
  else if (cl.file_args == 2 && out_fname != nullptr)
    fatal("Output filename specified twice");
  else if (cl.file_args == 2)
    out_fname = arg;
  else
    cl.in_fname = arg;
}

// -include, -imacros, -iprefix, -isystem, -iwithprefix, -iwithprefixbefore
// and -idirafter.
// A file option's word is kept at the index of its value.
void decode_i_option(const char *arg, argument_reader &args, command_line &cl) {
  if (!strcmp(arg, "-include")) {
    const char *v = args.value("Filename missing after `-include' option");
    cl.pend_includes[args.i] = v;
  } else if (!strcmp(arg, "-imacros")) {
    const char *v = args.value("Filename missing after `-imacros' option");
    cl.pend_files[args.i] = v;
  } else if (!strcmp(arg, "-iprefix")) {
    include_prefix = args.value("Filename missing after `-iprefix' option");
  } else if (!strcmp(arg, "-isystem")) {
    const char *v = args.value("Filename missing after `-isystem' option");
    append_to_list(&before_system, &last_before_system, new_dir_entry(v, 1));
  } else if (!strcmp(arg, "-iwithprefix")) {
    const char *v = args.value("Directory name missing after `-iwithprefix' option");
    append_to_list(&after_include, &last_after_include, new_dir_entry(with_prefix(v).c_str(), 0));
  } else if (!strcmp(arg, "-iwithprefixbefore")) {
    const char *v = args.value("Directory name missing after `-iwithprefixbefore' option");
    file_name_entry *dirtmp = new_dir_entry(with_prefix(v).c_str(), 0);
    append_include_chain(dirtmp, dirtmp);
  } else if (!strcmp(arg, "-idirafter")) {
    const char *v = args.value("Directory name missing after `-idirafter' option");
    append_to_list(&after_include, &last_after_include, new_dir_entry(v, 0));
  }
}

// -M, -MM, -MD and -MMD.
void decode_M_option(const char *arg, argument_reader &args, command_line &cl) {
  if (!strcmp(arg, "-M")) {
    print_deps = 2;
    deps_to_stdout = 1;
    cl.deps_requested_no_text = true;
  } else if (!strcmp(arg, "-MM")) {
    print_deps = 1;
    deps_to_stdout = 1;
    cl.deps_requested_no_text = true;
  } else if (!strcmp(arg, "-MD") || !strcmp(arg, "-MMD")) {
    print_deps = !strcmp(arg, "-MD") ? 2 : 1;
    std::string msg = std::string("Filename missing after ") + arg + " option";
    deps_file = args.value(msg.c_str());
    deps_mode = "w";
    deps_to_stdout = 0;
  } else {
    deps_to_stdout = 1;
    cl.deps_requested_no_text = true;
  }
}

// -A: an assertion, or "-A -", which drops the predefines and everything
// asserted or defined before it.
void decode_A_option(const char *arg, argument_reader &args, command_line &cl) {
  const char *text = arg[2] != '\0' ? arg + 2 : args.value("Assertion missing after -A option");
  if (!strcmp(text, "-")) {
    cl.inhibit_predefs = 1;
    for (int j = 0; j < args.i; j++) {
      cl.pend_defs[j] = nullptr;
      cl.pend_assertions[j] = nullptr;
    }
  } else {
    cl.pend_assertions[args.i] = text;
    cl.pend_assertion_options[args.i] = "-A";
  }
}

// -I DIR, and the first -I- that ends the quoted-include directories.
void decode_I_option(const char *arg, argument_reader &args) {
  if (!strcmp(arg, "-I-") && !ignore_srcdir) {
    ignore_srcdir = 1;
    first_bracket_include = nullptr;
    return;
  }
  const char *dir = arg[2] != '\0' ? arg + 2 : args.value("Directory name missing after -I option");
  file_name_entry *dirtmp = new_dir_entry(dir, 0);
  append_include_chain(dirtmp, dirtmp);
}

// One option that is not a plain flag: ARG (with its value read from ARGS
// where it takes one) sets the output file, the precompilation file, C++
// mode, the -M, -i, -I and -A families, the -d dumps, -g3, -v, -H, -C, -P,
// -$ and -u; -D and -U are kept in CL in command-line order for later; a
// lone "-" names standard input, then standard output.  An invalid option,
// or a second output file, is fatal.
void decode_option(const char *arg, argument_reader &args, command_line &cl) {
  switch (arg[1]) {
    case 'i':
      decode_i_option(arg, args, cl);
      break;

    case 'o':
      if (out_fname != nullptr) fatal("Output filename specified twice");
      out_fname = args.value("Filename missing after -o option");
      if (!strcmp(out_fname, "-")) out_fname = "";
      break;

    case 'p':
      if (!strcmp(arg, "-pcp")) {
        open_pcp_file(args.value("Filename missing after -pcp option"));
        no_precomp = 1;
      }
      break;

    case 't':
    case 'l':
    case 'W':
    case 'n':
      // The named options of these families are in flag_options.
      break;

    case '+':
      cplusplus = 1;
      cplusplus_comments = 1;
      break;

    case 'w':
      inhibit_warnings = 1;
      break;

    case 'M':
      decode_M_option(arg, args, cl);
      break;

    case 'd':
      for (const char *p = arg + 2; *p; p++) {
        if (*p == 'M') {
          dump_macros = 1;
          no_output = 1;
        } else if (*p == 'N') {
          dump_macros = 2;
        } else if (*p == 'D') {
          dump_macros = 3;
        }
      }
      break;

    case 'g':
      if (arg[2] == '3') debug_output = 1;
      break;

    case 'v':
      print_version();
      cl.verbose = true;
      break;

    case 'H':
      print_include_names = 1;
      break;

    case 'D': {
      const char *text =
          arg[2] != '\0' ? arg + 2 : args.value("Macro name missing after -D option");
      cl.pend_defs[args.i] = text;
      break;
    }

    case 'A':
      decode_A_option(arg, args, cl);
      break;

    case 'U': {
      const char *text =
          arg[2] != '\0' ? arg + 2 : args.value("Macro name missing after -U option");
      cl.pend_undefs[args.i] = text;
      break;
    }

    case 'C':
      put_out_comments = 1;
      break;

    case 'E':
      break;

    case 'P':
      no_line_directives = 1;
      break;

    case '$':
      dollars_in_ident = 0;
      break;

    case 'I':
      decode_I_option(arg, args);
      break;

    case 'u':
      cl.inhibit_predefs = 1;
      break;

    case 'Z':
      fatal("Invalid option `%s'", arg);
      break;

    case '\0':
      // A lone "-" stands for standard input, then standard output.
      if (cl.file_args < 2) {
        if (++cl.file_args == 1)
          cl.in_fname = "";
        else
          out_fname = "";
        break;
      }
      [[fallthrough]];
    default:
      fatal("Invalid option `%s'", arg);
  }
}

void decode_options(int argc, char **argv, command_line &cl) {
  argument_reader args{argc, argv, 1};
  for (; args.i < argc; args.i++) {
    const char *arg = argv[args.i];
    if (arg[0] != '-')
      take_file_argument(arg, args, cl);
    else if (!apply_flag_option(arg))
      decode_option(arg, args, cl);
  }
}

// CPATH's directories, the output buffer and the main file's input level.
file_buf *open_main_level(command_line &cl) {
  const char *cp = getenv("CPATH");
  if (cp != nullptr && !no_standard_includes) path_include(cp);

  initialize_char_syntax();
  outbuf.length = 10;
  outbuf.text = static_cast<U_CHAR *>(xmalloc(outbuf.length));
  outbuf.pos = outbuf.text;
  outbuf.line = 0;

  file_buf *fp = &instack[++indepth];
  memset(fp, 0, sizeof *fp);
  if (cl.in_fname == nullptr) cl.in_fname = "";
  fp->nominal_name = fp->file_name = cl.in_fname;
  fp->line = 0;
  if (cplusplus) wchar_type = "__wchar_t";
  return fp;
}

// The target's predefined macros and assertions.
void define_predefs(file_buf *fp) {
  const char *p = predefs;
  while (*p) {
    while (*p == ' ' || *p == '\t') p++;
    if (*p == '\0') break;
    if (p[0] != '-') abort();
    const char *q = p + 2;
    while (*q && *q != ' ' && *q != '\t') q++;
    std::string word(p + 2, q - (p + 2));
    if (p[1] == 'D') {
      if (debug_output) output_line_directive(fp, &outbuf, 0, FILE_SAME);
      make_definition(word.c_str(), &outbuf);
    } else if (p[1] == 'A') {
      if (word.find('(') == std::string::npos || word.find(')') == std::string::npos) abort();
      make_assertion("-A", word.c_str());
    } else {
      abort();
    }
    p = q;
  }
}

// Built-ins, predefines, then -U, -D and -A in the order given.
void process_definitions(file_buf *fp, const command_line &cl, int argc) {
  initialize_builtins(fp, &outbuf);
  if (!cl.inhibit_predefs) define_predefs(fp);
  for (int i = 1; i < argc; i++) {
    if (cl.pend_undefs[i] != nullptr) {
      if (debug_output) output_line_directive(fp, &outbuf, 0, FILE_SAME);
      make_undef(cl.pend_undefs[i], &outbuf);
    }
    if (cl.pend_defs[i] != nullptr) {
      if (debug_output) output_line_directive(fp, &outbuf, 0, FILE_SAME);
      make_definition(cl.pend_defs[i], &outbuf);
    }
    if (cl.pend_assertions[i] != nullptr)
      make_assertion(cl.pend_assertion_options[i], cl.pend_assertions[i]);
  }
}

// The directories of the language's environment variable, then the
// built-in ones.
std::vector<default_include_dir> default_include_dirs() {
  std::vector<default_include_dir> include_defaults;
  const char *epath = nullptr;
  if (cplusplus)
    epath = getenv(objc ? "OBJCPLUS_INCLUDE_PATH" : "CPLUS_INCLUDE_PATH");
  else
    epath = getenv(objc ? "OBJC_INCLUDE_PATH" : "C_INCLUDE_PATH");
  if (epath != nullptr) {
    const char *p = epath;
    while (true) {
      const char *q = p;
      while (*q && *q != ';') q++;
      std::string name(p, q - p);
      if (name.empty()) name = ".";
      include_defaults.push_back({savestring(name.c_str()), cplusplus, 1});
      if (*q == '\0') break;
      p = q + 1;
    }
  }
  for (const default_include_dir *d = include_defaults_array; d->name != nullptr; d++)
    include_defaults.push_back(*d);
  return include_defaults;
}

// -isystem directories, the standard ones (under -iprefix first), then
// -idirafter and -iwithprefix.
void complete_search_chain(const std::vector<default_include_dir> &include_defaults) {
  append_include_chain(before_system, last_before_system);
  first_system_include = before_system;

  if (!no_standard_includes) {
    file_name_entry *first_std = nullptr, *last_std = nullptr;
    auto skipped = [&](const default_include_dir &d) {
      return d.cplusplus_only && (!cplusplus || no_standard_cplusplus_includes);
    };
    if (include_prefix != nullptr) {
      for (const default_include_dir &d : include_defaults) {
        if (skipped(d)) continue;
        if (strncmp(d.name, "/dov/", 5) != 0) continue;
        std::string name = std::string(include_prefix) + (d.name + 5);
        append_to_list(&first_std, &last_std, new_dir_entry(name.c_str(), !d.cplusplus_aware));
      }
    }
    for (const default_include_dir &d : include_defaults) {
      if (skipped(d)) continue;
      append_to_list(&first_std, &last_std, new_dir_entry(d.name, !d.cplusplus_aware));
    }
    append_include_chain(first_std, last_std);
    if (first_system_include == nullptr) first_system_include = first_std;
  }

  append_include_chain(after_include, last_after_include);
  if (first_system_include == nullptr) first_system_include = after_include;
}

// The search chain as -v shows it.
void print_search_chain() {
  fprintf(stderr, "#include \"...\" search starts here:\n");
  for (file_name_entry *p = include; p != nullptr; p = p->next) {
    if (p == first_bracket_include) fprintf(stderr, "#include <...> search starts here:\n");
    fprintf(stderr, " %s\n", p->name != nullptr ? p->name : ".");
  }
  fprintf(stderr, "End of search list.\n");
}

// Reads the files of -imacros or -include in argument order; false when
// one cannot be opened.
bool include_pending_files(const std::vector<const char *> &files) {
  for (const char *name : files)
    if (name != nullptr) {
      int fd = open(name, O_RDONLY);
      if (fd < 0) {
        perror_with_name(name);
        return false;
      }
      finclude(fd, name, &outbuf, 0, nullptr);
    }
  return true;
}

// The main file into its input level.
void read_main_file(int f, file_buf *fp, const char *in_fname, int *missing_newline) {
  int st_mode;
  long st_size;
  if (file_size_and_mode(f, &st_mode, &st_size) < 0) pfatal_with_name(in_fname);
  if (read_source_file(f, fp, missing_newline) < 0) pfatal_with_name(in_fname);
  fp->line = 1;
  if (!no_trigraphs) trigraph_pcp(fp);
}

// Standard output becomes the named output file, which must not be the
// main input or a file read before it.
void open_output() {
  if (out_fname == nullptr || out_fname[0] == '\0') {
    out_fname = "stdout";
    return;
  }
  // Claimed first: it must be no input read so far and not the -pcp file.
  host::output_refusal refused = host::claim_output(out_fname);
  if (refused.clash == host::output_clash::noted_input)
    fatal("output file `%s' is the same file as the input `%s'", out_fname, input_name(refused.other));
  if (refused.clash == host::output_clash::other_output)
    fatal("`-pcp' file `%s' is the output file `%s'", pcp_fname, out_fname);
  // Made and recorded for the clean-up with the signals held.
  host::hold_termination_signals();
  const char *written = host::begin_output(out_fname);
  if (written == nullptr) pfatal_with_name(out_fname);
  output_named = true;
  int ofd = open(written, O_WRONLY | O_CREAT, 0666);
  if (ofd < 0) pfatal_with_name(out_fname);
  fflush(stdout);
  if (dup2(ofd, 1) < 0) pfatal_with_name(out_fname);
  close(ofd);
  host::release_termination_signals();
}

// Every input has been read: the output file loses what it held before
// this run (text already written to it through standard output stays).
void empty_old_output() {
  struct stat sbuf;
  if (!output_named || fflush(stdout) != 0 || fstat(1, &sbuf) != 0 || !S_ISREG(sbuf.st_mode))
    return;
  off_t written = lseek(1, 0, SEEK_CUR);
  if (written < 0 || ftruncate(1, written) != 0) pfatal_with_name(out_fname);
}

// The text or the macro dump, the dependencies, and the streams closed.
void finish_output(const command_line &cl) {
  if (dump_macros == 1)
    dump_all_macros();
  else if (!cl.deps_requested_no_text)
    write_output();
  write_dependency_output();
  write_pcp_file();
  if (ferror(stdout) || fclose(stdout) != 0) fatal("I/O error on output");
}

// A run without errors puts its output and its dependency file in place.
void install_outputs() {
  if (output_named && !host::install_output(out_fname)) pfatal_with_name(out_fname);
  install_dependency_output();
  if (pcp_named && !host::install_output(pcp_fname)) pfatal_with_name(pcp_fname);
}

}  // namespace

int lunnet_main(int argc, char **argv) {
  host::clean_up_on_termination_signals(remove_failed_output);
  atexit(remove_failed_output);
  command_line cl(argc);
  start_up(argv);
  decode_options(argc, argv, cl);

  file_buf *fp = open_main_level(cl);
  process_definitions(fp, cl, argc);
  done_initializing = 1;
  complete_search_chain(default_include_dirs());
  if (cl.verbose) print_search_chain();

  // -imacros files are read for their definitions only.
  no_output++;
  no_record_file++;
  if (!include_pending_files(cl.pend_files)) return FATAL_EXIT_CODE;
  no_output--;
  no_record_file--;

  const char *in_fname = cl.in_fname;
  int f = 0;
  if (in_fname[0] != '\0' && (f = open(in_fname, O_RDONLY)) < 0) pfatal_with_name(in_fname);
  note_input_file(f, in_fname);
  if (print_deps_missing_files && (print_deps == 0 || !cl.deps_requested_no_text))
    fatal("-MG must be specified with one of -M or -MM");
  init_dependency_output(in_fname, in_fname[0] == '\0');
  int missing_newline = 0;
  read_main_file(f, fp, in_fname, &missing_newline);
  open_output();
  output_line_directive(fp, &outbuf, 0, FILE_SAME);

  no_record_file++;
  if (!include_pending_files(cl.pend_includes)) return FATAL_EXIT_CODE;
  no_record_file--;

  rescan(&outbuf, 0);
  if (missing_newline) {
    fp->line--;
    if (pedantic) pedwarn("file does not end in newline");
  }
  empty_old_output();
  finish_output(cl);
  // A run with errors leaves the files of its outputs' names as they were
  // (standard output is left alone): a build must not take its text for a
  // result. A complete output is put in place, whole: from here on a
  // signal waits for the exit.
  if (errors == 0) install_outputs();
  host::hold_termination_signals();
  output_complete = errors == 0;
  return errors ? FATAL_EXIT_CODE : 0;
}

}  // namespace preprocessor
