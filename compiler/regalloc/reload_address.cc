// Address reloads: making one memory address strictly valid by reloading
// all of it or some of its registers, substituting constant equivalents and
// rewriting sums; and the reload-aware queries about registers, memory and
// values already held in registers.
#include <climits>
#include <utility>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/flow.h"
#include "compiler/core/function_state.h"
#include "compiler/core/utils.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/upcalls.h"
#include "compiler/regalloc/reload.h"
#include "compiler/regalloc/rtx_slots.h"

namespace compiler {

int subst_reg_equivs_changed;

namespace {

rtx equiv_constant(int regno) {
  return regno >= FIRST_PSEUDO_REGISTER && reg_equiv_constant ? reg_equiv_constant[regno] : nullptr;
}
rtx equiv_address(int regno) {
  return regno >= FIRST_PSEUDO_REGISTER && reg_equiv_address ? reg_equiv_address[regno] : nullptr;
}
rtx equiv_mem(int regno) {
  return regno >= FIRST_PSEUDO_REGISTER && reg_equiv_mem ? reg_equiv_mem[regno] : nullptr;
}
rtx equiv_memory_loc(int regno) {
  return regno >= FIRST_PSEUDO_REGISTER && reg_equiv_memory_loc ? reg_equiv_memory_loc[regno] : nullptr;
}

// A pseudo without hard register that has a constant equivalent.
rtx constant_of_pseudo(rtx x) {
  if (!pseudo_p(x) || reg_renumber[REGNO(x)] >= 0) return nullptr;
  return equiv_constant(REGNO(x));
}

// A pseudo without hard register that lives in memory: no constant stands
// for it and its memory address is valid as it is.
bool pseudo_in_memory_p(rtx x) {
  if (GET_CODE(x) != REG || REGNO(x) < FIRST_PSEUDO_REGISTER || reg_renumber[REGNO(x)] >= 0) return false;
  return !equiv_constant(REGNO(x)) && !equiv_address(REGNO(x));
}

// The step each insn took, by insn uid: 1 when its memory operands get the
// base and the index summed into one register where both live in memory,
// 2 when its reloaded addresses count as offsettable as well.
std::vector<char> summing_insns;
constexpr char SUM_TERMS = 1, OFFSET_RELOADED = 2;

char summing_step(rtx insn) {
  size_t uid = insn ? static_cast<size_t>(INSN_UID(insn)) : 0;
  return insn && uid < summing_insns.size() ? summing_insns[uid] : 0;
}

bool sums_address_terms(rtx insn) { return summing_step(insn) >= SUM_TERMS; }

// A copy of an address whose memory references and pseudos without hard
// register stand replaced by a hard register that serves as base and as
// index: the address as it will be once they are reloaded.
rtx address_once_reloaded(rtx x) {
  if (GET_CODE(x) == MEM || (pseudo_p(x) && reg_renumber[REGNO(x)] < 0)) return gen_rtx(REG, SImode, 0);
  if (GET_CODE(x) != PLUS && GET_CODE(x) != MULT) return x;
  return gen_rtx(GET_CODE(x), GET_MODE(x), address_once_reloaded(XEXP(x, 0)), address_once_reloaded(XEXP(x, 1)));
}

}  // namespace

// The table grows to the insns that take a step, which are few.
void reset_address_sums() { release_storage(summing_insns); }

bool sum_address_terms_of(rtx insn, int step) {
  size_t uid = static_cast<size_t>(INSN_UID(insn));
  if (uid >= summing_insns.size()) summing_insns.resize(uid + 1, 0);
  if (summing_insns[uid] >= step) return false;
  summing_insns[uid] = static_cast<char>(step);
  return true;
}

bool offsettable_once_reloaded(rtx insn, rtx mem, bool whole_address_reloaded) {
  if (summing_step(insn) < OFFSET_RELOADED || GET_CODE(mem) != MEM) return false;
  rtx_code code = GET_CODE(XEXP(mem, 0));
  if (code == PRE_INC || code == PRE_DEC || code == POST_INC || code == POST_DEC) return false;
  return whole_address_reloaded || offsettable_address_p(1, GET_MODE(mem), address_once_reloaded(XEXP(mem, 0)));
}

int scaled_index_shift(rtx x) {
  if (GET_CODE(x) != MULT || GET_CODE(XEXP(x, 1)) != CONST_INT) return -1;
  auto scale = INTVAL(XEXP(x, 1));
  int shift = scale > 0 && scale <= 8 ? exact_log2_wide(static_cast<unsigned>(scale)) : -1;
  return shift >= 1 ? shift : -1;
}

namespace {

// (plus X Y) or (plus (mult X 2, 4 or 8) Y), the terms either way round,
// where X and Y are pseudos living in memory, or with memory_terms also
// memory references (a pseudo's slot that elimination put in its place).
bool sum_in_memory_p(rtx x, bool memory_terms) {
  if (GET_CODE(x) != PLUS) return false;
  rtx index = XEXP(x, 0), base = XEXP(x, 1);
  if (GET_CODE(index) != MULT) std::swap(index, base);
  if (GET_CODE(index) == MULT) {
    if (scaled_index_shift(index) < 0) return false;
    index = XEXP(index, 0);
  }
  auto in_memory = [memory_terms](rtx t) { return pseudo_in_memory_p(t) || (memory_terms && GET_CODE(t) == MEM); };
  return in_memory(index) && in_memory(base);
}

// A sum whose scaled indexes with a constant equivalent (a pseudo without
// hard register times 2, 4 or 8) are replaced by their products; x itself
// when there is none or a product does not fit a displacement.
rtx fold_constant_indexes(rtx x) {
  if (GET_CODE(x) != PLUS) return x;
  auto product = [](rtx t) -> rtx {
    if (scaled_index_shift(t) < 0) return nullptr;
    rtx c = constant_of_pseudo(XEXP(t, 0));
    if (c == nullptr || GET_CODE(c) != CONST_INT) return nullptr;
    long long v = static_cast<long long>(INTVAL(c)) * INTVAL(XEXP(t, 1));
    if (v < INT_MIN || v > INT_MAX) return nullptr;
    return gen_rtx(CONST_INT, VOIDmode, static_cast<int>(v));
  };
  rtx a = XEXP(x, 0), b = XEXP(x, 1);
  rtx na = product(a), nb = product(b);
  if (na == nullptr) na = fold_constant_indexes(a);
  if (nb == nullptr) nb = fold_constant_indexes(b);
  if (na == a && nb == b) return x;
  return form_sum(na, nb);
}

}  // namespace

int regno_ok_for_base_p(int regno) {
  if (regno < 8 || regno == ARG_POINTER_REGNUM) return 1;
  return regno >= FIRST_PSEUDO_REGISTER && reg_renumber && static_cast<unsigned>(reg_renumber[regno]) <= 7;
}

int regno_ok_for_index_p(int regno) {
  if (regno < 7) return 1;
  return regno >= FIRST_PSEUDO_REGISTER && reg_renumber && static_cast<unsigned>(reg_renumber[regno]) <= 6;
}

int strict_memory_address_p(machine_mode mode, rtx addr) { return legitimate_address_p(mode, addr, 1) ? 1 : 0; }

int regno_clobbered_p(int regno, rtx insn) {
  rtx body = PATTERN(insn);
  if (GET_CODE(body) == CLOBBER && GET_CODE(XEXP(body, 0)) == REG) return REGNO(XEXP(body, 0)) == regno;
  if (GET_CODE(body) == PARALLEL)
    for (int i = XVECLEN(body, 0) - 1; i >= 0; i--) {
      rtx elt = XVECEXP(body, 0, i);
      if (GET_CODE(elt) == CLOBBER && GET_CODE(XEXP(elt, 0)) == REG && REGNO(XEXP(elt, 0)) == regno) return 1;
    }
  return 0;
}

rtx make_memloc(rtx ad, int regno) {
  rtx tem = XEXP(eliminate_regs(reg_equiv_memory_loc[regno], VOIDmode, nullptr), 0);
  if (rtx_varies_p(tem)) tem = copy_rtx(tem);
  rtx m = gen_rtx(MEM, GET_MODE(ad), tem);
  set_rtx_flag(m, RTX_U_FLAG, RTX_UNCHANGING_P(regno_reg_rtx[regno]));
  return m;
}

rtx subst_reg_equivs(rtx ad) {
  rtx_code code = GET_CODE(ad);
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case PC:
    case LABEL_REF:
    case SYMBOL_REF:
    case CC0:
    case HIGH:
      return ad;
    case REG:
      if (rtx c = equiv_constant(REGNO(ad))) {
        subst_reg_equivs_changed = 1;
        return c;
      }
      return ad;
    case PLUS:
      if (XEXP(ad, 0) == frame_pointer_rtx && GET_CODE(XEXP(ad, 1)) == CONST_INT) return ad;
      break;
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--)
    if (fmt[i] == 'e') XEXP(ad, i) = subst_reg_equivs(XEXP(ad, i));
  return ad;
}

