// Placeholders for the expander routines that are not written yet. Each
// reports that it is not implemented, which counts as an error; none of them
// pretends to have done its work.
#include "compiler/core/diagnostic.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {
void pending(const char *name) { sorry("%s", name); }
}  // namespace

void fixup_var_refs(rtx, machine_mode, int) { pending("fixup_var_refs"); }

}  // namespace compiler
