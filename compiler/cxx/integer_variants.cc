// The integer variants that the language-independent code asks the front
// end for: the signed and unsigned partner of a type (the standard type of
// a precision and signedness is the C-family code's). Main variants are
// compared; any other type comes back as it is (so bool and wchar_t are
// their own partners).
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


}  // namespace compiler
