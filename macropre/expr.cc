// Expressions, radix conversion, the string and argument readers and the
// string functions .LEN, .INSTR and .SUBSTR.
#include <cctype>
#include <cstring>

#include "macropre/macropre.h"

namespace macropre {

using namespace assembler;

// Parses operand expressions and strings, rewrites numbers to decimal and evaluates the string
// functions. Readers take an index into the input and return the index after what they consumed,
// so calls chain along one line. An expression is a 32-bit value plus an optional added symbol and
// an optional subtracted one, parsed by recursive descent from parse_or down to parse_primary. The
// parser reads decimal digits only, so pp_convert_radix, which uses the radix kept here and set by
// pp_do_radix, has to run before numbers in other bases reach it. Errors are reported and parsing
// carries on with a usable value.
int pp_radix = 10;

// Symbols are not cancelled against each other: a-a still has both lengths set and counts as not
// absolute.
static bool is_absolute(const pp_expr *e) { return e->plus_length == 0 && e->minus_length == 0; }

static void clear_expr(pp_expr *e) {
  e->value = 0;
  e->plus_symbol = nullptr;
  e->plus_length = 0;
  e->minus_symbol = nullptr;
  e->minus_length = 0;
}

// Declared ahead because a parenthesis in parse_unary_nested starts again at the lowest
// precedence.
static int parse_or(int i, strbuf *in, pp_expr *e);

static int digit_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is above every base in use, so the test against the base also rejects characters that are
  // not digits.
  return 99;
}

// Reads the digits below BASE from index I; values are 32-bit, and a number
// that needs more bits is reported rather than wrapped without a word (its
// low 32 bits are the value).
static int read_digits(int i, strbuf *in, int base, int *value) {
  int start = i;
  uint64_t v = 0;
  bool too_large = false;
  while (i < in->length && digit_value(pp_at(in, i)) < base) {
    v = v * base + digit_value(in->data[i++]);
    // Masking after each digit keeps v below 2^32, so the next multiplication cannot overflow 64
    // bits. For 4294967297 the last digit brings v over the limit and leaves 1, the low 32 bits.
    if (v > UINT32_MAX) {
      too_large = true;
      v &= UINT32_MAX;
    }
  }
  if (too_large) pp_error("number %.*s does not fit in 32 bits.\n", i - start, in->data + start);
  *value = static_cast<int>(static_cast<uint32_t>(v));
  // Without a valid digit the index comes back unmoved and the value is 0.
  return i;
}

static int parse_primary(int i, strbuf *in, pp_expr *e) {
  clear_expr(e);
  i = pp_skip_white(i, in);
  int c = pp_at(in, i);
  if (i < in->length && isdigit(c)) {
    int value;
    i = read_digits(i, in, 10, &value);
    e->value = value;
  } else if (i < in->length && (pp_class(c) & PP_NAME_START)) {
    int start = i++;
    while (i < in->length && (pp_class(in->data[i]) & PP_NAME_CHAR)) i++;
    // The symbol is a pointer into the input buffer, not a copy, so the expression may be used
    // only while that buffer keeps its contents.
    e->plus_symbol = in->data + start;
    e->plus_length = i - start;
  } else if (c == '"') {
    pp_error("string where expression expected.\n");
    strbuf skipped;
    strbuf_new(&skipped);
    // The whole string is consumed, so its contents are not parsed as further operands; the
    // expression stays 0.
    i = pp_scan_string(i, in, &skipped);
    strbuf_release(&skipped);
  } else {
    pp_error("can't find primary in expression.\n");
    if (i < in->length) i++;
  }
  return pp_skip_white(i, in);
}

// Parentheses and prefix operators recurse once per level; past this many
// open levels the rest of the operand is given up with a message instead of
// running out of stack.
static const int max_expr_nesting = 2000;
// Counts the parse_unary calls now open. Parentheses and prefix operators both pass through there,
// so one counter bounds the whole recursion.
static int expr_nesting = 0;
// Set when the limit is hit, so that the levels being unwound do not each report a missing
// parenthesis as well.
static bool expr_too_deep = false;

static int parse_unary_nested(int i, strbuf *in, pp_expr *e);

