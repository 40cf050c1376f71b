// Scopes, declarations, declarators, function definitions, the end of the
// translation unit, name mangling and the entry points of templates and the
// template repository: what the rest of the C++ front end calls of the
// declaration machinery. The C++ options are declared in cxx_flags.h,
// beside their registry.
#pragma once

#include <cstdio>
#include <vector>

#include "compiler/c/common/c_common.h"
#include "compiler/c/common/c_flags.h"
#include "compiler/core/options.h"
#include "compiler/cxx/cp_function_state.h"
#include "compiler/cxx/cxx_flags.h"
#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// ---------------------------------------------------------------------------
// Nodes made by the declaration setup (the C-family standard types are
// declared in c_common.h).

extern tree void_list_node;
extern tree unknown_type_node;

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

// Opens and closes a linkage block: name (lang_name_c or lang_name_cplusplus;
// another is reported) becomes current_lang_name, which sets the prototype
// strictness. An unmatched close leaves the language as it is.
void push_lang_context(tree name);
void pop_lang_context();

// ---------------------------------------------------------------------------
// Scopes and lookup.

struct binding_level;
// A name made by make_anon_name: its text begins with '.' and '_'.
#define ANON_AGGRNAME_P(ID_NODE) (IDENTIFIER_POINTER(ID_NODE)[0] == '.' && IDENTIFIER_POINTER(ID_NODE)[1] == '_')

// Binds id to the type type in the class level (else the current level) or
// in b, saving the old binding on the level's type_shadowed list (kept
// permanent) unless b is the global level.
void set_identifier_type_value(tree id, tree type);
void set_identifier_type_value_with_scope(tree id, tree type, binding_level *b);
// Reports the first parameter of the function x without a default argument
// after one with a default.
void check_default_args(tree x);
// Whether newdecl and olddecl declare the same entity: functions of the same
// return and parameter types (a static member function defined as a method
// counts as the function; an unprototyped C function takes the other's
// type), templates of matching results, or objects of the same type.
int decls_match(tree newdecl, tree olddecl);
// Merges newdecl, a redeclaration, into olddecl: 1 when olddecl now stands
// for both (the caller drops newdecl); 0 when they are different entities
// (overloads) or conflict, which is reported.
int duplicate_decls(tree newdecl, tree olddecl);
// FN's type, linkage, flags or overload-chain link may have changed: the
// index of the overload chain it is in (decl/overload_index.cc) checks its
// record of FN.
void note_overload_change(tree fn);
const char *redeclaration_error_message(tree newdecl, tree olddecl);
void warn_extern_redeclared_static(tree newdecl, tree olddecl);
// Binds the function decl into its name's overload list (global when at
// file scope, not forgettable or in a template level; else local); a
// redeclaration merges into the old one, which is returned, and a
// non-function of the name is reported. push_overloaded_decl_1 is the
// unforgettable form, top_level binds at file scope wherever the parse is.
tree push_overloaded_decl(tree decl, int forgettable);
tree push_overloaded_decl_1(tree decl);
tree push_overloaded_decl_top_level(tree decl, int forgettable);
// Whether an overload list is of global functions (its purpose the name).
int overloaded_globals_p(tree list);
// pushdecl into level (no class level in between); nonclass_level into the
// innermost level that is no template parameter level.
tree pushdecl_with_scope(tree x, binding_level *level);
tree pushdecl_nonclass_level(tree x);
// Binds name to x in the class level being defined, saving the old class
// value for the level's end; nothing when no class level is open.
void push_class_level_binding(tree name, tree x);
// Appends a declaration bound in a class level to the innermost level of
// the declaration stack.
void push_decl_stack_entry(tree decl);
// Whether no linkage block (extern "C" { ... }) is open.
int lang_stack_empty_p();

// Namespaces and saved scopes. current_namespace: the open namespaces,
// innermost first (value the name, purpose the enclosing qualifiers and
// the name run together).
extern tree current_namespace;
binding_level *namespace_level(tree name_space);
void set_namespace_level(tree name_space, binding_level *level);
tree get_unique_name();
void resume_level(binding_level *level);
// Gives the type declaration decl of a nested class its qualified name
// (classname::name, mangled) for the debugging output.
void set_nested_typename(tree decl, tree classname, tree name, tree type);
// Saves every local and class binding and the class context and returns to
// file scope (to make a template instance), and puts them back.
void push_to_top_level();
void pop_from_top_level();

