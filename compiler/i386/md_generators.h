// Generator functions of the integer and 80387 patterns and the pending
// comparison that the compare and test expanders record for the branch and
// set-flag expanders, as the lowering and the front ends use them; the
// generators that the passes below the lowering call are declared in
// compiler/core/lowering.h.
#pragma once

#include "compiler/core/lowering.h"
#include "compiler/target/md_rows.h"

namespace compiler {

using compare_gen_fn = rtx (*)(rtx op0, rtx op1);
extern rtx i386_compare_op0;
extern rtx i386_compare_op1;
extern compare_gen_fn i386_compare_gen;
extern compare_gen_fn i386_compare_gen_eq;

namespace md_local {
// A test expander: records the operand and the generator of the pending
// comparison for the branch or store-flag that uses it; emits nothing.
rtx record_test(rtx op0, compare_gen_fn gen);
}  // namespace md_local

// Fills insn_gen_function for the named patterns that have generators.
void init_insn_generators();

// Generators of recognisable patterns and of insns the expanders build; the
// expanders' own generators are declared beside the rows (md_rows.h).
rtx gen_tstsi_1(rtx op0);
rtx gen_tsthi_1(rtx op0);
rtx gen_tstqi_1(rtx op0);
rtx gen_cmpsi_1(rtx op0, rtx op1);
rtx gen_cmphi_1(rtx op0, rtx op1);
rtx gen_cmpqi_1(rtx op0, rtx op1);
rtx gen_movdi(rtx op0, rtx op1);
rtx gen_adddi3(rtx op0, rtx op1, rtx op2);
rtx gen_subdi3(rtx op0, rtx op1, rtx op2);
rtx gen_addsi3(rtx op0, rtx op1, rtx op2);
rtx gen_divmodsi4(rtx op0, rtx op1, rtx op2, rtx op3);

// A barrier no insn moves across (an UNSPEC_VOLATILE).
rtx gen_blockage();

// Named patterns whose generator builds their shape (md_pattern_generators.cc);
// trailing scratch operands may be left out.
rtx gen_zero_extendhisi2(rtx op0, rtx op1);
rtx gen_zero_extendqihi2(rtx op0, rtx op1);
rtx gen_zero_extendqisi2(rtx op0, rtx op1);
rtx gen_zero_extendsidi2(rtx op0, rtx op1);
rtx gen_extendsidi2(rtx op0, rtx op1);
rtx gen_extendhisi2(rtx op0, rtx op1);
rtx gen_extendqihi2(rtx op0, rtx op1);
rtx gen_extendqisi2(rtx op0, rtx op1);
rtx gen_addhi3(rtx op0, rtx op1, rtx op2);
rtx gen_addqi3(rtx op0, rtx op1, rtx op2);
rtx gen_movsi_lea(rtx op0, rtx op1);
rtx gen_subsi3(rtx op0, rtx op1, rtx op2);
rtx gen_subhi3(rtx op0, rtx op1, rtx op2);
rtx gen_subqi3(rtx op0, rtx op1, rtx op2);
rtx gen_mulhi3(rtx op0, rtx op1, rtx op2);
rtx gen_mulsi3(rtx op0, rtx op1, rtx op2);
rtx gen_umulqihi3(rtx op0, rtx op1, rtx op2);
rtx gen_mulqihi3(rtx op0, rtx op1, rtx op2);
rtx gen_umulsidi3(rtx op0, rtx op1, rtx op2);
rtx gen_mulsidi3(rtx op0, rtx op1, rtx op2);
rtx gen_umulsi3_highpart(rtx op0, rtx op1, rtx op2, rtx op3 = nullptr);
rtx gen_smulsi3_highpart(rtx op0, rtx op1, rtx op2, rtx op3 = nullptr);
rtx gen_divqi3(rtx op0, rtx op1, rtx op2);
rtx gen_udivqi3(rtx op0, rtx op1, rtx op2);
rtx gen_divmodhi4(rtx op0, rtx op1, rtx op2, rtx op3);
rtx gen_udivmodsi4(rtx op0, rtx op1, rtx op2, rtx op3);
rtx gen_udivmodhi4(rtx op0, rtx op1, rtx op2, rtx op3);
rtx gen_andsi3(rtx op0, rtx op1, rtx op2);
rtx gen_andhi3(rtx op0, rtx op1, rtx op2);
rtx gen_andqi3(rtx op0, rtx op1, rtx op2);
rtx gen_iorsi3(rtx op0, rtx op1, rtx op2);
rtx gen_iorhi3(rtx op0, rtx op1, rtx op2);
rtx gen_iorqi3(rtx op0, rtx op1, rtx op2);
rtx gen_xorsi3(rtx op0, rtx op1, rtx op2);
rtx gen_xorhi3(rtx op0, rtx op1, rtx op2);
rtx gen_xorqi3(rtx op0, rtx op1, rtx op2);
rtx gen_negdi2(rtx op0, rtx op1);
rtx gen_negsi2(rtx op0, rtx op1);
rtx gen_neghi2(rtx op0, rtx op1);
rtx gen_negqi2(rtx op0, rtx op1);
rtx gen_one_cmplsi2(rtx op0, rtx op1);
rtx gen_one_cmplhi2(rtx op0, rtx op1);
rtx gen_one_cmplqi2(rtx op0, rtx op1);
rtx gen_ashldi3_const_int(rtx op0, rtx op1, rtx op2);
rtx gen_ashldi3_non_const_int(rtx op0, rtx op1, rtx op2);
rtx gen_ashlhi3(rtx op0, rtx op1, rtx op2);
rtx gen_ashlqi3(rtx op0, rtx op1, rtx op2);
rtx gen_ashrdi3_const_int(rtx op0, rtx op1, rtx op2);
rtx gen_ashrdi3_non_const_int(rtx op0, rtx op1, rtx op2);
rtx gen_ashrsi3(rtx op0, rtx op1, rtx op2);
rtx gen_ashrhi3(rtx op0, rtx op1, rtx op2);
rtx gen_ashrqi3(rtx op0, rtx op1, rtx op2);
rtx gen_lshrdi3_const_int(rtx op0, rtx op1, rtx op2);
rtx gen_lshrdi3_non_const_int(rtx op0, rtx op1, rtx op2);
rtx gen_lshrsi3(rtx op0, rtx op1, rtx op2);
rtx gen_lshrhi3(rtx op0, rtx op1, rtx op2);
rtx gen_lshrqi3(rtx op0, rtx op1, rtx op2);
rtx gen_rotlsi3(rtx op0, rtx op1, rtx op2);
rtx gen_rotlhi3(rtx op0, rtx op1, rtx op2);
rtx gen_rotlqi3(rtx op0, rtx op1, rtx op2);
rtx gen_rotrsi3(rtx op0, rtx op1, rtx op2);
rtx gen_rotrhi3(rtx op0, rtx op1, rtx op2);
rtx gen_rotrqi3(rtx op0, rtx op1, rtx op2);

// The 80387 patterns and the untyped call (md_float_generators.cc).
rtx gen_tstsf_cc(rtx op0);
rtx gen_tstdf_cc(rtx op0);
rtx gen_tstxf_cc(rtx op0);
rtx gen_cmpsf_cc_1(rtx op0, rtx op1, rtx op2);
rtx gen_movsf_push_nomove(rtx op0, rtx op1);
rtx gen_movdf_push_nomove(rtx op0, rtx op1);
rtx gen_movxf_push_nomove(rtx op0, rtx op1);
rtx gen_movsf_normal(rtx op0, rtx op1);
rtx gen_movdf_normal(rtx op0, rtx op1);
rtx gen_movxf_normal(rtx op0, rtx op1);
rtx gen_movsf_push(rtx op0, rtx op1);
rtx gen_movsf_mem(rtx op0, rtx op1);
rtx gen_movdf_push(rtx op0, rtx op1);
rtx gen_movdf_mem(rtx op0, rtx op1);
rtx gen_movxf_push(rtx op0, rtx op1);
rtx gen_movxf_mem(rtx op0, rtx op1);
rtx gen_swapsf(rtx op0, rtx op1);
rtx gen_swapxf(rtx op0, rtx op1);
rtx gen_extendsfdf2(rtx op0, rtx op1);
rtx gen_extenddfxf2(rtx op0, rtx op1);
rtx gen_extendsfxf2(rtx op0, rtx op1);
rtx gen_truncxfsf2(rtx op0, rtx op1);
rtx gen_truncxfdf2(rtx op0, rtx op1);
rtx gen_negsf2(rtx op0, rtx op1);
rtx gen_negdf2(rtx op0, rtx op1);
rtx gen_negxf2(rtx op0, rtx op1);
rtx gen_abssf2(rtx op0, rtx op1);
rtx gen_absdf2(rtx op0, rtx op1);
rtx gen_absxf2(rtx op0, rtx op1);
rtx gen_sqrtsf2(rtx op0, rtx op1);
rtx gen_sqrtdf2(rtx op0, rtx op1);
rtx gen_sqrtxf2(rtx op0, rtx op1);
rtx gen_sindf2(rtx op0, rtx op1);
rtx gen_sinsf2(rtx op0, rtx op1);
rtx gen_sinxf2(rtx op0, rtx op1);
rtx gen_cosdf2(rtx op0, rtx op1);
rtx gen_cossf2(rtx op0, rtx op1);
rtx gen_cosxf2(rtx op0, rtx op1);

// The move of a symbolic operand under position-independent code.
void emit_pic_move(rtx *operands, machine_mode mode);

}  // namespace compiler
