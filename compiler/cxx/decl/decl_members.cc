// Member declarations of a class body: data members, bit-fields, member
// functions with their object parameter and mangled names, nested type
// names, anonymous unions, pure-virtual initialisers and the allocation
// operators of a class; the check that an out-of-class member definition
// matches a declaration in its class; the class-name operations that
// recognise constructors; the namespace and using-declaration entries.
#include <cstdio>
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

// The name may hang on the type as a TYPE_DECL or as a bare identifier, so both forms are reduced
// to the identifier before the test. A type with no name at all gives false.
bool anonymous_type_name_p(tree type) {
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name && TREE_CODE(name) == IDENTIFIER_NODE && ANON_AGGRNAME_P(name);
}

// The same-named member functions of one method-vector slot are chained
// through their next-overload link.
tree next_in_slot(tree fn) { return DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : nullptr; }

// Compares width and not identity: an integer type of another signedness passes as long as its
// precision equals that of sizetype. A null type gives false, which lets callers pass a list value
// unchecked.
bool integer_of_size_precision(tree type) {
  return type && TREE_CODE(type) == INTEGER_TYPE && TYPE_PRECISION(type) == TYPE_PRECISION(sizetype);
}

// A method type as the plain function type without the object pointer.
tree without_object_pointer(tree type) {
  // The object pointer is the first entry of a method type's argument list, so taking the chain
  // drops it. A plain function type passes through as it is.
  if (TREE_CODE(type) != METHOD_TYPE) return type;
  return build_function_type(TREE_TYPE(type), TREE_CHAIN(TYPE_ARG_TYPES(type)));
}

// The initializer of a data member as the class keeps it.
tree member_initializer(tree value, tree init) {
  // An initializer written in parentheses arrives as a list. One element is unwrapped, so `(3)`
  // becomes 3; several are digested together against the member's type.
  if (TREE_CODE(init) == TREE_LIST) {
    if (!TREE_CHAIN(init))
      init = TREE_VALUE(init);
    else
      init = digest_init(TREE_TYPE(value), init, nullptr);
  }
  // An enumerator or a constant variable is replaced by its value first, so that the constant test
  // below looks at the value and not at the declaration that names it.
  if (TREE_CODE(init) == CONST_DECL)
    init = DECL_INITIAL(init);
  else if (TREE_READONLY_DECL_P(init))
    init = decl_constant_value(init);
  else if (TREE_CODE(init) == CONSTRUCTOR)
    init = digest_init(TREE_TYPE(value), init, nullptr);
  // The error is wrapped so that it carries the member's type. An initializer that fails the
  // constant test below gives the bare error mark instead.
  if (init == error_mark_node) return build1(NOP_EXPR, TREE_TYPE(value), init);
  // Checked before the copy: a local of the function around a local class
  // is no constant, and no copy of it can outlive the function.
  if (!TREE_CONSTANT(init)) {
    // A non-constant initializer passes just for a reference member bound to something with static
    // storage or an external declaration. A declaration must also be permanent, while another kind
    // of expression may be temporary because it is copied below.
    bool static_target = TREE_STATIC(init) || (TREE_CODE_CLASS(TREE_CODE(init)) == 'd' && DECL_EXTERNAL(init));
    bool lasting = TREE_PERMANENT(init) || TREE_CODE_CLASS(TREE_CODE(init)) != 'd';
    if (!(TREE_CODE(TREE_TYPE(value)) == REFERENCE_TYPE && static_target && lasting)) {
      error("field initializer is not constant");
      return error_mark_node;
    }
  }
  // The initializer outlives the class body.
  if (!TREE_PERMANENT(init)) init = copy_to_permanent(init);
  // The value can have changed since the earlier test, as the copy to permanent storage returns a
  // new one.
  if (init == error_mark_node) return build1(NOP_EXPR, TREE_TYPE(value), init);
  return init;
}

// Finishes a static data member for grokfield: settles its assembler name, queues it on
// pending_statics, and enters it in the class scope. Naming, queueing and the constructor check
// apply to a public member alone; the steps after them run for both kinds.
tree finish_static_member(tree value, tree init, tree asmspec_tree, int flags) {
  static bool explained = false;
  if (TREE_PUBLIC(value)) {
    // A name given by the user in an asm specification wins; otherwise the name is built from the
    // class and the member.
    if (!asmspec_tree && current_class_type) {
      DECL_INITIAL(value) = error_mark_node;
      DECL_ASSEMBLER_NAME(value) = build_static_name(current_class_type, DECL_NAME(value));
    }
    pending_statics = perm_tree_cons(nullptr, value, pending_statics);
    if (init && TYPE_NEEDS_CONSTRUCTING(TREE_TYPE(value))) {
      error("initializer invalid for static member with constructor");
      // The error is repeated for each such member, but the hint that follows it is printed once
      // in a run. Dropping the initializer lets the member go on as one declared without a value.
      if (!explained) {
        error("(you really want to initialize it separately)");
        explained = true;
      }
      init = nullptr;
    }
    if (TREE_READONLY(value) && !init) TREE_USED(value) = 1;
  }
  DECL_INITIAL(value) = init;
  // Set here before cp_finish_decl runs, whereas grokfield sets it after that call for fields and
  // functions. It is also the mark by which grokfield refuses a second declaration of the member.
  DECL_IN_AGGR_P(value) = 1;
  cp_finish_decl(value, init, asmspec_tree, 1, flags);
  pushdecl_class_level(value);
  return value;
}

// The RTL is cleared along with the change of name, since RTL made earlier would still refer to
// the old symbol. Without a specification nothing is touched.
void use_asmspec(tree value, tree asmspec_tree) {
  if (!asmspec_tree) return;
  DECL_RTL(value) = nullptr;
  DECL_ASSEMBLER_NAME(value) = get_identifier(TREE_STRING_POINTER(asmspec_tree));
}

}  // namespace