// The declaration name is bound to from the current scope outwards (class
// scopes included), a type when prefer_type > 0; null when unbound.
tree lookup_name(tree name, int prefer_type);
// prefer_type: positive wants a type, 0 anything, -2 the identifier the
// lexer has just read; nonclass skips class scopes.
tree lookup_name_real(tree name, int prefer_type, int nonclass);
tree lookup_name_nonclass(tree name);
// The declaration of name in the current level only (the newest of an
// overload set at file scope), or null.
tree lookup_name_current_level(tree name);
// The name the tag type has in the levels from the current one out (given a
// new name when name differs), or null.
tree lookup_tag_reverse(tree type, tree name);
tree typedecl_for_tag(tree tag);
// type when it is a tag of one of the classes that context is nested in,
// else null.
tree lookup_nested_type(tree type, tree context);
// The declaration of name in the namespace, or null.
tree lookup_namespace_name(tree namespace_decl, tree name);
// A nested type of a template type parameter, named before instantiation.
tree create_nested_upt(tree scope, tree name);
tree pushdecl_class_level(tree x);
// The permanent extern declaration of a function called without one, of the
// default function type.
tree implicitly_declare(tree functionid);
// A declaration of only specifiers (struct s; or a friend class): declares
// the tag, reporting a forward enum and what may not stand alone.
void shadow_tag(tree declspecs);
// Drops the made-up names of anonymous tags in the innermost real level.
void clear_anon_tags();
// A member declaration in a class body: a data member, a member function
// (its body to come) or a type, with its initializer, assembler name and
// attributes. Null when the declarator makes nothing, void_type_node for
// what is no member (a friend, an erroneous declaration, one reported).
tree grokfield(tree declarator, tree declspecs, tree raises, tree init, tree asmspec_tree,
               tree attrlist);
// The identifier under which a type declaration's type is known in its
// class (a type_decl's argument slot).
#define DECL_NESTED_TYPENAME(NODE) DECL_ARGUMENTS(NODE)

// ---------------------------------------------------------------------------
// Declarators: specifiers and a declarator become a declaration or a type.

// What kind of declaration a declarator makes.
enum declarator_context : int {
  CONTEXT_PLAIN = 0,                 // file, namespace or block scope
  CONTEXT_FUNCTION_DEFINITION = 1,   // a function definition
  CONTEXT_PARAMETER = 2,             // a function parameter
  CONTEXT_CATCH_PARAMETER = 3,       // the parameter of a catch clause
  CONTEXT_FIELD = 4,                 // a member in a class body
  CONTEXT_BIT_FIELD = 5,             // a bit-field member
  CONTEXT_TYPE_NAME = 6,             // a type name (casts, sizeof, friend class)
  CONTEXT_MEMBER_FUNCTION_DEFINITION = 7  // a member function defined in its class
};

// Which special member a function declarator names.
enum special_member_code : int {
  SPECIAL_NONE = 0,
  SPECIAL_DESTRUCTOR = 1,
  SPECIAL_OPERATOR = 2,
  SPECIAL_CONVERSION = 3
};

// The reserved words (indexes 13 to 28 of ridpointers) written among a
// declaration's specifiers: bit n is bit n % 32 of word n / 32.
struct specifier_bits {
  unsigned word[2] = {0, 0};
  bool has(int rid) const { return (word[rid / 32] >> (rid % 32)) & 1u; }
  void set(int rid) { word[rid / 32] |= 1u << (rid % 32); }
  void clear(int rid) { word[rid / 32] &= ~(1u << (rid % 32)); }
  bool any() const { return word[0] || word[1]; }
};

// The chain of parameter declarations of the declarator last processed.
extern tree last_function_parms;
// The static data members declared in class bodies, for the end of the unit.
extern tree pending_statics;

// The declaration of declarator with the specifiers declspecs in
// decl_context (a declarator_context): a FUNCTION_DECL, VAR_DECL, PARM_DECL,
// FIELD_DECL or TYPE_DECL, the type alone for a type name, or null /
// error_mark_node after an error reported.
tree grokdeclarator(tree declarator, tree declspecs, int decl_context, int initialized, tree raises,
                    tree attrlist);
// Reports each of virtual, inline, const/volatile, friend and a throw list
// (`throw (...)` after the parameters) that object (a kind such as
// "variable") may not carry.
void bad_specifiers(tree object, const char *kind, int virtualp, int quals, int inlinep, int friendp,
                    int raises);
// 1 when ctype is null or cur_type; otherwise reports string (with ctype's
// name) and returns 0.
int member_function_or_else(tree ctype, tree cur_type, const char *string);

// Function, variable and parameter declarations.
tree grokfndecl(tree ctype, tree type, tree declarator, int virtualp, int flags, tree quals, tree raises,
                tree attrlist, int check, int publicp, int inlinep);