static int parse_unary(int i, strbuf *in, pp_expr *e) {
  if (expr_nesting >= max_expr_nesting) {
    clear_expr(e);
    pp_error("expression nested too deeply.\n");
    expr_too_deep = true;
    // Returning the end of the input stops the operator loops of the callers, which all test the
    // index against the length.
    return in->length;
  }
  expr_nesting++;
  i = parse_unary_nested(i, in, e);
  expr_nesting--;
  // Only the outermost call clears the flag; by then the open parentheses have all seen it, and
  // the next operand starts fresh.
  if (expr_nesting == 0) expr_too_deep = false;
  return i;
}

static int parse_unary_nested(int i, strbuf *in, pp_expr *e) {
  i = pp_skip_white(i, in);
  int c = pp_at(in, i);
  if (i >= in->length) return parse_primary(i, in, e);
  if (c == '(') {
    i = parse_or(i + 1, in, e);
    if (expr_too_deep)
      ;
    else if (pp_at(in, i) != ')' || i >= in->length)
      pp_error("misplaced closing parens.\n");
    else
      i++;
  } else if (c == '+') {
    i = parse_unary(i + 1, in, e);
  } else if (c == '-') {
    i = parse_unary(i + 1, in, e);
    // Negation is done unsigned so that the smallest int wraps to itself and does not overflow.
    // The symbols then swap roles: -(a+5) becomes the value -5 with a as the subtracted symbol.
    e->value = static_cast<int>(0u - static_cast<unsigned>(e->value));
    const char *p = e->plus_symbol;
    int n = e->plus_length;
    e->plus_symbol = e->minus_symbol;
    e->plus_length = e->minus_length;
    e->minus_symbol = p;
    e->minus_length = n;
  } else if (c == '~') {
    i = parse_unary(i + 1, in, e);
    if (!is_absolute(e)) pp_error("the %c operator cannot take non-absolute arguments.\n", '~');
    e->value = ~e->value;
  } else {
    i = parse_primary(i, in, e);
  }
  return pp_skip_white(i, in);
}

// Reports each operand that carries a symbol but does not stop the operation; the caller still
// combines the constant parts.
static void need_absolute(int op, const pp_expr *left, const pp_expr *right) {
  if (!is_absolute(left)) pp_error("the %c operator cannot take non-absolute arguments.\n", op);
  if (!is_absolute(right)) pp_error("the %c operator cannot take non-absolute arguments.\n", op);
}

// Applies * and / from left to right, so 8/3*2 is 2*2 = 4. Prefix operators bind tighter, as the
// operands come from parse_unary.
static int parse_term(int i, strbuf *in, pp_expr *e) {
  i = parse_unary(i, in, e);
  for (;;) {
    int op = pp_at(in, i);
    if (i >= in->length || (op != '*' && op != '/')) return i;
    pp_expr right;
    i = parse_unary(i + 1, in, &right);
    need_absolute(op, e, &right);
    if (op == '*') {
      e->value = static_cast<int>(static_cast<unsigned>(e->value) * static_cast<unsigned>(right.value));
    } else if (right.value == 0) {
      // The left value is kept as the result after the message.
      pp_error("attempt to divide by zero.\n");
    } else if (!(right.value == -1 && e->value == -2147483647 - 1)) {
      // The smallest int divided by -1 does not fit in an int and is skipped above; the value
      // stays as it is, which equals the wrapped quotient.
      e->value /= right.value;
    }
  }
}

static int parse_sum(int i, strbuf *in, pp_expr *e) {
  i = parse_term(i, in, e);
  for (;;) {
    int op = pp_at(in, i);
    if (i >= in->length || (op != '+' && op != '-')) return i;
    pp_expr right;
    i = parse_term(i + 1, in, &right);
    if (op == '+') {
      e->value = static_cast<int>(static_cast<unsigned>(e->value) + static_cast<unsigned>(right.value));
      if (e->plus_length != 0 && right.plus_length != 0) {
        pp_error("can't add two relocatable expressions\n");
        // One expression can hold a single added symbol, so after the message the right one
        // replaces the left.
        e->plus_symbol = right.plus_symbol;
        e->plus_length = right.plus_length;
      } else if (right.plus_length != 0) {
        e->plus_symbol = right.plus_symbol;
        e->plus_length = right.plus_length;
      }
    } else {
      e->value = static_cast<int>(static_cast<unsigned>(e->value) - static_cast<unsigned>(right.value));
      e->minus_symbol = right.plus_symbol;
      e->minus_length = right.plus_length;
    }
  }
}

