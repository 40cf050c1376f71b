// Allocation without optimisation: every pseudo register lives from its
// first to its last mention in the chain, and on to a later jump back into
// that stretch; the pseudos are sorted and each gets the first hard
// register of its class that is free over its whole life, or stays in
// memory.
#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "compiler/core/obstacks.h"
#include "compiler/core/flow.h"
#include "compiler/core/jump_utils.h"
#include "compiler/regalloc/regalloc.h"
#include "compiler/regalloc/rtx_slots.h"

namespace compiler {

namespace {

// Working data of one call of stupid_life_analysis: the chain, and the
// insn the scan is at with its serial number.
rtx chain_start;
rtx scan_insn;
int scan_suid;
int last_call_suid;
int *reg_where_born;
int *reg_where_dead;
char *regs_live;
// The hard registers among regs_live, as a set, so that the registers live
// after each insn are recorded with one operation.
HARD_REG_SET hard_regs_live;
HARD_REG_SET *after_insn_hard_regs;

// A line-number note, there only for debugging output, takes the serial
// number of the element before it, so that the lives measured in numbers,
// and so the order of allocation, are the same with and without it; a
// chain that starts with one numbers it 1.
bool line_note_p(rtx insn) { return GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) > 0; }

// The serial number of an insn of the chain: the scan's own, else counted
// from the start.
int suid_of(rtx insn) {
  if (insn == scan_insn) return scan_suid;
  int suid = 0;
  for (rtx p = chain_start; p; p = NEXT_INSN(p)) {
    if (!line_note_p(p) || suid == 0) suid++;
    if (p == insn) break;
  }
  return suid;
}

void set_hard_live(int regno, char live) {
  regs_live[regno] = live;
  if (regno < FIRST_PSEUDO_REGISTER) {
    if (live) hard_regs_live |= 1u << regno;
    else hard_regs_live &= ~(1u << regno);
  }
}

void mark_refs(rtx x, int s, const rtx_slots *slots);

// Calls f (label) for each label a jump's pattern X may go to: its label
// references, a dispatch table's entries among them.
template <class F>
void for_each_jump_target(rtx x, F &f) {
  if (x == nullptr) return;
  if (GET_CODE(x) == LABEL_REF) {
    if (!LABEL_REF_NONLOCAL_P(x)) f(XEXP(x, 0));
    return;
  }
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      for_each_jump_target(XEXP(x, i), f);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) for_each_jump_target(XVECEXP(x, i, j), f);
    }
  }
}

// A pseudo that is live at a label (mentioned before it and after it) stays
// live up to every later jump to that label: code placed after the
// stretch, such as a handler that goes back into a loop, or a loop whose
// test comes first, runs again where the pseudo is read. Its life grows to
// the last such jump, and a call inside the added stretch makes it one
// that crosses calls. REENTRY[l] is the serial number of the last jump to
// the label numbered l from after it, 0 for none; IS_CALL marks the calls.
void extend_to_reentries(int nregs, const std::vector<int> &reentry, const std::vector<char> &is_call) {
  std::vector<int> calls_before(is_call.size() + 1, 0);
  for (size_t s = 0; s < is_call.size(); s++) calls_before[s + 1] = calls_before[s] + is_call[s];
  for (int r = LAST_VIRTUAL_REGISTER + 1; r < nregs; r++) {
    int born = reg_where_born[r];
    int dead = reg_where_dead[r];
    if (dead <= born) continue;
    int reach = dead;
    for (int l = born + 1; l < reach; l++) reach = std::max(reach, reentry[static_cast<size_t>(l)]);
    if (reach == dead) continue;
    reg_where_dead[r] = reach;
    // The calls strictly between birth and the new end.
    int calls = calls_before[static_cast<size_t>(reach)] - calls_before[static_cast<size_t>(born) + 1];
    if (reg_n_calls_crossed[r] == 0 && calls > 0) reg_n_calls_crossed[r] = 1;
  }
}

}  // namespace

