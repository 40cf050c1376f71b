// The nesting depth of the operator nodes a parser builds. A chain of
// binary operators of one precedence (a + b + c ...) grows the tree by a
// level per operator without growing the parser's stack, and the passes
// that walk the tree recurse per level. The depth of each operator node is
// kept, so a chain deeper than the limit is an error instead of a stack
// overflow later. A record names the node's code and first operand, so a
// node made later at the address of a freed one is not taken for it; the
// table is emptied when it grows large (its depths are then counted afresh,
// which can only undercount).
#include <algorithm>
#include <unordered_map>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"

namespace compiler {

namespace {

constexpr int max_operator_depth = 5000;

struct operator_depth {
  tree_code code;
  tree op0;
  int depth;
};

std::unordered_map<tree, operator_depth> &operator_depths() {
  static std::unordered_map<tree, operator_depth> depths;
  return depths;
}

int known_depth(tree t) {
  int wrappers = 0;
  while (t && wrappers < 8 &&
         (TREE_CODE(t) == NOP_EXPR || TREE_CODE(t) == CONVERT_EXPR || TREE_CODE(t) == NON_LVALUE_EXPR ||
          TREE_CODE(t) == FLOAT_EXPR)) {
    t = TREE_OPERAND(t, 0);
    wrappers++;
  }
  if (!t) return 1 + wrappers;
  auto &depths = operator_depths();
  auto found = depths.find(t);
  if (found != depths.end() && found->second.code == TREE_CODE(t) && found->second.op0 == TREE_OPERAND(t, 0))
    return found->second.depth + wrappers;
  return 1 + wrappers;
}

}  // namespace

bool note_operator_depth(tree result) {
  if (!expression_node_p(result) || tree_code_length[TREE_CODE(result)] < 2) return true;
  int depth = 1 + std::max(known_depth(TREE_OPERAND(result, 0)), known_depth(TREE_OPERAND(result, 1)));
  if (depth > max_operator_depth) {
    error("expression nested too deeply");
    return false;
  }
  auto &depths = operator_depths();
  if (depths.size() >= 65536) depths.clear();
  depths[result] = {TREE_CODE(result), TREE_OPERAND(result, 0), depth};
  return true;
}

}  // namespace compiler
