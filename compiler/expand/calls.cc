// Expanding a call expression: where a returned aggregate goes, which
// arguments travel in registers and which are pushed (last first), when the
// pending stack adjustment is flushed, the call insn with its register
// uses, the functions that return twice or never, and the value.
#include <cstdint>
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

constexpr int STACK_BYTES = 4;  // the stack boundary in bytes

struct arg_data {
  tree tree_value;
  machine_mode mode;
  rtx value;
  rtx initial_value;
  rtx reg;
  int unsignedp;
  int partial;
  int pass_on_stack;
  args_size offset;
  args_size slot_offset;
  args_size size;
  rtx stack;
  rtx stack_slot;
  std::vector<rtx> aligned_regs;
};

// The save-expressions one calls_function walk has seen.
tree calls_function_save_exprs;

int calls_function_1(tree exp, int which);

// The name of a function without the leading underscores and "x" that
// some systems add, or null when it is too long to matter.
const char *base_name(tree fndecl) {
  if (fndecl == nullptr || DECL_NAME(fndecl) == nullptr) return nullptr;
  const char *name = IDENTIFIER_POINTER(DECL_NAME(fndecl));
  if (IDENTIFIER_LENGTH(DECL_NAME(fndecl)) > 15) return nullptr;
  if (name[0] == '_' && name[1] == '_' && name[2] == 'x')
    return name + 3;
  if (name[0] == '_' && name[1] == '_') return name + 2;
  if (name[0] == '_') return name + 1;
  return name;
}

// Pushes the stack part of argument ARG (its tree_value, expanded here into
// arg->value unless that was done earlier, converted to arg->mode) onto the
// argument block ARGBLOCK at arg->offset; a partly-in-register argument
// pushes only what does not go in registers.  MAY_BE_ALLOCA flushes the
// pending stack adjustment first.  Afterwards arg->value names the stack
// slot when the whole argument is on the stack; the queue is emitted, pops
// stay deferred (inhibit_defer_pop is raised) and the temporaries of the
// expansion are freed.  A whole-register argument here is an internal error.
void store_one_arg(arg_data *arg, rtx argblock, int may_be_alloca, int, tree, int) {
  tree pval = arg->tree_value;
  if (TREE_CODE(pval) == ERROR_MARK) return;
  push_temp_slots();

  int partial = 0;
  rtx reg = nullptr;
  if (!arg->pass_on_stack) {
    reg = arg->reg;
    partial = arg->partial;
  }
  if (reg != nullptr && partial == 0) expand_internal_error("a register argument reached the stack pusher:", reg);
  if (!arg->aligned_regs.empty()) reg = nullptr;

  if (arg->value == nullptr) {
    machine_mode type_mode = tree_mode(TREE_TYPE(pval));
    arg->value = expand_expr(pval, partial != 0 || type_mode != arg->mode ? nullptr : arg->stack, VOIDmode, 0);
    if (arg->mode != type_mode) arg->value = convert_modes(arg->mode, type_mode, arg->value, arg->unsignedp);
  }

  if (may_be_alloca) do_pending_stack_adjust();

  if (arg->value != arg->stack) {
    if (arg->mode != BLKmode) {
      int size = GET_MODE_SIZE(arg->mode);
      size = (size + 1) & ~1;
      int used = (size + STACK_BYTES - 1) / STACK_BYTES * STACK_BYTES;
      emit_push_insn(arg->value, arg->mode, TREE_TYPE(pval), nullptr, 0, partial, reg, used - size, argblock,
                     args_size_rtx(arg->offset));
    } else {
      rtx size_rtx;
      int excess = 0;
      if (arg->size.var != nullptr) {
        size_rtx = expand_expr(arg->size.var, nullptr, VOIDmode, 0);
      } else {
        excess = arg->size.constant - int_size_in_bytes(TREE_TYPE(pval)) + partial * UNITS_PER_WORD;
        size_rtx = expr_size(pval);
      }
      emit_push_insn(arg->value, arg->mode, TREE_TYPE(pval), size_rtx, TYPE_ALIGN(TREE_TYPE(pval)) / 8, partial, reg,
                     excess, argblock, args_size_rtx(arg->offset));
    }
  }

  if (partial == 0) arg->value = arg->stack_slot;

  inhibit_defer_pop++;
  emit_queue();
  preserve_temp_slots(nullptr);
  free_temp_slots();
  pop_temp_slots();
}

}  // namespace

int calls_function(tree exp, int which) {
  calls_function_save_exprs = nullptr;
  int val = calls_function_1(exp, which);
  calls_function_save_exprs = nullptr;
  return val;
}

