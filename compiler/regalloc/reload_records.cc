// The reload records of one insn: recording a reload with the merging rules,
// the replacements that put the reload registers into the insn, the memory
// slots through which values pass between float and other registers, and the
// two steps that let a reload share a register with an operand.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flow.h"
#include "compiler/expand/function.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/regalloc/reload.h"
#include "compiler/target/md_table.h"

namespace compiler {

const char *const reload_when_needed_name[9] = {
    "RELOAD_FOR_INPUT",          "RELOAD_FOR_OUTPUT",         "RELOAD_FOR_INSN",
    "RELOAD_FOR_INPUT_ADDRESS",  "RELOAD_FOR_OUTPUT_ADDRESS", "RELOAD_FOR_OPERAND_ADDRESS",
    "RELOAD_FOR_OPADDR_ADDR",    "RELOAD_OTHER",              "RELOAD_FOR_OTHER_ADDRESS",
};

int n_reloads;
rtx reload_in[MAX_RELOADS];
rtx reload_out[MAX_RELOADS];
reg_class reload_reg_class[MAX_RELOADS];
machine_mode reload_inmode[MAX_RELOADS];
machine_mode reload_outmode[MAX_RELOADS];
rtx reload_reg_rtx[MAX_RELOADS];
char reload_optional[MAX_RELOADS];
int reload_inc[MAX_RELOADS];
int reload_opnum[MAX_RELOADS];
reload_type reload_when_needed[MAX_RELOADS];
char reload_nocombine[MAX_RELOADS];
rtx reload_in_reg[MAX_RELOADS];
int reload_secondary_in_reload[MAX_RELOADS];
int reload_secondary_out_reload[MAX_RELOADS];
int reload_secondary_in_icode[MAX_RELOADS];
int reload_secondary_out_icode[MAX_RELOADS];
int reload_secondary_p[MAX_RELOADS];

replacement replacements[MAX_REPLACEMENTS];
int n_replacements;

rtx this_insn;
int this_insn_is_asm;
int replace_reloads;
int hard_regs_live_known;
short *static_reload_reg_p;
unsigned reload_outside_effects;
int reload_n_operands;
int output_reloadnum;
rtx reload_earlyclobbers[MAX_RELOAD_OPERANDS];
int n_earlyclobbers;

rtx secondary_memlocs[MAX_MACHINE_MODE];
rtx secondary_memlocs_elim[MAX_MACHINE_MODE][MAX_RELOAD_OPERANDS];

namespace {
// Whether some entry of secondary_memlocs_elim is set: most insns move
// nothing between float and other registers, and clearing the whole table
// for each of them would cost more than the analysis.
bool secondary_memlocs_elim_used;
}  // namespace

void clear_secondary_memlocs_elim() {
  if (!secondary_memlocs_elim_used) return;
  std::memset(secondary_memlocs_elim, 0, sizeof secondary_memlocs_elim);
  secondary_memlocs_elim_used = false;
}

void reload_internal_error(rtx insn) {
  if (insn) fatal_insn("internal error in reload:", insn);
  fatal("internal error in reload");
}

namespace {

// Classes nested either way.
bool classes_nested(reg_class a, reg_class b) { return reg_class_subset_p(a, b) || reg_class_subset_p(b, a); }

bool mergable_reloads(reload_type when1, reload_type when2, int op1, int op2) {
  if (when1 == RELOAD_OTHER || when2 == RELOAD_OTHER) return true;
  if (when1 != when2) return false;
  return op1 == op2 || when1 == RELOAD_FOR_INPUT || when1 == RELOAD_FOR_OPERAND_ADDRESS ||
         when1 == RELOAD_FOR_OTHER_ADDRESS;
}

// The value match of two reload values.
bool matches(rtx x, rtx y) {
  if (x == y) return true;
  if (!x) return false;
  if (GET_CODE(x) == REG) return GET_CODE(y) == REG && REGNO(x) == REGNO(y);
  return rtx_equal_p(x, y) && !side_effects_p(x);
}

// A SUBREG of a hard register that cannot be taken as the register it
// designates in the given mode.
bool subreg_of_unusable_hard_reg(rtx x, machine_mode mode) {
  rtx inner = SUBREG_REG(x);
  if (!hard_reg_p(inner)) return false;
  int regno = REGNO(inner);
  machine_mode inner_mode = GET_MODE(inner);
  if (!hard_regno_holds_mode_p(regno + SUBREG_WORD(x), mode)) return true;
  return GET_MODE_SIZE(mode) <= UNITS_PER_WORD && GET_MODE_SIZE(inner_mode) > UNITS_PER_WORD &&
         GET_MODE_SIZE(inner_mode) / UNITS_PER_WORD != hard_regno_nregs(regno, inner_mode);
}

// A part of at most a word of a hard register pair whose register of that
// word has no such part (a byte of %esi, %edi or %ebp): the reload is made
// for the word's register alone, since reloading the whole pair would need
// a group of the operand's class, which a one-register class such as that
// of %eax cannot give. The word's register, or null.
rtx narrow_part_word(rtx x, machine_mode mode) {
  if (!x || GET_CODE(x) != SUBREG || !hard_reg_p(SUBREG_REG(x))) return nullptr;
  rtx inner = SUBREG_REG(x);
  int regno = REGNO(inner) + SUBREG_WORD(x);
  machine_mode inner_mode = GET_MODE(inner);
  if (GET_MODE_SIZE(mode) > UNITS_PER_WORD || GET_MODE_SIZE(inner_mode) <= UNITS_PER_WORD) return nullptr;
  if (GET_MODE_SIZE(inner_mode) / UNITS_PER_WORD != hard_regno_nregs(REGNO(inner), inner_mode)) return nullptr;
  if (hard_regno_holds_mode_p(regno, mode) || !hard_regno_holds_mode_p(regno, word_mode)) return nullptr;
  return gen_rtx(REG, word_mode, regno);
}

// Whether a SUBREG reload is better made on its inner value.
bool strip_subreg_p(rtx x, machine_mode mode, int strict_low, bool allow_plus) {
  if (SUBREG_WORD(x) != 0) return false;
  rtx inner = SUBREG_REG(x);
  if (CONSTANT_P(inner) || (allow_plus && GET_CODE(inner) == PLUS)) return true;
  if (strict_low) return true;
  if (((GET_CODE(inner) == REG && REGNO(inner) >= FIRST_PSEUDO_REGISTER) || GET_CODE(inner) == MEM) &&
      GET_MODE_SIZE(GET_MODE(inner)) < GET_MODE_SIZE(mode))
    return true;
  if (hard_reg_p(inner)) {
    int regno = REGNO(inner);
    machine_mode inner_mode = GET_MODE(inner);
    if (GET_MODE_SIZE(mode) <= UNITS_PER_WORD && GET_MODE_SIZE(inner_mode) > UNITS_PER_WORD &&
        GET_MODE_SIZE(inner_mode) / UNITS_PER_WORD != hard_regno_nregs(regno, inner_mode))
      return true;
    if (!hard_regno_holds_mode_p(regno + SUBREG_WORD(x), mode)) return true;
  }
  return false;
}

void check_mem_subreg(rtx x, machine_mode mode) {
  rtx inner = SUBREG_REG(x);
  if (GET_CODE(inner) == MEM && GET_MODE_SIZE(GET_MODE(inner)) > GET_MODE_SIZE(mode))
    reload_internal_error(this_insn);
}

rtx designated_hard_reg(rtx x) {
  return gen_rtx(REG, GET_MODE(x), REGNO(SUBREG_REG(x)) + SUBREG_WORD(x));
}

void note_replacement(rtx *where, rtx *subreg_loc, int what, machine_mode mode) {
  if (n_replacements >= MAX_REPLACEMENTS) fatal_insn("too many reload replacements for one insn:", this_insn);
  replacement &r = replacements[n_replacements++];
  r.where = where;
  r.subreg_loc = subreg_loc;
  r.what = what;
  r.mode = mode;
}

// The state of one push_reload call: the value and place of the input and
// the output, their modes, the class, and what the steps learn on the way
// (the SUBREGs stripped, whether the reload may share a record, the record
// it goes into). Each step of the request is a function of the record.
struct reload_request {
  rtx in, out;
  rtx *inloc, *outloc;
  reg_class class_;
  machine_mode inmode, outmode;
  int strict_low, optional, opnum;
  reload_type type;

