// Method vectors, access declarations, initialisation lists and the
// overriders placed in the tables of every base, on classes built member
// by member.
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

// Builds class nodes by hand, runs the steps that complete a class, and checks the resulting
// slots, chains, flags, messages and table entries. Some tests call a single step, such as
// finish_struct_methods or alter_access, while others go through complete(), which chains the
// members, enters the class scope and runs finish_struct with the diagnostics captured. The steps
// work on global state: the binding levels, the table entry type and the class left last. SetUp
// therefore resets these before each test, and TearDown closes the levels a test leaves open.
class ClassMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    start_classes();
    // Without thunks a table entry is the record {delta, index, pfn} built below. delta_of and the
    // expected index 1 for a first virtual function depend on that form.
    flag_vtable_thunks = 0;
    // Built by the first test that runs and reused by the later ones. The fields must be chained
    // before layout_type, and delta must come first because delta_of reads the first element.
    if (!entry_type) {
      entry_type = make_node(RECORD_TYPE);
      tree d = build_decl(FIELD_DECL, get_identifier("__delta"), delta_type_node);
      tree i = build_decl(FIELD_DECL, get_identifier("__index"), delta_type_node);
      tree p = build_decl(FIELD_DECL, get_identifier("__pfn"), ptr_type_node);
      TREE_CHAIN(d) = i;
      TREE_CHAIN(i) = p;
      TYPE_FIELDS(entry_type) = d;
      layout_type(entry_type);
    }
    vtable_entry_type = entry_type;
    current_binding_level = class_binding_level = nullptr;
    pushlevel(0);
    global_binding_level = current_binding_level;
    // No class from an earlier test may count as the one whose bindings are still in place.
    previous_class_type = nullptr;
  }
  void TearDown() override {
    while (!global_bindings_p()) poplevel(0, 0, 0);
    // The loop stops at the file level, which is not popped but only let go; the next SetUp pushes
    // a new one.
    current_binding_level = global_binding_level = nullptr;
  }
  static inline tree entry_type;

  // A member function NAME of class T taking PARMS, named ASMNAME.
  static tree method(tree t, const char *name, const char *asmname, tree parm_types, tree ret = nullptr) {
    // A null RET means void. NAME and ASMNAME are independent, so a test can give two methods the
    // same assembler name to provoke a conflict.
    tree fn = build_lang_decl(FUNCTION_DECL, get_identifier(name),
                              build_cplus_method_type(t, ret ? ret : void_type_node, parm_types));
    DECL_ASSEMBLER_NAME(fn) = get_identifier(asmname);
    DECL_CLASS_CONTEXT(fn) = t;
    DECL_CONTEXT(fn) = t;
    return fn;
  }
  // Links the items from last to first, so the chain keeps the listed order: {f, g} gives f, then
  // g, then null. It overwrites each node's TREE_CHAIN, so a node can be in only one such list at
  // a time.
  static tree chain(std::initializer_list<tree> items) {
    tree head = nullptr;
    for (auto it = items.end(); it != items.begin();) {
      tree m = *--it;
      TREE_CHAIN(m) = head;
      head = m;
    }
    return head;
  }
  // There is no popclass here: finish_struct is expected to leave the scope entered by pushclass,
  // and ClassScopesCacheTheirBindings relies on that when it counts a depth of exactly 25 after 25
  // pushes.
  std::string complete(tree t, std::initializer_list<tree> members) {
    return testing::diagnostics_of([&] {
      pushclass(t, 0);
      TYPE_BEING_DEFINED(t) = 1;
      finish_struct(t, build_tree_list(access_code_node(ACCESS_PUBLIC), chain(members)), 0);
    });
  }
  template <typename F>
  static std::string messages(F run) {
    return testing::diagnostics_of([&] { run(); });
  }
  static bool has(const std::string &text, const char *what) { return text.find(what) != std::string::npos; }
  static int delta_of(tree entry) { return int_cst_value(TREE_VALUE(CONSTRUCTOR_ELTS(entry))); }
};

