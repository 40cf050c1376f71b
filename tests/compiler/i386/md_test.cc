// The i386 pattern tables, recogniser, extractor, predicates, constraint
// checker and the output choices of the integer patterns.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/target/md_table.h"
#include "compiler/i386/md_generators.h"
#include "compiler/i386/md_output.h"
#include "compiler/output/final.h"
#include "compiler/output/varasm.h"
#include "compiler/regalloc/reload.h"
#include "tests/compiler/i386/pattern_names.h"
#include "tests/compiler/support/asm_text.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler {

using testing::cint;
using testing::pattern;
namespace {

// The text the output functions write for the instructions before their
// last, one entry per line without the leading tab.
testing::asm_text printed_text;
// Drops any text captured so far and starts a new capture. A non-null asm_out_file is taken as the
// sign that a capture is already open, so it is closed first. The fixture calls this before each
// test, and a test calls it again to separate the output of two cases.
void clear_printed() {
  if (asm_out_file) printed_text.close();
  printed_text.open();
}
// Splits the captured text at newlines and strips one leading tab per line, so "\tcltd\n" yields
// the single entry "cltd". A final newline adds no empty entry, because start then equals the text
// size and the loop ends. An empty line in the middle is kept as an empty string.
std::vector<std::string> printed() {
  std::vector<std::string> lines;
  std::string text = printed_text.take();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline is still returned: end is moved to the end of the text, and
    // start then passes it and stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line[0] == '\t') line.erase(0, 1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Setup that is run once for the whole program, before the first test. The instruction and
// operation tables built here are shared by all tests, and the per-test fixture does not rebuild
// them, so a test that changes them has to put them back.
class MdEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    testing::start_back_end();
    // The operand printer names symbols through identifiers; the expanders
    // copy operands into registers through the move patterns.
    set_identifier_size(static_cast<int>(TREE_IDENTIFIER_SIZE));
    init_reg_sets();
    init_insn_tables();
    init_optabs();
  }
};
// The call runs during static initialisation, which registers the environment before the tests
// start. The variable exists to trigger that call; googletest owns the object and deletes it, so
// it must not be deleted here.
const auto *const md_env = ::testing::AddGlobalTestEnvironment(new MdEnvironment);

// Resets the globals that tests change freely, which is why a test may end with flag_pic or
// target_flags still set. which_alternative, ffssi_label_number and frame_pointer_needed are not
// reset, so a test that depends on their starting value assigns it first.
class Md : public ::testing::Test {
 protected:
  void SetUp() override {
    init_emit();
    // Makes volatile memory acceptable to the operand predicates again, in case an earlier test
    // ended with init_recog_no_volatile in force.
    init_recog();
    target_flags = 0;
    flag_pic = 0;
    reload_completed = 0;
    reload_in_progress = 0;
    clear_printed();
    // Output functions record the flags they leave in cc_status, while branches and set-flag
    // patterns choose their text from cc_prev_status. Both start out empty, so that no test sees
    // the condition codes of the one before it.
    cc_status = {};
    cc_prev_status = {};
  }
};

// Register numbers used throughout: 0 is ax, 1 dx, 2 cx, 3 bx, 4 si, 5 di, 7 the stack pointer,
// and 30 and above are pseudos. A DImode register n covers n and n+1, so reg(DImode, 0) is the
// pair eax and edx, with the low word in eax.
rtx reg(machine_mode m, int r) { return gen_rtx(REG, m, r); }
rtx si(int r) { return reg(SImode, r); }
rtx mem(machine_mode m, rtx addr) { return gen_rtx(MEM, m, addr); }
rtx set(rtx d, rtx s) { return gen_rtx(SET, VOIDmode, d, s); }
// A push is written as a store through a pre-decremented stack pointer. The address stays SImode
// whatever the width m of the value pushed.
rtx push_mem(machine_mode m) { return mem(m, gen_rtx(PRE_DEC, SImode, stack_pointer_rtx)); }
// Builds the comparison of cc0 with zero that conditional jumps contain. The compare itself is a
// separate earlier insn that sets cc0.
rtx cc0_test(rtx_code c) { return gen_rtx(c, VOIDmode, cc0_rtx, const0_rtx); }
rtx parallel(rtx a, rtx b) { return gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, a, b)); }

// Returns the pattern code, or -1 if nothing matches. Since the count pointer is null, a body that
// lacks required clobbers also gives -1, where a caller passing a count would get the code.
int recog_body(rtx body) { return recog(body, nullptr, nullptr); }

// Every pattern the operation and conversion tables hold is a named one
// whose operands have the table's modes.
TEST_F(Md, OperationTablesHoldNamedPatternsOfTheirModes) {
  // init_optabs depends on target_flags, so the tables are rebuilt with the 80387 enabled to bring
  // the floating-point entries into the check as well.
  target_flags = MASK_80387;
  init_optabs();
  const optab tables[] = {add_optab,  sub_optab,     smul_optab, smul_highpart_optab, umul_highpart_optab,
                          sdiv_optab, sdivmod_optab, udiv_optab, udivmod_optab,       flodiv_optab,
                          and_optab,  ior_optab,     xor_optab,  ashl_optab,          ashr_optab,
                          lshr_optab, rotl_optab,    rotr_optab, mov_optab,           movstrict_optab,
                          cmp_optab,  tst_optab,     neg_optab,  abs_optab,           one_cmpl_optab,
                          ffs_optab,  sqrt_optab,    sin_optab,  cos_optab,           strlen_optab};
  int entered = 0;
  for (optab table : tables)
    for (int mode = 0; mode < MAX_MACHINE_MODE; ++mode) {
      int code = table->handlers[mode].insn_code;
      if (code == NO_INSN_CODE) continue;
      ++entered;
      // An ASSERT and not an EXPECT, because the code indexes md_rows, insn_name and
      // insn_operand_mode in the next lines and a bad value would read outside them.
      ASSERT_TRUE(code >= 0 && code < NUM_INSN_CODES) << code;
      // Unnamed patterns have a null entry in insn_gen_function, so an operation table that
      // pointed at one would leave the expander with nothing to call. insn_name has printable text
      // for unnamed patterns too, which is why the failure message uses it.
      EXPECT_NE(md_rows[code].name, nullptr) << insn_name[code];
      EXPECT_EQ(insn_operand_mode[code][0], mode) << insn_name[code];
    }
  // Guards against passing on empty tables, where the loop above would skip every entry.
  EXPECT_GT(entered, 0);
  for (int to = 0; to < MAX_MACHINE_MODE; ++to)
    for (int from = 0; from < MAX_MACHINE_MODE; ++from)
      for (int u = 0; u < 2; ++u) {
        // Both tables are indexed by result mode, then source mode, then signedness. Operand 0 is
        // the result and operand 1 the source, so the modes must agree in that order.
        for (int code : {extendtab[to][from][u], floattab[to][from][u]}) {
          if (code == NO_INSN_CODE) continue;
          EXPECT_NE(md_rows[code].name, nullptr) << insn_name[code];
          EXPECT_EQ(insn_operand_mode[code][0], to) << insn_name[code];
          EXPECT_EQ(insn_operand_mode[code][1], from) << insn_name[code];
        }
        // fixtrunctab takes the source mode as its first index, the reverse of the two tables
        // above. The loop variable named to is therefore the source mode here and from the result
        // mode, which is why the two expectations below are swapped.
        int fix = fixtrunctab[to][from][u];
        if (fix == NO_INSN_CODE) continue;
        EXPECT_NE(md_rows[fix].name, nullptr) << insn_name[fix];
        EXPECT_EQ(insn_operand_mode[fix][0], from) << insn_name[fix];
        EXPECT_EQ(insn_operand_mode[fix][1], to) << insn_name[fix];
      }
  // The tables outlive this test and the fixture does not rebuild them, so they are built again
  // for the default flags. Without this, later tests would see operations that are enabled just
  // for the 80387.
  target_flags = 0;
  init_optabs();
}

TEST_F(Md, DumpsPrintPatternNames) {
  rtx insn = emit_insn(set(si(0), gen_rtx(PLUS, SImode, si(0), cint(1))));
  // Recognition stores the code in the insn, and the dump takes the name from that stored code, so
  // this has to come before the printing.
  EXPECT_EQ(recog_memoized(insn), pattern("addsi3"));
  std::string printed = testing::printed_rtl(insn);
  EXPECT_NE(printed.find("{addsi3}"), std::string::npos) << printed;
}

