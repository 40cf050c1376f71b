// Register preferences: the preferred and alternate class of every pseudo
// register of the current function, from the costs of the places where it
// is used, as the allocators and the flow dump read them.  Until the
// preference pass has run for a function, every pseudo prefers
// GENERAL_REGS and may fall back to ALL_REGS.
#include <bit>
#include <cstring>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/core/lowering.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/regalloc.h"
#include "compiler/expand/optabs.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

signed char *prefclass;
signed char *altclass;

namespace {

// The cost of each class, then the memory cost: the steps below treat the
// sixteen entries of a record alike.
constexpr int MEM_COST = N_REG_CLASSES;
constexpr int COST_ENTRIES = N_REG_CLASSES + 1;

struct cost_record {
  int cost[COST_ENTRIES];
};

// One record per register number; all zero outside regclass, which clears
// each record after reading it.
cost_record *costs;
// The record of a pseudo operand that an alternative puts in class `to`:
// may_move_cost[c][to] for every class c, then the memory cost, 4 or,
// when the alternative also accepts memory, 3.  The rows are laid out by
// destination class so that they are read in order; they are rebuilt
// whenever may_move_cost has changed.
int move_cost_into[2][N_REG_CLASSES][COST_ENTRIES];
int move_cost_copied[N_REG_CLASSES][N_REG_CLASSES];
bool move_cost_rows_built;
// The record of an operand that an empty constraint accepts.
constexpr cost_record zero_cost{};
cost_record op_costs[MAX_RECOG_OPERANDS];
cost_record init_cost;

// The steps on whole records.  Each takes its two rows as parameters that
// do not overlap, so that its loop works on several entries at a time.
// p = min(p, (q + add) * scale) for scale 1 or 2:
void min_into_row(int *__restrict p, const int *__restrict q, int add, bool twice) {
  if (twice) {
    for (int k = 0; k < COST_ENTRIES; k++) {
      int v = (q[k] + add) * 2;
      p[k] = p[k] < v ? p[k] : v;
    }
  } else {
    for (int k = 0; k < COST_ENTRIES; k++) {
      int v = q[k] + add;
      p[k] = p[k] < v ? p[k] : v;
    }
  }
}

// p += q * scale:
void add_scaled_row(int *__restrict p, const int *__restrict q, int scale) {
  for (int k = 0; k < COST_ENTRIES; k++) p[k] += q[k] * scale;
}

// p += (q * scale) / 2, which is p += q for the usual scale of 2 (the
// rows hold move costs, far from overflow):
void add_half_scaled_row(int *__restrict p, const int *__restrict q, int scale) {
  if (scale == 2) {
    for (int k = 0; k < COST_ENTRIES; k++) p[k] += q[k];
  } else {
    for (int k = 0; k < COST_ENTRIES; k++) p[k] += (q[k] * scale) / 2;
  }
}
int loop_depth;
int loop_cost;

enum access_kind { ACCESS_READ, ACCESS_WRITE, ACCESS_READ_WRITE };

}  // namespace

void regclass_init() { prefclass = nullptr; }

reg_class reg_preferred_class(int regno) {
  return prefclass ? static_cast<reg_class>(prefclass[regno]) : GENERAL_REGS;
}

reg_class reg_alternate_class(int regno) {
  return prefclass ? static_cast<reg_class>(altclass[regno]) : ALL_REGS;
}

int copy_cost(rtx x, machine_mode, reg_class class_, int) {
  if (GET_CODE(x) == SCRATCH) return 0;
  class_ = preferred_reload_class(x, class_);
  if (GET_CODE(x) == MEM || class_ == NO_REGS) return 4;
  if (GET_CODE(x) == REG) return move_cost[regclass_map[REGNO(x) < FIRST_PSEUDO_REGISTER ? REGNO(x) : 0]][class_];
  return 2;
}

