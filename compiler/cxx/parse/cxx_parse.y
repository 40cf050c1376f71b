// The grammar of C++ and the actions that drive tarvek's front end: each
// top-level declaration, class, function body and statement is handed to
// the declaration machinery, the expression builders and the statement
// expander as soon as it is parsed.
%{
#include <cstring>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/parse/parse.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

// A syntax error that an action finds: reported as such, then recovered
// from like one the tables find, without counting it again.
#define YYERROR1       \
  {                    \
    yyerror("syntax error"); \
    YYERROR;           \
  }
%}
%namespace compiler::cxx_syntax
%name yyparse
%lex yylex
%error yyerror
%print yyprint
%midrule mid
%trace_start "Starting parse"
%quiet_reductions
%error_states_explicit
%include "compiler/core/tree.h"
%union {
  tree ttype;
  tree_code code;
  int itype;
}

%token <ttype> IDENTIFIER 258
%token <ttype> TYPENAME 259
%token <ttype> SCSPEC 260
%token <ttype> TYPESPEC 261
%token <ttype> TYPE_QUAL 262
%token <ttype> CONSTANT 263
%token <ttype> STRING 264
%token ELLIPSIS 265
%token SIZEOF 266
%token ENUM 267
%token IF 268
%token ELSE 269
%token WHILE 270
%token DO 271
%token FOR 272
%token SWITCH 273
%token CASE 274
%token DEFAULT 275
%token BREAK 276
%token CONTINUE 277
%token RETURN 278
%token GOTO 279
%token ASM_KEYWORD 280
%token KIV_ASM_KEYWORD 281
%token TYPEOF 282
%token ALIGNOF 283
%token SIGOF 284
%token ATTRIBUTE 285
%token EXTENSION 286
%token LABEL 287
%token <ttype> AGGR 288
%token <itype> VISSPEC 289
%token DELETE 290
%token NEW 291
%token OVERLOAD 292
%token THIS 293
%token OPERATOR 294
%token CXX_TRUE 295
%token CXX_FALSE 296
%token NAMESPACE 297
%token TYPENAME_KEYWORD 298
%token USING 299
%token <ttype> LEFT_RIGHT 300
%token <ttype> TEMPLATE 301
%token TYPEID 302
%token DYNAMIC_CAST 303
%token STATIC_CAST 304
%token REINTERPRET_CAST 305
%token CONST_CAST 306
%token <itype> SCOPE 307
%token EMPTY 308
%token <ttype> PTYPENAME 309
%token <ttype> NSNAME 310
%token THROW 311
%token <code> ASSIGN 312
%token <code> OROR 313
%token <code> ANDAND 314
%token <code> MIN_MAX 315
%token <code> EQCOMPARE 316
%token <code> ARITHCOMPARE 317
%token <code> LSHIFT 318
%token <code> RSHIFT 319
%token <code> POINTSAT_STAR 320
%token <code> DOT_STAR 321
%token UNARY 322
%token PLUSPLUS 323
%token MINUSMINUS 324
%token HYPERUNARY 325
%token <ttype> PAREN_STAR_PAREN 326
%token POINTSAT 327
%token TRY 328
%token CATCH 329
%token <ttype> TYPENAME_ELLIPSIS 330
%token <ttype> PRE_PARSED_FUNCTION_DECL 331
%token <ttype> EXTERN_LANG_STRING 332
%token ALL 333
%token <ttype> PRE_PARSED_CLASS_DECL 334
%token <ttype> TYPENAME_DEFN 335
%token <ttype> IDENTIFIER_DEFN 336
%token <ttype> PTYPENAME_DEFN 337
%token END_OF_LINE 338
%token END_OF_SAVED_INPUT 339

// Precedences, lowest first. The error token sits below ':' so that a base
// initializer list is complete before the error alternative of the list is
// tried.
%left error
%right <code> ASSIGN '=' '?' ':'
%left <code> OROR
%left <code> ANDAND
%left <code> '|'
%left <code> '^'
%left <code> '&'
%left <code> MIN_MAX
%left <code> EQCOMPARE
%left <code> ARITHCOMPARE '<' '>'
%left <code> LSHIFT RSHIFT
%left <code> '+' '-'
%left <code> '*' '/' '%'
%left <code> POINTSAT_STAR DOT_STAR

%token <code> '~' '!' '.' '(' '['

%type <code> unop
%type <ttype> identifier notype_identifier identifier_defn any_id using_decl extern_lang_string
%type <ttype> template_header template_parm_list template_type_parm template_parm
%type <ttype> template_type template_type_name template_arg_list template_arg
%type <ttype> template_instantiate_once template_instantiation template_instantiate_some
%type <ttype> expr paren_expr_or_null paren_cond_or_null xcond condition
%type <ttype> nontrivial_exprlist nonnull_exprlist unary_expr new_placement new_initializer
%type <ttype> regcast_or_absdcl cast_expr expr_no_commas notype_unqualified_id unqualified_id
%type <ttype> expr_or_declarator direct_notype_declarator primary boolean.literal string
%type <ttype> object declarator fcast_or_absdcl type_id typed_declspecs typed_declspecs1
%type <ttype> reserved_declspecs declmods typed_typespecs reserved_typespecquals typespec
%type <ttype> typespecqual_reserved maybeasm maybe_attribute attributes attribute
%type <ttype> attribute_list attrib any_word identifiers_or_typenames maybe_init init initlist
%type <ttype> structsp aggr specialization named_class_head_sans_basetype
%type <ttype> named_class_head_sans_basetype_defn named_complex_class_head_sans_basetype
%type <ttype> do_xref_defn named_class_head unnamed_class_head class_head maybe_base_class_list
%type <ttype> base_class_list base_class base_class.1 left_curly opt.component_decl_list
%type <ttype> component_decl_list component_decl component_decl_1 components notype_components
%type <ttype> component_declarator0 component_declarator after_type_component_declarator0
%type <ttype> notype_component_declarator0 after_type_component_declarator
%type <ttype> notype_component_declarator enumlist enumerator new_type_id type_quals
%type <ttype> nonempty_type_quals nonmomentary_expr maybe_parmlist after_type_declarator
%type <ttype> qualified_type_name nested_type direct_after_type_declarator notype_declarator
%type <ttype> complex_notype_declarator complex_direct_notype_declarator qualified_id
%type <ttype> notype_qualified_id overqualified_id functional_cast type_name
%type <ttype> nested_name_specifier nested_name_specifier_1 complete_type_name
%type <ttype> complex_type_name ptr_to_mem new_declarator direct_new_declarator absdcl
%type <ttype> direct_abstract_declarator .poplevel compstmt implicitly_scoped_stmt
%type <ttype> type_specifier_seq label_colon for.init.statement maybe_type_qual xexpr
%type <ttype> asm_operands nonnull_asm_operands asm_operand asm_clobbers parmlist
%type <ttype> complex_parmlist parms parms_comma named_parm full_parm parm bad_parm
%type <ttype> exception_specification_opt ansi_raise_identifier ansi_raise_identifiers
%type <ttype> conversion_declarator operator_name fn.def1 fn.def2 return_id
%type <itype> initdecls notype_initdecls nomods_initdecls initdcl0 notype_initdcl0
%type <itype> nomods_initdcl0 ctor_initializer_opt base_init member_init_list new delete
%type <itype> base_class_access_list suspend_mom fn_tmpl_end .pushlevel

%start program
%%

program:
    /* empty */
  | extdefs
		{ while (!global_bindings_p())
		    poplevel(0, 0, 0);
		  finish_file();
		}
  ;

extdefs:
    { /* mid1 */ $<ttype>$ = NULL_TREE; } lang_extdef
		{ $<ttype>$ = NULL_TREE; }
  | extdefs lang_extdef
		{ $<ttype>$ = NULL_TREE; }
  ;

extdefs_opt:
    extdefs
  | /* empty */
  ;

.hush_warning:
    /* empty */
		{ have_extern_spec = 1;
		  used_extern_spec = 0;
		}
  ;

.warning_ok:
    /* empty */
		{ have_extern_spec = 0; }
  ;

asm_keyword:
    ASM_KEYWORD
  | KIV_ASM_KEYWORD
  ;

lang_extdef:
    { /* mid2 */ if (pending_lang_change) do_pending_lang_change(); } extdef
		{ if (!toplevel_bindings_p() && !pseudo_global_level_p())
		    pop_everything();
		  close_abandoned_template_headers();
		}
  ;

extdef:
    fndef
		{ if (pending_inlines) do_pending_inlines(); }
  | datadef
		{ if (pending_inlines) do_pending_inlines(); }
  | template_def
		{ if (pending_inlines) do_pending_inlines(); }
  | overloaddef
  | asm_keyword '(' string ')' ';'
		{ if (TREE_CHAIN($3)) $3 = combine_strings($3);
		  assemble_asm($3);
		}
  | extern_lang_string '{' extdefs_opt '}'
		{ pop_lang_context(); }
  | extern_lang_string .hush_warning fndef .warning_ok
		{ if (pending_inlines) do_pending_inlines();
		  pop_lang_context();
		}
  | extern_lang_string .hush_warning datadef .warning_ok
		{ if (pending_inlines) do_pending_inlines();
		  pop_lang_context();
		}
  | NAMESPACE identifier '{' { /* mid3 */ push_namespace($2); } extdefs_opt '}'
		{ pop_namespace(); }
  | NAMESPACE '{' { /* mid4 */ push_namespace(NULL_TREE); } extdefs_opt '}'
		{ pop_namespace(); }
  | NAMESPACE identifier '=' any_id ';'
		{ do_namespace_alias($2, $4); }
  | using_decl ';'
		{ do_toplevel_using_decl($1); }
  | USING NAMESPACE any_id ';'
		{ do_using_directive($3); }
  ;

using_decl:
    USING qualified_id
		{ $$ = $2; }
  | USING global_scope qualified_id
		{ $$ = $3; }
  | USING global_scope unqualified_id
		{ $$ = $3; }
  ;

any_id:
    unqualified_id
  | qualified_id
  | global_scope qualified_id
		{ $$ = $2; }
  | global_scope unqualified_id
		{ $$ = $2; }
  ;

extern_lang_string:
    EXTERN_LANG_STRING
		{ push_lang_context($1); }
  | extern_lang_string EXTERN_LANG_STRING
		{ if (current_lang_name != $2)
		    cp_error("use of linkage spec `%D' is different from previous spec `%D'", $2, current_lang_name);
		  pop_lang_context();
		  push_lang_context($2);
		}
  ;

template_header:
    TEMPLATE '<' { /* mid5 */ begin_template_parm_list(); } template_parm_list '>'
		{ $$ = end_template_parm_list($4); }
  ;

template_parm_list:
    template_parm
		{ $$ = process_template_parm(NULL_TREE, $1); }
  | template_parm_list ',' template_parm
		{ $$ = process_template_parm($1, $3); }
  ;

template_type_parm:
    aggr
		{ $$ = build_tree_list($1, NULL_TREE);
		  check_template_type_parm_aggr($1);
		}
  | aggr identifier
		{ $$ = build_tree_list($1, $2);
		  check_template_type_parm_aggr($1);
		}
  | TYPENAME_KEYWORD
		{ $$ = build_tree_list(class_type_node, NULL_TREE); }
  | TYPENAME_KEYWORD identifier
		{ $$ = build_tree_list(class_type_node, $2); }
  ;

template_parm:
    template_type_parm
		{ $$ = build_tree_list(NULL_TREE, $1); }
  | template_type_parm '=' typespec
		{ $$ = build_tree_list($3, $1); }
  | full_parm
  ;

overloaddef:
    OVERLOAD ov_identifiers ';'
		{ warning("use of `overload' is an anachronism"); }
  ;

ov_identifiers:
    IDENTIFIER
		{ declare_overloaded($1); }
  | ov_identifiers ',' IDENTIFIER
		{ declare_overloaded($3); }
  ;

