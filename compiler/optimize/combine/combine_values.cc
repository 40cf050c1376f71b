// The combiner's records of register values: the last value each register
// was set to as the scan walks the chain, when such a value may still be
// used at a substitution, and the whole-function facts of pseudos set more
// than once.
#include <algorithm>

#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/core/flow.h"

namespace compiler::comb {

std::vector<rtx> reg_last_death;
std::vector<rtx> reg_last_set;
std::vector<rtx> reg_last_set_value;
std::vector<int> reg_last_set_table_tick;
std::vector<int> reg_last_set_label;
std::vector<char> reg_last_set_invalid;
std::vector<machine_mode> reg_last_set_mode;
std::vector<unsigned> reg_last_set_nonzero_bits;
std::vector<signed char> reg_last_set_sign_bit_copies;
machine_mode nonzero_bits_mode = SImode;
int label_tick = 1;
int mem_last_set = 0;
int last_call_cuid = 0;

namespace {

rtx record_dead_insn = nullptr;

bool in_table(int regno) { return regno >= 0 && static_cast<size_t>(regno) < reg_last_set.size(); }

rtx stale_value(machine_mode mode) { return gen_rtx(CLOBBER, mode, const0_rtx); }

void record_dead_and_set_regs_1(rtx dest, rtx setter) {
  if (GET_CODE(dest) == SUBREG) dest = SUBREG_REG(dest);
  if (GET_CODE(dest) == REG) {
    if (GET_CODE(setter) == SET && dest == SET_DEST(setter)) {
      record_value_for_reg(dest, record_dead_insn, SET_SRC(setter));
    } else if (GET_CODE(setter) == SET && GET_CODE(SET_DEST(setter)) == SUBREG &&
               SUBREG_REG(SET_DEST(setter)) == dest && mode_bits(GET_MODE(dest)) <= 32 &&
               subreg_lowpart_p(SET_DEST(setter))) {
      record_value_for_reg(dest, record_dead_insn,
                           gen_lowpart_for_combine(GET_MODE(dest), SET_SRC(setter)));
    } else {
      record_value_for_reg(dest, record_dead_insn, nullptr);
    }
  } else if (GET_CODE(dest) == MEM && !push_operand(dest, GET_MODE(dest))) {
    mem_last_set = INSN_CUID(record_dead_insn);
  }
}

}  // namespace

int reg_span(rtx reg) {
  int regno = REGNO(reg);
  if (regno >= FIRST_PSEUDO_REGISTER || (regno >= 8 && regno <= 15)) return 1;
  return std::max(1, (GET_MODE_SIZE(GET_MODE(reg)) + 3) / 4);
}

void init_reg_last_arrays() {
  size_t n = combine_max_regno > 0 ? static_cast<size_t>(combine_max_regno) : 0;
  reg_last_death.assign(n, nullptr);
  reg_last_set.assign(n, nullptr);
  reg_last_set_value.assign(n, nullptr);
  reg_last_set_table_tick.assign(n, 0);
  reg_last_set_label.assign(n, 0);
  reg_last_set_invalid.assign(n, 0);
  reg_last_set_mode.assign(n, VOIDmode);
  reg_last_set_nonzero_bits.assign(n, 0);
  reg_last_set_sign_bit_copies.assign(n, 0);
}

// No argument of this target arrives promoted.
void setup_incoming_promotions() {}

void set_nonzero_bits_and_sign_copies(rtx x, rtx set) {
  if (GET_CODE(x) != REG) return;
  int r = REGNO(x);
  if (r < FIRST_PSEUDO_REGISTER || reg_n_sets == nullptr || r >= max_regno ||
      reg_n_sets[r] <= 1 || reg_basic_block == nullptr || reg_basic_block[r] >= 0 ||
      mode_bits(GET_MODE(x)) > 32)
    return;
  if (basic_block_live_at_start != nullptr && n_basic_blocks > 0 &&
      REGNO_REG_SET_P(basic_block_live_at_start[0], r))
    return;
  if (GET_CODE(set) == CLOBBER) {
    merge_reg_known_bits(r, 0, 0, true);
    return;
  }
  set = expand_field_assignment(set);
  rtx dest = SET_DEST(set);
  if (dest == x || (GET_CODE(dest) == SUBREG && SUBREG_REG(dest) == x &&
                    GET_MODE_SIZE(GET_MODE(dest)) > GET_MODE_SIZE(GET_MODE(x)))) {
    merge_reg_known_bits(r, nonzero_bits(SET_SRC(set), nonzero_bits_mode),
                         num_sign_bit_copies(SET_SRC(set), GET_MODE(x)), false);
  } else {
    merge_reg_known_bits(r, 0, 0, true);
  }
}

void record_dead_and_set_regs(rtx insn) {
  for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1)) {
    rtx reg = XEXP(link, 0);
    if (REG_NOTE_KIND(link) == REG_DEAD && GET_CODE(reg) == REG) {
      int regno = REGNO(reg), end = regno + reg_span(reg);
      for (int i = regno; i < end; i++)
        if (in_table(i)) reg_last_death[i] = insn;
    } else if (REG_NOTE_KIND(link) == REG_INC && GET_CODE(reg) == REG) {
      record_value_for_reg(reg, insn, nullptr);
    }
  }
  if (GET_CODE(insn) == CALL_INSN) {
    for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
      if (call_used_regs[i] && in_table(i)) {
        reg_last_set_value[i] = nullptr;
        reg_last_set_mode[i] = VOIDmode;
        reg_last_set_nonzero_bits[i] = 0;
        reg_last_set_sign_bit_copies[i] = 0;
        reg_last_death[i] = nullptr;
      }
    last_call_cuid = mem_last_set = INSN_CUID(insn);
  }
  record_dead_insn = insn;
  note_stores(PATTERN(insn), record_dead_and_set_regs_1);
}

