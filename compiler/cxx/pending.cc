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

// Scopes (binding levels). Outside any level the compiler stands at file
// scope, which is what global_bindings_p answers so that callers that
// unwind the levels stop.
tree getdecls() { pending("getdecls"); return nullptr; }
int global_bindings_p() { pending("global_bindings_p"); return 1; }
tree poplevel(int, int, int) { pending("poplevel"); return nullptr; }
void pushlevel(int) { pending("pushlevel"); }
void set_block(tree) { pending("set_block"); }
void insert_block(tree) { pending("insert_block"); }

// Declarations.
void init_decl_processing() { pending("init_decl_processing"); }
tree maybe_build_cleanup(tree) { pending("maybe_build_cleanup"); return nullptr; }
void push_lang_context(tree) { pending("push_lang_context"); }
void pop_lang_context() { pending("pop_lang_context"); }
tree pushdecl(tree x) { pending("pushdecl"); return x; }
tree lookup_name(tree, int) { pending("lookup_name"); return nullptr; }
tree pushdecl_class_level(tree x) { pending("pushdecl_class_level"); return x; }
tree implicitly_declare(tree) { pending("implicitly_declare"); return error_mark_node; }
void shadow_tag(tree) { pending("shadow_tag"); }
void clear_anon_tags() { pending("clear_anon_tags"); }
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
tree make_binfo(tree, tree, tree, tree, tree) { pending("make_binfo"); return nullptr; }
tree lookup_field(tree, tree, int, int) { pending("lookup_field"); return nullptr; }
tree lookup_nested_field(tree, int) { pending("lookup_nested_field"); return nullptr; }
int compute_access(tree, tree) { pending("compute_access"); return 1; }

// The diagnostic formatter.
void cp_error(const char *, ...) { pending("cp_error"); }
void cp_warning(const char *, ...) { pending("cp_warning"); }
void cp_pedwarn(const char *, ...) { pending("cp_pedwarn"); }
void cp_error_at(const char *, ...) { pending("cp_error_at"); }
void cp_warning_at(const char *, ...) { pending("cp_warning_at"); }
void cp_pedwarn_at(const char *, ...) { pending("cp_pedwarn_at"); }
const char *lang_printable_name(tree decl) { pending("lang_printable_name"); return decl_name(decl); }
const char *type_as_string(tree, int) { pending("type_as_string"); return ""; }
const char *decl_as_string(tree, int) { pending("decl_as_string"); return ""; }
void init_error() { pending("init_error"); }

// Printers of the tree dump.
void print_lang_decl(FILE *, tree, int) { pending("print_lang_decl"); }
void print_lang_type(FILE *, tree, int) { pending("print_lang_type"); }
void print_lang_identifier(FILE *, tree, int) { pending("print_lang_identifier"); }
void print_lang_statistics() { pending("print_lang_statistics"); }

// Expressions and conversions.
void init_cplus_expand() { pending("init_cplus_expand"); }
tree convert(tree, tree) { pending("convert"); return error_mark_node; }
tree build_unary_op(tree_code, tree, int) { pending("build_unary_op"); return error_mark_node; }
tree build_binary_op(tree_code, tree, tree, int) { pending("build_binary_op"); return error_mark_node; }
tree common_type(tree, tree) { pending("common_type"); return error_mark_node; }
tree default_conversion(tree) { pending("default_conversion"); return error_mark_node; }
void incomplete_type_error(tree, tree) { pending("incomplete_type_error"); }
int mark_addressable(tree) { pending("mark_addressable"); return 0; }


// Editing-environment hooks.
void cadillac_start() { pending("cadillac_start"); }
void cadillac_note_source() { pending("cadillac_note_source"); }
void cadillac_switch_source(int) { pending("cadillac_switch_source"); }
void cadillac_push_source() { pending("cadillac_push_source"); }
void cadillac_pop_source() { pending("cadillac_pop_source"); }

}  // namespace compiler
