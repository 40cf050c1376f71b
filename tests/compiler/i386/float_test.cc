// The whole pattern table (codes, names, counts), the 80387 patterns on
// hand-built hard-register RTL as the register-stack pass leaves it (golden
// assembly text, assembled by kettrim to the bytes the LLVM assembler
// gives), and the 80387 generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/real.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/i386/md_generators.h"
#include "compiler/i386/md_output.h"
#include "compiler/output/final.h"
#include "compiler/output/varasm.h"
#include "tests/compiler/core/tree/tree_env.h"
#include "tests/compiler/i386/pattern_names.h"
#include "tests/compiler/support/asm_text.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler {

using testing::cint;
using testing::pattern;

namespace {

// Each test starts from the same state: an 80387 with IEEE compares, no fast math, reload done and
// an open assembly buffer. Tests that change a flag midway rely on SetUp to restore it for the
// next one.
class Float : public ::testing::Test {
 protected:
  testing::asm_text assembly;

  void SetUp() override {
    testing::trees();
    init_reg_sets();
    init_insn_tables();
    init_emit();
    init_recog();
    // Stack slots handed out by assign_386_stack_local are remembered between calls, so they are
    // forgotten here to keep one test from seeing another's slots.
    clear_386_stack_locals();
    target_flags = MASK_80387 | MASK_IEEE_FP;
    flag_pic = 0;
    flag_fast_math = 0;
    // Most bodies below use hard registers as they are after reload. The Generators test turns
    // this off again because it creates pseudo registers.
    reload_completed = 1;
    assembly.open();
  }
  void TearDown() override {
    assembly.close();
    target_flags = 0;
    reload_completed = 0;
  }
  std::string take() { return assembly.take(); }
};

rtx reg(machine_mode m, int r) { return gen_rtx(REG, m, r); }
// Counts from the top of the 80387 stack: n = 0 is the top, and n = 2 prints as %st(2).
rtx st(machine_mode m, int n) { return reg(m, FIRST_STACK_REG + n); }
rtx si(int r) { return reg(SImode, r); }
rtx set(rtx d, rtx s) { return gen_rtx(SET, VOIDmode, d, s); }
rtx clob(rtx x) { return gen_rtx(CLOBBER, VOIDmode, x); }
// Entries may be null: the recognition test passes empty places that add_clobbers then fills.
rtx par(std::initializer_list<rtx> l) {
  rtvec v = rtvec_alloc(static_cast<int>(l.size()));
  int i = 0;
  for (rtx x : l) RTVEC_ELT(v, i++) = x;
  return gen_rtx(PARALLEL, VOIDmode, v);
}
// A frame slot at bp + offset.
rtx slot(machine_mode m, int offset) { return gen_rtx(MEM, m, gen_rtx(PLUS, SImode, si(6), cint(offset))); }
// A push destination: the address is the stack pointer, decremented before the store.
rtx at_sp_push(machine_mode m) { return gen_rtx(MEM, m, gen_rtx(PRE_DEC, SImode, stack_pointer_rtx)); }
// The mode picks the kind of compare. VOIDmode gives the ordered fcom family, CCFPEQmode the
// unordered fucom family, as the golden cases show.
rtx cmp(rtx a, rtx b, machine_mode m = VOIDmode) { return gen_rtx(COMPARE, m, a, b); }
// Register 0 in HImode is %ax, where fnstsw puts the 80387 status word. A compare body has to
// declare that it destroys it.
rtx status_word() { return clob(reg(HImode, 0)); }
rtx dbl(real_value v, machine_mode m) { return immed_real_const_1(v, m); }

// Recognises the body as an insn with REG_DEAD notes for the given hard
// registers (followed by a branch on user when that is a comparison code),
// checks its constraints and writes it as the final pass does.
void write(rtx body, const std::vector<int> &dead = {}, rtx_code user = UNKNOWN) {
  // A sequence of its own keeps the insn and its branch apart from earlier ones, so the insn after
  // the compare is the branch made here, or none.
  start_sequence();
  rtx insn = emit_insn(body);
  // The output of a compare depends on the condition that uses it: the same status word is reduced
  // differently for LE and for GT. The branch therefore has to stand in the chain before the
  // compare is written. UNKNOWN leaves it out.
  if (user != UNKNOWN)
    emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, gen_rtx(user, VOIDmode, cc0_rtx, const0_rtx),
                                       gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()), pc_rtx)));
  end_sequence();
  for (int r : dead)
    REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), reg(DFmode, r), REG_NOTES(insn));
  // From here the steps depend on each other: the code selects the operands to extract, the
  // extracted operands are checked, and then they are printed.
  int code = recog_memoized(insn);
  ASSERT_GE(code, 0) << "not recognised";
  insn_extract(insn);
  ASSERT_TRUE(constrain_operands(code, 1)) << insn_name[code] << " does not satisfy its constraints";
  // The output functions get the insn as well as the operands, because they read its death notes
  // to choose between popping and keeping forms, such as fstpl and fstl.
  const char *templ = insn_template[code] ? insn_template[code] : insn_outfun[code](recog_operand, insn);
  output_asm_insn(templ, recog_operand);
}

// --- The table --------------------------------------------------------------

