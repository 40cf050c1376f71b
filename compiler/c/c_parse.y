// The grammar of C with this compiler's extensions, and the actions that
// build declarations and expressions and expand statements while they are
// parsed.
%{
#include <cstring>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/c/c_parse_actions.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/varasm.h"
%}
%namespace compiler::c_syntax
%name yyparse
%lex yylex
%error yyerror
%print yyprint
%include "compiler/core/tree.h"
%union {
  tree ttype;
  tree_code code;
  const char *filename;
  int lineno;
  int itype;
}

%token <ttype> IDENTIFIER TYPENAME SCSPEC TYPESPEC TYPE_QUAL CONSTANT STRING
%token ELLIPSIS
%token SIZEOF ENUM STRUCT UNION IF ELSE WHILE DO FOR SWITCH CASE DEFAULT
%token BREAK CONTINUE RETURN GOTO ASM_KEYWORD TYPEOF ALIGNOF ATTRIBUTE EXTENSION LABEL
%token REALPART IMAGPART
%token <code> ASSIGN
%token OROR ANDAND
%token <code> EQCOMPARE ARITHCOMPARE LSHIFT RSHIFT
%token UNARY PLUSPLUS MINUSMINUS HYPERUNARY POINTSAT

%right <code> ASSIGN '='
%right <code> '?' ':'
%left <code> OROR
%left <code> ANDAND
%left <code> '|'
%left <code> '^'
%left <code> '&'
%left <code> EQCOMPARE
%left <code> ARITHCOMPARE
%left <code> LSHIFT RSHIFT
%left <code> '+' '-'
%left <code> '*' '/' '%'
%right <code> UNARY PLUSPLUS MINUSMINUS
%left HYPERUNARY
%left <code> POINTSAT '.' '(' '['

%type <code> unop
%type <ttype> identifier IDENTIFIER TYPENAME CONSTANT expr nonnull_exprlist exprlist
%type <ttype> expr_no_commas cast_expr unary_expr primary string STRING
%type <ttype> typed_declspecs reserved_declspecs
%type <ttype> typed_typespecs reserved_typespecquals
%type <ttype> declmods typespec typespecqual_reserved
%type <ttype> SCSPEC TYPESPEC TYPE_QUAL nonempty_type_quals maybe_type_qual
%type <ttype> initdecls notype_initdecls initdcl notype_initdcl
%type <ttype> init maybeasm
%type <ttype> asm_operands nonnull_asm_operands asm_operand asm_clobbers
%type <ttype> maybe_attribute attributes attribute attribute_list attrib
%type <ttype> any_word
%type <ttype> compstmt
%type <ttype> declarator
%type <ttype> notype_declarator after_type_declarator
%type <ttype> parm_declarator
%type <ttype> structsp component_decl_list component_decl_list2
%type <ttype> component_decl components component_declarator
%type <ttype> enumlist enumerator
%type <ttype> typename absdcl absdcl1 type_quals
%type <ttype> xexpr parms parm identifiers
%type <ttype> parmlist parmlist_1 parmlist_2
%type <ttype> parmlist_or_identifiers parmlist_or_identifiers_1
%type <ttype> identifiers_or_typenames
%type <itype> setspecs
%type <filename> save_filename
%type <lineno> save_lineno
%type <itype> if_prefix simple_if stmt_or_label lineno_stmt_or_label lineno_stmt_or_labels stmts
%expect 35
%start program
%%
program: /* empty */
		{ if (pedantic)
		    pedwarn("ANSI C forbids an empty source file");
		  finish_file();
		}
	| extdefs
		{ while (!global_bindings_p())
		    poplevel(0, 0, 0);
		  finish_file();
		}
	;

extdefs:
	{ $<ttype>$ = NULL_TREE; } extdef
	| extdefs { $<ttype>$ = NULL_TREE; } extdef
	;

extdef:
	fndef
	| datadef
	| ASM_KEYWORD '(' expr ')' ';'
		{ tree s = strip_asm_conversions($3);
		  if (is_asm_string(s))
		    assemble_asm(s);
		  else
		    error("argument of `asm' is not a constant string");
		}
	;

datadef:
	  setspecs notype_initdecls ';'
		{ if (pedantic)
		    error("ANSI C forbids data definition with no type or storage class");
		  else if (!flag_traditional)
		    warning("data definition has no type or storage class");
		  pop_declspecs($1);
		}
        | declmods setspecs notype_initdecls ';'
		{ pop_declspecs($2); }
	| typed_declspecs setspecs initdecls ';'
		{ pop_declspecs($2); }
        | declmods ';'
	  { pedwarn("empty declaration"); }
	| typed_declspecs ';'
	  { shadow_tag($1); }
	| error ';'
	| error '}'
	| ';'
		{ if (pedantic)
		    pedwarn("ANSI C does not allow extra `;' outside of a function"); }
	;

