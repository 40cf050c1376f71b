// The parser's helpers: the steps of the grammar's actions that are more
// than a call or two, kept here so that the grammar file reads as the
// grammar. Each does exactly what its rule needs, in the rule's order.
#include "compiler/cxx/parse/parse.h"

#include <cstdint>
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
#include "compiler/cxx/decl.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"

namespace compiler {

tree current_declspecs;
tree prefix_attributes;
tree current_aggr;
const char *cond_stmt_keyword;
const char *dont_allow_type_definitions;

namespace {

// Names made by make_anon_name for anonymous classes and enumerations.
bool anonymous_name_p(tree name) {
  return name && TREE_CODE(name) == IDENTIFIER_NODE && std::strncmp(IDENTIFIER_POINTER(name), "._", 2) == 0;
}

bool signature_p(tree type) { return type && TYPE_LANG_SPECIFIC(type) && IS_SIGNATURE(type); }

// A copy of a type declaration on the permanent obstack.
tree permanent_copy(tree decl) {
  push_obstacks(&permanent_obstack, &permanent_obstack);
  tree copy = copy_node(decl);
  if (DECL_LANG_SPECIFIC(copy)) copy_lang_decl(copy);
  pop_obstacks();
  return copy;
}

}  // namespace

tree access_code_node(int access) {
  return reinterpret_cast<tree>(static_cast<std::uintptr_t>(static_cast<unsigned>(access)));
}

int access_code_of(tree node) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(node)); }

// ---------------------------------------------------------------------------
// Declarators.

tree make_pointer_declarator(tree cv, tree target) {
  if (anonymous_name_p(target)) error("type name expected before `*'");
  tree t = build_parse_node(INDIRECT_REF, target);
  TREE_TYPE(t) = cv;
  return t;
}

tree make_reference_declarator(tree cv, tree target) {
  if (target) {
    if (TREE_CODE(target) == ADDR_EXPR) {
      error("cannot declare references to references");
      return target;
    }
    if (TREE_CODE(target) == INDIRECT_REF) {
      error("cannot declare pointers to references");
      return target;
    }
    if (anonymous_name_p(target)) error("type name expected before `&'");
  }
  tree t = build_parse_node(ADDR_EXPR, target);
  TREE_TYPE(t) = cv;
  return t;
}

tree empty_parms() { return strict_prototype ? void_list_node : NULL_TREE; }

tree mark_parmlist(tree parms) {
  if (parms) TREE_PARMLIST(parms) = 1;
  return parms;
}

tree one_type_parmlist(tree type_id) { return mark_parmlist(tree_cons(NULL_TREE, type_id, void_list_node)); }

tree typename_ellipsis_parm(tree type_name) {
  return build_tree_list(NULL_TREE, build_decl_list(get_decl_list(type_name), NULL_TREE));
}

tree missing_close_paren(tree parms) {
  yyerror("possibly missing ')'");
  mark_parmlist(parms);
  // The ':' is read again after the ')' the parser now sees.
  yyungetc(':', 0);
  cxx_syntax::yychar = ')';
  return parms;
}

void enter_declarator_scope(tree qualified) {
  if (!usable_node(TREE_OPERAND(qualified, 0))) return;
  tree scope_type = TREE_TYPE(TREE_OPERAND(qualified, 0));
  // A scope that is no class (a typedef of a scalar named as one) has no
  // scope to enter, and none is to be left for it.
  if (!scope_type || !IS_AGGR_TYPE(scope_type)) return;
  if (scope_type != current_class_type) {
    push_nested_class(scope_type, 3);
    TREE_COMPLEXITY(qualified) = current_class_depth;
  }
}

void bind_class_member_type_name(tree name) {
  if (!current_class_type || !TYPE_BEING_DEFINED(current_class_type)) return;
  if (!usable_node(name) || TREE_CODE(name) != IDENTIFIER_NODE || IDENTIFIER_CLASS_VALUE(name)) return;
  tree found = lookup_name(name, -2);
  if (found) pushdecl_class_level(found);
}

// ---------------------------------------------------------------------------
// Declarations.