rtx form_sum(rtx x, rtx y) {
  machine_mode mode = GET_MODE(x);
  if (mode == VOIDmode) mode = GET_MODE(y);
  if (mode == VOIDmode) mode = SImode;
  if (GET_CODE(x) == CONST_INT) return plus_constant_wide(y, INTVAL(x));
  if (GET_CODE(y) == CONST_INT) return plus_constant_wide(x, INTVAL(y));
  if (CONSTANT_P(x)) std::swap(x, y);
  if (GET_CODE(x) == PLUS && CONSTANT_P(XEXP(x, 1))) return form_sum(XEXP(x, 0), form_sum(XEXP(x, 1), y));
  if (GET_CODE(y) == PLUS && CONSTANT_P(XEXP(y, 1))) return form_sum(form_sum(x, XEXP(y, 0)), XEXP(y, 1));
  if (CONSTANT_P(x) && CONSTANT_P(y)) {
    if (GET_CODE(x) == CONST) x = XEXP(x, 0);
    if (GET_CODE(y) == CONST) y = XEXP(y, 0);
    return gen_rtx(CONST, VOIDmode, gen_rtx(PLUS, mode, x, y));
  }
  return gen_rtx(PLUS, mode, x, y);
}

rtx subst_indexed_address(rtx addr) {
  if (GET_CODE(addr) != PLUS) return addr;
  rtx op0 = XEXP(addr, 0);
  rtx op1 = XEXP(addr, 1);
  rtx op2 = nullptr;
  rtx tem;
  if (rtx c = constant_of_pseudo(op0)) {
    op0 = c;
  } else if (rtx c1 = constant_of_pseudo(op1)) {
    op1 = c1;
  } else if (GET_CODE(op0) == PLUS && (tem = subst_indexed_address(op0)) != op0) {
    op0 = tem;
  } else if (GET_CODE(op1) == PLUS && (tem = subst_indexed_address(op1)) != op1) {
    op1 = tem;
  } else {
    return addr;
  }
  if (GET_CODE(op1) == PLUS) {
    op2 = XEXP(op1, 1);
    op1 = XEXP(op1, 0);
  } else if (GET_CODE(op0) == PLUS) {
    op2 = op1;
    op1 = XEXP(op0, 1);
    op0 = XEXP(op0, 0);
  }
  if (op2) return form_sum(op0, form_sum(op1, op2));
  return form_sum(op0, op1);
}