fndef:
	  typed_declspecs setspecs declarator
		{ if (!start_function($1, $3, prefix_attributes, NULL_TREE, 0))
		    { yyerror("syntax error"); YYERROR; }
		  reinit_parse_for_function(); }
	  xdecls
		{ store_parm_decls(); }
	  compstmt_or_error
		{ finish_function(0);
		  pop_declspecs($2); }
	| typed_declspecs setspecs declarator error
		{ pop_declspecs($2); }
	| declmods setspecs notype_declarator
		{ if (!start_function($1, $3, prefix_attributes, NULL_TREE, 0))
		    { yyerror("syntax error"); YYERROR; }
		  reinit_parse_for_function(); }
	  xdecls
		{ store_parm_decls(); }
	  compstmt_or_error
		{ finish_function(0);
		  pop_declspecs($2); }
	| declmods setspecs notype_declarator error
		{ pop_declspecs($2); }
	| setspecs notype_declarator
		{ if (!start_function(NULL_TREE, $2, prefix_attributes, NULL_TREE, 0))
		    { yyerror("syntax error"); YYERROR; }
		  reinit_parse_for_function(); }
	  xdecls
		{ store_parm_decls(); }
	  compstmt_or_error
		{ finish_function(0);
		  pop_declspecs($1); }
	| setspecs notype_declarator error
		{ pop_declspecs($1); }
	;

identifier:
	IDENTIFIER
	| TYPENAME
	;

unop:     '&'
		{ $$ = ADDR_EXPR; }
	| '-'
		{ $$ = NEGATE_EXPR; }
	| '+'
		{ $$ = CONVERT_EXPR; }
	| PLUSPLUS
		{ $$ = PREINCREMENT_EXPR; }
	| MINUSMINUS
		{ $$ = PREDECREMENT_EXPR; }
	| '~'
		{ $$ = BIT_NOT_EXPR; }
	| '!'
		{ $$ = TRUTH_NOT_EXPR; }
	;

expr:	nonnull_exprlist
		{ $$ = build_compound_expr($1); }
	;

exprlist:
	  /* empty */
		{ $$ = NULL_TREE; }
	| nonnull_exprlist
	;

nonnull_exprlist:
	expr_no_commas
		{ $$ = start_exprlist($1); }
	| nonnull_exprlist ',' expr_no_commas
		{ append_to_exprlist($1, $3); }
	;

unary_expr:
	primary
	| '*' cast_expr   %prec UNARY
		{ $$ = build_indirect_ref($2, "unary *"); }
	| EXTENSION
		{ $<itype>$ = pedantic;
		  pedantic = 0; }
	  cast_expr	  %prec UNARY
		{ $$ = $3;
		  pedantic = $<itype>2; }
	| unop cast_expr  %prec UNARY
		{ $$ = build_unary_op($1, $2, 0);
		  overflow_warning($$); }
	| ANDAND identifier
		{ $$ = label_address($2); }
	| SIZEOF unary_expr  %prec UNARY
		{ if ($2 && TREE_CODE($2) == COMPONENT_REF
		      && declared_bit_field_p(TREE_OPERAND($2, 1)))
		    error("`sizeof' applied to a bit-field");
		  $$ = c_sizeof($2 ? TREE_TYPE($2) : NULL_TREE); }
	| SIZEOF '(' typename ')'  %prec HYPERUNARY
		{ $$ = c_sizeof(groktypename($3)); }
	| ALIGNOF unary_expr  %prec UNARY
		{ $$ = c_alignof_expr($2); }
	| ALIGNOF '(' typename ')'  %prec HYPERUNARY
		{ $$ = c_alignof(groktypename($3)); }
	| REALPART cast_expr %prec UNARY
		{ $$ = build_unary_op(REALPART_EXPR, $2, 0); }
	| IMAGPART cast_expr %prec UNARY
		{ $$ = build_unary_op(IMAGPART_EXPR, $2, 0); }
	;

cast_expr:
	unary_expr
	| '(' typename ')' cast_expr  %prec UNARY
		{ $$ = build_c_cast(groktypename($2), $4); }
	| '(' typename ')' '{'
		{ start_init(NULL_TREE, NULL_TREE, 0);
		  $2 = groktypename($2);
		  really_start_incremental_init($2); }
	  initlist_maybe_comma '}'  %prec UNARY
		{ $$ = constructor_expression($2); }
	;

expr_no_commas:
	  cast_expr
	| expr_no_commas '+' expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas '-' expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas '*' expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas '/' expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas '%' expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas LSHIFT expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas RSHIFT expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas ARITHCOMPARE expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas EQCOMPARE expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas '&' expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas '|' expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas '^' expr_no_commas
		{ $$ = parser_build_binary_op($<code>2, $1, $3); }
	| expr_no_commas ANDAND expr_no_commas
		{ $$ = parser_build_binary_op(TRUTH_ANDIF_EXPR, $1, $3); }
	| expr_no_commas OROR expr_no_commas
		{ $$ = parser_build_binary_op(TRUTH_ORIF_EXPR, $1, $3); }
	| expr_no_commas '?' xexpr ':' expr_no_commas
		{ $$ = build_conditional_expr($1, $3, $5); }
	| expr_no_commas '=' expr_no_commas
		{ $$ = build_modify_expr($1, NOP_EXPR, $3);
		  set_source_operator($$, MODIFY_EXPR); }
	| expr_no_commas ASSIGN expr_no_commas
		{ $$ = build_modify_expr($1, $2, $3);
		  set_source_operator($$, ERROR_MARK); }
	;

