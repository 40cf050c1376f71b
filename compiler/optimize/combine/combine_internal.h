// The instruction combiner's pass state, shared by its files (the pass, the
// register values, the notes, the recogniser side and the simplifiers).
// Nothing here is seen outside the combiner: the names live in their own
// namespace so that the loop optimizer's and CSE's tables of the same name
// stay apart.
#pragma once

#include <vector>

#include "compiler/core/rtl.h"
#include "compiler/optimize/combine/combine.h"

namespace compiler::comb {

// ---------------------------------------------------------------------------
// The undo buffer of one attempt.

constexpr int MAX_UNDO = 50;

struct undo_entry {
  int is_int;
  rtunion old_contents;
  rtx *where_rtx;
  int *where_int;
};

struct undo_buffer {
  int num_undo;
  // Set when a change was asked for with every entry in use: that change
  // was not made and the attempt must be refused whole.
  int overflowed;
  undo_entry undo[MAX_UNDO];
  // A later insn whose pattern the attempt also rewrote (the user of a
  // condition-code value), or null.
  rtx other_insn;
  // The top of the current obstack when the attempt began: everything the
  // attempt builds lies above it.  Null outside an attempt.
  char *storage_mark;
};

extern undo_buffer undobuf;
extern int previous_num_undos;

// Every change to existing RTL during an attempt goes through these.
void record_change(rtx *loc, rtx newval);
void record_int_change(int *loc, int newval);
void undo_all();

// ---------------------------------------------------------------------------
// Positions and the state of the current substitution.

extern std::vector<int> uid_cuid;
extern int max_uid_cuid;
// The position of insn in the chain; an insn made by the combiner itself
// has none (an internal error where one is needed).
int INSN_CUID(rtx insn);
// Whether insn has a position.
bool has_cuid(rtx insn);

extern int combine_max_regno;
extern rtx subst_insn;
extern int subst_low_cuid;
extern int this_basic_block;
extern rtx added_links_insn;
extern int n_occurrences;
// Whether combine_instructions is running (the register records exist).
extern bool pass_running;

// ---------------------------------------------------------------------------
// Register values.

extern std::vector<rtx> reg_last_death;
extern std::vector<rtx> reg_last_set;
extern std::vector<rtx> reg_last_set_value;
extern std::vector<int> reg_last_set_table_tick;
extern std::vector<int> reg_last_set_label;
extern std::vector<char> reg_last_set_invalid;
extern std::vector<machine_mode> reg_last_set_mode;
extern std::vector<unsigned> reg_last_set_nonzero_bits;
extern std::vector<signed char> reg_last_set_sign_bit_copies;
extern machine_mode nonzero_bits_mode;
extern int label_tick;
extern int mem_last_set;
extern int last_call_cuid;

void init_reg_last_arrays();
void setup_incoming_promotions();
void set_nonzero_bits_and_sign_copies(rtx x, rtx set);
void record_dead_and_set_regs(rtx insn);
void record_value_for_reg(rtx reg, rtx insn, rtx value);
void update_table_tick(rtx x);
int get_last_value_validate(rtx *loc, int tick, int replace);
rtx get_last_value(rtx x);
int use_crosses_set_p(rtx x, int from_cuid);
// The whole-function facts of a pseudo.
unsigned reg_nonzero_bits_of(int regno);
void merge_reg_known_bits(int regno, unsigned nonzero, int sign_copies, bool clobber);

// The registers a REG occupies: one for a pseudo or an x87 register, one
// per word for the other hard registers.
int reg_span(rtx reg);
// Whether hard register regno may hold a value of mode.
bool hard_regno_mode_ok(int regno, machine_mode mode);
// Whether the register is set exactly once in the function.
bool reg_set_once(int regno);

// ---------------------------------------------------------------------------
// Notes and links.

void mark_used_regs_combine(rtx x);
void move_deaths(rtx x, int from_cuid, rtx to_insn, rtx *pnotes);
int reg_bitfield_target_p(rtx x, rtx body);
void distribute_notes(rtx notes, rtx from_insn, rtx i3, rtx i2, rtx elim_i2, rtx elim_i1);
void distribute_links(rtx links);

// ---------------------------------------------------------------------------
// Recognition and construction.

// The failure pattern: a CLOBBER of const0_rtx.
inline bool failure_p(rtx x) {
  return x != nullptr && GET_CODE(x) == CLOBBER && XEXP(x, 0) == const0_rtx;
}
rtx failure_pattern(machine_mode mode);

int recog_for_combine(rtx *pnewpat, rtx insn, rtx *pnotes, int *padded_scratches);
rtx *find_split_point(rtx *loc, rtx insn);
rtx gen_rtx_combine(rtx_code code, machine_mode mode, rtx op0, rtx op1 = nullptr,
                    rtx op2 = nullptr);
rtx gen_lowpart_for_combine(machine_mode mode, rtx x);

// ---------------------------------------------------------------------------
// Simplification.

rtx subst(rtx x, rtx from, rtx to, int in_dest, int unique_copy);
rtx simplify_rtx(rtx x, machine_mode op0_mode, int last, int in_dest);
rtx simplify_set(rtx x);
rtx simplify_logical(rtx x, int last);
rtx apply_distributive_law(rtx x);
rtx gen_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1);
rtx gen_unary(rtx_code code, machine_mode mode, machine_mode op0_mode, rtx op0);