  int i = 0;
  bool dont_share = false;
  bool dont_remove_subreg = false;
  rtx *in_subreg_loc = nullptr;
  rtx *out_subreg_loc = nullptr;
  // The modes the operands' places take when they differ from the reload's.
  machine_mode in_place_mode = VOIDmode;
  machine_mode out_place_mode = VOIDmode;

  void take_values();
  void split_auto_modify();
  void strip_subregs();
  void check_output_address();
  void designate_hard_regs();
  void narrow_class();
  void check_asm_reload();
  void find_mergeable();
  void new_record();
  void merge_record();
  void mark_nocombine();
  void record_replacements();
  void use_dummy_reload();
  void use_dying_input_reg();
};

// Modes from the values, and pseudos with a constant equivalent.
void reload_request::take_values() {
  if (inmode == VOIDmode && in) inmode = GET_MODE(in);
  if (outmode == VOIDmode && out) outmode = GET_MODE(out);

  if (in && GET_CODE(in) == REG && REGNO(in) >= FIRST_PSEUDO_REGISTER && reg_renumber[REGNO(in)] < 0 &&
      reg_equiv_constant && reg_equiv_constant[REGNO(in)])
    in = reg_equiv_constant[REGNO(in)];
  if (out && GET_CODE(out) == REG && REGNO(out) >= FIRST_PSEUDO_REGISTER && reg_renumber[REGNO(out)] < 0 &&
      reg_equiv_constant && reg_equiv_constant[REGNO(out)])
    out = reg_equiv_constant[REGNO(out)];
}

// An in-out memory operand with an auto-modified address: the side effect
// happens once.
void reload_request::split_auto_modify() {
  if (in && out && GET_CODE(in) == MEM && rtx_equal_p(in, out)) {
    rtx_code c = GET_CODE(XEXP(in, 0));
    if (c == POST_INC || c == POST_DEC) in = gen_rtx(MEM, GET_MODE(in), XEXP(XEXP(in, 0), 0));
    if (c == PRE_INC || c == PRE_DEC) out = gen_rtx(MEM, GET_MODE(out), XEXP(XEXP(out, 0), 0));
  }
}

// Takes the reload to the register or value inside a SUBREG operand where
// the SUBREG cannot be reloaded as it is: a byte of a pair's register without
// bytes becomes the word's register (the place keeps the narrow mode), a
// SUBREG that strip_subreg_p chooses becomes its inner value (noting the old
// place in in_subreg_loc / out_subreg_loc), and a SUBREG of an unusable hard
// register gets its inner register reloaded first (dont_remove_subreg).
// Reports an internal error for a SUBREG narrowing a wider MEM.
void reload_request::strip_subregs() {
  // A byte of a pair's register without bytes: the word's register.
  if (rtx word = narrow_part_word(in, inmode)) {
    if (out == in) out = word;
    in = word;
    in_place_mode = inmode;
    inmode = word_mode;
  }
  if (rtx word = narrow_part_word(out, outmode)) {
    out = word;
    out_place_mode = outmode;
    outmode = word_mode;
  }

  // Input SUBREG stripping.
  if (in && GET_CODE(in) == SUBREG && strip_subreg_p(in, inmode, strict_low, true)) {
    check_mem_subreg(in, inmode);
    in_subreg_loc = inloc;
    inloc = &SUBREG_REG(in);
    in = *inloc;
    inmode = GET_MODE(in);
  }

  // A SUBREG of a hard register that cannot be used as it is: reload the
  // inner register on its own.
  if (in && GET_CODE(in) == SUBREG && subreg_of_unusable_hard_reg(in, inmode)) {
    push_reload(SUBREG_REG(in), nullptr, &SUBREG_REG(in), nullptr, GENERAL_REGS, VOIDmode, VOIDmode, 0, 0,
                opnum, type);
    dont_remove_subreg = true;
  }

  // Output SUBREG stripping.
  if (out && GET_CODE(out) == SUBREG && strip_subreg_p(out, outmode, strict_low, false)) {
    check_mem_subreg(out, outmode);
    out_subreg_loc = outloc;
    outloc = &SUBREG_REG(out);
    out = *outloc;
    outmode = GET_MODE(out);
  }
  if (out && GET_CODE(out) == SUBREG && subreg_of_unusable_hard_reg(out, outmode)) {
    push_reload(SUBREG_REG(out), SUBREG_REG(out), &SUBREG_REG(out), &SUBREG_REG(out), ALL_REGS, VOIDmode,
                VOIDmode, 0, 0, opnum, RELOAD_OTHER);
    dont_remove_subreg = true;
  }
}

// An input that the output's address mentions may not share a record.
void reload_request::check_output_address() {
  if (in && out && GET_CODE(out) == MEM && (GET_CODE(in) == REG || GET_CODE(in) == MEM) &&
      reg_overlap_mentioned_for_reload_p(in, XEXP(out, 0)))
    dont_share = true;
}

// A SUBREG of a hard register becomes the register it designates.
void reload_request::designate_hard_regs() {
  if (!dont_remove_subreg) {
    if (in && GET_CODE(in) == SUBREG && hard_reg_p(SUBREG_REG(in))) in = designated_hard_reg(in);
    if (out && GET_CODE(out) == SUBREG && hard_reg_p(SUBREG_REG(out))) out = designated_hard_reg(out);
  }
}

void reload_request::narrow_class() {
  if (in) class_ = preferred_reload_class(in, class_);
  if (in_subreg_loc)
    class_ = limit_reload_class(inmode, class_);
  else if (in && GET_CODE(in) == SUBREG)
    class_ = limit_reload_class(GET_MODE(SUBREG_REG(in)), class_);
  if (out_subreg_loc) class_ = limit_reload_class(outmode, class_);
  if (out && GET_CODE(out) == SUBREG) class_ = limit_reload_class(GET_MODE(SUBREG_REG(out)), class_);
  // A word reloaded for a byte of it: the register must have the byte.
  if (in_place_mode != VOIDmode) class_ = limit_reload_class(in_place_mode, class_);
  if (out_place_mode != VOIDmode) class_ = limit_reload_class(out_place_mode, class_);
}

// An asm gets an error instead of an impossible reload.
void reload_request::check_asm_reload() {
  if (this_insn_is_asm) {
    machine_mode mode = GET_MODE_SIZE(inmode) > GET_MODE_SIZE(outmode) ? inmode : outmode;
    if (mode == VOIDmode) {
      error_for_asm(this_insn, "cannot reload integer constant operand in `asm'");
      mode = word_mode;
      if (in) inmode = word_mode;
      if (out) outmode = word_mode;
    }
    bool found = false;
    for (i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
      if (!hard_regno_holds_mode_p(i, mode) || !((reg_class_contents[class_] >> i) & 1u)) continue;
      int nregs = hard_regno_nregs(i, mode);
      int j = 1;
      for (; j < nregs; j++)
        if (i + j >= FIRST_PSEUDO_REGISTER || !((reg_class_contents[class_] >> (i + j)) & 1u)) break;
      if (j == nregs) {
        found = true;
        break;
      }
    }
    if (!found) {
      error_for_asm(this_insn, "impossible register constraint in `asm'");
      class_ = ALL_REGS;
    }
  }
}

// The record this reload may merge into, else n_reloads.
void reload_request::find_mergeable() {
  for (i = 0; i < n_reloads; i++) {
    if (!classes_nested(class_, reload_reg_class[i])) continue;
    if (reload_reg_rtx[i] && !((reg_class_contents[class_] >> true_regnum(reload_reg_rtx[i])) & 1u)) continue;
    bool in_match = in && matches(reload_in[i], in) && !dont_share &&
                    (!out || !reload_out[i] || matches(reload_out[i], out));
    bool out_match = out && matches(reload_out[i], out) && (!in || !reload_in[i] || matches(reload_in[i], in));
    if ((in_match || out_match) && mergable_reloads(type, reload_when_needed[i], opnum, reload_opnum[i])) break;
  }

  // Second search: a plain register and an auto-increment of it.
  if (i == n_reloads && in && !out) {
    for (i = 0; i < n_reloads; i++) {
      if (!classes_nested(class_, reload_reg_class[i])) continue;
      if (reload_reg_rtx[i] && !((reg_class_contents[class_] >> true_regnum(reload_reg_rtx[i])) & 1u))
        continue;
      if (!reload_in[i] || reload_out[i]) continue;
      if (!mergable_reloads(type, reload_when_needed[i], opnum, reload_opnum[i])) continue;
      if (GET_CODE(in) == REG && inc_code_p(GET_CODE(reload_in[i])) && matches(XEXP(reload_in[i], 0), in)) {
        in = reload_in[i];
        break;
      }
      if (GET_CODE(reload_in[i]) == REG && inc_code_p(GET_CODE(in)) && matches(reload_in[i], XEXP(in, 0))) break;
    }
  }
}

void reload_request::new_record() {
  if (n_reloads >= MAX_RELOADS) fatal_insn("too many reloads for one insn:", this_insn);
  reload_in[i] = in;
  reload_out[i] = out;
  reload_reg_class[i] = class_;
  reload_inmode[i] = inmode;
  reload_outmode[i] = outmode;
  reload_reg_rtx[i] = nullptr;
  reload_optional[i] = static_cast<char>(optional);
  reload_inc[i] = 0;
  reload_nocombine[i] = 0;
  reload_in_reg[i] = inloc ? *inloc : nullptr;
  reload_opnum[i] = opnum;
  reload_when_needed[i] = type;
  reload_secondary_in_reload[i] = -1;
  reload_secondary_out_reload[i] = -1;
  reload_secondary_in_icode[i] = CODE_FOR_nothing;
  reload_secondary_out_icode[i] = CODE_FOR_nothing;
  reload_secondary_p[i] = 0;
  n_reloads++;
  if (in && hard_reg_p(in) && secondary_memory_needed(regclass_map[REGNO(in)], class_))
    get_secondary_mem(in, inmode, opnum, type);
  if (out && hard_reg_p(out) && secondary_memory_needed(class_, regclass_map[REGNO(out)]))
    get_secondary_mem(out, outmode, opnum, type);
}

void reload_request::merge_record() {
  if (inmode != VOIDmode) reload_inmode[i] = inmode;
  if (outmode != VOIDmode) reload_outmode[i] = outmode;
  if (in) reload_in[i] = in;
  if (out) reload_out[i] = out;
  if (reg_class_subset_p(class_, reload_reg_class[i])) reload_reg_class[i] = class_;
  reload_optional[i] = static_cast<char>(reload_optional[i] && optional);
  if (!(reload_when_needed[i] == type &&
        (reload_opnum[i] == opnum || type == RELOAD_FOR_INPUT || type == RELOAD_FOR_OPERAND_ADDRESS ||
         type == RELOAD_FOR_OTHER_ADDRESS)))
    reload_when_needed[i] = RELOAD_OTHER;
  if (opnum < reload_opnum[i]) reload_opnum[i] = opnum;
}

// A reload whose value is no longer what its operand's place holds is not
// combined with another.
void reload_request::mark_nocombine() {
  if (in && inloc && in != *inloc) reload_nocombine[i] = 1;
}

void reload_request::record_replacements() {
  if (replace_reloads) {
    if (inloc) note_replacement(inloc, in_subreg_loc, i, in_place_mode != VOIDmode ? in_place_mode : inmode);
    if (outloc && outloc != inloc)
      note_replacement(outloc, out_subreg_loc, i, out_place_mode != VOIDmode ? out_place_mode : outmode);
  }
}

// A matched input/output pair may use one of its operands.
void reload_request::use_dummy_reload() {
  if (in && out && in != out && !reload_reg_rtx[i]) {
    reload_reg_rtx[i] =
        find_dummy_reload(in, out, inloc, outloc, inmode, outmode, reload_reg_class[i], i);
    if (reload_reg_rtx[i] == out && (GET_CODE(in) == REG || CONSTANT_P(in))) {
      reload_outside_effects++;
      if (find_equiv_reg(in, this_insn, NO_REGS, REGNO(out), static_reload_reg_p, i, inmode) != nullptr)
        reload_in[i] = out;
    }
  }
}

// An input register that dies here may be its own reload register.
void reload_request::use_dying_input_reg() {
  if (!reload_reg_rtx[i] && in) {
    for (rtx note = REG_NOTES(this_insn); note; note = XEXP(note, 1)) {
      if (REG_NOTE_KIND(note) != REG_DEAD || GET_CODE(XEXP(note, 0)) != REG) continue;
      rtx r = XEXP(note, 0);
      int regno = REGNO(r);
      if (regno >= FIRST_PSEUDO_REGISTER || !reg_mentioned_p(r, in)) continue;
      int nregs = hard_regno_nregs(regno, inmode);
      if (refers_to_regno_for_reload_p(regno, regno + nregs, PATTERN(this_insn), inloc)) continue;
      if (out) {
        if (out == in) {
          if (GET_CODE(in) != SUBREG ||
              (GET_MODE_SIZE(GET_MODE(in)) + 3) / 4 != (GET_MODE_SIZE(GET_MODE(SUBREG_REG(in))) + 3) / 4)
            continue;
        } else if (hard_reg_set_here_p(regno, regno + nregs, PATTERN(this_insn))) {
          continue;
        }
      }
      if (GET_MODE_SIZE(GET_MODE(r)) < GET_MODE_SIZE(inmode) || GET_MODE_SIZE(GET_MODE(r)) < GET_MODE_SIZE(outmode))
        continue;
      if (!hard_regno_holds_mode_p(regno, inmode) || !hard_regno_holds_mode_p(regno, outmode)) continue;
      // Every register the reload takes must be of its class and free to
      // use: a double word in the pair from %edx is no %eax:%edx pair.
      int span = std::max(hard_regno_nregs(regno, inmode), out ? hard_regno_nregs(regno, outmode) : 0);
      bool fits = true;
      for (int k = 0; k < span; k++)
        if (regno + k >= FIRST_PSEUDO_REGISTER || !((reg_class_contents[reload_reg_class[i]] >> (regno + k)) & 1u) ||
            fixed_regs[regno + k])
          fits = false;
      if (!fits) continue;
      reload_reg_rtx[i] = gen_rtx(REG, inmode, regno);
      break;
    }
  }
}

}  // namespace

int push_reload(rtx in, rtx out, rtx *inloc, rtx *outloc, reg_class class_, machine_mode inmode,
                machine_mode outmode, int strict_low, int optional, int opnum, reload_type type) {
  reload_request r{in, out, inloc, outloc, class_, inmode, outmode, strict_low, optional, opnum, type};
  r.take_values();
  r.split_auto_modify();
  r.strip_subregs();
  r.check_output_address();
  r.designate_hard_regs();
  r.narrow_class();
  r.check_asm_reload();
  if (r.class_ == NO_REGS) reload_internal_error(this_insn);
  r.find_mergeable();
  if (r.i == n_reloads)
    r.new_record();
  else
    r.merge_record();
  r.mark_nocombine();
  r.record_replacements();
  r.use_dummy_reload();
  r.use_dying_input_reg();
  if (r.out) output_reloadnum = r.i;
  return r.i;
}

void push_replacement(rtx *loc, int reloadnum, machine_mode mode) {
  if (replace_reloads) note_replacement(loc, nullptr, reloadnum, mode);
}

void transfer_replacements(int to, int from) {
  for (int i = 0; i < n_replacements; i++)
    if (replacements[i].what == from) replacements[i].what = to;
}

void subst_reloads() {
  for (int i = 0; i < n_replacements; i++) {
    replacement *r = &replacements[i];
    rtx reloadreg = reload_reg_rtx[r->what];
    if (!reloadreg) {
      if (!reload_optional[r->what]) reload_internal_error(this_insn);
      continue;
    }
    if (r->mode != VOIDmode && GET_MODE(reloadreg) != r->mode) reloadreg = gen_rtx(REG, r->mode, REGNO(reloadreg));
    if (r->subreg_loc && GET_CODE(reloadreg) == SUBREG) {
      rtx tem;
      if (GET_MODE(*r->subreg_loc) == GET_MODE(SUBREG_REG(reloadreg))) {
        *r->subreg_loc = SUBREG_REG(reloadreg);
      } else {
        tem = *r->subreg_loc;
        *r->where = SUBREG_REG(reloadreg);
        SUBREG_WORD(tem) += SUBREG_WORD(reloadreg);
      }
    } else {
      *r->where = reloadreg;
    }
  }
}

void copy_replacements(rtx x, rtx y) {
  rtx_code code = GET_CODE(x);
  if (code == SUBREG) reload_internal_error(this_insn);
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] != 'e') continue;
    for (int j = 0; j < n_replacements; j++) {
      if (replacements[j].subreg_loc == &XEXP(x, i)) {
        note_replacement(replacements[j].where, &XEXP(y, i), replacements[j].what, replacements[j].mode);
      } else if (replacements[j].where == &XEXP(x, i)) {
        note_replacement(&XEXP(y, i), nullptr, replacements[j].what, replacements[j].mode);
      }
    }
  }
}

