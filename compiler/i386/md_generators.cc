// Generator functions of the integer patterns: simple ones return the
// pattern body, expanders open a sequence, emit insns and return it.
#include "compiler/i386/md_generators.h"

#include <utility>

#include "compiler/core/flags.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/target/md_table.h"

namespace compiler {

// Builds the RTL of moves, shifts, compares, jumps, block operations and calls, and fills the
// table that maps insn codes to generators. A compare is delayed: gen_cmpsi and its relatives
// store operands and an emitting function in the globals below, and the next set-flag or branch
// generator emits the compare directly before its own insn. The compare generator therefore has to
// run first, and no other compare may come between the two. init_insn_generators prefers the
// generators named in md_rows and falls back on ones instantiated per insn code.
rtx i386_compare_op0;
rtx i386_compare_op1;
compare_gen_fn i386_compare_gen;
// Replaces i386_compare_gen for EQ and NE on floating operands under MASK_IEEE_FP; the integer
// compares here leave it untouched.
compare_gen_fn i386_compare_gen_eq;

// The test itself is not emitted, so the returned sequence is empty. i386_compare_op1 keeps its
// earlier value, which is why a gen passed here has to ignore its second argument, as the tst
// lambdas do.
rtx md_local::record_test(rtx op0, compare_gen_fn gen) {
  start_sequence();
  i386_compare_gen = gen;
  i386_compare_op0 = op0;
  return md_local::finish_sequence();
}

namespace {

using namespace md_local;

rtx scratch_si() { return gen_rtx(SCRATCH, SImode); }
rtx parallel2(rtx a, rtx b) { return gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, a, b)); }

rtx record_compare(rtx op0, rtx op1, compare_gen_fn gen, machine_mode mode) {
  start_sequence();
  // An i386 compare takes at most one memory operand. The load made here goes into the returned
  // sequence, so that sequence must be emitted before the branch or set-flag that uses the
  // register.
  if (GET_CODE(op0) == MEM && GET_CODE(op1) == MEM) op0 = force_reg(mode, op0);
  i386_compare_gen = gen;
  i386_compare_op0 = op0;
  i386_compare_op1 = op1;
  return finish_sequence();
}

rtx expand_move(rtx op0, rtx op1, machine_mode mode, bool strict_low) {
  start_sequence();
  bool pic_done = false;
  if (mode == SImode && flag_pic &&
      (GET_CODE(op1) == LABEL_REF || GET_CODE(op1) == SYMBOL_REF ||
       (GET_CODE(op1) == CONST && symbolic_reference_mentioned_p(op1)))) {
    // emit_pic_move hands back the replacement source through the array, so op1 is read again from
    // there before the final set uses it.
    rtx operands[2] = {op0, op1};
    emit_pic_move(operands, SImode);
    op1 = operands[1];
    pic_done = true;
  }
  // No i386 mov has two memory operands, so the source goes through a register. That needs a new
  // pseudo register, which cannot be created once reload has started.
  if (!pic_done && !(target_flags & MASK_NO_MOVE) && !reload_in_progress && !reload_completed &&
      GET_CODE(op0) == MEM && GET_CODE(op1) == MEM)
    op1 = force_reg(mode, op1);
  // STRICT_LOW_PART promises that the rest of the register keeps its value; a plain set of a low
  // part would leave the upper bits undefined.
  emit_insn(set(strict_low ? gen_rtx(STRICT_LOW_PART, VOIDmode, op0) : op0, op1));
  return finish_sequence();
}

rtx expand_shift_di(rtx op0, rtx op1, rtx op2, rtx_code code) {
  start_sequence();
  // The unsigned cast rejects negative counts along with large ones: -1 becomes 4294967295, fails
  // the test and takes the register path, as 64 does.
  if (GET_CODE(op2) == CONST_INT && static_cast<unsigned>(INTVAL(op2)) <= 63) {
    emit_insn(set(op0, gen_rtx(code, DImode, op1, op2)));
  } else {
    // The pattern clobbers its count, so it gets a fresh register and the caller's op2 survives.
    rtx count = copy_to_mode_reg(QImode, op2);
    emit_insn(parallel2(set(op0, gen_rtx(code, DImode, op1, count)), clobber(count)));
  }
  return finish_sequence();
}

