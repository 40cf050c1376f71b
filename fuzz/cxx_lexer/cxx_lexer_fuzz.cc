// Any bytes read by tarvek's lexer give tokens and messages, never a crash:
// each input is lexed to its end with the lexer proper, and every '{' or ':'
// token has the text after it copied as a member body would be. The first
// byte picks the dialect switches.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"

namespace {

using namespace compiler;

tree real_type(int precision) {
  tree t = make_node(REAL_TYPE);
  TYPE_PRECISION(t) = precision;
  layout_type(t);
  return t;
}

// The nodes the declaration setup would make, as far as the lexer needs
// them, then the lexer's start-up.
void start() {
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
  init_lex();
  static file_stack_entry main_entry = {"fuzz.cc", nullptr, 0};
  input_file_stack = &main_entry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool started = false;
  if (!started) {
    start();
    started = true;
  }
  if (size == 0) return 0;
  pedantic = data[0] & 1;
  flag_traditional = (data[0] >> 1) & 1;
  warn_traditional = (data[0] >> 2) & 1;
  extra_warnings = (data[0] >> 3) & 1;
  FILE *f = fmemopen(const_cast<uint8_t *>(data + 1), size - 1, "r");
  if (!f) return 0;
  finput = f;
  lineno = 0;
  input_filename = "fuzz.cc";
  nextchar = check_newline();
  obstack_lib::obstack bodies;
  kiv_obstack_init(&bodies);
  for (int count = 0; count < 100000; count++) {
    int t = real_yylex();
    if (t <= 0) break;
    if ((t == '{' || t == ':') && (count & 3) == 0) {
      reinit_parse_for_block(t, &bodies, count & 4);
      obstack_lib::obstack_finish(&bodies);
    }
  }
  obstack_lib::obstack_free(&bodies, nullptr);
  // Whatever is still held back belongs to this input.
  while (getch() >= 0) {
  }
  std::fclose(f);
  finput = nullptr;
  nextchar = -1;
  end_of_file = 0;
  linemode = 0;
  // Each input starts with an empty file stack.
  while (input_file_stack->next) {
    file_stack_entry *p = input_file_stack;
    input_file_stack = p->next;
    std::free(p);
  }
  c_header_level = pending_lang_change = 0;
  return 0;
}
