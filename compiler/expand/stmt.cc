// The statement nesting stack, binding contours, local variables and their
// cleanups.
#include <cstdlib>

#include <cstdint>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/expand/stmt_nesting.h"
#include "compiler/target/i386.h"

namespace compiler {

// Set by expand_end_bindings when it marks the end of a contour, and taken by remember_end_note,
// which clears it.
rtx last_block_end_note;

namespace {

// Holds the nesting entries. Freeing an object on an obstack also frees whatever was allocated
// after it, so entries must go in the reverse of the order they came.
obstack stmt_obstack;
// The block vector of the loop unroller's block-tree support.
tree *block_vector;

}  // namespace

void init_stmt() { kiv_obstack_init(&stmt_obstack); }

// Empties every nesting stack and restarts the counters, so the first contour of a function has
// depth 1 and start count 1.
void init_stmt_for_function() {
  block_stack = nullptr;
  stack_block_stack = nullptr;
  loop_stack = nullptr;
  case_stack = nullptr;
  cond_stack = nullptr;
  nesting_stack = nullptr;
  nesting_depth = 0;
  block_start_count = 0;
  goto_fixup_chain = nullptr;
  fixup_targets = nullptr;
  expr_stmts_for_value = 0;
  last_expr_type = nullptr;
}

// Each entry sits on two lists: next links the entries of its own kind, all links entries of every
// kind. KIND_HEAD must be one of the five heads that pop_nesting_entry tests, or the head would be
// left pointing at freed storage.
nesting_entry *push_nesting_entry(nesting_entry **kind_head) {
  auto *entry = static_cast<nesting_entry *>(obstack_alloc(&stmt_obstack, sizeof(nesting_entry)));
  *entry = nesting_entry{};
  entry->next = *kind_head;
  entry->all = nesting_stack;
  entry->depth = ++nesting_depth;
  *kind_head = entry;
  nesting_stack = entry;
  return entry;
}

// Pops entries up to and including TARGET, so constructs still open inside it go as well. TARGET
// must be on the nesting stack, since reaching it is the only way out of the loop.
void pop_nesting_entry(nesting_entry *target) {
  for (;;) {
    nesting_entry *this_entry = nesting_stack;
    // One entry can head two stacks, as a contour does when it is on both block_stack and
    // stack_block_stack, so every head is tested.
    if (loop_stack == this_entry) loop_stack = loop_stack->next;
    if (cond_stack == this_entry) cond_stack = cond_stack->next;
    if (block_stack == this_entry) block_stack = block_stack->next;
    if (stack_block_stack == this_entry) stack_block_stack = stack_block_stack->next;
    if (case_stack == this_entry) case_stack = case_stack->next;
    // The depth and the link are read before the entry is freed. Popping an entry of depth 3
    // leaves the depth at 2.
    nesting_depth = this_entry->depth - 1;
    nesting_stack = this_entry->all;
    obstack_free(&stmt_obstack, this_entry);
    if (this_entry == target) break;
  }
}

// Opens a binding contour and a level of temporary slots. A call of expand_end_bindings must match
// it, which closes both.
void expand_start_bindings(int exit_flag) {
  rtx note = emit_note(nullptr, NOTE_INSN_BLOCK_BEG);
  nesting_entry *outer = block_stack;
  nesting_entry *thisblock = push_nesting_entry(&block_stack);
  // The outer cleanups are a list of lists, innermost first. If A has cleanups, B inside it has
  // none and C is inside B, then C gets two elements: B's null list, then A's. With nothing
  // pending outside, the field stays null.
  if (outer != nullptr && (outer->cleanups != nullptr || outer->outer_cleanups != nullptr))
    thisblock->outer_cleanups = tree_cons(nullptr, outer->cleanups, outer->outer_cleanups);
  // Remembered so that expand_end_bindings can put back the value that held before this contour.
  thisblock->innermost_stack_block = stack_block_stack;
  thisblock->begin_note = note;
  thisblock->block_start_count = ++block_start_count;
  thisblock->exit_label = exit_flag ? gen_label_rtx() : nullptr;
  push_temp_slots();
}

namespace {

// The save level of a contour's stack level: the outermost contour saves
// at function level.
int contour_save_level(nesting_entry *block) { return block->next != nullptr ? SAVE_BLOCK : SAVE_FUNCTION; }

// The receiver of nonlocal gotos at the end of a contour that restores a
// stack level or runs cleanups, or of the function's outermost contour.
void expand_nonlocal_receiver(nesting_entry *thisblock) {
  rtx afterward = gen_label_rtx();
  rtx handler_label = gen_label_rtx();
  rtx save_receiver = gen_reg_rtx(SImode);

  // An inner contour takes over the handler slot, so the previous handler is kept in a register
  // and put back at the contour's end.
  if (thisblock->next != nullptr) {
    emit_move_insn(nonlocal_goto_handler_slot, save_receiver);
    start_sequence();
    emit_move_insn(save_receiver, nonlocal_goto_handler_slot);
    rtx insns = get_insns();
    end_sequence();
    emit_insns_before(insns, thisblock->begin_note);
  }
  start_sequence();
  // This goes in front of the begin note after the save of the old handler was put there, so it
  // runs second. In the other order the save would pick up the new handler.
  emit_move_insn(nonlocal_goto_handler_slot, gen_rtx(LABEL_REF, SImode, handler_label));
  rtx insns = get_insns();
  end_sequence();
  emit_insns_before(insns, thisblock->begin_note);

  // Control that reaches the end normally must skip the receiver.
  emit_jump(afterward);
  emit_label(handler_label);
  SET_LABEL_PRESERVE_P(handler_label, true);  // reached only through the handler slot
  // Control arrives here from another function, so the base for stack variables is set again from
  // the frame pointer before anything uses it.
  emit_move_insn(virtual_stack_vars_rtx, frame_pointer_rtx);

  // The goto passes its target in the static chain register, which is compared with each label in
  // turn. A label marked too late belongs to a contour already closed and cannot be entered.
  for (tree link = nonlocal_labels; link != nullptr; link = TREE_CHAIN(link)) {
    if (DECL_TOO_LATE(TREE_VALUE(link))) continue;
    rtx not_this = gen_label_rtx();
    rtx this_one = gen_label_rtx();
    // The nested function's goto passes the address of this very label: the
    // reference is flagged nonlocal so that the jump pass never moves it to
    // a neighbouring label, which later passes might part from this one.
    rtx label_ref = gen_rtx(LABEL_REF, SImode, DECL_RTL(TREE_VALUE(link)));
    set_rtx_flag(label_ref, RTX_V_FLAG, true);
    do_jump_if_equal(static_chain_rtx, label_ref, this_one, 0);
    emit_jump(not_this);
    emit_label(this_one);
    expand_goto(TREE_VALUE(link));
    emit_label(not_this);
  }
  // Reached only when the target matched none of the labels; the barrier records that control does
  // not go on.
  emit_library_call(gen_rtx(SYMBOL_REF, SImode, "abort"), 0, VOIDmode, 0);
  emit_barrier();
  emit_label(afterward);
}

}  // namespace

// Closes the innermost binding contour, whose variables are VARS: warns
// about unused ones, emits its exit label, a nonlocal-goto receiver when
// needed, its cleanups and the restore of its stack level (when the end is
// reachable), fixes up the gotos that leave it, and marks its labels too late
// for a jump in (a label already reached is an error when DONT_JUMP_IN or
// the contour has a stack level or cleanups).  MARK_ENDS emits the
// block-end note, else the block-begin note is deleted.  Pops the contour
// and its temporary-slot level.
void expand_end_bindings(tree vars, int mark_ends, int dont_jump_in) {
  nesting_entry *thisblock = block_stack;

  if (warn_unused)
    for (tree decl = vars; decl != nullptr; decl = TREE_CHAIN(decl))
      if (!TREE_USED(decl) && TREE_CODE(decl) == VAR_DECL && !DECL_IN_SYSTEM_HEADER(decl))
        warning_with_decl(decl, "unused variable `%s'");

  // Any pending stack adjustment is emitted before the label, so that jumps to it and the
  // fall-through path agree on the stack pointer.
  if (thisblock->exit_label != nullptr) {
    do_pending_stack_adjust();
    emit_label(thisblock->exit_label);
  }

  // A nonlocal goto can only come from a called function, hence the test of the call count. An
  // inner contour needs a receiver only if leaving it involves cleanups or a stack level; the
  // outermost needs one whenever the function has a nonlocal label.
  if (function_call_count != thisblock->function_call_count && nonlocal_labels != nullptr &&
      ((thisblock->next != nullptr && (thisblock->cleanups != nullptr || thisblock->stack_level != nullptr)) ||
       (thisblock->next == nullptr && current_function_has_nonlocal_label)))
    expand_nonlocal_receiver(thisblock);

  if (dont_jump_in || thisblock->stack_level != nullptr || thisblock->cleanups != nullptr) {
    for (label_chain *chain = thisblock->label_chain_; chain != nullptr; chain = chain->next) {
      DECL_TOO_LATE(chain->label_decl) = 1;
      // A goto already reached this label without a fixup: it jumps in.
      if (TREE_ADDRESSABLE(chain->label_decl))
        error_with_decl(chain->label_decl, "label `%s' used before containing binding contour");
    }
  }

  if (thisblock->stack_level != nullptr || thisblock->cleanups != nullptr) {
    rtx last = get_last_insn_before_line_notes();
    // A barrier as the last insn means control cannot fall into the end. The cleanups are then
    // still walked, for the sake of interim_eh_hook, but emit no code.
    int reachable = last == nullptr || GET_CODE(last) != BARRIER;

    // Cleanups are expressions too and could replace the recorded value of the last expression
    // statement, so that state is put aside and restored.
    int old_expr_stmts_for_value = expr_stmts_for_value;
    rtx old_last_expr_value = last_expr_value;
    tree old_last_expr_type = last_expr_type;
    expr_stmts_for_value = 0;
    expand_cleanups(thisblock->cleanups, nullptr, 0, reachable);
    if (reachable) do_pending_stack_adjust();
    expr_stmts_for_value = old_expr_stmts_for_value;
    last_expr_value = old_last_expr_value;
    last_expr_type = old_last_expr_type;

    if (reachable && thisblock->stack_level != nullptr) {
      emit_stack_restore(contour_save_level(thisblock), thisblock->stack_level, nullptr);
      // The saved level for nonlocal gotos is refreshed after the restore, as the stack pointer
      // has just changed.
      if (nonlocal_goto_handler_slot != nullptr) emit_stack_save(SAVE_NONLOCAL, &nonlocal_goto_stack_level, nullptr);
    }

    // Done even when the end is unreachable, because gotos from the middle of the contour still
    // need its cleanups and stack level.
    fixup_gotos(thisblock, thisblock->stack_level, thisblock->cleanups, thisblock->begin_note, dont_jump_in);
  }

  if (mark_ends) {
    last_block_end_note = emit_note(nullptr, NOTE_INSN_BLOCK_END);
  } else {
    // The note stays in the insn chain and is only turned into a deleted one, so no links have to
    // be mended.
    NOTE_LINE_NUMBER(thisblock->begin_note) = NOTE_INSN_DELETED;
  }

  if (obey_regdecls)
    for (tree decl = vars; decl != nullptr; decl = TREE_CHAIN(decl)) {
      rtx rtl = DECL_RTL(decl);
      if (TREE_CODE(decl) == VAR_DECL && rtl != nullptr) use_variable(rtl);
    }

  // Must precede the pop. If this contour still headed stack_block_stack, the pop would move that
  // head to the next enclosing contour, whether or not it has a stack level or cleanups.
  stack_block_stack = thisblock->innermost_stack_block;
  pop_nesting_entry(thisblock);
  pop_temp_slots();
}

// Gives BLOCK the latest end note and clears it, so a later block cannot receive the same one.
void remember_end_note(tree block) {
  BLOCK_END_NOTE(block) = last_block_end_note;
  last_block_end_note = nullptr;
}

namespace {

bool aggregate_or_set_type_p(tree type) { return AGGREGATE_TYPE_P(type) || TREE_CODE(type) == SET_TYPE; }

// Sets the flag that tells aggregate memory from scalar memory; anything but a MEM is left alone.
void mark_aggregate(rtx mem, tree type) {
  if (GET_CODE(mem) == MEM) set_rtx_flag(mem, RTX_S_FLAG, aggregate_or_set_type_p(type));
}

}  // namespace

// Gives a local variable its storage: a register, a fixed frame slot or space allocated at run
// time, tried in that order. Static and external variables are not handled here. The contour must
// be open, as run-time sizes record their stack level in it.
void expand_decl(tree decl) {
  if (TREE_CODE(decl) != VAR_DECL) return;
  if (TREE_STATIC(decl) || DECL_EXTERNAL(decl)) return;

  nesting_entry *thisblock = block_stack;
  tree type = TREE_TYPE(decl);
  auto decl_mode = static_cast<machine_mode>(DECL_MODE(decl));

  // An erroneous type still gets some RTL, so that later uses of the variable find a MEM.
  if (type == error_mark_node) {
    DECL_RTL(decl) = gen_rtx(MEM, BLKmode, const0_rtx);
  } else if (DECL_SIZE(decl) == nullptr) {
    if (DECL_INITIAL(decl) == nullptr) {
      DECL_RTL(decl) = assign_stack_temp(decl_mode, 0, 1);
    } else {
      // The size will be known once the initializer has been seen, so the storage is addressed
      // through a new register whose value comes later. When the variable is expanded again with
      // its size, the code below loads that register.
      DECL_RTL(decl) = gen_rtx(MEM, BLKmode, gen_reg_rtx(SImode));
    }
    mark_aggregate(DECL_RTL(decl), type);
  } else if (decl_mode != BLKmode && !(flag_float_store && TREE_CODE(type) == REAL_TYPE) &&
             !TREE_THIS_VOLATILE(decl) && !TREE_ADDRESSABLE(decl) && (DECL_REGISTER(decl) || !obey_regdecls)) {
    int unsignedp = TREE_UNSIGNED(type);
    // The register may be wider than the declared mode, since promotion can choose a larger one.
    machine_mode reg_mode = promote_mode(type, decl_mode, &unsignedp, 0);
    // A complex value is kept as two registers, one for each part, joined by a CONCAT.
    if (TREE_CODE(type) == COMPLEX_TYPE) {
      auto part_mode = static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(type)));
      rtx realpart = gen_reg_rtx(part_mode);
      rtx imagpart = gen_reg_rtx(part_mode);
      set_rtx_flag(realpart, RTX_V_FLAG, true);
      set_rtx_flag(imagpart, RTX_V_FLAG, true);
      DECL_RTL(decl) = gen_rtx(CONCAT, reg_mode, realpart, imagpart);
    } else {
      DECL_RTL(decl) = gen_reg_rtx(reg_mode);
      if (POINTER_TYPE_P(type)) mark_reg_pointer(DECL_RTL(decl));
      set_rtx_flag(DECL_RTL(decl), RTX_V_FLAG, true);
    }
  } else if (TREE_CODE(DECL_SIZE(decl)) == INTEGER_CST) {
    rtx oldaddr = nullptr;
    if (DECL_RTL(decl) != nullptr) {
      // Only storage addressed by a plain register can be redirected to a new slot, which is done
      // by loading that register.
      if (GET_CODE(DECL_RTL(decl)) != MEM || GET_CODE(XEXP(DECL_RTL(decl), 0)) != REG)
        fatal_insn("a variable's earlier storage is not addressed by a register:", DECL_RTL(decl));
      oldaddr = XEXP(DECL_RTL(decl), 0);
    }
    // Sizes count bits in both words of the constant.
    int size = 0;
    // Bits are rounded up to bytes: 33 bits give (33 + 7) / 8 = 5. With 1 in the high word and 0
    // in the low one the size is 536870912 bytes. After the error the size stays 0 and expansion
    // goes on.
    if (size_too_large_p(DECL_SIZE(decl)))
      error_with_decl(decl, "size of variable `%s' is too large");
    else
      size = static_cast<int>(((static_cast<std::int64_t>(TREE_INT_CST_HIGH(DECL_SIZE(decl))) << 32) +
                               TREE_INT_CST_LOW(DECL_SIZE(decl)) + 7) / 8);
    // A keep of 1 protects the slot from free_temp_slots at the end of each statement;
    // pop_temp_slots releases it when the contour closes.
    DECL_RTL(decl) = assign_stack_temp(decl_mode, size, 1);
    mark_aggregate(DECL_RTL(decl), type);
    DECL_ALIGN(decl) = decl_mode == BLKmode ? biggest_alignment_bits()
                                            : GET_MODE_BITSIZE(decl_mode);
    if (oldaddr != nullptr) {
      // Insns already emitted may use the old register as the variable's address, so it is loaded
      // with the address of the real slot.
      rtx addr = force_operand(XEXP(DECL_RTL(decl), 0), oldaddr);
      if (addr != oldaddr) emit_move_insn(oldaddr, addr);
    }
  } else {
    // A size known only at run time: the stack level is saved at the start
    // of the contour, and restored at its end.
    if (thisblock->stack_level == nullptr) {
      // Only the first such variable of a contour saves the level; later ones are covered by the
      // same restore. The save is placed at the contour's begin note, ahead of every allocation in
      // it.
      do_pending_stack_adjust();
      emit_stack_save(contour_save_level(thisblock), &thisblock->stack_level, thisblock->begin_note);
      stack_block_stack = thisblock;
    }
    tree bytes = size_binop(CEIL_DIV_EXPR, DECL_SIZE(decl), size_int(8));
    rtx size = expand_expr(bytes, nullptr, VOIDmode, 0);
    free_temp_slots();
    rtx address = allocate_dynamic_stack_space(size, nullptr, TYPE_ALIGN(type));
    DECL_RTL(decl) = gen_rtx(MEM, decl_mode, address);
    mark_aggregate(DECL_RTL(decl), type);
    DECL_ALIGN(decl) = 32;
  }

  // Registers use this same flag for another purpose, so volatility is recorded on memory only.
  if (TREE_THIS_VOLATILE(decl) && GET_CODE(DECL_RTL(decl)) == MEM) set_rtx_flag(DECL_RTL(decl), RTX_V_FLAG, true);
  if (obey_regdecls) use_variable(DECL_RTL(decl));
}

