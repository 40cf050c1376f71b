// The token layer between the lexer and the parser: a short queue of tokens
// already lexed, the classification of identifiers by what they name in the
// current scopes (type, class template, namespace, other), the defining
// forms of names after a class key, and the lexer's services to the parser
// for names used in expressions and for the semicolon after a class.
#include <cstdlib>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/utils.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

tree lastiddecl;
tree got_scope;
tree got_object;
int looking_for_typename;
int looking_for_template;
int have_extern_spec;
int used_extern_spec;
int nextyychar = -2;
yystype nextyylval;

namespace {

struct lookahead_token {
  int token;
  int end_of_file;
  yystype value;
  char *text;  // the token's text, handed back to token_buffer with it
};

// The queue grows at the end of token_obstack's current object; entries
// before first_token are consumed.
obstack_lib::obstack token_obstack;
int first_token;

lookahead_token *queue_base() { return reinterpret_cast<lookahead_token *>(obstack_lib::obstack_base(&token_obstack)); }

int queued_entries() {
  return static_cast<int>(obstack_lib::obstack_object_size(&token_obstack) /
                          static_cast<long>(sizeof(lookahead_token)));
}

int num_tokens() { return queued_entries() - first_token; }

lookahead_token *nth_token(int n) { return queue_base() + first_token + n; }

void empty_queue() {
  token_obstack.next_free = token_obstack.object_base;
  first_token = 0;
}

// A constant kept for look-ahead may outlive the obstack it was built on
// (a function's obstack is released at its end); the queued copy lives to
// the end of the compilation.
void make_queued_constant_permanent(lookahead_token *t) {
  if (t->token != CONSTANT && t->token != STRING) return;
  tree node = t->value.ttype;
  if (!node || TREE_PERMANENT(node)) return;
  push_obstacks(&permanent_obstack, &permanent_obstack);
  tree copy;
  if (TREE_CODE(node) == STRING_CST) {
    copy = build_string(TREE_STRING_LENGTH(node), TREE_STRING_POINTER(node));
    TREE_TYPE(copy) = TREE_TYPE(node);
  } else {
    copy = copy_node(node);
  }
  pop_obstacks();
  t->value.ttype = copy;
}

void add_token(const lookahead_token &t) {
  obstack_lib::obstack_grow(&token_obstack, &t, sizeof t);
}

lookahead_token read_token() {
  lookahead_token t;
  t.token = real_yylex();
  t.value = yylval;
  t.end_of_file = end_of_file;
  end_of_file = 0;
  const size_t len = std::strlen(token_buffer);
  t.text = static_cast<char *>(xmalloc(len + 1));
  std::memcpy(t.text, token_buffer, len + 1);
  return t;
}

// The parser's messages name the token it is looking at, not the last one
// the layer read ahead.
void restore_token_text(lookahead_token *t) {
  if (!t->text) return;
  const int len = static_cast<int>(std::strlen(t->text));
  while (maxtoken < len) extend_token_buffer(token_buffer);
  std::memcpy(token_buffer, t->text, static_cast<size_t>(len) + 1);
  std::free(t->text);
  t->text = nullptr;
}

void consume_token() {
  if (num_tokens() == 1)
    empty_queue();
  else
    first_token++;
}

bool stops_scan(int token) { return token == '{' || token == ':' || token == ';'; }

}  // namespace

void init_spew() {
  kiv_obstack_init(&token_obstack);
  first_token = 0;
}

void scan_tokens(int n) {
  if (num_tokens() > n) return;
  bool stop = false;
  for (int i = 0; i < num_tokens(); i++)
    if (stops_scan(nth_token(i)->token)) stop = true;
  while (num_tokens() <= n) {
    lookahead_token t;
    if (stop) {
      t.token = EMPTY;
      t.end_of_file = 0;
      t.value.ttype = nullptr;
      t.text = nullptr;
    } else {
      t = read_token();
      if (num_tokens() > 0) make_queued_constant_permanent(&t);
      if (stops_scan(t.token)) stop = true;
    }
    add_token(t);
  }
}

int identifier_type(tree decl) {
  if (TREE_CODE(decl) == TEMPLATE_DECL && !DECL_RESULT(decl)) return PTYPENAME;
  if (TREE_CODE(decl) == NAMESPACE_DECL) return NSNAME;
  if (TREE_CODE(decl) != TYPE_DECL) return IDENTIFIER;
  return TYPENAME;
}

