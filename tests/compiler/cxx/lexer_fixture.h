// The C++ lexer's test environment: the type nodes the declaration setup
// would make, the lexer's start-up, and a run of the lexer proper over a
// text with its messages captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/toplev.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex.h"

namespace compiler {

namespace cxx_test {

inline tree real_type(int precision) {
  tree t = make_node(REAL_TYPE);
  TYPE_PRECISION(t) = precision;
  layout_type(t);
  return t;
}

// The nodes the declaration setup would make, as far as the lexer needs
// them, then the lexer's own start-up.
inline void start() {
  static bool started = false;
  if (started) return;
  started = true;
  init_obstacks();
  init_tree_codes();
  init_rtl();
  integer_type_node = make_signed_type(32);
  char_type_node = make_signed_type(8);
  unsigned_type_node = make_unsigned_type(32);
  long_integer_type_node = make_signed_type(32);
  long_unsigned_type_node = make_unsigned_type(32);
  long_long_integer_type_node = make_signed_type(64);
  long_long_unsigned_type_node = make_unsigned_type(64);
  wchar_type_node = make_signed_type(32);
  float_type_node = real_type(32);
  double_type_node = real_type(64);
  long_double_type_node = real_type(96);
  char_array_type_node = make_node(ARRAY_TYPE);
  wchar_array_type_node = make_node(ARRAY_TYPE);
  integer_zero_node = build_int_2_wide(0, 0);
  TREE_TYPE(integer_zero_node) = integer_type_node;
  integer_one_node = build_int_2_wide(1, 0);
  TREE_TYPE(integer_one_node) = integer_type_node;
  testing::internal::CaptureStderr();
  init_lex();
  testing::internal::GetCapturedStderr();
}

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
  testing::internal::CaptureStderr();
  for (;;) {
    int t = real_yylex();
    if (t <= 0) break;
    result.tokens.push_back({t, token_buffer, yylval});
  }
  result.messages = testing::internal::GetCapturedStderr();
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
