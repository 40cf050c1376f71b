// RTL construction: gen_rtx and the shared objects it hands out, pseudo
// registers and labels of the current function, the parts of values (low
// and high parts, words), memory references with a new mode or address, the
// unsharing of a function's RTL, and the once-per-run and once-per-function
// set-up of this state.
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/rtl_alloc.h"
#include "compiler/core/upcalls.h"
#include "compiler/target/i386.h"

namespace compiler {

rtx pc_rtx;
rtx cc0_rtx;
// The entry for value v is at index v + 64. gen_rtx hands out these objects for small values, so
// such constants can be compared by pointer.
rtx const_int_rtx[129];
rtx const0_rtx, const1_rtx, const2_rtx, constm1_rtx, const_true_rtx;
// Indexed by the value 0, 1 or 2 and then by mode; init_emit_once fills it.
rtx const_tiny_rtx[3][MAX_MACHINE_MODE];
rtx stack_pointer_rtx, frame_pointer_rtx, hard_frame_pointer_rtx;
rtx arg_pointer_rtx;
rtx virtual_incoming_args_rtx, virtual_stack_vars_rtx;
rtx virtual_stack_dynamic_rtx, virtual_outgoing_args_rtx;
rtx static_chain_rtx, static_chain_incoming_rtx;
rtx pic_offset_table_rtx;
rtx struct_value_rtx, struct_value_incoming_rtx;

machine_mode byte_mode, word_mode, ptr_mode;
real_value dconst0, dconst1, dconst2, dconstm1;

// Runs on through the whole compilation: init_emit records it in first_label_num but does not
// reset it, so labels of different functions get different numbers.
int label_num = 1;
// Zero means that no label limit was set; otherwise max_label_num may return it instead of
// label_num.
int last_label_num;
int base_label_num;
std::vector<label_range> nested_label_ranges;
// Once this is nonzero gen_reg_rtx aborts, and addresses are checked instead of being made valid.
int reload_completed;

namespace {

// Must exceed LAST_VIRTUAL_REGISTER, because init_emit stores the virtual registers in the fresh
// tables without a bounds check.
constexpr int initial_regno_table_length = 121;

// A hard register that stands for itself: not one of the shared pointer
// registers, and not the function's value register while that matters.
bool plain_hard_reg_p(rtx x) {
  // The excluded registers are known by their address elsewhere, so the functions below wrap them
  // in a SUBREG where they would renumber or change the mode of any other hard register.
  return REGNO(x) < FIRST_PSEUDO_REGISTER && x != frame_pointer_rtx &&
         x != arg_pointer_rtx && x != stack_pointer_rtx &&
         !(REG_FUNCTION_VALUE_P(x) && rtx_equal_function_value_matters);
}

rtx make_subreg(machine_mode mode, rtx inner, int word) {
  return gen_rtx(SUBREG, mode, inner, word);
}

// Replace both register tables by zeroed arrays of new_length entries that
// keep the old entries.
void grow_regno_tables(int new_length) {
  // The new tables come from oballoc and the old ones are not released here. A pointer into the
  // old tables goes stale, so callers must read regno_reg_rtx and regno_pointer_flag again after a
  // call.
  char *flags = oballoc(new_length);
  std::memset(flags, 0, static_cast<size_t>(new_length));
  rtx *regs = reinterpret_cast<rtx *>(oballoc(new_length * static_cast<int>(sizeof(rtx))));
  std::memset(regs, 0, new_length * sizeof(rtx));
  // Before the first function (after errors) there are no tables yet.
  if (regno_pointer_flag && regno_reg_rtx && regno_pointer_flag_length > 0) {
    std::memcpy(flags, regno_pointer_flag, static_cast<size_t>(regno_pointer_flag_length));
    std::memcpy(regs, regno_reg_rtx, regno_pointer_flag_length * sizeof(rtx));
  }
  regno_pointer_flag = flags;
  regno_reg_rtx = regs;
  regno_pointer_flag_length = new_length;
}

// The number of operands of a code whose format has no unused slot and
// only letters gen_rtx accepts, so that its operands fill the slots in
// order; -1 for the other codes.
constexpr int filled_slot_count(const char *fmt) {
  // The format "ee" gives 2, while "e0" gives -1 because of its unused slot.
  int n = 0;
  for (; fmt[n] != 0; n++) {
    switch (fmt[n]) {
      case 'i': case 'w': case 's': case 'e': case 'u': case 'E':
        break;
      default:
        return -1;
    }
  }
  return n;
}

// Worked out at compile time, so gen_rtx_operands decides with one table lookup whether operands
// can be stored directly.
constexpr signed char filled_slots[NUM_RTX_CODE] = {
#define KIV_RTX_FILLED(code, name, format, cls) static_cast<signed char>(filled_slot_count(format)),
    RTX_CODE_LIST(KIV_RTX_FILLED)
#undef KIV_RTX_FILLED
};

// Whether every slot of a code is an expression (the sets, sums, memory
// references and most operators), so that a walk needs no format letters.
constexpr bool expression_slots_only(const char *fmt) {
  for (; *fmt != 0; fmt++)
    if (*fmt != 'e') return false;
  return true;
}

constexpr bool only_expression_slots[NUM_RTX_CODE] = {
#define KIV_RTX_ONLY_E(code, name, format, cls) expression_slots_only(format),
    RTX_CODE_LIST(KIV_RTX_ONLY_E)
#undef KIV_RTX_ONLY_E
};

}  // namespace

// ---------------------------------------------------------------------------
// Constructors.

namespace {

// Out of line, so that the common path needs no saved registers: a new
// chunk for the rtx, and the slots of a code with an unused slot or more
// than three operands, stored in format order.
[[gnu::noinline]] rtx gen_rtx_in_new_chunk(rtx_code code, machine_mode mode, const rtunion *ops,
                                           int n);
[[gnu::noinline]] rtx fill_slots_by_format(rtx x, const rtunion *ops, int n);

}  // namespace

// The work is done in the current chunk of the RTL obstack; when that is
// full, gen_rtx_in_new_chunk starts a new one and comes back, so that the
// common path keeps no state across a call.
rtx gen_rtx_operands(rtx_code code, machine_mode mode, const rtunion *ops, int n) {
  // Small integers and the fixed pointer registers come back as shared objects, so a caller must
  // not modify a result of those kinds. Everything else is a new rtx whose operands are stored in
  // format order. The mode argument is ignored for a CONST_INT.
  if (code == CONST_INT) {
    int v = ops[0].rt_int;
    if (v >= -64 && v <= 64) return const_int_rtx[v + 64];
    rtx x = allocate_rtx_in_chunk(CONST_INT);
    if (x == nullptr) return gen_rtx_in_new_chunk(code, mode, ops, n);
    INTVAL(x) = v;
    return x;
  }
  if (code == REG) {
    int regno = ops[0].rt_int;
    // The null tests let init_emit_once create these three registers through this very function.
    // While reload is in progress a separate REG is made each time, and so it is for a mode other
    // than SImode.
    if (mode == SImode && !reload_in_progress) {
      if (frame_pointer_rtx && regno == FRAME_POINTER_REGNUM) return frame_pointer_rtx;
      if (arg_pointer_rtx && regno == ARG_POINTER_REGNUM) return arg_pointer_rtx;
      if (stack_pointer_rtx && regno == STACK_POINTER_REGNUM) return stack_pointer_rtx;
    }
    rtx x = allocate_rtx_in_chunk(REG);
    if (x == nullptr) return gen_rtx_in_new_chunk(code, mode, ops, n);
    PUT_MODE(x, mode);
    REGNO(x) = regno;
    return x;
  }
  rtx x = allocate_rtx_in_chunk(code);
  if (x == nullptr) return gen_rtx_in_new_chunk(code, mode, ops, n);
  PUT_MODE(x, mode);
  // A wrong operand count fails this test as well and so reaches fill_slots_by_format, which
  // aborts on it.
  if (filled_slots[code] == n && n <= 3) {
    // Most codes have one to three operands: stored without a loop.
    switch (n) {
      case 3: x->fld[2] = ops[2]; [[fallthrough]];
      case 2: x->fld[1] = ops[1]; [[fallthrough]];
      case 1: x->fld[0] = ops[0]; [[fallthrough]];
      default: break;
    }
    return x;
  }
  return fill_slots_by_format(x, ops, n);
}

namespace {

// Here i walks the slots and k the operands: with a format of "e0e", two operands land in slots 0
// and 2, and slot 1 is not written. Too few or too many operands abort, as does an unknown format
// letter.
rtx fill_slots_by_format(rtx x, const rtunion *ops, int n) {
  rtx_code code = GET_CODE(x);
  const char *fmt = GET_RTX_FORMAT(code);
  int k = 0;
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    switch (fmt[i]) {
      case '0':
        break;
      case 'i': case 'w': case 's': case 'e': case 'u': case 'E':
        if (k >= n) std::abort();
        x->fld[i] = ops[k++];
        break;
      default:
        std::abort();
    }
  }
  if (k != n) std::abort();
  return x;
}

// Starts over from the beginning; nothing was stored in the failed attempt, so the repeat has no
// side effects to undo.
rtx gen_rtx_in_new_chunk(rtx_code code, machine_mode mode, const rtunion *ops, int n) {
  make_room_for_rtx(code);
  return gen_rtx_operands(code, mode, ops, n);
}

}  // namespace