// Charges, in the costs table, every register used in the address X with
// the cost of not having it in the class the address needs there, weighted
// by SCALE (doubled for auto-increments). CLASS_ is the class wanted for a
// register standing alone; of a sum of two registers the one known to be a
// pointer (regno_pointer_flag) is taken as the base and the other as the
// index, and when neither is known each is charged half for both classes.
// A register plus a symbolic constant wants an index register. Does nothing
// for a register once costs is gone.
void record_address_regs(rtx x, reg_class class_, int scale) {
  rtx_code code = GET_CODE(x);
  switch (code) {
    case CONST_INT:
    case CONST:
    case CC0:
    case PC:
    case SYMBOL_REF:
    case LABEL_REF:
      return;
    case PLUS: {
      rtx arg0 = XEXP(x, 0);
      rtx arg1 = XEXP(x, 1);
      if (GET_CODE(arg0) == SUBREG) arg0 = SUBREG_REG(arg0);
      if (GET_CODE(arg1) == SUBREG) arg1 = SUBREG_REG(arg1);
      rtx_code c1 = GET_CODE(arg1);
      if (c1 == CONST_INT || c1 == CONST_DOUBLE) {
        record_address_regs(arg0, class_, scale);
      } else if (c1 == SYMBOL_REF || c1 == CONST || c1 == LABEL_REF) {
        record_address_regs(arg0, INDEX_REGS, scale);
      } else if (GET_CODE(arg0) == REG && c1 == REG && regno_pointer_flag &&
                 REGNO(arg0) < regno_pointer_flag_length && regno_pointer_flag[REGNO(arg0)]) {
        record_address_regs(arg0, GENERAL_REGS, scale);
        record_address_regs(arg1, INDEX_REGS, scale);
      } else if (GET_CODE(arg0) == REG && c1 == REG &&
                 !(regno_pointer_flag && REGNO(arg1) < regno_pointer_flag_length &&
                   regno_pointer_flag[REGNO(arg1)])) {
        record_address_regs(arg0, GENERAL_REGS, scale / 2);
        record_address_regs(arg0, INDEX_REGS, scale / 2);
        record_address_regs(arg1, GENERAL_REGS, scale / 2);
        record_address_regs(arg1, INDEX_REGS, scale / 2);
      } else {
        record_address_regs(arg0, INDEX_REGS, scale);
        record_address_regs(arg1, GENERAL_REGS, scale);
      }
      return;
    }
    case POST_INC:
    case PRE_INC:
    case POST_DEC:
    case PRE_DEC:
      record_address_regs(XEXP(x, 0), class_, 2 * scale);
      return;
    case REG: {
      if (!costs) return;
      // The row for class_ without memory holds the memory move cost 4.
      add_half_scaled_row(costs[REGNO(x)].cost, move_cost_into[0][class_], scale);
      return;
    }
    default: {
      const char *fmt = GET_RTX_FORMAT(code);
      for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--)
        if (fmt[i] == 'e') record_address_regs(XEXP(x, i), class_, scale);
      return;
    }
  }
}

