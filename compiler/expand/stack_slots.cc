// Slots of the current frame, and the pool of temporary slots that
// statements and binding contours reuse.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "support/obstack/obstack.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"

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

// The lowest frame offset.
constexpr std::int64_t frame_offset_limit = -frame_size_limit;

// Lays out SIZE bytes below *OFFSET and returns the new offset. A frame
// that would pass the limit is an error (once a function); the slot then
// gets the offset as it stands, for the compilation to go on.
int carve(int *offset, std::int64_t size, int alignment) {
  std::int64_t next = *offset;
  if (alignment > 1) next &= ~static_cast<std::int64_t>(alignment - 1);
  next -= size;
  if (next < frame_offset_limit) {
    report_frame_too_large();
    return *offset;
  }
  *offset = static_cast<int>(next);
  return *offset;
}

}  // namespace

void report_frame_too_large() {
  static tree reported = nullptr;
  if (reported != current_function_decl || !current_function_decl) {
    reported = current_function_decl;
    error("size of the stack frame is too large");
  }
}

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
// tail of the list, so the free slots in decreasing number order are in the
// list's own order.

// The in-use slots of one level, in three groups: those freed at the end of
// a statement, those kept until the level is popped, and those whose address
// was taken.
enum slot_group_index { UNKEPT_GROUP, KEPT_GROUP, ADDR_TAKEN_GROUP, N_SLOT_GROUPS };

// Every temporary slot is made as one of these, which carries its place in
// the index: its number (0 once it is off the indexed list), the slot
// before it on the list and its place in each group of its level (-1 when
// not in the group).
struct indexed_slot {
  temp_slot slot;
  long number;
  temp_slot *prev;
  int group_place[N_SLOT_GROUPS];
};
static_assert(std::is_standard_layout_v<indexed_slot>, "a temp_slot is the start of its indexed_slot");

indexed_slot *indexed(temp_slot *p) { return reinterpret_cast<indexed_slot *>(p); }

temp_slot *new_temp_slot() {
  auto *x = reinterpret_cast<indexed_slot *>(oballoc(sizeof(indexed_slot)));
  x->number = 0;
  x->prev = nullptr;
  for (int &place : x->group_place) place = -1;
  return &x->slot;
}

struct level_slots {
  std::vector<temp_slot *> group[N_SLOT_GROUPS];
};

struct slot_index {
  temp_slot *head = nullptr;
  // Numbers start at 1, as the index of an empty list would have them.
  long next_number = 1;
  // The free slots of each mode, by decreasing number.
  std::vector<temp_slot *> free_slots[MAX_MACHINE_MODE];
  std::unordered_map<int, level_slots> in_use_slots;  // by level
  // The slots that have each address: their slot's own address, the one
  // recorded for them or one on their list of addresses. A slot no longer
  // on the list may stay filed; a lookup checks what it finds. Nearly every
  // address is filed for one slot, so each filing is an entry of its own.
  std::unordered_multimap<rtx, temp_slot *> by_address;
};

slot_index slot_index_of_list;

void file_address(rtx x, temp_slot *p) {
  if (x != nullptr) slot_index_of_list.by_address.emplace(x, p);
}

// Files a slot under each of its addresses.
void file_slot(temp_slot *p) {
  file_address(XEXP(p->slot, 0), p);
  if (p->address != nullptr && GET_CODE(p->address) == EXPR_LIST)
    for (rtx next = p->address; next; next = XEXP(next, 1)) file_address(XEXP(next, 0), p);
  else
    file_address(p->address, p);
}

std::vector<temp_slot *> &free_slots_of_mode(machine_mode mode) {
  return slot_index_of_list.free_slots[static_cast<int>(mode)];
}

// Where P goes among the free slots of its mode.
std::vector<temp_slot *>::iterator free_place(std::vector<temp_slot *> &free, temp_slot *p) {
  long number = indexed(p)->number;
  return std::lower_bound(free.begin(), free.end(), number,
                          [](temp_slot *q, long n) { return indexed(q)->number > n; });
}

void add_free(temp_slot *p) {
  std::vector<temp_slot *> &free = free_slots_of_mode(GET_MODE(p->slot));
  free.insert(free_place(free, p), p);
}

void remove_free(temp_slot *p) {
  std::vector<temp_slot *> &free = free_slots_of_mode(GET_MODE(p->slot));
  auto it = free_place(free, p);
  if (it != free.end() && *it == p) free.erase(it);
}

void add_to_group(level_slots &l, int g, temp_slot *p) {
  int &place = indexed(p)->group_place[g];
  if (place >= 0) return;
  place = static_cast<int>(l.group[g].size());
  l.group[g].push_back(p);
}

// The last slot of the group takes P's place.
void remove_from_group(level_slots &l, int g, temp_slot *p) {
  int &place = indexed(p)->group_place[g];
  if (place < 0) return;
  std::vector<temp_slot *> &v = l.group[g];
  temp_slot *last = v.back();
  v[static_cast<size_t>(place)] = last;
  indexed(last)->group_place[g] = place;
  v.pop_back();
  place = -1;
}

