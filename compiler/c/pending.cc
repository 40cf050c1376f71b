// Placeholders for the parts of the C front end that come later. Each
// reports that it is not implemented, which gives the error exit status.
#include <cstdio>

#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"

namespace compiler {

namespace {
void pending(const char *name) { sorry("%s", name); }
}  // namespace

// The parser and the declarations are not here yet.
extern const bool front_end_compiles = false;

void init_lex() { pending("init_lex"); }
void init_decl_processing() { pending("init_decl_processing"); }
void lang_init() { pending("lang_init"); }
int yyparse() {
  pending("yyparse");
  return 1;
}
tree getdecls() {
  pending("getdecls");
  return nullptr;
}
int global_bindings_p() {
  pending("global_bindings_p");
  return 1;
}
tree poplevel(int, int, int) {
  pending("poplevel");
  return nullptr;
}
int check_newline() {
  pending("check_newline");
  return EOF;
}
tree convert(tree, tree) {
  pending("convert");
  return nullptr;
}
tree signed_type(tree) {
  pending("signed_type");
  return nullptr;
}
tree unsigned_type(tree) {
  pending("unsigned_type");
  return nullptr;
}
tree signed_or_unsigned_type(int, tree) {
  pending("signed_or_unsigned_type");
  return nullptr;
}
tree type_for_size(unsigned, int) {
  pending("type_for_size");
  return nullptr;
}
void incomplete_type_error(tree, tree) { pending("incomplete_type_error"); }
void print_lang_identifier(FILE *, tree, int) { pending("print_lang_identifier"); }

}  // namespace compiler