// Emits the initialization of a local variable, which must already have been through expand_decl.
// Static variables need no code here, and an initializer that is a TREE_LIST emits none either.
void expand_decl_init(tree decl) {
  // Expanding the assignment can mark the variable as used, which would silence the unused
  // variable warning, so the flag is put back afterwards.
  int was_used = TREE_USED(decl);

  if (TREE_CODE(decl) == CONST_DECL) {
    if (DECL_INITIAL(decl) != nullptr && TREE_CONSTANT(DECL_INITIAL(decl)))
      expand_expr(DECL_INITIAL(decl), nullptr, VOIDmode, INTENT_INITIALIZER);
    return;
  }
  if (TREE_STATIC(decl)) return;

  tree init = DECL_INITIAL(decl);
  if (init == error_mark_node) {
    // An erroneous initializer is replaced by zero for the simple scalar types; other types are
    // left unset.
    tree_code code = TREE_CODE(TREE_TYPE(decl));
    if (code == INTEGER_TYPE || code == REAL_TYPE || code == ENUMERAL_TYPE || code == POINTER_TYPE)
      expand_assignment(decl, convert(TREE_TYPE(decl), integer_zero_node), 0, 0);
    emit_queue();
  } else if (init != nullptr && TREE_CODE(init) != TREE_LIST) {
    emit_line_note(DECL_SOURCE_FILE(decl), DECL_SOURCE_LINE(decl));
    expand_assignment(decl, init, 0, 0);
    emit_queue();
  }

  TREE_USED(decl) = was_used;
  // Temporaries whose address was taken move to the enclosing level first, because the call that
  // follows releases the unkept ones still at this level.
  preserve_temp_slots(nullptr);
  free_temp_slots();
}

