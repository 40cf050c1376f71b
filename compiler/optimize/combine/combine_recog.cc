// Recognising combined patterns: asking the recogniser with clobbers removed
// or added, choosing where an unrecognised pattern is split, and the two
// constructors every combiner rule uses.
#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/upcalls.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/optimize/simplify.h"
#include "compiler/core/flow.h"

namespace compiler::comb {

// Recognises the combined pattern *PNEWPAT that is to replace INSN. A
// PARALLEL not recognised is retried without its clobbers (removed through
// the undo buffer); a pattern recognised only with clobbers added gets them,
// provided every clobbered register is dead at INSN. Writes the final
// pattern back, REG_UNUSED notes for the added clobbers to *PNOTES and the
// number of added scratches to *PADDED_SCRATCHES. Returns the insn code, or
// -1 for no match or a pattern holding the failure mark.
int recog_for_combine(rtx *pnewpat, rtx insn, rtx *pnotes, int *padded_scratches) {
  rtx pat = *pnewpat;
  *pnotes = nullptr;
  *padded_scratches = 0;
  if (GET_CODE(pat) == PARALLEL)
    for (int i = XVECLEN(pat, 0) - 1; i >= 0; i--)
      if (failure_p(XVECEXP(pat, 0, i))) return -1;
  if (failure_p(pat)) return -1;

  int num_clobbers_to_add = 0;
  int code = recog(pat, insn, &num_clobbers_to_add);

  if (code < 0 && !check_asm_operands(pat) && GET_CODE(pat) == PARALLEL) {
    int pos = 0;
    for (int i = 0; i < XVECLEN(pat, 0); i++)
      if (GET_CODE(XVECEXP(pat, 0, i)) != CLOBBER) {
        if (i != pos) record_change(&XVECEXP(pat, 0, pos), XVECEXP(pat, 0, i));
        pos++;
      }
    record_int_change(&XVEC(pat, 0)->num_elem, pos);
    if (pos == 1) pat = XVECEXP(pat, 0, 0);
    if (pos == 0) return -1;
    num_clobbers_to_add = 0;
    code = recog(pat, insn, &num_clobbers_to_add);
  }

  if (code >= 0 && num_clobbers_to_add > 0) {
    int n = GET_CODE(pat) == PARALLEL ? XVECLEN(pat, 0) : 1;
    rtx newpat = gen_rtx(PARALLEL, VOIDmode, rtvec_alloc(n + num_clobbers_to_add));
    if (GET_CODE(pat) == PARALLEL)
      for (int i = 0; i < n; i++) XVECEXP(newpat, 0, i) = XVECEXP(pat, 0, i);
    else
      XVECEXP(newpat, 0, 0) = pat;
    add_clobbers(newpat, code);
    rtx notes = nullptr;
    for (int i = n; i < n + num_clobbers_to_add; i++) {
      rtx x = XEXP(XVECEXP(newpat, 0, i), 0);
      if (GET_CODE(x) == REG && !reg_dead_at_p(x, insn)) return -1;
      if (GET_CODE(x) == SCRATCH) (*padded_scratches)++;
      notes = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_UNUSED), x, notes);
    }
    pat = newpat;
    *pnotes = notes;
  }

  *pnewpat = pat;
  return code;
}

rtx gen_rtx_combine(rtx_code code, machine_mode mode, rtx op0, rtx op1, rtx op2) {
  int n_args = GET_RTX_LENGTH(code);
  const char *fmt = GET_RTX_FORMAT(code);
  rtx args[3] = {op0, op1, op2};
  if (n_args < 1 || n_args > 3)
    fatal_insn("internal error--combiner asked to build an expression it cannot:", op0);
  for (int j = 0; j < n_args; j++)
    if (fmt[j] != 'e')
      fatal_insn("internal error--combiner asked to build an expression it cannot:", op0);

  for (int i = previous_num_undos; i < undobuf.num_undo; i++) {
    const undo_entry &u = undobuf.undo[i];
    if (u.is_int) continue;
    rtx rt = u.old_contents.rt_rtx;
    if (rt == nullptr || GET_CODE(rt) != code || GET_MODE(rt) != mode) continue;
    bool same = true;
    for (int j = 0; j < n_args; j++)
      if (XEXP(rt, j) != args[j]) same = false;
    if (same) return rt;
  }
  rtx rt = rtx_alloc(code);
  PUT_MODE(rt, mode);
  for (int j = 0; j < n_args; j++) XEXP(rt, j) = args[j];
  return rt;
}

