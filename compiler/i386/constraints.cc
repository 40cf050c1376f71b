// Constraint checking (which alternative of a pattern the operands satisfy)
// and the operands of asm statements.
#include <cstring>

#include "compiler/core/flags.h"
#include "compiler/core/upcalls.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

namespace {

// Tests the operands of a recognised insn against its constraint strings, one alternative at a
// time, and takes asm bodies apart into operand lists. The insn side reads recog_operand, which
// must hold the insn's operands before the call, and reports its choice in which_alternative. The
// asm side rests on asm_outputs, which classifies the body; counting and decoding both ask it
// first and give up on a negative answer.
enum operand_kind { OP_IN, OP_OUT, OP_INOUT };

// Whether the memory letter of form F accepts OP at strictness STRICT.
bool memory_letter_accepts(memory_form f, rtx op, int strict) {
  switch (f) {
    case memory_form::any:
      // At negative strictness a constant passes too, because it can still be put in memory. A
      // pseudo passes while reload runs, as one without a hard register lives in a stack slot.
      return GET_CODE(op) == MEM || (strict < 0 && CONSTANT_P(op)) || (reload_in_progress && pseudo_p(op));
    case memory_form::offsettable:
      return (strict > 0 && offsettable_memref_p(op)) || (strict == 0 && offsettable_nonstrict_memref_p(op)) ||
             (strict < 0 && (CONSTANT_P(op) || GET_CODE(op) == MEM)) || (reload_in_progress && pseudo_p(op));
    case memory_form::not_offsettable: return GET_CODE(op) == MEM && !offsettable_memref_p(op);
    case memory_form::auto_dec:
    case memory_form::auto_inc: return auto_address_fits(f, op);
    case memory_form::none: return false;
  }
  return false;
}

}  // namespace

