// Tentative change groups: replacements written at once and either all kept
// or all undone, after re-recognising every insn they touched.
#include <cstdlib>

#include "compiler/core/function_state.h"
#include "compiler/core/upcalls.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/simplify.h"

namespace compiler {

namespace {
constexpr int MAX_CHANGES = 50;
rtx change_objects[MAX_CHANGES];
rtx *change_locs[MAX_CHANGES];
rtx change_olds[MAX_CHANGES];
int change_old_codes[MAX_CHANGES];
int num_changes;

bool insn_object_p(rtx object) { return object && GET_CODE(object) != MEM; }
}  // namespace

int validate_change(rtx object, rtx *loc, rtx new_, int in_group) {
  insn_chain_edits++;
  if (*loc == new_ || rtx_equal_p(*loc, new_)) return 1;
  if (num_changes >= MAX_CHANGES || (!in_group && num_changes)) std::abort();
  change_objects[num_changes] = object;
  change_locs[num_changes] = loc;
  change_olds[num_changes] = *loc;
  *loc = new_;
  if (insn_object_p(object)) {
    change_old_codes[num_changes] = INSN_CODE(object);
    INSN_CODE(object) = -1;
  }
  ++num_changes;
  return in_group ? 1 : apply_change_group();
}

// Checks the group of changes recorded by validate_change (with in_group
// set): each changed insn must still be recognised (and, after reload,
// satisfy its constraints; an asm its operands), a changed memory
// reference must keep a valid address.  An insn that fails only because of
// a trailing clobber is retried without it.  Returns 1 and clears the
// group when every change holds; otherwise undoes them all (cancel_changes)
// and returns 0.
int apply_change_group() {
  int i;
  for (i = 0; i < num_changes; ++i) {
    rtx object = change_objects[i];
    if (!object) continue;
    if (GET_CODE(object) == MEM) {
      if (!memory_address_p(GET_MODE(object), XEXP(object, 0))) break;
      continue;
    }
    rtx pat = PATTERN(object);
    int code = recog_memoized(object);
    if (code >= 0) {
      if (!reload_completed) continue;
      insn_extract(object);
      if (constrain_operands(code, 1)) continue;
    } else if (asm_noperands(pat) >= 0) {
      if (check_asm_operands(pat) && !reload_completed) continue;
    }
    if (GET_CODE(pat) == PARALLEL && GET_CODE(XVECEXP(pat, 0, XVECLEN(pat, 0) - 1)) == CLOBBER &&
        asm_noperands(pat) < 0) {
      int n = XVECLEN(pat, 0) - 1;
      rtx shorter;
      if (n == 1) {
        shorter = XVECEXP(pat, 0, 0);
      } else {
        shorter = gen_rtx(PARALLEL, VOIDmode, rtvec_alloc(n));
        for (int j = 0; j < n; ++j) XVECEXP(shorter, 0, j) = XVECEXP(pat, 0, j);
      }
      validate_change(object, &PATTERN(object), shorter, 1);
      continue;
    }
    if (GET_CODE(pat) == USE || GET_CODE(pat) == CLOBBER) continue;
    break;
  }
  if (i < num_changes) {
    cancel_changes(0);
    return 0;
  }
  num_changes = 0;
  return 1;
}

int num_validated_changes() { return num_changes; }

void cancel_changes(int num) {
  for (int i = num_changes - 1; i >= num; --i) {
    *change_locs[i] = change_olds[i];
    if (insn_object_p(change_objects[i])) INSN_CODE(change_objects[i]) = change_old_codes[i];
  }
  num_changes = num;
}

// Replaces FROM by TO in the expression at *LOC of insn OBJECT, each change
// recorded in the current change group (validate_change with in_group set;
// apply_change_group decides): a commutative operation or comparison whose
// first operand became constant is swapped, a sum with a constant folded,
// an extension of a constant computed (or made a clobber when it cannot
// be), and a subreg of FROM taken from the memory TO.  Writes nothing
// outside the group.
void validate_replace_rtx_1(rtx *loc, rtx from, rtx to, rtx object) {
  rtx x = *loc;
  rtx_code code = GET_CODE(x);
  if (x == from ||
      (GET_CODE(x) == REG && GET_CODE(from) == REG && GET_MODE(x) == GET_MODE(from) &&
       REGNO(x) == REGNO(from)) ||
      (code == GET_CODE(from) && GET_MODE(x) == GET_MODE(from) && rtx_equal_p(x, from))) {
    validate_change(object, loc, to, 1);
    return;
  }
  char cls = GET_RTX_CLASS(code);
  if (cls == 'c' || cls == '<') {
    int before = num_changes;
    validate_replace_rtx_1(&XEXP(x, 0), from, to, object);
    validate_replace_rtx_1(&XEXP(x, 1), from, to, object);
    rtx op0 = XEXP(x, 0);
    rtx_code c0 = GET_CODE(op0);
    bool op0_constant = c0 == LABEL_REF || c0 == SYMBOL_REF || c0 == CONST_INT ||
                        c0 == CONST_DOUBLE || c0 == CONST || c0 == HIGH;
    if (num_changes > before && op0_constant) {
      rtx_code new_code = cls == '<' ? swap_condition(code) : code;
      rtx swapped = gen_rtx(new_code, GET_MODE(x), XEXP(x, 1), XEXP(x, 0));
      validate_change(object, loc, swapped, 1);
      x = swapped;
      code = new_code;
    }
  }
  switch (code) {
    case PLUS:
      if (GET_CODE(XEXP(x, 1)) == CONST_INT && XEXP(x, 1) == to)
        validate_change(object, loc, plus_constant_wide(XEXP(x, 0), INTVAL(to)), 1);
      return;
    case ZERO_EXTEND:
    case SIGN_EXTEND:
      if ((XEXP(x, 0) == from || (GET_CODE(XEXP(x, 0)) == REG && GET_CODE(from) == REG &&
                                  GET_MODE(XEXP(x, 0)) == GET_MODE(from) && REGNO(XEXP(x, 0)) == REGNO(from))) &&
          GET_MODE(to) == VOIDmode) {
        rtx value = simplify_unary_operation(code, GET_MODE(x), to, GET_MODE(from));
        if (!value) value = gen_rtx(CLOBBER, GET_MODE(x), const0_rtx);
        validate_change(object, loc, value, 1);
        return;
      }
      break;
    case SUBREG:
      if (SUBREG_REG(x) == from && GET_CODE(from) == REG && GET_CODE(to) == MEM &&
          !mode_dependent_address_p(XEXP(to, 0)) && !MEM_VOLATILE_P(to) &&
          GET_MODE_SIZE(GET_MODE(to)) >= GET_MODE_SIZE(GET_MODE(x))) {
        rtx mem = gen_rtx(MEM, GET_MODE(x), plus_constant_wide(XEXP(to, 0), 4 * SUBREG_WORD(x)));
        set_rtx_flag(mem, RTX_V_FLAG, MEM_VOLATILE_P(to));
        set_rtx_flag(mem, RTX_U_FLAG, RTX_UNCHANGING_P(to));
        set_rtx_flag(mem, RTX_S_FLAG, MEM_IN_STRUCT_P(to));
        validate_change(object, loc, mem, 1);
        return;
      }
      break;
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; --i) {
    if (fmt[i] == 'e') {
      validate_replace_rtx_1(&XEXP(x, i), from, to, object);
    } else if (fmt[i] == 'E') {
      for (int j = XVECLEN(x, i) - 1; j >= 0; --j) validate_replace_rtx_1(&XVECEXP(x, i, j), from, to, object);
    }
  }
}

int validate_replace_rtx(rtx from, rtx to, rtx insn) {
  validate_replace_rtx_1(&PATTERN(insn), from, to, insn);
  return apply_change_group();
}

}  // namespace compiler