// Binds looser than + and -, so 6&3+1 is 6&4 = 4.
static int parse_and(int i, strbuf *in, pp_expr *e) {
  i = parse_sum(i, in, e);
  while (i < in->length && pp_at(in, i) == '&') {
    pp_expr right;
    i = parse_sum(i + 1, in, &right);
    need_absolute('&', e, &right);
    e->value &= right.value;
  }
  return i;
}

// The loosest level, where | and ~ rank equally and run left to right: 5~1|8 is 4|8 = 12. Between
// two operands ~ is exclusive or; as a prefix it is the complement.
static int parse_or(int i, strbuf *in, pp_expr *e) {
  i = parse_and(i, in, e);
  for (;;) {
    int op = pp_at(in, i);
    if (i >= in->length || (op != '|' && op != '~')) return i;
    pp_expr right;
    i = parse_and(i + 1, in, &right);
    need_absolute(op, e, &right);
    e->value = op == '|' ? e->value | right.value : e->value ^ right.value;
  }
}

// Trailing blanks are skipped too, so callers can test for a comma or closing mark at the returned
// index.
int pp_parse_expr(int i, strbuf *in, pp_expr *e) {
  clear_expr(e);
  return pp_skip_white(parse_or(i, in, e), in);
}

int pp_eval_absolute(const char *message, int i, strbuf *in, int *value) {
  pp_expr e;
  i = pp_parse_expr(i, in, &e);
  // The message goes through "%s" because it may contain a percent sign itself, as the one in
  // pp_scan_argument does. For a+4 it is reported and the value is still 4.
  if (!is_absolute(&e)) pp_error("%s", message);
  *value = e.value;
  return i;
}

// Writes the added symbol, the value and the subtracted symbol in that order, replacing what OUT
// held. Symbol a with value 8 and subtracted b gives a+8-b; a negative value gives a+-8.
void pp_expr_text(const pp_expr *e, strbuf *out) {
  strbuf_clear(out);
  if (e->plus_length != 0) strbuf_append_bytes(out, e->plus_symbol, e->plus_length);
  if (e->value != 0) {
    if (out->length != 0) strbuf_append_char(out, '+');
    char text[16];
    snprintf(text, sizeof text, "%d", e->value);
    strbuf_append_str(out, text);
  }
  if (e->minus_length != 0) {
    strbuf_append_char(out, '-');
    strbuf_append_bytes(out, e->minus_symbol, e->minus_length);
  }
  // A zero value is left out above, so an expression with no symbols would otherwise produce empty
  // text.
  if (out->length == 0) strbuf_append_char(out, '0');
}

int pp_read_number(int i, strbuf *in, int base, int *value) {
  return read_digits(pp_skip_white(i, in), in, base, value);
}

static int radix_of(int c) {
  switch (c) {
    case 'b': case 'B': return 2;
    case 'd': case 'D': return 10;
    case 'h': case 'H': return 16;
    case 'q': case 'Q': return 8;
    // 0 is no valid base, so callers use it to detect a letter that names no radix.
    default: return 0;
  }
}

static void append_decimal(strbuf *out, int value) {
  char text[16];
  snprintf(text, sizeof text, "%d", value);
  strbuf_append_str(out, text);
}

void pp_convert_radix(int i, strbuf *in, strbuf *out) {
  while (i < in->length) {
    int c = pp_at(in, i);
    int next = pp_at(in, i + 1);
    if (c == '\\' && next == '(' && i + 1 < in->length) {
      // Text inside \( and ) is copied without conversion and without the markers. It ends at the
      // first closing parenthesis; nesting is not tracked.
      i += 2;
      while (i < in->length && in->data[i] != ')') strbuf_append_char(out, in->data[i++]);
      if (i < in->length) i++;
    } else if (!pp_mri && next == '\'' && i + 1 < in->length) {
      // A letter and an apostrophe give the base for one number, whatever pp_radix is: H'1F
      // becomes 31 and B'101 becomes 5. This has to be tested before names, or the letter would be
      // taken as the start of one.
      int base = radix_of(c);
      if (base == 0) {
        pp_error("Illegal base character %c.\n", c);
        base = 10;
      }
      int value;
      i = pp_read_number(i + 2, in, base, &value);
      append_decimal(out, value);
    } else if (pp_class(c) & PP_NAME_START) {
      // Names are copied whole so that digits inside them are not converted.
      strbuf_append_char(out, c);
      i++;
      while (i < in->length && (pp_class(in->data[i]) & PP_NAME_CHAR)) strbuf_append_char(out, in->data[i++]);
    } else if (isdigit(c)) {
      int value;
      // With radix 16, 0ff becomes 255. Name characters left after the digits are copied as they
      // stand.
      i = pp_read_number(i, in, pp_radix, &value);
      append_decimal(out, value);
      while (i < in->length && (pp_class(in->data[i]) & PP_NAME_CHAR)) strbuf_append_char(out, in->data[i++]);
    } else if (c == '"' || c == '\'') {
      // Quoted text passes through with its quotes, so numbers inside it keep their spelling. An
      // unclosed quote runs to the end of the input.
      strbuf_append_char(out, c);
      i++;
      while (i < in->length && in->data[i] != c) strbuf_append_char(out, in->data[i++]);
      if (i < in->length) strbuf_append_char(out, in->data[i++]);
    } else {
      strbuf_append_char(out, c);
      i++;
    }
  }
}