void begin_first_declarator(tree specs, int add_extern) {
  split_specs_attrs(specs, &current_declspecs, &prefix_attributes);
  if (current_declspecs && TREE_CODE(current_declspecs) != TREE_LIST)
    current_declspecs = get_decl_list(current_declspecs);
  if (add_extern && have_extern_spec && !used_extern_spec) {
    current_declspecs = decl_tree_cons(NULL_TREE, get_identifier("extern"), current_declspecs);
    used_extern_spec = 1;
  }
}

tree split_member_specs(tree specs) {
  split_specs_attrs(specs, &current_declspecs, &prefix_attributes);
  return current_declspecs;
}

void finish_plain_decl(tree specs_attrs, tree declarator) {
  tree specs, attrs;
  split_specs_attrs(specs_attrs, &specs, &attrs);
  tree d = start_decl(declarator, specs, 0, NULL_TREE);
  cplus_decl_attributes(d, NULL_TREE, attrs);
  cp_finish_decl(d, NULL_TREE, NULL_TREE, 0, 0);
}

void finish_tag_only_decl(tree specs_attrs) {
  tree specs, attrs;
  split_specs_attrs(specs_attrs, &specs, &attrs);
  shadow_tag(specs);
  if (specs && TREE_CODE(specs) == TREE_LIST && !TREE_PURPOSE(specs)) {
    tree t = TREE_VALUE(specs);
    tree name = class_type_p(t) ? type_identifier(t) : NULL_TREE;
    if (name && IDENTIFIER_TEMPLATE(name)) {
      // A declaration of a template instance by itself specialises it,
      // unless the instance has been expanded already.
      if (CLASSTYPE_USE_TEMPLATE(t) == 0)
        CLASSTYPE_USE_TEMPLATE(t) = 2;
      else if (CLASSTYPE_USE_TEMPLATE(t) == 1 || CLASSTYPE_USE_TEMPLATE(t) == 3)
        error("override declaration for already-expanded template");
    }
  }
  note_list_got_semicolon(specs_attrs);
}

void note_typespec_semicolon(tree typespec) {
  if (typespec && (TREE_CODE(typespec) == RECORD_TYPE || TREE_CODE(typespec) == UNION_TYPE ||
                   TREE_CODE(typespec) == UNINSTANTIATED_P_TYPE))
    note_got_semicolon(typespec);
}

tree braced_initializer(tree reversed_elements) {
  tree init = build_nt(CONSTRUCTOR, NULL_TREE, nreverse(reversed_elements));
  TREE_HAS_CONSTRUCTOR(init) = 1;
  return init;
}

tree sigof_type_specifier(tree type, int is_expression) {
  if (class_type_p(type)) {
    sorry("sigof type specifier");
    return type;
  }
  error(is_expression ? "`sigof' applied to non-aggregate expression" : "`sigof' applied to non-aggregate type");
  return error_mark_node;
}

void check_template_type_parm_aggr(tree aggr) {
  if (aggr == signature_type_node)
    sorry("signature as template type parameter");
  else if (aggr != class_type_node)
    pedwarn("template type parameters must use the keyword `class'");
}

void start_class_template_text(tree header, tree class_head, int token) {
  if (current_aggr == signature_type_node) sorry("template type defining a signature");
  end_template_decl(header, class_head, current_aggr, 1);
  reinit_parse_for_template(token, header, class_head);
}

tree defined_class_name(tree name) {
  if (!current_class_type || name != current_class_name) return name;
  cp_error("class `%T' defined inside a class of the same name", current_class_type);
  return make_anon_name();
}

tree refused_instance_name(tree name) { return name == error_mark_node ? make_anon_name() : name; }

tree start_template_instance_body(tree name, tree base_list) {
  tree tmpl = TREE_PURPOSE(IDENTIFIER_TEMPLATE(name));
  tree t = xref_tag(template_class_aggr(tmpl), name, base_list, 0);
  set_current_level_tags_transparency(1);
  my_friendly_assert(t && (TREE_CODE(t) == RECORD_TYPE || TREE_CODE(t) == UNION_TYPE), 257);
  tree decl = IDENTIFIER_LOCAL_VALUE(name);
  if (!decl) decl = IDENTIFIER_CLASS_VALUE(name);
  if (decl) {
    my_friendly_assert(TREE_CODE(decl) == TYPE_DECL, 258);
    pushdecl_top_level(permanent_copy(decl));
  }
  TYPE_BEING_DEFINED(t) = 0;
  return t;
}

