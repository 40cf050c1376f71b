// The C++ scope stack: the binding-level record and the operations that
// open, close, suspend and resume levels (the back end calls pushlevel,
// poplevel, getdecls, global_bindings_p, set_block and insert_block through
// compiler/core/frontend.h).
#pragma once

#include "compiler/cxx/cp_function_state.h"
#include "compiler/cxx/cxx_tree.h"

namespace compiler {

struct binding_level {
  tree names;             // declarations, newest first, through their chain
  tree tags;              // (name, type) cells, newest first
  tree shadowed;          // (identifier, old local binding)
  tree class_shadowed;    // (identifier, old class binding)
  tree type_shadowed;     // (identifier, old type binding)
  tree blocks;            // BLOCKs of the inner levels already closed
  tree blocks_seen;       // blocks when blocks_last was found
  tree blocks_last;       // the last of blocks then, or null
  tree preset_block;      // a BLOCK given by set_block, or null
  binding_level *enclosing_level;  // on the free list: the next free record
  binding_level *outside_classes;  // a class level: the first level below it that is no class level
  tree incomplete;        // (null, variable) cells of incomplete types
  tree expired_for_vars;  // (null, variable) cells of ended for-statement variables
  unsigned parm_flag : 4;  // 0 ordinary, 1 function parameters, 2 class
  unsigned keep : 3;       // 1 always makes a BLOCK, 2 a temporary contour
  unsigned tag_transparent : 1;
  unsigned more_cleanups_ok : 1;
  unsigned have_cleanups : 1;
  unsigned uninstantiated_type : 1;
  unsigned pseudo_global : 1;
  unsigned namespace_level : 1;
  unsigned for_scope : 1;
  unsigned statement_scope : 1;  // opened by a statement or a block of a body
};

// A goto to a label not yet defined, recorded against the level it was
// written in.
struct named_label_use {
  binding_level *binding_level;
  tree names_in_scope;
  tree label_decl;
  const char *filename_o_goto;
  int lineno_o_goto;
  named_label_use *next;
};

// The innermost class level when it is nearer than any other, and the file
// scope (the innermost non-class level is current_binding_level).
extern binding_level *class_binding_level;
extern binding_level *global_binding_level;
// The class bindings left installed when the outermost class was left.
extern tree previous_class_values;

void push_binding_level(binding_level *newlevel, int tag_transparent, int keep);
void pop_binding_level();
void suspend_binding_level();
void resume_binding_level(binding_level *b);
void pushlevel_temporary(int tag_transparent);
// Enters and leaves the binding level of a class body (class_binding_level).
// Leaving restores the names the class shadowed; for the outermost class,
// unless force, its member bindings stay installed (previous_class_values) so
// that entering the same class again reuses them. poplevel_class returns null.
void pushlevel_class();
tree poplevel_class(int force);
int namespace_bindings_p();
int uninstantiated_type_level_p();
// Mark the current level as one of parameters, of an uninstantiated template
// type, a pseudo-global (template parameter) level or a namespace level.
void declare_parm_level();
void declare_uninstantiated_type_level();
void declare_pseudo_global_level();
void declare_namespace_level();
// Sets the member bindings the current class level shadows.
void set_class_shadows(tree shadows);
void add_block_current_level(tree block);
// The tags (struct, union and enum names) of the current level, and setting
// its declarations and its tags.
tree gettags();
void storedecls(tree decls);
void storetags(tree tags);
// The tagged type of the name from level outwards (only that level, and
// the tag-transparent ones around it, with thislevel_only).
tree lookup_tag(tree_code form, tree name, binding_level *level, int thislevel_only);

// The declaration stack a class level pushes a level on.
void push_decl_stack_level();
void pop_decl_stack_level();

}  // namespace compiler