// The VAR_DECL of a variable (a static data member for an offset type) with
// the linkage and storage its specifiers give.
tree grokvardecl(tree type, tree declarator, specifier_bits specbits, int initialized, int constp);
// The argument type list of the parameter list first_parm, setting
// last_function_parms; null for an old-style list of names (a pedantic
// warning outside a definition).
tree grokparms(tree first_parm, int funcdef_flag);
// Whether what the parser read as a parameter list is rather a list of
// initializer expressions.
int parmlist_is_exprlist(tree exprs);
// Reports each parameter of incomplete type and gives it error_mark_node.
void require_complete_types_for_parms(tree parms);
// Records what a constructor decl of ctype makes of the class (a copy, a
// default or another constructor); 0 after reporting a constructor taking
// the class by value, else 1.
int grok_ctor_properties(tree ctype, tree decl);
// Checks an operator function decl (its parameter count, and new and delete
// as static members) and records the class's operator flags.
void grok_op_properties(tree decl, int virtualp, int friendp);
int ambi_op_p(tree name);
int unary_op_p(tree name);
// Makes the member function type *fn (else decl's) a plain function type
// without the object parameter, for a static member; a const or volatile
// one is reported.
void revert_static_member_fn(tree *decl, tree *fn, tree *argtypes);

// Member declarations and the class-name operations.
void grokclassfn(tree ctype, tree cname, tree function, int flags, tree quals);
tree grok_method_quals(tree ctype, tree function, tree quals);
// The member function of ctype that the out-of-class definition function
// declares, or null after reporting that none matches.
tree check_classfn(tree ctype, tree cname, tree function);
void grok_function_init(tree decl, tree init);
// Whether parmtype (or a reference to it) makes an assignment operator a
// copy assignment of the current class (a base of it when virtualp).
int copy_assignment_arg_p(tree parmtype, int virtualp);
// Declares the members of an anonymous union as variables sharing its
// storage; a non-static one at file scope is reported.
void finish_anon_union(tree anon_union_decl);
// The type of an operator new or delete as it must be (void * (size_t, ...),
// void (void *)), after reporting what differs.
tree coerce_new_type(tree type);
tree coerce_delete_type(tree type);
// The name a class's constructors are declared under (a template
// instance's: the template's name).
tree constructor_name(tree thing);
// The name of the open namespace (none at file scope), and NAME as it is
// known from inside it.
tree get_namespace_id();
tree current_namespace_id(tree name);
// Whether T depends on template parameters.
int uses_template_parms(tree t);

// ---------------------------------------------------------------------------
// Templates, the repository and the end of the unit.

// Queues the template instances still to be compiled that are wanted (used,
// or the interface says so) and compiles them; 1 when any was compiled.
int do_pending_expansions();

// One class-template instance whose text is being parsed; at most
// max_tinst_depth are open at once.
struct tinst_level {
  tree name;          // the instance's identifier
  int line;           // where the instance is declared at file scope, else where it was named
  const char *file;
  tinst_level *next;  // the enclosing instance; in the free list, the next free record
};
constexpr int max_tinst_depth = 17;
extern tinst_level *current_tinst_level;
extern int tinst_depth;
// Every class-template instance whose text was fed to the parser, newest
// first (purpose = the instance identifier).
extern tree template_classes;
// Opens a level for the instance NAME: 1, or 0 after reporting that the
// depth limit is reached.
int push_tinst_level(tree name);
// The outermost open instance, or null.
tinst_level *tinst_for_decl();
void push_template_decls(tree parmlist, tree arglist, int class_level);
// Leaves the level push_template_decls opened for a template's parameters
// (at class level nothing is left).
void pop_template_decls(tree parmlist, tree arglist, int class_level);
// The template repository (-frepo): the file read at the start of the unit
// (init_repo, with the file name of the first line marker) and rewritten
// at its end (finish_repo); the instances the unit uses and the ones it
// instantiates explicitly; an instance's identity (its assembler name, a
// class's that of its virtual table, null for a class without one).
void init_repo(const char *filename);
void finish_repo();
void repo_template_used(tree t);
void repo_template_instantiated(tree t, int extern_p);
tree repo_get_id(tree t);
// The repository's file handling: the object file's name from the driver's
// options in COLLECT_KIV_OPTIONS (or the input's base name), the file
// beside it, one line read on the temporary obstack (null at the end or at
// an empty line), a counted copy of a string on the temporary obstack.
const char *get_base_filename(const char *filename);
void open_repo_file(const char *filename);
void reopen_repo_file_for_write();
char *afgets(FILE *stream);
char *save_string(const char *s, int len);
// The repository's file name and open file (null when none), the instance
// lines read (purpose integer_one_node for a chosen one), and the
// identities used in this unit, newest first.
extern const char *repo_name;
extern FILE *repo_file;
extern tree original_repo;
extern tree pending_repo;
// Template argument deduction. TARGS has one slot per template parameter
// of PARMS; TYPES are parameter types, ARGS argument types or expressions.
// Results: 0 deduced, 1 no match, 2 (type_unification with SUBR 0 only)
// some template parameter left undeduced.
int type_unification(tree parms, tree *targs, tree types, tree args, int *nsubsts, int subr);
int unify(tree parms, tree *targs, int ntparms, tree parm, tree arg, int *nsubsts);
// Function template instances and explicit instantiations.
tree instantiate_template(tree tmpl, tree *args);
void mark_function_instantiated(tree fn, int extern_p);
// Marks the class instance t explicitly instantiated: its virtual tables
// and debugging output are written here unless extern_p.
void mark_class_instantiated(tree t, int extern_p);
// Queues the inline function decl (once) on saved_inlines, to be written at
// the end of the unit if needed.
void mark_inline_for_output(tree decl);
// Warns, once per unit, that a template is used where its interface is
// unknown.
void warn_if_unknown_interface(tree decl);
// Calls vardecl_fn on each virtual table variable and typedecl_fn on each
// type declaration of a class with virtual functions in the file-scope
// declarations (each with the declaration before it); walk_sigtables does
// so for the signature tables.
int walk_vtables(int (*typedecl_fn)(tree, tree), int (*vardecl_fn)(tree, tree));
int walk_sigtables(int (*typedecl_fn)(tree, tree), int (*vardecl_fn)(tree, tree));
// The inline functions that may have to be written at the end of the unit.
extern tree saved_inlines;
// The linkage decisions of the end of the unit; each is final once the
// declaration's interface is known.
void import_export_vtable(tree decl, tree type, int final);
void import_export_template(tree type);
void import_export_inline(tree decl);
void mark_vtable_entries(tree decl);
// The callbacks of the walks over the virtual and signature tables.
int finish_prevtable_vardecl(tree prev, tree vars);
int finish_vtable_vardecl(tree prev, tree vars);
int prune_vtable_vardecl(tree prev, tree vars);
int finish_sigtable_vardecl(tree prev, tree vars);
// Defines and compiles the implicitly declared member fndecl (a constructor,
// destructor or assignment), inside whatever function is being compiled.
void synthesize_method(tree fndecl);
// Synthesizes the implicitly declared members used so far (at the end of
// the input, while template members they call can still be compiled);
// whether there were any.
bool synthesize_used_methods();
tree hack_identifier(tree value, tree name, int yychar_value);

