// Shared lists, the inheritance search and access, and friends, on class
// lattices built by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/function.h"
#include "support/demangle/demangle.h"
#include "tests/compiler/cxx/cxx_test_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace {

void start_search() {
  start();
  if (!error_mark_node) {
    error_mark_node = make_node(ERROR_MARK);
    TREE_TYPE(error_mark_node) = error_mark_node;
  }
  if (!unknown_type_node) unknown_type_node = make_node(LANG_TYPE);
  static bool ready = false;
  if (ready) return;
  ready = true;
  kiv_obstack_init(&class_obstack);
  init_search_processing();
}

// Derivation kinds of the lattice builders.
constexpr int PUB = 1, VIRT = 2, PROT = 4, PRIV = 0;

// Gives class D the direct bases listed, each a fresh node of the base's
// lattice with the derivation flags.
void derive(tree d, std::initializer_list<std::pair<tree, int>> bases) {
  tree vec = make_tree_vec(static_cast<int>(bases.size()));
  int i = 0;
  for (auto [base, how] : bases) {
    tree b = make_binfo(size_zero_node, base, nullptr, nullptr, nullptr);
    TREE_VIA_PUBLIC(b) = (how & PUB) != 0;
    TREE_VIA_VIRTUAL(b) = (how & VIRT) != 0;
    TREE_VIA_PROTECTED(b) = (how & PROT) != 0;
    if (how & VIRT) TYPE_USES_VIRTUAL_BASECLASSES(d) = 1;
    TREE_VEC_ELT(vec, i++) = b;
  }
  BINFO_BASETYPES(TYPE_BINFO(d)) = vec;
  CLASSTYPE_VBASECLASSES(d) = get_vbase_types(d);
}

// A data member NAME of class C (a static one with IS_STATIC).
tree member(tree c, const char *name, bool is_static = false, tree_code code = FIELD_DECL) {
  tree f = build_lang_field_decl(is_static ? VAR_DECL : code, get_identifier(name), integer_type_node);
  DECL_CONTEXT(f) = c;
  DECL_CLASS_CONTEXT(f) = c;
  if (is_static) TREE_STATIC(f) = 1;
  TREE_CHAIN(f) = TYPE_FIELDS(c);
  TYPE_FIELDS(c) = f;
  return f;
}

// A member function NAME of class C, put in a method vector slot of its own.
tree method(tree c, const char *name) {
  tree fn = build_lang_decl(FUNCTION_DECL, get_identifier(name), build_function_type(integer_type_node, void_list_node));
  DECL_CONTEXT(fn) = c;
  DECL_CLASS_CONTEXT(fn) = c;
  tree old = CLASSTYPE_METHOD_VEC(c);
  int n = old ? TREE_VEC_LENGTH(old) : 1;
  tree vec = make_tree_vec(n + 1);
  for (int i = 0; i < n; i++) TREE_VEC_ELT(vec, i) = old ? TREE_VEC_ELT(old, i) : nullptr;
  TREE_VEC_ELT(vec, n) = fn;
  CLASSTYPE_METHOD_VEC(c) = vec;
  return fn;
}

template <typename F>
std::string messages(F run) {
  return testing::diagnostics_of([&] { run(); });
}

TEST(SharedLists, EqualListsAreOneNode) {
  start_search();
  tree a = hash_tree_chain(integer_type_node, nullptr);
  EXPECT_EQ(hash_tree_chain(integer_type_node, nullptr), a);
  tree b = hash_tree_chain(integer_type_node, a);
  EXPECT_NE(b, a);
  EXPECT_EQ(hash_tree_chain(integer_type_node, a), b);
  // The derivation flags take part in the identity.
  tree pub = hash_tree_cons(1, 0, 0, nullptr, char_type_node, nullptr);
  tree virt = hash_tree_cons(1, 1, 0, nullptr, char_type_node, nullptr);
  EXPECT_NE(pub, virt);
  EXPECT_TRUE(TREE_VIA_VIRTUAL(virt));
  EXPECT_EQ(hash_tree_cons(1, 1, 0, nullptr, char_type_node, nullptr), virt);
}

TEST(SharedLists, ManyListsAreFoundAgainAsTheTableGrows) {
  start_search();
  // Every list made while the table was small is found after it has grown
  // many times over, and the lists made since are found too.
  std::vector<tree> made;
  tree chain = nullptr;
  for (int i = 0; i < 5000; i++) {
    chain = hash_tree_chain(i % 2 ? integer_type_node : char_type_node, chain);
    made.push_back(chain);
  }
  chain = nullptr;
  for (int i = 0; i < 5000; i++) {
    chain = hash_tree_chain(i % 2 ? integer_type_node : char_type_node, chain);
    ASSERT_EQ(chain, made[static_cast<size_t>(i)]) << "list " << i;
  }
}

