// The combiner's substitution and expression simplification: subst puts the
// source of an earlier insn in place of its destination inside a later
// pattern and brings every changed expression into the canonical form the
// recogniser matches.
#include <algorithm>

#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/upcalls.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/simplify.h"

namespace compiler::comb {

namespace {

// FROM occurs as x: the same object, or the same register in the same mode.
bool occurrence_p(rtx x, rtx from) {
  // Two separate REG rtxs can name one register, so registers are matched by number and mode.
  // Other kinds of rtx match by identity alone.
  return x == from || (GET_CODE(x) == REG && GET_CODE(from) == REG && REGNO(x) == REGNO(from) &&
                       GET_MODE(x) == GET_MODE(from));
}

// Whether a value should go second in a commutative operation.
bool swap_commutative_p(rtx op0, rtx op1) {
  // A CONST_INT goes last, other constants come next, then plain objects, and compound expressions
  // go first: (plus (reg) (mult ...)) gets its operands exchanged. A symbolic constant stays in
  // front of a CONST_INT.
  return (CONSTANT_P(op0) && GET_CODE(op1) != CONST_INT) || (object_p(op0) && !object_p(op1)) ||
         (GET_CODE(op0) == SUBREG && object_p(SUBREG_REG(op0)) && !object_p(op1));
}

rtx simplify_subreg_rules(rtx x, machine_mode op0_mode, int in_dest);
rtx simplify_plus(rtx x);
rtx simplify_minus(rtx x);
rtx simplify_neg(rtx x);
rtx simplify_not(rtx x);
rtx simplify_comparison_rtx(rtx x);

}  // namespace

// Tries folding first and builds a new rtx when that yields nothing, so the result can have a code
// other than CODE. op0_mode has to be passed in because a CONST_INT operand carries VOIDmode and
// cannot tell its own width.
rtx gen_unary(rtx_code code, machine_mode mode, machine_mode op0_mode, rtx op0) {
  rtx result = simplify_unary_operation(code, mode, op0, op0_mode);
  if (result) return result;
  return gen_rtx_combine(code, mode, op0);
}

// Folds when it can and otherwise builds the expression in canonical operand order. As with
// gen_unary, a caller that goes on to read operands must first check the code of what it got, as
// simplify_logical does.
rtx gen_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1) {
  // The constant is moved to second place before folding, so the folder and the tests below find
  // it there.
  if (commutative_code_p(code) &&
      (GET_CODE(op0) == CONST_INT || (CONSTANT_P(op0) && GET_CODE(op1) != CONST_INT)))
    std::swap(op0, op1);

  rtx result;
  if (comparison_code_p(code)) {
    machine_mode op_mode;
    // A COMPARE tested against zero means a test of its two operands, so (gt (compare a b) 0) is
    // folded as (gt a b). If folding fails, the peeled operands are the ones used in the new rtx.
    if (GET_CODE(op0) == COMPARE && op1 == const0_rtx) {
      op1 = XEXP(op0, 1);
      op0 = XEXP(op0, 0);
    }
    op_mode = GET_MODE(op0);
    // A constant first operand has VOIDmode; the second operand then supplies the mode to compare
    // in.
    if (op_mode == VOIDmode) op_mode = GET_MODE(op1);
    result = simplify_relational_operation(code, op_mode, op0, op1);
  } else {
    result = simplify_binary_operation(code, mode, op0, op1);
  }
  if (result) return result;

  // The same ordering test as swap_commutative_p. When the code is not commutative, the operands
  // keep their places and the last return builds the rtx.
  if ((commutative_code_p(code) && CONSTANT_P(op0) && GET_CODE(op1) != CONST_INT) ||
      (object_p(op0) && !object_p(op1)) ||
      (GET_CODE(op0) == SUBREG && object_p(SUBREG_REG(op0)) && !object_p(op1)))
    if (commutative_code_p(code)) return gen_rtx_combine(code, mode, op1, op0);
  return gen_rtx_combine(code, mode, op0, op1);
}

// Replaces every occurrence of FROM in X by TO (a fresh copy for each after
// the first when UNIQUE_COPY), counting them in n_occurrences, and
// simplifies each changed expression bottom-up (simplify_rtx, up to four
// rounds while its code changes). IN_DEST means X is a destination, where
// FROM itself is not replaced. Changes go through the undo buffer. Returns
// the new X, or the failure pattern when FROM appears in another mode or a
// mode-changing SUBREG would be put where it cannot stand.
rtx subst(rtx x, rtx from, rtx to, int in_dest, int unique_copy) {
  // The counter is raised before the test here, so "> 1" means that TO has been used already. The
  // two places in the loop below test it before raising it, and there nonzero means the same.
  if (!in_dest && occurrence_p(x, from)) {
    n_occurrences++;
    return unique_copy && n_occurrences > 1 ? copy_rtx(to) : to;
  }
  // The matching mode was handled above, so this is FROM's register in some other mode. TO cannot
  // stand in for it, and the whole substitution is given up.
  if (!in_dest && GET_CODE(x) == REG && GET_CODE(from) == REG && REGNO(x) == REGNO(from))
    return failure_pattern(GET_MODE(x));

  rtx_code code = GET_CODE(x);
  // MEM and LO_SUM count as objects but have operands in which FROM may appear, so they are
  // walked; other objects are leaves.
  if (object_p(x) && code != MEM && code != LO_SUM) return x;
  // An operand shared by two places may already hold TO when it is reached again. Walking into TO
  // would replace a FROM inside it a second time and could make the expression contain itself.
  if (occurrence_p(x, to)) return to;

  const char *fmt = GET_RTX_FORMAT(code);
  int len = GET_RTX_LENGTH(code);
  // The 'i' makes the loop pass over operand 0. Without it a destination register equal to FROM
  // would be replaced, since the loop tests occurrence_p on an operand before IN_DEST comes into
  // play.
  if (code == SET && (GET_CODE(SET_DEST(x)) == REG || GET_CODE(SET_DEST(x)) == CC0 ||
                      GET_CODE(SET_DEST(x)) == PC))
    fmt = "ie";
  // Taken before the loop, because substitution may put a constant here, and a constant has
  // VOIDmode and no longer shows the width of the operand.
  machine_mode op0_mode = fmt[0] == 'e' && XEXP(x, 0) ? GET_MODE(XEXP(x, 0)) : VOIDmode;

  for (int i = 0; i < len; i++) {
    if (fmt[i] == 'E') {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--) {
        rtx elt = XVECEXP(x, i, j);
        rtx new_elt;
        if (occurrence_p(elt, from)) {
          new_elt = unique_copy && n_occurrences ? copy_rtx(to) : to;
          n_occurrences++;
        } else {
          new_elt = subst(elt, from, to, 0, unique_copy);
          if (failure_p(new_elt)) return new_elt;
        }
        record_change(&XVECEXP(x, i, j), new_elt);
      }
    } else if (fmt[i] == 'e') {
      rtx op = XEXP(x, i);
      if (op == nullptr) continue;
      rtx new_op;
      if (occurrence_p(op, from)) {
        // A SUBREG that changes mode may go in two places: inside a SUBREG whose mode equals that
        // of the inner value, where the two cancel, or as the source of a set of cc0. Anywhere
        // else the combination fails.
        if (GET_CODE(to) == SUBREG && GET_MODE(to) != GET_MODE(SUBREG_REG(to)) &&
            !(code == SUBREG && GET_MODE(x) == GET_MODE(SUBREG_REG(to))) &&
            !(code == SET && i == 1 && XEXP(x, 0) == cc0_rtx))
          return failure_pattern(VOIDmode);
        new_op = unique_copy && n_occurrences ? copy_rtx(to) : to;
        n_occurrences++;
      } else {
        // Being a destination passes down through operand 0 of SUBREG, STRICT_LOW_PART and
        // ZERO_EXTRACT. The address of a MEM and the position operands of a ZERO_EXTRACT are uses
        // even in a destination, so FROM is replaced there.
        int flag = i == 0 && (code == SET || (in_dest && (code == SUBREG || code == STRICT_LOW_PART ||
                                                          code == ZERO_EXTRACT)));
        new_op = subst(op, from, to, flag, unique_copy);
      }
      if (failure_p(new_op)) return new_op;
      record_change(&XEXP(x, i), new_op);
    }
  }

  // The operands are finished by now, so simplify_rtx sees them in simplified form. The loop ends
  // as soon as a round leaves the code unchanged, and LAST is set on the fourth round alone.
  for (int i = 0; i < 4; i++) {
    if (code != CONST_INT && code != REG && code != CLOBBER)
      x = simplify_rtx(x, op0_mode, i == 3, in_dest);
    if (GET_CODE(x) == code) break;
    code = GET_CODE(x);
    // The recorded mode described operand 0 of the expression before it was rewritten; it says
    // nothing about the new one.
    op0_mode = VOIDmode;
  }
  return x;
}

