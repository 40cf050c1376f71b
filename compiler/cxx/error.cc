// The C++ diagnostic formatter and the printers behind it. A C++ message
// is a printf-style format with extra directive letters (%A argument types,
// %C tree code, %D declaration, %E expression, %L linkage language,
// %O operator, %P parameter position, %T type, %V qualifiers); each such
// directive's tree is printed as text here, and the finished message goes to
// the core's reporting functions, which locate and count it. The same
// printers give the rest of the front end the text of a type, declaration or
// expression: names of template instances are built from them, so the forms
// printed here must not change from one compilation to the next.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/real.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

int cp_silent;

namespace {

// The text being built by the printers. Each of type_as_string,
// decl_as_string, expr_as_string and cv_as_string starts it afresh, so a
// result lasts until the next of those calls.
std::string scratch_text;

// The text of the last small printer (operator, parameter position).
std::string small_text;

enum spacing { NONE, BEFORE, AFTER };

void out(const char *text) { scratch_text += text; }
void out(char c) { scratch_text += c; }

void dump_type(tree t, int v);
void dump_type_prefix(tree t, int v);
void dump_type_suffix(tree t, int v);
void dump_decl(tree t, int v);
void dump_expr(tree t, int nop);
void dump_function_decl(tree t, int v);

void not_supported(const char *printer, tree t) {
  sorry("`%s' not supported by %s", tree_code_name[TREE_CODE(t)], printer);
}

// The object type of a member function whose object argument has type
// ARG: the target of the pointer, or for a member of a signature (whose
// object argument is the signature pointer record itself) the target of
// the record's object field.
tree method_object_type(tree arg) {
  if (TREE_CODE(arg) == RECORD_TYPE && TYPE_LANG_SPECIFIC(arg) && IS_SIGNATURE_POINTER(arg) && TYPE_FIELDS(arg))
    return TREE_TYPE(TREE_TYPE(TYPE_FIELDS(arg)));
  return TREE_TYPE(arg);
}

void dump_readonly_or_volatile(tree t, spacing s) {
  if (!TREE_READONLY(t) && !TREE_THIS_VOLATILE(t)) return;
  if (s == BEFORE) out(' ');
  if (TREE_READONLY(t)) out("const");
  if (TREE_READONLY(t) && TREE_THIS_VOLATILE(t)) out(' ');
  if (TREE_THIS_VOLATILE(t)) out("volatile");
  if (s == AFTER) out(' ');
}

// The name of a type's name declaration (or the name itself).
void dump_type_name(tree t) {
  tree name = TYPE_NAME(t);
  if (!name) return;
  if (TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  if (name && TREE_CODE(name) == IDENTIFIER_NODE) out(IDENTIFIER_POINTER(name));
}

const char *aggr_variety(tree t) {
  if (TREE_CODE(t) == ENUMERAL_TYPE) return "enum";
  if (TREE_CODE(t) == UNION_TYPE) return "union";
  if (TYPE_LANG_SPECIFIC(t) && CLASSTYPE_DECLARED_CLASS(t)) return "class";
  if (TYPE_LANG_SPECIFIC(t) && IS_SIGNATURE(t)) return "signature";
  return "struct";
}

bool anonymous_name(tree id) {
  return !id || (IDENTIFIER_POINTER(id)[0] == '.' && IDENTIFIER_POINTER(id)[1] == '_');
}

void dump_aggr_type(tree t, int v) {
  const char *variety = aggr_variety(t);
  dump_readonly_or_volatile(t, AFTER);
  if (v > 0) {
    out(variety);
    out(' ');
  }
  tree name = TYPE_NAME(t);
  // The scopes around the class, outermost first. After errors a class may
  // be named by a declaration inside itself, or scopes may lead round in a
  // circle: the scopes printed stop there, and at a depth no program nests.
  static int scope_depth;
  constexpr int max_scope_depth = 1000;
  if (name && TREE_CODE(name) == TYPE_DECL && DECL_CONTEXT(name) && DECL_CONTEXT(name) != t &&
      scope_depth < max_scope_depth) {
    scope_depth++;
    dump_decl(DECL_CONTEXT(name), 0);
    scope_depth--;
    out("::");
  }
  tree id = name && TREE_CODE(name) == TYPE_DECL ? DECL_NAME(name) : name;
  if (anonymous_name(id)) {
    out("{anonymous");
    if (v == 0) {
      out(' ');
      out(variety);
    }
    out('}');
  } else {
    out(IDENTIFIER_POINTER(id));
  }
}

// A parameter-type list: "int, char", defaults shown when verbose, " ..."
// for a variable list.
void dump_type_list(tree t, int v) {
  if (t == void_list_node) return;
  for (; t; t = TREE_CHAIN(t)) {
    dump_type(TREE_VALUE(t), v);
    if (TREE_PURPOSE(t) && v > 0) {
      out(" = ");
      dump_expr(TREE_PURPOSE(t), 0);
    }
    tree rest = TREE_CHAIN(t);
    if (!rest) {
      out(" ...");
      return;
    }
    if (rest == void_list_node) return;
    out(", ");
  }
}

// Appends the text of type T to the message being built (scratch_text): a
// builtin or named type by its name (with its qualifiers; an integer type
// that differs from its main variant in signedness says so), a class,
// union or enumeration by its (qualified) name, a signature pointer or
// reference, a template parameter or uninstantiated template, and the
// compound types through dump_type_prefix and dump_type_suffix.  V above 0
// asks for the verbose form of the parts.  A code with no printed form is
// reported as not supported.
void dump_type(tree t, int v) {
  if (!t) return;
  if (TYPE_PTRMEMFUNC_P(t)) {
    tree fn = TYPE_PTRMEMFUNC_FN_TYPE(t);
    dump_type_prefix(fn, v);
    dump_type_suffix(fn, v);
    return;
  }
  switch (TREE_CODE(t)) {
    case ERROR_MARK:
      out("{error}");
      return;
    case LANG_TYPE:
      out("{unknown type}");
      return;
    case IDENTIFIER_NODE:
      out(IDENTIFIER_POINTER(t));
      return;
    case TREE_LIST:
      dump_type_list(t, v);
      return;
    case TREE_VEC:
      dump_type(TREE_TYPE(t), v);  // a base-class vector's type is its class
      return;
    case INTEGER_TYPE:
      if (TREE_UNSIGNED(t) && !TREE_UNSIGNED(TYPE_MAIN_VARIANT(t)))
        out("unsigned ");
      else if (TREE_UNSIGNED(TYPE_MAIN_VARIANT(t)) && !TREE_UNSIGNED(t))
        out("signed ");
      [[fallthrough]];
    case VOID_TYPE:
    case REAL_TYPE:
    case BOOLEAN_TYPE:
      dump_readonly_or_volatile(t, AFTER);
      dump_type_name(t);
      return;
    case ENUMERAL_TYPE:
    case RECORD_TYPE:
    case UNION_TYPE:
      if (TREE_CODE(t) != ENUMERAL_TYPE && TYPE_LANG_SPECIFIC(t) &&
          (IS_SIGNATURE_POINTER(t) || IS_SIGNATURE_REFERENCE(t))) {
        dump_readonly_or_volatile(t, AFTER);
        out(' ');
        dump_type(SIGNATURE_TYPE(t), v);
        out(IS_SIGNATURE_POINTER(t) ? '*' : '&');
        return;
      }
      dump_aggr_type(t, v);
      return;
    case POINTER_TYPE:
    case OFFSET_TYPE:
    case REFERENCE_TYPE:
    case METHOD_TYPE:
    case ARRAY_TYPE:
    case FUNCTION_TYPE:
      dump_type_prefix(t, v);
      dump_type_suffix(t, v);
      return;
    case TYPE_DECL:
      dump_decl(t, v);
      return;
    default:
      if (TREE_CODE(t) == TEMPLATE_TYPE_PARM) {
        dump_type_name(t);
        return;
      }
      if (TREE_CODE(t) == UNINSTANTIATED_P_TYPE) {
        tree tmpl = TYPE_VALUES(t) && TREE_CODE(UPT_TEMPLATE(t)) == TEMPLATE_DECL ? DECL_NAME(UPT_TEMPLATE(t))
                                                                                 : TYPE_NAME(t);
        if (tmpl && TREE_CODE(tmpl) == TYPE_DECL) tmpl = DECL_NAME(tmpl);
        if (tmpl && TREE_CODE(tmpl) == IDENTIFIER_NODE) out(IDENTIFIER_POINTER(tmpl));
        out("<...>");
        return;
      }
      not_supported("dump_type", t);
  }
}

bool prints_whole(tree_code code) {
  switch (code) {
    case ERROR_MARK:
    case IDENTIFIER_NODE:
    case TREE_LIST:
    case TREE_VEC:
    case VOID_TYPE:
    case INTEGER_TYPE:
    case REAL_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case RECORD_TYPE:
    case UNION_TYPE:
    case LANG_TYPE:
    case TYPE_DECL:
      return true;
    default:
      return code == TEMPLATE_TYPE_PARM || code == UNINSTANTIATED_P_TYPE;
  }
}

// Appends the part of compound type T that comes before the declarator's
// name (the pointed-to type and `*', `&' or `C::*' with their qualifiers,
// a function's return type and its opening parenthesis, a method's class)
// to the message text; dump_type_suffix writes the rest.  A type printed
// whole is written by dump_type.
void dump_type_prefix(tree t, int v) {
  if (TYPE_PTRMEMFUNC_P(t)) {
    t = TYPE_PTRMEMFUNC_FN_TYPE(t);
    dump_type_prefix(TREE_TYPE(t), v);
    out('*');
    dump_readonly_or_volatile(t, NONE);
    return;
  }
  switch (TREE_CODE(t)) {
    case POINTER_TYPE: {
      tree sub = TREE_TYPE(t);
      dump_type_prefix(sub, v);
      if (TREE_CODE(sub) == OFFSET_TYPE) return;
      switch (TREE_CODE(sub)) {
        case FUNCTION_TYPE:
        case METHOD_TYPE:
          break;
        case ARRAY_TYPE:
          out(" (");
          break;
        case POINTER_TYPE:
          if (TREE_READONLY(sub) || TREE_THIS_VOLATILE(sub)) out(' ');
          break;
        default:
          out(' ');
      }
      out('*');
      dump_readonly_or_volatile(t, NONE);
      return;
    }
    case REFERENCE_TYPE: {
      tree sub = TREE_TYPE(t);
      dump_type_prefix(sub, v);
      if (TREE_CODE(sub) == ARRAY_TYPE)
        out(" (");
      else if (TREE_CODE(sub) == POINTER_TYPE) {
        if (TREE_READONLY(sub) || TREE_THIS_VOLATILE(sub)) out(' ');
      } else {
        out(' ');
      }
      out('&');
      dump_readonly_or_volatile(t, NONE);
      return;
    }
    case OFFSET_TYPE:
      dump_type_prefix(TREE_TYPE(t), v);
      out(' ');
      dump_type(TYPE_OFFSET_BASETYPE(t), 0);
      out("::*");
      dump_readonly_or_volatile(t, NONE);
      return;
    case FUNCTION_TYPE:
      dump_type_prefix(TREE_TYPE(t), v);
      out(" (");
      return;
    case METHOD_TYPE:
      dump_type_prefix(TREE_TYPE(t), v);
      out(" (");
      dump_aggr_type(TYPE_METHOD_BASETYPE(t), 0);
      out("::");
      return;
    case ARRAY_TYPE:
      dump_type_prefix(TREE_TYPE(t), v);
      return;
    default:
      if (prints_whole(TREE_CODE(t))) {
        dump_type(t, v);
        return;
      }
      not_supported("dump_type_prefix", t);
  }
}

// Appends the part of compound type T that comes after the declarator's name
// to the message text: the closing parenthesis of a pointer to an array,
// a function's parameter types (without the object pointer of a method,
// "..." when unknown) and a method's qualifiers, an array's bound.
void dump_type_suffix(tree t, int v) {
  if (TYPE_PTRMEMFUNC_P(t)) t = TYPE_PTRMEMFUNC_FN_TYPE(t);
  switch (TREE_CODE(t)) {
    case POINTER_TYPE:
    case OFFSET_TYPE:
    case REFERENCE_TYPE:
      if (TREE_CODE(TREE_TYPE(t)) == ARRAY_TYPE) out(')');
      dump_type_suffix(TREE_TYPE(t), v);
      return;
    case FUNCTION_TYPE:
    case METHOD_TYPE: {
      out(")(");
      tree arg = TYPE_ARG_TYPES(t);
      if (TREE_CODE(t) == METHOD_TYPE && arg) arg = TREE_CHAIN(arg);
      if (arg)
        dump_type(arg, v);
      else
        out("...");
      out(')');
      if (TREE_CODE(t) == METHOD_TYPE && TYPE_ARG_TYPES(t))
        dump_readonly_or_volatile(method_object_type(TREE_VALUE(TYPE_ARG_TYPES(t))), BEFORE);
      dump_type_suffix(TREE_TYPE(t), v);
      return;
    }
    case ARRAY_TYPE:
      out('[');
      if (TYPE_DOMAIN(t)) {
        tree max = TYPE_MAX_VALUE(TYPE_DOMAIN(t));
        if (max && TREE_CODE(max) == INTEGER_CST) {
          char digit_buffer[128];
          std::snprintf(digit_buffer, sizeof digit_buffer, "%ld",
                        static_cast<long>(static_cast<int>(TREE_INT_CST_LOW(max))) + 1);
          out(digit_buffer);
        }
      }
      out(']');
      dump_type_suffix(TREE_TYPE(t), v);
      return;
    default:
      if (prints_whole(TREE_CODE(t))) return;
      not_supported("dump_type_suffix", t);
  }
}

// The function that ordinary lookup finds for NAME.
tree ident_fndecl(tree name) {
  tree n = lookup_name(name, 0);
  if (!n) return nullptr;
  if (TREE_CODE(n) == FUNCTION_DECL) return n;
  if (TREE_CODE(n) == TREE_LIST && TREE_VALUE(n) && TREE_CODE(TREE_VALUE(n)) == FUNCTION_DECL)
    return TREE_VALUE(n);
  my_friendly_abort(66);
}

bool typename_operator_p(tree id) {
  tree op = ansi_opname[TYPE_EXPR];
  return op && std::strncmp(IDENTIFIER_POINTER(id), IDENTIFIER_POINTER(op), IDENTIFIER_LENGTH(op)) == 0;
}

// A variable, parameter, field or typedef: optionally its type's prefix and
// qualifiers, then context::name, then the type's suffix.
void dump_simple_decl(tree t, int v) {
  if (v > 0) {
    dump_type_prefix(TREE_TYPE(t), v);
    out(' ');
    dump_readonly_or_volatile(t, AFTER);
  }
  if (DECL_CONTEXT(t) && TREE_CODE_CLASS(TREE_CODE(DECL_CONTEXT(t))) == 't') {
    dump_type(DECL_CONTEXT(t), 0);
    out("::");
  }
  if (DECL_NAME(t))
    dump_decl(DECL_NAME(t), v);
  else
    out("{anon}");
  if (v > 0) dump_type_suffix(TREE_TYPE(t), v);
}

void dump_global_iord(tree t) {
  const char *name = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(t));
  out("(static ");
  if (name[9] == 'I')
    out("initializers");
  else if (name[9] == 'D')
    out("destructors");
  else
    my_friendly_abort(352);
  out(" for ");
  out(input_filename ? input_filename : "");
  out(')');
}

void dump_template_decl(tree t, int v) {
  out("template <");
  tree parms = DECL_ARGUMENTS(t);
  size_t before = scratch_text.size();
  if (parms && TREE_CODE(parms) == TREE_VEC) {
    for (int i = 0; i < TREE_VEC_LENGTH(parms); i++) {
      tree cell = TREE_VEC_ELT(parms, i);
      tree parm = TREE_VALUE(cell);
      tree def = TREE_PURPOSE(cell);
      if (TREE_CODE(parm) == TYPE_DECL) {
        out("class ");
        if (DECL_NAME(parm)) out(IDENTIFIER_POINTER(DECL_NAME(parm)));
      } else {
        dump_decl(parm, 1);
      }
      if (def) {
        out(" = ");
        dump_decl(def, 1);
      }
      out(", ");
    }
  }
  if (scratch_text.size() >= before + 2) scratch_text.resize(scratch_text.size() - 2);
  out("> ");
  if (!DECL_RESULT(t)) {
    out("class ");
    if (DECL_NAME(t)) out(IDENTIFIER_POINTER(DECL_NAME(t)));
  } else if (TREE_TYPE(t) &&
             (TREE_CODE(TREE_TYPE(t)) == FUNCTION_TYPE || TREE_CODE(TREE_TYPE(t)) == METHOD_TYPE)) {
    dump_function_decl(DECL_RESULT(t), v);
  } else {
    my_friendly_abort(353);
  }
}

// Appends the text of declaration T to the message text: a typedef (as
// "typedef" and its type when V is above 0) or the class it names, a
// variable, parameter or field, a vtable as "vtable for C", an identifier
// (a destructor's, a conversion or other operator's name), a function
// (global constructors and destructors by their file), a label, an
// enumerator, a template or a namespace.  Others are not supported.
void dump_decl(tree t, int v) {
  if (!t) return;
  switch (TREE_CODE(t)) {
    case ERROR_MARK:
      out(" /* decl error */ ");
      return;
    case TYPE_DECL: {
      tree type = TREE_TYPE(t);
      if (type &&
          ((IS_AGGR_TYPE_CODE(TREE_CODE(type)) && !TYPE_PTRMEMFUNC_P(type)) ||
           TREE_CODE(type) == ENUMERAL_TYPE) &&
          type == TYPE_MAIN_VARIANT(type) && TYPE_NAME(type) == t) {
        dump_type(type, v);
        return;
      }
      if (v > 0) out("typedef ");
      dump_simple_decl(t, v);
      return;
    }
    case VAR_DECL:
      if (DECL_NAME(t) && IDENTIFIER_LENGTH(DECL_NAME(t)) >= 4 &&
          std::strncmp(IDENTIFIER_POINTER(DECL_NAME(t)) + 1, "vt.", 3) == 0) {
        out("vtable for ");
        dump_type(DECL_CONTEXT(t), v);
        return;
      }
      dump_simple_decl(t, v);
      return;
    case PARM_DECL:
    case FIELD_DECL:
      dump_simple_decl(t, v);
      return;
    case ARRAY_REF:
      dump_decl(TREE_OPERAND(t, 0), v);
      out('[');
      dump_decl(TREE_OPERAND(t, 1), v);
      out(']');
      return;
    case ENUMERAL_TYPE:
    case RECORD_TYPE:
    case UNION_TYPE:
      dump_type(t, v);
      return;
    case IDENTIFIER_NODE: {
      if (destructor_name_p(t)) {
        tree f = ident_fndecl(t);
        if (f && DECL_LANG_SPECIFIC(f) && DECL_LANGUAGE(f) == LANG_CPLUSPLUS) {
          out('~');
          dump_decl(DECL_NAME(f), 0);
          return;
        }
      }
      if (IDENTIFIER_TYPENAME_P(t) || typename_operator_p(t)) {
        out("operator ");
        dump_type(TREE_TYPE(t), 0);
        return;
      }
      if (IDENTIFIER_OPNAME_P(t)) {
        out("operator ");
        out(operator_name_string(t));
        return;
      }
      out(IDENTIFIER_POINTER(t));
      return;
    }
    case FUNCTION_DECL:
      if (DECL_ASSEMBLER_NAME(t) &&
          std::strncmp(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(t)), "_GLOBAL_.", 9) == 0) {
        dump_global_iord(t);
        return;
      }
      dump_function_decl(t, v);
      return;
    case LABEL_DECL:
      if (DECL_NAME(t)) out(IDENTIFIER_POINTER(DECL_NAME(t)));
      return;
    case CONST_DECL:
      if (TREE_TYPE(t) && TREE_CODE(TREE_TYPE(t)) == ENUMERAL_TYPE)
        dump_simple_decl(t, v);
      else
        dump_expr(DECL_INITIAL(t), 0);
      return;
    default:
      if (TREE_CODE(t) == TYPE_EXPR) my_friendly_abort(69);
      if (TREE_CODE(t) == TEMPLATE_DECL) {
        dump_template_decl(t, v);
        return;
      }
      if (TREE_CODE(t) == NAMESPACE_DECL) {
        if (DECL_NAME(t)) out(IDENTIFIER_POINTER(DECL_NAME(t)));
        return;
      }
      not_supported("dump_decl", t);
  }
}

