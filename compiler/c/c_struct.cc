// Tagged types: references to tags, structure and union definitions with
// their bit-field checks and sorted member vectors, and enumerations.
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/driver/toplev.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {

tree enum_next_value;
int enum_overflow;

}  // namespace

tree xref_tag(tree_code code, tree name) {
  if (tree ref = lookup_tag(code, name, current_binding_level, 0)) return ref;

  push_obstacks_nochange();
  if (current_binding_level == global_binding_level && allocation_temporary_p())
    end_temporary_allocation();
  tree ref = make_node(code);
  if (code == ENUMERAL_TYPE) {
    if (pedantic) pedwarn("ANSI C forbids forward references to `enum' types");
    TYPE_MODE(ref) = TYPE_MODE(unsigned_type_node);
    TYPE_ALIGN(ref) = TYPE_ALIGN(unsigned_type_node);
    TREE_UNSIGNED(ref) = 1;
    TYPE_PRECISION(ref) = TYPE_PRECISION(unsigned_type_node);
    TYPE_MIN_VALUE(ref) = TYPE_MIN_VALUE(unsigned_type_node);
    TYPE_MAX_VALUE(ref) = TYPE_MAX_VALUE(unsigned_type_node);
  }
  pushtag(name, ref);
  pop_obstacks();
  return ref;
}

tree start_struct(tree_code code, tree name) {
  push_obstacks_nochange();
  if (current_binding_level == global_binding_level) end_temporary_allocation();

  tree ref = name ? lookup_tag(code, name, current_binding_level, 1) : nullptr;
  if (ref && TREE_CODE(ref) == code) {
    if (TYPE_FIELDS(ref))
      error(code == UNION_TYPE ? "redefinition of `union %s'" : "redefinition of `struct %s'",
            IDENTIFIER_POINTER(name));
    return ref;
  }
  ref = make_node(code);
  pushtag(name, ref);
  return ref;
}

tree grokfield(const char *, int, tree declarator, tree declspecs, tree width) {
  push_obstacks_nochange();
  tree value = grokdeclarator(declarator, declspecs, width ? BITFIELD : FIELD, 0);
  finish_decl(value, nullptr, nullptr);
  DECL_INITIAL(value) = width;
  return value;
}

int field_decl_cmp(const void *xp, const void *yp) {
  tree x = *static_cast<const tree *>(xp);
  tree y = *static_cast<const tree *>(yp);
  if (DECL_NAME(x) == DECL_NAME(y)) return 0;
  if (!DECL_NAME(x)) return -1;
  if (!DECL_NAME(y)) return 1;
  return reinterpret_cast<uintptr_t>(DECL_NAME(x)) < reinterpret_cast<uintptr_t>(DECL_NAME(y))
             ? -1
             : 1;
}

void layout_array_type(tree t) {
  if (TREE_CODE(TREE_TYPE(t)) == ARRAY_TYPE) layout_array_type(TREE_TYPE(t));
  layout_type(t);
}

