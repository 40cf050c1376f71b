// Declarators on hand-built parser trees: the base type from the type
// keywords, the declarator walk, storage classes and linkage, parameter
// lists, the checks that repair a declaration and say so, and the
// properties of operator functions and constructors.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/parse/parse.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace {

// Feeds hand-built parse trees straight to grokdeclarator, grokparms, grokfield and grokbitfield,
// then checks the declarations they return and the text they print. A test nests declarator nodes
// around a name with id, pointer, array and call, pairs them with a specifier list from specs, and
// hands both to plain, type_name or, inside a class, field. The front end is set up per suite
// rather than per test, so its global state carries over from one test to the next; SetUp resets
// the diagnostic counters and pedantic. MemberDecl builds on this fixture and keeps a class body
// open around each of its tests.
class Declarator : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first test of a suite, and MemberDecl inherits it, so it
  // runs for that suite as well. init_decl_processing comes last because it makes the standard
  // type nodes out of what the earlier calls set up; the tests compare against those nodes.
  static void SetUpTestSuite() {
    // The capture only keeps set-up messages off the terminal; the returned text is dropped.
    testing::diagnostics_of([&] {
      init_obstacks();
      init_tree_codes();
      init_lex();
      init_rtl();
      init_decl_processing();
    });
  }
  void SetUp() override {
    // These are globals shared by the whole process. A check such as errorcount being 0 at the end
    // of a test holds only because the count starts from zero here, and a test may leave pedantic
    // at 1 because the next SetUp clears it.
    errorcount = warningcount = 0;
    pedantic = 0;
  }

  // A specifier list of keywords and type names, as the parser hands it on.
  static tree specs(std::initializer_list<const char *> words) {
    tree list = nullptr;
    // tree_cons adds at the front, so the words are taken from last to first: for {"unsigned",
    // "char"} the cell of char is made first and unsigned ends up at the head. An empty list gives
    // null.
    for (auto it = words.end(); it != words.begin();) list = tree_cons(nullptr, get_identifier(*--it), list);
    return list;
  }
  static tree id(const char *name) { return get_identifier(name); }
  // The qualifiers come second here but first in make_pointer_declarator. A null target makes an
  // abstract pointer, as in a parameter written `char *'.
  static tree pointer(tree target, tree cv = nullptr) { return make_pointer_declarator(cv, target); }
  // A null size stands for empty brackets, as in `int a[]'.
  static tree array(tree target, tree size) { return build_parse_node(ARRAY_REF, target, size); }
  static tree int_cst(int value) {
    // The constant is a pair of words, so a negative value needs its sign carried into the high
    // one: -1 becomes low 0xffffffff and high -1. With a high word of 0 it would read as
    // 4294967295, and the negative array size test would lose its negative size.
    tree t = build_int_2_wide(static_cast<unsigned>(value), value < 0 ? -1 : 0);
    TREE_TYPE(t) = integer_type_node;
    return t;
  }
  // A parameter; a null DECLARATOR makes it abstract.
  static tree parm(tree specifiers, tree declarator) { return build_tree_list(specifiers, declarator); }
  // A function declarator with a fixed parameter list.
  static tree call(tree target, std::initializer_list<tree> parameters, bool fixed = true) {
    // The closing void element is what tells a fixed list from one that ends in an ellipsis; with
    // FIXED false the chain simply ends in null. The purpose slot of each cell, null here, is
    // where a default argument goes.
    tree list = fixed ? void_list_node : nullptr;
    for (auto it = parameters.end(); it != parameters.begin();) list = tree_cons(nullptr, *--it, list);
    // mark_parmlist flags the chain as a parameter list, which parmlist_is_exprlist looks at to
    // tell it from constructor arguments. The last operand holds the qualifiers written after the
    // list; method_call fills it in.
    return build_parse_node(CALL_EXPR, target, mark_parmlist(list), nullptr);
  }

  // Runs F with standard error captured; returns what it printed.
  template <typename F>
  static std::string messages(F f) {
    return testing::diagnostics_of(f);
  }
  static bool has(const std::string &text, const char *what) { return text.find(what) != std::string::npos; }

  static tree type_name(tree specifiers) {
    // With no declarator and this context the result is a type, not a declaration, and messages
    // call the nameless thing `type name'.
    return grokdeclarator(nullptr, specifiers, CONTEXT_TYPE_NAME, 0, nullptr, nullptr);
  }
  static tree plain(tree declarator, tree specifiers) {
    // The 0 says that no initializer follows. A test that needs one, like that of `extern' with an
    // initializer, calls grokdeclarator itself.
    return grokdeclarator(declarator, specifiers, CONTEXT_PLAIN, 0, nullptr, nullptr);
  }
};

