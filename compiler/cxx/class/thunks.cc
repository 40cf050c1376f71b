// Virtual-table thunks: with -fvtable-thunks an entry that must adjust the
// object pointer points to a small function that adds the adjustment and
// jumps to the real function. Each thunk is compiled through a short
// back-end pipeline of its own: no jump optimisation, no CSE, no loop or
// combine pass, no prologue or epilogue.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/regalloc.h"

namespace compiler {

namespace {

// The adjustment of a thunk, kept in its frame-size field.
int &thunk_delta(tree thunk) { return DECL_FRAME_SIZE(thunk); }

// While a thunk that computes its target is compiled, the registers a
// caller expects preserved (no prologue saves them) and those that carry
// arguments to the target are withheld from the allocators.
class withheld_registers {
 public:
  withheld_registers(const rtx *carriers, int count) {
    std::copy(std::begin(fixed_regs), std::end(fixed_regs), saved_fixed_);
    std::copy(std::begin(call_fixed_regs), std::end(call_fixed_regs), saved_call_fixed_);
    std::copy(std::begin(call_used_regs), std::end(call_used_regs), saved_call_used_);
    saved_fixed_set_ = fixed_reg_set;
    saved_call_fixed_set_ = call_fixed_reg_set;
    saved_call_used_set_ = call_used_reg_set;
    saved_non_fixed_ = n_non_fixed_regs;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (!call_used_regs[r]) withhold(r);
    for (int i = 0; i < count; i++)
      if (GET_CODE(carriers[i]) == REG && REGNO(carriers[i]) < FIRST_PSEUDO_REGISTER)
        for (int k = 0; k < hard_regno_nregs(REGNO(carriers[i]), GET_MODE(carriers[i])); k++)
          withhold(static_cast<int>(REGNO(carriers[i])) + k);
  }
  withheld_registers(const withheld_registers &) = delete;
  withheld_registers &operator=(const withheld_registers &) = delete;
  ~withheld_registers() {
    std::copy(std::begin(saved_fixed_), std::end(saved_fixed_), fixed_regs);
    std::copy(std::begin(saved_call_fixed_), std::end(saved_call_fixed_), call_fixed_regs);
    std::copy(std::begin(saved_call_used_), std::end(saved_call_used_), call_used_regs);
    fixed_reg_set = saved_fixed_set_;
    call_fixed_reg_set = saved_call_fixed_set_;
    call_used_reg_set = saved_call_used_set_;
    n_non_fixed_regs = saved_non_fixed_;
  }

 private:
  static void withhold(int r) {
    if (r >= FIRST_PSEUDO_REGISTER || fixed_regs[r]) return;
    fixed_regs[r] = call_fixed_regs[r] = call_used_regs[r] = 1;
    n_non_fixed_regs--;
    fixed_reg_set |= 1u << r;
    call_fixed_reg_set |= 1u << r;
    call_used_reg_set |= 1u << r;
  }
  char saved_fixed_[FIRST_PSEUDO_REGISTER];
  char saved_call_fixed_[FIRST_PSEUDO_REGISTER];
  char saved_call_used_[FIRST_PSEUDO_REGISTER];
  HARD_REG_SET saved_fixed_set_;
  HARD_REG_SET saved_call_fixed_set_;
  HARD_REG_SET saved_call_used_set_;
  int saved_non_fixed_;
};

// The body of a virtual-call thunk: the object pointer, which points to an
// object of FUNCTION's class, is converted to the base whose table holds
// FUNCTION's slot; the entry found there gives the function to jump to and
// (without -fvtable-thunks) the adjustment that the object pointer takes.
void expand_virtual_call_jump(tree function, rtx this_rtx, rtx this_reg_rtx) {
  tree klass = DECL_CLASS_CONTEXT(function);
  tree binfo = get_binfo(DECL_CONTEXT(function), klass, 0);
  rtx this_value = copy_to_mode_reg(SImode, this_rtx);
  tree object = make_tree(build_pointer_type(klass), this_value);
  tree holder = save_expr(convert_pointer_to_real(binfo && binfo != error_mark_node ? binfo : DECL_CONTEXT(function),
                                                  object));
  tree adjusted = holder;
  tree entry = build_vfn_ref(&adjusted, build_indirect_ref(holder, nullptr), DECL_VINDEX(function));
  my_friendly_assert(entry != error_mark_node && adjusted != error_mark_node, 213);
  rtx target = force_reg(SImode, expand_expr(entry, nullptr, VOIDmode, 0));
  rtx new_this = expand_expr(adjusted, nullptr, VOIDmode, 0);
  emit_move_insn(this_rtx, new_this);
  if (this_reg_rtx) emit_insn(gen_rtx(USE, VOIDmode, this_reg_rtx));
  emit_indirect_jump(target);
}

// The thunk already declared under the name THUNK_ID, or null; a
// declaration of anything else under that name is reported and forgotten.
tree declared_thunk(tree thunk_id) {
  tree thunk = IDENTIFIER_GLOBAL_VALUE(thunk_id);
  if (thunk && TREE_CODE(thunk) != THUNK_DECL) {
    error_with_decl(thunk, "implementation-reserved name `%s' used");
    IDENTIFIER_GLOBAL_VALUE(thunk_id) = thunk = NULL_TREE;
  }
  return thunk;
}

}  // namespace

const char *thunk_printable_name(tree) { return "<thunk function>"; }

tree make_thunk(tree function, int delta) {
  if (TREE_CODE(function) != ADDR_EXPR) abort();
  tree func_decl = TREE_OPERAND(function, 0);
  if (TREE_CODE(func_decl) != FUNCTION_DECL) abort();
  const char *func_name = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(func_decl));
  // The delta is added to the object pointer; a positive one is spelled
  // with an n. Negating the delta is done in wide arithmetic.
  std::string name;
  if (delta <= 0)
    name = "__thunk_" + std::to_string(-static_cast<long long>(delta)) + "_" + func_name;
  else
    name = "__thunk_n" + std::to_string(delta) + "_" + func_name;
  tree thunk_id = get_identifier(name.c_str());
  tree thunk = declared_thunk(thunk_id);
  if (!thunk) {
    push_obstacks_nochange();
    end_temporary_allocation();
    thunk = build_decl(FUNCTION_DECL, thunk_id, TREE_TYPE(func_decl));
    DECL_RESULT(thunk) = build_decl(RESULT_DECL, NULL_TREE, TYPE_MAIN_VARIANT(vtable_entry_type));
    TREE_READONLY(thunk) = TREE_READONLY(vtable_entry_type);
    TREE_THIS_VOLATILE(thunk) = TREE_THIS_VOLATILE(vtable_entry_type);
    make_function_rtl(thunk);
    TREE_SET_CODE(thunk, THUNK_DECL);
    DECL_INITIAL(thunk) = function;
    thunk_delta(thunk) = delta;
    // File scope, where the end of the unit finds it.
    pushdecl_top_level(thunk);
    pop_obstacks();
  }
  return thunk;
}

