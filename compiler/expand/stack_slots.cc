// Slots of the current frame, and the pool of temporary slots that
// statements and binding contours reuse.
#include <cstdlib>

#include "compiler/core/flags.h"
#include "support/obstack/obstack.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/function.h"
#include "compiler/i386/desc/i386.h"

namespace compiler {


namespace {


// Bytes of alignment a slot of MODE gets for the requested ALIGN.
int slot_alignment(machine_mode mode, int *size, int align) {
  int big = biggest_alignment_bytes();
  if (align == 0) {
    if (mode == BLKmode) return big;
    int unit = GET_MODE_UNIT_SIZE(mode);
    return unit < big ? unit : big;
  }
  if (align == -1) {
    *size = (*size + big - 1) / big * big;
    return big;
  }
  return align / 8;
}

// Lays out SIZE bytes below *OFFSET and returns the new offset.
int carve(int *offset, int size, int alignment) {
  if (alignment > 1) *offset &= ~(alignment - 1);
  *offset -= size;
  return *offset;
}

}  // namespace

rtx assign_stack_local(machine_mode mode, int size, int align) {
  int alignment = slot_alignment(mode, &size, align);
  int offset = carve(&frame_offset, size, alignment);
  rtx base = virtuals_instantiated ? frame_pointer_rtx : virtual_stack_vars_rtx;
  rtx x = gen_rtx(MEM, mode, plus_constant(base, offset));
  stack_slot_list = gen_rtx(EXPR_LIST, VOIDmode, x, stack_slot_list);
  return x;
}

rtx assign_outer_stack_local(machine_mode mode, int size, int align, saved_function_context *function) {
  // The rtx must live as long as the suspended function's own RTL.
  push_obstacks(function->tree_state.function_obstack, function->tree_state.function_maybepermanent_obstack);
  int alignment = slot_alignment(mode, &size, align);
  int offset = carve(&function->state.frame_offset, size, alignment);
  rtx x = gen_rtx(MEM, mode, plus_constant(virtual_stack_vars_rtx, offset));
  function->state.stack_slot_list = gen_rtx(EXPR_LIST, VOIDmode, x, function->state.stack_slot_list);
  pop_obstacks();
  return x;
}

rtx assign_stack_temp(machine_mode mode, int size, int keep) {
  if (size == -1) std::abort();

  temp_slot *best = nullptr;
  for (temp_slot *p = temp_slots; p; p = p->next)
    if (!p->in_use && p->size == size && GET_MODE(p->slot) == mode) {
      best = p;
      break;
    }
  if (best == nullptr) {
    for (temp_slot *p = temp_slots; p; p = p->next)
      if (!p->in_use && GET_MODE(p->slot) == mode && p->size > size &&
          (best == nullptr || p->size < best->size))
        best = p;
    if (best != nullptr && GET_MODE(best->slot) == BLKmode) {
      int big = biggest_alignment_bytes();
      int rounded = (size + big - 1) / big * big;
      if (best->size - rounded >= big) {
        auto *rest = reinterpret_cast<temp_slot *>(oballoc(sizeof(temp_slot)));
        rest->in_use = rest->addr_taken = 0;
        rest->size = best->size - rounded;
        rest->base_offset = best->base_offset + rounded;
        rest->full_size = best->full_size - rounded;
        rest->slot = gen_rtx(MEM, BLKmode, plus_constant(XEXP(best->slot, 0), rounded));
        rest->address = nullptr;
        rest->rtl_expr = nullptr;
        rest->level = 0;
        rest->keep = 0;
        rest->next = temp_slots;
        temp_slots = rest;
        stack_slot_list = gen_rtx(EXPR_LIST, VOIDmode, rest->slot, stack_slot_list);
        best->size = rounded;
        best->full_size = rounded;
      }
    }
  }

  temp_slot *p = best;
  if (p == nullptr) {
    p = reinterpret_cast<temp_slot *>(oballoc(sizeof(temp_slot)));
    int before = frame_offset;
    p->slot = assign_stack_local(mode, size, mode == BLKmode ? -1 : 0);
    p->size = p->full_size = before - frame_offset;
    p->base_offset = frame_offset;
    p->address = nullptr;
    p->next = temp_slots;
    temp_slots = p;
  }

  p->in_use = 1;
  p->addr_taken = 0;
  p->rtl_expr = sequence_rtl_expr;
  if (keep == 2) {
    p->level = target_temp_slot_level;
    p->keep = 0;
  } else {
    p->level = temp_slot_level;
    p->keep = keep;
  }
  return p->slot;
}

void combine_temp_slots() {
  temp_slot *prev_p = nullptr;
  for (temp_slot *p = temp_slots; p;) {
    bool delete_p = false;
    if (!p->in_use && GET_MODE(p->slot) == BLKmode) {
      temp_slot *prev_q = p;
      for (temp_slot *q = p->next; q;) {
        bool delete_q = false;
        if (!q->in_use && GET_MODE(q->slot) == BLKmode) {
          if (p->base_offset + p->full_size == q->base_offset) {
            p->size += q->size;
            p->full_size += q->full_size;
            delete_q = true;
          } else if (q->base_offset + q->full_size == p->base_offset) {
            q->size += p->size;
            q->full_size += p->full_size;
            delete_p = true;
            break;
          }
        }
        if (delete_q) {
          prev_q->next = q->next;
          q = q->next;
        } else {
          prev_q = q;
          q = q->next;
        }
      }
    }
    if (delete_p) {
      temp_slot *next = p->next;
      if (prev_p) prev_p->next = next;
      else temp_slots = next;
      p = next;
    } else {
      prev_p = p;
      p = p->next;
    }
  }
}

temp_slot *find_temp_slot_from_address(rtx x) {
  for (temp_slot *p = temp_slots; p; p = p->next) {
    if (!p->in_use) continue;
    if (XEXP(p->slot, 0) == x || p->address == x) return p;
    if (p->address != nullptr && GET_CODE(p->address) == EXPR_LIST)
      for (rtx next = p->address; next; next = XEXP(next, 1))
        if (XEXP(next, 0) == x) return p;
  }
  return nullptr;
}

void update_temp_slot_address(rtx old_rtx, rtx new_rtx) {
  temp_slot *p = find_temp_slot_from_address(old_rtx);
  if (p == nullptr) return;
  if (p->address == nullptr) {
    p->address = new_rtx;
    return;
  }
  if (GET_CODE(p->address) != EXPR_LIST)
    p->address = gen_rtx(EXPR_LIST, VOIDmode, p->address, nullptr);
  p->address = gen_rtx(EXPR_LIST, VOIDmode, new_rtx, p->address);
}

void mark_temp_addr_taken(rtx x) {
  if (x == nullptr || GET_CODE(x) != MEM || CONSTANT_ADDRESS_P(XEXP(x, 0))) return;
  if (temp_slot *p = find_temp_slot_from_address(XEXP(x, 0))) p->addr_taken = 1;
}

void preserve_temp_slots(rtx x) {
  auto preserve_addr_taken = [] {
    for (temp_slot *p = temp_slots; p; p = p->next)
      if (p->in_use && p->level == temp_slot_level && p->addr_taken) p->level--;
  };
  if (x == nullptr) {
    preserve_addr_taken();
    return;
  }

  temp_slot *p = nullptr;
  if (GET_CODE(x) == REG && REGNO(x) < regno_pointer_flag_length && regno_pointer_flag[REGNO(x)])
    p = find_temp_slot_from_address(x);
  if (p == nullptr && (GET_CODE(x) != MEM || CONSTANT_ADDRESS_P(XEXP(x, 0)))) {
    preserve_addr_taken();
    return;
  }
  if (p == nullptr) p = find_temp_slot_from_address(XEXP(x, 0));

  if (p != nullptr) {
    for (temp_slot *q = temp_slots; q; q = q->next)
      if (q != p && q->addr_taken && q->level == p->level) q->level--;
    p->level--;
    p->addr_taken = 0;
    return;
  }
  for (temp_slot *q = temp_slots; q; q = q->next)
    if (q->in_use && q->level == temp_slot_level && !q->keep) q->level--;
}

void preserve_rtl_expr_result(rtx x) {
  if (x == nullptr || GET_CODE(x) != MEM || CONSTANT_ADDRESS_P(XEXP(x, 0))) return;
  temp_slot *p = find_temp_slot_from_address(XEXP(x, 0));
  if (p == nullptr) return;
  if (temp_slot_level < p->level) p->level = temp_slot_level;
  p->rtl_expr = nullptr;
}

void free_temp_slots() {
  for (temp_slot *p = temp_slots; p; p = p->next)
    if (p->in_use && p->level == temp_slot_level && !p->keep && p->rtl_expr == nullptr) p->in_use = 0;
  combine_temp_slots();
}

void free_temps_for_rtl_expr(tree t) {
  for (temp_slot *p = temp_slots; p; p = p->next)
    if (p->rtl_expr == t) p->in_use = 0;
  combine_temp_slots();
}

void push_temp_slots() { temp_slot_level++; }

void pop_temp_slots() {
  for (temp_slot *p = temp_slots; p; p = p->next)
    if (p->in_use && p->level == temp_slot_level && p->rtl_expr == nullptr) p->in_use = 0;
  combine_temp_slots();
  temp_slot_level--;
}

}  // namespace compiler