TEST_F(Declarator, TypeKeywordsPickTheirTypes) {
  struct {
    std::initializer_list<const char *> words;
    tree *type;
  } cases[] = {
      {{"int"}, &integer_type_node},
      {{"unsigned"}, &unsigned_type_node},
      {{"unsigned", "char"}, &unsigned_char_type_node},
      {{"signed", "char"}, &signed_char_type_node},
      {{"char"}, &char_type_node},
      {{"short", "unsigned"}, &short_unsigned_type_node},
      {{"short"}, &short_integer_type_node},
      {{"long", "int"}, &long_integer_type_node},
      {{"unsigned", "long"}, &long_unsigned_type_node},
      {{"long", "long"}, &long_long_integer_type_node},
      {{"long", "unsigned", "long", "int"}, &long_long_unsigned_type_node},
      {{"long", "double"}, &long_double_type_node},
      {{"double"}, &double_type_node},
      {{"void"}, &void_type_node},
  };
  // Nodes are compared by address, which tells apart types of equal width such as char and signed
  // char. The order of the keywords must not matter, and the two `long' of long long may have
  // other words between them. The empty text shows that valid combinations pass silently.
  for (auto &c : cases) {
    tree t;
    std::string text = messages([&] { t = type_name(specs(c.words)); });
    EXPECT_EQ(t, *c.type) << *c.words.begin() << " ... (" << c.words.size() << " words): " << text;
    EXPECT_EQ(text, "");
  }
  // Qualifiers make a variant of the type.
  tree t = type_name(specs({"const", "unsigned"}));
  // The qualified type is a separate node that leads back to the plain one through its main
  // variant, so the shared unsigned_type_node does not become const itself.
  EXPECT_EQ(TYPE_MAIN_VARIANT(t), unsigned_type_node);
  EXPECT_TRUE(TREE_READONLY(t));
}

TEST_F(Declarator, SizeAndSignKeywordsAreChecked) {
  struct {
    std::initializer_list<const char *> words;
    const char *message;
    tree *type;
  } cases[] = {
      // The real-type rule comes first and the type stays.
      {{"long", "float"}, "short, signed or unsigned invalid for `type name'", &float_type_node},
      {{"long", "short"}, "long and short specified together for `type name'", &integer_type_node},
      {{"long", "char"}, "long or short specified with char for `type name'", &char_type_node},
      {{"signed", "unsigned"}, "signed and unsigned given together for `type name'", &integer_type_node},
      {{"long", "long", "long"}, "`long long long' is too long for KIV", &long_long_integer_type_node},
      {{"int", "char"}, "extraneous `char' ignored", &integer_type_node},
  };
  // A refused combination still yields a usable type: `long short' and `signed unsigned' fall back
  // to int, a third `long' leaves long long, and in `int char' the first keyword wins.
  for (auto &c : cases) {
    tree t;
    std::string text = messages([&] { t = type_name(specs(c.words)); });
    EXPECT_TRUE(has(text, c.message)) << text;
    EXPECT_EQ(t, *c.type) << c.message;
  }
  // The same two words passed without a message in the keyword test, where pedantic was 0.
  pedantic = 1;
  std::string text = messages([] { type_name(specs({"long", "long"})); });
  EXPECT_TRUE(has(text, "warning: ANSI C++ does not support `long long'")) << text;
  text = messages([] { type_name(specs({"const", "const", "int"})); });
  EXPECT_TRUE(has(text, "duplicate `const'")) << text;
}

// The outermost node is applied to the base type first and the name is reached last. So
// pointer(array(id)) turns int into int * and then into an array of int *, while
// array(pointer(id)) turns int into int[4] and then into a pointer to that.
TEST_F(Declarator, TheWalkBuildsPointersArraysAndFunctions) {
  // int *p[3]: an array of three pointers.
  tree decl = plain(pointer(array(id("p1"), int_cst(3))), specs({"int"}));
  ASSERT_EQ(TREE_CODE(decl), VAR_DECL);
  tree type = TREE_TYPE(decl);
  ASSERT_EQ(TREE_CODE(type), ARRAY_TYPE);
  // build_pointer_type gives the same node again for the same target, so comparing addresses is
  // enough here and in the checks below.
  EXPECT_EQ(TREE_TYPE(type), build_pointer_type(integer_type_node));
  // The domain holds the highest index, not the count: 3 elements give 3 - 1 = 2.
  EXPECT_EQ(TREE_INT_CST_LOW(TYPE_MAX_VALUE(TYPE_DOMAIN(type))), 2u);

  // int (*q)[4]: a pointer to an array.
  decl = plain(array(pointer(id("q1")), int_cst(4)), specs({"int"}));
  ASSERT_EQ(TREE_CODE(TREE_TYPE(decl)), POINTER_TYPE);
  EXPECT_EQ(TREE_CODE(TREE_TYPE(TREE_TYPE(decl))), ARRAY_TYPE);

  // char *const cp: the qualifier after the star applies to the variable.
  decl = plain(pointer(id("cp1"), build_tree_list(nullptr, get_identifier("const"))), specs({"char"}));
  // The const is a mark on the declaration; the type stays the unqualified char *.
  EXPECT_EQ(TREE_TYPE(decl), build_pointer_type(char_type_node));
  EXPECT_TRUE(TREE_READONLY(decl));

  // int f(int, char *): a function taking a fixed list, with its mangled name.
  decl = plain(call(id("f1"), {parm(specs({"int"}), nullptr), parm(specs({"char"}), pointer(nullptr))}),
               specs({"int"}));
  ASSERT_EQ(TREE_CODE(decl), FUNCTION_DECL);
  tree args = TYPE_ARG_TYPES(TREE_TYPE(decl));
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(TREE_VALUE(args), integer_type_node);
  EXPECT_EQ(TREE_VALUE(TREE_CHAIN(args)), build_pointer_type(char_type_node));
  EXPECT_EQ(TREE_CHAIN(TREE_CHAIN(args)), void_list_node);
  // After the name and two underscores, F opens a function's parameter list, i is int and Pc is a
  // pointer to char. The return type has no part in the name.
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl)), "f1__FiPc");
  // A function declared without a body is visible to other units and, until a definition turns up,
  // external.
  EXPECT_TRUE(TREE_PUBLIC(decl));
  EXPECT_TRUE(DECL_EXTERNAL(decl));

  // A reference.
  decl = plain(build_parse_node(ADDR_EXPR, id("r1")), specs({"int"}));
  EXPECT_EQ(TREE_TYPE(decl), build_reference_type(integer_type_node));
  EXPECT_EQ(errorcount, 0);
}