primary:
	IDENTIFIER
		{ $$ = identifier_value($1); }
	| CONSTANT
	| string
		{ $$ = combine_strings($1); }
	| '(' expr ')'
		{ if ($2)
		    set_source_operator($2, ERROR_MARK);
		  $$ = $2; }
	| '(' error ')'
		{ $$ = error_mark_node; }
	| '('
		{ if (current_function_decl == 0)
		    {
		      error("braced-group within expression allowed only inside a function");
		      YYERROR;
		    }
		  /* Reduced whatever the look-ahead: any but a brace is a parse error, whose recovery would not end what begins here. */
		  if (yychar == '{' || yychar == YYEMPTY)
		    { keep_next_level(); push_iterator_stack(); push_label_level(); $<ttype>$ = expand_start_stmt_expr(); }
		  else $<ttype>$ = 0; }
	  compstmt ')'
		{ $$ = statement_expression($<ttype>2, $3); }
	| primary '(' exprlist ')'   %prec '.'
		{ $$ = parser_noted(build_function_call($1, $3)); }
	| primary '[' expr ']'   %prec '.'
		{ $$ = parser_noted(build_array_ref($1, $3)); }
	| primary '.' identifier
		{ $$ = parser_noted(build_component_ref($1, $3)); }
	| primary POINTSAT identifier
		{ $$ = parser_noted(build_component_ref(build_indirect_ref($1, "->"), $3)); }
	| primary PLUSPLUS
		{ $$ = parser_noted(build_unary_op(POSTINCREMENT_EXPR, $1, 0)); }
	| primary MINUSMINUS
		{ $$ = parser_noted(build_unary_op(POSTDECREMENT_EXPR, $1, 0)); }
	;

string:
	  STRING	{ $$ = start_chain(string_chain_end, $1); }
	| string STRING
		{ $$ = append_chain(string_chain_end, $1, $2); }
	;

xdecls:
	/* empty */
	| datadecls
	| datadecls ELLIPSIS
		{ c_mark_varargs();
		  if (pedantic)
		    pedwarn("ANSI C does not permit use of `varargs.h'"); }
	;

lineno_datadecl:
	  save_filename save_lineno datadecl
		{ }
	;

datadecls:
	lineno_datadecl
	| errstmt
	| datadecls lineno_datadecl
	| lineno_datadecl errstmt
	;

datadecl:
	typed_declspecs setspecs initdecls ';'
		{ pop_declspecs($2); }
	| declmods setspecs notype_initdecls ';'
		{ pop_declspecs($2); }
	| typed_declspecs ';'
		{ shadow_tag_warned($1, 1);
		  pedwarn("empty declaration"); }
	| declmods ';'
		{ pedwarn("empty declaration"); }
	;

lineno_decl:
	  save_filename save_lineno decl
		{ }
	;

decls:
	lineno_decl
	| errstmt
	| decls lineno_decl
	| lineno_decl errstmt
	;

setspecs: /* empty */
		{ $$ = suspend_momentary();
		  pending_xref_error();
		  push_declspecs();
		  current_declspecs = $<ttype>0;
		  prefix_attributes = NULL_TREE; }
	;

setattrs: /* empty */
		{ prefix_attributes = chainon(prefix_attributes, $<ttype>0); }
	;

decl:
	typed_declspecs setspecs initdecls ';'
		{ pop_declspecs($2); }
	| declmods setspecs notype_initdecls ';'
		{ pop_declspecs($2); }
	| typed_declspecs setspecs nested_function
		{ pop_declspecs($2); }
	| declmods setspecs notype_nested_function
		{ pop_declspecs($2); }
	| typed_declspecs ';'
		{ shadow_tag($1); }
	| declmods ';'
		{ pedwarn("empty declaration"); }
	;

typed_declspecs:
	  typespec reserved_declspecs
		{ $$ = tree_cons(NULL_TREE, $1, $2); }
	| declmods typespec reserved_declspecs
		{ $$ = chainon($3, tree_cons(NULL_TREE, $2, $1)); }
	;

reserved_declspecs:
	  /* empty */
		{ $$ = NULL_TREE; }
	| reserved_declspecs typespecqual_reserved
		{ $$ = tree_cons(NULL_TREE, $2, $1); }
	| reserved_declspecs SCSPEC
		{ if (extra_warnings)
		    warning("`%s' is not at beginning of declaration",
			    IDENTIFIER_POINTER($2));
		  $$ = tree_cons(NULL_TREE, $2, $1); }
	;

declmods:
	  TYPE_QUAL
		{ $$ = tree_cons(NULL_TREE, $1, NULL_TREE);
		  TREE_STATIC($$) = 1; }
	| SCSPEC
		{ $$ = tree_cons(NULL_TREE, $1, NULL_TREE); }
	| declmods TYPE_QUAL
		{ $$ = tree_cons(NULL_TREE, $2, $1);
		  TREE_STATIC($$) = 1; }
	| declmods SCSPEC
		{ if (extra_warnings && TREE_STATIC($1))
		    warning("`%s' is not at beginning of declaration",
			    IDENTIFIER_POINTER($2));
		  $$ = tree_cons(NULL_TREE, $2, $1);
		  TREE_STATIC($$) = TREE_STATIC($1); }
	;

typed_typespecs:
	  typespec reserved_typespecquals
		{ $$ = tree_cons(NULL_TREE, $1, $2); }
	| nonempty_type_quals typespec reserved_typespecquals
		{ $$ = chainon($3, tree_cons(NULL_TREE, $2, $1)); }
	;

