// Completing classes built member by member: the layout of classes
// without virtual functions or virtual bases is clang++ -m32's (the values
// below are its sizeof and offsetof), table pointers are named and placed
// and shared with the primary base, virtual functions get their indexes
// and tables their names, and member problems get their messages.
#include <gtest/gtest.h>

#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/parse/parse.h"
#include "tests/compiler/cxx/cxx_test_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace {

class ClassFinish : public ::testing::Test {
 protected:
  void SetUp() override {
    start_classes();
    flag_vtable_thunks = 0;
    make_entry_type();
    current_binding_level = class_binding_level = nullptr;
    pushlevel(0);
    global_binding_level = current_binding_level;
    previous_class_type = nullptr;
  }
  void TearDown() override {
    while (!global_bindings_p()) poplevel(0, 0, 0);
    current_binding_level = global_binding_level = nullptr;
  }

  // The table entry record {delta, index, pfn}, or a pointer with thunks.
  static void make_entry_type() {
    if (flag_vtable_thunks) {
      vtable_entry_type = build_pointer_type(build_function_type(integer_type_node, nullptr));
      return;
    }
    tree record = make_node(RECORD_TYPE);
    tree d = build_decl(FIELD_DECL, get_identifier("__delta"), delta_type_node);
    tree i = build_decl(FIELD_DECL, get_identifier("__index"), delta_type_node);
    tree p = build_decl(FIELD_DECL, get_identifier("__pfn"), ptr_type_node);
    TREE_CHAIN(d) = i;
    TREE_CHAIN(i) = p;
    TYPE_FIELDS(record) = d;
    layout_type(record);
    vtable_entry_type = record;
  }

  static tree field(const char *name, tree type) {
    return build_lang_field_decl(FIELD_DECL, name ? get_identifier(name) : nullptr, type);
  }
  static tree virtual_method(tree type, const char *name) {
    tree fn = build_lang_decl(FUNCTION_DECL, get_identifier(name),
                              build_cplus_method_type(type, void_type_node, void_list_node));
    DECL_ASSEMBLER_NAME(fn) = get_identifier((std::string(name) + "__" + "X").c_str());
    DECL_VINDEX(fn) = error_mark_node;
    return fn;
  }
  // Completes T from its public members, with the messages captured.
  std::string complete(tree t, std::initializer_list<tree> members) {
    tree chain = nullptr;
    for (auto it = members.end(); it != members.begin();) {
      tree m = *--it;
      TREE_CHAIN(m) = chain;
      chain = m;
    }
    return testing::diagnostics_of([&] {
      pushclass(t, 0);
      TYPE_BEING_DEFINED(t) = 1;
      finish_struct(t, build_tree_list(access_code_node(ACCESS_PUBLIC), chain), 0);
    });
  }
  static unsigned bytes(tree t) { return static_cast<unsigned>(TREE_INT_CST_LOW(TYPE_SIZE(t))) / 8; }
  static unsigned at(tree f) { return static_cast<unsigned>(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(f))) / 8; }
  static unsigned base_at(tree t, int i) {
    return static_cast<unsigned>(TREE_INT_CST_LOW(BINFO_OFFSET(BINFO_BASETYPE(TYPE_BINFO(t), i))));
  }
};

TEST_F(ClassFinish, LayoutWithoutVirtualsIsClangs) {
  tree int_t = integer_type_node, char_t = char_type_node, short_t = short_integer_type_node;

  // struct S1 { char a; int b; short c; };  12, b@4, c@8
  tree s1 = make_class("S1");
  tree s1b = field("b", int_t), s1c = field("c", short_t);
  complete(s1, {field("a", char_t), s1b, s1c});
  EXPECT_EQ(bytes(s1), 12u);
  EXPECT_EQ(at(s1b), 4u);
  EXPECT_EQ(at(s1c), 8u);

  // struct A { int i; char c; }; struct B { char x; };
  // struct D1 : A, B { char d; };  12, B@8, d@9
  tree a = make_class("A"), b = make_class("B");
  complete(a, {field("i", int_t), field("c", char_t)});
  complete(b, {field("x", char_t)});
  tree d1 = make_class("D1");
  public_bases(d1, {a, b});
  tree d1d = field("d", char_t);
  complete(d1, {d1d});
  EXPECT_EQ(bytes(d1), 12u);
  EXPECT_EQ(base_at(d1, 1), 8u);
  EXPECT_EQ(at(d1d), 9u);

  // struct B2 { char y; }; struct D2 : B, B2 { char d; };  3, B2@1, d@2
  tree b2 = make_class("B2");
  complete(b2, {field("y", char_t)});
  tree d2 = make_class("D2");
  public_bases(d2, {b, b2});
  tree d2d = field("d", char_t);
  complete(d2, {d2d});
  EXPECT_EQ(bytes(d2), 3u);
  EXPECT_EQ(base_at(d2, 1), 1u);
  EXPECT_EQ(at(d2d), 2u);

  // struct Ai { int i; }; struct D3 : B, Ai { char d; };  12, Ai@4, d@8
  tree ai = make_class("Ai");
  complete(ai, {field("i", int_t)});
  tree d3 = make_class("D3");
  public_bases(d3, {b, ai});
  tree d3d = field("d", char_t);
  complete(d3, {d3d});
  EXPECT_EQ(bytes(d3), 12u);
  EXPECT_EQ(base_at(d3, 1), 4u);
  EXPECT_EQ(at(d3d), 8u);
  EXPECT_EQ(TYPE_ALIGN(d3), 32u);

  // struct E3 : D3 { short s; }: clang puts s into D3's tail padding (10,
  // size 12); a base here keeps its whole size, so that copying a D3
  // subobject never overwrites members of the derived class: s@12, 16.
  tree e3 = make_class("E3");
  public_bases(e3, {d3});
  tree e3s = field("s", short_t);
  complete(e3, {e3s});
  EXPECT_EQ(at(e3s), 12u);
  EXPECT_EQ(bytes(e3), 16u);

  // An empty class takes one byte.
  tree empty = make_class("Empty");
  complete(empty, {});
  EXPECT_EQ(bytes(empty), 1u);
}

