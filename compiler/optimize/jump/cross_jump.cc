// Cross jumping: when the same insns come before two places that continue
// the same way, one copy is deleted and its path jumps into the other.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/core/jump_utils.h"
#include "compiler/optimize/jump/jump.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"

namespace compiler {

namespace {

bool constant_code_p(rtx x) {
  switch (GET_CODE(x)) {
    case CONST_INT: case CONST_DOUBLE: case CONST: case SYMBOL_REF: case LABEL_REF: case HIGH:
      return true;
    default:
      return false;
  }
}

// The stack registers named by the death notes of insn, one bit each.
unsigned dead_stack_regs(rtx insn) {
  unsigned set = 0;
  for (rtx note = REG_NOTES(insn); note; note = XEXP(note, 1))
    if (REG_NOTE_KIND(note) == REG_DEAD && GET_CODE(XEXP(note, 0)) == REG) {
      int regno = REGNO(XEXP(note, 0));
      if (regno >= FIRST_STACK_REG && regno <= LAST_STACK_REG) set |= 1u << (regno - FIRST_STACK_REG);
    }
  return set;
}

// While set, insns_match changes nothing: where it would try the constants
// of two notes it sets dry_run_unsure and answers false.
bool dry_run = false;
bool dry_run_unsure = false;

// The plain jumps of the function by the uid of the label they name, made
// when cross_jump_hopeless first needs them in a scan, and the label each
// jump was last listed for; a jump the scan has looked at is listed again
// when it names another label since.
std::unordered_map<int, std::vector<rtx>> label_users;
std::unordered_map<rtx, rtx> listed_label;
bool label_users_made = false;

// The local label a jump of a plain form names: (set (pc) (label_ref L)),
// or an if_then_else of one label_ref arm and one pc arm; else null.
rtx plain_jump_label(rtx insn) {
  if (GET_CODE(insn) != JUMP_INSN || INSN_DELETED_P(insn)) return nullptr;
  rtx pat = PATTERN(insn);
  if (GET_CODE(pat) != SET || SET_DEST(pat) != pc_rtx) return nullptr;
  rtx src = SET_SRC(pat), ref = nullptr;
  if (GET_CODE(src) == LABEL_REF) {
    ref = src;
  } else if (GET_CODE(src) == IF_THEN_ELSE) {
    if (GET_CODE(XEXP(src, 1)) == LABEL_REF && XEXP(src, 2) == pc_rtx) ref = XEXP(src, 1);
    if (GET_CODE(XEXP(src, 2)) == LABEL_REF && XEXP(src, 1) == pc_rtx) ref = XEXP(src, 2);
  }
  if (ref == nullptr || LABEL_REF_NONLOCAL_P(ref)) return nullptr;
  rtx label = XEXP(ref, 0);
  return GET_CODE(label) == CODE_LABEL && !INSN_DELETED_P(label) ? label : nullptr;
}

rtx equivalence_note(rtx insn) {
  rtx note = find_reg_note(insn, REG_EQUAL, nullptr);
  return note ? note : find_reg_note(insn, REG_EQUIV, nullptr);
}

// Whether the two insns match, perhaps once their sources are replaced by
// the equal constants of their notes.
bool insns_match(rtx i1, rtx i2) {
  rtx p1 = PATTERN(i1), p2 = PATTERN(i2);
  if (GET_CODE(i1) == CALL_INSN &&
      !rtx_equal_p(CALL_INSN_FUNCTION_USAGE(i1), CALL_INSN_FUNCTION_USAGE(i2)))
    return false;
  if (cross_jump_death_matters && GET_MODE(i1) == QImode && dead_stack_regs(i1) != dead_stack_regs(i2))
    return false;
  if (GET_CODE(p1) != GET_CODE(p2)) return false;
  if (rtx_renumbered_equal_p(p1, p2)) return true;

  rtx note1 = equivalence_note(i1), note2 = equivalence_note(i2);
  if (note1 == nullptr || note2 == nullptr) return false;
  if (!constant_code_p(XEXP(note1, 0)) || !rtx_equal_p(XEXP(note1, 0), XEXP(note2, 0))) return false;
  rtx set1 = single_set(i1), set2 = single_set(i2);
  if (set1 == nullptr || set2 == nullptr || !rtx_renumbered_equal_p(SET_DEST(set1), SET_DEST(set2)))
    return false;
  if (dry_run) {
    dry_run_unsure = true;
    return false;
  }
  validate_change(i1, &SET_SRC(set1), XEXP(note1, 0), 1);
  validate_change(i2, &SET_SRC(set2), XEXP(note2, 0), 1);
  if (!rtx_renumbered_equal_p(p1, p2)) {
    cancel_changes(0);
    return false;
  }
  return apply_change_group() != 0;
}

}  // namespace

// Finds the longest run of matching insns (insns_match, USEs and CLOBBERs
// not counted) ending just before E1 and just before E2, walking backwards
// until a mismatch, a label before E1 or a barrier. A cc0 setter is never
// split from its user. When the run has at least MINIMUM insns (adjusted
// for a label or a jump around E1), writes its first insn before E1 to *F1
// and the matching one to *F2; otherwise both are null.
void find_cross_jump(rtx e1, rtx e2, int minimum, rtx *f1, rtx *f2) {
  *f1 = *f2 = nullptr;
  rtx last1 = nullptr, last2 = nullptr, afterlast1 = nullptr, afterlast2 = nullptr;
  rtx i1 = e1, i2 = e2;
  for (;;) {
    i1 = prev_nonnote_insn(i1);
    i2 = PREV_INSN(i2);
    while (i2 && (GET_CODE(i2) == NOTE || GET_CODE(i2) == CODE_LABEL)) i2 = PREV_INSN(i2);
    if (i1 == nullptr) break;
    if (i2 == e1 || i1 == e2) break;
    if (GET_CODE(i1) == CODE_LABEL) {
      --minimum;
      break;
    }
    if (i2 == nullptr || GET_CODE(i1) != GET_CODE(i2) || GET_CODE(i1) == BARRIER) break;

    if (!insns_match(i1, i2)) {
      // Never merge a condition-code user without its setter.
      if (sets_cc0_p(PATTERN(i1)) || sets_cc0_p(PATTERN(i2))) {
        last1 = afterlast1;
        last2 = afterlast2;
        ++minimum;
      }
      // A jump around e1 costs nothing to keep.
      if (GET_CODE(i1) == JUMP_INSN && JUMP_LABEL(i1) && prev_real_insn(JUMP_LABEL(i1)) == e1)
        --minimum;
      break;
    }
    rtx_code code = GET_CODE(PATTERN(i1));
    if (code == USE || code == CLOBBER) continue;
    afterlast1 = last1;
    afterlast2 = last2;
    last1 = i1;
    last2 = i2;
    --minimum;
  }
  if (minimum <= 0 && last1 && last1 != e1) {
    *f1 = last1;
    *f2 = last2;
  }
}

// Whether find_cross_jump (E1, T, ...) finds nothing for every jump T on
// the list of E1's label, without calling it for each. The insn before E1
// is a plain jump, without an equivalence note: another insn matches it
// only by naming a label at the same place (labels are compared by the
// insn after them), and every such insn is one of the jumps listed for
// those labels when their uses are all accounted for there. The runs that
// begin at one of those are checked, changing nothing; any doubt, and the
// caller walks the list.
bool cross_jump_hopeless(rtx e1) {
  if (current_function_has_nonlocal_label) return false;
  rtx i1 = prev_nonnote_insn(e1);
  rtx label = i1 ? plain_jump_label(i1) : nullptr;
  if (label == nullptr || equivalence_note(i1) != nullptr) return false;

  std::vector<rtx> place;
  int uses = 0;
  for (rtx p = label; p && !INSN_P(p); p = PREV_INSN(p))
    if (GET_CODE(p) == CODE_LABEL) place.push_back(p);
  for (rtx p = NEXT_INSN(label); p && !INSN_P(p); p = NEXT_INSN(p))
    if (GET_CODE(p) == CODE_LABEL) place.push_back(p);
  for (rtx l : place) uses += LABEL_NUSES(l);

  if (!label_users_made) {
    label_users_made = true;
    for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn)) list_jump_label(insn);
  }
  // Each jump counts once, under the label it was last listed for if it
  // still names that label; one missing leaves the uses unaccounted for.
  std::vector<rtx> others;
  int counted = 1;  // i1
  for (rtx l : place) {
    auto found = label_users.find(INSN_UID(l));
    if (found == label_users.end()) continue;
    for (rtx x : found->second) {
      if (x == i1 || listed_label[x] != l || plain_jump_label(x) != l) continue;
      counted++;
      others.push_back(x);
    }
  }
  if (counted != uses) return false;

  bool hopeless = true;
  dry_run = true;
  dry_run_unsure = false;
  for (rtx x : others) {
    rtx t = NEXT_INSN(x);
    while (t && (GET_CODE(t) == NOTE || GET_CODE(t) == CODE_LABEL)) t = NEXT_INSN(t);
    if (t == nullptr || GET_CODE(t) != JUMP_INSN) continue;
    rtx f1, f2;
    find_cross_jump(e1, t, 2, &f1, &f2);
    if (f1 != nullptr || dry_run_unsure) {
      hopeless = false;
      break;
    }
  }
  dry_run = false;
  return hopeless;
}