void pp_do_radix(int i, strbuf *in) {
  i = pp_skip_white(i, in);
  int c = pp_at(in, i);
  int base = radix_of(c);
  // On an unknown letter the previous radix stays in force.
  if (base == 0)
    pp_error("radix is %c must be one of b, q, d or h", c);
  else
    pp_radix = base;
}

// Appends to OUT the text of the string operands of IN from position I on,
// after blanks: "..." strings (a doubled quote stands for one; with -a also
// '...' strings, '!' quoting the next character), and <...> brackets, which
// hold a character code expression (an absolute value) or, with -a or -M,
// nested text with '!' quoting. Returns the position after the last
// string; an unclosed character code is an error.
int pp_scan_string(int i, strbuf *in, strbuf *out) {
  i = pp_skip_white(i, in);
  // Pieces that touch are joined: without -a or -M, "ab"<65>"c" yields abAc. A blank between
  // pieces ends the string.
  while (i < in->length) {
    int c = pp_at(in, i);
    if (c == '"' || (pp_alternate && c == '\'')) {
      i++;
      while (i < in->length) {
        int d = pp_at(in, i);
        if (d == c) {
          if (pp_at(in, i + 1) == c && i + 1 < in->length) {
            strbuf_append_char(out, c);
            i += 2;
            continue;
          }
          i++;
          break;
        }
        if (pp_alternate && d == '!') {
          i++;
          if (i < in->length) strbuf_append_char(out, in->data[i++]);
          continue;
        }
        strbuf_append_char(out, d);
        i++;
      }
    } else if (c == '<' && !pp_alternate && !pp_mri) {
      int value = 0;
      i = pp_eval_absolute("Character code in string must be absolute expression.\n", i + 1, in,
                           &value);
      strbuf_append_char(out, value);
      if (pp_at(in, i) != '>' || i >= in->length) pp_error("Missing > for character code.\n");
      if (i < in->length) i++;
    } else if (c == '<') {
      int depth = 1;
      i++;
      while (i < in->length) {
        int d = pp_at(in, i);
        // The character after '!' is taken literally and does not count for nesting, so <a!>b>
        // yields a>b.
        if (d == '!') {
          i++;
          if (i < in->length) strbuf_append_char(out, in->data[i++]);
          continue;
        }
        if (d == '<') depth++;
        // The outer pair is dropped and inner pairs are kept: <a<b>c> yields a<b>c.
        if (d == '>' && --depth == 0) {
          i++;
          break;
        }
        strbuf_append_char(out, d);
        i++;
      }
    } else {
      break;
    }
  }
  return i;
}