void find_reloads_address_part(rtx x, rtx *loc, reg_class class_, machine_mode mode, int opnum,
                               reload_type type, int ind_levels) {
  if (CONSTANT_P(x) && preferred_reload_class(x, class_) == NO_REGS) {
    reload_outside_effects++;
    rtx tem = force_const_mem(mode, x);
    find_reloads_address(mode, &tem, XEXP(tem, 0), &XEXP(tem, 0), opnum, type, ind_levels);
    x = tem;
  } else if (GET_CODE(x) == PLUS && CONSTANT_P(XEXP(x, 1)) && preferred_reload_class(XEXP(x, 1), class_) == NO_REGS) {
    reload_outside_effects++;
    rtx tem = force_const_mem(GET_MODE(x), XEXP(x, 1));
    x = gen_rtx(PLUS, GET_MODE(x), XEXP(x, 0), tem);
    find_reloads_address(mode, &XEXP(x, 1), XEXP(tem, 0), &XEXP(tem, 0), opnum, type, ind_levels);
  }
  push_reload(x, nullptr, loc, nullptr, class_, mode, VOIDmode, 0, 0, opnum, type);
}

// Makes AD, the address at LOC of a memory access of MODE in this_insn,
// valid: pushes the reloads it needs (operand OPNUM, kind TYPE) or replaces
// pseudos by their constant equivalents in place. MEMREFLOC is where the
// MEM whose address this is stands, or null when there is none or it must
// not be copied; it is copied before its address is changed, since the MEM
// may be shared, and LOC then points into the copy. IND_LEVELS is how many
// memory indirections the address may keep. Reads the equivalences
// (reg_equiv_constant, reg_equiv_address, reg_equiv_memory_loc), the
// register allocation (reg_renumber) and the insn's summing step; writes
// the reload tables through push_reload. Returns 1 when the whole address
// was reloaded or replaced (a caller's auto-increment cannot stay), 0 when
// the address stands, possibly with equivalents substituted.
int find_reloads_address(machine_mode mode, rtx *memrefloc, rtx ad, rtx *loc, int opnum, reload_type type,
                         int ind_levels) {
  // A register as the whole address.
  if (GET_CODE(ad) == REG) {
    int regno = REGNO(ad);
    if (rtx c = equiv_constant(regno); c && strict_memory_address_p(mode, c)) {
      *loc = ad = c;
      return 1;
    }
    if (equiv_address(regno)) {
      rtx tem = make_memloc(ad, regno);
      find_reloads_address(GET_MODE(tem), nullptr, XEXP(tem, 0), &XEXP(tem, 0), opnum, type, ind_levels);
      push_reload(tem, nullptr, loc, nullptr, GENERAL_REGS, GET_MODE(ad), VOIDmode, 0, 0, opnum, type);
      return 1;
    }
    if (rtx m = equiv_mem(regno); m && ind_levels > 0 && strict_memory_address_p(mode, m)) {
      rtx a = XEXP(m, 0);
      if (GET_CODE(a) == REG || (GET_CODE(a) == PLUS && GET_CODE(XEXP(a, 0)) == REG && CONSTANT_P(XEXP(a, 1))))
        return 0;
    }
    if (regno < FIRST_PSEUDO_REGISTER && regno_ok_for_base_p(regno) && !regno_clobbered_p(regno, this_insn))
      return 0;
    push_reload(ad, nullptr, loc, nullptr, GENERAL_REGS, GET_MODE(ad), VOIDmode, 0, 0, opnum, type);
    return 1;
  }

  // A valid address may still name pseudos with constant equivalents.
  if (strict_memory_address_p(mode, ad)) {
    if (GET_CODE(ad) == PLUS && GET_CODE(XEXP(ad, 0)) == REG && GET_CODE(XEXP(ad, 1)) == CONST_INT &&
        !equiv_constant(REGNO(XEXP(ad, 0))))
      return 0;
    subst_reg_equivs_changed = 0;
    *loc = subst_reg_equivs(ad);
    if (!subst_reg_equivs_changed) return 0;
    if (strict_memory_address_p(mode, ad)) return 0;
  }

  // Memory indirection.
  if (GET_CODE(ad) == MEM) {
    rtx tem = ad;
    find_reloads_address(GET_MODE(ad), &tem, XEXP(ad, 0), &XEXP(ad, 0), opnum, type,
                         ind_levels == 0 ? 0 : ind_levels - 1);
    if (tem != ad && memrefloc) {
      *memrefloc = copy_rtx(*memrefloc);
      copy_replacements(tem, XEXP(*memrefloc, 0));
      loc = &XEXP(*memrefloc, 0);
    }
    rtx a = XEXP(tem, 0);
    if (ind_levels == 0 || (GET_CODE(a) == SYMBOL_REF && !indirect_symref_ok) || GET_CODE(a) == MEM ||
        !(GET_CODE(a) == REG ||
          (GET_CODE(a) == PLUS && GET_CODE(XEXP(a, 0)) == REG && GET_CODE(XEXP(a, 1)) == CONST_INT))) {
      push_reload(tem, nullptr, loc, nullptr, GENERAL_REGS, GET_MODE(tem), VOIDmode, 0, 0, opnum, type);
      return 1;
    }
    return 0;
  }

  // A base register with a displacement that does not fit.
  if (GET_CODE(ad) == PLUS && GET_CODE(XEXP(ad, 0)) == REG && REGNO(XEXP(ad, 0)) < FIRST_PSEUDO_REGISTER &&
      regno_ok_for_base_p(REGNO(XEXP(ad, 0))) && GET_CODE(XEXP(ad, 1)) == CONST_INT) {
    if (memrefloc) {
      *memrefloc = copy_rtx(*memrefloc);
      loc = &XEXP(*memrefloc, 0);
    }
    if (double_reg_address_ok) {
      *loc = ad = gen_rtx(PLUS, GET_MODE(ad), XEXP(ad, 0), XEXP(ad, 1));
      find_reloads_address_part(XEXP(ad, 1), &XEXP(ad, 1), INDEX_REGS, GET_MODE(ad), opnum, type, ind_levels);
    } else {
      find_reloads_address_part(ad, loc, GENERAL_REGS, SImode, opnum, type, ind_levels);
    }
    return 1;
  }

  // A frame, argument or stack pointer sum with an index and a
  // displacement that the address form does not accept.
  if (GET_CODE(ad) == PLUS && GET_CODE(XEXP(ad, 1)) == CONST_INT && GET_CODE(XEXP(ad, 0)) == PLUS &&
      !memory_address_p(mode, ad)) {
    rtx inner = XEXP(ad, 0);
    rtx p0 = XEXP(inner, 0);
    rtx p1 = XEXP(inner, 1);
    bool ptr0 = p0 == frame_pointer_rtx || p0 == arg_pointer_rtx || p0 == stack_pointer_rtx;
    bool ptr1 = p1 == frame_pointer_rtx || p1 == arg_pointer_rtx || p1 == stack_pointer_rtx;
    if (ptr0) {
      *loc = ad = gen_rtx(PLUS, GET_MODE(ad), plus_constant_wide(p0, INTVAL(XEXP(ad, 1))), p1);
      find_reloads_address_part(XEXP(ad, 0), &XEXP(ad, 0), GENERAL_REGS, GET_MODE(ad), opnum, type, ind_levels);
      find_reloads_address_1(XEXP(ad, 1), 1, &XEXP(ad, 1), opnum, type, 0);
      return 1;
    }
    if (ptr1) {
      *loc = ad = gen_rtx(PLUS, GET_MODE(ad), p0, plus_constant_wide(p1, INTVAL(XEXP(ad, 1))));
      find_reloads_address_part(XEXP(ad, 1), &XEXP(ad, 1), GENERAL_REGS, GET_MODE(ad), opnum, type, ind_levels);
      find_reloads_address_1(XEXP(ad, 0), 1, &XEXP(ad, 0), opnum, type, 0);
      return 1;
    }
  }

  // A sum that becomes valid once one constant equivalent is put in.
  if (GET_CODE(ad) == PLUS) {
    rtx tem = subst_indexed_address(ad);
    if (tem != ad && strict_memory_address_p(mode, tem)) {
      subst_reg_equivs_changed = 0;
      tem = subst_reg_equivs(tem);
      if (!subst_reg_equivs_changed || strict_memory_address_p(mode, tem)) {
        *loc = tem;
        return 0;
      }
    }
  }

  // At the second step a scaled index whose pseudo has a constant
  // equivalent goes into the displacement, instead of the constant being
  // loaded into an index register.
  if (GET_CODE(ad) == PLUS && summing_step(this_insn) >= OFFSET_RELOADED) {
    rtx folded = fold_constant_indexes(ad);
    if (folded != ad) {
      if (memrefloc) {
        *memrefloc = copy_rtx(*memrefloc);
        loc = &XEXP(*memrefloc, 0);
      }
      *loc = folded;
      return find_reloads_address(mode, memrefloc, folded, loc, opnum, type, ind_levels);
    }
  }

  // A constant that is not a valid address.
  if (CONSTANT_P(ad) && !strict_memory_address_p(mode, ad)) {
    if (memrefloc && GET_CODE(ad) == SYMBOL_REF && CONSTANT_POOL_ADDRESS_P(ad)) {
      *memrefloc = copy_rtx(*memrefloc);
      loc = &XEXP(*memrefloc, 0);
    }
    find_reloads_address_part(ad, loc, GENERAL_REGS, SImode, opnum, type, ind_levels);
    return 1;
  }

  // In an insn that needs more registers than there are, a base and an
  // index (scaled or not) that both live in memory are summed into one
  // register, the displacement kept: reloaded one by one they hold two
  // registers for the operand while the insn runs. At the second step a
  // slot that elimination put in the place of a pseudo counts as a term in
  // memory too.
  if (GET_CODE(ad) == PLUS && sums_address_terms(this_insn)) {
    rtx *sum = GET_CODE(XEXP(ad, 0)) == PLUS && CONSTANT_P(XEXP(ad, 1)) ? &XEXP(ad, 0) : loc;
    if (sum_in_memory_p(*sum, summing_step(this_insn) >= OFFSET_RELOADED)) {
      push_reload(*sum, nullptr, sum, nullptr, GENERAL_REGS, GET_MODE(*sum), VOIDmode, 0, 0, opnum, type);
      return 1;
    }
  }

  // Any other address: its base and index terms are reloaded as needed.
  return find_reloads_address_1(ad, 0, loc, opnum, type, ind_levels);
}

