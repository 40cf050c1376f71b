// Reload needs and spill registers: the registers of each class that the
// reloads of every insn need at once are counted, the largest needs of the
// function kept, and hard registers taken from the pseudos living in them
// until the needs are met.
#include <cstddef>
#include <cstdlib>
#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flow.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "compiler/core/lowering.h"
#include "compiler/regalloc/reload.h"
#include "compiler/regalloc/rtx_slots.h"

namespace compiler {

short spill_regs[FIRST_PSEUDO_REGISTER];
int n_spills;
short spill_reg_order[FIRST_PSEUDO_REGISTER];
short potential_reload_regs[FIRST_PSEUDO_REGISTER];
HARD_REG_SET bad_spill_regs;
HARD_REG_SET counted_for_groups;
HARD_REG_SET counted_for_nongroups;
HARD_REG_SET forbidden_regs;
char regs_explicitly_used[FIRST_PSEUDO_REGISTER];
char *basic_block_needs[N_REG_CLASSES];

namespace {

void add_to_set(HARD_REG_SET *s, int r) { *s |= 1u << r; }

// One time slot of an insn: per class the single registers, the single
// registers that must not be part of a group, and the groups.
struct needs {
  int regs[2][N_REG_CLASSES];
  int groups[N_REG_CLASSES];
};

struct insn_needs_record {
  needs other, input, output, insn, other_addr, op_addr, op_addr_reload;
  needs in_addr[MAX_RELOAD_OPERANDS];
  needs out_addr[MAX_RELOAD_OPERANDS];
};

void add_to_class_and_supers(int *row, int c) {
  row[c]++;
  for (const reg_class *p = reg_class_superclasses[c]; *p != LIM_REG_CLASSES; p++) row[*p]++;
}

void sub_from_class_and_supers(int *row, int c) {
  row[c]--;
  for (const reg_class *p = reg_class_superclasses[c]; *p != LIM_REG_CLASSES; p++) row[*p]--;
}

// The class and its superclasses, as a mask of class numbers.
static_assert(N_REG_CLASSES <= 32, "a class mask is one word");
unsigned class_and_supers(int c) {
  unsigned m = 1u << c;
  for (const reg_class *p = reg_class_superclasses[c]; *p != LIM_REG_CLASSES; p++) m |= 1u << *p;
  return m;
}

void count_off_group(int *max_groups, int *group_size, int c) {
  max_groups[c]--;
  for (const reg_class *p = reg_class_superclasses[c]; *p != LIM_REG_CLASSES; p++)
    if (group_size[*p] <= group_size[c]) max_groups[*p]--;
}

machine_mode larger_mode(int r) {
  return GET_MODE_SIZE(reload_outmode[r]) > GET_MODE_SIZE(reload_inmode[r]) ? reload_outmode[r] : reload_inmode[r];
}

bool real_reload_p(int r) { return reload_in[r] || reload_out[r] || reload_secondary_p[r]; }

void note_block_need(reload_iteration *it, int c) {
  if (it->global && basic_block_needs[c] && !basic_block_needs[c][it->this_block]) {
    basic_block_needs[c][it->this_block] = 1;
    it->new_basic_block_needs = 1;
  }
}

// What the needs count reads of one reload.
struct reload_brief {
  reg_class class_;
  reload_type when;
  int opnum;
  bool optional;
  bool has_reg;
  bool real;
  machine_mode mode;
};

// Every iteration of the reload pass counts the needs of every insn again,
// although the spills of the previous iteration changed few of them. An
// insn's reloads are kept from the iteration that found them and reused
// while nothing they were computed from has changed: the insn's pattern,
// notes and code, every expression slot of the pattern and notes, the hard
// register of each pseudo they name (all of them have one; a pseudo in
// memory brings in its equivalences) and the elimination table the insn
// is eliminated with. Reload changes some expressions in place (a pseudo's
// REG holds the number of its hard register and gets its own back when the
// register is spilled; a spilled scratch register turns back into a
// SCRATCH), so the code of every expression and the number of every REG are
// kept too. Insns whose analysis changed them, wrote outside them
// (reload_outside_effects) or are asm statements are always analysed again.
// The first count of a function keeps nothing: most functions need no
// second count (at -O0 nearly all), and a record of every insn takes more
// room than the insns themselves; the second count keeps the reloads for
// the counts after it.

// One slot of an insn (its pattern or notes slot, or an operand slot of an
// expression in them) as it was: the expression or vector there, and the
// code and register number of the expression (the length of a vector).
// The slots are recorded in the order of a walk of the pattern and then
// the notes, and checked by the same walk: while everything it met agrees
// with the record it goes through the same slots, so where each slot is
// need not be kept.
constexpr int VECTOR_SLOT = -2;
struct saved_slot {
  const void *value;
  int code;   // of the expression in the slot; -1 when empty, VECTOR_SLOT
  int regno;  // of a REG there, the length of a vector, else -1

