// Overlap of memory references by their addresses, the values known for
// pseudo registers and the dependence questions built on them.
#include <gtest/gtest.h>

#include <vector>

#include "compiler/optimize/alias.h"
#include "compiler/core/flow.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

// Checks the alias answers with hand-built address expressions: whether two references can
// overlap, what a pseudo register is known to hold, and which pairs of memory accesses depend on
// each other. The fixture starts a fresh function and empties the global table of known register
// values, so registers count as unknown until a test runs init_alias_analysis. Most cases need no
// instructions and pass expressions straight to the query. The known-value and link tests emit
// moves first, because the results they check come from notes on those instructions or are stored
// in them.
class Alias : public ::testing::Test {
 protected:
  void SetUp() override {
    start_function();
    // The pointer and the size are cleared together. A table filled by init_alias_analysis in one
    // test would otherwise be read in the next, where the same register numbers mean something
    // else.
    reg_known_value = nullptr;
    reg_known_value_size = 0;
  }
  static rtx sym(const char *name) { return gen_rtx(SYMBOL_REF, SImode, name); }
  static rtx plus(rtx a, rtx b) { return gen_rtx(PLUS, SImode, a, b); }
  static rtx mult(rtx a, rtx b) { return gen_rtx(MULT, SImode, a, b); }
  static rtx cnst(rtx a) { return gen_rtx(CONST, SImode, a); }
};

TEST_F(Alias, MemrefsConflictTable) {
  rtx fp = frame_pointer_rtx, sp = stack_pointer_rtx;
  rtx r = reg(SImode, 70), s = reg(SImode, 71);
  rtx a = sym("a"), b = sym("b");
  // Sizes are in bytes, and 0 marks a block reference of unknown length. An expect of 0 means the
  // two references are proven apart. 1 means they overlap or nothing rules it out, so unknown
  // cases must give 1.
  struct row {
    const char *what;
    int xsize;
    rtx x;
    int ysize;
    rtx y;
    int expect;
  };
  // With a common base only the offsets matter: 4 bytes at r-2 cover r-2 to r+1 and so touch r,
  // while 4 bytes at r+4 start just past r+3. The same holds for scaled indexes, where (r+1)*4
  // lies 4 bytes beyond r*4. Different symbols are apart even with unknown index registers added,
  // but two unrelated registers prove nothing. Several pairs appear in both orders because the
  // answer must not depend on which operand comes first.
  const row rows[] = {
      {"same base, 0 and 4", 4, plus(r, cint(0)), 4, plus(r, cint(4)), 0},
      {"same base, 4 and 0", 4, plus(r, cint(4)), 4, r, 0},
      {"same base, 0 and 2", 4, r, 4, plus(r, cint(2)), 1},
      {"same base, -2 and 0", 4, plus(r, cint(-2)), 4, r, 1},
      {"same register", 4, r, 1, r, 1},
      {"block reference, far apart", 0, r, 4, plus(r, cint(100)), 1},
      {"block reference on the right", 4, plus(r, cint(100)), 0, r, 1},
      {"stack slot and symbol", 4, plus(fp, cint(-4)), 4, a, 0},
      {"symbol and stack slot", 4, a, 4, plus(fp, cint(-4)), 0},
      {"stack slot and symbol+8", 4, plus(fp, cint(-4)), 4, cnst(plus(a, cint(8))), 0},
      {"stack pointer and symbol", 4, sp, 4, a, 0},
      {"stack slot and register", 4, plus(fp, cint(-4)), 4, r, 1},
      {"two stack slots apart", 4, plus(fp, cint(-8)), 4, plus(fp, cint(-4)), 0},
      {"two stack slots overlapping", 4, plus(fp, cint(-6)), 4, plus(fp, cint(-4)), 1},
      {"frame pointer and slot 4", 4, fp, 4, plus(fp, cint(4)), 0},
      {"nested sum against fp+8", 4, plus(plus(fp, cint(4)), cint(4)), 4, plus(fp, cint(8)), 1},
      {"fp+8 against nested sum", 4, plus(fp, cint(8)), 4, plus(plus(fp, cint(4)), cint(4)), 1},
      {"different symbols", 4, cnst(plus(a, cint(4))), 4, cnst(plus(b, cint(4))), 0},
      {"different bare symbols", 4, a, 4, b, 0},
      {"same symbol 0 and 8", 4, a, 4, cnst(plus(a, cint(8))), 0},
      {"same symbol 0 and 2", 4, a, 4, cnst(plus(a, cint(2))), 1},
      {"same symbol 8 and 0", 4, cnst(plus(a, cint(8))), 4, a, 0},
      {"symbols with register index", 4, plus(r, a), 4, plus(s, b), 0},
      {"same symbol, register indexes", 4, plus(r, a), 4, plus(s, a), 1},
      {"register indexes, no symbol", 4, plus(r, s), 4, plus(s, r), 1},
      {"scaled index apart", 4, mult(plus(r, cint(1)), cint(4)), 4, mult(r, cint(4)), 0},
      {"scaled index same", 4, mult(r, cint(4)), 4, mult(r, cint(4)), 1},
      {"scaled different registers", 4, mult(r, cint(4)), 4, mult(s, cint(4)), 1},
      {"scaled different scales", 4, mult(r, cint(4)), 4, mult(r, cint(8)), 1},
      {"scaled by zero", 4, mult(r, cint(0)), 4, mult(s, cint(0)), 1},
      {"scaled by minus one", 4, mult(r, constm1_rtx), 4, mult(s, constm1_rtx), 1},
      {"constant addresses apart", 4, cint(100), 4, cint(104), 0},
      {"constant addresses overlapping", 4, cint(100), 4, cint(102), 1},
      // Offsets wrap as addresses do: 4 bytes at 0x7fffffff reach 0x80000000.
      {"extreme constant addresses", 4, cint(-2147483647 - 1), 4, cint(2147483647), 1},
      {"extreme constants far apart", 4, cint(-2147483647 - 1), 4, cint(-2147483647 + 7), 0},
      {"register and symbol", 4, r, 4, a, 1},
  };
  // The row's description is printed on failure, and EXPECT_EQ lets the remaining rows run.
  for (const row &t : rows)
    EXPECT_EQ(memrefs_conflict_p(t.xsize, t.x, t.ysize, t.y, 0), t.expect) << t.what;
}

