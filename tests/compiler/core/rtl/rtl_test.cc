// RTL: code and mode tables, allocation and copies, construction and the
// shared objects, the instruction chain and sequences, the dump format and
// the analysis predicates.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/function.h"
#include "compiler/output/varasm.h"
#include "compiler/regalloc/reload.h"
#include "compiler/core/lowering.h"
#include "tests/compiler/support/rtl_text.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace {

// Checks the RTL layer by building expressions and insns with the real constructors, then
// comparing object identity, operands, register numbers, chain links and printed text. The
// environment sets up the obstacks, the tables and the emitter once. The fixture starts a new
// function before each test, so pseudo registers count from 21 again and uids from 1, and many
// expected numbers depend on that. Flags and the insn chain are global, so a test that changes a
// flag affects every later call until it is reset. Pointer equality is used on purpose: it tells a
// shared object from an equal copy.
class RtlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The obstacks come first because rtx objects are cut from rtl_obstack, as the allocation test
    // shows by watching its free pointer.
    init_obstacks();
    init_rtl();
    init_emit_once(1);
  }
};
// Registration has to happen before RUN_ALL_TESTS, so it is done by a static initializer; the
// variable exists only to run it. GoogleTest takes ownership of the environment, so it must not be
// deleted here.
const auto *const rtl_environment =
    ::testing::AddGlobalTestEnvironment(new RtlEnvironment);

// Every test starts a fresh function.
class Rtl : public ::testing::Test {
 protected:
  // Besides the new function, this clears the flags that tests switch on, so a test that leaves
  // one set does not change the next. Label numbers are not written out as constants anywhere
  // below; tests read them from the label itself.
  void SetUp() override {
    init_emit();
    reload_in_progress = 0;
    reload_completed = 0;
    rtx_equal_function_value_matters = 0;
    no_line_numbers = 0;
  }
};

// For SImode and the numbers 6, 7 and 16 this returns the shared pointer registers, not a new
// object, unless reload_in_progress is set. The number need not come from gen_reg_rtx: tests use
// 30 or 40 directly as pseudos.
rtx reg(machine_mode mode, int regno) { return gen_rtx(REG, mode, regno); }
using testing::cint;
rtx set(rtx dest, rtx src) { return gen_rtx(SET, VOIDmode, dest, src); }
// The name is compared by pointer in rtx_equal_p, so two symbols made from different buffers with
// the same text are not equal.
rtx sym(const char *name) { return gen_rtx(SYMBOL_REF, SImode, name); }

// Builds a note outside the chain and fills every field the printer reads, so its text does not
// depend on the current function. The fixed uid 7 and the null neighbours give "7 0 0" in the
// dump. A negative kind is a marker note and is printed by name; kind 0 is printed as the number.
rtx note_of_kind(int kind) {
  rtx note = rtx_alloc(NOTE);
  INSN_UID(note) = 7;
  PREV_INSN(note) = NEXT_INSN(note) = nullptr;
  NOTE_SOURCE_FILE(note) = nullptr;
  NOTE_LINE_NUMBER(note) = kind;
  return note;
}

std::string printed(rtx x) { return testing::printed_rtl(x); }

// ---------------------------------------------------------------------------
// Tables, allocation and copies.

TEST_F(Rtl, CodeAndModeTables) {
  EXPECT_STREQ(rtx_name[UNKNOWN], "UnKnown");
  EXPECT_STREQ(rtx_name[INSN], "insn");
  EXPECT_STREQ(rtx_name[LO_SUM], "lo_sum");
  // These two pin the numeric values of the codes, so inserting or reordering codes ahead of them
  // fails here even if the name tables were changed to match.
  EXPECT_EQ(LO_SUM, 115);
  EXPECT_EQ(CONST_INT, 47);
  // The format has one letter per operand, so its 16 letters must agree with the length checked
  // next.
  EXPECT_STREQ(rtx_format[INLINE_HEADER], "iuuuiiiiiieeiiEe");
  EXPECT_EQ(rtx_length[INLINE_HEADER], 16);
  EXPECT_EQ(rtx_length[RETURN], 0);
  EXPECT_EQ(rtx_class[PLUS], 'c');
  EXPECT_EQ(rtx_class[COMPARE], '2');
  EXPECT_EQ(rtx_class[LTU], '<');
  EXPECT_EQ(rtx_class[ZERO_EXTRACT], 'b');
  EXPECT_EQ(rtx_class[CALL_INSN], 'i');
  EXPECT_STREQ(reg_note_name[REG_DEP_OUTPUT], "REG_DEP_OUTPUT");
  EXPECT_STREQ(note_insn_name[-NOTE_INSN_FUNCTION_BEG], "NOTE_INSN_FUNCTION_BEG");

  // What init_rtl completes.
  EXPECT_EQ(rtx_length[CONST_DOUBLE], 5);
  EXPECT_STREQ(rtx_format[CONST_DOUBLE], "e0www");
  // CCFPEQmode is reached from CCmode by widening, so its class and both sizes have to be filled
  // in as well as the link.
  EXPECT_EQ(mode_wider_mode[CCmode], CCFPEQmode);
  EXPECT_EQ(mode_class[CCFPEQmode], MCLASS_CC);
  EXPECT_EQ(mode_size[CCFPEQmode], 4);
  EXPECT_EQ(mode_unit_size[CCFPEQmode], 4);
  // Indexed by mode class. The loop runs to MAX_MODE_CLASS, so a new class needs an entry here in
  // the matching position.
  const machine_mode narrowest[] = {VOIDmode, QImode, QFmode, PSImode, CCmode, CQImode, SCmode};
  for (int c = 0; c < MAX_MODE_CLASS; c++) EXPECT_EQ(class_narrowest_mode[c], narrowest[c]) << c;
  EXPECT_STREQ(mode_name[XCmode], "XC");
  // A complex mode is two units: 2 * 12 = 24 bytes.
  EXPECT_EQ(mode_size[XCmode], 24);
  EXPECT_EQ(mode_unit_size[XCmode], 12);
  EXPECT_EQ(mode_wider_mode[PSImode], PDImode);
}

// An rtx is one block of header plus operand slots. Codes without operands take 8 bytes and SET
// takes 24, which is 8 for the header and 8 for each of its two slots, so the figures assume
// 8-byte slots.
TEST_F(Rtl, AllocationTakesHeaderAndSlots) {
  for (rtx_code code : {RETURN, PC, CC0}) {
    // The free pointer is read before the allocation because the new object must start exactly
    // there, with no gap for alignment.
    char *before = obstack_lib::obstack_next_free(rtl_obstack);
    rtx x = rtx_alloc(code);
    EXPECT_EQ(reinterpret_cast<char *>(x), before);
    EXPECT_EQ(obstack_lib::obstack_next_free(rtl_obstack) - before, 8);
    EXPECT_EQ(GET_MODE(x), VOIDmode);
    EXPECT_EQ(x->flags, 0);
  }
  char *before = obstack_lib::obstack_next_free(rtl_obstack);
  rtx x = rtx_alloc(SET);
  // The size is measured from the object, not from the earlier free pointer, so it holds even when
  // the allocation had to move to a new chunk.
  EXPECT_EQ(obstack_lib::obstack_next_free(rtl_obstack) - reinterpret_cast<char *>(x), 24);
  (void)before;
  // Enough expressions to need new chunks; each keeps its own slots.
  rtx made[3000];
  // Each SET points to itself. If a later allocation overlapped an earlier one, its code or this
  // self-reference would no longer match in the second loop.
  for (int i = 0; i < 3000; i++) {
    made[i] = rtx_alloc(SET);
    XEXP(made[i], 0) = made[i];
    XEXP(made[i], 1) = nullptr;
  }
  for (int i = 0; i < 3000; i++) {
    ASSERT_EQ(GET_CODE(made[i]), SET);
    ASSERT_EQ(XEXP(made[i], 0), made[i]);
  }
  // rtvec_alloc(0) gives a real vector with no elements, whereas gen_rtvec(0) returns null. Code
  // that takes a vector from either has to allow for both forms.
  rtvec v = rtvec_alloc(0);
  EXPECT_EQ(GET_NUM_ELEM(v), 0);
  v = rtvec_alloc(3);
  EXPECT_EQ(GET_NUM_ELEM(v), 3);
  // Elements start out null, so a partly filled vector can be told from a full one.
  EXPECT_EQ(RTVEC_ELT(v, 2), nullptr);
}

