// Template argument deduction on hand-built parameter vectors: what a call's
// argument types deduce for the template parameters, and when deduction
// fails or leaves a parameter undeduced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/template/template.h"
#include "tests/compiler/cxx/cxx_test_env.h"

namespace compiler {

namespace {

// Drives type_unification and unify with small trees in place of parsed templates: tparms makes
// the template parameters, the builders make argument expressions, constants and instances, and
// the tests check the result code and the deduced values. A result of 0 means that deduction
// succeeded, 1 that something did not match, and 2 that a parameter was left undeduced.
// Diagnostics reach this vector through the capture hook that the fixture installs, so a test that
// checks them over several calls clears it in between.
std::vector<std::string> messages;

// Joins the two parts into one string, such as "error: incomplete type unification", so that a
// test can compare kind and text together.
void capture(const char *kind, const char *text) { messages.push_back(std::string(kind) + ": " + text); }

// A parameter vector of NTYPES type parameters followed by NCONSTS int value
// parameters; the nodes that stand for them in types are in `parm`.
struct tparms {
  tree vec;
  std::vector<tree> parm;
  // The vector is made first because each parameter node refers back to it along with its own
  // index. Type parameters take the low indexes: tparms p(1, 1) puts T0 at index 0 and N1 at index
  // 1, and the deduced arguments use the same positions.
  tparms(int ntypes, int nconsts = 0) {
    vec = make_tree_vec(ntypes + nconsts);
    for (int i = 0; i < ntypes + nconsts; i++) {
      tree decl, node;
      if (i < ntypes) {
        node = make_node(TEMPLATE_TYPE_PARM);
        decl = build_decl(TYPE_DECL, get_identifier(("T" + std::to_string(i)).c_str()), node);
        TYPE_NAME(node) = decl;
        TYPE_VALUES(node) = build_tree_list(vec, build_int_2_wide(static_cast<unsigned>(i), 0));
      } else {
        node = make_node(TEMPLATE_CONST_PARM);
        TREE_TYPE(node) = integer_type_node;
        decl = build_decl(PARM_DECL, get_identifier(("N" + std::to_string(i)).c_str()), integer_type_node);
        TEMPLATE_CONST_TPARMLIST(node) = vec;
        TEMPLATE_CONST_IDX_NODE(node) = build_int_2_wide(static_cast<unsigned>(i), 0);
      }
      TREE_VEC_ELT(vec, i) = build_tree_list(nullptr, decl);
      parm.push_back(node);
    }
  }
};

// An expression of type TYPE.
tree expr(tree type) { return build_decl(VAR_DECL, get_identifier("x"), type); }

// tree_cons adds at the front, so the types are walked from last to first to keep the list in call
// order. The list ends in null, and an empty one is null.
tree args(std::initializer_list<tree> types) {
  tree list = nullptr;
  for (auto it = types.end(); it != types.begin();) list = tree_cons(nullptr, expr(*--it), list);
  return list;
}

tree int_cst(int v) {
  // The constant has a low and a high word, so a negative value needs a high word of all ones to
  // stay negative.
  tree t = build_int_2_wide(static_cast<unsigned>(v), v < 0 ? -1 : 0);
  TREE_TYPE(t) = integer_type_node;
  return t;
}

tree vec_of(std::initializer_list<tree> elts) {
  tree v = make_tree_vec(static_cast<int>(elts.size()));
  int i = 0;
  for (tree e : elts) TREE_VEC_ELT(v, i++) = e;
  return v;
}

// A class-template instance type named NAME for the argument vector ARGS.
tree instance_of(tree tmpl, const char *name, tree argvec) {
  tree t = make_class(name);
  // The link to the template and its arguments hangs on the identifier of the class name, not on
  // the type node. Two instances with the same arguments therefore get different names here, or
  // they would share one link.
  IDENTIFIER_TEMPLATE(DECL_NAME(TYPE_NAME(t))) = build_tree_list(tmpl, argvec);
  return t;
}

tree fn_type(tree ret, std::initializer_list<tree> types) { return build_function_type(ret, parms(types)); }

class Deduce : public ::testing::Test {
 protected:
  void SetUp() override {
    start_classes();
    messages.clear();
    diagnostic_capture = capture;
  }
  // The hook is a global, so it must not stay set once the test has ended.
  void TearDown() override { diagnostic_capture = nullptr; }
};

TEST_F(Deduce, CallArgumentsAgainstParameterTypes) {
  tparms p(1);
  tree T = p.parm[0];
  tree int_t = integer_type_node, long_t = long_integer_type_node;
  tree int_to_int = fn_type(int_t, {int_t});
  // The purpose of a parameter node holds its default argument, here 5. A call that gives only the
  // first argument is then accepted, and void_list_node closes the list against further ones.
  tree with_default = tree_cons(int_cst(5), int_t, void_list_node);
  struct row {
    const char *what;
    tree types, args;
    // Reference and top-level const matter here: const int against T drops the const, while
    // against T& it becomes part of T. With T, T the first argument fixes T as int, so a long in
    // second place is a mismatch and not a conversion.
    int result;
    tree deduced;  // for T when the result is 0
    bool incomplete;
  } rows[] = {
      {"const int against T gives int", parms({T}), args({cst(int_t)}), 0, int_t, false},
      {"const int against T& gives const int", parms({ref(T)}), args({cst(int_t)}), 0, cst(int_t), false},
      {"const int against const T& gives int", parms({ref(cst(T))}), args({cst(int_t)}), 0, int_t, false},
      {"int reference against T gives int", parms({T}), args({ref(int_t)}), 0, int_t, false},
      {"array against T* gives the element", parms({ptr(T)}), args({build_array_type(int_t, nullptr)}), 0, int_t,
       false},
      {"function against T* gives the function", parms({ptr(T)}), args({int_to_int}), 0, int_to_int, false},
      {"int and long against T, T fail", parms({T, T}), args({int_t, long_t}), 1, nullptr, false},
      {"int and int against T, T", parms({T, T}), args({int_t, int_t}), 0, int_t, false},
      {"int against T*", parms({ptr(T)}), args({int_t}), 1, nullptr, false},
      {"return type only", parms({int_t}), args({int_t}), 2, nullptr, true},
      {"more arguments than parameters", parms({T}), args({int_t, int_t}), 1, nullptr, false},
      {"more arguments with an ellipsis", parms({T}, false), args({int_t, int_t}), 0, int_t, false},
      {"fewer arguments", parms({T, int_t}), args({int_t}), 1, nullptr, false},
      {"fewer arguments with a default", tree_cons(nullptr, T, with_default), args({int_t}), 0, int_t, false},
      {"non-dependent parameter converts", parms({T, long_t}), args({int_t, char_type_node}), 0, int_t, false},
      {"non-dependent parameter does not convert", parms({T, ptr(int_t)}), args({int_t, double_type_node}), 1,
       nullptr, false},
  };
  for (const row &r : rows) {
    messages.clear();
    // Starts with a value that no row expects, so a success shows that the call itself filled the
    // slot.
    tree targs[1] = {error_mark_node};
    int nsubsts = 0;
    EXPECT_EQ(type_unification(p.vec, targs, r.types, r.args, &nsubsts, 0), r.result) << r.what;
    // Types are compared by node, so the const int deduced for T& must be the same shared variant
    // that cst(int_t) returns.
    if (r.result == 0) EXPECT_EQ(targs[0], r.deduced) << r.what;
    // Leaving T undeduced is reported as an error as well as by the result, whereas a plain
    // mismatch is silent.
    if (r.incomplete)
      EXPECT_EQ(messages, std::vector<std::string>{"error: incomplete type unification"}) << r.what;
    else
      EXPECT_TRUE(messages.empty()) << r.what;
  }
}

TEST_F(Deduce, InstancesOfOneClassTemplate) {
  tparms p(0, 1);
  tree N = p.parm[0];
  tree tmpl = build_lang_decl(TEMPLATE_DECL, get_identifier("A"), nullptr);
  tree upt = make_node(UNINSTANTIATED_P_TYPE);
  // Stands for A<N>. Both function parameters use this one type, so the two arguments have to
  // agree on N: 1 from a1 and then 2 from a2 is a conflict.
  TYPE_VALUES(upt) = build_tree_list(tmpl, vec_of({N}));
  tree a1 = instance_of(tmpl, "A<1>", vec_of({int_cst(1)}));
  // Has its own constant node for 1, so a match with a1 shows that the values are compared and not
  // the nodes.
  tree a1_again = instance_of(tmpl, "A<1> again", vec_of({int_cst(1)}));
  tree a2 = instance_of(tmpl, "A<2>", vec_of({int_cst(2)}));
  // Its name carries no template link, so this class is not itself an instance and does not match
  // A<N>.
  tree derived = make_class("DerivedFromA1");
  struct row {
    const char *what;
    tree args;
    int result;
  } rows[] = {
      {"values 1 and 2", args({a1, a2}), 1},
      {"values 1 and 1", args({a1, a1_again}), 0},
      {"a class derived from an instance", args({derived, a1}), 1},
      {"not a class", args({integer_type_node, a1}), 1},
  };
  for (const row &r : rows) {
    tree targs[1];
    int nsubsts = 0;
    EXPECT_EQ(type_unification(p.vec, targs, parms({upt, upt}), r.args, &nsubsts, 0), r.result) << r.what;
    if (r.result == 0) {
      // The code is checked first because the next line reads the node as an integer constant.
      ASSERT_EQ(TREE_CODE(targs[0]), INTEGER_CST) << r.what;
      EXPECT_EQ(TREE_INT_CST_LOW(targs[0]), 1u) << r.what;
    }
  }
}

TEST_F(Deduce, OverloadedTemplateArgument) {
  // template <class T> void f(void (*)(T)); template <class T> void f2(T,
  // void (*)(T)); passed g where template <class U> void g(U).
  tparms p(1), q(1);
  tree T = p.parm[0];
  // The template g has a parameter vector of its own, so its U is a different node from the T
  // being deduced, although both have index 0.
  tree g = build_lang_decl(TEMPLATE_DECL, get_identifier("g"), fn_type(void_type_node, {q.parm[0]}));
  DECL_TEMPLATE_PARMS(g) = q.vec;
  tree overload = build_tree_list(get_identifier("g"), g);
  // An overload set has no single type, which unknown_type_node expresses.
  TREE_TYPE(overload) = unknown_type_node;
  tree fp = ptr(fn_type(void_type_node, {T}));

  tree targs[1];
  int nsubsts = 0;
  // T occurs only in the function pointer parameter, and a template passed there gives nothing to
  // deduce it from. That leaves T undeduced, result 2, which is not the same as a mismatch.
  EXPECT_EQ(type_unification(p.vec, targs, parms({fp}), build_tree_list(nullptr, overload), &nsubsts, 0), 2);
  EXPECT_EQ(messages, std::vector<std::string>{"error: incomplete type unification"});

  messages.clear();
  // The leading int argument now settles T, so the overloaded argument no longer has to supply
  // anything and is accepted.
  tree two = tree_cons(nullptr, expr(integer_type_node), build_tree_list(nullptr, overload));
  EXPECT_EQ(type_unification(p.vec, targs, parms({T, fp}), two, &nsubsts, 0), 0);
  EXPECT_EQ(targs[0], integer_type_node);
  EXPECT_TRUE(messages.empty());
}

TEST_F(Deduce, UnifyDeclaredTypes) {
  // Matching declared types as explicit instantiation and member templates
  // do: parts of compound types, array bounds, function types.
  tparms p(1, 1);
  tree T = p.parm[0], N = p.parm[1];
  tree int_t = integer_type_node;
  tree rec = make_class("R");
  // An array domain holds the highest index, so T[N] has the bound N - 1. Matching it against a
  // highest index of 3 solves N - 1 = 3 and gives N = 4.
  tree bound_n = build_index_type(build(MINUS_EXPR, integer_type_node, N, int_cst(1)));
  struct row {
    const char *what;
    // The record rows hold no template parameter and test the match alone: a pointer to a record
    // may gain const on its target but not lose it. A success there leaves both slots null.
    tree parm, arg;
    int result;
    tree deduced_t;
    long deduced_n;  // -1: N stays undeduced
  } rows[] = {
      {"pointer to pointer", ptr(ptr(T)), ptr(ptr(cst(int_t))), 0, cst(int_t), -1},
      {"pointer qualifiers go with T", ptr(cst(T)), ptr(cst(int_t)), 0, int_t, -1},
      {"array bound as N minus 1", build_array_type(T, bound_n), build_array_type(int_t, build_index_type(int_cst(3))),
       0, int_t, 4},
      {"function type", ptr(fn_type(T, {T, int_t})), ptr(fn_type(int_t, {int_t, int_t})), 0, int_t, -1},
      {"function type whose parameters differ", fn_type(T, {T}), fn_type(int_t, {long_integer_type_node}), 1,
       nullptr, -1},
      {"void * against char * inside a function type", fn_type(T, {ptr(void_type_node)}),
       fn_type(int_t, {ptr(char_type_node)}), 1, nullptr, -1},
      {"a record pointer gains const", ptr(cst(rec)), ptr(rec), 0, nullptr, -1},
      {"a record pointer loses const", ptr(rec), ptr(cst(rec)), 1, nullptr, -1},
      {"another record", ptr(rec), ptr(make_class("S")), 1, nullptr, -1},
  };
  for (const row &r : rows) {
    messages.clear();
    // The slots start as null, so a parameter that the types do not mention can be seen to stay
    // undeduced.
    tree targs[2] = {nullptr, nullptr};
    int nsubsts = 0;
    EXPECT_EQ(unify(p.vec, targs, 2, r.parm, r.arg, &nsubsts), r.result) << r.what;
    if (r.result == 0) {
      EXPECT_EQ(targs[0], r.deduced_t) << r.what;
      if (r.deduced_n < 0) {
        EXPECT_EQ(targs[1], nullptr) << r.what;
      } else {
        ASSERT_NE(targs[1], nullptr) << r.what;
        EXPECT_EQ(static_cast<long>(TREE_INT_CST_LOW(targs[1])), r.deduced_n) << r.what;
      }
    }
    // Unlike type_unification with an undeduced parameter, unify reports nothing in these rows,
    // whether it succeeds, fails or leaves N open.
    EXPECT_TRUE(messages.empty()) << r.what;
  }
}

}  // namespace

}  // namespace compiler