rtx find_replacement(rtx *loc) {
  for (int i = 0; i < n_replacements; i++) {
    replacement *r = &replacements[i];
    rtx reloadreg = reload_reg_rtx[r->what];
    if (reloadreg && r->where == loc) {
      if (r->mode != VOIDmode && GET_MODE(reloadreg) != r->mode) reloadreg = gen_rtx(REG, r->mode, REGNO(reloadreg));
      return reloadreg;
    }
    if (reloadreg && r->subreg_loc == loc) {
      machine_mode m = GET_MODE(*loc);
      if (GET_CODE(reloadreg) == REG) return gen_rtx(REG, m, REGNO(reloadreg) + SUBREG_WORD(*loc));
      if (GET_MODE(reloadreg) == m) return reloadreg;
      return gen_rtx(SUBREG, m, SUBREG_REG(reloadreg), SUBREG_WORD(reloadreg) + SUBREG_WORD(*loc));
    }
  }
  return *loc;
}

rtx get_secondary_mem(rtx, machine_mode mode, int opnum, reload_type type) {
  if (GET_MODE_BITSIZE(mode) < 32) mode = mode_for_size(32, GET_MODE_CLASS(mode), 0);
  if (opnum < 0 || opnum >= MAX_RELOAD_OPERANDS) reload_internal_error(this_insn);
  if (secondary_memlocs_elim[mode][opnum]) return secondary_memlocs_elim[mode][opnum];
  if (!secondary_memlocs[mode]) secondary_memlocs[mode] = assign_stack_local(mode, GET_MODE_SIZE(mode), 0);
  rtx loc = eliminate_regs(secondary_memlocs[mode], VOIDmode, nullptr);
  if (!strict_memory_address_p(mode, XEXP(loc, 0))) {
    reload_type address_type = type == RELOAD_FOR_INPUT    ? RELOAD_FOR_INPUT_ADDRESS
                               : type == RELOAD_FOR_OUTPUT ? RELOAD_FOR_OUTPUT_ADDRESS
                                                           : RELOAD_OTHER;
    if (loc == secondary_memlocs[mode]) loc = copy_rtx(loc);
    find_reloads_address(mode, nullptr, XEXP(loc, 0), &XEXP(loc, 0), opnum, address_type, 0);
  }
  secondary_memlocs_elim[mode][opnum] = loc;
  secondary_memlocs_elim_used = true;
  return loc;
}

