// Register life analysis: the registers live at the start of every basic
// block by a backward iteration to a fixed point, then one final backward
// scan of every block that deletes dead stores, writes the REG_DEAD and
// REG_UNUSED notes and the log links, and fills the register statistics.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/flow.h"

namespace compiler {

namespace {

// The storage of basic_block_live_at_start.
std::vector<sparse_regset> live_at_start_sets;

// State of one block scan.
rtx *reg_next_use;
int loop_depth;
int cc0_live;
rtx last_mem_set;
int num_scratch;

template <typename T>
T *allocate_cleared(int count) {
  int bytes = count * static_cast<int>(sizeof(T));
  char *p = oballoc(bytes);
  std::memset(p, 0, static_cast<size_t>(bytes));
  return reinterpret_cast<T *>(p);
}


int block_num(rtx insn) { return uid_block_number[INSN_UID(insn)]; }

// The hard registers whose sets are never deleted or counted: the frame
// pointer, the argument pointer while it is fixed, and the global registers.
bool always_live_reg(int regno) {
  return regno == FRAME_POINTER_REGNUM || (regno == ARG_POINTER_REGNUM && fixed_regs[ARG_POINTER_REGNUM]) ||
         (regno < FIRST_PSEUDO_REGISTER && global_regs[regno]);
}

bool is_asm_with_operands(rtx pattern) {
  if (GET_CODE(pattern) == PARALLEL && XVECLEN(pattern, 0) > 0) pattern = XVECEXP(pattern, 0, 0);
  if (GET_CODE(pattern) == SET) pattern = SET_SRC(pattern);
  return GET_CODE(pattern) == ASM_OPERANDS;
}

// A move of a register into itself, or a PARALLEL of such moves, uses and
// clobbers.
bool noop_set_p(rtx x) {
  return GET_CODE(x) == SET && GET_CODE(SET_DEST(x)) == REG && GET_CODE(SET_SRC(x)) == REG &&
         REGNO(SET_DEST(x)) == REGNO(SET_SRC(x));
}
bool noop_pattern_p(rtx pattern) {
  if (noop_set_p(pattern)) return true;
  if (GET_CODE(pattern) != PARALLEL) return false;
  for (int i = 0; i < XVECLEN(pattern, 0); i++) {
    rtx elt = XVECEXP(pattern, 0, i);
    if (GET_CODE(elt) != USE && GET_CODE(elt) != CLOBBER && !noop_set_p(elt)) return false;
  }
  return true;
}

void note_block_of_use(int regno, rtx insn) {
  int b = block_num(insn);
  if (reg_basic_block[regno] == -1) reg_basic_block[regno] = b;
  else if (reg_basic_block[regno] != b) reg_basic_block[regno] = -2;
}

rtx raw_reg(int regno) { return gen_rtx(REG, reg_raw_mode[regno], regno); }

}  // namespace

void init_regset_vector(regset *vector, unsigned *space, int count, int bytes_per_set) {
  int words = bytes_per_set / static_cast<int>(sizeof(unsigned));
  for (int i = 0; i < count; i++) vector[i] = space + static_cast<ptrdiff_t>(i) * words;
}

void allocate_for_life_analysis() {
  regset_size = (max_regno + 31) / 32;
  regset_bytes = regset_size * static_cast<int>(sizeof(unsigned));
  reg_n_refs = allocate_cleared<int>(max_regno);
  reg_n_sets = allocate_cleared<short>(max_regno);
  reg_n_deaths = allocate_cleared<short>(max_regno);
  reg_changes_size = allocate_cleared<char>(max_regno);
  reg_live_length = allocate_cleared<int>(max_regno);
  reg_n_calls_crossed = allocate_cleared<int>(max_regno);
  reg_basic_block = allocate_cleared<int>(max_regno);
  for (int i = 0; i < max_regno; i++) reg_basic_block[i] = -1;
  // The sets live until the next function's analysis (at least one, so that
  // the table exists once the analysis ran).
  live_at_start_sets.assign(static_cast<size_t>(std::max(n_basic_blocks, 1)), sparse_regset{});
  basic_block_live_at_start = live_at_start_sets.data();
  regs_live_at_setjmp = allocate_cleared<unsigned>(regset_size);
}

int insn_dead_p(rtx x, regset needed, int call_ok) {
  rtx_code code = GET_CODE(x);
  if (code == SET) {
    if (GET_CODE(SET_SRC(x)) == CALL && !call_ok) return 0;
    rtx r = SET_DEST(x);
    if (GET_CODE(r) == CC0) return !cc0_live;
    if (GET_CODE(r) == MEM && !MEM_VOLATILE_P(r) && last_mem_set && rtx_equal_p(r, last_mem_set)) return 1;
    while (GET_CODE(r) == SUBREG || GET_CODE(r) == STRICT_LOW_PART || GET_CODE(r) == SIGN_EXTRACT ||
           GET_CODE(r) == ZERO_EXTRACT)
      r = XEXP(r, 0);
    if (GET_CODE(r) != REG) return 0;
    int regno = REGNO(r);
    if (always_live_reg(regno) || REGNO_REG_SET_P(needed, regno)) return 0;
    if (regno < FIRST_PSEUDO_REGISTER) {
      int n = hard_regno_nregs(regno, GET_MODE(r));
      for (int i = 1; i < n; i++)
        if (REGNO_REG_SET_P(needed, regno + i)) return 0;
    }
    return 1;
  }
  if (code == PARALLEL) {
    for (int i = XVECLEN(x, 0) - 1; i >= 0; i--) {
      rtx elt = XVECEXP(x, 0, i);
      if (GET_CODE(elt) == USE || GET_CODE(elt) == CLOBBER) continue;
      if (!insn_dead_p(elt, needed, call_ok)) return 0;
    }
    return 1;
  }
  return 0;
}

int libcall_dead_p(rtx x, regset needed, rtx note, rtx insn) {
  if (GET_CODE(x) != SET || GET_CODE(SET_SRC(x)) != REG) return 1;
  rtx call = XEXP(note, 0);
  while (call && call != insn && GET_CODE(call) != CALL_INSN) call = NEXT_INSN(call);
  if (call == nullptr || GET_CODE(call) != CALL_INSN) return 0;
  rtx pattern = PATTERN(call);
  if (GET_CODE(pattern) == PARALLEL) {
    rtx found = nullptr;
    for (int i = XVECLEN(pattern, 0) - 1; i >= 0 && !found; i--) {
      rtx elt = XVECEXP(pattern, 0, i);
      if (GET_CODE(elt) == SET && GET_CODE(SET_SRC(elt)) == CALL) found = elt;
    }
    if (!found) return 0;
    pattern = found;
  }
  return insn_dead_p(pattern, needed, 1);
}

void mark_set_regs(regset needed, regset dead, rtx x, rtx insn, regset significant) {
  rtx_code code = GET_CODE(x);
  if (code == SET || code == CLOBBER) {
    mark_set_1(needed, dead, XEXP(x, 0), insn, significant);
  } else if (code == PARALLEL) {
    for (int i = XVECLEN(x, 0) - 1; i >= 0; i--) {
      rtx elt = XVECEXP(x, 0, i);
      if (GET_CODE(elt) == SET || GET_CODE(elt) == CLOBBER) mark_set_1(needed, dead, XEXP(elt, 0), insn, significant);
    }
  }
}

// Records the store into X (a SET or CLOBBER destination, seen through
// SUBREG, extractions and STRICT_LOW_PART): its registers go into DEAD and,
// when given, SIGNIFICANT. NEEDED is the live set after the insn. With INSN
// (the final pass) it also counts the set and the loop-weighted reference,
// marks hard registers ever live, adds INSN to the LOG_LINKS of the register's
// next use in the same block when all of it is needed, and puts a REG_UNUSED
// note (one per unneeded hard register of a partly needed group) on INSN
// otherwise. Keeps last_mem_set, the one memory store autoincrement may use.
void mark_set_1(regset needed, regset dead, rtx x, rtx insn, regset significant) {
  rtx reg = x;
  while (GET_CODE(reg) == SUBREG || GET_CODE(reg) == ZERO_EXTRACT || GET_CODE(reg) == SIGN_EXTRACT ||
         GET_CODE(reg) == STRICT_LOW_PART)
    reg = XEXP(reg, 0);

  if (GET_CODE(reg) == MEM ||
      (GET_CODE(reg) == REG && last_mem_set && reg_overlap_mentioned_p(reg, XEXP(last_mem_set, 0))))
    last_mem_set = nullptr;
  if (GET_CODE(reg) == MEM && !side_effects_p(reg) && !reg_mentioned_p(stack_pointer_rtx, reg))
    last_mem_set = reg;

  if (GET_CODE(reg) == REG && !always_live_reg(REGNO(reg))) {
    int regno = REGNO(reg);
    int some_needed = REGNO_REG_SET_P(needed, regno);
    int all_needed = some_needed;
    if (significant) SET_REGNO_REG_SET(significant, regno);
    SET_REGNO_REG_SET(dead, regno);
    if (regno == STACK_POINTER_REGNUM) return;
    int n = 1;
    if (regno < FIRST_PSEUDO_REGISTER) {
      n = hard_regno_nregs(regno, GET_MODE(reg));
      for (int i = 1; i < n; i++) {
        if (significant) SET_REGNO_REG_SET(significant, regno + i);
        SET_REGNO_REG_SET(dead, regno + i);
        int needed_i = REGNO_REG_SET_P(needed, regno + i);
        some_needed |= needed_i;
        all_needed &= needed_i;
      }
    }
    if (insn == nullptr) return;

    rtx y = reg_next_use[regno];
    if (regno < FIRST_PSEUDO_REGISTER) {
      for (int i = 0; i < n; i++) {
        reg_next_use[regno + i] = nullptr;
        regs_ever_live[regno + i] = 1;
        count_up(reg_n_sets[regno + i]);
      }
    } else {
      reg_next_use[regno] = nullptr;
      note_block_of_use(regno, insn);
      count_up(reg_n_sets[regno]);
      reg_n_refs[regno] += loop_depth;
      reg_live_length[regno]++;
    }

    if (all_needed) {
      if (y && block_num(y) == block_num(insn) && (regno >= FIRST_PSEUDO_REGISTER || !is_asm_with_operands(PATTERN(y))))
        LOG_LINKS(y) = gen_rtx(INSN_LIST, VOIDmode, insn, LOG_LINKS(y));
    } else if (!some_needed) {
      REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_UNUSED), reg, REG_NOTES(insn));
      count_up(reg_n_deaths[regno]);
    } else {
      for (int i = n - 1; i >= 0; i--)
        if (!REGNO_REG_SET_P(needed, regno + i))
          REG_NOTES(insn) =
              gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_UNUSED), raw_reg(regno + i), REG_NOTES(insn));
    }
  } else if (GET_CODE(reg) == REG) {
    reg_next_use[REGNO(reg)] = nullptr;
  } else if (GET_CODE(reg) == SCRATCH && insn) {
    REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_UNUSED), reg, REG_NOTES(insn));
    num_scratch++;
  }
}