// Turns one parsed member declarator into a declaration and finishes it by kind. Returns null when
// grokdeclarator gives nothing, and void_type_node when there is nothing to add to the member
// list, as for a friend or a refused field; grok_x_components reads that value as an empty
// component. Otherwise the result is the declaration to be chained into the class.
tree grokfield(tree declarator, tree declspecs, tree raises, tree init, tree asmspec_tree, tree attrlist) {
  int flags = LK_IMPLICIT;
  // A member written `n(3)` parses like a function declarator. When the operand list turns out to
  // hold expressions, the name becomes the declarator and the list `(3)` the initializer, and the
  // implicit-conversion flag is dropped because this is the direct form.
  if (declarator && TREE_CODE(declarator) == CALL_EXPR && !init && TREE_OPERAND(declarator, 0) &&
      (TREE_CODE(TREE_OPERAND(declarator, 0)) == IDENTIFIER_NODE ||
       TREE_CODE(TREE_OPERAND(declarator, 0)) == SCOPE_REF) &&
      parmlist_is_exprlist(TREE_OPERAND(declarator, 1))) {
    init = TREE_OPERAND(declarator, 1);
    declarator = TREE_OPERAND(declarator, 0);
    flags = 0;
  }
  // A lone erroneous initializer counts as none, so grokdeclarator is told that the member has no
  // initializer and no further errors follow from it.
  if (init && TREE_CODE(init) == TREE_LIST && TREE_VALUE(init) == error_mark_node && !TREE_CHAIN(init))
    init = nullptr;

  tree value = grokdeclarator(declarator, declspecs, CONTEXT_FIELD, init != nullptr, raises, nullptr);
  if (!value) return nullptr;
  // A friend class, or a member of a class not yet defined: nothing to
  // declare.
  if (TREE_CODE(value) == VOID_TYPE || value == error_mark_node) return void_type_node;
  if (TREE_CODE_CLASS(TREE_CODE(value)) != 'd') return void_type_node;

  if (DECL_NAME(value) && std::strcmp(IDENTIFIER_POINTER(DECL_NAME(value)), "_vptr") == 0)
    cp_error("member `%D' conflicts with virtual function table field name", value);

  if (TREE_CODE(value) == TYPE_DECL) {
    // A type name needs no finishing through cp_finish_decl: it is tied to the class, entered in
    // the class scope and returned before the obstacks are pushed.
    DECL_NONLOCAL(value) = 1;
    DECL_CONTEXT(value) = current_class_type;
    if (DECL_LANG_SPECIFIC(value)) DECL_CLASS_CONTEXT(value) = current_class_type;
    CLASSTYPE_LOCAL_TYPEDECLS(current_class_type) = 1;
    tree type = TREE_TYPE(value);
    // The typedef becomes the name of an anonymous type (nothing here
    // keeps a separate stub declaration).
    if (anonymous_type_name_p(type)) {
      // The names still to be made hold the class's present name.
      complete_waiting_names_within(type);
      // For `typedef struct { int a; } S;` in a class body, the generated name gives way to S
      // here. The order matters: waiting names must be completed while the old name is still in
      // place.
      TYPE_NAME(type) = value;
    }
    pushdecl_class_level(value);
    return value;
  }

  // Type names have already returned above, so functions are what remains allowed in a signature.
  if (signature_type_p(current_class_type) && TREE_CODE(value) != FUNCTION_DECL) {
    error("field declaration not allowed in signature");
    return void_type_node;
  }
  // The mark is set when a member is finished, so finding it on what grokdeclarator returned means
  // that the class already holds this declaration.
  if (DECL_IN_AGGR_P(value)) {
    cp_error("`%D' is already defined in the class %T", value, DECL_CONTEXT(value));
    return void_type_node;
  }
  if (flag_cadillac) cadillac_start_decl(value);

  if (init) {
    // For a function the initializer is a pure-virtual `= 0` or a base member, and
    // grok_function_init records it on the declaration. It is then cleared, as cp_finish_decl must
    // not see it as a value and the assertion in the function case below expects null.
    if (TREE_CODE(value) == FUNCTION_DECL) {
      if (signature_type_p(current_class_type))
        error("function declarations cannot have initializers in signature");
      else
        grok_function_init(value, init);
      init = nullptr;
    } else if (pedantic && TREE_CODE(value) != VAR_DECL) {
      init = nullptr;  // the declarator has reported it
    } else {
      init = member_initializer(value, init);
    }
  }

  // cp_finish_decl pops what is pushed here.
  push_obstacks_nochange();
  if (attrlist) cplus_decl_attributes(value, TREE_PURPOSE(attrlist), TREE_VALUE(attrlist));

  // The three kinds handled here each reach cp_finish_decl, which balances the push above. A
  // return added between the push and that call would leave the obstacks pushed.
  switch (TREE_CODE(value)) {
    case VAR_DECL:
      return finish_static_member(value, init, asmspec_tree, flags);
    case FIELD_DECL:
      use_asmspec(value, asmspec_tree);
      // An initial value that is already marked erroneous on the declaration takes precedence over
      // the one computed here, so the error is kept when DECL_INITIAL is written below.
      if (DECL_INITIAL(value) == error_mark_node) init = error_mark_node;
      cp_finish_decl(value, init, asmspec_tree, 1, flags);
      DECL_INITIAL(value) = init;
      DECL_IN_AGGR_P(value) = 1;
      return value;
    case FUNCTION_DECL:
      check_default_args(value);
      // The caller links the result through TREE_CHAIN. Reusing a declaration that is already
      // linked would cut the existing member list, so a copy with an empty chain goes on instead.
      if (TREE_CHAIN(value)) {
        // Already in the member list (a redeclaration merged into it).
        value = copy_node(value);
        copy_lang_decl(value);
        TREE_CHAIN(value) = nullptr;
        my_friendly_assert(init == nullptr, 193);
      }
      use_asmspec(value, asmspec_tree);
      cp_finish_decl(value, init, asmspec_tree, 1, flags);
      // A friend function has been finished like the others but is no member, so it gets no
      // in-class mark and is not handed back for the member list.
      if (DECL_FRIEND_P(value)) return void_type_node;
      DECL_IN_AGGR_P(value) = 1;
      return value;
    default:
      break;
  }
  my_friendly_abort(21);
}