// Returns 0 only when no contour is open; a null cleanup counts as success. New cleanups go to the
// head of the list, so they run in the reverse of the order they were added.
int expand_decl_cleanup(tree decl, tree cleanup) {
  nesting_entry *thisblock = block_stack;
  if (thisblock == nullptr) return 0;
  if (cleanup != nullptr) {
    thisblock->cleanups = temp_tree_cons(decl, cleanup, thisblock->cleanups);
    // A contour with cleanups has work to do on exit, so it is recorded just like one with a saved
    // stack level.
    stack_block_stack = thisblock;
    if (interim_eh_hook != nullptr) interim_eh_hook(nullptr);
  }
  return 1;
}

// Expands the union itself, then makes each member name the same storage. In DECL_ELTS the value
// of an element is the member and its purpose is that member's cleanup, or null.
void expand_anon_union_decl(tree decl, tree cleanup, tree decl_elts) {
  nesting_entry *thisblock = block_stack;
  expand_decl(decl);
  expand_decl_cleanup(decl, cleanup);
  rtx x = DECL_RTL(decl);

  for (; decl_elts != nullptr; decl_elts = TREE_CHAIN(decl_elts)) {
    tree decl_elt = TREE_VALUE(decl_elts);
    tree cleanup_elt = TREE_PURPOSE(decl_elts);
    DECL_ALIGN(decl_elt) = DECL_ALIGN(decl);
    // When the union is not in block mode its members may not be either, so the member takes the
    // integer mode of its size.
    if (DECL_MODE(decl_elt) == BLKmode && DECL_MODE(decl) != BLKmode)
      DECL_MODE(decl_elt) = mode_for_size(TREE_INT_CST_LOW(DECL_SIZE(decl_elt)), MCLASS_INT, 0);
    auto elt_mode = static_cast<machine_mode>(DECL_MODE(decl_elt));
    if (GET_CODE(x) == MEM) {
      if (elt_mode == GET_MODE(x)) {
        DECL_RTL(decl_elt) = x;
      } else {
        // A different mode needs a MEM of its own. The address is copied so that the two do not
        // share it, and the flags follow the union's storage.
        DECL_RTL(decl_elt) = gen_rtx(MEM, elt_mode, copy_rtx(XEXP(x, 0)));
        set_rtx_flag(DECL_RTL(decl_elt), RTX_S_FLAG, MEM_IN_STRUCT_P(x));
        set_rtx_flag(DECL_RTL(decl_elt), RTX_U_FLAG, RTX_UNCHANGING_P(x));
      }
    } else if (GET_CODE(x) == REG) {
      // A member of another mode is seen through a SUBREG of the union's register, starting at
      // word 0.
      DECL_RTL(decl_elt) = elt_mode == GET_MODE(x) ? x : gen_rtx(SUBREG, elt_mode, x, 0);
    } else {
      fatal_insn("an anonymous union's storage is neither memory nor a register:", x);
    }
    if (cleanup_elt != nullptr)
      thisblock->cleanups = temp_tree_cons(decl_elt, cleanup_elt, thisblock->cleanups);
  }
}

