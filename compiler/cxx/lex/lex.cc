// The C++ lexer: characters from the input file or from a stack of saved
// texts, white space and line markers, identifiers and keywords, numeric,
// character and string constants, operators and punctuation, and the
// parser's syntax-error report.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/real.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"

namespace compiler {

int nextchar = -1;
int linemode;
int end_of_file;
int ignore_escape_flag;
pending_input *to_be_restored;

namespace {

// One active saved text.
struct saved_text_input {
  char *text;
  int length;
  int offset;
  obstack_lib::obstack *owner;
  saved_text_input *next;
  const char *filename;
  int lineno;
  pending_input *pending;
  int putback;
};

saved_text_input *input;
saved_text_input *free_inputs;
int putback_char = -1;

constexpr int WCHAR_BITS = 32;

void put_back(int c) {
  if (c < 0) return;
  my_friendly_assert(putback_char == -1, 224);
  putback_char = c;
}

// Gives a saved text's memory back to the obstack it came from.
void release_text(saved_text_input *in) {
  obstack_lib::obstack *owner = in->owner;
  char *text = in->text;
  if (reinterpret_cast<char *>(owner->chunk) < text && text < owner->chunk_limit)
    owner->next_free = owner->object_base = text;
  else
    obstack_lib::obstack_free(owner, text);
}

void pop_input() {
  saved_text_input *in = input;
  input = in->next;
  end_of_file = 0;
  input_filename = in->filename;
  lineno = in->lineno;
  extract_interface_info();
  putback_char = in->putback;
  if (in->owner) release_text(in);
  in->next = free_inputs;
  free_inputs = in;
}

}  // namespace

void put_back_char(int c) { put_back(c); }

namespace {

bool is_letter_or_digit(int c) { return c >= 0 && c < 128 && std::isalnum(c); }
bool is_identifier_char(int c) { return is_letter_or_digit(c) || c == '_' || (c == '$' && dollars_in_ident); }

// The standard types the constants need are made by the declaration setup.
bool standard_types_ready() {
  return long_unsigned_type_node && long_long_unsigned_type_node && integer_one_node &&
         char_array_type_node && double_type_node;
}

// Without them no constant of the program can be typed. The numbers of a
// directive line are read for their values alone, so line markers and
// pragmas are still understood.
void require_standard_types(bool value_only = false) {
  if (!(value_only && linemode)) my_friendly_assert(standard_types_ready(), 0);
}

// ---------------------------------------------------------------------------
// Identifiers and keywords.

// The value of the language string after a keyword written before one.
int linkage_string_token(const reserved_word *w) {
  if (w->token != SCSPEC || ridpointers[w->rid] != ridpointers[RID_EXTERN])
    error("invalid modifier `%s' for language string", w->name);
  real_yylex();
  yylval.ttype = get_identifier(TREE_STRING_POINTER(yylval.ttype));
  return EXTERN_LANG_STRING;
}

// A keyword of index 0 that stands for an operator keeps the operator's
// code and text.
int operator_word(const reserved_word *w) {
  struct rewrite {
    const char *word;
    tree_code code;
    const char *text;
  };
  static const rewrite rewrites[] = {
      {"not_eq", NE_EXPR, "!="},     {"and_eq", BIT_AND_EXPR, "&="},
      {"or_eq", BIT_IOR_EXPR, "|="}, {"xor_eq", BIT_XOR_EXPR, "^="},
      {"bitand", BIT_AND_EXPR, "&"}, {"bitor", BIT_IOR_EXPR, "|"},
      {"xor", BIT_XOR_EXPR, "^"},
  };
  for (const rewrite &r : rewrites)
    if (std::strcmp(w->name, r.word) == 0) {
      yylval.code = r.code;
      std::strcpy(token_buffer, r.text);
      return w->token;
    }
  if (w->token == '!' || w->token == '~' || w->token == ANDAND || w->token == OROR)
    yylval.itype = 0;
  return w->token;
}

// Reads an identifier or keyword starting with C into token_buffer (the
// character after it kept in nextchar): a reserved word gives its token
// (an operator word its operator; `extern "C"' and the like a linkage
// string; an access keyword its code in yylval.itype) and sets
// looking_for_typename; catch, throw and try are warned about once without
// -fhandle-exceptions.  An identifier's node goes in yylval.ttype, or the
// string of one of the compiler's function-name variables.  Records the
// use for the cross-reference file.  Returns the token code.
int scan_identifier(int c) {
  char *p = token_buffer;
  while (is_identifier_char(c)) {
    p = store_token_char(p, c);
    c = getch();
  }
  *p = 0;
  nextchar = c;

  int value = IDENTIFIER;
  yylval.ttype = nullptr;
  const int length = static_cast<int>(p - token_buffer);
  if (const reserved_word *w = is_reserved_word(token_buffer, length)) {
    if (w->rid == 0) {
      value = operator_word(w);
      static bool namespace_warned;
      if (value == NAMESPACE && !namespace_warned) {
        namespace_warned = true;
        warning("namespaces are mostly broken in this version of kivplus");
      }
    } else {
      value = w->token;
      yylval.ttype = ridpointers[w->rid];
      tree global = TREE_CODE(yylval.ttype) == IDENTIFIER_NODE
                        ? IDENTIFIER_GLOBAL_VALUE(yylval.ttype)
                        : nullptr;
      if (global && TREE_CODE(global) == TYPE_DECL)
        looking_for_typename = 0;
      else if (value == AGGR)
        looking_for_typename = 1;
      nextchar = skip_white_space(nextchar);
      if (nextchar == '"') return linkage_string_token(w);
      if (value == VISSPEC) {
        if (w->rid == RID_PUBLIC)
          yylval.itype = 1;
        else if (w->rid == RID_PROTECTED)
          yylval.itype = 2;
        else
          yylval.itype = 3;
      }
    }
  }

  static bool exception_words_warned;
  if (!flag_handle_exceptions && !exception_words_warned &&
      (std::strcmp(token_buffer, "catch") == 0 || std::strcmp(token_buffer, "throw") == 0 ||
       std::strcmp(token_buffer, "try") == 0)) {
    exception_words_warned = true;
    pedwarn("`catch', `throw', and `try' are all C++ reserved words");
  }

  if (value == IDENTIFIER || value == TYPESPEC) Orv_xref_ref(current_function_decl, token_buffer);

  if (value == IDENTIFIER) {
    tree id = get_identifier(token_buffer);
    yylval.ttype = id;
    // The compiler's own function-name variables read as their strings.
    tree local = IDENTIFIER_LOCAL_VALUE(id);
    if (local && TREE_CODE(local) == VAR_DECL && TREE_READONLY(local) &&
        DECL_IGNORED_P(local) && DECL_INITIAL(local) &&
        TREE_CODE(DECL_INITIAL(local)) == STRING_CST) {
      yylval.ttype = DECL_INITIAL(local);
      value = STRING;
    }
  }
  return value;
}

// ---------------------------------------------------------------------------
// Numbers.

enum float_state { NOT_FLOAT, AFTER_POINT, TOO_MANY_POINTS };

// Finishes a floating constant whose digits are in token_buffer up to P, C
// being the next character: reads an exponent, takes an f or l suffix for
// float or long double, converts the text (a pedantic warning when it
// overflows) and reports repeated suffixes and garbage after the number.
// Sets yylval.ttype to the REAL_CST and returns CONSTANT.
int scan_float_rest(char *p, int c) {
  if (c == 'e' || c == 'E') {
    p = store_token_char(p, c);
    c = getch();
    if (c == '+' || c == '-') {
      p = store_token_char(p, c);
      c = getch();
    }
    if (!(c >= '0' && c <= '9')) error("floating constant exponent has no digits");
    while (c >= '0' && c <= '9') {
      p = store_token_char(p, c);
      c = getch();
    }
  }
  *p = 0;
  const std::string text = token_buffer;

  tree type = double_type_node;
  const char *type_name = "double";
  int suffix = 0;
  if (c == 'f' || c == 'F') {
    type = float_type_node;
    type_name = "float";
    suffix = 'f';
  } else if (c == 'l' || c == 'L') {
    type = long_double_type_node;
    type_name = "long double";
    suffix = 'l';
  }
  real_value value = convert_float(text.c_str(), type);
  if (pedantic && target_isinf(value)) pedwarn("floating point number exceeds range of `%s'", type_name);

  // The letters and digits that follow: the one that chose the type, then
  // anything else is garbage.
  bool fflag = suffix == 'f', lflag = suffix == 'l', garbage = false;
  if (suffix) {
    p = store_token_char(p, c);
    c = getch();
  }
  while (is_letter_or_digit(c)) {
    if (c == 'f' || c == 'F') {
      if (fflag) error("two `f's in floating constant");
      fflag = true;
    } else if (c == 'l' || c == 'L') {
      if (lflag) error("two `l's in floating constant");
      lflag = true;
    }
    garbage = true;
    p = store_token_char(p, c);
    c = getch();
  }
  if (garbage) error("garbage at end of number");
  *p = 0;
  put_back(c);
  yylval.ttype = build_real(type, value);
  return CONSTANT;
}

// The type of an integer constant: the first of the list that holds it.
tree integer_constant_type(tree value, int radix, bool is_unsigned, bool is_long, bool long_long) {
  if (!is_unsigned && !is_long && (radix == 10 || !flag_traditional) &&
      int_fits_type_p(value, integer_type_node))
    return integer_type_node;
  if (!is_long && (radix != 10 || is_unsigned) && int_fits_type_p(value, unsigned_type_node))
    return unsigned_type_node;
  if (!is_unsigned && !long_long && int_fits_type_p(value, long_integer_type_node))
    return long_integer_type_node;
  if (!long_long) {
    tree t = flag_traditional && !is_unsigned ? long_integer_type_node : long_unsigned_type_node;
    if (int_fits_type_p(value, long_unsigned_type_node)) return t;
  }
  if (!is_unsigned && TREE_INT_CST_HIGH(value) >= 0) return long_long_integer_type_node;
  if (flag_traditional && !is_unsigned) return long_long_integer_type_node;
  if (int_fits_type_p(value, long_long_unsigned_type_node)) return long_long_unsigned_type_node;
  warning("integer constant out of range");
  return long_long_integer_type_node;
}

// Finishes an integer constant whose value is DIGITS (read in RADIX; its text
// in token_buffer up to P, C the next character): reads the u, l and ll
// suffixes (reporting repeated ones and garbage), warns about a value out
// of range, and gives the constant its type by the standard rules once the
// standard types exist.  Sets yylval.ttype and returns CONSTANT.
int scan_integer_rest(char *p, int c, const integer_parts &digits, int radix) {
  bool spec_unsigned = false, spec_long = false, spec_long_long = false;
  for (;;) {
    if (c == 'u' || c == 'U') {
      if (spec_unsigned) error("two `u's in integer constant");
      spec_unsigned = true;
    } else if (c == 'l' || c == 'L') {
      if (spec_long_long) {
        error("three `l's in integer constant");
      } else if (spec_long) {
        if (pedantic) pedwarn("ANSI C++ forbids long long integer constants");
        spec_long_long = true;
      }
      spec_long = true;
    } else {
      if (is_letter_or_digit(c)) {
        error("garbage at end of number");
        while (is_letter_or_digit(c)) {
          p = store_token_char(p, c);
          c = getch();
        }
      }
      break;
    }
    p = store_token_char(p, c);
    c = getch();
  }
  put_back(c);
  *p = 0;

  const int bytes = !standard_types_ready() ? (spec_long_long ? 8 : 4)
                    : TYPE_PRECISION(spec_long_long ? long_long_integer_type_node
                                                    : long_integer_type_node) / 8;
  if (digits.out_of_range(bytes)) pedwarn("integer constant out of range");

  tree value = build_int_2_wide(digits.low_word(), static_cast<int>(digits.high_word()));
  if (standard_types_ready())
    TREE_TYPE(value) = integer_constant_type(value, radix, spec_unsigned, spec_long, spec_long_long);
  yylval.ttype = value;
  return CONSTANT;
}

// Reads a numeric constant starting with C: its radix (0x, a leading 0), its
// digits accumulated into a value of two words, and a decimal point or
// exponent that makes it a floating constant; reports a point in a hex
// number, two points, non-digits and digits beyond the radix.  Hands the
// rest to scan_float_rest or scan_integer_rest, whose token it returns.
int scan_number(int c) {
  require_standard_types(true);
  char *p = token_buffer;
  integer_parts digits;
  int radix = 10;
  int numdigits = 0;
  int largest_digit = 0;
  float_state floatflag = NOT_FLOAT;

  if (c == '0') {
    p = store_token_char(p, c);
    c = getch();
    if (c == 'x' || c == 'X') {
      radix = 16;
      p = store_token_char(p, c);
      c = getch();
    } else {
      // The leading zero is a digit of the number.
      numdigits++;
      if (c >= '0' && c <= '9') radix = 8;
    }
  }

  for (;;) {
    if (c == '.') {
      if (radix == 16) error("floating constant may not be in radix 16");
      if (floatflag == AFTER_POINT) {
        error("malformed floating constant");
        floatflag = TOO_MANY_POINTS;
      } else if (floatflag == NOT_FLOAT) {
        floatflag = AFTER_POINT;
      }
      radix = 10;
      p = store_token_char(p, c);
      c = getch();
      continue;
    }
    if (!is_letter_or_digit(c)) break;
    if (c == 'l' || c == 'L' || c == 'u' || c == 'U') break;
    if (floatflag != NOT_FLOAT && (c == 'f' || c == 'F')) break;
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (radix == 16 && std::isxdigit(c)) {
      digit = std::tolower(c) - 'a' + 10;
    } else if (c == 'e' || c == 'E') {
      floatflag = AFTER_POINT;
      break;
    } else {
      error("nondigits in number and not hexadecimal");
      digit = 0;
    }
    if (digit > largest_digit) largest_digit = digit;
    numdigits++;
    digits.add_digit(radix, digit);
    p = store_token_char(p, c);
    c = getch();
  }

  if (numdigits == 0) error("numeric constant with no digits");
  if (largest_digit >= radix) error("numeric constant contains digits beyond the radix");
  if (floatflag != NOT_FLOAT) {
    require_standard_types();
    return scan_float_rest(p, c);
  }
  return scan_integer_rest(p, c, digits, radix);
}

// A '.' that starts a token.
int scan_dot() {
  int c = getch();
  if (c >= '0' && c <= '9') {
    put_back(c);
    return scan_number('.');
  }
  if (c == '*') {
    std::strcpy(token_buffer, ".*");
    return DOT_STAR;
  }
  if (c == '.') {
    int c2 = getch();
    if (c2 == '.') {
      std::strcpy(token_buffer, "...");
      return ELLIPSIS;
    }
    error("parse error at `..'");
    // The second '.' starts the next token.
    nextchar = '.';
    put_back(c2);
    return '.';
  }
  put_back(c);
  return '.';
}

// ---------------------------------------------------------------------------
// Character and string constants.

// Reads a character constant after its opening quote (WIDE: after L'): the
// characters and escapes up to the closing quote packed into the value (one
// wchar_t for a wide one), sign-extended when char is signed, of type char
// for one character and int for more.  Reports an empty, unterminated or
// too long constant and warns about a multi-character one.  Leaves the
// text in token_buffer, sets yylval.ttype and returns CONSTANT.
int scan_char_constant(int wide) {
  const int width = wide ? WCHAR_BITS : TYPE_PRECISION(char_type_node);
  const int max_chars = wide ? 1 : TYPE_PRECISION(integer_type_node) / width;
  unsigned result = 0;
  int num_chars = 0;
  std::string chars;
  bool ended = false;
  for (;;) {
    int c = getch();
    if (c == '\'') {
      ended = true;
      break;
    }
    if (c < 0) break;
    if (c == '\\') {
      int ignore = 0;
      c = readescape(&ignore);
      if (ignore) continue;
      if (!wide && width < 32 && static_cast<unsigned>(c) >= (1u << width))
        warning("escape sequence out of range for character");
    } else if (c == '\n') {
      if (pedantic) pedwarn("ANSI C++ forbids newline in character constant");
      lineno++;
    }
    num_chars++;
    chars.push_back(static_cast<char>(c));
    if (num_chars <= max_chars) {
      if (wide) {
        result = static_cast<unsigned>(c);
      } else {
        const unsigned mask = (1u << width) - 1;
        result = (width >= 32 ? 0u : result << width) | (static_cast<unsigned>(c) & mask);
      }
    }
  }
  // The token text: the opening character(s), the characters, the quote.
  const int lead = wide ? 2 : 1;
  while (maxtoken < static_cast<int>(chars.size()) + lead + 2) extend_token_buffer(token_buffer);
  std::memcpy(token_buffer + lead, chars.data(), chars.size());
  token_buffer[lead + chars.size()] = '\'';
  token_buffer[lead + chars.size() + 1] = 0;

  if (!ended)
    error("malformatted character constant");
  else if (num_chars == 0)
    error("empty character constant");
  else if (num_chars > max_chars) {
    num_chars = max_chars;
    error("character constant too long");
  } else if (num_chars != 1 && !flag_traditional) {
    warning("multi-character character constant");
  }

  tree value;
  if (wide) {
    value = build_int_2_wide(result, 0);
    TREE_TYPE(value) = wchar_type_node;
  } else {
    const int bits = width * (num_chars > 0 ? num_chars : 1);
    unsigned v = result;
    int high = 0;
    if (bits < 32) {
      v &= (1u << bits) - 1;
      if (!TREE_UNSIGNED(char_type_node) && (v & (1u << (bits - 1)))) {
        v |= ~((1u << bits) - 1);
        high = -1;
      }
    } else if (!TREE_UNSIGNED(char_type_node) && (v & 0x80000000u)) {
      high = -1;
    }
    value = build_int_2_wide(v, high);
    TREE_TYPE(value) = num_chars <= 1 ? char_type_node : integer_type_node;
  }
  yylval.ttype = value;
  return CONSTANT;
}

int scan_string(int wide) {
  std::string chars;
  int c = getch();
  while (c != '"' && c >= 0) {
    if (c == '\\' && !ignore_escape_flag) {
      int ignore = 0;
      c = readescape(&ignore);
      if (ignore) {
        c = getch();
        continue;
      }
      if (!wide && static_cast<unsigned>(c) >= (1u << TYPE_PRECISION(char_type_node)))
        warning("escape sequence out of range for character");
    } else if (c == '\n') {
      if (pedantic) pedwarn("ANSI C++ forbids newline in string constant");
      lineno++;
    }
    chars.push_back(static_cast<char>(c));
    c = getch();
  }
  if (c < 0) error("Unterminated string");

  // The token text: the opening character(s), the characters, the quote.
  const int lead = wide ? 2 : 1;
  while (maxtoken < static_cast<int>(chars.size()) + lead + 2) extend_token_buffer(token_buffer);
  std::memcpy(token_buffer + lead, chars.data(), chars.size());
  token_buffer[lead + chars.size()] = '"';
  token_buffer[lead + chars.size() + 1] = 0;

  if (wide) {
    yylval.ttype = build_wide_string(chars.data(), static_cast<int>(chars.size()));
  } else {
    chars.push_back('\0');
    yylval.ttype = build_string(static_cast<int>(chars.size()), chars.data());
    TREE_TYPE(yylval.ttype) = char_array_type_node;
  }
  return STRING;
}

// ---------------------------------------------------------------------------
// Operators.

// Reads an operator token starting with the character C: the two- and
// three-character operators (comparisons, shifts, ++, &&, compound
// assignments), ->, ->*, the minimum and maximum operators <? and >?
// (pedantic warning) and the digraphs <% <: %> %:.  Sets yylval.code to the
// operator's tree code and leaves its text in token_buffer.  Returns the
// token; a single character is returned as itself.
int scan_operator(int c) {
  yylval.code = operator_code(c);
  token_buffer[0] = static_cast<char>(c);
  token_buffer[1] = 0;
  int c1 = getch();
  token_buffer[1] = static_cast<char>(c1 < 0 ? 0 : c1);
  token_buffer[2] = 0;

  static constexpr operator_tokens tokens = {ARITHCOMPARE, EQCOMPARE, ASSIGN,   PLUSPLUS, MINUSMINUS,
                                             ANDAND,       OROR,      LSHIFT, RSHIFT};
  if (int token = scan_operator_pair(c, c1, tokens, getch, put_back, &yylval.code)) return token;
  if (c1 == '=') return ASSIGN;
  if (c == '-' && c1 == '>') {
    int c2 = getch();
    if (c2 == '*') {
      token_buffer[2] = '*';
      token_buffer[3] = 0;
      return POINTSAT_STAR;
    }
    put_back(c2);
    return POINTSAT;
  } else if ((c == '<' || c == '>') && c1 == '?') {
    yylval.code = c == '<' ? MIN_EXPR : MAX_EXPR;
    int c2 = getch();
    int token = MIN_MAX;
    if (c2 == '=') {
      token_buffer[2] = '=';
      token_buffer[3] = 0;
      token = ASSIGN;
    } else {
      put_back(c2);
    }
    if (pedantic) pedwarn("use of `operator %s' is not standard C++", token_buffer);
    return token;
  } else if (c == '<' && c1 == '%') {
    return '{';
  } else if (c == '<' && c1 == ':') {
    return '[';
  } else if (c == '%' && c1 == '>') {
    return '}';
  } else if (c == '%' && c1 == ':') {
    return '#';
  }
  token_buffer[1] = 0;
  nextchar = c1;
  return c;
}

// '(' with a look at what follows: "()" and "(*)", blanks allowed inside.
int scan_paren() {
  int c = skip_white_space(getch());
  if (c == ')') {
    std::strcpy(token_buffer, "()");
    yylval.ttype = nullptr;
    return LEFT_RIGHT;
  }
  if (c == '*') {
    int c2 = skip_white_space(getch());
    if (c2 == ')') {
      std::strcpy(token_buffer, "(*)");
      yylval.ttype = build1(INDIRECT_REF, nullptr, nullptr);
      return PAREN_STAR_PAREN;
    }
    // "(*" then something else: '(' now, '*' next, then the character.
    put_back(c2);
    nextchar = '*';
    return '(';
  }
  nextchar = c;
  return '(';
}

}  // namespace

// ---------------------------------------------------------------------------
// Characters.

int getch() {
  for (;;) {
    if (putback_char != -1) {
      // The end of a directive line reads as the end of input until the
      // line is done.
      if (linemode && putback_char == '\n') return -1;
      int c = putback_char;
      putback_char = -1;
      return c;
    }
    int c;
    if (input) {
      if (input->offset == input->length) {
        // The end of the saved text reads once as the end of input.
        to_be_restored = input->pending;
        input->offset++;
        return -1;
      }
      if (input->offset > input->length) {
        pop_input();
        continue;
      }
      c = static_cast<unsigned char>(input->text[input->offset++]);
    } else {
      c = std::getc(finput);
      if (c == EOF) c = -1;
    }
    if (linemode && c == '\n') {
      put_back(c);
      return -1;
    }
    return c;
  }
}

void feed_input(char *text, int length, obstack_lib::obstack *owner) {
  saved_text_input *in = free_inputs;
  if (in)
    free_inputs = in->next;
  else
    in = static_cast<saved_text_input *>(xmalloc(sizeof(saved_text_input)));
  while (length > 0 && text[length - 1] == '\0') length--;
  in->text = text;
  in->length = length;
  in->offset = 0;
  in->owner = owner;
  in->filename = input_filename;
  in->lineno = lineno;
  in->pending = save_pending_input();
  in->putback = putback_char;
  putback_char = -1;
  in->next = input;
  input = in;
}

int skip_white_space(int c) {
  for (;;) {
    switch (c) {
      case '\n':
        c = check_newline();
        break;
      case ' ':
      case '\t':
      case '\f':
      case '\v':
      case '\b':
      case '\r':
        do c = getch();
        while (c == ' ' || c == '\t');
        break;
      case '\\':
        c = getch();
        if (c == '\n') {
          lineno++;
        } else {
          error("stray '\\' in program");
        }
        c = getch();
        break;
      default:
        return c;
    }
  }
}

int get_last_nonwhite_on_line() {
  int c;
  if (nextchar >= 0) {
    c = nextchar;
    nextchar = -1;
  } else {
    c = getch();
  }
  while (c == ' ' || c == '\t') c = getch();
  return c;
}

int readescape(int *ignore_ptr) {
  static const escape_reader reader = {getch, put_back, "unknown escape sequence `\\%c'"};
  return read_escape(reader, ignore_ptr);
}

int real_yylex() {
  int c;
  if (nextchar >= 0) {
    c = nextchar;
    nextchar = -1;
  } else {
    c = getch();
  }

  for (;;) {
    if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\b') {
      c = getch();
      continue;
    }
    if (c == '\n' || c == '\r' || c == '\\') {
      c = skip_white_space(c);
      continue;
    }
    break;
  }

