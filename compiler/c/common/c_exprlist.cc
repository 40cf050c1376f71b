// Expression lists that the parsers grow one operand at a time, each
// operand appended at the end without walking the list.
#include "compiler/c/common/c_common.h"

namespace compiler {

// The list grown last and its final cell. Every list begins in
// start_exprlist, which takes over the record, so a list found here is
// never a stale one whose cells were freed; a list grown after another
// (the outer list of a call in an argument) is walked once to its end.
namespace {
tree exprlist_head, exprlist_tail;
}

tree start_exprlist(tree value) {
  tree list = build_tree_list(nullptr, value);
  exprlist_head = exprlist_tail = list;
  return list;
}

void append_to_exprlist(tree list, tree value) {
  tree cell = build_tree_list(nullptr, value);
  if (list != exprlist_head || !exprlist_tail || TREE_CHAIN(exprlist_tail)) {
    exprlist_head = list;
    exprlist_tail = list;
    while (TREE_CHAIN(exprlist_tail)) exprlist_tail = TREE_CHAIN(exprlist_tail);
  }
  TREE_CHAIN(exprlist_tail) = cell;
  exprlist_tail = cell;
}

}  // namespace compiler