// Runs the cleanups of LIST in list order, going down into nested lists, and skips those recorded
// for DONT_DO. Code is emitted only when REACHABLE, but outside a fixup the hook is told of each
// cleanup either way, to match the null call made when it was added.
void expand_cleanups(tree list, tree dont_do, int in_fixup, int reachable) {
  for (tree tail = list; tail != nullptr; tail = TREE_CHAIN(tail)) {
    if (dont_do != nullptr && TREE_PURPOSE(tail) == dont_do) continue;
    if (TREE_CODE(TREE_VALUE(tail)) == TREE_LIST) {
      expand_cleanups(TREE_VALUE(tail), dont_do, in_fixup, reachable);
    } else {
      if (!in_fixup && interim_eh_hook != nullptr) interim_eh_hook(TREE_VALUE(tail));
      if (reachable) {
        expand_expr(TREE_VALUE(tail), const0_rtx, VOIDmode, 0);
        free_temp_slots();
      }
    }
  }
}

// Hands the innermost contour's cleanups to the enclosing one, which must exist. They go in front
// of those already there, so they still run first.
void move_cleanups_up() {
  nesting_entry *block = block_stack;
  nesting_entry *outer = block->next;
  outer->cleanups = chainon(block->cleanups, outer->cleanups);
  block->cleanups = nullptr;
}