template_def:
    template_header named_class_head_sans_basetype '{' { /* mid6 */ yychar = '{';
		    start_class_template_text($1, $2, yychar);
		    yychar = YYEMPTY;
		  } ';'
  | template_header named_class_head_sans_basetype_defn '{' { /* mid7 */ yychar = '{';
		    start_class_template_text($1, $2, yychar);
		    yychar = YYEMPTY;
		  } ';'
  | template_header named_class_head_sans_basetype ':' { /* mid8 */ yychar = ':';
		    start_class_template_text($1, $2, yychar);
		    yychar = YYEMPTY;
		  } ';'
  | template_header named_class_head_sans_basetype_defn ':' { /* mid9 */ yychar = ':';
		    start_class_template_text($1, $2, yychar);
		    yychar = YYEMPTY;
		  } ';'
  | template_header named_class_head_sans_basetype ';'
		{ end_template_decl($1, $2, current_aggr, 0); }
  | template_header named_class_head_sans_basetype_defn ';'
		{ end_template_decl($1, $2, current_aggr, 0); }
  | template_header notype_declarator exception_specification_opt maybeasm maybe_attribute fn_tmpl_end
		{ int momentary = suspend_momentary();
		  tree d = start_decl($2, NULL_TREE, 0, $3);
		  cplus_decl_attributes(d, $5, NULL_TREE);
		  cp_finish_decl(d, NULL_TREE, $4, 0, 0);
		  end_template_decl($1, d, NULL_TREE, $6 != ';');
		  if ($6 != ';')
		    reinit_parse_for_template($6, $1, d);
		  resume_momentary(momentary);
		}
  | template_header typed_declspecs declarator exception_specification_opt maybeasm maybe_attribute fn_tmpl_end
		{ tree specs, attrs;
		  int momentary = suspend_momentary();
		  split_specs_attrs($2, &specs, &attrs);
		  tree d = start_decl($3, specs, 0, $4);
		  cplus_decl_attributes(d, $6, attrs);
		  cp_finish_decl(d, NULL_TREE, $5, 0, 0);
		  end_template_decl($1, d, NULL_TREE, $7 != ';');
		  if ($7 != ';') {
		    reinit_parse_for_template($7, $1, d);
		    yychar = YYEMPTY;
		  }
		  note_list_got_semicolon($<ttype>2);
		  resume_momentary(momentary);
		}
  | template_header declmods notype_declarator fn_tmpl_end
		{ tree specs, attrs;
		  split_specs_attrs($2, &specs, &attrs);
		  tree d = start_decl($3, specs, 0, NULL_TREE);
		  cplus_decl_attributes(d, NULL_TREE, attrs);
		  cp_finish_decl(d, NULL_TREE, NULL_TREE, 0, 0);
		  end_template_decl($1, d, NULL_TREE, $4 != ';');
		  if ($4 != ';')
		    reinit_parse_for_template($4, $1, d);
		}
  | template_header error '}'
		{ end_template_decl($1, NULL_TREE, NULL_TREE, 0); }
  | template_header error ';'
		{ end_template_decl($1, NULL_TREE, NULL_TREE, 0); }
  ;

fn_tmpl_end:
    '{'
		{ $$ = '{'; }
  | ':'
		{ $$ = ':'; }
  | ';'
		{ $$ = ';'; }
  | '='
		{ $$ = '='; }
  | RETURN
		{ $$ = RETURN; }
  ;

datadef:
    nomods_initdecls ';'
  | declmods notype_initdecls ';'
  | declmods notype_declarator ';'
		{ finish_plain_decl($1, $2); }
  | typed_declspecs initdecls ';'
		{ note_list_got_semicolon($1); }
  | typed_declspecs declarator ';'
		{ finish_plain_decl($1, $2);
		  note_list_got_semicolon($1);
		}
  | declmods ';'
		{ pedwarn("empty declaration"); }
  | explicit_instantiation ';'
  | typed_declspecs ';'
		{ finish_tag_only_decl($1); }
  | error ';'
  | error '}'
  | ';'
  ;

ctor_initializer_opt:
    nodecls
		{ $$ = 0; }
  | base_init
		{ $$ = 1; }
  ;

maybe_return_init:
    /* empty */
  | return_init
  | return_init ';'
  ;

eat_saved_input:
    /* empty */
  | END_OF_SAVED_INPUT
  ;

fndef:
    fn.def1 maybe_return_init ctor_initializer_opt compstmt_or_error
		{ close_abandoned_body_scopes(parameter_level_count() + $3);
		  finish_function(lineno, $3, 0);
		  if ($1) process_next_inline($1);
		}
  | fn.def1 maybe_return_init function_try_block { /* mid10 */ if ($1) process_next_inline($1); } eat_saved_input
  | typed_declspecs declarator error
  | declmods notype_declarator error
  | notype_declarator error
  ;

fn.def1:
    typed_declspecs declarator exception_specification_opt
		{ tree specs, attrs;
		  split_specs_attrs($1, &specs, &attrs);
		  if (!start_function(specs, $2, $3, attrs, 0))
		    YYERROR1;
		  reinit_parse_for_function();
		  $$ = NULL_TREE;
		}
  | declmods notype_declarator exception_specification_opt
		{ if (!start_function(strip_attrs($1), $2, $3, NULL_TREE, 0))
		    YYERROR1;
		  reinit_parse_for_function();
		  $$ = NULL_TREE;
		}
  | notype_declarator exception_specification_opt
		{ if (!start_function(NULL_TREE, $1, $2, NULL_TREE, 0))
		    YYERROR1;
		  reinit_parse_for_function();
		  $$ = NULL_TREE;
		}
  | PRE_PARSED_FUNCTION_DECL
		{ start_function(NULL_TREE, TREE_VALUE($1), NULL_TREE, NULL_TREE, 1);
		  reinit_parse_for_function();
		  $$ = $1;
		}
  ;

fn.def2:
    typed_declspecs '(' parmlist ')' type_quals exception_specification_opt
		{ tree specs = strip_attrs($1);
		  if (!usable_node(specs)) YYERROR1;
		  $$ = start_method(TREE_CHAIN(specs), build_parse_node(CALL_EXPR, TREE_VALUE(specs), $3, $5), $6);
		  if (!$$) YYERROR1;
		  if (yychar == YYEMPTY) yychar = yylex();
		  reinit_parse_for_method(yychar, $$);
		}
  | typed_declspecs LEFT_RIGHT type_quals exception_specification_opt
		{ tree specs = strip_attrs($1);
		  if (!usable_node(specs)) YYERROR1;
		  $$ = start_method(TREE_CHAIN(specs), build_parse_node(CALL_EXPR, TREE_VALUE(specs), empty_parms(), $3), $4);
		  if (!$$) YYERROR1;
		  if (yychar == YYEMPTY) yychar = yylex();
		  reinit_parse_for_method(yychar, $$);
		}
  /* The two kinds of declarator are spelled out, as the member
     declarations after typed_declspecs spell them: the throw list
     is then read before the body or the end of the
     declaration tells a definition from a declaration. */
  | typed_declspecs after_type_declarator exception_specification_opt
		{ $$ = start_method(strip_attrs($1), $2, $3);
		  if (!$$) YYERROR1;
		  if (yychar == YYEMPTY) yychar = yylex();
		  reinit_parse_for_method(yychar, $$);
		}
  | typed_declspecs notype_declarator exception_specification_opt
		{ $$ = start_method(strip_attrs($1), $2, $3);
		  if (!$$) YYERROR1;
		  if (yychar == YYEMPTY) yychar = yylex();
		  reinit_parse_for_method(yychar, $$);
		}
  | declmods notype_declarator exception_specification_opt
		{ $$ = start_method(strip_attrs($1), $2, $3);
		  if (!$$) YYERROR1;
		  if (yychar == YYEMPTY) yychar = yylex();
		  reinit_parse_for_method(yychar, $$);
		}
  | notype_declarator exception_specification_opt
		{ $$ = start_method(NULL_TREE, $1, $2);
		  if (!$$) YYERROR1;
		  if (yychar == YYEMPTY) yychar = yylex();
		  reinit_parse_for_method(yychar, $$);
		}
  ;

return_id:
    RETURN IDENTIFIER
		{ if (!current_function_parms_stored)
		    store_parm_decls();
		  $$ = $2;
		}
  ;

return_init:
    return_id maybe_init
		{ store_return_init($1, $2); }
  | return_id '(' nonnull_exprlist ')'
		{ store_return_init($1, $3); }
  | return_id LEFT_RIGHT
		{ store_return_init($1, NULL_TREE); }
  ;

base_init:
    ':' .set_base_init member_init_list
		{ if ($3 == 0)
		    error("no base initializers given following ':'");
		  end_member_init_list(); setup_vtbl_ptr();
		  keep_next_level();
		}
  ;

.set_base_init:
    /* empty */
		{ if (!current_function_parms_stored)
		    store_parm_decls();
		  if (current_function_decl && DECL_LANG_SPECIFIC(current_function_decl) &&
		      DECL_CONSTRUCTOR_P(current_function_decl)) {
		    pushlevel(0);
		    clear_last_expr();
		    expand_start_bindings(0); start_member_init_list();
		  } else if (current_class_type == NULL_TREE) {
		    error("base initializers not allowed for non-member functions");
		  } else {
		    error("only constructors take base initializers");
		  }
		}
  ;

member_init_list:
    /* empty */
		{ $$ = 0; }
  | member_init
		{ $$ = 1; }
  | member_init_list ',' member_init
		{ $$ = 1; }
  | member_init_list error
  ;

member_init:
    '(' nonnull_exprlist ')'
		{ if (current_class_name && !flag_traditional)
		    pedwarn("anachronistic old style base class initializer");
		  expand_member_init(C_C_D, NULL_TREE, $2);
		}
  | LEFT_RIGHT
		{ if (current_class_name && !flag_traditional)
		    pedwarn("anachronistic old style base class initializer");
		  expand_member_init(C_C_D, NULL_TREE, void_type_node);
		}
  | notype_identifier '(' nonnull_exprlist ')'
		{ expand_member_init(C_C_D, $1, $3); }
  | notype_identifier LEFT_RIGHT
		{ expand_member_init(C_C_D, $1, void_type_node); }
  | complete_type_name '(' nonnull_exprlist ')'
		{ expand_member_init(C_C_D, $1, $3); }
  | complete_type_name LEFT_RIGHT
		{ expand_member_init(C_C_D, $1, void_type_node); }
  | notype_qualified_id '(' nonnull_exprlist ')'
		{ do_member_init(TREE_OPERAND($1, 0), TREE_OPERAND($1, 1), $3); }
  | notype_qualified_id LEFT_RIGHT
		{ do_member_init(TREE_OPERAND($1, 0), TREE_OPERAND($1, 1), void_type_node); }
  ;

identifier:
    IDENTIFIER
  | TYPENAME
  | PTYPENAME
  | NSNAME
  ;

notype_identifier:
    IDENTIFIER
  | PTYPENAME
  | NSNAME
  ;

identifier_defn:
    IDENTIFIER_DEFN
  | TYPENAME_DEFN
  | PTYPENAME_DEFN
  ;

explicit_instantiation:
    TEMPLATE specialization template_instantiation
		{ do_type_instantiation($3 ? $3 : $2, NULL_TREE); }
  | TEMPLATE typed_declspecs declarator
		{ do_function_instantiation(strip_attrs($2), $3, NULL_TREE); }
  | TEMPLATE notype_declarator
		{ do_function_instantiation(NULL_TREE, $2, NULL_TREE); }
  | SCSPEC TEMPLATE specialization template_instantiation
		{ do_type_instantiation($4 ? $4 : $3, $1); }
  | SCSPEC TEMPLATE typed_declspecs declarator
		{ do_function_instantiation(strip_attrs($3), $4, $1); }
  | SCSPEC TEMPLATE notype_declarator
		{ do_function_instantiation(NULL_TREE, $3, $1); }
  ;

template_type:
    template_type_name tmpl.2 template_instantiation
		{ if ($3) $$ = $3; }
  ;

