// What every part of the C++ front end shares: the C++ tree codes, the
// C++ identifier record, the language records of declarations (`lang_decl`)
// and of class types (`lang_type`) with their accessors named by role, the
// saved inline body (`pending_inline`), the aggregate-kind constants, the
// reserved-identifier and operator-name tables, and the constructors of
// the language records.
//
// Which header declares which part of the front end:
//   cxx_tree.h   this file (records, codes, shared tables)
//   lex.h        lexer, line markers and pragmas, keywords, saved bodies,
//                look-ahead layer
//   xref.h       cross-reference file
//   parse.h      parser actions
//   decl.h       scopes, declarations, declarators, functions, options,
//                end of unit, mangling, templates' entry points
//   class.h      class layout, virtual tables, base-class search, binfos
//   error.h      the C++ diagnostic formatter and printers
//   typeck.h     expressions, conversions, overloading, calls,
//                initialisation, new and delete, friends, internal checks,
//                run-time type descriptors and the collector's entry points
#pragma once

#include <cstring>

#include "compiler/c/common/c_common.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree_codes.h"

#ifndef NULL_TREE
#define NULL_TREE nullptr
#endif

namespace compiler {

// ---------------------------------------------------------------------------
// C++ tree codes, numbered on from the core's last code.

namespace cxx_code_index {
enum : int {
#define CXX_TREE_CODE_INDEX(code, cls, len, name) code,
  CXX_TREE_CODE_LIST(CXX_TREE_CODE_INDEX)
#undef CXX_TREE_CODE_INDEX
  COUNT
};
}  // namespace cxx_code_index

#define CXX_TREE_CODE_CONSTANT(code, cls, len, name)            \
  constexpr tree_code code =                                    \
      static_cast<tree_code>(static_cast<int>(LAST_AND_UNUSED_TREE_CODE) + cxx_code_index::code);
CXX_TREE_CODE_LIST(CXX_TREE_CODE_CONSTANT)
#undef CXX_TREE_CODE_CONSTANT

constexpr int NUM_CXX_TREE_CODES = cxx_code_index::COUNT;
// 143: the size of the code tables and of the operator-name tables.
constexpr int LAST_CPLUS_TREE_CODE = static_cast<int>(LAST_AND_UNUSED_TREE_CODE) + NUM_CXX_TREE_CODES;
static_assert(LAST_CPLUS_TREE_CODE == 143);
static_assert(NAMESPACE_DECL == 142 && CP_OFFSET_REF == 127);

// Appends the C++ rows to the core's code tables (class letter, operand
// count, name), which grow to LAST_CPLUS_TREE_CODE entries.
void init_cxx_tree_codes();

// ---------------------------------------------------------------------------
// The C++ identifier: the core's identifier node followed by the bindings
// of the name. The type binding is the identifier's own type field.

// The secondary record, made zero-filled on the permanent obstack the first
// time one of its slots is written.
struct lang_id2 {
  tree label_value;
  tree implicit_decl;
  tree type_desc;
  tree as_list;
  tree error_locus;
};

struct lang_identifier_slots {
  tree global_value;
  tree local_value;
  tree class_value;
  tree class_template_info;
  lang_id2 *x;
};

// The byte size of a C++ identifier node, passed to set_identifier_size.
constexpr int CXX_IDENTIFIER_SIZE =
    static_cast<int>(TREE_IDENTIFIER_SIZE + sizeof(lang_identifier_slots));

inline lang_identifier_slots *identifier_slots(tree id) {
  return reinterpret_cast<lang_identifier_slots *>(reinterpret_cast<char *>(id) +
                                                   TREE_IDENTIFIER_SIZE);
}
// How many times a class binding of a name has changed: a cache of what
// the class bindings were holds while the count stays.
extern unsigned long class_value_changes;
inline void set_identifier_class_value(tree id, tree value) {
  tree &slot = identifier_slots(id)->class_value;
  if (slot == value) return;
  slot = value;
  class_value_changes++;
}
// The identifier's secondary record, made when `create` and missing.
lang_id2 *identifier_id2(tree id, bool create);

#define IDENTIFIER_GLOBAL_VALUE(NODE) (compiler::identifier_slots(NODE)->global_value)
#define IDENTIFIER_LOCAL_VALUE(NODE) (compiler::identifier_slots(NODE)->local_value)
#define IDENTIFIER_CLASS_VALUE(NODE) (static_cast<compiler::tree>(compiler::identifier_slots(NODE)->class_value))
#define SET_IDENTIFIER_CLASS_VALUE(NODE, VALUE) compiler::set_identifier_class_value((NODE), (VALUE))
#define IDENTIFIER_TEMPLATE(NODE) (compiler::identifier_slots(NODE)->class_template_info)
#define IDENTIFIER_TYPE_VALUE(NODE) TREE_TYPE(NODE)
#define SET_IDENTIFIER_TYPE_VALUE(NODE, TYPE) (TREE_TYPE(NODE) = (TYPE))
#define IDENTIFIER_HAS_TYPE_VALUE(NODE) (TREE_TYPE(NODE) != nullptr)

// Readers of the secondary record give null while it does not exist; the
// SET_ forms make it.
#define CXX_ID2_GET(NODE, FIELD) \
  (compiler::identifier_slots(NODE)->x ? compiler::identifier_slots(NODE)->x->FIELD : nullptr)
#define CXX_ID2_SET(NODE, FIELD, VALUE) (compiler::identifier_id2((NODE), true)->FIELD = (VALUE))
#define IDENTIFIER_LABEL_VALUE(NODE) CXX_ID2_GET(NODE, label_value)
#define SET_IDENTIFIER_LABEL_VALUE(NODE, VALUE) CXX_ID2_SET(NODE, label_value, VALUE)
#define IDENTIFIER_IMPLICIT_DECL(NODE) CXX_ID2_GET(NODE, implicit_decl)
#define SET_IDENTIFIER_IMPLICIT_DECL(NODE, VALUE) CXX_ID2_SET(NODE, implicit_decl, VALUE)
#define IDENTIFIER_TYPE_DESC(NODE) CXX_ID2_GET(NODE, type_desc)
#define SET_IDENTIFIER_TYPE_DESC(NODE, VALUE) CXX_ID2_SET(NODE, type_desc, VALUE)
#define IDENTIFIER_AS_LIST(NODE) CXX_ID2_GET(NODE, as_list)
#define SET_IDENTIFIER_AS_LIST(NODE, VALUE) CXX_ID2_SET(NODE, as_list, VALUE)
#define IDENTIFIER_ERROR_LOCUS(NODE) CXX_ID2_GET(NODE, error_locus)
#define SET_IDENTIFIER_ERROR_LOCUS(NODE, VALUE) CXX_ID2_SET(NODE, error_locus, VALUE)

// Marks of identifiers.
// The name had external linkage at file scope.
#define IDENTIFIER_PUBLIC_P(NODE) TREE_PUBLIC(NODE)
// A nested type name (printed as tree_0 by the dumper).
#define TREE_MANGLED(NODE) TREE_LANG_FLAG_0(NODE)
// Some class declares a virtual function of this name.
#define IDENTIFIER_VIRTUAL_P(NODE) TREE_LANG_FLAG_1(NODE)
// The name of an operator function.
#define IDENTIFIER_OPNAME_P(NODE) TREE_LANG_FLAG_2(NODE)
// The template repository's marks: used in this unit, chosen to be emitted.
#define IDENTIFIER_REPO_USED(NODE) TREE_LANG_FLAG_3(NODE)
#define IDENTIFIER_REPO_CHOSEN(NODE) TREE_LANG_FLAG_4(NODE)
// The name of a type-conversion operator (its type field is the target).
#define IDENTIFIER_TYPENAME_P(NODE) TREE_LANG_FLAG_5(NODE)

// ---------------------------------------------------------------------------
// Language flags of expression, constant and list nodes.

// An integer constant written with a unary minus.
#define TREE_NEGATED_INT(NODE) TREE_LANG_FLAG_0(NODE)
// A conversion that binds a reference.
#define TREE_REFERENCE_EXPR(NODE) TREE_LANG_FLAG_3(NODE)
// An expression that calls a constructor (indirect_ref, save_expr,
// constructor, field_decl).
#define TREE_HAS_CONSTRUCTOR(NODE) TREE_LANG_FLAG_4(NODE)
// A list of class members marked as possibly ambiguous (or an overload
// list found in a class lattice).
#define TREE_NONLOCAL_FLAG(NODE) TREE_LANG_FLAG_0(NODE)
// A call of operator new (an rtl_expr or a call), so never null.
#define TREE_CALLS_NEW(NODE) TREE_LANG_FLAG_1(NODE)
// A list node that is a parameter list.
#define TREE_PARMLIST(NODE) TREE_LANG_FLAG_2(NODE)
// The list of types a function or method type may throw (its throw clause).
#define TYPE_RAISES_EXCEPTIONS(NODE) TYPE_NONCOPIED_PARTS(NODE)
// A read-only variable or parameter whose value may stand for it.
#define TREE_READONLY_DECL_P(NODE) (TREE_READONLY(NODE) && TREE_CODE_CLASS(TREE_CODE(NODE)) == 'd')

// ---------------------------------------------------------------------------
// The saved body of a member function (or a default argument, a template
// member) kept while its class is parsed.

struct pending_inline {
  pending_inline *next;
  int lineno;  // 0 or less: a function to be synthesized, not parsed
  const char *filename;
  tree fndecl;
  int token;  // the look-ahead to restore, -2 for none
  tree token_value;
  char *buf;
  int len;  // including the terminating NUL
  tree parm_vec;
  tree bindings;
  unsigned can_free : 1;    // the text lies on inline_text_obstack
  unsigned deja_vu : 1;     // already taken into a replay
  unsigned interface : 2;   // 0 interface only, 1 unknown, 2 implementation
};

// ---------------------------------------------------------------------------
// The language record of a declaration.

enum languages { LANG_C = 0, LANG_CPLUSPLUS = 1 };

// How a declaration or class relates to templates.
enum template_use { TEMPLATE_USE_NONE = 0, TEMPLATE_USE_IMPLICIT = 1,
                    TEMPLATE_USE_SPECIALIZATION = 2, TEMPLATE_USE_EXPLICIT = 3 };

struct lang_decl_flags {
  unsigned language : 8;
  unsigned operator_attr : 1;
  unsigned constructor_attr : 1;
  unsigned constructor_for_vbase_attr : 1;  // takes the in-charge argument
  unsigned static_function : 1;
  unsigned friend_attr : 1;
  unsigned const_memfunc : 1;
  unsigned volatile_memfunc : 1;
  unsigned abstract_virtual : 1;  // declared "= 0"
  unsigned permanent_attr : 1;    // the record is on the permanent obstack
  unsigned mutable_flag : 1;
  unsigned nonconverting : 1;     // an explicit constructor
  unsigned in_start_method : 1;   // set by start_method
  unsigned use_template : 2;      // enum template_use
  unsigned declared_static : 1;   // a function declared with internal linkage
  unsigned declared_inline : 1;
  unsigned saved_inline : 1;
  unsigned not_really_extern : 1; // marked external, but emitted here after all
  unsigned sig_default_impl : 1;  // a signature member with a default body
  unsigned interface_known : 1;
  unsigned in_aggr_only : 1;
  unsigned artificial_member : 1;
  unsigned spare : 4;             // free for the declaration machinery
};

// The short form, all that a field declaration gets.
struct lang_decl_short {
  union {
    lang_decl_flags decl_flags;
    struct lang_decl *next_free;  // a released record on free_lang_decl_chain
  };
  tree access;   // (class, access value) pairs made by access declarations
  tree context;  // the class context
  tree memfunc_pointer;  // a signature member function <-> its table field
};

struct template_info;  // template.h

struct lang_decl : lang_decl_short {
  template_info *tmpl_info;  // a template declaration's saved text
  tree main_decl_variant;
  pending_inline *pending_inline_info;
  tree next_method;    // the chain of the class's methods, in declaration order
  tree next_overload;  // the next function of an overload list or method slot
};

// The C++ record of a declaration (the short one of a field; the full one of a
// function or variable); node must have one.
inline lang_decl_short *decl_lang_short(tree node) {
  return static_cast<lang_decl_short *>(DECL_LANG_SPECIFIC(node));
}
inline lang_decl *decl_lang(tree node) { return static_cast<lang_decl *>(DECL_LANG_SPECIFIC(node)); }

#define DECL_LANG_FLAG_FIELD(NODE, FIELD) (compiler::decl_lang_short(NODE)->decl_flags.FIELD)
#define DECL_LANGUAGE(NODE) DECL_LANG_FLAG_FIELD(NODE, language)
#define DECL_CONSTRUCTOR_P(NODE) DECL_LANG_FLAG_FIELD(NODE, constructor_attr)
#define DECL_CONSTRUCTOR_FOR_VBASE_P(NODE) DECL_LANG_FLAG_FIELD(NODE, constructor_for_vbase_attr)
#define DECL_OVERLOADED_OPERATOR_P(NODE) DECL_LANG_FLAG_FIELD(NODE, operator_attr)
#define DECL_STATIC_FUNCTION_P(NODE) DECL_LANG_FLAG_FIELD(NODE, static_function)
#define DECL_FRIEND_P(NODE) DECL_LANG_FLAG_FIELD(NODE, friend_attr)
#define DECL_CONST_MEMFUNC_P(NODE) DECL_LANG_FLAG_FIELD(NODE, const_memfunc)
#define DECL_VOLATILE_MEMFUNC_P(NODE) DECL_LANG_FLAG_FIELD(NODE, volatile_memfunc)
#define DECL_ABSTRACT_VIRTUAL_P(NODE) DECL_LANG_FLAG_FIELD(NODE, abstract_virtual)
#define DECL_LANG_PERMANENT_P(NODE) DECL_LANG_FLAG_FIELD(NODE, permanent_attr)
#define DECL_MUTABLE_P(NODE) DECL_LANG_FLAG_FIELD(NODE, mutable_flag)
#define DECL_NONCONVERTING_P(NODE) DECL_LANG_FLAG_FIELD(NODE, nonconverting)
#define DECL_IN_START_METHOD_P(NODE) DECL_LANG_FLAG_FIELD(NODE, in_start_method)
#define DECL_USE_TEMPLATE(NODE) DECL_LANG_FLAG_FIELD(NODE, use_template)
#define DECL_DECLARED_STATIC(NODE) DECL_LANG_FLAG_FIELD(NODE, declared_static)
#define DECL_THIS_INLINE(NODE) DECL_LANG_FLAG_FIELD(NODE, declared_inline)
#define DECL_SAVED_INLINE(NODE) DECL_LANG_FLAG_FIELD(NODE, saved_inline)
#define DECL_NOT_REALLY_EXTERN(NODE) DECL_LANG_FLAG_FIELD(NODE, not_really_extern)
#define DECL_SIG_DEFAULT_IMPL(NODE) DECL_LANG_FLAG_FIELD(NODE, sig_default_impl)
#define DECL_INTERFACE_KNOWN(NODE) DECL_LANG_FLAG_FIELD(NODE, interface_known)
#define DECL_ARTIFICIAL_MEMBER_P(NODE) DECL_LANG_FLAG_FIELD(NODE, artificial_member)

#define DECL_IMPLICIT_INSTANTIATION(NODE) (DECL_USE_TEMPLATE(NODE) == 1)
#define DECL_EXPLICIT_SPECIALIZATION(NODE) (DECL_USE_TEMPLATE(NODE) == 2)
#define DECL_EXPLICIT_INSTANTIATION(NODE) (DECL_USE_TEMPLATE(NODE) == 3)
#define SET_DECL_IMPLICIT_INSTANTIATION(NODE) (DECL_USE_TEMPLATE(NODE) = 1)
#define SET_DECL_EXPLICIT_SPECIALIZATION(NODE) (DECL_USE_TEMPLATE(NODE) = 2)
#define SET_DECL_EXPLICIT_INSTANTIATION(NODE) (DECL_USE_TEMPLATE(NODE) = 3)

#define DECL_ACCESS(NODE) (compiler::decl_lang_short(NODE)->access)
#define DECL_CLASS_CONTEXT(NODE) (compiler::decl_lang_short(NODE)->context)
#define DECL_MEMFUNC_POINTER_TO(NODE) (compiler::decl_lang_short(NODE)->memfunc_pointer)
#define DECL_MEMFUNC_POINTING_TO(NODE) (compiler::decl_lang_short(NODE)->memfunc_pointer)
// Words of the full form only: never given a field_decl.
#define DECL_TEMPLATE_INFO(NODE) (compiler::decl_lang(NODE)->tmpl_info)
#define DECL_MAIN_VARIANT(NODE) (compiler::decl_lang(NODE)->main_decl_variant)
#define DECL_PENDING_INLINE_INFO(NODE) (compiler::decl_lang(NODE)->pending_inline_info)
#define DECL_NEXT_METHOD(NODE) (compiler::decl_lang(NODE)->next_method)
#define DECL_NEXT_OVERLOAD(NODE) (compiler::decl_lang(NODE)->next_overload)

// Flags of the core's declaration node.
// A variable or field declared inside its class.
#define DECL_IN_AGGR_P(NODE) DECL_LANG_FLAG_3(NODE)
// A variable of an old-style for-scope whose scope has ended, and the
// mark that its changed lookup was reported.
#define DECL_DEAD_FOR_LOCAL(NODE) DECL_LANG_FLAG_7(NODE)
#define DECL_ERROR_REPORTED(NODE) DECL_LANG_FLAG_0(NODE)
// Written with `extern' and with `static' (the declarator sets them, the
// redeclaration checks read them).
#define DECL_THIS_EXTERN(NODE) DECL_LANG_FLAG_2(NODE)
#define DECL_THIS_STATIC(NODE) DECL_LANG_FLAG_6(NODE)
// A typedef written with `signed', or of a type named so: its bit-fields
// stay signed.
#define C_TYPEDEF_EXPLICITLY_SIGNED(NODE) DECL_LANG_FLAG_1(NODE)
// The type a parameter is passed as (the expander reads it from the
// initial-value slot).
#define DECL_ARG_TYPE(NODE) DECL_INITIAL(NODE)
// A save_expr that is a parameter's default argument.
#define PARM_DEFAULT_FROM_SAVE(NODE) TREE_LANG_FLAG_1(NODE)
// The declaration a dead for-scope variable shadowed.
#define DECL_SHADOWED_FOR_VAR(NODE) DECL_RESULT(NODE)

// ---------------------------------------------------------------------------
// The language record of a class, union, signature or
// pointer-to-member-function record type.

// The remembered member lookups of a class (the inheritance search's).
struct memoized_entry;

struct lang_type {
  // Conversions and special members declared.
  unsigned has_type_conversion : 1;
  unsigned has_int_conversion : 1;
  unsigned has_float_conversion : 1;
  unsigned has_init_ref : 1;         // X(X&)
  unsigned gets_init_aggr : 1;       // X(X, ...)
  unsigned has_assignment : 1;       // has=
  unsigned has_default_ctor : 1;     // X()
  unsigned uses_multiple_inheritance : 1;
  unsigned has_assign_ref : 1;       // this=(X&)
  unsigned has_const_assign_ref : 1;
  unsigned has_const_init_ref : 1;   // X(constX&)
  unsigned has_complex_init_ref : 1;
  unsigned has_complex_assign_ref : 1;
  unsigned has_abstract_assign_ref : 1;
  unsigned has_real_assignment : 1;
  unsigned has_real_assign_ref : 1;
  unsigned has_conversion : 1;
  unsigned gets_new : 2;             // bit 0 operator new, bit 1 operator new[]
  unsigned gets_delete : 2;          // bit 0 operator delete, bit 1 operator delete[]
  unsigned has_call_overloaded : 1;  // op()
  unsigned has_array_ref_overloaded : 1;  // op[]
  unsigned has_arrow_overloaded : 1; // op->
  unsigned has_method_call_overloaded : 1;  // op->()
  unsigned vec_delete_takes_size : 1;
  unsigned declared_constructor : 1;
  // Completion and definition state.
  unsigned readonly_fields_need_init : 1;
  unsigned ref_fields_need_init : 1;
  unsigned non_aggregate : 1;
  unsigned needs_virtual_reinit : 1;
  unsigned local_typedecls : 1;
  unsigned being_defined : 1;
  unsigned got_semicolon : 1;
  unsigned redefined : 1;
  unsigned declared_class : 1;       // declared with the keyword class
  unsigned rtti : 1;                 // the class introduces its first virtual function
  unsigned nonpublic_ctor : 2;       // 0 public, 1 protected, 2 private
  unsigned nonpublic_assign_ref : 2;
  unsigned use_template : 2;         // enum template_use
  unsigned interface_only : 1;
  unsigned interface_unknown : 1;
  unsigned vtable_needs_writing : 1;
  unsigned debug_requested : 1;
  unsigned has_x_components : 1;     // set by grok_x_components
  // Signatures and pointers to member functions.
  unsigned is_signature : 1;
  unsigned is_signature_pointer : 1;
  unsigned is_signature_reference : 1;
  unsigned has_opaque_typedecls : 1;
  unsigned sigtable_has_been_generated : 1;
  unsigned ptrmemfunc_flag : 1;
  // Naming.
  unsigned no_globalize : 1;
  unsigned local_typedef : 1;
  unsigned was_anonymous : 1;
  // Marks of the walks over the base-class graph.
  unsigned marked : 1;
  unsigned marked2 : 1;
  unsigned marked3 : 1;
  unsigned marked4 : 1;
  unsigned marked5 : 1;
  unsigned marked6 : 1;
  // The implicit members' assembler names are still to be made (see
  // complete_implicit_member_names).
  unsigned implicit_names_pending : 1;
  unsigned spare : 7;                // free for the class machinery

