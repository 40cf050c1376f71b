// The state of the function being compiled that the core shares with the
// passes.
#include "compiler/core/function_state.h"

namespace compiler {

tree current_function_decl;
rtx stack_slot_list;
saved_function_context *outer_function_chain;
int reload_in_progress;

}  // namespace compiler
