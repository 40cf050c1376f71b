// The C lexer: blank space, keywords, identifiers and type names, and the
// operators; numbers, character constants and strings are scanned in
// c_constants.cc and directive lines in c_directives.cc.
#include "compiler/c/c_lex.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"

namespace compiler {

// Turns the characters of finput into parser tokens. yylex wraps read_token, which skips blanks
// and picks a scanner by the first character; the token's code is returned, its value left in
// yylval and its text in token_buffer. A word is tried against the keyword table first and then
// against the declarations in scope, so one spelling can give different tokens at different
// points. A look-ahead character waits either in nextchar, where -1 means none, or pushed back on
// finput, and nextchar is taken first. init_lex has to run before the first token, because it
// sizes the identifier records and fills ridpointers and wordlist.
int nextchar = -1;
int end_of_file;
tree lastiddecl;
tree ridpointers[RID_MAX];
std::array<reserved_word, WORDLIST_SIZE> wordlist;

namespace {

// The C identifier record: the core's identifier followed by the global,
// local, label, implicit-declaration, error-locus and limbo bindings.
constexpr int C_IDENTIFIER_SIZE =
    static_cast<int>(TREE_IDENTIFIER_SIZE + C_IDENTIFIER_SLOTS * sizeof(tree));

// Spellings that share a rid yield the same identifier node: `const', `__const' and `__const__'
// all give ridpointers[RID_CONST]. A rid of 0 means that the token code alone tells the word. The
// underscored spellings have rows of their own, so they keep working when init_lex disables the
// plain ones.
constexpr reserved_word keywords[] = {
    {"auto", SCSPEC, RID_AUTO},
    {"static", SCSPEC, RID_STATIC},
    {"extern", SCSPEC, RID_EXTERN},
    {"register", SCSPEC, RID_REGISTER},
    {"typedef", SCSPEC, RID_TYPEDEF},
    {"inline", SCSPEC, RID_INLINE},
    {"__inline", SCSPEC, RID_INLINE},
    {"__inline__", SCSPEC, RID_INLINE},
    {"__iterator", SCSPEC, RID_ITERATOR},
    {"__iterator__", SCSPEC, RID_ITERATOR},
    {"int", TYPESPEC, RID_INT},
    {"char", TYPESPEC, RID_CHAR},
    {"float", TYPESPEC, RID_FLOAT},
    {"double", TYPESPEC, RID_DOUBLE},
    {"void", TYPESPEC, RID_VOID},
    {"unsigned", TYPESPEC, RID_UNSIGNED},
    {"short", TYPESPEC, RID_SHORT},
    {"long", TYPESPEC, RID_LONG},
    {"signed", TYPESPEC, RID_SIGNED},
    {"__signed", TYPESPEC, RID_SIGNED},
    {"__signed__", TYPESPEC, RID_SIGNED},
    {"__complex", TYPESPEC, RID_COMPLEX},
    {"__complex__", TYPESPEC, RID_COMPLEX},
    {"const", TYPE_QUAL, RID_CONST},
    {"__const", TYPE_QUAL, RID_CONST},
    {"__const__", TYPE_QUAL, RID_CONST},
    {"volatile", TYPE_QUAL, RID_VOLATILE},
    {"__volatile", TYPE_QUAL, RID_VOLATILE},
    {"__volatile__", TYPE_QUAL, RID_VOLATILE},
    {"asm", ASM_KEYWORD, 0},
    {"__asm", ASM_KEYWORD, 0},
    {"__asm__", ASM_KEYWORD, 0},
    {"typeof", TYPEOF, 0},
    {"__typeof", TYPEOF, 0},
    {"__typeof__", TYPEOF, 0},
    {"__alignof", ALIGNOF, 0},
    {"__alignof__", ALIGNOF, 0},
    {"__attribute", ATTRIBUTE, 0},
    {"__attribute__", ATTRIBUTE, 0},
    {"__extension__", EXTENSION, 0},
    {"__label__", LABEL, 0},
    {"__real", REALPART, 0},
    {"__real__", REALPART, 0},
    {"__imag", IMAGPART, 0},
    {"__imag__", IMAGPART, 0},
    {"sizeof", SIZEOF, 0},
    {"enum", ENUM, 0},
    {"struct", STRUCT, 0},
    {"union", UNION, 0},
    {"if", IF, 0},
    {"else", ELSE, 0},
    {"while", WHILE, 0},
    {"do", DO, 0},
    {"for", FOR, 0},
    {"switch", SWITCH, 0},
    {"case", CASE, 0},
    {"default", DEFAULT, 0},
    {"break", BREAK, 0},
    {"continue", CONTINUE, 0},
    {"return", c_syntax::RETURN, 0},
    {"goto", GOTO, 0},
    // The protocol qualifiers, emptied at once by forget_protocol_qualifiers.
    {"in", TYPE_QUAL, RID_IN},
    {"out", TYPE_QUAL, RID_OUT},
    {"inout", TYPE_QUAL, RID_INOUT},
    {"bycopy", TYPE_QUAL, RID_BYCOPY},
    {"oneway", TYPE_QUAL, RID_ONEWAY},
};

constexpr int MIN_WORD_LENGTH = 2;
constexpr int MAX_WORD_LENGTH = 20;

// The association values of the keyword hash, by character code.
struct asso_table {
  // The default of 145 equals WORDLIST_SIZE, so a word with an unlisted character in a hashed
  // position gets a hash past the last slot, 144: the `j' of `jump' alone adds 145. Letters and
  // numbers pair up by position, so both lists must keep the same length.
  unsigned char values[128];
  constexpr asso_table() : values() {
    for (unsigned char &v : values) v = 145;
    const char *letters = "_abcdefghiklmnoprstuvwxyz";
    const unsigned char numbers[] = {1,  46, 8,  15, 61, 6, 36, 48, 3,  5,  18, 63, 25,
                                     29, 76, 1,  13, 2,  1, 51, 37, 9,  9,  1,  3};
    for (int i = 0; letters[i]; i++) values[static_cast<unsigned char>(letters[i])] = numbers[i];
  }
};
constexpr asso_table asso_values;

// The mask keeps bytes from 128 up inside the table: 0xE9 reads the entry of 0x69, `i'.
constexpr unsigned asso(char c) { return asso_values.values[static_cast<unsigned char>(c) & 127]; }

// Adds the length and the values of the first, third and last characters: `int' gives 3 + 1 + 1 +
// 5 = 10. A two-letter word has no third character, so `if' gives 2 + 36 + 5 = 43. LEN must be at
// least 1, or str[len - 1] lies before the word.
constexpr int keyword_hash(const char *str, int len) {
  unsigned h = static_cast<unsigned>(len);
  if (len >= 3) h += asso(str[2]);
  return static_cast<int>(h + asso(str[len - 1]) + asso(str[0]));
}
// Places the keywords at compile time with the same hash, so a table that place_keywords rejects
// stops the build; init_lex can therefore ignore the result of its own call.
static_assert([] {
  std::array<reserved_word, WORDLIST_SIZE> slots{};
  return place_keywords(slots, keywords, keyword_hash);
}());

bool is_ident_char(int c) {
  return is_alnum_char(c) || c == '_' || (c == '$' && dollars_in_ident);
}

// C is the first character, already read; the caller has ruled out a digit, which is_ident_char
// would accept.
int scan_identifier(int c) {
  char *p = token_buffer;
  while (is_ident_char(c)) {
    // The buffer may be replaced when it grows, so p must be taken from the result. p can reach
    // token_buffer + maxtoken after the last store, and the terminating zero then goes into that
    // position.
    if (p >= token_buffer + maxtoken) p = extend_token_buffer(p);
    *p++ = static_cast<char>(c);
    c = read_char();
  }
  *p = 0;
  // The character that ended the word belongs to the next token. An EOF stored here equals the
  // empty mark -1, so the next call simply reads the stream again.
  nextchar = c;

  int value = IDENTIFIER;
  yylval.ttype = nullptr;
  int len = static_cast<int>(p - token_buffer);
  if (const reserved_word *w = is_reserved_word(token_buffer, len)) {
    if (w->rid) yylval.ttype = ridpointers[w->rid];
    value = w->token;
    // The leading underscore exempts a spelling: under pedantic `asm' draws the warning and
    // `__asm__' does not.
    if (pedantic && (value == ASM_KEYWORD || value == TYPEOF || w->rid == RID_INLINE) &&
        token_buffer[0] != '_')
      pedwarn("ANSI does not permit the keyword `%s'", token_buffer);
  }

  if (value == IDENTIFIER) {
    yylval.ttype = get_identifier(token_buffer);
    // A typedef name must reach the grammar as TYPENAME, which only the current bindings can tell:
    // T is a TYPENAME after `typedef int T;', but an IDENTIFIER where the lookup finds a variable
    // T. Keywords leave lastiddecl as it was.
    lastiddecl = lookup_name(yylval.ttype);
    if (lastiddecl && TREE_CODE(lastiddecl) == TYPE_DECL) {
      value = TYPENAME;
    } else if (lastiddecl && TREE_CODE(lastiddecl) == VAR_DECL && DECL_IGNORED_P(lastiddecl) &&
               TREE_READONLY(lastiddecl) && DECL_INITIAL(lastiddecl) &&
               TREE_CODE(DECL_INITIAL(lastiddecl)) == STRING_CST) {
      // The hidden array of a function's name reads as a string literal.
      tree string = DECL_INITIAL(lastiddecl);
      yylval.ttype = build_string(TREE_STRING_LENGTH(string), TREE_STRING_POINTER(string));
      value = STRING;
    }
  }
  return value;
}

// Expects C in token_buffer[0] already. It reads one character ahead, tries the two-character
// operators first and pushes the look-ahead back if none fits.
int scan_operator(int c) {
  // Characters without an operator code leave the last token's code.
  const bool has_code = operator_code(c) != ERROR_MARK;
  if (has_code) yylval.code = operator_code(c);

  int c1 = read_char();
  token_buffer[1] = static_cast<char>(c1);
  token_buffer[2] = 0;

  static constexpr operator_tokens tokens = {ARITHCOMPARE, EQCOMPARE, ASSIGN,   PLUSPLUS, MINUSMINUS,
                                             ANDAND,       OROR,      LSHIFT, RSHIFT};
  if (int token = scan_operator_pair(c, c1, tokens, read_char, unread_char, &yylval.code)) return token;
  // What scan_operator_pair left over and ends in `=' is a compound assignment, and yylval.code,
  // set above, tells the parser which operator. Without a code the `=' is pushed back below as a
  // token of its own.
  if (c1 == '=') {
    if (has_code) return ASSIGN;
  } else if (c != c1) {
    if (c == '-' && c1 == '>') return POINTSAT;
    // The digraphs return the code of the bracket or brace they stand for, so the grammar needs no
    // rules for them; token_buffer keeps the spelling used.
    if (c == '<' && c1 == ':') return '[';
    if (c == ':' && c1 == '>') return ']';
    if (c == '<' && c1 == '%') return '{';
    if (c == '%' && c1 == '>') return '}';
  }

  // Pushing back EOF has no effect, so an operator at the very end of the input needs no test.
  unread_char(c1);
  token_buffer[1] = 0;
  if (c == '<' || c == '>') return ARITHCOMPARE;
  return c;
}

}  // namespace

const reserved_word *is_reserved_word(const char *str, int len) {
  return find_keyword(wordlist, str, len, MIN_WORD_LENGTH, MAX_WORD_LENGTH, keyword_hash);
}

// Makes the protocol words ordinary identifiers. The range test relies on RID_IN to RID_ONEWAY
// being consecutive, 22 to 26, with no other word's index between them.
void forget_protocol_qualifiers() {
  for (reserved_word &w : wordlist)
    if (w.rid >= RID_IN && w.rid <= RID_ONEWAY) w.name = "";
}

void init_lex() {
  // Comes before the get_identifier calls below, since identifiers must be created with room for
  // the C bindings.
  set_identifier_size(C_IDENTIFIER_SIZE);
  lineno = 0;
  init_token_buffer();
  nextchar = -1;
  end_of_file = 0;
  lastiddecl = nullptr;

  // Indexed by rid, so the order must follow the enum; null marks unused numbers and the protocol
  // qualifiers. `__complex__' is a keyword, yet its canonical identifier is `complex'.
  static const char *const canonical[RID_MAX] = {
      nullptr,  "int",    "char",   "float",    "double",  "void",   nullptr,
      "unsigned", "short", "long",  "auto",     "static",  "extern", "register",
      "typedef", "signed", "const", "volatile", "inline",  nullptr,  "iterator",
      "complex", nullptr,  nullptr, nullptr,    nullptr,   nullptr,  nullptr};
  for (int i = 0; i < RID_MAX; i++)
    ridpointers[i] = canonical[i] ? get_identifier(canonical[i]) : nullptr;

  place_keywords(wordlist, keywords, keyword_hash);
  if (flag_traditional)
    for (const char *w : {"const", "volatile", "typeof", "signed", "inline"}) disable_keyword(wordlist, w);
  if (flag_no_asm)
    for (const char *w : {"asm", "typeof", "inline"}) disable_keyword(wordlist, w);
  // Has to follow place_keywords, which fills in these rows too.
  forget_protocol_qualifiers();
}

void reinit_parse_for_function() {}

void set_yydebug(int value) { c_syntax::yydebug = value; }

tree make_pointer_declarator(tree type_quals, tree target) {
  // The qualifiers travel in the node's type slot, as a declarator has no type yet.
  tree result = build1(INDIRECT_REF, type_quals, target);
  return result;
}

int skip_white_space(int c) {
  static int newline_warning = 0;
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
        c = read_char();
        break;
      case '\r':
        if (!newline_warning && pedantic) {
          warning("carriage return in source file");
          warning("(we only warn about the first carriage return)");
          newline_warning = 1;
        }
        c = read_char();
        break;
      case '\\':
        // A backslash before a newline joins the lines. The line is counted here and check_newline
        // is not called, so a `#' that starts the continued line is not read as a directive.
        c = read_char();
        if (c == '\n')
          lineno++;
        else
          error("stray '\\' in program");
        c = read_char();
        break;
      default:
        return c;
    }
  }
}