TEST_F(Declarator, StorageClassesGiveLinkage) {
  struct {
    std::initializer_list<const char *> words;
    const char *name;
    bool is_public, is_static, is_external;
  } cases[] = {
      {{"int"}, "v1", true, true, false},
      {{"static", "int"}, "v2", false, true, false},
      {{"extern", "int"}, "v3", true, false, true},
      // A const variable at file scope has internal linkage.
      {{"const", "int"}, "v4", false, true, false},
      {{"extern", "const", "int"}, "v5", true, false, true},
  };
  // v4 and v5 differ only in `extern', which outweighs the internal linkage that const alone would
  // give. v1 has neither word and is a definition: it gets storage here and is public.
  for (auto &c : cases) {
    tree decl = plain(id(c.name), specs(c.words));
    ASSERT_EQ(TREE_CODE(decl), VAR_DECL) << c.name;
    EXPECT_EQ(bool(TREE_PUBLIC(decl)), c.is_public) << c.name;
    EXPECT_EQ(bool(TREE_STATIC(decl)), c.is_static) << c.name;
    EXPECT_EQ(bool(DECL_EXTERNAL(decl)), c.is_external) << c.name;
  }
  tree decl = plain(call(id("sf"), {}), specs({"static", "int"}));
  EXPECT_TRUE(DECL_DECLARED_STATIC(decl));  // internal linkage, settled by the definition
  EXPECT_TRUE(DECL_THIS_STATIC(decl));

  std::string text = messages([] { plain(id("v6"), specs({"static", "extern", "int"})); });
  EXPECT_TRUE(has(text, "multiple storage classes in declaration of `v6'")) << text;
  text = messages([] { plain(id("v7"), specs({"auto", "int"})); });
  EXPECT_TRUE(has(text, "top-level declaration of `v7' specifies `auto'")) << text;
  // The 1 tells grokdeclarator that an initializer follows, which is what makes `extern'
  // questionable here; v3 and v5 are declared the same way without one.
  text = messages([] { grokdeclarator(id("v8"), specs({"extern", "int"}), CONTEXT_PLAIN, 1, nullptr, nullptr); });
  EXPECT_TRUE(has(text, "warning: `v8' initialized and declared `extern'")) << text;
}

TEST_F(Declarator, BadDeclarationsAreRepaired) {
  tree decl;
  std::string text = messages([&] { decl = plain(id("vv"), specs({"void"})); });
  EXPECT_TRUE(has(text, "variable or field `vv' declared void")) << text;
  // The declaration survives with int in place of void, so later code has a variable with a size
  // to work on.
  EXPECT_EQ(TREE_TYPE(decl), integer_type_node);

  text = messages([&] { decl = plain(array(id("neg"), int_cst(-1)), specs({"int"})); });
  EXPECT_TRUE(has(text, "size of array `neg' is negative")) << text;
  // Left alone, a size of -1 would give a highest index of -1 - 1 = -2.
  EXPECT_EQ(TREE_INT_CST_LOW(TYPE_MAX_VALUE(TYPE_DOMAIN(TREE_TYPE(decl)))), 0u);  // one element

  pedantic = 1;
  text = messages([&] { decl = plain(array(id("zero"), int_cst(0)), specs({"int"})); });
  EXPECT_TRUE(has(text, "ANSI C++ forbids zero-size array `zero'")) << text;
  // Cleared so that the next cases run under the ordinary rules; the last case of the test turns
  // it on again.
  pedantic = 0;

  text = messages([&] { decl = plain(array(id("av"), int_cst(2)), specs({"void"})); });
  EXPECT_TRUE(has(text, "declaration of `av' as array of voids")) << text;

  // The outer call makes a function returning int, and the inner one would then have to make a
  // function returning that function.
  text = messages([&] { decl = plain(call(call(id("ff"), {}), {}), specs({"int"})); });
  EXPECT_TRUE(has(text, "`ff' declared as function returning a function")) << text;

  // A reference declarator on a reference type: the walk goes on.
  tree ref_type = build_reference_type(integer_type_node);
  // A specifier cell may hold a type node instead of a keyword. That is how a type without a
  // keyword of its own, here int &, is passed as the base type.
  tree list = tree_cons(nullptr, ref_type, nullptr);
  text = messages([&] { decl = plain(pointer(id("pr")), list); });
  EXPECT_TRUE(has(text, "cannot declare pointers to references")) << text;
  // The pointer step is dropped and the base type goes through unchanged, so the variable is an
  // int &.
  EXPECT_EQ(TREE_TYPE(decl), ref_type);

  text = messages([&] {
    decl = plain(build_parse_node(ADDR_EXPR, id("rc")), tree_cons(nullptr, void_type_node, nullptr));
  });
  EXPECT_TRUE(has(text, "invalid type: `void &'")) << text;

  pedantic = 1;
  text = messages([&] {
    decl = plain(make_reference_declarator(build_tree_list(nullptr, get_identifier("const")), id("rcq")),
                 specs({"int"}));
  });
  EXPECT_TRUE(has(text, "discarding `const' applied to a reference")) << text;
  // Unlike the const after a star, which marks the variable, one applied to a reference is thrown
  // away.
  EXPECT_FALSE(TREE_READONLY(decl));
}