namespace {

// A member's place in its structure: its context, packing, what it tells
// the structure (read-only or volatile members, variable size), and a
// structure nested in itself.
void enter_member(tree t, tree x) {
  DECL_CONTEXT(x) = t;
  DECL_PACKED(x) |= TYPE_PACKED(t);
  DECL_FIELD_SIZE(x) = 0;

  tree field_type = TREE_TYPE(x);
  if (TREE_READONLY(x)) C_TYPE_FIELDS_READONLY(t) = 1;
  else if (field_type != error_mark_node) {
    tree inner = strip_array_types(field_type);
    if ((TREE_CODE(inner) == RECORD_TYPE || TREE_CODE(inner) == UNION_TYPE) &&
        C_TYPE_FIELDS_READONLY(inner))
      C_TYPE_FIELDS_READONLY(t) = 1;
  }
  if (TREE_THIS_VOLATILE(x)) C_TYPE_FIELDS_VOLATILE(t) = 1;
  if (C_DECL_VARIABLE_SIZE(x)) C_TYPE_VARIABLE_SIZE(t) = 1;
  if (field_type == t && TYPE_NAME(t) && TREE_CODE(TYPE_NAME(t)) == IDENTIFIER_NODE)
    error("nested redefinition of `%s'", IDENTIFIER_POINTER(TYPE_NAME(t)));
}

// A bit-field's width: a constant no wider than its integral type, or null
// (with a message) when the field cannot be one.
tree bit_field_width(tree x) {
  tree field_type = TREE_TYPE(x);
  tree width = DECL_INITIAL(x);
  if (width) {
    while ((TREE_CODE(width) == NOP_EXPR || TREE_CODE(width) == CONVERT_EXPR ||
            TREE_CODE(width) == NON_LVALUE_EXPR) &&
           TYPE_MODE(TREE_TYPE(width)) == TYPE_MODE(TREE_TYPE(TREE_OPERAND(width, 0))))
      width = TREE_OPERAND(width, 0);
    DECL_INITIAL(x) = width;
    if (TREE_CODE(width) != INTEGER_CST) {
      error_with_decl(x, "bit-field `%s' width not an integer constant");
      DECL_INITIAL(x) = width = nullptr;
    } else {
      constant_expression_warning(width);
    }
  }
  if (width && TREE_CODE(field_type) != INTEGER_TYPE && TREE_CODE(field_type) != ENUMERAL_TYPE) {
    error_with_decl(x, "bit-field `%s' has invalid type");
    width = nullptr;
  }
  if (width && pedantic && TYPE_MAIN_VARIANT(field_type) != integer_type_node &&
      TYPE_MAIN_VARIANT(field_type) != unsigned_type_node &&
      !(TREE_CODE(field_type) == ENUMERAL_TYPE &&
        TYPE_PRECISION(field_type) == TYPE_PRECISION(integer_type_node)))
    pedwarn_with_decl(x, "bit-field `%s' type invalid in ANSI C");
  if (width) {
    if (tree_int_cst_lt(width, integer_zero_node)) {
      error_with_decl(x, "negative width in bit-field `%s'");
      width = nullptr;
    } else if (TREE_INT_CST_HIGH(width) != 0 ||
               TREE_INT_CST_LOW(width) > TYPE_PRECISION(field_type)) {
      pedwarn_with_decl(x, "width of `%s' exceeds its type");
      width = nullptr;
    } else if (integer_zerop(width) && DECL_NAME(x)) {
      error_with_decl(x, "zero width for bit-field `%s'");
      width = nullptr;
    }
  }
  return width;
}

// The size and alignment of a bit-field, or the alignment of another
// member.
void place_member(tree x, tree width) {
  tree field_type = TREE_TYPE(x);
  if (width) {
    int w = TREE_INT_CST_LOW(width);
    DECL_FIELD_SIZE(x) = w;
    DECL_BIT_FIELD(x) = 1;
    if (w == 0) {
      if (DECL_ALIGN(x) < 32) DECL_ALIGN(x) = 32;
      if (DECL_ALIGN(x) < static_cast<int>(TYPE_ALIGN(field_type))) DECL_ALIGN(x) = TYPE_ALIGN(field_type);
    }
  } else if (field_type != error_mark_node) {
    unsigned min_align = DECL_PACKED(x) ? 8 : TYPE_ALIGN(field_type);
    if (DECL_ALIGN(x) < static_cast<int>(min_align)) DECL_ALIGN(x) = min_align;
  }
  DECL_INITIAL(x) = nullptr;
}

// Duplicate members: the later ones are dropped. The names of the members
// kept so far are in a set, so a long member list is not walked once for
// every member.
void drop_duplicate_members(tree fieldlist) {
  std::unordered_set<tree> kept_names;
  if (fieldlist && DECL_NAME(fieldlist)) kept_names.insert(DECL_NAME(fieldlist));
  for (tree x = fieldlist; x && TREE_CHAIN(x);) {
    tree next = TREE_CHAIN(x);
    bool duplicate = DECL_NAME(next) && !kept_names.insert(DECL_NAME(next)).second;
    if (duplicate) {
      error_with_decl(next, "duplicate member `%s'");
      TREE_CHAIN(x) = TREE_CHAIN(next);
    } else {
      x = next;
    }
  }
}

// A structure with many members gets them sorted by name for lookup.
void sort_members_for_lookup(tree t, tree fieldlist) {
  int count = list_length(fieldlist);
  if (count >= 16) {
    int bytes = sizeof(lang_type) + (count - 1) * sizeof(tree);
    lang_type *space = reinterpret_cast<lang_type *>(allocation_temporary_p() ? savealloc(bytes)
                                                                                : oballoc(bytes));
    space->len = count;
    int i = 0;
    for (tree x = fieldlist; x; x = TREE_CHAIN(x)) space->elts[i++] = x;
    std::qsort(space->elts, count, sizeof(tree), field_decl_cmp);
    TYPE_LANG_SPECIFIC(t) = space;
  }
}

// The type's variants share its members and alignment.
void share_with_variants(tree t) {
  for (tree x = TYPE_MAIN_VARIANT(t); x; x = TYPE_NEXT_VARIANT(x)) {
    TYPE_FIELDS(x) = TYPE_FIELDS(t);
    TYPE_LANG_SPECIFIC(x) = TYPE_LANG_SPECIFIC(t);
    TYPE_ALIGN(x) = TYPE_ALIGN(t);
  }
}

// Narrow bit-fields are of type int or unsigned int in expressions. The
// field size still holds the width of a bit-field that layout turned into
// an ordinary byte or halfword member, which promotes all the same.
void promote_bit_field_types(tree fieldlist) {
  for (tree x = fieldlist; x; x = TREE_CHAIN(x)) {
    if (!declared_bit_field_p(x)) continue;
    tree type = TREE_TYPE(x);
    tree main = TYPE_MAIN_VARIANT(type);
    int width = DECL_FIELD_SIZE(x);
    if (main == char_type_node || main == signed_char_type_node || main == unsigned_char_type_node ||
        main == short_integer_type_node || main == short_unsigned_type_node ||
        width < static_cast<int>(TYPE_PRECISION(integer_type_node))) {
      if (TREE_UNSIGNED(type) &&
          (flag_traditional || (TYPE_PRECISION(type) == TYPE_PRECISION(integer_type_node) &&
                                width == static_cast<int>(TYPE_PRECISION(type)))))
        TREE_TYPE(x) = unsigned_type_node;
      else
        TREE_TYPE(x) = integer_type_node;
    }
  }
}

// A transparent union must have the mode of its first member.
void check_transparent_union(tree t, tree fieldlist) {
  if (TREE_CODE(t) == UNION_TYPE && TYPE_TRANSPARENT_UNION(t) &&
      (!fieldlist || TYPE_MODE(t) != DECL_MODE(fieldlist))) {
    TYPE_TRANSPARENT_UNION(t) = 0;
    tree name = TYPE_NAME(t);
    if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
    warning("cannot make `%s' a transparent union", name ? IDENTIFIER_POINTER(name) : "(anonymous)");
  }
}

// Declarations made while the type was incomplete are completed now.
void complete_pending_declarations(tree t, int toplevel) {
  if (current_binding_level->n_incomplete != 0) {
    for (tree decl = current_binding_level->names; decl; decl = TREE_CHAIN(decl)) {
      if (TREE_TYPE(decl) == t && TREE_CODE(decl) != TYPE_DECL) {
        layout_decl(decl, 0);
        rest_of_decl_compilation(decl, nullptr, toplevel, 0);
        if (!toplevel) expand_decl(decl);
        --current_binding_level->n_incomplete;
      } else if (!TYPE_SIZE(TREE_TYPE(decl)) && TREE_CODE(TREE_TYPE(decl)) == ARRAY_TYPE &&
                 strip_array_types(TREE_TYPE(decl)) == t) {
        layout_array_type(TREE_TYPE(decl));
      }
    }
  }
}

}  // namespace

