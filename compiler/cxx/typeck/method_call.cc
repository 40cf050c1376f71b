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
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/signature/signature.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

// The object of a call written without one: the indirection of a cast
// of the error node.
bool static_context_instance_p(tree instance) {
  if (!instance || TREE_CODE(instance) != INDIRECT_REF) return false;
  tree op = TREE_OPERAND(instance, 0);
  return (TREE_CODE(op) == NOP_EXPR || TREE_CODE(op) == CONVERT_EXPR) && TREE_OPERAND(op, 0) == error_mark_node;
}

harshness *new_costs(int n) {
  auto *costs = reinterpret_cast<harshness *>(oballoc(static_cast<int>(sizeof(harshness)) * (n + 1)));
  for (int i = 0; i <= n; i++) costs[i] = harshness{0, 0, 0};
  return costs;
}

// How a member call reaches its function.
enum class dispatch { not_needed, maybe, known, needed };

// The text recorded in the cross-reference file for a called name.
void xref_called_name(tree name) {
  if (!flag_orv_xref) return;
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
  if (!(class_type_p(t) && constructor_name(t) == x) && get_type_value(x) != t) {
    cp_error("destructor name `~%D' does not match type `%T' of expression", x, t);
    return to_void(instance);
  }
  if (!TYPE_HAS_DESTRUCTOR(t)) return to_void(instance);
  return build_delete(build_pointer_type(t), build_unary_op(ADDR_EXPR, instance, 0), integer_two_node,
                      LK_NORMAL | LK_NO_USER_CONV, 0);
}

// The class of a call without an object: a member type of the current
// class, the class of a scope reference or base path, a type name.
tree class_without_instance(tree &name, tree basetype_path) {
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
    if (TYPE_NEEDS_CONSTRUCTING(basetype)) return build_cplus_new(basetype, instance, 0);
    tree temp = initialised_temp();
    mark_addressable(temp);
    return temp;
  }
  my_friendly_abort(125);
}

}  // namespace

int may_be_remote(tree parent) {
  if (!class_type_p(parent) || !TYPE_OVERLOADS_METHOD_CALL_EXPR(parent)) return 0;
  if (!current_class_type || current_class_type == parent) return 0;
  return get_base_distance(parent, current_class_type, 0, nullptr) < 0 ? 1 : 0;
}

tree build_vfield_ref(tree datum, tree type) {
  if (datum == error_mark_node) return error_mark_node;
  // A class redefined after errors can have virtual functions but no
  // table pointer.
  if (!TYPE_VFIELD(type)) return error_mark_node;
  int saved = flag_assume_nonnull_objects;
  flag_assume_nonnull_objects = 1;
  if (TREE_CODE(TREE_TYPE(datum)) == REFERENCE_TYPE) datum = convert_from_reference(datum);
  tree rval;
  if (!TYPE_USES_VIRTUAL_BASECLASSES(type))
    rval = build(COMPONENT_REF, TREE_TYPE(TYPE_VFIELD(type)), datum, TYPE_VFIELD(type));
  else
    rval = build_component_ref(datum, DECL_NAME(TYPE_VFIELD(type)), NULL_TREE, 0);
  flag_assume_nonnull_objects = saved;
  return rval;
}

