// Moving whole sets of bindings at once: namespace bodies, which are
// levels suspended when the body closes and resumed when the namespace is
// opened again, and the save of every non-global binding around work that
// must be done at file scope. Also the qualified names of nested types.
#include <cctype>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

// Switches the binding state, which is spread over the values stored on identifiers, the chain of
// binding levels and a set of globals, and later puts it back. push_namespace and pop_namespace
// form a pair: the first opens or resumes a level kept in a map under the namespace's declaration,
// the second takes its names off the identifiers while the map keeps the level for the next entry
// or for lookup_namespace_name. push_to_top_level and pop_from_top_level nest through a linked
// stack of saved_scope records, so they must be matched innermost first.
tree current_namespace;

namespace {

// The level of each namespace whose body has been entered.
std::unordered_map<tree, binding_level *> &namespace_levels() {
  static std::unordered_map<tree, binding_level *> levels;
  return levels;
}

int unique_name_counter = 0;

struct saved_scope {
  binding_level *old_binding_level;
  // Chain of four-slot vectors, one per hidden identifier: the identifier, then its type, local
  // and class values.
  tree old_bindings;
  saved_scope *prev;
  tree class_name;
  tree class_type;
  tree function_decl;
  tree base_init_list;
  tree member_init_list;
  binding_level *class_bindings;
  tree lang_name;
  tree named_labels;
};

saved_scope *current_saved_scope;

// Undoes what a namespace level bound, as closing a level does, without
// freeing the level.
void unbind_level(binding_level *level) {
  // Clearing comes before the shadowed lists are replayed; the other way round, the outer values
  // just restored would be wiped.
  for (tree decl = level->names; decl; decl = TREE_CHAIN(decl)) {
    if (!DECL_NAME(decl)) continue;
    if (DECL_EXTERNAL(decl) && DECL_ASSEMBLER_NAME(decl)) {
      if (TREE_USED(decl)) TREE_USED(DECL_ASSEMBLER_NAME(decl)) = 1;
      if (TREE_ADDRESSABLE(decl)) TREE_ADDRESSABLE(DECL_ASSEMBLER_NAME(decl)) = 1;
    }
    IDENTIFIER_LOCAL_VALUE(DECL_NAME(decl)) = NULL_TREE;
  }
  for (tree link = level->shadowed; link; link = TREE_CHAIN(link))
    IDENTIFIER_LOCAL_VALUE(TREE_PURPOSE(link)) = TREE_VALUE(link);
  for (tree link = level->class_shadowed; link; link = TREE_CHAIN(link))
    SET_IDENTIFIER_CLASS_VALUE(TREE_PURPOSE(link), TREE_VALUE(link));
  // New links go on the front, so the oldest is replayed last: a name bound twice in the level
  // ends with the value it had before the first binding.
  for (tree link = level->type_shadowed; link; link = TREE_CHAIN(link))
    SET_IDENTIFIER_TYPE_VALUE(TREE_PURPOSE(link), TREE_VALUE(link));
}

}  // namespace

binding_level *namespace_level(tree name_space) {
  // Uses find rather than indexing, so asking about a namespace not yet entered adds no null
  // entry.
  auto found = namespace_levels().find(name_space);
  return found == namespace_levels().end() ? nullptr : found->second;
}

void set_namespace_level(tree name_space, binding_level *level) { namespace_levels()[name_space] = level; }

tree lookup_namespace_name(tree name_space, tree name) {
  binding_level *level = namespace_level(name_space);
  if (!level) return NULL_TREE;
  // Reads the level's own list instead of the identifiers, so it also works while the namespace is
  // suspended and its names are unbound.
  for (tree t = level->names; t; t = TREE_CHAIN(t))
    if (DECL_NAME(t) == name || DECL_ASSEMBLER_NAME(t) == name) return t;
  return NULL_TREE;
}

tree get_unique_name() {
  const char *base = first_global_object_name;
  const bool global_name = base != nullptr;
  if (!base) base = main_input_filename ? main_input_filename : input_filename;
  if (!base) base = "";
  char counter[16];
  snprintf(counter, sizeof counter, "_%d", unique_name_counter++);
  std::string text = std::string("__") + base + counter;
  // Only a name taken from a file is cleaned, from index 2 to skip the leading underscores. With
  // "dir/a-b.cc" and counter 0 the result is "__dir_a_b.cc_0".
  if (!global_name)
    for (size_t i = 2; i < text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (!(isdigit(c) || c == '.' || isalpha(c))) text[i] = '_';
    }
  return get_identifier(text.c_str());
}

