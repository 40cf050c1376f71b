// Declaration entry: pushdecl puts a declaration into its scope, and when
// the name is already declared there duplicate_decls merges the two so that
// every earlier reference sees the combined information. The redeclaration
// diagnostics of C come from here.
#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/driver/toplev.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

namespace {

// Whether DECL and its type outlive the function being read: a declaration
// kept past its function (as the first extern declaration of a name in a
// block is) must not hold a type made on the function's storage, such as
// a structure tag first met there.
bool outlives_function(tree decl) {
  if (!TREE_PERMANENT(decl)) return false;
  for (tree type = TREE_TYPE(decl); type; type = TREE_TYPE(type)) {
    if (TREE_CODE(type) == ERROR_MARK || !TREE_PERMANENT(type)) return false;
    if (TREE_CODE(type) == FUNCTION_TYPE)
      for (tree arg = TYPE_ARG_TYPES(type); arg; arg = TREE_CHAIN(arg))
        if (!TREE_PERMANENT(arg) || (TREE_VALUE(arg) && !TREE_PERMANENT(TREE_VALUE(arg))))
          return false;
  }
  return true;
}

bool is_builtin_or_library(tree decl) {
  return decl && TREE_CODE(decl) == FUNCTION_DECL && (DECL_BUILT_IN(decl) || DECL_BUILT_IN_NONANSI(decl));
}

// Opens the obstack the merged types are made on: the one both types
// share, else the permanent one.
void push_type_obstack(tree newtype, tree oldtype) {
  if (TYPE_OBSTACK(newtype) == TYPE_OBSTACK(oldtype) && TYPE_OBSTACK(oldtype)) {
    push_obstacks(TYPE_OBSTACK(oldtype), TYPE_OBSTACK(oldtype));
  } else {
    push_obstacks_nochange();
    end_temporary_allocation();
  }
}

bool promotes_by_default(tree type) {
  tree main = TYPE_MAIN_VARIANT(type);
  if (main == float_type_node) return true;
  return TREE_CODE(type) == INTEGER_TYPE &&
         (main == char_type_node || main == signed_char_type_node ||
          main == unsigned_char_type_node || main == short_integer_type_node ||
          main == short_unsigned_type_node);
}

void previous_message(tree newdecl, tree olddecl, void (*report)(tree, const char *, ...)) {
  (void)newdecl;
  report(olddecl, DECL_INITIAL(olddecl) && current_binding_level == global_binding_level
                      ? "`%s' previously defined here"
                      : "`%s' previously declared here");
}

}  // namespace

const char *redeclaration_error_message(tree newdecl, tree olddecl) {
  if (TREE_CODE(newdecl) == TYPE_DECL) {
    if (flag_traditional && TREE_TYPE(newdecl) == TREE_TYPE(olddecl)) return nullptr;
    if (flag_traditional && TREE_TYPE(newdecl) == TYPE_MAIN_VARIANT(TREE_TYPE(olddecl)))
      return nullptr;
    if (DECL_IN_SYSTEM_HEADER(olddecl) || DECL_IN_SYSTEM_HEADER(newdecl)) return nullptr;
    return "redefinition of `%s'";
  }
  if (TREE_CODE(newdecl) == FUNCTION_DECL) {
    if (DECL_INITIAL(olddecl) && DECL_INITIAL(newdecl) &&
        !(DECL_INLINE(olddecl) && DECL_EXTERNAL(olddecl) &&
          !(DECL_INLINE(newdecl) && DECL_EXTERNAL(newdecl))))
      return "redefinition of `%s'";
    return nullptr;
  }
  if (current_binding_level == global_binding_level) {
    if (DECL_EXTERNAL(newdecl) || DECL_EXTERNAL(olddecl)) return nullptr;
    if (DECL_INITIAL(olddecl) && DECL_INITIAL(newdecl)) return "redefinition of `%s'";
    if (TREE_PUBLIC(olddecl) != TREE_PUBLIC(newdecl)) return "conflicting declarations of `%s'";
    return nullptr;
  }
  if (current_binding_level->parm_flag && TREE_ASM_WRITTEN(olddecl) && !TREE_ASM_WRITTEN(newdecl))
    return nullptr;
  if (!(DECL_EXTERNAL(newdecl) && DECL_EXTERNAL(olddecl)) &&
      DECL_CONTEXT(newdecl) == DECL_CONTEXT(olddecl))
    return "redeclaration of `%s'";
  return nullptr;
}