void dump_function_name(tree t) {
  tree name = DECL_NAME(t);
  if (DECL_LANG_SPECIFIC(t) && DECL_LANGUAGE(t) == LANG_CPLUSPLUS && DECL_ASSEMBLER_NAME(t) &&
      destructor_name_p(DECL_ASSEMBLER_NAME(t))) {
    out('~');
    dump_decl(name, 0);
  } else if (name && (IDENTIFIER_TYPENAME_P(name) || typename_operator_p(name))) {
    out("operator ");
    dump_type(TREE_TYPE(TREE_TYPE(t)), 0);
  } else if (name && IDENTIFIER_OPNAME_P(name)) {
    out("operator ");
    out(operator_name_string(name));
  } else {
    dump_decl(name, 0);
  }
}

// Appends the function declaration T to the message text: with VERBOSE above
// 0 "static" and its return type first, then its class qualifier, its name
// and its parameter types (without the object pointer, the in-charge
// argument of a constructor of a class with virtual bases, and a
// destructor's hidden argument), then the method's qualifiers.
void dump_function_decl(tree t, int verbose) {
  int v = verbose > 0 ? 1 : 0;
  tree fntype = TREE_TYPE(t);
  tree parmtypes = TYPE_ARG_TYPES(fntype);
  bool lang = DECL_LANG_SPECIFIC(t) != nullptr;
  bool is_ctor = lang && DECL_CONSTRUCTOR_P(t);
  bool is_dtor = DECL_ASSEMBLER_NAME(t) && destructor_name_p(DECL_ASSEMBLER_NAME(t));
  bool is_conversion = DECL_NAME(t) && (IDENTIFIER_TYPENAME_P(DECL_NAME(t)) || typename_operator_p(DECL_NAME(t)));
  tree cname = nullptr;
  if (lang && DECL_CLASS_CONTEXT(t))
    cname = DECL_CLASS_CONTEXT(t);
  else if (DECL_CONTEXT(t) && TREE_CODE_CLASS(TREE_CODE(DECL_CONTEXT(t))) == 't')
    cname = DECL_CONTEXT(t);
  else if (TREE_CODE(fntype) == METHOD_TYPE)
    cname = TREE_TYPE(TREE_VALUE(parmtypes));

  if (v) {
    if (lang && DECL_STATIC_FUNCTION_P(t)) out("static ");
    if (!is_conversion && !is_ctor && !is_dtor) {
      dump_type_prefix(TREE_TYPE(fntype), 1);
      out(' ');
    }
  }
  if (cname) {
    dump_type(cname, 0);
    out("::");
    if (TREE_CODE(fntype) == METHOD_TYPE && parmtypes) parmtypes = TREE_CHAIN(parmtypes);
    if (is_ctor && TYPE_USES_VIRTUAL_BASECLASSES(cname) && parmtypes) parmtypes = TREE_CHAIN(parmtypes);
  }
  if (is_dtor && lang && DECL_LANGUAGE(t) == LANG_CPLUSPLUS && parmtypes) parmtypes = TREE_CHAIN(parmtypes);
  dump_function_name(t);
  out('(');
  if (parmtypes)
    dump_type(parmtypes, v);
  else
    out("...");
  out(')');
  if (v && !is_conversion) dump_type_suffix(TREE_TYPE(fntype), 1);
  if (TREE_CODE(fntype) == METHOD_TYPE && TYPE_ARG_TYPES(fntype)) {
    dump_readonly_or_volatile(method_object_type(TREE_VALUE(TYPE_ARG_TYPES(fntype))), BEFORE);
  }
}

