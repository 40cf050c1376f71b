// A small front end for testing the compiler's per-file driver. Its
// "parser" reads the input line by line and obeys these commands:
//   error TEXT     report TEXT as an error at the current line
//   warning TEXT   report TEXT as a warning
//   line N         the current line becomes N
//   scopes N       N scopes are open when parsing ends
//   fail           give up parsing (a nonzero result) without a message
//   function NAME FLAGS...  a function whose body is one insn, handed to
//                  rest_of_compilation; FLAGS are inline, public, extern,
//                  volatile
//   static NAME    a static variable without initializer, handed to
//                  rest_of_decl_compilation
//   undefined NAME a static function that is declared and never defined
//   register NAME SPEC  a local register variable with an asm register name
// Every line counts as one source line; the declarations are the file's
// global declarations.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/driver/toplev.h"
#include "compiler/expand/function.h"
#include "compiler/output/output.h"

namespace compiler {

const char *const language_string = "Orv Test";
int warn_return_type;

namespace {

int open_scopes;
tree globals;

bool has_word(const char *line, const char *word) {
  size_t n = std::strlen(word);
  for (const char *p = std::strstr(line, word); p; p = std::strstr(p + 1, word))
    if ((p == line || p[-1] == ' ') && (p[n] == ' ' || p[n] == 0)) return true;
  return false;
}

// The name after the command word, copied to permanent storage.
tree name_after(const char *line) {
  const char *start = std::strchr(line, ' ');
  start = start ? start + 1 : line + std::strlen(line);
  size_t len = std::strcspn(start, " ");
  char *name = permalloc(static_cast<int>(len + 1));
  std::memcpy(name, start, len);
  name[len] = 0;
  return get_identifier(name);
}

// A 32-bit integer type, laid out by hand as the front end has no type
// setup of its own.
tree int_type() {
  tree type = make_node(INTEGER_TYPE);
  TYPE_PRECISION(type) = 32;
  TYPE_SIZE(type) = size_int(32);
  TYPE_MODE(type) = SImode;
  TYPE_ALIGN(type) = 32;
  return type;
}

void give_int_type(tree decl) {
  TREE_TYPE(decl) = int_type();
  DECL_SIZE(decl) = TYPE_SIZE(TREE_TYPE(decl));
  DECL_MODE(decl) = SImode;
  DECL_ALIGN(decl) = 32;
}

tree declare(tree_code code, const char *line) {
  tree decl = make_node(code);
  DECL_NAME(decl) = DECL_ASSEMBLER_NAME(decl) = name_after(line);
  DECL_SOURCE_FILE(decl) = input_filename;
  DECL_SOURCE_LINE(decl) = lineno;
  TREE_TYPE(decl) = make_node(code == FUNCTION_DECL ? FUNCTION_TYPE : INTEGER_TYPE);
  TREE_CHAIN(decl) = globals;
  globals = decl;
  return decl;
}

void compile_function(const char *line) {
  tree decl = declare(FUNCTION_DECL, line);
  DECL_INLINE(decl) = has_word(line, "inline");
  TREE_PUBLIC(decl) = has_word(line, "public");
  DECL_EXTERNAL(decl) = has_word(line, "extern");
  TREE_THIS_VOLATILE(decl) = has_word(line, "volatile");
  DECL_INITIAL(decl) = make_node(BLOCK);
  // A function returning void, as the inlining checks read the result type.
  tree result = make_node(VOID_TYPE);
  TYPE_SIZE(result) = size_int(0);
  TREE_TYPE(TREE_TYPE(decl)) = result;
  DECL_RTL(decl) = gen_rtx(MEM, QImode,
                           gen_rtx(SYMBOL_REF, SImode, IDENTIFIER_POINTER(DECL_NAME(decl))));

  current_function_decl = decl;
  temporary_allocation();
  init_emit();
  // A chain begins with a note, as the expander's chains do.
  emit_note(nullptr, NOTE_INSN_DELETED);
  emit_insn(gen_rtx(USE, VOIDmode, const0_rtx));
  rest_of_compilation(decl);
  permanent_allocation(1);
  current_function_decl = nullptr;
}

void declare_static_variable(const char *line) {
  tree decl = declare(VAR_DECL, line);
  give_int_type(decl);
  TREE_STATIC(decl) = 1;
  rest_of_decl_compilation(decl, nullptr, 1, 0);
}

void declare_register_variable(const char *line) {
  tree decl = make_node(VAR_DECL);
  DECL_NAME(decl) = name_after(line);
  give_int_type(decl);
  DECL_REGISTER(decl) = 1;
  const char *spec = std::strrchr(line, ' ') + 1;
  rest_of_decl_compilation(decl, spec, 0, 0);
}

void declare_undefined_function(const char *line) {
  tree decl = declare(FUNCTION_DECL, line);
  DECL_EXTERNAL(decl) = 1;
}

}  // namespace

int lang_decode_option(const char *) { return 0; }
void set_yydebug(int) {}
const char *lang_identify() { return "test"; }

void init_lex() { set_identifier_size(static_cast<int>(TREE_IDENTIFIER_SIZE)); }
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
    else if (!std::strncmp(line, "function ", 9))
      compile_function(line);
    else if (!std::strncmp(line, "static ", 7))
      declare_static_variable(line);
    else if (!std::strncmp(line, "register ", 9))
      declare_register_variable(line);
    else if (!std::strncmp(line, "undefined ", 10))
      declare_undefined_function(line);
  }
  return 0;
}

tree getdecls() { return globals; }
int global_bindings_p() { return open_scopes == 0; }
tree poplevel(int, int, int) {
  std::fprintf(stderr, "[poplevel %d]\n", open_scopes);
  open_scopes--;
  return nullptr;
}
// The goto fixups of the statement expander open a scope of their own.
void pushlevel(int) { open_scopes++; }
void set_block(tree) {}
tree pushdecl(tree decl) { return decl; }
void copy_lang_decl(tree) {}
int flag_traditional;
int check_newline() { return '\n'; }

tree convert(tree, tree expr) { return expr; }
tree signed_type(tree type) { return type; }
tree unsigned_type(tree type) { return type; }
tree signed_or_unsigned_type(int, tree type) { return type; }
tree type_for_size(unsigned, int) { return nullptr; }
tree type_for_mode(machine_mode, int) { return nullptr; }
void incomplete_type_error(tree, tree) { error("incomplete type"); }
int mark_addressable(tree exp) {
  TREE_ADDRESSABLE(exp) = 1;
  return 1;
}
tree truthvalue_conversion(tree expr) { return expr; }
tree maybe_build_cleanup(tree) { return nullptr; }
void insert_block(tree) {}

void print_lang_decl(FILE *, tree, int) {}
void print_lang_type(FILE *, tree, int) {}
void print_lang_identifier(FILE *, tree, int) {}
void print_lang_statistics() {}

}  // namespace compiler