TEST_F(Rtl, CopyRtxSharesWhatMayBeShared) {
  // A CONST of symbol plus integer may be shared, so copy_rtx returns it unchanged. The same shape
  // with MINUS, or with a LABEL_REF in place of the symbol, is copied.
  rtx s = sym("a");
  rtx sum = gen_rtx(CONST, SImode, gen_rtx(PLUS, SImode, s, cint(4)));
  EXPECT_EQ(copy_rtx(sum), sum);
  rtx diff = gen_rtx(CONST, SImode, gen_rtx(MINUS, SImode, s, cint(4)));
  EXPECT_NE(copy_rtx(diff), diff);
  rtx label_sum = gen_rtx(CONST, SImode,
                          gen_rtx(PLUS, SImode, gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()),
                                  cint(4)));
  EXPECT_NE(copy_rtx(label_sum), label_sum);

  rtx r = gen_reg_rtx(SImode);
  rtx m = gen_rtx(MEM, SImode, r);
  // Five flags are set, but the copy is expected to have four: the used flag records sharing of
  // one particular object, so copy_rtx must not pass it on.
  m->flags = RTX_V_FLAG | RTX_S_FLAG | RTX_U_FLAG | RTX_I_FLAG | RTX_USED_FLAG;
  rtx c = copy_rtx(m);
  EXPECT_NE(c, m);
  EXPECT_EQ(XEXP(c, 0), r);
  EXPECT_EQ(c->flags, RTX_V_FLAG | RTX_S_FLAG | RTX_U_FLAG | RTX_I_FLAG);

  // A SCRATCH is equal only to itself, so copying it would turn one scratch into two. copy_rtx
  // therefore returns the same object, while copy_most_rtx does make a new one.
  rtx scratch = gen_rtx(SCRATCH, SImode);
  EXPECT_EQ(copy_rtx(scratch), scratch);
  EXPECT_NE(copy_most_rtx(scratch, nullptr), scratch);

  // The copy gets its own vector and its own elements, so rewriting an element of one PARALLEL
  // does not reach the other.
  rtx vec_pat = gen_rtx(PARALLEL, VOIDmode,
                        gen_rtvec(2, set(r, m), gen_rtx(CLOBBER, VOIDmode, r)));
  rtx vc = copy_rtx(vec_pat);
  EXPECT_NE(XVEC(vc, 0), XVEC(vec_pat, 0));
  EXPECT_NE(XVECEXP(vc, 0, 0), XVECEXP(vec_pat, 0, 0));
  EXPECT_TRUE(rtx_equal_p(XVECEXP(vc, 0, 1), XVECEXP(vec_pat, 0, 1)));

  rtx inner = gen_rtx(PLUS, SImode, r, cint(100));
  rtx outer = gen_rtx(MEM, SImode, inner);
  // The second argument names a subexpression that must stay shared: the MEM around it is new, but
  // the address inside is still the same object.
  rtx most = copy_most_rtx(outer, inner);
  EXPECT_NE(most, outer);
  EXPECT_EQ(XEXP(most, 0), inner);
}

// ---------------------------------------------------------------------------
// Construction.

TEST_F(Rtl, SharedConstantsAndRegisters) {
  // Integers from -64 to 64 are shared in const_int_rtx at index value + 64, so 64 is at 128 and
  // -64 at 0. Within that range pointers may be compared; from 65 and -65 outwards each call makes
  // a new object, and only the value tells. A CONST_INT drops the mode it is given.
  EXPECT_EQ(gen_rtx(CONST_INT, SImode, 64), gen_rtx(CONST_INT, VOIDmode, 64));
  EXPECT_EQ(cint(64), const_int_rtx[128]);
  EXPECT_NE(cint(65), cint(65));
  EXPECT_EQ(cint(-64), const_int_rtx[0]);
  EXPECT_NE(cint(-65), cint(-65));
  EXPECT_EQ(GET_MODE(gen_rtx(CONST_INT, SImode, 1000)), VOIDmode);
  EXPECT_EQ(const_true_rtx, const1_rtx);
  // The first index is the value and the second the mode. Modes that have no such constant hold
  // null, as BLKmode does for zero and DCmode for two, so an entry must be tested before it is
  // used.
  EXPECT_EQ(const_tiny_rtx[1][SImode], const1_rtx);
  EXPECT_EQ(const_tiny_rtx[0][CCFPEQmode], const0_rtx);
  EXPECT_EQ(const_tiny_rtx[0][BLKmode], nullptr);
  EXPECT_EQ(const_tiny_rtx[2][DCmode], nullptr);
  rtx one_df = const_tiny_rtx[1][DFmode];
  ASSERT_EQ(GET_CODE(one_df), CONST_DOUBLE);
  EXPECT_EQ(GET_MODE(one_df), DFmode);
  EXPECT_EQ(CONST_DOUBLE_MEM(one_df), cc0_rtx);
  real_value one = CONST_DOUBLE_REAL(one_df);
  EXPECT_TRUE(real_values_identical(one, dconst1));
  EXPECT_EQ(ereal_cmp(dconstm1, ereal_negate(dconst1)), 0);
  EXPECT_EQ(byte_mode, QImode);
  EXPECT_EQ(word_mode, SImode);
  EXPECT_EQ(ptr_mode, SImode);

  // Asking for a pointer register by number yields the shared object, which lets other code
  // recognize it by pointer. The mode must match, since HImode gives a new REG, and virtual
  // register 17 is not looked up this way.
  EXPECT_EQ(reg(SImode, 6), frame_pointer_rtx);
  EXPECT_EQ(hard_frame_pointer_rtx, frame_pointer_rtx);
  EXPECT_EQ(reg(SImode, 7), stack_pointer_rtx);
  EXPECT_EQ(reg(SImode, 16), arg_pointer_rtx);
  EXPECT_NE(reg(HImode, 6), frame_pointer_rtx);
  EXPECT_NE(reg(SImode, 17), virtual_incoming_args_rtx);
  EXPECT_EQ(static_chain_rtx, static_chain_incoming_rtx);
  EXPECT_EQ(REGNO(pic_offset_table_rtx), 3);
  // During reload, number 6 gives a separate REG, so such a REG cannot be recognized as the frame
  // pointer by comparing pointers.
  reload_in_progress = 1;
  EXPECT_NE(reg(SImode, 6), frame_pointer_rtx);
  reload_in_progress = 0;

  EXPECT_EQ(gen_rtvec(0), nullptr);
  EXPECT_EQ(gen_rtvec_v(0, nullptr), nullptr);
}

// Numbers 17 to 20 are virtual registers and pseudos start at 21. The tables are indexed by
// register number, so they must grow together and keep their contents.
TEST_F(Rtl, PseudoRegistersAndTableGrowth) {
  EXPECT_EQ(regno_reg_rtx[18], virtual_stack_vars_rtx);
  EXPECT_TRUE(regno_pointer_flag[7] && regno_pointer_flag[20] && !regno_pointer_flag[21]);
  rtx first = gen_reg_rtx(SImode);
  EXPECT_EQ(REGNO(first), 21);
  // With the first one this makes 100 pseudos, numbered 21 to 120. max_reg_num is one past the
  // highest, 121, which is also the table length: the tables are now exactly full.
  for (int i = 0; i < 99; i++) gen_reg_rtx(SImode);
  EXPECT_EQ(max_reg_num(), 121);
  EXPECT_EQ(regno_pointer_flag_length, 121);
  // The flag is set just before the table grows, so the later check proves that old entries are
  // carried over.
  mark_reg_pointer(first);
  rtx next = gen_reg_rtx(HImode);
  EXPECT_EQ(REGNO(next), 121);
  // Register 121 does not fit in 121 entries, so the length doubles to 242. The entries not yet
  // used must read as null, as number 200 does.
  EXPECT_EQ(regno_pointer_flag_length, 242);
  EXPECT_EQ(regno_reg_rtx[21], first);
  EXPECT_EQ(regno_reg_rtx[121], next);
  EXPECT_TRUE(regno_pointer_flag[21]);
  EXPECT_EQ(regno_reg_rtx[200], nullptr);

  // A complex pseudo is a CONCAT of two scalar pseudos, so it uses two register numbers, here 122
  // and 123, and has no REGNO of its own.
  rtx complex = gen_reg_rtx(SCmode);
  ASSERT_EQ(GET_CODE(complex), CONCAT);
  EXPECT_EQ(GET_MODE(complex), SCmode);
  EXPECT_EQ(GET_MODE(XEXP(complex, 0)), SFmode);
  EXPECT_EQ(REGNO(XEXP(complex, 0)), 122);
  EXPECT_EQ(REGNO(XEXP(complex, 1)), 123);
  EXPECT_EQ(max_reg_num(), 124);
}

TEST_F(Rtl, Labels) {
  rtx a = gen_label_rtx();
  rtx b = gen_label_rtx();
  EXPECT_EQ(CODE_LABEL_NUMBER(b), CODE_LABEL_NUMBER(a) + 1);
  // A new label belongs to no chain yet; uid 0 marks that until emit_label gives it a real one.
  EXPECT_EQ(INSN_UID(a), 0);
  EXPECT_EQ(LABEL_NAME(a), nullptr);
  EXPECT_EQ(max_label_num(), CODE_LABEL_NUMBER(b) + 1);
  // The given upper bound 9 is reported only until another label is made. From then on
  // max_label_num follows the number of the newest label.
  set_new_first_and_last_label_num(3, 9);
  EXPECT_EQ(max_label_num(), 9);
  EXPECT_EQ(get_first_label_num(), 3);
  rtx c = gen_label_rtx();
  EXPECT_EQ(max_label_num(), CODE_LABEL_NUMBER(c) + 1);
}

