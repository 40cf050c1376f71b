// The register-stack pass on hand-built chains whose floating registers
// are already allocated: the stack-relative form it leaves, with the
// exchanges, pops and notes the output functions read.
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "compiler/regalloc/reg_stack.h"
#include "tests/compiler/regalloc/regalloc_fixture.h"
#include "tests/compiler/support/rtl_text.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace regalloc_test {
namespace {

// Feeds small hand-built insn chains to reg_to_stack and compares the printed result with the
// expected text. In a chain under construction a register number from 8 to 15 names one fixed
// value; in the converted text it names a depth, so r8 is st(0), r9 the entry below it, and the
// same value may change number from insn to insn. A test emits loads, arithmetic, compares and
// stores through the helpers, adds death notes, then calls convert(), which closes the chain, runs
// the pass and prints it with chain(). The pass rewrites the chain in place, so it is built afresh
// for each conversion, starting from the state SetUp resets.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new Environment);

rtx df(int regno) { return gen_rtx(REG, DFmode, regno); }
rtx xf(int regno) { return gen_rtx(REG, XFmode, regno); }
// Indices 0 and 1 give symbols a and b; any other index gives c, so dmem(2) is the usual place for
// final stores.
rtx dmem(int addr) { return gen_rtx(MEM, DFmode, gen_rtx(SYMBOL_REF, SImode, addr == 0 ? "a" : addr == 1 ? "b" : "c")); }
rtx dplus(rtx a, rtx b) { return gen_rtx(PLUS, DFmode, a, b); }

// A function returning a double, so that st(0) holds its value at the end.
tree double_function() {
  // The tree code tables are filled on first use and kept afterwards, so several tests may build
  // nodes in one process.
  if (!tree_code_type) init_tree_codes();
  tree type = make_node(REAL_TYPE);
  TYPE_MODE(type) = DFmode;
  tree result = make_node(RESULT_DECL);
  TREE_TYPE(result) = type;
  tree fn = make_node(FUNCTION_DECL);
  DECL_RESULT(fn) = result;
  return fn;
}

rtx fp_insn(rtx pattern) { return emit_insn(pattern); }
// Marks the register's value as ending at this insn. The insn is returned so that calls nest:
// dead(dead(cmp(...), 8), 9) adds two notes. The note's register is DFmode even for the XFmode
// tests; chain() prints just its number.
rtx dead(rtx insn, int regno) {
  add_note(insn, REG_DEAD, df(regno));
  return insn;
}
// The scratch clobber is part of the compare's shape and shows up as (clobber scratch) in the
// expected texts.
rtx cmp(rtx a, rtx b) {
  return emit_insn(parallel2(set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, a, b)),
                             gen_rtx(CLOBBER, VOIDmode, gen_rtx(SCRATCH, HImode))));
}
// Jumps when the first compared operand is greater, else falls through. JUMP_LABEL is not filled
// in here; a test that wants it sets it on the returned insn.
rtx branch_gt(rtx label) {
  return emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, gen_rtx(GT, VOIDmode, cc0_rtx, const0_rtx),
                                            label_ref(label), pc_rtx)));
}

// A compact text of one expression: registers without the DFmode of the
// stack registers, other codes without their modes.
std::string text(rtx x) { return compiler::testing::compact_rtl(x, {.quiet_mode = DFmode, .expression_modes = false, .integer_fields = false}); }

// The converted chain, one line per insn or label; the stack-register
// notes follow as "dead 8" or "unused 9".
std::string chain() {
  std::string s;
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == CODE_LABEL) {
      // Labels print by number: those a test creates come first, counting from 1, and those the
      // pass adds take the numbers after them.
      s += "L" + std::to_string(CODE_LABEL_NUMBER(insn)) + ":\n";
      continue;
    }
    if (GET_CODE(insn) == BARRIER) {
      s += "barrier\n";
      continue;
    }
    // Line and position notes are dropped, so neither the leading deleted note nor the
    // function-end note appears in an expected text.
    if (!INSN_P(insn)) continue;
    s += text(PATTERN(insn));
    // Notes print in list order, and those about other registers or of other kinds are left out.
    for (rtx n = REG_NOTES(insn); n; n = XEXP(n, 1))
      if ((REG_NOTE_KIND(n) == REG_DEAD || REG_NOTE_KIND(n) == REG_UNUSED) && STACK_REG_P(XEXP(n, 0)))
        s += std::string(REG_NOTE_KIND(n) == REG_DEAD ? " dead " : " unused ") + std::to_string(REGNO(XEXP(n, 0)));
    s += "\n";
  }
  return s;
}