namespace {

bool address_term_kind(rtx_code c) { return c == MULT || c == SIGN_EXTEND || c == ZERO_EXTEND || c == TRUNCATE; }
bool const_term(rtx_code c) { return c == CONST_INT || c == CONST || c == SYMBOL_REF || c == LABEL_REF; }

}  // namespace

// Pushes the reloads that the part X of an address (at LOC) needs: CONTEXT 1
// means X stands where an index register goes, 0 where a base register goes.
// Of a sum, the multiplied or extended term or the one beside a memory term
// is taken as the index; of two registers the roles follow which fits which.
// Registers not fitting, pseudos without a hard register, memory terms and
// auto-increments of such (with reload_inc set to the step) get a reload of
// the needed class for operand OPNUM of kind TYPE; pseudos with an
// equivalent constant or address are replaced through it. Returns 1 when X
// as a whole was reloaded, 0 otherwise; an auto-increment of a pseudo with a
// constant equivalent is an internal error.
int find_reloads_address_1(rtx x, int context, rtx *loc, int opnum, reload_type type, int ind_levels) {
  rtx_code code = GET_CODE(x);
  reg_class class_ = context ? INDEX_REGS : GENERAL_REGS;
  auto acceptable = [context](int regno) {
    return context ? regno_ok_for_index_p(regno) : regno_ok_for_base_p(regno);
  };

  if (code == PLUS) {
    rtx orig_op0 = XEXP(x, 0);
    rtx orig_op1 = XEXP(x, 1);
    rtx op0 = orig_op0;
    rtx op1 = orig_op1;
    if (GET_CODE(op0) == SUBREG) {
      op0 = SUBREG_REG(op0);
      if (GET_CODE(op0) == REG && REGNO(op0) < FIRST_PSEUDO_REGISTER)
        op0 = gen_rtx(REG, word_mode, REGNO(op0) + SUBREG_WORD(orig_op0));
    }
    if (GET_CODE(op1) == SUBREG) {
      op1 = SUBREG_REG(op1);
      if (GET_CODE(op1) == REG && REGNO(op1) < FIRST_PSEUDO_REGISTER)
        op1 = gen_rtx(REG, GET_MODE(op1), REGNO(op1) + SUBREG_WORD(orig_op1));
    }
    rtx_code c0 = GET_CODE(op0);
    rtx_code c1 = GET_CODE(op1);
    if (address_term_kind(c0) || c1 == MEM) {
      find_reloads_address_1(orig_op0, 1, &XEXP(x, 0), opnum, type, ind_levels);
      find_reloads_address_1(orig_op1, 0, &XEXP(x, 1), opnum, type, ind_levels);
    } else if (address_term_kind(c1) || c0 == MEM) {
      find_reloads_address_1(orig_op0, 0, &XEXP(x, 0), opnum, type, ind_levels);
      find_reloads_address_1(orig_op1, 1, &XEXP(x, 1), opnum, type, ind_levels);
    } else if (const_term(c0)) {
      find_reloads_address_1(orig_op1, 0, &XEXP(x, 1), opnum, type, ind_levels);
    } else if (const_term(c1)) {
      find_reloads_address_1(orig_op0, 0, &XEXP(x, 0), opnum, type, ind_levels);
    } else if (c0 == REG && c1 == REG) {
      int r0 = REGNO(op0);
      int r1 = REGNO(op1);
      if ((regno_ok_for_index_p(r0) && regno_ok_for_base_p(r1)) ||
          (regno_ok_for_index_p(r1) && regno_ok_for_base_p(r0))) {
        // Nothing to do.
      } else if (regno_ok_for_base_p(r1)) {
        find_reloads_address_1(orig_op0, 1, &XEXP(x, 0), opnum, type, ind_levels);
      } else if (regno_ok_for_base_p(r0)) {
        find_reloads_address_1(orig_op1, 1, &XEXP(x, 1), opnum, type, ind_levels);
      } else if (regno_ok_for_index_p(r1)) {
        find_reloads_address_1(orig_op0, 0, &XEXP(x, 0), opnum, type, ind_levels);
      } else if (regno_ok_for_index_p(r0)) {
        find_reloads_address_1(orig_op1, 0, &XEXP(x, 1), opnum, type, ind_levels);
      } else {
        find_reloads_address_1(orig_op0, 1, &XEXP(x, 0), opnum, type, ind_levels);
        find_reloads_address_1(orig_op1, 0, &XEXP(x, 1), opnum, type, ind_levels);
      }
    } else if (c0 == REG) {
      find_reloads_address_1(orig_op0, 1, &XEXP(x, 0), opnum, type, ind_levels);
      find_reloads_address_1(orig_op1, 0, &XEXP(x, 1), opnum, type, ind_levels);
    } else if (c1 == REG) {
      find_reloads_address_1(orig_op1, 1, &XEXP(x, 1), opnum, type, ind_levels);
      find_reloads_address_1(orig_op0, 0, &XEXP(x, 0), opnum, type, ind_levels);
    }
    return 0;
  }

  if (inc_code_p(code)) {
    rtx inner = XEXP(x, 0);
    if (GET_CODE(inner) == REG) {
      int regno = REGNO(inner);
      if (equiv_constant(regno)) reload_internal_error(this_insn);
      rtx x_orig = x;
      if (equiv_address(regno)) {
        rtx tem = make_memloc(inner, regno);
        find_reloads_address(GET_MODE(tem), nullptr, XEXP(tem, 0), &XEXP(tem, 0), opnum, type, ind_levels);
        x = gen_rtx(code, GET_MODE(x), tem);
      }
      if (regno >= FIRST_PSEUDO_REGISTER && reg_renumber[regno] >= 0) regno = reg_renumber[regno];
      if (regno >= FIRST_PSEUDO_REGISTER || !acceptable(regno)) {
        int reloadnum = push_reload(x, nullptr, loc, nullptr, class_, GET_MODE(x), GET_MODE(x), 0, 0, opnum, type);
        reload_inc[reloadnum] = find_inc_amount(PATTERN(this_insn), XEXP(x_orig, 0));
        return 1;
      }
      return 0;
    }
    if (GET_CODE(inner) == MEM) {
      find_reloads_address(GET_MODE(x), &XEXP(x, 0), XEXP(inner, 0), &XEXP(inner, 0), opnum, type, ind_levels);
      int reloadnum = push_reload(x, nullptr, loc, nullptr, class_, GET_MODE(x), VOIDmode, 0, 0, opnum, type);
      reload_inc[reloadnum] = find_inc_amount(PATTERN(this_insn), XEXP(x, 0));
      return 1;
    }
    return 0;
  }

  if (code == MEM) {
    find_reloads_address(GET_MODE(x), loc, XEXP(x, 0), &XEXP(x, 0), opnum, type, ind_levels);
    push_reload(*loc, nullptr, loc, nullptr, class_, GET_MODE(x), VOIDmode, 0, 0, opnum, type);
    return 1;
  }

  if (code == REG) {
    int regno = REGNO(x);
    if (rtx c = equiv_constant(regno)) {
      find_reloads_address_part(c, loc, class_, GET_MODE(x), opnum, type, ind_levels);
      return 1;
    }
    if (equiv_address(regno)) {
      x = make_memloc(x, regno);
      find_reloads_address(GET_MODE(x), nullptr, XEXP(x, 0), &XEXP(x, 0), opnum, type, ind_levels);
    }
    if (regno >= FIRST_PSEUDO_REGISTER && reg_renumber[regno] >= 0) regno = reg_renumber[regno];
    if (regno >= FIRST_PSEUDO_REGISTER || !acceptable(regno) || regno_clobbered_p(regno, this_insn)) {
      push_reload(x, nullptr, loc, nullptr, class_, GET_MODE(x), VOIDmode, 0, 0, opnum, type);
      return 1;
    }
    return 0;
  }

  if (code == SUBREG && GET_CODE(SUBREG_REG(x)) == REG) {
    int regno = REGNO(SUBREG_REG(x));
    if (regno < FIRST_PSEUDO_REGISTER) {
      if (!acceptable(regno + SUBREG_WORD(x))) {
        push_reload(x, nullptr, loc, nullptr, class_, GET_MODE(x), VOIDmode, 0, 0, opnum, type);
        return 1;
      }
    } else if (class_max_nregs(class_, GET_MODE(SUBREG_REG(x))) > reg_class_size[class_]) {
      push_reload(x, nullptr, loc, nullptr, class_, GET_MODE(x), VOIDmode, 0, 0, opnum, type);
      return 1;
    }
  }

  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--)
    if (fmt[i] == 'e') find_reloads_address_1(XEXP(x, i), context, &XEXP(x, i), opnum, type, ind_levels);
  return 0;
}