rtx expand_compound_operation(rtx x);
rtx expand_field_assignment(rtx x);
rtx make_extraction(machine_mode mode, rtx inner, int pos, rtx pos_rtx, int len, int unsignedp,
                    int in_dest, int in_compare);
rtx extract_left_shift(rtx x, int count);
rtx make_compound_operation(rtx x, rtx_code in_code);
int get_pos_from_mask(unsigned m, int *plen);
rtx make_field_assignment(rtx x);

rtx force_to_mode(rtx x, machine_mode mode, unsigned mask, rtx reg, int just_select);
rtx simplify_and_const_int(rtx x, machine_mode mode, rtx varop, unsigned constop);
rtx simplify_shift_const(rtx x, rtx_code code, machine_mode result_mode, rtx varop, int count);

rtx_code simplify_comparison(rtx_code code, rtx *pop0, rtx *pop1);
int reversible_comparison_p(rtx x);

rtx simplify_if_then_else(rtx x);
rtx if_then_else_cond(rtx x, rtx *ptrue, rtx *pfalse);
rtx known_cond(rtx x, rtx_code cond, rtx reg, rtx val);

// Small helpers shared by the simplifiers.
inline int mode_bits(machine_mode m) { return GET_MODE_BITSIZE(m); }
inline bool object_p(rtx x) { return GET_RTX_CLASS(GET_CODE(x)) == 'o'; }
inline bool simple_operand_p(rtx x) {
  return object_p(x) || (GET_CODE(x) == SUBREG && object_p(SUBREG_REG(x)));
}
inline bool comparison_code_p(rtx_code c) { return GET_RTX_CLASS(c) == '<'; }
inline bool commutative_code_p(rtx_code c) { return GET_RTX_CLASS(c) == 'c'; }
// 2^n as a word, 0 when n is outside 0..31.
inline unsigned bitw(int n) { return n >= 0 && n < 32 ? 1u << n : 0u; }
// The low n bits set (all for n >= 32, none for n <= 0).
inline unsigned low_bits(int n) { return n >= 32 ? ~0u : n <= 0 ? 0u : (1u << n) - 1; }
// v as a constant of mode: its bits in a mode narrower than the word,
// sign-extended (the sign bit of a narrow mode is a negative const_int).
inline rtx const_in_mode(unsigned v, machine_mode mode) {
  int w = mode_bits(mode);
  if (w > 0 && w < 32) {
    v &= low_bits(w);
    if (v & bitw(w - 1)) v |= ~low_bits(w);
  }
  return gen_int(v);
}
inline int exact_log2_u(unsigned v) {
  if (v == 0 || (v & (v - 1)) != 0) return -1;
  int n = 0;
  while ((v >> n) != 1) n++;
  return n;
}
inline int floor_log2_u(unsigned v) {
  int n = -1;
  while (v != 0) {
    v >>= 1;
    n++;
  }
  return n;
}

// Both are present and equal.
inline bool same_value(rtx a, rtx b) { return a != nullptr && b != nullptr && rtx_equal_p(a, b); }

}  // namespace compiler::comb
