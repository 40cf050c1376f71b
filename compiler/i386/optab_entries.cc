// The i386 patterns entered into the expander's operation tables, the
// conversion tables, the set-flag and branch tables and the block-move
// table. Some entries depend on the target switches and -ffast-math as they
// stand once the options have been read.
#include "compiler/core/flags.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "compiler/target/md_table.h"
#include "compiler/i386/md_generators.h"

namespace compiler {

namespace {

// Enters machine patterns into the tables that the expander consults, so that an operation in a
// given mode finds its insn. Three constant arrays hold the facts: one for plain operations, one
// for mode conversions and one for comparisons. init_all_optabs first calls init_insn_tables, then
// walks the arrays and stores the rows in the global tables, passing over those whose condition
// fails. holds decides that from the current switches, so they must be final before the walk, and
// a refused row leaves its slot untouched.
enum entry_condition : unsigned char {
  ALWAYS,
  WITH_387,            // "80387" on
  WITH_387_NO_IEEE,    // "80387" on and "ieee-fp" off
  WITH_WIDE_MULTIPLY,  // "no-wide-multiply" off
  WITH_FANCY_MATH,     // "80387" on, "no-fancy-math-387" off, and "ieee-fp" or -ffast-math
};

// Reads the switches at the moment of the call and remembers nothing, so a switch changed after
// init_all_optabs has run doesn't alter the entries already made.
bool holds(entry_condition c) {
  switch (c) {
    case ALWAYS:
      return true;
    case WITH_387:
      return (target_flags & MASK_80387) != 0;
    case WITH_387_NO_IEEE:
      // Used by the float tst rows alone. The float cmp rows need only WITH_387, so with ieee-fp
      // on cmpsf is still entered but tstsf is not.
      return (target_flags & MASK_80387) && !(target_flags & MASK_IEEE_FP);
    case WITH_WIDE_MULTIPLY:
      // The switch forbids, so the test is inverted: a clear bit lets in the two SImode-to-DImode
      // multiplies and both highpart patterns.
      return !(target_flags & MASK_NO_WIDE_MULTIPLY);
    case WITH_FANCY_MATH:
      // All three parts must hold. With the 80387 on, ieee-fp off and no -ffast-math the last part
      // is false, so addsf3 is entered but sqrtsf2, sinsf2 and cossf2 are not; turning on either
      // ieee-fp or -ffast-math lets them in, unless no-fancy-math-387 is set.
      return (target_flags & MASK_80387) && !(target_flags & MASK_NO_FANCY_MATH_387) &&
             ((target_flags & MASK_IEEE_FP) || flag_fast_math);
  }
  // Reached only by a value outside the enumerators; such a row is refused.
  return false;
}

struct optab_entry {
  // The address of the global optab variable, not its value. It is followed only inside
  // init_all_optabs, after init_insn_tables, so the array doesn't depend on what the variable
  // holds when the array itself is initialised.
  optab *table;
  // Index into the optab's handlers. For the widening multiplies it is the mode of the product:
  // umulqihi3 stands under HImode, umulsidi3 under DImode.
  machine_mode mode;
  insn_pattern_code code;
  entry_condition condition;
};

// One row per pattern, table by table, in the order of the modes.
const optab_entry optab_entries[] = {
    {&tst_optab, QImode, code_for("tstqi"), ALWAYS},
    {&tst_optab, HImode, code_for("tsthi"), ALWAYS},
    {&tst_optab, SImode, code_for("tstsi"), ALWAYS},
    {&tst_optab, SFmode, code_for("tstsf"), WITH_387_NO_IEEE},
    {&tst_optab, DFmode, code_for("tstdf"), WITH_387_NO_IEEE},
    {&tst_optab, XFmode, code_for("tstxf"), WITH_387_NO_IEEE},
    {&cmp_optab, QImode, code_for("cmpqi"), ALWAYS},
    {&cmp_optab, HImode, code_for("cmphi"), ALWAYS},
    {&cmp_optab, SImode, code_for("cmpsi"), ALWAYS},
    {&cmp_optab, SFmode, code_for("cmpsf"), WITH_387},
    {&cmp_optab, DFmode, code_for("cmpdf"), WITH_387},
    {&cmp_optab, XFmode, code_for("cmpxf"), WITH_387},
    {&mov_optab, QImode, code_for("movqi"), ALWAYS},
    {&mov_optab, HImode, code_for("movhi"), ALWAYS},
    {&mov_optab, SImode, code_for("movsi"), ALWAYS},
    {&mov_optab, DImode, code_for("movdi"), ALWAYS},
    {&mov_optab, SFmode, code_for("movsf"), ALWAYS},
    {&mov_optab, DFmode, code_for("movdf"), ALWAYS},
    {&mov_optab, XFmode, code_for("movxf"), ALWAYS},
    {&movstrict_optab, QImode, code_for("movstrictqi"), ALWAYS},
    {&movstrict_optab, HImode, code_for("movstricthi"), ALWAYS},
    {&add_optab, QImode, code_for("addqi3"), ALWAYS},
    {&add_optab, HImode, code_for("addhi3"), ALWAYS},
    {&add_optab, SImode, code_for("addsi3"), ALWAYS},
    {&add_optab, DImode, code_for("adddi3"), ALWAYS},
    {&add_optab, SFmode, code_for("addsf3"), WITH_387},
    {&add_optab, DFmode, code_for("adddf3"), WITH_387},
    {&add_optab, XFmode, code_for("addxf3"), WITH_387},
    {&sub_optab, QImode, code_for("subqi3"), ALWAYS},
    {&sub_optab, HImode, code_for("subhi3"), ALWAYS},
    {&sub_optab, SImode, code_for("subsi3"), ALWAYS},
    {&sub_optab, DImode, code_for("subdi3"), ALWAYS},
    {&sub_optab, SFmode, code_for("subsf3"), WITH_387},
    {&sub_optab, DFmode, code_for("subdf3"), WITH_387},
    {&sub_optab, XFmode, code_for("subxf3"), WITH_387},
    {&smul_optab, HImode, code_for("mulhi3"), ALWAYS},
    {&smul_optab, SImode, code_for("mulsi3"), ALWAYS},
    {&smul_optab, SFmode, code_for("mulsf3"), WITH_387},
    {&smul_optab, DFmode, code_for("muldf3"), WITH_387},
    {&smul_optab, XFmode, code_for("mulxf3"), WITH_387},
    {&umul_widen_optab, HImode, code_for("umulqihi3"), ALWAYS},
    {&umul_widen_optab, DImode, code_for("umulsidi3"), WITH_WIDE_MULTIPLY},
    {&smul_widen_optab, HImode, code_for("mulqihi3"), ALWAYS},
    {&smul_widen_optab, DImode, code_for("mulsidi3"), WITH_WIDE_MULTIPLY},
    {&umul_highpart_optab, SImode, code_for("umulsi3_highpart"), WITH_WIDE_MULTIPLY},
    {&smul_highpart_optab, SImode, code_for("smulsi3_highpart"), WITH_WIDE_MULTIPLY},
    {&sdiv_optab, QImode, code_for("divqi3"), ALWAYS},
    {&udiv_optab, QImode, code_for("udivqi3"), ALWAYS},
    {&flodiv_optab, SFmode, code_for("divsf3"), WITH_387},
    {&flodiv_optab, DFmode, code_for("divdf3"), WITH_387},
    {&flodiv_optab, XFmode, code_for("divxf3"), WITH_387},
    {&sdivmod_optab, HImode, code_for("divmodhi4"), ALWAYS},
    {&sdivmod_optab, SImode, code_for("divmodsi4"), ALWAYS},
    {&udivmod_optab, HImode, code_for("udivmodhi4"), ALWAYS},
    {&udivmod_optab, SImode, code_for("udivmodsi4"), ALWAYS},
    {&and_optab, QImode, code_for("andqi3"), ALWAYS},
    {&and_optab, HImode, code_for("andhi3"), ALWAYS},
    {&and_optab, SImode, code_for("andsi3"), ALWAYS},
    {&ior_optab, QImode, code_for("iorqi3"), ALWAYS},
    {&ior_optab, HImode, code_for("iorhi3"), ALWAYS},
    {&ior_optab, SImode, code_for("iorsi3"), ALWAYS},
    {&xor_optab, QImode, code_for("xorqi3"), ALWAYS},
    {&xor_optab, HImode, code_for("xorhi3"), ALWAYS},
    {&xor_optab, SImode, code_for("xorsi3"), ALWAYS},
    {&neg_optab, QImode, code_for("negqi2"), ALWAYS},
    {&neg_optab, HImode, code_for("neghi2"), ALWAYS},
    {&neg_optab, SImode, code_for("negsi2"), ALWAYS},
    {&neg_optab, DImode, code_for("negdi2"), ALWAYS},
    {&neg_optab, SFmode, code_for("negsf2"), WITH_387},
    {&neg_optab, DFmode, code_for("negdf2"), WITH_387},
    {&neg_optab, XFmode, code_for("negxf2"), WITH_387},
    {&abs_optab, SFmode, code_for("abssf2"), WITH_387},
    {&abs_optab, DFmode, code_for("absdf2"), WITH_387},
    {&abs_optab, XFmode, code_for("absxf2"), WITH_387},
    {&sqrt_optab, SFmode, code_for("sqrtsf2"), WITH_FANCY_MATH},
    {&sqrt_optab, DFmode, code_for("sqrtdf2"), WITH_FANCY_MATH},
    {&sqrt_optab, XFmode, code_for("sqrtxf2"), WITH_FANCY_MATH},
    {&sin_optab, SFmode, code_for("sinsf2"), WITH_FANCY_MATH},
    {&sin_optab, DFmode, code_for("sindf2"), WITH_FANCY_MATH},
    {&sin_optab, XFmode, code_for("sinxf2"), WITH_FANCY_MATH},
    {&cos_optab, SFmode, code_for("cossf2"), WITH_FANCY_MATH},
    {&cos_optab, DFmode, code_for("cosdf2"), WITH_FANCY_MATH},
    {&cos_optab, XFmode, code_for("cosxf2"), WITH_FANCY_MATH},
    {&one_cmpl_optab, QImode, code_for("one_cmplqi2"), ALWAYS},
    {&one_cmpl_optab, HImode, code_for("one_cmplhi2"), ALWAYS},
    {&one_cmpl_optab, SImode, code_for("one_cmplsi2"), ALWAYS},
    {&ashl_optab, QImode, code_for("ashlqi3"), ALWAYS},
    {&ashl_optab, HImode, code_for("ashlhi3"), ALWAYS},
    {&ashl_optab, SImode, code_for("ashlsi3"), ALWAYS},
    {&ashl_optab, DImode, code_for("ashldi3"), ALWAYS},
    {&ashr_optab, QImode, code_for("ashrqi3"), ALWAYS},
    {&ashr_optab, HImode, code_for("ashrhi3"), ALWAYS},
    {&ashr_optab, SImode, code_for("ashrsi3"), ALWAYS},
    {&ashr_optab, DImode, code_for("ashrdi3"), ALWAYS},
    {&lshr_optab, QImode, code_for("lshrqi3"), ALWAYS},
    {&lshr_optab, HImode, code_for("lshrhi3"), ALWAYS},
    {&lshr_optab, SImode, code_for("lshrsi3"), ALWAYS},
    {&lshr_optab, DImode, code_for("lshrdi3"), ALWAYS},
    {&rotl_optab, QImode, code_for("rotlqi3"), ALWAYS},
    {&rotl_optab, HImode, code_for("rotlhi3"), ALWAYS},
    {&rotl_optab, SImode, code_for("rotlsi3"), ALWAYS},
    {&rotr_optab, QImode, code_for("rotrqi3"), ALWAYS},
    {&rotr_optab, HImode, code_for("rotrhi3"), ALWAYS},
    {&rotr_optab, SImode, code_for("rotrsi3"), ALWAYS},
    {&ffs_optab, HImode, code_for("ffshi2"), ALWAYS},
    {&ffs_optab, SImode, code_for("ffssi2"), ALWAYS},
    {&strlen_optab, SImode, code_for("strlensi"), ALWAYS},
};

// [table][to or float mode][from or integer mode][unsigned] = pattern.
enum conversion_table : unsigned char { EXTEND_TABLE, FIXTRUNC_TABLE, FLOAT_TABLE };
// One conversion pattern with the three indices of its slot. Two rows must not share table, modes
// and signedness, since the later one would replace the earlier.
struct conversion_entry {
  conversion_table table;
  // The first index. It is the result mode in EXTEND_TABLE and FLOAT_TABLE but the source mode in
  // FIXTRUNC_TABLE, where the float mode comes first although the conversion leaves it:
  // fix_truncdfsi2 turns DFmode into SImode and has DFmode here and SImode in from.
  machine_mode to;
  machine_mode from;
  // The last index, 0 or 1. It is 1 for the zero extensions and the fixuns patterns;
  // float-to-float extensions, which have no unsigned form, are filed under 0.
  int unsignedp;
  insn_pattern_code code;
  entry_condition condition;
};
const conversion_entry conversion_entries[] = {
    {EXTEND_TABLE, SImode, HImode, 1, code_for("zero_extendhisi2"), ALWAYS},
    {EXTEND_TABLE, HImode, QImode, 1, code_for("zero_extendqihi2"), ALWAYS},
    {EXTEND_TABLE, SImode, QImode, 1, code_for("zero_extendqisi2"), ALWAYS},
    {EXTEND_TABLE, DImode, SImode, 1, code_for("zero_extendsidi2"), ALWAYS},
    {EXTEND_TABLE, DImode, SImode, 0, code_for("extendsidi2"), ALWAYS},
    {EXTEND_TABLE, SImode, HImode, 0, code_for("extendhisi2"), ALWAYS},
    {EXTEND_TABLE, HImode, QImode, 0, code_for("extendqihi2"), ALWAYS},
    {EXTEND_TABLE, SImode, QImode, 0, code_for("extendqisi2"), ALWAYS},
    {EXTEND_TABLE, DFmode, SFmode, 0, code_for("extendsfdf2"), WITH_387},
    {EXTEND_TABLE, XFmode, DFmode, 0, code_for("extenddfxf2"), WITH_387},
    {EXTEND_TABLE, XFmode, SFmode, 0, code_for("extendsfxf2"), WITH_387},
    {FIXTRUNC_TABLE, XFmode, SImode, 1, code_for("fixuns_truncxfsi2"), WITH_387},
    {FIXTRUNC_TABLE, DFmode, SImode, 1, code_for("fixuns_truncdfsi2"), WITH_387},
    {FIXTRUNC_TABLE, SFmode, SImode, 1, code_for("fixuns_truncsfsi2"), WITH_387},
    {FIXTRUNC_TABLE, XFmode, DImode, 0, code_for("fix_truncxfdi2"), WITH_387},
    {FIXTRUNC_TABLE, DFmode, DImode, 0, code_for("fix_truncdfdi2"), WITH_387},
    {FIXTRUNC_TABLE, SFmode, DImode, 0, code_for("fix_truncsfdi2"), WITH_387},
    {FIXTRUNC_TABLE, XFmode, SImode, 0, code_for("fix_truncxfsi2"), WITH_387},
    {FIXTRUNC_TABLE, DFmode, SImode, 0, code_for("fix_truncdfsi2"), WITH_387},
    {FIXTRUNC_TABLE, SFmode, SImode, 0, code_for("fix_truncsfsi2"), WITH_387},
    {FLOAT_TABLE, SFmode, SImode, 0, code_for("floatsisf2"), WITH_387},
    {FLOAT_TABLE, SFmode, DImode, 0, code_for("floatdisf2"), WITH_387},
    {FLOAT_TABLE, DFmode, SImode, 0, code_for("floatsidf2"), WITH_387},
    {FLOAT_TABLE, DFmode, DImode, 0, code_for("floatdidf2"), WITH_387},
    {FLOAT_TABLE, XFmode, SImode, 0, code_for("floatsixf2"), WITH_387},
    {FLOAT_TABLE, XFmode, DImode, 0, code_for("floatdixf2"), WITH_387},
};

// The set-flag pattern and the branch generator of each comparison code.
struct comparison_entry {
  // Index into both setcc_gen_code and bcc_gen_fctn, so one row keeps the two tables in step for a
  // comparison.
  rtx_code code;
  insn_pattern_code set_flag;
  branch_gen_fn generator;
};

// Signed and unsigned orderings are separate codes because the same bits compare differently:
// 0xffffffff is below 1 for LT, as -1, but above it for LTU. EQ and NE need no such pair.
const comparison_entry comparison_entries[] = {
    {EQ, code_for("seq"), gen_beq},
    {NE, code_for("sne"), gen_bne},
    {GT, code_for("sgt"), gen_bgt},
    {GTU, code_for("sgtu"), gen_bgtu},
    {LT, code_for("slt"), gen_blt},
    {LTU, code_for("sltu"), gen_bltu},
    {GE, code_for("sge"), gen_bge},
    {GEU, code_for("sgeu"), gen_bgeu},
    {LE, code_for("sle"), gen_ble},
    {LEU, code_for("sleu"), gen_bleu},
};

}  // namespace

// The steps after init_insn_tables don't depend on one another, as each writes to tables of its
// own.
void init_all_optabs() {
  // Has to come first: the loops below follow the optab pointers and store into the tables, and
  // anything set up after them could overwrite their entries.
  init_insn_tables();
  // With the 80387 on, the addsf3 row sets the insn_code of add_optab's SFmode handler; without it
  // that handler keeps what init_insn_tables left there.
  for (const optab_entry &e : optab_entries)
    if (holds(e.condition)) (*e.table)->handlers[e.mode].insn_code = e.code;
  for (const conversion_entry &e : conversion_entries) {
    if (!holds(e.condition)) continue;
    // Each enumerator of conversion_table has a case. A new kind of table needs one here too, or
    // its rows would be dropped without notice.
    switch (e.table) {
      case EXTEND_TABLE:
        extendtab[e.to][e.from][e.unsignedp] = e.code;
        break;
      case FIXTRUNC_TABLE:
        // Float mode first, although it is the source: fix_truncsfdi2 goes to
        // fixtrunctab[SFmode][DImode][0].
        fixtrunctab[e.to][e.from][e.unsignedp] = e.code;
        break;
      case FLOAT_TABLE:
        // floatdisf2 goes to floattab[SFmode][DImode][0], the same indices as fix_truncsfdi2,
        // which is why the two directions need separate tables.
        floattab[e.to][e.from][e.unsignedp] = e.code;
        break;
    }
  }
  // No condition is tested here, so all ten comparisons are entered whatever the switches say.
  for (const comparison_entry &e : comparison_entries) {
    setcc_gen_code[e.code] = e.set_flag;
    bcc_gen_fctn[e.code] = e.generator;
  }
  movstr_optab[SImode] = code_for("movstrsi");
}

}  // namespace compiler
