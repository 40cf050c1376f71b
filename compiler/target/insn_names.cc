// The pattern names as the RTL printer reads them.  The pointer stands in
// a file of its own so that programs printing RTL without the recogniser
// link nothing else of the description; init_insn_tables sets it.
#include "compiler/target/md.h"

namespace compiler {

const char *const *insn_name_ptr;

}  // namespace compiler
