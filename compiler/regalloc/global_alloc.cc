// Global allocation: hard registers for the pseudos that local allocation
// left without one, over the whole function.  A conflict graph between
// these pseudos (allocnos) and the hard registers, preferences from copies
// and operations, and an order by priority decide who gets which register;
// a pseudo may take a register back from local pseudos that use it poorly.
// Reload runs inside, while the tables exist, so that it can ask again for
// a register for a pseudo that had to give up its own.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/rtl.h"
#include "compiler/core/utils.h"
#include "compiler/target/i386.h"
#include "compiler/optimize/loop/loop.h"
#include "compiler/regalloc/alloc.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/regalloc.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

namespace {

std::vector<int> reg_allocno;
std::vector<int> reg_may_share;

int max_allocno;
std::vector<int> allocno_reg;
std::vector<int> allocno_size;
std::vector<int> allocno_calls_crossed;
// Whether the allocno is live where a call may land other than by
// returning (an exception handler, a nonlocal-goto label).
std::vector<char> allocno_live_at_landing;
std::vector<int> allocno_n_refs;
std::vector<int> allocno_live_length;
std::vector<HARD_REG_SET> hard_reg_conflicts;
std::vector<HARD_REG_SET> hard_reg_preferences;
std::vector<HARD_REG_SET> hard_reg_copy_preferences;
std::vector<HARD_REG_SET> hard_reg_full_preferences;
std::vector<HARD_REG_SET> regs_someone_prefers;
std::vector<int> allocno_order;

// Row i, bit j: allocno i conflicts with allocno j (recorded in the row of
// the allocno that becomes live only).  A row keeps only its words that
// have a bit set, by increasing word number: an allocno conflicts with few
// others, and a full matrix grows with the square of the allocnos.
struct conflict_word {
  int index;      // the word's number: its bits are allocnos 32 * index on
  unsigned bits;
};
using conflict_row = std::vector<conflict_word>;

int allocno_row_words;
std::vector<conflict_row> conflicts;
// The words of allocnos_live that have a bit set, gathered for a row to take
// them, and the scratch row of a merge.
conflict_row live_words;
conflict_row merged_row;

std::vector<unsigned> allocnos_live;
HARD_REG_SET hard_regs_live;
std::vector<rtx> regs_set;

HARD_REG_SET eliminable_regset;
HARD_REG_SET no_global_alloc_regs;
HARD_REG_SET regs_used_so_far;
int local_reg_n_refs[FIRST_PSEUDO_REGISTER];
int local_reg_live_length[FIRST_PSEUDO_REGISTER];

machine_mode pseudo_mode(int regno) { return GET_MODE(regno_reg_rtx[regno]); }

bool conflictp(int i, int j) {
  const conflict_row &row = conflicts[static_cast<size_t>(i)];
  auto w = std::lower_bound(row.begin(), row.end(), j / 32,
                            [](const conflict_word &x, int index) { return x.index < index; });
  return w != row.end() && w->index == j / 32 && ((w->bits >> (j % 32)) & 1u);
}
bool conflict_either(int i, int j) { return conflictp(i, j) || conflictp(j, i); }

// Calls f (b) for every b in row a of the conflicts, in ascending order.
template <class F>
void for_each_in_row(int a, F f) {
  for (const conflict_word &w : conflicts[static_cast<size_t>(a)])
    for (unsigned bits = w.bits; bits; bits &= bits - 1) f(w.index * 32 + std::countr_zero(bits));
}

// Row a gains the bits of words (by increasing word number).
void merge_into_row(int a, const conflict_row &words) {
  conflict_row &row = conflicts[static_cast<size_t>(a)];
  size_t i = 0;
  bool all_present = true;
  for (const conflict_word &w : words) {
    while (i < row.size() && row[i].index < w.index) i++;
    if (i == row.size() || row[i].index != w.index) {
      all_present = false;
      break;
    }
  }
  if (all_present) {
    i = 0;
    for (const conflict_word &w : words) {
      while (row[i].index < w.index) i++;
      row[i].bits |= w.bits;
    }
    return;
  }
  merged_row.clear();
  size_t j = 0;
  i = 0;
  while (i < row.size() || j < words.size()) {
    if (j == words.size() || (i < row.size() && row[i].index < words[j].index)) {
      merged_row.push_back(row[i++]);
    } else if (i == row.size() || words[j].index < row[i].index) {
      merged_row.push_back(words[j++]);
    } else {
      merged_row.push_back({row[i].index, row[i].bits | words[j].bits});
      i++;
      j++;
    }
  }
  row.assign(merged_row.begin(), merged_row.end());
}

// The nonzero words of allocnos_live into live_words.
void gather_live_words() {
  live_words.clear();
  for (int w = 0; w < allocno_row_words; w++)
    if (allocnos_live[static_cast<size_t>(w)]) live_words.push_back({w, allocnos_live[static_cast<size_t>(w)]});
}

// Once the conflicts are recorded: row a gets every b whose row holds a, so
// that row a lists exactly the b with conflict_either (a, b) and the
// conflicts of one allocation number are walked by its row.
void mirror_conflicts() {
  size_t na = static_cast<size_t>(max_allocno);
  // The words each row gains, counted and then filled in increasing order
  // of a (so of a's word).
  std::vector<int> last_word(na, -1);
  std::vector<size_t> count(na, 0);
  for (int a = 0; a < max_allocno; a++)
    for_each_in_row(a, [&](int b) {
      if (last_word[static_cast<size_t>(b)] != a / 32) {
        last_word[static_cast<size_t>(b)] = a / 32;
        count[static_cast<size_t>(b)]++;
      }
    });
  std::vector<conflict_row> gained(na);
  for (size_t b = 0; b < na; b++) gained[b].reserve(count[b]);
  for (int a = 0; a < max_allocno; a++)
    for_each_in_row(a, [&](int b) {
      conflict_row &g = gained[static_cast<size_t>(b)];
      if (!g.empty() && g.back().index == a / 32)
        g.back().bits |= 1u << (a % 32);
      else
        g.push_back({a / 32, 1u << (a % 32)});
    });
  for (int b = 0; b < max_allocno; b++) {
    merge_into_row(b, gained[static_cast<size_t>(b)]);
    conflict_row().swap(gained[static_cast<size_t>(b)]);
  }
}

void set_live(int a) { allocnos_live[static_cast<size_t>(a / 32)] |= 1u << (a % 32); }
void clear_live(int a) { allocnos_live[static_cast<size_t>(a / 32)] &= ~(1u << (a % 32)); }

void record_one_conflict(int regno) {
  if (regno < FIRST_PSEUDO_REGISTER) {
    for (int w = 0; w < allocno_row_words; w++)
      for (unsigned bits = allocnos_live[static_cast<size_t>(w)]; bits; bits &= bits - 1)
        hard_reg_conflicts[w * 32 + std::countr_zero(bits)] |= hard_reg_bit(regno);
    return;
  }
  int a = reg_allocno[regno];
  hard_reg_conflicts[a] |= hard_regs_live;
  gather_live_words();
  merge_into_row(a, live_words);
}

// The allocnos live together at a block's start (ALLOCNOS, also the set
// allocnos_live) conflict with each other and the hard registers live. A
// pair is needed in one of its two rows only (the rows are mirrored
// afterwards), and every pair of the previous block's start set is in a row
// already: only the allocnos not in that set (CLIQUE, which becomes this
// set) take the whole set into their rows. Blocks in a row share most of
// their live allocnos, which would otherwise be merged again each time.
void record_conflicts(const std::vector<int> &allocnos, std::vector<unsigned> &clique) {
  gather_live_words();
  for (int a : allocnos) {
    hard_reg_conflicts[a] |= hard_regs_live;
    if (!((clique[static_cast<size_t>(a / 32)] >> (a % 32)) & 1u)) merge_into_row(a, live_words);
  }
  clique = allocnos_live;
}

// The register a REG stands for here: a pseudo's hard register when it has
// one.
int effective_regno(rtx reg) {
  int regno = REGNO(reg);
  if (regno >= FIRST_PSEUDO_REGISTER && reg_renumber[regno] >= 0) regno = reg_renumber[regno];
  return regno;
}

void set_preference(rtx dest, rtx src) {
  int copy = 1;
  if (GET_RTX_FORMAT(GET_CODE(src))[0] == 'e') {
    src = XEXP(src, 0);
    copy = 0;
  }
  int offset = 0, src_regno, dest_regno;
  if (GET_CODE(src) == REG) {
    src_regno = REGNO(src);
  } else if (GET_CODE(src) == SUBREG && GET_CODE(SUBREG_REG(src)) == REG) {
    src_regno = REGNO(SUBREG_REG(src));
    offset += SUBREG_WORD(src);
  } else {
    return;
  }
  if (GET_CODE(dest) == REG) {
    dest_regno = REGNO(dest);
  } else if (GET_CODE(dest) == SUBREG && GET_CODE(SUBREG_REG(dest)) == REG) {
    dest_regno = REGNO(SUBREG_REG(dest));
    offset -= SUBREG_WORD(dest);
  } else {
    return;
  }
  if (src_regno >= FIRST_PSEUDO_REGISTER && reg_renumber[src_regno] >= 0) src_regno = reg_renumber[src_regno];
  if (dest_regno >= FIRST_PSEUDO_REGISTER && reg_renumber[dest_regno] >= 0) dest_regno = reg_renumber[dest_regno];

  auto prefer = [copy](int a, int r, machine_mode mode) {
    if (r < 0 || r >= FIRST_PSEUDO_REGISTER) return;
    if (copy) hard_reg_copy_preferences[a] |= hard_reg_bit(r);
    hard_reg_preferences[a] |= hard_reg_bit(r);
    hard_reg_full_preferences[a] |= hard_reg_run(r, mode);
  };
  if (dest_regno < FIRST_PSEUDO_REGISTER && src_regno >= FIRST_PSEUDO_REGISTER && reg_allocno[src_regno] >= 0)
    prefer(reg_allocno[src_regno], dest_regno - offset, GET_MODE(dest));
  if (src_regno < FIRST_PSEUDO_REGISTER && dest_regno >= FIRST_PSEUDO_REGISTER && reg_allocno[dest_regno] >= 0)
    prefer(reg_allocno[dest_regno], src_regno + offset, GET_MODE(src));
}

// Makes reg live and conflict with everything live.
void make_live_with_conflicts(rtx reg) {
  int regno = effective_regno(reg);
  if (regno >= FIRST_PSEUDO_REGISTER) {
    if (reg_allocno[regno] >= 0) {
      set_live(reg_allocno[regno]);
      record_one_conflict(regno);
    }
  } else if (!fixed_regs[regno]) {
    int last = regno + hard_regno_nregs(regno, GET_MODE(reg));
    for (; regno < last && regno < FIRST_PSEUDO_REGISTER; regno++) {
      record_one_conflict(regno);
      hard_regs_live |= hard_reg_bit(regno);
    }
  }
}

void mark_reg_clobber(rtx reg, rtx setter) {
  if (setter == nullptr || GET_CODE(setter) != CLOBBER) return;
  if (GET_CODE(reg) == SUBREG) reg = SUBREG_REG(reg);
  if (GET_CODE(reg) != REG) return;
  regs_set.push_back(reg);
  make_live_with_conflicts(reg);
}

void mark_reg_store(rtx reg, rtx setter) {
  if (GET_CODE(reg) == SUBREG) reg = SUBREG_REG(reg);
  if (GET_CODE(reg) != REG) return;
  if (setter && GET_CODE(setter) == CLOBBER) {
    mark_reg_clobber(reg, setter);
    return;
  }
  regs_set.push_back(reg);
  if (setter) set_preference(reg, SET_SRC(setter));
  make_live_with_conflicts(reg);
}

void mark_reg_conflicts(rtx reg) {
  if (GET_CODE(reg) == SUBREG) reg = SUBREG_REG(reg);
  if (GET_CODE(reg) != REG) return;
  int regno = effective_regno(reg);
  if (regno >= FIRST_PSEUDO_REGISTER) {
    if (reg_allocno[regno] >= 0) record_one_conflict(regno);
  } else if (!fixed_regs[regno]) {
    int last = regno + hard_regno_nregs(regno, GET_MODE(reg));
    for (; regno < last && regno < FIRST_PSEUDO_REGISTER; regno++) record_one_conflict(regno);
  }
}

void mark_reg_death(rtx reg) {
  int regno = effective_regno(reg);
  if (regno >= FIRST_PSEUDO_REGISTER) {
    if (reg_allocno[regno] >= 0) clear_live(reg_allocno[regno]);
  } else if (!fixed_regs[regno]) {
    hard_regs_live &= ~hard_reg_run(regno, GET_MODE(reg));
  }
}

void mark_reg_live_nc(int regno, machine_mode mode) { hard_regs_live |= hard_reg_run(regno, mode); }

// Builds the conflict graph of the allocnos, block by block from
// basic_block_live_at_start and the insns' REG_DEAD/REG_UNUSED notes: every
// register stored or clobbered conflicts with all allocnos and hard registers
// live at that point (hard_reg_conflicts and the allocno rows), and a store
// of a register copied from another records a preference (set_preference).
// A register dying in a multi-set PARALLEL conflicts with a destination it
// overlaps but does not equal. Pseudos allocated locally (reg_renumber) count
// as their hard registers; fixed registers are ignored.
void global_conflicts() {
  regs_set.reserve(static_cast<size_t>(2 * max_parallel + 2));
  std::vector<int> block_start;
  std::vector<unsigned> clique(static_cast<size_t>(allocno_row_words), 0);
  for (int b = 0; b < n_basic_blocks; b++) {
    allocnos_live.assign(static_cast<size_t>(allocno_row_words), 0);
    hard_regs_live = 0;
    block_start.clear();
    for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
      if (REGNO_REG_SET_P(basic_block_live_at_start[b], i)) hard_regs_live |= hard_reg_bit(i);
    for_each_reg_in_set(basic_block_live_at_start[b], FIRST_PSEUDO_REGISTER, [&](int i) {
      int a = reg_allocno[i];
      if (a >= 0) {
        set_live(a);
        block_start.push_back(a);
      } else if (reg_renumber[i] >= 0) {
        mark_reg_live_nc(reg_renumber[i], pseudo_mode(i));
      }
    });
    record_conflicts(block_start, clique);

    for (rtx insn = basic_block_head[b];; insn = NEXT_INSN(insn)) {
      rtx_code code = GET_CODE(insn);
      if (code == INSN || code == JUMP_INSN || code == CALL_INSN) {
        rtx body = PATTERN(insn);
        regs_set.clear();
        note_stores(body, mark_reg_clobber);
        for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1))
          if (REG_NOTE_KIND(link) == REG_DEAD && GET_CODE(XEXP(link, 0)) == REG) mark_reg_death(XEXP(link, 0));
        note_stores(body, mark_reg_store);
        if (GET_CODE(body) == PARALLEL && !single_set(insn)) {
          for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1)) {
            if (REG_NOTE_KIND(link) != REG_DEAD || GET_CODE(XEXP(link, 0)) != REG) continue;
            rtx reg = XEXP(link, 0);
            for (int i = XVECLEN(body, 0) - 1; i >= 0; i--) {
              rtx elt = XVECEXP(body, 0, i);
              if (GET_CODE(elt) != SET) continue;
              rtx dest = SET_DEST(elt);
              if (GET_CODE(dest) != REG && !rtx_equal_p(reg, dest) && reg_overlap_mentioned_p(reg, dest)) {
                mark_reg_conflicts(reg);
                break;
              }
            }
          }
        }
        for (size_t k = regs_set.size(); k-- > 0;)
          if (find_regno_note(insn, REG_UNUSED, REGNO(regs_set[k]))) mark_reg_death(regs_set[k]);
      }
      if (insn == basic_block_end[b]) break;
    }
  }
}

