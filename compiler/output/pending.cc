// Placeholders for the assembly and debugging output that comes later. Each
// reports that it is not implemented, which gives the error exit status.
#include <cstdio>

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/output/output.h"

namespace compiler {

tree last_assemble_variable_decl;
int size_directive_output;

rtx immed_double_const(int, int, machine_mode) {
  sorry("%s", "immed_double_const");
  return nullptr;
}
rtx immed_real_const_1(real_value, machine_mode) {
  sorry("%s", "immed_real_const_1");
  return nullptr;
}

void make_decl_rtl(tree, const char *, int) { sorry("%s", "make_decl_rtl"); }
void assemble_variable(tree, int, int, int) { sorry("%s", "assemble_variable"); }
void assemble_start_function(tree, const char *) { sorry("%s", "assemble_start_function"); }
void assemble_end_function(tree, const char *) { sorry("%s", "assemble_end_function"); }
void assemble_zeros(int) { sorry("%s", "assemble_zeros"); }
void assemble_external(tree) { sorry("%s", "assemble_external"); }
void assemble_external_libcall(rtx) { sorry("%s", "assemble_external_libcall"); }
void assemble_name(FILE *, const char *) { sorry("%s", "assemble_name"); }
void clear_const_double_mem() { sorry("%s", "clear_const_double_mem"); }
void weak_finish() { sorry("%s", "weak_finish"); }
void init_final(const char *) { sorry("%s", "init_final"); }
void end_final(const char *) { sorry("%s", "end_final"); }
void final_start_function(rtx, FILE *, int) { sorry("%s", "final_start_function"); }
void final(rtx, FILE *, int, int) { sorry("%s", "final"); }
void final_end_function(rtx, FILE *, int) { sorry("%s", "final_end_function"); }
void init_insn_lengths() { sorry("%s", "init_insn_lengths"); }
void shorten_branches(rtx) { sorry("%s", "shorten_branches"); }
void dbxout_init(FILE *, const char *, tree) { sorry("%s", "dbxout_init"); }
void dbxout_symbol(tree, int) { sorry("%s", "dbxout_symbol"); }
void dbxout_function(tree) { sorry("%s", "dbxout_function"); }
void dbxout_finish(FILE *, const char *) { sorry("%s", "dbxout_finish"); }
void dwarfout_init(FILE *, const char *) { sorry("%s", "dwarfout_init"); }
void dwarfout_file_scope_decl(tree, int) { sorry("%s", "dwarfout_file_scope_decl"); }
void dwarfout_finish() { sorry("%s", "dwarfout_finish"); }

}  // namespace compiler
