// Integrating a call of a saved function: the saved body is copied into the
// calling function with its parameters bound to the arguments, its registers
// and labels renamed, its frame and argument blocks placed in the caller's
// frame, its value delivered where the call wants it, known constants
// substituted into the copy, and its declarations re-created in a new scope.
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/integrate/integrate.h"
#include "compiler/core/jump_utils.h"

namespace compiler {

namespace {

// The type a parameter is passed as, which the front end keeps in the
// parameter's initial-value slot.
tree parm_passed_type(tree parm) { return DECL_INITIAL(parm); }

// A virtual frame register plus a constant: an address fixed for the whole
// function once the virtual registers are instantiated.
bool fixed_base_plus_p(rtx x) {
  return GET_CODE(x) == PLUS && GET_CODE(XEXP(x, 0)) == REG && REGNO(XEXP(x, 0)) >= VIRTUAL_INCOMING_ARGS_REGNUM &&
         REGNO(XEXP(x, 0)) <= LAST_VIRTUAL_REGISTER && GET_CODE(XEXP(x, 1)) == CONST_INT;
}

// A parameter passed by invisible reference: its saved home is memory at a
// pseudo register's address.
bool invisible_reference_p(rtx loc) {
  return GET_CODE(loc) == MEM && GET_CODE(XEXP(loc, 0)) == REG && REGNO(XEXP(loc, 0)) > LAST_VIRTUAL_REGISTER;
}

// Records value as the always-valid equivalence of reg when the map has
// room for it.
void record_fixed_equiv(insn_copy_map *map, rtx reg, rtx value) {
  map->record_equiv(REGNO(reg), value, EQUIV_ALWAYS_VALID);
}

// The equivalence worth recording for an argument value: a constant, or a
// virtual frame register plus a constant.
bool equiv_worthy_p(rtx value) { return CONSTANT_P(value) || fixed_base_plus_p(value); }

// Substitutes the known constants into an expression that belongs to no
// insn (a declaration's RTL, a copied register note, a parameter's home).
void subst_constants_now(rtx *loc, insn_copy_map *map) {
  map->change_group_full = 0;
  int before = num_validated_changes();
  subst_constants(loc, nullptr, map);
  if (map->change_group_full)
    cancel_changes(before);
  else
    apply_change_group();
  map->change_group_full = 0;
}

rtx copy_and_subst_now(rtx x, insn_copy_map *map) {
  rtx copy = copy_rtx_and_substitute(x, map);
  subst_constants_now(&copy, map);
  return copy;
}

// Maps one register home of a parameter to the value bound to it: a value
// that cannot stand for the parameter's register directly is moved into a
// new register first.
void bind_parm_register(insn_copy_map *map, rtx loc, rtx copy) {
  if ((GET_CODE(copy) != REG && GET_CODE(copy) != SUBREG) ||
      (GET_CODE(copy) == REG && REG_USERVAR_P(loc) && !REG_USERVAR_P(copy)) ||
      (GET_CODE(copy) == REG && REGNO(copy) < FIRST_PSEUDO_REGISTER)) {
    rtx temp = copy_to_mode_reg(GET_MODE(loc), copy);
    set_rtx_flag(temp, RTX_V_FLAG, REG_USERVAR_P(loc));
    if (equiv_worthy_p(copy)) record_fixed_equiv(map, temp, copy);
    copy = temp;
  }
  map->reg_map.set(REGNO(loc), copy);
}

// A copied register-note list without the insn references whose insn was
// not copied (the parameter set-up is not).
rtx drop_dangling_insn_notes(rtx notes) {
  rtx *link = &notes;
  while (*link) {
    if (GET_CODE(*link) == INSN_LIST && !XEXP(*link, 0))
      *link = XEXP(*link, 1);
    else
      link = &XEXP(*link, 1);
  }
  return notes;
}

// One call being integrated: the callee and its saved header, the call's
// arguments and where its value goes, the arguments' values, the copying
// maps with their storage, and the state of copying the body.
struct inline_call {
  tree fndecl;
  tree parms;
  rtx target;
  int ignore;
  tree type;
  rtx struct_value_addr;
  rtx header = nullptr;
  rtvec arg_vector = nullptr;
  int max_regno = 0;
  int nargs = 0;
  std::vector<rtx> arg_vals{};
  std::vector<tree> arg_trees{};
  insn_copy_map map{};
  rtx static_chain_value = nullptr;
  rtx stack_save = nullptr;
  rtx local_return_label = nullptr;
  rtx cc0_insn = nullptr;
};

// The arguments must match the parameters in number and mode (and in type
// for a block) before anything is emitted.
bool arguments_match(tree fndecl, tree parms) {
  tree actual = parms;
  for (tree formal = DECL_ARGUMENTS(fndecl); formal; formal = TREE_CHAIN(formal), actual = TREE_CHAIN(actual)) {
    if (!actual) return false;
    tree arg = TREE_VALUE(actual);
    machine_mode mode = tree_mode(parm_passed_type(formal));
    if (mode != tree_mode(TREE_TYPE(arg))) return false;
    if (mode == BLKmode && TYPE_MAIN_VARIANT(TREE_TYPE(arg)) != TYPE_MAIN_VARIANT(TREE_TYPE(formal))) return false;
  }
  // Arguments beyond the parameters are evaluated for their side effects.
  for (; actual; actual = TREE_CHAIN(actual))
    expand_expr(TREE_VALUE(actual), const0_rtx, tree_mode(TREE_TYPE(TREE_VALUE(actual))), 0);
  return true;
}

// Each argument's value: the address of a copy for a parameter passed by
// invisible reference, the value in the home's mode for one in a register;
// a value the body may change or that overlaps the target goes to a new
// register.
void compute_arguments(inline_call &c) {
  c.arg_vals.assign(static_cast<size_t>(c.nargs), nullptr);
  c.arg_trees.assign(static_cast<size_t>(c.nargs), nullptr);
  int i = 0;
  tree actual = c.parms;
  for (tree formal = DECL_ARGUMENTS(c.fndecl); formal; formal = TREE_CHAIN(formal), actual = TREE_CHAIN(actual), i++) {
    tree arg = convert(TREE_TYPE(formal), TREE_VALUE(actual));
    machine_mode mode = tree_mode(parm_passed_type(formal));
    c.arg_trees[static_cast<size_t>(i)] = arg;
    rtx loc = RTVEC_ELT(c.arg_vector, i);
    rtx &val = c.arg_vals[static_cast<size_t>(i)];
    bool invisiref = false;

    if (invisible_reference_p(loc)) {
      // The callee expects the address of a copy of the argument.
      tree arg_type = TREE_TYPE(arg);
      rtx slot = assign_stack_temp(tree_mode(arg_type), int_size_in_bytes(arg_type), 1);
      set_rtx_flag(slot, RTX_S_FLAG, AGGREGATE_TYPE_P(arg_type));
      store_expr(arg, slot, 0);
      val = XEXP(slot, 0);
      invisiref = true;
    } else if (GET_CODE(loc) != MEM) {
      val = expand_expr(arg, nullptr, mode, INTENT_SUM);
      // The value may come in a mode of its own (a promoted register):
      // the parameter's home decides.
      machine_mode val_mode = GET_MODE(val) != VOIDmode ? static_cast<machine_mode>(GET_MODE(val))
                                                        : tree_mode(TREE_TYPE(arg));
      if (GET_MODE(loc) != val_mode)
        val = convert_modes(GET_MODE(loc), val_mode, val, TREE_UNSIGNED(TREE_TYPE(formal)));
    }

    if (val &&
        (!TREE_READONLY(formal) ||
         (c.target && !invisiref && (GET_CODE(val) == REG || GET_CODE(val) == SUBREG || GET_CODE(val) == MEM) &&
          reg_overlap_mentioned_p(val, c.target)) ||
         GET_CODE(val) == SUBREG))
      val = copy_to_mode_reg(invisiref ? SImode : GET_MODE(loc), val);
  }
}

// The copying maps of this call.
void set_up_maps(inline_call &c) {
  rtx header = c.header;
  insn_copy_map *map = &c.map;
  map->integrating = 1;
  map->function_decl = c.fndecl;
  // The tables start empty: the callee's registers, labels and insns get
  // their entries as they are bound or copied.
  map->min_uid = 0;
  map->max_uid = INSN_UID(header);
  map->const_equiv_map_size = max_reg_num() + (c.max_regno - FIRST_PSEUDO_REGISTER) + 15 * c.nargs + 10;
  map->equiv_age = 0;
  map->setup_point = get_last_insn();
}

// What the callee needs of the caller's function: outgoing argument space,
// the PIC register, the static chain; the line of the parameter set-up.
void take_callee_needs(inline_call &c) {
  rtx header = c.header;
  if (OUTGOING_ARGS_SIZE(header) > current_function_outgoing_args_size)
    current_function_outgoing_args_size = OUTGOING_ARGS_SIZE(header);
  if (FUNCTION_FLAGS(header) & FUNCTION_FLAGS_USES_PIC_OFFSET_TABLE) current_function_uses_pic_offset_table = 1;
  if (FUNCTION_FLAGS(header) & FUNCTION_FLAGS_NEEDS_CONTEXT) c.static_chain_value = lookup_static_chain(c.fndecl);

  rtx parm_insns = FIRST_PARM_INSN(header);
  if (GET_CODE(parm_insns) == NOTE && NOTE_LINE_NUMBER(parm_insns) > 0) {
    rtx note = emit_note(NOTE_SOURCE_FILE(parm_insns), NOTE_LINE_NUMBER(parm_insns));
    if (note) SET_RTX_INTEGRATED_P(note, true);
  }
}

// Parameters in registers, and the addresses of those passed by
// invisible reference.
void bind_register_parms(inline_call &c) {
  insn_copy_map *map = &c.map;
  int i = 0;
  for (tree formal = DECL_ARGUMENTS(c.fndecl); formal; formal = TREE_CHAIN(formal), i++) {
    rtx copy = c.arg_vals[static_cast<size_t>(i)];
    rtx loc = RTVEC_ELT(c.arg_vector, i);
    if (invisible_reference_p(loc)) {
      rtx temp = copy;
      if (GET_CODE(copy) != REG) temp = copy_addr_to_reg(copy);
      if (equiv_worthy_p(copy)) record_fixed_equiv(map, temp, copy);
      map->reg_map.set(REGNO(XEXP(loc, 0)), temp);
    } else if (GET_CODE(loc) == MEM) {
      // Stored below, once the registers are bound.
    } else if (GET_CODE(loc) == REG) {
      bind_parm_register(map, loc, copy);
    } else if (GET_CODE(loc) == CONCAT) {
      machine_mode half = GET_MODE(XEXP(loc, 0));
      rtx locreal = gen_realpart(half, loc);
      rtx locimag = gen_imagpart(half, loc);
      rtx copyreal = gen_realpart(GET_MODE(locreal), copy);
      rtx copyimag = gen_imagpart(GET_MODE(locimag), copy);
      bind_parm_register(map, locreal, copyreal);
      bind_parm_register(map, locimag, copyimag);
    } else {
      fatal_insn("the saved home of a parameter is neither memory, a register nor a pair:", loc);
    }
  }
}

// Parameters in memory: the argument lands in the block standing for the
// callee's incoming arguments.
void store_memory_parms(inline_call &c) {
  int i = 0;
  for (tree formal = DECL_ARGUMENTS(c.fndecl); formal; formal = TREE_CHAIN(formal), i++) {
    rtx loc = RTVEC_ELT(c.arg_vector, i);
    if (GET_CODE(loc) != MEM || invisible_reference_p(loc)) continue;
    rtx note = emit_note(DECL_SOURCE_FILE(formal), DECL_SOURCE_LINE(formal));
    if (note) SET_RTX_INTEGRATED_P(note, true);
    rtx home = copy_and_subst_now(loc, &c.map);
    if (!memory_address_p(GET_MODE(home), XEXP(home, 0))) home = change_address(home, VOIDmode, XEXP(home, 0));
    store_expr(c.arg_trees[static_cast<size_t>(i)], home, 0);
  }
}

// Whether the function gives its value where the call expects it. A
// declaration of another type that conflicted with the definition leaves a
// call wanting a value of a function without one, or a value in memory of
// one that returns it in a register, or the other way round.
bool result_fits_call(tree fndecl, tree type, rtx struct_value_addr) {
  if (tree_mode(type) == VOIDmode) return true;
  rtx loc = DECL_RTL(DECL_RESULT(fndecl));
  if (loc == nullptr) return false;
  if (GET_CODE(loc) == MEM) return struct_value_addr != nullptr && aggregate_value_p(TREE_TYPE(DECL_RESULT(fndecl)));
  return struct_value_addr == nullptr;
}

// Where the value goes: the caller's block for a value in memory, the
// target (a register of the call's mode) for one in a register.
void bind_result(inline_call &c) {
  insn_copy_map *map = &c.map;
  tree fndecl = c.fndecl;
  rtx struct_value_addr = c.struct_value_addr;
  map->result_target = nullptr;
  rtx loc = DECL_RTL(DECL_RESULT(fndecl));
  if (tree_mode(c.type) == VOIDmode) {
    // No value.
  } else if (GET_CODE(loc) == MEM) {
    if (!struct_value_addr || !aggregate_value_p(TREE_TYPE(DECL_RESULT(fndecl))))
      fatal_insn("an inline function's value lives in memory but the call gives no place for it:", loc);
    rtx addr = XEXP(loc, 0);
    if (GET_CODE(addr) == REG) {
      rtx temp = force_reg(SImode, struct_value_addr);
      map->reg_map.set(REGNO(addr), temp);
      if (CONSTANT_P(struct_value_addr) ||
          (GET_CODE(struct_value_addr) == PLUS && XEXP(struct_value_addr, 0) == virtual_stack_vars_rtx &&
           GET_CODE(XEXP(struct_value_addr, 1)) == CONST_INT))
        record_fixed_equiv(map, temp, struct_value_addr);
    } else if (GET_CODE(addr) == MEM) {
      // The address itself is kept in memory: store the call's one there.
      emit_move_insn(copy_and_subst_now(addr, map), struct_value_addr);
    } else {
      fatal_insn("an inline function's value lives at an address of unknown form:", loc);
    }
  } else if (c.ignore) {
    // The value is not used.
  } else if (GET_CODE(loc) == REG) {
    machine_mode departing_mode = tree_mode(c.type);
    machine_mode arriving_mode = tree_mode(TREE_TYPE(DECL_RESULT(fndecl)));
    if (departing_mode == arriving_mode && complex_parts_share_word_p(departing_mode))
      // The body moves such a value into its register as one integer,
      // which a pair of part registers cannot take: it goes to a slot.
      c.target = assign_stack_temp(departing_mode, GET_MODE_SIZE(departing_mode), 1);
    else if (!c.target || GET_CODE(c.target) != REG || GET_MODE(c.target) != departing_mode)
      c.target = gen_reg_rtx(departing_mode);
    rtx reg_to_map = departing_mode == arriving_mode ? c.target : gen_rtx(SUBREG, arriving_mode, c.target, 0);
    if (REG_FUNCTION_VALUE_P(loc))
      map->result_target = reg_to_map;
    else
      map->reg_map.set(REGNO(loc), reg_to_map);
  }
}

// A copied insn that uses cc0 settles the constants of the insn that set
// it, then its own.
void settle_cc0_user(inline_call &c, rtx copy) {
  if (c.cc0_insn) try_constants(c.cc0_insn, &c.map);
  c.cc0_insn = nullptr;
  try_constants(copy, &c.map);
}

// An insn of the body: uses and sets of the return register are dropped
// when the value is not wanted, the static chain's set-up is replaced by
// its value.
rtx copy_body_insn(inline_call &c, rtx insn) {
  insn_copy_map *map = &c.map;
  rtx copy = nullptr;
  rtx pattern = PATTERN(insn);
  if (GET_CODE(pattern) == USE && GET_CODE(XEXP(pattern, 0)) == REG && REG_FUNCTION_VALUE_P(XEXP(pattern, 0)))
    return nullptr;
  rtx set = single_set(insn);
  if (!map->result_target && set && GET_CODE(SET_DEST(set)) == REG && REG_FUNCTION_VALUE_P(SET_DEST(set))) {
    // The value is not wanted: only a volatile source stays, or a
    // self-move that carries notes.
    if (volatile_refs_p(SET_SRC(set))) {
      copy = emit_insn(copy_rtx_and_substitute(pattern, map));
      rtx new_set = single_set(copy);
      if (!new_set) fatal_insn("a kept set of the return register is not a single set:", copy);
      SET_DEST(new_set) = gen_reg_rtx(GET_MODE(SET_DEST(new_set)));
    } else if (rtx_equal_p(SET_SRC(set), SET_DEST(set)) && REG_NOTES(insn)) {
      copy = emit_insn(copy_rtx_and_substitute(pattern, map));
    } else {
      return nullptr;
    }
  } else if (c.static_chain_value && set && GET_CODE(SET_DEST(set)) == REG &&
             rtx_equal_p(SET_DEST(set), static_chain_incoming_rtx)) {
    return nullptr;
  } else if (c.static_chain_value && set && rtx_equal_p(SET_SRC(set), static_chain_incoming_rtx)) {
    rtx newdest = copy_rtx_and_substitute(SET_DEST(set), map);
    copy = emit_insn(gen_rtx(SET, VOIDmode, newdest, c.static_chain_value));
    c.static_chain_value = nullptr;
  } else {
    copy = emit_insn(copy_rtx_and_substitute(pattern, map));
  }
  SET_RTX_INTEGRATED_P(copy, true);
  if (sets_cc0_p(PATTERN(copy))) {
    c.cc0_insn = copy;
  } else {
    settle_cc0_user(c, copy);
  }
  return copy;
}

// A jump of the body: a return becomes a jump to the end of the copy; a
// conditional jump whose direction is now known goes or stays for good.
rtx copy_body_jump(inline_call &c, rtx insn) {
  insn_copy_map *map = &c.map;
  rtx pattern;
  if (GET_CODE(PATTERN(insn)) == RETURN) {
    if (!c.local_return_label) c.local_return_label = gen_label_rtx();
    pattern = gen_jump(c.local_return_label);
  } else {
    pattern = copy_rtx_and_substitute(PATTERN(insn), map);
  }
  rtx copy = emit_jump_insn(pattern);
  SET_RTX_INTEGRATED_P(copy, true);
  settle_cc0_user(c, copy);
  // A conditional jump whose direction is now known.
  if (condjump_p(insn) && !simplejump_p(insn) && map->pc_value) {
    rtx setter = PREV_INSN(copy);
    if (setter && GET_CODE(setter) == INSN && sets_cc0_p(PATTERN(setter))) delete_insn(setter);
    if (map->pc_value == pc_rtx) {
      delete_insn(copy);
      copy = nullptr;
    } else {
      emit_barrier();
    }
  }
  return copy;
}

// A call of the body; it clobbers what the hard registers held. It counts
// as a call of the function it lands in, since it may leave by a nonlocal
// goto: the contours around it then get their receivers.
rtx copy_body_call(inline_call &c, rtx insn) {
  function_call_count++;
  insn_copy_map *map = &c.map;
  rtx pattern = copy_rtx_and_substitute(PATTERN(insn), map);
  rtx copy = emit_call_insn(pattern);
  CALL_INSN_FUNCTION_USAGE(copy) = copy_rtx_and_substitute(CALL_INSN_FUNCTION_USAGE(insn), map);
  SET_RTX_INTEGRATED_P(copy, true);
  settle_cc0_user(c, copy);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) map->const_equiv_map.erase(r);
  return copy;
}

// The body, from the first insn after the parameter set-up.
void copy_body(inline_call &c) {
  insn_copy_map *map = &c.map;
  for (rtx insn = FIRST_FUNCTION_INSN(c.header); insn; insn = NEXT_INSN(insn)) {
    rtx copy = nullptr;
    map->orig_asm_operands_vector = nullptr;
    switch (GET_CODE(insn)) {
      case INSN:
        copy = copy_body_insn(c, insn);
        break;
      case JUMP_INSN:
        copy = copy_body_jump(c, insn);
        break;
      case CALL_INSN:
        copy = copy_body_call(c, insn);
        break;
      case CODE_LABEL:
        copy = emit_label(copied_label(map, insn));
        LABEL_NAME(copy) = LABEL_NAME(insn);
        map->equiv_age++;
        break;
      case BARRIER:
        copy = emit_barrier();
        break;
      case NOTE: {
        int kind = NOTE_LINE_NUMBER(insn);
        if (kind != NOTE_INSN_FUNCTION_END && kind != NOTE_INSN_FUNCTION_BEG && kind != NOTE_INSN_DELETED)
          copy = emit_note(NOTE_SOURCE_FILE(insn), kind);
        break;
      }
      default:
        fatal_insn("an element of unknown kind in the chain of an inline function:", insn);
    }
    if (copy) SET_RTX_INTEGRATED_P(copy, true);
    map->insn_map.set(INSN_UID(insn), copy);
  }
}

// Register notes, with only the always-valid equivalences.
void copy_body_notes(inline_call &c) {
  insn_copy_map *map = &c.map;
  map->equiv_age++;
  for (rtx insn = FIRST_FUNCTION_INSN(c.header); insn; insn = NEXT_INSN(insn)) {
    rtx_code code = GET_CODE(insn);
    if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
    rtx copy = map->insn_map[INSN_UID(insn)];
    if (!copy || !REG_NOTES(insn)) continue;
    rtx notes = copy_and_subst_now(REG_NOTES(insn), map);
    REG_NOTES(copy) = drop_dangling_insn_notes(notes);
  }
}

// The callee's declarations, re-created in the inner level; both levels
// closed.
void recreate_declarations(inline_call &c) {
  tree fndecl = c.fndecl;
  inline_function_decl = fndecl;
  integrate_parm_decls(DECL_ARGUMENTS(fndecl), &c.map, c.arg_vector);
  integrate_decl_tree(ORIGINAL_DECL_INITIAL(c.header), 0, &c.map);
  inline_function_decl = nullptr;

  expand_end_bindings(getdecls(), 1, 1);
  tree block = poplevel(1, 1, 0);
  if (block) BLOCK_ABSTRACT_ORIGIN(block) = DECL_ABSTRACT_ORIGIN(fndecl) ? DECL_ABSTRACT_ORIGIN(fndecl) : fndecl;
  poplevel(0, 0, 0);
  emit_line_note(input_filename, lineno);
}

}  // namespace

