// What the C and C++ lexers read the same way: the token text and its
// growth, escape sequences, the digits of an integer constant, the value of
// a floating constant, the node of a wide string and the place a parse
// error names. Each lexer hands in how it reads its characters.
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <string>

#include "compiler/c/common/c_flags.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"

namespace compiler {

// Holds the text of the current token and turns characters into operators, escape values,
// constants and error messages. The buffer is shared: init_token_buffer must run first,
// store_token_char grows it as needed, and report_syntax_error reads it back. Characters arrive
// through the caller's get and unget functions, and a routine that reads one too many hands it
// back.
char *token_buffer;
int maxtoken;

tree_code operator_code(int c) {
  switch (c) {
    case '+': return PLUS_EXPR;
    case '-': return MINUS_EXPR;
    case '*': return MULT_EXPR;
    case '/': return TRUNC_DIV_EXPR;
    case '%': return TRUNC_MOD_EXPR;
    case '&': return BIT_AND_EXPR;
    case '|': return BIT_IOR_EXPR;
    case '^': return BIT_XOR_EXPR;
    case '<': return LT_EXPR;
    case '>': return GT_EXPR;
    default: return ERROR_MARK;
  }
}

// Returns the token for the pair c, c1, or 0 when they form none, in which case c1 is still the
// caller's to deal with. *code is set only for comparisons and shifts.
int scan_operator_pair(int c, int c1, const operator_tokens &tokens, int (*get)(), void (*unget)(int),
                       tree_code *code) {
  if (c1 == '=') {
    switch (c) {
      case '<': *code = LE_EXPR; return tokens.arithcompare;
      case '>': *code = GE_EXPR; return tokens.arithcompare;
      case '!': *code = NE_EXPR; return tokens.eqcompare;
      case '=': *code = EQ_EXPR; return tokens.eqcompare;
      default: return 0;
    }
  }
  if (c != c1) return 0;
  switch (c) {
    case '+': return tokens.plusplus;
    case '-': return tokens.minusminus;
    case '&': return tokens.andand;
    case '|': return tokens.oror;
    case '<':
    case '>': {
      *code = c == '<' ? ALSHIFT_EXPR : ARSHIFT_EXPR;
      int c2 = get();
      if (c2 == '=') {
        // Only the third character and the NUL are written, so the caller must already have stored
        // the first two. For <<= the token is assign and *code stays ALSHIFT_EXPR.
        token_buffer[2] = '=';
        token_buffer[3] = 0;
        return tokens.assign;
      }
      unget(c2);
      return c == '<' ? tokens.lshift : tokens.rshift;
    }
    default: return 0;
  }
}

char *extend_token_buffer(char *p) {
  // The offset is taken before xrealloc, which may move the buffer. Callers must go on with the
  // returned pointer, as older ones into the buffer may dangle.
  const long offset = p - token_buffer;
  // The size runs 40, 90, 190; two more bytes than maxtoken are allocated each time.
  maxtoken = maxtoken * 2 + 10;
  token_buffer = static_cast<char *>(xrealloc(token_buffer, maxtoken + 2));
  return token_buffer + offset;
}

char *store_token_char(char *p, int c) {
  // Growing this early leaves at least five bytes free after the stored character, room for a
  // short suffix and the NUL, which is not written here.
  if (p >= token_buffer + maxtoken - 3) p = extend_token_buffer(p);
  *p++ = static_cast<char>(c);
  return p;
}

void init_token_buffer() {
  maxtoken = 40;
  token_buffer = static_cast<char *>(xmalloc(maxtoken + 2));
  token_buffer[0] = 0;
}

namespace {

// The range check comes first because isxdigit is undefined for values outside unsigned char other
// than EOF.
bool is_hex_digit(int c) { return c >= 0 && c < 128 && std::isxdigit(c); }

// \x and the hex digits after it. The value is accumulated unsigned: a
// long run of digits wraps (it is reported as out of range) instead of
// overflowing.
int read_hex_escape(const escape_reader &reader) {
  unsigned code = 0;
  int count = 0, firstdig = 0;
  bool nonnull = false;
  for (;;) {
    int c = reader.get();
    if (!is_hex_digit(c)) {
      reader.unget(c);
      break;
    }
    code *= 16;
    if (c >= 'a' && c <= 'f')
      code += static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      code += static_cast<unsigned>(c - 'A' + 10);
    else
      code += static_cast<unsigned>(c - '0');
    // Leading zeros are not counted, so \x0000000041 has two significant digits and draws no range
    // warning.
    if (code != 0 || count != 0) {
      if (count == 0) firstdig = static_cast<int>(code);
      count++;
    }
    nonnull = true;
  }
  // Falls back to 32 bits while the int type node is not yet set up.
  const int precision = integer_type_node ? TYPE_PRECISION(integer_type_node) : 32;
  // Each digit after the first significant one takes 4 bits. With a 32-bit int, nine digits give 8
  // * 4 = 32 and are out of range, while eight always fit.
  if (!nonnull)
    error("\\x used with no following hex digits");
  else if (count == 0)
    ;  // only zeros
  else if ((count - 1) * 4 >= precision ||
           (count > 1 && (1LL << (precision - (count - 1) * 4)) <= firstdig))
    pedwarn("hex escape out of range");
  return static_cast<int>(code);
}

}  // namespace

// *ignore_ptr is written only for a backslash-newline, which yields no character, so the caller
// must clear it before the call.
int read_escape(const escape_reader &reader, int *ignore_ptr) {
  int c = reader.get();
  switch (c) {
    case 'x':
      if (warn_traditional) warning("the meaning of `\\x' varies with -traditional");
      if (flag_traditional) return c;
      return read_hex_escape(reader);
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
      int code = 0, count = 0;
      // Takes at most three digits, then gives back the character after them: \1234 is 83 (octal
      // 123) followed by the character 4.
      while (c >= '0' && c <= '7' && count++ < 3) {
        code = code * 8 + (c - '0');
        c = reader.get();
      }
      reader.unget(c);
      return code;
    }
    case '\\': case '\'': case '"': case '?':
      return c;
    case '\n':
      lineno++;
      *ignore_ptr = 1;
      return 0;
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'f': return '\f';
    case 'b': return '\b';
    case 'v': return '\v';
    case 'a':
      if (warn_traditional) warning("the meaning of `\\a' varies with -traditional");
      if (flag_traditional) return c;
      return 7;
    case 'e': case 'E':
      if (pedantic) pedwarn("non-ANSI-standard escape sequence, `\\%c'", c);
      return 27;
    case '(': case '{': case '[': case '%':
      if (pedantic) pedwarn(reader.bracket_warning, c);
      return c;
    default:
      break;
  }
  if (c >= 32 && c < 127)
    pedwarn("unknown escape sequence `\\%c'", c);
  else
    pedwarn("unknown escape sequence: `\\' followed by char code 0x%x", c);
  return c;
}

