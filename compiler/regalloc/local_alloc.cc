// Local allocation: hard registers for the pseudos that live inside one
// basic block.  Pseudos tied together by copies and matching operands form
// one quantity, which gets one hard register (or a run of them) for its
// whole life inside the block; SCRATCH operands get quantities of their
// own.  Whatever is left goes to global allocation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/utils.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/regalloc/alloc.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/regalloc.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

int scratch_index;

namespace {

// Quantity tables, indexed by quantity number; numbers start again at 0 in
// every block.
std::vector<int> qty_first_reg;
std::vector<rtx> qty_scratch_rtx;
std::vector<int> qty_size;
std::vector<machine_mode> qty_mode;
std::vector<int> qty_birth;
std::vector<int> qty_death;
std::vector<int> qty_n_refs;
std::vector<int> qty_n_calls_crossed;
std::vector<reg_class> qty_min_class;
std::vector<reg_class> qty_alternate_class;
std::vector<HARD_REG_SET> qty_phys_copy_sugg;
std::vector<short> qty_phys_num_copy_sugg;
std::vector<HARD_REG_SET> qty_phys_sugg;
std::vector<short> qty_phys_num_sugg;
std::vector<short> qty_phys_reg;
int next_qty;

// Per register: its quantity (-2 may get one, -1 not handled here), the next
// pseudo of the same quantity and its word offset in the quantity's run.
std::vector<int> reg_qty;
std::vector<int> reg_next_in_qty;
std::vector<signed char> reg_offset;

// Hard registers live at the current point and at every point of the block.
HARD_REG_SET regs_live;
std::vector<HARD_REG_SET> regs_live_at;
rtx this_insn;
int this_insn_number;

int inner_regno(rtx x) {
  while (GET_CODE(x) == SUBREG) x = SUBREG_REG(x);
  return REGNO(x);
}

bool has_nonlocal_labels() { return nonlocal_label_rtx_list() != nullptr; }

const char *constraint_of(int code, int i) {
  const char *c = insn_operand_constraint[code][i];
  return c ? c : "";
}

void mark_life(int regno, machine_mode mode, int live) {
  for (int j = hard_regno_nregs(regno, mode) - 1; j >= 0; j--) {
    if (regno + j >= FIRST_PSEUDO_REGISTER) continue;
    if (live)
      regs_live |= hard_reg_bit(regno + j);
    else
      regs_live &= ~hard_reg_bit(regno + j);
  }
}

void post_mark_life(int regno, machine_mode mode, int live, int from, int to) {
  HARD_REG_SET run = hard_reg_run(regno, mode);
  for (int p = from; p < to; p++) {
    if (live)
      regs_live_at[p] |= run;
    else
      regs_live_at[p] &= ~run;
  }
}

void alloc_qty(int regno, machine_mode mode, int size, int birth) {
  int q = next_qty++;
  reg_qty[regno] = q;
  reg_offset[regno] = 0;
  reg_next_in_qty[regno] = -1;
  qty_first_reg[q] = regno;
  qty_size[q] = size;
  qty_mode[q] = mode;
  qty_birth[q] = birth;
  qty_death[q] = -1;
  qty_n_calls_crossed[q] = reg_n_calls_crossed[regno];
  qty_n_refs[q] = reg_n_refs[regno];
  qty_min_class[q] = reg_preferred_class(regno);
  qty_alternate_class[q] = reg_alternate_class(regno);
}

void alloc_qty_for_scratch(rtx scratch, int i, rtx, int code, int n) {
  if (which_alternative == -1 && !constrain_operands(code, 0)) return;
  const char *p = constraint_of(code, i);
  for (int alt = which_alternative; *p && alt > 0; p++)
    if (*p == ',') alt--;
  reg_class cls = NO_REGS;
  for (char c; (c = *p) != '\0' && c != ','; p++) {
    const constraint_letter &l = constraint_letter_of(c);
    if (l.role == constraint_role::anything) return;
    if (l.role == constraint_role::register_class || l.role == constraint_role::general)
      cls = reg_class_subunion[cls][constraint_class(l)];
  }
  if (cls == NO_REGS) return;
  int q = next_qty++;
  qty_first_reg[q] = -1;
  qty_scratch_rtx[q] = scratch;
  qty_size[q] = mode_words(GET_MODE(scratch));
  qty_mode[q] = GET_MODE(scratch);
  qty_birth[q] = 2 * n - 1;
  qty_death[q] = 2 * n + 1;
  qty_n_calls_crossed[q] = 0;
  qty_min_class[q] = cls;
  qty_alternate_class[q] = NO_REGS;
  qty_n_refs[q] = 1;
}

int reg_meets_class_p(int regno, reg_class cls) {
  reg_class rclass = reg_preferred_class(regno);
  return reg_class_subset_p(rclass, cls) || reg_class_subset_p(cls, rclass);
}

void update_qty_class(int q, int regno) {
  reg_class rclass = reg_preferred_class(regno);
  if (reg_class_subset_p(rclass, qty_min_class[q])) qty_min_class[q] = rclass;
  rclass = reg_alternate_class(regno);
  if (reg_class_subset_p(rclass, qty_alternate_class[q])) qty_alternate_class[q] = rclass;
}

void reg_is_born(rtx reg, int birth) {
  int regno;
  if (GET_CODE(reg) == SUBREG) {
    regno = REGNO(SUBREG_REG(reg));
    if (regno < FIRST_PSEUDO_REGISTER) regno += SUBREG_WORD(reg);
  } else {
    regno = REGNO(reg);
  }
  if (regno < FIRST_PSEUDO_REGISTER) {
    mark_life(regno, GET_MODE(reg), 1);
    if (birth < 2 * this_insn_number) post_mark_life(regno, GET_MODE(reg), 1, birth, 2 * this_insn_number);
    return;
  }
  if (reg_qty[regno] == -2) alloc_qty(regno, GET_MODE(reg), mode_words(GET_MODE(regno_reg_rtx[regno])), birth);
  if (reg_qty[regno] >= 0) qty_death[reg_qty[regno]] = -1;
}

void reg_is_set(rtx reg, rtx setter) {
  if (!reg_or_subreg_p(reg)) return;
  reg_is_born(reg, GET_CODE(setter) == CLOBBER ? 2 * this_insn_number - 1 : 2 * this_insn_number);
}

void wipe_dead_reg(rtx reg, int output_p) {
  int regno = REGNO(reg);
  rtx body = PATTERN(this_insn);
  if (GET_CODE(body) == PARALLEL && !single_set(this_insn)) {
    for (int i = XVECLEN(body, 0) - 1; i >= 0; i--) {
      rtx elt = XVECEXP(body, 0, i);
      if (GET_CODE(elt) != SET) continue;
      rtx dest = SET_DEST(elt);
      if (GET_CODE(dest) != REG && !rtx_equal_p(reg, dest) && reg_overlap_mentioned_p(reg, dest)) output_p = 1;
    }
  }
  if (find_regno_note(this_insn, REG_INC, regno)) output_p = 1;
  int n = this_insn_number;
  if (regno < FIRST_PSEUDO_REGISTER) {
    mark_life(regno, GET_MODE(reg), 0);
    if (output_p) post_mark_life(regno, GET_MODE(reg), 1, 2 * n, 2 * n + 1);
  } else if (reg_qty[regno] >= 0) {
    qty_death[reg_qty[regno]] = 2 * n + output_p;
  }
}

int no_conflict_p(rtx insn, rtx, rtx r1) {
  rtx note = find_reg_note(insn, REG_LIBCALL, nullptr);
  if (note == nullptr) return 0;
  if ((GET_CODE(r1) == REG && REGNO(r1) < FIRST_PSEUDO_REGISTER) ||
      (GET_CODE(r1) == SUBREG && GET_CODE(SUBREG_REG(r1)) == REG && REGNO(SUBREG_REG(r1)) < FIRST_PSEUDO_REGISTER))
    return 0;
  rtx last = XEXP(note, 0);
  int ok = 0;
  for (rtx p = NEXT_INSN(insn); p && p != last; p = NEXT_INSN(p)) {
    if (!INSN_P(p)) continue;
    if (find_reg_note(p, REG_DEAD, r1)) ok = 1;
    if (reg_mentioned_p(r1, PATTERN(p)) && !find_reg_note(p, REG_NO_CONFLICT, r1)) return 0;
  }
  return ok;
}

void add_suggestion(int q, int hard, int copy) {
  if (copy && !(qty_phys_copy_sugg[q] & hard_reg_bit(hard))) {
    qty_phys_copy_sugg[q] |= hard_reg_bit(hard);
    qty_phys_num_copy_sugg[q]++;
  } else if (!(qty_phys_sugg[q] & hard_reg_bit(hard))) {
    qty_phys_sugg[q] |= hard_reg_bit(hard);
    qty_phys_num_sugg[q]++;
  }
}

// Tries to tie SETREG, set from USEDREG in INSN, into USEDREG's quantity so
// both get one register (SUBREG words give the offset between them). When
// one side is a hard register it is only recorded as a suggestion for the
// other's quantity (a copy suggestion when MAY_SAVE_COPY), a not yet born
// SETREG being born at INSN_NUMBER. Ties only when USEDREG dies here (or
// ALREADY_DEAD), SETREG is a fresh local pseudo (reg_qty -2) of the same mode
// fitting the quantity's class, and no REG_NO_CONFLICT note forbids it;
// updates reg_qty, reg_offset, the quantity chain and its size, class and
// counts. Returns 1 when tied, 0 otherwise.
int combine_regs(rtx usedreg, rtx setreg, int may_save_copy, int insn_number, rtx insn, int already_dead) {
  int offset = 0;
  while (GET_CODE(usedreg) == SUBREG) {
    if (GET_MODE_SIZE(GET_MODE(SUBREG_REG(usedreg))) > UNITS_PER_WORD) may_save_copy = 0;
    offset += SUBREG_WORD(usedreg);
    usedreg = SUBREG_REG(usedreg);
  }
  if (GET_CODE(usedreg) != REG) return 0;
  int ureg = REGNO(usedreg);
  int usize = mode_words(GET_MODE(usedreg));
  while (GET_CODE(setreg) == SUBREG) {
    if (GET_MODE_SIZE(GET_MODE(SUBREG_REG(setreg))) > UNITS_PER_WORD) may_save_copy = 0;
    offset -= SUBREG_WORD(setreg);
    setreg = SUBREG_REG(setreg);
  }
  if (GET_CODE(setreg) != REG) return 0;
  int sreg = REGNO(setreg);
  int ssize = mode_words(GET_MODE(setreg));
  const int fp = FIRST_PSEUDO_REGISTER;

  if ((ureg >= fp && reg_qty[ureg] < 0) || (offset > 0 && usize + offset > ssize) ||
      (offset < 0 && usize + offset < ssize) || (ssize > usize && ureg >= fp && usize < qty_size[reg_qty[ureg]]) ||
      (sreg >= fp && reg_qty[sreg] == -1) || (ureg >= fp && find_regno_note(insn, REG_NO_CONFLICT, ureg)) ||
      ureg == sreg || (ureg < fp && sreg < fp) || GET_MODE(usedreg) != GET_MODE(setreg))
    return 0;

  if (ureg < fp) {
    if (reg_qty[sreg] == -2) reg_is_born(setreg, 2 * insn_number);
    if (reg_qty[sreg] >= 0) add_suggestion(reg_qty[sreg], ureg, may_save_copy);
    return 0;
  }
  int q = reg_qty[ureg];
  if (sreg < fp) {
    add_suggestion(q, sreg, may_save_copy);
    return 0;
  }
  if (reg_qty[sreg] != -2 ||
      (has_nonlocal_labels() && ((reg_n_calls_crossed[ureg] > 0) != (reg_n_calls_crossed[sreg] > 0))))
    return 0;
  if (!(already_dead || find_regno_note(insn, REG_DEAD, ureg)) || !reg_meets_class_p(sreg, qty_min_class[q]))
    return 0;
  reg_qty[sreg] = q;
  reg_offset[sreg] = static_cast<signed char>(reg_offset[ureg] + offset);
  reg_next_in_qty[sreg] = qty_first_reg[q];
  qty_first_reg[q] = sreg;
  update_qty_class(q, sreg);
  qty_n_calls_crossed[q] += reg_n_calls_crossed[sreg];
  qty_n_refs[q] += reg_n_refs[sreg];
  if (usize < ssize) {
    for (int r = qty_first_reg[q]; r >= 0; r = reg_next_in_qty[r])
      reg_offset[r] = static_cast<signed char>(reg_offset[r] - offset);
    qty_size[q] = ssize;
    qty_mode[q] = GET_MODE(setreg);
  }
  return 1;
}

// The weight of a quantity: references per point of its life, scaled.
int qty_priority(int q) {
  unsigned refs = static_cast<unsigned>(qty_n_refs[q]);
  int lg = refs == 0 ? -1 : floor_log2_wide(refs);
  int weight = static_cast<int>(static_cast<unsigned>(lg) * refs * static_cast<unsigned>(qty_size[q]));
  int span = qty_death[q] - qty_birth[q];
  if (span == 0) span = 1;
  long double v = static_cast<long double>(weight) / static_cast<long double>(span) * 10000.0L;
  if (v >= 2147483647.0L) return 2147483647;
  if (v <= -2147483648.0L) return -2147483647 - 1;
  return static_cast<int>(v);
}

int qty_sugg_key(int q) {
  return qty_phys_num_copy_sugg[q] ? qty_phys_num_copy_sugg[q] : 17 * qty_phys_num_sugg[q];
}

// A quantity with its keys in the orders of allocation, made once before a
// sort: comparing records side by side is cheaper than reading the quantity
// tables, spread over every quantity of a long block, at each comparison.
struct qty_rank {
  int sugg, priority, q;
};

qty_rank rank_of(int q) { return {qty_sugg_key(q), qty_priority(q), q}; }

// Higher priority first; equal priorities by the smaller quantity number.
int qty_compare_1(const qty_rank &a, const qty_rank &b) {
  if (a.priority != b.priority) return a.priority > b.priority ? -1 : 1;
  return a.q < b.q ? -1 : (a.q > b.q ? 1 : 0);
}

// Smaller suggestion key first, then the priority order.
int qty_sugg_compare_1(const qty_rank &a, const qty_rank &b) {
  if (a.sugg != b.sugg) return a.sugg < b.sugg ? -1 : 1;
  return qty_compare_1(a, b);
}

// Looks for a hard register of CLS that can hold MODE and is free in every
// regs_live_at point from BORN to DEAD for quantity Q, in reg_alloc_order,
// never an eliminable register or the frame or argument pointer, and a
// call-used one only when Q crosses no calls or ACCEPT_CALL_CLOBBERED. With
// JUST_TRY_SUGGESTED only Q's copy suggestions, then its other suggestions,
// are tried. May fall back to a call-clobbered register worth saving
// (setting caller_save_needed). Marks the register live over the span and
// returns it, or -1; fatal on a span that begins after it ends.
int find_free_reg(reg_class cls, machine_mode mode, int q, int accept_call_clobbered, int just_try_suggested,
                  int born, int dead) {
  if (born < 0 || born > dead) fatal_insn("quantity with an impossible life in local allocation", this_insn);
  if (has_nonlocal_labels() && qty_n_calls_crossed[q] > 0) return -1;
  HARD_REG_SET used = accept_call_clobbered      ? call_fixed_reg_set
                      : qty_n_calls_crossed[q] == 0 ? fixed_reg_set
                                                    : call_used_reg_set;
  for (int p = born; p < dead; p++) used |= regs_live_at[p];
  used |= ~reg_class_contents[cls];
  for (const register_elimination &e : eliminable_regs) used |= hard_reg_bit(e.from);
  used |= hard_reg_bit(ARG_POINTER_REGNUM) | hard_reg_bit(FRAME_POINTER_REGNUM);

  HARD_REG_SET first = used;
  if (just_try_suggested) first |= qty_phys_num_copy_sugg[q] ? ~qty_phys_copy_sugg[q] : ~qty_phys_sugg[q];

  HARD_REG_SET all = reg_class_contents[ALL_REGS];
  if ((first & all) != all) {
    for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
      int regno = reg_alloc_order[i];
      if ((first & hard_reg_bit(regno)) || !hard_regno_holds_mode_p(regno, mode)) continue;
      int n = hard_regno_nregs(regno, mode);
      if (regno + n > FIRST_PSEUDO_REGISTER) continue;
      bool free = true;
      for (int j = 1; j < n; j++)
        if (used & hard_reg_bit(regno + j)) free = false;
      if (!free) continue;
      post_mark_life(regno, mode, 1, born, dead);
      return regno;
    }
  }
  if (just_try_suggested && qty_phys_num_copy_sugg[q] != 0 && qty_phys_num_sugg[q] != 0) {
    qty_phys_num_copy_sugg[q] = 0;
    return find_free_reg(cls, mode, q, accept_call_clobbered, just_try_suggested, born, dead);
  }
  if (!accept_call_clobbered && flag_caller_saves && !just_try_suggested && qty_n_calls_crossed[q] != 0 &&
      qty_n_refs[q] > 4 * qty_n_calls_crossed[q]) {
    int regno = find_free_reg(cls, mode, q, 1, 0, born, dead);
    if (regno >= 0) caller_save_needed = 1;
    return regno;
  }
  return -1;
}