namespace {

// The costs of one alternative of an insn being scored: each pseudo
// operand's record (one of the rows above, or another operand's), and the
// class each operand's letters ask for.
struct alternative_cost {
  const int *op_costs[MAX_RECOG_OPERANDS];
  reg_class classes[MAX_RECOG_OPERANDS];
};

// Operand i under its constraint of this alternative (the letters up to
// the next ','); constraints[i] moves on to the next alternative.
void cost_operand(alternative_cost &alt, int &alt_fail, int &alt_cost, int i, rtx *ops, machine_mode *modes,
                  const char **constraints, access_kind *op_types, rtx insn) {
  const char *p = constraints[i];
  rtx op = ops[i];
  machine_mode mode = modes[i];
  int allows_mem = 0;
  int win = 0;

  if (*p == 0) {
    alt.classes[i] = NO_REGS;
    if (pseudo_p(op)) alt.op_costs[i] = zero_cost.cost;
    return;
  }

  if (leading_modifier(p) == constraint_modifier::commutative) p++;

  // A single matching digit.
  int j = constraint_letter_of(*p).digit;
  if (j >= 0 && (p[1] == ',' || p[1] == 0) && j <= i) {
    // The operand's own class of this alternative is not set yet.
    reg_class matched = j == i ? NO_REGS : alt.classes[j];
    if (!pseudo_p(op)) {
      if (rtx_equal_p(ops[j], op)) {
        win = 1;
      } else if (matched != NO_REGS) {
        alt_cost += copy_cost(op, mode, matched, 1);
        win = 1;
      }
    } else if (!pseudo_p(ops[j])) {
      alt_fail = 1;
    } else {
      // An operand matched to itself has no record of this alternative to
      // copy; it costs as an empty constraint does.
      alt.classes[i] = matched;
      alt.op_costs[i] = j == i ? zero_cost.cost : alt.op_costs[j];
      if (REGNO(ops[i]) != REGNO(ops[j]) && !find_reg_note(insn, REG_DEAD, op)) alt_cost += 2;
      constraints[i] = p + 1 + (p[1] == ',');
      return;
    }
  }

  // The class the letters ask for, kept in a local until they are read.
  reg_class cls = NO_REGS;
  char c;
  while ((c = *p) != 0 && c != ',') {
    const constraint_letter &l = constraint_letter_of(c);
    switch (l.role) {
      case constraint_role::modifier:
        if (l.modifier == constraint_modifier::output) op_types[i] = ACCESS_WRITE;
        else if (l.modifier == constraint_modifier::in_out) op_types[i] = ACCESS_READ_WRITE;
        else if (l.modifier == constraint_modifier::hide_next && p[1] && p[1] != ',') p++;
        break;
      case constraint_role::memory:
        if (l.memory == memory_form::auto_dec || l.memory == memory_form::auto_inc) {
          if (auto_address_fits(l.memory, op)) win = 1;
        } else {
          allows_mem = 1;
          if (GET_CODE(op) == MEM) win = 1;
        }
        break;
      case constraint_role::constant:
        if (constant_fits_letter(op, c)) win = 1;
        break;
      case constraint_role::anything:
        win = 1;
        break;
      case constraint_role::general:
        allows_mem = 1;
        if (GET_CODE(op) == MEM || constant_fits_letter(op, c)) win = 1;
        cls = reg_class_subunion[cls][constraint_class(l)];
        break;
      case constraint_role::register_class:
        cls = reg_class_subunion[cls][constraint_class(l)];
        break;
      case constraint_role::matching:
      case constraint_role::address:
      case constraint_role::separator:
        break;
    }
    p++;
  }
  constraints[i] = *p == ',' ? p + 1 : p;
  alt.classes[i] = cls;

  if (pseudo_p(op)) {
    if (cls == NO_REGS) {
      alt_fail = 1;
    } else {
      alt.op_costs[i] = move_cost_into[allows_mem][cls];
      if (prefclass) alt_cost += may_move_cost[prefclass[REGNO(op)]][cls];
    }
  } else if (win || (GET_CODE(op) == REG && reg_fits_class_p(op, cls, 0, GET_MODE(op)))) {
    // No cost.
  } else if (cls != NO_REGS) {
    if (op_types[i] != ACCESS_WRITE) alt_cost += copy_cost(op, mode, cls, 1);
    if (op_types[i] != ACCESS_READ) alt_cost += copy_cost(op, mode, cls, 0);
  } else if (allows_mem && CONSTANT_P(op)) {
    alt_cost += 4;
  } else {
    alt_fail = 1;
  }
}

// A successful alternative's costs kept where they are the cheapest yet.
void add_alternative_costs(const alternative_cost &alt, int alt_cost, int n_ops, rtx *ops, const access_kind *op_types) {
  for (int i = 0; i < n_ops; i++)
    if (pseudo_p(ops[i])) min_into_row(op_costs[i].cost, alt.op_costs[i], alt_cost, op_types[i] == ACCESS_READ_WRITE);
}

// A copy between a pseudo and a register: the classes that hold the
// register (or the other pseudo's preference) cost nothing.
void prefer_copy_classes(int n_ops, rtx *ops, rtx insn) {
  rtx set = single_set(insn);
  if (set && n_ops >= 2 && ops[0] == SET_DEST(set) && ops[1] == SET_SRC(set) && GET_CODE(ops[0]) == REG &&
      GET_CODE(ops[1]) == REG) {
    for (int i = 0; i <= 1; i++) {
      if (!pseudo_p(ops[i])) continue;
      int other = REGNO(ops[!i]);
      machine_mode mode = GET_MODE(ops[!i]);
      if (other >= FIRST_PSEUDO_REGISTER) {
        if (prefclass) {
          reg_class pref = static_cast<reg_class>(prefclass[other]);
          if (reg_class_size[pref] == class_max_nregs(pref, mode)) op_costs[i].cost[pref] = -1;
        }
      } else {
        for (int cl = 0; cl < N_REG_CLASSES; cl++)
          if (((reg_class_contents[cl] >> other) & 1u) && reg_class_size[cl] == class_max_nregs(static_cast<reg_class>(cl), mode)) {
            if (reg_class_size[cl] == 1) {
              op_costs[i].cost[cl] = -1;
            } else {
              int nr = 0;
              for (; nr < hard_regno_nregs(other, mode); nr++)
                if (!((reg_class_contents[cl] >> (other + nr)) & 1u)) break;
              if (nr == hard_regno_nregs(other, mode)) op_costs[i].cost[cl] = -1;
            }
          }
      }
    }
  }
}

}  // namespace

