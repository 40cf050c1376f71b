// The method vector of a class: slot 0 the constructors and destructor
// (the destructor first), then one slot per name, type conversions first,
// each slot the chain of that name's overloads; the facts about copy
// constructors, copy assignments and conversions that class completion
// needs; members added to a completed class; and access declarations.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/output/varasm.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/parse/parse.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// The parameter types of a member function after its object parameter.
tree function_arg_chain_of(tree fn) {
  tree types = TYPE_ARG_TYPES(TREE_TYPE(fn));
  return types ? TREE_CHAIN(types) : NULL_TREE;
}

bool type_conversion_name_p(tree name) {
  tree prefix = ansi_opname[TYPE_EXPR];
  if (!prefix || !name) return false;
  int len = IDENTIFIER_LENGTH(prefix);
  return IDENTIFIER_LENGTH(name) >= len &&
         std::char_traits<char>::compare(IDENTIFIER_POINTER(name), IDENTIFIER_POINTER(prefix), static_cast<size_t>(len)) == 0;
}

bool has_no_friends(tree t) {
  return CLASSTYPE_FRIEND_CLASSES(t) == NULL_TREE &&
         !(TYPE_NAME(t) && TREE_CODE(TYPE_NAME(t)) == TYPE_DECL && DECL_FRIENDLIST(TYPE_NAME(t)));
}

// A tree vector holding SLOTS, made on the pool of class data.
tree vector_on_class_obstack(const std::vector<tree> &slots) {
  push_obstacks(&class_obstack, &class_obstack);
  tree vec = make_tree_vec(static_cast<int>(slots.size()));
  pop_obstacks();
  for (size_t i = 0; i < slots.size(); i++) TREE_VEC_ELT(vec, i) = slots[i];
  return vec;
}

// The slots of a method vector being built, with the slot of each name
// after the first: a slot's first function, and so its name, never changes.
struct method_slots {
  std::vector<tree> slots = std::vector<tree>(1, NULL_TREE);
  std::unordered_map<tree, size_t> by_name;
};

void grow_method(tree fn, method_slots *building) {
  std::vector<tree> &slots = building->slots;
  size_t i;
  if (slots[0] && DECL_NAME(slots[0]) == DECL_NAME(fn)) {
    i = 0;
  } else {
    auto found = building->by_name.find(DECL_NAME(fn));
    if (found == building->by_name.end()) {
      building->by_name.emplace(DECL_NAME(fn), slots.size());
      slots.push_back(fn);
      return;
    }
    i = found->second;
  }

  tree prev = NULL_TREE;
  for (tree x = slots[i]; x; x = DECL_NEXT_OVERLOAD(x)) {
    if (DECL_NAME(fn) == ansi_opname[DL_EXPR] || DECL_NAME(fn) == ansi_opname[VEC_DL_EXPR]) {
      cp_error_at("`%D' overloaded", fn);
      cp_error_at("previous declaration as `%D' here", x);
    }
    // Waiting names are never alike: the implicit members sharing a slot
    // differ in their parameters.
    if (DECL_ASSEMBLER_NAME(fn) == DECL_ASSEMBLER_NAME(x) && !assembler_name_waits(fn)) {
      // Several destructors are reported where they are declared.
      if (!destructor_decl_p(fn)) cp_error_at("ambiguous method `%#D' in structure", fn);
      return;
    }
    prev = x;
  }
  DECL_NEXT_OVERLOAD(prev) = fn;
  note_overload_change(prev);
}

}  // namespace

int typecode_p(tree type, tree_code code) {
  return TREE_CODE(type) == code || (TREE_CODE(type) == REFERENCE_TYPE && TREE_CODE(TREE_TYPE(type)) == code);
}