bool is_commutative_or_eq(rtx_code c) {
  switch (c) {
    case EQ: case NE: case PLUS: case MULT: case AND: case IOR: case XOR:
    case SMIN: case SMAX: case UMIN: case UMAX:
      return true;
    default:
      return false;
  }
}

// The state of one block_alloc call: the block, the number of the insn
// being scanned, the scratch operands met so far, the register a libcall's
// value was tied to, and for the insn being scanned its recognised code and
// the input register tied to its output. Each step of the allocation is a
// function of the record.
struct block_allocation {
  int b;
  int n = 0;
  int scratches = scratch_index;
  int no_conflict_combined_regno = -1;

  rtx insn = nullptr;
  rtx body = nullptr;
  int code = -1;
  int win = 0;
  rtx r1 = nullptr;

  // The quantities in the order of allocation.
  std::vector<int> order;

  explicit block_allocation(int b_) : b(b_) {}

  // Puts every quantity into order, sorted by LESS over their ranks.
  template <class Less> void sort_order(Less less) {
    std::vector<qty_rank> ranks;
    ranks.reserve(static_cast<size_t>(next_qty));
    for (int q = 0; q < next_qty; q++) ranks.push_back(rank_of(q));
    std::sort(ranks.begin(), ranks.end(), less);
    order.resize(ranks.size());
    for (size_t i = 0; i < ranks.size(); i++) order[i] = ranks[i].q;
  }

