// Bit-fields: storing a value into, and extracting a value from, bitsize
// bits at a bit position of a register or memory object. Whole units and
// multiword fields are moves; everything else is shifts and masks on the
// smallest aligned unit containing the field, split where it crosses one.
#include <cstdint>
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"

namespace compiler {

namespace {

void store_fixed_bit_field(rtx op0, int offset, int bitsize, int bitpos, rtx value, int struct_align);
void store_split_bit_field(rtx op0, int bitsize, long long bitpos, rtx value, int align);
rtx extract_fixed_bit_field(machine_mode tmode, rtx op0, int offset, int bitsize, int bitpos, rtx target,
                            int unsignedp, int align);
rtx extract_split_bit_field(rtx op0, int bitsize, long long bitpos, int unsignedp, int align);

// Division and remainder rounding towards minus infinity: a field of an
// array element at a negative index lies before the object's address,
// and its unit and the place within it are found as for any other.
long long floor_div(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
long long floor_mod(long long a, long long b) { return a - floor_div(a, b) * b; }

tree count_tree(int n) { return build_int_2_wide(static_cast<unsigned>(n), 0); }

unsigned low_bits_mask(int bits) { return bits >= 32 ? ~0u : (1u << bits) - 1; }

// The bits of an integer constant VALUE (a CONST_INT sign-extended, or a
// double-word CONST_DOUBLE) in *BITS; false for anything else.
bool constant_bits(rtx value, std::uint64_t *bits) {
  if (GET_CODE(value) == CONST_INT) {
    *bits = static_cast<std::uint64_t>(static_cast<long long>(INTVAL(value)));
    return true;
  }
  if (GET_CODE(value) == CONST_DOUBLE && (GET_MODE(value) == VOIDmode || GET_MODE_CLASS(GET_MODE(value)) == MCLASS_INT)) {
    *bits = (static_cast<std::uint64_t>(static_cast<unsigned>(CONST_DOUBLE_HIGH(value))) << 32) |
            static_cast<unsigned>(CONST_DOUBLE_LOW(value));
    return true;
  }
  return false;
}

// The double-word constant with bits bitpos .. bitpos + bitsize - 1 set.
rtx mask_rtx(machine_mode mode, int bitpos, int bitsize, int complement) {
  std::uint64_t mask = bitsize >= 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << bitsize) - 1);
  mask = bitpos >= 64 ? 0 : mask << bitpos;
  if (complement) mask = ~mask;
  return immed_double_const(static_cast<int>(static_cast<std::uint32_t>(mask)),
                            static_cast<int>(static_cast<std::uint32_t>(mask >> 32)), mode);
}

// The constant value, masked to bitsize bits, shifted left by bitpos as a
// double-word constant.
rtx lshift_value(machine_mode mode, rtx value, int bitpos, int bitsize) {
  std::uint64_t v = static_cast<unsigned>(INTVAL(value)) & low_bits_mask(bitsize);
  v = bitpos >= 64 ? 0 : v << bitpos;
  return immed_double_const(static_cast<int>(static_cast<std::uint32_t>(v)),
                            static_cast<int>(static_cast<std::uint32_t>(v >> 32)), mode);
}

// The register containing the field as a word, or the memory object
// protected as an output.
rtx prepare_object(rtx op0, int *offset) {
  if (GET_CODE(op0) == REG) {
    if (*offset != 0 || GET_MODE_SIZE(GET_MODE(op0)) > UNITS_PER_WORD)
      op0 = gen_rtx(SUBREG, static_cast<machine_mode>(TYPE_MODE(type_for_size(BITS_PER_WORD, 0))), op0, *offset);
    *offset = 0;
    return op0;
  }
  return protect_from_queue(op0, 1);
}

// The bit position of a field at a byte offset, in a type wide enough for
// any offset an int holds.
long long bit_position(int offset, int bitpos) { return static_cast<long long>(offset) * BITS_PER_UNIT + bitpos; }

// The size in bytes of the object whose field store_bit_field or
// extract_bit_field is expanding (-1 when not known), which no unit the
// field is accessed in may run past.
int object_bytes = -1;

struct object_size_scope {
  int saved;
  explicit object_size_scope(int bytes) : saved(object_bytes) { object_bytes = bytes; }
  ~object_size_scope() { object_bytes = saved; }
  object_size_scope(const object_size_scope &) = delete;
  object_size_scope &operator=(const object_size_scope &) = delete;
};

// Narrows a memory object to the best unit containing the field; false
// when the field spans units. No unit is wider than a word, so the
// field's place within its word decides the unit, wherever the word lies.
// An aligned unit that would run past the end of the object (a packed
// structure of three bytes) gives way to the narrowest unit from the
// field's first byte that holds it inside the object; without one the
// field spans units. A field that does not lie inside the object at all
// (an element past the end of an array, undefined only if it runs) keeps
// the aligned unit: no narrower unit could keep inside the object, and the
// pieces of a split would not either.
bool choose_unit(rtx *op0, int *offset, int *bitpos, int bitsize, int align) {
  long long first_bit = bit_position(*offset, *bitpos);
  machine_mode mode = get_best_mode(bitsize, static_cast<int>(floor_mod(first_bit, BITS_PER_WORD)),
                                    align * BITS_PER_UNIT, word_mode, GET_CODE(*op0) == MEM && MEM_VOLATILE_P(*op0));
  if (mode == VOIDmode) return false;
  int total_bits = GET_MODE_BITSIZE(mode);
  long long unit_index = floor_div(first_bit, total_bits);
  long long object_bits = static_cast<long long>(object_bytes) * BITS_PER_UNIT;
  if (object_bytes > 0 && first_bit >= 0 && first_bit + bitsize <= object_bits && GET_CODE(*op0) == MEM &&
      (unit_index + 1) * total_bits > object_bits) {
    long long first_byte = first_bit / BITS_PER_UNIT;
    int span = static_cast<int>(first_bit % BITS_PER_UNIT) + bitsize;
    mode = VOIDmode;
    for (machine_mode m = class_narrowest_mode[MCLASS_INT]; m != VOIDmode; m = GET_MODE_WIDER_MODE(m)) {
      if (GET_MODE_BITSIZE(m) > BITS_PER_WORD) break;
      if (GET_MODE_BITSIZE(m) >= span) {
        if (first_byte + GET_MODE_SIZE(m) <= object_bytes) mode = m;
        break;
      }
    }
    if (mode == VOIDmode) return false;
    *bitpos = static_cast<int>(first_bit % BITS_PER_UNIT);
    *offset = static_cast<int>(first_byte);
    *op0 = change_address(*op0, mode, plus_constant(XEXP(*op0, 0), *offset));
    return true;
  }
  *bitpos = static_cast<int>(first_bit - unit_index * total_bits);
  *offset = static_cast<int>(unit_index * (total_bits / BITS_PER_UNIT));
  *op0 = change_address(*op0, mode, plus_constant(XEXP(*op0, 0), *offset));
  return true;
}

// Stores VALUE into the BITSIZE bits at bit BITPOS of unit OFFSET of OP0
// (a register, a subreg or memory aligned to STRUCT_ALIGN bytes) by and-ing
// out the field and or-ing in the shifted value; a constant all-zero or
// all-one value skips one of the two steps.  A field that crosses a word of
// a register, or memory that no single unit covers, is stored piecewise by
// store_split_bit_field.  Emits the insns and writes OP0; an offset into a
// register is an expansion failure.
void store_fixed_bit_field(rtx op0, int offset, int bitsize, int bitpos, rtx value, int struct_align) {
  if (GET_CODE(op0) == REG || GET_CODE(op0) == SUBREG) {
    if (offset != 0) expansion_failure(__func__);
    if (bitsize + bitpos > BITS_PER_WORD) {
      store_split_bit_field(op0, bitsize, bitpos, value, BITS_PER_WORD);
      return;
    }
  } else if (!choose_unit(&op0, &offset, &bitpos, bitsize, struct_align)) {
    store_split_bit_field(op0, bitsize, bit_position(offset, bitpos), value, struct_align);
    return;
  }

  machine_mode mode = GET_MODE(op0);
  bool all_zero = false, all_one = false;

  // A double-word constant stores its low word: the field is narrower.
  std::uint64_t bits;
  if (GET_CODE(value) == CONST_DOUBLE && constant_bits(value, &bits))
    value = gen_int(static_cast<int>(static_cast<unsigned>(bits)));

  if (GET_CODE(value) == CONST_INT) {
    unsigned v = static_cast<unsigned>(INTVAL(value)) & low_bits_mask(bitsize);
    if (v == 0)
      all_zero = true;
    else if (v == low_bits_mask(bitsize))
      all_one = true;
    value = lshift_value(mode, value, bitpos, bitsize);
  } else {
    bool must_and = GET_MODE_BITSIZE(GET_MODE(value)) != bitsize && bitpos + bitsize != GET_MODE_BITSIZE(mode);
    if (GET_MODE(value) != mode) {
      if ((GET_CODE(value) == REG || GET_CODE(value) == SUBREG) &&
          GET_MODE_SIZE(mode) < GET_MODE_SIZE(GET_MODE(value)))
        value = gen_lowpart(mode, value);
      else
        value = convert_to_mode(mode, value, 1);
    }
    if (must_and)
      value = expand_binop(mode, and_optab, value, mask_rtx(mode, 0, bitsize, 0), nullptr, 1, EXPAND_LIBCALL_WIDEN);
    if (bitpos > 0) value = expand_shift(ALSHIFT_EXPR, mode, value, count_tree(bitpos), nullptr, 1);
  }

  rtx subtarget = (GET_CODE(op0) == REG || !flag_force_mem) ? op0 : nullptr;
  rtx temp = op0;
  if (!all_one) {
    temp = expand_binop(mode, and_optab, op0, mask_rtx(mode, bitpos, bitsize, 1), subtarget, 1,
                        EXPAND_LIBCALL_WIDEN);
    subtarget = temp;
  }
  if (!all_zero) temp = expand_binop(mode, ior_optab, temp, value, subtarget, 1, EXPAND_LIBCALL_WIDEN);
  if (op0 != temp) emit_move_insn(op0, temp);
}

// The word of a register object that holds piece offset, or the memory
// object itself.
rtx piece_word(rtx op0, int *offset) {
  if (GET_CODE(op0) == SUBREG) {
    rtx word = operand_subword_force(SUBREG_REG(op0), SUBREG_WORD(op0) + *offset, GET_MODE(SUBREG_REG(op0)));
    *offset = 0;
    return word;
  }
  if (GET_CODE(op0) == REG) {
    rtx word = operand_subword_force(op0, *offset, GET_MODE(op0));
    *offset = 0;
    return word;
  }
  return op0;
}

int piece_unit(rtx op0, int align) {
  if (GET_CODE(op0) == REG || GET_CODE(op0) == SUBREG) return BITS_PER_WORD;
  int unit = align * BITS_PER_UNIT;
  return unit < BITS_PER_WORD ? unit : BITS_PER_WORD;
}

void store_split_bit_field(rtx op0, int bitsize, long long bitpos, rtx value, int align) {
  int unit = piece_unit(op0, align);
  std::uint64_t bits = 0;
  bool constant = constant_bits(value, &bits);

  if (!constant && CONSTANT_P(value)) {
    rtx word = gen_lowpart_common(word_mode, value);
    if (word && word != value)
      value = word;
    else
      value = gen_lowpart_common(word_mode, force_reg(GET_MODE(value) != VOIDmode ? GET_MODE(value) : word_mode, value));
  }

  for (int bitsdone = 0; bitsdone < bitsize;) {
    int offset = static_cast<int>(floor_div(bitpos + bitsdone, unit));
    int thispos = static_cast<int>(floor_mod(bitpos + bitsdone, unit));
    int thissize = bitsize - bitsdone < BITS_PER_WORD ? bitsize - bitsdone : BITS_PER_WORD;
    if (thissize > unit - thispos) thissize = unit - thispos;

    rtx part;
    if (constant)
      part = gen_int(static_cast<int>(static_cast<unsigned>(bits >> bitsdone) & low_bits_mask(thissize)));
    else
      part = extract_fixed_bit_field(word_mode, value, 0, thissize, bitsdone, nullptr, 1, align);

    rtx word = piece_word(op0, &offset);
    store_fixed_bit_field(word, offset * (unit / BITS_PER_UNIT), thissize, thispos, part, align);
    bitsdone += thissize;
  }
}

rtx extract_fixed_bit_field(machine_mode tmode, rtx op0, int offset, int bitsize, int bitpos, rtx target,
                            int unsignedp, int align) {
  if (GET_CODE(op0) == SUBREG || GET_CODE(op0) == REG) {
    if (bitsize + bitpos > BITS_PER_WORD) return extract_split_bit_field(op0, bitsize, bitpos, unsignedp, align);
  } else if (!choose_unit(&op0, &offset, &bitpos, bitsize, align)) {
    return extract_split_bit_field(op0, bitsize, bit_position(offset, bitpos), unsignedp, align);
  }

  machine_mode mode = GET_MODE(op0);
  auto shift_target = [&]() -> rtx {
    return (target != nullptr && GET_CODE(target) == REG && !REG_FUNCTION_VALUE_P(target)) ? target : nullptr;
  };

  if (unsignedp) {
    if (bitpos) {
      rtx subtarget = tmode == mode ? shift_target() : nullptr;
      op0 = expand_shift(ARSHIFT_EXPR, mode, op0, count_tree(bitpos), subtarget, 1);
    }
    if (mode != tmode) op0 = convert_to_mode(tmode, op0, 1);
    if (GET_MODE_BITSIZE(mode) != bitpos + bitsize)
      return expand_binop(GET_MODE(op0), and_optab, op0, mask_rtx(GET_MODE(op0), 0, bitsize, 0), target, 1,
                          EXPAND_LIBCALL_WIDEN);
    return op0;
  }

  // Signed: the field's top bit to the top of the narrowest mode holding
  // it, then an arithmetic shift down.
  op0 = force_reg(mode, op0);
  if (mode != tmode) target = nullptr;
  for (mode = class_narrowest_mode[MCLASS_INT]; mode != VOIDmode; mode = GET_MODE_WIDER_MODE(mode))
    if (GET_MODE_BITSIZE(mode) >= bitsize + bitpos) {
      op0 = convert_to_mode(mode, op0, 0);
      break;
    }
  if (GET_MODE_BITSIZE(mode) != bitsize + bitpos)
    op0 = expand_shift(ALSHIFT_EXPR, mode, op0, count_tree(GET_MODE_BITSIZE(mode) - (bitsize + bitpos)),
                       shift_target(), 1);
  return expand_shift(ARSHIFT_EXPR, mode, op0, count_tree(GET_MODE_BITSIZE(mode) - bitsize), target, 0);
}

rtx extract_split_bit_field(rtx op0, int bitsize, long long bitpos, int unsignedp, int align) {
  int unit = piece_unit(op0, align);
  rtx result = nullptr;
  for (int bitsdone = 0; bitsdone < bitsize;) {
    int offset = static_cast<int>(floor_div(bitpos + bitsdone, unit));
    int thispos = static_cast<int>(floor_mod(bitpos + bitsdone, unit));
    int thissize = bitsize - bitsdone < BITS_PER_WORD ? bitsize - bitsdone : BITS_PER_WORD;
    if (thissize > unit - thispos) thissize = unit - thispos;

    rtx word = piece_word(op0, &offset);
    rtx part = extract_fixed_bit_field(word_mode, word, offset * (unit / BITS_PER_UNIT), thissize, thispos, nullptr, 1,
                                       align);
    bitsdone += thissize;
    if (bitsdone != thissize)
      part = expand_shift(ALSHIFT_EXPR, word_mode, part, count_tree(bitsdone - thissize), nullptr, 1);
    result = result ? expand_binop(word_mode, ior_optab, part, result, nullptr, 1, EXPAND_LIBCALL_WIDEN) : part;
  }
  if (unsignedp) return result;
  result = expand_shift(ALSHIFT_EXPR, word_mode, result, count_tree(BITS_PER_WORD - bitsize), nullptr, 0);
  return expand_shift(ARSHIFT_EXPR, word_mode, result, count_tree(BITS_PER_WORD - bitsize), nullptr, 0);
}

}  // namespace