tree build_field_call(tree basetype_path, tree instance_ptr, tree name, tree parms) {
  if (TREE_CODE(name) != IDENTIFIER_NODE) return NULL_TREE;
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
    if (TREE_CODE(ftype) == POINTER_TYPE && TREE_CODE(TREE_TYPE(ftype)) == METHOD_TYPE)
      return build_function_call(member, tree_cons(NULL_TREE, current_class_decl, parms));
    return NULL_TREE;
  }
  tree field = lookup_field(basetype_path, name, 1, 0);
  if (field == error_mark_node) return error_mark_node;
  if (!field || TREE_CODE(field) != FIELD_DECL) return NULL_TREE;
  tree ftype = TREE_TYPE(field);
  if (TREE_CODE(ftype) == REFERENCE_TYPE) ftype = TREE_TYPE(ftype);
  if (class_type_p(ftype) && TYPE_OVERLOADS_CALL_EXPR(ftype)) {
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

namespace {

// One member-function call being resolved: the object and the name as
// written, the class searched, the argument list with the object's
// pointer in front, the candidates rated, and the function chosen.
struct method_call {
  tree instance;
  tree name;
  tree parms;
  tree basetype_path;
  int flags;

  tree save_name = NULL_TREE;  // the name as messages give it
  tree basetype = NULL_TREE;
  tree save_basetype = NULL_TREE;
  tree instance_ptr = NULL_TREE;
  dispatch need_vtbl = dispatch::not_needed;
  bool static_context = false;
  int constp = 0;
  int volatilep = 0;
  tree parmtypes = NULL_TREE;
  const char *name_kind = "method";

  // The functions of the name and their ratings.
  tree baselink = NULL_TREE;
  tree functions = NULL_TREE;
  tree globals = NULL_TREE;
  int ever_seen = 0;
  int len = 0;
  std::vector<candidate> candidates{};
  int n = 0;
  tree seen = NULL_TREE;
  tree last_tried = NULL_TREE;
  candidate *cp = nullptr;

  // The function chosen and its call.
  tree function = NULL_TREE;
  bool is_constructor = false;
  tree fntype = NULL_TREE;
  tree value_type = NULL_TREE;

  // Set by a step that settles the call.
  tree result = NULL_TREE;
  bool settle(tree value) {
    result = value;
    return false;
  }
};

// A two-argument operator delete gives way to a one-argument one; an
// array delete passes the size only to a class that asks for it. False
// when the one-argument form settled the call.
bool adjust_operator_delete(method_call &m) {
  if (m.name == ansi_opname[DL_EXPR] && m.parms && TREE_CHAIN(m.parms)) {
    tree second = TREE_CHAIN(m.parms);
    TREE_CHAIN(m.parms) = NULL_TREE;
    tree result =
        build_method_call(m.instance, m.name, m.parms, m.basetype_path, (m.flags | LK_SPECULATIVE) & ~LK_REPORT);
    if (result && result != error_mark_node)
      return m.settle(build_method_call(m.instance, m.name, m.parms, m.basetype_path, m.flags));
    TREE_CHAIN(m.parms) = second;
  }
  if (m.name == ansi_opname[VEC_DL_EXPR] && m.parms && TREE_CHAIN(m.parms) && m.instance) {
    tree t = TYPE_MAIN_VARIANT(TREE_TYPE(m.instance));
    if (!class_type_p(t) || !TYPE_VEC_DELETE_TAKES_SIZE(t)) TREE_CHAIN(m.parms) = NULL_TREE;
  }
  return true;
}

// The object is `this' (or what it points to): a call through the table
// when the class has one; a member of the name that is a field is called
// as the field.
bool object_of_this(method_call &m) {
  m.basetype = current_class_type;
  if (TYPE_VIRTUAL_P(m.basetype) && !(m.flags & LK_DIRECT))
    m.need_vtbl = (dtor_label || ctor_label) ? dispatch::known : dispatch::maybe;
  if (IS_SIGNATURE_POINTER(m.basetype) && m.name != constructor_name(m.basetype)) {
    m.instance_ptr = build_optr_ref(m.instance);
    m.basetype = SIGNATURE_TYPE(m.basetype);
  } else {
    m.instance_ptr = current_class_decl;
  }
  tree result = build_field_call(TYPE_BINFO(current_class_type), m.instance_ptr, m.name, m.parms);
  if (result) return m.settle(result);
  return true;
}

// The object is an expression: its class, and a pointer to it (an rvalue
// is put in a temporary first).
bool object_of_expression(method_call &m) {
  if (TREE_CODE(m.instance) == CP_OFFSET_REF) m.instance = resolve_offset_ref(m.instance);
  if (m.instance == error_mark_node) return m.settle(error_mark_node);
  m.basetype = TREE_TYPE(m.instance);
  bool by_reference = TREE_CODE(m.basetype) == REFERENCE_TYPE;
  if (by_reference) m.basetype = TREE_TYPE(m.basetype);
  // A call through a signature pointer is a call of a member of its
  // signature; the pointer itself is the object argument.
  if (TREE_CODE(m.basetype) == RECORD_TYPE && TYPE_LANG_SPECIFIC(m.basetype) &&
      (IS_SIGNATURE_POINTER(m.basetype) || IS_SIGNATURE_REFERENCE(m.basetype)) &&
      m.name != constructor_name(m.basetype))
    m.basetype = SIGNATURE_TYPE(m.basetype);
  if (!class_type_p(m.basetype)) {
    if ((m.flags & LK_REPORT) && m.basetype != error_mark_node)
      cp_error("request for member `%D' in `%E', which is of non-aggregate type `%T'", m.name, m.instance,
               m.basetype);
    return m.settle(error_mark_node);
  }
  if (by_reference) {
    m.instance_ptr = build1(NOP_EXPR, build_pointer_type(m.basetype), m.instance);
    m.instance = convert_from_reference(m.instance);
  } else if (IS_SIGNATURE(m.basetype)) {
    m.instance_ptr = m.instance;
  } else if (lvalue_p(m.instance)) {
    m.instance_ptr = unary_complex_lvalue(ADDR_EXPR, m.instance);
    if (!m.instance_ptr) m.instance_ptr = build_unary_op(ADDR_EXPR, m.instance, 0);
  } else {
    m.instance = rvalue_in_temporary(m.instance, m.basetype);
    m.instance_ptr = build_unary_op(ADDR_EXPR, m.instance, 0);
  }
  if (m.instance_ptr == error_mark_node) return m.settle(error_mark_node);
  if (TREE_CODE(TREE_TYPE(m.instance_ptr)) == POINTER_TYPE &&
      TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(m.instance_ptr))) != TYPE_MAIN_VARIANT(m.basetype))
    m.instance_ptr = convert_pointer_to(m.basetype, m.instance_ptr);
  if (!m.static_context) {
    tree result = build_field_call(m.basetype_path ? m.basetype_path : TYPE_BINFO(m.basetype), m.instance_ptr,
                                   m.name, m.parms);
    if (result) return m.settle(result);
  }
  if (!(m.flags & LK_DIRECT) && TYPE_VIRTUAL_P(m.basetype)) {
    if (TREE_SIDE_EFFECTS(m.instance_ptr)) {
      m.instance_ptr = save_expr(m.instance_ptr);
      m.instance = build_indirect_ref(m.instance_ptr, nullptr);
    } else if (TREE_CODE(TREE_TYPE(m.instance)) == POINTER_TYPE) {
      m.instance = build_indirect_ref(m.instance, nullptr);
    }
    m.need_vtbl = dispatch::maybe;
  }
  return true;
}