// Whether X uses a hard register in [REGNO, ENDREGNO), not counting the part
// at LOC. A pseudo counts through its memory equivalent and never when it
// has a constant one; any other pseudo here is an internal error (reload has
// replaced them all). A store's destination counts only when it is not a
// plain register (its address is used) or an earlyclobber operand, or a
// SUBREG of a pseudo referring to the range.
int refers_to_regno_for_reload_p(int regno, int endregno, rtx x, rtx *loc) {
  const rtx_slots *slots = rtx_slots_table();
repeat:
  if (!x) return 0;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG: {
      int i = REGNO(x);
      if (i >= FIRST_PSEUDO_REGISTER) {
        if (rtx m = equiv_memory_loc(i)) return refers_to_regno_for_reload_p(regno, endregno, m, nullptr);
        if (equiv_constant(i)) return 0;
        reload_internal_error(this_insn);
      }
      return endregno > i && regno < i + hard_regno_nregs(i, GET_MODE(x));
    }
    case SUBREG:
      if (GET_CODE(SUBREG_REG(x)) == REG && REGNO(SUBREG_REG(x)) < FIRST_PSEUDO_REGISTER) {
        int inner = REGNO(SUBREG_REG(x)) + SUBREG_WORD(x);
        int inner_end = inner < FIRST_PSEUDO_REGISTER ? inner + hard_regno_nregs(inner, GET_MODE(x)) : inner + 1;
        return endregno > inner && regno < inner_end;
      }
      break;
    case CLOBBER:
    case SET:
      if (&SET_DEST(x) != loc) {
        rtx dest = SET_DEST(x);
        if ((GET_CODE(dest) == SUBREG && loc != &SUBREG_REG(dest) && GET_CODE(SUBREG_REG(dest)) == REG &&
             REGNO(SUBREG_REG(dest)) >= FIRST_PSEUDO_REGISTER &&
             refers_to_regno_for_reload_p(regno, endregno, SUBREG_REG(dest), loc)) ||
            ((GET_CODE(dest) != REG || earlyclobber_operand_p(dest)) &&
             refers_to_regno_for_reload_p(regno, endregno, dest, loc)))
          return 1;
      }
      if (code == CLOBBER || loc == &SET_SRC(x)) return 0;
      x = SET_SRC(x);
      goto repeat;
    default:
      break;
  }

  // The operands from the last to the first, the first one by the loop.
  const rtx_slots &s = slots[code];
  for (unsigned left = s.exprs | s.vecs; left;) {
    int i = last_slot(left);
    left &= ~(1u << i);
    if (s.vecs & (1u << i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        if (loc != &XVECEXP(x, i, j) && refers_to_regno_for_reload_p(regno, endregno, XVECEXP(x, i, j), loc))
          return 1;
    } else if (loc != &XEXP(x, i)) {
      if (i == 0) {
        x = XEXP(x, 0);
        goto repeat;
      }
      if (GET_CODE(XEXP(x, i)) != CONST_INT && refers_to_regno_for_reload_p(regno, endregno, XEXP(x, i), loc))
        return 1;
    }
  }
  return 0;
}