  void size_live_table();
  void scan_insn(rtx insn_);
  void tie_output_to_input();
  void tie_libcall_value();
  void wipe_dead_regs();
  void record_sets();
  void alloc_scratches();
  void assign_suggested_regs();
  void assign_remaining_regs();
  void record_assignments();
};

// One live set per half point of the block, and the registers live at its
// start.
void block_allocation::size_live_table() {
  int count = 0;
  int max_uid = get_max_uid();
  for (rtx insn = basic_block_end[b];; insn = PREV_INSN(insn)) {
    if (GET_CODE(insn) != NOTE && ++count > max_uid) fatal_insn("broken insn chain in local allocation", insn);
    if (insn == basic_block_head[b]) break;
  }
  regs_live_at.assign(static_cast<size_t>(2 * count + 2), 0);
  regs_live = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (REGNO_REG_SET_P(basic_block_live_at_start[b], r)) regs_live |= hard_reg_bit(r);
}

void block_allocation::scan_insn(rtx insn_) {
  insn = insn_;
  body = PATTERN(insn);
  code = recog_memoized(insn);
  this_insn = insn;
  this_insn_number = n;
  if (code >= 0) insn_extract(insn);
  which_alternative = -1;
  win = 0;
  r1 = nullptr;

  tie_output_to_input();
  tie_libcall_value();
  wipe_dead_regs();
  record_sets();
  alloc_scratches();

  rtx retval = find_reg_note(insn, REG_RETVAL, nullptr);
  if (retval && GET_CODE(XEXP(retval, 0)) == INSN && GET_CODE(PATTERN(XEXP(retval, 0))) == CLOBBER)
    no_conflict_combined_regno = -1;
}

