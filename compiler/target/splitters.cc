// The insn splitter. It stands in a file of its own so that a test can
// put a splitter of its own in its place.
#include "compiler/target/i386.h"

namespace compiler {

// This description has no splitters.
rtx split_insns(rtx, rtx) { return nullptr; }

}  // namespace compiler