void list_jump_label(rtx insn) {
  if (!label_users_made) return;
  rtx label = plain_jump_label(insn);
  if (label == nullptr) return;
  rtx &listed = listed_label[insn];
  if (listed == label) return;
  listed = label;
  label_users[INSN_UID(label)].push_back(insn);
}

void forget_label_users() {
  label_users.clear();
  listed_label.clear();
  label_users_made = false;
}

namespace {

// The jumps on one list of the jump chain that cross jumping tries, in list
// order: the returns (list 0), or the jumps to one label. Each is found by
// keys of the insns before it (notes and labels skipped), up to
// listed_key_depth of them: by_prefix[d] by the pattern keys of the first
// d + 1 insns, one that insns equal under rtx_renumbered_equal_p share, and
// by_constant[d] by those of the first d insns and the constant key of the
// next, which insns with equal constant equivalence notes share. A jump for
// which find_cross_jump finds a run, or tries constants, shares with the
// jump looked at the keys of every insn the run compares before that. The
// record holds while the chain, its patterns, its notes and the jump chain
// are as they were when it was made. Each key lists its jumps by rank, last
// in list order first.
constexpr int listed_key_depth = 4;
using ranked_jumps = std::vector<std::pair<int, rtx>>;
struct jump_record {
  bool made = false;
  unsigned edits = 0, insertions = 0;
  rtx label = nullptr;  // null for the returns
  rtx head = nullptr;
  int first_rank = 0;
  // The lookups the record served, and how many records of the list in a
  // row served few: each of those doubles the walk that makes one again.
  int uses = 0, idle = 0;
  std::unordered_set<rtx> walked;  // the returns filed, for those that join
  std::unordered_map<size_t, ranked_jumps> by_prefix[listed_key_depth], by_constant[listed_key_depth];
};
jump_record returns_known;
// The record of each label whose list was walked at length, by the label.
std::unordered_map<rtx, jump_record> label_records;

size_t mix(size_t h, size_t v) { return (h ^ v) * 0x100000001b3ull + 0x9e3779b9u; }

// Equal under rtx_renumbered_equal_p implies equal here: registers and
// SUBREGs of registers by mode, labels by nothing, commutative operands and
// EQ/NE either way round.
size_t renumbered_key(rtx x) {
  if (x == nullptr) return 0;
  rtx_code code = GET_CODE(x);
  if (code == REG || (code == SUBREG && GET_CODE(SUBREG_REG(x)) == REG))
    return mix(1, static_cast<size_t>(GET_MODE(x)));
  size_t h = mix(2, static_cast<size_t>(code));
  switch (code) {
    case PC: case CC0: case ADDR_VEC: case ADDR_DIFF_VEC: case LABEL_REF:
      return h;
    case CONST_INT:
      return mix(h, static_cast<size_t>(INTVAL(x)));
    case SYMBOL_REF:
      return mix(h, reinterpret_cast<size_t>(XSTR(x, 0)));
    default:
      break;
  }
  h = mix(h, static_cast<size_t>(GET_MODE(x)));
  char cls = GET_RTX_CLASS(code);
  if (code == NE || code == EQ || cls == 'c') return mix(h, renumbered_key(XEXP(x, 0)) + renumbered_key(XEXP(x, 1)));
  if (cls == '<' || cls == '2') return mix(mix(h, renumbered_key(XEXP(x, 0))), renumbered_key(XEXP(x, 1)));
  if (cls == '1') return mix(h, renumbered_key(XEXP(x, 0)));
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'i': case 'w':
        h = mix(h, static_cast<size_t>(XINT(x, i)));
        break;
      case 'e':
        h = mix(h, renumbered_key(XEXP(x, i)));
        break;
      case 'E': {
        int n = XVEC(x, i) ? XVECLEN(x, i) : 0;
        h = mix(h, static_cast<size_t>(n));
        for (int j = n - 1; j >= 0; j--) h = mix(h, renumbered_key(XVECEXP(x, i, j)));
        break;
      }
      default:
        break;
    }
  }
  return h;
}

