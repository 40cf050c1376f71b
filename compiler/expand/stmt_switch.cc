// Switch statements: case labels and ranges, the -Wswitch checks of
// enumeration switches, and the dispatch through a jump table or a
// balanced decision tree built when the switch ends.
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <unordered_map>
#include <utility>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/expand/stmt_nesting.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"

namespace compiler {

namespace {

// Two-word integer constants compared as signed values.
bool cst_lt(tree a, tree b) {
  if (TREE_INT_CST_HIGH(a) != TREE_INT_CST_HIGH(b)) return TREE_INT_CST_HIGH(a) < TREE_INT_CST_HIGH(b);
  return TREE_INT_CST_LOW(a) < TREE_INT_CST_LOW(b);
}
bool cst_equal(tree a, tree b) {
  return TREE_INT_CST_HIGH(a) == TREE_INT_CST_HIGH(b) && TREE_INT_CST_LOW(a) == TREE_INT_CST_LOW(b);
}

// The first insn after AFTER that is not a note or a use, up to a label.
rtx first_real_code_after(rtx after) {
  for (rtx insn = NEXT_INSN(after); insn != nullptr; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == CODE_LABEL) return nullptr;
    if (GET_CODE(insn) == NOTE) continue;
    if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == USE) continue;
    return insn;
  }
  return nullptr;
}

void check_seenlabel() {
  if (case_stack->seenlabel) return;
  if (first_real_code_after(case_stack->start) != nullptr) {
    warning("unreachable code at beginning of %s", case_stack->printname);
  }
  case_stack->seenlabel = 1;
}

case_node *new_case_node(tree low, tree high, tree label, case_node *right) {
  auto *r = reinterpret_cast<case_node *>(oballoc(sizeof(case_node)));
  r->left = nullptr;
  r->parent = nullptr;
  r->right = right;
  r->low = copy_node(low);
  r->high = high == low ? r->low : copy_node(high);
  r->code_label = label;
  return r;
}

// The case nodes of each open switch by their upper bound. The nodes of a
// switch's list are sorted and disjoint, so the first node whose upper bound
// is not below a value is found here, not by walking the list.
using cst_key = std::pair<decltype(tree_int_cst_fields::high), decltype(tree_int_cst_fields::low)>;
std::unordered_map<const nesting_entry *, std::map<cst_key, case_node *>> case_indexes;

cst_key key_of(tree value) { return {TREE_INT_CST_HIGH(value), TREE_INT_CST_LOW(value)}; }

// The link of the innermost switch's list that leads to the first node
// whose upper bound is not below VALUE (or to the list's end).
case_node **case_link_for(tree value) {
  auto &index = case_indexes[case_stack];
  auto it = index.lower_bound(key_of(value));
  if (it == index.begin()) return &case_stack->case_list;
  return &std::prev(it)->second->right;
}

// Inserts a node for LOW..HIGH at L, a link found by case_link_for.
void insert_case_node(case_node **l, tree low, tree high, tree label) {
  *l = new_case_node(low, high, label, *l);
  case_indexes[case_stack][key_of((*l)->high)] = *l;
}

}  // namespace

void expand_start_case(int exit_flag, tree expr, tree type, const char *printname) {
  nesting_entry *thiscase = push_nesting_entry(&case_stack);
  thiscase->exit_label = exit_flag ? gen_label_rtx() : nullptr;
  thiscase->case_list = nullptr;
  case_indexes.erase(thiscase);
  thiscase->index_expr = expr;
  thiscase->nominal_type = type;
  thiscase->default_label = nullptr;
  thiscase->num_ranges = 0;
  thiscase->printname = printname;
  thiscase->seenlabel = 0;
  do_pending_stack_adjust();
  if (get_last_insn() == nullptr || GET_CODE(get_last_insn()) != NOTE) emit_note(nullptr, NOTE_INSN_DELETED);
  thiscase->start = get_last_insn();
}

void expand_start_case_dummy() { push_nesting_entry(&case_stack); }

void expand_end_case_dummy() { pop_nesting_entry(case_stack); }

tree case_index_expr_type() { return case_stack != nullptr ? TREE_TYPE(case_stack->index_expr) : nullptr; }

int pushcase(tree value, tree (*converter)(tree, tree), tree label, tree *duplicate) {
  if (case_stack == nullptr || case_stack->start == nullptr) return 1;
  if (stack_block_stack != nullptr && stack_block_stack->depth > case_stack->depth) return 5;
  tree index_type = TREE_TYPE(case_stack->index_expr);
  tree nominal_type = case_stack->nominal_type;
  if (index_type == error_mark_node) return 0;
  if (value != nullptr) value = converter(nominal_type, value);

  check_seenlabel();
  if (value != nullptr && !int_fits_type_p(value, index_type)) return 3;

  if (value == nullptr) {
    if (case_stack->default_label != nullptr) {
      *duplicate = case_stack->default_label;
      return 2;
    }
    case_stack->default_label = label;
  } else {
    case_node **l = case_link_for(value);
    if (*l != nullptr && !cst_lt(value, (*l)->low)) {
      *duplicate = (*l)->code_label;
      return 2;
    }
    insert_case_node(l, value, value, label);
  }
  expand_label(label);
  return 0;
}

