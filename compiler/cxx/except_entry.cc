// The entry points of exception handling and of the collector that every
// compilation passes. Without -fhandle-exceptions no region is ever opened
// and no table entry queued, so they answer "nothing here"; with the option
// the parts that would do real work report that they are not built.
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/stmt.h"
#include "compiler/cxx/class.h"
#include "compiler/output/varasm.h"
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

namespace {

// Fields the compiler adds and the collector never follows: unnamed ones,
// the virtual-table and virtual-base pointers ("_vptr.", and "vb." after the
// leading character) and "__bits".
bool gc_skipped_field_p(tree field) {
  tree name = DECL_NAME(field);
  if (!name) return true;
  const char *text = IDENTIFIER_POINTER(name);
  return std::strncmp(text, "_vptr.", 6) == 0 || (text[0] && std::strncmp(text + 1, "vb.", 3) == 0) ||
         std::strcmp(text, "__bits") == 0;
}

}  // namespace

int type_needs_gc_entry(tree type) {
  if (!flag_gc || type == error_mark_node) return 0;
  if (IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type)) {
    tree field = TYPE_FIELDS(type);
    while (field && TREE_CODE(field) == FIELD_DECL && gc_skipped_field_p(field)) field = TREE_CHAIN(field);
    // Only data members hold values; a member type declaration may name
    // the class itself.
    for (; field; field = TREE_CHAIN(field))
      if (TREE_CODE(field) == FIELD_DECL && type_needs_gc_entry(TREE_TYPE(field))) return 1;
    tree binfos = BINFO_BASETYPES(TYPE_BINFO(type));
    for (int i = binfos ? TREE_VEC_LENGTH(binfos) - 1 : -1; i >= 0; i--)
      if (type_needs_gc_entry(BINFO_TYPE(TREE_VEC_ELT(binfos, i)))) return 1;
    return 0;
  }
  while (TREE_CODE(type) == ARRAY_TYPE) type = TREE_TYPE(type);
  if (TREE_CODE(type) != POINTER_TYPE && TREE_CODE(type) != REFERENCE_TYPE) return 0;
  tree target = TREE_TYPE(type);
  return IS_AGGR_TYPE(target) && TYPE_LANG_SPECIFIC(target) && CLASSTYPE_RTTI(target) ? 1 : 0;
}

void expand_gc_prologue_and_epilogue() {
  if (!current_function_obstack_index || !current_function_obstack_usage) return;
  // The frame holds the slots 1 to N: its push names N + 1.
  tree count = next_gc_slot();
  start_sequence();
  expand_expr_stmt(build_function_call(gc_push_fndecl, build_tree_list(NULL_TREE, count)));
  rtx insns = get_insns();
  end_sequence();
  store_in_parms(insns);
  if (maybe_gc_cleanup) TREE_VALUE(maybe_gc_cleanup) = build_function_call(gc_pop_fndecl, NULL_TREE);
}

void build_static_gc_entry(tree decl, tree type) {
  if (TREE_CODE(type) == POINTER_TYPE || TREE_CODE(type) == REFERENCE_TYPE) {
    assemble_gc_entry(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl)));
  } else if (IS_AGGR_TYPE(type)) {
    // A class object is found through a static reference to it.
    tree reftype = build_reference_type(type);
    tree temp = get_temp_name(reftype, 1);
    tree init = build1(ADDR_EXPR, reftype, decl);
    TREE_CONSTANT(init) = 1;
    TREE_STATIC(init) = 1;
    DECL_INITIAL(temp) = init;
    cp_finish_decl(temp, init, NULL_TREE, 0, 0);
  } else {
    my_friendly_abort(43);
  }
}

}  // namespace compiler
