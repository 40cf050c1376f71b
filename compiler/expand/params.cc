// Incoming parameters: where each arrives (a register or a slot of the
// caller's argument block), where it lives during the function, the size
// of the argument block, the bytes the function pops, and whether values
// of a type come back in memory.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"

namespace compiler {

CUMULATIVE_ARGS current_function_args_info;

namespace {

// The type a parameter is passed in (after the default promotions).
tree passed_type(tree parm) { return DECL_INITIAL(parm); }

void add_size(args_size *to, tree size) {
  if (TREE_CODE(size) == INTEGER_CST)
    to->constant += TREE_INT_CST_LOW(size);
  else
    to->var = to->var == nullptr ? size : size_binop(PLUS_EXPR, to->var, size);
}

}  // namespace

rtx args_size_rtx(const args_size &s) {
  if (s.var == nullptr) return gen_int(s.constant);
  return expand_expr(size_binop(PLUS_EXPR, s.var, size_int(static_cast<unsigned>(s.constant))), nullptr, VOIDmode, 0);
}

int aggregate_value_p(tree exp) {
  tree type = TREE_CODE_CLASS(TREE_CODE(exp)) == 't' ? exp : TREE_TYPE(exp);
  auto mode = static_cast<machine_mode>(TYPE_MODE(type));
  if (mode == BLKmode) return 1;
  if (int_size_in_bytes(type) > 12) return 1;
  if (flag_pcc_struct_return && (AGGREGATE_TYPE_P(type) || TREE_CODE(type) == SET_TYPE)) return 1;
  int regno = GET_MODE_CLASS(mode) == MCLASS_FLOAT && (target_flags & MASK_FLOAT_RETURNS) ? FIRST_STACK_REG : 0;
  int nregs = regno >= FIRST_STACK_REG && regno < FIRST_STACK_REG + 8 ? 1 : (GET_MODE_SIZE(mode) + 3) / 4;
  for (int i = 0; i < nregs; i++)
    if (!call_used_regs[regno + i]) return 1;
  return 0;
}

void pad_to_arg_alignment(args_size *offset_ptr, int boundary) {
  int boundary_in_bytes = boundary / 8;
  if (boundary <= 8) return;
  if (offset_ptr->var != nullptr) {
    offset_ptr->var = round_up(size_binop(PLUS_EXPR, offset_ptr->var, size_int(offset_ptr->constant)), boundary_in_bytes);
    offset_ptr->constant = 0;
  } else {
    unsigned c = static_cast<unsigned>(offset_ptr->constant);
    unsigned b = static_cast<unsigned>(boundary_in_bytes);
    offset_ptr->constant = static_cast<int>((c + b - 1) / b * b);
  }
}

namespace {

// The size in bytes of an argument of TYPE (of PASSED_MODE when there is no
// type) when it is a constant below 2^28 bytes, so that rounding it in an
// int gives what rounding the size tree gives; else -1.
int small_constant_arg_size(tree type, machine_mode passed_mode) {
  if (type == nullptr) return GET_MODE_SIZE(passed_mode);
  if (type == error_mark_node) return 0;
  tree bits = TYPE_SIZE(TYPE_MAIN_VARIANT(type));
  if (bits == nullptr || TREE_CODE(bits) != INTEGER_CST || TREE_INT_CST_HIGH(bits) != 0 ||
      TREE_INT_CST_LOW(bits) >= (1u << 31))
    return -1;
  return static_cast<int>((TREE_INT_CST_LOW(bits) + 7) / 8);
}

}  // namespace

// A constant size is rounded in an int: every argument of every call comes
// here, and the trees of a rounded size would stay until the end of the
// statement, which for the cleanups run at the exits of a block is the
// whole block.
void locate_and_pad_parm(machine_mode passed_mode, tree type, int, tree, args_size *initial_offset_ptr,
                         args_size *offset_ptr, args_size *arg_size_ptr) {
  int bytes = small_constant_arg_size(type, passed_mode);
  if (bytes >= 0) {
    pad_to_arg_alignment(initial_offset_ptr, 32);
    *offset_ptr = *initial_offset_ptr;
    if (passed_mode != BLKmode) bytes = (bytes + 1) / 2 * 2;
    if (bytes * 8 % 32 != 0) bytes = (bytes + 3) / 4 * 4;
    arg_size_ptr->constant = bytes;
    arg_size_ptr->var = nullptr;
    return;
  }
  tree sizetree = type != nullptr ? size_in_bytes(type) : size_int(GET_MODE_SIZE(passed_mode));
  pad_to_arg_alignment(initial_offset_ptr, 32);
  *offset_ptr = *initial_offset_ptr;
  if (passed_mode != BLKmode) sizetree = round_up(sizetree, 2);
  if (TREE_CODE(sizetree) != INTEGER_CST || (TREE_INT_CST_LOW(sizetree) * 8) % 32 != 0)
    sizetree = round_up(sizetree, 4);
  arg_size_ptr->constant = 0;
  arg_size_ptr->var = nullptr;
  add_size(arg_size_ptr, sizetree);
}

namespace {

// What the parameters of one function share while they are placed.
struct parms_state {
  tree fndecl;
  int second_time;
  CUMULATIVE_ARGS args_so_far;
  args_size stack_args_size{0, nullptr};
  // Old-style variable arguments: the last parameter is __builtin_va_alist.
  bool hide_last_arg = false;
  // Conversions of promoted parameters, emitted after all the moves.
  rtx conversion_insns = nullptr;
  rtx internal_arg_pointer = nullptr;
  int nparmregs = 0;
  // The hidden parameter with the address of a value returned in memory.
  tree function_result_decl = nullptr;
};

// Where one parameter arrives and where its stack slot is.
struct parm_place {
  tree passed;  // the type it is passed in
  tree nominal;  // the type it has in the function
  machine_mode passed_mode;
  machine_mode nominal_mode;
  bool by_reference;
  bool is_hidden_va;
  int last_named;
  rtx entry_parm;
  rtx stack_parm;
};

// Recognises old-style variable arguments and stdarg, chooses the internal
// argument pointer, adds the hidden result parameter and starts the tables;
// answers the parameter chain to place.
tree start_parms(parms_state &st) {
  tree fntype = TREE_TYPE(st.fndecl);
  tree fnargs = DECL_ARGUMENTS(st.fndecl);
  if (current_function_varargs) {
    tree last = tree_last(fnargs);
    if (last != nullptr && DECL_NAME(last) != nullptr &&
        std::strcmp(IDENTIFIER_POINTER(DECL_NAME(last)), "__builtin_va_alist") == 0)
      st.hide_last_arg = true;
  }
  current_function_stdarg = TYPE_ARG_TYPES(fntype) != nullptr &&
                            TREE_VALUE(tree_last(TYPE_ARG_TYPES(fntype))) != void_type_node;

  if (fixed_regs[ARG_POINTER_REGNUM] || st.second_time)
    st.internal_arg_pointer = virtual_incoming_args_rtx;
  else
    st.internal_arg_pointer = copy_to_reg(virtual_incoming_args_rtx);
  current_function_internal_arg_pointer = st.internal_arg_pointer;

  st.nparmregs = list_length(fnargs) + LAST_VIRTUAL_REGISTER + 1;
  if (aggregate_value_p(DECL_RESULT(st.fndecl))) {
    // The caller passes the address where it wants the value.
    tree type = build_pointer_type(TREE_TYPE(fntype));
    st.function_result_decl = build_decl(PARM_DECL, nullptr, type);
    DECL_INITIAL(st.function_result_decl) = type;
    TREE_CHAIN(st.function_result_decl) = fnargs;
    fnargs = st.function_result_decl;
  }

  if (!st.second_time) {
    parm_reg_stack_loc = reinterpret_cast<rtx *>(savealloc(st.nparmregs * sizeof(rtx)));
    std::memset(parm_reg_stack_loc, 0, st.nparmregs * sizeof(rtx));
    max_parm_reg = LAST_VIRTUAL_REGISTER + 1;
  }
  init_cumulative_args(&st.args_so_far, fntype, nullptr);
  current_function_pretend_args_size = 0;
  return fnargs;
}

// Finds the types and modes of a parameter, where it arrives and its stack
// slot, and advances over it; answers false for a parameter of no mode,
// which has its RTL already.
bool locate_parm(tree parm, parms_state &st, parm_place &p) {
  p.passed = passed_type(parm);
  p.nominal = TREE_TYPE(parm);
  p.passed_mode = static_cast<machine_mode>(TYPE_MODE(p.passed));
  p.nominal_mode = static_cast<machine_mode>(TYPE_MODE(p.nominal));
  if (p.nominal_mode == VOIDmode) {
    DECL_INCOMING_RTL(parm) = DECL_RTL(parm) = const0_rtx;
    return false;
  }
  if (DECL_TRANSPARENT_UNION(parm) || TYPE_TRANSPARENT_UNION(p.passed)) {
    p.passed = TREE_TYPE(TYPE_FIELDS(p.passed));
    p.passed_mode = static_cast<machine_mode>(TYPE_MODE(p.passed));
  }

  p.by_reference = false;
  if ((TREE_CODE(TYPE_SIZE(p.passed)) != INTEGER_CST && contains_placeholder_p(TYPE_SIZE(p.passed))) ||
      TREE_ADDRESSABLE(p.passed)) {
    p.passed = p.nominal = build_pointer_type(p.passed);
    p.passed_mode = p.nominal_mode = SImode;
    p.by_reference = true;
  }

  p.is_hidden_va = st.hide_last_arg && TREE_CHAIN(parm) == nullptr;
  p.entry_parm = p.is_hidden_va ? nullptr : function_arg(&st.args_so_far, p.passed_mode, p.passed, !p.last_named);
  args_size stack_offset{}, arg_size{};
  locate_and_pad_parm(p.passed_mode, p.passed, p.entry_parm != nullptr, st.fndecl, &st.stack_args_size,
                      &stack_offset, &arg_size);

  p.stack_parm = nullptr;
  if (!st.second_time) {
    rtx offset_rtx = args_size_rtx(stack_offset);
    rtx addr = offset_rtx == const0_rtx ? st.internal_arg_pointer
                                        : gen_rtx(PLUS, SImode, st.internal_arg_pointer, offset_rtx);
    p.stack_parm = gen_rtx(MEM, p.passed_mode, addr);
    set_rtx_flag(p.stack_parm, RTX_S_FLAG, AGGREGATE_TYPE_P(TREE_TYPE(parm)));
  }

  if (TREE_CODE(TYPE_SIZE(p.passed)) != INTEGER_CST || TREE_ADDRESSABLE(p.passed)) p.entry_parm = nullptr;
  if (p.entry_parm == nullptr) p.entry_parm = p.stack_parm;
  if (!st.second_time) DECL_INCOMING_RTL(parm) = p.entry_parm;

  if (p.entry_parm == p.stack_parm) {
    // Parameters past frame_size_limit bytes are refused; the offsets of
    // the stack's parameters then stop growing.
    if (std::int64_t{st.stack_args_size.constant} + arg_size.constant > frame_size_limit)
      report_frame_too_large();
    else
      st.stack_args_size.constant += arg_size.constant;
    if (arg_size.var != nullptr) add_size(&st.stack_args_size, arg_size.var);
  } else {
    p.stack_parm = nullptr;
  }

  function_arg_advance(&st.args_so_far, p.passed_mode, p.passed, !p.last_named);
  return true;
}

// A parameter of block mode lives in its stack slot; one that arrives in
// registers is stored there.
void home_block_parm(tree parm, parm_place &p) {
  if (GET_CODE(p.entry_parm) == REG) {
    if (p.stack_parm == nullptr) {
      int size = (int_size_in_bytes(TREE_TYPE(parm)) + 3) / 4 * 4;
      p.stack_parm = assign_stack_local(GET_MODE(p.entry_parm), size, 0);
      set_rtx_flag(p.stack_parm, RTX_S_FLAG, true);
      if (TREE_READONLY(parm)) set_rtx_flag(p.stack_parm, RTX_U_FLAG, true);
    }
    move_block_from_reg(REGNO(p.entry_parm), validize_mem(p.stack_parm),
                        (int_size_in_bytes(TREE_TYPE(parm)) + 3) / 4, int_size_in_bytes(TREE_TYPE(parm)));
  }
  DECL_RTL(parm) = p.stack_parm;
}

// Records the stack home of a parameter's pseudo register (of both halves
// of a complex one), growing the table as needed.
void record_parm_stack_home(rtx parmreg, rtx stack_parm, parms_state &st) {
  bool pair = GET_CODE(parmreg) == CONCAT;
  int regno = pair ? std::max(REGNO(XEXP(parmreg, 0)), REGNO(XEXP(parmreg, 1))) : REGNO(parmreg);
  if (regno >= st.nparmregs) {
    int new_count = regno + 5;
    rtx *new_table = reinterpret_cast<rtx *>(savealloc(new_count * sizeof(rtx)));
    std::memcpy(new_table, parm_reg_stack_loc, st.nparmregs * sizeof(rtx));
    std::memset(new_table + st.nparmregs, 0, (new_count - st.nparmregs) * sizeof(rtx));
    parm_reg_stack_loc = new_table;
    st.nparmregs = new_count;
  }
  if (pair) {
    machine_mode submode = GET_MODE(XEXP(parmreg, 0));
    parm_reg_stack_loc[REGNO(gen_realpart(submode, parmreg))] = stack_parm ? gen_realpart(submode, stack_parm) : nullptr;
    parm_reg_stack_loc[REGNO(gen_imagpart(submode, parmreg))] = stack_parm ? gen_imagpart(submode, stack_parm) : nullptr;
  } else {
    parm_reg_stack_loc[regno] = stack_parm;
  }
}

// Whether a parameter stays in memory: not optimising a non-register
// parameter, side effects, its address taken.
bool parm_stays_in_memory(tree parm, tree fndecl) {
  return (obey_regdecls && !DECL_REGISTER(parm) && !DECL_INLINE(fndecl)) || TREE_SIDE_EFFECTS(parm) ||
         TREE_ADDRESSABLE(parm);
}

// The parameter lives in a pseudo register: PARM's rtl becomes a new pseudo
// (or memory through it when passed by reference), loaded from its incoming
// place P.entry_parm, converted from the passed mode by insns added to
// ST.conversion_insns when the modes differ.  A by-reference scalar that
// may stay out of memory is copied into a register of its own.  Records the
// stack home, notes the load as equivalent to the incoming stack slot, and
// marks a pointer parameter's register.
void home_parm_in_register(tree parm, parms_state &st, parm_place &p) {
  rtx parmreg = gen_reg_rtx(p.nominal_mode);
  set_rtx_flag(parmreg, RTX_V_FLAG, true);  // a user variable
  if (p.by_reference)
    DECL_RTL(parm) = gen_rtx(MEM, static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(p.passed))), parmreg);
  else
    DECL_RTL(parm) = parmreg;