// The class searched and the object the call is made for (none for a
// call written without one).
bool find_object(method_call &m) {
  if (!m.instance) {
    m.basetype = class_without_instance(m.name, m.basetype_path);
    if (m.basetype == error_mark_node) return m.settle(error_mark_node);
    m.save_name = m.name;
  } else if (m.instance == C_C_D || m.instance == current_class_decl) {
    if (!object_of_this(m)) return false;
  } else if (TREE_CODE(m.instance) == RESULT_DECL) {
    m.basetype = TREE_TYPE(m.instance);
    if (TYPE_VIRTUAL_P(m.basetype) && !(m.flags & LK_DIRECT)) m.need_vtbl = dispatch::maybe;
    m.instance_ptr = build1(ADDR_EXPR, build_pointer_type(m.basetype), m.instance);
  } else {
    if (!object_of_expression(m)) return false;
  }

  if (!class_type_p(m.basetype)) {
    if ((m.flags & LK_REPORT) && m.basetype != error_mark_node)
      cp_error("request for member `%D' in `%E', which is of non-aggregate type `%T'", m.name, m.instance,
               m.basetype);
    return m.settle(error_mark_node);
  }
  m.save_basetype = TYPE_MAIN_VARIANT(m.basetype);
  if (!TYPE_SIZE(m.basetype)) {
    cp_error("cannot lookup method in incomplete type `%T'", m.basetype);
    return m.settle(error_mark_node);
  }
  return true;
}

// The argument types; the object's pointer (a null one without an object)
// goes in front of the arguments and of their types.
bool argument_types(method_call &m) {
  for (tree parm = m.parms; parm; parm = TREE_CHAIN(parm)) {
    tree value = TREE_VALUE(parm);
    if (TREE_CODE(value) == CP_OFFSET_REF) {
      tree resolved = resolve_offset_ref(value);
      if (resolved != error_mark_node && TREE_CODE(TREE_TYPE(resolved)) == METHOD_TYPE)
        resolved = build_unary_op(ADDR_EXPR, resolved, 0);
      TREE_VALUE(parm) = value = resolved;
    }
    if (value == error_mark_node || TREE_TYPE(value) == error_mark_node) return m.settle(error_mark_node);
    m.parmtypes = chainon(m.parmtypes, build_tree_list(NULL_TREE, TREE_TYPE(value)));
  }
  // The types end like a fixed parameter list, so that messages print
  // no ellipsis.
  m.parmtypes = chainon(m.parmtypes, void_list_node);

  if (!m.instance) {
    if (TYPE_USES_VIRTUAL_BASECLASSES(m.basetype) && !(m.flags & LK_IN_CHARGE_ADDED)) {
      m.parms = tree_cons(NULL_TREE, integer_one_node, m.parms);
      m.parmtypes = tree_cons(NULL_TREE, integer_type_node, m.parmtypes);
      m.flags |= LK_IN_CHARGE_ADDED;
    }
    m.instance_ptr = build_int_2_wide(0, 0);
    TREE_TYPE(m.instance_ptr) = build_pointer_type(m.basetype);
  } else {
    m.constp = TREE_READONLY(m.instance);
    m.volatilep = TREE_THIS_VOLATILE(m.instance);
  }
  m.parms = tree_cons(NULL_TREE, m.instance_ptr, m.parms);
  m.parmtypes = tree_cons(NULL_TREE, TREE_TYPE(m.instance_ptr), m.parmtypes);
  return true;
}

// A name of the class or of one of its bases calls a constructor, with
// the in-charge argument a class with virtual bases takes.
void recognize_constructor(method_call &m) {
  bool named_type = TREE_CODE(m.name) == IDENTIFIER_NODE && IDENTIFIER_HAS_TYPE_VALUE(m.name) &&
                    class_type_p(IDENTIFIER_TYPE_VALUE(m.name));
  if (named_type || m.name == constructor_name(m.basetype)) {
    tree binfo = NULL_TREE;
    // A base path of the class itself that the caller gave (a base
    // initialiser's, chained to the derived class) is kept: the access of a
    // protected constructor is judged along it.
    if (m.name == constructor_name(m.basetype) || IDENTIFIER_TYPE_VALUE(m.name) == m.basetype)
      binfo = m.basetype_path && BINFO_TYPE(m.basetype_path) == m.basetype ? m.basetype_path : TYPE_BINFO(m.basetype);
    else
      binfo = get_binfo(IDENTIFIER_TYPE_VALUE(m.name), m.basetype, 0);
    if (binfo && binfo != error_mark_node) {
      m.name_kind = "constructor";
      if (TYPE_USES_VIRTUAL_BASECLASSES(BINFO_TYPE(binfo)) && !(m.flags & LK_IN_CHARGE_ADDED)) {
        TREE_CHAIN(m.parms) = tree_cons(NULL_TREE, integer_zero_node, TREE_CHAIN(m.parms));
        TREE_CHAIN(m.parmtypes) = tree_cons(NULL_TREE, integer_type_node, TREE_CHAIN(m.parmtypes));
        m.flags |= LK_IN_CHARGE_ADDED;
      }
      m.basetype = BINFO_TYPE(binfo);
      m.basetype_path = binfo;
      m.name = constructor_name(m.basetype);
    }
  }
  if (!m.basetype_path) m.basetype_path = TYPE_BINFO(m.basetype);
}

// The member functions of the name (and the global ones a call may also
// reach), and how many compete.
bool find_functions(method_call &m) {
  m.baselink = lookup_fnfields(m.basetype_path, m.name, m.flags & LK_REPORT);
  if (m.baselink == error_mark_node) return m.settle(error_mark_node);
  m.functions = m.baselink ? TREE_VALUE(m.baselink) : NULL_TREE;
  // A destructor heads the constructor slot.
  if (m.functions && destructor_decl_p(m.functions)) m.functions = next_overload(m.functions);

  for (tree fn = m.functions; fn; fn = next_overload(fn)) m.ever_seen++;
  if (m.flags & LK_GLOBAL) {
    m.globals = lookup_name_nonclass(m.name);
    if (m.globals && is_overloaded_fn(m.globals)) m.ever_seen += count_functions(m.globals);
    else m.globals = NULL_TREE;
  }
  if (m.ever_seen == 0) {
    if ((m.flags & (LK_SPECULATIVE | LK_REPORT)) == LK_SPECULATIVE) return m.settle(NULL_TREE);
    if (m.flags & LK_GLOBAL)
      cp_error("no global or member function `%D(%A)' defined", m.save_name, m.parmtypes);
    else
      cp_error("no member function `%T::%D(%A)' defined", m.save_basetype, m.save_name, TREE_CHAIN(m.parmtypes));
    return m.settle(error_mark_node);
  }
  return true;
}

