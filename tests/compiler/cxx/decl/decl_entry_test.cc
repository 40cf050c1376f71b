// Entering declarations and looking names up: overload lists, merged
// redeclarations and their conflict messages, bindings hidden in inner
// levels and restored, shadowing diagnostics, and tag lookup.
#include <gtest/gtest.h>

#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "tests/compiler/cxx/cxx_test_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace {

class DeclEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    start();
    if (!error_mark_node) {
      error_mark_node = make_node(ERROR_MARK);
      TREE_TYPE(error_mark_node) = error_mark_node;
    }
    if (!unknown_type_node) unknown_type_node = make_node(LANG_TYPE);
    current_binding_level = class_binding_level = nullptr;
    named_labels = nullptr;
    pushlevel(0);
    global_binding_level = current_binding_level;
    errors_before = errorcount;
  }
  void TearDown() override {
    while (!global_bindings_p()) poplevel(0, 0, 0);
    current_binding_level = global_binding_level = nullptr;
  }

  // A C++ function NAME taking PARMS, entered under ASMNAME.
  static tree function(const char *name, const char *asmname, tree result, std::initializer_list<tree> parm_types) {
    tree fn = build_lang_decl(FUNCTION_DECL, get_identifier(name), build_function_type(result, parms(parm_types)));
    DECL_ASSEMBLER_NAME(fn) = get_identifier(asmname);
    TREE_PUBLIC(fn) = 1;
    DECL_EXTERNAL(fn) = 1;
    TREE_PERMANENT(fn) = 1;
    return fn;
  }
  static tree variable(const char *name, tree type) {
    tree v = build_decl(VAR_DECL, get_identifier(name), type);
    TREE_PERMANENT(v) = 1;
    return v;
  }
  // Runs ENTER with standard error captured; returns what it printed.
  template <typename F>
  static std::string messages(F enter) {
    return testing::diagnostics_of([&] { enter(); });
  }
  static bool has(const std::string &text, const char *what) { return text.find(what) != std::string::npos; }

  int errors_before = 0;
};

TEST_F(DeclEntry, TwoFunctionsOfOneNameFormAnOverloadList) {
  tree f_int = function("ovl", "ovl__Fi", integer_type_node, {integer_type_node});
  tree f_double = function("ovl", "ovl__Fd", integer_type_node, {double_type_node});
  EXPECT_EQ(pushdecl(f_int), f_int);
  EXPECT_EQ(IDENTIFIER_GLOBAL_VALUE(get_identifier("ovl")), f_int);  // one function is bound directly
  EXPECT_EQ(pushdecl(f_double), f_double);
  tree list = IDENTIFIER_GLOBAL_VALUE(get_identifier("ovl"));
  ASSERT_EQ(TREE_CODE(list), TREE_LIST);
  EXPECT_EQ(TREE_TYPE(list), unknown_type_node);
  EXPECT_EQ(TREE_VALUE(list), f_double);  // newest first
  EXPECT_EQ(DECL_NEXT_OVERLOAD(f_double), f_int);
  EXPECT_EQ(lookup_name(get_identifier("ovl"), 0), list);

  // The same parameters with another return type ambiguates the old one;
  // the old declaration stays the one bound.
  tree f_bad = function("ovl", "ovl__Fi", double_type_node, {integer_type_node});
  tree got = nullptr;
  std::string err = messages([&] { got = pushdecl(f_bad); });
  EXPECT_EQ(got, f_int);
  EXPECT_TRUE(has(err, "new declaration `double ovl(int)'")) << err;
  EXPECT_TRUE(has(err, "ambiguates old declaration `int ovl(int)'")) << err;
  EXPECT_EQ(errorcount, errors_before + 2);
}

TEST_F(DeclEntry, RedeclarationsMerged) {
  // A declaration repeated is merged into the first, which keeps being the
  // node bound; the definition's body passes to it.
  tree decl = function("mrg", "mrg__Fi", integer_type_node, {integer_type_node});
  tree defn = function("mrg", "mrg__Fi", integer_type_node, {integer_type_node});
  DECL_INITIAL(defn) = error_mark_node;
  DECL_EXTERNAL(defn) = 0;
  pushdecl(decl);
  std::string err = messages([&] { EXPECT_EQ(pushdecl(defn), decl); });
  EXPECT_EQ(err, "");
  EXPECT_EQ(DECL_INITIAL(decl), error_mark_node);
  EXPECT_FALSE(DECL_EXTERNAL(decl));

  // A second body is a redefinition.
  tree again = function("mrg", "mrg__Fi", integer_type_node, {integer_type_node});
  DECL_INITIAL(again) = error_mark_node;
  err = messages([&] { pushdecl(again); });
  EXPECT_TRUE(has(err, "redefinition of `int mrg(int)'")) << err;
  EXPECT_TRUE(has(err, "`int mrg(int)' previously defined here")) << err;

  // Variables: an extern declaration after a definition is silent.
  tree var = variable("mv", integer_type_node);
  pushdecl(var);
  tree ext = variable("mv", integer_type_node);
  DECL_EXTERNAL(ext) = 1;
  err = messages([&] { EXPECT_EQ(pushdecl(ext), var); });
  EXPECT_EQ(err, "");
}