template_type_name:
    PTYPENAME '<' template_arg_list '>'
		{ $$ = lookup_template_class($1, $3, NULL_TREE); }
  | PTYPENAME '<' '>'
		{ $$ = lookup_template_class($1, NULL_TREE, NULL_TREE); }
  | TYPENAME '<' template_arg_list '>'
		{ $$ = lookup_template_class($1, $3, NULL_TREE); }
  ;

tmpl.2:
    /* empty */
		{ $<ttype>$ = instantiate_class_template($<ttype>0, 1); }
  ;

template_arg_list:
    template_arg
		{ $$ = build_tree_list(NULL_TREE, $1); }
  | template_arg_list ',' template_arg
		{ $$ = chainon($1, build_tree_list(NULL_TREE, $3)); }
  ;

template_arg:
    type_id
		{ $$ = groktypename($1); }
  | expr_no_commas %prec ARITHCOMPARE
  ;

template_instantiate_once:
    PRE_PARSED_CLASS_DECL maybe_base_class_list { /* mid11 */ $<ttype>$ = start_template_instance_body($1, $2); } left_curly opt.component_decl_list '}'
		{ $$ = finish_template_instance_body($1, $<ttype>3, $5); }
  | PRE_PARSED_CLASS_DECL error
		{ $$ = abandon_template_instance_body($1); }
  ;

template_instantiation:
    /* empty */
		{ $$ = NULL_TREE; }
  | template_instantiate_once
  ;

template_instantiate_some:
    /* empty */
		{ $$ = NULL_TREE; }
  | template_instantiate_once template_instantiate_some
  ;

unop:
    '-'
		{ $$ = NEGATE_EXPR; }
  | '+'
		{ $$ = CONVERT_EXPR; }
  | PLUSPLUS
		{ $$ = PREINCREMENT_EXPR; }
  | MINUSMINUS
		{ $$ = PREDECREMENT_EXPR; }
  | '!'
		{ $$ = TRUTH_NOT_EXPR; }
  ;

expr:
    nontrivial_exprlist
		{ $$ = build_x_compound_expr($1); }
  | expr_no_commas
  ;

paren_expr_or_null:
    LEFT_RIGHT
		{ error("ANSI C++ forbids an empty condition for `%s'", cond_stmt_keyword);
		  $$ = integer_zero_node;
		}
  | '(' expr ')'
		{ $$ = condition_conversion($2); }
  ;

paren_cond_or_null:
    LEFT_RIGHT
		{ error("ANSI C++ forbids an empty condition for `%s'", cond_stmt_keyword);
		  $$ = integer_zero_node;
		}
  | '(' condition ')'
		{ $$ = condition_conversion($2); }
  ;

xcond:
    /* empty */
		{ $$ = NULL_TREE; }
  | condition
		{ $$ = condition_conversion($1); }
  | error
		{ $$ = NULL_TREE; }
  ;

condition:
    type_specifier_seq declarator exception_specification_opt maybeasm maybe_attribute '=' { /* mid12 */ check_condition_declarations();
		    current_declspecs = $1;
		    $<itype>6 = suspend_momentary();
		    $<ttype>$ = start_decl($2, current_declspecs, 1, $3);
		    cplus_decl_attributes($<ttype>$, $5, NULL_TREE);
		  } init
		{ tree d = $<ttype>7;
		  cp_finish_decl(d, $8, $4, 0, LK_IMPLICIT);
		  resume_momentary($<itype>6);
		  $$ = d;
		  if (usable_node(d) && TREE_TYPE(d) && TREE_CODE(TREE_TYPE(d)) == ARRAY_TYPE)
		    cp_error("definition of array `%#D' in condition", d);
		}
  | expr
  ;

compstmtend:
    '}'
  | maybe_label_decls stmts '}' { close_abandoned_statement_scopes($<itype>1); }
  | maybe_label_decls stmts error '}' { close_abandoned_statement_scopes($<itype>1); }
  | maybe_label_decls error '}' { close_abandoned_statement_scopes($<itype>1); }
  ;

already_scoped_stmt:
    '{' compstmtend
		{ finish_stmt(); }
  | simple_stmt
  ;

nontrivial_exprlist:
    expr_no_commas ',' expr_no_commas
		{ $$ = start_exprlist($1); append_to_exprlist($$, $3); }
  | expr_no_commas ',' error
		{ $$ = start_exprlist($1); append_to_exprlist($$, error_mark_node); }
  | nontrivial_exprlist ',' expr_no_commas
		{ append_to_exprlist($1, $3); }
  | nontrivial_exprlist ',' error
		{ append_to_exprlist($1, error_mark_node); }
  ;

nonnull_exprlist:
    expr_no_commas
		{ $$ = build_tree_list(NULL_TREE, $1); }
  | nontrivial_exprlist
  ;

unary_expr:
    primary
  | EXTENSION { /* mid13 */ $<itype>$ = pedantic; pedantic = 0; } cast_expr
		{ $$ = $3;
		  pedantic = $<itype>2;
		}
  | '*' cast_expr
		{ $$ = build_x_indirect_ref($2, "unary *"); }
  | '&' cast_expr
		{ $$ = build_x_unary_op(ADDR_EXPR, $2); }
  | '~' cast_expr
		{ $$ = build_x_unary_op(BIT_NOT_EXPR, $2); }
  | unop cast_expr
		{ $$ = build_x_unary_op($1, $2);
		  if ($1 == NEGATE_EXPR && usable_node($2) && TREE_CODE($2) == INTEGER_CST && usable_node($$))
		    TREE_NEGATED_INT($$) = 1;
		  overflow_warning($$);
		}
  | ANDAND identifier
		{ $$ = label_address($2); }
  | SIZEOF unary_expr
		{ $$ = sizeof_expression($2); }
  | SIZEOF '(' type_id ')'
		{ $$ = c_sizeof(groktypename($3)); }
  | ALIGNOF unary_expr
		{ $$ = grok_alignof($2); }
  | ALIGNOF '(' type_id ')'
		{ $$ = c_alignof(groktypename($3)); }
  | new new_type_id
		{ $$ = build_new(NULL_TREE, $2, NULL_TREE, $1); }
  | new new_type_id new_initializer
		{ $$ = build_new(NULL_TREE, $2, $3, $1); }
  | new new_placement new_type_id
		{ $$ = build_new($2, $3, NULL_TREE, $1); }
  | new new_placement new_type_id new_initializer
		{ $$ = build_new($2, $3, $4, $1); }
  | new '(' type_id ')'
		{ $$ = build_new(NULL_TREE, new_type_name($3), NULL_TREE, $1); }
  | new '(' type_id ')' new_initializer
		{ $$ = build_new(NULL_TREE, new_type_name($3), $5, $1); }
  | new new_placement '(' type_id ')'
		{ $$ = build_new($2, new_type_name($4), NULL_TREE, $1); }
  | new new_placement '(' type_id ')' new_initializer
		{ $$ = build_new($2, new_type_name($4), $6, $1); }
  | delete cast_expr
		{ $$ = delete_sanity($2, NULL_TREE, 0, $1); }
  | delete '[' ']' cast_expr
		{ $$ = delete_sanity($4, NULL_TREE, 1, $1);
		  if (yychar == YYEMPTY) yychar = yylex();
		}
  | delete '[' expr ']' cast_expr
		{ $$ = delete_sanity($5, $3, 2, $1);
		  if (yychar == YYEMPTY) yychar = yylex();
		}
  ;

new_placement:
    '(' nonnull_exprlist ')'
		{ $$ = $2; }
  | '{' nonnull_exprlist '}'
		{ $$ = $2;
		  pedwarn("old style placement syntax, use () instead");
		}
  ;

new_initializer:
    '(' nonnull_exprlist ')'
		{ $$ = $2; }
  | LEFT_RIGHT
		{ $$ = NULL_TREE; }
  | '(' typespec ')'
		{ cp_error("`%T' is not a valid expression", $2);
		  $$ = error_mark_node;
		}
  | '=' init
		{ if (pedantic)
		    pedwarn("ANSI C++ forbids initialization of new expression with `='");
		  $$ = $2;
		}
  ;

regcast_or_absdcl:
    '(' type_id ')'
		{ $$ = build_parse_node(CALL_EXPR, NULL_TREE, one_type_parmlist($2), NULL_TREE); }
  | regcast_or_absdcl '(' type_id ')'
		{ $$ = build_parse_node(CALL_EXPR, $1, one_type_parmlist($3), NULL_TREE); }
  ;

cast_expr:
    unary_expr
  | regcast_or_absdcl unary_expr
		{ $$ = reparse_absdcl_as_casts($1, $2); }
  | regcast_or_absdcl '{' initlist maybecomma '}'
		{ tree init = build_nt(CONSTRUCTOR, NULL_TREE, nreverse($3));
		  TREE_HAS_CONSTRUCTOR(init) = 1;
		  if (pedantic)
		    pedwarn("ANSI C++ forbids constructor-expressions");
		  $$ = reparse_absdcl_as_casts($1, init);
		}
  ;

expr_no_commas:
    cast_expr
  | expr_no_commas POINTSAT_STAR expr_no_commas
		{ $$ = build_x_binary_op(MEMBER_REF, $1, $3); }
  | expr_no_commas DOT_STAR expr_no_commas
		{ $$ = build_m_component_ref($1, $3); }
  | expr_no_commas '+' expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas '-' expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas '*' expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas '/' expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas '%' expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas LSHIFT expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas RSHIFT expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas ARITHCOMPARE expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas '<' expr_no_commas
		{ $$ = build_x_binary_op(LT_EXPR, $1, $3); }
  | expr_no_commas '>' expr_no_commas
		{ $$ = build_x_binary_op(GT_EXPR, $1, $3); }
  | expr_no_commas EQCOMPARE expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas MIN_MAX expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas '&' expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas '|' expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas '^' expr_no_commas
		{ $$ = build_x_binary_op($2, $1, $3); }
  | expr_no_commas ANDAND expr_no_commas
		{ $$ = build_x_binary_op(TRUTH_ANDIF_EXPR, $1, $3); }
  | expr_no_commas OROR expr_no_commas
		{ $$ = build_x_binary_op(TRUTH_ORIF_EXPR, $1, $3); }
  | expr_no_commas '?' xexpr ':' expr_no_commas
		{ $$ = build_x_conditional_expr($1, $3, $5); }
  | expr_no_commas '=' expr_no_commas
		{ $$ = build_modify_expr($1, NOP_EXPR, $3);
		  if (usable_node($$)) TREE_COMPLEXITY($$) = MODIFY_EXPR;
		}
  | expr_no_commas ASSIGN expr_no_commas
		{ $$ = build_opfncall(MODIFY_EXPR, LK_NORMAL, $1, $3, make_node($2));
		  if ($$ == NULL_TREE)
		    $$ = build_modify_expr($1, $2, $3);
		}
  | THROW
		{ $$ = build_throw(NULL_TREE); }
  | THROW expr_no_commas
		{ $$ = build_throw($2); }
  ;

notype_unqualified_id:
    '~' see_typename identifier
		{ $$ = build_parse_node(BIT_NOT_EXPR, $3); }
  | operator_name
  | IDENTIFIER
  | PTYPENAME
  | NSNAME
  ;

unqualified_id:
    notype_unqualified_id
  | TYPENAME
  ;

expr_or_declarator:
    notype_unqualified_id
  | '*' expr_or_declarator
		{ $$ = build_parse_node(INDIRECT_REF, $2); }
  | '&' expr_or_declarator
		{ $$ = build_parse_node(ADDR_EXPR, $2); }
  | '(' expr_or_declarator ')'
		{ $$ = $2; }
  ;

direct_notype_declarator:
    complex_direct_notype_declarator
  | notype_unqualified_id
  | '(' expr_or_declarator ')'
		{ $$ = finish_decl_parsing($2); }
  ;

