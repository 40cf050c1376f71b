// Filling a target with the value of a brace-enclosed constructor, element
// by element, after clearing the whole target when elements are missing.
#include "compiler/core/frontend.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"

namespace compiler {

// Builds a record, union or array constructor in target. The target is first set to zero or
// clobbered, then the listed elements are stored over it, so the clearing has to stay ahead of the
// element loops. A clobber writes nothing and only marks the old contents dead. Elements at a
// constant bit position go through store_field; a position known only at run time is first turned
// into an address, which needs a target in memory.
void store_constructor(tree exp, rtx target) {
  tree type = TREE_TYPE(exp);
  tree_code tcode = TREE_CODE(type);

  if (tcode == RECORD_TYPE || tcode == UNION_TYPE || tcode == QUAL_UNION_TYPE) {
    // Unions are tested first, so their single initialized member is never counted against the
    // field list, which would ask for a clear.
    if (tcode == UNION_TYPE || tcode == QUAL_UNION_TYPE)
      emit_insn(gen_rtx(CLOBBER, VOIDmode, target));
    else if (GET_CODE(target) == REG && TREE_STATIC(exp) && GET_MODE_SIZE(GET_MODE(target)) <= UNITS_PER_WORD)
      emit_move_insn(target, const0_rtx);
    else if (list_length(CONSTRUCTOR_ELTS(exp)) != list_length(TYPE_FIELDS(type)))
      clear_storage(target, expr_size(exp));
    else
      emit_insn(gen_rtx(CLOBBER, VOIDmode, target));

    for (tree elt = CONSTRUCTOR_ELTS(exp); elt != nullptr; elt = TREE_CHAIN(elt)) {
      tree field = TREE_PURPOSE(elt);
      // An element without a field is dropped, and its value is not expanded.
      if (field == nullptr) continue;
      int bitsize = static_cast<int>(TREE_INT_CST_LOW(DECL_SIZE(field)));
      machine_mode mode = decl_mode(field);
      // VOIDmode makes store_field go by bitsize and bitpos instead of a machine mode.
      if (DECL_BIT_FIELD(field)) mode = VOIDmode;

      tree pos = DECL_FIELD_BITPOS(field);
      tree offset = nullptr;
      int bitpos = 0;
      // The position is split into constant bits and a variable part. For n * 8 + 32, bitpos is 32
      // and offset is n * 8, which the division by 8 below turns into n bytes added to the
      // address.
      if (TREE_CODE(pos) == INTEGER_CST) {
        bitpos = static_cast<int>(TREE_INT_CST_LOW(pos));
      } else if (TREE_CODE(pos) == PLUS_EXPR && TREE_CODE(TREE_OPERAND(pos, 1)) == INTEGER_CST) {
        bitpos = static_cast<int>(TREE_INT_CST_LOW(TREE_OPERAND(pos, 1)));
        offset = TREE_OPERAND(pos, 0);
      } else {
        offset = pos;
      }

      // Starting again from target keeps one field's variable offset out of the next field's
      // address.
      rtx to_rtx = target;
      if (offset != nullptr) {
        // An offset that depends on the record itself is evaluated with exp standing for that
        // record.
        if (contains_placeholder_p(offset)) offset = build(WITH_RECORD_EXPR, sizetype, offset, exp);
        offset = size_binop(FLOOR_DIV_EXPR, offset, size_int(8));
        rtx offset_rtx = expand_expr(offset, nullptr, VOIDmode, 0);
        if (GET_CODE(target) != MEM) expand_internal_error("a constructor field at a variable offset outside memory:", target);
        to_rtx = change_address(target, VOIDmode,
                                gen_rtx(PLUS, ptr_mode, XEXP(target, 0), force_reg(ptr_mode, offset_rtx)));
      }
      store_field(to_rtx, bitsize, bitpos, mode, TREE_VALUE(elt), VOIDmode, 0, TYPE_ALIGN(type) / 8,
                  int_size_in_bytes(type));
    }
    return;
  }

  if (tcode == ARRAY_TYPE) {
    tree domain = TYPE_DOMAIN(type);
    // An array without constant bounds counts as exactly as long as its
    // element list.
    int minelt = 0;
    int maxelt = list_length(CONSTRUCTOR_ELTS(exp)) - 1;
    if (domain != nullptr && TYPE_MIN_VALUE(domain) != nullptr && TREE_CODE(TYPE_MIN_VALUE(domain)) == INTEGER_CST &&
        TYPE_MAX_VALUE(domain) != nullptr && TREE_CODE(TYPE_MAX_VALUE(domain)) == INTEGER_CST) {
      minelt = static_cast<int>(TREE_INT_CST_LOW(TYPE_MIN_VALUE(domain)));
      maxelt = static_cast<int>(TREE_INT_CST_LOW(TYPE_MAX_VALUE(domain)));
    }
    tree elttype = TREE_TYPE(type);

    // For bounds 0 to 4 and two elements, 2 < 5 asks for a clear. The long long arithmetic keeps
    // the count from overflowing int when the bounds are far apart.
    if (list_length(CONSTRUCTOR_ELTS(exp)) < static_cast<long long>(maxelt) - minelt + 1 ||
        (GET_CODE(target) == REG && TREE_STATIC(exp)))
      clear_storage(target, expr_size(exp));
    else
      emit_insn(gen_rtx(CLOBBER, VOIDmode, target));

    // Counts list places, and positions only those elements that carry no index.
    int i = 0;
    for (tree elt = CONSTRUCTOR_ELTS(exp); elt != nullptr; elt = TREE_CHAIN(elt), i++) {
      machine_mode mode = tree_mode(elttype);
      int bitsize = GET_MODE_BITSIZE(mode);
      tree index = TREE_PURPOSE(elt);

      if ((index != nullptr && TREE_CODE(index) != INTEGER_CST) || TREE_CODE(TYPE_SIZE(elttype)) != INTEGER_CST) {
        tree position = size_binop(MULT_EXPR, index != nullptr ? index : size_int(static_cast<unsigned>(i)),
                                   size_binop(EXACT_DIV_EXPR, TYPE_SIZE(elttype), size_int(8)));
        rtx pos_rtx = expand_expr(position, nullptr, VOIDmode, 0);
        rtx address = gen_rtx(PLUS, SImode, XEXP(target, 0), pos_rtx);
        rtx xtarget = change_address(target, mode, address);
        store_expr(TREE_VALUE(elt), xtarget, 0);
      } else {
        int bitpos;
        // With a lower bound of 1 and 32-bit elements, index 3 lands at bit (3 - 1) * 32 = 64.
        if (index != nullptr)
          bitpos = static_cast<int>((TREE_INT_CST_LOW(index) - static_cast<unsigned>(minelt)) *
                                    TREE_INT_CST_LOW(TYPE_SIZE(elttype)));
        else
          bitpos = static_cast<int>(static_cast<unsigned>(i) * TREE_INT_CST_LOW(TYPE_SIZE(elttype)));
        store_field(target, bitsize, bitpos, mode, TREE_VALUE(elt), VOIDmode, 0, TYPE_ALIGN(type) / 8,
                    int_size_in_bytes(type));
      }
    }
    return;
  }

  // Records, unions and arrays have returned by now.
  expand_internal_error("a constructor of a type without a case:", target);
}

}  // namespace compiler
