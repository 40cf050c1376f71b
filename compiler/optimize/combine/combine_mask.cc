// Masking and shift simplification: merging the pending outer operations
// that a shift simplification moves outward.
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/optimize/simplify.h"

namespace compiler {

// Merges the operation OP1 with constant CONST1, applied first, into the
// pending outer operation *POP0 with *PCONST0 (AND, IOR, XOR, PLUS or NEG;
// NIL for none, SET for "the result is the constant"), in MODE. On success
// writes the single equivalent operation and constant back, setting
// *PCOMP_P when the operand must also be complemented, and returns true;
// returns false, changing nothing, when the pair has no single form.
bool merge_outer_ops(rtx_code *pop0, int *pconst0, rtx_code op1, int const1, machine_mode mode,
                     int *pcomp_p) {
  rtx_code op0 = *pop0;
  // Constants are words; sums wrap, computed unsigned.
  unsigned c0 = static_cast<unsigned>(*pconst0);
  unsigned c1 = static_cast<unsigned>(const1);
  unsigned mask = combine_mode_mask(mode);
  bool comp = false;

  if (GET_MODE_BITSIZE(mode) < 32) {
    c0 &= mask;
    c1 &= mask;
  }
  // The outer AND keeps only its bits of the inner constant.
  if (op0 == AND) c1 &= c0;

  if (op1 == NIL || op0 == SET) return true;

  if (op0 == NIL) {
    op0 = op1;
    c0 = c1;
  } else if (op0 == op1) {
    switch (op0) {
      case AND: c0 &= c1; break;
      case IOR: c0 |= c1; break;
      case XOR: c0 ^= c1; break;
      case PLUS: c0 += c1; break;
      case NEG: op0 = NIL; break;
      default: break;
    }
  } else if (op0 == PLUS || op1 == PLUS || op0 == NEG || op1 == NEG || c0 != c1) {
    return false;
  } else if (op0 == IOR && op1 == AND) {
    op0 = SET;  // (a & c) | c = c
  } else if (op0 == XOR && op1 == AND) {
    op0 = AND;  // (a & c) ^ c = ~a & c
    comp = true;
  } else if (op0 == XOR && op1 == IOR) {
    op0 = AND;  // (a | c) ^ c = a & ~c
    c0 = ~c0;
  } else if (op0 == AND && op1 == IOR) {
    op0 = SET;  // (a | c) & c = c
  } else if (op0 == AND && op1 == XOR) {
    comp = true;  // (a ^ c) & c = ~a & c
  }
  // (a ^ c) | c = a | c needs no change.

  // Operations that do nothing.
  c0 &= mask;
  if (c0 == 0 && (op0 == IOR || op0 == XOR || op0 == PLUS))
    op0 = NIL;
  else if (c0 == 0 && op0 == AND)
    op0 = SET;
  else if (c0 == mask && op0 == AND)
    op0 = NIL;

  *pop0 = op0;
  *pconst0 = static_cast<int>(c0);
  if (comp) *pcomp_p = 1;
  return true;
}

}  // namespace compiler

namespace compiler::comb {

namespace {

// Whether the target has an instruction for code in mode.
bool have_insn_for(rtx_code code, machine_mode mode) {
  optab op = code_to_optab[code];
  return op != nullptr && op->handlers[mode].insn_code != NO_INSN_CODE;
}

int shift_depth = 0;

}  // namespace

namespace {

// One expression being forced to a mode and a mask of wanted bits: the
// expression as the rules so far left it and its code and mode, the mode
// and mask asked for, the register its value may be known to be, whether
// only the selected bits matter (and whether they still do for the
// operands), the mode the operation is done in, the mask widened to every
// bit up to its highest (for operations whose low bits depend on lower
// bits only), and the bits of the expression that may be nonzero.
struct mask_job {
  rtx x;
  rtx_code code;
  machine_mode mode;
  unsigned mask;
  rtx reg;
  int just_select;
  int next_select;
  machine_mode xmode;
  machine_mode op_mode;
  unsigned fuller_mask;
  unsigned nonzero = 0;

  mask_job(rtx x_, machine_mode mode_, unsigned mask_, rtx reg_, int just_select_);

