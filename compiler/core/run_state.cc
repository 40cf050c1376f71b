// State of the one run: the program name, the version texts, the input
// position kept by the front end and the compiler's open files.
#include <cstdio>

#include "compiler/core/run_state.h"
#include "support/host/host.h"

namespace compiler {

const char *progname;
// The build sets the release once for every program; this compiler is
// built by its own release.
const char *const version_string = ORV_VERSION;
const char *const builder_version_string = ORV_VERSION;

file_stack_entry *input_file_stack;
int input_file_stack_tick;
const char *input_filename;
const char *main_input_filename;
int lineno;
int in_system_header;
const char *first_global_object_name;
FILE *finput;
FILE *asm_out_file;
FILE *aux_info_file;

FILE *rtl_dump_file;
FILE *jump_opt_dump_file;
FILE *cse_dump_file;
FILE *loop_dump_file;
FILE *cse2_dump_file;
FILE *flow_dump_file;
FILE *combine_dump_file;
FILE *sched_dump_file;
FILE *local_reg_dump_file;
FILE *global_reg_dump_file;
FILE *sched2_dump_file;
FILE *jump2_opt_dump_file;
FILE *dbr_sched_dump_file;
FILE *stack_reg_dump_file;

int cse_not_expected;

void flush_output_files() {
  FILE *files[] = {asm_out_file,          aux_info_file,        rtl_dump_file,
                   jump_opt_dump_file,    cse_dump_file,        loop_dump_file,
                   cse2_dump_file,        flow_dump_file,       combine_dump_file,
                   sched_dump_file,       local_reg_dump_file,  global_reg_dump_file,
                   sched2_dump_file,      jump2_opt_dump_file,  dbr_sched_dump_file,
                   stack_reg_dump_file};
  for (FILE *f : files)
    if (f) std::fflush(f);
}

const char *asm_file_being_written;

void discard_assembler_file() {
  if (!asm_file_being_written) return;
  if (asm_out_file && !host::ending_by_signal) std::fclose(asm_out_file);
  asm_out_file = nullptr;
  host::remove_ordinary_file(asm_file_being_written);
  asm_file_being_written = nullptr;
}

}  // namespace compiler
