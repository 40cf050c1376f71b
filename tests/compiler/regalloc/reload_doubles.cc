// Test doubles for the reload tests: the expander's move of one value into
// a register or memory through the move patterns, until the real one
// lands; and global allocation's callbacks, which record what reload told
// them.
#include <utility>
#include <vector>

#include "compiler/core/rtl.h"
#include "compiler/expand/expr.h"
#include "compiler/i386/md_generators.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

std::vector<int> retried_pseudos;
std::vector<std::pair<int, int>> marked_eliminations;

void retry_global_alloc(int regno, HARD_REG_SET) { retried_pseudos.push_back(regno); }
void mark_elimination(int from, int to) { marked_eliminations.emplace_back(from, to); }

rtx emit_move_insn_1(rtx x, rtx y) {
  switch (GET_MODE(x)) {
    case SImode: return emit_insn(gen_movsi(x, y));
    case HImode: return emit_insn(gen_movhi(x, y));
    case QImode: return emit_insn(gen_movqi(x, y));
    case DImode: return emit_insn(gen_movdi(x, y));
    default: return emit_insn(gen_rtx(SET, VOIDmode, x, y));
  }
}

}  // namespace compiler