namespace {

// A new declaration of a name already declared in the same scope: both
// declarations, whether their types match, whether the new one is a
// function definition, their types, and the message a redeclaration error
// gave (none when the redeclaration is allowed).
struct decl_merge {
  tree newdecl, olddecl;
  int types_match;
  bool new_is_definition;
  tree oldtype, newtype;
  const char *errmsg = nullptr;
};

// A name redeclared as another kind of symbol: a built-in or library
// function only gets a warning.
void report_different_kinds(decl_merge &m) {
  if (is_builtin_or_library(m.olddecl)) {
    if (!TREE_PUBLIC(m.newdecl)) {
      if (warn_shadow)
        warning_with_decl(m.newdecl, DECL_BUILT_IN(m.olddecl) ? "shadowing built-in function `%s'"
                                                          : "shadowing library function `%s'");
    } else {
      warning_with_decl(m.newdecl, DECL_BUILT_IN(m.olddecl)
                                     ? "built-in function `%s' declared as non-function"
                                     : "library function `%s' declared as non-function");
    }
  } else {
    error_with_decl(m.newdecl, "`%s' redeclared as different kind of symbol");
    error_with_decl(m.olddecl, "previous declaration of `%s'");
  }
}

// A redeclaration of a built-in function: a static one shadows it; the
// types may be reconciled by the return type or the first argument.
// False when the new declaration is not merged.
bool redeclare_builtin(decl_merge &m) {
  if (!TREE_PUBLIC(m.newdecl)) {
    if (warn_shadow) warning_with_decl(m.newdecl, "shadowing built-in function `%s'");
    return false;
  }
  if (!m.types_match) {
    push_type_obstack(m.newtype, m.oldtype);
    tree oldreturn = TREE_TYPE(m.oldtype);
    tree newreturn = TREE_TYPE(m.newtype);
    if (TYPE_MODE(oldreturn) == TYPE_MODE(newreturn)) {
      tree trytype = build_function_type(newreturn, TYPE_ARG_TYPES(m.oldtype));
      m.types_match = comptypes(m.newtype, trytype);
      if (m.types_match) m.oldtype = trytype;
    }
    if (TYPE_ARG_TYPES(m.oldtype) && TYPE_ARG_TYPES(m.newtype) &&
        TYPE_MODE(TREE_VALUE(TYPE_ARG_TYPES(m.oldtype))) ==
            TYPE_MODE(TREE_VALUE(TYPE_ARG_TYPES(m.newtype)))) {
      tree trytype = build_function_type(
          TREE_TYPE(m.oldtype), tree_cons(nullptr, TREE_VALUE(TYPE_ARG_TYPES(m.newtype)),
                                        TREE_CHAIN(TYPE_ARG_TYPES(m.oldtype))));
      m.types_match = comptypes(m.newtype, trytype);
      if (m.types_match) m.oldtype = trytype;
    }
    TREE_TYPE(m.olddecl) = m.oldtype;
    pop_obstacks();
  }
  if (!m.types_match) {
    warning_with_decl(m.newdecl, "conflicting types for built-in function `%s'");
    return false;
  }
  return true;
}

// Types that conflict, with the explanation for an empty parameter list
// that cannot match a prototype.
void report_conflicting_types(decl_merge &m) {
  error_with_decl(m.newdecl, "conflicting types for `%s'");
  if (TREE_CODE(m.olddecl) == FUNCTION_DECL && comptypes(TREE_TYPE(m.oldtype), TREE_TYPE(m.newtype)) &&
      ((!TYPE_ARG_TYPES(m.oldtype) && !DECL_INITIAL(m.olddecl)) ||
       (!TYPE_ARG_TYPES(m.newtype) && !DECL_INITIAL(m.newdecl)))) {
    tree t = TYPE_ARG_TYPES(m.oldtype);
    if (!t) t = TYPE_ARG_TYPES(m.newtype);
    for (; t; t = TREE_CHAIN(t)) {
      tree type = TREE_VALUE(t);
      if (!TREE_CHAIN(t) && TYPE_MAIN_VARIANT(type) != void_type_node) {
        error("A parameter list with an ellipsis can't match");
        error("an empty parameter name list declaration.");
        break;
      }
      if (promotes_by_default(type)) {
        error("An argument type that has a default promotion");
        error("can't match an empty parameter name list declaration.");
        break;
      }
    }
  }
  error_with_decl(m.olddecl, "previous declaration of `%s'");
}

// A prototype after an old-style definition: compare the promoted
// argument types the definition recorded.
void check_prototype_after_definition(decl_merge &m) {
  // A prototype after an old-style definition: compare the promoted
  // argument types the definition recorded.
  const char *proto_error = nullptr;
  int nargs = 1;
  for (tree type = TYPE_ACTUAL_ARG_TYPES(m.oldtype), newargs = TYPE_ARG_TYPES(m.newtype);;
       ++nargs) {
    tree oldval = TYPE_MAIN_VARIANT(TREE_VALUE(type));
    tree newval = TYPE_MAIN_VARIANT(TREE_VALUE(newargs));
    if (oldval == void_type_node && newval == void_type_node) break;
    if (oldval == void_type_node || newval == void_type_node) {
      proto_error = "prototype for `%s' follows and number of arguments";
      break;
    }
    if (!comptypes(oldval, newval) &&
        !(flag_traditional && oldval == integer_type_node && newval == unsigned_type_node)) {
      proto_error = "prototype for `%s' follows and argument %d";
      break;
    }
    type = TREE_CHAIN(type);
    newargs = TREE_CHAIN(newargs);
    if (!type || !newargs) break;
  }
  m.errmsg = proto_error;
  if (proto_error) {
    error_with_decl(m.newdecl, proto_error, nargs);
    error_with_decl(m.olddecl, "doesn't match non-prototype definition here");
  } else {
    warning_with_decl(m.newdecl, "prototype for `%s' follows");
    warning_with_decl(m.olddecl, "non-prototype definition here");
  }
}

// A redeclaration with matching types: an error where it is not allowed,
// otherwise the warnings of inline, static and const coming late.
void check_redeclaration(decl_merge &m) {
  m.errmsg = redeclaration_error_message(m.newdecl, m.olddecl);
  if (m.errmsg) {
    error_with_decl(m.newdecl, m.errmsg);
    previous_message(m.newdecl, m.olddecl, error_with_decl);
  } else if (TREE_CODE(m.olddecl) == TYPE_DECL &&
             (DECL_IN_SYSTEM_HEADER(m.olddecl) || DECL_IN_SYSTEM_HEADER(m.newdecl))) {
    warning_with_decl(m.newdecl, "redefinition of `%s'");
    previous_message(m.newdecl, m.olddecl, warning_with_decl);
  } else if (TREE_CODE(m.olddecl) == FUNCTION_DECL && DECL_INITIAL(m.olddecl) &&
             !TYPE_ARG_TYPES(m.oldtype) && TYPE_ARG_TYPES(m.newtype) &&
             TYPE_ACTUAL_ARG_TYPES(m.oldtype)) {
    check_prototype_after_definition(m);
  } else {
    if (TREE_CODE(m.olddecl) == FUNCTION_DECL && !DECL_INLINE(m.olddecl) && DECL_INLINE(m.newdecl)) {
      if (TREE_USED(m.olddecl))
        warning_with_decl(m.newdecl, "`%s' declared inline after being called");
      if (DECL_INITIAL(m.olddecl))
        warning_with_decl(m.newdecl, "`%s' declared inline after its definition");
    }
    if ((pedantic || TREE_CODE(m.olddecl) == FUNCTION_DECL) && TREE_PUBLIC(m.olddecl) &&
        !TREE_PUBLIC(m.newdecl))
      warning_with_decl(m.newdecl, "static declaration for `%s' follows non-static");
    if (TREE_CODE(m.olddecl) != FUNCTION_DECL) {
      if (!TREE_READONLY(m.olddecl) && TREE_READONLY(m.newdecl))
        warning_with_decl(m.newdecl, "const declaration for `%s' follows non-const");
      else if (pedantic && (TREE_READONLY(m.newdecl) != TREE_READONLY(m.olddecl) ||
                            TREE_THIS_VOLATILE(m.newdecl) != TREE_THIS_VOLATILE(m.olddecl)))
        pedwarn_with_decl(m.newdecl, "type qualifiers for `%s' conflict with previous decl");
    }
  }
}

// The checks of the two declarations against each other; false when the
// new declaration is not merged into the old.
bool check_compatibility(decl_merge &m) {
  if (flag_traditional && TREE_CODE(m.newdecl) == FUNCTION_DECL &&
      IDENTIFIER_IMPLICIT_DECL(DECL_NAME(m.newdecl)) == m.olddecl && !DECL_INITIAL(m.olddecl)) {
    // A traditional definition of an implicitly declared function.
  } else if (TREE_CODE(m.olddecl) == FUNCTION_DECL && DECL_BUILT_IN(m.olddecl)) {
    if (!redeclare_builtin(m)) return false;
  } else if (TREE_CODE(m.olddecl) == FUNCTION_DECL && DECL_SOURCE_LINE(m.olddecl) == 0) {
    if (!TREE_PUBLIC(m.newdecl)) return false;
    if (!m.types_match) TREE_THIS_VOLATILE(m.newdecl) |= TREE_THIS_VOLATILE(m.olddecl);
  } else if (!m.types_match && TREE_CODE(m.olddecl) == FUNCTION_DECL &&
             TREE_CODE(TREE_TYPE(m.oldtype)) == POINTER_TYPE &&
             TREE_CODE(TREE_TYPE(m.newtype)) == POINTER_TYPE &&
             (DECL_IN_SYSTEM_HEADER(m.olddecl) || DECL_IN_SYSTEM_HEADER(m.newdecl)) &&
             ((TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(m.newtype))) == void_type_node &&
               !TYPE_ARG_TYPES(m.oldtype) &&
               TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(m.oldtype))) == char_type_node &&
               self_promoting_args_p(TYPE_ARG_TYPES(m.newtype))) ||
              (TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(m.newtype))) == char_type_node &&
               !TYPE_ARG_TYPES(m.newtype) &&
               TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(m.oldtype))) == void_type_node &&
               self_promoting_args_p(TYPE_ARG_TYPES(m.oldtype))))) {
    if (pedantic) pedwarn_with_decl(m.newdecl, "conflicting types for `%s'");
    if (TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(m.oldtype))) == void_type_node)
      TREE_TYPE(m.newdecl) = m.newtype = m.oldtype;
    DECL_IN_SYSTEM_HEADER(m.newdecl) = 1;
  } else if (!m.types_match &&
             !(TREE_CODE(m.olddecl) == FUNCTION_DECL && !pedantic &&
               comptypes(TREE_TYPE(m.oldtype), TREE_TYPE(m.newtype)) && !TYPE_ARG_TYPES(m.newtype))) {
    report_conflicting_types(m);
  } else {
    check_redeclaration(m);
  }
  if (!m.errmsg && warn_redundant_decls && DECL_SOURCE_LINE(m.olddecl) != 0 &&
      !(m.new_is_definition && !DECL_INITIAL(m.olddecl)) &&
      !(DECL_EXTERNAL(m.olddecl) && !DECL_EXTERNAL(m.newdecl))) {
    warning_with_decl(m.newdecl, "redundant redeclaration of `%s' in same scope");
    warning_with_decl(m.olddecl, "previous declaration of `%s'");
  }
  return true;
}

