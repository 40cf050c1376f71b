// Calls of support routines whose arguments are already RTL values of known
// modes: no trees, no argument block, pushed last first like other calls.
#include <cstdarg>
#include <vector>

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

struct libcall_arg {
  rtx value;
  machine_mode mode;
  rtx reg;
  int partial;
  args_size offset;
  args_size size;
};

// Emits a call of the support routine ORGFUN with NARGS arguments read from P
// as (rtx, mode) pairs, returning OUTMODE: lays the arguments out as the
// calling convention does (a value returned in memory gets a hidden address
// first), pushes the stack ones last-first, loads the register ones and
// emits the call (marked constant when NO_QUEUE, unless its value comes back
// in memory; the queue is emitted before it only when neither NO_QUEUE nor
// WANT_VALUE is set).  With WANT_VALUE the result is moved into VALUE when given and
// returned (the register or memory holding it otherwise); without it, or
// for a void routine, returns null.  Grows the outgoing argument area to
// the arguments' size; a wrong-mode or variable-size argument is an
// internal error.
rtx emit_library_call_common(rtx orgfun, rtx value, int no_queue, machine_mode outmode, int nargs, va_list p,
                             bool want_value) {
  int is_const = no_queue;
  rtx mem_value = nullptr;
  int struct_value_size = 0;
  int old_inhibit_defer_pop = inhibit_defer_pop;
  rtx call_fusage = nullptr;
  rtx fun = orgfun;

  if (want_value && outmode != VOIDmode && aggregate_value_p(type_for_mode(outmode, 0))) {
    if (value != nullptr && GET_CODE(value) == MEM)
      mem_value = value;
    else
      mem_value = assign_stack_temp(outmode, GET_MODE_SIZE(outmode), 0);
    is_const = 0;
    struct_value_size = GET_MODE_SIZE(outmode);
  }

  CUMULATIVE_ARGS args_so_far;
  init_cumulative_args(&args_so_far, nullptr, fun);
  push_temp_slots();

  std::vector<libcall_arg> argvec;
  argvec.reserve(static_cast<size_t>(nargs) + 1);
  args_size total{0, nullptr};

  if (mem_value != nullptr) {
    rtx addr = XEXP(mem_value, 0);
    if (GET_CODE(addr) != REG && GET_CODE(addr) != MEM && !CONSTANT_P(addr)) addr = force_operand(addr, nullptr);
    libcall_arg a{};
    a.value = addr;
    a.mode = SImode;
    a.reg = function_arg(&args_so_far, SImode, nullptr, 1);
    if (a.reg != nullptr && function_arg_partial_nregs(&args_so_far, SImode, nullptr, 1) != 0)
      expand_internal_error("the hidden address of a support routine's value split across registers");
    locate_and_pad_parm(SImode, nullptr, a.reg != nullptr, nullptr, &total, &a.offset, &a.size);
    if (a.reg == nullptr) total.constant += a.size.constant;
    function_arg_advance(&args_so_far, SImode, nullptr, 1);
    argvec.push_back(a);
  }

  for (int count = 0; count < nargs; count++) {
    rtx val = va_arg(p, rtx);
    auto mode = static_cast<machine_mode>(va_arg(p, int));
    if (mode == BLKmode || (GET_MODE(val) != mode && GET_MODE(val) != VOIDmode))
      expand_internal_error("a support-routine argument of a wrong mode:", val);
    if (GET_CODE(val) != REG && GET_CODE(val) != MEM && !CONSTANT_P(val)) val = force_operand(val, nullptr);

    libcall_arg a{};
    a.value = val;
    a.mode = mode;
    a.reg = function_arg(&args_so_far, mode, nullptr, 1);
    if (a.reg != nullptr && GET_CODE(a.reg) == EXPR_LIST)
      expand_internal_error("a support-routine argument in a list of registers:", a.reg);
    a.partial = function_arg_partial_nregs(&args_so_far, mode, nullptr, 1);
    locate_and_pad_parm(mode, nullptr, a.reg != nullptr && a.partial == 0, nullptr, &total, &a.offset, &a.size);
    if (a.size.var != nullptr) expand_internal_error("a support-routine argument of variable size:", val);
    if (a.partial != 0) a.size.constant -= a.partial * UNITS_PER_WORD;
    if (a.reg == nullptr || a.partial != 0) total.constant += a.size.constant;
    function_arg_advance(&args_so_far, mode, nullptr, 1);
    argvec.push_back(a);
  }

  assemble_external_libcall(fun);

  int original_args_size = total.constant;
  total.constant = (total.constant + 3) / 4 * 4;
  if (total.constant > current_function_outgoing_args_size) current_function_outgoing_args_size = total.constant;
  if (total.constant != original_args_size) anti_adjust_stack(gen_int(total.constant - original_args_size));

  for (int i = static_cast<int>(argvec.size()) - 1; i >= 0; i--) {
    libcall_arg &a = argvec[static_cast<size_t>(i)];
    if (a.reg != nullptr && a.partial == 0) continue;
    emit_push_insn(a.value, a.mode, nullptr, nullptr, 0, a.partial, a.reg, 0, nullptr, gen_int(a.offset.constant));
    inhibit_defer_pop++;
  }

  fun = prepare_call_address(fun, nullptr, &call_fusage, 0);

  for (int i = static_cast<int>(argvec.size()) - 1; i >= 0; i--) {
    libcall_arg &a = argvec[static_cast<size_t>(i)];
    if (a.reg == nullptr || a.partial != 0) continue;
    emit_move_insn(a.reg, a.value);
    inhibit_defer_pop++;
  }

  if (!want_value && !no_queue) emit_queue();

  for (libcall_arg &a : argvec)
    if (a.reg != nullptr) use_reg(&call_fusage, a.reg);

  // So that deleting a constant call never leaves its pop behind.
  inhibit_defer_pop++;
  rtx valreg = outmode == VOIDmode || mem_value != nullptr ? nullptr : hard_libcall_value(outmode);
  tree name = get_identifier(XSYMBOL(orgfun));
  emit_call_1(fun, name, name, total.constant, struct_value_size, function_arg(&args_so_far, VOIDmode, void_type_node, 1),
              valreg, old_inhibit_defer_pop + 1, call_fusage, is_const);

  if (want_value) {
    inhibit_defer_pop--;
    pop_temp_slots();
  } else {
    pop_temp_slots();
    inhibit_defer_pop--;
  }

  if (!want_value || outmode == VOIDmode) return nullptr;
  if (mem_value != nullptr) {
    if (value == nullptr) return mem_value;
    if (value != mem_value) emit_move_insn(value, mem_value);
    return value;
  }
  if (value != nullptr) {
    if (value != valreg) emit_move_insn(value, valreg);
    return value;
  }
  return valreg;
}

}  // namespace

void emit_library_call(rtx orgfun, int no_queue, machine_mode outmode, int nargs, ...) {
  va_list p;
  va_start(p, nargs);
  emit_library_call_common(orgfun, nullptr, no_queue, outmode, nargs, p, false);
  va_end(p);
}

rtx emit_library_call_value(rtx orgfun, rtx value, int no_queue, machine_mode outmode, int nargs, ...) {
  va_list p;
  va_start(p, nargs);
  rtx result = emit_library_call_common(orgfun, value, no_queue, outmode, nargs, p, true);
  va_end(p);
  return result;
}

}  // namespace compiler
