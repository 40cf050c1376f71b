// The reload pass on hand-built functions: after the allocator without
// optimisation and reload, every insn is recognised, satisfies its
// constraints strictly and names no pseudo register; the frame and argument
// pointers are eliminated; asm statements that cannot be reloaded get their
// errors; the fixed limits of the records are internal errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/regalloc/reload.h"
#include "tests/compiler/regalloc/regalloc_fixture.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace {

using namespace regalloc_test;

const auto *const environment = ::testing::AddGlobalTestEnvironment(new Environment);

using testing::printed_rtl;

bool mentions_pseudo(rtx x) {
  if (!x) return false;
  if (GET_CODE(x) == REG) return REGNO(x) >= FIRST_PSEUDO_REGISTER;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = 0; i < GET_RTX_LENGTH(GET_CODE(x)); i++) {
    if (fmt[i] == 'e' && mentions_pseudo(XEXP(x, i))) return true;
    if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (mentions_pseudo(XVECEXP(x, i, j))) return true;
  }
  return false;
}

// The insns that would stop the final pass: unrecognised, not satisfying
// their constraints strictly, or still naming a pseudo register.
std::string invalid_insns() {
  std::string bad;
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn)) {
    if (!INSN_P(insn)) continue;
    rtx pat = PATTERN(insn);
    if (mentions_pseudo(pat)) bad += "pseudo: " + printed_rtl(insn);
    if (GET_CODE(pat) == USE || GET_CODE(pat) == CLOBBER || asm_noperands(pat) >= 0) continue;
    int code = recog_memoized(insn);
    if (code < 0) {
      bad += "unrecognised: " + printed_rtl(insn);
      continue;
    }
    insn_extract(insn);
    if (!constrain_operands(code, 1)) bad += "constraints: " + printed_rtl(insn);
  }
  return bad;
}

int count_insns() {
  int n = 0;
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == INSN) n++;
  return n;
}


class Reload : public Chain {
 protected:
  void SetUp() override {
    Chain::SetUp();
    virtuals_instantiated = 1;
    frame_offset = 0;
    optimize = 0;
    obey_regdecls = 1;
    flag_pic = 0;
    current_function_calls_alloca = 0;
    current_function_uses_pic_offset_table = 0;
    target_flags = MASK_80387 | MASK_IEEE_FP | MASK_FLOAT_RETURNS;
    errorcount = 0;
    static bool tables_made = false;
    if (!tables_made) {
      init_optabs();
      tables_made = true;
    }
    init_reload();
  }

  // The allocator without optimisation, then the listed pseudos are made
  // to live in memory, then reload.
  int allocate(const std::vector<rtx> &on_stack, FILE *dump = nullptr) {
    int n = max_reg_num();
    regclass(get_insns(), n);
    stupid_life_analysis(get_insns(), n, nullptr);
    for (rtx r : on_stack) reg_renumber[REGNO(r)] = -1;
    return reload(get_insns(), 0, dump);
  }

  rtx p(int i) { return pseudo[static_cast<size_t>(i)]; }
};

// Pseudos kept in memory: each operand combination that no alternative
// accepts as it stands gets a register, and the pseudos become stack slots.
TEST_F(Reload, PseudosInMemoryAreReloadedThroughRegisters) {
  int regno1 = REGNO(p(1));
  emit_insn(set(p(0), cint(42)));
  emit_insn(set(p(1), p(0)));
  emit_insn(set(p(2), gen_rtx(PLUS, SImode, p(1), p(0))));
  emit_insn(set(reg(SImode, 0), p(2)));
  emit_insn(use(reg(SImode, 0)));
  EXPECT_EQ(allocate({p(0), p(1), p(2)}), 0);
  EXPECT_EQ(invalid_insns(), "");
  EXPECT_EQ(reload_in_progress, 0);
  // Three stack slots of 4 bytes below the frame pointer.
  EXPECT_EQ(get_frame_size(), 12);
  EXPECT_EQ(GET_CODE(regno_reg_rtx[regno1]), MEM);
  // The copy of one slot into another goes through a register.
  EXPECT_GT(count_insns(), 5);
}