const char *const all_names =
    "tstsi_1 tstsi tsthi_1 tsthi tstqi_1 tstqi tstsf_cc tstsf tstdf_cc tstdf tstxf_cc tstxf cmpsi_1 cmpsi "
    "cmphi_1 cmphi cmpqi_1 cmpqi cmpqi+1 cmpqi+2 cmpqi+3 cmpqi+4 cmpqi+5 cmpqi+6 cmpsf_cc_1-6 cmpsf_cc_1-5 "
    "cmpsf_cc_1-4 cmpsf_cc_1-3 cmpsf_cc_1-2 cmpsf_cc_1-1 cmpsf_cc_1 cmpsf_cc_1+1 cmpsf_cc_1+2 cmpxf-1 cmpxf "
    "cmpdf cmpsf cmpxf_cc cmpxf_ccfpeq cmpdf_cc cmpdf_ccfpeq cmpsf_cc cmpsf_ccfpeq cmpsf_ccfpeq+1 "
    "cmpsf_ccfpeq+2 cmpsf_ccfpeq+3 movsi-3 movsi-2 movsi-1 movsi movsi+1 movsi+2 movhi-2 movhi-1 movhi "
    "movhi+1 movstricthi movstricthi+1 movstricthi+2 movqi-2 movqi-1 movqi movqi+1 movstrictqi "
    "movstrictqi+1 movsf movsf_push_nomove movsf_push movsf_mem movsf_normal swapsf movdf movdf_push_nomove "
    "movdf_push movdf_mem movdf_normal swapdf movxf movxf_push_nomove movxf_push movxf_mem movxf_normal "
    "swapxf swapxf+1 movdi zero_extendhisi2 zero_extendqihi2 zero_extendqisi2 zero_extendsidi2 extendsidi2 "
    "extendhisi2 extendqihi2 extendqisi2 extendsfdf2 extenddfxf2 extendsfxf2 truncdfsf2 truncdfsf2+1 "
    "truncxfsf2 truncxfdf2 fixuns_truncxfsi2 fixuns_truncdfsi2 fixuns_truncsfsi2 fix_truncxfdi2 "
    "fix_truncdfdi2 fix_truncsfdi2 fix_truncsfdi2+1 fix_truncsfdi2+2 fix_truncxfsi2-1 fix_truncxfsi2 "
    "fix_truncdfsi2 fix_truncsfsi2 fix_truncsfsi2+1 fix_truncsfsi2+2 floatsisf2-1 floatsisf2 floatdisf2 "
    "floatsidf2 floatdidf2 floatsixf2 floatdixf2 floatdixf2+1 floatdixf2+2 floatdixf2+3 adddi3-3 adddi3-2 "
    "adddi3-1 adddi3 addsi3 addhi3 addqi3 movsi_lea addxf3 adddf3 addsf3 subdi3 subsi3 subhi3 subqi3 "
    "subxf3 subdf3 subsf3 subsf3+1 mulhi3 mulhi3+1 mulsi3 umulqihi3 mulqihi3 umulsidi3 mulsidi3 "
    "umulsi3_highpart smulsi3_highpart mulxf3 muldf3 mulsf3 divqi3 udivqi3 divxf3 divdf3 divsf3 divmodsi4 "
    "divmodhi4 udivmodsi4 udivmodhi4 andsi3 andhi3 andqi3 iorsi3 iorhi3 iorqi3 xorsi3 xorhi3 xorqi3 negdi2 "
    "negsi2 neghi2 negqi2 negsf2 negdf2 negdf2+1 negxf2 negxf2+1 abssf2 absdf2 absdf2+1 absxf2 absxf2+1 "
    "sqrtsf2 sqrtdf2 sqrtdf2+1 sqrtxf2 sqrtxf2+1 sindf2-1 sindf2 sinsf2 sinsf2+1 sinxf2 cosdf2 cossf2 "
    "cossf2+1 cosxf2 one_cmplsi2 one_cmplhi2 one_cmplqi2 ashldi3 ashldi3_const_int ashldi3_non_const_int "
    "ashlsi3 ashlhi3 ashlqi3 ashrdi3 ashrdi3_const_int ashrdi3_non_const_int ashrsi3 ashrhi3 ashrqi3 "
    "lshrdi3 lshrdi3_const_int lshrdi3_non_const_int lshrsi3 lshrhi3 lshrqi3 rotlsi3 rotlhi3 rotlqi3 "
    "rotrsi3 rotrhi3 rotrqi3 rotrqi3+1 rotrqi3+2 rotrqi3+3 seq-3 seq-2 seq-1 seq seq+1 sne sne+1 sgt sgt+1 "
    "sgtu sgtu+1 slt slt+1 sltu sltu+1 sge sge+1 sgeu sgeu+1 sle sle+1 sleu sleu+1 beq beq+1 bne bne+1 bgt "
    "bgt+1 bgtu bgtu+1 blt blt+1 bltu bltu+1 bge bge+1 bgeu bgeu+1 ble ble+1 bleu bleu+1 bleu+2 bleu+3 "
    "bleu+4 bleu+5 bleu+6 jump-5 jump-4 jump-3 jump-2 jump-1 jump indirect_jump "
    "decrement_and_branch_until_zero decrement_and_branch_until_zero+1 casesi-1 casesi casesi+1 tablejump "
    "call_pop call_pop+1 call-1 call call+1 call_value_pop-1 call_value_pop call_value_pop+1 call_value-1 "
    "call_value call_value+1 untyped_call-1 untyped_call blockage return nop movstrsi movstrsi+1 cmpstrsi "
    "cmpstrsi+1 ffssi2-1 ffssi2 ffssi2+1 ffshi2 ffshi2+1 ffshi2+2 ffshi2+3 ffshi2+4 ffshi2+5 ffshi2+6 "
    "ffshi2+7 strlensi-7 strlensi-6 strlensi-5 strlensi-4 strlensi-3 strlensi-2 strlensi-1 strlensi "
    "strlensi+1";

// Operands/alternatives/duplicates of every code, from the operand columns.
const char *const all_counts =
    "1/1/0 1/0/0 1/1/0 1/0/0 1/1/0 1/0/0 2/1/0 2/0/0 2/1/0 2/0/0 2/1/0 2/0/0 2/2/0 2/0/0 2/2/0 2/0/0 "
    "2/2/0 2/0/0 4/1/0 4/1/0 4/1/0 4/1/0 4/1/0 3/1/0 4/2/0 4/1/0 4/1/0 4/1/0 4/1/0 3/1/0 4/2/0 4/1/0 "
    "4/1/0 3/1/0 2/0/0 2/0/0 2/0/0 3/0/0 3/0/0 3/0/0 3/0/0 3/0/0 3/0/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 "
    "2/1/0 2/0/0 2/2/0 2/1/0 2/1/0 2/1/0 2/0/0 2/2/0 2/0/0 2/2/0 2/1/0 2/1/0 2/1/0 2/0/0 2/3/0 2/0/0 "
    "2/2/0 2/0/0 2/2/0 3/4/0 3/1/0 2/4/0 2/1/2 2/0/0 2/2/0 4/5/0 4/2/0 2/4/0 2/1/2 2/0/0 2/2/0 4/5/0 "
    "4/2/0 2/4/0 2/1/2 4/4/0 4/4/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/2/0 2/4/0 2/4/0 "
    "2/0/0 3/2/0 2/2/0 2/2/0 2/0/0 2/0/0 2/0/0 2/0/0 2/0/0 2/0/0 5/1/1 5/1/1 5/1/1 2/0/0 2/0/0 2/0/0 "
    "5/1/0 5/1/0 5/1/0 2/0/0 2/0/0 2/0/0 2/0/0 2/0/0 2/0/0 2/1/0 2/1/0 2/1/0 2/1/0 2/2/0 2/1/0 4/10/0 "
    "3/3/0 3/2/0 3/2/0 2/1/0 3/0/0 3/0/0 3/0/0 4/5/0 3/2/0 3/2/0 3/2/0 3/0/0 3/0/0 3/0/0 3/1/0 3/2/0 "
    "3/1/0 3/2/0 3/1/0 3/1/0 3/1/0 3/1/0 4/1/0 4/1/0 3/0/0 3/0/0 3/0/0 3/1/0 3/1/0 3/0/0 3/0/0 3/0/0 "
    "4/1/2 4/1/2 4/1/2 4/1/2 3/4/0 3/2/0 3/2/0 3/2/0 3/2/0 3/2/0 3/2/0 3/2/0 3/2/0 2/1/0 2/1/0 2/1/0 "
    "2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 "
    "2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 3/0/0 3/1/0 3/1/1 3/2/0 "
    "3/1/0 3/1/0 3/0/0 3/1/0 3/1/1 3/1/0 3/1/0 3/1/0 3/0/0 3/1/0 3/1/1 3/1/0 3/1/0 3/1/0 3/1/0 3/1/0 "
    "3/1/0 3/1/0 3/1/0 3/1/0 4/1/0 3/1/0 3/1/0 2/1/0 3/1/0 3/1/0 1/0/0 1/1/0 1/0/0 1/1/0 1/0/0 1/1/0 "
    "1/0/0 1/1/0 1/0/0 1/1/0 1/0/0 1/1/0 1/0/0 1/1/0 1/0/0 1/1/0 1/0/0 1/1/0 1/0/0 1/1/0 1/0/0 0/0/0 "
    "1/0/0 0/0/0 1/0/0 0/0/0 1/0/0 0/0/0 1/0/0 0/0/0 1/0/0 0/0/0 1/0/0 0/0/0 1/0/0 0/0/0 1/0/0 0/0/0 "
    "1/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 1/1/0 2/0/0 4/2/3 "
    "4/2/3 6/0/0 3/1/0 2/1/0 4/0/0 4/1/0 4/1/0 2/0/0 2/1/0 2/1/0 5/0/0 5/1/0 5/1/0 3/0/0 3/1/0 3/1/0 "
    "3/0/0 0/0/0 0/0/0 0/0/0 5/0/0 5/1/2 5/0/0 5/1/3 4/1/3 2/0/0 2/1/0 2/0/0 2/1/0 4/2/0 4/1/0 4/2/0 "
    "4/1/0 4/2/0 4/1/0 4/2/0 4/2/0 4/1/0 4/2/0 4/2/0 4/1/0 4/1/0 4/0/0 4/1/1 ";