  // Every field is written when the slot is taken (new_slot), so a chunk of
  // the table is left as it is until then.
  saved_slot() {}
};

struct saved_elim {
  int can_eliminate, offset, previous_offset, ref_outside_mem;
  bool operator==(const saved_elim &) const = default;
};

// The elimination table as a record saw it (or how far the insn moved it):
// a function meets few different ones, so the records share these by
// number.
struct saved_elim_state {
  saved_elim elim[NUM_ELIMINABLE_REGS] = {};
  int not_at_initial = 0;
  bool operator==(const saved_elim_state &) const = default;
};

struct elim_state_hash {
  size_t operator()(const saved_elim_state &s) const {
    size_t h = static_cast<unsigned>(s.not_at_initial);
    for (const saved_elim &e : s.elim)
      for (int v : {e.can_eliminate, e.offset, e.previous_offset, e.ref_outside_mem})
        h = h * 1000003u ^ static_cast<unsigned>(v);
    return h;
  }
};

// The insn's pattern and notes are the first slot recorded for each of
// them, so the record does not keep them again.
struct saved_reloads {
  bool valid = false;
  int code = -1;
  int did_elimination = 0;
  // The table before the insn, and what eliminating the insn did to it: the
  // new flags and outside-reference marks, and how far the offsets moved
  // (the offsets of eliminations no longer possible follow the frame size,
  // so they are moved, not set); numbers in the cache's elim_states.
  int elim_before = 0, elim_after = 0;
  int n_briefs = 0, n_operands = 0;
  size_t slot_begin = 0, slot_end = 0;
  size_t reg_begin = 0, reg_end = 0;
  size_t brief_begin = 0;
};

// The slots are kept in chunks of a fixed size, so that the table grows
// without moving what it holds: slot k is entry k % slot_chunk of chunk
// k / slot_chunk.
constexpr size_t slot_chunk = size_t{1} << 14;

struct needs_cache {
  // Records are kept from the second count of the function on.
  bool keeping = false;
  std::vector<int> by_uid;  // index into entries, -1 for none
  // Grows without moving its records; the first entries_in_use hold the
  // records of this function, and those after them, left from an earlier
  // function, are written over.
  std::deque<saved_reloads> entries;
  size_t entries_in_use = 0;
  std::vector<std::unique_ptr<saved_slot[]>> slot_chunks;
  // The slots in use end at next_slot, in chunk chunk_in_use, which ends at
  // slot_limit; both null before the first slot.
  size_t chunk_in_use = 0;
  saved_slot *next_slot = nullptr, *slot_limit = nullptr;
  std::vector<int> regs;  // pairs of pseudo number and hard register
  std::vector<reload_brief> briefs;
  std::vector<saved_elim_state> elim_states;
  // The number of each state in elim_states.
  std::unordered_map<saved_elim_state, int, elim_state_hash> elim_state_numbers;
  // The states the last kept record took for before and after.
  int last_before = -1, last_after = -1;
};

needs_cache cache;

size_t slots_in_use() {
  if (cache.slot_limit == nullptr) return 0;
  return cache.chunk_in_use * slot_chunk + static_cast<size_t>(cache.next_slot - (cache.slot_limit - slot_chunk));
}

const saved_slot &slot_at(size_t k) { return cache.slot_chunks[k / slot_chunk][k % slot_chunk]; }

// The slots in use become the first `used`, with a new chunk when they
// fill every chunk there is.
void set_slots_in_use(size_t used) {
  size_t c = used / slot_chunk;
  if (c == cache.slot_chunks.size()) cache.slot_chunks.emplace_back(new saved_slot[slot_chunk]);
  saved_slot *base = cache.slot_chunks[c].get();
  cache.chunk_in_use = c;
  cache.slot_limit = base + slot_chunk;
  cache.next_slot = base + used % slot_chunk;
}

saved_slot *grow_slots() {
  set_slots_in_use(slots_in_use());
  return cache.next_slot;
}

[[gnu::always_inline]] inline saved_slot *new_slot() {
  saved_slot *slot = cache.next_slot == cache.slot_limit ? grow_slots() : cache.next_slot;
  cache.next_slot = slot + 1;
  return slot;
}

// The walk that records the slots of an insn's pattern and notes and the
// pseudos they name, and finds out on the way whether eliminating in the
// pattern could change anything.
// The codes whose expressions have no operand slot the walks below follow.
bool ends_walk(rtx_code code) {
  switch (code) {
    case REG:
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF:
    case PC:
    case CC0:
    case SCRATCH:
      return true;
    default:
      return false;
  }
}

// Takes the walk W (a slot recorder or checker) over the operand slots of X
// (of slots O) but the last; a last vector is walked too. Returns the last
// slot when it holds an expression, for W's loop to go on with (a long
// chain then costs no recursion), else null with *OK telling whether the
// walk succeeded.
template <class Walk>
[[gnu::always_inline]] inline rtx *walk_all_but_last(Walk &w, rtx x, const rtx_slots &o, bool *ok) {
  *ok = true;
  if ((o.exprs | o.vecs) == 0) return nullptr;
  int last = last_slot(o.exprs | o.vecs);
  for (unsigned rest = (o.exprs | o.vecs) & ~(1u << last); rest; rest &= rest - 1) {
    int i = std::countr_zero(rest);
    if (!((o.vecs >> i) & 1u ? w.vector(&XVEC(x, i)) : w.operand(&XEXP(x, i)))) {
      *ok = false;
      return nullptr;
    }
  }
  if ((o.vecs >> last) & 1u) {
    *ok = w.vector(&XVEC(x, last));
    return nullptr;
  }
  return &XEXP(x, last);
}

struct slot_recorder {
  const rtx_slots *table = rtx_slots_table();
  bool in_pattern = true;
  bool touches_elimination = false;

  // False when a pseudo has no hard register (the walk stops there).
  bool expression(rtx *loc);
  bool vector(rtvec *loc);
  bool reg(rtx x, saved_slot *slot);
  bool operand(rtx *loc);
};

// Records the register X of SLOT; false for a pseudo without a hard one.
[[gnu::always_inline]] inline bool slot_recorder::reg(rtx x, saved_slot *slot) {
  slot->regno = REGNO(x);
  if (REGNO(x) >= FIRST_PSEUDO_REGISTER) {
    int r = reg_renumber[REGNO(x)];
    if (r < 0) return false;
    cache.regs.push_back(static_cast<int>(REGNO(x)));
    cache.regs.push_back(r);
  }
  if (in_pattern && !touches_elimination && elimination_touches(x)) touches_elimination = true;
  return true;
}

// An operand slot other than the last of its expression: a register or an
// expression without operand slots of its own (which elimination never
// touches) is recorded here, the rest by the walk.
[[gnu::always_inline]] inline bool slot_recorder::operand(rtx *loc) {
  rtx x = *loc;
  if (x == nullptr) return expression(loc);
  rtx_code code = GET_CODE(x);
  if (code != REG && (table[code].exprs | table[code].vecs) != 0) return expression(loc);
  saved_slot *slot = new_slot();
  slot->value = x;
  slot->code = code;
  slot->regno = -1;
  return code != REG || reg(x, slot);
}

// Records every slot of the expression at LOC (its location, value, code and
// register number) into the cache, with each pseudo and its hard register in
// cache.regs, and notes in touches_elimination whether an eliminable
// register or its target appears in the pattern part. Returns false, leaving
// the record partial, as soon as a pseudo without a hard register is met:
// such an insn cannot be cached.
bool slot_recorder::expression(rtx *loc) {
  // The last operand of each expression is followed in the loop.
  for (;;) {
    rtx x = *loc;
    saved_slot *slot = new_slot();
    slot->value = x;
    slot->regno = -1;
    if (x == nullptr) {
      slot->code = -1;
      return true;
    }
    rtx_code code = GET_CODE(x);
    slot->code = code;
    if (code == REG) return reg(x, slot);
    if (ends_walk(code)) return true;
    if (in_pattern && !touches_elimination && elimination_touches(x)) touches_elimination = true;
    bool ok;
    rtx *next = walk_all_but_last(*this, x, table[code], &ok);
    if (next == nullptr) return ok;
    loc = next;
  }
}

bool slot_recorder::vector(rtvec *loc) {
  rtvec v = *loc;
  saved_slot *slot = new_slot();
  slot->value = v;
  slot->code = VECTOR_SLOT;
  slot->regno = v ? GET_NUM_ELEM(v) : -1;
  if (v)
    for (int j = 0; j < GET_NUM_ELEM(v); j++)
      if (!expression(&RTVEC_ELT(v, j))) return false;
  return true;
}

// The walk of slot_recorder over an insn, checking each slot it meets
// against the next one recorded.
struct slot_checker {
  const rtx_slots *table = rtx_slots_table();
  size_t next, end;