namespace {

// One expression being simplified: the expression as the steps so far left
// it, its code and class, the mode it had on entry, the mode of its first
// operand before substitution, whether this is the last attempt, and
// whether the expression is a destination.
struct rtx_simplification {
  // A step that replaces x must also refresh code, and cls for as long as a later step reads it.
  // After fold_by_class the steps look at code alone.
  rtx x;
  rtx_code code;
  // The class letter: '1' unary, '2' binary, 'c' commutative binary, '<' comparison, '3' and 'b'
  // three operands, 'o' object.
  char cls;
  // Set once on entry and not updated, since each rewrite has to yield a value of the same mode.
  machine_mode mode;
  machine_mode op0_mode;
  // Passed on to simplify_logical, which has a rule that applies on the last round alone.
  int last;
  int in_dest;
};

// Canonical operand order.
void canonical_operand_order(rtx_simplification &r) {
  if (r.cls == 'c' && swap_commutative_p(XEXP(r.x, 0), XEXP(r.x, 1))) {
    // Saved first, because the next line overwrites the slot it is read from.
    rtx t = XEXP(r.x, 0);
    record_change(&XEXP(r.x, 0), XEXP(r.x, 1));
    record_change(&XEXP(r.x, 1), t);
  }
}

// Whether sign-extending the low B bits of (A + T) gives the same value as
// adding T to the sign extension of A's low B bits, where B is the width
// of M less N: the narrow addition must not wrap. The known sign-bit
// copies of A's low B bits bound its extension S to [-2^(B-c), 2^(B-c)-1]
// and T must keep S + T inside the B-bit range. A lowpart SUBREG of a
// B-bit value is judged by that value; any other A by its copies in M.
bool narrow_addition_stays_in_range(rtx a, machine_mode m, int n, long long t) {
  // With M of 32 bits and N = 24, B is 8. If A's low byte has two sign-bit copies, S lies in [-64,
  // 63], half is 128 and reach is 64, so T may be -64 to 64. With one copy, reach equals half and
  // only T = 0 passes.
  int b = mode_bits(m) - n;
  if (b <= 1 || b > 32) return false;
  int c = 1;
  if (GET_CODE(a) == SUBREG && subreg_lowpart_p(a) && mode_bits(GET_MODE(SUBREG_REG(a))) == b)
    c = num_sign_bit_copies(SUBREG_REG(a), GET_MODE(SUBREG_REG(a)));
  else if (GET_MODE(a) == m)
    c = num_sign_bit_copies(a, m) - n;
  // A value has at least one sign-bit copy, and the upper limit keeps the shift count B - c from
  // going negative.
  c = std::clamp(c, 1, b);
  long long half = 1LL << (b - 1), reach = 1LL << (b - c);
  return t >= reach - half && t <= half - reach;
}

// A sign extension of an addition: move the addition outside, when the
// narrow addition cannot wrap (a wrapped sum extends to a different value
// than the wide one).
void addition_out_of_extension(rtx_simplification &r) {
  // Matches ((A << N) + K) >> N, with an arithmetic right shift, as the first operand of a PLUS,
  // MINUS or MULT. The two shift counts are compared by identity, so they must be the same rtx
  // object.
  if ((r.code == PLUS || r.code == MINUS || r.code == MULT) && GET_CODE(XEXP(r.x, 0)) == ASHIFTRT &&
      GET_CODE(XEXP(XEXP(r.x, 0), 0)) == PLUS &&
      GET_CODE(XEXP(XEXP(XEXP(r.x, 0), 0), 0)) == ASHIFT &&
      GET_CODE(XEXP(XEXP(XEXP(r.x, 0), 0), 1)) == CONST_INT &&
      GET_CODE(XEXP(XEXP(r.x, 0), 1)) == CONST_INT &&
      XEXP(XEXP(r.x, 0), 1) == XEXP(XEXP(XEXP(XEXP(r.x, 0), 0), 0), 1)) {
    rtx n = XEXP(XEXP(r.x, 0), 1);
    rtx a = XEXP(XEXP(XEXP(XEXP(r.x, 0), 0), 0), 0);
    rtx k = XEXP(XEXP(XEXP(r.x, 0), 0), 1);
    // T is what K adds to the narrow value: K = 0x03000000 with N = 24 gives T = 3. Bits of K
    // below N cannot carry, because A << N is zero there, and the right shift drops them.
    rtx t = simplify_binary_operation(ASHIFTRT, r.mode, k, n);
    if (t && GET_CODE(t) == CONST_INT && narrow_addition_stays_in_range(a, r.mode, INTVAL(n), INTVAL(t))) {
      // Rebuilds the plain sign extension of A without the addition; T is then added to it in the
      // full mode.
      rtx s = simplify_shift_const(nullptr, ASHIFTRT, r.mode,
                                   simplify_shift_const(nullptr, ASHIFT, r.mode, a, INTVAL(n)),
                                   INTVAL(n));
      record_change(&XEXP(r.x, 0), gen_binary(PLUS, r.mode, s, t));
    }
  }
}

// An operation on a value that is one of two values: a comparison, its
// negation, or a selection between the two results. The result when it
// is final, else null (the expression may have become a comparison).
rtx operation_on_two_values(rtx_simplification &r) {
  // Expressions whose operands are all simple are passed over, and no condition is looked for in
  // them.
  if (((r.cls == '2' || r.cls == 'c' || r.cls == '<') &&
       (!simple_operand_p(XEXP(r.x, 0)) || !simple_operand_p(XEXP(r.x, 1)))) ||
      (r.cls == '1' && !simple_operand_p(XEXP(r.x, 0)))) {
    rtx true_val, false_val;
    rtx cond = if_then_else_cond(r.x, &true_val, &false_val);
    if (cond) {
      rtx cop1 = const0_rtx;
      // May rewrite cond and cop1 as well as choose the code, so from here on the three belong
      // together as one comparison.
      rtx_code cond_code = simplify_comparison(NE, &cond, &cop1);
      // The condition is itself a comparison merely tested for being nonzero. The non-null return
      // ends simplify_rtx here with the expression as it stands, and the later steps do not run.
      if (cond_code == NE && comparison_code_p(GET_CODE(cond))) return r.x;
      // Replacing pc_rtx by itself alters nothing; the calls are made for the bottom-up
      // simplification subst does, which may reduce an arm to one of the constants tested below.
      true_val = subst(true_val, pc_rtx, pc_rtx, 0, 0);
      false_val = subst(false_val, pc_rtx, pc_rtx, 0, 0);
      bool rewritten = true;
      // True/false arms of const_true_rtx and 0 are the comparison itself, and swapped arms are
      // its reverse. Arms of -1 and 0 are the negated comparison, since -(1) is -1 and -(0) is 0.
      if (true_val == const_true_rtx && false_val == const0_rtx)
        r.x = gen_binary(cond_code, r.mode, cond, cop1);
      else if (true_val == const0_rtx && false_val == const_true_rtx)
        r.x = gen_binary(reverse_condition(cond_code), r.mode, cond, cop1);
      else if (true_val == constm1_rtx && false_val == const0_rtx)
        r.x = gen_unary(NEG, r.mode, r.mode, gen_binary(cond_code, r.mode, cond, cop1));
      else if (false_val == constm1_rtx && true_val == const0_rtx)
        r.x = gen_unary(NEG, r.mode, r.mode, gen_binary(reverse_condition(cond_code), r.mode, cond, cop1));
      else
        rewritten = false;
      // Neither arm pair fits a plain comparison, so the selection is built and returned as the
      // final result.
      if (!rewritten)
        return gen_rtx(IF_THEN_ELSE, r.mode, gen_binary(cond_code, VOIDmode, cond, cop1), true_val,
                       false_val);
      // x is now a comparison or a NEG, or whatever these folded to, so the following steps must
      // see its new code and class.
      r.code = GET_CODE(r.x);
      r.cls = GET_RTX_CLASS(r.code);
      r.op0_mode = VOIDmode;
    }
  }
  return nullptr;
}

// Constant folding by class. The result when it is an object, else null.
rtx fold_by_class(rtx_simplification &r) {
  rtx temp = nullptr;
  switch (r.cls) {
    case '1':
      temp = simplify_unary_operation(r.code, r.mode, XEXP(r.x, 0), r.op0_mode);
      break;
    case '<': {
      // The operands' own r.mode, seen through a COMPARE.
      machine_mode cmp_mode = r.op0_mode;
      // The mode of a COMPARE is that of the condition it yields, not of the values compared, so
      // it is taken from the COMPARE's operands, from the second if the first is a constant.
      if (GET_CODE(XEXP(r.x, 0)) == COMPARE) {
        cmp_mode = GET_MODE(XEXP(XEXP(r.x, 0), 0));
        if (cmp_mode == VOIDmode) cmp_mode = GET_MODE(XEXP(XEXP(r.x, 0), 1));
      }
      temp = simplify_relational_operation(r.code, cmp_mode, XEXP(r.x, 0), XEXP(r.x, 1));
      break;
    }
    case 'c':
    case '2':
      temp = simplify_binary_operation(r.code, r.mode, XEXP(r.x, 0), XEXP(r.x, 1));
      break;
    case 'b':
    case '3':
      temp = simplify_ternary_operation(r.code, r.mode, r.op0_mode, XEXP(r.x, 0), XEXP(r.x, 1), XEXP(r.x, 2));
      break;
    default:
      break;
  }
  // A folded object has no operands left to work on and is final. Any other folded expression
  // takes the place of x and goes through the remaining steps.
  if (temp) {
    r.x = temp;
    r.code = GET_CODE(temp);
    r.cls = GET_RTX_CLASS(r.code);
    if (r.cls == 'o') return temp;
  }
  return nullptr;
}

// Distribution.
void distribute(rtx_simplification &r) {
  if (r.code == PLUS || r.code == MINUS || r.code == AND || r.code == IOR || r.code == XOR) {
    // The law hands back its argument when it does not apply, so the code is simply read again.
    r.x = apply_distributive_law(r.x);
    r.code = GET_CODE(r.x);
  }
}

// Re-association of (C (C A B) D). The result when it applies, else null.
rtx reassociate(const rtx_simplification &r) {
  // Limited to integral modes, because regrouping floating operations changes their rounding.
  if ((r.code == PLUS || r.code == MINUS || r.code == MULT || r.code == AND || r.code == IOR ||
       r.code == XOR || r.code == DIV || r.code == UDIV || r.code == SMIN || r.code == SMAX ||
       r.code == UMIN || r.code == UMAX) &&
      integral_mode_p(r.mode) && GET_CODE(XEXP(r.x, 0)) == r.code) {
    rtx inner = XEXP(r.x, 0);
    rtx a = XEXP(inner, 0), b = XEXP(inner, 1), d = XEXP(r.x, 1);
    rtx p0 = b, p1 = d;
    // Puts the constant second for the fold; the swap is allowed only because the operation is
    // commutative.
    if (CONSTANT_P(b) && commutative_code_p(r.code)) std::swap(p0, p1);
    // Chained subtractions add their right operands and chained divisions multiply them: (A - 3) -
    // 5 becomes A - 8, and (A / 3) / 5 becomes A / 15.
    rtx_code fold = r.code == MINUS ? PLUS : (r.code == DIV || r.code == UDIV) ? MULT : r.code;
    rtx res;
    if (r.code == DIV || r.code == UDIV) {
      // Two divisions by constants are one only by a product that does not wrap.
      int product;
      if (GET_CODE(b) != CONST_INT || GET_CODE(d) != CONST_INT ||
          !nested_divisor(r.code, r.mode, INTVAL(b), INTVAL(d), &product))
        return nullptr;
      res = gen_int(static_cast<unsigned>(product));
    } else {
      res = simplify_binary_operation(fold, r.mode, p0, p1);
    }
    rtx kept = a;
    // The two outer operands did not combine, so the first is tried with the last and the middle
    // one is kept. For (a & b) & a, b & a does not fold but a & a gives a, and the result is b &
    // a.
    if (res == nullptr && commutative_code_p(r.code)) {
      res = simplify_binary_operation(r.code, r.mode, a, d);
      kept = b;
    }
    if (res) return gen_binary(r.code, r.mode, kept, res);
  }
  return nullptr;
}

// The rules of the expression's own code.
rtx simplify_by_code(rtx x, rtx_code code, machine_mode mode, machine_mode op0_mode, int last, int in_dest) {
  switch (code) {
    case SET:
      return simplify_set(x);
    case CONST:
      // A CONST directly inside a CONST adds nothing, so the inner wrapper is dropped.
      if (GET_CODE(XEXP(x, 0)) == CONST) record_change(&XEXP(x, 0), XEXP(XEXP(x, 0), 0));
      break;
    case SUBREG:
      return simplify_subreg_rules(x, op0_mode, in_dest);
    case MEM:
      // The second argument says that the expression is an address; simplify_set passes SET for
      // the source of a set.
      record_change(&XEXP(x, 0), make_compound_operation(XEXP(x, 0), MEM));
      break;
    case IF_THEN_ELSE:
      return simplify_if_then_else(x);
    case COMPARE:
      // A value standing alone where a COMPARE is expected means a comparison with zero, so the
      // zero can be dropped. For a floating zero this is done only under flag_fast_math, since
      // IEEE arithmetic does not treat x - 0 as x in all cases.
      if (XEXP(x, 1) == const0_rtx) return XEXP(x, 0);
      if (GET_MODE(XEXP(x, 0)) != VOIDmode &&
          XEXP(x, 1) == const_tiny_rtx[0][GET_MODE(XEXP(x, 0))] &&
          (!float_mode_p(GET_MODE(XEXP(x, 0))) || flag_fast_math))
        return XEXP(x, 0);
      break;
    case PLUS:
      return simplify_plus(x);
    case MINUS:
      return simplify_minus(x);
    case NEG:
      return simplify_neg(x);
    case MULT:
      // Multiplying out pays when a product folds: (a + 3) * 4 becomes a * 4 + 12. If neither
      // product folds, apply_distributive_law finds c on both sides and factors it out again.
      if (GET_CODE(XEXP(x, 0)) == PLUS) {
        rtx a = XEXP(XEXP(x, 0), 0), b = XEXP(XEXP(x, 0), 1), c = XEXP(x, 1);
        return apply_distributive_law(
            gen_binary(PLUS, mode, gen_binary(MULT, mode, a, c), gen_binary(MULT, mode, b, c)));
      }
      break;
    case UDIV:
      if (GET_CODE(XEXP(x, 1)) == CONST_INT) {
        int i = const_exact_log2(XEXP(x, 1), mode);
        rtx_code yc = GET_CODE(XEXP(x, 0));
        // An unsigned division by 8 is a right shift by 3. It is rewritten here only when the
        // dividend is already a shift or rotation, with which the new shift may merge.
        if (i >= 0 && (yc == ASHIFT || yc == LSHIFTRT || yc == ASHIFTRT || yc == ROTATE ||
                       yc == ROTATERT))
          return simplify_shift_const(nullptr, LSHIFTRT, mode, XEXP(x, 0), i);
      }
      break;
    case AND:
    case IOR:
    case XOR:
      return simplify_logical(x, last);
    case NOT:
      return simplify_not(x);
    case ASHIFT:
    case ROTATE:
    case ASHIFTRT:
    case LSHIFTRT:
    case ROTATERT:
      if (GET_CODE(XEXP(x, 1)) == CONST_INT)
        return simplify_shift_const(x, code, mode, XEXP(x, 0), INTVAL(XEXP(x, 1)));
      break;
    case NE: case EQ: case GE: case GT: case LE: case LT: case GEU: case GTU: case LEU:
    case LTU:
      return simplify_comparison_rtx(x);
    case SIGN_EXTEND:
    case ZERO_EXTEND:
    case SIGN_EXTRACT:
    case ZERO_EXTRACT:
      // In a destination these codes name the field being stored to, so they must keep their form
      // there.
      if (!in_dest) return expand_compound_operation(x);
      break;
    case TRUNCATE:
      // The truncation keeps just the bits of its own mode, so work in the operand that affects
      // higher bits can be dropped. A truncation to 8 bits passes the mask 0xff.
      if (mode_bits(mode) <= 32)
        record_change(&XEXP(x, 0), force_to_mode(XEXP(x, 0), GET_MODE(XEXP(x, 0)),
                                                 combine_mode_mask(mode), nullptr, 0));
      break;
    case FLOAT_TRUNCATE: {
      rtx y = XEXP(x, 0);
      // Widening a floating value is exact, so narrowing it back gives the value it started from.
      if (GET_CODE(y) == FLOAT_EXTEND && GET_MODE(XEXP(y, 0)) == mode) return XEXP(y, 0);
      // NEG and ABS change nothing but the sign, so they can be done in the narrow mode without
      // the round trip.
      if ((GET_CODE(y) == NEG || GET_CODE(y) == ABS) && GET_CODE(XEXP(y, 0)) == FLOAT_EXTEND &&
          GET_MODE(XEXP(XEXP(y, 0), 0)) == mode)
        return gen_unary(GET_CODE(y), mode, mode, XEXP(XEXP(y, 0), 0));
      if (GET_CODE(y) == SUBREG && subreg_lowpart_p(y) && GET_CODE(SUBREG_REG(y)) == FLOAT_TRUNCATE)
        return SUBREG_REG(y);
      break;
    }
    case FLOAT:
      // Sign extension keeps the integer's value, and FLOAT converts that value, so the extension
      // is not needed.
      if (GET_CODE(XEXP(x, 0)) == SIGN_EXTEND) record_change(&XEXP(x, 0), XEXP(XEXP(x, 0), 0));
      break;
    case ABS: {
      // |-x| equals |x|. The operand is read again below because this changes it.
      if (GET_CODE(XEXP(x, 0)) == NEG) record_change(&XEXP(x, 0), XEXP(XEXP(x, 0), 0));
      rtx y = XEXP(x, 0);
      machine_mode ym = GET_MODE(y);
      // The operand cannot be negative: it is the result of an FFS or ABS, or its sign bit is
      // known to be zero.
      if (GET_CODE(y) == FFS || GET_CODE(y) == ABS ||
          (ym != VOIDmode && mode_bits(ym) <= 32 &&
           (nonzero_bits(y, ym) & bitw(mode_bits(ym) - 1)) == 0))
        return y;
      // When all bits are copies of the sign bit the value is 0 or -1, and its absolute value is
      // its negation, 0 or 1.
      if (num_sign_bit_copies(y, mode) == mode_bits(mode)) return gen_rtx_combine(NEG, mode, y);
      break;
    }
    case FFS:
      // Extension adds bits above the value, so the position of the lowest set bit stays the same.
      if (GET_CODE(XEXP(x, 0)) == SIGN_EXTEND || GET_CODE(XEXP(x, 0)) == ZERO_EXTEND)
        record_change(&XEXP(x, 0), XEXP(XEXP(x, 0), 0));
      break;
    default:
      break;
  }
  return x;
}

}  // namespace

