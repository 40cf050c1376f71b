// A recogniser that accepts every pattern (unless told to refuse) and the
// jump and return patterns, for the tests of passes whose rewrites the
// i386 description would not recognise.
#include "tests/compiler/optimize/doubles.h"

#include <cstdlib>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/expand/function.h"
#include "compiler/optimize/optimize.h"

namespace compiler {


namespace {
struct change {
  rtx object;
  rtx *loc;
  rtx old;
};
std::vector<change> changes;
}  // namespace

int validate_change(rtx object, rtx *loc, rtx new_, int in_group) {
  if (*loc == new_) return 1;
  changes.push_back({object, loc, *loc});
  *loc = new_;
  if (INSN_P(object)) INSN_CODE(object) = -1;
  if (in_group) return 1;
  return apply_change_group();
}


// Return patterns are recognised only where the return pattern's condition
// holds.
int apply_change_group() {
  bool refused = refuse_changes != 0;
  for (const change &c : changes)
    if (INSN_P(c.object) && mentions_return(PATTERN(c.object)) && !simple_386_epilogue()) refused = true;
  if (refused) {
    cancel_changes(0);
    return 0;
  }
  changes.clear();
  return 1;
}

void cancel_changes(int num) {
  while (static_cast<int>(changes.size()) > num) {
    *changes.back().loc = changes.back().old;
    changes.pop_back();
  }
}

int recog_memoized(rtx insn) {
  if (INSN_CODE(insn) < 0) INSN_CODE(insn) = GET_CODE(PATTERN(insn));
  return INSN_CODE(insn);
}

rtx gen_jump(rtx label) { return set(pc_rtx, label_ref(label)); }
rtx gen_return() { return gen_rtx(RETURN, VOIDmode); }
int simple_386_epilogue() { return reload_completed && return_pattern_ok; }
rtx find_equiv_reg(rtx, rtx, reg_class, int, short *, int, machine_mode) { return nullptr; }
rtx get_pool_constant(rtx) { return nullptr; }
void clear_386_stack_locals() {}
int memory_address_p(machine_mode, rtx) { return 1; }
rtx plus_constant_wide(rtx x, int c) {
  if (c == 0) return x;
  if (GET_CODE(x) == CONST_INT) return cint(INTVAL(x) + c);
  if (GET_CODE(x) == PLUS && GET_CODE(XEXP(x, 1)) == CONST_INT)
    return plus_constant_wide(XEXP(x, 0), INTVAL(XEXP(x, 1)) + c);
  return gen_rtx(PLUS, GET_MODE(x), x, cint(c));
}

}  // namespace compiler
