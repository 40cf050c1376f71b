// The block tree and its notes, the warnings about variables that may be
// used uninitialised or clobbered by longjmp, and the protection of
// register variables in functions that call setjmp.
#include <alloca.h>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/flow.h"

namespace compiler {

// Preorder walk that returns how many blocks hang under this chain, siblings included. Callers run
// it twice: once with a null vector to learn the size, then again to fill it. A block A holding B
// and C, followed by a sibling D, is stored as A, B, C, D at indexes 0 to 3. It also clears
// TREE_ASM_WRITTEN on each block, even on a counting run; reorder_blocks relies on that flag to
// recognise a block it has already placed.
int all_blocks(tree block, tree *vector) {
  int n_blocks = 0;
  for (; block != nullptr; block = TREE_CHAIN(block)) {
    TREE_ASM_WRITTEN(block) = 0;
    if (vector != nullptr) vector[n_blocks] = block;
    n_blocks++;
    n_blocks += all_blocks(BLOCK_SUBBLOCKS(block), vector != nullptr ? vector + n_blocks : nullptr);
  }
  return n_blocks;
}

// Numbers the begin notes in insn order and returns the preorder vector those numbers index, so
// the notes must open in the same order as the tree lists its blocks. The vector comes from
// xmalloc and belongs to the caller; a null block gives null, which reorder_blocks takes as
// nothing to do.
tree *identify_blocks(tree block, rtx insns) {
  if (block == nullptr) return nullptr;
  int n_blocks = all_blocks(block, nullptr);
  auto *block_vector = static_cast<tree *>(xmalloc(n_blocks * sizeof(tree)));
  // Sized from the tree, not from the insns, so the begin notes must not nest deeper than the tree
  // has blocks.
  int *block_stack = static_cast<int *>(alloca((n_blocks + 1) * sizeof(int)));
  all_blocks(block, block_vector);

  int depth = 0, current_block_number = 0, next_block_number = 0;
  for (rtx insn = insns; insn != nullptr; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) != NOTE) continue;
    if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_BEG) {
      block_stack[depth++] = current_block_number;
      current_block_number = next_block_number;
      // The block note's number lives in its source-file field's place.
      XINT(insn, 3) = next_block_number++;
    } else if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_END) {
      // The pop comes before the store, so an end note carries the number of the enclosing block.
      // Two nested pairs, begin begin end end, are numbered 0, 1, 0, 0. An end note without an
      // open begin falls back to 0.
      current_block_number = depth > 0 ? block_stack[--depth] : 0;
      XINT(insn, 3) = current_block_number;
    }
  }
  return block_vector;
}

// Reverses the chain in place: the old head becomes the tail, and null gives null. It lets the
// rebuilding functions push each child at the front in constant time and restore insn order once
// per parent.
tree blocks_nreverse(tree t) {
  tree prev = nullptr;
  while (t != nullptr) {
    tree next = TREE_CHAIN(t);
    TREE_CHAIN(t) = prev;
    prev = t;
    t = next;
  }
  return prev;
}

// Rebuilds the subblock links from the notes as they now stand in the insns, using the numbers
// left by identify_blocks. It must run on notes numbered by that call, because it resets each
// number to 0 as it goes. The vector is only read here, not freed.
tree reorder_blocks(tree *block_vector, tree block, rtx insns) {
  if (block_vector == nullptr) return block;
  tree current_block = block;
  BLOCK_SUBBLOCKS(current_block) = nullptr;
  for (rtx insn = insns; insn != nullptr; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) != NOTE) continue;
    if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_BEG) {
      tree b = block_vector[XINT(insn, 3)];
      // A begin note that was duplicated along with its insns leads to the same vector entry
      // twice. The second visit works on a copy, since one node can't sit in two places of the
      // tree.
      if (TREE_ASM_WRITTEN(b)) b = copy_node(b);
      BLOCK_SUBBLOCKS(b) = nullptr;
      TREE_ASM_WRITTEN(b) = 1;
      BLOCK_SUPERCONTEXT(b) = current_block;
      // Pushing at the head leaves the children in reverse order until the end note of their
      // parent turns them round.
      TREE_CHAIN(b) = BLOCK_SUBBLOCKS(current_block);
      BLOCK_SUBBLOCKS(current_block) = b;
      current_block = b;
      XINT(insn, 3) = 0;
    } else if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_END) {
      BLOCK_SUBBLOCKS(current_block) = blocks_nreverse(BLOCK_SUBBLOCKS(current_block));
      current_block = BLOCK_SUPERCONTEXT(current_block);
      XINT(insn, 3) = 0;
    }
  }
  return current_block;
}

