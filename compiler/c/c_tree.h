// What the parts of the C front end share: the standard types beyond the
// core's, and the routines of declarations, scopes, type checking,
// initialisers and statements that the lexer and the parser call.
#pragma once

#include "compiler/c/common/c_common.h"
#include "compiler/core/coretypes.h"
#include "compiler/core/tree.h"

#define NULL_TREE nullptr

namespace compiler {

// The language hooks that only another front end gives work to.
void maybe_objc_check_decl(tree decl);
int maybe_objc_comptypes(tree lhs, tree rhs, int reflexive);
tree maybe_building_objc_message_expr();

// Scopes, labels and declarations.
tree lookup_name(tree name);
int kept_level_p();
void keep_next_level();
void declare_parm_level(int definition_flag);
void clear_parm_order();
void push_label_level();
void pop_label_level();
tree shadow_label(tree name);
tree define_label(const char *filename, int line, tree name);
tree lookup_label(tree name);
void delete_block(tree block);
void pending_xref_error();
void shadow_tag(tree declspecs);
void shadow_tag_warned(tree declspecs, int warned);
tree start_decl(tree declarator, tree declspecs, int initialized, tree attributes,
                tree prefix_attributes);
tree groktypename(tree type_name);
tree grokfield(const char *filename, int line, tree declarator, tree declspecs, tree width);
tree start_struct(tree_code code, tree name);
tree finish_struct(tree type, tree fieldlist, tree attributes);
tree xref_tag(tree_code code, tree name);
tree start_enum(tree name);
tree finish_enum(tree enumtype, tree values, tree attributes);
tree build_enumerator(tree name, tree value);
void push_parm_decl(tree parm);
tree get_parm_info(int void_at_end);
void parmlist_tags_warning();
int start_function(tree declspecs, tree declarator, tree prefix_attributes, tree attributes,
                   int nested);
void store_parm_decls();
void finish_function(int nested);
void push_c_function_context();
void pop_c_function_context();
void c_mark_varargs();
void finish_file();
tree implicitly_declare(tree functionid);

// Initialisers.
void start_init(tree decl, tree asmspec_tree, int top_level);
void finish_init();
void really_start_incremental_init(tree type);
void push_init_level(int implicit);
tree pop_init_level(int implicit);
void process_init_element(tree value);
void set_init_index(tree first, tree last);
void set_init_label(tree fieldname);

// Expressions.
tree build_compound_expr(tree list);
tree build_indirect_ref(tree ptr, const char *errorstring);
tree c_sizeof(tree type);
tree c_alignof(tree type);
tree c_alignof_expr(tree expr);
tree build_c_cast(tree type, tree expr);
tree parser_build_binary_op(tree_code code, tree arg1, tree arg2);
// RESULT, an operator node the parser built, with its depth recorded; the
// error marker after "expression nested too deeply".
tree parser_noted(tree result);
tree build_conditional_expr(tree ifexp, tree op1, tree op2);
tree build_function_call(tree function, tree params);
tree build_array_ref(tree array, tree index);
tree build_component_ref(tree datum, tree component);

// Statements.
tree c_expand_start_case(tree exp);
void c_expand_return(tree retval);
void c_expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int vol,
                           const char *filename, int line);
void iterator_expand(tree stmt);
void iterator_for_loop_start(tree idecl);
void iterator_for_loop_end(tree idecl);
void push_iterator_stack();
void pop_iterator_stack();


}  // namespace compiler

namespace compiler {

// The C identifier record: the core's identifier node followed by the
// global, local, label, implicit-declaration, error-locus and limbo slots.
inline tree *c_identifier_slots(tree id) {
  return reinterpret_cast<tree *>(reinterpret_cast<char *>(id) + TREE_IDENTIFIER_SIZE);
}
#define IDENTIFIER_GLOBAL_VALUE(NODE) (compiler::c_identifier_slots(NODE)[0])
#define IDENTIFIER_LOCAL_VALUE(NODE) (compiler::c_identifier_slots(NODE)[1])
#define IDENTIFIER_LABEL_VALUE(NODE) (compiler::c_identifier_slots(NODE)[2])
#define IDENTIFIER_IMPLICIT_DECL(NODE) (compiler::c_identifier_slots(NODE)[3])
#define IDENTIFIER_ERROR_LOCUS(NODE) (compiler::c_identifier_slots(NODE)[4])
#define IDENTIFIER_LIMBO_VALUE(NODE) (compiler::c_identifier_slots(NODE)[5])
constexpr int C_IDENTIFIER_SLOTS = 6;

// A built-in function that the program has not declared yet.
#define C_DECL_ANTICIPATED(NODE) DECL_LANG_FLAG_3(NODE)

// A member declared with a width. Layout clears the bit-field flag of one
// that fills a byte or halfword at a suitable position (it is then fetched
// as an ordinary member), but the language still treats it as a bit-field:
// its address and size cannot be taken and, unnamed, it holds no value.
inline bool declared_bit_field_p(tree field) { return DECL_BIT_FIELD(field) || DECL_FIELD_SIZE(field) != 0; }

// An iterator variable, and one whose loop is being expanded.
#define ITERATOR_P(NODE) DECL_LANG_FLAG_4(NODE)
#define ITERATOR_BOUND_P(NODE) TREE_READONLY(NODE)
// An iterator whose RTL is the counter a finished loop left (or, at file
// scope, its own storage again): other uses read it, the next loop over the
// iterator takes a fresh counter.
#define ITERATOR_COUNTER_SPENT_P(NODE) DECL_LANG_FLAG_5(NODE)

}  // namespace compiler