void expand_preferences() {
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn)) {
    if (!INSN_P(insn)) continue;
    rtx set = single_set(insn);
    if (set == nullptr || GET_CODE(SET_DEST(set)) != REG) continue;
    int a1 = reg_allocno[REGNO(SET_DEST(set))];
    if (a1 < 0) continue;
    for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1)) {
      rtx r = XEXP(link, 0);
      if (REG_NOTE_KIND(link) != REG_DEAD || GET_CODE(r) != REG) continue;
      int a2 = reg_allocno[REGNO(r)];
      if (a2 < 0 || conflict_either(a1, a2)) continue;
      if (r == SET_SRC(set)) {
        hard_reg_copy_preferences[a1] |= hard_reg_copy_preferences[a2];
        hard_reg_copy_preferences[a2] |= hard_reg_copy_preferences[a1];
      }
      hard_reg_preferences[a1] |= hard_reg_preferences[a2];
      hard_reg_preferences[a2] |= hard_reg_preferences[a1];
      hard_reg_full_preferences[a1] |= hard_reg_full_preferences[a2];
      hard_reg_full_preferences[a2] |= hard_reg_full_preferences[a1];
    }
  }
}

int allocno_priority(int a) {
  unsigned refs = static_cast<unsigned>(allocno_n_refs[a]);
  int lg = refs == 0 ? -1 : floor_log2_wide(refs);
  int weight = static_cast<int>(static_cast<unsigned>(lg) * refs);
  int length = allocno_live_length[a] == 0 ? -1 : allocno_live_length[a];
  long double v = static_cast<long double>(weight) / static_cast<long double>(length) * 10000.0L *
                  static_cast<long double>(allocno_size[a]);
  if (v >= 2147483647.0L) return 2147483647;
  if (v <= -2147483648.0L) return -2147483647 - 1;
  return static_cast<int>(v);
}

