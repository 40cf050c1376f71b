// The stack of entered class scopes and the stack of linkage languages.
// Entering a class makes its members visible by plain names; leaving the
// outermost class keeps its bindings installed, so that entering the same
// class again at once (one member function after another) reuses them.
#include <algorithm>
#include <vector>
#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

tree previous_class_type;
tree base_layout_decl;

namespace {

// Both stacks grow by this many entries at a time.
constexpr int stack_growth = 10;

// The class stack: each class scope pushes the previous class name and
// then the previous class type.
tree *current_class_base;
tree *current_class_stack;
int current_class_stacksize;

// The linkage stack of enclosing languages.
tree *current_lang_base;
tree *current_lang_stack;
int current_lang_stacksize;

void push_class_word(tree word) {
  if (current_class_stack - current_class_base >= current_class_stacksize) {
    int used = current_class_stacksize;
    current_class_stacksize += stack_growth;
    current_class_base = static_cast<tree *>(
        xrealloc(current_class_base, sizeof(tree) * static_cast<size_t>(current_class_stacksize)));
    current_class_stack = current_class_base + used;
  }
  *current_class_stack++ = word;
}

tree pop_class_word() {
  my_friendly_assert(current_class_stack > current_class_base, 175);
  return *--current_class_stack;
}

void set_nested_tags_nonlocal(tree type, int value) {
  if (!type || !TYPE_LANG_SPECIFIC(type)) return;
  for (tree tags = CLASSTYPE_TAGS(type); tags; tags = TREE_CHAIN(tags))
    TREE_NONLOCAL_FLAG(TREE_VALUE(tags)) = value;
}

// The context of the class's name declaration, when that is a class.
tree enclosing_record(tree type) {
  tree name = TYPE_NAME(type);
  if (!name || TREE_CODE(name) != TYPE_DECL) return nullptr;
  tree context = DECL_CONTEXT(name);
  if (context && TREE_CODE(context) == RECORD_TYPE) return context;
  return nullptr;
}

void set_strict_prototype_for(tree name) {
  if (name == lang_name_cplusplus)
    strict_prototype = strict_prototypes_lang_cplusplus;
  else if (name == lang_name_c)
    strict_prototype = strict_prototypes_lang_c;
}

// The names among the kept class bindings (previous_class_values) that are
// bound to types, in the list's order: re-entering the class makes them
// type names again. Found once for a list and kept while no class binding
// changes, so that re-entering a class of many members for each of its
// member functions does not walk all of them each time.
struct kept_type_names_cache {
  tree list = NULL_TREE;
  unsigned long changes = 0;
  bool valid = false;
  std::vector<tree> names;
};
kept_type_names_cache kept_names;

const std::vector<tree> &kept_type_names() {
  if (kept_names.valid && kept_names.list == previous_class_values && kept_names.changes == class_value_changes)
    return kept_names.names;
  kept_names.names.clear();
  for (tree item = previous_class_values; item; item = TREE_CHAIN(item)) {
    tree id = TREE_PURPOSE(item);
    tree decl = IDENTIFIER_CLASS_VALUE(id);
    if (decl && TREE_CODE(decl) == TYPE_DECL) kept_names.names.push_back(id);
  }
  kept_names.list = previous_class_values;
  kept_names.changes = class_value_changes;
  kept_names.valid = true;
  return kept_names.names;
}

}  // namespace

void init_class_processing() {
  current_class_depth = 0;
  current_class_stacksize = stack_growth;
  current_class_base = static_cast<tree *>(xmalloc(sizeof(tree) * stack_growth));
  current_class_stack = current_class_base;

  current_lang_stacksize = stack_growth;
  current_lang_base = static_cast<tree *>(xmalloc(sizeof(tree) * stack_growth));
  current_lang_stack = current_lang_base;

  // The placeholder through which the base-class part of an object is
  // laid out: an unnamed field whose type is an empty record.
  base_layout_decl = build_lang_field_decl(FIELD_DECL, NULL_TREE, error_mark_node);
  TREE_TYPE(base_layout_decl) = make_node(RECORD_TYPE);

  kiv_obstack_init(&class_obstack);
}

