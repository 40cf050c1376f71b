// Expressions, conversions, overload resolution and calls, initialisation,
// construction and destruction, new and delete, friends, and the internal
// consistency checks of the C++ front end.
#pragma once

#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// Internal consistency failure number n of the C++ front end.
[[noreturn]] void my_friendly_abort(int n);
void my_friendly_assert(int condition, int n);

// The base and member initialisers of the constructor being parsed.
extern tree current_base_init_list;
extern tree current_member_init_list;

// Installs the expander of the C++ tree codes.
void init_cplus_expand();

tree common_type(tree t1, tree t2);
tree default_conversion(tree exp);
tree build_unary_op(tree_code code, tree xarg, int noconvert);
tree build_binary_op(tree_code code, tree arg1, tree arg2, int convert_p);

}  // namespace compiler