TEST_F(DeclEntry, LibraryFunctionsRedeclared) {
  // A built-in library function, as the declaration setup enters it.
  auto library = [](const char *name) {
    tree fn = function(name, name, integer_type_node, {integer_type_node});
    DECL_ARTIFICIAL(fn) = 1;
    DECL_BUILT_IN_NONANSI(fn) = 1;
    DECL_LANGUAGE(fn) = LANG_C;
    return fn;
  };
  // A matching declaration is merged into it.
  tree lib = library("libf");
  pushdecl(lib);
  tree user = function("libf", "libf", integer_type_node, {integer_type_node});
  DECL_LANGUAGE(user) = LANG_C;
  std::string err = messages([&] { EXPECT_EQ(pushdecl(user), lib); });
  EXPECT_EQ(err, "");

  // A file-scope static function of that name shadows it silently.
  tree lib2 = library("libg");
  pushdecl(lib2);
  tree mine = function("libg", "libg__Fi", integer_type_node, {integer_type_node});
  TREE_PUBLIC(mine) = 0;
  DECL_DECLARED_STATIC(mine) = 1;
  err = messages([&] { EXPECT_EQ(pushdecl(mine), mine); });
  EXPECT_EQ(err, "");
  EXPECT_EQ(IDENTIFIER_GLOBAL_VALUE(get_identifier("libg")), mine);
  EXPECT_EQ(errorcount, errors_before);
}

