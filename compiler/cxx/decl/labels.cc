// Labels of the function being compiled and the switch statements around
// the current statement: where each forward jump was made, and the jumps
// to labels and case labels that cross the initialisation of a variable
// still in scope at the target.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/stmt.h"

namespace compiler {


namespace {

// The binding levels of the open switch statements, innermost first.
struct switch_record {
  binding_level *level;
  switch_record *next;
};
switch_record *switch_stack;

// Set once the advice after a case label that follows a destructor has
// been given.
bool explained;

// A variable whose initialisation a jump must not skip.
bool initialized_variable_p(tree decl) {
  return TREE_CODE(decl) == VAR_DECL && !DECL_ARTIFICIAL(decl) &&
         ((DECL_INITIAL(decl) && DECL_INITIAL(decl) != error_mark_node) ||
          (TREE_TYPE(decl) && TYPE_NEEDS_CONSTRUCTING(TREE_TYPE(decl))));
}

// Reports each variable of NAMES up to (not including) STOP; HEADER is
// reported first, once, through *REPORTED.
void report_crossed(tree names, tree stop, tree label, bool *reported) {
  for (tree d = names; d && d != stop; d = TREE_CHAIN(d)) {
    if (!initialized_variable_p(d)) continue;
    if (!*reported) {
      if (label)
        cp_error("jump to label `%D'", label);
      else
        error("jump to case label");
      *reported = true;
    }
    cp_error_at("  crosses initialization of `%#D'", d);
  }
}

}  // namespace

tree lookup_label(tree id) {
  if (!current_function_decl) {
    error("label `%s' referenced outside of any function", IDENTIFIER_POINTER(id));
    return NULL_TREE;
  }
  tree decl = IDENTIFIER_LABEL_VALUE(id);
  if ((!decl || DECL_SOURCE_LINE(decl) == 0) &&
      (!named_label_uses || named_label_uses->names_in_scope != current_binding_level->names ||
       named_label_uses->label_decl != decl)) {
    named_label_use *use = reinterpret_cast<named_label_use *>(oballoc(static_cast<int>(sizeof(named_label_use))));
    use->binding_level = current_binding_level;
    use->names_in_scope = current_binding_level->names;
    use->label_decl = decl;
    use->filename_o_goto = input_filename;
    use->lineno_o_goto = lineno;
    use->next = named_label_uses;
    named_label_uses = use;
  }
  if (decl) {
    // A label of an enclosing function is hidden by one of this function.
    if (DECL_CONTEXT(decl) == current_function_decl || C_DECLARED_LABEL_FLAG(decl)) return decl;
    return shadow_label(id);
  }
  decl = build_decl(LABEL_DECL, id, void_type_node);
  DECL_MODE(decl) = VOIDmode;
  DECL_CONTEXT(decl) = current_function_decl;
  DECL_SOURCE_LINE(decl) = lineno;
  DECL_SOURCE_FILE(decl) = input_filename;
  SET_IDENTIFIER_LABEL_VALUE(id, decl);
  named_labels = tree_cons(NULL_TREE, decl, named_labels);
  if (named_label_uses) named_label_uses->label_decl = decl;
  return decl;
}

tree shadow_label(tree name) {
  tree decl = IDENTIFIER_LABEL_VALUE(name);
  if (decl) {
    shadowed_labels = tree_cons(NULL_TREE, decl, shadowed_labels);
    SET_IDENTIFIER_LABEL_VALUE(name, NULL_TREE);
  }
  return lookup_label(name);
}

tree define_label(const char *filename, int line, tree name) {
  tree decl = lookup_label(name);
  if (!decl) return NULL_TREE;
  // A clean-up variable after the label needs a level of its own.
  current_binding_level->more_cleanups_ok = 0;
  if (DECL_CONTEXT(decl) != current_function_decl) {
    shadowed_labels = tree_cons(NULL_TREE, decl, shadowed_labels);
    SET_IDENTIFIER_LABEL_VALUE(name, NULL_TREE);
    decl = lookup_label(name);
  }
  if (name == get_identifier("wchar_t")) pedwarn("label named wchar_t");
  if (DECL_INITIAL(decl) != NULL_TREE) {
    cp_error("duplicate label `%D'", decl);
    return NULL_TREE;
  }
  DECL_INITIAL(decl) = error_mark_node;
  DECL_SOURCE_FILE(decl) = filename;
  DECL_SOURCE_LINE(decl) = line;

  // The pending forward jumps to it: the variables declared since each
  // jump, in the levels from here out to the jump's own.
  named_label_use **link = &named_label_uses;
  while (*link) {
    named_label_use *use = *link;
    if (use->label_decl != decl) {
      link = &use->next;
      continue;
    }
    bool reported = false;
    for (binding_level *b = current_binding_level; b; b = b->enclosing_level) {
      report_crossed(b->names, b == use->binding_level ? use->names_in_scope : NULL_TREE, decl, &reported);
      if (b == use->binding_level) break;
    }
    *link = use->next;
  }
  current_function_return_value = NULL_TREE;
  return decl;
}

void push_switch() {
  switch_record *p = reinterpret_cast<switch_record *>(oballoc(static_cast<int>(sizeof(switch_record))));
  p->level = current_binding_level;
  p->next = switch_stack;
  switch_stack = p;
}

void pop_switch() {
  if (switch_stack) switch_stack = switch_stack->next;
}

void define_case_label(tree) {
  tree cleanup = last_cleanup_this_contour();
  if (cleanup) {
    cp_warning_at("destructor needed for `%#D'", TREE_PURPOSE(cleanup));
    warning("where case label appears here");
    if (!explained) {
      warning("(enclose actions of previous case statements requiring");
      warning("destructors in their own binding contours.)");
      explained = true;
    }
  }
  bool reported = false;
  for (binding_level *b = current_binding_level; b && (!switch_stack || b != switch_stack->level);
       b = b->enclosing_level)
    report_crossed(b->names, NULL_TREE, NULL_TREE, &reported);
  current_binding_level->more_cleanups_ok = 0;
  current_function_return_value = NULL_TREE;
}

}  // namespace compiler
