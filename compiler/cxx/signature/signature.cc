// Signature pointer types, the table fields of a signature, and the
// initialisation and assignment of signature pointers.
//
// A signature pointer is a record of two pointers: "__optr", the object,
// and "__sptr", the signature table that maps each member function of the
// signature to the implementation of the object's class.
#include <cstdio>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/signature/signature.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"
#include "compiler/driver/toplev.h"

namespace compiler {

namespace {

bool signature_pointer_type_p(tree type) {
  return type && TREE_CODE(type) == RECORD_TYPE && TYPE_LANG_SPECIFIC(type) &&
         (IS_SIGNATURE_POINTER(type) || IS_SIGNATURE_REFERENCE(type));
}

// A field of the signature pointer record TYPE.
tree pointer_field(tree type, const char *name, tree field_type) {
  tree field = build_lang_field_decl(FIELD_DECL, get_identifier(name), field_type);
  DECL_FIELD_CONTEXT(field) = type;
  DECL_CLASS_CONTEXT(field) = type;
  return field;
}

}  // namespace

tree build_signature_pointer_or_reference_name(tree sig, int constp, int volatilep, int refp) {
  std::string name = "__";
  if (constp) name += 'C';
  if (volatilep) name += 'V';
  name += refp ? "sr_" : "sp_";
  name += type_name_text(sig);
  return get_identifier(name.c_str());
}

void build_signature_pointer_or_reference_decl(tree type, tree name) {
  tree decl = build_decl(TYPE_DECL, name, type);
  TYPE_NAME(type) = decl;
  TREE_CHAIN(type) = decl;
}

tree build_signature_pointer_or_reference_type(tree sig, int constp, int volatilep, int refp) {
  tree main_type = refp ? SIGNATURE_REFERENCE_TO(sig) : SIGNATURE_POINTER_TO(sig);
  if (!main_type && (constp || volatilep))
    main_type = build_signature_pointer_or_reference_type(sig, 0, 0, refp);

  if (main_type && !flag_gen_aux_info) {
    for (tree t = main_type; t; t = TYPE_NEXT_VARIANT(t)) {
      tree object = TREE_TYPE(TREE_TYPE(TYPE_FIELDS(t)));
      if (!!TREE_READONLY(object) == !!constp && !!TREE_THIS_VOLATILE(object) == !!volatilep) return t;
    }
  }

  push_obstacks_nochange();
  if (TREE_PERMANENT(sig)) end_temporary_allocation();

  tree t = make_lang_type(RECORD_TYPE);
  tree optr_type = build_pointer_type(build_type_variant(void_type_node, constp, volatilep));
  tree optr = pointer_field(t, "__optr", optr_type);
  // Every qualified variant shares the unqualified type's table field.
  tree sptr = main_type ? TREE_CHAIN(TYPE_FIELDS(main_type))
                        : pointer_field(t, "__sptr", build_pointer_type(build_type_variant(sig, 1, 0)));
  TREE_CHAIN(optr) = sptr;
  TREE_CHAIN(sptr) = NULL_TREE;
  TYPE_FIELDS(t) = optr;
  TYPE_ALIGN(t) = TYPE_ALIGN(optr_type);

  // A signature pointer is no class of its own.
  SET_IS_AGGR_TYPE(t, 0);
  CLASSTYPE_GOT_SEMICOLON(t) = 1;
  if (refp)
    IS_SIGNATURE_REFERENCE(t) = 1;
  else
    IS_SIGNATURE_POINTER(t) = 1;
  SIGNATURE_TYPE(t) = sig;

  build_signature_pointer_or_reference_decl(t, build_signature_pointer_or_reference_name(sig, constp, volatilep, refp));

  if (main_type) {
    TYPE_MAIN_VARIANT(t) = main_type;
    TYPE_NEXT_VARIANT(t) = TYPE_NEXT_VARIANT(main_type);
    TYPE_NEXT_VARIANT(main_type) = t;
  } else if (refp) {
    SIGNATURE_REFERENCE_TO(sig) = t;
  } else {
    SIGNATURE_POINTER_TO(sig) = t;
  }

  layout_type(t);
  pop_obstacks();
  rest_of_type_compilation(t, 1);
  return t;
}

tree build_signature_pointer_type(tree sig, int constp, int volatilep) {
  return build_signature_pointer_or_reference_type(sig, constp, volatilep, 0);
}

tree build_member_function_pointer(tree member) {
  const char *assembler = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(member));
  std::string name = "__s_";
  name += assembler;
  Orv_xref_ref(current_function_decl, name.c_str());
  tree field = build_lang_field_decl(FIELD_DECL, get_identifier(name.c_str()), TYPE_MAIN_VARIANT(sigtable_entry_type));
  TREE_CONSTANT(field) = 1;
  TREE_READONLY(field) = 1;
  Orv_xref_decl(current_function_decl, field);
  return field;
}