TEST_F(DeclEntry, ConflictMessages) {
  struct Case {
    const char *what;
    tree first;
    tree second;
    const char *messages[2];
  } cases[] = {
      {"conflicting types",
       variable("cv", integer_type_node),
       variable("cv", double_type_node),
       {"conflicting types for `double cv'", "previous declaration as `int cv'"}},
      {"redefinition of a variable",
       variable("rv", integer_type_node),
       variable("rv", integer_type_node),
       {"redefinition of `int rv'", "`int rv' previously declared here"}},
      {"different kind of symbol",
       variable("dk", integer_type_node),
       build_decl(TYPE_DECL, get_identifier("dk"), integer_type_node),
       {"redeclared as different kind of symbol", "previous declaration of `int dk'"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TREE_PERMANENT(c.second) = 1;
    pushdecl(c.first);
    std::string err = messages([&] { pushdecl(c.second); });
    for (const char *m : c.messages) EXPECT_TRUE(has(err, m)) << err;
  }
  EXPECT_GT(errorcount, errors_before);
}

TEST_F(DeclEntry, LocalBindingHidesGlobalUntilTheLevelCloses) {
  tree id = get_identifier("lh");
  tree global = variable("lh", integer_type_node);
  pushdecl(global);
  pushlevel(0);
  tree local = variable("lh", double_type_node);
  std::string err = messages([&] { EXPECT_EQ(pushdecl(local), local); });
  EXPECT_EQ(err, "");  // a new binding in an inner level is no redeclaration
  EXPECT_EQ(IDENTIFIER_LOCAL_VALUE(id), local);
  EXPECT_EQ(lookup_name(id, 0), local);
  EXPECT_EQ(lookup_name_current_level(id), local);
  EXPECT_EQ(getdecls(), local);

  // A name declared in a temporary contour is found from the block that
  // contains it.
  pushlevel(0);
  current_binding_level->keep = 2;
  EXPECT_EQ(lookup_name_current_level(id), local);
  current_binding_level->keep = 0;
  poplevel(0, 0, 0);

  poplevel(0, 0, 0);
  EXPECT_EQ(IDENTIFIER_LOCAL_VALUE(id), nullptr);
  EXPECT_EQ(lookup_name(id, 0), global);
  EXPECT_EQ(IDENTIFIER_GLOBAL_VALUE(id), global);
}

TEST_F(DeclEntry, LocalShadowingAParameter) {
  pushlevel(0);
  declare_parm_level();
  tree parm = build_decl(PARM_DECL, get_identifier("sp"), integer_type_node);
  pushdecl(parm);
  pushlevel(0);
  tree var = variable("sp", integer_type_node);
  std::string err = messages([&] { pushdecl(var); });
  EXPECT_TRUE(has(err, "declaration of `sp' shadows a parameter")) << err;
  EXPECT_EQ(errorcount, errors_before + 1);
  poplevel(0, 0, 0);
  EXPECT_EQ(IDENTIFIER_LOCAL_VALUE(get_identifier("sp")), parm);
}

TEST_F(DeclEntry, TypeBindingsAndPreferringTypes) {
  // A struct and a function of one name: the type declaration does not
  // replace the function's binding, and a lookup wanting a type finds it.
  tree rec = make_class("st");
  tree type_decl = TYPE_NAME(rec);
  DECL_ARTIFICIAL(type_decl) = 1;
  TREE_PERMANENT(type_decl) = 1;
  tree fn = function("st", "st__Fi", integer_type_node, {integer_type_node});
  pushdecl(fn);
  std::string err = messages([&] { pushdecl(type_decl); });
  EXPECT_EQ(err, "");
  tree id = get_identifier("st");
  EXPECT_EQ(IDENTIFIER_GLOBAL_VALUE(id), fn);
  EXPECT_EQ(IDENTIFIER_TYPE_VALUE(id), rec);
  EXPECT_EQ(lookup_name(id, 1), type_decl);
  EXPECT_EQ(lookup_name(id, 0), fn);

  // A typedef in an inner level gives its type binding back at the end.
  pushlevel(0);
  tree td = build_decl(TYPE_DECL, get_identifier("tdn"), integer_type_node);
  pushdecl(td);
  EXPECT_EQ(IDENTIFIER_TYPE_VALUE(get_identifier("tdn")), integer_type_node);
  poplevel(0, 0, 0);
  EXPECT_EQ(IDENTIFIER_TYPE_VALUE(get_identifier("tdn")), nullptr);
}

TEST_F(DeclEntry, TagLookup) {
  tree e = make_node(ENUMERAL_TYPE);
  tree id = get_identifier("tg");
  TYPE_NAME(e) = build_decl(TYPE_DECL, id, e);
  current_binding_level->tags = tree_cons(id, e, current_binding_level->tags);
  pushlevel(0);
  EXPECT_EQ(lookup_tag(ENUMERAL_TYPE, id, current_binding_level, 0), e);
  EXPECT_EQ(lookup_tag(ENUMERAL_TYPE, id, current_binding_level, 1), nullptr);
  // Wanting a struct where an enum was declared reports it and still
  // returns the enum.
  tree got = nullptr;
  std::string err = messages([&] { got = lookup_tag(RECORD_TYPE, id, current_binding_level, 0); });
  EXPECT_EQ(got, e);
  EXPECT_TRUE(has(err, "`enum tg' redeclared as record_type")) << err;
  EXPECT_EQ(lookup_tag_reverse(e, nullptr), id);
  poplevel(0, 0, 0);

  tree anon = make_anon_name();
  tree anon2 = make_anon_name();
  EXPECT_TRUE(ANON_AGGRNAME_P(anon));
  EXPECT_NE(anon, anon2);
  EXPECT_EQ(std::string(IDENTIFIER_POINTER(anon)).rfind("._", 0), 0u);
}

TEST_F(DeclEntry, PushtagNamesTheTypeInItsLevel) {
  // At file scope the tag gets an artificial type declaration named by the
  // mangled class name, bound as the name's type and global value.
  tree rec = make_lang_type(RECORD_TYPE);
  tree id = get_identifier("Tag");
  pushtag(id, rec, 0);
  EXPECT_EQ(TREE_PURPOSE(current_binding_level->tags), id);
  EXPECT_EQ(TREE_VALUE(current_binding_level->tags), rec);
  tree d = TYPE_NAME(rec);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(TREE_CODE(d), TYPE_DECL);
  EXPECT_TRUE(DECL_ARTIFICIAL(d));
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(d)), "3Tag");
  EXPECT_EQ(IDENTIFIER_TYPE_VALUE(id), rec);
  EXPECT_EQ(IDENTIFIER_GLOBAL_VALUE(id), d);

  // In a block the type binding goes when the block closes; an anonymous
  // tag's declaration is not entered and is ignored for debugging output.
  pushlevel(0);
  tree local = make_lang_type(RECORD_TYPE);
  tree lid = get_identifier("LocalTag");
  pushtag(lid, local, 0);
  EXPECT_EQ(IDENTIFIER_TYPE_VALUE(lid), local);
  EXPECT_EQ(lookup_tag(RECORD_TYPE, lid, current_binding_level, 1), local);
  tree anon_type = make_lang_type(RECORD_TYPE);
  tree anon = make_anon_name();
  pushtag(anon, anon_type, 0);
  EXPECT_TRUE(DECL_IGNORED_P(TYPE_NAME(anon_type)));
  EXPECT_EQ(IDENTIFIER_LOCAL_VALUE(anon), nullptr);
  clear_anon_tags();
  EXPECT_EQ(TREE_PURPOSE(current_binding_level->tags), nullptr);
  poplevel(0, 0, 0);
  EXPECT_EQ(IDENTIFIER_TYPE_VALUE(lid), nullptr);
}

