// String literals, the function-name variables and directive lines: joining
// adjacent literals into one string constant, declaring __FUNCTION__ and
// __PRETTY_FUNCTION__, reading the rest of a directive line, and checking an
// expression statement before the statement expander takes it.
#include <cstdio>
#include <cstring>

#include "compiler/c/common/c_flags.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {

// A wide character is as wide as wchar_t: its precision in bytes.
int wchar_bytes() { return static_cast<int>(TYPE_PRECISION(wchar_type_node) / 8); }

bool wide_string_p(tree string) { return TREE_TYPE(string) == wchar_array_type_node; }

// One wide character in the target's (little-endian) byte order.
void put_wide(char *p, int bytes, int value) {
  unsigned v = static_cast<unsigned>(value);
  for (int i = 0; i < bytes; i++, v >>= 8) p[i] = static_cast<char>(v & 0xff);
}

}  // namespace

tree combine_strings(tree strings) {
  const int wide_size = wchar_bytes();
  tree value;
  int length;
  bool wide_flag = false;

  if (TREE_CHAIN(strings)) {
    // The narrow count starts at 1 for the final NUL; wide pieces are
    // counted in bytes apart and the narrow count scaled when any is wide.
    int narrow = 1;
    int wide_length = 0;
    for (tree t = strings; t; t = TREE_CHAIN(t)) {
      if (wide_string_p(t)) {
        wide_length += TREE_STRING_LENGTH(t) - wide_size;
        wide_flag = true;
      } else {
        narrow += TREE_STRING_LENGTH(t) - 1;
      }
    }
    length = wide_flag ? narrow * wide_size + wide_length : narrow;

    char *bytes = savealloc(length);
    char *q = bytes;
    for (tree t = strings; t; t = TREE_CHAIN(t)) {
      const char *p = TREE_STRING_POINTER(t);
      if (wide_string_p(t) == wide_flag) {
        int len = TREE_STRING_LENGTH(t) - (wide_flag ? wide_size : 1);
        std::memcpy(q, p, static_cast<size_t>(len));
        q += len;
      } else {
        // A narrow piece in a wide string: each char sign-extended.
        for (int i = 0; i < TREE_STRING_LENGTH(t) - 1; i++) {
          put_wide(q, wide_size, static_cast<signed char>(p[i]));
          q += wide_size;
        }
      }
    }
    int terminator = wide_flag ? wide_size : 1;
    std::memset(q, 0, static_cast<size_t>(terminator));

    value = make_node(STRING_CST);
    TREE_STRING_POINTER(value) = bytes;
    TREE_STRING_LENGTH(value) = length;
    TREE_CONSTANT(value) = 1;
  } else {
    value = strings;
    length = TREE_STRING_LENGTH(value);
    wide_flag = wide_string_p(value);
  }

  int nchars = wide_flag ? length / wide_size : length;
  tree elements = wide_flag ? wchar_type_node : char_type_node;
  if (warn_write_strings && !flag_traditional && !flag_writable_strings)
    elements = build_type_variant(elements, 1, 0);
  TREE_TYPE(value) =
      build_array_type(elements, build_index_type(build_int_2_wide(static_cast<unsigned>(nchars - 1), 0)));
  TREE_CONSTANT(value) = 1;
  TREE_STATIC(value) = 1;
  return value;
}

void declare_hidden_char_array(const char *name, const char *value) {
  int vlen = static_cast<int>(std::strlen(value)) + 1;
  tree type = char_array_type_node;
  // The standard char array has 201 elements (index 0 to 200).
  if (TREE_INT_CST_LOW(TYPE_MAX_VALUE(TYPE_DOMAIN(type))) < static_cast<unsigned>(vlen) ||
      warn_larger_than)
    type = build_array_type(char_type_node,
                            build_index_type(build_int_2_wide(static_cast<unsigned>(vlen), 0)));
  push_obstacks_nochange();
  tree decl = build_decl(VAR_DECL, get_identifier(name), type);
  TREE_STATIC(decl) = 1;
  TREE_READONLY(decl) = 1;
  TREE_ASM_WRITTEN(decl) = 1;
  DECL_SOURCE_LINE(decl) = 0;
  DECL_ARTIFICIAL(decl) = 1;
  DECL_IN_SYSTEM_HEADER(decl) = 1;
  DECL_IGNORED_P(decl) = 1;
  tree init = build_string(vlen, value);
  TREE_TYPE(init) = type;
  DECL_INITIAL(decl) = init;
  finish_decl(pushdecl(decl), init, nullptr);
}

void declare_function_name() {
  const char *name;
  const char *printable_name;
  if (!current_function_decl) {
    name = "";
    printable_name = "top level";
  } else {
    tree decl_name = DECL_NAME(current_function_decl);
    name = decl_name ? IDENTIFIER_POINTER(decl_name) : "";
    printable_name = decl_printable_name(current_function_decl);
  }
  declare_hidden_char_array("__FUNCTION__", name);
  declare_hidden_char_array("__PRETTY_FUNCTION__", printable_name);
}

char *get_directive_line(FILE *finput) {
  static char *directive_buffer = nullptr;
  static unsigned buffer_length = 0;
  if (!directive_buffer) {
    buffer_length = 128;
    directive_buffer = static_cast<char *>(xmalloc(buffer_length));
  }

  char *p = directive_buffer;
  int looking_for = 0;  // the quote that closes the open quoted stretch
  bool char_escaped = false;
  for (;;) {
    int c = std::getc(finput);
    // One byte is kept for the NUL that ends the text.
    if (static_cast<unsigned>(p - directive_buffer) + 1 >= buffer_length) {
      unsigned used = static_cast<unsigned>(p - directive_buffer);
      buffer_length *= 2;
      directive_buffer = static_cast<char *>(xrealloc(directive_buffer, buffer_length));
      p = directive_buffer + used;
    }
    if (c == EOF) {
      // The text read so far; the end of input stays for the lexer.
      *p = 0;
      return directive_buffer;
    }
    if (p == directive_buffer && (c == ' ' || c == '\t')) continue;
    if (c == '\n' && !looking_for) {
      std::ungetc(c, finput);
      *p = 0;
      return directive_buffer;
    }
    *p++ = static_cast<char>(c);
    // An escaped quote does not close its stretch; a backslash that is
    // itself escaped escapes nothing.
    if (looking_for) {
      if (c == looking_for && !char_escaped) looking_for = 0;
    } else if (c == '\'' || c == '"') {
      looking_for = c;
    }
    char_escaped = c == '\\' && !char_escaped;
  }
}

void c_expand_expr_stmt(tree expr) {
  // An array that is an lvalue, or a function, decays to a pointer first.
  if ((TREE_CODE(TREE_TYPE(expr)) == ARRAY_TYPE && lvalue_p(expr)) ||
      TREE_CODE(TREE_TYPE(expr)) == FUNCTION_TYPE)
    expr = default_conversion(expr);
  tree type = TREE_TYPE(expr);
  if (type != error_mark_node && !TYPE_SIZE(type) && TREE_CODE(type) != ARRAY_TYPE)
    error("expression statement has incomplete type");
  expand_expr_stmt(expr);
}

}  // namespace compiler