int refers_to_mem_for_reload_p(rtx x) {
  if (GET_CODE(x) == MEM) return 1;
  if (GET_CODE(x) == REG) return REGNO(x) >= FIRST_PSEUDO_REGISTER && equiv_memory_loc(REGNO(x)) != nullptr;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--)
    if (fmt[i] == 'e' && XEXP(x, i) && (GET_CODE(XEXP(x, i)) == MEM || refers_to_mem_for_reload_p(XEXP(x, i))))
      return 1;
  return 0;
}

int reg_overlap_mentioned_for_reload_p(rtx x, rtx in) {
  int regno;
  if (CONSTANT_P(x)) return 0;
  if (GET_CODE(x) == SUBREG) {
    regno = REGNO(SUBREG_REG(x));
    if (regno < FIRST_PSEUDO_REGISTER) regno += SUBREG_WORD(x);
  } else if (GET_CODE(x) == REG) {
    regno = REGNO(x);
    if (regno >= FIRST_PSEUDO_REGISTER) {
      if (equiv_memory_loc(regno)) return refers_to_mem_for_reload_p(in);
      if (equiv_constant(regno)) return 0;
      reload_internal_error(this_insn);
    }
  } else if (GET_CODE(x) == MEM) {
    return refers_to_mem_for_reload_p(in);
  } else if (GET_CODE(x) == SCRATCH || GET_CODE(x) == PC || GET_CODE(x) == CC0) {
    return reg_mentioned_p(x, in);
  } else {
    reload_internal_error(this_insn);
  }
  int endregno = regno + (regno < FIRST_PSEUDO_REGISTER ? hard_regno_nregs(regno, GET_MODE(x)) : 1);
  return refers_to_regno_for_reload_p(regno, endregno, in, nullptr);
}