TEST_F(Float, EveryCodeNameAndCount) {
  // Both lists hold one word for each insn code, in code order, and are read in step.
  std::istringstream names(all_names), counts(all_counts);
  int recognisable = 0, templates = 0, functions = 0, generators = 0, expanders = 0;
  for (int code = 0; code < NUM_INSN_CODES; code++) {
    // Declared inside the loop so that they start empty. If a list runs out early, the read leaves
    // an empty string and the comparisons below fail for that code.
    std::string name, count;
    names >> name;
    counts >> count;
    EXPECT_EQ(insn_name[code], name) << code;
    char have[32];
    std::snprintf(have, sizeof have, "%d/%d/%d", insn_n_operands[code], insn_n_alternatives[code],
                  insn_n_dups[code]);
    EXPECT_EQ(have, count) << code << " " << name;
    // A pattern without a name of its own is called by its distance from a named one, such as
    // "movsi-3" or "cmpqi+1". Such a pattern has no generator function, so a sign in the name
    // decides what is expected.
    bool named = name.find_first_of("+-") == std::string::npos;
    EXPECT_EQ(insn_gen_function[code] != nullptr, named) << code << " " << name;
    if (insn_gen_function[code]) generators++;
    if (insn_template[code] || insn_outfun[code]) {
      recognisable++;
      // Having both would be ambiguous: write() takes the template first and would never call the
      // function.
      EXPECT_FALSE(insn_template[code] && insn_outfun[code]) << code;
    } else {
      // A code with neither template nor function exists for its generator alone. It therefore
      // needs a name, and it has no constraint alternatives, as with "tstsi" and its 1/0/0.
      expanders++;
      EXPECT_TRUE(named) << code;
      EXPECT_EQ(insn_n_alternatives[code], 0) << code;
    }
    if (insn_template[code]) templates++;
    if (insn_outfun[code]) functions++;
  }
  // The totals check each other: 60 templates and 183 functions make the 243 recognisable codes,
  // and with the 89 expanders that gives 332 codes.
  EXPECT_EQ(recognisable, 243);
  EXPECT_EQ(templates, 60);
  EXPECT_EQ(functions, 183);
  EXPECT_EQ(expanders, 89);
  EXPECT_EQ(generators, 209);
}

TEST_F(Float, RecognitionOfTheFloatingShapes) {
  int count = 0;
  // The bare test lacks the HImode scratch clobber that the full pattern has.
  rtx test = set(cc0_rtx, st(SFmode, 0));
  // With a null count recog may not ask for added clobbers, so a body that lacks one is refused.
  EXPECT_EQ(recog(test, nullptr, nullptr), -1);
  EXPECT_EQ(recog(test, nullptr, &count), -1);  // "ieee-fp" is on
  target_flags = MASK_80387;
  // Cleared before each call so that the value checked afterwards belongs to that call.
  count = 0;
  EXPECT_EQ(recog(test, nullptr, &count), pattern("tstsf_cc"));
  EXPECT_EQ(count, 1);
  // With the scratch already present the same code matches and nothing has to be added, so the
  // count stays 0.
  rtx full = par({test, clob(gen_rtx(SCRATCH, HImode))});
  count = 0;
  EXPECT_EQ(recog(full, nullptr, &count), pattern("tstsf_cc"));
  EXPECT_EQ(count, 0);

  // The square root needs the 80387 together with either fast math or IEEE mode. The steps below
  // try neither, then fast math alone, then IEEE alone, and last show that MASK_NO_FANCY_MATH_387
  // rules it out even with IEEE on.
  rtx root = set(st(SFmode, 0), gen_rtx(SQRT, SFmode, st(SFmode, 0)));
  target_flags = MASK_80387;
  EXPECT_EQ(recog(root, nullptr, nullptr), -1);
  flag_fast_math = 1;
  EXPECT_EQ(recog(root, nullptr, nullptr), pattern("sqrtsf2"));
  flag_fast_math = 0;
  target_flags = MASK_80387 | MASK_IEEE_FP;
  EXPECT_EQ(recog(root, nullptr, nullptr), pattern("sqrtsf2"));
  target_flags |= MASK_NO_FANCY_MATH_387;
  EXPECT_EQ(recog(root, nullptr, nullptr), -1);
  target_flags = MASK_IEEE_FP;  // no 80387
  EXPECT_EQ(recog(set(st(DFmode, 0), gen_rtx(NEG, DFmode, st(DFmode, 0))), nullptr, nullptr), -1);
  target_flags = MASK_80387 | MASK_IEEE_FP;

  // The move checks keep memory to memory out of the plain move and let the
  // form with scratch registers take it when clobbers may be added.
  rtx m2m = set(slot(DFmode, -8), slot(DFmode, -16));
  EXPECT_EQ(recog(m2m, nullptr, nullptr), -1);
  count = 0;
  EXPECT_EQ(recog(m2m, nullptr, &count), pattern("movdf_mem"));
  // A double is moved through two SImode scratch registers, one for each word. The SFmode push
  // below needs one.
  EXPECT_EQ(count, 2);
  rtx pushed = set(at_sp_push(SFmode), slot(SFmode, -4));
  count = 0;
  EXPECT_EQ(recog(pushed, nullptr, &count), pattern("movsf_push"));
  EXPECT_EQ(count, 1);
  // With this flag on, a push from memory matches a pattern without scratch registers, even though
  // no count is passed.
  target_flags |= MASK_NO_MOVE;
  EXPECT_EQ(recog(pushed, nullptr, nullptr), pattern("movsf_push_nomove"));
  target_flags &= ~MASK_NO_MOVE;

  // add_clobbers fills the missing scratches of the recognised code.
  rtx widened = par({m2m, nullptr, nullptr});
  // Code 74 is movdf_mem in the table above, the code that recog has just given for this body. It
  // has two scratches, so places 1 and 2 of the vector are left open for them.
  add_clobbers(widened, 74);
  EXPECT_EQ(GET_CODE(XVECEXP(widened, 0, 1)), CLOBBER);
  EXPECT_EQ(GET_MODE(XEXP(XVECEXP(widened, 0, 2), 0)), SImode);
  rtx compare = par({test, nullptr});
  // Code 6 is tstsf_cc, whose one scratch is the HImode status word.
  add_clobbers(compare, 6);
  EXPECT_EQ(GET_MODE(XEXP(XVECEXP(compare, 0, 1), 0)), HImode);

  // Operators: a VOIDmode compare and the four 80387 operations.
  EXPECT_TRUE(VOIDmode_compare_op(cmp(st(DFmode, 0), st(DFmode, 1)), DFmode));
  // An equality compare carries CCFPEQmode and is refused here even when the caller asks for no
  // particular mode.
  EXPECT_FALSE(VOIDmode_compare_op(cmp(st(DFmode, 0), st(DFmode, 1), CCFPEQmode), VOIDmode));
  EXPECT_TRUE(binary_387_op(gen_rtx(DIV, DFmode, st(DFmode, 0), st(DFmode, 1)), DFmode));
  // A mode given by the caller has to match the mode of the operation. VOIDmode asks for no match,
  // yet an integer PLUS and a floating MOD are still refused below.
  EXPECT_FALSE(binary_387_op(gen_rtx(DIV, DFmode, st(DFmode, 0), st(DFmode, 1)), SFmode));
  EXPECT_FALSE(binary_387_op(gen_rtx(PLUS, SImode, si(0), si(1)), VOIDmode));
  EXPECT_FALSE(binary_387_op(gen_rtx(MOD, DFmode, st(DFmode, 0), st(DFmode, 1)), VOIDmode));
}

