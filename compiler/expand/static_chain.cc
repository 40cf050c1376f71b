// The static chain of nested functions: the frames of containing
// functions, addresses of their variables, and trampolines.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {


// The function whose frame is the current one: the function being compiled
// or the one whose call is being integrated into it.
bool is_current_function(tree context) {
  return context == current_function_decl || (context != nullptr && context == inline_function_decl);
}

}  // namespace

// Gives the frame base of the function that contains DECL: null at file level, the current frame's
// own base when that function is the one being compiled or integrated, and otherwise the RTL that
// context_display records for it. A containing function with no entry in the display is a fatal
// error, so a null result means only that there is no containing function.
rtx lookup_static_chain(tree decl) {
  tree context = decl_function_context(decl);
  if (context == nullptr) return nullptr;
  if (is_current_function(context)) return virtual_stack_vars_rtx;
  for (tree link = context_display; link != nullptr; link = TREE_CHAIN(link))
    if (TREE_PURPOSE(link) == context) return RTL_EXPR_RTL(TREE_VALUE(link));
  fatal_insn("no display entry for a containing function", nullptr);
}

// Rewrites ADDR, valid in the frame of the function that owns VAR, into one usable from the
// current function. The address is split into a register and a constant, the register is replaced
// by a base that can be reached from here, and the constant is added back: virtual_stack_vars_rtx
// plus -8 becomes the owner's frame base plus -8.
rtx fix_lexical_addr(rtx addr, tree var) {
  tree context = decl_function_context(var);
  if (context == nullptr || is_current_function(context)) return addr;
  saved_function_context *fp = find_function_data(context);

  rtx basereg;
  int displacement;
  if (GET_CODE(addr) == REG) {
    basereg = addr;
    displacement = 0;
  } else if (GET_CODE(addr) == PLUS && GET_CODE(XEXP(addr, 1)) == CONST_INT) {
    basereg = XEXP(addr, 0);
    displacement = INTVAL(XEXP(addr, 1));
  } else {
    fatal_insn("an outer variable's address is not a register plus a constant:", addr);
  }

  rtx base = nullptr;
  if (basereg == fp->state.internal_arg_pointer) {
    // The parent saves its argument pointer where its children find it.
    if (fp->state.arg_pointer_save_area == nullptr) fp->state.arg_pointer_save_area = assign_outer_stack_local(SImode, 4, 0, fp);
    // A slot made by assign_outer_stack_local is addressed from virtual_stack_vars_rtx, so this
    // inner call takes the other branch and goes no deeper.
    rtx save_addr = fix_lexical_addr(XEXP(fp->state.arg_pointer_save_area, 0), var);
    save_addr = memory_address(SImode, save_addr);
    base = copy_to_reg(gen_rtx(MEM, SImode, save_addr));
  } else if (basereg == virtual_stack_vars_rtx) {
    base = lookup_static_chain(var);
  }
  // Only the owner's argument pointer and its stack variable base can be translated; an address
  // based on another register stops the compilation here.
  if (base == nullptr) fatal_insn("an outer variable's address has an unknown base:", addr);
  return plus_constant(base, displacement);
}

rtx round_trampoline_addr(rtx tramp) { return tramp; }

// A function has one trampoline, shared by all uses of its address. The current function's list is
// searched first, then those of the suspended outer functions, and a new slot is made only when
// both searches fail.
rtx trampoline_address(tree function) {
  for (tree link = trampoline_list; link != nullptr; link = TREE_CHAIN(link))
    if (TREE_PURPOSE(link) == function)
      return round_trampoline_addr(XEXP(RTL_EXPR_RTL(TREE_VALUE(link)), 0));
  for (saved_function_context *fp = outer_function_chain; fp != nullptr; fp = fp->next)
    for (tree link = fp->state.trampoline_list; link != nullptr; link = TREE_CHAIN(link))
      if (TREE_PURPOSE(link) == function)
        return round_trampoline_addr(fix_lexical_addr(XEXP(RTL_EXPR_RTL(TREE_VALUE(link)), 0), function));

  // The trampoline lives in the frame of the function containing FUNCTION.
  tree owner = decl_function_context(function);
  saved_function_context *fp = nullptr;
  if (owner != current_function_decl) fp = find_function_data(owner);
  rtx tramp;
  tree rtlexp;
  if (fp != nullptr) {
    // The owner's list keeps this node and its cell after the current function is finished, so
    // both are allocated on the owner's obstack.
    push_obstacks(fp->tree_state.function_maybepermanent_obstack, fp->tree_state.function_maybepermanent_obstack);
    rtlexp = make_node(RTL_EXPR);
    RTL_EXPR_RTL(rtlexp) = tramp = assign_outer_stack_local(BLKmode, trampoline.size, 0, fp);
    fp->state.trampoline_list = tree_cons(function, rtlexp, fp->state.trampoline_list);
    pop_obstacks();
  } else {
    // The entry is read again by initialize_trampolines, long after the current statement, so it
    // must not land in momentary storage.
    int momentary = suspend_momentary();
    rtlexp = make_node(RTL_EXPR);
    RTL_EXPR_RTL(rtlexp) = tramp = assign_stack_local(BLKmode, trampoline.size, 0);
    trampoline_list = tree_cons(function, rtlexp, trampoline_list);
    resume_momentary(momentary);
  }
  return round_trampoline_addr(fix_lexical_addr(XEXP(tramp, 0), function));
}

// Emits the code that fills each trampoline in the current frame: the template is copied in, then
// the static chain and the function's address are stored over it at their offsets. The stores must
// follow the block move, which would otherwise overwrite them.
void initialize_trampolines() {
  static rtx trampoline_template;
  for (tree link = trampoline_list; link != nullptr; link = TREE_CHAIN(link)) {
    tree function = TREE_PURPOSE(link);
    rtx context = lookup_static_chain(function);
    rtx tramp = RTL_EXPR_RTL(TREE_VALUE(link));
    start_sequence();
    if (trampoline_template == nullptr) {
      // The template is made once and kept in a static variable across functions, so its rtx needs
      // permanent storage.
      push_obstacks_nochange();
      end_temporary_allocation();
      trampoline_template = gen_rtx(MEM, BLKmode, assemble_trampoline_template());
      pop_obstacks();
    }
    rtx blktramp = change_address(tramp, BLKmode, round_trampoline_addr(XEXP(tramp, 0)));
    emit_block_move(blktramp, trampoline_template, gen_rtx(CONST_INT, VOIDmode, trampoline.size),
                    1 << i386_align_funcs);
    rtx addr = force_reg(SImode, XEXP(blktramp, 0));
    emit_move_insn(gen_rtx(MEM, SImode, plus_constant(addr, trampoline.chain_offset)), context);
    emit_move_insn(gen_rtx(MEM, SImode, plus_constant(addr, trampoline.function_offset)), XEXP(DECL_RTL(function), 0));
    rtx seq = get_insns();
    end_sequence();
    // The code is collected in a sequence of its own because it belongs ahead of the body, which
    // has already been expanded.
    emit_insns_before(seq, tail_recursion_reentry);
  }
}

}  // namespace compiler