primary:
    notype_unqualified_id
		{ $$ = primary_name($1); }
  | CONSTANT
  | boolean.literal
  | string
		{ $$ = combine_strings($1); }
  | '(' expr ')'
		{ $$ = mark_parenthesized($2); }
  | '(' expr_or_declarator ')'
		{ $$ = mark_parenthesized(reparse_decl_as_expr(NULL_TREE, $2)); }
  | '(' error ')'
		{ $$ = error_mark_node; }
  | '(' { /* mid14 */ if (current_function_decl == NULL_TREE) {
		      error("braced-group within expression allowed only inside a function");
		      YYERROR;
		    }
		    keep_next_level();
		    $<ttype>$ = expand_start_stmt_expr();
		  } compstmt ')'
		{ $$ = finish_stmt_expr($<ttype>2, $3); }
  | primary '(' nonnull_exprlist ')' { /* mid15 */ $<ttype>$ = build_x_function_call($1, $3, current_class_decl);
		    do_pending_templates();
		  } template_instantiate_some
		{ $$ = complete_call_value($<ttype>5); }
  | primary LEFT_RIGHT
		{ $$ = complete_call_value(build_x_function_call($1, NULL_TREE, current_class_decl)); }
  | primary '[' expr ']'
		{ $$ = grok_array_decl($1, $3); }
  | primary PLUSPLUS
		{ if (usable_node($1) && TREE_CODE($1) == CP_OFFSET_REF)
		    $1 = resolve_offset_ref($1);
		  $$ = build_x_unary_op(POSTINCREMENT_EXPR, $1);
		}
  | primary MINUSMINUS
		{ if (usable_node($1) && TREE_CODE($1) == CP_OFFSET_REF)
		    $1 = resolve_offset_ref($1);
		  $$ = build_x_unary_op(POSTDECREMENT_EXPR, $1);
		}
  | THIS
		{ $$ = this_expression(); }
  | TYPE_QUAL '(' nonnull_exprlist ')'
		{ $$ = qualifier_cast($1, $3); }
  | functional_cast
  | DYNAMIC_CAST '<' { /* mid16 */ dont_allow_type_definitions = "inside dynamic_cast"; } type_id '>' { /* mid17 */ dont_allow_type_definitions = nullptr; } '(' expr ')'
		{ $$ = build_dynamic_cast(groktypename($4), $8); }
  | STATIC_CAST '<' { /* mid18 */ dont_allow_type_definitions = "inside static_cast"; } type_id '>' { /* mid19 */ dont_allow_type_definitions = nullptr; } '(' expr ')'
		{ $$ = build_static_cast(groktypename($4), $8); }
  | REINTERPRET_CAST '<' { /* mid20 */ dont_allow_type_definitions = "inside reinterpret_cast"; } type_id '>' { /* mid21 */ dont_allow_type_definitions = nullptr; } '(' expr ')'
		{ $$ = build_reinterpret_cast(groktypename($4), $8); }
  | CONST_CAST '<' { /* mid22 */ dont_allow_type_definitions = "inside const_cast"; } type_id '>' { /* mid23 */ dont_allow_type_definitions = nullptr; } '(' expr ')'
		{ $$ = build_const_cast(groktypename($4), $8); }
  | TYPEID '(' expr ')'
		{ $$ = build_typeid($3); }
  | TYPEID '(' type_id ')'
		{ tree type = groktypename($3);
		  $$ = usable_node(type) ? get_typeid(TYPE_MAIN_VARIANT(type)) : error_mark_node;
		}
  | global_scope IDENTIFIER
		{ $$ = global_name_expression($2); }
  | global_scope operator_name
		{ got_scope = NULL_TREE;
		  if (usable_node($2) && TREE_CODE($2) == IDENTIFIER_NODE)
		    $$ = global_name_expression($2);
		  else
		    $$ = $2;
		}
  | overqualified_id
		{ $$ = build_offset_ref(TREE_OPERAND($1, 0), TREE_OPERAND($1, 1)); }
  | overqualified_id '(' nonnull_exprlist ')'
		{ $$ = build_member_call(TREE_OPERAND($1, 0), TREE_OPERAND($1, 1), $3); }
  | overqualified_id LEFT_RIGHT
		{ $$ = build_member_call(TREE_OPERAND($1, 0), TREE_OPERAND($1, 1), NULL_TREE); }
  | object unqualified_id
		{ got_object = NULL_TREE;
		  $$ = build_component_ref($1, $2, NULL_TREE, 1);
		}
  | object overqualified_id
		{ got_object = NULL_TREE;
		  $$ = build_object_ref($1, TREE_OPERAND($2, 0), TREE_OPERAND($2, 1));
		}
  | object unqualified_id '(' nonnull_exprlist ')'
		{ got_object = NULL_TREE;
		  $$ = build_method_call($1, $2, $4, NULL_TREE, LK_NORMAL | 0x004);
		}
  | object unqualified_id LEFT_RIGHT
		{ got_object = NULL_TREE;
		  $$ = build_method_call($1, $2, NULL_TREE, NULL_TREE, LK_NORMAL | 0x004);
		}
  | object overqualified_id '(' nonnull_exprlist ')'
		{ got_object = NULL_TREE;
		  $$ = scoped_member_call($1, $2, $4);
		}
  | object overqualified_id LEFT_RIGHT
		{ got_object = NULL_TREE;
		  $$ = scoped_member_call($1, $2, NULL_TREE);
		}
  | object '~' TYPESPEC LEFT_RIGHT
		{ got_object = NULL_TREE;
		  $$ = pseudo_destructor_call($1, $3, $3);
		}
  | object TYPESPEC SCOPE '~' TYPESPEC LEFT_RIGHT
		{ got_object = NULL_TREE;
		  $$ = pseudo_destructor_call($1, $2, $5);
		}
  | object error
		{ got_object = NULL_TREE;
		  $$ = error_mark_node;
		}
  ;

new:
    NEW
		{ $$ = 0; }
  | global_scope NEW
		{ got_scope = NULL_TREE;
		  $$ = 1;
		}
  ;

delete:
    DELETE
		{ $$ = 0; }
  | global_scope delete
		{ got_scope = NULL_TREE;
		  $$ = 1;
		}
  ;

boolean.literal:
    CXX_TRUE
		{ $$ = boolean_true_node; }
  | CXX_FALSE
		{ $$ = boolean_false_node; }
  ;

string:
    STRING
  | string STRING
		{ $$ = chainon($1, $2); }
  ;

nodecls:
    /* empty */
		{ if (!current_function_parms_stored)
		    store_parm_decls();
		  setup_vtbl_ptr();
		  keep_next_level();
		}
  ;

object:
    primary '.'
		{ got_object = usable_node($1) ? TREE_TYPE($1) : NULL_TREE; }
  | primary POINTSAT
		{ $$ = build_x_arrow($1);
		  got_object = usable_node($$) ? TREE_TYPE($$) : NULL_TREE;
		}
  ;

decl:
    typespec declarator ';'
		{ int momentary = suspend_momentary();
		  tree d = start_decl($2, get_decl_list($1), 0, NULL_TREE);
		  cp_finish_decl(d, NULL_TREE, NULL_TREE, 0, 0);
		  resume_momentary(momentary);
		  note_typespec_semicolon($1);
		}
  | typed_declspecs declarator ';'
		{ tree specs, attrs;
		  split_specs_attrs($1, &specs, &attrs);
		  int momentary = suspend_momentary();
		  tree d = start_decl($2, specs, 0, NULL_TREE);
		  cplus_decl_attributes(d, NULL_TREE, attrs);
		  cp_finish_decl(d, NULL_TREE, NULL_TREE, 0, 0);
		  resume_momentary(momentary);
		  note_list_got_semicolon($1);
		}
  | typespec initdecls ';'
		{ resume_momentary($2);
		  note_typespec_semicolon($1);
		}
  | typed_declspecs initdecls ';'
		{ resume_momentary($2);
		  note_list_got_semicolon($1);
		}
  | declmods notype_initdecls ';'
		{ resume_momentary($2); }
  | typed_declspecs ';'
		{ shadow_tag($1);
		  note_list_got_semicolon($1);
		}
  | declmods ';'
		{ warning("empty declaration"); }
  ;

declarator:
    after_type_declarator
  | notype_declarator
  ;

fcast_or_absdcl:
    LEFT_RIGHT
		{ $$ = build_parse_node(CALL_EXPR, NULL_TREE, empty_parms(), NULL_TREE); }
  | fcast_or_absdcl LEFT_RIGHT
		{ $$ = build_parse_node(CALL_EXPR, $1, empty_parms(), NULL_TREE); }
  ;

type_id:
    typed_typespecs absdcl
		{ $$ = build_decl_list($1, $2); }
  | nonempty_type_quals absdcl
		{ $$ = build_decl_list($1, $2); }
  | typespec absdcl
		{ $$ = build_decl_list(get_decl_list($1), $2); }
  | typed_typespecs
		{ $$ = build_decl_list($1, NULL_TREE); }
  | nonempty_type_quals
		{ $$ = build_decl_list($1, NULL_TREE); }
  ;

typed_declspecs:
    typed_typespecs
  | typed_declspecs1
  ;

typed_declspecs1:
    declmods typespec
		{ $$ = decl_tree_cons(NULL_TREE, $2, $1); }
  | typespec reserved_declspecs
		{ $$ = decl_tree_cons(NULL_TREE, $1, $2); }
  | typespec reserved_typespecquals reserved_declspecs
		{ $$ = decl_tree_cons(NULL_TREE, $1, chainon($2, $3)); }
  | declmods typespec reserved_declspecs
		{ $$ = decl_tree_cons(NULL_TREE, $2, chainon($3, $1)); }
  | declmods typespec reserved_typespecquals
		{ $$ = decl_tree_cons(NULL_TREE, $2, chainon($3, $1)); }
  | declmods typespec reserved_typespecquals reserved_declspecs
		{ $$ = decl_tree_cons(NULL_TREE, $2, chainon($3, chainon($4, $1))); }
  ;

reserved_declspecs:
    SCSPEC
		{ if (extra_warnings)
		    warning("`%s' is not at beginning of declaration", IDENTIFIER_POINTER($1));
		  $$ = build_decl_list(NULL_TREE, $1);
		}
  | reserved_declspecs typespecqual_reserved
		{ $$ = decl_tree_cons(NULL_TREE, $2, $1); }
  | reserved_declspecs SCSPEC
		{ if (extra_warnings)
		    warning("`%s' is not at beginning of declaration", IDENTIFIER_POINTER($2));
		  $$ = decl_tree_cons(NULL_TREE, $2, $1);
		}
  | reserved_declspecs attributes
		{ $$ = decl_tree_cons($2, NULL_TREE, $1); }
  | attributes
		{ $$ = decl_tree_cons($1, NULL_TREE, NULL_TREE); }
  ;

declmods:
    nonempty_type_quals
		{ if ($1) TREE_STATIC($1) = 1; }
  | SCSPEC
		{ $$ = IDENTIFIER_AS_LIST($1);
		  if ($$) TREE_STATIC($$) = 0;
		}
  | declmods TYPE_QUAL
		{ $$ = decl_tree_cons(NULL_TREE, $2, $1);
		  TREE_STATIC($$) = 1;
		}
  | declmods SCSPEC
		{ int marked = $1 && TREE_STATIC($1);
		  if (extra_warnings && marked)
		    warning("`%s' is not at beginning of declaration", IDENTIFIER_POINTER($2));
		  $$ = decl_tree_cons(NULL_TREE, $2, $1);
		  TREE_STATIC($$) = marked;
		}
  | declmods attributes
		{ $$ = decl_tree_cons($2, NULL_TREE, $1); }
  | attributes
		{ $$ = decl_tree_cons($1, NULL_TREE, NULL_TREE); }
  ;

typed_typespecs:
    typespec
		{ $$ = get_decl_list($1); }
  | nonempty_type_quals typespec
		{ $$ = decl_tree_cons(NULL_TREE, $2, $1); }
  | typespec reserved_typespecquals
		{ $$ = decl_tree_cons(NULL_TREE, $1, $2); }
  | nonempty_type_quals typespec reserved_typespecquals
		{ $$ = decl_tree_cons(NULL_TREE, $2, chainon($3, $1)); }
  ;

