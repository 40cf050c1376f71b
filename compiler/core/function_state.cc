// The state of the function being compiled that the core shares with the
// passes.
#include "compiler/core/function_state.h"

#include "compiler/target/target.h"

namespace compiler {

function_state current_function = {.max_parm_reg = LAST_VIRTUAL_REGISTER + 1, .emit = {.cur_insn_uid = 1}};
saved_function_context *outer_function_chain;
int reload_in_progress;

}  // namespace compiler