tree identifier_typedecl_value(tree node) {
  tree type = IDENTIFIER_TYPE_VALUE(node);
  if (!type) return nullptr;
  for (tree decl : {IDENTIFIER_LOCAL_VALUE(node), IDENTIFIER_CLASS_VALUE(node),
                    IDENTIFIER_GLOBAL_VALUE(node)})
    if (decl && TREE_CODE(decl) == TYPE_DECL && TREE_TYPE(decl) == type) return decl;
  return TYPE_NAME(type);
}

void do_aggr() {
  scan_tokens(2);
  const int yc1 = nth_token(1)->token;
  if (yc1 != TYPENAME && yc1 != IDENTIFIER && yc1 != PTYPENAME) return;
  const int yc2 = nth_token(2)->token;
  if (yc2 == ';') {
    // `friend class X;' declares nothing new.
    if (first_token > 0) {
      const lookahead_token &before = queue_base()[first_token - 1];
      if (before.token == SCSPEC && before.value.ttype == ridpointers[RID_FRIEND]) return;
    }
  } else if (yc2 != '{' && yc2 != ':') {
    return;
  }
  switch (yc1) {
    case TYPENAME: nth_token(1)->token = TYPENAME_DEFN; break;
    case PTYPENAME: nth_token(1)->token = PTYPENAME_DEFN; break;
    default: nth_token(1)->token = IDENTIFIER_DEFN; break;
  }
}

int peekyylex() {
  scan_tokens(0);
  return nth_token(0)->token;
}

int yylex() {
  // A token an action pushed back behind its look-ahead comes first.
  if (nextyychar != -2) {
    yychar = nextyychar;
    yylval = nextyylval;
    nextyychar = -2;
    return yychar;
  }
  for (;;) {
    if (num_tokens() == 0) add_token(read_token());
    lookahead_token tmp = *nth_token(0);
    switch (tmp.token) {
      case EMPTY:
        consume_token();
        continue;
      case IDENTIFIER: {
        scan_tokens(1);
        const int next = nth_token(1)->token;
        if (next == SCOPE)
          looking_for_typename++;
        else if (next == '<')
          looking_for_template = 1;
        tmp = *nth_token(0);
        // Reading ahead can switch the input (a saved body or a template
        // fed to the lexer keeps the queue aside); the token now first is
        // taken as it is.
        if (tmp.token != IDENTIFIER) {
          if (next == SCOPE && looking_for_typename > 0) looking_for_typename--;
          looking_for_template = 0;
          continue;
        }
        tree decl = lookup_name(tmp.value.ttype, -2);
        if (decl) {
          tmp.token = identifier_type(decl);
          switch (tmp.token) {
            case TYPENAME:
              lastiddecl = decl;
              // A declaration never entered in a scope (its name conflicted)
              // has no nested name: the name stays as written.
              if (identifier_typedecl_value(tmp.value.ttype) != decl && (got_scope || got_object) &&
                  DECL_NESTED_TYPENAME(decl))
                tmp.value.ttype = DECL_NESTED_TYPENAME(decl);
              break;
            case IDENTIFIER:
              lastiddecl = decl;
              break;
            case PTYPENAME:
              lastiddecl = nullptr;
              break;
            case NSNAME:
              lastiddecl = decl;
              if (got_scope || got_object) tmp.value.ttype = decl;
              break;
            default:
              break;
          }
        } else {
          lastiddecl = nullptr;
        }
        got_scope = nullptr;
        if (looking_for_typename > 0) looking_for_typename--;
        looking_for_template = 0;
        consume_token();
        break;
      }
      case TYPENAME:
      case PTYPENAME:
      case TYPENAME_DEFN:
      case IDENTIFIER_DEFN:
      case PTYPENAME_DEFN:
        if (looking_for_typename > 0) looking_for_typename--;
        looking_for_template = 0;
        consume_token();
        break;
      case AGGR:
        do_aggr();
        tmp = *nth_token(0);
        looking_for_typename = 1;
        consume_token();
        break;
      case ENUM:
        looking_for_typename = 1;
        consume_token();
        break;
      case SCSPEC:
        // Kept visible to the look-back of do_aggr.
        first_token++;
        break;
      default:
        consume_token();
        break;
    }
    restore_token_text(&tmp);
    yylval = tmp.value;
    yychar = tmp.token;
    end_of_file = tmp.end_of_file;
    return tmp.token;
  }
}

