// The declaration nodes that need more than build_decl: functions and
// member functions with the properties of constructors and operator
// functions, variables and static data members, the parameter list of a
// function type, and the record that stands for a pointer to member
// function.
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/output/output.h"

namespace compiler {

// Builds the FUNCTION_DECL and VAR_DECL nodes for parsed declarators, turns a parsed parameter
// list into a type list, and makes the record type of a pointer to member function. Control for a
// function runs through grokfndecl, which hands operator names to grok_op_properties, constructors
// to grok_ctor_properties, and other members declared in the class to the override check. Members
// are entered globally by assembler name, so that entry comes after grokclassfn and after
// entry_waits has said the name is ready. The parameter declarations travel beside the type list
// in last_function_parms, which grokparms sets and revert_static_member_fn shortens when `this'
// goes.
tree register_by_assembler_name(tree decl) {
  tree asmname = DECL_ASSEMBLER_NAME(decl);
  tree old = lookup_name(asmname, 0);
  if (!old) {
    IDENTIFIER_GLOBAL_VALUE(asmname) = decl;
  } else if (TREE_CODE(old) != TREE_CODE(decl)) {
    cp_error("inconsistent declarations for `%D'", old);
  } else {
    duplicate_decls(decl, old);
    decl = old;
    if (DECL_LANG_SPECIFIC(decl)) DECL_NEXT_OVERLOAD(decl) = nullptr;
    note_overload_change(decl);
  }
  return decl;
}

namespace {

// A class named in a member's definition outside it that has no body: its
// head was lost to a parse error, or it was only declared. The member,
// reported by check_classfn, is not defined: a body would need the
// class's layout (its virtual bases among them).
bool class_without_body(tree ctype) {
  // A missing size is not enough by itself: a class still being defined has none yet, and neither
  // need a type that depends on template parameters. Both go on as usual.
  return !TYPE_SIZE(ctype) && !TYPE_BEING_DEFINED(ctype) && !uses_template_parms(ctype);
}

// A member function whose assembler name waits is entered and gets its rtl
// when the name is made (complete_implicit_member_names); one that cannot
// wait for them gets its name now.
bool entry_waits(tree decl, bool enter_now) {
  // After a false result DECL_ASSEMBLER_NAME can be read; after a true one the caller must skip
  // register_by_assembler_name and make_decl_rtl, which need the name.
  if (!assembler_name_waits(decl)) return false;
  // A declaration that is not permanent cannot wait, since its storage may be released before the
  // waiting names are made.
  if (enter_now && TREE_PERMANENT(decl)) return true;
  DECL_ASSEMBLER_NAME(decl) = implicit_member_assembler_name(decl);
  return false;
}

// A member function that overrides a virtual function of a direct base is
// virtual itself and takes the base's default arguments.
void check_virtual_override(tree ctype, tree decl, int flags, tree raises, int &virtualp) {
  tree binfo = TYPE_BINFO(ctype);
  tree binfos = binfo ? BINFO_BASETYPES(binfo) : nullptr;
  int n = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  // The first direct base with a match settles the override: later bases are not looked at, so the
  // default arguments come from the earliest one.
  for (int i = 0; i < n; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    if (!TYPE_VIRTUAL_P(BINFO_TYPE(base_binfo)) && flag_all_virtual != 1) continue;
    tree overridden = get_matching_virtual(base_binfo, decl, flags == SPECIAL_DESTRUCTOR);
    if (!overridden) continue;
    DECL_VIRTUAL_P(decl) = 1;
    if (DECL_STATIC_FUNCTION_P(decl)) {
      cp_error("method `%D' may not be declared static", decl);
      cp_error_at("(since `%D' declared virtual in base class.)", overridden);
      return;
    }
    // The caller's flag is changed too, so that grokfndecl goes on to treat a function written
    // without `virtual' as a virtual one.
    virtualp = 1;
    tree argtypes = TYPE_ARG_TYPES(TREE_TYPE(decl));
    // The class is read through the object pointer and so keeps its qualifiers: a const member
    // function is still const after its type is rebuilt.
    tree this_class = TREE_TYPE(TREE_VALUE(argtypes));
    // Both lists are compared without their object pointers, which point to different classes;
    // build_cplus_method_type puts the derived one back.
    tree base_args = TREE_CHAIN(TYPE_ARG_TYPES(TREE_TYPE(overridden)));
    tree type = build_cplus_method_type(this_class, TREE_TYPE(TREE_TYPE(decl)),
                                        commonparms(base_args, TREE_CHAIN(argtypes)));
    // The type was built afresh from class, result and parameters, so the exception list has to be
    // added again.
    if (raises) type = build_exception_variant(type, raises);
    TREE_TYPE(decl) = type;
    // Recording the overridden function also keeps grokfndecl from storing error_mark_node, its
    // mark for a virtual function that overrides nothing found here.
    DECL_VINDEX(decl) = tree_cons(nullptr, overridden, DECL_VINDEX(decl));
    return;
  }
}

tree strip_reference(tree type) { return TREE_CODE(type) == REFERENCE_TYPE ? TREE_TYPE(type) : type; }

// Names are compared by address, which works because each spelling has a single identifier node.
bool opname_is(tree name, tree_code code) { return name == ansi_opname[code]; }

// Needs a current class, as the flags are written without a test; grok_op_properties ensures this
// by treating an operator outside any class as a friend.
void set_operator_class_flags(tree name) {
  tree t = current_class_type;
  // For new and delete the two forms are separate bits: a class with operator new alone has 1,
  // with operator new[] alone 2, with both 3. The other flags are plain yes or no.
  if (opname_is(name, MODIFY_EXPR))
    TYPE_HAS_ASSIGNMENT(t) = 1;
  else if (opname_is(name, CALL_EXPR))
    TYPE_OVERLOADS_CALL_EXPR(t) = 1;
  else if (opname_is(name, ARRAY_REF))
    TYPE_OVERLOADS_ARRAY_REF(t) = 1;
  else if (opname_is(name, COMPONENT_REF) || opname_is(name, MEMBER_REF))
    TYPE_OVERLOADS_ARROW(t) = 1;
  else if (opname_is(name, NW_EXPR))
    TYPE_GETS_NEW(t) |= 1;
  else if (opname_is(name, VEC_NW_EXPR))
    TYPE_GETS_NEW(t) |= 2;
  else if (opname_is(name, DL_EXPR))
    TYPE_GETS_DELETE(t) |= 1;
  else if (opname_is(name, VEC_DL_EXPR))
    TYPE_GETS_DELETE(t) |= 2;
}

// Whether some parameter, up to the void element, is of class or
// enumeral type (or a reference to one, or a template type parameter).
bool has_class_or_enum_parameter(tree argtypes) {
  for (tree p = argtypes; p && p != void_list_node; p = TREE_CHAIN(p)) {
    tree type = TREE_VALUE(p);
    if (!type) continue;
    // A reference counts as what it refers to, so `const T &' qualifies for a class T. A pointer
    // does not: `operator+ (T *, int)' has no qualifying parameter.
    type = strip_reference(type);
    // A class template applied to template parameters is a class type too.
    if (IS_AGGR_TYPE_CODE(TREE_CODE(type)) || TREE_CODE(type) == ENUMERAL_TYPE ||
        TREE_CODE(type) == TEMPLATE_TYPE_PARM || TREE_CODE(type) == UNINSTANTIATED_P_TYPE)
      return true;
  }
  return false;
}

// The type converted to is kept as the TREE_TYPE of the operator's name. The checks only give
// diagnostics; the declaration itself is not changed or refused.
void check_conversion_operator(tree decl, tree name, bool member) {
  tree target = TREE_TYPE(name);
  if (!target) return;
  if (TYPE_MAIN_VARIANT(target) == void_type_node) {
    pedwarn("void is not a valid type conversion operator");
    return;
  }
  if (!member || !current_class_type) return;
  bool reference = TREE_CODE(target) == REFERENCE_TYPE;
  // The reference and then the qualifiers are taken off, so `operator const T & ()' inside T is
  // recognised as a conversion to a reference to the same type.
  tree t = TYPE_MAIN_VARIANT(strip_reference(target));
  const char *what = nullptr;
  if (t == current_class_type)
    what = "the same type";
  else if (IS_AGGR_TYPE_CODE(TREE_CODE(t)) && get_base_distance(t, current_class_type, 0, nullptr) != -1)
    what = "a base class";
  if (what) warning("conversion to %s%s will never use a type conversion operator", reference ? "a reference to " : "", what);
  (void)decl;
}

// Checks the number of parameters of the operator function DECL named NAME
// (MEMBER: a non-static member, whose object pointer counts; FRIENDP,
// VIRTUALP from its declaration): exactly one argument for assignment
// (recording a copy assignment in the current class), three for ?: (which
// is also a pedantic warning), int as a postfix ++ or --'s extra argument,
// and the unary and binary counts otherwise.  Reports each mismatch.
void check_operator_arity(tree decl, tree name, bool member, int friendp, int virtualp) {
  tree argtypes = TYPE_ARG_TYPES(TREE_TYPE(decl));
  // The length includes the closing void element and, for a member, the object pointer. A binary
  // operator thus has 3 either way: `this', argument, void for a member, or two arguments and void
  // for a non-member. A unary one has 2.
  int arity = list_length(argtypes);
  if (opname_is(name, MODIFY_EXPR)) {
    if (member && arity != 3) {
      cp_error("`%D' must take exactly one argument", decl);
      return;
    }
    // With friendp clear there is a current class to mark, and the element after the object
    // pointer is the right-hand operand.
    if (member && !friendp) {
      tree parmtype = TREE_VALUE(TREE_CHAIN(argtypes));
      if (copy_assignment_arg_p(parmtype, virtualp)) {
        TYPE_HAS_ASSIGN_REF(current_class_type) = 1;
        // A const object can be assigned from when the parameter is by value or refers to a const
        // type: `operator= (T)' and `operator= (const T &)' set both flags, `operator= (T &)' only
        // the first.
        if (TREE_CODE(parmtype) != REFERENCE_TYPE || TREE_READONLY(TREE_TYPE(parmtype)))
          TYPE_HAS_CONST_ASSIGN_REF(current_class_type) = 1;
      }
    }
  } else if (opname_is(name, COND_EXPR)) {
    pedwarn("ANSI C++ prohibits overloading operator ?:");
    if (arity != 4) cp_error("`%D' must take exactly three arguments", decl);
  } else if (ambi_op_p(name)) {
    // For ++ and -- the length separates the forms: prefix has 2, while postfix has 3 because of
    // its extra int, whose type must be exactly int.
    if (arity == 2) {
      // the unary form
    } else if (arity == 3) {
      if ((opname_is(name, POSTINCREMENT_EXPR) || opname_is(name, POSTDECREMENT_EXPR)) &&
          TREE_VALUE(TREE_CHAIN(argtypes)) != integer_type_node) {
        if (member)
          cp_error("postfix `%D' must take `int' as its argument", decl);
        else
          cp_error("postfix `%D' must take `int' as its second argument", decl);
      }
    } else if (member) {
      cp_error("`%D' must take either zero or one argument", decl);
    } else {
      cp_error("`%D' must take either one or two arguments", decl);
    }
  } else if (unary_op_p(name)) {
    // Conversion operators come this way as well: `operator int ()' in a class has `this' and
    // void, which makes 2.
    if (arity != 2) {
      if (member)
        cp_error("`%D' must take `void'", decl);
      else
        cp_error("`%D' must take exactly one argument", decl);
    }
  } else if (arity != 3) {
    if (member)
      cp_error("`%D' must take exactly one argument", decl);
    else
      cp_error("`%D' must take exactly two arguments", decl);
  }
}

// The default is removed from the function's own list whether or not anything is reported, so no
// call can rely on it. For ++ and -- the diagnostic appears only under pedantic.
void drop_operator_default_arguments(tree decl, tree name) {
  bool step = opname_is(name, POSTINCREMENT_EXPR) || opname_is(name, POSTDECREMENT_EXPR);
  for (tree p = TYPE_ARG_TYPES(TREE_TYPE(decl)); p && p != void_list_node; p = TREE_CHAIN(p)) {
    if (!TREE_PURPOSE(p)) continue;
    TREE_PURPOSE(p) = nullptr;
    if (!step)
      cp_error("`%D' cannot have default arguments", decl);
    else if (pedantic)
      cp_pedwarn("`%D' cannot have default arguments", decl);
  }
}

// The type a prototyped parameter is passed as: its declared type, with
// integer and enumeral types narrower than int widened to it.
tree passed_parm_type(tree decl) {
  // Only the passing type is widened: a 16-bit short is passed as a 32-bit int, while its
  // declaration and the function's type still say short. Types as wide as int, such as unsigned
  // int, are returned unchanged.
  tree type = TREE_TYPE(decl);
  if (type && (TREE_CODE(type) == INTEGER_TYPE || TREE_CODE(type) == ENUMERAL_TYPE) &&
      TYPE_PRECISION(type) < TYPE_PRECISION(integer_type_node))
    type = integer_type_node;
  return type;
}

// The default argument of a parameter as the type list keeps it, or the
// error node after reporting one that cannot be used.
tree check_default_argument(tree decl, tree init) {
  if (TREE_CODE(init) == SAVE_EXPR) {
    PARM_DEFAULT_FROM_SAVE(init) = 1;
  } else if ((TREE_CODE(init) == VAR_DECL || TREE_CODE(init) == PARM_DECL) && DECL_NAME(init) &&
             IDENTIFIER_LOCAL_VALUE(DECL_NAME(init))) {
    cp_error("local variable `%D' may not be used as a default argument", init);
    return error_mark_node;
  } else if (TREE_READONLY_DECL_P(init)) {
    init = decl_constant_value(init);
  } else {
    init = require_instantiated_type(TREE_TYPE(decl), init, integer_zero_node);
  }
  return init;
}

}  // namespace

// The sign of check selects the path. Below zero the declaration is returned after the operator
// checks, which treat it as a friend; zero is a member declared in its class, which is entered and
// checked for overriding; above zero it is matched against the class's own declarations. Null is
// returned for a refused constructor or for a member that matches nothing in a class without a
// body.
tree grokfndecl(tree ctype, tree type, tree declarator, int virtualp, int flags, tree quals, tree raises,
                tree attrlist, int check, int publicp, int inlinep) {
  // A member whose type is FUNCTION_TYPE has no object pointer, which is what makes it static;
  // other members have METHOD_TYPE.
  int staticp = ctype && TREE_CODE(type) == FUNCTION_TYPE;
  if (raises) {
    type = build_exception_variant(type, raises);
    // Read back from the variant, so that check_virtual_override restores the same list the type
    // holds.
    raises = TYPE_RAISES_EXCEPTIONS(type);
  }
  tree decl = build_lang_decl(FUNCTION_DECL, declarator, type);
  if (TREE_THIS_VOLATILE(type)) TREE_THIS_VOLATILE(decl) = 1;
  if (staticp) {
    DECL_STATIC_FUNCTION_P(decl) = 1;
    DECL_CONTEXT(decl) = ctype;
    DECL_CLASS_CONTEXT(decl) = ctype;
  }
  // Every function starts public; the definition settles its linkage.
  TREE_PUBLIC(decl) = 1;
  if (!ctype && declarator && TREE_CODE(declarator) == IDENTIFIER_NODE &&
      std::strcmp(IDENTIFIER_POINTER(declarator), "main") == 0) {
    if (inlinep)
      error("cannot declare `main' to be inline");
    else if (!publicp)
      error("cannot declare `main' to be static");
    // After the report both properties are corrected, so the tests below see an ordinary public
    // function and `main' gets neither the static nor the inline marks.
    publicp = 1;
    inlinep = 0;
  }
  if (!publicp) DECL_DECLARED_STATIC(decl) = 1;
  if (inlinep) {
    DECL_THIS_INLINE(decl) = 1;
    DECL_INLINE(decl) = 1;
  }
  DECL_EXTERNAL(decl) = 1;
  // There is no object for the qualifier to apply to. It is dropped after the report, so that
  // grokclassfn does not receive it for a static member.
  if (quals && TREE_CODE(type) == FUNCTION_TYPE) {
    cp_error("%smember function `%D' cannot have `%T' method qualifier", ctype ? "static " : "non-", decl,
             TREE_VALUE(quals));
    quals = nullptr;
  }
  // Done before the early return so that friend operators are checked too, and before grokclassfn
  // because a member operator new or delete loses its object pointer here.
  if (DECL_NAME(decl) && IDENTIFIER_OPNAME_P(DECL_NAME(decl))) grok_op_properties(decl, virtualp, check < 0);
  if (check < 0) return decl;

  if (flags == SPECIAL_NONE && ctype && declarator == constructor_name(ctype)) {
    DECL_CONSTRUCTOR_P(decl) = 1;
    grokclassfn(ctype, declarator, decl, 0, quals);
    bool waits = entry_waits(decl, check == 0 && !current_function_decl);
    // A mismatch alone does not end the work: if the class has a body, the declaration is still
    // completed and returned.
    if (check && !check_classfn(ctype, declarator, decl) && class_without_body(ctype)) return nullptr;
    // Comes before the registration, so that a refused constructor such as `T (T)' is never
    // entered under its assembler name.
    if (!grok_ctor_properties(ctype, decl)) return nullptr;
    if (check == 0 && !current_function_decl && !waits) {
      decl = register_by_assembler_name(decl);
      make_decl_rtl(decl, nullptr, 1);
    }
    return decl;
  }
  if (!ctype) return decl;

  tree cname = type_name_of(ctype);
  grokclassfn(ctype, cname, decl, flags, quals);
  // A class whose implicit members wait has no bases: nothing below reads
  // the name of one.
  bool waits = entry_waits(decl, !check && !current_function_decl && !attrlist);
  // A member defined outside its class stops here; the entry and the override check below belong
  // to the declaration inside it.
  if (check) {
    if (!check_classfn(ctype, cname, decl) && class_without_body(ctype)) return nullptr;
    return decl;
  }
  if (!current_function_decl && !waits) {
    // The result may be an earlier declaration that absorbed this one, so everything after must
    // use the returned node. Attributes are applied before the rtl is made; a member with
    // attributes therefore never waits for its name.
    decl = register_by_assembler_name(decl);
    if (attrlist) cplus_decl_attributes(decl, attrlist, nullptr);
    make_decl_rtl(decl, nullptr, 1);
  }
  check_virtual_override(ctype, decl, flags, raises, virtualp);
  if (virtualp) {
    if (!DECL_VINDEX(decl)) DECL_VINDEX(decl) = error_mark_node;
    IDENTIFIER_VIRTUAL_P(DECL_NAME(decl)) = 1;
    tree name = type_name_of(ctype);
    if (CLASSTYPE_VTABLE_NEEDS_WRITING(ctype) && !(name && IDENTIFIER_TEMPLATE(name)) &&
        (write_virtuals == 2 || (write_virtuals == 3 && CLASSTYPE_INTERFACE_KNOWN(ctype))))
      TREE_PUBLIC(decl) = 1;
  }
  return decl;
}

tree grokvardecl(tree type, tree declarator, specifier_bits specbits, int initialized, int constp) {
  tree decl;
  // A static data member defined as `T::x' arrives with an OFFSET_TYPE, which supplies both the
  // class and the type of the variable proper.
  if (TREE_CODE(type) == OFFSET_TYPE) {
    tree basetype = TYPE_OFFSET_BASETYPE(type);
    decl = build_lang_field_decl(VAR_DECL, declarator, TREE_TYPE(type));
    DECL_CONTEXT(decl) = basetype;
    DECL_CLASS_CONTEXT(decl) = basetype;
    DECL_ASSEMBLER_NAME(decl) = build_static_name(basetype, declarator);
  } else {
    decl = build_decl(VAR_DECL, declarator, type);
  }
  DECL_ASSEMBLER_NAME(decl) = current_namespace_id(DECL_ASSEMBLER_NAME(decl));
  if (specbits.has(RID_EXTERN)) {
    DECL_THIS_EXTERN(decl) = 1;
    // `extern int x;' refers to a variable elsewhere, but `extern int x = 1;' defines it, though
    // it is still marked as written with extern.
    DECL_EXTERNAL(decl) = !initialized;
  }
  tree context = DECL_CONTEXT(decl);
  // Class membership is tested before the scope, so a static member is public and has static
  // storage wherever it is declared, overriding what extern set above.
  if (context && TREE_CODE_CLASS(TREE_CODE(context)) == 't' && IS_AGGR_TYPE(context)) {
    TREE_PUBLIC(decl) = 1;
    TREE_STATIC(decl) = 1;
    DECL_EXTERNAL(decl) = 0;
  } else if (toplevel_bindings_p()) {
    // At file scope const implies internal linkage unless extern is written: `const int n = 3;' is
    // not public, `extern const int n = 3;' is, and `static int n;' is not.
    TREE_PUBLIC(decl) = !specbits.has(RID_STATIC) && (specbits.has(RID_EXTERN) || !constp);
    TREE_STATIC(decl) = !DECL_EXTERNAL(decl);
  } else {
    // Inside a function only `static' gives static storage. An extern declaration without
    // initialiser is public and external, and a plain variable is neither public nor static.
    TREE_STATIC(decl) = specbits.has(RID_STATIC);
    TREE_PUBLIC(decl) = DECL_EXTERNAL(decl);
  }
  return decl;
}

// Gives two results: the returned list of types with default arguments, and the chain of parameter
// declarations left in last_function_parms. An empty list yields null, while `(void)' yields
// void_list_node. A list of bare names yields null too, with the names themselves left in
// last_function_parms.
tree grokparms(tree first_parm, int funcdef_flag) {
  if (first_parm && TREE_VALUE(first_parm) && TREE_CODE(TREE_VALUE(first_parm)) == IDENTIFIER_NODE) {
    if (!funcdef_flag) pedwarn("parameter names (without types) in function declaration");
    last_function_parms = first_parm;
    return nullptr;
  }
  if (first_parm && TREE_VALUE(first_parm) && TREE_CODE(TREE_VALUE(first_parm)) != TREE_LIST &&
      TREE_VALUE(first_parm) != void_type_node)
    my_friendly_abort(145);

  tree result = nullptr, result_tail = nullptr;
  tree decls = nullptr, decls_tail = nullptr;
  bool any_error = false;
  bool ended_by_void = false;
  tree next;
  for (tree parm = first_parm; parm; parm = next) {
    // Saved first, because a permanent cell is reused below and its chain cleared.
    next = TREE_CHAIN(parm);
    tree value = TREE_VALUE(parm);
    tree init = TREE_PURPOSE(parm);
    tree decl = nullptr;
    bool is_void = value == void_type_node;
    if (!is_void) {
      if (!value || TREE_CODE(value) != TREE_LIST) {
        if (value && TREE_CODE(value) == STRING_CST)
          error("invalid string constant `%s'", TREE_STRING_POINTER(value));
        else if (value && TREE_CODE(value) == INTEGER_CST)
          error("invalid integer constant in parameter list, did you forget to give parameter name?");
        continue;
      }
      decl = grokdeclarator(TREE_VALUE(value), TREE_PURPOSE(value), CONTEXT_PARAMETER, init != nullptr,
                            nullptr, nullptr);
      if (!decl || TREE_CODE(decl) != PARM_DECL) continue;
      tree type = TREE_TYPE(decl);
      // Catches void reached through a typedef or with qualifiers, which is not the void_type_node
      // compared above.
      if (TYPE_MAIN_VARIANT(type) == void_type_node) {
        is_void = true;
      } else if (TREE_CODE(type) == METHOD_TYPE) {
        if (DECL_NAME(decl))
          error("parameter `%s' invalidly declared method type", IDENTIFIER_POINTER(DECL_NAME(decl)));
        else
          error("parameter invalidly declared method type");
        // After the report the parameter becomes a pointer, so that the rest of the work has an
        // object type to handle.
        type = build_pointer_type(type);
        TREE_TYPE(decl) = type;
      } else if (TREE_CODE(type) == OFFSET_TYPE) {
        if (DECL_NAME(decl))
          error("parameter `%s' invalidly declared offset type", IDENTIFIER_POINTER(DECL_NAME(decl)));
        else
          error("parameter invalidly declared offset type");
        type = build_pointer_type(type);
        TREE_TYPE(decl) = type;
      } else if (IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type) && CLASSTYPE_ABSTRACT_VIRTUALS(type)) {
        abstract_virtuals_error(decl, type);
        // The parameter still enters both lists. The flag is not reset, so the default arguments
        // of this and all later parameters are dropped.
        any_error = true;
      } else if (TREE_CODE(type) == RECORD_TYPE && TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE(type)) {
        signature_error(decl, type);
        any_error = true;
      }
    }
    if (is_void) {
      // The shared node itself is linked in, since list walks recognise the end by its address.
      tree cell = void_list_node;
      if (result_tail)
        TREE_CHAIN(result_tail) = cell;
      else
        result = cell;
      result_tail = cell;
      ended_by_void = true;
      if (next && next != void_list_node)
        error("`void' in parameter list must be entire list");
      break;
    }

    tree type = TREE_TYPE(decl);
    DECL_ARG_TYPE(decl) = passed_parm_type(decl);
    if (init && !any_error) {
      init = check_default_argument(decl, init);
      if (init == error_mark_node) {
        any_error = true;
        init = nullptr;
      }
    } else {
      init = nullptr;
    }
    if (decls_tail)
      TREE_CHAIN(decls_tail) = decl;
    else
      decls = decl;
    decls_tail = decl;

    // A permanent cell of the parser's list becomes the type list's own.
    tree cell;
    if (TREE_PERMANENT(parm)) {
      cell = parm;
      TREE_PURPOSE(cell) = init;
      TREE_VALUE(cell) = type;
      TREE_CHAIN(cell) = nullptr;
    } else {
      cell = saveable_tree_cons(init, type, nullptr);
    }
    if (result_tail)
      TREE_CHAIN(result_tail) = cell;
    else
      result = cell;
    result_tail = cell;
  }
  // When void ended the list, the tail is the shared void_list_node, whose chain must not be
  // written.
  if (result_tail && !ended_by_void) TREE_CHAIN(result_tail) = nullptr;
  if (decls_tail) TREE_CHAIN(decls_tail) = nullptr;
  last_function_parms = decls;
  // Only a definition needs the sizes of its parameters; a mere declaration may name a class that
  // is still incomplete.
  if (funcdef_flag > 0) require_complete_types_for_parms(last_function_parms);
  return result;
}

