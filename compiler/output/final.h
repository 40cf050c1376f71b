// The final pass's own interfaces beyond compiler/output/output.h, the
// routines of the target that it calls (defined in compiler/i386), and the
// profiling and DWARF routines that it calls.
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"
#include "compiler/core/lowering.h"

namespace compiler {

rtx final_scan_insn(rtx insn, FILE *file, int optimize, int scan_only, int no_peepholes);
void output_source_line(FILE *file, rtx note);
int alter_cond(rtx cond);
int leaf_function_p();
int get_attr_length(rtx insn);

extern int high_block_linenum;
extern int high_function_linenum;
extern rtx final_sequence;
extern int profile_label_no;
extern int bb_func_label_num;
extern int bb_file_label_num;

// Condition-code bits that the final pass reads in cc_status.flags.
enum : int {
  FINAL_CC_OPERANDS_SWAPPED = 0x01,
  FINAL_CC_VALUE_NOT_POSITIVE = 0x02,
  FINAL_CC_VALUE_NOT_NEGATIVE = 0x04,
  FINAL_CC_NO_CARRY_INFO = 0x08,
  FINAL_CC_ZERO_IN_NOT_SIGN = 0x10,
  FINAL_CC_ZERO_IN_SIGN = 0x20,
  FINAL_CC_CONDITION_INVERTED = 0x40,
  FINAL_CC_FORCE_UNSIGNED = 0x80,
};

// What the condition codes describe after the last insn written, and before
// it; the target's output routines and notice_update_cc keep it, the final
// pass reads it.
struct cc_record {
  int flags;
  rtx value1;
  rtx value2;
};
extern cc_record cc_status;
extern cc_record cc_prev_status;
// Forgets what the condition codes were known to hold.
inline void clear_cc_status() { cc_status = {0, nullptr, nullptr}; }


// Profiling.
extern int final_last_linenum;
// The profiler has counted the block that starts here: no new block is due
// and the increment has changed the condition codes.
void final_block_counted();
void profile_after_prologue(FILE *file);
void profile_function(FILE *file);
void add_bb(FILE *file);
int add_bb_string(const char *string, int perm_p);

// DWARF.
void dwarfout_begin_function();
void dwarfout_end_function();
void dwarfout_end_epilogue();
void dwarfout_begin_block(unsigned blocknum);
void dwarfout_end_block(unsigned blocknum);
void dwarfout_label(rtx insn);
void dwarfout_line(const char *filename, unsigned line);

}  // namespace compiler
