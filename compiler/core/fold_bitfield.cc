// Bit-field and truth-operation folding: comparisons of bit-fields become
// comparisons of whole words under a mask, and pairs of comparisons joined
// by a truth operator become one range test or one masked comparison.
#include <algorithm>
#include <optional>

#include "compiler/core/diagnostic.h"
#include "compiler/core/fold_rules.h"
#include "compiler/core/tree.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

int mode_bits(machine_mode mode) { return GET_MODE_BITSIZE(mode); }

// The constant with both words all ones in `type`, truncated to it.
tree all_ones(tree type) {
  tree t = build_int_2_wide(~0u, -1);
  TREE_TYPE(t) = type;
  force_fit_type(t, 0);
  return t;
}

tree shift_left(tree c, int count) {
  return const_binop(ALSHIFT_EXPR, c, size_int(static_cast<unsigned>(count)), 0);
}

tree shift_right(tree c, int count) {
  return const_binop(ARSHIFT_EXPR, c, size_int(static_cast<unsigned>(count)), 0);
}

// The integer type of TYPE's precision with the signedness UNSIGNEDP, for
// the range tests of constants (the front ends' signed_type and
// unsigned_type leave types such as enumerations as they are).
tree with_signedness(tree type, int unsignedp) {
  tree t = type_for_size(TYPE_PRECISION(type), unsignedp);
  return t ? t : type;
}

// Whether the word of BITSIZE bits at bit BITPOS of INNER lies inside that
// object (always, when its size is not known): a merged access must not
// read past the end of a packed structure.
bool word_inside(tree inner, int bitpos, int bitsize) {
  long long size = int_size_in_bytes(TREE_TYPE(inner));
  return size < 0 || static_cast<long long>(bitpos) + bitsize <= size * 8;
}

tree truth_result(tree truth_type, bool one) {
  return convert(truth_type, one ? integer_one_node : integer_zero_node);
}

}  // namespace

tree make_bit_field_ref(tree inner, tree type, int bitsize, int bitpos, int unsignedp) {
  tree result = build(BIT_FIELD_REF, type, inner, size_int(static_cast<unsigned>(bitsize)),
                      size_int(static_cast<unsigned>(bitpos)));
  TREE_UNSIGNED(result) = unsignedp;
  return result;
}