void resume_level(binding_level *level) {
  binding_level *before = current_binding_level;
  resume_binding_level(level);
  // Rebinds only if this call made the level current. If the resume did not take effect, its names
  // must stay hidden; if the level was current already, they are still bound.
  if (current_binding_level != level || before == level) return;
  for (tree decl = level->names; decl; decl = TREE_CHAIN(decl)) {
    if (!DECL_NAME(decl)) continue;
    IDENTIFIER_LOCAL_VALUE(DECL_NAME(decl)) = decl;
    if (TREE_CODE(decl) == TYPE_DECL) SET_IDENTIFIER_TYPE_VALUE(DECL_NAME(decl), TREE_TYPE(decl));
  }
}

void push_namespace(tree name) {
  tree enclosing = current_namespace ? TREE_PURPOSE(current_namespace) : NULL_TREE;
  if (!name) name = get_unique_name();
  tree d = build_lang_decl(NAMESPACE_DECL, name, void_type_node);
  DECL_ASSEMBLER_NAME(d) = name;
  // For a namespace reopened at file scope, the external mark keeps redeclaration_error_message
  // from reporting a redefinition.
  DECL_EXTERNAL(d) = 1;
  // On a reopening, pushdecl merges the new node and returns the earlier declaration. The result
  // must replace d, because the level is filed under that first node.
  d = pushdecl(d);
  binding_level *level = namespace_level(d);
  if (!level) {
    pushlevel(0);
    declare_namespace_level();
    set_namespace_level(d, current_binding_level);
  } else {
    resume_level(level);
  }
  std::string qualified = std::string(enclosing ? IDENTIFIER_POINTER(enclosing) : "") + IDENTIFIER_POINTER(name);
  // The list is a stack with the innermost namespace at its head, which pop_namespace drops.
  current_namespace = tree_cons(get_identifier(qualified.c_str()), name, current_namespace);
}

void pop_namespace() {
  if (current_namespace) current_namespace = TREE_CHAIN(current_namespace);
  // If the body ends with an ordinary level still current, that one level is closed first.
  if (!current_binding_level->namespace_level) poplevel(0, 0, 0);
  // A namespace that could not be resumed left no level of its own open:
  // nothing is suspended then, so the scope stack stays as it was.
  if (!current_binding_level->namespace_level) return;
  // Must precede the suspension, while current_binding_level still designates the namespace's
  // level.
  unbind_level(current_binding_level);
  suspend_binding_level();
}

void set_nested_typename(tree decl, tree classname, tree name, tree type) {
  my_friendly_assert(TREE_CODE(decl) == TYPE_DECL, 136);
  // An anonymous tag keeps its bare name and gets no qualified variant.
  if (ANON_AGGRNAME_P(name)) {
    DECL_NESTED_TYPENAME(decl) = name;
    return;
  }
  if (!classname) classname = get_identifier("");
  my_friendly_assert(TREE_CODE(classname) == IDENTIFIER_NODE, 137);
  my_friendly_assert(TREE_CODE(name) == IDENTIFIER_NODE, 138);
  std::string text = std::string(IDENTIFIER_POINTER(classname)) + "::" + IDENTIFIER_POINTER(name);
  tree nested = get_identifier(text.c_str());
  TREE_MANGLED(nested) = 1;
  DECL_NESTED_TYPENAME(decl) = nested;
  // A second declaration carries the qualified name as a single identifier, such as
  // "Outer::Inner". Its nested name and artificial mark are set before the push, since pushdecl
  // calls back into this function for a type declaration that has neither.
  tree variant = build_decl(TYPE_DECL, nested, type);
  DECL_NESTED_TYPENAME(variant) = nested;
  DECL_IGNORED_P(variant) = 1;
  DECL_ARTIFICIAL(variant) = 1;
  // pushdecl asserts that whatever enters the global level is permanent, so the variant takes over
  // the flag of decl.
  TREE_PERMANENT(variant) = TREE_PERMANENT(decl);
  if (class_binding_level || current_binding_level->parm_flag != 2) pushdecl_nonclass_level(variant);
  // Set directly, so the qualified name leads to the type even when the push above was skipped.
  SET_IDENTIFIER_TYPE_VALUE(nested, type);
}

