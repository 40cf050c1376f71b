// The copying engine of integration and loop unrolling: copies of insns with
// registers, labels and insns renamed, saved pool constants turned back into
// pool references, and known constants substituted into what was emitted.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/integrate/integrate.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/simplify.h"
#include "compiler/core/upcalls.h"

namespace compiler {

copy_table<rtx> *global_const_equiv_map;
int global_const_equiv_map_size;

namespace {

// The recogniser's change group holds this many pending changes.
constexpr int change_group_capacity = 50;

// The block that stands for a virtual frame register of the integrated
// function: a stack temporary of the function's frame (or incoming argument
// block), its address put in a pseudo emitted after the set-up point.
rtx frame_block_register(int regno, insn_copy_map *map) {
  tree fn = map->function_decl;
  int size;
  int offset = 0;
  if (regno == VIRTUAL_STACK_VARS_REGNUM) {
    size = DECL_FRAME_SIZE(fn);
    int align = biggest_alignment_bytes();
    offset = static_cast<int>((static_cast<unsigned>(size) + static_cast<unsigned>(align) - 1) /
                              static_cast<unsigned>(align) * static_cast<unsigned>(align));
  } else {
    size = FUNCTION_ARGS_SIZE(DECL_SAVED_INSNS(fn));
  }
  start_sequence();
  rtx block = assign_stack_temp(BLKmode, size, 1);
  rtx addr = XEXP(block, 0);
  if (offset) addr = plus_constant_for_output_wide(addr, offset);
  rtx value = force_operand(addr, nullptr);
  rtx reg = force_reg(SImode, value);
  rtx seq = gen_sequence();
  end_sequence();
  emit_insn_after(seq, map->setup_point);
  map->reg_map.set(regno, reg);
  // The register stands for the block's address itself (a virtual frame
  // register plus a constant), which uses of it may take instead.
  map->record_equiv(REGNO(reg), addr, EQUIV_ALWAYS_VALID);
  return reg;
}

}  // namespace

rtx reg_copy_table::operator[](int regno) const {
  rtx r = entries[regno];
  if (!r && regno > LAST_VIRTUAL_REGISTER && regno < stay_below) return regno_reg_rtx[regno];
  return r;
}

rtx copied_label(insn_copy_map *map, rtx label) {
  rtx copy = map->label_map[CODE_LABEL_NUMBER(label)];
  if (!copy) fatal_insn("a label without a copy in a body being copied:", label);
  return copy;
}

// Returns a copy of ORIG for the body being copied under MAP (inlining or
// unrolling): pseudos become their reg_map registers (new ones made on
// first sight), the frame and argument blocks and the return value register
// the places MAP gives, labels and insn references their copies, saved
// constants are put back in the pool, and one asm operand vector is shared
// by all the copies of an asm. Fatal for a label without a copy or an
// operand of unknown kind.
rtx copy_rtx_and_substitute(rtx orig, insn_copy_map *map) {
  if (!orig) return nullptr;
  rtx x = orig;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG: {
      int regno = REGNO(x);
      if (regno <= LAST_VIRTUAL_REGISTER) {
        if (rtx mapped = map->reg_map[regno]) return mapped;
        if (regno == VIRTUAL_STACK_VARS_REGNUM || regno == VIRTUAL_INCOMING_ARGS_REGNUM)
          return frame_block_register(regno, map);
        if (REG_FUNCTION_VALUE_P(x)) {
          if (!map->result_target) return x;
          if (GET_MODE(map->result_target) != GET_MODE(x)) return gen_lowpart(GET_MODE(x), map->result_target);
          return map->result_target;
        }
        return x;
      }
      rtx mapped = map->reg_map[regno];
      if (!mapped) {
        mapped = gen_reg_rtx(GET_MODE(x));
        set_rtx_flag(mapped, RTX_V_FLAG, REG_USERVAR_P(x));
        SET_REG_LOOP_TEST_P(mapped, REG_LOOP_TEST_P(x));
        set_rtx_flag(mapped, RTX_U_FLAG, RTX_UNCHANGING_P(x));
        map->reg_map.set(regno, mapped);
      }
      return mapped;
    }
    case SUBREG: {
      rtx copy = copy_rtx_and_substitute(SUBREG_REG(x), map);
      if (GET_CODE(copy) == SUBREG)
        return gen_rtx(SUBREG, GET_MODE(x), SUBREG_REG(copy), SUBREG_WORD(x) + SUBREG_WORD(copy));
      if (GET_CODE(copy) == CONCAT) return subreg_realpart_p(x) ? XEXP(copy, 0) : XEXP(copy, 1);
      // The value register of a complex value whose parts share a word
      // becomes the caller's slot: a word of it is that slot's word.
      if (GET_CODE(copy) == MEM && GET_CODE(SUBREG_REG(x)) == REG && REG_FUNCTION_VALUE_P(SUBREG_REG(x)))
        return change_address(copy, GET_MODE(x), plus_constant_wide(XEXP(copy, 0), SUBREG_WORD(x) * UNITS_PER_WORD));
      return gen_rtx(SUBREG, GET_MODE(x), copy, SUBREG_WORD(x));
    }
    case USE:
    case CLOBBER: {
      rtx copy = copy_rtx_and_substitute(XEXP(x, 0), map);
      if (GET_CODE(copy) == SUBREG && GET_CODE(XEXP(x, 0)) != SUBREG) copy = SUBREG_REG(copy);
      return gen_rtx(code, VOIDmode, copy);
    }
    case CODE_LABEL: {
      rtx label = copied_label(map, x);
      SET_LABEL_PRESERVE_P(label, LABEL_PRESERVE_P(x));
      return label;
    }
    case LABEL_REF: {
      rtx target = LABEL_REF_NONLOCAL_P(x) ? XEXP(x, 0) : copied_label(map, XEXP(x, 0));
      rtx copy = gen_rtx(LABEL_REF, GET_MODE(x), target);
      set_rtx_flag(copy, RTX_S_FLAG, rtx_flag(x, RTX_S_FLAG));
      int n = CODE_LABEL_NUMBER(target);
      bool outside = n < get_first_label_num() || n >= max_label_num();
      set_rtx_flag(copy, RTX_V_FLAG, LABEL_REF_NONLOCAL_P(x) && outside);
      if (LABEL_REF_NONLOCAL_P(x) && !outside) function_call_count++;
      return copy;
    }
    case PC: case CC0: case CONST_INT:
      return x;
    case SYMBOL_REF:
      if (CONSTANT_POOL_ADDRESS_P(x) && GET_CODE(get_pool_constant(x)) == LABEL_REF)
        return XEXP(force_const_mem(SImode, copy_rtx_and_substitute(get_pool_constant(x), map)), 0);
      return x;
    case CONST_DOUBLE:
      if (GET_MODE_CLASS(GET_MODE(x)) == MCLASS_FLOAT)
        return immed_real_const_1(CONST_DOUBLE_REAL(x), GET_MODE(x));
      return immed_double_const(CONST_DOUBLE_LOW(x), CONST_DOUBLE_HIGH(x), VOIDmode);
    case CONST:
      if (RTX_INTEGRATED_P(x)) {
        rtx c = copy_rtx_and_substitute(XEXP(x, 0), map);
        if (!CONSTANT_P(c)) return c;
        return validize_mem(force_const_mem(GET_MODE(x), c));
      }
      break;
    case ADDRESS:
      if (!RTX_INTEGRATED_P(x)) fatal_insn("an address form that is not a saved constant:", x);
      return XEXP(force_const_mem(GET_MODE(x), copy_rtx_and_substitute(XEXP(x, 0), map)), 0);
    case ASM_OPERANDS:
      if (map->orig_asm_operands_vector && XVEC(x, 3) == map->orig_asm_operands_vector) {
        rtx copy = gen_rtx(ASM_OPERANDS, GET_MODE(x), XSTR(x, 0), XSTR(x, 1), XINT(x, 2),
                           map->copy_asm_operands_vector, map->copy_asm_constraints_vector,
                           XSTR(x, 5), XINT(x, 6));
        set_rtx_flag(copy, RTX_V_FLAG, MEM_VOLATILE_P(x));
        return copy;
      }
      break;
    case CALL: {
      rtx second = copy_rtx_and_substitute(XEXP(x, 1), map);
      rtx mem = XEXP(x, 0);
      rtx addr = copy_rtx_and_substitute(XEXP(mem, 0), map);
      return gen_rtx(CALL, GET_MODE(x), gen_rtx(MEM, GET_MODE(mem), addr), second);
    }
    case SET: {
      rtx dest = SET_DEST(x);
      if (GET_CODE(dest) == REG &&
          (REGNO(dest) == VIRTUAL_STACK_VARS_REGNUM || REGNO(dest) == VIRTUAL_INCOMING_ARGS_REGNUM))
        return gen_rtx(SET, VOIDmode, dest, copy_rtx_and_substitute(SET_SRC(x), map));
      break;
    }
    case MEM: {
      rtx copy = gen_rtx(MEM, GET_MODE(x), copy_rtx_and_substitute(XEXP(x, 0), map));
      set_rtx_flag(copy, RTX_S_FLAG, MEM_IN_STRUCT_P(x));
      set_rtx_flag(copy, RTX_V_FLAG, MEM_VOLATILE_P(x));
      if (!map->integrating) set_rtx_flag(copy, RTX_U_FLAG, RTX_UNCHANGING_P(x));
      return copy;
    }
    default:
      break;
  }