class RegStack : public Chain {
 protected:
  void SetUp() override {
    Chain::SetUp();
    // Without optimisation no jump pass follows the conversion, so the text is the direct output
    // of the pass. Tests that want the jump pass set this again themselves.
    optimize = 0;
    target_flags = MASK_80387 | MASK_IEEE_FP | MASK_FLOAT_RETURNS;
    // With no current function there is no return value to keep, so whatever is still on the stack
    // at the end counts as unused and is popped.
    current_function_decl = nullptr;
    // Restarting the label numbers makes L1 the first label in each test, whatever ran before.
    label_num = first_label_num = 1;
    // A note heads the chain, so the first real insn has a predecessor and code can be put in
    // front of it. It also takes uid 1, which is why the first emitted insn is number 2 in the
    // dump test.
    emit_note(nullptr, NOTE_INSN_DELETED);
  }

  // Ends the chain as a function does and converts it.
  std::string convert(FILE *dump = nullptr) {
    emit_note(nullptr, NOTE_INSN_FUNCTION_END);
    reg_to_stack(get_insns(), dump);
    return chain();
  }

  // Converts like convert() but returns what the pass wrote to its dump file; the converted chain
  // can still be read with chain() afterwards.
  std::string dump() {
    FILE *f = std::tmpfile();
    convert(f);
    std::string s;
    // A stream that was just written must be repositioned before it is read.
    std::rewind(f);
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    std::fclose(f);
    return s;
  }
};

TEST_F(RegStack, FunctionWithoutStackRegistersIsLeftAlone) {
  rtx a = emit_insn(set(reg(SImode, 0), cint(1)));
  EXPECT_EQ(dump(), "");
  // The insn's own mode field has to come out unchanged too, not just its pattern.
  EXPECT_EQ(GET_MODE(a), VOIDmode);
  EXPECT_EQ(chain(), "(set r0:SI 1)\n");
}

TEST_F(RegStack, LoadsArithmeticAndAPoppingStore) {
  // r8 = a; r9 = b; r8 = r8 + r9 (r9 dies); store r8 (dies).
  fp_insn(set(df(8), dmem(0)));
  // Both loads come out as writes to r8 because each push makes a new top; after this one b is r8
  // and a has slid down to r9.
  fp_insn(set(df(9), dmem(1)));
  dead(fp_insn(set(df(8), dplus(df(8), df(9)))), 9);
  dead(fp_insn(set(dmem(2), df(8))), 8);
  // b was pushed last, so it is the top: the sum is written over a and
  // the top popped; the store then pops the sum.
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(set r9 (plus r9 r8)) dead 8\n"
                       "(set (mem c) r8) dead 8\n");
}

TEST_F(RegStack, MoveFromADyingRegisterCostsNothing) {
  fp_insn(set(df(9), dmem(0)));
  // The source dies here, so the pass can simply let 8 take over the stack entry of 9. The move
  // vanishes and the store finds its value already on top.
  dead(fp_insn(set(df(8), df(9))), 9);
  dead(fp_insn(set(dmem(1), df(8))), 8);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set (mem b) r8) dead 8\n");
}

TEST_F(RegStack, ValueNeverUsedIsPoppedRightAfterIt) {
  fp_insn(set(df(8), dmem(0)));
  // Nothing reads 9. Its pop is written as a move of the top onto itself with a death note, and
  // since it comes at once, a is back on top and the store needs no exchange.
  fp_insn(set(df(9), dmem(1)));
  dead(fp_insn(set(dmem(2), df(8))), 8);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(set r8 r8) dead 8\n"
                       "(set (mem c) r8) dead 8\n");
}