// The steps in order; each later one sees what the earlier ones made.
rtx simplify_rtx(rtx x, machine_mode op0_mode, int last, int in_dest) {
  // Operand order comes first because the later steps look for constants in second place. The
  // steps without a result edit r in place, and a non-null result from one of the others ends the
  // work at once. op0_mode must be the mode operand 0 had before substitution.
  rtx_code code = GET_CODE(x);
  rtx_simplification r{x, code, GET_RTX_CLASS(code), GET_MODE(x), op0_mode, last, in_dest};
  canonical_operand_order(r);
  addition_out_of_extension(r);
  if (rtx done = operation_on_two_values(r)) return done;
  if (rtx done = fold_by_class(r)) return done;
  distribute(r);
  if (rtx done = reassociate(r)) return done;
  return simplify_by_code(r.x, r.code, r.mode, r.op0_mode, r.last, r.in_dest);
}

namespace {

rtx simplify_subreg_rules(rtx x, machine_mode op0_mode, int in_dest) {
  machine_mode mode = GET_MODE(x);
  rtx y = SUBREG_REG(x);
  // Part of a memory value becomes a smaller MEM at an adjusted address; word 1 adds 4 to it. This
  // comes before the in_dest test, so it applies to destinations as well.
  if (GET_CODE(y) == MEM && GET_MODE_SIZE(mode) <= GET_MODE_SIZE(GET_MODE(y))) {
    // The width of a volatile access must not change, and a mode-dependent address would mean
    // something else in the new mode, so both cases fail the combination.
    if (MEM_VOLATILE_P(y) || mode_dependent_address_p(XEXP(y, 0))) return failure_pattern(mode);
    rtx m = gen_rtx(MEM, mode, plus_constant_wide(XEXP(y, 0), 4 * SUBREG_WORD(x)));
    set_rtx_flag(m, RTX_V_FLAG, MEM_VOLATILE_P(y));
    // The new MEM is a separate rtx, so what is known about the memory has to be carried over
    // explicitly.
    set_rtx_flag(m, RTX_U_FLAG, RTX_UNCHANGING_P(y));
    set_rtx_flag(m, RTX_S_FLAG, MEM_IN_STRUCT_P(y));
    return m;
  }
  // The rules below may replace the SUBREG by a value, which cannot serve as a place to store to.
  if (in_dest) return x;
  if (GET_CODE(y) == SUBREG) {
    rtx z = SUBREG_REG(y);
    // The inner SUBREG and the outer one cancel when the outer mode is that of the innermost value
    // and both select word 0.
    if (mode == GET_MODE(z) && SUBREG_WORD(x) == 0 && SUBREG_WORD(y) == 0) return z;
    // Both numbers count words, so they add up: word 1 of a SUBREG that starts at word 2 is word 3
    // of the inner value.
    record_int_change(&SUBREG_WORD(x), SUBREG_WORD(x) + SUBREG_WORD(y));
    record_change(&SUBREG_REG(x), z);
    y = z;
  }
  if (GET_CODE(y) == REG && REGNO(y) < FIRST_PSEUDO_REGISTER && REGNO(y) != FRAME_POINTER_REGNUM &&
      REGNO(y) != STACK_POINTER_REGNUM && REGNO(y) != ARG_POINTER_REGNUM) {
    // A word of a multiword hard register is the register that many numbers on: word 1 of register
    // 4 is register 5. If that runs past the hard registers or the register cannot hold the mode,
    // the combination fails. The frame, stack and argument pointers are left as SUBREGs.
    int r = REGNO(y) + SUBREG_WORD(x);
    if (r < FIRST_PSEUDO_REGISTER && hard_regno_mode_ok(r, mode)) return gen_rtx(REG, mode, r);
    return failure_pattern(mode);
  }
  // An integer constant has VOIDmode, so its width is known only from op0_mode. When that is
  // VOIDmode too, none of the constant rules can apply.
  if (CONSTANT_P(y) && op0_mode != VOIDmode && GET_MODE_SIZE(mode) == UNITS_PER_WORD &&
      GET_MODE_SIZE(op0_mode) < UNITS_PER_WORD && GET_MODE_CLASS(mode) == MCLASS_INT) {
    rtx w = operand_subword(y, SUBREG_WORD(x), 0, op0_mode);
    if (w) return w;
  }
  if (CONSTANT_P(y) && op0_mode != VOIDmode && subreg_lowpart_p(x) &&
      GET_MODE_SIZE(mode) < GET_MODE_SIZE(op0_mode))
    return gen_lowpart_for_combine(mode, y);
  if (CONSTANT_P(y) && GET_MODE(y) == VOIDmode && op0_mode != VOIDmode &&
      GET_MODE_SIZE(mode) > GET_MODE_SIZE(op0_mode))
    return y;
  return x;
}

// Simplifications of the PLUS X that the generic rules miss: a constant
// address term moved outward, a sign extension written as XOR and add
// turned into shifts, adding -1 to a comparison or a 0/1 value, and a sum of
// operands with no nonzero bits in common made an IOR. Returns the new rtx,
// or X when nothing applies.
rtx simplify_plus(rtx x) {
  machine_mode mode = GET_MODE(x);
  rtx a = XEXP(x, 0), b = XEXP(x, 1);
  // (a + C) + b becomes (a + b) + C, which leaves the constant term outermost, where an enclosing
  // PLUS or address can pick it up.
  if (GET_CODE(a) == PLUS && CONSTANT_ADDRESS_P(XEXP(a, 1)))
    return gen_binary(PLUS, mode, gen_binary(PLUS, mode, XEXP(a, 0), b), XEXP(a, 1));

  if (GET_CODE(a) == XOR && GET_CODE(XEXP(a, 1)) == CONST_INT && GET_CODE(b) == CONST_INT &&
      mode_bits(mode) <= 32) {
    int i = exact_log2_u(static_cast<unsigned>(INTVAL(XEXP(a, 1))));
    rtx q = XEXP(a, 0);
    // For i = 7 this is ((z & 0xff) ^ 0x80) - 0x80, which sign-extends the low byte: 0xff gives
    // 0x7f and then -1. In 32 bits n is 24, and the result is z shifted left by 24 and
    // arithmetically right by 24.
    if (i >= 0 && i < 31 && static_cast<unsigned>(INTVAL(b)) == 0u - (1u << i)) {
      rtx z = nullptr;
      // z must really be limited to its low i + 1 bits, either by an AND mask or by a zero
      // extension from a mode of that width; otherwise higher bits would survive the XOR and the
      // addition.
      if (GET_CODE(q) == AND && GET_CODE(XEXP(q, 1)) == CONST_INT &&
          static_cast<unsigned>(INTVAL(XEXP(q, 1))) == low_bits(i + 1))
        z = XEXP(q, 0);
      else if (GET_CODE(q) == ZERO_EXTEND && mode_bits(GET_MODE(XEXP(q, 0))) == i + 1)
        z = XEXP(q, 0);
      if (z) {
        int n = mode_bits(mode) - (i + 1);
        return simplify_shift_const(nullptr, ASHIFTRT, mode,
                                    simplify_shift_const(nullptr, ASHIFT, mode, z, n), n);
      }
    }
  }

  if (comparison_code_p(GET_CODE(a)) && reversible_comparison_p(a)) {
    // A comparison less 1 is the negated reverse comparison: 1 - 1 is 0, and 0 - 1 is -1.
    if (b == constm1_rtx)
      return gen_unary(NEG, mode, mode,
                       gen_binary(reverse_condition(GET_CODE(a)), mode, XEXP(a, 0), XEXP(a, 1)));
  } else if (b == constm1_rtx && GET_CODE(a) != REG &&
             !(GET_CODE(a) == SUBREG && GET_CODE(SUBREG_REG(a)) == REG) &&
             nonzero_bits(a, mode) == 1) {
    int n = mode_bits(mode) - 1;
    return simplify_shift_const(
        nullptr, ASHIFTRT, mode,
        simplify_shift_const(nullptr, ASHIFT, mode, gen_rtx_combine(XOR, mode, a, const1_rtx), n),
        n);
  }

  // With no bit possibly set in both operands the addition cannot carry, so it equals an IOR; 0xf0
  // + 0x0f and 0xf0 | 0x0f are both 0xff.
  if (mode_bits(mode) <= 32 && integral_mode_p(mode) &&
      (nonzero_bits(a, mode) & nonzero_bits(b, mode)) == 0)
    return gen_binary(IOR, mode, a, b);
  return x;
}

rtx simplify_minus(rtx x) {
  machine_mode mode = GET_MODE(x);
  rtx a = XEXP(x, 0), b = XEXP(x, 1);
  // 1 minus a 0/1 comparison is the reverse comparison, provided the comparison can be reversed.
  if (a == const1_rtx && comparison_code_p(GET_CODE(b)) && reversible_comparison_p(b))
    return gen_binary(reverse_condition(GET_CODE(b)), mode, XEXP(b, 0), XEXP(b, 1));
  // Taking away the value rounded down to a power of two leaves the low bits: for a - (a & -8), 0
  // - (-8) is 8, a power of two, and the result is a & 7.
  if (GET_CODE(b) == AND && GET_CODE(XEXP(b, 1)) == CONST_INT &&
      exact_log2_u(0u - static_cast<unsigned>(INTVAL(XEXP(b, 1)))) >= 0 &&
      rtx_equal_p(XEXP(b, 0), a))
    return simplify_and_const_int(nullptr, mode, a, ~static_cast<unsigned>(INTVAL(XEXP(b, 1))));
  // a - (b + c) becomes (a - b) - c, giving each subtraction a chance to fold. Floating modes are
  // excluded because the regrouping could round differently.
  if (GET_CODE(b) == PLUS && integral_mode_p(mode))
    return gen_binary(MINUS, mode, gen_binary(MINUS, mode, a, XEXP(b, 0)), XEXP(b, 1));
  return x;
}

rtx simplify_neg(rtx x) {
  machine_mode mode = GET_MODE(x);
  rtx a = XEXP(x, 0);
  // In two's complement -a is ~a + 1, so -(a + 1) is ~a, and in the next rule -(~a) is a + 1.
  if (GET_CODE(a) == PLUS && XEXP(a, 1) == const1_rtx) return gen_rtx_combine(NOT, mode, XEXP(a, 0));
  if (GET_CODE(a) == NOT) return plus_constant_wide(XEXP(a, 0), 1);
  // -(a - b) is b - a, except that for equal floating operands the two give zeros of opposite
  // sign; hence the test of flag_fast_math.
  if (GET_CODE(a) == MINUS && (!float_mode_p(mode) || flag_fast_math))
    return gen_binary(MINUS, mode, XEXP(a, 1), XEXP(a, 0));
  // For a value of 0 or 1, -(a ^ 1) is a - 1: 0 gives -1 and 1 gives 0.
  if (GET_CODE(a) == XOR && XEXP(a, 1) == const1_rtx && nonzero_bits(XEXP(a, 0), mode) == 1)
    return gen_binary(PLUS, mode, XEXP(a, 0), constm1_rtx);
  // -(y << n) is (-y) << n. The negation is moved in only if it folds with y, as with a constant,
  // so that no operation is added.
  if (GET_CODE(a) == ASHIFT) {
    rtx r = simplify_unary_operation(NEG, mode, XEXP(a, 0), mode);
    if (r) {
      record_change(&XEXP(a, 0), r);
      return a;
    }
  }
  if (!integral_mode_p(mode) || mode_bits(mode) > 32) return x;
  rtx t = expand_compound_operation(a);
  // An arithmetic shift by all but one bit yields 0 or -1. Negated, that is 0 or 1, which is what
  // the logical shift by the same count gives.
  if (GET_CODE(t) == ASHIFTRT && GET_CODE(XEXP(t, 1)) == CONST_INT &&
      INTVAL(XEXP(t, 1)) == mode_bits(mode) - 1)
    return simplify_shift_const(t, LSHIFTRT, mode, XEXP(t, 0), INTVAL(XEXP(t, 1)));
  if (GET_CODE(t) != REG && !(GET_CODE(t) == SUBREG && GET_CODE(SUBREG_REG(t)) == REG)) {
    int i = exact_log2_u(nonzero_bits(t, mode));
    if (i >= 0) {
      // With a single bit i possibly set, shifting it to the sign position and back arithmetically
      // negates the value. For i = 3 in 32 bits n is 28: 8 becomes 0x80000000 and then 0xfffffff8,
      // which is -8.
      int n = mode_bits(mode) - 1 - i;
      rtx r = simplify_shift_const(nullptr, ASHIFTRT, mode,
                                   simplify_shift_const(nullptr, ASHIFT, mode, t, n), n);
      // If the result is still the bare pair of shifts on t, nothing was merged and the one NEG is
      // kept in place of two operations.
      if (!(GET_CODE(r) == ASHIFTRT && GET_CODE(XEXP(r, 0)) == ASHIFT && XEXP(XEXP(r, 0), 0) == t))
        return r;
    }
  }
  return x;
}

rtx simplify_not(rtx x) {
  machine_mode mode = GET_MODE(x);
  rtx a = XEXP(x, 0);
  // ~y is -y - 1, so ~(a - 1) is -a, and in the next rule ~(-a) is a - 1.
  if (GET_CODE(a) == PLUS && XEXP(a, 1) == constm1_rtx) return gen_rtx_combine(NEG, mode, XEXP(a, 0));
  if (GET_CODE(a) == NEG) return gen_rtx_combine(PLUS, mode, XEXP(a, 0), constm1_rtx);
  if (GET_CODE(a) == XOR && GET_CODE(XEXP(a, 1)) == CONST_INT) {
    // The complement goes into the constant: ~(a ^ C) is a ^ ~C.
    rtx r = simplify_unary_operation(NOT, mode, XEXP(a, 1), mode);
    if (r) return gen_binary(XOR, mode, XEXP(a, 0), r);
  }
  // ~(1 << n) has a single zero bit, which rotating ~1 puts in place: for n = 3, 0xfffffffe
  // becomes 0xfffffff7.
  if (GET_CODE(a) == ASHIFT && XEXP(a, 0) == const1_rtx)
    return gen_rtx(ROTATE, mode, gen_unary(NOT, mode, mode, const1_rtx), XEXP(a, 1));
  if (GET_CODE(a) == SUBREG && subreg_lowpart_p(a) &&
      GET_MODE_SIZE(GET_MODE(a)) < GET_MODE_SIZE(GET_MODE(SUBREG_REG(a))) &&
      GET_CODE(SUBREG_REG(a)) == ASHIFT && XEXP(SUBREG_REG(a), 0) == const1_rtx) {
    // The same rule seen through a narrowing lowpart SUBREG. The rotation is built in the wider
    // mode, where the shift was done, and then its low part is taken.
    machine_mode n = GET_MODE(SUBREG_REG(a));
    return gen_lowpart_for_combine(
        mode, gen_rtx(ROTATE, n, gen_unary(NOT, n, n, const1_rtx), XEXP(SUBREG_REG(a), 1)));
  }
  if (GET_CODE(a) == IOR || GET_CODE(a) == AND) {
    rtx p = XEXP(a, 0), q = XEXP(a, 1);
    // De Morgan: the operands are complemented and AND and IOR exchanged. An existing NOT is
    // stripped rather than doubled, and a constant is complemented within the mode, so in 8 bits
    // ~(p | 0x0f) is ~p & 0xf0.
    rtx np = GET_CODE(p) == NOT ? XEXP(p, 0) : gen_rtx_combine(NOT, GET_MODE(p), p);
    rtx nq;
    if (GET_CODE(q) == NOT)
      nq = XEXP(q, 0);
    else if (GET_CODE(q) == CONST_INT && mode_bits(mode) <= 32)
      nq = gen_int(combine_mode_mask(mode) & ~static_cast<unsigned>(INTVAL(q)));
    else
      nq = gen_rtx_combine(NOT, GET_MODE(q), q);
    // A remaining NOT is placed first, so that ~p & q has one form whichever operand was
    // complemented.
    if (GET_CODE(nq) == NOT) std::swap(np, nq);
    return gen_rtx_combine(GET_CODE(a) == IOR ? AND : IOR, mode, np, nq);
  }
  return x;
}

rtx simplify_comparison_rtx(rtx x) {
  machine_mode mode = GET_MODE(x);
  rtx a = XEXP(x, 0), b = XEXP(x, 1);
  // The operand is a condition code already computed elsewhere; the values that were compared are
  // not here to be simplified.
  if (GET_CODE(a) != COMPARE && (GET_MODE_CLASS(GET_MODE(a)) == MCLASS_CC || a == cc0_rtx))
    return x;
  rtx op0 = a, op1 = b;
  if (GET_CODE(a) == COMPARE) {
    op0 = XEXP(a, 0);
    op1 = XEXP(a, 1);
  }
  rtx_code code = GET_CODE(x);
  // op0 and op1 may be rewritten along with the code, so the three must be used together from here
  // on.
  rtx_code k = simplify_comparison(code, &op0, &op1);

  if (GET_MODE_CLASS(mode) == MCLASS_INT && op1 == const0_rtx && mode_bits(mode) <= 32) {
    auto low = [&]() { return gen_lowpart_for_combine(mode, expand_compound_operation(op0)); };
    // Tests against zero that a value already answers by itself. If op0 is 0 or 1, NE is op0 and
    // EQ is op0 ^ 1. If op0 is 0 or -1, NE is -op0 and EQ is op0 + 1.
    if (k == NE && nonzero_bits(op0, mode) == 1) return low();
    if (k == NE && num_sign_bit_copies(op0, mode) == mode_bits(mode))
      return gen_unary(NEG, mode, mode, low());
    if (k == EQ && nonzero_bits(op0, mode) == 1) return gen_binary(XOR, mode, low(), const1_rtx);
    if (k == EQ && num_sign_bit_copies(op0, mode) == mode_bits(mode))
      return plus_constant_wide(low(), 1);
  }
  // A new code needs a new rtx. With the same code, X is kept and its operands are replaced
  // through the undo buffer.
  if (k != code) return gen_rtx_combine(k, mode, op0, op1);
  record_change(&XEXP(x, 0), op0);
  record_change(&XEXP(x, 1), op1);
  return x;
}

}  // namespace

