// Which RTL expressions are valid i386 memory addresses, how invalid ones
// are rewritten, and the position-independent form of symbol references:
// locals and labels as bx plus their offset from the global offset table,
// other symbols loaded from the table.
#include <cstdio>
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/i386/md_generators.h"
#include "compiler/core/flow.h"

namespace compiler {

namespace {

// bx as the register holding the global offset table's address.
bool pic_reg_p(rtx x) { return x && GET_CODE(x) == REG && REGNO(x) == PIC_OFFSET_TABLE_REGNUM; }

// The hard register a pseudo was given, read as an unsigned 16-bit number
// so that "no register" (-1) never passes a range test.
unsigned renumbered(int regno) {
  if (!reg_renumber) return 0xffffu;
  return static_cast<unsigned short>(reg_renumber[regno]);
}

bool base_ok(rtx x, int strict) {
  int regno = REGNO(x);
  if (strict) {
    if (regno <= STACK_POINTER_REGNUM || regno == ARG_POINTER_REGNUM) return true;
    return regno >= FIRST_PSEUDO_REGISTER && renumbered(regno) <= STACK_POINTER_REGNUM;
  }
  return !stack_reg_p(regno);
}

bool index_ok(rtx x, int strict) {
  int regno = REGNO(x);
  if (strict) {
    if (regno < STACK_POINTER_REGNUM) return true;
    return regno >= FIRST_PSEUDO_REGISTER && renumbered(regno) < STACK_POINTER_REGNUM;
  }
  return regno < STACK_POINTER_REGNUM || regno > ARG_POINTER_REGNUM;
}

bool debug_addr() { return (target_flags & MASK_DEBUG_ADDR) != 0; }

int reject(const char *reason, rtx part) {
  if (debug_addr()) {
    std::fputs(reason, stderr);
    debug_rtx(part);
  }
  return 0;
}

bool constant_term_p(rtx x) {
  rtx_code c = GET_CODE(x);
  return c == SYMBOL_REF || c == LABEL_REF || c == CONST_INT || c == CONST_DOUBLE || c == CONST || c == HIGH;
}

rtx si_plus(rtx a, rtx b) { return gen_rtx(PLUS, SImode, a, b); }

// A left shift by 0 to 3 as the product it stands for; null otherwise.
rtx shift_as_product(rtx x) {
  if (GET_CODE(x) != ASHIFT || GET_CODE(XEXP(x, 1)) != CONST_INT) return nullptr;
  unsigned count = static_cast<unsigned>(INTVAL(XEXP(x, 1)));
  if (count > 3) return nullptr;
  return gen_rtx(MULT, SImode, force_reg(SImode, XEXP(x, 0)), gen_rtx(CONST_INT, VOIDmode, 1 << count));
}

// Computes x into a new pseudo register.
rtx into_new_register(rtx x) {
  rtx r = gen_reg_rtx(SImode);
  rtx v = force_operand(x, r);
  if (v != r) emit_move_insn(r, v);
  return r;
}

}  // namespace

namespace {

// Every address form, with the trace that -mdebug-addr asks for: whether ADDR
// is a valid memory address for MODE: a base register, a base plus an index
// optionally scaled by 1, 2, 4 or 8, and a constant displacement (a
// symbolic one under -fpic only with the PIC register).  STRICT asks for
// hard registers that may serve as base or index.  Returns 1 or 0, the
// reason for a refusal written to the trace.
[[gnu::noinline]] int address_with_trace(machine_mode mode, rtx addr, int strict) {
  if (debug_addr()) {
    std::fprintf(stderr, "\n==========\nGO_IF_LEGITIMATE_ADDRESS, mode = %s, strict = %d\n", GET_MODE_NAME(mode),
                 strict);
    debug_rtx(addr);
  }
  rtx base = nullptr;
  rtx index = nullptr;
  rtx scale = nullptr;
  rtx disp = nullptr;
  if (reg_or_subreg_p(addr)) {
    base = addr;
  } else if (GET_CODE(addr) == PLUS) {
    rtx op0 = XEXP(addr, 0);
    rtx op1 = XEXP(addr, 1);
    if (reg_or_subreg_p(op0) && reg_or_subreg_p(op1)) {
      index = op0;
      base = op1;
    } else if (reg_or_subreg_p(op0)) {
      base = op0;
      disp = op1;
    } else if (GET_CODE(op0) == MULT) {
      index = XEXP(op0, 0);
      scale = XEXP(op0, 1);
      if (reg_or_subreg_p(op1))
        base = op1;
      else
        disp = op1;
    } else if (GET_CODE(op0) == PLUS) {
      if (GET_CODE(XEXP(op0, 0)) == MULT) {
        index = XEXP(XEXP(op0, 0), 0);
        scale = XEXP(XEXP(op0, 0), 1);
      } else {
        index = XEXP(op0, 0);
      }
      base = XEXP(op0, 1);
      disp = op1;
    } else {
      return reject("PLUS subcode is not valid.\n", op0);
    }
  } else if (GET_CODE(addr) == MULT) {
    index = XEXP(addr, 0);
    scale = XEXP(addr, 1);
  } else {
    disp = addr;
  }

  // sp and the argument pointer can only be bases.
  if (base && index && !scale && GET_CODE(index) == REG &&
      (REGNO(index) == ARG_POINTER_REGNUM || REGNO(index) == STACK_POINTER_REGNUM)) {
    rtx t = base;
    base = index;
    index = t;
  }

  if (base) {
    if (GET_CODE(base) != REG) return reject("Base is not a register.\n", base);
    if (!base_ok(base, strict)) return reject("Base is not valid.\n", base);
  }
  if (index) {
    if (GET_CODE(index) != REG) return reject("Index is not a register.\n", index);
    if (!index_ok(index, strict)) return reject("Index is not valid.\n", index);
  } else if (scale) {
    std::abort();
  }
  if (scale) {
    if (GET_CODE(scale) != CONST_INT) return reject("Scale is not valid.\n", scale);
    int s = INTVAL(scale);
    if (s != 1 && s != 2 && s != 4 && s != 8) return reject("Scale is not a good multiplier.\n", scale);
  }
  if (disp) {
    if (!CONSTANT_ADDRESS_P(disp)) return reject("Displacement is not valid.\n", disp);
    if (flag_pic && symbolic_p(disp) && !pic_reg_p(base) && !(pic_reg_p(index) && !scale))
      return reject("Displacement is an invalid pic reference.\n", disp);
  }
  if (debug_addr()) std::fputs("Address is valid.\n", stderr);
  return 1;
}

}  // namespace

int legitimate_address_p(machine_mode mode, rtx addr, int strict) {
  // The common forms first: a base register, a base plus an integer, and
  // an index plus a base (sp and the argument pointer only as the base).
  if (!debug_addr()) {
    rtx_code c = GET_CODE(addr);
    if (c == REG) return base_ok(addr, strict);
    // A displacement alone (position-independent code checks more below).
    if (c != PLUS && c != MULT && c != SUBREG) {
      if (!CONSTANT_ADDRESS_P(addr)) return 0;
      if (!flag_pic) return 1;
    }
    if (c == PLUS && GET_CODE(XEXP(addr, 0)) == REG) {
      rtx op0 = XEXP(addr, 0);
      rtx op1 = XEXP(addr, 1);
      if (GET_CODE(op1) == CONST_INT) return base_ok(op0, strict);
      if (GET_CODE(op1) == REG) {
        if (REGNO(op0) == ARG_POINTER_REGNUM || REGNO(op0) == STACK_POINTER_REGNUM)
          return base_ok(op0, strict) && index_ok(op1, strict);
        return base_ok(op1, strict) && index_ok(op0, strict);
      }
    }
  }
  return address_with_trace(mode, addr, strict);
}

rtx legitimize_address(rtx x, rtx, machine_mode mode) {
  if (debug_addr()) {
    std::fprintf(stderr, "\n==========\nLEGITIMIZE_ADDRESS, mode = %s\n", GET_MODE_NAME(mode));
    debug_rtx(x);
  }
  if (flag_pic && symbolic_p(x)) return legitimize_pic_address(x, nullptr);

  bool changed = false;
  if (rtx p = shift_as_product(x)) {
    x = p;
    changed = true;
  }
  if (GET_CODE(x) != PLUS) return x;

  for (int i = 0; i < 2; i++)
    if (rtx p = shift_as_product(XEXP(x, i))) {
      XEXP(x, i) = p;
      changed = true;
    }
  if (GET_CODE(XEXP(x, 1)) == MULT) {
    rtx t = XEXP(x, 0);
    XEXP(x, 0) = XEXP(x, 1);
    XEXP(x, 1) = t;
    changed = true;
  }
  if (GET_CODE(XEXP(x, 0)) == MULT && GET_CODE(XEXP(x, 1)) == PLUS) {
    // p + (a + b) -> (p + a) + b
    x = si_plus(si_plus(XEXP(x, 0), XEXP(XEXP(x, 1), 0)), XEXP(XEXP(x, 1), 1));
    changed = true;
  } else if (GET_CODE(XEXP(x, 0)) == PLUS && GET_CODE(XEXP(XEXP(x, 0), 0)) == MULT &&
             GET_CODE(XEXP(XEXP(x, 0), 1)) == PLUS && constant_term_p(XEXP(x, 1))) {
    // (p + (a + c1)) + c2 -> (p + a) + (c1 + c2)
    rtx p = XEXP(XEXP(x, 0), 0);
    rtx a = XEXP(XEXP(XEXP(x, 0), 1), 0);
    rtx c1 = XEXP(XEXP(XEXP(x, 0), 1), 1);
    rtx c2 = XEXP(x, 1);
    rtx constant = nullptr;
    if (GET_CODE(c2) == CONST_INT)
      constant = plus_constant_wide(c1, INTVAL(c2));
    else if (GET_CODE(c1) == CONST_INT)
      constant = plus_constant_wide(c2, INTVAL(c1));
    if (constant) {
      x = si_plus(si_plus(p, a), constant);
      changed = true;
    }
  }
  if (changed && legitimate_address_p(mode, x, 0)) return x;

  for (int i = 0; i < 2; i++)
    if (GET_CODE(XEXP(x, i)) == MULT) {
      XEXP(x, i) = force_operand(XEXP(x, i), nullptr);
      changed = true;
    }
  if (changed && GET_CODE(XEXP(x, 0)) == REG && GET_CODE(XEXP(x, 1)) == REG) return x;

  if (flag_pic && symbolic_p(XEXP(x, 1))) {
    x = legitimize_pic_address(x, nullptr);
    changed = true;
  }
  if (changed && legitimate_address_p(mode, x, 0)) return x;
  if (GET_CODE(x) != PLUS) return x;

  if (GET_CODE(XEXP(x, 0)) == REG)
    XEXP(x, 1) = into_new_register(XEXP(x, 1));
  else if (GET_CODE(XEXP(x, 1)) == REG)
    XEXP(x, 0) = into_new_register(XEXP(x, 0));
  return x;
}

rtx legitimize_pic_address(rtx orig, rtx reg) {
  rtx_code c = GET_CODE(orig);
  if (c == SYMBOL_REF || c == LABEL_REF) {
    current_function_uses_pic_offset_table = 1;
    if (c == SYMBOL_REF && RTX_UNCHANGING_P(orig)) return orig;
    if (!reg) reg = gen_reg_rtx(SImode);
    rtx addr = si_plus(pic_offset_table_rtx, orig);
    bool local = c == LABEL_REF || rtx_flag(orig, RTX_V_FLAG);
    emit_move_insn(reg, local ? addr : gen_rtx(MEM, SImode, addr));
    return reg;
  }
  if (c != CONST && c != PLUS) return orig;
  rtx sum = orig;
  if (c == CONST) {
    sum = XEXP(orig, 0);
    if (GET_CODE(sum) != PLUS) std::abort();
  }
  if (pic_reg_p(XEXP(sum, 0))) return orig;
  if (!reg) reg = gen_reg_rtx(SImode);
  rtx base = legitimize_pic_address(XEXP(sum, 0), reg);
  rtx addr = legitimize_pic_address(XEXP(sum, 1), base == reg ? nullptr : reg);
  if (GET_CODE(addr) == CONST_INT) return plus_constant_wide(base, INTVAL(addr));
  if (GET_CODE(addr) == PLUS && CONSTANT_P(XEXP(addr, 1))) {
    base = si_plus(base, XEXP(addr, 0));
    addr = XEXP(addr, 1);
  }
  return si_plus(base, addr);
}

void emit_pic_move(rtx *operands, machine_mode) {
  rtx temp = reload_in_progress ? operands[0] : gen_reg_rtx(SImode);
  if (GET_CODE(operands[0]) == MEM && symbolic_p(operands[1]))
    operands[1] = force_reg(SImode, operands[1]);
  else
    operands[1] = legitimize_pic_address(operands[1], temp);
}

int symbolic_operand(rtx op, machine_mode) {
  switch (GET_CODE(op)) {
    case SYMBOL_REF:
    case LABEL_REF:
      return 1;
    case CONST: {
      rtx x = XEXP(op, 0);
      return GET_CODE(x) == PLUS &&
             (GET_CODE(XEXP(x, 0)) == SYMBOL_REF || GET_CODE(XEXP(x, 0)) == LABEL_REF) &&
             GET_CODE(XEXP(x, 1)) == CONST_INT;
    }
    default:
      return 0;
  }
}

namespace {
bool call_register_p(rtx x) {
  if (GET_CODE(x) != REG) return false;
  int regno = REGNO(x);
  return regno != ARG_POINTER_REGNUM && (regno < VIRTUAL_INCOMING_ARGS_REGNUM || regno > LAST_VIRTUAL_REGISTER);
}
}  // namespace

int call_insn_operand(rtx op, machine_mode) {
  if (GET_CODE(op) != MEM) return 0;
  rtx addr = XEXP(op, 0);
  return (CONSTANT_ADDRESS_P(addr) && general_operand(addr, SImode)) || call_register_p(addr);
}

int expander_call_insn_operand(rtx op, machine_mode) {
  if (GET_CODE(op) != MEM) return 0;
  rtx addr = XEXP(op, 0);
  return CONSTANT_ADDRESS_P(addr) || call_register_p(addr);
}

int symbolic_reference_mentioned_p(rtx x) {
  if (GET_CODE(x) == SYMBOL_REF || GET_CODE(x) == LABEL_REF) return 1;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'E') {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        if (symbolic_reference_mentioned_p(XVECEXP(x, i, j))) return 1;
    } else if (fmt[i] == 'e' && XEXP(x, i) && symbolic_reference_mentioned_p(XEXP(x, i))) {
      return 1;
    }
  }
  return 0;
}

}  // namespace compiler
