// Deciding whether a function can be inlined, saving its unoptimised
// instruction chain on its declaration, and compiling a saved function out
// of line when it is still needed at the end of the file.
#include "compiler/optimize/integrate/integrate.h"
#include "compiler/optimize/integrate/integrate_save.h"

#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/upcalls.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/jump_utils.h"

namespace compiler {

namespace {

// The parameter whose home is each pseudo register below the parameter
// register bound; valid while a function is being saved.
std::vector<tree> parmdecl_map;
int saved_parm_reg_bound;
// Whether the scan of the chain being saved is past the parameter set-up.
int in_nonparm_insns;

// Whether the chain keeps hard registers live by bare uses: what
// __builtin_apply_args and __builtin_return emit around the incoming
// argument registers and the registers of an untyped value. Their meaning
// is the function's own frame and return, which an integrated copy does
// not have (the return value's use is marked as such and does not count).
bool uses_untyped_registers_p() {
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) != INSN || GET_CODE(PATTERN(insn)) != USE) continue;
    rtx reg = XEXP(PATTERN(insn), 0);
    // Registers ax, dx and cx carry arguments and values, st(0) values.
    if (GET_CODE(reg) == REG && (REGNO(reg) <= 2 || REGNO(reg) == 8) && !REG_FUNCTION_VALUE_P(reg)) return true;
  }
  return false;
}

int current_function_flags() {
  return (current_function_calls_alloca ? FUNCTION_FLAGS_CALLS_ALLOCA : 0) |
         (current_function_calls_setjmp ? FUNCTION_FLAGS_CALLS_SETJMP : 0) |
         (current_function_calls_longjmp ? FUNCTION_FLAGS_CALLS_LONGJMP : 0) |
         (current_function_returns_struct ? FUNCTION_FLAGS_RETURNS_STRUCT : 0) |
         (current_function_returns_pcc_struct ? FUNCTION_FLAGS_RETURNS_PCC_STRUCT : 0) |
         (current_function_needs_context ? FUNCTION_FLAGS_NEEDS_CONTEXT : 0) |
         (current_function_has_nonlocal_label ? FUNCTION_FLAGS_HAS_NONLOCAL_LABEL : 0) |
         (current_function_returns_pointer ? FUNCTION_FLAGS_RETURNS_POINTER : 0) |
         (current_function_uses_const_pool ? FUNCTION_FLAGS_USES_CONST_POOL : 0) |
         (current_function_uses_pic_offset_table ? FUNCTION_FLAGS_USES_PIC_OFFSET_TABLE : 0);
}

void save_constants_in_insn(rtx insn) {
  save_constants(&PATTERN(insn));
  if (REG_NOTES(insn)) save_constants(&REG_NOTES(insn));
}

void restore_constants_in_insn(rtx insn) {
  restore_constants(&PATTERN(insn));
  if (REG_NOTES(insn)) restore_constants(&REG_NOTES(insn));
}

// The pool form that carries constant c of mode m: a reference of mode
// ref_mode to its pool slot, or the slot's address.
rtx saved_pool_reference(rtx c, machine_mode pool_mode, machine_mode ref_mode) {
  rtx form = gen_rtx(CONST, pool_mode, c);
  SET_RTX_INTEGRATED_P(form, true);
  if (ref_mode != pool_mode) {
    form = gen_rtx(SUBREG, ref_mode, form, 0);
    SET_RTX_INTEGRATED_P(form, true);
  }
  return form;
}

}  // namespace

// ---------------------------------------------------------------------------
// Saving, the parts both ways share.