// Expands a call of FNDECL with arguments PARMS inline: copies the saved
// insn chain (DECL_SAVED_INSNS) into the current function with fresh
// registers and labels, binds the parameters to the argument values,
// substitutes known constants (global_const_equiv_map during the copy),
// and re-creates the callee's declarations in a new binding level. TARGET
// is where the value is wanted and IGNORE says it is not; a structure
// value goes to STRUCT_VALUE_ADDR. Returns the rtx holding the result, or
// the failure value of inline_call_failed when the result or argument
// types do not fit the saved function (the caller then emits a real call).
// Fatal on a saved header with too few registers.
rtx expand_inline_function(tree fndecl, tree parms, rtx target, int ignore, tree type, rtx struct_value_addr) {
  inline_call c{fndecl, parms, target, ignore, type, struct_value_addr};
  c.header = DECL_SAVED_INSNS(fndecl);
  c.max_regno = MAX_REGNUM(c.header) + 3;
  if (c.max_regno < FIRST_PSEUDO_REGISTER)
    fatal_insn("the saved header of an inline function has too few registers:", c.header);
  c.nargs = list_length(DECL_ARGUMENTS(fndecl));
  if (!result_fits_call(fndecl, type, struct_value_addr)) return inline_call_failed();
  if (!arguments_match(fndecl, parms)) return inline_call_failed();

  // The outer level keeps the call's scope, the inner one receives the
  // re-created declarations.
  pushlevel(0);
  pushlevel(0);
  expand_start_bindings(0);
  c.arg_vector = ORIGINAL_ARG_VECTOR(c.header);
  compute_arguments(c);
  set_up_maps(c);
  take_callee_needs(c);
  bind_register_parms(c);
  store_memory_parms(c);
  bind_result(c);

  rtx header = c.header;
  // A new label for each of the callee's own label numbers; those of the
  // functions compiled in the middle of it are not in its body.
  for_each_own_label(FIRST_LABELNO(header), LAST_LABELNO(header), saved_nested_label_ranges(header),
                     [&c](int n) { c.map.label_map.set(n, gen_label_rtx()); });
  emit_queue();
  do_pending_stack_adjust();
  global_const_equiv_map = &c.map.const_equiv_map;
  global_const_equiv_map_size = c.map.const_equiv_map_size;
  if (FUNCTION_FLAGS(header) & FUNCTION_FLAGS_CALLS_ALLOCA) emit_stack_save(SAVE_BLOCK, &c.stack_save, nullptr);

  copy_body(c);
  copy_body_notes(c);
  if (c.local_return_label) emit_label(c.local_return_label);
  if (FUNCTION_FLAGS(header) & FUNCTION_FLAGS_CALLS_ALLOCA) emit_stack_restore(SAVE_BLOCK, c.stack_save, nullptr);
  recreate_declarations(c);

  global_const_equiv_map = nullptr;
  global_const_equiv_map_size = 0;

  if (struct_value_addr) {
    machine_mode mode = tree_mode(type);
    rtx result = gen_rtx(MEM, mode, memory_address(mode, struct_value_addr));
    set_rtx_flag(result, RTX_S_FLAG, true);
    return result;
  }
  return c.target;
}

