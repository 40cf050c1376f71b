// Test doubles for the services the instruction patterns call in other
// subsystems.

#include "compiler/i386/md.h"
#include "compiler/i386/md_output.h"

namespace compiler {

// Base register, base plus constant, or a constant.
int legitimate_address_p(machine_mode, rtx addr, int) {
  if (GET_CODE(addr) == REG || GET_CODE(addr) == CONST_INT || GET_CODE(addr) == SYMBOL_REF) return 1;
  if (GET_CODE(addr) == PLUS) {
    rtx a = XEXP(addr, 0), b = XEXP(addr, 1);
    return GET_CODE(a) == REG && (GET_CODE(b) == REG || GET_CODE(b) == CONST_INT);
  }
  return 0;
}
int strict_memory_address_p(machine_mode mode, rtx addr) { return legitimate_address_p(mode, addr, 1); }

int symbolic_reference_mentioned_p(rtx x) {
  if (GET_CODE(x) == SYMBOL_REF || GET_CODE(x) == LABEL_REF) return 1;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = 0; fmt[i]; ++i)
    if (fmt[i] == 'e' && XEXP(x, i) && symbolic_reference_mentioned_p(XEXP(x, i))) return 1;
  return 0;
}

int operands_match_p(rtx x, rtx y) {
  if (GET_CODE(x) == REG && GET_CODE(y) == REG) return REGNO(x) == REGNO(y);
  return rtx_equal_p(x, y);
}
int safe_from_earlyclobber(rtx op, rtx clobber) { return !reg_overlap_mentioned_p(clobber, op); }

rtx plus_constant_for_output_wide(rtx x, int c) {
  if (GET_CODE(x) == CONST_INT) return gen_rtx(CONST_INT, VOIDmode, INTVAL(x) + c);
  if (c == 0) return x;
  return gen_rtx(PLUS, GET_MODE(x), x, gen_rtx(CONST_INT, VOIDmode, c));
}
rtx plus_constant_wide(rtx x, int c) { return plus_constant_for_output_wide(x, c); }

void split_double(rtx value, rtx *first, rtx *second) {
  *first = value;
  *second = gen_rtx(CONST_INT, VOIDmode, INTVAL(value) < 0 ? -1 : 0);
}

}  // namespace compiler

namespace compiler {
int simple_epilogue_answer;
int simple_386_epilogue() { return simple_epilogue_answer; }
}  // namespace compiler

namespace compiler {
rtx copy_to_mode_reg(machine_mode mode, rtx x) {
  rtx r = gen_reg_rtx(mode);
  emit_insn(gen_rtx(SET, VOIDmode, r, x));
  return r;
}
}  // namespace compiler

namespace compiler {
int symbolic_operand(rtx op, machine_mode) { return GET_CODE(op) == SYMBOL_REF || GET_CODE(op) == LABEL_REF; }
int expander_call_insn_operand(rtx op, machine_mode) {
  if (GET_CODE(op) != MEM) return 0;
  rtx a = XEXP(op, 0);
  return GET_CODE(a) == SYMBOL_REF || (GET_CODE(a) == REG && (REGNO(a) < 16 || REGNO(a) > 20));
}
int call_insn_operand(rtx op, machine_mode mode) { return expander_call_insn_operand(op, mode); }
}  // namespace compiler

namespace compiler {
rtx memory_address(machine_mode, rtx x) { return x; }
}  // namespace compiler