int allocno_compare(int a, int b) {
  int pa = allocno_priority(a), pb = allocno_priority(b);
  if (pa != pb) return pa > pb ? -1 : 1;
  return a < b ? -1 : (a > b ? 1 : 0);
}

void prune_preferences() {
  std::vector<int> position(static_cast<size_t>(max_allocno));
  for (int i = 0; i < max_allocno; i++) position[static_cast<size_t>(allocno_order[i])] = i;
  for (int i = max_allocno - 1; i >= 0; i--) {
    int a = allocno_order[i];
    HARD_REG_SET temp = hard_reg_conflicts[a] | (allocno_calls_crossed[a] == 0 ? fixed_reg_set : call_used_reg_set) |
                        ~reg_class_contents[reg_preferred_class(allocno_reg[a])];
    hard_reg_preferences[a] &= ~temp;
    hard_reg_copy_preferences[a] &= ~temp;
    hard_reg_full_preferences[a] &= ~temp;
    regs_someone_prefers[a] = 0;
    // The conflicting numbers after a in the order of priority.
    for_each_in_row(a, [&](int b) {
      if (position[static_cast<size_t>(b)] <= i) return;
      HARD_REG_SET t = hard_reg_full_preferences[b];
      if (allocno_size[b] <= allocno_size[a]) t &= ~hard_reg_full_preferences[a];
      regs_someone_prefers[a] |= t;
    });
  }
}

