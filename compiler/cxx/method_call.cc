// Calls of member functions and of overloaded non-member functions: the
// functions of the name are found, rated and the best one chosen; every
// failure of the resolution is reported here; access, constness and the
// choice between a direct and a virtual call are settled, the arguments
// converted and the call node made. Every constructor and destructor call
// of the front end comes through build_method_call.
#include <cstring>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/template.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

// A declaration without a language-specific part has no overload link, so it ends the chain here.
// The loops over overloads can therefore start from any declaration and stop at null.
tree next_fn(tree fn) { return DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE; }

// Null is accepted and gives false. The language-specific part is tested because the class flags
// that callers read straight afterwards, such as TYPE_OVERLOADS_CALL_EXPR, need a real class type;
// an aggregate code without that part is refused.
bool class_type_p(tree t) { return t && IS_AGGR_TYPE_CODE(TREE_CODE(t)) && TYPE_LANG_SPECIFIC(t) && IS_AGGR_TYPE(t); }

// A destructor heads the constructor slot: its assembler name has '.'
// and '_' as second and third characters.
bool destructor_p(tree fn) {
  tree asm_name = DECL_ASSEMBLER_NAME(fn);
  if (!asm_name) return false;
  const char *s = IDENTIFIER_POINTER(asm_name);
  // The tests run left to right, so a short name is not read past its end: for "f" the second
  // character is the terminating zero and the test stops there. A name such as "_._3Foo" passes.
  return s[0] && s[1] == '.' && s[2] == '_';
}

// The object of a call written without one: the indirection of a cast
// of the error node.
bool static_context_instance_p(tree instance) {
  // Null gives false here, so build_method_call tests for a missing instance separately before it
  // treats the two cases alike as a static context.
  if (!instance || TREE_CODE(instance) != INDIRECT_REF) return false;
  tree op = TREE_OPERAND(instance, 0);
  return (TREE_CODE(op) == NOP_EXPR || TREE_CODE(op) == CONVERT_EXPR) && TREE_OPERAND(op, 0) == error_mark_node;
}

// One entry more than asked for is allocated, so costs[0] can be read even when n is 0. The memory
// comes from the obstack and is not released by the candidate that points to it.
harshness *new_costs(int n) {
  auto *costs = reinterpret_cast<harshness *>(oballoc(static_cast<int>(sizeof(harshness)) * (n + 1)));
  for (int i = 0; i <= n; i++) costs[i] = harshness{0, 0, 0};
  return costs;
}

// How a member call reaches its function.
enum class dispatch { not_needed, maybe, known, needed };

tree to_void(tree expr) { return build1(CONVERT_EXPR, void_type_node, expr); }

// The text recorded in the cross-reference file for a called name.
void xref_called_name(tree name) {
  if (!flag_orv_xref) return;
  // A qualified name is recorded by its last part. Conversion operators have no operator symbol to
  // print, so they take the plain identifier path below.
  if (TREE_CODE(name) == SCOPE_REF) name = TREE_OPERAND(name, 1);
  if (TREE_CODE(name) != IDENTIFIER_NODE) return;
  if (IDENTIFIER_OPNAME_P(name) && !IDENTIFIER_TYPENAME_P(name)) {
    std::string text = std::string("operator ") + operator_name_string(name);
    Orv_xref_call(current_function_decl, text.c_str());
  } else {
    Orv_xref_call(current_function_decl, IDENTIFIER_POINTER(name));
  }
}

tree call_destructor_by_name(tree instance, tree name, tree parms) {
  if (parms) error("destructors take no parameters");
  tree t = TREE_TYPE(instance);
  if (TREE_CODE(t) == REFERENCE_TYPE) t = TREE_TYPE(t);
  tree x = TREE_OPERAND(name, 0);
  // Two spellings are accepted: the class's own name, or any name whose type value is the type of
  // the object, as with a typedef. The second test also lets a non-class type through when the
  // name denotes it.
  if (!(class_type_p(t) && constructor_name(t) == x) && get_type_value(x) != t) {
    cp_error("destructor name `~%D' does not match type `%T' of expression", x, t);
    return to_void(instance);
  }
  // With no destructor to run, the object expression is still kept as a void expression, so its
  // side effects happen.
  if (!TYPE_HAS_DESTRUCTOR(t)) return to_void(instance);
  return build_delete(build_pointer_type(t), build_unary_op(ADDR_EXPR, instance, 0), integer_two_node,
                      LK_NORMAL | LK_NO_USER_CONV, 0);
}

// The class of a call without an object: a member type of the current
// class, the class of a scope reference or base path, a type name.
tree class_without_instance(tree &name, tree basetype_path) {
  // The order of the tests decides which class wins: a member type of the current class comes
  // before the base path, and the path before an ordinary type name. Failure is reported here and
  // returned as error_mark_node, so the caller adds no message.
  if (TREE_CODE(name) == IDENTIFIER_NODE && current_class_type) {
    tree tag = purpose_member(name, CLASSTYPE_TAGS(current_class_type));
    if (tag) return TREE_VALUE(tag);
  }
  if (TREE_CODE(name) == SCOPE_REF) {
    if (!is_aggr_typedef(TREE_OPERAND(name, 0), 1)) return error_mark_node;
    tree outer = IDENTIFIER_TYPE_VALUE(TREE_OPERAND(name, 0));
    tree tag = purpose_member(TREE_OPERAND(name, 1), CLASSTYPE_TAGS(outer));
    if (tag) return TREE_VALUE(tag);
  }
  if (basetype_path) return BINFO_TYPE(basetype_path);
  if (TREE_CODE(name) == IDENTIFIER_NODE && IDENTIFIER_HAS_TYPE_VALUE(name)) {
    tree type = IDENTIFIER_TYPE_VALUE(name);
    // The name is passed by reference and replaced, because the lookup that follows needs the
    // constructor's name and not the name the type was written with. The caller takes its copy for
    // messages after this call.
    name = constructor_name_full(type);
    return type;
  }
  if (TREE_CODE(name) == IDENTIFIER_NODE) {
    tree decl = lookup_name(name, 1);
    if (decl && TREE_CODE(decl) == TYPE_DECL && class_type_p(TREE_TYPE(decl))) {
      tree type = TREE_TYPE(decl);
      name = DECL_NAME(TYPE_NAME(type));
      return type;
    }
  }
  cp_error("no constructor named `%T' in scope", name);
  return error_mark_node;
}