void add_in_use(temp_slot *p) {
  level_slots &l = slot_index_of_list.in_use_slots[p->level];
  add_to_group(l, p->keep ? KEPT_GROUP : UNKEPT_GROUP, p);
  if (p->addr_taken) add_to_group(l, ADDR_TAKEN_GROUP, p);
}

void remove_in_use(temp_slot *p) {
  level_slots &l = slot_index_of_list.in_use_slots[p->level];
  remove_from_group(l, p->keep ? KEPT_GROUP : UNKEPT_GROUP, p);
  remove_from_group(l, ADDR_TAKEN_GROUP, p);
}

void sync_slot_index() {
  slot_index &ix = slot_index_of_list;
  if (ix.head == temp_slots) return;
  for (std::vector<temp_slot *> &free : ix.free_slots) free.clear();
  ix.in_use_slots.clear();
  ix.by_address.clear();
  long n = 0;
  for (temp_slot *p = temp_slots; p; p = p->next) n++;
  ix.next_number = n + 1;
  temp_slot *prev = nullptr;
  for (temp_slot *p = temp_slots; p; prev = p, p = p->next) {
    indexed_slot *x = indexed(p);
    x->number = n--;
    x->prev = prev;
    for (int &place : x->group_place) place = -1;
  }
  for (temp_slot *p = temp_slots; p; p = p->next) {
    // The list runs by decreasing number, so each free slot goes last.
    if (p->in_use) add_in_use(p);
    else free_slots_of_mode(GET_MODE(p->slot)).push_back(p);
    file_slot(p);
  }
  ix.head = temp_slots;
}

// Pushes the free slot P on the list.
void link_free_slot(temp_slot *p) {
  slot_index &ix = slot_index_of_list;
  p->next = temp_slots;
  if (temp_slots) indexed(temp_slots)->prev = p;
  indexed(p)->number = ix.next_number++;
  indexed(p)->prev = nullptr;
  temp_slots = p;
  ix.head = p;
  add_free(p);
  file_slot(p);
}

void unlink_free_slot(temp_slot *p) {
  slot_index &ix = slot_index_of_list;
  remove_free(p);
  temp_slot *prev = indexed(p)->prev;
  if (prev) prev->next = p->next;
  else temp_slots = p->next;
  if (p->next) indexed(p->next)->prev = prev;
  indexed(p)->number = 0;
  ix.head = temp_slots;
}

void take_slot(temp_slot *p, int level, int keep) {
  remove_free(p);
  p->in_use = 1;
  p->addr_taken = 0;
  p->level = level;
  p->keep = keep;
  add_in_use(p);
}

void release_slot(temp_slot *p) {
  remove_in_use(p);
  p->in_use = 0;
  add_free(p);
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
  auto add = [&](const std::vector<temp_slot *> &group) {
    for (temp_slot *p : group)
      if (keep_it(p)) found.push_back(p);
  };
  if (groups & ADDR_TAKEN) {
    add(it->second.group[ADDR_TAKEN_GROUP]);
  } else {
    if (groups & UNKEPT) add(it->second.group[UNKEPT_GROUP]);
    if (groups & KEPT) add(it->second.group[KEPT_GROUP]);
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
  for (temp_slot *p : free_slots_of_mode(mode)) {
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
      temp_slot *rest = new_temp_slot();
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
    p = new_temp_slot();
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
  if (free_slots_of_mode(BLKmode).size() < 2) return;
  std::vector<temp_slot *> blocks = free_slots_of_mode(BLKmode);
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
  auto [filed, filed_end] = ix.by_address.equal_range(x);
  temp_slot *found = nullptr;
  long found_number = 0;
  for (; filed != filed_end; ++filed) {
    temp_slot *p = filed->second;
    long number = indexed(p)->number;
    if (number == 0 || !p->in_use || !has_address(p, x)) continue;
    if (found == nullptr || number > found_number) {
      found = p;
      found_number = number;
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
    add_to_group(slot_index_of_list.in_use_slots[p->level], ADDR_TAKEN_GROUP, p);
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

void keep_temp_slot_past_level(rtx x) {
  if (x == nullptr || GET_CODE(x) != MEM || CONSTANT_ADDRESS_P(XEXP(x, 0))) return;
  temp_slot *p = find_temp_slot_from_address(XEXP(x, 0));
  if (p == nullptr || p->level < temp_slot_level) return;
  sync_slot_index();
  move_slot(p, temp_slot_level - 1);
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

void release_temp_slot_index() {
  slot_index &ix = slot_index_of_list;
  for (std::vector<temp_slot *> &free : ix.free_slots) release_storage(free);
  release_storage(ix.in_use_slots, ix.by_address);
  // An index of no list, which the next sync makes again from the list.
  ix.head = nullptr;
  ix.next_number = 1;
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
