// Tags, base lists and enumerations: the type a class key and a name
// denote (made as a forward declaration when there is none), the base
// list of a class head, and an enumeration's values with the range and
// precision its enumerators need.
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/parse/parse.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"
#include "compiler/driver/toplev.h"

namespace compiler {

// The value the next enumerator gets when it has none, whether computing
// it wrapped around, and the enumerators made in a class scope for the
// enumeration being defined.
tree enum_next_value;
int enum_overflow;
tree current_local_enum;

namespace {

// The level a tag is looked up and entered in: the innermost class level
// when it is innermost, else the current one.
binding_level *tag_level() { return class_binding_level ? class_binding_level : current_binding_level; }

tree_code tag_code(tree code_type_node) {
  switch (TREE_INT_CST_LOW(code_type_node)) {
    case 0:
    case 1:
    case 4:
      return RECORD_TYPE;
    case 2:
      return UNION_TYPE;
    case 3:
      return ENUMERAL_TYPE;
    default:
      my_friendly_abort(18);
  }
}

const char *name_text(tree name) {
  if (!name) return "";
  if (TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  if (TREE_CODE_CLASS(TREE_CODE(name)) == 't') {
    tree n = TYPE_NAME(name);
    if (n && TREE_CODE(n) == TYPE_DECL) n = DECL_NAME(n);
    name = n;
  }
  return name && TREE_CODE(name) == IDENTIFIER_NODE ? IDENTIFIER_POINTER(name) : "";
}

// An enumeration made before its definition has the layout of unsigned int.
tree make_forward_enum() {
  tree ref = make_node(ENUMERAL_TYPE);
  TYPE_MODE(ref) = TYPE_MODE(unsigned_type_node);
  TYPE_ALIGN(ref) = TYPE_ALIGN(unsigned_type_node);
  TREE_UNSIGNED(ref) = 1;
  TYPE_PRECISION(ref) = TYPE_PRECISION(unsigned_type_node);
  TYPE_MIN_VALUE(ref) = TYPE_MIN_VALUE(unsigned_type_node);
  TYPE_MAX_VALUE(ref) = TYPE_MAX_VALUE(unsigned_type_node);
  return ref;
}

}  // namespace

tree xref_tag(tree code_type_node, tree name, tree binfo, int globalize) {
  binding_level *b = tag_level();
  tree_code code = tag_code(code_type_node);
  int kind = static_cast<int>(TREE_INT_CST_LOW(code_type_node));

  tree t = IDENTIFIER_TYPE_VALUE(name);
  if (t && TREE_CODE(t) != code) t = nullptr;

  tree ref;
  if (!globalize) {
    if (t && TYPE_CONTEXT(t) && TREE_MANGLED(name))
      ref = t;
    else
      ref = lookup_tag(code, name, b, 1);
  } else {
    ref = t ? t : lookup_tag(code, name, b, 0);
    if (!ref) {
      tree decl = lookup_name(name, 1);
      if (decl && TREE_CODE(decl) == TYPE_DECL && TREE_CODE(TREE_TYPE(decl)) == code) ref = TREE_TYPE(decl);
    }
  }

  push_obstacks_nochange();
  if (!ref) {
    // Tags outlive the function they are declared in.
    if (allocation_temporary_p()) end_temporary_allocation();
    if (code == ENUMERAL_TYPE) {
      ref = make_forward_enum();
      pushtag(name, ref, globalize);
      if (flag_cadillac) cadillac_start_enum(ref);
    } else {
      binding_level *old_b = class_binding_level;
      ref = make_lang_type(code);
      if (kind == 4) {
        IS_SIGNATURE(ref) = 1;
        CLASSTYPE_INTERFACE_ONLY(ref) = 0;
        CLASSTYPE_INTERFACE_UNKNOWN(ref) = 0;
        CLASSTYPE_VTABLE_NEEDS_WRITING(ref) = 0;
      }
      pushtag(name, ref, globalize);
      class_binding_level = old_b;
      if (flag_cadillac) cadillac_start_struct(ref);
    }
  } else {
    if (b == global_binding_level && !class_binding_level && !IDENTIFIER_GLOBAL_VALUE(name))
      IDENTIFIER_GLOBAL_VALUE(name) = TYPE_NAME(ref);
  }

  if (binfo) xref_basetypes(code_type_node, name, ref, binfo);

  if (!TYPE_SIZE(ref) && ref != current_class_type &&
      (code == RECORD_TYPE || code == UNION_TYPE || TREE_CODE(ref) == UNINSTANTIATED_P_TYPE) &&
      TYPE_LANG_SPECIFIC(ref)) {
    if (kind == 1)
      CLASSTYPE_DECLARED_CLASS(ref) = 1;
    else if (kind == 0 || kind == 4)
      CLASSTYPE_DECLARED_CLASS(ref) = 0;
  }
  pop_obstacks();
  return ref;
}

// Gives class REF (named NAME; CODE_TYPE_NODE says class, struct or union)
// the base classes of the list BINFO (access and virtuality coded in each
// purpose, the type in each value): builds the base binfo vector on REF's
// obstack, sets the public, protected and virtual marks (class bases are
// private by default), and takes the inherited flags (virtual bases,
// multiple inheritance, operator new and delete).  Reports a derived
// union, a base that is no complete class, a duplicate base and a
// recursive one; those are left out.
void xref_basetypes(tree code_type_node, tree name, tree ref, tree binfo) {
  int kind = static_cast<int>(TREE_INT_CST_LOW(code_type_node));
  if (kind == 2) {
    cp_error("derived union `%T' invalid", ref);
    return;
  }

  int len = list_length(binfo);
  push_obstacks(TYPE_OBSTACK(ref), TYPE_OBSTACK(ref));
  CLASSTYPE_MARKED(ref) = 1;
  tree binfos = make_tree_vec(len);
  BINFO_BASETYPES(TYPE_BINFO(ref)) = binfos;

  int i = 0;
  for (; binfo; binfo = TREE_CHAIN(binfo)) {
    // The parser gives the access as a small integer in the purpose slot.
    int access = access_code_of(TREE_PURPOSE(binfo));
    int via_public = access == 1 || access == 5 || (kind != 1 && (access == 0 || access == 4));
    int via_protected = access == 2;
    int via_virtual = access == 4 || access == 5 || access == 6;
    tree basetype = TREE_VALUE(binfo);
    Orv_xref_hier(name_text(name), name_text(basetype), via_public, via_virtual, 0);

    if (basetype && TREE_CODE(basetype) == TYPE_DECL) basetype = TREE_TYPE(basetype);
    else if (basetype && TREE_CODE(basetype) == IDENTIFIER_NODE) basetype = TREE_TYPE(basetype);
    if (!basetype || TREE_CODE(basetype) != RECORD_TYPE || !TYPE_LANG_SPECIFIC(basetype)) {
      cp_error("base type `%T' fails to be a struct or class type", TREE_VALUE(binfo));
      continue;
    }
    if (!TYPE_SIZE(basetype) && TREE_CODE(basetype) != TEMPLATE_TYPE_PARM) {
      cp_error("base class `%T' has incomplete type", basetype);
      continue;
    }
    if (CLASSTYPE_MARKED(basetype)) {
      if (basetype == ref)
        cp_error("recursive type `%T' undefined", basetype);
      else
        cp_error("duplicate base type `%T' invalid", basetype);
      continue;
    }

    tree base_binfo = make_binfo(integer_zero_node, basetype, BINFO_VTABLE(TYPE_BINFO(basetype)),
                                 BINFO_VIRTUALS(TYPE_BINFO(basetype)), nullptr);
    TREE_VEC_ELT(binfos, i) = base_binfo;
    TREE_VIA_PUBLIC(base_binfo) = via_public;
    TREE_VIA_PROTECTED(base_binfo) = via_protected;
    TREE_VIA_VIRTUAL(base_binfo) = via_virtual;
    BINFO_INHERITANCE_CHAIN(base_binfo) = TYPE_BINFO(ref);
    CLASSTYPE_MARKED(basetype) = 1;
    if (via_virtual || TYPE_USES_VIRTUAL_BASECLASSES(basetype)) {
      TYPE_USES_VIRTUAL_BASECLASSES(ref) = 1;
      TYPE_USES_COMPLEX_INHERITANCE(ref) = 1;
    }
    TYPE_OVERLOADS_METHOD_CALL_EXPR(ref) |= TYPE_OVERLOADS_METHOD_CALL_EXPR(basetype);
    TYPE_GETS_NEW(ref) |= TYPE_GETS_NEW(basetype);
    TYPE_GETS_DELETE(ref) |= TYPE_GETS_DELETE(basetype);
    CLASSTYPE_LOCAL_TYPEDECLS(ref) |= CLASSTYPE_LOCAL_TYPEDECLS(basetype);
    i++;
  }
  if (i)
    TREE_VEC_LENGTH(binfos) = i;
  else
    BINFO_BASETYPES(TYPE_BINFO(ref)) = nullptr;

  if (i > 1)
    TYPE_USES_MULTIPLE_INHERITANCE(ref) = 1;
  else if (i == 1)
    TYPE_USES_MULTIPLE_INHERITANCE(ref) = TYPE_USES_MULTIPLE_INHERITANCE(BINFO_TYPE(TREE_VEC_ELT(binfos, 0)));
  if (TYPE_USES_MULTIPLE_INHERITANCE(ref)) TYPE_USES_COMPLEX_INHERITANCE(ref) = 1;

  while (--i >= 0) CLASSTYPE_MARKED(BINFO_TYPE(TREE_VEC_ELT(binfos, i))) = 0;
  CLASSTYPE_MARKED(ref) = 0;
  pop_obstacks();
}

void duplicate_tag_error(tree t) {
  cp_error("redefinition of `%#T'", t);
  cp_error_at("previous definition here", t);

  // Cut the method chains so that the new body's methods start afresh.
  if (TYPE_LANG_SPECIFIC(t)) {
    tree method_vec = CLASSTYPE_METHOD_VEC(t);
    if (method_vec && TREE_CODE(method_vec) == TREE_VEC) {
      for (int i = 0; i < TREE_VEC_LENGTH(method_vec); i++)
        for (tree unchain = TREE_VEC_ELT(method_vec, i); unchain;
             unchain = DECL_LANG_SPECIFIC(unchain) ? DECL_NEXT_OVERLOAD(unchain) : nullptr)
          TREE_CHAIN(unchain) = nullptr;
    }
    tree as_list = CLASSTYPE_AS_LIST(t);
    tree binfo_as_list = CLASSTYPE_BINFO_AS_LIST(t);
    int interface_only_flag = CLASSTYPE_INTERFACE_ONLY(t);
    int interface_unknown_flag = CLASSTYPE_INTERFACE_UNKNOWN(t);
    *type_lang(t) = lang_type{};
    CLASSTYPE_AS_LIST(t) = as_list;
    CLASSTYPE_BINFO_AS_LIST(t) = binfo_as_list;
    CLASSTYPE_INTERFACE_ONLY(t) = interface_only_flag;
    CLASSTYPE_INTERFACE_UNKNOWN(t) = interface_unknown_flag;
    CLASSTYPE_VBASE_SIZE(t) = integer_zero_node;
    TYPE_REDEFINED(t) = 1;
    CLASSTYPE_VFIELD_PARENT(t) = -1;
    if (TYPE_BINFO(t)) BINFO_BASETYPES(TYPE_BINFO(t)) = nullptr;
  }
  TYPE_SIZE(t) = nullptr;
  TYPE_MODE(t) = VOIDmode;
  TYPE_FIELDS(t) = nullptr;
  TYPE_CONTEXT(t) = nullptr;
}

tree start_enum(tree name) {
  binding_level *b = tag_level();
  tree enumtype = nullptr;
  if (name) enumtype = lookup_tag(ENUMERAL_TYPE, name, b, 1);
  if (enumtype && TREE_CODE(enumtype) == ENUMERAL_TYPE) {
    cp_error("multiple definition of enum `%T'", enumtype);
  } else {
    enumtype = make_node(ENUMERAL_TYPE);
    pushtag(name, enumtype, 0);
  }
  if (current_class_type && b->tags) TREE_ADDRESSABLE(b->tags) = 1;
  current_local_enum = nullptr;
  enum_next_value = copy_node(integer_zero_node);
  enum_overflow = 0;
  Orv_xref_decl(current_function_decl, enumtype);
  return enumtype;
}

// Declares the enumerator NAME with VALUE (null: one more than the previous
// one; a constant variable gives its value): the value must be an integer
// constant, copied so that finish_enum can give it the enumeration's type.
// Inside a class the CONST_DECL goes into the class scope and on
// current_local_enum, elsewhere into the current scope.  Updates the next
// value and the overflow mark.  Returns a TREE_LIST of NAME and the
// declaration.
tree build_enumerator(tree name, tree value) {
  if (value) value = strip_type_nops(value);
  bool from_variable = false;
  if (value) {
    if (TREE_READONLY_DECL_P(value)) {
      value = decl_constant_value(value);
      from_variable = true;
    }
    if (TREE_CODE(value) == INTEGER_CST) {
      value = default_conversion(value);
      constant_expression_warning(value);
    } else {
      cp_error("enumerator value for `%D' not integer constant", name);
      value = nullptr;
    }
  }
  if (!value) {
    value = enum_next_value;
    if (enum_overflow) cp_error("overflow in enumeration values at `%D'", name);
  }
  value = strip_type_nops(value);

  // The shared constants must never be retyped by finish_enum.
  if (value == integer_zero_node) {
    value = build_int_2_wide(0, 0);
  } else if (value == integer_one_node) {
    value = build_int_2_wide(1, 0);
  } else if (TREE_CODE(value) == INTEGER_CST && (from_variable || TREE_CODE(TREE_TYPE(value)) == ENUMERAL_TYPE)) {
    value = copy_node(value);
    TREE_TYPE(value) = integer_type_node;
  }
  if (!TREE_TYPE(value)) TREE_TYPE(value) = integer_type_node;

  tree decl;
  if (current_class_type && current_scope() == current_class_type) {
    decl = build_lang_field_decl(CONST_DECL, name, integer_type_node);
    DECL_INITIAL(decl) = value;
    TREE_READONLY(decl) = 1;
    pushdecl_class_level(decl);
    TREE_CHAIN(decl) = current_local_enum;
    current_local_enum = decl;
  } else {
    decl = build_decl(CONST_DECL, name, integer_type_node);
    DECL_INITIAL(decl) = value;
    pushdecl(decl);
    Orv_xref_decl(current_function_decl, decl);
  }

  enum_next_value = build_binary_op_nodefault(PLUS_EXPR, value, integer_one_node, PLUS_EXPR);
  enum_overflow = tree_int_cst_lt(enum_next_value, value);
  if (enum_next_value == integer_one_node) enum_next_value = copy_node(enum_next_value);

  return saveable_tree_cons(name, decl, nullptr);
}

// Completes the enumeration ENUMTYPE with the enumerators VALUES (from
// build_enumerator): gives each enumerator and its value the type, puts the
// values into TYPE_VALUES, chooses the signedness and precision (int's
// unless -fshort-enums or wider), lays it out and copies all of it to the
// type's variants.  Returns ENUMTYPE.
tree finish_enum(tree enumtype, tree values) {
  tree minnode = nullptr, maxnode = nullptr;
  if (values) {
    for (tree pair = values; pair; pair = TREE_CHAIN(pair)) {
      tree decl = TREE_VALUE(pair);
      tree value = DECL_INITIAL(decl);
      TREE_TYPE(decl) = enumtype;
      TREE_TYPE(value) = enumtype;
      TREE_VALUE(pair) = value;
      if (!minnode) {
        minnode = maxnode = value;
      } else if (tree_int_cst_lt(maxnode, value)) {
        maxnode = value;
      } else if (tree_int_cst_lt(value, minnode)) {
        minnode = value;
      }
    }
  } else {
    minnode = maxnode = integer_zero_node;
  }
  TYPE_VALUES(enumtype) = values;

  int unsignedp = tree_int_cst_sgn(minnode) >= 0;
  int lowprec = min_precision(minnode, unsignedp);
  int highprec = min_precision(maxnode, unsignedp);
  int precision = lowprec > highprec ? lowprec : highprec;
  TYPE_SIZE(enumtype) = nullptr;
  TYPE_PRECISION(enumtype) = precision;
  if (unsignedp)
    fixup_unsigned_type(enumtype);
  else
    fixup_signed_type(enumtype);

  if (flag_short_enums || precision > TYPE_PRECISION(integer_type_node))
    TYPE_PRECISION(enumtype) = TYPE_PRECISION(type_for_size(precision, 1));
  else
    TYPE_PRECISION(enumtype) = TYPE_PRECISION(integer_type_node);
  TYPE_SIZE(enumtype) = nullptr;
  layout_type(enumtype);

  if (flag_cadillac) cadillac_finish_enum(enumtype);

  for (tree tem = TYPE_MAIN_VARIANT(enumtype); tem; tem = TYPE_NEXT_VARIANT(tem)) {
    if (tem == enumtype) continue;
    TYPE_VALUES(tem) = TYPE_VALUES(enumtype);
    TYPE_MIN_VALUE(tem) = TYPE_MIN_VALUE(enumtype);
    TYPE_MAX_VALUE(tem) = TYPE_MAX_VALUE(enumtype);
    TYPE_SIZE(tem) = TYPE_SIZE(enumtype);
    TYPE_MODE(tem) = TYPE_MODE(enumtype);
    TYPE_PRECISION(tem) = TYPE_PRECISION(enumtype);
    TYPE_ALIGN(tem) = TYPE_ALIGN(enumtype);
    TREE_UNSIGNED(tem) = TREE_UNSIGNED(enumtype);
  }

  rest_of_type_compilation(enumtype, global_bindings_p());
  return enumtype;
}

tree grok_enum_decls(tree type, tree decl) {
  if (!current_local_enum) return decl;
  tree d = current_local_enum;
  tree last = nullptr;
  for (; d; d = TREE_CHAIN(d)) {
    TREE_TYPE(d) = type;
    last = d;
  }
  TREE_CHAIN(last) = decl;
  tree result = current_local_enum;
  current_local_enum = nullptr;
  return result;
}

}  // namespace compiler