TEST(SharedLists, ChainonSharesEverySuffix) {
  start_search();
  tree plain = tree_cons(nullptr, char_type_node, nullptr);
  EXPECT_EQ(hash_chainon(plain, nullptr), plain);
  tree tail = hash_tree_chain(double_type_node, nullptr);
  tree head = tree_cons(nullptr, integer_type_node, tree_cons(nullptr, char_type_node, nullptr));
  tree joined = hash_chainon(head, tail);
  EXPECT_EQ(TREE_VALUE(joined), integer_type_node);
  EXPECT_EQ(TREE_CHAIN(joined), hash_tree_chain(char_type_node, tail));
  EXPECT_EQ(TREE_CHAIN(TREE_CHAIN(joined)), tail);
  EXPECT_EQ(hash_chainon(head, tail), joined);
}

TEST(SharedLists, DeclListOfAClassName) {
  start_search();
  tree c = make_class("Cshared");
  tree id = get_identifier("Cshared");
  SET_IDENTIFIER_TYPE_VALUE(id, c);
  tree outside = get_decl_list(id);
  EXPECT_EQ(get_decl_list(id), outside);
  EXPECT_EQ(TREE_VALUE(outside), id);
  EXPECT_TRUE(TREE_PERMANENT(outside));
  // Inside the class's body its own name is never shared.
  tree saved = current_class_type;
  current_class_type = c;
  tree inside = get_decl_list(id);
  EXPECT_NE(inside, outside);
  EXPECT_NE(get_decl_list(id), inside);
  current_class_type = saved;
  // A class type gives its own one-element list; anything else a new one.
  EXPECT_EQ(get_decl_list(c), CLASSTYPE_AS_LIST(c));
  tree plain = get_decl_list(integer_type_node);
  EXPECT_EQ(TREE_VALUE(plain), integer_type_node);
  EXPECT_NE(get_decl_list(integer_type_node), plain);
}

TEST(Search, DerivationDistanceAndAmbiguity) {
  start_search();
  // D : B1, B2 with B1 : A and B2 : A; E : V1, V2 with V1, V2 : virtual W.
  tree a = make_class("A"), b1 = make_class("B1"), b2 = make_class("B2"), d = make_class("D");
  derive(b1, {{a, PUB}});
  derive(b2, {{a, PUB}});
  derive(d, {{b1, PUB}, {b2, PUB}});
  tree w = make_class("W"), v1 = make_class("V1"), v2 = make_class("V2"), e = make_class("E");
  derive(v1, {{w, PUB | VIRT}});
  derive(v2, {{w, PUB | VIRT}});
  derive(e, {{v1, PUB}, {v2, PRIV}});
  tree other = make_class("Other");

  struct {
    tree parent, type;
    int protect, distance;
  } cases[] = {
      {d, d, 0, 0},     {b1, d, 0, 1},    {a, d, 0, -2}, {other, d, 0, -1},
      {w, e, 0, 2},     // one virtual base object along two paths
      {w, e, 1, 2},     // the public path wins over the private one
      {v2, e, 1, -3},   // a private base is inaccessible
  };
  for (auto &c : cases) EXPECT_EQ(get_base_distance(c.parent, c.type, c.protect, nullptr), c.distance);

  tree path = nullptr;
  EXPECT_EQ(get_base_distance(a, b1, 0, &path), 1);
  EXPECT_EQ(BINFO_TYPE(path), a);
  EXPECT_EQ(BINFO_INHERITANCE_CHAIN(path), TYPE_BINFO(b1));
  // The marks of the walk are all cleared again.
  EXPECT_EQ(get_base_distance(a, d, 0, nullptr), -2);

  std::string out = messages([&] { EXPECT_EQ(get_binfo(a, d, 1), error_mark_node); });
  EXPECT_NE(out.find("type `A' is ambiguous base class for type `D'"), std::string::npos) << out;
  out = messages([&] { EXPECT_EQ(get_binfo(v2, e, 1), error_mark_node); });
  EXPECT_NE(out.find("fields of `V2' are inaccessible in `E' due to private inheritance"), std::string::npos) << out;
  EXPECT_EQ(get_binfo(other, d, 1), nullptr);
}