// Decides whether the parentheses after a declarator hold initialising expressions. A null list,
// as in `T x ()', or one marked as parameters does not. In a local scope any other list does; at
// file scope some element must not be a bare name, so `int x (3)' qualifies and `int x (a)' does
// not.
int parmlist_is_exprlist(tree exprs) {
  if (!exprs || TREE_PARMLIST(exprs)) return 0;
  if (!toplevel_bindings_p()) return 1;
  for (; exprs; exprs = TREE_CHAIN(exprs)) {
    if (!TREE_VALUE(exprs) || TREE_CODE(TREE_VALUE(exprs)) != IDENTIFIER_NODE) return 1;
  }
  return 0;
}

void require_complete_types_for_parms(tree parms) {
  for (; parms; parms = TREE_CHAIN(parms)) {
    tree type = TREE_TYPE(parms);
    if (type == error_mark_node || TYPE_SIZE(type)) continue;
    if (DECL_NAME(parms))
      error("parameter `%s' has incomplete type", IDENTIFIER_POINTER(DECL_NAME(parms)));
    else
      error("parameter has incomplete type");
    // The error type makes a second pass skip this parameter, so it is reported once.
    TREE_TYPE(parms) = error_mark_node;
  }
}

tree build_ptrmemfunc_type(tree type) {
  // One record is kept per function type, so repeated requests give the same node and comparisons
  // by address hold.
  if (TYPE_GET_PTRMEMFUNC_TYPE(type)) return TYPE_GET_PTRMEMFUNC_TYPE(type);
  if (TYPE_OBSTACK(type))
    push_obstacks(TYPE_OBSTACK(type), TYPE_OBSTACK(type));
  else
    push_obstacks_nochange();
  tree u = make_lang_type(UNION_TYPE);
  SET_IS_AGGR_TYPE(u, 0);
  // The union lets one slot hold either the function's address or a second offset. It is finished
  // first because the record's third field has it as its type.
  tree union_fields[2];
  union_fields[0] = build_lang_field_decl(FIELD_DECL, pfn_identifier, type);
  union_fields[1] = build_lang_field_decl(FIELD_DECL, delta2_identifier, delta_type_node);
  finish_builtin_type(u, "__ptrmemfunc_type", union_fields, 1, ptr_type_node);
  TYPE_NAME(u) = nullptr;

  tree t = make_lang_type(RECORD_TYPE);
  TYPE_PTRMEMFUNC_FLAG(t) = 1;
  CLASSTYPE_GOT_SEMICOLON(t) = 1;
  SET_IS_AGGR_TYPE(t, 0);
  tree fields[3];
  fields[0] = build_lang_field_decl(FIELD_DECL, delta_identifier, delta_type_node);
  fields[1] = build_lang_field_decl(FIELD_DECL, index_identifier, delta_type_node);
  fields[2] = build_lang_field_decl(FIELD_DECL, pfn_or_delta2_identifier, u);
  // The number passed is the index of the last field, not the count: 2 for these three, and 1 for
  // the union's two.
  finish_builtin_type(t, "__ptrmemfunc_type", fields, 2, ptr_type_node);
  TYPE_NAME(t) = nullptr;
  pop_obstacks();
  TYPE_SET_PTRMEMFUNC_TYPE(type, t);
  return t;
}

