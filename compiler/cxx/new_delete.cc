// New-expressions and delete-expressions: allocation through the global or
// a class's own operators, the cookie in front of arrays whose elements
// need destroying, construction of the new object or array, destruction of
// objects with their bases and members, and of arrays element by element.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

tree BIN;
tree BID;
tree BIVN;
tree BIVD;
tree minus_one;
tree BI_header_type;
tree BI_header_size;
tree nc_nelts_field_id;

namespace {

// The address of the first global declaration of an operator, its used
// mark cleared so that only a generated call marks it.
tree global_operator_address(tree_code code) {
  tree fn = IDENTIFIER_GLOBAL_VALUE(ansi_opname[code]);
  if (fn && TREE_CODE(fn) == TREE_LIST) fn = TREE_VALUE(fn);
  if (!fn) return NULL_TREE;
  TREE_USED(fn) = 0;
  return build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(fn)), fn);
}

}  // namespace

void init_init_processing() {
  BIN = global_operator_address(NW_EXPR);
  BIVN = global_operator_address(VEC_NW_EXPR);
  BID = global_operator_address(DL_EXPR);
  BIVD = global_operator_address(VEC_DL_EXPR);
  minus_one = build_int_2_wide(-1, -1);

  // The cookie in front of an array of objects that need destroying.
  nc_nelts_field_id = get_identifier("nelts");
  BI_header_type = make_lang_type(RECORD_TYPE);
  tree fields[1] = {build_lang_field_decl(FIELD_DECL, nc_nelts_field_id, sizetype)};
  finish_builtin_type(BI_header_type, "__new_cookie", fields, 0, double_type_node);
  BI_header_size = size_in_bytes(BI_header_type);
}

}  // namespace compiler