// Rewrites the equality comparison CODE of the bit field LHS with a constant
// or with a bit field at the same position and of the same size RHS as a
// masked compare of the narrowest aligned words holding them, which needs no
// extraction. A constant the field cannot hold gives the known truth value
// (with a warning); a one-bit field against a nonzero constant is tested
// against zero. Returns the new tree of COMPARE_TYPE, or null when the field
// is not one that can be done so (a whole mode, a variable offset, no
// suitable word mode).
tree optimize_bit_field_compare(tree_code code, tree compare_type, tree lhs, tree rhs) {
  bool const_p = TREE_CODE(rhs) == INTEGER_CST;
  tree type = TREE_TYPE(lhs);
  int lbitsize, lbitpos, rbitsize = 0, rbitpos = 0;
  tree offset;
  machine_mode lmode, rmode;
  int lunsignedp, runsignedp;
  int lvolatilep = 0, rvolatilep = 0;

  tree linner = get_inner_reference(lhs, &lbitsize, &lbitpos, &offset, &lmode, &lunsignedp, &lvolatilep);
  if (linner == lhs || lbitsize == mode_bits(lmode) || lbitsize < 0 || offset) return nullptr;

  tree rinner = nullptr;
  if (!const_p) {
    rinner = get_inner_reference(rhs, &rbitsize, &rbitpos, &offset, &rmode, &runsignedp, &rvolatilep);
    if (rinner == rhs || lbitpos != rbitpos || lbitsize != rbitsize || lunsignedp != runsignedp ||
        offset)
      return nullptr;
  }

  // The narrowest aligned word that holds the field.
  machine_mode nmode = get_best_mode(lbitsize, lbitpos, static_cast<int>(TYPE_ALIGN(TREE_TYPE(linner))),
                                     word_mode, lvolatilep);
  if (nmode == VOIDmode) return nullptr;
  tree unsigned_word_type = type_for_mode(nmode, 1);
  machine_mode rnmode = VOIDmode;
  if (!const_p) {
    rnmode = get_best_mode(rbitsize, rbitpos, static_cast<int>(TYPE_ALIGN(TREE_TYPE(rinner))),
                           word_mode, rvolatilep);
    if (rnmode == VOIDmode) return nullptr;
  }

  int lnbitsize = mode_bits(nmode);
  int lnbitpos = lbitpos & ~(lnbitsize - 1);
  if (!word_inside(linner, lnbitpos, lnbitsize)) return nullptr;
  lbitpos -= lnbitpos;
  if (lbitsize == lnbitsize) return nullptr;
  int rnbitsize = 0, rnbitpos = 0;
  if (!const_p) {
    rnbitsize = mode_bits(rnmode);
    rnbitpos = rbitpos & ~(rnbitsize - 1);
    if (!word_inside(rinner, rnbitpos, rnbitsize)) return nullptr;
    rbitpos -= rnbitpos;
    if (rbitsize == rnbitsize) return nullptr;
  }

  // lbitsize one bits starting at bit lbitpos of the word.
  tree mask = convert(unsigned_word_type, all_ones(unsigned_word_type));
  mask = shift_left(mask, lnbitsize - lbitsize);
  mask = shift_right(mask, lnbitsize - lbitsize - lbitpos);

  if (!const_p)
    return build(code, compare_type,
                 build(BIT_AND_EXPR, unsigned_word_type,
                       make_bit_field_ref(linner, unsigned_word_type, lnbitsize, lnbitpos, 1), mask),
                 build(BIT_AND_EXPR, unsigned_word_type,
                       make_bit_field_ref(rinner, unsigned_word_type, rnbitsize, rnbitpos, 1), mask));

  // A constant that no value of the field can equal. The test is made on
  // the constant in the field's own (promoted) type, before it is narrowed
  // to the word read: narrowed, 256 would pass for a 3-bit field's 0.
  bool impossible = false;
  if (lbitsize < static_cast<int>(TYPE_PRECISION(type))) {
    if (lunsignedp) {
      impossible = !integer_zerop(shift_right(convert(with_signedness(type, 1), rhs), lbitsize));
    } else {
      tree tem = shift_right(convert(with_signedness(type, 0), rhs), lbitsize - 1);
      impossible = !integer_zerop(tem) && !integer_all_onesp(tem);
    }
  }
  if (impossible) {
    warning("comparison is always %s due to width of bitfield", code == NE_EXPR ? "one" : "zero");
    return truth_result(compare_type, code == NE_EXPR);
  }

  // A one-bit field against a nonzero constant is tested against zero.
  if (lbitsize == 1 && !integer_zerop(rhs)) {
    code = code == EQ_EXPR ? NE_EXPR : EQ_EXPR;
    rhs = convert(type, integer_zero_node);
  }

  tree ref = make_bit_field_ref(linner, unsigned_word_type, lnbitsize, lnbitpos, 1);
  if (lvolatilep) {
    TREE_SIDE_EFFECTS(ref) = 1;
    TREE_THIS_VOLATILE(ref) = 1;
  }
  rhs = fold(const_binop(BIT_AND_EXPR, shift_left(convert(unsigned_word_type, rhs), lbitpos), mask, 0));
  return build(code, compare_type, build(BIT_AND_EXPR, unsigned_word_type, ref, mask), rhs);
}

