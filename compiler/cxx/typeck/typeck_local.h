// Small helpers shared by the expression builders (operators, casts,
// member references, assignment); not part of the front end's interface.
#pragma once

#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"

// The qualifiers of a type are the flags of its node.
#define TYPE_READONLY(NODE) TREE_READONLY(NODE)
#define TYPE_VOLATILE(NODE) TREE_THIS_VOLATILE(NODE)

namespace compiler::typeck_local {


// Whether a user-defined operator could apply to ARG: its type, through an
// offset type and a reference, is a class. The operator-call builder
// answers "none" for any other operand, so it is not asked.
inline bool class_operand_p(tree arg) {
  if (!arg || arg == error_mark_node || !TREE_TYPE(arg)) return false;
  tree t = TREE_TYPE(arg);
  if (TREE_CODE(t) == OFFSET_TYPE) t = TREE_TYPE(t);
  if (TREE_CODE(t) == REFERENCE_TYPE) t = TREE_TYPE(t);
  return plain_class_type_p(t);
}

// A no-op conversion that only hides an lvalue of the same type.
inline bool lvalue_hiding_nop_p(tree exp) {
  return TREE_CODE(exp) == NOP_EXPR && TREE_TYPE(exp) == TREE_TYPE(TREE_OPERAND(exp, 0)) &&
         lvalue_p(TREE_OPERAND(exp, 0));
}

// The field named NAME of the record type of DATUM, or null.
inline tree record_field(tree record, tree name) {
  for (tree f = TYPE_FIELDS(record); f; f = TREE_CHAIN(f))
    if (DECL_NAME(f) == name) return f;
  return nullptr;
}

// DATUM.NAME for the compiler-made records (pointers to member functions,
// virtual-table entries), whose fields are found by name without the
// inheritance search.
inline tree record_component(tree datum, tree name) {
  tree field = record_field(TREE_TYPE(datum), name);
  if (!field) return error_mark_node;
  tree ref = build(COMPONENT_REF, TREE_TYPE(field), datum, field);
  TREE_READONLY(ref) = TREE_READONLY(datum);
  TREE_THIS_VOLATILE(ref) = TREE_THIS_VOLATILE(datum);
  TREE_SIDE_EFFECTS(ref) = TREE_SIDE_EFFECTS(datum);
  return ref;
}

// The element of a pointer-to-member-function constructor CTOR (or of the
// union inside it) stored in the field named NAME, or null.
inline tree constructor_element(tree ctor, tree name) {
  for (tree e = CONSTRUCTOR_ELTS(ctor); e; e = TREE_CHAIN(e))
    if (TREE_PURPOSE(e) && DECL_NAME(TREE_PURPOSE(e)) == name) return TREE_VALUE(e);
  return nullptr;
}

// Arithmetic type codes: integer or real.
inline bool arithmetic_code_p(tree_code c) { return c == INTEGER_TYPE || c == REAL_TYPE; }

// Integral type codes: integer, enumeral or boolean.
inline bool integral_code_p(tree_code c) { return c == INTEGER_TYPE || c == ENUMERAL_TYPE || c == BOOLEAN_TYPE; }

// The function pointer and the second delta of a pointer-to-member-function
// value.
inline tree pmf_pfn(tree v) { return record_component(record_component(v, pfn_or_delta2_identifier), pfn_identifier); }
inline tree pmf_delta2(tree v) {
  return record_component(record_component(v, pfn_or_delta2_identifier), delta2_identifier);
}

}  // namespace compiler::typeck_local