// The key of what insns_match compares before its notes: jumps all share
// one, their patterns change in place as they are redirected.
size_t pattern_key(rtx insn) {
  size_t h = mix(3, static_cast<size_t>(GET_CODE(insn)));
  return GET_CODE(insn) == JUMP_INSN ? h : mix(h, renumbered_key(PATTERN(insn)));
}

// The key of the constant equivalence that insns_match may put in place of
// the insn's source; false when it has none to try.
bool constant_key(rtx insn, size_t *key) {
  if (GET_CODE(insn) == JUMP_INSN) return false;
  rtx note = equivalence_note(insn);
  if (note == nullptr || !constant_code_p(XEXP(note, 0)) || single_set(insn) == nullptr) return false;
  rtx value = XEXP(note, 0);
  size_t h = mix(mix(mix(4, static_cast<size_t>(GET_CODE(insn))), static_cast<size_t>(GET_CODE(value))),
                 static_cast<size_t>(GET_MODE(value)));
  *key = GET_CODE(value) == CONST_INT ? mix(h, static_cast<size_t>(INTVAL(value))) : h;
  return true;
}

rtx next_on_chain(rtx t) { return INSN_UID(t) < max_jump_chain ? jump_chain[INSN_UID(t)] : nullptr; }

// Whether cross jumping tries the jump T of the list of LABEL (of the
// returns when null).
bool tried_on_list(rtx label, rtx t) {
  if (INSN_DELETED_P(t)) return false;
  return label ? JUMP_LABEL(t) == label : GET_CODE(PATTERN(t)) == RETURN;
}

