// Initialisers both front ends digest the same way: completing an array
// type from its initial value and telling whether a value can be emitted
// as static data.
#include "compiler/c/common/c_common.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"

namespace compiler {

namespace {
// Bits in a target pointer.
}  // namespace

// Gives an array type its bound from an initialiser, and decides whether an expression can be
// emitted as static data. complete_array_type returns 0 when a string or constructor set the bound
// or the initialiser was already in error, 1 for another kind of initialiser and 2 when there is
// none. initializer_constant_valid_p works recursively and returns null for no, null_pointer_node
// for an absolute constant, or else the object whose address the value is relative to.
int complete_array_type(tree type, tree initial_value, int do_default) {
  tree maxindex = nullptr;
  int value = 0;
  // The domain and its bounds must live as long as the array type itself:
  // the current obstack may be the momentary one of the initialiser.
  push_obstacks(TYPE_OBSTACK(type), TYPE_OBSTACK(type));
  if (initial_value) {
    if (TREE_CODE(initial_value) == STRING_CST) {
      int eltsize = int_size_in_bytes(TREE_TYPE(TREE_TYPE(initial_value)));
      // The length counts the closing NUL: "abc" is 4 bytes of size 1, so the last index is 3.
      maxindex = build_int_2_wide(TREE_STRING_LENGTH(initial_value) / eltsize - 1, 0);
    } else if (TREE_CODE(initial_value) == CONSTRUCTOR) {
      tree elts = TREE_OPERAND(initial_value, 1);
      // Starting one below zero leaves -1 for an empty list. An indexed element sets the position,
      // any other advances it by one: {1, [5] = 2, 3} goes -1, 0, 5, 6.
      maxindex = size_binop(MINUS_EXPR, integer_zero_node, size_one_node);
      for (; elts; elts = TREE_CHAIN(elts)) {
        if (TREE_PURPOSE(elts))
          maxindex = TREE_PURPOSE(elts);
        else
          maxindex = size_binop(PLUS_EXPR, maxindex, size_one_node);
      }
      // This may be the constructor's own index node, and a type may be stored in it below, so a
      // copy is used.
      maxindex = copy_node(maxindex);
    } else {
      if (initial_value != error_mark_node) value = 1;
      maxindex = build_int_2_wide(0, 0);
    }
  }
  if (!maxindex) {
    if (do_default) maxindex = build_int_2_wide(0, 0);
    value = 2;
  }
  if (maxindex) {
    TYPE_DOMAIN(type) = build_index_type(maxindex);
    if (!TREE_TYPE(maxindex)) TREE_TYPE(maxindex) = TYPE_DOMAIN(type);
  }
  layout_type(type);
  pop_obstacks();
  return value;
}

tree initializer_constant_valid_p(tree value, tree endtype) {
  switch (TREE_CODE(value)) {
    case CONSTRUCTOR:
      if ((TREE_CODE(TREE_TYPE(value)) == UNION_TYPE ||
           TREE_CODE(TREE_TYPE(value)) == RECORD_TYPE) &&
          TREE_CONSTANT(value) && CONSTRUCTOR_ELTS(value))
        return initializer_constant_valid_p(TREE_VALUE(CONSTRUCTOR_ELTS(value)), endtype);
      return TREE_STATIC(value) ? null_pointer_node : nullptr;
    case INTEGER_CST:
    case REAL_CST:
    case STRING_CST:
    case COMPLEX_CST:
      return null_pointer_node;
    case ADDR_EXPR:
      return TREE_OPERAND(value, 0);
    case NON_LVALUE_EXPR:
      return initializer_constant_valid_p(TREE_OPERAND(value, 0), endtype);
    case CONVERT_EXPR:
    case NOP_EXPR: {
      tree type = TREE_TYPE(value);
      tree inner = TREE_OPERAND(value, 0);
      tree itype = TREE_TYPE(inner);
      tree_code to = TREE_CODE(type), from = TREE_CODE(itype);
      if ((to == POINTER_TYPE && from == POINTER_TYPE) || (to == REAL_TYPE && from == REAL_TYPE))
        return initializer_constant_valid_p(inner, endtype);
      if (to == INTEGER_TYPE && from == INTEGER_TYPE) {
        if (TYPE_PRECISION(type) == TYPE_PRECISION(itype))
          return initializer_constant_valid_p(inner, endtype);
        // A change of width cannot be applied to an address the linker fills in, so only absolute
        // constants pass.
        return initializer_constant_valid_p(inner, endtype) == null_pointer_node
                   ? null_pointer_node
                   : nullptr;
      }
      if (to == INTEGER_TYPE && from == POINTER_TYPE &&
          TYPE_PRECISION(type) >= TYPE_PRECISION(itype))
        return initializer_constant_valid_p(inner, endtype);
      if (to == POINTER_TYPE && from == INTEGER_TYPE &&
          TYPE_PRECISION(type) <= TYPE_PRECISION(itype))
        return initializer_constant_valid_p(inner, endtype);
      if (to == UNION_TYPE) return initializer_constant_valid_p(inner, endtype);
      return nullptr;
    }
    case PLUS_EXPR: {
      if (TREE_CODE(endtype) == INTEGER_TYPE && TYPE_PRECISION(endtype) < POINTER_SIZE)
        return nullptr;
      // At most one operand may be relative to an object: &x + 4 yields x, while &x + &y has no
      // single base and yields null.
      tree a0 = initializer_constant_valid_p(TREE_OPERAND(value, 0), endtype);
      tree a1 = initializer_constant_valid_p(TREE_OPERAND(value, 1), endtype);
      if (a0 == null_pointer_node) return a1;
      if (a1 == null_pointer_node) return a0;
      return nullptr;
    }
    case MINUS_EXPR: {
      if (TREE_CODE(endtype) == INTEGER_TYPE && TYPE_PRECISION(endtype) < POINTER_SIZE)
        return nullptr;
      tree a0 = initializer_constant_valid_p(TREE_OPERAND(value, 0), endtype);
      tree a1 = initializer_constant_valid_p(TREE_OPERAND(value, 1), endtype);
      if (a1 == null_pointer_node) return a0;
      // Two addresses in the same object cancel to an absolute constant. The test of a0 keeps two
      // invalid operands, both null, from passing as equal.
      if (a0 && a0 == a1) return null_pointer_node;
      return nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace compiler