// Substitutes the arguments ARGS (NARGS of them) for the template
// parameters in T.
tree tsubst(tree t, tree *args, int nargs, tree in_decl);
// Whether two type lists end together with the same main variants.
int list_eq(tree t1, tree t2);
// The nested type NAME of the class CTYPE, or null.
tree lookup_nested_type_by_name(tree ctype, tree name);
// The type in the instantiated class TMPL that the nested uninstantiated
// type TYPE stands for, or null.
tree search_nested_type_in_tmpl(tree tmpl, tree type);

// ---------------------------------------------------------------------------
// Mangling: assembler names of C++ functions, members and type descriptors.

// The mangler's scratch buffer and its first (empty) object.
extern obstack_lib::obstack scratch_obstack;
extern char *scratch_firstobj;

// Sets up the mangler's scratch buffer; once, before any name is mangled.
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

// The assembler name that stands in for one not made yet: an anonymous
// class nested only in classes gets its name when first needed, and so do
// its implicit members (see complete_implicit_member_names), since the
// names hold the whole nesting and would grow with its square.
tree waiting_assembler_name();
// Whether DECL's assembler name is that stand-in.
inline bool assembler_name_waits(tree decl) { return DECL_ASSEMBLER_NAME(decl) == waiting_assembler_name(); }
// Whether the class name declaration DECL, built for an anonymous class by
// pushtag, may wait for its assembler name: every enclosing scope is a
// class with a plain name, and no debugging or cross-reference output reads
// the names as the classes are declared.
bool class_name_may_wait(tree decl);
// The assembler name of the class name declaration DECL, made now if it
// waited; the mangler's buffer is left as it was.
tree class_decl_assembler_name(tree decl);
// The assembler name of an implicit member function FN of a class: the one
// grokclassfn gives it.
tree implicit_member_assembler_name(tree fn);
// Makes the waiting assembler names of classes nested in TYPE (and TYPE's
// own), before a typedef renames TYPE.
void complete_waiting_names_within(tree type);
// Set while the implicit members of a class whose name waits are declared:
// grokclassfn leaves their assembler names waiting, and grokfndecl their
// entries and rtl.
extern bool implicit_member_names_wait;
// The member functions of class TYPE in its method vector, slot by slot.
std::vector<tree> functions_in_method_vec(tree type);
// Enters a member function under its assembler name, merging it with an
// earlier declaration of that name; returns the declaration to use.
tree register_by_assembler_name(tree decl);