TEST_F(Declarator, ParameterListsPromoteAndEnd) {
  // char and short parameters pass as int.
  tree types = grokparms(mark_parmlist(tree_cons(nullptr, parm(specs({"char"}), id("c")),
                                                 tree_cons(nullptr, parm(specs({"short"}), id("s")),
                                                           void_list_node))),
                         0);
  // grokparms delivers two results: the chain of types for the function type is returned, and the
  // parameter declarations are left in last_function_parms, in the same order.
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(TREE_VALUE(types), char_type_node);  // the function type keeps the declared types
  EXPECT_EQ(TREE_VALUE(TREE_CHAIN(types)), short_integer_type_node);
  EXPECT_EQ(TREE_CHAIN(TREE_CHAIN(types)), void_list_node);
  ASSERT_NE(last_function_parms, nullptr);
  EXPECT_EQ(TREE_TYPE(last_function_parms), char_type_node);
  // DECL_ARG_TYPE is the type the argument is passed in, while TREE_TYPE stays the declared one:
  // for `char c' they are int and char.
  EXPECT_EQ(DECL_ARG_TYPE(last_function_parms), integer_type_node);
  EXPECT_EQ(DECL_ARG_TYPE(TREE_CHAIN(last_function_parms)), integer_type_node);

  // (void) is the empty fixed list; an ellipsis only has no closing void.
  types = grokparms(mark_parmlist(tree_cons(nullptr, parm(specs({"void"}), nullptr), void_list_node)), 0);
  EXPECT_EQ(types, void_list_node);
  types = grokparms(mark_parmlist(tree_cons(nullptr, parm(specs({"int"}), id("n")), nullptr)), 0);
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(TREE_CHAIN(types), nullptr);

  std::string text = messages([&] {
    types = grokparms(mark_parmlist(tree_cons(nullptr, parm(specs({"void"}), nullptr),
                                              tree_cons(nullptr, parm(specs({"int"}), id("k")), void_list_node))),
                      0);
  });
  EXPECT_TRUE(has(text, "`void' in parameter list must be entire list")) << text;
  // The misplaced void wins over the rest of the list: `int k' is dropped and the function counts
  // as taking no arguments.
  EXPECT_EQ(types, void_list_node);

  // An array parameter is a pointer; a function parameter a pointer to it.
  tree decl = grokdeclarator(array(id("a"), nullptr), specs({"int"}), CONTEXT_PARAMETER, 0, nullptr, nullptr);
  EXPECT_EQ(TREE_TYPE(decl), build_pointer_type(integer_type_node));

  // Old-style names declare no prototype; a declaration is warned about.
  text = messages([&] { types = grokparms(tree_cons(nullptr, id("x"), nullptr), 0); });
  // Null means that nothing is known about the parameters, which differs from void_list_node, the
  // list known to be empty. The names are passed without mark_parmlist, unlike the typed lists
  // above.
  EXPECT_EQ(types, nullptr);
  EXPECT_TRUE(has(text, "warning: parameter names (without types) in function declaration")) << text;
  // A second argument of 1 stands for a function definition, where bare names are normal old-style
  // syntax and draw no warning.
  text = messages([&] { grokparms(tree_cons(nullptr, id("x"), nullptr), 1); });
  EXPECT_EQ(text, "");
}

TEST_F(Declarator, ConstructorSyntaxIsAnExpressionListInsideFunctions) {
  // At file scope a list of identifiers is a parameter list.
  tree names = tree_cons(nullptr, id("a"), tree_cons(nullptr, id("b"), nullptr));
  // `T x (a, b)' can declare a function or construct an object. Bare names are read as parameters
  // at file scope and as expressions once pushlevel has entered an inner scope. A literal cannot
  // be a parameter, so it decides for expressions even at file scope, unless mark_parmlist has
  // already settled the matter.
  EXPECT_EQ(parmlist_is_exprlist(names), 0);
  EXPECT_EQ(parmlist_is_exprlist(tree_cons(nullptr, int_cst(3), nullptr)), 1);
  EXPECT_EQ(parmlist_is_exprlist(mark_parmlist(tree_cons(nullptr, int_cst(3), nullptr))), 0);
  pushlevel(0);
  EXPECT_EQ(parmlist_is_exprlist(names), 1);
  // Leaves the inner scope again; the binding level is global and later tests count on being at
  // file scope.
  poplevel(0, 0, 0);
}