// Register allocation without optimization: numbers the insns of F, finds
// each of the NREGS pseudos' first and last reference in one backward scan
// (no blocks, no flow notes) and the hard registers live after each insn,
// lengthens the lives that later jumps come back into (extend_to_reentries),
// then gives the pseudos, longest lives first, a hard register of their
// preferred or alternate class free over that span (stupid_find_reg).
// Creates reg_renumber (-1 where none was found), sets regs_ever_live and
// the per-register counts, and sets n_basic_blocks to 0; dumps to FILE when
// given.
void stupid_life_analysis(rtx f, int nregs, FILE *file) {
  note_flow_results(flow_pass::stupid_life_analysis);
  std::memset(regs_ever_live, 0, sizeof regs_ever_live);

  // The serial numbers are counted here up to the last insn and counted
  // down again by the scan below, so no table by uid is made: it would be
  // as long as the number of insns ever made in the function.
  chain_start = f;
  int suid = 0;
  rtx last = nullptr;
  int last_suid = 0;
  std::unordered_map<rtx, int> label_suids;
  std::vector<std::pair<int, rtx>> jumps;
  std::vector<char> is_call(1, 0);
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    if (line_note_p(insn) && suid > 0) continue;
    ++suid;
    is_call.push_back(GET_CODE(insn) == CALL_INSN);
    if (GET_CODE(insn) == CODE_LABEL) label_suids[insn] = suid;
    if (GET_CODE(insn) == JUMP_INSN) jumps.emplace_back(suid, insn);
    if (GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == CALL_INSN) {
      last = insn;
      last_suid = suid;
    }
  }
  last_call_suid = suid + 1;
  max_regno = nregs;

  std::vector<int> born(static_cast<size_t>(nregs), 0), dead(static_cast<size_t>(nregs), 0);
  std::vector<int> order(static_cast<size_t>(nregs), 0);
  std::vector<char> live(static_cast<size_t>(nregs), 0);
  reg_where_born = born.data();
  reg_where_dead = dead.data();
  regs_live = live.data();
  reg_renumber = reinterpret_cast<short *>(oballoc(nregs * static_cast<int>(sizeof(short))));
  for (int i = 0; i < nregs; i++) reg_renumber[i] = static_cast<short>(i < FIRST_PSEUDO_REGISTER ? i : -1);
  // A set at the last serial number keeps its register two numbers on.
  std::vector<HARD_REG_SET> after(static_cast<size_t>(suid) + 3, 0);
  after_insn_hard_regs = after.data();
  // No blocks exist without the flow pass; the tables of an earlier
  // function must not be read.
  n_basic_blocks = 0;
  allocate_for_life_analysis();
  for (int i = 0; i < nregs; i++) reg_n_deaths[i] = 1;

  hard_regs_live = 0;
  const rtx_slots *slots = rtx_slots_table();
  int s = last_suid;
  for (rtx insn = last; insn; insn = PREV_INSN(insn)) {
    // The element after this one has this one's number when it is a
    // line-number note (it is not the first), else the next number.
    if (insn != last && !line_note_p(NEXT_INSN(insn))) s--;
    scan_insn = insn;
    scan_suid = s;
    after_insn_hard_regs[s] |= hard_regs_live;
    rtx_code code = GET_CODE(insn);
    if (code == INSN || code == JUMP_INSN || code == CALL_INSN) mark_refs(PATTERN(insn), s, slots);
    if (code == CALL_INSN) {
      last_call_suid = s;
      after_insn_hard_regs[s] |= call_used_reg_set;
      for (int h = 0; h < FIRST_PSEUDO_REGISTER; h++)
        if ((call_used_reg_set >> h) & 1u) set_hard_live(h, 0);
      mark_refs(CALL_INSN_FUNCTION_USAGE(insn), s, slots);
    }
  }

  // A life may end two numbers past the last insn (see above).
  std::vector<int> reentry(static_cast<size_t>(suid) + 3, 0);
  is_call.resize(reentry.size(), 0);
  bool any_reentry = false;
  for (const auto &[jump_suid, jump] : jumps) {
    int j = jump_suid;
    auto note_target = [&](rtx label) {
      auto found = label_suids.find(label);
      if (found == label_suids.end() || found->second >= j) return;
      int &last_jump = reentry[static_cast<size_t>(found->second)];
      last_jump = std::max(last_jump, j);
      any_reentry = true;
    };
    for_each_jump_target(PATTERN(jump), note_target);
  }
  if (any_reentry) extend_to_reentries(nregs, reentry, is_call);

  int count = 0;
  for (int r = LAST_VIRTUAL_REGISTER + 1; r < nregs; r++) order[static_cast<size_t>(count++)] = r;
  std::sort(order.begin(), order.begin() + count, [](int a, int b) { return stupid_reg_compare(a, b) < 0; });

  // A call may land elsewhere than after itself (a throw to a handler of
  // the function, a nonlocal goto), having passed frames that are removed
  // without restoring the call-saved registers they used: without life
  // analysis to tell which values the landing reads, no pseudo is kept in a
  // register across a call.
  bool calls_land = function_has_call_targets();
  for (int i = 0; i < count; i++) {
    int r = order[static_cast<size_t>(i)];
    if (regno_reg_rtx == nullptr || regno_reg_rtx[r] == nullptr) continue;
    if (calls_land && reg_n_calls_crossed[r] > 0) continue;
    machine_mode mode = GET_MODE(regno_reg_rtx[r]);
    int hard = stupid_find_reg(reg_n_calls_crossed[r], reg_preferred_class(r), mode, reg_where_born[r],
                               reg_where_dead[r]);
    if (hard < 0 && reg_alternate_class(r) != NO_REGS)
      hard = stupid_find_reg(reg_n_calls_crossed[r], reg_alternate_class(r), mode, reg_where_born[r],
                             reg_where_dead[r]);
    reg_renumber[r] = static_cast<short>(hard);
  }

  if (file) dump_flow_info(file);

  chain_start = scan_insn = nullptr;
  reg_where_born = reg_where_dead = nullptr;
  regs_live = nullptr;
  after_insn_hard_regs = nullptr;
}

