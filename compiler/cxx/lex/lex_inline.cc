// Member-function bodies written inside a class are kept as text until the
// outermost class is complete and then fed back to the lexer one by one;
// the implicitly declared members are declared here and queued for
// synthesis on the same list.
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <vector>
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

pending_inline *pending_inlines;
pending_inline *pending_template_expansions;
obstack_lib::obstack inline_text_obstack;
obstack_lib::obstack synth_obstack;

namespace {

char *inline_text_firstobj;
char *synth_firstobj;

void grow(obstack_lib::obstack *o, const char *text) {
  obstack_lib::obstack_grow(o, text, static_cast<long>(std::strlen(text)));
}

void set_interface_from(const pending_inline *t) {
  interface_unknown = t->interface == 1;
  interface_only = t->interface == 0;
}

// Feeds a saved body to the lexer and announces it to the parser.
void start_replay(pending_inline *t) {
  if (t->parm_vec) push_template_decls(t->parm_vec, t->bindings, 0);
  if (t->len > 0) {
    // The text stays when it is used up: its own record, made after it on
    // the same obstack, is read once the body is parsed (and the parser
    // reads on past the text after an error in the body); the texts are no
    // bigger than the input.
    feed_input(t->buf, t->len, nullptr);
    lineno = t->lineno;
    input_filename = t->filename;
    yychar = PRE_PARSED_FUNCTION_DECL;
    // The token is read back after the body, which may end a function
    // around it and free that function's storage.
    push_obstacks_nochange();
    end_temporary_allocation();
    yylval.ttype = build_tree_list(reinterpret_cast<tree>(t), t->fndecl);
    pop_obstacks();
  }
  set_interface_from(t);
  if (DECL_LANG_SPECIFIC(t->fndecl)) DECL_PENDING_INLINE_INFO(t->fndecl) = nullptr;
}

}  // namespace

void init_inline_obstacks() {
  kiv_obstack_init(&inline_text_obstack);
  inline_text_firstobj = static_cast<char *>(obstack_lib::obstack_alloc(&inline_text_obstack, 0));
  kiv_obstack_init(&synth_obstack);
  synth_firstobj = static_cast<char *>(obstack_lib::obstack_alloc(&synth_obstack, 0));
}

void consume_string(obstack_lib::obstack *obstackp, int matching_char) {
  const int starting_lineno = lineno;
  for (;;) {
    int c = getch();
    if (c < 0) {
      error_with_file_and_line(input_filename, starting_lineno, "%s",
                               matching_char == '"'
                                   ? "end of file encountered inside string constant"
                                   : "end of file encountered inside character constant");
      return;
    }
    obstack_lib::obstack_1grow(obstackp, static_cast<char>(c));
    if (c == '\\') {
      // An escaped quote does not end the constant.
      c = getch();
      if (c < 0) continue;
      if (c == '\n') lineno++;
      obstack_lib::obstack_1grow(obstackp, static_cast<char>(c));
      continue;
    }
    if (c == '\n') {
      if (pedantic) pedwarn("ANSI C++ forbids newline in string constant");
      lineno++;
    }
    if (c == matching_char) return;
  }
}

