// The tree codes the C++ front end adds to the core's 126, in their fixed
// order from LAST_AND_UNUSED_TREE_CODE: each entry gives the enumerator, the
// name the dumps print, the class letter (x special, r reference,
// e expression, d declaration, t type, c constant) and the operand count.
// The list is expanded once into the enumeration `cxx_tree_code`
// (cxx_tree.h) and once into the rows init_lex appends to the code tables.
#pragma once

#define CXX_TREE_CODE_LIST(X)                                  \
  X(CP_DUMMY_TREE_CODE, "@@dummy", "x", 0)                     \
  X(CP_OFFSET_REF, "cp_offset_ref", "r", 2)                    \
  X(DL_EXPR, "dl_expr", "e", 2)                            \
  X(VEC_DL_EXPR, "vec_dl_expr", "e", 2)                    \
  X(UNSAVE_EXPR, "unsave_expr", "e", 1)                        \
  X(SCOPE_REF, "scope_ref", "r", 2)                            \
  X(MEMBER_REF, "member_ref", "r", 2)                          \
  X(TYPE_EXPR, "type_expr", "e", 1)                            \
  X(NW_EXPR, "nw_expr", "e", 3)                               \
  X(VEC_NW_EXPR, "vec_nw_expr", "e", 3)                       \
  X(THROW_EXPR, "throw_expr", "e", 1)                          \
  X(TEMPLATE_DECL, "template_decl", "d", 0)                    \
  X(TEMPLATE_TYPE_PARM, "template_type_parm", "t", 0)          \
  X(TEMPLATE_CONST_PARM, "template_const_parm", "c", 2)        \
  X(UNINSTANTIATED_P_TYPE, "uninstantiated_p_type", "t", 0)    \
  X(THUNK_DECL, "thunk_decl", "d", 0)                          \
  X(NAMESPACE_DECL, "namespace_decl", "d", 0)