// A temporary holding an rvalue object, so that its address can be taken.
tree rvalue_in_temporary(tree instance, tree basetype) {
  // The caller has already found that the expression is not an lvalue. Just the codes listed here
  // are handled and any other aborts, so a new kind of rvalue expression has to be added here
  // before it can be the object of a call.
  tree_code code = TREE_CODE(instance);
  auto initialised_temp = [&]() {
    tree temp = get_temp_name(basetype, 0);
    if (class_type_p(basetype)) {
      expand_aggr_init(temp, instance, 0, 0);
    } else {
      store_init_value(temp, instance);
      expand_decl_init(temp);
    }
    return temp;
  };
  if (code == NOP_EXPR || code == CONVERT_EXPR || code == CONSTRUCTOR || code == TARGET_EXPR)
    return initialised_temp();
  if (code == CALL_EXPR) {
    // A returned class that needs construction is built by the call directly into its temporary.
    // Other results are copied into a temporary, which is marked addressable because its address
    // is taken next.
    if (TYPE_NEEDS_CONSTRUCTING(basetype)) return build_cplus_new(basetype, instance, 0);
    tree temp = initialised_temp();
    mark_addressable(temp);
    return temp;
  }
  my_friendly_abort(125);
}

}  // namespace

// Answers 1 just when the class overloads the method call operator and the code being compiled
// belongs to a class that is neither it nor derived from it. Outside any class the answer is 0.
int may_be_remote(tree parent) {
  if (!class_type_p(parent) || !TYPE_OVERLOADS_METHOD_CALL_EXPR(parent)) return 0;
  if (!current_class_type || current_class_type == parent) return 0;
  return get_base_distance(parent, current_class_type, 0, nullptr) < 0 ? 1 : 0;
}

tree build_vfield_ref(tree datum, tree type) {
  if (datum == error_mark_node) return error_mark_node;
  // The flag is global, so it is put back before returning; the error return above comes before
  // the change and has nothing to restore. While it is set, the object is taken to be non-null.
  int saved = flag_assume_nonnull_objects;
  flag_assume_nonnull_objects = 1;
  if (TREE_CODE(TREE_TYPE(datum)) == REFERENCE_TYPE) datum = convert_from_reference(datum);
  tree rval;
  // A plain COMPONENT_REF assumes the field lies at a fixed place in the object. With virtual
  // bases that need not hold, so the field is looked up by name and build_component_ref finds the
  // path to it.
  if (!TYPE_USES_VIRTUAL_BASECLASSES(type))
    rval = build(COMPONENT_REF, TREE_TYPE(TYPE_VFIELD(type)), datum, TYPE_VFIELD(type));
  else
    rval = build_component_ref(datum, DECL_NAME(TYPE_VFIELD(type)), NULL_TREE, 0);
  flag_assume_nonnull_objects = saved;
  return rval;
}

// Tries the name as a data member that can be called. NULL_TREE means that it is not one and the
// caller should go on to the member functions; any other result, error_mark_node included, is
// final and is returned as it is.
tree build_field_call(tree basetype_path, tree instance_ptr, tree name, tree parms) {
  if (TREE_CODE(name) != IDENTIFIER_NODE) return NULL_TREE;
  // For the current object the binding of the name in class scope is used directly, without a
  // search through the bases. A binding that is not a field, such as a member function, gives
  // NULL_TREE.
  if (instance_ptr == current_class_decl) {
    tree field = IDENTIFIER_CLASS_VALUE(name);
    if (!field) {
      cp_error("`this' has no member named `%D'", name);
      return error_mark_node;
    }
    if (TREE_CODE(field) != FIELD_DECL) return NULL_TREE;
    tree ftype = TREE_TYPE(field);
    tree member = build_component_ref(C_C_D, field, NULL_TREE, 0);
    if (member == error_mark_node) return error_mark_node;
    if (class_type_p(ftype) && TYPE_OVERLOADS_CALL_EXPR(ftype))
      return build_opfncall(CALL_EXPR, LK_NORMAL, member, parms, NULL_TREE);
    if (TREE_CODE(ftype) == POINTER_TYPE && TREE_CODE(TREE_TYPE(ftype)) == FUNCTION_TYPE)
      return build_function_call(member, parms);
    // The object goes in front of the arguments as a new list node, so the caller's own list is
    // left unchanged.
    if (TREE_CODE(ftype) == POINTER_TYPE && TREE_CODE(TREE_TYPE(ftype)) == METHOD_TYPE)
      return build_function_call(member, tree_cons(NULL_TREE, current_class_decl, parms));
    return NULL_TREE;
  }
  tree field = lookup_field(basetype_path, name, 1, 0);
  if (field == error_mark_node) return error_mark_node;
  if (!field || TREE_CODE(field) != FIELD_DECL) return NULL_TREE;
  tree ftype = TREE_TYPE(field);
  // The reference is removed first, so a field that refers to an object with a call operator is
  // treated like a field holding one.
  if (TREE_CODE(ftype) == REFERENCE_TYPE) ftype = TREE_TYPE(ftype);
  if (class_type_p(ftype) && TYPE_OVERLOADS_CALL_EXPR(ftype)) {
    // The pointer is converted to the class that declares the field before the field is selected
    // by its declaration; an inherited field would otherwise be taken from an object of the wrong
    // type.
    tree object = build_indirect_ref(convert_pointer_to(DECL_FIELD_CONTEXT(field), instance_ptr), nullptr);
    tree member = build_component_ref(object, field, NULL_TREE, 0);
    return build_opfncall(CALL_EXPR, LK_NORMAL, member, parms, NULL_TREE);
  }
  if (TREE_CODE(ftype) == POINTER_TYPE &&
      (TREE_CODE(TREE_TYPE(ftype)) == FUNCTION_TYPE || TREE_CODE(TREE_TYPE(ftype)) == METHOD_TYPE)) {
    tree member = build_component_ref(build_indirect_ref(instance_ptr, nullptr), name, NULL_TREE, LK_REPORT);
    return build_function_call(member, parms);
  }
  if (TREE_CODE(ftype) == METHOD_TYPE) {
    error("invalid call via pointer-to-member function");
    return error_mark_node;
  }
  return NULL_TREE;
}