// Records on the class what its constructors offer, and returns 0 only for the refused form. The
// walk starts after the object pointer; a list with nothing left counts as void, so `T (...)' is a
// default constructor like `T ()'.
int grok_ctor_properties(tree ctype, tree decl) {
  tree parmtypes = TREE_CHAIN(TYPE_ARG_TYPES(TREE_TYPE(decl)));
  tree parmtype = parmtypes ? TREE_VALUE(parmtypes) : void_type_node;
  // Constructors of a class with virtual bases take the in-charge flag
  // first.
  if (TYPE_USES_VIRTUAL_BASECLASSES(ctype)) {
    // Here the list reads `this', flag, declared parameters, so one more element is passed over;
    // otherwise `T (const T &)' would be judged by the flag's type.
    parmtypes = parmtypes ? TREE_CHAIN(parmtypes) : nullptr;
    parmtype = parmtypes ? TREE_VALUE(parmtypes) : void_type_node;
  }
  tree rest = parmtypes ? TREE_CHAIN(parmtypes) : nullptr;
  if (TREE_CODE(parmtype) == REFERENCE_TYPE && TYPE_MAIN_VARIANT(TREE_TYPE(parmtype)) == ctype) {
    // A copy constructor can be called with one argument: `T (const T &, int = 0)' is one, while
    // `T (const T &, int)' is not.
    if (!rest || rest == void_list_node || TREE_PURPOSE(rest)) {
      TYPE_HAS_INIT_REF(ctype) = 1;
      if (TREE_READONLY(TREE_TYPE(parmtype))) TYPE_HAS_CONST_INIT_REF(ctype) = 1;
    } else {
      TYPE_GETS_INIT_AGGR(ctype) = 1;
    }
  } else if (TYPE_MAIN_VARIANT(parmtype) == ctype) {
    // Passing the argument of `T (T)' by value would itself need a copy, without end. `T (T, int)'
    // is allowed, as copying can be done by another constructor.
    if (rest == void_list_node) {
      cp_error("invalid constructor; you probably meant `%T (%T&)'", ctype, ctype);
      SET_IDENTIFIER_ERROR_LOCUS(DECL_NAME(decl), ctype);
      return 0;
    }
    TYPE_GETS_INIT_AGGR(ctype) = 1;
  } else if (TREE_CODE(parmtype) == VOID_TYPE || (parmtypes && TREE_PURPOSE(parmtypes))) {
    TYPE_HAS_DEFAULT_CONSTRUCTOR(ctype) = 1;
  }
  return 1;
}