TEST_F(Rtl, LowParts) {
  // Integers that fit the narrow mode as signed or unsigned are returned as they are, so QImode
  // leaves both 255 and -128 alone. Others are cut to the low bits: 511 is 0x1FF and gives 255,
  // and -129 ends in 0x7F and gives 127.
  rtx v255 = cint(255);
  EXPECT_EQ(gen_lowpart_common(QImode, v255), v255);
  rtx m128 = cint(-128);
  EXPECT_EQ(gen_lowpart_common(QImode, m128), m128);
  rtx v511 = gen_rtx(CONST_INT, VOIDmode, 511);
  EXPECT_EQ(INTVAL(gen_lowpart_common(QImode, v511)), 255);
  rtx v129 = gen_rtx(CONST_INT, VOIDmode, -129);
  EXPECT_EQ(INTVAL(gen_lowpart_common(QImode, v129)), 127);
  rtx big = gen_rtx(CONST_INT, VOIDmode, 100000);
  EXPECT_EQ(gen_lowpart_common(SImode, big), big);
  EXPECT_EQ(gen_lowpart_common(DImode, big), big);

  // A hard register pair yields a plain REG for the low word, while a pseudo yields a SUBREG of
  // word 0, because its final register is not yet known.
  rtx r0 = reg(DImode, 0);
  rtx low = gen_lowpart_common(SImode, r0);
  EXPECT_EQ(GET_CODE(low), REG);
  EXPECT_EQ(REGNO(low), 0);
  EXPECT_EQ(GET_MODE(low), SImode);
  rtx pseudo = gen_reg_rtx(DImode);
  rtx sub = gen_lowpart_common(SImode, pseudo);
  ASSERT_EQ(GET_CODE(sub), SUBREG);
  EXPECT_EQ(SUBREG_REG(sub), pseudo);
  EXPECT_EQ(SUBREG_WORD(sub), 0);
  // The low part cannot be wider than the value; the result is null, so callers must check it.
  EXPECT_EQ(gen_lowpart_common(DImode, reg(SImode, 0)), nullptr);
  EXPECT_EQ(gen_lowpart_common(SImode, sub), sub);

  // Register 4 has no QImode part, so gen_lowpart_common gives up with null. gen_lowpart instead
  // copies the register into a new pseudo and takes a SUBREG of that. This emits an insn, so it
  // may only be called where the chain can be added to.
  rtx r4 = reg(SImode, 4);
  EXPECT_EQ(gen_lowpart_common(QImode, r4), nullptr);
  rtx before = get_last_insn();
  rtx q = gen_lowpart(QImode, r4);
  ASSERT_EQ(GET_CODE(q), SUBREG);
  EXPECT_EQ(GET_MODE(q), QImode);
  EXPECT_GE(REGNO(SUBREG_REG(q)), 21);
  EXPECT_NE(get_last_insn(), before);  // the copy into the new pseudo

  // The low part of an extension is found without a SUBREG: for SImode it is a narrower
  // SIGN_EXTEND.
  rtx ext = gen_rtx(SIGN_EXTEND, DImode, reg(HImode, 1));
  EXPECT_EQ(GET_MODE(gen_lowpart_common(HImode, ext)), HImode);
  rtx narrowed = gen_lowpart_common(SImode, ext);
  EXPECT_EQ(GET_CODE(narrowed), SIGN_EXTEND);
  EXPECT_EQ(GET_MODE(narrowed), SImode);

  // 0x3F800000 is the bit pattern of 1.0 in IEEE single precision, so changing between integer and
  // float modes here keeps the bits, not the numeric value.
  rtx f = gen_lowpart_common(SFmode, gen_rtx(CONST_INT, VOIDmode, 0x3F800000));
  ASSERT_EQ(GET_CODE(f), CONST_DOUBLE);
  EXPECT_EQ(ereal_cmp(CONST_DOUBLE_REAL(f), dconst1), 0);
  rtx bits = gen_lowpart_common(SImode, const_tiny_rtx[1][SFmode]);
  EXPECT_EQ(INTVAL(bits), 0x3F800000);
  // Double 1.0 is 0x3FF00000 in the high word and 0 in the low word, held as a CONST_DOUBLE with
  // one half in each field.
  rtx dbits = gen_lowpart_common(DImode, const_tiny_rtx[1][DFmode]);
  ASSERT_EQ(GET_CODE(dbits), CONST_DOUBLE);
  EXPECT_EQ(CONST_DOUBLE_LOW(dbits), 0);
  EXPECT_EQ(CONST_DOUBLE_HIGH(dbits), 0x3FF00000);
}

TEST_F(Rtl, HighPartsAndWords) {
  // Words are numbered from the least significant, so the high half of a DImode value in register
  // 0 is register 1.
  rtx hi = gen_highpart(SImode, reg(DImode, 0));
  EXPECT_EQ(REGNO(hi), 1);
  EXPECT_EQ(GET_MODE(hi), SImode);
  rtx a = gen_reg_rtx(SImode);
  // Memory is little-endian: the high byte of a 2-byte value lies at address + 1, and that of an
  // 8-byte value at address + 7.
  rtx hm = gen_highpart(QImode, gen_rtx(MEM, HImode, a));
  ASSERT_EQ(GET_CODE(hm), MEM);
  EXPECT_EQ(GET_MODE(hm), QImode);
  EXPECT_TRUE(rtx_equal_p(XEXP(hm, 0), gen_rtx(PLUS, SImode, a, cint(1))));
  rtx dm = gen_highpart(QImode, gen_rtx(MEM, DImode, a));
  EXPECT_EQ(INTVAL(XEXP(XEXP(dm, 0), 1)), 7);
  EXPECT_EQ(gen_highpart(SImode, cint(-5)), const0_rtx);
  // The constant has no mode, so DImode is passed in to say how wide it is. Word 1 of -5 is then
  // the sign word, -1, and word 0 is -5 itself.
  EXPECT_EQ(operand_subword(cint(-5), 1, 0, DImode), constm1_rtx);
  EXPECT_EQ(operand_subword(cint(-5), 0, 0, DImode), cint(-5));
  rtx pseudo = gen_reg_rtx(DImode);
  rtx sub = gen_highpart(SImode, pseudo);
  EXPECT_EQ(GET_CODE(sub), SUBREG);
  EXPECT_EQ(SUBREG_WORD(sub), 1);

  // Null stands for a word that does not exist or cannot be addressed: index 2 of a two-word
  // value, or part of a double in register 8, which holds it whole.
  EXPECT_EQ(operand_subword(reg(DImode, 0), 2, 0, DImode), nullptr);
  EXPECT_EQ(operand_subword(reg(DFmode, 8), 0, 0, DFmode), nullptr);
  rtx m = gen_rtx(MEM, DImode, a);
  // The volatile flag must carry over to the word taken from the MEM. Without it later passes
  // could drop or merge the access.
  set_rtx_flag(m, RTX_V_FLAG, true);
  rtx w1 = operand_subword(m, 1, 1, DImode);
  ASSERT_EQ(GET_CODE(w1), MEM);
  EXPECT_EQ(GET_MODE(w1), SImode);
  EXPECT_TRUE(MEM_VOLATILE_P(w1));
  EXPECT_TRUE(rtx_equal_p(XEXP(w1, 0), gen_rtx(PLUS, SImode, a, cint(4))));
  EXPECT_EQ(operand_subword(a, 0, 0, SImode), a);
  EXPECT_EQ(operand_subword(a, 0, 0, HImode), nullptr);
  rtx dw = operand_subword(const_tiny_rtx[1][DFmode], 1, 0, DFmode);
  EXPECT_EQ(INTVAL(dw), 0x3FF00000);

  // The two halves are the CONCAT's own operands, not copies. DCmode has four words, two for each
  // half, so word 2 is word 0 of the imaginary part.
  rtx complex = gen_reg_rtx(DCmode);
  EXPECT_EQ(gen_realpart(DFmode, complex), XEXP(complex, 0));
  EXPECT_EQ(gen_imagpart(DFmode, complex), XEXP(complex, 1));
  rtx w2 = operand_subword(complex, 2, 0, DCmode);
  EXPECT_EQ(GET_CODE(w2), SUBREG);
  EXPECT_EQ(SUBREG_REG(w2), XEXP(complex, 1));
  EXPECT_EQ(SUBREG_WORD(w2), 0);
  EXPECT_TRUE(subreg_lowpart_p(a));
  EXPECT_TRUE(subreg_realpart_p(gen_lowpart_common(SImode, pseudo)));
}

TEST_F(Rtl, ChangeAddressMakesANewMem) {
  rtx m = gen_rtx(MEM, SImode, gen_reg_rtx(SImode));
  m->flags = RTX_S_FLAG | RTX_U_FLAG;
  // VOIDmode keeps the mode and a null address keeps the address. Even with nothing to change the
  // result is a new MEM, so altering it leaves the original alone.
  rtx c = change_address(m, VOIDmode, nullptr);
  EXPECT_NE(c, m);
  EXPECT_TRUE(rtx_equal_p(c, m));
  EXPECT_EQ(c->flags, RTX_S_FLAG | RTX_U_FLAG);
  EXPECT_EQ(GET_MODE(change_address(m, HImode, nullptr)), HImode);
}

// Unsharing works by marking. The first visit sets the used flag and returns the expression
// itself; a later visit finds the mark and returns a copy.
TEST_F(Rtl, UnsharingCopiesOnlyWhatIsMetTwice) {
  rtx p = gen_rtx(PLUS, SImode, gen_reg_rtx(SImode), cint(3));
  EXPECT_EQ(copy_rtx_if_shared(p), p);
  rtx again = copy_rtx_if_shared(p);
  EXPECT_NE(again, p);
  EXPECT_TRUE(rtx_equal_p(again, p));

  rtx r = gen_reg_rtx(SImode);
  rtx frame = gen_rtx(MEM, SImode, gen_rtx(PLUS, SImode, virtual_stack_vars_rtx, cint(8)));
  // Registers, small integers and slots at a fixed offset from virtual_stack_vars_rtx may be
  // shared, so meeting them twice still returns the same object.
  for (rtx x : {r, cint(7), frame}) {
    EXPECT_EQ(copy_rtx_if_shared(x), x);
    EXPECT_EQ(copy_rtx_if_shared(x), x);
  }

  rtx l = gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx());
  EXPECT_EQ(copy_rtx_if_shared(l), l);
  EXPECT_NE(copy_rtx_if_shared(l), l);
  // The reset does not clear the mark of a LABEL_REF, so the next visit still copies it.
  reset_used_flags(l);
  EXPECT_NE(copy_rtx_if_shared(l), l);

  // A pattern shared by two insns: the second gets its own copy.
  rtx src = gen_rtx(PLUS, SImode, r, cint(1));
  rtx i1 = emit_insn(set(gen_reg_rtx(SImode), src));
  rtx i2 = emit_insn(set(gen_reg_rtx(SImode), src));
  stack_slot_list = nullptr;
  unshare_all_rtl(get_insns());
  EXPECT_EQ(XEXP(PATTERN(i1), 1), src);
  EXPECT_NE(XEXP(PATTERN(i2), 1), src);
  EXPECT_TRUE(rtx_equal_p(XEXP(PATTERN(i2), 1), src));
}