tree finish_template_instance_body(tree name, tree type, tree member_lists) {
  tree t = finish_struct(type, member_lists, 0);
  pop_obstacks();
  end_template_instantiation(name);
  repo_template_used(t);
  instantiate_member_templates(name);
  pop_tinst_level();
  if (usable_node(t)) CLASSTYPE_GOT_SEMICOLON(t) = 1;
  // The rule's value is the instance's name, as when the instance already
  // existed: a scope written after it (X<int>::type) takes the type the
  // name carries.
  return name;
}

namespace {

// Whether T is the class being defined or one of the classes it is nested in.
bool class_open_around(tree t) {
  for (tree c = current_class_type; c;) {
    if (c == t) return true;
    tree name = TYPE_NAME(c);
    if (!name || TREE_CODE(name) != TYPE_DECL) return false;
    tree context = DECL_CONTEXT(name);
    c = context && TREE_CODE_CLASS(TREE_CODE(context)) == 't' ? context : nullptr;
  }
  return false;
}

}  // namespace

tree abandon_template_instance_body(tree name) {
  if (yychar == -2) yychar = yylex();
  while (yychar != END_OF_SAVED_INPUT && yychar > 0) yychar = yylex();
  nextchar = -1;
  tree t = IDENTIFIER_TYPE_VALUE(name);
  if (class_open_around(t)) {
    // The recovery began inside the body: the levels and nested classes
    // opened in it are closed down to the instance's own class level.
    while (!(class_binding_level && current_class_type == t) && !global_bindings_p()) {
      if (class_binding_level) {
        finish_struct(current_class_type, NULL_TREE, 0);
        pop_obstacks();
      } else {
        poplevel(0, 0, 0);
      }
    }
  } else {
    // The error came before the body: its head is made as the parser would.
    if (TYPE_BEING_DEFINED(t)) t = start_template_instance_body(name, NULL_TREE);
    t = begin_class_body(t);
  }
  return finish_template_instance_body(name, t, NULL_TREE);
}

// ---------------------------------------------------------------------------
// Classes.

tree begin_class_body(tree head) {
  tree t = head;
  // The members go to permanent storage until the closing brace.
  push_obstacks_nochange();
  end_temporary_allocation();
  if (!class_type_p(t)) {
    // A class of its own for the members, with the declaration every
    // class has (read for its friends, its name and its debugging entry,
    // which it does without), bound in no scope.
    t = make_lang_type(RECORD_TYPE);
    TYPE_NAME(t) = build_lang_decl(TYPE_DECL, get_identifier("erroneous type"), t);
    DECL_IGNORED_P(TYPE_NAME(t)) = 1;
    TREE_CHAIN(t) = TYPE_NAME(t);
  }
  if (TYPE_SIZE(t)) duplicate_tag_error(t);
  if (TYPE_SIZE(t) || TYPE_BEING_DEFINED(t)) {
    // A redefinition is parsed into a fresh type of the same name.
    tree name = type_identifier(t);
    t = make_lang_type(TREE_CODE(t));
    pushtag(name, t, 0);
  }
  pushclass(t, 0);
  TYPE_BEING_DEFINED(t) = 1;
  if (!signature_p(t)) {
    tree name = type_identifier(t);
    if (!anonymous_name_p(name)) {
      CLASSTYPE_INTERFACE_ONLY(t) = interface_only;
      CLASSTYPE_INTERFACE_UNKNOWN(t) = interface_unknown != 0;
    }
    bool needs_writing;
    switch (write_virtuals) {
      case 0:
      case 1:
        needs_writing = true;
        break;
      case 2:
        needs_writing = value_member(name, pending_vtables) != NULL_TREE;
        break;
      case 3:
        needs_writing = !CLASSTYPE_INTERFACE_ONLY(t) && !CLASSTYPE_INTERFACE_UNKNOWN(t);
        break;
      default:
        needs_writing = false;
        break;
    }
    CLASSTYPE_VTABLE_NEEDS_WRITING(t) = needs_writing;
  }
  return t;
}

