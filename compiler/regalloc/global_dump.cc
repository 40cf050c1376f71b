// The register dispositions written to the ".greg" dump after allocation
// and reload: which hard register each pseudo got, and the hard registers
// ever live.
#include <cstdio>

#include "compiler/core/flow.h"
#include "compiler/regalloc/regalloc.h"

namespace compiler {

void dump_global_regs(FILE *file) {
  std::fprintf(file, ";; Register dispositions:\n");
  int j = 0;
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++)
    if (reg_renumber[i] >= 0) {
      std::fprintf(file, "%d in %d  ", i, reg_renumber[i]);
      if (++j % 6 == 0) std::fprintf(file, "\n");
    }
  std::fprintf(file, "\n\n;; Hard regs used: ");
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
    if (regs_ever_live[i]) std::fprintf(file, " %d", i);
  std::fprintf(file, "\n\n");
}

}  // namespace compiler