void clear_secondary_mem() {
  for (rtx &m : secondary_memlocs) m = nullptr;
}

namespace {

// The answers of find_dummy_reload's search of the insn for other uses of
// the output register, kept while the insn stands still: the scoring of
// the alternatives asks again for every alternative and for both orders of
// commutative operands, and the reload of the chosen alternative asks once
// more.
struct dummy_walk {
  int regno, nwords;
  rtx *inloc, *outloc;
  bool refers;
};
bool dummy_walks_kept;
dummy_walk dummy_walks[8];
int n_dummy_walks;

// refers_to_regno_for_reload_p (regno, regno + nwords, pattern, outloc)
// with *inloc replaced by zero.
bool output_reg_used_elsewhere(int regno, int nwords, rtx *inloc, rtx *outloc) {
  if (dummy_walks_kept)
    for (int k = 0; k < n_dummy_walks; k++) {
      const dummy_walk &w = dummy_walks[k];
      if (w.regno == regno && w.nwords == nwords && w.inloc == inloc && w.outloc == outloc) return w.refers;
    }
  rtx saved_rtx = *inloc;
  *inloc = const0_rtx;
  bool refers = refers_to_regno_for_reload_p(regno, regno + nwords, PATTERN(this_insn), outloc) != 0;
  *inloc = saved_rtx;
  if (dummy_walks_kept && n_dummy_walks < 8) dummy_walks[n_dummy_walks++] = {regno, nwords, inloc, outloc, refers};
  return refers;
}

}  // namespace

