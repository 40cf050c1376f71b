// Generator functions of the integer patterns and the pending comparison
// that the compare and test expanders record for the branch and set-flag
// expanders.
#pragma once

#include "compiler/i386/md.h"

namespace compiler {

using compare_gen_fn = rtx (*)(rtx op0, rtx op1);
extern rtx i386_compare_op0;
extern rtx i386_compare_op1;
extern compare_gen_fn i386_compare_gen;
extern compare_gen_fn i386_compare_gen_eq;

// Fills insn_gen_function for the named patterns that have generators.
void init_insn_generators();

rtx gen_tstsi_1(rtx op0);
rtx gen_tsthi_1(rtx op0);
rtx gen_tstqi_1(rtx op0);
rtx gen_tstsi(rtx op0);
rtx gen_tsthi(rtx op0);
rtx gen_tstqi(rtx op0);
rtx gen_cmpsi_1(rtx op0, rtx op1);
rtx gen_cmphi_1(rtx op0, rtx op1);
rtx gen_cmpqi_1(rtx op0, rtx op1);
rtx gen_cmpsi(rtx op0, rtx op1);
rtx gen_cmphi(rtx op0, rtx op1);
rtx gen_cmpqi(rtx op0, rtx op1);
rtx gen_movsi(rtx op0, rtx op1);
rtx gen_movhi(rtx op0, rtx op1);
rtx gen_movqi(rtx op0, rtx op1);
rtx gen_movstricthi(rtx op0, rtx op1);
rtx gen_movstrictqi(rtx op0, rtx op1);
rtx gen_movdi(rtx op0, rtx op1);
rtx gen_adddi3(rtx op0, rtx op1, rtx op2);
rtx gen_subdi3(rtx op0, rtx op1, rtx op2);
rtx gen_addsi3(rtx op0, rtx op1, rtx op2);
rtx gen_ashldi3(rtx op0, rtx op1, rtx op2);
rtx gen_ashrdi3(rtx op0, rtx op1, rtx op2);
rtx gen_lshrdi3(rtx op0, rtx op1, rtx op2);
rtx gen_divmodsi4(rtx op0, rtx op1, rtx op2, rtx op3);
rtx gen_jump(rtx label);
rtx gen_indirect_jump(rtx op0);
rtx gen_tablejump(rtx op0, rtx label);
rtx gen_decrement_and_branch_until_zero(rtx counter, rtx label);
rtx gen_casesi(rtx index, rtx lower, rtx range, rtx table, rtx default_label);

rtx gen_return();
rtx gen_blockage();
rtx gen_nop();

rtx gen_movstrsi(rtx op0, rtx op1, rtx op2, rtx op3);
rtx gen_cmpstrsi(rtx op0, rtx op1, rtx op2, rtx op3, rtx op4);
rtx gen_ffssi2(rtx op0, rtx op1);
rtx gen_ffshi2(rtx op0, rtx op1);
rtx gen_strlensi(rtx op0, rtx op1, rtx op2, rtx op3);
void init_block_generators();
void init_call_generators();
rtx gen_call(rtx op0, rtx op1);
rtx gen_call_pop(rtx op0, rtx op1, rtx op2, rtx op3);
rtx gen_call_value(rtx op0, rtx op1, rtx op2);
rtx gen_call_value_pop(rtx op0, rtx op1, rtx op2, rtx op3, rtx op4);
// The move operation table needs nothing of the target.
void init_mov_optab();

// Services of the expander and the address code.
rtx copy_to_mode_reg(machine_mode mode, rtx x);
void emit_pic_move(rtx *operands, machine_mode mode);

}  // namespace compiler