  bool slot(const void *value, int code, int regno) {
    if (next == end) return false;
    const saved_slot &s = slot_at(next++);
    return s.value == value && s.code == code && s.regno == regno;
  }
  bool expression(rtx *loc);
  bool vector(rtvec *loc);
  bool operand(rtx *loc);
};

bool slot_checker::operand(rtx *loc) {
  rtx x = *loc;
  if (x == nullptr) return expression(loc);
  rtx_code code = GET_CODE(x);
  if (code != REG && (table[code].exprs | table[code].vecs) != 0) return expression(loc);
  return slot(x, code, code == REG ? static_cast<int>(REGNO(x)) : -1);
}

bool slot_checker::expression(rtx *loc) {
  for (;;) {
    rtx x = *loc;
    if (x == nullptr) return slot(nullptr, -1, -1);
    rtx_code code = GET_CODE(x);
    if (!slot(x, code, code == REG ? static_cast<int>(REGNO(x)) : -1)) return false;
    if (ends_walk(code)) return true;
    bool ok;
    rtx *next = walk_all_but_last(*this, x, table[code], &ok);
    if (next == nullptr) return ok;
    loc = next;
  }
}

bool slot_checker::vector(rtvec *loc) {
  rtvec v = *loc;
  if (!slot(v, VECTOR_SLOT, v ? GET_NUM_ELEM(v) : -1)) return false;
  if (v)
    for (int j = 0; j < GET_NUM_ELEM(v); j++)
      if (!expression(&RTVEC_ELT(v, j))) return false;
  return true;
}

// The pattern and notes of INSN have every slot recorded in BEGIN to END.
bool slots_unchanged(rtx insn, size_t begin, size_t end) {
  slot_checker checker;
  checker.next = begin;
  checker.end = end;
  return checker.expression(&PATTERN(insn)) && checker.expression(&REG_NOTES(insn)) && checker.next == end;
}

void save_elim(saved_elim_state *out) {
  for (int i = 0; i < NUM_ELIMINABLE_REGS; i++)
    out->elim[i] = {reg_eliminate[i].can_eliminate, reg_eliminate[i].offset, reg_eliminate[i].previous_offset,
                    reg_eliminate[i].ref_outside_mem};
  out->not_at_initial = num_not_at_initial_offset;
}

// The number of a state in the cache: the one last taken for the same
// use when it is equal, else the equal one taken before or a new one (the
// stack offsets that pushes and pops move take few values, so a long
// function of calls would otherwise keep two states for every insn).
int share_elim_state(const saved_elim_state &state, int *last) {
  if (*last < 0 || !(cache.elim_states[static_cast<size_t>(*last)] == state)) {
    auto [place, added] =
        cache.elim_state_numbers.try_emplace(state, static_cast<int>(cache.elim_states.size()));
    if (added) cache.elim_states.push_back(state);
    *last = place->second;
  }
  return *last;
}

// The eliminated insn depends on the offsets of the eliminations still
// possible only; the others' offsets follow the frame size, which the
// spills of an iteration change.
bool elim_unchanged(const saved_reloads &e) {
  const saved_elim_state &before = cache.elim_states[static_cast<size_t>(e.elim_before)];
  for (int i = 0; i < NUM_ELIMINABLE_REGS; i++) {
    const elim_table &ep = reg_eliminate[i];
    const saved_elim &s = before.elim[i];
    if (ep.can_eliminate != s.can_eliminate) return false;
    if (ep.can_eliminate && (ep.offset != s.offset || ep.previous_offset != s.previous_offset ||
                             ep.ref_outside_mem != s.ref_outside_mem))
      return false;
  }
  return num_not_at_initial_offset == before.not_at_initial;
}

// The saved reloads of insn when they still hold, else null.
const saved_reloads *still_valid(rtx insn) {
  size_t uid = static_cast<size_t>(INSN_UID(insn));
  if (uid >= cache.by_uid.size() || cache.by_uid[uid] < 0) return nullptr;
  const saved_reloads &e = cache.entries[static_cast<size_t>(cache.by_uid[uid])];
  if (!e.valid || INSN_CODE(insn) != e.code || !elim_unchanged(e) || !slots_unchanged(insn, e.slot_begin, e.slot_end))
    return nullptr;
  for (size_t k = e.reg_begin; k < e.reg_end; k += 2)
    if (reg_renumber[cache.regs[k]] != cache.regs[k + 1]) return nullptr;
  return &e;
}

void forget_saved(rtx insn) {
  size_t uid = static_cast<size_t>(INSN_UID(insn));
  if (uid < cache.by_uid.size()) cache.by_uid[uid] = -1;
}

}  // namespace

void reset_reload_needs_cache() {
  reset_address_sums();
  // Only the counts after the first keep records, and keeping one grows
  // the table to its insn: most functions have a single count, for which
  // a table of every uid ever made would be all the cache takes.
  release_storage(cache.by_uid);
  cache.entries_in_use = 0;
  cache.chunk_in_use = 0;
  cache.next_slot = cache.slot_limit = nullptr;
  cache.regs.clear();
  cache.briefs.clear();
  cache.elim_states.clear();
  cache.elim_state_numbers.clear();
  cache.last_before = cache.last_after = -1;
  cache.keeping = false;
}

namespace {

// What a function of ordinary size takes of each table is kept for the
// next function, which would otherwise allocate it again; a table that a
// large function grew beyond that is given back.
constexpr size_t kept_table_size = size_t{1} << 14;

template <class Table>
void release_if_large(Table &table) {
  if (table.size() > kept_table_size) release_storage(table);
  else table.clear();
}

}  // namespace

void release_reload_needs_cache() {
  release_if_large(cache.by_uid);
  // The records are written over by the next function.
  if (cache.entries.size() > kept_table_size) release_storage(cache.entries);
  cache.entries_in_use = 0;
  release_if_large(cache.regs);
  release_if_large(cache.briefs);
  release_if_large(cache.elim_states);
  release_if_large(cache.elim_state_numbers);
  // The first chunk of slots is kept.
  if (cache.slot_chunks.size() > 1) cache.slot_chunks.resize(1);
  cache.chunk_in_use = 0;
  cache.next_slot = cache.slot_limit = nullptr;
  cache.last_before = cache.last_after = -1;
  cache.keeping = false;
}

namespace {

// The state of one count_reload_needs walk: the value register of the last
// call, and for the insn being counted its state before the analysis, its
// reloads (kept or found again) and the needs of its time slots. Each step
// of the count is a function of the record.
struct needs_count {
  reload_iteration *it;
  rtx after_call = nullptr;
  insn_needs_record insn_needs;

  rtx insn = nullptr;
  rtx old_body = nullptr;
  int old_code = 0;
  rtx old_notes = nullptr;
  rtx old_next = nullptr;
  int did_elimination = 0;
  rtx avoid_return_reg = nullptr;
  const saved_reloads *saved = nullptr;
  saved_reloads fresh;
  // The elimination states of the record being made.
  saved_elim_state fresh_before, fresh_after;
  bool recording = false;
  // The walk that recorded the insn found nothing elimination would change.
  bool untouched_by_elimination = false;
  const reload_brief *briefs = nullptr;
  int n_briefs = 0;
  int n_operands = 0;
  // The classes with a need: only their rows can be nonzero.
  unsigned touched = 0;

  explicit needs_count(reload_iteration *it_) : it(it_) {}