TEST_F(ClassMembers, MethodVectorSlotsAndCopyFacts) {
  tree a = make_class("A");
  tree name = DECL_NAME(TYPE_NAME(a));
  tree ctor = method(a, "A", "__1A", void_list_node);
  tree copy = method(a, "A", "__1ARC1A", parms({ref(cst(a))}));
  // The second parameter has the default argument 0 in the purpose of its list node, so this
  // constructor, too, can be called with a single A&.
  tree copy2 = method(a, "A", "__1AR1Ai", tree_cons(nullptr, ref(a), tree_cons(integer_zero_node, integer_type_node, void_list_node)));
  tree priv = method(a, "A", "__1AR1A", parms({ref(a)}));
  TREE_PRIVATE(priv) = 1;
  ASSERT_EQ(DECL_NAME(ctor), name);
  tree to_int = method(a, IDENTIFIER_POINTER(build_typename_overload(integer_type_node)), "__opi__1A", void_list_node,
                       integer_type_node);
  tree to_dref = method(a, IDENTIFIER_POINTER(build_typename_overload(ref(double_type_node))), "__opRd__1A",
                        void_list_node, ref(double_type_node));
  tree f = method(a, "f", "f__1A", void_list_node);
  tree g = method(a, "g", "g__1A", void_list_node);
  tree f2 = method(a, "f", "f__1Ai", parms({integer_type_node}));

  // The methods are passed in mixed order, so the slots checked below must come from the sorting
  // and not from the input. Nine methods fill five slots: four constructors share one, f and f2
  // share another, and the two conversions and g take one each.
  tree vec = finish_struct_methods(a, chain({f, ctor, g, to_int, copy, f2, copy2, to_dref, priv}), 1);
  ASSERT_NE(vec, nullptr);
  EXPECT_EQ(TYPE_HAS_NONPUBLIC_CTOR(a), 2);
  EXPECT_TRUE(TYPE_HAS_INT_CONVERSION(a));
  // The conversion is to double&, so the flag has to look through the reference.
  EXPECT_TRUE(TYPE_HAS_REAL_CONVERSION(a));
  // Slot 0 the constructors, then the conversions, then the other names
  // in order of first declaration.
  ASSERT_EQ(TREE_VEC_LENGTH(vec), 5);
  EXPECT_EQ(DECL_NAME(TREE_VEC_ELT(vec, 0)), name);
  EXPECT_EQ(TREE_VEC_ELT(vec, 1), to_int);
  EXPECT_EQ(TREE_VEC_ELT(vec, 2), to_dref);
  EXPECT_EQ(TREE_VEC_ELT(vec, 3), f);
  EXPECT_EQ(DECL_NEXT_OVERLOAD(f), f2);
  EXPECT_EQ(TREE_VEC_ELT(vec, 4), g);
  // The ordinary chain runs through every slot, constructors first.
  int count = 0;
  for (tree x = TYPE_METHODS(a); x; x = TREE_CHAIN(x)) count++;
  EXPECT_EQ(count, 9);
  EXPECT_EQ(DECL_NAME(TYPE_METHODS(a)), name);
}

TEST_F(ClassMembers, MethodVectorConflicts) {
  tree b = make_class("B");
  tree f = method(b, "f", "f__1B", void_list_node);
  tree again = method(b, "f", "f__1B", void_list_node);
  tree del1 = method(b, IDENTIFIER_POINTER(ansi_opname[DL_EXPR]), "__dl__1BPv", parms({ptr_type_node}));
  tree del2 = method(b, IDENTIFIER_POINTER(ansi_opname[DL_EXPR]), "__dl__1BPvUi", parms({ptr_type_node, unsigned_type_node}));
  // With every method private, the warning about a class whose member functions are all private is
  // due as well.
  TREE_PRIVATE(f) = TREE_PRIVATE(again) = TREE_PRIVATE(del1) = TREE_PRIVATE(del2) = 1;
  tree vec = nullptr;
  std::string text = messages([&] { vec = finish_struct_methods(b, chain({f, again, del1, del2}), 0); });
  EXPECT_TRUE(has(text, "ambiguous method `void B::f()' in structure")) << text;
  EXPECT_TRUE(has(text, "overloaded")) << text;
  EXPECT_TRUE(has(text, "previous declaration as")) << text;
  EXPECT_TRUE(has(text, "all member functions in class `B' are private")) << text;
  // The second f has the same assembler name as the first, so it is reported and not linked as an
  // overload.
  EXPECT_EQ(DECL_NEXT_OVERLOAD(f), nullptr);
  // Slot 0 stays set aside for constructors although B has none, and f takes slot 1. Of the two
  // operator delete functions the first one keeps the slot.
  EXPECT_EQ(TREE_VEC_ELT(vec, 2), del1);
}

