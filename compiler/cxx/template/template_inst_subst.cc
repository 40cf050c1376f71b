// Substitution of template arguments for template parameters: types,
// parameter lists, the simple constant expressions of array bounds, and the
// function declaration of a function template or of a member function
// template, which becomes the instance's declaration (a member function of
// the instantiated class, a function the unit already declares, or a new
// one). Uninstantiated class types become the instances they name.
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/output/output.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

tree tsubst_parm_decl(tree t, tree type, tree *args, int nargs) {
  tree r = build_decl(PARM_DECL, DECL_NAME(t), type);
  tree arg_type = type;
  if ((TREE_CODE(type) == INTEGER_TYPE || TREE_CODE(type) == ENUMERAL_TYPE) &&
      TYPE_PRECISION(type) < TYPE_PRECISION(integer_type_node))
    arg_type = integer_type_node;
  DECL_ARG_TYPE(r) = arg_type;
  DECL_ARTIFICIAL(r) = DECL_ARTIFICIAL(t);
  TREE_READONLY(r) = TREE_READONLY(t);
  if (TREE_CHAIN(t)) TREE_CHAIN(r) = tsubst(TREE_CHAIN(t), args, nargs, TREE_CHAIN(t));
  return r;
}

tree tsubst_list(tree t, tree *args, int nargs, tree in_decl) {
  if (t == void_list_node) return t;
  tree purpose = TREE_PURPOSE(t);
  if (purpose) purpose = tsubst(purpose, args, nargs, in_decl);
  tree value = TREE_VALUE(t);
  if (value) value = tsubst(value, args, nargs, in_decl);
  tree chain = TREE_CHAIN(t);
  if (chain && chain != void_type_node) chain = tsubst(chain, args, nargs, in_decl);
  if (purpose == TREE_PURPOSE(t) && value == TREE_VALUE(t) && chain == TREE_CHAIN(t)) return t;
  tree result = hash_tree_cons(TREE_VIA_PUBLIC(t), TREE_VIA_VIRTUAL(t), TREE_VIA_PROTECTED(t), purpose, value, chain);
  TREE_PARMLIST(result) = TREE_PARMLIST(t);
  return result;
}

tree tsubst_vec(tree t, tree *args, int nargs, tree in_decl) {
  int len = TREE_VEC_LENGTH(t);
  bool changed = false;
  std::vector<tree> elts(static_cast<size_t>(len));
  for (int i = 0; i < len; i++) {
    elts[static_cast<size_t>(i)] = tsubst(TREE_VEC_ELT(t, i), args, nargs, in_decl);
    if (elts[static_cast<size_t>(i)] != TREE_VEC_ELT(t, i)) changed = true;
  }
  if (!changed) return t;
  tree r = make_tree_vec(len);
  for (int i = 0; i < len; i++) TREE_VEC_ELT(r, i) = elts[static_cast<size_t>(i)];
  return r;
}

tree tsubst_function_type(tree t, tree type, tree *args, int nargs, tree in_decl) {
  tree values = TYPE_ARG_TYPES(t);
  if (values && values != void_list_node) values = tsubst(values, args, nargs, in_decl);
  tree context = TYPE_CONTEXT(t);
  if (context) context = tsubst(context, args, nargs, in_decl);
  if (type == TREE_TYPE(t) && values == TYPE_ARG_TYPES(t) && context == TYPE_CONTEXT(t)) return t;
  if (context) my_friendly_abort(84);
  tree fntype;
  if (TREE_CODE(t) == FUNCTION_TYPE) {
    fntype = build_function_type(type, values);
  } else {
    tree this_type = TREE_VALUE(values);
    // A member of a class that errors left unknown.
    if (this_type == error_mark_node || TREE_TYPE(this_type) == error_mark_node) return error_mark_node;
    fntype = build_cplus_method_type(TREE_TYPE(this_type), type, TREE_CHAIN(values));
  }
  return build_type_variant(fntype, TREE_READONLY(t), TREE_THIS_VOLATILE(t));
}