// Emits the pending compare; the equality tests of floating values use
// the IEEE compare when "ieee-fp" is on.
void emit_pending_compare(bool equality) {
  // Some compare must have been recorded already, since gen is called without a null check. The
  // globals are not cleared afterwards, so a second user emits the same compare again.
  compare_gen_fn gen = i386_compare_gen;
  if (equality && (target_flags & MASK_IEEE_FP) && i386_compare_op0 &&
      GET_MODE_CLASS(GET_MODE(i386_compare_op0)) == MCLASS_FLOAT)
    gen = i386_compare_gen_eq;
  emit(gen(i386_compare_op0, i386_compare_op1));
}

rtx cc0_compare(rtx_code code, machine_mode mode) { return gen_rtx(code, mode, cc0_rtx, const0_rtx); }

// The compare is emitted first and nothing may come between: cc0 is valid only for the insn right
// after the one that sets it. The result is QImode because the i386 set instructions write one
// byte.
rtx expand_set_flag(rtx op0, rtx_code code) {
  start_sequence();
  emit_pending_compare(code == EQ || code == NE);
  emit_insn(set(op0, cc0_compare(code, QImode)));
  return finish_sequence();
}

rtx expand_branch(rtx label, rtx_code code) {
  start_sequence();
  emit_pending_compare(code == EQ || code == NE);
  // pc_rtx as the last arm means falling through to the next insn.
  emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cc0_compare(code, VOIDmode),
                                     gen_rtx(LABEL_REF, VOIDmode, label), pc_rtx)));
  return finish_sequence();
}

}  // namespace

// Setting cc0 to a bare operand stands for comparing that operand with zero.
rtx gen_tstsi_1(rtx op0) { return set(cc0_rtx, op0); }
rtx gen_tsthi_1(rtx op0) { return set(cc0_rtx, op0); }
rtx gen_tstqi_1(rtx op0) { return set(cc0_rtx, op0); }
rtx gen_tstsi(rtx op0) { return record_test(op0, [](rtx a, rtx) { return gen_tstsi_1(a); }); }
rtx gen_tsthi(rtx op0) { return record_test(op0, [](rtx a, rtx) { return gen_tsthi_1(a); }); }
rtx gen_tstqi(rtx op0) { return record_test(op0, [](rtx a, rtx) { return gen_tstqi_1(a); }); }
rtx gen_cmpsi_1(rtx op0, rtx op1) { return set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, op0, op1)); }
rtx gen_cmphi_1(rtx op0, rtx op1) { return set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, op0, op1)); }
rtx gen_cmpqi_1(rtx op0, rtx op1) { return set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, op0, op1)); }
rtx gen_cmpsi(rtx op0, rtx op1) { return record_compare(op0, op1, gen_cmpsi_1, SImode); }
rtx gen_cmphi(rtx op0, rtx op1) { return record_compare(op0, op1, gen_cmphi_1, HImode); }
rtx gen_cmpqi(rtx op0, rtx op1) { return record_compare(op0, op1, gen_cmpqi_1, QImode); }

rtx gen_movsi(rtx op0, rtx op1) { return expand_move(op0, op1, SImode, false); }
rtx gen_movhi(rtx op0, rtx op1) { return expand_move(op0, op1, HImode, false); }
rtx gen_movqi(rtx op0, rtx op1) { return expand_move(op0, op1, QImode, false); }
rtx gen_movstricthi(rtx op0, rtx op1) { return expand_move(op0, op1, HImode, true); }
rtx gen_movstrictqi(rtx op0, rtx op1) { return expand_move(op0, op1, QImode, true); }
rtx gen_movdi(rtx op0, rtx op1) {
  // Each scratch_si call creates a separate SCRATCH, so the two can receive different registers.
  return gen_rtx(PARALLEL, VOIDmode, gen_rtvec(3, set(op0, op1), clobber(scratch_si()), clobber(scratch_si())));
}

rtx gen_adddi3(rtx op0, rtx op1, rtx op2) {
  return parallel2(set(op0, gen_rtx(PLUS, DImode, op1, op2)), clobber(scratch_si()));
}
rtx gen_subdi3(rtx op0, rtx op1, rtx op2) {
  return parallel2(set(op0, gen_rtx(MINUS, DImode, op1, op2)), clobber(scratch_si()));
}
rtx gen_addsi3(rtx op0, rtx op1, rtx op2) { return set(op0, gen_rtx(PLUS, SImode, op1, op2)); }

