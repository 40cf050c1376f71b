// Output functions of the integer compare, move, arithmetic, shift,
// set-flag and branch patterns.  Each returns the template of the last (or
// only) instruction; earlier ones of a sequence go out through
// output_asm_insn.
#include <algorithm>
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/target/md_local.h"
#include "compiler/i386/i386_output.h"
#include "compiler/i386/md_output.h"
#include "compiler/output/final.h"
#include "compiler/output/varasm.h"

namespace compiler {

namespace {

using namespace md_local;

// The register helpers below read hard register numbers. Numbers 0 to 3 are the registers whose
// low and second byte can be named on their own, which the %b and %h forms of the templates rely
// on.
bool const_int_p(rtx x) { return GET_CODE(x) == CONST_INT; }
bool regno_is(rtx x, int r) { return reg_p(x) && static_cast<int>(REGNO(x)) == r; }
bool byte_reg_p(rtx x) { return reg_p(x) && REGNO(x) < 4; }
// A pseudo register is left out here and also fails byte_reg_p, so the two predicates are not
// complements of each other. A caller that needs a hard register without byte parts has to use
// this one.
bool non_byte_reg_p(rtx x) { return reg_p(x) && REGNO(x) >= 4 && REGNO(x) < FIRST_PSEUDO_REGISTER; }
// The narrowing output functions below ask this first: a volatile location must be accessed in its
// declared width, so it keeps the full-size instruction even where one byte would do.
bool volatile_mem_p(rtx x) { return mem_p(x) && MEM_VOLATILE_P(x); }

// The insn's REG_WAS_0 note still holds: op0 was known to be zero.
bool was_zero(rtx insn, rtx op0) {
  rtx note = find_reg_note(insn, REG_WAS_0, nullptr);
  if (!note) return false;
  rtx prev = XEXP(note, 0);
  // The note names the insn that cleared the register. Its promise lapses when that insn is gone,
  // when a label in between lets control arrive from elsewhere, or when op0 is set again before
  // this insn. After that an inc would no longer produce 1.
  return !INSN_DELETED_P(prev) && GET_CODE(prev) != NOTE && no_labels_between_p(prev, insn) &&
         !reg_set_between_p(op0, prev, insn);
}

// Any mode other than SImode and HImode falls through to the byte string, so callers must pass one
// of the three integer modes.
const char *pick(machine_mode m, const char *si, const char *hi, const char *qi) {
  return m == SImode ? si : m == HImode ? hi : qi;
}

const char *test_output(rtx *operands, machine_mode m) {
  // A register is tested against itself, which needs no immediate. Memory cannot be both operands
  // of a test, so it is compared with zero instead. That path writes operands[1], so the array
  // must have room for two entries although the insn has one operand.
  if (reg_p(operands[0])) return pick(m, "test%L0 %0,%0", "test%W0 %0,%0", "test%B0 %0,%0");
  operands[1] = const0_rtx;
  return pick(m, "cmp%L0 %1,%0", "cmp%W0 %1,%0", "cmp%B0 %1,%0");
}

const char *compare_output(rtx *operands, machine_mode m) {
  // An immediate cannot be the destination of cmp, so a constant first operand forces the other
  // order. The flags then describe operands[1] minus operands[0], and CC_OPERANDS_SWAPPED must be
  // recorded so that the user of the flags mirrors its condition. Comparing 5 with %eax gives cmpl
  // $5,%eax, where "5 greater than x" has become "x less than 5".
  if (CONSTANT_P(operands[0]) || mem_p(operands[1])) {
    cc_status.flags |= CC_OPERANDS_SWAPPED;
    return pick(m, "cmp%L0 %0,%1", "cmp%W0 %0,%1", "cmp%B0 %0,%1");
  }
  return pick(m, "cmp%L0 %1,%0", "cmp%W0 %1,%0", "cmp%B0 %1,%0");
}

}  // namespace

// Compares and tests.
const char *output_tstsi(rtx *operands, rtx) { return test_output(operands, SImode); }
const char *output_tsthi(rtx *operands, rtx) { return test_output(operands, HImode); }
const char *output_tstqi(rtx *operands, rtx) { return test_output(operands, QImode); }
const char *output_cmpsi(rtx *operands, rtx) { return compare_output(operands, SImode); }
const char *output_cmphi(rtx *operands, rtx) { return compare_output(operands, HImode); }
const char *output_cmpqi(rtx *operands, rtx) { return compare_output(operands, QImode); }

// Bit tests through an and with a constant: a byte of the operand where
// the mask fits in one.
const char *output_test_and_si(rtx *operands, rtx) {
  rtx op0 = operands[0];
  // Narrowing needs a constant mask, an operand whose access width may change, and, for a
  // register, one with byte parts. Other cases drop to the full-width test at the end.
  if (const_int_p(operands[1]) && !volatile_mem_p(op0) && !(reg_p(op0) && REGNO(op0) > 3)) {
    unsigned v = static_cast<unsigned>(INTVAL(operands[1]));
    if ((v & ~0xffu) == 0) {
      // With mask 0x80 the byte test can set the sign flag although the 32-bit result, 128, is
      // positive. CC_VALUE_NOT_NEGATIVE tells the later condition that the sign flag is not the
      // sign of the value.
      cc_status.flags |= CC_VALUE_NOT_NEGATIVE;
      return "test%B0 %1,%b0";
    }
    if ((v & ~0xff00u) == 0) {
      cc_status.flags |= CC_VALUE_NOT_NEGATIVE;
      // Mask 0x1200 becomes 0x12 applied to the second byte: %h0 in a register, or the byte at
      // address + 1 in memory, since the machine is little-endian.
      operands[1] = gen_int(static_cast<int>(v >> 8));
      if (reg_p(op0)) return "test%B0 %1,%h0";
      operands[0] = adj_offsettable_operand(op0, 1);
      return "test%B0 %1,%b0";
    }
    if (mem_p(op0) && (v & ~0xff0000u) == 0) {
      cc_status.flags |= CC_VALUE_NOT_NEGATIVE;
      operands[1] = gen_int(static_cast<int>(v >> 16));
      operands[0] = adj_offsettable_operand(op0, 2);
      return "test%B0 %1,%b0";
    }
    if (mem_p(op0) && (v & ~0xff000000u) == 0) {
      // Bit 31 of the long word is bit 7 of this byte, so the sign flag comes out the same as for
      // the full test and no flag has to be recorded, unlike in the three cases above.
      operands[1] = gen_int(static_cast<int>(v >> 24));
      operands[0] = adj_offsettable_operand(op0, 3);
      return "test%B0 %1,%b0";
    }
  }
  // An immediate has to be the first operand in this syntax, and it carries no size, so the suffix
  // is taken from operands[0]. When operands[1] may be the memory operand, the two change places.
  if (CONSTANT_P(operands[1]) || mem_p(op0)) return "test%L0 %1,%0";
  return "test%L1 %0,%1";
}

const char *output_test_and_hi(rtx *operands, rtx) {
  rtx op0 = operands[0];
  if (const_int_p(operands[1]) && !volatile_mem_p(op0) && !(reg_p(op0) && REGNO(op0) > 3)) {
    unsigned v = static_cast<unsigned>(INTVAL(operands[1]));
    if ((v & 0xff00u) == 0) {
      // A constant may carry bits above the 16 that count, for instance from sign extension. They
      // are stripped so that the byte instruction gets an immediate that fits: 0xffff0080 is
      // printed as 0x80.
      if (v & ~0xffffu) operands[1] = gen_int(static_cast<int>(v & 0xff));
      cc_status.flags |= CC_VALUE_NOT_NEGATIVE;
      return "test%B0 %1,%b0";
    }
    if ((v & 0xffu) == 0) {
      // The tested byte holds bit 15, the sign bit of the half-word, so its sign flag is already
      // right and CC_VALUE_NOT_NEGATIVE stays unset.
      operands[1] = gen_int(static_cast<int>((v >> 8) & 0xff));
      if (reg_p(op0)) return "test%B0 %1,%h0";
      operands[0] = adj_offsettable_operand(op0, 1);
      return "test%B0 %1,%b0";
    }
  }
  if (CONSTANT_P(operands[1]) || mem_p(op0)) return "test%W0 %1,%0";
  return "test%W1 %0,%1";
}

const char *output_test_and_qi(rtx *operands, rtx) {
  if (CONSTANT_P(operands[1]) || mem_p(operands[0])) return "test%B0 %1,%0";
  return "test%B1 %0,%1";
}

// Moves.
const char *output_movsi(rtx *operands, rtx insn) {
  // Constants are compared by address here, which works because const0_rtx and const1_rtx are the
  // shared objects for 0 and 1. The inc in the next line yields 1 only from a register or location
  // known to hold zero, hence the was_zero check.
  if (operands[1] == const0_rtx && reg_p(operands[0])) return "xor%L0 %0,%0";
  if (operands[1] == const1_rtx && was_zero(insn, operands[0])) return "inc%L0 %0";
  // Under position-independent code the symbolic operand is printed as an address and computed by
  // lea, since a plain mov would need the absolute address as an immediate.
  if (flag_pic && symbolic_p(operands[1])) return "lea%L0 %a1,%0";
  return "mov%L0 %1,%0";
}

const char *output_movhi(rtx *operands, rtx insn) {
  if (!reg_p(operands[0])) return "mov%W0 %1,%0";
  // A half-word in a register may be written with a 32-bit instruction, as the upper half of an
  // HImode register carries no value. This avoids the operand-size prefix of the word forms.
  // Memory was handled above with a word store, because a long store would overwrite the two bytes
  // behind it.
  if (operands[1] == const0_rtx) return "xor%L0 %k0,%k0";
  if (operands[1] == const1_rtx && was_zero(insn, operands[0])) return "inc%L0 %k0";
  if (reg_p(operands[1])) return "mov%L0 %k1,%k0";
  if (CONSTANT_P(operands[1])) return "mov%L0 %1,%k0";
  return "mov%W0 %1,%0";
}

const char *output_movstricthi(rtx *operands, rtx insn) {
  // Unlike output_movhi, this must leave the upper half of the register alone, so each form is the
  // word-sized one and no %k operand appears.
  if (operands[1] == const0_rtx && reg_p(operands[0])) return "xor%W0 %0,%0";
  if (operands[1] == const1_rtx && was_zero(insn, operands[0])) return "inc%W0 %0";
  return "mov%W0 %1,%0";
}

const char *output_pushqi(rtx *operands, rtx) {
  // The 80386 has no push of a byte register, so the register is renamed to its 16-bit form and
  // two bytes go on the stack. The upper one holds whatever the register had there.
  operands[1] = gen_rtx(REG, HImode, REGNO(operands[1]));
  return "push%W0 %1";
}


const char *output_movqi(rtx *operands, rtx insn) {
  if (operands[1] == const0_rtx && reg_p(operands[0])) return "xor%B0 %0,%0";
  if (operands[1] == const1_rtx && was_zero(insn, operands[0])) return "inc%B0 %0";
  // A register numbered 4 or above has no byte name, so the whole 32-bit registers are copied. The
  // extra bits do no harm because a QImode register has no meaning above bit 7.
  if (non_byte_reg_p(operands[0]) || non_byte_reg_p(operands[1])) return "mov%L0 %k1,%k0";
  return "mov%B0 %1,%0";
}

const char *output_movstrictqi(rtx *operands, rtx insn) {
  if (operands[1] == const0_rtx && reg_p(operands[0])) return "xor%B0 %0,%0";
  if (operands[1] == const1_rtx && was_zero(insn, operands[0])) return "inc%B0 %0";
  // The long copy that output_movqi uses here would overwrite the upper bytes that a strict move
  // has to preserve, so such operands are an internal error.
  if (non_byte_reg_p(operands[0]) || non_byte_reg_p(operands[1])) std::abort();
  return "mov%B0 %1,%0";
}

const char *output_movdi(rtx *operands, rtx insn) {
  // Memory to memory goes through the scratch registers among operands[2] and operands[3], 8 bytes
  // in all. Every other combination is split into word moves by output_move_double.
  if (mem_p(operands[0]) && mem_p(operands[1])) return output_move_memory(operands, insn, 8, 2, 4);
  return output_move_double(operands);
}

// Extensions.
namespace {
const char *zero_extend_output(rtx *operands, int mask, const char *movz) {
  // When the value already sits in the destination, masking in place can replace movz. It is
  // chosen under MASK_486, or for register 0, where the and with an immediate has a shorter
  // encoding. The and is written out at once, so the returned template is empty.
  if ((on(MASK_486) || regno_is(operands[0], 0)) && reg_p(operands[1]) && REGNO(operands[1]) == REGNO(operands[0])) {
    rtx xops[2] = {operands[0], gen_int(mask)};
    output_asm_insn("and%L0 %1,%k0", xops);
    return "";
  }
  return movz;
}
}  // namespace

const char *output_zero_extendhisi2(rtx *operands, rtx) { return zero_extend_output(operands, 0xffff, "movz%W0%L0 %1,%0"); }
const char *output_zero_extendqihi2(rtx *operands, rtx) { return zero_extend_output(operands, 0xff, "movz%B0%W0 %1,%0"); }
const char *output_zero_extendqisi2(rtx *operands, rtx) { return zero_extend_output(operands, 0xff, "movz%B0%L0 %1,%0"); }

const char *output_zero_extendsidi2(rtx *operands, rtx) {
  // Just the high register is cleared. Nothing copies operands[1], so the low word must already be
  // in the register of operands[0] when this insn is reached.
  operands[0] = gen_si_reg(REGNO(operands[0]) + 1);
  return "xor%L0 %0,%0";
}

const char *output_extendsidi2(rtx *operands, rtx) {
  // cltd spreads the sign of %eax into %edx, which is exactly the pair numbered 0 and 1. Any other
  // pair needs the copy and shift below.
  if (regno_is(operands[0], 0)) return "cltd";
  operands[1] = gen_si_reg(REGNO(operands[0]) + 1);
  output_asm_insn("mov%L0 %0,%1", operands);
  // Shifting the copy right by 31 leaves 0 for a non-negative value and -1 for a negative one.
  // operands[0] is reused for the count, so from here on operands[1] is the destination and also
  // supplies the size suffix.
  operands[0] = gen_int(31);
  return "sar%L1 %0,%1";
}

const char *output_extendhisi2(rtx *operands, rtx) {
  // The short forms cwtl, and cbtw in the next function, work solely on the accumulator, so both
  // operands must be register 0.
  if (regno_is(operands[0], 0) && regno_is(operands[1], 0)) return "cwtl";
  return "movs%W0%L0 %1,%0";
}

const char *output_extendqihi2(rtx *operands, rtx) {
  if (regno_is(operands[0], 0) && regno_is(operands[1], 0)) return "cbtw";
  return "movs%B0%W0 %1,%0";
}

// Double-word helpers.

void split_di(rtx *operands, int num, rtx *lo_half, rtx *hi_half) {
  // Works from the last operand to the first and fills lo_half and hi_half at the same index. A
  // register value occupies two consecutive register numbers, low word first; memory keeps the low
  // word at its own address and the high word 4 bytes above. Memory whose address cannot take that
  // offset aborts.
  while (num--) {
    rtx x = operands[num];
    if (reg_p(x)) {
      lo_half[num] = gen_si_reg(REGNO(x));
      hi_half[num] = gen_si_reg(REGNO(x) + 1);
    } else if (CONSTANT_P(x)) {
      split_double(x, &lo_half[num], &hi_half[num]);
    } else if (offsettable_memref_p(x)) {
      lo_half[num] = x;
      hi_half[num] = adj_offsettable_operand(x, 4);
    } else {
      std::abort();
    }
  }
}

const char *singlemove_string(rtx *operands) {
  // A pre-decrement destination is accepted only on the stack pointer, where it is a push; no
  // other register has such an instruction.
  if (mem_p(operands[0]) && GET_CODE(XEXP(operands[0], 0)) == PRE_DEC) {
    if (XEXP(XEXP(operands[0], 0), 0) == stack_pointer_rtx) return "push%L1 %1";
    std::abort();
  }
  if (GET_CODE(operands[1]) == CONST_DOUBLE) return output_move_const_single(operands);
  if (reg_p(operands[0]) || reg_p(operands[1]) || CONSTANT_P(operands[1])) return "mov%L0 %1,%0";
  // With memory on both sides and no scratch register, the word travels over the stack. The push
  // is written immediately and the pop is returned, so the caller must output the returned
  // template before anything else.
  output_asm_insn("push%L1 %1", operands);
  return "pop%L0 %0";
}

namespace {

rtx find_addr_reg(rtx addr) {
  // Walks down the sum to a register that can be stepped to move the whole address. A register
  // term is preferred, then the side that is not constant. An address with no plain register at
  // the end, such as a scaled index alone, aborts.
  while (GET_CODE(addr) == PLUS) {
    if (reg_p(XEXP(addr, 0))) addr = XEXP(addr, 0);
    else if (reg_p(XEXP(addr, 1))) addr = XEXP(addr, 1);
    else if (CONSTANT_P(XEXP(addr, 0))) addr = XEXP(addr, 1);
    else if (CONSTANT_P(XEXP(addr, 1))) addr = XEXP(addr, 0);
    else std::abort();
  }
  if (!reg_p(addr)) std::abort();
  return addr;
}

// Adds n to reg with the shortest instruction that does it; for n equal to 0 nothing is written,
// which lets callers pass a net step of zero.
void asm_add(int n, rtx reg) {
  rtx xops[2] = {reg, nullptr};
  if (n == -1) {
    output_asm_insn("dec%L0 %0", xops);
  } else if (n == 1) {
    output_asm_insn("inc%L0 %0", xops);
  } else if (n < 0) {
    xops[1] = gen_int(-n);
    output_asm_insn("sub%L0 %1,%0", xops);
  } else if (n > 0) {
    xops[1] = gen_int(n);
    output_asm_insn("add%L0 %1,%0", xops);
  }
}

// The kinds that output_move_double distinguishes. They decide how the words after the first are
// addressed: by the next register, by splitting a constant, by an offset, by the pop or push
// itself, or by stepping the address register.
enum op_kind { REGOP, CNSTOP, OFFSOP, POPOP, PUSHOP, MEMOP, RNDOP };

op_kind classify(rtx x, bool source) {
  if (reg_p(x)) return REGOP;
  // A constant counts only as a source; as a destination it ends as RNDOP, on which
  // output_move_double aborts. The offsettable test precedes the other memory kinds, so MEMOP is
  // what remains when no offset can be added and the address has no automatic step.
  if (source && CONSTANT_P(x)) return CNSTOP;
  if (offsettable_memref_p(x)) return OFFSOP;
  if (mem_p(x) && GET_CODE(XEXP(x, 0)) == POST_INC) return POPOP;
  if (mem_p(x) && GET_CODE(XEXP(x, 0)) == PRE_DEC) return PUSHOP;
  if (mem_p(x)) return MEMOP;
  return RNDOP;
}

}  // namespace

const char *output_move_double(rtx *operands) {
  // The size is 8 or 12 bytes. The move is planned first, as operands[] for the low word,
  // middlehalf for the second of three and latehalf for the last. It is then written from low to
  // high or from high to low, whichever avoids destroying a word or address still needed.
  int size = GET_MODE_SIZE(GET_MODE(operands[0]));
  op_kind optype0 = classify(operands[0], false);
  op_kind optype1 = classify(operands[1], true);
  if (optype0 == RNDOP || optype1 == RNDOP) std::abort();
  rtx addreg0 = nullptr, addreg1 = nullptr;
  bool dest_overlapped_low = false;

  // A push and a pop want their words in opposite orders. The decrementing side is therefore
  // adjusted by the full size once and turned into ordinary memory, which can be filled upwards as
  // the other side pops.
  if (optype0 == PUSHOP && optype1 == POPOP) {
    operands[0] = XEXP(XEXP(operands[0], 0), 0);
    asm_add(-size, operands[0]);
    operands[0] = gen_rtx(MEM, GET_MODE(operands[1]), operands[0]);
    optype0 = OFFSOP;
  }
  if (optype0 == POPOP && optype1 == PUSHOP) {
    operands[1] = XEXP(XEXP(operands[1], 0), 0);
    asm_add(-size, operands[1]);
    operands[1] = gen_rtx(MEM, GET_MODE(operands[1]), operands[1]);
    optype1 = OFFSOP;
  }
  // Such an address accepts no offset, so its register is itself moved between the word accesses
  // by step() below and brought back afterwards.
  if (optype0 == MEMOP) addreg0 = find_addr_reg(XEXP(operands[0], 0));
  if (optype1 == MEMOP) addreg1 = find_addr_reg(XEXP(operands[1], 0));

  rtx latehalf[2], middlehalf[2];
  auto word_parts = [&](int side, op_kind kind) {
    rtx x = operands[side];
    if (size == 12) {
      if (kind == REGOP) {
        middlehalf[side] = gen_si_reg(REGNO(x) + 1);
        latehalf[side] = gen_si_reg(REGNO(x) + 2);
      } else if (kind == OFFSOP) {
        middlehalf[side] = adj_offsettable_operand(x, 4);
        latehalf[side] = adj_offsettable_operand(x, 8);
      } else if (kind == CNSTOP) {
        if (GET_CODE(x) != CONST_DOUBLE) std::abort();
        int words[3];
        etarldouble(CONST_DOUBLE_REAL(x), words);
        // The extended constant is broken into three 32-bit words, lowest first, and
        // operands[side] itself is replaced by the first.
        operands[side] = gen_int(words[0]);
        middlehalf[side] = gen_int(words[1]);
        latehalf[side] = gen_int(words[2]);
      } else {
        // For pushes, pops and stepped addresses, the same operand stands for each word, since the
        // address changes between the accesses.
        middlehalf[side] = latehalf[side] = x;
      }
    } else {
      middlehalf[side] = nullptr;
      if (kind == REGOP) latehalf[side] = gen_si_reg(REGNO(x) + 1);
      else if (kind == OFFSOP) latehalf[side] = adj_offsettable_operand(x, 4);
      else if (kind == CNSTOP) split_double(x, &operands[side], &latehalf[side]);
      else latehalf[side] = x;
    }
  };
  word_parts(0, optype0);
  word_parts(1, optype1);

  // Each push lowers the stack pointer by 4, so a source addressed through it shifts by the same
  // amount. For 8 bytes at 16(%esp), the high word is pushed from 20(%esp), after which the low
  // word is also found at 20(%esp). Using the last word's operand for all the words is therefore
  // right.
  if (optype0 == PUSHOP && REGNO(XEXP(XEXP(operands[0], 0), 0)) == STACK_POINTER_REGNUM &&
      reg_overlap_mentioned_p(stack_pointer_rtx, operands[1])) {
    operands[1] = latehalf[1];
    middlehalf[1] = latehalf[1];
  }

  // Loading registers from memory whose address uses some of those registers: the load that
  // overwrites an address register has to come last, and the cases below arrange for that.
  if (optype0 == REGOP && (optype1 == OFFSOP || optype1 == MEMOP)) {
    rtx a = XEXP(operands[1], 0);
    bool first = reg_mentioned_p(operands[0], a) != 0;
    bool last = reg_mentioned_p(latehalf[0], a) != 0;
    bool middle = size == 12 && reg_mentioned_p(middlehalf[0], a);
    // No order helps when two of the destination registers take part in the address. The address
    // is computed into the last destination register first, and the words are then read through
    // it. The low-to-high order overwrites that register with the final load.
    if ((first && last) || (middle && (first || last))) {
      rtx xops[2] = {latehalf[0], a};
      output_asm_insn("lea%L0 %a1,%0", xops);
      machine_mode m = GET_MODE(operands[1]) == XFmode ? XFmode : DImode;
      operands[1] = gen_rtx(MEM, m, latehalf[0]);
      if (size == 12) {
        middlehalf[1] = adj_offsettable_operand(operands[1], 4);
        latehalf[1] = adj_offsettable_operand(operands[1], 8);
      } else {
        latehalf[1] = adj_offsettable_operand(operands[1], 4);
      }
      optype1 = OFFSOP;
      addreg1 = nullptr;
    } else if (size == 12 && middle) {
      // Only the middle register is part of the address, so the low and last words are loaded
      // first and the middle one at the end.
      rtx xops[2];
      xops[0] = operands[0];
      xops[1] = operands[1];
      output_asm_insn(singlemove_string(xops), xops);
      xops[0] = latehalf[0];
      xops[1] = latehalf[1];
      output_asm_insn(singlemove_string(xops), xops);
      xops[0] = middlehalf[0];
      xops[1] = middlehalf[1];
      output_asm_insn(singlemove_string(xops), xops);
      return "";
    } else if (first) {
      // The low register is part of the address. Loading it last is enough, which the high-to-low
      // order below does.
      dest_overlapped_low = true;
    }
  }

  // High words go first for a push, since the stack grows downwards, and for overlapping
  // registers. Moving the pair 0,1 to 1,2 from the low end would overwrite register 1 before it
  // was copied; from the high end, 1 goes to 2 and then 0 goes to 1.
  bool late_first = optype0 == PUSHOP || optype1 == PUSHOP ||
                    (optype0 == REGOP && optype1 == REGOP &&
                     ((middlehalf[1] && REGNO(operands[0]) == REGNO(middlehalf[1])) ||
                      REGNO(operands[0]) == REGNO(latehalf[1]))) ||
                    dest_overlapped_low;
  auto step = [&](int n) {
    if (addreg0) asm_add(n, addreg0);
    if (addreg1) asm_add(n, addreg1);
  };
  auto move = [&](rtx d, rtx s) {
    rtx xops[2] = {d, s};
    output_asm_insn(singlemove_string(xops), xops);
  };
  if (late_first) {
    // A stepped address starts at the last word. For 12 bytes the steps are +8, -4 and -4, for 8
    // bytes +4 and -4, so the register has its old value again before the low word is moved by the
    // returned template.
    step(size - 4);
    move(latehalf[0], latehalf[1]);
    step(-4);
    if (size == 12) {
      move(middlehalf[0], middlehalf[1]);
      step(-4);
    }
    return singlemove_string(operands);
  }
  move(operands[0], operands[1]);
  if (size == 12) {
    step(4);
    move(middlehalf[0], middlehalf[1]);
  }
  step(4);
  move(latehalf[0], latehalf[1]);
  // Takes back the steps of the upward order: 4 + 4 - 8 for 12 bytes, 4 - 4 for 8. Without this
  // the address register would be left pointing at the last word.
  step(4 - size);
  return "";
}

const char *output_move_pushmem(rtx *operands, rtx insn, int length, int tmp_start, int n_operands) {
  // Pushes the words from the highest offset down, so that they end up in memory in their original
  // order. Up to two scratch registers are used if they do not overlap the source; with none, each
  // word is pushed straight from memory.
  rtx tmps[2];
  int n_tmps = 0;
  if (!offsettable_memref_p(operands[1])) fatal_insn("Source is not offsettable", insn);
  if (length & 3) fatal_insn("Pushing non-word aligned size", insn);
  for (int i = tmp_start; i < n_operands && n_tmps < 2; ++i)
    if (reg_p(operands[i]) && !reg_overlap_mentioned_p(operands[i], operands[1])) tmps[n_tmps++] = operands[i];
  int stack_offset = 0;
  bool stack_p = reg_overlap_mentioned_p(stack_pointer_rtx, operands[1]) != 0;
  rtx xops[2];
  if (n_tmps == 0) {
    for (int offset = length - 4; offset >= 0; offset -= 4) {
      xops[0] = adj_offsettable_operand(operands[1], offset + stack_offset);
      output_asm_insn("push%L0 %0", xops);
      // If the source is addressed through the stack pointer, each push moves it by 4, and later
      // offsets are raised to match. With length 8 the loop pushes offset 4, then 0 + 4.
      if (stack_p) stack_offset += 4;
    }
    return "";
  }
  for (int offset = length - 4; offset >= 0;) {
    rtx words[2];
    int n = 0;
    // Loads up to two words before pushing either, so both loads see the same stack pointer and
    // the correction is applied after the group. For 12 bytes and two registers, offsets 8 and 4
    // are loaded and pushed, and the last word is then read at 0 + 8 when the source is
    // stack-relative.
    for (; n < n_tmps && offset >= 0; ++n, offset -= 4) {
      words[n] = adj_offsettable_operand(operands[1], offset + stack_offset);
      xops[0] = words[n];
      xops[1] = tmps[n];
      output_asm_insn("mov%L0 %0,%1", xops);
    }
    for (int i = 0; i < n; ++i) {
      xops[0] = words[i];
      xops[1] = tmps[i];
      output_asm_insn("push%L0 %1", xops);
    }
    if (stack_p) stack_offset += 4 * n;
  }
  return "";
}

// Outputs a memory-to-memory move of LENGTH bytes from OPERANDS[1] to
// OPERANDS[0] for INSN through the scratch registers among OPERANDS from
// TMP_START to N_OPERANDS (two at most; a byte register for an odd
// length): words and half-words in pairs of loads and stores, then the last
// byte.  A push destination goes to output_move_pushmem.  Non-offsettable
// operands, overlapping or missing scratch registers are internal errors.
// Returns the empty template (the insns are already output).
const char *output_move_memory(rtx *operands, rtx insn, int length, int tmp_start, int n_operands) {
  rtx dest = operands[0];
  rtx src = operands[1];
  // This check must come before the offset checks: a pre-decrement destination would be rejected
  // there as not offsettable.
  if (mem_p(dest) && GET_CODE(XEXP(dest, 0)) == PRE_DEC && XEXP(XEXP(dest, 0), 0) == stack_pointer_rtx)
    return output_move_pushmem(operands, insn, length, tmp_start, n_operands);
  if (!offsettable_memref_p(src)) fatal_insn("Source is not offsettable", insn);
  if (!offsettable_memref_p(dest)) fatal_insn("Destination is not offsettable", insn);
  rtx tmps[2];
  int n_tmps = 0;
  rtx qi_tmp = nullptr;
  for (int i = tmp_start; i < n_operands && n_tmps < 2; ++i) {
    if (!reg_p(operands[i])) continue;
    // The loads of a group precede its stores, so a scratch register that also appears in either
    // address would change that address halfway through the move.
    if (reg_overlap_mentioned_p(operands[i], dest)) fatal_insn("Temporary register overlaps the destination", insn);
    if (reg_overlap_mentioned_p(operands[i], src)) fatal_insn("Temporary register overlaps the source", insn);
    tmps[n_tmps++] = operands[i];
    // Just a register numbered below 4 can hold the final odd byte, and it has to be among the
    // first two scratch registers, since the scan stops after those.
    if ((length & 1) && !qi_tmp && REGNO(operands[i]) < 4) qi_tmp = operands[i];
  }
  if (n_tmps == 0) fatal_insn("No scratch registers were found to do memory->memory moves", insn);
  if ((length & 1) && !qi_tmp) fatal_insn("No byte register found when moving odd # of bytes.", insn);
  int offset = 0;
  // Each round loads one piece per scratch register and then stores them. For 11 bytes and two
  // registers, the first round moves two long words, the second one half-word at offset 8, and the
  // byte at offset 10 remains for the code after the loop.
  while (length > 1) {
    rtx pieces[2][3];
    int sizes[2];
    int n = 0;
    for (; n < n_tmps && length > 1; ++n) {
      int piece = length >= 4 ? 4 : 2;
      machine_mode m = piece == 4 ? SImode : HImode;
      pieces[n][0] = adj_offsettable_operand(dest, offset);
      pieces[n][1] = adj_offsettable_operand(src, offset);
      pieces[n][2] = gen_rtx(REG, m, REGNO(tmps[n]));
      sizes[n] = piece;
      offset += piece;
      length -= piece;
      output_asm_insn(piece == 4 ? "mov%L0 %1,%2" : "mov%W0 %1,%2", pieces[n]);
    }
    for (int i = 0; i < n; ++i) output_asm_insn(sizes[i] == 4 ? "mov%L0 %2,%0" : "mov%W0 %2,%0", pieces[i]);
  }
  if (length == 1) {
    rtx xops[3] = {adj_offsettable_operand(dest, offset), adj_offsettable_operand(src, offset),
                   gen_rtx(REG, QImode, REGNO(qi_tmp))};
    output_asm_insn("mov%B0 %1,%2", xops);
    output_asm_insn("mov%B0 %2,%0", xops);
  }
  return "";
}

// Arithmetic and logic.

namespace {

// The low and high words of the three operands of a 64-bit operation, each indexed by operand
// number.
struct di_halves {
  rtx lo[3];
  rtx hi[3];
};

// Outputs the 64-bit addition (ADD) or subtraction of OPERANDS[2] from
// OPERANDS[1] into OPERANDS[0] as two 32-bit instructions, the low words
// first and the carry into the high words, moving the first operand into
// the destination first and going through the scratch OPERANDS[3] for
// memory operands; a zero low word needs only the high instruction.  Clears
// cc_status.  Returns the empty template.
const char *add_sub_di(rtx *operands, bool add) {
  // The flags left at the end describe the high word alone, so no later test may take them for the
  // flags of the 64-bit result.
  clear_cc_status();
  // Copying operands[1] into the destination would destroy operands[2] when the two share a place.
  // Addition is commutative, so they are exchanged first. This has to happen before split_di,
  // which takes the halves from the operands as they stand.
  if (add && rtx_equal_p(operands[0], operands[2])) {
    rtx t = operands[1];
    operands[1] = operands[2];
    operands[2] = t;
  }
  di_halves h;
  split_di(operands, 3, h.lo, h.hi);
  rtx scratch = operands[3];
  if (!rtx_equal_p(operands[0], operands[1])) {
    if (mem_p(operands[0])) {
      // The result is built one word at a time in the scratch register, which must exist for a
      // memory destination. The two movs between the low and the high arithmetic do not affect
      // flags, so the carry or borrow survives to adc or sbb.
      rtx xops[7] = {h.hi[0], h.lo[0], h.hi[1], h.lo[1], h.hi[2], h.lo[2], scratch};
      output_asm_insn("mov%L6 %3,%6", xops);
      output_asm_insn(add ? "add%L6 %5,%6" : "sub%L6 %5,%6", xops);
      output_asm_insn("mov%L1 %6,%1", xops);
      output_asm_insn("mov%L6 %2,%6", xops);
      output_asm_insn(add ? "adc%L6 %4,%6" : "sbb%L6 %4,%6", xops);
      output_asm_insn("mov%L0 %6,%0", xops);
      return "";
    }
    rtx xops[4] = {h.hi[0], h.lo[0], h.hi[1], h.lo[1]};
    output_asm_insn("mov%L1 %3,%1", xops);
    output_asm_insn("mov%L0 %2,%0", xops);
  }
  // Here the destination already holds the first operand. The second is fetched through the
  // scratch register, which avoids an instruction with two memory operands.
  if (reg_p(scratch) && (!add || !reg_p(operands[2]))) {
    rtx xops[5] = {h.hi[0], h.lo[0], h.hi[2], h.lo[2], scratch};
    output_asm_insn("mov%L4 %3,%4", xops);
    output_asm_insn(add ? "add%L1 %4,%1" : "sub%L1 %4,%1", xops);
    output_asm_insn("mov%L4 %2,%4", xops);
    output_asm_insn(add ? "adc%L0 %4,%0" : "sbb%L0 %4,%0", xops);
    return "";
  }
  // A zero low word changes nothing below bit 32 and creates no carry, so one instruction on the
  // high word is enough. Adding 0x100000000, for instance, just adds 1 to the high word.
  if (h.lo[2] == const0_rtx || (const_int_p(h.lo[2]) && INTVAL(h.lo[2]) == 0)) {
    rtx xops[3] = {h.hi[0], nullptr, h.hi[2]};
    output_asm_insn(add ? "add%L0 %2,%0" : "sub%L0 %2,%0", xops);
    return "";
  }
  rtx low[3] = {h.lo[0], nullptr, h.lo[2]};
  // The high instruction has to follow this one directly, as it consumes the carry flag set here.
  output_asm_insn(add ? "add%L0 %2,%0" : "sub%L0 %2,%0", low);
  rtx high[3] = {h.hi[0], nullptr, h.hi[2]};
  output_asm_insn(add ? "adc%L0 %2,%0" : "sbb%L0 %2,%0", high);
  return "";
}

}  // namespace

const char *output_adddi3(rtx *operands, rtx) { return add_sub_di(operands, true); }
const char *output_subdi3(rtx *operands, rtx) { return add_sub_di(operands, false); }

const char *output_addsi3(rtx *operands, rtx insn) {
  // The destination differs from the first operand, so a two-operand add works only if it already
  // holds the other addend. Otherwise the sum is formed by lea.
  if (reg_p(operands[0]) && !(reg_p(operands[1]) && REGNO(operands[1]) == REGNO(operands[0]))) {
    if (reg_p(operands[2]) && REGNO(operands[2]) == REGNO(operands[0])) return "add%L0 %1,%0";
    // The stack pointer cannot be an index register, so lea cannot add it to itself. It is copied,
    // and the add at the end of the function supplies the second addend.
    if (operands[1] == stack_pointer_rtx && operands[2] == stack_pointer_rtx) {
      output_asm_insn("mov%L0 %1,%0", operands);
    } else {
      // lea sets no flags, so what was known about them does not describe this result. The whole
      // sum is taken from the pattern's source and printed as one address.
      clear_cc_status();
      operands[1] = SET_SRC(PATTERN(insn));
      return "lea%L0 %a1,%0";
    }
  }
  if (operands[2] == const1_rtx) return "inc%L0 %0";
  if (operands[2] == constm1_rtx) return "dec%L0 %0";
  return "add%L0 %2,%0";
}

const char *output_addhi3(rtx *operands, rtx) {
  // A constant with a zero low byte leaves the low byte of the sum unchanged and carries nothing
  // out of it. Adding 0x0300 to %ax becomes addb $3,%ah. The flags then reflect one byte, so they
  // are forgotten.
  if (byte_reg_p(operands[0]) && const_int_p(operands[2]) && (INTVAL(operands[2]) & 0xff) == 0) {
    clear_cc_status();
    int b = (INTVAL(operands[2]) >> 8) & 0xff;
    if (b == 1) return "inc%B0 %h0";
    if (b == 0xff) return "dec%B0 %h0";
    operands[2] = gen_int(b);
    return "add%B0 %2,%h0";
  }
  if (operands[2] == const1_rtx) return "inc%W0 %0";
  // In 16 bits 0xffff and -1 are the same addend, so both spellings become dec. The byte version
  // below does the same with 0xff.
  if (operands[2] == constm1_rtx || (const_int_p(operands[2]) && INTVAL(operands[2]) == 0xffff)) return "dec%W0 %0";
  return "add%W0 %2,%0";
}

const char *output_addqi3(rtx *operands, rtx) {
  if (operands[2] == const1_rtx) return "inc%B0 %0";
  if (operands[2] == constm1_rtx || (const_int_p(operands[2]) && INTVAL(operands[2]) == 0xff)) return "dec%B0 %0";
  return "add%B0 %2,%0";
}

const char *output_movsi_lea(rtx *operands, rtx) {
  clear_cc_status();
  rtx src = operands[1];
  // An address made of the destination plus a constant is an addition in place, so inc, dec or add
  // can replace lea. Clearing the flag state beforehand covers all the forms.
  if (GET_CODE(src) == PLUS && const_int_p(XEXP(src, 1)) && rtx_equal_p(XEXP(src, 0), operands[0])) {
    operands[1] = XEXP(src, 1);
    if (INTVAL(operands[1]) == 1) return "inc%L0 %0";
    if (INTVAL(operands[1]) == -1) return "dec%L0 %0";
    return "add%L0 %1,%0";
  }
  return "lea%L0 %a1,%0";
}

namespace {
const char *mul_output(rtx *operands, const char *two, const char *three) {
  // The three-operand imul takes an immediate, so a register or memory factor is possible just
  // when the first factor is already in the destination. A pattern with a different first operand
  // must therefore supply a constant as operands[2].
  if (reg_p(operands[1]) && REGNO(operands[1]) == REGNO(operands[0]) && (mem_p(operands[2]) || reg_p(operands[2])))
    return two;
  return three;
}
}  // namespace

const char *output_mulhi3(rtx *operands, rtx) { return mul_output(operands, "imul%W0 %2,%0", "imul%W0 %2,%1,%0"); }
const char *output_mulsi3(rtx *operands, rtx) { return mul_output(operands, "imul%L0 %2,%0", "imul%L0 %2,%1,%0"); }

const char *output_divmodsi4(rtx *operands, rtx) {
  // The division reads a 64-bit dividend from %edx:%eax. cltd fills %edx with the sign of %eax, so
  // the dividend must be in %eax and the divisor must not be in %edx. The quotient is left in %eax
  // and the remainder in %edx.
  output_asm_insn("cltd", operands);
  return "idiv%L0 %2";
}
const char *output_udivmodsi4(rtx *operands, rtx) {
  // For the unsigned division, the upper half of the dividend must be zero. operands[3] has to be
  // the register that div reads as that half, and it later receives the remainder.
  output_asm_insn("xor%L3 %3,%3", operands);
  return "div%L0 %2";
}
const char *output_udivmodhi4(rtx *operands, rtx) {
  output_asm_insn("xor%W0 %3,%3", operands);
  return "div%W0 %2";
}

// The assembler template of the 32-bit and of OPERANDS[1] and the constant
// or register OPERANDS[2] into OPERANDS[0]: a mask of 0xffff or 0xff as a
// zero extension, a mask that touches only the low or second byte as a
// byte and (or a move of zero), a mask clearing the high half of memory as
// a word move of zero; otherwise a plain and.  The shorter forms clear
// cc_status and may rewrite OPERANDS[2].
const char *output_andsi3(rtx *operands, rtx) {
  rtx op0 = operands[0], op1 = operands[1];
  if (const_int_p(operands[2]) && !volatile_mem_p(op0)) {
    unsigned v = static_cast<unsigned>(INTVAL(operands[2]));
    // Both flags mark cases where the value is masked in place and the plain and is kept: in
    // register 0 it has a short encoding, and under MASK_486 it is preferred to movz. Otherwise
    // movz also copies from a different source register.
    bool both_ax = reg_p(op1) && regno_is(op0, 0) && regno_is(op1, 0);
    bool same_486 = on(MASK_486) && rtx_equal_p(op0, op1);
    if (v == 0xffff && reg_p(op0) && !both_ax && !same_486) {
      clear_cc_status();
      return "movz%W0%L0 %w1,%0";
    }
    // The source is read as a byte here, so a hard register without byte parts is ruled out. The
    // half-word case above has no such limit.
    if (v == 0xff && reg_p(op0) && !non_byte_reg_p(op1) && !both_ax && !same_486) {
      clear_cc_status();
      return "movz%B0%L0 %b1,%0";
    }
    // All bits above the low byte are kept, so the operation shrinks to that byte: 0xfffffff0
    // becomes andb $0xf0,%al. The second-byte case below treats 0xffff0fff likewise as andb
    // $0x0f,%ah.
    if (byte_reg_p(op0) && (v & 0xffffff00u) == 0xffffff00u) {
      clear_cc_status();
      if (v == 0xffffff00u) {
        operands[2] = const0_rtx;
        return "mov%B0 %2,%b0";
      }
      operands[2] = gen_int(static_cast<int>(v & 0xff));
      return "and%B0 %2,%b0";
    }
    if (byte_reg_p(op0) && (v & 0xffff00ffu) == 0xffff00ffu) {
      clear_cc_status();
      if (v == 0xffff00ffu) {
        operands[2] = const0_rtx;
        return "mov%B0 %2,%h0";
      }
      operands[2] = gen_int(static_cast<int>((v >> 8) & 0xff));
      return "and%B0 %2,%h0";
    }
    // This mask keeps the upper half, so a zero half-word stored at the operand's own address,
    // which is the low half, has the same effect.
    if (mem_p(op0) && v == 0xffff0000u) {
      clear_cc_status();
      operands[2] = const0_rtx;
      return "mov%W0 %2,%w0";
    }
  }
  return "and%L0 %2,%0";
}

const char *output_andhi3(rtx *operands, rtx) {
  rtx op0 = operands[0];
  if (const_int_p(operands[2]) && !volatile_mem_p(op0)) {
    unsigned v = static_cast<unsigned>(INTVAL(operands[2]));
    // Only bits 0 to 15 of the constant are examined, so a sign-extended mask matches as well. The
    // upper byte is kept and the low byte is either cleared or masked.
    if ((mem_p(op0) || byte_reg_p(op0)) && (v & 0xff00) == 0xff00) {
      clear_cc_status();
      if ((v & 0xff) == 0) {
        operands[2] = const0_rtx;
        return "mov%B0 %2,%b0";
      }
      operands[2] = gen_int(static_cast<int>(v & 0xff));
      return "and%B0 %2,%b0";
    }
    if (byte_reg_p(op0) && (v & 0xff) == 0xff) {
      clear_cc_status();
      if ((v & 0xff00) == 0) {
        operands[2] = const0_rtx;
        return "mov%B0 %2,%h0";
      }
      operands[2] = gen_int(static_cast<int>((v >> 8) & 0xff));
      return "and%B0 %2,%h0";
    }
  }
  return "and%W0 %2,%0";
}

namespace {
// ior and xor of a 32-bit value with a constant that touches one byte.
const char *ior_xor_si(rtx *operands, bool is_ior) {
  rtx op0 = operands[0];
  if (const_int_p(operands[2]) && !volatile_mem_p(op0)) {
    unsigned v = static_cast<unsigned>(INTVAL(operands[2]));
    if ((mem_p(op0) || byte_reg_p(op0)) && (v & ~0xffu) == 0) {
      clear_cc_status();
      // An or with 0xff makes the byte all ones whatever it held, so it is a plain move; an xor
      // with 0xff is a complement. Both drop the read of a constant into the arithmetic, and not
      // leaves the flags untouched, which is one reason the flag state is cleared.
      if (v == 0xff) return is_ior ? "mov%B0 %2,%b0" : "not%B0 %b0";
      return is_ior ? "or%B0 %2,%b0" : "xor%B0 %2,%b0";
    }
    // The second byte is handled for registers alone. With mask 0x1200 the immediate becomes 0x12
    // on %h0; memory keeps the long instruction.
    if (byte_reg_p(op0) && (v & ~0xff00u) == 0) {
      clear_cc_status();
      operands[2] = gen_int(static_cast<int>(v >> 8));
      if ((v >> 8) == 0xff) return is_ior ? "mov%B0 %2,%h0" : "not%B0 %h0";
      return is_ior ? "or%B0 %2,%h0" : "xor%B0 %2,%h0";
    }
  }
  return is_ior ? "or%L0 %2,%0" : "xor%L0 %2,%0";
}

const char *ior_xor_hi(rtx *operands, bool is_ior) {
  rtx op0 = operands[0];
  if (const_int_p(operands[2]) && !volatile_mem_p(op0)) {
    unsigned v = static_cast<unsigned>(INTVAL(operands[2]));
    if ((mem_p(op0) || byte_reg_p(op0)) && (v & 0xff00) == 0) {
      clear_cc_status();
      // Bits above the half-word are dropped before the comparison with 0xff and before printing,
      // so that 0xffff0001 is treated as 1.
      if (v & ~0xffffu) {
        v &= 0xffff;
        operands[2] = gen_int(static_cast<int>(v));
      }
      if (v == 0xff) return is_ior ? "mov%B0 %2,%b0" : "not%B0 %b0";
      return is_ior ? "or%B0 %2,%b0" : "xor%B0 %2,%b0";
    }
    if (byte_reg_p(op0) && (v & 0xff) == 0) {
      clear_cc_status();
      unsigned b = (v >> 8) & 0xff;
      operands[2] = gen_int(static_cast<int>(b));
      if (b == 0xff) return is_ior ? "mov%B0 %2,%h0" : "not%B0 %h0";
      return is_ior ? "or%B0 %2,%h0" : "xor%B0 %2,%h0";
    }
  }
  return is_ior ? "or%W0 %2,%0" : "xor%W0 %2,%0";
}
}  // namespace

const char *output_iorsi3(rtx *operands, rtx) { return ior_xor_si(operands, true); }
const char *output_xorsi3(rtx *operands, rtx) { return ior_xor_si(operands, false); }
const char *output_iorhi3(rtx *operands, rtx) { return ior_xor_hi(operands, true); }
const char *output_xorhi3(rtx *operands, rtx) { return ior_xor_hi(operands, false); }

const char *output_negdi2(rtx *operands, rtx) {
  clear_cc_status();
  rtx lo, hi;
  split_di(operands, 1, &lo, &hi);
  rtx xops[2] = {lo, nullptr};
  // neg sets the carry when the low word was not zero. That carry is added to the high word before
  // it is negated, which gives the borrow of a 64-bit negation. For the value 1, the low word
  // becomes 0xffffffff with carry, the high word goes 0, 1, 0xffffffff, and the pair is -1.
  output_asm_insn("neg%L0 %0", xops);
  xops[0] = const0_rtx;
  xops[1] = hi;
  output_asm_insn("adc%L1 %0,%1", xops);
  xops[0] = hi;
  output_asm_insn("neg%L0 %0", xops);
  return "";
}

// Shifts, rotates and bit operations.

namespace {

enum shift_dir { SHIFT_LEFT, SHIFT_ARITH_RIGHT, SHIFT_LOGICAL_RIGHT };

const char *shift_di_const(rtx *operands, shift_dir dir) {
  clear_cc_status();
  rtx lo, hi;
  split_di(operands, 1, &lo, &hi);
  int count = INTVAL(operands[2]);
  rtx xops[4] = {operands[2], const1_rtx, lo, hi};
  // From 32 on, one word is moved into the other and the vacated word is filled with zeros or the
  // sign. A left shift by 40 copies low to high, clears low and shifts high by 8. At exactly 32,
  // the remaining shift is left out.
  if (count >= 32) {
    if (dir == SHIFT_LEFT) {
      output_asm_insn("mov%L3 %2,%3", xops);
      output_asm_insn("xor%L2 %2,%2", xops);
      if (count > 32) {
        xops[0] = gen_int(count - 32);
        output_asm_insn("sal%L3 %0,%3", xops);
      }
    } else if (dir == SHIFT_ARITH_RIGHT) {
      // The vacated high word must become a copy of the sign, so it is shifted by 31 after its old
      // value has gone to the low word.
      xops[1] = gen_int(31);
      output_asm_insn("mov%L2 %3,%2", xops);
      output_asm_insn("sar%L3 %1,%3", xops);
      if (count > 32) {
        xops[0] = gen_int(count - 32);
        output_asm_insn("sar%L2 %0,%2", xops);
      }
    } else {
      output_asm_insn("mov%L2 %3,%2", xops);
      output_asm_insn("xor%L3 %3,%3", xops);
      if (count > 32) {
        xops[0] = gen_int(count - 32);
        output_asm_insn("shr%L2 %0,%2", xops);
      }
    }
  } else if (dir == SHIFT_LEFT) {
    // The word that receives bits is shifted first, because shld and shrd read the bits from the
    // other word, which must still be unshifted.
    output_asm_insn("shld%L3 %0,%2,%3", xops);
    output_asm_insn("sal%L2 %0,%2", xops);
  } else {
    output_asm_insn("shrd%L2 %0,%3,%2", xops);
    output_asm_insn(dir == SHIFT_ARITH_RIGHT ? "sar%L3 %0,%3" : "shr%L3 %0,%3", xops);
  }
  return "";
}

const char *shift_di_var(rtx *operands, shift_dir dir) {
  clear_cc_status();
  rtx lo, hi;
  split_di(operands, 1, &lo, &hi);
  rtx xops[4] = {operands[2], const1_rtx, lo, hi};
  // One step of the shift by the count in %cl. The processor uses just the low five bits of it, so
  // a single step cannot move 32 places or more.
  auto pair = [&] {
    if (dir == SHIFT_LEFT) {
      output_asm_insn("shld%L3 %2,%3", xops);
      output_asm_insn("sal%L2 %0,%2", xops);
    } else {
      output_asm_insn("shrd%L2 %3,%2", xops);
      output_asm_insn(dir == SHIFT_ARITH_RIGHT ? "sar%L3 %0,%3" : "shr%L3 %0,%3", xops);
    }
  };
  // The count is split into two equal shifts and a last one of 0 or 1. Rotating 45 right by one
  // gives 150, whose low five bits are 22, so the first two steps shift 44 places. Bit 7 now holds
  // the old bit 0, and shifting right by 7 leaves 1 for the third step. This covers counts from 0
  // to 63 and destroys the count register.
  output_asm_insn("ror%B0 %1,%0", xops);
  pair();
  pair();
  xops[1] = gen_int(7);
  output_asm_insn("shr%B0 %1,%0", xops);
  pair();
  return "";
}

const char *shift_left(rtx *operands, machine_mode m) {
  // A variable count must be in %cl, so the register is printed by its byte name. A shift by one
  // in a register becomes an addition to itself, with the same result.
  if (reg_p(operands[2])) return pick(m, "sal%L0 %b2,%0", "sal%W0 %b2,%0", "sal%B0 %b2,%0");
  if (reg_p(operands[0]) && operands[2] == const1_rtx) return pick(m, "add%L0 %0,%0", "add%W0 %0,%0", "add%B0 %0,%0");
  return pick(m, "sal%L0 %2,%0", "sal%W0 %2,%0", "sal%B0 %2,%0");
}

// The templates of the plain shifts and rotates, by mnemonic and mode:
// count in a register, then constant count.
const char *const shift_templates[4][3][2] = {
    {{"sar%L0 %b2,%0", "sar%L0 %2,%0"}, {"sar%W0 %b2,%0", "sar%W0 %2,%0"}, {"sar%B0 %b2,%0", "sar%B0 %2,%0"}},
    {{"shr%L0 %b2,%0", "shr%L0 %2,%0"}, {"shr%W0 %b2,%0", "shr%W0 %2,%0"}, {"shr%B0 %b2,%0", "shr%B0 %2,%0"}},
    {{"rol%L0 %b2,%0", "rol%L0 %2,%0"}, {"rol%W0 %b2,%0", "rol%W0 %2,%0"}, {"rol%B0 %b2,%0", "rol%B0 %2,%0"}},
    {{"ror%L0 %b2,%0", "ror%L0 %2,%0"}, {"ror%W0 %b2,%0", "ror%W0 %2,%0"}, {"ror%B0 %b2,%0", "ror%B0 %2,%0"}},
};

// The indices must follow the order of the table: 0 sar, 1 shr, 2 rol, 3 ror for the mnemonic, and
// 0 long, 1 word, 2 byte for the mode. They are not checked.
const char *shift_rule(rtx *operands, int mnemonic, int mode_index) {
  return shift_templates[mnemonic][mode_index][reg_p(operands[2]) ? 0 : 1];
}

}  // namespace

const char *output_ashldi3_const_int(rtx *operands, rtx) { return shift_di_const(operands, SHIFT_LEFT); }
const char *output_ashrdi3_const_int(rtx *operands, rtx) { return shift_di_const(operands, SHIFT_ARITH_RIGHT); }
const char *output_lshrdi3_const_int(rtx *operands, rtx) { return shift_di_const(operands, SHIFT_LOGICAL_RIGHT); }
const char *output_ashldi3_non_const_int(rtx *operands, rtx) { return shift_di_var(operands, SHIFT_LEFT); }
const char *output_ashrdi3_non_const_int(rtx *operands, rtx) { return shift_di_var(operands, SHIFT_ARITH_RIGHT); }
const char *output_lshrdi3_non_const_int(rtx *operands, rtx) { return shift_di_var(operands, SHIFT_LOGICAL_RIGHT); }

const char *output_ashlsi3(rtx *operands, rtx) {
  if (reg_p(operands[0]) && !(reg_p(operands[1]) && REGNO(operands[1]) == REGNO(operands[0]))) {
    // With MASK_486, a doubling into another register is a copy followed by adding the source once
    // more, in place of lea.
    if (on(MASK_486) && operands[2] == const1_rtx) {
      output_asm_insn("mov%L0 %1,%0", operands);
      return "add%L0 %1,%0";
    }
    clear_cc_status();
    // The stack pointer cannot be scaled as an index, so its value is first copied to the
    // destination and scaled from there.
    if (operands[1] == stack_pointer_rtx) {
      output_asm_insn("mov%L0 %1,%0", operands);
      operands[1] = operands[0];
    }
    // Turns the count into a scale factor: 3 gives a multiplication by 8 inside the address. The
    // operand must be a constant here, and since addresses scale by at most 8, it must not exceed
    // 3.
    operands[1] = gen_rtx(MULT, SImode, operands[1], gen_int(1 << INTVAL(operands[2])));
    return "lea%L0 %a1,%0";
  }
  return shift_left(operands, SImode);
}
const char *output_ashlhi3(rtx *operands, rtx) { return shift_left(operands, HImode); }
const char *output_ashlqi3(rtx *operands, rtx) { return shift_left(operands, QImode); }

const char *output_ashrsi3(rtx *operands, rtx) { return shift_rule(operands, 0, 0); }
const char *output_ashrhi3(rtx *operands, rtx) { return shift_rule(operands, 0, 1); }
const char *output_ashrqi3(rtx *operands, rtx) { return shift_rule(operands, 0, 2); }
const char *output_lshrsi3(rtx *operands, rtx) { return shift_rule(operands, 1, 0); }
const char *output_lshrhi3(rtx *operands, rtx) { return shift_rule(operands, 1, 1); }
const char *output_lshrqi3(rtx *operands, rtx) { return shift_rule(operands, 1, 2); }
const char *output_rotlsi3(rtx *operands, rtx) { return shift_rule(operands, 2, 0); }
const char *output_rotlhi3(rtx *operands, rtx) { return shift_rule(operands, 2, 1); }
const char *output_rotlqi3(rtx *operands, rtx) { return shift_rule(operands, 2, 2); }
const char *output_rotrsi3(rtx *operands, rtx) { return shift_rule(operands, 3, 0); }
const char *output_rotrhi3(rtx *operands, rtx) { return shift_rule(operands, 3, 1); }
const char *output_rotrqi3(rtx *operands, rtx) { return shift_rule(operands, 3, 2); }

const char *output_store_bit(rtx *operands, rtx) {
  clear_cc_status();
  // A value of 1 sets the bit; any other operands[3] selects the clearing instruction. Both change
  // the carry flag alone, which says nothing about the stored value.
  return operands[3] == const1_rtx || (const_int_p(operands[3]) && INTVAL(operands[3]) == 1) ? "bts%L0 %2,%0"
                                                                                            : "btr%L0 %2,%0";
}
// The two complement functions differ in where the bit number is found: operands[1] here,
// operands[2] in the next.
const char *output_complement_bit_count_first(rtx *, rtx) {
  clear_cc_status();
  return "btc%L0 %1,%0";
}
const char *output_complement_bit_count_second(rtx *, rtx) {
  clear_cc_status();
  return "btc%L0 %2,%0";
}

// Bit tests.

const char *output_test_bit(rtx *, rtx) {
  // bt copies the bit into the carry flag, so "zero" shows as carry clear and not in the zero
  // flag. Recording this makes choose() pick the carry forms for equal and not equal.
  cc_status.flags |= CC_ZERO_IN_NOT_CARRY;
  return "bt%L0 %1,%0";
}

namespace {
unsigned field_mask(rtx *operands) {
  int width = INTVAL(operands[1]);
  int pos = INTVAL(operands[2]);
  // Width 3 at position 4 gives 7 shifted by 4, or 0x70. A width of 32 is handled apart because
  // shifting a 32-bit value by 32 is undefined in C++; for the same reason a position of 32 or
  // more yields an empty mask.
  unsigned ones = width >= 32 ? 0xffffffffu : (1u << width) - 1;
  return pos >= 32 ? 0 : ones << pos;
}
}  // namespace

const char *output_test_bit_field_si(rtx *operands, rtx) {
  unsigned mask = field_mask(operands);
  // The mask replaces the width in operands[1], so it has to be computed beforehand. For width 2
  // at position 10 it is 0xc00, which below becomes 0x0c on the second byte of the register.
  operands[1] = gen_int(static_cast<int>(mask));
  if (byte_reg_p(operands[0])) {
    if ((mask & ~0xffu) == 0) {
      cc_status.flags |= CC_VALUE_NOT_NEGATIVE;
      return "test%B0 %1,%b0";
    }
    if ((mask & ~0xff00u) == 0) {
      cc_status.flags |= CC_VALUE_NOT_NEGATIVE;
      operands[1] = gen_int(static_cast<int>(mask >> 8));
      return "test%B0 %1,%h0";
    }
  }
  return "test%L0 %1,%0";
}

// The template that tests the bit-field of operands[0] given by width
// operands[1] and position operands[2], operands[1] becoming the field's
// mask: in a byte register or memory, a test of the one byte that holds the
// field (the flags then say the value is not negative), or of the word or
// long word of memory that holds it; else a test of the long word.
const char *output_test_bit_field_qi(rtx *operands, rtx) {
  unsigned mask = field_mask(operands);
  operands[1] = gen_int(static_cast<int>(mask));
  if (mem_p(operands[0]) || byte_reg_p(operands[0])) {
    if ((mask & ~0xffu) == 0) {
      cc_status.flags |= CC_VALUE_NOT_NEGATIVE;
      return "test%B0 %1,%b0";
    }
    if ((mask & ~0xff00u) == 0) {
      cc_status.flags |= CC_VALUE_NOT_NEGATIVE;
      operands[1] = gen_int(static_cast<int>(mask >> 8));
      if (reg_p(operands[0])) return "test%B0 %1,%h0";
      operands[0] = adj_offsettable_operand(operands[0], 1);
      return "test%B0 %1,%b0";
    }
    if (mem_p(operands[0])) {
      // Width 3 at position 20 gives 0x700000, which lies in byte 2, so the test reads address + 2
      // with mask 0x70.
      for (int byte = 2; byte <= 3; ++byte) {
        if ((mask & ~(0xffu << (8 * byte))) == 0) {
          cc_status.flags |= CC_VALUE_NOT_NEGATIVE;
          operands[1] = gen_int(static_cast<int>(mask >> (8 * byte)));
          operands[0] = adj_offsettable_operand(operands[0], byte);
          return "test%B0 %1,%b0";
        }
      }
      // A field across bytes reads just the bytes that hold it: two of them
      // as a word, three as the long word that ends with them (the field
      // starts in the second byte or later), so that the access stays
      // within the object.
      int first = 0;
      while ((mask & (0xffu << (8 * first))) == 0) ++first;
      // The mask is not zero here, since an empty one was answered by the low-byte test, so both
      // scans end. Width 8 at position 12 gives 0xff000, with first 1 and last 2: a word test at
      // address + 1 with mask 0xff0.
      int last = 3;
      while ((mask & (0xffu << (8 * last))) == 0) --last;
      int start = last - first == 1 ? first : std::max(0, last - 3);
      operands[1] = gen_int(static_cast<int>(mask >> (8 * start)));
      operands[0] = adj_offsettable_operand(operands[0], start);
      if (last - first == 1) return "test%W0 %1,%0";
      return "test%L0 %1,%0";
    }
  }
  return "test%L0 %1,%0";
}

// Set-flag and branch insns: the first column that applies and has an
// entry gives the answer; a null entry in the overflow column is the null
// answer that asks the final pass for the skipped compare.
namespace {
// One row of answers for a condition, with a column for each kind of state the preceding compare
// may have left in the flags.
struct cc_choice {
  const char *zero_in_not_carry;
  const char *ieee_387;
  const char *from_387;
  const char *overflow_unusable;
  bool null_when_overflow_unusable;
  const char *otherwise;
};

const char *choose(const cc_choice &c) {
  int f = cc_prev_status.flags;
  // A null entry does not end the search; it passes on to the next column. That is why the
  // equality rows, which fill only the first and the last column, work for ordinary and 80387
  // flags alike.
  if ((f & CC_ZERO_IN_NOT_CARRY) && c.zero_in_not_carry) return c.zero_in_not_carry;
  if (on(MASK_IEEE_FP) && (f & CC_FROM_80387) && c.ieee_387) return c.ieee_387;
  if ((f & CC_FROM_80387) && c.from_387) return c.from_387;
  // Without a usable overflow flag, "less" and "greater or equal" can still be read from the sign
  // flag alone. "Greater" and "less or equal" also need the zero flag, for which no single signed
  // condition ignores overflow, so they answer null.
  if (f & CC_OVERFLOW_UNUSABLE) {
    if (c.null_when_overflow_unusable) return nullptr;
    if (c.overflow_unusable) return c.overflow_unusable;
  }
  return c.otherwise;
}
}  // namespace

const char *output_seq(rtx *, rtx) { return choose({"setnb %0", nullptr, nullptr, nullptr, false, "sete %0"}); }
const char *output_sne(rtx *, rtx) { return choose({"setb %0", nullptr, nullptr, nullptr, false, "setne %0"}); }
// After an 80387 compare, the result sits in the carry and zero flags, as for unsigned integers,
// hence seta and setb in place of setg and setl. The IEEE column tests the zero flag for several
// relations, so it depends on the compare having encoded the wanted relation there.
const char *output_sgt(rtx *, rtx) { return choose({nullptr, "sete %0", "seta %0", nullptr, true, "setg %0"}); }
const char *output_slt(rtx *, rtx) { return choose({nullptr, "sete %0", "setb %0", "sets %0", false, "setl %0"}); }
const char *output_sge(rtx *, rtx) { return choose({nullptr, "sete %0", "setae %0", "setns %0", false, "setge %0"}); }
const char *output_sle(rtx *, rtx) { return choose({nullptr, "setb %0", "setbe %0", nullptr, true, "setle %0"}); }
const char *output_beq(rtx *, rtx) { return choose({"jnc %l0", nullptr, nullptr, nullptr, false, "je %l0"}); }
const char *output_bne(rtx *, rtx) { return choose({"jc %l0", nullptr, nullptr, nullptr, false, "jne %l0"}); }
const char *output_bgt(rtx *, rtx) { return choose({nullptr, "je %l0", "ja %l0", nullptr, true, "jg %l0"}); }
const char *output_blt(rtx *, rtx) { return choose({nullptr, "je %l0", "jb %l0", "js %l0", false, "jl %l0"}); }
const char *output_bge(rtx *, rtx) { return choose({nullptr, "je %l0", "jae %l0", "jns %l0", false, "jge %l0"}); }
const char *output_ble(rtx *, rtx) { return choose({nullptr, "jb %l0", "jbe %l0", nullptr, true, "jle %l0"}); }
// The reversed branches jump when the relation does not hold. In the IEEE column, each is the
// exact opposite of its direct form, je against jne and jb against jae, so an unordered result
// also takes the jump.
const char *output_bgt_reversed(rtx *, rtx) { return choose({nullptr, "jne %l0", "jbe %l0", nullptr, true, "jle %l0"}); }
const char *output_blt_reversed(rtx *, rtx) { return choose({nullptr, "jne %l0", "jae %l0", "jns %l0", false, "jge %l0"}); }
const char *output_bge_reversed(rtx *, rtx) { return choose({nullptr, "jne %l0", "jb %l0", "js %l0", false, "jl %l0"}); }
const char *output_ble_reversed(rtx *, rtx) { return choose({nullptr, "jae %l0", "ja %l0", nullptr, true, "jg %l0"}); }

// Find first set: the bit number, or -1 for a zero value.

int ffssi_label_number;
// Each counter numbers the labels of one template and is raised after every use, since a repeated
// label would be rejected by the assembler.
int ffshi_label_number;

namespace {
const char *ffs_output(rtx *operands, bool si, int *label_number) {
  // bsf sets the zero flag and leaves no defined result for a zero source. The jump skips the move
  // of -1 when a bit was found: 8 yields 3, and 0 yields -1. operands[2] is overwritten to print
  // that constant.
  operands[2] = constm1_rtx;
  char buf[64];
  output_asm_insn(si ? "bsf%L0 %1,%0" : "bsf%W0 %1,%0", operands);
  std::snprintf(buf, sizeof buf, si ? "jnz %sLFFSSI%d" : "jnz %sLFFSHI%d", "", *label_number);
  output_asm_insn(buf, operands);
  output_asm_insn(si ? "mov%L0 %2,%0" : "mov%W0 %2,%0", operands);
  std::snprintf(buf, sizeof buf, si ? "%sLFFSSI%d:" : "%sLFFSHI%d:", "", *label_number);
  output_asm_insn(buf, operands);
  ++*label_number;
  return "";
}
}  // namespace

const char *output_ffssi2(rtx *operands, rtx) { return ffs_output(operands, true, &ffssi_label_number); }
const char *output_ffshi2(rtx *operands, rtx) { return ffs_output(operands, false, &ffshi_label_number); }

// Jumps.

const char *output_indirect_jump(rtx *, rtx) {
  // The flag state is dropped because what holds at the jump's target is not known from here.
  clear_cc_status();
  return "jmp %*%0";
}
const char *output_tablejump(rtx *, rtx) {
  clear_cc_status();
  return "jmp %*%0";
}

const char *output_add_and_branch(rtx *operands, rtx) {
  clear_cc_status();
  if (operands[2] == constm1_rtx) output_asm_insn("dec%L1 %1", operands);
  else if (operands[2] == const1_rtx) output_asm_insn("inc%L1 %1", operands);
  else output_asm_insn("add%L1 %2,%1", operands);
  // The conditional jump reads the flags of the arithmetic just written, with operands[0] giving
  // the condition and operands[3] the label. Nothing that changes flags may come between the two.
  return "%J0 %l3";
}

const char *output_subtract_and_branch(rtx *operands, rtx) {
  clear_cc_status();
  // The constants are mirrored against the function above: subtracting 1 is dec, subtracting -1 is
  // inc.
  if (operands[2] == const1_rtx) output_asm_insn("dec%L1 %1", operands);
  else if (operands[2] == constm1_rtx) output_asm_insn("inc%L1 %1", operands);
  else output_asm_insn("sub%L1 %2,%1", operands);
  return "%J0 %l3";
}

const char *output_pic_casesi_jump(rtx *operands, rtx) {
  rtx xops[4] = {operands[0], operands[1], operands[2], pic_offset_table_rtx};
  output_asm_insn("mov%L2 %3,%2", xops);
  // Starts from the table base register and subtracts the selected 4-byte entry, so an entry has
  // to hold that base minus the address of its case. The remaining value is the absolute target.
  output_asm_insn("sub%L2 %l1@GOTOFF(%3,%0,4),%2", xops);
  output_asm_insn("jmp %*%2", xops);
  // The alignment setting is an exponent: 4 produces .align 16, and 0 writes no directive.
  if (i386_align_jumps && asm_out_file) std::fprintf(asm_out_file, "\t.align %d\n", 1 << i386_align_jumps);
  return "";
}

}  // namespace compiler