// One body and the code it should match under the given target flags, with -1 for no match. The
// body is a function and not an rtx, so that it is built inside the running test, after the
// fixture has initialised the emitter and the loop has set the flags.
struct recog_case {
  const char *what;
  int flags;
  rtx (*body)();
  int code;
};

// A name with an offset, such as movsi-3 or beq+1, means the pattern that many places before or
// after the named one in the table. That is how unnamed patterns are addressed here, so adding or
// moving a pattern near a named one changes these expectations.
TEST_F(Md, RecognisesIntegerPatterns) {
  // Several cases share a body and differ in flags, which isolates the condition of a pattern from
  // its shape. Pushing ax matches three different patterns for 386, 486 and 486 with no-move, and
  // a push from memory on the 486 is refused unless no-move is set. Multiplying by 128 likewise
  // has a pattern of its own in each mode, apart from the one that takes 3.
  const recog_case cases[] = {
      {"push ax, 386", 0, [] { return set(push_mem(SImode), si(0)); }, pattern("movsi-3")},
      {"push ax, 486", MASK_486, [] { return set(push_mem(SImode), si(0)); }, pattern("movsi-2")},
      {"push ax, 486 no-move", MASK_486 | MASK_NO_MOVE, [] { return set(push_mem(SImode), si(0)); },
       pattern("movsi-1")},
      {"push memory, 486", MASK_486, [] { return set(push_mem(SImode), mem(SImode, si(1))); }, -1},
      {"push memory, 486 no-move", MASK_486 | MASK_NO_MOVE, [] { return set(push_mem(SImode), mem(SImode, si(1))); },
       pattern("movsi-1")},
      {"push byte register", 0, [] { return set(push_mem(QImode), reg(QImode, 1)); }, pattern("movqi-1")},
      {"push byte constant", 0, [] { return set(push_mem(QImode), cint(3)); }, pattern("movstricthi+2")},
      {"nop", 0, [] { return const0_rtx; }, pattern("nop")},
      {"test", 0, [] { return set(cc0_rtx, si(0)); }, pattern("tstsi_1")},
      {"test byte", 0, [] { return set(cc0_rtx, reg(QImode, 2)); }, pattern("tstqi_1")},
      {"compare", 0, [] { return set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, si(0), cint(5))); }, pattern("cmpsi_1")},
      {"compare two memories", 0,
       [] { return set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, mem(HImode, si(0)), mem(HImode, si(1)))); }, -1},
      {"move", 0, [] { return set(si(0), si(1)); }, pattern("movsi+1")},
      {"memory to memory", 0, [] { return set(mem(SImode, si(0)), mem(SImode, si(1))); }, -1},
      {"memory to memory, no-move", MASK_NO_MOVE, [] { return set(mem(SImode, si(0)), mem(SImode, si(1))); },
       pattern("movsi+1")},
      {"strict low byte", 0, [] { return set(gen_rtx(STRICT_LOW_PART, VOIDmode, reg(QImode, 0)), reg(QImode, 1)); },
       pattern("movstrictqi+1")},
      {"zero extend", 0, [] { return set(si(0), gen_rtx(ZERO_EXTEND, SImode, reg(QImode, 1))); },
       pattern("zero_extendqisi2")},
      {"add", 0, [] { return set(si(0), gen_rtx(PLUS, SImode, si(0), cint(1))); }, pattern("addsi3")},
      {"sub byte", 0, [] { return set(reg(QImode, 0), gen_rtx(MINUS, QImode, reg(QImode, 0), cint(1))); },
       pattern("subqi3")},
      {"multiply by 128", 0, [] { return set(si(0), gen_rtx(MULT, SImode, si(0), cint(128))); }, pattern("mulhi3+1")},
      {"halfword multiply by 128", 0,
       [] { return set(reg(HImode, 0), gen_rtx(MULT, HImode, reg(HImode, 0), cint(128))); }, pattern("subsf3+1")},
      {"halfword multiply by 3", 0, [] { return set(reg(HImode, 0), gen_rtx(MULT, HImode, reg(HImode, 0), cint(3))); },
       pattern("mulhi3")},
      {"multiply by 3", 0, [] { return set(si(0), gen_rtx(MULT, SImode, si(0), cint(3))); }, pattern("mulsi3")},
      {"wide multiply", 0,
       [] {
         // Both factors are zero-extended to DImode, so the product of two 32-bit values keeps all
         // 64 bits.
         return set(reg(DImode, 0), gen_rtx(MULT, DImode, gen_rtx(ZERO_EXTEND, DImode, si(0)),
                                            gen_rtx(ZERO_EXTEND, DImode, si(1))));
       },
       pattern("umulsidi3")},
      {"wide multiply off", MASK_NO_WIDE_MULTIPLY,
       [] {
         // The same body as the case before, so the -1 comes from the flag and not from the shape.
         return set(reg(DImode, 0), gen_rtx(MULT, DImode, gen_rtx(ZERO_EXTEND, DImode, si(0)),
                                            gen_rtx(ZERO_EXTEND, DImode, si(1))));
       },
       -1},
      {"divmod", 0,
       [] {
         // The dividend and divisor of the MOD must equal those of the DIV. The registers are
         // built separately for each set, and the match holds because they are compared by content
         // and not by address.
         return parallel(set(si(0), gen_rtx(DIV, SImode, si(0), si(3))),
                         set(si(1), gen_rtx(MOD, SImode, si(0), si(3))));
       },
       pattern("divmodsi4")},
      {"divmod with different inputs", 0,
       [] {
         // The DIV divides by register 3 and the MOD by register 2. One instruction yields both
         // results from a single divisor, so the pair must not be recognised.
         return parallel(set(si(0), gen_rtx(DIV, SImode, si(0), si(3))),
                         set(si(1), gen_rtx(MOD, SImode, si(0), si(2))));
       },
       -1},
      {"and", 0, [] { return set(si(0), gen_rtx(AND, SImode, si(1), cint(255))); }, pattern("andsi3")},
      {"shift right", 0, [] { return set(si(0), gen_rtx(LSHIFTRT, SImode, si(0), si(2))); }, pattern("lshrsi3")},
      {"rotate byte", 0, [] { return set(reg(QImode, 0), gen_rtx(ROTATERT, QImode, reg(QImode, 0), cint(1))); },
       pattern("rotrqi3")},
      {"64-bit shift by constant", 0,
       [] { return set(reg(DImode, 0), gen_rtx(ASHIFT, DImode, reg(DImode, 0), cint(40))); },
       pattern("ashldi3_const_int")},
      {"bit complement", 0,
       [] { return set(si(0), gen_rtx(XOR, SImode, gen_rtx(ASHIFT, SImode, cint(1), si(1)), si(0))); },
       pattern("rotrqi3+2")},
      {"bit complement, 486", MASK_486,
       [] { return set(si(0), gen_rtx(XOR, SImode, gen_rtx(ASHIFT, SImode, cint(1), si(1)), si(0))); }, -1},
      {"bit test by register", 0, [] { return set(cc0_rtx, gen_rtx(ZERO_EXTRACT, SImode, si(0), const1_rtx, si(1))); },
       pattern("seq-3")},
      {"bit test by constant", 0,
       [] { return set(cc0_rtx, gen_rtx(ZERO_EXTRACT, SImode, si(0), const1_rtx, cint(3))); }, pattern("seq-2")},
      {"set flag", 0, [] { return set(reg(QImode, 0), gen_rtx(GTU, QImode, cc0_rtx, const0_rtx)); }, pattern("sgtu+1")},
      {"branch", 0,
       [] {
         // The label stands in the arm taken when the condition holds. The next case puts it in
         // the other arm, which is a separate pattern that jumps when the condition fails.
         return set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cc0_test(EQ), gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()),
                                    pc_rtx));
       },
       pattern("beq+1")},
      {"inverted branch", 0,
       [] {
         return set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cc0_test(LTU), pc_rtx,
                                    gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx())));
       },
       pattern("jump-5")},
      {"jump", 0, [] { return set(pc_rtx, gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx())); }, pattern("jump")},
      {"indirect jump", 0, [] { return set(pc_rtx, si(0)); }, pattern("indirect_jump")},
      {"counter branch", 0,
       [] {
         // The condition tests the value after the decrement, and the second element stores that
         // same value. Both must name the same register for the two sets to form one instruction.
         rtx step = gen_rtx(PLUS, SImode, si(1), constm1_rtx);
         rtx cond = gen_rtx(GE, VOIDmode, step, const0_rtx);
         rtx jump = set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cond, gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()),
                                        pc_rtx));
         // The decrement is built anew instead of reusing step. The pattern still matches, since
         // the recogniser compares the structure of the two expressions.
         return parallel(jump, set(si(1), gen_rtx(PLUS, SImode, si(1), constm1_rtx)));
       },
       pattern("decrement_and_branch_until_zero+1")},
      {"counter branch on gt", 0,
       [] {
         // Identical to the case before except for GT in place of GE, which shows that the pattern
         // depends on the comparison code.
         rtx step = gen_rtx(PLUS, SImode, si(1), constm1_rtx);
         rtx cond = gen_rtx(GT, VOIDmode, step, const0_rtx);
         rtx jump = set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cond, gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()),
                                        pc_rtx));
         return parallel(jump, set(si(1), gen_rtx(PLUS, SImode, si(1), constm1_rtx)));
       },
       -1},
  };
  for (const recog_case &c : cases) {
    // Must precede both the building of the body and the recognition, since pattern conditions and
    // operand predicates read target_flags. The value left by the last case is cleared by the next
    // SetUp.
    target_flags = c.flags;
    EXPECT_EQ(recog_body(c.body()), c.code) << c.what;
  }
}