real_value convert_float(const char *text, tree type) {
  // The conversion runs under the floating-point trap guard: a trap means
  // the constant does not fit.
  static sigjmp_buf handler;
  static real_value value;
  // A trap comes back here as a second, nonzero return. Both paths clear the handler, since a jump
  // to it after this function has returned would be undefined.
  if (sigsetjmp(handler, 1)) {
    set_float_handler(nullptr);
    error("floating constant out of range");
    return dconst0;
  }
  set_float_handler(handler);
  value = ereal_atof(text, static_cast<machine_mode>(TYPE_MODE(type)));
  set_float_handler(nullptr);
  return value;
}

tree build_wide_string(const char *chars, int count) {
  // Each character in the low byte of a little-endian 32-bit unit, and a
  // closing zero unit.
  std::string units(static_cast<size_t>(count + 1) * 4, '\0');
  // The count, not a NUL, ends the copy, so embedded zeros survive. "ab" gives 12 bytes: two units
  // and the closing one.
  for (int i = 0; i < count; i++) units[static_cast<size_t>(i) * 4] = chars[i];
  tree string = build_string(static_cast<int>(units.size()), units.data());
  TREE_TYPE(string) = wchar_array_type_node;
  return string;
}

void report_syntax_error(const char *message, const char *at_end) {
  std::string text = message;
  // Read as unsigned so that a byte above 127 prints as, say, 0351 and not as a negative number
  // widened to int.
  const unsigned char first = static_cast<unsigned char>(token_buffer[0]);
  if (at_end) {
    text += at_end;
  } else if (first == 0) {
    text += " at null character";
  } else if (first == '"') {
    text += " before string constant";
  } else if (first == '\'') {
    text += " before character constant";
  } else if (first < 32 || first >= 127) {
    char octal[32];
    std::snprintf(octal, sizeof octal, " before character 0%o", first);
    text += octal;
  } else {
    text += " before `";
    text += token_buffer;
    text += "'";
  }
  // The text goes through "%s" because the token itself may contain a percent sign.
  error("%s", text.c_str());
}

}  // namespace compiler