  rtx copy = rtx_alloc(code);
  PUT_MODE(copy, GET_MODE(x));
  copy->flags = static_cast<unsigned char>(x->flags & (RTX_S_FLAG | RTX_V_FLAG | RTX_U_FLAG));
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    switch (fmt[i]) {
      case '0':
        break;
      case 'e':
        XEXP(copy, i) = copy_rtx_and_substitute(XEXP(x, i), map);
        break;
      case 'u':
        XEXP(copy, i) = XEXP(x, i) ? map->insn_map[INSN_UID(XEXP(x, i))] : nullptr;
        break;
      case 'E':
        if (XVEC(x, i) && XVECLEN(x, i)) {
          XVEC(copy, i) = rtvec_alloc(XVECLEN(x, i));
          for (int j = 0; j < XVECLEN(x, i); j++)
            XVECEXP(copy, i, j) = copy_rtx_and_substitute(XVECEXP(x, i, j), map);
        } else {
          XVEC(copy, i) = XVEC(x, i);
        }
        break;
      case 'w': case 'i': case 's':
        copy->fld[i] = x->fld[i];
        break;
      default:
        fatal_insn("an operand of unknown kind in an insn being copied:", x);
    }
  }
  if (code == ASM_OPERANDS && !map->orig_asm_operands_vector) {
    map->orig_asm_operands_vector = XVEC(x, 3);
    map->copy_asm_operands_vector = XVEC(copy, 3);
    map->copy_asm_constraints_vector = XVEC(copy, 4);
  }
  return copy;
}