TEST_F(Float, StandardConstants) {
  // The result tells which load instruction fits: 1 for 0.0 (fldz), 2 for 1.0 (fld1), and 0 when
  // there is none and the value has to come from elsewhere.
  EXPECT_EQ(standard_80387_constant_p(dbl(dconst0, DFmode)), 1);
  // A negative zero is loaded from memory: "fldz" would drop its sign.
  EXPECT_EQ(standard_80387_constant_p(dbl(ereal_negate(dconst0), DFmode)), 0);
  EXPECT_EQ(standard_80387_constant_p(dbl(ereal_negate(dconst0), XFmode)), 0);
  EXPECT_EQ(standard_80387_constant_p(dbl(ereal_negate(dconst0), SFmode)), 0);
  EXPECT_EQ(standard_80387_constant_p(dbl(dconst1, SFmode)), 2);
  // 2.0 and -1.0 are exact in each format, but the 80387 has no instruction that loads them as
  // constants.
  EXPECT_EQ(standard_80387_constant_p(dbl(dconst2, DFmode)), 0);
  EXPECT_EQ(standard_80387_constant_p(dbl(dconstm1, XFmode)), 0);
}

// --- Golden text -------------------------------------------------------------

struct golden {
  // Printed when the text differs, to tell the cases apart.
  const char *what;
  // A function rather than a finished rtx: the table is initialised before any test runs, while
  // the RTL has to be built after SetUp has prepared the back end.
  rtx (*body)();
  // Hard registers that get a REG_DEAD note. A dead top of stack turns a store or compare into its
  // popping form.
  std::vector<int> dead;
  // Condition of the branch placed after the insn, or UNKNOWN for no branch.
  rtx_code user;
  // The target_flags in force while the body is built, recognised and written.
  int flags;
  // The complete expected output, including the tab before each instruction and the newline after
  // it.
  const char *text;
};

constexpr int IEEE = MASK_80387 | MASK_IEEE_FP;
// Without IEEE mode a compare hands the status word to the flags with sahf, whatever condition
// follows.
constexpr int NO_IEEE = MASK_80387;
constexpr int TOP = FIRST_STACK_REG;

