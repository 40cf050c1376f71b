// Interim grammar: the token numbers and the value union that the lexer
// and the parser share, with one rule that reads every token and then
// reports that the C++ grammar is not built yet. The C++ grammar replaces
// this file whole.
%{
#include "compiler/core/diagnostic.h"
#include "compiler/cxx/lex.h"
%}
%namespace compiler::cxx_syntax
%name yyparse
%lex yylex
%error yyerror
%print yyprint
%include "compiler/core/tree.h"
%union {
  tree ttype;
  tree_code code;
  int itype;
}

%token IDENTIFIER 258
%token TYPENAME 259
%token SCSPEC 260
%token TYPESPEC 261
%token TYPE_QUAL 262
%token CONSTANT 263
%token STRING 264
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
%token AGGR 288
%token VISSPEC 289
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
%token LEFT_RIGHT 300
%token TEMPLATE 301
%token TYPEID 302
%token DYNAMIC_CAST 303
%token STATIC_CAST 304
%token REINTERPRET_CAST 305
%token CONST_CAST 306
%token SCOPE 307
%token EMPTY 308
%token PTYPENAME 309
%token NSNAME 310
%token THROW 311
%token ASSIGN 312
%token OROR 313
%token ANDAND 314
%token MIN_MAX 315
%token EQCOMPARE 316
%token ARITHCOMPARE 317
%token LSHIFT 318
%token RSHIFT 319
%token POINTSAT_STAR 320
%token DOT_STAR 321
%token UNARY 322
%token PLUSPLUS 323
%token MINUSMINUS 324
%token HYPERUNARY 325
%token PAREN_STAR_PAREN 326
%token POINTSAT 327
%token TRY 328
%token CATCH 329
%token TYPENAME_ELLIPSIS 330
%token PRE_PARSED_FUNCTION_DECL 331
%token EXTERN_LANG_STRING 332
%token ALL 333
%token PRE_PARSED_CLASS_DECL 334
%token TYPENAME_DEFN 335
%token IDENTIFIER_DEFN 336
%token PTYPENAME_DEFN 337
%token END_OF_LINE 338
%token END_OF_SAVED_INPUT 339

%%

program: tokens { sorry("%s", "yyparse"); } ;

tokens: /* empty */ | tokens token ;

token: IDENTIFIER
  | TYPENAME
  | SCSPEC
  | TYPESPEC
  | TYPE_QUAL
  | CONSTANT
  | STRING
  | ELLIPSIS
  | SIZEOF
  | ENUM
  | IF
  | ELSE
  | WHILE
  | DO
  | FOR
  | SWITCH
  | CASE
  | DEFAULT
  | BREAK
  | CONTINUE
  | RETURN
  | GOTO
  | ASM_KEYWORD
  | KIV_ASM_KEYWORD
  | TYPEOF
  | ALIGNOF
  | SIGOF
  | ATTRIBUTE
  | EXTENSION
  | LABEL
  | AGGR
  | VISSPEC
  | DELETE
  | NEW
  | OVERLOAD
  | THIS
  | OPERATOR
  | CXX_TRUE
  | CXX_FALSE
  | NAMESPACE
  | TYPENAME_KEYWORD
  | USING
  | LEFT_RIGHT
  | TEMPLATE
  | TYPEID
  | DYNAMIC_CAST
  | STATIC_CAST
  | REINTERPRET_CAST
  | CONST_CAST
  | SCOPE
  | EMPTY
  | PTYPENAME
  | NSNAME
  | THROW
  | ASSIGN
  | OROR
  | ANDAND
  | MIN_MAX
  | EQCOMPARE
  | ARITHCOMPARE
  | LSHIFT
  | RSHIFT
  | POINTSAT_STAR
  | DOT_STAR
  | UNARY
  | PLUSPLUS
  | MINUSMINUS
  | HYPERUNARY
  | PAREN_STAR_PAREN
  | POINTSAT
  | TRY
  | CATCH
  | TYPENAME_ELLIPSIS
  | PRE_PARSED_FUNCTION_DECL
  | EXTERN_LANG_STRING
  | ALL
  | PRE_PARSED_CLASS_DECL
  | TYPENAME_DEFN
  | IDENTIFIER_DEFN
  | PTYPENAME_DEFN
  | END_OF_LINE
  | END_OF_SAVED_INPUT
  | '{'
  | ','
  | ';'
  | ':'
  | '='
  | '?'
  | '|'
  | '^'
  | '&'
  | '<'
  | '>'
  | '+'
  | '-'
  | '*'
  | '/'
  | '%'
  | '~'
  | '.'
  | '('
  | '['
  | ')'
  | '}'
  | '!'
  | ']' ;

%%
