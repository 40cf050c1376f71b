// An index over a long file-scope overload chain: which of its functions a
// new declaration (whose first parameter is a class) could be the same as,
// found without comparing the declaration with every function of the name.
#pragma once

#include <vector>

#include "compiler/core/tree.h"

namespace compiler {

// The class (main variant) a plain function's first parameter is, or refers
// to; none for any other declaration.
tree first_class_parm(tree fn);

// Comparing a return type of this form makes no new types and meets no
// erroneous type.
bool plain_return_type(tree t);

// Fills OUT, newest first, with the functions of the chain that begins at
// HEAD that a declaration of first parameter class KEY (and of plain return
// type) must still be compared with; every other function of the chain is a
// plain C++ function whose first parameter is another class.  False when the
// chain is short or not indexed with confidence: the caller walks it.
bool overload_index_candidates(tree head, tree key, bool decl_has_attributes, std::vector<tree> *out);

// DECL has become the head of the chain that continued at OLD_HEAD.
void overload_index_pushed(tree decl, tree old_head);

// Drops every index: a new translation unit's declarations begin.
void forget_overload_indexes();

}  // namespace compiler
