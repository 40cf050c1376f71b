// What the rest of the compiler calls in the assembly and debugging output:
// declarations and functions into the assembler file, the final pass, and
// the stabs and DWARF writers.
#pragma once

#include <cstdio>
#include <cstring>

#include "compiler/core/coretypes.h"
#include "compiler/core/upcalls.h"

namespace compiler {

const char *strip_reg_name(const char *name);

// Gives a static variable or function its rtl once: a hard register for a
// register variable named by ASMSPEC, else a MEM at its (possibly renamed)
// symbol. Misuses of register names are errors.
void make_decl_rtl(tree decl, const char *asmspec, int top_level);
// Writes the static variable DECL once: common, or its section, label and
// initial value (only the label with DONT_OUTPUT_DATA).
void assemble_variable(tree decl, int top_level, int at_end, int dont_output_data);
extern tree last_assemble_variable_decl;
extern int size_directive_output;
// Writes the constant pool, then the section, alignment, .globl or .weak,
// .type and label that open the function FNNAME.
void assemble_start_function(tree decl, const char *fnname);
// Writes the function's .size directive (unless size directives are off).
void assemble_end_function(tree decl, const char *fnname);
// Writes SIZE zero bytes into the current section.
void assemble_zeros(int size);
// Writes NAME (without a leading '*') and marks its identifier referenced.
void assemble_name(FILE *file, const char *name);
// Writes the reference to code label number, the name "*.L<number>" as
// assemble_name writes it (marking its identifier referenced).
void assemble_code_label_ref(FILE *file, int number);
// The decimal text of v, as "%d" writes it, into buf (at least 12 chars,
// NUL-terminated); the length is returned.  Assembly output writes numbers
// this way rather than through the formatted printer, which costs far more.
int format_decimal(char *buf, int v);
void output_decimal(FILE *file, int v);
// Writes the short text s (a register or symbol name, a number's digits)
// byte by byte into the stream's buffer: for the few characters of an
// operand this is much cheaper than fputs, which measures the text first.
// The compiler writes its output from one thread.
inline void output_text(FILE *file, const char *s) {
  while (*s) putc_unlocked(*s++, file);
}
// Writes the first n (at most 16) of the 16 bytes at s, which must all be
// readable (a padded table entry or local buffer).  When the stream's buffer
// has room for all 16 they are copied in one move and the write position
// advances by n, so the bytes after the n are overwritten by what follows;
// otherwise the n go through putc_unlocked.  (The stream's buffer pointers
// are those that putc_unlocked itself uses.)
inline void output_padded(FILE *file, const char *s, int n) {
#ifdef __GLIBC__
  char *w = file->_IO_write_ptr;
  if (file->_IO_write_end - w >= 16) {
    std::memcpy(w, s, 16);
    file->_IO_write_ptr = w + n;
    return;
  }
#endif
  for (int i = 0; i < n; i++) putc_unlocked(s[i], file);
}
// Writes a short constant text (at most 16 characters), padded in a local
// copy for output_padded.
template <size_t N>
inline void output_literal(FILE *file, const char (&s)[N]) {
  static_assert(N >= 1 && N <= 17, "output_literal takes at most 16 characters");
  char buf[16] = {};
  std::memcpy(buf, s, N - 1);
  output_padded(file, buf, static_cast<int>(N - 1));
}
// Writes the .weak (and .set for an alias) lines of the weak declarations.
void weak_finish();
// Makes DECL, public and defined under the assembler NAME, weak when a
// "#pragma weak" has named it (a variable so made is no common block);
// called before its definition is compiled or written.
void apply_weak_pragma(tree decl, const char *name);

// The final pass: init_final and end_final bracket the file (end_final
// writes the block-profiling tables); final_start_function writes the
// prologue (and the first line), final the assembler text of each insn from
// first (scan_only: only the scan, nothing written), final_end_function the
// epilogue unless the chain ends in a barrier. Insn lengths and branch
// shortening have nothing to do on this target.
void init_final(const char *filename);
void end_final(const char *filename);
void final_start_function(rtx first, FILE *file, int optimize);
void final(rtx first, FILE *file, int optimize, int prescan);
void final_end_function(rtx first, FILE *file, int optimize);
void init_insn_lengths();
void shorten_branches(rtx first);

// Debugging information (DWARF): dwarfout_init starts it, file_scope_decl
// writes a file-scope declaration's entries, dwarfout_finish closes the
// compilation unit and the section ranges.
void dwarfout_init(FILE *file, const char *filename);
void dwarfout_file_scope_decl(tree decl, int set_finalizing);
void dwarfout_finish();
// The directive lines and file changes of the input, for verbose DWARF.
void dwarfout_define(unsigned lineno, char *buffer);
void dwarfout_undef(unsigned lineno, char *buffer);
void dwarfout_start_new_source_file(const char *filename);
void dwarfout_resume_previous_source_file(unsigned lineno);

}  // namespace compiler