void record_reg_classes(int n_alts, int n_ops, rtx *ops, machine_mode *modes, const char **constraints, rtx insn) {
  // Every operand starts as read (ACCESS_READ is 0).
  access_kind op_types[MAX_RECOG_OPERANDS] = {};

  alternative_cost alt;
  for (int a = 0; a < n_alts; a++) {
    int alt_fail = 0;
    int alt_cost = 0;
    for (int i = 0; i < n_ops; i++) cost_operand(alt, alt_fail, alt_cost, i, ops, modes, constraints, op_types, insn);
    if (!alt_fail) add_alternative_costs(alt, alt_cost, n_ops, ops, op_types);
  }
  prefer_copy_classes(n_ops, ops, insn);
}

namespace {

// The costs of the operands of one insn added to their pseudos' records.
// Returns the insn the scan goes on from: a constant input tied to the
// output is first moved into the output by a new insn before it, and the
// scan then looks at that move and the changed insn in turn.
rtx record_insn_costs(rtx insn, int pass, int nregs) {
  const char *constraints[MAX_RECOG_OPERANDS];
  machine_mode modes[MAX_RECOG_OPERANDS];
  int nalternatives;
  int noperands;
  rtx set = single_set(insn);
  int noperands_asm = asm_noperands(PATTERN(insn));

  if (noperands_asm >= 0) {
    noperands = noperands_asm;
    if (noperands > MAX_RECOG_OPERANDS) return insn;
    decode_asm_operands(PATTERN(insn), recog_operand, nullptr, constraints, modes);
    nalternatives = noperands > 0 ? n_occurrences(',', constraints[0]) + 1 : 0;
  } else {
    int insn_code_number = recog_memoized(insn);
    if (insn_code_number < 0) return insn;
    rtx note;
    if (set && GET_CODE(SET_DEST(set)) == REG && GET_CODE(SET_SRC(set)) == MEM &&
        (note = find_reg_note(insn, REG_EQUIV, nullptr)) && GET_CODE(XEXP(note, 0)) == MEM) {
      costs[REGNO(SET_DEST(set))].cost[MEM_COST] -= 4 * loop_cost;
      record_address_regs(XEXP(SET_SRC(set), 0), GENERAL_REGS, 2 * loop_cost);
      return insn;
    }
    insn_extract(insn);
    for (int i = 0; i < insn_n_operands[insn_code_number]; i++)
      if (!recog_operand_loc[i]) recog_operand[i] = const0_rtx;
    nalternatives = insn_n_alternatives[insn_code_number];
    noperands = insn_n_operands[insn_code_number];
    // Whole rows, a fixed size that is copied in place.
    std::memcpy(constraints, insn_operand_constraint[insn_code_number], sizeof constraints);
    std::memcpy(modes, insn_operand_mode[insn_code_number], sizeof modes);

    // A constant input tied to the output is better loaded by a move.
    const char *tied = insn_operand_constraint[insn_code_number][1];
    if (pass == 0 && optimize && noperands >= 3 && constraint_letter_of(tied[0]).digit == 0 && tied[1] == 0 &&
        CONSTANT_P(recog_operand[1]) &&
        !rtx_equal_p(recog_operand[0], recog_operand[1]) && !rtx_equal_p(recog_operand[0], recog_operand[2]) &&
        GET_CODE(recog_operand[0]) == REG &&
        GET_MODE(recog_operand[0]) == insn_operand_mode[insn_code_number][1]) {
      rtx previnsn = prev_real_insn(insn);
      rtx dest = gen_lowpart(insn_operand_mode[insn_code_number][1], recog_operand[0]);
      rtx newinsn = emit_insn_before(gen_move_insn(dest, recog_operand[1]), insn);
      if (!previnsn || GET_CODE(previnsn) == JUMP_INSN)
        for (int b = 0; b < n_basic_blocks; b++)
          if (insn == basic_block_head[b]) basic_block_head[b] = newinsn;
      if (reg_n_sets) count_up(reg_n_sets[REGNO(recog_operand[0])]);
      *recog_operand_loc[1] = recog_operand[0];
      for (int i = insn_n_dups[insn_code_number] - 1; i >= 0; i--)
        if (recog_dup_num[i] == 1) *recog_dup_loc[i] = recog_operand[0];
      return PREV_INSN(newinsn);
    }
  }

  for (int i = 0; i < noperands; i++) {
    op_costs[i] = init_cost;
    if (GET_CODE(recog_operand[i]) == SUBREG) recog_operand[i] = SUBREG_REG(recog_operand[i]);
    if (GET_CODE(recog_operand[i]) == MEM)
      record_address_regs(XEXP(recog_operand[i], 0), GENERAL_REGS, 2 * loop_cost);
    else if (address_constraint_p(constraints[i]))
      record_address_regs(recog_operand[i], GENERAL_REGS, 2 * loop_cost);
  }

  // The alternatives are costed only for pseudo operands: an insn
  // without any changes no record.
  bool any_pseudo = false;
  for (int i = 0; i < noperands; i++)
    if (pseudo_p(recog_operand[i])) any_pseudo = true;
  if (!any_pseudo) return insn;

  for (int i = 0; i < noperands - 1; i++)
    if (leading_modifier(constraints[i]) == constraint_modifier::commutative) {
      const char *xconstraints[MAX_RECOG_OPERANDS];
      std::memcpy(xconstraints, constraints, sizeof xconstraints);
      xconstraints[i] = constraints[i + 1];
      xconstraints[i + 1] = constraints[i];
      record_reg_classes(nalternatives, noperands, recog_operand, modes, xconstraints, insn);
    }
  record_reg_classes(nalternatives, noperands, recog_operand, modes, constraints, insn);

  for (int i = 0; i < noperands; i++)
    if (pseudo_p(recog_operand[i]) && static_cast<int>(REGNO(recog_operand[i])) < nregs)
      add_scaled_row(costs[REGNO(recog_operand[i])].cost, op_costs[i].cost, loop_cost);
  return insn;
}

// One scan of the function: the costs of every insn, weighted by the
// depth of the loop it is in.
void scan_costs(rtx f, int pass, int nregs) {
  loop_depth = 0;
  loop_cost = 1;

  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == NOTE) {
      if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_BEG || NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_END) {
        loop_depth += NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_BEG ? 1 : -1;
        loop_cost = 1 << (2 * std::min(std::max(loop_depth, 0), 5));
      }
      continue;
    }
    rtx_code pcode = INSN_P(insn) ? GET_CODE(PATTERN(insn)) : UNKNOWN;
    if (!((GET_CODE(insn) == INSN && pcode != USE && pcode != CLOBBER && pcode != ASM_INPUT) ||
          (GET_CODE(insn) == JUMP_INSN && pcode != ADDR_VEC && pcode != ADDR_DIFF_VEC) ||
          GET_CODE(insn) == CALL_INSN))
      continue;
    insn = record_insn_costs(insn, pass, nregs);
  }
}