// A body may match a pattern in everything but its trailing scratch clobbers. Without a count
// pointer, recog reports that as no match; with one it returns the code and stores how many
// clobbers the caller must add. A double-word move lacks two, a double-word add one.
TEST_F(Md, MissingClobbersNeedACount) {
  rtx move = set(reg(DImode, 0), reg(DImode, 2));
  EXPECT_EQ(recog_body(move), -1);
  int count = 0;
  EXPECT_EQ(recog(move, nullptr, &count), pattern("movdi"));
  EXPECT_EQ(count, 2);

  rtx add = set(reg(DImode, 0), gen_rtx(PLUS, DImode, reg(DImode, 0), reg(DImode, 2)));
  // The count is cleared before each call, because recog writes it just when clobbers are missing.
  // A stale 2 from the move would otherwise look like a result for the add.
  count = 0;
  EXPECT_EQ(recog(add, nullptr, &count), pattern("adddi3"));
  EXPECT_EQ(count, 1);

  // The complete PARALLEL leaves the count alone.
  rtx full = parallel(add, gen_rtx(CLOBBER, VOIDmode, gen_rtx(SCRATCH, SImode)));
  count = 0;
  EXPECT_EQ(recog(full, nullptr, &count), pattern("adddi3"));
  EXPECT_EQ(count, 0);
}

TEST_F(Md, ReturnNeedsASimpleEpilogue) {
  // Before reload the epilogue is never known to be simple; after it, a
  // function without a frame pointer needs no restoring of registers.
  EXPECT_EQ(recog_body(gen_return()), -1);
  // The condition of the return pattern reads this flag, so the same body changes from
  // unrecognised to recognised without being rebuilt.
  reload_completed = 1;
  frame_pointer_needed = 0;
  EXPECT_EQ(recog_body(gen_return()), pattern("return"));
  reload_completed = 0;
  rtx blockage = gen_blockage();
  EXPECT_EQ(recog_body(blockage), pattern("blockage"));
  // An empty template prints no instruction. The pattern matters through its place in the insn
  // stream and not through any text.
  EXPECT_STREQ(insn_template[pattern("blockage")], "");
  // The same kind of expression with another number. The number is part of the match, so other
  // volatile operations are not mistaken for a blockage.
  EXPECT_EQ(recog_body(gen_rtx(UNSPEC_VOLATILE, VOIDmode, gen_rtvec(1, const0_rtx), 1)), -1);
  // Generators in the table are called with eight arguments whatever the pattern uses; the surplus
  // ones are null.
  EXPECT_EQ(recog_body(insn_gen_function[pattern("blockage")](nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                              nullptr, nullptr)),
            pattern("blockage"));
}

// Shows the steps a caller takes when recog reports missing clobbers: allocate a PARALLEL with one
// slot more than the count, put the original set in slot 0, and let add_clobbers fill the rest.
// For movdi that means three slots, with the clobbers in 1 and 2.
TEST_F(Md, AddClobbersCompletesTheParallel) {
  rtx move = set(reg(DImode, 0), reg(DImode, 2));
  int count = 0;
  ASSERT_EQ(recog(move, nullptr, &count), pattern("movdi"));
  // add_clobbers stores into slots that already exist, so the vector must be allocated at its full
  // length here.
  rtx full = gen_rtx(PARALLEL, VOIDmode, rtvec_alloc(1 + count));
  XVECEXP(full, 0, 0) = move;
  add_clobbers(full, pattern("movdi"));
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(GET_CODE(XVECEXP(full, 0, i)), CLOBBER);
    EXPECT_EQ(GET_MODE(XEXP(XVECEXP(full, 0, i), 0)), SImode);
  }
  EXPECT_EQ(recog_body(full), pattern("movdi"));
}

// recog_memoized looks at the pattern again just when the stored code is negative. Code that edits
// an insn in place must therefore set INSN_CODE to -1, or the old code stays attached to the new
// body, as the second check demonstrates.
TEST_F(Md, RecogMemoizedCachesTheCode) {
  rtx insn = emit_insn(set(si(0), si(1)));
  EXPECT_EQ(recog_memoized(insn), pattern("movsi+1"));
  PATTERN(insn) = const0_rtx;  // changed without resetting the code
  EXPECT_EQ(recog_memoized(insn), pattern("movsi+1"));
  INSN_CODE(insn) = -1;
  EXPECT_EQ(recog_memoized(insn), pattern("nop"));
}

TEST_F(Md, ExtractRecordsOperandsDupsAndBranchLabels) {
  rtx label = gen_label_rtx();
  rtx jump = emit_jump_insn(
      set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cc0_test(NE), gen_rtx(LABEL_REF, VOIDmode, label), pc_rtx)));
  ASSERT_EQ(recog_memoized(jump), pattern("bne+1"));
  insn_extract(jump);
  // The operand is the label itself and not the LABEL_REF around it.
  EXPECT_EQ(recog_operand[0], label);

  rtx divisor = si(3);
  // The same divisor object occurs in both sets, yet each occurrence has its own location. The
  // extractor records the first as operand 2 and the second as a duplicate.
  rtx body = parallel(set(si(0), gen_rtx(DIV, SImode, si(0), divisor)),
                      set(si(1), gen_rtx(MOD, SImode, si(0), divisor)));
  rtx insn = emit_insn(body);
  ASSERT_EQ(recog_memoized(insn), pattern("divmodsi4"));
  insn_extract(insn);
  rtx mod = SET_SRC(XVECEXP(body, 0, 1));
  // The recorded locations point into the insn, so storing through one changes the insn itself. A
  // pass that replaces an operand this way has to update its duplicates too.
  EXPECT_EQ(recog_operand_loc[2], &XEXP(SET_SRC(XVECEXP(body, 0, 0)), 1));
  EXPECT_EQ(recog_operand_loc[3], &SET_DEST(XVECEXP(body, 0, 1)));
  // Duplicates are kept in a list of their own: each entry has the place of the repeat and the
  // number of the operand it repeats. Here entry 0 repeats the dividend, operand 1, and entry 1
  // the divisor, operand 2.
  EXPECT_EQ(recog_dup_loc[0], &XEXP(mod, 0));
  EXPECT_EQ(recog_dup_num[0], 1);
  EXPECT_EQ(recog_dup_loc[1], &XEXP(mod, 1));
  EXPECT_EQ(recog_dup_num[1], 2);
}

TEST_F(Md, ExtractOfUnrecognisedInsnIsFatal) {
  // An unsigned division without the matching UMOD set has no pattern, which gives an insn with
  // code -1.
  rtx insn = emit_insn(set(si(0), gen_rtx(UDIV, SImode, si(0), si(1))));
  EXPECT_EQ(recog_memoized(insn), -1);
  // The fatal error happens in a child process, so the test program itself goes on.
  EXPECT_DEATH(insn_extract(insn), "internal error--unrecognizable insn:");
}

