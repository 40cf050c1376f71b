// Entering declarations into scopes: binding a name in the current level,
// merging a redeclaration into the declaration everybody already refers
// to, keeping the functions of one name together in an overload list, and
// the class-level and file-scope forms.
#include <cstdio>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/decl/overload_index.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"
#include "compiler/driver/toplev.h"

namespace compiler {

namespace {

bool artificial_type_decl(tree x) { return x && TREE_CODE(x) == TYPE_DECL && DECL_ARTIFICIAL(x); }

bool function_template_p(tree x) {
  return x && TREE_CODE(x) == TEMPLATE_DECL && DECL_RESULT(x) && TREE_CODE(DECL_RESULT(x)) == FUNCTION_DECL;
}

bool builtin_function_p(tree x) {
  return x && TREE_CODE(x) == FUNCTION_DECL && DECL_ARTIFICIAL(x) &&
         (DECL_BUILT_IN(x) || DECL_BUILT_IN_NONANSI(x));
}

bool c_linkage_p(tree fn) { return DECL_LANG_SPECIFIC(fn) && DECL_LANGUAGE(fn) == LANG_C; }

// The value an overload-list cell or a single declaration stands for.
tree first_decl(tree value) {
  return value && TREE_CODE(value) == TREE_LIST ? TREE_VALUE(value) : value;
}

bool is_dead_for_local_decl(tree decl) {
  return decl && TREE_CODE(decl) == VAR_DECL && DECL_DEAD_FOR_LOCAL(decl);
}

int anon_cnt = 0;
int last_cnt = 0;

}  // namespace

// ---------------------------------------------------------------------------
// Type bindings.

void set_identifier_type_value_with_scope(tree id, tree type, binding_level *b) {
  // The list lives as long as the level, which can outlast the storage
  // current when the name is bound (a statement's momentary storage, a
  // template instance made while a function is read).
  if (b != global_binding_level) b->type_shadowed = perm_tree_cons(id, IDENTIFIER_TYPE_VALUE(id), b->type_shadowed);
  SET_IDENTIFIER_TYPE_VALUE(id, type);
}

void set_identifier_type_value(tree id, tree type) {
  set_identifier_type_value_with_scope(id, type, class_binding_level ? class_binding_level : current_binding_level);
}

// ---------------------------------------------------------------------------
// Default arguments: after a parameter with a default, each later one
// needs one too.

void check_default_args(tree x) {
  tree arg = TYPE_ARG_TYPES(TREE_TYPE(x));
  int i = 0;
  if (TREE_CODE(TREE_TYPE(x)) == METHOD_TYPE && arg) arg = TREE_CHAIN(arg);
  bool saw_def = false;
  for (; arg && arg != void_list_node; arg = TREE_CHAIN(arg), ++i) {
    if (TREE_PURPOSE(arg)) {
      saw_def = true;
    } else if (saw_def) {
      cp_error("default argument missing for parameter %P of `%#D'", i, x);
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// Whether two declarations are of the same entity.

int decls_match(tree newdecl, tree olddecl) {
  if (TREE_CODE(newdecl) == FUNCTION_DECL && TREE_CODE(olddecl) == FUNCTION_DECL) {
    tree f1 = TREE_TYPE(newdecl);
    tree f2 = TREE_TYPE(olddecl);
    if (!f1 || !f2 || f1 == error_mark_node || f2 == error_mark_node) return f1 == f2;
    // A static member function defined outside its class was built as a
    // method: it becomes the plain function its class declared.
    if (TREE_CODE(f1) == METHOD_TYPE && TREE_CODE(f2) == FUNCTION_TYPE && DECL_LANG_SPECIFIC(olddecl) &&
        DECL_STATIC_FUNCTION_P(olddecl)) {
      revert_static_member_fn(&newdecl, &f1, nullptr);
    } else if (TREE_CODE(f2) == METHOD_TYPE && TREE_CODE(f1) == FUNCTION_TYPE && DECL_LANG_SPECIFIC(newdecl) &&
               DECL_STATIC_FUNCTION_P(newdecl)) {
      revert_static_member_fn(&olddecl, &f2, nullptr);
    }
    if (TREE_CODE(f1) != TREE_CODE(f2)) {
      if (TREE_CODE(f1) == METHOD_TYPE)
        cp_compiler_error("`%D' redeclared as member function", newdecl);
      else
        cp_compiler_error("`%D' redeclared as non-member function", newdecl);
      return 0;
    }
    if (!comptypes(TREE_TYPE(f1), TREE_TYPE(f2), 1)) return 0;
    tree p1 = TYPE_ARG_TYPES(f1);
    tree p2 = TYPE_ARG_TYPES(f2);
    if (!strict_prototypes_lang_c && c_linkage_p(olddecl) && p2 == NULL_TREE) {
      if (!self_promoting_args_p(p1)) return 0;
      if (p1 == void_list_node) {
        TREE_TYPE(newdecl) = TREE_TYPE(olddecl);
        note_overload_change(newdecl);
      }
      return 1;
    }
    if (!strict_prototypes_lang_c && c_linkage_p(olddecl) && c_linkage_p(newdecl) && p1 == NULL_TREE) {
      if (!self_promoting_args_p(p2)) return 0;
      TREE_TYPE(newdecl) = TREE_TYPE(olddecl);
      note_overload_change(newdecl);
      return 1;
    }
    return compparms(p1, p2, 3);
  }
  if (TREE_CODE(newdecl) == TEMPLATE_DECL && TREE_CODE(olddecl) == TEMPLATE_DECL) {
    tree r1 = DECL_RESULT(newdecl);
    tree r2 = DECL_RESULT(olddecl);
    if (!r1 || !r2) return r1 == r2;
    if (TREE_CODE(r1) != TREE_CODE(r2)) return 0;
    return decls_match(r1, r2);
  }
  tree t1 = TREE_TYPE(newdecl);
  tree t2 = TREE_TYPE(olddecl);
  if (t1 == error_mark_node || t2 == error_mark_node) return t1 == t2;
  if (!t1 || !t2) return t1 == t2;
  return comptypes(t1, t2, 1);
}

// ---------------------------------------------------------------------------
// Redeclaration messages.

const char *redeclaration_error_message(tree newdecl, tree olddecl) {
  if (TREE_CODE(newdecl) == TYPE_DECL) {
    return comptypes(TREE_TYPE(newdecl), TREE_TYPE(olddecl), 0) ? nullptr : "redefinition of `%#D'";
  }
  if (TREE_CODE(newdecl) == FUNCTION_DECL) {
    if (DECL_LANG_SPECIFIC(olddecl) && DECL_ABSTRACT_VIRTUAL_P(olddecl)) return nullptr;
    if (DECL_INITIAL(newdecl) && DECL_INITIAL(olddecl))
      return DECL_NAME(olddecl) ? "redefinition of `%#D'" : "`%#D' not declared in class";
    return nullptr;
  }
  if (TREE_CODE(newdecl) == TEMPLATE_DECL) {
    return DECL_INITIAL(newdecl) && DECL_INITIAL(olddecl) ? "redefinition of `%#D'" : nullptr;
  }
  if (current_binding_level == global_binding_level) {
    if (DECL_EXTERNAL(newdecl) || DECL_EXTERNAL(olddecl)) return nullptr;
    return "redefinition of `%#D'";
  }
  if (DECL_EXTERNAL(newdecl) && DECL_EXTERNAL(olddecl)) return nullptr;
  return "redeclaration of `%#D'";
}

void warn_extern_redeclared_static(tree newdecl, tree olddecl) {
  if (flag_traditional || TREE_CODE(newdecl) == TYPE_DECL) return;
  tree name = DECL_ASSEMBLER_NAME(newdecl);
  if (!name || !IDENTIFIER_PUBLIC_P(name) || !DECL_THIS_STATIC(newdecl)) return;
  if (TREE_CODE(newdecl) == FUNCTION_DECL && olddecl && TREE_CODE(olddecl) == FUNCTION_DECL &&
      (DECL_BUILT_IN(olddecl) || DECL_BUILT_IN_NONANSI(olddecl)))
    return;
  if (IDENTIFIER_IMPLICIT_DECL(name))
    cp_pedwarn("`%D' was declared implicitly `extern' and later `static'", newdecl);
  else
    cp_pedwarn("`%D' was declared `extern' and later `static'", newdecl);
  if (olddecl) cp_pedwarn_at("previous declaration of `%D'", olddecl);
}

// ---------------------------------------------------------------------------
// Merging a redeclaration.

namespace {

// Whether every type the throw list RAISES names is named by OTHER too
// (the empty list `throw()' is one element naming no type).
bool raises_within(tree raises, tree other) {
  for (tree t = raises; t; t = TREE_CHAIN(t)) {
    bool found = false;
    for (tree u = other; u && !found; u = TREE_CHAIN(u))
      found = TREE_VALUE(t) == TREE_VALUE(u) ||
              (TREE_VALUE(t) && TREE_VALUE(u) && comptypes(TREE_VALUE(t), TREE_VALUE(u), 1));
    if (!found) return false;
  }
  return true;
}

// Two declarations of a function name the same set of exception types,
// in whatever order.
bool same_exceptions(tree new_variant, tree old_variant) {
  if (compexcepttypes(new_variant, old_variant)) return true;
  tree a = TYPE_RAISES_EXCEPTIONS(new_variant), b = TYPE_RAISES_EXCEPTIONS(old_variant);
  return a && b && raises_within(a, b) && raises_within(b, a);
}

// Default arguments given in both declarations must agree.
void compare_default_args(tree newdecl, tree olddecl) {
  tree t1 = TYPE_ARG_TYPES(TREE_TYPE(newdecl));
  tree t2 = TYPE_ARG_TYPES(TREE_TYPE(olddecl));
  if (TREE_CODE(TREE_TYPE(newdecl)) == METHOD_TYPE && t1 && t2) {
    t1 = TREE_CHAIN(t1);
    t2 = TREE_CHAIN(t2);
  }
  for (int i = 1; t1 && t2 && t2 != void_list_node; t1 = TREE_CHAIN(t1), t2 = TREE_CHAIN(t2), ++i) {
    if (!TREE_PURPOSE(t1) || !TREE_PURPOSE(t2)) continue;
    if (simple_cst_equal(TREE_PURPOSE(t1), TREE_PURPOSE(t2)) == 1) {
      if (pedantic) {
        cp_pedwarn("default argument given for parameter %d of `%#D'", i, newdecl);
        cp_pedwarn_at("after previous specification in `%#D'", olddecl);
      }
    } else {
      cp_error("default argument given for parameter %d of `%#D'", i, newdecl);
      cp_error_at("conflicts with previous specification in `%#D'", olddecl);
    }
  }
}

// Copies NEWDECL into OLDDECL once NEWDECL has taken what it keeps of the
// old one; OLDDECL stays the node everybody refers to, and keeps its own
// language record (filled with the new contents).
void copy_into_old(tree newdecl, tree olddecl) {
  lang_decl_short *old_lang = decl_lang_short(olddecl);
  lang_decl_short *new_lang = decl_lang_short(newdecl);
  const unsigned uid = DECL_UID(olddecl);
  olddecl->u = newdecl->u;
  DECL_UID(olddecl) = uid;
  if (old_lang && new_lang && old_lang != new_lang) {
    // Only functions carry the full record; fields, static data members
    // and member typedefs have the short one (build_lang_field_decl).
    if (TREE_CODE(olddecl) != FUNCTION_DECL && TREE_CODE(olddecl) != TEMPLATE_DECL)
      *old_lang = *new_lang;
    else
      *static_cast<lang_decl *>(old_lang) = *static_cast<lang_decl *>(new_lang);
    DECL_LANG_SPECIFIC(olddecl) = old_lang;
    if (TREE_CODE(olddecl) == FUNCTION_DECL && DECL_MAIN_VARIANT(olddecl) == newdecl)
      DECL_MAIN_VARIANT(olddecl) = olddecl;
  }
}

// Merges NEWDECL, a redeclaration of OLDDECL in the same scope, into
// OLDDECL, which stays the node everybody refers to: NEWDECL first takes
// what the old one knew (the virtual-table index and contexts, overloads,
// the composite type when TYPES_MATCH, the exception list, which must agree,
// the initial value, section and RTL, storage class, inline state, a
// function's body and arguments, a template's text and instances, access),
// warns of a redundant redeclaration under -Wredundant-decls, then is copied
// into OLDDECL.
void merge_decls(tree newdecl, tree olddecl, bool types_match) {
  const bool functions = TREE_CODE(newdecl) == FUNCTION_DECL;
  warn_extern_redeclared_static(newdecl, olddecl);

  if (functions && DECL_LANG_SPECIFIC(newdecl) && DECL_LANG_SPECIFIC(olddecl)) {
    // The old declaration's table index and contexts, when it has them,
    // stand: a virtual function's context is the base whose table holds
    // its slot, which a definition outside the class does not know.
    if (DECL_VINDEX(olddecl)) DECL_VINDEX(newdecl) = DECL_VINDEX(olddecl);
    if (DECL_CONTEXT(olddecl)) DECL_CONTEXT(newdecl) = DECL_CONTEXT(olddecl);
    if (DECL_CLASS_CONTEXT(olddecl)) DECL_CLASS_CONTEXT(newdecl) = DECL_CLASS_CONTEXT(olddecl);
    if (!DECL_NEXT_OVERLOAD(newdecl)) DECL_NEXT_OVERLOAD(newdecl) = DECL_NEXT_OVERLOAD(olddecl);
    if (!DECL_NEXT_METHOD(newdecl)) DECL_NEXT_METHOD(newdecl) = DECL_NEXT_METHOD(olddecl);
    if (!DECL_PENDING_INLINE_INFO(newdecl)) DECL_PENDING_INLINE_INFO(newdecl) = DECL_PENDING_INLINE_INFO(olddecl);
    DECL_STATIC_CONSTRUCTOR(newdecl) |= DECL_STATIC_CONSTRUCTOR(olddecl);
    DECL_STATIC_DESTRUCTOR(newdecl) |= DECL_STATIC_DESTRUCTOR(olddecl);
    DECL_ABSTRACT_VIRTUAL_P(newdecl) |= DECL_ABSTRACT_VIRTUAL_P(olddecl);
  }
  if (TREE_CODE(newdecl) == TYPE_DECL && !DECL_NESTED_TYPENAME(newdecl))
    DECL_NESTED_TYPENAME(newdecl) = DECL_NESTED_TYPENAME(olddecl);

  if (warn_redundant_decls && !DECL_ARTIFICIAL(olddecl) &&
      !(functions && DECL_INITIAL(newdecl) && !DECL_INITIAL(olddecl)) &&
      !(DECL_EXTERNAL(olddecl) && !DECL_EXTERNAL(newdecl))) {
    cp_warning("redundant redeclaration of `%D' in same scope", newdecl);
    cp_warning_at("previous declaration of `%D'", olddecl);
  }

  if (types_match) {
    tree oldtype = TREE_TYPE(olddecl);
    tree newtype = oldtype;
    bool composite =
        oldtype && TREE_TYPE(newdecl) && oldtype != error_mark_node && TREE_TYPE(newdecl) != error_mark_node;
    if (composite) {
      push_obstacks_nochange();
      end_temporary_allocation();
      newtype = common_type(TREE_TYPE(newdecl), oldtype);
      pop_obstacks();
    }
    if (TREE_CODE(newdecl) == VAR_DECL) {
      DECL_THIS_EXTERN(newdecl) |= DECL_THIS_EXTERN(olddecl);
    } else if (TREE_CODE(newdecl) == FUNCTION_DECL && composite && !DECL_ARTIFICIAL(olddecl) &&
               TYPE_RAISES_EXCEPTIONS(TREE_TYPE(newdecl)) != TYPE_RAISES_EXCEPTIONS(oldtype)) {
      // Lists written alike are one list once both are exception variants
      // of the same type. The compiler's own declarations (operator new
      // and delete, terminate, ...) name no exceptions: a program may
      // declare them with the throw list the language's library gives.
      push_obstacks_nochange();
      end_temporary_allocation();
      tree new_variant = build_exception_variant(newtype, TYPE_RAISES_EXCEPTIONS(TREE_TYPE(newdecl)));
      tree old_variant = build_exception_variant(newtype, TYPE_RAISES_EXCEPTIONS(oldtype));
      pop_obstacks();
      if (!same_exceptions(new_variant, old_variant)) {
        cp_error("declaration of `%D' throws different exceptions...", newdecl);
        cp_error_at("...from previous declaration here", olddecl);
      }
    }
    TREE_TYPE(newdecl) = TREE_TYPE(olddecl) = newtype;
    if (TREE_READONLY(newdecl)) TREE_READONLY(olddecl) = 1;
    if (TREE_THIS_VOLATILE(newdecl)) TREE_THIS_VOLATILE(olddecl) = 1;
    if (!DECL_INITIAL(newdecl)) {
      DECL_INITIAL(newdecl) = DECL_INITIAL(olddecl);
      DECL_SOURCE_FILE(newdecl) = DECL_SOURCE_FILE(olddecl);
      DECL_SOURCE_LINE(newdecl) = DECL_SOURCE_LINE(olddecl);
    }
    if (!DECL_SECTION_NAME(newdecl)) DECL_SECTION_NAME(newdecl) = DECL_SECTION_NAME(olddecl);
    if (!(DECL_RTL(olddecl) && abort_fndecl && DECL_RTL(olddecl) == DECL_RTL(abort_fndecl) &&
          (!DECL_LANG_SPECIFIC(olddecl) || DECL_ABSTRACT_VIRTUAL_P(olddecl))))
      DECL_RTL(newdecl) = DECL_RTL(olddecl);
  } else {
    for (tree link = static_aggregates; link; link = TREE_CHAIN(link))
      if (TREE_VALUE(link) == olddecl) TREE_VALUE(link) = error_mark_node;
    TREE_TYPE(olddecl) = TREE_TYPE(newdecl);
    TREE_READONLY(olddecl) = TREE_READONLY(newdecl);
    TREE_THIS_VOLATILE(olddecl) = TREE_THIS_VOLATILE(newdecl);
    TREE_SIDE_EFFECTS(olddecl) = TREE_SIDE_EFFECTS(newdecl);
  }

  // Storage class.
  DECL_WEAK(newdecl) |= DECL_WEAK(olddecl);
  TREE_PUBLIC(newdecl) = TREE_PUBLIC(olddecl);
  TREE_STATIC(olddecl) = TREE_STATIC(newdecl) = TREE_STATIC(olddecl) | TREE_STATIC(newdecl);
  if (!DECL_EXTERNAL(olddecl)) DECL_EXTERNAL(newdecl) = 0;

  if (functions && DECL_LANG_SPECIFIC(newdecl) && DECL_LANG_SPECIFIC(olddecl)) {
    DECL_DECLARED_STATIC(newdecl) = DECL_DECLARED_STATIC(olddecl);
    DECL_INTERFACE_KNOWN(newdecl) |= DECL_INTERFACE_KNOWN(olddecl);
    DECL_NOT_REALLY_EXTERN(newdecl) |= DECL_NOT_REALLY_EXTERN(olddecl);
    DECL_THIS_INLINE(newdecl) |= DECL_THIS_INLINE(olddecl);
  }
  if (functions) {
    if (DECL_INLINE(newdecl) && !DECL_INITIAL(olddecl)) DECL_INLINE(olddecl) = 1;
    DECL_INLINE(newdecl) = DECL_INLINE(olddecl);
    if (!types_match) {
      if (DECL_LANG_SPECIFIC(olddecl) && DECL_LANG_SPECIFIC(newdecl))
        DECL_LANGUAGE(olddecl) = DECL_LANGUAGE(newdecl);
      DECL_ASSEMBLER_NAME(olddecl) = DECL_ASSEMBLER_NAME(newdecl);
      DECL_ARGUMENTS(olddecl) = DECL_ARGUMENTS(newdecl);
      DECL_RESULT(olddecl) = DECL_RESULT(newdecl);
      DECL_RTL(olddecl) = DECL_RTL(newdecl);
    }
    if (DECL_INITIAL(newdecl) && DECL_INITIAL(newdecl) != DECL_INITIAL(olddecl)) {
      if (DECL_LANG_SPECIFIC(olddecl) && DECL_LANG_SPECIFIC(newdecl))
        DECL_LANGUAGE(olddecl) = DECL_LANGUAGE(newdecl);
    } else {
      if (DECL_BUILT_IN(olddecl)) {
        DECL_BUILT_IN(newdecl) = 1;
        DECL_RTL(newdecl) = DECL_RTL(olddecl);
      }
      DECL_FUNCTION_CODE(newdecl) = DECL_FUNCTION_CODE(olddecl);
      DECL_RESULT(newdecl) = DECL_RESULT(olddecl);
      DECL_SAVED_INSNS(newdecl) = DECL_SAVED_INSNS(olddecl);
      if (DECL_SAVED_INSNS(newdecl)) DECL_INITIAL(newdecl) = DECL_INITIAL(olddecl);
      if (DECL_ARGUMENTS(olddecl)) DECL_ARGUMENTS(newdecl) = DECL_ARGUMENTS(olddecl);
    }
    if (DECL_LANG_SPECIFIC(olddecl) && DECL_LANG_SPECIFIC(newdecl))
      DECL_MAIN_VARIANT(newdecl) = DECL_MAIN_VARIANT(olddecl);
  }
  if (TREE_CODE(newdecl) == TEMPLATE_DECL && DECL_LANG_SPECIFIC(newdecl) && DECL_LANG_SPECIFIC(olddecl)) {
    if (!DECL_NEXT_OVERLOAD(newdecl)) DECL_NEXT_OVERLOAD(newdecl) = DECL_NEXT_OVERLOAD(olddecl);
    // A template defined before keeps its text, and the parameters its
    // text was written with; its member templates and instances stay.
    template_info *old_info = DECL_TEMPLATE_INFO(olddecl);
    if (old_info && old_info->text) {
      DECL_TEMPLATE_INFO(newdecl) = old_info;
      DECL_TEMPLATE_PARMS(newdecl) = DECL_TEMPLATE_PARMS(olddecl);
    }
    if (!DECL_TEMPLATE_MEMBERS(newdecl)) DECL_TEMPLATE_MEMBERS(newdecl) = DECL_TEMPLATE_MEMBERS(olddecl);
    if (!DECL_TEMPLATE_INSTANTIATIONS(newdecl))
      DECL_TEMPLATE_INSTANTIATIONS(newdecl) = DECL_TEMPLATE_INSTANTIATIONS(olddecl);
  }

  TREE_ADDRESSABLE(newdecl) |= TREE_ADDRESSABLE(olddecl);
  TREE_ASM_WRITTEN(newdecl) |= TREE_ASM_WRITTEN(olddecl);
  DECL_COMMON(newdecl) |= DECL_COMMON(olddecl);
  DECL_ASSEMBLER_NAME(newdecl) = DECL_ASSEMBLER_NAME(olddecl);
  if (DECL_LANG_SPECIFIC(olddecl) && DECL_LANG_SPECIFIC(newdecl)) {
    DECL_IN_AGGR_P(newdecl) = DECL_IN_AGGR_P(olddecl);
    DECL_ACCESS(newdecl) = DECL_ACCESS(olddecl);
    DECL_NONCONVERTING_P(newdecl) = DECL_NONCONVERTING_P(olddecl);
  }
  TREE_USED(olddecl) |= TREE_USED(newdecl);
  copy_into_old(newdecl, olddecl);
}

}  // namespace

namespace {

// Checks NEWDECL against OLDDECL, an earlier declaration of its name in the
// same scope, and merges the two when they may be one (merge_decls): 1 when
// they were merged (or OLDDECL, a function already defined, keeps itself
// after a conflict), 0 when NEWDECL is a new entity, as an overload, a
// declaration shadowing a built-in or library function, or after an error
// for a different kind of symbol, a conflicting template, C function or
// type. Redefinitions, linkage changes and late inline or qualifier changes
// are reported here.
int merge_duplicate_decls(tree newdecl, tree olddecl) {
  const bool olddecl_friend =
      TREE_CODE(olddecl) == FUNCTION_DECL && DECL_LANG_SPECIFIC(olddecl) && DECL_FRIEND_P(olddecl);
  if (TREE_CODE_CLASS(TREE_CODE(olddecl)) == 'd' && !DECL_MACHINE_ATTRIBUTES(newdecl))
    DECL_MACHINE_ATTRIBUTES(newdecl) = DECL_MACHINE_ATTRIBUTES(olddecl);

  bool types_match = false;
  if (TREE_CODE(newdecl) == TREE_CODE(olddecl)) types_match = decls_match(newdecl, olddecl);
  if (TREE_TYPE(newdecl) == error_mark_node || TREE_TYPE(olddecl) == error_mark_node) types_match = true;

  if (flag_traditional && TREE_CODE(newdecl) == FUNCTION_DECL && DECL_ASSEMBLER_NAME(newdecl) &&
      IDENTIFIER_IMPLICIT_DECL(DECL_ASSEMBLER_NAME(newdecl)) == olddecl) {
    // An implicit declaration followed by the real one.
  } else if (builtin_function_p(olddecl)) {
    const bool new_public = TREE_CODE(newdecl) == FUNCTION_DECL
                                ? !(DECL_LANG_SPECIFIC(newdecl) && DECL_DECLARED_STATIC(newdecl)) &&
                                      TREE_PUBLIC(newdecl)
                                : TREE_PUBLIC(newdecl);
    const bool other_linkage = TREE_CODE(newdecl) == FUNCTION_DECL && DECL_LANG_SPECIFIC(newdecl) &&
                               DECL_LANG_SPECIFIC(olddecl) && DECL_LANGUAGE(newdecl) != DECL_LANGUAGE(olddecl);
    if (!new_public || other_linkage) {
      if (warn_shadow)
        cp_warning("shadowing %s function `%#D'", DECL_BUILT_IN(olddecl) ? "built-in" : "library", olddecl);
      return 0;
    }
    if (!types_match) {
      if (TREE_CODE(newdecl) != FUNCTION_DECL) {
        if (DECL_BUILT_IN_NONANSI(olddecl)) {
          cp_warning("library function `%#D' redeclared as non-function `%#D'", olddecl, newdecl);
        } else {
          cp_error("declaration of `%#D'", newdecl);
          cp_error("conflicts with built-in declaration `%#D'", olddecl);
        }
        return 0;
      }
      cp_warning("declaration of `%#D'", newdecl);
      cp_warning("conflicts with built-in declaration `%#D'", olddecl);
    }
  } else if (TREE_CODE(olddecl) != TREE_CODE(newdecl)) {
    if ((TREE_CODE(newdecl) == FUNCTION_DECL && function_template_p(olddecl)) ||
        (TREE_CODE(olddecl) == FUNCTION_DECL && function_template_p(newdecl)))
      return 0;
    cp_error("`%#D' redeclared as different kind of symbol", newdecl);
    cp_error_at("previous declaration of `%#D'", first_decl(olddecl));
    return 0;
  } else if (!types_match) {
    if (TREE_CODE(newdecl) == TEMPLATE_DECL) {
      const bool class_template = (DECL_RESULT(newdecl) && TREE_CODE(DECL_RESULT(newdecl)) == TYPE_DECL) ||
                                  (DECL_RESULT(olddecl) && TREE_CODE(DECL_RESULT(olddecl)) == TYPE_DECL) ||
                                  !DECL_RESULT(newdecl) || !DECL_RESULT(olddecl);
      if (class_template) {
        cp_error("declaration of template `%#D'", newdecl);
        cp_error_at("conflicts with previous declaration `%#D'", olddecl);
      }
      return 0;
    }
    if (TREE_CODE(newdecl) == FUNCTION_DECL) {
      if (c_linkage_p(newdecl) && c_linkage_p(olddecl)) {
        cp_error("declaration of C function `%#D' conflicts with", newdecl);
        cp_error_at("previous declaration `%#D' here", olddecl);
      } else if (compparms(TYPE_ARG_TYPES(TREE_TYPE(newdecl)), TYPE_ARG_TYPES(TREE_TYPE(olddecl)), 2)) {
        cp_error("new declaration `%#D'", newdecl);
        cp_error_at("ambiguates old declaration `%#D'", olddecl);
      } else {
        return 0;
      }
    } else {
      tree locus = DECL_ASSEMBLER_NAME(newdecl) ? IDENTIFIER_ERROR_LOCUS(DECL_ASSEMBLER_NAME(newdecl)) : NULL_TREE;
      if (!(current_class_type && locus == current_class_type)) {
        cp_error("conflicting types for `%#D'", newdecl);
        cp_error_at("previous declaration as `%#D'", olddecl);
      }
    }
  } else {
    const char *errmsg = redeclaration_error_message(newdecl, olddecl);
    if (errmsg) {
      cp_error(errmsg, newdecl);
      if (DECL_NAME(olddecl)) {
        if (DECL_INITIAL(olddecl) && current_binding_level == global_binding_level)
          cp_error_at("`%#D' previously defined here", olddecl);
        else
          cp_error_at("`%#D' previously declared here", olddecl);
      }
    } else if (TREE_CODE(olddecl) == FUNCTION_DECL && DECL_INITIAL(olddecl) &&
               !TYPE_ARG_TYPES(TREE_TYPE(olddecl)) && TYPE_ARG_TYPES(TREE_TYPE(newdecl))) {
      cp_warning_at("prototype for `%#D'", newdecl);
      cp_warning_at("follows non-prototype definition here", olddecl);
    } else if (TREE_CODE(olddecl) == FUNCTION_DECL && DECL_LANG_SPECIFIC(olddecl) &&
               DECL_LANG_SPECIFIC(newdecl) && DECL_LANGUAGE(newdecl) != DECL_LANGUAGE(olddecl)) {
      if (lang_stack_empty_p()) {
        DECL_LANGUAGE(newdecl) = DECL_LANGUAGE(olddecl);
      } else {
        cp_error_at("previous declaration of `%#D' with %L linkage", olddecl, DECL_LANGUAGE(olddecl));
        cp_error("conflicts with new declaration with %L linkage", DECL_LANGUAGE(newdecl));
      }
    }
    if (TREE_CODE(olddecl) == FUNCTION_DECL) {
      compare_default_args(newdecl, olddecl);
      if (DECL_LANG_SPECIFIC(newdecl) && DECL_LANG_SPECIFIC(olddecl) && DECL_THIS_INLINE(newdecl) &&
          !DECL_THIS_INLINE(olddecl) && TREE_ADDRESSABLE(olddecl)) {
        cp_pedwarn("`%#D' was used before it was declared inline", newdecl);
        cp_pedwarn_at("previous non-inline declaration here", olddecl);
      }
    } else if (TREE_READONLY(newdecl) != TREE_READONLY(olddecl) ||
               TREE_THIS_VOLATILE(newdecl) != TREE_THIS_VOLATILE(olddecl)) {
      cp_pedwarn("type qualifiers for `%#D'", newdecl);
      cp_pedwarn_at("conflict with previous decl `%#D'", olddecl);
    }
  }

  // A function defined, or whose body is being compiled, keeps its own
  // declaration (its result and parameters are in use), and so does a
  // variable (initialisers and expressions already built, and the run-time
  // variables the compiler declared itself, such as those exception
  // handling reads, keep its type); the conflicting one was reported above.
  if (!types_match && TREE_CODE(olddecl) == FUNCTION_DECL && DECL_INITIAL(olddecl)) return 1;
  if (!types_match && TREE_CODE(olddecl) == VAR_DECL) return 1;
  // Nor does a variable take an erroneous type (or give its own to a later
  // declaration): its storage is laid out for the type it has.
  if (TREE_CODE(olddecl) == VAR_DECL &&
      (TREE_TYPE(newdecl) == error_mark_node || TREE_TYPE(olddecl) == error_mark_node))
    return 1;
  merge_decls(newdecl, olddecl, types_match);
  if (olddecl_friend && DECL_LANG_SPECIFIC(olddecl)) DECL_FRIEND_P(olddecl) = 1;
  return 1;
}

}  // namespace

int duplicate_decls(tree newdecl, tree olddecl) {
  const int merged = merge_duplicate_decls(newdecl, olddecl);
  note_overload_change(newdecl);
  note_overload_change(olddecl);
  return merged;
}

// ---------------------------------------------------------------------------
// Overload lists.

namespace {

// Whether duplicate_decls would find DECL (whose first parameter is the
// class KEY) and the overload OLD different without a word: two plain
// functions, neither of C linkage both, whose first parameters are
// different classes (or references to them) match under no strictness.
bool distinct_overloads(tree decl, tree key, tree old) {
  if (flag_traditional || builtin_function_p(old)) return false;
  tree old_key = first_class_parm(old);
  if (!old_key || old_key == key) return false;
  if (c_linkage_p(decl) && c_linkage_p(old)) return false;
  return plain_return_type(TREE_TYPE(TREE_TYPE(decl))) && plain_return_type(TREE_TYPE(TREE_TYPE(old)));
}

// One function of DECL's overload chain: TMP when it is DECL or DECL merges
// into it, else null.
tree visit_overload(tree decl, tree key, tree tmp) {
  if (decl != tmp && key && distinct_overloads(decl, key, tmp)) {
    // What duplicate_decls does with an overload it does not match.
    if (!DECL_MACHINE_ATTRIBUTES(decl)) DECL_MACHINE_ATTRIBUTES(decl) = DECL_MACHINE_ATTRIBUTES(tmp);
    return NULL_TREE;
  }
  return decl == tmp || duplicate_decls(decl, tmp) ? tmp : NULL_TREE;
}

}  // namespace

tree push_overloaded_decl(tree decl, int forgettable) {
  tree name = DECL_NAME(decl);
  const bool doing_global = global_bindings_p() || !forgettable || flag_traditional || pseudo_global_level_p();
  tree old;
  if (doing_global) {
    old = IDENTIFIER_GLOBAL_VALUE(name);
    if (builtin_function_p(old)) {
      if (duplicate_decls(decl, old)) return old;
      old = NULL_TREE;
    }
  } else {
    old = IDENTIFIER_LOCAL_VALUE(name);
    if (!purpose_member(name, current_binding_level->shadowed)) {
      current_binding_level->shadowed = tree_cons(name, old, current_binding_level->shadowed);
      old = NULL_TREE;
    }
  }

  if (old) {
    if (artificial_type_decl(old)) {
      tree t = TREE_TYPE(old);
      if (warn_shadow && t && IS_AGGR_TYPE(t))
        cp_warning("`%#D' hides constructor for `%#T'", old, t);
      old = NULL_TREE;
    } else if (is_overloaded_fn(old)) {
      const tree key = first_class_parm(decl);
      // In a long file-scope chain only the functions the index cannot pass
      // over are compared; the rest are exactly those distinct_overloads
      // finds different, whose visit would copy no attributes.
      std::vector<tree> candidates;
      const bool indexed = doing_global && key && plain_return_type(TREE_TYPE(TREE_TYPE(decl))) &&
                           overload_index_candidates(get_first_fn(old), key,
                                                     DECL_MACHINE_ATTRIBUTES(decl) != NULL_TREE, &candidates);
      if (indexed) {
        for (tree tmp : candidates)
          if (tree found = visit_overload(decl, key, tmp)) return found;
      } else {
        for (tree tmp = get_first_fn(old); tmp; tmp = DECL_LANG_SPECIFIC(tmp) ? DECL_NEXT_OVERLOAD(tmp) : NULL_TREE)
          if (tree found = visit_overload(decl, key, tmp)) return found;
      }
    } else {
      cp_error_at("previous non-function declaration `%#D'", old);
      cp_error("conflicts with function declaration `%#D'", decl);
      return decl;
    }
  }

  tree value;
  if (old || function_template_p(decl) || TREE_CODE(decl) == TEMPLATE_DECL) {
    if (DECL_LANG_SPECIFIC(decl)) {
      DECL_NEXT_OVERLOAD(decl) = old && is_overloaded_fn(old) ? get_first_fn(old) : NULL_TREE;
      if (doing_global) overload_index_pushed(decl, DECL_NEXT_OVERLOAD(decl));
    }
    value = tree_cons(name, decl, NULL_TREE);
    TREE_TYPE(value) = unknown_type_node;
  } else {
    value = decl;
  }
  if (doing_global)
    IDENTIFIER_GLOBAL_VALUE(name) = value;
  else
    IDENTIFIER_LOCAL_VALUE(name) = value;
  return decl;
}

tree push_overloaded_decl_1(tree decl) { return push_overloaded_decl(decl, 0); }

tree push_overloaded_decl_top_level(tree decl, int forgettable) {
  binding_level *saved = current_binding_level;
  current_binding_level = global_binding_level;
  tree result = push_overloaded_decl(decl, forgettable);
  current_binding_level = saved;
  return result;
}

int overloaded_globals_p(tree list) {
  my_friendly_assert(TREE_CODE(list) == TREE_LIST, 142);
  return TREE_CODE(TREE_PURPOSE(list)) == IDENTIFIER_NODE;
}

// ---------------------------------------------------------------------------
// pushdecl and its scoped forms.

namespace {

// The name under which a declaration is entered: functions by their
// assembler name, everything else by its plain name.
tree entry_name(tree x) {
  if (TREE_CODE(x) == TYPE_DECL || TREE_CODE(x) == VAR_DECL || TREE_CODE(x) == NAMESPACE_DECL)
    return DECL_NAME(x);
  return DECL_ASSEMBLER_NAME(x) ? DECL_ASSEMBLER_NAME(x) : DECL_NAME(x);
}

bool incomplete_for_level(tree type) {
  if (!type || type == error_mark_node) return false;
  while (TREE_CODE(type) == ARRAY_TYPE) type = TREE_TYPE(type);
  if (!IS_AGGR_TYPE_CODE(TREE_CODE(type))) return false;
  return !TYPE_SIZE(type) || (TYPE_LANG_SPECIFIC(type) && TYPE_BEING_DEFINED(type));
}

void shadowing_warnings(tree x, tree name, tree oldlocal, tree oldglobal, binding_level *b) {
  if (DECL_ABSTRACT_ORIGIN(x)) return;
  if (oldlocal && TREE_CODE(oldlocal) == PARM_DECL && !DECL_EXTERNAL(x) && TREE_CODE(x) != PARM_DECL) {
    binding_level *outer = b->enclosing_level;
    if (cleanup_label && outer) outer = outer->enclosing_level;
    if (outer && outer->parm_flag == 1) cp_error("declaration of `%#D' shadows a parameter", name);
    return;
  }
  if (b->for_scope && oldlocal && !is_dead_for_local_decl(oldlocal)) {
    warning("variable `%s' shadows local", IDENTIFIER_POINTER(name));
    cp_warning_at("  this is the shadowed declaration", oldlocal);
    return;
  }
  if (!warn_shadow || DECL_EXTERNAL(x) || DECL_ARTIFICIAL(x)) return;
  const char *text = IDENTIFIER_POINTER(name);
  if (oldlocal && TREE_CODE(oldlocal) == PARM_DECL)
    warning("declaration of `%s' shadows a parameter", text);
  else if (IDENTIFIER_CLASS_VALUE(name) && current_class_decl && !TREE_STATIC(name))
    warning("declaration of `%s' shadows a member of `this'", text);
  else if (oldlocal)
    warning("declaration of `%s' shadows previous local", text);
  else if (oldglobal)
    warning("declaration of `%s' shadows global declaration", text);
}

}  // namespace

tree pushdecl(tree x) {
  binding_level *b = current_binding_level;
  if (x != current_function_decl &&
      !(TREE_CODE(x) == FUNCTION_DECL && DECL_VINDEX(x)) && !DECL_CONTEXT(x))
    DECL_CONTEXT(x) = current_function_decl;
  if (TREE_CODE(x) == FUNCTION_DECL && !DECL_INITIAL(x)) DECL_CONTEXT(x) = NULL_TREE;

  tree name = entry_name(x);
  if (name) {
    tree t = lookup_name_current_level(name);
    if (t == error_mark_node) {
      cp_error_at("`%#D' used prior to declaration", x);
      t = NULL_TREE;
    } else if (!t) {
    } else if (is_dead_for_local_decl(x)) {
    } else if (TREE_CODE(t) == PARM_DECL) {
      if (!DECL_CONTEXT(t)) fatal("parse errors have confused me too much");
    } else if (((TREE_CODE(x) == FUNCTION_DECL && c_linkage_p(x)) || function_template_p(x)) &&
               is_overloaded_fn(t)) {
      // The overload list is extended below.
    } else if (wchar_decl_node && t == wchar_decl_node) {
      if (pedantic && !DECL_IN_SYSTEM_HEADER(x))
        cp_pedwarn("redeclaration of wchar_t as `%T'", TREE_TYPE(x));
      return t;
    } else if (TREE_CODE(t) != TREE_CODE(x)) {
      if (!artificial_type_decl(t) && !artificial_type_decl(x) && duplicate_decls(x, t)) return t;
    } else if (duplicate_decls(x, t)) {
      if (TREE_CODE(t) == TYPE_DECL)
        SET_IDENTIFIER_TYPE_VALUE(name, TREE_TYPE(t));
      else if (TREE_CODE(t) == FUNCTION_DECL)
        check_default_args(t);
      return t;
    }

    if (TREE_CODE(x) == FUNCTION_DECL && !(DECL_LANG_SPECIFIC(x) && DECL_STATIC_FUNCTION_P(x)) &&
        TREE_CODE(TREE_TYPE(x)) != METHOD_TYPE) {
      t = push_overloaded_decl(x, 1);
      if (t != x || c_linkage_p(x)) return t;
    } else if (function_template_p(x)) {
      return push_overloaded_decl(x, 0);
    }

    if (TREE_CODE(x) == TYPE_DECL) {
      tree type = TREE_TYPE(x);
      tree n = type == error_mark_node ? x : TYPE_NAME(type);
      if (!n || TREE_CODE(n) != TYPE_DECL) {
        n = x;
        if (global_bindings_p() && type != error_mark_node) TYPE_NAME(type) = x;
      } else if (global_bindings_p() && DECL_NAME(n) && ANON_AGGRNAME_P(DECL_NAME(n))) {
        // The names still to be made hold the class's present name.
        complete_waiting_names_within(type);
        TYPE_NAME(type) = x;
        pushtag(DECL_NAME(n), type, 0);
      }
      my_friendly_assert(TREE_CODE(n) == TYPE_DECL, 140);
      if (!DECL_NESTED_TYPENAME(x) && !DECL_ARTIFICIAL(x)) set_nested_typename(x, current_class_name, name, type);
      if (type != error_mark_node && TYPE_NAME(type) && DECL_NAME(TYPE_NAME(type)))
        set_identifier_type_value_with_scope(name, type, b);
    }

    if (TREE_PUBLIC(x) && TREE_CODE(x) != FUNCTION_DECL) {
      tree decl = IDENTIFIER_GLOBAL_VALUE(name);
      if (decl && decl != x && TREE_CODE(decl) == TREE_CODE(x) && (DECL_EXTERNAL(decl) || TREE_PUBLIC(decl)) &&
          !comptypes(TREE_TYPE(x), TREE_TYPE(decl), 1)) {
        cp_pedwarn("type mismatch with previous external decl", x);
        cp_pedwarn_at("previous external decl of `%#D'", decl);
      }
    }

    if (flag_traditional && DECL_EXTERNAL(x) && !IDENTIFIER_LOCAL_VALUE(name) && !IDENTIFIER_GLOBAL_VALUE(name))
      b = global_binding_level;

    if (b == global_binding_level) {
      if (!IDENTIFIER_GLOBAL_VALUE(name) && TREE_PUBLIC(x) &&
          !(TREE_CODE(x) == FUNCTION_DECL && DECL_LANG_SPECIFIC(x) && DECL_DECLARED_STATIC(x)))
        TREE_PUBLIC(name) = 1;
      if (!(artificial_type_decl(x) && t)) IDENTIFIER_GLOBAL_VALUE(name) = x;
      if (tree implicit = IDENTIFIER_IMPLICIT_DECL(name)) {
        TREE_USED(x) |= TREE_USED(implicit);
        TREE_ADDRESSABLE(x) |= TREE_ADDRESSABLE(implicit);
        if (!(TREE_CODE(x) == FUNCTION_DECL &&
              TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(x))) == integer_type_node))
          cp_warning("`%D' was previously implicitly declared to return `int'", x);
      }
      if (t && decls_match(x, t)) warn_extern_redeclared_static(x, t);
    } else {
      tree oldlocal = IDENTIFIER_LOCAL_VALUE(name);
      tree oldglobal = IDENTIFIER_GLOBAL_VALUE(name);
      if (!(artificial_type_decl(x) && t)) {
        b->shadowed = tree_cons(name, oldlocal, b->shadowed);
        IDENTIFIER_LOCAL_VALUE(name) = x;
      }
      if (TREE_CODE(x) == TYPE_DECL)
        set_identifier_type_value_with_scope(name, TREE_TYPE(x), b);
      else if (TREE_CODE(x) == NAMESPACE_DECL)
        set_identifier_type_value_with_scope(name, NULL_TREE, b);
      if (!oldlocal && DECL_EXTERNAL(x) && TREE_CODE(x) == FUNCTION_DECL && oldglobal &&
          TREE_CODE(oldglobal) == FUNCTION_DECL && !decls_match(x, oldglobal)) {
        cp_warning("extern declaration of `%#D' doesn't match", x);
        cp_warning_at("global declaration `%#D'", oldglobal);
      }
      if (!oldlocal && !oldglobal && DECL_EXTERNAL(x) && TREE_PUBLIC(x)) TREE_PUBLIC(name) = 1;
      if (DECL_NAME(x)) shadowing_warnings(x, DECL_NAME(x), oldlocal, oldglobal, b);
    }
  }

  if (TREE_CODE(x) == FUNCTION_DECL) check_default_args(x);
  if (TREE_CODE(x) == VAR_DECL && incomplete_for_level(TREE_TYPE(x)))
    b->incomplete = tree_cons(NULL_TREE, x, b->incomplete);
  TREE_CHAIN(x) = b->names;
  b->names = x;
  if (b == global_binding_level) my_friendly_assert(TREE_PERMANENT(x), 124);
  return x;
}

tree pushdecl_with_scope(tree x, binding_level *level) {
  binding_level *saved = current_binding_level;
  binding_level *saved_class = class_binding_level;
  current_binding_level = level;
  class_binding_level = nullptr;
  tree result = pushdecl(x);
  current_binding_level = saved;
  class_binding_level = saved_class;
  return result;
}

tree pushdecl_top_level(tree x) {
  tree result = pushdecl_with_scope(x, global_binding_level);
  if (TREE_CODE(x) == TYPE_DECL && DECL_NAME(x)) {
    tree name = DECL_NAME(x);
    tree outermost = NULL_TREE;
    binding_level *b = class_binding_level ? class_binding_level : current_binding_level;
    for (; b && b != global_binding_level; b = b->enclosing_level)
      for (tree link = b->type_shadowed; link; link = TREE_CHAIN(link))
        if (TREE_PURPOSE(link) == name) outermost = link;
    if (outermost)
      TREE_VALUE(outermost) = TREE_TYPE(x);
    else
      SET_IDENTIFIER_TYPE_VALUE(name, TREE_TYPE(x));
  }
  return result;
}

tree pushdecl_nonclass_level(tree x) {
  my_friendly_assert(!class_binding_level || current_binding_level->parm_flag != 2, 180);
  binding_level *b = current_binding_level;
  while (b->pseudo_global && b->enclosing_level) b = b->enclosing_level;
  return pushdecl_with_scope(x, b);
}

void push_class_level_binding(tree name, tree x) {
  // After errors a name can be declared as a member where no class scope
  // is open: it is not bound.
  if (!class_binding_level) return;
  if (artificial_type_decl(x) && purpose_member(name, class_binding_level->class_shadowed)) return;
  // A class scope entered inside a function can be kept for the next entry
  // of the same class after the function's storage is released.
  class_binding_level->class_shadowed =
      perm_tree_cons(name, IDENTIFIER_CLASS_VALUE(name), class_binding_level->class_shadowed);
  SET_IDENTIFIER_CLASS_VALUE(name, x);
  push_decl_stack_entry(x);
}

tree pushdecl_class_level(tree x) {
  tree name = DECL_NAME(x);
  if (name && TREE_CODE(name) == IDENTIFIER_NODE) {
    tree old = IDENTIFIER_CLASS_VALUE(name);
    if (current_class_type && TYPE_LANG_SPECIFIC(current_class_type) && TYPE_BEING_DEFINED(current_class_type) &&
        old && old != x && class_binding_level && purpose_member(name, class_binding_level->class_shadowed) &&
        !(TREE_CODE(old) == TYPE_DECL && DECL_CONTEXT(old) == current_class_type)) {
      cp_error("declaration of identifier `%D' as `%#D'", name, x);
      cp_error_at("conflicts with previous use in class as `%#D'", old);
    }
    push_class_level_binding(name, x);
    if (TREE_CODE(x) == TYPE_DECL) {
      set_identifier_type_value(name, TREE_TYPE(x));
      if (!DECL_NESTED_TYPENAME(x) && !DECL_ARTIFICIAL(x))
        set_nested_typename(x, current_class_name, name, TREE_TYPE(x));
    }
  }
  return x;
}

// ---------------------------------------------------------------------------
// Anonymous tag names.

tree make_anon_name() {
  char buf[32];
  snprintf(buf, sizeof buf, "._%d", anon_cnt++);
  return get_identifier(buf);
}

void clear_anon_tags() {
  if (anon_cnt == last_cnt) return;
  binding_level *b = current_binding_level;
  while (b && b->tag_transparent && b->enclosing_level) b = b->enclosing_level;
  for (tree tags = b ? b->tags : NULL_TREE; tags; tags = TREE_CHAIN(tags)) {
    if (!TREE_PURPOSE(tags)) break;
    if (ANON_AGGRNAME_P(TREE_PURPOSE(tags))) TREE_PURPOSE(tags) = NULL_TREE;
  }
  last_cnt = anon_cnt;
}

}  // namespace compiler

namespace compiler {

// ---------------------------------------------------------------------------
// Tags.

void pushtag(tree name, tree type, int globalize) {
  binding_level *b = class_binding_level ? class_binding_level : current_binding_level;
  while (b->tag_transparent || (globalize && b->parm_flag == 2)) {
    if (!b->enclosing_level) break;
    b = b->enclosing_level;
  }

  if (toplevel_bindings_p()) {
    push_obstacks_nochange();
    end_temporary_allocation();
    b->tags = tree_cons(name, type, b->tags);
    pop_obstacks();
  } else {
    b->tags = saveable_tree_cons(name, type, b->tags);
  }

  if (!name) return;
  tree context = TYPE_CONTEXT(type);
  if (!context && !globalize) context = current_scope();
  // A class named again inside its own body (after errors) is not a scope
  // of itself: its name's scopes would lead round in a circle.
  if (context == type) context = NULL_TREE;
  tree c_decl = NULL_TREE;
  if (context) c_decl = TREE_CODE(context) == FUNCTION_DECL ? context : TYPE_NAME(context);

  const bool class_level = b->parm_flag == 2;
  const bool class_being_defined = class_level && current_class_type && TYPE_LANG_SPECIFIC(current_class_type) &&
                                   !TYPE_SIZE(current_class_type);
  if (IDENTIFIER_TYPE_VALUE(name) == type) {
    // Already the name's type.
  } else {
    tree d = NULL_TREE;
    bool newdecl = false;
    if (!class_level || (current_class_type && TYPE_SIZE(current_class_type))) {
      d = c_decl ? lookup_nested_type(type, c_decl) : NULL_TREE;
      if (!d) {
        d = build_decl(TYPE_DECL, name, type);
        DECL_ARTIFICIAL(d) = 1;
        set_identifier_type_value_with_scope(name, type, b);
        newdecl = true;
      } else {
        d = TYPE_NAME(d);
      }
      TYPE_NAME(type) = d;
      if (!ANON_AGGRNAME_P(name)) {
        if (class_level)
          d = pushdecl_class_level(d);
        else
          d = pushdecl_with_scope(d, b);
      }
    } else {
      d = build_decl(TYPE_DECL, name, type);
      DECL_ARTIFICIAL(d) = 1;
      TYPE_NAME(type) = d;
      newdecl = true;
      pushdecl_class_level(d);
    }
    if (newdecl) {
      if (ANON_AGGRNAME_P(name)) DECL_IGNORED_P(d) = 1;
      if (!c_decl)
        DECL_NESTED_TYPENAME(d) = name;
      else if (TREE_CODE(c_decl) == FUNCTION_DECL)
        set_nested_typename(d, DECL_ASSEMBLER_NAME(c_decl), name, type);
      else
        set_nested_typename(d, DECL_NESTED_TYPENAME(c_decl), name, type);
      DECL_CONTEXT(d) = context;
      TYPE_CONTEXT(type) = context;
      DECL_ASSEMBLER_NAME(d) =
          class_name_may_wait(d) ? waiting_assembler_name() : get_identifier(build_overload_name(type, 1, 1));
    }
  }
  if (class_level) {
    TREE_LANG_FLAG_0(type) = 1;  // declared in a class: not local to a function
    if (class_being_defined) CLASSTYPE_TAGS(current_class_type) = b->tags;
  }
  // The type's stub declaration, which the debugging output describes.
  if (TYPE_NAME(type) && TREE_CODE(TYPE_NAME(type)) == TYPE_DECL) {
    TREE_CHAIN(type) = TYPE_NAME(type);
  } else {
    tree stub = build_decl(TYPE_DECL, NULL_TREE, type);
    TREE_CHAIN(type) = pushdecl_with_scope(stub, b);
  }
}

// ---------------------------------------------------------------------------
// Calls of undeclared functions.

tree implicitly_declare(tree functionid) {
  // The declaration stays with the identifier after the function's end, and
  // the function's storage is released then: it is made permanent.
  push_obstacks_nochange();
  end_temporary_allocation();

  tree decl = build_lang_decl(FUNCTION_DECL, functionid, default_function_type);
  DECL_EXTERNAL(decl) = 1;
  TREE_PUBLIC(decl) = 1;
  pushdecl(decl);
  rest_of_decl_compilation(decl, nullptr, 0, 0);

  if (warn_implicit && !IDENTIFIER_IMPLICIT_DECL(functionid))
    cp_pedwarn("implicit declaration of function `%#D'", decl);
  SET_IDENTIFIER_IMPLICIT_DECL(functionid, decl);

  pop_obstacks();
  return decl;
}

}  // namespace compiler