TEST_F(RegStack, ExtendedStoreOfALiveValueStoresACopy) {
  fp_insn(set(xf(8), gen_rtx(MEM, XFmode, gen_rtx(SYMBOL_REF, SImode, "a"))));
  // The 387 can store an extended value only by popping it. As 8 is still needed, the top is first
  // duplicated, (set r8 r8) without a death note, and the store pops the duplicate.
  fp_insn(set(gen_rtx(MEM, XFmode, gen_rtx(SYMBOL_REF, SImode, "b")), xf(8)));
  dead(fp_insn(set(gen_rtx(MEM, XFmode, gen_rtx(SYMBOL_REF, SImode, "c")), xf(8))), 8);
  EXPECT_EQ(convert(), "(set r8:XF (mem a))\n"
                       "(set r8:XF r8:XF)\n"
                       "(set (mem b) r8:XF) dead 8\n"
                       "(set (mem c) r8:XF) dead 8\n");
}

TEST_F(RegStack, ExtendedStoreWithAFullStackMakesNoCopy) {
  // Eight loads fill the stack: 15 ends on top (r8) and 8 at the bottom (r15), leaving no room for
  // the duplicate that a popping store of a live value would need.
  for (int r = 8; r <= 15; r++) fp_insn(set(xf(r), gen_rtx(MEM, XFmode, gen_rtx(SYMBOL_REF, SImode, "a"))));
  fp_insn(set(gen_rtx(MEM, XFmode, gen_rtx(SYMBOL_REF, SImode, "b")), xf(8)));
  for (int r = 8; r <= 15; r++)
    dead(fp_insn(set(gen_rtx(MEM, XFmode, gen_rtx(SYMBOL_REF, SImode, "c")), xf(r))), r);
  // The first exchange leaves, from the top, 8 14 13 12 11 10 9 15. Popping 8 puts 9 at r13, hence
  // the next exchange with r13; after that 10 is found at r11 and 11 at r9. Then 12 13 14 15 are
  // already in order and the last four stores need no exchange.
  EXPECT_EQ(convert(), "(set r8:XF (mem a))\n"
                       "(set r8:XF (mem a))\n"
                       "(set r8:XF (mem a))\n"
                       "(set r8:XF (mem a))\n"
                       "(set r8:XF (mem a))\n"
                       "(set r8:XF (mem a))\n"
                       "(set r8:XF (mem a))\n"
                       "(set r8:XF (mem a))\n"
                       "(parallel (set r15 r8) (set r8 r15))\n"
                       "(set (mem b) r8:XF)\n"
                       "(set (mem c) r8:XF) dead 8\n"
                       "(parallel (set r13 r8) (set r8 r13))\n"
                       "(set (mem c) r8:XF) dead 8\n"
                       "(parallel (set r11 r8) (set r8 r11))\n"
                       "(set (mem c) r8:XF) dead 8\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "(set (mem c) r8:XF) dead 8\n"
                       "(set (mem c) r8:XF) dead 8\n"
                       "(set (mem c) r8:XF) dead 8\n"
                       "(set (mem c) r8:XF) dead 8\n"
                       "(set (mem c) r8:XF) dead 8\n");
}

TEST_F(RegStack, CompareWithTheSecondOperandOnTopIsSwapped) {
  rtx label = gen_label_rtx();
  fp_insn(set(df(8), dmem(0)));
  fp_insn(set(df(9), dmem(1)));
  // The first operand has to be on top, but b is. Swapping the operands avoids an exchange, and
  // the branch turns from gt to lt to match, since a > b is the same as b < a. Both values die, so
  // the compare carries both notes and no separate pop follows.
  dead(dead(cmp(df(8), df(9)), 8), 9);
  branch_gt(label);
  emit_label(label);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(parallel (set cc0 (compare r8 r9)) (clobber scratch)) dead 8 dead 9\n"
                       "(set pc (if_then_else (lt cc0 0) L1 pc))\n"
                       "L1:\n");
}

TEST_F(RegStack, CompareThatKillsOnlyItsSecondOperandPopsItAfter) {
  rtx label = gen_label_rtx();
  fp_insn(set(df(8), dmem(0)));
  fp_insn(set(df(9), dmem(1)));
  // Here the first operand is already on top, so the branch stays gt. The dying value lies below
  // it, where the compare can't pop it; the move (set r9 r8) with its pop writes the live top over
  // the dead entry.
  dead(cmp(df(9), df(8)), 8);
  branch_gt(label);
  dead(fp_insn(set(dmem(2), df(9))), 9);
  emit_label(label);
  // Value 9 is live after the branch but not at L1, so the taken edge has one entry too many. The
  // branch is sent to a new block, L2, which pops it and falls into L1; the other path, whose
  // store has popped it already, jumps around that block.
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(parallel (set cc0 (compare r8 r9)) (clobber scratch))\n"
                       "(set r9 r8) dead 8\n"
                       "(set pc (if_then_else (gt cc0 0) L2 pc))\n"
                       "(set (mem c) r8) dead 8\n"
                       "(set pc L1)\n"
                       "barrier\n"
                       "L2:\n"
                       "(set r8 r8) dead 8\n"
                       "L1:\n");
}