rtx gen_lowpart_for_combine(machine_mode mode, rtx x) {
  if (GET_MODE(x) == mode) return x;
  if (GET_MODE_SIZE(mode) > UNITS_PER_WORD &&
      !((GET_CODE(x) == CONST_INT || GET_CODE(x) == CONST_DOUBLE) && GET_MODE(x) == VOIDmode) &&
      GET_MODE_SIZE(GET_MODE(x)) != GET_MODE_SIZE(mode))
    return failure_pattern(GET_MODE(x));

  if (GET_CODE(x) == SUBREG && GET_CODE(SUBREG_REG(x)) == MEM) {
    x = SUBREG_REG(x);
    if (GET_MODE(x) == mode) return x;
  }

  rtx result = gen_lowpart_common(mode, x);
  if (result && GET_CODE(result) == SUBREG && GET_CODE(SUBREG_REG(result)) == REG &&
      REGNO(SUBREG_REG(result)) >= FIRST_PSEUDO_REGISTER &&
      GET_MODE_SIZE(GET_MODE(result)) != GET_MODE_SIZE(GET_MODE(SUBREG_REG(result))) &&
      reg_changes_size != nullptr && static_cast<int>(REGNO(SUBREG_REG(result))) < max_regno)
    reg_changes_size[REGNO(SUBREG_REG(result))] = 1;
  if (result) return result;

  if (GET_CODE(x) == MEM) {
    if (MEM_VOLATILE_P(x) || mode_dependent_address_p(XEXP(x, 0)))
      return failure_pattern(GET_MODE(x));
    if (GET_MODE_SIZE(GET_MODE(x)) < GET_MODE_SIZE(mode)) return gen_rtx(SUBREG, mode, x, 0);
    rtx m = gen_rtx(MEM, mode, plus_constant_wide(XEXP(x, 0), 0));
    set_rtx_flag(m, RTX_U_FLAG, RTX_UNCHANGING_P(x));
    set_rtx_flag(m, RTX_V_FLAG, MEM_VOLATILE_P(x));
    set_rtx_flag(m, RTX_S_FLAG, MEM_IN_STRUCT_P(x));
    return m;
  }
  if (comparison_code_p(GET_CODE(x)))
    return gen_rtx_combine(GET_CODE(x), mode, XEXP(x, 0), XEXP(x, 1));
  return gen_rtx(SUBREG, mode, x, 0);
}

