// Test doubles for the reload tests: the i386 address test (base, index
// times 1, 2, 4 or 8, displacement; strictly only hard base and index
// registers) and the expander's move and in-place add patterns, until the
// real ones land.
#include "compiler/i386/md.h"
#include "compiler/i386/md_generators.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

namespace {

bool base_ok(rtx x, int strict) {
  if (GET_CODE(x) != REG) return false;
  return strict ? regno_ok_for_base_p(REGNO(x)) != 0 : true;
}

bool index_ok(rtx x, int strict) {
  if (GET_CODE(x) == MULT && GET_CODE(XEXP(x, 1)) == CONST_INT) {
    int s = INTVAL(XEXP(x, 1));
    if (s != 1 && s != 2 && s != 4 && s != 8) return false;
    x = XEXP(x, 0);
  }
  if (GET_CODE(x) != REG) return false;
  return strict ? regno_ok_for_index_p(REGNO(x)) != 0 : REGNO(x) != STACK_POINTER_REGNUM;
}

}  // namespace

int legitimate_address_p(machine_mode, rtx addr, int strict) {
  if (CONSTANT_ADDRESS_P(addr)) return 1;
  if (base_ok(addr, strict)) return 1;
  if (GET_CODE(addr) != PLUS) return 0;
  rtx a = XEXP(addr, 0);
  rtx b = XEXP(addr, 1);
  if (CONSTANT_ADDRESS_P(b)) {
    if (base_ok(a, strict)) return 1;
    if (GET_CODE(a) == PLUS) return base_ok(XEXP(a, 1), strict) && index_ok(XEXP(a, 0), strict);
    return index_ok(a, strict);
  }
  return (base_ok(b, strict) && index_ok(a, strict)) || (base_ok(a, strict) && index_ok(b, strict));
}

rtx gen_move_insn(rtx x, rtx y) {
  switch (GET_MODE(x)) {
    case SImode: return gen_movsi(x, y);
    case HImode: return gen_movhi(x, y);
    case QImode: return gen_movqi(x, y);
    case DImode: return gen_movdi(x, y);
    default: return gen_rtx(SET, VOIDmode, x, y);
  }
}

rtx gen_add2_insn(rtx x, rtx y) { return gen_rtx(SET, VOIDmode, x, gen_rtx(PLUS, GET_MODE(x), x, y)); }

}  // namespace compiler
