// Placeholders for the assembly and debugging output that comes later. Each
// reports that it is not implemented, which gives the error exit status.
#include <cstdio>

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/output/dbxout.h"
#include "compiler/output/output.h"

namespace compiler {

void init_final(const char *) { sorry("%s", "init_final"); }
void end_final(const char *) { sorry("%s", "end_final"); }
void final_start_function(rtx, FILE *, int) { sorry("%s", "final_start_function"); }
void final(rtx, FILE *, int, int) { sorry("%s", "final"); }
void final_end_function(rtx, FILE *, int) { sorry("%s", "final_end_function"); }
void init_insn_lengths() { sorry("%s", "init_insn_lengths"); }
void shorten_branches(rtx) { sorry("%s", "shorten_branches"); }
void dwarfout_init(FILE *, const char *) { sorry("%s", "dwarfout_init"); }
void dwarfout_file_scope_decl(tree, int) { sorry("%s", "dwarfout_file_scope_decl"); }
void dwarfout_finish() { sorry("%s", "dwarfout_finish"); }

}  // namespace compiler

namespace compiler {

// The expander's; the constant table takes the address of labels through it.
rtx label_rtx(tree) {
  sorry("%s", "label_rtx");
  return nullptr;
}

}  // namespace compiler

namespace compiler {

// Reload's elimination of the frame and argument pointers, used by the
// stabs writer.
rtx eliminate_regs(rtx, machine_mode, rtx) {
  sorry("%s", "eliminate_regs");
  return nullptr;
}

}  // namespace compiler