tree build_method_call(tree instance, tree name, tree parms, tree basetype_path, int flags) {
  if (instance == error_mark_node || name == error_mark_node || parms == error_mark_node ||
      (instance && TREE_TYPE(instance) == error_mark_node))
    return error_mark_node;

  // A two-argument operator delete gives way to a one-argument one.
  if (name == ansi_opname[DL_EXPR] && parms && TREE_CHAIN(parms)) {
    // The second argument is cut off and the lookup tried with reporting off, so a mismatch stays
    // silent. If it succeeds, the call is made again with the caller's flags, the list still cut;
    // if not, the second argument is put back and the normal path runs. For delete(p, size) the
    // trial is delete(p).
    tree second = TREE_CHAIN(parms);
    TREE_CHAIN(parms) = NULL_TREE;
    tree result = build_method_call(instance, name, parms, basetype_path, (flags | LK_SPECULATIVE) & ~LK_REPORT);
    if (result && result != error_mark_node) return build_method_call(instance, name, parms, basetype_path, flags);
    TREE_CHAIN(parms) = second;
  }
  if (name == ansi_opname[VEC_DL_EXPR] && parms && TREE_CHAIN(parms) && instance) {
    // Here no trial is needed, since the class records whether its array delete takes a size. The
    // cut is made in the caller's list and is not undone.
    tree t = TYPE_MAIN_VARIANT(TREE_TYPE(instance));
    if (!class_type_p(t) || !TYPE_VEC_DELETE_TAKES_SIZE(t)) TREE_CHAIN(parms) = NULL_TREE;
  }
  if (TREE_CODE(name) == BIT_NOT_EXPR && instance) return call_destructor_by_name(instance, name, parms);

  xref_called_name(name);
  // Messages print the name as it was written, while name itself may become the constructor's name
  // further down. save_basetype plays the same part for the class.
  tree save_name = name;
  tree basetype;
  tree instance_ptr = NULL_TREE;
  dispatch need_vtbl = dispatch::not_needed;
  // Both forms mean that there is no real object: no data member can be called through it, and a
  // non-static function must later borrow the current object.
  bool static_context = !instance || static_context_instance_p(instance);
  int constp = 0, volatilep = 0;

  if (!instance) {
    basetype = class_without_instance(name, basetype_path);
    if (basetype == error_mark_node) return error_mark_node;
    save_name = name;
  } else if (instance == C_C_D || instance == current_class_decl) {
    basetype = current_class_type;
    // While a constructor or destructor is being compiled, the object's dynamic type is the class
    // itself, so a virtual function can be bound directly. Elsewhere the current object may belong
    // to a derived class, and the choice waits for the function.
    if (TYPE_VIRTUAL_P(basetype) && !(flags & LK_DIRECT))
      need_vtbl = (dtor_label || ctor_label) ? dispatch::known : dispatch::maybe;
    if (IS_SIGNATURE_POINTER(basetype) && name != constructor_name(basetype)) {
      instance_ptr = build_optr_ref(instance);
      basetype = SIGNATURE_TYPE(basetype);
    } else {
      instance_ptr = current_class_decl;
    }
    // A callable data member is tried before the member functions, so when one is found no
    // overload resolution takes place.
    tree result = build_field_call(TYPE_BINFO(current_class_type), instance_ptr, name, parms);
    if (result) return result;
  } else if (TREE_CODE(instance) == RESULT_DECL) {
    basetype = TREE_TYPE(instance);
    if (TYPE_VIRTUAL_P(basetype) && !(flags & LK_DIRECT)) need_vtbl = dispatch::maybe;
    instance_ptr = build1(ADDR_EXPR, build_pointer_type(basetype), instance);
  } else {
    if (TREE_CODE(instance) == CP_OFFSET_REF) instance = resolve_offset_ref(instance);
    if (instance == error_mark_node) return error_mark_node;
    basetype = TREE_TYPE(instance);
    bool by_reference = TREE_CODE(basetype) == REFERENCE_TYPE;
    if (by_reference) basetype = TREE_TYPE(basetype);
    // A call through a signature pointer is a call of a member of its
    // signature; the pointer itself is the object argument.
    if (TREE_CODE(basetype) == RECORD_TYPE && TYPE_LANG_SPECIFIC(basetype) &&
        (IS_SIGNATURE_POINTER(basetype) || IS_SIGNATURE_REFERENCE(basetype)) && name != constructor_name(basetype))
      basetype = SIGNATURE_TYPE(basetype);
    if (!class_type_p(basetype)) {
      if ((flags & LK_REPORT) && basetype != error_mark_node)
        cp_error("request for member `%D' in `%E', which is of non-aggregate type `%T'", name, instance, basetype);
      return error_mark_node;
    }
    if (by_reference) {
      // A reference already holds the address, so it is only given the pointer type. The instance
      // is then turned into the object referred to, which the constness test and the table lookup
      // work on.
      instance_ptr = build1(NOP_EXPR, build_pointer_type(basetype), instance);
      instance = convert_from_reference(instance);
    } else if (IS_SIGNATURE(basetype)) {
      instance_ptr = instance;
    } else if (lvalue_p(instance)) {
      // Some lvalues need their address taken in a special way. A null result means that this is
      // not one of them, and the ordinary address operator is used.
      instance_ptr = unary_complex_lvalue(ADDR_EXPR, instance);
      if (!instance_ptr) instance_ptr = build_unary_op(ADDR_EXPR, instance, 0);
    } else {
      instance = rvalue_in_temporary(instance, basetype);
      instance_ptr = build_unary_op(ADDR_EXPR, instance, 0);
    }
    if (instance_ptr == error_mark_node) return error_mark_node;
    // Main variants are compared, so a difference in const or volatile alone causes no conversion.
    // A signature object is not of pointer type at this point and passes unchanged.
    if (TREE_CODE(TREE_TYPE(instance_ptr)) == POINTER_TYPE &&
        TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(instance_ptr))) != TYPE_MAIN_VARIANT(basetype))
      instance_ptr = convert_pointer_to(basetype, instance_ptr);
    if (!static_context) {
      tree result = build_field_call(basetype_path ? basetype_path : TYPE_BINFO(basetype), instance_ptr, name, parms);
      if (result) return result;
    }
    if (!(flags & LK_DIRECT) && TYPE_VIRTUAL_P(basetype)) {
      // A virtual call uses the object pointer twice, once to reach the table and once as the
      // argument. Without save_expr a call such as f()->g() would evaluate f() twice. The instance
      // is rebuilt from the saved pointer so that both uses share it.
      if (TREE_SIDE_EFFECTS(instance_ptr)) {
        instance_ptr = save_expr(instance_ptr);
        instance = build_indirect_ref(instance_ptr, nullptr);
      } else if (TREE_CODE(TREE_TYPE(instance)) == POINTER_TYPE) {
        instance = build_indirect_ref(instance, nullptr);
      }
      need_vtbl = dispatch::maybe;
    }
  }

  if (!class_type_p(basetype)) {
    if ((flags & LK_REPORT) && basetype != error_mark_node)
      cp_error("request for member `%D' in `%E', which is of non-aggregate type `%T'", name, instance, basetype);
    return error_mark_node;
  }
  tree save_basetype = TYPE_MAIN_VARIANT(basetype);
  if (!TYPE_SIZE(basetype)) {
    cp_error("cannot lookup method in incomplete type `%T'", basetype);
    return error_mark_node;
  }

  // The argument types.
  tree parmtypes = NULL_TREE;
  // Member references among the arguments are resolved and written back into the list, because the
  // rating and the conversion both read it later. A resolved member function is replaced by its
  // address. One bad argument ends the call without a further message.
  for (tree parm = parms; parm; parm = TREE_CHAIN(parm)) {
    tree value = TREE_VALUE(parm);
    if (TREE_CODE(value) == CP_OFFSET_REF) {
      tree resolved = resolve_offset_ref(value);
      if (resolved != error_mark_node && TREE_CODE(TREE_TYPE(resolved)) == METHOD_TYPE)
        resolved = build_unary_op(ADDR_EXPR, resolved, 0);
      TREE_VALUE(parm) = value = resolved;
    }
    if (value == error_mark_node || TREE_TYPE(value) == error_mark_node) return error_mark_node;
    parmtypes = chainon(parmtypes, build_tree_list(NULL_TREE, TREE_TYPE(value)));
  }
  // The types end like a fixed parameter list, so that messages print
  // no ellipsis.
  parmtypes = chainon(parmtypes, void_list_node);

  if (!instance) {
    // With no object given and virtual bases present, the in-charge argument is one, and the flag
    // keeps it from being added twice. For arguments (5) the list becomes (1, 5), and with the
    // null object in front (0, 1, 5).
    if (TYPE_USES_VIRTUAL_BASECLASSES(basetype) && !(flags & LK_IN_CHARGE_ADDED)) {
      parms = tree_cons(NULL_TREE, integer_one_node, parms);
      parmtypes = tree_cons(NULL_TREE, integer_type_node, parmtypes);
      flags |= LK_IN_CHARGE_ADDED;
    }
    // A null pointer of the class's pointer type stands for the missing object, so rating can
    // proceed as usual. A fresh node is made because its type is overwritten. The integer_zerop
    // tests below recognise it and leave it unconverted.
    instance_ptr = build_int_2_wide(0, 0);
    TREE_TYPE(instance_ptr) = build_pointer_type(basetype);
  } else {
    constp = TREE_READONLY(instance);
    volatilep = TREE_THIS_VOLATILE(instance);
  }
  parms = tree_cons(NULL_TREE, instance_ptr, parms);
  parmtypes = tree_cons(NULL_TREE, TREE_TYPE(instance_ptr), parmtypes);

  const char *name_kind = "method";
  // The name may be that of the class or of one of its bases; both count as a constructor call. If
  // the named class turns out not to be a base, binfo stays null or an error and the name is
  // looked up as an ordinary method.
  bool named_type = TREE_CODE(name) == IDENTIFIER_NODE && IDENTIFIER_HAS_TYPE_VALUE(name) &&
                    class_type_p(IDENTIFIER_TYPE_VALUE(name));
  if (named_type || name == constructor_name(basetype)) {
    tree binfo = NULL_TREE;
    // A base path of the class itself that the caller gave (a base
    // initialiser's, chained to the derived class) is kept: the access of a
    // protected constructor is judged along it.
    if (name == constructor_name(basetype) || IDENTIFIER_TYPE_VALUE(name) == basetype)
      binfo = basetype_path && BINFO_TYPE(basetype_path) == basetype ? basetype_path : TYPE_BINFO(basetype);
    else
      binfo = get_binfo(IDENTIFIER_TYPE_VALUE(name), basetype, 0);
    if (binfo && binfo != error_mark_node) {
      name_kind = "constructor";
      if (TYPE_USES_VIRTUAL_BASECLASSES(BINFO_TYPE(binfo)) && !(flags & LK_IN_CHARGE_ADDED)) {
        // When an object was given, the in-charge argument is zero and goes after the object,
        // which already heads the list: (obj, 5) becomes (obj, 0, 5). The types are changed in
        // step so that messages match the arguments.
        TREE_CHAIN(parms) = tree_cons(NULL_TREE, integer_zero_node, TREE_CHAIN(parms));
        TREE_CHAIN(parmtypes) = tree_cons(NULL_TREE, integer_type_node, TREE_CHAIN(parmtypes));
        flags |= LK_IN_CHARGE_ADDED;
      }
      basetype = BINFO_TYPE(binfo);
      basetype_path = binfo;
      name = constructor_name(basetype);
    }
  }
  if (!basetype_path) basetype_path = TYPE_BINFO(basetype);

  tree baselink = lookup_fnfields(basetype_path, name, flags & LK_REPORT);
  if (baselink == error_mark_node) return error_mark_node;
  tree functions = baselink ? TREE_VALUE(baselink) : NULL_TREE;
  // Without this step the destructor would be counted and rated as one of the constructors.
  if (functions && destructor_p(functions)) functions = next_fn(functions);

  // Pass 1: how many functions compete.
  int ever_seen = 0;
  for (tree fn = functions; fn; fn = next_fn(fn)) ever_seen++;
  tree globals = NULL_TREE;
  if (flags & LK_GLOBAL) {
    globals = lookup_name_nonclass(name);
    // A name that is not overloaded, such as a variable, is dropped here, so it neither adds to
    // the count nor reaches the rating of the globals.
    if (globals && is_overloaded_fn(globals)) ever_seen += count_functions(globals);
    else globals = NULL_TREE;
  }
  if (ever_seen == 0) {
    if ((flags & (LK_SPECULATIVE | LK_REPORT)) == LK_SPECULATIVE) return NULL_TREE;
    if (flags & LK_GLOBAL)
      cp_error("no global or member function `%D(%A)' defined", save_name, parmtypes);
    else
      cp_error("no member function `%T::%D(%A)' defined", save_basetype, save_name, TREE_CHAIN(parmtypes));
    return error_mark_node;
  }

  // Pass 2: rate them.
  int len = list_length(parms);
  // The extra slot holds the terminator, an entry marked HARSH_NO_MATCH. build_overload_call also
  // writes entries 0 and 1 at once, which fits because ever_seen is at least one here.
  std::vector<candidate> candidates(static_cast<size_t>(ever_seen) + 1);
  for (candidate &c : candidates) c = candidate{};
  int n = 0;
  if (globals) {
    tree object;
    tree ptr_type = TREE_TYPE(instance_ptr);
    if (TREE_CODE(ptr_type) == POINTER_TYPE)
      object = build_indirect_ref(instance_ptr, nullptr);
    else if (TREE_CODE(ptr_type) == REFERENCE_TYPE)
      object = convert_from_reference(instance_ptr);
    else
      my_friendly_abort(167);
    // The non-member functions see the object itself as first argument, not a pointer to it. The
    // return value is ignored: what matters is the list of ratings left in the array, which is
    // read up to its terminator. A null member_function later marks the winner as a non-member.
    build_overload_call(name, tree_cons(NULL_TREE, object, TREE_CHAIN(parms)), 0, candidates.data());
    while (n < ever_seen && candidates[n].function && !(candidates[n].total.code & HARSH_NO_MATCH)) {
      candidates[n].member_function = NULL_TREE;
      n++;
    }
  }
  tree seen = NULL_TREE;
  tree last_tried = NULL_TREE;
  // Member functions are rated into the slots after the globals. A function that fails leaves n
  // alone, so the next one overwrites its slot. If none fits, slot 0 still holds the last failed
  // rating, which the mismatch report uses.
  for (tree fn = functions; fn; fn = next_fn(fn)) {
    bool is_static = DECL_LANG_SPECIFIC(fn) && DECL_STATIC_FUNCTION_P(fn);
    if (TREE_CODE(TREE_TYPE(fn)) != METHOD_TYPE && !is_static) continue;
    seen = tree_cons(NULL_TREE, fn, seen);
    last_tried = fn;
    candidate &c = candidates[static_cast<size_t>(n)];
    c = candidate{};
    c.arg_count = len;
    c.costs = new_costs(len);
    if (is_static) {
      // A static member is rated without the object, its ratings placed
      // after an exact one for the object so that they line up with the
      // other candidates'.
      candidate inner{};
      inner.arg_count = len - 1;
      inner.costs = c.costs + 1;
      compute_conversion_costs(fn, TREE_CHAIN(parms), &inner, len - 1);
      c.total = inner.total;
      c.function = inner.function;
      c.first_arg = instance_ptr;
      // A position is counted without the object, so 0 becomes 1 to match the full argument list.
      // Negative values are not positions and are kept as they are.
      c.bad_arg = inner.bad_arg >= 0 ? inner.bad_arg + 1 : inner.bad_arg;
      c.costs[0] = harshness{0, 0, 0};
    } else {
      compute_conversion_costs(fn, parms, &c, len);
    }
    if (c.total.code & HARSH_NO_MATCH) continue;
    // A constructor marked non-converting is left out when the call stands for an implicit
    // conversion. The next test likewise drops functions that fit only through a user-defined
    // conversion when the caller has ruled these out.
    if ((flags & LK_IMPLICIT) && DECL_CONSTRUCTOR_P(fn) && DECL_NONCONVERTING_P(fn)) continue;
    if ((flags & LK_NO_USER_CONV) && (c.total.code & HARSH_USER)) continue;
    c.member_function = fn;
    c.base_path = TREE_PURPOSE(baselink);
    if (c.base_path && TREE_CODE(c.base_path) == TREE_LIST) c.base_path = TREE_VALUE(c.base_path);
    n++;
  }
  if (static_cast<size_t>(n) < candidates.size()) candidates[static_cast<size_t>(n)].total.code = HARSH_NO_MATCH;

  candidate *cp = nullptr;
  if (n == 1) {
    cp = &candidates[0];
  } else if (n > 1) {
    cp = ideal_candidate(save_basetype, candidates.data(), n, parms, len);
    if (!cp) {
      if (flags & LK_REPORT) {
        cp_error("call of overloaded %s `%D(%A)' is ambiguous", name_kind, save_name, TREE_CHAIN(parmtypes));
        print_n_candidates(candidates.data(), n);
      }
      return error_mark_node;
    }
    // This warning needs exactly two candidates, since it names the one that lost beside the
    // synthesized assignment that won.
    if (warn_synth && n == 2 && cp->function && DECL_ARTIFICIAL(cp->function) &&
        name == ansi_assopname[NOP_EXPR]) {
      candidate *other = cp == &candidates[1] ? &candidates[0] : &candidates[1];
      cp_warning("using synthesized `%#D' for copy assignment", cp->function);
      cp_warning_at("  where cfront would use `%#D'", other->function);
    }
  }

  if (!cp) {
    // The flags choose how failure is told. With neither set, the caller gets a silent error node;
    // with LK_SPECULATIVE alone, NULL_TREE, so that it can try something else. Past these two
    // tests n is 0.
    if ((flags & (LK_REPORT | LK_SPECULATIVE)) == 0) return error_mark_node;
    if ((flags & (LK_REPORT | LK_SPECULATIVE)) == LK_SPECULATIVE) return NULL_TREE;
    tree reported = parmtypes;
    // The object's type is left out of the report when the last function tried is static, as such
    // a function takes no object.
    if (last_tried && DECL_LANG_SPECIFIC(last_tried) && DECL_STATIC_FUNCTION_P(last_tried))
      reported = TREE_CHAIN(parmtypes);
    if (!functions) {
      if ((flags & LK_REPORT) && !(flags & LK_SPECULATIVE))
        cp_error("%T has no method named %D", save_basetype, save_name);
      return (flags & LK_SPECULATIVE) ? NULL_TREE : error_mark_node;
    }
    if (flags & LK_SPECULATIVE) return NULL_TREE;
    if (static_context && last_tried && TREE_CODE(TREE_TYPE(last_tried)) == METHOD_TYPE &&
        strcmp(name_kind, "constructor") != 0) {
      cp_error("object missing in call to `%D'", last_tried);
    } else if (list_length(seen) > 1) {
      // With several functions the whole list is printed. With a single one the failed rating in
      // slot 0 can say which argument did not fit.
      tree object_type = TREE_TYPE(TREE_TYPE(instance_ptr));
      cp_error("no matching function for call to `%T::%D (%A)%V'", save_basetype, save_name, TREE_CHAIN(parmtypes),
               object_type);
      print_candidates(seen);
    } else {
      report_type_mismatch(&candidates[0], reported, name_kind);
    }
    return error_mark_node;
  }

  // A non-member function won.
  if (!cp->member_function) {
    tree object_type = TREE_TYPE(TREE_TYPE(instance_ptr));
    // The winner takes the object as an ordinary argument, so the pointer held in the list is
    // retyped as a reference to the object before the normal call is built.
    TREE_VALUE(parms) = build1(NOP_EXPR, build_reference_type(object_type), instance_ptr);
    return build_function_call(cp->function, parms);
  }

  tree function = cp->member_function;
  bool is_constructor = strcmp(name_kind, "constructor") == 0;
  if (!(DECL_LANG_SPECIFIC(function) && DECL_STATIC_FUNCTION_P(function)) && cp->first_arg)
    TREE_VALUE(parms) = cp->first_arg;
  // Constructors are exempt, because they must be able to fill a const object. A static member
  // cannot come here either, since its rating for the object was set to zero. With LK_REPORT the
  // message is given and the call is still built.
  if ((cp->costs[0].code & HARSH_CONST_THIS) && !(DECL_LANG_SPECIFIC(function) && DECL_CONSTRUCTOR_P(function))) {
    if (!(flags & LK_REPORT)) return error_mark_node;
    cp_error_at("non-const member function `%D'", function);
    error("called for const object at this point in file");
  }

  if (flags & LK_ACCESS) {
    // Access is judged along the path by which the function was found, not just by its own
    // declaration. A public function reached through a private base is therefore refused too, and
    // the message tells the two cases apart.
    int access = compute_access(cp->base_path, function);
    if (access == access_private) {
      if (flags & LK_REPORT) {
        cp_error_at("%s `%+#D' is %s", name_kind, function,
                    TREE_PRIVATE(function) ? "private" : "from private base class");
        error("within this context");
      }
      return error_mark_node;
    }
    if (access == access_protected) {
      if (flags & LK_REPORT) {
        cp_error_at("%s `%+#D' %s", name_kind, function,
                    TREE_PROTECTED(function) ? "is protected" : "has protected accessibility");
        error("within this context");
      }
      return error_mark_node;
    }
  }

  // This concerns an unqualified call on the current object. LK_DIRECT is excluded because a
  // direct call names the function to run and does not go through the table.
  if (DECL_LANG_SPECIFIC(function) && DECL_ABSTRACT_VIRTUAL_P(function) && instance == C_C_D &&
      current_function_decl && DECL_LANG_SPECIFIC(current_function_decl) &&
      DECL_CONSTRUCTOR_P(current_function_decl) && !(flags & LK_DIRECT))
    cp_error("abstract virtual `%#D' called from constructor", function);

  if (IS_SIGNATURE(basetype)) {
    if (static_context) {
      cp_error("cannot call signature member function `%T::%D' without signature pointer/reference", basetype,
               save_name);
      return error_mark_node;
    }
    return build_signature_method_call(basetype, instance, function, parms);
  }

  if (DECL_LANG_SPECIFIC(function) && DECL_MAIN_VARIANT(function)) function = DECL_MAIN_VARIANT(function);
  assemble_external(function);
  // A function supplied by the compiler may have no body yet. It is made now, while a function is
  // being compiled, so that the call can be inlined.
  if (DECL_ARTIFICIAL(function) && !DECL_INITIAL(function) && !flag_no_inline && current_function_decl)
    synthesize_method(function);
  if (pedantic && DECL_LANG_SPECIFIC(function) && DECL_THIS_INLINE(function) && !DECL_ARTIFICIAL(function) &&
      !DECL_INITIAL(function) && !DECL_PENDING_INLINE_INFO(function))
    cp_warning("inline function `%#D' called before definition", function);

  tree fntype = TREE_TYPE(function);
  if (need_vtbl == dispatch::maybe) {
    // Now that the function is known the choice can be made. For a virtual f, a call on a declared
    // object t.f() has a fixed type and becomes known, while p->f() through a pointer becomes
    // needed. A function without a table index is called directly in both cases.
    int fixed_type = resolves_to_fixed_type_p(instance, nullptr);
    if (flag_all_virtual == 1 && DECL_VINDEX(function) && may_be_remote(basetype))
      need_vtbl = dispatch::needed;
    else if (DECL_VINDEX(function))
      need_vtbl = fixed_type ? dispatch::known : dispatch::needed;
    else
      need_vtbl = dispatch::not_needed;
  } else if (need_vtbl == dispatch::known && !DECL_VINDEX(function)) {
    need_vtbl = dispatch::not_needed;
  }

  if (TREE_CODE(fntype) == METHOD_TYPE && static_context && !is_constructor) {
    // A non-static member called without an object, as in Base::f(), uses the current object,
    // provided that the function's class is the current class or one of its bases. Constructors
    // skip this and keep their null object.
    if (!current_class_decl) {
      cp_error("cannot call member function `%D' without object", function);
      return error_mark_node;
    }
    instance_ptr = current_class_decl;
    instance = C_C_D;
    tree context = DECL_CLASS_CONTEXT(function);
    if (context && current_class_type != context) {
      tree binfo = get_binfo(context, current_class_type, 1);
      if (!binfo || binfo == error_mark_node) {
        error_not_base_type(function, current_class_type);
        return error_mark_node;
      }
    }
    TREE_VALUE(parms) = instance_ptr;
  }

  tree value_type = TREE_TYPE(fntype) ? TREE_TYPE(fntype) : void_type_node;
  // The caller of a function must know the size of what it returns, so an incomplete result type
  // makes the call fail. Void is let through.
  if (TREE_CODE(value_type) != VOID_TYPE && !TYPE_SIZE(value_type)) {
    if (flags & LK_REPORT) incomplete_type_error(NULL_TREE, value_type);
    return error_mark_node;
  }

  if (DECL_LANG_SPECIFIC(function) && DECL_STATIC_FUNCTION_P(function)) {
    // The object is dropped from the arguments, since the parameter types of a static member have
    // no entry for it.
    parms = convert_arguments(NULL_TREE, TYPE_ARG_TYPES(fntype), TREE_CHAIN(parms), function, LK_NORMAL);
  } else {
    // The pointer is read back from the list because the steps above may have replaced it, by the
    // rated first argument or by the current object. The first parameter type belongs to the
    // object and is skipped.
    instance_ptr = TREE_VALUE(parms);
    tree rest_types = TREE_CHAIN(TYPE_ARG_TYPES(fntype));
    tree context = DECL_CLASS_CONTEXT(function) ? DECL_CLASS_CONTEXT(function) : DECL_CONTEXT(function);
    tree converted_rest;
    // The function is virtual but called directly, and it comes from another class than the
    // object's. The pointer must then be moved to the declaring class here, because no table
    // lookup will adjust it.
    if (need_vtbl == dispatch::known && context != basetype && TYPE_USES_COMPLEX_INHERITANCE(basetype)) {
      instance_ptr = convert_pointer_to(context, instance_ptr);
      instance = build_indirect_ref(instance_ptr, nullptr);
      converted_rest = convert_arguments(NULL_TREE, rest_types, TREE_CHAIN(parms), function,
                                         is_constructor ? flags : LK_NORMAL);
    } else {
      tree parent = (flags & LK_DIRECT) ? basetype : (context ? context : basetype);
      // A null object has no base part to move to, and a union has no bases, so both are left
      // alone. Otherwise the pointer first goes along the real base path, then takes the object's
      // own const and volatile.
      if (!integer_zerop(instance_ptr) && TREE_CODE(parent) != UNION_TYPE) {
        tree object_class = TREE_TYPE(TREE_TYPE(instance_ptr));
        tree binfo = get_binfo(parent, TYPE_MAIN_VARIANT(object_class), 0);
        if (binfo && binfo != error_mark_node) instance_ptr = convert_pointer_to_real(binfo, instance_ptr);
        if (instance_ptr != error_mark_node)
          instance_ptr = convert_pointer_to(cp_build_type_variant(parent, constp, volatilep), instance_ptr);
      }
      if (instance_ptr == error_mark_node) return error_mark_node;
      // A conditional pointer would be evaluated again each time the instance is used, so it is
      // saved and the instance rebuilt from the saved value.
      if (TREE_CODE(instance_ptr) == COND_EXPR) {
        instance_ptr = save_expr(instance_ptr);
        instance = build_indirect_ref(instance_ptr, nullptr);
      } else if (TREE_CODE(instance_ptr) == NOP_EXPR && TREE_CODE(TREE_OPERAND(instance_ptr, 0)) == ADDR_EXPR &&
                 TREE_OPERAND(TREE_OPERAND(instance_ptr, 0), 0) == instance) {
        // The address of the object itself: the object stays.
      } else if (!integer_zerop(instance_ptr)) {
        instance = build_indirect_ref(instance_ptr, nullptr);
      }
      converted_rest = convert_arguments(NULL_TREE, rest_types, TREE_CHAIN(parms), function, LK_NORMAL);
    }
    parms = converted_rest == error_mark_node ? error_mark_node : tree_cons(NULL_TREE, instance_ptr, converted_rest);
  }
  if (parms == error_mark_node || (parms && TREE_VALUE(parms) == error_mark_node) ||
      (parms && TREE_CHAIN(parms) && TREE_VALUE(TREE_CHAIN(parms)) == error_mark_node))
    return error_mark_node;

  tree callee = function;
  if (need_vtbl == dispatch::needed) {
    // The address of the object argument is passed, so the table lookup can replace the pointer
    // that the function receives. It must run before the list goes into the call node. The entry
    // is then given the function's own type, which the call relies on.
    callee = build_vfn_ref(&TREE_VALUE(parms), instance, DECL_VINDEX(function));
    if (callee == error_mark_node) return error_mark_node;
    TREE_TYPE(callee) = build_pointer_type(fntype);
  }
  if (TREE_CODE(callee) == FUNCTION_DECL) {
    if (flag_orv_xref) Orv_xref_call(current_function_decl, IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(callee)));
    // Only a directly named function is marked as used here; a call through the table has no
    // declaration as callee.
    TREE_USED(callee) = 1;
  }
  tree result = build(CALL_EXPR, value_type, default_conversion(callee), parms, NULL_TREE);
  // The mark keeps a call whose value is ignored from being dropped as having no effect.
  TREE_SIDE_EFFECTS(result) = 1;
  TREE_HAS_CONSTRUCTOR(result) = is_constructor ? 1 : 0;
  // A function that returns a reference yields the object referred to, so callers do not see the
  // reference type.
  return convert_from_reference(result);
}

