// Placeholders for the assembly and debugging output that comes later. Each
// reports that it is not implemented, which gives the error exit status.
#include <cstdio>

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/output/dbxout.h"
#include "compiler/output/final.h"
#include "compiler/output/output.h"

namespace compiler {

void dwarfout_init(FILE *, const char *) { sorry("%s", "dwarfout_init"); }
void dwarfout_file_scope_decl(tree, int) { sorry("%s", "dwarfout_file_scope_decl"); }
void dwarfout_finish() { sorry("%s", "dwarfout_finish"); }
void dwarfout_define(unsigned, char *) { sorry("%s", "dwarfout_define"); }
void dwarfout_undef(unsigned, char *) { sorry("%s", "dwarfout_undef"); }
void dwarfout_start_new_source_file(const char *) {
  sorry("%s", "dwarfout_start_new_source_file");
}
void dwarfout_resume_previous_source_file(unsigned) {
  sorry("%s", "dwarfout_resume_previous_source_file");
}

}  // namespace compiler

namespace compiler {

// The DWARF writer, called by the final pass.
void dwarfout_begin_function() { sorry("%s", "dwarfout_begin_function"); }
void dwarfout_end_function() { sorry("%s", "dwarfout_end_function"); }
void dwarfout_end_epilogue() { sorry("%s", "dwarfout_end_epilogue"); }
void dwarfout_begin_block(unsigned) { sorry("%s", "dwarfout_begin_block"); }
void dwarfout_end_block(unsigned) { sorry("%s", "dwarfout_end_block"); }
void dwarfout_label(rtx) { sorry("%s", "dwarfout_label"); }
void dwarfout_line(const char *, unsigned) { sorry("%s", "dwarfout_line"); }

}  // namespace compiler