// Three pseudos separate the conditions for a known value. One set with a REG_EQUAL note is
// enough, two sets with REG_EQUAL are not, and REG_EQUIV holds even with two sets.
TEST_F(Alias, KnownValuesOfPseudos) {
  rtx once = gen_reg_rtx(SImode), twice = gen_reg_rtx(SImode), equiv = gen_reg_rtx(SImode);
  rtx a = sym("a"), b = sym("b"), c = sym("c");
  // Sized after the three pseudos are created, so that their numbers are valid indexes. The counts
  // are filled in by hand, and only one move per register is really emitted.
  std::vector<short> sets(static_cast<size_t>(max_reg_num()), 0);
  sets[REGNO(once)] = 1;
  sets[REGNO(twice)] = 2;
  sets[REGNO(equiv)] = 2;
  reg_n_sets = sets.data();

  rtx i1 = emit_move(once, a);
  // An EXPR_LIST note keeps its kind in the mode field, hence the cast.
  REG_NOTES(i1) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_EQUAL), a, nullptr);
  rtx i2 = emit_move(twice, b);
  REG_NOTES(i2) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_EQUAL), b, nullptr);
  rtx i3 = emit_move(equiv, c);
  REG_NOTES(i3) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_EQUIV), c, nullptr);
  init_alias_analysis();
  // The global points into a local vector, so it is cleared before that vector goes away.
  reg_n_sets = nullptr;

  EXPECT_EQ(reg_known_value_size, max_reg_num());
  EXPECT_EQ(canon_rtx(once), a);
  EXPECT_EQ(canon_rtx(twice), twice);
  EXPECT_EQ(canon_rtx(equiv), c);
  rtx bx = reg(SImode, 3);
  EXPECT_EQ(canon_rtx(bx), bx) << "hard registers stand for themselves";

  // The register set once from the address of a stands for a.
  EXPECT_EQ(memrefs_conflict_p(4, plus(once, cint(4)), 4, b, 0), 0);
  // Here once resolves to the symbol a, which cannot be a stack slot. The next line asks the same
  // of twice, which has no known value and must be assumed to overlap.
  EXPECT_EQ(memrefs_conflict_p(4, once, 4, plus(frame_pointer_rtx, cint(-4)), 0), 0);
  EXPECT_EQ(memrefs_conflict_p(4, twice, 4, plus(frame_pointer_rtx, cint(-4)), 0), 1);
  EXPECT_EQ(memrefs_conflict_p(4, equiv, 4, a, 0), 0);
  // After substitution this compares a+twice with twice+a, which match because addition commutes.
  // The MINUS pair below has its operands swapped in the same way and must differ.
  EXPECT_EQ(rtx_equal_for_memref_p(plus(once, twice), plus(twice, a)), 1);
  EXPECT_EQ(rtx_equal_for_memref_p(gen_rtx(MINUS, SImode, once, twice),
                                   gen_rtx(MINUS, SImode, twice, a)),
            0);
}