reserved_typespecquals:
	  /* empty */
		{ $$ = NULL_TREE; }
	| reserved_typespecquals typespecqual_reserved
		{ $$ = tree_cons(NULL_TREE, $2, $1); }
	;

typespec: TYPESPEC
	| structsp
	| TYPENAME
		{ $$ = lookup_name($1); }
	| TYPEOF '(' expr ')'
		{ $$ = $3 ? TREE_TYPE($3) : NULL_TREE; }
	| TYPEOF '(' typename ')'
		{ $$ = groktypename($3); }
	;

typespecqual_reserved: TYPESPEC
	| TYPE_QUAL
	| structsp
	;

initdecls:
	initdcl
	| initdecls ',' initdcl
	;

notype_initdecls:
	notype_initdcl
	| notype_initdecls ',' initdcl
	;

maybeasm:
	  /* empty */
		{ $$ = NULL_TREE; }
	| ASM_KEYWORD '(' string ')'
		{ if ($3 && TREE_CHAIN($3)) $3 = combine_strings($3);
		  $$ = $3; }
	;

initdcl:
	  declarator maybeasm maybe_attribute '='
		{ $<ttype>$ = start_decl($1, current_declspecs, 1, $3, prefix_attributes);
		  start_init($<ttype>$, $2, global_bindings_p()); }
	  init
		{ finish_init();
		  finish_decl($<ttype>5, $6, $2); }
	| declarator maybeasm maybe_attribute
		{ tree d = start_decl($1, current_declspecs, 0, $3, prefix_attributes);
		  finish_decl(d, NULL_TREE, $2); }
	;

notype_initdcl:
	  notype_declarator maybeasm maybe_attribute '='
		{ $<ttype>$ = start_decl($1, current_declspecs, 1, $3, prefix_attributes);
		  start_init($<ttype>$, $2, global_bindings_p()); }
	  init
		{ finish_init();
		  decl_attributes($<ttype>5, $3, prefix_attributes);
		  finish_decl($<ttype>5, $6, $2); }
	| notype_declarator maybeasm maybe_attribute
		{ tree d = start_decl($1, current_declspecs, 0, $3, prefix_attributes);
		  finish_decl(d, NULL_TREE, $2); }
	;

maybe_attribute:
      /* empty */
		{ $$ = NULL_TREE; }
	| attributes
	;

attributes:
      attribute
	| attributes attribute
		{ $$ = chainon($1, $2); }
	;

attribute:
      ATTRIBUTE '(' '(' attribute_list ')' ')'
		{ $$ = $4; }
	;

attribute_list:
      attrib
	| attribute_list ',' attrib
		{ $$ = chainon($1, $3); }
	;

/* An attribute's arguments go to the permanent obstack: the types and
   declarations that record them can outlive the function they are read in. */
attrib:
    /* empty */
		{ $$ = NULL_TREE; }
	| any_word
		{ $$ = build_tree_list($1, NULL_TREE); }
	| any_word '(' IDENTIFIER ')'
		{ $$ = build_tree_list($1, permanent_attribute_args(build_tree_list(NULL_TREE, $3))); }
	| any_word '(' IDENTIFIER ',' nonnull_exprlist ')'
		{ $$ = build_tree_list($1, permanent_attribute_args(tree_cons(NULL_TREE, $3, $5))); }
	| any_word '(' exprlist ')'
		{ $$ = build_tree_list($1, permanent_attribute_args($3)); }
	;

any_word:
	  identifier
	| SCSPEC
	| TYPESPEC
	| TYPE_QUAL
	;

init:
	expr_no_commas
	| '{'
		{ really_start_incremental_init(NULL_TREE);
		  push_momentary(); }
	  initlist_maybe_comma '}'
		{ $$ = pop_init_level(0);
		  if ($$ == error_mark_node && !(yychar == STRING || yychar == CONSTANT))
		    pop_momentary();
		  else
		    pop_momentary_nofree(); }
	| error
		{ $$ = error_mark_node; }
	;

initlist_maybe_comma:
	  /* empty */
		{ if (pedantic)
		    pedwarn("ANSI C forbids empty initializer braces"); }
	| initlist1 maybecomma
	;

initlist1:
	  initelt
	| initlist1 ',' initelt
	;

initelt:
	expr_no_commas
		{ process_init_element($1); }
	| '{'
		{ push_init_level(0); }
	  initlist_maybe_comma '}'
		{ process_init_element(pop_init_level(0)); }
	| error
	| '[' expr_no_commas ELLIPSIS expr_no_commas ']' '='
		{ set_init_index($2, $4); }
	  initelt
	| '[' expr_no_commas ']' '='
		{ set_init_index($2, NULL_TREE); }
	  initelt
	| '[' expr_no_commas ']'
		{ set_init_index($2, NULL_TREE); }
	  initelt
	| identifier ':'
		{ set_init_label($1); }
	  initelt
	| '.' identifier '='
		{ set_init_label($2); }
	  initelt
	;

nested_function:
	  declarator
		{ push_c_function_context();
		  if (!start_function(current_declspecs, $1, prefix_attributes, NULL_TREE, 1))
		    {
		      pop_c_function_context();
		      yyerror("syntax error");
		      YYERROR;
		    }
		  reinit_parse_for_function(); }
	   xdecls
		{ store_parm_decls(); }
	  compstmt
		{ finish_function(1);
		  pop_c_function_context(); }
	;