namespace {

// The register's equivalence when one is known and still valid.
rtx valid_equiv(rtx reg, insn_copy_map *map) {
  int regno = REGNO(reg);
  if (regno >= map->const_equiv_map_size) return nullptr;
  rtx equiv = map->const_equiv_map[regno];
  if (!equiv) return nullptr;
  if (map->equiv_age_map[regno] < map->equiv_age) return nullptr;
  if (regno < FIRST_PSEUDO_REGISTER && REG_USERVAR_P(reg)) return nullptr;
  return equiv;
}

// The mode in which a comparison operand is compared, taken before
// substitution: a constant put in place of a register or of cc0 has no mode
// of its own, and one of a narrow mode may stand there as its low bits
// (199 for the QImode -57), which only the mode reads rightly.
machine_mode compared_mode(rtx op, const insn_copy_map *map) {
  if (GET_CODE(op) == CC0) return map->cc0_mode;
  if (GET_CODE(op) == COMPARE) {
    machine_mode mode = GET_MODE(XEXP(op, 0));
    return mode != VOIDmode ? mode : GET_MODE(XEXP(op, 1));
  }
  return GET_MODE(op);
}

// A tentative change of insn; with the change group full the insn's whole
// substitution is refused instead.
void change(rtx insn, rtx *loc, rtx value, insn_copy_map *map) {
  if (map->change_group_full) return;
  if (num_validated_changes() >= change_group_capacity) {
    map->change_group_full = 1;
    return;
  }
  validate_change(insn, loc, value, 1);
}

}  // namespace

