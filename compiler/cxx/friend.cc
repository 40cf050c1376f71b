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

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"

namespace compiler {

namespace {

// A type's name is either an identifier or a TYPE_DECL that carries one. An unnamed type gives an
// empty string rather than null, so the result can go straight to a "%s" in a message.
const char *type_name_string(tree type) {
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name ? IDENTIFIER_POINTER(name) : "";
}

// A static member function has no METHOD_TYPE, since it takes no object, so its own flag is asked
// as well. That flag is read only after checking that the declaration has a language-specific
// part.
bool member_function_p(tree decl) {
  if (TREE_CODE(TREE_TYPE(decl)) == METHOD_TYPE) return true;
  return DECL_LANG_SPECIFIC(decl) && DECL_STATIC_FUNCTION_P(decl);
}

// The friend lists hang on the TYPE_DECL, so a type without one yields null. Callers take that as
// "no function grants" or leave without recording anything.
tree class_name_decl(tree type) {
  tree decl = TYPE_NAME(type);
  return decl && TREE_CODE(decl) == TYPE_DECL ? decl : NULL_TREE;
}

// Whether TYPE's own lists name SUPPLICANT; no enclosing scopes.
bool friend_here(tree type, tree supplicant) {
  tree typedecl = class_name_decl(type);
  // Code class 'd' means a declaration, which is looked up among the function grants by name;
  // anything else is taken as a type and compared with the friend classes.
  if (TREE_CODE_CLASS(TREE_CODE(supplicant)) == 'd') {
    if (!typedecl) return false;
    tree name = DECL_NAME(supplicant);
    // The class stays null for a non-member function, which is what lets a (none, none) grant
    // match it in the purpose comparison below.
    tree ctype = member_function_p(supplicant) && DECL_LANG_SPECIFIC(supplicant) ? DECL_CLASS_CONTEXT(supplicant)
                                                                                 : NULL_TREE;
    for (tree list = DECL_FRIENDLIST(typedecl); list; list = TREE_CHAIN(list)) {
      if (TREE_PURPOSE(list) != name) continue;
      // Only the first entry of the name is searched.
      for (tree grant = TREE_VALUE(list); grant; grant = TREE_CHAIN(grant)) {
        if (TREE_PURPOSE(grant) == ctype) return true;
        tree granted = TREE_VALUE(grant);
        // Single-function grants match by assembler name, not by node, so another declaration of
        // the same function is recognised while an overload with a different assembler name is
        // not.
        if (granted && DECL_ASSEMBLER_NAME(granted) && DECL_ASSEMBLER_NAME(granted) == DECL_ASSEMBLER_NAME(supplicant))
          return true;
      }
      // Stopping here loses nothing: add_friend and add_friends extend the entry a name already
      // has and make a new one only when there is none.
      break;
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

// Widens SUPPLICANT outward until a grant matches or no scope is left; TYPE itself stays fixed.
// For a method f of class B nested in class A, with A a friend of TYPE, the rounds test f, then B,
// then A, and the third answers 1. A method of TYPE itself succeeds in the second round, when its
// class equals TYPE.
int is_friend(tree type, tree supplicant) {
  while (type && supplicant) {
    if (friend_here(type, supplicant)) return 1;
    // Members of a friend class, and classes nested in it, are friends.
    if (TREE_CODE_CLASS(TREE_CODE(supplicant)) == 'd') {
      // A non-member function or a declaration of another kind has no class to move out to, so the
      // failed test above is final.
      if (TREE_CODE(supplicant) != FUNCTION_DECL || !member_function_p(supplicant) ||
          !DECL_LANG_SPECIFIC(supplicant))
        return 0;
      supplicant = DECL_CLASS_CONTEXT(supplicant);
    } else {
      tree decl = class_name_decl(supplicant);
      // The context can be a function for a local class; the next round then tests it as a
      // declaration.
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
  for (tree list = DECL_FRIENDLIST(typedecl); list; list = TREE_CHAIN(list)) {
    if (TREE_PURPOSE(list) != name) continue;
    for (tree grant = TREE_VALUE(list); grant; grant = TREE_CHAIN(grant)) {
      // Only the same node counts as a duplicate. A broader grant already in the list has a null
      // value here, so it neither warns nor keeps the new one out.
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
    // The first parameter type is passed over and the second examined. For X::operator=(const X&)
    // that is a reference to const X, whose main variant is X, so the copy-assignment flag is set
    // too.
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
  for (tree list = DECL_FRIENDLIST(typedecl); list; list = TREE_CHAIN(list)) {
    if (TREE_PURPOSE(list) != name) continue;
    // The purpose alone identifies a broad grant: a class, or null for all non-member functions.
    // Single-function grants carry the error node there and are passed over, so a broad grant can
    // be added beside them.
    tree grant = TREE_VALUE(list);
    while (grant && TREE_PURPOSE(grant) != friend_type) grant = TREE_CHAIN(grant);
    if (grant) {
      if (friend_type)
        warning("method `%s::%s' is already a friend of class", type_name_string(friend_type),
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
    // Only a name is known here, not a parameter list, so unlike add_friend this cannot tell
    // whether the operator takes a reference to the class.
    sorry("declaring \"friend operator =\" will not find \"operator = (X&)\" if it exists");
  }
}

// Parks a grant on CTYPE until embrace_waiting_friends reads it back: the purpose holds the class
// that names the friend, and the node's type slot holds NAME, an identifier or a declaration.
// Duplicates are not looked for here.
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
    error("signature type `%s' declared `friend'", type_name_string(friend_type));
    return;
  }
  // No entry is needed for this case, because friend_here already accepts a class as its own
  // friend.
  if (type == friend_type) {
    pedwarn("class `%s' is implicitly friends with itself", type_name_string(type));
    return;
  }
  // The cross-reference is recorded before the duplicate search, so a repeated declaration is
  // reported to it as well.
  Orv_xref_hier(type_name_string(type), type_name_string(friend_type), 0, 0, 1);
  if (!TYPE_LANG_SPECIFIC(type)) return;
  tree classes = CLASSTYPE_FRIEND_CLASSES(type);
  while (classes && TREE_VALUE(classes) != friend_type) classes = TREE_CHAIN(classes);
  if (classes)
    warning("class `%s' is already friends with class `%s'", type_name_string(friend_type), type_name_string(type));
  else
    CLASSTYPE_FRIEND_CLASSES(type) = perm_tree_cons(NULL_TREE, friend_type, CLASSTYPE_FRIEND_CLASSES(type));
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
    // Both null and the error node count as "not found" and lead to the error below.
    tree field = lookup_fnfields(TYPE_BINFO(type), name, 0);
    if (field && field != error_mark_node) {
      // A stored identifier grants every overload: f becomes the grant (TYPE, none) on the waiting
      // class. A stored declaration grants just that function, as (error node, decl).
      if (decl == name)
        add_friends(waiter, name, type);
      else
        add_friend(waiter, decl);
    } else {
      tree wdecl = TYPE_NAME(waiter);
      // The waiting entry keeps no source position, so the message points at the declaration of
      // the class that named the friend.
      error_with_file_and_line(DECL_SOURCE_FILE(wdecl), DECL_SOURCE_LINE(wdecl),
                               "no method `%s' defined in class `%s' to be friend", IDENTIFIER_POINTER(name),
                               type_name_string(type));
    }
  }
}

}  // namespace compiler