TEST_F(Md, Predicates) {
  rtx vmem = mem(SImode, si(1));
  set_rtx_flag(vmem, RTX_V_FLAG, true);
  EXPECT_TRUE(general_operand(vmem, SImode));
  // From here until init_recog, volatile memory is refused even though its mode and address are
  // valid.
  init_recog_no_volatile();
  EXPECT_FALSE(general_operand(vmem, SImode));
  init_recog();
  EXPECT_TRUE(general_operand(cint(5), SImode));
  EXPECT_FALSE(general_operand(cint(5), SFmode));  // VOIDmode constant, non-integer mode
  EXPECT_FALSE(general_operand(reg(SImode, 8), HImode));
  EXPECT_TRUE(register_operand(reg(SImode, 30), SImode));
  EXPECT_FALSE(register_operand(reg(SImode, 30), HImode));
  EXPECT_TRUE(scratch_operand(gen_rtx(SCRATCH, SImode), SImode));
  // A pseudo of the right mode does not count as a scratch, unlike the SCRATCH expression above.
  EXPECT_FALSE(scratch_operand(reg(SImode, 30), SImode));
  EXPECT_TRUE(push_operand(push_mem(SImode), SImode));
  EXPECT_FALSE(nonimmediate_operand(cint(1), SImode));
  EXPECT_TRUE(nonmemory_operand(cint(1), SImode));
  EXPECT_FALSE(nonmemory_operand(vmem, SImode));
  EXPECT_TRUE(arithmetic_comparison_operator(gen_rtx(GE, VOIDmode, si(0), const0_rtx), VOIDmode));
  // LE is refused although GE is accepted. GT and LE are also the conditions that get no output
  // when the overflow flag is unusable, as BranchesFollowThePreviousFlags checks.
  EXPECT_FALSE(arithmetic_comparison_operator(gen_rtx(LE, VOIDmode, si(0), const0_rtx), VOIDmode));
  EXPECT_EQ(mode_dependent_address_p(gen_rtx(POST_INC, SImode, si(0))), 1);
  EXPECT_EQ(mode_dependent_address_p(gen_rtx(PRE_DEC, SImode, si(0))), 0);
  // With -fpic a symbol is no longer an acceptable constant.
  rtx sym = gen_rtx(SYMBOL_REF, SImode, "x");
  EXPECT_TRUE(immediate_operand(sym, SImode));
  flag_pic = 1;
  EXPECT_FALSE(immediate_operand(sym, SImode));
}

// A last argument of 0 makes validate_change test the new insn at once. With 1 the change is
// stored and queued, and true means no more than that; apply_change_group then decides for the
// whole queue.
TEST_F(Md, ChangeGroupsKeepOrUndoEverything) {
  rtx insn = emit_insn(set(si(0), gen_rtx(PLUS, SImode, si(0), si(1))));
  ASSERT_EQ(recog_memoized(insn), pattern("addsi3"));
  rtx plus = SET_SRC(PATTERN(insn));
  rtx old = XEXP(plus, 1);
  // A constant in place of the register still matches addsi3.
  EXPECT_TRUE(validate_change(insn, &XEXP(plus, 1), cint(4), 0));
  EXPECT_EQ(INSN_CODE(insn), pattern("addsi3"));
  // A group with one bad change is undone as a whole.
  EXPECT_TRUE(validate_change(insn, &XEXP(plus, 1), old, 1));
  // An HImode destination for an SImode sum fits no pattern. The call still returns true, as the
  // check is put off until the group is applied.
  EXPECT_TRUE(validate_change(insn, &SET_DEST(PATTERN(insn)), reg(HImode, 0), 1));
  EXPECT_EQ(num_validated_changes(), 2);
  EXPECT_FALSE(apply_change_group());
  EXPECT_EQ(num_validated_changes(), 0);
  // Undoing returns to the state before the group and not to the original insn: the operand is the
  // constant 4 from the first, separately accepted change, not the register held in old.
  EXPECT_EQ(INTVAL(XEXP(plus, 1)), 4);
  EXPECT_EQ(GET_MODE(SET_DEST(PATTERN(insn))), SImode);
  EXPECT_EQ(INSN_CODE(insn), pattern("addsi3"));
}

TEST_F(Md, SingleUseAndReplacement) {
  // The condition code is used by the very next insn.
  rtx cmp = emit_insn(set(cc0_rtx, si(0)));
  rtx user = emit_jump_insn(
      set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cc0_test(EQ), gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()), pc_rtx)));
  rtx found = nullptr;
  // The result is the address of the expression that contains the use, here the EQ comparison and
  // not the cc0 inside it. The third argument receives the insn where that use was found.
  rtx *use = find_single_use(cc0_rtx, cmp, &found);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(found, user);
  EXPECT_EQ(GET_CODE(*use), EQ);
  // Two uses of a register in one expression: no single use.
  rtx x = si(30);
  rtx body = set(si(0), gen_rtx(PLUS, SImode, x, x));
  EXPECT_EQ(find_single_use_1(x, &SET_SRC(body)), nullptr);
  rtx once = set(si(0), gen_rtx(PLUS, SImode, x, si(1)));
  // Again the enclosing expression is reported: x sits inside the PLUS, so the answer is the place
  // that holds the PLUS.
  EXPECT_EQ(find_single_use_1(x, &SET_SRC(once)), &SET_SRC(once));

  // Replacing a register by a constant keeps a recognisable insn.
  rtx insn = emit_insn(set(si(0), gen_rtx(PLUS, SImode, si(0), si(31))));
  ASSERT_EQ(recog_memoized(insn), pattern("addsi3"));
  // The register passed in is a new object, so occurrences are found by comparing registers and
  // not addresses. The old operand becomes the constant 9 and the insn still matches addsi3.
  EXPECT_TRUE(validate_replace_rtx(si(31), cint(9), insn));
  EXPECT_EQ(INTVAL(XEXP(SET_SRC(PATTERN(insn)), 1)), 9);
  // A replacement no pattern accepts is undone.
  EXPECT_FALSE(validate_replace_rtx(si(0), reg(HImode, 2), insn));
  EXPECT_EQ(REGNO(SET_DEST(PATTERN(insn))), 0);
}

// Prepares the global operand arrays that constrain_operands reads, so it must run right before
// each check. A failed ASSERT here returns from this helper alone; the calling test continues.
void extract_body(rtx body) {
  rtx insn = emit_insn(body);
  ASSERT_GE(recog_memoized(insn), 0);
  insn_extract(insn);
}

// The second argument asks for the strict check that applies after register allocation. On success
// which_alternative holds the first alternative that all operands satisfy; for addsi3 a register
// destination gives 0 and a memory destination gives 1.
TEST_F(Md, ConstraintAlternatives) {
  extract_body(set(si(0), gen_rtx(PLUS, SImode, si(0), cint(1))));
  EXPECT_TRUE(constrain_operands(pattern("addsi3"), 1));
  EXPECT_EQ(which_alternative, 0);

  rtx m = mem(SImode, si(3));
  // The same memory expression is source and destination, as an alternative that updates its
  // operand in place requires.
  extract_body(set(m, gen_rtx(PLUS, SImode, m, cint(1))));
  EXPECT_TRUE(constrain_operands(pattern("addsi3"), 1));
  EXPECT_EQ(which_alternative, 1);

  // A pseudo satisfies every register letter before allocation, none after.
  extract_body(set(reg(QImode, 40), gen_rtx(MINUS, QImode, reg(QImode, 40), reg(QImode, 41))));
  EXPECT_TRUE(constrain_operands(pattern("subqi3"), 0));
  EXPECT_FALSE(constrain_operands(pattern("subqi3"), 1));

  // "cI": a count of 31 or cl, never -1 or 32; "M" 0 to 3.
  for (int count : {31, -1, 32}) {
    extract_body(set(reg(QImode, 0), gen_rtx(ASHIFT, QImode, reg(QImode, 0), cint(count))));
    EXPECT_EQ(constrain_operands(pattern("ashlqi3"), 1), count == 31) << count;
  }
  extract_body(set(reg(QImode, 0), gen_rtx(ASHIFT, QImode, reg(QImode, 0), reg(QImode, 2))));
  EXPECT_TRUE(constrain_operands(pattern("ashlqi3"), 1));
  extract_body(set(reg(QImode, 0), gen_rtx(ASHIFT, QImode, reg(QImode, 0), reg(QImode, 1))));
  EXPECT_FALSE(constrain_operands(pattern("ashlqi3"), 1));

  // The bit store has an operand that does not occur in its shape.
  extract_body(set(gen_rtx(ZERO_EXTRACT, SImode, si(0), const1_rtx, si(1)), const1_rtx));
  EXPECT_TRUE(constrain_operands(pattern("rotrqi3+1"), 1));
  EXPECT_EQ(recog_operand[1], const0_rtx);

  // A byte operation in si fails "q".
  extract_body(set(reg(QImode, 4), gen_rtx(NEG, QImode, reg(QImode, 4))));
  EXPECT_FALSE(constrain_operands(pattern("negqi2"), 1));

  // No operands: satisfied without touching which_alternative.
  which_alternative = 7;
  EXPECT_TRUE(constrain_operands(pattern("jump"), 1));
  EXPECT_EQ(which_alternative, 7);
}