// ansi_opname maps a tree code to the identifier of its operator function. ambi_op_p accepts names
// that can be either unary or binary, unary_op_p those that are only unary. Minus is therefore
// refused by the second, while `!' and conversion operators are accepted.
TEST_F(Declarator, OperatorPredicates) {
  EXPECT_TRUE(ambi_op_p(ansi_opname[NEGATE_EXPR]));
  EXPECT_TRUE(ambi_op_p(ansi_opname[POSTINCREMENT_EXPR]));
  EXPECT_TRUE(ambi_op_p(ansi_opname[PLUS_EXPR]));  // binary + shares the name of unary +
  EXPECT_FALSE(ambi_op_p(ansi_opname[TRUNC_DIV_EXPR]));
  EXPECT_TRUE(unary_op_p(ansi_opname[TRUTH_NOT_EXPR]));
  EXPECT_TRUE(unary_op_p(build_typename_overload(integer_type_node)));
  EXPECT_FALSE(unary_op_p(ansi_opname[MINUS_EXPR]));
}

TEST_F(Declarator, NonMemberOperatorsNeedAClassArgument) {
  tree decl;
  std::string text = messages([&] {
    decl = plain(call(ansi_opname[PLUS_EXPR], {parm(specs({"int"}), nullptr), parm(specs({"int"}), nullptr)}),
                 specs({"int"}));
  });
  EXPECT_TRUE(has(text, "must have an argument of class or enumerated type")) << text;
  // An int and an ellipsis: the check stops at the end of the list.
  text = messages([&] {
    // The false leaves out the closing void element, so a loop over the parameters meets null
    // instead of void_list_node.
    decl = plain(call(ansi_opname[MINUS_EXPR], {parm(specs({"int"}), nullptr)}, false), specs({"int"}));
  });
  EXPECT_TRUE(has(text, "must have an argument of class or enumerated type")) << text;
  // Without a call node around the name, the operator would be a variable. The result is
  // void_type_node rather than null.
  text = messages([&] { decl = plain(ansi_opname[PLUS_EXPR], specs({"int"})); });
  EXPECT_TRUE(has(text, "as non-function")) << text;
  EXPECT_EQ(decl, void_type_node);
}

TEST_F(Declarator, OperatorNewAndDeleteTypesAreRepaired) {
  tree void_ptr = ptr_type_node;
  tree ok = build_function_type(void_ptr, tree_cons(nullptr, sizetype, void_list_node));
  // A correct type comes back as the very same node; a new one is needed only when something has
  // to be repaired.
  EXPECT_EQ(coerce_new_type(ok), ok);
  // long has the precision of size_t here.
  tree with_long = build_function_type(void_ptr, tree_cons(nullptr, long_integer_type_node, void_list_node));
  std::string text = messages([&] { EXPECT_EQ(coerce_new_type(with_long), with_long); });
  EXPECT_EQ(text, "");
  tree bad = build_function_type(integer_type_node, tree_cons(nullptr, char_type_node, void_list_node));
  tree fixed;
  // The return type and the first parameter are both wrong, and a single call reports and repairs
  // both.
  text = messages([&] { fixed = coerce_new_type(bad); });
  EXPECT_TRUE(has(text, "`operator new' must return type `void *'")) << text;
  EXPECT_TRUE(has(text, "`operator new' takes type `size_t' as first parameter")) << text;
  EXPECT_EQ(TREE_TYPE(fixed), void_ptr);
  EXPECT_EQ(TREE_VALUE(TYPE_ARG_TYPES(fixed)), sizetype);

  tree three = build_function_type(
      void_type_node,
      tree_cons(nullptr, void_ptr,
                tree_cons(nullptr, integer_type_node, tree_cons(nullptr, integer_type_node, void_list_node))));
  // From (void *, int, int) the third parameter is dropped and the second becomes size_t, leaving
  // (void *, size_t).
  text = messages([&] { fixed = coerce_delete_type(three); });
  EXPECT_TRUE(has(text, "too many arguments in declaration of `operator delete'")) << text;
  tree p = TYPE_ARG_TYPES(fixed);
  EXPECT_EQ(TREE_VALUE(p), void_ptr);
  EXPECT_EQ(TREE_VALUE(TREE_CHAIN(p)), sizetype);
  EXPECT_EQ(TREE_CHAIN(TREE_CHAIN(p)), void_list_node);
}

TEST_F(Declarator, NamespacesPrefixAssemblerNames) {
  // Outside a namespace there is no prefix and the identifier comes back as it went in. Inside N
  // the assembler name is built as "__ns_" + "N" + "_" + "x".
  EXPECT_EQ(get_namespace_id(), nullptr);
  EXPECT_EQ(current_namespace_id(id("x")), id("x"));
  push_namespace(id("N"));
  EXPECT_STREQ(IDENTIFIER_POINTER(current_namespace_id(id("x"))), "__ns_N_x");
  tree decl = plain(id("nsv"), specs({"int"}));
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl)), "__ns_N_nsv");
  // The current namespace is global state; if it stayed open, the assembler names checked in later
  // tests would carry its prefix.
  pop_namespace();
}

