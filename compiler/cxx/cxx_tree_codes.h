// The tree codes the C++ front end adds to the core's 126, in their fixed
// order from LAST_AND_UNUSED_TREE_CODE: each entry gives the enumerator, the
// class letter (x special, r reference, e expression, d declaration, t type,
// c constant), the operand count and the name the dumps print, as the core's
// list does.
// The list is expanded once into the enumeration `cxx_tree_code`
// (cxx_tree.h) and once into the rows init_lex appends to the code tables.
#pragma once

// X(CODE, class, operand count, name)
#define CXX_TREE_CODE_LIST(X) \
  X(CP_DUMMY_TREE_CODE, "x", 0, "@@dummy") \
  X(CP_OFFSET_REF, "r", 2, "cp_offset_ref") \
  X(DL_EXPR, "e", 2, "dl_expr") \
  X(VEC_DL_EXPR, "e", 2, "vec_dl_expr") \
  X(UNSAVE_EXPR, "e", 1, "unsave_expr") \
  X(SCOPE_REF, "r", 2, "scope_ref") \
  X(MEMBER_REF, "r", 2, "member_ref") \
  X(TYPE_EXPR, "e", 1, "type_expr") \
  X(NW_EXPR, "e", 3, "nw_expr") \
  X(VEC_NW_EXPR, "e", 3, "vec_nw_expr") \
  X(THROW_EXPR, "e", 1, "throw_expr") \
  X(TEMPLATE_DECL, "d", 0, "template_decl") \
  X(TEMPLATE_TYPE_PARM, "t", 0, "template_type_parm") \
  X(TEMPLATE_CONST_PARM, "c", 2, "template_const_parm") \
  X(UNINSTANTIATED_P_TYPE, "t", 0, "uninstantiated_p_type") \
  X(THUNK_DECL, "d", 0, "thunk_decl") \
  X(NAMESPACE_DECL, "d", 0, "namespace_decl")
