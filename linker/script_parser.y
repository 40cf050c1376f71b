// The linker-script grammar: ordinary scripts, MRI-style scripts and the
// text of --defsym options. The parser has no error recovery; the first
// syntax error ends the link.
%{
#include <cstring>

#include "linker/script.h"

namespace linker {
namespace {
// The section type written before ':' (0 when none), the file name of the
// section selector being read, and the memory region being described.
int current_section_type;
const char *current_selector_file;
memory_region *current_region;
}  // namespace
}  // namespace linker
%}
%namespace linker
%name script_parse
%lex script_scan
%error script_parse_error
%debug script_parse_debug
%include "linker/script_value.h"
%value script_value
%expect 0

%token INT NAME LNAME
%right <token> PLUSEQ MINUSEQ MULTEQ DIVEQ '=' LSHIFTEQ RSHIFTEQ ANDEQ OREQ
%right <token> '?' ':'
%left <token> OROR
%left <token> ANDAND
%left <token> '|'
%left <token> '^'
%left <token> '&'
%left <token> EQ NE
%left <token> '<' '>' LE GE
%left <token> LSHIFT RSHIFT
%left <token> '+' '-'
%left <token> '*' '/' '%'
%right UNARY
%token END
%left <token> '('
%token <token> ALIGN_K BLOCK BIND QUAD LONG SHORT BYTE
%token SECTIONS PHDRS
%token '{' '}'
%token SIZEOF_HEADERS OUTPUT_FORMAT FORCE_COMMON_ALLOCATION OUTPUT_ARCH
%token INCLUDE
%token MEMORY DEFSYMEND
%token NOLOAD DSECT COPY INFO OVERLAY
%token NAME LNAME DEFINED TARGET_K SEARCH_DIR MAP ENTRY
%token <integer> NEXT
%token SIZEOF ADDR
%token STARTUP HLL SYSLIB FLOAT NOFLOAT
%token ORIGIN FILL
%token LENGTH CREATE_OBJECT_SYMBOLS INPUT GROUP OUTPUT CONSTRUCTORS
%token ALIGNMOD AT PROVIDE
%type <token> assign_op
%type <etree> exp opt_exp_with_type mustbe_exp opt_at phdr_type phdr_val
%type <name> memspec_opt filename
%type <integer> fill_opt
%type <phdr> phdr_qualifiers
%token CHIP LIST SECT ABSOLUTE LOAD NEWLINE ENDWORD ORDER NAMEWORD
%token FORMAT PUBLIC BASE ALIAS TRUNCATE
%token CASE EXTERN START
%token INPUT_SCRIPT INPUT_MRI_SCRIPT INPUT_DEFSYM
%token REL
%token ';' ',' '!' '~' '[' ']' '>'

%start file
%%

file:
    INPUT_SCRIPT script_file
  | INPUT_MRI_SCRIPT mri_script_file
  | INPUT_DEFSYM defsym_expr
  ;

filename:
    NAME                              { $$ = $1.name; }
  ;

defsym_expr:
    { scanner_push_defsym(); }
    NAME '=' exp
    {
      scanner_pop_mode();
      add_assignment_statement(expr_new_assign('=', $2.name, $4));
    }
  ;

/* MRI-style scripts. */
mri_script_file:
    {
      scanner_push_mri();
      mri_context_push("MRI style script");
    }
    mri_script_lines
    {
      scanner_pop_mode();
      mri_build_statements();
      mri_context_pop();
    }
  ;

mri_script_lines:
    mri_script_lines mri_script_command NEWLINE
  | /* empty */
  ;

mri_script_command:
    CHIP exp
  | CHIP exp ',' exp
  | NAME                              { error_message("%P%F: unrecognised keyword in MRI style script '%s'\n", $1.name); }
  | LIST                              { map_file_name = "-"; }
  | ORDER ordernamelist
  | ENDWORD
  | PUBLIC NAME '=' exp               { mri_public($2.name, $4); }
  | PUBLIC NAME ',' exp               { mri_public($2.name, $4); }
  | PUBLIC NAME exp                   { mri_public($2.name, $3); }
  | FORMAT NAME                       { mri_set_format($2.name); }
  | SECT NAME ',' exp                 { mri_sect($2.name, $4); }
  | SECT NAME exp                     { mri_sect($2.name, $3); }
  | SECT NAME '=' exp                 { mri_sect($2.name, $4); }
  | ALIGN_K NAME '=' exp              { mri_align($2.name, $4); }
  | ALIGN_K NAME ',' exp              { mri_align($2.name, $4); }
  | ALIGNMOD NAME '=' exp             { mri_alignmod($2.name, $4); }
  | ALIGNMOD NAME ',' exp             { mri_alignmod($2.name, $4); }
  | ABSOLUTE mri_abs_name_list
  | LOAD mri_load_name_list
  | NAMEWORD NAME                     { mri_name($2.name); }
  | ALIAS NAME ',' NAME               { mri_alias($2.name, $4.name, 0); }
  | ALIAS NAME ',' INT                { mri_alias($2.name, nullptr, static_cast<int>($4.integer)); }
  | BASE exp                          { mri_base($2); }
  | TRUNCATE INT                      { mri_truncate($2.integer); }
  | CASE casesymlist
  | EXTERN extern_name_list
  | INCLUDE filename                  { open_script_file($2); }
    mri_script_lines END
  | START NAME                        { set_entry_symbol($2.name, false); }
  | /* empty */
  ;

