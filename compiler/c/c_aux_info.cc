// The prototype listing (-aux-info FILE): one line for every function
// declared, implicitly declared or defined, giving its full prototype as C
// text, where it was found and how it was declared, and for a definition
// the old-style parameter list too.
#include <cstdio>
#include <cstring>
#include <string>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/flags.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"

namespace compiler {

namespace {

// How a parameter list is written: types and names in parentheses, names
// only in parentheses, or one declaration per parameter each followed by
// "; ".
enum formals_style { ansi = 0, k_and_r_names = 1, k_and_r_decls = 2 };

// The base type reached by the most recent type composition.
std::string data_type;

std::string gen_type(std::string ret_val, tree t, formals_style style);
std::string gen_decl(tree decl, bool is_func_definition, formals_style style);

// Leading "volatile " and "const " words stay in front of the base type.
std::string affix_data_type(const std::string &type_or_decl) {
  size_t p = 0;
  for (;;) {
    if (type_or_decl.compare(p, 9, "volatile ") == 0) {
      p += 9;
    } else if (type_or_decl.compare(p, 6, "const ") == 0) {
      p += 6;
    } else {
      break;
    }
  }
  return type_or_decl.substr(0, p) + data_type + " " + type_or_decl.substr(p);
}

std::string gen_formal_list_for_type(tree fntype, formals_style style) {
  if (style != ansi) return "()";
  std::string formal_list;
  tree formal_type = TYPE_ARG_TYPES(fntype);
  while (formal_type && TREE_VALUE(formal_type) != void_type_node) {
    if (!formal_list.empty()) formal_list += ", ";
    std::string this_type = gen_type("", TREE_VALUE(formal_type), ansi);
    formal_list += this_type.empty() ? data_type : affix_data_type(this_type);
    formal_type = TREE_CHAIN(formal_type);
  }
  if (formal_list.empty())
    formal_list = TYPE_ARG_TYPES(fntype) ? "void" : "/* ??? */";
  else if (!formal_type)
    formal_list += ", ...";
  return " (" + formal_list + ")";
}

// A variadic prototype: a parameter-type list without the closing void.
bool deserves_ellipsis(tree fntype) {
  tree formal_type = TYPE_ARG_TYPES(fntype);
  while (formal_type && TREE_VALUE(formal_type) != void_type_node)
    formal_type = TREE_CHAIN(formal_type);
  return !formal_type && TYPE_ARG_TYPES(fntype);
}

std::string gen_formal_list_for_func_def(tree fndecl, formals_style style) {
  std::string formal_list;
  for (tree formal_decl = DECL_ARGUMENTS(fndecl); formal_decl;
       formal_decl = TREE_CHAIN(formal_decl)) {
    if (!formal_list.empty() && style != k_and_r_decls) formal_list += ", ";
    formal_list += gen_decl(formal_decl, false, style);
    if (style == k_and_r_decls) formal_list += "; ";
  }
  if (style == ansi) {
    if (!DECL_ARGUMENTS(fndecl)) formal_list += "void";
    if (deserves_ellipsis(TREE_TYPE(fndecl))) formal_list += ", ...";
  }
  if (style == ansi || style == k_and_r_names) formal_list = " (" + formal_list + ")";
  return formal_list;
}

// The name of a type declaration, or null when there is none.
const char *type_decl_name(tree type) {
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL && DECL_NAME(name))
    return IDENTIFIER_POINTER(DECL_NAME(name));
  return nullptr;
}

// The tag of a structure, union or enumeration, or null.
const char *tag_name(tree type) {
  tree name = TYPE_NAME(type);
  if (!name) return nullptr;
  if (TREE_CODE(name) == IDENTIFIER_NODE) return IDENTIFIER_POINTER(name);
  if (TREE_CODE(name) == TYPE_DECL && DECL_NAME(name)) return IDENTIFIER_POINTER(DECL_NAME(name));
  return nullptr;
}

// A base type that has no name of its own (a type made by a mode attribute,
// a complex type) is written as the standard type of its kind and size.
std::string unnamed_base_type(tree t) {
  switch (TREE_CODE(t)) {
    case INTEGER_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE: {
      tree named = type_for_size(TYPE_PRECISION(t), TREE_UNSIGNED(t));
      const char *name = named ? type_decl_name(named) : nullptr;
      return name ? name : TREE_UNSIGNED(t) ? "unsigned int" : "int";
    }
    case REAL_TYPE:
      return TYPE_PRECISION(t) <= TYPE_PRECISION(float_type_node)    ? "float"
             : TYPE_PRECISION(t) <= TYPE_PRECISION(double_type_node) ? "double"
                                                                      : "long double";
    case COMPLEX_TYPE:
      gen_type("", TREE_TYPE(t), ansi);
      return "__complex__ " + data_type;
    default:
      return "[ERROR]";
  }
}

// The declarator text RET_VAL wrapped in the type T as a C declaration
// writes it (pointer, array and function parts around it, qualifiers before
// it, parameter lists in STYLE); the base type's name is left in data_type
// (a structure with no tag is written out member by member).  Returns the
// new declarator text.
std::string gen_type(std::string ret_val, tree t, formals_style style) {
  if (const char *name = type_decl_name(t)) {
    data_type = name;
  } else {
    switch (TREE_CODE(t)) {
      case POINTER_TYPE:
        if (TREE_READONLY(t)) ret_val = "const " + ret_val;
        if (TREE_THIS_VOLATILE(t)) ret_val = "volatile " + ret_val;
        ret_val = "*" + ret_val;
        if (TREE_CODE(TREE_TYPE(t)) == ARRAY_TYPE || TREE_CODE(TREE_TYPE(t)) == FUNCTION_TYPE)
          ret_val = "(" + ret_val + ")";
        return gen_type(ret_val, TREE_TYPE(t), style);
      case ARRAY_TYPE:
        if (!TYPE_SIZE(t) || TREE_CODE(TYPE_SIZE(t)) != INTEGER_CST) {
          ret_val = gen_type(ret_val + "[]", TREE_TYPE(t), style);
        } else if (int_size_in_bytes(t) == 0) {
          ret_val = gen_type(ret_val + "[0]", TREE_TYPE(t), style);
        } else {
          int element = int_size_in_bytes(TREE_TYPE(t));
          int count = element > 0 ? int_size_in_bytes(t) / element : 0;
          ret_val = gen_type(ret_val + "[" + std::to_string(count) + "]", TREE_TYPE(t), style);
        }
        break;
      case FUNCTION_TYPE:
        ret_val = gen_type(ret_val + gen_formal_list_for_type(t, style), TREE_TYPE(t), style);
        break;
      case IDENTIFIER_NODE:
        data_type = IDENTIFIER_POINTER(t);
        break;
      case RECORD_TYPE:
      case UNION_TYPE: {
        // An untagged structure has no name to write: its members are
        // written out.
        std::string text;
        if (const char *tag = tag_name(t)) {
          text = tag;
        } else {
          for (tree field = TYPE_FIELDS(t); field; field = TREE_CHAIN(field))
            text += gen_decl(field, false, ansi) + "; ";
          text = "{ " + text + "}";
        }
        data_type = (TREE_CODE(t) == RECORD_TYPE ? "struct " : "union ") + text;
        break;
      }
      case ENUMERAL_TYPE: {
        std::string text;
        if (const char *tag = tag_name(t)) {
          text = tag;
        } else {
          for (tree value = TYPE_VALUES(t); value; value = TREE_CHAIN(value)) {
            text += IDENTIFIER_POINTER(TREE_PURPOSE(value));
            if (TREE_CHAIN(value)) text += ", ";
          }
          text = "{ " + text + " }";
        }
        data_type = "enum " + text;
        break;
      }
      case TYPE_DECL:
        data_type = decl_identifier_text(t);
        break;
      case VOID_TYPE:
        data_type = "void";
        break;
      case ERROR_MARK:
        data_type = "[ERROR]";
        break;
      default:
        data_type = unnamed_base_type(t);
        break;
    }
  }
  if (TREE_READONLY(t)) ret_val = "const " + ret_val;
  if (TREE_THIS_VOLATILE(t)) ret_val = "volatile " + ret_val;
  return ret_val;
}

std::string gen_decl(tree decl, bool is_func_definition, formals_style style) {
  std::string ret_val = decl_identifier_text(decl);
  if (style == k_and_r_names) return ret_val;

  // Qualifiers of the declared entity itself, not of its type.
  if (TREE_THIS_VOLATILE(decl)) ret_val = "volatile " + ret_val;
  if (TREE_READONLY(decl)) ret_val = "const " + ret_val;

  data_type.clear();
  if (TREE_CODE(decl) == FUNCTION_DECL && is_func_definition) {
    ret_val += gen_formal_list_for_func_def(decl, ansi);
    ret_val = gen_type(ret_val, TREE_TYPE(TREE_TYPE(decl)), style);
  } else {
    ret_val = gen_type(ret_val, TREE_TYPE(decl), style);
  }
  ret_val = affix_data_type(ret_val);

  if (DECL_REGISTER(decl)) ret_val = "register " + ret_val;
  if (TREE_PUBLIC(decl)) ret_val = "extern " + ret_val;
  if (TREE_CODE(decl) == FUNCTION_DECL && !TREE_PUBLIC(decl)) ret_val = "static " + ret_val;
  return ret_val;
}

}  // namespace

void gen_aux_info_record(tree fndecl, int is_definition, int is_implicit, int is_prototyped) {
  if (!flag_gen_aux_info || !aux_info_file) return;
  static int compiled_from_record = 0;
  if (!compiled_from_record++) std::fprintf(aux_info_file, "/* compiled from: . */\n");

  std::string text = gen_decl(fndecl, is_definition != 0, ansi);
  std::fprintf(aux_info_file, "/* %s:%d:%c%c */ %s;", DECL_SOURCE_FILE(fndecl),
               DECL_SOURCE_LINE(fndecl), is_implicit ? 'I' : is_prototyped ? 'N' : 'O',
               is_definition ? 'F' : 'C', text.c_str());
  if (is_definition) {
    std::string names = gen_formal_list_for_func_def(fndecl, k_and_r_names);
    std::string decls = gen_formal_list_for_func_def(fndecl, k_and_r_decls);
    std::fprintf(aux_info_file, " /*%s %s*/", names.c_str(), decls.c_str());
  }
  std::fprintf(aux_info_file, "\n");
}

}  // namespace compiler