tree finish_struct(tree t, tree fieldlist, tree attributes) {
  int toplevel = global_binding_level == current_binding_level;
  TYPE_SIZE(t) = nullptr;
  decl_attributes(t, attributes, nullptr);

  if (in_parm_level_p() && !pedantic && !flag_traditional) {
    if (TREE_CODE(t) == UNION_TYPE && TYPE_NAME(t))
      warning("union defined inside parms");
    else if (TREE_CODE(t) == RECORD_TYPE)
      warning("structure defined inside parms");
  }

  int old_momentary = suspend_momentary();
  if (pedantic && !fieldlist)
    pedwarn(TREE_CODE(t) == UNION_TYPE ? "union has no members" : "structure has no members");

  for (tree x = fieldlist; x; x = TREE_CHAIN(x)) {
    enter_member(t, x);
    place_member(x, bit_field_width(x));
  }
  drop_duplicate_members(fieldlist);

  TYPE_FIELDS(t) = fieldlist;
  layout_type(t);
  sort_members_for_lookup(t, fieldlist);
  share_with_variants(t);
  promote_bit_field_types(fieldlist);
  check_transparent_union(t, fieldlist);
  complete_pending_declarations(t, toplevel);

  resume_momentary(old_momentary);
  rest_of_type_compilation(t, toplevel);
  pop_obstacks();
  return t;
}

