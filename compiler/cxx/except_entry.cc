// The entry points of exception handling and of the collector that every
// compilation passes. Without -fhandle-exceptions no region is ever opened
// and no table entry queued, so they answer "nothing here"; with the option
// the parts that would do real work report that they are not built.
#include "compiler/core/diagnostic.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

void not_built(const char *what) { sorry("%s", what); }

}  // namespace

int doing_eh(int do_warn) {
  if (flag_handle_exceptions) return 1;
  static bool warned;
  if (do_warn && !warned) {
    error("exception handling disabled, use -fhandle-exceptions to enable.");
    warned = true;
  }
  return 0;
}

void start_protect() {
  if (doing_eh(0)) not_built("exception regions");
}

int end_protect(tree) {
  if (doing_eh(0)) not_built("exception regions");
  return 0;
}

void end_protect_partials() {
  while (protect_list) {
    end_protect(TREE_VALUE(protect_list));
    protect_list = TREE_CHAIN(protect_list);
  }
}

// No region is ever queued without exception handling.
int might_have_exceptions_p() { return 0; }

void expand_builtin_throw() {
  if (doing_eh(0)) not_built("__throw");
}

void start_eh_unwinder() { start_protect(); }
void expand_start_eh_spec() { start_protect(); }

void expand_exception_blocks() {
  if (doing_eh(0)) not_built("exception blocks");
}

void register_exception_table() { not_built("register_exception_table"); }
void emit_exception_table() { not_built("emit_exception_table"); }

int type_needs_gc_entry(tree type) {
  if (!flag_gc || type == error_mark_node) return 0;
  not_built("type_needs_gc_entry (-fgc)");
  return 0;
}

void expand_gc_prologue_and_epilogue() { not_built("expand_gc_prologue_and_epilogue (-fgc)"); }
void build_static_gc_entry(tree, tree) { not_built("build_static_gc_entry (-fgc)"); }

}  // namespace compiler