// Register tables and the uid counter are rebuilt from the insns alone. Highest register 200 gives
// 201 as the next number, and uid 57 gives 58.
TEST_F(Rtl, RestoreRegisterData) {
  rtx big = reg(SImode, 200);
  rtx insn = make_insn_raw(set(big, gen_rtx(MEM, SImode, reg(SImode, 25))));
  INSN_UID(insn) = 57;
  set_new_first_and_last_insn(insn, insn);
  restore_reg_data(insn);
  EXPECT_EQ(reg_rtx_no, 201);
  // One doubling of the initial 121 entries to 242 is enough to hold register 200.
  EXPECT_EQ(regno_pointer_flag_length, 242);
  EXPECT_EQ(cur_insn_uid, 58);
  EXPECT_EQ(regno_reg_rtx[200], big);
  // Register 25 appears only as the address of a MEM, and that is how it comes to be marked as a
  // pointer.
  EXPECT_TRUE(regno_pointer_flag[25]);
  // Number 100 occurs in no insn, so the gap is filled with a REG in word_mode and the table has
  // an entry to hand out.
  ASSERT_NE(regno_reg_rtx[100], nullptr);
  EXPECT_EQ(GET_MODE(regno_reg_rtx[100]), word_mode);
  EXPECT_EQ(REGNO(regno_reg_rtx[100]), 100);
}

TEST_F(Rtl, SaveAndRestoreEmitStatus) {
  emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  emit_status saved;
  // The state has to be saved before init_emit, which starts a new chain and new numbering.
  // Restoring then brings back both the register count and the very same last insn.
  save_emit_status(&saved);
  int outer_regs = reg_rtx_no;
  rtx outer_last = get_last_insn();
  init_emit();
  EXPECT_EQ(get_insns(), nullptr);
  EXPECT_EQ(REGNO(gen_reg_rtx(SImode)), 21);
  restore_emit_status(&saved);
  EXPECT_EQ(reg_rtx_no, outer_regs);
  EXPECT_EQ(get_last_insn(), outer_last);
  EXPECT_EQ(last_label_num, 0);
}

// ---------------------------------------------------------------------------
// The instruction chain.

TEST_F(Rtl, UidsLabelsAndBarriers) {
  // Uids are given out as insns enter the chain, starting at 1. INSN_CODE -1 means the insn has
  // not been recognized yet.
  rtx i1 = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  EXPECT_EQ(INSN_UID(i1), 1);
  EXPECT_EQ(INSN_CODE(i1), -1);
  rtx label = gen_label_rtx();
  EXPECT_EQ(INSN_UID(label), 0);
  EXPECT_EQ(emit_label(label), label);
  EXPECT_EQ(INSN_UID(label), 2);
  // Emitting a label that is already placed does nothing, so it keeps uid 2 and is not linked
  // twice.
  emit_label(label);
  EXPECT_EQ(INSN_UID(label), 2);
  EXPECT_EQ(get_last_insn(), label);
  rtx b = emit_barrier();
  EXPECT_EQ(INSN_UID(b), 3);
  EXPECT_EQ(PREV_INSN(b), label);
  EXPECT_EQ(NEXT_INSN(i1), label);
  EXPECT_EQ(get_max_uid(), 4);
  EXPECT_EQ(next_label(i1), label);
  EXPECT_EQ(prev_real_insn(b), i1);

  // Everything after the given insn is dropped. Null means nothing is kept, so the first and last
  // pointers both become null.
  delete_insns_since(i1);
  EXPECT_EQ(get_last_insn(), i1);
  EXPECT_EQ(NEXT_INSN(i1), nullptr);
  delete_insns_since(nullptr);
  EXPECT_EQ(get_insns(), nullptr);
  EXPECT_EQ(get_last_insn(), nullptr);
}

TEST_F(Rtl, LineNotes) {
  // Two buffers with equal text show that file names are compared by content, not by address.
  std::string f1 = "a.c", f2 = "a.c";
  EXPECT_NE(emit_line_note(f1.c_str(), 5), nullptr);
  EXPECT_EQ(emit_line_note(f2.c_str(), 5), nullptr);  // equal texts: a repeat
  EXPECT_NE(emit_line_note(f2.c_str(), 6), nullptr);
  EXPECT_EQ(emit_lineno, 6);
  // Lets the next line note through even though it repeats file and line.
  force_next_line_note();
  EXPECT_NE(emit_line_note(f2.c_str(), 6), nullptr);
  EXPECT_NE(emit_line_note_force(f2.c_str(), 6), nullptr);
  EXPECT_NE(emit_line_note(nullptr, 7), nullptr);
  EXPECT_NE(emit_line_note(nullptr, 7), nullptr);  // no file never repeats
  rtx special = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  ASSERT_NE(special, nullptr);
  // The search skips marker notes such as NOTE_INSN_LOOP_BEG and goes back to the nearest note
  // with a real line number.
  EXPECT_EQ(find_line_note(special), PREV_INSN(special));

  // Without line numbers no line note is made, but its uid is still used up, so uids come out the
  // same either way. Marker notes, kinds -1 to -13 here, are still emitted.
  no_line_numbers = 1;
  int uid = get_max_uid();
  EXPECT_EQ(emit_line_note("b.c", 9), nullptr);
  EXPECT_EQ(get_max_uid(), uid + 1);
  for (int kind = -1; kind >= -13; kind--) EXPECT_NE(emit_note(nullptr, kind), nullptr);
  // Earlier line notes are still in the chain, yet the search finds none while no_line_numbers is
  // set.
  EXPECT_EQ(find_line_note(get_last_insn()), nullptr);
}

TEST_F(Rtl, EmptyAndShortSequences) {
  rtx i1 = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  start_sequence();
  // gen_sequence reads the current chain, so it has to run before end_sequence switches back to
  // the outer one.
  rtx empty = gen_sequence();
  end_sequence();
  ASSERT_EQ(GET_CODE(empty), SEQUENCE);
  EXPECT_EQ(XVECLEN(empty, 0), 0);
  // Emitting an empty sequence adds nothing and returns the insn that was last already.
  EXPECT_EQ(emit_insn(empty), i1);
  EXPECT_EQ(get_last_insn(), i1);

  start_sequence();
  rtx pat = set(gen_reg_rtx(SImode), const1_rtx);
  emit_insn(pat);
  EXPECT_TRUE(in_sequence_p());
  // A single ordinary insn is handed out as its bare pattern, without a SEQUENCE around it.
  EXPECT_EQ(gen_sequence(), pat);
  end_sequence();
  EXPECT_FALSE(in_sequence_p());
  start_sequence();
  rtx empty2 = gen_sequence();
  end_sequence();
  EXPECT_EQ(empty2, empty);  // the emitted empty sequence is reused
  EXPECT_EQ(emit_insn_before(empty2, i1), i1);
  EXPECT_EQ(get_insns(), i1);
}

TEST_F(Rtl, GenSequenceKindsAndReuse) {
  start_sequence();
  rtx call = emit_call_insn(gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, sym("f")), const0_rtx));
  rtx seq = gen_sequence();
  // A bare pattern has no place for function usage. A lone call is therefore unwrapped only while
  // it has none; once usage is attached, the insn is kept inside a SEQUENCE of one.
  EXPECT_EQ(GET_CODE(seq), CALL);  // a call without function usage
  CALL_INSN_FUNCTION_USAGE(call) =
      gen_rtx(EXPR_LIST, VOIDmode, gen_rtx(USE, VOIDmode, reg(SImode, 0)), nullptr);
  seq = gen_sequence();
  ASSERT_EQ(GET_CODE(seq), SEQUENCE);
  EXPECT_EQ(XVECLEN(seq, 0), 1);
  end_sequence();

  start_sequence();
  // A label has no pattern to hand out, so even alone it is wrapped.
  emit_label(gen_label_rtx());
  seq = gen_sequence();
  end_sequence();
  EXPECT_EQ(GET_CODE(seq), SEQUENCE);

  start_sequence();
  rtx a = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  rtx b = emit_insn(set(gen_reg_rtx(SImode), const1_rtx));
  rtx c = emit_insn(set(gen_reg_rtx(SImode), const2_rtx));
  rtx three = gen_sequence();
  end_sequence();
  EXPECT_EQ(XVECEXP(three, 0, 1), b);
  rtx first = emit_insn(set(gen_reg_rtx(SImode), constm1_rtx));
  // Emitting the SEQUENCE links its member insns themselves into the chain after the last insn,
  // and the result is the last of them.
  EXPECT_EQ(emit_insn(three), c);
  EXPECT_EQ(NEXT_INSN(first), a);
  EXPECT_EQ(PREV_INSN(a), first);
  EXPECT_EQ(get_last_insn(), c);

  start_sequence();
  rtx d = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  rtx again = gen_sequence();
  end_sequence();
  // Once emitted, a short SEQUENCE is kept and used again, so nobody may go on reading it after
  // that. The one of five below is not reused.
  EXPECT_EQ(again, three);  // refilled
  EXPECT_EQ(XVECEXP(again, 0, 0), d);

  start_sequence();
  for (int i = 0; i < 5; i++) emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  rtx five = gen_sequence();
  end_sequence();
  emit_insn(five);
  start_sequence();
  for (int i = 0; i < 5; i++) emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  EXPECT_NE(gen_sequence(), five);
  end_sequence();
}