// The types, sizes, qualifiers, place and initial value merged when the
// types match; otherwise the old declaration takes the new type.
void merge_types(decl_merge &m) {
  if (m.types_match) {
    tree entry_oldtype = TREE_TYPE(m.olddecl);
    push_type_obstack(m.newtype, entry_oldtype);
    if (!(TREE_CODE(m.newdecl) == FUNCTION_DECL && DECL_BUILT_IN(m.olddecl))) {
      tree merged = common_type(m.newtype, TREE_TYPE(m.olddecl));
      TREE_TYPE(m.newdecl) = TREE_TYPE(m.olddecl) = merged;
    }
    if (TREE_TYPE(m.newdecl) != entry_oldtype) {
      if (TREE_TYPE(m.newdecl) != error_mark_node) layout_type(TREE_TYPE(m.newdecl));
      if (TREE_CODE(m.newdecl) != FUNCTION_DECL && TREE_CODE(m.newdecl) != TYPE_DECL &&
          TREE_CODE(m.newdecl) != CONST_DECL)
        layout_decl(m.newdecl, 0);
    } else {
      DECL_SIZE(m.newdecl) = DECL_SIZE(m.olddecl);
      if (TREE_CODE(m.olddecl) != FUNCTION_DECL && DECL_ALIGN(m.olddecl) > DECL_ALIGN(m.newdecl))
        DECL_ALIGN(m.newdecl) = DECL_ALIGN(m.olddecl);
    }
    DECL_RTL(m.newdecl) = DECL_RTL(m.olddecl);

    if (DECL_BUILT_IN_NONANSI(m.olddecl) && TREE_THIS_VOLATILE(m.olddecl) &&
        !TREE_THIS_VOLATILE(m.newdecl))
      TREE_THIS_VOLATILE(m.olddecl) = 0;
    if (TREE_READONLY(m.newdecl)) TREE_READONLY(m.olddecl) = 1;
    if (TREE_THIS_VOLATILE(m.newdecl)) {
      TREE_THIS_VOLATILE(m.olddecl) = 1;
      if (TREE_CODE(m.newdecl) == VAR_DECL) make_var_volatile(m.newdecl);
    }

    if ((!DECL_INITIAL(m.newdecl) && DECL_INITIAL(m.olddecl)) ||
        (DECL_CONTEXT(m.newdecl) && !DECL_CONTEXT(m.olddecl))) {
      DECL_SOURCE_LINE(m.newdecl) = DECL_SOURCE_LINE(m.olddecl);
      DECL_SOURCE_FILE(m.newdecl) = DECL_SOURCE_FILE(m.olddecl);
      if (!DECL_CONTEXT(m.olddecl) && TREE_CODE(m.newdecl) != FUNCTION_DECL)
        DECL_CONTEXT(m.newdecl) = nullptr;
    }
    DECL_IN_SYSTEM_HEADER(m.olddecl) |= DECL_IN_SYSTEM_HEADER(m.newdecl);
    DECL_IN_SYSTEM_HEADER(m.newdecl) = DECL_IN_SYSTEM_HEADER(m.olddecl);
    if (!DECL_INITIAL(m.newdecl)) DECL_INITIAL(m.newdecl) = DECL_INITIAL(m.olddecl);
    if (!DECL_SECTION_NAME(m.newdecl)) DECL_SECTION_NAME(m.newdecl) = DECL_SECTION_NAME(m.olddecl);
    if (TREE_CODE(m.newdecl) == FUNCTION_DECL) {
      DECL_STATIC_CONSTRUCTOR(m.newdecl) |= DECL_STATIC_CONSTRUCTOR(m.olddecl);
      DECL_STATIC_DESTRUCTOR(m.newdecl) |= DECL_STATIC_DESTRUCTOR(m.olddecl);
    }
    pop_obstacks();
  } else {
    TREE_TYPE(m.olddecl) = TREE_TYPE(m.newdecl);
    TREE_READONLY(m.olddecl) = TREE_READONLY(m.newdecl);
    TREE_THIS_VOLATILE(m.olddecl) = TREE_THIS_VOLATILE(m.newdecl);
    TREE_SIDE_EFFECTS(m.olddecl) = TREE_SIDE_EFFECTS(m.newdecl);
  }
}