int pushcase_range(tree value1, tree value2, tree (*converter)(tree, tree), tree label, tree *duplicate) {
  if (case_stack == nullptr || case_stack->start == nullptr) return 1;
  if (stack_block_stack != nullptr && stack_block_stack->depth > case_stack->depth) return 5;
  tree index_type = TREE_TYPE(case_stack->index_expr);
  tree nominal_type = case_stack->nominal_type;
  if (index_type == error_mark_node) return 0;

  check_seenlabel();
  if (value1 == nullptr) value1 = TYPE_MIN_VALUE(index_type);
  if (value2 == nullptr) value2 = TYPE_MAX_VALUE(index_type);
  value1 = converter(nominal_type, value1);
  value2 = converter(nominal_type, value2);
  if (!int_fits_type_p(value1, index_type) || !int_fits_type_p(value2, index_type)) return 3;
  if (cst_lt(value2, value1)) return 4;
  if (cst_equal(value1, value2)) return pushcase(value1, converter, label, duplicate);

  case_node **l = case_link_for(value1);
  if (*l != nullptr && !cst_lt(value2, (*l)->low)) {
    *duplicate = (*l)->code_label;
    return 2;
  }
  insert_case_node(l, value1, value2, label);
  expand_label(label);
  case_stack->num_ranges++;
  return 0;
}

// The number of values of TYPE, the index type of a switch: 2 for a boolean,
// 256 for a character, the number of enumerators for an enumeration, else
// maximum - minimum + 1.  Sets *SPARENESS to 0 for dense enumerators, 1 when
// they have gaps but ascend, 2 when they are in no order.  Returns -1 when
// the bounds are not constant, -2 when the count does not fit an int.
int all_cases_count(tree type, int *spareness) {
  *spareness = 0;
  switch (TREE_CODE(type)) {
    case BOOLEAN_TYPE:
      return 2;
    case CHAR_TYPE:
      return 256;
    case ENUMERAL_TYPE: {
      tree minval = TYPE_MIN_VALUE(type);
      int count = 0;
      for (tree t = TYPE_VALUES(type); t != nullptr; t = TREE_CHAIN(t), count++) {
        tree v = TREE_VALUE(t);
        if (minval == nullptr || TREE_CODE(minval) != INTEGER_CST || TREE_CODE(v) != INTEGER_CST ||
            TREE_INT_CST_LOW(v) != TREE_INT_CST_LOW(minval) + static_cast<unsigned>(count))
          *spareness = 1;
      }
      if (*spareness == 1) {
        tree prev = nullptr;
        for (tree t = TYPE_VALUES(type); t != nullptr; t = TREE_CHAIN(t)) {
          if (prev != nullptr && (TREE_CODE(TREE_VALUE(t)) != INTEGER_CST || !cst_lt(prev, TREE_VALUE(t)))) {
            *spareness = 2;
            break;
          }
          prev = TREE_VALUE(t);
        }
      }
      return count;
    }
    default: {
      tree minval = TYPE_MIN_VALUE(type), maxval = TYPE_MAX_VALUE(type);
      if (minval == nullptr || maxval == nullptr || TREE_CODE(minval) != INTEGER_CST ||
          TREE_CODE(maxval) != INTEGER_CST)
        return -1;
      unsigned low = TREE_INT_CST_LOW(maxval) - TREE_INT_CST_LOW(minval);
      unsigned borrow = TREE_INT_CST_LOW(maxval) < TREE_INT_CST_LOW(minval);
      unsigned high = static_cast<unsigned>(TREE_INT_CST_HIGH(maxval)) -
                      static_cast<unsigned>(TREE_INT_CST_HIGH(minval)) - borrow;
      unsigned carry = low + 1 == 0;
      low += 1;
      high += carry;
      if (high != 0 || static_cast<int>(low) < 0) return -2;
      return static_cast<int>(low);
    }
  }
}