tree finish_struct_methods(tree t, tree fn_fields, int nonprivate_method) {
  tree name = constructor_name(t);
  method_slots building;
  std::vector<tree> &slots = building.slots;

  // First pass: constructors and destructors to slot 0, conversions to
  // their slots; the rest stay for the second pass.
  std::vector<tree> rest;
  for (tree fn = fn_fields, next; fn; fn = next) {
    next = TREE_CHAIN(fn);
    tree fn_name = DECL_NAME(fn) ? DECL_NAME(fn) : name;
    DECL_IN_AGGR_P(fn) = 0;
    if (fn_name == name) {
      tree parmtypes = function_arg_chain_of(fn);
      if (parmtypes) {
        tree parmtype = TREE_VALUE(parmtypes);
        if (parmtype && TREE_CODE(parmtype) == REFERENCE_TYPE && TYPE_MAIN_VARIANT(TREE_TYPE(parmtype)) == t) {
          tree second = TREE_CHAIN(parmtypes);
          if (second == NULL_TREE || second == void_list_node || TREE_PURPOSE(second)) {
            if (TREE_PROTECTED(fn))
              TYPE_HAS_NONPUBLIC_CTOR(t) = 1;
            else if (TREE_PRIVATE(fn))
              TYPE_HAS_NONPUBLIC_CTOR(t) = 2;
          }
        }
      }
      DECL_NEXT_OVERLOAD(fn) = slots[0];
      note_overload_change(fn);
      slots[0] = fn;
    } else if (type_conversion_name_p(fn_name)) {
      DECL_NEXT_OVERLOAD(fn) = NULL_TREE;
      note_overload_change(fn);
      tree return_type = TREE_TYPE(TREE_TYPE(fn));
      if (typecode_p(return_type, INTEGER_TYPE) || typecode_p(return_type, BOOLEAN_TYPE) ||
          typecode_p(return_type, ENUMERAL_TYPE))
        TYPE_HAS_INT_CONVERSION(t) = 1;
      else if (typecode_p(return_type, REAL_TYPE))
        TYPE_HAS_REAL_CONVERSION(t) = 1;
      grow_method(fn, &building);
    } else {
      rest.push_back(fn);
    }
  }

  for (tree fn : rest) {
    DECL_NEXT_OVERLOAD(fn) = NULL_TREE;
    note_overload_change(fn);
    if (DECL_NAME(fn) == ansi_opname[MODIFY_EXPR]) {
      tree parmtypes = function_arg_chain_of(fn);
      if (parmtypes && TREE_VALUE(parmtypes) && copy_assignment_arg_p(TREE_VALUE(parmtypes), DECL_VIRTUAL_P(fn))) {
        if (TREE_PROTECTED(fn))
          TYPE_HAS_NONPUBLIC_ASSIGN_REF(t) = 1;
        else if (TREE_PRIVATE(fn))
          TYPE_HAS_NONPUBLIC_ASSIGN_REF(t) = 2;
      }
    }
    grow_method(fn, &building);
  }

  int n_baseclasses = BINFO_N_BASETYPES(TYPE_BINFO(t));
  if (!nonprivate_method && has_no_friends(t)) {
    for (int i = 0; i < n_baseclasses && !nonprivate_method; i++) {
      tree base = BINFO_BASETYPE(TYPE_BINFO(t), i);
      if (TREE_VIA_PUBLIC(base) || TREE_VIA_PROTECTED(base)) nonprivate_method = 1;
    }
    if (!nonprivate_method) cp_warning("all member functions in class `%T' are private", t);
  }

  if (TYPE_HAS_DESTRUCTOR(t)) {
    tree dtor = slots[0], prev = NULL_TREE;
    for (; dtor; prev = dtor, dtor = DECL_NEXT_OVERLOAD(dtor)) {
      if (destructor_decl_p(dtor)) {
        if (TREE_PRIVATE(dtor) && has_no_friends(t) && warn_ctor_dtor_privacy)
          cp_warning("`%#T' only defines a private destructor and has no friends", t);
        break;
      }
    }
    if (dtor == NULL_TREE) {
      TYPE_HAS_DESTRUCTOR(t) = 0;
    } else if (prev) {
      DECL_NEXT_OVERLOAD(prev) = DECL_NEXT_OVERLOAD(dtor);
      DECL_NEXT_OVERLOAD(dtor) = slots[0];
      note_overload_change(prev);
      note_overload_change(dtor);
      slots[0] = dtor;
    }
  }

  tree method_vec = vector_on_class_obstack(slots);
  CLASSTYPE_METHOD_VEC(t) = method_vec;

  int len = TREE_VEC_LENGTH(method_vec);
  if (n_baseclasses != 0 && len > 1) {
    std::vector<tree> links(static_cast<size_t>(len), NULL_TREE);
    bool any_links = false;
    tree baselink_binfo = build_tree_list(NULL_TREE, TYPE_BINFO(t));
    for (int i = 1; i < len; i++) {
      links[static_cast<size_t>(i)] = get_baselinks(baselink_binfo, t, DECL_NAME(TREE_VEC_ELT(method_vec, i)));
      if (links[static_cast<size_t>(i)]) any_links = true;
    }
    if (any_links) CLASSTYPE_BASELINK_VEC(t) = vector_on_class_obstack(links);
  }

  // The member functions in vector order through their ordinary chain:
  // slot 0 first, then slot 1's overloads, slot 2's and so on.
  tree head = NULL_TREE, last = NULL_TREE;
  for (int i = 0; i < len; i++) {
    for (tree x = TREE_VEC_ELT(method_vec, i); x; x = DECL_NEXT_OVERLOAD(x)) {
      if (last) TREE_CHAIN(last) = x; else head = x;
      last = x;
      if (x == DECL_NEXT_OVERLOAD(x)) break;
    }
  }
  if (last) TREE_CHAIN(last) = NULL_TREE;
  TYPE_METHODS(t) = head;
  return method_vec;
}