// ---------------------------------------------------------------------------
// Editing-environment hooks (-fcadillac); they do nothing.
void init_cadillac();
void cadillac_start();
void cadillac_start_decl(tree decl);
void cadillac_finish_decl(tree decl);
void cadillac_start_function(tree fndecl);
void cadillac_finish_function(tree fndecl);
void cadillac_finish_anon_union(tree decl);
void cadillac_start_enum(tree type);
void cadillac_finish_enum(tree type);
void cadillac_start_struct(tree type);
void cadillac_finish_struct(tree type);
void cadillac_finish_exception();
void cadillac_push_class(tree type);
void cadillac_pop_class();
void cadillac_push_lang(tree name);
void cadillac_pop_lang();
void cadillac_note_source();
void cadillac_finish_stmt();
void cadillac_switch_source(int startflag);
void cadillac_push_source();
void cadillac_pop_source();

// ---------------------------------------------------------------------------
// What the parser's actions call of the declaration side: scopes and file
// scope, namespaces, declarations and their specifiers, function
// definitions, member declarations, labels and switch, statements, and the
// expression operations that live with the declarations.

extern int strict_prototype;
// The label was named in a __label__ declaration of its block.
#define C_DECLARED_LABEL_FLAG(NODE) TREE_LANG_FLAG_1(NODE)

// At the end of the unit: writes the virtual tables, the static constructors
// and destructors, the pending statics and inline functions still needed;
// nothing when a scope is still open.
void finish_file();
// Whether the current level is the global one or a namespace level within it
// (toplevel_bindings_p), or a template parameter level (pseudo_global).
int toplevel_bindings_p();
int pseudo_global_level_p();
// No function is being defined, no class body is open and every open level
// is the file's or a namespace's: the parse is between two declarations.
bool outside_every_definition();
// A function is being defined and the current level is one of its blocks or
// its parameter level, not the file's or a namespace's.
bool in_function_body();
// Leaves every class and block level down to the top level.
void pop_everything();
// Leaves the levels above the top level that a faulty template declaration
// left open: a class scope entered for a qualified name (with the level
// binding a template instance's name above it) is left as a class scope.
void pop_levels_to_top();
// The next level pushed keeps its block even when empty; kept_level_p says
// whether the current level needs a block (it has blocks, names, tags that
// are its own, or was kept).
void keep_next_level();
int kept_level_p();
// Whether the tags declared in the current level belong to the level around
// it.
void set_current_level_tags_transparency(int tags_transparent);
void note_level_for_for();
// Under the old for-scope rule a for-statement's variables stay usable after
// the loop: when the current level is a for-statement's, its variables'
// storage is kept past the level's contour until the contour around it ends,
// as long as the names can be used.
void keep_for_scope_storage();
// Takes block off the current level's list of sub-blocks.
void delete_block(tree block);
// Binds x in the global level, wherever the parse is; a type's name also gets
// that type as its global type value. Returns the declaration bound.
tree pushdecl_top_level(tree x);
// Namespaces: open and close one, an alias, and a using declaration or
// directive at file scope.
void push_namespace(tree name);
void pop_namespace();
void do_namespace_alias(tree alias, tree name_space);
void do_toplevel_using_decl(tree decl);
void do_using_directive(tree name_space);

// Declares declarator with declspecs (extern when in an extern "C" block)
// and pushes it, ready for its initializer; null when the declarator is
// erroneous or declares nothing.
tree start_decl(tree declarator, tree declspecs, int initialized, tree raises);
// Finishes decl with init (null for none): stores or expands the
// initializer, makes the assembler name asmspec_tree asks for, lays out and
// outputs static data, registers the destructor; need_pop pops the obstacks
// start_decl pushed; flags are the LOOKUP flags of the initialization.
void cp_finish_decl(tree decl, tree init, tree asmspec_tree, int need_pop, int flags);
// A reference declaration bound to its initialiser; *CLEANUPP receives
// the clean-up of a temporary the reference keeps alive.
void grok_reference_init(tree decl, tree type, tree init, tree *cleanupp);
// The initialiser still to be expanded at run time, or none.
tree obscure_complex_init(tree decl, tree init);
// Initialises a static object: at start-up for file scope, under a guard
// the first time through for a local static.
void expand_static_init(tree decl, tree init);
void split_specs_attrs(tree specs_attrs, tree *declspecs, tree *prefix_attributes);
tree strip_attrs(tree specs_attrs);
// Applies the attributes to decl (a template's result); a type declaration
// keeps its name's type value.
void cplus_decl_attributes(tree decl, tree attributes, tree prefix_attributes);
// The type a parsed type name (specifiers and abstract declarator) denotes.
tree groktypename(tree type_id);
// The shared one-element specifier list of value (an identifier or a class),
// or a new one.
tree get_decl_list(tree value);
tree finish_decl_parsing(tree decl);
tree grokoptypename(tree declspecs, tree declarator);
tree grokbitfield(tree declarator, tree declspecs, tree width);
tree grok_x_components(tree specs, tree components);
tree do_class_using_decl(tree decl);
// The struct, class, union or enum type name refers to (the tag kind in
// code_type_node), made and pushed when new; binfo gives the class its
// bases. Without globalize only the tag level is searched; with it the name
// is looked up outwards and a new tag is bound past the class levels.
tree xref_tag(tree code_type_node, tree name, tree binfo, int globalize);
void xref_basetypes(tree code_type_node, tree name, tree ref, tree binfo);
// A new made-up name ("._N") for an anonymous tag.
tree make_anon_name();
// Binds the tag name to type in the innermost level that is no
// tag-transparent one (past class levels when globalize), with its type
// declaration.
void pushtag(tree name, tree type, int globalize);
// Reports a class defined twice and clears what the first body left in it.
void duplicate_tag_error(tree t);
// Opens the definition of the enumeration name (a new type, or the one being
// redefined after reporting it); finish_enum gives the type its values and
// precision and lays it out; build_enumerator makes the constant name =
// value (the next value when value is null), in the current scope.
tree start_enum(tree name);
tree finish_enum(tree enumtype, tree values);
tree build_enumerator(tree name, tree value);
// The enumeration being defined: the next value without an initialiser,
// whether computing it wrapped around, and the enumerators made in a class
// scope.
extern tree enum_next_value;
extern int enum_overflow;
extern tree current_local_enum;
// The enumerators of TYPE declared in the current class, followed by DECLS.
tree grok_enum_decls(tree type, tree decls);