// Sets the bit of each value of TYPE (COUNT of them, numbered from its
// minimum or, for a sparse enumeration, by the enumerators' order as
// SPARSENESS from all_cases_count says) that a case of the current switch
// (case_stack) covers, in the bit map CASES_SEEN.
void mark_seen_cases(tree type, unsigned char *cases_seen, int count, int sparseness) {
  tree minval = TYPE_MIN_VALUE(type);
  tree next_node_to_try = nullptr;
  int next_node_offset = 0;
  for (case_node *n = case_stack->case_list; n != nullptr; n = n->right) {
    tree val = copy_node(n->low);
    for (;;) {
      if (sparseness == 2) {
        int xlo = 0;
        for (tree t = TYPE_VALUES(type); t != nullptr; t = TREE_CHAIN(t), xlo++)
          if (cst_equal(val, TREE_VALUE(t))) cases_seen[xlo / 8] |= 1 << (xlo % 8);
      } else if (sparseness == 1) {
        if (next_node_to_try == nullptr) {
          next_node_to_try = TYPE_VALUES(type);
          next_node_offset = 0;
        }
        tree t = next_node_to_try;
        int xlo = next_node_offset;
        bool wrapped = false;
        for (;;) {
          if (cst_equal(val, TREE_VALUE(t))) {
            cases_seen[xlo / 8] |= 1 << (xlo % 8);
            next_node_to_try = TREE_CHAIN(t);
            next_node_offset = xlo + 1;
            if (next_node_to_try == nullptr) {
              next_node_to_try = TYPE_VALUES(type);
              next_node_offset = 0;
            }
            break;
          }
          t = TREE_CHAIN(t);
          xlo++;
          if (t == nullptr) {
            if (wrapped) break;
            wrapped = true;
            t = TYPE_VALUES(type);
            xlo = 0;
          }
          if (t == next_node_to_try && wrapped) break;
        }
      } else {
        unsigned xlo = TREE_INT_CST_LOW(val) - TREE_INT_CST_LOW(minval);
        int xhi = TREE_INT_CST_HIGH(val) - TREE_INT_CST_HIGH(minval) - (TREE_INT_CST_LOW(val) < TREE_INT_CST_LOW(minval));
        if (xhi == 0 && xlo < static_cast<unsigned>(count)) cases_seen[xlo / 8] |= 1 << (xlo % 8);
      }
      if (cst_equal(val, n->high)) break;
      // Next value, in two-word arithmetic.
      TREE_INT_CST_LOW(val) += 1;
      if (TREE_INT_CST_LOW(val) == 0) TREE_INT_CST_HIGH(val) = static_cast<int>(static_cast<unsigned>(TREE_INT_CST_HIGH(val)) + 1);
    }
  }
}

void check_for_full_enumeration_handling(tree type) {
  if (!warn_switch) return;
  int sparseness;
  int size = all_cases_count(type, &sparseness);
  if (size > 0 && size < 600000) {
    auto *cases_seen = static_cast<unsigned char *>(std::calloc((size + 8) / 8, 1));
    if (cases_seen != nullptr) {
      mark_seen_cases(type, cases_seen, size, sparseness);
      int i = 0;
      for (tree v = TYPE_VALUES(type); v != nullptr && i < size; v = TREE_CHAIN(v), i++)
        if (!(cases_seen[i / 8] & (1 << (i % 8))))
          warning("enumeration value `%s' not handled in switch", IDENTIFIER_POINTER(TREE_PURPOSE(v)));
      std::free(cases_seen);
    }
  }

  auto in_type = [type](tree value) {
    for (tree chain = TYPE_VALUES(type); chain != nullptr; chain = TREE_CHAIN(chain))
      if (tree_int_cst_equal(value, TREE_VALUE(chain))) return true;
    return false;
  };
  auto report = [type](tree value) {
    tree name = TYPE_NAME(type);
    if (name == nullptr) {
      warning("case value `%d' not in enumerated type", TREE_INT_CST_LOW(value));
    } else {
      if (TREE_CODE(name) != IDENTIFIER_NODE) name = DECL_NAME(name);
      warning("case value `%d' not in enumerated type `%s'", TREE_INT_CST_LOW(value), IDENTIFIER_POINTER(name));
    }
  };
  for (case_node *n = case_stack->case_list; n != nullptr; n = n->right) {
    if (!in_type(n->low)) report(n->low);
    if (!tree_int_cst_equal(n->low, n->high) && !in_type(n->high)) report(n->high);
  }
}

