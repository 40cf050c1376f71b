// Saving call-clobbered registers around calls.  The allocators may give a
// pseudo that lives across calls a register that calls clobber; before each
// call every such register live across it is stored into a slot of its own
// and loaded back before its next use or at the end of the block.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/regalloc/alloc.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/regalloc.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

namespace {

// Index 1: one register per move, the only kind on this target.
machine_mode regno_save_mode[FIRST_PSEUDO_REGISTER][2];
int reg_save_code[FIRST_PSEUDO_REGISTER][2];
int reg_restore_code[FIRST_PSEUDO_REGISTER][2];

HARD_REG_SET hard_regs_live;
HARD_REG_SET hard_regs_saved;
HARD_REG_SET hard_regs_need_restore;
int n_regs_saved;

int popcount(HARD_REG_SET s) {
  int n = 0;
  for (; s; s &= s - 1) n++;
  return n;
}

void make_call_fixed(int r) {
  call_fixed_regs[r] = 1;
  call_fixed_reg_set |= hard_reg_bit(r);
}

void set_reg_live(rtx reg, rtx) {
  int word = 0;
  machine_mode mode = GET_MODE(reg);
  if (GET_CODE(reg) == SUBREG) {
    word = SUBREG_WORD(reg);
    reg = SUBREG_REG(reg);
  }
  if (GET_CODE(reg) != REG || REGNO(reg) >= FIRST_PSEUDO_REGISTER) return;
  HARD_REG_SET run = hard_reg_run(REGNO(reg) + word, mode);
  hard_regs_live |= run;
  hard_regs_saved &= ~run;
  hard_regs_need_restore &= ~run;
}

void clear_reg_live(rtx reg) {
  if (GET_CODE(reg) != REG || REGNO(reg) >= FIRST_PSEUDO_REGISTER) return;
  HARD_REG_SET run = hard_reg_run(REGNO(reg), GET_MODE(reg));
  hard_regs_live &= ~run;
  hard_regs_need_restore &= ~run;
  hard_regs_saved &= ~run;
}

}  // namespace

int insert_save_restore(rtx insn, int save, int regno, machine_mode mode, int) {
  rtx slot = regno_save_mem[regno][1];
  if (slot == nullptr) fatal_insn("caller-save of a register without a save slot", insn);
  if ((GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN) && reg_referenced_p(cc0_rtx, PATTERN(insn))) {
    rtx prev = prev_nonnote_insn(insn);
    if (prev) insn = prev;
  }
  rtx reg = gen_rtx(REG, GET_MODE(slot), regno);
  rtx pattern;
  int code;
  if (save) {
    pattern = gen_rtx(SET, VOIDmode, slot, reg);
    code = reg_save_code[regno][1];
    hard_regs_saved |= hard_reg_bit(regno);
    hard_regs_need_restore |= hard_reg_bit(regno);
    n_regs_saved++;
  } else {
    pattern = gen_rtx(SET, VOIDmode, reg, slot);
    code = reg_restore_code[regno][1];
    hard_regs_need_restore &= ~hard_reg_bit(regno);
    n_regs_saved--;
  }
  rtx new_insn = emit_insn_before(pattern, insn);
  PUT_MODE(new_insn, mode);
  INSN_CODE(new_insn) = code;
  return 0;
}

void restore_referenced_regs(rtx x, rtx insn, machine_mode mode) {
  if (x == nullptr) return;
  rtx_code code = GET_CODE(x);
  if (code == CLOBBER) return;
  if (code == REG) {
    int regno = REGNO(x);
    if (regno >= FIRST_PSEUDO_REGISTER) {
      if (reg_equiv_mem && reg_equiv_mem[regno])
        restore_referenced_regs(XEXP(reg_equiv_mem[regno], 0), insn, mode);
      else if (reg_equiv_address && reg_equiv_address[regno])
        restore_referenced_regs(reg_equiv_address[regno], insn, mode);
      return;
    }
    int end = regno + hard_regno_nregs(regno, GET_MODE(x));
    for (int r = regno; r < end && r < FIRST_PSEUDO_REGISTER; r++)
      if (hard_regs_need_restore & hard_reg_bit(r)) insert_save_restore(insn, 0, r, mode, 1);
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      restore_referenced_regs(XEXP(x, i), insn, mode);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--) restore_referenced_regs(XVECEXP(x, i, j), insn, mode);
    }
  }
}