void see_typename() {
  looking_for_typename = 1;
  if (yychar < 0) {
    yychar = yylex();
    if (yychar < 0) yychar = 0;
  }
  looking_for_typename = 0;
  if (yychar != IDENTIFIER) return;
  lastiddecl = lookup_name(yylval.ttype, -2);
  if (lastiddecl)
    yychar = identifier_type(lastiddecl);
  else if (flag_labels_ok)
    lastiddecl = IDENTIFIER_LABEL_VALUE(yylval.ttype);
}

namespace {

// The first undeclared name of the compilation is followed by the note.
bool undeclared_note_given;

tree report_undeclared(tree token) {
  if (!current_function_decl) {
    cp_error("`%D' was not declared in this scope", token);
    return error_mark_node;
  }
  if (IDENTIFIER_GLOBAL_VALUE(token) != error_mark_node ||
      IDENTIFIER_ERROR_LOCUS(token) != current_function_decl) {
    cp_error("`%D' undeclared (first use this function)", token);
    if (!undeclared_note_given) {
      undeclared_note_given = true;
      error("(Each undeclared identifier is reported only once");
      error("for each function it appears in.)");
    }
    IDENTIFIER_GLOBAL_VALUE(token) = error_mark_node;
    SET_IDENTIFIER_ERROR_LOCUS(token, current_function_decl);
  }
  return error_mark_node;
}

// A variable of an ended old-style for-scope named again.
tree dead_for_local(tree id, tree id_text_decl) {
  tree shadowed = DECL_SHADOWED_FOR_VAR(id_text_decl);
  const char *name = IDENTIFIER_POINTER(id);
  if (shadowed) {
    if (!DECL_ERROR_REPORTED(id_text_decl)) {
      warning("name lookup of `%s' changed", name);
      cp_warning_at("  matches this `%D' under current ANSI rules", shadowed);
      cp_warning_at("  matches this `%D' under old rules", id_text_decl);
      DECL_ERROR_REPORTED(id_text_decl) = 1;
    }
    return shadowed;
  }
  if (!DECL_ERROR_REPORTED(id_text_decl)) {
    DECL_ERROR_REPORTED(id_text_decl) = 1;
    if (TYPE_NEEDS_DESTRUCTOR(TREE_TYPE(id_text_decl))) {
      error("name lookup of `%s' changed for new ANSI `for' scoping", name);
      cp_error_at("  cannot use obsolete binding at `%D' because it has a destructor",
                  id_text_decl);
      return error_mark_node;
    }
    pedwarn("name lookup of `%s' changed for new ANSI `for' scoping", name);
    cp_pedwarn_at("  using obsolete binding at `%D'", id_text_decl);
  }
  return id_text_decl;
}

bool defining_class() {
  return current_class_type && TYPE_LANG_SPECIFIC(current_class_type) &&
         TREE_CODE(current_class_type) != UNINSTANTIATED_P_TYPE && !TYPE_SIZE(current_class_type);
}

}  // namespace

