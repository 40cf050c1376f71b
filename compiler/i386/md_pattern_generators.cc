// Generators of the named recognisable patterns whose body is their shape
// with the operands filled in, callable by name.
#include <initializer_list>

#include "compiler/target/md_table.h"
#include "compiler/i386/md_generators.h"

namespace compiler {

namespace {

using namespace md_local;

// Fills a named machine pattern with its operands and returns the finished body. Each generator
// looks its pattern up by name with code_for and hands the code and a braced operand list to
// from_table, which lays the list out as an array for gen_pattern_body. The generators keep no
// state and test no target switch, so the caller must already know that the pattern and its
// operands suit the target.
rtx from_table(int code, std::initializer_list<rtx> args) {
  rtx ops[MAX_RECOG_OPERANDS] = {};
  int i = 0;
  // Position in the list is the operand number: {op0, op1, op2} lands in ops[0], ops[1] and
  // ops[2], and the slots after them stay null. A list may hold at most MAX_RECOG_OPERANDS
  // entries; the longest passed here has four.
  for (rtx a : args) ops[i++] = a;
  return gen_pattern_body(code, ops);
}


}  // namespace

// The two modes in an extension's name are source and then result, so hisi widens HImode to
// SImode. The conversion tables index the same pattern the other way round, result mode first.
rtx gen_zero_extendhisi2(rtx op0, rtx op1) { return from_table(code_for("zero_extendhisi2"), {op0, op1}); }
rtx gen_zero_extendqihi2(rtx op0, rtx op1) { return from_table(code_for("zero_extendqihi2"), {op0, op1}); }
rtx gen_zero_extendqisi2(rtx op0, rtx op1) { return from_table(code_for("zero_extendqisi2"), {op0, op1}); }
rtx gen_zero_extendsidi2(rtx op0, rtx op1) { return from_table(code_for("zero_extendsidi2"), {op0, op1}); }
rtx gen_extendsidi2(rtx op0, rtx op1) { return from_table(code_for("extendsidi2"), {op0, op1}); }
rtx gen_extendhisi2(rtx op0, rtx op1) { return from_table(code_for("extendhisi2"), {op0, op1}); }
rtx gen_extendqihi2(rtx op0, rtx op1) { return from_table(code_for("extendqihi2"), {op0, op1}); }
rtx gen_extendqisi2(rtx op0, rtx op1) { return from_table(code_for("extendqisi2"), {op0, op1}); }
rtx gen_addhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("addhi3"), {op0, op1, op2}); }
rtx gen_addqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("addqi3"), {op0, op1, op2}); }
rtx gen_movsi_lea(rtx op0, rtx op1) { return from_table(code_for("movsi_lea"), {op0, op1}); }
rtx gen_subsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("subsi3"), {op0, op1, op2}); }
rtx gen_subhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("subhi3"), {op0, op1, op2}); }
rtx gen_subqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("subqi3"), {op0, op1, op2}); }
rtx gen_mulhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("mulhi3"), {op0, op1, op2}); }
rtx gen_mulsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("mulsi3"), {op0, op1, op2}); }
// The widening multiplies name the factor mode and then the product mode: two QImode factors give
// an HImode product, so 200 * 200 = 40000 fits, where a QImode result would keep only 64.
rtx gen_umulqihi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("umulqihi3"), {op0, op1, op2}); }
rtx gen_mulqihi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("mulqihi3"), {op0, op1, op2}); }
// The optab entry for this pattern is made only while wide multiplies are allowed; a call by name
// goes ahead whatever the switches say.
rtx gen_umulsidi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("umulsidi3"), {op0, op1, op2}); }
rtx gen_mulsidi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("mulsidi3"), {op0, op1, op2}); }
// Highpart keeps the upper 32 bits of the 64-bit product: 0x80000000 * 6 is 0x300000000, whose
// high part is 3. The caller has to supply the fourth operand too, since nothing here makes a
// default for it.
rtx gen_umulsi3_highpart(rtx op0, rtx op1, rtx op2, rtx op3) {
  return from_table(code_for("umulsi3_highpart"), {op0, op1, op2, op3});
}
rtx gen_smulsi3_highpart(rtx op0, rtx op1, rtx op2, rtx op3) {
  return from_table(code_for("smulsi3_highpart"), {op0, op1, op2, op3});
}
rtx gen_divqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("divqi3"), {op0, op1, op2}); }
rtx gen_udivqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("udivqi3"), {op0, op1, op2}); }
// One division yields both quotient and remainder, hence a fourth operand beside the first result
// and the two inputs: -7 by 2 gives -3 and -1.
rtx gen_divmodhi4(rtx op0, rtx op1, rtx op2, rtx op3) {
  return from_table(code_for("divmodhi4"), {op0, op1, op2, op3});
}
rtx gen_udivmodsi4(rtx op0, rtx op1, rtx op2, rtx op3) {
  return from_table(code_for("udivmodsi4"), {op0, op1, op2, op3});
}
rtx gen_udivmodhi4(rtx op0, rtx op1, rtx op2, rtx op3) {
  return from_table(code_for("udivmodhi4"), {op0, op1, op2, op3});
}
rtx gen_andsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("andsi3"), {op0, op1, op2}); }
rtx gen_andhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("andhi3"), {op0, op1, op2}); }
rtx gen_andqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("andqi3"), {op0, op1, op2}); }
rtx gen_iorsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("iorsi3"), {op0, op1, op2}); }
rtx gen_iorhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("iorhi3"), {op0, op1, op2}); }
rtx gen_iorqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("iorqi3"), {op0, op1, op2}); }
rtx gen_xorsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("xorsi3"), {op0, op1, op2}); }
rtx gen_xorhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("xorhi3"), {op0, op1, op2}); }
rtx gen_xorqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("xorqi3"), {op0, op1, op2}); }
rtx gen_negdi2(rtx op0, rtx op1) { return from_table(code_for("negdi2"), {op0, op1}); }
rtx gen_negsi2(rtx op0, rtx op1) { return from_table(code_for("negsi2"), {op0, op1}); }
rtx gen_neghi2(rtx op0, rtx op1) { return from_table(code_for("neghi2"), {op0, op1}); }
rtx gen_negqi2(rtx op0, rtx op1) { return from_table(code_for("negqi2"), {op0, op1}); }
rtx gen_one_cmplsi2(rtx op0, rtx op1) { return from_table(code_for("one_cmplsi2"), {op0, op1}); }
rtx gen_one_cmplhi2(rtx op0, rtx op1) { return from_table(code_for("one_cmplhi2"), {op0, op1}); }
rtx gen_one_cmplqi2(rtx op0, rtx op1) { return from_table(code_for("one_cmplqi2"), {op0, op1}); }
// DImode shifts have separate patterns for a constant and a variable count, so the caller picks by
// the kind of op2. ashl_optab holds neither: its DImode entry is the pattern ashldi3.
rtx gen_ashldi3_const_int(rtx op0, rtx op1, rtx op2) {
  return from_table(code_for("ashldi3_const_int"), {op0, op1, op2});
}
rtx gen_ashldi3_non_const_int(rtx op0, rtx op1, rtx op2) {
  return from_table(code_for("ashldi3_non_const_int"), {op0, op1, op2});
}
rtx gen_ashlsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("ashlsi3"), {op0, op1, op2}); }
rtx gen_ashlhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("ashlhi3"), {op0, op1, op2}); }
rtx gen_ashlqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("ashlqi3"), {op0, op1, op2}); }
rtx gen_ashrdi3_const_int(rtx op0, rtx op1, rtx op2) {
  return from_table(code_for("ashrdi3_const_int"), {op0, op1, op2});
}
rtx gen_ashrdi3_non_const_int(rtx op0, rtx op1, rtx op2) {
  return from_table(code_for("ashrdi3_non_const_int"), {op0, op1, op2});
}
// The arithmetic shift copies the sign bit down, the logical one shifts in zeros: the QImode value
// 0x80 moved right by one is 0xc0 with ashr and 0x40 with lshr.
rtx gen_ashrsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("ashrsi3"), {op0, op1, op2}); }
rtx gen_ashrhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("ashrhi3"), {op0, op1, op2}); }
rtx gen_ashrqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("ashrqi3"), {op0, op1, op2}); }
rtx gen_lshrdi3_const_int(rtx op0, rtx op1, rtx op2) {
  return from_table(code_for("lshrdi3_const_int"), {op0, op1, op2});
}
rtx gen_lshrdi3_non_const_int(rtx op0, rtx op1, rtx op2) {
  return from_table(code_for("lshrdi3_non_const_int"), {op0, op1, op2});
}
rtx gen_lshrsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("lshrsi3"), {op0, op1, op2}); }
rtx gen_lshrhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("lshrhi3"), {op0, op1, op2}); }
rtx gen_lshrqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("lshrqi3"), {op0, op1, op2}); }
// Rotates bring the bits pushed out at one end back in at the other: QImode 0x81 turned by one is
// 0x03 to the left and 0xc0 to the right.
rtx gen_rotlsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("rotlsi3"), {op0, op1, op2}); }
rtx gen_rotlhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("rotlhi3"), {op0, op1, op2}); }
rtx gen_rotlqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("rotlqi3"), {op0, op1, op2}); }
rtx gen_rotrsi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("rotrsi3"), {op0, op1, op2}); }
rtx gen_rotrhi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("rotrhi3"), {op0, op1, op2}); }
rtx gen_rotrqi3(rtx op0, rtx op1, rtx op2) { return from_table(code_for("rotrqi3"), {op0, op1, op2}); }

}  // namespace compiler
