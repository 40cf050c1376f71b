// The state of the function being compiled that the core shares with the
// passes.
#include "compiler/core/function_state.h"

#include "compiler/i386/desc/target.h"

namespace compiler {

function_state current_function = {.max_parm_reg = LAST_VIRTUAL_REGISTER + 1, .emit = {.cur_insn_uid = 1}};
int current_function_returns_pointer;
tree inline_function_decl;
int virtuals_instantiated;
int target_temp_slot_level;
rtx prologue;
rtx epilogue;
saved_function_context *outer_function_chain;
int reload_in_progress;

}  // namespace compiler