// An uninstantiated class applied to the arguments: the instance, made
// without its body (queued to be parsed) when it is new.
tree tsubst_uninstantiated(tree t, tree *args, int nargs, tree in_decl) {
  tree tmpl = UPT_TEMPLATE(t);
  tree old_args = UPT_PARMS(t);
  int n = TREE_VEC_LENGTH(DECL_TEMPLATE_PARMS(tmpl));
  tree vec = make_tree_vec(n);
  for (int i = 0; i < n && i < TREE_VEC_LENGTH(old_args); i++)
    TREE_VEC_ELT(vec, i) = tsubst(TREE_VEC_ELT(old_args, i), args, nargs, in_decl);
  tree id = lookup_template_class(DECL_NAME(tmpl), vec, NULL_TREE);
  if (id == error_mark_node) return error_mark_node;
  if (!IDENTIFIER_HAS_TYPE_VALUE(id)) {
    instantiate_class_template(id, 0);
    add_pending_template(id);
    tree made = IDENTIFIER_TYPE_VALUE(id);
    if (made) TYPE_MAIN_VARIANT(made) = made;
  }
  tree rt = IDENTIFIER_TYPE_VALUE(id);
  if (!rt) return error_mark_node;
  tree name = type_name_of(t);
  if (name && !ANON_AGGRNAME_P(name)) {
    tree nested = search_nested_type_in_tmpl(rt, t);
    if (!nested) {
      // The instantiated class has no nested type of this name.
      cp_error("no type named `%D' in `%T'", name, rt);
      return error_mark_node;
    }
    rt = nested;
  }
  return build_type_variant(rt, TREE_READONLY(t), TREE_THIS_VOLATILE(t));
}

// "in attempt to instantiate" after a failed member lookup.
void note_in_decl(tree in_decl) {
  if (in_decl) cp_error_at("in attempt to instantiate `%D' declared at this point in file", in_decl);
}