  bool conversion = false;
  if (p.nominal_mode != p.passed_mode) {
    rtx tempreg = gen_reg_rtx(GET_MODE(p.entry_parm));
    emit_move_insn(tempreg, validize_mem(p.entry_parm));
    push_to_sequence(st.conversion_insns);
    tempreg = convert_to_mode(p.nominal_mode, tempreg, TREE_UNSIGNED(TREE_TYPE(parm)));
    expand_assignment(parm, make_tree(p.nominal, tempreg), 0, 0);
    st.conversion_insns = get_insns();
    end_sequence();
    conversion = true;
  } else {
    emit_move_insn(parmreg, validize_mem(p.entry_parm));
  }

  if (p.by_reference && TYPE_MODE(TREE_TYPE(p.passed)) != BLKmode && !parm_stays_in_memory(parm, st.fndecl)) {
    rtx copy = gen_reg_rtx(static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(p.passed))));
    emit_move_insn(copy, DECL_RTL(parm));
    DECL_RTL(parm) = copy;
    p.stack_parm = nullptr;
  }

  record_parm_stack_home(parmreg, p.stack_parm, st);

  if (!conversion && p.nominal_mode == p.passed_mode && GET_CODE(p.entry_parm) == MEM &&
      p.stack_parm == p.entry_parm && reg_mentioned_p(virtual_incoming_args_rtx, XEXP(p.entry_parm, 0))) {
    rtx last = get_last_insn();
    if (last != nullptr && GET_CODE(last) == INSN) {
      rtx note = gen_rtx(EXPR_LIST, VOIDmode, p.entry_parm, REG_NOTES(last));
      PUT_REG_NOTE_KIND(note, REG_EQUIV);
      REG_NOTES(last) = note;
    }
  }
  if (POINTER_TYPE_P(TREE_TYPE(parm))) mark_reg_pointer(parmreg);
}

