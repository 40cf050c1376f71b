// Shared lists: parameter-type lists, base-link lists and one-element
// declaration-specifier lists are made once and found again by the
// identities of their parts, so that equal lists are one node and can be
// compared by pointer. The shared nodes and the table live on class_obstack
// for the rest of the compilation and are never changed in place.
#include <cstdint>

#include "compiler/core/node_hash_table.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

node_hash_table list_hash_table;

// The identity hash of a node: the low 18 bits of its address.
int identity_hash(const void *node) {
  return static_cast<int>(reinterpret_cast<std::uintptr_t>(node) & 0x3ffff);
}

bool same_flags(tree a, tree b) {
  return TREE_VIA_VIRTUAL(a) == TREE_VIA_VIRTUAL(b) && TREE_VIA_PUBLIC(a) == TREE_VIA_PUBLIC(b) &&
         TREE_VIA_PROTECTED(a) == TREE_VIA_PROTECTED(b);
}

// The one-element list standing for an identifier in declaration
// specifiers, or none.
tree get_identifier_list(tree value) {
  tree list = IDENTIFIER_AS_LIST(value);
  if (list && (TREE_CODE(list) != TREE_LIST || TREE_VALUE(list) != value)) return NULL_TREE;
  if (IDENTIFIER_HAS_TYPE_VALUE(value)) {
    tree type = IDENTIFIER_TYPE_VALUE(value);
    if (TREE_CODE(type) == RECORD_TYPE && TYPE_MAIN_VARIANT(type) == type) {
      if (!TYPE_LANG_SPECIFIC(type) || TYPE_PTRMEMFUNC_P(type)) return NULL_TREE;
      // The class's own name inside its body is never shared: the
      // constructor's declarator must stay apart from the type name.
      if (type == current_class_type) return tree_cons(NULL_TREE, value, NULL_TREE);
      if (!CLASSTYPE_ID_AS_LIST(type)) {
        tree decl = TYPE_NAME(type);
        tree name = decl;
        if (decl && TREE_CODE(decl) == TYPE_DECL)
          name = DECL_NESTED_TYPENAME(decl) ? DECL_NESTED_TYPENAME(decl) : DECL_NAME(decl);
        CLASSTYPE_ID_AS_LIST(type) = perm_tree_cons(NULL_TREE, name, NULL_TREE);
      }
      return CLASSTYPE_ID_AS_LIST(type);
    }
  }
  return list;
}

}  // namespace

int list_hash(tree list) {
  int hashcode = 0;
  hashcode += TREE_CHAIN(list) ? identity_hash(TREE_CHAIN(list)) : 0;
  hashcode += TREE_VALUE(list) ? identity_hash(TREE_VALUE(list)) : 1007;
  hashcode += TREE_PURPOSE(list) ? identity_hash(TREE_PURPOSE(list)) : 1009;
  return hashcode;
}

tree list_hash_lookup(int hashcode, tree list) {
  for (node_hash_entry *h = list_hash_table.first(hashcode); h; h = h->next) {
    tree l = h->node;
    if (h->hashcode == hashcode && same_flags(l, list) && TREE_PURPOSE(l) == TREE_PURPOSE(list) &&
        TREE_VALUE(l) == TREE_VALUE(list) && TREE_CHAIN(l) == TREE_CHAIN(list)) {
      my_friendly_assert(TREE_TYPE(l) == TREE_TYPE(list), 299);
      return l;
    }
  }
  return NULL_TREE;
}

void list_hash_add(int hashcode, tree list) {
  auto *h = static_cast<node_hash_entry *>(obstack_lib::obstack_alloc(&class_obstack, sizeof(node_hash_entry)));
  h->hashcode = hashcode;
  h->node = list;
  list_hash_table.add(h);
}

tree list_hash_canon(int hashcode, tree list) {
  tree t1 = list_hash_lookup(hashcode, list);
  if (t1) {
    // LIST is the newest object on class_obstack: give it back.
    obstack_lib::obstack_free(&class_obstack, list);
    return t1;
  }
  list_hash_add(hashcode, list);
  return list;
}

tree hash_tree_cons(int via_public, int via_virtual, int via_protected, tree purpose, tree value, tree chain) {
  obstack *ambient = current_obstack;
  current_obstack = &class_obstack;
  tree t = tree_cons(purpose, value, chain);
  current_obstack = ambient;
  TREE_VIA_PUBLIC(t) = via_public != 0;
  TREE_VIA_PROTECTED(t) = via_protected != 0;
  TREE_VIA_VIRTUAL(t) = via_virtual != 0;
  return list_hash_canon(list_hash(t), t);
}

tree hash_tree_chain(tree value, tree chain) { return hash_tree_cons(0, 0, 0, NULL_TREE, value, chain); }

tree hash_chainon(tree list1, tree list2) {
  if (!list2) return list1;
  if (!list1) return list2;
  // The rest first, so that every suffix of the result is shared too.
  return hash_tree_chain(TREE_VALUE(list1), hash_chainon(TREE_CHAIN(list1), list2));
}

tree get_decl_list(tree value) {
  // A type specifier lost to errors.
  if (!value) value = error_mark_node;
  tree list = NULL_TREE;
  if (TREE_CODE(value) == IDENTIFIER_NODE)
    list = get_identifier_list(value);
  else if (TREE_CODE(value) == RECORD_TYPE && TYPE_LANG_SPECIFIC(value))
    list = CLASSTYPE_AS_LIST(value);
  if (list) {
    my_friendly_assert(TREE_CHAIN(list) == NULL_TREE, 301);
    return list;
  }
  return build_decl_list(NULL_TREE, value);
}

tree list_hash_lookup_or_cons(tree value) {
  int hashcode = identity_hash(value);
  tree list = NULL_TREE;
  if (TREE_CODE(value) == IDENTIFIER_NODE) {
    list = get_identifier_list(value);
  } else if (TREE_CODE(value) == TYPE_DECL && TREE_CODE(TREE_TYPE(value)) == RECORD_TYPE &&
             TYPE_LANG_SPECIFIC(TREE_TYPE(value))) {
    list = CLASSTYPE_ID_AS_LIST(TREE_TYPE(value));
  } else if (TREE_CODE(value) == RECORD_TYPE && TYPE_LANG_SPECIFIC(value)) {
    list = CLASSTYPE_AS_LIST(value);
  }
  if (list) {
    my_friendly_assert(TREE_CHAIN(list) == NULL_TREE, 302);
    return list;
  }
  for (node_hash_entry *h = list_hash_table.first(hashcode); h; h = h->next) {
    tree l = h->node;
    if (h->hashcode == hashcode && !TREE_VIA_VIRTUAL(l) && !TREE_VIA_PUBLIC(l) && !TREE_VIA_PROTECTED(l) &&
        TREE_PURPOSE(l) == NULL_TREE && TREE_VALUE(l) == value) {
      my_friendly_assert(TREE_TYPE(l) == NULL_TREE, 303);
      my_friendly_assert(TREE_CHAIN(l) == NULL_TREE, 304);
      return l;
    }
  }
  obstack *ambient = current_obstack;
  current_obstack = &class_obstack;
  list = build_tree_list(NULL_TREE, value);
  current_obstack = ambient;
  list_hash_add(hashcode, list);
  return list;
}

}  // namespace compiler