// The rows of move_cost_into, from may_move_cost.
void build_move_cost_rows() {
  if (move_cost_rows_built && std::memcmp(move_cost_copied, may_move_cost, sizeof move_cost_copied) == 0) return;
  std::memcpy(move_cost_copied, may_move_cost, sizeof move_cost_copied);
  move_cost_rows_built = true;
  for (int allows_mem = 0; allows_mem <= 1; allows_mem++)
    for (int to = 0; to < N_REG_CLASSES; to++) {
      for (int from = 0; from < N_REG_CLASSES; from++) move_cost_into[allows_mem][to][from] = may_move_cost[from][to];
      move_cost_into[allows_mem][to][MEM_COST] = allows_mem ? 3 : 4;
    }
}

// The classes chosen from a set of classes (bit c for class c) depend on
// nothing but the set and the sub-union table, so each is worked out once:
// the alternate class from the classes cheaper than memory, and the
// preferred class from the classes that share the lowest cost below the
// starting one.  -1 marks a set not seen yet.  The tables are forgotten
// when the sub-union table or the class sizes change.
signed char alternate_for_set[1u << N_REG_CLASSES];
signed char preferred_for_set[1u << N_REG_CLASSES];
reg_class subunion_seen[N_REG_CLASSES][N_REG_CLASSES];
int class_size_seen[N_REG_CLASSES];
bool class_sets_valid;

