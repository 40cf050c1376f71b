// The end of the output file for profiling: without -a there is nothing
// to write. The block-profiling tables themselves are not written yet.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/output/output.h"

namespace compiler {

void end_final(const char *) {
  if (profile_block_flag) sorry("%s", "end_final");
}

}  // namespace compiler