bool classes_related(reg_class a, reg_class b) {
  return a == b || reg_class_subset_p(a, b) || reg_class_subset_p(b, a);
}

// A register among prefs that can replace best: the same or related
// smallest classes over the whole run, none of it in used.
int preferred_instead(HARD_REG_SET prefs, HARD_REG_SET used, int best, machine_mode mode) {
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    if (!(prefs & hard_reg_bit(i)) || !hard_regno_holds_mode_p(i, mode)) continue;
    if (!classes_related(regclass_map[i], regclass_map[best])) continue;
    int n = hard_regno_nregs(i, mode);
    bool ok = i + n <= FIRST_PSEUDO_REGISTER;
    for (int j = 1; ok && j < n; j++)
      if ((used & hard_reg_bit(i + j)) || best + j >= FIRST_PSEUDO_REGISTER ||
          !classes_related(regclass_map[i + j], regclass_map[best + j]))
        ok = false;
    if (ok) return i;
  }
  return -1;
}

// Tries to give allocno A a hard register of its preferred class (alternate
// class when ALT_REGS_P), avoiding LOSERS, its conflicts, fixed registers and,
// unless ACCEPT_CALL_CLOBBERED, call-used ones when it crosses calls. Takes
// first a register already used and not preferred by others, then any, and
// swaps to a copy or other preference of a related class when free. Failing
// that, it may accept a call-clobbered register (setting caller_save_needed)
// or, outside RETRYING and for a one-register allocno, take a hard register
// from the local allocation's pseudos when they use it less densely. On success writes reg_renumber for A's pseudos, regs_used_so_far
// and the conflicts of A's neighbours; on failure leaves reg_renumber alone.
void find_reg(int a, HARD_REG_SET losers, int alt_regs_p, int accept_call_clobbered, int retrying) {
  int pseudo = allocno_reg[a];
  reg_class cls = alt_regs_p ? reg_alternate_class(pseudo) : reg_preferred_class(pseudo);
  machine_mode mode = pseudo_mode(pseudo);

  HARD_REG_SET used1 = accept_call_clobbered        ? call_fixed_reg_set
                       : allocno_calls_crossed[a] == 0 ? fixed_reg_set
                                                      : call_used_reg_set;
  used1 |= no_global_alloc_regs | losers | ~reg_class_contents[cls];
  HARD_REG_SET used2 = used1;
  used1 |= hard_reg_conflicts[a];

  int best = -1;
  HARD_REG_SET used = used1;
  for (int pass = 0; pass <= 1 && best < 0; pass++) {
    used = used1;
    if (pass == 0) used |= ~regs_used_so_far | regs_someone_prefers[a];
    for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
      int regno = reg_alloc_order[i];
      if ((used & hard_reg_bit(regno)) || !hard_regno_holds_mode_p(regno, mode)) continue;
      int n = hard_regno_nregs(regno, mode);
      bool ok = regno + n <= FIRST_PSEUDO_REGISTER;
      for (int j = 1; ok && j < n; j++)
        if (used & hard_reg_bit(regno + j)) ok = false;
      if (ok) {
        best = regno;
        break;
      }
    }
  }

  hard_reg_copy_preferences[a] &= ~used;
  int better = -1;
  if (best >= 0 && hard_reg_copy_preferences[a]) better = preferred_instead(hard_reg_copy_preferences[a], used, best, mode);
  if (better < 0) {
    hard_reg_preferences[a] &= ~used;
    if (best >= 0 && hard_reg_preferences[a]) better = preferred_instead(hard_reg_preferences[a], used, best, mode);
  }
  if (better >= 0) best = better;

  // A call-clobbered register saved around the calls holds the value only
  // when a call returns: not where a throw or a nonlocal goto from it lands.
  if (flag_caller_saves && best < 0 && !accept_call_clobbered && allocno_calls_crossed[a] != 0 &&
      allocno_n_refs[a] > 4 * allocno_calls_crossed[a] && !allocno_live_at_landing[a]) {
    find_reg(a, losers, alt_regs_p, 1, retrying);
    if (reg_renumber[pseudo] >= 0) {
      caller_save_needed = 1;
      return;
    }
  }

  if (best < 0 && !retrying && allocno_size[a] == 1) {
    for (int i = FIRST_PSEUDO_REGISTER - 1; i >= 0; i--) {
      int regno = reg_alloc_order[i];
      if (local_reg_n_refs[regno] == 0 || (used2 & hard_reg_bit(regno)) || !hard_regno_holds_mode_p(regno, mode)) continue;
      if (local_reg_live_length[regno] <= 0 || allocno_live_length[a] <= 0) continue;
      long double mine = static_cast<long double>(local_reg_n_refs[regno]) / local_reg_live_length[regno];
      long double theirs = static_cast<long double>(allocno_n_refs[a]) / allocno_live_length[a];
      if (!(mine < theirs)) continue;
      for (int k = FIRST_PSEUDO_REGISTER; k < max_regno; k++) {
        int r = reg_renumber[k];
        if (r >= 0 && regno >= r && regno < r + hard_regno_nregs(r, pseudo_mode(k))) reg_renumber[k] = -1;
      }
      best = regno;
      break;
    }
  }

  if (best < 0) return;
  reg_renumber[pseudo] = static_cast<short>(best);
  if (reg_may_share[static_cast<size_t>(pseudo)])
    for (int k = FIRST_PSEUDO_REGISTER; k < max_regno; k++)
      if (reg_allocno[k] == a) reg_renumber[k] = static_cast<short>(best);
  HARD_REG_SET run = hard_reg_run(best, mode);
  regs_used_so_far |= run;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (run & hard_reg_bit(r)) local_reg_n_refs[r] = 0;
  for_each_in_row(a, [run](int k) { hard_reg_conflicts[k] |= run; });
}