// The insn of a one-insn sequence whose pattern was handed out is given
// back at the end of the sequence, so the insn the pattern goes into next
// takes its room; an insn something was made after, one that is no longer
// alone, or one made before the sequence keeps its room.
TEST_F(Rtl, HandedOutInsnGivesBackItsRoom) {
  rtx pat = set(gen_reg_rtx(SImode), const1_rtx);
  start_sequence();
  rtx inner = emit_insn(pat);
  EXPECT_EQ(gen_sequence(), pat);
  end_sequence();
  // The pattern was made before the sequence, so this call allocates just an insn of the same
  // size, which lands where the returned one was.
  rtx outer = emit_insn(pat);
  EXPECT_EQ(outer, inner);
  EXPECT_EQ(PATTERN(outer), pat);
  EXPECT_EQ(get_last_insn(), outer);

  start_sequence();
  rtx noted = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  EXPECT_EQ(GET_CODE(gen_sequence()), SET);
  // The note is allocated after the insn. Giving back the insn would also free the note, so the
  // insn has to stay.
  REG_NOTES(noted) = gen_rtx(EXPR_LIST, VOIDmode, const0_rtx, nullptr);
  end_sequence();
  rtx after_note = emit_insn(PATTERN(noted));
  EXPECT_NE(after_note, noted);
  EXPECT_EQ(XEXP(REG_NOTES(noted), 0), const0_rtx);

  start_sequence();
  rtx first = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  EXPECT_EQ(GET_CODE(gen_sequence()), SET);
  // The chain now holds two insns, so the first is no longer the single insn whose pattern was
  // handed out.
  emit_insn(set(gen_reg_rtx(SImode), const1_rtx));
  end_sequence();
  EXPECT_EQ(INSN_CODE(first), -1);
  EXPECT_NE(emit_insn(PATTERN(first)), first);

  rtx old = emit_insn(set(gen_reg_rtx(SImode), const2_rtx));
  // This opens a sequence around an insn that existed before it, so freeing that insn at the end
  // would also free everything allocated since.
  push_to_sequence(old);
  EXPECT_EQ(gen_sequence(), PATTERN(old));
  end_sequence();
  EXPECT_NE(emit_insn(PATTERN(old)), old);
}

TEST_F(Rtl, LinkingNextToInsnsOfSavedChains) {
  rtx outer = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  start_sequence();
  rtx inner = emit_insn(set(gen_reg_rtx(SImode), const1_rtx));
  rtx x = make_insn_raw(set(gen_reg_rtx(SImode), const2_rtx));
  // Inserting after the last insn of a saved chain must move the end pointer in the sequence stack
  // and leave the current chain alone.
  add_insn_after(x, outer);  // outer ends the chain saved on the stack
  EXPECT_EQ(get_last_insn(), inner);
  rtx before = make_insn_raw(set(gen_reg_rtx(SImode), const2_rtx));
  add_insn_before(before, outer);
  end_sequence();
  EXPECT_EQ(get_last_insn(), x);
  EXPECT_EQ(get_insns(), before);
  EXPECT_EQ(NEXT_INSN(outer), x);
  EXPECT_EQ(get_last_insn_anywhere(), x);

  rtx stray = make_insn_raw(const0_rtx);
  rtx target = make_insn_raw(const0_rtx);
  // The target looks like the end of a chain but belongs to neither the current nor a saved one.
  // There is no end pointer to move, so the call aborts.
  EXPECT_DEATH(add_insn_after(stray, target), "");

  // Makes the outermost chain current, so what is emitted here goes to the end of the function
  // whatever sequence is open.
  push_topmost_sequence();
  EXPECT_EQ(get_last_insn(), x);
  rtx top = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  pop_topmost_sequence();
  EXPECT_EQ(get_last_insn(), top);

  start_sequence();
  // The new sequence starts at an existing insn, and its end is found by following the links from
  // there, which leads to top.
  push_to_sequence(before);
  EXPECT_EQ(get_last_insn(), top);
  end_sequence();
  // The sequence now current is the empty one opened above, while the search through the saved
  // chains still finds top.
  EXPECT_EQ(get_insns(), nullptr);
  EXPECT_EQ(get_last_insn_anywhere(), top);
  end_sequence();
}

TEST_F(Rtl, SequenceMembersInsideTheChain) {
  rtx a = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  rtx m1 = make_insn_raw(set(gen_reg_rtx(SImode), const1_rtx));
  rtx m2 = make_insn_raw(set(gen_reg_rtx(SImode), const2_rtx));
  rtx holder = emit_insn(gen_rtx(SEQUENCE, VOIDmode, gen_rtvec(2, m1, m2)));
  // A sequence of insns given to emit_insn is linked member by member.
  EXPECT_EQ(holder, m2);
  EXPECT_EQ(NEXT_INSN(a), m1);

  // An insn whose pattern is a sequence stands for its members.
  rtx n1 = make_insn_raw(set(gen_reg_rtx(SImode), const1_rtx));
  rtx n2 = make_insn_raw(set(gen_reg_rtx(SImode), const2_rtx));
  rtx wrapper = make_insn_raw(gen_rtx(SEQUENCE, VOIDmode, gen_rtvec(2, n1, n2)));
  // The wrapper itself is put into the chain here. next_insn and previous_insn look through it and
  // return its first or last member, while the raw links would stop at the wrapper.
  add_insn(wrapper);
  EXPECT_EQ(next_insn(m2), n1);
  rtx after = make_insn_raw(set(gen_reg_rtx(SImode), const0_rtx));
  add_insn_after(after, wrapper);
  // Neighbours are linked to the members too: the insn after the wrapper follows n2, and the one
  // before it precedes n1.
  EXPECT_EQ(NEXT_INSN(n2), after);
  EXPECT_EQ(get_last_insn(), after);
  EXPECT_EQ(previous_insn(after), n2);
  rtx before = emit_insn_before(set(gen_reg_rtx(SImode), const0_rtx), wrapper);
  EXPECT_EQ(PREV_INSN(n1), before);

  // Moves a behind the final insn, so both ends of the chain change: m1 becomes first and a last.
  reorder_insns(a, a, after);
  EXPECT_EQ(get_insns(), m1);
  EXPECT_EQ(get_last_insn(), a);
  EXPECT_EQ(NEXT_INSN(after), a);
}

TEST_F(Rtl, ActiveInsnsAndClassification) {
  rtx u = emit_insn(gen_rtx(USE, VOIDmode, reg(SImode, 0)));
  rtx n = emit_note(nullptr, NOTE_INSN_DELETED);
  EXPECT_EQ(next_active_insn(n), nullptr);
  EXPECT_EQ(prev_active_insn(n), u);
  EXPECT_EQ(prev_nonnote_insn(n), u);
  // A USE counts as active only until reload has completed; after that the search passes over it
  // and finds nothing.
  reload_completed = 1;
  EXPECT_EQ(prev_active_insn(n), nullptr);
  reload_completed = 0;

  rtx call = gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, sym("f")), const0_rtx);
  rtx jump = set(pc_rtx, gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()));
  // The last deciding element of a PARALLEL wins: {jump, call} is a call and {call, jump} is a
  // jump.
  EXPECT_EQ(classify_insn(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, jump, call))), CALL_INSN);
  EXPECT_EQ(classify_insn(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, call, jump))), JUMP_INSN);
  EXPECT_EQ(classify_insn(set(reg(SImode, 0), call)), CALL_INSN);
  EXPECT_EQ(classify_insn(gen_rtx(RETURN, VOIDmode)), JUMP_INSN);
  EXPECT_EQ(classify_insn(gen_label_rtx()), CODE_LABEL);
  EXPECT_EQ(classify_insn(set(reg(SImode, 0), const0_rtx)), INSN);

  // Control cannot pass a return or an unconditional jump, so emit adds a barrier and returns
  // that. The conditional jump below can fall through and gets none.
  rtx r = emit(gen_rtx(RETURN, VOIDmode));
  EXPECT_EQ(GET_CODE(r), BARRIER);
  EXPECT_EQ(GET_CODE(PREV_INSN(r)), JUMP_INSN);
  EXPECT_EQ(GET_CODE(emit(jump)), BARRIER);
  rtx cond = set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, gen_rtx(EQ, VOIDmode, cc0_rtx, const0_rtx),
                                 gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()), pc_rtx));
  EXPECT_EQ(GET_CODE(emit(cond)), JUMP_INSN);
  EXPECT_EQ(GET_CODE(emit(call)), CALL_INSN);

  rtx insn = get_last_insn();
  // An insn that cannot be split comes back unchanged, which is how a caller learns that nothing
  // happened.
  EXPECT_EQ(try_split(PATTERN(insn), insn, 1), insn);
}