// An empty vector is represented by a null pointer, which is why the walks in this file test XVEC
// before reading a length. The variable arguments must all be of type rtx, since they are fetched
// as such.
rtvec gen_rtvec(int n, ...) {
  if (n == 0) return nullptr;
  va_list ap;
  va_start(ap, n);
  rtvec v = rtvec_alloc(n);
  for (int i = 0; i < n; i++) RTVEC_ELT(v, i) = va_arg(ap, rtx);
  va_end(ap);
  return v;
}

// Copies the pointers and not the expressions they point to. The unsharing code uses it to give a
// copied rtx a vector of its own.
rtvec gen_rtvec_v(int n, rtx *argp) {
  if (n == 0) return nullptr;
  rtvec v = rtvec_alloc(n);
  for (int i = 0; i < n; i++) RTVEC_ELT(v, i) = argp[i];
  return v;
}

// Gives out the next register number and enters the new REG in regno_reg_rtx. New pseudos are
// impossible from the start of reload on, so a call then aborts.
rtx gen_reg_rtx(machine_mode mode) {
  if (reload_in_progress || reload_completed) std::abort();
  machine_mode_class mclass = GET_MODE_CLASS(mode);
  // A complex value lives in two pseudos, one for each part. The CONCAT returned has no register
  // number itself, so callers must not expect a REG for these modes.
  if (mclass == MCLASS_COMPLEX_INT || mclass == MCLASS_COMPLEX_FLOAT) {
    machine_mode part = mode_for_size(
        static_cast<unsigned>(GET_MODE_UNIT_SIZE(mode) * 8),
        mclass == MCLASS_COMPLEX_FLOAT ? MCLASS_FLOAT : MCLASS_INT, 0);
    rtx realpart = gen_reg_rtx(part);
    rtx imagpart = gen_reg_rtx(part);
    return gen_rtx(CONCAT, mode, realpart, imagpart);
  }
  // Numbers rise by one at a time, so testing for equality is enough. The table grows from 121
  // entries to 242 and so on, and it must grow before the store below.
  if (reg_rtx_no == regno_pointer_flag_length)
    grow_regno_tables(regno_pointer_flag_length * 2);
  // A pseudo is never one of the shared pointer registers gen_rtx hands
  // out, so its register rtx is made here directly.
  rtx val;
  if (reg_rtx_no >= FIRST_PSEUDO_REGISTER) {
    val = allocate_rtx(REG);
    PUT_MODE(val, mode);
    REGNO(val) = reg_rtx_no;
  } else {
    val = gen_rtx(REG, mode, reg_rtx_no);
  }
  // The number is taken only now, after any growth of the tables, and the entry is the one REG
  // that stands for this pseudo.
  regno_reg_rtx[reg_rtx_no++] = val;
  return val;
}