void dump_char(int c) {
  switch (c & 0xff) {
    case 7: out("\\a"); return;
    case 8: out("\\b"); return;
    case 9: out("\\t"); return;
    case 10: out("\\n"); return;
    case 11: out("\\v"); return;
    case 12: out("\\f"); return;
    case 13: out("\\r"); return;
    case '"': out("\\\""); return;
    case '\'': out("\\'"); return;
    case '\\': out("\\\\"); return;
    default:
      if ((c & 0xff) >= 32 && (c & 0xff) <= 126) {
        out(static_cast<char>(c));
      } else {
        char digit_buffer[8];
        std::snprintf(digit_buffer, sizeof digit_buffer, "\\%03o", c & 0xff);
        out(digit_buffer);
      }
  }
}

void dump_expr_list(tree l) {
  for (; l; l = TREE_CHAIN(l)) {
    dump_expr(TREE_VALUE(l), 0);
    if (TREE_CHAIN(l)) out(", ");
  }
}

void dump_binary_op(const char *text, tree t) {
  out('(');
  dump_expr(TREE_OPERAND(t, 0), 1);
  out(' ');
  out(text);
  out(' ');
  dump_expr(TREE_OPERAND(t, 1), 1);
  out(')');
}

void dump_unary_op(const char *text, tree t, int nop) {
  if (!nop) out('(');
  out(text);
  dump_expr(TREE_OPERAND(t, 0), 1);
  if (!nop) out(')');
}

