// The diagnostic functions: counting, locating and formatting every message
// of the compilers proper.
#include "compiler/core/diagnostic.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"

namespace compiler {

// Turns a format and its arguments into a counted, located message on stderr. The variadic entry
// points wrap va_list versions, which first offer the message to diagnostic_capture, then count
// it, then print a context heading, the location, a prefix and the text. A captured message is
// neither counted nor printed. Shared state remembers the last function and include chain
// reported, so that a heading is not repeated for each message.
int errorcount;
int warningcount;
int sorrycount;

// Set by announce_function, which leaves its line on stderr unfinished; report_error_function ends
// that line before the next message and clears this.
int need_error_newline;
tree last_error_function;
// The input_file_stack_tick at which the include chain was last printed; an equal tick suppresses
// printing it again.
int last_error_tick;

// Called ahead of each located message through report_error_function, so a replacement must itself
// decide when a heading would be a repeat.
void (*print_error_function)(const char *file) = default_print_error_function;
const char *(*decl_printable_name)(tree decl) = decl_name;
rtx (*lang_expand_expr)(tree exp, rtx target, machine_mode mode, int modifier);
void (*interim_eh_hook)(tree finalization);
diagnostic_sink diagnostic_capture;

namespace {

// The -Werror note has been written.
int warnings_note_written;

// The kind of function named in the function line.
const char *error_function_kind(tree decl) {
  return TREE_CODE(TREE_TYPE(decl)) == METHOD_TYPE ? "method" : "function";
}

// A null file means there is no source position, so the program name stands in and the line number
// is ignored.
void write_location(const char *file, int line) {
  if (file)
    std::fprintf(stderr, "%s:%d: ", file, line);
  else
    std::fprintf(stderr, "%s: ", progname);
}

// Errors pass a null prefix and so print no label.
void write_prefix(const char *prefix) {
  if (prefix) std::fprintf(stderr, "%s: ", prefix);
}

// The text of a message with its arguments.
std::string message_text(const char *format, va_list ap) {
  va_list sizing;
  // Measuring the length consumes a va_list, and ap is still needed for the second pass, so the
  // first runs on a copy.
  va_copy(sizing, ap);
  int size = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  // Zero is an empty message and a negative size a formatting failure; both give an empty string.
  if (size <= 0) return {};
  // The extra byte holds the terminator vsnprintf writes: a text of 3 characters gets 4 bytes, and
  // pop_back brings it back to 3.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, ap);
  text.pop_back();
  return text;
}

// The text of a message about a declaration: the name (or "((anonymous))")
// takes the place of the format's first conversion, at most 255 characters
// of the format standing before it.
std::string decl_message_text(const char *name, const char *format, va_list ap) {
  // Find the first conversion; "%%" is text.
  const char *p = format;
  while (*p) {
    if (p[0] == '%') {
      if (p[1] == '%')
        p += 2;
      else
        break;
    } else {
      p++;
    }
  }
  long before = p - format;
  if (before > 255) before = 255;
  std::string text(format, static_cast<std::size_t>(before));

  // The name is not in ap, so this conversion must not take an argument from it. For "`%s' has %d
  // uses" and the name foo, the text becomes "`foo", and the rest, "' has %d uses", is formatted
  // with ap, whose first argument is the number.
  if (*p) {
    text += name ? name : "((anonymous))";
    // Skip the conversion up to and including its letter.
    p++;
    while (*p && !((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))) p++;
    // A format may end inside the conversion; then there is no letter to step over.
    if (*p) p++;
  }
  if (*p) text += message_text(p, ap);
  return text;
}

// Null for an unnamed declaration, which decl_message_text turns into "((anonymous))"; the
// language hook is called just for named ones.
const char *printable_name(tree decl) { return DECL_NAME(decl) ? decl_printable_name(decl) : nullptr; }

// Hands the message to the test's sink when one is set.
bool captured(const char *kind, const char *format, va_list ap) {
  // A false result leaves ap untouched, so the caller can go on to print with it. After true, ap
  // has been used up and the caller must return.
  if (!diagnostic_capture) return false;
  diagnostic_capture(kind, message_text(format, ap).c_str());
  return true;
}

bool captured_at_decl(const char *kind, tree decl, const char *format, va_list ap) {
  if (!diagnostic_capture) return false;
  diagnostic_capture(kind, decl_message_text(printable_name(decl), format, ap).c_str());
  return true;
}

// An error or warning about an asm statement, located at the statement.
void v_message_for_asm(rtx insn, int warningp, const char *format, va_list ap) {
  if (captured(warningp ? "warning" : "error", format, ap)) return;
  // Counting comes first because its result also says whether the message is to be printed.
  if (!count_error(warningp)) return;
  const char *file;
  int line;
  file_and_line_for_asm(insn, &file, &line);
  v_message_with_file_and_line(file, line, warningp ? "warning" : nullptr, format, ap);
}

void v_error_or_warning_with_decl(tree decl, int warningp, const char *format, va_list ap) {
  if (count_error(warningp)) v_message_with_decl(decl, warningp ? "warning" : nullptr, format, ap);
}

}  // namespace

// Returns 1 when the message should be printed, 0 for a warning under inhibit_warnings. Under
// warnings_are_errors a warning adds to errorcount and not to warningcount, though callers still
// print it with the "warning" prefix. The explanatory note is written once, before the first such
// warning. Errors are counted regardless of these flags.
int count_error(int warningp) {
  if (warningp && inhibit_warnings) return 0;
  if (warningp && !warnings_are_errors) {
    warningcount++;
    return 1;
  }
  if (warningp && !warnings_note_written) {
    std::fprintf(stderr, "%s: warnings being treated as errors\n", progname);
    warnings_note_written = 1;
  }
  errorcount++;
  return 1;
}

// Writes the lines that precede a message: the end of a pending progress line, the function
// heading, then the include chain.
void report_error_function(const char *file) {
  if (need_error_newline) {
    std::fprintf(stderr, "\n");
    need_error_newline = 0;
  }
  print_error_function(file);

  // A chain is shown when the current file has an includer, the stack has changed since the last
  // listing, and the message is about the current input file. The file names are compared as
  // pointers, so an equal string stored elsewhere does not match.
  if (input_file_stack && input_file_stack->next && input_file_stack_tick != last_error_tick &&
      file == input_filename) {
    std::fprintf(stderr, "In file included");
    for (file_stack_entry *p = input_file_stack->next; p; p = p->next) {
      std::fprintf(stderr, " from %s:%d", p->name, p->line);
      // The padding is as wide as "In file included", so each further " from" lines up under the
      // first.
      if (p->next) std::fprintf(stderr, ",\n                ");
    }
    std::fprintf(stderr, ":\n");
    last_error_tick = input_file_stack_tick;
  }
}

void default_print_error_function(const char *file) {
  // Both start out null, so messages before the first function get no "At top level:" heading; it
  // appears on returning to top level after a function was reported.
  if (current_function_decl == last_error_function) return;
  if (file) std::fprintf(stderr, "%s: ", file);
  if (!current_function_decl)
    std::fprintf(stderr, "At top level:\n");
  else
    std::fprintf(stderr, "In %s `%s':\n", error_function_kind(current_function_decl),
                 decl_printable_name(current_function_decl));
  last_error_function = current_function_decl;
}

void announce_function(tree decl) {
  if (quiet_flag) return;
  if (rtl_dump_and_exit)
    std::fprintf(stderr, "%s ", decl_name(decl));
  else
    std::fprintf(stderr, " %s", decl_printable_name(decl));
  std::fflush(stderr);
  need_error_newline = 1;
  // The name just written serves as the heading, so a message while current_function_decl is
  // unchanged does not repeat it.
  last_error_function = current_function_decl;
}

// Prints without counting or capturing, so callers do both beforehand. The heading must come
// before the location, since it may have to finish a pending line.
void v_message_with_file_and_line(const char *file, int line, const char *prefix,
                                  const char *format, va_list ap) {
  report_error_function(file);
  write_location(file, line);
  write_prefix(prefix);
  std::vfprintf(stderr, format, ap);
  std::fputc('\n', stderr);
}

void vmessage(const char *prefix, const char *format, va_list ap) {
  v_message_with_file_and_line(input_filename, lineno, prefix, format, ap);
}

// Differs from v_message_with_file_and_line in that name fills the format's first conversion, so
// ap holds just the arguments for the later ones.
void v_message_at_decl(const char *file, int line, const char *name, const char *prefix,
                       const char *format, va_list ap) {
  report_error_function(file);
  std::fprintf(stderr, "%s:%d: ", file, line);
  write_prefix(prefix);
  std::fputs(decl_message_text(name, format, ap).c_str(), stderr);
  std::fputc('\n', stderr);
}

void v_message_with_decl(tree decl, const char *prefix, const char *format, va_list ap) {
  v_message_at_decl(DECL_SOURCE_FILE(decl), DECL_SOURCE_LINE(decl), printable_name(decl), prefix,
                    format, ap);
}

void v_error_with_file_and_line(const char *file, int line, const char *format, va_list ap) {
  // The capture test precedes the count, so errorcount stays unchanged while a sink is set.
  if (captured("error", format, ap)) return;
  count_error(0);
  v_message_with_file_and_line(file, line, nullptr, format, ap);
}

void verror(const char *format, va_list ap) {
  v_error_with_file_and_line(input_filename, lineno, format, ap);
}

void v_error_with_decl(tree decl, const char *format, va_list ap) {
  if (captured_at_decl("error", decl, format, ap)) return;
  v_error_or_warning_with_decl(decl, 0, format, ap);
}

void v_error_for_asm(rtx insn, const char *format, va_list ap) { v_message_for_asm(insn, 0, format, ap); }

void v_warning_with_file_and_line(const char *file, int line, const char *format, va_list ap) {
  if (captured("warning", format, ap)) return;
  if (count_error(1)) v_message_with_file_and_line(file, line, "warning", format, ap);
}

void vwarning(const char *format, va_list ap) {
  v_warning_with_file_and_line(input_filename, lineno, format, ap);
}

void v_warning_with_decl(tree decl, const char *format, va_list ap) {
  if (captured_at_decl("warning", decl, format, ap)) return;
  v_error_or_warning_with_decl(decl, 1, format, ap);
}

void v_warning_for_asm(rtx insn, const char *format, va_list ap) { v_message_for_asm(insn, 1, format, ap); }

void vpedwarn(const char *format, va_list ap) {
  // Captured here, before the flag is consulted, so the sink sees the kind "pedwarn" and not the
  // error or warning it would become.
  if (captured("pedwarn", format, ap)) return;
  if (flag_pedantic_errors)
    verror(format, ap);
  else
    vwarning(format, ap);
}

void v_pedwarn_with_decl(tree decl, const char *format, va_list ap) {
  // Nothing pedantic is said about what a system header declares.
  if (DECL_IN_SYSTEM_HEADER(decl)) return;
  if (captured_at_decl("pedwarn", decl, format, ap)) return;
  v_error_or_warning_with_decl(decl, flag_pedantic_errors ? 0 : 1, format, ap);
}

void v_pedwarn_with_file_and_line(const char *file, int line, const char *format, va_list ap) {
  if (captured("pedwarn", format, ap)) return;
  if (flag_pedantic_errors)
    v_error_with_file_and_line(file, line, format, ap);
  else
    v_warning_with_file_and_line(file, line, format, ap);
}

void vsorry(const char *format, va_list ap) {
  if (captured("sorry", format, ap)) return;
  // Counted apart from errors: errorcount does not change, so a check for failure has to look at
  // sorrycount too.
  sorrycount++;
  // The location is written directly, with no function heading or include chain before it.
  write_location(input_filename, lineno);
  std::fprintf(stderr, "%s: ", "sorry, not implemented");
  std::vfprintf(stderr, format, ap);
  std::fputc('\n', stderr);
}

// Exits with status 33 even when a sink has taken the message, so this does not return.
void vfatal(const char *format, va_list ap) {
  verror(format, ap);
  std::exit(33);
}

// Needs a last named parameter called format. It expands to several statements and declares ap, so
// it must stand inside braces and be used once per scope.
#define KIV_VARIADIC(call) \
  va_list ap;              \
  va_start(ap, format);    \
  call;                    \
  va_end(ap)

void error(const char *format, ...) { KIV_VARIADIC(verror(format, ap)); }
void error_with_file_and_line(const char *file, int line, const char *format, ...) {
  KIV_VARIADIC(v_error_with_file_and_line(file, line, format, ap));
}
void error_with_decl(tree decl, const char *format, ...) {
  KIV_VARIADIC(v_error_with_decl(decl, format, ap));
}
void error_for_asm(rtx insn, const char *format, ...) {
  KIV_VARIADIC(v_error_for_asm(insn, format, ap));
}
void warning(const char *format, ...) { KIV_VARIADIC(vwarning(format, ap)); }
void warning_with_file_and_line(const char *file, int line, const char *format, ...) {
  KIV_VARIADIC(v_warning_with_file_and_line(file, line, format, ap));
}
void warning_with_decl(tree decl, const char *format, ...) {
  KIV_VARIADIC(v_warning_with_decl(decl, format, ap));
}
void warning_for_asm(rtx insn, const char *format, ...) {
  KIV_VARIADIC(v_warning_for_asm(insn, format, ap));
}
void pedwarn(const char *format, ...) { KIV_VARIADIC(vpedwarn(format, ap)); }
void pedwarn_with_decl(tree decl, const char *format, ...) {
  KIV_VARIADIC(v_pedwarn_with_decl(decl, format, ap));
}
void pedwarn_with_file_and_line(const char *file, int line, const char *format, ...) {
  KIV_VARIADIC(v_pedwarn_with_file_and_line(file, line, format, ap));
}
void sorry(const char *format, ...) { KIV_VARIADIC(vsorry(format, ap)); }
void fatal(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  // No va_end follows because vfatal ends the process.
  vfatal(format, ap);
}

void fatal_insn(const char *message, rtx insn) {
  // The message is passed as an argument, so a percent sign in it is not read as a conversion.
  error("%s", message);
  debug_rtx(insn);
  // Files are dealt with before abort, which runs no exit handlers and need not flush open
  // streams.
  flush_output_files();
  discard_assembler_file();
  std::abort();
}

void fatal_insn_not_found(rtx insn) {
  // A negative code means no instruction pattern was matched. The first call does not return, so
  // the second message is reached just for a recognized insn.
  if (INSN_CODE(insn) < 0)
    fatal_insn("internal error--unrecognizable insn:", insn);
  fatal_insn("internal error--insn does not satisfy its constraints:", insn);
}

// Finds the asm operands as the whole pattern, as the source of a SET, or as either of these in
// the first element of a PARALLEL. Any other pattern, such as an asm without operands, falls back
// to the current input position.
void file_and_line_for_asm(rtx insn, const char **file, int *line) {
  rtx body = PATTERN(insn);
  rtx asmop = nullptr;
  if (GET_CODE(body) == ASM_OPERANDS) {
    asmop = body;
  } else if (GET_CODE(body) == SET && GET_CODE(XEXP(body, 1)) == ASM_OPERANDS) {
    asmop = XEXP(body, 1);
  } else if (GET_CODE(body) == PARALLEL) {
    rtx first = XVECEXP(body, 0, 0);
    if (GET_CODE(first) == SET && GET_CODE(XEXP(first, 1)) == ASM_OPERANDS)
      asmop = XEXP(first, 1);
    else if (GET_CODE(first) == ASM_OPERANDS)
      asmop = first;
  }
  if (asmop) {
    // The source position is the last two operands of asm_operands.
    *file = XSTR(asmop, 5);
    *line = XINT(asmop, 6);
  } else {
    *file = input_filename;
    *line = lineno;
  }
}

// Bypasses the counters and the sink, then exits with status 33 as vfatal does.
void pfatal_with_name(const char *name) {
  std::fprintf(stderr, "%s: ", progname);
  std::perror(name);
  std::exit(33);
}

// errno is saved before anything is written, since output to stderr could change it.
void fatal_io_error(const char *name) {
  // The host's reason when it gave one (a full device), else "I/O error".
  int why = errno;
  std::fprintf(stderr, "%s: %s: %s\n", progname, name, why != 0 && why != EIO ? std::strerror(why) : "I/O error");
  std::exit(33);
}

void do_abort() { std::abort(); }

// The plain identifier of a declaration, never null; also the initial value of
// decl_printable_name, which a front end can replace.
const char *decl_name(tree decl) {
  return DECL_NAME(decl) ? IDENTIFIER_POINTER(DECL_NAME(decl)) : "((anonymous))";
}

// Does nothing; its signature fits interim_eh_hook, so it can be installed where no action is
// wanted.
void interim_eh(tree) {}

}  // namespace compiler