void keep_dummy_reload_walks() {
  dummy_walks_kept = true;
  n_dummy_walks = 0;
}

void forget_dummy_reload_walks() { dummy_walks_kept = false; }

// A register of CLASS_ that can serve as the reload register of an input and
// output pair without a load into a fresh one: the hard register of REAL_OUT
// when nothing else in this_insn uses it, or else the hard register of
// REAL_IN when it dies here and is not set by the insn. Null when neither
// fits or the modes differ in size beyond a word. With FOR_REAL >= 0,
// choosing the input clears reload_out[FOR_REAL]; -1 only asks.
rtx find_dummy_reload(rtx real_in, rtx real_out, rtx *inloc, rtx *outloc, machine_mode inmode,
                      machine_mode outmode, reg_class class_, int for_real) {
  rtx value = nullptr;
  rtx out = real_out;
  rtx in = real_in;
  int out_offset = 0;
  int in_offset = 0;

  if (GET_MODE_SIZE(inmode) != GET_MODE_SIZE(outmode) &&
      (GET_MODE_SIZE(outmode) > UNITS_PER_WORD || GET_MODE_SIZE(inmode) > UNITS_PER_WORD))
    return nullptr;

  while (GET_CODE(out) == SUBREG) {
    out_offset = SUBREG_WORD(out);
    out = SUBREG_REG(out);
  }
  while (GET_CODE(in) == SUBREG) {
    in_offset = SUBREG_WORD(in);
    in = SUBREG_REG(in);
  }

  class_ = preferred_reload_class(in, class_);

  if (GET_CODE(out) == REG && REGNO(out) < FIRST_PSEUDO_REGISTER) {
    int regno = REGNO(out) + out_offset;
    int nwords = hard_regno_nregs(regno, outmode);
    if (regno < FIRST_PSEUDO_REGISTER && !output_reg_used_elsewhere(regno, nwords, inloc, outloc)) {
      int i = 0;
      for (; i < nwords; i++)
        if (!((reg_class_contents[class_] >> (regno + i)) & 1u)) break;
      if (i == nwords) value = GET_CODE(real_out) == REG ? real_out : gen_rtx(REG, outmode, regno);
    }
  }

  if (hard_regs_live_known && GET_CODE(in) == REG && REGNO(in) < FIRST_PSEUDO_REGISTER &&
      (!value || find_reg_note(this_insn, REG_UNUSED, real_out)) && find_reg_note(this_insn, REG_DEAD, real_in) &&
      !fixed_regs[REGNO(in)] &&
      hard_regno_holds_mode_p(REGNO(in), GET_MODE(out) == VOIDmode ? outmode : GET_MODE(out))) {
    int regno = REGNO(in) + in_offset;
    int nwords = hard_regno_nregs(regno, inmode);
    if (!refers_to_regno_for_reload_p(regno, regno + nwords, out, nullptr) &&
        !hard_reg_set_here_p(regno, regno + nwords, PATTERN(this_insn))) {
      int i = 0;
      for (; i < nwords; i++)
        if (!((reg_class_contents[class_] >> (regno + i)) & 1u)) break;
      if (i == nwords) {
        if (value && for_real >= 0) reload_out[for_real] = nullptr;
        value = GET_CODE(real_in) == REG ? real_in : gen_rtx(REG, inmode, regno);
      }
    }
  }
  return value;
}