// Declares the bit-field member DECLARATOR with DECLSPECS and WIDTH in the
// current class: refuses a type, a static member, a field of a signature and
// a member already defined, and records the constant width (an enumerator's
// or a constant variable's value) in DECL_INITIAL, marking it a bit-field.
// Returns the FIELD_DECL, void_type_node or null after an error.
tree grokbitfield(tree declarator, tree declspecs, tree width) {
  tree value = grokdeclarator(declarator, declspecs, CONTEXT_BIT_FIELD, 0, nullptr, nullptr);
  if (!value) return nullptr;
  if (TREE_CODE(value) == VOID_TYPE || value == error_mark_node) return void_type_node;
  if (TREE_CODE_CLASS(TREE_CODE(value)) != 'd') return void_type_node;
  if (TREE_CODE(value) == TYPE_DECL) {
    cp_error("cannot declare `%D' to be a bitfield type", value);
    return nullptr;
  }
  if (signature_type_p(current_class_type)) {
    error("field declaration not allowed in signature");
    return void_type_node;
  }
  if (DECL_IN_AGGR_P(value)) {
    cp_error("`%D' is already defined in the class %T", value, DECL_CONTEXT(value));
    return void_type_node;
  }
  Orv_xref_member(current_class_name, value);
  if (TREE_STATIC(value)) {
    cp_error("static member `%D' cannot be a bitfield", value);
    return nullptr;
  }
  // Finished without an initializer before the width is stored. DECL_INITIAL holds the width from
  // then on, and cp_finish_decl would otherwise meet it as an initial value.
  cp_finish_decl(value, nullptr, nullptr, 0, 0);
  // With `enum { W = 3 };` the width in `int f : W;` is reduced from the enumerator to the
  // constant 3. An erroneous width gives no second message; the member then stays an ordinary
  // field, as it does after the error below.
  if (width != error_mark_node) {
    if (TREE_CODE(width) == CONST_DECL)
      width = DECL_INITIAL(width);
    else if (TREE_READONLY_DECL_P(width))
      width = decl_constant_value(width);
    if (TREE_CODE(width) != INTEGER_CST) {
      cp_error("structure field `%D' width not an integer constant", value);
      DECL_INITIAL(value) = nullptr;
    } else {
      constant_expression_warning(width);
      DECL_INITIAL(value) = width;
      DECL_BIT_FIELD(value) = 1;
    }
  }
  DECL_IN_AGGR_P(value) = 1;
  return value;
}