bool this_parm_p(tree t) {
  return t && TREE_CODE(t) == PARM_DECL && DECL_NAME(t) && std::strcmp(IDENTIFIER_POINTER(DECL_NAME(t)), "this") == 0;
}

// Appends the integer constant T to the message text as its type writes it:
// an enumeration's enumerator name (else "(enum E)N"), true or false, a
// quoted character, a decimal number when it fits 32 bits, else a minus
// sign and the 64-bit magnitude in hexadecimal.
void dump_integer_cst(tree t) {
  tree type = TREE_TYPE(t);
  my_friendly_assert(type != nullptr, 81);
  if (TREE_CODE(type) == ENUMERAL_TYPE) {
    for (tree values = TYPE_VALUES(type); values; values = TREE_CHAIN(values))
      if (tree_int_cst_equal(TREE_VALUE(values), t)) {
        out(IDENTIFIER_POINTER(TREE_PURPOSE(values)));
        return;
      }
    char buffer[256];
    tree id = TYPE_NAME(type) && TREE_CODE(TYPE_NAME(type)) == TYPE_DECL ? DECL_NAME(TYPE_NAME(type)) : TYPE_NAME(type);
    std::snprintf(buffer, sizeof buffer, "(enum %s)%d", id ? IDENTIFIER_POINTER(id) : "",
                  static_cast<int>(TREE_INT_CST_LOW(t)));
    out(buffer);
    return;
  }
  if (TREE_CODE(type) == BOOLEAN_TYPE) {
    if (t == boolean_false_node || (TREE_INT_CST_LOW(t) == 0 && TREE_INT_CST_HIGH(t) == 0))
      out("false");
    else if (t == boolean_true_node || (TREE_INT_CST_LOW(t) == 1 && TREE_INT_CST_HIGH(t) == 0))
      out("true");
    else
      my_friendly_abort(366);
    return;
  }
  if (TYPE_MAIN_VARIANT(type) == char_type_node) {
    out('\'');
    dump_char(static_cast<int>(TREE_INT_CST_LOW(t)));
    out('\'');
    return;
  }
  unsigned low = TREE_INT_CST_LOW(t);
  int high = TREE_INT_CST_HIGH(t);
  char buffer[64];
  bool fits = (high == 0 && (low & 0x80000000u) == 0) || (high == -1 && (low & 0x80000000u) != 0);
  if (fits) {
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(low));
    out(buffer);
    return;
  }
  unsigned long long whole = (static_cast<unsigned long long>(static_cast<unsigned>(high)) << 32) | low;
  if (high < 0) {
    out('-');
    whole = 0ULL - whole;
  }
  std::snprintf(buffer, sizeof buffer, "%x%08x", static_cast<unsigned>(whole >> 32),
                static_cast<unsigned>(whole & 0xffffffffULL));
  out(buffer);
}