// The label is not yet part of any insn chain: its uid is 0 and both links are null. Its number is
// used up even if the label is never emitted.
rtx gen_label_rtx() {
  rtx label = allocate_rtx(CODE_LABEL);
  INSN_UID(label) = 0;
  PREV_INSN(label) = nullptr;
  NEXT_INSN(label) = nullptr;
  CODE_LABEL_NUMBER(label) = label_num++;
  LABEL_NAME(label) = nullptr;
  LABEL_NUSES(label) = 0;
  return label;
}

rtx gen_inline_header_rtx(rtx first_insn_arg, rtx first_parm_insn, int first_labelno,
                          int last_labelno, int max_parm_regnum, int max_regnum,
                          int args_size, int pops_args, rtx stack_slots,
                          rtx forced_labels_arg, int function_flags,
                          int outgoing_args_size, rtvec original_arg_vector,
                          rtx original_decl_initial) {
  // The operands must stand in the order of the INLINE_HEADER format, as gen_rtx assigns them by
  // position. The header takes an insn uid like an ordinary insn.
  return gen_rtx(INLINE_HEADER, VOIDmode, cur_insn_uid++, nullptr, first_insn_arg,
                 first_parm_insn, first_labelno, last_labelno, max_parm_regnum,
                 max_regnum, args_size, pops_args, stack_slots, forced_labels_arg,
                 function_flags, outgoing_args_size, original_arg_vector,
                 original_decl_initial);
}

// ---------------------------------------------------------------------------
// Register and label bookkeeping.

void mark_reg_pointer(rtx reg) { regno_pointer_flag[REGNO(reg)] = 1; }
// One more than the highest register number in use, so it serves as the bound of a loop or the
// size of a table.
int max_reg_num() { return reg_rtx_no; }

// Returns the limit set by set_new_first_and_last_label_num until a new label is made. With a base
// of 50 and a last number of 20 the answer is 20, and after label 50 has been created it is 51.
int max_label_num() {
  if (last_label_num && label_num == base_label_num) return last_label_num;
  return label_num;
}

int get_first_label_num() { return first_label_num; }

namespace {
// The nested runs of each saved header that has any.
std::unordered_map<rtx, std::vector<label_range>> nested_labels_of_header;
}  // namespace

// Stores a copy under the address of the header, so a later clearing of nested_label_ranges in
// init_emit does not affect it.
void keep_nested_label_ranges(rtx h) {
  // A header may take the place of one whose memory was given back.
  if (nested_label_ranges.empty())
    nested_labels_of_header.erase(h);
  else
    nested_labels_of_header[h] = nested_label_ranges;
}

// A header without nested runs yields a shared empty list. The reference for any other header
// holds until keep_nested_label_ranges next replaces or erases its entry.
const std::vector<label_range> &saved_nested_label_ranges(rtx h) {
  static const std::vector<label_range> none;
  auto it = nested_labels_of_header.find(h);
  return it == nested_labels_of_header.end() ? none : it->second;
}

// Remembers the current label_num, by which max_label_num can tell whether labels have been added
// since.
void set_new_first_and_last_label_num(int first, int last) {
  base_label_num = label_num;
  first_label_num = first;
  last_label_num = last;
}

namespace {

// Walks one pattern and enters each pseudo it meets in regno_reg_rtx, so that the table points at
// the very objects the insns use. If several REG objects share a number, the last one visited
// stays.
void restore_reg_data_1(rtx x) {
  switch (GET_CODE(x)) {
    case QUEUED: case CONST_INT: case CONST_DOUBLE: case SYMBOL_REF:
    case CODE_LABEL: case PC: case CC0: case LABEL_REF:
      return;
    case REG:
      if (REGNO(x) >= FIRST_PSEUDO_REGISTER) {
        // A number beyond the current maximum raises reg_rtx_no to one past it, enlarging the
        // tables first if they are too short.
        if (REGNO(x) >= reg_rtx_no) {
          reg_rtx_no = REGNO(x);
          if (reg_rtx_no >= regno_pointer_flag_length) {
            int length = regno_pointer_flag_length * 2;
            // Doubling may not be enough for a large jump: with 121 entries, register 300 needs
            // more than 242, so 330 are allocated.
            if (length < reg_rtx_no + 30) length = reg_rtx_no + 30;
            grow_regno_tables(length);
          }
          reg_rtx_no++;
        }
        regno_reg_rtx[REGNO(x)] = x;
      }
      return;
    case MEM:
      if (GET_CODE(XEXP(x, 0)) == REG) mark_reg_pointer(XEXP(x, 0));
      restore_reg_data_1(XEXP(x, 0));
      return;
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (XEXP(x, i)) restore_reg_data_1(XEXP(x, i));
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) restore_reg_data_1(XVECEXP(x, i, j));
    }
  }
}

}  // namespace

// Rebuilds the register tables and the insn counter from an existing chain of insns. Patterns
// alone are searched, not the notes attached to the insns.
void restore_reg_data(rtx first) {
  int max_uid = 0;
  for (rtx insn = first; insn; insn = NEXT_INSN(insn)) {
    if (INSN_UID(insn) > max_uid) max_uid = INSN_UID(insn);
    switch (GET_CODE(insn)) {
      case INSN: case JUMP_INSN: case CALL_INSN:
        restore_reg_data_1(PATTERN(insn));
        break;
      default:
        break;
    }
  }
  // One past the highest uid found, so that new insns cannot repeat a uid of the chain.
  cur_insn_uid = max_uid + 1;
  // Numbers below the maximum that occur in no pattern get a plain word_mode register, so no
  // pseudo is left with a null entry.
  for (int i = FIRST_PSEUDO_REGISTER; i < reg_rtx_no; i++)
    if (regno_reg_rtx[i] == nullptr) regno_reg_rtx[i] = gen_rtx(REG, word_mode, i);
}

// ---------------------------------------------------------------------------
// Parts of values.

