// The i386 patterns entered into the expander's operation tables, the
// conversion tables, the set-flag and branch tables and the block-move
// table. Some entries depend on the target switches and -ffast-math as they
// stand once the options have been read.
#include "compiler/core/flags.h"
#include "compiler/expand/optabs.h"
#include "compiler/i386/desc/i386.h"
#include "compiler/i386/desc/md.h"
#include "compiler/i386/md_generators.h"

namespace compiler {

namespace {

enum entry_condition : unsigned char {
  ALWAYS,
  WITH_387,            // "80387" on
  WITH_387_NO_IEEE,    // "80387" on and "ieee-fp" off
  WITH_WIDE_MULTIPLY,  // "no-wide-multiply" off
  WITH_FANCY_MATH,     // "80387" on, "no-fancy-math-387" off, and "ieee-fp" or -ffast-math
};

bool holds(entry_condition c) {
  switch (c) {
    case ALWAYS:
      return true;
    case WITH_387:
      return (target_flags & MASK_80387) != 0;
    case WITH_387_NO_IEEE:
      return (target_flags & MASK_80387) && !(target_flags & MASK_IEEE_FP);
    case WITH_WIDE_MULTIPLY:
      return !(target_flags & MASK_NO_WIDE_MULTIPLY);
    case WITH_FANCY_MATH:
      return (target_flags & MASK_80387) && !(target_flags & MASK_NO_FANCY_MATH_387) &&
             ((target_flags & MASK_IEEE_FP) || flag_fast_math);
  }
  return false;
}

struct optab_entry {
  optab *table;
  machine_mode mode;
  insn_pattern_code code;
  entry_condition condition;
};

// One row per pattern, table by table, in the order of the modes.
const optab_entry optab_entries[] = {
    {&tst_optab, QImode, 5, ALWAYS},
    {&tst_optab, HImode, 3, ALWAYS},
    {&tst_optab, SImode, 1, ALWAYS},
    {&tst_optab, SFmode, 7, WITH_387_NO_IEEE},
    {&tst_optab, DFmode, 9, WITH_387_NO_IEEE},
    {&tst_optab, XFmode, 11, WITH_387_NO_IEEE},
    {&cmp_optab, QImode, 17, ALWAYS},
    {&cmp_optab, HImode, 15, ALWAYS},
    {&cmp_optab, SImode, 13, ALWAYS},
    {&cmp_optab, SFmode, 36, WITH_387},
    {&cmp_optab, DFmode, 35, WITH_387},
    {&cmp_optab, XFmode, 34, WITH_387},
    {&mov_optab, QImode, 61, ALWAYS},
    {&mov_optab, HImode, 54, ALWAYS},
    {&mov_optab, SImode, 49, ALWAYS},
    {&mov_optab, DImode, 84, ALWAYS},
    {&mov_optab, SFmode, 65, ALWAYS},
    {&mov_optab, DFmode, 71, ALWAYS},
    {&mov_optab, XFmode, 77, ALWAYS},
    {&movstrict_optab, QImode, 63, ALWAYS},
    {&movstrict_optab, HImode, 56, ALWAYS},
    {&add_optab, QImode, 130, ALWAYS},
    {&add_optab, HImode, 129, ALWAYS},
    {&add_optab, SImode, 128, ALWAYS},
    {&add_optab, DImode, 127, ALWAYS},
    {&add_optab, SFmode, 134, WITH_387},
    {&add_optab, DFmode, 133, WITH_387},
    {&add_optab, XFmode, 132, WITH_387},
    {&sub_optab, QImode, 138, ALWAYS},
    {&sub_optab, HImode, 137, ALWAYS},
    {&sub_optab, SImode, 136, ALWAYS},
    {&sub_optab, DImode, 135, ALWAYS},
    {&sub_optab, SFmode, 141, WITH_387},
    {&sub_optab, DFmode, 140, WITH_387},
    {&sub_optab, XFmode, 139, WITH_387},
    {&smul_optab, HImode, 143, ALWAYS},
    {&smul_optab, SImode, 145, ALWAYS},
    {&smul_optab, SFmode, 154, WITH_387},
    {&smul_optab, DFmode, 153, WITH_387},
    {&smul_optab, XFmode, 152, WITH_387},
    {&umul_widen_optab, HImode, 146, ALWAYS},
    {&umul_widen_optab, DImode, 148, WITH_WIDE_MULTIPLY},
    {&smul_widen_optab, HImode, 147, ALWAYS},
    {&smul_widen_optab, DImode, 149, WITH_WIDE_MULTIPLY},
    {&umul_highpart_optab, SImode, 150, WITH_WIDE_MULTIPLY},
    {&smul_highpart_optab, SImode, 151, WITH_WIDE_MULTIPLY},
    {&sdiv_optab, QImode, 155, ALWAYS},
    {&udiv_optab, QImode, 156, ALWAYS},
    {&flodiv_optab, SFmode, 159, WITH_387},
    {&flodiv_optab, DFmode, 158, WITH_387},
    {&flodiv_optab, XFmode, 157, WITH_387},
    {&sdivmod_optab, HImode, 161, ALWAYS},
    {&sdivmod_optab, SImode, 160, ALWAYS},
    {&udivmod_optab, HImode, 163, ALWAYS},
    {&udivmod_optab, SImode, 162, ALWAYS},
    {&and_optab, QImode, 166, ALWAYS},
    {&and_optab, HImode, 165, ALWAYS},
    {&and_optab, SImode, 164, ALWAYS},
    {&ior_optab, QImode, 169, ALWAYS},
    {&ior_optab, HImode, 168, ALWAYS},
    {&ior_optab, SImode, 167, ALWAYS},
    {&xor_optab, QImode, 172, ALWAYS},
    {&xor_optab, HImode, 171, ALWAYS},
    {&xor_optab, SImode, 170, ALWAYS},
    {&neg_optab, QImode, 176, ALWAYS},
    {&neg_optab, HImode, 175, ALWAYS},
    {&neg_optab, SImode, 174, ALWAYS},
    {&neg_optab, DImode, 173, ALWAYS},
    {&neg_optab, SFmode, 177, WITH_387},
    {&neg_optab, DFmode, 178, WITH_387},
    {&neg_optab, XFmode, 180, WITH_387},
    {&abs_optab, SFmode, 182, WITH_387},
    {&abs_optab, DFmode, 183, WITH_387},
    {&abs_optab, XFmode, 185, WITH_387},
    {&sqrt_optab, SFmode, 187, WITH_FANCY_MATH},
    {&sqrt_optab, DFmode, 188, WITH_FANCY_MATH},
    {&sqrt_optab, XFmode, 190, WITH_FANCY_MATH},
    {&sin_optab, SFmode, 194, WITH_FANCY_MATH},
    {&sin_optab, DFmode, 193, WITH_FANCY_MATH},
    {&sin_optab, XFmode, 196, WITH_FANCY_MATH},
    {&cos_optab, SFmode, 198, WITH_FANCY_MATH},
    {&cos_optab, DFmode, 197, WITH_FANCY_MATH},
    {&cos_optab, XFmode, 200, WITH_FANCY_MATH},
    {&one_cmpl_optab, QImode, 203, ALWAYS},
    {&one_cmpl_optab, HImode, 202, ALWAYS},
    {&one_cmpl_optab, SImode, 201, ALWAYS},
    {&ashl_optab, QImode, 209, ALWAYS},
    {&ashl_optab, HImode, 208, ALWAYS},
    {&ashl_optab, SImode, 207, ALWAYS},
    {&ashl_optab, DImode, 204, ALWAYS},
    {&ashr_optab, QImode, 215, ALWAYS},
    {&ashr_optab, HImode, 214, ALWAYS},
    {&ashr_optab, SImode, 213, ALWAYS},
    {&ashr_optab, DImode, 210, ALWAYS},
    {&lshr_optab, QImode, 221, ALWAYS},
    {&lshr_optab, HImode, 220, ALWAYS},
    {&lshr_optab, SImode, 219, ALWAYS},
    {&lshr_optab, DImode, 216, ALWAYS},
    {&rotl_optab, QImode, 224, ALWAYS},
    {&rotl_optab, HImode, 223, ALWAYS},
    {&rotl_optab, SImode, 222, ALWAYS},
    {&rotr_optab, QImode, 227, ALWAYS},
    {&rotr_optab, HImode, 226, ALWAYS},
    {&rotr_optab, SImode, 225, ALWAYS},
    {&ffs_optab, HImode, 315, ALWAYS},
    {&ffs_optab, SImode, 313, ALWAYS},
    {&strlen_optab, SImode, 330, ALWAYS},
};

// [table][to or float mode][from or integer mode][unsigned] = pattern.
enum conversion_table : unsigned char { EXTEND_TABLE, FIXTRUNC_TABLE, FLOAT_TABLE };
struct conversion_entry {
  conversion_table table;
  machine_mode to;
  machine_mode from;
  int unsignedp;
  insn_pattern_code code;
  entry_condition condition;
};
const conversion_entry conversion_entries[] = {
    {EXTEND_TABLE, SImode, HImode, 1, 85, ALWAYS},
    {EXTEND_TABLE, HImode, QImode, 1, 86, ALWAYS},
    {EXTEND_TABLE, SImode, QImode, 1, 87, ALWAYS},
    {EXTEND_TABLE, DImode, SImode, 1, 88, ALWAYS},
    {EXTEND_TABLE, DImode, SImode, 0, 89, ALWAYS},
    {EXTEND_TABLE, SImode, HImode, 0, 90, ALWAYS},
    {EXTEND_TABLE, HImode, QImode, 0, 91, ALWAYS},
    {EXTEND_TABLE, SImode, QImode, 0, 92, ALWAYS},
    {EXTEND_TABLE, DFmode, SFmode, 0, 93, WITH_387},
    {EXTEND_TABLE, XFmode, DFmode, 0, 94, WITH_387},
    {EXTEND_TABLE, XFmode, SFmode, 0, 95, WITH_387},
    {FIXTRUNC_TABLE, XFmode, SImode, 1, 100, WITH_387},
    {FIXTRUNC_TABLE, DFmode, SImode, 1, 101, WITH_387},
    {FIXTRUNC_TABLE, SFmode, SImode, 1, 102, WITH_387},
    {FIXTRUNC_TABLE, XFmode, DImode, 0, 103, WITH_387},
    {FIXTRUNC_TABLE, DFmode, DImode, 0, 104, WITH_387},
    {FIXTRUNC_TABLE, SFmode, DImode, 0, 105, WITH_387},
    {FIXTRUNC_TABLE, XFmode, SImode, 0, 109, WITH_387},
    {FIXTRUNC_TABLE, DFmode, SImode, 0, 110, WITH_387},
    {FIXTRUNC_TABLE, SFmode, SImode, 0, 111, WITH_387},
    {FLOAT_TABLE, SFmode, SImode, 0, 115, WITH_387},
    {FLOAT_TABLE, SFmode, DImode, 0, 116, WITH_387},
    {FLOAT_TABLE, DFmode, SImode, 0, 117, WITH_387},
    {FLOAT_TABLE, DFmode, DImode, 0, 118, WITH_387},
    {FLOAT_TABLE, XFmode, SImode, 0, 119, WITH_387},
    {FLOAT_TABLE, XFmode, DImode, 0, 120, WITH_387},
};

// The set-flag pattern and the branch generator of each comparison code.
struct comparison_entry {
  rtx_code code;
  insn_pattern_code set_flag;
  branch_gen_fn generator;
};

const comparison_entry comparison_entries[] = {
    {EQ, 234, gen_beq},  {NE, 236, gen_bne},   {GT, 238, gen_bgt},  {GTU, 240, gen_bgtu},
    {LT, 242, gen_blt},  {LTU, 244, gen_bltu}, {GE, 246, gen_bge},  {GEU, 248, gen_bgeu},
    {LE, 250, gen_ble},  {LEU, 252, gen_bleu},
};

}  // namespace

void init_all_optabs() {
  init_insn_tables();
  for (const optab_entry &e : optab_entries)
    if (holds(e.condition)) (*e.table)->handlers[e.mode].insn_code = e.code;
  for (const conversion_entry &e : conversion_entries) {
    if (!holds(e.condition)) continue;
    switch (e.table) {
      case EXTEND_TABLE:
        extendtab[e.to][e.from][e.unsignedp] = e.code;
        break;
      case FIXTRUNC_TABLE:
        fixtrunctab[e.to][e.from][e.unsignedp] = e.code;
        break;
      case FLOAT_TABLE:
        floattab[e.to][e.from][e.unsignedp] = e.code;
        break;
    }
  }
  for (const comparison_entry &e : comparison_entries) {
    setcc_gen_code[e.code] = e.set_flag;
    bcc_gen_fctn[e.code] = e.generator;
  }
  movstr_optab[SImode] = 308;
}

}  // namespace compiler
