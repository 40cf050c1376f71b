// Insns made by hand, linked into a chain.
#include "tests/compiler/support/insn_chain.h"

namespace compiler::testing {

namespace {
// Shared by all the makers and never reset, so uids stay distinct across the tests of one program.
int next_uid = 1;
}  // namespace

rtx element(rtx_code code) {
  rtx x = rtx_alloc(code);
  INSN_UID(x) = next_uid++;
  return x;
}

rtx insn(rtx pattern, rtx_code code) {
  rtx i = element(code);
  PATTERN(i) = pattern;
  INSN_CODE(i) = -1;
  LOG_LINKS(i) = REG_NOTES(i) = JUMP_LABEL(i) = nullptr;
  return i;
}

rtx label(int number) {
  rtx l = element(CODE_LABEL);
  CODE_LABEL_NUMBER(l) = number;
  return l;
}

rtx link(std::vector<rtx> chain) {
  // Both links of each element are overwritten, so elements can be linked again in another order.
  // The chain must not be empty, as its first element is returned.
  for (size_t i = 0; i < chain.size(); i++) {
    PREV_INSN(chain[i]) = i ? chain[i - 1] : nullptr;
    NEXT_INSN(chain[i]) = i + 1 < chain.size() ? chain[i + 1] : nullptr;
  }
  return chain[0];
}

}  // namespace compiler::testing