TEST_F(Rtl, SplittingAnInsn) {
  rtx r = gen_reg_rtx(SImode);
  rtx before = emit_insn(set(r, const0_rtx));
  rtx trial = emit_insn(set(r, gen_rtx(CONST_INT, VOIDmode, 12345)));
  rtx after = emit_insn(set(gen_reg_rtx(SImode), r));
  // Loading 12345 is split into a load of 12000 and an add, linked where the old insn stood. The
  // old insn is marked deleted, and with a last argument of 1 the result is the final new insn.
  rtx last = try_split(PATTERN(trial), trial, 1);
  EXPECT_TRUE(INSN_DELETED_P(trial));
  rtx load = NEXT_INSN(before);
  ASSERT_NE(load, trial);
  EXPECT_EQ(INTVAL(XEXP(PATTERN(load), 1)), 12000);
  rtx add = NEXT_INSN(load);
  EXPECT_EQ(GET_CODE(XEXP(PATTERN(add), 1)), PLUS);
  EXPECT_EQ(NEXT_INSN(add), after);
  EXPECT_EQ(PREV_INSN(after), add);
  EXPECT_EQ(last, add);
  EXPECT_EQ(try_split(PATTERN(before), before, 0), before);
}

TEST_F(Rtl, ConditionCodeLinks) {
  rtx setter = emit_insn(set(cc0_rtx, reg(SImode, 0)));
  emit_note(nullptr, NOTE_INSN_DELETED);
  rtx user = emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode,
                                                gen_rtx(EQ, VOIDmode, cc0_rtx, const0_rtx),
                                                pc_rtx, pc_rtx)));
  // Both lookups step over the note between the setter and the user.
  EXPECT_EQ(next_cc0_user(setter), user);
  EXPECT_EQ(prev_cc0_setter(user), setter);
  // Each insn gets a note naming the other. The lookups must give the same answers afterwards as
  // they did from adjacency.
  link_cc0_insns(setter);
  EXPECT_EQ(REG_NOTE_KIND(REG_NOTES(user)), REG_CC_SETTER);
  EXPECT_EQ(XEXP(REG_NOTES(setter), 0), user);
  EXPECT_EQ(next_cc0_user(setter), user);
  EXPECT_EQ(prev_cc0_setter(user), setter);
}

TEST_F(Rtl, LineNotesAroundAnInsertion) {
  emit_line_note("a.c", 1);
  rtx from = emit_insn(set(gen_reg_rtx(SImode), const0_rtx));
  emit_line_note("a.c", 2);
  rtx after = emit_insn(set(gen_reg_rtx(SImode), const1_rtx));
  // The insertion is wrapped in two line notes: first the line of from, 1, then the line of after,
  // 2, so code that follows is again counted to its own line.
  emit_insn_after_with_line_notes(set(gen_reg_rtx(SImode), const2_rtx), after, from);
  rtx n1 = NEXT_INSN(after);
  ASSERT_EQ(GET_CODE(n1), NOTE);
  EXPECT_EQ(NOTE_LINE_NUMBER(n1), 1);
  rtx inserted = NEXT_INSN(n1);
  EXPECT_EQ(GET_CODE(inserted), INSN);
  rtx n2 = NEXT_INSN(inserted);
  ASSERT_NE(n2, nullptr);
  EXPECT_EQ(NOTE_LINE_NUMBER(n2), 2);
  EXPECT_EQ(get_last_insn(), n2);
}

// ---------------------------------------------------------------------------
// The dump format.

TEST_F(Rtl, PrintsExpressions) {
  // The order of these two decides the numbers 21 and 22 in the expected texts.
  rtx p21 = gen_reg_rtx(SImode), p22 = gen_reg_rtx(SImode);
  rtx func_value = reg(SImode, 0);
  set_rtx_flag(func_value, RTX_I_FLAG, true);
  rtx m = gen_rtx(MEM, SImode, p21);
  // The dump shows s, v and u in a fixed order and leaves out the used flag.
  m->flags = RTX_S_FLAG | RTX_V_FLAG | RTX_U_FLAG | RTX_USED_FLAG;
  // An EXPR_LIST keeps its note kind in the mode field, hence the casts, and the printer shows the
  // note's name in place of a mode. Each nesting level indents by four more blanks.
  struct {
    rtx x;
    const char *text;
  } cases[] = {
      {nullptr, "(nil)\n"},
      {reg(QImode, 3), "(reg:QI 3 %bl)"},
      {reg(HImode, 3), "(reg:HI 3 %bx)"},
      {reg(SImode, 3), "(reg:SI 3 %ebx)"},
      {reg(DImode, 3), "(reg:DI 3 %ebx)"},
      {reg(QImode, 5), "(reg:QI 5 %di)"},
      {reg(SImode, 16), "(reg:SI 16 %argp)"},
      {reg(DFmode, 8), "(reg:DF 8 %st(0))"},
      {reg(XFmode, 9), "(reg:XF 9 %st(1))"},
      {p21, "(reg:SI 21)"},
      {func_value, "(reg/i:SI 0 %eax)"},
      {m, "(mem/s/v/u:SI (reg:SI 21))"},
      {sym("foo"), "(symbol_ref:SI (\"foo\"))"},
      {pc_rtx, "(pc)"},
      {gen_rtx(RETURN, VOIDmode), "(return)"},
      {cint(-7), "(const_int -7)"},
      {const_tiny_rtx[1][DFmode], "(const_double:DF (cc0) 0 0 1073709056)"},
      {set(nullptr, nullptr), "(set (nil)\n    (nil))"},
      {gen_rtx(PARALLEL, VOIDmode, rtvec_alloc(0)), "(parallel[ ] )"},
      {gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, gen_rtx(USE, VOIDmode, p21),
                                             gen_rtx(CLOBBER, VOIDmode, p22))),
       "(parallel[ \n        (use (reg:SI 21))\n        (clobber (reg:SI 22))\n    ] )"},
      {gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), p21, nullptr),
       "(expr_list:REG_DEAD (reg:SI 21)\n    (nil))"},
      {gen_rtx(PLUS, SImode, gen_rtx(MULT, SImode, p21, cint(4)), p22),
       "(plus:SI (mult:SI (reg:SI 21)\n        (const_int 4))\n    (reg:SI 22))"},
      {rtx_alloc(UNKNOWN), "(UnKnown Unknown)"},
      {note_of_kind(0), "(note 7 0 0 \"\" 0)\n"},
      {note_of_kind(NOTE_INSN_DELETED_LABEL), "(note 7 0 0 \"\" NOTE_INSN_DELETED_LABEL)\n"},
  };
  for (auto &c : cases) EXPECT_EQ(printed(c.x), c.text);
}

TEST_F(Rtl, PrintsAnInsnChain) {
  emit_line_note("f.c", 10);
  emit_insn(set(reg(SImode, 0), cint(5)));
  rtx label = emit_label(gen_label_rtx());
  emit_jump_insn(set(pc_rtx, gen_rtx(LABEL_REF, VOIDmode, label)));
  emit_barrier();
  emit_note(nullptr, NOTE_INSN_BLOCK_BEG);
  std::string n = std::to_string(CODE_LABEL_NUMBER(label));
  // The numbers after the code are uid, previous uid and next uid, with 0 for none. A label_ref
  // prints the uid of its label, 3, while the code_label line also shows the label number, which
  // depends on earlier tests and is therefore spliced in.
  EXPECT_EQ(printed(get_insns()),
            "(note 1 0 2 (\"f.c\") 10)\n"
            "\n(insn 2 1 3 (set (reg:SI 0 %eax)\n        (const_int 5)) -1 (nil)\n    (nil))\n"
            "\n(code_label 3 2 4 " + n + " \"\")\n"
            "\n(jump_insn 4 3 5 (set (pc)\n        (label_ref 3)) -1 (nil)\n    (nil))\n"
            "\n(barrier 5 4 6)\n"
            "\n(note 6 5 0 \"\" NOTE_INSN_BLOCK_BEG)\n");

  static const char *const names[] = {"movsi", "jump"};
  const char *const *saved = insn_name_ptr;
  // The table is global, so it is put back at the end; insn code 0 then prints as 0 {movsi}.
  insn_name_ptr = names;
  rtx insn = NEXT_INSN(get_insns());
  INSN_CODE(insn) = 0;
  REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_UNUSED), reg(SImode, 0),
                            nullptr);
  // The printer follows the next links. Cutting the link in a copy limits the output to one insn
  // and leaves the chain whole.
  rtx alone = copy_rtx(insn);
  NEXT_INSN(alone) = nullptr;
  EXPECT_EQ(printed(alone),
            "(insn 2 1 0 (set (reg:SI 0 %eax)\n        (const_int 5)) 0 {movsi} (nil)\n"
            "    (expr_list:REG_UNUSED (reg:SI 0 %eax)\n        (nil)))\n");
  insn_name_ptr = saved;
}

TEST_F(Rtl, PrintsACallWithItsFunctionUsage) {
  rtx call = emit_call_insn(gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, sym("f")), const0_rtx));
  CALL_INSN_FUNCTION_USAGE(call) =
      gen_rtx(EXPR_LIST, VOIDmode, gen_rtx(USE, VOIDmode, reg(SImode, 0)), nullptr);
  // The usage list comes last, after the dependency links and the notes, which are both empty
  // here.
  EXPECT_EQ(printed(call),
            "(call_insn 1 0 0 (call (mem:QI (symbol_ref:SI (\"f\")))\n"
            "        (const_int 0)) -1 (nil)\n"
            "    (nil)\n"
            "    (expr_list (use (reg:SI 0 %eax))\n"
            "        (nil)))\n");
}