// The object EXP (a field reference, perhaps under a constant and-mask)
// reads from, with the field's size, position, mode, signedness and
// volatility, its mask (the field's bits, under the and-mask) and the
// and-mask itself; null when EXP is no such reference.
tree decode_field_reference(tree exp, int *pbitsize, int *pbitpos, machine_mode *pmode,
                            int *punsignedp, int *pvolatilep, tree *pmask, tree *pand_mask) {
  if (!INTEGRAL_TYPE_P(TREE_TYPE(exp))) return nullptr;
  STRIP_NOPS(exp);

  tree and_mask = nullptr;
  if (TREE_CODE(exp) == BIT_AND_EXPR) {
    and_mask = TREE_OPERAND(exp, 1);
    exp = TREE_OPERAND(exp, 0);
    STRIP_NOPS(exp);
    STRIP_NOPS(and_mask);
    if (TREE_CODE(and_mask) != INTEGER_CST) return nullptr;
  }

  tree offset;
  tree inner = get_inner_reference(exp, pbitsize, pbitpos, &offset, pmode, punsignedp, pvolatilep);
  if ((inner == exp && !and_mask) || *pbitsize < 0 || offset) return nullptr;

  tree unsigned_field_type = type_for_size(static_cast<unsigned>(*pbitsize), 1);
  if (!unsigned_field_type) return nullptr;
  int precision = TYPE_PRECISION(unsigned_field_type);
  tree mask = all_ones(unsigned_field_type);
  mask = shift_left(mask, precision - *pbitsize);
  mask = shift_right(mask, precision - *pbitsize);
  // Combined as constants: fold would wrap a zero result (an and-mask with
  // no bit inside the field) in a non-lvalue, which is no constant. The
  // bits of the and-mask above a signed field test copies of its sign bit,
  // so the field's mask keeps the sign bit for them.
  if (and_mask) {
    mask = const_binop(BIT_AND_EXPR, convert(unsigned_field_type, and_mask), mask, 0);
    tree utype = with_signedness(TREE_TYPE(and_mask), 1);
    if (!*punsignedp && *pbitsize < static_cast<int>(TYPE_PRECISION(utype)) &&
        !integer_zerop(shift_right(convert(utype, and_mask), *pbitsize)))
      mask = const_binop(BIT_IOR_EXPR, mask, shift_left(convert(unsigned_field_type, integer_one_node), *pbitsize - 1),
                         0);
  }
  *pmask = mask;
  *pand_mask = and_mask;
  return inner;
}

int all_ones_mask_p(tree mask, int size) {
  tree type = TREE_TYPE(mask);
  int precision = TYPE_PRECISION(type);
  tree tmask = all_ones(signed_type(type));
  return tree_int_cst_equal(mask, shift_right(shift_left(tmask, precision - size), precision - size));
}

tree unextend(tree c, int p, int unsignedp, tree mask) {
  tree type = TREE_TYPE(c);
  int modesize = mode_bits(static_cast<machine_mode>(TYPE_MODE(type)));
  if (p == modesize || unsignedp) return c;
  if (TREE_UNSIGNED(type)) c = convert(signed_type(type), c);

  // One bits above the field when its sign bit is set.
  tree temp = const_binop(BIT_AND_EXPR, shift_right(c, p - 1),
                          convert(TREE_TYPE(c), integer_one_node), 0);
  temp = shift_left(temp, modesize - 1);
  temp = shift_right(temp, modesize - p - 1);
  if (mask) temp = const_binop(BIT_AND_EXPR, temp, convert(TREE_TYPE(c), mask), 0);
  return convert(type, const_binop(BIT_XOR_EXPR, c, temp, 0));
}