int find_inc_amount(rtx x, rtx inced) {
  rtx_code code = GET_CODE(x);
  if (code == MEM) {
    rtx addr = XEXP(x, 0);
    if (inc_code_p(GET_CODE(addr)) && XEXP(addr, 0) == inced) return GET_MODE_SIZE(GET_MODE(x));
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (!XEXP(x, i)) continue;
      int tem = find_inc_amount(XEXP(x, i), inced);
      if (tem != 0) return tem;
    }
    if (fmt[i] == 'E') {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--) {
        int tem = find_inc_amount(XVECEXP(x, i, j), inced);
        if (tem != 0) return tem;
      }
    }
  }
  return 0;
}

namespace {

// Whether a store into dest ends the search for an equivalent of the goal.
bool equiv_store_kills(rtx dest, int regno, int valueno, int valuenregs, int regno_end, rtx goal, bool goal_mem,
                       bool need_stable_sp, bool plain_pattern) {
  while (GET_CODE(dest) == SUBREG || GET_CODE(dest) == ZERO_EXTRACT || GET_CODE(dest) == SIGN_EXTRACT ||
         GET_CODE(dest) == STRICT_LOW_PART)
    dest = XEXP(dest, 0);
  if (GET_CODE(dest) == REG) {
    int xregno = REGNO(dest);
    int xnregs = xregno < FIRST_PSEUDO_REGISTER ? hard_regno_nregs(xregno, GET_MODE(dest)) : 1;
    if (regno >= 0 && xregno < regno_end && xregno + xnregs > regno) return true;
    if (xregno < valueno + valuenregs && xregno + xnregs > valueno) return true;
    if (goal_mem && !CONSTANT_ADDRESS_P(XEXP(goal, 0)) && reg_overlap_mentioned_for_reload_p(dest, goal))
      return true;
  } else if (GET_CODE(dest) == MEM) {
    if (goal_mem && !push_operand(dest, GET_MODE(dest))) return true;
    if (plain_pattern && regno >= FIRST_PSEUDO_REGISTER && equiv_memory_loc(regno)) return true;
    if (need_stable_sp && push_operand(dest, GET_MODE(dest))) return true;
  }
  return false;
}

}  // namespace