TEST(Search, FieldLookupHidingAndAmbiguity) {
  start_search();
  tree a = make_class("FA"), b = make_class("FB"), c = make_class("FC"), d = make_class("FD");
  tree ax = member(a, "x");
  tree bx = member(b, "x");
  tree as = member(a, "s", true);
  member(c, "y");
  member(b, "y");
  derive(b, {{a, PUB}});
  derive(c, {{a, PUB}});
  derive(d, {{b, PUB}, {c, PUB}});
  tree x = get_identifier("x");

  EXPECT_EQ(lookup_field(a, x, 0, 0), ax);
  // A member of the derived class hides the base's.
  EXPECT_EQ(lookup_field(b, x, 0, 0), bx);
  // FB::x hides FA::x seen through FB, but FC brings FA::x along another path.
  std::string out = messages([&] { EXPECT_EQ(lookup_field(d, get_identifier("y"), 1, 0), error_mark_node); });
  EXPECT_NE(out.find("request for member `y' is ambiguous"), std::string::npos) << out;
  // A static member reached along two paths is one member.
  EXPECT_EQ(lookup_field(d, get_identifier("s"), 1, 0), as);
  EXPECT_EQ(lookup_field(d, get_identifier("nothing"), 1, 0), nullptr);

  // A member function in a derived class hides a data member of its base.
  tree e = make_class("FE");
  derive(e, {{a, PUB}});
  method(e, "x");
  EXPECT_EQ(lookup_field(e, x, 1, 0), nullptr);
  // A data member hides the member functions of the bases.
  tree f = make_class("FF"), g = make_class("FG");
  method(f, "m");
  derive(g, {{f, PUB}});
  tree gm = member(g, "m");
  EXPECT_EQ(lookup_field(g, get_identifier("m"), 0, 0), gm);
  EXPECT_EQ(lookup_fnfields(TYPE_BINFO(g), get_identifier("m"), 1), nullptr);
  tree found = lookup_fnfields(TYPE_BINFO(f), get_identifier("m"), 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(TREE_PURPOSE(found), TYPE_BINFO(f));
}

TEST(Search, AccessAlongPaths) {
  start_search();
  tree a = make_class("PA"), b = make_class("PB"), c = make_class("PC");
  tree priv = member(a, "priv");
  TREE_PRIVATE(priv) = 1;
  tree prot = member(a, "prot");
  TREE_PROTECTED(prot) = 1;
  tree pub = member(a, "pub");
  derive(b, {{a, PRIV}});
  derive(c, {{a, PROT}});
  tree saved_class = current_class_type;
  current_class_type = nullptr;

  EXPECT_EQ(compute_access(TYPE_BINFO(a), priv), access_private);
  EXPECT_EQ(compute_access(TYPE_BINFO(a), prot), access_protected);
  EXPECT_EQ(compute_access(TYPE_BINFO(a), pub), access_public);
  std::string out = messages([&] { EXPECT_EQ(lookup_field(b, get_identifier("pub"), 1, 0), error_mark_node); });
  EXPECT_NE(out.find("member `pub' is from private base class"), std::string::npos) << out;
  out = messages([&] { EXPECT_EQ(lookup_field(c, get_identifier("pub"), 1, 0), error_mark_node); });
  EXPECT_NE(out.find("member `pub' is from protected base class"), std::string::npos) << out;
  out = messages([&] { EXPECT_EQ(lookup_field(a, get_identifier("priv"), 1, 0), error_mark_node); });
  EXPECT_NE(out.find("member `priv' is a private member of class `PA'"), std::string::npos) << out;

  // Inside the class, and for its friends, everything is public.
  current_class_type = a;
  EXPECT_EQ(compute_access(TYPE_BINFO(a), priv), access_public);
  current_class_type = b;
  make_friend_class(a, b);
  EXPECT_EQ(lookup_field(a, get_identifier("priv"), 1, 0), priv);
  current_class_type = nullptr;
  int saved_flag = flag_access_control;
  flag_access_control = 0;
  EXPECT_EQ(compute_access(TYPE_BINFO(a), priv), access_public);
  flag_access_control = saved_flag;
  current_class_type = saved_class;
}

TEST(Search, RememberedLookupsRepeatTheirMessages) {
  start_search();
  tree a = make_class("MA");
  TREE_PRIVATE(member(a, "hidden")) = 1;
  int saved = flag_memoize_lookups;
  flag_memoize_lookups = 1;
  tree saved_level = nullptr;
  (void)saved_level;
  current_binding_level = class_binding_level = nullptr;
  pushlevel(0);
  global_binding_level = current_binding_level;
  pushlevel(0);  // not at file scope
  push_memoized_context(nullptr, 0);
  tree name = get_identifier("hidden");
  int before = errorcount;
  std::string first = messages([&] { EXPECT_EQ(lookup_field(a, name, 1, 0), error_mark_node); });
  std::string second = messages([&] { EXPECT_EQ(lookup_field(a, name, 1, 0), error_mark_node); });
  EXPECT_EQ(errorcount, before + 2);
  EXPECT_NE(second.find("member `hidden' is a private member of class `MA'"), std::string::npos) << second;
  // Without complaint the remembered declaration comes back as it is.
  EXPECT_EQ(lookup_field(a, name, 0, 0), TYPE_FIELDS(a));
  pop_memoized_context(0);
  EXPECT_EQ(CLASSTYPE_MTABLE_ENTRY(a), nullptr);
  poplevel(0, 0, 0);
  current_binding_level = global_binding_level = nullptr;
  flag_memoize_lookups = saved;
}

TEST(Search, ContextFullOfClassesLooksUpWithoutRemembering) {
  start_search();
  int saved = flag_memoize_lookups;
  flag_memoize_lookups = 1;
  current_binding_level = class_binding_level = nullptr;
  pushlevel(0);
  global_binding_level = current_binding_level;
  pushlevel(0);  // not at file scope
  push_memoized_context(nullptr, 0);
  // More classes than one context's level has room for: the later ones are
  // found all the same, only not remembered.
  std::vector<std::pair<tree, tree>> classes;
  for (int i = 0; i < 3000; i++) {
    std::string name = "Many" + std::to_string(i);
    tree c = make_class(name.c_str());
    classes.emplace_back(c, member(c, "m"));
  }
  tree m = get_identifier("m");
  int remembered = 0;
  for (auto &[c, f] : classes) {
    EXPECT_EQ(lookup_field(c, m, 1, 0), f);
    if (CLASSTYPE_MTABLE_ENTRY(c)) remembered++;
  }
  EXPECT_GT(remembered, 0);
  EXPECT_LT(remembered, 3000);
  for (auto &[c, f] : classes) EXPECT_EQ(lookup_field(c, m, 1, 0), f);
  pop_memoized_context(0);
  for (auto &[c, f] : classes) EXPECT_EQ(CLASSTYPE_MTABLE_ENTRY(c), nullptr);
  poplevel(0, 0, 0);
  current_binding_level = global_binding_level = nullptr;
  flag_memoize_lookups = saved;
}

// A virtual member function NAME of class C returning RESULT.
tree virtual_method(tree c, const char *name, tree result) {
  tree fn = method(c, name);
  TREE_TYPE(fn) = build_method_type(c, build_function_type(result, void_list_node));
  DECL_VINDEX(fn) = integer_one_node;
  DECL_ASSEMBLER_NAME(fn) = get_identifier((std::string(name) + "__" + IDENTIFIER_POINTER(DECL_NAME(TYPE_NAME(c)))).c_str());
  IDENTIFIER_VIRTUAL_P(DECL_NAME(fn)) = 1;
  return fn;
}

TEST(Search, OverriddenVirtualsAndConversions) {
  start_search();
  tree b = make_class("VB"), d = make_class("VD"), e = make_class("VE");
  tree bf = virtual_method(b, "vf", integer_type_node);
  derive(d, {{b, PUB}});
  derive(e, {{b, PUB}});
  tree df = virtual_method(d, "vf", integer_type_node);
  // Asked of each base of the class.
  EXPECT_EQ(get_matching_virtual(BINFO_BASETYPE(TYPE_BINFO(d), 0), df, 0), bf);
  // A different return type is reported once per function name.
  tree ef = virtual_method(e, "vf", char_type_node);
  std::string out = messages([&] { EXPECT_EQ(get_matching_virtual(BINFO_BASETYPE(TYPE_BINFO(e), 0), ef, 0), bf); });
  EXPECT_NE(out.find("conflicting return type specified for virtual function `char VE::vf()'"), std::string::npos)
      << out;
  EXPECT_NE(out.find("  overriding definition as `int VB::vf()'"), std::string::npos) << out;
  out = messages([&] { get_matching_virtual(BINFO_BASETYPE(TYPE_BINFO(e), 0), ef, 0); });
  EXPECT_EQ(out, "");

  // Conversion operators of a class and its bases, bases first.
  tree op = get_identifier("__opi");
  IDENTIFIER_TYPENAME_P(op) = 1;
  tree conv = method(b, "__opi");
  TREE_TYPE(conv) = build_method_type(b, build_function_type(integer_type_node, void_list_node));
  tree cvec = CLASSTYPE_METHOD_VEC(b);
  std::swap(TREE_VEC_ELT(cvec, 1), TREE_VEC_ELT(cvec, 2));  // conversions come first
  tree convs = lookup_conversions(d);
  ASSERT_NE(convs, nullptr);
  EXPECT_EQ(TREE_PURPOSE(convs), op);
  EXPECT_EQ(TREE_VALUE(convs), integer_type_node);
  EXPECT_EQ(TREE_CHAIN(convs), nullptr);
}

TEST(BasePaths, OffsetsNullGuardsAndVirtualBases) {
  start_search();
  tree a = make_class("OA"), b = make_class("OB"), d = make_class("OD"), v = make_class("OV"), e = make_class("OE");
  derive(d, {{a, PUB}, {b, PUB}});
  BINFO_OFFSET(BINFO_BASETYPE(TYPE_BINFO(d), 1)) = size_int(8);
  derive(e, {{v, PUB | VIRT}});
  tree path = nullptr;
  ASSERT_EQ(get_base_distance(b, d, 0, &path), 1);
  tree to_b = build_pointer_type(b);

  // A pointer that may be null is tested first.
  tree p = build_decl(PARM_DECL, get_identifier("p"), build_pointer_type(d));
  tree guarded = build_vbase_path(PLUS_EXPR, to_b, p, path, 0);
  ASSERT_EQ(TREE_CODE(guarded), COND_EXPR);
  tree sum = TREE_OPERAND(guarded, 2);
  ASSERT_EQ(TREE_CODE(sum), PLUS_EXPR);
  EXPECT_EQ(TREE_INT_CST_LOW(TREE_OPERAND(sum, 1)), 8u);
  // Both operands already have the target type: expanding the sum never
  // converts between the classes again.
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(sum, 0)), to_b);
  // The address of an object, or `this' that cannot be assigned, is not.
  tree obj = build_decl(VAR_DECL, get_identifier("obj"), d);
  tree addr = build1(ADDR_EXPR, build_pointer_type(d), obj);
  EXPECT_EQ(TREE_CODE(build_vbase_path(PLUS_EXPR, to_b, addr, path, 0)), PLUS_EXPR);
  EXPECT_EQ(TREE_CODE(build_vbase_path(PLUS_EXPR, to_b, p, path, 1)), PLUS_EXPR);
  // The first base sits at offset 0: only the type changes.
  ASSERT_EQ(get_base_distance(a, d, 0, &path), 1);
  EXPECT_EQ(TREE_CODE(build_vbase_path(PLUS_EXPR, build_pointer_type(a), p, path, 0)), NOP_EXPR);

  // Down from a virtual base is refused.
  ASSERT_EQ(get_base_distance(v, e, 0, &path), 1);
  std::string out;
  out = messages([&] { EXPECT_EQ(build_vbase_path(MINUS_EXPR, build_pointer_type(e), p, path, 0), error_mark_node); });
  EXPECT_NE(out.find("cannot cast up from virtual baseclass `OV'"), std::string::npos) << out;
  // A named object of the class reaches its virtual base at a fixed offset.
  EXPECT_EQ(complete_type_p(build1(ADDR_EXPR, build_pointer_type(e), build_decl(VAR_DECL, get_identifier("eo"), e))), 1);
  EXPECT_EQ(complete_type_p(p), 0);
}