rtx store_bit_field(rtx str_rtx, int bitsize, int bitnum, machine_mode fieldmode, rtx value, int align,
                    int total_size) {
  object_size_scope object_size(total_size);
  int unit = GET_CODE(str_rtx) == MEM ? BITS_PER_UNIT : BITS_PER_WORD;
  int offset = bitnum / unit;
  int bitpos = bitnum % unit;
  rtx op0 = str_rtx;

  if (GET_CODE(str_rtx) == MEM && !MEM_IN_STRUCT_P(str_rtx)) expansion_failure(__func__);
  while (GET_CODE(op0) == SUBREG) {
    offset += SUBREG_WORD(op0);
    op0 = SUBREG_REG(op0);
  }

  value = protect_from_queue(value, 0);
  if (flag_force_mem) value = force_not_mem(value);

  // A whole word or more: a move.
  if (GET_MODE_SIZE(fieldmode) >= UNITS_PER_WORD && bitpos == 0 && bitsize == GET_MODE_BITSIZE(fieldmode)) {
    if (GET_MODE(op0) != fieldmode) {
      if (GET_CODE(op0) == REG)
        op0 = gen_rtx(SUBREG, fieldmode, op0, offset);
      else
        op0 = change_address(op0, fieldmode, plus_constant(XEXP(op0, 0), offset));
    }
    emit_move_insn(op0, value);
    return value;
  }

  // The low part of a register: a move or a strict-low-part move.
  if (GET_CODE(op0) != MEM && bitpos == 0 && bitsize == GET_MODE_BITSIZE(fieldmode) &&
      (GET_MODE(op0) == fieldmode || has_pattern(movstrict_optab, fieldmode))) {
    if (GET_CODE(value) == CONST_INT || GET_CODE(value) == REG)
      value = gen_lowpart(fieldmode, value);
    else if (!(GET_CODE(value) == SYMBOL_REF || GET_CODE(value) == LABEL_REF || GET_CODE(value) == CONST))
      value = convert_to_mode(fieldmode, value, 0);

    if (GET_MODE(op0) == fieldmode) {
      emit_move_insn(op0, value);
    } else {
      int icode = movstrict_optab->handlers[fieldmode].insn_code;
      if (!operand_accepts(icode, 1, value)) value = copy_to_mode_reg(fieldmode, value);
      emit_insn(gen_insn(icode, gen_rtx(SUBREG, fieldmode, op0, offset), value));
    }
    return value;
  }

  // A field of more than a word, word by word from the least significant.
  if (bitsize > BITS_PER_WORD) {
    int nwords = (bitsize + BITS_PER_WORD - 1) / BITS_PER_WORD;
    machine_mode value_mode = GET_MODE(value) == VOIDmode ? mode_for_size(nwords * BITS_PER_WORD, MCLASS_INT, 0)
                                                          : GET_MODE(value);
    for (int i = 0; i < nwords; i++) {
      int size = bitsize - i * BITS_PER_WORD < BITS_PER_WORD ? bitsize - i * BITS_PER_WORD : BITS_PER_WORD;
      store_bit_field(op0, size, bitnum + i * BITS_PER_WORD, word_mode, operand_subword_force(value, i, value_mode),
                      align, -1);
    }
    return value;
  }

  op0 = prepare_object(op0, &offset);
  if (GET_MODE_CLASS(GET_MODE(value)) == MCLASS_FLOAT) {
    if (GET_CODE(value) != REG) value = copy_to_reg(value);
    value = gen_rtx(SUBREG, word_mode, value, 0);
  }
  store_fixed_bit_field(op0, offset, bitsize, bitpos, value, align);
  return value;
}

