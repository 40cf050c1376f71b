// The row form of the instruction-pattern table (md_table.h) shared with
// the generic recogniser, extractor and table builder (recog.cc).
//
// Shapes are written in a small RTL text: "(code:MODE child ...)" is an
// expression of a fixed code (a missing mode is not checked), "$N" is
// operand N, matched by its predicate in its mode, "(%N child ...)" is
// operator N, whose code is left to its predicate, "*N" is a duplicate of
// operand N, and a number is the value of a const_int or the number of a
// reg.  A PARALLEL lists its elements as children.
#pragma once

#include "compiler/core/lowering.h"

namespace compiler {

struct md_operand {
  machine_mode mode;
  insn_operand_predicate_fn predicate;
  const char *constraint;
};

// What the pattern needs beyond its shape and predicates.
using md_condition_fn = int (*)(rtx *operands);

enum md_row_kind : unsigned char {
  MD_INSN,       // recognisable pattern
  MD_EXPAND,     // generator only
  MD_BRANCH,     // recognisable, but its label operand is not counted
};

// A row's code is its position in the table. An unnamed row has a null
// name. An expander's generator stands in its row; a named recognisable
// row without one gets the generator that builds its shape. The generator
// is the last field and defaults to none, so a row that has none leaves it
// out.
struct md_row {
  const char *name;
  md_row_kind kind;
  const char *shape;
  md_condition_fn condition;
  md_operand operands[MAX_RECOG_OPERANDS];
  const char *output_template;
  insn_output_fn output_function;
  insn_gen_fn generator = nullptr;
};

// The output functions the rows name, in the lowering (md_output.cc and
// md_float_output.cc). Each is named after the pattern whose instructions
// it writes: its row's name, or the name of the expander whose insn the row
// is (output_movsi for the row movsi+1, output_beq for beq+1), else what
// the row's shape writes (output_test_bit, output_bgt_reversed for the
// branch taken when the condition fails). Rows that one function serves
// share its name (output_387_compare for every 80387 compare).
const char *output_tstsi(rtx *operands, rtx insn);
const char *output_tsthi(rtx *operands, rtx insn);
const char *output_tstqi(rtx *operands, rtx insn);
const char *output_387_test(rtx *operands, rtx insn);
const char *output_cmpsi(rtx *operands, rtx insn);
const char *output_cmphi(rtx *operands, rtx insn);
const char *output_cmpqi(rtx *operands, rtx insn);
const char *output_387_compare(rtx *operands, rtx insn);
const char *output_test_and_si(rtx *operands, rtx insn);
const char *output_test_and_hi(rtx *operands, rtx insn);
const char *output_test_and_qi(rtx *operands, rtx insn);
const char *output_movsi(rtx *operands, rtx insn);
const char *output_movhi(rtx *operands, rtx insn);
const char *output_movstricthi(rtx *operands, rtx insn);
const char *output_pushqi_immediate(rtx *operands, rtx insn);
const char *output_pushqi(rtx *operands, rtx insn);
const char *output_movqi(rtx *operands, rtx insn);
const char *output_movstrictqi(rtx *operands, rtx insn);
const char *output_movsf_push_nomove(rtx *operands, rtx insn);
const char *output_movsf_push(rtx *operands, rtx insn);
const char *output_movsf_mem(rtx *operands, rtx insn);
const char *output_movsf_normal(rtx *operands, rtx insn);
const char *output_387_swap(rtx *operands, rtx insn);
const char *output_movdf_push_nomove(rtx *operands, rtx insn);
const char *output_movdf_push(rtx *operands, rtx insn);
const char *output_movdf_mem(rtx *operands, rtx insn);
const char *output_movdf_normal(rtx *operands, rtx insn);
const char *output_movxf_push_nomove(rtx *operands, rtx insn);
const char *output_movxf_push(rtx *operands, rtx insn);
const char *output_movxf_mem(rtx *operands, rtx insn);
const char *output_movxf_normal(rtx *operands, rtx insn);
const char *output_pushdi(rtx *operands, rtx insn);
const char *output_movdi(rtx *operands, rtx insn);
const char *output_zero_extendhisi2(rtx *operands, rtx insn);
const char *output_zero_extendqihi2(rtx *operands, rtx insn);
const char *output_zero_extendqisi2(rtx *operands, rtx insn);
const char *output_zero_extendsidi2(rtx *operands, rtx insn);
const char *output_extendsidi2(rtx *operands, rtx insn);
const char *output_extendhisi2(rtx *operands, rtx insn);
const char *output_extendqihi2(rtx *operands, rtx insn);
const char *output_extendqisi2(rtx *operands, rtx insn);
const char *output_extendsfdf2(rtx *operands, rtx insn);
const char *output_extenddfxf2(rtx *operands, rtx insn);
const char *output_extendsfxf2(rtx *operands, rtx insn);
const char *output_truncdfsf2(rtx *operands, rtx insn);
const char *output_truncxf(rtx *operands, rtx insn);
const char *output_387_fix_trunc(rtx *operands, rtx insn);
const char *output_387_float(rtx *operands, rtx insn);
const char *output_adddi3(rtx *operands, rtx insn);
const char *output_addsi3(rtx *operands, rtx insn);
const char *output_addhi3(rtx *operands, rtx insn);
const char *output_addqi3(rtx *operands, rtx insn);
const char *output_movsi_lea(rtx *operands, rtx insn);
const char *output_subdi3(rtx *operands, rtx insn);
const char *output_subsi3(rtx *operands, rtx insn);
const char *output_subhi3(rtx *operands, rtx insn);
const char *output_subqi3(rtx *operands, rtx insn);
const char *output_mulhi3_by_128(rtx *operands, rtx insn);
const char *output_mulhi3(rtx *operands, rtx insn);
const char *output_mulsi3_by_128(rtx *operands, rtx insn);
const char *output_mulsi3(rtx *operands, rtx insn);
const char *output_umulqihi3(rtx *operands, rtx insn);
const char *output_mulqihi3(rtx *operands, rtx insn);
const char *output_divqi3(rtx *operands, rtx insn);
const char *output_udivqi3(rtx *operands, rtx insn);
const char *output_divmodsi4(rtx *operands, rtx insn);
const char *output_udivmodsi4(rtx *operands, rtx insn);
const char *output_udivmodhi4(rtx *operands, rtx insn);
const char *output_andsi3(rtx *operands, rtx insn);
const char *output_andhi3(rtx *operands, rtx insn);
const char *output_andqi3(rtx *operands, rtx insn);
const char *output_iorsi3(rtx *operands, rtx insn);
const char *output_iorhi3(rtx *operands, rtx insn);
const char *output_iorqi3(rtx *operands, rtx insn);
const char *output_xorsi3(rtx *operands, rtx insn);
const char *output_xorhi3(rtx *operands, rtx insn);
const char *output_xorqi3(rtx *operands, rtx insn);
const char *output_negdi2(rtx *operands, rtx insn);
const char *output_ashldi3_const_int(rtx *operands, rtx insn);
const char *output_ashldi3_non_const_int(rtx *operands, rtx insn);
const char *output_ashlsi3(rtx *operands, rtx insn);
const char *output_ashlhi3(rtx *operands, rtx insn);
const char *output_ashlqi3(rtx *operands, rtx insn);
const char *output_ashrdi3_const_int(rtx *operands, rtx insn);
const char *output_ashrdi3_non_const_int(rtx *operands, rtx insn);
const char *output_ashrsi3(rtx *operands, rtx insn);
const char *output_ashrhi3(rtx *operands, rtx insn);
const char *output_ashrqi3(rtx *operands, rtx insn);
const char *output_lshrdi3_const_int(rtx *operands, rtx insn);
const char *output_lshrdi3_non_const_int(rtx *operands, rtx insn);
const char *output_lshrsi3(rtx *operands, rtx insn);
const char *output_lshrhi3(rtx *operands, rtx insn);
const char *output_lshrqi3(rtx *operands, rtx insn);
const char *output_rotlsi3(rtx *operands, rtx insn);
const char *output_rotlhi3(rtx *operands, rtx insn);
const char *output_rotlqi3(rtx *operands, rtx insn);
const char *output_rotrsi3(rtx *operands, rtx insn);
const char *output_rotrhi3(rtx *operands, rtx insn);
const char *output_rotrqi3(rtx *operands, rtx insn);
const char *output_store_bit(rtx *operands, rtx insn);
const char *output_complement_bit_count_first(rtx *operands, rtx insn);
const char *output_complement_bit_count_second(rtx *operands, rtx insn);
const char *output_test_bit(rtx *operands, rtx insn);
const char *output_test_bit_field_si(rtx *operands, rtx insn);
const char *output_test_bit_field_qi(rtx *operands, rtx insn);
const char *output_seq(rtx *operands, rtx insn);
const char *output_sne(rtx *operands, rtx insn);
const char *output_sgt(rtx *operands, rtx insn);
const char *output_slt(rtx *operands, rtx insn);
const char *output_sge(rtx *operands, rtx insn);
const char *output_sle(rtx *operands, rtx insn);
const char *output_beq(rtx *operands, rtx insn);
const char *output_bne(rtx *operands, rtx insn);
const char *output_bgt(rtx *operands, rtx insn);
const char *output_blt(rtx *operands, rtx insn);
const char *output_bge(rtx *operands, rtx insn);
const char *output_ble(rtx *operands, rtx insn);
const char *output_bgt_reversed(rtx *operands, rtx insn);
const char *output_blt_reversed(rtx *operands, rtx insn);
const char *output_bge_reversed(rtx *operands, rtx insn);
const char *output_ble_reversed(rtx *operands, rtx insn);
const char *output_indirect_jump(rtx *operands, rtx insn);
const char *output_add_and_branch(rtx *operands, rtx insn);
const char *output_subtract_and_branch(rtx *operands, rtx insn);
const char *output_pic_casesi_jump(rtx *operands, rtx insn);
const char *output_tablejump(rtx *operands, rtx insn);
const char *output_call(rtx *operands, rtx insn);
const char *output_call_value(rtx *operands, rtx insn);
const char *output_return(rtx *operands, rtx insn);
const char *output_movstrsi(rtx *operands, rtx insn);
const char *output_cmpstrsi(rtx *operands, rtx insn);
const char *output_cmpstr_cc(rtx *operands, rtx insn);
const char *output_ffssi2(rtx *operands, rtx insn);
const char *output_ffshi2(rtx *operands, rtx insn);
const char *output_387_binary(rtx *operands, rtx insn);
const char *output_strlensi(rtx *operands, rtx insn);


// The generators of the expanders, in code order, as their rows name them
// (md_generators.cc and md_float_generators.cc). Each gives the pattern of
// its operation on the operands (a test, compare, move, conversion,
// arithmetic, store-flag, branch on the condition set last, call or string
// operation), or the SEQUENCE its expansion emits, for emit_insn; the block
// move gives null for a count that is not constant.
rtx gen_tstsi(rtx op0);
rtx gen_tsthi(rtx op0);
rtx gen_tstqi(rtx op0);
rtx gen_tstsf(rtx op0);
rtx gen_tstdf(rtx op0);
rtx gen_tstxf(rtx op0);
rtx gen_cmpsi(rtx op0, rtx op1);
rtx gen_cmphi(rtx op0, rtx op1);
rtx gen_cmpqi(rtx op0, rtx op1);
rtx gen_cmpxf(rtx op0, rtx op1);
rtx gen_cmpdf(rtx op0, rtx op1);
rtx gen_cmpsf(rtx op0, rtx op1);
rtx gen_cmpxf_cc(rtx op0, rtx op1);
rtx gen_cmpxf_ccfpeq(rtx op0, rtx op1);
rtx gen_cmpdf_cc(rtx op0, rtx op1);
rtx gen_cmpdf_ccfpeq(rtx op0, rtx op1);
rtx gen_cmpsf_cc(rtx op0, rtx op1);
rtx gen_cmpsf_ccfpeq(rtx op0, rtx op1);
rtx gen_movsi(rtx op0, rtx op1);
rtx gen_movhi(rtx op0, rtx op1);
rtx gen_movstricthi(rtx op0, rtx op1);
rtx gen_movqi(rtx op0, rtx op1);
rtx gen_movstrictqi(rtx op0, rtx op1);
rtx gen_movsf(rtx op0, rtx op1);
rtx gen_movdf(rtx op0, rtx op1);
rtx gen_truncdfsf2(rtx op0, rtx op1);
rtx gen_fixuns_truncxfsi2(rtx op0, rtx op1);
rtx gen_fixuns_truncdfsi2(rtx op0, rtx op1);
rtx gen_fixuns_truncsfsi2(rtx op0, rtx op1);
rtx gen_fix_truncxfdi2(rtx op0, rtx op1);
rtx gen_fix_truncdfdi2(rtx op0, rtx op1);
rtx gen_fix_truncsfdi2(rtx op0, rtx op1);
rtx gen_fix_truncxfsi2(rtx op0, rtx op1);
rtx gen_fix_truncdfsi2(rtx op0, rtx op1);
rtx gen_fix_truncsfsi2(rtx op0, rtx op1);
rtx gen_floatsisf2(rtx op0, rtx op1);
rtx gen_floatdisf2(rtx op0, rtx op1);
rtx gen_floatsidf2(rtx op0, rtx op1);
rtx gen_floatdidf2(rtx op0, rtx op1);
rtx gen_floatsixf2(rtx op0, rtx op1);
rtx gen_floatdixf2(rtx op0, rtx op1);
rtx gen_addxf3(rtx op0, rtx op1, rtx op2);
rtx gen_adddf3(rtx op0, rtx op1, rtx op2);
rtx gen_addsf3(rtx op0, rtx op1, rtx op2);
rtx gen_subxf3(rtx op0, rtx op1, rtx op2);
rtx gen_subdf3(rtx op0, rtx op1, rtx op2);
rtx gen_subsf3(rtx op0, rtx op1, rtx op2);
rtx gen_mulxf3(rtx op0, rtx op1, rtx op2);
rtx gen_muldf3(rtx op0, rtx op1, rtx op2);
rtx gen_mulsf3(rtx op0, rtx op1, rtx op2);
rtx gen_divxf3(rtx op0, rtx op1, rtx op2);
rtx gen_divdf3(rtx op0, rtx op1, rtx op2);
rtx gen_divsf3(rtx op0, rtx op1, rtx op2);
rtx gen_ashldi3(rtx op0, rtx op1, rtx op2);
rtx gen_ashrdi3(rtx op0, rtx op1, rtx op2);
rtx gen_lshrdi3(rtx op0, rtx op1, rtx op2);
rtx gen_seq(rtx op0);
rtx gen_sne(rtx op0);
rtx gen_sgt(rtx op0);
rtx gen_sgtu(rtx op0);
rtx gen_slt(rtx op0);
rtx gen_sltu(rtx op0);
rtx gen_sge(rtx op0);
rtx gen_sgeu(rtx op0);
rtx gen_sle(rtx op0);
rtx gen_sleu(rtx op0);
rtx gen_bne(rtx label);
rtx gen_bgt(rtx label);
rtx gen_bgtu(rtx label);
rtx gen_blt(rtx label);
rtx gen_bltu(rtx label);
rtx gen_decrement_and_branch_until_zero(rtx counter, rtx label);
rtx gen_untyped_call(rtx op0, rtx op1, rtx op2);
rtx gen_movstrsi(rtx op0, rtx op1, rtx op2, rtx op3);
rtx gen_ffssi2(rtx op0, rtx op1);
rtx gen_ffshi2(rtx op0, rtx op1);
rtx gen_strlensi(rtx op0, rtx op1, rtx op2, rtx op3);

}  // namespace compiler