ordernamelist:
    ordernamelist ',' NAME            { mri_order($3.name); }
  | ordernamelist NAME                { mri_order($2.name); }
  | /* empty */
  ;

mri_load_name_list:
    NAME                              { mri_load($1.name); }
  | mri_load_name_list ',' NAME       { mri_load($3.name); }
  ;

mri_abs_name_list:
    NAME                              { mri_only_load($1.name); }
  | mri_abs_name_list ',' NAME        { mri_only_load($3.name); }
  ;

casesymlist:
    /* empty */
  | NAME
  | casesymlist ',' NAME
  ;

extern_name_list:
    NAME                              { add_forced_undefined($1.name); }
  | extern_name_list ',' NAME         { add_forced_undefined($3.name); }
  ;

/* Ordinary scripts. */
script_file:
    { scanner_push_script(); }
    ifile_list
    { scanner_pop_mode(); }
  ;

ifile_list:
    ifile_list ifile_p1
  | /* empty */
  ;

ifile_p1:
    memory
  | sections
  | phdrs
  | STARTUP '(' filename ')'          { set_startup_file($3); }
  | HLL '(' high_level_library ')'
  | SYSLIB '(' low_level_library ')'
  | FLOAT                             { set_float_mode(true); }
  | NOFLOAT                           { set_float_mode(false); }
  | statement_anywhere
  | ';'
  | TARGET_K '(' NAME ')'             { add_target_statement($3.name); }
  | SEARCH_DIR '(' filename ')'       { add_search_dir($3, false); }
  | OUTPUT '(' filename ')'           { set_output_name($3, true); }
  | OUTPUT_FORMAT '(' NAME ')'        { set_output_format($3.name, nullptr, nullptr, true); }
  | OUTPUT_FORMAT '(' NAME ',' NAME ',' NAME ')'
                                      { set_output_format($3.name, $5.name, $7.name, true); }
  | OUTPUT_ARCH '(' NAME ')'          { set_output_architecture($3.name); }
  | FORCE_COMMON_ALLOCATION           { force_common_allocation = true; }
  | INPUT '(' input_list ')'
  | GROUP                             { begin_group(); }
    '(' input_list ')'                { end_group(); }
  | MAP '(' filename ')'              { add_map_letters($3); }
  | INCLUDE filename                  { open_script_file($2); }
    ifile_list END
  ;

input_list:
    NAME                              { add_input_file($1.name, INPUT_SEARCH_FILE, nullptr); }
  | input_list ',' NAME               { add_input_file($3.name, INPUT_SEARCH_FILE, nullptr); }
  | input_list NAME                   { add_input_file($2.name, INPUT_SEARCH_FILE, nullptr); }
  | LNAME                             { add_input_file($1.name, INPUT_LIBRARY, nullptr); }
  | input_list ',' LNAME              { add_input_file($3.name, INPUT_LIBRARY, nullptr); }
  | input_list LNAME                  { add_input_file($2.name, INPUT_LIBRARY, nullptr); }
  ;

sections:
    SECTIONS '{' sec_or_group_p1 '}'
  ;

sec_or_group_p1:
    sec_or_group_p1 section
  | sec_or_group_p1 statement_anywhere
  | /* empty */
  ;

statement_anywhere:
    ENTRY '(' NAME ')'                { set_entry_symbol($3.name, false); }
  | assignment end
  ;

file_NAME_list:
    NAME                              { add_section_selector($1.name, current_selector_file); }
  | file_NAME_list opt_comma NAME     { add_section_selector($3.name, current_selector_file); }
  ;

input_section_spec:
    NAME                              { add_section_selector(nullptr, $1.name); }
  | '['                               { current_selector_file = nullptr; }
    file_NAME_list ']'
  | NAME                              { current_selector_file = $1.name; }
    '(' file_NAME_list ')'
  | '*'                               { current_selector_file = nullptr; }
    '(' file_NAME_list ')'
  ;