tree start_enum(tree name) {
  push_obstacks_nochange();
  if (current_binding_level == global_binding_level) end_temporary_allocation();

  tree enumtype = name ? lookup_tag(ENUMERAL_TYPE, name, current_binding_level, 1) : nullptr;
  if (!enumtype || TREE_CODE(enumtype) != ENUMERAL_TYPE) {
    enumtype = make_node(ENUMERAL_TYPE);
    pushtag(name, enumtype);
  }
  if (TYPE_VALUES(enumtype)) {
    error("redeclaration of `enum %s'", IDENTIFIER_POINTER(name));
    TYPE_VALUES(enumtype) = nullptr;
  }
  enum_next_value = integer_zero_node;
  enum_overflow = 0;
  return enumtype;
}

// Declares the enumerator NAME with VALUE (null: one more than the previous
// one): the value must be an integer constant (pedantic: within int), its
// type is int or a wider integer type that holds it.  Updates the next value
// and the overflow mark.  Returns a TREE_LIST of the CONST_DECL and its value.
tree build_enumerator(tree name, tree value) {
  // The parser wraps a folded binary operation in a non-lvalue node and an
  // enumerator's value in a nop: neither changes the type.
  if (value) STRIP_TYPE_NOPS(value);
  if (value) {
    if (TREE_CODE(value) == INTEGER_CST) {
      value = default_conversion(value);
      constant_expression_warning(value);
    } else {
      error("enumerator value for `%s' not integer constant", IDENTIFIER_POINTER(name));
      value = nullptr;
    }
  }
  if (!value) {
    value = enum_next_value;
    if (enum_overflow) error("overflow in enumeration values");
  }
  // The value of the previous enumerator could not be incremented; that
  // failure has been reported.
  if (!value) value = integer_zero_node;
  if (pedantic && !int_fits_type_p(value, integer_type_node)) {
    pedwarn("ANSI C restricts enumerator values to range of `int'");
    value = integer_zero_node;
  }

  enum_next_value = build_binary_op(PLUS_EXPR, value, integer_one_node, 0);
  enum_overflow = enum_next_value && tree_int_cst_lt(enum_next_value, value);

  int precision = TYPE_PRECISION(integer_type_node);
  if (static_cast<int>(TYPE_PRECISION(TREE_TYPE(value))) > precision)
    precision = TYPE_PRECISION(TREE_TYPE(value));
  tree type = type_for_size(precision, TREE_UNSIGNED(TREE_TYPE(value)) &&
                                           (flag_traditional || TYPE_PRECISION(TREE_TYPE(value)) >=
                                                                    TYPE_PRECISION(integer_type_node)));
  tree decl = build_decl(CONST_DECL, name, type);
  if (!type) type = TREE_TYPE(value);  // no integer type of that size was found
  if (TREE_TYPE(value) != type) {
    value = copy_node(value);  // shared constants keep their own type
    TREE_TYPE(value) = type;
  }
  DECL_INITIAL(decl) = value;
  pushdecl(decl);
  return saveable_tree_cons(decl, value, nullptr);
}

