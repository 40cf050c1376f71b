// Building small instruction chains for the register-allocation tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/regalloc.h"
#include "compiler/regalloc/reload.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler {

namespace regalloc_test {

// Prepares the compiler's global tables once per test program, resets the per-function state
// before each test, and offers short builders and queries for insn chains. The emitting helpers
// append to the one current chain, which flow_dump and in_chain read back through get_insns. A
// test therefore emits its insns first, runs the flow pass, and only then asks live_at_start for
// the live registers.
class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Nonlocal labels are label declarations: the tree codes are started too.
    testing::start_back_end();
    init_reg_sets();
    init_regs();
  }
};

// Every test starts a fresh function with four pseudos, 21 to 24.
class Chain : public ::testing::Test {
 protected:
  void SetUp() override {
    init_emit();
    reload_in_progress = 0;
    reload_completed = 0;
    flag_omit_frame_pointer = 0;
    optimize = 1;
    forced_labels = nullptr;
    nonlocal_labels = nullptr;
    regclass_init();
    // Must follow init_emit, which restarts the function these registers belong to. A test that
    // calls init_emit again needs new pseudos of its own.
    for (int i = 0; i < 4; i++) pseudo.push_back(gen_reg_rtx(SImode));
  }

  std::vector<rtx> pseudo;
};

inline rtx reg(machine_mode mode, int regno) { return gen_rtx(REG, mode, regno); }
using testing::cint;
inline rtx set(rtx dest, rtx src) { return gen_rtx(SET, VOIDmode, dest, src); }
inline rtx use(rtx x) { return gen_rtx(USE, VOIDmode, x); }
inline rtx mem(rtx addr) { return gen_rtx(MEM, SImode, addr); }
inline rtx plus(rtx a, rtx b) { return gen_rtx(PLUS, SImode, a, b); }
inline rtx label_ref(rtx label) { return gen_rtx(LABEL_REF, VOIDmode, label); }
inline rtx parallel2(rtx a, rtx b) { return gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, a, b)); }

inline rtx jump_to(rtx label) { return emit_jump_insn(set(pc_rtx, label_ref(label))); }
// Jumps when cc0 equals zero; the pc_rtx arm means falling through to the next insn.
inline rtx branch_to(rtx label) {
  return emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, gen_rtx(EQ, VOIDmode, cc0_rtx, const0_rtx),
                                            label_ref(label), pc_rtx)));
}
inline rtx call() {
  return emit_call_insn(gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, gen_rtx(SYMBOL_REF, SImode, "f")),
                                const0_rtx));
}
inline void add_note(rtx insn, reg_note kind, rtx datum) {
  // The note kind travels in the mode field of the EXPR_LIST, where REG_NOTE_KIND finds it. The
  // new note goes to the head of the list.
  REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(kind), datum, REG_NOTES(insn));
}
inline bool deleted_note(rtx insn) {
  return GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) == NOTE_INSN_DELETED;
}
// Compares by identity, so an equal copy of the insn does not count, while an insn turned into a
// deleted note in place still does.
inline bool in_chain(rtx insn) {
  for (rtx x = get_insns(); x; x = NEXT_INSN(x))
    if (x == insn) return true;
  return false;
}
inline bool has_note(rtx insn, reg_note kind, int regno) {
  // Notes whose datum is not a plain REG are passed over before REGNO is read.
  for (rtx n = REG_NOTES(insn); n; n = XEXP(n, 1))
    if (REG_NOTE_KIND(n) == kind && GET_CODE(XEXP(n, 0)) == REG && REGNO(XEXP(n, 0)) == regno) return true;
  return false;
}
inline int note_count(rtx insn) {
  int n = 0;
  for (rtx x = REG_NOTES(insn); x; x = XEXP(x, 1)) n++;
  return n;
}

// Runs the flow pass over the current chain and returns its dump.
inline std::string flow_dump() {
  FILE *f = std::tmpfile();
  // The bound is one past the highest register: 25 when only pseudos 21 to 24 exist.
  flow_analysis(get_insns(), max_reg_num(), f);
  std::string text;
  std::rewind(f);
  // c is an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  return text;
}

// Numbers come out in ascending order, hard registers before pseudos.
inline std::vector<int> live_at_start(int block) {
  std::vector<int> regs;
  for (int r = 0; r < max_regno; r++)
    if (REGNO_REG_SET_P(basic_block_live_at_start[block], r)) regs.push_back(r);
  return regs;
}

}  // namespace regalloc_test
}  // namespace compiler