void reinit_parse_for_block(int pyychar, obstack_lib::obstack *obstackp, int is_template) {
  const int starting_lineno = lineno;
  const char *starting_filename = input_filename;
  int blev = 1;
  bool look_for_semicolon = false;
  bool look_for_lbrac = false;
  // Before the body: the parentheses open, and the braces open inside them
  // (a compound literal or a statement expression as an initialiser's
  // argument), which do not start the body.
  int parens = 0;
  int inner_braces = 0;

  if (pyychar == '{') {
    obstack_lib::obstack_1grow(obstackp, '{');
  } else if (pyychar == '=') {
    // An initialiser: up to the ';' outside braces.
    look_for_semicolon = true;
    blev = 0;
  } else if (pyychar == ':') {
    obstack_lib::obstack_1grow(obstackp, ':');
    look_for_lbrac = true;
    blev = 0;
  } else if (pyychar == cxx_syntax::RETURN && !is_template) {
    grow(obstackp, "return");
    look_for_lbrac = true;
    blev = 0;
  } else if (pyychar == TRY && !is_template) {
    grow(obstackp, "try");
    look_for_lbrac = true;
    blev = 0;
  } else {
    // No body starts here.  The text is an empty body and nothing more is
    // read: the characters ahead may lie behind tokens the lexer has read
    // already (the one after an identifier), and a copy up to a matching
    // brace would take the enclosing class's closing brace, or the rest of
    // the input, with it.
    yyerror(is_template ? "parse error in template specification"
                        : "parse error in method specification");
    grow(obstackp, "{}");
    obstack_lib::obstack_1grow(obstackp, '\0');
    return;
  }

  int c;
  if (nextchar >= 0) {
    c = nextchar;
    nextchar = -1;
  } else {
    c = getch();
  }

  while (c >= 0) {
    if (c == ' ' || c == '\t') {
      obstack_lib::obstack_1grow(obstackp, static_cast<char>(c));
      c = getch();
      continue;
    }
    const int this_lineno = lineno;
    c = skip_white_space(c);
    // The text keeps its line structure, so that messages about the body
    // carry the right lines.
    const int moved = lineno - this_lineno;
    if (moved >= 10) {
      char marker[32];
      std::snprintf(marker, sizeof marker, "\n# %d \"", lineno);
      grow(obstackp, marker);
      grow(obstackp, input_filename);
      grow(obstackp, "\"\n");
    } else {
      for (int i = 0; i < moved; i++) obstack_lib::obstack_1grow(obstackp, '\n');
    }
    if (c < 0) break;

    if (c == ';') {
      if (look_for_lbrac && inner_braces == 0) {
        error(is_template ? "template body missing" : "function body for constructor missing");
        grow(obstackp, "{}");
        // A template's declaration ends with the semicolon: it is left to
        // the parser, which reads it after the text.
        if (is_template) yyungetc(';', 0);
        break;
      }
      obstack_lib::obstack_1grow(obstackp, ';');
      if (look_for_semicolon && blev == 0) break;
      c = getch();
      continue;
    }

    if (c == '}' && look_for_lbrac && blev == 0 && inner_braces == 0) {
      // The brace closes what the body is written in: the body is missing,
      // and the brace is left to the parser.
      error(is_template ? "template body missing" : "function body for constructor missing");
      grow(obstackp, "{}");
      yyungetc('}', 0);
      break;
    }
    obstack_lib::obstack_1grow(obstackp, static_cast<char>(c));
    if (c == '{' && look_for_lbrac && parens > 0) {
      inner_braces++;
    } else if (c == '}' && inner_braces > 0) {
      inner_braces--;
    } else if (c == '(' && look_for_lbrac) {
      parens++;
    } else if (c == ')' && look_for_lbrac && parens > 0) {
      parens--;
    } else if (c == '{') {
      look_for_lbrac = false;
      blev++;
    } else if (c == '}') {
      blev--;
      if (blev == 0 && !look_for_semicolon) {
        if (pyychar != TRY) break;
        // A function-try-block goes on with its handlers.
        if (peekyylex() == CATCH) {
          // The parser's look-ahead stays `try' whatever ends the text.
          const int try_token = yychar;
          yylex();
          yychar = try_token;
          grow(obstackp, " catch ");
          look_for_lbrac = true;
        } else {
          yychar = '{';
          break;
        }
      }
    } else if (c == '\\') {
      c = getch();
      if (c < 0) break;
      obstack_lib::obstack_1grow(obstackp, static_cast<char>(c));
    } else if (c == '"' || c == '\'') {
      consume_string(obstackp, c);
    }
    if (nextchar >= 0) {
      c = nextchar;
      nextchar = -1;
    } else {
      c = getch();
    }
  }
  if (c < 0)
    error_with_file_and_line(starting_filename, starting_lineno, "%s",
                               "end of file read inside definition");
  obstack_lib::obstack_1grow(obstackp, '\0');
}