TEST_F(Declarator, PointersToMembers) {
  tree klass = xref_tag(record_type_node, get_identifier("PM"), nullptr, 1);
  // int (PM::*pmf)(int): the record that stands for a pointer to member function.
  tree pmf = build_parse_node(CALL_EXPR, build_parse_node(SCOPE_REF, klass, pointer(id("pmf"))),
                              mark_parmlist(tree_cons(nullptr, parm(specs({"int"}), nullptr), void_list_node)),
                              nullptr);
  tree decl = plain(pmf, specs({"int"}));
  ASSERT_EQ(TREE_CODE(decl), VAR_DECL);
  tree record = TREE_TYPE(decl);
  // A pointer to member function is a record, not a pointer node. The pointer to METHOD_TYPE it
  // stands for is kept beside it and read with TYPE_PTRMEMFUNC_FN_TYPE; the method type names PM
  // as its class.
  ASSERT_TRUE(TYPE_PTRMEMFUNC_P(record));
  tree fields = TYPE_FIELDS(record);
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NAME(fields)), "__delta");
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NAME(TREE_CHAIN(fields))), "__index");
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_NAME(TREE_CHAIN(TREE_CHAIN(fields)))), "__pfn_or_delta2");
  tree fn_pointer = TYPE_PTRMEMFUNC_FN_TYPE(record);
  ASSERT_EQ(TREE_CODE(fn_pointer), POINTER_TYPE);
  EXPECT_EQ(TREE_CODE(TREE_TYPE(fn_pointer)), METHOD_TYPE);
  EXPECT_EQ(TYPE_METHOD_BASETYPE(TREE_TYPE(fn_pointer)), klass);
  // Sharing the record lets two declarations of the same member pointer type compare equal by
  // address.
  EXPECT_EQ(build_ptrmemfunc_type(fn_pointer), record);  // made once per pointer type
  EXPECT_EQ(TYPE_NAME(record), nullptr);

  // int PM::*pm: a pointer to an offset type.
  decl = plain(build_parse_node(SCOPE_REF, klass, pointer(id("pm"))), specs({"int"}));
  // A data member needs no record: this is an ordinary pointer whose target, the offset type,
  // names both the class and the member's type.
  ASSERT_EQ(TREE_CODE(TREE_TYPE(decl)), POINTER_TYPE);
  tree offset = TREE_TYPE(TREE_TYPE(decl));
  ASSERT_EQ(TREE_CODE(offset), OFFSET_TYPE);
  EXPECT_EQ(TYPE_OFFSET_BASETYPE(offset), klass);
  EXPECT_EQ(TREE_TYPE(offset), integer_type_node);
}

// Member declarations in the body of a class being defined.
class MemberDecl : public Declarator {
 protected:
  // The counter gives each test a class of its own, M1, M2 and so on, because classes declared
  // earlier outlive their test. begin_class_body leaves the class open, so what field declares
  // lands in klass; the returned node replaces the one from xref_tag.
  void SetUp() override {
    Declarator::SetUp();
    static int serial = 0;
    std::string name = "M" + std::to_string(++serial);
    klass = xref_tag(record_type_node, get_identifier(name.c_str()), nullptr, 1);
    klass = begin_class_body(klass);
    class_name = get_identifier(name.c_str());
  }
  void TearDown() override {
    // The tests do not finish their class, so the scope and the allocation state have to be put
    // back by hand, or the next test would start inside this class.
    popclass(0);
    pop_obstacks();
  }
  static tree field(tree declarator, tree specifiers, tree init = nullptr) {
    return grokfield(declarator, specifiers, nullptr, init, nullptr, nullptr);
  }
  static tree method_call(tree target, std::initializer_list<tree> parameters, tree quals) {
    tree c = call(target, parameters);
    // Operand 0 is the declarator, 1 the parameter list and 2 the qualifiers after it, which call
    // leaves null.
    TREE_OPERAND(c, 2) = quals;
    return c;
  }
  static tree operator_new_type() {
    // There is no object parameter in this type, so a match shows that the member was made static.
    // Equal function types share a node, which makes the comparison by address work.
    return build_function_type(ptr_type_node, tree_cons(nullptr, unsigned_type_node, void_list_node));
  }
  static tree keyword_list(const char *word) { return build_tree_list(nullptr, get_identifier(word)); }

  tree klass = nullptr;
  tree class_name = nullptr;
};

TEST_F(MemberDecl, DataMembersAndTheirChecks) {
  tree decl = field(id("m"), specs({"int"}));
  ASSERT_EQ(TREE_CODE(decl), FIELD_DECL);
  EXPECT_EQ(TREE_TYPE(decl), integer_type_node);
  EXPECT_TRUE(DECL_IN_AGGR_P(decl));

  // The table-pointer name is reported, and the member still declared.
  std::string text = messages([&] { decl = field(id("_vptr"), specs({"int"})); });
  EXPECT_TRUE(has(text, "member `_vptr' conflicts with virtual function table field name")) << text;
  ASSERT_NE(decl, nullptr);
  EXPECT_EQ(TREE_CODE(decl), FIELD_DECL);

  // A static member waits for the end of the unit under its mangled name.
  decl = field(id("s"), specs({"static", "int"}));
  ASSERT_EQ(TREE_CODE(decl), VAR_DECL);
  EXPECT_EQ(DECL_ASSEMBLER_NAME(decl), build_static_name(klass, id("s")));
  // New entries go to the front of pending_statics, so the head is the member just declared; check
  // it before declaring another static member.
  EXPECT_EQ(TREE_VALUE(pending_statics), decl);

  text = messages([&] { decl = field(id("vm"), specs({"virtual", "int"})); });
  EXPECT_TRUE(has(text, "`vm' declared as a `virtual' field")) << text;
}