TEST(BasePaths, VirtualBasesOfALattice) {
  start_search();
  // D : B, C with B, C : virtual A, and B : virtual Z.
  tree a = make_class("DA"), z = make_class("DZ"), b = make_class("DB"), c = make_class("DC"), d = make_class("DD");
  derive(b, {{a, PUB | VIRT}, {z, PUB | VIRT}});
  derive(c, {{a, PUB | VIRT}});
  derive(d, {{b, PUB}, {c, PUB}});
  tree list = get_vbase_types(d);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(BINFO_TYPE(list), a);
  ASSERT_NE(TREE_CHAIN(list), nullptr);
  EXPECT_EQ(BINFO_TYPE(TREE_CHAIN(list)), z);
  EXPECT_EQ(TREE_CHAIN(TREE_CHAIN(list)), nullptr);
  EXPECT_TRUE(TREE_VIA_VIRTUAL(list));
  EXPECT_FALSE(CLASSTYPE_MARKED2(a));
  // Without virtual bases there is nothing to set.
  tree plain = make_class("DPlain");
  tree ptrp = build_decl(PARM_DECL, get_identifier("pp"), build_pointer_type(plain));
  EXPECT_EQ(init_vbase_pointers(plain, ptrp), nullptr);
  EXPECT_EQ(get_vbase_types(plain), nullptr);
}