void position_after_white_space() {
  int c;
  // Empties nextchar first to keep the characters in order; afterwards the next character is on
  // finput itself, where code that bypasses nextchar finds it.
  if (nextchar != -1) {
    c = nextchar;
    nextchar = -1;
  } else {
    c = read_char();
  }
  unread_char(skip_white_space(c));
}

namespace {

// The integer constant read last, as yyprint shows it. A trace of the
// look-ahead token may come after the storage of its tree was freed (a
// constant that follows a file-scope initialiser, which frees the
// temporary nodes when the declaration ends), so the trace prints this
// copy rather than read the tree again.
struct {
  // Compared by address only and never followed, as the node may be gone.
  tree node;
  bool integer;
  unsigned high, low;
} last_constant;

int read_token();

}  // namespace

int yylex() {
  int token = read_token();
  if (token == CONSTANT) {
    tree t = yylval.ttype;
    // The node is still live at this point, so its words can be copied; for a constant that is no
    // integer only the address and the false flag are kept.
    last_constant.node = t;
    last_constant.integer = t && TREE_CODE(t) == INTEGER_CST;
    if (last_constant.integer) {
      last_constant.high = static_cast<unsigned>(TREE_INT_CST_HIGH(t));
      last_constant.low = static_cast<unsigned>(TREE_INT_CST_LOW(t));
    }
  }
  return token;
}

