// The #if expression evaluator: a tokeniser and a hand-written precedence
// parser computing in 32-bit arithmetic with C's unsigned rules. A hard error
// abandons the expression, which then counts as 0.

#include <cstdint>
#include <cstring>

#include "preprocessor/internal.h"

namespace preprocessor {

namespace {

struct expr_constant {
  int32_t value;
  int is_unsigned;
};

enum token_code {
  T_END, T_INT, T_CHAR, T_NAME, T_ERROR,
  T_OROR, T_ANDAND, T_LSH, T_RSH, T_EQUAL, T_NOTEQUAL, T_LEQ, T_GEQ,
  T_PUNCT  // a one-character token; its character is in `punct'
};

struct token {
  token_code code;
  int punct;
  expr_constant value;
  const char *name;
  int length;
};

const char *lexptr;
int skip_evaluation;
int keyword_parsing;
int parse_failed;
int nesting;
token tok;

// Nesting beyond this many levels gives "parser stack overflow".
const int MAX_NESTING = 5000;

struct two_char_op {
  const char *op;
  token_code code;
};
constexpr two_char_op tokentab2[] = {
    {"&&", T_ANDAND}, {"||", T_OROR}, {"<<", T_LSH}, {">>", T_RSH},
    {"==", T_EQUAL}, {"!=", T_NOTEQUAL}, {"<=", T_LEQ}, {">=", T_GEQ},
    {"++", T_ERROR}, {"--", T_ERROR}, {nullptr, T_ERROR}};

// For each byte: 1 when it is a one-character token, 2 when it may also
// begin one of tokentab2, 0 otherwise; and for a byte of kind 2, the rows
// of tokentab2 that it begins (at most two, the second 0 when there is one).
struct punct_kinds {
  unsigned char kind[256];
  unsigned char first_row[256][2];
};
constexpr punct_kinds make_punct_kinds() {
  punct_kinds k{};
  for (const char *p = "!#%&*+,-./:<=>?[]^{|}~()@"; *p != '\0'; p++)
    k.kind[static_cast<unsigned char>(*p)] = 1;
  for (int i = 0; tokentab2[i].op != nullptr; i++) {
    unsigned char c = static_cast<unsigned char>(tokentab2[i].op[0]);
    k.first_row[c][k.kind[c] == 2 ? 1 : 0] = static_cast<unsigned char>(i + 1);
    k.kind[c] = 2;
  }
  return k;
}
constexpr punct_kinds punct_kind = make_punct_kinds();

void yyerror(const char *msg) {
  if (parse_failed) return;
  error("%s", msg);
  skip_evaluation = 0;
  keyword_parsing = 0;
  parse_failed = 1;
}

void integer_overflow() {
  if (!skip_evaluation && pedantic)
    pedwarn("integer overflow in preprocessor expression");
}

inline int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }

int32_t left_shift(expr_constant *a, uint32_t b) {
  if (b >= 32) return 0;
  return wrap(static_cast<uint32_t>(a->value) << b);
}

int32_t right_shift(expr_constant *a, uint32_t b) {
  if (b >= 32) return a->is_unsigned ? 0 : (a->value < 0 ? -1 : 0);
  if (a->is_unsigned) return wrap(static_cast<uint32_t>(a->value) >> b);
  return a->value >> b;
}

// A number token of LEN characters at lexptr, read into tok as a 32-bit
// integer: decimal, octal (a leading 0) or hexadecimal (0x), with l and u
// suffixes; one too large for a signed int becomes unsigned (a warning for
// a decimal one).  Warns about digits beyond the radix and overflow; a
// floating number, a doubled suffix or other text is an error (tok.code
// T_ERROR).  yylex reads the short decimal ones itself.
[[gnu::noinline]] void parse_number(int olen) {
  const char *p = lexptr;
  int len = olen;
  uint32_t n = 0, nd, ULONG_MAX_over_base;
  int base = 10;
  int spec_long = 0, spec_unsigned = 0;
  int overflow = 0;
  int digit_warned = 0;

  for (int i = 0; i < len; i++)
    if (p[i] == '.') {
      yyerror("floating point numbers not allowed in #if expressions");
      tok.code = T_ERROR;
      return;
    }

  if (len >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    base = 16;
    len -= 2;
  } else if (*p == '0') {
    base = 8;
  }
  ULONG_MAX_over_base = 0xffffffffu / base;

  for (; len > 0; len--) {
    int c = static_cast<unsigned char>(*p++);
    if (c >= '0' && c <= '9') {
      nd = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      nd = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      nd = c - 'A' + 10;
    } else {
      // The suffix.
      while (true) {
        if (c == 'l' || c == 'L') {
          if (spec_long) {
            yyerror("two `l's in integer constant");
            tok.code = T_ERROR;
            return;
          }
          spec_long = 1;
        } else if (c == 'u' || c == 'U') {
          if (spec_unsigned) {
            yyerror("two `u's in integer constant");
            tok.code = T_ERROR;
            return;
          }
          spec_unsigned = 1;
        } else {
          break;
        }
        if (--len == 0) break;
        c = static_cast<unsigned char>(*p++);
      }
      break;
    }
    if (nd >= static_cast<uint32_t>(base) && !digit_warned) {
      if (!parse_failed) warning("integer constant contains digits beyond the radix");
      digit_warned = 1;
    }
    uint32_t before = n;
    if (n > ULONG_MAX_over_base) overflow = 1;
    n = n * base + nd;
    if (n < before) overflow = 1;
  }

  if (len != 0) {
    yyerror("Invalid number in #if expression");
    tok.code = T_ERROR;
    return;
  }
  if (overflow && !parse_failed) warning("integer constant out of range");

  if ((n & 0x80000000u) && !spec_unsigned) {
    if (base == 10 && !parse_failed)
      warning("integer constant is so large that it is unsigned");
    spec_unsigned = 1;
  }
  lexptr += olen;
  tok.code = T_INT;
  tok.value.value = wrap(n);
  tok.value.is_unsigned = spec_unsigned;
}

// A character constant after its opening quote; WIDE after L.  Reads it from
// lexptr into tok: up to four characters packed into an int (one for a
// wide constant), sign-extended unless __CHAR_UNSIGNED__ is defined.
// Reports an empty, unterminated or too long constant and warns about a
// multi-character one.
void parse_char_constant(int wide) {
  const int max_chars = wide ? 1 : 4;
  int num_chars = 0;
  uint32_t result = 0;
  int width = wide ? 32 : 8;
  int unterminated = 0;
  while (true) {
    if (*lexptr == '\0') {
      unterminated = 1;
      break;
    }
    int c = static_cast<signed char>(*lexptr++);
    if (c == '\'') break;
    if (c == '\\') {
      c = parse_escape(&lexptr);
      if (parse_failed) {
        tok.code = T_ERROR;
        return;
      }
      if (!wide && (c & ~0xff) != 0 && c != -2 && pedantic)
        pedwarn("escape sequence out of range for character");
      if (c == -2) continue;
    }
    num_chars++;
    if (num_chars <= max_chars) {
      if (wide)
        result = static_cast<uint32_t>(c);
      else
        result = (result << 8) | (static_cast<uint32_t>(c) & 0xff);
    }
  }
  if (unterminated)
    error("malformatted character constant");
  else if (num_chars == 0)
    error("empty character constant");
  else if (num_chars > max_chars) {
    num_chars = max_chars;
    error("character constant too long");
  } else if (num_chars != 1 && !traditional) {
    warning("multi-character character constant");
  }
  if (num_chars > max_chars) num_chars = max_chars;
  int32_t value;
  if (!wide && num_chars > 0) {
    int bits = num_chars * width;
    if (lookup(reinterpret_cast<const U_CHAR *>("__CHAR_UNSIGNED__"), -1, -1) != nullptr ||
        bits >= 32) {
      value = bits >= 32 ? wrap(result) : wrap(result & ((1u << bits) - 1));
    } else {
      uint32_t mask = (1u << bits) - 1;
      uint32_t sign = 1u << (bits - 1);
      uint32_t v = result & mask;
      if (v & sign) v |= ~mask;
      value = wrap(v);
    }
  } else {
    value = wrap(result);
  }
  tok.code = T_CHAR;
  tok.value.value = value;
  tok.value.is_unsigned = 0;
}

// The tokens yylex leaves to this, C their first byte at lexptr: names,
// character constants, strings and invalid text, and every token inside an
// assertion's answer (keyword_parsing), where words and quoted texts are
// names.
[[gnu::noinline]] void lex_other(int c) {
  const char *tokstart = lexptr;
  if (keyword_parsing) {
    if (c == '(' || c == ')') {
      lexptr++;
      tok.code = T_PUNCT;
      tok.punct = c;
      return;
    }
    if (c == '\'' || c == '\"') {
      int quote = c;
      lexptr++;
      while (*lexptr != '\0' && *lexptr != quote) {
        if (*lexptr == '\\' && lexptr[1] != '\0') lexptr++;
        lexptr++;
      }
      if (*lexptr == quote) lexptr++;
    } else {
      while (*lexptr != '\0' && !is_hor_space[static_cast<U_CHAR>(*lexptr)] &&
             *lexptr != '(' && *lexptr != ')' && *lexptr != '\'' && *lexptr != '\"')
        lexptr++;
    }
    tok.code = T_NAME;
    tok.name = tokstart;
    tok.length = static_cast<int>(lexptr - tokstart);
    return;
  }

  if (c == 'L' && (lexptr[1] == '\'' || lexptr[1] == '\"')) {
    lexptr++;
    if (*lexptr == '\"') {
      yyerror("string constants not allowed in #if expressions");
      tok.code = T_END;
      return;
    }
    lexptr++;
    parse_char_constant(1);
    if (parse_failed) tok.code = T_END;
    return;
  }
  if (c == '\'') {
    lexptr++;
    parse_char_constant(0);
    if (parse_failed) tok.code = T_END;
    return;
  }
  if (c == '\"') {
    yyerror("string constants not allowed in #if expressions");
    tok.code = T_END;
    return;
  }
  if (is_idstart[c]) {
    const char *p = lexptr;
    while (is_idchar[static_cast<U_CHAR>(*p)]) p++;
    tok.code = T_NAME;
    tok.name = tokstart;
    tok.length = static_cast<int>(p - tokstart);
    lexptr = p;
    return;
  }
  yyerror("Invalid token in expression");
  tok.code = T_END;
}

// A two-character operator that is not allowed, at lexptr - 2.
[[gnu::noinline]] void refuse_operator(const two_char_op *t) {
  char text[3] = {t->op[0], t->op[1], 0};
  error("`%s' not allowed in operand of `#if'", text);
  skip_evaluation = 0;
  keyword_parsing = 0;
  parse_failed = 1;
  tok.code = T_END;
}

// Reads the next token of the #if expression at lexptr into tok: a number, a
// character constant, a name, a one- or two-character operator, or the end.
// Inside an assertion's answer (keyword_parsing) words and quoted texts are
// names.  A string constant, an operator not allowed in #if or an invalid
// character is reported and ends the expression (parse_failed).
// Numbers and operators are read here, the rest by lex_other.
void yylex() {
  if (parse_failed) {
    tok.code = T_END;
    return;
  }
  {
    // The blanks between tokens: space, tab, carriage return and newline,
    // tested as one bit each.
    constexpr uint64_t blanks = 1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n';
    const char *p = lexptr;
    while (static_cast<unsigned char>(*p) <= ' ' && (blanks >> static_cast<unsigned char>(*p) & 1))
      p++;
    lexptr = p;
  }
  int c = static_cast<unsigned char>(*lexptr);
  if (c == '\0') {
    tok.code = T_END;
    return;
  }
  if (keyword_parsing) {
    lex_other(c);
    return;
  }

  // Numbers and punctuators first: most conditions are made of them.
  if (c >= '0' && c <= '9') {
    const char *p = lexptr;
    // A decimal number of a few digits, the common case, is read in the
    // one pass that finds its end.
    if (c != '0' || !is_idchar[static_cast<U_CHAR>(p[1])]) {
      uint32_t n = 0;
      while (*p >= '0' && *p <= '9' && p - lexptr < 9) n = n * 10 + (*p++ - '0');
      if (!is_idchar[static_cast<U_CHAR>(*p)] && *p != '.') {
        lexptr = p;
        tok.code = T_INT;
        tok.value.value = wrap(n);
        tok.value.is_unsigned = 0;
        return;
      }
      p = lexptr;
    }
    while (is_idchar[static_cast<U_CHAR>(*p)] || *p == '.') p++;
    parse_number(static_cast<int>(p - lexptr));
    if (parse_failed) tok.code = T_END;
    return;
  }
  if (punct_kind.kind[c] == 2) {
    for (int row : punct_kind.first_row[c]) {
      if (row == 0) break;
      const two_char_op *t = &tokentab2[row - 1];
      if (lexptr[1] != t->op[1]) continue;
      lexptr += 2;
      if (t->code == T_ERROR) {
        refuse_operator(t);
        return;
      }
      tok.code = t->code;
      return;
    }
  }
  if (punct_kind.kind[c] != 0) {
    lexptr++;
    tok.code = T_PUNCT;
    tok.punct = c;
    return;
  }
  lex_other(c);
}

bool is_punct(int c) { return tok.code == T_PUNCT && tok.punct == c; }

expr_constant parse_comma();
expr_constant parse_cond();

expr_constant zero() { return expr_constant{0, 0}; }

bool enter_nesting() {
  if (++nesting > MAX_NESTING) {
    yyerror("parser stack overflow");
    return false;
  }
  return true;
}

// An assertion test after '#': #NAME is 1 when the predicate NAME has any
// answer, #NAME(ANSWER) when it has that answer (ANSWER read as a token
// list, nested parentheses included).  Returns the value; a malformed test
// is a parse error and gives 0.
expr_constant parse_assertion() {
  if (tok.code != T_NAME) {
    yyerror("parse error");
    return zero();
  }
  const char *name = tok.name;
  int length = tok.length;
  yylex();
  if (!is_punct('(')) {
    return expr_constant{check_assertion(reinterpret_cast<const U_CHAR *>(name), length,
                                         0, nullptr),
                         0};
  }
  keyword_parsing = 1;
  token_list_entry *first = nullptr, **last = &first;
  int depth = 1;
  while (true) {
    yylex();
    if (parse_failed) return zero();
    if (tok.code == T_END) {
      keyword_parsing = 0;
      yyerror("parse error");
      return zero();
    }
    if (tok.code == T_PUNCT && tok.punct == ')' && --depth == 0) break;
    if (tok.code == T_PUNCT && tok.punct == '(') depth++;
    token_list_entry *t = static_cast<token_list_entry *>(xmalloc(sizeof(token_list_entry)));
    t->next = nullptr;
    if (tok.code == T_PUNCT) {
      static U_CHAR parens[] = "()";
      t->name = tok.punct == '(' ? parens : parens + 1;
      t->length = 1;
    } else {
      t->name = reinterpret_cast<U_CHAR *>(const_cast<char *>(tok.name));
      t->length = tok.length;
    }
    *last = t;
    last = &t->next;
  }
  keyword_parsing = 0;
  yylex();
  return expr_constant{check_assertion(reinterpret_cast<const U_CHAR *>(name), length, 1,
                                       first),
                       0};
}

// Parses and evaluates a unary expression of #if from tok: -, +, ! and ~
// applied to one (an overflowing negation reported), a parenthesised
// expression, an assertion test (#name(answer)), a number or character
// constant, or a name, which is 0.  Returns the value (0 after a parse
// error, which is reported).
expr_constant parse_unary() {
  if (parse_failed) return zero();
  if (tok.code == T_PUNCT) {
    int op = tok.punct;
    if (op == '-' || op == '!' || op == '+' || op == '~') {
      if (!enter_nesting()) return zero();
      yylex();
      expr_constant v = parse_unary();
      nesting--;
      if (parse_failed) return zero();
      switch (op) {
        case '-':
          if (!v.is_unsigned && v.value == INT32_MIN) integer_overflow();
          v.value = wrap(0u - static_cast<uint32_t>(v.value));
          break;
        case '!':
          v.value = v.value == 0;
          v.is_unsigned = 0;
          break;
        case '~':
          v.value = wrap(~static_cast<uint32_t>(v.value));
          break;
      }
      return v;
    }
    if (op == '(') {
      if (!enter_nesting()) return zero();
      yylex();
      expr_constant v = parse_comma();
      nesting--;
      if (parse_failed) return zero();
      if (!is_punct(')')) {
        yyerror("parse error");
        return zero();
      }
      yylex();
      return v;
    }
    if (op == '#') {
      yylex();
      return parse_assertion();
    }
    yyerror("parse error");
    return zero();
  }
  if (tok.code == T_INT || tok.code == T_CHAR) {
    expr_constant v = tok.value;
    yylex();
    return v;
  }
  if (tok.code == T_NAME) {
    yylex();
    return zero();
  }
  yyerror("parse error");
  return zero();
}

// Binary operator precedence; 0 when TOKEN is not a binary operator.
int binary_precedence(const token &t) {
  switch (t.code) {
    case T_OROR: return 1;
    case T_ANDAND: return 2;
    case T_EQUAL: case T_NOTEQUAL: return 6;
    case T_LEQ: case T_GEQ: return 7;
    case T_LSH: case T_RSH: return 8;
    case T_PUNCT:
      switch (t.punct) {
        case '|': return 3;
        case '^': return 4;
        case '&': return 5;
        case '<': case '>': return 7;
        case '+': case '-': return 9;
        case '*': case '/': case '%': return 10;
      }
      return 0;
    default:
      return 0;
  }
}

// The value of the binary #if operator OP applied to A and B in 32-bit
// arithmetic, unsigned when either operand is: comparisons give a signed 0
// or 1, a negative shift count shifts the other way, division or remainder
// by zero is reported (unless the operand is not evaluated) and taken as
// by 1, and a signed overflow is reported.
expr_constant apply_binary(const token &op, expr_constant a, expr_constant b) {
  expr_constant r;
  int uns = a.is_unsigned || b.is_unsigned;
  uint32_t ua = static_cast<uint32_t>(a.value), ub = static_cast<uint32_t>(b.value);
  r.is_unsigned = uns;
  switch (op.code) {
    case T_EQUAL: r.value = a.value == b.value; r.is_unsigned = 0; return r;
    case T_NOTEQUAL: r.value = a.value != b.value; r.is_unsigned = 0; return r;
    case T_LEQ:
      r.value = uns ? ua <= ub : a.value <= b.value;
      r.is_unsigned = 0;
      return r;
    case T_GEQ:
      r.value = uns ? ua >= ub : a.value >= b.value;
      r.is_unsigned = 0;
      return r;
    case T_LSH:
    case T_RSH: {
      r.is_unsigned = a.is_unsigned;
      bool left = op.code == T_LSH;
      uint32_t count = ub;
      if (!b.is_unsigned && b.value < 0) {
        left = !left;
        count = 0u - ub;
      }
      r.value = left ? left_shift(&a, count) : right_shift(&a, count);
      return r;
    }
    default:
      break;
  }
  switch (op.punct) {
    case '*':
      if (uns) {
        r.value = wrap(ua * ub);
      } else {
        int64_t prod = static_cast<int64_t>(a.value) * b.value;
        r.value = wrap(static_cast<uint32_t>(prod));
        if (prod != r.value) integer_overflow();
      }
      return r;
    case '/':
    case '%':
      if (b.value == 0) {
        if (!skip_evaluation) error("division by zero in #if");
        b.value = 1;
        ub = 1;
      }
      if (uns) {
        r.value = wrap(op.punct == '/' ? ua / ub : ua % ub);
      } else if (b.value == -1) {
        if (op.punct == '/') {
          if (a.value == INT32_MIN) integer_overflow();
          r.value = wrap(0u - ua);
        } else {
          r.value = 0;
        }
      } else {
        r.value = op.punct == '/' ? a.value / b.value : a.value % b.value;
      }
      return r;
    case '+':
      r.value = wrap(ua + ub);
      if (!uns && (a.value < 0) == (b.value < 0) && (r.value < 0) != (a.value < 0))
        integer_overflow();
      return r;
    case '-':
      r.value = wrap(ua - ub);
      if (!uns && (r.value < 0) == (b.value < 0) && (a.value < 0) != (r.value < 0))
        integer_overflow();
      return r;
    case '<':
      r.value = uns ? ua < ub : a.value < b.value;
      r.is_unsigned = 0;
      return r;
    case '>':
      r.value = uns ? ua > ub : a.value > b.value;
      r.is_unsigned = 0;
      return r;
    case '&': r.value = wrap(ua & ub); return r;
    case '^': r.value = wrap(ua ^ ub); return r;
    case '|': r.value = wrap(ua | ub); return r;
  }
  return zero();
}

expr_constant parse_binary(int min_prec) {
  expr_constant lhs = parse_unary();
  while (!parse_failed) {
    int prec = binary_precedence(tok);
    if (prec == 0 || prec < min_prec) break;
    token op = tok;
    yylex();
    if (op.code == T_ANDAND || op.code == T_OROR) {
      int skip = op.code == T_ANDAND ? lhs.value == 0 : lhs.value != 0;
      skip_evaluation += skip;
      if (!enter_nesting()) return zero();
      expr_constant rhs = parse_binary(prec + 1);
      nesting--;
      skip_evaluation -= skip;
      if (parse_failed) return zero();
      if (op.code == T_ANDAND)
        lhs.value = lhs.value != 0 && rhs.value != 0;
      else
        lhs.value = lhs.value != 0 || rhs.value != 0;
      lhs.is_unsigned = 0;
      continue;
    }
    if (!enter_nesting()) return zero();
    expr_constant rhs = parse_binary(prec + 1);
    nesting--;
    if (parse_failed) return zero();
    lhs = apply_binary(op, lhs, rhs);
  }
  return lhs;
}

expr_constant parse_cond() {
  expr_constant a = parse_binary(1);
  if (parse_failed || !is_punct('?')) return a;
  if (!enter_nesting()) return zero();
  yylex();
  skip_evaluation += a.value == 0;
  expr_constant b = parse_cond();
  skip_evaluation -= a.value == 0;
  if (parse_failed) return zero();
  if (!is_punct(':')) {
    yyerror("parse error");
    return zero();
  }
  yylex();
  skip_evaluation += a.value != 0;
  expr_constant c = parse_cond();
  skip_evaluation -= a.value != 0;
  nesting--;
  if (parse_failed) return zero();
  expr_constant r = a.value != 0 ? b : c;
  r.is_unsigned = b.is_unsigned || c.is_unsigned;
  return r;
}

expr_constant parse_comma() {
  expr_constant v = parse_cond();
  while (!parse_failed && is_punct(',')) {
    if (pedantic) pedwarn("comma operator in operand of `#if'");
    yylex();
    v = parse_cond();
  }
  return v;
}

}  // namespace