// In IEEE mode the high status byte is masked with 69, which keeps the three 80387 condition bits:
// less gives 1, equal 64, unordered 69, greater 0. For LE, decb turns these into 0, 63, 68 and
// 255. Comparing with 64 then leaves less and equal below it, and unordered and greater not, so a
// single unsigned jump decides. The GT case needs no more than the mask, as greater is the one
// result that gives 0.
const golden cases[] = {
    // Compares: the status word, then the reduction for the next condition.
    {"compare with memory, le", [] { return par({set(cc0_rtx, cmp(st(DFmode, 0), slot(DFmode, -8))), status_word()}); },
     {}, LE, IEEE, "\tfcoml -8(%ebp)\n\tfnstsw %ax\n\tandb $69,%ah\n\tdecb %ah\n\tcmpb $64,%ah\n"},
    {"compare without ieee-fp", [] { return par({set(cc0_rtx, cmp(st(DFmode, 0), slot(DFmode, -8))), status_word()}); },
     {}, LE, NO_IEEE, "\tfcoml -8(%ebp)\n\tfnstsw %ax\n\tsahf\n"},
    {"both die, gt", [] { return par({set(cc0_rtx, cmp(st(DFmode, 0), st(DFmode, 1))), status_word()}); },
     {TOP, TOP + 1}, GT, IEEE, "\tfcompp\n\tfnstsw %ax\n\tandb $69,%ah\n"},
    {"unordered, both die, ne", [] { return par({set(cc0_rtx, cmp(st(DFmode, 0), st(DFmode, 1), CCFPEQmode)), status_word()}); },
     {TOP, TOP + 1}, NE, IEEE, "\tfucompp\n\tfnstsw %ax\n\tandb $68,%ah\n\txorb $64,%ah\n"},
    {"unordered, eq", [] { return par({set(cc0_rtx, cmp(st(SFmode, 0), st(SFmode, 2), CCFPEQmode)), status_word()}); },
     {}, EQ, IEEE, "\tfucom %st(2)\n\tfnstsw %ax\n\tandb $69,%ah\n\tcmpb $64,%ah\n"},
    {"top dies, ge", [] { return par({set(cc0_rtx, cmp(st(DFmode, 0), st(DFmode, 2))), status_word()}); },
     {TOP}, GE, IEEE, "\tfcomp %st(2)\n\tfnstsw %ax\n\tandb $5,%ah\n"},
    {"integer in memory, lt", [] { return par({set(cc0_rtx, cmp(st(DFmode, 0), gen_rtx(FLOAT, DFmode, slot(SImode, -4)))), status_word()}); },
     {TOP}, LT, IEEE, "\tficompl -4(%ebp)\n\tfnstsw %ax\n\tandb $69,%ah\n\tcmpb $1,%ah\n"},
    {"integer in a register", [] { return par({set(cc0_rtx, cmp(st(XFmode, 0), gen_rtx(FLOAT, XFmode, si(1)))), status_word()}); },
     {}, GT, IEEE, "\tpushl %edx\n\tficoml (%esp)\n\taddl $4,%esp\n\tfnstsw %ax\n\tandb $69,%ah\n"},
    {"test against zero", [] { return par({set(cc0_rtx, st(DFmode, 0)), status_word()}); },
     {TOP}, EQ, NO_IEEE, "\tftst\n\tfstp %st(0)\n\tfnstsw %ax\n\tsahf\n"},
    // Moves.
    {"load 0.0", [] { return set(st(DFmode, 0), dbl(dconst0, DFmode)); }, {}, UNKNOWN, IEEE, "\tfldz\n"},
    {"load 1.0", [] { return set(st(SFmode, 0), dbl(dconst1, SFmode)); }, {}, UNKNOWN, IEEE, "\tfld1\n"},
    {"SF constant to a general register", [] { return set(reg(SFmode, 0), dbl(dconst1, SFmode)); },
     {}, UNKNOWN, IEEE, "\tmovl $1065353216,%eax\n"},
    {"store that pops", [] { return set(slot(DFmode, -8), st(DFmode, 0)); }, {TOP}, UNKNOWN, IEEE, "\tfstpl -8(%ebp)\n"},
    {"store that keeps", [] { return set(slot(DFmode, -8), st(DFmode, 0)); }, {}, UNKNOWN, IEEE, "\tfstl -8(%ebp)\n"},
    {"XF store that keeps", [] { return set(slot(XFmode, -12), st(XFmode, 0)); }, {}, UNKNOWN, IEEE,
     "\tfstpt -12(%ebp)\n\tfldt -12(%ebp)\n"},
    {"XF to general registers", [] { return set(reg(XFmode, 0), st(XFmode, 0)); }, {TOP}, UNKNOWN, IEEE,
     "\tsubl $12,%esp\n\tfstpt (%esp)\n\tpopl %eax\n\tpopl %edx\n\tpopl %ecx\n"},
    {"SF from a general register", [] { return set(st(SFmode, 0), reg(SFmode, 1)); }, {}, UNKNOWN, IEEE,
     "\tpushl %edx\n\tflds (%esp)\n\taddl $4,%esp\n"},
    {"duplicate the top", [] { return set(st(DFmode, 0), st(DFmode, 0)); }, {}, UNKNOWN, IEEE, "\tfld %st(0)\n"},
    {"load from memory", [] { return set(st(XFmode, 0), slot(XFmode, -12)); }, {}, UNKNOWN, IEEE, "\tfldt -12(%ebp)\n"},
    {"push the SF top", [] { return par({set(at_sp_push(SFmode), st(SFmode, 0)), clob(gen_rtx(SCRATCH, SImode))}); },
     {TOP}, UNKNOWN, IEEE, "\tsubl $4,%esp\n\tfstps (%esp)\n"},
    {"push the SF top, kept", [] { return par({set(at_sp_push(SFmode), st(SFmode, 0)), clob(gen_rtx(SCRATCH, SImode))}); },
     {}, UNKNOWN, IEEE, "\tsubl $4,%esp\n\tfsts (%esp)\n"},
    {"push the XF top, kept",
     [] { return par({set(at_sp_push(XFmode), st(XFmode, 0)), clob(gen_rtx(SCRATCH, SImode)), clob(gen_rtx(SCRATCH, SImode))}); },
     {}, UNKNOWN, IEEE, "\tsubl $12,%esp\n\tfstpt (%esp)\n\tfldt (%esp)\n"},
    {"push DF memory", [] { return par({set(at_sp_push(DFmode), slot(DFmode, -8)), clob(si(0)), clob(si(1))}); },
     {}, UNKNOWN, IEEE, "\tmovl -4(%ebp),%eax\n\tmovl -8(%ebp),%edx\n\tpushl %eax\n\tpushl %edx\n"},
    {"SF memory to memory", [] { return par({set(slot(SFmode, -8), slot(SFmode, -4)), clob(si(0))}); },
     {}, UNKNOWN, IEEE, "\tmovl -4(%ebp),%eax\n\tmovl %eax,-8(%ebp)\n"},
    {"exchange", [] { return par({set(st(DFmode, 0), st(DFmode, 1)), set(st(DFmode, 1), st(DFmode, 0))}); },
     {}, UNKNOWN, IEEE, "\tfxch %st(1)\n"},
    // Conversions.
    {"widen from memory", [] { return set(st(DFmode, 0), gen_rtx(FLOAT_EXTEND, DFmode, slot(SFmode, -4))); },
     {}, UNKNOWN, IEEE, "\tflds -4(%ebp)\n"},
    {"widen into memory", [] { return set(slot(XFmode, -12), gen_rtx(FLOAT_EXTEND, XFmode, st(DFmode, 0))); },
     {}, UNKNOWN, IEEE, "\tfstpt -12(%ebp)\n\tfldt -12(%ebp)\n"},
    {"narrow through the temporary",
     [] { return par({set(st(SFmode, 0), gen_rtx(FLOAT_TRUNCATE, SFmode, st(DFmode, 0))), clob(slot(SFmode, -16))}); },
     {}, UNKNOWN, IEEE, "\tfstps -16(%ebp)\n\tflds -16(%ebp)\n"},
    {"narrow XF into memory, kept", [] { return set(slot(DFmode, -8), gen_rtx(FLOAT_TRUNCATE, DFmode, st(XFmode, 0))); },
     {}, UNKNOWN, IEEE, "\tfld %st(0)\n\tfstpl -8(%ebp)\n"},
    {"truncate to a DI in memory",
     [] {
       // fistpll rounds by the control word, so the old word is saved in the slot at -20, a copy
       // with 12 in its high byte selects truncation from the slot at -24, and the old one is
       // loaded back afterwards. The 80387 stores a 64-bit integer only with a pop, so the top has
       // to be dead.
       return par({set(slot(DImode, -8), gen_rtx(FIX, DImode, gen_rtx(FIX, SFmode, st(SFmode, 0)))),
                   clob(st(SFmode, 0)), clob(slot(SImode, -20)), clob(slot(SImode, -24)), clob(si(0))});
     },
     {TOP}, UNKNOWN, IEEE,
     "\tfnstcw -20(%ebp)\n\tmovl -20(%ebp),%eax\n\tmovb $12,%ah\n\tmovl %eax,-24(%ebp)\n\tfldcw -24(%ebp)\n"
     "\tfistpll -8(%ebp)\n\tfldcw -20(%ebp)\n"},
    {"truncate to an SI register",
     [] {
       // A 32-bit store has a form without pop, fistl, so the input may live on here. The 80387
       // cannot write to %ecx directly, and the value goes through a word on the machine stack.
       // The scratch is %edx this time, so the rounding bits are set through %dh.
       return par({set(si(2), gen_rtx(FIX, SImode, gen_rtx(FIX, DFmode, st(DFmode, 0)))), clob(slot(SImode, -20)),
                   clob(slot(SImode, -24)), clob(si(1))});
     },
     {}, UNKNOWN, IEEE,
     "\tfnstcw -20(%ebp)\n\tmovl -20(%ebp),%edx\n\tmovb $12,%dh\n\tmovl %edx,-24(%ebp)\n\tfldcw -24(%ebp)\n"
     "\tsubl $4,%esp\n\tfistl (%esp)\n\tpopl %ecx\n\tfldcw -20(%ebp)\n"},
    {"integer register to XF", [] { return set(st(XFmode, 0), gen_rtx(FLOAT, XFmode, si(1))); }, {}, UNKNOWN, IEEE,
     "\tpushl %edx\n\tfildl (%esp)\n\taddl $4,%esp\n"},
    {"integer memory to SF", [] { return set(st(SFmode, 0), gen_rtx(FLOAT, SFmode, slot(SImode, -4))); }, {}, UNKNOWN,
     IEEE, "\tfildl -4(%ebp)\n"},
    {"DI memory to DF", [] { return set(st(DFmode, 0), gen_rtx(FLOAT, DFmode, slot(DImode, -8))); }, {}, UNKNOWN, IEEE,
     "\tfildll -8(%ebp)\n"},
    // Arithmetic.
    {"add memory", [] { return set(st(DFmode, 0), gen_rtx(PLUS, DFmode, st(DFmode, 0), slot(DFmode, -8))); },
     {}, UNKNOWN, IEEE, "\tfaddl -8(%ebp)\n"},
    {"memory minus the top", [] { return set(st(DFmode, 0), gen_rtx(MINUS, DFmode, slot(DFmode, -8), st(DFmode, 0))); },
     {}, UNKNOWN, IEEE, "\tfsubrl -8(%ebp)\n"},
    {"add an integer in memory",
     [] { return set(st(SFmode, 0), gen_rtx(PLUS, SFmode, gen_rtx(FLOAT, SFmode, slot(SImode, -4)), st(SFmode, 0))); },
     {}, UNKNOWN, IEEE, "\tfiaddl -4(%ebp)\n"},
    {"add an integer register",
     [] { return set(st(SFmode, 0), gen_rtx(PLUS, SFmode, gen_rtx(FLOAT, SFmode, si(1)), st(SFmode, 0))); },
     {}, UNKNOWN, IEEE, "\tpushl %edx\n\tfiaddl (%esp)\n\taddl $4,%esp\n"},
    {"multiply, top dies", [] { return set(st(DFmode, 1), gen_rtx(MULT, DFmode, st(DFmode, 1), st(DFmode, 0))); },
     {TOP}, UNKNOWN, IEEE, "\tfmulp %st,%st(1)\n"},
    {"subtract, second input dies", [] { return set(st(DFmode, 1), gen_rtx(MINUS, DFmode, st(DFmode, 1), st(DFmode, 0))); },
     {TOP}, UNKNOWN, IEEE, "\tfsubrp %st,%st(1)\n"},
    {"subtract, first input dies", [] { return set(st(DFmode, 1), gen_rtx(MINUS, DFmode, st(DFmode, 0), st(DFmode, 1))); },
     {TOP}, UNKNOWN, IEEE, "\tfsubp %st,%st(1)\n"},
    {"subtract into the top", [] { return set(st(DFmode, 0), gen_rtx(MINUS, DFmode, st(DFmode, 0), st(DFmode, 1))); },
     {}, UNKNOWN, IEEE, "\tfsub %st(1),%st\n"},
    {"reversed subtract into the top", [] { return set(st(DFmode, 0), gen_rtx(MINUS, DFmode, st(DFmode, 1), st(DFmode, 0))); },
     {}, UNKNOWN, IEEE, "\tfsubr %st(1),%st\n"},
    {"divide by memory", [] { return set(st(SFmode, 0), gen_rtx(DIV, SFmode, st(SFmode, 0), slot(SFmode, -4))); },
     {}, UNKNOWN, IEEE, "\tfdivs -4(%ebp)\n"},
    {"negate", [] { return set(st(XFmode, 0), gen_rtx(NEG, XFmode, st(XFmode, 0))); }, {}, UNKNOWN, IEEE, "\tfchs\n"},
    {"absolute value of a widened double",
     [] { return set(st(XFmode, 0), gen_rtx(ABS, XFmode, gen_rtx(FLOAT_EXTEND, XFmode, st(DFmode, 0)))); },
     {}, UNKNOWN, IEEE, "\tfabs\n"},
    {"square root", [] { return set(st(DFmode, 0), gen_rtx(SQRT, DFmode, st(DFmode, 0))); }, {}, UNKNOWN, IEEE,
     "\tfsqrt\n"},
    {"cosine", [] { return set(st(DFmode, 0), gen_rtx(UNSPEC, DFmode, gen_rtvec(1, st(DFmode, 0)), 2)); }, {}, UNKNOWN,
     IEEE, "\tfcos\n"},
};