notype_nested_function:
	  notype_declarator
		{ push_c_function_context();
		  if (!start_function(current_declspecs, $1, prefix_attributes, NULL_TREE, 1))
		    {
		      pop_c_function_context();
		      yyerror("syntax error");
		      YYERROR;
		    }
		  reinit_parse_for_function(); }
	  xdecls
		{ store_parm_decls(); }
	  compstmt
		{ finish_function(1);
		  pop_c_function_context(); }
	;

declarator:
	  after_type_declarator
	| notype_declarator
	;

after_type_declarator:
	  '(' after_type_declarator ')'
		{ $$ = $2; }
	| after_type_declarator '(' parmlist_or_identifiers  %prec '.'
		{ $$ = build_nt(CALL_EXPR, $1, $3, NULL_TREE); }
	| after_type_declarator '[' expr ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, $1, $3); }
	| after_type_declarator '[' ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, $1, NULL_TREE); }
	| '*' type_quals after_type_declarator  %prec UNARY
		{ $$ = make_pointer_declarator($2, $3); }
	| attributes setattrs after_type_declarator
		{ $$ = $3; }
	| TYPENAME
	;

parm_declarator:
	  parm_declarator '(' parmlist_or_identifiers  %prec '.'
		{ $$ = build_nt(CALL_EXPR, $1, $3, NULL_TREE); }
	| parm_declarator '[' expr ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, $1, $3); }
	| parm_declarator '[' ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, $1, NULL_TREE); }
	| '*' type_quals parm_declarator  %prec UNARY
		{ $$ = make_pointer_declarator($2, $3); }
	| attributes setattrs parm_declarator
		{ $$ = $3; }
	| TYPENAME
	;

notype_declarator:
	  notype_declarator '(' parmlist_or_identifiers  %prec '.'
		{ $$ = build_nt(CALL_EXPR, $1, $3, NULL_TREE); }
	| '(' notype_declarator ')'
		{ $$ = $2; }
	| '*' type_quals notype_declarator  %prec UNARY
		{ $$ = make_pointer_declarator($2, $3); }
	| notype_declarator '[' expr ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, $1, $3); }
	| notype_declarator '[' ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, $1, NULL_TREE); }
	| attributes setattrs notype_declarator
		{ $$ = $3; }
	| IDENTIFIER
	;

structsp:
	  STRUCT identifier '{'
		{ $<ttype>$ = start_struct(RECORD_TYPE, $2); }
	  component_decl_list '}' maybe_attribute
		{ $$ = finish_struct($<ttype>4, $5, $7); }
	| STRUCT '{' component_decl_list '}' maybe_attribute
		{ $$ = finish_struct(start_struct(RECORD_TYPE, NULL_TREE), $3, $5); }
	| STRUCT identifier
		{ $$ = xref_tag(RECORD_TYPE, $2); }
	| UNION identifier '{'
		{ $<ttype>$ = start_struct(UNION_TYPE, $2); }
	  component_decl_list '}' maybe_attribute
		{ $$ = finish_struct($<ttype>4, $5, $7); }
	| UNION '{' component_decl_list '}' maybe_attribute
		{ $$ = finish_struct(start_struct(UNION_TYPE, NULL_TREE), $3, $5); }
	| UNION identifier
		{ $$ = xref_tag(UNION_TYPE, $2); }
	| ENUM identifier '{'
		{ $<itype>3 = suspend_momentary();
		  $<ttype>$ = start_enum($2); }
	  enumlist maybecomma_warn '}' maybe_attribute
		{ $$ = finish_enum($<ttype>4, nreverse($5), $8);
		  resume_momentary($<itype>3); }
	| ENUM '{'
		{ $<itype>2 = suspend_momentary();
		  $<ttype>$ = start_enum(NULL_TREE); }
	  enumlist maybecomma_warn '}' maybe_attribute
		{ $$ = finish_enum($<ttype>3, nreverse($4), $7);
		  resume_momentary($<itype>2); }
	| ENUM identifier
		{ $$ = xref_tag(ENUMERAL_TYPE, $2); }
	;

maybecomma:
	  /* empty */
	| ','
	;

maybecomma_warn:
	  /* empty */
	| ','
		{ if (pedantic) pedwarn("comma at end of enumerator list"); }
	;

component_decl_list:
	  component_decl_list2
		{ $$ = $1; }
	| component_decl_list2 component_decl
		{ $$ = append_chain(member_chain_end, $1, $2);
		  pedwarn("no semicolon at end of struct or union"); }
	;

component_decl_list2:	/* empty */
		{ $$ = start_chain(member_chain_end, NULL_TREE); }
	| component_decl_list2 component_decl ';'
		{ $$ = append_chain(member_chain_end, $1, $2); }
	| component_decl_list2 ';'
		{ if (pedantic)
		    pedwarn("extra semicolon in struct or union specified"); }
	;

component_decl:
	  typed_typespecs setspecs components
		{ $$ = $3;
		  pop_declspecs($2); }
	| typed_typespecs
		{ if (pedantic)
		    pedwarn("ANSI C forbids member declarations with no members");
		  shadow_tag($1);
		  $$ = NULL_TREE; }
	| nonempty_type_quals setspecs components
		{ $$ = $3;
		  pop_declspecs($2); }
	| nonempty_type_quals
		{ if (pedantic)
		    pedwarn("ANSI C forbids member declarations with no members");
		  shadow_tag($1);
		  $$ = NULL_TREE; }
	| error
		{ $$ = NULL_TREE; }
	;