rtx gen_ashldi3(rtx op0, rtx op1, rtx op2) { return expand_shift_di(op0, op1, op2, ASHIFT); }
rtx gen_ashrdi3(rtx op0, rtx op1, rtx op2) { return expand_shift_di(op0, op1, op2, ASHIFTRT); }
rtx gen_lshrdi3(rtx op0, rtx op1, rtx op2) { return expand_shift_di(op0, op1, op2, LSHIFTRT); }

rtx gen_divmodsi4(rtx op0, rtx op1, rtx op2, rtx op3) {
  // Both sources in a PARALLEL are read before either result is written, so op0 may share a
  // register with an input without spoiling the remainder.
  return parallel2(set(op0, gen_rtx(DIV, SImode, op1, op2)), set(op3, gen_rtx(MOD, SImode, op1, op2)));
}


rtx gen_jump(rtx label) { return set(pc_rtx, gen_rtx(LABEL_REF, VOIDmode, label)); }
rtx gen_indirect_jump(rtx op0) { return set(pc_rtx, op0); }
rtx gen_tablejump(rtx op0, rtx label) {
  return parallel2(set(pc_rtx, op0), gen_rtx(USE, VOIDmode, gen_rtx(LABEL_REF, VOIDmode, label)));
}
rtx gen_decrement_and_branch_until_zero(rtx counter, rtx label) {
  // The condition looks at the decremented value, as the PARALLEL reads the old counter in both
  // places. A counter of 2 jumps at 2 to 1 and at 1 to 0, then falls through at 0 to -1; the loop
  // ends with -1, not 0.
  rtx cond = gen_rtx(GE, VOIDmode, gen_rtx(PLUS, SImode, counter, constm1_rtx), const0_rtx);
  rtx jump = set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cond, gen_rtx(LABEL_REF, VOIDmode, label), pc_rtx));
  return parallel2(jump, set(counter, gen_rtx(PLUS, SImode, counter, constm1_rtx)));
}

rtx gen_casesi(rtx index, rtx lower, rtx range, rtx table, rtx default_label) {
  start_sequence();
  // The dispatch below reads register 3, the PIC offset table register, so the function is marked
  // as using it even when flag_pic is off.
  current_function_uses_pic_offset_table = 1;
  rtx t = gen_reg_rtx(SImode);
  emit_insn(set(t, gen_rtx(MINUS, SImode, index, lower)));
  emit_insn(set(cc0_rtx, gen_rtx(COMPARE, CCmode, t, range)));
  // One unsigned test covers both ends of the range, because an index below lower wraps round.
  // With lower 5 and range 3, index 4 gives 4294967295 and goes to the default label, while index
  // 8 gives 3 and stays; range is thus the highest index minus the lowest.
  emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cc0_compare(GTU, VOIDmode),
                                     gen_rtx(LABEL_REF, VOIDmode, default_label), pc_rtx)));
  rtx addr = gen_rtx(PLUS, SImode, gen_rtx(MULT, SImode, t, gen_rtx(CONST_INT, VOIDmode, 4)),
                     gen_rtx(LABEL_REF, VOIDmode, table));
  // The target is register 3 minus the table entry, so each entry must hold register 3 minus the
  // address of its case. Entries are four bytes: t = 2 reads table + 8.
  rtx dispatch = set(pc_rtx, gen_rtx(MINUS, SImode, gen_rtx(REG, SImode, 3), gen_rtx(MEM, SImode, addr)));
  emit_jump_insn(parallel2(dispatch, clobber(scratch_si())));
  return finish_sequence();
}

}  // namespace compiler