// A byte operation on a pseudo in memory reloads into a register that has a
// byte form (ax, dx, cx or bx).
TEST_F(Reload, ByteOperandsGetByteRegisters) {
  rtx q = gen_reg_rtx(QImode);
  rtx q2 = gen_reg_rtx(QImode);
  emit_insn(set(q, gen_rtx(CONST_INT, VOIDmode, 3)));
  emit_insn(set(q2, q));
  emit_insn(set(q, gen_rtx(PLUS, QImode, q, q2)));
  emit_insn(set(reg(QImode, 0), q));
  emit_insn(use(reg(QImode, 0)));
  EXPECT_EQ(allocate({q, q2}), 0);
  EXPECT_EQ(invalid_insns(), "");
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == SET) {
      rtx d = SET_DEST(PATTERN(insn));
      if (GET_CODE(d) == REG && GET_MODE(d) == QImode) EXPECT_LT(REGNO(d), 4) << printed_rtl(insn);
    }
}

// Every general register holds a live pseudo when an insn needs a reload
// register: one pseudo is spilled to the stack and the function stays valid.
TEST_F(Reload, SpillsARegisterWhenAllAreTaken) {
  std::vector<rtx> live;
  for (int i = 0; i < 6; i++) live.push_back(gen_reg_rtx(SImode));
  for (size_t i = 0; i < live.size(); i++) emit_insn(set(live[i], cint(static_cast<int>(i))));
  emit_insn(set(p(1), p(0)));
  for (size_t i = 0; i < live.size(); i++) emit_insn(use(live[i]));
  emit_insn(use(p(1)));
  FILE *dump = std::tmpfile();
  EXPECT_EQ(allocate({p(0), p(1)}, dump), 0);
  EXPECT_EQ(invalid_insns(), "");
  int on_stack = 0;
  for (rtx r : live) on_stack += GET_CODE(r) == MEM;
  EXPECT_GE(on_stack, 1);
  std::string text;
  std::rewind(dump);
  for (int c; (c = std::fgetc(dump)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(dump);
  EXPECT_NE(text.find(";; Need 1 reg of class GENERAL_REGS (for insn"), std::string::npos) << text;
  EXPECT_NE(text.find("Spilling reg "), std::string::npos) << text;
  EXPECT_NE(text.find(" now on stack.\n\n"), std::string::npos) << text;
}

// The argument pointer becomes the frame pointer plus 8 (return address and
// saved bp), or without a frame pointer the stack pointer plus the saved
// registers, the frame and the return address.
TEST_F(Reload, EliminatesTheArgumentAndFramePointers) {
  struct Case {
    int omit;
    int base;
    int offset;
  };
  const Case cases[] = {{0, FRAME_POINTER_REGNUM, 8 + 8}, {1, STACK_POINTER_REGNUM, 4 + 8}};
  for (const Case &c : cases) {
    init_emit();
    frame_offset = 0;
    regclass_init();
    flag_omit_frame_pointer = c.omit;
    rtx load = emit_insn(set(reg(SImode, 0), mem(plus(arg_pointer_rtx, cint(8)))));
    emit_insn(use(reg(SImode, 0)));
    EXPECT_EQ(allocate({}), 0);
    EXPECT_EQ(frame_pointer_needed, c.omit ? 0 : 1);
    rtx addr = XEXP(SET_SRC(PATTERN(load)), 0);
    ASSERT_EQ(GET_CODE(addr), PLUS) << printed_rtl(load);
    EXPECT_EQ(REGNO(XEXP(addr, 0)), c.base) << printed_rtl(load);
    EXPECT_EQ(INTVAL(XEXP(addr, 1)), c.offset) << printed_rtl(load);
    EXPECT_EQ(invalid_insns(), "");
  }
  flag_omit_frame_pointer = 0;
}

// A frame slot addressed through the frame pointer moves to the stack
// pointer when the frame pointer is omitted; a push in between raises the
// offset by the pushed size.
// The CLOBBER of the slot ahead shares the slot's MEM with the load, as the
// expander emits it: eliminating the CLOBBER's address must not move the
// load's.
TEST_F(Reload, StackPointerOffsetsFollowPushes) {
  flag_omit_frame_pointer = 1;
  rtx slot = assign_stack_local(SImode, 4, 0);
  emit_insn(gen_rtx(CLOBBER, VOIDmode, slot));
  rtx push = emit_insn(set(gen_rtx(MEM, SImode, gen_rtx(PRE_DEC, SImode, stack_pointer_rtx)), cint(1)));
  rtx load = emit_insn(set(reg(SImode, 0), slot));
  emit_insn(use(reg(SImode, 0)));
  EXPECT_EQ(allocate({}), 0);
  EXPECT_EQ(frame_pointer_needed, 0);
  rtx addr = XEXP(SET_SRC(PATTERN(load)), 0);
  ASSERT_EQ(GET_CODE(addr), PLUS) << printed_rtl(load);
  EXPECT_EQ(XEXP(addr, 0), stack_pointer_rtx);
  // Slot at fp-4; fp = sp + frame (4) + the saved bp (4, bp was named) at
  // entry, plus 4 after the push.
  EXPECT_EQ(INTVAL(XEXP(addr, 1)), 8) << printed_rtl(load);
  EXPECT_NE(push, nullptr);
  flag_omit_frame_pointer = 0;
}

// asm operands that cannot be reloaded: the error on the statement, the
// statement neutralised, and compilation going on.
rtx asm_insn(rtx out, const char *out_constraint, std::vector<std::pair<rtx, const char *>> inputs) {
  std::vector<rtx> in, cons;
  for (auto &[x, c] : inputs) {
    in.push_back(x);
    cons.push_back(gen_rtx(ASM_INPUT, GET_MODE(x), c));
  }
  rtvec inv = gen_rtvec_v(static_cast<int>(in.size()), in.data());
  rtvec conv = gen_rtvec_v(static_cast<int>(cons.size()), cons.data());
  rtx body = gen_rtx(ASM_OPERANDS, VOIDmode, "", out ? out_constraint : "", 0, inv, conv, "t.c", 1);
  return emit_insn(out ? set(out, body) : body);
}

TEST_F(Reload, AsmOperandsThatCannotBeReloaded) {
  struct Case {
    const char *out_constraint;
    const char *in_constraint;
    machine_mode in_mode;
    const char *message;
  };
  const Case cases[] = {
      {"=r", "i", SImode, "inconsistent operand constraints in an `asm'"},
      // A matching digit that names no operand cannot be satisfied.
      {"=r", "2", SImode, "inconsistent operand constraints in an `asm'"},
      {"=r,r", "r", SImode, "operand constraints differ in number of alternatives"},
      // ax alone cannot hold a two-word value.
      {"=r", "a", DImode, "impossible register constraint in `asm'"},
  };
  for (const Case &c : cases) {
    init_emit();
    frame_offset = 0;
    regclass_init();
    errorcount = 0;
    rtx out = gen_reg_rtx(SImode);
    rtx in = gen_reg_rtx(c.in_mode);
    emit_insn(gen_move_insn(in, c.in_mode == DImode ? const0_rtx : cint(5)));
    rtx a = asm_insn(out, c.out_constraint, {{in, c.in_constraint}});
    emit_insn(use(out));
    std::string err = testing::diagnostics_of([&] { allocate({in}); });
    EXPECT_NE(err.find(c.message), std::string::npos) << c.in_constraint << ": " << err;
    EXPECT_GT(errorcount, 0);
    if (std::string(c.message).find("impossible") == std::string::npos) {
      EXPECT_EQ(GET_CODE(PATTERN(a)), USE) << printed_rtl(a);
    }
  }
  errorcount = 0;
}

// Two shifts by the same count kept in memory: with optimisation the second
// takes the count already loaded into cx (inheritance); without, it is
// loaded again.  A label between them forgets what cx holds.
TEST_F(Reload, InheritanceReusesTheLoadedSpillRegister) {
  struct Case {
    int optimize;
    bool label_between;
    int loads;
  };
  const Case cases[] = {{0, false, 2}, {1, false, 1}, {1, true, 2}};
  for (const Case &c : cases) {
    init_emit();
    frame_offset = 0;
    regclass_init();
    optimize = c.optimize;
    rtx count = gen_reg_rtx(SImode);
    emit_insn(set(count, cint(3)));
    emit_insn(set(reg(SImode, 0), cint(1)));
    emit_insn(set(reg(SImode, 1), cint(1)));
    emit_insn(set(reg(SImode, 0), gen_rtx(ASHIFT, SImode, reg(SImode, 0), count)));
    if (c.label_between) emit_label(gen_label_rtx());
    emit_insn(set(reg(SImode, 1), gen_rtx(ASHIFT, SImode, reg(SImode, 1), count)));
    emit_insn(use(reg(SImode, 0)));
    emit_insn(use(reg(SImode, 1)));
    EXPECT_EQ(allocate({count}), 0);
    EXPECT_EQ(invalid_insns(), "");
    int loads = 0;
    for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn))
      if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == SET && GET_CODE(SET_DEST(PATTERN(insn))) == REG &&
          REGNO(SET_DEST(PATTERN(insn))) == 2 && GET_CODE(SET_SRC(PATTERN(insn))) == MEM)
        loads++;
    EXPECT_EQ(loads, c.loads) << "optimize " << c.optimize << " label " << c.label_between;
  }
  optimize = 0;
}