  token_buffer[0] = static_cast<char>(c < 0 ? 0 : c);
  token_buffer[1] = 0;

  if (c < 0) {
    token_buffer[0] = 0;
    end_of_file = 1;
    if (input) return END_OF_SAVED_INPUT;
    if (linemode) return END_OF_LINE;
    // The queued template members are compiled at the end of the file only
    // when the parse is back at the top level: a function, class body or
    // template left open by an error ends the input there, with its message,
    // instead of having the members' texts read as part of it.
    if (outside_every_definition() && do_pending_expansions()) return yychar;
    return -1;
  }
  if (c == 0) return 1;

  if (c == 'L') {
    int c1 = getch();
    if (c1 == '\'' || c1 == '"') {
      token_buffer[1] = static_cast<char>(c1);
      token_buffer[2] = 0;
      require_standard_types();
      return c1 == '\'' ? scan_char_constant(1) : scan_string(1);
    }
    put_back(c1);
    return scan_identifier(c);
  }
  if (std::isalpha(c) || c == '_' || (c == '$' && dollars_in_ident)) return scan_identifier(c);

  if (c >= '0' && c <= '9') {
    if ((c == '0' || c == '1') && standard_types_ready()) {
      int c1 = getch();
      if (!is_letter_or_digit(c1) && c1 != '.') {
        nextchar = c1;
        yylval.ttype = c == '0' ? integer_zero_node : integer_one_node;
        return CONSTANT;
      }
      put_back(c1);
    }
    return scan_number(c);
  }