// Whether the keys of a jump end with the DEPTH insns before it, COUNTED
// of them neither USE nor CLOBBER, and BEFORE the next: two counted insns
// are enough for a run, the keys go no deeper than listed_key_depth, and
// no run goes on into a jump, a barrier or the start of the function. The
// jump looked up stops as well at a label, which the jumps filed skip.
bool keys_end(int depth, int counted, rtx before) {
  return counted >= 2 || depth == listed_key_depth || before == nullptr || GET_CODE(before) == BARRIER ||
         GET_CODE(before) == JUMP_INSN;
}

bool counts(rtx insn) { return GET_CODE(PATTERN(insn)) != USE && GET_CODE(PATTERN(insn)) != CLOBBER; }

// The insn before INSN on the side of a filed jump: notes and labels
// skipped, as find_cross_jump steps back before its second jump.
rtx before_filed(rtx insn) {
  rtx i2 = PREV_INSN(insn);
  while (i2 && (GET_CODE(i2) == NOTE || GET_CODE(i2) == CODE_LABEL)) i2 = PREV_INSN(i2);
  return i2;
}

// Files the jump T under the keys of the insns before it, as deep as a
// jump looks up whose insns there are of the same kinds as T's: insns that
// match are.
void file_jump(jump_record &r, rtx t, int rank) {
  if (!tried_on_list(r.label, t)) return;
  rtx i2 = before_filed(t);
  // Nothing matches a barrier, nor the start of the function.
  if (i2 == nullptr || GET_CODE(i2) == BARRIER) return;
  size_t prefix = 0;
  int counted = 0;
  for (int d = 0;; d++) {
    size_t key;
    if (constant_key(i2, &key)) r.by_constant[d][mix(prefix, key)].emplace_back(rank, t);
    prefix = mix(prefix, pattern_key(i2));
    r.by_prefix[d][prefix].emplace_back(rank, t);
    counted += counts(i2);
    rtx before = before_filed(i2);
    if (keys_end(d + 1, counted, before)) return;
    i2 = before;
  }
}