// Returns 1 with which_alternative at the first alternative that all operands satisfy, or 0 when
// there is none. Positive STRICT wants the operands to fit as they are, zero also lets a pseudo
// stand for a register class, and negative is the loosest. An insn without operands or
// alternatives succeeds with which_alternative left as it was.
int constrain_operands(int insn_code_num, int strict) {
  init_insn_tables();
  int noperands = insn_n_operands[insn_code_num];
  int nalternatives = insn_n_alternatives[insn_code_num];
  if (noperands == 0 || nalternatives == 0) return 1;
  // Whole rows, so that the copies are a few fixed-size moves.
  const char *constraints[MAX_RECOG_OPERANDS];
  std::memcpy(constraints, insn_operand_constraint[insn_code_num], sizeof constraints);
  signed char matching[MAX_RECOG_OPERANDS];
  std::memset(matching, -1, sizeof matching);
  unsigned char kind[MAX_RECOG_OPERANDS] = {};
  static_assert(OP_IN == 0);
  int earlyclobber[MAX_RECOG_OPERANDS];
  for (which_alternative = 0; which_alternative < nalternatives; ++which_alternative) {
    bool lose = false;
    bool any_earlyclobber = false;
    int funny_match[MAX_RECOG_OPERANDS][2];
    int n_funny = 0;
    for (int opno = 0; opno < noperands; ++opno) {
      machine_mode mode = GET_MODE(recog_operand[opno]);
      int offset;
      rtx op = letter_operand(recog_operand[opno], offset);
      const char *p = constraints[opno];
      bool win = false;
      earlyclobber[opno] = 0;
      if (*p == 0 || *p == ',') win = true;
      char c;
      while ((c = *p) != 0 && c != ',') {
        ++p;
        const constraint_letter &l = constraint_letter_of(c);
        switch (l.role) {
          case constraint_role::modifier:
            switch (l.modifier) {
              case constraint_modifier::output: kind[opno] = OP_OUT; break;
              case constraint_modifier::in_out: kind[opno] = OP_INOUT; break;
              case constraint_modifier::earlyclobber:
                earlyclobber[opno] = 1;
                any_earlyclobber = true;
                break;
              case constraint_modifier::skip_rest:
                while (*p && *p != ',') ++p;
                break;
              default: break;
            }
            break;
          case constraint_role::matching: {
            int d = l.digit;
            int val = strict < 0 ? 1 : operands_match_p(recog_operand[d], recog_operand[opno]);
            matching[opno] = static_cast<signed char>(d);
            matching[d] = static_cast<signed char>(opno);
            if (val) win = true;
            // A result of 2 calls for operand d to be replaced by this one. The pair is only noted
            // here, because the alternative may still fail and recog_operand must then be
            // unchanged.
            if (val == 2 && strict > 0 && n_funny < MAX_RECOG_OPERANDS) {
              funny_match[n_funny][0] = d;
              funny_match[n_funny][1] = opno;
              ++n_funny;
            }
            break;
          }
          case constraint_role::address:
            if (strict <= 0 || strict_memory_address_p(insn_operand_mode[insn_code_num][opno], op)) win = true;
            break;
          case constraint_role::general:
            if (strict < 0 || GET_CODE(op) != REG || (reload_in_progress && pseudo_p(op)) ||
                reg_fits_class_p(op, constraint_class(l), offset, mode))
              win = true;
            break;
          case constraint_role::memory:
            if (memory_letter_accepts(l.memory, op, strict)) win = true;
            break;
          case constraint_role::anything: win = true; break;
          case constraint_role::constant:
            if (constant_fits(l, op)) win = true;
            break;
          case constraint_role::register_class:
            if (strict < 0 || (strict == 0 && (pseudo_p(op) || GET_CODE(op) == SCRATCH)) ||
                (GET_CODE(op) == REG && reg_fits_class_p(op, constraint_class(l), offset, mode)))
              win = true;
            break;
          case constraint_role::separator: break;
        }
      }
      if (*p == ',') ++p;
      // Keeps the place for the next alternative: after the first pass over "r,m" the pointer
      // stands at "m". A failed operand therefore only sets lose; leaving the loop early would put
      // the remaining operands one alternative behind.
      constraints[opno] = p;
      if (!win) lose = true;
    }
    if (!lose && strict > 0 && any_earlyclobber) {
      for (int e = 0; e < noperands && !lose; ++e) {
        if (!earlyclobber[e] || GET_CODE(recog_operand[e]) != REG) continue;
        for (int o = 0; o < noperands; ++o) {
          if (o == e) continue;
          rtx oop = recog_operand[o];
          if (!(GET_CODE(oop) == MEM || kind[o] != OP_OUT) || *constraints[o] == 0) continue;
          // An input tied to this output by a matching digit is meant to be the same register, so
          // that overlap is no conflict.
          if (matching[o] == e && rtx_equal_p(oop, recog_operand[e])) continue;
          if (!safe_from_earlyclobber(oop, recog_operand[e])) {
            lose = true;
            break;
          }
        }
      }
    }
    if (!lose) {
      for (int k = n_funny - 1; k >= 0; --k) recog_operand[funny_match[k][0]] = recog_operand[funny_match[k][1]];
      return 1;
    }
  }
  // Starts again from the first alternative at the loosest level. A memory operand under the lone
  // letter "r" fails at 0 but passes at -1, so the insn still counts as matched and reload can
  // load the operand.
  if (strict == 0) return constrain_operands(insn_code_num, -1);
  return 0;
}

// Asm statements with operands.