// Adds to LIVE every register X uses (a store's destination only for its
// address, or when a partial store keeps the rest of the register). NEEDED is
// the live set after INSN. With FINAL it also records INSN as the register's
// next use, marks hard registers ever live, counts loop-weighted references
// and, when the register is not needed afterwards, puts REG_DEAD notes on
// INSN (per hard register of a partly needed group) and counts the death.
// Sets cc0_live and reg_changes_size on the way; the stack, frame and fixed
// argument pointers and global registers are always live and get no notes.
void mark_used_regs(regset needed, regset live, rtx x, int final, rtx insn) {
  for (;;) {
    rtx_code code = GET_CODE(x);
    switch (code) {
      case CONST_INT: case CONST_DOUBLE: case CONST: case PC: case LABEL_REF: case SYMBOL_REF:
      case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC:
        return;
      case CC0:
        cc0_live = 1;
        return;
      case CLOBBER:
        if (GET_CODE(XEXP(x, 0)) == MEM) mark_used_regs(needed, live, XEXP(XEXP(x, 0), 0), final, insn);
        return;
      case MEM:
        last_mem_set = nullptr;
        x = XEXP(x, 0);
        continue;
      case SUBREG:
        if (GET_CODE(SUBREG_REG(x)) == REG && REGNO(SUBREG_REG(x)) >= FIRST_PSEUDO_REGISTER &&
            GET_MODE_SIZE(GET_MODE(x)) != GET_MODE_SIZE(GET_MODE(SUBREG_REG(x))))
          reg_changes_size[REGNO(SUBREG_REG(x))] = 1;
        x = SUBREG_REG(x);
        continue;
      case REG: {
        int regno = REGNO(x);
        SET_REGNO_REG_SET(live, regno);
        int some_needed = REGNO_REG_SET_P(needed, regno);
        int all_needed = some_needed;
        if (regno == STACK_POINTER_REGNUM || regno == FRAME_POINTER_REGNUM ||
            (regno == ARG_POINTER_REGNUM && fixed_regs[ARG_POINTER_REGNUM])) {
          if (!((elim_reg_set >> regno) & 1u)) regs_ever_live[regno] = 1;
          return;
        }
        if (regno < FIRST_PSEUDO_REGISTER && global_regs[regno]) {
          if (final) reg_next_use[regno] = insn;
          return;
        }
        int n = 1;
        if (regno < FIRST_PSEUDO_REGISTER) {
          n = hard_regno_nregs(regno, GET_MODE(x));
          for (int i = 1; i < n; i++) {
            SET_REGNO_REG_SET(live, regno + i);
            int needed_i = REGNO_REG_SET_P(needed, regno + i);
            some_needed |= needed_i;
            all_needed &= needed_i;
          }
        }
        if (!final) return;
        reg_next_use[regno] = insn;
        if (regno < FIRST_PSEUDO_REGISTER) {
          for (int i = 0; i < n; i++) regs_ever_live[regno + i] = 1;
        } else {
          note_block_of_use(regno, insn);
          reg_n_refs[regno] += loop_depth;
        }
        if (!all_needed && !dead_or_set_p(insn, x)) {
          if (n > 1)
            for (int i = 0; i < n; i++)
              if (dead_or_set_regno_p(insn, regno + i)) some_needed = 1;
          if (!some_needed) {
            REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), x, REG_NOTES(insn));
            count_up(reg_n_deaths[regno]);
          } else {
            for (int i = n - 1; i >= 0; i--)
              if (!REGNO_REG_SET_P(needed, regno + i) && !dead_or_set_regno_p(insn, regno + i))
                REG_NOTES(insn) =
                    gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), raw_reg(regno + i), REG_NOTES(insn));
          }
        }
        return;
      }
      case SET: {
        rtx dest = SET_DEST(x);
        if (GET_CODE(dest) == MEM) {
          mark_used_regs(needed, live, XEXP(dest, 0), final, insn);
          x = SET_SRC(x);
          continue;
        }
        bool mark_dest = false;
        while (GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == ZERO_EXTRACT ||
               GET_CODE(dest) == SIGN_EXTRACT || GET_CODE(dest) == SUBREG) {
          if (GET_CODE(dest) == SUBREG) {
            rtx inner = SUBREG_REG(dest);
            if (GET_CODE(inner) == REG && REGNO(inner) >= FIRST_PSEUDO_REGISTER &&
                GET_MODE_SIZE(GET_MODE(inner)) != GET_MODE_SIZE(GET_MODE(dest)))
              reg_changes_size[REGNO(inner)] = 1;
            if ((GET_MODE_SIZE(GET_MODE(inner)) + UNITS_PER_WORD - 1) / UNITS_PER_WORD >
                (GET_MODE_SIZE(GET_MODE(dest)) + UNITS_PER_WORD - 1) / UNITS_PER_WORD)
              mark_dest = true;
          } else {
            mark_dest = true;
          }
          dest = XEXP(dest, 0);
        }
        if (GET_CODE(dest) == REG && REGNO(dest) != FRAME_POINTER_REGNUM &&
            !(REGNO(dest) == ARG_POINTER_REGNUM && fixed_regs[ARG_POINTER_REGNUM])) {
          mark_used_regs(needed, live, SET_SRC(x), final, insn);
          if (mark_dest) mark_used_regs(needed, live, SET_DEST(x), final, insn);
          return;
        }
        break;
      }
      case RETURN:
        if (flag_omit_frame_pointer) SET_REGNO_REG_SET(live, STACK_POINTER_REGNUM);
        for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
          if (global_regs[i]) SET_REGNO_REG_SET(live, i);
        return;
      default:
        break;
    }

    const char *fmt = GET_RTX_FORMAT(code);
    for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
      if (fmt[i] == 'e' && XEXP(x, i)) mark_used_regs(needed, live, XEXP(x, i), final, insn);
      else if (fmt[i] == 'E' && XVEC(x, i))
        for (int j = 0; j < XVECLEN(x, i); j++) mark_used_regs(needed, live, XVECEXP(x, i, j), final, insn);
    }
    return;
  }
}

