// A calculator exercising precedences, embedded actions, error recovery and
// the look-ahead discipline of the generated engine.
%{
#include <string>
#include <vector>

namespace calc {
int calc_lex();
void calc_error(const char *message);
void calc_print(FILE *f, int token, yystype value);
extern std::vector<int> results;
extern int marker_depth;
extern int tokens_read;
extern std::vector<int> reads_at_line;
}
%}
%namespace calc
%name calc_parse
%lex calc_lex
%error calc_error
%debug calc_debug
%print calc_print
%union {
  int number;
  const char *text;
}
%token <number> NUM
%token LINES DEEP
%right '='
%nonassoc '<'
%left '+' '-'
%left '*' '/'
%right '^'
%left UMINUS
%type <number> exp
%start input
%%
input: LINES lines
     | DEEP deep
     ;
lines: /* empty */
     | lines line
     ;
line: exp ';'              { results.push_back($1); reads_at_line.push_back(tokens_read); }
    | error ';'            { results.push_back(-999); yyerrok; }
    | '{' { $<number>$ = marker_depth++; } lines '}' { results.push_back(100 + $<number>2); }
    ;
exp: NUM
   | exp '+' exp           { $$ = $1 + $3; }
   | exp '-' exp           { $$ = $1 - $3; }
   | exp '*' exp           { $$ = $1 * $3; }
   | exp '/' exp           { if ($3 == 0) { calc_error("division by zero"); YYERROR; } $$ = $1 / $3; }
   | exp '^' exp           { int r = 1; for (int i = 0; i < $3; i++) r *= $1; $$ = r; }
   | exp '<' exp           { $$ = $1 < $3; }
   | '-' exp %prec UMINUS  { $$ = -$2; }
   | '(' exp ')'           { $$ = $2; }
   ;
deep: NUM
    | '(' deep ')'
    ;
%%
std::vector<int> results;
std::vector<int> reads_at_line;
int marker_depth;