namespace {

// Whether expression EXP contains a call: with WHICH 0 any call, with 1 only
// a call of alloca.  Codes beyond the standard set (a front end's own) count
// as calls; a SAVE_EXPR already expanded, or already seen in this walk
// (recorded in calls_function_save_exprs), does not; a BLOCK is searched
// through its variables' initialisers and sub-blocks.  Returns 1 or 0.
int calls_function_1(tree exp, int which) {
  tree_code code = TREE_CODE(exp);
  if (static_cast<int>(code) >= NUM_STANDARD_TREE_CODES) return 1;
  char cls = TREE_CODE_CLASS(code);
  if (cls != 'e' && cls != '<' && cls != '1' && cls != '2' && cls != 'r' && cls != 'b') return 0;
  int length = first_rtl_op(code);

  switch (code) {
    case CALL_EXPR:
      if (which == 0) return 1;
      if (TREE_CODE(TREE_OPERAND(exp, 0)) == ADDR_EXPR &&
          TREE_CODE(TREE_OPERAND(TREE_OPERAND(exp, 0), 0)) == FUNCTION_DECL) {
        tree fndecl = TREE_OPERAND(TREE_OPERAND(exp, 0), 0);
        if (DECL_BUILT_IN(fndecl) && DECL_FUNCTION_CODE(fndecl) == BUILTIN_ALLOCA) return 1;
      }
      length = 2;
      break;
    case SAVE_EXPR:
      if (SAVE_EXPR_RTL(exp) != nullptr) return 0;
      if (value_member(exp, calls_function_save_exprs)) return 0;
      calls_function_save_exprs = tree_cons(nullptr, exp, calls_function_save_exprs);
      return TREE_OPERAND(exp, 0) != nullptr && calls_function_1(TREE_OPERAND(exp, 0), which);
    case BLOCK:
      for (tree local = BLOCK_VARS(exp); local != nullptr; local = TREE_CHAIN(local))
        if (DECL_INITIAL(local) != nullptr && calls_function_1(DECL_INITIAL(local), which)) return 1;
      for (tree sub = BLOCK_SUBBLOCKS(exp); sub != nullptr; sub = TREE_CHAIN(sub))
        if (calls_function_1(sub, which)) return 1;
      return 0;
    case METHOD_CALL_EXPR:
      length = 3;
      break;
    case WITH_CLEANUP_EXPR:
      length = 1;
      break;
    case RTL_EXPR:
      return 0;
    default:
      break;
  }
  for (int i = 0; i < length; i++)
    if (TREE_OPERAND(exp, i) != nullptr && calls_function_1(TREE_OPERAND(exp, i), which)) return 1;
  return 0;
}

}  // namespace

rtx prepare_call_address(rtx funexp, tree fndecl, rtx *call_fusage, int reg_parm_seen) {
  funexp = protect_from_queue(funexp, 0);
  rtx static_chain_value = fndecl != nullptr ? lookup_static_chain(fndecl) : nullptr;

  if (GET_CODE(funexp) != SYMBOL_REF) {
    funexp = memory_address(QImode, funexp);
    if (reg_parm_seen) funexp = force_not_mem(funexp);
  }

  if (static_chain_value != nullptr) {
    emit_move_insn(static_chain_rtx, static_chain_value);
    use_reg(call_fusage, static_chain_rtx);
  }
  return funexp;
}

// Emits the call insn of FUNEXP (FNDECL and FUNTYPE say whether the callee
// pops its STACK_SIZE bytes of arguments) with the value in VALREG when it is
// not null, appends CALL_FUSAGE to the call's list of used registers and
// marks it constant when IS_CONST.  Restores inhibit_defer_pop to
// OLD_INHIBIT_DEFER_POP and pops what the callee did not, at once or by
// adding to pending_stack_adjust when pops may be deferred.
void emit_call_1(rtx funexp, tree fndecl, tree funtype, int stack_size, int, rtx next_arg_reg, rtx valreg,
                 int old_inhibit_defer_pop, rtx call_fusage, int is_const) {
  rtx stack_size_rtx = gen_int(stack_size);
  if (GET_CODE(funexp) != SYMBOL_REF) funexp = memory_address(QImode, funexp);

  int pops = dov_return_pops_args(fndecl, funtype, stack_size);
  rtx funmem = gen_rtx(MEM, QImode, funexp);
  if (pops > 0 || stack_size == 0) {
    rtx pops_rtx = gen_int(pops);
    if (valreg != nullptr)
      emit_call_insn(gen_call_value_pop(valreg, funmem, stack_size_rtx, next_arg_reg, pops_rtx));
    else
      emit_call_insn(gen_call_pop(funmem, stack_size_rtx, next_arg_reg, pops_rtx));
  } else {
    if (valreg != nullptr)
      emit_call_insn(gen_call_value(valreg, funmem, stack_size_rtx));
    else
      emit_call_insn(gen_call(funmem, stack_size_rtx));
  }

  rtx call_insn = get_last_insn();
  while (call_insn != nullptr && GET_CODE(call_insn) != CALL_INSN) call_insn = PREV_INSN(call_insn);
  if (call_insn == nullptr) expand_internal_error("no call insn after emitting a call");

  if (call_fusage != nullptr) {
    rtx *link = &CALL_INSN_FUNCTION_USAGE(call_insn);
    while (*link != nullptr) link = &XEXP(*link, 1);
    *link = call_fusage;
  }
  if (is_const) set_rtx_flag(call_insn, RTX_U_FLAG, true);

  inhibit_defer_pop = old_inhibit_defer_pop;

  if (stack_size != 0 && pops > 0) stack_size -= pops;
  if (stack_size != 0) {
    if (flag_defer_pop && inhibit_defer_pop == 0 && !is_const)
      pending_stack_adjust += stack_size;
    else
      adjust_stack(gen_int(stack_size));
  }
}