// Looks back from INSN, up to the previous label, for a hard register already
// holding GOAL (a register, non-volatile memory, a constant or the stack
// pointer plus a constant; with GOAL null the register GOALREG) in MODE:
// one of CLASS_, or exactly register OTHER when OTHER >= 0. REG_EQUIV notes
// count for constants. With RELOAD_REG_P, registers already chosen for
// input reloads of this insn are refused and, unless it is (short *) 1, so are
// insns reload emitted and registers marked in that table. Refuses when a
// store or call in between may change the goal or the value. Returns the
// register rtx or null.
rtx find_equiv_reg(rtx goal, rtx insn, reg_class class_, int other, short *reload_reg_p, int goalreg,
                   machine_mode mode) {
  rtx p = insn;
  rtx valtry, value = nullptr, where = nullptr;
  int regno = -1;
  int valueno = -1;
  bool goal_mem = false;
  bool goal_const = false;
  bool need_stable_sp = false;

  if (!goal) {
    regno = goalreg;
  } else if (GET_CODE(goal) == REG) {
    regno = REGNO(goal);
  } else if (GET_CODE(goal) == MEM) {
    rtx_code c = GET_CODE(XEXP(goal, 0));
    if (MEM_VOLATILE_P(goal)) return nullptr;
    if (flag_float_store && GET_MODE_CLASS(GET_MODE(goal)) == MCLASS_FLOAT) return nullptr;
    if (inc_code_p(c)) return nullptr;
    goal_mem = true;
  } else if (CONSTANT_P(goal)) {
    goal_const = true;
  } else if (GET_CODE(goal) == PLUS && XEXP(goal, 0) == stack_pointer_rtx && CONSTANT_P(XEXP(goal, 1))) {
    goal_const = true;
    need_stable_sp = true;
  } else {
    return nullptr;
  }

  // A call between a candidate and INSN refuses it (below) when the goal is
  // memory, needs a stable stack pointer or is a call-clobbered register,
  // or when every register the value may be in is call-clobbered: then the
  // scan can stop at the first call it meets, with the same result.
  bool call_refuses = goal_mem || need_stable_sp ||
                      (regno >= 0 && regno < FIRST_PSEUDO_REGISTER && call_used_regs[regno]);
  if (!call_refuses && other >= 0) {
    call_refuses = other < FIRST_PSEUDO_REGISTER && call_used_regs[other];
  } else if (!call_refuses) {
    call_refuses = true;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (((reg_class_contents[class_] >> r) & 1u) && !call_used_regs[r]) call_refuses = false;
  }

  // Scan backwards for an insn that copies the goal or into it.
  for (;;) {
    p = PREV_INSN(p);
    if (!p || GET_CODE(p) == CODE_LABEL) return nullptr;
    if (GET_CODE(p) == CALL_INSN && call_refuses) return nullptr;
    if (GET_CODE(p) != INSN) continue;
    if (reload_reg_p && reload_reg_p != reinterpret_cast<short *>(1) && INSN_UID(p) >= reload_first_uid) continue;
    rtx pat = single_set(p);
    if (!pat) continue;
    rtx src = SET_SRC(pat);
    rtx dest = SET_DEST(pat);
    valtry = nullptr;
    if (regno >= 0 && true_regnum(src) == regno && true_regnum(dest) >= 0) {
      valtry = dest;
    } else if (regno >= 0 && true_regnum(dest) == regno && true_regnum(src) >= 0) {
      valtry = src;
    } else if (goal_const && rtx_equal_p(src, goal) && true_regnum(dest) >= 0) {
      valtry = dest;
    } else if (goal_mem && true_regnum(dest) >= 0 && rtx_renumbered_equal_p(goal, src)) {
      valtry = dest;
    } else if (goal_mem && true_regnum(src) >= 0 && rtx_renumbered_equal_p(goal, dest)) {
      valtry = src;
    } else if (goal_const) {
      rtx tem = find_reg_note(p, REG_EQUIV, nullptr);
      if (tem && rtx_equal_p(XEXP(tem, 0), goal) && true_regnum(dest) >= 0) {
        valtry = dest;
      } else if (tem && GET_CODE(goal) == CONST_INT && GET_CODE(dest) == REG &&
                 GET_CODE(XEXP(tem, 0)) == CONST_DOUBLE && GET_MODE_CLASS(GET_MODE(XEXP(tem, 0))) == MCLASS_FLOAT) {
        for (int w = 0; w < 2 && !valtry; w++) {
          rtx word = operand_subword(XEXP(tem, 0), w, 0, VOIDmode);
          if (word && rtx_equal_p(word, goal)) {
            rtx v = operand_subword(dest, w, 0, VOIDmode);
            if (v && true_regnum(v) >= 0) valtry = v;
          }
        }
      }
    }
    if (!valtry) continue;
    valueno = true_regnum(valtry);
    if (other >= 0 ? valueno == other
                   : (valueno < FIRST_PSEUDO_REGISTER && ((reg_class_contents[class_] >> valueno) & 1u))) {
      value = valtry;
      where = p;
      break;
    }
  }

  // Reject the candidate where it cannot serve.
  if (find_reg_note(where, REG_UNUSED, value)) return nullptr;
  if (GET_MODE(value) != mode) return nullptr;
  int valuenregs = valueno < FIRST_PSEUDO_REGISTER ? hard_regno_nregs(valueno, mode) : 1;
  if (goal_mem && value == SET_DEST(single_set(where)) &&
      refers_to_regno_for_reload_p(valueno, valueno + valuenregs, goal, nullptr))
    return nullptr;
  int regno_end = regno;
  if (regno >= 0)
    regno_end = regno + (regno < FIRST_PSEUDO_REGISTER ? hard_regno_nregs(regno, mode) : 1);
  if (!goal_mem && !goal_const && regno >= 0 && valueno < regno_end && regno < valueno + valuenregs)
    return nullptr;
  if (reload_reg_p && reload_reg_p != reinterpret_cast<short *>(1) && valueno < FIRST_PSEUDO_REGISTER &&
      reload_reg_p[valueno] >= 0)
    return nullptr;
  if (reload_reg_p) {
    for (int i = 0; i < n_reloads; i++)
      if (reload_reg_rtx[i] && reload_in[i]) {
        int r = true_regnum(reload_reg_rtx[i]);
        int rn = hard_regno_nregs(r, GET_MODE(reload_reg_rtx[i]));
        if (r < valueno + valuenregs && r + rn > valueno) return nullptr;
      }
  }
  if (valueno == STACK_POINTER_REGNUM || (goal_mem && reg_mentioned_p(stack_pointer_rtx, goal)))
    need_stable_sp = true;

  // Verify that nothing between where and insn changes the goal or the
  // value.
  p = insn;
  while (p != where) {
    p = PREV_INSN(p);
    if (p == where) break;
    if (!INSN_P(p)) continue;
    if (GET_CODE(p) == CALL_INSN) {
      if ((regno >= 0 && regno < FIRST_PSEUDO_REGISTER && call_used_regs[regno]) ||
          (valueno < FIRST_PSEUDO_REGISTER && call_used_regs[valueno]) || goal_mem || need_stable_sp)
        return nullptr;
    }
    rtx pat = PATTERN(p);
    if (GET_CODE(pat) == SET || GET_CODE(pat) == CLOBBER) {
      if (equiv_store_kills(SET_DEST(pat), regno, valueno, valuenregs, regno_end, goal, goal_mem, need_stable_sp,
                            true))
        return nullptr;
    } else if (GET_CODE(pat) == PARALLEL) {
      for (int i = XVECLEN(pat, 0) - 1; i >= 0; i--) {
        rtx v1 = XVECEXP(pat, 0, i);
        if ((GET_CODE(v1) == SET || GET_CODE(v1) == CLOBBER) &&
            equiv_store_kills(SET_DEST(v1), regno, valueno, valuenregs, regno_end, goal, goal_mem, need_stable_sp,
                              false))
          return nullptr;
      }
    }
    if (GET_CODE(p) == CALL_INSN)
      for (rtx link = CALL_INSN_FUNCTION_USAGE(p); link; link = XEXP(link, 1)) {
        rtx u = XEXP(link, 0);
        if (GET_CODE(u) == CLOBBER &&
            equiv_store_kills(XEXP(u, 0), regno, valueno, valuenregs, regno_end, goal, goal_mem, need_stable_sp,
                              false))
          return nullptr;
      }
  }
  return value;
}

}  // namespace compiler
