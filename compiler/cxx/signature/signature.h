// Signatures (-fhandle-signatures): signature pointer types, the table
// fields of a signature, the static signature tables that map a
// signature's member functions to the implementations of one class, and
// calls through signature pointers.
//
// The routines the rest of the front end reaches first are declared where
// their callers look: build_signature_pointer_type in decl.h, build_optr_ref,
// build_signature_pointer_constructor and build_signature_method_call in
// typeck.h. This header holds the rest.
#pragma once

#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// The signature pointer (REFP 0) or reference (REFP 1) type of SIG with
// the given qualifiers of the object.
tree build_signature_pointer_or_reference_type(tree sig, int constp, int volatilep, int refp);
// The name "__" + "C" + "V" + "sp_" (or "sr_") + the signature's name.
tree build_signature_pointer_or_reference_name(tree sig, int constp, int volatilep, int refp);
// The type declaration of a signature pointer or reference type.
void build_signature_pointer_or_reference_decl(tree type, tree name);

// Puts one table field per member function after the members of the
// signature's member list (class completion calls it first).
void append_signature_fields(tree list_of_fieldlists);
// The table field "__s_" + the assembler name of the member function.
tree build_member_function_pointer(tree member);

// The object pointer and the table pointer of a signature pointer.
tree build_optr_ref(tree instance);
tree build_sptr_ref(tree instance);

// The table of signature SIG for class (or signature) RHSTYPE reached
// through RHS: the table variable, or null for an empty signature,
// integer_zero_node when the source's table serves as it is, a component
// of the source table, or the error node.
tree build_sigtable(tree sig, tree rhstype, tree rhs);
tree build_signature_table_constructor(tree sig, tree rhs);
// "__st_%s_%s" (or with a running number when the source is a signature).
tree get_sigtable_name(tree sig, tree rhstype);
// 1 when the class's (or another signature's) member function type
// CLASS_TYPE conforms to the signature's member function type SIG_TYPE.
int match_method_types(tree sig_type, tree class_type);
// Gives the signature's opaque types their neutral target back.
void undo_casts(tree sig);
// The signature pointer expression of a call, or a register variable that
// will hold it.
tree save_this(tree instance);

// The running number of tables built from another signature's table.
extern int global_sigtable_name_counter;

}  // namespace compiler