void dump_conflicts(FILE *file) {
  std::fprintf(file, ";; %d regs to allocate:", max_allocno);
  for (int i = 0; i < max_allocno; i++) {
    int a = allocno_order[i];
    std::fprintf(file, " %d", allocno_reg[a]);
    for (int j = FIRST_PSEUDO_REGISTER; j < max_regno; j++)
      if (reg_allocno[j] == a && j != allocno_reg[a]) std::fprintf(file, "+%d", j);
    if (allocno_size[a] != 1) std::fprintf(file, " (%d)", allocno_size[a]);
  }
  std::fprintf(file, "\n");
  for (int a = 0; a < max_allocno; a++) {
    std::fprintf(file, ";; %d conflicts:", allocno_reg[a]);
    for (int j = 0; j < max_allocno; j++)
      if (conflict_either(a, j)) std::fprintf(file, " %d", allocno_reg[j]);
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (hard_reg_conflicts[a] & hard_reg_bit(r)) std::fprintf(file, " %d", r);
    std::fprintf(file, "\n");
    if (hard_reg_preferences[a]) {
      std::fprintf(file, ";; %d preferences:", allocno_reg[a]);
      for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
        if (hard_reg_preferences[a] & hard_reg_bit(r)) std::fprintf(file, " %d", r);
      std::fprintf(file, "\n");
    }
  }
  std::fprintf(file, "\n");
}