rtx gen_lowpart_common(machine_mode mode, rtx x) {
  // Tries to express the low part without emitting any insn and returns null where it finds no
  // form for it. gen_lowpart is the variant that falls back on a copy or a new memory reference.
  if (GET_MODE(x) == mode) return x;
  // Constants have VOIDmode and thus no size to compare. Otherwise a mode with more words than x
  // is refused, while a wider mode within the same number of words may pass.
  if (GET_MODE(x) != VOIDmode && mode_words(mode) > mode_words(GET_MODE(x)))
    return nullptr;

  rtx_code code = GET_CODE(x);
  // The low part of an extension depends on how mode compares with the inner operand y. For an
  // SImode extension of a QImode y, the QImode part is y itself and the HImode part is a shorter
  // extension of y. If y is wider than mode, the low part of y is taken.
  if ((code == SIGN_EXTEND || code == ZERO_EXTEND) && int_or_partial_int_mode_p(mode)) {
    rtx y = XEXP(x, 0);
    if (GET_MODE(y) == mode) return y;
    if (GET_MODE_SIZE(GET_MODE(y)) > GET_MODE_SIZE(mode)) return gen_lowpart_common(mode, y);
    if (GET_MODE_SIZE(GET_MODE(x)) > GET_MODE_SIZE(mode)) return gen_rtx(code, mode, y);
    return nullptr;
  }
  // Refers to the inner register directly, so that no SUBREG of a SUBREG arises. When the inner
  // register already has the wanted mode and the word is 0, the register alone will do.
  if (code == SUBREG &&
      (GET_MODE_SIZE(mode) <= UNITS_PER_WORD ||
       GET_MODE_SIZE(mode) == GET_MODE_UNIT_SIZE(GET_MODE(x)))) {
    if (GET_MODE(SUBREG_REG(x)) == mode && SUBREG_WORD(x) == 0) return SUBREG_REG(x);
    return make_subreg(mode, SUBREG_REG(x), SUBREG_WORD(x));
  }
  // A hard register may hold its own mode but not the requested one, in which case there is no low
  // part to name. Words are numbered from the low end, so the low part keeps the same register
  // number or word 0.
  if (code == REG) {
    if (REGNO(x) < FIRST_PSEUDO_REGISTER && !hard_regno_holds_mode_p(REGNO(x), mode) &&
        hard_regno_holds_mode_p(REGNO(x), GET_MODE(x)))
      return nullptr;
    if (plain_hard_reg_p(x)) return gen_rtx(REG, mode, REGNO(x));
    return make_subreg(mode, x, 0);
  }
  if (int_or_partial_int_mode_p(mode) &&
      (code == CONST_INT || (code == CONST_DOUBLE && GET_MODE(x) == VOIDmode))) {
    int bits = GET_MODE_BITSIZE(mode);
    // A 64-bit mode takes the constant as it is, and widths between 33 and 63 bits are refused.
    if (bits >= 64) return x;
    if (bits > 32) return nullptr;
    if (bits == 32)
      return code == CONST_INT ? x : gen_rtx(CONST_INT, VOIDmode, CONST_DOUBLE_LOW(x));
    // Narrow constants stay sign-extended if bits w-1 to 31 are all ones and otherwise lose the
    // bits above the width. For 8 bits, -3 stays -3, whereas 511 becomes 255.
    int v = code == CONST_INT ? INTVAL(x) : CONST_DOUBLE_LOW(x);
    unsigned keep = (1u << (bits - 1)) - 1;      // bits below bit w-1
    unsigned high = ~keep;                      // bits w-1 to 31
    if ((static_cast<unsigned>(v) & high) != high)
      v = static_cast<int>(static_cast<unsigned>(v) & ((1u << bits) - 1));
    // Hands back the same object when nothing changed, which saves an allocation.
    if (code == CONST_INT && INTVAL(x) == v) return x;
    return gen_rtx(CONST_INT, VOIDmode, v);
  }
  if (GET_MODE_CLASS(mode) == MCLASS_FLOAT && GET_MODE_SIZE(mode) == 4 && code == CONST_INT)
    return immed_real_const_1(ereal_from_float(INTVAL(x)), mode);
  if (GET_MODE_CLASS(mode) == MCLASS_FLOAT && GET_MODE_SIZE(mode) == 8 &&
      (code == CONST_INT || (code == CONST_DOUBLE && GET_MODE(x) == VOIDmode))) {
    // Low word first. A CONST_INT has a single word, so the high one is its sign: -5 gives -5 and
    // -1.
    int words[2];
    if (code == CONST_INT) {
      words[0] = INTVAL(x);
      words[1] = INTVAL(x) < 0 ? -1 : 0;
    } else {
      words[0] = CONST_DOUBLE_LOW(x);
      words[1] = CONST_DOUBLE_HIGH(x);
    }
    return immed_real_const_1(ereal_from_double(words), mode);
  }
  if (int_or_partial_int_mode_p(mode) && code == CONST_DOUBLE &&
      GET_MODE_CLASS(GET_MODE(x)) == MCLASS_FLOAT) {
    if (GET_MODE_BITSIZE(mode) == 32) return operand_subword(x, 0, 0, GET_MODE(x));
    // Both words must come out as integer constants before they can be joined into one double-word
    // constant.
    if (GET_MODE_BITSIZE(mode) == 64) {
      rtx lo = operand_subword(x, 0, 0, GET_MODE(x));
      rtx hi = operand_subword(x, 1, 0, GET_MODE(x));
      if (lo && hi && GET_CODE(lo) == CONST_INT && GET_CODE(hi) == CONST_INT)
        return immed_double_const(INTVAL(lo), INTVAL(hi), mode);
      return nullptr;
    }
  }
  return nullptr;
}

