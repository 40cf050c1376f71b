// Placeholders for the parts of the i386 description that come later. Each
// reports that it is not implemented, which gives the error exit status.
#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/i386/i386.h"
#include "compiler/i386/md_generators.h"
#include "compiler/i386/md_output.h"

namespace compiler {

int operands_match_p(rtx, rtx) {
  sorry("%s", "operands_match_p");
  return 0;
}
int safe_from_earlyclobber(rtx, rtx) {
  sorry("%s", "safe_from_earlyclobber");
  return 0;
}

}  // namespace compiler