// Makes the header of the function being saved and records which pseudo
// register holds which parameter.
rtx initialize_for_inline(tree fndecl, int first_labelno, int last_labelno, int max_regno,
                          int copying) {
  saved_parm_reg_bound = max_parm_reg_num();
  int nparms = list_length(DECL_ARGUMENTS(fndecl));
  parmdecl_map.assign(static_cast<size_t>(saved_parm_reg_bound), nullptr);
  rtvec arg_vector = rtvec_alloc(nparms);

  int i = 0;
  for (tree parm = DECL_ARGUMENTS(fndecl); parm; parm = TREE_CHAIN(parm), i++) {
    rtx p = DECL_RTL(parm);
    if (copying && p && GET_CODE(p) == MEM) {
      // The declaration gets a copy, so that instantiating its address later
      // does not change the saved home.
      DECL_RTL(parm) = copy_rtx(p);
      rtx incoming = DECL_INCOMING_RTL(parm);
      if (incoming == p ||
          (incoming && GET_CODE(incoming) == MEM && XEXP(incoming, 0) == XEXP(p, 0)))
        DECL_INCOMING_RTL(parm) = DECL_RTL(parm);
    }
    RTVEC_ELT(arg_vector, i) = p;
    auto map_reg = [parm](rtx r) {
      if (r && GET_CODE(r) == REG && REGNO(r) < saved_parm_reg_bound)
        parmdecl_map[static_cast<size_t>(REGNO(r))] = parm;
    };
    if (p && GET_CODE(p) == REG) {
      map_reg(p);
    } else if (p && GET_CODE(p) == CONCAT) {
      map_reg(XEXP(p, 0));
      map_reg(XEXP(p, 1));
    }
    TREE_READONLY(parm) = 1;
  }

  in_nonparm_insns = 0;
  rtx head = gen_inline_header_rtx(nullptr, nullptr, first_labelno, last_labelno,
                                   saved_parm_reg_bound, max_regno, current_function_args_size,
                                   current_function_pops_args, stack_slot_list, forced_labels,
                                   current_function_flags(), current_function_outgoing_args_size,
                                   arg_vector, reinterpret_cast<rtx>(DECL_INITIAL(fndecl)));
  keep_nested_label_ranges(head);
  return head;
}

void finish_inline(tree fndecl, rtx head) {
  FIRST_FUNCTION_INSN(head) = get_first_nonparm_insn();
  FIRST_PARM_INSN(head) = get_insns();
  DECL_SAVED_INSNS(fndecl) = head;
  DECL_FRAME_SIZE(fndecl) = get_frame_size();
}

// A store after the parameter set-up into a parameter's pseudo register
// means the parameter is not read-only.
void note_modified_parmregs(rtx reg, rtx) {
  if (GET_CODE(reg) == REG && in_nonparm_insns && REGNO(reg) < saved_parm_reg_bound &&
      REGNO(reg) >= FIRST_PSEUDO_REGISTER && parmdecl_map[static_cast<size_t>(REGNO(reg))])
    TREE_READONLY(parmdecl_map[static_cast<size_t>(REGNO(reg))]) = 0;
}

void set_inline_save_past_parms() { in_nonparm_insns = 1; }

// ---------------------------------------------------------------------------
// Whether a function can be inlined.

// Whether BLOCK or a block inside it declares a static variable.
static bool block_holds_static_variable(tree block) {
  for (tree var = BLOCK_VARS(block); var; var = TREE_CHAIN(var))
    if (TREE_CODE(var) == VAR_DECL && TREE_STATIC(var) && !DECL_EXTERNAL(var)) return true;
  for (tree sub = BLOCK_SUBBLOCKS(block); sub; sub = BLOCK_CHAIN(sub))
    if (block_holds_static_variable(sub)) return true;
  return false;
}