// Does not return null: whatever gen_lowpart_common cannot handle is either worked around here or
// aborts.
rtx gen_lowpart(machine_mode mode, rtx x) {
  rtx result = gen_lowpart_common(mode, x);
  if (result) return result;
  if (GET_CODE(x) == REG) {
    // Copying into another register gets around a hard register that cannot hold the narrower
    // mode.
    result = gen_lowpart_common(mode, copy_to_reg(x));
    if (!result) std::abort();
    return result;
  }
  // The low part of a value in memory is at its lowest address, so the offset is 0 and only the
  // mode changes.
  if (GET_CODE(x) == MEM) return change_address(x, mode, plus_constant_wide(XEXP(x, 0), 0));
  std::abort();
}

rtx gen_highpart(machine_mode mode, rtx x) {
  int size = GET_MODE_SIZE(mode);
  machine_mode xmode = GET_MODE(x);
  // A part wider than a word is accepted only if it is one unit of x, such as half of a complex
  // value.
  if (size > UNITS_PER_WORD && size != GET_MODE_UNIT_SIZE(xmode)) std::abort();
  switch (GET_CODE(x)) {
    case CONST_DOUBLE: {
      int v = CONST_DOUBLE_HIGH(x);
      if (GET_MODE_BITSIZE(mode) < 32)
        v = static_cast<int>(static_cast<unsigned>(v) & ((1u << GET_MODE_BITSIZE(mode)) - 1));
      return gen_rtx(CONST_INT, VOIDmode, v);
    }
    case CONST_INT:
      return const0_rtx;
    case MEM: {
      int xsize = GET_MODE_SIZE(xmode);
      // The first step finds the highest word, the second the high end within that word. A 4-byte
      // part of 8 bytes is at offset 4, a 1-byte part of 8 bytes at 4 + 3 = 7, and a 1-byte part
      // of 2 bytes at 0 + 1 = 1.
      int offset = (xsize > UNITS_PER_WORD ? xsize : UNITS_PER_WORD) -
                   (size > UNITS_PER_WORD ? size : UNITS_PER_WORD);
      if (size < UNITS_PER_WORD)
        offset -= size - (xsize < UNITS_PER_WORD ? xsize : UNITS_PER_WORD);
      return change_address(x, mode, plus_constant_wide(XEXP(x, 0), offset));
    }
    case SUBREG:
      if (SUBREG_WORD(x) != 0) std::abort();
      return gen_highpart(mode, SUBREG_REG(x));
    case REG: {
      // Counts words from the low end: a 4-byte part of an 8-byte register is word 1, and an
      // 8-byte part of a 16-byte one starts at word 2. A register of one word or less keeps word
      // 0.
      int word = 0;
      if (GET_MODE_SIZE(xmode) > UNITS_PER_WORD)
        word = (GET_MODE_SIZE(xmode) - (size > UNITS_PER_WORD ? size : UNITS_PER_WORD)) /
               UNITS_PER_WORD;
      if (plain_hard_reg_p(x)) return gen_rtx(REG, mode, REGNO(x) + word);
      return make_subreg(mode, x, word);
    }
    default:
      std::abort();
  }
}

// A CONCAT already holds the two parts separately. Any other complex value has its real part in
// the low half and its imaginary part in the high half, as gen_imagpart assumes too.
rtx gen_realpart(machine_mode mode, rtx x) {
  if (GET_CODE(x) == CONCAT && GET_MODE(XEXP(x, 0)) == mode) return XEXP(x, 0);
  return gen_lowpart(mode, x);
}

rtx gen_imagpart(machine_mode mode, rtx x) {
  if (GET_CODE(x) == CONCAT && GET_MODE(XEXP(x, 0)) == mode) return XEXP(x, 1);
  return gen_highpart(mode, x);
}

int subreg_realpart_p(rtx x) {
  if (GET_CODE(x) != SUBREG) std::abort();
  return SUBREG_WORD(x) == 0;
}

// Anything that is not a SUBREG counts as its own low part, unlike in subreg_realpart_p, which
// aborts for it.
int subreg_lowpart_p(rtx x) {
  if (GET_CODE(x) != SUBREG) return 1;
  return SUBREG_WORD(x) == 0;
}

// Gives word i of op, counted from the low end, or null if that word cannot be named. Constants
// carry no mode of their own, so the caller has to pass the mode of the whole value for them;
// without any mode the function aborts.
rtx operand_subword(rtx op, int i, int validate_address, machine_mode mode) {
  if (mode == VOIDmode) mode = GET_MODE(op);
  if (mode == VOIDmode) std::abort();
  // Refuses values smaller than a word and words past the end: word 2 of an 8-byte value would
  // need 12 bytes. A BLKmode operand has no size to test against.
  if (mode != BLKmode &&
      (GET_MODE_SIZE(mode) < UNITS_PER_WORD || GET_MODE_SIZE(mode) < UNITS_PER_WORD * (i + 1)))
    return nullptr;
  if (GET_MODE_CLASS(mode) == MCLASS_INT && GET_MODE_SIZE(mode) == UNITS_PER_WORD) return op;

  switch (GET_CODE(op)) {
    case REG:
      if (REGNO(op) < FIRST_PSEUDO_REGISTER &&
          !hard_regno_holds_mode_p(REGNO(op) + i, word_mode))
        return nullptr;
      if (plain_hard_reg_p(op)) return gen_rtx(REG, word_mode, REGNO(op) + i);
      return make_subreg(word_mode, op, i);
    case SUBREG:
      return make_subreg(word_mode, SUBREG_REG(op), i + SUBREG_WORD(op));
    case CONCAT: {
      // n is the number of words in one part. With 8-byte parts, words 0 and 1 come from the real
      // part, and words 2 and 3 are words 0 and 1 of the imaginary part.
      int n = GET_MODE_UNIT_SIZE(GET_MODE(op)) / UNITS_PER_WORD;
      if (i < n) return operand_subword(XEXP(op, 0), i, validate_address, mode);
      return operand_subword(XEXP(op, 1), i - n, validate_address, mode);
    }
    case MEM: {
      rtx addr = plus_constant_wide(XEXP(op, 0), i * UNITS_PER_WORD);
      // After reload an address can no longer be rewritten, so an invalid one gives null; before
      // that, memory_address makes it valid. Without validate_address the sum is used as it
      // stands, and the caller must check it.
      if (validate_address) {
        if (reload_completed) {
          if (!strict_memory_address_p(word_mode, addr)) return nullptr;
        } else {
          addr = memory_address(word_mode, addr);
        }
      }
      rtx new_mem = gen_rtx(MEM, word_mode, addr);
      new_mem->flags = op->flags & (RTX_V_FLAG | RTX_S_FLAG | RTX_U_FLAG);
      return new_mem;
    }
    default:
      break;
  }
  if (GET_CODE(op) == CONST_DOUBLE && GET_MODE_CLASS(mode) == MCLASS_FLOAT) {
    if (GET_MODE_BITSIZE(mode) == 64) {
      // The size test above limits i to 0 or 1 here, so it stays within the two target words.
      int k[2];
      etardouble(CONST_DOUBLE_REAL(op), k);
      return gen_rtx(CONST_INT, VOIDmode, k[i]);
    }
    if (GET_MODE_BITSIZE(mode) == 32)
      return gen_rtx(CONST_INT, VOIDmode, etarsingle(CONST_DOUBLE_REAL(op)));
  }
  // Every word of zero is zero, whatever the mode, so this comes before the test for integer
  // modes.
  if (op == const0_rtx) return op;
  if (GET_MODE_CLASS(mode) != MCLASS_INT ||
      (GET_CODE(op) != CONST_INT && GET_CODE(op) != CONST_DOUBLE))
    return nullptr;
  if (i == 0)
    return gen_rtx(CONST_INT, VOIDmode,
                   GET_CODE(op) == CONST_INT ? INTVAL(op) : CONST_DOUBLE_LOW(op));
  // A CONST_INT stores its low word alone; the word above it repeats the sign.
  if (GET_CODE(op) == CONST_INT) return gen_rtx(CONST_INT, VOIDmode, INTVAL(op) < 0 ? -1 : 0);
  return gen_rtx(CONST_INT, VOIDmode, CONST_DOUBLE_HIGH(op));
}

