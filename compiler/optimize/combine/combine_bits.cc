// Known bits of expressions: which bits may be nonzero and how many high
// bits copy the sign bit.  Masks and widths are 32-bit unsigned words; every
// shift below is kept under 32.
#include <algorithm>
#include <vector>

#include "compiler/core/utils.h"
#include "compiler/optimize/combine/combine_internal.h"

namespace compiler {

namespace {

// Whole-function facts about pseudos set more than once (0 = unknown).
std::vector<unsigned> reg_nonzero_bits;
std::vector<unsigned char> reg_sign_bit_copies;
int nonzero_sign_valid = 0;

using comb::bitw;
using comb::mode_bits;

// The bits from lo up to (not including) hi, both clamped to 0..32.
unsigned bits_between(int lo, int hi) {
  lo = std::clamp(lo, 0, 32);
  hi = std::clamp(hi, 0, 32);
  if (lo >= hi) return 0;
  unsigned upto_hi = hi == 32 ? ~0u : (1u << hi) - 1;
  unsigned upto_lo = (1u << lo) - 1;
  return upto_hi & ~upto_lo;
}

// The constant count of a shift, or -1 when it is not a constant.
long long const_count(rtx x) {
  return GET_CODE(x) == CONST_INT ? static_cast<long long>(INTVAL(x)) : -1;
}

// The fact recorded for a pseudo, or 0 when there is none to use.
unsigned recorded_nonzero(rtx x) {
  int r = REGNO(x);
  if (!nonzero_sign_valid || r < 0 || static_cast<size_t>(r) >= reg_nonzero_bits.size()) return 0;
  return reg_nonzero_bits[r];
}

int recorded_sign_copies(rtx x) {
  int r = REGNO(x);
  if (!nonzero_sign_valid || r < 0 || static_cast<size_t>(r) >= reg_sign_bit_copies.size())
    return 0;
  return reg_sign_bit_copies[r];
}

}  // namespace

unsigned combine_mode_mask(machine_mode mode) {
  int b = mode_bits(mode);
  return b >= 32 ? ~0u : (1u << b) - 1;
}

void start_known_bits(int nregs) {
  reg_nonzero_bits.assign(nregs > 0 ? nregs : 0, 0);
  reg_sign_bit_copies.assign(nregs > 0 ? nregs : 0, 0);
  nonzero_sign_valid = 0;
}

void finish_known_bits() {
  release_storage(reg_nonzero_bits, reg_sign_bit_copies);
  nonzero_sign_valid = 0;
}

void set_nonzero_sign_valid(int valid) { nonzero_sign_valid = valid; }

void set_reg_known_bits(int regno, unsigned nonzero, int sign_copies) {
  if (regno < 0 || static_cast<size_t>(regno) >= reg_nonzero_bits.size()) return;
  reg_nonzero_bits[regno] = nonzero;
  reg_sign_bit_copies[regno] = static_cast<unsigned char>(std::clamp(sign_copies, 0, 255));
}

// The bits of X, taken in MODE, that may be nonzero: a conservative mask
// (all bits of the mode when nothing is known; floating modes and modes
// wider than a word always give that). Registers answer from what combine
// recorded of their last set while the pass runs (reg_last_set_*), else
// from the per-function reg_nonzero_bits; operations combine their
// operands' masks. Reads combine's tables; writes nothing.
unsigned nonzero_bits(rtx x, machine_mode mode) {
  unsigned nz = combine_mode_mask(mode);
  int w = mode_bits(mode);
  machine_mode xmode = GET_MODE(x);
  rtx_code code = GET_CODE(x);

  if (float_mode_p(xmode) || float_mode_p(mode)) return nz;
  if (mode_bits(xmode) > w) {
    mode = xmode;
    nz = combine_mode_mask(mode);
    w = mode_bits(mode);
  }
  if (w > 32) return nz;
  // A narrow value used in a wider mode: its high bits are undefined.
  if (xmode != VOIDmode && xmode != mode && mode_bits(xmode) <= 32 && mode_bits(xmode) < w)
    return nz & (nonzero_bits(x, xmode) | (combine_mode_mask(mode) & ~combine_mode_mask(xmode)));

  switch (code) {
    case REG: {
      if (x == stack_pointer_rtx) return nz & ~1u;
      int r = REGNO(x);
      if (comb::pass_running && r >= 0 && static_cast<size_t>(r) < comb::reg_last_set_value.size()) {
        if (comb::reg_last_set_value[r] && comb::reg_last_set_mode[r] == mode &&
            (comb::reg_set_once(r) || comb::reg_last_set_label[r] == comb::label_tick) &&
            comb::reg_last_set[r] && comb::INSN_CUID(comb::reg_last_set[r]) < comb::subst_low_cuid)
          return comb::reg_last_set_nonzero_bits[r];
        rtx v = comb::get_last_value(x);
        if (v) return nonzero_bits(v, mode);
      }
      unsigned known = recorded_nonzero(x);
      return known != 0 ? nz & known : nz;
    }
    case CONST_INT:
      return static_cast<unsigned>(INTVAL(x));
    case EQ: case NE: case GT: case GTU: case LT: case LTU:
    case GE: case GEU: case LE: case LEU:
      return GET_MODE_CLASS(mode) == MCLASS_INT && w <= 32 ? 1u : nz;
    case NEG:
    case ABS:
      if (num_sign_bit_copies(XEXP(x, 0), xmode) == mode_bits(xmode)) return 1u;
      return nz;
    case TRUNCATE:
      return nz & nonzero_bits(XEXP(x, 0), mode) & combine_mode_mask(mode);
    case ZERO_EXTEND: {
      unsigned r = nz & nonzero_bits(XEXP(x, 0), mode);
      machine_mode om = GET_MODE(XEXP(x, 0));
      if (om != VOIDmode) r &= combine_mode_mask(om);
      return r;
    }
    case SIGN_EXTEND: {
      unsigned inner = nonzero_bits(XEXP(x, 0), mode);
      machine_mode om = GET_MODE(XEXP(x, 0));
      if (om != VOIDmode) {
        int ob = mode_bits(om);
        inner &= combine_mode_mask(om);
        if (inner & bitw(ob - 1)) inner |= combine_mode_mask(mode) & ~combine_mode_mask(om);
      }
      return nz & inner;
    }
    case AND:
      return nz & nonzero_bits(XEXP(x, 0), mode) & nonzero_bits(XEXP(x, 1), mode);
    case IOR: case XOR: case SMIN: case SMAX: case UMIN: case UMAX:
      return nz & (nonzero_bits(XEXP(x, 0), mode) | nonzero_bits(XEXP(x, 1), mode));
    case PLUS: case MINUS: case MULT: case DIV: case UDIV: case MOD: case UMOD: {
      unsigned nz0 = nonzero_bits(XEXP(x, 0), mode);
      unsigned nz1 = nonzero_bits(XEXP(x, 1), mode);
      int width0 = floor_log2_wide(nz0) + 1;
      int width1 = floor_log2_wide(nz1) + 1;
      int low0 = floor_log2_wide(nz0 & (0u - nz0));
      int low1 = floor_log2_wide(nz1 & (0u - nz1));
      bool neg0 = (nz0 & bitw(w - 1)) != 0;
      bool neg1 = (nz1 & bitw(w - 1)) != 0;
      int rw = w, rl = 0;
      switch (code) {
        case PLUS: rw = std::max(width0, width1) + 1; rl = std::min(low0, low1); break;
        case MINUS: rl = std::min(low0, low1); break;
        case MULT: rw = width0 + width1; rl = low0 + low1; break;
        case DIV: if (!neg0 && !neg1) rw = width0; break;
        case UDIV: rw = width0; break;
        case MOD:
          if (!neg0 && !neg1) rw = std::min(width0, width1);
          rl = std::min(low0, low1);
          break;
        default:  // UMOD
          rw = std::min(width0, width1);
          rl = std::min(low0, low1);
          break;
      }
      if (rw < w) nz &= bits_between(0, rw);
      if (rl > 0) nz &= ~bits_between(0, rl);
      return nz;
    }
    case ZERO_EXTRACT: {
      long long len = const_count(XEXP(x, 1));
      if (len >= 0 && len <= 31) return nz & bits_between(0, static_cast<int>(len));
      return nz;
    }
    case SUBREG: {
      rtx inner = SUBREG_REG(x);
      machine_mode im = GET_MODE(inner);
      if (MEM_IN_STRUCT_P(x) && RTX_UNCHANGING_P(x))
        nz = combine_mode_mask(xmode) & nonzero_bits(inner, xmode);
      if (mode_bits(im) <= 32) {
        nz &= nonzero_bits(inner, mode);
        if (mode_bits(xmode) > mode_bits(im))
          nz |= combine_mode_mask(xmode) & ~combine_mode_mask(im);
      }
      return nz;
    }
    case ASHIFT: case ROTATE: case ASHIFTRT: case LSHIFTRT: {
      long long count = const_count(XEXP(x, 1));
      int iw = mode_bits(xmode);
      if (count < 0 || count > 31 || iw < 1 || iw > 32) return nz;
      int c = static_cast<int>(count);
      unsigned im = combine_mode_mask(xmode);
      unsigned op = nonzero_bits(XEXP(x, 0), mode);
      unsigned inner = op & im;
      unsigned outer = w > iw ? op & nz & ~im : 0u;
      switch (code) {
        case LSHIFTRT: inner >>= c; break;
        case ASHIFTRT:
          inner >>= c;
          if (inner & bitw(iw - 1 - c)) inner |= bits_between(iw - c, iw);
          break;
        case ASHIFT: inner <<= c; break;
        default: {  // ROTATE
          int r = c % iw;
          if (r != 0) inner = ((inner << r) | (inner >> (iw - r))) & im;
          break;
        }
      }
      return nz & (outer | inner);
    }
    case FFS:
      return nz & bits_between(0, floor_log2_wide(static_cast<unsigned>(w)) + 1);
    case IF_THEN_ELSE:
      return nz & (nonzero_bits(XEXP(x, 1), mode) | nonzero_bits(XEXP(x, 2), mode));
    default:
      return nz;
  }
}

// How many high-order bits of X, taken in MODE (X's own mode when VOIDmode),
// are known equal to its sign bit; at least 1, which means nothing is
// known (always so for floating modes). Registers answer from combine's
// records of their last set or reg_sign_bit_copies, other codes from their
// operands or, failing a rule, from nonzero_bits. Writes nothing.
int num_sign_bit_copies(rtx x, machine_mode mode) {
  machine_mode xmode = GET_MODE(x);
  rtx_code code = GET_CODE(x);
  if (mode == VOIDmode) mode = xmode;
  if (mode == VOIDmode || float_mode_p(mode) || float_mode_p(xmode)) return 1;
  int bw = mode_bits(mode);
  int xb = mode_bits(xmode);

  if (bw < xb) return std::max(1, num_sign_bit_copies(x, xmode) - (xb - bw));
  if (xmode != VOIDmode && xb < bw) return 1;

  unsigned sign = bitw(bw - 1);
  auto default_rule = [&]() {
    if (bw > 32) return 1;
    unsigned v = nonzero_bits(x, mode);
    if (v & sign) return 1;
    return bw - floor_log2_wide(v) - 1;
  };

  switch (code) {
    case REG: {
      int r = REGNO(x);
      if (comb::pass_running && r >= 0 && static_cast<size_t>(r) < comb::reg_last_set_value.size()) {
        if (comb::reg_last_set_value[r] && comb::reg_last_set_mode[r] == mode &&
            (comb::reg_set_once(r) || comb::reg_last_set_label[r] == comb::label_tick) &&
            comb::reg_last_set[r] && comb::INSN_CUID(comb::reg_last_set[r]) < comb::subst_low_cuid)
          return comb::reg_last_set_sign_bit_copies[r];
        rtx v = comb::get_last_value(x);
        if (v) return num_sign_bit_copies(v, mode);
      }
      int known = recorded_sign_copies(x);
      return known != 0 ? known : default_rule();
    }
    case CONST_INT: {
      unsigned m = combine_mode_mask(mode);
      unsigned v = static_cast<unsigned>(INTVAL(x)) & m;
      if (bw <= 32 && (v & sign)) v = ~v & m;
      return v == 0 ? bw : bw - floor_log2_wide(v) - 1;
    }
    case SUBREG: {
      rtx inner = SUBREG_REG(x);
      machine_mode im = GET_MODE(inner);
      if (MEM_IN_STRUCT_P(x) && !RTX_UNCHANGING_P(x))
        return std::max(bw - xb + 1, num_sign_bit_copies(inner, mode));
      if (bw <= mode_bits(im))
        return std::max(1, num_sign_bit_copies(inner, im) - (mode_bits(im) - bw));
      return default_rule();
    }
    case SIGN_EXTRACT: {
      if (GET_CODE(XEXP(x, 1)) == CONST_INT) {
        long long r = static_cast<long long>(bw) - INTVAL(XEXP(x, 1));
        return static_cast<int>(std::clamp<long long>(r, 1, bw));
      }
      return default_rule();
    }
    case SIGN_EXTEND:
    case TRUNCATE: {
      machine_mode om = GET_MODE(XEXP(x, 0));
      // An operand without a mode (a constant) is taken in the result's mode.
      if (om == VOIDmode) return num_sign_bit_copies(XEXP(x, 0), mode);
      int n = num_sign_bit_copies(XEXP(x, 0), om);
      if (code == SIGN_EXTEND) return std::min(bw, bw - mode_bits(om) + n);
      return std::max(1, n - (mode_bits(om) - bw));
    }
    case ROTATE:
    case ROTATERT: {
      long long c = const_count(XEXP(x, 1));
      if (c < 0 || c >= bw) return default_rule();
      int n = num_sign_bit_copies(XEXP(x, 0), mode);
      int ci = static_cast<int>(c);
      return std::max(1, code == ROTATE ? n - ci : n - (bw - ci));
    }
    case NEG: {
      unsigned v = nonzero_bits(XEXP(x, 0), mode);
      if (v == 1) return bw;
      int n = num_sign_bit_copies(XEXP(x, 0), mode);
      if (n > 1 && (bw > 32 || (v & sign))) n--;
      return n;
    }
    case AND: case IOR: case XOR: case SMIN: case SMAX: case UMIN: case UMAX:
      return std::min(num_sign_bit_copies(XEXP(x, 0), mode),
                      num_sign_bit_copies(XEXP(x, 1), mode));
    case PLUS:
    case MINUS: {
      if (code == PLUS && XEXP(x, 1) == constm1_rtx && bw <= 32) {
        unsigned v = nonzero_bits(XEXP(x, 0), mode);
        if ((v & sign) == 0) return v <= 1 ? bw : bw - floor_log2_wide(v) - 1;
      }
      return std::max(1, std::min(num_sign_bit_copies(XEXP(x, 0), mode),
                                  num_sign_bit_copies(XEXP(x, 1), mode)) - 1);
    }
    case MULT: {
      int r = num_sign_bit_copies(XEXP(x, 0), mode) + num_sign_bit_copies(XEXP(x, 1), mode) - bw;
      // Two most negative operands make a product one copy short; the
      // known bits of a mode wider than 32 bits cannot rule that out.
      if (r > 0 && (bw > 32 || ((nonzero_bits(XEXP(x, 0), mode) & sign) &&
                                (nonzero_bits(XEXP(x, 1), mode) & sign))))
        r--;
      return std::max(1, r);
    }
    case NOT:
      return num_sign_bit_copies(XEXP(x, 0), mode);
    case UDIV:
    case UMOD: {
      // An unsigned quotient is no greater than the dividend, a remainder
      // less than the divisor; as signed copies that holds only while that
      // operand's sign bit is clear (0xfffffffe / 3 has one copy).
      rtx bound = XEXP(x, code == UDIV ? 0 : 1);
      if (bw > 32 || (nonzero_bits(bound, mode) & sign)) return 1;
      return num_sign_bit_copies(bound, mode);
    }
    case DIV:
    case MOD: {
      int n = num_sign_bit_copies(XEXP(x, code == DIV ? 0 : 1), mode);
      if (n > 1 && (bw > 32 || (nonzero_bits(XEXP(x, 1), mode) & sign))) n--;
      return n;
    }
    case ASHIFTRT: {
      int n = num_sign_bit_copies(XEXP(x, 0), mode);
      long long c = const_count(XEXP(x, 1));
      if (c > 0) n = static_cast<int>(std::min<long long>(bw, n + c));
      return n;
    }
    case ASHIFT: {
      long long c = const_count(XEXP(x, 1));
      if (c < 0 || c >= bw) return 1;
      return std::max(1, num_sign_bit_copies(XEXP(x, 0), mode) - static_cast<int>(c));
    }
    case IF_THEN_ELSE:
      return std::min(num_sign_bit_copies(XEXP(x, 1), mode),
                      num_sign_bit_copies(XEXP(x, 2), mode));
    default:
      return default_rule();
  }
}

}  // namespace compiler

namespace compiler::comb {

unsigned reg_nonzero_bits_of(int regno) {
  if (regno < 0 || static_cast<size_t>(regno) >= reg_nonzero_bits.size()) return 0;
  return reg_nonzero_bits[regno];
}

void merge_reg_known_bits(int regno, unsigned nonzero, int sign_copies, bool clobber) {
  if (regno < 0 || static_cast<size_t>(regno) >= reg_nonzero_bits.size()) return;
  if (clobber) {
    reg_nonzero_bits[regno] = ~0u;
    reg_sign_bit_copies[regno] = 0;
    return;
  }
  reg_nonzero_bits[regno] |= nonzero;
  int old = reg_sign_bit_copies[regno];
  if (old == 0 || old > sign_copies)
    reg_sign_bit_copies[regno] = static_cast<unsigned char>(std::clamp(sign_copies, 0, 255));
}

}  // namespace compiler::comb