tree finish_class_definition(tree type, tree member_lists, int semi) {
  tree t = type;
  if (semi) note_got_semicolon(t);
  if (TREE_CODE(t) != ENUMERAL_TYPE) {
    t = finish_struct(t, member_lists, semi);
    if (semi && usable_node(t)) note_got_semicolon(t);
  }
  pop_obstacks();
  if (!usable_node(t)) return t;
  tree name = type_identifier(t);
  if (name && IDENTIFIER_TEMPLATE(name)) {
    tree decl = lookup_name(name, 0);
    if (decl) {
      tree copy = permanent_copy(decl);
      undo_template_name_overload(name, 0);
      pushdecl_top_level(copy);
    }
  }
  if (!semi) check_for_missing_semicolon(t);
  return t;
}

void check_class_head_without_body(tree type) {
  if (class_type_p(type) && CLASSTYPE_N_BASECLASSES(type) > 0 && !TYPE_SIZE(type) && !TYPE_BEING_DEFINED(type))
    cp_error("base clause without member specification for `%#T'", type);
}

tree accept_base_class(int access, tree name) {
  if (!is_aggr_typedef(name, 1)) return NULL_TREE;
  tree type = IDENTIFIER_TYPE_VALUE(name);
  if (current_aggr == signature_type_node) {
    if (!signature_p(type)) {
      error("class name not allowed as base signature");
      return NULL_TREE;
    }
    sorry("signature inheritance, base type `%s' ignored", IDENTIFIER_POINTER(name));
    return build_tree_list(access_code_node(ACCESS_PUBLIC), name);
  }
  if (signature_p(type)) {
    error("signature name not allowed as base class");
    return NULL_TREE;
  }
  return build_tree_list(access_code_node(access), name);
}

tree sigof_base_class(tree operand, tree type, int is_expression) {
  (void)is_expression;
  if (current_aggr == signature_type_node) {
    if (class_type_p(type)) {
      sorry("`sigof' as base signature specifier");
      return operand;
    }
    error("`sigof' applied to non-aggregate expression");
    return error_mark_node;
  }
  error("`sigof' in struct or class declaration");
  return error_mark_node;
}

int access_after_visspec(int access, int visspec) {
  if (visspec == ACCESS_PROTECTED) {
    warning("`protected' access not implemented");
    return access;
  }
  bool was_public = access == ACCESS_PUBLIC || access == ACCESS_PUBLIC_VIRTUAL;
  bool was_private = access == ACCESS_PRIVATE || access == ACCESS_PRIVATE_VIRTUAL;
  if ((visspec == ACCESS_PUBLIC && was_private) || (visspec == ACCESS_PRIVATE && was_public)) {
    error("base class cannot be public and private");
    return access;
  }
  if (access == ACCESS_VIRTUAL) {
    if (visspec == ACCESS_PUBLIC) return ACCESS_PUBLIC_VIRTUAL;
    if (visspec == ACCESS_PRIVATE) return ACCESS_PRIVATE_VIRTUAL;
  }
  return access;
}

tree append_component(tree list, tree component) {
  // The shared nodes are never chained.
  if (!usable_node(component) || component == void_type_node) return list;
  if (list == TREE_CHAIN(component)) return component;
  // The list last appended to is chained from its last component, not
  // walked from its head: a class of N members is then read in linear time.
  // Its head is known by address and uid, since the storage of a list
  // that is done with can be reused for another.
  static tree last_list = nullptr, last_component = nullptr;
  static unsigned last_uid = 0;
  if (!list) return component;
  bool known = list == last_list && TREE_CODE_CLASS(TREE_CODE(list)) == 'd' && DECL_UID(list) == last_uid;
  chainon(known ? last_component : list, component);
  last_list = list;
  last_uid = TREE_CODE_CLASS(TREE_CODE(list)) == 'd' ? DECL_UID(list) : 0;
  last_component = component;
  return list;
}