TEST_F(Float, GoldenText) {
  std::string all;
  for (const golden &g : cases) {
    // Set before the body is recognised, because the pattern conditions read it.
    target_flags = g.flags;
    write(g.body(), g.dead, g.user);
    // Taking the text also empties the buffer, so each case is compared on its own while the sum
    // is kept for the assemblers.
    std::string text = take();
    EXPECT_EQ(text, g.text) << g.what;
    all += text;
  }
  // The last case may have left other flags behind.
  target_flags = IEEE;

  // kettrim assembles the text to the bytes the LLVM assembler gives.
  const char *bin = std::getenv("ORV_BIN");
  if (!bin || std::system("command -v llvm-mc >/dev/null 2>&1 && command -v llvm-objcopy >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "kettrim or the LLVM tools are not available";
  // A directory of its own: other builds may run this test at the same time.
  std::string pattern = ::testing::TempDir() + "float_golden.XXXXXX";
  // mkdtemp replaces the X characters in place, so it gets the string's own writable buffer, and
  // from here on the string holds the real directory name.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::string base = pattern + "/golden";
  {
    // The inner block closes the stream, so the whole file is on disk before the assemblers read
    // it.
    std::ofstream s(base + ".s");
    s << "\t.text\n" << all;
  }
  std::string kettrim = std::string(bin) + "/kettrim";
  // Each step runs only if the one before it succeeded, so one status covers the whole chain.
  // Extracting the raw .text section leaves headers and symbol tables, which may differ between
  // the two assemblers, out of the comparison.
  std::string cmd = kettrim + " -o " + base + ".k.o " + base + ".s && llvm-mc -triple=i386-unknown-elf -filetype=obj -o " +
                    base + ".l.o " + base + ".s && llvm-objcopy -O binary -j .text " + base + ".k.o " + base +
                    ".k.bin && llvm-objcopy -O binary -j .text " + base + ".l.o " + base + ".l.bin";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << base << ".s";
  auto bytes = [](const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::string ours = bytes(base + ".k.bin"), theirs = bytes(base + ".l.bin");
  // kettrim sizes "fnstsw %ax" from its 16-bit register and adds the
  // operand-size prefix, as its suffix rules say; the LLVM assembler does not.
  for (size_t at; (at = ours.find("\x66\xdf\xe0")) != std::string::npos;) ours.erase(at, 1);
  EXPECT_EQ(ours, theirs) << "see " << base << ".s";
  // After a failure the directory stays, since the messages above point into it.
  if (!HasFailure()) std::system(("rm -rf " + pattern).c_str());
}

TEST_F(Float, HalfwordMultiplyBy128) {
  // The constant 128 is reloaded into a register for code 142; 127 takes mulhi3.
  EXPECT_EQ(recog(set(reg(HImode, 0), gen_rtx(MULT, HImode, reg(HImode, 0), cint(128))), nullptr, nullptr),
            pattern("subsf3+1"));
  // 127 is the largest value that fits a signed byte; 128 is one past it and takes the separate
  // pattern above.
  EXPECT_EQ(recog(set(reg(HImode, 0), gen_rtx(MULT, HImode, reg(HImode, 0), cint(127))), nullptr, nullptr),
            pattern("mulhi3"));
  // The operands as they stand once the constant is in a register. Destination and first source
  // are the same register, as the two-operand imul in the template requires.
  rtx ops[3] = {reg(HImode, 0), reg(HImode, 0), reg(HImode, 1)};
  EXPECT_STREQ(insn_outfun[pattern("subsf3+1")](ops, nullptr), "imul%W0 %2,%0");
}

TEST_F(Float, InternalErrorsPrintTheInsn) {
  // A DImode result whose input lives on: the expanders always copy first.
  rtx body = par({set(slot(DImode, -8), gen_rtx(FIX, DImode, gen_rtx(FIX, SFmode, st(SFmode, 0)))), clob(st(SFmode, 0)),
                  clob(slot(SImode, -20)), clob(slot(SImode, -24)), clob(si(0))});
  // The body of a death test runs in a child process, so neither the abort nor the half-written
  // output reaches this one.
  EXPECT_DEATH(write(body), "fix_truncxfsi2-1");
  // An unsigned condition after an IEEE compare.
  rtx compare = par({set(cc0_rtx, cmp(st(DFmode, 0), slot(DFmode, -8))), status_word()});
  // What gets printed here is the branch, the insn with the condition that cannot be handled, and
  // not the compare. The bracket is escaped because the text is a regular expression.
  EXPECT_DEATH(write(compare, {}, GTU), "if_then_else \\(gtu");
}

// --- Generators ----------------------------------------------------------------

// The insn bodies a generator gave: a sequence of insns, or one body.
std::vector<rtx> bodies(rtx x) {
  std::vector<rtx> out;
  // An expander that emits nothing gives an empty sequence and so an empty list. The test of
  // gen_cmpdf depends on that.
  if (GET_CODE(x) == SEQUENCE)
    for (int i = 0; i < XVECLEN(x, 0); i++) out.push_back(PATTERN(XVECEXP(x, 0, i)));
  else
    out.push_back(x);
  return out;
}

std::string codes_of(rtx x) {
  std::string out;
  for (rtx b : bodies(x)) {
    if (!out.empty()) out += " ";
    // The null count means that a body has to carry its scratch clobbers already. A body that is
    // not recognised shows up as -1 in the string.
    out += std::to_string(recog(b, nullptr, nullptr));
  }
  return out;
}

TEST_F(Float, Generators) {
  // The generators below create pseudo registers, which exist only before reload.
  reload_completed = 0;
  // Memory-to-memory moves and pushes before reload take the forms with
  // scratch registers.
  EXPECT_EQ(codes_of(gen_movsf(slot(SFmode, -8), slot(SFmode, -4))), "68");
  EXPECT_EQ(codes_of(gen_movdf(at_sp_push(DFmode), slot(DFmode, -8))), "73");
  EXPECT_EQ(codes_of(gen_movxf(st(XFmode, 0), slot(XFmode, -12))), "81");

  // The compare expanders record; the equality generator copies its
  // second operand into a register.
  rtx a = gen_reg_rtx(DFmode);
  // No insn comes out yet. The operands and two generators are kept in the i386_compare variables,
  // one for ordinary conditions and one for equality, since the right compare depends on the
  // condition that will use it.
  EXPECT_TRUE(bodies(gen_cmpdf(a, slot(DFmode, -8))).empty());
  EXPECT_EQ(i386_compare_op0, a);
  EXPECT_EQ(i386_compare_gen, gen_cmpdf_cc);
  EXPECT_EQ(i386_compare_gen_eq, gen_cmpdf_ccfpeq);
  // Two bodies: first the copy of the memory operand into a register, then the compare, whose SET
  // is element 0 of its PARALLEL.
  std::vector<rtx> eq = bodies(gen_cmpdf_ccfpeq(a, slot(DFmode, -8)));
  ASSERT_EQ(eq.size(), 2u);
  rtx compare = SET_SRC(XVECEXP(eq[1], 0, 0));
  EXPECT_EQ(GET_MODE(compare), CCFPEQmode);
  EXPECT_EQ(GET_CODE(XEXP(compare, 1)), REG);
  rtx t = gen_tstxf_cc(st(XFmode, 0));
  EXPECT_EQ(GET_MODE(XEXP(XVECEXP(t, 0, 1), 0)), HImode);

  // Conversions to integers share the control-word slots of the function.
  std::vector<rtx> fix1 = bodies(gen_fix_truncdfsi2(gen_reg_rtx(SImode), a));
  std::vector<rtx> fix2 = bodies(gen_fix_truncdfdi2(gen_reg_rtx(DImode), a));
  ASSERT_EQ(fix1.size(), 1u);
  ASSERT_EQ(fix2.size(), 3u);  // copy the input, copy it again, convert
  // This compares rtx pointers: asking again for the same mode and number gives back the same
  // slot, so equality means that the slot is shared.
  EXPECT_EQ(XEXP(XVECEXP(fix1[0], 0, 1), 0), assign_386_stack_local(SImode, 0));
  // The DI form has the clobber of its input in place 1, so the control-word slots come one place
  // later than in the SI form.
  EXPECT_EQ(XEXP(XVECEXP(fix2[2], 0, 2), 0), assign_386_stack_local(SImode, 0));
  EXPECT_EQ(XEXP(XVECEXP(fix2[2], 0, 3), 0), assign_386_stack_local(SImode, 1));
  // An unsigned result goes through a signed 64-bit conversion. A value such as 3000000000 is
  // beyond the signed 32-bit maximum of 2147483647 but fits easily in DImode.
  std::vector<rtx> uns = bodies(gen_fixuns_truncsfsi2(gen_reg_rtx(SImode), gen_reg_rtx(SFmode)));
  ASSERT_EQ(uns.size(), 3u);
  EXPECT_EQ(GET_MODE(SET_DEST(XVECEXP(uns[1], 0, 0))), DImode);
  std::vector<rtx> trunc = bodies(gen_truncdfsf2(gen_reg_rtx(SFmode), a));
  // Narrowing goes through an SFmode slot in memory, as in the golden case that stores with fstps
  // and loads with flds.
  EXPECT_EQ(XEXP(XVECEXP(trunc[0], 0, 1), 0), assign_386_stack_local(SFmode, 0));

  // Named generators reach the same bodies as the table.
  EXPECT_EQ(recog(gen_adddf3(st(DFmode, 0), st(DFmode, 0), slot(DFmode, -8)), nullptr, nullptr), pattern("ffshi2+2"));
  EXPECT_EQ(recog(gen_zero_extendhisi2(si(0), reg(HImode, 1)), nullptr, nullptr), pattern("zero_extendhisi2"));
  EXPECT_EQ(recog(gen_sindf2(st(DFmode, 0), st(DFmode, 0)), nullptr, nullptr), pattern("sindf2"));
  EXPECT_EQ(recog(gen_floatsixf2(st(XFmode, 0), slot(SImode, -4)), nullptr, nullptr), pattern("adddi3-2"));
  EXPECT_EQ(recog(gen_swapxf(st(XFmode, 0), st(XFmode, 1)), nullptr, nullptr), pattern("swapxf"));
}

TEST_F(Float, UntypedCall) {
  rtx fn = gen_rtx(MEM, QImode, gen_rtx(SYMBOL_REF, SImode, "f"));
  // Describes where each possible result register is to be saved: %eax at -4 and the top of the
  // 80387 stack at -16.
  rtx saves = gen_rtx(PARALLEL, VOIDmode,
                      gen_rtvec(2, set(slot(SImode, -4), si(0)), set(slot(XFmode, -16), st(XFmode, 0))));
  rtx seq = gen_untyped_call(fn, nullptr, saves);
  ASSERT_EQ(GET_CODE(seq), SEQUENCE);
  rtx call = XVECEXP(seq, 0, 0);
  EXPECT_EQ(GET_CODE(call), CALL_INSN);
  EXPECT_EQ(GET_CODE(PATTERN(call)), SET);
  // With an 80387 the call is written as setting a value, so that the registers it returns count
  // as set by it.
  EXPECT_EQ(GET_MODE(SET_DEST(PATTERN(call))), XCmode);
  rtx last = XVECEXP(seq, 0, XVECLEN(seq, 0) - 1);
  EXPECT_EQ(GET_CODE(PATTERN(last)), UNSPEC_VOLATILE);
  // One call, one store for each of the two entries in saves, and the closing UNSPEC_VOLATILE.
  EXPECT_EQ(XVECLEN(seq, 0), 4);
  // SetUp restores the flags for the next test, so they can stay cleared here.
  target_flags = 0;  // without the 80387: a call without a value
  seq = gen_untyped_call(fn, nullptr, saves);
  EXPECT_EQ(GET_CODE(PATTERN(XVECEXP(seq, 0, 0))), CALL);
}

}  // namespace
}  // namespace compiler

namespace compiler {
namespace {

// Operand codes that index the byte-register names, and 'J' on a
// comparison it has no jump for, are internal errors that print the insn.
TEST_F(Float, OperandCodeFaultsPrintTheInsn) {
  start_sequence();
  // The internal errors print final_insn. This insn is unrelated to the operands tried below, and
  // its "reg:QI 4" is the mark that the death tests look for.
  final_insn = emit_insn(set(reg(QImode, 4), reg(QImode, 5)));
  end_sequence();
  struct row {
    rtx x;
    int code;
  };
  // Register 4 has no high byte and an 80387 register has no byte name. GT and LE have no jump
  // under 'J', and register 16 is refused even without a code letter.
  for (row r : {row{si(4), 'h'}, row{st(DFmode, 1), 'b'}, row{gen_rtx(GT, VOIDmode, cc0_rtx, const0_rtx), 'J'},
                row{gen_rtx(LE, VOIDmode, cc0_rtx, const0_rtx), 'J'}, row{si(16), 0}})
    EXPECT_DEATH(print_operand(asm_out_file, r.x, r.code), "reg:QI 4") << char(r.code);
  final_insn = nullptr;
  // In an asm statement the same operand is an error on the statement, and
  // the output goes on.
  start_sequence();
  rtx asm_insn = emit_insn(gen_rtx(ASM_INPUT, VOIDmode, "x"));
  end_sequence();
  // While this is set, a bad operand counts as the user's mistake in an asm statement, so it is
  // reported as a message and print_operand returns.
  this_is_asm_operands = asm_insn;
  // Leaves this test's own error as the only one in the list compared below.
  testing::clear_messages();
  print_operand(asm_out_file, si(4), 'h');
  this_is_asm_operands = nullptr;
  // Drops whatever was printed for the bad operand, so that it does not mix with the names checked
  // next.
  take();
  EXPECT_EQ(testing::messages(), std::vector<std::string>{"error: invalid `asm': register without a high byte"});
  // In range they print the byte names.
  print_operand(asm_out_file, si(3), 'h');
  print_operand(asm_out_file, si(7), 'b');
  // Nothing is below zero in an unsigned comparison, so LTU against zero can never jump and a
  // comment is printed in place of a jump.
  print_operand(asm_out_file, gen_rtx(LTU, VOIDmode, cc0_rtx, const0_rtx), 'J');
  EXPECT_EQ(take(), "%bh%sp#branch never");
}

}  // namespace
}  // namespace compiler

namespace compiler {
namespace {

// An expander argument that a popping call does not contain still has a
// slot, so that passes rewriting every operand in place do not crash.
TEST_F(Float, AbsentOperandsHaveSlots) {
  rtx call = gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, gen_rtx(SYMBOL_REF, SImode, "h")), const0_rtx);
  // The callee removes 8 bytes of arguments, which the insn shows as a second SET that adds 8 to
  // the stack pointer.
  rtx pop = set(stack_pointer_rtx, gen_rtx(PLUS, SImode, stack_pointer_rtx, cint(8)));
  start_sequence();
  rtx insn = emit_call_insn(par({set(si(0), call), pop}));
  end_sequence();
  int code = recog_memoized(insn);
  // Codes 299 and 300 are the two recognisable popping calls with a value. The table gives both
  // five operands, though this body supplies fewer.
  ASSERT_TRUE(code == 299 || code == 300) << code;
  insn_extract(insn);
  for (int i = 0; i < insn_n_operands[code]; i++) {
    // Each operand number needs a valid location, including operand 3, which has no place in the
    // pattern. Writing through that location afterwards must leave the insn as it was.
    ASSERT_NE(recog_operand_loc[i], nullptr) << i;
    EXPECT_EQ(*recog_operand_loc[i], recog_operand[i]) << i;
  }
  *recog_operand_loc[3] = const1_rtx;  // harmless
  EXPECT_EQ(GET_CODE(PATTERN(insn)), PARALLEL);
}

}  // namespace
}  // namespace compiler

