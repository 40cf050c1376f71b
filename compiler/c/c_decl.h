// What the declaration modules of the C front end share among themselves:
// the binding-level record, the extra standard types and the routines of
// scopes, declaration entry and built-in functions.
#pragma once

#include "compiler/c/c_tree.h"

namespace compiler {

// One scope: file scope, a parameter list or a compound statement.
struct c_binding_level {
  tree names;      // declarations entered here, newest first (through chain)
  tree tags;       // (tag name, type) pairs, newest first
  tree shadowed;   // (identifier, previous local binding) pairs
  tree blocks;     // BLOCKs of the inner levels already closed, in order
  tree this_block; // a BLOCK made for this level before it is popped
  c_binding_level *level_chain;
  unsigned char parm_flag;
  unsigned char tag_transparent;
  unsigned char subblocks_tag_transparent;
  unsigned char keep;
  unsigned char keep_if_subblocks;
  int n_incomplete;
  tree parm_order;
};

extern c_binding_level *global_binding_level;
extern c_binding_level *free_binding_level;
extern int keep_next_if_subblocks;

// The C front end's part of the state of the function being compiled; a
// function suspended while a nested one is compiled keeps a copy of it.
struct c_function_state {
  tree named_labels;
  tree shadowed_labels;
  int returns_value;
  int returns_null;
  int warn_about_return_type;
  int extern_inline;
  c_binding_level *binding_level;
};
extern c_function_state c_current_function;
inline tree &named_labels = c_current_function.named_labels;
inline tree &shadowed_labels = c_current_function.shadowed_labels;
// Whether the function being compiled has a return statement with a value,
// and one without a value or an end that control can reach.
inline int &current_function_returns_value = c_current_function.returns_value;
inline int &current_function_returns_null = c_current_function.returns_null;
inline int &warn_about_return_type = c_current_function.warn_about_return_type;
inline int &current_extern_inline = c_current_function.extern_inline;
inline c_binding_level *&current_binding_level = c_current_function.binding_level;

// The declared-label flag: a label declared local to a block.
#define C_DECLARED_LABEL_FLAG(NODE) TREE_LANG_FLAG_1(NODE)

// The promoted argument types an old-style definition recorded for its
// function type (whose argument types stay empty).
#define TYPE_ACTUAL_ARG_TYPES(NODE) TYPE_NONCOPIED_PARTS(NODE)

// A declaration whose type has a size computed at run time.
#define C_DECL_VARIABLE_SIZE(NODE) DECL_LANG_FLAG_0(NODE)
// A typedef written with signed, or made from such a typedef.
#define C_TYPEDEF_EXPLICITLY_SIGNED(NODE) DECL_LANG_FLAG_1(NODE)
// An array type whose size is computed at run time.
#define C_TYPE_VARIABLE_SIZE(NODE) TYPE_LANG_FLAG_1(NODE)
// A structure or union with a const field.
#define C_TYPE_FIELDS_READONLY(NODE) TREE_LANG_FLAG_1(NODE)
// A structure or union with a volatile field.
#define C_TYPE_FIELDS_VOLATILE(NODE) TREE_LANG_FLAG_2(NODE)
// A parameter: the type it is passed in, and the type as written.
#define DECL_ARG_TYPE(NODE) DECL_INITIAL(NODE)
#define DECL_ARG_TYPE_AS_WRITTEN(NODE) DECL_RESULT(NODE)

// The members of a structure or union with many of them, sorted by
// field_decl_cmp for lookup by bisection.
struct lang_type {
  int len;
  tree elts[1];  // really `len` elements
};
int field_decl_cmp(const void *xp, const void *yp);
void layout_array_type(tree t);

// What a declarator declares.
enum decl_context { NORMAL, FUNCDEF, PARM, FIELD, BITFIELD, TYPENAME };

extern tree current_function_parm_tags;
extern tree last_function_parms;
extern tree last_function_parm_tags;

// The declaration declarator makes with declspecs in context (a variable,
// function, parameter, field or type name), or error_mark_node / null after
// an error reported.
tree grokdeclarator(tree declarator, tree declspecs, decl_context context, int initialized);
// The argument type list of a parameter list (parms_info as the parser made
// it), setting last_function_parms and last_function_parm_tags; null for an
// unprototyped list (names without types).
tree grokparms(tree parms_info, int funcdef_flag);

// Standard types only C makes (the shared ones are in c_common.h).
extern tree complex_integer_type_node;
extern tree complex_float_type_node;
extern tree complex_double_type_node;
extern tree complex_long_double_type_node;

// Scopes, tags and labels.
int in_parm_level_p();
void pushtag(tree name, tree type);
tree gettags();
void storedecls(tree decls);
void storetags(tree tags);
tree lookup_tag(tree_code code, tree name, c_binding_level *level, int thislevel_only);
tree lookup_tag_reverse(tree type);
// Forgets a wrong-kind tag found by lookup_tag without reporting it.
void pending_invalid_xref_clear();
tree lookup_name_current_level(tree name);
tree lookup_name_current_level_global(tree name);
void finish_incomplete_decl(tree decl);

// Declaration entry.
int duplicate_decls(tree newdecl, tree olddecl);
const char *redeclaration_error_message(tree newdecl, tree olddecl);

// Start-up.
tree builtin_function(const char *name, tree type, int function_code, const char *library_name);

// Routines of the type checker, the expander and the output that these
// modules call.
void gen_aux_info_record(tree fndecl, int is_definition, int is_implicit, int is_prototyped);
void init_iterators();

}  // namespace compiler
