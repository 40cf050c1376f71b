// What the C-family common code calls of the front end it is linked with.
// The C front end (compiler/c) and the C++ front end (compiler/cxx) each
// define every routine below, with these meanings, and include this header
// instead of declaring them again; the common code includes nothing of
// either front end. The routines the back end also calls (signed_type,
// unsigned_type, convert, pushdecl, mark_addressable, ...) are declared in
// compiler/core/frontend.h.
#pragma once

#include "compiler/core/tree.h"

namespace compiler {

// The operator as written, which the parser keeps in an expression node
// (zero when it keeps none): the common code warns about an assignment used
// as a truth value by it.
#define C_EXP_ORIGINAL_CODE(NODE) ((tree_code)TREE_COMPLEXITY(NODE))

// The type of the usual arithmetic conversions of T1 and T2.
tree common_type(tree t1, tree t2);
// A binary operation, checked and folded; CONVERT_P asks for the operands'
// default conversions first.
tree build_binary_op(tree_code code, tree orig_op0, tree orig_op1, int convert_p);
// A unary operation, checked and folded; NOCONVERT leaves the operand as
// it is.
tree build_unary_op(tree_code code, tree xarg, int noconvert);
// An assignment, or with MODIFYCODE other than NOP_EXPR a compound one.
tree build_modify_expr(tree lhs, tree_code modifycode, tree rhs);
// A pointer plus or minus (RESULTCODE) an integer, scaled by the size of
// what the pointer points to.
tree pointer_int_sum(tree_code resultcode, tree ptrop, tree intop);
// The difference of two pointers in elements.
tree pointer_diff(tree op0, tree op1);
// The default conversions of an expression's value (arrays and functions
// to pointers, narrow integers promoted).
tree default_conversion(tree exp);
// Nonzero when REF is an lvalue.
int lvalue_p(tree ref);
// Finishes the declaration DECL with its initial value INIT and the
// assembler name ASMSPEC_TREE (either may be null).
void finish_decl(tree decl, tree init, tree asmspec_tree);

// The two defaults that differ between the languages, defined by the front
// end the program links: C takes no '$' in identifiers and gives no
// implicit-declaration warnings unless asked, C++ does both.
extern const int dollars_in_ident_default;
extern const int warn_implicit_default;

}  // namespace compiler