namespace {

// Adds to WORDS the regset word of every register X mentions. The bits that
// mark_set_regs and mark_used_regs put into the dead and live sets of one
// insn all lie in these words and in word 0, which holds the hard registers,
// so only these words need combining and clearing after the insn.
void add_reg_words(rtx x, std::vector<int> &words) {
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    words.push_back(static_cast<int>(REGNO(x)) / 32);
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) add_reg_words(XEXP(x, i), words);
    else if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++) add_reg_words(XVECEXP(x, i, j), words);
  }
}

}  // namespace

namespace {

// Whether the library call that ends with insn began in the block that
// starts at first. When calls may reach exception handlers a call ends
// its block, and a library-call sequence can span two blocks: then it is
// neither skipped nor deleted as a whole, which would reach past the block.
bool libcall_in_block(rtx libcall_start, rtx insn, rtx first) {
  for (rtx p = insn; p; p = PREV_INSN(p)) {
    if (p == libcall_start) return true;
    if (p == first) return false;
  }
  return false;
}

}  // namespace

// Runs backwards over the insns of BLOCK from LAST (and the notes after it)
// to FIRST, turning OLD from the registers live at its end into those live
// at its start. Dead insns and dead library-call sequences (not volatile, not
// reaching past the block) are deleted only when FINAL, which also writes the
// notes and counts of mark_set_1/mark_used_regs, reg_live_length,
// reg_n_calls_crossed, regs_live_at_setjmp and max_scratch. SIGNIFICANT, when
// given, receives every register the block sets. Fatal when the loop notes
// are out of balance.
void propagate_block(regset old, rtx first, rtx last, int final, regset significant, int block) {
  loop_depth = basic_block_loop_depth[block];
  std::vector<unsigned> dead_words(static_cast<size_t>(regset_size) + 1, 0);
  std::vector<unsigned> live_words(static_cast<size_t>(regset_size) + 1, 0);
  regset dead = dead_words.data();
  regset live = live_words.data();
  cc0_live = 0;
  last_mem_set = nullptr;

  // The notes after the block's last insn belong to it (a setjmp note after
  // a final call, in particular).
  while (NEXT_INSN(last) && GET_CODE(NEXT_INSN(last)) == NOTE) {
    last = NEXT_INSN(last);
    if (NOTE_LINE_NUMBER(last) == NOTE_INSN_LOOP_BEG) loop_depth++;
    else if (NOTE_LINE_NUMBER(last) == NOTE_INSN_LOOP_END) loop_depth--;
  }

  // The registers live at some point of the block so far.
  std::vector<unsigned> seen_words;
  // With final, a register counts one more reg_live_length for every insn
  // counted while it is in old, and one more reg_n_calls_crossed for every
  // call it is live after once seen. Rather than walk the registers seen at
  // each insn, the counts of insns and calls so far are taken from a
  // register's counts when it enters old and added when it leaves old or
  // the block ends; nothing reads the counts in between.
  int insns_counted = 0, calls_counted = 0;
  if (final) {
    num_scratch = 0;
    seen_words.assign(old, old + regset_size);
    for_each_reg_in_set(old, 0, [&](int r) { reg_basic_block[r] = -2; });
  }
  static_assert(FIRST_PSEUDO_REGISTER <= 32, "the hard registers share regset word 0");
  std::vector<int> touched;

  for (rtx insn = last;; ) {
    rtx prev = PREV_INSN(insn);
    rtx_code code = GET_CODE(insn);
    if (code == NOTE) {
      if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_END) loop_depth++;
      else if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_BEG) loop_depth--;
      if (loop_depth == 0) fatal_insn("loop notes out of balance at:", insn);
      if (final && NOTE_LINE_NUMBER(insn) == NOTE_INSN_SETJMP)
        for (int i = 0; i < regset_size; i++) regs_live_at_setjmp[i] |= old[i];
    } else if (real_insn_p(insn)) {
      rtx note = find_reg_note(insn, REG_RETVAL, nullptr);
      int insn_is_dead = insn_dead_p(PATTERN(insn), old, 0) && !uid_volatile[INSN_UID(insn)];
      int libcall_is_dead = insn_is_dead && note && libcall_in_block(XEXP(note, 0), insn, first) &&
                            libcall_dead_p(PATTERN(insn), old, note, insn);

      if (final && insn_is_dead) {
        turn_into_deleted_note(insn);
        cc0_live = 0;
        if (libcall_is_dead) {
          rtx first_libcall = XEXP(note, 0);
          while (first_libcall && INSN_DELETED_P(first_libcall)) first_libcall = NEXT_INSN(first_libcall);
          for (rtx p = prev; p; p = PREV_INSN(p)) {
            turn_into_deleted_note(p);
            if (p == first_libcall) break;
          }
        }
      } else {
        // DEAD and LIVE are clear here: each insn clears the words it used.
        rtx pattern = PATTERN(insn);
        touched.assign(1, 0);
        add_reg_words(pattern, touched);
        if (code == CALL_INSN && CALL_INSN_FUNCTION_USAGE(insn)) add_reg_words(CALL_INSN_FUNCTION_USAGE(insn), touched);
        bool combine = false;
        if (libcall_is_dead) {
          // Only the result register matters; the sequence is skipped.
          mark_set_regs(old, dead, pattern, nullptr, significant);
          insn = XEXP(note, 0);
          prev = PREV_INSN(insn);
        } else if (GET_CODE(pattern) == SET && GET_CODE(SET_DEST(pattern)) == REG &&
                   REGNO(SET_DEST(pattern)) == STACK_POINTER_REGNUM && GET_CODE(SET_SRC(pattern)) == PLUS &&
                   GET_CODE(XEXP(SET_SRC(pattern), 0)) == REG &&
                   REGNO(XEXP(SET_SRC(pattern), 0)) == STACK_POINTER_REGNUM &&
                   GET_CODE(XEXP(SET_SRC(pattern), 1)) == CONST_INT) {
          // A constant stack adjustment neither uses nor sets anything here.
        } else {
          mark_set_regs(old, dead, pattern, final ? insn : nullptr, significant);
          cc0_live = 0;
          if (!insn_is_dead) mark_used_regs(old, live, pattern, final, insn);
          if (code == CALL_INSN) {
            for (rtx u = CALL_INSN_FUNCTION_USAGE(insn); u; u = XEXP(u, 1))
              if (GET_CODE(XEXP(u, 0)) == USE) mark_used_regs(old, live, XEXP(XEXP(u, 0), 0), final, insn);
            for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
              if (call_used_regs[i] && !global_regs[i]) SET_REGNO_REG_SET(dead, i);
            SET_REGNO_REG_SET(live, STACK_POINTER_REGNUM);
            for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
              if (global_regs[i]) mark_used_regs(old, live, gen_rtx(REG, reg_raw_mode[i], i), final, insn);
            last_mem_set = nullptr;
          }
          combine = true;
        }
        // Combining a word twice gives what combining it once gave.
        if (combine) {
          for (int w : touched) {
            unsigned before = old[w], after = (before & ~dead[w]) | live[w];
            old[w] = after;
            if (!final) continue;
            for (unsigned bits = before & ~after; bits; bits &= bits - 1) {
              int r = w * 32 + std::countr_zero(bits);
              reg_live_length[r] += insns_counted;
              reg_n_calls_crossed[r] += calls_counted;
            }
            for (unsigned bits = after & ~before; bits; bits &= bits - 1) {
              int r = w * 32 + std::countr_zero(bits);
              reg_live_length[r] -= insns_counted;
              reg_n_calls_crossed[r] -= calls_counted;
            }
          }
          if (final && code == CALL_INSN) calls_counted++;
        }
        if (final) {
          // A register first seen live at a call does not cross it.
          bool call = combine && code == CALL_INSN;
          for (int w : touched)
            for (unsigned bits = live[w] & ~seen_words[static_cast<size_t>(w)]; bits; bits &= bits - 1) {
              seen_words[static_cast<size_t>(w)] |= bits & -bits;
              if (call) reg_n_calls_crossed[w * 32 + std::countr_zero(bits)]--;
            }
          insns_counted++;
        }
        for (int w : touched) {
          dead[w] = 0;
          live[w] = 0;
        }
      }
    }
    if (insn == first) break;
    insn = prev;
  }
  if (final) {
    for_each_reg_in_set(old, 0, [&](int r) {
      reg_live_length[r] += insns_counted;
      reg_n_calls_crossed[r] += calls_counted;
    });
    if (num_scratch > max_scratch) max_scratch = num_scratch;
  }
}