// Saves the text of the body of method DECL, whose first token YYCHAR_VALUE
// the parser has read ('{', ':', return, try, or what stands for an empty
// body), on inline_text_obstack for parsing after its class, with the
// position where it starts and the interface it was read under, and queues
// it (store_pending_inline). The text of a rejected declaration is thrown
// away.
void reinit_parse_for_method(int yychar_value, tree decl) {
  const int starting_lineno = lineno;
  const char *starting_filename = input_filename;
  reinit_parse_for_block(yychar_value, &inline_text_obstack, 0);
  if (yychar_value != '{' && yychar_value != ':' && yychar_value != cxx_syntax::RETURN && yychar_value != TRY) {
    // The method began has its (empty) body: the parser is given the brace
    // that closes its declaration, with the token it stopped at behind it,
    // so that its parameter level is left as after any body.
    if (nextyychar == -2)
      yyungetc('{', 1);
    else
      yychar = '{';
  }
  const int len = static_cast<int>(obstack_lib::obstack_object_size(&inline_text_obstack));
  char *buf = static_cast<char *>(obstack_lib::obstack_finish(&inline_text_obstack));
  current_base_init_list = nullptr;
  current_member_init_list = nullptr;

  // A rejected declaration (or none, after an error) queues nothing.
  if (!decl || decl == void_type_node || decl == error_mark_node ||
      TREE_CODE_CLASS(TREE_CODE(decl)) != 'd' || !DECL_LANG_SPECIFIC(decl) ||
      (current_class_type && TYPE_LANG_SPECIFIC(current_class_type) &&
       TYPE_REDEFINED(current_class_type))) {
    obstack_lib::obstack_free(&inline_text_obstack, buf);
    return;
  }

  auto *t = static_cast<pending_inline *>(
      obstack_lib::obstack_alloc(&inline_text_obstack, sizeof(pending_inline)));
  std::memset(static_cast<void *>(t), 0, sizeof *t);
  t->lineno = starting_lineno;
  t->filename = starting_filename;
  t->token = -2;
  t->token_value = nullptr;
  t->buf = buf;
  t->len = len;
  t->can_free = 1;
  t->deja_vu = 0;
  if (interface_unknown && processing_template_defn && flag_external_templates &&
      !DECL_IN_SYSTEM_HEADER(decl))
    warn_if_unknown_interface(decl);
  t->interface = interface_unknown ? 1 : (interface_only ? 0 : 2);
  store_pending_inline(decl, t);
}

