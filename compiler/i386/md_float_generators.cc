// Generator functions of the 80387 patterns and of the untyped call: the
// floating compare and test expanders record the pending comparison, the
// move expanders route memory-to-memory moves and pushes through scratch
// registers, and the conversions to integers get their control-word slots.
#include <utility>

#include "compiler/core/flags.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/target/md_local.h"
#include "compiler/i386/md_generators.h"

namespace compiler {

namespace {

using namespace md_local;

// Builds the RTL for 80387 operations. Many functions return a bare pattern, while those that need
// several insns, stack slots or fresh registers collect their insns between start_sequence and
// finish_sequence and return that sequence. Compares work in two steps: gen_cmpsf, gen_cmpdf and
// gen_cmpxf only store the operands and two generator functions in the i386_compare variables, and
// the _cc and _ccfpeq functions build the actual insn when called later. A clobbered scratch makes
// a pattern claim a temporary register.
rtx scratch(machine_mode m) { return gen_rtx(SCRATCH, m); }
rtx parallel(std::initializer_list<rtx> elements) {
  rtvec v = rtvec_alloc(static_cast<int>(elements.size()));
  int i = 0;
  for (rtx e : elements) RTVEC_ELT(v, i++) = e;
  return gen_rtx(PARALLEL, VOIDmode, v);
}

rtx test_cc(rtx op0) { return parallel({set(cc0_rtx, op0), clobber(scratch(HImode))}); }
rtx compare_cc(rtx op0, rtx op1) {
  return parallel({set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, op0, op1)), clobber(scratch(HImode))});
}

// The unordered equality compare: both operands in registers.
rtx compare_ccfpeq(rtx op0, rtx op1, machine_mode mode) {
  // The copy of op1 may need an insn of its own before the compare, hence the sequence. CCFPEQmode
  // is what tells this pattern from the VOIDmode one of compare_cc.
  start_sequence();
  if (!register_operand(op1, mode)) op1 = copy_to_mode_reg(mode, op1);
  emit_insn(parallel({set(cc0_rtx, gen_rtx(COMPARE, CCFPEQmode, op0, op1)), clobber(scratch(HImode))}));
  return finish_sequence();
}

// Emits nothing, so the returned sequence is empty. The comparison waits in four shared variables
// until one of the generators is called, gen for the plain compare or gen_eq for the CCFPEQmode
// one; another compare recorded before then replaces it.
rtx record_compare(rtx op0, rtx op1, compare_gen_fn gen, compare_gen_fn gen_eq) {
  start_sequence();
  i386_compare_gen = gen;
  i386_compare_gen_eq = gen_eq;
  i386_compare_op0 = op0;
  i386_compare_op1 = op1;
  return finish_sequence();
}

rtx expand_float_move(rtx op0, rtx op1, machine_mode mode, rtx (*push)(rtx, rtx), rtx (*mem)(rtx, rtx)) {
  start_sequence();
  bool move_checks = !(target_flags & MASK_NO_MOVE);
  // The patterns with scratches are made only before reload, since a scratch introduced later
  // would get no register. A push qualifies whatever its source, while any other store does so
  // only when the source is memory.
  if (move_checks && !reload_in_progress && !reload_completed && GET_CODE(op0) == MEM &&
      (GET_CODE(op1) == MEM || push_operand(op0, mode))) {
    // A push destination is a MEM too, so it has to be asked about first or it would get the mem
    // pattern.
    emit_insn(push_operand(op0, mode) ? push(op0, op1) : mem(op0, op1));
    return finish_sequence();
  }
  // A constant the 80387 cannot load itself comes from the constant pool,
  // through the PIC register under -fpic.
  if (flag_pic && GET_CODE(op0) != MEM && GET_CODE(op1) == CONST_DOUBLE && !standard_80387_constant_p(op1))
    current_function_uses_pic_offset_table = 1;
  emit_insn(set(op0, op1));
  return finish_sequence();
}

// Unsigned conversion to SImode, done as a signed conversion to DImode.
rtx expand_fixuns_trunc(rtx op0, rtx op1, machine_mode mode) {
  start_sequence();
  // A signed SImode result stops at 2147483647, so 3000000000 would not fit. In DImode it does,
  // and the low word then holds the right unsigned bits.
  rtx wide = gen_reg_rtx(DImode);
  rtx low = gen_lowpart(SImode, wide);
  // The conversion clobbers its input, so it works on this copy and the caller's op1 survives.
  rtx copy = gen_reg_rtx(mode);
  // Slots 0 and 1 have to differ, since the saved control word must still be there after the
  // truncating one has been stored and used.
  rtx saved = assign_386_stack_local(SImode, 0);
  rtx truncating = assign_386_stack_local(SImode, 1);
  emit_insn(set(copy, op1));
  emit_insn(parallel({set(wide, gen_rtx(FIX, DImode, gen_rtx(FIX, mode, copy))), clobber(copy), clobber(saved),
                      clobber(truncating), clobber(scratch(SImode))}));
  // low is part of wide, so this move has to come after the conversion.
  emit_insn(set(op0, low));
  return finish_sequence();
}