TEST_F(Rtl, DebugPrintersWriteToStandardError) {
  rtx a = emit_insn(set(reg(SImode, 0), const0_rtx));
  emit_insn(set(reg(SImode, 1), const1_rtx));
  std::string err = testing::diagnostics_of([&] {
    debug_rtx(nullptr);
    // The search goes forward from the given insn by uid and returns the match. If there is none,
    // it reports that and returns null.
    EXPECT_EQ(debug_rtx_find(a, 2), NEXT_INSN(a));
    EXPECT_EQ(debug_rtx_find(a, 9), nullptr);
  });
  // The printer's state is not reset: the previous expression ended with a
  // closing parenthesis.
  EXPECT_EQ(err.substr(0, 7), "\n(nil)\n");
  EXPECT_NE(err.find("(insn 2 1 0"), std::string::npos);
  EXPECT_NE(err.find("insn uid 9 not found\n"), std::string::npos);

  // A negative count first steps back half of it.
  rtx c = emit_insn(set(reg(SImode, 2), const2_rtx));
  // With -2 it goes back one insn from uid 3 and prints two, 2 and 3. A count of 0 prints just the
  // insn itself.
  err = testing::diagnostics_of([&] { debug_rtx_list(c, -2); });
  EXPECT_EQ(err.find("(insn 1 "), std::string::npos);
  EXPECT_NE(err.find("(insn 2 "), std::string::npos);
  EXPECT_NE(err.find("(insn 3 "), std::string::npos);
  err = testing::diagnostics_of([&] { debug_rtx_list(c, 0); });
  EXPECT_NE(err.find("(insn 3 "), std::string::npos);
  EXPECT_EQ(err.find("(insn 2 "), std::string::npos);
}

// ---------------------------------------------------------------------------
// Analysis.

TEST_F(Rtl, RegistersSetByInsns) {
  rtx p40 = reg(SImode, 40);
  rtx call = emit_call_insn(gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, sym("f")), const0_rtx));
  // A call counts as setting hard register 3 although neither its pattern nor its usage names it.
  // A pseudo is not affected in that way.
  EXPECT_TRUE(reg_set_p(reg(SImode, 3), call));
  EXPECT_FALSE(reg_set_p(p40, call));
  // Pseudos in the function usage do not count; the pattern does.
  CALL_INSN_FUNCTION_USAGE(call) =
      gen_rtx(EXPR_LIST, VOIDmode, gen_rtx(CLOBBER, VOIDmode, p40), nullptr);
  EXPECT_FALSE(reg_set_p(p40, call));
  rtx value_call = emit_call_insn(set(p40, XEXP(PATTERN(call), 0)));
  EXPECT_TRUE(reg_set_p(p40, value_call));
  CALL_INSN_FUNCTION_USAGE(call) =
      gen_rtx(EXPR_LIST, VOIDmode, gen_rtx(CLOBBER, VOIDmode, reg(DImode, 9)), nullptr);
  EXPECT_TRUE(find_reg_fusage(call, CLOBBER, reg(SImode, 9)));
  EXPECT_FALSE(find_reg_fusage(call, USE, reg(SImode, 9)));
  EXPECT_TRUE(find_regno_fusage(call, CLOBBER, 9));
  EXPECT_FALSE(find_regno_fusage(call, CLOBBER, 10));  // st registers span one

  rtx p41 = reg(SImode, 41);
  rtx store = emit_insn(set(gen_rtx(MEM, SImode, p41), p40));
  // Storing through register 41 uses it as an address and does not set it.
  EXPECT_FALSE(reg_set_p(p41, store));
  EXPECT_TRUE(reg_set_p(p41, set(p41, p40)));
  // A DImode value in register 0 also fills register 1, so both count as set.
  EXPECT_TRUE(reg_set_p(reg(SImode, 1), set(reg(DImode, 0), const0_rtx)));
  // Both ends are left out of the range: value_call sets register 40 between call and store, but
  // not when it is itself the start.
  EXPECT_TRUE(reg_set_between_p(p40, call, store));
  EXPECT_FALSE(reg_set_between_p(p40, value_call, store));
  EXPECT_FALSE(reg_set_between_p(p40, call, call));
  EXPECT_TRUE(reg_used_between_p(p40, call, emit_note(nullptr, NOTE_INSN_DELETED)));
  EXPECT_TRUE(reg_referenced_p(p41, PATTERN(store)));
  EXPECT_FALSE(reg_referenced_p(p41, set(p41, const0_rtx)));
}

TEST_F(Rtl, RegisterNumberRanges) {
  rtx r6 = reg(HImode, 6);
  // Ranges include the first number and exclude the second, so 17, 18 asks about 17 alone. The
  // frame pointer also matches this virtual register, because virtual registers are later replaced
  // by it.
  EXPECT_TRUE(refers_to_regno_p(17, 18, r6, nullptr));
  EXPECT_TRUE(refers_to_regno_p(17, 18, frame_pointer_rtx, nullptr));
  rtx di0 = reg(DImode, 0);
  EXPECT_TRUE(refers_to_regno_p(0, 1, di0, nullptr));
  EXPECT_TRUE(refers_to_regno_p(1, 2, di0, nullptr));
  EXPECT_FALSE(refers_to_regno_p(2, 3, di0, nullptr));
  EXPECT_FALSE(refers_to_regno_p(9, 10, reg(DFmode, 8), nullptr));
  rtx s = set(reg(SImode, 2), reg(SImode, 1));
  EXPECT_FALSE(refers_to_regno_p(2, 3, s, nullptr));  // a whole destination is no reference
  EXPECT_TRUE(refers_to_regno_p(1, 2, s, nullptr));
  // The last argument is the location of an operand to skip, so the only use of register 1 is not
  // seen.
  EXPECT_FALSE(refers_to_regno_p(1, 2, s, &XEXP(s, 1)));
  // Word 1 of a DImode value in register 0 is register 1, so the overlap is worked out from that
  // and not from the register inside.
  rtx sub = gen_rtx(SUBREG, SImode, di0, 1);
  EXPECT_TRUE(reg_overlap_mentioned_p(sub, reg(SImode, 1)));
  EXPECT_FALSE(reg_overlap_mentioned_p(sub, reg(SImode, 0)));

  rtx m1 = gen_rtx(MEM, SImode, reg(SImode, 30));
  rtx m2 = gen_rtx(MEM, SImode, reg(SImode, 31));
  // Two memory references are taken to overlap without comparing their addresses.
  EXPECT_TRUE(reg_overlap_mentioned_p(m1, m2));
  EXPECT_FALSE(reg_overlap_mentioned_p(cint(3), m2));
  EXPECT_TRUE(reg_mentioned_p(reg(SImode, 30), m1));
  EXPECT_TRUE(reg_mentioned_p(cint(100), gen_rtx(PLUS, SImode, m1, cint(100))));
  // Only a register, SUBREG, memory or constant-like operand is accepted here; an arithmetic
  // expression aborts.
  EXPECT_DEATH(reg_overlap_mentioned_p(gen_rtx(PLUS, SImode, m1, m2), m1), "");
}

TEST_F(Rtl, StructuralEquality) {
  rtx a = gen_rtx(SCRATCH, SImode), b = gen_rtx(SCRATCH, SImode);
  EXPECT_FALSE(rtx_equal_p(a, b));
  EXPECT_TRUE(rtx_equal_p(a, a));
  // Two CONST_DOUBLE objects with the same parts are still unequal: they are compared by identity.
  rtx d1 = immed_double_const(1, 2, DImode), d2 = immed_double_const(1, 2, DImode);
  EXPECT_FALSE(rtx_equal_p(d1, d2));
  rtx r1 = reg(SImode, 0), r2 = reg(SImode, 0);
  set_rtx_flag(r1, RTX_I_FLAG, true);
  EXPECT_TRUE(rtx_equal_p(r1, r2));
  // With the flag set, a register marked as the function value differs from the plain one. It is
  // global, so it is cleared at once.
  rtx_equal_function_value_matters = 1;
  EXPECT_FALSE(rtx_equal_p(r1, r2));
  rtx_equal_function_value_matters = 0;
  std::string n1 = "x", n2 = "x";
  EXPECT_FALSE(rtx_equal_p(sym(n1.c_str()), sym(n2.c_str())));  // names by identity
  EXPECT_TRUE(rtx_equal_p(gen_rtx(CONST_STRING, VOIDmode, n1.c_str()),
                          gen_rtx(CONST_STRING, VOIDmode, n2.c_str())));
  EXPECT_FALSE(rtx_equal_p(gen_rtx(PLUS, SImode, r2, cint(1)), gen_rtx(PLUS, HImode, r2, cint(1))));
}

TEST_F(Rtl, SingleSetAndNotes) {
  rtx r = reg(SImode, 30), t = reg(SImode, 31);
  rtx s1 = set(r, const0_rtx), s2 = set(t, const1_rtx);
  rtx insn = emit_insn(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, s1, gen_rtx(CLOBBER, VOIDmode, t))));
  // Clobbers do not count as sets. With two real sets the result is null, until a REG_UNUSED note
  // shows that one of the values is not needed.
  EXPECT_EQ(single_set(insn), s1);
  rtx two = emit_insn(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, s1, s2)));
  EXPECT_EQ(single_set(two), nullptr);
  rtx unused = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_UNUSED), t, nullptr);
  REG_NOTES(two) = unused;
  EXPECT_EQ(single_set(two), s1);
  rtx dead = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), reg(DImode, 0), unused);
  REG_NOTES(two) = dead;
  // A null register matches the first note of that kind. With a register given, the note must be
  // about that register.
  EXPECT_EQ(find_reg_note(two, REG_UNUSED, nullptr), unused);
  EXPECT_EQ(find_reg_note(two, REG_UNUSED, r), nullptr);
  // The note is for DImode in register 0, so it covers register 1 too.
  EXPECT_EQ(find_regno_note(two, REG_DEAD, 1), dead);
  EXPECT_TRUE(dead_or_set_regno_p(two, 1));
  EXPECT_TRUE(dead_or_set_p(two, reg(DImode, 0)));
  EXPECT_TRUE(dead_or_set_p(two, r));
  EXPECT_FALSE(dead_or_set_p(two, reg(SImode, 2)));
  remove_note(two, unused);
  EXPECT_EQ(XEXP(dead, 1), nullptr);
  remove_note(two, dead);
  EXPECT_EQ(REG_NOTES(two), nullptr);
  // The note must be on the list; removing it a second time aborts.
  EXPECT_DEATH(remove_note(two, dead), "");
  EXPECT_EQ(single_set(emit_note(nullptr, NOTE_INSN_DELETED)), nullptr);
}

