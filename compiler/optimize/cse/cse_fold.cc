// The folder of the common-subexpression pass: expressions folded with the
// constants and equivalences its tables know, and the constant a value is
// known to equal.
#include "compiler/optimize/cse/cse.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/cse/cse_internal.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/simplify.h"
#include "compiler/core/upcalls.h"

namespace compiler {

using namespace cse;

namespace {

// The constant of a register's quantity in the register's mode, or null.
rtx reg_qty_constant(rtx x) {
  if (qty_const == nullptr || GET_CODE(x) != REG || REGNO(x) >= max_reg) return nullptr;
  int r = REGNO(x);
  if (!reg_has_qty(r) || qty_const[reg_qty[r]] == nullptr) return nullptr;
  return gen_lowpart_if_possible(GET_MODE(x), qty_const[reg_qty[r]]);
}

table_element *lookup_any(rtx x, machine_mode mode) {
  return lookup(x, safe_hash(x, mode) % num_buckets, mode);
}

// Replace *loc by new_ for insn, or store it directly when there is no insn
// (x was copied first by the caller).
bool try_operand(rtx insn, rtx *loc, rtx new_) {
  if (insn == nullptr) {
    *loc = new_;
    return true;
  }
  return validate_change(insn, loc, new_, 0) != 0;
}

// Folds the memory reference X: with INSN, first lets find_best_addr choose
// its cheapest equivalent address (changing INSN). A read from the constant
// pool gives the pooled constant, a word or the low part of it (noting the
// pool entry's cost in constant_pool_entries_cost); a read from a jump
// table at a known offset gives the table's entry. Returns X otherwise.
rtx fold_mem(rtx x, rtx insn) {
  if (insn != nullptr) find_best_addr(insn, &XEXP(x, 0));
  rtx addr = fold_rtx(XEXP(x, 0), nullptr);
  if (GET_CODE(addr) == REG) {
    if (rtx c = reg_qty_constant(addr)) addr = c;
  }
  rtx base = nullptr;
  int offset = 0;
  if (GET_CODE(addr) == SYMBOL_REF || GET_CODE(addr) == LABEL_REF) {
    base = addr;
  } else if (GET_CODE(addr) == CONST && GET_CODE(XEXP(addr, 0)) == PLUS &&
             GET_CODE(XEXP(XEXP(addr, 0), 1)) == CONST_INT) {
    base = XEXP(XEXP(addr, 0), 0);
    offset = INTVAL(XEXP(XEXP(addr, 0), 1));
  } else if (GET_CODE(addr) == LO_SUM && GET_CODE(XEXP(addr, 1)) == SYMBOL_REF) {
    base = XEXP(addr, 1);
  }
  if (base != nullptr && GET_CODE(base) == SYMBOL_REF && CONSTANT_POOL_ADDRESS_P(base)) {
    rtx constant = get_pool_constant(base);
    machine_mode cmode = get_pool_mode(base);
    if (constant == nullptr) return x;
    if (CONSTANT_P(constant) && GET_CODE(constant) != CONST_INT)
      constant_pool_entries_cost = cse_cost(constant);
    if (offset == 0 && cmode == GET_MODE(x)) return constant;
    if (!CONSTANT_P(constant)) return x;
    if (GET_MODE_CLASS(GET_MODE(x)) == MCLASS_INT && GET_MODE_SIZE(GET_MODE(x)) == 4 &&
        offset >= 0 && offset % 4 == 0) {
      rtx w = operand_subword(constant, offset / 4, 0, cmode);
      if (w != nullptr) return w;
    }
    if (offset == 0) {
      rtx low = gen_lowpart_if_possible(GET_MODE(x), constant);
      if (low != nullptr) return low;
    }
    return x;
  }
  if (base != nullptr && GET_CODE(base) == LABEL_REF && offset >= 0) {
    rtx label = XEXP(base, 0);
    rtx table_insn = NEXT_INSN(label);
    if (table_insn != nullptr && GET_CODE(table_insn) == JUMP_INSN) {
      rtx pat = PATTERN(table_insn);
      if (GET_CODE(pat) == ADDR_VEC) {
        int size = GET_MODE_SIZE(GET_MODE(pat));
        if (size > 0 && offset / size < XVECLEN(pat, 0)) return XVECEXP(pat, 0, offset / size);
      } else if (GET_CODE(pat) == ADDR_DIFF_VEC) {
        int size = GET_MODE_SIZE(GET_MODE(pat));
        if (size > 0 && offset / size < XVECLEN(pat, 1)) {
          rtx r = gen_rtx(CONST, SImode,
                          gen_rtx(MINUS, SImode, XVECEXP(pat, 1, offset / size), XEXP(pat, 0)));
          if (GET_MODE(pat) != SImode) r = gen_rtx(TRUNCATE, GET_MODE(pat), r);
          return r;
        }
      }
    }
  }
  return x;
}

// The constant an operand of a wide class member stands for in the narrow
// mode: a SUBREG of a narrow expression folded to its constant, or a
// constant's low part; null when it has none.
rtx narrow_member_operand(rtx op, machine_mode mode) {
  if (GET_CODE(op) == SUBREG && GET_MODE(SUBREG_REG(op)) == mode) {
    rtx inner = SUBREG_REG(op);
    if (GET_CODE(inner) != REG && !CONSTANT_P(inner)) {
      rtx folded = fold_rtx(inner, nullptr);
      if (folded != nullptr) inner = folded;
    }
    return equiv_constant(inner);
  }
  if (CONSTANT_P(op)) return gen_lowpart_if_possible(mode, op);
  return nullptr;
}

// The low part in mode of a member of a wide register's class, folded to a
// constant from its operands' narrow values.  Only operations whose low
// bits depend on nothing but their operands' low bits qualify: the members'
// narrow operands sit in paradoxical SUBREGs whose high bits are undefined.
rtx fold_lowpart_of_member(rtx member, machine_mode mode) {
  rtx_code code = GET_CODE(member);
  if (code == NEG || code == NOT) {
    rtx op = XEXP(member, 0);
    if (GET_CODE(op) != SUBREG || GET_MODE(SUBREG_REG(op)) != mode) return nullptr;
    rtx c = narrow_member_operand(op, mode);
    return c != nullptr ? simplify_unary_operation(code, mode, c, mode) : nullptr;
  }
  if (code != PLUS && code != MINUS && code != MULT && code != AND && code != IOR &&
      code != XOR && code != ASHIFT)
    return nullptr;
  rtx a = XEXP(member, 0), b = XEXP(member, 1);
  auto usable = [mode](rtx op) {
    return (GET_CODE(op) == SUBREG && GET_MODE(SUBREG_REG(op)) == mode) || CONSTANT_P(op);
  };
  if (!usable(a) || !usable(b)) return nullptr;
  rtx ca = narrow_member_operand(a, mode), cb = narrow_member_operand(b, mode);
  if (ca == nullptr || cb == nullptr) return nullptr;
  if (code == ASHIFT && GET_CODE(cb) == CONST_INT && INTVAL(cb) >= GET_MODE_BITSIZE(mode)) {
    // Everything is shifted out of the narrow part, unless the wide shift
    // itself is out of range.
    if (INTVAL(cb) < GET_MODE_BITSIZE(GET_MODE(member))) return const0_rtx;
    return nullptr;
  }
  return simplify_binary_operation(code, mode, ca, cb);
}

// Folds the SUBREG X through the equivalence table: a constant equivalent
// of X itself, the constant or narrow register a paradoxical SUBREG's inner
// value is known to be, the word or low part of a folded inner value, or a
// narrow value equivalent to a class member of the inner register. Returns
// X when nothing is known.
rtx fold_subreg(rtx x, rtx insn) {
  machine_mode mode = GET_MODE(x);
  rtx inner = SUBREG_REG(x);
  if (table_element *e = lookup_any(x, mode); e != nullptr)
    for (table_element *p = e->class_first; p != nullptr; p = p->class_next)
      if (GET_CODE(p->expr) == CONST_INT || GET_CODE(p->expr) == CONST_DOUBLE) return p->expr;

  if (GET_MODE_SIZE(mode) > GET_MODE_SIZE(GET_MODE(inner))) {
    if (GET_MODE_SIZE(mode) <= 4 && GET_MODE_SIZE(GET_MODE(inner)) <= 4) {
      if (table_element *e = lookup_any(inner, GET_MODE(inner)); e != nullptr)
        for (table_element *p = e->class_first; p != nullptr; p = p->class_next) {
          if (GET_MODE(p->expr) == VOIDmode && CONSTANT_P(p->expr)) return p->expr;
          if (GET_CODE(p->expr) == SUBREG && GET_MODE(SUBREG_REG(p->expr)) == mode &&
              exp_equiv_p(p->expr, p->expr, 1, 0))
            return copy_rtx(SUBREG_REG(p->expr));
        }
    }
    return x;
  }

  rtx folded = fold_rtx(inner, insn);
  if (rtx c = equiv_constant(folded)) folded = c;
  if (folded != inner) {
    if (GET_MODE_CLASS(mode) == MCLASS_INT && GET_MODE_SIZE(mode) == 4 &&
        GET_MODE(inner) != VOIDmode) {
      rtx w = operand_subword(folded, SUBREG_WORD(x), 0, GET_MODE(inner));
      if (w != nullptr) return w;
    }
    if (subreg_lowpart_p(x)) {
      rtx low = gen_lowpart_if_possible(mode, folded);
      if (low != nullptr) return low;
    }
  }
  if (subreg_lowpart_p(x) && GET_CODE(inner) == REG &&
      GET_MODE_SIZE(GET_MODE(inner)) > GET_MODE_SIZE(mode)) {
    table_element *e = lookup_any(inner, GET_MODE(inner));
    if (e != nullptr)
      for (table_element *p = e->class_first; p != nullptr; p = p->class_next) {
        if (rtx folded_member = fold_lowpart_of_member(p->expr, mode)) return folded_member;
        if (GET_CODE(p->expr) == SUBREG && GET_MODE(SUBREG_REG(p->expr)) == mode &&
            GET_MODE_SIZE(GET_MODE(inner)) <= 4 && exp_equiv_p(p->expr, p->expr, 1, 0))
          return copy_rtx(SUBREG_REG(p->expr));
      }
  }
  return x;
}

// Whether the operand known for a comparison argument equals (IOR y c)
// with a nonzero integer c; gives c.
rtx ior_constant(rtx arg) {
  rtx y = lookup_as_function(arg, IOR);
  if (y != nullptr && GET_CODE(XEXP(y, 1)) == CONST_INT && INTVAL(XEXP(y, 1)) != 0)
    return XEXP(y, 1);
  return nullptr;
}

// Folds the comparison X of OP0 and OP1 (constant equivalents C0 and C1,
// either may be null; MODE_ARG0 the operands' mode) to a constant truth
// value when it can be known: through find_comparison_args, nonzero bases
// compared with zero, operands in one equivalence class (not for floating
// point without fast math), the comparison last recorded for a quantity,
// and an IOR with a constant compared with zero. Returns null for a cc0
// or MCLASS_CC comparison, else what simplify_relational_operation gives
// (null when still unknown).
rtx fold_comparison(rtx x, rtx insn, rtx op0, rtx op1, rtx c0, rtx c1, machine_mode mode_arg0) {
  (void)insn;
  rtx_code code = GET_CODE(x);
  machine_mode mode = GET_MODE(x);
  rtx folded0 = op0, folded1 = op1;
  if (c0 == nullptr || c1 == nullptr) {
    machine_mode m0 = mode_arg0, m1 = mode_arg0;
    if (GET_CODE(folded0) == CC0) return nullptr;
    rtx a0 = folded0, a1 = folded1;
    code = find_comparison_args(code, &a0, &a1, &m0, &m1);
    folded0 = a0;
    folded1 = a1;
    mode_arg0 = m0;
    c0 = equiv_constant(folded0);
    c1 = equiv_constant(folded1);
    if (CONSTANT_P(folded0)) c0 = folded0;
    if (CONSTANT_P(folded1)) c1 = folded1;
  }
  if (mode_arg0 == VOIDmode || GET_MODE_CLASS(mode_arg0) == MCLASS_CC) return nullptr;

  if (c0 == nullptr || c1 == nullptr) {
    rtx true_rtx = const_true_rtx, false_rtx = const0_rtx;
    (void)mode;
    if (folded1 == const0_rtx &&
        (nonzero_base_p(folded0) || GET_CODE(folded0) == LABEL_REF || GET_CODE(folded0) == CONST)) {
      if (code == EQ) return false_rtx;
      if (code == NE) return true_rtx;
    }
    bool fl = float_mode_p(mode_arg0);
    if (!fl || flag_fast_math) {
      bool same = folded0 == folded1;
      if (!same && GET_CODE(folded0) == REG && GET_CODE(folded1) == REG &&
          REGNO(folded0) < max_reg && REGNO(folded1) < max_reg &&
          regno_qty_valid(REGNO(folded0), GET_MODE(folded0)) &&
          reg_qty[REGNO(folded0)] == reg_qty[REGNO(folded1)])
        same = true;
      if (!same) {
        table_element *e0 = lookup_any(folded0, GET_MODE(folded0));
        table_element *e1 = lookup_any(folded1, GET_MODE(folded1));
        same = e0 != nullptr && e1 != nullptr && e0->class_first == e1->class_first;
      }
      if (same)
        return code == EQ || code == LE || code == GE || code == LEU || code == GEU ? true_rtx
                                                                                    : false_rtx;
    }
    if (GET_CODE(folded0) == REG && REGNO(folded0) < max_reg &&
        regno_qty_valid(REGNO(folded0), GET_MODE(folded0))) {
      int q = reg_qty[REGNO(folded0)];
      rtx_code known = qty_comparison_code[q];
      if (known != UNKNOWN) {
        bool matches =
            (c1 != nullptr && qty_comparison_const[q] != nullptr &&
             rtx_equal_p(c1, qty_comparison_const[q])) ||
            (qty_comparison_const[q] != nullptr && rtx_equal_p(folded1, qty_comparison_const[q])) ||
            (GET_CODE(folded1) == REG && REGNO(folded1) < max_reg &&
             regno_qty_valid(REGNO(folded1), GET_MODE(folded1)) &&
             qty_comparison_qty[q] == reg_qty[REGNO(folded1)]);
        if (matches) {
          if (comparison_dominates_p(known, code)) return true_rtx;
          if (!fl && comparison_dominates_p(known, reverse_condition(code))) return false_rtx;
        }
      }
    }
    if (folded1 == const0_rtx) {
      if (rtx c = ior_constant(folded0)) {
        if (code == EQ) return false_rtx;
        if (code == NE) return true_rtx;
        int width = GET_MODE_BITSIZE(mode_arg0);
        if (width > 0 && width <= 32 &&
            (static_cast<unsigned>(INTVAL(c)) & (1u << (width - 1))) != 0) {
          if (code == LT || code == LE) return true_rtx;
          if (code == GT || code == GE) return false_rtx;
        }
      }
    }
  }
  return simplify_relational_operation(code, mode_arg0, c0 ? c0 : folded0, c1 ? c1 : folded1);
}

// Folds the binary operation X whose operands have constant equivalents C0
// and C1 (null when none): a label plus the difference of it and another,
// and an operation with a constant applied to a register known to be the
// same operation with a constant, whose constants are merged. Otherwise
// what simplify_binary_operation gives, null when nothing folds.
rtx fold_binary(rtx x, rtx c0, rtx c1) {
  rtx_code code = GET_CODE(x);
  machine_mode mode = GET_MODE(x);
  rtx op0 = XEXP(x, 0), op1 = XEXP(x, 1);
  rtx a0 = c0 ? c0 : op0, a1 = c1 ? c1 : op1;

  if (code == PLUS) {
    for (int k = 0; k < 2; k++) {
      rtx lab = k == 0 ? a0 : a1, other = k == 0 ? op1 : op0;
      if (GET_CODE(lab) != LABEL_REF) continue;
      rtx y = other;
      if (GET_CODE(y) == CONST) y = XEXP(y, 0);
      if (GET_CODE(y) != MINUS) {
        rtx m = lookup_as_function(other, MINUS);
        if (m == nullptr) {
          rtx cm = lookup_as_function(other, CONST);
          if (cm != nullptr && GET_CODE(XEXP(cm, 0)) == MINUS) m = XEXP(cm, 0);
        }
        y = m;
      }
      if (y != nullptr && GET_CODE(y) == MINUS && GET_CODE(XEXP(y, 1)) == LABEL_REF &&
          XEXP(XEXP(y, 1), 0) == XEXP(lab, 0))
        return XEXP(y, 0);
    }
  }
  if (code == MINUS && GET_CODE(a1) == CONST_INT && GET_CODE(op0) == REG) {
    rtx y = lookup_as_function(op0, PLUS);
    // A constant of a mode wider than a word stands sign-extended, so the
    // difference must fit a word there.
    auto fits = [mode](rtx k, rtx c) {
      int64_t v = int64_t{INTVAL(k)} - INTVAL(c);
      return GET_MODE_BITSIZE(mode) <= 32 || (v >= INT32_MIN && v <= INT32_MAX);
    };
    if (y != nullptr && GET_CODE(XEXP(y, 1)) == CONST_INT && fits(XEXP(y, 1), a1)) {
      unsigned v = static_cast<unsigned>(INTVAL(XEXP(y, 1))) - static_cast<unsigned>(INTVAL(a1));
      return fold_rtx(plus_constant_wide(copy_rtx(XEXP(y, 0)), static_cast<int>(v)), nullptr);
    }
  }
  switch (code) {
    case PLUS:
    case MINUS:
    case SMIN:
    case SMAX:
    case UMIN:
    case UMAX:
    case IOR:
    case AND:
    case XOR:
    case MULT:
    case DIV:
    case UDIV:
    case ASHIFT:
    case LSHIFTRT:
    case ASHIFTRT:
      if (GET_CODE(op0) == REG && GET_CODE(a1) == CONST_INT) {
        rtx y = lookup_as_function(op0, code);
        if (y == nullptr && code == MINUS) y = lookup_as_function(op0, PLUS);
        if (y == nullptr || GET_CODE(XEXP(y, 1)) != CONST_INT || XEXP(y, 0) == op0 ||
            rtx_equal_p(XEXP(y, 0), op0))
          break;
        rtx inner = XEXP(y, 1);
        rtx_code outer = GET_CODE(y);
        if (outer != code && !(code == MINUS && outer == PLUS)) break;
        // (code (outer z k) c): combine k and c.
        unsigned k = static_cast<unsigned>(INTVAL(inner)), c = static_cast<unsigned>(INTVAL(a1));
        unsigned combined;
        // A constant of a mode wider than a word stands sign-extended: a
        // sum, difference or product of two is one only when it fits.
        bool wide = GET_MODE_BITSIZE(mode) > 32;
        auto fits_word = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
        int64_t sk = INTVAL(inner), sc = INTVAL(a1);
        if (wide && (code == MULT || code == PLUS || code == MINUS) &&
            !fits_word(code == MULT ? sk * sc : code == PLUS ? sk + sc : sk - sc))
          break;
        if (code == DIV || code == UDIV) {
          int product;
          if (!nested_divisor(code, mode, INTVAL(inner), INTVAL(a1), &product)) break;
          combined = static_cast<unsigned>(product);
        } else if (code == MULT) {
          combined = k * c;
        } else if (code == ASHIFT || code == LSHIFTRT || code == ASHIFTRT) {
          combined = k + c;
          if (k >= 32 || c >= 32 || combined >= static_cast<unsigned>(GET_MODE_BITSIZE(mode))) {
            if (code == ASHIFTRT && k < 32 && c < 32)
              combined = static_cast<unsigned>(GET_MODE_BITSIZE(mode)) - 1;
            else
              break;
          }
        } else if (code == PLUS) {
          combined = k + c;
        } else if (code == MINUS) {
          // (minus (plus z k) c) = (plus z (k - c)); (minus (minus z k) c)
          // is no such sum.
          if (outer != PLUS) break;
          rtx z = XEXP(y, 0);
          if (!reg_mentioned_p(op0, z)) z = fold_rtx(copy_rtx(z), nullptr);
          return cse_gen_binary(PLUS, mode, z, gen_int(static_cast<int>(k - c)));
        } else if (code == AND) {
          combined = k & c;
        } else if (code == IOR) {
          combined = k | c;
        } else if (code == XOR) {
          combined = k ^ c;
        } else {
          // SMIN and the others keep their own code: the tighter bound.
          rtx r = simplify_binary_operation(code, mode, inner, a1);
          if (r == nullptr || GET_CODE(r) != CONST_INT) break;
          combined = static_cast<unsigned>(INTVAL(r));
        }
        if ((code == DIV || code == UDIV) && (k == 0 || c == 0)) break;
        rtx z = XEXP(y, 0);
        if (!reg_mentioned_p(op0, z)) z = fold_rtx(copy_rtx(z), nullptr);
        return cse_gen_binary(code, mode, z, gen_int(static_cast<int>(combined)));
      }
      break;
    default: break;
  }
  return simplify_binary_operation(code, mode, a0, a1);
}

}  // namespace

rtx equiv_constant(rtx x) {
  if (x == nullptr) return nullptr;
  if (GET_CODE(x) == REG) return reg_qty_constant(x);
  if (CONSTANT_P(x)) return x;
  if (GET_CODE(x) == MEM) {
    rtx f = fold_rtx(x, nullptr);
    if (CONSTANT_P(f)) return f;
    if (qty_const == nullptr) return nullptr;
    table_element *e = lookup_any(f, GET_MODE(f));
    if (e != nullptr)
      for (table_element *p = e->class_first; p != nullptr; p = p->class_next)
        if (p->is_constant && CONSTANT_P(p->expr)) return p->expr;
  }
  return nullptr;
}

namespace {

// The codes folded without a look at their operands. True when *result
// holds the fold.
bool fold_by_code_alone(rtx x, rtx insn, rtx *result) {
  rtx_code code = GET_CODE(x);
  switch (code) {
    case EXPR_LIST:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case REG:
    case LABEL_REF:
    case SYMBOL_REF: *result = x; return true;
    case CC0: *result = prev_insn_cc0; return true;
    case PC:
      if (insn != nullptr && GET_CODE(insn) == JUMP_INSN) {
        rtx next = next_nonnote_insn(insn);
        if (next != nullptr && GET_CODE(next) == CODE_LABEL && NEXT_INSN(next) != nullptr &&
            GET_CODE(NEXT_INSN(next)) == JUMP_INSN &&
            (GET_CODE(PATTERN(NEXT_INSN(next))) == ADDR_VEC ||
             GET_CODE(PATTERN(NEXT_INSN(next))) == ADDR_DIFF_VEC)) {
          *result = gen_rtx(LABEL_REF, SImode, next);
          return true;
        }
      }
      break;
    case NEG:
    case NOT:
      if (qty_const != nullptr) {
        rtx y = lookup_as_function(XEXP(x, 0), code);
        if (y != nullptr) {
          *result = fold_rtx(copy_rtx(XEXP(y, 0)), insn);
          return true;
        }
      }
      break;
    case SUBREG:
      *result = qty_const == nullptr ? x : fold_subreg(x, insn);
      return true;
    case MEM: *result = fold_mem(x, insn); return true;
    default: break;
  }
  return false;
}

// One expression whose operands are folded: the expression (a copy when
// there is no insn), the insn it is in, the constant and the folded form
// found for each of its first three operands, the mode of the first, and
// whether replacing the operands exchanged the first two.
struct operand_fold {
  rtx x;
  rtx insn;
  rtx_code code;
  rtx const_arg[3] = {nullptr, nullptr, nullptr};
  rtx folded_arg[3] = {nullptr, nullptr, nullptr};
  machine_mode mode_arg0 = VOIDmode;
  bool must_swap = false;
};

// Operand I folded, its constant found, and the cheaper of the two put in
// its place when the insn still matches (for a commutative code, also with
// the operands exchanged).
void fold_operand(operand_fold &f, int i) {
  rtx arg = XEXP(f.x, i);
  rtx folded = arg, constant = nullptr;
  machine_mode mode_arg = GET_MODE(arg);
  switch (GET_CODE(arg)) {
    case REG:
      constant = reg_qty_constant(arg);
      if (constant != nullptr && (GET_CODE(constant) == REG || GET_CODE(constant) == PLUS))
        constant = nullptr;
      break;
    case CC0:
      folded = prev_insn_cc0;
      mode_arg = prev_insn_cc0_mode;
      constant = folded != nullptr ? equiv_constant(folded) : nullptr;
      if (folded == nullptr) folded = arg;
      break;
    default:
      if (CONSTANT_P(arg)) {
        constant = arg;
      } else {
        folded = fold_rtx(arg, f.insn);
        if (folded == nullptr) folded = arg;
        constant = equiv_constant(folded);
      }
      break;
  }
  if (i < 3) {
    f.const_arg[i] = constant;
    f.folded_arg[i] = folded;
    if (i == 0) f.mode_arg0 = mode_arg;
  }
  // Try the cheaper of folded form and constant, then the other one.
  rtx cheap = folded, expensive = constant;
  if (constant != nullptr && cse_cost(constant) <= cse_cost(folded)) {
    cheap = constant;
    expensive = folded;
  }
  for (rtx cand : {cheap, expensive}) {
    if (cand == nullptr || cand == XEXP(f.x, i)) continue;
    if (cse_cost(cand) >= cse_cost(XEXP(f.x, i))) continue;
    if (try_operand(f.insn, &XEXP(f.x, i), cand)) break;
    if ((f.code == EQ || f.code == NE || GET_RTX_CLASS(f.code) == 'c') && i < 2 && f.insn != nullptr) {
      // Retry with the operands exchanged.
      rtx other = XEXP(f.x, 1 - i);
      validate_change(f.insn, &XEXP(f.x, i), other, 1);
      validate_change(f.insn, &XEXP(f.x, 1 - i), cand, 1);
      if (apply_change_group()) {
        f.must_swap = !f.must_swap;
        break;
      }
    }
  }
}

// Every operand, last first.
void fold_operands(operand_fold &f) {
  const char *fmt = GET_RTX_FORMAT(f.code);
  for (int i = GET_RTX_LENGTH(f.code) - 1; i >= 0; i--) {
    if (fmt[i] != 'e' || XEXP(f.x, i) == nullptr) continue;
    fold_operand(f, i);
  }
  if (f.must_swap) {
    std::swap(f.const_arg[0], f.const_arg[1]);
    std::swap(f.folded_arg[0], f.folded_arg[1]);
  }
}

// A constant goes second in a commutative operation or an equality.
void constant_operand_second(operand_fold &f) {
  if (f.code == EQ || f.code == NE || GET_RTX_CLASS(f.code) == 'c') {
    rtx a0 = XEXP(f.x, 0), a1 = XEXP(f.x, 1);
    bool c0 = f.const_arg[0] != nullptr || CONSTANT_P(a0);
    bool c1 = f.const_arg[1] != nullptr || CONSTANT_P(a1);
    if (f.must_swap || (c0 && !c1) ||
        (GET_CODE(a0) == CONST_INT && CONSTANT_P(a1) && GET_CODE(a1) != CONST_INT)) {
      if (f.insn != nullptr) {
        validate_change(f.insn, &XEXP(f.x, 0), a1, 1);
        validate_change(f.insn, &XEXP(f.x, 1), a0, 1);
        if (apply_change_group()) {
          std::swap(f.const_arg[0], f.const_arg[1]);
          std::swap(f.folded_arg[0], f.folded_arg[1]);
        }
      } else {
        XEXP(f.x, 0) = a1;
        XEXP(f.x, 1) = a0;
        std::swap(f.const_arg[0], f.const_arg[1]);
        std::swap(f.folded_arg[0], f.folded_arg[1]);
      }
    }
  }
}

// The fold by the class of the code, from the operands' constants and
// folded forms; null when nothing folds.
rtx fold_by_class(operand_fold &f) {
  rtx result = nullptr;
  switch (GET_RTX_CLASS(f.code)) {
    case '1': {
      if ((f.code == ZERO_EXTEND || f.code == SIGN_EXTEND) && f.mode_arg0 == VOIDmode) break;
      rtx op = f.const_arg[0] ? f.const_arg[0] : XEXP(f.x, 0);
      bool wrapped = GET_CODE(op) == CONST;
      if (wrapped) op = XEXP(op, 0);
      result = simplify_unary_operation(f.code, GET_MODE(f.x), op, f.mode_arg0);
      if (result != nullptr && wrapped && GET_CODE(result) != CONST_INT &&
          GET_CODE(result) != CONST_DOUBLE && GET_CODE(result) != CONST)
        result = gen_rtx(CONST, GET_MODE(result), result);
      break;
    }
    case '<':
      if (qty_const == nullptr) {
        result = simplify_relational_operation(
            f.code, f.mode_arg0 != VOIDmode ? f.mode_arg0 : GET_MODE(XEXP(f.x, 1)),
            f.const_arg[0] ? f.const_arg[0] : XEXP(f.x, 0), f.const_arg[1] ? f.const_arg[1] : XEXP(f.x, 1));
        break;
      }
      if (f.mode_arg0 == VOIDmode && GET_CODE(XEXP(f.x, 0)) != CC0) f.mode_arg0 = GET_MODE(XEXP(f.x, 1));
      result = fold_comparison(f.x, f.insn, f.folded_arg[0] ? f.folded_arg[0] : XEXP(f.x, 0),
                               f.folded_arg[1] ? f.folded_arg[1] : XEXP(f.x, 1), f.const_arg[0],
                               f.const_arg[1], f.mode_arg0);
      break;
    case '2':
    case 'c':
      if (qty_const == nullptr) {
        result = simplify_binary_operation(f.code, GET_MODE(f.x),
                                           f.const_arg[0] ? f.const_arg[0] : XEXP(f.x, 0),
                                           f.const_arg[1] ? f.const_arg[1] : XEXP(f.x, 1));
        break;
      }
      result = fold_binary(f.x, f.const_arg[0], f.const_arg[1]);
      break;
    case 'o':
      if (f.code == LO_SUM && GET_CODE(XEXP(f.x, 0)) == HIGH &&
          rtx_equal_p(XEXP(XEXP(f.x, 0), 0), XEXP(f.x, 1)))
        result = XEXP(f.x, 1);
      break;
    case '3':
    case 'b':
      if (f.mode_arg0 != VOIDmode || f.code == IF_THEN_ELSE)
        result = simplify_ternary_operation(f.code, GET_MODE(f.x), f.mode_arg0,
                                            f.const_arg[0] ? f.const_arg[0] : XEXP(f.x, 0),
                                            f.const_arg[1] ? f.const_arg[1] : XEXP(f.x, 1),
                                            f.const_arg[2] ? f.const_arg[2] : XEXP(f.x, 2));
      break;
    default: break;
  }
  return result;
}

}  // namespace

rtx fold_rtx(rtx x, rtx insn) {
  if (x == nullptr) return nullptr;
  rtx alone;
  if (fold_by_code_alone(x, insn, &alone)) return alone;
  // With no insn the expression is rewritten on a copy.
  operand_fold f{insn == nullptr ? copy_rtx(x) : x, insn, GET_CODE(x)};
  fold_operands(f);
  constant_operand_second(f);
  rtx result = fold_by_class(f);
  return result != nullptr ? result : f.x;
}

}  // namespace compiler