// Once per compilation: picks for every call-clobbered, not call-fixed hard
// register the mode it is saved in (regno_save_mode) and recognises a save
// and a restore insn through a base-plus-offset address, recording their
// codes in reg_save_code/reg_restore_code. A register whose mode or insns
// the machine description refuses is made call-fixed, so the allocators
// never leave a pseudo living across a call in it. Fatal when no general
// register exists to form the address with.
void init_caller_save() {
  char *first_obj = oballoc(0);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    regno_save_mode[r][0] = regno_save_mode[r][1] = VOIDmode;
    reg_save_code[r][1] = reg_restore_code[r][1] = -1;
    if (call_used_regs[r] && !call_fixed_regs[r]) {
      regno_save_mode[r][1] = choose_hard_reg_mode(r, 1);
      if (regno_save_mode[r][1] == VOIDmode) make_call_fixed(r);
    }
  }

  int base = -1;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER && base < 0; r++)
    if (reg_class_contents[GENERAL_REGS] & hard_reg_bit(r)) base = r;
  if (base < 0) fatal_insn("no general register for the caller-save address", nullptr);
  rtx base_reg = gen_rtx(REG, SImode, base);
  rtx address = base_reg;
  for (int offset = 65536; offset > 0; offset /= 2) {
    rtx candidate = gen_rtx(PLUS, SImode, base_reg, gen_rtx(CONST_INT, VOIDmode, offset));
    bool ok = true;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER && ok; r++)
      if (regno_save_mode[r][1] != VOIDmode && !strict_memory_address_p(regno_save_mode[r][1], candidate)) ok = false;
    if (ok) {
      address = candidate;
      break;
    }
  }

  start_sequence();
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    machine_mode m = regno_save_mode[r][1];
    if (m == VOIDmode) continue;
    rtx mem = gen_rtx(MEM, m, address);
    rtx reg = gen_rtx(REG, m, r);
    rtx save = emit_insn(gen_rtx(SET, VOIDmode, mem, reg));
    rtx restore = emit_insn(gen_rtx(SET, VOIDmode, reg, mem));
    reg_save_code[r][1] = recog_memoized(save);
    reg_restore_code[r][1] = recog_memoized(restore);
    bool ok = reg_save_code[r][1] >= 0 && reg_restore_code[r][1] >= 0;
    if (ok) {
      insn_extract(save);
      ok = constrain_operands(reg_save_code[r][1], 1) != 0;
    }
    if (ok) {
      insn_extract(restore);
      ok = constrain_operands(reg_restore_code[r][1], 1) != 0;
    }
    if (!ok) {
      regno_save_mode[r][1] = VOIDmode;
      make_call_fixed(r);
    }
  }
  end_sequence();
  obfree(first_obj);
}

int setup_save_areas(int *pchanged) {
  HARD_REG_SET used = 0;
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    int h = reg_renumber[i];
    if (h < 0 || reg_n_calls_crossed[i] <= 0) continue;
    int end = h + hard_regno_nregs(h, GET_MODE(regno_reg_rtx[i]));
    for (int r = h; r < end && r < FIRST_PSEUDO_REGISTER; r++)
      if (call_used_regs[r]) used |= hard_reg_bit(r);
  }
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    machine_mode m = regno_save_mode[r][1];
    if (m == VOIDmode || regno_save_mem[r][1] || !(used & hard_reg_bit(r))) continue;
    rtx slot = assign_stack_local(m, GET_MODE_SIZE(m), 0);
    regno_save_mem[r][1] = adj_offsettable_operand(slot, 0);
    *pchanged = 1;
  }
  int ok = 1;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    rtx slot = regno_save_mem[r][1];
    if (slot == nullptr) continue;
    rtx elim = eliminate_regs(slot, VOIDmode, nullptr);
    if (!strict_memory_address_p(GET_MODE(slot), XEXP(elim, 0))) ok = 0;
  }
  return ok;
}