// The conversion pops its input, so the input is copied first.
rtx expand_fix_trunc_di(rtx op0, rtx op1, machine_mode mode) {
  start_sequence();
  // op1 may arrive in memory, so it is brought into a register first; copy is then a second
  // register that the pattern is free to clobber.
  op1 = copy_to_mode_reg(mode, op1);
  rtx copy = gen_reg_rtx(mode);
  rtx saved = assign_386_stack_local(SImode, 0);
  rtx truncating = assign_386_stack_local(SImode, 1);
  emit_insn(set(copy, op1));
  emit_insn(parallel({set(op0, gen_rtx(FIX, DImode, gen_rtx(FIX, mode, copy))), clobber(copy), clobber(saved),
                      clobber(truncating), clobber(scratch(SImode))}));
  return finish_sequence();
}

// Unlike the DImode version, this pattern does not clobber its input, so op1 is used directly
// without a copy.
rtx expand_fix_trunc_si(rtx op0, rtx op1, machine_mode mode) {
  start_sequence();
  rtx saved = assign_386_stack_local(SImode, 0);
  rtx truncating = assign_386_stack_local(SImode, 1);
  // The inner FIX, still in the floating mode, drops the fraction and the outer one changes the
  // format: 2.75 becomes 2.0 and then the integer 2.
  emit_insn(parallel({set(op0, gen_rtx(FIX, SImode, gen_rtx(FIX, mode, op1))), clobber(saved), clobber(truncating),
                      clobber(scratch(SImode))}));
  return finish_sequence();
}

}  // namespace

rtx gen_tstsf_cc(rtx op0) { return test_cc(op0); }
rtx gen_tstdf_cc(rtx op0) { return test_cc(op0); }
rtx gen_tstxf_cc(rtx op0) { return test_cc(op0); }
// record_test is given a two-operand generator, so the lambda accepts a second argument and
// ignores it.
rtx gen_tstsf(rtx op0) { return record_test(op0, [](rtx a, rtx) { return gen_tstsf_cc(a); }); }
rtx gen_tstdf(rtx op0) { return record_test(op0, [](rtx a, rtx) { return gen_tstdf_cc(a); }); }
rtx gen_tstxf(rtx op0) { return record_test(op0, [](rtx a, rtx) { return gen_tstxf_cc(a); }); }

rtx gen_cmpsf_cc(rtx op0, rtx op1) { return compare_cc(op0, op1); }
rtx gen_cmpdf_cc(rtx op0, rtx op1) { return compare_cc(op0, op1); }
rtx gen_cmpxf_cc(rtx op0, rtx op1) { return compare_cc(op0, op1); }
rtx gen_cmpsf_ccfpeq(rtx op0, rtx op1) { return compare_ccfpeq(op0, op1, SFmode); }
rtx gen_cmpdf_ccfpeq(rtx op0, rtx op1) { return compare_ccfpeq(op0, op1, DFmode); }
rtx gen_cmpxf_ccfpeq(rtx op0, rtx op1) { return compare_ccfpeq(op0, op1, XFmode); }
rtx gen_cmpsf(rtx op0, rtx op1) { return record_compare(op0, op1, gen_cmpsf_cc, gen_cmpsf_ccfpeq); }
rtx gen_cmpdf(rtx op0, rtx op1) { return record_compare(op0, op1, gen_cmpdf_cc, gen_cmpdf_ccfpeq); }
rtx gen_cmpxf(rtx op0, rtx op1) { return record_compare(op0, op1, gen_cmpxf_cc, gen_cmpxf_ccfpeq); }
// Only the code of op2 is used: with a GT there, cc0 is set to (gt op0 op1), whatever operands op2
// itself holds.
rtx gen_cmpsf_cc_1(rtx op0, rtx op1, rtx op2) {
  return parallel({set(cc0_rtx, gen_rtx(GET_CODE(op2), VOIDmode, op0, op1)), clobber(scratch(HImode))});
}