// An output operand shares a quantity with an input it must match or that
// may stand in its place.
void block_allocation::tie_output_to_input() {
  const char *c0 = code >= 0 ? constraint_of(code, 0) : "";
  auto commutes = [](const char *s) { return leading_modifier(s) == constraint_modifier::commutative; };
  if (code >= 0 && insn_n_operands[code] > 1 && leading_modifier(c0) == constraint_modifier::output &&
      leading_modifier(c0 + 1) != constraint_modifier::earlyclobber) {
    int nops = insn_n_operands[code], nalts = insn_n_alternatives[code];
    int must_match = -1, total = 0;
    for (int i = 1; i < nops; i++) {
      int k = requires_inout(constraint_of(code, i));
      total += k;
      if (k == nalts) must_match = i;
    }
    rtx r0 = recog_operand[0];
    for (int i = 1; i < nops && !win; i++) {
      const char *ci = constraint_of(code, i);
      if (must_match >= 0 && i != must_match &&
          !(i == must_match + 1 && commutes(constraint_of(code, must_match))) && !(i == must_match - 1 && commutes(ci)))
        continue;
      if (total == nalts && requires_inout(ci) == 0) continue;
      r1 = recog_operand[i];
      if (address_constraint_p(ci))
        while (GET_CODE(r1) == PLUS || GET_CODE(r1) == MULT) r1 = XEXP(r1, 0);
      if (reg_or_subreg_p(r0) && reg_or_subreg_p(r1)) {
        int copy = (GET_CODE(body) == SET && SET_DEST(body) == r0 && SET_SRC(body) == r1) ||
                   (r1 == recog_operand[i] && must_match >= 0);
        win = combine_regs(r1, r0, copy, n, insn, 0);
      }
    }
  }
}