// Storage class, linkage and inline.
void merge_storage_class(decl_merge &m) {
  if (DECL_WEAK(m.olddecl)) DECL_WEAK(m.newdecl) = 1;
  if (TREE_CODE(m.newdecl) == FUNCTION_DECL) {
    TREE_PUBLIC(m.newdecl) &= TREE_PUBLIC(m.olddecl);
    TREE_PUBLIC(m.olddecl) = TREE_PUBLIC(m.newdecl);
    if (!TREE_PUBLIC(m.olddecl)) TREE_PUBLIC(DECL_NAME(m.olddecl)) = 0;
  }
  if (DECL_EXTERNAL(m.newdecl)) {
    TREE_STATIC(m.newdecl) = TREE_STATIC(m.olddecl);
    DECL_EXTERNAL(m.newdecl) = DECL_EXTERNAL(m.olddecl);
    TREE_PUBLIC(m.newdecl) = TREE_PUBLIC(m.olddecl);
  } else {
    TREE_STATIC(m.olddecl) = TREE_STATIC(m.newdecl);
    TREE_PUBLIC(m.olddecl) = TREE_PUBLIC(m.newdecl);
  }
  if (DECL_INLINE(m.newdecl) && !DECL_INITIAL(m.olddecl)) DECL_INLINE(m.olddecl) = 1;
  DECL_INLINE(m.newdecl) = DECL_INLINE(m.olddecl);
}

