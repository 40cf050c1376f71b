// The statement expander on hand-built trees: binding contours and their
// cleanups, case labels and their status codes, enumeration counts,
// constant conditions, the numbering of block notes, and virtual-register
// instantiation in place and in matched copies of one operand.
#include <vector>

#include "compiler/core/lowering.h"
#include "compiler/expand/stmt.h"
#include "compiler/i386/md_generators.h"
#include "tests/compiler/expand/expand_fixture.h"

namespace compiler::expand_test {
namespace {

class Statements : public Function {
 protected:
  void SetUp() override {
    Function::SetUp();
    static bool once = [] {
      init_stmt();
      init_optabs();
      init_reg_sets();
      return true;
    }();
    (void)once;
    init_stmt_for_function();
    current_function_decl = make_node(FUNCTION_DECL);
  }
};

// The codes of the insns of the chain, notes by their kind.
std::string chain() {
  std::string s;
  for (rtx insn = get_insns(); insn != nullptr; insn = NEXT_INSN(insn)) {
    if (!s.empty()) s += ' ';
    if (GET_CODE(insn) == NOTE)
      s += note_insn_name[-NOTE_LINE_NUMBER(insn)];
    else
      s += GET_RTX_NAME(GET_CODE(insn));
  }
  return s;
}

TEST_F(Statements, ContourWithoutVariablesLeavesOnlyADeletedNote) {
  expand_start_bindings(0);
  expand_end_bindings(nullptr, 0, 0);
  EXPECT_EQ(chain(), "NOTE_INSN_DELETED");
  expand_start_bindings(0);
  expand_end_bindings(nullptr, 1, 0);
  EXPECT_EQ(chain(), "NOTE_INSN_DELETED NOTE_INSN_BLOCK_BEG NOTE_INSN_BLOCK_END");
  EXPECT_EQ(last_block_end_note, get_last_insn());
}

TEST_F(Statements, CleanupsOfContours) {
  EXPECT_EQ(expand_decl_cleanup(nullptr, nullptr), 0);  // no contour open
  expand_start_bindings(0);
  EXPECT_EQ(expand_decl_cleanup(nullptr, nullptr), 1);  // a null cleanup changes nothing
  EXPECT_EQ(last_cleanup_this_contour(), nullptr);
  tree cleanup = build_int_2_wide(1, 0);
  EXPECT_EQ(expand_decl_cleanup(nullptr, cleanup), 1);
  EXPECT_EQ(any_pending_cleanups(0), 0);  // only the innermost contour has one
  EXPECT_EQ(any_pending_cleanups(1), 1);
  expand_start_bindings(0);
  EXPECT_EQ(any_pending_cleanups(0), 1);  // the enclosing contour has one
  EXPECT_EQ(any_pending_cleanups(1), 1);
}

tree identity(tree, tree value) { return value; }

tree int_type() {
  tree type = make_signed_type(32);
  return type;
}

TEST_F(Statements, CaseLabelStatusCodes) {
  tree type = int_type();
  tree index = build_decl(VAR_DECL, nullptr, type);
  auto label = [] { return build_decl(LABEL_DECL, nullptr, nullptr); };
  auto cst = [type](int v) {
    tree c = build_int_2_wide(static_cast<unsigned>(v), v < 0 ? -1 : 0);
    TREE_TYPE(c) = type;
    return c;
  };
  tree dup = nullptr;
  EXPECT_EQ(pushcase(cst(1), identity, label(), &dup), 1);  // outside a switch
  expand_start_case_dummy();
  EXPECT_EQ(pushcase(cst(1), identity, label(), &dup), 1);  // a dummy contour refuses labels
  expand_end_case_dummy();

  expand_start_case(1, index, type, "switch statement");
  tree range_label = label();
  EXPECT_EQ(pushcase_range(cst(1), cst(10), identity, range_label, &dup), 0);
  dup = nullptr;
  EXPECT_EQ(pushcase(cst(5), identity, label(), &dup), 2);
  EXPECT_EQ(dup, range_label);
  EXPECT_EQ(pushcase_range(cst(12), cst(13), identity, label(), &dup), 0);  // touching ranges do not overlap
  EXPECT_EQ(pushcase_range(cst(20), cst(19), identity, label(), &dup), 4);
  EXPECT_EQ(pushcase_range(cst(30), cst(30), identity, label(), &dup), 0);  // a single value
  tree first_default = label();
  EXPECT_EQ(pushcase(nullptr, identity, first_default, &dup), 0);
  EXPECT_EQ(pushcase(nullptr, identity, label(), &dup), 2);
  EXPECT_EQ(dup, first_default);

  // A contour with a cleanup inside the switch body: a label there would
  // jump past it.
  expand_start_bindings(0);
  expand_decl_cleanup(nullptr, cst(0));
  EXPECT_EQ(pushcase(cst(40), identity, label(), &dup), 5);
}

tree enum_type(std::vector<int> values) {
  tree type = make_node(ENUMERAL_TYPE);
  tree list = nullptr;
  for (auto it = values.rbegin(); it != values.rend(); ++it)
    list = tree_cons(nullptr, build_int_2_wide(static_cast<unsigned>(*it), 0), list);
  TYPE_VALUES(type) = list;
  TYPE_MIN_VALUE(type) = build_int_2_wide(static_cast<unsigned>(values.front()), 0);
  return type;
}

TEST_F(Statements, CountsOfEnumerations) {
  struct Case {
    std::vector<int> values;
    int count, sparseness;
  } cases[] = {
      {{0, 1, 2}, 3, 0},   // dense from the minimum
      {{0, 2, 5}, 3, 1},   // gaps, increasing
      {{0, 5, 2}, 3, 2},   // not increasing
  };
  for (const Case &c : cases) {
    int sparseness = -1;
    EXPECT_EQ(all_cases_count(enum_type(c.values), &sparseness), c.count);
    EXPECT_EQ(sparseness, c.sparseness);
  }
  int sparseness;
  EXPECT_EQ(all_cases_count(make_node(BOOLEAN_TYPE), &sparseness), 2);
  EXPECT_EQ(all_cases_count(make_node(CHAR_TYPE), &sparseness), 256);
  EXPECT_EQ(all_cases_count(make_unsigned_type(32), &sparseness), -2);  // does not fit a word
  EXPECT_EQ(all_cases_count(make_unsigned_type(8), &sparseness), 256);
}

TEST_F(Statements, ConstantConditions) {
  rtx f = gen_label_rtx(), t = gen_label_rtx();
  tree zero = build_int_2_wide(0, 0), one = build_int_2_wide(1, 0);
  do_jump(zero, f, nullptr);
  EXPECT_EQ(chain(), "jump_insn barrier");
  EXPECT_EQ(XEXP(SET_SRC(PATTERN(get_insns())), 0), f);
  init_emit();
  do_jump(one, f, nullptr);
  EXPECT_EQ(chain(), "");
  do_jump(one, nullptr, t);
  EXPECT_EQ(chain(), "jump_insn barrier");
}

TEST_F(Statements, BlockNotesAreNumberedInPreorder) {
  // A contains B and C.
  tree b = make_node(BLOCK), c = make_node(BLOCK), a = make_node(BLOCK);
  BLOCK_SUBBLOCKS(a) = b;
  TREE_CHAIN(b) = c;
  rtx notes[6];
  int kinds[6] = {NOTE_INSN_BLOCK_BEG, NOTE_INSN_BLOCK_BEG, NOTE_INSN_BLOCK_END,
                  NOTE_INSN_BLOCK_BEG, NOTE_INSN_BLOCK_END, NOTE_INSN_BLOCK_END};
  for (int i = 0; i < 6; i++) notes[i] = emit_note(nullptr, kinds[i]);
  tree *vector = identify_blocks(a, get_insns());
  EXPECT_EQ(vector[0], a);
  EXPECT_EQ(vector[1], b);
  EXPECT_EQ(vector[2], c);
  int numbers[6] = {0, 1, 0, 2, 0, 0};
  for (int i = 0; i < 6; i++) EXPECT_EQ(XINT(notes[i], 3), numbers[i]) << i;

  // The loop unroller duplicated B: rebuilding from the notes under the
  // function's block F gives F the sub-blocks B, a copy of B, and C.
  init_emit();
  tree f = make_node(BLOCK);
  BLOCK_SUBBLOCKS(f) = b;
  TREE_CHAIN(b) = c;
  TREE_CHAIN(c) = nullptr;
  BLOCK_SUBBLOCKS(b) = nullptr;
  rtx b_notes[2] = {emit_note(nullptr, NOTE_INSN_BLOCK_BEG), emit_note(nullptr, NOTE_INSN_BLOCK_END)};
  rtx c_notes[2] = {emit_note(nullptr, NOTE_INSN_BLOCK_BEG), emit_note(nullptr, NOTE_INSN_BLOCK_END)};
  vector = identify_blocks(BLOCK_SUBBLOCKS(f), get_insns());
  rtx copy_beg = emit_note_after(NOTE_INSN_BLOCK_BEG, b_notes[1]);
  XINT(copy_beg, 3) = XINT(b_notes[0], 3);
  emit_note_after(NOTE_INSN_BLOCK_END, copy_beg);
  (void)c_notes;
  EXPECT_EQ(reorder_blocks(vector, f, get_insns()), f);
  tree first = BLOCK_SUBBLOCKS(f);
  ASSERT_NE(first, nullptr);
  // The outermost list stays in reverse note order: C, the copy, B.
  EXPECT_EQ(first, c);
  tree copy = TREE_CHAIN(first);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, b);
  EXPECT_EQ(TREE_CHAIN(copy), b);
  EXPECT_EQ(BLOCK_SUPERCONTEXT(copy), f);
  std::free(vector);
}

TEST_F(Statements, VirtualRegistersAreReplacedInPlace) {
  rtx slot = gen_rtx(MEM, SImode, plus_constant(virtual_stack_vars_rtx, -4));
  rtx insn = emit_insn(gen_rtx(SET, VOIDmode, gen_reg_rtx(SImode), slot));
  rtx arg = emit_insn(gen_rtx(SET, VOIDmode, gen_reg_rtx(SImode),
                              gen_rtx(PLUS, SImode, virtual_incoming_args_rtx, cint(0))));
  tree fn = current_function_decl;
  instantiate_virtual_regs(fn, get_insns());
  // The slot itself changed, so every insn sharing it sees the frame pointer.
  EXPECT_EQ(text(slot), "(mem:SI (plus:SI (reg:SI 6 %ebp) (const_int -4)))");
  EXPECT_EQ(SET_SRC(PATTERN(insn)), slot);
  EXPECT_EQ(text(SET_SRC(PATTERN(arg))), "(reg:SI 16 %argp)");
  EXPECT_EQ(virtuals_instantiated, 1);
}

// A divide and remainder insn names its divisor in both sets; after the
// unsharing before instantiation the two are separate copies, which must
// change together for the insn to stay recognisable, and are separate
// objects again afterwards.
TEST_F(Statements, MatchedCopiesOfOneOperandAreReplacedTogether) {
  rtx index = gen_reg_rtx(SImode);
  rtx element = gen_rtx(
      MEM, SImode,
      gen_rtx(PLUS, SImode,
              gen_rtx(PLUS, SImode, gen_rtx(MULT, SImode, index, cint(4)), virtual_stack_vars_rtx),
              cint(-16)));
  rtx divide = emit_insn(gen_divmodsi4(gen_reg_rtx(SImode), gen_reg_rtx(SImode), element,
                                       gen_reg_rtx(SImode)));
  rtx *second = &XEXP(SET_SRC(XVECEXP(PATTERN(divide), 0, 1)), 1);
  *second = copy_rtx(*second);
  rtx of_argument = emit_insn(gen_divmodsi4(gen_reg_rtx(SImode), virtual_incoming_args_rtx,
                                            gen_reg_rtx(SImode), gen_reg_rtx(SImode)));
  ASSERT_GE(recog_memoized(divide), 0);
  ASSERT_GE(recog_memoized(of_argument), 0);
  instantiate_virtual_regs(current_function_decl, get_insns());
  EXPECT_GE(recog_memoized(divide), 0);
  EXPECT_GE(recog_memoized(of_argument), 0);
  rtx first = XEXP(SET_SRC(XVECEXP(PATTERN(divide), 0, 0)), 1);
  const char *want =
      "(mem:SI (plus:SI (plus:SI (mult:SI (reg:SI 21) (const_int 4)) (reg:SI 6 %ebp)) (const_int -16)))";
  EXPECT_EQ(text(first), want);
  EXPECT_EQ(text(*second), want);
  EXPECT_NE(first, *second);
  EXPECT_EQ(text(XEXP(SET_SRC(XVECEXP(PATTERN(of_argument), 0, 0)), 0)), "(reg:SI 16 %argp)");
  EXPECT_EQ(text(XEXP(SET_SRC(XVECEXP(PATTERN(of_argument), 0, 1)), 0)), "(reg:SI 16 %argp)");
  EXPECT_EQ(NEXT_INSN(divide), of_argument);
}

TEST_F(Statements, PushAmountsRoundToWords) {
  rtx eight = cint(8);
  EXPECT_EQ(round_push(eight), eight);
  EXPECT_EQ(INTVAL(round_push(cint(9))), 12);
}

TEST_F(Statements, ValuesReturnedInMemory) {
  auto type = [](tree_code code, machine_mode mode, int bytes) {
    tree t = make_node(code);
    TYPE_MODE(t) = mode;
    TYPE_SIZE(t) = build_int_2_wide(static_cast<unsigned>(bytes * 8), 0);
    return t;
  };
  struct Case {
    tree_code code;
    machine_mode mode;
    int bytes;
    int pcc_struct_return;
    int in_memory;
  } cases[] = {
      {INTEGER_TYPE, SImode, 4, 1, 0},
      {INTEGER_TYPE, DImode, 8, 1, 0},
      {REAL_TYPE, XFmode, 12, 1, 0},   // the x87 stack top
      {RECORD_TYPE, BLKmode, 6, 0, 1}, // block mode always
      {RECORD_TYPE, DImode, 8, 1, 1},  // every aggregate by default
      {RECORD_TYPE, DImode, 8, 0, 0},  // registers 0 and 1 with -freg-struct-return
      {RECORD_TYPE, BLKmode, 16, 0, 1},
  };
  int saved = flag_pcc_struct_return;
  for (const Case &c : cases) {
    flag_pcc_struct_return = c.pcc_struct_return;
    EXPECT_EQ(aggregate_value_p(type(c.code, c.mode, c.bytes)), c.in_memory)
        << GET_MODE_NAME(c.mode) << " " << c.bytes;
  }
  flag_pcc_struct_return = saved;
}

TEST_F(Statements, OptimizedLoopMovesItsExitTestToTheBottom) {
  // while (a < b) body;  with the test at the top when expanded.
  tree type = int_type();
  tree a = build_decl(VAR_DECL, nullptr, type), b = build_decl(VAR_DECL, nullptr, type);
  DECL_RTL(a) = gen_reg_rtx(SImode);
  DECL_RTL(b) = gen_reg_rtx(SImode);
  optimize = 1;
  expand_start_loop(1);
  expand_exit_loop_if_false(nullptr, build(LT_EXPR, type, a, b));
  rtx body = emit_insn(gen_rtx(USE, VOIDmode, DECL_RTL(a)));
  expand_end_loop();
  optimize = 0;
  // The loop is entered by a jump to the test, which now follows the body
  // (the continue note moved with it); its branch back into the body is the
  // backward branch, and the jump to the new start after it is dead.
  EXPECT_EQ(chain(),
            "NOTE_INSN_LOOP_BEG jump_insn barrier code_label code_label insn NOTE_INSN_LOOP_CONT code_label insn "
            "jump_insn jump_insn barrier jump_insn barrier NOTE_INSN_LOOP_END code_label");
  rtx entry = NEXT_INSN(get_insns());
  rtx test_label = XEXP(SET_SRC(PATTERN(entry)), 0);
  EXPECT_EQ(NOTE_LINE_NUMBER(PREV_INSN(test_label)), NOTE_INSN_LOOP_CONT);
  EXPECT_EQ(PREV_INSN(PREV_INSN(test_label)), body);
}

}  // namespace
}  // namespace compiler::expand_test
