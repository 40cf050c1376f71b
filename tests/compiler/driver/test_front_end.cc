// A small front end for testing the compiler's per-file driver. Its
// "parser" reads the input line by line and obeys these commands:
//   error TEXT     report TEXT as an error at the current line
//   warning TEXT   report TEXT as a warning
//   line N         the current line becomes N
//   scopes N       N scopes are open when parsing ends
//   fail           give up parsing (a nonzero result) without a message
// Every line counts as one source line.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"
#include "compiler/core/toplev.h"

namespace compiler {

const char *const language_string = "Orv Test";
extern const bool front_end_compiles = true;
int warn_return_type;

namespace {
int open_scopes;
}  // namespace

int lang_decode_option(const char *) { return 0; }
void set_yydebug(int) {}
const char *lang_identify() { return "test"; }

void init_lex() {}
void init_decl_processing() {}
void lang_init() {}
void lang_finish() {}

int yyparse() {
  char line[512];
  lineno = 0;
  while (std::fgets(line, sizeof line, finput)) {
    lineno++;
    line[std::strcspn(line, "\n")] = 0;
    if (!std::strncmp(line, "error ", 6))
      error("%s", line + 6);
    else if (!std::strncmp(line, "warning ", 8))
      warning("%s", line + 8);
    else if (!std::strncmp(line, "line ", 5))
      lineno = std::atoi(line + 5) - 1;
    else if (!std::strncmp(line, "scopes ", 7))
      open_scopes = std::atoi(line + 7);
    else if (!std::strcmp(line, "fail"))
      return 1;
  }
  return 0;
}

tree getdecls() { return nullptr; }
int global_bindings_p() { return open_scopes == 0; }
tree poplevel(int, int, int) {
  std::fprintf(stderr, "[poplevel %d]\n", open_scopes);
  open_scopes--;
  return nullptr;
}
int check_newline() { return '\n'; }

tree convert(tree, tree expr) { return expr; }
tree signed_type(tree type) { return type; }
tree unsigned_type(tree type) { return type; }
tree signed_or_unsigned_type(int, tree type) { return type; }
tree type_for_size(unsigned, int) { return nullptr; }
void incomplete_type_error(tree, tree) { error("incomplete type"); }

void print_lang_decl(FILE *, tree, int) {}
void print_lang_type(FILE *, tree, int) {}
void print_lang_identifier(FILE *, tree, int) {}
void print_lang_statistics() {}

}  // namespace compiler