// A function that is not a definition keeps the old one's built-in code
// or frame size, result, body and arguments.
void merge_function_fields(decl_merge &m) {
  if (TREE_CODE(m.newdecl) == FUNCTION_DECL) {
    if (DECL_BUILT_IN(m.olddecl) && (!m.types_match || m.new_is_definition)) {
      TREE_TYPE(m.olddecl) = TREE_TYPE(m.newdecl);
      DECL_BUILT_IN(m.olddecl) = 0;
    }
    if (!m.new_is_definition) {
      if (DECL_BUILT_IN(m.olddecl)) {
        DECL_BUILT_IN(m.newdecl) = 1;
        DECL_FUNCTION_CODE(m.newdecl) = DECL_FUNCTION_CODE(m.olddecl);
      } else {
        DECL_FRAME_SIZE(m.newdecl) = DECL_FRAME_SIZE(m.olddecl);
      }
      DECL_RESULT(m.newdecl) = DECL_RESULT(m.olddecl);
      DECL_INITIAL(m.newdecl) = DECL_INITIAL(m.olddecl);
      DECL_SAVED_INSNS(m.newdecl) = DECL_SAVED_INSNS(m.olddecl);
      DECL_ARGUMENTS(m.newdecl) = DECL_ARGUMENTS(m.olddecl);
    }
  }
}

}  // namespace