void append_signature_fields(tree list_of_fieldlists) {
  // The keyword __signature__ stays a keyword without -fhandle-signatures,
  // but the table entry type exists only with it.
  if (!sigtable_entry_type) {
    static bool reported;
    if (!reported) error("signatures disabled, use -fhandle-signatures to enable.");
    reported = true;
    return;
  }
  tree last = NULL_TREE;
  tree fields = NULL_TREE, last_field = NULL_TREE;
  for (tree list = list_of_fieldlists; list; list = TREE_CHAIN(list)) {
    for (tree x = TREE_VALUE(list); x; x = TREE_CHAIN(x)) {
      last = x;
      if (TREE_CODE(x) != FUNCTION_DECL) continue;
      tree field = build_member_function_pointer(x);
      DECL_MEMFUNC_POINTER_TO(x) = field;
      DECL_MEMFUNC_POINTING_TO(field) = x;
      DECL_IGNORED_P(x) = 1;
      DECL_IN_AGGR_P(field) = 1;
      if (last_field)
        TREE_CHAIN(last_field) = field;
      else
        fields = field;
      last_field = field;
    }
  }
  if (!fields) return;
  if (last)
    TREE_CHAIN(last) = fields;
  else if (list_of_fieldlists)
    TREE_VALUE(list_of_fieldlists) = fields;
}

tree build_optr_ref(tree instance) {
  return build_component_ref(instance, get_identifier("__optr"), NULL_TREE, 1);
}

tree build_sptr_ref(tree instance) {
  return build_component_ref(instance, get_identifier("__sptr"), NULL_TREE, 1);
}

// Builds the initialisation (LHS a signature pointer or reference type) or
// the assignment (LHS an lvalue of such a type) of a signature pointer from
// RHS, a pointer to a class object or another signature pointer: the object
// pointer and the table pointer, with a signature table built for the
// object's class (or converted from the source signature's table, or
// shared when it is the same signature).  Returns the initialiser or the
// compound assignment expression, or error_mark_node after reporting an
// invalid source or an undefined signature.
tree build_signature_pointer_constructor(tree lhs, tree rhs) {
  bool initialising = TREE_CODE(lhs) == RECORD_TYPE;
  tree lhstype = initialising ? lhs : TREE_TYPE(lhs);
  tree rhstype = TREE_TYPE(rhs);
  if (lhstype == error_mark_node || !rhstype || rhstype == error_mark_node || rhs == error_mark_node)
    return error_mark_node;
  tree sig = SIGNATURE_TYPE(lhstype);
  if (!sigtable_entry_type) return error_mark_node;  // reported at the signature

  bool from_object = TREE_CODE(rhstype) == POINTER_TYPE && TREE_CODE(TREE_TYPE(rhstype)) == RECORD_TYPE;
  bool from_signature = signature_pointer_type_p(rhstype);
  if (!from_object && !from_signature) {
    error("invalid assignment to signature pointer or reference");
    return error_mark_node;
  }
  if (!TYPE_SIZE(sig)) {
    cp_error("undefined signature `%T' used in signature %s declaration", sig,
             IS_SIGNATURE_POINTER(lhstype) ? "pointer" : "reference");
    return error_mark_node;
  }

  push_obstacks_nochange();
  if (TREE_PERMANENT(sig)) end_temporary_allocation();

  // The source signature pointer is read for its object, its table and
  // the table's entries: a source with side effects is evaluated once.
  if (from_signature && TREE_SIDE_EFFECTS(rhs)) rhs = save_expr(rhs);

  tree sig_ptr_type = build_pointer_type(sig);
  tree optr_expr, sptr_expr;
  if (from_signature && TYPE_MAIN_VARIANT(SIGNATURE_TYPE(rhstype)) == TYPE_MAIN_VARIANT(sig)) {
    optr_expr = build_optr_ref(rhs);
    sptr_expr = build_sptr_ref(rhs);
  } else if (from_signature) {
    tree source_sig = SIGNATURE_TYPE(rhstype);
    tree source_table = build1(INDIRECT_REF, source_sig, build_sptr_ref(rhs));
    tree table = build_sigtable(sig, source_sig, source_table);
    if (table == error_mark_node) {
      pop_obstacks();
      return error_mark_node;
    }
    optr_expr = build_optr_ref(rhs);
    if (!table)
      sptr_expr = copy_node(null_pointer_node);
    else if (table == integer_zero_node)
      sptr_expr = build_sptr_ref(rhs);
    else
      sptr_expr = build_unary_op(ADDR_EXPR, table, 0);
    TREE_TYPE(sptr_expr) = sig_ptr_type;
  } else {
    tree table = build_sigtable(sig, TREE_TYPE(rhstype), rhs);
    if (table == error_mark_node) {
      pop_obstacks();
      return error_mark_node;
    }
    optr_expr = rhs;
    if (!table) {
      sptr_expr = copy_node(null_pointer_node);
      TREE_TYPE(sptr_expr) = sig_ptr_type;
    } else {
      sptr_expr = build_unary_op(ADDR_EXPR, table, 0);
    }
  }

  tree result;
  if (initialising) {
    result = build_nt(CONSTRUCTOR, NULL_TREE,
                      tree_cons(NULL_TREE, optr_expr, build_tree_list(NULL_TREE, sptr_expr)));
    result = digest_init(lhstype, result, nullptr);
  } else {
    if (TREE_READONLY(lhs) || TREE_READONLY(lhstype)) readonly_error(lhs, "assignment", 0);
    tree set_optr = build_modify_expr(build_optr_ref(lhs), NOP_EXPR, optr_expr);
    tree set_sptr = build_modify_expr(build_sptr_ref(lhs), NOP_EXPR, sptr_expr);
    result = build_compound_expr(
        tree_cons(NULL_TREE, set_optr, tree_cons(NULL_TREE, set_sptr, build_tree_list(NULL_TREE, lhs))));
  }
  pop_obstacks();
  return result;
}

}  // namespace compiler