reserved_typespecquals:
    typespecqual_reserved
		{ $$ = build_decl_list(NULL_TREE, $1); }
  | reserved_typespecquals typespecqual_reserved
		{ $$ = decl_tree_cons(NULL_TREE, $2, $1); }
  ;

typespec:
    structsp
  | TYPESPEC
  | complete_type_name
  | TYPEOF '(' expr ')'
		{ $$ = usable_node($3) ? TREE_TYPE($3) : error_mark_node;
		  if (pedantic && !in_system_header)
		    pedwarn("ANSI C++ forbids `typeof'");
		}
  | TYPEOF '(' type_id ')'
		{ $$ = groktypename($3);
		  if (pedantic && !in_system_header)
		    pedwarn("ANSI C++ forbids `typeof'");
		}
  | SIGOF '(' expr ')'
		{ $$ = sigof_type_specifier(usable_node($3) ? TREE_TYPE($3) : NULL_TREE, 1); }
  | SIGOF '(' type_id ')'
		{ $$ = sigof_type_specifier(groktypename($3), 0); }
  ;

typespecqual_reserved:
    TYPESPEC
  | TYPE_QUAL
  | structsp
  ;

initdecls:
    initdcl0
  | initdecls ',' initdcl
  ;

notype_initdecls:
    notype_initdcl0
  | notype_initdecls ',' initdcl
  ;

nomods_initdecls:
    nomods_initdcl0
  | nomods_initdecls ',' initdcl
  ;

maybeasm:
    /* empty */
		{ $$ = NULL_TREE; }
  | asm_keyword '(' string ')'
		{ if (TREE_CHAIN($3)) $3 = combine_strings($3);
		  $$ = $3;
		}
  ;

initdcl0:
    declarator exception_specification_opt maybeasm maybe_attribute '=' { /* mid24 */ begin_first_declarator($<ttype>0, 1);
		    $<itype>5 = suspend_momentary();
		    $<ttype>$ = start_decl($1, current_declspecs, 1, $2);
		    cplus_decl_attributes($<ttype>$, $4, prefix_attributes);
		  } init
		{ cp_finish_decl($<ttype>6, $7, $3, 0, LK_IMPLICIT);
		  $$ = $<itype>5;
		}
  | declarator exception_specification_opt maybeasm maybe_attribute
		{ begin_first_declarator($<ttype>0, 1);
		  $$ = suspend_momentary();
		  tree d = start_decl($1, current_declspecs, 0, $2);
		  cplus_decl_attributes(d, $4, prefix_attributes);
		  cp_finish_decl(d, NULL_TREE, $3, 0, 0);
		}
  ;

initdcl:
    declarator exception_specification_opt maybeasm maybe_attribute '=' { /* mid25 */ $<ttype>$ = start_decl($1, current_declspecs, 1, $2);
		    cplus_decl_attributes($<ttype>$, $4, prefix_attributes);
		  } init
		{ cp_finish_decl($<ttype>6, $7, $3, 0, LK_IMPLICIT); }
  | declarator exception_specification_opt maybeasm maybe_attribute
		{ tree d = start_decl($1, current_declspecs, 0, $2);
		  cplus_decl_attributes(d, $4, prefix_attributes);
		  cp_finish_decl(d, NULL_TREE, $3, 0, 0);
		}
  ;

notype_initdcl0:
    notype_declarator exception_specification_opt maybeasm maybe_attribute '=' { /* mid26 */ begin_first_declarator($<ttype>0, 0);
		    $<itype>5 = suspend_momentary();
		    $<ttype>$ = start_decl($1, current_declspecs, 1, $2);
		    cplus_decl_attributes($<ttype>$, $4, prefix_attributes);
		  } init
		{ cp_finish_decl($<ttype>6, $7, $3, 0, LK_IMPLICIT);
		  $$ = $<itype>5;
		}
  | notype_declarator exception_specification_opt maybeasm maybe_attribute
		{ begin_first_declarator($<ttype>0, 0);
		  $$ = suspend_momentary();
		  tree d = start_decl($1, current_declspecs, 0, $2);
		  cplus_decl_attributes(d, $4, prefix_attributes);
		  cp_finish_decl(d, NULL_TREE, $3, 0, 0);
		}
  ;

nomods_initdcl0:
    notype_declarator exception_specification_opt maybeasm maybe_attribute '=' { /* mid27 */ current_declspecs = NULL_TREE;
		    prefix_attributes = NULL_TREE;
		    $<itype>5 = suspend_momentary();
		    $<ttype>$ = start_decl($1, current_declspecs, 1, $2);
		    cplus_decl_attributes($<ttype>$, $4, prefix_attributes);
		  } init
		{ cp_finish_decl($<ttype>6, $7, $3, 0, LK_IMPLICIT);
		  $$ = $<itype>5;
		}
  | notype_declarator exception_specification_opt maybeasm maybe_attribute
		{ current_declspecs = NULL_TREE;
		  prefix_attributes = NULL_TREE;
		  $$ = suspend_momentary();
		  tree d = start_decl($1, current_declspecs, 0, $2);
		  cplus_decl_attributes(d, $4, prefix_attributes);
		  cp_finish_decl(d, NULL_TREE, $3, 0, 0);
		}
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

attrib:
    /* empty */
		{ $$ = NULL_TREE; }
  | any_word
		{ $$ = build_tree_list($1, NULL_TREE); }
  | any_word '(' IDENTIFIER ')'
		{ $$ = build_tree_list($1, build_tree_list(NULL_TREE, $3)); }
  | any_word '(' IDENTIFIER ',' nonnull_exprlist ')'
		{ $$ = build_tree_list($1, tree_cons(NULL_TREE, $3, $5)); }
  | any_word '(' nonnull_exprlist ')'
		{ $$ = build_tree_list($1, $3); }
  ;

any_word:
    identifier
  | SCSPEC
  | TYPESPEC
  | TYPE_QUAL
  ;

identifiers_or_typenames:
    identifier
		{ $$ = build_tree_list(NULL_TREE, $1); }
  | identifiers_or_typenames ',' identifier
		{ $$ = chainon($1, build_tree_list(NULL_TREE, $3)); }
  ;

maybe_init:
    /* empty */
		{ $$ = NULL_TREE; }
  | '=' init
		{ $$ = $2; }
  ;

init:
    expr_no_commas
  | '{' '}'
		{ $$ = braced_initializer(NULL_TREE); }
  | '{' initlist '}'
		{ $$ = braced_initializer($2); }
  | '{' initlist ',' '}'
		{ $$ = braced_initializer($2); }
  | error
		{ $$ = NULL_TREE; }
  ;

initlist:
    init
		{ $$ = build_tree_list(NULL_TREE, $1); }
  | initlist ',' init
		{ $$ = tree_cons(NULL_TREE, $3, $1); }
  | '[' expr_no_commas ']' init
		{ $$ = build_tree_list($2, $4); }
  | initlist ',' CASE expr_no_commas ':' init
		{ $$ = tree_cons($4, $6, $1); }
  | identifier ':' init
		{ $$ = build_tree_list($1, $3); }
  | initlist ',' identifier ':' init
		{ $$ = tree_cons($3, $5, $1); }
  ;

structsp:
    ENUM identifier '{' { /* mid28 */ $<itype>3 = suspend_momentary();
		    $<ttype>$ = start_enum($2);
		  } enumlist maybecomma_warn '}'
		{ $$ = finish_enum($<ttype>4, $5);
		  resume_momentary($<itype>3);
		  check_for_missing_semicolon($$);
		}
  | ENUM identifier '{' '}'
		{ $$ = finish_enum(start_enum($2), NULL_TREE);
		  check_for_missing_semicolon($$);
		}
  | ENUM '{' { /* mid29 */ $<itype>2 = suspend_momentary();
		    $<ttype>$ = start_enum(make_anon_name());
		  } enumlist maybecomma_warn '}'
		{ $$ = finish_enum($<ttype>3, $4);
		  resume_momentary($<itype>2);
		  check_for_missing_semicolon($$);
		}
  | ENUM '{' '}'
		{ $$ = finish_enum(start_enum(make_anon_name()), NULL_TREE);
		  check_for_missing_semicolon($$);
		}
  | ENUM identifier
		{ $$ = xref_tag(enum_type_node, $2, NULL_TREE, 1); }
  | ENUM complex_type_name
		{ $$ = xref_tag(enum_type_node, $2, NULL_TREE, 1); }
  | TYPENAME_KEYWORD complex_type_name
		{ $$ = $2; }
  | class_head left_curly opt.component_decl_list '}'
		{ if (yychar == YYEMPTY) yychar = yylex();
		  $$ = finish_class_definition($1, $3, yychar == ';');
		}
  | class_head
		{ check_class_head_without_body($1); }
  ;

maybecomma:
    /* empty */
  | ','
  ;

maybecomma_warn:
    /* empty */
  | ','
		{ if (pedantic)
		    pedwarn("comma at end of enumerator list");
		}
  ;

aggr:
    AGGR
  | aggr SCSPEC
		{ error("storage class specifier `%s' not allowed after struct or class", IDENTIFIER_POINTER($2)); }
  | aggr TYPESPEC
		{ error("type specifier `%s' not allowed after struct or class", IDENTIFIER_POINTER($2)); }
  | aggr TYPE_QUAL
		{ error("type qualifier `%s' not allowed after struct or class", IDENTIFIER_POINTER($2)); }
  | aggr AGGR
		{ error("no body nor ';' separates two class, struct or union declarations"); }
  ;

specialization:
    aggr template_type_name ';'
		{ yyungetc(';', 1);
		  current_aggr = $1;
		  $$ = refused_instance_name($2);
		  if ($<ttype>0 == ridpointers[RID_TEMPLATE])
		    instantiate_class_template($$, 2);
		}
  ;

named_class_head_sans_basetype:
    aggr identifier
		{ current_aggr = $1;
		  $$ = $2;
		}
  | specialization
  ;

named_class_head_sans_basetype_defn:
    aggr identifier_defn
		{ current_aggr = $1;
		  $$ = $2;
		}
  | aggr template_type_name '{'
		{ yyungetc('{', 1);
		  current_aggr = $1;
		  $$ = refused_instance_name($2);
		  overload_template_name($$, 0);
		}
  | aggr template_type_name ':'
		{ yyungetc(':', 1);
		  current_aggr = $1;
		  $$ = refused_instance_name($2);
		  overload_template_name($$, 0);
		}
  ;

named_complex_class_head_sans_basetype:
    aggr nested_name_specifier identifier
		{ current_aggr = $1;
		  $$ = $3;
		}
  | aggr template_type
		{ current_aggr = $1;
		  $$ = $2;
		}
  ;

do_xref_defn:
    /* empty */
		{ $<ttype>$ = xref_tag(current_aggr, defined_class_name($<ttype>0), NULL_TREE, 0); }
  ;

named_class_head:
    named_class_head_sans_basetype
		{ $$ = xref_tag(current_aggr, $1, NULL_TREE, 1); }
  | named_class_head_sans_basetype_defn do_xref_defn maybe_base_class_list
		{ $$ = $2;
		  if ($3)
		    xref_basetypes(current_aggr, $1, $2, $3);
		}
  | named_complex_class_head_sans_basetype maybe_base_class_list
		{ $$ = TREE_TYPE($1);
		  if ($2)
		    xref_basetypes(current_aggr, $1, $$, $2);
		}
  ;

unnamed_class_head:
    aggr '{'
		{ $$ = xref_tag($1, make_anon_name(), NULL_TREE, 0);
		  yyungetc('{', 1);
		}
  ;

class_head:
    unnamed_class_head
  | named_class_head
  ;

maybe_base_class_list:
    /* empty */
		{ $$ = NULL_TREE; }
  | ':' see_typename
		{ yyungetc(':', 1);
		  $$ = NULL_TREE;
		}
  | ':' see_typename base_class_list
		{ $$ = $3; }
  ;

base_class_list:
    base_class
  | base_class_list ',' see_typename base_class
		{ $$ = chainon($1, $4); }
  ;