namespace {

// Costs of the values -1 .. 127 when they look like characters.
short cost_table_storage[129];
bool cost_table_initialized;
bool use_cost_table;

short &cost_of(int v) { return cost_table_storage[v + 1]; }

void init_cost_table() {
  cost_table_initialized = true;
  for (int i = 0; i < 128; i++) {
    if ((i >= 'a' && i <= 'z') || (i >= 'A' && i <= 'Z') || (i >= '0' && i <= '9'))
      cost_of(i) = 16;
    else if (i < 32 || i == 127)
      cost_of(i) = -1;
    else
      cost_of(i) = 8;  // punctuation
  }
  cost_of(' ') = 8;
  cost_of('\t') = 4;
  cost_of('\0') = 4;
  cost_of('\n') = 2;
  cost_of('\f') = 1;
  cost_of('\v') = 1;
  cost_of('\b') = 1;
  cost_of(-1) = 0;
}

int estimate_case_costs(case_node *node) {
  tree min_ascii = build_int_2_wide(static_cast<unsigned>(-1), -1);
  tree max_ascii = convert(TREE_TYPE(node->high), build_int_2_wide(127, 0));
  if (!cost_table_initialized) init_cost_table();
  for (case_node *n = node; n != nullptr; n = n->right) {
    if (cst_lt(n->low, min_ascii) || cst_lt(max_ascii, n->high)) return 0;
    for (int i = static_cast<int>(TREE_INT_CST_LOW(n->low)); i <= static_cast<int>(TREE_INT_CST_LOW(n->high)); i++)
      if (cost_of(i) < 0) return 0;
  }
  return 1;
}

int case_cost(tree value) { return cost_of(static_cast<int>(TREE_INT_CST_LOW(value))); }

// The first real insn after a label, to tell whether two labels lead to the
// same code.
rtx first_real_insn_after(rtx label) { return next_real_insn(label); }

void group_case_nodes(case_node *head) {
  for (case_node *node = head; node != nullptr; node = node->right) {
    rtx lb = first_real_insn_after(label_rtx(node->code_label));
    case_node *np = node;
    while ((np = np->right) != nullptr && first_real_insn_after(label_rtx(np->code_label)) == lb) {
      tree high_plus_one = fold(build(PLUS_EXPR, TREE_TYPE(node->high), node->high, integer_one_node));
      if (!tree_int_cst_equal(np->low, high_plus_one) || !cst_lt(node->high, high_plus_one)) break;
      node->high = np->high;
    }
    node->right = np;
  }
}

void set_chain_parents(case_node *first, case_node *parent) {
  for (case_node *np = first; np != nullptr; parent = np, np = np->right) np->parent = parent;
}

// Turns the list of case nodes at *HEAD (chained by right, sorted) into a
// balanced binary tree: the node at the middle of the list (counted in
// cases, a range as two, or by the branch costs of the values when
// use_cost_table is set) becomes the root, with the nodes before it on its
// left and after it on its right, each side balanced again.  Lists of two or
// fewer stay as they are.  Rewrites *HEAD and the left, right and parent
// links (PARENT is the root's parent).
void balance_case_nodes(case_node **head, case_node *parent) {
  case_node *np = *head;
  if (np == nullptr) return;
  int cost = 0, i = 0, ranges = 0;
  for (; np != nullptr; np = np->right) {
    i++;
    if (!tree_int_cst_equal(np->low, np->high)) {
      ranges++;
      if (use_cost_table) cost += case_cost(np->high);
    }
    if (use_cost_table) cost += case_cost(np->low);
  }
  np = *head;
  if (i <= 2) {
    set_chain_parents(np, parent);
    return;
  }

  case_node **npp;
  case_node *left = *head;
  if (use_cost_table) {
    npp = head;
    int half = (cost + 1) / 2;
    for (;;) {
      if (!tree_int_cst_equal((*npp)->low, (*npp)->high)) half -= case_cost((*npp)->high);
      half -= case_cost((*npp)->low);
      if (half <= 0) break;
      npp = &(*npp)->right;
    }
    if (*npp == left) {
      // The first node is already worth half: the list stays lopsided.
      np = *npp;
      np->parent = parent;
      balance_case_nodes(&np->left, np);
      set_chain_parents(np->right, np);
      return;
    }
  } else if (i == 3) {
    npp = &(*head)->right;
  } else {
    npp = head;
    int half = (i + ranges + 1) / 2;
    for (;;) {
      half -= tree_int_cst_equal((*npp)->low, (*npp)->high) ? 1 : 2;
      if (half <= 0) break;
      npp = &(*npp)->right;
    }
  }
  np = *npp;
  *head = np;
  *npp = nullptr;
  np->parent = parent;
  np->left = left;
  balance_case_nodes(&np->left, np);
  balance_case_nodes(&np->right, np);
}

int node_has_low_bound(case_node *node, tree index_type) {
  if (tree_int_cst_equal(node->low, TYPE_MIN_VALUE(index_type))) return 1;
  if (node->left != nullptr) return 0;
  tree low_minus_one = fold(build(MINUS_EXPR, TREE_TYPE(node->low), node->low, integer_one_node));
  if (!cst_lt(low_minus_one, node->low)) return 0;
  for (case_node *pnode = node->parent; pnode != nullptr; pnode = pnode->parent)
    if (tree_int_cst_equal(low_minus_one, pnode->high)) return 1;
  return 0;
}

int node_has_high_bound(case_node *node, tree index_type) {
  if (TYPE_MAX_VALUE(index_type) != nullptr && tree_int_cst_equal(node->high, TYPE_MAX_VALUE(index_type))) return 1;
  if (node->right != nullptr) return 0;
  tree high_plus_one = fold(build(PLUS_EXPR, TREE_TYPE(node->high), node->high, integer_one_node));
  if (!cst_lt(node->high, high_plus_one)) return 0;
  for (case_node *pnode = node->parent; pnode != nullptr; pnode = pnode->parent)
    if (tree_int_cst_equal(high_plus_one, pnode->low)) return 1;
  return 0;
}

int node_is_bounded(case_node *node, tree index_type) {
  return node_has_low_bound(node, index_type) && node_has_high_bound(node, index_type);
}

void emit_jump_if_reachable(rtx label) {
  rtx last = get_last_insn_before_line_notes();
  if (last == nullptr || GET_CODE(last) != BARRIER) emit_jump(label);
}

// Compares INDEX with VALUE and branches to LABEL on the relation CODE,
// taken unsigned when the index type is.
void compare_and_branch(rtx index, tree value, rtx_code code, int unsignedp, rtx label) {
  static const rtx_code unsigned_of[] = {GTU, GEU, LTU, LEU};
  if (unsignedp) {
    switch (code) {
      case GT: code = unsigned_of[0]; break;
      case GE: code = unsigned_of[1]; break;
      case LT: code = unsigned_of[2]; break;
      case LE: code = unsigned_of[3]; break;
      default: break;
    }
  }
  emit_cmp_insn(index, expand_expr(value, nullptr, VOIDmode, 0), code, nullptr, GET_MODE(index), unsignedp, 0);
  emit_jump_insn(bcc_gen_fctn[code](label));
}

// Emits the compare-and-branch tree of the balanced case NODE for the value
// INDEX of INDEX_TYPE: a jump to a node's label when the value equals its
// case (or falls in its range), and tests that send a value below or above
// the node to its left or right subtree, leaving out each bound that the
// parent tests already imply.  A value that matches nothing reaches
// DEFAULT_LABEL (or falls out of the tree when the bounds show it cannot).
void emit_case_nodes(rtx index, case_node *node, rtx default_label, tree index_type) {
  int unsignedp = TREE_UNSIGNED(index_type);
  if (node_is_bounded(node, index_type)) {
    emit_jump(label_rtx(node->code_label));
    return;
  }

  if (tree_int_cst_equal(node->low, node->high)) {
    do_jump_if_equal(index, expand_expr(node->low, nullptr, VOIDmode, 0), label_rtx(node->code_label), unsignedp);
    if (node->right != nullptr && node->left != nullptr) {
      if (node_is_bounded(node->right, index_type)) {
        compare_and_branch(index, node->high, GT, unsignedp, label_rtx(node->right->code_label));
        emit_case_nodes(index, node->left, default_label, index_type);
      } else if (node_is_bounded(node->left, index_type)) {
        compare_and_branch(index, node->high, LT, unsignedp, label_rtx(node->left->code_label));
        emit_case_nodes(index, node->right, default_label, index_type);
      } else {
        rtx test_label = gen_label_rtx();
        compare_and_branch(index, node->high, GT, unsignedp, test_label);
        emit_case_nodes(index, node->left, default_label, index_type);
        emit_jump_if_reachable(default_label);
        emit_label(test_label);
        emit_case_nodes(index, node->right, default_label, index_type);
      }
    } else if (node->right != nullptr) {
      if (node->right->right != nullptr || node->right->left != nullptr ||
          !tree_int_cst_equal(node->right->low, node->right->high)) {
        if (!node_has_low_bound(node, index_type)) compare_and_branch(index, node->high, LT, unsignedp, default_label);
        emit_case_nodes(index, node->right, default_label, index_type);
      } else {
        do_jump_if_equal(index, expand_expr(node->right->low, nullptr, VOIDmode, 0),
                         label_rtx(node->right->code_label), unsignedp);
      }
    } else if (node->left != nullptr) {
      if (node->left->left != nullptr || node->left->right != nullptr ||
          !tree_int_cst_equal(node->left->low, node->left->high)) {
        if (!node_has_high_bound(node, index_type)) compare_and_branch(index, node->high, GT, unsignedp, default_label);
        emit_case_nodes(index, node->left, default_label, index_type);
      } else {
        do_jump_if_equal(index, expand_expr(node->left->low, nullptr, VOIDmode, 0),
                         label_rtx(node->left->code_label), unsignedp);
      }
    }
    return;
  }

  // A range.
  if (node->right != nullptr && node->left != nullptr) {
    rtx test_label = nullptr;
    if (node_is_bounded(node->right, index_type)) {
      compare_and_branch(index, node->high, GT, unsignedp, label_rtx(node->right->code_label));
    } else {
      test_label = gen_label_rtx();
      compare_and_branch(index, node->high, GT, unsignedp, test_label);
    }
    compare_and_branch(index, node->low, GE, unsignedp, label_rtx(node->code_label));
    emit_case_nodes(index, node->left, default_label, index_type);
    if (test_label != nullptr) {
      emit_jump_if_reachable(default_label);
      emit_label(test_label);
      emit_case_nodes(index, node->right, default_label, index_type);
    }
  } else if (node->right != nullptr) {
    if (!node_has_low_bound(node, index_type)) compare_and_branch(index, node->low, LT, unsignedp, default_label);
    compare_and_branch(index, node->high, LE, unsignedp, label_rtx(node->code_label));
    emit_case_nodes(index, node->right, default_label, index_type);
  } else if (node->left != nullptr) {
    if (!node_has_high_bound(node, index_type)) compare_and_branch(index, node->high, GT, unsignedp, default_label);
    compare_and_branch(index, node->low, GE, unsignedp, label_rtx(node->code_label));
    emit_case_nodes(index, node->left, default_label, index_type);
  } else {
    if (!node_has_high_bound(node, index_type)) compare_and_branch(index, node->high, GT, unsignedp, default_label);
    if (!node_has_low_bound(node, index_type)) compare_and_branch(index, node->low, LT, unsignedp, default_label);
    emit_jump(label_rtx(node->code_label));
  }
}

bool classify_type_call_p(tree x) {
  return TREE_CODE(x) == CALL_EXPR && TREE_CODE(TREE_OPERAND(x, 0)) == ADDR_EXPR &&
         TREE_CODE(TREE_OPERAND(TREE_OPERAND(x, 0), 0)) == FUNCTION_DECL &&
         DECL_FUNCTION_CODE(TREE_OPERAND(TREE_OPERAND(x, 0), 0)) == BUILTIN_CLASSIFY_TYPE;
}

}  // namespace