namespace {

// One call being expanded: what the steps of expand_call find out and hand
// on to the next, in the order the steps run.
struct call_site {
  tree exp;
  rtx target;
  int ignore;
  tree actparms;
  tree funtype = nullptr;
  rtx funexp = nullptr;
  tree fndecl = nullptr;
  const char *name = nullptr;
  rtx valreg = nullptr;
  rtx structure_value_addr = nullptr;
  int struct_value_size = 0;
  int is_const = 0;
  int is_volatile = 0;
  int returns_twice = 0;
  int is_longjmp = 0;
  int may_be_alloca = 0;
  int is_integrable = 0;
  int must_preallocate = 0;
  int reg_parm_seen = 0;
  rtx old_stack_level = nullptr;
  int old_pending_adj = 0;
  int old_inhibit_defer_pop = inhibit_defer_pop;
  tree old_cleanups = cleanups_this_call;
  rtx call_fusage = nullptr;
  tree p;  // the callee expression
  machine_mode value_mode;
  CUMULATIVE_ARGS args_so_far{};
  int n_named_args = 0;
  int num_actuals = 0;
  std::vector<arg_data> args;
  args_size args_size_total{0, nullptr};
  int unadjusted_args_size = 0;
  rtx argblock = nullptr;

  call_site(tree call, rtx target_, int ignore_)
      : exp(call), target(target_), ignore(ignore_), actparms(TREE_OPERAND(call, 1)),
        p(TREE_OPERAND(call, 0)), value_mode(tree_mode(TREE_TYPE(call))) {}

  void classify_callee();
  void set_up_aggregate_value();
  bool inline_call(rtx *result);
  void begin_out_of_line_call();
  void lay_out_arguments();
  void size_argument_block();
  void precompute_arguments();
  void allocate_argument_block();
  void compute_callee_address();
  void compute_register_arguments();
  void store_stack_arguments();
  void load_argument_registers();
  void emit_the_call();
  rtx result_of_call();
};

// Whether the call names a function, may be inlined, is const or volatile.
void call_site::classify_callee() {
  // The callee, when the call names a function.
  if (TREE_CODE(p) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(p, 0)) == FUNCTION_DECL) {
    fndecl = TREE_OPERAND(p, 0);
    if (!flag_no_inline && fndecl != current_function_decl && DECL_INLINE(fndecl) && DECL_SAVED_INSNS(fndecl)) {
      is_integrable = 1;
    } else if (!TREE_ADDRESSABLE(fndecl)) {
      if (warn_inline && DECL_INLINE(fndecl) && !flag_no_inline) {
        warning_with_decl(fndecl, "can't inline call to `%s'");
        warning("called from here");
      }
      mark_addressable(fndecl);
    }
    if (TREE_READONLY(fndecl) && !TREE_THIS_VOLATILE(fndecl) && value_mode != VOIDmode) is_const = 1;
    if (TREE_THIS_VOLATILE(fndecl)) is_volatile = 1;
  }

  if (fndecl == nullptr && TREE_TYPE(TREE_TYPE(p)) != nullptr) {
    tree pointed = TREE_TYPE(TREE_TYPE(p));
    if (TREE_READONLY(pointed) && value_mode != VOIDmode) is_const = 1;
    if (TREE_THIS_VOLATILE(pointed)) is_volatile = 1;
  }
}