// The clobber that opens a libcall block ties the block's value to the
// register (or an operand of the expression) it is equal to.
void block_allocation::tie_libcall_value() {
  if (GET_CODE(body) == CLOBBER && GET_CODE(XEXP(body, 0)) == REG) {
    rtx r0 = XEXP(body, 0);
    rtx note = find_reg_note(insn, REG_LIBCALL, nullptr);
    rtx last = note ? XEXP(note, 0) : nullptr;
    rtx set = last && GET_CODE(last) == INSN ? single_set(last) : nullptr;
    rtx equal = set && SET_DEST(set) == r0 && SET_SRC(set) == r0 ? find_reg_note(last, REG_EQUAL, nullptr) : nullptr;
    if (equal) {
      rtx v = XEXP(equal, 0);
      rtx_code vc = GET_CODE(v);
      if (vc == REG && no_conflict_p(insn, r0, v)) {
        r1 = v;
        win = combine_regs(v, r0, 1, n, insn, 1);
      } else if (GET_RTX_FORMAT(vc)[0] == 'e' && reg_or_subreg_p(XEXP(v, 0)) && no_conflict_p(insn, r0, XEXP(v, 0))) {
        r1 = XEXP(v, 0);
        win = combine_regs(r1, r0, 0, n, insn, 1);
      } else if (is_commutative_or_eq(vc) && reg_or_subreg_p(XEXP(v, 1)) && no_conflict_p(insn, r0, XEXP(v, 1))) {
        r1 = XEXP(v, 1);
        win = combine_regs(r1, r0, 0, n, insn, 1);
      }
      if (win) no_conflict_combined_regno = inner_regno(r1);
    }
  }
}