// A member function template's instance: the member of the instantiated
// class that the substituted declaration matches. It takes the template's
// parameters, substituted, whatever its declaration in the class called
// them: the body that will be parsed for it is the template's. (The
// parameters of declarations in a class body are permanent here, so
// keeping "permanent" ones would keep the class's names.)
tree tsubst_member_function(tree t, tree type, tree fnargs, tree *args, int nargs, tree in_decl) {
  tree name = DECL_NAME(t);
  tree ctx = tsubst(DECL_CONTEXT(t), args, nargs, t);
  tree methods = ctx && ctx != error_mark_node && TYPE_LANG_SPECIFIC(ctx) ? CLASSTYPE_METHOD_VEC(ctx) : NULL_TREE;
  bool found_name = false;
  if (methods) {
    if (std::strncmp(IDENTIFIER_POINTER(name), "__op", 4) == 0) {
      name = build_typename_overload(TREE_TYPE(type));
    } else if (name == constructor_name(DECL_CONTEXT(t))) {
      name = constructor_name(ctx);
    }

    if (DECL_CONSTRUCTOR_P(t) && TYPE_USES_VIRTUAL_BASECLASSES(ctx)) {
      // Constructors of classes with virtual bases take the in-charge flag.
      tree arg_types = TYPE_ARG_TYPES(type);
      tree rebuilt = build_cplus_method_type(ctx, TREE_TYPE(type),
                                             hash_tree_chain(integer_type_node, TREE_CHAIN(arg_types)));
      type = build_type_variant(rebuilt, TREE_READONLY(type), TREE_THIS_VOLATILE(type));
      // The object parameter is the substituted one: the template's
      // points to the uninstantiated class.
      tree parms = DECL_ARGUMENTS(t);
      tree first = copy_node(fnargs ? fnargs : parms);
      TREE_CHAIN(first) = NULL_TREE;
      tree in_charge = build_decl(PARM_DECL, in_charge_identifier, integer_type_node);
      DECL_ARG_TYPE(in_charge) = integer_type_node;
      DECL_ARTIFICIAL(in_charge) = 1;
      DECL_REGISTER(in_charge) = 1;
      TREE_CHAIN(first) = in_charge;
      TREE_CHAIN(in_charge) = TREE_CHAIN(parms) ? tsubst(TREE_CHAIN(parms), args, nargs, t) : NULL_TREE;
      fnargs = first;
    }

    for (int i = 0; i < TREE_VEC_LENGTH(methods); i++) {
      tree slot = TREE_VEC_ELT(methods, i);
      if (!slot || DECL_NAME(slot) != name) continue;
      // First an exact match of the type, then one by argument types.
      for (tree fn = slot; fn; fn = DECL_NEXT_OVERLOAD(fn)) {
        my_friendly_assert(TREE_CODE(fn) == FUNCTION_DECL, 282);
        if (!comptypes(type, TREE_TYPE(fn), 1)) continue;
        if (DECL_ARTIFICIAL(fn)) {
          cp_error("template for method `%D' which has default implementation in class `%T'", name, ctx);
          note_in_decl(in_decl);
          return error_mark_node;
        }
        DECL_ARGUMENTS(fn) = fnargs;
        return fn;
      }
      for (tree fn = slot; fn; fn = DECL_NEXT_OVERLOAD(fn)) {
        tree fn_type = TREE_TYPE(fn);
        tree theirs = TYPE_ARG_TYPES(fn_type);
        tree ours = TYPE_ARG_TYPES(type);
        if (TREE_CODE(fn_type) == FUNCTION_TYPE && ours) ours = TREE_CHAIN(ours);
        if (!list_eq(theirs, ours)) {
          found_name = true;
          continue;
        }
        if (TREE_CODE(fn_type) == FUNCTION_TYPE) {
          tree rebuilt = build_function_type(TREE_TYPE(type), ours);
          rebuilt = build_type_variant(rebuilt, TREE_READONLY(type), TREE_THIS_VOLATILE(type));
          if (!comptypes(TREE_TYPE(fn_type), TREE_TYPE(rebuilt), 1))
            error("inconsistent return types for method `%s' in class `%s'", IDENTIFIER_POINTER(name),
                  IDENTIFIER_POINTER(type_name_of(ctx)));
        } else if (comptypes(TYPE_METHOD_BASETYPE(fn_type), TYPE_METHOD_BASETYPE(type), 1) &&
                   !comptypes(TREE_TYPE(fn_type), TREE_TYPE(type), 1)) {
          error("inconsistent return types for method `%s' in class `%s'", IDENTIFIER_POINTER(name),
                IDENTIFIER_POINTER(type_name_of(ctx)));
        }
        DECL_ARGUMENTS(fn) = fnargs;
        return fn;
      }
    }
  }
  if (found_name)
    cp_error("template for method `%D' doesn't match any in class `%T'", name, ctx);
  else
    cp_error("method `%D' not found in class `%T'", name, ctx);
  note_in_decl(in_decl);
  return error_mark_node;
}

