// Binding levels: the stack of C scopes, their tags, the labels of the
// current function and the BLOCK tree handed to the debugging output.
// Ordinary names are bound through slots of the identifier node, so a
// lookup reads one field; each level remembers what it hid and undoes it
// when it is popped.
#include <cstdio>
#include <cstdlib>

#include "compiler/c/c_decl.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/optimize/optimize.h"

namespace compiler {

// Keeps the stack of open scopes and answers name, tag and label lookups against it. pushlevel and
// poplevel must pair up, since a pop undoes the identifier bindings of its level and then hands
// the resulting BLOCK, or its loose sub-blocks, to the level outside. Labels have a second stack,
// built from the same records but independent of current_binding_level. Records of both stacks
// come from one free list. Tag mismatches are only noted during lookup and reported later on
// request.
c_binding_level *global_binding_level;
c_binding_level *free_binding_level;
int keep_next_if_subblocks;

namespace {

const c_binding_level clear_binding_level{};

// A one-shot request: the next pushlevel copies it into the new level and clears it.
int keep_next_level_flag;
c_binding_level *label_level_chain;

// The last tag found with the wrong kind, with the position of that lookup, held until it is
// reported or cleared.
tree pending_invalid_xref;
const char *pending_invalid_xref_file;
int pending_invalid_xref_line;

c_binding_level *make_binding_level() {
  return static_cast<c_binding_level *>(xmalloc(sizeof(c_binding_level)));
}

// A record for a new level, recycled when one is free.
c_binding_level *take_binding_level() {
  c_binding_level *level;
  if (free_binding_level) {
    level = free_binding_level;
    // The link has to be read before the record is reset below, because level_chain doubles as the
    // free-list link.
    free_binding_level = level->level_chain;
  } else {
    level = make_binding_level();
  }
  *level = clear_binding_level;
  return level;
}

// Overwrites level_chain, so callers must fetch the enclosing level first.
void release_binding_level(c_binding_level *level) {
  level->level_chain = free_binding_level;
  free_binding_level = level;
}

// The end of a label's life: undefined labels are reported and defined
// here so that they exist; unused ones are reported under -Wunused.
void check_label_at_end(tree label) {
  // A null DECL_INITIAL means undefined; define_label stores error_mark_node there as its mark.
  if (!DECL_INITIAL(label)) {
    error_with_decl(label, "label `%s' used but not defined");
    define_label(input_filename, lineno, DECL_NAME(label));
  } else if (warn_unused && !TREE_USED(label)) {
    warning_with_decl(label, "label `%s' defined but not used");
  }
  // Comes last because define_label above finds the label through this slot. Clearing it frees the
  // name for a later function or an outer label.
  IDENTIFIER_LABEL_VALUE(DECL_NAME(label)) = nullptr;
}

}  // namespace

int global_bindings_p() { return current_binding_level == global_binding_level; }

void keep_next_level() { keep_next_level_flag = 1; }

// Tells whether the level has something that calls for a block. Tags at a transparent level don't
// count, as pushtag enters tags further out.
int kept_level_p() {
  const c_binding_level *b = current_binding_level;
  return (b->keep_if_subblocks && b->blocks) || b->keep || b->names ||
         (b->tags && !b->tag_transparent);
}

void declare_parm_level(int) { current_binding_level->parm_flag = 1; }

int in_parm_level_p() { return current_binding_level->parm_flag; }

void pushlevel(int tag_transparent) {
  // Leaving the global level starts a fresh label list, so labels of an earlier function are not
  // checked again.
  if (current_binding_level == global_binding_level) named_labels = nullptr;
  c_binding_level *level = take_binding_level();
  // Transparency comes from the argument or is imposed by the enclosing level on all its
  // sub-levels.
  level->tag_transparent =
      tag_transparent ||
      (current_binding_level && current_binding_level->subblocks_tag_transparent);
  level->level_chain = current_binding_level;
  current_binding_level = level;
  level->keep = keep_next_level_flag;
  level->keep_if_subblocks = keep_next_if_subblocks;
  keep_next_level_flag = 0;
  keep_next_if_subblocks = 0;
}

// Closes the current binding level: compiles the used nested inline
// functions declared in it, makes its BLOCK (when KEEP, FUNCTIONBODY, or
// sub-blocks need one) of its declarations, tags and sub-blocks, restores the
// names it shadowed, and hangs the block (or the sub-blocks) on the
// enclosing level.  REVERSE puts the declarations back in order first; for
// a FUNCTIONBODY the labels are checked and the block becomes the
// function's DECL_INITIAL.  Returns the block, or null when none was made.
tree poplevel(int keep, int reverse, int functionbody) {
  c_binding_level *level = current_binding_level;
  tree tags = level->tags;
  tree subblocks = level->blocks;
  // Either the caller or an earlier keep_next_level can demand a block.
  keep |= level->keep;

  tree decls = level->names;
  if (reverse) {
    decls = nreverse(decls);
    // nreverse relinks the chain in place, so the old head is now its last cell and must not stay
    // in the level.
    level->names = decls;
  }

  // Nested functions that were used are compiled now. A function whose
  // body a syntax error cut short (the input ended inside it) was never
  // saved and has nothing to compile.
  for (tree decl = decls; decl; decl = TREE_CHAIN(decl)) {
    if (TREE_CODE(decl) != FUNCTION_DECL || TREE_ASM_WRITTEN(decl) || !DECL_INITIAL(decl) ||
        !TREE_ADDRESSABLE(decl))
      continue;
    if (!DECL_SAVED_INSNS(decl) && !(DECL_ABSTRACT_ORIGIN(decl) && DECL_ABSTRACT_ORIGIN(decl) != decl))
      continue;
    if (DECL_ABSTRACT_ORIGIN(decl) && DECL_ABSTRACT_ORIGIN(decl) != decl) {
      // A copy of another function is not compiled itself; the need for a real body is passed to
      // the original.
      TREE_ADDRESSABLE(DECL_ABSTRACT_ORIGIN(decl)) = 1;
    } else {
      // Compiling the nested function replaces the state of the function being read, so that state
      // is saved and restored around it.
      push_function_context();
      output_inline_function(decl);
      pop_function_context();
    }
  }

  tree block = nullptr;
  // A block given through set_block is only filled in here; it is not appended to the enclosing
  // level further down.
  bool block_previously_created = level->this_block != nullptr;
  if (block_previously_created)
    block = level->this_block;
  else if (keep || functionbody || (level->keep_if_subblocks && subblocks))
    block = make_node(BLOCK);
  if (block) {
    BLOCK_VARS(block) = decls;
    BLOCK_TYPE_TAGS(block) = tags;
    BLOCK_SUBBLOCKS(block) = subblocks;
    remember_end_note(block);
  }
  // Without a block this stores null, which is corrected when an outer level that receives these
  // sub-blocks makes its own.
  for (tree sub = subblocks; sub; sub = TREE_CHAIN(sub)) BLOCK_SUPERCONTEXT(sub) = block;

  for (tree decl = decls; decl; decl = TREE_CHAIN(decl)) {
    if (!DECL_NAME(decl)) continue;
    // The marks are copied to the identifier nodes, so they remain visible after this scope's
    // declaration is gone.
    if (DECL_EXTERNAL(decl)) {
      if (TREE_USED(decl)) TREE_USED(DECL_NAME(decl)) = 1;
      if (TREE_ADDRESSABLE(decl) && DECL_ASSEMBLER_NAME(decl))
        TREE_ADDRESSABLE(DECL_ASSEMBLER_NAME(decl)) = 1;
    }
    IDENTIFIER_LOCAL_VALUE(DECL_NAME(decl)) = nullptr;
  }
  // Restoring must follow the clearing above. If an inner x hides an outer x, the loop above
  // empties the slot and this one puts the outer declaration back; the other order would lose it.
  for (tree link = level->shadowed; link; link = TREE_CHAIN(link))
    IDENTIFIER_LOCAL_VALUE(TREE_PURPOSE(link)) = TREE_VALUE(link);

  if (functionbody) {
    // The block of a function body lists the function's labels instead of the level's
    // declarations.
    BLOCK_VARS(block) = nullptr;
    for (tree link = named_labels; link; link = TREE_CHAIN(link)) {
      tree label = TREE_VALUE(link);
      check_label_at_end(label);
      TREE_CHAIN(label) = BLOCK_VARS(block);
      BLOCK_VARS(block) = label;
    }
  }

  // The level is popped before the block is attached, so the lines below work on the enclosing
  // level.
  current_binding_level = level->level_chain;
  release_binding_level(level);

  if (functionbody) {
    DECL_INITIAL(current_function_decl) = block;
  } else if (block) {
    if (!block_previously_created)
      current_binding_level->blocks = chainon(current_binding_level->blocks, block);
  } else if (subblocks) {
    // A level that needed no block disappears from the tree: its two inner blocks, say, become
    // direct children of whatever encloses it.
    current_binding_level->blocks = chainon(current_binding_level->blocks, subblocks);
  }

  // Tags of a level that made no block keep the context they had.
  for (tree link = tags; link; link = TREE_CHAIN(link)) {
    if (functionbody)
      TYPE_CONTEXT(TREE_VALUE(link)) = current_function_decl;
    else if (block)
      TYPE_CONTEXT(TREE_VALUE(link)) = block;
  }

  if (block) TREE_USED(block) = 1;
  return block;
}

// Searches only the current level's list, so it must be called while the level that received the
// block is still current. It also takes back the used mark set by poplevel.
void delete_block(tree block) {
  c_binding_level *level = current_binding_level;
  if (level->blocks == block) {
    level->blocks = TREE_CHAIN(block);
  } else {
    for (tree t = level->blocks; t; t = TREE_CHAIN(t)) {
      if (TREE_CHAIN(t) == block) {
        TREE_CHAIN(t) = TREE_CHAIN(block);
        break;
      }
    }
  }
  TREE_CHAIN(block) = nullptr;
  TREE_USED(block) = 0;
}

void insert_block(tree block) {
  TREE_USED(block) = 1;
  current_binding_level->blocks = chainon(current_binding_level->blocks, block);
}

// The next poplevel of this level fills this block instead of making one.
void set_block(tree block) { current_binding_level->this_block = block; }

// Parks both label lists in the new record and starts with empty ones, so pop_label_level can tell
// this level's labels from the outer ones.
void push_label_level() {
  c_binding_level *level = take_binding_level();
  level->level_chain = label_level_chain;
  label_level_chain = level;
  level->names = named_labels;
  level->shadowed = shadowed_labels;
  named_labels = nullptr;
  shadowed_labels = nullptr;
}

void pop_label_level() {
  c_binding_level *level = label_level_chain;
  tree prev = nullptr;
  for (tree link = named_labels; link;) {
    tree label = TREE_VALUE(link);
    // Only labels declared with __label__ end here. Others belong to the whole function and stay
    // listed for the check in poplevel.
    if (C_DECLARED_LABEL_FLAG(label)) {
      check_label_at_end(label);
      link = TREE_CHAIN(link);
      if (prev)
        TREE_CHAIN(prev) = link;
      else
        named_labels = link;
    } else {
      prev = link;
      link = TREE_CHAIN(link);
    }
  }
  // Runs after the loop above, which cleared the slots of the ending labels; now the labels they
  // hid become visible again.
  for (tree link = shadowed_labels; link; link = TREE_CHAIN(link)) {
    tree label = TREE_VALUE(link);
    if (DECL_NAME(label)) IDENTIFIER_LABEL_VALUE(DECL_NAME(label)) = label;
  }
  // The surviving labels are put in front of the saved outer list.
  named_labels = chainon(named_labels, level->names);
  shadowed_labels = level->shadowed;
  label_level_chain = level->level_chain;
  release_binding_level(level);
}

void pushtag(tree name, tree type) {
  // Transparent levels hold no tags of their own, so the tag goes to the nearest ordinary level.
  // lookup_tag follows the same rule.
  c_binding_level *b = current_binding_level;
  while (b->tag_transparent) b = b->level_chain;
  if (name && !TYPE_NAME(type)) TYPE_NAME(type) = name;
  // Global tags outlive every function, so their list cells must be permanent.
  if (b == global_binding_level)
    b->tags = perm_tree_cons(name, type, b->tags);
  else
    b->tags = saveable_tree_cons(name, type, b->tags);
  // The stub declaration names the type for the debugging output.
  TREE_CHAIN(type) = pushdecl(build_decl(TYPE_DECL, nullptr, type));
}

tree getdecls() { return current_binding_level->names; }
tree gettags() { return current_binding_level->tags; }
// Replaces only the list; the identifier slots are not touched, so names dropped from it keep
// their bindings.
void storedecls(tree decls) { current_binding_level->names = decls; }
void storetags(tree tags) { current_binding_level->tags = tags; }

// The nearest tag of that name wins whatever its kind. With struct s in scope, looking up union s
// notes the mismatch and still returns the struct, leaving the caller to decide whether to report
// it.
tree lookup_tag(tree_code code, tree name, c_binding_level *level, int thislevel_only) {
  for (c_binding_level *b = level; b; b = b->level_chain) {
    for (tree tail = b->tags; tail; tail = TREE_CHAIN(tail)) {
      if (TREE_PURPOSE(tail) != name) continue;
      if (TREE_CODE(TREE_VALUE(tail)) != code) {
        pending_invalid_xref = name;
        pending_invalid_xref_file = input_filename;
        pending_invalid_xref_line = lineno;
      }
      return TREE_VALUE(tail);
    }
    // The search for this level goes on through transparent levels and stops after the first
    // ordinary one, where pushtag would have placed the tag.
    if (thislevel_only && !b->tag_transparent) return nullptr;
  }
  return nullptr;
}

void pending_invalid_xref_clear() { pending_invalid_xref = nullptr; }

void pending_xref_error() {
  if (pending_invalid_xref)
    error_with_file_and_line(pending_invalid_xref_file, pending_invalid_xref_line,
                             "`%s' defined as wrong kind of tag",
                             IDENTIFIER_POINTER(pending_invalid_xref));
  // Cleared after reporting, so one mismatch gives one error.
  pending_invalid_xref = nullptr;
}

// Null can mean either an unknown type or a type entered without a tag name.
tree lookup_tag_reverse(tree type) {
  for (c_binding_level *b = current_binding_level; b; b = b->level_chain)
    for (tree tail = b->tags; tail; tail = TREE_CHAIN(tail))
      if (TREE_VALUE(tail) == type) return TREE_PURPOSE(tail);
  return nullptr;
}

tree lookup_name(tree name) {
  // At the global level the local slot is ignored.
  if (current_binding_level != global_binding_level && IDENTIFIER_LOCAL_VALUE(name))
    return IDENTIFIER_LOCAL_VALUE(name);
  return IDENTIFIER_GLOBAL_VALUE(name);
}

tree lookup_name_current_level(tree name) {
  if (current_binding_level == global_binding_level) return IDENTIFIER_GLOBAL_VALUE(name);
  if (!IDENTIFIER_LOCAL_VALUE(name)) return nullptr;
  // A filled local slot may come from an outer block, so the level's own list decides. For an x
  // declared one block further out, the walk finds nothing and the result is null.
  for (tree t = current_binding_level->names; t; t = TREE_CHAIN(t))
    if (DECL_NAME(t) == name) return t;
  return nullptr;
}

// Differs from lookup_name_current_level in falling back to the global value, even if a block in
// between hides it.
tree lookup_name_current_level_global(tree name) {
  if (current_binding_level == global_binding_level) return IDENTIFIER_GLOBAL_VALUE(name);
  if (IDENTIFIER_LOCAL_VALUE(name))
    for (tree t = current_binding_level->names; t; t = TREE_CHAIN(t))
      if (DECL_NAME(t) == name) return t;
  return IDENTIFIER_GLOBAL_VALUE(name);
}

tree lookup_label(tree id) {
  if (!current_function_decl) {
    error("label %s referenced outside of any function", IDENTIFIER_POINTER(id));
    return nullptr;
  }
  if (tree decl = IDENTIFIER_LABEL_VALUE(id)) {
    // A label of an enclosing function is hidden by a new one, unless it was declared with
    // __label__, which nested functions may refer to.
    if (DECL_CONTEXT(decl) != current_function_decl && !C_DECLARED_LABEL_FLAG(decl))
      return shadow_label(id);
    return decl;
  }
  tree decl = build_decl(LABEL_DECL, id, void_type_node);
  label_rtx(decl);
  DECL_CONTEXT(decl) = current_function_decl;
  DECL_MODE(decl) = VOIDmode;
  DECL_SOURCE_LINE(decl) = lineno;
  DECL_SOURCE_FILE(decl) = input_filename;
  IDENTIFIER_LABEL_VALUE(id) = decl;
  // Listed so that the label is checked when its function or label level ends.
  named_labels = tree_cons(nullptr, decl, named_labels);
  return decl;
}

tree shadow_label(tree name) {
  if (tree decl = IDENTIFIER_LABEL_VALUE(name)) {
    // A label in named_labels already belongs to this label level, so a second declaration is an
    // error. One from further out is saved for pop_label_level and its slot emptied, which makes
    // lookup_label create a new label.
    for (tree dup = named_labels; dup; dup = TREE_CHAIN(dup)) {
      if (TREE_VALUE(dup) == decl) {
        error("duplicate label declaration `%s'", IDENTIFIER_POINTER(name));
        error_with_decl(TREE_VALUE(dup), "this is a previous declaration");
        return lookup_label(name);
      }
    }
    shadowed_labels = tree_cons(nullptr, decl, shadowed_labels);
    IDENTIFIER_LABEL_VALUE(name) = nullptr;
  }
  return lookup_label(name);
}

// Returns null for a duplicate or outside any function, so callers must test the result.
tree define_label(const char *filename, int line, tree name) {
  tree decl = lookup_label(name);
  if (!decl) return nullptr;
  // lookup_label may return an enclosing function's __label__ label. A definition here must not
  // define that one, so it is hidden and a label for this function is made.
  if (DECL_CONTEXT(decl) != current_function_decl) {
    shadowed_labels = tree_cons(nullptr, decl, shadowed_labels);
    IDENTIFIER_LABEL_VALUE(name) = nullptr;
    decl = lookup_label(name);
  }
  if (DECL_INITIAL(decl)) {
    error("duplicate label `%s'", IDENTIFIER_POINTER(name));
    return nullptr;
  }
  DECL_INITIAL(decl) = error_mark_node;
  // Replaces the position of the first use, recorded by lookup_label, with that of the definition.
  DECL_SOURCE_FILE(decl) = filename;
  DECL_SOURCE_LINE(decl) = line;
  return decl;
}

void print_lang_identifier(FILE *file, tree node, int indent) {
  print_node(file, "global", IDENTIFIER_GLOBAL_VALUE(node), indent + 4);
  print_node(file, "local", IDENTIFIER_LOCAL_VALUE(node), indent + 4);
  print_node(file, "label", IDENTIFIER_LABEL_VALUE(node), indent + 4);
  print_node(file, "implicit", IDENTIFIER_IMPLICIT_DECL(node), indent + 4);
  print_node(file, "error locus", IDENTIFIER_ERROR_LOCUS(node), indent + 4);
  print_node(file, "limbo value", IDENTIFIER_LIMBO_VALUE(node), indent + 4);
}

void finish_incomplete_decl(tree decl) {
  if (TREE_CODE(decl) != VAR_DECL || TREE_TYPE(decl) == error_mark_node) return;
  tree type = TREE_TYPE(decl);
  if (TREE_CODE(type) == ARRAY_TYPE && !TYPE_DOMAIN(type)) {
    complete_array_type(type, nullptr, 1);
    // The layout depends on the array's bounds, so it has to follow their completion.
    layout_decl(decl, 0);
  }
}

}  // namespace compiler
