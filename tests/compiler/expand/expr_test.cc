// The expression side of the expander on RTL operands: moves of every
// shape, mode conversion of constants and registers, the increment queue,
// deferred cleanups, block moves by pieces and support-routine calls.
#include <string>
#include <vector>

#include "compiler/core/frontend.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/run_state.h"
#include "tests/compiler/expand/expand_fixture.h"

namespace compiler::expand_test {
namespace {

class Expr : public Function {
 protected:
  void SetUp() override {
    Function::SetUp();
    static bool once = [] {
      init_reg_sets();
      init_regs();
      init_stmt();
      init_expr_once();
      // The standard types, for the type of a support routine's value.
      init_lex();
      input_filename = "t.c";
      init_decl_processing();
      return true;
    }();
    (void)once;
    init_stmt_for_function();
    init_expr();
    current_function_decl = make_node(FUNCTION_DECL);
    flag_defer_pop = 1;
    interim_eh_hook = interim_eh;
  }
};

std::vector<rtx> insns() {
  std::vector<rtx> v;
  for (rtx insn = get_insns(); insn != nullptr; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) != NOTE) v.push_back(insn);
  return v;
}

// The single set of an insn (through the clobbers of a move pattern).
rtx body(rtx insn) {
  rtx set = single_set(insn);
  return set != nullptr ? set : PATTERN(insn);
}

TEST_F(Expr, MultiwordMoveWithoutPatternIsClobberAndWords) {
  rtx x = gen_reg_rtx(TImode), y = gen_reg_rtx(TImode);
  emit_move_insn(x, y);
  std::vector<rtx> v = insns();
  ASSERT_EQ(v.size(), 5u) << text(get_insns());
  EXPECT_EQ(GET_CODE(PATTERN(v[0])), CLOBBER);
  for (int i = 1; i <= 4; i++) {
    rtx set = body(v[static_cast<size_t>(i)]);
    EXPECT_EQ(text(SET_DEST(set)), "(subreg:SI (reg:TI " + std::to_string(REGNO(x)) + ") " + std::to_string(i - 1) + ")");
  }
}

TEST_F(Expr, PushOfMultiwordValueAllocatesOnceThenStores) {
  rtx y = gen_reg_rtx(TImode);
  emit_move_insn(gen_rtx(MEM, TImode, gen_rtx(PRE_DEC, SImode, stack_pointer_rtx)), y);
  std::string t = text(get_insns());
  // One stack adjustment of 16 bytes, then stores at the stack pointer.
  EXPECT_NE(t.find("(const_int -16)"), std::string::npos) << t;
  EXPECT_EQ(t.find("pre_dec"), std::string::npos) << t;
  EXPECT_EQ(insns().size(), 6u) << t;
}

TEST_F(Expr, MoveIntoIllegitimateAddressLoadsTheAddress) {
  rtx a = gen_reg_rtx(SImode), b = gen_reg_rtx(SImode);
  rtx bad = gen_rtx(MEM, SImode, gen_rtx(PLUS, SImode, gen_rtx(PLUS, SImode, a, b), gen_rtx(PLUS, SImode, a, b)));
  emit_move_insn(bad, const0_rtx);
  rtx last = body(get_last_insn());
  ASSERT_EQ(GET_CODE(SET_DEST(last)), MEM);
  EXPECT_TRUE(memory_address_p(SImode, XEXP(SET_DEST(last), 0))) << text(get_insns());
}

TEST_F(Expr, ConvertModesOfConstants) {
  enum Kind { INT, DOUBLE, REGISTER };
  struct Case {
    machine_mode to, from;
    int value, unsignedp;
    Kind kind;
    int expect;  // the integer, or the low word of the double
  };
  const Case cases[] = {
      {SImode, QImode, 200, 0, INT, -56},
      {SImode, QImode, 200, 1, INT, 200},
      {HImode, SImode, 0x12345, 0, INT, 0x12345},  // narrowing keeps the constant for the low-part view
      {DImode, SImode, -1, 1, DOUBLE, -1},          // high word 0: stays positive
      {DImode, SImode, -1, 0, REGISTER, 0},         // signed: moved into a new register
  };
  for (const Case &c : cases) {
    init_emit();
    rtx r = convert_modes(c.to, c.from, cint(c.value), c.unsignedp);
    switch (c.kind) {
      case INT:
        ASSERT_EQ(GET_CODE(r), CONST_INT) << text(r);
        if (c.to != HImode) EXPECT_EQ(INTVAL(r), c.expect);
        EXPECT_EQ(get_insns(), nullptr);
        break;
      case DOUBLE:
        ASSERT_EQ(GET_CODE(r), CONST_DOUBLE) << text(r);
        EXPECT_EQ(CONST_DOUBLE_LOW(r), c.expect);
        EXPECT_EQ(CONST_DOUBLE_HIGH(r), 0);
        EXPECT_EQ(get_insns(), nullptr);
        break;
      case REGISTER:
        EXPECT_EQ(GET_CODE(r), REG);
        EXPECT_EQ(GET_MODE(r), c.to);
        EXPECT_NE(get_insns(), nullptr);
        break;
    }
  }
}

TEST_F(Expr, ConvertMoveExtendsAndTruncates) {
  // Truncating a hard register that cannot hold QI mode goes through a pseudo.
  rtx si = gen_rtx(REG, SImode, 4);
  rtx qi = gen_reg_rtx(QImode);
  convert_move(qi, si, 0);
  std::vector<rtx> v = insns();
  ASSERT_EQ(v.size(), 2u) << text(get_insns());
  EXPECT_EQ(GET_CODE(SET_SRC(body(v[0]))), REG);

  // Sign extension of a word into a double word uses the pattern.
  init_emit();
  rtx di = gen_reg_rtx(DImode);
  convert_move(di, gen_reg_rtx(SImode), 0);
  EXPECT_NE(text(get_insns()).find("sign_extend:DI"), std::string::npos) << text(get_insns());
}

TEST_F(Expr, QueuedIncrementsReadOldValueAndEmitNewestFirst) {
  rtx i = gen_reg_rtx(SImode), j = gen_reg_rtx(SImode);
  rtx qi = enqueue_insn(i, gen_rtx(SET, VOIDmode, i, gen_rtx(PLUS, SImode, i, const1_rtx)));
  rtx qj = enqueue_insn(j, gen_rtx(SET, VOIDmode, j, gen_rtx(PLUS, SImode, j, const1_rtx)));
  EXPECT_TRUE(queued_subexp_p(gen_rtx(PLUS, SImode, qi, const1_rtx)));
  // Before the increment is emitted the variable itself is the old value.
  EXPECT_EQ(protect_from_queue(qi, 0), i);
  emit_queue();
  std::vector<rtx> v = insns();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(SET_DEST(PATTERN(v[0])), j);
  EXPECT_EQ(SET_DEST(PATTERN(v[1])), i);
  // Afterwards a copy made before the increment stands for it.
  rtx copy = protect_from_queue(qi, 0);
  EXPECT_NE(copy, i);
  EXPECT_EQ(SET_DEST(PATTERN(PREV_INSN(XEXP(qi, 1)))), copy);
  EXPECT_EQ(protect_from_queue(qi, 0), copy);
  (void)qj;
}

TEST_F(Expr, DeferredCleanupsRunNewestFirst) {
  tree mark = cleanups_this_call;
  tree c[3];
  for (int k = 0; k < 3; k++) {
    c[k] = build_int_2_wide(static_cast<unsigned>(k + 1), 0);
    TREE_TYPE(c[k]) = integer_type_node;
    cleanups_this_call = tree_cons(nullptr, c[k], cleanups_this_call);
  }
  tree x = defer_cleanups_to(mark);
  EXPECT_EQ(cleanups_this_call, mark);
  ASSERT_EQ(TREE_CODE(x), COMPOUND_EXPR);
  EXPECT_EQ(TREE_OPERAND(x, 0), c[2]);
  ASSERT_EQ(TREE_CODE(TREE_OPERAND(x, 1)), COMPOUND_EXPR);
  EXPECT_EQ(TREE_OPERAND(TREE_OPERAND(x, 1), 0), c[1]);
  EXPECT_EQ(TREE_OPERAND(TREE_OPERAND(x, 1), 1), c[0]);
  EXPECT_EQ(defer_cleanups_to(mark), nullptr);
}

TEST_F(Expr, PendingStackAdjustWaitsWhileInhibited) {
  pending_stack_adjust = 8;
  inhibit_defer_pop = 1;
  do_pending_stack_adjust();
  EXPECT_EQ(get_insns(), nullptr);
  EXPECT_EQ(pending_stack_adjust, 8);
  inhibit_defer_pop = 0;
  do_pending_stack_adjust();
  EXPECT_EQ(pending_stack_adjust, 0);
  EXPECT_NE(text(get_insns()).find("(const_int 8)"), std::string::npos) << text(get_insns());
}

TEST_F(Expr, BlockMovesByPiecesAndBeyond) {
  EXPECT_EQ(move_by_pieces_ninsns(12, 4), 3);
  EXPECT_EQ(move_by_pieces_ninsns(7, 1), 3);
  EXPECT_EQ(move_by_pieces_ninsns(20, 4), 5);

  rtx a = gen_rtx(MEM, BLKmode, gen_reg_rtx(SImode));
  rtx b = gen_rtx(MEM, BLKmode, gen_reg_rtx(SImode));
  emit_block_move(a, b, cint(7), 1);
  // The stores into the destination (the move patterns go through a
  // register between two memory operands).
  std::vector<machine_mode> stores;
  for (rtx insn : insns())
    if (GET_CODE(SET_DEST(body(insn))) == MEM) stores.push_back(GET_MODE(SET_DEST(body(insn))));
  EXPECT_EQ(stores, (std::vector<machine_mode>{SImode, HImode, QImode})) << text(get_insns());

  // Five moves or more use the block-move pattern.
  init_emit();
  emit_block_move(a, b, cint(20), 4);
  EXPECT_NE(text(get_insns()).find("(const_int 20)"), std::string::npos) << text(get_insns());
  EXPECT_EQ(text(get_insns()).find("call"), std::string::npos) << text(get_insns());
}

TEST_F(Expr, SupportRoutineCallPopsItsArgumentsAtOnce) {
  FILE *asm_text = std::tmpfile();  // the routine is declared external there
  asm_out_file = asm_text;
  rtx fun = gen_rtx(SYMBOL_REF, SImode, "__divdi3");
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  rtx r = emit_library_call_value(fun, nullptr, 1, DImode, 2, a, DImode, b, DImode);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(GET_CODE(r), REG);
  EXPECT_EQ(REGNO(r), 0);
  std::string t = text(get_insns());
  size_t call = t.find("call_insn");
  ASSERT_NE(call, std::string::npos) << t;
  // The 16 bytes come off right after the call, not deferred.
  EXPECT_NE(t.find("(const_int 16)", call), std::string::npos) << t;
  EXPECT_EQ(pending_stack_adjust, 0);
  asm_out_file = nullptr;
  std::fclose(asm_text);
}

TEST_F(Expr, UseRegsListsEachRegister) {
  rtx fusage = nullptr;
  use_regs(&fusage, 0, 2);
  EXPECT_EQ(text(fusage), "(expr_list (use (reg:SI 1 %edx)) (expr_list (use (reg:SI 0 %eax)) (nil)))");
}

}  // namespace
}  // namespace compiler::expand_test