statement:
    statement assignment end
  | statement CREATE_OBJECT_SYMBOLS   { add_bare_statement(STATEMENT_CREATE_OBJECT_SYMBOLS); }
  | statement ';'
  | statement CONSTRUCTORS            { add_bare_statement(STATEMENT_CONSTRUCTORS); }
  | statement input_section_spec
  | statement length '(' exp ')'      { add_data_statement($2.token, $4); }
  | statement FILL '(' exp ')'        { add_fill_statement(expr_fill_value($4, 0, "fill value", PHASE_PARSE)); }
  | /* empty */
  ;

length:
    QUAD                              { $$.token = $1; }
  | LONG                              { $$.token = $1; }
  | SHORT                             { $$.token = $1; }
  | BYTE                              { $$.token = $1; }
  ;

assign_op:
    PLUSEQ                            { $$ = '+'; }
  | MINUSEQ                           { $$ = '-'; }
  | MULTEQ                            { $$ = '*'; }
  | DIVEQ                             { $$ = '/'; }
  | LSHIFTEQ                          { $$ = LSHIFT; }
  | RSHIFTEQ                          { $$ = RSHIFT; }
  | ANDEQ                             { $$ = '&'; }
  | OREQ                              { $$ = '|'; }
  ;

end:
    ';'
  | ','
  ;

assignment:
    NAME '=' mustbe_exp               { add_assignment_statement(expr_new_assign('=', $1.name, $3)); }
  | NAME assign_op mustbe_exp
    {
      add_assignment_statement(
          expr_new_assign('=', $1.name, expr_new_binary($2, expr_new_name(NAME, $1.name), $3)));
    }
  | PROVIDE '(' NAME '=' mustbe_exp ')'
                                      { add_assignment_statement(expr_new_provide($3.name, $5)); }
  ;

opt_comma:
    ','
  | /* empty */
  ;

memory:
    MEMORY '{' memory_spec memory_spec_list '}'
  ;

memory_spec_list:
    memory_spec_list memory_spec
  | memory_spec_list ',' memory_spec
  | /* empty */
  ;

memory_spec:
    NAME                              { current_region = find_or_make_region($1.name); }
    attributes_opt ':' origin_spec opt_comma length_spec
  ;

origin_spec:
    ORIGIN '=' mustbe_exp
    {
      current_region->current = current_region->origin =
          expr_int_value($3, 0, "origin", PHASE_PARSE);
    }
  ;

length_spec:
    LENGTH '=' mustbe_exp             { current_region->length = expr_int_value($3, ~0u, "length", PHASE_PARSE); }
  ;

attributes_opt:
    '(' NAME ')'                      { parse_region_attributes($2.name); }
  | /* empty */
  ;

high_level_library:
    high_level_library_NAME_list
  | /* empty */                       { emulation_hook_hll(nullptr); }
  ;

high_level_library_NAME_list:
    high_level_library_NAME_list opt_comma filename
                                      { emulation_hook_hll($3); }
  | filename                          { emulation_hook_hll($1); }
  ;

low_level_library:
    low_level_library_NAME_list
  ;

low_level_library_NAME_list:
    low_level_library_NAME_list opt_comma filename
                                      { emulation_hook_syslib($3); }
  | /* empty */
  ;

mustbe_exp:
    { scanner_push_expression(); }
    exp
    {
      scanner_pop_mode();
      $$ = $2;
    }
  ;