TEST(BasePaths, KnownTypesAndNonNullPointers) {
  start_search();
  tree c = make_class("KC");
  tree obj = build_decl(VAR_DECL, get_identifier("k"), c);
  tree ptr = build_decl(PARM_DECL, get_identifier("kp"), build_pointer_type(c));
  tree refp = build_decl(PARM_DECL, get_identifier("kr"), build_reference_type(c));
  int nonnull = 0;
  EXPECT_EQ(resolves_to_fixed_type_p(obj, &nonnull), 1);
  EXPECT_EQ(nonnull, 1);
  nonnull = 0;
  EXPECT_EQ(resolves_to_fixed_type_p(ptr, &nonnull), 0);
  EXPECT_EQ(nonnull, 0);
  EXPECT_EQ(resolves_to_fixed_type_p(refp, &nonnull), 0);
  EXPECT_EQ(nonnull, 1);
  // `this' in a destructor may have been set to 0; elsewhere it is not null.
  tree saved_this = current_class_decl, saved_fn = current_function_decl;
  int saved_flag = flag_this_is_variable;
  flag_this_is_variable = 0;
  current_class_decl = ptr;
  current_function_decl = build_decl(FUNCTION_DECL, get_identifier("f"), nullptr);
  DECL_ASSEMBLER_NAME(current_function_decl) = get_identifier("_._2KC");
  nonnull = 0;
  resolves_to_fixed_type_p(ptr, &nonnull);
  EXPECT_EQ(nonnull, 0);
  DECL_ASSEMBLER_NAME(current_function_decl) = get_identifier("f__2KC");
  resolves_to_fixed_type_p(ptr, &nonnull);
  EXPECT_EQ(nonnull, 1);
  current_class_decl = saved_this;
  current_function_decl = saved_fn;
  flag_this_is_variable = saved_flag;
}