  // Numbers.
  int n_vbases;
  int vfield_parent;  // index of the base sharing the table pointer, -1 for none
  int vtable_size;    // number of virtual-table entries
  int n_superclasses;
  int max_depth;
  int n_ancestors;
  int cid;            // the class's number in the inheritance walk
  int source_line;    // line of the definition
  unsigned base_align;  // alignment in bits of the non-virtual part
  tree base_size;     // bits of the non-virtual part, an integer constant
  tree vbase_size;    // bits the virtual bases add, an integer constant

  // Lists and nodes.
  tree as_list;         // {null, the class}
  tree id_as_list;      // the class name's identifier as a list
  tree binfo_as_list;   // {null, the class's own binfo}
  tree tags;            // the member tags (nested types)
  tree vbases;          // chain of the virtual-base nodes
  tree vfields;         // list of the virtual-table pointers
  tree vfield;          // this class's own virtual-table pointer field
  tree methods;         // chain of the member functions gathered at completion
  tree method_vec;      // slot 0 constructors and destructor, then one per name
  tree baselinks;       // parallel to the method vector
  tree base_init_list;
  tree abstract_virtuals;
  tree friend_classes;  // newest first
  tree rtti_record;
  struct mi_matrix_record *mi_matrix;  // the derivation matrix as built (class_scope_cache.cc)
  struct memoized_entry *memoized_table_entry;  // the open lookup table
  tree search_slot;
  tree signature;              // of a signature pointer or reference
  tree signature_pointer_to;   // the pointer type made from this signature
  tree signature_reference_to;
  tree typename_as_string;
  tree vtable;                 // the class's own virtual table variable
  tree vsize_list;
  tree offset;
  tree spare_field[4];         // free for the class machinery
};

// The C++ record of a class type; type must have one.
inline lang_type *type_lang(tree type) { return static_cast<lang_type *>(TYPE_LANG_SPECIFIC(type)); }

#define CLASSTYPE_FIELD(NODE, FIELD) (compiler::type_lang(NODE)->FIELD)

// Makes the assembler names of the implicit members of class TYPE that were
// left waiting, with their entries under those names and their rtl
// (class/method_vec.cc).
void complete_implicit_member_names(tree type);

// A field of TYPE's record that holds its member functions, their waiting
// names made first.
inline tree *class_member_slot(tree type, tree lang_type::*field) {
  lang_type *lang = type_lang(type);
  if (lang->implicit_names_pending) complete_implicit_member_names(type);
  return &(lang->*field);
}

#define TYPE_HAS_CONVERSION_OP(NODE) CLASSTYPE_FIELD(NODE, has_type_conversion)
#define TYPE_HAS_INT_CONVERSION(NODE) CLASSTYPE_FIELD(NODE, has_int_conversion)
#define TYPE_HAS_REAL_CONVERSION(NODE) CLASSTYPE_FIELD(NODE, has_float_conversion)
#define TYPE_HAS_INIT_REF(NODE) CLASSTYPE_FIELD(NODE, has_init_ref)
#define TYPE_HAS_CONST_INIT_REF(NODE) CLASSTYPE_FIELD(NODE, has_const_init_ref)
#define TYPE_GETS_INIT_AGGR(NODE) CLASSTYPE_FIELD(NODE, gets_init_aggr)
#define TYPE_HAS_ASSIGNMENT(NODE) CLASSTYPE_FIELD(NODE, has_assignment)
#define TYPE_HAS_DEFAULT_CONSTRUCTOR(NODE) CLASSTYPE_FIELD(NODE, has_default_ctor)
#define TYPE_USES_MULTIPLE_INHERITANCE(NODE) CLASSTYPE_FIELD(NODE, uses_multiple_inheritance)
#define TYPE_HAS_ASSIGN_REF(NODE) CLASSTYPE_FIELD(NODE, has_assign_ref)
#define TYPE_HAS_CONST_ASSIGN_REF(NODE) CLASSTYPE_FIELD(NODE, has_const_assign_ref)
#define TYPE_HAS_COMPLEX_INIT_REF(NODE) CLASSTYPE_FIELD(NODE, has_complex_init_ref)
#define TYPE_HAS_COMPLEX_ASSIGN_REF(NODE) CLASSTYPE_FIELD(NODE, has_complex_assign_ref)
#define TYPE_HAS_ABSTRACT_ASSIGN_REF(NODE) CLASSTYPE_FIELD(NODE, has_abstract_assign_ref)
#define TYPE_HAS_REAL_ASSIGNMENT(NODE) CLASSTYPE_FIELD(NODE, has_real_assignment)
#define TYPE_HAS_REAL_ASSIGN_REF(NODE) CLASSTYPE_FIELD(NODE, has_real_assign_ref)
#define TYPE_GETS_NEW(NODE) CLASSTYPE_FIELD(NODE, gets_new)
#define TYPE_GETS_DELETE(NODE) CLASSTYPE_FIELD(NODE, gets_delete)
#define TYPE_OVERLOADS_CALL_EXPR(NODE) CLASSTYPE_FIELD(NODE, has_call_overloaded)
#define TYPE_OVERLOADS_ARRAY_REF(NODE) CLASSTYPE_FIELD(NODE, has_array_ref_overloaded)
#define TYPE_OVERLOADS_ARROW(NODE) CLASSTYPE_FIELD(NODE, has_arrow_overloaded)
#define TYPE_OVERLOADS_METHOD_CALL_EXPR(NODE) CLASSTYPE_FIELD(NODE, has_method_call_overloaded)
#define TYPE_VEC_DELETE_TAKES_SIZE(NODE) CLASSTYPE_FIELD(NODE, vec_delete_takes_size)
#define TYPE_HAS_CONSTRUCTOR_DECLARED(NODE) CLASSTYPE_FIELD(NODE, declared_constructor)
#define CLASSTYPE_READONLY_FIELDS_NEED_INIT(NODE) CLASSTYPE_FIELD(NODE, readonly_fields_need_init)
#define CLASSTYPE_REF_FIELDS_NEED_INIT(NODE) CLASSTYPE_FIELD(NODE, ref_fields_need_init)
#define CLASSTYPE_NON_AGGREGATE(NODE) CLASSTYPE_FIELD(NODE, non_aggregate)
#define CLASSTYPE_NEEDS_VIRTUAL_REINIT(NODE) CLASSTYPE_FIELD(NODE, needs_virtual_reinit)
#define CLASSTYPE_LOCAL_TYPEDECLS(NODE) CLASSTYPE_FIELD(NODE, local_typedecls)
#define TYPE_BEING_DEFINED(NODE) CLASSTYPE_FIELD(NODE, being_defined)
#define CLASSTYPE_GOT_SEMICOLON(NODE) CLASSTYPE_FIELD(NODE, got_semicolon)
#define TYPE_REDEFINED(NODE) CLASSTYPE_FIELD(NODE, redefined)
#define CLASSTYPE_DECLARED_CLASS(NODE) CLASSTYPE_FIELD(NODE, declared_class)
#define CLASSTYPE_RTTI(NODE) CLASSTYPE_FIELD(NODE, rtti)
#define TYPE_HAS_NONPUBLIC_CTOR(NODE) CLASSTYPE_FIELD(NODE, nonpublic_ctor)
#define TYPE_HAS_NONPUBLIC_ASSIGN_REF(NODE) CLASSTYPE_FIELD(NODE, nonpublic_assign_ref)
#define CLASSTYPE_USE_TEMPLATE(NODE) CLASSTYPE_FIELD(NODE, use_template)
#define CLASSTYPE_INTERFACE_ONLY(NODE) CLASSTYPE_FIELD(NODE, interface_only)
#define CLASSTYPE_INTERFACE_UNKNOWN(NODE) CLASSTYPE_FIELD(NODE, interface_unknown)
#define CLASSTYPE_INTERFACE_KNOWN(NODE) (!CLASSTYPE_INTERFACE_UNKNOWN(NODE))
#define CLASSTYPE_VTABLE_NEEDS_WRITING(NODE) CLASSTYPE_FIELD(NODE, vtable_needs_writing)
#define CLASSTYPE_DEBUG_REQUESTED(NODE) CLASSTYPE_FIELD(NODE, debug_requested)
#define IS_SIGNATURE(NODE) CLASSTYPE_FIELD(NODE, is_signature)
#define IS_SIGNATURE_POINTER(NODE) CLASSTYPE_FIELD(NODE, is_signature_pointer)
#define IS_SIGNATURE_REFERENCE(NODE) CLASSTYPE_FIELD(NODE, is_signature_reference)
#define SIGNATURE_HAS_OPAQUE_TYPEDECLS(NODE) CLASSTYPE_FIELD(NODE, has_opaque_typedecls)
#define SIGTABLE_HAS_BEEN_GENERATED(NODE) CLASSTYPE_FIELD(NODE, sigtable_has_been_generated)
#define TYPE_PTRMEMFUNC_FLAG(NODE) CLASSTYPE_FIELD(NODE, ptrmemfunc_flag)
// The record that stands for a pointer to member function, and the
// pointer-to-method type of its "__pfn" field (the first field of the
// union "__pfn_or_delta2", the record's third field).
#define TYPE_PTRMEMFUNC_P(NODE) \
  (TREE_CODE(NODE) == compiler::RECORD_TYPE && TYPE_LANG_SPECIFIC(NODE) && TYPE_PTRMEMFUNC_FLAG(NODE))
#define TYPE_PTRMEMFUNC_FN_TYPE(NODE) \
  TREE_TYPE(TYPE_FIELDS(TREE_TYPE(TREE_CHAIN(TREE_CHAIN(TYPE_FIELDS(NODE))))))
// The pointer-to-member-function record made for the pointer-to-method
// type NODE, cached in the pointer type's minimum-value slot (its language
// slot is read as a class record by the tests for signature pointers).
#define TYPE_GET_PTRMEMFUNC_TYPE(NODE) TYPE_MIN_VALUE(NODE)
#define TYPE_SET_PTRMEMFUNC_TYPE(NODE, VALUE) (TYPE_MIN_VALUE(NODE) = (VALUE))
#define TYPE_NO_GLOBALIZE(NODE) CLASSTYPE_FIELD(NODE, no_globalize)
#define CLASSTYPE_LOCAL_TYPEDEF(NODE) CLASSTYPE_FIELD(NODE, local_typedef)
#define TYPE_WAS_ANONYMOUS(NODE) CLASSTYPE_FIELD(NODE, was_anonymous)
#define CLASSTYPE_MARKED(NODE) CLASSTYPE_FIELD(NODE, marked)
#define CLASSTYPE_MARKED2(NODE) CLASSTYPE_FIELD(NODE, marked2)
#define CLASSTYPE_MARKED3(NODE) CLASSTYPE_FIELD(NODE, marked3)
#define CLASSTYPE_MARKED4(NODE) CLASSTYPE_FIELD(NODE, marked4)
#define CLASSTYPE_MARKED5(NODE) CLASSTYPE_FIELD(NODE, marked5)
#define CLASSTYPE_MARKED6(NODE) CLASSTYPE_FIELD(NODE, marked6)

#define CLASSTYPE_N_VBASES(NODE) CLASSTYPE_FIELD(NODE, n_vbases)
#define CLASSTYPE_VFIELD_PARENT(NODE) CLASSTYPE_FIELD(NODE, vfield_parent)
#define CLASSTYPE_VSIZE(NODE) CLASSTYPE_FIELD(NODE, vtable_size)
#define CLASSTYPE_N_SUPERCLASSES(NODE) CLASSTYPE_FIELD(NODE, n_superclasses)
#define CLASSTYPE_MAX_DEPTH(NODE) CLASSTYPE_FIELD(NODE, max_depth)
#define CLASSTYPE_N_BASECLASSES(NODE) CLASSTYPE_FIELD(NODE, n_ancestors)
#define CLASSTYPE_CID(NODE) CLASSTYPE_FIELD(NODE, cid)
#define CLASSTYPE_SOURCE_LINE(NODE) CLASSTYPE_FIELD(NODE, source_line)
#define CLASSTYPE_ALIGN(NODE) CLASSTYPE_FIELD(NODE, base_align)
#define CLASSTYPE_SIZE(NODE) CLASSTYPE_FIELD(NODE, base_size)
#define CLASSTYPE_VBASE_SIZE(NODE) CLASSTYPE_FIELD(NODE, vbase_size)

#define CLASSTYPE_AS_LIST(NODE) CLASSTYPE_FIELD(NODE, as_list)
#define CLASSTYPE_ID_AS_LIST(NODE) CLASSTYPE_FIELD(NODE, id_as_list)
#define CLASSTYPE_BINFO_AS_LIST(NODE) CLASSTYPE_FIELD(NODE, binfo_as_list)
#define CLASSTYPE_TAGS(NODE) CLASSTYPE_FIELD(NODE, tags)
#define CLASSTYPE_VBASECLASSES(NODE) CLASSTYPE_FIELD(NODE, vbases)
#define CLASSTYPE_VFIELDS(NODE) CLASSTYPE_FIELD(NODE, vfields)
#define TYPE_VFIELD(NODE) CLASSTYPE_FIELD(NODE, vfield)
// The member functions and the method vector: reading either first gives
// the implicit members whose names wait their assembler names and rtl.
// The raw forms leave them waiting; they serve lookups by plain name.
#define TYPE_METHODS(NODE) (*compiler::class_member_slot(NODE, &compiler::lang_type::methods))
#define CLASSTYPE_METHOD_VEC(NODE) (*compiler::class_member_slot(NODE, &compiler::lang_type::method_vec))
#define TYPE_METHODS_RAW(NODE) CLASSTYPE_FIELD(NODE, methods)
#define CLASSTYPE_METHOD_VEC_RAW(NODE) CLASSTYPE_FIELD(NODE, method_vec)
#define CLASSTYPE_BASELINK_VEC(NODE) CLASSTYPE_FIELD(NODE, baselinks)
#define CLASSTYPE_BASE_INIT_LIST(NODE) CLASSTYPE_FIELD(NODE, base_init_list)
#define CLASSTYPE_ABSTRACT_VIRTUALS(NODE) CLASSTYPE_FIELD(NODE, abstract_virtuals)
#define CLASSTYPE_FRIEND_CLASSES(NODE) CLASSTYPE_FIELD(NODE, friend_classes)
#define CLASSTYPE_RTTI_RECORD(NODE) CLASSTYPE_FIELD(NODE, rtti_record)
#define CLASSTYPE_MI_MATRIX(NODE) CLASSTYPE_FIELD(NODE, mi_matrix)
#define CLASSTYPE_MTABLE_ENTRY(NODE) CLASSTYPE_FIELD(NODE, memoized_table_entry)
#define CLASSTYPE_SEARCH_SLOT(NODE) CLASSTYPE_FIELD(NODE, search_slot)
#define SIGNATURE_TYPE(NODE) CLASSTYPE_FIELD(NODE, signature)
#define SIGNATURE_POINTER_TO(NODE) CLASSTYPE_FIELD(NODE, signature_pointer_to)
#define SIGNATURE_REFERENCE_TO(NODE) CLASSTYPE_FIELD(NODE, signature_reference_to)
#define CLASSTYPE_TYPENAME_AS_STRING(NODE) CLASSTYPE_FIELD(NODE, typename_as_string)
#define CLASSTYPE_VTABLE(NODE) CLASSTYPE_FIELD(NODE, vtable)
#define CLASSTYPE_VSIZE_LIST(NODE) CLASSTYPE_FIELD(NODE, vsize_list)
#define CLASSTYPE_OFFSET(NODE) CLASSTYPE_FIELD(NODE, offset)

// Flags of the core's type node.
// A C++ class type (record, union or signature with a language record).
#define IS_AGGR_TYPE(NODE) TYPE_LANG_FLAG_5(NODE)
#define SET_IS_AGGR_TYPE(NODE, VALUE) (TYPE_LANG_FLAG_5(NODE) = (VALUE))
#define IS_AGGR_TYPE_CODE(CODE) ((CODE) == compiler::RECORD_TYPE || (CODE) == compiler::UNION_TYPE)
#define TYPE_HAS_CONSTRUCTOR(NODE) TYPE_LANG_FLAG_1(NODE)
#define TYPE_HAS_DESTRUCTOR(NODE) TYPE_LANG_FLAG_2(NODE)
#define TYPE_NEEDS_DESTRUCTOR(NODE) TYPE_LANG_FLAG_4(NODE)
#define TYPE_BUILT_IN(NODE) TYPE_LANG_FLAG_6(NODE)
#define TYPE_USES_COMPLEX_INHERITANCE(NODE) TREE_LANG_FLAG_1(NODE)
#define TYPE_VIRTUAL_P(NODE) TREE_LANG_FLAG_2(NODE)
#define TYPE_USES_VIRTUAL_BASECLASSES(NODE) TREE_LANG_FLAG_3(NODE)

// ---------------------------------------------------------------------------
// Constructors of the language records.

// Released full records, chained through their first word; build_lang_decl
// takes from it for permanent declarations.
extern lang_decl *free_lang_decl_chain;

// A declaration as build_decl makes it, with a cleared full C++ record on the
// obstack of the declaration and the current language (C or C++).
tree build_lang_decl(tree_code code, tree name, tree type);
// A declaration with only the short C++ record, as a field needs.
tree build_lang_field_decl(tree_code code, tree name, tree type);
// Gives decl its own copy of its full C++ record.
void copy_decl_lang_specific(tree decl);
// A new class type (code RECORD_TYPE or UNION_TYPE) with its C++ record, its
// binfo, its pointer type and the interface state of the current file.
tree make_lang_type(tree_code code);

// ---------------------------------------------------------------------------
// Shared tables made by the lexer's initialisation.

// Reserved-identifier indexes; ridpointers[i] is the keyword's identifier,
// or for the class keys the aggregate-kind constant.
enum rid {
  RID_UNUSED = 0,
  RID_INT = 1,
  RID_BOOL = 2,
  RID_CHAR = 3,
  RID_WCHAR = 4,
  RID_FLOAT = 5,
  RID_DOUBLE = 6,
  RID_VOID = 7,
  RID_CLASS = 8,
  RID_RECORD = 9,
  RID_UNION = 10,
  RID_ENUM = 11,
  RID_LONGLONG = 12,
  RID_EXTERN = 13,
  RID_CONST = 14,
  RID_LONG = 15,
  RID_TYPEDEF = 16,
  RID_UNSIGNED = 17,
  RID_SHORT = 18,
  RID_INLINE = 19,
  RID_STATIC = 20,
  RID_REGISTER = 21,
  RID_VOLATILE = 22,
  RID_FRIEND = 23,
  RID_VIRTUAL = 24,
  RID_EXPLICIT = 25,
  RID_SIGNED = 26,
  RID_AUTO = 27,
  RID_MUTABLE = 28,
  RID_PUBLIC = 29,
  RID_PRIVATE = 30,
  RID_PROTECTED = 31,
  RID_EXCEPTION = 32,
  RID_TEMPLATE = 33,
  RID_SIGNATURE = 34,
  RID_MAX = 35
};
extern tree ridpointers[RID_MAX];

// The aggregate-kind constants: integer constants 0 struct, 1 class,
// 2 union, 3 enum, 4 signature, the values of the class-key tokens.
extern tree record_type_node;
extern tree class_type_node;
extern tree union_type_node;
extern tree enum_type_node;
extern tree signature_type_node;

// Identifiers of operator functions and the printable operators, by tree
// code (LAST_CPLUS_TREE_CODE entries each).
extern tree ansi_opname[LAST_CPLUS_TREE_CODE];
extern tree ansi_assopname[LAST_CPLUS_TREE_CODE];
extern const char *opname_tab[LAST_CPLUS_TREE_CODE];
extern const char *assignop_tab[LAST_CPLUS_TREE_CODE];
// The printable operator of an operator function's identifier.
const char *operator_name_string(tree name);

// The pragma-interface state of the text being read.
extern int interface_only;
extern int interface_unknown;

// ---------------------------------------------------------------------------
// Tests the front end makes of types and of the names it builds.

// A class, struct or union of the language: a record or union type with the
// aggregate mark and the front end's own record. False for null.
inline bool class_type_p(tree t) {
  return t && IS_AGGR_TYPE_CODE(TREE_CODE(t)) && TYPE_LANG_SPECIFIC(t) && IS_AGGR_TYPE(t);
}

// A class type that is not the record standing for a pointer to a member
// function.
inline bool plain_class_type_p(tree t) { return class_type_p(t) && !TYPE_PTRMEMFUNC_P(t); }

// The assembler name of a destructor: "_._" and the class encoding.
inline bool destructor_name_p(tree name) {
  const char *p = name ? IDENTIFIER_POINTER(name) : "";
  return p[0] && p[1] == '.' && p[2] == '_';
}

// A FUNCTION_DECL whose assembler name is a destructor's.
inline bool destructor_decl_p(tree fndecl) {
  tree name = DECL_ASSEMBLER_NAME(fndecl);
  return name && TREE_CODE(name) == IDENTIFIER_NODE && destructor_name_p(name);
}

// The name of a virtual-base pointer field: "_vb." and the base.
inline bool vbase_name_p(tree name) {
  const char *p = IDENTIFIER_POINTER(name);
  return p[0] && p[1] == 'v' && p[2] == 'b' && p[3] == '.';
}

// The name of a virtual-table pointer field: "_vptr." and the class.
inline bool vfield_name_p(tree name) { return std::strncmp(IDENTIFIER_POINTER(name), "_vptr.", 6) == 0; }

// The identifier a type is named by (through its TYPE_DECL), or null.
inline tree type_identifier(tree type) {
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name && TREE_CODE(name) == IDENTIFIER_NODE ? name : NULL_TREE;
}

// The function after fn in its overload list or method slot, or null.
inline tree next_overload(tree fn) { return DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE; }

// A function or a method type.
inline bool function_or_method(tree t) { return TREE_CODE(t) == FUNCTION_TYPE || TREE_CODE(t) == METHOD_TYPE; }

// expr evaluated for its effects only.
inline tree to_void(tree expr) { return build1(CONVERT_EXPR, void_type_node, expr); }

// The identifier that names a type (through its TYPE_DECL), or null.
inline tree type_name_of(tree type) {
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name;
}

// The text of a type's name for messages, empty when it has none.
inline const char *type_name_text(tree type) {
  tree name = type_name_of(type);
  return name ? IDENTIFIER_POINTER(name) : "";
}

// A signature type.
inline bool signature_type_p(tree type) {
  return type && TREE_CODE(type) == RECORD_TYPE && TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE(type);
}

// The class a member belongs to for the access check: a virtual
// function's class context, else its context.
inline tree member_access_class(tree value) {
  if (TREE_CODE(value) == FUNCTION_DECL && DECL_VIRTUAL_P(value) && DECL_LANG_SPECIFIC(value))
    return DECL_CLASS_CONTEXT(value);
  return DECL_CONTEXT(value);
}

// A pointer-to-member-function type as the pointer type it holds; any
// other type as it is.
inline tree pmf_as_pointer(tree t) { return TYPE_PTRMEMFUNC_P(t) ? TYPE_PTRMEMFUNC_FN_TYPE(t) : t; }

// The integer constant zero.
inline bool zero_constant_p(tree e) { return e && TREE_CODE(e) == INTEGER_CST && integer_zerop(e); }

// A node that stands for something: neither null nor the error node.
inline bool usable_node(tree t) { return t && t != error_mark_node; }

}  // namespace compiler
