// The compiler proper's start-up and per-file driver: the body of main, the
// decoding of the command line, the compilation of the input file, the
// per-function pass pipeline that the front ends hand their functions to,
// and the pass timers of its time report.
#pragma once

#include "compiler/core/coretypes.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// The whole run of a compiler proper; never returns.
[[noreturn]] void toplev_main(int argc, char **argv);

// The start-up settings, the decoding of every argument and the checks
// after the last one. Returns the input file name (null when none is named)
// and tells whether -version was given.
const char *decode_command_line(int argc, char **argv, bool *version_flag);

// Compiles the input file NAME (standard input for null or "-"): opens it
// (a directory is refused), initialises the modules, opens the -aux-info
// listing, the dump files and the assembler output, writes the head of the
// assembly, starts the debugging output and parses the input, each
// function going through rest_of_compilation; then writes what is left at
// the end of the file and closes the files. The assembler file is kept
// only after a run without errors. Prints the pass times unless -quiet.
void compile_file(const char *name);

// The back end's entry points for the front ends: a finished declaration, a
// finished type (a function whose body is the current instruction chain is
// compiled by rest_of_compilation, compiler/core/upcalls.h).
void rest_of_decl_compilation(tree decl, const char *asmspec, int top_level, int at_end);
void rest_of_type_compilation(tree type, int toplev);

// The pass timers of compiler/core/passes.def, in microseconds.
#define PASS_TIMER(NAME, REPORT) extern int NAME##_time;
#include "compiler/core/passes.def"

}  // namespace compiler
