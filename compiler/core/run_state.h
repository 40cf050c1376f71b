// State of the one run of a compiler proper: the program name, the version
// texts, the input position that the front ends keep and the diagnostics
// read, and the output and dump streams. The driver sets it up; every layer
// reads it.
#pragma once

#include <cstdio>

namespace compiler {

extern const char *progname;
extern const char *const version_string;
// Version text of the compiler that built this program, shown by -version.
extern const char *const builder_version_string;

// One entry of the stack of input files.
struct file_stack_entry {
  const char *name;
  file_stack_entry *next;
  int line;
};

extern file_stack_entry *input_file_stack;
extern int input_file_stack_tick;
extern const char *input_filename;
extern const char *main_input_filename;
extern int lineno;
// Nonzero while the input comes from a system header; the front ends'
// lexers set it from the line markers.
extern int in_system_header;
// The first public function or variable the assembly output wrote that is
// not weak, or null.
// The output sets it and the core names the file's constructor and
// destructor functions after it; it lives with the run's state so that the
// core does not depend on the output.
extern const char *first_global_object_name;
extern FILE *finput;
extern FILE *asm_out_file;
extern FILE *aux_info_file;

// The dump files of compiler/core/passes.def, null when not open.
#define PASS_DUMP(NAME, LETTER, SUFFIX) extern FILE *NAME##_dump_file;
#include "compiler/core/passes.def"

// Flushes the assembler output, the prototype listing and every open dump
// file (before an abnormal end).
void flush_output_files();

// The named assembler file this run writes, or null (standard output, or
// a run that ended cleanly). It is written beside the file of its name and
// put in place only by a clean run: a run that ends with errors, fatally
// or by an internal error discards it through discard_assembler_file, and
// the file of that name stays as it was, so that a build never assembles
// a half-written file.
extern const char *asm_file_being_written;
void discard_assembler_file();

// Set once the common-subexpression passes are over for good.
extern int cse_not_expected;

}  // namespace compiler