namespace compiler {
namespace {

// Moves through the machine stack adjust the stack pointer, which changes
// the processor flags: the condition-code record forgets what it knew.
TEST_F(Float, StackAdjustmentsForgetTheFlags) {
  struct row {
    rtx body;
    std::vector<int> dead;
  };
  const row rows[] = {
      {set(st(SFmode, 0), reg(SFmode, 1)), {}},
      {set(reg(DFmode, 0), st(DFmode, 0)), {TOP}},
      {par({set(at_sp_push(SFmode), st(SFmode, 0)), clob(gen_rtx(SCRATCH, SImode))}), {TOP}},
      {set(st(SFmode, 0), gen_rtx(PLUS, SFmode, gen_rtx(FLOAT, SFmode, si(1)), st(SFmode, 0))), {}},
  };
  for (const row &r : rows) {
    // Starts with a record that the flags describe %ebx. None of the rows touches that register,
    // so if the record is gone afterwards, the stack adjustment is the cause.
    cc_status = {0, si(3), si(3)};
    write(r.body, r.dead);
    take();
    EXPECT_EQ(cc_status.value1, nullptr);
    EXPECT_EQ(cc_status.value2, nullptr);
  }
  // A compare through the stack keeps the mark of the 80387 compare.
  cc_status = {CC_FROM_80387, nullptr, nullptr};
  write(par({set(cc0_rtx, cmp(st(XFmode, 0), gen_rtx(FLOAT, XFmode, si(1)))), status_word()}), {}, GT);
  take();
  EXPECT_EQ(cc_status.flags, CC_FROM_80387);
}

}  // namespace
}  // namespace compiler