int stupid_reg_compare(int r1, int r2) {
  int len1 = reg_where_dead[r1] - reg_where_born[r1];
  int len2 = reg_where_dead[r2] - reg_where_born[r2];
  if (len1 != len2) return len2 - len1;
  if (reg_n_refs[r1] != reg_n_refs[r2]) return reg_n_refs[r1] - reg_n_refs[r2];
  return r1 - r2;
}

int stupid_find_reg(int crosses_call, reg_class class_, machine_mode mode, int born, int dead) {
  HARD_REG_SET used = crosses_call ? call_used_reg_set : fixed_reg_set;
  for (const register_elimination &e : eliminable_regs) used |= 1u << e.from;
  for (int s = born; s < dead; s++) used |= after_insn_hard_regs[s];
  used |= ~reg_class_contents[class_];

  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    int h = reg_alloc_order[i];
    if ((used >> h) & 1u) continue;
    if (!hard_regno_holds_mode_p(h, mode)) continue;
    int n = hard_regno_nregs(h, mode);
    if (h + n > FIRST_PSEUDO_REGISTER) continue;
    bool free = true;
    for (int j = 1; j < n; j++)
      if ((used >> (h + j)) & 1u) free = false;
    if (!free) continue;
    HARD_REG_SET group = 0;
    for (int j = 0; j < n; j++) group |= 1u << (h + j);
    for (int s = born; s < dead; s++) after_insn_hard_regs[s] |= group;
    return h;
  }
  return -1;
}

void stupid_mark_refs(rtx x, rtx insn) { mark_refs(x, suid_of(insn), rtx_slots_table()); }

