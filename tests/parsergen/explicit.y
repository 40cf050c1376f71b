// A state that shifts the error token keeps its reductions explicit: an
// unexpected token there is an error before the empty rule's action runs.
%{
#include <string>

namespace explicit_errors {
int explicit_lex();
void explicit_error(const char *message);
extern std::string trace;
}
%}
%namespace explicit_errors
%name explicit_parse
%lex explicit_lex
%error explicit_error
%error_states_explicit
%token X Y
%%
list: /* empty */
    | list item
    ;
item: X opt ';'   { trace += "i"; }
    | X error ';' { trace += "e"; }
    ;
opt: /* empty */  { trace += "o"; }
   ;
%%
std::string trace;