// After a global allocation: a spilled register stays with a pseudo that
// lives in one block where no reload needs its class; the pseudos that lose
// it are offered back to global allocation, which hears of the
// eliminations kept.
TEST_F(Reload, AfterGlobalAllocationBlocksWithoutNeedsKeepTheirRegisters) {
  optimize = 1;
  rtx keep = gen_reg_rtx(SImode);
  emit_insn(set(keep, cint(1)));
  emit_insn(use(keep));
  rtx label = gen_label_rtx();
  jump_to(label);
  emit_barrier();
  emit_label(label);
  std::vector<rtx> busy;
  for (int i = 0; i < 5; i++) busy.push_back(gen_reg_rtx(SImode));
  for (rtx r : busy) emit_insn(set(r, cint(2)));
  rtx q1 = gen_reg_rtx(QImode);
  rtx q2 = gen_reg_rtx(QImode);
  emit_insn(set(q1, gen_rtx(CONST_INT, VOIDmode, 7)));
  emit_insn(set(q2, q1));
  for (int k = 0; k < 2; k++)
    for (rtx r : busy) emit_insn(use(r));
  emit_insn(use(q2));

  int keep_regno = REGNO(keep);
  int n = max_reg_num();
  flow_analysis(get_insns(), n, nullptr);
  std::vector<short> renumber(static_cast<size_t>(n), -1);
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) renumber[static_cast<size_t>(i)] = static_cast<short>(i);
  renumber[static_cast<size_t>(keep_regno)] = 3;
  const int homes[5] = {0, 1, 2, 4, 5};
  for (int i = 0; i < 5; i++) renumber[REGNO(busy[static_cast<size_t>(i)])] = static_cast<short>(homes[i]);
  reg_renumber = renumber.data();
  // The elimination of the argument pointer shows in the live sets.
  SET_REGNO_REG_SET(basic_block_live_at_start[0], ARG_POINTER_REGNUM);
  CLEAR_REGNO_REG_SET(basic_block_live_at_start[0], FRAME_POINTER_REGNUM);
  FILE *dump = std::tmpfile();
  EXPECT_EQ(reload(get_insns(), 1, dump), 0);
  std::string text;
  std::rewind(dump);
  for (int c; (c = std::fgetc(dump)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(dump);
  EXPECT_EQ(invalid_insns(), "");
  EXPECT_NE(text.find("Spilling reg 3.\n"), std::string::npos) << text;
  EXPECT_EQ(renumber[static_cast<size_t>(keep_regno)], 3);
  EXPECT_FALSE(REGNO_REG_SET_P(basic_block_live_at_start[0], ARG_POINTER_REGNUM));
  EXPECT_TRUE(REGNO_REG_SET_P(basic_block_live_at_start[0], FRAME_POINTER_REGNUM));
  reg_renumber = nullptr;
  optimize = 0;
}

// An asm that wants more byte registers at once than there are: the error
// on the statement, reload's answer 1, and the pseudos still turned into
// their stack slots.
TEST_F(Reload, AsmNeedingTooManyRegistersFailsTheFunction) {
  std::vector<std::pair<rtx, const char *>> inputs;
  std::vector<rtx> values;
  for (int i = 0; i < 5; i++) {
    rtx v = gen_reg_rtx(SImode);
    emit_insn(set(v, cint(i)));
    values.push_back(v);
    inputs.push_back({v, "q"});
  }
  int regno0 = REGNO(values[0]);
  asm_insn(nullptr, "", inputs);
  std::string err = testing::diagnostics_of([&] { EXPECT_EQ(allocate(values), 1); });
  EXPECT_NE(err.find("`asm' needs too many reloads"), std::string::npos) << err;
  EXPECT_EQ(reload_in_progress, 0);
  EXPECT_EQ(GET_CODE(regno_reg_rtx[regno0]), MEM);
  errorcount = 0;
}

// The records of one insn as debug_reload prints them.
TEST_F(Reload, DebugReloadText) {
  reload_in_progress = 1;
  // A shift count must be in cx.
  rtx insn = emit_insn(set(reg(SImode, 0), gen_rtx(ASHIFT, SImode, reg(SImode, 0), reg(SImode, 1))));
  find_reloads(insn, 0, 0, 0, nullptr);
  FILE *f = std::tmpfile();
  debug_reload_to_file(f);
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  reload_in_progress = 0;
  EXPECT_EQ(text,
            "\nn_reloads = 1\n"
            "\nRELOAD 0\n"
            "\nreload_in (SI) = (reg:SI 1 %edx)\n"
            "CREG, RELOAD_FOR_INPUT (opnum = 2), inc by 0\n"
            ", can combine"
            "\nreload_in_reg:\t\t\t(reg:SI 1 %edx)\n"
            "\n\n");
}

// More reloads than the records hold is an internal error naming the insn,
// not a write past the tables.
TEST_F(Reload, TooManyReloadsIsAnInternalError) {
  rtx insn = emit_insn(set(reg(SImode, 0), reg(SImode, 1)));
  auto overflow = [insn] {
    this_insn = insn;
    this_insn_is_asm = 0;
    replace_reloads = 0;
    n_reloads = 0;
    for (int i = 0; i <= MAX_RELOADS; i++)
      push_reload(gen_rtx(CONST_INT, VOIDmode, 1000 + i), nullptr, nullptr, nullptr, GENERAL_REGS, SImode,
                  VOIDmode, 0, 0, i % 10, RELOAD_FOR_INPUT_ADDRESS);
  };
  EXPECT_DEATH(overflow(), "too many reloads for one insn");
}

// How push_reload shares records: identical inputs of different operands
// share one record, input-address reloads of different operands do not, a
// merge of different kinds becomes RELOAD_OTHER with the smaller operand
// number, an in-out memory operand with a post-increment reads through the
// plain register, and a plain register joins its post-increment's record.
TEST_F(Reload, PushReloadMergesRecords) {
  reload_in_progress = 1;
  this_insn = emit_insn(set(reg(SImode, 0), reg(SImode, 3)));
  this_insn_is_asm = 0;
  replace_reloads = 0;
  hard_regs_live_known = 0;
  static_reload_reg_p = nullptr;
  n_reloads = 0;
  auto sym = [](const char *name) { return gen_rtx(MEM, SImode, gen_rtx(SYMBOL_REF, SImode, name)); };
  rtx a = sym("a"), b = sym("b"), c = sym("c");
  auto in = [](rtx x, int opnum, reload_type type) {
    return push_reload(x, nullptr, nullptr, nullptr, GENERAL_REGS, VOIDmode, VOIDmode, 0, 0, opnum, type);
  };
  EXPECT_EQ(in(a, 0, RELOAD_FOR_INPUT), 0);
  EXPECT_EQ(in(sym("a"), 1, RELOAD_FOR_INPUT), 0);
  EXPECT_EQ(in(b, 0, RELOAD_FOR_INPUT_ADDRESS), 1);
  EXPECT_EQ(in(sym("b"), 1, RELOAD_FOR_INPUT_ADDRESS), 2);
  EXPECT_EQ(in(c, 2, RELOAD_FOR_INPUT), 3);
  EXPECT_EQ(in(c, 1, RELOAD_OTHER), 3);
  EXPECT_EQ(reload_when_needed[3], RELOAD_OTHER);
  EXPECT_EQ(reload_opnum[3], 1);

  rtx ax = reg(SImode, 0);
  rtx post = gen_rtx(MEM, SImode, gen_rtx(POST_INC, SImode, ax));
  int r = push_reload(post, post, nullptr, nullptr, GENERAL_REGS, VOIDmode, VOIDmode, 0, 0, 0, RELOAD_OTHER);
  EXPECT_EQ(GET_CODE(XEXP(reload_in[r], 0)), REG);
  EXPECT_EQ(GET_CODE(XEXP(reload_out[r], 0)), POST_INC);

  rtx inc = gen_rtx(POST_INC, SImode, reg(SImode, 1));
  int ri = in(inc, 3, RELOAD_FOR_INPUT);
  EXPECT_EQ(in(reg(SImode, 1), 3, RELOAD_FOR_INPUT), ri);
  EXPECT_EQ(reload_in[ri], inc);
  reload_in_progress = 0;
}

// Which reloads may share a register, by kind and operand number.
TEST_F(Reload, ReloadsConflictByKindAndOperand) {
  struct Case {
    reload_type a;
    int opa;
    reload_type b;
    int opb;
    int conflict;
  };
  const Case cases[] = {
      {RELOAD_FOR_INPUT, 0, RELOAD_FOR_OUTPUT, 0, 0},
      {RELOAD_FOR_INPUT, 0, RELOAD_FOR_INPUT, 1, 1},
      {RELOAD_FOR_INPUT, 0, RELOAD_FOR_INPUT_ADDRESS, 1, 1},
      {RELOAD_FOR_INPUT, 1, RELOAD_FOR_INPUT_ADDRESS, 0, 0},
      {RELOAD_FOR_INPUT_ADDRESS, 0, RELOAD_FOR_INPUT_ADDRESS, 0, 1},
      {RELOAD_FOR_INPUT_ADDRESS, 0, RELOAD_FOR_INPUT_ADDRESS, 1, 0},
      {RELOAD_FOR_OUTPUT, 0, RELOAD_OTHER, 1, 1},
      {RELOAD_FOR_OTHER_ADDRESS, 0, RELOAD_OTHER, 0, 0},
      {RELOAD_FOR_OUTPUT_ADDRESS, 1, RELOAD_FOR_OUTPUT, 1, 1},
      {RELOAD_FOR_OUTPUT_ADDRESS, 1, RELOAD_FOR_OUTPUT, 0, 0},
  };
  for (const Case &c : cases) {
    reload_when_needed[0] = c.a;
    reload_opnum[0] = c.opa;
    reload_when_needed[1] = c.b;
    reload_opnum[1] = c.opb;
    EXPECT_EQ(reloads_conflict(0, 1), c.conflict) << c.a << " " << c.b;
  }
}

// Operand matching: registers by number, a post-increment against its
// register, a pre-decrement answered with 2.
TEST_F(Reload, OperandsMatch) {
  rtx ax = reg(SImode, 0);
  EXPECT_EQ(operands_match_p(ax, reg(SImode, 0)), 1);
  EXPECT_EQ(operands_match_p(ax, reg(SImode, 1)), 0);
  EXPECT_EQ(operands_match_p(gen_rtx(SUBREG, SImode, reg(DImode, 0), 1), reg(SImode, 1)), 1);
  EXPECT_EQ(operands_match_p(gen_rtx(POST_INC, SImode, ax), ax), 1);
  EXPECT_EQ(operands_match_p(ax, gen_rtx(PRE_DEC, SImode, ax)), 2);
  EXPECT_EQ(operands_match_p(mem(plus(ax, cint(4))), mem(plus(reg(SImode, 0), cint(4)))), 1);
}

}  // namespace
}  // namespace compiler