int duplicate_decls(tree newdecl, tree olddecl) {
  decl_merge m{newdecl, olddecl, comptypes(TREE_TYPE(newdecl), TREE_TYPE(olddecl)),
               TREE_CODE(newdecl) == FUNCTION_DECL && DECL_INITIAL(newdecl), TREE_TYPE(olddecl),
               TREE_TYPE(newdecl)};

  if (TREE_CODE_CLASS(TREE_CODE(olddecl)) == 'd')
    DECL_MACHINE_ATTRIBUTES(newdecl) = DECL_MACHINE_ATTRIBUTES(olddecl);
  if (TREE_CODE(m.newtype) == ERROR_MARK || TREE_CODE(m.oldtype) == ERROR_MARK) m.types_match = 0;

  if (TREE_CODE(olddecl) != TREE_CODE(newdecl)) {
    report_different_kinds(m);
    return 0;
  }
  if (m.types_match && TREE_CODE(newdecl) == PARM_DECL && TREE_ASM_WRITTEN(olddecl) && !TREE_ASM_WRITTEN(newdecl))
    return 1;
  if (!check_compatibility(m)) return 0;
  merge_types(m);
  merge_storage_class(m);
  merge_function_fields(m);

  // Everything of newdecl's own fields replaces olddecl's, but the uid.
  unsigned uid = DECL_UID(olddecl);
  olddecl->u.decl = newdecl->u.decl;
  DECL_UID(olddecl) = uid;
  return 1;
}

namespace {

// One declaration being entered in the current binding level: the
// declaration (or the earlier one it was merged into), its name, the
// level it goes into, the earlier declaration in that level and the
// name's implicit declaration.
struct push_state {
  tree x;
  tree name;
  c_binding_level *b;
  tree t = nullptr;
  tree implicit = nullptr;
};

// The earlier declaration of the name in this level, merged with the new
// one. True when pushdecl is done and returns *RESULT.
bool merge_with_earlier(push_state &p, tree *result) {
  p.t = (DECL_EXTERNAL(p.x) && TREE_PUBLIC(p.x) && !flag_traditional) ? lookup_name_current_level_global(p.name)
                                                                 : lookup_name_current_level(p.name);
  if (p.t && p.t == error_mark_node) {
    error_with_decl(p.x, "`%s' used prior to declaration");
    p.t = nullptr;
  }
  const char *file = p.t ? DECL_SOURCE_FILE(p.t) : nullptr;
  int line = p.t ? DECL_SOURCE_LINE(p.t) : 0;
  bool different_binding_level = false;
  if (p.t && (TREE_PUBLIC(p.x) || DECL_EXTERNAL(p.x)) && lookup_name(p.name) != p.t)
    different_binding_level = true;

  if (p.t && duplicate_decls(p.x, p.t)) {
    if (TREE_CODE(p.t) == PARM_DECL) {
      TREE_ASM_WRITTEN(p.t) = TREE_ASM_WRITTEN(p.x);
      *result = p.t;
      return true;
    }
    if (!flag_traditional && TREE_PUBLIC(p.name) && !TREE_PUBLIC(p.x) && !DECL_EXTERNAL(p.x) &&
        IDENTIFIER_IMPLICIT_DECL(p.name)) {
      pedwarn("`%s' was declared implicitly `extern' and later `static'",
              IDENTIFIER_POINTER(p.name));
      pedwarn_with_file_and_line(file, line, "previous declaration of `%s'",
                                 IDENTIFIER_POINTER(p.name));
    }
    if (!different_binding_level) {
      *result = p.t;
      return true;
    }
    p.x = p.t;
  }
  return false;
}

// A type declaration names a copy of its type (a built-in one its own).
void name_declared_type(push_state &p) {
  if (TREE_CODE(p.x) == TYPE_DECL) {
    if (DECL_SOURCE_LINE(p.x) == 0) {
      if (!TYPE_NAME(TREE_TYPE(p.x))) TYPE_NAME(TREE_TYPE(p.x)) = p.x;
    } else if (TREE_TYPE(p.x) != error_mark_node) {
      tree tt = TREE_TYPE(p.x);
      tt = build_type_copy(tt);
      TYPE_NAME(tt) = p.x;
      TREE_TYPE(p.x) = tt;
    }
  }
}

// Types that differ from an earlier external or implicit declaration.
void check_earlier_externals(push_state &p) {
  if (TREE_PUBLIC(p.x) && !DECL_INLINE(p.x)) {
    tree decl;
    if (flag_traditional && IDENTIFIER_GLOBAL_VALUE(p.name) &&
        (DECL_EXTERNAL(IDENTIFIER_GLOBAL_VALUE(p.name)) ||
         TREE_PUBLIC(IDENTIFIER_GLOBAL_VALUE(p.name))))
      decl = IDENTIFIER_GLOBAL_VALUE(p.name);
    else
      decl = IDENTIFIER_LIMBO_VALUE(p.name);
    if (decl && decl != p.x && !comptypes(TREE_TYPE(p.x), TREE_TYPE(decl)) &&
        !DECL_BUILT_IN(decl)) {
      pedwarn_with_decl(p.x, "type mismatch with previous external decl");
      pedwarn_with_decl(decl, "previous external decl of `%s'");
    }
  }

  p.implicit = IDENTIFIER_IMPLICIT_DECL(p.name);
  if (p.implicit && !IDENTIFIER_GLOBAL_VALUE(p.name) && TREE_CODE(p.x) == FUNCTION_DECL &&
      !comptypes(TREE_TYPE(p.x), TREE_TYPE(p.implicit))) {
    warning_with_decl(p.x, "type mismatch with previous implicit declaration");
    warning_with_decl(p.implicit, "previous implicit declaration of `%s'");
  }
}

// A traditional external declaration of a global type goes to the file
// level.
void choose_external_level(push_state &p) {
  if (flag_traditional && DECL_EXTERNAL(p.x) && !lookup_name(p.name)) {
    bool global = true;
    for (tree type = TREE_TYPE(p.x); type; type = TREE_TYPE(type)) {
      if (type == error_mark_node) {
        global = false;
        break;
      }
      if (!TREE_PERMANENT(type)) {
        warning_with_decl(p.x, "type of external `%s' is not global");
        global = false;
        break;
      }
      if (TREE_CODE(type) == FUNCTION_TYPE && TYPE_ARG_TYPES(type)) {
        global = false;
        break;
      }
    }
    if (global) p.b = global_binding_level;
  }
}

// The name bound at file level; an implicit declaration passes on its
// uses, and a static one after an extern is reported.
void bind_at_file_level(push_state &p) {
  if (!IDENTIFIER_GLOBAL_VALUE(p.name) && TREE_PUBLIC(p.x)) TREE_PUBLIC(p.name) = 1;
  IDENTIFIER_GLOBAL_VALUE(p.name) = p.x;
  IDENTIFIER_LIMBO_VALUE(p.name) = nullptr;
  if (p.implicit) {
    if (TREE_USED(p.implicit)) TREE_USED(p.x) = TREE_USED(p.name) = 1;
    if (TREE_ADDRESSABLE(p.implicit)) TREE_ADDRESSABLE(p.x) = 1;
    if (!(TREE_CODE(p.x) == FUNCTION_DECL &&
          TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(p.x))) == integer_type_node))
      pedwarn("`%s' was previously implicitly declared to return `int'",
              IDENTIFIER_POINTER(p.name));
  }
  if (TREE_PUBLIC(p.name) && !TREE_PUBLIC(p.x) && !DECL_EXTERNAL(p.x) && !is_builtin_or_library(p.t)) {
    if (p.implicit)
      pedwarn("`%s' was declared implicitly `extern' and later `static'",
              IDENTIFIER_POINTER(p.name));
    else
      pedwarn("`%s' was declared `extern' and later `static'", IDENTIFIER_POINTER(p.name));
  }
}