// A returned aggregate goes to the target's memory or a fresh temporary,
// whose address is passed.
void call_site::set_up_aggregate_value() {
  if (warn_aggregate_return) {
    tree_code tc = TREE_CODE(TREE_TYPE(exp));
    if (tc == ARRAY_TYPE || tc == SET_TYPE || tc == RECORD_TYPE || tc == UNION_TYPE || tc == QUAL_UNION_TYPE)
      warning("function call has aggregate value");
  }

  if (aggregate_value_p(exp)) {
    is_const = 0;
    struct_value_size = int_size_in_bytes(TREE_TYPE(exp));
    if (target != nullptr && GET_CODE(target) == MEM) {
      structure_value_addr = XEXP(target, 0);
    } else {
      // A value of 2^31 bytes or more has a constant size no frame holds.
      if (struct_value_size < 0 && size_too_large_p(TYPE_SIZE(TREE_TYPE(exp)))) {
        report_frame_too_large();
        struct_value_size = 0;
      }
      if (struct_value_size < 0) expand_internal_error("a returned aggregate of variable size");
      structure_value_addr = XEXP(assign_stack_temp(BLKmode, struct_value_size, 1), 0);
      target = nullptr;
    }
  }
}

// Expands the call inline when the callee can be; *RESULT is its value.
bool call_site::inline_call(rtx *result) {
  rtx temp = expand_inline_function(fndecl, actparms, target, ignore, TREE_TYPE(exp), structure_value_addr);
  if (temp != inline_call_failed()) {
    // A value returned in memory was built at the address the call gave,
    // which is the target's own when the target is memory (the body may
    // reach it through a register copy of that address).
    bool built_in_target = target != nullptr && GET_CODE(target) == MEM && temp != nullptr &&
                           GET_CODE(temp) == MEM && structure_value_addr == XEXP(target, 0);
    *result = temp == nullptr                                                      ? const0_rtx
              : target != nullptr && (built_in_target || rtx_equal_p(temp, target)) ? target
                                                                                     : temp;
    return true;
  }
  if (warn_inline && DECL_INLINE(fndecl) && !flag_no_inline && !TREE_ADDRESSABLE(fndecl)) {
    warning_with_decl(fndecl, "inlining failed in call to `%s'");
    warning("called from here");
  }
  mark_addressable(fndecl);
  return false;
}

// Counts the call and notes the callees with special behaviour (alloca,
// setjmp and its kin, longjmp).
void call_site::begin_out_of_line_call() {
  if (is_const) inhibit_defer_pop++;
  function_call_count++;

  if (fndecl != nullptr && DECL_NAME(fndecl) != nullptr) {
    name = IDENTIFIER_POINTER(DECL_NAME(fndecl));
    if (std::strcmp(name, "alloca") == 0 || std::strcmp(name, "__builtin_alloca") == 0) may_be_alloca = 1;
    const char *tname = base_name(fndecl);
    if (tname != nullptr) {
      if (std::strcmp(tname, "setjmp") == 0 || std::strcmp(tname, "setjmp_syscall") == 0 ||
          std::strcmp(tname, "sigsetjmp") == 0 || std::strcmp(tname, "savectx") == 0 ||
          std::strcmp(tname, "qsetjmp") == 0 || std::strcmp(tname, "vfork") == 0)
        returns_twice = 1;
      else if (std::strcmp(tname, "siglongjmp") == 0 || std::strcmp(tname, "longjmp") == 0)
        is_longjmp = 1;
    }
  }
  if (may_be_alloca) current_function_calls_alloca = 1;

  if (pending_stack_adjust >= 32 || (pending_stack_adjust > 0 && may_be_alloca)) do_pending_stack_adjust();
}