  rtx settled_by_bits();
  rtx by_code();
  void binop(unsigned mk);
  void unop(unsigned mk);
  void mask_and();
  void mask_lshiftrt();
  rtx mask_ashiftrt();
};

mask_job::mask_job(rtx x_, machine_mode mode_, unsigned mask_, rtx reg_, int just_select_)
    : x(x_), code(GET_CODE(x_)), mode(mode_), mask(mask_), reg(reg_), just_select(just_select_) {
  next_select = just_select || code == XOR || code == NOT || code == NEG;
  xmode = GET_MODE(x);
  op_mode = GET_MODE_CLASS(mode) == GET_MODE_CLASS(xmode) && have_insn_for(code, mode) ? mode : xmode;
  // A right shift is done in its own mode: a narrower one loses the bits
  // that come down, a wider one brings undefined bits down.
  if ((code == LSHIFTRT || code == ASHIFTRT) && mode_bits(mode) != mode_bits(xmode)) op_mode = xmode;

  if (op_mode != VOIDmode) mask &= combine_mode_mask(op_mode);
  fuller_mask = op_mode != VOIDmode && mode_bits(op_mode) < 32 ? low_bits(floor_log2_u(mask) + 1) : ~0u;
}

// What the known bits settle without a rule of the code: zero when no
// wanted bit can be set, a constant masked, a narrower value whose every
// bit is wanted, a value with no unwanted bit. Null when nothing is
// settled.
rtx mask_job::settled_by_bits() {
  nonzero = nonzero_bits(x, mode);
  if (!just_select && (nonzero & mask) == 0) return const0_rtx;

  if (code == CONST_INT) return const_in_mode(static_cast<unsigned>(INTVAL(x)) & mask, mode);

  if (xmode != VOIDmode && GET_MODE_SIZE(xmode) < GET_MODE_SIZE(mode) &&
      (combine_mode_mask(xmode) & ~mask) == 0)
    return gen_lowpart_for_combine(mode, x);

  if (xmode == mode && code != SUBREG && (nonzero & ~mask) == 0) return x;
  return nullptr;
}

// The operation of the code on its operands forced to mask MK.
void mask_job::binop(unsigned mk) {
  rtx op0 = gen_lowpart_for_combine(op_mode, force_to_mode(XEXP(x, 0), mode, mk, reg, next_select));
  rtx op1 = gen_lowpart_for_combine(op_mode, force_to_mode(XEXP(x, 1), mode, mk, reg, next_select));
  if (GET_CODE(op1) == CONST_INT && (code == IOR || code == XOR) &&
      (static_cast<unsigned>(INTVAL(op1)) & mk) != 0)
    op1 = const_in_mode(static_cast<unsigned>(INTVAL(op1)) & mk, op_mode);
  if (op_mode != GET_MODE(x) || op0 != XEXP(x, 0) || op1 != XEXP(x, 1))
    x = gen_binary(code, op_mode, op0, op1);
}

// The operation of the code on its operand forced to mask MK.
void mask_job::unop(unsigned mk) {
  rtx op0 = gen_lowpart_for_combine(op_mode, force_to_mode(XEXP(x, 0), mode, mk, reg, next_select));
  if (op_mode != GET_MODE(x) || op0 != XEXP(x, 0)) x = gen_unary(code, op_mode, op_mode, op0);
}

// An AND with a constant loses the bits the mask does not want, and the
// constant may become a cheaper one.
void mask_job::mask_and() {
  if (GET_CODE(XEXP(x, 1)) == CONST_INT) {
    x = simplify_and_const_int(x, op_mode, XEXP(x, 0),
                               mask & static_cast<unsigned>(INTVAL(XEXP(x, 1))));
    if (GET_CODE(x) != AND) return;
    if (GET_CODE(XEXP(x, 1)) == CONST_INT && static_cast<unsigned>(INTVAL(XEXP(x, 1))) == mask)
      x = XEXP(x, 0);
    if (GET_CODE(x) == AND && GET_CODE(XEXP(x, 1)) == CONST_INT &&
        combine_mode_mask(GET_MODE(x)) != mask && mode_bits(GET_MODE(x)) <= 32) {
      machine_mode am = GET_MODE(x);
      unsigned cval = static_cast<unsigned>(INTVAL(XEXP(x, 1))) | (combine_mode_mask(am) & ~mask);
      int w = mode_bits(am);
      if (w < 32 && (cval & bitw(w - 1))) cval |= ~combine_mode_mask(am);
      rtx y = gen_binary(AND, am, XEXP(x, 0), gen_int(cval));
      if (rtx_cost(y, SET) < rtx_cost(x, SET)) x = y;
    }
    return;
  }
  binop(mask);
}

// A logical right shift by a constant: its operand forced to the mask
// shifted up.
void mask_job::mask_lshiftrt() {
  rtx n = XEXP(x, 1);
  if (GET_CODE(n) == CONST_INT && INTVAL(n) >= 0 && INTVAL(n) < 32 && mode_bits(op_mode) <= 32) {
    unsigned inner_mask = mask << INTVAL(n);
    if (mode_bits(op_mode) < 32 && (inner_mask & ~combine_mode_mask(op_mode)) != 0)
      op_mode = GET_MODE(x);
    rtx inner = force_to_mode(XEXP(x, 0), op_mode, inner_mask, reg, next_select);
    if (GET_MODE(x) != op_mode || inner != XEXP(x, 0)) x = gen_binary(LSHIFTRT, op_mode, inner, n);
  }
  // The masked shift gives only copies of the sign bit, so a shift that
  // brings k copies down does as well; but only when the k bits the
  // mask keeps all lie below the top of the mode: past it the original
  // shift brings in zeros, not copies ((lshiftrt (not y) 31) under a
  // 16-bit mask is 0 or 1, never 0xffff).
  int k = exact_log2_u(mask + 1);
  if (GET_CODE(x) == LSHIFTRT && GET_CODE(XEXP(x, 1)) == CONST_INT && k >= 0 &&
      GET_MODE(XEXP(x, 0)) != VOIDmode) {
    int copies = num_sign_bit_copies(XEXP(x, 0), GET_MODE(XEXP(x, 0)));
    int bs = mode_bits(GET_MODE(x));
    long long n2 = INTVAL(XEXP(x, 1));
    if (n2 + copies >= bs && n2 + k <= bs && copies >= k && bs - k >= 0)
      x = gen_binary(LSHIFTRT, GET_MODE(x), XEXP(x, 0), gen_int(static_cast<unsigned>(bs - k)));
  }
}

// An arithmetic right shift becomes a logical one where only bits below
// the copies of the sign bit (or one copy) are wanted. The result when a
// rule settles it, else null.
rtx mask_job::mask_ashiftrt() {
  machine_mode am = GET_MODE(x);
  int bs = mode_bits(am);
  if (bs <= 32 && mask == bitw(bs - 1))
    return force_to_mode(XEXP(x, 0), mode, mask, reg, next_select);
  rtx n = XEXP(x, 1);
  if (GET_CODE(n) == CONST_INT && INTVAL(n) >= 0 && INTVAL(n) < 32) {
    int c = INTVAL(n);
    unsigned nzx;
    if (bs <= 32) {
      nzx = combine_mode_mask(am) >> c;
    } else {
      nzx = ~0u >> c;
      if (bs - c < 32) nzx >>= c + 32 - bs;
    }
    // A mask that reaches into the copies of the sign bit and is one bit
    // wants a copy of the sign bit alone.
    int i = -1;
    if ((mask & ~nzx) == 0 || (i = exact_log2_u(mask)) >= 0) {
      x = simplify_shift_const(x, LSHIFTRT, am, XEXP(x, 0), i < 0 ? c : bs - 1 - i);
      if (GET_CODE(x) != ASHIFTRT) return force_to_mode(x, mode, mask, reg, next_select);
    }
  }
  if (mask == 1 && GET_CODE(x) == ASHIFTRT)
    x = gen_binary(LSHIFTRT, GET_MODE(x), XEXP(x, 0), XEXP(x, 1));
  if ((GET_CODE(x) == LSHIFTRT || GET_CODE(x) == ASHIFTRT) && GET_CODE(XEXP(x, 1)) == CONST_INT &&
      INTVAL(XEXP(x, 1)) >= 0 &&
      INTVAL(XEXP(x, 1)) <= mode_bits(GET_MODE(x)) - 1 - floor_log2_u(mask) &&
      GET_CODE(XEXP(x, 0)) == ASHIFT && GET_CODE(XEXP(XEXP(x, 0), 1)) == CONST_INT &&
      INTVAL(XEXP(XEXP(x, 0), 1)) == INTVAL(XEXP(x, 1)))
    return force_to_mode(XEXP(XEXP(x, 0), 0), mode, mask, reg, next_select);
  return nullptr;
}

// The rules of the code.
rtx mask_job::by_code() {
  switch (code) {
    case CLOBBER:
      return x;
    case USE:
      if ((mask & ~combine_mode_mask(GET_MODE(XEXP(x, 0)))) == 0)
        return force_to_mode(XEXP(x, 0), mode, mask, reg, next_select);
      break;
    case SIGN_EXTEND:
    case ZERO_EXTEND:
    case ZERO_EXTRACT:
    case SIGN_EXTRACT:
      x = expand_compound_operation(x);
      if (GET_CODE(x) != code) return force_to_mode(x, mode, mask, reg, next_select);
      break;
    case REG:
      if (reg && (same_value(get_last_value(reg), x) || same_value(reg, get_last_value(x))))
        x = reg;
      break;
    case SUBREG:
      if (subreg_lowpart_p(x) &&
          (GET_MODE_SIZE(xmode) < GET_MODE_SIZE(GET_MODE(SUBREG_REG(x))) ||
           (mask & combine_mode_mask(xmode) & ~combine_mode_mask(GET_MODE(SUBREG_REG(x)))) == 0))
        return force_to_mode(SUBREG_REG(x), mode, mask, reg, next_select);
      break;
    case AND:
      mask_and();
      break;
    case PLUS: {
      unsigned smask = mask;
      int mw = mode_bits(mode);
      if (mw < 32 && (mask & bitw(mw - 1))) smask |= ~combine_mode_mask(mode);
      if (GET_CODE(XEXP(x, 1)) == CONST_INT && exact_log2_u(0u - smask) >= 0 &&
          (nonzero_bits(XEXP(x, 0), mode) & ~mask) == 0 &&
          (static_cast<unsigned>(INTVAL(XEXP(x, 1))) & ~mask) != 0)
        return force_to_mode(
            plus_constant_wide(XEXP(x, 0), static_cast<int>(static_cast<unsigned>(INTVAL(XEXP(x, 1))) & mask)),
            mode, mask, reg, next_select);
      binop(fuller_mask);
      break;
    }
    case MINUS:
    case MULT:
      binop(fuller_mask);
      break;
    case IOR:
    case XOR:
      binop(mask);
      break;
    case ASHIFT: {
      rtx n = XEXP(x, 1);
      bool const_count = GET_CODE(n) == CONST_INT && INTVAL(n) >= 0 && INTVAL(n) < mode_bits(mode);
      if (!const_count && !(GET_MODE(n) != VOIDmode &&
                            nonzero_bits(n, GET_MODE(n)) < static_cast<unsigned>(mode_bits(mode))))
        break;
      unsigned mk = GET_CODE(n) == CONST_INT && INTVAL(n) >= 0 && INTVAL(n) < mode_bits(op_mode) &&
                            mode_bits(op_mode) <= 32
                        ? mask >> INTVAL(n)
                        : fuller_mask;
      rtx op0 = gen_lowpart_for_combine(op_mode, force_to_mode(XEXP(x, 0), op_mode, mk, reg, next_select));
      if (op_mode != GET_MODE(x) || op0 != XEXP(x, 0)) x = gen_binary(ASHIFT, op_mode, op0, n);
      break;
    }
    case LSHIFTRT:
      mask_lshiftrt();
      break;
    case ASHIFTRT:
      if (rtx r = mask_ashiftrt()) return r;
      break;
    case ROTATE:
    case ROTATERT:
      if (GET_CODE(XEXP(x, 1)) == CONST_INT && INTVAL(XEXP(x, 1)) >= 0) {
        rtx t = simplify_binary_operation(code == ROTATE ? ROTATERT : ROTATE, GET_MODE(x),
                                          gen_int(mask), XEXP(x, 1));
        if (t && GET_CODE(t) == CONST_INT)
          record_change(&XEXP(x, 0), force_to_mode(XEXP(x, 0), GET_MODE(x),
                                                   static_cast<unsigned>(INTVAL(t)), reg, next_select));
      }
      break;
    case NEG:
      if (mask == 1) return force_to_mode(XEXP(x, 0), mode, mask, reg, just_select);
      unop(fuller_mask);
      break;
    case NOT: {
      rtx y = XEXP(x, 0);
      if (GET_CODE(y) == LSHIFTRT && GET_CODE(XEXP(y, 1)) == CONST_INT && INTVAL(XEXP(y, 1)) >= 0 &&
          INTVAL(XEXP(y, 1)) < 32 &&
          floor_log2_u(mask) + INTVAL(XEXP(y, 1)) < mode_bits(GET_MODE(x))) {
        machine_mode nm = GET_MODE(x);
        rtx t = gen_binary(XOR, nm, XEXP(y, 0), gen_int(mask << INTVAL(XEXP(y, 1))));
        x = gen_binary(LSHIFTRT, nm, t, XEXP(y, 1));
        return force_to_mode(x, mode, mask, reg, next_select);
      }
      unop(mask);
      break;
    }
    case NE:
      if ((mask & ~1u) == 0 && XEXP(x, 1) == const0_rtx &&
          (nonzero_bits(XEXP(x, 0), mode) & ~mask) == 0)
        return force_to_mode(XEXP(x, 0), mode, mask, reg, next_select);
      break;
    case IF_THEN_ELSE:
      record_change(&XEXP(x, 1), gen_lowpart_for_combine(
                                     GET_MODE(x), force_to_mode(XEXP(x, 1), mode, mask, reg, next_select)));
      record_change(&XEXP(x, 2), gen_lowpart_for_combine(
                                     GET_MODE(x), force_to_mode(XEXP(x, 2), mode, mask, reg, next_select)));
      break;
    default:
      break;
  }
  return gen_lowpart_for_combine(mode, x);
}

}  // namespace

rtx force_to_mode(rtx x, machine_mode mode, unsigned mask, rtx reg, int just_select) {
  if (GET_CODE(x) == CALL) return x;
  mask_job m(x, mode, mask, reg, just_select);
  if (rtx settled = m.settled_by_bits()) return settled;
  return m.by_code();
}

rtx simplify_and_const_int(rtx x, machine_mode mode, rtx varop, unsigned constop) {
  varop = force_to_mode(varop, mode, constop, nullptr, 0);
  if (GET_CODE(varop) == CLOBBER) return varop;
  if (GET_CODE(varop) == CONST_INT)
    return const_in_mode(static_cast<unsigned>(INTVAL(varop)) & constop, mode);

  unsigned nonzero = nonzero_bits(varop, mode) & combine_mode_mask(mode);
  constop &= nonzero;
  if (constop == 0) return const0_rtx;

  int i;
  if (GET_CODE(varop) == NEG && nonzero_bits(XEXP(varop, 0), mode) == 1 &&
      (i = exact_log2_u(constop)) >= 0)
    return simplify_shift_const(nullptr, ASHIFT, mode, XEXP(varop, 0), i);

  if (GET_CODE(varop) == IOR || GET_CODE(varop) == XOR) {
    machine_mode vm = GET_MODE(varop);
    rtx op1 = simplify_and_const_int(nullptr, vm, XEXP(varop, 1), constop);
    rtx op0 = simplify_and_const_int(nullptr, vm, XEXP(varop, 0), constop);
    return gen_lowpart_for_combine(mode, apply_distributive_law(gen_binary(GET_CODE(varop), vm, op0, op1)));
  }

  if (x && GET_CODE(XEXP(x, 0)) == SUBREG && GET_MODE(XEXP(x, 0)) == mode &&
      SUBREG_REG(XEXP(x, 0)) == varop)
    varop = XEXP(x, 0);
  else
    varop = gen_lowpart_for_combine(mode, varop);
  if (GET_CODE(varop) == CLOBBER) return x ? x : varop;

  if (constop == nonzero) return varop;
  if (x == nullptr || GET_CODE(x) != AND || GET_MODE(x) != mode)
    return gen_binary(AND, mode, varop, gen_int(constop));
  if (GET_CODE(XEXP(x, 1)) != CONST_INT || static_cast<unsigned>(INTVAL(XEXP(x, 1))) != constop)
    record_change(&XEXP(x, 1), gen_int(constop));
  record_change(&XEXP(x, 0), varop);
  return x;
}

namespace {

// One shift by a constant being simplified: the expression it came from
// (or null), the shift's code, result mode, operand and count as the
// steps so far left them, the code and count asked for, the mode the
// operand is shifted in, an operation to apply outside the shift
// (outer_op with outer_const) and whether the result is to be
// complemented, and the width and words of the result mode.
struct shift_job {
  rtx x;
  rtx_code code;
  machine_mode result_mode;
  rtx varop;
  int count;
  rtx_code orig_code;
  int orig_count;
  machine_mode mode;
  machine_mode shift_mode = VOIDmode;
  rtx_code outer_op = NIL;
  int outer_const = 0;
  int complement_p = 0;
  int rm_bits;
  int words;