// Completes a member function's declaration: adds the hidden parameters in front of
// last_function_parms, rebuilds the type to match, and sets the assembler name. The caller must
// have left this function's own parameters in last_function_parms. FLAGS equal to 1 selects the
// destructor; QUALS are the qualifiers written after the parameter list.
void grokclassfn(tree ctype, tree cname, tree function, int flags, tree quals) {
  tree fn_name = DECL_NAME(function);
  if (!fn_name) {
    error("name missing for member function");
    fn_name = get_identifier("<anonymous>");
    DECL_NAME(function) = fn_name;
  }
  // Must come before the argument types are read, because grok_method_quals replaces the
  // function's type with one whose object pointer points to the qualified class.
  tree qualtype = quals ? grok_method_quals(ctype, function, quals) : ctype;
  tree arg_types = TYPE_ARG_TYPES(TREE_TYPE(function));
  tree raises = TYPE_RAISES_EXCEPTIONS(TREE_TYPE(function));

  // A static member function has a plain function type and so gets no object parameter.
  if (TREE_CODE(TREE_TYPE(function)) == METHOD_TYPE) {
    tree object_type = TREE_VALUE(arg_types);
    // The object parameter is read-only, except in constructors and destructors when
    // flag_this_is_variable is positive.
    int constp = 1;
    if (flag_this_is_variable > 0 && (flags == 1 || DECL_CONSTRUCTOR_P(function))) constp = 0;
    // The parameters are built by prepending, so the in-charge flag goes in before the object
    // pointer. For `S(int a)` in a class with virtual bases the order becomes object pointer,
    // in-charge flag, a.
    if (DECL_CONSTRUCTOR_P(function) && TYPE_USES_VIRTUAL_BASECLASSES(ctype)) {
      DECL_CONSTRUCTOR_FOR_VBASE_P(function) = 1;
      tree in_charge = build_decl(PARM_DECL, in_charge_identifier, integer_type_node);
      DECL_ARG_TYPE(in_charge) = integer_type_node;
      DECL_REGISTER(in_charge) = 1;
      DECL_ARTIFICIAL(in_charge) = 1;
      TREE_CHAIN(in_charge) = last_function_parms;
      last_function_parms = in_charge;
    }
    tree self = build_decl(PARM_DECL, this_identifier, object_type);
    DECL_ARG_TYPE(self) = object_type;
    DECL_REGISTER(self) = 1;
    DECL_ARTIFICIAL(self) = 1;
    TREE_READONLY(self) = constp;
    TREE_CHAIN(self) = last_function_parms;
    last_function_parms = self;
  }

  if (flags == 1) {
    tree const_int = build_type_variant(integer_type_node, 1, 0);
    arg_types = tree_cons(nullptr, const_int, void_list_node);
    TREE_SIDE_EFFECTS(arg_types) = 1;
    // The class is looked up by its name, first as a type value and then as a local binding; ctype
    // serves when neither gives a type.
    tree named = cname ? IDENTIFIER_TYPE_VALUE(cname) : nullptr;
    if (!named && cname && IDENTIFIER_LOCAL_VALUE(cname)) named = TREE_TYPE(IDENTIFIER_LOCAL_VALUE(cname));
    if (!named) named = ctype;
    // The name is built from the class alone and carries no parameter types, unlike the names made
    // by build_decl_overload in the other branch.
    std::string asmname = std::string("_._") + build_overload_name(named, 1, 1);
    DECL_ASSEMBLER_NAME(function) = get_identifier(asmname.c_str());
    tree in_charge = build_decl(PARM_DECL, in_charge_identifier, const_int);
    TREE_USED(in_charge) = 1;
    TREE_READONLY(in_charge) = 1;
    DECL_ARG_TYPE(in_charge) = const_int;
    DECL_ARTIFICIAL(in_charge) = 1;
    // The list now starts with the object pointer if there is one, so the in-charge flag is
    // spliced in behind it. This keeps the declarations in the same order as the argument types of
    // the new method type.
    if (last_function_parms) {
      TREE_CHAIN(in_charge) = TREE_CHAIN(last_function_parms);
      TREE_CHAIN(last_function_parms) = in_charge;
    } else {
      last_function_parms = in_charge;
    }
    tree type = build_cplus_method_type(qualtype, void_type_node, arg_types);
    // Building a new method type loses the exception list, which is why it was saved at the start
    // and is put back after a rebuild.
    if (raises) type = build_exception_variant(type, raises);
    TREE_TYPE(function) = type;
    TYPE_HAS_DESTRUCTOR(ctype) = 1;
  } else {
    // The type must follow the extra parameter added above. For `S(int)` the arguments (S*, int)
    // lose the pointer and gain an int, and the new method type gives (S*, int, int). The list is
    // read again because mangling below needs the object pointer.
    if (DECL_CONSTRUCTOR_FOR_VBASE_P(function)) {
      arg_types = tree_cons(nullptr, integer_type_node, TREE_CHAIN(arg_types));
      tree type = build_cplus_method_type(qualtype, TREE_TYPE(TREE_TYPE(function)), arg_types);
      if (raises) type = build_exception_variant(type, raises);
      TREE_TYPE(function) = type;
      arg_types = TYPE_ARG_TYPES(type);
    }
    tree mangled_types = arg_types;
    // A static member function mangles as if it had the object pointer.
    if (TREE_CODE(TREE_TYPE(function)) == FUNCTION_TYPE)
      mangled_types = tree_cons(nullptr, build_pointer_type(qualtype), arg_types);
    // Putting off the name is possible just when the argument list was not extended, that is, for
    // a function that is not static. The last argument of build_decl_overload is 2 for a
    // constructor and 1 otherwise.
    DECL_ASSEMBLER_NAME(function) = implicit_member_names_wait && mangled_types == arg_types
                                        ? waiting_assembler_name()
                                        : build_decl_overload(fn_name, mangled_types, 1 + DECL_CONSTRUCTOR_P(function));
  }
  // Stored at the end, since the steps above may still put a new head on the list.
  DECL_ARGUMENTS(function) = last_function_parms;
  DECL_CONTEXT(function) = ctype;
  DECL_CLASS_CONTEXT(function) = ctype;
}

// Applies the qualifiers to the class type, one variant after the other, and gives FUNCTION a
// method type whose object pointer has them. Returns the qualified class type. With `const
// volatile` the first step gives the const variant and the second adds volatile while keeping
// const.
tree grok_method_quals(tree ctype, tree function, tree quals) {
  tree fntype = TREE_TYPE(function);
  tree raises = TYPE_RAISES_EXCEPTIONS(fntype);
  const char *where = TREE_CODE(function) == FUNCTION_DECL ? "for member function" : "in type declaration";
  for (; quals; quals = TREE_CHAIN(quals)) {
    tree q = TREE_VALUE(quals);
    if (q == ridpointers[RID_CONST]) {
      // A repeated qualifier is reported but does no harm, as the same variant results. The test
      // looks at ctype itself, so one passed in already const counts as a duplicate too.
      if (TREE_READONLY(ctype)) error("duplicate `%s' %s", IDENTIFIER_POINTER(q), where);
      ctype = build_type_variant(ctype, 1, TREE_THIS_VOLATILE(ctype));
    } else if (q == ridpointers[RID_VOLATILE]) {
      if (TREE_THIS_VOLATILE(ctype)) error("duplicate `%s' %s", IDENTIFIER_POINTER(q), where);
      ctype = build_type_variant(ctype, TREE_READONLY(ctype), 1);
    } else {
      // The list may hold the const and volatile identifiers and nothing else.
      my_friendly_abort(20);
    }
  }
  tree parms = TYPE_ARG_TYPES(fntype);
  // The old object pointer is dropped because build_cplus_method_type supplies a new one for the
  // qualified class. A plain function type has none to drop, and becomes a method type here.
  if (TREE_CODE(fntype) == METHOD_TYPE && parms) parms = TREE_CHAIN(parms);
  fntype = build_cplus_method_type(ctype, TREE_TYPE(fntype), parms);
  if (raises) fntype = build_exception_variant(fntype, raises);
  TREE_TYPE(function) = fntype;
  return ctype;
}