void add_method(tree type, tree *fields, tree method) {
  push_obstacks(&permanent_obstack, &permanent_obstack);
  tree decl = copy_node(method);
  // No templates are processed in this compiler yet, so every function
  // gets its RTL here.
  if (DECL_RTL(decl) == nullptr && !processing_template_decl) {
    make_function_rtl(decl);
    DECL_RTL(method) = DECL_RTL(decl);
  }

  tree method_vec = CLASSTYPE_METHOD_VEC(type);
  bool named_for_class = DECL_NAME(decl) == constructor_name(type);
  if (fields && *fields) {
    // After the slot's first function, so that a destructor stays first.
    DECL_NEXT_OVERLOAD(decl) = DECL_NEXT_OVERLOAD(*fields);
    DECL_NEXT_OVERLOAD(*fields) = decl;
    note_overload_change(*fields);
  } else if (method_vec == NULL_TREE) {
    std::vector<tree> slots;
    if (named_for_class) {
      slots.push_back(decl);
    } else {
      slots.push_back(NULL_TREE);
      slots.push_back(decl);
    }
    CLASSTYPE_METHOD_VEC(type) = vector_on_class_obstack(slots);
  } else if (named_for_class) {
    if (decl != TREE_VEC_ELT(method_vec, 0)) {
      DECL_NEXT_OVERLOAD(decl) = TREE_VEC_ELT(method_vec, 0);
      TREE_VEC_ELT(method_vec, 0) = decl;
    }
  } else {
    // A new slot at the end: the vector is copied one longer, and so is
    // the base-links vector beside it.
    int len = TREE_VEC_LENGTH(method_vec);
    std::vector<tree> slots(static_cast<size_t>(len) + 1, NULL_TREE);
    for (int i = 0; i < len; i++) slots[static_cast<size_t>(i)] = TREE_VEC_ELT(method_vec, i);
    slots[static_cast<size_t>(len)] = decl;
    CLASSTYPE_METHOD_VEC(type) = vector_on_class_obstack(slots);
    tree baselinks = CLASSTYPE_BASELINK_VEC(type);
    if (BINFO_BASETYPES(TYPE_BINFO(type)) && baselinks) {
      std::vector<tree> links(static_cast<size_t>(len) + 1, NULL_TREE);
      for (int i = 0; i < len && i < TREE_VEC_LENGTH(baselinks); i++)
        links[static_cast<size_t>(i)] = TREE_VEC_ELT(baselinks, i);
      CLASSTYPE_BASELINK_VEC(type) = vector_on_class_obstack(links);
    }
  }
  DECL_CONTEXT(decl) = type;
  DECL_CLASS_CONTEXT(decl) = type;
  pop_obstacks();
}