components:
	  component_declarator	{ $$ = start_chain(declarator_chain_end, $1); }
	| components ',' component_declarator
		{ $$ = append_chain(declarator_chain_end, $1, $3); }
	;

component_declarator:
	  save_filename save_lineno declarator maybe_attribute
		{ $$ = grokfield($1, $2, $3, current_declspecs, NULL_TREE);
		  decl_attributes($$, $4, prefix_attributes); }
	| save_filename save_lineno
	  declarator ':' expr_no_commas maybe_attribute
		{ $$ = grokfield($1, $2, $3, current_declspecs, $5);
		  decl_attributes($$, $6, prefix_attributes); }
	| save_filename save_lineno ':' expr_no_commas maybe_attribute
		{ $$ = grokfield($1, $2, NULL_TREE, current_declspecs, $4);
		  decl_attributes($$, $5, prefix_attributes); }
	;

enumlist:
	  enumerator
	| enumlist ',' enumerator
		{ if ($1 == error_mark_node)
		    $$ = $1;
		  else /* the new enumerator, a fresh cell, goes in front */
		    { TREE_CHAIN($3) = $1; $$ = $3; } }
	| error
		{ $$ = error_mark_node; }
	;

enumerator:
	  identifier
		{ $$ = build_enumerator($1, NULL_TREE); }
	| identifier '=' expr_no_commas
		{ $$ = build_enumerator($1, $3); }
	;

typename:
	typed_typespecs absdcl
		{ $$ = build_tree_list($1, $2); }
	| nonempty_type_quals absdcl
		{ $$ = build_tree_list($1, $2); }
	;

absdcl:   /* empty */
		{ $$ = NULL_TREE; }
	| absdcl1
	;

nonempty_type_quals:
	  TYPE_QUAL
		{ $$ = tree_cons(NULL_TREE, $1, NULL_TREE); }
	| nonempty_type_quals TYPE_QUAL
		{ $$ = tree_cons(NULL_TREE, $2, $1); }
	;

type_quals:
	  /* empty */
		{ $$ = NULL_TREE; }
	| type_quals TYPE_QUAL
		{ $$ = tree_cons(NULL_TREE, $2, $1); }
	;

absdcl1:
	  '(' absdcl1 ')'
		{ $$ = $2; }
	| '*' type_quals absdcl1  %prec UNARY
		{ $$ = make_pointer_declarator($2, $3); }
	| '*' type_quals  %prec UNARY
		{ $$ = make_pointer_declarator($2, NULL_TREE); }
	| absdcl1 '(' parmlist  %prec '.'
		{ $$ = build_nt(CALL_EXPR, $1, $3, NULL_TREE); }
	| absdcl1 '[' expr ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, $1, $3); }
	| absdcl1 '[' ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, $1, NULL_TREE); }
	| '(' parmlist  %prec '.'
		{ $$ = build_nt(CALL_EXPR, NULL_TREE, $2, NULL_TREE); }
	| '[' expr ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, NULL_TREE, $2); }
	| '[' ']'  %prec '.'
		{ $$ = build_nt(ARRAY_REF, NULL_TREE, NULL_TREE); }
	| attributes setattrs absdcl1
		{ $$ = $3; }
	;

stmts:
	lineno_stmt_or_labels
		{ if (pedantic && $1)
		    pedwarn("ANSI C forbids label at end of compound statement"); }
	;

lineno_stmt_or_labels:
	  lineno_stmt_or_label
	| lineno_stmt_or_labels lineno_stmt_or_label
		{ $$ = $2; }
	| lineno_stmt_or_labels errstmt
		{ $$ = 0; }
	;

xstmts:
	/* empty */
	| stmts
	;

errstmt:  error ';'
	;

pushlevel:  /* empty */
		{ emit_line_note(input_filename, lineno);
		  pushlevel(0);
		  clear_last_expr();
		  push_momentary();
		  expand_start_bindings(0); }
	;

maybe_label_decls:
	  /* empty */
	| label_decls
		{ if (pedantic)
		    pedwarn("ANSI C forbids label declarations"); }
	;

label_decls:
	  label_decl
	| label_decls label_decl
	;

label_decl:
	  LABEL identifiers_or_typenames ';'
		{ for (tree link = nreverse($2); link; link = TREE_CHAIN(link))
		    {
		      tree label = shadow_label(TREE_VALUE(link));
		      if (label) C_DECLARED_LABEL_FLAG(label) = 1;
		      declare_nonlocal_label(label);
		    } }
	;

compstmt_or_error:
	  compstmt
		{}
	| error compstmt
	;

compstmt: '{' '}'
		{ $$ = convert(void_type_node, integer_zero_node); }
	| '{' pushlevel maybe_label_decls decls xstmts '}'
		{ emit_line_note(input_filename, lineno);
		  expand_end_bindings(getdecls(), 1, 0);
		  $$ = poplevel(1, 1, 0);
		  close_momentary_level(); }
	| '{' pushlevel maybe_label_decls error '}'
		{ emit_line_note(input_filename, lineno);
		  expand_end_bindings(getdecls(), kept_level_p(), 0);
		  $$ = poplevel(kept_level_p(), 0, 0);
		  close_momentary_level(); }
	| '{' pushlevel maybe_label_decls stmts '}'
		{ emit_line_note(input_filename, lineno);
		  expand_end_bindings(getdecls(), kept_level_p(), 0);
		  $$ = poplevel(kept_level_p(), 0, 0);
		  close_momentary_level(); }
	;