// Reads the escape sequence after a backslash at *STRING_PTR (advanced past
// it) and returns its character: the letter escapes (\e a pedantic
// warning), up to three octal digits, hexadecimal digits (a warning when
// either does not fit a byte), or the character itself; -2 for a
// backslash-newline, 0 at the end of the text.  \x without digits is an
// error.
int parse_escape(const char **string_ptr) {
  parse_failed = 0;
  int c = static_cast<unsigned char>(*(*string_ptr)++);
  switch (c) {
    case 'a': return 7;
    case 'b': return 8;
    case 'e':
    case 'E':
      if (pedantic) pedwarn("non-ANSI-standard escape sequence, `\\%c'", c);
      return 27;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    case '\n': return -2;
    case 0:
      (*string_ptr)--;
      return 0;
    case '0': case '1': case '2': case '3':
    case '4': case '5': case '6': case '7': {
      int i = c - '0';
      int count = 0;
      while (++count < 3) {
        c = static_cast<unsigned char>(*(*string_ptr)++);
        if (c >= '0' && c <= '7') {
          i = (i << 3) + c - '0';
        } else {
          (*string_ptr)--;
          break;
        }
      }
      if ((i & ~0xff) != 0) {
        i &= 0xff;
        warning("octal character constant does not fit in a byte");
      }
      return i;
    }
    case 'x': {
      uint32_t i = 0, overflow = 0;
      int digits_found = 0, digit;
      while (true) {
        c = static_cast<unsigned char>(*(*string_ptr)++);
        if (c >= '0' && c <= '9')
          digit = c - '0';
        else if (c >= 'a' && c <= 'f')
          digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
          digit = c - 'A' + 10;
        else {
          (*string_ptr)--;
          break;
        }
        overflow |= i ^ (i << 4 >> 4);
        i = (i << 4) + digit;
        digits_found = 1;
      }
      if (!digits_found) {
        yyerror("\\x used with no following hex digits");
        return 0;
      }
      if (overflow || (i & ~0xffu) != 0) {
        i &= 0xff;
        warning("hex character constant does not fit in a byte");
      }
      return static_cast<int>(i);
    }
    default:
      return c;
  }
}

long parse_c_expression(const char *string) {
  lexptr = string;
  if (lexptr == nullptr || *lexptr == 0) {
    error("empty #if expression");
    return 0;
  }
  skip_evaluation = 0;
  keyword_parsing = 0;
  parse_failed = 0;
  nesting = 0;
  yylex();
  expr_constant v = parse_comma();
  if (!parse_failed && tok.code != T_END) yyerror("parse error");
  skip_evaluation = 0;
  keyword_parsing = 0;
  if (parse_failed) {
    parse_failed = 0;
    return 0;
  }
  return v.value;
}

}  // namespace preprocessor