  void start_insn(rtx insn_);
  void eliminate();
  void note_call_value();
  void find_insn_reloads();
  void restore_insn();
  void keep_reloads();
  bool needs_registers() const {
    return n_briefs != 0 || (GET_CODE(insn) == CALL_INSN && it->caller_save_spill_class != NO_REGS);
  }
  void clear_needs();
  void count_reloads();
  void merge_time_slots();
  void add_caller_save_need();
  void add_return_reg_need();
  void record_max_needs();
};

// The reloads of the last iteration, or the start of a new record.
void needs_count::start_insn(rtx insn_) {
  insn = insn_;
  old_body = PATTERN(insn);
  old_code = INSN_CODE(insn);
  old_notes = REG_NOTES(insn);
  old_next = NEXT_INSN(insn);
  did_elimination = 0;
  avoid_return_reg = nullptr;

  saved = still_valid(insn);
  recording = false;
  untouched_by_elimination = false;
  if (!saved) {
    fresh = saved_reloads();
    fresh_after = saved_elim_state();
    forget_saved(insn);
    save_elim(&fresh_before);
    fresh.slot_begin = slots_in_use();
    fresh.reg_begin = cache.regs.size();
    slot_recorder recorder;
    recording = cache.keeping && recorder.expression(&PATTERN(insn));
    // Only the pattern is eliminated unless it changes.
    untouched_by_elimination = recording && !recorder.touches_elimination;
    recorder.in_pattern = false;
    recording = recording && recorder.expression(&REG_NOTES(insn));
    fresh.slot_end = slots_in_use();
    fresh.reg_end = cache.regs.size();
    if (!recording) {
      set_slots_in_use(fresh.slot_begin);
      cache.regs.resize(fresh.reg_begin);
    }
  }
}

// A reused record stands for the elimination too: its effect on the
// table is replayed and the eliminated copy, which only the analysis
// would read, is not made.
void needs_count::eliminate() {
  if (saved) {
    const saved_elim_state &after = cache.elim_states[static_cast<size_t>(saved->elim_after)];
    for (int i = 0; i < NUM_ELIMINABLE_REGS; i++) {
      elim_table &ep = reg_eliminate[i];
      const saved_elim &a = after.elim[i];
      ep.can_eliminate = a.can_eliminate;
      ep.offset = wrap_add(ep.offset, a.offset);
      ep.previous_offset = wrap_add(ep.previous_offset, a.previous_offset);
      ep.ref_outside_mem = a.ref_outside_mem;
    }
    num_not_at_initial_offset = after.not_at_initial;
    did_elimination = saved->did_elimination;
  } else {
    if (num_eliminable)
      did_elimination =
          untouched_by_elimination ? eliminate_regs_in_untouched_insn(insn) : eliminate_regs_in_insn(insn, 0);
    for (int i = 0; i < NUM_ELIMINABLE_REGS; i++) {
      const elim_table &ep = reg_eliminate[i];
      fresh_after.elim[i] = {ep.can_eliminate, wrap_sub(ep.offset, fresh_before.elim[i].offset),
                             wrap_sub(ep.previous_offset, fresh_before.elim[i].previous_offset), ep.ref_outside_mem};
    }
    fresh_after.not_at_initial = num_not_at_initial_offset;
  }
}

// The value register of a call is kept out of the reloads of the insn
// that reads it.
void needs_count::note_call_value() { avoid_return_reg = track_call_value(insn, &after_call); }

void needs_count::find_insn_reloads() {
  if (saved) {
    briefs = cache.briefs.data() + saved->brief_begin;
    n_briefs = saved->n_briefs;
    n_operands = saved->n_operands;
  } else {
    unsigned effects = reload_outside_effects;
    find_reloads(insn, 0, spill_indirect_levels, it->global, spill_reg_order);
    if (this_insn_is_asm || reload_outside_effects != effects) recording = false;
    fresh.brief_begin = cache.briefs.size();
    for (int i = 0; i < n_reloads; i++)
      cache.briefs.push_back({reload_reg_class[i], reload_when_needed[i], reload_opnum[i], reload_optional[i] != 0,
                              reload_reg_rtx[i] != nullptr, real_reload_p(i), larger_mode(i)});
    briefs = cache.briefs.data() + fresh.brief_begin;
    n_briefs = n_reloads;
    n_operands = reload_n_operands;
  }
}

void needs_count::restore_insn() {
  PUT_MODE(insn, did_elimination ? QImode
                 : n_briefs      ? HImode
                 : GET_MODE(insn) == DImode ? DImode
                                            : VOIDmode);

  if (did_elimination) {
    obstack_free(&reload_obstack, reload_firstobj);
    PATTERN(insn) = old_body;
    INSN_CODE(insn) = old_code;
    REG_NOTES(insn) = old_notes;
    it->something_needs_elimination = 1;
  }
}

// Keep the reloads of an insn whose analysis added no insn after it. An
// analysis that changed the expressions of the insn is not checked for
// here: the next iteration finds them differing from the record, which
// was taken before the analysis, and analyses the insn again (only the
// count's own restoring of the eliminated insn puts back what an analysis
// changed, and it does so after every analysis alike).
void needs_count::keep_reloads() {
  if (recording && PATTERN(insn) == old_body && REG_NOTES(insn) == old_notes && NEXT_INSN(insn) == old_next) {
    fresh.valid = true;
    fresh.code = INSN_CODE(insn);
    fresh.did_elimination = did_elimination;
    fresh.elim_before = share_elim_state(fresh_before, &cache.last_before);
    fresh.elim_after = share_elim_state(fresh_after, &cache.last_after);
    fresh.n_briefs = n_briefs;
    fresh.n_operands = n_operands;
    size_t uid = static_cast<size_t>(INSN_UID(insn));
    if (uid >= cache.by_uid.size()) cache.by_uid.resize(std::max(uid + 1, 2 * cache.by_uid.size()), -1);
    cache.by_uid[uid] = static_cast<int>(cache.entries_in_use);
    if (cache.entries_in_use == cache.entries.size()) cache.entries.push_back(fresh);
    else cache.entries[cache.entries_in_use] = fresh;
    cache.entries_in_use++;
  } else if (!saved) {
    // The slots and pseudos recorded for the insn are the last ones taken
    // and no record refers to them.
    set_slots_in_use(fresh.slot_begin);
    cache.regs.resize(fresh.reg_begin);
  }
}

// Only the records of the insn's own operands are read below.
void needs_count::clear_needs() {
  std::memset(&insn_needs, 0, offsetof(insn_needs_record, in_addr));
  for (int k = 0; k < n_operands; k++) {
    std::memset(&insn_needs.in_addr[k], 0, sizeof(needs));
    std::memset(&insn_needs.out_addr[k], 0, sizeof(needs));
  }
}

// Each reload that needs a register adds to the needs of its time slot.
void needs_count::count_reloads() {
  touched = 0;
  for (int i = 0; i < n_briefs; i++) {
    const reload_brief &ri = briefs[i];
    reg_class class_ = ri.class_;
    if (ri.has_reg || ri.optional || !ri.real) continue;
    touched |= class_and_supers(class_);
    note_block_need(it, class_);
    machine_mode mode = ri.mode;
    int size = class_max_nregs(class_, mode);

    int nongroup_need = 0;
    if (size == 1)
      for (int j = 0; j < n_briefs; j++) {
        const reload_brief &rj = briefs[j];
        if (!reg_class_subset_p(rj.class_, FLOAT_REGS) && class_max_nregs(rj.class_, rj.mode) > 1 &&
            !rj.optional && rj.real && reload_kinds_conflict(ri.when, ri.opnum, rj.when, rj.opnum) &&
            reg_classes_intersect_p(class_, rj.class_)) {
          nongroup_need = 1;
          break;
        }
      }

    needs *this_needs;
    switch (ri.when) {
      case RELOAD_OTHER: this_needs = &insn_needs.other; break;
      case RELOAD_FOR_INPUT: this_needs = &insn_needs.input; break;
      case RELOAD_FOR_OUTPUT: this_needs = &insn_needs.output; break;
      case RELOAD_FOR_INSN: this_needs = &insn_needs.insn; break;
      case RELOAD_FOR_OTHER_ADDRESS: this_needs = &insn_needs.other_addr; break;
      case RELOAD_FOR_INPUT_ADDRESS: this_needs = &insn_needs.in_addr[ri.opnum]; break;
      case RELOAD_FOR_OUTPUT_ADDRESS: this_needs = &insn_needs.out_addr[ri.opnum]; break;
      case RELOAD_FOR_OPERAND_ADDRESS: this_needs = &insn_needs.op_addr; break;
      case RELOAD_FOR_OPADDR_ADDR: this_needs = &insn_needs.op_addr_reload; break;
      default: reload_internal_error(insn);
    }

    if (size > 1) {
      add_to_class_and_supers(this_needs->groups, class_);
      machine_mode other_mode, allocate_mode;
      if (it->group_size[class_] < size) {
        other_mode = it->group_mode[class_];
        allocate_mode = mode;
        it->group_size[class_] = size;
        it->group_mode[class_] = mode;
      } else {
        other_mode = mode;
        allocate_mode = it->group_mode[class_];
      }
      if (other_mode != VOIDmode && other_mode != allocate_mode &&
          !modes_equiv_for_class_p(allocate_mode, other_mode, class_))
        fatal_insn("Two dissimilar machine modes both need groups of consecutive regs of the same class", insn);
    } else if (size == 1) {
      add_to_class_and_supers(this_needs->regs[nongroup_need], class_);
    } else {
      reload_internal_error(insn);
    }
  }
}

// Merge the time slots: the other record ends with the insn's total.
void needs_count::merge_time_slots() {
  for (unsigned classes = touched; classes; classes &= classes - 1) {
    int c = std::countr_zero(classes);
    for (int j = 0; j <= 1; j++) {
      int in_max = 0, out_max = 0;
      for (int k = 0; k < n_operands; k++) {
        in_max = std::max(in_max, insn_needs.in_addr[k].regs[j][c]);
        out_max = std::max(out_max, insn_needs.out_addr[k].regs[j][c]);
      }
      in_max = std::max(std::max(insn_needs.op_addr.regs[j][c], insn_needs.op_addr_reload.regs[j][c]), in_max);
      out_max = std::max(out_max, insn_needs.insn.regs[j][c]);
      insn_needs.input.regs[j][c] =
          std::max(insn_needs.input.regs[j][c] + insn_needs.op_addr.regs[j][c] + insn_needs.insn.regs[j][c],
                   in_max + insn_needs.input.regs[j][c]);
      insn_needs.output.regs[j][c] += out_max;
      insn_needs.other.regs[j][c] += std::max(std::max(insn_needs.input.regs[j][c], insn_needs.output.regs[j][c]),
                                              insn_needs.other_addr.regs[j][c]);
    }
    int in_max = 0, out_max = 0;
    for (int k = 0; k < n_operands; k++) {
      in_max = std::max(in_max, insn_needs.in_addr[k].groups[c]);
      out_max = std::max(out_max, insn_needs.out_addr[k].groups[c]);
    }
    in_max = std::max(std::max(insn_needs.op_addr.groups[c], insn_needs.op_addr_reload.groups[c]), in_max);
    out_max = std::max(out_max, insn_needs.insn.groups[c]);
    insn_needs.input.groups[c] =
        std::max(insn_needs.input.groups[c] + insn_needs.op_addr.groups[c] + insn_needs.insn.groups[c],
                 in_max + insn_needs.input.groups[c]);
    insn_needs.output.groups[c] += out_max;
    insn_needs.other.groups[c] +=
        std::max(std::max(insn_needs.input.groups[c], insn_needs.output.groups[c]), insn_needs.other_addr.groups[c]);
  }
}

// A call whose saves and restores need a register.
void needs_count::add_caller_save_need() {
  if (GET_CODE(insn) == CALL_INSN && it->caller_save_spill_class != NO_REGS) {
    int nongroup_need = 0;
    for (int j = 0; j < n_briefs; j++)
      if (!reg_class_subset_p(briefs[j].class_, FLOAT_REGS) && class_max_nregs(briefs[j].class_, briefs[j].mode) > 1 &&
          reg_classes_intersect_p(it->caller_save_spill_class, briefs[j].class_)) {
        nongroup_need = 1;
        break;
      }
    int *row = it->caller_save_group_size > 1 ? insn_needs.other.groups : insn_needs.other.regs[nongroup_need];
    if (row[it->caller_save_spill_class] == 0) add_to_class_and_supers(row, it->caller_save_spill_class);
    touched |= class_and_supers(it->caller_save_spill_class);
    note_block_need(it, it->caller_save_spill_class);
  }
}

// An insn that reads a call's value register held in a spill register
// needs one more register where it might take that one.
void needs_count::add_return_reg_need() {
  if (avoid_return_reg && GET_CODE(avoid_return_reg) == REG) {
    int regno = REGNO(avoid_return_reg);
    int nregs = regno < FIRST_PSEUDO_REGISTER ? hard_regno_nregs(regno, GET_MODE(avoid_return_reg)) : 0;
    int basic_needs[N_REG_CLASSES], basic_groups[N_REG_CLASSES];
    std::memcpy(basic_needs, insn_needs.other.regs[0], sizeof basic_needs);
    std::memcpy(basic_groups, insn_needs.other.groups, sizeof basic_groups);
    for (int c = 0; c < N_REG_CLASSES; c++) {
      if (basic_needs[c] >= 0)
        for (const reg_class *p = reg_class_superclasses[c]; *p != LIM_REG_CLASSES; p++)
          basic_needs[*p] -= basic_needs[c];
      if (basic_groups[c] >= 0)
        for (const reg_class *p = reg_class_superclasses[c]; *p != LIM_REG_CLASSES; p++)
          basic_groups[*p] -= basic_groups[c];
    }
    for (int r = regno; r < regno + nregs; r++)
      if (spill_reg_order[r] >= 0)
        for (int c = 0; c < N_REG_CLASSES; c++)
          if (in_class(c, r)) {
            if (basic_needs[c] > 0) add_to_class_and_supers(insn_needs.other.regs[0], c);
            if (basic_groups[c] > 0) add_to_class_and_supers(insn_needs.other.groups, c);
          }
  }
}

// The insn's total raises the largest needs of the function.
void needs_count::record_max_needs() {
  for (unsigned classes = touched; classes; classes &= classes - 1) {
    int c = std::countr_zero(classes);
    if (it->max_needs[c] < insn_needs.other.regs[0][c]) {
      it->max_needs[c] = insn_needs.other.regs[0][c];
      it->max_needs_insn[c] = insn;
    }
    if (it->max_groups[c] < insn_needs.other.groups[c]) {
      it->max_groups[c] = insn_needs.other.groups[c];
      it->max_groups_insn[c] = insn;
    }
    if (it->max_nongroups[c] < insn_needs.other.regs[1][c]) {
      it->max_nongroups[c] = insn_needs.other.regs[1][c];
      it->max_nongroups_insn[c] = insn;
    }
  }
}

}  // namespace

namespace {

// Labels and jumps move or check the elimination offsets; any other insn
// only through the labels its REG_LABEL notes name.
bool label_offsets_matter(rtx insn) {
  if (GET_CODE(insn) == CODE_LABEL || GET_CODE(insn) == JUMP_INSN) return true;
  if (!INSN_P(insn)) return false;
  for (rtx note = REG_NOTES(insn); note; note = XEXP(note, 1))
    if (REG_NOTE_KIND(note) == REG_LABEL) return true;
  return false;
}

}  // namespace

void count_reload_needs(rtx first, reload_iteration *it) {
  needs_count count(it);
  for (rtx insn = first; insn; insn = NEXT_INSN(insn)) {
    if (it->global && it->this_block + 1 < n_basic_blocks && insn == basic_block_head[it->this_block + 1])
      ++it->this_block;

    if (label_offsets_matter(insn)) set_label_offsets(insn, insn, 0);

    if (!INSN_P(insn)) continue;

    count.start_insn(insn);
    count.eliminate();
    count.note_call_value();
    count.find_insn_reloads();
    count.restore_insn();
    count.keep_reloads();
    if (!count.needs_registers()) continue;
    it->something_needs_reloads = 1;
    count.clear_needs();
    count.count_reloads();
    count.merge_time_slots();
    count.add_caller_save_need();
    count.add_return_reg_need();
    count.record_max_needs();
  }
  cache.keeping = true;
}

namespace {

// The registers chosen last time are tried first again.
void retry_last_spills() {
  if (n_spills) {
    int j = FIRST_PSEUDO_REGISTER - 1;
    for (int i = FIRST_PSEUDO_REGISTER - 1; i >= 0; i--)
      if (potential_reload_regs[i] != -1) potential_reload_regs[j--] = potential_reload_regs[i];
    for (int i = 0; i < n_spills; i++) {
      potential_reload_regs[i] = spill_regs[i];
      spill_reg_order[spill_regs[i]] = -1;
      forbidden_regs &= ~(1u << spill_regs[i]);
    }
    n_spills = 0;
  }
  counted_for_groups = 0;
  counted_for_nongroups = 0;
}

// The need tables of the iteration that choose_spill_regs meets, by class.
// Each step of the choice is a function of the record.
struct spill_choice {
  reload_iteration *it;
  int *max_needs = it->max_needs;
  int *max_groups = it->max_groups;
  int *max_nongroups = it->max_nongroups;
  int *group_size = it->group_size;
  machine_mode *group_mode = it->group_mode;
  // The spilling step stopped for another iteration.
  bool retry = false;