void do_jump_if_equal(rtx op1, rtx op2, rtx label, int unsignedp) {
  if (GET_CODE(op1) == CONST_INT && GET_CODE(op2) == CONST_INT) {
    if (INTVAL(op1) == INTVAL(op2)) emit_jump(label);
    return;
  }
  machine_mode mode = GET_MODE(op1) != VOIDmode ? GET_MODE(op1) : GET_MODE(op2);
  emit_cmp_insn(op1, op2, EQ, nullptr, mode, unsignedp, 0);
  emit_jump_insn(bcc_gen_fctn[EQ](label));
}

namespace {

// One switch statement being finished: its nesting entry, the index as
// written and its type, the labels of the default and of a dispatch
// table, the number of case values (a range counts twice), their bounds
// and the width of their range.
struct switch_job {
  nesting_entry *thiscase;
  tree orig_index;
  tree index_expr;
  tree index_type;
  int unsignedp;
  rtx table_label;
  rtx default_label = nullptr;
  int count = 0;
  tree minval = nullptr, maxval = nullptr, range = nullptr;
};

// The enumerators no case handles, and code before the first case that
// can never run.
void warn_about_cases(const switch_job &j) {
  nesting_entry *thiscase = j.thiscase;
  if (thiscase->default_label == nullptr && TREE_CODE(TREE_TYPE(j.orig_index)) == ENUMERAL_TYPE &&
      TREE_CODE(j.index_expr) != INTEGER_CST)
    check_for_full_enumeration_handling(TREE_TYPE(j.orig_index));

  if (!thiscase->seenlabel) {
    for (rtx insn = get_last_insn(); insn != nullptr && insn != thiscase->start; insn = PREV_INSN(insn)) {
      if (GET_CODE(insn) == NOTE || (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == USE)) continue;
      warning("unreachable code at beginning of %s", thiscase->printname);
      break;
    }
  }
}

// The case values in the index's type, their count and their bounds.
void collect_case_bounds(switch_job &j) {
  for (case_node *n = j.thiscase->case_list; n != nullptr; n = n->right) {
    if (TREE_CODE(n->low) != INTEGER_CST || TREE_CODE(n->high) != INTEGER_CST)
      fatal_insn("a case value that is not an integer constant", nullptr);
    n->low = convert(j.index_type, n->low);
    n->high = convert(j.index_type, n->high);
    if (j.count++ == 0) {
      j.minval = n->low;
      j.maxval = n->high;
    } else {
      if (cst_lt(n->low, j.minval)) j.minval = n->low;
      if (cst_lt(j.maxval, n->high)) j.maxval = n->high;
    }
    if (!tree_int_cst_equal(n->low, n->high)) j.count++;
  }
  j.range = j.count != 0 ? fold(build(MINUS_EXPR, j.index_type, j.maxval, j.minval)) : nullptr;
}

// Whether the cases are tested one by one rather than through a table:
// few cases, a sparse range, or an index known at compile time.
bool dispatch_by_tests_p(const switch_job &j) {
  tree index_expr = j.index_expr;
  return TREE_INT_CST_HIGH(j.range) != 0 || j.count < (flag_pic ? 4 : 5) ||
         TREE_INT_CST_LOW(j.range) > 10u * static_cast<unsigned>(j.count) || TREE_CODE(index_expr) == INTEGER_CST ||
         classify_type_call_p(index_expr) ||
         (TREE_CODE(index_expr) == COMPOUND_EXPR && TREE_CODE(TREE_OPERAND(index_expr, 1)) == INTEGER_CST);
}

// A jump straight to the case of an index known at compile time, else a
// balanced tree of comparisons.
void dispatch_by_tests(switch_job &j) {
  nesting_entry *thiscase = j.thiscase;
  rtx index = expand_expr(j.index_expr, nullptr, VOIDmode, 0);
  if (GET_MODE_CLASS(GET_MODE(index)) == MCLASS_INT && !can_compare_p(GET_MODE(index))) {
    machine_mode wider_mode;
    for (wider_mode = GET_MODE(index); wider_mode != VOIDmode; wider_mode = GET_MODE_WIDER_MODE(wider_mode))
      if (can_compare_p(wider_mode)) {
        index = convert_to_mode(wider_mode, index, j.unsignedp);
        break;
      }
  }
  emit_queue();
  do_pending_stack_adjust();
  index = protect_from_queue(index, 0);
  if (GET_CODE(index) == MEM) index = copy_to_reg(index);

  if (GET_CODE(index) == CONST_INT || TREE_CODE(j.index_expr) == INTEGER_CST) {
    if (TREE_CODE(j.index_expr) != INTEGER_CST) {
      int low = INTVAL(index);
      j.index_expr = build_int_2_wide(static_cast<unsigned>(low), !j.unsignedp && low < 0 ? -1 : 0);
      j.index_expr = convert(j.index_type, j.index_expr);
    }
    case_node *n;
    for (n = thiscase->case_list; n != nullptr; n = n->right)
      if (!cst_lt(j.index_expr, n->low) && !cst_lt(n->high, j.index_expr)) break;
    emit_jump(n != nullptr ? label_rtx(n->code_label) : j.default_label);
  } else {
    use_cost_table =
        TREE_CODE(TREE_TYPE(j.orig_index)) != ENUMERAL_TYPE && estimate_case_costs(thiscase->case_list);
    balance_case_nodes(&thiscase->case_list, nullptr);
    emit_case_nodes(index, thiscase->case_list, j.default_label, j.index_type);
    emit_jump_if_reachable(j.default_label);
  }
}

// The indexed jump of position-independent code: a casesi on the index
// in SImode, a wider index first checked against the range. A wider
// index is taken less the lowest case value before it is narrowed, so
// the casesi's own lower bound is then zero; the table is still indexed
// from the lowest case value.
void casesi_jump(switch_job &j) {
  tree index_type = j.index_type;
  tree lower_bound = j.minval;
  rtx index;
  if (GET_MODE_BITSIZE(static_cast<machine_mode>(TYPE_MODE(index_type))) > 32) {
    rtx rangertx = expand_expr(j.range, nullptr, VOIDmode, 0);
    j.index_expr = build(MINUS_EXPR, index_type, j.index_expr, j.minval);
    lower_bound = integer_zero_node;
    index = expand_expr(j.index_expr, nullptr, VOIDmode, 0);
    emit_cmp_insn(rangertx, index, LTU, nullptr, static_cast<machine_mode>(TYPE_MODE(index_type)), 1, 0);
    emit_jump_insn(bcc_gen_fctn[LTU](j.default_label));
    index = convert_to_mode(SImode, index, 0);
  } else {
    if (TYPE_MODE(index_type) != SImode) j.index_expr = convert(type_for_size(32, 0), j.index_expr);
    index = expand_expr(j.index_expr, nullptr, VOIDmode, 0);
  }
  emit_queue();
  index = protect_from_queue(index, 0);
  do_pending_stack_adjust();
  rtx lower = expand_expr(lower_bound, nullptr, VOIDmode, 0);
  rtx rangertx = expand_expr(j.range, nullptr, VOIDmode, 0);
  index = force_reg(SImode, index);
  if (GET_CODE(lower) != CONST_INT) lower = force_reg(SImode, lower);
  if (GET_CODE(rangertx) != CONST_INT) rangertx = force_reg(SImode, rangertx);
  emit_jump_insn(gen_casesi(index, lower, rangertx, j.table_label, j.default_label));
}

// The indexed jump of other code: the index less the lowest case value,
// bounds-checked by the table jump.
void table_jump(switch_job &j) {
  tree offset = fold(build(MINUS_EXPR, j.index_type, j.index_expr, j.minval));
  j.index_expr = convert(j.thiscase->nominal_type, offset);
  rtx index = expand_expr(j.index_expr, nullptr, VOIDmode, 0);
  emit_queue();
  index = protect_from_queue(index, 0);
  do_pending_stack_adjust();
  do_tablejump(index, static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(j.index_expr))),
               expand_expr(j.range, nullptr, VOIDmode, 0), j.table_label, j.default_label);
}

