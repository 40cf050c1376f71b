// The grammar that the parser generator reads: symbols with their
// precedences, rules with their actions, and the declarations that name the
// generated parser's functions and value type.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace parsergen {

enum class assoc { NONE, LEFT, RIGHT, NONASSOC };

struct symbol {
  std::string name;      // as written: NAME, 'c', or the nonterminal's name
  bool terminal = false;
  int token_number = -1; // terminals: the code the scanner returns
  int precedence = 0;    // 0 when none was declared
  assoc associativity = assoc::NONE;
  std::string type_tag;  // the value field of %token <tag> / %type <tag>
  bool action_point = false;  // the nonterminal of an embedded action
  int line = 0;          // where it was first seen
};

struct rule {
  int lhs = 0;
  std::vector<int> rhs;
  std::string action;    // C++ text of the action, without the braces
  int action_line = 0;
  int line = 0;          // the rule's line in the grammar file
  int precedence_symbol = -1;  // %prec, or the last terminal with a precedence
  // For the rule of an embedded action: the length of the enclosing
  // alternative up to the action, so that $k in it addresses the outer
  // alternative's symbols.
  int outer_position = -1;
  int outer_rule = -1;   // index of the enclosing alternative
};

struct grammar {
  std::vector<symbol> symbols;  // 0 "$", 1 "error", 2 "$undefined.", terminals, then nonterminals
  std::vector<rule> rules;      // rule 0 is $accept: start $
  std::map<std::string, int> symbol_index;
  int start_symbol = -1;
  int expected_conflicts = -1;  // %expect

  // Code and names for the generated file.
  std::string prologue;         // %{ ... %}
  std::string epilogue;         // after the second %%
  std::string union_body;       // %union { ... }
  std::string value_type = "int";
  std::string name_space;       // %namespace
  std::string parse_function = "yyparse";
  std::string lex_function = "yylex";
  std::string error_function = "yyerror";
  std::string print_function;   // %print: the trace hook, or none
  std::string debug_variable = "yydebug";
  std::string header_includes;  // %include lines, for the generated header
  // Names of the embedded actions' nonterminals: this prefix and their
  // number, counted through the file (%midrule).
  std::string action_point_prefix = "@";
  // Trace text printed once when a parse starts (%trace_start), and
  // whether the state stack is traced after every reduction (cleared by
  // %quiet_reductions).
  std::string trace_start;
  bool trace_reduction_stack = true;
  // States that shift the error token keep every reduction explicit, so
  // that a token no rule expects is an error there before any reduction
  // (%error_states_explicit).
  bool error_states_explicit = false;

  int max_token_number = 0;
  int terminal_count() const;
};

// Reads a grammar file; on error prints "file:line: message" and returns
// false.
bool read_grammar(const std::string &file_name, grammar *g);

}  // namespace parsergen
