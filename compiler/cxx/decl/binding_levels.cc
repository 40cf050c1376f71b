// The stack of C++ scopes: file scope, namespace bodies, function
// parameters, blocks, for-statements, class bodies and template scopes.
// Leaving a level restores the bindings it hid and builds the BLOCK that
// carries its declarations to the debugging output and the inliner.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/optimize/optimize.h"

namespace compiler {

binding_level *class_binding_level;
binding_level *global_binding_level;
tree previous_class_values;

namespace {

binding_level *free_binding_level;
const binding_level clear_binding_level{};
int keep_next_level_flag;

long xref_key(const binding_level *level) {
  return static_cast<long>(reinterpret_cast<intptr_t>(level));
}

binding_level *new_level_record() {
  binding_level *record = free_binding_level;
  if (record)
    free_binding_level = record->enclosing_level;
  else
    record = static_cast<binding_level *>(xmalloc(sizeof(binding_level)));
  return record;
}

// Moves current_binding_level outwards past the class levels (at once: a
// class level knows the level below all the classes it is nested in).
void skip_class_levels() {
  if (current_binding_level && current_binding_level->parm_flag == 2)
    current_binding_level = current_binding_level->outside_classes;
}

// Appends the chain BLOCKS to the blocks of LEVEL, as chainon does (with
// its check that the two chains do not form a loop). The level keeps the
// last block it was given, so that a level given one block after another
// (the handlers of one try) does not walk its list for each; the last
// block holds while the list starts where it did and nothing follows it
// (delete_block forgets it).
void append_blocks(binding_level *level, tree blocks) {
  if (!blocks) return;
  if (level->blocks) {
    tree last = level->blocks_last;
    if (!last || level->blocks_seen != level->blocks || TREE_CHAIN(last)) {
      last = level->blocks;
      while (TREE_CHAIN(last)) last = TREE_CHAIN(last);
    }
    TREE_CHAIN(last) = blocks;
    for (tree t = blocks; t; t = TREE_CHAIN(t))
      if (t == last) std::abort();
  } else {
    level->blocks = blocks;
  }
  tree end = blocks;
  while (TREE_CHAIN(end)) end = TREE_CHAIN(end);
  level->blocks_seen = level->blocks;
  level->blocks_last = end;
}

void unlink_level(bool to_free_list) {
  if (class_binding_level) current_binding_level = class_binding_level;
  if (current_binding_level == global_binding_level) my_friendly_abort(123);
  binding_level *level = current_binding_level;
  current_binding_level = level->enclosing_level;
  if (to_free_list) {
    level->enclosing_level = free_binding_level;
    free_binding_level = level;
  }
  if (current_binding_level && current_binding_level->parm_flag == 2)
    class_binding_level = current_binding_level;
  else
    class_binding_level = nullptr;
  skip_class_levels();
}

void restore_local_bindings(tree shadowed) {
  for (tree link = shadowed; link; link = TREE_CHAIN(link))
    IDENTIFIER_LOCAL_VALUE(TREE_PURPOSE(link)) = TREE_VALUE(link);
}

void restore_class_bindings(tree shadowed) {
  for (tree link = shadowed; link; link = TREE_CHAIN(link))
    SET_IDENTIFIER_CLASS_VALUE(TREE_PURPOSE(link), TREE_VALUE(link));
}

void restore_type_bindings(tree shadowed) {
  for (tree link = shadowed; link; link = TREE_CHAIN(link))
    SET_IDENTIFIER_TYPE_VALUE(TREE_PURPOSE(link), TREE_VALUE(link));
}

// Inline functions nested in the current one that had their address
// taken are output now, before their context goes.
void output_nested_inlines(tree decls) {
  for (tree decl = decls; decl; decl = TREE_CHAIN(decl)) {
    if (TREE_CODE(decl) != FUNCTION_DECL || TREE_ASM_WRITTEN(decl) || !DECL_INITIAL(decl) ||
        !TREE_ADDRESSABLE(decl) || decl_function_context(decl) != current_function_decl)
      continue;
    if (DECL_ABSTRACT_ORIGIN(decl)) {
      TREE_ADDRESSABLE(DECL_ABSTRACT_ORIGIN(decl)) = 1;
    } else {
      push_function_context();
      output_inline_function(decl);
      pop_function_context();
    }
  }
}

// A for-statement's variables that ended under the new rule give their
// names back the bindings they hid.
void release_expired_for_vars(binding_level *level) {
  for (tree link = level->expired_for_vars; link; link = TREE_CHAIN(link))
    if (tree decl = TREE_VALUE(link); TREE_CODE(decl) == VAR_DECL && DECL_DEAD_FOR_LOCAL(decl) && DECL_NAME(decl) &&
        IDENTIFIER_LOCAL_VALUE(DECL_NAME(decl)) == decl)
      IDENTIFIER_LOCAL_VALUE(DECL_NAME(decl)) = DECL_SHADOWED_FOR_VAR(decl);
}

// The labels of a finished function body: reported, defined when missing,
// and chained into its outermost BLOCK.
void finish_function_labels(tree block) {
  for (tree link = named_labels; link; link = TREE_CHAIN(link)) {
    tree label = TREE_VALUE(link);
    if (!DECL_INITIAL(label)) {
      cp_error_at("label `%D' used but not defined", label);
      define_label(input_filename, 1, DECL_NAME(label));
    } else if (warn_unused && !TREE_USED(label)) {
      cp_warning_at("label `%D' defined but not used", label);
    }
    SET_IDENTIFIER_LABEL_VALUE(DECL_NAME(label), nullptr);
    TREE_CHAIN(label) = BLOCK_VARS(block);
    BLOCK_VARS(block) = label;
  }
  named_labels = nullptr;
}

}  // namespace

void push_binding_level(binding_level *newlevel, int tag_transparent, int keep) {
  *newlevel = clear_binding_level;
  if (class_binding_level) {
    newlevel->enclosing_level = class_binding_level;
    class_binding_level = nullptr;
  } else {
    newlevel->enclosing_level = current_binding_level;
  }
  current_binding_level = newlevel;
  newlevel->tag_transparent = tag_transparent != 0;
  newlevel->more_cleanups_ok = 1;
  newlevel->keep = static_cast<unsigned>(keep) & 7;
}

void pop_binding_level() { unlink_level(true); }

void suspend_binding_level() { unlink_level(false); }

void resume_binding_level(binding_level *b) {
  if (class_binding_level) {
    sorry("cannot resume a namespace inside class");
    return;
  }
  if (b->enclosing_level != current_binding_level) {
    sorry("cannot resume a namespace inside a different namespace");
    return;
  }
  current_binding_level = b;
}

void pushlevel(int tag_transparent) {
  if (current_binding_level == global_binding_level && global_binding_level)
    my_friendly_assert(named_labels == nullptr, 134);
  binding_level *newlevel = new_level_record();
  push_binding_level(newlevel, tag_transparent, keep_next_level_flag);
  Orv_xref_start_scope(xref_key(newlevel));
  keep_next_level_flag = 0;
}

void pushlevel_temporary(int tag_transparent) {
  pushlevel(tag_transparent);
  current_binding_level->keep = 2;
  clear_last_expr();
  expand_start_bindings(0);
}

// Closes the current binding level: compiles the nested inline functions
// used in it, makes its BLOCK (when KEEP is 1, FUNCTIONBODY, or a block was
// preset) of its declarations, tags and sub-blocks, and undoes its name
// bindings.  Under the old for-scope rule a for-loop's variables stay
// visible (marked dead, kept on the enclosing level's expired list).  REVERSE
// puts the declarations back in order first; a FUNCTIONBODY block gets the
// labels and becomes the function's DECL_INITIAL; label uses move to the
// enclosing level.  A temporary level (keep 2) ends its bindings' rtl and
// closes the level below it too.  Returns the block, or null when none was
// made.
tree poplevel(int keep, int reverse, int functionbody) {
  binding_level *level = current_binding_level;
  const bool temporary = level->keep == 2;
  const int real_functionbody = functionbody;
  if (temporary) functionbody = 0;

  tree tags = level->tags;
  tree subblocks = level->blocks;
  Orv_xref_end_scope(xref_key(level), xref_key(level->enclosing_level), level->parm_flag, level->keep,
                     level->tag_transparent);
  if (level->keep == 1) keep = 1;

  tree decls = level->names;
  if (reverse) {
    decls = nreverse(decls);
    level->names = decls;
  }
  output_nested_inlines(decls);

  tree block = nullptr;
  if (level->preset_block) {
    block = level->preset_block;
  } else if (keep == 1 || functionbody) {
    block = make_node(BLOCK);
    remember_end_note(block);
  }
  if (block) {
    BLOCK_VARS(block) = decls;
    BLOCK_TYPE_TAGS(block) = tags;
    BLOCK_SUBBLOCKS(block) = subblocks;
  }
  for (tree link = subblocks; link; link = TREE_CHAIN(link)) BLOCK_SUPERCONTEXT(link) = block;

  release_expired_for_vars(level);

  const bool old_for_rule = level->for_scope && flag_new_for_scope == 1;
  for (tree link = decls; link; link = TREE_CHAIN(link)) {
    if (old_for_rule) {
      if (TREE_CODE(link) == VAR_DECL) DECL_DEAD_FOR_LOCAL(link) = 1;
      continue;
    }
    if (!DECL_NAME(link)) continue;
    if (DECL_EXTERNAL(link) && DECL_ASSEMBLER_NAME(link)) {
      if (TREE_USED(link)) TREE_USED(DECL_ASSEMBLER_NAME(link)) = 1;
      if (TREE_ADDRESSABLE(link)) TREE_ADDRESSABLE(DECL_ASSEMBLER_NAME(link)) = 1;
    }
    IDENTIFIER_LOCAL_VALUE(DECL_NAME(link)) = nullptr;
  }

  if (old_for_rule) {
    for (tree link = level->shadowed; link; link = TREE_CHAIN(link)) {
      tree id = TREE_PURPOSE(link);
      tree current = IDENTIFIER_LOCAL_VALUE(id);
      if (current && TREE_CODE(current) == VAR_DECL && DECL_DEAD_FOR_LOCAL(current))
        DECL_SHADOWED_FOR_VAR(current) = TREE_VALUE(link);
      else
        IDENTIFIER_LOCAL_VALUE(id) = TREE_VALUE(link);
    }
    // Kept in list cells: the declarations' own chain is the BLOCK's.
    if (binding_level *outer = level->enclosing_level)
      for (tree decl = level->names; decl; decl = TREE_CHAIN(decl))
        outer->expired_for_vars = tree_cons(nullptr, decl, outer->expired_for_vars);
  } else {
    restore_local_bindings(level->shadowed);
    // A declaration of this level that hid an ended for-statement variable
    // has just given the name back to that variable: it gives it in turn
    // what it hid, so that no binding outlives the level (nor the
    // function's storage).
    release_expired_for_vars(level);
  }
  restore_class_bindings(level->class_shadowed);
  restore_type_bindings(level->type_shadowed);

  if (functionbody && block) {
    BLOCK_VARS(block) = nullptr;
    finish_function_labels(block);
  }

  // Label uses recorded in this level now belong to the enclosing one.
  for (named_label_use *use = named_label_uses; use; use = use->next)
    if (use->binding_level == level) {
      use->binding_level = level->enclosing_level;
      use->names_in_scope = level->enclosing_level ? level->enclosing_level->names : nullptr;
    }

  const unsigned kept = level->keep;
  pop_binding_level();

  if (functionbody) {
    DECL_INITIAL(current_function_decl) = block;
  } else if (block) {
    if (!level->preset_block) append_blocks(current_binding_level, block);
  } else if (subblocks) {
    if (keep == 2)
      current_binding_level->blocks = chainon(subblocks, current_binding_level->blocks);
    else
      append_blocks(current_binding_level, subblocks);
  }

  if (kept == 2) {
    expand_end_bindings(getdecls(), keep, 1);
    if (block) TREE_USED(block) = 1;
    return poplevel(keep, reverse, real_functionbody);
  }
  if (block) TREE_USED(block) = 1;
  return block;
}

void pushlevel_class() {
  binding_level *newlevel = new_level_record();
  push_binding_level(newlevel, 0, 0);
  push_decl_stack_level();
  class_binding_level = current_binding_level;
  class_binding_level->parm_flag = 2;
  binding_level *below = class_binding_level->enclosing_level;
  class_binding_level->outside_classes = below && below->parm_flag == 2 ? below->outside_classes : below;
  skip_class_levels();
}

tree poplevel_class(int force) {
  binding_level *level = class_binding_level;
  my_friendly_assert(level != nullptr, 354);
  pop_decl_stack_level();
  restore_local_bindings(level->shadowed);
  if (current_class_depth != 1 || force) {
    restore_class_bindings(level->class_shadowed);
  } else {
    // Kept installed, so that re-entering the same class reuses them.
    previous_class_values = level->class_shadowed;
  }
  restore_type_bindings(level->type_shadowed);
  Orv_xref_end_scope(xref_key(level), xref_key(level->enclosing_level), level->parm_flag, level->keep,
                     level->tag_transparent);
  if (class_binding_level->parm_flag != 2) class_binding_level = nullptr;
  pop_binding_level();
  return nullptr;
}

int global_bindings_p() { return current_binding_level == global_binding_level; }

int toplevel_bindings_p() {
  for (binding_level *b = current_binding_level; b; b = b->enclosing_level) {
    if (b == global_binding_level) return 1;
    if (!b->namespace_level) return 0;
  }
  return 1;
}

bool outside_every_definition() {
  return !current_function_decl && !class_binding_level && toplevel_bindings_p();
}

bool in_function_body() { return current_function_decl && !toplevel_bindings_p(); }

int namespace_bindings_p() { return current_binding_level->namespace_level; }

int pseudo_global_level_p() { return current_binding_level->pseudo_global; }

int uninstantiated_type_level_p() { return current_binding_level->uninstantiated_type; }

int kept_level_p() {
  const binding_level *b = current_binding_level;
  return b->blocks != nullptr || b->keep || b->names != nullptr ||
         (b->tags != nullptr && !b->tag_transparent);
}

void keep_next_level() { keep_next_level_flag = 1; }

void declare_parm_level() { current_binding_level->parm_flag = 1; }
void declare_uninstantiated_type_level() { current_binding_level->uninstantiated_type = 1; }
void declare_pseudo_global_level() { current_binding_level->pseudo_global = 1; }
void declare_namespace_level() { current_binding_level->namespace_level = 1; }
void note_level_for_for() { current_binding_level->for_scope = 1; }

void keep_for_scope_storage() {
  const binding_level *level = current_binding_level;
  if (!level->for_scope || flag_new_for_scope != 1) return;
  for (tree decl = level->names; decl; decl = TREE_CHAIN(decl))
    if (TREE_CODE(decl) == VAR_DECL && !TREE_STATIC(decl) && !DECL_EXTERNAL(decl) && DECL_RTL(decl))
      keep_temp_slot_past_level(DECL_RTL(decl));
}

void set_class_shadows(tree shadows) { class_binding_level->class_shadowed = shadows; }

void insert_block(tree block) {
  TREE_USED(block) = 1;
  append_blocks(current_binding_level, block);
}

void add_block_current_level(tree block) { append_blocks(current_binding_level, block); }

void delete_block(tree block) {
  binding_level *level = current_binding_level;
  level->blocks_last = nullptr;
  if (level->blocks == block) {
    level->blocks = TREE_CHAIN(block);
  } else {
    for (tree t = level->blocks; t; t = TREE_CHAIN(t))
      if (TREE_CHAIN(t) == block) {
        TREE_CHAIN(t) = TREE_CHAIN(block);
        break;
      }
  }
  TREE_CHAIN(block) = nullptr;
  TREE_USED(block) = 0;
}

void set_current_level_tags_transparency(int tags_transparent) {
  current_binding_level->tag_transparent = tags_transparent != 0;
}

void set_block(tree block) { current_binding_level->preset_block = block; }

tree getdecls() { return current_binding_level->names; }
tree gettags() { return current_binding_level->tags; }
void storedecls(tree decls) { current_binding_level->names = decls; }
void storetags(tree tags) { current_binding_level->tags = tags; }

namespace {

// The parameter level of the function being defined at the top level: the
// outermost parameter level (those inside it are of prototypes).
binding_level *outermost_parm_level() {
  binding_level *found = nullptr;
  for (binding_level *b = class_binding_level ? class_binding_level : current_binding_level;
       b && b != global_binding_level; b = b->enclosing_level)
    if (b->parm_flag == 1) found = b;
  return found;
}

// The innermost levels are those of the current class's scope: its class
// level, or the level binding a template instance's name above it.
bool class_scope_innermost() {
  if (!current_class_type) return false;
  if (class_binding_level) return true;
  binding_level *below = current_binding_level->enclosing_level;
  return current_binding_level->pseudo_global && below && below->parm_flag == 2;
}

}  // namespace

void pop_everything() {
  binding_level *parms = current_function_decl ? outermost_parm_level() : nullptr;
  while (!toplevel_bindings_p()) {
    // A function whose body the parser's recovery skipped is left when its
    // parameter level is reached.
    if (parms && !class_binding_level && current_binding_level == parms) {
      parms = nullptr;
      if (abandon_function()) continue;
    }
    if (class_binding_level)
      pop_nested_class(1);
    else
      poplevel(0, 0, 0);
  }
}

void pop_levels_to_top() {
  while (!toplevel_bindings_p()) {
    // A class scope is left as one, each class of a nested one in turn, so
    // that the class stack goes with its levels.
    if (class_scope_innermost())
      popclass(1);
    else
      poplevel(0, 0, 0);
  }
}

}  // namespace compiler
