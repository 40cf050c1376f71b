// The state of the function being compiled that the core reads as well as
// the passes: the function's declaration, its stack slots, the chain of
// functions suspended around a nested one and whether reload runs. The
// expander and reload set it; it lives here so that the core's tree and RTL
// routines see it without depending on them.
#pragma once

#include "compiler/core/coretypes.h"

namespace compiler {

struct saved_function_context;

// The FUNCTION_DECL being compiled, or null outside a function.
extern tree current_function_decl;
// The function's stack slots (a list of MEM expressions), unshared with the
// rest of its RTL at the end of the function.
extern rtx stack_slot_list;
// The expander's chain of suspended functions, innermost first.
extern saved_function_context *outer_function_chain;
// 1 while the reload pass runs.
extern int reload_in_progress;

}  // namespace compiler