rtx stores_seen[4];
int stores_count;
// The counter is not reset here, so a test clears it before calling note_stores.
void record_store(rtx loc, rtx) { stores_seen[stores_count++] = loc; }

TEST_F(Rtl, StoresAndLastValues) {
  rtx a = reg(SImode, 30), b = reg(SImode, 31);
  rtx inner = gen_reg_rtx(DImode);
  stores_count = 0;
  note_stores(gen_rtx(PARALLEL, VOIDmode,
                      gen_rtvec(3, set(a, const0_rtx), gen_rtx(CLOBBER, VOIDmode, b),
                                set(gen_rtx(STRICT_LOW_PART, VOIDmode,
                                            gen_rtx(SUBREG, HImode, inner, 0)),
                                    const0_rtx))),
              record_store);
  ASSERT_EQ(stores_count, 3);
  // The elements of a PARALLEL are visited from last to first, so the third store is seen first.
  // STRICT_LOW_PART and SUBREG are stripped, and the callback gets the register itself.
  EXPECT_EQ(stores_seen[0], inner);
  EXPECT_EQ(stores_seen[1], b);
  EXPECT_EQ(stores_seen[2], a);

  rtx x = reg(SImode, 40);
  emit_insn(set(x, cint(100)));
  rtx label = emit_label(gen_label_rtx());
  emit_insn(set(x, cint(7)));
  rtx use = emit_insn(set(a, x));
  // The search runs backwards from the insn and finds the nearest set, 7, not the 100 before the
  // label.
  EXPECT_EQ(reg_set_last(x, use), cint(7));
  rtx copy = emit_insn(set(x, b));
  rtx change = emit_insn(set(b, const0_rtx));
  rtx later = emit_insn(set(a, x));
  EXPECT_EQ(reg_set_last(x, copy), b);
  // A value found is returned only if it still holds. Here b changes in the starting insn itself,
  // which is not yet between; one insn later it is, and the answer becomes null.
  EXPECT_EQ(reg_set_last(x, change), b);
  EXPECT_EQ(reg_set_last(x, later), nullptr);  // b changed since
  EXPECT_EQ(reg_set_last(a, NEXT_INSN(label)), nullptr);
  // The insn itself is examined first.
  EXPECT_EQ(reg_set_last(a, use), x);
}

TEST_F(Rtl, VaryingTrappingAndVolatile) {
  rtx p = reg(SImode, 30);
  // Division counts as possibly trapping even with a constant divisor, and so does floating-point
  // arithmetic.
  EXPECT_TRUE(may_trap_p(gen_rtx(DIV, SImode, p, cint(2))));
  EXPECT_TRUE(may_trap_p(gen_rtx(PLUS, DFmode, reg(DFmode, 31), reg(DFmode, 32))));
  EXPECT_FALSE(may_trap_p(gen_rtx(PLUS, SImode, p, cint(2))));
  // A fixed offset from the stack pointer is a known good address; an arbitrary register is not.
  EXPECT_FALSE(may_trap_p(gen_rtx(MEM, SImode, gen_rtx(PLUS, SImode, stack_pointer_rtx, cint(4)))));
  EXPECT_TRUE(may_trap_p(gen_rtx(MEM, SImode, p)));
  EXPECT_FALSE(rtx_varies_p(gen_rtx(PLUS, SImode, frame_pointer_rtx, cint(4))));
  EXPECT_TRUE(rtx_varies_p(gen_rtx(PLUS, SImode, p, cint(4))));
  EXPECT_FALSE(rtx_unstable_p(reg(SImode, 6)));
  rtx ro = gen_rtx(MEM, SImode, p);
  // The flag marks memory that never changes, so it is stable even though its address is in a
  // pseudo.
  set_rtx_flag(ro, RTX_U_FLAG, true);
  EXPECT_FALSE(rtx_unstable_p(ro));
  EXPECT_TRUE(rtx_addr_varies_p(gen_rtx(PLUS, SImode, gen_rtx(MEM, SImode, p), cint(1))));
  EXPECT_FALSE(rtx_addr_varies_p(gen_rtx(MEM, SImode, sym("g"))));
  // BLKmode memory counts as varying even at a fixed symbol.
  EXPECT_TRUE(rtx_addr_varies_p(gen_rtx(MEM, BLKmode, sym("g"))));

  rtx s = sym("s");
  // The term is signed, so subtracting 8 gives -8.
  EXPECT_EQ(get_integer_term(gen_rtx(CONST, SImode, gen_rtx(MINUS, SImode, s, cint(8)))), -8);
  EXPECT_EQ(get_integer_term(s), 0);
  EXPECT_EQ(get_related_value(gen_rtx(CONST, SImode, gen_rtx(PLUS, SImode, s, cint(8)))), s);
  EXPECT_EQ(get_related_value(s), nullptr);

  rtx vol = gen_rtx(MEM, SImode, p);
  set_rtx_flag(vol, RTX_V_FLAG, true);
  // volatile_insn_p ignores volatile memory and looks for volatile operations; volatile_refs_p
  // counts both.
  EXPECT_FALSE(volatile_insn_p(set(vol, const0_rtx)));
  EXPECT_TRUE(volatile_refs_p(set(vol, const0_rtx)));
  EXPECT_TRUE(side_effects_p(gen_rtx(POST_INC, SImode, p)));
  EXPECT_FALSE(volatile_refs_p(gen_rtx(POST_INC, SImode, p)));
  // A CLOBBER with a real mode counts as a side effect, while the ordinary VOIDmode one does not.
  EXPECT_TRUE(side_effects_p(gen_rtx(CLOBBER, SImode, p)));
  EXPECT_FALSE(side_effects_p(gen_rtx(CLOBBER, VOIDmode, p)));
  EXPECT_TRUE(volatile_insn_p(gen_rtx(UNSPEC_VOLATILE, VOIDmode, gen_rtvec(1, p), 0)));
  EXPECT_TRUE(inequality_comparisons_p(gen_rtx(IF_THEN_ELSE, VOIDmode,
                                               gen_rtx(GTU, VOIDmode, cc0_rtx, const0_rtx), p, p)));
  EXPECT_FALSE(inequality_comparisons_p(gen_rtx(EQ, VOIDmode, p, const0_rtx)));

  rtx m = gen_rtx(MEM, SImode, p);
  rtx first = emit_insn(set(p, const0_rtx));
  rtx second = emit_insn(set(p, const1_rtx));
  // No insn lies between the two, yet ordinary memory is assumed to be modified. Marked unchanging
  // it is not, but modified_in_p still answers yes, because the second insn sets its address
  // register.
  EXPECT_TRUE(modified_between_p(m, first, second));
  set_rtx_flag(m, RTX_U_FLAG, true);
  EXPECT_FALSE(modified_between_p(m, first, second));
  EXPECT_TRUE(modified_in_p(m, second));
  EXPECT_TRUE(no_labels_between_p(first, second));
}

TEST_F(Rtl, RewritingInPlace) {
  rtx a = reg(SImode, 30), b = reg(SImode, 31);
  rtx x = gen_rtx(PLUS, SImode, a, gen_rtx(MULT, SImode, a, b));
  // The expression is changed in place, nested operands included, and the same pointer is
  // returned.
  EXPECT_EQ(replace_rtx(x, a, b), x);
  EXPECT_EQ(XEXP(x, 0), b);
  EXPECT_EQ(XEXP(XEXP(x, 1), 0), b);

  // Indexed by register number; a null entry leaves that register as it is.
  rtx map[40] = {};
  rtx c = reg(SImode, 32);
  map[30] = c;
  map[31] = gen_rtx(SUBREG, SImode, reg(DImode, 33), 1);
  rtx pat = set(a, gen_rtx(PLUS, SImode, a, b));
  replace_regs(pat, map, 40, 0);
  EXPECT_EQ(XEXP(pat, 0), a);  // the destination stays
  EXPECT_EQ(XEXP(XEXP(pat, 1), 0), c);
  rtx replaced = XEXP(XEXP(pat, 1), 1);
  // A SUBREG from the map is copied on each use, so the pattern does not share it with the map.
  EXPECT_NE(replaced, map[31]);
  EXPECT_TRUE(rtx_equal_p(replaced, map[31]));
  // The last argument 1 lets the destination be replaced as well.
  replace_regs(pat, map, 40, 1);
  EXPECT_EQ(XEXP(pat, 0), c);
  rtx sub = gen_rtx(SUBREG, HImode, b, 0);
  // Register 31 maps to word 1 of register 33. Instead of nesting one SUBREG in another, the word
  // numbers are added, 0 + 1 = 1, and the inner register is used directly.
  EXPECT_EQ(replace_regs(sub, map, 40, 0), sub);
  EXPECT_EQ(SUBREG_REG(sub), XEXP(map[31], 0));
  EXPECT_EQ(SUBREG_WORD(sub), 1);
}

}  // namespace
}  // namespace compiler