// Starts the definition of a function (pre_parsed_p: declarator is already
// the FUNCTION_DECL): makes it current_function_decl and enters its
// parameter level. 0 when the declarator is no function (reported); 1 else.
int start_function(tree declspecs, tree declarator, tree raises, tree attrs, int pre_parsed_p);
// Binds the parameters of current_function_decl in its level and starts its
// RTL; fatal when no function level is open after parse errors.
void store_parm_decls();
void store_return_init(tree return_id, tree init);
// Ends the function being defined at line lineno: emits the return and the
// clean-ups, pops its levels (unless call_poplevel is 0) and compiles it
// (nested: it is inside another function).
void finish_function(int lineno, int call_poplevel, int nested);
// A definition the parser lost in recovering from a syntax error (the
// recovery went back to the top level past the function's body, as after a
// broken first base initializer), with its parameter level current: that
// level and the function's class scope are left and its storage released,
// nothing of it compiled, so that what follows is not taken for
// declarations inside it. False, and nothing done, for a function nested
// in another.
bool abandon_function();
// Set by synthesize_method just before its finish_function, which takes and
// clears it: the inline function stays inline only when
// function_cannot_inline_p accepts it judged as not inline, asked while the
// function's insns still exist (before its memory is released).
extern int judge_inline_by_size;
tree start_method(tree declspecs, tree declarator, tree raises);
tree finish_method(tree decl);
// In a constructor: emits the base and member initialization before the
// first statement, when it has not been emitted.
void setup_vtbl_ptr();

// The function being defined: its recorded parameters and parameter tags,
// whether `this' was assigned (and by the statement just finished), the
// collector's slots, the base and member initialisation still to be
// expanded, and the open exception-protection regions.
extern tree current_function_parms;
extern tree current_function_parm_tags;
// The parameter declarations of the declarator last processed, with the
// tags and enumerators its parameter list declared.
extern tree last_function_parm_tags;

struct eh_status;
struct named_label_use;
// The state of a function set aside while another (a synthesized member)
// is compiled inside it.
struct cp_function_context {
  cp_function_state state;
  cp_function_context *next;
  // The function's exception-handling state: a function compiled inside
  // it must neither close its regions nor take its handler code.
  eh_status *eh_state;
};
extern cp_function_context *cp_function_chain;
// Saves the C++ state of the function being compiled (and its exception
// state) around a nested function definition, and restores it.
void push_cp_function_context(tree context);
void pop_cp_function_context(tree context);

// Places SEQ among the parameter instructions, before the body's code.
void store_in_parms(rtx seq);
// Completes the variables of the current level that waited for TYPE.
void hack_incomplete_structures(tree type);
// Whether ID has been bound in the class being defined.
int id_in_current_class(tree id);
// Nonzero while maybe_build_cleanup builds a clean-up.
int building_cleanup();

// The slot of a reference variable or parameter that holds the referenced
// object as the expander reads it.
#define DECL_REFERENCE_SLOT(NODE) DECL_ARGUMENTS(NODE)
// A constructor, which returns its first argument (`this').
#define DECL_RETURNS_FIRST_ARG(NODE) DECL_LANG_FLAG_4(NODE)
// The member functions defined as friends in a class body, kept until the
// class is complete.
#define CLASSTYPE_INLINE_FRIENDS(NODE) TYPE_NONCOPIED_PARTS(NODE)

