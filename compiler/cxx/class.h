// Class layout, virtual tables, base-class information and the inheritance
// search: what the rest of the C++ front end calls of the class machinery.
#pragma once

#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// A base-class record {offset, type, virtual table, virtuals, chain}.
tree make_binfo(tree offset, tree binfo, tree vtable, tree virtuals, tree chain);
// The data member, static member, enumerator or nested type of the name.
tree lookup_field(tree xbasetype, tree name, int protect, int want_type);
tree lookup_nested_field(tree name, int complain);
// 1 public, 2 protected, 3 private access from the current context.
int compute_access(tree basetype_path, tree field);

// ---------------------------------------------------------------------------
// What the parser's actions call of the class machinery.

extern int current_class_depth;

void pushclass(tree type, int modify);
void push_nested_class(tree type, int modify);
tree finish_struct(tree t, tree list_of_fieldlists, int warn_anon);

}  // namespace compiler