// Each argument's mode, register and stack place: reads the callee's type
// from the function pointer P (an internal error when it is none), puts a
// structure value's hidden address first, copies an argument passed by
// invisible reference (addressable or of variable size) into a temporary
// whose address it passes, and fills args (last argument first) with each
// argument's mode, register, part in registers and stack offset and size,
// accumulating args_size_total.  Sets must_preallocate and is_const as the
// arguments require; opens a temporary-slot level.
void call_site::lay_out_arguments() {
  if (TREE_CODE(TREE_TYPE(p)) != POINTER_TYPE) expand_internal_error("a call through something not a pointer");
  funtype = TREE_TYPE(TREE_TYPE(p));

  push_temp_slots();
  init_cumulative_args(&args_so_far, funtype, nullptr);

  if (structure_value_addr != nullptr) {
    rtx addr = GET_CODE(structure_value_addr) == REG ? structure_value_addr : force_reg(SImode, structure_value_addr);
    actparms = tree_cons(error_mark_node, make_tree(build_pointer_type(TREE_TYPE(funtype)), addr), actparms);
  }

  if (TYPE_ARG_TYPES(funtype) != nullptr) {
    n_named_args = list_length(TYPE_ARG_TYPES(funtype));
    if (tree_last(TYPE_ARG_TYPES(funtype)) != nullptr &&
        TREE_VALUE(tree_last(TYPE_ARG_TYPES(funtype))) == void_type_node)
      n_named_args--;
    if (structure_value_addr != nullptr) n_named_args++;
  } else {
    n_named_args = list_length(actparms);
  }

  num_actuals = list_length(actparms);
  args.resize(static_cast<size_t>(num_actuals));

  int i = num_actuals - 1;
  int argpos = 0;
  for (tree parm = actparms; parm != nullptr; parm = TREE_CHAIN(parm), i--, argpos++) {
    arg_data &arg = args[static_cast<size_t>(i)];
    tree type = TREE_TYPE(TREE_VALUE(parm));
    if (type == error_mark_node || TYPE_SIZE(type) == nullptr) {
      TREE_VALUE(parm) = integer_zero_node;
      type = integer_type_node;
    }
    // An argument that does not fit in the list is refused, and a zero
    // passed in its place.
    if (TREE_CODE(TYPE_SIZE(type)) == INTEGER_CST && !TREE_ADDRESSABLE(type) &&
        std::int64_t{args_size_total.constant} + int_size_in_bytes(type) > frame_size_limit) {
      report_frame_too_large();
      TREE_VALUE(parm) = integer_zero_node;
      type = integer_type_node;
    }
    if (TREE_CODE(type) == UNION_TYPE && TYPE_TRANSPARENT_UNION(type)) type = TREE_TYPE(TYPE_FIELDS(type));

    if ((TREE_CODE(TYPE_SIZE(type)) != INTEGER_CST && contains_placeholder_p(TYPE_SIZE(type))) ||
        TREE_ADDRESSABLE(type)) {
      // Passed by invisible reference: a copy, and its address.
      rtx copy;
      if (TREE_CODE(TYPE_SIZE(type)) != INTEGER_CST) {
        rtx size_rtx = expr_size(TREE_VALUE(parm));
        if (old_stack_level == nullptr) {
          emit_stack_save(SAVE_BLOCK, &old_stack_level, nullptr);
          old_pending_adj = pending_stack_adjust;
          pending_stack_adjust = 0;
        }
        copy = gen_rtx(MEM, BLKmode, allocate_dynamic_stack_space(size_rtx, nullptr, TYPE_ALIGN(type)));
      } else {
        copy = assign_stack_temp(tree_mode(type), int_size_in_bytes(type), 0);
      }
      set_rtx_flag(copy, RTX_S_FLAG, AGGREGATE_TYPE_P(type));
      store_expr(TREE_VALUE(parm), copy, 0);
      type = build_pointer_type(type);
      TREE_VALUE(parm) = make_tree(type, XEXP(copy, 0));
    }

    arg.tree_value = TREE_VALUE(parm);
    arg.mode = tree_mode(type);
    arg.unsignedp = TREE_UNSIGNED(type);
    arg.reg = function_arg(&args_so_far, arg.mode, type, argpos < n_named_args);
    if (arg.reg != nullptr) arg.partial = function_arg_partial_nregs(&args_so_far, arg.mode, type, argpos < n_named_args);
    arg.pass_on_stack = TREE_CODE(TYPE_SIZE(type)) != INTEGER_CST || TREE_ADDRESSABLE(type);
    if (arg.reg != nullptr && GET_CODE(arg.reg) == EXPR_LIST && XEXP(arg.reg, 0) == nullptr) {
      arg.pass_on_stack = 1;
      arg.reg = XEXP(arg.reg, 1);
    }
    if (TREE_ADDRESSABLE(type) || (arg.pass_on_stack && arg.reg != nullptr)) must_preallocate = 1;
    if (TREE_ADDRESSABLE(type)) is_const = 0;

    if (arg.reg == nullptr || arg.partial != 0 || arg.pass_on_stack) {
      locate_and_pad_parm(arg.mode, type, arg.reg != nullptr && arg.partial == 0, fndecl, &args_size_total, &arg.offset,
                          &arg.size);
      arg.slot_offset = args_size_total;
      if (arg.partial != 0) arg.size.constant -= arg.partial * UNITS_PER_WORD;
      args_size_total.constant += arg.size.constant;
      if (arg.size.var != nullptr)
        args_size_total.var =
            args_size_total.var == nullptr ? arg.size.var : size_binop(PLUS_EXPR, args_size_total.var, arg.size.var);
    }
    function_arg_advance(&args_so_far, tree_mode(type), type, argpos < n_named_args);
  }
}

