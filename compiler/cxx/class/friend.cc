// Friends: the functions and classes a class grants access to, the friends
// named as members of classes not yet defined, and the question whether a
// function or a class is a friend of a class.
//
// A class's friend functions hang on its name declaration: one entry per
// function name (purpose the name) whose value is the list of grants,
// newest first. A grant (error node, decl) names one function, (class,
// none) every member function of that name of the class, and (none, none)
// every non-member function of that name.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

// The entry of each name in a class's friend list, so that a class with many
// friends finds one without a walk over all. Entries are only prepended,
// each under a name not yet listed, so the index follows the list by taking
// in the entries above the head it saw last; a list replaced outright is
// indexed again.
struct friend_index {
  tree head = NULL_TREE;
  std::unordered_map<tree, tree> entries;
};
std::unordered_map<tree, friend_index> friend_indexes;

// Lists this short are searched as they stand.
constexpr int indexed_friend_names = 16;

// The first entry of NAME in the friend list of TYPEDECL, or null.
tree friend_entry(tree typedecl, tree name) {
  tree head = DECL_FRIENDLIST(typedecl);
  int walked = 0;
  for (tree list = head; list && walked < indexed_friend_names; list = TREE_CHAIN(list), walked++)
    if (TREE_PURPOSE(list) == name) return list;
  if (walked < indexed_friend_names) return NULL_TREE;

  friend_index &index = friend_indexes[typedecl];
  if (index.head != head) {
    std::vector<tree> added;
    tree list = head;
    while (list && list != index.head) {
      added.push_back(list);
      list = TREE_CHAIN(list);
    }
    if (!list) index.entries.clear();
    // Older entries first, so that the first entry of a name wins.
    for (size_t i = added.size(); i-- > 0;) index.entries[TREE_PURPOSE(added[i])] = added[i];
    index.head = head;
  }
  auto found = index.entries.find(name);
  return found == index.entries.end() ? NULL_TREE : found->second;
}

bool member_function_p(tree decl) {
  if (TREE_CODE(TREE_TYPE(decl)) == METHOD_TYPE) return true;
  return DECL_LANG_SPECIFIC(decl) && DECL_STATIC_FUNCTION_P(decl);
}

tree class_name_decl(tree type) {
  tree decl = TYPE_NAME(type);
  return decl && TREE_CODE(decl) == TYPE_DECL ? decl : NULL_TREE;
}

// Whether TYPE's own lists name SUPPLICANT; no enclosing scopes.
bool friend_here(tree type, tree supplicant) {
  tree typedecl = class_name_decl(type);
  if (TREE_CODE_CLASS(TREE_CODE(supplicant)) == 'd') {
    if (!typedecl) return false;
    tree name = DECL_NAME(supplicant);
    tree ctype = member_function_p(supplicant) && DECL_LANG_SPECIFIC(supplicant) ? DECL_CLASS_CONTEXT(supplicant)
                                                                                 : NULL_TREE;
    // Only the first entry of the name is searched.
    tree list = friend_entry(typedecl, name);
    if (!list) return false;
    for (tree grant = TREE_VALUE(list); grant; grant = TREE_CHAIN(grant)) {
      if (TREE_PURPOSE(grant) == ctype) return true;
      tree granted = TREE_VALUE(grant);
      if (granted && DECL_ASSEMBLER_NAME(granted) && DECL_ASSEMBLER_NAME(granted) == DECL_ASSEMBLER_NAME(supplicant))
        return true;
    }
    return false;
  }
  if (type == supplicant) return true;
  if (!TYPE_LANG_SPECIFIC(type)) return false;
  for (tree list = CLASSTYPE_FRIEND_CLASSES(type); list; list = TREE_CHAIN(list))
    if (TREE_VALUE(list) == supplicant) return true;
  return false;
}

}  // namespace

int is_friend(tree type, tree supplicant) {
  while (type && supplicant) {
    if (friend_here(type, supplicant)) return 1;
    // Members of a friend class, and classes nested in it, are friends.
    if (TREE_CODE_CLASS(TREE_CODE(supplicant)) == 'd') {
      if (TREE_CODE(supplicant) != FUNCTION_DECL || !member_function_p(supplicant) ||
          !DECL_LANG_SPECIFIC(supplicant))
        return 0;
      supplicant = DECL_CLASS_CONTEXT(supplicant);
    } else {
      tree decl = class_name_decl(supplicant);
      supplicant = decl ? DECL_CONTEXT(decl) : NULL_TREE;
    }
  }
  return 0;
}

int is_friend_type(tree type, tree supplicant) { return is_friend(type, supplicant); }