TEST_F(RegStack, ExchangeGoesAfterTheLastStackInsn) {
  fp_insn(set(df(8), dmem(0)));
  fp_insn(set(df(9), dmem(1)));
  // This insn touches no stack register. The exchange the next store needs is therefore placed
  // before it, directly after the last load, and not next to the store.
  emit_insn(set(reg(SImode, 0), cint(1)));
  dead(fp_insn(set(dmem(2), df(8))), 8);
  dead(fp_insn(set(dmem(2), df(9))), 9);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "(set r0:SI 1)\n"
                       "(set (mem c) r8) dead 8\n"
                       "(set (mem c) r8) dead 8\n");
}

TEST_F(RegStack, ValueLiveAcrossACallIsReloadedAsZero) {
  fp_insn(set(df(8), dmem(0)));
  // A call clobbers the whole register stack, so 8 is popped before it. A zero is pushed
  // afterwards so that the stack again has the entry the later store expects to pop.
  call();
  dead(fp_insn(set(dmem(1), df(8))), 8);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 r8) dead 8\n"
                       "(call (mem f) 0)\n"
                       "(set r8 0.0)\n"
                       "(set (mem b) r8) dead 8\n");
}

TEST_F(RegStack, CallValueIsTheNewTop) {
  fp_insn(set(df(9), dmem(0)));
  dead(fp_insn(set(dmem(1), df(9))), 9);
  emit_call_insn(set(df(8), gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, gen_rtx(SYMBOL_REF, SImode, "f")), const0_rtx)));
  fp_insn(set(df(9), dmem(0)));
  // The sum goes into 8, which nothing reads afterwards. Two pops result: one belongs to the
  // addition and drops b, the other drops the unused sum.
  dead(dead(fp_insn(set(df(8), dplus(df(8), df(9)))), 9), 8);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set (mem b) r8) dead 8\n"
                       "(set r8 (call (mem f) 0))\n"
                       "(set r8 (mem a))\n"
                       "(set r9 (plus r9 r8)) dead 8\n"
                       "(set r8 r8) dead 8\n");
}

TEST_F(RegStack, ReadBeforeAssignmentStartsAsZero) {
  // Register 9 is read without ever being set, so a zero is pushed at the start to give the store
  // something to pop.
  dead(fp_insn(set(dmem(1), df(9))), 9);
  EXPECT_EQ(convert(), "(set r8 0.0)\n"
                       "(set (mem b) r8) dead 8\n");
}

TEST_F(RegStack, FirstJumpToALabelFixesItsOrder) {
  rtx label = gen_label_rtx();
  rtx out = gen_label_rtx();
  fp_insn(set(df(8), dmem(0)));
  fp_insn(set(df(9), dmem(1)));
  emit_insn(set(cc0_rtx, reg(SImode, 0)));
  branch_gt(label);
  // The branch reaches the label first and gives it its order (9 on
  // top); the code there exchanges to store 8 first.
  dead(fp_insn(set(dmem(2), df(9))), 9);
  dead(fp_insn(set(dmem(2), df(8))), 8);
  // Both paths reach this label with an empty stack, so neither needs any adjustment before it.
  jump_to(out);
  emit_barrier();
  emit_label(label);
  dead(fp_insn(set(dmem(2), df(8))), 8);
  dead(fp_insn(set(dmem(2), df(9))), 9);
  emit_label(out);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(set cc0 r0:SI)\n"
                       "(set pc (if_then_else (gt cc0 0) L1 pc))\n"
                       "(set (mem c) r8) dead 8\n"
                       "(set (mem c) r8) dead 8\n"
                       "(set pc L2)\n"
                       "barrier\n"
                       "L1:\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "(set (mem c) r8) dead 8\n"
                       "(set (mem c) r8) dead 8\n"
                       "L2:\n");
}