TEST_F(Md, RegisterClassesOfLetters) {
  // "f" names no register without the 80387 bits.
  EXPECT_FALSE(reg_fits_class_p(reg(SFmode, 8), NO_REGS, 0, SFmode));
  // A DImode value in register 0 fills ax and dx, which are exactly the class. Starting at
  // register 1 it would fill dx and cx, and cx lies outside, so every register of a multiword
  // value must belong to the class.
  EXPECT_TRUE(reg_fits_class_p(reg(DImode, 0), AD_REGS, 0, DImode));
  EXPECT_FALSE(reg_fits_class_p(reg(DImode, 1), AD_REGS, 0, DImode));
  EXPECT_FALSE(reg_fits_class_p(reg(SImode, 30), GENERAL_REGS, 0, SImode));
}

TEST_F(Md, AsmOperandCounts) {
  // An asm with several outputs has one SET per output, and all of them must refer to this one
  // input vector. The identity of the vector is what ties the sets together.
  rtvec inputs = gen_rtvec(1, si(2));
  rtvec input_constraints = gen_rtvec(1, gen_rtx(ASM_INPUT, SImode, "r"));
  auto asmop = [&](rtvec in) {
    return gen_rtx(ASM_OPERANDS, VOIDmode, "insn %0", "=r", 0, in, input_constraints, "f.c", 1);
  };
  rtx shared = gen_rtx(PARALLEL, VOIDmode,
                       gen_rtvec(3, set(si(0), asmop(inputs)), set(si(1), asmop(inputs)),
                                 gen_rtx(CLOBBER, VOIDmode, si(3))));
  // Two outputs and one shared input make three operands; the clobber is not counted.
  EXPECT_EQ(asm_noperands(shared), 3);
  // The second set gets an input vector with equal contents but its own identity, so the two do
  // not form a single asm and the count is -1.
  rtx apart = gen_rtx(PARALLEL, VOIDmode,
                      gen_rtvec(2, set(si(0), asmop(inputs)), set(si(1), asmop(gen_rtvec(1, si(2))))));
  EXPECT_EQ(asm_noperands(apart), -1);
  EXPECT_EQ(asm_noperands(set(si(0), si(1))), -1);

  // Sized by the count of three found above. Outputs come first and inputs after them, so slot 1
  // is the second output and slot 2 the input with constraint "r". The null arguments are results
  // this caller does not want.
  rtx ops[3];
  const char *cons[3];
  EXPECT_STREQ(decode_asm_operands(shared, ops, nullptr, cons, nullptr), "insn %0");
  EXPECT_EQ(ops[1], SET_DEST(XVECEXP(shared, 0, 1)));
  EXPECT_STREQ(cons[2], "r");
  EXPECT_TRUE(check_asm_operands(shared));
}

// Output function of a pattern for a body built by hand.
std::string output_of(rtx body, rtx *ops_out = nullptr) {
  rtx insn = emit_insn(body);
  int code = recog_memoized(insn);
  // Returned as text so that a failing table case shows it beside the expected template and the
  // remaining cases still run.
  if (code < 0) return "<unrecognised>";
  insn_extract(insn);
  // A pattern has either a fixed template or a function that chooses one. Such a function may
  // print earlier instructions itself and may replace entries of recog_operand, so the returned
  // text applies to the operands as they are afterwards.
  const char *t = insn_template[code] ? insn_template[code] : insn_outfun[code](recog_operand, insn);
  // Copied after the output function has run, so that the caller sees the operands it rewrote.
  if (ops_out)
    for (int i = 0; i < MAX_RECOG_OPERANDS; ++i) ops_out[i] = recog_operand[i];
  // A null result means the pattern has no instruction for the present flags. It is turned into a
  // marker, because a std::string must not be built from a null pointer.
  return t ? t : "<null>";
}

// The text is the template before operands are substituted, so markers such as %L0 are compared
// literally.
struct output_case {
  const char *what;
  int flags;
  rtx (*body)();
  const char *text;
};

TEST_F(Md, OutputTemplates) {
  // Many cases show a shorter form chosen from the operand values. Adding 0x300 leaves the low
  // byte of ax alone, so a byte add to ah is enough. An AND with -256 clears the low byte and
  // becomes a byte move for dx, but stays a long AND for si, which has no byte register. A test of
  // 4 bits from bit 8 covers the mask 0xf00, which lies within ah.
  const output_case cases[] = {
      {"test register", 0, [] { return set(cc0_rtx, si(0)); }, "test%L0 %0,%0"},
      {"test memory", 0, [] { return set(cc0_rtx, mem(HImode, si(1))); }, "cmp%W0 %1,%0"},
      {"compare register with memory", 0,
       [] { return set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, si(0), mem(SImode, si(1)))); }, "cmp%L0 %0,%1"},
      {"compare with constant", 0, [] { return set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, si(0), cint(3))); },
       "cmp%L0 %1,%0"},
      {"clear register", 0, [] { return set(si(0), const0_rtx); }, "xor%L0 %0,%0"},
      {"clear memory", 0, [] { return set(mem(SImode, si(1)), const0_rtx); }, "mov%L0 %1,%0"},
      {"pic static goes to movsi_lea", 0,
       [] {
         // Set inside the builder, after the loop has cleared flag_pic for this case. It stays set
         // through recognition and output, and the next round clears it again.
         flag_pic = 1;
         rtx x = gen_rtx(SYMBOL_REF, SImode, "x");
         set_rtx_flag(x, RTX_V_FLAG, true);  // the local mark
         return set(si(0), gen_rtx(PLUS, SImode, si(3), x));
       },
       "lea%L0 %a1,%0"},
      {"halfword register copy", 0, [] { return set(reg(HImode, 0), reg(HImode, 1)); }, "mov%L0 %k1,%k0"},
      {"halfword constant", 0, [] { return set(reg(HImode, 0), cint(7)); }, "mov%L0 %1,%k0"},
      {"byte from si", 0, [] { return set(reg(QImode, 0), reg(QImode, 4)); }, "mov%L0 %k1,%k0"},
      {"byte copy", 0, [] { return set(reg(QImode, 0), reg(QImode, 1)); }, "mov%B0 %1,%0"},
      {"push byte", 0, [] { return set(push_mem(QImode), reg(QImode, 1)); }, "push%W0 %1"},
      {"zero extend other register", 0, [] { return set(si(0), gen_rtx(ZERO_EXTEND, SImode, reg(HImode, 1))); },
       "movz%W0%L0 %1,%0"},
      {"cwtl", 0, [] { return set(si(0), gen_rtx(SIGN_EXTEND, SImode, reg(HImode, 0))); }, "cwtl"},
      {"cltd", 0, [] { return set(reg(DImode, 0), gen_rtx(SIGN_EXTEND, DImode, si(0))); }, "cltd"},
      {"lea", 0, [] { return set(si(0), gen_rtx(PLUS, SImode, si(1), si(2))); }, "lea%L0 %a1,%0"},
      {"add to first source", 0, [] { return set(si(0), gen_rtx(PLUS, SImode, si(1), si(0))); }, "add%L0 %1,%0"},
      {"increment", 0, [] { return set(si(0), gen_rtx(PLUS, SImode, si(0), cint(1))); }, "inc%L0 %0"},
      {"decrement", 0, [] { return set(si(0), gen_rtx(PLUS, SImode, si(0), cint(-1))); }, "dec%L0 %0"},
      {"add to ah", 0, [] { return set(reg(HImode, 0), gen_rtx(PLUS, HImode, reg(HImode, 0), cint(0x300))); },
       "add%B0 %2,%h0"},
      {"increment ah", 0, [] { return set(reg(HImode, 0), gen_rtx(PLUS, HImode, reg(HImode, 0), cint(0x100))); },
       "inc%B0 %h0"},
      {"two-operand imul", 0, [] { return set(si(0), gen_rtx(MULT, SImode, si(0), si(1))); }, "imul%L0 %2,%0"},
      {"three-operand imul", 0, [] { return set(si(0), gen_rtx(MULT, SImode, si(1), cint(3))); },
       "imul%L0 %2,%1,%0"},
      {"and 0xff into other register", 0, [] { return set(si(0), gen_rtx(AND, SImode, si(1), cint(0xff))); },
       "movz%B0%L0 %b1,%0"},
      {"and 0xff in place, 486", MASK_486, [] { return set(si(1), gen_rtx(AND, SImode, si(1), cint(0xff))); },
       "and%L0 %2,%0"},
      {"and clearing low byte", 0, [] { return set(si(1), gen_rtx(AND, SImode, si(1), cint(-256))); },
       "mov%B0 %2,%b0"},
      {"and clearing low byte of si", 0, [] { return set(si(4), gen_rtx(AND, SImode, si(4), cint(-256))); },
       "and%L0 %2,%0"},
      {"or 0x4000 into memory", 0,
       [] { rtx m = mem(SImode, si(1)); return set(m, gen_rtx(IOR, SImode, m, cint(0x4000))); }, "or%L0 %2,%0"},
      {"or 0x40 into memory", 0,
       [] { rtx m = mem(SImode, si(1)); return set(m, gen_rtx(IOR, SImode, m, cint(0x40))); }, "or%B0 %2,%b0"},
      {"xor 0xff", 0, [] { return set(si(0), gen_rtx(XOR, SImode, si(0), cint(0xff))); }, "not%B0 %b0"},
      {"xor 0xff on volatile memory", 0,
       [] {
         rtx m = mem(SImode, si(1));
         // The mark alone separates this case from the one before: a volatile operand keeps its
         // long access and is not narrowed to a byte NOT.
         set_rtx_flag(m, RTX_V_FLAG, true);
         return set(m, gen_rtx(XOR, SImode, m, cint(0xff)));
       },
       "xor%L0 %2,%0"},
      {"shift by cl", 0, [] { return set(si(0), gen_rtx(ASHIFTRT, SImode, si(0), si(2))); },
       "sar%L0 %b2,%0"},
      {"rotate halfword by constant", 0, [] { return set(reg(HImode, 0), gen_rtx(ROTATERT, HImode, reg(HImode, 0), cint(3))); },
       "ror%W0 %2,%0"},
      {"shift left by one in a register", 0, [] { return set(si(0), gen_rtx(ASHIFT, SImode, si(0), cint(1))); },
       "add%L0 %0,%0"},
      {"shift left by one in memory", 0,
       [] { rtx m = mem(SImode, si(1)); return set(m, gen_rtx(ASHIFT, SImode, m, cint(1))); }, "sal%L0 %2,%0"},
      {"shift into another register", 0, [] { return set(si(0), gen_rtx(ASHIFT, SImode, si(1), cint(2))); },
       "lea%L0 %a1,%0"},
      {"bit test of ah", 0, [] { return set(cc0_rtx, gen_rtx(ZERO_EXTRACT, SImode, si(0), cint(4), cint(8))); },
       "test%B0 %1,%h0"},
      {"bit test of si", 0, [] { return set(cc0_rtx, gen_rtx(ZERO_EXTRACT, SImode, si(4), cint(4), cint(8))); },
       "test%L0 %1,%0"},
      {"bit test by register", 0, [] { return set(cc0_rtx, gen_rtx(ZERO_EXTRACT, SImode, si(0), const1_rtx, si(1))); },
       "bt%L0 %1,%0"},
      {"and-test of ah", 0, [] { return set(cc0_rtx, gen_rtx(AND, SImode, si(0), cint(0x300))); }, "test%B0 %1,%h0"},
      {"and-test of si", 0, [] { return set(cc0_rtx, gen_rtx(AND, SImode, si(4), cint(0x300))); }, "test%L0 %1,%0"},
      {"and-test of two registers", 0, [] { return set(cc0_rtx, gen_rtx(AND, HImode, reg(HImode, 0), reg(HImode, 1))); },
       "test%W1 %0,%1"},
      {"unsigned set flag", 0, [] { return set(reg(QImode, 0), gen_rtx(LEU, QImode, cc0_rtx, const0_rtx)); },
       "setbe %0"},
  };
  for (const output_case &c : cases) {
    target_flags = c.flags;
    flag_pic = 0;
    // Output functions write cc_status, so it is emptied for each case to keep one case from
    // affecting the next.
    cc_status = {};
    EXPECT_EQ(output_of(c.body()), c.text) << c.what;
  }
}

