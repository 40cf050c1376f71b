// The parser's actions on small translation units: the order in which they
// call the declaration and statement routines (doubles here that log their
// calls), the specifier lists they build and how expressions group.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/c/c_parse_actions.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/toplev.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"

namespace compiler {

namespace {
std::vector<std::string> calls;
std::vector<std::string> messages;
std::map<std::string, tree> variables;
tree typedef_decl;
int level;

void capture(const char *kind, const char *format, va_list ap) {
  char buffer[512];
  std::vsnprintf(buffer, sizeof buffer, format, ap);
  messages.push_back(std::string(kind) + buffer);
}

// A compact rendering: names, numbers and (code operand...).
std::string show(tree t) {
  if (!t) return "-";
  switch (TREE_CODE(t)) {
    case IDENTIFIER_NODE: return IDENTIFIER_POINTER(t);
    case VAR_DECL:
    case TYPE_DECL: return IDENTIFIER_POINTER(DECL_NAME(t));
    case INTEGER_CST: return std::to_string(TREE_INT_CST_LOW(t));
    case TREE_LIST: {
      std::string s;
      for (; t; t = TREE_CHAIN(t)) s += (s.empty() ? "" : " ") + show(TREE_VALUE(t));
      return s;
    }
    default: break;
  }
  std::string s = std::string("(") + tree_code_name[TREE_CODE(t)];
  for (int i = 0; i < tree_code_length[TREE_CODE(t)]; i++) s += " " + show(TREE_OPERAND(t, i));
  return s + ")";
}

void log(const std::string &s) { calls.push_back(s); }
}  // namespace

void error(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  capture("error: ", format, ap);
  va_end(ap);
}
void warning(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  capture("warning: ", format, ap);
  va_end(ap);
}
void pedwarn(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  capture("pedwarn: ", format, ap);
  va_end(ap);
}

// Every name but T is a declared variable; T is a type name.
tree lookup_name(tree name) {
  std::string s = IDENTIFIER_POINTER(name);
  if (s == "T") return typedef_decl;
  tree &v = variables[s];
  if (!v) v = build_decl(VAR_DECL, name, integer_type_node);
  return v;
}
void pending_xref_error() {}
tree start_decl(tree declarator, tree declspecs, int initialized, tree, tree) {
  log("start_decl " + show(declarator) + " [" + show(declspecs) + "]" +
      (initialized ? " =" : ""));
  return declarator;
}
void finish_decl(tree decl, tree init, tree) { log("finish_decl " + show(decl) + " " + show(init)); }
void start_init(tree, tree, int) {}
void finish_init() {}
int start_function(tree declspecs, tree declarator, tree, tree, int nested) {
  log("start_function " + show(TREE_OPERAND(declarator, 0)) + " [" + show(declspecs) + "]" +
      (nested ? " nested" : ""));
  current_function_decl = declarator;
  return 1;
}
void store_parm_decls() { log("store_parm_decls"); }
void finish_function(int) {
  log("finish_function");
  current_function_decl = nullptr;
}
void pushlevel(int) { level++; }
tree poplevel(int, int, int) {
  level--;
  return nullptr;
}
int global_bindings_p() { return level == 0; }
tree getdecls() { return nullptr; }
int kept_level_p() { return 0; }
void declare_parm_level(int) {}
void clear_parm_order() {}
void parmlist_tags_warning() {}
tree get_parm_info(int) { return tree_cons(nullptr, nullptr, nullptr); }
void push_parm_decl(tree parm) { log("parm " + show(TREE_VALUE(TREE_PURPOSE(parm)))); }
void shadow_tag(tree specs) { log("shadow_tag [" + show(specs) + "]"); }
tree build_compound_expr(tree list) {
  return TREE_CHAIN(list) ? build_nt(COMPOUND_EXPR, TREE_VALUE(list), TREE_VALUE(TREE_CHAIN(list)))
                          : TREE_VALUE(list);
}
tree parser_build_binary_op(tree_code code, tree a, tree b) { return build_nt(code, a, b); }
tree build_modify_expr(tree lhs, tree_code, tree rhs) { return build_nt(MODIFY_EXPR, lhs, rhs); }
tree build_conditional_expr(tree a, tree b, tree c) { return build_nt(COND_EXPR, a, b, c); }
tree build_function_call(tree f, tree args) { return build_nt(CALL_EXPR, f, args, nullptr); }
tree truthvalue_conversion(tree e) { return e; }
tree combine_strings(tree s) { return s; }
tree convert(tree, tree e) { return e; }
void assemble_external(tree) {}
void c_expand_return(tree e) { log("return " + show(e)); }
void iterator_expand(tree e) { log("expr " + show(e)); }
void expand_start_cond(tree cond, int) { log("if " + show(cond)); }
void expand_start_else() { log("else"); }
void expand_end_cond() { log("endif"); }
void expand_start_bindings(int) {}
void expand_end_bindings(tree, int, int) {}
void clear_last_expr() {}
rtx emit_line_note(const char *, int) { return nullptr; }

namespace {

void start() {
  static bool started = false;
  if (started) return;
  started = true;
  init_obstacks();
  init_tree_codes();
  init_rtl();
  init_lex();
  integer_type_node = make_signed_type(32);
  char_type_node = make_signed_type(8);
  unsigned_type_node = make_unsigned_type(32);
  long_integer_type_node = make_signed_type(32);
  long_unsigned_type_node = make_unsigned_type(32);
  long_long_integer_type_node = make_signed_type(64);
  long_long_unsigned_type_node = make_unsigned_type(64);
  error_mark_node = make_node(ERROR_MARK);
  typedef_decl = build_decl(TYPE_DECL, get_identifier("T"), integer_type_node);
}

// Parses TEXT; returns yyparse's result.
int parse(const std::string &text) {
  start();
  init_lex();
  calls.clear();
  messages.clear();
  level = 0;
  FILE *f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  finput = f;
  lineno = 0;
  input_filename = "t.c";
  lang_init();
  int result = compiler::yyparse();
  std::fclose(f);
  finput = nullptr;
  return result;
}

std::string joined(const std::vector<std::string> &v) {
  std::string s;
  for (const std::string &m : v) s += m + "\n";
  return s;
}

TEST(Parser, DeclarationsAndTheirSpecifiers) {
  struct Case {
    const char *input;
    const char *calls;
    const char *messages;
  };
  const Case cases[] = {
      {"int x = x;", "start_decl x [int] =\nfinish_decl x x\n", ""},
      {"static const int x;", "start_decl x [int const static]\nfinish_decl x -\n", ""},
      {"static T x;", "start_decl x [T static]\nfinish_decl x -\n", ""},
      // The specifiers end with their declaration.
      {"int x; y;", "start_decl x [int]\nfinish_decl x -\nstart_decl y [-]\nfinish_decl y -\n",
       "warning: data definition has no type or storage class\n"},
      {"int *p, a[3];",
       "start_decl (indirect_ref p) [int]\nfinish_decl (indirect_ref p) -\n"
       "start_decl (array_ref a 3) [int]\nfinish_decl (array_ref a 3) -\n",
       ""},
      {"int;", "shadow_tag [int]\n", ""},
      {";", "", ""},
      {"int y = a - b - c;", "start_decl y [int] =\nfinish_decl y (minus_expr (minus_expr a b) c)\n",
       ""},
      {"int y = (a = b = c);", "start_decl y [int] =\nfinish_decl y (modify_expr a (modify_expr b c))\n",
       ""},
      {"int y = a ? b : c ? d : e;",
       "start_decl y [int] =\nfinish_decl y (cond_expr a b (cond_expr c d e))\n", ""},
      {"int y = a + b * c << 1 == d;",
       "start_decl y [int] =\n"
       "finish_decl y (eq_expr (alshift_expr (plus_expr a (mult_expr b c)) 1) d)\n",
       ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(parse(c.input), 0) << c.input;
    EXPECT_EQ(joined(calls), c.calls) << c.input;
    EXPECT_EQ(joined(messages), c.messages) << c.input;
    EXPECT_EQ(current_declspecs, nullptr) << c.input;
    EXPECT_EQ(declspec_stack, nullptr) << c.input;
  }
  pedantic = 1;
  parse("x;");
  EXPECT_EQ(joined(messages), "error: ANSI C forbids data definition with no type or storage class\n");
  parse("");
  EXPECT_EQ(joined(messages), "pedwarn: ANSI C forbids an empty source file\n");
  parse(";");
  EXPECT_EQ(joined(messages), "pedwarn: ANSI C does not allow extra `;' outside of a function\n");
  pedantic = 0;
  flag_traditional = 1;
  parse("x;");
  flag_traditional = 0;
  EXPECT_EQ(joined(messages), "");
}

TEST(Parser, FunctionsAndStatements) {
  EXPECT_EQ(parse("f(a) int a; { return a; }"), 0);
  EXPECT_EQ(joined(calls),
            "start_function f [-]\nstart_decl a [int]\nfinish_decl a -\nstore_parm_decls\n"
            "return a\nfinish_function\n");

  EXPECT_EQ(parse("int g(int n) { if (x) if (y) s1; else s2; }"), 0);
  EXPECT_EQ(joined(calls),
            "parm n\nstart_function g [int]\nstore_parm_decls\n"
            "if x\nif y\nexpr s1\nelse\nexpr s2\nendif\nendif\nfinish_function\n");
  EXPECT_EQ(level, 0);
}

TEST(Parser, SyntaxErrorsAndRecovery) {
  EXPECT_EQ(parse("int 3 4 5;\nint z;\n"), 0);
  EXPECT_EQ(joined(messages), "error: parse error before `3'\n");
  EXPECT_EQ(joined(calls), "start_decl z [int]\nfinish_decl z -\n");

  EXPECT_EQ(parse("int a = ;\n"), 0);
  EXPECT_EQ(joined(messages), "error: parse error before `;'\n");

  // Another error at the end of input within three tokens gives up.
  EXPECT_EQ(parse("int f( {"), 1);
}

}  // namespace
}  // namespace compiler
