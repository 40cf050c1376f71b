// Moving a value from one machine mode into another: integer extension and
// truncation, floating widening and narrowing, and the conversion of
// constants without emitting code.
#include <string_view>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"

namespace compiler {

namespace {

// The pattern that converts between two floating modes when the 387 is
// available, or NO_INSN_CODE.
int float_conversion_pattern(machine_mode to, machine_mode from) {
  // The name stays null for a pair not listed here, such as one with TFmode, and convert_move then
  // turns to a library routine.
  const char *name = nullptr;
  if (from == SFmode && to == DFmode) name = "extendsfdf2";
  else if (from == SFmode && to == XFmode) name = "extendsfxf2";
  else if (from == DFmode && to == XFmode) name = "extenddfxf2";
  else if (from == DFmode && to == SFmode) name = "truncdfsf2";
  else if (from == XFmode && to == SFmode) name = "truncxfsf2";
  else if (from == XFmode && to == DFmode) name = "truncxfdf2";
  if (name == nullptr) return NO_INSN_CODE;
  // Entries of insn_name may be null, and a string_view must not be built from a null pointer.
  for (int code = 0; code < NUM_INSN_CODES; code++)
    if (insn_name[code] != nullptr && std::string_view(insn_name[code]) == name) return code;
  return NO_INSN_CODE;
}

// Null means that no routine joins the two modes, as between XFmode and TFmode; convert_move
// reports that as an internal error.
rtx float_conversion_libfunc(machine_mode to, machine_mode from) {
  switch (from) {
    case SFmode:
      return to == DFmode ? extendsfdf2_libfunc : to == XFmode ? extendsfxf2_libfunc : to == TFmode ? extendsftf2_libfunc : nullptr;
    case DFmode:
      return to == SFmode ? truncdfsf2_libfunc : to == XFmode ? extenddfxf2_libfunc : to == TFmode ? extenddftf2_libfunc : nullptr;
    case XFmode:
      return to == SFmode ? truncxfsf2_libfunc : to == DFmode ? truncxfdf2_libfunc : nullptr;
    case TFmode:
      return to == SFmode ? trunctfsf2_libfunc : to == DFmode ? trunctfdf2_libfunc : nullptr;
    default:
      return nullptr;
  }
}

// A value that narrowing may use in place: a register, a subreg, or a
// memory reference the narrow mode loads directly at an address whose
// meaning does not depend on the mode.
bool usable_in_place(rtx from, machine_mode to_mode) {
  if (GET_CODE(from) == REG || GET_CODE(from) == SUBREG) return true;
  // A volatile reference has to be read at its own width, so it is refused here and the callers
  // load it whole into a register first.
  return GET_CODE(from) == MEM && !MEM_VOLATILE_P(from) && direct_load[to_mode] &&
         !mode_dependent_address_p(XEXP(from, 0));
}

}  // namespace

// Works through the cases in order, and a case that applies ends the call: equal modes, floating
// modes, widening past a word, narrowing from more than a word, partial integers, then narrowing
// and widening within a word. Later tests rely on the earlier ones having taken their cases, so
// the order matters. Several cases reduce the problem to an easier pair of modes and call this
// function again.
void convert_move(rtx to, rtx from, int unsignedp) {
  machine_mode to_mode = GET_MODE(to);
  machine_mode from_mode = GET_MODE(from);
  bool to_real = scalar_float_mode_p(to_mode);
  bool from_real = scalar_float_mode_p(from_mode);
  // Describes the result as one extension of the source, even where several insns compute it.
  rtx_code equiv_code = unsignedp ? ZERO_EXTEND : SIGN_EXTEND;

  // Pending queued increments are resolved before an insn uses either operand: to as a place that
  // is written, from as one that is only read.
  to = protect_from_queue(to, 1);
  from = protect_from_queue(from, 0);

  if (to_real != from_real) expand_internal_error("conversion between floating and integer modes:", from);

  // The extension was done already.
  if (GET_CODE(from) == SUBREG && SUBREG_PROMOTED_VAR_P(from) &&
      GET_MODE_SIZE(GET_MODE(SUBREG_REG(from))) >= GET_MODE_SIZE(to_mode) &&
      SUBREG_PROMOTED_UNSIGNED_P(from) == (unsignedp != 0))
    from = gen_lowpart(to_mode, from), from_mode = to_mode;

  // A promoted subreg promises that its whole register holds the extended value, and a store of
  // the narrow part alone would break that promise.
  if (GET_CODE(to) == SUBREG && SUBREG_PROMOTED_VAR_P(to))
    expand_internal_error("conversion into a promoted subreg:", to);

  // Integer constants carry no mode of their own, so a plain move takes them as they are.
  if (to_mode == from_mode || (from_mode == VOIDmode && CONSTANT_P(from))) {
    emit_move_insn(to, from);
    return;
  }

  // The check above leaves both modes floating here.
  if (to_real) {
    if (target_flags & MASK_80387) {
      int code = float_conversion_pattern(to_mode, from_mode);
      if (code != NO_INSN_CODE) {
        emit_unop_insn(code, to, from, UNKNOWN);
        return;
      }
    }
    rtx libcall = float_conversion_libfunc(to_mode, from_mode);
    if (libcall == nullptr) expand_internal_error("no conversion between these floating modes:", from);
    rtx value = emit_library_call_value(libcall, nullptr, 1, to_mode, 1, from, from_mode);
    emit_move_insn(to, value);
    return;
  }

  // Widening to more than one word.
  if (GET_MODE_BITSIZE(to_mode) > 32 && GET_MODE_BITSIZE(from_mode) < GET_MODE_BITSIZE(to_mode)) {
    int code = can_extend_p(to_mode, from_mode, unsignedp);
    if (code != NO_INSN_CODE) {
      if (optimize > 0 && GET_CODE(from) == SUBREG) from = force_reg(from_mode, from);
      emit_unop_insn(code, to, from, equiv_code);
      return;
    }
    // From QImode to DImode, say, the value is first extended into the low word of to, and that
    // word is then extended to the full width. The clobber comes first because the first step sets
    // only part of the register.
    if (GET_MODE_BITSIZE(from_mode) < 32 && (code = can_extend_p(to_mode, word_mode, unsignedp)) != NO_INSN_CODE) {
      if (GET_CODE(to) == REG) emit_insn(gen_rtx(CLOBBER, VOIDmode, to));
      convert_move(gen_lowpart(word_mode, to), from, unsignedp);
      emit_unop_insn(code, to, gen_lowpart(word_mode, to), equiv_code);
      return;
    }

    // By hand: the low part, then the fill words.
    start_sequence();
    // Writing the low part would change a source that shares registers with the destination, while
    // the block's closing note still names that source.
    if (reg_overlap_mentioned_p(to, from)) from = force_reg(from_mode, from);
    machine_mode lowpart_mode = GET_MODE_BITSIZE(from_mode) < 32 ? word_mode : from_mode;
    rtx lowpart = gen_lowpart(lowpart_mode, to);
    emit_move_insn(lowpart, convert_to_mode(lowpart_mode, from, unsignedp));
    rtx fill_value;
    if (unsignedp) {
      fill_value = const0_rtx;
    } else {
      // Shifting right by the width less one copies the sign into every bit: for SImode by 31, so
      // -5 gives -1 and 5 gives 0.
      fill_value = expand_shift(ARSHIFT_EXPR, lowpart_mode, lowpart,
                                build_int_2_wide(static_cast<unsigned>(GET_MODE_BITSIZE(lowpart_mode) - 1), 0),
                                nullptr, 0);
      // A low part wider than a word yields a wide fill, but its bits are all alike, so one word
      // of it is enough.
      fill_value = convert_to_mode(word_mode, fill_value, 1);
    }
    // For SImode to DImode nwords is (8 + 4 - 1) / 4 = 2 and the loop starts at 4 / 4 = 1, so only
    // the high word is filled.
    int nwords = (GET_MODE_SIZE(to_mode) + UNITS_PER_WORD - 1) / UNITS_PER_WORD;
    for (int i = GET_MODE_SIZE(lowpart_mode) / UNITS_PER_WORD; i < nwords; i++) {
      rtx subword = operand_subword(to, i, 1, to_mode);
      if (subword == nullptr) expand_internal_error("no word of a wide destination:", to);
      if (fill_value != subword) emit_move_insn(subword, fill_value);
    }
    rtx insns = get_insns();
    end_sequence();
    // The separate word stores are wrapped as one block whose result equals a single extension.
    // The source is copied so that the note does not share its rtx.
    emit_no_conflict_block(insns, to, from, nullptr, gen_rtx(equiv_code, to_mode, copy_rtx(from)));
    return;
  }

  // Narrowing from more than one word to a word or less.
  if (GET_MODE_BITSIZE(from_mode) > 32 && GET_MODE_BITSIZE(to_mode) <= 32) {
    if (!usable_in_place(from, to_mode)) from = force_reg(from_mode, from);
    // The destination is no wider than a word, so the inner call has nothing to extend and the
    // signedness passed does not matter.
    convert_move(to, gen_lowpart(word_mode, from), 0);
    return;
  }

  // Partial-integer modes.
  if (to_mode == PSImode || to_mode == PDImode) {
    machine_mode full = to_mode == PSImode ? SImode : DImode;
    if (from_mode != full) from = convert_to_mode(full, from, unsignedp);
    expand_internal_error("conversion into a partial-integer mode:", from);
  }
  if (from_mode == PSImode || from_mode == PDImode) {
    machine_mode full = from_mode == PSImode ? SImode : DImode;
    if (full == to_mode) expand_internal_error("conversion from a partial-integer mode:", from);
    rtx wide = gen_reg_rtx(full);
    convert_move(wide, from, unsignedp);
    convert_move(to, wide, unsignedp);
    return;
  }

  // Narrowing within a word or from a word.
  if (GET_MODE_BITSIZE(to_mode) < GET_MODE_BITSIZE(from_mode)) {
    if (!usable_in_place(from, to_mode)) from = force_reg(from_mode, from);
    // Some hard registers cannot hold the narrow mode, as with byte values on the i386, so the
    // value moves to a pseudo register first.
    if (GET_CODE(from) == REG && REGNO(from) < FIRST_PSEUDO_REGISTER && !hard_regno_holds_mode_p(REGNO(from), to_mode))
      from = copy_to_reg(from);
    // Narrowing keeps the low bits whatever the signedness: 0x1234 becomes 0x34 in QImode.
    emit_move_insn(to, gen_lowpart(to_mode, from));
    return;
  }

  // Widening within a word.
  if (GET_MODE_BITSIZE(to_mode) > GET_MODE_BITSIZE(from_mode)) {
    int code = can_extend_p(to_mode, from_mode, unsignedp);
    if (code != NO_INSN_CODE) {
      emit_unop_insn(code, to, from, equiv_code);
      return;
    }
    // Looks for a stepping stone, such as HImode between QImode and SImode. A mode wider than the
    // destination also serves, since the second step is then a narrowing.
    for (machine_mode m = GET_MODE_WIDER_MODE(from_mode); m != VOIDmode; m = GET_MODE_WIDER_MODE(m)) {
      if (can_extend_p(m, from_mode, unsignedp) != NO_INSN_CODE &&
          (can_extend_p(to_mode, m, unsignedp) != NO_INSN_CODE || GET_MODE_SIZE(m) > GET_MODE_SIZE(to_mode))) {
        convert_move(to, convert_to_mode(m, from, unsignedp), unsignedp);
        return;
      }
    }
    expand_internal_error("no intermediate mode for a widening:", from);
  }

  expand_internal_error("conversion between different integer modes of one size:", from);
}

// VOIDmode says that the width of a constant without a mode is unknown, so such a constant is not
// cut to a narrower mode and extended again.
rtx convert_to_mode(machine_mode mode, rtx x, int unsignedp) { return convert_modes(mode, VOIDmode, x, unsignedp); }

// The result may be x itself, a constant, a low part of x or a new pseudo register, so a caller
// must not count on a fresh register it can overwrite.
rtx convert_modes(machine_mode mode, machine_mode oldmode, rtx x, int unsignedp) {
  if (GET_CODE(x) == SUBREG && SUBREG_PROMOTED_VAR_P(x) && GET_MODE_SIZE(GET_MODE(SUBREG_REG(x))) >= GET_MODE_SIZE(mode) &&
      SUBREG_PROMOTED_UNSIGNED_P(x) == (unsignedp != 0))
    x = gen_lowpart(mode, x);

  // The caller's oldmode counts only for a value without a mode, in practice a constant.
  if (GET_MODE(x) != VOIDmode) oldmode = GET_MODE(x);
  if (mode == oldmode) return x;

  // A negative constant read as unsigned needs a zero high word: -1 becomes low word 0xFFFFFFFF
  // and high word 0, where sign extension would set all 64 bits.
  if (unsignedp && GET_MODE_CLASS(mode) == MCLASS_INT && GET_MODE_BITSIZE(mode) == 64 && GET_CODE(x) == CONST_INT &&
      INTVAL(x) < 0)
    return immed_double_const(INTVAL(x), 0, mode);

  // These values need no insn: constants, and registers or directly loadable memory that are not
  // being widened.
  if ((GET_CODE(x) == CONST_INT && GET_MODE_BITSIZE(mode) <= 32) ||
      (GET_MODE_CLASS(mode) == MCLASS_INT && GET_MODE_CLASS(oldmode) == MCLASS_INT &&
       (GET_CODE(x) == CONST_DOUBLE ||
        (GET_MODE_SIZE(mode) <= GET_MODE_SIZE(oldmode) &&
         ((GET_CODE(x) == MEM && !MEM_VOLATILE_P(x) && direct_load[mode]) || GET_CODE(x) == REG))))) {
    if (GET_CODE(x) == CONST_INT && oldmode != VOIDmode && GET_MODE_SIZE(mode) > GET_MODE_SIZE(oldmode)) {
      // Keep the low bits of the narrower mode and extend them.
      int width = GET_MODE_BITSIZE(oldmode);
      unsigned val = static_cast<unsigned>(INTVAL(x));
      // For 200 from QImode, the mask leaves 200. Unsigned, that is the result; signed, bit 7 is
      // set and the upper bits are filled in, giving -56. The width test keeps the shifts below
      // 32.
      if (width < 32) {
        val &= (1u << width) - 1;
        if (!unsignedp && (val & (1u << (width - 1))) != 0) val |= ~((1u << width) - 1);
      }
      return gen_int(static_cast<int>(val));
    }
    return gen_lowpart(mode, x);
  }

  // Anything else is converted by emitted insns into a new register.
  rtx temp = gen_reg_rtx(mode);
  convert_move(temp, x, unsignedp);
  return temp;
}

}  // namespace compiler