// Records the saved body T of the inline function DECL for parsing later:
// normally on pending_inlines (and in DECL_PENDING_INLINE_INFO).  A member of
// a class-template instance keeps the template's parameters and arguments;
// one whose class is implemented in another unit is dropped, and one that
// is neither inline nor virtual in a class of unknown interface is copied
// to permanent storage and kept on pending_template_expansions until the
// end of the input decides.
void store_pending_inline(tree decl, pending_inline *t) {
  t->fndecl = decl;
  t->parm_vec = t->bindings = nullptr;
  if (processing_template_defn) {
    // A member of a class-template instance: its body is parsed with the
    // template's parameters bound again, the outermost template's.
    // After errors a class can be its own context: the walk stops at a
    // class met before.
    std::vector<tree> seen;
    for (tree type = current_class_type; type && TREE_CODE_CLASS(TREE_CODE(type)) == 't' &&
                                         std::find(seen.begin(), seen.end(), type) == seen.end();) {
      seen.push_back(type);
      tree name = TYPE_NAME(type);
      if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
      if (name && TREE_CODE(name) == IDENTIFIER_NODE && IDENTIFIER_TEMPLATE(name)) {
        tree tmpl = IDENTIFIER_TEMPLATE_DECL(name);
        template_info *info = DECL_TEMPLATE_INFO(tmpl);
        t->parm_vec = info && info->parms ? info->parms : DECL_TEMPLATE_PARMS(tmpl);
        t->bindings = IDENTIFIER_TEMPLATE_ARGS(name);
      }
      tree decl_of_type = TYPE_NAME(type);
      type = decl_of_type && TREE_CODE(decl_of_type) == TYPE_DECL ? DECL_CONTEXT(decl_of_type) : NULL_TREE;
    }
    tree fntype = TREE_TYPE(decl);
    if (TREE_CODE(fntype) == METHOD_TYPE)
      my_friendly_assert(TYPE_METHOD_BASETYPE(fntype) == current_class_type, 233);
    else if (TREE_CODE(fntype) != FUNCTION_TYPE)
      my_friendly_abort(58);
    if (!DECL_THIS_INLINE(decl) && current_class_type && TYPE_LANG_SPECIFIC(current_class_type) &&
        CLASSTYPE_INTERFACE_KNOWN(current_class_type) && CLASSTYPE_INTERFACE_ONLY(current_class_type)) {
      // Compiled in the unit that implements the class.
      if (t->can_free) obstack_lib::obstack_free(&inline_text_obstack, t->buf);
      if (DECL_LANG_SPECIFIC(decl)) DECL_PENDING_INLINE_INFO(decl) = nullptr;
      return;
    }
    if (!DECL_THIS_INLINE(decl) && !DECL_VIRTUAL_P(decl) &&
        (!current_class_type || !TYPE_LANG_SPECIFIC(current_class_type) ||
         CLASSTYPE_INTERFACE_UNKNOWN(current_class_type))) {
      // Kept for the end of the input, which decides whether it is compiled.
      if (t->can_free) {
        char *text = permalloc(t->len + 1);
        std::memcpy(text, t->buf, static_cast<size_t>(t->len));
        text[t->len] = '\0';
        auto *copy = reinterpret_cast<pending_inline *>(permalloc(static_cast<int>(sizeof(pending_inline))));
        *copy = *t;
        obstack_lib::obstack_free(&inline_text_obstack, t->buf);
        t = copy;
        t->buf = text;
        t->can_free = 0;
      }
      t->next = pending_template_expansions;
      pending_template_expansions = t;
      return;
    }
  }
  if (DECL_LANG_SPECIFIC(decl)) DECL_PENDING_INLINE_INFO(decl) = t;
  t->next = pending_inlines;
  pending_inlines = t;
}

void do_pending_inlines() {
  if (yychar == PRE_PARSED_FUNCTION_DECL) return;

  // Into source order.
  pending_inline *list = nullptr;
  while (pending_inlines) {
    pending_inline *i = pending_inlines;
    pending_inlines = i->next;
    i->deja_vu = 1;
    i->next = list;
    list = i;
  }
  if (!list) return;

  // The implicit members are made now.
  pending_inline *first_synthesized = nullptr;
  pending_inline **link = &list;
  while (*link) {
    pending_inline *t = *link;
    // A body written on line 0 (after a line marker of 0) is an ordinary
    // one: only implicit members are made here.
    if (t->lineno > 0 || !DECL_ARTIFICIAL(t->fndecl)) {
      link = &t->next;
      continue;
    }
    if (!first_synthesized) first_synthesized = t;
    if (DECL_LANG_SPECIFIC(t->fndecl)) DECL_PENDING_INLINE_INFO(t->fndecl) = nullptr;
    set_interface_from(t);
    synthesize_method(t->fndecl);
    *link = t->next;
  }
  if (first_synthesized) {
    obstack_lib::obstack_free(&synth_obstack, first_synthesized);
    extract_interface_info();
  }

  if (list) start_replay(list);
}

