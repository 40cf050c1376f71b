// Constant folding of RTL comparisons.
#include <cstdlib>

#include "compiler/core/real.h"
#include "compiler/core/utils.h"

#include "compiler/core/flags.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/simplify.h"

namespace compiler {

// A frame, stack or argument base plus a constant: never zero.
bool nonzero_base_p(rtx x) {
  if (x == frame_pointer_rtx || x == hard_frame_pointer_rtx || x == virtual_stack_vars_rtx ||
      x == virtual_incoming_args_rtx || x == stack_pointer_rtx || x == virtual_stack_dynamic_rtx ||
      x == virtual_outgoing_args_rtx)
    return true;
  if (GET_CODE(x) == PLUS && GET_CODE(XEXP(x, 1)) == CONST_INT) {
    rtx base = XEXP(x, 0);
    return base == frame_pointer_rtx || base == hard_frame_pointer_rtx ||
           base == virtual_stack_vars_rtx || base == virtual_incoming_args_rtx ||
           base == stack_pointer_rtx || base == virtual_stack_dynamic_rtx ||
           base == virtual_outgoing_args_rtx || base == arg_pointer_rtx;
  }
  return false;
}

namespace {

bool integer_constant_p(rtx x) {
  return GET_CODE(x) == CONST_INT || (GET_CODE(x) == CONST_DOUBLE && GET_MODE(x) == VOIDmode);
}

// The signed value of an integer constant.
__int128 constant_value(rtx x) {
  if (GET_CODE(x) == CONST_INT) return INTVAL(x);
  unsigned long long bits = (static_cast<unsigned long long>(static_cast<unsigned>(CONST_DOUBLE_HIGH(x))) << 32) |
                            static_cast<unsigned>(CONST_DOUBLE_LOW(x));
  return static_cast<long long>(bits);
}

// The constant term of X (X itself, or the constant added to or
// subtracted from something), 0 when there is none.
__int128 constant_term(rtx x) {
  if (integer_constant_p(x)) return constant_value(x);
  if ((GET_CODE(x) == PLUS || GET_CODE(x) == MINUS) && integer_constant_p(XEXP(x, 1)))
    return GET_CODE(x) == PLUS ? constant_value(XEXP(x, 1)) : -constant_value(XEXP(x, 1));
  return 0;
}

// Whether the constant DIFFERENCE of OP0 and OP1 in MODE is their true
// difference: the difference of their constant terms, computed without
// wrapping, fits the mode and is the value found. x < x + C compares 0 with
// C, and -C wraps when C is the most negative value.
bool exact_difference_p(machine_mode mode, rtx op0, rtx op1, rtx difference) {
  int bits = GET_MODE_BITSIZE(mode);
  if (bits > 64) return false;
  __int128 exact = constant_term(op0) - constant_term(op1);
  __int128 limit = static_cast<__int128>(1) << (bits - 1);
  if (exact < -limit || exact >= limit) return false;
  __int128 found = constant_value(difference);
  if (bits < 64) {
    long long low = static_cast<long long>(found) & ((1LL << bits) - 1);
    found = low >= (1LL << (bits - 1)) ? low - (1LL << bits) : low;
  }
  return found == exact;
}

}  // namespace

// The value of comparison CODE of OP0 and OP1, compared in MODE, when it can
// be known: const_true_rtx or const0_rtx. Decides equal operands (not for
// floating point without fast math), floating constants (under the float
// trap handler, giving up on a trap), integer constants of up to two words
// read in MODE, a simplifiable signed difference compared with zero, and
// unsigned comparisons with 0 or the mode's maximum. Returns null when the
// result is unknown or the operands are condition codes.
rtx simplify_relational_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  if (GET_CODE(op0) == COMPARE && op1 == const0_rtx) {
    op1 = XEXP(op0, 1);
    op0 = XEXP(op0, 0);
  }
  if (GET_MODE_CLASS(GET_MODE(op0)) == MCLASS_CC || op0 == cc0_rtx || GET_CODE(op0) == CC0)
    return nullptr;

  // Compare the difference with zero when the difference simplifies.
  auto reg_or_int = [](rtx x) { return GET_CODE(x) == REG || GET_CODE(x) == CONST_INT; };
  if (integral_mode_p(mode) && op1 != const0_rtx && !(reg_or_int(op0) && reg_or_int(op1)) &&
      code != GEU && code != GTU && code != LEU && code != LTU) {
    rtx difference = simplify_binary_operation(MINUS, mode, op0, op1);
    if (difference != nullptr && (!integer_constant_p(difference) || exact_difference_p(mode, op0, op1, difference)))
      return simplify_relational_operation(signed_condition(code), mode, difference, const0_rtx);
  }

