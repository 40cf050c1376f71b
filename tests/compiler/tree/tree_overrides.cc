// Doubles that take the place of library routines in the older tree,
// assembly-output and final-pass tests: diagnostics captured into a list,
// one enclosing function record for nested-function tests, and a plain
// innermost-reference walk. Only the tests that link with
// --allow-multiple-definition use this file.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "tests/compiler/tree/tree_env.h"

namespace compiler {

namespace testing {

namespace {
std::vector<std::string> captured;

void capture(const char *kind, const char *format, va_list ap) {
  char buffer[512];
  std::vsnprintf(buffer, sizeof buffer, format, ap);
  captured.push_back(std::string(kind) + buffer);
}
}  // namespace

std::vector<std::string> &messages() { return captured; }
void clear_messages() { captured.clear(); }

}  // namespace testing

// ---------------------------------------------------------------------------
// Diagnostics.

void error(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  testing::capture("error: ", format, ap);
  va_end(ap);
}

void warning(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  testing::capture("warning: ", format, ap);
  va_end(ap);
}

// ---------------------------------------------------------------------------
// Expander: the one enclosing function whose context the tests ask for.

namespace {
tree_status enclosing_status;
}

saved_function_context *find_function_data(tree) {
  enclosing_status.function_maybepermanent_obstack = &testing::enclosing_maybepermanent;
  return reinterpret_cast<saved_function_context *>(&enclosing_status);
}

tree_status *function_context_tree_status(saved_function_context *p) {
  return reinterpret_cast<tree_status *>(p);
}

// ---------------------------------------------------------------------------
// Expander: the innermost object of a reference and the field's place in it.

tree get_inner_reference(tree exp, int *pbitsize, int *pbitpos, tree *poffset, machine_mode *pmode,
                         int *punsignedp, int *pvolatilep) {
  machine_mode mode = VOIDmode;
  tree size_tree = nullptr;
  bool bit_field = false;
  if (TREE_CODE(exp) == COMPONENT_REF) {
    tree f = TREE_OPERAND(exp, 1);
    size_tree = DECL_SIZE(f);
    bit_field = DECL_BIT_FIELD(f);
    if (!bit_field) mode = static_cast<machine_mode>(DECL_MODE(f));
    *punsignedp = TREE_UNSIGNED(f);
  } else if (TREE_CODE(exp) == BIT_FIELD_REF) {
    size_tree = TREE_OPERAND(exp, 1);
    bit_field = true;
    *punsignedp = TREE_UNSIGNED(exp);
  } else {
    mode = static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(exp)));
    *pbitsize = GET_MODE_BITSIZE(mode);
    *punsignedp = TREE_UNSIGNED(TREE_TYPE(exp));
  }
  if (size_tree) *pbitsize = static_cast<int>(TREE_INT_CST_LOW(size_tree));

  *pbitpos = 0;
  while (true) {
    tree_code code = TREE_CODE(exp);
    if (code == COMPONENT_REF)
      *pbitpos += static_cast<int>(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(TREE_OPERAND(exp, 1))));
    else if (code == BIT_FIELD_REF)
      *pbitpos += static_cast<int>(TREE_INT_CST_LOW(TREE_OPERAND(exp, 2)));
    else if (code != NON_LVALUE_EXPR &&
             !((code == NOP_EXPR || code == CONVERT_EXPR) &&
               TYPE_MODE(TREE_TYPE(exp)) == TYPE_MODE(TREE_TYPE(TREE_OPERAND(exp, 0)))))
      break;
    if (TREE_THIS_VOLATILE(exp)) *pvolatilep = 1;
    exp = TREE_OPERAND(exp, 0);
  }
  if (bit_field) {
    machine_mode m = mode_for_size(static_cast<unsigned>(*pbitsize), MCLASS_INT, 0);
    mode = m != BLKmode && *pbitpos % *pbitsize == 0 ? m : VOIDmode;
  }
  *pmode = mode;
  *poffset = nullptr;
  return exp;
}

}  // namespace compiler