// A block-level extern function takes what the global one knows (an
// inline body, a built-in code, a prototype) when the types agree.
void inherit_global_function(push_state &p, tree oldlocal, tree oldglobal) {
  if (!oldlocal && DECL_EXTERNAL(p.x) && !DECL_INLINE(p.x) && oldglobal &&
      TREE_CODE(p.x) == FUNCTION_DECL && TREE_CODE(oldglobal) == FUNCTION_DECL) {
    if (!comptypes(TREE_TYPE(p.x), TREE_TYPE(oldglobal))) {
      pedwarn_with_decl(p.x, "extern declaration of `%s' doesn't match global one");
    } else {
      if (DECL_INLINE(oldglobal)) {
        DECL_INLINE(p.x) = DECL_INLINE(oldglobal);
        DECL_INITIAL(p.x) =
            current_function_decl == oldglobal ? nullptr : DECL_INITIAL(oldglobal);
        DECL_SAVED_INSNS(p.x) = DECL_SAVED_INSNS(oldglobal);
        DECL_FRAME_SIZE(p.x) = DECL_FRAME_SIZE(oldglobal);
        DECL_ARGUMENTS(p.x) = DECL_ARGUMENTS(oldglobal);
        DECL_RESULT(p.x) = DECL_RESULT(oldglobal);
        TREE_ASM_WRITTEN(p.x) = TREE_ASM_WRITTEN(oldglobal);
        DECL_ABSTRACT_ORIGIN(p.x) = oldglobal;
      }
      if (DECL_BUILT_IN(oldglobal)) {
        DECL_BUILT_IN(p.x) = DECL_BUILT_IN(oldglobal);
        DECL_FUNCTION_CODE(p.x) = DECL_FUNCTION_CODE(oldglobal);
      }
      if (DECL_INITIAL(oldglobal) && TYPE_ARG_TYPES(TREE_TYPE(oldglobal)) &&
          !TYPE_ARG_TYPES(TREE_TYPE(p.x)))
        TREE_TYPE(p.x) = TREE_TYPE(oldglobal);
    }
  }
}

