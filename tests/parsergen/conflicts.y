// Unresolved conflicts: the dangling else (a shift/reduce conflict, which
// shifts) and a reduce/reduce conflict (the rule written first wins).
%{
#include <string>

namespace conflicts {
int conflicts_lex();
void conflicts_error(const char *message);
extern std::string trace;
}
%}
%namespace conflicts
%name conflicts_parse
%lex conflicts_lex
%error conflicts_error
%expect 2
%token IF ELSE X Y
%%
top: stmt
   | Y first
   ;
stmt: IF stmt            { trace += "i"; }
    | IF stmt ELSE stmt  { trace += "e"; }
    | X                  { trace += "x"; }
    ;
first: X                 { trace += "1"; }
     | second
     ;
second: X                { trace += "2"; }
      ;
%%
std::string trace;
