// Slots of the current frame, and the pool of temporary slots that
// statements and binding contours reuse.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "support/obstack/obstack.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/function.h"
#include "compiler/i386/desc/i386.h"

namespace compiler {


namespace {


// Bytes of alignment a slot of MODE gets for the requested ALIGN.
int slot_alignment(machine_mode mode, std::int64_t *size, int align) {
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

// The lowest frame offset: displacements from the frame pointer are 32-bit
// signed numbers, and the frame also holds the saved registers.
constexpr std::int64_t frame_offset_limit = -(std::int64_t{1} << 31) + (1 << 16);

// Lays out SIZE bytes below *OFFSET and returns the new offset. A frame
// that would pass the limit is an error (once a function); the slot then
// gets the offset as it stands, for the compilation to go on.
int carve(int *offset, std::int64_t size, int alignment) {
  std::int64_t next = *offset;
  if (alignment > 1) next &= ~static_cast<std::int64_t>(alignment - 1);
  next -= size;
  if (next < frame_offset_limit) {
    static tree reported = nullptr;
    if (reported != current_function_decl || !current_function_decl) {
      reported = current_function_decl;
      error("size of the stack frame is too large");
    }
    return *offset;
  }
  *offset = static_cast<int>(next);
  return *offset;
}

}  // namespace

rtx assign_stack_local(machine_mode mode, int size, int align) {
  std::int64_t wide = size;
  int alignment = slot_alignment(mode, &wide, align);
  int offset = carve(&frame_offset, wide, alignment);
  rtx base = virtuals_instantiated ? frame_pointer_rtx : virtual_stack_vars_rtx;
  rtx x = gen_rtx(MEM, mode, plus_constant(base, offset));
  stack_slot_list = gen_rtx(EXPR_LIST, VOIDmode, x, stack_slot_list);
  return x;
}

rtx assign_outer_stack_local(machine_mode mode, int size, int align, saved_function_context *function) {
  // The rtx must live as long as the suspended function's own RTL.
  push_obstacks(function->tree_state.function_obstack, function->tree_state.function_maybepermanent_obstack);
  std::int64_t wide = size;
  int alignment = slot_alignment(mode, &wide, align);
  int offset = carve(&function->state.frame_offset, wide, alignment);
  rtx x = gen_rtx(MEM, mode, plus_constant(virtual_stack_vars_rtx, offset));
  function->state.stack_slot_list = gen_rtx(EXPR_LIST, VOIDmode, x, function->state.stack_slot_list);
  pop_obstacks();
  return x;
}

namespace {

// An index of the list of temporary slots, so that a statement touches only
// the slots of its own level and a request only the free slots of its mode.
// It describes the list whose head is HEAD; the list is saved, restored and
// emptied with the function context, so a different head means the index is
// rebuilt from the list. Each slot's number grows with its place from the
// tail of the list, so the free slots in increasing key order are in the
// list's own order.
struct slot_entry {
  long number;
  temp_slot *prev;
};

// The in-use slots of one level: those freed at the end of a statement,
// those kept until the level is popped, and those whose address was taken.
struct level_slots {
  std::unordered_set<temp_slot *> unkept, kept, addr_taken;
};

struct slot_index {
  temp_slot *head = nullptr;
  long next_number = 0;
  std::unordered_map<temp_slot *, slot_entry> entries;
  std::map<std::pair<int, long>, temp_slot *> free_slots;             // (mode, -number)
  std::unordered_map<int, level_slots> in_use_slots;  // by level
  // The slots that have each address: their slot's own address, the one
  // recorded for them or one on their list of addresses. A slot no longer
  // on the list may stay filed; a lookup checks what it finds.
  std::unordered_map<rtx, std::vector<temp_slot *>> by_address;
};

slot_index slot_index_of_list;

void file_address(rtx x, temp_slot *p) {
  if (x != nullptr) slot_index_of_list.by_address[x].push_back(p);
}

// Files a slot under each of its addresses.
void file_slot(temp_slot *p) {
  file_address(XEXP(p->slot, 0), p);
  if (p->address != nullptr && GET_CODE(p->address) == EXPR_LIST)
    for (rtx next = p->address; next; next = XEXP(next, 1)) file_address(XEXP(next, 0), p);
  else
    file_address(p->address, p);
}

std::pair<int, long> free_key(temp_slot *p) {
  return {static_cast<int>(GET_MODE(p->slot)), -slot_index_of_list.entries[p].number};
}

void add_in_use(temp_slot *p) {
  level_slots &l = slot_index_of_list.in_use_slots[p->level];
  (p->keep ? l.kept : l.unkept).insert(p);
  if (p->addr_taken) l.addr_taken.insert(p);
}

void remove_in_use(temp_slot *p) {
  level_slots &l = slot_index_of_list.in_use_slots[p->level];
  (p->keep ? l.kept : l.unkept).erase(p);
  l.addr_taken.erase(p);
}

void sync_slot_index() {
  slot_index &ix = slot_index_of_list;
  if (ix.head == temp_slots) return;
  ix.entries.clear();
  ix.free_slots.clear();
  ix.in_use_slots.clear();
  ix.by_address.clear();
  long n = 0;
  for (temp_slot *p = temp_slots; p; p = p->next) n++;
  ix.next_number = n + 1;
  temp_slot *prev = nullptr;
  for (temp_slot *p = temp_slots; p; prev = p, p = p->next) {
    ix.entries[p] = {n--, prev};
    if (p->in_use) add_in_use(p);
    else ix.free_slots.emplace(free_key(p), p);
    file_slot(p);
  }
  ix.head = temp_slots;
}

// Pushes the free slot P on the list.
void link_free_slot(temp_slot *p) {
  slot_index &ix = slot_index_of_list;
  p->next = temp_slots;
  if (temp_slots) ix.entries[temp_slots].prev = p;
  ix.entries[p] = {ix.next_number++, nullptr};
  temp_slots = p;
  ix.head = p;
  ix.free_slots.emplace(free_key(p), p);
  file_slot(p);
}

void unlink_free_slot(temp_slot *p) {
  slot_index &ix = slot_index_of_list;
  ix.free_slots.erase(free_key(p));
  temp_slot *prev = ix.entries[p].prev;
  if (prev) prev->next = p->next;
  else temp_slots = p->next;
  if (p->next) ix.entries[p->next].prev = prev;
  ix.entries.erase(p);
  ix.head = temp_slots;
}

void take_slot(temp_slot *p, int level, int keep) {
  slot_index_of_list.free_slots.erase(free_key(p));
  p->in_use = 1;
  p->addr_taken = 0;
  p->level = level;
  p->keep = keep;
  add_in_use(p);
}

void release_slot(temp_slot *p) {
  remove_in_use(p);
  p->in_use = 0;
  slot_index_of_list.free_slots.emplace(free_key(p), p);
}

void move_slot(temp_slot *p, int level) {
  remove_in_use(p);
  p->level = level;
  add_in_use(p);
}

enum slot_group { UNKEPT = 1, KEPT = 2, ADDR_TAKEN = 4 };

// The in-use slots of LEVEL in GROUPS for which KEEP_IT holds.
template <typename F>
std::vector<temp_slot *> in_use_at(int level, int groups, F keep_it) {
  std::vector<temp_slot *> found;
  auto it = slot_index_of_list.in_use_slots.find(level);
  if (it == slot_index_of_list.in_use_slots.end()) return found;
  auto add = [&](const std::unordered_set<temp_slot *> &set) {
    for (temp_slot *p : set)
      if (keep_it(p)) found.push_back(p);
  };
  if (groups & ADDR_TAKEN) {
    add(it->second.addr_taken);
  } else {
    if (groups & UNKEPT) add(it->second.unkept);
    if (groups & KEPT) add(it->second.kept);
  }
  return found;
}

}  // namespace

rtx assign_stack_temp(machine_mode mode, int size, int keep) {
  if (size == -1) std::abort();
  sync_slot_index();

  // The exact fit is the first free slot of the mode with the size; else the
  // best fit is the smallest larger one, the first met among equals.
  temp_slot *best = nullptr;
  temp_slot *exact = nullptr;
  auto &free_slots = slot_index_of_list.free_slots;
  for (auto it = free_slots.lower_bound({static_cast<int>(mode), LONG_MIN});
       it != free_slots.end() && it->first.first == static_cast<int>(mode); ++it) {
    temp_slot *p = it->second;
    if (p->size == size) {
      exact = p;
      break;
    }
    if (p->size > size && (best == nullptr || p->size < best->size)) best = p;
  }
  if (exact != nullptr) {
    best = exact;
  } else if (best != nullptr && GET_MODE(best->slot) == BLKmode) {
    int big = biggest_alignment_bytes();
    std::int64_t wide = (std::int64_t{size} + big - 1) / big * big;
    if (best->size - wide >= big) {
      int rounded = static_cast<int>(wide);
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
      link_free_slot(rest);
      stack_slot_list = gen_rtx(EXPR_LIST, VOIDmode, rest->slot, stack_slot_list);
      best->size = rounded;
      best->full_size = rounded;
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
    p->in_use = 0;
    link_free_slot(p);
  }

  p->rtl_expr = sequence_rtl_expr;
  if (keep == 2) take_slot(p, target_temp_slot_level, 0);
  else take_slot(p, temp_slot_level, keep);
  return p->slot;
}

// Free block slots are visited in list order; each absorbs the later ones
// just above it, or is absorbed by the first later one just below it.
void combine_temp_slots() {
  sync_slot_index();
  auto &free_slots = slot_index_of_list.free_slots;
  std::vector<temp_slot *> blocks;
  for (auto it = free_slots.lower_bound({static_cast<int>(BLKmode), LONG_MIN});
       it != free_slots.end() && it->first.first == static_cast<int>(BLKmode); ++it)
    blocks.push_back(it->second);
  if (blocks.size() < 2) return;
  std::vector<char> deleted(blocks.size(), 0);
  for (size_t i = 0; i < blocks.size(); i++) {
    if (deleted[i]) continue;
    temp_slot *p = blocks[i];
    for (size_t j = i + 1; j < blocks.size(); j++) {
      if (deleted[j]) continue;
      temp_slot *q = blocks[j];
      if (p->base_offset + p->full_size == q->base_offset) {
        p->size += q->size;
        p->full_size += q->full_size;
        deleted[j] = 1;
      } else if (q->base_offset + q->full_size == p->base_offset) {
        q->size += p->size;
        q->full_size += p->full_size;
        deleted[i] = 1;
        break;
      }
    }
  }
  for (size_t i = 0; i < blocks.size(); i++)
    if (deleted[i]) unlink_free_slot(blocks[i]);
}

namespace {

bool has_address(const temp_slot *p, rtx x) {
  if (XEXP(p->slot, 0) == x || p->address == x) return true;
  if (p->address != nullptr && GET_CODE(p->address) == EXPR_LIST)
    for (rtx next = p->address; next; next = XEXP(next, 1))
      if (XEXP(next, 0) == x) return true;
  return false;
}

}  // namespace

// The first slot in use in list order, the one with the largest number,
// among those filed under the address. A null address matches every slot
// without a recorded one, so the list itself is walked for it.
temp_slot *find_temp_slot_from_address(rtx x) {
  if (x == nullptr) {
    for (temp_slot *p = temp_slots; p; p = p->next)
      if (p->in_use && has_address(p, x)) return p;
    return nullptr;
  }
  sync_slot_index();
  slot_index &ix = slot_index_of_list;
  auto filed = ix.by_address.find(x);
  if (filed == ix.by_address.end()) return nullptr;
  temp_slot *found = nullptr;
  long found_number = 0;
  for (temp_slot *p : filed->second) {
    auto entry = ix.entries.find(p);
    if (entry == ix.entries.end() || !p->in_use || !has_address(p, x)) continue;
    if (found == nullptr || entry->second.number > found_number) {
      found = p;
      found_number = entry->second.number;
    }
  }
  return found;
}

void update_temp_slot_address(rtx old_rtx, rtx new_rtx) {
  temp_slot *p = find_temp_slot_from_address(old_rtx);
  if (p == nullptr) return;
  sync_slot_index();
  file_address(new_rtx, p);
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
  if (temp_slot *p = find_temp_slot_from_address(XEXP(x, 0))) {
    sync_slot_index();
    p->addr_taken = 1;
    slot_index_of_list.in_use_slots[p->level].addr_taken.insert(p);
  }
}

// A free slot's level and address-taken flag are set afresh when it is taken
// again, so only the in-use slots' levels are moved.
void preserve_temp_slots(rtx x) {
  sync_slot_index();
  auto preserve_addr_taken = [] {
    for (temp_slot *p : in_use_at(temp_slot_level, ADDR_TAKEN, [](temp_slot *) { return true; }))
      move_slot(p, p->level - 1);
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
    for (temp_slot *q : in_use_at(p->level, ADDR_TAKEN, [p](temp_slot *q) { return q != p; }))
      move_slot(q, q->level - 1);
    remove_in_use(p);
    p->level--;
    p->addr_taken = 0;
    add_in_use(p);
    return;
  }
  for (temp_slot *q : in_use_at(temp_slot_level, UNKEPT, [](temp_slot *) { return true; }))
    move_slot(q, q->level - 1);
}

void preserve_rtl_expr_result(rtx x) {
  if (x == nullptr || GET_CODE(x) != MEM || CONSTANT_ADDRESS_P(XEXP(x, 0))) return;
  temp_slot *p = find_temp_slot_from_address(XEXP(x, 0));
  if (p == nullptr) return;
  sync_slot_index();
  if (temp_slot_level < p->level) move_slot(p, temp_slot_level);
  p->rtl_expr = nullptr;
}

void free_temp_slots() {
  sync_slot_index();
  for (temp_slot *p : in_use_at(temp_slot_level, UNKEPT, [](temp_slot *p) { return p->rtl_expr == nullptr; }))
    release_slot(p);
  combine_temp_slots();
}

void free_temps_for_rtl_expr(tree t) {
  sync_slot_index();
  for (temp_slot *p = temp_slots; p; p = p->next)
    if (p->in_use && p->rtl_expr == t) release_slot(p);
  combine_temp_slots();
}

void push_temp_slots() { temp_slot_level++; }

void pop_temp_slots() {
  sync_slot_index();
  for (temp_slot *p : in_use_at(temp_slot_level, UNKEPT | KEPT, [](temp_slot *p) { return p->rtl_expr == nullptr; }))
    release_slot(p);
  combine_temp_slots();
  temp_slot_level--;
}

}  // namespace compiler