// The global functions rated on the object itself; those that match lead
// the candidates.
void rate_global_functions(method_call &m) {
  if (!m.globals) return;
  tree object;
  tree ptr_type = TREE_TYPE(m.instance_ptr);
  if (TREE_CODE(ptr_type) == POINTER_TYPE)
    object = build_indirect_ref(m.instance_ptr, nullptr);
  else if (TREE_CODE(ptr_type) == REFERENCE_TYPE)
    object = convert_from_reference(m.instance_ptr);
  else
    my_friendly_abort(167);
  build_overload_call(m.name, tree_cons(NULL_TREE, object, TREE_CHAIN(m.parms)), 0, m.candidates.data());
  while (m.n < m.ever_seen && m.candidates[m.n].function && !(m.candidates[m.n].total.code & HARSH_NO_MATCH)) {
    m.candidates[m.n].member_function = NULL_TREE;
    m.n++;
  }
}

// A static member is rated without the object, its ratings placed after
// an exact one for the object so that they line up with the other
// candidates'.
void rate_static_member(method_call &m, candidate &c, tree fn) {
  candidate inner{};
  inner.arg_count = m.len - 1;
  inner.costs = c.costs + 1;
  compute_conversion_costs(fn, TREE_CHAIN(m.parms), &inner, m.len - 1);
  c.total = inner.total;
  c.function = inner.function;
  c.first_arg = m.instance_ptr;
  c.bad_arg = inner.bad_arg >= 0 ? inner.bad_arg + 1 : inner.bad_arg;
  c.costs[0] = harshness{0, 0, 0};
}

// The member functions rated; those that match (and that the call's
// flags allow) join the candidates.
void rate_member_functions(method_call &m) {
  for (tree fn = m.functions; fn; fn = next_overload(fn)) {
    bool is_static = DECL_LANG_SPECIFIC(fn) && DECL_STATIC_FUNCTION_P(fn);
    if (TREE_CODE(TREE_TYPE(fn)) != METHOD_TYPE && !is_static) continue;
    m.seen = tree_cons(NULL_TREE, fn, m.seen);
    m.last_tried = fn;
    candidate &c = m.candidates[static_cast<size_t>(m.n)];
    c = candidate{};
    c.arg_count = m.len;
    c.costs = new_costs(m.len);
    if (is_static)
      rate_static_member(m, c, fn);
    else
      compute_conversion_costs(fn, m.parms, &c, m.len);
    if (c.total.code & HARSH_NO_MATCH) continue;
    if ((m.flags & LK_IMPLICIT) && DECL_CONSTRUCTOR_P(fn) && DECL_NONCONVERTING_P(fn)) continue;
    if ((m.flags & LK_NO_USER_CONV) && (c.total.code & HARSH_USER)) continue;
    c.member_function = fn;
    c.base_path = TREE_PURPOSE(m.baselink);
    if (c.base_path && TREE_CODE(c.base_path) == TREE_LIST) c.base_path = TREE_VALUE(c.base_path);
    m.n++;
  }
  if (static_cast<size_t>(m.n) < m.candidates.size())
    m.candidates[static_cast<size_t>(m.n)].total.code = HARSH_NO_MATCH;
}

// The best candidate, if one is better than the others.
bool choose_candidate(method_call &m) {
  if (m.n == 1) {
    m.cp = &m.candidates[0];
  } else if (m.n > 1) {
    m.cp = ideal_candidate(m.save_basetype, m.candidates.data(), m.n, m.parms, m.len);
    if (!m.cp) {
      if (m.flags & LK_REPORT) {
        cp_error("call of overloaded %s `%D(%A)' is ambiguous", m.name_kind, m.save_name, TREE_CHAIN(m.parmtypes));
        print_n_candidates(m.candidates.data(), m.n);
      }
      return m.settle(error_mark_node);
    }
    if (warn_synth && m.n == 2 && m.cp->function && DECL_ARTIFICIAL(m.cp->function) &&
        m.name == ansi_assopname[NOP_EXPR]) {
      candidate *other = m.cp == &m.candidates[1] ? &m.candidates[0] : &m.candidates[1];
      cp_warning("using synthesized `%#D' for copy assignment", m.cp->function);
      cp_warning_at("  where cfront would use `%#D'", other->function);
    }
  }
  return true;
}

// No candidate matched: reported as the call's flags ask.
tree report_no_match(method_call &m) {
  if ((m.flags & (LK_REPORT | LK_SPECULATIVE)) == 0) return error_mark_node;
  if ((m.flags & (LK_REPORT | LK_SPECULATIVE)) == LK_SPECULATIVE) return NULL_TREE;
  tree reported = m.parmtypes;
  if (m.last_tried && DECL_LANG_SPECIFIC(m.last_tried) && DECL_STATIC_FUNCTION_P(m.last_tried))
    reported = TREE_CHAIN(m.parmtypes);
  if (!m.functions) {
    if ((m.flags & LK_REPORT) && !(m.flags & LK_SPECULATIVE))
      cp_error("%T has no method named %D", m.save_basetype, m.save_name);
    return (m.flags & LK_SPECULATIVE) ? NULL_TREE : error_mark_node;
  }
  if (m.flags & LK_SPECULATIVE) return NULL_TREE;
  if (m.static_context && m.last_tried && TREE_CODE(TREE_TYPE(m.last_tried)) == METHOD_TYPE &&
      strcmp(m.name_kind, "constructor") != 0) {
    cp_error("object missing in call to `%D'", m.last_tried);
  } else if (list_length(m.seen) > 1) {
    tree object_type = TREE_TYPE(TREE_TYPE(m.instance_ptr));
    cp_error("no matching function for call to `%T::%D (%A)%V'", m.save_basetype, m.save_name,
             TREE_CHAIN(m.parmtypes), object_type);
    print_candidates(m.seen);
  } else {
    report_type_mismatch(&m.candidates[0], reported, m.name_kind);
  }
  return error_mark_node;
}