namespace {

// A register read by the insn of serial number s.
inline void mark_reg_use(rtx x, int s) {
  int regno = REGNO(x);
  if (regno < FIRST_PSEUDO_REGISTER) {
    int n = hard_regno_nregs(regno, GET_MODE(x));
    for (int i = 0; i < n; i++) {
      regs_ever_live[regno + i] = 1;
      set_hard_live(regno + i, 1);
    }
  } else {
    reg_where_born[regno] = s;
    reg_n_refs[regno]++;
    if (!regs_live[regno]) {
      regs_live[regno] = 1;
      reg_where_dead[regno] = s;
    }
  }
}

// stupid_mark_refs for an insn of serial number s.  The operands of an
// expression are visited from the last to the first; a register operand
// is marked in place, one without operands of its own is passed over,
// and the first, when it is an expression, is followed in the loop rather
// than by a call.
void mark_refs(rtx x, int s, const rtx_slots *slots) {
  for (;;) {
    if (x == nullptr) return;
    rtx_code code = GET_CODE(x);

    if (code == SET || code == CLOBBER) {
      rtx dest = XEXP(x, 0);
      rtx reg = nullptr;
      if (GET_CODE(dest) == REG) reg = dest;
      else if (GET_CODE(dest) == SUBREG && GET_CODE(SUBREG_REG(dest)) == REG &&
               REGNO(SUBREG_REG(dest)) >= FIRST_PSEUDO_REGISTER)
        reg = SUBREG_REG(dest);
      if (reg) {
        int regno = REGNO(reg);
        if (regno < FIRST_PSEUDO_REGISTER) {
          int n = hard_regno_nregs(regno, GET_MODE(reg));
          for (int i = 0; i < n; i++) {
            regs_ever_live[regno + i] = 1;
            set_hard_live(regno + i, 0);
            after_insn_hard_regs[s] |= 1u << (regno + i);
            if (code == CLOBBER) after_insn_hard_regs[s - 1] |= 1u << (regno + i);
          }
        } else {
          int where_born = code == CLOBBER ? s - 1 : s;
          reg_where_born[regno] = where_born;
          if (reg_where_dead[regno] < where_born + 2) {
            reg_where_dead[regno] = where_born + 2;
            regs_live[regno] = 1;
          }
          reg_n_refs[regno]++;
          if (reg_where_dead[regno] > last_call_suid) reg_n_calls_crossed[regno]++;
        }
        if (code != SET) return;
        if (GET_CODE(dest) == REG) {
          x = SET_SRC(x);
        } else {
          mark_refs(SET_SRC(x), s, slots);
          x = dest;
        }
        continue;
      }
    }

    if (code == REG) {
      mark_reg_use(x, s);
      return;
    }

    const rtx_slots &slot = slots[code];
    unsigned all = slot.exprs | slot.vecs;
    if (!all) return;
    int first = std::countr_zero(all);
    for (unsigned rest = all & ~(1u << first); rest; rest &= ~(1u << last_slot(rest))) {
      int i = last_slot(rest);
      if ((slot.exprs >> i) & 1u) {
        rtx y = XEXP(x, i);
        if (y && GET_CODE(y) == REG) mark_reg_use(y, s);
        else if (y && (slots[GET_CODE(y)].exprs | slots[GET_CODE(y)].vecs)) mark_refs(y, s, slots);
      } else if (rtvec v = XVEC(x, i)) {
        for (int j = GET_NUM_ELEM(v) - 1; j >= 0; j--) mark_refs(RTVEC_ELT(v, j), s, slots);
      }
    }
    if ((slot.exprs >> first) & 1u) {
      x = XEXP(x, first);
      continue;
    }
    if (rtvec v = XVEC(x, first))
      for (int j = GET_NUM_ELEM(v) - 1; j >= 0; j--) mark_refs(RTVEC_ELT(v, j), s, slots);
    return;
  }
}

}  // namespace

}  // namespace compiler