namespace {

// The most expressions a register's recorded value may hold, counting a
// shared one at every place it is used. A value made from the register's
// own previous value holds that value once for every use of the register
// (x = x * 3 + k holds it twice, as x + x * 2): a chain of such statements
// would double it each time.
constexpr int MAX_LAST_VALUE_SIZE = 1000;

// Counts the expressions of X into *LEFT, stopping when it runs out.
bool fits_in(rtx x, int *left) {
  if (--*left < 0) return false;
  rtx_code code = GET_CODE(x);
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      if (!fits_in(XEXP(x, i), left)) return false;
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (!fits_in(XVECEXP(x, i, j), left)) return false;
    }
  }
  return true;
}

}  // namespace

// Records that INSN sets REG to VALUE (null: to something unknown). Every
// hard register REG covers loses its recorded value and last death; REG's
// reg_last_set_value, mode, nonzero bits and sign-bit copies then describe
// VALUE, with REG's old value substituted where VALUE uses REG itself (a
// result grown too large is dropped) and registers whose values are stale
// at this label_tick replaced or invalidated by get_last_value_validate.
// Also stamps reg_last_set_label and reg_last_set_invalid.
void record_value_for_reg(rtx reg, rtx insn, rtx value) {
  int regno = REGNO(reg);
  int endregno = regno + reg_span(reg);
  if (!in_table(regno)) return;

  if (value && insn && reg_overlap_mentioned_p(reg, value)) {
    subst_low_cuid = INSN_CUID(insn);
    rtx old = get_last_value(reg);
    if (old) {
      int left = MAX_LAST_VALUE_SIZE;
      value = replace_rtx(copy_rtx(value), reg, old);
      // Too big a value is not known: it would cost more to follow than
      // its known bits are worth.
      if (!fits_in(value, &left)) value = nullptr;
    }
  }

  for (int i = regno; i < endregno && in_table(i); i++) {
    if (insn) reg_last_set[i] = insn;
    reg_last_set_value[i] = nullptr;
    reg_last_set_mode[i] = VOIDmode;
    reg_last_set_nonzero_bits[i] = 0;
    reg_last_set_sign_bit_copies[i] = 0;
    reg_last_death[i] = nullptr;
  }

  if (value) update_table_tick(value);

  for (int i = regno; i < endregno && in_table(i); i++) {
    reg_last_set_label[i] = label_tick;
    reg_last_set_invalid[i] = value && reg_last_set_table_tick[i] == label_tick ? 1 : 0;
  }

  if (value && !get_last_value_validate(&value, reg_last_set_label[regno], 0)) {
    value = copy_rtx(value);
    if (!get_last_value_validate(&value, reg_last_set_label[regno], 1)) value = nullptr;
  }

  reg_last_set_value[regno] = value;
  if (value) {
    if (insn) subst_low_cuid = INSN_CUID(insn);
    reg_last_set_mode[regno] = GET_MODE(reg);
    reg_last_set_nonzero_bits[regno] = nonzero_bits(value, GET_MODE(reg));
    reg_last_set_sign_bit_copies[regno] =
        static_cast<signed char>(num_sign_bit_copies(value, GET_MODE(reg)));
  }
}

