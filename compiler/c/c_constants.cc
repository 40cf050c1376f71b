// The scanners of numeric constants, character constants and string
// literals, and the escape sequences inside the last two.
#include <cstring>
#include <string>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/real.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"

namespace compiler {

namespace {

constexpr int WCHAR_BITS = 32;

int precision_or(tree type, int bits) { return type ? TYPE_PRECISION(type) : bits; }

// Characters that may still belong to a number after its digits and
// suffixes; PREVIOUS is the character stored last.
bool number_char(int c, char previous) {
  return is_alnum_char(c) || c == '.' || c == '_' ||
         (!flag_traditional && (c == '+' || c == '-') && (previous == 'e' || previous == 'E'));
}

enum float_state { NOT_FLOAT, AFTER_POINT, TOO_MANY_POINTS };

// Finishes a floating constant whose digits are in the token buffer up to P,
// C being the next character: reads an exponent and the f, l and i suffixes
// (reporting repeated or clashing ones), converts the text to a value of
// float, double or long double (warning under -pedantic when it overflows),
// and reports "garbage at end of number".  Sets yylval.ttype to the real
// (or imaginary complex) constant and returns CONSTANT.
int scan_float(char *p, int c) {
  tree type = double_type_node;
  if (c == 'e' || c == 'E') {
    p = store_token_char(p, c);
    c = read_char();
    if (c == '+' || c == '-') {
      p = store_token_char(p, c);
      c = read_char();
    }
    if (!is_digit_char(c)) error("floating constant exponent has no digits");
    while (is_digit_char(c)) {
      p = store_token_char(p, c);
      c = read_char();
    }
  }
  *p = 0;
  std::string copy = token_buffer;

  int fflag = 0, lflag = 0, imag = 0;
  for (;;) {
    if (c == 'f' || c == 'F') {
      if (fflag) error("more than one `f' in numeric constant");
      fflag = 1;
    } else if (c == 'l' || c == 'L') {
      if (lflag) error("more than one `l' in numeric constant");
      lflag = 1;
    } else if (c == 'i' || c == 'I') {
      if (imag)
        error("more than one `i' or `j' in numeric constant");
      else if (pedantic)
        pedwarn("ANSI C forbids imaginary numeric constants");
      imag = 1;
    } else {
      break;
    }
    p = store_token_char(p, c);
    c = read_char();
  }

  const char *range_name = "`double'";
  if (fflag) {
    if (lflag) error("both `f' and `l' in floating constant");
    type = float_type_node;
    range_name = "`float'";
  } else if (lflag) {
    type = long_double_type_node;
    range_name = "`long double'";
  }
  real_value value = convert_float(copy.c_str(), type);
  if (target_isinf(value) && pedantic)
    warning("floating point number exceeds range of %s", range_name);

  bool garbage = false;
  while (number_char(c, p[-1])) {
    p = store_token_char(p, c);
    c = read_char();
    garbage = true;
  }
  if (garbage) error("garbage at end of number");
  *p = 0;

  if (target_isnan(value)) value = dconst0;
  if (imag)
    yylval.ttype = build_complex(convert(type, integer_zero_node), build_real(type, value));
  else
    yylval.ttype = build_real(type, value);
  unread_char(c);
  return CONSTANT;
}

// The type an integer constant gets under the traditional rules.
tree traditional_int_type(tree value, int base, bool is_unsigned, bool is_long, bool long_long) {
  if (!is_long && base != 10 && int_fits_type_p(value, unsigned_type_node))
    return is_unsigned ? unsigned_type_node : integer_type_node;
  if (!is_long && base == 10 && int_fits_type_p(value, integer_type_node))
    return is_unsigned ? unsigned_type_node : integer_type_node;
  if (!long_long) return is_unsigned ? long_unsigned_type_node : long_integer_type_node;
  return is_unsigned ? long_long_unsigned_type_node : long_long_integer_type_node;
}

// The type an integer constant gets under the standard rules.
tree standard_int_type(tree value, int base, bool is_unsigned, bool is_long, bool long_long) {
  if (!is_long && !is_unsigned && int_fits_type_p(value, integer_type_node))
    return integer_type_node;
  if (!is_long && (base != 10 || is_unsigned) && int_fits_type_p(value, unsigned_type_node))
    return unsigned_type_node;
  if (!is_unsigned && !long_long && int_fits_type_p(value, long_integer_type_node))
    return long_integer_type_node;
  if (!long_long) return long_unsigned_type_node;
  if (!is_unsigned && TREE_INT_CST_HIGH(value) >= 0 &&
      int_fits_type_p(value, long_long_integer_type_node))
    return long_long_integer_type_node;
  return long_long_unsigned_type_node;
}

// Finishes an integer constant whose value is DIGITS (read in BASE; its text
// in the token buffer up to P, C the next character): reads the u, l, ll and
// i suffixes, reports an out-of-range value, chooses its type (by the
// traditional or the standard rules, warning with -Wtraditional where they
// differ) and warns about a decimal constant that became unsigned.  Sets
// yylval.ttype to the constant (a complex int for an imaginary one) and
// returns CONSTANT.
int scan_integer(char *p, int c, const integer_parts &digits, int base) {
  bool spec_unsigned = false, spec_long = false, spec_long_long = false, spec_imag = false;
  for (;;) {
    if (c == 'u' || c == 'U') {
      if (spec_unsigned) error("two `u's in integer constant");
      spec_unsigned = true;
    } else if (c == 'l' || c == 'L') {
      if (spec_long) {
        if (spec_long_long)
          error("three `l's in integer constant");
        else if (pedantic)
          pedwarn("ANSI C forbids long long integer constants");
        spec_long_long = true;
      }
      spec_long = true;
    } else if (c == 'i' || c == 'j' || c == 'I' || c == 'J') {
      if (spec_imag)
        error("more than one `i' or `j' in numeric constant");
      else if (pedantic)
        pedwarn("ANSI C forbids imaginary numeric constants");
      spec_imag = true;
    } else {
      if (number_char(c, p[-1])) {
        error("garbage at end of number");
        while (number_char(c, p[-1])) {
          p = store_token_char(p, c);
          c = read_char();
        }
      }
      break;
    }
    p = store_token_char(p, c);
    c = read_char();
  }
  unread_char(c);
  *p = 0;

  int bytes = TYPE_PRECISION(spec_long_long ? long_long_integer_type_node
                                            : long_integer_type_node) / 8;
  const bool warned = digits.out_of_range(bytes);
  if (warned) pedwarn("integer constant out of range");

  tree value = build_int_2_wide(digits.low_word(), static_cast<int>(digits.high_word()));
  TREE_TYPE(value) = long_long_unsigned_type_node;

  tree traditional_type = nullptr, ansi_type = nullptr;
  if (flag_traditional || warn_traditional)
    traditional_type = traditional_int_type(value, base, spec_unsigned, spec_long, spec_long_long);
  if (!flag_traditional || warn_traditional)
    ansi_type = standard_int_type(value, base, spec_unsigned, spec_long, spec_long_long);
  tree type = flag_traditional ? traditional_type : ansi_type;

  if (warn_traditional && traditional_type != ansi_type) {
    if (TYPE_PRECISION(traditional_type) != TYPE_PRECISION(ansi_type))
      warning("width of integer constant changes with -traditional");
    else if (TREE_UNSIGNED(traditional_type) != TREE_UNSIGNED(ansi_type))
      warning("integer constant is unsigned in ANSI C, signed with -traditional");
    else
      warning("width of integer constant may change on other systems with -traditional");
  }

  if (!flag_traditional && !int_fits_type_p(value, type) && !warned)
    pedwarn("integer constant out of range");
  if (base == 10 && !spec_unsigned && TREE_UNSIGNED(type))
    warning("decimal constant is so large that it is unsigned");

  if (spec_imag) {
    if (TYPE_PRECISION(type) <= TYPE_PRECISION(integer_type_node))
      value = build_complex(integer_zero_node, convert(integer_type_node, value));
    else
      error("complex integer constant is too wide for `complex int'");
  } else if (flag_traditional && !int_fits_type_p(value, type)) {
    TREE_TYPE(value) = unsigned_type(type);
    value = convert(type, value);
    if (value) TREE_OVERFLOW(value) = TREE_CONSTANT_OVERFLOW(value) = 0;
  } else {
    TREE_TYPE(value) = type;
  }
  yylval.ttype = value;
  return CONSTANT;
}

}  // namespace

int scan_number(int c) {
  int base = 10;
  int numdigits = 0;
  int largest_digit = 0;
  float_state floatflag = NOT_FLOAT;
  integer_parts digits;

  char *p = token_buffer;
  *p++ = static_cast<char>(c);
  if (c == '0') {
    c = read_char();
    *p++ = static_cast<char>(c);
    if (c == 'x' || c == 'X') {
      base = 16;
      c = read_char();
      *p++ = static_cast<char>(c);
    } else if (is_digit_char(c)) {
      base = 8;
      numdigits++;
    } else {
      numdigits++;
    }
  }

  while (c == '.' ||
         (is_alnum_char(c) && c != 'l' && c != 'L' && c != 'u' && c != 'U' && c != 'i' &&
          c != 'I' && c != 'j' && c != 'J' &&
          (floatflag == NOT_FLOAT || (c != 'f' && c != 'F')))) {
    if (c == '.') {
      if (base == 16) error("floating constant may not be in radix 16");
      if (floatflag == AFTER_POINT) {
        error("malformed floating constant");
        floatflag = TOO_MANY_POINTS;
        // The text for the conversion ends before the second point.
        p[-1] = 0;
      } else if (floatflag == NOT_FLOAT) {
        floatflag = AFTER_POINT;
      }
      base = 10;
      c = read_char();
      p = store_token_char(p, c);
      if (p == token_buffer + 2 && !is_digit_char(c)) {
        // A point that does not begin a number.
        if (c == '.') {
          c = read_char();
          if (c == '.') {
            token_buffer[2] = '.';
            token_buffer[3] = 0;
            return ELLIPSIS;
          }
          error("parse error at `..'");
        }
        unread_char(c);
        token_buffer[1] = 0;
        return '.';
      }
      continue;
    }
    int digit;
    if (is_digit_char(c)) {
      digit = c - '0';
    } else if (base <= 10) {
      if (c == 'e' || c == 'E') {
        base = 10;
        floatflag = AFTER_POINT;
        break;
      }
      error("nondigits in number and not hexadecimal");
      digit = 0;
    } else if (c >= 'a') {
      digit = c - 'a' + 10;
    } else {
      digit = c - 'A' + 10;
    }
    if (digit >= largest_digit) largest_digit = digit;
    numdigits++;
    digits.add_digit(base, digit);
    c = read_char();
    p = store_token_char(p, c);
  }

  if (numdigits == 0) error("numeric constant with no digits");
  if (largest_digit >= base) error("numeric constant contains digits beyond the radix");
  // The character that ended the number is not part of it.
  *--p = 0;

  if (floatflag != NOT_FLOAT) return scan_float(p, c);
  return scan_integer(p, c, digits, base);
}

int readescape(int *ignore_ptr) {
  static const escape_reader reader = {read_char, unread_char, "non-ANSI escape sequence `\\%c'"};
  return read_escape(reader, ignore_ptr);
}

// Reads a character constant after its opening quote (WIDE: after L'): the
// characters and escapes up to the closing quote, packed into an int (one
// wchar_t for a wide one), sign-extended from its last character when char
// is signed.  Reports an empty, unterminated or too long constant and warns
// about a multi-character one.  Leaves the text in the token buffer, sets
// yylval.ttype to the constant and returns CONSTANT.
int scan_char_constant(int wide) {
  int width = wide ? WCHAR_BITS : precision_or(char_type_node, 8);
  int max_chars = wide ? 1 : precision_or(integer_type_node, 32) / width;
  unsigned result = 0;
  int num_chars = 0;
  int length = wide ? 2 : 1;  // the text so far: L' or '
  if (wide) {
    token_buffer[0] = 'L';
    token_buffer[1] = '\'';
  }
  int c;
  for (;;) {
    c = read_char();
    if (c == '\'' || c == EOF) break;
    if (c == '\\') {
      int ignore = 0;
      c = readescape(&ignore);
      if (ignore) continue;
      if (width < 32 && static_cast<unsigned>(c) >= (1u << width))
        pedwarn("escape sequence out of range for character");
    } else if (c == '\n') {
      if (pedantic) pedwarn("ANSI C forbids newline in character constant");
      lineno++;
    }
    num_chars++;
    if (length >= maxtoken - 4) extend_token_buffer(token_buffer);
    token_buffer[length++] = static_cast<char>(c);
    if (num_chars <= max_chars) {
      if (width < 32)
        result = (result << width) | (static_cast<unsigned>(c) & ((1u << width) - 1));
      else
        result = static_cast<unsigned>(c);
    }
  }
  token_buffer[length++] = '\'';
  token_buffer[length] = 0;

  if (c != '\'') {
    error("malformatted character constant");
  } else if (num_chars == 0) {
    error("empty character constant");
  } else if (num_chars > max_chars) {
    num_chars = max_chars;
    error("character constant too long");
  } else if (num_chars != 1 && !flag_traditional) {
    warning("multi-character character constant");
  }
  if (num_chars > max_chars) num_chars = max_chars;

  if (wide) {
    yylval.ttype = build_int_2_wide(result, 0);
    TREE_TYPE(yylval.ttype) = wchar_type_node;
    return CONSTANT;
  }
  int num_bits = num_chars * width;
  tree value;
  if (num_bits == 0) {
    value = build_int_2_wide(0, 0);
  } else {
    unsigned mask = num_bits >= 32 ? ~0u : (1u << num_bits) - 1;
    if ((char_type_node && TREE_UNSIGNED(char_type_node)) || ((result >> (num_bits - 1)) & 1) == 0)
      value = build_int_2_wide(result & mask, 0);
    else
      value = build_int_2_wide(result | ~mask, -1);
  }
  TREE_TYPE(value) = integer_type_node;
  yylval.ttype = value;
  return CONSTANT;
}

int scan_string(int wide) {
  int width = precision_or(char_type_node, 8);
  if (wide) token_buffer[0] = 'L';
  char *p = token_buffer + 1;
  int c = read_char();
  while (c != '"' && c >= 0) {
    bool keep = true;
    if (c == '\\') {
      int ignore = 0;
      c = readescape(&ignore);
      if (ignore) keep = false;
      else if (!wide && width < 32 && static_cast<unsigned>(c) >= (1u << width))
        pedwarn("escape sequence out of range for character");
    } else if (c == '\n') {
      if (pedantic) pedwarn("ANSI C forbids newline in string constant");
      lineno++;
    }
    if (keep) {
      if (p == token_buffer + maxtoken) p = extend_token_buffer(p);
      *p++ = static_cast<char>(c);
    }
    c = read_char();
  }
  *p = 0;
  if (c < 0) error("Unterminated string constant");

  int count = static_cast<int>(p - (token_buffer + 1));
  if (wide) {
    yylval.ttype = build_wide_string(token_buffer + 1, count);
  } else {
    yylval.ttype = build_string(count + 1, token_buffer + 1);
    TREE_TYPE(yylval.ttype) = char_array_type_node;
  }
  *p++ = '"';
  *p = 0;
  return STRING;
}

}  // namespace compiler
