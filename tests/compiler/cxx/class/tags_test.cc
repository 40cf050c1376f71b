// Base lists of class heads and the split of declaration specifiers from
// attributes: the access a base gets by default, the bases refused (and
// left out) with their messages, the inheritance marks, and attribute
// lists reaching their chain whole and in order; enumeration ranges; and
// where the end of the unit puts a class's virtual table.
#include <gtest/gtest.h>

#include <string>

#include "compiler/core/flags.h"

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/parse/parse.h"
#include "tests/compiler/cxx/cxx_test_env.h"
#include "tests/compiler/support/stderr_text.h"
#include "tests/compiler/support/c_type_nodes.h"

namespace compiler {
namespace {

class Tags : public ::testing::Test {
 protected:
  void SetUp() override {
    start();
    if (!error_mark_node) {
      error_mark_node = make_node(ERROR_MARK);
      TREE_TYPE(error_mark_node) = error_mark_node;
    }
    if (!intQI_type_node) testing::make_fixed_size_integer_types();
    errors_before = errorcount;
  }
  // A complete class NAME.
  static tree complete_class(const char *name) {
    tree t = make_class(name);
    TYPE_SIZE(t) = size_int(32);
    return t;
  }
  // A base list: (access, base) pairs as the parser makes them (the access
  // a small integer in the purpose slot).
  static tree bases(std::initializer_list<std::pair<int, tree>> list) {
    tree chain = nullptr;
    for (auto it = list.end(); it != list.begin();) {
      --it;
      chain = tree_cons(access_code_node(it->first), TYPE_NAME(it->second), chain);
    }
    return chain;
  }
  static std::string derive(tree kind, tree type, tree list) {
    return testing::diagnostics_of([&] { xref_basetypes(kind, DECL_NAME(TYPE_NAME(type)), type, list); });
  }
  static tree base(tree type, int i) { return TREE_VEC_ELT(BINFO_BASETYPES(TYPE_BINFO(type)), i); }
  static int n_bases(tree type) {
    tree v = BINFO_BASETYPES(TYPE_BINFO(type));
    return v ? TREE_VEC_LENGTH(v) : 0;
  }
  static bool has(const std::string &text, const char *what) { return text.find(what) != std::string::npos; }