base_class:
    base_class.1
		{ $$ = accept_base_class(0, $1); }
  | base_class_access_list see_typename base_class.1
		{ if (current_aggr == signature_type_node)
		    error("access and source specifiers not allowed in signature");
		  $$ = accept_base_class($1, $3);
		}
  ;

base_class.1:
    complete_type_name
  | SIGOF '(' expr ')'
		{ $$ = sigof_base_class($3, usable_node($3) ? TREE_TYPE($3) : NULL_TREE, 1); }
  | SIGOF '(' type_id ')'
		{ tree type = groktypename($3);
		  $$ = sigof_base_class(type, type, 0);
		}
  ;

base_class_access_list:
    VISSPEC see_typename
  | SCSPEC see_typename
		{ if ($1 != ridpointers[RID_VIRTUAL])
		    sorry("non-virtual access");
		  $$ = ACCESS_VIRTUAL;
		}
  | base_class_access_list VISSPEC see_typename
		{ $$ = access_after_visspec($1, $2); }
  | base_class_access_list SCSPEC see_typename
		{ if ($2 != ridpointers[RID_VIRTUAL])
		    sorry("non-virtual access");
		  if ($$ == ACCESS_PUBLIC)
		    $$ = ACCESS_PUBLIC_VIRTUAL;
		  else if ($$ == ACCESS_PRIVATE)
		    $$ = ACCESS_PRIVATE_VIRTUAL;
		}
  ;

left_curly:
    '{'
		{ $<ttype>0 = begin_class_body($<ttype>0); }
  ;

opt.component_decl_list:
    /* empty */
		{ $$ = NULL_TREE; }
  | component_decl_list
		{ $$ = build_tree_list(access_code_node(current_aggr == signature_type_node ? ACCESS_PUBLIC : ACCESS_DEFAULT), $1); }
  | opt.component_decl_list VISSPEC ':' component_decl_list
		{ int access = $2;
		  if (current_aggr == signature_type_node) {
		    error("access specifier not allowed in signature");
		    access = ACCESS_PUBLIC;
		  }
		  $$ = chainon($1, build_tree_list(access_code_node(access), $4));
		}
  | opt.component_decl_list VISSPEC ':'
		{ if (current_aggr == signature_type_node)
		    error("access specifier not allowed in signature");
		}
  ;

component_decl_list:
    component_decl
		{ if ($1 == void_type_node) $$ = NULL_TREE; }
  | component_decl_list component_decl
		{ $$ = append_component($1, $2); }
  ;

component_decl:
    component_decl_1 ';'
  | component_decl_1 '}'
		{ error("missing ';' before right brace");
		  yyungetc('}', 0);
		}
  | fn.def2 ':'
		{ $$ = finish_method($1); }
  | fn.def2 TRY
		{ $$ = finish_method($1); }
  | fn.def2 RETURN
		{ $$ = finish_method($1); }
  | fn.def2 '{'
		{ $$ = finish_method($1); }
  | ';'
		{ $$ = NULL_TREE; }
  ;

component_decl_1:
    typed_declspecs components
		{ $$ = grok_x_components($1, $2); }
  | declmods notype_components
		{ $$ = grok_x_components($1, $2); }
  | notype_declarator exception_specification_opt maybeasm maybe_attribute maybe_init
		{ $$ = grokfield($1, NULL_TREE, $2, $5, $3, build_tree_list($4, NULL_TREE)); }
  | ':' expr_no_commas
		{ $$ = grokbitfield(NULL_TREE, NULL_TREE, $2); }
  | error
		{ $$ = NULL_TREE; }
  | typed_declspecs '(' parmlist ')' type_quals exception_specification_opt maybeasm maybe_attribute maybe_init
		{ tree specs, attrs;
		  split_specs_attrs($1, &specs, &attrs);
		  $$ = !usable_node(specs) ? NULL_TREE : grokfield(build_parse_node(CALL_EXPR, TREE_VALUE(specs), $3, $5), TREE_CHAIN(specs), $6, $9, $7,
		                 build_tree_list($8, attrs));
		}
  | typed_declspecs LEFT_RIGHT type_quals exception_specification_opt maybeasm maybe_attribute maybe_init
		{ tree specs, attrs;
		  split_specs_attrs($1, &specs, &attrs);
		  $$ = !usable_node(specs) ? NULL_TREE : grokfield(build_parse_node(CALL_EXPR, TREE_VALUE(specs), empty_parms(), $3), TREE_CHAIN(specs), $4,
		                 $7, $5, build_tree_list($6, attrs));
		}
  | using_decl
		{ $$ = do_class_using_decl($1); }
  ;

components:
    /* empty */
		{ $$ = NULL_TREE; }
  | component_declarator0
  | components ',' component_declarator
		{ $$ = append_member_declarator($1, $3); }
  ;

notype_components:
    /* empty */
		{ $$ = NULL_TREE; }
  | notype_component_declarator0
  | notype_components ',' notype_component_declarator
		{ $$ = append_member_declarator($1, $3); }
  ;

component_declarator0:
    after_type_component_declarator0
  | notype_component_declarator0
  ;

component_declarator:
    after_type_component_declarator
  | notype_component_declarator
  ;

after_type_component_declarator0:
    after_type_declarator exception_specification_opt maybeasm maybe_attribute maybe_init
		{ $<ttype>0 = split_member_specs($<ttype>0);
		  $$ = grokfield($1, current_declspecs, $2, $5, $3, build_tree_list($4, prefix_attributes));
		}
  | TYPENAME ':' expr_no_commas maybe_attribute
		{ $<ttype>0 = split_member_specs($<ttype>0);
		  $$ = grokbitfield($1, current_declspecs, $3);
		  cplus_decl_attributes($$, $4, prefix_attributes);
		}
  ;

notype_component_declarator0:
    notype_declarator exception_specification_opt maybeasm maybe_attribute maybe_init
		{ $<ttype>0 = split_member_specs($<ttype>0);
		  $$ = grokfield($1, current_declspecs, $2, $5, $3, build_tree_list($4, prefix_attributes));
		}
  | IDENTIFIER ':' expr_no_commas maybe_attribute
		{ $<ttype>0 = split_member_specs($<ttype>0);
		  $$ = grokbitfield($1, current_declspecs, $3);
		  cplus_decl_attributes($$, $4, prefix_attributes);
		}
  | ':' expr_no_commas maybe_attribute
		{ $<ttype>0 = split_member_specs($<ttype>0);
		  $$ = grokbitfield(NULL_TREE, current_declspecs, $2);
		  cplus_decl_attributes($$, $3, prefix_attributes);
		}
  ;

after_type_component_declarator:
    after_type_declarator exception_specification_opt maybeasm maybe_attribute maybe_init
		{ $$ = grokfield($1, current_declspecs, $2, $5, $3, build_tree_list($4, prefix_attributes)); }
  | TYPENAME ':' expr_no_commas maybe_attribute
		{ $$ = grokbitfield($1, current_declspecs, $3);
		  cplus_decl_attributes($$, $4, prefix_attributes);
		}
  ;

notype_component_declarator:
    notype_declarator exception_specification_opt maybeasm maybe_attribute maybe_init
		{ $$ = grokfield($1, current_declspecs, $2, $5, $3, build_tree_list($4, prefix_attributes)); }
  | IDENTIFIER ':' expr_no_commas maybe_attribute
		{ $$ = grokbitfield($1, current_declspecs, $3);
		  cplus_decl_attributes($$, $4, prefix_attributes);
		}
  | ':' expr_no_commas maybe_attribute
		{ $$ = grokbitfield(NULL_TREE, current_declspecs, $2);
		  cplus_decl_attributes($$, $3, prefix_attributes);
		}
  ;

enumlist:
    enumerator
  | enumlist ',' enumerator
		{ if (usable_node($3)) {
		    TREE_CHAIN($3) = $1;
		    $$ = $3;
		  }
		}
  ;

enumerator:
    identifier
		{ $$ = build_enumerator($1, NULL_TREE); }
  | identifier '=' expr_no_commas
		{ $$ = build_enumerator($1, $3); }
  ;

new_type_id:
    type_specifier_seq new_declarator
		{ $$ = build_decl_list($1, $2); }
  | type_specifier_seq
		{ $$ = build_decl_list($1, NULL_TREE); }
  | '(' type_id ')' '[' expr ']'
		{ if (pedantic)
		    pedwarn("ANSI C++ forbids array dimensions with parenthesized type in new");
		  $$ = build_decl_list(TREE_PURPOSE($2), new_array_of(TREE_VALUE($2), $5));
		}
  ;

type_quals:
    /* empty */
		{ $$ = NULL_TREE; }
  | type_quals TYPE_QUAL
		{ $$ = decl_tree_cons(NULL_TREE, $2, $1); }
  ;

nonempty_type_quals:
    TYPE_QUAL
		{ $$ = IDENTIFIER_AS_LIST($1); }
  | nonempty_type_quals TYPE_QUAL
		{ $$ = decl_tree_cons(NULL_TREE, $2, $1); }
  ;

suspend_mom:
    /* empty */
		{ $$ = suspend_momentary(); }
  ;

nonmomentary_expr:
    suspend_mom expr
		{ resume_momentary($1);
		  $$ = $2;
		}
  ;

maybe_parmlist:
    suspend_mom '(' nonnull_exprlist ')'
		{ resume_momentary($1);
		  $$ = $3;
		}
  | suspend_mom '(' parmlist ')'
		{ resume_momentary($1);
		  $$ = $3;
		}
  | suspend_mom LEFT_RIGHT
		{ resume_momentary($1);
		  $$ = empty_parms();
		}
  | suspend_mom '(' error ')'
		{ resume_momentary($1);
		  $$ = NULL_TREE;
		}
  ;

after_type_declarator:
    '*' nonempty_type_quals after_type_declarator
		{ $$ = make_pointer_declarator($2, $3); }
  | '&' nonempty_type_quals after_type_declarator
		{ $$ = make_reference_declarator($2, $3); }
  | '*' after_type_declarator
		{ $$ = make_pointer_declarator(NULL_TREE, $2); }
  | '&' after_type_declarator
		{ $$ = make_reference_declarator(NULL_TREE, $2); }
  | ptr_to_mem type_quals after_type_declarator
		{ $$ = build_parse_node(SCOPE_REF, $1, make_pointer_declarator($2, $3)); }
  | direct_after_type_declarator
  ;

qualified_type_name:
    type_name
		{ bind_class_member_type_name($1); }
  | nested_type
  ;

nested_type:
    nested_name_specifier type_name
		{ $$ = $2; }
  ;

direct_after_type_declarator:
    direct_after_type_declarator maybe_parmlist type_quals
		{ $$ = build_parse_node(CALL_EXPR, $1, $2, $3); }
  | direct_after_type_declarator '[' nonmomentary_expr ']'
		{ $$ = build_parse_node(ARRAY_REF, $1, $3); }
  | direct_after_type_declarator '[' ']'
		{ $$ = build_parse_node(ARRAY_REF, $1, NULL_TREE); }
  | '(' after_type_declarator ')'
		{ $$ = $2; }
  | nested_name_specifier type_name
		{ if (usable_node($1)) push_nested_class(TREE_TYPE($1), 3);
		  $$ = build_parse_node(SCOPE_REF, $1, $2);
		  TREE_COMPLEXITY($$) = current_class_depth;
		}
  | type_name
  ;

notype_declarator:
    '*' nonempty_type_quals notype_declarator
		{ $$ = make_pointer_declarator($2, $3); }
  | '&' nonempty_type_quals notype_declarator
		{ $$ = make_reference_declarator($2, $3); }
  | '*' notype_declarator
		{ $$ = make_pointer_declarator(NULL_TREE, $2); }
  | '&' notype_declarator
		{ $$ = make_reference_declarator(NULL_TREE, $2); }
  | ptr_to_mem type_quals notype_declarator
		{ $$ = build_parse_node(SCOPE_REF, $1, make_pointer_declarator($2, $3)); }
  | direct_notype_declarator
  ;