int alter_access(tree t, tree fdecl, int access) {
  if (!DECL_LANG_SPECIFIC(fdecl)) return 0;
  tree elem = purpose_member(t, DECL_ACCESS(fdecl));
  if (elem && access_code_of(TREE_VALUE(elem)) != access) {
    if (TREE_CODE(fdecl) == FUNCTION_DECL)
      cp_error_at("conflicting access specifications for method `%D', ignored", fdecl);
    else
      error("conflicting access specifications for field `%s', ignored",
            DECL_NAME(fdecl) ? IDENTIFIER_POINTER(DECL_NAME(fdecl)) : "");
    return 0;
  }
  if (TREE_PRIVATE(fdecl)) {
    if (access != access_private) cp_error_at("cannot make private `%D' non-private", fdecl);
  } else if (TREE_PROTECTED(fdecl)) {
    if (access != access_protected) cp_error_at("cannot make protected `%D' non-protected", fdecl);
  } else if (access != access_public) {
    cp_error_at("cannot reduce access of public member `%D'", fdecl);
    return 0;
  } else if (elem) {
    return 0;
  }
  DECL_ACCESS(fdecl) = tree_cons(t, access_code_node(access), DECL_ACCESS(fdecl));
  return 1;
}

bool implicit_member_names_wait = false;

std::vector<tree> functions_in_method_vec(tree type) {
  std::vector<tree> functions;
  tree vec = CLASSTYPE_METHOD_VEC_RAW(type);
  for (int i = 0; vec && i < TREE_VEC_LENGTH(vec); i++)
    for (tree fn = TREE_VEC_ELT(vec, i); fn; fn = DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE)
      functions.push_back(fn);
  return functions;
}

// The names are made as grokclassfn and grokfndecl would have made them
// when the class was completed: from the same types, and the class's own
// name (waiting too) from the same scopes.
void complete_implicit_member_names(tree type) {
  CLASSTYPE_FIELD(type, implicit_names_pending) = 0;
  for (tree fn : functions_in_method_vec(type)) {
    if (!assembler_name_waits(fn)) continue;
    DECL_ASSEMBLER_NAME(fn) = implicit_member_assembler_name(fn);
    // The name holds the class's own, which no other declaration has: the
    // entry is new.
    register_by_assembler_name(fn);
    make_decl_rtl(fn, nullptr, 1);
  }
}

void complete_waiting_names_within(tree type) {
  std::vector<tree> pending(1, type);
  std::unordered_set<tree> seen;
  while (!pending.empty()) {
    tree t = pending.back();
    pending.pop_back();
    if ((TREE_CODE(t) != RECORD_TYPE && TREE_CODE(t) != UNION_TYPE) || !TYPE_LANG_SPECIFIC(t) ||
        !seen.insert(t).second)
      continue;
    if (CLASSTYPE_FIELD(t, implicit_names_pending)) complete_implicit_member_names(t);
    tree decl = TYPE_NAME(t);
    if (decl && TREE_CODE(decl) == TYPE_DECL) class_decl_assembler_name(decl);
    for (tree tag = CLASSTYPE_TAGS(t); tag; tag = TREE_CHAIN(tag))
      if (TREE_VALUE(tag)) pending.push_back(TREE_VALUE(tag));
  }
}

}  // namespace compiler
