// Bit-field and compound operations: the conversions between extensions,
// extractions and narrow stores, which the patterns match, and their
// expansion into shifts and masks, which the simplification rules reason
// about.
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/combine/combine_internal.h"

namespace compiler::comb {

namespace {

bool have_insn_for(optab op, machine_mode mode) {
  return op != nullptr && op->handlers[mode].insn_code != NO_INSN_CODE;
}

rtx copy_mem_flags(rtx to, rtx from) {
  set_rtx_flag(to, RTX_U_FLAG, RTX_UNCHANGING_P(from));
  set_rtx_flag(to, RTX_V_FLAG, MEM_VOLATILE_P(from));
  set_rtx_flag(to, RTX_S_FLAG, MEM_IN_STRUCT_P(from));
  return to;
}

// d stands for the same value as e here.
bool matches(rtx d, rtx e) {
  return rtx_equal_p(d, e) || same_value(d, get_last_value(e)) || same_value(get_last_value(d), e);
}

}  // namespace

// Rewrites an extension or constant-position bit-field extraction X as the
// shifts (or shift and mask) it stands for, so the simplifications of
// shifts and logic see it; returns X itself when it has no such form (a
// constant operand, a field in a wider operand, modes over a word). A field
// reaching past its operand's mode has its operand wrapped in a USE through
// the undo buffer.
rtx expand_compound_operation(rtx x) {
  int pos = 0, len;
  bool unsignedp = false;
  switch (GET_CODE(x)) {
    case ZERO_EXTEND:
      unsignedp = true;
      [[fallthrough]];
    case SIGN_EXTEND:
      if (GET_CODE(XEXP(x, 0)) == CONST_INT) return x;
      if (GET_MODE_SIZE(GET_MODE(XEXP(x, 0))) > UNITS_PER_WORD) return x;
      len = mode_bits(GET_MODE(XEXP(x, 0)));
      if (len == 0) return x;
      break;
    case ZERO_EXTRACT:
      unsignedp = true;
      [[fallthrough]];
    case SIGN_EXTRACT:
      if (GET_CODE(XEXP(x, 0)) == CLOBBER) return XEXP(x, 0);
      if (GET_CODE(XEXP(x, 1)) != CONST_INT || GET_CODE(XEXP(x, 2)) != CONST_INT ||
          GET_MODE(XEXP(x, 0)) == VOIDmode)
        return x;
      len = INTVAL(XEXP(x, 1));
      pos = INTVAL(XEXP(x, 2));
      if (len <= 0 || pos < 0) return x;
      // Bits are taken from the operand as it stands: an operand wider
      // than the result has no expansion in the result's mode.
      if (mode_bits(GET_MODE(XEXP(x, 0))) > mode_bits(GET_MODE(x))) return x;
      if (static_cast<long long>(len) + pos > mode_bits(GET_MODE(XEXP(x, 0))))
        record_change(&XEXP(x, 0), gen_rtx(USE, GET_MODE(x), XEXP(x, 0)));
      break;
    default:
      return x;
  }
  int modewidth = mode_bits(GET_MODE(x));
  // The bit rules apply to modes of at most a word.
  if (modewidth > 32) return x;
  rtx tem;
  if (static_cast<long long>(pos) + len <= modewidth) {
    tem = simplify_shift_const(
        nullptr, unsignedp ? LSHIFTRT : ASHIFTRT, GET_MODE(x),
        simplify_shift_const(nullptr, ASHIFT, GET_MODE(x), XEXP(x, 0), modewidth - pos - len),
        modewidth - len);
  } else if (unsignedp && len < 32) {
    tem = simplify_and_const_int(nullptr, GET_MODE(x),
                                 simplify_shift_const(nullptr, LSHIFTRT, GET_MODE(x), XEXP(x, 0), pos),
                                 low_bits(len));
  } else {
    return x;
  }
  if (GET_CODE(tem) == CLOBBER) return x;
  return tem;
}

rtx expand_field_assignment(rtx x) {
  for (;;) {
    rtx dest = SET_DEST(x), src = SET_SRC(x);
    rtx inner, pos;
    int len;
    if (GET_CODE(dest) == STRICT_LOW_PART && GET_CODE(XEXP(dest, 0)) == SUBREG) {
      inner = SUBREG_REG(XEXP(dest, 0));
      len = mode_bits(GET_MODE(XEXP(dest, 0)));
      pos = const0_rtx;
    } else if (GET_CODE(dest) == ZERO_EXTRACT && GET_CODE(XEXP(dest, 1)) == CONST_INT) {
      inner = XEXP(dest, 0);
      len = INTVAL(XEXP(dest, 1));
      pos = XEXP(dest, 2);
      if (GET_CODE(pos) == CONST_INT &&
          static_cast<long long>(INTVAL(pos)) + len > mode_bits(GET_MODE(inner)))
        inner = gen_rtx(USE, GET_MODE(dest), inner);
    } else if (GET_CODE(dest) == SUBREG &&
               (GET_MODE_SIZE(GET_MODE(dest)) + UNITS_PER_WORD - 1) / UNITS_PER_WORD ==
                   (GET_MODE_SIZE(GET_MODE(SUBREG_REG(dest))) + UNITS_PER_WORD - 1) / UNITS_PER_WORD) {
      x = gen_rtx(SET, VOIDmode, SUBREG_REG(dest),
                  gen_lowpart_for_combine(GET_MODE(SUBREG_REG(dest)), src));
      continue;
    } else {
      return x;
    }
    while (GET_CODE(inner) == SUBREG && subreg_lowpart_p(inner)) inner = SUBREG_REG(inner);
    machine_mode cm = GET_MODE(inner);
    if (len >= 32 || len <= 0) return x;
    rtx mask = gen_int(low_bits(len));
    x = gen_rtx(SET, VOIDmode, copy_rtx(inner),
                gen_binary(IOR, cm,
                           gen_binary(AND, cm, gen_unary(NOT, cm, cm, gen_binary(ASHIFT, cm, mask, pos)),
                                      inner),
                           gen_binary(ASHIFT, cm,
                                      gen_binary(AND, cm, gen_lowpart_for_combine(cm, src), mask), pos)));
  }
}

// Builds the rtx that extracts LEN bits at POS (or at the variable POS_RTX)
// of INNER as a value of MODE, zero- or sign-extended by UNSIGNEDP; with
// IN_DEST, the place a store into that field would go. A field that is a
// whole register low part or an aligned memory unit becomes a SUBREG, a
// narrower MEM or a STRICT_LOW_PART; otherwise a ZERO_EXTRACT or
// SIGN_EXTRACT of a word (memory narrowed to a byte when the address
// allows). Returns null when no extraction is needed or possible (IN_COMPARE
// keeps a low unsigned field as one), or the failure pattern for a store
// that cannot be expressed.
rtx make_extraction(machine_mode mode, rtx inner, int pos, rtx pos_rtx, int len, int unsignedp,
                    int in_dest, int in_compare) {
  if (len <= 0 || len > 64) return nullptr;
  machine_mode is_mode = GET_MODE(inner);
  bool spans_byte = false;
  rtx orig_pos_rtx = pos_rtx;
  if (GET_CODE(inner) == USE) {
    inner = XEXP(inner, 0);
    spans_byte = true;
  } else if (GET_CODE(inner) == SUBREG && subreg_lowpart_p(inner)) {
    if (GET_CODE(SUBREG_REG(inner)) == MEM) is_mode = GET_MODE(SUBREG_REG(inner));
    inner = SUBREG_REG(inner);
  }
  machine_mode inner_mode = GET_MODE(inner);
  if (pos_rtx && GET_CODE(pos_rtx) == CONST_INT) {
    pos = INTVAL(pos_rtx);
    pos_rtx = nullptr;
  }
  if (pos_rtx == nullptr && pos < 0) return nullptr;

  machine_mode tmode = mode_for_size(static_cast<unsigned>(len), MCLASS_INT, 1);

  // The field is a whole object: a register's low part or a memory byte,
  // halfword or word.
  if (tmode != BLKmode && !(spans_byte && inner_mode != tmode) &&
      ((pos_rtx == nullptr && pos == 0 && GET_CODE(inner) != MEM &&
        GET_MODE_SIZE(inner_mode) >= GET_MODE_SIZE(tmode) &&
        (!in_dest || (GET_CODE(inner) == REG && have_insn_for(movstrict_optab, tmode)))) ||
       (GET_CODE(inner) == MEM && pos_rtx == nullptr && pos % 8 == 0 &&
        GET_MODE_SIZE(inner_mode) >= GET_MODE_SIZE(tmode) &&
        (inner_mode == tmode || (!mode_dependent_address_p(XEXP(inner, 0)) && !MEM_VOLATILE_P(inner)))))) {
    rtx new_;
    if (GET_CODE(inner) == MEM)
      new_ = copy_mem_flags(gen_rtx(MEM, tmode, plus_constant_wide(XEXP(inner, 0), pos / 8)), inner);
    else if (GET_CODE(inner) == REG)
      new_ = inner_mode == tmode ? inner : gen_rtx(SUBREG, tmode, inner, 0);
    else
      new_ = force_to_mode(inner, tmode, len < 32 ? low_bits(len) : combine_mode_mask(tmode), nullptr, 0);
    if (in_dest) {
      if (GET_CODE(new_) == MEM) return new_;
      if (GET_CODE(new_) != SUBREG) return failure_pattern(tmode);
      return gen_rtx_combine(STRICT_LOW_PART, VOIDmode, new_);
    }
    return mode == tmode ? new_ : gen_rtx_combine(unsignedp ? ZERO_EXTEND : SIGN_EXTEND, mode, new_);
  }

  if (pos_rtx == nullptr && pos == 0 && !in_dest && !in_compare && !spans_byte && unsignedp)
    return nullptr;
  if (!spans_byte && ((pos_rtx == nullptr && static_cast<long long>(pos) + len > mode_bits(is_mode)) ||
                      (pos_rtx && len != 1)))
    return nullptr;

  machine_mode extraction_mode = word_mode, pos_mode = word_mode, wanted_mem_mode = byte_mode;
  if (mode != VOIDmode && GET_MODE_SIZE(extraction_mode) < GET_MODE_SIZE(mode)) extraction_mode = mode;
  if (pos_rtx && GET_MODE_SIZE(pos_mode) < GET_MODE_SIZE(GET_MODE(pos_rtx))) pos_mode = GET_MODE(pos_rtx);
  if (GET_CODE(inner) != MEM ||
      (inner_mode != wanted_mem_mode &&
       (mode_dependent_address_p(XEXP(inner, 0)) || MEM_VOLATILE_P(inner))))
    wanted_mem_mode = extraction_mode;

  int orig_pos = pos;
  if (GET_MODE_SIZE(wanted_mem_mode) < GET_MODE_SIZE(is_mode) && GET_CODE(inner) == MEM &&
      (inner_mode == wanted_mem_mode ||
       (!mode_dependent_address_p(XEXP(inner, 0)) && !MEM_VOLATILE_P(inner)))) {
    int offset = 0;
    if (pos_rtx == nullptr) {
      // Whole units of the wanted mode go into the address; the rest of the
      // position stays a bit position within that unit.
      int unit = mode_bits(wanted_mem_mode);
      offset = (pos / unit) * (unit / 8);
      pos %= unit;
    }
    if (offset != 0 || inner_mode != wanted_mem_mode)
      inner = copy_mem_flags(
          gen_rtx(MEM, wanted_mem_mode, plus_constant_wide(XEXP(inner, 0), offset)), inner);
  } else if (GET_CODE(inner) != MEM) {
    unsigned m = pos_rtx || static_cast<long long>(len) + orig_pos >= 32
                     ? combine_mode_mask(extraction_mode)
                     : low_bits(len) << orig_pos;
    inner = force_to_mode(inner, extraction_mode, m, nullptr, 0);
  }

  if (pos_rtx) {
    if (GET_MODE_SIZE(GET_MODE(pos_rtx)) < GET_MODE_SIZE(pos_mode))
      pos_rtx = gen_rtx_combine(ZERO_EXTEND, pos_mode, pos_rtx);
    else if (GET_MODE_SIZE(GET_MODE(pos_rtx)) > GET_MODE_SIZE(pos_mode))
      pos_rtx = gen_lowpart_for_combine(pos_mode, pos_rtx);
  } else if (orig_pos_rtx && GET_CODE(orig_pos_rtx) == CONST_INT && INTVAL(orig_pos_rtx) == pos) {
    pos_rtx = orig_pos_rtx;
  } else {
    pos_rtx = gen_int(static_cast<unsigned>(pos));
  }

  rtx new_ = gen_rtx_combine(unsignedp ? ZERO_EXTRACT : SIGN_EXTRACT, extraction_mode, inner,
                             gen_int(static_cast<unsigned>(len)), pos_rtx);
  if (!in_dest) new_ = gen_lowpart_for_combine(mode, new_);
  return new_;
}

rtx extract_left_shift(rtx x, int count) {
  rtx_code code = GET_CODE(x);
  machine_mode mode = GET_MODE(x);
  rtx tem;
  switch (code) {
    case ASHIFT:
      if (GET_CODE(XEXP(x, 1)) == CONST_INT && INTVAL(XEXP(x, 1)) >= count)
        return simplify_shift_const(nullptr, ASHIFT, mode, XEXP(x, 0), INTVAL(XEXP(x, 1)) - count);
      break;
    case NEG:
    case NOT:
      if ((tem = extract_left_shift(XEXP(x, 0), count)) != nullptr)
        return gen_unary(code, mode, mode, tem);
      break;
    case PLUS:
    case IOR:
    case XOR:
    case AND:
      if (GET_CODE(XEXP(x, 1)) == CONST_INT &&
          (static_cast<unsigned>(INTVAL(XEXP(x, 1))) & low_bits(count)) == 0 &&
          (tem = extract_left_shift(XEXP(x, 0), count)) != nullptr)
        return gen_binary(code, mode, tem, gen_int(static_cast<unsigned>(INTVAL(XEXP(x, 1)) >> count)));
      break;
    default:
      break;
  }
  return nullptr;
}

// The inverse of expand_compound_operation over the whole of X: masks and
// shift pairs that select a field become extractions (make_extraction) and
// shifts inside addresses become multiplications. IN_CODE is the context X
// is in (MEM for an address, COMPARE for a comparison with zero, SET
// otherwise), which decides the forms chosen. Operands are replaced in
// place through the undo buffer; returns the new X.
rtx make_compound_operation(rtx x, rtx_code in_code) {
  rtx_code code = GET_CODE(x);
  machine_mode mode = GET_MODE(x);
  int mode_width = mode_bits(mode);
  rtx_code next_code =
      code == MEM || code == PLUS || code == MINUS
          ? MEM
          : ((code == COMPARE || comparison_code_p(code)) && XEXP(x, 1) == const0_rtx)
                ? COMPARE
                : in_code == COMPARE ? SET : in_code;
  rtx new_ = nullptr;
  bool cmp = in_code == COMPARE;

  switch (code) {
    case ASHIFT:
      // The multiplier is a CONST_INT, sign-extended in a mode wider than a word.
      if (in_code == MEM && GET_CODE(XEXP(x, 1)) == CONST_INT && INTVAL(XEXP(x, 1)) >= 0 &&
          INTVAL(XEXP(x, 1)) < (mode_width > 32 ? 31 : 32))
        new_ = gen_rtx_combine(MULT, mode, make_compound_operation(XEXP(x, 0), next_code),
                               gen_int(1u << INTVAL(XEXP(x, 1))));
      break;
    case AND: {
      if (GET_CODE(XEXP(x, 1)) != CONST_INT || mode_width > 32) break;
      unsigned k = static_cast<unsigned>(INTVAL(XEXP(x, 1)));
      int i = exact_log2_u(k + 1);
      rtx op0 = XEXP(x, 0);
      if (GET_CODE(op0) == LSHIFTRT && i >= 0) {
        new_ = make_extraction(mode, make_compound_operation(XEXP(op0, 0), next_code), 0,
                               XEXP(op0, 1), i, 1, 0, cmp);
      } else if (GET_CODE(op0) == SUBREG && subreg_lowpart_p(op0) &&
                 GET_CODE(SUBREG_REG(op0)) == LSHIFTRT && i >= 0) {
        rtx sh = SUBREG_REG(op0);
        new_ = make_extraction(GET_MODE(sh), make_compound_operation(XEXP(sh, 0), next_code), 0,
                               XEXP(sh, 1), i, 1, 0, cmp);
      } else if ((GET_CODE(op0) == XOR || GET_CODE(op0) == IOR) &&
                 GET_CODE(XEXP(op0, 0)) == LSHIFTRT && GET_CODE(XEXP(op0, 1)) == LSHIFTRT && i >= 0) {
        new_ = make_compound_operation(
            gen_rtx_combine(GET_CODE(op0), mode, gen_rtx(AND, mode, XEXP(op0, 0), XEXP(x, 1)),
                            gen_rtx(AND, mode, XEXP(op0, 1), XEXP(x, 1))),
            in_code);
      } else if (GET_CODE(op0) == ROTATE && GET_CODE(XEXP(op0, 1)) == CONST_INT && i >= 0 &&
                 i <= INTVAL(XEXP(op0, 1))) {
        new_ = make_extraction(mode, make_compound_operation(XEXP(op0, 0), next_code),
                               mode_width - INTVAL(XEXP(op0, 1)), nullptr, i, 1, 0, cmp);
      } else if (have_insn_for(ashr_optab, mode) && !have_insn_for(lshr_optab, mode) &&
                 GET_CODE(op0) == LSHIFTRT && GET_CODE(XEXP(op0, 1)) == CONST_INT &&
                 INTVAL(XEXP(op0, 1)) >= 0 && INTVAL(XEXP(op0, 1)) < 32 &&
                 (k & ~(combine_mode_mask(mode) >> INTVAL(XEXP(op0, 1)))) == 0) {
        record_change(&XEXP(x, 0), gen_rtx_combine(ASHIFTRT, mode,
                                                   make_compound_operation(XEXP(op0, 0), next_code),
                                                   XEXP(op0, 1)));
      } else if (i >= 0) {
        new_ = make_extraction(mode, make_compound_operation(op0, next_code), 0, nullptr, i, 1, 0, cmp);
      } else if (in_code == COMPARE && (i = exact_log2_u(k)) >= 0) {
        new_ = make_extraction(mode, make_compound_operation(op0, next_code), i, nullptr, 1, 1, 0, 1);
      }
      break;
    }
    case LSHIFTRT:
      if (!have_insn_for(ashr_optab, mode) && have_insn_for(lshr_optab, mode) && mode_width <= 32 &&
          (nonzero_bits(XEXP(x, 0), mode) & bitw(mode_width - 1)) == 0) {
        new_ = gen_rtx_combine(ASHIFTRT, mode, make_compound_operation(XEXP(x, 0), next_code),
                               XEXP(x, 1));
        break;
      }
      [[fallthrough]];
    case ASHIFTRT: {
      rtx lhs = XEXP(x, 0), rhs = XEXP(x, 1);
      int unsignedp = code == LSHIFTRT;
      if (mode_width > 32) break;
      if (GET_CODE(rhs) == CONST_INT && GET_CODE(lhs) == ASHIFT &&
          GET_CODE(XEXP(lhs, 1)) == CONST_INT && INTVAL(rhs) >= INTVAL(XEXP(lhs, 1)) &&
          INTVAL(rhs) < mode_width)
        new_ = make_extraction(mode, make_compound_operation(XEXP(lhs, 0), next_code),
                               INTVAL(rhs) - INTVAL(XEXP(lhs, 1)), nullptr, mode_width - INTVAL(rhs),
                               unsignedp, 0, cmp);
      if (!simple_operand_p(lhs) && GET_CODE(rhs) == CONST_INT && INTVAL(rhs) >= 0 &&
          INTVAL(rhs) < 32 && INTVAL(rhs) < mode_width) {
        rtx e = extract_left_shift(lhs, INTVAL(rhs));
        new_ = e ? make_extraction(mode, make_compound_operation(e, next_code), 0, nullptr,
                                   mode_width - INTVAL(rhs), unsignedp, 0, cmp)
                 : nullptr;
      }
      break;
    }
    case SUBREG: {
      rtx tem = make_compound_operation(SUBREG_REG(x), in_code);
      if (GET_CODE(tem) != GET_CODE(SUBREG_REG(x)) &&
          GET_MODE_SIZE(mode) < GET_MODE_SIZE(GET_MODE(tem)) && subreg_lowpart_p(x)) {
        rtx newer = force_to_mode(tem, mode, combine_mode_mask(mode), nullptr, 0);
        if (GET_CODE(newer) != SUBREG) newer = make_compound_operation(newer, in_code);
        return newer;
      }
      break;
    }
    default:
      break;
  }

  if (new_) {
    x = gen_lowpart_for_combine(mode, new_);
    code = GET_CODE(x);
  }

  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++)
    if (fmt[i] == 'e' && XEXP(x, i)) {
      rtx op = make_compound_operation(XEXP(x, i), next_code);
      record_change(&XEXP(x, i), op);
    }
  return x;
}

