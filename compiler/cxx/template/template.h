// The records that template declarations, their instantiation, argument
// deduction and the template repository share: the saved text of a
// template (`template_info`), the fields of a template declaration, the
// parameter vector and what each parameter knows of it, uninstantiated
// class types and the names of class-template instances; and the
// declaration side's operations on argument lists and instance names.
//
// A template parameter list is a tree_vec of tree_list cells, one per
// parameter in source order: purpose = the default argument or null,
// value = the parameter's declaration (a type_decl of a template_type_parm
// type, or the parm_decl of a value parameter). An argument vector is a
// tree_vec parallel to it: a type for a type parameter, a constant
// expression for a value parameter, indexed by the parameter's index.
#pragma once

#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// The saved text of one template; permanent, one per template declaration.
struct template_info {
  tree parms;          // the parameter vector
  char *text;          // the body's source text, NUL-terminated; null while undefined
  int text_length;     // bytes of `text`, its NUL included
  const char *file;    // where the text begins
  int line;
  tree class_key;      // a class template's aggregate-kind constant; null for a function template
  tree unused;
};

// ---------------------------------------------------------------------------
// A template declaration (template_decl).

// The parameter vector.
#define DECL_TEMPLATE_PARMS(NODE) DECL_ARGUMENTS(NODE)
// The function declaration a function template makes; null for a class
// template, which is how a class template is told apart.
#define DECL_TEMPLATE_RESULT(NODE) DECL_RESULT(NODE)
#define DECL_TEMPLATE_IS_CLASS(NODE) (DECL_RESULT(NODE) == nullptr)
// A class template's member function templates defined outside the class:
// cells (member name . template_decl).
#define DECL_TEMPLATE_MEMBERS(NODE) DECL_SIZE(NODE)
// A function template's instances: cells (argument vector . function).
#define DECL_TEMPLATE_INSTANTIATIONS(NODE) DECL_VINDEX(NODE)
// The saved text (DECL_TEMPLATE_INFO of the language record) lives in
// cxx_tree.h with the record.

// ---------------------------------------------------------------------------
// Template parameters.

// A type parameter's type (template_type_parm) holds in its values slot the
// cell (parameter vector . integer constant index).
#define TEMPLATE_TYPE_TPARMLIST(NODE) TREE_PURPOSE(TYPE_VALUES(NODE))
#define TEMPLATE_TYPE_IDX(NODE) (static_cast<int>(TREE_INT_CST_LOW(TREE_VALUE(TYPE_VALUES(NODE)))))
#define TEMPLATE_TYPE_SET_INFO(NODE, VEC, IDX) \
  (TYPE_VALUES(NODE) = build_tree_list((VEC), build_int_2_wide(static_cast<unsigned>(IDX), 0)))

// A value parameter's value (template_const_parm, a constant node of two
// words; its type is the parameter's type): the parameter vector and the
// index (an integer constant).
#define TEMPLATE_CONST_TPARMLIST(NODE) ((NODE)->u.list.purpose)
#define TEMPLATE_CONST_IDX_NODE(NODE) ((NODE)->u.list.value)
#define TEMPLATE_CONST_IDX(NODE) (static_cast<int>(TREE_INT_CST_LOW(TEMPLATE_CONST_IDX_NODE(NODE))))
#define TEMPLATE_CONST_SET_INFO(NODE, VEC, IDX) \
  (TEMPLATE_CONST_TPARMLIST(NODE) = (VEC), TEMPLATE_CONST_IDX_NODE(NODE) = build_int_2_wide(static_cast<unsigned>(IDX), 0))

// The declaration of parameter I of the parameter vector PARMS, and its
// default argument (null when it has none).
#define TEMPLATE_PARM_DECL(PARMS, I) TREE_VALUE(TREE_VEC_ELT((PARMS), (I)))
#define TEMPLATE_PARM_DEFAULT(PARMS, I) TREE_PURPOSE(TREE_VEC_ELT((PARMS), (I)))

// ---------------------------------------------------------------------------
// A class template applied to arguments that still use template parameters
// (uninstantiated_p_type): its values slot holds the cell
// (template_decl . argument vector); its name is a type_decl; its context
// is null or, for a type nested in an uninstantiated class, that class.
#define UPT_TEMPLATE(NODE) TREE_PURPOSE(TYPE_VALUES(NODE))
#define UPT_PARMS(NODE) TREE_VALUE(TYPE_VALUES(NODE))

// ---------------------------------------------------------------------------
// The name of a class-template instance: an identifier whose class-template
// field (IDENTIFIER_TEMPLATE) holds (template_decl . argument vector).
#define IDENTIFIER_TEMPLATE_DECL(ID) TREE_PURPOSE(IDENTIFIER_TEMPLATE(ID))
#define IDENTIFIER_TEMPLATE_ARGS(ID) TREE_VALUE(IDENTIFIER_TEMPLATE(ID))

// ---------------------------------------------------------------------------
// Argument lists and instance names.

// ARGS (null, an argument vector, or a tree_list whose values are the
// arguments) checked against PARMS and completed with the defaults: a new
// argument vector, or error_mark_node after reporting what was wrong.
// IN_DECL, when given, is named in the messages.
tree coerce_template_parms(tree parms, tree args, tree in_decl);
// The printed name of the instance of the template NAME for ARGS
// ("List<int>", "B<C<char> >", "Pair<int,3>"); valid until the next call.
char *mangle_class_name_for_template(const char *name, tree parms, tree args);

}  // namespace compiler