int earlyclobber_operand_p(rtx x) {
  for (int i = 0; i < n_earlyclobbers; i++)
    if (reload_earlyclobbers[i] == x) return 1;
  return 0;
}

// With exactly one output reload (not optional, no input, no earlyclobber),
// merges it into an input reload of the same class and size that it does not
// overlap: the input record gets the output, becomes RELOAD_OTHER and takes
// over the output's replacements. Failing that, gives the output the hard
// register of an input that dies in this_insn, when only operand 0 is
// written. Changes the reload tables and secondary_memlocs_elim only.
void combine_reloads() {
  int output_reload = -1;
  for (int i = 0; i < n_reloads; i++)
    if (reload_out[i]) {
      if (output_reload >= 0) return;
      output_reload = i;
    }
  if (output_reload < 0 || reload_optional[output_reload]) return;
  if (reload_in[output_reload]) return;
  if (earlyclobber_operand_p(reload_out[output_reload])) return;

  for (int i = 0; i < n_reloads; i++) {
    if (!reload_in[i] || reload_optional[i] || reload_nocombine[i]) continue;
    if (reload_when_needed[i] != RELOAD_FOR_INPUT && reload_when_needed[i] != RELOAD_FOR_OUTPUT) continue;
    if (class_max_nregs(reload_reg_class[i], reload_inmode[i]) !=
        class_max_nregs(reload_reg_class[output_reload], reload_outmode[output_reload]))
      continue;
    if (reload_inc[i] != 0 || reload_reg_rtx[i]) continue;
    machine_mode om = reload_outmode[output_reload];
    rtx mi = secondary_memlocs_elim[om][reload_opnum[i]];
    rtx mo = secondary_memlocs_elim[om][reload_opnum[output_reload]];
    if (mi && mo && !rtx_equal_p(mi, mo)) continue;
    if (reload_reg_class[i] != reload_reg_class[output_reload]) continue;
    if (!(rtx_equal_p(reload_in[i], reload_out[output_reload]) ||
          (!reg_overlap_mentioned_for_reload_p(reload_out[output_reload], reload_in[i]) &&
           !(GET_CODE(reload_in[i]) == REG &&
             reg_overlap_mentioned_for_reload_p(reload_in[i], reload_out[output_reload])))))
      continue;

    reload_out[i] = reload_out[output_reload];
    reload_outmode[i] = reload_outmode[output_reload];
    reload_out[output_reload] = nullptr;
    reload_when_needed[i] = RELOAD_OTHER;
    if (mo) {
      secondary_memlocs_elim[om][reload_opnum[i]] = mo;
      secondary_memlocs_elim_used = true;
    }
    if (reg_class_subset_p(reload_reg_class[output_reload], reload_reg_class[i]))
      reload_reg_class[i] = reload_reg_class[output_reload];
    transfer_replacements(i, output_reload);
    return;
  }

  // No input to share with: an input register that dies here may hold the
  // output, when only operand 0 is written.
  int code = INSN_CODE(this_insn);
  if (code == -1) return;
  for (int i = 1; i < insn_n_operands[code]; i++)
    if (leading_modifier(insn_operand_constraint[code][i]) == constraint_modifier::output ||
        leading_modifier(insn_operand_constraint[code][i]) == constraint_modifier::in_out)
      return;
  for (rtx note = REG_NOTES(this_insn); note; note = XEXP(note, 1)) {
    if (REG_NOTE_KIND(note) != REG_DEAD || GET_CODE(XEXP(note, 0)) != REG) continue;
    rtx r = XEXP(note, 0);
    int regno = REGNO(r);
    if (regno >= FIRST_PSEUDO_REGISTER) continue;
    machine_mode om = reload_outmode[output_reload];
    if (reg_overlap_mentioned_for_reload_p(r, reload_out[output_reload])) continue;
    if (!hard_regno_holds_mode_p(regno, om)) continue;
    if (!((reg_class_contents[reload_reg_class[output_reload]] >> regno) & 1u)) continue;
    if (hard_regno_nregs(regno, om) > hard_regno_nregs(regno, GET_MODE(r))) continue;
    if (fixed_regs[regno]) continue;
    reload_reg_rtx[output_reload] = gen_rtx(REG, om, regno);
    return;
  }
}

