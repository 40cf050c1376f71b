// The code labels the DWARF entries refer to, written while the final pass
// writes a function: the body's start and end, the end after the epilogue,
// nested blocks and code labels.
#include <cstdio>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/output/dwarfout.h"
#include "compiler/output/final.h"
#include "compiler/output/varasm.h"

namespace compiler {

unsigned current_funcdef_number = 1;
unsigned dwarf_next_block_number = 2;

// Code labels written while the final pass writes the function.

void dwarfout_begin_function() {
  function_section(current_function_decl);
  assemble_label(fmt(".L_b%u", current_funcdef_number).c_str());
}

void dwarfout_end_function() {
  function_section(current_function_decl);
  assemble_label(fmt(".L_b%u_e", current_funcdef_number).c_str());
}

void dwarfout_end_epilogue() { assemble_label(fmt(".L_f%u_e", current_funcdef_number).c_str()); }

void dwarfout_begin_block(unsigned blocknum) {
  function_section(current_function_decl);
  assemble_label(fmt(".L_B%u", blocknum).c_str());
}

void dwarfout_end_block(unsigned blocknum) {
  function_section(current_function_decl);
  assemble_label(fmt(".L_B%u_e", blocknum).c_str());
}

void dwarfout_label(rtx insn) {
  if (debug_info_level < DINFO_LEVEL_NORMAL) return;
  function_section(current_function_decl);
  char buf[64];
  std::snprintf(buf, sizeof buf, ".L_I%u_%u", current_funcdef_number, static_cast<unsigned>(INSN_UID(insn)));
  assemble_label(buf);
}

}  // namespace compiler