void check_class_sets() {
  if (class_sets_valid && std::memcmp(subunion_seen, reg_class_subunion, sizeof subunion_seen) == 0 &&
      std::memcmp(class_size_seen, reg_class_size, sizeof class_size_seen) == 0)
    return;
  std::memcpy(subunion_seen, reg_class_subunion, sizeof subunion_seen);
  std::memcpy(class_size_seen, reg_class_size, sizeof class_size_seen);
  std::memset(alternate_for_set, -1, sizeof alternate_for_set);
  std::memset(preferred_for_set, -1, sizeof preferred_for_set);
  class_sets_valid = true;
}

// The classes in order from 0, each joined when it makes the class larger.
reg_class alternate_class_of(unsigned set) {
  if (alternate_for_set[set] < 0) {
    reg_class alt = NO_REGS;
    for (int cl = 0; cl < N_REG_CLASSES; cl++)
      if (((set >> cl) & 1u) && reg_class_size[reg_class_subunion[alt][cl]] > reg_class_size[alt])
        alt = reg_class_subunion[alt][cl];
    alternate_for_set[set] = static_cast<signed char>(alt);
  }
  return static_cast<reg_class>(alternate_for_set[set]);
}

// The highest class of the set, joined with the others from the highest
// down.
reg_class preferred_class_of(unsigned set) {
  if (preferred_for_set[set] < 0) {
    int cl = std::bit_width(set) - 1;
    reg_class best = static_cast<reg_class>(cl);
    for (unsigned rest = set & ~(1u << cl); rest; rest &= ~(1u << cl)) {
      cl = std::bit_width(rest) - 1;
      best = reg_class_subunion[best][cl];
    }
    preferred_for_set[set] = static_cast<signed char>(best);
  }
  return static_cast<reg_class>(preferred_for_set[set]);
}