  bool retry_with_address_sums(int c);
  int new_pair_start(int c, bool spillable_only);
  int single_candidate(int c, rtx need_insn, bool spillable_only);
  bool spill_for_groups(int c);
  bool spill_for_pair(int c);
  bool spill_for_group(int c);
  bool spill_for_singles(int c);
};

// Spilling a fixed or forbidden register cannot be done.
bool unspillable(int i) {
  int regno = potential_reload_regs[i];
  return regno >= 0 && (fixed_regs[regno] || in_set(forbidden_regs, regno));
}

// A register that may be spilled and is not one never to be.
bool spillable(int regno) {
  return !fixed_regs[regno] && !in_set(forbidden_regs, regno) && !in_set(bad_spill_regs, regno);
}

// The needs of class c cannot be met: the insns that have the largest
// needs of the class sum the base and index terms of their addresses into
// one register (where both live in memory), and the needs are counted
// again. Only when every such insn does that already do they take the
// second step (their memory operands offsettable as they will be once
// their addresses are reloaded). False when every such insn took both
// steps or is an asm.
bool spill_choice::retry_with_address_sums(int c) {
  for (int step = 1; step <= 2; step++) {
    bool marked = false;
    for (rtx insn : {it->max_needs_insn[c], it->max_groups_insn[c], it->max_nongroups_insn[c]})
      if (insn && asm_noperands(PATTERN(insn)) < 0 && sum_address_terms_of(insn, step)) {
        forget_saved(insn);
        marked = true;
      }
    if (marked) {
      retry = true;
      it->something_changed = 1;
      return true;
    }
  }
  return false;
}

// Searches (b) and (c) for a new pair of class c: the index of its first
// register in potential_reload_regs, or FIRST_PSEUDO_REGISTER. With
// spillable_only, the last resort once nothing else helps, neither
// register may be fixed, forbidden or one never to be spilled.
int spill_choice::new_pair_start(int c, bool spillable_only) {
  for (int pass = 0; pass < 2; pass++)
    for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
      int j = potential_reload_regs[i];
      int k = 0;
      for (; k < FIRST_PSEUDO_REGISTER; k++)
        if (potential_reload_regs[k] == j + 1) break;
      if (j >= 0 && j + 1 < FIRST_PSEUDO_REGISTER && k < FIRST_PSEUDO_REGISTER && spill_reg_order[j] < 0 &&
          spill_reg_order[j + 1] < 0 && in_class(c, j) && in_class(c, j + 1) &&
          hard_regno_holds_mode_p(j, group_mode[c]) && !in_set(counted_for_nongroups, j + 1) &&
          !in_set(bad_spill_regs, j + 1) && (pass == 1 || !regs_explicitly_used[j + 1]) &&
          (!spillable_only || (spillable(j) && spillable(j + 1))))
        return i;
    }
  return FIRST_PSEUDO_REGISTER;
}

// One more pair of class c; false when a spill failure was reported.
bool spill_choice::spill_for_pair(int c) {
  int i;
  // (a) Complete a pair with an existing spill register.
  for (i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    int j = potential_reload_regs[i];
    if (j < 0 || in_set(bad_spill_regs, j)) continue;
    int other = -1;
    if (j > 0 && spill_reg_order[j - 1] >= 0 && in_class(c, j) && in_class(c, j - 1) &&
        hard_regno_holds_mode_p(j - 1, group_mode[c]) && !in_set(counted_for_nongroups, j - 1) &&
        !in_set(counted_for_groups, j - 1))
      other = j - 1;
    else if (j < FIRST_PSEUDO_REGISTER - 1 && spill_reg_order[j + 1] >= 0 && in_class(c, j) &&
             in_class(c, j + 1) && hard_regno_holds_mode_p(j, group_mode[c]) &&
             !in_set(counted_for_nongroups, j + 1) && !in_set(counted_for_groups, j + 1))
      other = j + 1;
    if (other >= 0) {
      count_off_group(max_groups, group_size, c);
      add_to_set(&counted_for_groups, j);
      add_to_set(&counted_for_groups, other);
      break;
    }
  }
  if (i == FIRST_PSEUDO_REGISTER) i = new_pair_start(c, false);
  if (i >= FIRST_PSEUDO_REGISTER || unspillable(i)) {
    if (retry_with_address_sums(c)) return true;
    i = new_pair_start(c, true);
    if (i >= FIRST_PSEUDO_REGISTER) {
      spill_failure(it->max_groups_insn[c]);
      return false;
    }
  }
  // After (b) or (c) a later turn completes the pair through (a).
  it->something_changed |=
      new_spill_reg(i, static_cast<reg_class>(c), max_needs, nullptr, it->global, it->dumpfile);
  return true;
}

// One more group of more than two registers of class c; false when a
// spill failure was reported.
bool spill_choice::spill_for_group(int c) {
  int i;
  for (i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    int j = potential_reload_regs[i];
    if (j < 0 || j + group_size[c] > FIRST_PSEUDO_REGISTER || !hard_regno_holds_mode_p(j, group_mode[c])) continue;
    int k = 0;
    for (; k < group_size[c]; k++)
      if (!(spill_reg_order[j + k] < 0 && !in_set(bad_spill_regs, j + k) && in_class(c, j + k))) break;
    if (k == group_size[c]) {
      for (k = 0; k < group_size[c]; k++) {
        add_to_set(&counted_for_groups, j + k);
        int idx = 0;
        for (; idx < FIRST_PSEUDO_REGISTER; idx++)
          if (potential_reload_regs[idx] == j + k) break;
        if (idx < FIRST_PSEUDO_REGISTER && unspillable(idx) && retry_with_address_sums(c)) return true;
        it->something_changed |= new_spill_reg(idx, static_cast<reg_class>(c), max_needs, nullptr, it->global,
                                               it->dumpfile);
      }
      count_off_group(max_groups, group_size, c);
      break;
    }
  }
  if (i >= FIRST_PSEUDO_REGISTER) {
    if (retry_with_address_sums(c)) return true;
    spill_failure(it->max_groups_insn[c]);
    return false;
  }
  return true;
}

// The groups class c needs; false when a spill failure was reported.
bool spill_choice::spill_for_groups(int c) {
  while (max_groups[c] > 0 && !retry) {
    count_possible_groups(group_size, group_mode, max_groups, c);
    if (max_groups[c] <= 0) break;

    if (group_size[c] == 2) {
      if (!spill_for_pair(c)) return false;
    } else {
      if (!spill_for_group(c)) return false;
    }
  }
  return true;
}

// The next single register of class c: the index in potential_reload_regs
// of the first one in the class that, while a non-group register is
// needed, leaves a group possible, else (unless need_insn is an asm) of the
// first in the class; FIRST_PSEUDO_REGISTER when there is none. With
// spillable_only, the last resort, fixed and forbidden registers and
// those never to be spilled are passed over.
int spill_choice::single_candidate(int c, rtx need_insn, bool spillable_only) {
  auto fits = [&](int r) { return r >= 0 && in_class(c, r) && (!spillable_only || spillable(r)); };
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
    if (fits(potential_reload_regs[i]) &&
        (max_nongroups[c] == 0 || possible_group_p(potential_reload_regs[i], max_groups)))
      return i;
  if (asm_noperands(PATTERN(need_insn)) < 0)
    for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
      if (fits(potential_reload_regs[i])) return i;
  return FIRST_PSEUDO_REGISTER;
}

// The single registers class c needs, and those that must not be part of
// a group; false when a spill failure was reported.
bool spill_choice::spill_for_singles(int c) {
  while ((max_needs[c] > 0 || max_nongroups[c] > 0) && !retry) {
    if (max_needs[c] <= 0 && max_nongroups[c] > 0)
      for (int i = 0; i < n_spills; i++)
        if (in_class(c, spill_regs[i]) && !in_set(counted_for_groups, spill_regs[i]) &&
            !in_set(counted_for_nongroups, spill_regs[i]) && max_nongroups[c] > 0) {
          add_to_set(&counted_for_nongroups, spill_regs[i]);
          sub_from_class_and_supers(max_nongroups, c);
        }
    if (max_needs[c] <= 0 && max_nongroups[c] <= 0) break;

    rtx need_insn = max_needs[c] > 0 ? it->max_needs_insn[c] : it->max_nongroups_insn[c];
    int i = single_candidate(c, need_insn, false);
    if (i >= FIRST_PSEUDO_REGISTER || unspillable(i)) {
      if (retry_with_address_sums(c)) return true;
      i = single_candidate(c, need_insn, true);
      if (i >= FIRST_PSEUDO_REGISTER) {
        spill_failure(need_insn);
        return false;
      }
    }
    it->something_changed |=
        new_spill_reg(i, static_cast<reg_class>(c), max_needs, max_nongroups, it->global, it->dumpfile);
  }
  return true;
}

}  // namespace