// Works in two ways. Without final_cp it resolves the name and builds the call. With final_cp it
// only rates: the array gets the matching candidates followed by a HARSH_NO_MATCH entry, and the
// chosen function is returned. That array needs one slot more than there are functions, and at
// least two.
tree build_overload_call_real(tree fnname, tree parms, int flags, candidate *final_cp, int buildxxx) {
  if (final_cp) {
    final_cp[0].total = harshness{0, 0, 0};
    final_cp[0].function = NULL_TREE;
    final_cp[1].total.code = HARSH_NO_MATCH;
  }
  auto fail = [&]() {
    // A caller that reads the array instead of the return value must see an empty list, so the
    // first slot is marked as no match.
    if (final_cp) final_cp[0].total.code = HARSH_NO_MATCH;
    return error_mark_node;
  };
  tree parmtypes = NULL_TREE;
  for (tree parm = parms; parm; parm = TREE_CHAIN(parm)) {
    tree t = TREE_TYPE(TREE_VALUE(parm));
    if (t == error_mark_node) return fail();
    if (TREE_CODE(t) == OFFSET_TYPE) {
      TREE_VALUE(parm) = default_conversion(TREE_VALUE(parm));
      t = TREE_TYPE(TREE_VALUE(parm));
    }
    parmtypes = chainon(parmtypes, build_tree_list(NULL_TREE, t));
  }
  parmtypes = chainon(parmtypes, void_list_node);
  int len = list_length(parms);

  tree functions;
  // The functions may come as one declaration, as a list whose purpose is the name, or as a bare
  // name still to be looked up. After this, fnname is the identifier used in messages.
  if (TREE_CODE(fnname) == FUNCTION_DECL) {
    functions = fnname;
    fnname = DECL_NAME(functions);
  } else if (TREE_CODE(fnname) == TREE_LIST) {
    functions = fnname;
    fnname = TREE_PURPOSE(functions);
  } else {
    functions = lookup_name_nonclass(fnname);
  }
  if (!functions) {
    if (flags & LK_SPECULATIVE) return NULL_TREE;
    if (flags & LK_REPORT) error("only member functions apply");
    return fail();
  }

  // One ordinary function has no rival, so the call is built at once and its arguments are checked
  // there. When only rating, the function is returned even if it does not fit; the caller has to
  // look at total.code.
  if (TREE_CODE(functions) == FUNCTION_DECL && !(fnname && IDENTIFIER_OPNAME_P(fnname))) {
    if (DECL_LANG_SPECIFIC(functions) && DECL_MAIN_VARIANT(functions)) functions = DECL_MAIN_VARIANT(functions);
    if (final_cp) {
      final_cp->arg_count = len;
      final_cp->costs = new_costs(len);
      compute_conversion_costs(functions, parms, final_cp, len);
      return functions;
    }
    return build_function_call_real(functions, parms, 1, flags);
  }
  if (TREE_CODE(functions) != FUNCTION_DECL && TREE_CODE(functions) != TREE_LIST) {
    // A variable of the name (a pointer to function): called as it is.
    if (final_cp) return fail();
    return build_function_call_real(functions, parms, buildxxx == 0 ? 1 : 0, flags);
  }
  if (TREE_CODE(functions) == TREE_LIST && TREE_VALUE(functions) == NULL_TREE) {
    if (flags & LK_SPECULATIVE) return NULL_TREE;
    if (flags & LK_REPORT)
      cp_error("function `%D' declared overloaded, but no instances of that function declared", TREE_PURPOSE(functions));
    return fail();
  }

  int length = count_functions(functions);
  std::vector<candidate> own;
  candidate *candidates = final_cp;
  if (!candidates) {
    own.assign(static_cast<size_t>(length) + 1, candidate{});
    candidates = own.data();
  }
  candidate *cp = candidates;
  my_friendly_assert(is_overloaded_fn(functions), 169);
  for (tree outer = get_first_fn(functions); outer; outer = next_fn(outer)) {
    tree function = outer;
    switch (TREE_CODE(function)) {
      case FUNCTION_DECL:
        break;
      case TEMPLATE_DECL: {
        // A function template competes with the instance its arguments
        // deduced from the call give; one whose deduction fails fills the
        // slot for the report and is not kept.
        tree tparms = DECL_TEMPLATE_PARMS(function);
        // One slot is made for each template parameter and filled by the deduction, which returns
        // 0 on success. For a template f(T) called with an int, the single slot becomes int and
        // f(int) is the function that competes.
        std::vector<tree> targs(static_cast<size_t>(TREE_VEC_LENGTH(tparms)));
        int nsubsts = 0;
        tree instance = NULL_TREE;
        if (type_unification(tparms, targs.data(), TYPE_ARG_TYPES(TREE_TYPE(function)), parms, &nsubsts, 0) == 0)
          instance = instantiate_template(function, targs.data());
        if (!instance || TREE_CODE(instance) != FUNCTION_DECL) {
          cp->function = function;
          cp->bad_arg = -4;
          cp->total.code = HARSH_NO_MATCH;
          // The slot is not advanced, so the next function overwrites it; the failure is seen only
          // if nothing after it uses the slot.
          continue;
        }
        function = instance;
        break;
      }
      case CONST_DECL:
        cp_error_at("enumeral value `%D' conflicts with function of same name", function);
        error("at this point in file");
        continue;
      case VAR_DECL:
        if (TREE_STATIC(function))
          cp_error_at("variable `%D' conflicts with function of same name", function);
        else
          cp_error_at("constant field `%D' conflicts with function of same name", function);
        error("at this point in file");
        continue;
      case TYPE_DECL:
        continue;
      default:
        my_friendly_abort(2);
    }
    // The same function can turn up more than once, for instance as a declared function and as a
    // template's instance. Rated twice, it would tie with itself and make the call look ambiguous.
    bool present = false;
    for (candidate *c = candidates; c < cp; c++)
      if (c->function == function) present = true;
    if (present) continue;
    if (DECL_LANG_SPECIFIC(function) && DECL_MAIN_VARIANT(function)) function = DECL_MAIN_VARIANT(function);
    cp->arg_count = len;
    cp->costs = new_costs(len);
    cp->base_path = NULL_TREE;
    cp->member_function = NULL_TREE;
    compute_conversion_costs(function, parms, cp, len);
    // A match moves on to the next slot and marks that as the end straight away, so the list is
    // properly terminated at every step. With length + 1 slots there is room even when every
    // function matches.
    if (!(cp->total.code & HARSH_NO_MATCH)) {
      cp++;
      cp->total.code = HARSH_NO_MATCH;
      cp->function = NULL_TREE;
    }
  }
  int n = static_cast<int>(cp - candidates);
  if (n == 0) {
    if (flags & LK_SPECULATIVE) return NULL_TREE;
    // cp still points at the slot of the last failed rating. Its function is null if no function
    // was rated, and then there is nothing to describe.
    if ((flags & LK_REPORT) && cp->function) report_type_mismatch(cp, parmtypes, "function");
    return fail();
  }
  candidate *best = candidates;
  if (n > 1) {
    best = ideal_candidate(NULL_TREE, candidates, n, parms, len);
    if (!best) {
      if (flags & LK_REPORT) {
        cp_error("call of overloaded `%D' is ambiguous", fnname);
        print_n_candidates(candidates, n);
      }
      // This return does not go through fail, so the ratings stay in the array. build_method_call
      // depends on that: it ranks these candidates again together with the member functions, and
      // one of those may settle the tie.
      return error_mark_node;
    }
  }
  if (final_cp) return best->function;
  // The third argument is the reverse of buildxxx: 1 for build_overload_call, 0 for
  // build_overload_call_maybe.
  return build_function_call_real(best->function, parms, buildxxx == 0 ? 1 : 0, flags);
}

tree build_overload_call(tree fnname, tree parms, int flags, candidate *final_cp) {
  return build_overload_call_real(fnname, parms, flags, final_cp, 0);
}

// Differs from build_overload_call just in the final call of a ranked function or of a variable.
// The rating is the same, and so is the call of a single ordinary function.
tree build_overload_call_maybe(tree fnname, tree parms, int flags, candidate *final_cp) {
  return build_overload_call_real(fnname, parms, flags, final_cp, 1);
}

}  // namespace compiler