// The label declaration of id in the current function (made the first time);
// null with an error outside a function. shadow_label hides the label of an
// enclosing block first.
tree lookup_label(tree id);
tree shadow_label(tree name);
// Defines the label name at file:line: null after a redefinition (reported),
// else the label. Reports the variables a pending jump to it crosses.
tree define_label(const char *filename, int line, tree name);
// Warns when a case label is reached past a destructor in its contour, and
// reports the variables it crosses inside the switch.
void define_case_label(tree decl);
// Opens and closes the record of a switch statement that its case labels see.
void push_switch();
void pop_switch();
// The value of a case label folded to an integer constant (a read-only
// variable taken at its value); error_mark_node after an error reported.
tree check_cp_case_value(tree value);
// Expands exp as an expression statement, breaking out its temporaries'
// clean-ups; warns about a function named but not called.
void cplus_expand_expr_stmt(tree exp);
// After a statement that first assigned this in a constructor: expands the
// base initialization then, outside any conditional.
void finish_stmt();

tree grok_alignof(tree expr);
tree grok_array_decl(tree array_expr, tree index_exp);
tree delete_sanity(tree exp, tree size, int doing_vec, int use_global_delete);
tree reparse_absdcl_as_casts(tree decl, tree expr);
tree reparse_absdcl_as_expr(tree type, tree decl);
tree reparse_decl_as_expr(tree type, tree decl);
// The call of the overloaded operator code on the operands (flags: LOOKUP
// flags), or null when no user operator applies and the built-in one is
// meant; error_mark_node when an operand is erroneous.
tree build_opfncall(tree_code code, int flags, tree xarg1, tree xarg2, tree arg3);
// Whether x names a function: a FUNCTION_DECL or a list of functions or
// templates.
int is_overloaded_fn(tree x);

// Templates as the parser meets them.
void begin_template_parm_list();
tree process_template_parm(tree list, tree next);
tree end_template_parm_list(tree parms);
// Ends a template declaration of parms: records the template (a class, a
// function or a member) with its saved text; reinit_parse_for_template saves
// the body that follows for it (a body of no template is read and dropped).
void end_template_decl(tree d1, tree d2, tree is_class, int defn);
// After a declaration at file level: the template headers a parse error
// left open (their declaration was given up before its end) are closed
// with their levels and storage, as end_template_decl closes its own.
void close_abandoned_template_headers();
void reinit_parse_for_template(int yychar_value, tree d1, tree d2);
// The identifier of the instance of the class template name for arglist
// (made and entered the first time); error_mark_node after reporting a name
// that is no template.
tree lookup_template_class(tree d1, tree arglist, tree in_decl);
// Starts making the instance classname: with setup_parse its saved text is
// fed to the parser at file scope and null returned (the parse completes it;
// end_template_instantiation closes it); without, or past the depth limit,
// it stays an incomplete class. The type when it exists already,
// error_mark_node for a name that is no instance.
tree instantiate_class_template(tree classname, int setup_parse);
// Binds the instance name id to its type in a level of its own (none at
// class level) while its body is parsed, and undoes it.
void overload_template_name(tree id, int classlevel);
void undo_template_name_overload(tree id, int classlevel);
void end_template_instantiation(tree name);
// Queues the member templates of the class template of classname for its
// instance.
void instantiate_member_templates(tree classname);
// Closes the innermost open instance level.
void pop_tinst_level();
void do_type_instantiation(tree name, tree storage);
void do_function_instantiation(tree declspecs, tree declarator, tree storage);
void do_pending_templates();
// Queues the class-template instance ID for the next do_pending_templates.
void add_pending_template(tree id);
// The class key (an aggregate-kind constant) a class template was declared
// with, from its template information.
tree template_class_aggr(tree tmpl);

// ---------------------------------------------------------------------------
// Type builders of the declaration side used by the type relations.

// TYPE with the given qualifiers (arrays qualify their elements).
tree cp_build_type_variant(tree type, int constp, int volatilep);
// The record type that stands for the pointer-to-method type TYPE.
tree build_ptrmemfunc_type(tree type);
// The method type of BASETYPE with RETTYPE and ARGTYPES (after this).
tree build_cplus_method_type(tree basetype, tree rettype, tree argtypes);
// TYPE with the throw list RAISES.
tree build_exception_variant(tree type, tree raises);

// Objects of file scope that are initialised at start-up: (initialiser,
// object) pairs.
extern tree static_aggregates;
// Strict and relaxed lvalue tests.
int real_lvalue_p(tree ref);
// A temporary of TYPE (static at file scope when STATICP).
tree get_temp_name(tree type, int staticp);
// The construction of a class object by the call INIT in a new temporary.
tree build_cplus_new(tree type, tree init, int with_cleanup);
// The name under which a class's constructors are found.
tree constructor_name_full(tree type);

// ---------------------------------------------------------------------------
// Tree utilities.