// Unlike operand_subword this gives a result or aborts. An operand whose word cannot be named,
// such as a symbolic constant, is first loaded into a register, which needs a real mode.
rtx operand_subword_force(rtx op, int i, machine_mode mode) {
  rtx result = operand_subword(op, i, 1, mode);
  if (result) return result;
  if (mode != BLKmode && mode != VOIDmode) {
    op = force_reg(mode, op);
    result = operand_subword(op, i, 1, mode);
  }
  if (!result) std::abort();
  return result;
}

// ---------------------------------------------------------------------------
// Memory references.

rtx change_address(rtx memref, machine_mode mode, rtx addr) {
  // Builds a new MEM and leaves memref as it was, since other expressions may still point to it.
  // VOIDmode keeps the old mode and a null addr keeps the old address.
  if (GET_CODE(memref) != MEM) std::abort();
  if (mode == VOIDmode) mode = GET_MODE(memref);
  if (addr == nullptr) addr = XEXP(memref, 0);
  // From reload on, new insns or pseudos to compute an address are out of the question, so the
  // address must be valid already.
  if (reload_in_progress || reload_completed) {
    if (!memory_address_p(mode, addr)) std::abort();
  } else {
    addr = memory_address(mode, addr);
  }
  rtx new_mem = gen_rtx(MEM, mode, addr);
  // These three flags describe the memory access and must survive a change of mode or address, so
  // they are carried over from the old reference.
  new_mem->flags = memref->flags & (RTX_V_FLAG | RTX_S_FLAG | RTX_U_FLAG);
  return new_mem;
}

// ---------------------------------------------------------------------------
// Sharing.

namespace {

bool constant_address_code_p(rtx_code code) {
  return code == LABEL_REF || code == SYMBOL_REF || code == CONST_INT || code == CONST ||
         code == HIGH;
}

// The codes copy_rtx_if_shared hands back as they are, without a look inside.
bool always_shared_code_p(rtx_code code) {
  // Either there is one object for the thing itself, as with a register or an insn, or the rtx is
  // treated as a constant that nobody changes in place.
  switch (code) {
    case INSN: case JUMP_INSN: case CALL_INSN: case BARRIER: case CODE_LABEL:
    case NOTE: case CONST_INT: case CONST_DOUBLE: case PC: case REG:
    case SCRATCH: case SYMBOL_REF: case CC0: case QUEUED:
      return true;
    default:
      return false;
  }
}

rtx copy_rtx_if_shared_1(rtx x);

// The operand after unsharing; the walk does not descend into the
// operands that are always shared.
inline rtx unshared_operand(rtx x) {
  if (x == nullptr || always_shared_code_p(GET_CODE(x))) return x;
  return copy_rtx_if_shared_1(x);
}

// X is not null and not of a code that is always shared.
rtx copy_rtx_if_shared_1(rtx x) {
  // The used flag records whether x already has a place in the RTL. The first visit sets it and
  // keeps x; a later visit finds it set and makes a copy. Callers must store the result, and the
  // flags must have been cleared beforehand with reset_used_flags, or needless copies are made.
  rtx_code code = GET_CODE(x);
  switch (code) {
    case CONST:
      // A symbol plus an integer is as constant as the symbol alone, so this form may stay shared.
      if (GET_CODE(XEXP(x, 0)) == PLUS && GET_CODE(XEXP(XEXP(x, 0), 0)) == SYMBOL_REF &&
          GET_CODE(XEXP(XEXP(x, 0), 1)) == CONST_INT)
        return x;
      break;
    case MEM: {
      rtx addr = XEXP(x, 0);
      // References to a constant address or directly to one of the two virtual frame registers may
      // stay shared as a whole.
      if (constant_address_code_p(GET_CODE(addr)) || addr == virtual_stack_vars_rtx ||
          addr == virtual_incoming_args_rtx)
        return x;
      if (GET_CODE(addr) == PLUS &&
          (XEXP(addr, 0) == virtual_stack_vars_rtx ||
           XEXP(addr, 0) == virtual_incoming_args_rtx) &&
          constant_address_code_p(GET_CODE(XEXP(addr, 1)))) {
        // The MEM itself stays shared, but its PLUS is unshared on the first visit. With the flag
        // set, later visits leave the address alone.
        if (!rtx_flag(x, RTX_USED_FLAG)) XEXP(x, 0) = copy_rtx_if_shared_1(addr);
        set_rtx_flag(x, RTX_USED_FLAG, true);
        return x;
      }
      break;
    }
    default:
      break;
  }

  bool copied = false;
  if (rtx_flag(x, RTX_USED_FLAG)) {
    rtx copy = allocate_rtx(code);
    // Copies the header and the slots of this code alone. The operands still belong to both
    // objects at this point; the loops below visit them again, find their flags set and copy them
    // in turn.
    size_t size = offsetof(rtx_def, fld) + GET_RTX_LENGTH(code) * sizeof(rtunion);
    std::memcpy(copy, x, size);
    x = copy;
    copied = true;
  }
  // Needed for the original and the copy alike, as both now have a place.
  set_rtx_flag(x, RTX_USED_FLAG, true);

  int length = GET_RTX_LENGTH(code);
  if (only_expression_slots[code]) {
    for (int i = 0; i < length; i++) XEXP(x, i) = unshared_operand(XEXP(x, i));
    return x;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < length; i++) {
    if (fmt[i] == 'e') {
      XEXP(x, i) = unshared_operand(XEXP(x, i));
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      int len = XVECLEN(x, i);
      // The raw copy still points at the vector of the original; writing the elements below
      // without a new vector would change the original as well.
      if (copied && len > 0) XVEC(x, i) = gen_rtvec_v(len, XVEC(x, i)->elem);
      for (int j = 0; j < len; j++) XVECEXP(x, i, j) = unshared_operand(XVECEXP(x, i, j));
    }
  }
  return x;
}

}  // namespace