void push_to_top_level() {
  auto *s = static_cast<saved_scope *>(xmalloc(sizeof(saved_scope)));
  tree old_bindings = NULL_TREE;
  // Walks from the innermost level outwards and stops before the global one, whose bindings stay
  // in force.
  for (binding_level *b = current_binding_level; b && b != global_binding_level; b = b->enclosing_level) {
    for (tree t = b->names; t; t = TREE_CHAIN(t)) {
      tree id = DECL_ASSEMBLER_NAME(t);
      // Saving an identifier clears both values, so a further declaration of it in an outer level
      // is passed over here and the record keeps the innermost values.
      if (!id || (!IDENTIFIER_LOCAL_VALUE(id) && !IDENTIFIER_CLASS_VALUE(id))) continue;
      bool seen = false;
      for (tree t1 = old_bindings; t1 && !seen; t1 = TREE_CHAIN(t1)) seen = TREE_VEC_ELT(t1, 0) == id;
      if (seen) continue;
      my_friendly_assert(TREE_CODE(id) == IDENTIFIER_NODE, 135);
      tree binding = make_tree_vec(4);
      TREE_VEC_ELT(binding, 0) = id;
      TREE_VEC_ELT(binding, 1) = IDENTIFIER_TYPE_VALUE(id);
      TREE_VEC_ELT(binding, 2) = IDENTIFIER_LOCAL_VALUE(id);
      TREE_VEC_ELT(binding, 3) = IDENTIFIER_CLASS_VALUE(id);
      IDENTIFIER_LOCAL_VALUE(id) = NULL_TREE;
      SET_IDENTIFIER_CLASS_VALUE(id, NULL_TREE);
      TREE_CHAIN(binding) = old_bindings;
      old_bindings = binding;
    }
    // Runs after this level's names are recorded, so their records take the type values before
    // these are undone.
    for (tree t = b->type_shadowed; t; t = TREE_CHAIN(t)) SET_IDENTIFIER_TYPE_VALUE(TREE_PURPOSE(t), TREE_VALUE(t));
  }
  *s = saved_scope{current_binding_level, old_bindings, current_saved_scope, current_class_name,
                   current_class_type, current_function_decl, current_base_init_list, current_member_init_list,
                   class_binding_level, current_lang_name, named_labels};
  current_binding_level = global_binding_level;
  current_class_name = current_class_type = NULL_TREE;
  current_function_decl = NULL_TREE;
  class_binding_level = nullptr;
  current_lang_name = lang_name_cplusplus;
  strict_prototype = strict_prototypes_lang_cplusplus;
  named_labels = NULL_TREE;
  current_saved_scope = s;
}

void pop_from_top_level() {
  saved_scope *s = current_saved_scope;
  if (!s) return;
  current_binding_level = s->old_binding_level;
  // Unlinks the record before it is freed at the end; with no save outstanding the function has
  // already returned.
  current_saved_scope = s->prev;
  for (tree t = s->old_bindings; t; t = TREE_CHAIN(t)) {
    tree id = TREE_VEC_ELT(t, 0);
    SET_IDENTIFIER_TYPE_VALUE(id, TREE_VEC_ELT(t, 1));
    IDENTIFIER_LOCAL_VALUE(id) = TREE_VEC_ELT(t, 2);
    SET_IDENTIFIER_CLASS_VALUE(id, TREE_VEC_ELT(t, 3));
  }
  current_class_name = s->class_name;
  current_class_type = s->class_type;
  current_base_init_list = s->base_init_list;
  current_member_init_list = s->member_init_list;
  current_function_decl = s->function_decl;
  class_binding_level = s->class_bindings;
  current_lang_name = s->lang_name;
  // strict_prototype has no field in the record and is derived again from the restored language;
  // for any other language it is left alone.
  if (current_lang_name == lang_name_cplusplus)
    strict_prototype = strict_prototypes_lang_cplusplus;
  else if (current_lang_name == lang_name_c)
    strict_prototype = strict_prototypes_lang_c;
  named_labels = s->named_labels;
  free(s);
}

}  // namespace compiler