tree make_virtual_call_thunk(tree function) {
  std::string name = std::string("__vcall_") + IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(function));
  tree thunk_id = get_identifier(name.c_str());
  tree thunk = declared_thunk(thunk_id);
  if (!thunk) {
    push_obstacks_nochange();
    end_temporary_allocation();
    thunk = build_decl(FUNCTION_DECL, thunk_id, TREE_TYPE(function));
    DECL_RESULT(thunk) = build_decl(RESULT_DECL, NULL_TREE, TREE_TYPE(TREE_TYPE(function)));
    make_function_rtl(thunk);
    TREE_SET_CODE(thunk, THUNK_DECL);
    DECL_INITIAL(thunk) = build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(function)), function);
    THUNK_DELTA(thunk) = 0;
    THUNK_VIRTUAL_CALL_P(thunk) = 1;
    // Every unit that takes such a pointer writes the thunk; a public
    // function's thunks merge.
    if (TREE_PUBLIC(function)) {
      TREE_PUBLIC(thunk) = 1;
      DECL_WEAK(thunk) = 1;
    }
    pushdecl_top_level(thunk);
    pop_obstacks();
  }
  TREE_USED(thunk) = 1;
  return thunk;
}

void emit_thunk(tree thunk) {
  if (TREE_ASM_WRITTEN(thunk)) return;
  TREE_ASM_WRITTEN(thunk) = 1;

  tree function = TREE_OPERAND(DECL_INITIAL(thunk), 0);
  bool virtual_call = THUNK_VIRTUAL_CALL_P(thunk);
  // An inline function marked external that this unit may still write
  // counts as defined here.
  bool defined_elsewhere =
      DECL_EXTERNAL(function) && !(DECL_LANG_SPECIFIC(function) && DECL_NOT_REALLY_EXTERN(function));
  if (TREE_PUBLIC(function) && !virtual_call) {
    TREE_PUBLIC(thunk) = 1;
    // A target written by every unit that needs it (an inline function, an
    // implicit member, a template instance) has its thunks written there
    // too: they merge as it does.
    if (DECL_WEAK(function)) DECL_WEAK(thunk) = 1;
    if (defined_elsewhere) {
      DECL_EXTERNAL(thunk) = 1;
      assemble_external(thunk);
      return;
    }
  }

  int delta = thunk_delta(thunk);
  const char *fnname = XSTR(XEXP(DECL_RTL(thunk), 0), 0);
  const char *(*saved_printable_name)(tree) = decl_printable_name;
  decl_printable_name = thunk_printable_name;
  if (current_function_decl) abort();
  current_function_decl = thunk;
  TREE_ADDRESSABLE(function) = 1;
  // The jump references the target, so the unit writes it if it may.
  TREE_SYMBOL_REFERENCED(DECL_ASSEMBLER_NAME(function)) = 1;
  // No prologue sets up a frame: the incoming arguments must be found from
  // the stack pointer, not from the caller's frame pointer.
  int saved_omit_frame_pointer = flag_omit_frame_pointer;
  flag_omit_frame_pointer = 1;
  temporary_allocation();
  init_function_start(thunk, input_filename, lineno);
  pushlevel(0);
  expand_start_bindings(1);

  // Scan the target's parameters with its calling convention; every one
  // that arrives in a register is kept live across the jump. A function
  // that returns its value in memory takes the value's address as a hidden
  // first argument; the object pointer is the parameter after it.
  CUMULATIVE_ARGS args_so_far;
  init_cumulative_args(&args_so_far, TREE_TYPE(function), nullptr);
  args_size stack_args_size{0, NULL_TREE};
  rtx need_use[FIRST_PSEUDO_REGISTER];
  int need_use_count = 0;
  rtx this_rtx = nullptr, this_reg_rtx = nullptr;
  tree value_type = TREE_TYPE(TREE_TYPE(function));
  tree scanned = TYPE_ARG_TYPES(TREE_TYPE(function));
  if (aggregate_value_p(value_type)) scanned = tree_cons(NULL_TREE, build_pointer_type(value_type), scanned);
  bool hidden_value_address = scanned != TYPE_ARG_TYPES(TREE_TYPE(function));
  for (tree argp = scanned; argp; argp = TREE_CHAIN(argp)) {
    tree passed_type = TREE_VALUE(argp);
    if (passed_type == void_type_node) break;
    if (TYPE_SIZE(passed_type) && TREE_CODE(TYPE_SIZE(passed_type)) != INTEGER_CST &&
        contains_placeholder_p(TYPE_SIZE(passed_type)))
      passed_type = build_pointer_type(passed_type);
    auto mode = static_cast<machine_mode>(TYPE_MODE(passed_type));
    rtx entry_parm = function_arg(&args_so_far, mode, passed_type, 1);
    if (entry_parm && need_use_count < FIRST_PSEUDO_REGISTER) need_use[need_use_count++] = entry_parm;
    args_size stack_offset{0, NULL_TREE}, arg_size{0, NULL_TREE};
    locate_and_pad_parm(mode, passed_type, entry_parm != nullptr, function, &stack_args_size,
                        &stack_offset, &arg_size);
    if (hidden_value_address) {
      hidden_value_address = false;
    } else if (!this_rtx) {
      // The object pointer: its register, or its word on the stack.
      this_reg_rtx = entry_parm;
      if (!entry_parm) {
        rtx internal_arg_pointer = virtual_incoming_args_rtx;
        if (ARG_POINTER_REGNUM == STACK_POINTER_REGNUM ||
            !(fixed_regs[ARG_POINTER_REGNUM] || ARG_POINTER_REGNUM == FRAME_POINTER_REGNUM))
          internal_arg_pointer = copy_to_reg(virtual_incoming_args_rtx);
        if (stack_offset.constant == 0)
          entry_parm = gen_rtx(MEM, mode, internal_arg_pointer);
        else
          entry_parm = gen_rtx(MEM, mode,
                               gen_rtx(PLUS, SImode, internal_arg_pointer,
                                       gen_rtx(CONST_INT, VOIDmode, stack_offset.constant)));
      }
      this_rtx = entry_parm;
    }
    if (!entry_parm) stack_args_size.constant += arg_size.constant;
    function_arg_advance(&args_so_far, mode, passed_type, 1);
  }

  std::optional<withheld_registers> withheld;
  if (virtual_call && this_rtx) {
    withheld.emplace(need_use, need_use_count);
    expand_virtual_call_jump(function, this_rtx, this_reg_rtx);
  } else {
    if (this_rtx) {
      rtx fixed_this_rtx = plus_constant(this_rtx, delta);
      if (fixed_this_rtx != this_rtx) emit_move_insn(this_rtx, fixed_this_rtx);
    }
    if (this_reg_rtx) emit_insn(gen_rtx(USE, VOIDmode, this_reg_rtx));
    emit_indirect_jump(XEXP(DECL_RTL(function), 0));
  }
  while (need_use_count > 0) emit_insn(gen_rtx(USE, VOIDmode, need_use[--need_use_count]));

  expand_end_bindings(NULL_TREE, 1, 0);
  poplevel(0, 0, 1);

  rtl_in_current_obstack();
  rtx insns = get_insns();
  unshare_all_rtl(insns);
  instantiate_virtual_regs(current_function_decl, insns);
  cse_not_expected = 1;

  int saved_obey = obey_regdecls;
  if (optimize > 0) obey_regdecls = 0;
  regclass_init();
  regclass(insns, max_reg_num());
  if (obey_regdecls) {
    stupid_life_analysis(insns, max_reg_num(), nullptr);
    reload(insns, 0, nullptr);
  } else {
    flow_analysis(insns, max_reg_num(), nullptr);
    local_alloc();
    global_alloc(nullptr);
  }
  obey_regdecls = saved_obey;
  reload_completed = 1;

  assemble_start_function(thunk, fnname);
  final(insns, asm_out_file, optimize, 0);
  assemble_end_function(thunk, fnname);

  reload_completed = 0;
  flag_omit_frame_pointer = saved_omit_frame_pointer;
  resume_temporary_allocation();
  decl_printable_name = saved_printable_name;
  current_function_decl = NULL_TREE;
}

}  // namespace compiler