void process_next_inline(tree t) {
  auto *i = reinterpret_cast<pending_inline *>(TREE_PURPOSE(t));
  if (i->parm_vec) pop_template_decls(i->parm_vec, i->bindings, 0);
  i = i->next;
  if (yychar == -2) yychar = yylex();
  if (yychar != END_OF_SAVED_INPUT) {
    error("parse error at end of saved function text");
    // A parse error can end the function before its text does: the rest of
    // the text is read past, so that the input it came from is resumed.
    while (yychar != END_OF_SAVED_INPUT && yychar > 0) yychar = yylex();
    nextchar = -1;
  }
  yychar = -2;
  if (to_be_restored) {
    restore_pending_input(to_be_restored);
    to_be_restored = nullptr;
  } else if (errorcount == 0) {
    my_friendly_abort(123);
  }
  // Otherwise the recovery from a parse error read past the end of the
  // text into the input it came from, which the lexer has resumed already.
  if (i && i->fndecl)
    start_replay(i);
  else
    extract_interface_info();
}

void yyungetc(int ch, int rescan) {
  if (yychar == -2 || rescan == 0) {
    if (nextchar >= 0) {
      // The character held moves behind the new one.
      int held = nextchar;
      nextchar = -1;
      put_back_char(held);
    }
    nextchar = ch;
  } else {
    my_friendly_assert(nextyychar == -2, 232);
    nextyychar = yychar;
    nextyylval = yylval;
    yychar = ch;
  }
}

tree cons_up_default_function(tree type, tree name, int kind) {
  tree class_type = type;
  tree declspecs = nullptr;
  tree args = nullptr;
  bool retref = false;
  tree parm_name = get_identifier("_ctor_arg");
  switch (kind) {
    case 1:
      declspecs = build_decl_list(nullptr, ridpointers[RID_VIRTUAL]);
      [[fallthrough]];
    case 0:
      // A template instance's destructor is declared under the template's
      // name, as its constructors are.
      name = build_parse_node(BIT_NOT_EXPR, constructor_name(name));
      args = void_list_node;
      break;
    case 2:
      args = void_list_node;
      break;
    case 3:
      type = build_type_variant(type, 1, 0);
      [[fallthrough]];
    case 4:
      args = tree_cons(nullptr,
                       build_tree_list(build_decl_list(nullptr, build_reference_type(type)),
                                       parm_name),
                       void_list_node);
      break;
    case 5:
      type = build_type_variant(type, 1, 0);
      [[fallthrough]];
    case 6:
      retref = true;
      declspecs = build_decl_list(nullptr, name);
      name = ansi_opname[MODIFY_EXPR];
      args = tree_cons(nullptr,
                       build_tree_list(build_decl_list(nullptr, build_reference_type(type)),
                                       parm_name),
                       void_list_node);
      break;
    default:
      my_friendly_abort(59);
  }
  declspecs = decl_tree_cons(nullptr, ridpointers[RID_INLINE], declspecs);
  TREE_PARMLIST(args) = 1;
  tree declarator = build_parse_node(CALL_EXPR, name, args, nullptr);
  if (retref) declarator = build_parse_node(ADDR_EXPR, declarator);

  tree fn = grokfield(declarator, declspecs, nullptr, nullptr, nullptr, nullptr);
  if (fn == void_type_node) return fn;
  if (processing_template_defn) {
    SET_DECL_IMPLICIT_INSTANTIATION(fn);
    repo_template_used(fn);
  }
  if (CLASSTYPE_INTERFACE_KNOWN(class_type)) {
    DECL_INTERFACE_KNOWN(fn) = 1;
    DECL_NOT_REALLY_EXTERN(fn) = !CLASSTYPE_INTERFACE_ONLY(class_type) && flag_implement_inlines;
  } else {
    DECL_NOT_REALLY_EXTERN(fn) = 1;
  }
  mark_inline_for_output(fn);
  DECL_ARTIFICIAL(fn) = 1;
  return fn;
}

}  // namespace compiler