// The parameter lives in the stack: converted and copied to a slot of the
// function's frame unless it already lives where it arrived.
void home_parm_in_stack(tree parm, parms_state &st, parm_place &p) {
  if (p.passed_mode != p.nominal_mode) {
    rtx tempreg = gen_reg_rtx(GET_MODE(p.entry_parm));
    emit_move_insn(tempreg, validize_mem(p.entry_parm));
    push_to_sequence(st.conversion_insns);
    p.entry_parm = convert_to_mode(p.nominal_mode, tempreg, TREE_UNSIGNED(TREE_TYPE(parm)));
    st.conversion_insns = get_insns();
    end_sequence();
  }
  if (p.entry_parm != p.stack_parm) {
    if (p.stack_parm == nullptr) {
      p.stack_parm = assign_stack_local(GET_MODE(p.entry_parm), GET_MODE_SIZE(GET_MODE(p.entry_parm)), 0);
      set_rtx_flag(p.stack_parm, RTX_S_FLAG, AGGREGATE_TYPE_P(TREE_TYPE(parm)));
    }
    if (p.passed_mode != p.nominal_mode) {
      push_to_sequence(st.conversion_insns);
      emit_move_insn(validize_mem(p.stack_parm), validize_mem(p.entry_parm));
      st.conversion_insns = get_insns();
      end_sequence();
    } else {
      emit_move_insn(validize_mem(p.stack_parm), validize_mem(p.entry_parm));
    }
  }
  DECL_RTL(parm) = p.stack_parm;
}

