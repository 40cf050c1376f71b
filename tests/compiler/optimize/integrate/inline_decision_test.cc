// Whether a function can be inlined: the size limit of 8 x (parameters + 8)
// real insns after the parameter set-up, which never applies to functions
// declared inline, and the checks on the function's state.
#include <gtest/gtest.h>

#include <cstring>

#include "compiler/core/flags.h"
#include "compiler/expand/function.h"
#include "compiler/optimize/integrate/integrate.h"
#include "compiler/optimize/optimize.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

tree sized_type(tree_code code, unsigned bytes) {
  tree t = make_node(code);
  TYPE_MAIN_VARIANT(t) = t;
  TYPE_SIZE(t) = build_int_2_wide(bytes * 8, 0);
  return t;
}

// A function of two int parameters with `extra` filler insns numbering its
// chain, `real` of them real insns after the (empty) parameter set-up.
tree two_parm_function(int real, int notes, bool declared_inline) {
  start_function();
  init_tree_codes();
  last_parm_insn = nullptr;
  tree fn = make_node(FUNCTION_DECL);
  tree type = make_node(FUNCTION_TYPE);
  TREE_TYPE(type) = sized_type(INTEGER_TYPE, 4);
  TREE_TYPE(fn) = type;
  tree p1 = make_node(PARM_DECL), p2 = make_node(PARM_DECL);
  TREE_TYPE(p1) = TREE_TYPE(p2) = sized_type(INTEGER_TYPE, 4);
  TREE_CHAIN(p1) = p2;
  DECL_ARGUMENTS(fn) = p1;
  DECL_INLINE(fn) = declared_inline;
  emit_line(1);
  for (int i = 0; i < real; i++) emit_move(reg(SImode, 70), cint(i));
  for (int i = 0; i < notes; i++) emit_line(i + 2);
  current_function_varargs = current_function_calls_alloca = 0;
  current_function_contains_functions = current_function_returns_pcc_struct = 0;
  current_function_has_nonlocal_goto = 0;
  forced_labels = nullptr;
  return fn;
}

const char *reason(int real, int notes, bool declared_inline) {
  return function_cannot_inline_p(two_parm_function(real, notes, declared_inline));
}

TEST(InlineDecision, SizeLimitOfATwoParameterFunction) {
  const char *too_large = "function too large to be inline";
  struct row {
    const char *what;
    int real, notes;
    bool declared_inline;
    const char *expect;
  };
  const row rows[] = {
      {"79 real insns pass", 79, 20, false, nullptr},
      {"80 real insns are too many", 80, 0, false, too_large},
      {"ids above 240 fail at once, even in notes", 10, 240, false, too_large},
      {"declared inline, any size", 300, 0, true, nullptr},
  };
  for (const row &r : rows) {
    const char *got = reason(r.real, r.notes, r.declared_inline);
    if (r.expect)
      EXPECT_TRUE(got && !std::strcmp(got, r.expect)) << r.what;
    else
      EXPECT_EQ(got, nullptr) << r.what << ": " << (got ? got : "");
  }
}

TEST(InlineDecision, StateChecksInOrder) {
  tree fn = two_parm_function(1, 0, true);
  current_function_calls_alloca = 1;
  current_function_contains_functions = 1;
  EXPECT_STREQ(function_cannot_inline_p(fn), "function using alloca cannot be inline");
  current_function_calls_alloca = 0;
  EXPECT_STREQ(function_cannot_inline_p(fn), "function with nested functions cannot be inline");
  current_function_contains_functions = 0;
  TYPE_TRANSPARENT_UNION(TREE_TYPE(TREE_CHAIN(DECL_ARGUMENTS(fn)))) = 1;
  EXPECT_STREQ(function_cannot_inline_p(fn), "function with transparent unit parameter cannot be inline");
  // A varying-size parameter before it is reported first.
  TYPE_SIZE(TREE_TYPE(DECL_ARGUMENTS(fn))) = nullptr;
  EXPECT_STREQ(function_cannot_inline_p(fn), "function with varying-size parameter cannot be inline");
  // A prototype ending in an ellipsis.
  TYPE_ARG_TYPES(TREE_TYPE(fn)) = tree_cons(nullptr, make_node(INTEGER_TYPE), nullptr);
  EXPECT_STREQ(function_cannot_inline_p(fn), "varargs function cannot be inline");
}

}  // namespace
}  // namespace compiler