namespace {

// Reads the next token after white space and comments (a pushed-back
// character first): end of input (returns -1 and sets end_of_file), a
// character or string constant (wide after L), an identifier or keyword, a
// number, an operator, or any other character as itself.  Leaves its text
// in token_buffer and its value in yylval.  Returns the token's code.
int read_token() {
  int c;
  if (nextchar >= 0) {
    c = nextchar;
    nextchar = -1;
  } else {
    c = read_char();
  }
  yylval.ttype = nullptr;

  for (;;) {
    if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\b') {
      c = read_char();
      continue;
    }
    // skip_white_space also passes any blanks that follow, so one call is enough and the loop
    // ends.
    if (c == '\r' || c == '\n' || c == '/' || c == '\\') c = skip_white_space(c);
    break;
  }

  token_buffer[0] = static_cast<char>(c);
  token_buffer[1] = 0;

  switch (c) {
    case EOF:
      end_of_file = 1;
      token_buffer[0] = 0;
      return -1;
    case 0:
      // A zero byte in the source must not return 0, which the parser would take for the end of
      // the input.
      return 1;
    case 'L': {
      int c1 = read_char();
      if (c1 == '\'') return scan_char_constant(1);
      if (c1 == '"') return scan_string(1);
      // `L' was only the start of a name such as `Lx'; the second character goes back so that
      // scan_identifier reads it in turn.
      unread_char(c1);
      return scan_identifier(c);
    }
    case '$':
      if (dollars_in_ident) return scan_identifier(c);
      return '$';
    case '\'':
      return scan_char_constant(0);
    case '"':
      return scan_string(0);
    case '!': case '%': case '&': case '*': case '+': case '-': case '/': case ':':
    case '<': case '=': case '>': case '^': case '|':
      return scan_operator(c);
    default:
      break;
  }
  if (is_alpha_char(c) || c == '_') return scan_identifier(c);
  // A `.' goes to scan_number even when no digit follows, so member access enters there and not in
  // scan_operator.
  if (is_digit_char(c) || c == '.') return scan_number(c);
  return c;
}

}  // namespace

void yyerror(const char *message) {
  report_syntax_error(message, end_of_file ? " at end of input" : nullptr);
}

void yyprint(FILE *file, int token, yystype value) {
  tree t = value.ttype;
  switch (token) {
    case IDENTIFIER:
    case TYPENAME:
      if (t && IDENTIFIER_POINTER(t)) std::fprintf(file, " `%s'", IDENTIFIER_POINTER(t));
      break;
    case CONSTANT:
      if (t && t == last_constant.node) {
        // The low word is padded to eight digits so that it lines up under the high one: high 1
        // and low 2 print as 0x100000002.
        if (last_constant.integer) std::fprintf(file, " 0x%x%08x", last_constant.high, last_constant.low);
      } else if (t && TREE_CODE(t) == INTEGER_CST) {
        std::fprintf(file, " 0x%x%08x", static_cast<unsigned>(TREE_INT_CST_HIGH(t)),
                     static_cast<unsigned>(TREE_INT_CST_LOW(t)));
      }
      break;
    default:
      break;
  }
}

}  // namespace compiler