// The function declaration T of a template with the template arguments ARGS
// (NARGS of them) substituted, TYPE being its substituted type: T itself when
// nothing changed, a member function's through tsubst_member_function, a
// function the unit already declares with this type (used as it is when it
// defines it), or a new external public declaration with its mangled name,
// substituted parameters and result.  IN_DECL is the template being
// instantiated.
tree tsubst_function_decl(tree t, tree type, tree *args, int nargs, tree in_decl) {
  if (type == TREE_TYPE(t) && (!DECL_CONTEXT(t) || TREE_CODE_CLASS(TREE_CODE(DECL_CONTEXT(t))) != 't')) return t;

  tree fnargs = DECL_ARGUMENTS(t) ? tsubst(DECL_ARGUMENTS(t), args, nargs, t) : NULL_TREE;
  tree result = DECL_RESULT(t) ? tsubst(DECL_RESULT(t), args, nargs, t) : NULL_TREE;

  if (DECL_CONTEXT(t) && TREE_CODE_CLASS(TREE_CODE(DECL_CONTEXT(t))) == 't')
    return tsubst_member_function(t, type, fnargs, args, nargs, in_decl);

  // A function the unit already declares with this type is the instance;
  // one it defines (a specialization) is used as it is.
  tree r = NULL_TREE;
  tree found = lookup_name_nonclass(DECL_NAME(t));
  if (found && TREE_CODE(found) == TREE_LIST) {
    for (tree fn = TREE_VALUE(found); fn; fn = DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE)
      if (TREE_CODE(fn) == FUNCTION_DECL && TREE_TYPE(fn) == type) {
        r = fn;
        break;
      }
  } else if (found && TREE_CODE(found) == FUNCTION_DECL && TREE_TYPE(found) == type) {
    r = found;
  }
  if (r && TREE_STATIC(r)) return r;
  if (!r) {
    r = build_lang_decl(FUNCTION_DECL, DECL_NAME(t), type);
    DECL_ASSEMBLER_NAME(r) = build_decl_overload(DECL_NAME(t), TYPE_ARG_TYPES(type), DECL_CONTEXT(t) != NULL_TREE);
  }

  TREE_PUBLIC(r) = 1;
  DECL_EXTERNAL(r) = 1;
  TREE_STATIC(r) = 0;
  DECL_INTERFACE_KNOWN(r) = 0;
  DECL_INLINE(r) = DECL_INLINE(t);
  DECL_THIS_INLINE(r) = DECL_THIS_INLINE(t);
  TREE_READONLY(r) = TREE_READONLY(t);
  TREE_THIS_VOLATILE(r) = TREE_THIS_VOLATILE(t);
  DECL_SOURCE_FILE(r) = DECL_SOURCE_FILE(t);
  DECL_SOURCE_LINE(r) = DECL_SOURCE_LINE(t);
  DECL_CLASS_CONTEXT(r) = DECL_CLASS_CONTEXT(t) ? tsubst(DECL_CLASS_CONTEXT(t), args, nargs, t) : NULL_TREE;
  make_decl_rtl(r, nullptr, 1);
  DECL_ARGUMENTS(r) = fnargs;
  DECL_RESULT(r) = result;
  return r;
}

}  // namespace

int list_eq(tree t1, tree t2) {
  for (; t1 && t2; t1 = TREE_CHAIN(t1), t2 = TREE_CHAIN(t2)) {
    if (TREE_VALUE(t1) == TREE_VALUE(t2)) continue;
    if (!TREE_VALUE(t1) || !TREE_VALUE(t2)) return 0;
    if (TYPE_MAIN_VARIANT(TREE_VALUE(t1)) != TYPE_MAIN_VARIANT(TREE_VALUE(t2))) return 0;
  }
  return t1 == t2;
}

tree lookup_nested_type_by_name(tree ctype, tree name) {
  if (!ctype || !TYPE_LANG_SPECIFIC(ctype)) return NULL_TREE;
  for (tree t = CLASSTYPE_TAGS(ctype); t; t = TREE_CHAIN(t))
    if (TREE_PURPOSE(t) == name) return TREE_VALUE(t);
  return NULL_TREE;
}

tree search_nested_type_in_tmpl(tree tmpl, tree type) {
  if (!tmpl) return NULL_TREE;
  if (!TYPE_CONTEXT(type)) return tmpl;
  tree t = search_nested_type_in_tmpl(tmpl, TYPE_CONTEXT(type));
  if (!t) return NULL_TREE;
  return lookup_nested_type_by_name(t, type_name_of(type));
}