tree append_member_declarator(tree list, tree declarator) {
  // void_type_node stands for a declarator that declared nothing: it is
  // never chained, since it is shared.
  if (!usable_node(declarator) || declarator == void_type_node) return list;
  if (list == void_type_node) return declarator;
  return chainon(list, declarator);
}

// ---------------------------------------------------------------------------
// Expressions.

tree primary_name(tree name) {
  if (TREE_CODE(name) == BIT_NOT_EXPR) return build_x_unary_op(BIT_NOT_EXPR, TREE_OPERAND(name, 0));
  // An operator name the parser could not read was reported there.
  if (name == ansi_opname[ERROR_MARK]) return error_mark_node;
  if (TREE_CODE(name) == IDENTIFIER_NODE && !IDENTIFIER_OPNAME_P(name)) return do_identifier(name);
  if (TREE_CODE(name) != IDENTIFIER_NODE) return name;
  tree found = lookup_name(name, 0);
  if (found) return found;
  if (name != ansi_opname[ERROR_MARK]) error("operator %s not defined", operator_name_string(name));
  return error_mark_node;
}

tree label_address(tree name) {
  tree label = lookup_label(name);
  if (!label) return null_pointer_node;
  TREE_USED(label) = 1;
  tree address = build1(ADDR_EXPR, ptr_type_node, label);
  TREE_CONSTANT(address) = 1;
  return address;
}

tree sizeof_expression(tree operand) {
  tree e = operand;
  if (!usable_node(e)) return error_mark_node;
  if (TREE_CODE(e) == COMPONENT_REF && DECL_BIT_FIELD(TREE_OPERAND(e, 1))) {
    error("sizeof applied to a bit-field");
  } else if (TREE_CODE(e) == COMPOUND_EXPR && TREE_TYPE(e) &&
             (TREE_CODE(TREE_TYPE(e)) == ARRAY_TYPE || TREE_CODE(TREE_TYPE(e)) == FUNCTION_TYPE)) {
    e = default_conversion(e);
  } else if (TREE_CODE(e) == TREE_LIST) {
    tree value = TREE_VALUE(e);
    if (value && ((TREE_TYPE(value) && TREE_CODE(TREE_TYPE(value)) == FUNCTION_TYPE) || is_overloaded_fn(value)))
      pedwarn("ANSI C++ forbids taking the sizeof a function type");
  }
  return c_sizeof(TREE_TYPE(e));
}

tree mark_parenthesized(tree expression) {
  if (expression && TREE_CODE(expression) != ERROR_MARK) {
    char c = TREE_CODE_CLASS(TREE_CODE(expression));
    if (c == 'e' || c == '1' || c == '2' || c == '<') TREE_COMPLEXITY(expression) = ERROR_MARK;
  }
  return expression;
}

tree finish_stmt_expr(tree rtl_expression, tree block) {
  if (pedantic) pedwarn("ANSI C++ forbids braced-groups within expressions");
  tree rtl = expand_end_stmt_expr(rtl_expression);
  if (!usable_node(rtl)) return error_mark_node;
  TREE_SIDE_EFFECTS(rtl) = 1;
  if (block && TREE_CODE(block) == BLOCK) {
    delete_block(block);
    return build(BIND_EXPR, TREE_TYPE(rtl), NULL_TREE, rtl, block);
  }
  // Without a block of its own the statements' value is the expression.
  return rtl;
}

tree complete_call_value(tree call) {
  if (call && TREE_CODE(call) == CALL_EXPR && TREE_TYPE(call) != void_type_node) return require_complete_type(call);
  return call;
}

tree this_expression() {
  if (current_class_decl) return current_class_decl;
  if (current_function_decl && DECL_LANG_SPECIFIC(current_function_decl) &&
      DECL_STATIC_FUNCTION_P(current_function_decl))
    error("`this' is unavailable for static member functions");
  else if (current_function_decl)
    error("invalid use of `this' in non-member function");
  else
    error("invalid use of `this' at top level");
  return error_mark_node;
}