  int errors_before = 0;
};

TEST_F(Tags, BaseAccessDefaultsByClassKey) {
  tree a = complete_class("TagA");
  struct Case {
    tree kind;
    int access;
    bool pub, prot, virt;
  } cases[] = {
      {record_type_node, 0, true, false, false}, {class_type_node, 0, false, false, false},
      {class_type_node, 1, true, false, false},  {class_type_node, 2, false, true, false},
      {class_type_node, 3, false, false, false}, {record_type_node, 4, true, false, true},
      {class_type_node, 4, false, false, true},  {class_type_node, 5, true, false, true},
      {record_type_node, 6, false, false, true},
  };
  for (const Case &c : cases) {
    tree d = make_class("TagD");
    EXPECT_EQ(derive(c.kind, d, bases({{c.access, a}})), "");
    ASSERT_EQ(n_bases(d), 1);
    tree b = base(d, 0);
    EXPECT_EQ(BINFO_TYPE(b), a);
    EXPECT_EQ(!!TREE_VIA_PUBLIC(b), c.pub) << c.access;
    EXPECT_EQ(!!TREE_VIA_PROTECTED(b), c.prot) << c.access;
    EXPECT_EQ(!!TREE_VIA_VIRTUAL(b), c.virt) << c.access;
    EXPECT_EQ(!!TYPE_USES_VIRTUAL_BASECLASSES(d), c.virt);
    EXPECT_EQ(BINFO_INHERITANCE_CHAIN(b), TYPE_BINFO(d));
    EXPECT_FALSE(TYPE_USES_MULTIPLE_INHERITANCE(d));
  }
  EXPECT_EQ(errorcount, errors_before);
}

TEST_F(Tags, RefusedBasesAreLeftOut) {
  tree a = complete_class("TagRA");
  tree b = complete_class("TagRB");
  tree d = make_class("TagRD");
  std::string err = derive(record_type_node, d, bases({{0, a}, {0, a}, {0, b}}));
  EXPECT_TRUE(has(err, "duplicate base type `TagRA' invalid")) << err;
  ASSERT_EQ(n_bases(d), 2);
  EXPECT_EQ(BINFO_TYPE(base(d, 0)), a);
  EXPECT_EQ(BINFO_TYPE(base(d, 1)), b);
  EXPECT_TRUE(TYPE_USES_MULTIPLE_INHERITANCE(d));
  EXPECT_TRUE(TYPE_USES_COMPLEX_INHERITANCE(d));
  EXPECT_FALSE(CLASSTYPE_MARKED(a) || CLASSTYPE_MARKED(b) || CLASSTYPE_MARKED(d));

  tree self = complete_class("TagSelf");
  err = derive(record_type_node, self, bases({{0, self}}));
  EXPECT_TRUE(has(err, "recursive type `TagSelf' undefined")) << err;
  EXPECT_EQ(n_bases(self), 0);

  tree incomplete = make_class("TagInc");
  tree d2 = make_class("TagRD2");
  err = derive(record_type_node, d2, bases({{0, incomplete}}));
  EXPECT_TRUE(has(err, "base class `TagInc' has incomplete type")) << err;
  EXPECT_EQ(n_bases(d2), 0);

  tree u = make_lang_type(UNION_TYPE);
  TYPE_NAME(u) = build_decl(TYPE_DECL, get_identifier("TagU"), u);
  err = derive(union_type_node, u, bases({{0, a}}));
  EXPECT_TRUE(has(err, "derived union `TagU' invalid")) << err;
  EXPECT_EQ(errorcount, errors_before + 4);
}

TEST_F(Tags, OneBaseCopiesItsMultipleInheritanceMark) {
  tree a = complete_class("TagMA");
  tree b = complete_class("TagMB");
  tree m = make_class("TagMM");
  derive(record_type_node, m, bases({{0, a}, {0, b}}));
  TYPE_SIZE(m) = size_int(64);
  tree d = make_class("TagMD");
  EXPECT_EQ(derive(record_type_node, d, bases({{0, m}})), "");
  EXPECT_TRUE(TYPE_USES_MULTIPLE_INHERITANCE(d));
  EXPECT_TRUE(TYPE_USES_COMPLEX_INHERITANCE(d));
}

TEST_F(Tags, AttributesSplitFromSpecifiersInOrder) {
  // int __attribute__((a1, a2)) const __attribute__((a3)): specifiers keep
  // their cells, attribute lists are joined whole.
  tree a1 = build_tree_list(get_identifier("a1"), nullptr);
  tree a2 = build_tree_list(get_identifier("a2"), nullptr);
  TREE_CHAIN(a1) = a2;
  tree a3 = build_tree_list(get_identifier("a3"), nullptr);
  tree s_int = build_tree_list(nullptr, get_identifier("int"));
  tree s_const = build_tree_list(nullptr, get_identifier("const"));
  tree list = s_int;
  TREE_CHAIN(s_int) = build_tree_list(a1, nullptr);
  TREE_CHAIN(TREE_CHAIN(s_int)) = s_const;
  TREE_CHAIN(s_const) = build_tree_list(a3, nullptr);

  tree specs, attrs;
  split_specs_attrs(list, &specs, &attrs);
  ASSERT_EQ(list_length(specs), 2);
  EXPECT_EQ(specs, s_int);
  EXPECT_EQ(TREE_CHAIN(specs), s_const);
  ASSERT_EQ(list_length(attrs), 3);
  EXPECT_EQ(attrs, a1);
  EXPECT_EQ(TREE_CHAIN(attrs), a2);
  EXPECT_EQ(TREE_CHAIN(TREE_CHAIN(attrs)), a3);

  // Not a list: all specifiers.
  tree single = get_identifier("int");
  split_specs_attrs(single, &specs, &attrs);
  EXPECT_EQ(specs, single);
  EXPECT_EQ(attrs, nullptr);

  // strip_attrs warns once per attribute.
  tree b1 = build_tree_list(get_identifier("b1"), nullptr);
  TREE_CHAIN(b1) = build_tree_list(get_identifier("b2"), nullptr);
  tree l2 = build_tree_list(nullptr, get_identifier("int"));
  TREE_CHAIN(l2) = build_tree_list(b1, nullptr);
  tree got = nullptr;
  std::string err = testing::diagnostics_of([&] { got = strip_attrs(l2); });
  EXPECT_EQ(got, l2);
  EXPECT_EQ(TREE_CHAIN(got), nullptr);
  EXPECT_TRUE(has(err, "warning: `b1' attribute ignored")) << err;
  EXPECT_TRUE(has(err, "warning: `b2' attribute ignored")) << err;
}


// An enumerator list as build_enumerator leaves it: (name, const_decl).
tree enumerators(std::initializer_list<long> values) {
  tree list = nullptr;
  int i = 0;
  for (long v : values) {
    tree value = build_int_2_wide(static_cast<unsigned>(v), v < 0 ? -1 : 0);
    TREE_TYPE(value) = integer_type_node;
    std::string name = "en" + std::to_string(i++);
    tree decl = build_decl(CONST_DECL, get_identifier(name.c_str()), integer_type_node);
    DECL_INITIAL(decl) = value;
    list = chainon(list, build_tree_list(DECL_NAME(decl), decl));
  }
  return list;
}

TEST_F(Tags, EnumerationRangeAndPrecision) {
  struct Case {
    std::initializer_list<long> values;
    int short_enums;
    bool is_unsigned;
    int precision;
    long min, max;
  } cases[] = {
      // 0, 5, 6 need three bits: the range of those, the precision of int.
      {{0, 5, 6}, 0, true, 32, 0, 7},
      {{-1, 1}, 0, false, 32, -2, 1},
      {{-1, 1}, 1, false, 8, -2, 1},
      {{0, 300}, 1, true, 16, 0, 511},
      {{}, 0, true, 32, 0, 1},  // no enumerators: the one bit of 0
  };
  for (const Case &c : cases) {
    flag_short_enums = c.short_enums;
    tree type = make_node(ENUMERAL_TYPE);
    tree list = enumerators(c.values);
    testing::diagnostics_of([&] { EXPECT_EQ(finish_enum(type, list), type); });
    EXPECT_EQ(!!TREE_UNSIGNED(type), c.is_unsigned) << c.max;
    EXPECT_EQ(TYPE_PRECISION(type), c.precision) << c.max;
    EXPECT_EQ(static_cast<long>(TREE_INT_CST_LOW(TYPE_MIN_VALUE(type))) |
                  (TREE_INT_CST_HIGH(TYPE_MIN_VALUE(type)) < 0 ? ~0xffffffffL : 0),
              c.min);
    EXPECT_EQ(static_cast<long>(TREE_INT_CST_LOW(TYPE_MAX_VALUE(type))), c.max);
    EXPECT_EQ(TYPE_VALUES(type), c.values.size() ? list : nullptr);
    // Each enumerator and its value take the enumeration's type; the
    // list holds the values themselves.
    for (tree cell = TYPE_VALUES(type); cell; cell = TREE_CHAIN(cell)) {
      EXPECT_EQ(TREE_CODE(TREE_VALUE(cell)), INTEGER_CST);
      EXPECT_EQ(TREE_TYPE(TREE_VALUE(cell)), type);
    }
  }
  flag_short_enums = 0;
}


// A class with one virtual function (declared inline or not, defined here
// or not) and its virtual table variable.
struct VtableCase {
  tree type;
  tree method;
  tree table;
};
VtableCase class_with_virtual(const char *name, bool inline_fn, bool defined_here) {
  VtableCase c;
  c.type = make_class(name);
  TYPE_SIZE(c.type) = size_int(32);
  TYPE_VIRTUAL_P(c.type) = 1;
  CLASSTYPE_INTERFACE_UNKNOWN(c.type) = 1;
  CLASSTYPE_INTERFACE_ONLY(c.type) = 0;
  c.method = build_lang_decl(FUNCTION_DECL, get_identifier("vf"), build_function_type(void_type_node, void_list_node));
  DECL_VINDEX(c.method) = integer_zero_node;
  DECL_THIS_INLINE(c.method) = inline_fn;
  DECL_EXTERNAL(c.method) = !defined_here;
  TYPE_METHODS(c.type) = c.method;
  c.table = build_decl(VAR_DECL, get_identifier("_vt"), ptr_type_node ? ptr_type_node : integer_type_node);
  DECL_VIRTUAL_P(c.table) = 1;
  DECL_CONTEXT(c.table) = c.type;
  return c;
}

TEST_F(Tags, VirtualTableGoesWhereTheKeyMethodIs) {
  int saved_write_virtuals = write_virtuals;
  write_virtuals = 0;
  struct Case {
    const char *name;
    bool inline_fn, defined_here;
    bool weak, external, interface_known;
  } cases[] = {
      // All virtual functions inline: a weak definition in every object.
      {"VtInline", true, true, true, false, false},
      // The key method is defined here: this object defines the table.
      {"VtHere", false, true, false, false, true},
      // The key method is defined elsewhere: an external reference only.
      {"VtElsewhere", false, false, false, true, true},
  };
  for (const Case &k : cases) {
    VtableCase c = class_with_virtual(k.name, k.inline_fn, k.defined_here);
    finish_prevtable_vardecl(nullptr, c.table);
    EXPECT_EQ(!!DECL_WEAK(c.table), k.weak) << k.name;
    EXPECT_EQ(!!DECL_EXTERNAL(c.table), k.external) << k.name;
    EXPECT_TRUE(TREE_PUBLIC(c.table)) << k.name;
    EXPECT_EQ(CLASSTYPE_INTERFACE_KNOWN(c.type), k.interface_known) << k.name;
    if (k.interface_known) EXPECT_EQ(!!CLASSTYPE_VTABLE_NEEDS_WRITING(c.type), k.defined_here) << k.name;
  }
  // "+e1" and "+e0" decide for every table: public, and external with +e0.
  for (int mode : {1, -1}) {
    write_virtuals = mode;
    VtableCase c = class_with_virtual("VtForced", true, true);
    import_export_vtable(c.table, c.type, 0);
    EXPECT_TRUE(TREE_PUBLIC(c.table));
    EXPECT_EQ(!!DECL_EXTERNAL(c.table), mode < 0);
    EXPECT_FALSE(DECL_WEAK(c.table));
  }
  write_virtuals = saved_write_virtuals;
}

}  // namespace
}  // namespace compiler