// Reads the BITSIZE bits at bit BITNUM of STR_RTX (a register, subreg or
// memory in a structure), sign- or zero-extended by UNSIGNEDP, as a value of
// MODE given in TMODE (VOIDmode: MODE), into TARGET when it can.  A field
// that is a whole unit is a plain access in its mode; one wider than a word
// is read word by word; others go through extract_fixed_bit_field.  Returns
// the value's rtx; emits the insns.
rtx extract_bit_field(rtx str_rtx, int bitsize, int bitnum, int unsignedp, rtx target, machine_mode mode,
                      machine_mode tmode, int align, int total_size) {
  object_size_scope object_size(total_size);
  int unit = GET_CODE(str_rtx) == MEM ? BITS_PER_UNIT : BITS_PER_WORD;
  int offset = bitnum / unit;
  int bitpos = bitnum % unit;
  rtx op0 = str_rtx;
  rtx spec_target = target;

  if (GET_CODE(str_rtx) == MEM && !MEM_IN_STRUCT_P(str_rtx)) expansion_failure(__func__);
  if (tmode == VOIDmode) tmode = mode;
  while (GET_CODE(op0) == SUBREG) {
    offset += SUBREG_WORD(op0);
    op0 = SUBREG_REG(op0);
  }

  // A whole value: an access in the field's own mode.
  if ((GET_CODE(op0) == REG || GET_CODE(op0) == MEM) &&
      ((bitsize >= BITS_PER_WORD && bitsize == GET_MODE_BITSIZE(mode) && bitpos % BITS_PER_WORD == 0) ||
       (mode_for_size(bitsize, GET_MODE_CLASS(tmode), 0) != BLKmode && bitpos == 0))) {
    machine_mode mode1 = mode_for_size(bitsize, GET_MODE_CLASS(tmode), 0);
    if (mode1 != GET_MODE(op0)) {
      if (GET_CODE(op0) == REG)
        op0 = gen_rtx(SUBREG, mode1, op0, offset);
      else
        op0 = change_address(op0, mode1, plus_constant(XEXP(op0, 0), offset));
    }
    if (mode1 != mode) return convert_to_mode(tmode, op0, unsignedp);
    return op0;
  }

  if (bitsize > BITS_PER_WORD) {
    int nwords = (bitsize + BITS_PER_WORD - 1) / BITS_PER_WORD;
    if (target == nullptr || GET_CODE(target) != REG) target = gen_reg_rtx(mode);
    for (int i = 0; i < nwords; i++) {
      rtx target_part = operand_subword(target, i, 1, VOIDmode);
      if (target_part == nullptr) expansion_failure(__func__);
      int size = bitsize - i * BITS_PER_WORD < BITS_PER_WORD ? bitsize - i * BITS_PER_WORD : BITS_PER_WORD;
      rtx result_part =
          extract_bit_field(op0, size, bitnum + i * BITS_PER_WORD, 1, target_part, mode, word_mode, align, -1);
      if (result_part != target_part) emit_move_insn(target_part, result_part);
    }
    if (unsignedp) {
      int total_words = GET_MODE_SIZE(GET_MODE(target)) / UNITS_PER_WORD;
      for (int i = nwords; i < total_words; i++) emit_move_insn(operand_subword(target, i, 1, VOIDmode), const0_rtx);
      return target;
    }
    int shift = GET_MODE_BITSIZE(mode) - bitsize;
    target = expand_shift(ALSHIFT_EXPR, mode, target, count_tree(shift), nullptr, 0);
    return expand_shift(ARSHIFT_EXPR, mode, target, count_tree(shift), nullptr, 0);
  }

  op0 = prepare_object(op0, &offset);
  target = extract_fixed_bit_field(tmode, op0, offset, bitsize, bitpos, target, unsignedp, align);
  if (target == spec_target) return target;
  if (GET_MODE(target) != tmode && GET_MODE(target) != mode) {
    if (GET_MODE_CLASS(tmode) == MCLASS_FLOAT) {
      target = convert_to_mode(mode_for_size(GET_MODE_BITSIZE(tmode), MCLASS_INT, 0), target, unsignedp);
      if (GET_CODE(target) != REG) target = copy_to_reg(target);
      return gen_rtx(SUBREG, tmode, target, 0);
    }
    return convert_to_mode(tmode, target, unsignedp);
  }
  return target;
}

}  // namespace compiler