// A real constant: the bytes of its value in hexadecimal.
void dump_real_cst(tree t) {
  out("0x");
  real_value value = TREE_REAL_CST(t);
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&value);
  char digits[4];
  for (size_t i = 0; i < sizeof value; i++) {
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    out(digits);
  }
}

// A string constant in quotes, without its terminating null.
void dump_string_cst(tree t) {
  out('"');
  int length = TREE_STRING_LENGTH(t);
  const char *p = TREE_STRING_POINTER(t);
  for (int i = 0; i + 1 < length; i++) dump_char(static_cast<unsigned char>(p[i]));
  out('"');
}

// A constructor call building its object: the constructor and the
// arguments after the object's address.
void dump_constructor_call(tree t) {
  tree call = TREE_OPERAND(t, 0);
  my_friendly_assert(TREE_CODE(call) == CALL_EXPR, 237);
  dump_expr(TREE_OPERAND(call, 0), 0);
  out('(');
  tree args = TREE_OPERAND(call, 1);
  dump_expr_list(args ? TREE_CHAIN(args) : nullptr);
  out(')');
}

// A call: a member function's object comes first as `object.' or
// `pointer->' (nothing for `this'), then the function and its arguments.
void dump_call_expr(tree t) {
  tree fn = TREE_OPERAND(t, 0);
  tree args = TREE_OPERAND(t, 1);
  if (TREE_CODE(fn) == ADDR_EXPR) fn = TREE_OPERAND(fn, 0);
  if (TREE_TYPE(fn) && TREE_CODE(TREE_TYPE(fn)) == METHOD_TYPE && args) {
    tree object = TREE_VALUE(args);
    if (TREE_CODE(object) == ADDR_EXPR) {
      dump_expr(TREE_OPERAND(object, 0), 0);
      out('.');
    } else if (!this_parm_p(object)) {
      dump_expr(object, 0);
      out("->");
    }
    args = TREE_CHAIN(args);
  }
  dump_expr(fn, 0);
  out('(');
  dump_expr_list(args);
  out(')');
}