int ambi_op_p(tree name) {
  return name == ansi_opname[INDIRECT_REF] || name == ansi_opname[ADDR_EXPR] || name == ansi_opname[NEGATE_EXPR] ||
         name == ansi_opname[POSTINCREMENT_EXPR] || name == ansi_opname[POSTDECREMENT_EXPR] ||
         name == ansi_opname[CONVERT_EXPR];
}

int unary_op_p(tree name) {
  if (name == ansi_opname[TRUTH_NOT_EXPR] || name == ansi_opname[BIT_NOT_EXPR] || name == ansi_opname[COMPONENT_REF])
    return 1;
  // The name of a conversion operator starts with this common prefix, whatever its target type, so
  // comparing the prefix recognises all of them.
  const char *prefix = IDENTIFIER_POINTER(ansi_opname[TYPE_EXPR]);
  return std::strncmp(IDENTIFIER_POINTER(name), prefix, std::strlen(prefix)) == 0;
}

void grok_op_properties(tree decl, int virtualp, int friendp) {
  tree name = DECL_NAME(decl);
  // Read before revert_static_member_fn can replace the type; the new and delete paths that call
  // it return without using this list.
  tree argtypes = TYPE_ARG_TYPES(TREE_TYPE(decl));
  bool member = TREE_CODE(TREE_TYPE(decl)) == METHOD_TYPE;
  if (!current_class_type) friendp = 1;
  if (!friendp) set_operator_class_flags(name);

  if (opname_is(name, NW_EXPR) || opname_is(name, VEC_NW_EXPR)) {
    // These operators are static members even when not declared so: they run when no object
    // exists, so the object pointer is taken out.
    if (member) revert_static_member_fn(&decl, nullptr, nullptr);
    if (!TYPE_ARG_TYPES(TREE_TYPE(decl)))
      TREE_TYPE(decl) = build_function_type(ptr_type_node, tree_cons(nullptr, integer_type_node, void_list_node));
    else
      TREE_TYPE(decl) = coerce_new_type(TREE_TYPE(decl));
    return;
  }
  if (opname_is(name, DL_EXPR) || opname_is(name, VEC_DL_EXPR)) {
    if (member) revert_static_member_fn(&decl, nullptr, nullptr);
    if (!TYPE_ARG_TYPES(TREE_TYPE(decl))) {
      TREE_TYPE(decl) = build_function_type(void_type_node, tree_cons(nullptr, ptr_type_node, void_list_node));
    } else {
      TREE_TYPE(decl) = coerce_delete_type(TREE_TYPE(decl));
      tree after = TREE_CHAIN(TYPE_ARG_TYPES(TREE_TYPE(decl)));
      // Something other than the closing void after the pointer means a size parameter: `operator
      // delete[] (void *, size_t)' sets the flag, `operator delete[] (void *)' does not.
      if (opname_is(name, VEC_DL_EXPR) && !friendp && after != void_list_node)
        TYPE_VEC_DELETE_TAKES_SIZE(current_class_type) = 1;
    }
    return;
  }

  bool conversion = unary_op_p(name) && !opname_is(name, TRUTH_NOT_EXPR) && !opname_is(name, BIT_NOT_EXPR) &&
                    !opname_is(name, COMPONENT_REF);
  if (!member || DECL_STATIC_FUNCTION_P(decl)) {
    if (conversion || opname_is(name, CALL_EXPR) || opname_is(name, MODIFY_EXPR) ||
        opname_is(name, COMPONENT_REF) || opname_is(name, ARRAY_REF)) {
      cp_error("`%D' must be a nonstatic member function", decl);
    } else {
      if (DECL_STATIC_FUNCTION_P(decl))
        cp_error("`%D' must be either a non-static member function or a non-member function", decl);
      if (!has_class_or_enum_parameter(argtypes))
        cp_error("`%D' must have an argument of class or enumerated type", decl);
    }
  }
  // A call operator may take any number of arguments and have defaults, so it leaves before both
  // checks.
  if (opname_is(name, CALL_EXPR) || opname_is(name, METHOD_CALL_EXPR)) return;
  if (conversion) check_conversion_operator(decl, name, member);
  check_operator_arity(decl, name, member, friendp, virtualp);
  drop_operator_default_arguments(decl, name);
}

