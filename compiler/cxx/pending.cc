// Placeholders for the routines of tarvek's front end that are not built
// yet. Each reports that it is not implemented, which counts towards the
// error exit status; none of them pretends to have done its work.
#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"

namespace compiler {

namespace {
void pending(const char *name) { sorry("%s", name); }
}  // namespace


// Declarations.
tree maybe_build_cleanup(tree) { pending("maybe_build_cleanup"); return nullptr; }
void shadow_tag(tree) { pending("shadow_tag"); }
tree grokfield(tree, tree, tree, tree, tree, tree) { pending("grokfield"); return void_type_node; }
tree tinst_for_decl() { pending("tinst_for_decl"); return nullptr; }
void push_template_decls(tree, tree, int) { pending("push_template_decls"); }
void pop_template_decls(tree, tree, int) { pending("pop_template_decls"); }
void repo_template_used(tree) { pending("repo_template_used"); }
void mark_inline_for_output(tree) { pending("mark_inline_for_output"); }
void warn_if_unknown_interface(tree) { pending("warn_if_unknown_interface"); }
int walk_vtables(int (*)(tree, tree), int (*)(tree, tree)) { pending("walk_vtables"); return 0; }
void synthesize_method(tree) { pending("synthesize_method"); }
tree hack_identifier(tree, tree, int) { pending("hack_identifier"); return error_mark_node; }
tree tsubst(tree, tree *, int, tree) { pending("tsubst"); return error_mark_node; }

// Classes.
tree lookup_field(tree, tree, int, int) { pending("lookup_field"); return nullptr; }
tree lookup_nested_field(tree, int) { pending("lookup_nested_field"); return nullptr; }
int compute_access(tree, tree) { pending("compute_access"); return 1; }

// The diagnostic formatter.

// Printers of the tree dump.

// Expressions and conversions.
tree build_unary_op(tree_code, tree, int) { pending("build_unary_op"); return error_mark_node; }
tree build_binary_op(tree_code, tree, tree, int) { pending("build_binary_op"); return error_mark_node; }
int mark_addressable(tree) { pending("mark_addressable"); return 0; }



// What the parser's actions call before it is built.

// Declarations, scopes and templates the parser calls.
void finish_file() { pending("finish_file"); }
void do_namespace_alias(tree, tree) { pending("do_namespace_alias"); }
void do_toplevel_using_decl(tree) { pending("do_toplevel_using_decl"); }
void do_using_directive(tree) { pending("do_using_directive"); }
tree start_decl(tree, tree, int, tree) { pending("start_decl"); return error_mark_node; }
void cp_finish_decl(tree, tree, tree, int, int) { pending("cp_finish_decl"); }
void finish_decl(tree, tree, tree) { pending("finish_decl"); }
void split_specs_attrs(tree, tree *declspecs, tree *prefix_attributes) {
  pending("split_specs_attrs");
  *declspecs = NULL_TREE;
  *prefix_attributes = NULL_TREE;
}
tree strip_attrs(tree) { pending("strip_attrs"); return error_mark_node; }
void cplus_decl_attributes(tree, tree, tree) { pending("cplus_decl_attributes"); }
tree groktypename(tree) { pending("groktypename"); return error_mark_node; }
tree get_decl_list(tree) { pending("get_decl_list"); return error_mark_node; }
tree grokoptypename(tree, tree) { pending("grokoptypename"); return error_mark_node; }
tree grokbitfield(tree, tree, tree) { pending("grokbitfield"); return error_mark_node; }
tree grok_x_components(tree, tree) { pending("grok_x_components"); return error_mark_node; }
tree do_class_using_decl(tree) { pending("do_class_using_decl"); return error_mark_node; }
tree xref_tag(tree, tree, tree, int) { pending("xref_tag"); return error_mark_node; }
void xref_basetypes(tree, tree, tree, tree) { pending("xref_basetypes"); }
tree start_enum(tree) { pending("start_enum"); return error_mark_node; }
tree finish_enum(tree, tree) { pending("finish_enum"); return error_mark_node; }
tree build_enumerator(tree, tree) { pending("build_enumerator"); return error_mark_node; }
int start_function(tree, tree, tree, tree, int) { pending("start_function"); return 0; }
void store_parm_decls() { pending("store_parm_decls"); }
void store_return_init(tree, tree) { pending("store_return_init"); }
void finish_function(int, int, int) { pending("finish_function"); }
tree start_method(tree, tree, tree) { pending("start_method"); return error_mark_node; }
tree finish_method(tree) { pending("finish_method"); return error_mark_node; }
void setup_vtbl_ptr() { pending("setup_vtbl_ptr"); }
void cplus_expand_expr_stmt(tree) { pending("cplus_expand_expr_stmt"); }
void finish_stmt() { pending("finish_stmt"); }
tree build_opfncall(tree_code, int, tree, tree, tree) { pending("build_opfncall"); return error_mark_node; }
void begin_template_parm_list() { pending("begin_template_parm_list"); }
tree process_template_parm(tree, tree) { pending("process_template_parm"); return error_mark_node; }
tree end_template_parm_list(tree) { pending("end_template_parm_list"); return error_mark_node; }
void end_template_decl(tree, tree, tree, int) { pending("end_template_decl"); }
void reinit_parse_for_template(int, tree, tree) { pending("reinit_parse_for_template"); }
tree lookup_template_class(tree, tree, tree) { pending("lookup_template_class"); return error_mark_node; }
tree instantiate_class_template(tree, int) { pending("instantiate_class_template"); return error_mark_node; }
void overload_template_name(tree, int) { pending("overload_template_name"); }
void undo_template_name_overload(tree, int) { pending("undo_template_name_overload"); }
void end_template_instantiation(tree) { pending("end_template_instantiation"); }
void instantiate_member_templates(tree) { pending("instantiate_member_templates"); }
void pop_tinst_level() { pending("pop_tinst_level"); }
void do_type_instantiation(tree, tree) { pending("do_type_instantiation"); }
void do_function_instantiation(tree, tree, tree) { pending("do_function_instantiation"); }
void do_pending_templates() { pending("do_pending_templates"); }
tree template_class_aggr(tree) { pending("template_class_aggr"); return error_mark_node; }

// Classes the parser calls.

// Expressions the parser calls.
tree build_x_function_call(tree, tree, tree) { pending("build_x_function_call"); return error_mark_node; }
tree build_x_indirect_ref(tree, const char *) { pending("build_x_indirect_ref"); return error_mark_node; }
tree build_component_ref(tree, tree, tree, int) { pending("build_component_ref"); return error_mark_node; }
tree build_object_ref(tree, tree, tree) { pending("build_object_ref"); return error_mark_node; }
tree build_x_binary_op(tree_code, tree, tree) { pending("build_x_binary_op"); return error_mark_node; }
tree build_static_cast(tree, tree) { pending("build_static_cast"); return error_mark_node; }
tree build_reinterpret_cast(tree, tree) { pending("build_reinterpret_cast"); return error_mark_node; }
tree build_const_cast(tree, tree) { pending("build_const_cast"); return error_mark_node; }
tree build_c_cast(tree, tree, int) { pending("build_c_cast"); return error_mark_node; }
tree build_modify_expr(tree, tree_code, tree) { pending("build_modify_expr"); return error_mark_node; }
tree build_x_unary_op(tree_code, tree) { pending("build_x_unary_op"); return error_mark_node; }
tree build_x_conditional_expr(tree, tree, tree) { pending("build_x_conditional_expr"); return error_mark_node; }
tree build_x_compound_expr(tree) { pending("build_x_compound_expr"); return error_mark_node; }
tree build_compound_expr(tree) { pending("build_compound_expr"); return error_mark_node; }
tree condition_conversion(tree) { pending("condition_conversion"); return error_mark_node; }
tree build_method_call(tree, tree, tree, tree, int) { pending("build_method_call"); return error_mark_node; }
tree build_x_arrow(tree) { pending("build_x_arrow"); return error_mark_node; }
tree build_m_component_ref(tree, tree) { pending("build_m_component_ref"); return error_mark_node; }
tree build_functional_cast(tree, tree) { pending("build_functional_cast"); return error_mark_node; }
tree build_scoped_method_call(tree, tree, tree, tree) { pending("build_scoped_method_call"); return error_mark_node; }
tree build_new(tree, tree, tree, int) { pending("build_new"); return error_mark_node; }
tree build_offset_ref(tree, tree) { pending("build_offset_ref"); return error_mark_node; }
tree build_member_call(tree, tree, tree) { pending("build_member_call"); return error_mark_node; }
tree resolve_offset_ref(tree) { pending("resolve_offset_ref"); return error_mark_node; }
int is_aggr_typedef(tree, int) { pending("is_aggr_typedef"); return 0; }
void expand_member_init(tree, tree, tree) { pending("expand_member_init"); }
void do_member_init(tree, tree, tree) { pending("do_member_init"); }
tree build_throw(tree) { pending("build_throw"); return error_mark_node; }
void expand_throw(tree) { pending("expand_throw"); }
void expand_start_early_try_stmts() { pending("expand_start_early_try_stmts"); }
void expand_start_try_stmts() { pending("expand_start_try_stmts"); }
void expand_end_try_stmts() { pending("expand_end_try_stmts"); }
void expand_start_all_catch() { pending("expand_start_all_catch"); }
void expand_end_all_catch() { pending("expand_end_all_catch"); }
void expand_start_catch_block(tree, tree) { pending("expand_start_catch_block"); }
void expand_end_catch_block() { pending("expand_end_catch_block"); }
tree build_typeid(tree) { pending("build_typeid"); return error_mark_node; }
tree get_typeid(tree) { pending("get_typeid"); return error_mark_node; }
tree build_dynamic_cast(tree, tree) { pending("build_dynamic_cast"); return error_mark_node; }

// Routines the type relations call before their owners build them.
int get_base_distance(tree, tree, int, tree *) { pending("get_base_distance"); return -1; }
tree instantiate_type(tree, tree, int) { pending("instantiate_type"); return error_mark_node; }
tree build_ptrmemfunc_type(tree) { pending("build_ptrmemfunc_type"); return error_mark_node; }
tree decl_constant_value(tree decl) { pending("decl_constant_value"); return decl; }
tree build_indirect_ref(tree, const char *) { pending("build_indirect_ref"); return error_mark_node; }

// Routines the conversions call before their owners build them.
tree build_ptrmemfunc(tree, tree, int) { pending("build_ptrmemfunc"); return error_mark_node; }
tree build_vbase_path(tree_code, tree, tree, tree, int) { pending("build_vbase_path"); return error_mark_node; }
tree build_optr_ref(tree) { pending("build_optr_ref"); return error_mark_node; }
int can_convert(tree, tree) { pending("can_convert"); return 0; }
tree build_component_addr(tree, tree, const char *) { pending("build_component_addr"); return error_mark_node; }
tree build_signature_pointer_constructor(tree, tree) {
  pending("build_signature_pointer_constructor");
  return error_mark_node;
}
tree get_binfo(tree, tree, int) { pending("get_binfo"); return nullptr; }
tree lookup_fnfields(tree, tree, int) { pending("lookup_fnfields"); return nullptr; }
tree lookup_conversions(tree) { pending("lookup_conversions"); return nullptr; }
tree constructor_name_full(tree) { pending("constructor_name_full"); return error_mark_node; }

// Routines the tree utilities call before their owners build them.
tree build_signature_pointer_type(tree, int, int) { pending("build_signature_pointer_type"); return error_mark_node; }
void print_search_statistics() { pending("print_search_statistics"); }
// Return statements' callees.
tree expand_target_expr(tree) { pending("expand_target_expr"); return error_mark_node; }
void expand_aggr_init(tree, tree, int, int) { pending("expand_aggr_init"); }

// What the parser's support calls before it is built.
int complete_array_type(tree, tree, int) { pending("complete_array_type"); return 0; }
tree digest_init(tree, tree, tree *) { pending("digest_init"); return error_mark_node; }
tree build_array_ref(tree, tree) { pending("build_array_ref"); return error_mark_node; }
tree build_vec_delete(tree, tree, tree, tree, tree, int) { pending("build_vec_delete"); return error_mark_node; }
tree build_delete(tree, tree, tree, int, int) { pending("build_delete"); return error_mark_node; }
tree store_init_value(tree, tree) { pending("store_init_value"); return NULL_TREE; }

// What the built-in declarations call.
void init_search_processing() { pending("init_search_processing"); }
void init_init_processing() { pending("init_init_processing"); }
void init_exception_processing() { pending("init_exception_processing"); }
void init_gc_processing() { pending("init_gc_processing"); }

// What the binding levels call.
void push_decl_stack_level() { pending("push_decl_stack_level"); }
void pop_decl_stack_level() { pending("pop_decl_stack_level"); }
void push_decl_stack_entry(tree) { pending("push_decl_stack_entry"); }


// What class scopes call of the inheritance search and the class-scope
// cache.
void push_memoized_context(tree, int) { pending("push_memoized_context"); }
void pop_memoized_context(int) { pending("pop_memoized_context"); }
void build_mi_matrix(tree) { pending("build_mi_matrix"); }
void free_mi_matrix() { pending("free_mi_matrix"); }
void push_class_decls(tree) { pending("push_class_decls"); }
void pop_class_decls(tree) { pending("pop_class_decls"); }
void unuse_fields(tree) { pending("unuse_fields"); }
tree get_vbase_types(tree) { pending("get_vbase_types"); return nullptr; }

// What class completion and the virtual tables call before their owners
// build them.
int id_in_current_class(tree) { pending("id_in_current_class"); return 0; }
tree constructor_name(tree thing) { pending("constructor_name"); return thing; }
int copy_assignment_arg_p(tree, int) { pending("copy_assignment_arg_p"); return 0; }
int is_friend(tree, tree) { pending("is_friend"); return 0; }
int is_friend_type(tree, tree) { pending("is_friend_type"); return 0; }
void embrace_waiting_friends(tree) { pending("embrace_waiting_friends"); }
void do_inline_function_hair(tree, tree) { pending("do_inline_function_hair"); }
void hack_incomplete_structures(tree) { pending("hack_incomplete_structures"); }
void import_export_vtable(tree, tree, int) { pending("import_export_vtable"); }
tree build_t_desc(tree, int) { pending("build_t_desc"); return error_mark_node; }
tree make_thunk(tree, int) { pending("make_thunk"); return error_mark_node; }
tree build_vfield_ref(tree, tree) { pending("build_vfield_ref"); return error_mark_node; }
tree get_abstract_virtuals(tree) { pending("get_abstract_virtuals"); return nullptr; }
tree get_baselinks(tree, tree, tree) { pending("get_baselinks"); return nullptr; }

// What name lookup calls.
tree create_nested_upt(tree, tree) { pending("create_nested_upt"); return nullptr; }

}  // namespace compiler
