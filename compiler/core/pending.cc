// Placeholders for the routines that later parts of the compiler supply.
// Each reports that it is not implemented, which counts towards the error
// exit status; none of them pretends to have done its work.
#include <cstdarg>
#include <cstdio>

#include "compiler/core/backend.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/toplev.h"
#include "compiler/core/tree.h"

namespace compiler {

namespace {
void pending(const char *name) { sorry("%s", name); }
}  // namespace

// Front end: the lexer sets it from the line markers; the C-family code
// supplies the type of a machine mode.
int in_system_header;

// Assembly output: the first public object written.
const char *first_global_object_name;

// RTL optimizer.
void loop_optimize(rtx, FILE *) { pending("loop_optimize"); }

}  // namespace compiler