// Why FNDECL, whose insns are the current function's, cannot be inlined:
// returns the message (varargs, alloca, nested functions, unsupported or
// varying-size return value or parameters, label addresses in initializers,
// nonlocal gotos, untyped calls, too many insns for a function not
// declared inline, a weak function not declared inline, or static
// variables of a function other units may define too), or null when it
// can be.
const char *function_cannot_inline_p(tree fndecl) {
  tree last = tree_last(TYPE_ARG_TYPES(TREE_TYPE(fndecl)));
  int nparms = list_length(DECL_ARGUMENTS(fndecl));
  int max_insns = 8 * (8 + nparms);

  // Old-style variable arguments may also be reached only through the
  // address of a last parameter named __builtin_va_alist, without the
  // varargs mark: the arguments after it exist only in a real call.
  tree last_parm = tree_last(DECL_ARGUMENTS(fndecl));
  bool va_alist = last_parm && DECL_NAME(last_parm) &&
                  std::strcmp(IDENTIFIER_POINTER(DECL_NAME(last_parm)), "__builtin_va_alist") == 0;
  if ((last && TREE_VALUE(last) != void_type_node) || current_function_varargs || va_alist)
    return "varargs function cannot be inline";
  if (current_function_calls_alloca) return "function using alloca cannot be inline";
  if (current_function_contains_functions) return "function with nested functions cannot be inline";
  if (!DECL_INLINE(fndecl) && get_max_uid() > 3 * max_insns) return "function too large to be inline";

  tree result_type = TREE_TYPE(TREE_TYPE(fndecl));
  if (current_function_returns_pcc_struct ||
      (TYPE_MODE(result_type) == BLKmode && !aggregate_value_p(result_type)))
    return "inline functions not supported for this return value type";
  if (int_size_in_bytes(result_type) < 0) return "function with varying-size return value cannot be inline";

  for (tree parm = DECL_ARGUMENTS(fndecl); parm; parm = TREE_CHAIN(parm)) {
    if (int_size_in_bytes(TREE_TYPE(parm)) < 0)
      return "function with varying-size parameter cannot be inline";
    if (TYPE_TRANSPARENT_UNION(TREE_TYPE(parm)))
      return "function with transparent unit parameter cannot be inline";
  }

  if (!DECL_INLINE(fndecl) && get_max_uid() > max_insns) {
    int ninsns = 0;
    for (rtx insn = get_first_nonparm_insn(); insn && ninsns < max_insns; insn = NEXT_INSN(insn))
      if (real_insn_p(insn)) ninsns++;
    if (ninsns >= max_insns) return "function too large to be inline";
  }

  if (forced_labels) return "function with label addresses used in initializers cannot inline";
  if (current_function_has_nonlocal_goto) return "function with nonlocal goto cannot be inline";
  if (uses_untyped_registers_p())
    return "function using __builtin_apply_args or __builtin_return cannot be inline";
  // A weak function that is not declared inline may lose to another unit's
  // definition at link time: its calls must reach whichever is linked.
  if (DECL_WEAK(fndecl) && !DECL_INLINE(fndecl)) return "weak function cannot be inline";
  // A public inline or weak function may have a definition in other units
  // too, and the link keeps one of them, with its statics, for every call;
  // a copy inlined here would use this unit's statics instead.
  if (TREE_PUBLIC(fndecl) && (DECL_INLINE(fndecl) || DECL_WEAK(fndecl)) && DECL_INITIAL(fndecl) &&
      TREE_CODE(DECL_INITIAL(fndecl)) == BLOCK && block_holds_static_variable(DECL_INITIAL(fndecl)))
    return "function with static variables shared by its definitions in other units cannot be inline";
  return nullptr;
}

// ---------------------------------------------------------------------------
// Saving.

void save_constants(rtx *loc) {
  for (;;) {
    rtx x = *loc;
    if (!x) return;
    rtx_code code = GET_CODE(x);
    // The memory field of a floating constant must not be followed.
    if (code == CONST_DOUBLE) return;
    if (code == MEM && GET_CODE(XEXP(x, 0)) == SYMBOL_REF && CONSTANT_POOL_ADDRESS_P(XEXP(x, 0))) {
      rtx addr = XEXP(x, 0);
      *loc = saved_pool_reference(get_pool_constant(addr), get_pool_mode(addr), GET_MODE(x));
      // Carry on inside: the constant may refer to other pool entries.
      loc = GET_CODE(*loc) == SUBREG ? &XEXP(XEXP(*loc, 0), 0) : &XEXP(*loc, 0);
      continue;
    }
    if (code == SYMBOL_REF && CONSTANT_POOL_ADDRESS_P(x)) {
      rtx form = gen_rtx(ADDRESS, get_pool_mode(x), get_pool_constant(x));
      SET_RTX_INTEGRATED_P(form, true);
      *loc = form;
      loc = &XEXP(form, 0);
      continue;
    }
    const char *fmt = GET_RTX_FORMAT(code);
    for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
      if (fmt[i] == 'E') {
        if (XVEC(x, i))
          for (int j = 0; j < XVECLEN(x, i); j++) save_constants(&XVECEXP(x, i, j));
      } else if (fmt[i] == 'e') {
        if (XEXP(x, i)) save_constants(&XEXP(x, i));
      }
    }
    return;
  }
}