TEST_F(Md, AndTestOfAMemoryByte) {
  rtx ops[MAX_RECOG_OPERANDS];
  // 0x30000 has its bits in byte 2 of the word. The test therefore shrinks to one byte at address
  // + 2 with the constant 0x30000 >> 16 = 3, and both operands are rewritten to say so.
  EXPECT_EQ(output_of(set(cc0_rtx, gen_rtx(AND, SImode, mem(SImode, si(1)), cint(0x30000))), ops), "test%B0 %1,%b0");
  EXPECT_EQ(INTVAL(ops[1]), 3);
  ASSERT_EQ(GET_CODE(XEXP(ops[0], 0)), PLUS);
  EXPECT_EQ(INTVAL(XEXP(XEXP(ops[0], 0), 1)), 2);
  EXPECT_EQ(cc_status.flags, CC_VALUE_NOT_NEGATIVE);
  // The sign byte is tested without claiming a non-negative value.
  cc_status = {};
  // Bit 30 lies in byte 3, the top byte of the word, so this is again a byte test.
  EXPECT_EQ(output_of(set(cc0_rtx, gen_rtx(AND, SImode, mem(SImode, si(1)), cint(0x40000000))), ops), "test%B0 %1,%b0");
  EXPECT_EQ(cc_status.flags, 0);
}

TEST_F(Md, FindFirstSetNumbersItsLabels) {
  // The counter runs on across insns to keep the labels in one assembler file distinct. It is set
  // to 0 here because the expected text below contains its value.
  ffssi_label_number = 0;
  // The pattern computes ffs(x) - 1, which for a nonzero x is the bit index that bsf delivers. For
  // x = 0 the value must be 0 - 1 = -1; bsf sets the zero flag in that case, the jnz falls through
  // and the movl supplies the -1.
  rtx body = set(si(0), gen_rtx(PLUS, SImode, gen_rtx(FFS, SImode, si(1)), constm1_rtx));
  EXPECT_EQ(output_of(body), "");
  EXPECT_EQ(output_of(copy_rtx(body)), "");
  EXPECT_EQ(printed(), (std::vector<std::string>{"bsfl %edx,%eax", "jnz LFFSSI0", "movl $-1,%eax", "LFFSSI0:",
                                               "bsfl %edx,%eax", "jnz LFFSSI1", "movl $-1,%eax", "LFFSSI1:"}));
}

TEST_F(Md, BlockMoveByLength) {
  // Builds the move with its length and alignment as USE elements and with cx, di and si
  // clobbered, since the string instructions change all three.
  auto block_move = [](int length) {
    clear_printed();
    rtx body = gen_rtx(PARALLEL, VOIDmode,
                       gen_rtvec(6, set(mem(BLKmode, si(5)), mem(BLKmode, si(4))), gen_rtx(USE, VOIDmode, cint(length)),
                                 gen_rtx(USE, VOIDmode, cint(4)), gen_rtx(CLOBBER, VOIDmode, si(2)),
                                 gen_rtx(CLOBBER, VOIDmode, si(5)), gen_rtx(CLOBBER, VOIDmode, si(4))));
    EXPECT_EQ(output_of(body), "");
    return printed();
  };
  // 7 bytes are 1 long, 1 word and 1 byte. With 3 bytes there is no whole long, so the count and
  // the rep drop out, and 8 bytes leave no remainder after 2 longs.
  EXPECT_EQ(block_move(7), (std::vector<std::string>{"cld", "movl $1,%ecx", "rep", "movsl", "movsw", "movsb"}));
  EXPECT_EQ(block_move(3), (std::vector<std::string>{"cld", "movsw", "movsb"}));
  EXPECT_EQ(block_move(8), (std::vector<std::string>{"cld", "movl $2,%ecx", "rep", "movsl"}));
}