void update_table_tick(rtx x) {
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    int regno = REGNO(x), end = regno + reg_span(x);
    for (int r = regno; r < end; r++)
      if (in_table(r)) reg_last_set_table_tick[r] = label_tick;
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--)
    if (fmt[i] == 'e' && XEXP(x, i)) update_table_tick(XEXP(x, i));
}

int get_last_value_validate(rtx *loc, int tick, int replace) {
  rtx x = *loc;
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    int regno = REGNO(x), end = regno + reg_span(x);
    for (int j = regno; j < end; j++) {
      if (!in_table(j)) continue;
      if (reg_last_set_invalid[j] ||
          (reg_last_set_label[j] > tick &&
           !(regno >= FIRST_PSEUDO_REGISTER && reg_set_once(regno)))) {
        if (replace) *loc = stale_value(GET_MODE(x));
        return replace;
      }
    }
    return 1;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      if (!get_last_value_validate(&XEXP(x, i), tick, replace)) return 0;
    } else if (fmt[i] == 'E') {
      return 0;
    }
  }
  return 1;
}

rtx get_last_value(rtx x) {
  if (!pass_running) return nullptr;
  if (GET_CODE(x) == SUBREG && subreg_lowpart_p(x) &&
      GET_MODE_SIZE(GET_MODE(x)) <= GET_MODE_SIZE(GET_MODE(SUBREG_REG(x)))) {
    rtx v = get_last_value(SUBREG_REG(x));
    if (v) return gen_lowpart_for_combine(GET_MODE(x), v);
    return nullptr;
  }
  if (GET_CODE(x) != REG) return nullptr;
  int regno = REGNO(x);
  if (!in_table(regno)) return nullptr;
  rtx value = reg_last_set_value[regno];
  if (value == nullptr) return nullptr;
  if (!reg_set_once(regno) && reg_last_set_label[regno] != label_tick) return nullptr;

  if (reg_last_set[regno] && INSN_CUID(reg_last_set[regno]) >= subst_low_cuid) {
    // The recorded set comes at or after the insns the substitution draws
    // on: look for the value the register had before them.
    rtx insn = subst_insn ? prev_nonnote_insn(subst_insn) : nullptr;
    for (; insn; insn = prev_nonnote_insn(insn)) {
      if (GET_CODE(insn) == BARRIER) continue;
      if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == USE) continue;
      if (has_cuid(insn) && INSN_CUID(insn) >= subst_low_cuid) continue;
      break;
    }
    if (insn == nullptr || !INSN_P(insn)) return nullptr;
    rtx set = single_set(insn);
    if (set == nullptr || !rtx_equal_p(SET_DEST(set), x)) return nullptr;
    value = SET_SRC(set);
    if (reg_mentioned_p(x, value))
      value = replace_rtx(copy_rtx(value), x, stale_value(GET_MODE(x)));
    if (reg_overlap_mentioned_p(x, value)) return nullptr;
  }

  if (get_last_value_validate(&value, reg_last_set_label[regno], 0)) return value;
  value = copy_rtx(value);
  if (get_last_value_validate(&value, reg_last_set_label[regno], 1)) return value;
  return nullptr;
}

int use_crosses_set_p(rtx x, int from_cuid) {
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    int regno = REGNO(x);
    if (regno == STACK_POINTER_REGNUM) return 1;
    int end = regno + reg_span(x);
    for (int r = regno; r < end; r++)
      if (in_table(r) && reg_last_set[r] && INSN_CUID(reg_last_set[r]) > from_cuid) return 1;
    return 0;
  }
  if (code == MEM && mem_last_set > from_cuid) return 1;
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'E') {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        if (use_crosses_set_p(XVECEXP(x, i, j), from_cuid)) return 1;
    } else if (fmt[i] == 'e' && XEXP(x, i) && use_crosses_set_p(XEXP(x, i), from_cuid)) {
      return 1;
    }
  }
  return 0;
}

}  // namespace compiler::comb