// A back edge entered with another stack order gets a block of its own;
// with optimisation the jump pass then runs over the result and keeps it.
class RegStackBackEdge : public RegStack, public ::testing::WithParamInterface<int> {};

TEST_P(RegStackBackEdge, GetsABlockOfItsOwn) {
  // Replaces the 0 from SetUp. The expected text is the same for both values.
  optimize = GetParam();
  rtx head = gen_label_rtx();
  fp_insn(set(df(8), dmem(0)));
  fp_insn(set(df(9), dmem(1)));
  emit_label(head);
  // The loop head is entered with 9 on top; storing 8 brings 8 there.
  fp_insn(set(dmem(2), df(8)));
  emit_insn(set(cc0_rtx, reg(SImode, 0)));
  branch_gt(head);
  dead(fp_insn(set(dmem(2), df(8))), 8);
  dead(fp_insn(set(dmem(2), df(9))), 9);
  // L1 expects 9 on top, the order of the first entry. The body exchanges to store 8, so the back
  // edge arrives with 8 on top and must exchange again. That exchange sits in L2 just before L1,
  // and the first entry jumps over it.
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(set pc L1)\n"
                       "barrier\n"
                       "L2:\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "L1:\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "(set (mem c) r8)\n"
                       "(set cc0 r0:SI)\n"
                       "(set pc (if_then_else (gt cc0 0) L2 pc))\n"
                       "(set (mem c) r8) dead 8\n"
                       "(set (mem c) r8) dead 8\n");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutOptimization, RegStackBackEdge, ::testing::Values(0, 1));

TEST_F(RegStack, OnlyTheReturnedValueStays) {
  // The DFmode result makes register 8 live at the end of the function.
  current_function_decl = double_function();
  fp_insn(set(df(9), dmem(0)));
  fp_insn(set(df(8), dmem(1)));
  fp_insn(set(df(10), dmem(2)));
  // Value 9 is popped right after its load. Value 8 stays, 10 is pushed above it and popped again,
  // and b is left in st(0) as the return value.
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 r8) dead 8\n"
                       "(set r8 (mem b))\n"
                       "(set r8 (mem c))\n"
                       "(set r8 r8) dead 8\n");
}

TEST_F(RegStack, FallThroughChangesFollowThePopsOfTheLastInsn) {
  rtx label = gen_label_rtx();
  fp_insn(set(df(8), dmem(0)));
  fp_insn(set(df(9), dmem(1)));
  emit_insn(set(cc0_rtx, reg(SImode, 0)));
  branch_gt(label);
  fp_insn(set(dmem(2), df(8)));
  // The last insn before the label loads a value nobody uses. Its pop has to come first: the
  // exchange that restores the order of L1, 9 above 8, must act on those two entries and not on
  // 10.
  fp_insn(set(df(10), dmem(2)));
  emit_label(label);
  dead(fp_insn(set(dmem(2), df(8))), 8);
  dead(fp_insn(set(dmem(2), df(9))), 9);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(set cc0 r0:SI)\n"
                       "(set pc (if_then_else (gt cc0 0) L1 pc))\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "(set (mem c) r8)\n"
                       "(set r8 (mem c))\n"
                       "(set r8 r8) dead 8\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "L1:\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "(set (mem c) r8) dead 8\n"
                       "(set (mem c) r8) dead 8\n");
}

TEST_F(RegStack, CompareWithAMemoryOperandFirstIsSwapped) {
  rtx label = gen_label_rtx();
  fp_insn(set(df(8), dmem(0)));
  // A memory operand can only be the second one of a 387 compare, so the operands are swapped and
  // gt becomes lt. The test adds no death note for 8, yet the expected compare has one: the pass
  // works out for itself that the value ends here.
  cmp(dmem(1), df(8));
  branch_gt(label);
  emit_label(label);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(parallel (set cc0 (compare r8 (mem b))) (clobber scratch)) dead 8\n"
                       "(set pc (if_then_else (lt cc0 0) L1 pc))\n"
                       "L1:\n");
}