// Rounds the argument block and decides whether it is allocated before
// the arguments are computed.
void call_site::size_argument_block() {
  unadjusted_args_size = args_size_total.constant;
  if (args_size_total.var != nullptr) {
    is_const = 0;
    must_preallocate = 1;
    args_size_total.var = size_binop(PLUS_EXPR, args_size_total.var, size_int(static_cast<unsigned>(args_size_total.constant)));
    args_size_total.var =
        size_binop(MULT_EXPR, size_binop(CEIL_DIV_EXPR, args_size_total.var, size_int(STACK_BYTES)), size_int(STACK_BYTES));
    args_size_total.constant = 0;
  } else {
    args_size_total.constant = (args_size_total.constant + STACK_BYTES - 1) / STACK_BYTES * STACK_BYTES;
  }

  if (!must_preallocate) {
    bool partial_seen = false;
    std::int64_t copy_to_evaluate_size = 0;
    for (int i = 0; i < num_actuals && !must_preallocate; i++) {
      arg_data &arg = args[static_cast<size_t>(i)];
      if (arg.partial > 0 && !arg.pass_on_stack) partial_seen = true;
      else if (partial_seen && arg.reg == nullptr) must_preallocate = 1;
      tree tv = arg.tree_value;
      if (tree_mode(TREE_TYPE(tv)) == BLKmode &&
          (TREE_CODE(tv) == CALL_EXPR || TREE_CODE(tv) == COND_EXPR || TREE_CODE(tv) == TARGET_EXPR ||
           TREE_ADDRESSABLE(TREE_TYPE(tv))))
        copy_to_evaluate_size += int_size_in_bytes(TREE_TYPE(tv));
    }
    if (copy_to_evaluate_size * 2 >= args_size_total.constant && args_size_total.constant > 0) must_preallocate = 1;
  }

  if (structure_value_addr != nullptr &&
      (reg_mentioned_p(virtual_stack_dynamic_rtx, structure_value_addr) ||
       reg_mentioned_p(virtual_outgoing_args_rtx, structure_value_addr)) &&
      (args_size_total.var != nullptr || args_size_total.constant != 0))
    structure_value_addr = copy_to_reg(structure_value_addr);
}

void call_site::precompute_arguments() {
  // Arguments that must be computed before the block exists or before the
  // registers are loaded.
  bool block_nonempty = args_size_total.var != nullptr || args_size_total.constant != 0;
  for (int i = 0; i < num_actuals; i++) {
    arg_data &arg = args[static_cast<size_t>(i)];
    if (is_const || (block_nonempty && calls_function(arg.tree_value, 1)) ||
        (must_preallocate && block_nonempty && calls_function(arg.tree_value, 0))) {
      if (TREE_ADDRESSABLE(TREE_TYPE(arg.tree_value))) expand_internal_error("an addressable argument computed early");
      push_temp_slots();
      arg.initial_value = arg.value = expand_expr(arg.tree_value, nullptr, VOIDmode, 0);
      preserve_temp_slots(arg.value);
      pop_temp_slots();
      emit_queue();
      arg.initial_value = arg.value = protect_from_queue(arg.value, 0);
      machine_mode type_mode = tree_mode(TREE_TYPE(arg.tree_value));
      if (type_mode != arg.mode) arg.value = convert_modes(arg.mode, type_mode, arg.value, arg.unsignedp);
    }
  }

  if (is_const) start_sequence();
}

// The argument block and the stack slots of the arguments in it: a block
// pushed for a variable total size (saving the stack level), the outgoing
// argument area (or a pushed block beyond the pending adjustment) when the
// arguments must be preallocated; then each stack argument's stack and
// stack_slot memory in it, and pops stay deferred.  Without a block the
// stack is only adjusted for the padding of the total size.  Grows the
// outgoing argument area of the function.
void call_site::allocate_argument_block() {
  if (args_size_total.var != nullptr) {
    if (old_stack_level == nullptr) {
      emit_stack_save(SAVE_BLOCK, &old_stack_level, nullptr);
      old_pending_adj = pending_stack_adjust;
      pending_stack_adjust = 0;
    }
    argblock = push_block(args_size_rtx(args_size_total), 0, 0);
  } else {
    int needed = args_size_total.constant;
    if (needed > current_function_outgoing_args_size) current_function_outgoing_args_size = needed;
    if (must_preallocate) {
      if (inhibit_defer_pop == 0) {
        if (needed > pending_stack_adjust) {
          needed -= pending_stack_adjust;
          pending_stack_adjust = 0;
        } else {
          pending_stack_adjust -= needed;
          needed = 0;
        }
      }
      if (needed == 0)
        argblock = virtual_outgoing_args_rtx;
      else
        argblock = push_block(gen_int(needed), 0, 0);
      argblock = copy_to_reg(argblock);
    }
  }

  if (argblock != nullptr) {
    for (int i = 0; i < num_actuals; i++) {
      arg_data &arg = args[static_cast<size_t>(i)];
      if (!(arg.reg == nullptr || arg.partial != 0 || arg.pass_on_stack)) continue;
      rtx offset = args_size_rtx(arg.offset);
      rtx slot_offset = args_size_rtx(arg.slot_offset);
      rtx addr = GET_CODE(offset) == CONST_INT ? plus_constant(argblock, INTVAL(offset))
                                               : gen_rtx(PLUS, SImode, argblock, offset);
      arg.stack = gen_rtx(MEM, arg.mode, addr);
      set_rtx_flag(arg.stack, RTX_S_FLAG, AGGREGATE_TYPE_P(TREE_TYPE(arg.tree_value)));
      addr = GET_CODE(slot_offset) == CONST_INT ? plus_constant(argblock, INTVAL(slot_offset))
                                                : gen_rtx(PLUS, SImode, argblock, slot_offset);
      arg.stack_slot = gen_rtx(MEM, arg.mode, addr);
      set_rtx_flag(arg.stack_slot, RTX_S_FLAG, AGGREGATE_TYPE_P(TREE_TYPE(arg.tree_value)));
    }
    inhibit_defer_pop++;
  } else if (args_size_total.constant != unadjusted_args_size) {
    anti_adjust_stack(gen_int(args_size_total.constant - unadjusted_args_size));
  }
}

