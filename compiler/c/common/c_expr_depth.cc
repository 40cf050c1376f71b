// The nesting depth of the operator nodes a parser builds. A chain of
// operators (a + b + c ..., a, b, c ..., p->n->n ..., casts, calls of
// operator functions) grows the tree by a level per operator without
// growing the parser's stack, and the passes that walk the tree recurse per
// level. The depth of each operator node is kept, so a chain deeper than the
// limit is an error instead of a stack overflow later. A record names the
// node's code and first operand, so a node made later at the address of a
// freed one is not taken for it; the table is emptied when it grows large
// (its depths are then counted afresh, which can only undercount).
#include <algorithm>
#include <unordered_map>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"

namespace compiler {

namespace {

struct operator_depth {
  tree_code code;
  tree op0;
  int depth;
};

std::unordered_map<tree, operator_depth> &operator_depths() {
  static std::unordered_map<tree, operator_depth> depths;
  return depths;
}

// The operands of T that are trees of expressions: a list operand gives
// its values; the operands that hold rtl are left out.
template <typename Visit>
void each_operand(tree t, Visit visit) {
  tree_code code = TREE_CODE(t);
  int first = code == CONSTRUCTOR ? 1 : 0;
  int end = code < LAST_AND_UNUSED_TREE_CODE ? first_rtl_op(code) : tree_code_length[code];
  if (code == SAVE_EXPR || code == WITH_CLEANUP_EXPR) end = 1;
  if (code == RTL_EXPR) end = 0;
  for (int i = first; i < end; i++) {
    tree op = TREE_OPERAND(t, i);
    if (op && TREE_CODE(op) == TREE_LIST) {
      int values = 0;
      for (; op && TREE_CODE(op) == TREE_LIST && values < 8; op = TREE_CHAIN(op), values++) visit(TREE_VALUE(op));
    } else {
      visit(op);
    }
  }
}

int recorded_depth(tree t) {
  auto &depths = operator_depths();
  auto found = depths.find(t);
  if (found != depths.end() && found->second.code == TREE_CODE(t) &&
      found->second.op0 == (tree_code_length[TREE_CODE(t)] > 0 ? TREE_OPERAND(t, 0) : nullptr))
    return found->second.depth;
  return 0;
}

// The depth of T: its recorded depth, or that of the nodes recorded a few
// levels below it (conversions, addresses and temporaries a builder puts
// around an operand) plus those levels. BUDGET bounds the nodes looked at.
int known_depth(tree t, int &budget, int levels = 0) {
  if (!operator_node_p(t)) return 1;
  if (int depth = recorded_depth(t)) return depth;
  if (levels >= 6 || --budget <= 0) return 1;
  int deepest = 0;
  each_operand(t, [&](tree op) { deepest = std::max(deepest, known_depth(op, budget, levels + 1)); });
  return 1 + deepest;
}

}  // namespace

bool note_operator_depth(tree result) {
  if (!result || !operator_node_p(result) || tree_code_length[TREE_CODE(result)] < 1) return true;
  if (recorded_depth(result)) return true;
  int deepest = 0, budget = 64;
  each_operand(result, [&](tree op) { deepest = std::max(deepest, known_depth(op, budget)); });
  int depth = 1 + deepest;
  if (depth > max_expression_depth) {
    error("expression nested too deeply");
    return false;
  }
  auto &depths = operator_depths();
  if (depths.size() >= 65536) depths.clear();
  depths[result] = {TREE_CODE(result), TREE_OPERAND(result, 0), depth};
  return true;
}

}  // namespace compiler