// Reorders and reparents the subblocks of a block to match the nesting of the notes, pairing notes
// and blocks through BLOCK_END_NOTE instead of numbers. It is all or nothing: each check runs
// before any link is changed, so an early return leaves the tree's shape alone, although
// all_blocks has by then cleared the TREE_ASM_WRITTEN flags.
void order_blocks_as_notes(tree block, rtx insns) {
  if (block == nullptr || BLOCK_SUBBLOCKS(block) == nullptr) return;
  int n_blocks = all_blocks(BLOCK_SUBBLOCKS(block), nullptr);
  std::vector<tree> blocks(static_cast<size_t>(n_blocks));
  all_blocks(BLOCK_SUBBLOCKS(block), blocks.data());
  std::unordered_map<rtx, tree> by_end_note;
  // Two blocks that share an end note would make the pairing ambiguous, so a failed insertion
  // gives up just as a missing note does.
  for (tree b : blocks)
    if (BLOCK_END_NOTE(b) == nullptr || !by_end_note.emplace(BLOCK_END_NOTE(b), b).second) return;

  // Each pair of notes and its block, found by the end note; a note
  // without a block of its own, or a block without notes, leaves the tree
  // as it is.
  std::unordered_map<rtx, tree> by_begin_note;
  // Begin notes still waiting for their end. The innermost is at the back, so an end note always
  // closes the last one pushed.
  std::vector<rtx> open;
  for (rtx insn = insns; insn != nullptr; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) != NOTE) continue;
    if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_BEG) {
      open.push_back(insn);
    } else if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_END) {
      auto found = by_end_note.find(insn);
      if (open.empty() || found == by_end_note.end()) return;
      by_begin_note[open.back()] = found->second;
      open.pop_back();
    }
  }
  // Equal counts show that each block was met in the insns. If one were missed, the rebuild below
  // would drop it from the tree.
  if (!open.empty() || by_begin_note.size() != blocks.size()) return;

  // From here on the old links are discarded. The lookup by begin note can't miss, because the
  // first pass stored an entry for each one.
  tree current = block;
  BLOCK_SUBBLOCKS(current) = nullptr;
  for (rtx insn = insns; insn != nullptr; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) != NOTE) continue;
    if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_BEG) {
      tree b = by_begin_note[insn];
      BLOCK_SUBBLOCKS(b) = nullptr;
      BLOCK_SUPERCONTEXT(b) = current;
      TREE_CHAIN(b) = BLOCK_SUBBLOCKS(current);
      BLOCK_SUBBLOCKS(current) = b;
      current = b;
    } else if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_END) {
      BLOCK_SUBBLOCKS(current) = blocks_nreverse(BLOCK_SUBBLOCKS(current));
      current = BLOCK_SUPERCONTEXT(current);
    }
  }
  // The outer block has no pair of notes in this walk, so no end note has put its direct children
  // back in order.
  BLOCK_SUBBLOCKS(block) = blocks_nreverse(BLOCK_SUBBLOCKS(block));
}

// Looks at variables that live in registers only, as both queries are made by register number,
// then recurses into the nested blocks.
void uninitialized_vars_warning(tree block) {
  for (tree decl = BLOCK_VARS(block); decl != nullptr; decl = TREE_CHAIN(decl)) {
    if (TREE_CODE(decl) != VAR_DECL || DECL_RTL(decl) == nullptr || GET_CODE(DECL_RTL(decl)) != REG) continue;
    int regno = REGNO(DECL_RTL(decl));
    tree type = TREE_TYPE(decl);
    // Aggregates and sets are exempt from the uninitialised warning alone; they still reach the
    // longjmp check that follows.
    if (!(AGGREGATE_TYPE_P(type) || TREE_CODE(type) == SET_TYPE) && regno_uninitialized(regno))
      warning_with_decl(decl, "`%s' might be used uninitialized in this function");
    if (regno_clobbered_at_setjmp(regno))
      warning_with_decl(decl, "variable `%s' might be clobbered by `longjmp' or `vfork'");
  }
  for (tree sub = BLOCK_SUBBLOCKS(block); sub != nullptr; sub = TREE_CHAIN(sub)) uninitialized_vars_warning(sub);
}

// Parameters are chained on the function's DECL_ARGUMENTS, and uninitialized_vars_warning skips
// whatever isn't a VAR_DECL, so they need this separate walk.
void setjmp_args_warning() {
  for (tree decl = DECL_ARGUMENTS(current_function_decl); decl != nullptr; decl = TREE_CHAIN(decl))
    if (DECL_RTL(decl) != nullptr && GET_CODE(DECL_RTL(decl)) == REG && regno_clobbered_at_setjmp(REGNO(DECL_RTL(decl))))
      warning_with_decl(decl, "argument `%s' might be clobbered by `longjmp' or `vfork'");
}

// longjmp may bring a register back to its value at the setjmp, while memory keeps the latest
// store; hence the move to the stack. Variables the user declared register stay where they are, as
// do those with an abstract origin.
void setjmp_protect(tree block) {
  for (tree decl = BLOCK_VARS(block); decl != nullptr; decl = TREE_CHAIN(decl))
    if ((TREE_CODE(decl) == VAR_DECL || TREE_CODE(decl) == PARM_DECL) && DECL_RTL(decl) != nullptr &&
        GET_CODE(DECL_RTL(decl)) == REG && DECL_ABSTRACT_ORIGIN(decl) == nullptr && !DECL_REGISTER(decl))
      put_var_into_stack(decl);
  for (tree sub = BLOCK_SUBBLOCKS(block); sub != nullptr; sub = TREE_CHAIN(sub)) setjmp_protect(sub);
}

// The same protection for the parameters, which aren't reached through the block tree.
void setjmp_protect_args() {
  for (tree decl = DECL_ARGUMENTS(current_function_decl); decl != nullptr; decl = TREE_CHAIN(decl))
    if ((TREE_CODE(decl) == VAR_DECL || TREE_CODE(decl) == PARM_DECL) && DECL_RTL(decl) != nullptr &&
        GET_CODE(DECL_RTL(decl)) == REG && !DECL_REGISTER(decl))
      put_var_into_stack(decl);
}

}  // namespace compiler