namespace compiler {

namespace {

// An insn_gen_fn receives operands but no insn code, so the code is fixed as a template argument,
// one function for each.
template <int Code>
rtx gen_from_table(rtx a, rtx b, rtx c, rtx d, rtx e, rtx f, rtx g, rtx h) {
  rtx ops[MAX_RECOG_OPERANDS] = {a, b, c, d, e, f, g, h, nullptr, nullptr};
  return gen_pattern_body(Code, ops);
}

template <int... Codes>
void fill_table_generators(insn_gen_fn *table, std::integer_sequence<int, Codes...>) {
  // The pack expands in ascending order, so all[i] is the function bound to code i.
  const insn_gen_fn all[] = {gen_from_table<Codes>...};
  for (size_t i = 0; i < sizeof...(Codes); ++i) table[i] = all[i];
}

}  // namespace

rtx gen_seq(rtx op0) { return expand_set_flag(op0, EQ); }
rtx gen_sne(rtx op0) { return expand_set_flag(op0, NE); }
rtx gen_sgt(rtx op0) { return expand_set_flag(op0, GT); }
rtx gen_sgtu(rtx op0) { return expand_set_flag(op0, GTU); }
rtx gen_slt(rtx op0) { return expand_set_flag(op0, LT); }
rtx gen_sltu(rtx op0) { return expand_set_flag(op0, LTU); }
rtx gen_sge(rtx op0) { return expand_set_flag(op0, GE); }
rtx gen_sgeu(rtx op0) { return expand_set_flag(op0, GEU); }
rtx gen_sle(rtx op0) { return expand_set_flag(op0, LE); }
rtx gen_sleu(rtx op0) { return expand_set_flag(op0, LEU); }
rtx gen_beq(rtx label) { return expand_branch(label, EQ); }
rtx gen_bne(rtx label) { return expand_branch(label, NE); }
rtx gen_bgt(rtx label) { return expand_branch(label, GT); }
rtx gen_bgtu(rtx label) { return expand_branch(label, GTU); }
rtx gen_blt(rtx label) { return expand_branch(label, LT); }
rtx gen_bltu(rtx label) { return expand_branch(label, LTU); }
rtx gen_bge(rtx label) { return expand_branch(label, GE); }
rtx gen_bgeu(rtx label) { return expand_branch(label, GEU); }
rtx gen_ble(rtx label) { return expand_branch(label, LE); }
rtx gen_bleu(rtx label) { return expand_branch(label, LEU); }

void init_insn_generators() {
  init_insn_tables();
  insn_gen_fn generic[NUM_INSN_CODES] = {};
  fill_table_generators(generic, std::make_integer_sequence<int, NUM_INSN_CODES>());
  for (int code = 0; code < NUM_INSN_CODES; ++code) {
    const md_row &row = md_rows[code];
    // A row's own generator wins. A named row gets the table-driven one unless it is an expander,
    // and the remaining entries stay as init_insn_tables left them.
    if (row.generator) insn_gen_function[code] = row.generator;
    else if (row.kind != MD_EXPAND && row.name) insn_gen_function[code] = generic[code];
  }
}

}  // namespace compiler

namespace compiler {

rtx gen_return() { return gen_rtx(RETURN, VOIDmode); }
rtx gen_blockage() {
  // Optimizers do not move or delete insns across an UNSPEC_VOLATILE, which makes it a barrier
  // that needs no machine instruction.
  return gen_rtx(UNSPEC_VOLATILE, VOIDmode, gen_rtvec(1, const0_rtx), 0);
}
rtx gen_nop() { return const0_rtx; }

}  // namespace compiler

// Block operations and find-first-set.