  // A floating compare may come with the mode of its COMPARE or none: x == x
  // is false for a NaN whatever mode the caller names.
  bool float_compare = float_mode_p(mode) || float_mode_p(GET_MODE(op0)) || float_mode_p(GET_MODE(op1));
  bool equal = false, op0lt = false, op1lt = false, op0ltu = false, op1ltu = false;
  if ((!float_compare || flag_fast_math) && rtx_equal_p(op0, op1)) {
    equal = true;
  } else if (GET_CODE(op0) == CONST_DOUBLE && GET_CODE(op1) == CONST_DOUBLE && float_mode_p(GET_MODE(op0))) {
    real_value a = CONST_DOUBLE_REAL(op0), b = CONST_DOUBLE_REAL(op1);
    int ab = 0, ba = 0;
    sigjmp_buf handler;
    if (sigsetjmp(handler, 1)) {
      set_float_handler(nullptr);
      return nullptr;
    }
    set_float_handler(handler);
    ab = ereal_cmp(a, b);
    ba = ereal_cmp(b, a);
    set_float_handler(nullptr);
    equal = ab == 0;
    op0lt = op0ltu = ab == -1;
    op1lt = op1ltu = ba == -1;
  } else if ((GET_MODE_CLASS(mode) == MCLASS_INT || mode == VOIDmode) && integer_constant_p(op0) &&
             integer_constant_p(op1)) {
    // Two-word values; the high word of a CONST_INT is its sign (signed
    // view) or zero (unsigned view).
    unsigned l0u, l1u;
    int h0s, h1s;
    unsigned h0u, h1u;
    int l0s, l1s;
    auto words = [](rtx x, unsigned *low, int *high_signed) {
      if (GET_CODE(x) == CONST_INT) {
        *low = static_cast<unsigned>(INTVAL(x));
        *high_signed = INTVAL(x) < 0 ? -1 : 0;
      } else {
        *low = static_cast<unsigned>(CONST_DOUBLE_LOW(x));
        *high_signed = CONST_DOUBLE_HIGH(x);
      }
    };
    words(op0, &l0u, &h0s);
    words(op1, &l1u, &h1s);
    l0s = static_cast<int>(l0u);
    l1s = static_cast<int>(l1u);
    h0u = GET_CODE(op0) == CONST_INT ? 0 : static_cast<unsigned>(h0s);
    h1u = GET_CODE(op1) == CONST_INT ? 0 : static_cast<unsigned>(h1s);
    int width = GET_MODE_BITSIZE(mode);
    if (width >= 1 && width <= 32) {
      if (width < 32) {
        l0u &= mode_mask(mode);
        l1u &= mode_mask(mode);
        unsigned sign = 1u << (width - 1);
        l0s = static_cast<int>((l0u ^ sign) - sign);
        l1s = static_cast<int>((l1u ^ sign) - sign);
      } else {
        l0s = static_cast<int>(l0u);
        l1s = static_cast<int>(l1u);
      }
      h0u = h1u = 0;
      h0s = l0s < 0 ? -1 : 0;
      h1s = l1s < 0 ? -1 : 0;
    }
    unsigned l0 = static_cast<unsigned>(l0s), l1 = static_cast<unsigned>(l1s);
    equal = h0u == h1u && l0u == l1u;
    op0lt = h0s < h1s || (h0s == h1s && l0 < l1);
    op1lt = h1s < h0s || (h1s == h0s && l1 < l0);
    op0ltu = h0u < h1u || (h0u == h1u && l0u < l1u);
    op1ltu = h1u < h0u || (h1u == h0u && l1u < l0u);
  } else {
    switch (code) {
      case EQ:
      case NE:
        if (op0 != arg_pointer_rtx &&
            ((nonzero_base_p(op0) && op1 == const0_rtx) || GET_CODE(op0) == LABEL_REF))
          return code == EQ ? const0_rtx : const_true_rtx;
        break;
      case GEU:
        if (op1 == const0_rtx) return const_true_rtx;
        break;
      case LTU:
        if (op1 == const0_rtx) return const0_rtx;
        break;
      case LEU:
        if (integral_mode_p(mode) && GET_CODE(op1) == CONST_INT &&
            static_cast<unsigned>(INTVAL(op1)) == mode_mask(mode))
          return const_true_rtx;
        break;
      case GTU:
        if (integral_mode_p(mode) && GET_CODE(op1) == CONST_INT &&
            static_cast<unsigned>(INTVAL(op1)) == mode_mask(mode))
          return const0_rtx;
        break;
      default:
        break;
    }
    return nullptr;
  }

  bool result;
  switch (code) {
    case EQ: result = equal; break;
    case NE: result = !equal; break;
    case LT: result = op0lt; break;
    case GT: result = op1lt; break;
    case LTU: result = op0ltu; break;
    case GTU: result = op1ltu; break;
    case LE: result = equal || op0lt; break;
    case GE: result = equal || op1lt; break;
    case LEU: result = equal || op0ltu; break;
    case GEU: result = equal || op1ltu; break;
    default: std::abort();
  }
  return result ? const_true_rtx : const0_rtx;
}

}  // namespace compiler