TEST_F(Md, Calls) {
  rtx fn = mem(QImode, gen_rtx(SYMBOL_REF, SImode, "f"));
  EXPECT_EQ(output_of(gen_rtx(CALL, VOIDmode, fn, cint(8))), "call %P0");
  rtx ops[MAX_RECOG_OPERANDS];
  // For an address in a register the output function replaces the memory operand by the bare
  // register and prints an indirect call.
  EXPECT_EQ(output_of(gen_rtx(CALL, VOIDmode, mem(QImode, si(0)), cint(0)), ops), "call %*%0");
  EXPECT_EQ(ops[0], recog_operand[0]);
  EXPECT_EQ(GET_CODE(ops[0]), REG);
  // A popping call with a value prints the call itself.
  rtx body = parallel(set(si(0), gen_rtx(CALL, VOIDmode, fn, cint(8))),
                      set(si(7), gen_rtx(PLUS, SImode, si(7), cint(8))));
  EXPECT_EQ(output_of(body), "");
  EXPECT_EQ(printed(), (std::vector<std::string>{"call f"}));
  // A function address the call operand refuses is loaded into a register.
  rtx seq = gen_call(mem(QImode, mem(SImode, si(1))), cint(0));
  ASSERT_EQ(GET_CODE(seq), SEQUENCE);
  rtx call = XVECEXP(seq, 0, XVECLEN(seq, 0) - 1);
  EXPECT_EQ(GET_CODE(call), CALL_INSN);
  EXPECT_EQ(recog_memoized(call), pattern("call+1"));
}

TEST_F(Md, ComparesWithSwappedOperandsMarkTheFlags) {
  // With the memory operand second, the instruction is written in the opposite operand order from
  // the constant case in OutputTemplates. The flags then describe the reversed comparison, and the
  // status must say so or a later branch would test the wrong direction.
  EXPECT_EQ(output_of(set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, si(0), mem(SImode, si(1))))), "cmp%L0 %0,%1");
  EXPECT_EQ(cc_status.flags & CC_OPERANDS_SWAPPED, CC_OPERANDS_SWAPPED);
}

TEST_F(Md, AddressComputationClearsTheFlags) {
  cc_status.flags = CC_OVERFLOW_UNUSABLE;
  // The recorded value is register 0, which the instruction below overwrites. Keeping the record
  // would let a later compare of register 0 be taken as already done.
  cc_status.value1 = si(0);
  EXPECT_EQ(output_of(set(si(0), gen_rtx(PLUS, SImode, si(1), si(2)))), "lea%L0 %a1,%0");
  EXPECT_EQ(cc_status.flags, 0);
  EXPECT_EQ(cc_status.value1, nullptr);
}

rtx branch(rtx_code c) {
  return set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cc0_test(c), gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()), pc_rtx));
}
// The counterpart of branch: the label is in the else arm, so the jump is taken when the condition
// is false.
rtx inverted(rtx_code c) {
  return set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cc0_test(c), pc_rtx, gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx())));
}

TEST_F(Md, BranchesFollowThePreviousFlags) {
  // prev_flags stands for what the preceding compare or test left behind, and the same condition
  // needs different jumps accordingly. If zero is kept in the inverted carry, EQ becomes jnc and
  // its inverse jc. Without a usable overflow flag, LT can rely on the sign alone, but GT has no
  // single jump and gives null.
  struct {
    rtx (*make)(rtx_code);
    rtx_code cond;
    int prev_flags;
    int target;
    const char *text;
  } cases[] = {
      {branch, EQ, 0, 0, "je %l0"},
      {branch, EQ, CC_ZERO_IN_NOT_CARRY, 0, "jnc %l0"},
      {branch, GT, CC_OVERFLOW_UNUSABLE, 0, "<null>"},
      {branch, LT, CC_OVERFLOW_UNUSABLE, 0, "js %l0"},
      {branch, GT, CC_FROM_80387, 0, "ja %l0"},
      {branch, GT, CC_FROM_80387, MASK_IEEE_FP, "je %l0"},
      {branch, GTU, CC_OVERFLOW_UNUSABLE, 0, "ja %l0"},
      {inverted, LE, 0, 0, "jg %l0"},
      {inverted, GE, CC_OVERFLOW_UNUSABLE, 0, "js %l0"},
      {inverted, EQ, CC_ZERO_IN_NOT_CARRY, 0, "jc %l0"},
  };
  for (const auto &c : cases) {
    target_flags = c.target;
    // Assigned directly because no compare insn is output before the branch in this test.
    cc_prev_status.flags = c.prev_flags;
    EXPECT_EQ(output_of(c.make(c.cond)), c.text) << GET_RTX_NAME(c.cond) << " " << c.prev_flags;
  }
  cc_prev_status.flags = CC_OVERFLOW_UNUSABLE;
  // Set-flag patterns follow the same rule as branches: LE needs the overflow flag, so there is no
  // instruction for it here.
  EXPECT_EQ(output_of(set(reg(QImode, 0), gen_rtx(LE, QImode, cc0_rtx, const0_rtx))), "<null>");
  cc_prev_status.flags = 0;
  EXPECT_EQ(output_of(set(reg(QImode, 0), gen_rtx(GE, QImode, cc0_rtx, const0_rtx))), "setge %0");
}

TEST_F(Md, SequencesPrintEarlierInstructions) {
  // 32-bit signed division sign-extends first; unsigned clears edx.
  EXPECT_EQ(output_of(parallel(set(si(0), gen_rtx(DIV, SImode, si(0), si(3))),
                               set(si(1), gen_rtx(MOD, SImode, si(0), si(3))))),
            "idiv%L0 %2");
  EXPECT_EQ(output_of(parallel(set(si(0), gen_rtx(UDIV, SImode, si(0), si(3))),
                               set(si(1), gen_rtx(UMOD, SImode, si(0), si(3))))),
            "div%L0 %2");
  // Both preparations were printed by the output functions themselves, while the divisions came
  // back as templates. The high word in edx must be ready before either divide runs.
  EXPECT_EQ(printed(), (std::vector<std::string>{"cltd", "xorl %edx,%edx"}));

  // 64-bit shift left by 32, by 40, and arithmetic right by 63.
  clear_printed();
  // A shift by 32 moves the low word into the high one and clears the low word. A count of 40 does
  // the same and then shifts the high word by the remaining 8.
  EXPECT_EQ(output_of(set(reg(DImode, 0), gen_rtx(ASHIFT, DImode, reg(DImode, 0), cint(32)))), "");
  EXPECT_EQ(printed(), (std::vector<std::string>{"movl %eax,%edx", "xorl %eax,%eax"}));
  clear_printed();
  output_of(set(reg(DImode, 0), gen_rtx(ASHIFT, DImode, reg(DImode, 0), cint(40))));
  EXPECT_EQ(printed(), (std::vector<std::string>{"movl %eax,%edx", "xorl %eax,%eax", "sall $8,%edx"}));
  clear_printed();
  // 63 is 32 + 31, so no bit except the sign survives: the high word is copied down and both words
  // are filled with the sign.
  output_of(set(reg(DImode, 0), gen_rtx(ASHIFTRT, DImode, reg(DImode, 0), cint(63))));
  EXPECT_EQ(printed(), (std::vector<std::string>{"movl %edx,%eax", "sarl $31,%edx", "sarl $31,%eax"}));

  // A variable 64-bit shift: rotate the count, two pairs, the last bit.
  clear_printed();
  // One 32-bit shift uses just the low five bits of cl, so a count up to 63 is split. For 5, rorb
  // gives 0x82, whose low five bits are 2; two pairs shift by 4, and shrb $7 brings back the odd
  // bit for a last shift by 1. For 63 the steps are 31 + 31 + 1. The count register is destroyed,
  // hence the clobber.
  output_of(parallel(set(reg(DImode, 0), gen_rtx(LSHIFTRT, DImode, reg(DImode, 0), reg(QImode, 2))),
                     gen_rtx(CLOBBER, VOIDmode, reg(QImode, 2))));
  EXPECT_EQ(printed(),
            (std::vector<std::string>{"rorb $1,%cl", "shrdl %edx,%eax", "shrl %cl,%edx", "shrdl %edx,%eax",
                                      "shrl %cl,%edx", "shrb $7,%cl", "shrdl %edx,%eax", "shrl %cl,%edx"}));

  // extendsidi2 of another register pair: copy and shift right by 31.
  clear_printed();
  rtx ops[MAX_RECOG_OPERANDS];
  // The low word is already in register 2, so one copy into register 3 is printed and the shift is
  // returned. The operands are rewritten to 31 and register 3 to fit that template.
  EXPECT_EQ(output_of(set(reg(DImode, 2), gen_rtx(SIGN_EXTEND, DImode, si(2))), ops), "sar%L1 %0,%1");
  EXPECT_EQ(printed(), (std::vector<std::string>{"movl %ecx,%ebx"}));
  EXPECT_EQ(INTVAL(ops[0]), 31);
  EXPECT_EQ(REGNO(ops[1]), 3);
}