// Simplifies the SET X after substitution: narrows its source to the
// destination's mode, simplifies a comparison together with its single
// user (recording that user in undobuf.other_insn when it changes, and
// falling back to an XOR when the user would no longer be recognised), or
// else makes compound operations of the source. Moves a lowpart SUBREG from
// source to destination, and turns a selection by a 0/-1 value into masks.
// Returns the failure pattern found in source or destination, else the
// result of make_field_assignment. Changes go through the undo buffer.
rtx simplify_set(rtx x) {
  rtx dest = SET_DEST(x);
  rtx src = SET_SRC(x);
  // A constant source has VOIDmode; the destination then tells the width.
  machine_mode mode = GET_MODE(src) != VOIDmode ? GET_MODE(src) : GET_MODE(dest);

  if (GET_CODE(dest) == PC && GET_CODE(src) == RETURN) return src;

  if (GET_MODE_CLASS(mode) == MCLASS_INT && mode_bits(mode) <= 32) {
    // All bits of the mode are wanted, so the value stays the same and only operations without
    // effect on those bits are dropped.
    src = force_to_mode(src, mode, combine_mode_mask(mode), nullptr, 0);
    record_change(&SET_SRC(x), src);
  }

  // The comparison in the single user of a condition-code value.
  rtx other_insn = nullptr;
  rtx *cc_use = nullptr;
  // The user can be rewritten with the comparison only if it is the sole user and a comparison of
  // this very destination. undobuf has room for one other insn, so a different one already
  // recorded there rules this out.
  if ((GET_CODE(src) == COMPARE || dest == cc0_rtx) && subst_insn &&
      (cc_use = find_single_use(dest, subst_insn, &other_insn)) != nullptr &&
      (undobuf.other_insn == nullptr || undobuf.other_insn == other_insn) &&
      comparison_code_p(GET_CODE(*cc_use)) && rtx_equal_p(XEXP(*cc_use, 0), dest)) {
    rtx_code old_code = GET_CODE(*cc_use);
    rtx op0 = src, op1 = const0_rtx;
    if (GET_CODE(src) == COMPARE) {
      op0 = XEXP(src, 0);
      op1 = XEXP(src, 1);
    }
    rtx_code new_code = simplify_comparison(old_code, &op0, &op1);
    machine_mode compare_mode =
        GET_MODE_CLASS(GET_MODE(op0)) == MCLASS_FLOAT && (new_code == EQ || new_code == NE)
            ? CCFPEQmode
            : VOIDmode;
    // Changing the code of the comparison changes what the flags mean, so the user must change
    // with it.
    if (new_code != old_code) {
      record_change(cc_use, gen_rtx_combine(new_code, GET_MODE(*cc_use), dest, const0_rtx));
      if (((old_code == NE && new_code == EQ) || (old_code == EQ && new_code == NE)) &&
          op1 == const0_rtx && GET_MODE(op0) != VOIDmode && mode_bits(GET_MODE(op0)) <= 32) {
        // With one possible nonzero bit, EQ and NE can also be exchanged by flipping that bit: if
        // op0 is 0 or 8, op0 == 0 is the same test as (op0 ^ 8) != 0.
        int b = exact_log2_u(nonzero_bits(op0, GET_MODE(op0)));
        if (b >= 0) {
          rtx pat = PATTERN(other_insn);
          rtx notes = nullptr;
          int scratches = 0;
          if (recog_for_combine(&pat, other_insn, &notes, &scratches) < 0 &&
              !check_asm_operands(pat)) {
            // The user's new form is not recognised, so its old code is put back into the rtx just
            // installed, and the XOR makes the comparison fit that code instead.
            PUT_CODE(*cc_use, old_code);
            other_insn = nullptr;
            op0 = gen_binary(XOR, GET_MODE(op0), op0, gen_int(1u << b));
          }
        }
      }
      undobuf.other_insn = other_insn;
    }
    // A set of cc0 from a plain value stands for a comparison with zero, so no COMPARE is needed.
    if (op1 == const0_rtx && dest == cc0_rtx) {
      record_change(&SET_SRC(x), op0);
    } else if (GET_CODE(src) == COMPARE && GET_MODE(src) == compare_mode) {
      record_change(&XEXP(src, 0), op0);
      record_change(&XEXP(src, 1), op1);
    } else {
      record_change(&SET_SRC(x), gen_rtx_combine(COMPARE, compare_mode, op0, op1));
    }
    src = SET_SRC(x);
  } else {
    src = make_compound_operation(src, SET);
    record_change(&SET_SRC(x), src);
  }

  dest = SET_DEST(x);
  src = SET_SRC(x);
  // (set (reg:QI) (subreg:QI (plus:SI ...) 0)) becomes a set of the SImode SUBREG of the register
  // from the bare PLUS. Both modes must take the same number of words (1 and 4 bytes both round up
  // to 1), so the wider store reaches no further register.
  if (GET_CODE(src) == SUBREG && subreg_lowpart_p(src) && !object_p(SUBREG_REG(src)) &&
      (GET_MODE_SIZE(GET_MODE(src)) + 3) / 4 ==
          (GET_MODE_SIZE(GET_MODE(SUBREG_REG(src))) + 3) / 4 &&
      GET_MODE_SIZE(GET_MODE(src)) < GET_MODE_SIZE(GET_MODE(SUBREG_REG(src))) &&
      (GET_CODE(dest) == REG || (GET_CODE(dest) == SUBREG && GET_CODE(SUBREG_REG(dest)) == REG))) {
    record_change(&SET_DEST(x), gen_lowpart_for_combine(GET_MODE(SUBREG_REG(src)), dest));
    record_change(&SET_SRC(x), SUBREG_REG(src));
    src = SET_SRC(x);
    dest = SET_DEST(x);
  }

  // A selection by a value that is 0 or -1 becomes masking.
  if (GET_CODE(dest) != PC && GET_CODE(src) == IF_THEN_ELSE &&
      (GET_CODE(XEXP(src, 0)) == NE || GET_CODE(XEXP(src, 0)) == EQ) &&
      XEXP(XEXP(src, 0), 1) == const0_rtx && GET_MODE_CLASS(GET_MODE(src)) == MCLASS_INT &&
      GET_MODE(src) == GET_MODE(XEXP(XEXP(src, 0), 0)) &&
      num_sign_bit_copies(XEXP(XEXP(src, 0), 0), GET_MODE(src)) == mode_bits(GET_MODE(src)) &&
      !side_effects_p(src)) {
    // z is all zeros or all ones, so (z & true) | (~z & false) selects without a jump. The arms
    // are exchanged for EQ, so that true_rtx is the value wanted when z is -1. Side effects are
    // ruled out because both arms get evaluated and z is used twice.
    rtx z = XEXP(XEXP(src, 0), 0);
    bool ne = GET_CODE(XEXP(src, 0)) == NE;
    rtx true_rtx = ne ? XEXP(src, 1) : XEXP(src, 2);
    rtx false_rtx = ne ? XEXP(src, 2) : XEXP(src, 1);
    rtx term1 = const0_rtx;
    // When one arm is the other one ORed with something, the shared part needs no mask: z ? (f |
    // y) : f becomes f | (z & y). The four branches cover either arm and either operand order.
    if (GET_CODE(true_rtx) == IOR && rtx_equal_p(XEXP(true_rtx, 0), false_rtx)) {
      term1 = false_rtx, true_rtx = XEXP(true_rtx, 1), false_rtx = const0_rtx;
    } else if (GET_CODE(true_rtx) == IOR && rtx_equal_p(XEXP(true_rtx, 1), false_rtx)) {
      term1 = false_rtx, true_rtx = XEXP(true_rtx, 0), false_rtx = const0_rtx;
    } else if (GET_CODE(false_rtx) == IOR && rtx_equal_p(XEXP(false_rtx, 0), true_rtx)) {
      term1 = true_rtx, false_rtx = XEXP(false_rtx, 1), true_rtx = const0_rtx;
    } else if (GET_CODE(false_rtx) == IOR && rtx_equal_p(XEXP(false_rtx, 1), true_rtx)) {
      term1 = true_rtx, false_rtx = XEXP(false_rtx, 0), true_rtx = const0_rtx;
    }
    machine_mode sm = GET_MODE(src);
    rtx v = gen_binary(IOR, sm, gen_binary(IOR, sm, term1, gen_binary(AND, sm, z, true_rtx)),
                       gen_binary(AND, sm, gen_unary(NOT, sm, sm, z), false_rtx));
    record_change(&SET_SRC(x), v);
    src = v;
  }

  // Checked after all rewriting, since any of the steps above may have brought in a failure
  // pattern.
  if (failure_p(src)) return src;
  if (failure_p(dest)) return dest;
  return make_field_assignment(x);
}

