// Global allocation on hand-built functions: the conflict dump, the
// registers chosen, preferences and the frame pointer.
#include "compiler/regalloc/alloc.h"
#include "tests/compiler/regalloc/fixture.h"

namespace compiler {
namespace regalloc_test {
namespace {

class Global : public Chain {
 protected:
  void SetUp() override {
    Chain::SetUp();
    flag_caller_saves = 0;
    caller_save_needed = 0;
    init_reload();
  }
  std::string allocate(int *result = nullptr) {
    int n = max_reg_num();
    reg_scan(get_insns(), n, 0);
    flow_analysis(get_insns(), n, nullptr);
    regclass(get_insns(), n);
    local_alloc();
    FILE *f = std::tmpfile();
    int r = global_alloc(f);
    if (result) *result = r;
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text.substr(0, text.find("\n\n") + 2);
  }
  // Reload rewrites the pseudos' REGs into their hard registers, so the
  // tests ask by number.
  int hard(int regno) { return reg_renumber[regno]; }
};

rtx slot(int offset) { return mem(plus(reg(SImode, 6), cint(offset))); }

// 21 = 1; 22 = cx (cx dies); if ... goto L; slot = 0; L: 23 = 21 + 22;
// ax = 23.  21 and 22 live across the jump, 23 only in the last block.
TEST_F(Global, ConflictDumpAndACopyPreference) {
  rtx a = pseudo[0], b = pseudo[1], sum = pseudo[2];
  ASSERT_EQ(REGNO(a), 21);
  rtx label = gen_label_rtx();
  emit_insn(set(reg(SImode, 2), cint(9)));
  emit_insn(set(a, cint(1)));
  emit_insn(set(b, reg(SImode, 2)));
  branch_to(label);
  emit_insn(set(slot(-4), cint(0)));
  emit_label(label);
  LABEL_NUSES(label) = 1;
  emit_insn(set(sum, plus(a, b)));
  emit_insn(set(reg(SImode, 0), sum));
  emit_insn(use(reg(SImode, 0)));
  int result = -1;
  std::string dump = allocate(&result);
  EXPECT_EQ(result, 0);
  // 23 is copied into ax: its preferred class is ax's with an alternate, so
  // it is left to global allocation.  21 dies where 23 is set and takes
  // over 23's preference for ax; 22 is copied from cx.
  EXPECT_EQ(dump,
            ";; 3 regs to allocate: 23 22 21\n"
            ";; 21 conflicts: 21 22 2\n"
            ";; 21 preferences: 0\n"
            ";; 22 conflicts: 21 22\n"
            ";; 22 preferences: 2\n"
            ";; 23 conflicts: 23\n"
            ";; 23 preferences: 0\n\n");
  EXPECT_EQ(hard(21), 0);
  EXPECT_EQ(hard(22), 2);
  EXPECT_EQ(hard(23), 0);
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