void save_for_inline_nocopy(tree fndecl) {
  // Integration and out-of-line output both rely on a return label at the
  // end of the chain.
  if (!return_label) {
    return_label = gen_label_rtx();
    emit_label(return_label);
  }

  rtx head = initialize_for_inline(fndecl, get_first_label_num(), max_label_num(), max_reg_num(), 0);

  rtx insn = get_insns();
  if (GET_CODE(insn) != NOTE) fatal_insn("the chain of a function saved for inlining does not begin with a note:", insn);

  rtx first_nonparm_insn = get_first_nonparm_insn();
  for (insn = NEXT_INSN(insn); insn; insn = NEXT_INSN(insn)) {
    if (insn == first_nonparm_insn) in_nonparm_insns = 1;
    if (!real_insn_p(insn)) continue;
    if (current_function_uses_const_pool) save_constants_in_insn(insn);
    note_stores(PATTERN(insn), note_modified_parmregs);
  }

  preserve_data();
  finish_inline(fndecl, head);
}

// ---------------------------------------------------------------------------
// Out-of-line output.

void restore_constants(rtx *loc) {
  rtx x = *loc;
  if (!x) return;
  rtx_code code = GET_CODE(x);
  if (code == CONST_DOUBLE) {
    if (GET_MODE_CLASS(GET_MODE(x)) == MCLASS_FLOAT)
      *loc = immed_real_const_1(CONST_DOUBLE_REAL(x), GET_MODE(x));
    else
      *loc = immed_double_const(CONST_DOUBLE_LOW(x), CONST_DOUBLE_HIGH(x), VOIDmode);
    return;
  }
  if (code == CONST && RTX_INTEGRATED_P(x)) {
    restore_constants(&XEXP(x, 0));
    *loc = validize_mem(force_const_mem(GET_MODE(x), XEXP(x, 0)));
    return;
  }
  if (code == SUBREG && RTX_INTEGRATED_P(x)) {
    rtx inner = SUBREG_REG(x);
    restore_constants(&XEXP(inner, 0));
    rtx mem = force_const_mem(GET_MODE(inner), XEXP(inner, 0));
    PUT_MODE(mem, GET_MODE(x));
    *loc = validize_mem(mem);
    return;
  }
  if (code == ADDRESS && RTX_INTEGRATED_P(x)) {
    restore_constants(&XEXP(x, 0));
    *loc = XEXP(force_const_mem(GET_MODE(x), XEXP(x, 0)), 0);
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'E') {
      if (XVEC(x, i))
        for (int j = 0; j < XVECLEN(x, i); j++) restore_constants(&XVECEXP(x, i, j));
    } else if (fmt[i] == 'e') {
      restore_constants(&XEXP(x, i));
    }
  }
}