// Uses of a value.

namespace compiler {

// The place, within the expression at *LOC, of the one use of DEST (a
// register, or cc0): the operand slot holding it, found through the sources
// of sets of registers and through memory addresses and subregs.  Returns
// null when DEST is used there more than once, or not at all.  Reads only.
rtx *find_single_use_1(rtx dest, rtx *loc) {
  rtx x = *loc;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case CONST_INT: case CONST: case LABEL_REF: case SYMBOL_REF: case CONST_DOUBLE: case CLOBBER:
      return nullptr;
    case SET: {
      rtx d = SET_DEST(x);
      if (GET_CODE(d) == CC0 || GET_CODE(d) == PC || GET_CODE(d) == REG ||
          (GET_CODE(d) == SUBREG && GET_CODE(SUBREG_REG(d)) == REG &&
           (GET_MODE_SIZE(GET_MODE(SUBREG_REG(d))) + 3) / 4 == (GET_MODE_SIZE(GET_MODE(d)) + 3) / 4))
        return find_single_use_1(dest, &SET_SRC(x));
      break;
    }
    case MEM:
    case SUBREG:
      return find_single_use_1(dest, &XEXP(x, 0));
    default:
      break;
  }
  rtx *result = nullptr;
  const char *fmt = GET_RTX_FORMAT(code);
  auto visit = [&](rtx *slot) -> bool {
    rtx y = *slot;
    rtx *this_result;
    if (y == dest || (GET_CODE(dest) == REG && GET_CODE(y) == REG && REGNO(y) == REGNO(dest)))
      this_result = loc;
    else
      this_result = find_single_use_1(dest, slot);
    if (!this_result) return true;
    if (result) {
      result = nullptr;
      return false;
    }
    result = this_result;
    return true;
  };
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; --i) {
    if (fmt[i] == 'e') {
      if (XEXP(x, i) && !visit(&XEXP(x, i))) return nullptr;
    } else if (fmt[i] == 'E') {
      for (int j = XVECLEN(x, i) - 1; j >= 0; --j)
        if (!visit(&XVECEXP(x, i, j))) return nullptr;
    }
  }
  return result;
}

rtx *find_single_use(rtx dest, rtx insn, rtx *use_insn) {
  if (dest == cc0_rtx) {
    rtx next = NEXT_INSN(insn);
    if (!next || (GET_CODE(next) != INSN && GET_CODE(next) != JUMP_INSN)) return nullptr;
    rtx *result = find_single_use_1(dest, &PATTERN(next));
    if (result && use_insn) *use_insn = next;
    return result;
  }
  if (reload_completed || reload_in_progress || GET_CODE(dest) != REG) return nullptr;
  for (rtx next = next_nonnote_insn(insn); next && GET_CODE(next) != CODE_LABEL; next = next_nonnote_insn(next)) {
    if (GET_CODE(next) != INSN && GET_CODE(next) != JUMP_INSN && GET_CODE(next) != CALL_INSN) continue;
    if (!dead_or_set_p(next, dest)) continue;
    bool linked = false;
    for (rtx link = LOG_LINKS(next); link; link = XEXP(link, 1))
      if (XEXP(link, 0) == insn) linked = true;
    if (!linked) continue;
    if (use_insn) *use_insn = next;
    return find_single_use_1(dest, &PATTERN(next));
  }
  return nullptr;
}

int next_insn_tests_no_inequality(rtx insn) {
  rtx next = next_cc0_user(insn);
  if (!next) return 0;
  rtx_code c = GET_CODE(next);
  return (c == INSN || c == JUMP_INSN || c == CALL_INSN) && !inequality_comparisons_p(PATTERN(next));
}

}  // namespace compiler