// A local that shadows a parameter, a previous local or a global.
void warn_about_shadowing(push_state &p, tree oldlocal, tree oldglobal) {
  if (oldlocal && !DECL_EXTERNAL(p.x) && !p.b->parm_flag && p.b->level_chain->parm_flag &&
      chain_member(oldlocal, p.b->level_chain->names)) {
    if (TREE_CODE(oldlocal) == PARM_DECL)
      pedwarn("declaration of `%s' shadows a parameter", IDENTIFIER_POINTER(p.name));
    else
      pedwarn("declaration of `%s' shadows a symbol from the parameter list",
              IDENTIFIER_POINTER(p.name));
  } else if (warn_shadow && !DECL_EXTERNAL(p.x) && DECL_SOURCE_LINE(p.x) != 0 &&
             !DECL_ABSTRACT_ORIGIN(p.x)) {
    if (TREE_CODE(p.x) == PARM_DECL && p.b->level_chain && p.b->level_chain->parm_flag) {
      // Parameters of a declarator inside a parameter list.
    } else if (oldlocal && TREE_CODE(oldlocal) == PARM_DECL) {
      warning("declaration of `%s' shadows a parameter", IDENTIFIER_POINTER(p.name));
    } else if (oldlocal) {
      warning("declaration of `%s' shadows previous local", IDENTIFIER_POINTER(p.name));
    } else if (oldglobal && oldglobal != error_mark_node) {
      warning("declaration of `%s' shadows global declaration", IDENTIFIER_POINTER(p.name));
    }
  }
}

// The name bound in a block; the binding it hides is remembered.
void bind_in_block(push_state &p) {
  tree oldlocal = IDENTIFIER_LOCAL_VALUE(p.name);
  tree oldglobal = IDENTIFIER_GLOBAL_VALUE(p.name);
  IDENTIFIER_LOCAL_VALUE(p.name) = p.x;

  inherit_global_function(p, oldlocal, oldglobal);

  if (!oldlocal && !oldglobal && DECL_EXTERNAL(p.x) && TREE_PUBLIC(p.x)) {
    TREE_PUBLIC(p.name) = 1;
    if (!IDENTIFIER_LIMBO_VALUE(p.name) && outlives_function(p.x)) IDENTIFIER_LIMBO_VALUE(p.name) = p.x;
  }

  warn_about_shadowing(p, oldlocal, oldglobal);
  if (oldlocal) p.b->shadowed = tree_cons(p.name, oldlocal, p.b->shadowed);
}

}  // namespace

tree pushdecl(tree x) {
  push_state p{x, DECL_NAME(x), current_binding_level};

  DECL_CONTEXT(x) = current_function_decl;
  if (TREE_CODE(x) == FUNCTION_DECL && !DECL_INITIAL(x) && DECL_EXTERNAL(x))
    DECL_CONTEXT(x) = nullptr;

  if (warn_nested_externs && DECL_EXTERNAL(x) && p.b != global_binding_level && p.name &&
      x != IDENTIFIER_IMPLICIT_DECL(p.name) && !DECL_IN_SYSTEM_HEADER(x))
    warning("nested extern declaration of `%s'", IDENTIFIER_POINTER(p.name));

  if (p.name) {
    tree result;
    if (merge_with_earlier(p, &result)) return result;
    name_declared_type(p);
    check_earlier_externals(p);
    choose_external_level(p);
    if (p.b == global_binding_level)
      bind_at_file_level(p);
    else
      bind_in_block(p);
    if (TREE_TYPE(p.x) && !TYPE_SIZE(TREE_TYPE(p.x))) ++p.b->n_incomplete;
  }

  TREE_CHAIN(p.x) = p.b->names;
  p.b->names = p.x;
  return p.x;
}

tree implicitly_declare(tree functionid) {
  bool implicit_warning = !IDENTIFIER_IMPLICIT_DECL(functionid);
  push_obstacks_nochange();
  end_temporary_allocation();

  tree decl = build_decl(FUNCTION_DECL, functionid, default_function_type);
  bool traditional_warning = TREE_PUBLIC(functionid) && !IDENTIFIER_GLOBAL_VALUE(functionid);
  DECL_EXTERNAL(decl) = 1;
  TREE_PUBLIC(decl) = 1;
  IDENTIFIER_IMPLICIT_DECL(functionid) = decl;
  pushdecl(decl);
  rest_of_decl_compilation(decl, nullptr, 0, 0);

  if (warn_implicit && implicit_warning)
    warning("implicit declaration of function `%s'", IDENTIFIER_POINTER(functionid));
  else if (warn_traditional && traditional_warning)
    warning("function `%s' was previously declared within a block",
            IDENTIFIER_POINTER(functionid));

  gen_aux_info_record(decl, 0, 1, 0);
  pop_obstacks();
  return decl;
}

}  // namespace compiler