simple_if:
	  if_prefix lineno_labeled_stmt
	| if_prefix error
	;

if_prefix:
	  IF '(' expr ')'
		{ emit_line_note($<filename>-1, $<lineno>0);
		  expand_start_cond(truthvalue_conversion($3), 0);
		  $$ = stmt_count;
		  if_stmt_file = $<filename>-1;
		  if_stmt_line = $<lineno>0;
		  position_after_white_space(); }
	;

do_stmt_start:
	  DO
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  emit_nop();
		  expand_start_loop_continue_elsewhere(1);
		  position_after_white_space(); }
	  lineno_labeled_stmt WHILE
		{ expand_loop_continue_here(); }
	;

save_filename:
		{ $$ = input_filename; }
	;

save_lineno:
		{ $$ = lineno; }
	;

lineno_labeled_stmt:
	  save_filename save_lineno stmt
		{ }
	| save_filename save_lineno label lineno_labeled_stmt
		{ }
	;

lineno_stmt_or_label:
	  save_filename save_lineno stmt_or_label
		{ $$ = $3; }
	;

stmt_or_label:
	  stmt
		{ $$ = 0; }
	| label
		{ $$ = 1; }
	;

stmt:
	  compstmt
		{ stmt_count++; }
	| all_iter_stmt
	| expr ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  iterator_expand($1);
		  clear_momentary(); }
	| simple_if ELSE
		{ expand_start_else();
		  $<itype>1 = stmt_count;
		  position_after_white_space(); }
	  lineno_labeled_stmt
		{ expand_end_cond();
		  if (extra_warnings && stmt_count == $<itype>1)
		    warning("empty body in an else-statement"); }
	| simple_if
		{ expand_end_cond();
		  if (extra_warnings && stmt_count++ == $<itype>1)
		    warning_with_file_and_line(if_stmt_file, if_stmt_line,
					       "empty body in an if-statement"); }
	| simple_if ELSE error
		{ expand_end_cond(); }
	| WHILE
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  emit_nop(); }
	  '(' expr ')'
		{ expand_start_loop(1);
		  emit_line_note(input_filename, lineno);
		  expand_exit_loop_if_false(nullptr, truthvalue_conversion($4));
		  position_after_white_space(); }
	  lineno_labeled_stmt
		{ expand_end_loop(); }
	| do_stmt_start '(' expr ')' ';'
		{ emit_line_note(input_filename, lineno);
		  expand_exit_loop_if_false(nullptr, truthvalue_conversion($3));
		  expand_end_loop();
		  clear_momentary(); }
	| do_stmt_start error
		{ expand_end_loop();
		  clear_momentary(); }
	| FOR '(' xexpr ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  emit_nop();
		  if ($3) c_expand_expr_stmt($3); }
	  xexpr ';'
		{ $<lineno>7 = lineno;
		  $<filename>$ = input_filename; }
	  xexpr ')'
		{ expand_start_loop_continue_elsewhere(1);
		  emit_line_note($<filename>8, $<lineno>7);
		  if ($6)
		    expand_exit_loop_if_false(nullptr, truthvalue_conversion($6));
		  push_momentary();
		  $<lineno>7 = lineno;
		  $<filename>8 = input_filename;
		  position_after_white_space(); }
	  lineno_labeled_stmt
		{ emit_line_note($<filename>8, $<lineno>7);
		  expand_loop_continue_here();
		  if ($9)
		    c_expand_expr_stmt($9);
		  close_momentary_level();
		  expand_end_loop(); }
	| SWITCH '(' expr ')'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  c_expand_start_case($3);
		  push_momentary();
		  position_after_white_space(); }
	  lineno_labeled_stmt
		{ expand_end_case($3);
		  close_momentary_level(); }
	| BREAK ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  if (!expand_exit_something())
		    error("break statement not within loop or switch"); }
	| CONTINUE ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  if (!expand_continue_loop(nullptr))
		    error("continue statement not within a loop"); }
	| RETURN ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  c_expand_return(NULL_TREE); }
	| RETURN expr ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  c_expand_return($2); }
	| ASM_KEYWORD maybe_type_qual '(' expr ')' ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  tree s = strip_asm_conversions($4);
		  if (is_asm_string(s))
		    expand_asm(s);
		  else
		    error("argument of `asm' is not a constant string"); }
	| ASM_KEYWORD maybe_type_qual '(' expr ':' asm_operands ')' ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  c_expand_asm_operands($4, $6, NULL_TREE, NULL_TREE,
					$2 == ridpointers[RID_VOLATILE],
					input_filename, lineno); }
	| ASM_KEYWORD maybe_type_qual '(' expr ':' asm_operands ':' asm_operands ')' ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  c_expand_asm_operands($4, $6, $8, NULL_TREE,
					$2 == ridpointers[RID_VOLATILE],
					input_filename, lineno); }
	| ASM_KEYWORD maybe_type_qual '(' expr ':' asm_operands ':'
  	  asm_operands ':' asm_clobbers ')' ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  c_expand_asm_operands($4, $6, $8, $10,
					$2 == ridpointers[RID_VOLATILE],
					input_filename, lineno); }
	| GOTO identifier ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  tree decl = lookup_label($2);
		  if (decl != 0)
		    {
		      TREE_USED(decl) = 1;
		      expand_goto(decl);
		    } }
	| GOTO '*' expr ';'
		{ stmt_count++;
		  emit_line_note($<filename>-1, $<lineno>0);
		  expand_computed_goto(convert(ptr_type_node, $3)); }
	| ';'
	;