complex_notype_declarator:
    '*' nonempty_type_quals notype_declarator
		{ $$ = make_pointer_declarator($2, $3); }
  | '&' nonempty_type_quals notype_declarator
		{ $$ = make_reference_declarator($2, $3); }
  | '*' complex_notype_declarator
		{ $$ = make_pointer_declarator(NULL_TREE, $2); }
  | '&' complex_notype_declarator
		{ $$ = make_reference_declarator(NULL_TREE, $2); }
  | ptr_to_mem type_quals notype_declarator
		{ $$ = build_parse_node(SCOPE_REF, $1, make_pointer_declarator($2, $3)); }
  | complex_direct_notype_declarator
  ;

complex_direct_notype_declarator:
    direct_notype_declarator maybe_parmlist type_quals
		{ $$ = build_parse_node(CALL_EXPR, $1, $2, $3); }
  | '(' complex_notype_declarator ')'
		{ $$ = $2; }
  | direct_notype_declarator '[' nonmomentary_expr ']'
		{ $$ = build_parse_node(ARRAY_REF, $1, $3); }
  | direct_notype_declarator '[' ']'
		{ $$ = build_parse_node(ARRAY_REF, $1, NULL_TREE); }
  | notype_qualified_id
		{ enter_declarator_scope($1); }
  ;

qualified_id:
    nested_name_specifier unqualified_id
		{ got_scope = NULL_TREE;
		  $$ = build_parse_node(SCOPE_REF, $1, $2);
		}
  ;

notype_qualified_id:
    nested_name_specifier notype_unqualified_id
		{ got_scope = NULL_TREE;
		  $$ = build_parse_node(SCOPE_REF, $1, $2);
		}
  ;

overqualified_id:
    notype_qualified_id
  | global_scope notype_qualified_id
		{ $$ = $2; }
  ;

functional_cast:
    typespec '(' nonnull_exprlist ')'
		{ $$ = build_functional_cast($1, $3); }
  | typespec '(' expr_or_declarator ')'
		{ $$ = reparse_decl_as_expr($1, $3); }
  | typespec fcast_or_absdcl
		{ $$ = reparse_absdcl_as_expr($1, $2); }
  ;

type_name:
    TYPENAME
  | template_type
  ;

nested_name_specifier:
    nested_name_specifier_1
  | nested_name_specifier nested_name_specifier_1
		{ $$ = $2; }
  ;

nested_name_specifier_1:
    TYPENAME SCOPE
		{ got_scope = usable_node($$) ? TREE_TYPE($$) : NULL_TREE; }
  | NSNAME SCOPE
		{ got_scope = $$; }
  | template_type SCOPE
		{ got_scope = usable_node($$) ? TREE_TYPE($$) : NULL_TREE; }
  ;

complete_type_name:
    qualified_type_name
  | global_scope qualified_type_name
		{ $$ = $2; }
  ;

complex_type_name:
    nested_type
  | global_scope qualified_type_name
		{ $$ = $2; }
  ;

ptr_to_mem:
    nested_name_specifier '*'
		{ got_scope = NULL_TREE; }
  | global_scope nested_name_specifier '*'
		{ $$ = $2;
		  got_scope = NULL_TREE;
		}
  ;

global_scope:
    SCOPE
		{ got_scope = void_type_node; }
  ;

new_declarator:
    '*' type_quals new_declarator
		{ $$ = make_pointer_declarator($2, $3); }
  | '*' type_quals %prec EMPTY
		{ $$ = make_pointer_declarator($2, NULL_TREE); }
  | '&' type_quals new_declarator
		{ $$ = make_reference_declarator($2, $3); }
  | '&' type_quals %prec EMPTY
		{ $$ = make_reference_declarator($2, NULL_TREE); }
  | ptr_to_mem type_quals
		{ $$ = build_parse_node(SCOPE_REF, $1, make_pointer_declarator($2, NULL_TREE)); }
  | ptr_to_mem type_quals new_declarator
		{ $$ = build_parse_node(SCOPE_REF, $1, make_pointer_declarator($2, $3)); }
  | direct_new_declarator
  ;

direct_new_declarator:
    '[' expr ']'
		{ $$ = build_parse_node(ARRAY_REF, NULL_TREE, $2); }
  | direct_new_declarator '[' nonmomentary_expr ']'
		{ $$ = build_parse_node(ARRAY_REF, $1, $3); }
  ;

absdcl:
    '*' nonempty_type_quals absdcl
		{ $$ = make_pointer_declarator($2, $3); }
  | '*' absdcl
		{ $$ = make_pointer_declarator(NULL_TREE, $2); }
  | '*' nonempty_type_quals
		{ $$ = make_pointer_declarator($2, NULL_TREE); }
  | '*'
		{ $$ = make_pointer_declarator(NULL_TREE, NULL_TREE); }
  | '&' nonempty_type_quals absdcl
		{ $$ = make_reference_declarator($2, $3); }
  | '&' absdcl
		{ $$ = make_reference_declarator(NULL_TREE, $2); }
  | '&' nonempty_type_quals
		{ $$ = make_reference_declarator($2, NULL_TREE); }
  | '&'
		{ $$ = make_reference_declarator(NULL_TREE, NULL_TREE); }
  | ptr_to_mem type_quals
		{ $$ = build_parse_node(SCOPE_REF, $1, make_pointer_declarator($2, NULL_TREE)); }
  | ptr_to_mem type_quals absdcl
		{ $$ = build_parse_node(SCOPE_REF, $1, make_pointer_declarator($2, $3)); }
  | direct_abstract_declarator
  ;

direct_abstract_declarator:
    '(' absdcl ')'
		{ $$ = $2; }
  | PAREN_STAR_PAREN
  | direct_abstract_declarator '(' parmlist ')' type_quals
		{ $$ = build_parse_node(CALL_EXPR, $1, $3, $5); }
  | direct_abstract_declarator LEFT_RIGHT type_quals
		{ $$ = build_parse_node(CALL_EXPR, $1, empty_parms(), $3); }
  | direct_abstract_declarator '[' nonmomentary_expr ']'
		{ $$ = build_parse_node(ARRAY_REF, $1, $3); }
  | direct_abstract_declarator '[' ']'
		{ $$ = build_parse_node(ARRAY_REF, $1, NULL_TREE); }
  | '(' complex_parmlist ')' type_quals
		{ $$ = build_parse_node(CALL_EXPR, NULL_TREE, $2, $4); }
  | regcast_or_absdcl type_quals
		{ TREE_OPERAND($$, 2) = $2; }
  | fcast_or_absdcl type_quals
		{ TREE_OPERAND($$, 2) = $2; }
  | '[' nonmomentary_expr ']'
		{ $$ = build_parse_node(ARRAY_REF, NULL_TREE, $2); }
  | '[' ']'
		{ $$ = build_parse_node(ARRAY_REF, NULL_TREE, NULL_TREE); }
  ;

stmts:
    stmt
  | errstmt
  | stmts stmt
  | stmts errstmt
  ;

errstmt:
    error ';'
  ;

.pushlevel:
    /* empty */
		{ open_statement_scope();
		  $$ = open_level_count();
		}
  ;

.poplevel:
    /* empty */
		{ $$ = close_statement_scope(); }
  ;

maybe_label_decls:
    /* empty */ { $<itype>$ = open_level_count(); }
  | label_decls
		{ if (pedantic)
		    pedwarn("ANSI C++ forbids label declarations");
		  $<itype>$ = open_level_count(); }
  ;

label_decls:
    label_decl
  | label_decls label_decl
  ;

label_decl:
    LABEL identifiers_or_typenames ';'
		{ declare_local_labels($2); }
  ;

compstmt_or_error:
    compstmt
  | error compstmt
  ;

compstmt:
    '{' .pushlevel compstmtend .poplevel
		{ $$ = $4; }
  ;

simple_if:
    IF { /* mid30 */ cond_stmt_keyword = "if"; } .pushlevel paren_cond_or_null { /* mid31 */ emit_line_note(input_filename, lineno);
		    expand_start_cond($4, 0);
		  } implicitly_scoped_stmt
  ;

implicitly_scoped_stmt:
    compstmt
		{ finish_stmt(); }
  | .pushlevel simple_stmt
		{ close_abandoned_statement_scopes($1);
		  $$ = close_statement_scope();
		}
  ;

stmt:
    compstmt
		{ finish_stmt(); }
  | simple_stmt
  ;

simple_stmt:
    decl
		{ finish_stmt(); }
  | expr ';'
		{ expression_statement($1); }
  | simple_if ELSE { /* mid32 */ expand_start_else(); } implicitly_scoped_stmt { /* mid33 */ expand_end_cond(); } .poplevel
		{ finish_stmt(); }
  | simple_if
		{ expand_end_cond();
		  close_statement_scope();
		  finish_stmt();
		}
  | WHILE { /* mid34 */ emit_nop();
		    emit_line_note(input_filename, lineno);
		    expand_start_loop(1);
		    cond_stmt_keyword = "while";
		  } .pushlevel paren_cond_or_null { /* mid35 */ expand_exit_loop_if_false(0, $4); } already_scoped_stmt
		{ close_abandoned_statement_scopes($3);
		  close_statement_scope();
		  expand_end_loop();
		  finish_stmt();
		}
  | DO { /* mid36 */ emit_nop();
		    emit_line_note(input_filename, lineno);
		    expand_start_loop_continue_elsewhere(1);
		  } implicitly_scoped_stmt WHILE { /* mid37 */ expand_loop_continue_here();
		    cond_stmt_keyword = "do";
		  } paren_expr_or_null ';'
		{ emit_line_note(input_filename, lineno);
		  expand_exit_loop_if_false(0, $6);
		  expand_end_loop();
		  clear_momentary();
		  finish_stmt();
		}
  | FOR { /* mid38 */ emit_line_note(input_filename, lineno);
		    if (flag_new_for_scope > 0) {
		      pushlevel(0);
		      note_level_for_for();
		      clear_last_expr();
		      push_momentary();
		      expand_start_bindings(0);
		    }
		  } '(' for.init.statement { /* mid39 */ emit_nop();
		    emit_line_note(input_filename, lineno);
		    expand_start_loop_continue_elsewhere(1);
		  } .pushlevel xcond ';' { /* mid40 */ emit_line_note(input_filename, lineno);
		    if ($7) expand_exit_loop_if_false(0, $7);
		  } xexpr ')' { /* mid41 */ push_momentary(); } already_scoped_stmt
		{ close_abandoned_statement_scopes($6);
		  close_statement_scope();
		  emit_line_note(input_filename, lineno);
		  expand_loop_continue_here();
		  if ($10) cplus_expand_expr_stmt($10);
		  pop_momentary();
		  expand_end_loop();
		  if (flag_new_for_scope > 0)
		    close_statement_scope();
		  finish_stmt();
		}
  | SWITCH .pushlevel '(' condition ')' { /* mid42 */ emit_line_note(input_filename, lineno);
		    c_expand_start_case($4);
		    push_switch();
		    push_momentary();
		  } implicitly_scoped_stmt { /* mid43 */ expand_end_case($4);
		    pop_momentary();
		    pop_switch();
		  } .poplevel
		{ finish_stmt(); }
  | CASE expr_no_commas ':' { /* mid44 */ case_label($2); } stmt
  | CASE expr_no_commas ELLIPSIS expr_no_commas ':' { /* mid45 */ case_range_label($2, $4); } stmt
  | DEFAULT ':' { /* mid46 */ default_label(); } stmt
  | BREAK ';'
		{ emit_line_note(input_filename, lineno);
		  if (!expand_exit_something())
		    error("break statement not within loop or switch");
		}
  | CONTINUE ';'
		{ emit_line_note(input_filename, lineno);
		  if (!expand_continue_loop(nullptr))
		    error("continue statement not within a loop");
		}
  | RETURN ';'
		{ emit_line_note(input_filename, lineno);
		  c_expand_return(NULL_TREE);
		}
  | RETURN expr ';'
		{ emit_line_note(input_filename, lineno);
		  c_expand_return($2);
		  finish_stmt();
		}
  | asm_keyword maybe_type_qual '(' string ')' ';'
		{ if (TREE_CHAIN($4)) $4 = combine_strings($4);
		  emit_line_note(input_filename, lineno);
		  expand_asm($4);
		  finish_stmt();
		}
  | asm_keyword maybe_type_qual '(' string ':' asm_operands ')' ';'
		{ if (TREE_CHAIN($4)) $4 = combine_strings($4);
		  emit_line_note(input_filename, lineno);
		  c_expand_asm_operands($4, $6, NULL_TREE, NULL_TREE, $2 == ridpointers[RID_VOLATILE], input_filename,
		                        lineno);
		  finish_stmt();
		}
  | asm_keyword maybe_type_qual '(' string ':' asm_operands ':' asm_operands ')' ';'
		{ if (TREE_CHAIN($4)) $4 = combine_strings($4);
		  emit_line_note(input_filename, lineno);
		  c_expand_asm_operands($4, $6, $8, NULL_TREE, $2 == ridpointers[RID_VOLATILE], input_filename, lineno);
		  finish_stmt();
		}
  | asm_keyword maybe_type_qual '(' string ':' asm_operands ':' asm_operands ':' asm_clobbers ')' ';'
		{ if (TREE_CHAIN($4)) $4 = combine_strings($4);
		  emit_line_note(input_filename, lineno);
		  c_expand_asm_operands($4, $6, $8, $10, $2 == ridpointers[RID_VOLATILE], input_filename, lineno);
		  finish_stmt();
		}
  | GOTO '*' expr ';'
		{ emit_line_note(input_filename, lineno);
		  expand_computed_goto($3);
		}
  | GOTO identifier ';'
		{ emit_line_note(input_filename, lineno);
		  tree label = lookup_label($2);
		  if (label) {
		    TREE_USED(label) = 1;
		    expand_goto(label);
		  }
		}
  | label_colon stmt
		{ finish_stmt(); }
  | label_colon '}'
		{ error("label must be followed by statement");
		  yyungetc('}', 0);
		  finish_stmt();
		}
  | ';'
		{ finish_stmt(); }
  | try_block
  ;

