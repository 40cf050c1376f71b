// Template declarations and parameters: the parameter list and vector, the
// template declaration and its saved body text, checking an argument list
// against a parameter list, the names and lookup of class-template
// instances, binding parameters to arguments in a scope, and the template's
// own name inside its scope.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"

namespace compiler {

namespace {

// The aggregate-kind constants (class, struct, union, signature) are
// integer constants; a value parameter's description has a specifier list
// in that place.
bool type_parm_description_p(tree p) { return TREE_PURPOSE(p) && TREE_CODE(TREE_PURPOSE(p)) == INTEGER_CST; }

// The type a type parameter's default names.
tree default_type(tree defval) {
  if (!defval || TREE_CODE_CLASS(TREE_CODE(defval)) == 't') return defval;
  if (TREE_TYPE(defval)) return TREE_TYPE(defval);
  if (TREE_CODE(defval) == IDENTIFIER_NODE && IDENTIFIER_GLOBAL_VALUE(defval))
    return TREE_TYPE(IDENTIFIER_GLOBAL_VALUE(defval));
  return nullptr;
}

// The type of value parameter PARM for the arguments so far; only a type
// that uses earlier parameters needs substituting.
tree value_parm_type(tree parm, tree vec, tree in_decl) {
  tree type = TREE_TYPE(parm);
  if (!uses_template_parms(type)) return type;
  return tsubst(type, &TREE_VEC_ELT(vec, 0), TREE_VEC_LENGTH(vec), in_decl);
}

// Whether a value parameter of TYPE takes an integer constant.
bool integer_parameter_type(tree type) {
  const tree_code code = TREE_CODE(type);
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE;
}

void report_not_external(tree t, tree type) {
  cp_error("`%E' is not a valid template argument", t);
  error("it must be %s%s with external linkage", TREE_CODE(type) == POINTER_TYPE ? "a pointer to " : "",
        TREE_CODE(TREE_TYPE(type)) == FUNCTION_TYPE ? "a function" : "an object");
}

// Whether the pointer or reference value VAL may be a template argument;
// reports why not.
bool valid_address_argument(tree val, tree type) {
  tree t = strip_nops(val);
  if (TREE_CODE(t) != ADDR_EXPR) {
    report_not_external(t, type);
    return false;
  }
  tree a = strip_nops(TREE_OPERAND(t, 0));
  if (TREE_CODE(a) == STRING_CST) {
    cp_error("string literal %E is not a valid template argument", a);
    error("because it is the address of an object with static linkage");
    return false;
  }
  if (TREE_CODE(a) != VAR_DECL && TREE_CODE(a) != FUNCTION_DECL) {
    report_not_external(t, type);
    return false;
  }
  // A function declared `static' is not public yet while only declared.
  if (!TREE_PUBLIC(a) || (TREE_CODE(a) == FUNCTION_DECL && DECL_THIS_STATIC(a))) {
    cp_error("address of non-extern `%E' cannot be used as template argument", a);
    return false;
  }
  return true;
}

// The printed instance names live in a buffer of their own: the mangler's
// scratch buffer may hold a half-built name when an instance is named
// during mangling, and the formatter's pool is reused at each printer
// call.
std::string instance_name_buffer;

}  // namespace

// ---------------------------------------------------------------------------
// The parameter list.

namespace {

// The template headers begun and not yet ended, innermost last: the
// template nesting each began in, and its parameters once read.
std::vector<std::pair<int, tree>> open_template_headers;

}  // namespace

void begin_template_parm_list() {
  open_template_headers.emplace_back(processing_template_decl, nullptr);
  pushlevel(0);
  push_obstacks(&permanent_obstack, &permanent_obstack);
  pushlevel(0);
}

// Adds the template parameter NEXT (its default in the purpose, its
// description in the value) to the parameter list LIST: a type parameter
// becomes a TEMPLATE_TYPE_PARM with its TYPE_DECL, a value parameter a
// read-only PARM_DECL and a CONST_DECL standing for a TEMPLATE_CONST_PARM
// (an aggregate type is not supported).  Declares the parameter's name in
// the current scope.  Returns the extended list.
tree process_template_parm(tree list, tree next) {
  my_friendly_assert(TREE_CODE(next) == TREE_LIST, 259);
  tree defval = TREE_PURPOSE(next);
  tree p = TREE_VALUE(next);
  tree decl;
  tree parm;
  if (type_parm_description_p(p)) {
    tree t = make_node(TEMPLATE_TYPE_PARM);
    decl = build_decl(TYPE_DECL, TREE_VALUE(p), t);
    TYPE_NAME(t) = decl;
    parm = decl;
    defval = default_type(defval);
  } else {
    my_friendly_assert(TREE_PURPOSE(p) && TREE_CODE(TREE_PURPOSE(p)) == TREE_LIST, 260);
    parm = grokdeclarator(TREE_VALUE(p), TREE_PURPOSE(p), CONTEXT_PARAMETER, 0, nullptr, nullptr);
    if (!parm || TREE_CODE(parm) != PARM_DECL) {
      // The declarator was reported; the parameter stands as an int.
      parm = build_decl(PARM_DECL, parm && TREE_CODE_CLASS(TREE_CODE(parm)) == 'd' ? DECL_NAME(parm) : nullptr,
                        integer_type_node);
    }
    TREE_READONLY(parm) = 1;
    if (IS_AGGR_TYPE(TREE_TYPE(parm))) {
      sorry("aggregate template parameter types");
      TREE_TYPE(parm) = void_type_node;
    }
    tree c = make_node(TEMPLATE_CONST_PARM);
    my_friendly_assert(TREE_PERMANENT(c), 260);
    if (!TREE_PERMANENT(parm)) {
      parm = copy_node(parm);
      TREE_PERMANENT(parm) = 1;
    }
    TREE_TYPE(c) = TREE_TYPE(parm);
    decl = build_decl(CONST_DECL, DECL_NAME(parm), TREE_TYPE(parm));
    DECL_INITIAL(decl) = c;
    DECL_INITIAL(parm) = c;
  }
  DECL_ARTIFICIAL(decl) = 1;
  if (DECL_NAME(decl)) pushdecl(decl);
  return chainon(list, build_tree_list(defval, parm));
}

tree end_template_parm_list(tree parms) {
  const int n = list_length(parms);
  tree v = make_tree_vec(n);
  bool saw_default = false;
  int i = 0;
  for (tree cell = parms; cell; cell = TREE_CHAIN(cell), i++) {
    if (TREE_PURPOSE(cell)) {
      saw_default = true;
    } else if (saw_default) {
      error("if a default argument is given for one template parameter");
      error("default arguments must be given for all subsequent");
      error("parameters as well");
    }
    tree p = TREE_VALUE(cell);
    if (TREE_CODE(p) == TYPE_DECL) {
      TEMPLATE_TYPE_SET_INFO(TREE_TYPE(p), v, i);
    } else {
      tree c = DECL_INITIAL(p);
      DECL_INITIAL(p) = nullptr;
      TEMPLATE_CONST_SET_INFO(c, v, i);
    }
    TREE_VEC_ELT(v, i) = cell;
  }
  set_current_level_tags_transparency(1);
  processing_template_decl++;
  if (!open_template_headers.empty()) open_template_headers.back().second = v;
  return v;
}

// ---------------------------------------------------------------------------
// The template declaration and its text.

namespace {

// A destructor or operator template declared outside its class reaches
// the end of the template as a bare declarator.
tree template_from_declarator(tree decl_in) {
  my_friendly_assert(TREE_CODE(decl_in) == CALL_EXPR, 263);
  const tree_code code = TREE_CODE(TREE_OPERAND(decl_in, 0));
  my_friendly_assert(code == BIT_NOT_EXPR || code == OP_IDENTIFIER || code == SCOPE_REF, 264);
  tree d = grokdeclarator(decl_in, nullptr, CONTEXT_MEMBER_FUNCTION_DEFINITION, 0, nullptr, nullptr);
  if (!d || TREE_CODE_CLASS(TREE_CODE(d)) != 'd') return nullptr;
  tree t = build_lang_decl(TEMPLATE_DECL, DECL_NAME(d), TREE_TYPE(d));
  DECL_TEMPLATE_RESULT(t) = d;
  DECL_CONTEXT(t) = DECL_CONTEXT(d);
  const bool has_lang = DECL_LANG_SPECIFIC(d) != nullptr;
  DECL_CLASS_CONTEXT(t) = has_lang ? DECL_CLASS_CONTEXT(d) : nullptr;
  if (interface_unknown && flag_external_templates && !flag_alt_external_templates && !DECL_IN_SYSTEM_HEADER(t))
    warn_if_unknown_interface(t);
  TREE_PUBLIC(d) = TREE_PUBLIC(t) = flag_external_templates && !interface_unknown;
  DECL_EXTERNAL(t) = DECL_EXTERNAL(d) && (!(has_lang && DECL_CLASS_CONTEXT(d)) || DECL_THIS_EXTERN(d));
  return t;
}

}  // namespace

void end_template_decl(tree parms, tree decl_in, tree class_key, int defined) {
  // A header is ended once: the recovery from an error after its body's
  // text was taken (a declarator missing after a class template) reaches
  // its end a second time.
  auto open = std::find_if(open_template_headers.begin(), open_template_headers.end(),
                           [parms](const std::pair<int, tree> &h) { return h.second == parms; });
  if (open == open_template_headers.end()) return;
  auto *info = reinterpret_cast<template_info *>(permalloc(sizeof(template_info)));
  std::memset(info, 0, sizeof *info);
  info->class_key = class_key;
  info->file = input_filename;
  info->line = lineno;
  info->parms = parms;

  tree t = nullptr;
  if (decl_in && decl_in != error_mark_node) {
    if (class_key) {
      t = build_lang_decl(TEMPLATE_DECL, decl_in, nullptr);
      Orv_xref_decl(current_function_decl, t);
    } else if (TREE_CODE(decl_in) == TEMPLATE_DECL) {
      t = decl_in;
    } else {
      t = template_from_declarator(decl_in);
    }
  }
  if (t) {
    my_friendly_assert(DECL_LANG_SPECIFIC(t) != nullptr, 265);
    tree result = DECL_TEMPLATE_RESULT(t);
    if (result && TREE_CODE(result) == FUNCTION_DECL)
      DECL_ARGUMENTS(result) = copy_to_permanent(DECL_ARGUMENTS(result));
    if (result && DECL_CONTEXT(result) && DECL_LANG_SPECIFIC(result) && !DECL_CLASS_CONTEXT(result))
      DECL_CLASS_CONTEXT(result) = DECL_CONTEXT(result);
    DECL_TEMPLATE_INFO(t) = info;
    DECL_TEMPLATE_PARMS(t) = parms;
    if (defined) DECL_INITIAL(t) = error_mark_node;

    if (result && TREE_CODE(result) == FUNCTION_DECL && DECL_CONTEXT(result)) {
      // A member function template defined outside its class template:
      // kept with the class template, instantiated with each instance.
      tree ctx = DECL_CONTEXT(result);
      my_friendly_assert(TREE_CODE(ctx) == UNINSTANTIATED_P_TYPE, 266);
      tree tmpl = UPT_TEMPLATE(ctx);
      bool known = false;
      for (tree cell = DECL_TEMPLATE_MEMBERS(tmpl); cell && !known; cell = TREE_CHAIN(cell))
        known = TREE_PURPOSE(cell) == DECL_NAME(t) && duplicate_decls(t, TREE_VALUE(cell));
      if (!known) DECL_TEMPLATE_MEMBERS(tmpl) = perm_tree_cons(DECL_NAME(t), t, DECL_TEMPLATE_MEMBERS(tmpl));
      poplevel(0, 0, 0);
      poplevel(0, 0, 0);
    } else {
      poplevel(0, 0, 0);
      poplevel(0, 0, 0);
      pushdecl(t);
    }
  }
  // Whatever a faulty declaration left open closes too, down to the file
  // or namespace level the template was declared in.
  pop_levels_to_top();
  // The storage of the headers a parse error left open inside goes too.
  for (auto h = open; h != open_template_headers.end(); ++h) pop_obstacks();
  processing_template_decl = open->first;
  open_template_headers.erase(open, open_template_headers.end());
  (void)get_pending_sizes();
}

void close_abandoned_template_headers() {
  if (open_template_headers.empty()) return;
  pop_everything();
  pop_levels_to_top();
  for (size_t i = 0; i < open_template_headers.size(); i++) pop_obstacks();
  processing_template_decl = open_template_headers.front().first;
  open_template_headers.clear();
}

void reinit_parse_for_template(int token, tree parms, tree d) {
  if (d && TREE_CODE(d) == IDENTIFIER_NODE) d = IDENTIFIER_GLOBAL_VALUE(d);
  if (!d || d == error_mark_node || TREE_CODE(d) != TEMPLATE_DECL || !DECL_LANG_SPECIFIC(d)) {
    // The body is read past and dropped.
    reinit_parse_for_block(token, &inline_text_obstack, 1);
    obstack_lib::obstack_free(&inline_text_obstack, obstack_lib::obstack_finish(&inline_text_obstack));
    return;
  }
  template_info *info = DECL_TEMPLATE_INFO(d);
  if (!info) {
    info = reinterpret_cast<template_info *>(permalloc(sizeof(template_info)));
    std::memset(info, 0, sizeof *info);
    DECL_TEMPLATE_INFO(d) = info;
  }
  info->file = input_filename;
  info->line = lineno;
  reinit_parse_for_block(token, &inline_text_obstack, 1);
  info->text_length = static_cast<int>(obstack_lib::obstack_object_size(&inline_text_obstack));
  info->text = static_cast<char *>(obstack_lib::obstack_finish(&inline_text_obstack));
  info->parms = parms;
}

// ---------------------------------------------------------------------------
// Argument lists and instance names.

tree coerce_template_parms(tree parms, tree args, tree in_decl) {
  const int nparms = TREE_VEC_LENGTH(parms);
  const bool is_vec = args && TREE_CODE(args) == TREE_VEC;
  const int nargs = !args ? 0 : is_vec ? TREE_VEC_LENGTH(args) : list_length(args);
  bool defaults_missing = false;
  for (int i = nargs; i < nparms; i++)
    if (!TEMPLATE_PARM_DEFAULT(parms, i)) defaults_missing = true;
  if (nargs > nparms || defaults_missing) {
    error("incorrect number of parameters (%d, should be %d)", nargs, nparms);
    if (in_decl) cp_error_at("in template expansion for decl `%D'", in_decl);
    return error_mark_node;
  }

  int lost = 0;
  tree vec = make_tree_vec(nparms);
  tree cell = is_vec ? nullptr : args;
  for (int i = 0; i < nparms; i++) {
    tree arg;
    if (i >= nargs) {
      arg = TEMPLATE_PARM_DEFAULT(parms, i);
    } else if (is_vec) {
      arg = TREE_VEC_ELT(args, i);
    } else {
      arg = cell == error_mark_node ? error_mark_node : TREE_VALUE(cell);
      cell = cell == error_mark_node ? nullptr : TREE_CHAIN(cell);
    }
    if (!arg || arg == error_mark_node) {
      TREE_VEC_ELT(vec, i) = error_mark_node;
      lost++;
      continue;
    }
    TREE_VEC_ELT(vec, i) = arg;
  }

  for (int i = 0; i < nparms; i++) {
    tree arg = TREE_VEC_ELT(vec, i);
    if (arg == error_mark_node) continue;
    tree parm = TEMPLATE_PARM_DECL(parms, i);
    if (i >= nargs && uses_template_parms(arg)) {
      // A default written with earlier parameters (class U = T) takes
      // their arguments.
      arg = tsubst(arg, &TREE_VEC_ELT(vec, 0), i, in_decl);
      TREE_VEC_ELT(vec, i) = arg;
      if (arg == error_mark_node) {
        lost++;
        continue;
      }
    }
    const bool arg_is_type = TREE_CODE_CLASS(TREE_CODE(arg)) == 't';
    const bool requires_type = TREE_CODE(parm) == TYPE_DECL;
    if (arg_is_type != requires_type) {
      if (in_decl) cp_error("type/value mismatch in template parameter list for `%D'", in_decl);
      TREE_VEC_ELT(vec, i) = error_mark_node;
      lost++;
      continue;
    }
    if (arg_is_type) {
      TREE_VEC_ELT(vec, i) = groktypename(arg);
      continue;
    }
    tree type = value_parm_type(parm, vec, in_decl);
    tree val = type == error_mark_node ? error_mark_node : digest_init(type, arg, nullptr);
    // A cast of a constant is a constant once folded.
    if (val != error_mark_node && TREE_CODE_CLASS(TREE_CODE(val)) != 'c') val = fold(val);
    bool ok = true;
    if (val == error_mark_node) {
      ok = false;
    } else if (!TREE_CONSTANT(val)) {
      cp_error("non-const `%E' cannot be used as template argument", arg);
      ok = false;
    } else if (integer_parameter_type(type) && TREE_CODE(strip_nops(val)) != INTEGER_CST &&
               !uses_template_parms(val)) {
      // A constant address converted to an integer is constant, but has
      // no value before the link: the instance's name needs the number.
      cp_error("`%E' is not an integer constant and cannot be used as template argument", arg);
      ok = false;
    } else if ((TREE_CODE(TREE_TYPE(val)) == POINTER_TYPE || TREE_CODE(TREE_TYPE(val)) == REFERENCE_TYPE) &&
               !integer_zerop(val) && TREE_CODE(TREE_TYPE(TREE_TYPE(val))) != OFFSET_TYPE &&
               TREE_CODE(TREE_TYPE(TREE_TYPE(val))) != METHOD_TYPE) {
      ok = valid_address_argument(val, TREE_TYPE(val));
    }
    if (!ok) lost++;
    TREE_VEC_ELT(vec, i) = ok ? val : error_mark_node;
  }
  return lost ? error_mark_node : vec;
}

char *mangle_class_name_for_template(const char *name, tree parms, tree args) {
  std::string &s = instance_name_buffer;
  s.assign(name);
  s += '<';
  const int nparms = TREE_VEC_LENGTH(parms);
  my_friendly_assert(nparms == TREE_VEC_LENGTH(args), 268);
  for (int i = 0; i < nparms; i++) {
    tree parm = TEMPLATE_PARM_DECL(parms, i);
    tree arg = TREE_VEC_ELT(args, i);
    if (i) s += ',';
    if (TREE_CODE(parm) == TYPE_DECL) {
      s += type_as_string(arg, 0);
      continue;
    }
    my_friendly_assert(TREE_CODE(parm) == PARM_DECL, 269);
    if (TREE_CODE(arg) == TREE_LIST) {
      my_friendly_assert(TREE_PURPOSE(arg) == nullptr, 270);
      arg = TREE_VALUE(arg);
    }
    s += expr_as_string(arg, 0);
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (!s.empty() && s.back() == '>') s += ' ';
  s += '>';
  return s.data();
}

tree lookup_template_class(tree name, tree args, tree in_decl) {
  my_friendly_assert(TREE_CODE(name) == IDENTIFIER_NODE, 272);
  tree tmpl = IDENTIFIER_GLOBAL_VALUE(name);
  if (!tmpl) tmpl = IDENTIFIER_CLASS_VALUE(name);
  if (!tmpl) tmpl = IDENTIFIER_LOCAL_VALUE(name);
  if (!tmpl || TREE_CODE(tmpl) != TEMPLATE_DECL) {
    cp_error("non-template type `%T' used as a template", name);
    if (in_decl) cp_error_at("for template declaration `%D'", in_decl);
    return error_mark_node;
  }
  tree parms = DECL_TEMPLATE_PARMS(tmpl);
  if (!parms) return error_mark_node;
  args = coerce_template_parms(parms, args, tmpl);
  if (args == error_mark_node) return args;

  tree id;
  if (uses_template_parms(args)) {
    push_obstacks(&permanent_obstack, &permanent_obstack);
    tree t = make_lang_type(UNINSTANTIATED_P_TYPE);
    tree d = build_decl(TYPE_DECL, make_anon_name(), t);
    TYPE_NAME(t) = d;
    TYPE_VALUES(t) = build_tree_list(tmpl, copy_to_permanent(args));
    pop_obstacks();
    pushdecl_top_level(d);
    id = DECL_NAME(d);
  } else {
    id = get_identifier(mangle_class_name_for_template(IDENTIFIER_POINTER(name), parms, args));
  }
  if (!IDENTIFIER_TEMPLATE(id)) IDENTIFIER_TEMPLATE(id) = perm_tree_cons(tmpl, copy_to_permanent(args), nullptr);
  return id;
}

// ---------------------------------------------------------------------------
// Parameters bound to arguments.

// Declares each template parameter of PARMS with its argument of ARGS: a
// type parameter as a TYPE_DECL of the type, a value parameter as a
// read-only CONST_DECL of the value converted to its type; a type where a
// value is wanted (or the reverse) is an error and skipped. The declarations
// go into a new pseudo-global binding level, or with CLASS_LEVEL into the
// current class's scope; pop_template_decls takes them away again.
void push_template_decls(tree parms, tree args, int class_level) {
  if (!class_level) {
    pushlevel(1);
    declare_pseudo_global_level();
  }
  // The bindings are popped once the text of an inline member is read,
  // when the storage of a function it was read in may be gone: what they
  // shadow is recorded on the permanent obstack.
  push_obstacks(&permanent_obstack, &permanent_obstack);
  const int n = TREE_VEC_LENGTH(parms);
  for (int i = 0; i < n; i++) {
    tree p = TEMPLATE_PARM_DECL(parms, i);
    tree a = i < TREE_VEC_LENGTH(args) ? TREE_VEC_ELT(args, i) : error_mark_node;
    tree d = nullptr;
    if (a && TREE_CODE_CLASS(TREE_CODE(a)) == 't') {
      if (TREE_CODE(p) != TYPE_DECL) {
        error("template use error: type provided where value needed");
        continue;
      }
      d = build_decl(TYPE_DECL, DECL_NAME(p), a);
    } else {
      if (TREE_CODE(p) == TYPE_DECL) {
        error("template use error: value provided where type needed");
        continue;
      }
      tree type = TREE_TYPE(p);
      if (uses_template_parms(type)) type = tsubst(type, &TREE_VEC_ELT(args, 0), TREE_VEC_LENGTH(args), nullptr);
      tree val = a && a != error_mark_node && type != error_mark_node ? digest_init(type, a, nullptr)
                                                                       : error_mark_node;
      if (val == error_mark_node) continue;
      d = build_decl(CONST_DECL, DECL_NAME(p), type);
      DECL_INITIAL(d) = val;
      TREE_READONLY(d) = 1;
    }
    if (!DECL_NAME(d)) continue;
    DECL_ARTIFICIAL(d) = 1;
    layout_decl(d, 0);
    if (class_level)
      pushdecl_class_level(d);
    else
      pushdecl(d);
  }
  pop_obstacks();
}

void pop_template_decls(tree, tree, int class_level) {
  if (!class_level) poplevel(0, 0, 0);
}

// ---------------------------------------------------------------------------
// The template's name inside its own scope, and nested types of
// uninstantiated classes.

void overload_template_name(tree id, int class_level) {
  // A specialization whose arguments were refused names nothing.
  if (id == error_mark_node) return;
  my_friendly_assert(TREE_CODE(id) == IDENTIFIER_NODE, 284);
  tree info = IDENTIFIER_TEMPLATE(id);
  if (!info) return;
  tree tmpl = TREE_PURPOSE(info);
  my_friendly_assert(tmpl && DECL_NAME(tmpl) != nullptr, 285);
  if (!class_level) {
    pushlevel(1);
    declare_pseudo_global_level();
  }
  template_info *ti = DECL_TEMPLATE_INFO(tmpl);
  tree t = xref_tag(ti && ti->class_key ? ti->class_key : class_type_node, id, nullptr, 1);
  my_friendly_assert(TREE_CODE(t) == RECORD_TYPE || TREE_CODE(t) == UNION_TYPE ||
                         TREE_CODE(t) == UNINSTANTIATED_P_TYPE,
                     286);
  tree d = build_decl(TYPE_DECL, DECL_NAME(tmpl), t);
  DECL_ARTIFICIAL(d) = 1;
  if (class_level)
    pushdecl_class_level(d);
  else
    pushdecl(d);
}

void undo_template_name_overload(tree id, int class_level) {
  if (id != error_mark_node && TREE_CODE(id) == IDENTIFIER_NODE && IDENTIFIER_TEMPLATE(id) && !class_level) poplevel(0, 0, 0);
}

tree create_nested_upt(tree scope, tree name) {
  tree t = make_lang_type(UNINSTANTIATED_P_TYPE);
  tree d = build_decl(TYPE_DECL, name, t);
  TYPE_NAME(t) = d;
  TYPE_VALUES(t) = TYPE_VALUES(scope);
  TYPE_CONTEXT(t) = scope;
  pushdecl(d);
  return d;
}

}  // namespace compiler