void clear_tables() {
  std::vector<conflict_row>().swap(conflicts);
  reg_allocno.clear();
  reg_may_share.clear();
  max_allocno = 0;
}

// The eliminable registers, and those of them that no pseudo may take
// because the elimination will not happen.
void find_eliminable_regs() {
  int need_fp = frame_pointer_required();
  no_global_alloc_regs = 0;
  eliminable_regset = 0;
  for (const register_elimination &e : eliminable_regs) {
    eliminable_regset |= hard_reg_bit(e.from);
    if ((e.from == ARG_POINTER_REGNUM && e.to == STACK_POINTER_REGNUM && frame_pointer_needed) ||
        (e.to == STACK_POINTER_REGNUM && need_fp))
      no_global_alloc_regs |= hard_reg_bit(e.from);
  }
}

void note_regs_used_so_far() {
  regs_used_so_far = 0;
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
    if (regs_ever_live[i] || call_used_regs[i]) regs_used_so_far |= hard_reg_bit(i);
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++)
    if (reg_renumber[i] >= 0) regs_used_so_far |= hard_reg_bit(reg_renumber[i]);
}

// An allocation number for every pseudo left to global allocation; the
// pseudos that may share a register share one.
void number_allocnos() {
  size_t nr = static_cast<size_t>(max_regno);
  reg_allocno.assign(nr, -1);
  // Pairs of pseudos that loop optimisation lets share a register: the
  // higher number maps to the lower. A pair names this function's pseudos
  // only when both are its register expressions (a function compiled
  // without the loop pass may find another function's list).
  reg_may_share.assign(nr, 0);
  for (rtx pair = regs_may_share; pair && XEXP(pair, 1); pair = XEXP(XEXP(pair, 1), 1)) {
    rtx r1 = XEXP(pair, 0), r2 = XEXP(XEXP(pair, 1), 0);
    int a = REGNO(r1), b = REGNO(r2);
    if (a < FIRST_PSEUDO_REGISTER || b < FIRST_PSEUDO_REGISTER || a >= max_regno || b >= max_regno || a == b ||
        regno_reg_rtx[a] != r1 || regno_reg_rtx[b] != r2)
      continue;
    reg_may_share[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
  }

  bool nonlocal = nonlocal_label_rtx_list() != nullptr;
  // A throw that lands in a handler of this function may have passed frames
  // built without exception handling, which are removed without restoring
  // the call-saved registers they used: a value the landing reads is not
  // kept in a register across a call, but in its home, which reload stores
  // before each call.
  std::vector<char> live_at_landings = live_where_calls_land();
  max_allocno = 0;
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    if (reg_n_refs[i] == 0 || reg_renumber[i] >= 0 || reg_live_length[i] == -1 ||
        (reg_n_calls_crossed[i] > 0 &&
         (nonlocal || (!live_at_landings.empty() && live_at_landings[static_cast<size_t>(i)]))))
      continue;
    int partner = reg_may_share[static_cast<size_t>(i)];
    reg_allocno[static_cast<size_t>(i)] =
        partner && reg_allocno[static_cast<size_t>(partner)] >= 0 ? reg_allocno[static_cast<size_t>(partner)]
                                                                  : max_allocno++;
    if (reg_live_length[i] == 0) fatal_insn("pseudo with no life given to global allocation", regno_reg_rtx[i]);
  }
}