// Whether the record of the list of LABEL still holds. A jump that
// redirect_jump has just made a return, put at the head of the list and
// changed nothing else with, joins the record of the returns: the scan
// makes each jump to the end of the function a return before it looks for
// a run to merge at it.
bool record_holds(jump_record *known, rtx label) {
  if (known == nullptr) return false;
  jump_record &r = *known;
  if (!r.made || r.label != label || r.insertions != insn_chain_insertions) return false;
  if (r.edits == insn_chain_edits) return true;
  rtx j = jump_made_return;
  if (label || j == nullptr || edits_before_made_return != r.edits || edits_after_made_return != insn_chain_edits ||
      jump_chain[0] != j || next_on_chain(j) != r.head || r.walked.count(j))
    return false;
  r.walked.insert(j);
  r.head = j;
  r.edits = insn_chain_edits;
  file_jump(r, j, --r.first_rank);
  return true;
}

rtx list_head(rtx label) { return jump_chain[label ? INSN_UID(label) : 0]; }

void record_list(jump_record &r, rtx label) {
  int idle = r.made && r.uses < 4 ? r.idle + 1 : 0;
  r = jump_record();
  r.label = label;
  r.idle = idle;
  std::vector<rtx> list;
  for (rtx t = list_head(label); t; t = next_on_chain(t)) list.push_back(t);
  for (size_t i = list.size(); i-- > 0;) {
    if (label == nullptr) r.walked.insert(list[i]);
    file_jump(r, list[i], static_cast<int>(i));
  }
  r.head = list_head(label);
  r.made = true;
  r.edits = insn_chain_edits;
  r.insertions = insn_chain_insertions;
}

// The walk of the list of LABEL from T on, as cross jumping defines it;
// answers how many jumps it tried.
int walk_list(rtx label, rtx insn, rtx t, rtx *newjpos, rtx *newlpos) {
  int tried = 0;
  for (; t; t = next_on_chain(t)) {
    if (t == insn || !tried_on_list(label, t)) continue;
    tried++;
    find_cross_jump(insn, t, 2, newjpos, newlpos);
    if (*newjpos) break;
  }
  return tried;
}

// The walk of the list of LABEL tries only the jumps the record KNOWN (if
// any) shows may match the insns before INSN; while the record does not
// hold, the list is walked whole. Answers whether the record is worth
// making again: a long walk found nothing (the longer, the fewer lookups
// the last records of the list served before the chain changed).
bool find_listed_cross_jump(jump_record *known, rtx label, rtx insn, rtx *newjpos, rtx *newlpos) {
  *newjpos = *newlpos = nullptr;
  // No run ends at a jump after a label, a barrier or nothing.
  rtx i1 = prev_nonnote_insn(insn);
  if (i1 == nullptr || GET_CODE(i1) == CODE_LABEL || GET_CODE(i1) == BARRIER) return false;
  if (!record_holds(known, label)) {
    int idle = known ? std::min(known->idle, 16) : 0;
    return walk_list(label, insn, list_head(label), newjpos, newlpos) >= 16 << idle && *newjpos == nullptr;
  }
  known->uses++;
  const jump_record &r = *known;
  // The lists to try: a run needs two counted pairs, or one before a
  // label or a jump before INSN; up to there every pair must match, and a
  // pair of constants may match, or change insns, in place of any of them.
  const ranked_jumps *lists[listed_key_depth + 1];
  int nlists = 0;
  size_t prefix = 0;
  int counted = 0;
  for (int d = 0;; d++) {
    auto add = [&](const std::unordered_map<size_t, ranked_jumps> &map, size_t key) {
      auto found = map.find(key);
      if (found != map.end()) lists[nlists++] = &found->second;
    };
    size_t key;
    if (constant_key(i1, &key)) add(r.by_constant[d], mix(prefix, key));
    prefix = mix(prefix, pattern_key(i1));
    counted += counts(i1);
    rtx before = prev_nonnote_insn(i1);
    if (keys_end(d + 1, counted, before) || GET_CODE(before) == CODE_LABEL) {
      add(r.by_prefix[d], prefix);
      break;
    }
    i1 = before;
  }
  // The lists from their ends, in list order, a jump on several once.
  size_t at[listed_key_depth + 1];
  for (int k = 0; k < nlists; k++) at[k] = lists[k]->size();
  for (;;) {
    int rank = 0;
    rtx t = nullptr;
    for (int k = 0; k < nlists; k++)
      if (at[k] > 0 && (t == nullptr || (*lists[k])[at[k] - 1].first < rank)) {
        rank = (*lists[k])[at[k] - 1].first;
        t = (*lists[k])[at[k] - 1].second;
      }
    if (t == nullptr) return false;
    for (int k = 0; k < nlists; k++)
      if (at[k] > 0 && (*lists[k])[at[k] - 1].first == rank) at[k]--;
    if (t == insn || !tried_on_list(label, t)) continue;
    find_cross_jump(insn, t, 2, newjpos, newlpos);
    if (*newjpos) return false;
    // A match of constants that found too short a run has changed insns:
    // the rest of the list is walked as it is now.
    if (r.edits != insn_chain_edits || r.insertions != insn_chain_insertions) {
      walk_list(label, insn, next_on_chain(t), newjpos, newlpos);
      return false;
    }
  }
}

}  // namespace