function_try_block:
    TRY { /* mid47 */ if (!current_function_parms_stored)
		      store_parm_decls();
		    expand_start_early_try_stmts();
		  } ctor_initializer_opt compstmt_or_error { /* mid48 */ expand_end_try_stmts();
		    expand_start_all_catch(); expand_start_function_try_handlers();
		  } handler_seq
		{ close_abandoned_statement_scopes(parameter_level_count() + $3); expand_end_function_try_handlers(); expand_end_all_catch();
		  finish_function(lineno, $3, 0);
		}
  ;

try_block:
    TRY { /* mid49 */ expand_start_try_stmts(); } compstmt { /* mid50 */ expand_end_try_stmts();
		    expand_start_all_catch();
		  } handler_seq
		{ expand_end_all_catch(); }
  ;

handler_seq:
    /* empty */
  | handler_seq CATCH .pushlevel { /* mid51 */ dont_allow_type_definitions = "inside exception declarations"; } handler_args { /* mid52 */ dont_allow_type_definitions = nullptr; } compstmt { /* mid53 */ expand_end_catch_block(); } .poplevel
  ;

type_specifier_seq:
    typed_typespecs
  | nonempty_type_quals
  ;

handler_args:
    '(' ELLIPSIS ')'
		{ expand_start_catch_block(NULL_TREE, NULL_TREE); }
  | '(' parm ')'
		{ expand_start_catch_block(TREE_PURPOSE($2), TREE_VALUE($2)); }
  ;

label_colon:
    IDENTIFIER ':'
		{ define_statement_label($1); }
  | PTYPENAME ':'
		{ define_statement_label($1); }
  | TYPENAME ':'
		{ define_statement_label($1); }
  ;

for.init.statement:
    xexpr ';'
		{ if ($1) cplus_expand_expr_stmt($1); }
  | decl
  | '{' compstmtend
  ;

maybe_type_qual:
    /* empty */
		{ emit_line_note(input_filename, lineno);
		  $$ = NULL_TREE;
		}
  | TYPE_QUAL
		{ emit_line_note(input_filename, lineno); }
  ;

xexpr:
    /* empty */
		{ $$ = NULL_TREE; }
  | expr
  | error
		{ $$ = NULL_TREE; }
  ;

asm_operands:
    /* empty */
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
    STRING
		{ $$ = tree_cons(NULL_TREE, $1, NULL_TREE); }
  | asm_clobbers ',' STRING
		{ $$ = tree_cons(NULL_TREE, $3, $1); }
  ;

parmlist:
    /* empty */
		{ $$ = empty_parms(); }
  | complex_parmlist
  | type_id
		{ $$ = one_type_parmlist($1); }
  ;

complex_parmlist:
    parms
		{ $$ = mark_parmlist(chainon($1, void_list_node)); }
  | parms_comma ELLIPSIS
		{ $$ = mark_parmlist($1); }
  | parms ELLIPSIS
		{ $$ = mark_parmlist($1); }
  | type_id ELLIPSIS
		{ $$ = mark_parmlist(build_tree_list(NULL_TREE, $1)); }
  | ELLIPSIS
		{ $$ = NULL_TREE;
		  if (pedantic)
		    warning("use of `...' without a first argument is non-portable");
		}
  | TYPENAME_ELLIPSIS
		{ $$ = mark_parmlist(typename_ellipsis_parm($1)); }
  | parms TYPENAME_ELLIPSIS
		{ $$ = mark_parmlist(chainon($1, typename_ellipsis_parm($2))); }
  | type_id TYPENAME_ELLIPSIS
		{ $$ = mark_parmlist(build_tree_list(NULL_TREE, $1)); }
  | parms ':'
		{ $$ = missing_close_paren(chainon($1, void_list_node)); }
  | type_id ':'
		{ $$ = missing_close_paren(tree_cons(NULL_TREE, $1, void_list_node)); }
  ;

parms:
    named_parm
		{ $$ = build_tree_list(NULL_TREE, $1); }
  | parm '=' init
		{ $$ = build_tree_list($3, $1); }
  | parms_comma full_parm
		{ $$ = chainon($1, $2); }
  | parms_comma bad_parm
		{ $$ = chainon($1, build_tree_list(NULL_TREE, $2)); }
  | parms_comma bad_parm '=' init
		{ $$ = chainon($1, build_tree_list($4, $2)); }
  ;

parms_comma:
    parms ','
  | type_id ','
		{ $$ = build_tree_list(NULL_TREE, $1); }
  ;

named_parm:
    typed_declspecs1 declarator
		{ $$ = build_tree_list(strip_attrs($1), $2); }
  | typed_typespecs declarator
		{ $$ = build_tree_list($1, $2); }
  | typespec declarator
		{ $$ = build_tree_list(get_decl_list($1), $2); }
  | typed_declspecs1 absdcl
		{ $$ = build_tree_list(strip_attrs($1), $2); }
  | typed_declspecs1
		{ $$ = build_tree_list(strip_attrs($1), NULL_TREE); }
  | declmods notype_declarator
		{ $$ = build_tree_list(strip_attrs($1), $2); }
  ;

full_parm:
    parm maybe_init
		{ $$ = build_tree_list($2, $1); }
  ;

parm:
    named_parm
  | type_id
  ;

see_typename:
    /* empty */
		{ see_typename(); }
  ;

bad_parm:
    /* empty */
		{ error("type specifier omitted for parameter");
		  $$ = build_tree_list(integer_type_node, NULL_TREE);
		}
  | notype_declarator
		{ error("type specifier omitted for parameter");
		  $$ = build_tree_list(integer_type_node, $1);
		}
  ;

exception_specification_opt:
    /* empty */
		{ $$ = NULL_TREE; }
  | THROW '(' ansi_raise_identifiers ')'
		{ $$ = $3; }
  | THROW LEFT_RIGHT
		{ $$ = build_decl_list(NULL_TREE, NULL_TREE); }
  ;

ansi_raise_identifier:
    type_id
		{ $$ = build_decl_list(NULL_TREE, groktypename($1)); }
  ;

ansi_raise_identifiers:
    ansi_raise_identifier
  | ansi_raise_identifiers ',' ansi_raise_identifier
		{ TREE_CHAIN($3) = $1;
		  $$ = $3;
		}
  ;

conversion_declarator:
    /* empty */
		{ $$ = NULL_TREE; }
  | '*' type_quals conversion_declarator
		{ $$ = make_pointer_declarator($2, $3); }
  | '&' type_quals conversion_declarator
		{ $$ = make_reference_declarator($2, $3); }
  | ptr_to_mem type_quals conversion_declarator
		{ $$ = build_parse_node(SCOPE_REF, $1, make_pointer_declarator($2, $3)); }
  ;

operator:
    OPERATOR
		{ got_scope = NULL_TREE; }
  ;

operator_name:
    operator '*'
		{ $$ = ansi_opname[MULT_EXPR]; }
  | operator '/'
		{ $$ = ansi_opname[TRUNC_DIV_EXPR]; }
  | operator '%'
		{ $$ = ansi_opname[TRUNC_MOD_EXPR]; }
  | operator '+'
		{ $$ = ansi_opname[PLUS_EXPR]; }
  | operator '-'
		{ $$ = ansi_opname[MINUS_EXPR]; }
  | operator '&'
		{ $$ = ansi_opname[BIT_AND_EXPR]; }
  | operator '|'
		{ $$ = ansi_opname[BIT_IOR_EXPR]; }
  | operator '^'
		{ $$ = ansi_opname[BIT_XOR_EXPR]; }
  | operator '~'
		{ $$ = ansi_opname[BIT_NOT_EXPR]; }
  | operator ','
		{ $$ = ansi_opname[COMPOUND_EXPR]; }
  | operator ARITHCOMPARE
		{ $$ = ansi_opname[$2]; }
  | operator '<'
		{ $$ = ansi_opname[LT_EXPR]; }
  | operator '>'
		{ $$ = ansi_opname[GT_EXPR]; }
  | operator EQCOMPARE
		{ $$ = ansi_opname[$2]; }
  | operator ASSIGN
		{ $$ = ansi_assopname[$2]; }
  | operator '='
		{ $$ = ansi_opname[MODIFY_EXPR]; }
  | operator LSHIFT
		{ $$ = ansi_opname[$2]; }
  | operator RSHIFT
		{ $$ = ansi_opname[$2]; }
  | operator PLUSPLUS
		{ $$ = ansi_opname[POSTINCREMENT_EXPR]; }
  | operator MINUSMINUS
		{ $$ = ansi_opname[PREDECREMENT_EXPR]; }
  | operator ANDAND
		{ $$ = ansi_opname[TRUTH_ANDIF_EXPR]; }
  | operator OROR
		{ $$ = ansi_opname[TRUTH_ORIF_EXPR]; }
  | operator '!'
		{ $$ = ansi_opname[TRUTH_NOT_EXPR]; }
  | operator '?' ':'
		{ $$ = ansi_opname[COND_EXPR]; }
  | operator MIN_MAX
		{ $$ = ansi_opname[$2]; }
  | operator POINTSAT
		{ $$ = ansi_opname[COMPONENT_REF]; }
  | operator POINTSAT_STAR
		{ $$ = ansi_opname[MEMBER_REF]; }
  | operator LEFT_RIGHT
		{ $$ = ansi_opname[CALL_EXPR]; }
  | operator '[' ']'
		{ $$ = ansi_opname[ARRAY_REF]; }
  | operator NEW
		{ $$ = ansi_opname[NW_EXPR]; }
  | operator DELETE
		{ $$ = ansi_opname[DL_EXPR]; }
  | operator NEW '[' ']'
		{ $$ = ansi_opname[VEC_NW_EXPR]; }
  | operator DELETE '[' ']'
		{ $$ = ansi_opname[VEC_DL_EXPR]; }
  | operator type_specifier_seq conversion_declarator
		{ $$ = grokoptypename($2, $3); }
  | operator error
		{ $$ = ansi_opname[ERROR_MARK]; }
  ;

%%

int parser_lookahead() {
  if (yychar == YYEMPTY) yychar = yylex();
  return yychar;
}
