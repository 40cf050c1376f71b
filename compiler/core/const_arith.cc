// Arithmetic on constant trees: binary operations on integer, floating and
// complex constants with the target's overflow rules, conversion of a
// constant to another type, the size constants and size arithmetic, and the
// small questions about comparison and truth codes that folding asks.
//
// Overflow is recorded in the constants' flags, never reported here.
#include <csetjmp>
#include <cstdlib>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"

namespace compiler {

int pedantic_lvalues;

namespace {

constexpr int SIZE_TABLE_LIMIT = 64;
tree size_table[SIZE_TABLE_LIMIT + 1];

// Sets the overflow flags of a result from a new overflow and the flags of
// its operands.
void merge_overflow(tree t, int overflow, tree arg1, tree arg2) {
  TREE_OVERFLOW(t) = overflow | TREE_OVERFLOW(arg1) | (arg2 ? TREE_OVERFLOW(arg2) : 0);
  TREE_CONSTANT_OVERFLOW(t) = TREE_OVERFLOW(t) | TREE_CONSTANT_OVERFLOW(arg1) |
                              (arg2 ? TREE_CONSTANT_OVERFLOW(arg2) : 0);
}

// The INTEGER_CST of arg1 code arg2 (bitwise, shifts and rotates, +, -, *,
// divisions and remainders of each rounding, min and max), of arg1's type:
// truncated to that type's precision unless notrunc, TREE_OVERFLOW set from
// a signed overflow and the operands' flags. A positive sizetype division
// gives the shared size node. The caller keeps a zero divisor out (the
// double-word division aborts on one); another code aborts.
tree int_const_binop(tree_code code, tree arg1, tree arg2, int notrunc) {
  unsigned int l1 = TREE_INT_CST_LOW(arg1), l2 = TREE_INT_CST_LOW(arg2);
  int h1 = TREE_INT_CST_HIGH(arg1), h2 = TREE_INT_CST_HIGH(arg2);
  tree type = TREE_TYPE(arg1);
  int uns = TREE_UNSIGNED(type);
  unsigned int low;
  int hi;
  int overflow = 0;
  unsigned int garbage_low;
  int garbage_high;
  int count = static_cast<int>(l2);

  switch (code) {
    case BIT_IOR_EXPR:
      low = l1 | l2;
      hi = h1 | h2;
      break;
    case BIT_XOR_EXPR:
      low = l1 ^ l2;
      hi = h1 ^ h2;
      break;
    case BIT_AND_EXPR:
      low = l1 & l2;
      hi = h1 & h2;
      break;
    case BIT_ANDTC_EXPR:
      low = l1 & ~l2;
      hi = h1 & ~h2;
      break;

    case ARSHIFT_EXPR:
      count = static_cast<int>(0u - l2);
      [[fallthrough]];
    case ALSHIFT_EXPR: {
      // A shift never adds overflow of its own.
      lshift_double(l1, h1, count, TYPE_PRECISION(type), &low, &hi, !uns);
      tree t = typed_int_cst(low, hi, type);
      if (!notrunc) force_fit_type(t, 0);
      merge_overflow(t, 0, arg1, arg2);
      return t;
    }

    case RROTATE_EXPR:
      count = static_cast<int>(0u - l2);
      [[fallthrough]];
    case LROTATE_EXPR:
      lrotate_double(l1, h1, count, TYPE_PRECISION(type), &low, &hi);
      break;

    case PLUS_EXPR:
      overflow = add_double(l1, h1, l2, h2, &low, &hi);
      break;

    case MINUS_EXPR:
      if (l2 == 0 && h2 == 0) {
        low = l1;
        hi = h1;
        break;
      }
      neg_double(l2, h2, &low, &hi);
      add_double(l1, h1, low, hi, &low, &hi);
      // The result and the subtrahend agree in sign while the minuend does
      // not.
      overflow = (hi < 0) == (h2 < 0) && (h1 < 0) != (hi < 0);
      break;

    case MULT_EXPR:
      overflow = mul_double(l1, h1, l2, h2, &low, &hi);
      break;

    case TRUNC_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case EXACT_DIV_EXPR:
      // Sizes divide in plain 32-bit arithmetic and share their nodes.
      if (h2 == 0 && static_cast<int>(l2) > 0 && type == sizetype && h1 == 0 &&
          static_cast<int>(l1) >= 0) {
        int n = static_cast<int>(l1);
        if (code == CEIL_DIV_EXPR) n = static_cast<int>(l1 + l2 - 1);
        return size_int(static_cast<unsigned int>(n / static_cast<int>(l2)));
      }
      [[fallthrough]];
    case ROUND_DIV_EXPR:
      if (l2 == 1 && h2 == 0) {
        low = l1;
        hi = h1;
        break;
      }
      if (l1 == l2 && h1 == h2 && (l1 | static_cast<unsigned int>(h1)) != 0) {
        low = 1;
        hi = 0;
        break;
      }
      overflow = div_and_round_double(code, uns, l1, h1, l2, h2, &low, &hi, &garbage_low,
                                      &garbage_high);
      break;

    case TRUNC_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case CEIL_MOD_EXPR:
    case ROUND_MOD_EXPR:
      overflow = div_and_round_double(code, uns, l1, h1, l2, h2, &garbage_low, &garbage_high,
                                      &low, &hi);
      break;

    case MIN_EXPR:
    case MAX_EXPR: {
      bool x_smaller;
      if (h1 != h2)
        x_smaller = uns ? static_cast<unsigned int>(h1) < static_cast<unsigned int>(h2) : h1 < h2;
      else
        x_smaller = l1 < l2;
      bool take_x = code == MIN_EXPR ? x_smaller : !x_smaller;
      low = take_x ? l1 : l2;
      hi = take_x ? h1 : h2;
      break;
    }

    default:
      std::abort();
  }

  tree t = typed_int_cst(low, hi, type);
  int o = uns ? 0 : overflow;
  if (!notrunc) o = force_fit_type(t, o);
  merge_overflow(t, o, arg1, arg2);
  return t;
}

tree real_const_binop(tree_code code, tree arg1, tree arg2) {
  real_value d1 = TREE_REAL_CST(arg1), d2 = TREE_REAL_CST(arg2);
  if (target_isnan(d1)) return arg1;
  if (target_isnan(d2)) return arg2;

  sigjmp_buf float_error;
  volatile int overflow = 0;
  tree t;
  if (sigsetjmp(float_error, 1)) {
    // A trap: the first operand, marked as overflowed.
    t = copy_node(arg1);
    overflow = 1;
  } else {
    set_float_handler(float_error);
    real_value value;
    tree type = TREE_TYPE(arg1);
    machine_mode mode = static_cast<machine_mode>(TYPE_MODE(type));
    earith_in_mode(&value, code, d1, d2, mode);
    t = build_real(type, real_value_truncate(mode, value));
  }
  set_float_handler(nullptr);
  merge_overflow(t, force_fit_type(t, overflow), arg1, arg2);
  return t;
}

tree complex_const_binop(tree_code code, tree arg1, tree arg2, int notrunc) {
  tree r1 = TREE_REALPART(arg1), i1 = TREE_IMAGPART(arg1);
  tree r2 = TREE_REALPART(arg2), i2 = TREE_IMAGPART(arg2);
  auto op = [notrunc](tree_code c, tree a, tree b) { return const_binop(c, a, b, notrunc); };
  tree t;
  switch (code) {
    case PLUS_EXPR:
      t = build_complex(op(PLUS_EXPR, r1, r2), op(PLUS_EXPR, i1, i2));
      break;
    case MINUS_EXPR:
      t = build_complex(op(MINUS_EXPR, r1, r2), op(MINUS_EXPR, i1, i2));
      break;
    case MULT_EXPR:
      t = build_complex(op(MINUS_EXPR, op(MULT_EXPR, r1, r2), op(MULT_EXPR, i1, i2)),
                        op(PLUS_EXPR, op(MULT_EXPR, r1, i2), op(MULT_EXPR, i1, r2)));
      break;
    case RDIV_EXPR: {
      tree magsquared = op(PLUS_EXPR, op(MULT_EXPR, r2, r2), op(MULT_EXPR, i2, i2));
      bool integral = INTEGRAL_TYPE_P(TREE_TYPE(r1));
      // An integer divisor of zero is left unfolded.
      if (integral && integer_zerop(magsquared)) return nullptr;
      tree_code div = integral ? TRUNC_DIV_EXPR : RDIV_EXPR;
      t = build_complex(op(div, op(PLUS_EXPR, op(MULT_EXPR, r1, r2), op(MULT_EXPR, i1, i2)),
                           magsquared),
                        op(div, op(MINUS_EXPR, op(MULT_EXPR, i1, r2), op(MULT_EXPR, r1, i2)),
                           magsquared));
      break;
    }
    default:
      std::abort();
  }
  TREE_TYPE(t) = TREE_TYPE(arg1);
  return t;
}

}  // namespace

tree const_binop(tree_code code, tree arg1, tree arg2, int notrunc) {
  switch (TREE_CODE(arg1)) {
    case INTEGER_CST:
      return int_const_binop(code, arg1, arg2, notrunc);
    case REAL_CST:
      return real_const_binop(code, arg1, arg2);
    case COMPLEX_CST:
      return complex_const_binop(code, arg1, arg2, notrunc);
    default:
      return nullptr;
  }
}

tree size_int(unsigned int number) {
  if (number <= SIZE_TABLE_LIMIT) {
    if (size_table[number]) return size_table[number];
    // Shared by every caller, so made on the permanent obstack.
    push_obstacks_nochange();
    end_temporary_allocation();
    tree t = typed_int_cst(number, 0, sizetype);
    size_table[number] = t;
    pop_obstacks();
    return t;
  }
  return typed_int_cst(number, 0, sizetype);
}

tree size_binop(tree_code code, tree arg0, tree arg1) {
  if (TREE_CODE(arg0) == INTEGER_CST && TREE_CODE(arg1) == INTEGER_CST) {
    auto is_zero = [](tree t) { return TREE_INT_CST_LOW(t) == 0 && TREE_INT_CST_HIGH(t) == 0; };
    auto is_one = [](tree t) { return TREE_INT_CST_LOW(t) == 1 && TREE_INT_CST_HIGH(t) == 0; };
    if (code == PLUS_EXPR && is_zero(arg0)) return arg1;
    if (code == MINUS_EXPR && is_zero(arg1)) return arg0;
    if (code == MULT_EXPR && is_one(arg0)) return arg1;
    // Sizes count bits, so an object of 512 MB or more needs more than the
    // 32 bits of the size type: the value is kept in both words, exact.
    return const_binop(code, arg0, arg1, 1);
  }
  if (arg0 == error_mark_node || arg1 == error_mark_node) return error_mark_node;
  return fold(build(code, sizetype, arg0, arg1));
}

namespace {

real_value real_bound_beyond(tree bound, tree_code code) {
  real_value r;
  earith(&r, code, real_value_from_int_cst(bound), dconst1);
  return r;
}

}  // namespace

// Folds the conversion T of the constant ARG1 to T's type: an integer or
// real constant becomes a new constant of an integer, pointer or real type,
// with TREE_OVERFLOW set when the value does not fit (a NaN or out-of-range
// real into an integer, a real beyond the narrower format); anything else
// comes back as T, marked TREE_CONSTANT. Never fails.
tree fold_convert(tree t, tree arg1) {
  tree type = TREE_TYPE(t);

  if (TREE_CODE(type) == POINTER_TYPE || INTEGRAL_TYPE_P(type)) {
    if (TREE_CODE(arg1) == INTEGER_CST) {
      if (TYPE_PRECISION(type) > 64) return t;
      t = typed_int_cst(TREE_INT_CST_LOW(arg1), TREE_INT_CST_HIGH(arg1), type);
      // An unsigned value of 2^63 or more becoming signed overflows.
      int f = TREE_INT_CST_HIGH(arg1) < 0 && !TREE_UNSIGNED(type) &&
              TREE_UNSIGNED(TREE_TYPE(arg1));
      TREE_OVERFLOW(t) = TREE_OVERFLOW(arg1) | force_fit_type(t, f);
      TREE_CONSTANT_OVERFLOW(t) = TREE_OVERFLOW(t) | TREE_CONSTANT_OVERFLOW(arg1);
    } else if (TREE_CODE(arg1) == REAL_CST) {
      real_value x = TREE_REAL_CST(arg1);
      int overflow;
      if (target_isnan(x)) {
        overflow = 1;
        x = dconst0;
      } else if (TYPE_MIN_VALUE(type) && TYPE_MAX_VALUE(type)) {
        // Values strictly between min - 1 and max + 1 convert exactly.
        real_value l = real_bound_beyond(TYPE_MIN_VALUE(type), MINUS_EXPR);
        real_value u = real_bound_beyond(TYPE_MAX_VALUE(type), PLUS_EXPR);
        overflow = !(ereal_cmp(l, x) == -1 && ereal_cmp(x, u) == -1);
      } else {
        overflow = 0;
      }
      int low, high;
      ereal_to_int(&low, &high, x);
      t = typed_int_cst(static_cast<unsigned int>(low), high, type);
      TREE_OVERFLOW(t) = TREE_OVERFLOW(arg1) | force_fit_type(t, overflow);
      TREE_CONSTANT_OVERFLOW(t) = TREE_OVERFLOW(t) | TREE_CONSTANT_OVERFLOW(arg1);
    }
    TREE_TYPE(t) = type;
  } else if (TREE_CODE(type) == REAL_TYPE) {
    if (TREE_CODE(arg1) == INTEGER_CST) return build_real_from_int_cst(type, arg1);
    if (TREE_CODE(arg1) == REAL_CST) {
      // A NaN keeps its value, but the constant takes the new type: a
      // comparison of a long double with a widened double NaN must see
      // two long double operands.
      if (target_isnan(TREE_REAL_CST(arg1))) {
        t = build_real(type, TREE_REAL_CST(arg1));
        TREE_OVERFLOW(t) = TREE_OVERFLOW(arg1);
        TREE_CONSTANT_OVERFLOW(t) = TREE_CONSTANT_OVERFLOW(arg1);
        return t;
      }
      sigjmp_buf float_error;
      volatile int overflow = 0;
      if (sigsetjmp(float_error, 1)) {
        t = copy_node(arg1);
        overflow = 1;
      } else {
        set_float_handler(float_error);
        t = build_real(type, real_value_truncate(static_cast<machine_mode>(TYPE_MODE(type)),
                                                 TREE_REAL_CST(arg1)));
      }
      set_float_handler(nullptr);
      TREE_OVERFLOW(t) = TREE_OVERFLOW(arg1) | force_fit_type(t, overflow);
      TREE_CONSTANT_OVERFLOW(t) = TREE_OVERFLOW(t) | TREE_CONSTANT_OVERFLOW(arg1);
      return t;
    }
  }
  TREE_CONSTANT(t) = 1;
  return t;
}

int split_tree(tree in, tree_code code, tree *varp, tree *conp, int *varsignp) {
  tree outtype = TREE_TYPE(in);
  *varp = nullptr;
  *conp = nullptr;

  while ((TREE_CODE(in) == NOP_EXPR || TREE_CODE(in) == CONVERT_EXPR) &&
         TYPE_MODE(TREE_TYPE(in)) == TYPE_MODE(TREE_TYPE(TREE_OPERAND(in, 0))))
    in = TREE_OPERAND(in, 0);

  tree_code in_code = TREE_CODE(in);
  bool usable = in_code == code || (!FLOAT_TYPE_P(TREE_TYPE(in)) &&
                                    ((code == PLUS_EXPR && in_code == MINUS_EXPR) ||
                                     (code == MINUS_EXPR && in_code == PLUS_EXPR)));
  if (!usable) return 0;

  tree op0 = TREE_OPERAND(in, 0), op1 = TREE_OPERAND(in, 1);
  if (TREE_CODE(op0) == INTEGER_CST || (!TREE_CONSTANT(op1) && TREE_CONSTANT(op0))) {
    *conp = op0;
    *varp = op1;
    *varsignp = in_code == MINUS_EXPR ? -1 : 1;
  } else if (TREE_CONSTANT(op1)) {
    *conp = op1;
    *varp = op0;
    *varsignp = 1;
    if (in_code == MINUS_EXPR) {
      if (TREE_CODE(*conp) != INTEGER_CST) return 0;
      *conp = fold(build1(NEGATE_EXPR, TREE_TYPE(*conp), *conp));
    }
  } else {
    return 0;
  }

  if (TYPE_MODE(TREE_TYPE(*varp)) != TYPE_MODE(outtype) && TREE_TYPE(*varp) != outtype)
    *varp = convert(outtype, *varp);
  return 1;
}

tree non_lvalue(tree x) {
  switch (TREE_CODE(x)) {
    case INTEGER_CST:
      // A zero must not stay a null pointer constant.
      if (integer_zerop(x)) break;
      return x;
    case NON_LVALUE_EXPR:
    case REAL_CST:
    case STRING_CST:
    case ADDR_EXPR:
      return x;
    default:
      break;
  }
  tree result = build1(TREE_CODE(x) == INTEGER_CST ? NOP_EXPR : NON_LVALUE_EXPR, TREE_TYPE(x), x);
  TREE_CONSTANT(result) = TREE_CONSTANT(x);
  return result;
}

tree pedantic_non_lvalue(tree x) { return pedantic_lvalues ? non_lvalue(x) : x; }

tree_code invert_tree_comparison(tree_code code) {
  switch (code) {
    case EQ_EXPR: return NE_EXPR;
    case NE_EXPR: return EQ_EXPR;
    case GT_EXPR: return LE_EXPR;
    case GE_EXPR: return LT_EXPR;
    case LT_EXPR: return GE_EXPR;
    case LE_EXPR: return GT_EXPR;
    default: std::abort();
  }
}

tree_code swap_tree_comparison(tree_code code) {
  switch (code) {
    case EQ_EXPR:
    case NE_EXPR: return code;
    case GT_EXPR: return LT_EXPR;
    case GE_EXPR: return LE_EXPR;
    case LT_EXPR: return GT_EXPR;
    case LE_EXPR: return GE_EXPR;
    default: std::abort();
  }
}

int truth_value_p(tree_code code) {
  return TREE_CODE_CLASS(code) == '<' || code == TRUTH_AND_EXPR || code == TRUTH_ANDIF_EXPR ||
         code == TRUTH_OR_EXPR || code == TRUTH_ORIF_EXPR || code == TRUTH_XOR_EXPR ||
         code == TRUTH_NOT_EXPR;
}

}  // namespace compiler
