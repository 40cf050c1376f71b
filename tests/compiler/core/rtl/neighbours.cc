// Test doubles for the services of the layers above the core that the RTL
// code calls (compiler/core/upcalls.h): minimal versions of the address
// tests, address arithmetic and constant making, enough to exercise the RTL
// operations, and a splitter of one constant load for the splitting tests.
// They take the place of the real routines at link time.
#include "compiler/core/rtl.h"

namespace compiler {

int memory_address_p(machine_mode, rtx) { return 1; }
int strict_memory_address_p(machine_mode, rtx) { return 1; }
rtx memory_address(machine_mode, rtx x) { return x; }

rtx plus_constant_wide(rtx x, int c) {
  if (c == 0) return x;
  if (GET_CODE(x) == CONST_INT) return gen_rtx(CONST_INT, VOIDmode, INTVAL(x) + c);
  if (GET_CODE(x) == PLUS && GET_CODE(XEXP(x, 1)) == CONST_INT)
    return plus_constant_wide(XEXP(x, 0), INTVAL(XEXP(x, 1)) + c);
  return gen_rtx(PLUS, GET_MODE(x), x, gen_rtx(CONST_INT, VOIDmode, c));
}

rtx copy_to_reg(rtx x) {
  rtx reg = gen_reg_rtx(GET_MODE(x));
  emit_insn(gen_rtx(SET, VOIDmode, reg, x));
  return reg;
}

rtx force_reg(machine_mode mode, rtx x) {
  if (GET_CODE(x) == REG) return x;
  rtx reg = gen_reg_rtx(mode);
  emit_insn(gen_rtx(SET, VOIDmode, reg, x));
  return reg;
}

rtx immed_real_const_1(real_value d, machine_mode mode) {
  rtx x = rtx_alloc(CONST_DOUBLE);
  PUT_MODE(x, mode);
  CONST_DOUBLE_MEM(x) = cc0_rtx;
  CONST_DOUBLE_CHAIN(x) = nullptr;
  set_const_double_real(x, d);
  return x;
}

rtx immed_double_const(int low, int high, machine_mode mode) {
  rtx x = rtx_alloc(CONST_DOUBLE);
  PUT_MODE(x, mode);
  CONST_DOUBLE_MEM(x) = cc0_rtx;
  CONST_DOUBLE_CHAIN(x) = nullptr;
  CONST_DOUBLE_LOW(x) = low;
  CONST_DOUBLE_HIGH(x) = high;
  XWINT(x, 4) = 0;
  return x;
}

// Storage layout's answer, without the rest of the tree module.
machine_mode mode_for_size(unsigned size, machine_mode_class mclass, int limit) {
  if (limit && size > 64) return BLKmode;
  for (machine_mode m = class_narrowest_mode[mclass]; m != VOIDmode; m = GET_MODE_WIDER_MODE(m))
    if (static_cast<unsigned>(GET_MODE_BITSIZE(m)) == size) return m;
  return BLKmode;
}

// Deletes as an optimising compilation does: marked and unlinked.
rtx delete_insn(rtx insn) {
  set_rtx_flag(insn, RTX_V_FLAG, true);
  rtx prev = PREV_INSN(insn), next = NEXT_INSN(insn);
  if (prev) NEXT_INSN(prev) = next; else first_insn = next;
  if (next) PREV_INSN(next) = prev; else last_insn = prev;
  return next;
}

// Splits a load of the constant 12345 into a load of 12000 and an addition;
// nothing else.
rtx split_insns(rtx pattern, rtx) {
  if (GET_CODE(pattern) != SET || GET_CODE(XEXP(pattern, 1)) != CONST_INT ||
      INTVAL(XEXP(pattern, 1)) != 12345)
    return nullptr;
  rtx dest = XEXP(pattern, 0);
  rtx load = make_insn_raw(gen_rtx(SET, VOIDmode, dest, gen_rtx(CONST_INT, VOIDmode, 12000)));
  rtx add = make_insn_raw(gen_rtx(SET, VOIDmode, dest,
                                  gen_rtx(PLUS, GET_MODE(dest), dest, gen_rtx(CONST_INT, VOIDmode, 345))));
  return gen_rtx(SEQUENCE, VOIDmode, gen_rtvec(2, load, add));
}
void clear_386_stack_locals() {}

}  // namespace compiler