int choose_spill_regs(reload_iteration *it) {
  spill_choice choice{it};
  retry_last_spills();
  for (int c = 0; c < N_REG_CLASSES && !choice.retry; c++) {
    if (!choice.spill_for_groups(c)) return 0;
    if (!choice.spill_for_singles(c)) return 0;
  }
  return 1;
}

void count_possible_groups(int *group_size, machine_mode *group_mode, int *max_groups, int class_) {
  if (group_size[class_] == 0) return;
  HARD_REG_SET collected = 0;
  for (int i = 0; i < n_spills; i++)
    if (in_class(class_, spill_regs[i]) && !in_set(counted_for_groups, spill_regs[i]) &&
        !in_set(counted_for_nongroups, spill_regs[i]))
      add_to_set(&collected, spill_regs[i]);
  for (int i = 0; i < FIRST_PSEUDO_REGISTER && max_groups[class_] > 0; i++)
    if (in_set(collected, i) && i + group_size[class_] <= FIRST_PSEUDO_REGISTER &&
        hard_regno_holds_mode_p(i, group_mode[class_])) {
      int j = 1;
      for (; j < group_size[class_]; j++)
        if (!in_set(collected, i + j)) break;
      if (j == group_size[class_]) {
        count_off_group(max_groups, group_size, class_);
        for (j = 0; j < group_size[class_]; j++) add_to_set(&counted_for_groups, i + j);
      }
      i += j - 1;
    }
}

