// The C lexer's interface: the token stream that the generated parser
// reads, the token text, the keyword table and the scanners of constants and
// directive lines that yylex uses.
#pragma once

#include <array>
#include <cstdio>

#include "compiler/c/common/c_common.h"
#include "compiler/core/coretypes.h"
#include "compiler/core/run_state.h"
#include "c_parse.h"

namespace compiler {

// The token numbers, yylval and the other names of the generated parser.
using namespace c_syntax;

// Reserved-word indexes: the canonical identifier of each is ridpointers[rid].
enum rid {
  RID_UNUSED = 0,
  RID_INT = 1,
  RID_CHAR = 2,
  RID_FLOAT = 3,
  RID_DOUBLE = 4,
  RID_VOID = 5,
  RID_UNSIGNED = 7,
  RID_SHORT = 8,
  RID_LONG = 9,
  RID_AUTO = 10,
  RID_STATIC = 11,
  RID_EXTERN = 12,
  RID_REGISTER = 13,
  RID_TYPEDEF = 14,
  RID_SIGNED = 15,
  RID_CONST = 16,
  RID_VOLATILE = 17,
  RID_INLINE = 18,
  RID_ITERATOR = 20,
  RID_COMPLEX = 21,
  RID_IN = 22,
  RID_OUT = 23,
  RID_INOUT = 24,
  RID_BYCOPY = 25,
  RID_ONEWAY = 26,
  RID_MAX = 28
};

constexpr int WORDLIST_SIZE = 145;
extern std::array<reserved_word, WORDLIST_SIZE> wordlist;
extern tree ridpointers[RID_MAX];

// The input is read one character at a time from finput. The compiler reads
// it from one thread only, so the stream's lock is not taken per character.
inline int read_char() { return getc_unlocked(finput); }
inline void unread_char(int c) { std::ungetc(c, finput); }

// The character classes of the C locale, for the values read_char returns
// (EOF and the bytes 0 to 255).
inline bool is_digit_char(int c) { return static_cast<unsigned>(c) - '0' < 10u; }
inline bool is_alpha_char(int c) { return (static_cast<unsigned>(c) | 32u) - 'a' < 26u; }
inline bool is_alnum_char(int c) { return is_alpha_char(c) || is_digit_char(c); }

extern int nextchar;
extern int end_of_file;
extern tree lastiddecl;

// The next token for the parser, its value in yylval.
int yylex();
// The keyword row of the len bytes at str, or null.
const reserved_word *is_reserved_word(const char *str, int len);
// The first character from c on that is no white space, reading the
// directives at line starts; position_after_white_space skips white space
// from the next character and leaves the one after it unread.
int skip_white_space(int c);
void position_after_white_space();
// Reports a parse error (message, with the token before which it stands, or
// "at end of input"); yyprint writes a token's value for the parser trace.
void yyerror(const char *message);
void yyprint(FILE *file, int token, yystype value);
// The declarator of a pointer to target, with the qualifiers type_quals.
tree make_pointer_declarator(tree type_quals, tree target);
// Resets the lexer between function definitions; nothing to do in C.
void reinit_parse_for_function();
void forget_protocol_qualifiers();

// The scanners of constants, entered by yylex on the first character; each
// returns the token and leaves the node in yylval.
int scan_number(int c);
int scan_char_constant(int wide);
int scan_string(int wide);
int readescape(int *ignore_ptr);

// Directive lines.
int handle_sysv_pragma(FILE *stream, int c);

}  // namespace compiler