TEST_F(MemberDecl, MemberFunctionsGetThisAndMangledNames) {
  tree decl = field(call(id("f"), {parm(specs({"int"}), nullptr)}), specs({"void"}));
  ASSERT_EQ(TREE_CODE(decl), FUNCTION_DECL);
  EXPECT_EQ(TREE_CODE(TREE_TYPE(decl)), METHOD_TYPE);
  ASSERT_NE(DECL_ARGUMENTS(decl), nullptr);
  EXPECT_EQ(DECL_NAME(DECL_ARGUMENTS(decl)), this_identifier);
  // For a class M7 the class code is 2M7, its length and then its name, which gives f__2M7i. The
  // implicit object parameter adds nothing to the name.
  std::string want = std::string("f__") + build_overload_name(klass, 1, 1) + "i";
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl)), want.c_str());

  // A const member function: the object is const.
  decl = field(method_call(id("g"), {}, keyword_list("const")), specs({"int"}));
  // The first parameter type is the pointer to the object, so the const has to be looked for one
  // level down, on its target. In the mangled name it is the C before the class code.
  tree self = TREE_VALUE(TYPE_ARG_TYPES(TREE_TYPE(decl)));
  EXPECT_TRUE(TREE_READONLY(TREE_TYPE(self)));
  EXPECT_EQ(std::string(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl))),
            std::string("g__C") + build_overload_name(klass, 1, 1));

  std::string text = messages([&] {
    field(method_call(id("h"), {}, tree_cons(nullptr, get_identifier("const"), keyword_list("const"))),
          specs({"int"}));
  });
  EXPECT_TRUE(has(text, "duplicate `const' for member function")) << text;

  text = messages([&] { field(call(id("b"), {}), specs({"virtual", "static", "int"})); });
  EXPECT_TRUE(has(text, "member `b' cannot be declared both virtual and static")) << text;
}

TEST_F(MemberDecl, ConstructorsAndDestructors) {
  // A constructor taking its class by value only.
  tree decl;
  std::string cname = IDENTIFIER_POINTER(class_name);
  std::string text = messages([&] { decl = field(call(class_name, {parm(specs({cname.c_str()}), nullptr)}), nullptr); });
  EXPECT_TRUE(has(text, ("invalid constructor; you probably meant `" + cname + " (" + cname + "&)'").c_str()))
      << text;
  // Passing the class by value would need the very copy constructor being declared. The member is
  // refused with null, whereas the qualified constructor further down gives void_type_node.
  EXPECT_EQ(decl, nullptr);

  // By reference to const with a defaulted int: a copy constructor.
  tree cref = make_reference_declarator(nullptr, nullptr);
  tree const_class = specs({"const", cname.c_str()});
  // The default value goes in the purpose slot, which call leaves null, so this list is built by
  // hand. With the int defaulted the constructor can be called with one argument and still counts
  // as a copy constructor.
  tree with_default = tree_cons(int_cst(0), parm(specs({"int"}), nullptr), void_list_node);
  tree parms = mark_parmlist(tree_cons(nullptr, parm(const_class, cref), with_default));
  text = messages([&] { decl = field(build_parse_node(CALL_EXPR, class_name, parms, nullptr), nullptr); });
  EXPECT_EQ(text, "");
  ASSERT_NE(decl, nullptr);
  EXPECT_TRUE(DECL_CONSTRUCTOR_P(decl));
  EXPECT_TRUE(TYPE_HAS_INIT_REF(klass));
  EXPECT_TRUE(TYPE_HAS_CONST_INIT_REF(klass));

  text = messages([&] { decl = field(method_call(class_name, {}, keyword_list("const")), nullptr); });
  EXPECT_TRUE(has(text, "constructors cannot be declared `const' or `volatile'")) << text;
  EXPECT_EQ(decl, void_type_node);

  // A destructor with a parameter: its parameter list becomes empty.
  text = messages([&] {
    decl = field(call(build_parse_node(BIT_NOT_EXPR, class_name), {parm(specs({"int"}), nullptr)}), nullptr);
  });
  EXPECT_TRUE(has(text, "destructors cannot be specified with parameters")) << text;
  ASSERT_NE(decl, nullptr);
  ASSERT_EQ(TREE_CODE(decl), FUNCTION_DECL);
  // No parameter code follows the class code, so the int is gone from the function and not merely
  // reported.
  EXPECT_EQ(std::string(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl))),
            std::string("_._") + build_overload_name(klass, 1, 1));
  EXPECT_TRUE(TYPE_HAS_DESTRUCTOR(klass));
}