namespace compiler {

namespace {
rtx blk_mem(rtx reg) { return gen_rtx(MEM, BLKmode, reg); }

rtx expand_ffs(rtx op0, rtx op1, machine_mode m) {
  start_sequence();
  rtx t = gen_reg_rtx(m);
  // t is the zero-based bit index, as an i386 bit scan counts, and the second insn makes it
  // one-based. For op1 = 8, t is 3 and op0 is 4; for op1 = 0, FFS is 0, t is -1 and op0 is 0.
  emit_insn(set(t, gen_rtx(PLUS, m, gen_rtx(FFS, m, op1), constm1_rtx)));
  emit_insn(set(op0, gen_rtx(PLUS, m, t, const1_rtx)));
  return finish_sequence();
}
}  // namespace

rtx gen_movstrsi(rtx op0, rtx op1, rtx op2, rtx op3) {
  start_sequence();
  if (GET_CODE(op2) != CONST_INT) {
    // The open sequence has to be closed before giving up, or later insns would land in it. Null
    // tells the caller that a length not known at compile time is not expanded here.
    end_sequence();
    return nullptr;
  }
  // The pattern clobbers both address registers, so it works on copies and the original addresses
  // stay usable.
  rtx dst = copy_to_mode_reg(SImode, XEXP(op0, 0));
  rtx src = copy_to_mode_reg(SImode, XEXP(op1, 0));
  rtvec v = gen_rtvec(6, set(blk_mem(dst), blk_mem(src)), gen_rtx(USE, VOIDmode, op2), gen_rtx(USE, VOIDmode, op3),
                      clobber(scratch_si()), clobber(dst), clobber(src));
  emit_insn(gen_rtx(PARALLEL, VOIDmode, v));
  return finish_sequence();
}

rtx gen_cmpstrsi(rtx op0, rtx op1, rtx op2, rtx op3, rtx op4) {
  start_sequence();
  rtx a = copy_to_mode_reg(SImode, XEXP(op1, 0));
  rtx b = copy_to_mode_reg(SImode, XEXP(op2, 0));
  // The count is clobbered too, hence the copy; being in a register, it need not be constant as in
  // gen_movstrsi.
  rtx count = copy_to_mode_reg(SImode, op3);
  rtvec v = gen_rtvec(6, set(op0, gen_rtx(COMPARE, SImode, blk_mem(a), blk_mem(b))), gen_rtx(USE, VOIDmode, count),
                      gen_rtx(USE, VOIDmode, op4), clobber(a), clobber(b), clobber(count));
  emit_insn(gen_rtx(PARALLEL, VOIDmode, v));
  return finish_sequence();
}

rtx gen_ffssi2(rtx op0, rtx op1) { return expand_ffs(op0, op1, SImode); }
rtx gen_ffshi2(rtx op0, rtx op1) { return expand_ffs(op0, op1, HImode); }

rtx gen_strlensi(rtx op0, rtx op1, rtx op2, rtx op3) {
  start_sequence();
  rtx ptr = copy_to_mode_reg(SImode, XEXP(op1, 0));
  rtx count = gen_reg_rtx(SImode);
  rtx inverted = gen_reg_rtx(SImode);
  rtx scan = gen_rtx(UNSPEC, SImode, gen_rtvec(3, blk_mem(ptr), op2, op3), 0);
  emit_insn(parallel2(set(count, scan), clobber(ptr)));
  // The arithmetic expects the scan to leave -(n + 2) for length n, like a counter that starts at
  // -1 and drops once per byte, terminator included. For n = 3, count is -5, NOT gives 4, and
  // subtracting 1 gives 3.
  emit_insn(set(inverted, gen_rtx(NOT, SImode, count)));
  emit_insn(set(op0, gen_rtx(MINUS, SImode, inverted, const1_rtx)));
  return finish_sequence();
}


}  // namespace compiler

// Calls.

namespace compiler {

namespace {
// Has to run inside the caller's open sequence, since an address that a call cannot use directly
// is loaded into a register there.
rtx call_target(rtx fn) {
  if (flag_pic) current_function_uses_pic_offset_table = 1;
  if (!expander_call_insn_operand(fn, QImode))
    fn = change_address(fn, VOIDmode, copy_to_mode_reg(SImode, XEXP(fn, 0)));
  return fn;
}
// Describes the stack pointer change made by a callee that pops its own arguments. It sits in a
// PARALLEL with the call, so the adjustment is known as part of that insn and is not emitted
// again.
rtx sp_adjust(rtx amount) {
  rtx sp = gen_rtx(REG, SImode, STACK_POINTER_REGNUM);
  return set(sp, gen_rtx(PLUS, SImode, gen_rtx(REG, SImode, STACK_POINTER_REGNUM), amount));
}
rtx finish_call(rtx pattern) {
  // emit_call_insn marks the insn as a call, so later passes account for the registers that calls
  // destroy.
  emit_call_insn(pattern);
  return finish_sequence();
}
}  // namespace

rtx gen_call(rtx op0, rtx op1) {
  start_sequence();
  op0 = call_target(op0);
  return finish_call(gen_rtx(CALL, VOIDmode, op0, op1));
}

rtx gen_call_pop(rtx op0, rtx op1, rtx, rtx op3) {
  start_sequence();
  op0 = call_target(op0);
  return finish_call(parallel2(gen_rtx(CALL, VOIDmode, op0, op1), sp_adjust(op3)));
}

rtx gen_call_value(rtx op0, rtx op1, rtx op2) {
  start_sequence();
  op1 = call_target(op1);
  return finish_call(set(op0, gen_rtx(CALL, VOIDmode, op1, op2)));
}

rtx gen_call_value_pop(rtx op0, rtx op1, rtx op2, rtx, rtx op4) {
  start_sequence();
  op1 = call_target(op1);
  return finish_call(parallel2(set(op0, gen_rtx(CALL, VOIDmode, op1, op2)), sp_adjust(op4)));
}

void init_mov_optab() {}


}  // namespace compiler