all_iter_stmt:
	  all_iter_stmt_simple
	;

all_iter_stmt_simple:
	  FOR '(' primary ')'
		{ $<itype>$ = iterator_loop_start($3); }
	  lineno_labeled_stmt
		{ if ($<itype>5)
		    iterator_for_loop_end($3); }
	;

label:	  CASE expr_no_commas ':'
		{ case_label($2, NULL_TREE, 0); }
	| CASE expr_no_commas ELLIPSIS expr_no_commas ':'
		{ case_label($2, $4, 1); }
	| DEFAULT ':'
		{ default_label(); }
	| identifier ':'
		{ tree label = define_label(input_filename, lineno, $1);
		  stmt_count++;
		  emit_nop();
		  if (label)
		    expand_label(label);
		  position_after_white_space(); }
	;

maybe_type_qual:
	/* empty */
		{ emit_line_note(input_filename, lineno);
		  $$ = NULL_TREE; }
	| TYPE_QUAL
		{ emit_line_note(input_filename, lineno); }
	;

xexpr:
	/* empty */
		{ $$ = NULL_TREE; }
	| expr
	;

asm_operands: /* empty */
		{ $$ = NULL_TREE; }
	| nonnull_asm_operands
	;

nonnull_asm_operands:
	  asm_operand
	| nonnull_asm_operands ',' asm_operand
		{ $$ = chainon($1, $3); }
	;

asm_operand:
	  STRING '(' expr ')'
		{ $$ = build_tree_list($1, $3); }
	;

asm_clobbers:
	  string
		{ $$ = tree_cons(NULL_TREE, combine_strings($1), NULL_TREE); }
	| asm_clobbers ',' string
		{ $$ = tree_cons(NULL_TREE, combine_strings($3), $1); }
	;

parmlist:
		{ pushlevel(0);
		  clear_parm_order();
		  declare_parm_level(0); }
	  parmlist_1
		{ $$ = $2;
		  parmlist_tags_warning();
		  poplevel(0, 0, 0); }
	;

parmlist_1:
	  parmlist_2 ')'
	| parms ';'
		{ if (pedantic)
		    pedwarn("ANSI C forbids forward parameter declarations");
		  for (tree parm = getdecls(); parm; parm = TREE_CHAIN(parm))
		    TREE_ASM_WRITTEN(parm) = 1;
		  clear_parm_order(); }
	  parmlist_1
		{ $$ = $4; }
	| error ')'
		{ $$ = tree_cons(NULL_TREE, NULL_TREE, NULL_TREE); }
	;

parmlist_2:
	  /* empty */
		{ $$ = get_parm_info(0); }
	| ELLIPSIS
		{ $$ = get_parm_info(0);
		  error("ANSI C requires a named argument before `...'"); }
	| parms
		{ $$ = get_parm_info(1); }
	| parms ',' ELLIPSIS
		{ $$ = get_parm_info(0); }
	;

parms:
	parm
		{ push_parm_decl($1); }
	| parms ',' parm
		{ push_parm_decl($3); }
	;

parm:
	  typed_declspecs setspecs parm_declarator maybe_attribute
		{ $$ = build_parm($3, $4);
		  pop_declspecs($2); }
	| typed_declspecs setspecs notype_declarator maybe_attribute
		{ $$ = build_parm($3, $4);
		  pop_declspecs($2); }
	| typed_declspecs setspecs absdcl maybe_attribute
		{ $$ = build_parm($3, $4);
		  pop_declspecs($2); }
	| declmods setspecs notype_declarator maybe_attribute
		{ $$ = build_parm($3, $4);
		  pop_declspecs($2); }
	| declmods setspecs absdcl maybe_attribute
		{ $$ = build_parm($3, $4);
		  pop_declspecs($2); }
	;

parmlist_or_identifiers:
		{ pushlevel(0);
		  clear_parm_order();
		  declare_parm_level(1); }
	  parmlist_or_identifiers_1
		{ $$ = $2;
		  parmlist_tags_warning();
		  poplevel(0, 0, 0); }
	;

parmlist_or_identifiers_1:
	  parmlist_1
	| identifiers ')'
		{ for (tree t = $1 = nreverse($1); t; t = TREE_CHAIN(t))
		    if (TREE_VALUE(t) == NULL_TREE)
		      error("`...' in old-style identifier list");
		  $$ = tree_cons(NULL_TREE, NULL_TREE, $1); }
	;

identifiers:
	IDENTIFIER
		{ $$ = build_tree_list(NULL_TREE, $1); }
	| identifiers ',' IDENTIFIER  /* last first: reversed where the list is taken */
		{ $$ = tree_cons(NULL_TREE, $3, $1); }
	;

identifiers_or_typenames:
	identifier
		{ $$ = build_tree_list(NULL_TREE, $1); }
	| identifiers_or_typenames ',' identifier  /* last first, as identifiers */
		{ $$ = tree_cons(NULL_TREE, $3, $1); }
	;
%%