TEST_F(DeclEntry, NamespacesReopened) {
  tree n = get_identifier("nsN");
  push_namespace(n);
  EXPECT_EQ(namespace_bindings_p(), 1);
  EXPECT_EQ(TREE_PURPOSE(current_namespace), n);
  tree member = variable("ns_member", integer_type_node);
  pushdecl(member);
  tree id = get_identifier("ns_member");
  EXPECT_EQ(lookup_name(id, 0), member);

  // A namespace inside it is qualified by both names run together.
  push_namespace(get_identifier("B"));
  EXPECT_STREQ(IDENTIFIER_POINTER(TREE_PURPOSE(current_namespace)), "nsNB");
  pop_namespace();
  pop_namespace();
  EXPECT_EQ(global_bindings_p(), 1);
  EXPECT_EQ(current_namespace, nullptr);
  EXPECT_EQ(lookup_name(id, 0), nullptr);

  // A name qualified by the namespace is found in its level while it is
  // closed.
  tree ns_decl = IDENTIFIER_GLOBAL_VALUE(n);
  ASSERT_NE(ns_decl, nullptr);
  EXPECT_EQ(TREE_CODE(ns_decl), NAMESPACE_DECL);
  EXPECT_EQ(lookup_namespace_name(ns_decl, id), member);
  EXPECT_EQ(lookup_namespace_name(ns_decl, get_identifier("ns_absent")), nullptr);

  // Opening it again makes the members visible without redeclaring them.
  std::string err = messages([&] { push_namespace(n); });
  EXPECT_EQ(err, "");
  EXPECT_EQ(lookup_name(id, 0), member);
  pop_namespace();
  EXPECT_EQ(lookup_name(id, 0), nullptr);

  // Unnamed namespaces get distinct names from a counter.
  tree u1 = get_unique_name();
  tree u2 = get_unique_name();
  EXPECT_NE(u1, u2);
  EXPECT_EQ(std::string(IDENTIFIER_POINTER(u1)).rfind("__", 0), 0u);
}

TEST_F(DeclEntry, TopLevelSaveHidesLocalsAndGivesThemBack) {
  pushlevel(0);
  tree local = variable("tl_local", integer_type_node);
  pushdecl(local);
  tree id = get_identifier("tl_local");
  push_to_top_level();
  EXPECT_EQ(global_bindings_p(), 1);
  EXPECT_EQ(lookup_name(id, 0), nullptr);
  pop_from_top_level();
  EXPECT_EQ(global_bindings_p(), 0);
  EXPECT_EQ(lookup_name(id, 0), local);
  poplevel(0, 0, 0);
}

TEST_F(DeclEntry, NestedTypeNames) {
  struct Case {
    const char *classname;
    const char *want;
  } cases[] = {{"Outer", "Outer::Inner"}, {nullptr, "::Inner"}};
  for (const Case &c : cases) {
    tree type = make_node(RECORD_TYPE);
    tree decl = build_decl(TYPE_DECL, get_identifier("Inner"), type);
    TREE_PERMANENT(decl) = 1;
    set_nested_typename(decl, c.classname ? get_identifier(c.classname) : nullptr, get_identifier("Inner"), type);
    EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NESTED_TYPENAME(decl)), c.want);
    EXPECT_EQ(IDENTIFIER_TYPE_VALUE(DECL_NESTED_TYPENAME(decl)), type);
  }
  // An anonymous name is its own nested name.
  tree anon = make_anon_name();
  tree decl = build_decl(TYPE_DECL, anon, make_node(RECORD_TYPE));
  set_nested_typename(decl, get_identifier("Outer"), anon, TREE_TYPE(decl));
  EXPECT_EQ(DECL_NESTED_TYPENAME(decl), anon);
}

}  // namespace
}  // namespace compiler