exp:
    '-' exp %prec UNARY               { $$ = expr_new_unary('-', $2); }
  | '(' exp ')'                       { $$ = $2; }
  | NEXT '(' exp ')' %prec UNARY      { $$ = expr_new_unary(NEXT, $3); }
  | '!' exp %prec UNARY               { $$ = expr_new_unary('!', $2); }
  | '+' exp %prec UNARY               { $$ = $2; }
  | '~' exp %prec UNARY               { $$ = expr_new_unary('~', $2); }
  | exp '*' exp                       { $$ = expr_new_binary('*', $1, $3); }
  | exp '/' exp                       { $$ = expr_new_binary('/', $1, $3); }
  | exp '%' exp                       { $$ = expr_new_binary('%', $1, $3); }
  | exp '+' exp                       { $$ = expr_new_binary('+', $1, $3); }
  | exp '-' exp                       { $$ = expr_new_binary('-', $1, $3); }
  | exp LSHIFT exp                    { $$ = expr_new_binary(LSHIFT, $1, $3); }
  | exp RSHIFT exp                    { $$ = expr_new_binary(RSHIFT, $1, $3); }
  | exp EQ exp                        { $$ = expr_new_binary(EQ, $1, $3); }
  | exp NE exp                        { $$ = expr_new_binary(NE, $1, $3); }
  | exp LE exp                        { $$ = expr_new_binary(LE, $1, $3); }
  | exp GE exp                        { $$ = expr_new_binary(GE, $1, $3); }
  | exp '<' exp                       { $$ = expr_new_binary('<', $1, $3); }
  | exp '>' exp                       { $$ = expr_new_binary('>', $1, $3); }
  | exp '&' exp                       { $$ = expr_new_binary('&', $1, $3); }
  | exp '^' exp                       { $$ = expr_new_binary('^', $1, $3); }
  | exp '|' exp                       { $$ = expr_new_binary('|', $1, $3); }
  | exp '?' exp ':' exp               { $$ = expr_new_ternary('?', $1, $3, $5); }
  | exp ANDAND exp                    { $$ = expr_new_binary(ANDAND, $1, $3); }
  | exp OROR exp                      { $$ = expr_new_binary(OROR, $1, $3); }
  | DEFINED '(' NAME ')'              { $$ = expr_new_name(DEFINED, $3.name); }
  | INT                               { $$ = expr_new_int($1.integer); }
  | SIZEOF_HEADERS                    { $$ = expr_new_name(SIZEOF_HEADERS, nullptr); }
  | SIZEOF '(' NAME ')'               { $$ = expr_new_name(SIZEOF, $3.name); }
  | ADDR '(' NAME ')'                 { $$ = expr_new_name(ADDR, $3.name); }
  | ABSOLUTE '(' exp ')'              { $$ = expr_new_unary(ABSOLUTE, $3); }
  | ALIGN_K '(' exp ')'               { $$ = expr_new_unary(ALIGN_K, $3); }
  | BLOCK '(' exp ')'                 { $$ = expr_new_unary(ALIGN_K, $3); }
  | NAME                              { $$ = expr_new_name(NAME, $1.name); }
  ;

opt_at:
    AT '(' exp ')'                    { $$ = $3; }
  | /* empty */                       { $$ = nullptr; }
  ;

section:
    NAME                              { scanner_push_expression(); }
    opt_exp_with_type opt_at          { scanner_pop_mode(); }
    '{'
    {
      begin_output_section($1.name, $3, current_section_type, 0, nullptr, nullptr, $4);
    }
    statement '}'                     { scanner_push_expression(); }
    memspec_opt phdr_opt fill_opt
    {
      scanner_pop_mode();
      end_output_section($13, $11);
    }
    opt_comma
  | GROUP                             { scanner_push_expression(); }
    opt_exp_with_type                 { scanner_pop_mode(); add_assignment_statement(expr_new_assign('=', ".", $3)); }
    '{' sec_or_group_p1 '}'
  ;

type:
    NOLOAD                            { current_section_type = 3; }
  | DSECT                             { current_section_type = 1; }
  | COPY                              { current_section_type = 2; }
  | INFO                              { current_section_type = 4; }
  | OVERLAY                           { current_section_type = 5; }
  ;

atype:
    '(' type ')'
  | /* empty */                       { current_section_type = 0; }
  ;

opt_exp_with_type:
    exp atype ':'                     { $$ = $1; }
  | atype ':'                         { $$ = nullptr; }
  | BIND '(' exp ')' atype ':'        { $$ = $3; }
  | BIND '(' exp ')' BLOCK '(' exp ')' atype ':'
                                      { $$ = $3; }
  ;

memspec_opt:
    '>' NAME                          { $$ = $2.name; }
  | /* empty */                       { $$ = const_cast<char *>("*default*"); }
  ;

phdr_opt:
    /* empty */
  | phdr_opt ':' NAME                 { add_section_phdr($3.name); }
  ;

fill_opt:
    '=' mustbe_exp                    { $$ = expr_fill_value($2, 0, "fill value", PHASE_PARSE); }
  | /* empty */                       { $$ = 0; }
  ;

phdrs:
    PHDRS '{' phdr_list '}'
  ;

phdr_list:
    /* empty */
  | phdr_list phdr
  ;

phdr:
    NAME                              { scanner_push_expression(); }
    phdr_type phdr_qualifiers         { scanner_pop_mode(); }
    ';'
    {
      add_phdr($1.name, $3, $4.file_header, $4.program_headers, $4.load_address, $4.flags);
    }
  ;

phdr_type:
    exp                               { $$ = phdr_type_value($1); }
  ;

phdr_qualifiers:
    /* empty */                       { $$ = phdr_qualifiers_none(); }
  | NAME phdr_val phdr_qualifiers     { $$ = phdr_qualifier($1.name, $2, $3); }
  | AT '(' exp ')' phdr_qualifiers    { $$ = $5; $$.load_address = $3; }
  ;

phdr_val:
    /* empty */                       { $$ = nullptr; }
  | '(' exp ')'                       { $$ = $2; }
  ;

%%