rtx copy_rtx_if_shared(rtx orig) { return unshared_operand(orig); }

// Clears the marks left by earlier unsharing. It stops at insns, so a caller has to pass the
// pattern or the notes of an insn, not the insn itself.
void reset_used_flags(rtx x) {
  if (x == nullptr) return;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG: case QUEUED: case CONST_INT: case CONST_DOUBLE: case SYMBOL_REF:
    case CODE_LABEL: case PC: case CC0: case LABEL_REF: case INSN:
    case JUMP_INSN: case CALL_INSN: case NOTE: case BARRIER:
      return;
    default:
      break;
  }
  set_rtx_flag(x, RTX_USED_FLAG, false);
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    if (fmt[i] == 'e') {
      reset_used_flags(XEXP(x, i));
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) reset_used_flags(XVECEXP(x, i, j));
    }
  }
}

// Follows the chain from insn to its end and unshares the pattern, notes and links of each real
// insn. Labels, barriers and notes are passed over.
void unshare_all_rtl(rtx insn) {
  for (; insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == CALL_INSN) {
      PATTERN(insn) = copy_rtx_if_shared(PATTERN(insn));
      REG_NOTES(insn) = copy_rtx_if_shared(REG_NOTES(insn));
      LOG_LINKS(insn) = copy_rtx_if_shared(LOG_LINKS(insn));
    }
  }
  // Comes last, so that an expression used both in an insn and in this list stays in the insn, and
  // the list gets the copy. The result is dropped, which works because an unmarked list head is
  // updated in place.
  copy_rtx_if_shared(stack_slot_list);
}

// ---------------------------------------------------------------------------
// Function context and initialisation.

void save_emit_status(emit_status *p) { *p = current_function.emit; }

// The free list and the result cache are emptied so that nothing gathered while another function
// was current is used again.
void clear_sequence_scratch() {
  last_label_num = 0;
  sequence_element_free_list = nullptr;
  for (rtx &r : sequence_result) r = nullptr;
}

void restore_emit_status(emit_status *p) {
  // The copy comes first, so that the scratch fields end up empty whatever *p held.
  current_function.emit = *p;
  clear_sequence_scratch();
}

// Starts a function with an empty insn chain, no open sequences and new register tables.
// init_emit_once must have run before, since the shared virtual registers are entered here.
void init_emit() {
  first_insn = nullptr;
  last_insn = nullptr;
  sequence_rtl_expr = nullptr;
  cur_insn_uid = 1;
  // Pseudos are numbered from just above the virtual registers, which gen_reg_rtx relies on when
  // it makes a REG directly.
  reg_rtx_no = LAST_VIRTUAL_REGISTER + 1;
  last_linenum = 0;
  last_filename = nullptr;
  first_label_num = label_num;
  last_label_num = 0;
  nested_label_ranges.clear();
  sequence_stack = nullptr;
  sequence_element_free_list = nullptr;
  for (rtx &r : sequence_result) r = nullptr;

  regno_pointer_flag_length = initial_regno_table_length;
  regno_pointer_flag = oballoc(regno_pointer_flag_length);
  std::memset(regno_pointer_flag, 0, static_cast<size_t>(regno_pointer_flag_length));
  regno_reg_rtx = reinterpret_cast<rtx *>(
      oballoc(regno_pointer_flag_length * static_cast<int>(sizeof(rtx))));
  std::memset(regno_reg_rtx, 0, regno_pointer_flag_length * sizeof(rtx));

  // The remaining entries below the first pseudo stay null.
  regno_reg_rtx[VIRTUAL_INCOMING_ARGS_REGNUM] = virtual_incoming_args_rtx;
  regno_reg_rtx[VIRTUAL_STACK_VARS_REGNUM] = virtual_stack_vars_rtx;
  regno_reg_rtx[VIRTUAL_STACK_DYNAMIC_REGNUM] = virtual_stack_dynamic_rtx;
  regno_reg_rtx[VIRTUAL_OUTGOING_ARGS_REGNUM] = virtual_outgoing_args_rtx;

  // These registers hold addresses by definition, as do the virtual ones marked in the loop.
  regno_pointer_flag[STACK_POINTER_REGNUM] = 1;
  regno_pointer_flag[FRAME_POINTER_REGNUM] = 1;
  regno_pointer_flag[ARG_POINTER_REGNUM] = 1;
  for (int r = VIRTUAL_INCOMING_ARGS_REGNUM; r <= LAST_VIRTUAL_REGISTER; r++)
    regno_pointer_flag[r] = 1;

  clear_386_stack_locals();
}

