// Class layout, virtual tables, base-class information and the inheritance
// search: what the rest of the C++ front end calls of the class machinery.
#pragma once

#include "compiler/core/obstacks.h"
#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// A base-class record {offset, type, virtual table, virtuals, chain}.
tree make_binfo(tree offset, tree binfo, tree vtable, tree virtuals, tree chain);
// The data member, static member, enumerator or nested type of the name.
tree lookup_field(tree xbasetype, tree name, int protect, int want_type);
tree lookup_nested_field(tree name, int complain);
// 1 public, 2 protected, 3 private access from the current context.
int compute_access(tree basetype_path, tree field);
// The derivation distance from class PARENT down to BINFO (a class or a base
// node): negative when PARENT is no base of it; *PATH_PTR gets the path.
int get_base_distance(tree parent, tree binfo, int protect, tree *path_ptr);
// Converts a pointer expression to a pointer to TYPE (a base class).
tree convert_pointer_to(tree type, tree expr);
// Resolves an overloaded name RHS by the type LHSTYPE it must have.
tree instantiate_type(tree lhstype, tree rhs, int complain);

// The pool of class data kept for the whole compilation.
extern obstack_lib::obstack class_obstack;
void print_search_statistics();
void print_class_statistics();

// The elements of a base-class node.
#define BINFO_TYPE(NODE) TREE_TYPE(NODE)
#define BINFO_OFFSET(NODE) TREE_VEC_ELT(NODE, 1)
#define BINFO_BASETYPES(NODE) TREE_VEC_ELT(NODE, 4)
// The base-class node of PARENT within BINFO's class, or null (error
// node when ambiguous or, with PROTECT, inaccessible).
tree get_binfo(tree parent, tree binfo, int protect);
// The member functions named NAME of the class of BINFO.
tree lookup_fnfields(tree basetype_path, tree name, int complain);
// The conversion operators of TYPE and its bases, a list of their
// declarations.
tree lookup_conversions(tree type);

// Adds METHOD to TYPE's method vector (SLOT: the slot of its name, or
// null) after the class has been completed.
void add_method(tree type, tree *slot, tree method);
// The virtual function of the bases (through BINFO) that FNDECL overrides,
// or null; DTORP asks for the destructor.
tree get_matching_virtual(tree binfo, tree fndecl, int dtorp);

// ---------------------------------------------------------------------------
// What the parser's actions call of the class machinery.

extern int current_class_depth;

// The innermost of the current function and the current class: the class
// without a function, the function without a class or when it is a member
// of the current class, otherwise the class.
tree current_scope();

void pushclass(tree type, int modify);
void push_nested_class(tree type, int modify);
tree finish_struct(tree t, tree list_of_fieldlists, int warn_anon);

// Leaves the scope of the innermost nested class.
void pop_nested_class(int destructor);

}  // namespace compiler