// Chooses where a located parameter lives during the function and moves it
// there.
void home_parm(tree parm, parms_state &st, parm_place &p) {
  if (p.stack_parm != nullptr &&
      ((GET_MODE_BITSIZE(p.nominal_mode) > 32 && align_double_p() && p.nominal_mode == DFmode) ||
       (p.nominal_mode != BLKmode && p.nominal_mode != p.passed_mode)))
    p.stack_parm = nullptr;

  if (p.entry_parm != nullptr && GET_CODE(p.entry_parm) == REG && !p.is_hidden_va)
    emit_insn(gen_rtx(USE, GET_MODE(p.entry_parm), p.entry_parm));

  if (p.nominal_mode == BLKmode)
    home_block_parm(parm, p);
  else if (!(parm_stays_in_memory(parm, st.fndecl) || (flag_float_store && TREE_CODE(TREE_TYPE(parm)) == REAL_TYPE)) ||
           p.by_reference || parm == st.function_result_decl)
    home_parm_in_register(parm, st, p);
  else
    home_parm_in_stack(parm, st, p);

  if (parm == st.function_result_decl) {
    tree result = DECL_RESULT(st.fndecl);
    DECL_RTL(result) = gen_rtx(MEM, static_cast<machine_mode>(DECL_MODE(result)), DECL_RTL(parm));
    set_rtx_flag(DECL_RTL(result), RTX_S_FLAG, AGGREGATE_TYPE_P(TREE_TYPE(result)));
  }
  if (TREE_THIS_VOLATILE(parm)) set_rtx_flag(DECL_RTL(parm), RTX_V_FLAG, true);
  if (TREE_READONLY(parm)) set_rtx_flag(DECL_RTL(parm), RTX_U_FLAG, true);
}