TEST_F(Md, DoubleWordRegisterMoves) {
  // From 1-2 into 0-1 low word first; from 0-1 into 1-2 high word first.
  rtx ops[4] = {reg(DImode, 0), reg(DImode, 1), nullptr, nullptr};
  EXPECT_STREQ(output_move_double(ops), "");
  EXPECT_EQ(printed(), (std::vector<std::string>{"movl %edx,%eax", "movl %ecx,%edx"}));
  clear_printed();
  // Here register 1 is the high source word and the low destination word, so the order turns
  // round. One move is printed and the other is returned as a template, with the operands changed
  // to single words.
  rtx ops2[4] = {reg(DImode, 1), reg(DImode, 0), nullptr, nullptr};
  EXPECT_STREQ(output_move_double(ops2), "mov%L0 %1,%0");
  EXPECT_EQ(printed().size(), 1u);
  EXPECT_EQ(REGNO(ops2[0]), 1);  // the low word goes last
}

TEST_F(Md, DoubleWordAdd) {
  // In place with a register source: add then adc.
  output_of(parallel(set(reg(DImode, 0), gen_rtx(PLUS, DImode, reg(DImode, 0), reg(DImode, 2))),
                     gen_rtx(CLOBBER, VOIDmode, gen_rtx(SCRATCH, SImode))));
  // The adc takes the carry of the add before it, so the low word must come first and nothing that
  // alters the carry may stand between them.
  EXPECT_EQ(printed(), (std::vector<std::string>{"addl %ecx,%eax", "adcl %ebx,%edx"}));
  // A constant whose low word is 0 adds only the high word.
  clear_printed();
  int count = 0;
  // Adding 0 to the low word cannot carry, so its add is left out and the high word uses a plain
  // add in place of adc.
  rtx body = set(reg(DImode, 0), gen_rtx(PLUS, DImode, reg(DImode, 0), const0_rtx));
  ASSERT_EQ(recog(body, nullptr, &count), pattern("adddi3"));
  rtx full = parallel(body, gen_rtx(CLOBBER, VOIDmode, gen_rtx(SCRATCH, SImode)));
  output_of(full);
  EXPECT_EQ(printed(), (std::vector<std::string>{"addl $0,%edx"}));
}

TEST_F(Md, TableGeneratorsBuildRecognisableBodies) {
  EXPECT_EQ(insn_gen_function[pattern("movsi-3")], nullptr);  // unnamed
  EXPECT_EQ(insn_gen_function[pattern("mulhi3+1")], nullptr);
  // Destination and first source are different registers, and the body is still recognised: that
  // they must be equal in some alternatives is a matter for the constraints and not for the
  // recogniser.
  EXPECT_EQ(recog_body(insn_gen_function[pattern("addsi3")](si(0), si(1), cint(3), nullptr, nullptr, nullptr, nullptr,
                                                            nullptr)),
            pattern("addsi3"));
  // A fresh scratch completes the double-word add and move.
  rtx add = insn_gen_function[pattern("adddi3")](reg(DImode, 0), reg(DImode, 0), reg(DImode, 2), nullptr, nullptr,
                                                 nullptr, nullptr, nullptr);
  ASSERT_EQ(GET_CODE(add), PARALLEL);
  EXPECT_EQ(GET_CODE(XEXP(XVECEXP(add, 0, 1), 0)), SCRATCH);
  EXPECT_EQ(recog_body(add), pattern("adddi3"));
  EXPECT_EQ(recog_body(gen_movdi(reg(DImode, 0), reg(DImode, 2))), pattern("movdi"));
  // The divide generators use operands 1 and 2 in both sets.
  EXPECT_EQ(recog_body(insn_gen_function[pattern("divmodsi4")](si(0), si(0), si(3), si(1), nullptr, nullptr, nullptr,
                                                               nullptr)),
            pattern("divmodsi4"));
  // The counter branch is recognised as the pattern after its generator.
  EXPECT_EQ(recog_body(gen_decrement_and_branch_until_zero(si(1), gen_label_rtx())),
            pattern("decrement_and_branch_until_zero+1"));
  EXPECT_EQ(recog_body(gen_jump(gen_label_rtx())), pattern("jump"));
  EXPECT_EQ(recog_body(gen_tablejump(si(0), gen_label_rtx())), pattern("tablejump"));
}

TEST_F(Md, BranchExpandersEmitThePendingCompare) {
  // Kept in a variable so that the next check can show that the expander stored this very operand.
  rtx second = si(1);
  EXPECT_EQ(GET_CODE(gen_cmpsi(si(0), second)), SEQUENCE);  // records only
  EXPECT_EQ(i386_compare_op1, second);
  // The second round proves that the pending compare is not used up by the first branch, so
  // several branches can follow one gen_cmpsi.
  for (int round = 0; round < 2; ++round) {  // each branch emits its own compare
    rtx seq = insn_gen_function[pattern("beq")](gen_label_rtx(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr);
    ASSERT_EQ(GET_CODE(seq), SEQUENCE);
    // The compare must directly precede the jump, because cc0 holds its result just for the next
    // insn.
    ASSERT_EQ(XVECLEN(seq, 0), 2);
    EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 0)), pattern("cmpsi_1"));
    EXPECT_EQ(GET_CODE(XVECEXP(seq, 0, 1)), JUMP_INSN);
    EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 1)), pattern("beq+1"));
  }
  // Replaces the pending compare recorded above, so the set-flag expander below emits a byte test
  // and not the old SImode compare.
  gen_tstqi(reg(QImode, 1));
  rtx seq =
      insn_gen_function[pattern("sle")](reg(QImode, 0), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(XVECLEN(seq, 0), 2);
  EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 0)), pattern("tstqi_1"));
  EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 1)), pattern("sle+1"));
}

TEST_F(Md, BlockAndBitScanExpanders) {
  // The scan pattern delivers ffs - 1, so an add of 1 follows to give the real result.
  rtx seq = gen_ffssi2(si(0), si(1));
  ASSERT_EQ(XVECLEN(seq, 0), 2);
  EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 0)), pattern("ffssi2+1"));
  EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 1)), pattern("addsi3"));

  EXPECT_EQ(gen_movstrsi(mem(BLKmode, si(0)), mem(BLKmode, si(1)), si(2), cint(4)), nullptr);  // not a constant length
  seq = gen_movstrsi(mem(BLKmode, si(0)), mem(BLKmode, si(1)), cint(12), cint(4));
  ASSERT_EQ(XVECLEN(seq, 0), 3);  // two address loads and the move
  EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 2)), pattern("movstrsi+1"));

  seq = gen_strlensi(si(0), mem(BLKmode, si(1)), reg(QImode, 0), cint(1));
  ASSERT_EQ(XVECLEN(seq, 0), 4);
  // The scan counts downwards. If its counter goes from -1 over two characters and the terminator,
  // it ends at -4; the complement is 3 and the subtraction of 1 gives the length 2. The order of
  // the three insns is therefore fixed.
  EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 1)), pattern("strlensi+1"));
  EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 2)), pattern("one_cmplsi2"));
  EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, 3)), pattern("subsi3"));

  seq = gen_cmpstrsi(si(0), mem(BLKmode, si(1)), mem(BLKmode, si(2)), si(3), cint(1));
  // Indexed from the end, so the check does not depend on how many insns the expander emits to
  // load the operands.
  EXPECT_EQ(recog_memoized(XVECEXP(seq, 0, XVECLEN(seq, 0) - 1)), pattern("cmpstrsi+1"));
}

TEST_F(Md, ExpandersAvoidMemoryToMemory) {
  // A constant count gives a bare SET. The variable shift needs a clobber of its count register as
  // well, as in SequencesPrintEarlierInstructions.
  rtx seq = gen_ashldi3(reg(DImode, 0), reg(DImode, 0), cint(63));
  EXPECT_EQ(recog_body(seq), pattern("ashldi3_const_int"));
  rtx move = gen_movhi(reg(HImode, 0), reg(HImode, 1));
  EXPECT_EQ(recog_body(move), pattern("movhi+1"));
  target_flags = MASK_NO_MOVE;
  rtx mm = gen_movsi(mem(SImode, si(0)), mem(SImode, si(1)));
  EXPECT_EQ(recog_body(mm), pattern("movsi+1"));  // no-move keeps the memory source
  // The expander is given plain registers and wraps the destination in STRICT_LOW_PART itself,
  // since the matched pattern requires that form.
  rtx strict = gen_movstrictqi(reg(QImode, 0), reg(QImode, 1));
  EXPECT_EQ(recog_body(strict), pattern("movstrictqi+1"));
}
}  // namespace
}  // namespace compiler