tree qualifier_cast(tree qualifier, tree expressions) {
  if (expressions == error_mark_node || (!TREE_CHAIN(expressions) && TREE_VALUE(expressions) == error_mark_node))
    return error_mark_node;
  tree type;
  if (qualifier == ridpointers[RID_CONST])
    type = build_type_variant(integer_type_node, 1, 0);
  else if (qualifier == ridpointers[RID_VOLATILE])
    type = build_type_variant(integer_type_node, 0, 1);
  else
    my_friendly_abort(79);
  return build_c_cast(type, build_compound_expr(expressions), 1);
}

tree global_name_expression(tree name) {
  tree value = IDENTIFIER_GLOBAL_VALUE(name);
  int lookahead = cxx_syntax::parser_lookahead();
  if (!value) {
    if (lookahead == '(' || lookahead == LEFT_RIGHT) return implicitly_declare(name);
    error("undeclared variable `%s' (first use here)", IDENTIFIER_POINTER(name));
    // The error node as the binding keeps a second use quiet.
    IDENTIFIER_GLOBAL_VALUE(name) = error_mark_node;
    return error_mark_node;
  }
  if (value == error_mark_node) return value;
  tree decl = TREE_CODE(value) == ADDR_EXPR ? TREE_OPERAND(value, 0) : value;
  if (TREE_CODE_CLASS(TREE_CODE(decl)) == 'd') assemble_external(decl);
  TREE_USED(value) = 1;
  if (TREE_CODE(value) == CONST_DECL) {
    tree constant = DECL_INITIAL(value);
    value = build1(NOP_EXPR, TREE_TYPE(constant), constant);
    TREE_CONSTANT(value) = 1;
  }
  return value;
}

tree scoped_member_call(tree object, tree qualified, tree arguments) {
  tree scope = TREE_OPERAND(qualified, 0);
  tree name = TREE_OPERAND(qualified, 1);
  tree scope_type = TREE_CODE(scope) == IDENTIFIER_NODE ? IDENTIFIER_TYPE_VALUE(scope) : scope;
  if (signature_p(scope_type)) {
    warning("signature name in scope resolution ignored");
    return build_method_call(object, name, arguments, NULL_TREE, LK_NORMAL | 0x004);
  }
  return build_scoped_method_call(object, scope, name, arguments);
}

tree pseudo_destructor_call(tree object, tree first, tree second) {
  if (first != second) cp_error("destructor specifier `%T::~%T()' must have matching names", first, second);
  tree binding = IDENTIFIER_GLOBAL_VALUE(first);
  if (binding && usable_node(object) && TREE_TYPE(binding) && TREE_TYPE(object) &&
      TREE_CODE(TREE_TYPE(binding)) != TREE_CODE(TREE_TYPE(object)))
    cp_error("`%E' is not of type `%T'", object, first);
  return convert(void_type_node, object);
}

// ---------------------------------------------------------------------------
// Statements.

void open_statement_scope() {
  emit_line_note(input_filename, lineno);
  pushlevel(0);
  current_binding_level->statement_scope = 1;
  clear_last_expr();
  push_momentary();
  expand_start_bindings(0);
}

tree close_statement_scope() {
  keep_for_scope_storage();
  expand_end_bindings(getdecls(), kept_level_p(), 1);
  tree block = poplevel(kept_level_p(), 1, 0);
  pop_momentary();
  return block;
}

int open_level_count() {
  int count = 0;
  for (binding_level *level = current_binding_level; level; level = level->enclosing_level) count++;
  return count;
}

int parameter_level_count() {
  binding_level *level = current_binding_level;
  while (level && level->parm_flag != 1) level = level->enclosing_level;
  int count = 0;
  for (; level; level = level->enclosing_level) count++;
  return count;
}

// A statement given up after a parse error (an `if' whose condition is
// broken, say) never closes the scope it opened: the block or statement
// around it closes it (and with it the loops, conditionals and switches the
// statement left open inside), so that the block or statement then closes
// its own level and finds its own constructs.  A class level left open
// inside stays (the parse then ends before the function does).  A temporary
// level closes with the level below it: it goes only with an abandoned one,
// and the block's own closing closes one on the block's level.
void close_abandoned_statement_scopes(int level_count) {
  if (errorcount == 0) return;
  while (!class_binding_level && current_binding_level->parm_flag != 1 &&
         open_level_count() > level_count + (current_binding_level->keep == 2 ? 1 : 0)) {
    // A for-statement given up has no loop after which its variables
    // could still be used: they go with its level.
    current_binding_level->for_scope = 0;
    close_statement_scope();
  }
}