// Finds the in-class declaration that an out-of-class definition belongs to: first by assembler
// name, then by return and parameter types. Returns that declaration, or null after an error that
// lists the candidates.
tree check_classfn(tree ctype, tree cname, tree function) {
  (void)cname;
  tree fn_name = DECL_NAME(function);
  tree vec = TYPE_LANG_SPECIFIC(ctype) ? CLASSTYPE_METHOD_VEC(ctype) : nullptr;
  tree slot = nullptr;
  if (vec) {
    int len = TREE_VEC_LENGTH(vec);
    // A slot is identified by the name of its first function, and its overloads hang on that one.
    // Slots can be empty.
    for (int i = 0; i < len; i++) {
      tree first = TREE_VEC_ELT(vec, i);
      if (first && DECL_NAME(first) == fn_name) {
        slot = first;
        break;
      }
    }
  }
  if (slot) {
    // A static member function's definition outside its class is written
    // as a method: it becomes static whichever way it is matched (its
    // assembler name already mangles as the member's).
    for (tree fn = slot; fn; fn = next_in_slot(fn)) {
      // Identifiers are unique nodes, so comparing the pointers compares the names.
      if (DECL_ASSEMBLER_NAME(fn) != DECL_ASSEMBLER_NAME(function)) continue;
      if (DECL_STATIC_FUNCTION_P(fn) && TREE_CODE(TREE_TYPE(function)) == METHOD_TYPE)
        revert_static_member_fn(&function, nullptr, nullptr);
      return fn;
    }
    for (tree fn = slot; fn; fn = next_in_slot(fn)) {
      if (DECL_NAME(fn) != fn_name) continue;
      tree want = TYPE_ARG_TYPES(TREE_TYPE(function));
      tree have = TYPE_ARG_TYPES(TREE_TYPE(fn));
      // For `static int f(int)` in class S the definition arrives with the arguments (S*, int).
      // Dropping the first leaves (int), which can be compared with the declaration's list.
      bool static_match = DECL_STATIC_FUNCTION_P(fn) && TREE_CODE(TREE_TYPE(function)) == METHOD_TYPE;
      if (static_match && want) want = TREE_CHAIN(want);
      // The return type must agree as well, so a definition that differs from its declaration just
      // there ends in the candidate list.
      if (comptypes(TREE_TYPE(TREE_TYPE(fn)), TREE_TYPE(TREE_TYPE(function)), 1) && compparms(have, want, 3)) {
        if (static_match) revert_static_member_fn(&function, nullptr, nullptr);
        return fn;
      }
    }
    cp_error("prototype for `%#D' does not match any in class `%T'", function, ctype);
    // The inserted text completes the word: one function gives `candidate is:`, several give
    // `candidates are:`, and the loop after it prints the rest of the chain.
    cp_error_at("candidate%s: %+#D", next_in_slot(slot) ? "s are" : " is", slot);
    for (tree fn = next_in_slot(slot); fn; fn = next_in_slot(fn)) cp_error_at("                %#D", fn);
  } else {
    cp_error("no `%#D' member function declared in class `%T'", function, ctype);
  }
  // Entered after all, so that later uses give no more errors.
  if (vec) add_method(ctype, nullptr, function);
  // Null is returned even when the function has just been entered in the class, so the caller can
  // tell that no declaration matched.
  return nullptr;
}

// Handles what follows `=` after a member function declarator in a class body. Zero makes the
// method pure virtual; a reference to a member function of a base class makes it share that
// function's code; other forms are reported. The method must already have DECL_VINDEX set to count
// as virtual.
void grok_function_init(tree decl, tree init) {
  tree type = TREE_TYPE(decl);
  // Static member functions have a plain function type too and are therefore refused here along
  // with non-members.
  if (TREE_CODE(type) == FUNCTION_TYPE) {
    cp_error("initializer specified for non-member function `%D'", decl);
  } else if (!DECL_VINDEX(decl)) {
    cp_error("initializer specified for non-virtual method `%D'", decl);
  } else if (integer_zerop(init)) {
    DECL_ABSTRACT_VIRTUAL_P(decl) = 1;
    // A pure copy assignment is recorded on the class as well. The chain skips the object pointer
    // to reach the operator's own parameter, and a base class type is accepted there because of
    // the second argument.
    if (DECL_NAME(decl) == ansi_opname[MODIFY_EXPR]) {
      tree parmtype = TREE_VALUE(TREE_CHAIN(TYPE_ARG_TYPES(type)));
      if (copy_assignment_arg_p(parmtype, 1)) TYPE_HAS_ABSTRACT_ASSIGN_REF(current_class_type) = 1;
    }
  } else if (TREE_CODE(init) == OFFSET_REF && TREE_OPERAND(init, 0) == nullptr &&
             TREE_CODE(TREE_TYPE(init)) == METHOD_TYPE) {
    tree basefn = TREE_OPERAND(init, 1);
    if (TREE_CODE(basefn) != FUNCTION_DECL) {
      cp_error("non-method initializer invalid for method `%D'", decl);
    } else {
      tree base_class = DECL_CLASS_CONTEXT(basefn);
      tree base_binfo = base_class ? TYPE_BINFO(base_class) : nullptr;
      if (base_binfo && BINFO_OFFSET(base_binfo) && !integer_zerop(BINFO_OFFSET(base_binfo))) {
        sorry("base member function from other than first base class");
      } else {
        // There are three outcomes: the error mark, which has been reported already; null, when
        // the class is no base and the error is given here; or the base found.
        tree binfo = get_binfo(base_class, DECL_CLASS_CONTEXT(decl), 1);
        if (binfo == error_mark_node) {
          // reported by the search
        } else if (!binfo) {
          error_not_base_type(base_class, DECL_CLASS_CONTEXT(decl));
        } else {
          DECL_INITIAL(decl) = error_mark_node;
          // With the base function's RTL, references to this method lead to the base function's
          // code.
          DECL_RTL(decl) = DECL_RTL(basefn);
        }
      }
    }
  } else {
    cp_error("invalid initializer for virtual method `%D'", decl);
  }
}

