// The C type checker: type relations and sizes, the usual conversions,
// lvalues, the conversion hook, and the builders of C expressions. The
// routines the parser and the core call are declared in c_tree.h and
// frontend.h; these are the ones the expression modules share.
#pragma once

#include "compiler/c/c_decl.h"
#include "compiler/c/c_tree.h"

namespace compiler {

// An expression whose unused value is not worth a warning.
#define TREE_NO_UNUSED_WARNING(NODE) TREE_LANG_FLAG_0(NODE)

// The const and volatile qualifiers of a type.
#define TYPE_READONLY_P(TYPE) TREE_READONLY(TYPE)
#define TYPE_VOLATILE_P(TYPE) TREE_THIS_VOLATILE(TYPE)

// Type compatibility, common types and sizes.
tree require_complete_type(tree value);
tree qualify_type(tree type, tree like);
int comptypes(tree type1, tree type2);
int comp_target_types(tree ttl, tree ttr);
int function_types_compatible_p(tree f1, tree f2);
int type_lists_compatible_p(tree args1, tree args2);
int self_promoting_args_p(tree parms);
int self_promoting_type_p(tree type);
tree c_sizeof_nowarn(tree type);
tree c_size_in_bytes(tree type);

// Usual conversions, lvalues and addressability.
tree decl_constant_value(tree decl);
int lvalue_or_else(tree ref, const char *string);
tree unary_complex_lvalue(tree_code code, tree arg);
void pedantic_lvalue_warning(tree_code code);
void readonly_warning(tree arg, const char *string);

// Expressions.
tree internal_build_compound_expr(tree list, int first_p);
tree lookup_field(tree type, tree component, tree *indirect);
tree convert_arguments(tree typelist, tree values, tree name, tree fundecl);
tree convert_for_assignment(tree type, tree rhs, const char *errtype, tree fundecl,
                            tree funname, int parmnum);
void warn_for_assignment(const char *msg, const char *opname, tree function, int argnum);

}  // namespace compiler