// A non-member function won: it takes the object itself as its first
// argument.
tree call_non_member(method_call &m) {
  tree object_type = TREE_TYPE(TREE_TYPE(m.instance_ptr));
  TREE_VALUE(m.parms) = build1(NOP_EXPR, build_reference_type(object_type), m.instance_ptr);
  return build_function_call(m.cp->function, m.parms);
}

// The member function chosen; a non-const one is refused for a const
// object.
bool take_chosen_function(method_call &m) {
  m.function = m.cp->member_function;
  m.is_constructor = strcmp(m.name_kind, "constructor") == 0;
  if (!(DECL_LANG_SPECIFIC(m.function) && DECL_STATIC_FUNCTION_P(m.function)) && m.cp->first_arg)
    TREE_VALUE(m.parms) = m.cp->first_arg;
  if ((m.cp->costs[0].code & HARSH_CONST_THIS) &&
      !(DECL_LANG_SPECIFIC(m.function) && DECL_CONSTRUCTOR_P(m.function))) {
    if (!(m.flags & LK_REPORT)) return m.settle(error_mark_node);
    cp_error_at("non-const member function `%D'", m.function);
    error("called for const object at this point in file");
  }
  return true;
}

// A private or protected function is refused where the call is.
bool check_access(method_call &m) {
  if (!(m.flags & LK_ACCESS)) return true;
  int access = compute_access(m.cp->base_path, m.function);
  if (access == access_private) {
    if (m.flags & LK_REPORT) {
      cp_error_at("%s `%+#D' is %s", m.name_kind, m.function,
                  TREE_PRIVATE(m.function) ? "private" : "from private base class");
      error("within this context");
    }
    return m.settle(error_mark_node);
  }
  if (access == access_protected) {
    if (m.flags & LK_REPORT) {
      cp_error_at("%s `%+#D' %s", m.name_kind, m.function,
                  TREE_PROTECTED(m.function) ? "is protected" : "has protected accessibility");
      error("within this context");
    }
    return m.settle(error_mark_node);
  }
  return true;
}

// A pure virtual function called from a constructor; a signature's
// member called through its signature pointer.
bool check_kind_of_call(method_call &m) {
  if (DECL_LANG_SPECIFIC(m.function) && DECL_ABSTRACT_VIRTUAL_P(m.function) && m.instance == C_C_D &&
      current_function_decl && DECL_LANG_SPECIFIC(current_function_decl) &&
      DECL_CONSTRUCTOR_P(current_function_decl) && !(m.flags & LK_DIRECT))
    cp_error("abstract virtual `%#D' called from constructor", m.function);

  if (IS_SIGNATURE(m.basetype)) {
    if (m.static_context) {
      cp_error("cannot call signature member function `%T::%D' without signature pointer/reference", m.basetype,
               m.save_name);
      return m.settle(error_mark_node);
    }
    return m.settle(build_signature_method_call(m.basetype, m.instance, m.function, m.parms));
  }
  return true;
}

// The function is used: an implicit member is made, a call of an inline
// function before its definition noted.
void use_function(method_call &m) {
  if (DECL_LANG_SPECIFIC(m.function) && DECL_MAIN_VARIANT(m.function)) m.function = DECL_MAIN_VARIANT(m.function);
  assemble_external(m.function);
  if (DECL_ARTIFICIAL(m.function) && !DECL_INITIAL(m.function) && !flag_no_inline && current_function_decl)
    synthesize_method(m.function);
  if (pedantic && DECL_LANG_SPECIFIC(m.function) && DECL_THIS_INLINE(m.function) && !DECL_ARTIFICIAL(m.function) &&
      !DECL_INITIAL(m.function) && !DECL_PENDING_INLINE_INFO(m.function))
    cp_warning("inline function `%#D' called before definition", m.function);
}

// Whether the call goes through the table, now that the function is known.
void choose_dispatch(method_call &m) {
  m.fntype = TREE_TYPE(m.function);
  if (m.need_vtbl == dispatch::maybe) {
    int fixed_type = resolves_to_fixed_type_p(m.instance, nullptr);
    if (flag_all_virtual == 1 && DECL_VINDEX(m.function) && may_be_remote(m.basetype))
      m.need_vtbl = dispatch::needed;
    else if (DECL_VINDEX(m.function))
      m.need_vtbl = fixed_type ? dispatch::known : dispatch::needed;
    else
      m.need_vtbl = dispatch::not_needed;
  } else if (m.need_vtbl == dispatch::known && !DECL_VINDEX(m.function)) {
    m.need_vtbl = dispatch::not_needed;
  }
}

// A member function called without an object is called for `this', which
// must reach its class.
bool supply_this(method_call &m) {
  if (!(TREE_CODE(m.fntype) == METHOD_TYPE && m.static_context && !m.is_constructor)) return true;
  if (!current_class_decl) {
    cp_error("cannot call member function `%D' without object", m.function);
    return m.settle(error_mark_node);
  }
  m.instance_ptr = current_class_decl;
  m.instance = C_C_D;
  tree context = DECL_CLASS_CONTEXT(m.function);
  if (context && current_class_type != context) {
    tree binfo = get_binfo(context, current_class_type, 1);
    if (!binfo || binfo == error_mark_node) {
      error_not_base_type(m.function, current_class_type);
      return m.settle(error_mark_node);
    }
  }
  TREE_VALUE(m.parms) = m.instance_ptr;
  return true;
}

