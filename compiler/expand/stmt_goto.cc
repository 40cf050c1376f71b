// Labels, gotos, and the fixups of forward gotos that leave binding
// contours with cleanups or a saved stack level.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/expand/stmt_nesting.h"
#include "compiler/core/lowering.h"

namespace compiler {

rtx label_rtx(tree label) {
  if (TREE_CODE(label) != LABEL_DECL) fatal_insn("not a label declaration", nullptr);
  if (DECL_RTL(label) == nullptr) DECL_RTL(label) = gen_label_rtx();
  return DECL_RTL(label);
}

void emit_jump(rtx label) {
  do_pending_stack_adjust();
  emit_jump_insn(gen_jump(label));
  emit_barrier();
}

rtx emit_nop() {
  if (optimize) return nullptr;
  rtx last_insn = get_last_insn_before_line_notes();
  if (last_insn != nullptr &&
      (GET_CODE(last_insn) == CODE_LABEL || (GET_CODE(last_insn) == NOTE && prev_real_insn(last_insn) == nullptr)))
    return emit_insn(gen_nop());
  return nullptr;
}

void expand_label(tree label) {
  do_pending_stack_adjust();
  emit_label(label_rtx(label));
  if (DECL_NAME(label) != nullptr) LABEL_NAME(DECL_RTL(label)) = IDENTIFIER_POINTER(DECL_NAME(label));
  if (stack_block_stack != nullptr) {
    auto *p = reinterpret_cast<label_chain *>(oballoc(sizeof(label_chain)));
    p->next = stack_block_stack->label_chain_;
    stack_block_stack->label_chain_ = p;
    p->label_decl = label;
  }
}

void declare_nonlocal_label(tree label) {
  nonlocal_labels = tree_cons(nullptr, label, nonlocal_labels);
  SET_LABEL_PRESERVE_P(label_rtx(label), true);  // reached only from nested functions
  if (nonlocal_goto_handler_slot == nullptr) {
    nonlocal_goto_handler_slot = assign_stack_local(SImode, 4, 0);
    emit_stack_save(SAVE_NONLOCAL, &nonlocal_goto_stack_level, PREV_INSN(tail_recursion_reentry));
  }
}

namespace {

// A jump through the address in X.
void jump_through(rtx x) {
  emit_jump_insn(gen_indirect_jump(x));
  emit_barrier();
}

// The address X with every use of the virtual stack-variables register
// replaced by the hard frame pointer, on a copy.
rtx through_hard_frame_pointer(rtx x) {
  return replace_rtx(copy_rtx(x), virtual_stack_vars_rtx, hard_frame_pointer_rtx);
}

// A goto from a nested function to a label of a containing function.
void expand_nonlocal_goto(tree label, tree context) {
  saved_function_context *p = find_function_data(context);
  rtx label_ref = gen_rtx(LABEL_REF, SImode, label_rtx(label));
  set_rtx_flag(label_ref, RTX_V_FLAG, true);  // a nonlocal label
  p->state.has_nonlocal_label = 1;
  current_function_has_nonlocal_goto = 1;

  rtx temp = copy_to_reg(lookup_static_chain(label));
  emit_move_insn(hard_frame_pointer_rtx, temp);
  rtx handler = gen_reg_rtx(SImode);
  emit_move_insn(handler, through_hard_frame_pointer(p->state.nonlocal_goto_handler_slot));
  if (p->state.nonlocal_goto_stack_level != nullptr)
    emit_stack_restore(SAVE_NONLOCAL, through_hard_frame_pointer(p->state.nonlocal_goto_stack_level), nullptr);
  emit_move_insn(static_chain_rtx, label_ref);
  emit_insn(gen_rtx(USE, VOIDmode, hard_frame_pointer_rtx));
  emit_insn(gen_rtx(USE, VOIDmode, stack_pointer_rtx));
  emit_insn(gen_rtx(USE, VOIDmode, static_chain_rtx));
  jump_through(handler);
}

}  // namespace

void expand_goto(tree label) {
  tree context = decl_function_context(label);
  if (context != nullptr && context != current_function_decl) {
    expand_nonlocal_goto(label, context);
    return;
  }
  expand_goto_internal(label, label_rtx(label), nullptr);
}

void expand_goto_internal(tree body, rtx jump_label, rtx insert_after) {
  if (GET_CODE(jump_label) != CODE_LABEL) fatal_insn("a jump to something that is not a code label:", jump_label);

  if (PREV_INSN(jump_label) != nullptr) {
    // A backward jump: the contours it leaves are known now.
    rtx stack_level = nullptr;
    nesting_entry *block;
    for (block = block_stack; block != nullptr; block = block->next) {
      if (INSN_UID(block->begin_note) < INSN_UID(jump_label)) break;
      if (block->stack_level != nullptr) stack_level = block->stack_level;
      if (block->cleanups != nullptr) {
        expand_cleanups(block->cleanups, nullptr, 1, 1);
        do_pending_stack_adjust();
      }
    }
    if (stack_level != nullptr) {
      clear_pending_stack_adjust();
      do_pending_stack_adjust();
      emit_stack_restore(SAVE_BLOCK, stack_level, nullptr);
    }
    if (body != nullptr && DECL_TOO_LATE(body))
      error("jump to `%s' invalidly jumps into binding contour", IDENTIFIER_POINTER(DECL_NAME(body)));
  } else if (!expand_fixup(body, jump_label, insert_after) && body != nullptr) {
    TREE_ADDRESSABLE(body) = 1;
  }

  emit_jump(jump_label);
}

void expand_computed_goto(tree exp) {
  rtx x = expand_expr(exp, nullptr, VOIDmode, 0);
  emit_queue();
  do_pending_stack_adjust();
  jump_through(x);
}

namespace {

unsigned long fixups_made;

// Files FIXUP under its label among the labels waited for.
void note_waiting_fixup(goto_fixup *fixup) {
  fixup->serial = ++fixups_made;
  fixup_target *target = fixup_targets;
  while (target != nullptr && target->target_rtl != fixup->target_rtl) target = target->next;
  if (target == nullptr) {
    target = reinterpret_cast<fixup_target *>(oballoc(sizeof(fixup_target)));
    target->next = fixup_targets;
    target->target_rtl = fixup->target_rtl;
    target->newest = nullptr;
    fixup_targets = target;
  }
  fixup->older_same_target = target->newest;
  target->newest = fixup;
}

// The waiting fixups whose labels are now placed, newest first (the order of
// goto_fixup_chain); their labels are waited for no more.
std::vector<goto_fixup *> fixups_now_placed() {
  std::vector<goto_fixup *> placed;
  size_t labels = 0;
  for (fixup_target **link = &fixup_targets; *link != nullptr;) {
    fixup_target *target = *link;
    if (PREV_INSN(target->target_rtl) == nullptr) {
      link = &target->next;
      continue;
    }
    for (goto_fixup *f = target->newest; f != nullptr; f = f->older_same_target) placed.push_back(f);
    labels++;
    *link = target->next;
  }
  if (labels > 1)
    std::sort(placed.begin(), placed.end(), [](goto_fixup *a, goto_fixup *b) { return a->serial > b->serial; });
  return placed;
}

}  // namespace

// Called for a jump to TREE_LABEL (RTL_LABEL) that may leave binding
// contours with cleanups or a stack level before the label is defined:
// when some contour left by it has one, records a goto fixup (with a block
// of its own for the code it will get, inserted after INSERT_AFTER or at the
// end) on goto_fixup_chain for fixup_gotos to complete.  A jump to the end
// of the innermost conditional or loop leaves only the contours inside
// it.  Returns 1 when a fixup was made, and also when such a jump to the end
// of a construct needs none; 0 otherwise (the caller then records the use
// of the label as one reached without a fixup).
int expand_fixup(tree tree_label, rtx rtl_label, rtx insert_after) {
  nesting_entry *end_block;
  if (cond_stack != nullptr && (rtl_label == cond_stack->endif_label || rtl_label == cond_stack->next_arm_label))
    end_block = cond_stack;
  else if (loop_stack != nullptr && (rtl_label == loop_stack->start_label || rtl_label == loop_stack->end_label ||
                                     rtl_label == loop_stack->continue_label))
    end_block = loop_stack;
  else
    end_block = nullptr;

  if (end_block != nullptr) {
    // Does the innermost block enclose the construct? Then nothing is left.
    nesting_entry *next_block = end_block->all;
    nesting_entry *block = block_stack;
    while (next_block != nullptr && next_block != block) next_block = next_block->all;
    // Reaching the innermost block (or, with no block open, the end of the
    // stack) means the jump leaves no contour.
    if (next_block == block) return 0;

    // The innermost block outside the construct.
    next_block = block_stack->next;
    for (block = block_stack; block != end_block; block = block->all)
      if (block == next_block) next_block = next_block->next;
    end_block = next_block;
  }

  nesting_entry *block;
  for (block = block_stack; block != end_block; block = block->next)
    if (block->stack_level != nullptr || block->cleanups != nullptr) break;
  if (block == end_block) return block != nullptr;

  auto *fixup = reinterpret_cast<goto_fixup *>(oballoc(sizeof(goto_fixup)));
  if (insert_after == nullptr) do_pending_stack_adjust();
  fixup->target = tree_label;
  fixup->target_rtl = rtl_label;

  // A block of its own in the tree holds whatever code the fixup gets.
  start_sequence();
  pushlevel(0);
  fixup->before_jump = emit_note(nullptr, NOTE_INSN_BLOCK_BEG);
  last_block_end_note = emit_note(nullptr, NOTE_INSN_BLOCK_END);
  fixup->context = poplevel(1, 0, 0);
  rtx insns = get_insns();
  end_sequence();
  emit_insns_after(insns, insert_after != nullptr ? insert_after : get_last_insn());

  fixup->block_start_count = block_start_count;
  fixup->stack_level = nullptr;
  fixup->cleanup_list_list = (block->outer_cleanups != nullptr || block->cleanups != nullptr)
                                 ? tree_cons(nullptr, block->cleanups, block->outer_cleanups)
                                 : nullptr;
  fixup->next = goto_fixup_chain;
  goto_fixup_chain = fixup;
  note_waiting_fixup(fixup);
  return 1;
}

void expand_fixups(rtx chain_start) { fixup_gotos(nullptr, nullptr, nullptr, chain_start, 0); }

namespace {

// ALL without its entry LISTS. The tail of a fixup's lists is the chain of
// outer cleanups that the contours and the other fixups of those contours
// share, so it is left as it is: the entries before LISTS are copied.
tree without_cleanup_list(tree all, tree lists) {
  if (all == lists) return TREE_CHAIN(lists);
  return tree_cons(TREE_PURPOSE(all), TREE_VALUE(all), without_cleanup_list(TREE_CHAIN(all), lists));
}

}  // namespace

// A label declaration's register flag records that the error about a jump
// into its contour was given (labels are never register variables).
void fixup_gotos(nesting_entry *thisblock, rtx stack_level, tree cleanup_list, rtx begin_note, int dont_jump_in) {
  // The fixups whose labels are placed get their code, in the chain's order;
  // those completed stay on the chain, passed over.
  for (goto_fixup *f : fixups_now_placed()) {
    if (f->before_jump == nullptr) continue;
    rtx after_label = f->target_rtl;
    while (after_label != nullptr && GET_CODE(after_label) == CODE_LABEL) after_label = NEXT_INSN(after_label);
    if (f->target != nullptr && (dont_jump_in || stack_level != nullptr || cleanup_list != nullptr) &&
        (after_label == nullptr || INSN_UID(after_label) > INSN_UID(begin_note)) &&
        INSN_UID(f->before_jump) < INSN_UID(begin_note) && !DECL_REGISTER(f->target)) {
      error_with_decl(f->target, "label `%s' used before containing binding contour");
      DECL_REGISTER(f->target) = 1;
    }

    start_sequence();
    pushlevel(0);
    set_block(f->context);
    if (f->stack_level != nullptr) emit_stack_restore(SAVE_BLOCK, f->stack_level, f->before_jump);
    poplevel(1, 0, 0);
    rtx insns = get_insns();
    end_sequence();
    emit_insns_after(insns, f->before_jump);
    f->before_jump = nullptr;
  }

  if (thisblock == nullptr) return;
  // The chain is newest first and a fixup has the count of blocks begun when
  // it was made, so the fixups made within this block come first.
  for (goto_fixup *f = goto_fixup_chain; f != nullptr; f = f->next) {
    if (f->block_start_count < thisblock->block_start_count) break;
    if (f->before_jump == nullptr || PREV_INSN(f->target_rtl) != nullptr) continue;
    for (tree lists = f->cleanup_list_list; lists != nullptr; lists = TREE_CHAIN(lists)) {
      if (TREE_CHAIN(lists) == thisblock->outer_cleanups) {
        start_sequence();
        pushlevel(0);
        set_block(f->context);
        expand_cleanups(TREE_VALUE(lists), nullptr, 1, 1);
        do_pending_stack_adjust();
        rtx cleanup_insns = get_insns();
        poplevel(1, 0, 0);
        end_sequence();
        if (cleanup_insns != nullptr) f->before_jump = emit_insns_after(cleanup_insns, f->before_jump);
        f->cleanup_list_list = without_cleanup_list(f->cleanup_list_list, lists);
        break;
      }
    }
    if (stack_level != nullptr) f->stack_level = stack_level;
  }
}

}  // namespace compiler