TEST_F(RegStack, DumpOfALoop) {
  rtx head = gen_label_rtx();
  fp_insn(set(df(8), dmem(0)));
  emit_label(head);
  fp_insn(set(dmem(2), df(8)));
  emit_insn(set(cc0_rtx, reg(SImode, 0)));
  branch_gt(head);
  dead(fp_insn(set(dmem(2), df(8))), 8);
  // The uids follow emission order: load 2, label 3, store 4, cc0 set 5, branch 6, last store 7.
  // Block 1 is reached from itself through the branch and from the block before it, and 8 is live
  // all around the loop.
  EXPECT_EQ(dump(), "\n"
                    "3 stack blocks.\n"
                    "\n"
                    "Stack block 0: first insn 2, last 2.\n"
                    "Reached from blocks: \n"
                    "live stack registers on block entry: \n"
                    "live stack registers on block exit: 8 \n"
                    "Jumps to blocks:  next\n"
                    "\n"
                    "Stack block 1: first insn 3, last 6.\n"
                    "Reached from blocks:  1 previous\n"
                    "live stack registers on block entry: 8 \n"
                    "live stack registers on block exit: 8 \n"
                    "Jumps to blocks:  1 next\n"
                    "\n"
                    "Stack block 2: first insn 7, last 7.\n"
                    "Reached from blocks:  previous\n"
                    "live stack registers on block entry: 8 \n"
                    "live stack registers on block exit: \n"
                    "Jumps to blocks:  return\n");
}

// An asm whose outputs and inputs are the given stack registers with
// their constraints; clobbered stack registers follow.
rtx asm_insn(std::vector<std::pair<int, const char *>> outputs, std::vector<std::pair<int, const char *>> inputs,
             std::vector<int> clobbers = {}) {
  // All outputs of one asm share these two vectors, which is how an asm with several outputs is
  // represented.
  rtvec in = rtvec_alloc(static_cast<int>(inputs.size()));
  rtvec in_constraints = rtvec_alloc(static_cast<int>(inputs.size()));
  for (size_t i = 0; i < inputs.size(); i++) {
    RTVEC_ELT(in, static_cast<int>(i)) = df(inputs[i].first);
    RTVEC_ELT(in_constraints, static_cast<int>(i)) = gen_rtx(ASM_INPUT, DFmode, inputs[i].second);
  }
  std::vector<rtx> elts;
  // Each output is a set of its own whose ASM_OPERANDS carries the output's constraint and index.
  // The file name and line given here are what the error messages begin with.
  for (size_t i = 0; i < outputs.size(); i++)
    elts.push_back(set(df(outputs[i].first), gen_rtx(ASM_OPERANDS, DFmode, "op", outputs[i].second,
                                                     static_cast<int>(i), in, in_constraints, "t.c", 7)));
  // Without outputs there is no set to hold the operands, so they stand alone in VOIDmode.
  if (outputs.empty()) elts.push_back(gen_rtx(ASM_OPERANDS, VOIDmode, "op", "", 0, in, in_constraints, "t.c", 7));
  for (int r : clobbers) elts.push_back(gen_rtx(CLOBBER, VOIDmode, df(r)));
  // A lone element is emitted bare; a PARALLEL is used from two elements up.
  if (elts.size() == 1) return emit_insn(elts[0]);
  return emit_insn(gen_rtx(PARALLEL, VOIDmode, gen_rtvec_v(static_cast<int>(elts.size()), elts.data())));
}

TEST_F(RegStack, AsmOperandRules) {
  struct Case {
    std::vector<std::pair<int, const char *>> outputs, inputs;
    std::vector<int> clobbers;
    const char *message;
  };
  // A null message means the asm is accepted. The rejected ones are, in order: an output in st(1)
  // with none in st(0); "=f", which names a class and not one register; an input popped from st(1)
  // while the one above it in st(0) is not; and an output sharing st(0) with an input that isn't
  // tied to it. The last case ties them with "0" and passes.
  const Case cases[] = {
      {{{8, "=t"}, {9, "=u"}}, {}, {}, nullptr},
      {{{9, "=u"}}, {}, {}, "Output regs must be grouped at top of stack"},
      {{{8, "=f"}}, {}, {}, "Output constraint 0 must specify a single register"},
      {{}, {{9, "u"}, {8, "t"}}, {9}, "Implicitly popped regs must be grouped at top of stack"},
      {{{8, "=t"}}, {{8, "t"}}, {}, "Output operand 0 must use `&' constraint"},
      {{{8, "=t"}}, {{8, "0"}}, {}, nullptr},
  };
  for (const Case &c : cases) {
    // Each case starts a new chain, and needs its own leading note again.
    init_emit();
    emit_note(nullptr, NOTE_INSN_DELETED);
    for (auto &in : c.inputs) fp_insn(set(df(in.first), dmem(0)));
    rtx a = asm_insn(c.outputs, c.inputs, c.clobbers);
    // Storing each output keeps it live after the asm.
    for (auto &out : c.outputs) dead(fp_insn(set(dmem(1), df(out.first))), out.first);
    // errorcount runs on across cases, so only the difference counts.
    int errors = errorcount;
    std::string err = testing::diagnostics_of([&] { convert(); });
    if (c.message) {
      EXPECT_EQ(err, std::string("t.c:7: ") + c.message + "\n");
      EXPECT_EQ(errorcount, errors + 1) << c.message;
      // A rejected asm stays in the chain as a harmless (use 0), so the insn held in a can still
      // be examined.
      EXPECT_EQ(text(PATTERN(a)), "(use 0)");
    } else {
      EXPECT_EQ(err, "");
      EXPECT_EQ(errorcount, errors);
    }
  }
}