// The size, calls crossed, references and life length of each allocation
// number, from its pseudos.
void describe_allocnos() {
  size_t na = static_cast<size_t>(max_allocno);
  allocno_reg.assign(na, 0);
  allocno_size.assign(na, 0);
  allocno_calls_crossed.assign(na, 0);
  allocno_live_at_landing.assign(na, 0);
  allocno_n_refs.assign(na, 0);
  allocno_live_length.assign(na, 0);
  std::vector<char> live_at_landings = live_where_calls_land();
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    int a = reg_allocno[static_cast<size_t>(i)];
    if (a < 0) continue;
    if (!live_at_landings.empty() && live_at_landings[static_cast<size_t>(i)]) allocno_live_at_landing[a] = 1;
    allocno_reg[a] = i;
    allocno_size[a] = (GET_MODE_SIZE(pseudo_mode(i)) + UNITS_PER_WORD - 1) / UNITS_PER_WORD;
    allocno_calls_crossed[a] += reg_n_calls_crossed[i];
    allocno_n_refs[a] += reg_n_refs[i];
    if (allocno_live_length[a] < reg_live_length[i]) allocno_live_length[a] = reg_live_length[i];
  }
}

// The uses of each hard register by the pseudos local allocation gave it;
// a register live anyway, or held by a scratch, counts none.
void count_local_reg_uses() {
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) local_reg_n_refs[r] = local_reg_live_length[r] = 0;
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    int r = reg_renumber[i];
    if (reg_allocno[static_cast<size_t>(i)] >= 0 || r < 0) continue;
    int end = r + hard_regno_nregs(r, pseudo_mode(i));
    for (int j = r; j < end && j < FIRST_PSEUDO_REGISTER; j++) {
      local_reg_n_refs[j] += reg_n_refs[i];
      local_reg_live_length[j] += reg_live_length[i];
    }
  }
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (regs_ever_live[r]) local_reg_n_refs[r] = 0;
  for (int i = 0; i < scratch_list_length; i++) {
    rtx s = scratch_list ? scratch_list[i] : nullptr;
    if (s == nullptr || GET_CODE(s) != REG) continue;
    int end = REGNO(s) + hard_regno_nregs(REGNO(s), GET_MODE(s));
    for (int j = REGNO(s); j < end && j < FIRST_PSEUDO_REGISTER; j++) local_reg_n_refs[j] = 0;
  }
}

