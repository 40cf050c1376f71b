// Scopes, declarations, declarators, function definitions, the C++ options,
// the end of the translation unit, name mangling and the entry points of
// templates and the template repository: what the rest of the C++ front
// end calls of the declaration machinery.
#pragma once

#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// ---------------------------------------------------------------------------
// Options (-f, -W, -traditional, -ansi, -+e).

extern int flag_traditional;
extern int flag_ansi;
extern int flag_signed_bitfields;
extern int flag_short_enums;
extern int flag_short_double;
extern int flag_cond_mismatch;
extern int flag_no_asm;
extern int flag_no_builtin;
extern int flag_no_ident;
extern int flag_labels_ok;
extern int flag_detailed_statistics;
extern int flag_this_is_variable;
extern int flag_strict_prototype;
extern int flag_all_virtual;
extern int flag_memoize_lookups;
extern int flag_save_memoized_contexts;
extern int flag_elide_constructors;
extern int flag_handle_exceptions;
extern int flag_handle_signatures;
extern int flag_default_inline;
extern int dollars_in_ident;
extern int flag_int_enum_equivalence;
extern int flag_gc;
extern int flag_rtti;
extern int flag_orv_xref;
extern int flag_assume_nonnull_objects;
extern int flag_implement_inlines;
extern int flag_external_templates;
extern int flag_alt_external_templates;
extern int flag_implicit_templates;
extern int flag_huge_objects;
extern int flag_conserve_space;
extern int flag_vtable_thunks;
extern int flag_short_temps;
extern int flag_access_control;
extern int flag_no_nonansi_builtin;
extern int flag_no_orv_keywords;
extern int flag_operator_names;
extern int flag_check_new;
extern int flag_use_repository;
extern int flag_new_for_scope;
extern int flag_cadillac;
extern int write_virtuals;

extern int warn_implicit;
extern int warn_return_type;
extern int warn_ctor_dtor_privacy;
extern int warn_write_strings;
extern int warn_cast_qual;
extern int warn_traditional;
extern int warn_char_subscripts;
extern int warn_pointer_arith;
extern int warn_strict_prototypes;
extern int warn_missing_prototypes;
extern int warn_redundant_decls;
extern int warn_missing_braces;
extern int warn_format;
extern int warn_conversion;
extern int warn_parentheses;
extern int warn_nonvdtor;
extern int warn_extern_inline;
extern int warn_reorder;
extern int warn_synth;
extern int warn_overloaded_virtual;
extern int warn_template_debugging;

// ---------------------------------------------------------------------------
// Shared nodes made by the declaration setup.

extern tree boolean_type_node;
extern tree boolean_true_node;
extern tree boolean_false_node;
extern tree void_list_node;
extern tree unknown_type_node;
extern tree wchar_type_node;
extern tree signed_wchar_type_node;
extern tree unsigned_wchar_type_node;
extern tree short_integer_type_node;
extern tree short_unsigned_type_node;
extern tree long_integer_type_node;
extern tree long_unsigned_type_node;
extern tree long_long_integer_type_node;
extern tree long_long_unsigned_type_node;
extern tree signed_char_type_node;
extern tree unsigned_char_type_node;
extern tree float_type_node;
extern tree double_type_node;
extern tree long_double_type_node;
extern tree char_array_type_node;
extern tree wchar_array_type_node;
extern tree ptr_type_node;
extern tree intQI_type_node;
extern tree intHI_type_node;
extern tree intSI_type_node;
extern tree intDI_type_node;
extern tree unsigned_intQI_type_node;
extern tree unsigned_intHI_type_node;
extern tree unsigned_intSI_type_node;
extern tree unsigned_intDI_type_node;

// ---------------------------------------------------------------------------
// Linkage languages and the current class.

extern tree current_lang_name;
extern tree lang_name_c;
extern tree lang_name_cplusplus;
extern tree current_class_type;
extern tree current_class_name;
// Nonzero while a template definition is being processed.
extern int processing_template_defn;
extern int processing_template_decl;

void push_lang_context(tree name);
void pop_lang_context();

// ---------------------------------------------------------------------------
// Scopes and lookup.

tree pushdecl(tree x);
tree lookup_name(tree name, int prefer_type);
tree pushdecl_class_level(tree x);
tree implicitly_declare(tree functionid);
void shadow_tag(tree declspecs);
void clear_anon_tags();
tree grokfield(tree declarator, tree declspecs, tree raises, tree init, tree asmspec_tree,
               tree attrlist);
// The identifier under which a type declaration's type is known in its
// class (a type_decl's argument slot).
#define DECL_NESTED_TYPENAME(NODE) DECL_ARGUMENTS(NODE)

// ---------------------------------------------------------------------------
// Templates, the repository and the end of the unit.

int do_pending_expansions();
tree tinst_for_decl();
void push_template_decls(tree parmlist, tree arglist, int class_level);
void pop_template_decls(tree parmlist, tree arglist, int class_level);
void init_repo(const char *filename);
void finish_repo();
void repo_template_used(tree t);
void mark_inline_for_output(tree decl);
void warn_if_unknown_interface(tree decl);
int walk_vtables(int (*typedecl_fn)(tree, tree), int (*vardecl_fn)(tree, tree));
void synthesize_method(tree fndecl);
tree hack_identifier(tree value, tree name, int yychar_value);

// Substitutes the arguments ARGS (NARGS of them) for the template
// parameters in T.
tree tsubst(tree t, tree *args, int nargs, tree in_decl);

// ---------------------------------------------------------------------------
// Mangling: assembler names of C++ functions, members and type descriptors.

// The mangler's scratch buffer and its first (empty) object.
extern obstack_lib::obstack scratch_obstack;
extern char *scratch_firstobj;

void init_method();
// Appends the encoding of a type or of a parameter-type list to the scratch
// buffer (reset first when RESET, NUL-terminated when TERMINATE) and
// returns the buffer's start, valid until the next reset.
char *build_overload_name(tree types, int reset, int terminate);
// The mangled name of function DNAME with parameter types PARMS; FOR_METHOD
// is 0 for a non-member, 1 for a member function (PARMS starts with the
// object pointer), 2 for a constructor.
tree build_decl_overload(tree dname, tree parms, int for_method);
// The identifier of the conversion operator to TYPE.
tree build_typename_overload(tree type);
// The identifier of the run-time type descriptor of TYPE.
tree build_t_desc_overload(tree type);
// The identifier of static data member NAME of class CONTEXT.
tree build_static_name(tree context, tree name);
// The obsolete `overload' declaration of NAME.
void declare_overloaded(tree name);

// ---------------------------------------------------------------------------
// Editing-environment hooks (-fcadillac); they do nothing.

void cadillac_start();
void cadillac_note_source();
void cadillac_switch_source(int startflag);
void cadillac_push_source();
void cadillac_pop_source();

}  // namespace compiler