TEST_F(ClassFinish, TablePointerIsNamedPlacedAndShared) {
  // struct V { virtual void f(); int x; };  8: the pointer first, x@4
  tree v = make_class("V");
  tree vf = virtual_method(v, "f");
  tree vx = field("x", integer_type_node);
  complete(v, {vf, vx});
  ASSERT_NE(TYPE_VFIELD(v), nullptr);
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NAME(TYPE_VFIELD(v))), "_vptr.V");
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(TYPE_VFIELD(v))), ".vf");
  EXPECT_EQ(at(TYPE_VFIELD(v)), 0u);
  EXPECT_EQ(at(vx), 4u);
  EXPECT_EQ(bytes(v), 8u);
  EXPECT_TRUE(TYPE_VIRTUAL_P(v));
  // Without thunks the first virtual function has index 1.
  EXPECT_EQ(TREE_INT_CST_LOW(DECL_VINDEX(vf)), 1u);
  EXPECT_EQ(CLASSTYPE_VSIZE(v), 1);
  tree vtable = BINFO_VTABLE(TYPE_BINFO(v));
  ASSERT_NE(vtable, nullptr);
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NAME(vtable)), "_vt.1V");
  EXPECT_EQ(list_length(BINFO_VIRTUALS(TYPE_BINFO(v))), 2);

  // struct W : V { int y; };  12: no new pointer, the base's is reused.
  tree w = make_class("W");
  public_bases(w, {v});
  tree wy = field("y", integer_type_node);
  complete(w, {wy});
  ASSERT_NE(TYPE_VFIELD(w), nullptr);
  EXPECT_EQ(DECL_NAME(TYPE_VFIELD(w)), DECL_NAME(TYPE_VFIELD(v)));
  EXPECT_EQ(at(TYPE_VFIELD(w)), 0u);
  EXPECT_EQ(at(wy), 8u);
  EXPECT_EQ(bytes(w), 12u);
  EXPECT_EQ(CLASSTYPE_VFIELD_PARENT(w), 0);
  EXPECT_TRUE(TYPE_VIRTUAL_P(w));
}

TEST_F(ClassFinish, ThunkTablesStartWithTwoEntries) {
  flag_vtable_thunks = 1;
  make_entry_type();
  tree t = make_class("T");
  tree tf = virtual_method(t, "f"), tg = virtual_method(t, "g");
  complete(t, {tf, tg});
  EXPECT_EQ(TREE_INT_CST_LOW(DECL_VINDEX(tf)), 2u);
  EXPECT_EQ(TREE_INT_CST_LOW(DECL_VINDEX(tg)), 3u);
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NAME(BINFO_VTABLE(TYPE_BINFO(t)))), "__vt_1T");
  EXPECT_EQ(list_length(BINFO_VIRTUALS(TYPE_BINFO(t))), 4);
  flag_vtable_thunks = 0;
  make_entry_type();
}

TEST_F(ClassFinish, MemberProblemsAreReported) {
  struct {
    tree type;
    const char *name;
    const char *message;
  } cases[] = {
      {build_function_type(integer_type_node, void_list_node), "fn", "field `Bad::fn' invalidly declared function type"},
      {build_cplus_method_type(make_class("M"), integer_type_node, void_list_node), "mfn",
       "field `Bad::mfn' invalidly declared method type"},
  };
  for (auto &c : cases) {
    tree t = make_class("Bad");
    tree f = field(c.name, c.type);
    std::string text = complete(t, {f});
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_EQ(TREE_CODE(TREE_TYPE(f)), POINTER_TYPE);
  }

  // Duplicate members: every later one goes.
  tree t = make_class("Dup");
  tree x1 = field("x", integer_type_node), x2 = field("x", integer_type_node), x3 = field("x", char_type_node);
  std::string text = complete(t, {x1, x2, x3});
  EXPECT_NE(text.find("duplicate member `Dup::x'"), std::string::npos) << text;
  EXPECT_EQ(TYPE_FIELDS(t), x1);
  EXPECT_EQ(TREE_CHAIN(x1), nullptr);
  EXPECT_EQ(bytes(t), 4u);

  // Bit-field widths.
  tree bits = make_class("Bits");
  tree wide = field("wide", long_long_unsigned_type_node);
  DECL_BIT_FIELD(wide) = 1;
  DECL_INITIAL(wide) = build_int_2_wide(65, 0);
  tree neg = field("neg", integer_type_node);
  DECL_BIT_FIELD(neg) = 1;
  DECL_INITIAL(neg) = build_int_2_wide(static_cast<unsigned>(-1), -1);
  TREE_TYPE(DECL_INITIAL(neg)) = integer_type_node;
  text = complete(bits, {wide, neg});
  EXPECT_NE(text.find("sorry, not implemented: bit-fields larger than 64 bits"), std::string::npos) << text;
  EXPECT_NE(text.find("  in declaration of `Bits::wide'"), std::string::npos) << text;
  EXPECT_NE(text.find("negative width in bit-field `Bits::neg'"), std::string::npos) << text;
  EXPECT_FALSE(DECL_BIT_FIELD(wide));
}

}  // namespace
}  // namespace compiler