// Makes the RTL objects that live for the whole run, once: the byte, word
// and pointer modes, pc and cc0, the shared small CONST_INTs (-64 to 64) and
// the named constants, the tiny constants 0, 1 and 2 of every integer and
// float mode (CC modes 0 only), and the fixed and virtual registers. No line
// number notes are emitted unless LINE_NUMBERS.
void init_emit_once(int line_numbers) {
  no_line_numbers = !line_numbers;
  sequence_stack = nullptr;

  byte_mode = VOIDmode;
  word_mode = VOIDmode;
  for (machine_mode m = class_narrowest_mode[MCLASS_INT]; m != VOIDmode;
       m = GET_MODE_WIDER_MODE(m)) {
    // The modes are walked from narrow to wide, and the first one of each size is kept.
    if (GET_MODE_BITSIZE(m) == 8 && byte_mode == VOIDmode) byte_mode = m;
    if (GET_MODE_BITSIZE(m) == 32 && word_mode == VOIDmode) word_mode = m;
  }
  ptr_mode = mode_for_size(32, GET_MODE_CLASS(SImode), 0);

  pc_rtx = gen_rtx(PC, VOIDmode);
  cc0_rtx = gen_rtx(CC0, VOIDmode);

  // These must be allocated directly: gen_rtx would return the table entries for such values,
  // which are still null.
  for (int v = -64; v <= 64; v++) {
    rtx x = allocate_rtx(CONST_INT);
    INTVAL(x) = v;
    const_int_rtx[v + 64] = x;
  }
  // From here on gen_rtx finds the table filled, so these names refer to the shared entries, and
  // const_true_rtx is the same object as const1_rtx.
  const0_rtx = gen_rtx(CONST_INT, VOIDmode, 0);
  const1_rtx = gen_rtx(CONST_INT, VOIDmode, 1);
  const2_rtx = gen_rtx(CONST_INT, VOIDmode, 2);
  constm1_rtx = gen_rtx(CONST_INT, VOIDmode, -1);
  const_true_rtx = gen_rtx(CONST_INT, VOIDmode, 1);

  dconst0 = ereal_atof("0", DFmode);
  dconst1 = ereal_atof("1", DFmode);
  dconst2 = ereal_atof("2", DFmode);
  dconstm1 = ereal_atof("-1", DFmode);

  for (int i = 0; i <= 2; i++) {
    const real_value &value = i == 0 ? dconst0 : i == 1 ? dconst1 : dconst2;
    for (machine_mode m = class_narrowest_mode[MCLASS_FLOAT]; m != VOIDmode;
         m = GET_MODE_WIDER_MODE(m)) {
      // Float constants carry their mode, so each mode gets its own object, unlike the integer
      // modes below, which all share one CONST_INT per value.
      rtx tem = allocate_rtx(CONST_DOUBLE);
      real_value buffer;
      std::memset(&buffer, 0, sizeof buffer);
      buffer = value;
      set_const_double_real(tem, buffer);
      // cc0_rtx must exist by now, which is why it is made at the top.
      CONST_DOUBLE_MEM(tem) = cc0_rtx;
      CONST_DOUBLE_CHAIN(tem) = nullptr;
      PUT_MODE(tem, m);
      const_tiny_rtx[i][m] = tem;
    }
    const_tiny_rtx[i][VOIDmode] = gen_rtx(CONST_INT, VOIDmode, i);
    for (machine_mode m = class_narrowest_mode[MCLASS_INT]; m != VOIDmode;
         m = GET_MODE_WIDER_MODE(m))
      const_tiny_rtx[i][m] = gen_rtx(CONST_INT, VOIDmode, i);
    for (machine_mode m = class_narrowest_mode[MCLASS_PARTIAL_INT]; m != VOIDmode;
         m = GET_MODE_WIDER_MODE(m))
      const_tiny_rtx[i][m] = gen_rtx(CONST_INT, VOIDmode, i);
  }
  for (machine_mode m = class_narrowest_mode[MCLASS_CC]; m != VOIDmode;
       m = GET_MODE_WIDER_MODE(m))
    const_tiny_rtx[0][m] = const0_rtx;

  // The pointer variables are still null at this point, so gen_rtx makes new registers; later
  // SImode requests for the same numbers return these objects.
  stack_pointer_rtx = gen_rtx(REG, SImode, STACK_POINTER_REGNUM);
  frame_pointer_rtx = gen_rtx(REG, SImode, FRAME_POINTER_REGNUM);
  // Both names share one object, so a comparison with either gives the same answer.
  hard_frame_pointer_rtx = frame_pointer_rtx;
  arg_pointer_rtx = gen_rtx(REG, SImode, ARG_POINTER_REGNUM);
  virtual_incoming_args_rtx = gen_rtx(REG, SImode, VIRTUAL_INCOMING_ARGS_REGNUM);
  virtual_stack_vars_rtx = gen_rtx(REG, SImode, VIRTUAL_STACK_VARS_REGNUM);
  virtual_stack_dynamic_rtx = gen_rtx(REG, SImode, VIRTUAL_STACK_DYNAMIC_REGNUM);
  virtual_outgoing_args_rtx = gen_rtx(REG, SImode, VIRTUAL_OUTGOING_ARGS_REGNUM);
  struct_value_rtx = nullptr;
  struct_value_incoming_rtx = nullptr;
  static_chain_rtx = gen_rtx(REG, SImode, STATIC_CHAIN_REGNUM);
  static_chain_incoming_rtx = static_chain_rtx;
  pic_offset_table_rtx = gen_rtx(REG, SImode, PIC_OFFSET_TABLE_REGNUM);
}

}  // namespace compiler