// Simplifications of the AND, IOR or XOR X: absorption, masking by a
// constant (simplify_and_const_int), distribution over IOR/XOR/AND, two
// shifts forming a rotation, double negations, and XOR with 1 of a
// comparison or the sign bit made a comparison. On the last round (LAST),
// (a & C1) & C2 whose masking gave an IOR is written (a & (C1 & ~C2)) | C2.
// Returns the new rtx, or X when nothing applies.
rtx simplify_logical(rtx x, int last) {
  machine_mode mode = GET_MODE(x);
  rtx op0 = XEXP(x, 0), op1 = XEXP(x, 1);

  switch (GET_CODE(x)) {
    case AND: {
      // (a ^ b) & b is ~a & b, and ~(a ^ b) & a is a & b; the four tests cover both operand
      // orders. op1 must be free of side effects because one of its two evaluations disappears.
      if (GET_CODE(op0) == XOR && rtx_equal_p(XEXP(op0, 0), op1) && !side_effects_p(op1))
        x = gen_binary(AND, mode, gen_unary(NOT, mode, mode, XEXP(op0, 1)), op1);
      if (GET_CODE(op0) == XOR && rtx_equal_p(XEXP(op0, 1), op1) && !side_effects_p(op1))
        x = gen_binary(AND, mode, gen_unary(NOT, mode, mode, XEXP(op0, 0)), op1);
      if (GET_CODE(op0) == NOT && GET_CODE(XEXP(op0, 0)) == XOR &&
          rtx_equal_p(XEXP(XEXP(op0, 0), 0), op1) && !side_effects_p(op1))
        x = gen_binary(AND, mode, XEXP(XEXP(op0, 0), 1), op1);
      if (GET_CODE(op0) == NOT && GET_CODE(XEXP(op0, 0)) == XOR &&
          rtx_equal_p(XEXP(XEXP(op0, 0), 1), op1) && !side_effects_p(op1))
        x = gen_binary(AND, mode, XEXP(XEXP(op0, 0), 0), op1);
      // gen_binary may have folded the AND into something else, whose operands the rules below
      // must not read as those of an AND.
      if (GET_CODE(x) != AND) return x;

      if (GET_CODE(XEXP(x, 1)) == CONST_INT) {
        rtx entry_op0 = op0;
        x = simplify_and_const_int(x, mode, XEXP(x, 0),
                                   static_cast<unsigned>(INTVAL(XEXP(x, 1))));
        if (last && GET_CODE(x) == IOR && GET_CODE(entry_op0) == AND &&
            GET_CODE(XEXP(entry_op0, 1)) == CONST_INT && GET_CODE(op1) == CONST_INT)
          return gen_binary(
              IOR, mode,
              gen_binary(AND, mode, XEXP(entry_op0, 0),
                         gen_int(static_cast<unsigned>(INTVAL(XEXP(entry_op0, 1))) &
                                 ~static_cast<unsigned>(INTVAL(op1)))),
              op1);
        if (GET_CODE(x) != AND) return x;
      }
      op0 = XEXP(x, 0);
      op1 = XEXP(x, 1);

      // Absorption: (a | b) & a is a. Both operands of the IOR must be free of side effects, since
      // one is dropped altogether.
      if (GET_CODE(op0) == IOR &&
          (rtx_equal_p(XEXP(op0, 0), op1) || rtx_equal_p(XEXP(op0, 1), op1)) &&
          !side_effects_p(XEXP(op0, 0)) && !side_effects_p(XEXP(op0, 1)))
        return op1;
      // (a | b) & c is multiplied out to (a & c) | (b & c), in case one of the products folds.
      // When neither does, the law may factor c out again, and with an AND as the outcome the
      // later rules still get their turn.
      if (GET_CODE(op0) == IOR || GET_CODE(op0) == XOR) {
        x = apply_distributive_law(
            gen_binary(GET_CODE(op0), mode, gen_binary(AND, mode, XEXP(op0, 0), op1),
                       gen_binary(AND, mode, XEXP(op0, 1), op1)));
        if (GET_CODE(x) != AND) return x;
      }
      if (GET_CODE(op1) == IOR || GET_CODE(op1) == XOR)
        return apply_distributive_law(
            gen_binary(GET_CODE(op1), mode, gen_binary(AND, mode, XEXP(op1, 0), op0),
                       gen_binary(AND, mode, XEXP(op1, 1), op0)));
      // ~a & (b ^ c) equals (a | b) ^ (a | c): both are 0 where a is 1, and b ^ c where a is 0.
      if (GET_CODE(op0) == NOT && GET_CODE(op1) == XOR)
        return apply_distributive_law(
            gen_binary(XOR, mode, gen_binary(IOR, mode, XEXP(op0, 0), XEXP(op1, 0)),
                       gen_binary(IOR, mode, XEXP(op0, 0), XEXP(op1, 1))));
      if (GET_CODE(op1) == NOT && GET_CODE(op0) == XOR)
        return apply_distributive_law(
            gen_binary(XOR, mode, gen_binary(IOR, mode, XEXP(op1, 0), XEXP(op0, 0)),
                       gen_binary(IOR, mode, XEXP(op1, 0), XEXP(op0, 1))));
      break;
    }
    case IOR: {
      // Every bit op0 might have set is already in the constant, so op0 adds nothing: bits within
      // 0x0f ORed with 0xff give 0xff.
      if (GET_CODE(op1) == CONST_INT && mode_bits(mode) <= 32 &&
          (nonzero_bits(op0, mode) & ~static_cast<unsigned>(INTVAL(op1))) == 0)
        return op1;
      if (GET_CODE(op0) == AND &&
          (rtx_equal_p(XEXP(op0, 0), op1) || rtx_equal_p(XEXP(op0, 1), op1)) &&
          !side_effects_p(XEXP(op0, 0)) && !side_effects_p(XEXP(op0, 1)))
        return op1;
      // (a & b) | c becomes (a | c) & (b | c), in case one side folds. A result that is still an
      // IOR brought no new form, and the rules go on.
      if (GET_CODE(op0) == AND) {
        x = apply_distributive_law(gen_binary(AND, mode, gen_binary(IOR, mode, XEXP(op0, 0), op1),
                                              gen_binary(IOR, mode, XEXP(op0, 1), op1)));
        if (GET_CODE(x) != IOR) return x;
      }
      if (GET_CODE(op1) == AND) {
        x = apply_distributive_law(gen_binary(AND, mode, gen_binary(IOR, mode, XEXP(op1, 0), op0),
                                              gen_binary(IOR, mode, XEXP(op1, 1), op0)));
        if (GET_CODE(x) != IOR) return x;
      }
      // A rotation written as two shifts.
      for (int swap = 0; swap < 2; swap++) {
        rtx l = swap ? op1 : op0, r = swap ? op0 : op1;
        // In 32 bits, (y << 24) | (y >> 8) is y rotated left by 24, as the counts add up to the
        // width. The sum is taken in long long so that odd counts cannot overflow it.
        if (GET_CODE(l) == ASHIFT && GET_CODE(r) == LSHIFTRT && rtx_equal_p(XEXP(l, 0), XEXP(r, 0)) &&
            GET_CODE(XEXP(l, 1)) == CONST_INT && GET_CODE(XEXP(r, 1)) == CONST_INT &&
            static_cast<long long>(INTVAL(XEXP(l, 1))) + INTVAL(XEXP(r, 1)) == mode_bits(mode))
          return gen_rtx(ROTATE, mode, XEXP(l, 0), XEXP(l, 1));
      }
      if (GET_CODE(op1) == CONST_INT && GET_CODE(op0) == ASHIFTRT &&
          GET_CODE(XEXP(op0, 0)) == PLUS && GET_CODE(XEXP(XEXP(op0, 0), 1)) == CONST_INT &&
          GET_CODE(XEXP(op0, 1)) == CONST_INT && INTVAL(XEXP(op0, 1)) >= 0 &&
          INTVAL(XEXP(op0, 1)) < 32) {
        int n = INTVAL(XEXP(op0, 1));
        unsigned k = static_cast<unsigned>(INTVAL(op1));
        unsigned k2 = k << n;
        // Shifting k2 back must give k, so no bit was lost at the top, and the shifted value must
        // have none of the bits of k2 set. For n = 4 and k = 3, k2 is 0x30; it is merged into the
        // constant of the PLUS, and the IOR disappears.
        if ((static_cast<int>(k2) >> n) == static_cast<int>(k) &&
            (k2 & nonzero_bits(XEXP(op0, 0), mode)) == 0) {
          rtx plus = XEXP(op0, 0);
          record_change(&XEXP(plus, 1),
                        gen_int(static_cast<unsigned>(INTVAL(XEXP(plus, 1))) | k2));
          return op0;
        }
      }
      break;
    }
    case XOR: {
      int num_negated = 0;
      rtx a = op0, b = op1;
      if (GET_CODE(a) == NOT) num_negated++, a = XEXP(a, 0);
      if (GET_CODE(b) == NOT) num_negated++, b = XEXP(b, 0);
      // ~a ^ ~b is a ^ b, so two NOTs cancel. A single one is moved outside, where an enclosing
      // expression can see it.
      if (num_negated == 2) {
        record_change(&XEXP(x, 0), a);
        record_change(&XEXP(x, 1), b);
        op0 = a;
        op1 = b;
      } else if (num_negated == 1) {
        return gen_unary(NOT, mode, mode, gen_binary(XOR, mode, a, b));
      }
      // (a & b) ^ b is ~a & b: the bits of b where a is set are cleared, and the others stay.
      if (GET_CODE(op0) == AND && rtx_equal_p(XEXP(op0, 1), op1) && !side_effects_p(op1))
        return gen_binary(AND, mode, gen_unary(NOT, mode, mode, XEXP(op0, 0)), op1);
      if (GET_CODE(op0) == AND && rtx_equal_p(XEXP(op0, 0), op1) && !side_effects_p(op1))
        return gen_binary(AND, mode, gen_unary(NOT, mode, mode, XEXP(op0, 1)), op1);
      if (op1 == const1_rtx && comparison_code_p(GET_CODE(op0)) && reversible_comparison_p(op0))
        return gen_rtx_combine(reverse_condition(GET_CODE(op0)), mode, XEXP(op0, 0), XEXP(op0, 1));
      // The logical shift leaves the sign bit as 0 or 1, and inverting it asks whether the value
      // is at least zero.
      if (op1 == const1_rtx && GET_CODE(op0) == LSHIFTRT && GET_CODE(XEXP(op0, 1)) == CONST_INT &&
          INTVAL(XEXP(op0, 1)) == mode_bits(mode) - 1)
        return gen_rtx_combine(GE, mode, XEXP(op0, 0), const0_rtx);
      break;
    }
    default:
      break;
  }
  return x;
}

