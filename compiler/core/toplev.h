// The compiler proper's start-up and per-file driver: the body of main, the
// program name, the version text, the input position that the front ends keep
// and the diagnostics read, and the output and dump streams.
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"

namespace compiler {

// The whole run of a compiler proper; never returns.
[[noreturn]] void toplev_main(int argc, char **argv);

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
extern FILE *finput;
extern FILE *asm_out_file;
extern FILE *aux_info_file;

extern FILE *rtl_dump_file;
extern FILE *jump_opt_dump_file;
extern FILE *cse_dump_file;
extern FILE *loop_dump_file;
extern FILE *cse2_dump_file;
extern FILE *flow_dump_file;
extern FILE *combine_dump_file;
extern FILE *sched_dump_file;
extern FILE *local_reg_dump_file;
extern FILE *global_reg_dump_file;
extern FILE *sched2_dump_file;
extern FILE *jump2_opt_dump_file;
extern FILE *dbr_sched_dump_file;
extern FILE *stack_reg_dump_file;

// Flushes the assembler output, the prototype listing and every open dump
// file (before an abnormal end).
void flush_output_files();

void compile_file(const char *name);

}  // namespace compiler