void find_return_cross_jump(rtx insn, rtx *newjpos, rtx *newlpos) {
  *newjpos = *newlpos = nullptr;
  if (jump_chain && find_listed_cross_jump(&returns_known, nullptr, insn, newjpos, newlpos))
    record_list(returns_known, nullptr);
}

void find_label_cross_jump(rtx insn, rtx label, rtx *newjpos, rtx *newlpos) {
  auto found = label_records.find(label);
  jump_record *known = found == label_records.end() ? nullptr : &found->second;
  if (find_listed_cross_jump(known, label, insn, newjpos, newlpos)) record_list(label_records[label], label);
}

void forget_jump_records() {
  returns_known = jump_record();
  label_records.clear();
}

void do_cross_jump(rtx insn, rtx newjpos, rtx newlpos) {
  rtx label = get_label_before(newlpos);
  if (GET_CODE(PATTERN(insn)) == RETURN) {
    delete_from_jump_chain(insn);
    PATTERN(insn) = gen_jump(label);
    INSN_CODE(insn) = -1;
    JUMP_LABEL(insn) = label;
    ++LABEL_NUSES(label);
    push_on_jump_chain(insn, INSN_UID(label));
  } else {
    redirect_jump(insn, label);
  }
  while (newjpos != insn) {
    // Keep only the equivalences that both copies state.
    rtx next_note;
    for (rtx note = REG_NOTES(newlpos); note; note = next_note) {
      next_note = XEXP(note, 1);
      if (REG_NOTE_KIND(note) != REG_EQUAL && REG_NOTE_KIND(note) != REG_EQUIV) continue;
      bool shared = false;
      for (rtx other = REG_NOTES(newjpos); other; other = XEXP(other, 1))
        if ((REG_NOTE_KIND(other) == REG_EQUAL || REG_NOTE_KIND(other) == REG_EQUIV) &&
            XEXP(other, 0) == XEXP(note, 0))
          shared = true;
      if (!shared) remove_note(newlpos, note);
    }
    delete_insn(newjpos);
    newjpos = next_real_insn(newjpos);
    newlpos = next_real_insn(newlpos);
  }
}

int jump_back_p(rtx insn, rtx target) {
  if (!condjump_p(insn) || simplejump_p(insn) || simplejump_p(target)) return 0;
  if (JUMP_LABEL(insn) == nullptr || target != prev_real_insn(JUMP_LABEL(insn))) return 0;
  if (GET_CODE(target) != JUMP_INSN || !condjump_p(target) || GET_CODE(PATTERN(target)) != SET ||
      GET_CODE(SET_SRC(PATTERN(target))) != IF_THEN_ELSE)
    return 0;
  rtx isrc = SET_SRC(PATTERN(insn)), tsrc = SET_SRC(PATTERN(target));
  rtx ci = XEXP(isrc, 0), co = XEXP(tsrc, 0);
  rtx_code codei = GET_CODE(ci), codeo = GET_CODE(co);
  if (GET_CODE(XEXP(isrc, 1)) == PC) {
    if (!can_reverse_comparison_p(ci, insn)) return 0;
    codei = reverse_condition(codei);
  }
  if (GET_CODE(XEXP(tsrc, 2)) == PC) {
    if (!can_reverse_comparison_p(co, target)) return 0;
    codeo = reverse_condition(codeo);
  }
  return codei == codeo && rtx_renumbered_equal_p(XEXP(ci, 0), XEXP(co, 0)) &&
         rtx_renumbered_equal_p(XEXP(ci, 1), XEXP(co, 1));
}

}  // namespace compiler