// The dispatch table: one label per value of the range, the default's
// where no case has the value.
void emit_dispatch_table(const switch_job &j) {
  int ncases = static_cast<int>(TREE_INT_CST_LOW(j.range)) + 1;
  rtx *labelvec = static_cast<rtx *>(std::calloc(ncases, sizeof(rtx)));
  for (case_node *n = j.thiscase->case_list; n != nullptr; n = n->right) {
    unsigned lo = TREE_INT_CST_LOW(n->low) - TREE_INT_CST_LOW(j.minval);
    unsigned hi = TREE_INT_CST_LOW(n->high) - TREE_INT_CST_LOW(j.minval);
    if (hi < lo || hi >= static_cast<unsigned>(ncases)) fatal_insn("a case value outside the dispatch table", nullptr);
    for (unsigned i = lo; i <= hi; i++) {
      labelvec[i] = gen_rtx(LABEL_REF, SImode, label_rtx(n->code_label));
      if (i == hi) break;
    }
  }
  for (int i = 0; i < ncases; i++)
    if (labelvec[i] == nullptr) labelvec[i] = gen_rtx(LABEL_REF, SImode, j.default_label);
  emit_label(j.table_label);
  if (flag_pic)
    emit_jump_insn(gen_rtx(ADDR_DIFF_VEC, SImode, gen_rtx(LABEL_REF, SImode, j.table_label),
                           gen_rtvec_v(ncases, labelvec)));
  else
    emit_jump_insn(gen_rtx(ADDR_VEC, SImode, gen_rtvec_v(ncases, labelvec)));
  std::free(labelvec);
  emit_barrier();
}