rtx gen_movsf_push_nomove(rtx op0, rtx op1) { return set(op0, op1); }
rtx gen_movdf_push_nomove(rtx op0, rtx op1) { return set(op0, op1); }
rtx gen_movxf_push_nomove(rtx op0, rtx op1) { return set(op0, op1); }
rtx gen_movsf_normal(rtx op0, rtx op1) { return set(op0, op1); }
rtx gen_movdf_normal(rtx op0, rtx op1) { return set(op0, op1); }
rtx gen_movxf_normal(rtx op0, rtx op1) { return set(op0, op1); }
// One SImode scratch can carry the whole 4-byte value; the DFmode and XFmode versions below claim
// two.
rtx gen_movsf_push(rtx op0, rtx op1) { return parallel({set(op0, op1), clobber(scratch(SImode))}); }
rtx gen_movsf_mem(rtx op0, rtx op1) { return parallel({set(op0, op1), clobber(scratch(SImode))}); }
rtx gen_movdf_push(rtx op0, rtx op1) {
  return parallel({set(op0, op1), clobber(scratch(SImode)), clobber(scratch(SImode))});
}
rtx gen_movdf_mem(rtx op0, rtx op1) {
  return parallel({set(op0, op1), clobber(scratch(SImode)), clobber(scratch(SImode))});
}
rtx gen_movxf_push(rtx op0, rtx op1) {
  return parallel({set(op0, op1), clobber(scratch(SImode)), clobber(scratch(SImode))});
}
rtx gen_movxf_mem(rtx op0, rtx op1) {
  return parallel({set(op0, op1), clobber(scratch(SImode)), clobber(scratch(SImode))});
}
// The sets of a PARALLEL take effect together, both reading the old values. As two separate insns,
// the first would destroy op0 before it was copied.
rtx gen_swapsf(rtx op0, rtx op1) { return parallel({set(op0, op1), set(op1, op0)}); }
rtx gen_swapdf(rtx op0, rtx op1) { return parallel({set(op0, op1), set(op1, op0)}); }
rtx gen_swapxf(rtx op0, rtx op1) { return parallel({set(op0, op1), set(op1, op0)}); }

// Before reload and without MASK_NO_MOVE, a push gives the gen_movsf_push pattern and a
// memory-to-memory move the gen_movsf_mem one; the rest become a plain set.
rtx gen_movsf(rtx op0, rtx op1) {
  return expand_float_move(op0, op1, SFmode, [](rtx a, rtx b) { return gen_movsf_push(a, b); },
                           [](rtx a, rtx b) { return gen_movsf_mem(a, b); });
}
rtx gen_movdf(rtx op0, rtx op1) {
  return expand_float_move(op0, op1, DFmode, [](rtx a, rtx b) { return gen_movdf_push(a, b); },
                           [](rtx a, rtx b) { return gen_movdf_mem(a, b); });
}
rtx gen_movxf(rtx op0, rtx op1) {
  return expand_float_move(op0, op1, XFmode, [](rtx a, rtx b) { return gen_movxf_push(a, b); },
                           [](rtx a, rtx b) { return gen_movxf_mem(a, b); });
}

rtx gen_extendsfdf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT_EXTEND, DFmode, op1)); }
rtx gen_extenddfxf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT_EXTEND, XFmode, op1)); }
rtx gen_extendsfxf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT_EXTEND, XFmode, op1)); }
rtx gen_truncxfsf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT_TRUNCATE, SFmode, op1)); }
rtx gen_truncxfdf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT_TRUNCATE, DFmode, op1)); }
// Narrowing on the 80387 happens when a value is stored to memory, so the pattern brings along a
// stack slot for that store.
rtx gen_truncdfsf2(rtx op0, rtx op1) {
  start_sequence();
  rtx temp = assign_386_stack_local(SFmode, 0);
  emit_insn(parallel({set(op0, gen_rtx(FLOAT_TRUNCATE, SFmode, op1)), clobber(temp)}));
  return finish_sequence();
}

rtx gen_fixuns_truncxfsi2(rtx op0, rtx op1) { return expand_fixuns_trunc(op0, op1, XFmode); }
rtx gen_fixuns_truncdfsi2(rtx op0, rtx op1) { return expand_fixuns_trunc(op0, op1, DFmode); }
rtx gen_fixuns_truncsfsi2(rtx op0, rtx op1) { return expand_fixuns_trunc(op0, op1, SFmode); }
rtx gen_fix_truncxfdi2(rtx op0, rtx op1) { return expand_fix_trunc_di(op0, op1, XFmode); }
rtx gen_fix_truncdfdi2(rtx op0, rtx op1) { return expand_fix_trunc_di(op0, op1, DFmode); }
rtx gen_fix_truncsfdi2(rtx op0, rtx op1) { return expand_fix_trunc_di(op0, op1, SFmode); }
rtx gen_fix_truncxfsi2(rtx op0, rtx op1) { return expand_fix_trunc_si(op0, op1, XFmode); }
rtx gen_fix_truncdfsi2(rtx op0, rtx op1) { return expand_fix_trunc_si(op0, op1, DFmode); }
rtx gen_fix_truncsfsi2(rtx op0, rtx op1) { return expand_fix_trunc_si(op0, op1, SFmode); }

