// The C++ lexer's test environment: the shared start-up of the C++ tests
// and a run of the lexer proper over a text with its messages captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "tests/compiler/cxx/cxx_test_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace cxx_test {

struct token {
  int number;
  std::string text;
  yystype value;
};

struct lexed {
  std::vector<token> tokens;
  std::string messages;
};

// Lexes the whole of TEXT with the lexer proper.
inline lexed lex(const std::string &text) {
  start();
  FILE *f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  finput = f;
  lineno = 1;
  input_filename = "t.cc";
  nextchar = -1;
  errorcount = warningcount = 0;
  lexed result;
  result.messages = testing::diagnostics_of([&] {
    for (;;) {
      int t = real_yylex();
      if (t <= 0) break;
      result.tokens.push_back({t, token_buffer, yylval});
    }
  });
  std::fclose(f);
  finput = nullptr;
  end_of_file = 0;
  return result;
}

inline long long int_of(tree t) {
  return static_cast<long long>(
      (static_cast<unsigned long long>(static_cast<unsigned>(TREE_INT_CST_HIGH(t))) << 32) |
      TREE_INT_CST_LOW(t));
}

}  // namespace cxx_test

}  // namespace compiler