TEST_F(MemberDecl, OperatorMembers) {
  std::string text = messages([&] {
    // The parameter only tells postfix from prefix, so nothing but int is accepted. The message is
    // checked in two pieces, leaving out the operator name printed between them.
    field(call(ansi_opname[POSTINCREMENT_EXPR], {parm(specs({"long"}), nullptr)}), specs({"int"}));
  });
  EXPECT_TRUE(has(text, "postfix `")) << text;
  EXPECT_TRUE(has(text, "must take `int' as its argument")) << text;
  text = messages([&] {
    field(call(ansi_opname[POSTINCREMENT_EXPR], {parm(specs({"int"}), nullptr)}), specs({"int"}));
  });
  EXPECT_EQ(text, "");

  // operator new is static whether or not it says so.
  tree a = field(call(ansi_opname[NW_EXPR], {parm(specs({"unsigned"}), nullptr)}),
                 tree_cons(nullptr, ptr_type_node, nullptr));
  ASSERT_EQ(TREE_CODE(a), FUNCTION_DECL);
  EXPECT_TRUE(DECL_STATIC_FUNCTION_P(a));
  EXPECT_EQ(TREE_TYPE(a), operator_new_type());
  // TYPE_GETS_NEW is a set of bits; the low one is set by this operator.
  EXPECT_TRUE(TYPE_GETS_NEW(klass) & 1);

  // operator= taking the class by value sets both copy-assignment flags.
  field(call(ansi_opname[MODIFY_EXPR], {parm(specs({IDENTIFIER_POINTER(class_name)}), nullptr)}),
        specs({IDENTIFIER_POINTER(class_name)}));
  // A by-value parameter can be copied from a const object as well as from a plain one, so
  // assignment from const counts as available too.
  EXPECT_TRUE(TYPE_HAS_ASSIGN_REF(klass));
  EXPECT_TRUE(TYPE_HAS_CONST_ASSIGN_REF(klass));
}

TEST_F(MemberDecl, OperatorNewDeclaredStatic) {
  // The type node goes in front of the `static' keyword cell, giving the specifiers `static void
  // *'. The result must match the one declared without the word.
  tree b = field(call(ansi_opname[NW_EXPR], {parm(specs({"unsigned"}), nullptr)}),
                 tree_cons(nullptr, ptr_type_node, specs({"static"})));
  ASSERT_EQ(TREE_CODE(b), FUNCTION_DECL);
  EXPECT_TRUE(DECL_STATIC_FUNCTION_P(b));
  EXPECT_EQ(TREE_TYPE(b), operator_new_type());
}

TEST_F(MemberDecl, FriendFunctionsAreNotMembers) {
  tree decl;
  std::string text = messages([&] { decl = field(call(id("pal"), {}), specs({"friend", "int"})); });
  EXPECT_FALSE(has(text, "into a method")) << text;
  // The function belongs to the enclosing scope, so there is no member to return and
  // void_type_node takes the place of a declaration.
  EXPECT_EQ(decl, void_type_node);  // a friend declaration that is not a definition
}

TEST_F(MemberDecl, PureVirtualInitializers) {
  // The third argument is the `= 0'. It makes the function abstract only when the value is zero
  // and the function is virtual; the two cases below break one condition each.
  tree decl = field(call(id("pv"), {}), specs({"virtual", "void"}), int_cst(0));
  ASSERT_EQ(TREE_CODE(decl), FUNCTION_DECL);
  EXPECT_TRUE(DECL_ABSTRACT_VIRTUAL_P(decl));
  EXPECT_NE(DECL_VINDEX(decl), nullptr);

  std::string text = messages([&] { field(call(id("pw"), {}), specs({"virtual", "void"}), int_cst(1)); });
  EXPECT_TRUE(has(text, "invalid initializer for virtual method `")) << text;
  text = messages([&] { field(call(id("nv"), {}), specs({"void"}), int_cst(0)); });
  EXPECT_TRUE(has(text, "initializer specified for non-virtual method `")) << text;
}

TEST_F(MemberDecl, BitFieldsAndMemberTypedefs) {
  tree decl = grokbitfield(id("bits"), specs({"int"}), int_cst(3));
  ASSERT_EQ(TREE_CODE(decl), FIELD_DECL);
  EXPECT_TRUE(DECL_BIT_FIELD(decl));
  // The width is kept in DECL_INITIAL, the slot that holds the initializer in other declarations.
  EXPECT_EQ(TREE_INT_CST_LOW(DECL_INITIAL(decl)), 3u);
  EXPECT_EQ(TREE_TYPE(decl), integer_type_node);  // signed by default

  std::string text = messages([&] { decl = grokbitfield(id("sb"), specs({"static", "int"}), int_cst(1)); });
  EXPECT_TRUE(has(text, "static member `sb' cannot be a bitfield")) << text;
  EXPECT_EQ(decl, nullptr);

  // With the flag off a plain int bit-field turns unsigned, while an explicit `signed' still wins.
  flag_signed_bitfields = 0;
  decl = grokbitfield(id("ub"), specs({"int"}), int_cst(2));
  EXPECT_EQ(TREE_TYPE(decl), unsigned_type_node);
  decl = grokbitfield(id("sgb"), specs({"signed", "int"}), int_cst(2));
  EXPECT_EQ(TREE_TYPE(decl), integer_type_node);
  // SetUp does not reset this flag, so it has to be restored here for the tests that follow.
  flag_signed_bitfields = 1;

  tree init = build_tree_list(nullptr, int_cst(1));
  text = messages([&] { decl = field(id("T"), specs({"typedef", "int"}), init); });
  EXPECT_TRUE(has(text, "typedef declaration includes an initializer")) << text;
  // Only the initializer is refused; the typedef itself is still declared.
  ASSERT_NE(decl, nullptr);
  EXPECT_EQ(TREE_CODE(decl), TYPE_DECL);
}

}  // namespace
}  // namespace compiler