tree do_identifier(tree token) {
  tree id = lastiddecl;
  if (yychar == -2) yychar = yylex();

  // Inside a class being defined, a name found at file scope may be a
  // member of the class after all.
  if (id && id == IDENTIFIER_GLOBAL_VALUE(token) && defining_class()) {
    tree field = lookup_field(current_class_type, token, 1, 0);
    if (field == error_mark_node) field = lookup_field(current_class_type, token, 0, 0);
    if (field && field != error_mark_node) {
      if (TREE_CODE(field) == VAR_DECL || TREE_CODE(field) == CONST_DECL) {
        id = field;
      } else if (TREE_CODE(field) == FIELD_DECL) {
        cp_error("invalid use of member `%D' from base class `%T'", field, DECL_FIELD_CONTEXT(field));
        return error_mark_node;
      }
    }
  }

  // Only a declaration is entered in the class scope; an ambiguous lookup
  // gives a list of the candidates.
  if (id && TREE_CODE_CLASS(TREE_CODE(id)) == 'd' && current_class_type &&
      TYPE_LANG_SPECIFIC(current_class_type) && TYPE_BEING_DEFINED(current_class_type) &&
      !IDENTIFIER_CLASS_VALUE(token))
    pushdecl_class_level(id);

  if (id == error_mark_node && current_class_type) {
    tree nested = lookup_nested_field(token, 1);
    if (nested && TREE_TYPE(nested) == error_mark_node) return nested;
    if (nested) id = nested;
  }

  if (!id || id == error_mark_node) {
    if (yychar == '(' || yychar == LEFT_RIGHT) {
      id = implicitly_declare(token);
    } else {
      id = report_undeclared(token);
      return id;
    }
  }

  if (TREE_CODE(id) == VAR_DECL && DECL_DEAD_FOR_LOCAL(id)) {
    id = dead_for_local(token, id);
    if (id == error_mark_node) return id;
  }

  if (TREE_CODE(id) == CONST_DECL) {
    if (IDENTIFIER_CLASS_VALUE(token) == id && compute_access(TYPE_BINFO(current_class_type), id) == 3)
      cp_error("enum `%D' is private", id);
    return DECL_INITIAL(id);
  }
  return hack_identifier(id, token, yychar);
}

void check_for_missing_semicolon(tree type) {
  if (yychar < 0) yychar = yylex();
  if ((yychar > 255 && yychar != SCSPEC && yychar != IDENTIFIER && yychar != TYPENAME) ||
      end_of_file) {
    tree name = TYPE_NAME(type);
    if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
    const char *text = name ? IDENTIFIER_POINTER(name) : "";
    if (text[0] == '.' && text[1] == '_')
      error("semicolon missing after %s declaration",
            TREE_CODE(type) == ENUMERAL_TYPE ? "enum" : "struct");
    else
      cp_error("semicolon missing after declaration of `%T'", type);
    shadow_tag(build_tree_list(nullptr, type));
  }
  clear_anon_tags();
}

void note_got_semicolon(tree type) {
  if (!type || type == error_mark_node) return;
  if (TREE_CODE_CLASS(TREE_CODE(type)) != 't') my_friendly_abort(60);
  if (IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type)) CLASSTYPE_GOT_SEMICOLON(type) = 1;
}

void note_list_got_semicolon(tree declspecs) {
  for (tree link = declspecs; link; link = TREE_CHAIN(link)) {
    tree type = TREE_VALUE(link);
    if (type && TREE_CODE_CLASS(TREE_CODE(type)) == 't') note_got_semicolon(type);
  }
  clear_anon_tags();
}

// ---------------------------------------------------------------------------
// The parser's input saved while a text is fed in front of it.

struct pending_input {
  int nextchar;
  int yychar;
  int nextyychar;
  int end_of_file;
  yystype yylval;
  yystype nextyylval;
  obstack_lib::obstack token_obstack;
  int first_token;
};

pending_input *save_pending_input() {
  auto *p = static_cast<pending_input *>(xmalloc(sizeof(pending_input)));
  p->nextchar = nextchar;
  p->yychar = yychar;
  p->nextyychar = nextyychar;
  p->end_of_file = end_of_file;
  p->yylval = yylval;
  p->nextyylval = nextyylval;
  p->token_obstack = token_obstack;
  p->first_token = first_token;
  nextyychar = yychar = -2;
  nextchar = -1;
  first_token = 0;
  kiv_obstack_init(&token_obstack);
  end_of_file = 0;
  return p;
}

void restore_pending_input(pending_input *p) {
  my_friendly_assert(nextchar == -1, 229);
  my_friendly_assert(yychar == -2 || yychar == END_OF_SAVED_INPUT, 230);
  my_friendly_assert(nextyychar == -2, 231);
  nextchar = p->nextchar;
  yychar = p->yychar;
  nextyychar = p->nextyychar;
  yylval = p->yylval;
  nextyylval = p->nextyylval;
  end_of_file = p->end_of_file;
  obstack_lib::obstack_free(&token_obstack, nullptr);
  token_obstack = p->token_obstack;
  first_token = p->first_token;
  std::free(p);
}

}  // namespace compiler