// Tells whether PARMTYPE fits a copy assignment of the class now being defined. References and
// qualifiers are stripped first, so S, `S &` and `const S &` all match S. With VIRTUALP a base
// class of the current class matches too; a base distance of -1 means that it is no base.
int copy_assignment_arg_p(tree parmtype, int virtualp) {
  if (TREE_CODE(parmtype) == REFERENCE_TYPE) parmtype = TREE_TYPE(parmtype);
  parmtype = TYPE_MAIN_VARIANT(parmtype);
  if (parmtype == current_class_type) return 1;
  if (virtualp && IS_AGGR_TYPE_CODE(TREE_CODE(parmtype)) &&
      get_base_distance(parmtype, current_class_type, 0, nullptr) != -1)
    return 1;
  return 0;
}

// A type name still in parsed form is a list node with the specifiers as its purpose and the
// declarator as its value. Null or a finished type is returned unchanged, so the call may be
// repeated.
tree groktypename(tree typename_) {
  if (!typename_ || TREE_CODE(typename_) != TREE_LIST) return typename_;
  return grokdeclarator(TREE_VALUE(typename_), TREE_PURPOSE(typename_), CONTEXT_TYPE_NAME, 0, nullptr, nullptr);
}

// Gives the name of a conversion operator, which is derived from the target type: specifiers and
// declarator are first resolved to that type and then encoded.
tree grokoptypename(tree declspecs, tree declarator) {
  tree t = grokdeclarator(declarator, declspecs, CONTEXT_TYPE_NAME, 0, nullptr, nullptr);
  return build_typename_overload(t);
}

namespace {

// A member anonymous union: an unnamed field of the union's type.
tree anonymous_union_member(tree t) {
  tree field = build_lang_field_decl(FIELD_DECL, nullptr, t);
  // The flags are cleared so that the union does not count as having constructors or assignments
  // of its own. The loop below removes queued bodies from the head of pending_inlines and stops at
  // the first that belongs elsewhere, so this has to run before other bodies are queued in front.
  TYPE_HAS_CONSTRUCTOR(t) = 0;
  TYPE_HAS_DEFAULT_CONSTRUCTOR(t) = 0;
  TYPE_HAS_INIT_REF(t) = 0;
  TYPE_HAS_CONST_INIT_REF(t) = 0;
  TYPE_HAS_ASSIGNMENT(t) = 0;
  TYPE_HAS_ASSIGN_REF(t) = 0;
  TYPE_HAS_CONST_ASSIGN_REF(t) = 0;
  // Bodies queued for the union's own members are not wanted.
  while (pending_inlines && pending_inlines->fndecl && DECL_CONTEXT(pending_inlines->fndecl) == t)
    pending_inlines = pending_inlines->next;
  return field;
}

// Maps a type back to the tag keyword that xref_tag expects. Unions and enumerations are settled
// first, because the last test reads data that belongs to class types.
tree tag_kind_of(tree t) {
  if (TREE_CODE(t) == UNION_TYPE) return union_type_node;
  if (TREE_CODE(t) == ENUMERAL_TYPE) return enum_type_node;
  if (IS_SIGNATURE(t)) return signature_type_node;
  return CLASSTYPE_DECLARED_CLASS(t) ? class_type_node : record_type_node;
}

}  // namespace

// The members that a member declaration with SPECS and COMPONENTS (null:
// none, as in `struct S;' or a bare enum) adds to the current class: the
// components themselves, an anonymous union's members, an enumeration's
// constants, or nothing for a nested type's declaration (marked not to be
// made global).  Reports an empty component declaration.  Returns the list
// (or null).
tree grok_x_components(tree specs, tree components) {
  // This is what grokfield returns for friends and refused members, so there is nothing to add.
  if (components == void_type_node) return nullptr;
  if (components) {
    // In `enum E { A, B } x;` the constants are members as well as x, so they are joined with the
    // component list.
    tree type = TREE_TYPE(components);
    if (type && TREE_CODE(type) == ENUMERAL_TYPE && TREE_NONLOCAL_FLAG(type))
      return grok_enum_decls(type, components);
    return components;
  }
  // Specifiers without a declarator are resolved as a type name; the pair built here is the list
  // form that groktypename unpacks.
  tree t = groktypename(build_decl_list(specs, nullptr));
  if (!t) {
    error("error in component specification");
    return nullptr;
  }
  if (t == error_mark_node) return nullptr;
  if (TREE_CODE(t) == VAR_DECL) {
    tree vt = TREE_TYPE(t);
    if (TREE_CODE(vt) == UNION_TYPE && anonymous_type_name_p(vt)) return t;
    return specs;
  }
  switch (TREE_CODE(t)) {
    case RECORD_TYPE: {
      // For `struct S;` the tag is looked up or declared again in the present scope, and no member
      // results.
      t = xref_tag(tag_kind_of(t), type_name_of(t), nullptr, 0);
      if (t && t != error_mark_node && TYPE_CONTEXT(t)) TYPE_NO_GLOBALIZE(t) = 1;
      return nullptr;
    }
    case UNION_TYPE:
    case ENUMERAL_TYPE: {
      tree kind = tag_kind_of(t);
      tree x = xref_tag(kind, type_name_of(t), nullptr, 0);
      // Unlike the record case, a failed lookup keeps the type found from the specifiers, since an
      // anonymous union or an enumeration still has members to contribute.
      if (x && x != error_mark_node) t = x;
      if (TREE_CODE(t) == UNION_TYPE && TYPE_LANG_SPECIFIC(t) && TYPE_CONTEXT(t)) TYPE_NO_GLOBALIZE(t) = 1;
      // `union { int a; };` adds one unnamed field, an enumeration adds its constants, and a named
      // union adds nothing.
      if (TREE_CODE(t) == UNION_TYPE && anonymous_type_name_p(t)) return anonymous_union_member(t);
      if (TREE_CODE(t) == ENUMERAL_TYPE) return grok_enum_decls(t, nullptr);
      return nullptr;
    }
    default:
      // A bare `int;` is reported here, while void_type_node passes in silence.
      if (t != void_type_node) error("empty component declaration");
      return nullptr;
  }
}

