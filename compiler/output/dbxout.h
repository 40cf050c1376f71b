// The stabs writer: ".stabs"/".stabn" entries that describe source files,
// lines, declarations, scopes and types to a debugger.
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"

namespace compiler {

enum machine_mode : unsigned char;

// Stab types written.
enum stab_code {
  N_GSYM = 32,
  N_FUN = 36,
  N_STSYM = 38,
  N_LCSYM = 40,
  N_RSYM = 64,
  N_SLINE = 68,
  N_CATCH = 84,
  N_SO = 100,
  N_LSYM = 128,
  N_SOL = 132,
  N_PSYM = 160,
  N_LBRAC = 192,
  N_RBRAC = 224,
};

// Entry points called by the rest of the compiler: init writes the file's
// opening stabs and the type definitions among syms, finish the end of the
// text; source_file and source_line the stabs of a change of file and of a
// line note; dbxout_symbol the stabs of a declaration, begin_function those
// of a function, dbxout_function those of its blocks; parms and reg_parms
// those of the parameters (where they arrive and where they live); syms
// those of a chain of declarations.
void dbxout_init(FILE *asm_file, const char *input_file_name, tree syms);
void dbxout_finish(FILE *file, const char *filename);
void dbxout_source_file(FILE *file, const char *filename);
void dbxout_source_line(FILE *file, const char *filename, int lineno);
void dbxout_symbol(tree decl, int local);
void dbxout_begin_function(tree decl);
void dbxout_function(tree decl);
void dbxout_parms(tree parms);
void dbxout_reg_parms(tree parms);
void dbxout_syms(tree syms);

// Pieces shared by the declaration and the type writers.
void dbxout_typedefs(tree syms);
void dbxout_block(tree block, int depth, tree args);
void dbxout_really_begin_function(tree decl);
void dbxout_symbol_location(tree decl, tree type, const char *suffix, rtx home);
void dbxout_symbol_name(tree decl, const char *suffix, int letter);
void dbxout_finish_symbol(tree sym);
void dbxout_type(tree type, int full, int spell_args);
void dbxout_continue();
// The debugger's number of a hard register.
int dbx_register_number(int regno);

// Module state of the writer, for one output file.
extern FILE *asmfile;
extern int current_sym_code;
extern int current_sym_value;
extern rtx current_sym_addr;
extern int current_sym_nchars;
extern int have_used_extensions;
extern int next_type_number;
extern int next_block_number;
extern int sym_lineno;
extern int source_label_number;
extern int anonymous_type_number;
// What has been written for each type number: 0 nothing, 1 a
// cross-reference, 2 a full definition.
extern unsigned char *typevec;
extern int typevec_len;

}  // namespace compiler