namespace compiler {

// The return insn writes the whole epilogue in its place.
const char *output_return(rtx *, rtx) {
  function_epilogue(asm_out_file, get_frame_size());
  return "";
}

}  // namespace compiler

// Block move, block compare and string length.

namespace compiler {

const char *output_movstrsi(rtx *operands, rtx) {
  output_asm_insn("cld", operands);
  if (GET_CODE(operands[2]) != CONST_INT) std::abort();
  unsigned n = static_cast<unsigned>(INTVAL(operands[2]));
  // The string instructions advance both pointers, so the tail continues where the long words
  // stopped. 11 bytes become a count of 2 for rep movsl, then one movsw and one movsb. Below 4
  // bytes the repeated part is left out. operands[4] must be the register rep counts in.
  if (n & ~3u) {
    rtx xops[2] = {gen_rtx(CONST_INT, VOIDmode, static_cast<int>(n >> 2)), operands[4]};
    output_asm_insn("mov%L1 %0,%1", xops);
    output_asm_insn("rep\n\tmovsl", xops);
  }
  if (n & 2) output_asm_insn("movsw", operands);
  if (n & 1) output_asm_insn("movsb", operands);
  return "";
}

const char *output_cmpstrsi(rtx *operands, rtx) {
  rtx label = gen_label_rtx();
  rtx xops[4];
  output_asm_insn("cld", operands);
  // This clears the result for the equal case and also sets the zero flag. With a count of zero,
  // repz compares nothing and leaves the flags alone, so the je then correctly reports equality.
  output_asm_insn("xor%L0 %0,%0", operands);
  output_asm_insn("repz\n\tcmps%B2", operands);
  xops[0] = label;
  output_asm_insn("je %l0", xops);
  xops[0] = operands[0];
  // The pointers have already moved past the differing byte, so it is read again at -1. The bytes
  // are widened without sign and subtracted: 97 against 99 gives -2. operands[3] is overwritten as
  // a scratch register for this.
  xops[1] = gen_rtx(MEM, QImode, gen_rtx(PLUS, SImode, operands[1], constm1_rtx));
  xops[2] = gen_rtx(MEM, QImode, gen_rtx(PLUS, SImode, operands[2], constm1_rtx));
  xops[3] = operands[3];
  output_asm_insn("movz%B1%L0 %1,%0", xops);
  output_asm_insn("movz%B2%L3 %2,%3", xops);
  output_asm_insn("sub%L0 %3,%0", xops);
  if (asm_out_file) std::fprintf(asm_out_file, ".%s%d:\n", "L", CODE_LABEL_NUMBER(label));
  return "";
}

const char *output_cmpstr_cc(rtx *operands, rtx) {
  cc_status.flags |= CC_UNSIGNED_ONLY;
  output_asm_insn("cld", operands);
  rtx xops[2] = {gen_rtx(REG, QImode, 0), const0_rtx};
  // Testing %al against 0 sets the zero flag without changing a register, so a comparison of
  // length zero counts as equal. The bytes compare as unsigned, which CC_UNSIGNED_ONLY passes on
  // to the user of the flags.
  output_asm_insn("test%B0 %1,%0", xops);
  return "repz\n\tcmps%B2";
}

const char *output_strlensi(rtx *operands, rtx) {
  output_asm_insn("cld", operands);
  rtx xops[2] = {operands[0], constm1_rtx};
  // Starting the counter at -1 lets the scan run until the byte is found. Each byte read lowers it
  // by one, so a 3-character string, with its terminator, leaves -5, which is -(length + 2) and
  // not yet the length.
  output_asm_insn("mov%L0 %1,%0", xops);
  return "repnz\n\tscas%B2";
}

}  // namespace compiler