namespace {
// The form of an asm body, as counted by asm_noperands.
int asm_outputs(rtx body) {
  // The result is -1 for a body of no accepted form, while 0 is a valid asm without outputs, so
  // callers must test for negative.
  if (GET_CODE(body) == ASM_OPERANDS) return 0;
  if (GET_CODE(body) == SET && GET_CODE(SET_SRC(body)) == ASM_OPERANDS) return 1;
  if (GET_CODE(body) == PARALLEL && GET_CODE(XVECEXP(body, 0, 0)) == SET &&
      GET_CODE(SET_SRC(XVECEXP(body, 0, 0))) == ASM_OPERANDS) {
    int n = XVECLEN(body, 0);
    // Trailing clobbers are not outputs: with two sets and one clobber, n is 3, last_set drops
    // from 2 to 1 and the result is 2.
    int last_set = n - 1;
    while (last_set > 0 && GET_CODE(XVECEXP(body, 0, last_set)) == CLOBBER) --last_set;
    // The outputs of one asm share a single input vector, compared by pointer; a set with an equal
    // but separate vector gets the body rejected.
    rtvec inputs = XVEC(SET_SRC(XVECEXP(body, 0, 0)), 3);
    for (int i = 0; i <= last_set; ++i) {
      rtx e = XVECEXP(body, 0, i);
      if (GET_CODE(e) != SET || GET_CODE(SET_SRC(e)) != ASM_OPERANDS || XVEC(SET_SRC(e), 3) != inputs) return -1;
    }
    return last_set + 1;
  }
  if (GET_CODE(body) == PARALLEL && GET_CODE(XVECEXP(body, 0, 0)) == ASM_OPERANDS) {
    for (int i = 1; i < XVECLEN(body, 0); ++i)
      if (GET_CODE(XVECEXP(body, 0, i)) != CLOBBER) return -1;
    return 0;
  }
  return -1;
}

// Call it only after asm_outputs has accepted the body, since the source of a SET is returned
// unchecked.
rtx first_asm_operands(rtx body) {
  switch (GET_CODE(body)) {
    case ASM_OPERANDS: return body;
    case SET: return SET_SRC(body);
    case PARALLEL: {
      rtx e = XVECEXP(body, 0, 0);
      return GET_CODE(e) == SET ? SET_SRC(e) : e;
    }
    default: return nullptr;
  }
}
}  // namespace

// Slots of an ASM_OPERANDS: template 0, output constraint 1, output
// number 2, input vector 3, input constraint vector 4.
int count_asm_operands(rtx body) {
  int outputs = asm_outputs(body);
  if (outputs < 0) return -1;
  return outputs + XVECLEN(first_asm_operands(body), 3);
}

// Fills the arrays with the outputs first and then the inputs, and returns the template, or null
// when the body is not an asm. A null array is skipped; the others need room for every operand, as
// no length is checked. A store through an operand_locs entry changes the insn itself.
const char *decode_asm_operands(rtx body, rtx *operands, rtx **operand_locs, const char **constraints,
                                machine_mode *modes) {
  int outputs = asm_outputs(body);
  if (outputs < 0) return nullptr;
  rtx asmop = first_asm_operands(body);
  for (int i = 0; i < outputs; ++i) {
    rtx set = GET_CODE(body) == SET ? body : XVECEXP(body, 0, i);
    if (operands) operands[i] = SET_DEST(set);
    if (operand_locs) operand_locs[i] = &SET_DEST(set);
    if (constraints) constraints[i] = XSTR(SET_SRC(set), 1);
    if (modes) modes[i] = GET_MODE(SET_DEST(set));
  }
  int ninputs = XVECLEN(asmop, 3);
  for (int i = 0; i < ninputs; ++i) {
    if (operands) operands[outputs + i] = XVECEXP(asmop, 3, i);
    if (operand_locs) operand_locs[outputs + i] = &XVECEXP(asmop, 3, i);
    if (constraints) constraints[outputs + i] = XSTR(XVECEXP(asmop, 4, i), 0);
    // The mode comes from the constraint element, because a constant input such as a const_int
    // carries VOIDmode and could not tell its width.
    if (modes) modes[outputs + i] = GET_MODE(XVECEXP(asmop, 4, i));
  }
  return XSTR(asmop, 0);
}

int check_asm_operands(rtx body) {
  int n = asm_noperands(body);
  if (n < 0) return 0;
  if (n == 0) return 1;
  rtx operands[MAX_RECOG_OPERANDS * 3];
  // Must come before the decoding, which would otherwise write past the array.
  if (n > MAX_RECOG_OPERANDS * 3) return 0;
  decode_asm_operands(body, operands, nullptr, nullptr, nullptr);
  for (int i = 0; i < n; ++i)
    if (!general_operand(operands[i], VOIDmode)) return 0;
  return 1;
}

}  // namespace compiler