// Compiles out of line the insn chain saved for the inline function FNDECL
// (DECL_SAVED_INSNS): sets up a fresh function state with its parameters,
// frame size, stack slots, flags and label numbers from the saved header,
// restores the constants saved in the insns, and runs rest_of_compilation
// with inlining turned off. Clears DECL_DEFER_OUTPUT and
// current_function_decl.
void output_inline_function(tree fndecl) {
  rtx head = DECL_SAVED_INSNS(fndecl);
  int save_flag_no_inline = flag_no_inline;

  temporary_allocation();
  current_function_decl = fndecl;

  // A fresh function state, with the parameters assigned again and a frame
  // of the size the saved chain was expanded for.
  init_function_start(fndecl, "lossage", 1);
  assign_parms(fndecl, 1);
  assign_stack_local(BLKmode, DECL_FRAME_SIZE(fndecl), 0);

  rtx first = FIRST_PARM_INSN(head);
  restore_reg_data(first);
  stack_slot_list = STACK_SLOT_LIST(head);
  forced_labels = FORCED_LABELS(head);

  int flags = FUNCTION_FLAGS(head);
  if (flags & FUNCTION_FLAGS_CALLS_ALLOCA) current_function_calls_alloca = 1;
  if (flags & FUNCTION_FLAGS_CALLS_SETJMP) current_function_calls_setjmp = 1;
  if (flags & FUNCTION_FLAGS_CALLS_LONGJMP) current_function_calls_longjmp = 1;
  if (flags & FUNCTION_FLAGS_RETURNS_STRUCT) current_function_returns_struct = 1;
  if (flags & FUNCTION_FLAGS_RETURNS_PCC_STRUCT) current_function_returns_pcc_struct = 1;
  if (flags & FUNCTION_FLAGS_NEEDS_CONTEXT) current_function_needs_context = 1;
  if (flags & FUNCTION_FLAGS_HAS_NONLOCAL_LABEL) current_function_has_nonlocal_label = 1;
  if (flags & FUNCTION_FLAGS_RETURNS_POINTER) current_function_returns_pointer = 1;
  if (flags & FUNCTION_FLAGS_USES_CONST_POOL) current_function_uses_const_pool = 1;
  if (flags & FUNCTION_FLAGS_USES_PIC_OFFSET_TABLE) current_function_uses_pic_offset_table = 1;

  current_function_outgoing_args_size = OUTGOING_ARGS_SIZE(head);
  current_function_pops_args = POPS_ARGS(head);
  immediate_size_expand--;

  rtx last = first;
  for (rtx insn = first; insn; insn = NEXT_INSN(insn)) {
    if (real_insn_p(insn)) restore_constants_in_insn(insn);
    last = insn;
  }
  set_new_first_and_last_insn(first, last);
  set_new_first_and_last_label_num(FIRST_LABELNO(head), LAST_LABELNO(head));

  set_decl_origin_self(fndecl);

  DECL_DEFER_OUTPUT(fndecl) = 0;
  flag_no_inline = 1;
  rest_of_compilation(fndecl);
  flag_no_inline = save_flag_no_inline;
  current_function_decl = nullptr;
}

// ---------------------------------------------------------------------------
// Abstract and origin marks.

void set_decl_abstract_flags(tree decl, int setting) {
  DECL_ABSTRACT(decl) = setting;
  if (TREE_CODE(decl) != FUNCTION_DECL) return;
  for (tree arg = DECL_ARGUMENTS(decl); arg; arg = TREE_CHAIN(arg)) DECL_ABSTRACT(arg) = setting;
  if (DECL_INITIAL(decl) && DECL_INITIAL(decl) != error_mark_node)
    set_block_abstract_flags(DECL_INITIAL(decl), setting);
}

void set_block_abstract_flags(tree block, int setting) {
  BLOCK_ABSTRACT(block) = setting;
  for (tree local = BLOCK_VARS(block); local; local = TREE_CHAIN(local))
    set_decl_abstract_flags(local, setting);
  for (tree sub = BLOCK_SUBBLOCKS(block); sub; sub = BLOCK_CHAIN(sub))
    set_block_abstract_flags(sub, setting);
}

void set_decl_origin_self(tree decl) {
  if (DECL_ABSTRACT_ORIGIN(decl)) return;
  DECL_ABSTRACT_ORIGIN(decl) = decl;
  if (TREE_CODE(decl) != FUNCTION_DECL) return;
  for (tree arg = DECL_ARGUMENTS(decl); arg; arg = TREE_CHAIN(arg)) DECL_ABSTRACT_ORIGIN(arg) = arg;
  if (DECL_INITIAL(decl) && DECL_INITIAL(decl) != error_mark_node)
    set_block_origin_self(DECL_INITIAL(decl));
}

void set_block_origin_self(tree block) {
  if (BLOCK_ABSTRACT_ORIGIN(block)) return;
  BLOCK_ABSTRACT_ORIGIN(block) = block;
  for (tree local = BLOCK_VARS(block); local; local = TREE_CHAIN(local)) set_decl_origin_self(local);
  for (tree sub = BLOCK_SUBBLOCKS(block); sub; sub = BLOCK_CHAIN(sub)) set_block_origin_self(sub);
}

}  // namespace compiler
