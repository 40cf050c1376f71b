// Forwarding a function's incoming arguments to another function without
// knowing their types: saving the argument registers into a block, calling
// with a copy of the stack arguments while saving every value register, and
// returning the values saved in such a block.
#include <string_view>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"

namespace compiler {

namespace {

// These tables are filled by the first call of apply_args_size or apply_result_size. VOIDmode
// marks a register that the save and load loops skip, so one of those functions must have run
// before its table is read.
machine_mode apply_args_mode[FIRST_PSEUDO_REGISTER];
int apply_args_reg_offset[FIRST_PSEUDO_REGISTER];
machine_mode apply_result_mode[FIRST_PSEUDO_REGISTER];
// A negative size means not computed yet, and so also that the matching tables are still unfilled.
int apply_args_size_value = -1;
int apply_result_size_value = -1;

constexpr int FIRST_FLOAT_VALUE_REG = 8;

bool arg_register_p(int regno) { return regno >= 0 && regno <= 2; }

// The float register counts only when MASK_FLOAT_RETURNS is set. The answer is frozen into
// apply_result_mode on first use, so a later change of target_flags has no effect there.
bool value_register_p(int regno) {
  return regno == 0 || (regno == FIRST_FLOAT_VALUE_REG && (target_flags & MASK_FLOAT_RETURNS));
}

// Caps the unit size at the target's biggest alignment: a 12-byte unit under a cap of 4 is aligned
// to 4.
int mode_alignment_bytes(machine_mode mode) {
  int cap = biggest_alignment_bytes();
  int unit = GET_MODE_UNIT_SIZE(mode);
  return unit < cap ? unit : cap;
}

// Works for any positive align, not just powers of two: 5 with align 4 gives 8 / 4 * 4 = 8, while
// 8 stays 8.
int round_to(int size, int align) { return (size + align - 1) / align * align; }

// The widest integer mode one register holds, stopping below limit.
machine_mode widest_int_mode_in(int regno, machine_mode limit) {
  machine_mode best = VOIDmode;
  // The limit itself is excluded. Passing VOIDmode means no limit, since the walk ends there
  // anyway.
  for (machine_mode m = class_narrowest_mode[MCLASS_INT]; m != VOIDmode && m != limit; m = GET_MODE_WIDER_MODE(m))
    if (hard_regno_holds_mode_p(regno, m)) best = m;
  return best;
}

// Besides fitting the register, the mode needs a move pattern, because the value is later loaded
// with an ordinary move. VOIDmode means none was found.
machine_mode widest_float_mode_in(int regno) {
  machine_mode best = VOIDmode;
  for (machine_mode m = class_narrowest_mode[MCLASS_FLOAT]; m != VOIDmode; m = GET_MODE_WIDER_MODE(m))
    if (hard_regno_holds_mode_p(regno, m) && mov_optab->handlers[m].insn_code != NO_INSN_CODE) best = m;
  return best;
}

// Looks the pattern up by name at run time, skipping unnamed codes, and gives -1 when the target
// has no such pattern.
int find_insn_code(std::string_view name) {
  for (int code = 0; code < NUM_INSN_CODES; code++)
    if (insn_name[code] != nullptr && name == insn_name[code]) return code;
  return -1;
}

}  // namespace

// Lays out the argument block: the incoming argument pointer in word 0, the structure value
// address in word 1 if struct_value_rtx is set, then the registers. With 4-byte words and no
// struct_value_rtx, registers 0 to 2 sit at 4, 8 and 12 and the size is 16.
int apply_args_size() {
  if (apply_args_size_value >= 0) return apply_args_size_value;
  int size = struct_value_rtx != nullptr ? 2 * UNITS_PER_WORD : UNITS_PER_WORD;
  for (int regno = 0; regno < FIRST_PSEUDO_REGISTER; regno++) {
    if (!arg_register_p(regno)) {
      apply_args_mode[regno] = VOIDmode;
      apply_args_reg_offset[regno] = 0;
      continue;
    }
    machine_mode mode = widest_int_mode_in(regno, VOIDmode);
    if (mode == VOIDmode) expand_internal_error("no mode to save an argument register in");
    // A mode wider than a word would also cover the next hard register, which has a slot of its
    // own.
    if (GET_MODE_SIZE(mode) > UNITS_PER_WORD) mode = word_mode;
    size = round_to(size, mode_alignment_bytes(mode));
    apply_args_reg_offset[regno] = size;
    size += GET_MODE_SIZE(mode);
    apply_args_mode[regno] = mode;
  }
  apply_args_size_value = size;
  return size;
}

int apply_result_size() {
  if (apply_result_size_value >= 0) return apply_result_size_value;
  int size = 0;
  for (int regno = 0; regno < FIRST_PSEUDO_REGISTER; regno++) {
    if (!value_register_p(regno)) {
      apply_result_mode[regno] = VOIDmode;
      continue;
    }
    // Unlike the argument registers, an integer value register is not cut down to a word; it may
    // take any mode below TImode that it can hold.
    machine_mode mode = regno == FIRST_FLOAT_VALUE_REG ? widest_float_mode_in(regno) : widest_int_mode_in(regno, TImode);
    if (mode == VOIDmode) expand_internal_error("no mode to save a value register in");
    size = round_to(size, mode_alignment_bytes(mode));
    size += GET_MODE_SIZE(mode);
    apply_result_mode[regno] = mode;
  }
  // Room for every value any function may return.
  apply_result_size_value = 116;
  return apply_result_size_value;
}

// Calling apply_args_size first makes sure the table is filled. A register that carries no
// arguments yields 0, and regno must be a valid hard register number.
int apply_args_register_offset(int regno) {
  apply_args_size();
  return apply_args_reg_offset[regno];
}

// Builds one PARALLEL of moves between the value registers and the block: registers to memory when
// savep is nonzero, memory to registers otherwise. The offsets must follow the same walk as
// expand_builtin_return, which reads the block back.
rtx result_vector(int savep, rtx result) {
  apply_result_size();
  rtx sets[FIRST_PSEUDO_REGISTER];
  int nelts = 0;
  int size = 0;
  for (int regno = 0; regno < FIRST_PSEUDO_REGISTER; regno++) {
    machine_mode mode = apply_result_mode[regno];
    if (mode == VOIDmode) continue;
    size = round_to(size, mode_alignment_bytes(mode));
    rtx reg = gen_rtx(REG, mode, regno);
    rtx mem = change_address(result, mode, plus_constant(XEXP(result, 0), size));
    sets[nelts++] = savep ? gen_rtx(SET, VOIDmode, mem, reg) : gen_rtx(SET, VOIDmode, reg, mem);
    size += GET_MODE_SIZE(mode);
  }
  return gen_rtx(PARALLEL, VOIDmode, gen_rtvec_v(nelts, sets));
}

rtx expand_builtin_apply_args() {
  // Sizing the block also fills apply_args_mode, which the loop below reads.
  rtx registers = assign_stack_local(BLKmode, apply_args_size(), -1);
  int size = struct_value_rtx != nullptr ? 2 * UNITS_PER_WORD : UNITS_PER_WORD;
  for (int regno = 0; regno < FIRST_PSEUDO_REGISTER; regno++) {
    machine_mode mode = apply_args_mode[regno];
    if (mode == VOIDmode) continue;
    // This walk has to reach the same offsets as apply_args_size and the reload loop in
    // expand_builtin_apply.
    size = round_to(size, mode_alignment_bytes(mode));
    rtx tem = gen_rtx(REG, mode, regno);
    emit_insn(gen_rtx(USE, VOIDmode, tem));
    emit_move_insn(change_address(registers, mode, plus_constant(XEXP(registers, 0), size)), tem);
    size += GET_MODE_SIZE(mode);
  }
  emit_move_insn(change_address(registers, SImode, XEXP(registers, 0)), copy_to_reg(virtual_incoming_args_rtx));
  if (struct_value_incoming_rtx != nullptr)
    emit_move_insn(change_address(registers, SImode, plus_constant(XEXP(registers, 0), UNITS_PER_WORD)),
                   copy_to_reg(struct_value_incoming_rtx));
  return copy_addr_to_reg(XEXP(registers, 0));
}

// Expands __builtin_apply: calls FUNCTION with a copy of the ARGSIZE bytes
// of stack arguments and the argument registers saved in the block at
// ARGUMENTS (as __builtin_apply_args made it), by the untyped-call pattern,
// storing every value register into a stack block, and restores the stack
// level afterwards.  Returns the block's address in a register.
rtx expand_builtin_apply(rtx function, rtx arguments, rtx argsize) {
  rtx call_fusage = nullptr;
  rtx result = assign_stack_local(BLKmode, apply_result_size(), -1);
  arguments = convert_to_mode(SImode, arguments, 1);
  rtx incoming_args = gen_reg_rtx(SImode);
  // Word 0 of the block holds the address of the original stack arguments, the source of the copy
  // below.
  emit_move_insn(incoming_args, gen_rtx(MEM, SImode, arguments));

  // Deferred increments and stack pops must be emitted before the level is saved, or the saved
  // level would not match the real one.
  emit_queue();
  do_pending_stack_adjust();
  rtx old_stack_level = nullptr;
  emit_stack_save(SAVE_BLOCK, &old_stack_level, nullptr);

  rtx dest = push_block(argsize, 0, 0);
  dest = copy_addr_to_reg(dest);
  emit_block_move(gen_rtx(MEM, BLKmode, dest), gen_rtx(MEM, BLKmode, incoming_args), argsize, 4);

  // The registers are loaded only after the block copy, since that copy may itself use or clobber
  // them.
  apply_args_size();
  int size = struct_value_rtx != nullptr ? 2 * UNITS_PER_WORD : UNITS_PER_WORD;
  for (int regno = 0; regno < FIRST_PSEUDO_REGISTER; regno++) {
    machine_mode mode = apply_args_mode[regno];
    if (mode == VOIDmode) continue;
    size = round_to(size, mode_alignment_bytes(mode));
    rtx reg = gen_rtx(REG, mode, regno);
    emit_move_insn(reg, change_address(gen_rtx(MEM, BLKmode, arguments), mode, plus_constant(arguments, size)));
    // Records the register as used by the call; without this its load could be deleted as dead.
    use_reg(&call_fusage, reg);
    size += GET_MODE_SIZE(mode);
  }

  if (struct_value_rtx != nullptr) {
    rtx value = gen_reg_rtx(SImode);
    emit_move_insn(value, gen_rtx(MEM, SImode, plus_constant(arguments, UNITS_PER_WORD)));
    emit_move_insn(struct_value_rtx, value);
    if (GET_CODE(struct_value_rtx) == REG) use_reg(&call_fusage, struct_value_rtx);
  }

  function = prepare_call_address(function, nullptr, &call_fusage, 0);
  // A symbol can be called directly; any other address must first be made valid for a memory
  // operand.
  if (GET_CODE(function) != SYMBOL_REF) function = memory_address(QImode, function);

  int code = find_insn_code("untyped_call");
  insn_gen_fn gen = code >= 0 ? insn_gen_function[code] : nullptr;
  if (gen == nullptr) {
    sorry("%s", "gen_untyped_call");
  } else {
    emit_call_insn(gen(gen_rtx(MEM, QImode, function), result, result_vector(1, result), nullptr, nullptr, nullptr,
                       nullptr, nullptr));
    rtx call_insn = get_last_insn();
    while (call_insn != nullptr && GET_CODE(call_insn) != CALL_INSN) call_insn = PREV_INSN(call_insn);
    // The pattern may emit further insns after the call, such as the register stores, hence the
    // backward search.
    if (call_insn == nullptr) expand_internal_error("no call insn after an untyped call");
    // Appends at the tail so that usage entries the pattern already attached are kept.
    rtx *link = &CALL_INSN_FUNCTION_USAGE(call_insn);
    while (*link != nullptr) link = &XEXP(*link, 1);
    *link = call_fusage;
  }

  // Drops the pushed argument copy. The result block is a stack local outside that area, so its
  // address stays valid.
  emit_stack_restore(SAVE_BLOCK, old_stack_level, nullptr);
  return copy_addr_to_reg(XEXP(result, 0));
}

// Takes the address of a block filled by expand_builtin_apply, loads each value register from it
// and leaves the function.
void expand_builtin_return(rtx result) {
  apply_result_size();
  result = gen_rtx(MEM, BLKmode, result);
  rtx call_fusage = nullptr;
  int size = 0;
  for (int regno = 0; regno < FIRST_PSEUDO_REGISTER; regno++) {
    machine_mode mode = apply_result_mode[regno];
    if (mode == VOIDmode) continue;
    size = round_to(size, mode_alignment_bytes(mode));
    rtx reg = gen_rtx(REG, mode, regno);
    emit_move_insn(reg, change_address(result, mode, plus_constant(XEXP(result, 0), size)));
    // The uses are gathered here and emitted after the last load, so every register stays live
    // across the loads that follow its own.
    call_fusage = gen_rtx(INSN_LIST, VOIDmode, gen_rtx(USE, VOIDmode, reg), call_fusage);
    size += GET_MODE_SIZE(mode);
  }
  // The uses keep the loaded registers live up to the return.
  for (rtx link = call_fusage; link != nullptr; link = XEXP(link, 1)) emit_insn(XEXP(link, 0));
  // The value registers are already set, so the return is expanded without a value of its own.
  expand_null_return();
}

}  // namespace compiler