tree last_cleanup_this_contour() { return block_stack == nullptr ? nullptr : block_stack->cleanups; }

// With THIS_CONTOUR zero only the enclosing contours count: cleanups in the innermost one alone
// then give 0.
int any_pending_cleanups(int this_contour) {
  if (block_stack == nullptr) return 0;
  if (this_contour && block_stack->cleanups != nullptr) return 1;
  // Without outer cleanups recorded either, the walk over the enclosing contours is skipped.
  if (block_stack->cleanups == nullptr && block_stack->outer_cleanups == nullptr) return 0;
  for (nesting_entry *block = block_stack->next; block != nullptr; block = block->next)
    if (block->cleanups != nullptr) return 1;
  return 0;
}

// Records which block each note belongs to before the loop unroller copies insns. The vector is
// kept for unroll_block_trees, so this must run first for the same function; the vector of the
// previous call is freed here.
void find_loop_tree_blocks() {
  tree block = DECL_INITIAL(current_function_decl);
  if (block_vector != nullptr) std::free(block_vector);
  block_vector = identify_blocks(BLOCK_SUBBLOCKS(block), get_insns());
}

// Rebuilds the block tree from the notes now in the insn chain, using the vector made by
// find_loop_tree_blocks.
void unroll_block_trees() {
  tree block = DECL_INITIAL(current_function_decl);
  reorder_blocks(block_vector, block, get_insns());
}

}  // namespace compiler