// The dispatch code of a switch with a valid index: a jump to the default
// when there are no cases, comparisons, or an indexed jump and its table;
// the code then goes back to the start of the statement.
void dispatch_switch(switch_job &j) {
  nesting_entry *thiscase = j.thiscase;
  warn_about_cases(j);
  if (thiscase->default_label == nullptr) {
    thiscase->default_label = build_decl(LABEL_DECL, nullptr, nullptr);
    expand_label(thiscase->default_label);
  }
  j.default_label = label_rtx(thiscase->default_label);
  rtx before_case = get_last_insn();

  group_case_nodes(thiscase->case_list);
  collect_case_bounds(j);

  if (j.count == 0) {
    expand_expr(j.index_expr, const0_rtx, VOIDmode, 0);
    emit_queue();
    emit_jump(j.default_label);
  } else if (dispatch_by_tests_p(j)) {
    dispatch_by_tests(j);
  } else {
    if (flag_pic)
      casesi_jump(j);
    else
      table_jump(j);
    emit_dispatch_table(j);
  }

  // The dispatch code goes back to the start of the statement.
  // Its block and loop notes stay where they are: squeeze_notes leaves them
  // before the stretch. The last insn, the dispatch's jump or table, is
  // never such a note.
  rtx from = NEXT_INSN(before_case);
  rtx to = get_last_insn();
  if (from != nullptr) {
    from = squeeze_notes(from, to);
    reorder_insns(from, to, thiscase->start);
  }
}

}  // namespace

void expand_end_case(tree orig_index) {
  nesting_entry *thiscase = case_stack;
  tree index_type = TREE_TYPE(thiscase->index_expr);
  switch_job j{thiscase, orig_index, thiscase->index_expr, index_type, TREE_UNSIGNED(index_type), gen_label_rtx()};
  do_pending_stack_adjust();
  case_indexes.erase(thiscase);
  if (index_type != error_mark_node) dispatch_switch(j);
  if (thiscase->exit_label != nullptr) emit_label(thiscase->exit_label);
  pop_nesting_entry(thiscase);
  free_temp_slots();
}

}  // namespace compiler