// Completes the enumeration type ENUMTYPE with the enumerators VALUES (from
// build_enumerator) and ATTRIBUTES: sets its minimum and maximum, its
// signedness and precision (int's unless -fshort-enums or packed), lays it
// out, gives each enumerator the type, puts the names into TYPE_VALUES and
// copies all of it to the type's variants.  Returns ENUMTYPE.
tree finish_enum(tree enumtype, tree values, tree attributes) {
  int toplevel = global_binding_level == current_binding_level;
  if (in_parm_level_p()) warning("enum defined inside parms");
  decl_attributes(enumtype, attributes, nullptr);

  tree minnode = integer_zero_node, maxnode = integer_zero_node;
  if (values != error_mark_node && values) {
    minnode = maxnode = TREE_VALUE(values);
    for (tree pair = TREE_CHAIN(values); pair; pair = TREE_CHAIN(pair)) {
      tree value = TREE_VALUE(pair);
      if (tree_int_cst_lt(maxnode, value)) maxnode = value;
      if (tree_int_cst_lt(value, minnode)) minnode = value;
    }
  }
  TYPE_MIN_VALUE(enumtype) = minnode;
  TYPE_MAX_VALUE(enumtype) = maxnode;
  TREE_UNSIGNED(enumtype) = tree_int_cst_sgn(minnode) >= 0;

  int lowprec = min_precision(minnode, TREE_UNSIGNED(enumtype));
  int highprec = min_precision(maxnode, TREE_UNSIGNED(enumtype));
  int precision = lowprec > highprec ? lowprec : highprec;
  if (!flag_short_enums && !TYPE_PACKED(enumtype) &&
      precision <= static_cast<int>(TYPE_PRECISION(integer_type_node)))
    TYPE_PRECISION(enumtype) = TYPE_PRECISION(integer_type_node);
  else if (tree fit = type_for_size(precision, 1))
    TYPE_PRECISION(enumtype) = TYPE_PRECISION(fit);

  TYPE_SIZE(enumtype) = nullptr;
  layout_type(enumtype);

  if (values != error_mark_node) {
    for (tree pair = values; pair; pair = TREE_CHAIN(pair)) {
      tree enu = TREE_PURPOSE(pair);
      TREE_TYPE(enu) = enumtype;
      DECL_SIZE(enu) = TYPE_SIZE(enumtype);
      DECL_ALIGN(enu) = TYPE_ALIGN(enumtype);
      DECL_MODE(enu) = TYPE_MODE(enumtype);
      TREE_PURPOSE(pair) = DECL_NAME(enu);
    }
    TYPE_VALUES(enumtype) = values;
  }

  for (tree t = TYPE_MAIN_VARIANT(enumtype); t; t = TYPE_NEXT_VARIANT(t)) {
    TYPE_VALUES(t) = TYPE_VALUES(enumtype);
    TYPE_MIN_VALUE(t) = TYPE_MIN_VALUE(enumtype);
    TYPE_MAX_VALUE(t) = TYPE_MAX_VALUE(enumtype);
    TYPE_SIZE(t) = TYPE_SIZE(enumtype);
    TYPE_MODE(t) = TYPE_MODE(enumtype);
    TYPE_PRECISION(t) = TYPE_PRECISION(enumtype);
    TYPE_ALIGN(t) = TYPE_ALIGN(enumtype);
    TREE_UNSIGNED(t) = TREE_UNSIGNED(enumtype);
  }

  rest_of_type_compilation(enumtype, toplevel);
  pop_obstacks();
  return enumtype;
}

}  // namespace compiler