void allocate_conflict_tables() {
  size_t na = static_cast<size_t>(max_allocno);
  hard_reg_conflicts.assign(na, 0);
  hard_reg_preferences.assign(na, 0);
  hard_reg_copy_preferences.assign(na, 0);
  hard_reg_full_preferences.assign(na, 0);
  regs_someone_prefers.assign(na, 0);
  allocno_row_words = (max_allocno + 31) / 32;
  conflicts.assign(na, conflict_row());
  allocno_order.assign(na, 0);
}

// The conflicts and preferences of the allocation numbers, then a hard
// register for each in the order of priority.
void assign_hard_regs(FILE *file) {
  global_conflicts();
  mirror_conflicts();
  for (int a = 0; a < max_allocno; a++) {
    hard_reg_conflicts[a] &= ~eliminable_regset;
    hard_reg_copy_preferences[a] &= ~eliminable_regset;
    hard_reg_preferences[a] &= ~eliminable_regset;
  }
  expand_preferences();
  for (int a = 0; a < max_allocno; a++) {
    allocno_order[a] = a;
    if (allocno_size[a] == 0) allocno_size[a] = 1;
    if (allocno_live_length[a] == 0) allocno_live_length[a] = -1;
  }
  std::sort(allocno_order.begin(), allocno_order.end(), [](int x, int y) { return allocno_compare(x, y) < 0; });
  prune_preferences();
  if (file) dump_conflicts(file);
  for (int i = 0; i < max_allocno; i++) {
    int a = allocno_order[i];
    int pseudo = allocno_reg[a];
    if (reg_live_length[pseudo] < 0) continue;
    find_reg(a, 0, 0, 0, 0);
    if (reg_renumber[pseudo] < 0 && reg_alternate_class(pseudo) != NO_REGS) find_reg(a, 0, 1, 0, 0);
  }
}

}  // namespace

int global_alloc(FILE *file) {
  check_flow_results("global_alloc");
  find_eliminable_regs();
  note_regs_used_so_far();
  number_allocnos();
  describe_allocnos();
  count_local_reg_uses();
  allocate_conflict_tables();
  if (max_allocno > 0) assign_hard_regs(file);

  int result = reload(get_insns(), 1, file);
  clear_tables();
  return result;
}

void retry_global_alloc(int regno, HARD_REG_SET forbidden) {
  if (regno < 0 || static_cast<size_t>(regno) >= reg_allocno.size()) return;
  int a = reg_allocno[static_cast<size_t>(regno)];
  if (a < 0) return;
  find_reg(a, forbidden, 0, 0, 1);
  if (reg_renumber[regno] < 0 && reg_alternate_class(regno) != NO_REGS) find_reg(a, forbidden, 1, 0, 1);
  if (reg_renumber[regno] >= 0) {
    REGNO(regno_reg_rtx[regno]) = reg_renumber[regno];
    mark_home_live(regno);
  }
}

void mark_elimination(int from, int to) {
  for (int b = 0; b < n_basic_blocks; b++) {
    sparse_regset &live = basic_block_live_at_start[b];
    if (REGNO_REG_SET_P(live, from)) {
      CLEAR_REGNO_REG_SET(live, from);
      SET_REGNO_REG_SET(live, to);
    }
  }
}

}  // namespace compiler