// The preferred and alternate class of every pseudo from its costs, each
// record cleared once read. The classes too small for a mode are worked
// out once per mode.
void choose_preferences(int nregs, bool last_pass) {
  for (int i = 0; i < FIRST_PSEUDO_REGISTER && i < nregs; i++) costs[i] = cost_record{};
  constexpr int start_cost = (1 << 30) - 1;
  unsigned too_small[MAX_MACHINE_MODE];
  bool sized[MAX_MACHINE_MODE] = {};
  for (int i = FIRST_PSEUDO_REGISTER; i < nregs; i++) {
    const int *cost = costs[i].cost;
    machine_mode mode = regno_reg_rtx && regno_reg_rtx[i] ? GET_MODE(regno_reg_rtx[i]) : SImode;
    if (!sized[mode]) {
      sized[mode] = true;
      too_small[mode] = 0;
      for (int cl = 0; cl < N_REG_CLASSES; cl++)
        if (reg_class_size[cl] < class_max_nregs(static_cast<reg_class>(cl), mode)) too_small[mode] |= 1u << cl;
    }

    // The classes from FLOAT_REGS down to the first after NO_REGS: a
    // cheaper class starts the preference afresh, one of the same cost is
    // joined to it.  The lowest cost and the classes that have it decide.
    int best_cost = start_cost;
    unsigned lowest = 0;
    for (int cl = FLOAT_REGS; cl > NO_REGS; cl--) {
      if ((too_small[mode] >> cl) & 1u) continue;
      if (cost[cl] < best_cost) {
        best_cost = cost[cl];
        lowest = 1u << cl;
      } else if (cost[cl] == best_cost) {
        lowest |= 1u << cl;
      }
    }
    reg_class best = ALL_REGS;
    if (best_cost < start_cost) {
      best = preferred_class_of(lowest);
    } else {
      // No class below the starting cost: ALL_REGS joined with those at it.
      for (int cl = FLOAT_REGS; cl > NO_REGS; cl--)
        if ((lowest >> cl) & 1u) best = reg_class_subunion[best][cl];
    }

    reg_class alt = NO_REGS;
    if (last_pass) {
      unsigned below_memory = 0;
      for (int cl = 0; cl < N_REG_CLASSES; cl++) below_memory |= static_cast<unsigned>(cost[cl] < cost[MEM_COST]) << cl;
      alt = alternate_class_of(below_memory);
    }
    if (alt == best) alt = NO_REGS;
    costs[i] = cost_record{};
    prefclass[i] = static_cast<signed char>(best);
    altclass[i] = static_cast<signed char>(alt);
  }
}

}  // namespace

void regclass(rtx f, int nregs) {
  // A chain that a routine not implemented yet left incomplete keeps the
  // default preferences.
  if (incomplete_chain_p(f)) return;
  init_recog();
  // One block for every function, grown to the largest; each pass leaves
  // the part it uses cleared.
  static std::vector<cost_record> cost_space;
  if (cost_space.size() < static_cast<size_t>(nregs)) cost_space.resize(static_cast<size_t>(nregs));
  costs = cost_space.data();
  build_move_cost_rows();
  check_class_sets();
  for (int i = 0; i < COST_ENTRIES; i++) init_cost.cost[i] = 10000;

  int passes = flag_expensive_optimizations ? 2 : 1;
  for (int pass = 0; pass < passes; pass++) {
    scan_costs(f, pass, nregs);
    if (pass == 0) {
      prefclass = reinterpret_cast<signed char *>(oballoc(nregs));
      altclass = reinterpret_cast<signed char *>(oballoc(nregs));
      std::memset(prefclass, 0, static_cast<size_t>(nregs));
      std::memset(altclass, 0, static_cast<size_t>(nregs));
    }
    choose_preferences(nregs, pass == passes - 1);
  }
  costs = nullptr;
  // The block of a large function does not stay for allocation and reload.
  if (cost_space.size() > 4096) release_storage(cost_space);
}

}  // namespace compiler
