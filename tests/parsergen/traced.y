// Named action points, a banner at the start of the trace and no stack
// listing after reductions.
%{
namespace traced {
int traced_lex();
void traced_error(const char *message);
extern int marks;
}
%}
%namespace traced
%name traced_parse
%lex traced_lex
%error traced_error
%debug traced_debug
%midrule step
%trace_start "Starting parse"
%quiet_reductions
%token A B
%%
top: A { marks++; } B { marks += 10; } A
   ;
%%
int marks;
