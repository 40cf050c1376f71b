// The integer variants that the language-independent code asks the front
// end for: the signed and unsigned partner of a type, and the standard type
// of a precision and signedness. Main variants are compared; any other type
// comes back as it is (so bool and wchar_t are their own partners).
#include "compiler/core/frontend.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"

namespace compiler {

tree unsigned_type(tree type) {
  tree main = TYPE_MAIN_VARIANT(type);
  if (main == signed_char_type_node || main == char_type_node) return unsigned_char_type_node;
  if (main == integer_type_node) return unsigned_type_node;
  if (main == short_integer_type_node) return short_unsigned_type_node;
  if (main == long_integer_type_node) return long_unsigned_type_node;
  if (main == long_long_integer_type_node) return long_long_unsigned_type_node;
  return type;
}

tree signed_type(tree type) {
  tree main = TYPE_MAIN_VARIANT(type);
  if (main == unsigned_char_type_node || main == char_type_node) return signed_char_type_node;
  if (main == unsigned_type_node) return integer_type_node;
  if (main == short_unsigned_type_node) return short_integer_type_node;
  if (main == long_unsigned_type_node) return long_integer_type_node;
  if (main == long_long_unsigned_type_node) return long_long_integer_type_node;
  return type;
}

tree signed_or_unsigned_type(int unsignedp, tree type) {
  tree_code code = TREE_CODE(type);
  if (code != INTEGER_TYPE && code != ENUMERAL_TYPE && code != BOOLEAN_TYPE && code != CHAR_TYPE)
    return type;
  unsigned precision = TYPE_PRECISION(type);
  if (precision == TYPE_PRECISION(signed_char_type_node))
    return unsignedp ? unsigned_char_type_node : signed_char_type_node;
  if (precision == TYPE_PRECISION(integer_type_node))
    return unsignedp ? unsigned_type_node : integer_type_node;
  if (precision == TYPE_PRECISION(short_integer_type_node))
    return unsignedp ? short_unsigned_type_node : short_integer_type_node;
  if (precision == TYPE_PRECISION(long_integer_type_node))
    return unsignedp ? long_unsigned_type_node : long_integer_type_node;
  if (precision == TYPE_PRECISION(long_long_integer_type_node))
    return unsignedp ? long_long_unsigned_type_node : long_long_integer_type_node;
  return type;
}

}  // namespace compiler