int possible_group_p(int regno, int *max_groups) {
  int class_ = NO_REGS;
  for (int i = 0; i < N_REG_CLASSES; i++)
    if (max_groups[i] > 0) {
      class_ = i;
      break;
    }
  if (class_ == NO_REGS) return 1;
  for (int i = 0; i < FIRST_PSEUDO_REGISTER - 1; i++) {
    if (i == regno || i + 1 == regno) continue;
    if (!(in_class(class_, i) && in_class(class_, i + 1))) continue;
    if (spill_reg_order[i] < 0 && spill_reg_order[i + 1] < 0 && !in_set(bad_spill_regs, i) &&
        !in_set(bad_spill_regs, i + 1))
      return 1;
    if (spill_reg_order[i] < 0 && !in_set(bad_spill_regs, i) && spill_reg_order[i + 1] >= 0 &&
        !in_set(counted_for_groups, i + 1) && !in_set(counted_for_nongroups, i + 1))
      return 1;
    if (spill_reg_order[i + 1] < 0 && !in_set(bad_spill_regs, i + 1) && spill_reg_order[i] >= 0 &&
        !in_set(counted_for_groups, i) && !in_set(counted_for_nongroups, i))
      return 1;
  }
  return 0;
}

int modes_equiv_for_class_p(machine_mode allocate_mode, machine_mode other_mode, reg_class class_) {
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (in_class(class_, r) && hard_regno_holds_mode_p(r, allocate_mode) && !hard_regno_holds_mode_p(r, other_mode))
      return 0;
  return 1;
}