TEST(OperatorCalls, MismatchMessagesCountArgumentsFromOne) {
  start_search();
  tree c = make_class("RC");
  tree plain = build_lang_decl(FUNCTION_DECL, get_identifier("rf"),
                               build_function_type(integer_type_node, parms({integer_type_node, integer_type_node})));
  tree meth = build_lang_decl(FUNCTION_DECL, get_identifier("rm"),
                              build_method_type(c, build_function_type(integer_type_node, parms({integer_type_node, integer_type_node}))));
  DECL_CONTEXT(meth) = c;
  DECL_CLASS_CONTEXT(meth) = c;
  tree args = parms({ptr(c), integer_type_node, ptr(char_type_node)}, false);
  // The object is volatile, and const volatile: the message names what
  // the method lacks and what the object is.
  tree volatile_args = parms({ptr(cp_build_type_variant(c, 0, 1)), integer_type_node}, false);
  tree cv_args = parms({ptr(cp_build_type_variant(c, 1, 1)), integer_type_node}, false);
  struct {
    tree fn;
    int bad;
    tree arg_types;
    const char *message;
  } cases[] = {
      // The second explicit argument is argument 2 for both kinds.
      {plain, 1, TREE_CHAIN(args), "bad argument 2 for function `int rf(int, int)' (type was char *)"},
      {meth, 2, args, "bad argument 2 for function `int RC::rm(int, int)' (type was char *)"},
      {plain, 2, TREE_CHAIN(args), "(type was void)"},
      {plain, -2, args, "too few arguments for function `int rf(int, int)'"},
      {plain, -1, args, "too many arguments for function `int rf(int, int)'"},
      {meth, -3, args, "call to non-const function `int RC::rm(int, int)' with const object"},
      {meth, 0, volatile_args, "call to non-volatile function `int RC::rm(int, int)' with volatile object"},
      {meth, 0, cv_args,
       "call to non-const non-volatile function `int RC::rm(int, int)' with const volatile object"},
  };
  for (auto &k : cases) {
    candidate cand{};
    cand.function = k.fn;
    cand.bad_arg = k.bad;
    std::string out = messages([&] { report_type_mismatch(&cand, k.arg_types, "function"); });
    EXPECT_NE(out.find(k.message), std::string::npos) << out;
  }
}

TEST(OperatorCalls, BuiltInOperandsGetNoCall) {
  start_search();
  tree x = build_decl(VAR_DECL, get_identifier("ox"), integer_type_node);
  EXPECT_EQ(build_opfncall(PLUS_EXPR, LK_NORMAL, x, x, nullptr), nullptr);
  EXPECT_EQ(build_opfncall(PREINCREMENT_EXPR, LK_NORMAL, x, nullptr, nullptr), nullptr);
  // Subscripts and calls must overload.
  EXPECT_EQ(build_opfncall(ARRAY_REF, LK_NORMAL, x, x, nullptr), error_mark_node);
  EXPECT_EQ(build_opfncall(PLUS_EXPR, LK_NORMAL, x, error_mark_node, nullptr), error_mark_node);
  // A class without the operator: none, so the built-in operation follows.
  tree c = make_class("NoOps");
  tree obj = build_decl(VAR_DECL, get_identifier("oc"), c);
  EXPECT_EQ(build_opfncall(MULT_EXPR, LK_NORMAL, obj, x, nullptr), nullptr);
}

TEST(Thunks, NamesByTheSignOfTheDelta) {
  start_search();
  if (!vtable_entry_type) vtable_entry_type = ptr(build_function_type(integer_type_node, nullptr));
  current_binding_level = class_binding_level = nullptr;
  pushlevel(0);
  global_binding_level = current_binding_level;
  tree a = make_class("A");
  tree f = build_lang_decl(FUNCTION_DECL, get_identifier("f"), build_method_type(a, build_function_type(integer_type_node, void_list_node)));
  DECL_ASSEMBLER_NAME(f) = get_identifier("f__1A");
  tree addr = build1(ADDR_EXPR, ptr(TREE_TYPE(f)), f);
  struct {
    int delta;
    const char *name, *demangled;
  } cases[] = {{-8, "__thunk_8_f__1A", "virtual function thunk (delta:-8) for A::f(void)"},
               // The demangler's count is digits only: the n form is not read.
               {8, "__thunk_n8_f__1A", nullptr},
               {0, "__thunk_0_f__1A", nullptr}};
  for (auto &c : cases) {
    tree thunk = make_thunk(addr, c.delta);
    EXPECT_EQ(TREE_CODE(thunk), THUNK_DECL);
    EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NAME(thunk)), c.name);
    EXPECT_EQ(DECL_INITIAL(thunk), addr);
    EXPECT_EQ(DECL_FRAME_SIZE(thunk), c.delta);
    // One thunk per name.
    EXPECT_EQ(make_thunk(addr, c.delta), thunk);
    if (c.demangled) {
      char *text = demangle::demangle_name(c.name, demangle::DMGL_PARAMS | demangle::DMGL_ANSI);
      ASSERT_NE(text, nullptr) << c.name;
      EXPECT_STREQ(text, c.demangled);
      std::free(text);
    }
  }
  EXPECT_STREQ(thunk_printable_name(nullptr), "<thunk function>");
  current_binding_level = global_binding_level = nullptr;
}