// Makes the members of an anonymous union outside a class usable as plain names: each field gets a
// variable of the same name in the current scope, and these variables share the union's storage. A
// union without members is left alone.
void finish_anon_union(tree anon_union_decl) {
  tree type = TREE_TYPE(anon_union_decl);
  tree field = TYPE_FIELDS(type);
  if (!field) return;
  if (TREE_PUBLIC(anon_union_decl)) {
    error("global anonymous unions must be declared static");
    return;
  }
  tree main_decl = nullptr;
  tree elems = nullptr;
  for (; field; field = TREE_CHAIN(field)) {
    // The field list can also hold other declarations, which take no storage and get no variable.
    if (TREE_CODE(field) != FIELD_DECL) continue;
    if (TREE_PRIVATE(field))
      cp_pedwarn_at("private member `%#D' in anonymous union", field);
    else if (TREE_PROTECTED(field))
      cp_pedwarn_at("protected member `%#D' in anonymous union", field);
    tree decl = build_decl(VAR_DECL, DECL_NAME(field), TREE_TYPE(field));
    TREE_PUBLIC(decl) = TREE_PUBLIC(anon_union_decl);
    TREE_STATIC(decl) = TREE_STATIC(anon_union_decl);
    DECL_EXTERNAL(decl) = DECL_EXTERNAL(anon_union_decl);
    // The variable counts as initialised while it is entered.
    DECL_INITIAL(decl) = error_mark_node;
    decl = pushdecl(decl);
    DECL_INITIAL(decl) = nullptr;
    // The first variable as large as the union stands for the whole storage. With a 4-byte int,
    // `union { char c; int i; }` compares 8 and then 32 bits with 32, so i is chosen. The others
    // are marked as already written, which keeps them from being output as objects of their own.
    if (!main_decl && DECL_SIZE(decl) && TYPE_SIZE(type) && tree_int_cst_equal(DECL_SIZE(decl), TYPE_SIZE(type)))
      main_decl = decl;
    else
      TREE_ASM_WRITTEN(decl) = 1;
    // Prepending leaves the list in reverse order of the fields.
    elems = tree_cons(nullptr, decl, elems);
    TREE_TYPE(elems) = type;
  }
  if (TREE_STATIC(anon_union_decl)) {
    if (!main_decl) {
      warning("anonymous union with no members");
      return;
    }
    // Static storage is made once, for the chosen variable, and the union takes over its RTL. This
    // must happen before the union is expanded below.
    make_decl_rtl(main_decl, nullptr, toplevel_bindings_p());
    DECL_RTL(anon_union_decl) = DECL_RTL(main_decl);
  }
  expand_anon_union_decl(anon_union_decl, nullptr, elems);
  if (flag_cadillac) cadillac_finish_anon_union(anon_union_decl);
}

// Checks the declared type of `operator new` and returns a usable one. `int operator new(char,
// int)` gets two errors and comes back as a function from (size_t, int) to `void *`; a correct
// type is returned without its object pointer.
tree coerce_new_type(tree type) {
  type = without_object_pointer(type);
  tree parms = TYPE_ARG_TYPES(type);
  bool first_error = false, other_error = false;
  if (TREE_TYPE(type) != ptr_type_node) {
    error("`operator new' must return type `void *'");
    other_error = true;
  }
  // A null list and a list of just void both mean that no first parameter was declared, so there
  // is no value to look at.
  if (!parms || parms == void_list_node) {
    error("`operator new' takes type `size_t' parameter");
    other_error = true;
  } else if (!integer_of_size_precision(TREE_VALUE(parms))) {
    error("`operator new' takes type `size_t' as first parameter");
    first_error = true;
  }
  if (first_error) return build_function_type(ptr_type_node, tree_cons(nullptr, sizetype, TREE_CHAIN(parms)));
  if (other_error) return build_function_type(ptr_type_node, parms);
  return type;
}

// Checks the declared type of `operator delete`: a `void *`, optionally followed by one size_t.
// Returns the type unchanged if it is correct, otherwise a repaired one.
tree coerce_delete_type(tree type) {
  type = without_object_pointer(type);
  tree parms = TYPE_ARG_TYPES(type);
  bool any_error = false, first_error = false, second_error = false;
  if (TREE_TYPE(type) != void_type_node) {
    error("`operator delete' must return type `void'");
    any_error = true;
  }
  if (!parms || parms == void_list_node || TREE_VALUE(parms) != ptr_type_node) {
    error("`operator delete' takes type `void *' as first parameter");
    any_error = first_error = true;
  }
  tree second = parms && parms != void_list_node ? TREE_CHAIN(parms) : nullptr;
  if (second && second != void_list_node) {
    if (!integer_of_size_precision(TREE_VALUE(second))) {
      error("second argument to `operator delete' must be of type `size_t'");
      any_error = second_error = true;
    }
    tree third = TREE_CHAIN(second);
    // A fixed parameter list ends in void_list_node, so a null chain at this point means `...`,
    // and anything else is a third parameter.
    if (third != void_list_node) {
      if (third)
        error("too many arguments in declaration of `operator delete'");
      else
        error("`...' invalid in specification of `operator delete'");
      any_error = second_error = true;
    }
  }
  if (!any_error) return type;
  // A fault from the second parameter on replaces the whole list, so `(void *, size_t, int)`
  // becomes `(void *, size_t)`. If just the first is wrong, the rest is kept: `(char *, size_t)`
  // also becomes `(void *, size_t)`.
  if (second_error) {
    parms = tree_cons(nullptr, ptr_type_node, tree_cons(nullptr, sizetype, void_list_node));
  } else if (first_error) {
    tree rest = parms && parms != void_list_node ? TREE_CHAIN(parms) : void_list_node;
    parms = tree_cons(nullptr, ptr_type_node, rest ? rest : void_list_node);
  }
  return build_function_type(void_type_node, parms);
}