namespace {

// A split point inside the source of set X other than the whole source.
rtx *split_in_source(rtx x, rtx insn) {
  rtx *split = find_split_point(&SET_SRC(x), insn);
  return split && split != &SET_SRC(x) ? split : nullptr;
}

// A constant stored into a bit-field becomes the logical operations on
// the whole object. True when the set was rewritten.
bool constant_field_store_to_logic(rtx x) {
  rtx dest = SET_DEST(x), src = SET_SRC(x);
  if (GET_CODE(dest) == ZERO_EXTRACT && GET_CODE(XEXP(dest, 1)) == CONST_INT &&
      GET_CODE(XEXP(dest, 2)) == CONST_INT && GET_CODE(src) == CONST_INT &&
      mode_bits(GET_MODE(XEXP(dest, 0))) <= 32 && !side_effects_p(XEXP(dest, 0))) {
    rtx obj = XEXP(dest, 0);
    machine_mode mode = GET_MODE(obj);
    int len = INTVAL(XEXP(dest, 1)), pos = INTVAL(XEXP(dest, 2));
    if (len > 0 && pos >= 0 && len + pos <= mode_bits(mode)) {
      unsigned mask = low_bits(len);
      unsigned s = static_cast<unsigned>(INTVAL(src)) & mask;
      rtx newsrc;
      if (s == mask)
        newsrc = gen_binary(IOR, mode, obj, gen_int(s << pos));
      else
        newsrc = gen_binary(
            IOR, mode,
            gen_binary(AND, mode, obj, gen_int(~(mask << pos) & combine_mode_mask(mode))),
            gen_int(s << pos));
      record_change(&SET_DEST(x), obj);
      record_change(&SET_SRC(x), newsrc);
      return true;
    }
  }
  return false;
}

// A register masked to one high bit and only tested against zero becomes
// an extraction of that bit. True when the source changed.
bool single_bit_and_to_extraction(rtx x, rtx insn) {
  rtx src = SET_SRC(x), dest = SET_DEST(x);
  if (GET_CODE(src) == AND && GET_CODE(XEXP(src, 0)) == REG &&
      GET_CODE(XEXP(src, 1)) == CONST_INT && GET_CODE(dest) == REG) {
    int pos = const_exact_log2(XEXP(src, 1), GET_MODE(dest));
    rtx *use = pos >= 7 ? find_single_use(dest, insn, nullptr) : nullptr;
    if (use && (GET_CODE(*use) == EQ || GET_CODE(*use) == NE) && XEXP(*use, 0) == dest &&
        XEXP(*use, 1) == const0_rtx) {
      rtx ext = make_extraction(GET_MODE(dest), XEXP(src, 0), pos, nullptr, 1, 1, 0, 0);
      if (ext) {
        rtx before = SET_SRC(x);
        record_change(&SET_SRC(x), ext);
        if (SET_SRC(x) != before) return true;
      }
    }
  }
  return false;
}

// A sign extension or a constant extraction becomes shifts (or a shift
// and a mask). True when the source was rewritten.
bool extension_to_shifts(rtx x) {
  rtx src = SET_SRC(x);
  rtx inner = nullptr;
  int len = 0, pos = 0;
  bool unsignedp = false;
  if (GET_CODE(src) == SIGN_EXTEND) {
    inner = XEXP(src, 0);
    len = mode_bits(GET_MODE(inner));
  } else if ((GET_CODE(src) == SIGN_EXTRACT || GET_CODE(src) == ZERO_EXTRACT) &&
             GET_CODE(XEXP(src, 1)) == CONST_INT && GET_CODE(XEXP(src, 2)) == CONST_INT) {
    inner = XEXP(src, 0);
    len = INTVAL(XEXP(src, 1));
    pos = INTVAL(XEXP(src, 2));
    unsignedp = GET_CODE(src) == ZERO_EXTRACT;
  }
  if (inner && len > 0 && pos >= 0 && len + pos <= mode_bits(GET_MODE(inner)) &&
      mode_bits(GET_MODE(src)) <= 32) {
    machine_mode mode = GET_MODE(src);
    int bits = mode_bits(mode);
    rtx newsrc;
    if (unsignedp && len <= 8)
      newsrc = gen_rtx_combine(
          AND, mode,
          gen_rtx_combine(LSHIFTRT, mode, gen_lowpart_for_combine(mode, inner), gen_int(pos)),
          gen_int(low_bits(len)));
    else
      newsrc = gen_rtx_combine(
          unsignedp ? LSHIFTRT : ASHIFTRT, mode,
          gen_rtx_combine(ASHIFT, mode, gen_lowpart_for_combine(mode, inner),
                          gen_int(bits - len - pos)),
          gen_int(bits - len));
    record_change(&SET_SRC(x), newsrc);
    return true;
  }
  return false;
}

// The last resort: the constant second operand of a simple operation, or
// a first operand that is not a register.
rtx *split_operand_of_source(rtx x) {
  rtx src = SET_SRC(x);
  char cls = GET_RTX_CLASS(GET_CODE(src));
  if ((cls == '2' || cls == 'c' || cls == '<') && CONSTANT_P(XEXP(src, 1)) &&
      simple_operand_p(XEXP(src, 0)))
    return &XEXP(SET_SRC(x), 1);
  if ((cls == '2' || cls == 'c' || cls == '<' || cls == '1') &&
      !register_operand(XEXP(src, 0), VOIDmode))
    return &XEXP(SET_SRC(x), 0);
  return nullptr;
}

// The split point of a SET: its whole source when it sets cc0, else a
// point inside the source, looked for again after each rewrite that may
// open one.
rtx *split_point_in_set(rtx x, rtx insn) {
  for (;;) {
    rtx dest = SET_DEST(x), src = SET_SRC(x);
    if (GET_CODE(dest) == CC0 && GET_CODE(src) != COMPARE && GET_CODE(src) != ZERO_EXTRACT &&
        !simple_operand_p(src))
      return &SET_SRC(x);
    if (rtx *split = split_in_source(x, insn)) return split;
    if (constant_field_store_to_logic(x))
      if (rtx *split = split_in_source(x, insn)) return split;
    if (single_bit_and_to_extraction(x, insn)) continue;
    if (extension_to_shifts(x))
      if (rtx *split = split_in_source(x, insn)) return split;
    return split_operand_of_source(x);
  }
}

}  // namespace