TEST_F(ClassMembers, AccessDeclarations) {
  tree c = make_class("C");
  tree pub = build_lang_field_decl(FIELD_DECL, get_identifier("pub"), integer_type_node);
  tree prot = build_lang_field_decl(FIELD_DECL, get_identifier("prot"), integer_type_node);
  TREE_PROTECTED(prot) = 1;
  tree priv = build_lang_field_decl(FIELD_DECL, get_identifier("priv"), integer_type_node);
  TREE_PRIVATE(priv) = 1;
  struct {
    tree member;
    int access;
    int result;
    const char *message;
  } cases[] = {
      {pub, access_private, 0, "cannot reduce access of public member `pub'"},
      {pub, access_public, 1, nullptr},
      {pub, access_public, 0, nullptr},  // the same again: silently ignored
      {prot, access_public, 1, "cannot make protected `prot' non-protected"},
      {prot, access_private, 0, "conflicting access specifications for field `prot', ignored"},
      {priv, access_private, 1, nullptr},
      {priv, access_public, 0, "conflicting access specifications for field `priv', ignored"},
  };
  // The order of the cases matters, because an accepted access is remembered for the class. Making
  // prot public gives a message but still returns 1, so the later private request conflicts with
  // it and returns 0.
  for (auto &k : cases) {
    // Starts at a value that no case expects, so a result that was never assigned would fail.
    int result = -1;
    std::string text = messages([&] { result = alter_access(c, k.member, k.access); });
    EXPECT_EQ(result, k.result) << IDENTIFIER_POINTER(DECL_NAME(k.member)) << " " << k.access;
    if (k.message)
      EXPECT_TRUE(has(text, k.message)) << text;
    else
      EXPECT_EQ(text, "");
  }
}

TEST_F(ClassMembers, InitialisationLists) {
  // A member of a class type that needs construction: the member part
  // alone, (member, class).
  tree m = make_class("M");
  TYPE_NEEDS_CONSTRUCTING(m) = 1;
  TYPE_SIZE(m) = size_int(8);
  TYPE_ALIGN(m) = 8;
  tree holder = make_class("Holder");
  tree mem = build_lang_field_decl(FIELD_DECL, get_identifier("m"), m);
  // Holder is never completed; its field chain is set directly, which is enough for
  // build_class_init_list.
  TYPE_FIELDS(holder) = mem;
  build_class_init_list(holder);
  tree list = CLASSTYPE_BASE_INIT_LIST(holder);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(TREE_PURPOSE(list), mem);
  EXPECT_EQ(TREE_VALUE(list), holder);
  EXPECT_EQ(TREE_CHAIN(list), nullptr);

  // D : B with a constructor: (none, B's node).
  tree b = make_class("CB");
  TYPE_HAS_CONSTRUCTOR(b) = 1;
  tree d = make_class("CD");
  public_bases(d, {b});
  build_class_init_list(d);
  list = CLASSTYPE_BASE_INIT_LIST(d);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(TREE_PURPOSE(list), nullptr);
  // A null purpose marks a base entry, where a member entry has the field. The value is the node
  // of CB inside CD, not CB's own TYPE_BINFO.
  EXPECT_EQ(TREE_VALUE(list), BINFO_BASETYPE(TYPE_BINFO(d), 0));

  // A base without constructor or list of its own gives nothing.
  tree plain = make_class("Plain");
  tree e = make_class("CE");
  public_bases(e, {plain});
  build_class_init_list(e);
  EXPECT_EQ(CLASSTYPE_BASE_INIT_LIST(e), nullptr);
}

TEST_F(ClassMembers, OverridersGetTheirDeltasInEveryTable) {
  // struct A { virtual void f(); int a; }; struct B { virtual void f(); int b; };
  // struct C : A, B { void f(); }: C's own table (shared with A) gets C::f
  // with delta 0, B's fresh table inside C gets C::f with minus B's offset.
  tree a = make_class("OA"), b = make_class("OB"), c = make_class("OC");
  // The assembler names that entering the tags gives.
  for (tree t : {a, b, c}) DECL_ASSEMBLER_NAME(TYPE_NAME(t)) = get_identifier(build_overload_name(t, 1, 1));
  tree af = method(a, "f", "f__2OA", void_list_node);
  // error_mark_node marks the function as virtual with no index yet; completing the class replaces
  // it with a number.
  DECL_VINDEX(af) = error_mark_node;
  complete(a, {af, build_lang_field_decl(FIELD_DECL, get_identifier("a"), integer_type_node)});
  tree bf = method(b, "f", "f__2OB", void_list_node);
  DECL_VINDEX(bf) = error_mark_node;
  complete(b, {bf, build_lang_field_decl(FIELD_DECL, get_identifier("b"), integer_type_node)});
  public_bases(c, {a, b});
  tree cf = method(c, "f", "f__2OC", void_list_node);
  DECL_VINDEX(cf) = af;  // overrides a base's function: placed later
  std::string text = complete(c, {cf});

  // OA takes a 4-byte table pointer and a 4-byte int, so OB starts at byte 8.
  EXPECT_EQ(TREE_INT_CST_LOW(BINFO_OFFSET(BINFO_BASETYPE(TYPE_BINFO(c), 1))), 8u);
  tree own = BINFO_VIRTUALS(TYPE_BINFO(c));
  // The first element of the list is the type entry, so the first virtual function is in the
  // second.
  tree own_f = TREE_VALUE(TREE_CHAIN(own));
  EXPECT_EQ(vtable_entry_fndecl(own_f), cf) << text;
  EXPECT_EQ(delta_of(own_f), 0);
  tree b_in_c = BINFO_BASETYPE(TYPE_BINFO(c), 1);
  tree b_f = TREE_VALUE(TREE_CHAIN(BINFO_VIRTUALS(b_in_c)));
  EXPECT_EQ(vtable_entry_fndecl(b_f), cf);
  // A call through OB arrives with the address of the part at byte 8, and adding -8 leads back to
  // the start of OC, which C::f expects.
  EXPECT_EQ(delta_of(b_f), -8);
  EXPECT_NE(BINFO_VTABLE(b_in_c), BINFO_VTABLE(TYPE_BINFO(b)));
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NAME(BINFO_VTABLE(b_in_c))), "_vt.2OC.2OB");
  // The type entry of the fresh table holds minus the base's offset.
  EXPECT_EQ(delta_of(TREE_VALUE(BINFO_VIRTUALS(b_in_c))), -8);
  // The overrider took the index of the function it replaces.
  EXPECT_EQ(TREE_INT_CST_LOW(DECL_VINDEX(cf)), 1u);
  // B's own table is untouched.
  EXPECT_EQ(vtable_entry_fndecl(TREE_VALUE(TREE_CHAIN(BINFO_VIRTUALS(TYPE_BINFO(b))))), bf);
}