int hard_reg_set_here_p(int beg_regno, int end_regno, rtx x) {
  if (GET_CODE(x) == SET || GET_CODE(x) == CLOBBER) {
    rtx op0 = SET_DEST(x);
    while (GET_CODE(op0) == SUBREG) op0 = SUBREG_REG(op0);
    if (GET_CODE(op0) == REG) {
      int r = REGNO(op0);
      if (r < end_regno && r + hard_regno_nregs(r, GET_MODE(op0)) > beg_regno) return 1;
    }
  } else if (GET_CODE(x) == PARALLEL) {
    for (int i = XVECLEN(x, 0) - 1; i >= 0; i--)
      if (hard_reg_set_here_p(beg_regno, end_regno, XVECEXP(x, 0, i))) return 1;
  }
  return 0;
}

namespace {

// One expression as debug_rtx writes it: the RTL text and a newline.
void print_rtx_line(FILE *f, rtx x) {
  print_rtl(f, x);
  std::fputs("\n", f);
}

}  // namespace

void debug_reload_to_file(FILE *f) {
  std::fprintf(f, "\nn_reloads = %d\n", n_reloads);
  for (int r = 0; r < n_reloads; r++) {
    std::fprintf(f, "\nRELOAD %d\n", r);
    if (reload_in[r]) {
      std::fprintf(f, "\nreload_in (%s) = ", GET_MODE_NAME(reload_inmode[r]));
      print_rtx_line(f, reload_in[r]);
    }
    if (reload_out[r]) {
      std::fprintf(f, "\nreload_out (%s) = ", GET_MODE_NAME(reload_outmode[r]));
      print_rtx_line(f, reload_out[r]);
    }
    std::fprintf(f, "%s, ", reg_class_names[reload_reg_class[r]]);
    std::fprintf(f, "%s (opnum = %d)", reload_when_needed_name[reload_when_needed[r]], reload_opnum[r]);
    if (reload_optional[r]) std::fprintf(f, ", optional");
    if (reload_in[r]) std::fprintf(f, ", inc by %d\n", reload_inc[r]);
    if (!reload_nocombine[r]) std::fprintf(f, ", can combine");
    if (reload_in_reg[r]) {
      std::fprintf(f, "\nreload_in_reg:\t\t\t");
      print_rtx_line(f, reload_in_reg[r]);
    }
    if (reload_reg_rtx[r]) {
      std::fprintf(f, "\nreload_reg_rtx:\t\t\t");
      print_rtx_line(f, reload_reg_rtx[r]);
    }
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "\n");
}

void debug_reload() { debug_reload_to_file(stderr); }

}  // namespace compiler