// Combines two comparisons of VAR with the constants LO_CST and HI_CST,
// joined by JCODE (TRUTH_AND_EXPR or the OR form), into one unsigned
// comparison of VAR minus LO_CST with the range's width: "lo <= var <= hi",
// its complement, or two adjacent values. Returns the folded tree of TYPE,
// or null when the comparison codes do not form a range, the range is
// empty, or a bound does not fit VAR's integral type.
tree range_test(tree_code jcode, tree type, tree_code lo_code, tree_code hi_code, tree var,
                tree lo_cst, tree hi_cst) {
  auto plus_one = [](tree c) { return const_binop(PLUS_EXPR, c, integer_one_node, 0); };
  auto minus_one = [](tree c) { return const_binop(MINUS_EXPR, c, integer_one_node, 0); };
  auto adjacent = [&] {
    return TREE_INT_CST_LOW(hi_cst) - TREE_INT_CST_LOW(lo_cst) == 1 &&
           tree_int_cst_equal(integer_one_node, const_binop(MINUS_EXPR, hi_cst, lo_cst, 0));
  };

  tree_code rcode;
  if (jcode == TRUTH_AND_EXPR) {
    switch (lo_code) {
      case NE_EXPR:
        if (hi_code != NE_EXPR || !adjacent()) return nullptr;
        rcode = GT_EXPR;
        break;
      case GT_EXPR:
      case GE_EXPR:
        if (hi_code != LT_EXPR && hi_code != LE_EXPR) return nullptr;
        if (lo_code == GT_EXPR) lo_cst = plus_one(lo_cst);
        if (hi_code == LT_EXPR) hi_cst = minus_one(hi_cst);
        rcode = LE_EXPR;
        break;
      default:
        return nullptr;
    }
  } else {
    switch (lo_code) {
      case EQ_EXPR:
        if (hi_code != EQ_EXPR || !adjacent()) return nullptr;
        rcode = LE_EXPR;
        break;
      case LT_EXPR:
      case LE_EXPR:
        if (hi_code != GT_EXPR && hi_code != GE_EXPR) return nullptr;
        if (lo_code == LE_EXPR) lo_cst = plus_one(lo_cst);
        if (hi_code == GE_EXPR) hi_cst = minus_one(hi_cst);
        rcode = GT_EXPR;
        break;
      default:
        return nullptr;
    }
  }

  tree utype = TREE_TYPE(var);
  if (tree_int_cst_lt(hi_cst, lo_cst) || !INTEGRAL_TYPE_P(utype) || !int_fits_type_p(hi_cst, utype) ||
      !int_fits_type_p(lo_cst, utype))
    return nullptr;
  if (!TREE_UNSIGNED(utype)) {
    utype = unsigned_type(utype);
    var = convert(utype, var);
    lo_cst = convert(utype, lo_cst);
    hi_cst = convert(utype, hi_cst);
  }
  return fold(convert(type, build(rcode, utype, build(MINUS_EXPR, utype, var, lo_cst),
                                  const_binop(MINUS_EXPR, hi_cst, lo_cst, 0))));
}

namespace {

struct field_ref {
  tree inner = nullptr;
  int bitsize = 0, bitpos = 0;
  machine_mode mode = VOIDmode;
  int unsignedp = 0;
  tree mask = nullptr, and_mask = nullptr;
};

field_ref decode(tree exp, int *volatilep) {
  field_ref f;
  f.inner = decode_field_reference(exp, &f.bitsize, &f.bitpos, &f.mode, &f.unsignedp, volatilep,
                                   &f.mask, &f.and_mask);
  return f;
}

// Whether the comparison of the field F (its promoted value, under its
// and-mask if it has one) with the constant C can never be true. The test is
// made on C in its own type, before it is narrowed to the word that holds
// the field. A signed field under an and-mask with bits above the field
// (where its sign is extended) is not one the merge can express: null then.
std::optional<bool> constant_impossible(tree c, const field_ref &f) {
  tree type = TREE_TYPE(c);
  bool narrow = f.bitsize < static_cast<int>(TYPE_PRECISION(type));
  if (f.and_mask) {
    tree utype = with_signedness(type, 1);
    if (!f.unsignedp && narrow && !integer_zerop(shift_right(convert(utype, f.and_mask), f.bitsize)))
      return std::nullopt;
    tree outside = fold(build1(BIT_NOT_EXPR, utype, convert(utype, f.mask)));
    return !integer_zerop(const_binop(BIT_AND_EXPR, convert(utype, c), outside, 0));
  }
  if (!narrow) return false;
  if (f.unsignedp) return !integer_zerop(shift_right(convert(with_signedness(type, 1), c), f.bitsize));
  tree tem = shift_right(convert(with_signedness(type, 0), c), f.bitsize - 1);
  return !integer_zerop(tem) && !integer_all_onesp(tem);
}

// A constant with a bit outside its field's mask makes the merged test a
// known value.
bool constant_outside_mask(tree c, tree mask, tree type) {
  return !integer_zerop(const_binop(BIT_AND_EXPR, c, fold(build1(BIT_NOT_EXPR, type, mask)), 0));
}

}  // namespace