// Factors out an operand common to both sides of X: (a OP1 b) OP2 (a OP1 c)
// becomes a OP1 (b OP2 c) where OP1 distributes over OP2 (shifts and
// logic over logic, MULT over PLUS/MINUS; like lowpart SUBREGs go outside).
// Integer modes only; returns X when the sides do not share the form.
rtx apply_distributive_law(rtx x) {
  machine_mode mode = GET_MODE(x);
  rtx_code code = GET_CODE(x);
  if (float_mode_p(mode)) return x;
  if (code != IOR && code != AND && code != XOR && code != PLUS && code != MINUS) return x;
  rtx lhs = XEXP(x, 0), rhs = XEXP(x, 1);
  if (object_p(lhs) || object_p(rhs)) return x;
  // Expanding turns extensions and extractions into shifts and masks, so that the two sides may
  // come to share a code.
  lhs = expand_compound_operation(lhs);
  rhs = expand_compound_operation(rhs);
  rtx_code inner_code = GET_CODE(lhs);
  if (inner_code != GET_CODE(rhs)) return x;

  switch (inner_code) {
    case LSHIFTRT: case ASHIFTRT: case AND: case IOR:
      // These do not distribute over addition because of carries: with a, b and c all 1, (a & c) +
      // (b & c) is 2 but (a + b) & c is 0.
      if (code == PLUS || code == MINUS) return x;
      break;
    case MULT:
      if (code != PLUS && code != MINUS) return x;
      break;
    // A left shift distributes over all five operations, since it multiplies by a power of two and
    // also moves each bit on its own.
    case ASHIFT:
      break;
    case SUBREG: {
      rtx li = SUBREG_REG(lhs), ri = SUBREG_REG(rhs);
      // The low bits of these operations depend on the low bits of the operands alone, so the
      // operation can be done in the inner mode and its low part taken. The inner value must fit
      // in one word.
      if (GET_MODE(li) != GET_MODE(ri) || SUBREG_WORD(lhs) != SUBREG_WORD(rhs) ||
          !subreg_lowpart_p(lhs) ||
          GET_MODE_CLASS(GET_MODE(lhs)) != GET_MODE_CLASS(GET_MODE(li)) ||
          GET_MODE_SIZE(GET_MODE(lhs)) > GET_MODE_SIZE(GET_MODE(li)) ||
          GET_MODE_SIZE(GET_MODE(li)) > UNITS_PER_WORD)
        return x;
      return gen_lowpart_for_combine(mode, gen_binary(code, GET_MODE(li), li, ri));
    }
    default:
      return x;
  }

  rtx common, other_l, other_r;
  // Any pairing of operands will do for a commutative inner code. For shifts only the last test is
  // open, so the shared operand is the count: (a << 2) | (b << 2) becomes (a | b) << 2.
  if (commutative_code_p(inner_code) && rtx_equal_p(XEXP(lhs, 0), XEXP(rhs, 0))) {
    common = XEXP(lhs, 0), other_l = XEXP(lhs, 1), other_r = XEXP(rhs, 1);
  } else if (commutative_code_p(inner_code) && rtx_equal_p(XEXP(lhs, 0), XEXP(rhs, 1))) {
    common = XEXP(lhs, 0), other_l = XEXP(lhs, 1), other_r = XEXP(rhs, 0);
  } else if (commutative_code_p(inner_code) && rtx_equal_p(XEXP(lhs, 1), XEXP(rhs, 0))) {
    common = XEXP(lhs, 1), other_l = XEXP(lhs, 0), other_r = XEXP(rhs, 1);
  } else if (rtx_equal_p(XEXP(lhs, 1), XEXP(rhs, 1))) {
    common = XEXP(lhs, 1), other_l = XEXP(lhs, 0), other_r = XEXP(rhs, 0);
  } else {
    return x;
  }

  rtx tem = gen_binary(code, mode, other_l, other_r);
  // IOR does not distribute over XOR as it stands: (a | c) ^ (b | c) is 0 where c is 1 and a ^ b
  // elsewhere, which is (a ^ b) & ~c.
  if (code == XOR && inner_code == IOR) {
    inner_code = AND;
    common = gen_unary(NOT, mode, mode, common);
  }
  // What is left after taking out the shared operand may have another one in common, so the law is
  // applied to it again.
  return gen_binary(inner_code, mode, apply_distributive_law(tem), common);
}

}  // namespace compiler::comb