// A member reference: `object.member' or `pointer->member', the member
// alone through `this'.
void dump_component_ref(tree t) {
  tree object = TREE_OPERAND(t, 0);
  if (TREE_CODE(object) == INDIRECT_REF) {
    if (!this_parm_p(TREE_OPERAND(object, 0))) {
      dump_expr(TREE_OPERAND(object, 0), 0);
      out("->");
    }
  } else {
    dump_expr(object, 0);
    out('.');
  }
  dump_expr(TREE_OPERAND(t, 1), 1);
}

// A value that is no lvalue: a pointer to a function is shown
// dereferenced, anything else as its operand.
void dump_non_lvalue(tree t, int nop) {
  tree type = TREE_TYPE(t);
  while (type && TREE_CODE(type) == POINTER_TYPE) type = TREE_TYPE(type);
  if (TREE_TYPE(t) && TREE_CODE(TREE_TYPE(t)) == POINTER_TYPE && type && TREE_CODE(type) == FUNCTION_TYPE) {
    if (!nop) out('(');
    out('*');
    dump_expr(TREE_OPERAND(t, 0), 1);
    if (!nop) out(')');
  } else {
    dump_expr(TREE_OPERAND(t, 0), 0);
  }
}

// A saved value: one built by a constructor call is shown as `new T'
// and marked as a parameter initialiser, any other as its operand.
void dump_save_expr(tree t) {
  if (TREE_HAS_CONSTRUCTOR(t)) {
    out("new ");
    dump_type(TREE_TYPE(TREE_TYPE(t)), 0);
    TREE_LANG_FLAG_2(t) = 1;
  } else {
    dump_expr(TREE_OPERAND(t, 0), 0);
  }
}

// The expressions of C++'s own codes that have a form: a new-expression,
// the elements of an array new made outside a function and a reference to
// a member function without an object. False for any other code.
bool dump_language_expr(tree t) {
  if (TREE_CODE(t) == VEC_NW_EXPR) {
    out("new ");
    dump_type(TREE_TYPE(TREE_TYPE(t)), 0);
    out(" []");
    return true;
  }
  if (TREE_CODE(t) == NW_EXPR) {
    dump_type(TREE_TYPE(t), 0);
    out('(');
    tree args = TREE_OPERAND(t, 1);
    dump_expr_list(args ? TREE_CHAIN(args) : nullptr);
    out(')');
    return true;
  }
  if (TREE_CODE(t) == CP_OFFSET_REF) {
    tree object = TREE_OPERAND(t, 0);
    tree member = TREE_OPERAND(t, 1);
    if (TREE_CODE(object) == NOP_EXPR && TREE_OPERAND(object, 0) == error_mark_node &&
        TREE_CODE(member) == FUNCTION_DECL) {
      dump_expr(member, 0);
      return true;
    }
    sorry("%s", "operand of OFFSET_REF not understood");
    out("{error}");
    return true;
  }
  return false;
}

// Appends the text of expression T to the message text: declarations and
// constants, unary and binary operators by their source spellings, calls,
// member references, subscripts, conditionals, constructors and the
// front end's own codes (dump_language_expr); conversions print their
// operand.  NOP asks that an outer unary operator's parentheses be left
// out.  Anything else is reported as not supported and printed "{error}".
void dump_expr(tree t, int nop) {
  if (!t) return;
  switch (TREE_CODE(t)) {
    case VAR_DECL:
    case PARM_DECL:
    case FIELD_DECL:
    case CONST_DECL:
    case FUNCTION_DECL:
      dump_decl(t, -1);
      return;
    case INTEGER_CST:
      dump_integer_cst(t);
      return;
    case REAL_CST:
      dump_real_cst(t);
      return;
    case STRING_CST:
      dump_string_cst(t);
      return;
    case COMPOUND_EXPR:
      dump_binary_op(",", t);
      return;
    case MODIFY_EXPR:
    case PLUS_EXPR:
    case MINUS_EXPR:
    case MULT_EXPR:
    case TRUNC_DIV_EXPR:
    case TRUNC_MOD_EXPR:
    case MIN_EXPR:
    case MAX_EXPR:
    case ALSHIFT_EXPR:
    case ARSHIFT_EXPR:
    case BIT_IOR_EXPR:
    case BIT_XOR_EXPR:
    case BIT_AND_EXPR:
    case BIT_ANDTC_EXPR:
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
    case EQ_EXPR:
    case NE_EXPR:
      dump_binary_op(opname_tab[TREE_CODE(t)], t);
      return;
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case RDIV_EXPR:
    case EXACT_DIV_EXPR:
      dump_binary_op("/", t);
      return;
    case CEIL_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case ROUND_MOD_EXPR:
      dump_binary_op("%", t);
      return;
    case NEGATE_EXPR:
    case BIT_NOT_EXPR:
    case TRUTH_NOT_EXPR:
    case PREDECREMENT_EXPR:
    case PREINCREMENT_EXPR:
      dump_unary_op(opname_tab[TREE_CODE(t)], t, nop);
      return;
    case CONVERT_EXPR:
      dump_unary_op("+", t, nop);
      return;
    case ADDR_EXPR: {
      tree op = TREE_OPERAND(t, 0);
      if (TREE_CODE(op) == FUNCTION_DECL || TREE_CODE(op) == STRING_CST)
        dump_expr(op, 0);
      else
        dump_unary_op("&", t, nop);
      return;
    }
    case INDIRECT_REF:
      if (TREE_HAS_CONSTRUCTOR(t))
        dump_constructor_call(t);
      else if (TREE_TYPE(TREE_OPERAND(t, 0)) && TREE_CODE(TREE_TYPE(TREE_OPERAND(t, 0))) == REFERENCE_TYPE)
        dump_expr(TREE_OPERAND(t, 0), nop);
      else
        dump_unary_op("*", t, nop);
      return;
    case POSTDECREMENT_EXPR:
    case POSTINCREMENT_EXPR:
      out('(');
      dump_expr(TREE_OPERAND(t, 0), 0);
      out(opname_tab[TREE_CODE(t)]);
      out(')');
      return;
    case COND_EXPR:
      out('(');
      dump_expr(TREE_OPERAND(t, 0), 0);
      out(" ? ");
      dump_expr(TREE_OPERAND(t, 1), 0);
      out(" : ");
      dump_expr(TREE_OPERAND(t, 2), 0);
      out(')');
      return;
    case CALL_EXPR:
      dump_call_expr(t);
      return;
    case COMPONENT_REF:
      dump_component_ref(t);
      return;
    case ARRAY_REF:
      dump_expr(TREE_OPERAND(t, 0), 0);
      out('[');
      dump_expr(TREE_OPERAND(t, 1), 0);
      out(']');
      return;
    case CONSTRUCTOR:
      out('{');
      dump_expr_list(CONSTRUCTOR_ELTS(t));
      out('}');
      return;
    case TARGET_EXPR:
      if (TREE_OPERAND(t, 1)) dump_expr(TREE_OPERAND(t, 1), 0);
      return;
    case WITH_CLEANUP_EXPR:
      dump_expr(TREE_OPERAND(t, 0), 0);
      return;
    // Conversions, between integers and floating values too, show their
    // operand.
    case NOP_EXPR:
    case FLOAT_EXPR:
    case FIX_TRUNC_EXPR:
    case FIX_CEIL_EXPR:
    case FIX_FLOOR_EXPR:
    case FIX_ROUND_EXPR:
      dump_expr(TREE_OPERAND(t, 0), nop);
      return;
    case NON_LVALUE_EXPR:
      dump_non_lvalue(t, nop);
      return;
    case SAVE_EXPR:
      dump_save_expr(t);
      return;
    case TREE_LIST:
      if (TREE_VALUE(t) && TREE_CODE(TREE_VALUE(t)) == FUNCTION_DECL) {
        dump_decl(DECL_NAME(TREE_VALUE(t)), 0);
        return;
      }
      break;
    case ERROR_MARK:
      out("{error}");
      return;
    default:
      if (dump_language_expr(t)) return;
      break;
  }
  not_supported("dump_expr", t);
  out("{error}");
}