// Calls: through a register or memory operand, or of a constant address.

namespace compiler {

const char *output_call(rtx *operands, rtx) {
  if (GET_CODE(operands[0]) == MEM && !CONSTANT_ADDRESS_P(XEXP(operands[0], 0))) {
    // The operand is a memory reference whose address is the function. For a computed address, the
    // outer reference is removed, so that the indirect call goes through the value itself.
    operands[0] = XEXP(operands[0], 0);
    return "call %*%0";
  }
  return "call %P0";
}


const char *output_call_value(rtx *operands, rtx) {
  // The same choice as in output_call, with the callee one place later because operands[0] is the
  // result. The call is written here, so the returned template is empty.
  if (GET_CODE(operands[1]) == MEM && !CONSTANT_ADDRESS_P(XEXP(operands[1], 0))) {
    operands[1] = XEXP(operands[1], 0);
    output_asm_insn("call %*%1", operands);
  } else {
    output_asm_insn("call %P1", operands);
  }
  return "";
}


}  // namespace compiler

namespace compiler {

// HImode multiplication by 128, with the constant in a register.
const char *output_mulhi3_by_128(rtx *, rtx) { return "imul%W0 %2,%0"; }

// Output functions that always answer one template.
const char *output_pushqi_immediate(rtx *, rtx) { return "push%W0 %1"; }
const char *output_extendqisi2(rtx *, rtx) { return "movs%B0%L0 %1,%0"; }
// These two-operand forms do not mention operands[1]; its value must already be in operands[0].
const char *output_subsi3(rtx *, rtx) { return "sub%L0 %2,%0"; }
const char *output_subhi3(rtx *, rtx) { return "sub%W0 %2,%0"; }
const char *output_subqi3(rtx *, rtx) { return "sub%B0 %2,%0"; }
const char *output_mulsi3_by_128(rtx *, rtx) { return "imul%L0 %2,%0"; }
// The one-operand byte forms use fixed registers: the product of %al and operands[2] goes to %ax.
// The byte divisions below take the dividend from %ax and leave the quotient in %al and the
// remainder in %ah.
const char *output_umulqihi3(rtx *, rtx) { return "mul%B0 %2"; }
const char *output_mulqihi3(rtx *, rtx) { return "imul%B0 %2"; }
const char *output_divqi3(rtx *, rtx) { return "idiv%B0 %2"; }
const char *output_udivqi3(rtx *, rtx) { return "div%B0 %2"; }
const char *output_andqi3(rtx *, rtx) { return "and%B0 %2,%0"; }
const char *output_iorqi3(rtx *, rtx) { return "or%B0 %2,%0"; }
const char *output_xorqi3(rtx *, rtx) { return "xor%B0 %2,%0"; }

}  // namespace compiler
