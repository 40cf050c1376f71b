// Type sharing: the type hash table that makes two requests for the same
// derived type return one node, the variant chains of qualified types, the
// machine-attribute lists, and the constructors of derived types.
#include <cstdlib>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/node_hash_table.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/upcalls.h"
#include "compiler/target/i386.h"

namespace compiler {

using obstack_lib::obstack;

namespace {

// The table of shared types; only permanent types are entered.
node_hash_table type_hash_table;

bool same_or_equal_cst(tree a, tree b) { return a == b || tree_int_cst_equal(a, b); }

// Whether a freshly made type equals an entered one by the sharing rules.
bool equal_types(tree a, tree b) {
  if (TREE_CODE(a) != TREE_CODE(b) || TREE_TYPE(a) != TREE_TYPE(b)) return false;
  if (!attribute_list_equal(TYPE_ATTRIBUTES(a), TYPE_ATTRIBUTES(b))) return false;
  if (!same_or_equal_cst(TYPE_MAX_VALUE(a), TYPE_MAX_VALUE(b))) return false;
  if (!same_or_equal_cst(TYPE_MIN_VALUE(a), TYPE_MIN_VALUE(b))) return false;
  tree va = TYPE_VALUES(a), vb = TYPE_VALUES(b);
  return va == vb || (va && vb && TREE_CODE(va) == TREE_LIST && TREE_CODE(vb) == TREE_LIST &&
                      type_list_equal(va, vb));
}

}  // namespace

int debug_no_type_hash;

int type_hash_list(tree list) {
  // Summed modulo 2^32: a list of many types overflows an int.
  unsigned hashcode = 0;
  for (; list; list = TREE_CHAIN(list)) hashcode += static_cast<unsigned>(TYPE_HASH(TREE_VALUE(list)));
  return static_cast<int>(hashcode);
}

int attribute_hash_list(tree list) {
  // Summed modulo 2^32: a list of many types overflows an int.
  unsigned hashcode = 0;
  for (; list; list = TREE_CHAIN(list)) hashcode += static_cast<unsigned>(TYPE_HASH(TREE_PURPOSE(list)));
  return static_cast<int>(hashcode);
}

tree type_hash_lookup(int hashcode, tree type) {
  for (node_hash_entry *h = type_hash_table.first(hashcode); h; h = h->next)
    if (h->hashcode == hashcode && equal_types(h->node, type)) return h->node;
  return nullptr;
}

// Only permanent types are entered, so their entries are permanent too, even
// when the type is made while a function's obstack is current.
void type_hash_add(int hashcode, tree type) {
  auto *h = reinterpret_cast<node_hash_entry *>(permalloc(sizeof(node_hash_entry)));
  h->hashcode = hashcode;
  h->node = type;
  type_hash_table.add(h);
}

tree type_hash_canon(int hashcode, tree type) {
  if (debug_no_type_hash) return type;
  tree t1 = type_hash_lookup(hashcode, type);
  if (t1) {
    // The duplicate and everything made after it go back to its obstack.
    obstack_lib::obstack_free(TYPE_OBSTACK(type), type);
    return t1;
  }
  if (TREE_PERMANENT(type)) type_hash_add(hashcode, type);
  return type;
}

// ---------------------------------------------------------------------------
// Variants.

tree build_type_variant(tree type, int constp, int volatilep) {
  constp = !!constp;
  volatilep = !!volatilep;
  for (tree t = TYPE_MAIN_VARIANT(type); t; t = TYPE_NEXT_VARIANT(t))
    if (constp == static_cast<int>(TREE_READONLY(t)) &&
        volatilep == static_cast<int>(TREE_THIS_VOLATILE(t)) && TYPE_NAME(t) == TYPE_NAME(type))
      return t;
  tree t = build_type_copy(type);
  TREE_READONLY(t) = constp;
  TREE_THIS_VOLATILE(t) = volatilep;
  return t;
}

tree build_type_copy(tree type) {
  obstack *saved = current_obstack;
  current_obstack = TYPE_OBSTACK(type);
  tree t = copy_node(type);
  current_obstack = saved;

  TYPE_POINTER_TO(t) = nullptr;
  TYPE_REFERENCE_TO(t) = nullptr;
  tree m = TYPE_MAIN_VARIANT(type);
  TYPE_MAIN_VARIANT(t) = m;
  TYPE_NEXT_VARIANT(t) = TYPE_NEXT_VARIANT(m);
  TYPE_NEXT_VARIANT(m) = t;
  return t;
}

void change_main_variant(tree type, tree new_main) {
  tree omain = TYPE_MAIN_VARIANT(type);
  for (tree t = omain; t && TYPE_NEXT_VARIANT(t); t = TYPE_NEXT_VARIANT(t))
    if (TYPE_NEXT_VARIANT(t) == type) {
      TYPE_NEXT_VARIANT(t) = TYPE_NEXT_VARIANT(type);
      break;
    }
  TYPE_MAIN_VARIANT(type) = new_main;
  TYPE_NEXT_VARIANT(type) = TYPE_NEXT_VARIANT(new_main);
  TYPE_NEXT_VARIANT(new_main) = type;
}

// ---------------------------------------------------------------------------
// Attributes.

int is_attribute_p(const char *attr, tree ident) {
  if (TREE_CODE(ident) != IDENTIFIER_NODE) return 0;
  const char *p = IDENTIFIER_POINTER(ident);
  if (std::strcmp(attr, p) == 0) return 1;

  long attr_len = static_cast<long>(std::strlen(attr));
  long ident_len = IDENTIFIER_LENGTH(ident);
  if (attr[0] == '_') {
    // Given in the underscore form: it must be __name__.
    if (attr_len < 4 || attr[1] != '_' || attr[attr_len - 2] != '_' || attr[attr_len - 1] != '_')
      std::abort();
    if (ident_len == attr_len - 4 &&
        std::strncmp(attr + 2, p, static_cast<size_t>(attr_len - 4)) == 0)
      return 1;
  } else if (ident_len == attr_len + 4 && p[0] == '_' && p[1] == '_' &&
             p[ident_len - 2] == '_' && p[ident_len - 1] == '_' &&
             std::strncmp(attr, p + 2, static_cast<size_t>(attr_len)) == 0) {
    return 1;
  }
  return 0;
}

tree lookup_attribute(const char *attr_name, tree list) {
  for (tree l = list; l; l = TREE_CHAIN(l)) {
    if (TREE_CODE(TREE_PURPOSE(l)) != IDENTIFIER_NODE) std::abort();
    if (is_attribute_p(attr_name, TREE_PURPOSE(l))) return l;
  }
  return nullptr;
}

int attribute_list_contained(tree l1, tree l2) {
  if (l1 == l2) return 1;
  tree t1 = l1, t2 = l2;
  while (t1 && t2 && TREE_PURPOSE(t1) == TREE_PURPOSE(t2) && TREE_VALUE(t1) == TREE_VALUE(t2)) {
    t1 = TREE_CHAIN(t1);
    t2 = TREE_CHAIN(t2);
  }
  for (; t2; t2 = TREE_CHAIN(t2)) {
    tree attr = lookup_attribute(IDENTIFIER_POINTER(TREE_PURPOSE(t2)), l1);
    if (!attr || simple_cst_equal(TREE_VALUE(t2), TREE_VALUE(attr)) != 1) return 0;
  }
  return 1;
}

int attribute_list_equal(tree l1, tree l2) {
  return attribute_list_contained(l1, l2) && attribute_list_contained(l2, l1);
}

namespace {

// A copy of T on the current obstack, made of the nodes of T that are not
// permanent: list cells, constants and expressions (names, declarations and
// types are shared). Permanent nodes are kept as they are.
tree copy_impermanent(tree t) {
  if (t == nullptr || TREE_PERMANENT(t)) return t;
  tree_code code = TREE_CODE(t);
  if (code == TREE_LIST) {
    tree head = nullptr;
    tree *tail = &head;
    for (; t != nullptr; t = TREE_CHAIN(t)) {
      tree cell = copy_node(t);
      TREE_PURPOSE(cell) = copy_impermanent(TREE_PURPOSE(t));
      TREE_VALUE(cell) = copy_impermanent(TREE_VALUE(t));
      TREE_CHAIN(cell) = nullptr;
      *tail = cell;
      tail = &TREE_CHAIN(cell);
    }
    return head;
  }
  if (code >= LAST_AND_UNUSED_TREE_CODE) return t;
  switch (TREE_CODE_CLASS(code)) {
    case 'c': {
      tree c = copy_node(t);
      if (code == STRING_CST)
        TREE_STRING_POINTER(c) = static_cast<char *>(obstack_lib::obstack_copy0(
            current_obstack, TREE_STRING_POINTER(t), TREE_STRING_LENGTH(t)));
      return c;
    }
    case '1':
    case '2':
    case '<':
    case 'e':
    case 'r': {
      tree e = copy_node(t);
      for (int i = 0; i < first_rtl_op(code); i++)
        TREE_OPERAND(e, i) = copy_impermanent(TREE_OPERAND(t, i));
      return e;
    }
    default:
      return t;
  }
}

// LIST as it may be kept by a node living on obstack OB: the parts of it
// made on a shorter-lived obstack (a function's, while its body is read)
// would die before the node, so they are copied onto OB.
tree lasting_on(obstack *ob, tree list) {
  if (list == nullptr || ob == current_obstack) return list;
  obstack *saved = current_obstack;
  current_obstack = ob;
  tree copy = copy_impermanent(list);
  current_obstack = saved;
  return copy;
}

}  // namespace

tree permanent_attribute_args(tree args) { return lasting_on(&permanent_obstack, args); }

tree build_decl_attribute_variant(tree decl, tree attributes) {
  if (TREE_PERMANENT(decl)) attributes = lasting_on(&permanent_obstack, attributes);
  DECL_MACHINE_ATTRIBUTES(decl) = attributes;
  return decl;
}

tree build_type_attribute_variant(tree ttype, tree attributes) {
  if (attribute_list_equal(TYPE_ATTRIBUTES(ttype), attributes)) return ttype;

  obstack *saved = current_obstack;
  if (current_obstack != &permanent_obstack) current_obstack = TYPE_OBSTACK(ttype);
  tree ntype = copy_node(ttype);
  current_obstack = saved;

  TYPE_POINTER_TO(ntype) = nullptr;
  TYPE_REFERENCE_TO(ntype) = nullptr;
  TYPE_ATTRIBUTES(ntype) = lasting_on(TYPE_OBSTACK(ntype), attributes);
  TYPE_MAIN_VARIANT(ntype) = ntype;
  TYPE_NEXT_VARIANT(ntype) = nullptr;
  TREE_READONLY(ntype) = TREE_THIS_VOLATILE(ntype) = 0;

  int hashcode = wrap_add(TREE_CODE(ntype) + TYPE_HASH(TREE_TYPE(ntype)), attribute_hash_list(attributes));
  switch (TREE_CODE(ntype)) {
    case FUNCTION_TYPE:
      hashcode = wrap_add(hashcode, TYPE_HASH(TYPE_ARG_TYPES(ntype)));
      break;
    case ARRAY_TYPE:
      hashcode = wrap_add(hashcode, TYPE_HASH(TYPE_DOMAIN(ntype)));
      break;
    case INTEGER_TYPE:
      hashcode = wrap_add(hashcode, TYPE_HASH(TYPE_MAX_VALUE(ntype)));
      break;
    case REAL_TYPE:
      hashcode = wrap_add(hashcode, TYPE_PRECISION(ntype));
      break;
    default:
      break;
  }
  int constp = TREE_READONLY(ttype), volatilep = TREE_THIS_VOLATILE(ttype);
  ntype = type_hash_canon(hashcode, ntype);
  return build_type_variant(ntype, constp, volatilep);
}

namespace {

// Records (name, args) in an attribute list: an existing cell of the name
// gets the new arguments in place.  Returns the list to store, or null when
// the existing cell was updated.
tree record_attribute(tree list, tree attr_name, tree attr_args) {
  tree attr = lookup_attribute(IDENTIFIER_POINTER(attr_name), list);
  if (attr) {
    TREE_VALUE(attr) = TREE_PERMANENT(attr) ? permanent_attribute_args(attr_args) : attr_args;
    return nullptr;
  }
  return tree_cons(attr_name, attr_args, list);
}

}  // namespace

int valid_machine_attribute(tree attr_name, tree attr_args, tree decl, tree type) {
  if (TREE_CODE(attr_name) != IDENTIFIER_NODE) std::abort();
  int validated = 0;
  tree type_attr_list = TYPE_ATTRIBUTES(type);

  if (decl &&
      i386_valid_decl_attribute_p(decl, DECL_MACHINE_ATTRIBUTES(decl), attr_name, attr_args)) {
    tree list = record_attribute(DECL_MACHINE_ATTRIBUTES(decl), attr_name, attr_args);
    if (list) decl = build_decl_attribute_variant(decl, list);
    validated = 1;
  }

  if (dov_valid_type_attribute_p(type, type_attr_list, attr_name, attr_args)) {
    tree list = record_attribute(type_attr_list, attr_name, attr_args);
    if (list) type = build_type_attribute_variant(type, list);
    if (decl) TREE_TYPE(decl) = type;
    validated = 1;
  } else if (TREE_CODE(type) == POINTER_TYPE && TREE_CODE(TREE_TYPE(type)) == FUNCTION_TYPE &&
             dov_valid_type_attribute_p(TREE_TYPE(type), type_attr_list, attr_name,
                                        attr_args)) {
    // An attribute of a pointer to function belongs to the function type.
    tree inner_type = TREE_TYPE(type);
    tree list = record_attribute(TYPE_ATTRIBUTES(inner_type), attr_name, attr_args);
    if (list) inner_type = build_type_attribute_variant(inner_type, list);
    if (decl) TREE_TYPE(decl) = build_pointer_type(inner_type);
    validated = 1;
  }
  return validated;
}

// ---------------------------------------------------------------------------
// Equality of constants and lists.

int tree_int_cst_equal(tree t1, tree t2) {
  if (t1 == t2) return 1;
  if (!t1 || !t2) return 0;
  return TREE_CODE(t1) == INTEGER_CST && TREE_CODE(t2) == INTEGER_CST &&
         TREE_INT_CST_LOW(t1) == TREE_INT_CST_LOW(t2) &&
         TREE_INT_CST_HIGH(t1) == TREE_INT_CST_HIGH(t2);
}

int tree_int_cst_lt(tree t1, tree t2) {
  if (t1 == t2) return 0;
  int h1 = TREE_INT_CST_HIGH(t1), h2 = TREE_INT_CST_HIGH(t2);
  if (h1 != h2) {
    if (TREE_UNSIGNED(TREE_TYPE(t1)))
      return static_cast<unsigned int>(h1) < static_cast<unsigned int>(h2);
    return h1 < h2;
  }
  return TREE_INT_CST_LOW(t1) < TREE_INT_CST_LOW(t2);
}

int tree_int_cst_sgn(tree t) {
  if (TREE_INT_CST_LOW(t) == 0 && TREE_INT_CST_HIGH(t) == 0) return 0;
  if (TREE_UNSIGNED(TREE_TYPE(t))) return 1;
  return TREE_INT_CST_HIGH(t) < 0 ? -1 : 1;
}

namespace {

bool unnamed_temporary(tree t) {
  return TREE_CODE(t) == VAR_DECL && !DECL_NAME(t) && !DECL_RTL(t);
}

}  // namespace

int simple_cst_equal(tree t1, tree t2) {
  if (t1 == t2) return 1;
  if (!t1 || !t2) return 0;

  if (is_conversion_wrapper(t1)) {
    if (is_conversion_wrapper(t2)) return simple_cst_equal(TREE_OPERAND(t1, 0), TREE_OPERAND(t2, 0));
    return simple_cst_equal(TREE_OPERAND(t1, 0), t2);
  }
  if (is_conversion_wrapper(t2)) return simple_cst_equal(t1, TREE_OPERAND(t2, 0));

  tree_code code = TREE_CODE(t1);
  if (code != TREE_CODE(t2)) return 0;

  int cmp;
  switch (code) {
    case INTEGER_CST:
      return TREE_INT_CST_LOW(t1) == TREE_INT_CST_LOW(t2) &&
             TREE_INT_CST_HIGH(t1) == TREE_INT_CST_HIGH(t2);
    case REAL_CST:
      return ereal_cmp(TREE_REAL_CST(t1), TREE_REAL_CST(t2)) == 0;
    case STRING_CST:
      return TREE_STRING_LENGTH(t1) == TREE_STRING_LENGTH(t2) &&
             std::memcmp(TREE_STRING_POINTER(t1), TREE_STRING_POINTER(t2),
                         static_cast<size_t>(TREE_STRING_LENGTH(t1))) == 0;
    case CONSTRUCTOR:
      std::abort();
    case SAVE_EXPR:
      return simple_cst_equal(TREE_OPERAND(t1, 0), TREE_OPERAND(t2, 0));
    case CALL_EXPR:
      cmp = simple_cst_equal(TREE_OPERAND(t1, 0), TREE_OPERAND(t2, 0));
      if (cmp != 1) return cmp;
      return simple_cst_list_equal(TREE_OPERAND(t1, 1), TREE_OPERAND(t2, 1));
    case TARGET_EXPR:
      // An unnamed temporary not yet allocated will be unified with whatever
      // the expression initializes, so it matches anything.
      if (unnamed_temporary(TREE_OPERAND(t1, 0)) || unnamed_temporary(TREE_OPERAND(t2, 0)))
        cmp = 1;
      else
        cmp = simple_cst_equal(TREE_OPERAND(t1, 0), TREE_OPERAND(t2, 0));
      if (cmp != 1) return cmp;
      return simple_cst_equal(TREE_OPERAND(t1, 1), TREE_OPERAND(t2, 1));
    case WITH_CLEANUP_EXPR:
      cmp = simple_cst_equal(TREE_OPERAND(t1, 0), TREE_OPERAND(t2, 0));
      if (cmp != 1) return cmp;
      return simple_cst_equal(TREE_OPERAND(t1, 2), TREE_OPERAND(t2, 2));
    case COMPONENT_REF:
      if (TREE_OPERAND(t1, 1) != TREE_OPERAND(t2, 1)) return 0;
      return simple_cst_equal(TREE_OPERAND(t1, 0), TREE_OPERAND(t2, 0));
    case FUNCTION_DECL:
    case CONST_DECL:
    case VAR_DECL:
    case PARM_DECL:
      return 0;
    case RTL_EXPR:
      return -1;  // both operands are RTL
    default:
      break;
  }

  if (code >= LAST_AND_UNUSED_TREE_CODE) return -1;
  switch (TREE_CODE_CLASS(code)) {
    case '1':
    case '2':
    case '<':
    case 'e':
    case 'r':
    case 's': {
      int n = first_rtl_op(code);
      for (int i = 0; i < n; i++) {
        cmp = simple_cst_equal(TREE_OPERAND(t1, i), TREE_OPERAND(t2, i));
        if (cmp != 1) return cmp;
      }
      return 1;
    }
    default:
      return -1;
  }
}

int simple_cst_list_equal(tree l1, tree l2) {
  while (l1 && l2) {
    if (simple_cst_equal(TREE_VALUE(l1), TREE_VALUE(l2)) != 1) return 0;
    l1 = TREE_CHAIN(l1);
    l2 = TREE_CHAIN(l2);
  }
  return l1 == l2;
}

int type_list_equal(tree l1, tree l2) {
  tree t1 = l1, t2 = l2;
  for (; t1 && t2; t1 = TREE_CHAIN(t1), t2 = TREE_CHAIN(t2)) {
    if (TREE_VALUE(t1) != TREE_VALUE(t2)) return 0;
    tree p1 = TREE_PURPOSE(t1), p2 = TREE_PURPOSE(t2);
    if (p1 != p2 && (simple_cst_equal(p1, p2) != 1 || TREE_TYPE(p1) != TREE_TYPE(p2))) return 0;
  }
  return t1 == t2;
}

int index_type_equal(tree t1, tree t2) {
  if (TREE_CODE(t1) != INTEGER_TYPE || TREE_CODE(t2) != INTEGER_TYPE) return 0;
  return TYPE_PRECISION(t1) == TYPE_PRECISION(t2) && TYPE_MODE(t1) == TYPE_MODE(t2) &&
         simple_cst_equal(TYPE_SIZE(t1), TYPE_SIZE(t2)) == 1 && TYPE_ALIGN(t1) == TYPE_ALIGN(t2) &&
         simple_cst_equal(TYPE_MIN_VALUE(t1), TYPE_MIN_VALUE(t2)) == 1 &&
         simple_cst_equal(TYPE_MAX_VALUE(t1), TYPE_MAX_VALUE(t2)) == 1;
}

// ---------------------------------------------------------------------------
// Derived types.

tree build_pointer_type(tree to_type) {
  tree t = TYPE_POINTER_TO(to_type);
  if (t) return t;
  push_obstacks(TYPE_OBSTACK(to_type), TYPE_OBSTACK(to_type));
  t = make_node(POINTER_TYPE);
  pop_obstacks();
  TREE_TYPE(t) = to_type;
  TYPE_POINTER_TO(to_type) = t;
  layout_type(t);
  return t;
}

tree build_reference_type(tree to_type) {
  tree t = TYPE_REFERENCE_TO(to_type);
  if (t) return t;
  push_obstacks_nochange();
  if (TREE_PERMANENT(to_type)) end_temporary_allocation();
  t = make_node(REFERENCE_TYPE);
  pop_obstacks();
  TREE_TYPE(t) = to_type;
  TYPE_REFERENCE_TO(to_type) = t;
  layout_type(t);
  return t;
}

namespace {

void copy_scalar_layout(tree itype, tree from) {
  TYPE_PRECISION(itype) = TYPE_PRECISION(from);
  TYPE_MODE(itype) = TYPE_MODE(from);
  TYPE_SIZE(itype) = TYPE_SIZE(from);
  TYPE_ALIGN(itype) = TYPE_ALIGN(from);
}

int range_hash(int m) { return m < 0 ? ~m : m; }

tree hash_and_lay_out(int hashcode, tree t) {
  t = type_hash_canon(hashcode, t);
  if (!TYPE_SIZE(t)) layout_type(t);
  return t;
}

}  // namespace

// The bounds of a range type live as long as the type: a type entered in
// the type hash table is shared by later declarations after the storage
// of the statement (or the nested function) that first made it is gone.
// A constant bound the caller made is copied onto the type's obstack.
namespace {

tree bound_of(tree itype, tree type, tree value) {
  tree bound = convert(type, value);
  if (bound == value && TREE_CODE(bound) == INTEGER_CST && !TREE_PERMANENT(bound) && TREE_PERMANENT(itype))
    bound = copy_node(bound);
  return bound;
}

}  // namespace

tree build_index_type(tree maxval) {
  tree itype = make_node(INTEGER_TYPE);
  push_obstacks(TYPE_OBSTACK(itype), TYPE_OBSTACK(itype));
  copy_scalar_layout(itype, sizetype);
  TYPE_MIN_VALUE(itype) = typed_int_cst(0, 0, sizetype);
  TYPE_MAX_VALUE(itype) = bound_of(itype, sizetype, maxval);
  if (TREE_CODE(maxval) == INTEGER_CST && TREE_INT_CST_HIGH(maxval) < 0)
    TYPE_MAX_VALUE(itype) = typed_int_cst(~0u, -1, sizetype);
  pop_obstacks();
  if (TREE_CODE(maxval) != INTEGER_CST) return itype;
  return type_hash_canon(range_hash(static_cast<int>(TREE_INT_CST_LOW(maxval))), itype);
}

tree build_range_type(tree type, tree lowval, tree highval) {
  tree itype = make_node(INTEGER_TYPE);
  TREE_TYPE(itype) = type;
  if (!type) type = sizetype;
  push_obstacks(TYPE_OBSTACK(itype), TYPE_OBSTACK(itype));
  TYPE_MIN_VALUE(itype) = bound_of(itype, type, lowval);
  TYPE_MAX_VALUE(itype) = highval ? bound_of(itype, type, highval) : nullptr;
  pop_obstacks();
  copy_scalar_layout(itype, type);
  if (TREE_CODE(lowval) == INTEGER_CST && highval && TREE_CODE(highval) == INTEGER_CST) {
    int m = static_cast<int>(TREE_INT_CST_LOW(highval) - TREE_INT_CST_LOW(lowval));
    return type_hash_canon(range_hash(m), itype);
  }
  return itype;
}

tree build_index_2_type(tree lowval, tree highval) {
  return build_range_type(nullptr, lowval, highval);
}

tree build_array_type(tree elt_type, tree index_type) {
  if (TREE_CODE(elt_type) == FUNCTION_TYPE) {
    error("arrays of functions are not meaningful");
    elt_type = integer_type_node;
  }
  // The pointer to the element type must exist before the array.
  build_pointer_type(elt_type);

  tree t = make_node(ARRAY_TYPE);
  TREE_TYPE(t) = elt_type;
  TYPE_DOMAIN(t) = index_type;
  if (!index_type) return t;
  return hash_and_lay_out(TYPE_HASH(elt_type) + TYPE_HASH(index_type), t);
}

tree build_function_type(tree value_type, tree arg_types) {
  if (TREE_CODE(value_type) == FUNCTION_TYPE) {
    error("function return type cannot be function");
    value_type = integer_type_node;
  }
  tree t = make_node(FUNCTION_TYPE);
  TREE_TYPE(t) = value_type;
  TYPE_ARG_TYPES(t) = arg_types;
  return hash_and_lay_out(wrap_add(TYPE_HASH(value_type), type_hash_list(arg_types)), t);
}

tree build_method_type(tree basetype, tree type) {
  if (TREE_CODE(type) != FUNCTION_TYPE) std::abort();
  // Made before the method type, so that releasing a duplicate method type
  // cannot release the pointer type cached in basetype.
  tree object_pointer = build_pointer_type(basetype);
  tree t = make_node(METHOD_TYPE);
  TYPE_METHOD_BASETYPE(t) = TYPE_MAIN_VARIANT(basetype);
  TREE_TYPE(t) = TREE_TYPE(type);
  TYPE_ARG_TYPES(t) = tree_cons(nullptr, object_pointer, TYPE_ARG_TYPES(type));
  return hash_and_lay_out(TYPE_HASH(basetype) + TYPE_HASH(type), t);
}

tree build_offset_type(tree basetype, tree type) {
  tree t = make_node(OFFSET_TYPE);
  TYPE_OFFSET_BASETYPE(t) = TYPE_MAIN_VARIANT(basetype);
  TREE_TYPE(t) = type;
  return hash_and_lay_out(TYPE_HASH(basetype) + TYPE_HASH(type), t);
}

tree build_complex_type(tree component_type) {
  tree t = make_node(COMPLEX_TYPE);
  TREE_TYPE(t) = TYPE_MAIN_VARIANT(component_type);
  TREE_THIS_VOLATILE(t) = TREE_THIS_VOLATILE(component_type);
  TREE_READONLY(t) = TREE_READONLY(component_type);
  return hash_and_lay_out(TYPE_HASH(component_type), t);
}

}  // namespace compiler