// The registers that die here, except one whose quantity was just tied on.
void block_allocation::wipe_dead_regs() {
  int combined_regno = win ? inner_regno(r1) : -1;

  for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1)) {
    if (REG_NOTE_KIND(link) != REG_DEAD || GET_CODE(XEXP(link, 0)) != REG) continue;
    int regno = REGNO(XEXP(link, 0));
    if (regno == combined_regno) continue;
    if (regno == no_conflict_combined_regno && find_regno_note(insn, REG_NO_CONFLICT, regno)) continue;
    wipe_dead_reg(XEXP(link, 0), 0);
  }
}

// The registers set here are born; those never used die at once.
void block_allocation::record_sets() {
  note_stores(body, reg_is_set);

  for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1))
    if (REG_NOTE_KIND(link) == REG_UNUSED && GET_CODE(XEXP(link, 0)) == REG) wipe_dead_reg(XEXP(link, 0), 1);
}

void block_allocation::alloc_scratches() {
  if (code >= 0) {
    for (int i = 0; i < insn_n_operands[code]; i++) {
      if (GET_CODE(recog_operand[i]) != SCRATCH) continue;
      if (scratches++ < scratch_list_length) alloc_qty_for_scratch(recog_operand[i], i, insn, code, n);
    }
  }
}