void add_friend(tree type, tree decl) {
  tree typedecl = class_name_decl(type);
  if (!typedecl) return;
  tree name = DECL_NAME(decl);
  if (tree list = friend_entry(typedecl, name)) {
    for (tree grant = TREE_VALUE(list); grant; grant = TREE_CHAIN(grant)) {
      if (TREE_VALUE(grant) == decl) {
        cp_warning("`%D' is already a friend of class `%T'", decl, type);
        cp_warning_at("previous friend declaration of `%D'", TREE_VALUE(grant));
        return;
      }
    }
    TREE_VALUE(list) = perm_tree_cons(error_mark_node, decl, TREE_VALUE(list));
    return;
  }
  DECL_FRIENDLIST(typedecl) =
      perm_tree_cons(name, perm_tree_cons(error_mark_node, decl, NULL_TREE), DECL_FRIENDLIST(typedecl));
  if (name == ansi_opname[MODIFY_EXPR] && TYPE_LANG_SPECIFIC(type)) {
    TYPE_HAS_ASSIGNMENT(type) = 1;
    tree parmtypes = TYPE_ARG_TYPES(TREE_TYPE(decl));
    if (parmtypes && TREE_CHAIN(parmtypes)) {
      tree parmtype = TREE_VALUE(TREE_CHAIN(parmtypes));
      if (TREE_CODE(parmtype) == REFERENCE_TYPE && TYPE_MAIN_VARIANT(TREE_TYPE(parmtype)) == type)
        TYPE_HAS_ASSIGN_REF(type) = 1;
    }
  }
}

void add_friends(tree type, tree name, tree friend_type) {
  tree typedecl = class_name_decl(type);
  if (!typedecl) return;
  if (tree list = friend_entry(typedecl, name)) {
    tree grant = TREE_VALUE(list);
    while (grant && TREE_PURPOSE(grant) != friend_type) grant = TREE_CHAIN(grant);
    if (grant) {
      if (friend_type)
        warning("method `%s::%s' is already a friend of class", type_name_text(friend_type),
                IDENTIFIER_POINTER(name));
      else
        warning("function `%s' is already a friend of class `%s'", IDENTIFIER_POINTER(name),
                IDENTIFIER_POINTER(DECL_NAME(typedecl)));
    } else {
      TREE_VALUE(list) = perm_tree_cons(friend_type, NULL_TREE, TREE_VALUE(list));
    }
    return;
  }
  DECL_FRIENDLIST(typedecl) =
      perm_tree_cons(name, perm_tree_cons(friend_type, NULL_TREE, NULL_TREE), DECL_FRIENDLIST(typedecl));
  const char *assign = IDENTIFIER_POINTER(ansi_opname[MODIFY_EXPR]);
  if (std::strncmp(IDENTIFIER_POINTER(name), assign, std::strlen(assign)) == 0) {
    if (TYPE_LANG_SPECIFIC(type)) TYPE_HAS_ASSIGNMENT(type) = 1;
    sorry("declaring \"friend operator =\" will not find \"operator = (X&)\" if it exists");
  }
}

void xref_friend(tree type, tree name, tree ctype) {
  tree ctypedecl = class_name_decl(ctype);
  if (!ctypedecl) return;
  tree t = perm_tree_cons(type, NULL_TREE, DECL_WAITING_FRIENDS(ctypedecl));
  TREE_TYPE(t) = name;
  DECL_WAITING_FRIENDS(ctypedecl) = t;
}

void make_friend_class(tree type, tree friend_type) {
  if (TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE(type)) {
    error("`friend' declaration in signature definition");
    return;
  }
  if (TYPE_LANG_SPECIFIC(friend_type) && IS_SIGNATURE(friend_type)) {
    error("signature type `%s' declared `friend'", type_name_text(friend_type));
    return;
  }
  if (type == friend_type) {
    pedwarn("class `%s' is implicitly friends with itself", type_name_text(type));
    return;
  }
  Orv_xref_hier(type_name_text(type), type_name_text(friend_type), 0, 0, 1);
  if (!TYPE_LANG_SPECIFIC(type)) return;
  tree classes = CLASSTYPE_FRIEND_CLASSES(type);
  while (classes && TREE_VALUE(classes) != friend_type) classes = TREE_CHAIN(classes);
  if (classes)
    warning("class `%s' is already friends with class `%s'", type_name_text(friend_type), type_name_text(type));
  else
    CLASSTYPE_FRIEND_CLASSES(type) = perm_tree_cons(NULL_TREE, friend_type, CLASSTYPE_FRIEND_CLASSES(type));
}

namespace {

// "main" and the built-in functions are never overloaded: they become
// friends as they are.
bool unmangled_friend_p(tree declarator) {
  const char *p = IDENTIFIER_POINTER(declarator);
  size_t len = std::strlen(p);
  return std::strcmp(p, "main") == 0 || (len > 10 && std::strncmp(p, "__builtin_", 10) == 0);
}

}  // namespace