TEST(ClassScopeCache, MembersOfTheLatticeBoundAtOnce) {
  start_search();
  current_binding_level = class_binding_level = nullptr;
  pushlevel(0);
  global_binding_level = current_binding_level;
  // CC : CA, CB with CA { x; m() } and CB { x }; CD : CA { x }.
  tree a = make_class("CA"), b = make_class("CB"), c = make_class("CC"), d = make_class("CD");
  member(a, "x");
  tree am = method(a, "m");
  member(b, "x");
  tree cy = member(c, "y");
  tree dx = member(d, "x");
  derive(c, {{a, PUB}, {b, PUB}});
  derive(d, {{a, PUB}});
  tree x = get_identifier("x"), y = get_identifier("y"), m = get_identifier("m");

  auto enter = [](tree type) {
    current_class_type = type;
    pushlevel_class();
    build_mi_matrix(type);
    push_class_decls(type);
    free_mi_matrix();
  };
  auto leave = [](tree type) {
    pop_class_decls(type);
    poplevel_class(1);
    current_class_type = nullptr;
  };

  enter(c);
  // Two unrelated bases with an x: a list marked as possibly ambiguous.
  tree xs = IDENTIFIER_CLASS_VALUE(x);
  ASSERT_NE(xs, nullptr);
  ASSERT_EQ(TREE_CODE(xs), TREE_LIST);
  EXPECT_TRUE(TREE_NONLOCAL_FLAG(xs));
  EXPECT_EQ(list_length(xs), 2);
  EXPECT_EQ(IDENTIFIER_CLASS_VALUE(y), cy);
  // A single function not overloaded is bound to itself.
  EXPECT_EQ(IDENTIFIER_CLASS_VALUE(m), am);
  leave(c);
  EXPECT_EQ(IDENTIFIER_CLASS_VALUE(x), nullptr);

  // The derived class's member hides the base's; entering again reuses the
  // stored matrix.
  enter(d);
  EXPECT_EQ(IDENTIFIER_CLASS_VALUE(x), dx);
  leave(d);
  mi_matrix_record *matrix = CLASSTYPE_MI_MATRIX(d);
  ASSERT_NE(matrix, nullptr);
  enter(d);
  EXPECT_EQ(CLASSTYPE_MI_MATRIX(d), matrix);
  EXPECT_EQ(IDENTIFIER_CLASS_VALUE(x), dx);
  leave(d);

  // Only the matrices of the last classes entered stay in memory: after
  // many others, the matrix is built again and answers alike (in CF : CD,
  // CD's x hides CA's because CD derives from CA).
  tree f = make_class("CF");
  derive(f, {{d, PUB}});
  enter(f);
  EXPECT_EQ(IDENTIFIER_CLASS_VALUE(x), dx);
  leave(f);
  mi_matrix_record *f_matrix = CLASSTYPE_MI_MATRIX(f);
  for (int i = 0; i < 20; i++) {
    tree e = make_class(("CE" + std::to_string(i)).c_str());
    member(e, "x");
    derive(e, {{i % 2 ? c : d, PUB}});
    enter(e);
    EXPECT_EQ(TREE_CODE(IDENTIFIER_CLASS_VALUE(x)), FIELD_DECL) << i;
    leave(e);
  }
  enter(d);
  EXPECT_EQ(CLASSTYPE_MI_MATRIX(d), matrix);
  EXPECT_EQ(IDENTIFIER_CLASS_VALUE(x), dx);
  leave(d);
  enter(c);
  EXPECT_EQ(list_length(IDENTIFIER_CLASS_VALUE(x)), 2);
  leave(c);
  enter(f);
  EXPECT_EQ(CLASSTYPE_MI_MATRIX(f), f_matrix);
  EXPECT_EQ(IDENTIFIER_CLASS_VALUE(x), dx);
  leave(f);
  current_binding_level = global_binding_level = nullptr;
}

TEST(Identifiers, WhatANameFoundStandsFor) {
  start_search();
  tree saved_class = current_class_type, saved_this = current_class_decl;
  current_class_type = nullptr;
  current_class_decl = nullptr;
  tree name = get_identifier("hx");
  EXPECT_EQ(hack_identifier(error_mark_node, name, 0), error_mark_node);

  // A data member inside a static member function has no object.
  tree c = make_class("HC");
  tree field = member(c, "hx");
  std::string out = messages([&] { EXPECT_EQ(hack_identifier(field, name, 0), error_mark_node); });
  EXPECT_NE(out.find("request for member `hx' in static member function"), std::string::npos) << out;

  // A reference variable stands for the object it refers to.
  tree r = build_decl(VAR_DECL, get_identifier("hr"), ref(integer_type_node));
  tree value = hack_identifier(r, get_identifier("hr"), 0);
  EXPECT_EQ(TREE_TYPE(value), integer_type_node);
  EXPECT_TRUE(TREE_USED(r));
  tree plain = build_decl(VAR_DECL, get_identifier("hp"), integer_type_node);
  EXPECT_EQ(hack_identifier(plain, get_identifier("hp"), 0), plain);

  // Members found along two paths without a type: ambiguous.
  tree amb = tree_cons(nullptr, field, tree_cons(nullptr, member(c, "hx"), nullptr));
  TREE_NONLOCAL_FLAG(amb) = 1;
  out = messages([&] { EXPECT_EQ(hack_identifier(amb, name, 0), error_mark_node); });
  EXPECT_NE(out.find("request for member `hx' is ambiguous in multiple inheritance lattice"), std::string::npos)
      << out;
  current_class_type = saved_class;
  current_class_decl = saved_this;
}