TEST_F(RegStack, AsmInputsGoToThePositionsTheirConstraintsName) {
  fp_insn(set(df(8), dmem(0)));
  fp_insn(set(df(9), dmem(1)));
  // Constraint "0" ties the input to output 0, so 8 has to be in st(0). It was loaded first and
  // lies under 9, hence the exchange; 9 stays below the asm's result and is stored last.
  asm_insn({{8, "=t"}}, {{8, "0"}});
  dead(fp_insn(set(dmem(2), df(8))), 8);
  dead(fp_insn(set(dmem(2), df(9))), 9);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "(set r8 (asm_operands r8 (asm_input)))\n"
                       "(set (mem c) r8) dead 8\n"
                       "(set (mem c) r8) dead 8\n");
}

TEST_F(RegStack, AsmClobberingAnInputPopsItImplicitly) {
  // Loaded in the wrong order: an exchange brings a to st(0) and b to
  // st(1) first; the asm consumes both and leaves its result on top.
  fp_insn(set(df(8), dmem(0)));
  fp_insn(set(df(9), dmem(1)));
  // Clobbering 9, which is also an input, says that the asm pops it. The depth goes from two
  // entries to one, and the pass records the pop as a death note for r9.
  asm_insn({{8, "=t"}}, {{8, "0"}, {9, "u"}}, {9});
  dead(fp_insn(set(dmem(2), df(8))), 8);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(parallel (set r9 r8) (set r8 r9))\n"
                       "(parallel (set r8 (asm_operands r8 r9 (asm_input) (asm_input))) (clobber r9)) dead 9\n"
                       "(set (mem c) r8) dead 8\n");
}

TEST_F(RegStack, JumpPassKeepsThePopsOfACompareItDeletes) {
  // Both arms of the branch are empty, so the jump pass after the
  // conversion deletes the branch and its compare; the two values the
  // compare popped are popped still.
  optimize = 1;
  rtx label = gen_label_rtx();
  fp_insn(set(df(8), dmem(0)));
  fp_insn(set(df(9), dmem(1)));
  // Neither operand is read again, so the converted compare pops both. When it goes, each pop has
  // to survive as a move of the top onto itself, or the stack would end two entries too deep.
  cmp(df(9), df(8));
  // Set by hand, as branch_gt leaves it empty.
  JUMP_LABEL(branch_gt(label)) = label;
  emit_label(label);
  EXPECT_EQ(convert(), "(set r8 (mem a))\n"
                       "(set r8 (mem b))\n"
                       "(set r8 r8) dead 8\n"
                       "(set r8 r8) dead 8\n");
}

TEST_F(RegStack, ShapeThePassDoesNotKnowIsAnInternalError) {
  fp_insn(set(df(8), dmem(0)));
  // A MOD of stack registers is none of the forms the pass can convert.
  rtx bad = fp_insn(set(df(8), gen_rtx(MOD, DFmode, df(8), dmem(1))));
  dead(fp_insn(set(dmem(2), df(8))), 8);
  (void)bad;
  // The conversion runs in a child process, which is expected to die after printing the message
  // and the insn itself.
  EXPECT_DEATH(convert(), "stack-register insn of an unknown shape:\n\\(insn");
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