// The type the call returns, which must be complete.
bool check_value_type(method_call &m) {
  m.value_type = TREE_TYPE(m.fntype) ? TREE_TYPE(m.fntype) : void_type_node;
  if (TREE_CODE(m.value_type) != VOID_TYPE && !TYPE_SIZE(m.value_type)) {
    if (m.flags & LK_REPORT) incomplete_type_error(NULL_TREE, m.value_type);
    return m.settle(error_mark_node);
  }
  return true;
}

// The object's pointer converted to the class that declares the function
// and the other arguments to the parameter types; the converted list, or
// the error node.
tree convert_member_arguments(method_call &m) {
  m.instance_ptr = TREE_VALUE(m.parms);
  tree rest_types = TREE_CHAIN(TYPE_ARG_TYPES(m.fntype));
  tree context = DECL_CLASS_CONTEXT(m.function) ? DECL_CLASS_CONTEXT(m.function) : DECL_CONTEXT(m.function);
  // A call through the table starts from the base whose table holds the
  // function's slot (its recorded context), which for an override of a
  // function of a second base is that base, not the overriding class.
  if (m.need_vtbl == dispatch::needed && DECL_CONTEXT(m.function)) context = DECL_CONTEXT(m.function);
  tree converted_rest;
  if (m.need_vtbl == dispatch::known && context != m.basetype && TYPE_USES_COMPLEX_INHERITANCE(m.basetype)) {
    m.instance_ptr = convert_pointer_to(context, m.instance_ptr);
    m.instance = build_indirect_ref(m.instance_ptr, nullptr);
    converted_rest = convert_arguments(NULL_TREE, rest_types, TREE_CHAIN(m.parms), m.function,
                                       m.is_constructor ? m.flags : LK_NORMAL);
  } else {
    // A qualified call (LK_DIRECT) converts the object like any other:
    // the function's own class may be a second or virtual base of the
    // class the qualifier named.
    tree parent = context ? context : m.basetype;
    if (!integer_zerop(m.instance_ptr) && TREE_CODE(parent) != UNION_TYPE) {
      tree object_class = TREE_TYPE(TREE_TYPE(m.instance_ptr));
      tree binfo = get_binfo(parent, TYPE_MAIN_VARIANT(object_class), 0);
      if (binfo && binfo != error_mark_node) m.instance_ptr = convert_pointer_to_real(binfo, m.instance_ptr);
      if (m.instance_ptr != error_mark_node)
        m.instance_ptr = convert_pointer_to(cp_build_type_variant(parent, m.constp, m.volatilep), m.instance_ptr);
    }
    if (m.instance_ptr == error_mark_node) return error_mark_node;
    if (TREE_CODE(m.instance_ptr) == COND_EXPR) {
      m.instance_ptr = save_expr(m.instance_ptr);
      m.instance = build_indirect_ref(m.instance_ptr, nullptr);
    } else if (TREE_CODE(m.instance_ptr) == NOP_EXPR && TREE_CODE(TREE_OPERAND(m.instance_ptr, 0)) == ADDR_EXPR &&
               TREE_OPERAND(TREE_OPERAND(m.instance_ptr, 0), 0) == m.instance) {
      // The address of the object itself: the object stays.
    } else if (!integer_zerop(m.instance_ptr)) {
      m.instance = build_indirect_ref(m.instance_ptr, nullptr);
    }
    converted_rest = convert_arguments(NULL_TREE, rest_types, TREE_CHAIN(m.parms), m.function, LK_NORMAL);
  }
  return converted_rest == error_mark_node ? error_mark_node : tree_cons(NULL_TREE, m.instance_ptr, converted_rest);
}

// The arguments converted (a static member drops the object's pointer).
bool convert_call_arguments(method_call &m) {
  if (DECL_LANG_SPECIFIC(m.function) && DECL_STATIC_FUNCTION_P(m.function))
    m.parms = convert_arguments(NULL_TREE, TYPE_ARG_TYPES(m.fntype), TREE_CHAIN(m.parms), m.function, LK_NORMAL);
  else
    m.parms = convert_member_arguments(m);
  if (m.parms == error_mark_node || (m.parms && TREE_VALUE(m.parms) == error_mark_node) ||
      (m.parms && TREE_CHAIN(m.parms) && TREE_VALUE(TREE_CHAIN(m.parms)) == error_mark_node))
    return m.settle(error_mark_node);
  return true;
}

// A class whose only table pointer is a virtual base's (it adds no
// virtual function of its own) is called through that base: the
// overrider's entry is in the base's table, at the index the function
// took from the base, and the entry's offset adjusts from the base.
void reach_table_holder(method_call &m) {
  tree object_type = TREE_TYPE(m.instance);
  if (TREE_CODE(object_type) == REFERENCE_TYPE) object_type = TREE_TYPE(object_type);
  tree holder = DECL_CONTEXT(m.function);
  if (!IS_AGGR_TYPE(object_type) || TYPE_VFIELD(object_type) || !holder || !IS_AGGR_TYPE(holder) ||
      !TYPE_VFIELD(holder) || TYPE_MAIN_VARIANT(holder) == TYPE_MAIN_VARIANT(object_type))
    return;
  tree holder_ptr = save_expr(convert_pointer_to(holder, TREE_VALUE(m.parms)));
  TREE_VALUE(m.parms) = holder_ptr;
  m.instance = build_indirect_ref(holder_ptr, nullptr);
}