TEST(Friends, GrantsAndEnclosingScopes) {
  start_search();
  tree host = make_class("Host"), pal = make_class("Pal"), inner = make_class("PalInner");
  DECL_CONTEXT(TYPE_NAME(inner)) = pal;
  tree f = build_lang_decl(FUNCTION_DECL, get_identifier("f"), build_function_type(integer_type_node, void_list_node));
  DECL_ASSEMBLER_NAME(f) = get_identifier("f__Fv");
  tree g = build_lang_decl(FUNCTION_DECL, get_identifier("g"), build_function_type(integer_type_node, void_list_node));
  DECL_ASSEMBLER_NAME(g) = get_identifier("g__Fv");
  tree palm = build_lang_decl(FUNCTION_DECL, get_identifier("m"), build_method_type(pal, build_function_type(integer_type_node, void_list_node)));
  DECL_CLASS_CONTEXT(palm) = pal;
  DECL_ASSEMBLER_NAME(palm) = get_identifier("m__3Pal");

  EXPECT_EQ(is_friend(host, f), 0);
  EXPECT_EQ(is_friend(host, nullptr), 0);
  add_friend(host, f);
  EXPECT_EQ(is_friend(host, f), 1);
  EXPECT_EQ(is_friend(host, g), 0);
  std::string out = messages([&] { add_friend(host, f); });
  EXPECT_NE(out.find("`f()' is already a friend of class `Host'"), std::string::npos) << out;
  EXPECT_NE(out.find("previous friend declaration of `f()'"), std::string::npos) << out;

  // A friend class's members and nested classes are friends too.
  EXPECT_EQ(is_friend(host, palm), 0);
  make_friend_class(host, pal);
  EXPECT_EQ(is_friend(host, pal), 1);
  EXPECT_EQ(is_friend(host, palm), 1);
  EXPECT_EQ(is_friend(host, inner), 1);
  out = messages([&] { make_friend_class(host, pal); });
  EXPECT_NE(out.find("class `Pal' is already friends with class `Host'"), std::string::npos) << out;
  out = messages([&] { make_friend_class(host, host); });
  EXPECT_NE(out.find("class `Host' is implicitly friends with itself"), std::string::npos) << out;

  // Every non-member function of a name.
  add_friends(host, get_identifier("g"), nullptr);
  EXPECT_EQ(is_friend(host, g), 1);

  // "main" and "__builtin_" names are granted as they are, unmangled.
  tree saved = current_class_type;
  current_class_type = host;
  for (const char *name : {"main", "__builtin_x"}) {
    tree fn = build_lang_decl(FUNCTION_DECL, get_identifier(name), build_function_type(integer_type_node, void_list_node));
    DECL_ASSEMBLER_NAME(fn) = get_identifier(name);
    EXPECT_EQ(do_friend(nullptr, get_identifier(name), fn, nullptr, 0, nullptr), void_type_node);
    EXPECT_EQ(DECL_ASSEMBLER_NAME(fn), get_identifier(name));
    EXPECT_TRUE(DECL_FRIEND_P(fn));
    EXPECT_EQ(is_friend(host, fn), 1);
  }
  current_class_type = saved;
}

TEST(Friends, WaitingFriendsTakeEffectWhenTheClassIsDefined) {
  start_search();
  tree granting = make_class("Granting"), later = make_class("Later");
  DECL_SOURCE_FILE(TYPE_NAME(granting)) = "waiting.cc";
  DECL_SOURCE_LINE(TYPE_NAME(granting)) = 7;
  tree lm = method(later, "run");
  DECL_ASSEMBLER_NAME(lm) = get_identifier("run__5Later");
  TREE_TYPE(lm) = build_method_type(later, TREE_TYPE(lm));
  xref_friend(granting, get_identifier("run"), later);
  xref_friend(granting, get_identifier("missing"), later);
  int before = errorcount;
  std::string out = messages([&] { embrace_waiting_friends(later); });
  EXPECT_EQ(is_friend(granting, lm), 1);
  EXPECT_EQ(errorcount, before + 1);
  EXPECT_NE(out.find("waiting.cc:7: no method `missing' defined in class `Later' to be friend"), std::string::npos)
      << out;
}

}  // namespace

}  // namespace compiler