// The printers of the directive letters; each returns text valid until the
// next printer call.
const char *args_as_string(tree p, int v) {
  if (!p) return "...";
  return type_as_string(p, v);
}

const char *code_as_string(int code, int) { return tree_code_name[code]; }

const char *language_as_string(int language, int) {
  if (language == LANG_C) return "C";
  if (language == LANG_CPLUSPLUS) return "C++";
  my_friendly_abort(355);
}

const char *op_as_string(int code, int) {
  if (code == 0) return "{unknown}";
  small_text = "operator ";
  small_text += opname_tab[code] ? opname_tab[code] : "";
  return small_text.c_str();
}

const char *parm_as_string(int p, int) {
  if (p < 0) return "`this'";
  small_text = std::to_string(p + 1);
  return small_text.c_str();
}

const char *cv_as_string(tree p, int) {
  scratch_text.clear();
  dump_readonly_or_volatile(p, BEFORE);
  return scratch_text.c_str();
}

bool printer_letter(char c) { return std::strchr("ACDELOPTV", c) != nullptr && c != '\0'; }

const char *call_printer(char letter, tree t, int code, int v) {
  switch (letter) {
    case 'A': return args_as_string(t, v);
    case 'C': return code_as_string(code, v);
    case 'D': return decl_as_string(t, v);
    case 'E': return expr_as_string(t, v);
    case 'L': return language_as_string(code, v);
    case 'O': return op_as_string(code, v);
    case 'P': return parm_as_string(code, v);
    case 'T': return type_as_string(t, v);
    default: return cv_as_string(t, v);
  }
}

// Expands the directives of FORMAT with the arguments of AP into the text
// of one message. With AT set, *LOCATION becomes the tree the message is
// located at: the first argument, or the last one printed with the '+' flag.
std::string cp_expand(int at, const char *format, va_list ap, tree *location) {
  std::string message;
  *location = nullptr;
  int k = 0;
  bool first_argument = true;
  for (const char *p = format; *p;) {
    if (*p != '%') {
      message += *p++;
      continue;
    }
    const char *start = p++;
    if (*p == '%') {
      message += '%';
      p++;
      continue;
    }
    bool here = false, verbose = false;
    std::string prefix = "%";
    while (*p == ' ' || *p == '-' || *p == '+' || *p == '#') {
      if (*p == '+') here = true;
      if (*p == '#') verbose = true;
      if (*p != '+' && *p != '#') prefix += *p;
      p++;
    }
    int width = -1, precision = -1;
    bool star_width = false, star_precision = false;
    if (*p == '*') {
      star_width = true;
      p++;
    } else {
      while (*p >= '0' && *p <= '9') prefix += *p++;
    }
    if (*p == '.') {
      p++;
      if (*p == '*') {
        star_precision = true;
        p++;
      } else {
        prefix += '.';
        while (*p >= '0' && *p <= '9') prefix += *p++;
      }
    }
    bool is_long = false;
    if (*p == 'l') {
      is_long = true;
      p++;
    }
    char letter = *p;
    if (!letter) {
      message.append(start, p);
      break;
    }
    p++;
    if (star_width) {
      width = va_arg(ap, int);
      k++;
    }
    if (star_precision) {
      precision = va_arg(ap, int);
      k++;
    }
    if (star_width) prefix.insert(1, "*");
    if (star_precision) prefix += ".*";
    std::string piece;
    char buffer[512];
    auto format_with = [&](const std::string &letters, auto value) {
      std::string f = prefix + letters;
      if (star_width && star_precision)
        std::snprintf(buffer, sizeof buffer, f.c_str(), width, precision, value);
      else if (star_width)
        std::snprintf(buffer, sizeof buffer, f.c_str(), width, value);
      else if (star_precision)
        std::snprintf(buffer, sizeof buffer, f.c_str(), precision, value);
      else
        std::snprintf(buffer, sizeof buffer, f.c_str(), value);
      piece = buffer;
    };
    if (printer_letter(letter)) {
      if (k > 3) std::abort();
      tree t = nullptr;
      int code = 0;
      if (letter == 'C' || letter == 'L' || letter == 'O' || letter == 'P')
        code = va_arg(ap, int);
      else
        t = va_arg(ap, tree);
      if (first_argument && at) *location = t;
      if (here && at) *location = t;
      std::string text = call_printer(letter, t, code, verbose ? 1 : 0);
      std::string f = prefix + "s";
      if (star_width || star_precision || f != "%s") {
        format_with("s", text.c_str());
      } else {
        piece = text;
      }
    } else {
      switch (letter) {
        case 's': {
          const char *s = va_arg(ap, const char *);
          if (!star_width && !star_precision && prefix == "%")
            piece = s ? s : "(null)";
          else
            format_with("s", s ? s : "(null)");
          break;
        }
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
        case 'c':
          if (is_long)
            format_with(std::string("l") + letter, va_arg(ap, long));
          else
            format_with(std::string(1, letter), va_arg(ap, int));
          break;
        case 'p':
          format_with("p", va_arg(ap, void *));
          break;
        case 'e':
        case 'f':
        case 'g':
          format_with(std::string(1, letter), va_arg(ap, double));
          break;
        default:
          piece.assign(start, p);
          break;
      }
      if (first_argument && at) *location = nullptr;
    }
    first_argument = false;
    message += piece;
    k++;
  }
  // A located message whose format takes no argument still names its
  // location first.
  if (at && first_argument) *location = va_arg(ap, tree);
  return message;
}