// A symbol is found when it is the whole address or either operand of a sum. It is not looked for
// inside a CONST or behind a MEM.
TEST_F(Alias, SymbolicTerms) {
  rtx a = sym("a"), r = reg(SImode, 70);
  EXPECT_EQ(find_symbolic_term(a), a);
  EXPECT_EQ(find_symbolic_term(plus(r, a)), a);
  EXPECT_EQ(find_symbolic_term(plus(a, r)), a);
  EXPECT_EQ(find_symbolic_term(cnst(plus(a, cint(4)))), nullptr);
  EXPECT_EQ(find_symbolic_term(plus(r, cint(4))), nullptr);
  EXPECT_EQ(find_symbolic_term(gen_rtx(MEM, SImode, a)), nullptr);
}

TEST_F(Alias, Dependences) {
  rtx r = reg(SImode, 70);
  // Builds a new MEM on every call, so a flag set on one reference does not leak into another with
  // the same address.
  auto mem = [](rtx addr, machine_mode m = SImode) { return gen_rtx(MEM, m, addr); };
  rtx store = mem(r), load = mem(r);
  EXPECT_EQ(true_dependence(store, load), 1);

  rtx ro = mem(r);
  set_rtx_flag(ro, RTX_U_FLAG, true);
  EXPECT_EQ(true_dependence(store, ro), 0) << "read-only read after an ordinary store";
  rtx ro_store = mem(r);
  set_rtx_flag(ro_store, RTX_U_FLAG, true);
  EXPECT_EQ(true_dependence(ro_store, ro), 1) << "the addresses decide";
  EXPECT_EQ(anti_dependence(ro, store), 0);

  rtx v1 = mem(plus(frame_pointer_rtx, cint(-4))), v2 = mem(sym("a"));
  // These two addresses are provably apart, as the last check of this group shows with unflagged
  // copies. The dependences expected here therefore come from the volatile flags alone.
  set_rtx_flag(v1, RTX_V_FLAG, true);
  set_rtx_flag(v2, RTX_V_FLAG, true);
  EXPECT_EQ(true_dependence(v1, v2), 1) << "volatile references always depend";
  EXPECT_EQ(output_dependence(v1, v2), 1);
  EXPECT_EQ(read_dependence(v1, v2), 1);
  // Two reads depend on each other when both are volatile; a volatile read paired with this
  // ordinary load does not.
  EXPECT_EQ(read_dependence(v1, load), 0);
  EXPECT_EQ(true_dependence(mem(plus(frame_pointer_rtx, cint(-4))), mem(sym("a"))), 0);

  // A member reached through a varying address is not a scalar at a fixed
  // one, unless the access is a byte.
  rtx member = mem(plus(r, cint(4)));
  set_rtx_flag(member, RTX_S_FLAG, true);
  rtx scalar = mem(reg(SImode, 71));
  EXPECT_EQ(true_dependence(member, scalar), 1) << "the scalar's address varies too";
  // The symbol is a fixed address and r+4 varies, so the pair is independent in either order. In
  // QImode the same pair below must be reported as dependent.
  EXPECT_EQ(true_dependence(member, mem(sym("g"))), 0);
  EXPECT_EQ(true_dependence(mem(sym("g")), member), 0);
  rtx byte_member = mem(plus(r, cint(4)), QImode);
  set_rtx_flag(byte_member, RTX_S_FLAG, true);
  EXPECT_EQ(true_dependence(byte_member, mem(sym("g"))), 1);
}

TEST_F(Alias, DependenceLinks) {
  rtx a = emit_move(reg(SImode, 70), cint(1));
  rtx b = emit_move(reg(SImode, 71), cint(2));
  // An instruction never depends on itself, so this adds no link.
  add_dependence(b, b, REG_DEP_ANTI);
  EXPECT_EQ(LOG_LINKS(b), nullptr);
  add_dependence(b, a, REG_DEP_ANTI);
  ASSERT_NE(LOG_LINKS(b), nullptr);
  EXPECT_EQ(XEXP(LOG_LINKS(b), 0), a);
  // Adding the same pair again with kind 0 changes the existing link from REG_DEP_ANTI instead of
  // adding a second one.
  add_dependence(b, a, static_cast<reg_note>(0));
  EXPECT_EQ(REG_NOTE_KIND(LOG_LINKS(b)), 0) << "the kind is lowered";
  EXPECT_EQ(XEXP(LOG_LINKS(b), 1), nullptr) << "no second link";
  remove_dependence(b, a);
  EXPECT_EQ(LOG_LINKS(b), nullptr);
  // The link is already gone, and removing one that is not there must abort.
  EXPECT_DEATH(remove_dependence(b, a), "");
}

}  // namespace
}  // namespace compiler