// Where the unrecognised expression at LOC (part of INSN) is best split into
// a separate insn: a memory address's non-simple base, a SET's chosen part,
// an AND operand of another operation, or the deepest operand of an
// arithmetic expression; null when nothing there can be split. May rewrite
// on the way (De Morgan for two NOTs, NOT moved to the first operand)
// through the undo buffer.
rtx *find_split_point(rtx *loc, rtx insn) {
  rtx x = *loc;
  rtx_code code = GET_CODE(x);

  for (;;) {
    x = *loc;
    code = GET_CODE(x);
    switch (code) {
      case SUBREG:
        return find_split_point(&SUBREG_REG(x), insn);
      case MEM:
        if (GET_CODE(XEXP(x, 0)) == PLUS && GET_CODE(XEXP(XEXP(x, 0), 1)) == CONST_INT &&
            !memory_address_p(GET_MODE(x), XEXP(x, 0))) {
          rtx first = XEXP(XEXP(x, 0), 0);
          if (!simple_operand_p(first)) return &XEXP(XEXP(x, 0), 0);
        }
        break;
      case SET:
        return split_point_in_set(x, insn);
      case AND:
      case IOR:
        if (GET_CODE(XEXP(x, 0)) == NOT && GET_CODE(XEXP(x, 1)) == NOT) {
          rtx a = XEXP(XEXP(x, 0), 0), b = XEXP(XEXP(x, 1), 0);
          rtx repl = gen_rtx_combine(NOT, GET_MODE(x),
                                     gen_rtx_combine(code == AND ? IOR : AND, GET_MODE(x), a, b));
          record_change(loc, repl);
          if (*loc != x) continue;
          break;
        }
        if (GET_CODE(XEXP(x, 0)) != NOT && GET_CODE(XEXP(x, 1)) == NOT) {
          rtx t = XEXP(x, 0);
          record_change(&XEXP(x, 0), XEXP(x, 1));
          record_change(&XEXP(x, 1), t);
        }
        break;
      default:
        break;
    }
    break;
  }

  x = *loc;
  code = GET_CODE(x);
  switch (GET_RTX_CLASS(code)) {
    case 'b':
    case '3': {
      rtx *split = find_split_point(&XEXP(x, 2), insn);
      if (split) return split;
    }
      [[fallthrough]];
    case '2':
    case 'c':
    case '<': {
      rtx *split = find_split_point(&XEXP(x, 1), insn);
      if (split) return split;
    }
      [[fallthrough]];
    case '1': {
      if (code != AND && GET_CODE(XEXP(x, 0)) == AND) return &XEXP(x, 0);
      rtx *split = find_split_point(&XEXP(x, 0), insn);
      if (split) return split;
      return loc;
    }
    default:
      return nullptr;
  }
}

}  // namespace compiler::comb