// The quantities with a suggested register first, each trying its
// suggestions.
void block_allocation::assign_suggested_regs() {
  sort_order([](const qty_rank &a, const qty_rank &c) { return qty_sugg_compare_1(a, c) < 0; });
  for (int q : order) {
    if (qty_phys_num_copy_sugg[q] || qty_phys_num_sugg[q])
      qty_phys_reg[q] = static_cast<short>(find_free_reg(qty_min_class[q], qty_mode[q], q, 0, 1, qty_birth[q], qty_death[q]));
    else
      qty_phys_reg[q] = -1;
  }
}

// The others by priority, in the preferred class and then the alternate.
void block_allocation::assign_remaining_regs() {
  sort_order([](const qty_rank &a, const qty_rank &c) { return qty_compare_1(a, c) < 0; });
  for (int q : order) {
    if (qty_phys_reg[q] >= 0) continue;
    int r = find_free_reg(qty_min_class[q], qty_mode[q], q, 0, 0, qty_birth[q], qty_death[q]);
    if (r < 0 && qty_alternate_class[q] != NO_REGS)
      r = find_free_reg(qty_alternate_class[q], qty_mode[q], q, 0, 0, qty_birth[q], qty_death[q]);
    qty_phys_reg[q] = static_cast<short>(r);
  }
}

// Every register of a quantity with a hard register gets it; a scratch
// operand becomes that register.
void block_allocation::record_assignments() {
  for (int q = 0; q < next_qty; q++) {
    if (qty_phys_reg[q] < 0) continue;
    for (int r = qty_first_reg[q]; r >= 0; r = reg_next_in_qty[r])
      reg_renumber[r] = static_cast<short>(qty_phys_reg[q] + reg_offset[r]);
    rtx scratch = qty_scratch_rtx[q];
    if (scratch == nullptr) continue;
    if (GET_CODE(scratch) == REG) fatal_insn("scratch operand allocated twice", scratch);
    PUT_CODE(scratch, REG);
    REGNO(scratch) = qty_phys_reg[q];
    set_rtx_flag(scratch, RTX_USED_FLAG, false);
    scratch_list[scratch_index] = scratch;
    scratch_block[scratch_index] = b;
    scratch_index++;
  }
}

void block_alloc(int b) {
  block_allocation alloc(b);
  alloc.size_live_table();
  for (rtx insn = basic_block_head[b];; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) != NOTE) alloc.n++;
    if (GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == CALL_INSN) alloc.scan_insn(insn);
    regs_live_at[static_cast<size_t>(2 * alloc.n)] |= regs_live;
    regs_live_at[static_cast<size_t>(2 * alloc.n + 1)] |= regs_live;
    if (insn == basic_block_end[b]) break;
  }
  alloc.assign_suggested_regs();
  alloc.assign_remaining_regs();
  alloc.record_assignments();
}

}  // namespace

int requires_inout(const char *p) {
  int num_matching_alts = 0;
  bool found_zero = false, reg_allowed = false;
  for (char c; (c = *p) != '\0'; p++) {
    const constraint_letter &l = constraint_letter_of(c);
    if (l.role == constraint_role::separator) {
      if (found_zero && !reg_allowed) num_matching_alts++;
      found_zero = reg_allowed = false;
    } else if (l.role == constraint_role::matching && l.digit == 0) {
      found_zero = true;
    } else if (letter_allows_register(l)) {
      reg_allowed = true;
    }
  }
  if (found_zero && !reg_allowed) num_matching_alts++;
  return num_matching_alts;
}