int pp_scan_argument(int i, strbuf *in, strbuf *out, int expand, int to_end) {
  strbuf_clear(out);
  i = pp_skip_white(i, in);
  if (i >= in->length) return i;
  int c = pp_at(in, i);
  // Tested before the quote cases because the apostrophe in H'1F belongs to the number and opens
  // no string.
  if (in->length > 2 && pp_at(in, i + 1) == '\'' && i + 1 < in->length && (pp_class(c) & PP_RADIX)) {
    while (i < in->length && !(pp_class(in->data[i]) & PP_SEPARATOR)) strbuf_append_char(out, in->data[i++]);
    return i;
  }
  if (c == '%' && expand && pp_alternate) {
    int value;
    i = pp_eval_absolute("% operator needs absolute expression", i + 1, in, &value);
    append_decimal(out, value);
    return i;
  }
  if (c == '"' || c == '<' || (pp_alternate && c == '\'')) {
    // pp_scan_string strips the delimiters, so they are put back as double quotes to keep the
    // expanded argument one string when it is read again.
    bool wrap = expand && pp_alternate;
    if (wrap) strbuf_append_char(out, '"');
    i = pp_scan_string(i, in, out);
    if (wrap) strbuf_append_char(out, '"');
    return i;
  }
  while (i < in->length) {
    c = pp_at(in, i);
    // A quoted part inside plain text is copied whole with its quotes, so a separator within it
    // does not end the argument.
    if (c == '"' || c == '\'') {
      strbuf_append_char(out, c);
      i++;
      while (i < in->length && in->data[i] != c) strbuf_append_char(out, in->data[i++]);
      if (i < in->length) strbuf_append_char(out, in->data[i++]);
      continue;
    }
    if (!to_end && (pp_class(c) & PP_SEPARATOR)) break;
    strbuf_append_char(out, c);
    i++;
  }
  return i;
}

// A string argument of a string function: read, then substituted.
static int string_argument(int i, strbuf *in, strbuf *out) {
  strbuf raw;
  strbuf_new(&raw);
  i = pp_scan_argument(i, in, &raw, 1, 0);
  strbuf_clear(out);
  // The raw text sits in a buffer of its own, as substitution reads it while writing to OUT.
  pp_substitute(0, &raw, out);
  strbuf_release(&raw);
  return i;
}

static int open_paren(int i, strbuf *in) {
  i = pp_skip_white(i, in);
  if (pp_at(in, i) != '(' || i >= in->length) {
    pp_error("misplaced ( .\n");
    // The index stays where it is, so the caller goes on parsing from the unexpected character.
    return i;
  }
  return i + 1;
}

static int close_paren(int i, strbuf *in) {
  i = pp_skip_white(i, in);
  if (pp_at(in, i) != ')' || i >= in->length) {
    pp_error("misplaced ).\n");
    return i;
  }
  return i + 1;
}

// The result is appended to OUT. The caller must already know that one of the three functions
// starts at I, because the last branch takes whatever is neither .LEN nor .INSTR as .SUBSTR and
// steps over 7 characters.
int pp_string_function(int i, strbuf *in, strbuf *out) {
  strbuf a, b;
  strbuf_new(&a);
  strbuf_new(&b);
  if (pp_word_at(in, i, ".LEN")) {
    i = open_paren(i + 4, in);
    i = string_argument(i, in, &a);
    i = close_paren(i, in);
    append_decimal(out, a.length);
  } else if (pp_word_at(in, i, ".INSTR")) {
    i = open_paren(i + 6, in);
    i = string_argument(i, in, &a);
    i = strbuf_skip_comma(i, in);
    i = string_argument(i, in, &b);
    i = strbuf_skip_comma(i, in);
    int start = 0;
    if (i < in->length && isdigit(pp_at(in, i)))
      i = pp_eval_absolute(".instr needs absolute expresson.\n", i, in, &start);
    i = close_paren(i, in);
    // Positions count from 0 and -1 means not found: looking for "ca" in "abcabc" gives 2. An
    // empty search string matches at the start position if that lies within the text.
    int found = -1;
    if (start >= 0)
      for (int k = start; k + b.length <= a.length; k++)
        if (memcmp(a.data + k, b.data, b.length) == 0) {
          found = k;
          break;
        }
    append_decimal(out, found);
  } else {
    i = open_paren(i + 7, in);
    i = string_argument(i, in, &a);
    i = strbuf_skip_comma(i, in);
    int start = 0, length = 0;
    i = pp_eval_absolute("need absolute position.\n", i, in, &start);
    i = strbuf_skip_comma(i, in);
    i = pp_eval_absolute("need absolute length.\n", i, in, &length);
    i = close_paren(i, in);
    // Comparing with a.length - start avoids overflow in start + length, and start is checked
    // first. For "abcdef", position 2 and length 3 give "cde" in quotes; position 5 and length 3
    // exceed the one character left and give a single blank.
    if (length < 0 || start < 0 || start > a.length || length > a.length - start) {
      strbuf_append_char(out, ' ');
    } else {
      strbuf_append_char(out, '"');
      strbuf_append_bytes(out, a.data + start, length);
      strbuf_append_char(out, '"');
    }
  }
  strbuf_release(&a);
  strbuf_release(&b);
  return i;
}

}  // namespace macropre