// The source width is recorded nowhere but in op1's own mode: gen_floatsisf2 and gen_floatdisf2
// build the same shape, so op1 must not be a VOIDmode constant.
rtx gen_floatsisf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT, SFmode, op1)); }
rtx gen_floatdisf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT, SFmode, op1)); }
rtx gen_floatsidf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT, DFmode, op1)); }
rtx gen_floatdidf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT, DFmode, op1)); }
rtx gen_floatsixf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT, XFmode, op1)); }
rtx gen_floatdixf2(rtx op0, rtx op1) { return set(op0, gen_rtx(FLOAT, XFmode, op1)); }

// The operand order counts for MINUS and DIV: op0 becomes op1 - op2 or op1 / op2.
#define FLOAT_BINARY(name, code, mode) \
  rtx gen_##name(rtx op0, rtx op1, rtx op2) { return set(op0, gen_rtx(code, mode, op1, op2)); }
FLOAT_BINARY(addxf3, PLUS, XFmode) FLOAT_BINARY(adddf3, PLUS, DFmode) FLOAT_BINARY(addsf3, PLUS, SFmode)
FLOAT_BINARY(subxf3, MINUS, XFmode) FLOAT_BINARY(subdf3, MINUS, DFmode) FLOAT_BINARY(subsf3, MINUS, SFmode)
FLOAT_BINARY(mulxf3, MULT, XFmode) FLOAT_BINARY(muldf3, MULT, DFmode) FLOAT_BINARY(mulsf3, MULT, SFmode)
FLOAT_BINARY(divxf3, DIV, XFmode) FLOAT_BINARY(divdf3, DIV, DFmode) FLOAT_BINARY(divsf3, DIV, SFmode)
#undef FLOAT_BINARY

#define FLOAT_UNARY(name, code, mode) \
  rtx gen_##name(rtx op0, rtx op1) { return set(op0, gen_rtx(code, mode, op1)); }
FLOAT_UNARY(negsf2, NEG, SFmode) FLOAT_UNARY(negdf2, NEG, DFmode) FLOAT_UNARY(negxf2, NEG, XFmode)
FLOAT_UNARY(abssf2, ABS, SFmode) FLOAT_UNARY(absdf2, ABS, DFmode) FLOAT_UNARY(absxf2, ABS, XFmode)
FLOAT_UNARY(sqrtsf2, SQRT, SFmode) FLOAT_UNARY(sqrtdf2, SQRT, DFmode) FLOAT_UNARY(sqrtxf2, SQRT, XFmode)
#undef FLOAT_UNARY

// Sine and cosine are unspecs numbered 1 and 2.
#define FLOAT_UNSPEC(name, number, mode) \
  rtx gen_##name(rtx op0, rtx op1) { return set(op0, gen_rtx(UNSPEC, mode, gen_rtvec(1, op1), number)); }
FLOAT_UNSPEC(sindf2, 1, DFmode) FLOAT_UNSPEC(sinsf2, 1, SFmode) FLOAT_UNSPEC(sinxf2, 1, XFmode)
FLOAT_UNSPEC(cosdf2, 2, DFmode) FLOAT_UNSPEC(cossf2, 2, SFmode) FLOAT_UNSPEC(cosxf2, 2, XFmode)
#undef FLOAT_UNSPEC

// A call whose value may be in any of the return registers: with the
// 80387 it is treated as returning a complex extended value in st and
// st(1), so that the register-stack pass sees both set; then the results
// are saved by the moves of op2, and nothing is moved across them.
rtx gen_untyped_call(rtx op0, rtx, rtx op2) {
  start_sequence();
  if (target_flags & MASK_80387)
    emit_call_insn(gen_call_value(gen_rtx(REG, XCmode, FIRST_STACK_REG), op0, const0_rtx));
  else
    emit_call_insn(gen_call(op0, const0_rtx));
  // Each element of op2 is a SET that saves one result. The moves follow the call directly, so
  // that no insn emitted here can overwrite a return register first; an empty vector leaves just
  // the call and the blockage.
  for (int i = 0; i < XVECLEN(op2, 0); i++) {
    rtx s = XVECEXP(op2, 0, i);
    emit_move_insn(SET_DEST(s), SET_SRC(s));
  }
  emit_insn(gen_blockage());
  return finish_sequence();
}

}  // namespace compiler