int get_pos_from_mask(unsigned m, int *plen) {
  if (m == 0) return -1;
  int pos = exact_log2_u(m & (0u - m));
  // The run above the lowest set bit, plus one, is a power of two; a run
  // that reaches bit 31 from bit 0 wraps to 0 and is no field.
  int len = exact_log2_u((m >> pos) + 1);
  *plen = len;
  if (len <= 0) return -1;
  return pos;
}

// Turns the SET X of a register from a masked combination of itself into a
// store into a bit field: setting or clearing one variable bit, or an IOR
// of the register masked by a constant with a value whose bits lie only in
// the cleared field. Returns the new SET, or X unchanged when the form is not
// recognised, the mode is over a word, or the field cannot be addressed.
rtx make_field_assignment(rtx x) {
  rtx dest = SET_DEST(x), src = SET_SRC(x);
  machine_mode dm = GET_MODE(dest);
  if (dm == VOIDmode || mode_bits(dm) > 32) return x;

  // A one-bit field cleared or set.
  rtx pos_rtx = nullptr;
  rtx value = nullptr;
  if (GET_CODE(src) == AND && GET_CODE(XEXP(src, 0)) == ROTATE &&
      GET_CODE(XEXP(XEXP(src, 0), 0)) == CONST_INT && INTVAL(XEXP(XEXP(src, 0), 0)) == -2 &&
      matches(dest, XEXP(src, 1))) {
    pos_rtx = XEXP(XEXP(src, 0), 1);
    value = const0_rtx;
  } else if (GET_CODE(src) == AND && GET_CODE(XEXP(src, 0)) == SUBREG &&
             subreg_lowpart_p(XEXP(src, 0)) &&
             GET_MODE_SIZE(GET_MODE(XEXP(src, 0))) <
                 GET_MODE_SIZE(GET_MODE(SUBREG_REG(XEXP(src, 0)))) &&
             GET_CODE(SUBREG_REG(XEXP(src, 0))) == ROTATE &&
             GET_CODE(XEXP(SUBREG_REG(XEXP(src, 0)), 0)) == CONST_INT &&
             INTVAL(XEXP(SUBREG_REG(XEXP(src, 0)), 0)) == -2 && matches(dest, XEXP(src, 1))) {
    pos_rtx = XEXP(SUBREG_REG(XEXP(src, 0)), 1);
    value = const0_rtx;
  } else if (GET_CODE(src) == IOR && GET_CODE(XEXP(src, 0)) == ASHIFT &&
             XEXP(XEXP(src, 0), 0) == const1_rtx && matches(dest, XEXP(src, 1))) {
    pos_rtx = XEXP(XEXP(src, 0), 1);
    value = const1_rtx;
  }
  if (pos_rtx) {
    rtx assign = make_extraction(VOIDmode, dest, 0, pos_rtx, 1, 1, 1, 0);
    if (assign == nullptr || failure_p(assign)) return x;
    return gen_rtx(SET, VOIDmode, assign, value);
  }

  if (GET_CODE(src) != IOR) return x;
  rtx c1 = nullptr, other = nullptr;
  for (int side = 0; side < 2 && !c1; side++) {
    rtx a = XEXP(src, side);
    if (GET_CODE(a) == AND && GET_CODE(XEXP(a, 1)) == CONST_INT && matches(dest, XEXP(a, 0))) {
      c1 = XEXP(a, 1);
      other = XEXP(src, 1 - side);
    }
  }
  if (c1 == nullptr) return x;
  machine_mode om = GET_MODE(other);
  if (om != VOIDmode && mode_bits(om) > 32) return x;
  int len = 0;
  int pos = get_pos_from_mask(static_cast<unsigned>(INTVAL(c1)) ^ combine_mode_mask(dm), &len);
  if (pos < 0 || pos + len > mode_bits(dm) ||
      (static_cast<unsigned>(INTVAL(c1)) & nonzero_bits(other, om != VOIDmode ? om : dm)) != 0)
    return x;
  rtx assign = make_extraction(VOIDmode, dest, pos, nullptr, len, 1, 1, 0);
  if (assign == nullptr || failure_p(assign)) return x;
  machine_mode fm = GET_CODE(assign) == STRICT_LOW_PART ? GET_MODE(XEXP(assign, 0)) : GET_MODE(assign);
  rtx v = force_to_mode(simplify_shift_const(nullptr, LSHIFTRT, GET_MODE(src), other, pos), fm,
                        mode_bits(fm) >= 32 ? ~0u : low_bits(len), dest, 0);
  return gen_rtx_combine(SET, VOIDmode, assign, v);
}

}  // namespace compiler::comb
