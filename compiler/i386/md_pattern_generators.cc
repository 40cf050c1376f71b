// Generators of the named recognisable patterns whose body is their shape
// with the operands filled in, callable by name; and the generator table's
// entries for the 80387 expanders and the untyped call.
#include <initializer_list>

#include "compiler/i386/desc/md_local.h"
#include "compiler/i386/md_generators.h"

namespace compiler {

namespace {

using namespace md_local;

rtx from_table(int code, std::initializer_list<rtx> args) {
  rtx ops[MAX_RECOG_OPERANDS] = {};
  int i = 0;
  for (rtx a : args) ops[i++] = a;
  return gen_pattern_body(code, ops);
}


}  // namespace

rtx gen_zero_extendhisi2(rtx op0, rtx op1) { return from_table(85, {op0, op1}); }
rtx gen_zero_extendqihi2(rtx op0, rtx op1) { return from_table(86, {op0, op1}); }
rtx gen_zero_extendqisi2(rtx op0, rtx op1) { return from_table(87, {op0, op1}); }
rtx gen_zero_extendsidi2(rtx op0, rtx op1) { return from_table(88, {op0, op1}); }
rtx gen_extendsidi2(rtx op0, rtx op1) { return from_table(89, {op0, op1}); }
rtx gen_extendhisi2(rtx op0, rtx op1) { return from_table(90, {op0, op1}); }
rtx gen_extendqihi2(rtx op0, rtx op1) { return from_table(91, {op0, op1}); }
rtx gen_extendqisi2(rtx op0, rtx op1) { return from_table(92, {op0, op1}); }
rtx gen_addhi3(rtx op0, rtx op1, rtx op2) { return from_table(129, {op0, op1, op2}); }
rtx gen_addqi3(rtx op0, rtx op1, rtx op2) { return from_table(130, {op0, op1, op2}); }
rtx gen_movsi_lea(rtx op0, rtx op1) { return from_table(131, {op0, op1}); }
rtx gen_subsi3(rtx op0, rtx op1, rtx op2) { return from_table(136, {op0, op1, op2}); }
rtx gen_subhi3(rtx op0, rtx op1, rtx op2) { return from_table(137, {op0, op1, op2}); }
rtx gen_subqi3(rtx op0, rtx op1, rtx op2) { return from_table(138, {op0, op1, op2}); }
rtx gen_mulhi3(rtx op0, rtx op1, rtx op2) { return from_table(143, {op0, op1, op2}); }
rtx gen_mulsi3(rtx op0, rtx op1, rtx op2) { return from_table(145, {op0, op1, op2}); }
rtx gen_umulqihi3(rtx op0, rtx op1, rtx op2) { return from_table(146, {op0, op1, op2}); }
rtx gen_mulqihi3(rtx op0, rtx op1, rtx op2) { return from_table(147, {op0, op1, op2}); }
rtx gen_umulsidi3(rtx op0, rtx op1, rtx op2) { return from_table(148, {op0, op1, op2}); }
rtx gen_mulsidi3(rtx op0, rtx op1, rtx op2) { return from_table(149, {op0, op1, op2}); }
rtx gen_umulsi3_highpart(rtx op0, rtx op1, rtx op2, rtx op3) { return from_table(150, {op0, op1, op2, op3}); }
rtx gen_smulsi3_highpart(rtx op0, rtx op1, rtx op2, rtx op3) { return from_table(151, {op0, op1, op2, op3}); }
rtx gen_divqi3(rtx op0, rtx op1, rtx op2) { return from_table(155, {op0, op1, op2}); }
rtx gen_udivqi3(rtx op0, rtx op1, rtx op2) { return from_table(156, {op0, op1, op2}); }
rtx gen_divmodhi4(rtx op0, rtx op1, rtx op2, rtx op3) { return from_table(161, {op0, op1, op2, op3}); }
rtx gen_udivmodsi4(rtx op0, rtx op1, rtx op2, rtx op3) { return from_table(162, {op0, op1, op2, op3}); }
rtx gen_udivmodhi4(rtx op0, rtx op1, rtx op2, rtx op3) { return from_table(163, {op0, op1, op2, op3}); }
rtx gen_andsi3(rtx op0, rtx op1, rtx op2) { return from_table(164, {op0, op1, op2}); }
rtx gen_andhi3(rtx op0, rtx op1, rtx op2) { return from_table(165, {op0, op1, op2}); }
rtx gen_andqi3(rtx op0, rtx op1, rtx op2) { return from_table(166, {op0, op1, op2}); }
rtx gen_iorsi3(rtx op0, rtx op1, rtx op2) { return from_table(167, {op0, op1, op2}); }
rtx gen_iorhi3(rtx op0, rtx op1, rtx op2) { return from_table(168, {op0, op1, op2}); }
rtx gen_iorqi3(rtx op0, rtx op1, rtx op2) { return from_table(169, {op0, op1, op2}); }
rtx gen_xorsi3(rtx op0, rtx op1, rtx op2) { return from_table(170, {op0, op1, op2}); }
rtx gen_xorhi3(rtx op0, rtx op1, rtx op2) { return from_table(171, {op0, op1, op2}); }
rtx gen_xorqi3(rtx op0, rtx op1, rtx op2) { return from_table(172, {op0, op1, op2}); }
rtx gen_negdi2(rtx op0, rtx op1) { return from_table(173, {op0, op1}); }
rtx gen_negsi2(rtx op0, rtx op1) { return from_table(174, {op0, op1}); }
rtx gen_neghi2(rtx op0, rtx op1) { return from_table(175, {op0, op1}); }
rtx gen_negqi2(rtx op0, rtx op1) { return from_table(176, {op0, op1}); }
rtx gen_one_cmplsi2(rtx op0, rtx op1) { return from_table(201, {op0, op1}); }
rtx gen_one_cmplhi2(rtx op0, rtx op1) { return from_table(202, {op0, op1}); }
rtx gen_one_cmplqi2(rtx op0, rtx op1) { return from_table(203, {op0, op1}); }
rtx gen_ashldi3_const_int(rtx op0, rtx op1, rtx op2) { return from_table(205, {op0, op1, op2}); }
rtx gen_ashldi3_non_const_int(rtx op0, rtx op1, rtx op2) { return from_table(206, {op0, op1, op2}); }
rtx gen_ashlsi3(rtx op0, rtx op1, rtx op2) { return from_table(207, {op0, op1, op2}); }
rtx gen_ashlhi3(rtx op0, rtx op1, rtx op2) { return from_table(208, {op0, op1, op2}); }
rtx gen_ashlqi3(rtx op0, rtx op1, rtx op2) { return from_table(209, {op0, op1, op2}); }
rtx gen_ashrdi3_const_int(rtx op0, rtx op1, rtx op2) { return from_table(211, {op0, op1, op2}); }
rtx gen_ashrdi3_non_const_int(rtx op0, rtx op1, rtx op2) { return from_table(212, {op0, op1, op2}); }
rtx gen_ashrsi3(rtx op0, rtx op1, rtx op2) { return from_table(213, {op0, op1, op2}); }
rtx gen_ashrhi3(rtx op0, rtx op1, rtx op2) { return from_table(214, {op0, op1, op2}); }
rtx gen_ashrqi3(rtx op0, rtx op1, rtx op2) { return from_table(215, {op0, op1, op2}); }
rtx gen_lshrdi3_const_int(rtx op0, rtx op1, rtx op2) { return from_table(217, {op0, op1, op2}); }
rtx gen_lshrdi3_non_const_int(rtx op0, rtx op1, rtx op2) { return from_table(218, {op0, op1, op2}); }
rtx gen_lshrsi3(rtx op0, rtx op1, rtx op2) { return from_table(219, {op0, op1, op2}); }
rtx gen_lshrhi3(rtx op0, rtx op1, rtx op2) { return from_table(220, {op0, op1, op2}); }
rtx gen_lshrqi3(rtx op0, rtx op1, rtx op2) { return from_table(221, {op0, op1, op2}); }
rtx gen_rotlsi3(rtx op0, rtx op1, rtx op2) { return from_table(222, {op0, op1, op2}); }
rtx gen_rotlhi3(rtx op0, rtx op1, rtx op2) { return from_table(223, {op0, op1, op2}); }
rtx gen_rotlqi3(rtx op0, rtx op1, rtx op2) { return from_table(224, {op0, op1, op2}); }
rtx gen_rotrsi3(rtx op0, rtx op1, rtx op2) { return from_table(225, {op0, op1, op2}); }
rtx gen_rotrhi3(rtx op0, rtx op1, rtx op2) { return from_table(226, {op0, op1, op2}); }
rtx gen_rotrqi3(rtx op0, rtx op1, rtx op2) { return from_table(227, {op0, op1, op2}); }

void init_float_generators() {
  insn_gen_function[7] = gen1<gen_tstsf>;
  insn_gen_function[9] = gen1<gen_tstdf>;
  insn_gen_function[11] = gen1<gen_tstxf>;
  insn_gen_function[34] = gen2<gen_cmpxf>;
  insn_gen_function[35] = gen2<gen_cmpdf>;
  insn_gen_function[36] = gen2<gen_cmpsf>;
  insn_gen_function[37] = gen2<gen_cmpxf_cc>;
  insn_gen_function[38] = gen2<gen_cmpxf_ccfpeq>;
  insn_gen_function[39] = gen2<gen_cmpdf_cc>;
  insn_gen_function[40] = gen2<gen_cmpdf_ccfpeq>;
  insn_gen_function[41] = gen2<gen_cmpsf_cc>;
  insn_gen_function[42] = gen2<gen_cmpsf_ccfpeq>;
  insn_gen_function[65] = gen2<gen_movsf>;
  insn_gen_function[71] = gen2<gen_movdf>;
  insn_gen_function[77] = gen2<gen_movxf>;
  insn_gen_function[96] = gen2<gen_truncdfsf2>;
  insn_gen_function[100] = gen2<gen_fixuns_truncxfsi2>;
  insn_gen_function[101] = gen2<gen_fixuns_truncdfsi2>;
  insn_gen_function[102] = gen2<gen_fixuns_truncsfsi2>;
  insn_gen_function[103] = gen2<gen_fix_truncxfdi2>;
  insn_gen_function[104] = gen2<gen_fix_truncdfdi2>;
  insn_gen_function[105] = gen2<gen_fix_truncsfdi2>;
  insn_gen_function[109] = gen2<gen_fix_truncxfsi2>;
  insn_gen_function[110] = gen2<gen_fix_truncdfsi2>;
  insn_gen_function[111] = gen2<gen_fix_truncsfsi2>;
  insn_gen_function[115] = gen2<gen_floatsisf2>;
  insn_gen_function[116] = gen2<gen_floatdisf2>;
  insn_gen_function[117] = gen2<gen_floatsidf2>;
  insn_gen_function[118] = gen2<gen_floatdidf2>;
  insn_gen_function[119] = gen2<gen_floatsixf2>;
  insn_gen_function[120] = gen2<gen_floatdixf2>;
  insn_gen_function[132] = gen3<gen_addxf3>;
  insn_gen_function[133] = gen3<gen_adddf3>;
  insn_gen_function[134] = gen3<gen_addsf3>;
  insn_gen_function[139] = gen3<gen_subxf3>;
  insn_gen_function[140] = gen3<gen_subdf3>;
  insn_gen_function[141] = gen3<gen_subsf3>;
  insn_gen_function[152] = gen3<gen_mulxf3>;
  insn_gen_function[153] = gen3<gen_muldf3>;
  insn_gen_function[154] = gen3<gen_mulsf3>;
  insn_gen_function[157] = gen3<gen_divxf3>;
  insn_gen_function[158] = gen3<gen_divdf3>;
  insn_gen_function[159] = gen3<gen_divsf3>;
  insn_gen_function[304] = gen3<gen_untyped_call>;
}

}  // namespace compiler
