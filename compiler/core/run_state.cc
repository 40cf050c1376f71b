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

#define PASS_DUMP(NAME, LETTER, SUFFIX) FILE *NAME##_dump_file;
#include "compiler/core/passes.def"

int cse_not_expected;

void flush_output_files() {
  FILE *files[] = {asm_out_file, aux_info_file,
#define PASS_DUMP(NAME, LETTER, SUFFIX) NAME##_dump_file,
#include "compiler/core/passes.def"
  };
  for (FILE *f : files)
    if (f) std::fflush(f);
}

const char *asm_file_being_written;

void discard_assembler_file() {
  // Ended by a signal, the signal's clean-up removes the temporaries itself:
  // the streams and the heap may be in the middle of a change.
  if (!asm_file_being_written || host::ending_by_signal) return;
  if (asm_out_file) std::fclose(asm_out_file);
  asm_out_file = nullptr;
  host::discard_output(asm_file_being_written);
  asm_file_being_written = nullptr;
}

}  // namespace compiler
