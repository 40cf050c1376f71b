// Operand predicates, address tests and tentative change groups.
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"

namespace compiler {

// Decides whether an rtx may stand as an operand of a given kind and mode, and moves memory
// operands by byte offsets. general_operand is the core: several predicates narrow it or fall back
// on it, and it passes memory addresses to legitimate_address_p. The answers depend on global
// state as well as on the rtx: volatile_ok, set by the two init_recog functions, flag_pic, and
// reload_completed, which changes how a SUBREG of memory counts. The same operand can therefore be
// refused at one time and accepted at another.
int volatile_ok;

void init_recog() { volatile_ok = 1; }
void init_recog_no_volatile() { volatile_ok = 0; }

namespace {

// Under PIC a symbolic constant passes only as a bare SYMBOL_REF marked unchanging; any other form
// that symbolic_p reports is refused. Plain numbers are not affected.
bool pic_acceptable(rtx x) {
  if (!flag_pic) return true;
  if (!symbolic_p(x)) return true;
  return GET_CODE(x) == SYMBOL_REF && RTX_UNCHANGING_P(x);
}


}  // namespace

int general_operand(rtx op, machine_mode mode) {
  if (mode == VOIDmode) mode = GET_MODE(op);
  // Integer constants carry VOIDmode, so they have to be kept from matching a float mode: a
  // CONST_INT of 0 fails for SFmode but fits SImode.
  if (GET_MODE(op) == VOIDmode && mode != VOIDmode && !int_or_partial_int_mode_p(mode)) return 0;
  if (CONSTANT_P(op)) return (GET_MODE(op) == VOIDmode || GET_MODE(op) == mode) && pic_acceptable(op);
  if (GET_MODE(op) != mode) return 0;
  // Stripped after the mode test, so the outer mode has to match, while the address below is
  // checked in the mode of the inner memory.
  if (GET_CODE(op) == SUBREG) op = SUBREG_REG(op);
  if (GET_CODE(op) == REG) return usable_register_p(op);
  if (GET_CODE(op) == MEM) {
    if (MEM_VOLATILE_P(op) && !volatile_ok) return 0;
    return legitimate_address_p(GET_MODE(op), XEXP(op, 0), 0) != 0;
  }
  return 0;
}

int address_operand(rtx op, machine_mode mode) { return memory_address_p(mode, op); }

int register_operand(rtx op, machine_mode mode) {
  if (mode != VOIDmode && GET_MODE(op) != mode) return 0;
  if (GET_CODE(op) == SUBREG) {
    // Before reload a SUBREG of memory can still be loaded into a register, so it is judged as a
    // general operand; afterwards it fails the REG test below.
    if (GET_CODE(SUBREG_REG(op)) == MEM && !reload_completed) return general_operand(op, mode);
    op = SUBREG_REG(op);
  }
  return GET_CODE(op) == REG && usable_register_p(op);
}

// VOIDmode is no wildcard here: the modes must be equal. A pseudo register is refused, only a
// SCRATCH or a hard register will do.
int scratch_operand(rtx op, machine_mode mode) {
  if (GET_MODE(op) != mode) return 0;
  return GET_CODE(op) == SCRATCH || (GET_CODE(op) == REG && REGNO(op) < FIRST_PSEUDO_REGISTER);
}

int immediate_operand(rtx op, machine_mode mode) {
  if (GET_MODE(op) == VOIDmode && mode != VOIDmode && !int_or_partial_int_mode_p(mode)) return 0;
  return CONSTANT_P(op) && (GET_MODE(op) == mode || GET_MODE(op) == VOIDmode || mode == VOIDmode) &&
         pic_acceptable(op);
}

int const_int_operand(rtx op, machine_mode) { return GET_CODE(op) == CONST_INT; }

int const_double_operand(rtx op, machine_mode mode) {
  if (GET_MODE(op) == VOIDmode && mode != VOIDmode && !int_or_partial_int_mode_p(mode)) return 0;
  return (GET_CODE(op) == CONST_INT || GET_CODE(op) == CONST_DOUBLE) &&
         (mode == VOIDmode || GET_MODE(op) == mode || GET_MODE(op) == VOIDmode);
}

int nonimmediate_operand(rtx op, machine_mode mode) { return general_operand(op, mode) && !CONSTANT_P(op); }

int nonmemory_operand(rtx op, machine_mode mode) {
  if (CONSTANT_P(op)) {
    if (GET_MODE(op) == VOIDmode && mode != VOIDmode && !int_or_partial_int_mode_p(mode)) return 0;
    return (GET_MODE(op) == VOIDmode || GET_MODE(op) == mode) && pic_acceptable(op);
  }
  if (mode != VOIDmode && GET_MODE(op) != mode) return 0;
  if (GET_CODE(op) == SUBREG) {
    if (GET_CODE(SUBREG_REG(op)) == MEM && !reload_completed) return general_operand(op, mode);
    op = SUBREG_REG(op);
  }
  return GET_CODE(op) == REG && usable_register_p(op);
}

int push_operand(rtx op, machine_mode mode) {
  return GET_CODE(op) == MEM && GET_MODE(op) == mode && GET_CODE(XEXP(op, 0)) == PRE_DEC &&
         XEXP(XEXP(op, 0), 0) == stack_pointer_rtx;
}

int memory_operand(rtx op, machine_mode mode) {
  // Before reload only a plain MEM counts; after it a SUBREG around a MEM does too.
  if (!reload_completed) return GET_CODE(op) == MEM && general_operand(op, mode);
  if (mode != VOIDmode && GET_MODE(op) != mode) return 0;
  rtx inner = GET_CODE(op) == SUBREG ? SUBREG_REG(op) : op;
  return GET_CODE(inner) == MEM && general_operand(op, mode);
}

int indirect_operand(rtx op, machine_mode mode) {
  if (!reload_completed && GET_CODE(op) == SUBREG && GET_CODE(SUBREG_REG(op)) == MEM) {
    if (mode != VOIDmode && GET_MODE(op) != mode) return 0;
    int word = SUBREG_WORD(op);
    rtx addr = XEXP(SUBREG_REG(op), 0);
    if (word == 0 && general_operand(addr, SImode)) return 1;
    // The SUBREG's word adds 4 * word bytes, so the address is a plain operand only if its
    // constant cancels that: word 1 over (plus R -4) refers to R itself.
    return GET_CODE(addr) == PLUS && GET_CODE(XEXP(addr, 1)) == CONST_INT &&
           INTVAL(XEXP(addr, 1)) == -4 * word && general_operand(XEXP(addr, 0), SImode);
  }
  return GET_CODE(op) == MEM && memory_operand(op, mode) && general_operand(XEXP(op, 0), SImode);
}

int comparison_operator(rtx op, machine_mode mode) {
  return (mode == VOIDmode || GET_MODE(op) == mode) && GET_RTX_CLASS(GET_CODE(op)) == '<';
}

int arithmetic_comparison_operator(rtx op, machine_mode mode) {
  if (mode != VOIDmode && mode != GET_MODE(op)) return 0;
  rtx_code c = GET_CODE(op);
  return GET_RTX_CLASS(c) == '<' && c != GT && c != LE;
}

int VOIDmode_compare_op(rtx op, machine_mode) { return GET_CODE(op) == COMPARE && GET_MODE(op) == VOIDmode; }

int binary_387_op(rtx op, machine_mode mode) {
  if (mode != VOIDmode && mode != GET_MODE(op)) return 0;
  rtx_code c = GET_CODE(op);
  return (c == PLUS || c == MINUS || c == MULT || c == DIV) && GET_MODE_CLASS(GET_MODE(op)) == MCLASS_FLOAT;
}

int mode_independent_operand(rtx op, machine_mode mode) {
  if (!general_operand(op, mode)) return 0;
  if (GET_CODE(op) != MEM) return 1;
  rtx_code a = GET_CODE(XEXP(op, 0));
  return a != POST_INC && a != POST_DEC;
}

int memory_address_p(machine_mode mode, rtx address) { return legitimate_address_p(mode, address, 0) ? 1 : 0; }

int mode_dependent_address_p(rtx address) {
  return GET_CODE(address) == POST_INC || GET_CODE(address) == POST_DEC;
}

// Returns the place of the constant, not its value, so a caller can overwrite it inside the
// address. The left side of a sum is searched first, a sum of two constants counts as one term,
// and null means that no constant was found.
rtx *find_constant_term_loc(rtx *p) {
  rtx x = *p;
  rtx_code c = GET_CODE(x);
  if (c == CONST_INT || c == SYMBOL_REF || c == LABEL_REF || c == CONST) return p;
  if (c != PLUS) return nullptr;
  if (CONSTANT_P(XEXP(x, 0)) && CONSTANT_P(XEXP(x, 1))) return p;
  if (rtx *t = find_constant_term_loc(&XEXP(x, 0))) return t;
  return find_constant_term_loc(&XEXP(x, 1));
}

int offsettable_address_p(int strict, machine_mode mode, rtx address) {
  auto valid = [strict](machine_mode m, rtx a) {
    return strict ? strict_memory_address_p(m, a) : memory_address_p(m, a);
  };
  rtx_code c = GET_CODE(address);
  if (CONSTANT_P(address) && c != CONST_DOUBLE) return 1;
  if (mode_dependent_address_p(address)) return 0;
  if (c == PRE_DEC || c == PRE_INC || c == POST_DEC || c == POST_INC) return 0;
  // The last byte stands for the whole operand: 8 bytes of DFmode are tested as the address plus 7
  // in QImode.
  int size = GET_MODE_SIZE(mode);
  if (c == PLUS) {
    if (rtx *term = find_constant_term_loc(&address)) {
      // The address is changed in place for the test and put back before returning, since it still
      // belongs to the caller's rtl; the test has to lie between the two stores.
      rtx old = *term;
      *term = plus_constant_wide(old, size - 1);
      int ok = valid(QImode, address);
      *term = old;
      return ok;
    }
  }
  return valid(QImode, plus_constant_for_output_wide(address, size - 1));
}

int offsettable_memref_p(rtx op) {
  return GET_CODE(op) == MEM && offsettable_address_p(1, GET_MODE(op), XEXP(op, 0));
}

int offsettable_nonstrict_memref_p(rtx op) {
  return GET_CODE(op) == MEM && offsettable_address_p(0, GET_MODE(op), XEXP(op, 0));
}

rtx adj_offsettable_operand(rtx op, int offset) {
  if (GET_CODE(op) != MEM) std::abort();
  rtx y = XEXP(op, 0);
  if (GET_CODE(y) == PLUS && find_constant_term_loc(&y)) {
    rtx copy = copy_rtx(op);
    rtx addr = XEXP(copy, 0);
    rtx *term = find_constant_term_loc(&addr);
    *term = plus_constant_for_output_wide(*term, offset);
    // Needed when the whole address is the constant term: term then points at the local addr, and
    // the copy would otherwise keep its old address.
    XEXP(copy, 0) = addr;
    return copy;
  }
  rtx mem = gen_rtx(MEM, GET_MODE(op), plus_constant_for_output_wide(y, offset));
  // gen_rtx makes a new MEM, so the unchanging mark has to be carried over by hand.
  set_rtx_flag(mem, RTX_U_FLAG, RTX_UNCHANGING_P(op));
  return mem;
}

}  // namespace compiler
