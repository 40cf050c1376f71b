// Iterators: an expression statement that mentions an iterator variable is
// compiled as a loop in which the variable takes the values 0 to N-1, N
// being its initial value; several iterators make nested loops, and
// for (i) statement loops explicitly. A loop made inside a statement
// expression is recorded, so that an enclosing statement iterating over
// the same iterator can delete it again and put one loop around itself.
#include <cstdlib>
#include <unordered_map>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_tree.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/stmt.h"

namespace compiler {

namespace {

// One loop made inside a statement expression. The loop-entry code lies
// strictly between the prologue notes, the exit code between the epilogue
// notes; an explicit for loop has no prologue notes.
struct ixpansion {
  tree ixdecl;
  rtx ixprologue_start;
  rtx ixprologue_end;
  rtx ixepilogue_start;
  rtx ixepilogue_end;
  ixpansion *next;
};

// The loops of one statement-expression level.
struct iter_stack_node {
  ixpansion *first;
  ixpansion *last;
  iter_stack_node *next;
};

iter_stack_node *iter_stack;
// The loops handed up by statement expressions that ended within the
// current statement.
iter_stack_node sublevel_ixpansions;
obstack ixp_obstack;
char *ixp_firstobj;
// The save_exprs already scanned in the current statement.
tree save_exprs;

bool top_level_ixpansion_p() { return iter_stack == nullptr; }

void *ixp_alloc(size_t size) {
  void *p = obstack_alloc(&ixp_obstack, static_cast<long>(size));
  if (!p) fatal("virtual memory exhausted");
  return p;
}

// Adds to LIST each unbound iterator variable that expression EXP uses (once
// each; a SAVE_EXPR is searched once, recorded in save_exprs; blocks and
// RTL_EXPRs are not searched).  Returns the extended list.
tree collect_iterators(tree exp, tree list) {
  if (!exp) return list;
  switch (TREE_CODE(exp)) {
    case VAR_DECL:
      if (!ITERATOR_P(exp) || ITERATOR_BOUND_P(exp)) return list;
      if (value_member(exp, list)) return list;
      return tree_cons(nullptr, exp, list);
    case TREE_LIST:
      for (tree tail = exp; tail; tail = TREE_CHAIN(tail))
        list = collect_iterators(TREE_VALUE(tail), list);
      return list;
    case SAVE_EXPR:
      // A save_expr is computed once: its iterators count once.
      for (tree tail = save_exprs; tail; tail = TREE_CHAIN(tail))
        if (TREE_VALUE(tail) == exp) return list;
      save_exprs = tree_cons(nullptr, exp, save_exprs);
      return collect_iterators(TREE_OPERAND(exp, 0), list);
    case BLOCK:
      // A block is iterated only by an explicit for.
      return list;
    default:
      break;
  }
  switch (TREE_CODE_CLASS(TREE_CODE(exp))) {
    case '1':
      return collect_iterators(TREE_OPERAND(exp, 0), list);
    case '2':
    case '<':
      return collect_iterators(TREE_OPERAND(exp, 0), collect_iterators(TREE_OPERAND(exp, 1), list));
    case 'e':
    case 'r': {
      int num_args = tree_code_length[TREE_CODE(exp)];
      switch (TREE_CODE(exp)) {
        case CALL_EXPR: num_args = 2; break;
        case METHOD_CALL_EXPR: num_args = 3; break;
        case WITH_CLEANUP_EXPR: num_args = 1; break;
        case RTL_EXPR: return list;
        default: break;
      }
      for (int i = 0; i < num_args; i++) list = collect_iterators(TREE_OPERAND(exp, i), list);
      return list;
    }
    default:
      return list;
  }
}

void expand_assignment_of(tree idecl, tree value) {
  tree expr = build(MODIFY_EXPR, TREE_TYPE(idecl), idecl, value);
  TREE_SIDE_EFFECTS(expr) = 1;
  expand_expr(expr, const0_rtx, VOIDmode, 0);
}

rtx deleted_note() { return emit_note(nullptr, NOTE_INSN_DELETED); }

// The storage of the iterators declared outside every function, given back
// to them when a loop over them ends: the loop counters of one function
// mean nothing in the next.
std::unordered_map<tree, rtx> file_scope_storage;

void iterator_loop_prologue(tree idecl, rtx *start_note, rtx *end_note) {
  // The count's save_expr is computed before the loop.
  expand_expr(DECL_INITIAL(idecl), const0_rtx, VOIDmode, 0);
  if (ITERATOR_COUNTER_SPENT_P(idecl)) {
    ITERATOR_COUNTER_SPENT_P(idecl) = 0;
    DECL_RTL(idecl) = nullptr;
  } else if (DECL_RTL(idecl) && !DECL_CONTEXT(idecl)) {
    file_scope_storage.emplace(idecl, DECL_RTL(idecl));
  }
  if (!DECL_RTL(idecl)) expand_decl(idecl);
  // An iterator declared outside every function gets no counter from
  // expand_decl once the first loop over it has cleared its RTL: it takes
  // a fresh register, as a local one takes a fresh slot.
  if (!DECL_RTL(idecl)) DECL_RTL(idecl) = gen_reg_rtx(static_cast<machine_mode>(DECL_MODE(idecl)));
  if (start_note) *start_note = deleted_note();
  expand_assignment_of(idecl, integer_zero_node);
  expand_start_loop_continue_elsewhere(1);
  ITERATOR_BOUND_P(idecl) = 1;
  if (end_note) *end_note = deleted_note();
}

void iterator_loop_epilogue(tree idecl, rtx *start_note, rtx *end_note) {
  if (start_note) *start_note = deleted_note();
  expand_loop_continue_here();
  expand_assignment_of(idecl, build_binary_op(PLUS_EXPR, idecl, integer_one_node, 0));
  expand_exit_loop_if_false(nullptr, build_binary_op(LT_EXPR, idecl, DECL_INITIAL(idecl), 0));
  expand_end_loop();
  ITERATOR_BOUND_P(idecl) = 0;
  // Inside a statement expression the counter stays: an enclosing loop may
  // take this loop's place, and the references already expanded use it.
  // Outside, the next loop takes a fresh counter; until then the iterator
  // keeps this one for the uses that are no loop (a return, a condition),
  // and one declared outside every function gets its own storage back.
  if (top_level_ixpansion_p()) {
    ITERATOR_COUNTER_SPENT_P(idecl) = 1;
    auto home = file_scope_storage.find(idecl);
    if (home != file_scope_storage.end()) DECL_RTL(idecl) = home->second;
  }
  if (end_note) *end_note = deleted_note();
}

void add_ixpansion(tree idecl, rtx pro_start, rtx pro_end, rtx epi_start, rtx epi_end) {
  if (!iter_stack) return;
  auto *newix = static_cast<ixpansion *>(ixp_alloc(sizeof(ixpansion)));
  newix->ixdecl = idecl;
  newix->ixprologue_start = pro_start;
  newix->ixprologue_end = pro_end;
  newix->ixepilogue_start = epi_start;
  newix->ixepilogue_end = epi_end;
  newix->next = iter_stack->first;
  iter_stack->first = newix;
  if (!iter_stack->last) iter_stack->last = newix;
}

void delete_insns_between(rtx start, rtx end) {
  for (rtx insn = NEXT_INSN(start); insn && insn != end;) {
    rtx next = NEXT_INSN(insn);
    delete_insn(insn);
    insn = next;
  }
}

void delete_ixpansion(tree idecl) {
  ixpansion *previous = nullptr;
  for (ixpansion *ix = sublevel_ixpansions.first; ix; ix = ix->next) {
    if (ix->ixdecl != idecl) {
      previous = ix;
      continue;
    }
    if (!ix->ixprologue_start) {
      error_with_decl(idecl, "`for (%s)' appears within implicit iteration");
    } else {
      delete_insns_between(ix->ixprologue_start, ix->ixprologue_end);
      delete_insns_between(ix->ixepilogue_start, ix->ixepilogue_end);
    }
    if (previous)
      previous->next = ix->next;
    else
      sublevel_ixpansions.first = ix->next;
    if (sublevel_ixpansions.last == ix) sublevel_ixpansions.last = previous;
  }
}

void expand_stmt_with_iterators_1(tree stmt, tree iter_list) {
  if (!iter_list) {
    expand_expr_stmt(stmt);
    return;
  }
  tree current_iterator = TREE_VALUE(iter_list);
  rtx p_start, p_end, e_start, e_end;
  iterator_loop_prologue(current_iterator, &p_start, &p_end);
  expand_stmt_with_iterators_1(stmt, TREE_CHAIN(iter_list));
  iterator_loop_epilogue(current_iterator, &e_start, &e_end);
  // The inner loops over this iterator give way to this one.
  delete_ixpansion(current_iterator);
  add_ixpansion(current_iterator, p_start, p_end, e_start, e_end);
}

void isn_append(iter_stack_node *from, iter_stack_node *to) {
  if (!from->first) return;
  if (to->last)
    to->last->next = from->first;
  else
    to->first = from->first;
  to->last = from->last;
}

void istack_sublevel_to_current() {
  if (iter_stack)
    isn_append(&sublevel_ixpansions, iter_stack);
  else
    obstack_free(&ixp_obstack, ixp_firstobj);
  sublevel_ixpansions.first = sublevel_ixpansions.last = nullptr;
}

}  // namespace

void init_iterators() {
  kiv_obstack_init(&ixp_obstack);
  ixp_firstobj = static_cast<char *>(ixp_alloc(0));
}

void iterator_expand(tree stmt) {
  // The iterator search recurses a level per operand, as the expander does.
  if (expression_deeper_than(stmt, max_expression_depth)) {
    error("expression nested too deeply");
    return;
  }
  save_exprs = nullptr;
  tree iter_list = collect_iterators(stmt, nullptr);
  expand_stmt_with_iterators_1(stmt, iter_list);
  istack_sublevel_to_current();
}

void iterator_for_loop_start(tree idecl) {
  add_ixpansion(idecl, nullptr, nullptr, nullptr, nullptr);
  ITERATOR_BOUND_P(idecl) = 1;
  iterator_loop_prologue(idecl, nullptr, nullptr);
}

void iterator_for_loop_end(tree idecl) {
  iterator_loop_epilogue(idecl, nullptr, nullptr);
  ITERATOR_BOUND_P(idecl) = 0;
}

void push_iterator_stack() {
  auto *new_top = static_cast<iter_stack_node *>(ixp_alloc(sizeof(iter_stack_node)));
  new_top->first = nullptr;
  new_top->last = nullptr;
  new_top->next = iter_stack;
  iter_stack = new_top;
}

void pop_iterator_stack() {
  // Every pop follows its push in a correct parse.
  if (!iter_stack) do_abort();
  isn_append(iter_stack, &sublevel_ixpansions);
  iter_stack = iter_stack->next;
}

}  // namespace compiler