void pushclass(tree type, int modify) {
  push_memoized_context(type, modify);

  current_class_depth++;
  push_class_word(current_class_name);
  push_class_word(current_class_type);

  current_class_name = type_name_of(type);
  current_class_type = type;

  if (previous_class_type != NULL_TREE &&
      (type != previous_class_type || TYPE_SIZE(previous_class_type) == NULL_TREE) &&
      current_class_depth == 1) {
    // Another class, or this one still incomplete: the cached bindings of
    // the class left last go first.
    popclass(-1);
    previous_class_type = NULL_TREE;
  }

  pushlevel_class();

  if (modify) {
    tree saved_function = current_function_decl;
    if (current_function_decl && DECL_CONTEXT(current_function_decl) &&
        TREE_CODE(DECL_CONTEXT(current_function_decl)) == FUNCTION_DECL)
      current_function_decl = DECL_CONTEXT(current_function_decl);
    else
      current_function_decl = NULL_TREE;

    if (TREE_CODE(type) == UNINSTANTIATED_P_TYPE) {
      declare_uninstantiated_type_level();
    } else if (type != previous_class_type || current_class_depth > 1) {
      build_mi_matrix(type);
      push_class_decls(type);
      free_mi_matrix();
      if (current_class_depth == 1) previous_class_type = type;
    } else {
      // The same class again at the outermost depth: its bindings are
      // still installed.
      set_class_shadows(previous_class_values);
      for (tree id : kept_type_names()) set_identifier_type_value(id, TREE_TYPE(IDENTIFIER_CLASS_VALUE(id)));
      unuse_fields(type);
    }

    if (current_class_name && IDENTIFIER_TEMPLATE(current_class_name))
      overload_template_name(current_class_name, 0);

    if (TYPE_LANG_SPECIFIC(type)) {
      for (tree tags = CLASSTYPE_TAGS(type); tags; tags = TREE_CHAIN(tags)) {
        TREE_NONLOCAL_FLAG(TREE_VALUE(tags)) = 1;
        if (TREE_PURPOSE(tags)) pushtag(TREE_PURPOSE(tags), TREE_VALUE(tags), 0);
      }
    }

    current_function_decl = saved_function;
  }

  if (flag_cadillac) cadillac_push_class(type);
}

void popclass(int modify) {
  if (flag_cadillac) cadillac_pop_class();

  if (modify < 0) {
    for (tree item = previous_class_values; item; item = TREE_CHAIN(item))
      SET_IDENTIFIER_CLASS_VALUE(TREE_PURPOSE(item), NULL_TREE);
    set_nested_tags_nonlocal(previous_class_type, 0);
    return;
  }

  if (modify) {
    set_nested_tags_nonlocal(current_class_type, 0);
    if (current_class_name && IDENTIFIER_TEMPLATE(current_class_name))
      undo_template_name_overload(current_class_name, 0);
  }

  poplevel_class(modify == 0 ? 1 : 0);

  if (modify) pop_class_decls(current_class_type);

  current_class_depth--;
  current_class_type = pop_class_word();
  current_class_name = pop_class_word();

  pop_memoized_context(modify);
}

namespace {

// TYPE and the classes around it, innermost first. After errors a class
// can be its own context: the walk stops at a class met before.
std::vector<tree> nested_class_chain(tree type) {
  std::vector<tree> chain;
  for (tree t = type; t && t != error_mark_node && IS_AGGR_TYPE(t); t = enclosing_record(t)) {
    if (std::find(chain.begin(), chain.end(), t) != chain.end()) break;
    chain.push_back(t);
  }
  return chain;
}

}  // namespace

void push_nested_class(tree type, int modify) {
  std::vector<tree> chain = nested_class_chain(type);
  for (size_t i = chain.size(); i-- > 0;) pushclass(chain[i], i == 0 ? modify : 2);
}

void pop_nested_class(int modify) {
  size_t levels = current_class_type ? std::max<size_t>(nested_class_chain(current_class_type).size(), 1) : 1;
  for (size_t i = 0; i < levels; i++) popclass(modify);
}

void push_lang_context(tree name) {
  if (current_lang_stack - current_lang_base >= current_lang_stacksize) {
    int used = current_lang_stacksize;
    current_lang_stacksize += stack_growth;
    current_lang_base = static_cast<tree *>(
        xrealloc(current_lang_base, sizeof(tree) * static_cast<size_t>(current_lang_stacksize)));
    current_lang_stack = current_lang_base + used;
  }
  *current_lang_stack++ = current_lang_name;

  if (name == lang_name_cplusplus || name == lang_name_c) {
    set_strict_prototype_for(name);
    current_lang_name = name;
  } else {
    error("language string `\"%s\"' not recognized", IDENTIFIER_POINTER(name));
  }

  if (flag_cadillac) cadillac_push_lang(name);
}

void pop_lang_context() {
  if (flag_cadillac) cadillac_pop_lang();
  // An unmatched end of a linkage block (the parser pairs them) leaves the
  // language as it is rather than reading below the stack.
  if (current_lang_stack == current_lang_base) return;
  current_lang_name = *--current_lang_stack;
  set_strict_prototype_for(current_lang_name);
}

int root_lang_context_p() { return current_lang_stack == current_lang_base; }

int lang_stack_empty_p() { return current_lang_stack == current_lang_base; }

void maybe_push_cache_obstack() {
  push_obstacks_nochange();
  if (current_class_depth == 1) current_obstack = &permanent_obstack;
}

void print_class_statistics() {}

}  // namespace compiler