// Replaces, in the copied expression at LOC of INSN, registers and cc0 with
// the constants MAP knows for them (const_equiv_map entries not older than
// equiv_age, cc0_value) and folds what becomes constant, all as tentative
// changes of INSN's change group (refused as a whole once the group is
// full; address changes undone when the address stops being valid). A SET
// whose source is constant, a frame address, a compare, or a jump target
// is recorded in MAP's recorded_sets (at most 10) for the caller to enter.
void subst_constants(rtx *loc, rtx insn, insn_copy_map *map) {
  rtx x = *loc;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case PC: case CONST_INT: case CONST_DOUBLE: case SYMBOL_REF: case CONST: case LABEL_REF:
    case ADDRESS:
      return;
    case CC0:
      if (map->cc0_value) change(insn, loc, map->cc0_value, map);
      return;
    case USE:
    case CLOBBER:
      if (GET_CODE(XEXP(x, 0)) == MEM) subst_constants(&XEXP(XEXP(x, 0), 0), insn, map);
      return;
    case REG:
      if (rtx equiv = valid_equiv(x, map)) change(insn, loc, equiv, map);
      return;
    case SUBREG:
      if (GET_CODE(SUBREG_REG(x)) == REG) {
        rtx inner = valid_equiv(SUBREG_REG(x), map);
        if (!inner) return;
        rtx value = nullptr;
        if (GET_MODE_CLASS(GET_MODE(x)) == MCLASS_INT && GET_MODE_SIZE(GET_MODE(x)) == UNITS_PER_WORD &&
            GET_MODE(SUBREG_REG(x)) != VOIDmode)
          value = operand_subword(inner, SUBREG_WORD(x), 0, GET_MODE(SUBREG_REG(x)));
        if (!value && subreg_lowpart_p(x)) value = gen_lowpart_common(GET_MODE(x), inner);
        if (value) change(insn, loc, value, map);
        return;
      }
      break;
    case MEM: {
      int before = num_validated_changes();
      subst_constants(&XEXP(x, 0), insn, map);
      if (insn && num_validated_changes() != before && !memory_address_p(GET_MODE(x), XEXP(x, 0)))
        cancel_changes(before);
      return;
    }
    case SET: {
      machine_mode src_mode = compared_mode(SET_SRC(x), map);
      subst_constants(&SET_SRC(x), insn, map);
      rtx *dest_loc = &SET_DEST(x);
      rtx dest = *dest_loc;
      while (GET_CODE(dest) == ZERO_EXTRACT || GET_CODE(dest) == SUBREG || GET_CODE(dest) == STRICT_LOW_PART) {
        if (GET_CODE(dest) == ZERO_EXTRACT) {
          subst_constants(&XEXP(dest, 1), insn, map);
          subst_constants(&XEXP(dest, 2), insn, map);
        }
        dest = XEXP(dest, 0);
      }
      if (GET_CODE(dest) == MEM) subst_constants(&XEXP(dest, 0), insn, map);

      rtx d = SET_DEST(x);
      rtx src = SET_SRC(x);
      if (GET_CODE(d) == SUBREG && GET_MODE_SIZE(GET_MODE(d)) <= UNITS_PER_WORD &&
          GET_MODE_SIZE(GET_MODE(SUBREG_REG(d))) <= UNITS_PER_WORD &&
          GET_MODE_SIZE(GET_MODE(SUBREG_REG(d))) <= GET_MODE_SIZE(GET_MODE(d))) {
        if (rtx low = gen_lowpart_if_possible(GET_MODE(SUBREG_REG(d)), src)) {
          src = low;
          d = SUBREG_REG(d);
        }
      }
      bool record = CONSTANT_P(src) ||
                    (GET_CODE(src) == REG && (REGNO(src) == VIRTUAL_INCOMING_ARGS_REGNUM ||
                                              REGNO(src) == VIRTUAL_STACK_VARS_REGNUM)) ||
                    (GET_CODE(src) == PLUS && GET_CODE(XEXP(src, 0)) == REG &&
                     (REGNO(XEXP(src, 0)) == VIRTUAL_INCOMING_ARGS_REGNUM ||
                      REGNO(XEXP(src, 0)) == VIRTUAL_STACK_VARS_REGNUM) &&
                     CONSTANT_P(XEXP(src, 1))) ||
                    GET_CODE(src) == COMPARE || GET_CODE(d) == CC0 ||
                    (GET_CODE(d) == PC &&
                     (GET_CODE(src) == PC || GET_CODE(src) == RETURN || GET_CODE(src) == LABEL_REF));
      if (map->set_count < 10 && record) {
        map->recorded_sets[map->set_count].dest = d;
        map->recorded_sets[map->set_count].equiv = copy_rtx(src);
        map->recorded_sets[map->set_count].mode = src_mode;
        map->set_count++;
      }
      return;
    }
    default:
      break;
  }

  machine_mode op0_mode = VOIDmode;
  machine_mode compare_mode = VOIDmode;
  if (GET_RTX_CLASS(code) == '<') {
    compare_mode = compared_mode(XEXP(x, 0), map);
    if (compare_mode == VOIDmode) compare_mode = compared_mode(XEXP(x, 1), map);
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case '0': case 'u': case 'i': case 's': case 'w':
        break;
      case 'e':
        if (XEXP(x, i)) {
          if (i == 0) op0_mode = GET_MODE(XEXP(x, 0));
          subst_constants(&XEXP(x, i), insn, map);
        }
        break;
      case 'E':
        if (XVEC(x, i))
          for (int j = 0; j < XVECLEN(x, i); j++) subst_constants(&XVECEXP(x, i, j), insn, map);
        break;
      default:
        fatal_insn("an operand of unknown kind in an insn being substituted:", x);
    }
  }
  if (map->change_group_full) return;

  char cls = GET_RTX_CLASS(code);
  if ((cls == 'c' || code == NE || code == EQ) && CONSTANT_P(XEXP(x, 0)) && GET_CODE(XEXP(x, 1)) != CONST_INT) {
    rtx a = XEXP(x, 0), b = XEXP(x, 1);
    change(insn, &XEXP(x, 0), b, map);
    change(insn, &XEXP(x, 1), a, map);
  }

  rtx folded = nullptr;
  switch (cls) {
    case '1':
      folded = simplify_unary_operation(code, GET_MODE(x), XEXP(x, 0), op0_mode);
      break;
    case '<': {
      machine_mode m = compare_mode;
      if (m == VOIDmode) m = GET_MODE(XEXP(x, 0));
      if (m == VOIDmode) m = GET_MODE(XEXP(x, 1));
      folded = simplify_relational_operation(code, m, XEXP(x, 0), XEXP(x, 1));
      break;
    }
    case '2': case 'c':
      folded = simplify_binary_operation(code, GET_MODE(x), XEXP(x, 0), XEXP(x, 1));
      break;
    case '3': case 'b':
      folded = simplify_ternary_operation(code, GET_MODE(x), op0_mode, XEXP(x, 0), XEXP(x, 1), XEXP(x, 2));
      break;
    default:
      break;
  }
  if (folded) change(insn, loc, folded, map);
}