enum report_kind { REPORT_ERROR, REPORT_WARNING, REPORT_PEDWARN, REPORT_COMPILER_ERROR };

// Reports one message of FORMAT and AP, at the declaration of its location
// argument when AT is set (and that argument is not null).
void cp_thing(report_kind kind, int at, const char *format, va_list ap) {
  tree location;
  std::string message = cp_expand(at, format, ap, &location);
  if (location) {
    const char *file = cp_file_of(location);
    int line = cp_line_of(location);
    switch (kind) {
      case REPORT_ERROR: error_with_file_and_line(file, line, "%s", message.c_str()); return;
      case REPORT_WARNING: warning_with_file_and_line(file, line, "%s", message.c_str()); return;
      case REPORT_PEDWARN: pedwarn_with_file_and_line(file, line, "%s", message.c_str()); return;
      case REPORT_COMPILER_ERROR: break;
    }
  }
  switch (kind) {
    case REPORT_ERROR: error("%s", message.c_str()); return;
    case REPORT_WARNING: warning("%s", message.c_str()); return;
    case REPORT_PEDWARN: pedwarn("%s", message.c_str()); return;
    case REPORT_COMPILER_ERROR: compiler_error("%s", message.c_str()); return;
  }
}

}  // namespace

const char *type_as_string(tree type, int verbose) {
  scratch_text.clear();
  dump_type(type, verbose);
  return scratch_text.c_str();
}

const char *decl_as_string(tree decl, int verbose) {
  scratch_text.clear();
  dump_decl(decl, verbose);
  return scratch_text.c_str();
}

const char *expr_as_string(tree expr, int) {
  scratch_text.clear();
  dump_expr(expr, 1);
  return scratch_text.c_str();
}

const char *fndecl_as_string(tree, tree fndecl, int verbose) { return decl_as_string(fndecl, verbose); }

const char *cp_file_of(tree t) {
  if (TREE_CODE(t) == PARM_DECL && DECL_CONTEXT(t)) return DECL_SOURCE_FILE(DECL_CONTEXT(t));
  if (TREE_CODE_CLASS(TREE_CODE(t)) == 't') {
    tree name = TYPE_NAME(t);
    return name && TREE_CODE(name) == TYPE_DECL ? DECL_SOURCE_FILE(name) : input_filename;
  }
  if (TREE_CODE_CLASS(TREE_CODE(t)) == 'd') return DECL_SOURCE_FILE(t);
  return input_filename;
}

int cp_line_of(tree t) {
  int line = 0;
  if (TREE_CODE(t) == TYPE_DECL && DECL_ARTIFICIAL(t) && TREE_TYPE(t)) t = TREE_TYPE(t);
  if (TREE_CODE_CLASS(TREE_CODE(t)) == 't') {
    if (IS_AGGR_TYPE(t) && TYPE_LANG_SPECIFIC(t)) {
      line = CLASSTYPE_SOURCE_LINE(t);
    } else {
      tree name = TYPE_NAME(t);
      if (name && TREE_CODE(name) == TYPE_DECL) line = DECL_SOURCE_LINE(name);
    }
  } else if (TREE_CODE_CLASS(TREE_CODE(t)) == 'd') {
    line = DECL_SOURCE_LINE(t);
  }
  return line ? line : lineno;
}

void init_error() { scratch_text.reserve(256); }

#define CP_REPORTER(NAME, KIND, AT)      \
  void NAME(const char *format, ...) {   \
    if (cp_silent) return;               \
    va_list ap;                          \
    va_start(ap, format);                \
    cp_thing(KIND, AT, format, ap);      \
    va_end(ap);                          \
  }
CP_REPORTER(cp_error, REPORT_ERROR, 0)
CP_REPORTER(cp_warning, REPORT_WARNING, 0)
CP_REPORTER(cp_pedwarn, REPORT_PEDWARN, 0)
CP_REPORTER(cp_compiler_error, REPORT_COMPILER_ERROR, 0)
CP_REPORTER(cp_error_at, REPORT_ERROR, 1)
CP_REPORTER(cp_warning_at, REPORT_WARNING, 1)
CP_REPORTER(cp_pedwarn_at, REPORT_PEDWARN, 1)
#undef CP_REPORTER

int cp_sprintf(char *buffer, size_t size, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  tree location;
  std::string text = cp_expand(0, format, ap, &location);
  va_end(ap);
  return std::snprintf(buffer, size, "%s", text.c_str());
}

}  // namespace compiler