  shift_job(rtx x_, rtx_code code_, machine_mode result_mode_, rtx varop_, int count_)
      : x(x_),
        code(code_),
        result_mode(result_mode_),
        varop(varop_),
        count(count_),
        orig_code(code_),
        orig_count(count_),
        mode(result_mode_),
        rm_bits(mode_bits(result_mode_)),
        words((GET_MODE_SIZE(result_mode_) + UNITS_PER_WORD - 1) / UNITS_PER_WORD) {}

  rtx reduce_operand();
  bool settle_count();
  bool reduce_by_code();
  rtx finish();
  rtx shifted_value(rtx const_rtx);
  rtx with_outer_operation(rtx r);
};

// The operand taken apart while the count is not zero; the operand when
// it is a CLOBBER (the whole result), else null.
rtx shift_job::reduce_operand() {
  while (count != 0) {
    if (GET_CODE(varop) == CLOBBER) return varop;
    if (!settle_count()) break;
    if (!reduce_by_code()) break;
  }
  return nullptr;
}

// The count brought into the range of the shift mode, and an arithmetic
// shift of a value known positive made logical. False when the shift is
// settled without looking at the operand.
bool shift_job::settle_count() {
  if (complement_p) return false;
  if (code == ROTATERT) {
    code = ROTATE;
    count = rm_bits - count;
  }
  shift_mode =
      code == ASHIFTRT || code == LSHIFTRT || code == ROTATE ? result_mode : mode;
  int sm_bits = mode_bits(shift_mode);
  if (count > sm_bits - 1) {
    if (code == ASHIFTRT) {
      count = sm_bits - 1;
    } else if (code == ROTATE) {
      count %= sm_bits;
      if (count == 0) return false;
    } else {
      varop = const0_rtx;
      count = 0;
      return false;
    }
  }
  if (code == ASHIFTRT) {
    int copies = num_sign_bit_copies(varop, shift_mode);
    if (copies == sm_bits) {
      count = 0;
      return false;
    }
    if (count + copies >= sm_bits) count = sm_bits - 1;
  }
  if (code == ASHIFTRT && sm_bits <= 32 &&
      (nonzero_bits(varop, shift_mode) & bitw(sm_bits - 1)) == 0)
    code = LSHIFTRT;
  return true;
}

// One rule by the operand's code; true when the operand changed and the
// reduction goes on.
bool shift_job::reduce_by_code() {
  rtx_code vc = GET_CODE(varop);
  bool right = code == ASHIFTRT || code == LSHIFTRT;
  bool go_on = false;
  switch (vc) {
    case SIGN_EXTEND:
    case ZERO_EXTEND:
    case SIGN_EXTRACT:
    case ZERO_EXTRACT: {
      rtx n = expand_compound_operation(varop);
      if (n != varop) {
        varop = n;
        go_on = true;
      }
      break;
    }
    case MEM:
      if (right && GET_MODE(varop) == mode && !mode_dependent_address_p(XEXP(varop, 0)) &&
          !MEM_VOLATILE_P(varop)) {
        machine_mode tmode =
            mode_for_size(static_cast<unsigned>(mode_bits(mode) - count), MCLASS_INT, 1);
        if (tmode != BLKmode) {
          rtx m = gen_rtx(MEM, tmode, plus_constant_wide(XEXP(varop, 0), count / 8));
          set_rtx_flag(m, RTX_U_FLAG, RTX_UNCHANGING_P(varop));
          set_rtx_flag(m, RTX_V_FLAG, MEM_VOLATILE_P(varop));
          set_rtx_flag(m, RTX_S_FLAG, MEM_IN_STRUCT_P(varop));
          varop = gen_rtx_combine(code == ASHIFTRT ? SIGN_EXTEND : ZERO_EXTEND, mode, m);
          count = 0;
          go_on = true;
        }
      }
      break;
    case USE:
      if (right) {
        rtx y = XEXP(varop, 0);
        machine_mode tmode =
            mode_for_size(static_cast<unsigned>(mode_bits(mode) - count), MCLASS_INT, 1);
        if (tmode != BLKmode && tmode == GET_MODE(y) && GET_CODE(y) == MEM) {
          rtx n = copy_rtx(y);
          record_change(&XEXP(n, 0), plus_constant_wide(XEXP(n, 0), count / 8));
          varop = gen_rtx_combine(code == ASHIFTRT ? SIGN_EXTEND : ZERO_EXTEND, mode, n);
          count = 0;
          go_on = true;
        }
      }
      break;
    case SUBREG:
      if (subreg_lowpart_p(varop) &&
          GET_MODE_SIZE(GET_MODE(SUBREG_REG(varop))) > GET_MODE_SIZE(GET_MODE(varop)) &&
          (GET_MODE_SIZE(GET_MODE(SUBREG_REG(varop))) + UNITS_PER_WORD - 1) / UNITS_PER_WORD ==
              words) {
        varop = SUBREG_REG(varop);
        if (GET_MODE_SIZE(GET_MODE(varop)) > GET_MODE_SIZE(mode)) mode = GET_MODE(varop);
        go_on = true;
      }
      break;
    case MULT:
    case UDIV:
      if (GET_CODE(XEXP(varop, 1)) == CONST_INT) {
        int k = const_exact_log2(XEXP(varop, 1), GET_MODE(varop));
        if (k >= 0) {
          varop = gen_binary(vc == MULT ? ASHIFT : LSHIFTRT, GET_MODE(varop), XEXP(varop, 0),
                             gen_int(static_cast<unsigned>(k)));
          go_on = true;
        }
      }
      break;
    case NOT:
      varop = gen_rtx_combine(XOR, GET_MODE(varop), XEXP(varop, 0),
                              gen_int(combine_mode_mask(GET_MODE(varop))));
      go_on = true;
      break;
    case IOR:
    case AND:
    case XOR: {
      machine_mode vm = GET_MODE(varop);
      if (vc == IOR && right && GET_CODE(XEXP(varop, 0)) == PLUS &&
          XEXP(XEXP(varop, 0), 1) == constm1_rtx &&
          rtx_equal_p(XEXP(XEXP(varop, 0), 0), XEXP(varop, 1)) && count == mode_bits(vm) - 1) {
        rtx z = XEXP(varop, 1);
        varop = gen_rtx_combine(LE, vm, z, const0_rtx);
        if (code == ASHIFTRT) varop = gen_rtx_combine(NEG, vm, varop);
        count = 0;
        go_on = true;
        break;
      }
      if (GET_CODE(XEXP(varop, 1)) == CONST_INT) {
        rtx n = simplify_binary_operation(code, result_mode, XEXP(varop, 1),
                                          gen_int(static_cast<unsigned>(count)));
        if (n && GET_CODE(n) == CONST_INT &&
            merge_outer_ops(&outer_op, &outer_const, vc, INTVAL(n), result_mode, &complement_p)) {
          varop = XEXP(varop, 0);
          go_on = true;
          break;
        }
      }
      rtx op0 = simplify_shift_const(nullptr, code, shift_mode, XEXP(varop, 0), count);
      rtx op1 = simplify_shift_const(nullptr, code, shift_mode, XEXP(varop, 1), count);
      varop = apply_distributive_law(gen_binary(vc, shift_mode, op0, op1));
      count = 0;
      break;
    }
    case NEG:
      if (code == LSHIFTRT && count == rm_bits - 1 && nonzero_bits(XEXP(varop, 0), result_mode) == 1) {
        varop = XEXP(varop, 0);
        count = 0;
        break;
      }
      if (code == ASHIFT && merge_outer_ops(&outer_op, &outer_const, NEG, 0, result_mode, &complement_p)) {
        varop = XEXP(varop, 0);
        go_on = true;
      }
      break;
    case PLUS: {
      rtx a = XEXP(varop, 0), b = XEXP(varop, 1);
      if (code == LSHIFTRT && count == rm_bits - 1 && b == constm1_rtx &&
          nonzero_bits(a, result_mode) == 1 &&
          merge_outer_ops(&outer_op, &outer_const, XOR, 1, result_mode, &complement_p)) {
        varop = a;
        count = 0;
        break;
      }
      if (right && count < 32) {
        unsigned nzb = nonzero_bits(b, result_mode), nza = nonzero_bits(a, result_mode);
        if ((nzb >> count) == 0 && (nzb & nza) == 0) {
          varop = a;
          go_on = true;
          break;
        }
        if (rm_bits <= 32 && (nza >> count) == 0 && (nza & nzb) == 0) {
          varop = b;
          go_on = true;
          break;
        }
      }
      if (code == ASHIFT && GET_CODE(b) == CONST_INT) {
        rtx n = simplify_binary_operation(ASHIFT, result_mode, b, gen_int(static_cast<unsigned>(count)));
        if (n && GET_CODE(n) == CONST_INT &&
            merge_outer_ops(&outer_op, &outer_const, PLUS, INTVAL(n), result_mode, &complement_p)) {
          varop = a;
          go_on = true;
        }
      }
      break;
    }
    case MINUS: {
      rtx a = XEXP(varop, 0);
      machine_mode vm = GET_MODE(varop);
      if (right && GET_CODE(a) == ASHIFTRT && GET_CODE(XEXP(a, 1)) == CONST_INT &&
          INTVAL(XEXP(a, 1)) == count && count == mode_bits(vm) - 1 &&
          rtx_equal_p(XEXP(a, 0), XEXP(varop, 1))) {
        varop = gen_rtx_combine(GT, vm, XEXP(varop, 1), const0_rtx);
        if (code == ASHIFTRT) varop = gen_rtx_combine(NEG, vm, varop);
        count = 0;
        go_on = true;
      }
      break;
    }
    case ASHIFTRT:
      if (code == LSHIFTRT && count == rm_bits - 1 && GET_MODE(varop) == result_mode) {
        varop = XEXP(varop, 0);
        go_on = true;
        break;
      }
      [[fallthrough]];
    case LSHIFTRT:
    case ASHIFT:
    case ROTATE: {
      rtx y = XEXP(varop, 0), fn = XEXP(varop, 1);
      machine_mode vm = GET_MODE(varop);
      if (GET_CODE(fn) == CONST_INT && INTVAL(fn) >= 0 && INTVAL(fn) < mode_bits(vm) &&
          rm_bits <= 32 && mode_bits(mode) <= 32) {
        int first = INTVAL(fn);
        if (code == ASHIFT && vc == ASHIFTRT && count == rm_bits - mode_bits(vm)) {
          unsigned m = combine_mode_mask(mode) & ~low_bits(first);
          varop = simplify_shift_const(nullptr, ASHIFT, result_mode,
                                       simplify_and_const_int(nullptr, result_mode, y, m), count);
          count = first;
          code = ASHIFTRT;
          go_on = true;
          break;
        }
        if (code == ASHIFTRT && vc == ASHIFT && vm == shift_mode &&
            num_sign_bit_copies(y, shift_mode) > first) {
          count -= first;
          if (count < 0) {
            count = -count;
            code = ASHIFT;
          }
          varop = y;
          go_on = true;
          break;
        }
        if (code == vc) {
          if (vm != result_mode && (code == ASHIFTRT || code == LSHIFTRT || code == ROTATE)) break;
          count += first;
          varop = y;
          go_on = true;
          break;
        }
        if (code == ASHIFTRT || (code == ROTATE && vc == ASHIFTRT) || mode_bits(mode) > 32 ||
            (vm != result_mode && (vc == ASHIFTRT || vc == LSHIFTRT || vc == ROTATE || code == ROTATE)))
          break;
        rtx mask_rtx = simplify_binary_operation(code, result_mode, gen_int(nonzero_bits(varop, vm)),
                                                 gen_int(static_cast<unsigned>(count)));
        if (mask_rtx == nullptr || GET_CODE(mask_rtx) != CONST_INT ||
            !merge_outer_ops(&outer_op, &outer_const, AND, INTVAL(mask_rtx), result_mode, &complement_p))
          break;
        bool vc_right = vc == ASHIFTRT || vc == LSHIFTRT;
        if (vc_right == right)
          count += first;
        else
          count -= first;
        if (count > 0 && ((vc == ROTATE && code == ASHIFT) || (vc == ASHIFTRT && code == LSHIFTRT)))
          code = vc;
        if (count < 0) {
          code = vc;
          count = -count;
        }
        varop = y;
        go_on = true;
        break;
      }
      if (vc == code && GET_CODE(fn) != CONST_INT) {
        rtx n = simplify_binary_operation(code, mode, y, gen_int(static_cast<unsigned>(count)));
        if (n) {
          varop = gen_rtx_combine(code, mode, n, fn);
          count = 0;
          go_on = true;
        }
      }
      break;
    }
    default:
      break;
  }
  return go_on;
}

// The shift made in its mode from what the reduction left.
rtx shift_job::finish() {
  shift_mode =
      code == ASHIFTRT || code == LSHIFTRT || code == ROTATE ? result_mode : mode;
  rtx const_rtx = x && (GET_RTX_CLASS(GET_CODE(x)) == '2' || GET_RTX_CLASS(GET_CODE(x)) == 'c') &&
                          GET_CODE(XEXP(x, 1)) == CONST_INT && INTVAL(XEXP(x, 1)) == count
                      ? XEXP(x, 1)
                      : gen_int(static_cast<unsigned>(count));
  if (x && GET_CODE(XEXP(x, 0)) == SUBREG && GET_MODE(XEXP(x, 0)) == shift_mode &&
      SUBREG_REG(XEXP(x, 0)) == varop)
    varop = XEXP(x, 0);
  else if (GET_MODE(varop) != shift_mode)
    varop = gen_lowpart_for_combine(shift_mode, varop);
  if (GET_CODE(varop) == CLOBBER) return x ? x : varop;
  return with_outer_operation(shifted_value(const_rtx));
}

// The shift itself (folded when it can be), again simplified when an outer
// operation may have opened a rule, masked when a logical right shift was
// widened, in the result mode and complemented when asked.
rtx shift_job::shifted_value(rtx const_rtx) {
  rtx r;
  if (count == 0) {
    r = varop;
  } else {
    r = simplify_binary_operation(code, shift_mode, varop, const_rtx);
    if (r == nullptr) {
      if (x && GET_CODE(x) == code && GET_MODE(x) == shift_mode)
        r = x;
      else
        r = gen_rtx_combine(code, shift_mode, varop, const_rtx);
      record_change(&XEXP(r, 0), varop);
      record_change(&XEXP(r, 1), const_rtx);
    }
  }

  if (outer_op != NIL && GET_CODE(r) == code && GET_CODE(XEXP(r, 1)) == CONST_INT && shift_depth < 8) {
    shift_depth++;
    r = simplify_shift_const(r, code, shift_mode, XEXP(r, 0), INTVAL(XEXP(r, 1)));
    shift_depth--;
  }
  if (orig_code == LSHIFTRT && result_mode != shift_mode)
    r = simplify_and_const_int(nullptr, shift_mode, r,
                               orig_count >= 32 ? 0u : combine_mode_mask(result_mode) >> orig_count);
  r = gen_lowpart_for_combine(result_mode, r);
  if (complement_p) r = gen_unary(NOT, result_mode, result_mode, r);
  return r;
}

// The outer operation applied to the shifted value.
rtx shift_job::with_outer_operation(rtx r) {
  if (outer_op != NIL) {
    unsigned oc = static_cast<unsigned>(outer_const);
    if (rm_bits < 32) oc &= combine_mode_mask(result_mode);
    switch (outer_op) {
      case AND:
        r = simplify_and_const_int(nullptr, result_mode, r, oc);
        break;
      case SET:
        r = gen_int(oc);
        break;
      case NEG:
        r = gen_unary(NEG, result_mode, result_mode, r);
        break;
      default:
        r = gen_binary(outer_op, result_mode, r, gen_int(oc));
        break;
    }
  }
  return r;
}

}  // namespace

rtx simplify_shift_const(rtx x, rtx_code code, machine_mode result_mode, rtx varop, int count) {
  if (count < 0 || count > mode_bits(result_mode))
    return x ? x : gen_rtx(code, result_mode, varop, gen_int(static_cast<unsigned>(count)));
  shift_job s(x, code, result_mode, varop, count);
  if (rtx clobber = s.reduce_operand()) return clobber;
  return s.finish();
}

}  // namespace compiler::comb