// The call node, through the table or of the function itself.
tree build_call(method_call &m) {
  tree callee = m.function;
  if (m.need_vtbl == dispatch::needed) {
    reach_table_holder(m);
    callee = build_vfn_ref(&TREE_VALUE(m.parms), m.instance, DECL_VINDEX(m.function));
    if (callee == error_mark_node) return error_mark_node;
    TREE_TYPE(callee) = build_pointer_type(m.fntype);
  }
  if (TREE_CODE(callee) == FUNCTION_DECL) {
    if (flag_orv_xref) Orv_xref_call(current_function_decl, IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(callee)));
    TREE_USED(callee) = 1;
  }
  tree result = build(CALL_EXPR, m.value_type, default_conversion(callee), m.parms, NULL_TREE);
  TREE_SIDE_EFFECTS(result) = 1;
  TREE_HAS_CONSTRUCTOR(result) = m.is_constructor ? 1 : 0;
  return convert_from_reference(result);
}

}  // namespace

tree build_method_call(tree instance, tree name, tree parms, tree basetype_path, int flags) {
  if (instance == error_mark_node || name == error_mark_node || parms == error_mark_node ||
      (instance && TREE_TYPE(instance) == error_mark_node))
    return error_mark_node;

  method_call m{instance, name, parms, basetype_path, flags};
  if (!adjust_operator_delete(m)) return m.result;
  if (TREE_CODE(m.name) == BIT_NOT_EXPR && m.instance) return call_destructor_by_name(m.instance, m.name, m.parms);

  xref_called_name(m.name);
  m.save_name = m.name;
  m.static_context = !m.instance || static_context_instance_p(m.instance);
  if (!find_object(m) || !argument_types(m)) return m.result;
  recognize_constructor(m);
  if (!find_functions(m)) return m.result;

  m.len = list_length(m.parms);
  m.candidates.assign(static_cast<size_t>(m.ever_seen) + 1, candidate{});
  rate_global_functions(m);
  rate_member_functions(m);
  if (!choose_candidate(m)) return m.result;
  if (!m.cp) return report_no_match(m);
  if (!m.cp->member_function) return call_non_member(m);

  if (!take_chosen_function(m) || !check_access(m) || !check_kind_of_call(m)) return m.result;
  use_function(m);
  choose_dispatch(m);
  if (!supply_this(m) || !check_value_type(m) || !convert_call_arguments(m)) return m.result;
  return build_call(m);
}

namespace {

// One call of an overloaded non-member function: the name (or the
// functions) called, the arguments, the caller's candidate array when it
// only wants the rating (final_cp), and the candidates rated.
struct overload_call {
  tree fnname;
  tree parms;
  int flags;
  candidate *final_cp;
  int buildxxx;
  tree parmtypes = NULL_TREE;
  int len = 0;
  tree functions = NULL_TREE;
  std::vector<candidate> own{};  // the candidates when the caller gave none
  candidate *candidates = nullptr;
  candidate *cp = nullptr;  // the slot after the last candidate kept