tree tsubst(tree t, tree *args, int nargs, tree in_decl) {
  if (!t || t == error_mark_node) return t;

  tree type = TREE_TYPE(t);
  if (type && type != integer_type_node && type != void_type_node && type != char_type_node)
    type = tsubst(type, args, nargs, in_decl);

  switch (TREE_CODE(t)) {
    case RECORD_TYPE:
      if (TYPE_PTRMEMFUNC_P(t))
        return build_ptrmemfunc_type(tsubst(TYPE_PTRMEMFUNC_FN_TYPE(t), args, nargs, in_decl));
      return t;

    case ERROR_MARK:
    case IDENTIFIER_NODE:
    case OP_IDENTIFIER:
    case VOID_TYPE:
    case REAL_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case UNION_TYPE:
    case INTEGER_CST:
    case REAL_CST:
    case STRING_CST:
      return t;

    case INTEGER_TYPE:
      if (t == integer_type_node || !TYPE_MIN_VALUE(t) || !TYPE_MAX_VALUE(t) ||
          (TREE_CODE(TYPE_MIN_VALUE(t)) == INTEGER_CST && TREE_CODE(TYPE_MAX_VALUE(t)) == INTEGER_CST))
        return t;
      return build_index_2_type(tsubst(TYPE_MIN_VALUE(t), args, nargs, in_decl),
                                tsubst(TYPE_MAX_VALUE(t), args, nargs, in_decl));

    case TEMPLATE_TYPE_PARM: {
      int idx = TEMPLATE_TYPE_IDX(t);
      if (idx < 0 || idx >= nargs) return error_mark_node;
      tree arg = args[idx];
      if (!arg || arg == error_mark_node) return error_mark_node;
      return cp_build_type_variant(arg, TREE_READONLY(arg) || TREE_READONLY(t),
                                   TREE_THIS_VOLATILE(arg) || TREE_THIS_VOLATILE(t));
    }

    case TEMPLATE_CONST_PARM: {
      int idx = TEMPLATE_CONST_IDX(t);
      if (idx < 0 || idx >= nargs || !args[idx]) return error_mark_node;
      return args[idx];
    }

    case FUNCTION_DECL:
      return tsubst_function_decl(t, type, args, nargs, in_decl);

    case PARM_DECL:
      return tsubst_parm_decl(t, type, args, nargs);

    case TREE_LIST:
      return tsubst_list(t, args, nargs, in_decl);

    case TREE_VEC:
      return tsubst_vec(t, args, nargs, in_decl);

    case POINTER_TYPE:
    case REFERENCE_TYPE: {
      if (type == TREE_TYPE(t)) return t;
      if (type == error_mark_node) return error_mark_node;
      tree r = TREE_CODE(t) == POINTER_TYPE ? build_pointer_type(type) : build_reference_type(type);
      r = cp_build_type_variant(r, TREE_READONLY(t), TREE_THIS_VOLATILE(t));
      layout_type(r);
      return r;
    }

    case OFFSET_TYPE:
      return build_offset_type(tsubst(TYPE_OFFSET_BASETYPE(t), args, nargs, in_decl), type);

    case FUNCTION_TYPE:
    case METHOD_TYPE:
      return tsubst_function_type(t, type, args, nargs, in_decl);

    case ARRAY_TYPE: {
      tree domain = tsubst(TYPE_DOMAIN(t), args, nargs, in_decl);
      if (type == TREE_TYPE(t) && domain == TYPE_DOMAIN(t)) return t;
      return build_cplus_array_type(type, domain);
    }

    case UNINSTANTIATED_P_TYPE:
      return tsubst_uninstantiated(t, args, nargs, in_decl);

    case PLUS_EXPR:
    case MINUS_EXPR:
      return fold(build(TREE_CODE(t), TREE_TYPE(t), tsubst(TREE_OPERAND(t, 0), args, nargs, in_decl),
                        tsubst(TREE_OPERAND(t, 1), args, nargs, in_decl)));

    case NEGATE_EXPR:
    case NOP_EXPR:
      return fold(build1(TREE_CODE(t), TREE_TYPE(t), tsubst(TREE_OPERAND(t, 0), args, nargs, in_decl)));

    default:
      sorry("use of `%s' in function template", tree_code_name[TREE_CODE(t)]);
      return error_mark_node;
  }
}

}  // namespace compiler