tree do_friend(tree ctype, tree declarator, tree decl, tree parmdecls, int flags, tree quals) {
  if (DECL_LANG_SPECIFIC(decl)) DECL_FRIEND_P(decl) = 1;

  if (ctype) {
    tree cname = TYPE_NAME(ctype);
    if (cname && TREE_CODE(cname) == TYPE_DECL) cname = DECL_NAME(cname);
    if (TREE_CODE(decl) == FUNCTION_DECL) {
      if (flags == 0 && declarator == cname) DECL_CONSTRUCTOR_P(decl) = 1;
      grokclassfn(ctype, cname, decl, flags, quals);
      if (TYPE_SIZE(ctype)) decl = check_classfn(ctype, cname, decl);
      if (decl && TREE_TYPE(decl) != error_mark_node) {
        if (TYPE_SIZE(ctype)) {
          // Never entered in a scope: its chain is still in use.
          make_decl_rtl(decl, nullptr, 1);
          add_friend(current_class_type, decl);
        } else {
          error("member declared as friend before type `%s' defined", IDENTIFIER_POINTER(cname));
        }
      }
      return decl;
    }
    // The member functions of that name of the class.
    tree klass = IDENTIFIER_TYPE_VALUE(cname);
    if (klass && TYPE_SIZE(klass)) {
      tree fields = lookup_fnfields(TYPE_BINFO(klass), declarator, 0);
      if (fields && fields != error_mark_node)
        add_friends(current_class_type, declarator, klass);
      else
        error("method `%s' is not a member of class `%s'", IDENTIFIER_POINTER(declarator), IDENTIFIER_POINTER(cname));
    } else if (klass) {
      xref_friend(current_class_type, declarator, klass);
    }
    return void_type_node;
  }

  if (TREE_CODE(decl) == FUNCTION_DECL) {
    if (unmangled_friend_p(declarator)) {
      add_friend(current_class_type, decl);
      return void_type_node;
    }
    // Friends go through the overload machinery: their names are mangled.
    DECL_ASSEMBLER_NAME(decl) = build_decl_overload(declarator, TYPE_ARG_TYPES(TREE_TYPE(decl)),
                                                    TREE_CODE(TREE_TYPE(decl)) == METHOD_TYPE);
    DECL_ARGUMENTS(decl) = parmdecls;
    if (DECL_LANG_SPECIFIC(decl)) DECL_CLASS_CONTEXT(decl) = current_class_type;
    decl = pushdecl(decl);
    make_decl_rtl(decl, nullptr, 1);
    add_friend(current_class_type, decl);
    if (DECL_LANG_SPECIFIC(decl)) DECL_FRIEND_P(decl) = 1;
    return decl;
  }

  tree found = lookup_name_nonclass(declarator);
  if (!found) {
    warning("implicitly declaring `%s' as struct", IDENTIFIER_POINTER(declarator));
    found = TYPE_NAME(xref_tag(record_type_node, declarator, NULL_TREE, 1));
  }
  if (TREE_CODE(found) == TREE_LIST && TREE_PURPOSE(found) && IDENTIFIER_HAS_TYPE_VALUE(TREE_PURPOSE(found))) {
    warning("`friend %s' archaic, use `friend class %s' instead", IDENTIFIER_POINTER(declarator),
            IDENTIFIER_POINTER(declarator));
    // The class the name stands for becomes the friend.
    make_friend_class(current_class_type, IDENTIFIER_TYPE_VALUE(TREE_PURPOSE(found)));
  } else if (TREE_CODE(found) == TREE_LIST) {
    add_friends(current_class_type, TREE_PURPOSE(found), NULL_TREE);
  } else if (TREE_TYPE(found) && IS_AGGR_TYPE(TREE_TYPE(found))) {
    make_friend_class(current_class_type, TREE_TYPE(found));
  }
  return decl;
}

void embrace_waiting_friends(tree type) {
  tree typedecl = TYPE_NAME(type);
  if (!typedecl || TREE_CODE(typedecl) != TYPE_DECL) return;
  // The list is left as it is.
  for (tree waiters = DECL_WAITING_FRIENDS(typedecl); waiters; waiters = TREE_CHAIN(waiters)) {
    tree waiter = TREE_PURPOSE(waiters);
    tree decl = TREE_TYPE(waiters);
    tree name = decl ? (TREE_CODE(decl) == IDENTIFIER_NODE ? decl : DECL_NAME(decl)) : NULL_TREE;
    if (!name) {
      make_friend_class(type, waiter);
      continue;
    }
    tree field = lookup_fnfields(TYPE_BINFO(type), name, 0);
    if (field && field != error_mark_node) {
      if (decl == name)
        add_friends(waiter, name, type);
      else
        add_friend(waiter, decl);
    } else {
      tree wdecl = TYPE_NAME(waiter);
      error_with_file_and_line(DECL_SOURCE_FILE(wdecl), DECL_SOURCE_LINE(wdecl),
                               "no method `%s' defined in class `%s' to be friend", IDENTIFIER_POINTER(name),
                               type_name_text(type));
    }
  }
}

}  // namespace compiler
