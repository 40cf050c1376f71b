// Output functions of the 80387 patterns: compares and tests, moves,
// pushes and exchanges, conversions and arithmetic.  They run after the
// register-stack conversion, so register 8 is the stack top and a REG_DEAD
// note for a stack register means that the instruction pops it.
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/real.h"
#include "compiler/core/utils.h"
#include "compiler/target/i386.h"
#include "compiler/target/md_local.h"
#include "compiler/i386/md_output.h"
#include "compiler/output/final.h"
#include "compiler/output/varasm.h"

namespace compiler {

namespace {

using namespace md_local;

bool stack_top_p(rtx x) { return reg_p(x) && REGNO(x) == FIRST_STACK_REG; }
bool stack_reg_p(rtx x) { return reg_p(x) && REGNO(x) >= FIRST_STACK_REG && REGNO(x) <= LAST_STACK_REG; }
bool non_stack_reg_p(rtx x) { return reg_p(x) && !stack_reg_p(x); }
bool dies_p(rtx insn, int regno) { return find_regno_note(insn, REG_DEAD, regno) != nullptr; }
bool top_dies(rtx insn) { return dies_p(insn, FIRST_STACK_REG); }


// The states that the constraints and the register-stack pass exclude.
[[noreturn]] void bad_operands(rtx insn) { fatal_insn("internal error--invalid 80387 operands:", insn); }

// Moves through the machine stack, outside a compare.
void op_from_reg(rtx op, const char *templ) {
  output_op_from_reg(op, templ);
  clear_cc_status();
}
void to_reg(rtx op, int dies) {
  output_to_reg(op, dies);
  clear_cc_status();
}

// Reserves size bytes on the machine stack and stores the stack top there
// with the given template (operand 0 the memory at the stack pointer).
void push_through_memory(int size, const char *store, const char *reload = nullptr) {
  clear_cc_status();
  rtx xops[3];
  xops[0] = gen_rtx(MEM, SFmode, stack_pointer_rtx);
  xops[1] = gen_int(size);
  xops[2] = stack_pointer_rtx;
  output_asm_insn("sub%L2 %1,%2", xops);
  output_asm_insn(store, xops);
  if (reload) output_asm_insn(reload, xops);
}

}  // namespace

// --- Support routines ----------------------------------------------------

int standard_80387_constant_p(rtx x) {
  static sigjmp_buf handler;
  if (sigsetjmp(handler, 1)) {
    set_float_handler(nullptr);
    return 0;
  }
  set_float_handler(handler);
  real_value d = CONST_DOUBLE_REAL(x);
  // "fldz" loads +0.0 only: a negative zero compares equal to zero but is
  // loaded from memory like any other constant, or its sign is lost.
  int is0 = ereal_cmp(d, dconst0) == 0 && !ereal_isneg(d);
  int is1 = ereal_cmp(d, dconst1) == 0;
  set_float_handler(nullptr);
  if (is0) return 1;
  if (is1) return 2;
  return 0;
}

const char *output_move_const_single(rtx *operands) {
  if (stack_reg_p(operands[0])) {
    int which = standard_80387_constant_p(operands[1]);
    if (which == 1) return "fldz";
    if (which == 2) return "fld1";
  }
  if (GET_CODE(operands[1]) == CONST_DOUBLE) {
    if (GET_MODE(operands[1]) == XFmode) fatal_insn("internal error--extended constant moved as a word:", operands[1]);
    operands[1] = gen_int(etarsingle(CONST_DOUBLE_REAL(operands[1])));
  }
  return singlemove_string(operands);
}

void output_op_from_reg(rtx op, const char *templ) {
  int n = GET_MODE_SIZE(GET_MODE(op));
  rtx xops[4];
  xops[0] = op;
  xops[1] = gen_rtx(MEM, SImode, stack_pointer_rtx);
  xops[2] = gen_int(n);
  xops[3] = stack_pointer_rtx;
  rtx word[1];
  if (n > 8) {
    word[0] = gen_si_reg(REGNO(op) + 2);
    output_asm_insn("push%L0 %0", word);
  }
  if (n > 4) {
    word[0] = gen_si_reg(REGNO(op) + 1);
    output_asm_insn("push%L0 %0", word);
  }
  output_asm_insn("push%L0 %0", xops);
  output_asm_insn(templ, xops);
  output_asm_insn("add%L3 %2,%3", xops);
}

void output_to_reg(rtx op, int dies) {
  machine_mode mode = GET_MODE(op);
  int n = GET_MODE_SIZE(mode);
  rtx xops[4];
  xops[0] = gen_rtx(MEM, SImode, stack_pointer_rtx);
  xops[1] = stack_pointer_rtx;
  xops[2] = gen_int(n);
  xops[3] = op;
  output_asm_insn("sub%L1 %2,%1", xops);
  if (GET_MODE_CLASS(mode) == MCLASS_INT) {
    output_asm_insn(dies ? "fistp%z3 %y0" : "fist%z3 %y0", xops);
  } else if (GET_MODE_CLASS(mode) == MCLASS_FLOAT) {
    if (dies) {
      output_asm_insn("fstp%z3 %y0", xops);
    } else if (mode == XFmode) {
      output_asm_insn("fstp%z3 %y0", xops);
      output_asm_insn("fld%z3 %y0", xops);
    } else {
      output_asm_insn("fst%z3 %y0", xops);
    }
  } else {
    fatal_insn("internal error--stack top stored into a register of this mode:", op);
  }
  output_asm_insn("pop%L0 %0", &op);
  rtx word[1];
  if (n > 4) {
    word[0] = gen_si_reg(REGNO(op) + 1);
    output_asm_insn("pop%L0 %0", word);
  }
  if (n > 8) {
    word[0] = gen_si_reg(REGNO(op) + 2);
    output_asm_insn("pop%L0 %0", word);
  }
}

// --- Compares and tests ----------------------------------------------------

const char *output_fp_cc0_set(rtx insn) {
  rtx xops[3];
  xops[0] = gen_rtx(REG, HImode, 0);
  output_asm_insn("fnsts%W0 %0", xops);
  if (!(target_flags & MASK_IEEE_FP)) return "sahf";

  rtx next = next_cc0_user(insn);
  if (!next) fatal_insn("internal error--80387 compare without a user of its result:", insn);
  rtx body = PATTERN(next);
  rtx_code code;
  if (GET_CODE(next) == JUMP_INSN && GET_CODE(body) == SET && GET_CODE(SET_SRC(body)) == IF_THEN_ELSE)
    code = GET_CODE(XEXP(SET_SRC(body), 0));
  else if (GET_CODE(body) == SET)
    code = GET_CODE(SET_SRC(body));
  else
    fatal_insn("internal error--80387 compare result used by an insn that is no SET:", next);

  xops[0] = gen_rtx(REG, QImode, 0);
  switch (code) {
    case GT:
      xops[1] = gen_int(0x45);
      output_asm_insn("and%B0 %1,%h0", xops);
      break;
    case LT:
      xops[1] = gen_int(0x45);
      xops[2] = gen_int(1);
      output_asm_insn("and%B0 %1,%h0", xops);
      output_asm_insn("cmp%B0 %2,%h0", xops);
      break;
    case GE:
      xops[1] = gen_int(5);
      output_asm_insn("and%B0 %1,%h0", xops);
      break;
    case LE:
      xops[1] = gen_int(0x45);
      xops[2] = gen_int(0x40);
      output_asm_insn("and%B0 %1,%h0", xops);
      output_asm_insn("dec%B0 %h0", xops);
      output_asm_insn("cmp%B0 %2,%h0", xops);
      break;
    case EQ:
      xops[1] = gen_int(0x45);
      xops[2] = gen_int(0x40);
      output_asm_insn("and%B0 %1,%h0", xops);
      output_asm_insn("cmp%B0 %2,%h0", xops);
      break;
    case NE:
      xops[1] = gen_int(0x44);
      xops[2] = gen_int(0x40);
      output_asm_insn("and%B0 %1,%h0", xops);
      output_asm_insn("xor%B0 %2,%h0", xops);
      break;
    default:
      fatal_insn("internal error--80387 compare result tested by an unsigned or unknown condition:", next);
  }
  return "";
}

const char *output_float_compare(rtx insn, rtx *operands) {
  rtx body = XVECEXP(PATTERN(insn), 0, 0);
  bool unordered = GET_MODE(SET_SRC(body)) == CCFPEQmode;
  if (!stack_top_p(operands[0])) bad_operands(insn);
  bool dies = top_dies(insn);
  rtx op1 = operands[1];
  if (stack_reg_p(op1) && !stack_top_p(op1) && dies && dies_p(insn, REGNO(op1))) {
    output_asm_insn(unordered ? "fucompp" : "fcompp", operands);
  } else {
    std::string mnemonic = unordered ? "fucom" : GET_MODE_CLASS(GET_MODE(op1)) == MCLASS_FLOAT ? "fcom" : "ficom";
    if (dies) mnemonic += "p";
    if (non_stack_reg_p(op1))
      output_op_from_reg(op1, (mnemonic + "%z0 %1").c_str());
    else
      output_asm_insn((mnemonic + "%z1 %y1").c_str(), operands);
  }
  return output_fp_cc0_set(insn);
}

const char *output_387_test(rtx *operands, rtx insn) {
  if (!stack_top_p(operands[0])) bad_operands(insn);
  output_asm_insn("ftst", operands);
  if (top_dies(insn)) output_asm_insn("fstp %y0", operands);
  return output_fp_cc0_set(insn);
}

// The 80387 compares of every mode and operand form.
const char *output_387_compare(rtx *operands, rtx insn) { return output_float_compare(insn, operands); }

// --- Moves, pushes and exchanges -----------------------------------------------

namespace {

// A push of the SFmode stack top; any other stack register cannot be pushed.
bool push_sf_stack_reg(rtx *operands, rtx insn) {
  if (!stack_reg_p(operands[1])) return false;
  if (!stack_top_p(operands[1])) bad_operands(insn);
  push_through_memory(4, top_dies(insn) ? "fstp%S0 %0" : "fst%S0 %0");
  return true;
}

bool push_df_stack_reg(rtx *operands, rtx insn) {
  if (!stack_reg_p(operands[1])) return false;
  push_through_memory(8, top_dies(insn) ? "fstp%Q0 %0" : "fst%Q0 %0");
  return true;
}

// An extended value can only be stored with a pop; it is loaded back when
// it lives on.
bool push_xf_stack_reg(rtx *operands, rtx insn) {
  if (!stack_reg_p(operands[1])) return false;
  push_through_memory(12, "fstp%T0 %0", top_dies(insn) ? nullptr : "fld%T0 %0");
  return true;
}

// The general floating move of each mode.
const char *float_move(rtx *operands, rtx insn, machine_mode mode) {
  rtx op0 = operands[0], op1 = operands[1];
  bool dies = top_dies(insn);
  if (stack_top_p(op0) && stack_top_p(op1)) return dies ? "fstp %y0" : "fld %y0";
  if (stack_top_p(op0) && non_stack_reg_p(op1)) {
    op_from_reg(op1, "fld%z0 %y1");
    return "";
  }
  if (stack_top_p(op1) && non_stack_reg_p(op0)) {
    to_reg(op0, dies);
    return "";
  }
  if (stack_top_p(op1)) {
    if (mode != XFmode) return dies ? "fstp%z0 %y0" : "fst%z0 %y0";
    output_asm_insn("fstp%z0 %y0", operands);
    return dies ? "" : "fld%z0 %y0";
  }
  if (stack_top_p(op0) && GET_CODE(op1) == CONST_DOUBLE) return output_move_const_single(operands);
  if (stack_top_p(op0)) return "fld%z1 %y1";
  return mode == SFmode ? singlemove_string(operands) : output_move_double(operands);
}

}  // namespace

const char *output_movsf_push_nomove(rtx *operands, rtx insn) {
  if (push_sf_stack_reg(operands, insn)) return "";
  return "push%L1 %1";
}

const char *output_movsf_push(rtx *operands, rtx insn) {
  if (push_sf_stack_reg(operands, insn)) return "";
  if (mem_p(operands[1]) && reg_p(operands[2])) {
    output_asm_insn("mov%L2 %1,%2", operands);
    return "push%L2 %2";
  }
  return "push%L1 %1";
}

const char *output_movsf_mem(rtx *operands, rtx) {
  output_asm_insn("mov%L2 %1,%2", operands);
  return "mov%L0 %2,%0";
}

const char *output_movsf_normal(rtx *operands, rtx insn) { return float_move(operands, insn, SFmode); }
const char *output_movdf_normal(rtx *operands, rtx insn) { return float_move(operands, insn, DFmode); }
const char *output_movxf_normal(rtx *operands, rtx insn) { return float_move(operands, insn, XFmode); }

const char *output_387_swap(rtx *operands, rtx) { return stack_top_p(operands[0]) ? "fxch %1" : "fxch %0"; }

const char *output_movdf_push_nomove(rtx *operands, rtx insn) {
  if (push_df_stack_reg(operands, insn)) return "";
  return output_move_double(operands);
}

const char *output_movdf_push(rtx *operands, rtx insn) {
  if (push_df_stack_reg(operands, insn)) return "";
  if (mem_p(operands[1])) return output_move_pushmem(operands, insn, 8, 2, 4);
  return output_move_double(operands);
}

const char *output_movdf_mem(rtx *operands, rtx insn) { return output_move_memory(operands, insn, 8, 2, 4); }

const char *output_movxf_push_nomove(rtx *operands, rtx insn) {
  if (push_xf_stack_reg(operands, insn)) return "";
  return output_move_double(operands);
}

const char *output_movxf_push(rtx *operands, rtx insn) {
  if (push_xf_stack_reg(operands, insn)) return "";
  if (mem_p(operands[1]) && reg_p(operands[2])) return output_move_pushmem(operands, insn, 12, 2, 4);
  return output_move_double(operands);
}

const char *output_movxf_mem(rtx *operands, rtx insn) { return output_move_memory(operands, insn, 12, 2, 4); }

const char *output_pushdi(rtx *operands, rtx insn) {
  if (mem_p(operands[1])) return output_move_pushmem(operands, insn, 8, 2, 4);
  return output_move_double(operands);
}

// --- Conversions ---------------------------------------------------------------

namespace {

const char *widen(rtx *operands, rtx insn, bool to_extended) {
  rtx op0 = operands[0], op1 = operands[1];
  bool dies = top_dies(insn);
  if (non_stack_reg_p(op1)) {
    op_from_reg(op1, "fld%z0 %y1");
    return "";
  }
  if (non_stack_reg_p(op0)) {
    to_reg(op0, dies);
    return "";
  }
  if (stack_top_p(op0)) return "fld%z1 %y1";
  if (mem_p(op0)) {
    if (!to_extended) return dies ? "fstp%z0 %y0" : "fst%z0 %y0";
    output_asm_insn("fstp%z0 %y0", operands);
    return dies ? "" : "fld%z0 %y0";
  }
  bad_operands(insn);
}

}  // namespace

const char *output_extendsfdf2(rtx *operands, rtx insn) { return widen(operands, insn, false); }
const char *output_extenddfxf2(rtx *operands, rtx insn) { return widen(operands, insn, true); }
const char *output_extendsfxf2(rtx *operands, rtx insn) { return widen(operands, insn, true); }

// Rounding to single precision inside the 80387 goes through the
// temporary op2.
const char *output_truncdfsf2(rtx *operands, rtx insn) {
  if (mem_p(operands[0])) return top_dies(insn) ? "fstp%z0 %0" : "fst%z0 %0";
  if (stack_top_p(operands[0])) {
    output_asm_insn("fstp%z2 %y2", operands);
    return "fld%z2 %y2";
  }
  bad_operands(insn);
}

const char *output_truncxf(rtx *operands, rtx insn) {
  bool dies = top_dies(insn);
  if (non_stack_reg_p(operands[0])) {
    if (!dies) output_asm_insn("fld %y1", operands);
    to_reg(operands[0], 1);
    return "";
  }
  if (mem_p(operands[0])) {
    if (dies) return "fstp%z0 %0";
    output_asm_insn("fld %y1", operands);
    return "fstp%z0 %0";
  }
  bad_operands(insn);
}

// Truncation to an integer under a temporary rounding mode: the control
// word is saved in op2, a copy with the rounding bits set to truncation
// is loaded from op3, and the saved word is restored afterwards.
const char *output_fix_trunc(rtx insn, rtx *operands) {
  bool dies = top_dies(insn);
  if (!stack_top_p(operands[1]) || (GET_MODE(operands[0]) == DImode && !dies)) bad_operands(insn);
  output_asm_insn("fnstc%W2 %2", operands);
  output_asm_insn("mov%L2 %2,%4", operands);
  rtx xops[2] = {gen_int(12), operands[4]};
  output_asm_insn("mov%B1 %0,%h1", xops);
  output_asm_insn("mov%L4 %4,%3", operands);
  output_asm_insn("fldc%W3 %3", operands);
  if (non_stack_reg_p(operands[0]) && reg_overlap_mentioned_p(operands[0], XEXP(operands[2], 0)) &&
      !reg_mentioned_p(stack_pointer_rtx, XEXP(operands[2], 0))) {
    // The result registers hold the address of the saved control word (a
    // register holding an integrated function's frame): the word is
    // restored before the result is popped into them.
    rtx xops[4] = {gen_rtx(MEM, SImode, stack_pointer_rtx), stack_pointer_rtx,
                   gen_int(GET_MODE_SIZE(GET_MODE(operands[0]))), operands[0]};
    output_asm_insn("sub%L1 %2,%1", xops);
    output_asm_insn(dies ? "fistp%z3 %y0" : "fist%z3 %y0", xops);
    output_asm_insn("fldc%W2 %2", operands);
    output_asm_insn("pop%L0 %0", &operands[0]);
    if (GET_MODE_SIZE(GET_MODE(operands[0])) > 4) {
      rtx high = gen_si_reg(REGNO(operands[0]) + 1);
      output_asm_insn("pop%L0 %0", &high);
    }
    return "";
  }
  if (non_stack_reg_p(operands[0]))
    to_reg(operands[0], dies);
  else if (mem_p(operands[0]))
    output_asm_insn(dies ? "fistp%z0 %0" : "fist%z0 %0", operands);
  else
    bad_operands(insn);
  return "fldc%W2 %2";
}

// The conversions of an 80387 value to an integer, truncating.
const char *output_387_fix_trunc(rtx *operands, rtx insn) { return output_fix_trunc(insn, operands); }

const char *output_387_float(rtx *operands, rtx insn) {
  if (non_stack_reg_p(operands[1])) {
    op_from_reg(operands[1], "fild%z0 %1");
    return "";
  }
  if (mem_p(operands[1])) return "fild%z1 %1";
  bad_operands(insn);
}

// --- Arithmetic ------------------------------------------------------------------

// The assembler template of the 80387 addition, subtraction, multiplication
// or division OPERANDS[3] of INSN (operands 0 to 2: the result and the two
// operands): the integer form for an integer memory operand, the popping
// form when an operand register dies, the reversed form when the stack top
// is the second operand; an operand in a general register is pushed onto
// the stack and used from there (the insns output here).  Returns the template, kept in a static buffer; a
// non-arithmetic operation is an internal error.
const char *output_387_binary_op(rtx insn, rtx *operands) {
  static char buf[100];
  const char *base;
  bool integer = GET_MODE_CLASS(GET_MODE(operands[1])) == MCLASS_INT ||
                 GET_MODE_CLASS(GET_MODE(operands[2])) == MCLASS_INT;
  rtx_code code = GET_CODE(operands[3]);
  switch (code) {
    case PLUS: base = integer ? "fiadd" : "fadd"; break;
    case MINUS: base = integer ? "fisub" : "fsub"; break;
    case MULT: base = integer ? "fimul" : "fmul"; break;
    case DIV: base = integer ? "fidiv" : "fdiv"; break;
    default: fatal_insn("internal error--not an 80387 arithmetic operation:", insn);
  }
  std::strcpy(buf, base);
  auto answer = [](const char *suffix) {
    std::strcat(buf, suffix);
    return static_cast<const char *>(buf);
  };
  auto from_reg = [](rtx op, const char *suffix) {
    std::strcat(buf, suffix);
    op_from_reg(op, buf);
    return "";
  };

  if (code == PLUS || code == MULT) {
    if (reg_p(operands[2]) && REGNO(operands[2]) == REGNO(operands[0])) {
      rtx t = operands[1];
      operands[1] = operands[2];
      operands[2] = t;
    }
    if (mem_p(operands[2])) return answer("%z2 %2");
    if (non_stack_reg_p(operands[1])) return from_reg(operands[1], "%z0 %1");
    if (non_stack_reg_p(operands[2])) return from_reg(operands[2], "%z0 %1");
    if (dies_p(insn, REGNO(operands[2]))) return answer("p %2,%0");
    return answer(stack_top_p(operands[0]) ? " %y2,%0" : " %2,%0");
  }

  if (mem_p(operands[1])) return answer("r%z1 %1");
  if (mem_p(operands[2])) return answer("%z2 %2");
  if (non_stack_reg_p(operands[1])) return from_reg(operands[1], "r%z0 %1");
  if (non_stack_reg_p(operands[2])) return from_reg(operands[2], "%z0 %1");
  if (!stack_reg_p(operands[1]) || !stack_reg_p(operands[2])) bad_operands(insn);
  if (dies_p(insn, REGNO(operands[2]))) return answer("rp %2,%0");
  if (dies_p(insn, REGNO(operands[1]))) return answer("p %1,%0");
  if (stack_top_p(operands[0])) return answer(stack_top_p(operands[1]) ? " %y2,%0" : "r %y1,%0");
  return answer(stack_top_p(operands[1]) ? " %1,%0" : "r %2,%0");
}

// The 80387 additions, subtractions, multiplications and divisions.
const char *output_387_binary(rtx *operands, rtx insn) { return output_387_binary_op(insn, operands); }

}  // namespace compiler
