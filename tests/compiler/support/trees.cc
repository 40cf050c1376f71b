// Trees the test settings make alike.
#include "tests/compiler/support/trees.h"

namespace compiler::testing {

tree make_real_type(int precision) {
  tree t = make_node(REAL_TYPE);
  TYPE_PRECISION(t) = static_cast<unsigned>(precision);
  layout_type(t);
  return t;
}

}  // namespace compiler::testing
