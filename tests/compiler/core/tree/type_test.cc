// Type sharing, variants and attributes.
#include <gtest/gtest.h>

#include <vector>

#include "compiler/core/node_hash_table.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "tests/compiler/core/tree/tree_env.h"

namespace compiler {
namespace {

using testing::int_cst;
using testing::int_value;
using testing::trees;

// Equal derived types must be the same node, since type comparison elsewhere can then be a
// comparison of addresses. The requests are built from separate but equal parts to show that the
// lookup goes by content.
TEST(TypeHash, DerivedTypesAreSharedAtFileLevel) {
  const auto &t = trees();
  tree a1 = build_array_type(t.int_type, build_index_type(int_cst(9, t.int_type)));
  tree a2 = build_array_type(t.int_type, build_index_type(int_cst(9, t.int_type)));
  EXPECT_EQ(a1, a2);
  // Ten elements, index 0 to 9, of 32 bits each.
  EXPECT_EQ(int_value(TYPE_SIZE(a1)), 320);
  // An array without a domain is a new type at each request and stays without a size.
  EXPECT_NE(build_array_type(t.int_type, nullptr), build_array_type(t.int_type, nullptr));
  EXPECT_EQ(TYPE_SIZE(build_array_type(t.int_type, nullptr)), nullptr);

  tree args = tree_cons(nullptr, t.int_type, tree_cons(nullptr, void_type_node, nullptr));
  // A second list with equal types in the same order; the closing void marks a complete parameter
  // list.
  tree args2 = tree_cons(nullptr, t.int_type, tree_cons(nullptr, void_type_node, nullptr));
  tree f1 = build_function_type(t.int_type, args);
  EXPECT_EQ(build_function_type(t.int_type, args2), f1);
  EXPECT_NE(build_function_type(t.unsigned_int, args2), f1);
  EXPECT_EQ(TYPE_MODE(f1), DImode);

  EXPECT_EQ(build_pointer_type(t.int_type), build_pointer_type(t.int_type));
  tree ref = build_reference_type(t.int_type);
  EXPECT_EQ(build_reference_type(t.int_type), ref);
  EXPECT_EQ(build_complex_type(t.double_type), build_complex_type(t.double_type));
  EXPECT_EQ(TYPE_MODE(build_complex_type(t.double_type)), DCmode);
  EXPECT_EQ(TYPE_MODE(build_complex_type(t.int_type)), CSImode);
}

// A temporary type must not enter the table, which would go on pointing at it after its obstack is
// released. Lookups still work, so an equal permanent type is reused.
TEST(TypeHash, TemporaryTypesAreLookedUpButNotEntered) {
  const auto &t = trees();
  tree permanent = build_index_type(int_cst(99, t.int_type));
  temporary_allocation();
  // An equal permanent type exists: it is returned.
  EXPECT_EQ(build_index_type(int_cst(99, t.int_type)), permanent);
  // A new temporary type is not entered, so a second request makes another.
  tree tmp1 = build_index_type(int_cst(77, t.int_type));
  // The bound 77 must not have been used for a permanent index type earlier in the process, or
  // both requests would find that one and be equal.
  tree tmp2 = build_index_type(int_cst(77, t.int_type));
  EXPECT_NE(tmp1, tmp2);
  permanent_allocation(1);
}

// An upper bound of -1 describes an empty index range. It is converted to sizetype, which is
// unsigned, but keeps ones in both words, so it can still be told from a real bound of 0xffffffff.
TEST(TypeHash, IndexTypeOfNegativeBound) {
  const auto &t = trees();
  tree it = build_index_type(int_cst(-1, t.int_type));
  EXPECT_EQ(TREE_INT_CST_LOW(TYPE_MAX_VALUE(it)), ~0u);
  EXPECT_EQ(TREE_INT_CST_HIGH(TYPE_MAX_VALUE(it)), -1);
  EXPECT_EQ(TREE_TYPE(TYPE_MAX_VALUE(it)), sizetype);
  tree range = build_range_type(t.int_type, int_cst(-5, t.int_type), int_cst(5, t.int_type));
  EXPECT_EQ(build_range_type(t.int_type, int_cst(-5, t.int_type), int_cst(5, t.int_type)), range);
  EXPECT_EQ(TREE_TYPE(range), t.int_type);
}

// After the error the builders carry on with int in place of the function type, so callers get a
// usable type and need no null check.
TEST(TypeHash, ErrorsForArraysOfFunctionsAndFunctionsReturningFunctions) {
  const auto &t = trees();
  tree fn = build_function_type(t.int_type, nullptr);
  testing::clear_messages();
  tree a = build_array_type(fn, build_index_type(int_cst(1, t.int_type)));
  EXPECT_EQ(TREE_TYPE(a), integer_type_node);
  tree f = build_function_type(fn, nullptr);
  EXPECT_EQ(TREE_TYPE(f), integer_type_node);
  ASSERT_EQ(testing::messages().size(), 2u);
  EXPECT_EQ(testing::messages()[0], "error: arrays of functions are not meaningful");
  EXPECT_EQ(testing::messages()[1], "error: function return type cannot be function");
}

// The table links the entries themselves through next and does not copy them. The vector is
// therefore given its full size first, as growing it later would move entries that are already
// linked.
TEST(TypeHash, EntriesOfOneCodeStayNewestFirstAsTheTableGrows) {
  const auto &t = trees();
  node_hash_table table;
  std::vector<node_hash_entry> entries(3000);
  for (size_t i = 0; i < entries.size(); i++) {
    // Every tenth entry has the code 7; the others a code of their own.
    entries[i].hashcode = i % 10 == 0 ? 7 : static_cast<int>(1000 + i);
    entries[i].node = int_cst(static_cast<long>(i), t.int_type);
    table.add(&entries[i]);
  }
  for (size_t i = 0; i < entries.size(); i++) {
    if (i % 10 == 0) continue;
    bool found = false;
    // Entries with other codes can share the chain, so the search compares addresses here, and the
    // loop further down skips codes other than 7.
    for (node_hash_entry *h = table.first(entries[i].hashcode); h; h = h->next)
      if (h == &entries[i]) found = true;
    EXPECT_TRUE(found) << "entry " << i;
  }
  // Code 7 belongs to entries 0, 10, up to 2990, which is 300 of them. Newest first means the
  // values fall from 2990 in steps of 10.
  long expected = 2990;
  for (node_hash_entry *h = table.first(7); h; h = h->next) {
    if (h->hashcode != 7) continue;
    EXPECT_EQ(int_value(h->node), expected);
    expected -= 10;
  }
  // 2990 - 300 * 10 = -10, so this value also proves that no entry was lost when the table grew.
  EXPECT_EQ(expected, -10);
}

TEST(Variants, QualifiedVariantsShareTheMainVariant) {
  const auto &t = trees();
  // A fresh type and not the shared int, because the test changes its chain of variants.
  tree base = make_signed_type(32);
  // Any nonzero qualifier counts as 1: the variant made with 5 is found again by the request with
  // 1.
  tree c = build_type_variant(base, 5, 0);
  EXPECT_TRUE(TREE_READONLY(c));
  EXPECT_EQ(TYPE_MAIN_VARIANT(c), base);
  EXPECT_EQ(build_type_variant(base, 1, 0), c);
  // Asking a qualified variant for no qualifiers leads back to the main variant.
  EXPECT_EQ(build_type_variant(c, 0, 0), base);
  tree cv = build_type_variant(base, 1, 1);
  EXPECT_NE(cv, c);
  EXPECT_EQ(TYPE_SIZE(cv), TYPE_SIZE(base));
  // A variant starts as a copy, but the cached pointer type belongs to the base and must not come
  // along, or a pointer to the variant would point to the wrong type.
  EXPECT_EQ(TYPE_POINTER_TO(cv), nullptr);

  tree other = make_signed_type(32);
  // The variant has to leave the old chain as well as join the new one; the loop below checks that
  // it is gone from the first.
  change_main_variant(cv, other);
  EXPECT_EQ(TYPE_MAIN_VARIANT(cv), other);
  EXPECT_EQ(TYPE_NEXT_VARIANT(other), cv);
  for (tree v = TYPE_NEXT_VARIANT(base); v; v = TYPE_NEXT_VARIANT(v)) EXPECT_NE(v, cv);

  // A method type stores the main variant but hashes on the basetype given.
  tree rec = make_node(RECORD_TYPE);
  tree crec = build_type_variant(rec, 1, 0);
  tree fn = build_function_type(t.int_type, nullptr);
  tree m = build_method_type(crec, fn);
  EXPECT_EQ(TYPE_METHOD_BASETYPE(m), rec);
  // The implicit first parameter keeps the qualifier of the type that was passed in, even though
  // the base type stored is the unqualified record.
  EXPECT_EQ(TREE_VALUE(TYPE_ARG_TYPES(m)), build_pointer_type(crec));
  // The second argument must be a function type, and anything else aborts.
  EXPECT_DEATH(build_method_type(rec, t.int_type), "");
}

// A name matches with or without two underscores on both ends, whichever side has them. One
// underscore is not enough, and a node that is not an identifier simply does not match.
TEST(Attributes, NamesAndLists) {
  const auto &t = trees();
  EXPECT_TRUE(is_attribute_p("packed", get_identifier("packed")));
  EXPECT_TRUE(is_attribute_p("packed", get_identifier("__packed__")));
  EXPECT_TRUE(is_attribute_p("__packed__", get_identifier("packed")));
  EXPECT_FALSE(is_attribute_p("packed", get_identifier("_packed_")));
  EXPECT_FALSE(is_attribute_p("packed", t.int_type));
  // The name to look for must have underscores at both ends or at neither; a half-decorated one
  // aborts.
  EXPECT_DEATH(is_attribute_p("__packed", get_identifier("packed")), "");

  tree a = get_identifier("aligned"), p = get_identifier("packed"), n = get_identifier("noreturn");
  tree args = tree_cons(nullptr, int_cst(4, t.int_type), nullptr);
  tree l1 = tree_cons(a, args, tree_cons(p, nullptr, nullptr));
  // Argument lists compare as the same node: simple_cst_equal cannot tell
  // two lists apart.
  tree l2 = tree_cons(p, nullptr, tree_cons(a, args, nullptr));
  // Equality means that each list contains the other, so order does not matter and the extra
  // attribute in l3 makes it unequal to l1.
  EXPECT_TRUE(attribute_list_equal(l1, l2));
  tree l3 = tree_cons(n, nullptr, l1);
  EXPECT_TRUE(attribute_list_contained(l3, l1));
  EXPECT_FALSE(attribute_list_equal(l3, l1));
  // Returns the list node, from which the arguments can be read, and not the identifier.
  EXPECT_EQ(lookup_attribute("__aligned__", l3), TREE_CHAIN(l3));
}

TEST(Attributes, TypeAttributeVariantsAreShared) {
  const auto &t = trees();
  tree fn = build_function_type(t.int_type, nullptr);
  tree attrs = tree_cons(get_identifier("stdcall"), nullptr, nullptr);
  tree v1 = build_type_attribute_variant(fn, attrs);
  EXPECT_NE(v1, fn);
  // Unlike a qualified variant, a type with other attributes is its own main variant, so it counts
  // as a different type.
  EXPECT_EQ(TYPE_MAIN_VARIANT(v1), v1);
  // A separately built equal list finds the same variant, and asking for the attributes a type
  // already has returns the type itself.
  EXPECT_EQ(build_type_attribute_variant(fn, tree_cons(get_identifier("stdcall"), nullptr, nullptr)), v1);
  EXPECT_EQ(build_type_attribute_variant(v1, TYPE_ATTRIBUTES(v1)), v1);

  // A type attribute of a pointer-to-function variable goes to the function.
  tree fp = testing::var("fp", build_pointer_type(fn));
  EXPECT_EQ(valid_machine_attribute(get_identifier("cdecl"), nullptr, fp, TREE_TYPE(fp)), 1);
  // Read again through fp, because applying the attribute gives the variable a new pointer type,
  // and the old fn need not carry the attribute.
  tree target = TREE_TYPE(TREE_TYPE(fp));
  ASSERT_EQ(TREE_CODE(target), FUNCTION_TYPE);
  EXPECT_NE(lookup_attribute("cdecl", TYPE_ATTRIBUTES(target)), nullptr);
  EXPECT_EQ(valid_machine_attribute(get_identifier("weird"), nullptr, fp, TREE_TYPE(fp)), 0);
}

TEST(Equality, ConstantsListsAndIndexTypes) {
  const auto &t = trees();
  // With equal words the type decides: -1 is the largest value as unsigned int, so it is not below
  // zero and has sign 1, while as int it is below zero and has sign -1.
  EXPECT_FALSE(tree_int_cst_lt(int_cst(-1, t.unsigned_int), int_cst(0, t.unsigned_int)));
  EXPECT_TRUE(tree_int_cst_lt(int_cst(-1, t.int_type), int_cst(0, t.int_type)));
  EXPECT_EQ(tree_int_cst_sgn(int_cst(-1, t.unsigned_int)), 1);
  EXPECT_EQ(tree_int_cst_sgn(int_cst(-1, t.int_type)), -1);
  EXPECT_EQ(tree_int_cst_sgn(int_cst(0, t.int_type)), 0);

  tree v1 = testing::var("e1", t.int_type), v2 = testing::var("e2", t.int_type);
  // Two different variables are known to be unequal (0), equal sums over the same variables are
  // equal (1), and a code of the front end cannot be judged (-1). A caller must therefore not
  // treat the result as a plain truth value.
  EXPECT_EQ(simple_cst_equal(v1, v2), 0);
  EXPECT_EQ(simple_cst_equal(build(PLUS_EXPR, t.int_type, v1, v2), build(PLUS_EXPR, t.int_type, v1, v2)), 1);
  auto lang_code = static_cast<tree_code>(LAST_AND_UNUSED_TREE_CODE);
  EXPECT_EQ(simple_cst_equal(build_nt(lang_code, v1), build_nt(lang_code, v1)), -1);
  EXPECT_EQ(simple_cst_equal(build_string(2, "ab"), build_string(2, "ab")), 1);
  // The conversion is stripped and the values compared, so short 3 and int 3 are equal here.
  EXPECT_EQ(simple_cst_equal(build1(NOP_EXPR, t.int_type, int_cst(3, t.short_int)), int_cst(3, t.int_type)), 1);
  // Index types are compared by their bounds: a maximum of 3 implies a minimum of 0, which matches
  // the explicit range 0 to 3.
  EXPECT_TRUE(index_type_equal(build_index_type(int_cst(3, t.int_type)),
                               build_range_type(sizetype, int_cst(0, t.int_type), int_cst(3, t.int_type))));
}

}  // namespace
}  // namespace compiler