TEST_F(ClassMembers, OverrideTest) {
  tree a = make_class("TA");
  tree f = method(a, "f", "f__2TA", void_list_node);
  // Built without method(), because the object type here is const TA rather than the class itself.
  tree fc = build_lang_decl(FUNCTION_DECL, get_identifier("f"),
                            build_cplus_method_type(cst(a), void_type_node, void_list_node));
  DECL_ASSEMBLER_NAME(fc) = get_identifier("f__C2TA");
  tree fi = method(a, "f", "f__2TAi", parms({integer_type_node}));
  tree d1 = method(a, "~TA", "_._2TA", void_list_node);
  tree d2 = method(a, "~TB", "_._2TB", void_list_node);
  EXPECT_TRUE(overrides(f, f));
  EXPECT_FALSE(overrides(fc, f));  // const and non-const differ
  EXPECT_FALSE(overrides(fi, f));
  EXPECT_TRUE(overrides(d1, d2));  // destructors override destructors
  EXPECT_FALSE(overrides(d1, f));
}

TEST_F(ClassMembers, ClassScopesCacheTheirBindings) {
  tree a = make_class("SA"), b = make_class("SB");
  tree x = build_lang_field_decl(FIELD_DECL, get_identifier("only_in_a"), integer_type_node);
  complete(a, {x});
  complete(b, {build_lang_field_decl(FIELD_DECL, get_identifier("only_in_b"), integer_type_node)});
  tree id = DECL_NAME(x);

  messages([&] {
    pushclass(a, 1);
    EXPECT_EQ(IDENTIFIER_CLASS_VALUE(id), x);
    popclass(1);
    // Left at depth 1: the bindings stay for the next entry of A.
    EXPECT_EQ(previous_class_type, a);
    EXPECT_EQ(IDENTIFIER_CLASS_VALUE(id), x);
    pushclass(a, 1);
    EXPECT_EQ(IDENTIFIER_CLASS_VALUE(id), x);
    popclass(1);
    // Another class backs A's bindings out first.
    pushclass(b, 1);
    // SB has no member of this name, so null shows that SA's binding was removed and not merely
    // hidden by another.
    EXPECT_EQ(IDENTIFIER_CLASS_VALUE(id), nullptr);
    EXPECT_EQ(current_class_type, b);
    popclass(1);
  });

  // Twenty-five nested scopes outgrow the first capacity of the stack.
  tree outer = current_class_type;
  messages([&] {
    // Even steps enter SA and odd ones SB, so neighbouring levels differ and a lost or repeated
    // stack entry shows up while unwinding.
    for (int i = 0; i < 25; i++) pushclass(i % 2 ? a : b, 0);
    EXPECT_EQ(current_class_depth, 25);
    for (int i = 24; i >= 0; i--) {
      EXPECT_EQ(current_class_type, i % 2 ? a : b);
      popclass(0);
    }
  });
  EXPECT_EQ(current_class_type, outer);
  EXPECT_EQ(current_class_depth, 0);
}

}  // namespace
}  // namespace compiler