// Whether ref is an lvalue; reports "non-lvalue in string" when not.
int lvalue_or_else(tree ref, const char *string);
int language_lvalue_valid(tree exp);
// exp with a call returning an object that needs destruction (at the top,
// under conversions) made into a temporary with its clean-up.
tree break_out_cleanups(tree exp);
// A copy of exp in which each call is a new node, so that expanding it twice
// calls twice; saved and constant parts are shared.
tree break_out_calls(tree exp);
// A copy of t whose TARGET_EXPRs get new temporaries.
tree break_out_target_exprs(tree t);
tree unsave_expr(tree expr);
tree unsave_expr_now(tree expr);
// Registers cleanup for decl in the current contour (unsaved so that each
// exit runs it afresh); the result of expand_decl_cleanup.
int cp_expand_decl_cleanup(tree decl, tree cleanup);
// A copy of T in which FUNC decides node by node (a tree it returns is
// used as it is; null copies the node).
tree mapcar(tree t, tree (*func)(tree));
tree perm_manip(tree t);
// A copy of t on the permanent obstack (t itself when permanent), a saved
// expression reached twice copied once.
tree copy_to_permanent(tree t);
tree build_cplus_staticfn_type(tree basetype, tree rettype, tree argtypes);
// The array type of elt_type over index_type, on the permanent obstack when
// both are permanent.
tree build_cplus_array_type(tree elt_type, tree index_type);
// The element count of an array type, and of all its dimensions together.
tree array_type_nelts_top(tree type);
tree array_type_nelts_total(tree type);
// Whether x is a list of functions or templates; get_first_fn the function
// of a declaration or list; count_functions how many it holds (aborts on
// anything else).
int really_overloaded_fn(tree x);
tree get_first_fn(tree from);
int decl_list_length(tree decl);
int count_functions(tree t);
tree decl_value_member(tree elem, tree decl);
// The function a virtual table entry calls (the target of a thunk), and
// setting it.
tree fnaddr_from_vtable_entry(tree entry);
void set_fnaddr_from_vtable_entry(tree entry, tree value);
tree function_arg_chain(tree t);
int promotes_to_aggr_type(tree t, tree_code code);
int is_aggr_type_2(tree t1, tree t2);
void message_2_types(void (*pfn)(const char *, ...), const char *s, tree type1, tree type2);
int id_cmp(const void *p1, const void *p2);
void __eprintf(const char *format, const char *a, unsigned b, const char *c);
// The pointer type to signature SIG with the given qualifiers.
tree build_signature_pointer_type(tree sig, int constp, int volatilep);

// ---------------------------------------------------------------------------
// The function being defined, as return statements see it.

// A new register variable of type, initialized with init (null for none)
// and expanded in the current block.
tree get_temp_regvar(tree type, tree init);

// Built-in types and declarations (made by init_decl_processing).

extern tree error_mark_list;
extern tree integer_two_node;
extern tree integer_three_node;
extern tree void_zero_node;
extern tree class_star_type_node;
// short int, or long int with -fhuge-objects.
extern tree delta_type_node;
extern tree opaque_type_node;
extern tree wchar_decl_node;
// One entry of a virtual table, a virtual table, one entry of a signature
// table.
extern tree vtable_entry_type;
extern tree vtbl_type_node;
extern tree sigtable_entry_type;
// "__pure_virtual", the entry of pure virtual functions in virtual tables.
extern tree abort_fndecl;
extern tree builtin_return_address_fndecl;
extern tree sizet_ftype_string;
extern tree this_identifier;
extern tree in_charge_identifier;
extern tree pfn_identifier;
extern tree index_identifier;
extern tree delta_identifier;
extern tree delta2_identifier;
extern tree pfn_or_delta2_identifier;
extern tree tag_identifier;
extern tree vb_off_identifier;
extern tree vt_off_identifier;
extern int strict_prototypes_lang_c;
extern int strict_prototypes_lang_cplusplus;

// A basic type under its keyword (RID_MAX for none) and name (or null).
void record_builtin_type(int rid_index, const char *name, tree type);
// A predeclared function: entered through entry (when given) before its
// assembler name is set, built-in with a nonzero function code.
tree define_function(const char *name, tree type, int function_code, tree (*entry)(tree),
                     const char *assembler_name);
// Declares a predeclared function under its mangled name, overloadable.
tree auto_function(tree name, tree type, int function_code);
// Lays out a compiler-made record from fields[0..len].
void finish_builtin_type(tree type, const char *name, tree fields[], int len, tree align_type);
// The handler of fatal signals: an internal error.
void signal_catch(int sig);
// Sets up the obstacks of the inheritance search; once, at start-up.
void init_search_processing();
// The identifier "_vptr", which looks up a class's virtual-table pointer.
extern tree _vptr_name;

// ---------------------------------------------------------------------------
// Temporaries and static tables.

// Restarts the numbering of the current function's temporaries.
void clear_temp_name();
// A static array of TYPE initialised with the list INIT.
tree finish_table(tree name, tree type, tree init, int is_public);

}  // namespace compiler
