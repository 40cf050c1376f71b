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

void push_template_decls(tree, tree, int) { pending("push_template_decls"); }
void pop_template_decls(tree, tree, int) { pending("pop_template_decls"); }
void repo_template_used(tree) { pending("repo_template_used"); }
void repo_template_instantiated(tree, int) { pending("repo_template_instantiated"); }
int type_unification(tree, tree *, tree, tree, int *, int) { pending("type_unification"); return 1; }
int unify(tree, tree *, int, tree, tree, int *) { pending("unify"); return 1; }


// Classes.

// The diagnostic formatter.

// Printers of the tree dump.

// Expressions and conversions.



// What the parser's actions call before it is built.

// Declarations, scopes and templates the parser calls.
void begin_template_parm_list() { pending("begin_template_parm_list"); }
tree process_template_parm(tree, tree) { pending("process_template_parm"); return error_mark_node; }
tree end_template_parm_list(tree) { pending("end_template_parm_list"); return error_mark_node; }
void end_template_decl(tree, tree, tree, int) { pending("end_template_decl"); }
void reinit_parse_for_template(int, tree, tree) { pending("reinit_parse_for_template"); }
tree lookup_template_class(tree, tree, tree) { pending("lookup_template_class"); return error_mark_node; }
void overload_template_name(tree, int) { pending("overload_template_name"); }
void undo_template_name_overload(tree, int) { pending("undo_template_name_overload"); }

// Classes the parser calls.

// Expressions the parser calls.
tree build_throw(tree) { pending("build_throw"); return error_mark_node; }
void expand_throw(tree) { pending("expand_throw"); }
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

// Routines the conversions call before their owners build them.

// Routines the tree utilities call before their owners build them.
// Return statements' callees.

// What the parser's support calls before it is built.

// What overload resolution calls.

// What the call builders call.

// What the built-in declarations call.
void init_exception_processing() { pending("init_exception_processing"); }
void init_gc_processing() { pending("init_gc_processing"); }

// What the binding levels call.


// What class scopes call of the inheritance search and the class-scope
// cache.

// What class completion and the virtual tables call before their owners
// build them.
tree build_t_desc(tree, int) { pending("build_t_desc"); return error_mark_node; }

// What name lookup calls.
tree create_nested_upt(tree, tree) { pending("create_nested_upt"); return nullptr; }

// Class machinery, friends and initialisation the declarators call.

// What the function definitions and declarations call before their owners
// build it.

}  // namespace compiler