int new_spill_reg(int i, reg_class class_, int *max_needs, int *max_nongroups, int global, FILE *dumpfile) {
  if (i >= FIRST_PSEUDO_REGISTER || i < 0) reload_internal_error(nullptr);
  int regno = potential_reload_regs[i];
  if (regno < 0) reload_internal_error(nullptr);
  if (fixed_regs[regno] || in_set(forbidden_regs, regno))
    fatal(
        "fixed or forbidden register was spilled.\nThis may be due to a compiler bug or to impossible asm\n"
        "statements or clauses.");
  potential_reload_regs[i] = -1;
  spill_regs[n_spills] = static_cast<short>(regno);
  spill_reg_order[regno] = static_cast<short>(n_spills);
  if (dumpfile) std::fprintf(dumpfile, "Spilling reg %d.\n", regno);

  sub_from_class_and_supers(max_needs, class_);
  if (max_nongroups && max_nongroups[class_] > 0) {
    add_to_set(&counted_for_nongroups, regno);
    sub_from_class_and_supers(max_nongroups, class_);
  }

  int val = spill_hard_reg(regno, global, dumpfile, 0);
  // The initial elimination offsets count the registers ever live.
  if (num_eliminable && !regs_ever_live[regno]) val = 1;
  regs_ever_live[regno] = 1;
  n_spills++;
  return val;
}

namespace {

// Whether a pseudo or scratch that lives in one block may keep a spilled
// register because no reload of that block needs the register's class.
bool block_keeps_register(int block, int regno) {
  if (!basic_block_needs[0] || block < 0) return false;
  reg_class c = regclass_map[regno];
  if (basic_block_needs[c][block]) return false;
  for (const reg_class *p = reg_class_superclasses[c]; *p != LIM_REG_CLASSES; p++)
    if (basic_block_needs[*p][block] > 0) return false;
  return true;
}

}  // namespace

int spill_hard_reg(int regno, int global, FILE *dumpfile, int cant_eliminate) {
  int something_changed = 0;
  add_to_set(&forbidden_regs, regno);
  if (cant_eliminate) regs_ever_live[regno] = 1;

  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    int h = reg_renumber[i];
    if (h < 0 || h > regno || h + hard_regno_nregs(h, GET_MODE(regno_reg_rtx[i])) <= regno) continue;
    if (!cant_eliminate && block_keeps_register(reg_basic_block ? reg_basic_block[i] : -1, regno)) continue;
    reg_renumber[i] = -1;
    something_changed = 1;
    if (global) retry_global_alloc(i, forbidden_regs);
    alter_reg(i, regno);
    if (dumpfile) {
      if (reg_renumber[i] == -1)
        std::fprintf(dumpfile, " Register %d now on stack.\n\n", i);
      else
        std::fprintf(dumpfile, " Register %d now in %d.\n\n", i, reg_renumber[i]);
    }
  }
  for (int i = 0; i < scratch_list_length; i++) {
    if (!scratch_list[i] || REGNO(scratch_list[i]) != regno) continue;
    if (!cant_eliminate && block_keeps_register(scratch_block[i], regno)) continue;
    PUT_CODE(scratch_list[i], SCRATCH);
    scratch_list[i] = nullptr;
    something_changed = 1;
  }
  return something_changed;
}

namespace {

struct hard_reg_n_uses {
  int regno;
  int uses;
};

int hard_reg_use_compare(const void *p1p, const void *p2p) {
  const auto *p1 = static_cast<const hard_reg_n_uses *>(p1p);
  const auto *p2 = static_cast<const hard_reg_n_uses *>(p2p);
  int tem = p1->uses - p2->uses;
  if (tem != 0) return tem;
  return p1->regno - p2->regno;
}

}  // namespace

// Orders the hard registers for spilling into potential_reload_regs: first
// the unused ones in allocation order, then the others by how often the
// pseudos allocated to them are referenced (reg_n_refs), explicitly used
// and fixed registers last. Fixed registers, the frame pointer and the
// registers eliminated from are also put in bad_spill_regs.
void order_regs_for_reload() {
  hard_reg_n_uses uses[FIRST_PSEUDO_REGISTER];
  int large = 0;
  bad_spill_regs = 0;
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    potential_reload_regs[i] = -1;
    uses[i].regno = i;
    uses[i].uses = 0;
  }
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    int regno = reg_renumber[i];
    if (regno >= 0) {
      int lim = regno + hard_regno_nregs(regno, GET_MODE(regno_reg_rtx[i]));
      while (regno < lim && regno < FIRST_PSEUDO_REGISTER) uses[regno++].uses += reg_n_refs[i];
    }
    large += reg_n_refs[i];
  }
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    if (fixed_regs[i]) {
      uses[i].uses += 2 * large + 2;
      add_to_set(&bad_spill_regs, i);
    } else if (regs_explicitly_used[i]) {
      uses[i].uses += large + 1;
    }
  }
  uses[FRAME_POINTER_REGNUM].uses += 2 * large + 2;
  add_to_set(&bad_spill_regs, FRAME_POINTER_REGNUM);
  for (const elim_table &ep : reg_eliminate) {
    uses[ep.from].uses += 2 * large + 2;
    add_to_set(&bad_spill_regs, ep.from);
  }

  int o = 0;
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    int regno = reg_alloc_order[i];
    if (regno >= 0 && regno < FIRST_PSEUDO_REGISTER && uses[regno].uses == 0)
      potential_reload_regs[o++] = static_cast<short>(regno);
  }
  // The comparison orders by count and then by register number, a total
  // order: any sort gives the one order it defines.
  std::sort(uses, uses + FIRST_PSEUDO_REGISTER,
            [](const hard_reg_n_uses &a, const hard_reg_n_uses &b) { return hard_reg_use_compare(&a, &b) < 0; });
  for (int i = 0; i < FIRST_PSEUDO_REGISTER && o < FIRST_PSEUDO_REGISTER; i++)
    if (uses[i].uses != 0) potential_reload_regs[o++] = static_cast<short>(uses[i].regno);
}

void spill_failure(rtx insn) {
  if (asm_noperands(PATTERN(insn)) >= 0)
    error_for_asm(insn, "`asm' needs too many reloads");
  else
    fatal_insn("Unable to find a register to spill.", insn);
}

int compare_spill_regs(const void *r1p, const void *r2p) {
  return *static_cast<const short *>(r1p) - *static_cast<const short *>(r2p);
}

}  // namespace compiler