// Merges LHS and RHS, two comparisons joined by CODE (TRUTH_AND_EXPR,
// TRUTH_ANDIF_EXPR, TRUTH_OR_EXPR or TRUTH_ORIF_EXPR), into one test of
// TRUTH_TYPE: two comparisons of one operand with two constants become a
// range test, and equality tests of fields of one object (against
// constants, or against the same fields of another object) become one
// masked comparison of the word that holds them. Tests that can never be
// true together (or never false) become constants, with a warning. Reads
// the trees only; null when the operands have side effects or do not
// merge, and the caller keeps the original expression.
tree fold_truthop(tree_code code, tree truth_type, tree lhs, tree rhs) {
  if (TREE_SIDE_EFFECTS(lhs) || TREE_SIDE_EFFECTS(rhs)) return nullptr;

  auto as_test = [&](tree x) {
    if (TREE_CODE(x) == BIT_AND_EXPR && integer_onep(TREE_OPERAND(x, 1)))
      return build(NE_EXPR, truth_type, x, integer_zero_node);
    return x;
  };
  lhs = as_test(lhs);
  rhs = as_test(rhs);
  if (TREE_CODE_CLASS(TREE_CODE(lhs)) != '<' || TREE_CODE_CLASS(TREE_CODE(rhs)) != '<') return nullptr;

  code = code == TRUTH_AND_EXPR || code == TRUTH_ANDIF_EXPR ? TRUTH_AND_EXPR : TRUTH_OR_EXPR;
  tree_code lcode = TREE_CODE(lhs), rcode = TREE_CODE(rhs);
  tree ll_arg = TREE_OPERAND(lhs, 0), lr_arg = TREE_OPERAND(lhs, 1);
  tree rl_arg = TREE_OPERAND(rhs, 0), rr_arg = TREE_OPERAND(rhs, 1);

  // Two comparisons of one operand with constants: a range test.
  if (TREE_CODE(lr_arg) == INTEGER_CST && TREE_CODE(rr_arg) == INTEGER_CST &&
      operand_equal_p(ll_arg, rl_arg, 0)) {
    if (tree_int_cst_lt(lr_arg, rr_arg))
      return range_test(code, truth_type, lcode, rcode, ll_arg, lr_arg, rr_arg);
    return range_test(code, truth_type, rcode, lcode, ll_arg, rr_arg, lr_arg);
  }

  if ((lcode != EQ_EXPR && lcode != NE_EXPR) || (rcode != EQ_EXPR && rcode != NE_EXPR)) return nullptr;

  int volatilep = 0;
  field_ref ll = decode(ll_arg, &volatilep), lr = decode(lr_arg, &volatilep);
  field_ref rl = decode(rl_arg, &volatilep), rr = decode(rr_arg, &volatilep);
  if (volatilep || !ll.inner || !rl.inner || !operand_equal_p(ll.inner, rl.inner, 0)) return nullptr;

  tree l_const = nullptr, r_const = nullptr;
  if (TREE_CODE(lr_arg) == INTEGER_CST && TREE_CODE(rr_arg) == INTEGER_CST) {
    l_const = lr_arg;
    r_const = rr_arg;
  } else if (!lr.inner || !rr.inner || !operand_equal_p(lr.inner, rr.inner, 0)) {
    return nullptr;
  }

  // A test of the other kind is usable only on one bit against zero. A test
  // of the wanted kind is checked against the values of its field before
  // its constant is narrowed to the word.
  tree_code wanted_code = code == TRUTH_AND_EXPR ? EQ_EXPR : NE_EXPR;
  auto check = [&](tree_code c_code, tree &c, const field_ref &f, bool *impossible, bool *field_bits) {
    if (c_code != wanted_code) {
      if (!(c && integer_zerop(c) && integer_pow2p(f.mask))) return false;
      // The word's bits when the field's one bit is set: the mask itself,
      // already in the field's bits (under an and-mask of a signed field
      // the one bit is its sign bit), so it is not extended as a value.
      c = f.mask;
      *field_bits = true;
      return true;
    }
    if (!c) return true;
    std::optional<bool> known = constant_impossible(c, f);
    if (!known) return false;
    *impossible = *known;
    return true;
  };
  bool l_impossible = false, r_impossible = false, l_field_bits = false, r_field_bits = false;
  if (!check(lcode, l_const, ll, &l_impossible, &l_field_bits) ||
      !check(rcode, r_const, rl, &r_impossible, &r_field_bits))
    return nullptr;

  // The word that holds both left fields.
  int first_bit = std::min(ll.bitpos, rl.bitpos);
  int end_bit = std::max(ll.bitpos + ll.bitsize, rl.bitpos + rl.bitsize);
  machine_mode lnmode = get_best_mode(end_bit - first_bit, first_bit,
                                      static_cast<int>(TYPE_ALIGN(TREE_TYPE(ll.inner))), word_mode,
                                      volatilep);
  if (lnmode == VOIDmode) return nullptr;
  int lnbitsize = mode_bits(lnmode);
  int lnbitpos = first_bit & ~(lnbitsize - 1);
  if (!word_inside(ll.inner, lnbitpos, lnbitsize)) return nullptr;
  tree type = type_for_size(static_cast<unsigned>(lnbitsize), 1);
  int xll_bitpos = ll.bitpos - lnbitpos, xrl_bitpos = rl.bitpos - lnbitpos;
  tree ll_mask = shift_left(convert(type, ll.mask), xll_bitpos);
  tree rl_mask = shift_left(convert(type, rl.mask), xrl_bitpos);

  auto place_constant = [&](tree c, const field_ref &f, int xbitpos, tree mask, bool field_bits) {
    // The constant is one of the field's values (checked above), in a type
    // of the field's precision or wider; it is extended to the word as the
    // field is (a value under an and-mask is never negative), whatever the
    // signedness of the type the comparison is made in. Field bits are
    // placed as they are.
    if (!field_bits) {
      c = convert(with_signedness(TREE_TYPE(c), f.unsignedp || f.and_mask), c);
      c = convert(type, c);
      c = unextend(c, f.bitsize, f.unsignedp, f.and_mask);
    }
    c = shift_left(convert(type, c), xbitpos);
    return constant_outside_mask(c, mask, type) ? nullptr : c;
  };
  if (l_const) {
    l_const = l_impossible ? nullptr : place_constant(l_const, ll, xll_bitpos, ll_mask, l_field_bits);
    if (!l_const) {
      warning("comparison is always %s", wanted_code == NE_EXPR ? "one" : "zero");
      return truth_result(truth_type, wanted_code == NE_EXPR);
    }
  }
  if (r_const) {
    r_const = r_impossible ? nullptr : place_constant(r_const, rl, xrl_bitpos, rl_mask, r_field_bits);
    if (!r_const) {
      warning("comparison is always %s", wanted_code == NE_EXPR ? "one" : "zero");
      return truth_result(truth_type, wanted_code == NE_EXPR);
    }
  }

  if (!l_const) {
    // Two fields of one object against the same fields of another.
    if (ll.bitsize != lr.bitsize || rl.bitsize != rr.bitsize || ll.unsignedp != lr.unsignedp ||
        rl.unsignedp != rr.unsignedp || ll.bitpos - rl.bitpos != lr.bitpos - rr.bitpos)
      return nullptr;
    first_bit = std::min(lr.bitpos, rr.bitpos);
    end_bit = std::max(lr.bitpos + lr.bitsize, rr.bitpos + rr.bitsize);
    machine_mode rnmode = get_best_mode(end_bit - first_bit, first_bit,
                                        static_cast<int>(TYPE_ALIGN(TREE_TYPE(lr.inner))), word_mode,
                                        volatilep);
    if (rnmode == VOIDmode) return nullptr;
    int rnbitsize = mode_bits(rnmode);
    int rnbitpos = first_bit & ~(rnbitsize - 1);
    if (!word_inside(lr.inner, rnbitpos, rnbitsize)) return nullptr;
    tree lr_mask = shift_left(convert(type, lr.mask), lr.bitpos - rnbitpos);
    tree rr_mask = shift_left(convert(type, rr.mask), rr.bitpos - rnbitpos);
    ll_mask = const_binop(BIT_IOR_EXPR, ll_mask, rl_mask, 0);
    lr_mask = const_binop(BIT_IOR_EXPR, lr_mask, rr_mask, 0);

    if (operand_equal_p(ll_mask, lr_mask, 0) && lnbitsize == rnbitsize) {
      tree l = make_bit_field_ref(ll.inner, type, lnbitsize, lnbitpos, ll.unsignedp || rl.unsignedp);
      tree r = make_bit_field_ref(lr.inner, type, rnbitsize, rnbitpos, lr.unsignedp || rr.unsignedp);
      if (!all_ones_mask_p(ll_mask, lnbitsize)) {
        l = build(BIT_AND_EXPR, type, l, ll_mask);
        r = build(BIT_AND_EXPR, type, r, ll_mask);
      }
      return build(wanted_code, truth_type, l, r);
    }

    // Adjacent fields in the same order on both sides are one wider field.
    if ((ll.bitpos + ll.bitsize == rl.bitpos && lr.bitpos + lr.bitsize == rr.bitpos) ||
        (ll.bitpos == rl.bitpos + rl.bitsize && lr.bitpos == rr.bitpos + rr.bitsize))
      return build(wanted_code, truth_type,
                   make_bit_field_ref(ll.inner, type, ll.bitsize + rl.bitsize,
                                      std::min(ll.bitpos, rl.bitpos), ll.unsignedp),
                   make_bit_field_ref(lr.inner, type, lr.bitsize + rr.bitsize,
                                      std::min(lr.bitpos, rr.bitpos), lr.unsignedp));
    return nullptr;
  }

  // Fields against constants: overlapping fields must agree on their
  // shared bits.
  tree common = const_binop(BIT_AND_EXPR, ll_mask, rl_mask, 0);
  if (!integer_zerop(common) &&
      simple_cst_equal(const_binop(BIT_AND_EXPR, common, l_const, 0),
                       const_binop(BIT_AND_EXPR, common, r_const, 0)) != 1) {
    if (wanted_code == NE_EXPR) {
      warning("`or' of unmatched not-equal tests is always 1");
      return truth_result(truth_type, true);
    }
    warning("`and' of mutually exclusive equal-tests is always zero");
    return truth_result(truth_type, false);
  }

  tree result = make_bit_field_ref(ll.inner, type, lnbitsize, lnbitpos, ll.unsignedp || rl.unsignedp);
  ll_mask = const_binop(BIT_IOR_EXPR, ll_mask, rl_mask, 0);
  if (!all_ones_mask_p(ll_mask, lnbitsize)) result = build(BIT_AND_EXPR, type, result, ll_mask);
  return build(wanted_code, truth_type, result, const_binop(BIT_IOR_EXPR, l_const, r_const, 0));
}

}  // namespace compiler