void try_constants(rtx insn, insn_copy_map *map) {
  map->set_count = 0;
  map->change_group_full = 0;
  int before = num_validated_changes();
  subst_constants(&PATTERN(insn), insn, map);
  if (map->change_group_full) {
    // More substitutions than the change group holds: none is made.
    cancel_changes(before);
    map->set_count = 0;
  } else {
    apply_change_group();
  }

  global_const_equiv_map = &map->const_equiv_map;
  global_const_equiv_map_size = map->const_equiv_map_size;
  note_stores(PATTERN(insn), mark_stores);

  map->pc_value = nullptr;
  map->cc0_value = nullptr;
  map->cc0_mode = VOIDmode;
  for (int i = 0; i < map->set_count; i++) {
    rtx dest = map->recorded_sets[i].dest;
    rtx equiv = map->recorded_sets[i].equiv;
    if (GET_CODE(dest) == REG) {
      int regno = REGNO(dest);
      rtx known = map->const_equiv_map[regno];
      if (regno < map->const_equiv_map_size && !(known && rtx_equal_p(known, equiv)))
        map->record_equiv(regno, equiv, map->equiv_age);
    } else if (GET_CODE(dest) == PC) {
      map->pc_value = equiv;
    } else if (GET_CODE(dest) == CC0) {
      map->cc0_value = equiv;
      map->cc0_mode = map->recorded_sets[i].mode;
    }
  }
}

void mark_stores(rtx dest, rtx) {
  int regno;
  machine_mode mode;
  if (GET_CODE(dest) == REG) {
    regno = REGNO(dest);
    mode = GET_MODE(dest);
  } else if (GET_CODE(dest) == SUBREG && GET_CODE(SUBREG_REG(dest)) == REG) {
    regno = REGNO(SUBREG_REG(dest)) + SUBREG_WORD(dest);
    mode = GET_MODE(SUBREG_REG(dest));
  } else {
    return;
  }
  int last = regno;
  if (regno < FIRST_PSEUDO_REGISTER && !(regno >= 8 && regno <= 15))
    last = regno + (GET_MODE_SIZE(mode) + UNITS_PER_WORD - 1) / UNITS_PER_WORD - 1;
  for (int i = regno; i <= last; i++)
    if (i >= 0 && i < global_const_equiv_map_size) global_const_equiv_map->erase(i);
}

}  // namespace compiler