// A body whose first block was given up (the recovery then read a later
// block as the body) leaves that block's level open: it is closed before
// the function ends, and nothing below it.
void close_abandoned_body_scopes(int level_count) {
  if (errorcount == 0) return;
  while (!class_binding_level && current_binding_level->statement_scope && open_level_count() > level_count)
    close_statement_scope();
}

void check_condition_declarations() {
  for (tree d = getdecls(); d; d = TREE_CHAIN(d)) {
    if (TREE_CODE(d) != TYPE_DECL) continue;
    tree type = TREE_TYPE(d);
    if (TREE_CODE(type) == RECORD_TYPE)
      cp_error("definition of class `%T' in condition", type);
    else if (TREE_CODE(type) == ENUMERAL_TYPE)
      cp_error("definition of enum `%T' in condition", type);
  }
}

void declare_local_labels(tree names) {
  for (tree n = names; n; n = TREE_CHAIN(n)) {
    tree label = shadow_label(TREE_VALUE(n));
    if (!usable_node(label)) continue;
    C_DECLARED_LABEL_FLAG(label) = 1;
    declare_nonlocal_label(label);
  }
}

void define_statement_label(tree name) {
  tree label = define_label(input_filename, lineno, name);
  if (label) expand_label(label);
}

void expression_statement(tree expression) {
  tree e = expression;
  emit_line_note(input_filename, lineno);
  if (e && TREE_TYPE(e) &&
      ((TREE_CODE(TREE_TYPE(e)) == ARRAY_TYPE && lvalue_p(e)) || TREE_CODE(TREE_TYPE(e)) == FUNCTION_TYPE))
    e = default_conversion(e);
  cplus_expand_expr_stmt(e);
  clear_momentary();
  finish_stmt();
}

void case_label(tree expression) {
  tree value = check_cp_case_value(expression);
  tree label = build_decl(LABEL_DECL, NULL_TREE, NULL_TREE);
  if (value != error_mark_node) {
    tree duplicate;
    switch (pushcase(value, convert_and_check, label, &duplicate)) {
      case 1:
        cp_error("case label `%E' not within a switch statement", expression);
        break;
      case 2:
        cp_error("duplicate case value `%E'", expression);
        cp_error_at("previously used here", duplicate);
        break;
      case 3:
        warning("case value out of range");
        break;
      case 5:
        cp_error("case label `%E' within scope of cleanup or variable array", expression);
        break;
      default:
        break;
    }
  }
  define_case_label(label);
}

void case_range_label(tree low, tree high) {
  tree value1 = check_cp_case_value(low);
  tree value2 = check_cp_case_value(high);
  tree label = build_decl(LABEL_DECL, NULL_TREE, NULL_TREE);
  if (pedantic) pedwarn("ANSI C++ forbids range expressions in switch statement");
  if (value1 == error_mark_node || value2 == error_mark_node) {
    define_case_label(label);
    return;
  }
  tree duplicate;
  switch (pushcase_range(value1, value2, convert_and_check, label, &duplicate)) {
    case 1:
      error("case label not within a switch statement");
      break;
    case 2:
      error("duplicate (or overlapping) case value");
      error_with_decl(duplicate, "this is the first entry overlapping that value");
      break;
    case 3:
      warning("case value out of range");
      break;
    case 4:
      warning("empty range specified");
      break;
    case 5:
      error("case label within scope of cleanup or variable array");
      break;
    default:
      break;
  }
  define_case_label(label);
}

void default_label() {
  tree label = build_decl(LABEL_DECL, NULL_TREE, NULL_TREE);
  tree duplicate;
  switch (pushcase(NULL_TREE, nullptr, label, &duplicate)) {
    case 1:
      error("default label not within a switch statement");
      break;
    case 2:
      error("multiple default labels in one switch");
      error_with_decl(duplicate, "this is the first default label");
      break;
    default:
      break;
  }
  define_case_label(NULL_TREE);
}

}  // namespace compiler
