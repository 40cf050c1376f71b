// The nodes the declaration setup would make, as far as the printers and
// the mangler need them, and small builders of C++ types for the tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/stderr_text.h"
#include "tests/compiler/support/trees.h"

namespace compiler {

inline void start() {
  static bool started = false;
  if (started) return;
  started = true;
  testing::start_trees_and_rtl();
  integer_type_node = make_signed_type(32);
  char_type_node = make_signed_type(8);
  signed_char_type_node = make_signed_type(8);
  unsigned_char_type_node = make_unsigned_type(8);
  short_integer_type_node = make_signed_type(16);
  short_unsigned_type_node = make_unsigned_type(16);
  unsigned_type_node = make_unsigned_type(32);
  long_integer_type_node = make_signed_type(32);
  long_unsigned_type_node = make_unsigned_type(32);
  long_long_integer_type_node = make_signed_type(64);
  long_long_unsigned_type_node = make_unsigned_type(64);
  wchar_type_node = make_signed_type(32);
  float_type_node = testing::make_real_type(32);
  double_type_node = testing::make_real_type(64);
  long_double_type_node = testing::make_real_type(96);
  void_type_node = make_node(VOID_TYPE);
  layout_type(void_type_node);
  void_list_node = build_tree_list(nullptr, void_type_node);
  char_array_type_node = make_node(ARRAY_TYPE);
  wchar_array_type_node = make_node(ARRAY_TYPE);
  integer_zero_node = build_int_2_wide(0, 0);
  TREE_TYPE(integer_zero_node) = integer_type_node;
  integer_one_node = build_int_2_wide(1, 0);
  TREE_TYPE(integer_one_node) = integer_type_node;
  size_zero_node = build_int_2_wide(0, 0);
  TREE_TYPE(size_zero_node) = sizetype;
  size_one_node = build_int_2_wide(1, 0);
  TREE_TYPE(size_one_node) = sizetype;
  testing::diagnostics_of([&] { init_lex(); });
  struct {
    tree type;
    const char *name;
  } names[] = {{integer_type_node, "int"},        {char_type_node, "char"},
               {signed_char_type_node, "signed char"}, {unsigned_char_type_node, "unsigned char"},
               {short_integer_type_node, "short int"}, {short_unsigned_type_node, "short unsigned int"},
               {unsigned_type_node, "unsigned int"}, {long_integer_type_node, "long int"},
               {long_unsigned_type_node, "long unsigned int"}, {long_long_integer_type_node, "long long int"},
               {long_long_unsigned_type_node, "long long unsigned int"}, {wchar_type_node, "wchar_t"},
               {float_type_node, "float"},     {double_type_node, "double"},
               {long_double_type_node, "long double"}, {void_type_node, "void"}};
  for (auto &n : names) TYPE_NAME(n.type) = build_decl(TYPE_DECL, get_identifier(n.name), n.type);
}

// A class type named NAME, nested in CONTEXT when given.
// What the class tests need beyond start(): the error node, the language
// names, class and search processing, and the type nodes of member
// pointers and unresolved overloads.
inline void start_classes() {
  start();
  if (!error_mark_node) {
    error_mark_node = make_node(ERROR_MARK);
    TREE_TYPE(error_mark_node) = error_mark_node;
  }
  if (!lang_name_c) {
    lang_name_c = get_identifier("C");
    lang_name_cplusplus = get_identifier("C++");
    current_lang_name = lang_name_cplusplus;
    init_class_processing();
    init_search_processing();
  }
  if (!ptr_type_node) ptr_type_node = build_pointer_type(void_type_node);
  if (!delta_type_node) delta_type_node = short_integer_type_node;
  if (!ptrdiff_type_node) ptrdiff_type_node = integer_type_node;
  if (!unknown_type_node) unknown_type_node = make_node(LANG_TYPE);
}

// Gives class T the public direct bases LIST, each at offset 0 until the
// class is laid out.
inline void public_bases(tree t, std::initializer_list<tree> list) {
  tree vec = make_tree_vec(static_cast<int>(list.size()));
  int i = 0;
  for (tree b : list) {
    tree binfo = make_binfo(integer_zero_node, b, nullptr, nullptr, nullptr);
    TREE_VIA_PUBLIC(binfo) = 1;
    TREE_VEC_ELT(vec, i++) = binfo;
  }
  BINFO_BASETYPES(TYPE_BINFO(t)) = vec;
}

inline tree make_class(const char *name, tree context = nullptr) {
  tree t = nullptr;
  testing::diagnostics_of([&] { t = make_lang_type(RECORD_TYPE); });  // the class machinery is not all here yet
  tree decl = build_decl(TYPE_DECL, get_identifier(name), t);
  TYPE_NAME(t) = decl;
  DECL_CONTEXT(decl) = context;
  return t;
}

// A parameter-type list; `ends` adds the void element of a fixed list.
inline tree parms(std::initializer_list<tree> types, bool ends = true) {
  tree list = ends ? void_list_node : nullptr;
  for (auto it = types.end(); it != types.begin();) list = tree_cons(nullptr, *--it, list);
  return list;
}

inline tree cst(tree type) { return c_build_type_variant(type, 1, 0); }
inline tree ptr(tree type) { return build_pointer_type(type); }
inline tree ref(tree type) { return build_reference_type(type); }

}  // namespace compiler