// Emits the conversions and sets the function's argument-block figures.
void finish_parms(parms_state &st) {
  if (!st.second_time) {
    emit_insns(st.conversion_insns);
    max_parm_reg = max_reg_num();
    last_parm_insn = get_last_insn();
  }

  current_function_args_size = static_cast<int>((static_cast<unsigned>(st.stack_args_size.constant) + 3) / 4 * 4);
  current_function_arg_offset_rtx = args_size_rtx(st.stack_args_size);
  current_function_pops_args = dov_return_pops_args(st.fndecl, TREE_TYPE(st.fndecl), current_function_args_size);
  if (!st.hide_last_arg) current_function_args_info = st.args_so_far;
  current_function_return_rtx = DECL_RTL(DECL_RESULT(st.fndecl));
}

}  // namespace

void assign_parms(tree fndecl, int second_time) {
  parms_state st;
  st.fndecl = fndecl;
  st.second_time = second_time;
  tree fnargs = start_parms(st);

  for (tree parm = fnargs; parm != nullptr; parm = TREE_CHAIN(parm)) {
    parm_place p{};
    p.last_named = (TREE_CHAIN(parm) == nullptr || DECL_NAME(TREE_CHAIN(parm)) == nullptr) &&
                   (current_function_varargs || current_function_stdarg);
    if (TREE_TYPE(parm) == error_mark_node || TREE_CODE(parm) != PARM_DECL || passed_type(parm) == nullptr) {
      DECL_RTL(parm) = DECL_INCOMING_RTL(parm) = gen_rtx(MEM, BLKmode, const0_rtx);
      TREE_USED(parm) = 1;
      continue;
    }
    if (st.hide_last_arg && p.last_named) current_function_args_info = st.args_so_far;
    if (!locate_parm(parm, st, p) || second_time) continue;
    home_parm(parm, st, p);
  }

  finish_parms(st);
}

int max_parm_reg_num() { return max_parm_reg; }

rtx get_first_nonparm_insn() {
  if (last_parm_insn != nullptr) return NEXT_INSN(last_parm_insn);
  return get_insns();
}

rtx get_first_block_beg() {
  for (rtx insn = last_parm_insn; insn != nullptr; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_BEG) return insn;
  fatal_insn("no block-begin note after the parameters", nullptr);
}

}  // namespace compiler