// Null and void_type_node are accepted because the declaration functions return them when there is
// nothing to declare. For a template the attributes go to the declaration it produces.
void cplus_decl_attributes(tree decl, tree attributes, tree prefix_attributes) {
  if (!decl || decl == void_type_node) return;
  if (TREE_CODE(decl) == TEMPLATE_DECL) decl = DECL_RESULT(decl);
  if (!decl) return;
  decl_attributes(decl, attributes, prefix_attributes);
  // Attributes can give the declaration another type node, so the type recorded under its name is
  // brought in line again.
  if (TREE_CODE(decl) == TYPE_DECL && DECL_NAME(decl)) SET_IDENTIFIER_TYPE_VALUE(DECL_NAME(decl), TREE_TYPE(decl));
}

// Returns the identifier that constructors of THING go by, template arguments included. THING may
// be a class type, an uninstantiated template type, a declaration or an identifier; whatever does
// not reduce to an identifier fails the assertion at the end.
tree constructor_name_full(tree thing) {
  if (TREE_CODE(thing) == UNINSTANTIATED_P_TYPE) {
    // Its values hold (template, arguments); those of a type named in a
    // template's type parameter hold the parameter's list instead.
    tree tmpl = TYPE_VALUES(thing) ? TREE_PURPOSE(TYPE_VALUES(thing)) : nullptr;
    thing = tmpl && TREE_CODE(tmpl) == TEMPLATE_DECL ? DECL_NAME(tmpl) : TYPE_NAME(thing);
  } else if (IS_AGGR_TYPE_CODE(TREE_CODE(thing))) {
    tree vec = TYPE_LANG_SPECIFIC(thing) ? CLASSTYPE_METHOD_VEC(thing) : nullptr;
    // A class that was anonymous may have been renamed by a typedef after its constructor was
    // made. The constructor kept the earlier name, so the name is taken from slot 0 of the method
    // vector, where the constructors are.
    if (TYPE_WAS_ANONYMOUS(thing) && TYPE_HAS_CONSTRUCTOR(thing) && vec && TREE_VEC_ELT(vec, 0))
      thing = DECL_NAME(TREE_VEC_ELT(vec, 0));
    else
      thing = TYPE_NAME(thing);
  }
  if (thing && (TREE_CODE(thing) == TYPE_DECL || (TREE_CODE(thing) == TEMPLATE_DECL && !DECL_RESULT(thing))))
    thing = DECL_NAME(thing);
  my_friendly_assert(thing && TREE_CODE(thing) == IDENTIFIER_NODE, 197);
  return thing;
}

// Like constructor_name_full, but an instance of a class template gives the template's own name:
// for `Vec<int>` the result is `Vec`.
tree constructor_name(tree thing) {
  thing = constructor_name_full(thing);
  tree info = IDENTIFIER_TEMPLATE(thing);
  if (!info) return thing;
  tree tmpl = TREE_PURPOSE(info);
  return tmpl && TREE_CODE(tmpl) == TEMPLATE_DECL ? DECL_NAME(tmpl) : thing;
}

// Acts just inside a constructor, and leaves it alone if base_init_expr is already set.
void setup_vtbl_ptr() {
  tree fn = current_function_decl;
  if (fn && DECL_LANG_SPECIFIC(fn) && DECL_CONSTRUCTOR_P(fn) && !base_init_expr) emit_base_init(current_class_type, 0);
}

// Warns once in a run, whichever template comes first; later calls return at once.
void warn_if_unknown_interface(tree decl) {
  static bool already_warned = false;
  if (already_warned) return;
  already_warned = true;
  if (flag_alt_external_templates) {
    // Reported where the innermost instantiation in progress is.
    if (tinst_level *til = current_tinst_level) {
      // cp_warning reports at the current position, so the position is moved to the instantiation
      // for this one message and then restored for the rest of the parse.
      const int old_lineno = lineno;
      const char *old_filename = input_filename;
      lineno = til->line;
      input_filename = til->file;
      cp_warning("template `%#D' instantiated in file without #pragma interface", decl);
      lineno = old_lineno;
      input_filename = old_filename;
    } else {
      cp_warning_at("template `%#D' instantiated in file without #pragma interface", decl);
    }
  } else {
    cp_warning_at("template `%#D' defined in file without #pragma interface", decl);
  }
}

tree get_namespace_id() { return current_namespace ? TREE_PURPOSE(current_namespace) : nullptr; }

// Inside namespace N the name x becomes `__ns_N_x`. Outside a namespace, or without a name, the
// argument comes back unchanged.
tree current_namespace_id(tree name) {
  tree ns = get_namespace_id();
  if (!ns || !name) return name;
  std::string text = std::string("__ns_") + IDENTIFIER_POINTER(ns) + "_" + IDENTIFIER_POINTER(name);
  return get_identifier(text.c_str());
}

void do_namespace_alias(tree, tree) {}

// Enters the named declaration in the current scope. A qualified name is resolved first and may
// come to nothing, hence the second test; if it yields a list, its declarations are entered one by
// one.
void do_toplevel_using_decl(tree decl) {
  if (!decl || decl == error_mark_node) return;
  if (TREE_CODE(decl) == SCOPE_REF) decl = resolve_scope_to_name(nullptr, decl);
  if (!decl || decl == error_mark_node) return;
  if (TREE_CODE(decl) == TREE_LIST) {
    for (; decl; decl = TREE_CHAIN(decl)) pushdecl(TREE_VALUE(decl));
  } else {
    pushdecl(decl);
  }
}

tree do_class_using_decl(tree) { return nullptr; }

void do_using_directive(tree) {}

}  // namespace compiler