// Expects a type whose first parameter is still the object pointer. The declaration is updated in
// place; fn and argtypes may be null, and otherwise supply the type and list to start from and
// receive the new ones.
void revert_static_member_fn(tree *decl, tree *fn, tree *argtypes) {
  tree function = fn ? *fn : TREE_TYPE(*decl);
  tree args = argtypes ? *argtypes : TYPE_ARG_TYPES(function);
  tree this_target = TREE_TYPE(TREE_VALUE(args));
  if (TREE_READONLY(this_target)) cp_error("static member function `%#D' declared const", *decl);
  if (TREE_THIS_VOLATILE(this_target)) cp_error("static member function `%#D' declared volatile", *decl);
  args = TREE_CHAIN(args);
  // The type of a member outlives a function whose body redeclares it: it
  // is made on the permanent obstack, as the shared types are, and so are
  // the cells of its parameter list made on the function's storage (the
  // permanent tail, void_list_node among them, is shared).
  push_obstacks_nochange();
  end_temporary_allocation();
  // Copies cells up to the first permanent one and links the rest. For `(int, char)' on temporary
  // storage two cells are copied and void_list_node is kept; the old cells are not altered.
  tree *link = &args;
  for (; *link && !TREE_PERMANENT(*link); link = &TREE_CHAIN(*link))
    *link = tree_cons(TREE_PURPOSE(*link), TREE_VALUE(*link), TREE_CHAIN(*link));
  tree type = build_function_type(TREE_TYPE(function), args);
  // A new function type is plain, so the qualifiers and the exception list of the old one are
  // carried over.
  type = build_type_variant(type, TREE_READONLY(function), TREE_THIS_VOLATILE(function));
  if (TYPE_RAISES_EXCEPTIONS(function)) type = build_exception_variant(type, TYPE_RAISES_EXCEPTIONS(function));
  pop_obstacks();
  TREE_TYPE(*decl) = type;
  note_overload_change(*decl);
  // The parameter declarations of a definition being read are also those
  // its body will see: `this' goes from both.
  if (DECL_ARGUMENTS(*decl)) {
    // Compared before DECL_ARGUMENTS moves on, because the two are recognised as one chain by
    // their common head.
    if (last_function_parms == DECL_ARGUMENTS(*decl)) last_function_parms = TREE_CHAIN(last_function_parms);
    DECL_ARGUMENTS(*decl) = TREE_CHAIN(DECL_ARGUMENTS(*decl));
  }
  DECL_STATIC_FUNCTION_P(*decl) = 1;
  if (fn) *fn = type;
  if (argtypes) *argtypes = args;
}

}  // namespace compiler
