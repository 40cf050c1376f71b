// The names of class-template instances: their printed form, the buffer
// it lives in, and the mangled symbol names built from an instance name.
#include <gtest/gtest.h>

#include <string>

#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/template/template.h"
#include "tests/compiler/cxx/cxx_test_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace {

// A parameter vector: 't' for a type parameter, 'i' for an int value one.
tree parm_vec(const char *kinds) {
  const int n = static_cast<int>(std::string(kinds).size());
  tree v = make_tree_vec(n);
  for (int i = 0; i < n; i++) {
    tree decl;
    if (kinds[i] == 't') {
      tree t = make_node(TEMPLATE_TYPE_PARM);
      decl = build_decl(TYPE_DECL, get_identifier("T"), t);
      TYPE_NAME(t) = decl;
      TEMPLATE_TYPE_SET_INFO(t, v, i);
    } else {
      decl = build_decl(PARM_DECL, get_identifier("N"), integer_type_node);
    }
    TREE_VEC_ELT(v, i) = build_tree_list(nullptr, decl);
  }
  return v;
}

tree arg_vec(std::initializer_list<tree> args) {
  tree v = make_tree_vec(static_cast<int>(args.size()));
  int i = 0;
  for (tree a : args) TREE_VEC_ELT(v, i++) = a;
  return v;
}

tree int_cst(int value) {
  tree c = build_int_2_wide(static_cast<unsigned>(value), value < 0 ? -1 : 0);
  TREE_TYPE(c) = integer_type_node;
  return c;
}

// The class type of an instance: a template declaration NAME with PARMS,
// the instance identifier named as the declaration side names it, marked
// with the template and its arguments.
tree instance(const char *name, tree parms, tree args, tree context = nullptr) {
  tree tmpl = build_lang_decl(TEMPLATE_DECL, get_identifier(name), nullptr);
  DECL_TEMPLATE_PARMS(tmpl) = parms;
  tree id = get_identifier(mangle_class_name_for_template(name, parms, args));
  IDENTIFIER_TEMPLATE(id) = build_tree_list(tmpl, args);
  tree t = make_class(IDENTIFIER_POINTER(id), context);
  return t;
}

std::string printed(const char *name, tree parms, tree args) {
  return mangle_class_name_for_template(name, parms, args);
}

TEST(TemplateNames, PrintedInstanceNames) {
  start_classes();
  tree c_char = instance("C", parm_vec("t"), arg_vec({char_type_node}));
  tree b_char = instance("B", parm_vec("t"), arg_vec({char_type_node}));
  tree b_c_char = instance("B", parm_vec("t"), arg_vec({c_char}));
  struct {
    std::string got, want;
  } cases[] = {
      {printed("List", parm_vec("t"), arg_vec({integer_type_node})), "List<int>"},
      {printed("List", parm_vec("t"), arg_vec({ptr(char_type_node)})), "List<char *>"},
      // Only a closing bracket before the last one is set apart.
      {printed("B", parm_vec("t"), arg_vec({c_char})), "B<C<char> >"},
      {printed("A", parm_vec("tt"), arg_vec({integer_type_node, b_char})), "A<int,B<char> >"},
      {printed("A", parm_vec("t"), arg_vec({b_c_char})), "A<B<C<char> > >"},
      {printed("Pair", parm_vec("ti"), arg_vec({integer_type_node, int_cst(3)})), "Pair<int,3>"},
      {printed("Neg", parm_vec("i"), arg_vec({int_cst(-4)})), "Neg<-4>"},
  };
  for (auto &c : cases) EXPECT_EQ(c.got, c.want);
}

// The printed name is built in a buffer of its own: the formatter's pool
// is reused at each printer call, and the mangler's scratch buffer may
// hold a half-built name when an instance is named during mangling.
TEST(TemplateNames, NameOutlivesPrinterAndManglerCalls) {
  start_classes();
  tree c_char = instance("C", parm_vec("t"), arg_vec({char_type_node}));
  tree inner = instance("D", parm_vec("tt"), arg_vec({c_char, integer_type_node}));

  build_overload_name(integer_type_node, 1, 0);  // the mangler has begun a name: "i"
  const char *name = mangle_class_name_for_template("B", parm_vec("tt"), arg_vec({inner, c_char}));
  const std::string first = name;
  EXPECT_EQ(first, "B<D<C<char>,int>,C<char> >");
  type_as_string(ptr(double_type_node), 0);
  expr_as_string(int_cst(7), 0);
  EXPECT_EQ(std::string(name), first);
  // The mangler's own name went on undisturbed.
  EXPECT_EQ(std::string(build_overload_name(char_type_node, 0, 1)), "ic");
}

TEST(TemplateNames, MangledSymbolsOfInstances) {
  start_classes();
  tree x = instance("X", parm_vec("ti"), arg_vec({integer_type_node, int_cst(5)}));
  tree b = make_class("B", x);
  tree a = instance("A", parm_vec("tt"),
                    arg_vec({integer_type_node, instance("B", parm_vec("t"), arg_vec({char_type_node}))}));
  EXPECT_EQ(std::string(IDENTIFIER_POINTER(build_decl_overload(get_identifier("f"), parms({ptr(x)}), 1))),
            "f__t1X2Zii5");
  EXPECT_EQ(std::string(IDENTIFIER_POINTER(build_decl_overload(get_identifier("f"), parms({ptr(b)}), 1))),
            "f__Q2t1X2Zii5_1B");
  EXPECT_EQ(std::string(IDENTIFIER_POINTER(build_decl_overload(get_identifier("g"), parms({ptr(a)}), 1))),
            "g__t1A2ZiZt1B1Zc");
}

TEST(TemplateParms, WhatDependsOnParameters) {
  start_classes();
  tree tparms = parm_vec("ti");
  tree t = TREE_TYPE(TEMPLATE_PARM_DECL(tparms, 0));
  tree n = make_node(TEMPLATE_CONST_PARM);
  TREE_TYPE(n) = integer_type_node;
  TEMPLATE_CONST_SET_INFO(n, tparms, 1);
  tree upt = make_lang_type(UNINSTANTIATED_P_TYPE);
  tree list_of_t = instance("Li", parm_vec("t"), arg_vec({integer_type_node}));
  tree id = get_identifier("._template_test_upt");
  IDENTIFIER_TEMPLATE(id) = build_tree_list(nullptr, arg_vec({t}));
  struct {
    const char *what;
    tree node;
    int want;
  } cases[] = {
      {"type parameter", t, 1},
      {"pointer to it", ptr(t), 1},
      {"function taking it", build_function_type(integer_type_node, parms({t})), 1},
      {"function of plain types", build_function_type(integer_type_node, parms({char_type_node})), 0},
      {"array bounded by a value parameter", build_array_type(char_type_node, build_index_type(n)), 1},
      {"uninstantiated type", upt, 1},
      {"instance for int", list_of_t, 0},
      {"identifier of an instance for a parameter", id, 1},
      {"sum with a value parameter", build(PLUS_EXPR, integer_type_node, n, int_cst(1)), 1},
      {"constant", int_cst(3), 0},
      {"null", nullptr, 0},
  };
  for (auto &c : cases) EXPECT_EQ(uses_template_parms(c.node), c.want) << c.what;

  // A variable of a dependent type in a plain context cannot be resolved.
  tree v = build_decl(VAR_DECL, get_identifier("v"), ptr(t));
  std::string out = testing::diagnostics_of([&] { EXPECT_EQ(uses_template_parms(v), 0); });
  EXPECT_NE(out.find("template parms used where they can't be resolved"), std::string::npos) << out;
}

}  // namespace

}  // namespace compiler