// Computes which registers are live at each basic block's start
// (basic_block_live_at_start) for the insns F with NREGS registers, iterating
// to a fixed point backwards over the blocks, jumps, fall-throughs and the
// edges from calls to the labels they may reach; then a final
// propagate_block pass per block writes the REG_DEAD/REG_UNUSED notes,
// LOG_LINKS and the per-register tables (reg_n_refs, reg_n_sets, reg_n_deaths,
// reg_live_length, reg_basic_block, reg_n_calls_crossed, regs_ever_live).
// Deletes no-op moves without a REG_EQUAL note; pseudos live at a setjmp get
// a live length and block of -1 so they are never put in registers.
void life_analysis(rtx f, int nregs) {
  max_regno = nregs;
  std::memset(regs_ever_live, 0, sizeof regs_ever_live);
  allocate_for_life_analysis();
  std::vector<rtx> next_use(static_cast<size_t>(nregs) + 1, nullptr);
  reg_next_use = next_use.data();

  std::vector<sparse_regset> live_at_end(static_cast<size_t>(n_basic_blocks));
  std::vector<sparse_regset> new_live_at_end(static_cast<size_t>(n_basic_blocks));
  std::vector<sparse_regset> significant(static_cast<size_t>(n_basic_blocks));
  // Dense sets for the block being scanned: its live registers, and the
  // registers it sets.
  std::vector<unsigned> live_words(static_cast<size_t>(regset_size) + 1, 0);
  std::vector<unsigned> scratch_words(static_cast<size_t>(regset_size) + 1, 0);
  regset live = live_words.data();
  regset scratch = scratch_words.data();
  auto block_set = [](std::vector<sparse_regset> &sets, int i) -> sparse_regset & {
    return sets[static_cast<size_t>(i)];
  };

  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    rtx_code code = GET_CODE(insn);
    if (code == CALL_INSN) {
      uid_volatile[INSN_UID(insn)] = 1;
    } else if (code == INSN || code == JUMP_INSN) {
      if (noop_pattern_p(PATTERN(insn))) {
        if (!find_reg_note(insn, REG_EQUAL, nullptr)) turn_into_deleted_note(insn);
      } else if (GET_CODE(PATTERN(insn)) != USE) {
        uid_volatile[INSN_UID(insn)] = static_cast<char>(volatile_refs_p(PATTERN(insn)));
      }
    }
  }

  if (n_basic_blocks > 0) {
    int last = n_basic_blocks - 1;
    auto live_at_exit = [&](int regno) {
      block_set(live_at_end, last).set_bit(regno);
      block_set(new_live_at_end, last).set_bit(regno);
    };
    if (flag_omit_frame_pointer) live_at_exit(STACK_POINTER_REGNUM);
    live_at_exit(FRAME_POINTER_REGNUM);
    for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
      if (global_regs[i]) live_at_exit(i);
  }

  // The blocks that end in a call, and the blocks whose label every call
  // may reach: what is live at the start of any of the latter is live at
  // the end of each of the former, through their union, taken in as each
  // calling block is met.
  std::vector<char> calls_out(static_cast<size_t>(n_basic_blocks), 0);
  std::vector<char> reached_from_calls(static_cast<size_t>(n_basic_blocks), 0);
  sparse_regset live_where_calls_reach;
  if (!label_reaching_calls.empty()) {
    for (rtx call : label_reaching_calls) {
      if (INSN_UID(call) > max_uid_for_flow) continue;
      int b = block_num(call);
      if (b >= 0 && b < n_basic_blocks) calls_out[static_cast<size_t>(b)] = 1;
    }
    for (rtx x = labels_reached_by_calls_list; x; x = XEXP(x, 1)) {
      rtx label = XEXP(x, 0);
      if (INSN_UID(label) == 0 || INSN_UID(label) > max_uid_for_flow) continue;
      int b = block_num(label);
      if (b >= 0 && b < n_basic_blocks && basic_block_head[b] == label) reached_from_calls[static_cast<size_t>(b)] = 1;
    }
  }

  bool first_pass = true;
  for (bool changed = true; changed; first_pass = false) {
    changed = false;
    for (int i = n_basic_blocks - 1; i >= 0; i--) {
      sparse_regset &end = block_set(live_at_end, i);
      sparse_regset &new_end = block_set(new_live_at_end, i);
      sparse_regset &start = basic_block_live_at_start[i];
      if (calls_out[static_cast<size_t>(i)]) new_end.ior(live_where_calls_reach);
      bool consider = first_pass;
      bool must_rescan = first_pass;
      if (!first_pass)
        for (const auto &[j, w] : new_end.words) {
          unsigned fresh = w & ~end.word(j);
          if (fresh) consider = true;
          if (fresh & block_set(significant, i).word(j)) must_rescan = true;
        }
      if (!consider) continue;
      changed = true;
      if (!must_rescan) {
        sparse_regset fresh;
        for (const auto &[j, w] : new_end.words)
          if (unsigned bits = w & ~end.word(j)) fresh.words.emplace_back(j, bits);
        start.ior(fresh);
        end.ior(new_end);
      } else {
        end.words = new_end.words;
        end.to_dense(live);
        if (first_pass) {
          std::memset(scratch, 0, static_cast<size_t>(regset_bytes));
          propagate_block(live, basic_block_head[i], basic_block_end[i], 0, scratch, i);
          block_set(significant, i).assign_dense(scratch);
        } else {
          propagate_block(live, basic_block_head[i], basic_block_end[i], 0, nullptr, i);
        }
        start.assign_dense(live);
      }
      if (reached_from_calls[static_cast<size_t>(i)]) live_where_calls_reach.ior(start);
      if (i > 0 && basic_block_drops_in[i]) block_set(new_live_at_end, i - 1).ior(start);
      rtx head = basic_block_head[i];
      if (GET_CODE(head) == CODE_LABEL)
        for (rtx ref = LABEL_REFS(head); ref != head; ref = LABEL_NEXTREF(ref)) {
          rtx from = CONTAINING_INSN(ref);
          if (INSN_UID(from) > max_uid_for_flow) continue;
          int b = block_num(from);
          if (b < 0 || b >= n_basic_blocks) continue;
          block_set(new_live_at_end, b).ior(start);
        }
    }
  }

  if (n_basic_blocks > 0)
    for_each_reg_in_set(basic_block_live_at_start[0], FIRST_PSEUDO_REGISTER, [](int r) {
      if (r < max_regno) reg_basic_block[r] = -2;
    });

  max_scratch = 0;
  for (int i = 0; i < n_basic_blocks; i++) {
    block_set(live_at_end, i).to_dense(scratch);
    propagate_block(scratch, basic_block_head[i], basic_block_end[i], 1, nullptr, i);
  }

  for (int r = FIRST_PSEUDO_REGISTER; r < max_regno; r++)
    if (REGNO_REG_SET_P(regs_live_at_setjmp, r) && regno_reg_rtx[r]) {
      reg_live_length[r] = -1;
      reg_basic_block[r] = -1;
    }
  reg_next_use = nullptr;
}