// The address of the callee and the register of the value.
void call_site::compute_callee_address() {
  if (fndecl != nullptr) {
    if (!TREE_USED(fndecl)) {
      assemble_external(fndecl);
      TREE_USED(fndecl) = 1;
    }
    funexp = XEXP(DECL_RTL(fndecl), 0);
  } else {
    push_temp_slots();
    funexp = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, 0);
    pop_temp_slots();
    emit_queue();
  }

  valreg = nullptr;
  if (value_mode != VOIDmode && structure_value_addr == nullptr) valreg = hard_function_value(TREE_TYPE(exp), fndecl);
}

void call_site::compute_register_arguments() {
  for (int i = 0; i < num_actuals; i++) {
    arg_data &arg = args[static_cast<size_t>(i)];
    if (arg.reg == nullptr || arg.pass_on_stack) continue;
    reg_parm_seen = 1;
    if (arg.value == nullptr) {
      push_temp_slots();
      arg.value = expand_expr(arg.tree_value, nullptr, VOIDmode, 0);
      preserve_temp_slots(arg.value);
      pop_temp_slots();
      emit_queue();
    }
    machine_mode type_mode = tree_mode(TREE_TYPE(arg.tree_value));
    if (type_mode != arg.mode) arg.value = convert_modes(arg.mode, type_mode, arg.value, arg.unsignedp);
    // With small register classes every register argument is first
    // computed into a pseudo.
    if (!(GET_CODE(arg.value) == REG || (GET_CODE(arg.value) == SUBREG && GET_CODE(SUBREG_REG(arg.value)) == REG)) &&
        arg.mode != BLKmode && rtx_cost(arg.value, SET) > 2)
      arg.value = copy_to_mode_reg(arg.mode, arg.value);
  }
}

// Arguments on the stack, block arguments gathered into word pseudos, and
// the stack parts of arguments split between registers and stack.
void call_site::store_stack_arguments() {
  for (int i = 0; i < num_actuals; i++) {
    arg_data &arg = args[static_cast<size_t>(i)];
    if (arg.reg == nullptr || arg.pass_on_stack)
      store_one_arg(&arg, argblock, may_be_alloca, args_size_total.var != nullptr, fndecl, 0);
  }

  // Block arguments in registers whose alignment is below a word are
  // gathered into word pseudos piece by piece.
  for (int i = 0; i < num_actuals; i++) {
    arg_data &arg = args[static_cast<size_t>(i)];
    tree type = TREE_TYPE(arg.tree_value);
    if (arg.reg == nullptr || arg.pass_on_stack || arg.mode != BLKmode || TYPE_ALIGN(type) >= 32) continue;
    int bytes = int_size_in_bytes(type);
    int nregs = arg.partial != 0 ? arg.partial : (bytes + UNITS_PER_WORD - 1) / UNITS_PER_WORD;
    int bitsize = TYPE_ALIGN(type);
    for (int j = 0; j < nregs; j++) {
      rtx reg = gen_reg_rtx(word_mode);
      rtx word = operand_subword_force(arg.value, j, BLKmode);
      emit_insn(gen_rtx(CLOBBER, VOIDmode, reg));
      arg.aligned_regs.push_back(reg);
      for (int bitpos = 0; bitpos < 32 && bytes > 0; bitpos += bitsize, bytes -= bitsize / 8) {
        store_bit_field(reg, bitsize, bitpos, word_mode,
                        extract_bit_field(word, bitsize, bitpos, 1, nullptr, word_mode, word_mode, bitsize / 8, 4),
                        bitsize / 8, 4);
      }
    }
  }

  if (reg_parm_seen) {
    for (int i = 0; i < num_actuals; i++) {
      arg_data &arg = args[static_cast<size_t>(i)];
      if (arg.partial != 0 && !arg.pass_on_stack)
        store_one_arg(&arg, argblock, may_be_alloca, args_size_total.var != nullptr, fndecl, 0);
    }
  }
}