// Allocates hard registers to the pseudos that live in one basic block and
// die once: after update_equiv_regs, builds the quantity tables, marks those
// pseudos eligible (reg_qty -2; the others -1) and runs block_alloc on every
// block. Creates reg_renumber (on the permanent obstack, -1 for all not
// allocated here) and the scratch lists read by global allocation and
// reload; frees the quantity tables.
void local_alloc() {
  check_flow_results("local_alloc");
  order_regs_for_local_alloc();
  update_equiv_regs();

  int max_qty = (max_regno - FIRST_PSEUDO_REGISTER) + max_scratch;
  if (max_qty < 0) max_qty = 0;
  scratch_list_length = max_qty;
  size_t slots = static_cast<size_t>(max_qty > 0 ? max_qty : 1);
  scratch_list = static_cast<rtx *>(std::calloc(slots, sizeof(rtx)));
  scratch_block = static_cast<int *>(std::calloc(slots, sizeof(int)));
  scratch_index = 0;

  size_t nq = static_cast<size_t>(max_qty);
  qty_first_reg.assign(nq, -1);
  qty_scratch_rtx.assign(nq, nullptr);
  qty_size.assign(nq, 0);
  qty_mode.assign(nq, VOIDmode);
  qty_birth.assign(nq, 0);
  qty_death.assign(nq, 0);
  qty_n_refs.assign(nq, 0);
  qty_n_calls_crossed.assign(nq, 0);
  qty_min_class.assign(nq, NO_REGS);
  qty_alternate_class.assign(nq, NO_REGS);
  qty_phys_copy_sugg.assign(nq, 0);
  qty_phys_num_copy_sugg.assign(nq, 0);
  qty_phys_sugg.assign(nq, 0);
  qty_phys_num_sugg.assign(nq, 0);
  qty_phys_reg.assign(nq, -1);
  size_t nr = static_cast<size_t>(max_regno);
  reg_qty.assign(nr, -1);
  reg_next_in_qty.assign(nr, -1);
  reg_offset.assign(nr, 0);

  reg_renumber = reinterpret_cast<short *>(oballoc(max_regno * static_cast<int>(sizeof(short))));
  for (int i = 0; i < max_regno; i++) reg_renumber[i] = -1;

  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    reg_class pref = reg_preferred_class(i);
    bool small = pref == AREG || pref == DREG || pref == CREG || pref == BREG || pref == AD_REGS || pref == SIREG ||
                 pref == DIREG;
    reg_qty[static_cast<size_t>(i)] =
        reg_basic_block[i] >= 0 && reg_n_deaths[i] == 1 && (reg_alternate_class(i) == NO_REGS || !small) ? -2 : -1;
  }

  next_qty = max_qty;
  for (int b = 0; b < n_basic_blocks; b++) {
    for (int q = 0; q < next_qty; q++) {
      qty_scratch_rtx[q] = nullptr;
      qty_phys_copy_sugg[q] = 0;
      qty_phys_num_copy_sugg[q] = 0;
      qty_phys_sugg[q] = 0;
      qty_phys_num_sugg[q] = 0;
    }
    next_qty = 0;
    block_alloc(b);
  }
  release_storage(qty_first_reg, qty_scratch_rtx, qty_size, qty_mode, qty_birth, qty_death, qty_n_refs,
                  qty_n_calls_crossed, qty_min_class, qty_alternate_class, qty_phys_copy_sugg, qty_phys_num_copy_sugg,
                  qty_phys_sugg, qty_phys_num_sugg, qty_phys_reg, reg_qty, reg_next_in_qty, reg_offset, regs_live_at);
}

void dump_local_alloc(FILE *file) {
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++)
    if (reg_renumber[i] >= 0) std::fprintf(file, ";; Register %d in %d.\n", i, reg_renumber[i]);
}

}  // namespace compiler