namespace compiler {
namespace {

// The bit tests narrow to a byte only where the byte can be addressed and
// the memory is not volatile.
TEST_F(Float, BitTestsNarrowToAByte) {
  struct row {
    rtx op0;
    // The mask as it applies to the full 32-bit word.
    int mask;
    const char *text;
    // The mask expected after the call, shifted down when the test moves to a byte.
    int new_mask;
  };
  rtx volatile_word = slot(SImode, -4);
  // A volatile access has to keep its width, so the same mask of 0x40 that narrows in a register
  // stays a full word test here.
  set_rtx_flag(volatile_word, RTX_V_FLAG, true);
  // Bits 8 to 15 of %eax are %ah, so 0x0100 becomes 1 there, while register 4 has no such part and
  // keeps the full test. In memory, bytes are stored lowest first: 0x30000 lies in the byte at
  // offset 2 and becomes 3, and 0x80000000 lies in the byte at offset 3 and becomes 0x80.
  const row rows[] = {
      {si(0), 0x0100, "test%B0 %1,%h0", 1},
      {si(4), 0x0100, "test%L0 %1,%0", 0x0100},
      {si(1), 0x40, "test%B0 %1,%b0", 0x40},
      {slot(SImode, -4), 0x30000, "test%B0 %1,%b0", 3},
      {slot(SImode, -4), static_cast<int>(0x80000000u), "test%B0 %1,%b0", 0x80},
      {volatile_word, 0x40, "test%L0 %1,%0", 0x40},
  };
  for (const row &r : rows) {
    // A fresh array for each row, because the output function changes the operands in place and
    // the new mask is read back from it.
    rtx ops[2] = {r.op0, cint(r.mask)};
    cc_status = {};
    EXPECT_STREQ(output_test_and_si(ops, nullptr), r.text) << r.mask;
    EXPECT_EQ(INTVAL(ops[1]), r.new_mask) << r.mask;
  }
  // The sign byte keeps no "not negative" mark; the others get it.
  rtx ops[2] = {slot(SImode, -4), cint(static_cast<int>(0x80000000u))};
  cc_status = {};
  output_test_and_si(ops, nullptr);
  EXPECT_EQ(cc_status.flags & CC_VALUE_NOT_NEGATIVE, 0);
  ops[0] = si(0);
  ops[1] = cint(0x0100);
  // The record is not cleared in between, but the check above found the bit at 0, so a set bit
  // comes from this call.
  output_test_and_si(ops, nullptr);
  EXPECT_EQ(cc_status.flags & CC_VALUE_NOT_NEGATIVE, CC_VALUE_NOT_NEGATIVE);
}

}  // namespace
}  // namespace compiler