int regno_uninitialized(int regno) {
  if (n_basic_blocks == 0 || (regno < FIRST_PSEUDO_REGISTER && global_regs[regno])) return 0;
  return REGNO_REG_SET_P(basic_block_live_at_start[0], regno);
}

int regno_clobbered_at_setjmp(int regno) {
  if (n_basic_blocks == 0) return 0;
  return (reg_n_sets[regno] > 1 || REGNO_REG_SET_P(basic_block_live_at_start[0], regno)) &&
         REGNO_REG_SET_P(regs_live_at_setjmp, regno);
}

rtx find_use_as_address(rtx x, rtx reg, int plusconst) {
  rtx_code code = GET_CODE(x);
  if (code == MEM) {
    rtx addr = XEXP(x, 0);
    if (addr == reg && plusconst == 0) return x;
    if (GET_CODE(addr) == PLUS && XEXP(addr, 0) == reg && GET_CODE(XEXP(addr, 1)) == CONST_INT &&
        INTVAL(XEXP(addr, 1)) == plusconst)
      return x;
  }
  if (code == SIGN_EXTRACT || code == ZERO_EXTRACT) {
    // The register inside the extracted operand is not an address use.
    if (reg_mentioned_p(reg, XEXP(x, 0))) return const1_rtx;
  }
  if (x == reg) return const1_rtx;

  rtx value = nullptr;
  const char *fmt = GET_RTX_FORMAT(code);
  auto merge = [&](rtx tem) {
    if (tem == const1_rtx) return true;
    if (tem == nullptr) return false;
    if (value == nullptr) {
      value = tem;
      return false;
    }
    value = const1_rtx;
    return true;
  };
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) {
      if (merge(find_use_as_address(XEXP(x, i), reg, plusconst))) return const1_rtx;
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
        if (merge(find_use_as_address(XVECEXP(x, i, j), reg, plusconst))) return const1_rtx;
    }
  }
  return value;
}

}  // namespace compiler
