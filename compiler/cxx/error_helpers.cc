// The messages the C++ front end shares for writes to read-only objects,
// abstract and signature classes used as object types, incomplete types
// and classes that are not bases of one another.
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

void readonly_error(tree arg, const char *string, int soft) {
  void (*report)(const char *, ...) = soft ? pedwarn : error;
  if (TREE_CODE(arg) == COMPONENT_REF) {
    if (TREE_READONLY(TREE_OPERAND(arg, 0)) || TREE_READONLY(TREE_TYPE(TREE_OPERAND(arg, 0))))
      report("%s of member `%s' in read-only structure", string, lang_printable_name(TREE_OPERAND(arg, 1)));
    else
      report("%s of read-only member `%s'", string, lang_printable_name(TREE_OPERAND(arg, 1)));
  } else if (TREE_CODE(arg) == VAR_DECL) {
    if (DECL_LANG_SPECIFIC(arg) && DECL_IN_AGGR_P(arg) && !TREE_STATIC(arg))
      report("%s of constant field `%s'", string, lang_printable_name(arg));
    else
      report("%s of read-only variable `%s'", string, lang_printable_name(arg));
  } else if (TREE_CODE(arg) == PARM_DECL) {
    report("%s of read-only parameter `%s'", string, lang_printable_name(arg));
  } else if (TREE_CODE(arg) == INDIRECT_REF && TREE_CODE(TREE_TYPE(TREE_OPERAND(arg, 0))) == REFERENCE_TYPE &&
             (TREE_CODE(TREE_OPERAND(arg, 0)) == VAR_DECL || TREE_CODE(TREE_OPERAND(arg, 0)) == PARM_DECL)) {
    report("%s of read-only reference `%s'", string, lang_printable_name(TREE_OPERAND(arg, 0)));
  } else if (TREE_CODE(arg) == RESULT_DECL) {
    report("%s of read-only named return value `%s'", string, lang_printable_name(arg));
  } else {
    report("%s of read-only location", string);
  }
}

namespace {

// The first line of a report about an object of TYPE that cannot exist;
// false when nothing is to be said (a named return value).
bool report_object_type(tree decl, tree type, const char *kind) {
  std::string of = std::string(kind);
  if (!decl) {
    cp_error(("cannot allocate an object of " + of + "type `%T'").c_str(), type);
    return true;
  }
  switch (TREE_CODE(decl)) {
    case RESULT_DECL:
      return false;
    case VAR_DECL:
      cp_error(("cannot declare variable `%D' to be of " + of + "type `%T'").c_str(), decl, type);
      return true;
    case PARM_DECL:
      cp_error(("cannot declare parameter `%D' to be of " + of + "type `%T'").c_str(), decl, type);
      return true;
    case FIELD_DECL:
      cp_error(("cannot declare field `%D' to be of " + of + "type `%T'").c_str(), decl, type);
      return true;
    case FUNCTION_DECL:
      if (TREE_CODE(TREE_TYPE(decl)) == METHOD_TYPE)
        cp_error("invalid return type for method `%#D'", decl);
      else
        cp_error("invalid return type for function `%#D'", decl);
      return true;
    default:
      return true;
  }
}

}  // namespace

void abstract_virtuals_error(tree decl, tree type) {
  if (!report_object_type(decl, type, "")) return;
  tree u = CLASSTYPE_ABSTRACT_VIRTUALS(type);
  if (u && TREE_PURPOSE(u) == error_mark_node) {
    cp_error("  since type `%T' has abstract virtual functions", type);
    return;
  }
  error("%s", "  since the following virtual functions are abstract:");
  for (tree t = u; t; t = TREE_CHAIN(t)) cp_error("\t%#D", TREE_VALUE(t));
  if (u) TREE_PURPOSE(u) = error_mark_node;
}

void signature_error(tree decl, tree type) { report_object_type(decl, type, "signature "); }

void error_with_aggr_type(tree type, const char *msg, const char *arg) {
  tree t = TREE_CODE(type) == TREE_VEC ? BINFO_TYPE(type) : type;
  tree name = TYPE_NAME(t);
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  error(msg, name ? IDENTIFIER_POINTER(name) : "", arg);
}

void incomplete_type_error(tree value, tree type) {
  if (TREE_CODE(type) == ERROR_MARK) return;
  if (value && (TREE_CODE(value) == VAR_DECL || TREE_CODE(value) == PARM_DECL)) {
    error("`%s' has an incomplete type", IDENTIFIER_POINTER(DECL_NAME(value)));
    return;
  }
  for (;;) {
    switch (TREE_CODE(type)) {
      case VOID_TYPE:
        error("%s", "invalid use of void expression");
        return;
      case RECORD_TYPE:
        error_with_aggr_type(type, "invalid use of undefined type `struct %s'", nullptr);
        return;
      case UNION_TYPE:
        error_with_aggr_type(type, "invalid use of undefined type `union %s'", nullptr);
        return;
      case ENUMERAL_TYPE:
        error_with_aggr_type(type, "invalid use of undefined type `enum %s'", nullptr);
        return;
      case OFFSET_TYPE:
        error("%s", "invalid use of member type (did you forget the `&' ?)");
        return;
      case ARRAY_TYPE:
        if (TYPE_DOMAIN(type)) {
          type = TREE_TYPE(type);
          continue;
        }
        error("%s", "invalid use of array with unspecified bounds");
        return;
      default:
        my_friendly_abort(108);
    }
  }
}

tree error_not_base_type(tree basetype, tree type) {
  if (TREE_CODE(basetype) == FUNCTION_DECL) basetype = DECL_CLASS_CONTEXT(basetype);
  cp_error("type `%T' is not a base type for type `%T'", basetype, type);
  return error_mark_node;
}

tree binfo_or_else(tree parent_or_type, tree type) {
  if (TYPE_MAIN_VARIANT(parent_or_type) == TYPE_MAIN_VARIANT(type)) return TYPE_BINFO(parent_or_type);
  tree binfo = get_binfo(parent_or_type, TYPE_MAIN_VARIANT(type), 0);
  if (binfo == error_mark_node) return nullptr;
  if (binfo) return binfo;
  error_not_base_type(parent_or_type, type);
  return nullptr;
}

}  // namespace compiler
