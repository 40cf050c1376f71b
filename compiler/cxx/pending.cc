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

// Classes the parser calls.

// Expressions the parser calls.

// Routines the type relations call before their owners build them.

// Routines the conversions call before their owners build them.

// Routines the tree utilities call before their owners build them.
// Return statements' callees.

// What the parser's support calls before it is built.

// What overload resolution calls.

// What the call builders call.

// What the built-in declarations call.

// What the binding levels call.


// What class scopes call of the inheritance search and the class-scope
// cache.

// What class completion and the virtual tables call before their owners
// build them.

// Class machinery, friends and initialisation the declarators call.

// What the function definitions and declarations call before their owners
// build it.

}  // namespace compiler