// Moves the register arguments into their registers, recording their use.
void call_site::load_argument_registers() {
  funexp = prepare_call_address(funexp, fndecl, &call_fusage, reg_parm_seen);

  for (int i = 0; i < num_actuals; i++) {
    arg_data &arg = args[static_cast<size_t>(i)];
    rtx reg = arg.reg;
    if (reg == nullptr) continue;
    tree type = TREE_TYPE(arg.tree_value);
    int nregs = arg.partial != 0 ? arg.partial
                                 : (tree_mode(type) == BLKmode
                                        ? (int_size_in_bytes(type) + UNITS_PER_WORD - 1) / UNITS_PER_WORD
                                        : -1);
    if (nregs == -1) {
      emit_move_insn(reg, arg.value);
    } else if (!arg.aligned_regs.empty()) {
      for (size_t j = 0; j < arg.aligned_regs.size(); j++)
        emit_move_insn(gen_rtx(REG, word_mode, REGNO(reg) + static_cast<int>(j)), arg.aligned_regs[j]);
    } else if (arg.partial == 0 || arg.pass_on_stack) {
      move_block_to_reg(REGNO(reg), validize_mem(arg.value), nregs, arg.mode);
    }
    if (nregs == -1)
      use_reg(&call_fusage, reg);
    else
      use_regs(&call_fusage, REGNO(reg), nregs == 0 ? 1 : nregs);
  }
}

// The call insn, the library-call block of a const call, and the notes of
// setjmp and longjmp.
void call_site::emit_the_call() {
  emit_queue();
  emit_call_1(funexp, fndecl, funtype, args_size_total.constant, struct_value_size,
              function_arg(&args_so_far, VOIDmode, void_type_node, 1), valreg, old_inhibit_defer_pop, call_fusage,
              is_const);

  if (is_const) {
    rtx insns = get_insns();
    end_sequence();
    if (valreg != nullptr) {
      rtx temp = gen_reg_rtx(GET_MODE(valreg));
      rtx note = nullptr;
      for (int i = 0; i < num_actuals; i++) note = gen_rtx(EXPR_LIST, VOIDmode, args[static_cast<size_t>(i)].initial_value, note);
      note = gen_rtx(EXPR_LIST, VOIDmode, funexp, note);
      emit_libcall_block(insns, temp, valreg, note);
      valreg = temp;
    } else {
      emit_insns(insns);
    }
  }

  if (returns_twice) {
    emit_note(name, NOTE_INSN_SETJMP);
    current_function_calls_setjmp = 1;
  }
  if (is_longjmp) current_function_calls_longjmp = 1;
  if (is_volatile || is_longjmp) emit_barrier();
}

// The value of the call, after the stack saved for it is restored.
rtx call_site::result_of_call() {
  rtx result;
  if (cleanups_this_call != old_cleanups && target != nullptr && GET_CODE(target) == REG &&
      REGNO(target) < FIRST_PSEUDO_REGISTER)
    target = nullptr;

  if (value_mode == VOIDmode || ignore) {
    result = const0_rtx;
  } else if (structure_value_addr != nullptr) {
    if (target == nullptr || GET_CODE(target) != MEM) {
      result = gen_rtx(MEM, value_mode, memory_address(value_mode, structure_value_addr));
      set_rtx_flag(result, RTX_S_FLAG, AGGREGATE_TYPE_P(TREE_TYPE(exp)));
    } else {
      result = target;
    }
  } else if (target != nullptr && GET_MODE(target) == value_mode && GET_MODE(target) == GET_MODE(valreg)) {
    emit_move_insn(target, valreg);
    result = target;
  } else {
    result = copy_to_reg(valreg);
  }

  if (old_stack_level != nullptr) {
    emit_stack_restore(SAVE_BLOCK, old_stack_level, nullptr);
    pending_stack_adjust = old_pending_adj;
  }
  if (may_be_alloca && nonlocal_goto_handler_slot != nullptr)
    emit_stack_save(SAVE_NONLOCAL, &nonlocal_goto_stack_level, nullptr);

  pop_temp_slots();
  return result;
}

}  // namespace

rtx expand_call(tree exp, rtx target, int ignore) {
  call_site c(exp, target, ignore);
  c.classify_callee();
  c.set_up_aggregate_value();
  rtx inlined;
  if (c.is_integrable && c.inline_call(&inlined)) return inlined;
  c.begin_out_of_line_call();
  c.lay_out_arguments();
  c.size_argument_block();
  c.precompute_arguments();
  c.allocate_argument_block();
  c.compute_callee_address();
  c.compute_register_arguments();
  c.store_stack_arguments();
  c.load_argument_registers();
  c.emit_the_call();
  return c.result_of_call();
}

}  // namespace compiler