void integrate_parm_decls(tree parms, insn_copy_map *map, rtvec arg_vector) {
  int i = 0;
  for (tree tail = parms; tail; tail = TREE_CHAIN(tail), i++) {
    tree decl = build_decl(VAR_DECL, DECL_NAME(tail), TREE_TYPE(tail));
    rtx new_decl_rtl = copy_rtx_and_substitute(RTVEC_ELT(arg_vector, i), map);
    TREE_USED(decl) = 1;
    DECL_ABSTRACT_ORIGIN(decl) = tail;
    DECL_SOURCE_FILE(decl) = DECL_SOURCE_FILE(tail);
    DECL_SOURCE_LINE(decl) = DECL_SOURCE_LINE(tail);
    pushdecl(decl);
    subst_constants_now(&new_decl_rtl, map);
    DECL_RTL(decl) = new_decl_rtl;
  }
}

void integrate_decl_tree(tree let, int level, insn_copy_map *map) {
  if (!let) return;
  if (level > 0) pushlevel(0);

  for (tree t = BLOCK_VARS(let); t; t = TREE_CHAIN(t)) {
    push_obstacks_nochange();
    saveable_allocation();
    tree d = copy_node(t);
    pop_obstacks();
    if (DECL_RTL(t)) DECL_RTL(d) = copy_and_subst_now(DECL_RTL(t), map);
    TREE_USED(d) = 1;
    if (DECL_LANG_SPECIFIC(d)) copy_lang_decl(d);
    if (!(DECL_EXTERNAL(t) && TREE_PUBLIC(t))) DECL_ABSTRACT_ORIGIN(d) = t;
    if (pushdecl(d) == d) DECL_ABSTRACT_ORIGIN(d) = t;
  }

  for (tree sub = BLOCK_SUBBLOCKS(let); sub; sub = BLOCK_CHAIN(sub)) integrate_decl_tree(sub, level + 1, map);

  if (level > 0) {
    tree node = poplevel(1, 0, 0);
    if (node) {
      TREE_USED(node) = TREE_USED(let);
      BLOCK_ABSTRACT_ORIGIN(node) = let;
    }
  }
}

}  // namespace compiler