  // A failed call: the caller's array says no match.
  tree fail() {
    if (final_cp) final_cp[0].total.code = HARSH_NO_MATCH;
    return error_mark_node;
  }
};

// The argument types (a pointer to member converted first). False when an
// argument is in error.
bool overload_argument_types(overload_call &o) {
  for (tree parm = o.parms; parm; parm = TREE_CHAIN(parm)) {
    tree t = TREE_TYPE(TREE_VALUE(parm));
    if (t == error_mark_node) return false;
    if (TREE_CODE(t) == OFFSET_TYPE) {
      TREE_VALUE(parm) = default_conversion(TREE_VALUE(parm));
      t = TREE_TYPE(TREE_VALUE(parm));
    }
    o.parmtypes = chainon(o.parmtypes, build_tree_list(NULL_TREE, t));
  }
  o.parmtypes = chainon(o.parmtypes, void_list_node);
  o.len = list_length(o.parms);
  return true;
}

// The functions called: given, or those the name has outside the class.
// True when the call is settled and *RESULT its value.
bool find_overloads(overload_call &o, tree *result) {
  if (TREE_CODE(o.fnname) == FUNCTION_DECL) {
    o.functions = o.fnname;
    o.fnname = DECL_NAME(o.functions);
  } else if (TREE_CODE(o.fnname) == TREE_LIST) {
    o.functions = o.fnname;
    o.fnname = TREE_PURPOSE(o.functions);
  } else {
    o.functions = lookup_name_nonclass(o.fnname);
  }
  if (o.functions) return false;
  if (o.flags & LK_SPECULATIVE) {
    *result = NULL_TREE;
    return true;
  }
  if (o.flags & LK_REPORT) error("only member functions apply");
  *result = o.fail();
  return true;
}

// A single function (not an operator), a variable of the name, or a name
// declared overloaded without functions: no choice to make. True when the
// call is settled and *RESULT its value.
bool call_without_choice(overload_call &o, tree *result) {
  if (TREE_CODE(o.functions) == FUNCTION_DECL && !(o.fnname && IDENTIFIER_OPNAME_P(o.fnname))) {
    if (DECL_LANG_SPECIFIC(o.functions) && DECL_MAIN_VARIANT(o.functions))
      o.functions = DECL_MAIN_VARIANT(o.functions);
    if (o.final_cp) {
      o.final_cp->arg_count = o.len;
      o.final_cp->costs = new_costs(o.len);
      compute_conversion_costs(o.functions, o.parms, o.final_cp, o.len);
      *result = o.functions;
      return true;
    }
    *result = build_function_call_real(o.functions, o.parms, 1, o.flags);
    return true;
  }
  if (TREE_CODE(o.functions) != FUNCTION_DECL && TREE_CODE(o.functions) != TREE_LIST) {
    // A variable of the name (a pointer to function): called as it is.
    if (o.final_cp) {
      *result = o.fail();
      return true;
    }
    *result = build_function_call_real(o.functions, o.parms, o.buildxxx == 0 ? 1 : 0, o.flags);
    return true;
  }
  if (TREE_CODE(o.functions) == TREE_LIST && TREE_VALUE(o.functions) == NULL_TREE) {
    if (o.flags & LK_SPECULATIVE) {
      *result = NULL_TREE;
      return true;
    }
    if (o.flags & LK_REPORT)
      cp_error("function `%D' declared overloaded, but no instances of that function declared",
               TREE_PURPOSE(o.functions));
    *result = o.fail();
    return true;
  }
  return false;
}

// The function a member of the overload set competes as, or null when it
// does not compete.
tree overload_competitor(overload_call &o, tree function) {
  switch (TREE_CODE(function)) {
    case FUNCTION_DECL:
      return function;
    case TEMPLATE_DECL: {
      // A function template competes with the instance its arguments
      // deduced from the call give; one whose deduction fails fills the
      // slot for the report and is not kept.
      tree tparms = DECL_TEMPLATE_PARMS(function);
      std::vector<tree> targs(static_cast<size_t>(TREE_VEC_LENGTH(tparms)));
      int nsubsts = 0;
      tree instance = NULL_TREE;
      if (type_unification(tparms, targs.data(), TYPE_ARG_TYPES(TREE_TYPE(function)), o.parms, &nsubsts, 0) == 0)
        instance = instantiate_template(function, targs.data());
      if (!instance || TREE_CODE(instance) != FUNCTION_DECL) {
        o.cp->function = function;
        o.cp->bad_arg = -4;
        o.cp->total.code = HARSH_NO_MATCH;
        return NULL_TREE;
      }
      return instance;
    }
    case CONST_DECL:
      cp_error_at("enumeral value `%D' conflicts with function of same name", function);
      error("at this point in file");
      return NULL_TREE;
    case VAR_DECL:
      if (TREE_STATIC(function))
        cp_error_at("variable `%D' conflicts with function of same name", function);
      else
        cp_error_at("constant field `%D' conflicts with function of same name", function);
      error("at this point in file");
      return NULL_TREE;
    case TYPE_DECL:
      return NULL_TREE;
    default:
      my_friendly_abort(2);
  }
}

// Every function of the set rated once; those that match are kept.
void rate_overloads(overload_call &o) {
  int length = count_functions(o.functions);
  o.candidates = o.final_cp;
  if (!o.candidates) {
    o.own.assign(static_cast<size_t>(length) + 1, candidate{});
    o.candidates = o.own.data();
  }
  o.cp = o.candidates;
  my_friendly_assert(is_overloaded_fn(o.functions), 169);
  for (tree outer = get_first_fn(o.functions); outer; outer = next_overload(outer)) {
    tree function = overload_competitor(o, outer);
    if (!function) continue;
    bool present = false;
    for (candidate *c = o.candidates; c < o.cp; c++)
      if (c->function == function) present = true;
    if (present) continue;
    if (DECL_LANG_SPECIFIC(function) && DECL_MAIN_VARIANT(function)) function = DECL_MAIN_VARIANT(function);
    o.cp->arg_count = o.len;
    o.cp->costs = new_costs(o.len);
    o.cp->base_path = NULL_TREE;
    o.cp->member_function = NULL_TREE;
    compute_conversion_costs(function, o.parms, o.cp, o.len);
    if (!(o.cp->total.code & HARSH_NO_MATCH)) {
      o.cp++;
      o.cp->total.code = HARSH_NO_MATCH;
      o.cp->function = NULL_TREE;
    }
  }
}

// The best candidate called, or given to the caller that only rates.
tree call_best_overload(overload_call &o) {
  int n = static_cast<int>(o.cp - o.candidates);
  if (n == 0) {
    if (o.flags & LK_SPECULATIVE) return NULL_TREE;
    if ((o.flags & LK_REPORT) && o.cp->function) report_type_mismatch(o.cp, o.parmtypes, "function");
    return o.fail();
  }
  candidate *best = o.candidates;
  if (n > 1) {
    best = ideal_candidate(NULL_TREE, o.candidates, n, o.parms, o.len);
    if (!best) {
      if (o.flags & LK_REPORT) {
        cp_error("call of overloaded `%D' is ambiguous", o.fnname);
        print_n_candidates(o.candidates, n);
      }
      return error_mark_node;
    }
  }
  if (o.final_cp) return best->function;
  return build_function_call_real(best->function, o.parms, o.buildxxx == 0 ? 1 : 0, o.flags);
}

}  // namespace

tree build_overload_call_real(tree fnname, tree parms, int flags, candidate *final_cp, int buildxxx) {
  if (final_cp) {
    final_cp[0].total = harshness{0, 0, 0};
    final_cp[0].function = NULL_TREE;
    final_cp[1].total.code = HARSH_NO_MATCH;
  }
  overload_call o{fnname, parms, flags, final_cp, buildxxx};
  if (!overload_argument_types(o)) return o.fail();
  tree result;
  if (find_overloads(o, &result) || call_without_choice(o, &result)) return result;
  rate_overloads(o);
  return call_best_overload(o);
}

tree build_overload_call(tree fnname, tree parms, int flags, candidate *final_cp) {
  return build_overload_call_real(fnname, parms, flags, final_cp, 0);
}

tree build_overload_call_maybe(tree fnname, tree parms, int flags, candidate *final_cp) {
  return build_overload_call_real(fnname, parms, flags, final_cp, 1);
}

}  // namespace compiler