// After allocation: walks every basic block, tracking the hard registers live
// (from basic_block_live_at_start, reg_renumber and the insns' REG_DEAD and
// REG_UNUSED notes), saves each clobbered live register into its
// regno_save_mem slot before a call and restores it before its next
// reference or at the block's end. INSN_MODE is put on every emitted insn,
// telling reload whether it still needs attention. Rewrites basic_block_head
// when saves went before the block's first insn.
void save_call_clobbered_regs(machine_mode insn_mode) {
  for (int b = 0; b < n_basic_blocks; b++) {
    const sparse_regset &live = basic_block_live_at_start[b];
    hard_regs_live = 0;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (REGNO_REG_SET_P(live, r)) hard_regs_live |= hard_reg_bit(r);
    for_each_reg_in_set(live, FIRST_PSEUDO_REGISTER, [&](int i) {
      if (i < max_regno && reg_renumber[i] >= 0)
        hard_regs_live |= hard_reg_run(reg_renumber[i], GET_MODE(regno_reg_rtx[i]));
    });
    hard_regs_saved = hard_regs_need_restore = 0;
    n_regs_saved = 0;
    rtx prev_block_last = PREV_INSN(basic_block_head[b]);

    for (rtx insn = basic_block_head[b];; insn = NEXT_INSN(insn)) {
      rtx_code code = GET_CODE(insn);
      if (code == INSN || code == JUMP_INSN || code == CALL_INSN) {
        if (n_regs_saved) restore_referenced_regs(PATTERN(insn), insn, insn_mode);
        for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1))
          if (REG_NOTE_KIND(link) == REG_DEAD) clear_reg_live(XEXP(link, 0));
        if (code == CALL_INSN) {
          HARD_REG_SET before = hard_regs_live;
          hard_regs_live = 0;
          note_stores(PATTERN(insn), set_reg_live);
          HARD_REG_SET this_call_sets = hard_regs_live;
          hard_regs_live = before;
          for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
            if (call_used_regs[r] && !call_fixed_regs[r] && (hard_regs_live & hard_reg_bit(r)) &&
                !(this_call_sets & hard_reg_bit(r)) && !(hard_regs_saved & hard_reg_bit(r)))
              r += insert_save_restore(insn, 1, r, insn_mode, 0);
          }
          hard_regs_live |= this_call_sets;
          hard_regs_need_restore = hard_regs_saved;
          n_regs_saved = popcount(hard_regs_saved);
        } else {
          note_stores(PATTERN(insn), set_reg_live);
        }
        for (rtx link = REG_NOTES(insn); link; link = XEXP(link, 1))
          if (REG_NOTE_KIND(link) == REG_UNUSED) clear_reg_live(XEXP(link, 0));
      }
      if (insn == basic_block_end[b]) break;
    }

    if (n_regs_saved) {
      rtx last = basic_block_end[b];
      rtx place = GET_CODE(last) == JUMP_INSN ? last : NEXT_INSN(last);
      for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
        if (hard_regs_need_restore & hard_reg_bit(r)) {
          if (place == nullptr) {
            // The block ends the chain: a note to emit the restores before.
            place = emit_note_after(NOTE_INSN_DELETED, last);
          }
          r += insert_save_restore(place, 0, r, insn_mode, 1);
        }
    }
    basic_block_head[b] = prev_block_last ? NEXT_INSN(prev_block_last) : get_insns();
  }
}

}  // namespace compiler