  switch (c) {
    case '.':
      return scan_dot();
    case '\'':
      require_standard_types();
      return scan_char_constant(0);
    case '"':
      require_standard_types(true);
      return scan_string(0);
    case '+': case '-': case '&': case '|': case '<': case '>':
    case '*': case '/': case '%': case '^': case '!': case '=':
      return scan_operator(c);
    case ':': {
      int c1 = getch();
      if (c1 == ':') {
        std::strcpy(token_buffer, "::");
        yylval.itype = 1;
        return SCOPE;
      }
      if (c1 == '>') {
        std::strcpy(token_buffer, ":>");
        return ']';
      }
      nextchar = c1;
      return ':';
    }
    case '(':
      return scan_paren();
    default:
      return c;
  }
}

// ---------------------------------------------------------------------------
// Messages.

void yyerror(const char *message) {
  const char *at_end = nullptr;
  if (end_of_file) at_end = input ? " at end of saved text" : " at end of input";
  report_syntax_error(message, at_end);
}

void yyprint(FILE *file, int token, yystype value) {
  switch (token) {
    case IDENTIFIER:
    case TYPENAME:
    case SCSPEC:
    case TYPESPEC:
    case PTYPENAME:
    case TYPENAME_ELLIPSIS:
    case PRE_PARSED_CLASS_DECL:
    case TYPENAME_DEFN:
    case IDENTIFIER_DEFN:
    case PTYPENAME_DEFN:
      if (value.ttype && TREE_CODE(value.ttype) == IDENTIFIER_NODE)
        std::fprintf(file, " `%s'", IDENTIFIER_POINTER(value.ttype));
      break;
    case AGGR:
      if (value.ttype == class_type_node)
        std::fprintf(file, " `class'");
      else if (value.ttype == record_type_node)
        std::fprintf(file, " `struct'");
      else if (value.ttype == union_type_node)
        std::fprintf(file, " `union'");
      else if (value.ttype == enum_type_node)
        std::fprintf(file, " `enum'");
      else if (value.ttype == signature_type_node)
        std::fprintf(file, " `signature'");
      break;
    default:
      break;
  }
}

void compiler_error(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, ap);
  va_end(ap);
  error("%s (compiler error)", text.c_str());
}

}  // namespace compiler
