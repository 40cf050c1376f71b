// The compilers' diagnostics: every error, warning, pedantic warning, report
// of an unimplemented feature, fatal and internal error goes through these
// functions to standard error, located at the current input position, an
// explicit file and line, a declaration or an asm statement, preceded when
// needed by the line naming the function and by the include chain, and
// counted into errorcount, warningcount and sorrycount.
#pragma once

#include <cstdarg>

#include "compiler/core/coretypes.h"

namespace compiler {

#define KIV_PRINTF(f, a) __attribute__((format(printf, f, a)))

extern int errorcount;
extern int warningcount;
extern int sorrycount;

// Reporting state: a function name was announced without a newline, the
// function the last function line was written for, and the input-stack tick
// at the last include chain.
extern int need_error_newline;
extern tree last_error_function;
extern int last_error_tick;

// Hooks with their defaults.
extern void (*print_error_function)(const char *file);
extern const char *(*decl_printable_name)(tree decl);
extern rtx (*lang_expand_expr)(tree exp, rtx target, machine_mode mode, int modifier);
extern void (*interim_eh_hook)(tree finalization);

// Where the messages go: standard error, unless a test points the sink at a
// buffer of its own. While the sink is set, every error, warning, pedantic
// warning and report of an unimplemented feature is handed to it, neither
// counted nor located nor printed: the kind is the family of the function
// called ("error", "warning", "pedwarn" or "sorry"), the text is the message
// with its arguments (a declaration's printable name in place of the first
// conversion for the _with_decl forms).
using diagnostic_sink = void (*)(const char *kind, const char *text);
extern diagnostic_sink diagnostic_capture;

// Counts one message; returns 0 when the message must not be printed.
int count_error(int warningp);
void report_error_function(const char *file);
void default_print_error_function(const char *file);
void announce_function(tree decl);

// An error at the current input position, an explicit file and line, a
// declaration (its printable name fills the first %s) or an asm statement
// (its line): counted into errorcount and written to standard error. The v_
// forms take the arguments as a va_list.
void error(const char *format, ...) KIV_PRINTF(1, 2);
void verror(const char *format, va_list ap);
void error_with_file_and_line(const char *file, int line, const char *format, ...)
    KIV_PRINTF(3, 4);
void v_error_with_file_and_line(const char *file, int line, const char *format, va_list ap);
void error_with_decl(tree decl, const char *format, ...);
void v_error_with_decl(tree decl, const char *format, va_list ap);
void error_for_asm(rtx insn, const char *format, ...) KIV_PRINTF(2, 3);
void v_error_for_asm(rtx insn, const char *format, va_list ap);

// A warning at the same places: counted into warningcount and written, or
// nothing under -w; with -Werror it is written and counted as an error.
void warning(const char *format, ...) KIV_PRINTF(1, 2);
void vwarning(const char *format, va_list ap);
void warning_with_file_and_line(const char *file, int line, const char *format, ...)
    KIV_PRINTF(3, 4);
void v_warning_with_file_and_line(const char *file, int line, const char *format, va_list ap);
void warning_with_decl(tree decl, const char *format, ...);
void v_warning_with_decl(tree decl, const char *format, va_list ap);
void warning_for_asm(rtx insn, const char *format, ...) KIV_PRINTF(2, 3);
void v_warning_for_asm(rtx insn, const char *format, va_list ap);

// A warning the standard asks for: an error under -pedantic-errors, else a
// warning; the _with_decl form says nothing of a declaration from a system
// header.
void pedwarn(const char *format, ...) KIV_PRINTF(1, 2);
void vpedwarn(const char *format, va_list ap);
void pedwarn_with_decl(tree decl, const char *format, ...);
void v_pedwarn_with_decl(tree decl, const char *format, va_list ap);
void pedwarn_with_file_and_line(const char *file, int line, const char *format, ...)
    KIV_PRINTF(3, 4);
void v_pedwarn_with_file_and_line(const char *file, int line, const char *format, va_list ap);

// A construct not implemented: counted into sorrycount and written at the
// current input position.
void sorry(const char *format, ...) KIV_PRINTF(1, 2);
void vsorry(const char *format, va_list ap);

[[noreturn]] void fatal(const char *format, ...) KIV_PRINTF(1, 2);
[[noreturn]] void vfatal(const char *format, va_list ap);

[[noreturn]] void fatal_insn(const char *message, rtx insn);
[[noreturn]] void fatal_insn_not_found(rtx insn);
[[noreturn]] void pfatal_with_name(const char *name);
[[noreturn]] void fatal_io_error(const char *name);
[[noreturn]] void do_abort();
// The name of decl, or "((anonymous))".
const char *decl_name(tree decl);
// The default of interim_eh_hook: nothing to do.
void interim_eh(tree finalization);

// The layers under the message functions. A null prefix writes no kind.
void vmessage(const char *prefix, const char *format, va_list ap);
void v_message_with_file_and_line(const char *file, int line, const char *prefix,
                                  const char *format, va_list ap);
void v_message_with_decl(tree decl, const char *prefix, const char *format, va_list ap);
// Writes a message located at a declaration whose file, line and printable
// name are known: the name takes the place of the format's first conversion.
void v_message_at_decl(const char *file, int line, const char *name, const char *prefix,
                       const char *format, va_list ap);
void file_and_line_for_asm(rtx insn, const char **file, int *line);

}  // namespace compiler
