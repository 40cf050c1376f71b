// Register-transfer language: the expression record, its code and mode
// tables, construction, the instruction chain, printing and analysis.
//
// An rtx is a 16-bit code, an 8-bit machine mode, eight flag bits and one
// operand slot per letter of the code's format string.  Slots hold a 32-bit
// integer, a string, an rtx or an rtvec; they are pointer-wide on this host.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "compiler/core/coretypes.h"
#include "compiler/core/function_state.h"
#include "compiler/core/real.h"
#include "compiler/core/rtl_codes.h"
#include "compiler/target/target.h"

namespace compiler {

// ---------------------------------------------------------------------------
// Codes.

enum rtx_code : unsigned short {
#define KIV_RTX_ENUM(code, name, format, cls) code,
  RTX_CODE_LIST(KIV_RTX_ENUM)
#undef KIV_RTX_ENUM
  NUM_RTX_CODE
};

// Name, operand format and class letter of every code; the length of each
// format is computed by init_rtl.
extern const char *const rtx_name[NUM_RTX_CODE];
extern const char *rtx_format[NUM_RTX_CODE];
extern const char rtx_class[NUM_RTX_CODE];
extern int rtx_length[NUM_RTX_CODE];

// ---------------------------------------------------------------------------
// Machine modes.

enum machine_mode : unsigned char {
  VOIDmode, QImode, HImode, PSImode, SImode, PDImode, DImode, TImode, OImode,
  QFmode, HFmode, TQFmode, SFmode, DFmode, XFmode, TFmode,
  SCmode, DCmode, XCmode, TCmode,
  CQImode, CHImode, CSImode, CDImode, CTImode, COImode,
  BLKmode, CCmode, CCFPEQmode,
  MAX_MACHINE_MODE
};

enum machine_mode_class : unsigned char {
  MCLASS_NONE, MCLASS_INT, MCLASS_FLOAT, MCLASS_PARTIAL_INT, MCLASS_CC,
  MCLASS_COMPLEX_INT, MCLASS_COMPLEX_FLOAT,
  MAX_MODE_CLASS
};

extern const char *const mode_name[MAX_MACHINE_MODE];
extern machine_mode_class mode_class[MAX_MACHINE_MODE];
extern int mode_size[MAX_MACHINE_MODE];
extern int mode_unit_size[MAX_MACHINE_MODE];
extern machine_mode mode_wider_mode[MAX_MACHINE_MODE];
extern machine_mode class_narrowest_mode[MAX_MODE_CLASS];

// The class, the size in bytes, the size of one part (a complex mode's half,
// else the whole) and the size in bits of mode m, from the mode tables.
inline machine_mode_class GET_MODE_CLASS(machine_mode m) { return mode_class[m]; }
inline int GET_MODE_SIZE(machine_mode m) { return mode_size[m]; }
inline int GET_MODE_UNIT_SIZE(machine_mode m) { return mode_unit_size[m]; }
inline int GET_MODE_BITSIZE(machine_mode m) { return 8 * mode_size[m]; }
// The words a value of mode m takes, a part word counted whole.
inline int mode_words(machine_mode m) { return (GET_MODE_SIZE(m) + UNITS_PER_WORD - 1) / UNITS_PER_WORD; }
inline machine_mode GET_MODE_WIDER_MODE(machine_mode m) { return mode_wider_mode[m]; }
inline const char *GET_MODE_NAME(machine_mode m) { return mode_name[m]; }
// A whole or partial integer mode.
inline bool int_or_partial_int_mode_p(machine_mode m) {
  return GET_MODE_CLASS(m) == MCLASS_INT || GET_MODE_CLASS(m) == MCLASS_PARTIAL_INT;
}
// An integer mode: whole, partial or complex.
inline bool integral_mode_p(machine_mode m) {
  machine_mode_class c = GET_MODE_CLASS(m);
  return c == MCLASS_INT || c == MCLASS_PARTIAL_INT || c == MCLASS_COMPLEX_INT;
}
// A floating or complex floating mode.
inline bool float_mode_p(machine_mode m) {
  return GET_MODE_CLASS(m) == MCLASS_FLOAT || GET_MODE_CLASS(m) == MCLASS_COMPLEX_FLOAT;
}
// A complex mode, of integer or floating parts.
inline bool complex_mode_p(machine_mode m) {
  return GET_MODE_CLASS(m) == MCLASS_COMPLEX_INT || GET_MODE_CLASS(m) == MCLASS_COMPLEX_FLOAT;
}
// A floating mode that is not complex.
inline bool scalar_float_mode_p(machine_mode m) { return GET_MODE_CLASS(m) == MCLASS_FLOAT; }

// Mode questions answered by storage layout.
machine_mode mode_for_size(unsigned size, machine_mode_class mclass, int limit);
machine_mode smallest_mode_for_size(unsigned size, machine_mode_class mclass);

// ---------------------------------------------------------------------------
// Register notes (an expr_list or insn_list whose mode field holds the kind)
// and the special kinds of a note insn's line-number slot.

enum reg_note : unsigned char {
  REG_NONE, REG_DEAD, REG_INC, REG_EQUIV, REG_WAS_0, REG_EQUAL, REG_RETVAL,
  REG_LIBCALL, REG_NONNEG, REG_NO_CONFLICT, REG_UNUSED, REG_CC_SETTER,
  REG_CC_USER, REG_LABEL, REG_DEP_ANTI, REG_DEP_OUTPUT,
  NUM_REG_NOTE
};
extern const char *const reg_note_name[NUM_REG_NOTE];

enum insn_note : int {
  NOTE_INSN_DELETED = -1,
  NOTE_INSN_BLOCK_BEG = -2,
  NOTE_INSN_BLOCK_END = -3,
  NOTE_INSN_LOOP_BEG = -4,
  NOTE_INSN_LOOP_END = -5,
  NOTE_INSN_FUNCTION_END = -6,
  NOTE_INSN_SETJMP = -7,
  NOTE_INSN_LOOP_CONT = -8,
  NOTE_INSN_LOOP_VTOP = -9,
  NOTE_INSN_PROLOGUE_END = -10,
  NOTE_INSN_EPILOGUE_BEG = -11,
  NOTE_INSN_DELETED_LABEL = -12,
  NOTE_INSN_FUNCTION_BEG = -13,
};
constexpr int NUM_NOTE_INSN_NAMES = 14;
// Entry k names kind -k; entry 0 is null.
extern const char *const note_insn_name[NUM_NOTE_INSN_NAMES];

// ---------------------------------------------------------------------------
// The records.

union rtunion {
  int rt_int;
  const char *rt_str;
  rtx rt_rtx;
  rtvec rt_vec;
};

enum : unsigned char {
  RTX_U_FLAG = 1u << 2,
  RTX_V_FLAG = 1u << 3,
  RTX_S_FLAG = 1u << 4,
  RTX_USED_FLAG = 1u << 5,
  RTX_I_FLAG = 1u << 6,
};

struct rtx_def {
  unsigned short code;
  unsigned char mode;
  unsigned char flags;
  rtunion fld[];
};

struct rtvec_def {
  int num_elem;
  rtx elem[];
};

// Header and operand access.
inline rtx_code GET_CODE(const rtx_def *x) { return static_cast<rtx_code>(x->code); }
inline void PUT_CODE(rtx x, rtx_code c) { x->code = c; }
inline machine_mode GET_MODE(const rtx_def *x) { return static_cast<machine_mode>(x->mode); }
inline void PUT_MODE(rtx x, machine_mode m) { x->mode = m; }
inline reg_note REG_NOTE_KIND(const rtx_def *x) { return static_cast<reg_note>(x->mode); }
inline void PUT_REG_NOTE_KIND(rtx x, reg_note k) { x->mode = k; }

// The flag bits f of x's header (RTX_*_FLAG), read and set.
inline bool rtx_flag(const rtx_def *x, unsigned char f) { return (x->flags & f) != 0; }
inline void set_rtx_flag(rtx x, unsigned char f, bool on) {
  x->flags = static_cast<unsigned char>(on ? (x->flags | f) : (x->flags & ~f));
}

// Operand slot n of x as an expression, an integer, a string or a vector;
// the slot's letter in GET_RTX_FORMAT(GET_CODE(x)) says which is valid.
// Nothing is checked: a wrong kind or an n past GET_RTX_LENGTH reads garbage.
inline rtx &XEXP(rtx x, int n) { return x->fld[n].rt_rtx; }
inline int &XINT(rtx x, int n) { return x->fld[n].rt_int; }
inline int &XWINT(rtx x, int n) { return x->fld[n].rt_int; }
inline const char *&XSTR(rtx x, int n) { return x->fld[n].rt_str; }
inline rtvec &XVEC(rtx x, int n) { return x->fld[n].rt_vec; }
inline int XVECLEN(rtx x, int n) { return x->fld[n].rt_vec->num_elem; }
inline rtx &XVECEXP(rtx x, int n, int i) { return x->fld[n].rt_vec->elem[i]; }
// The length and element i of a vector, unchecked.
inline int GET_NUM_ELEM(rtvec v) { return v->num_elem; }
inline rtx &RTVEC_ELT(rtvec v, int i) { return v->elem[i]; }
// The operand count, name, format letters and class letter of code c, from
// the code tables that init_rtl completes.
inline int GET_RTX_LENGTH(rtx_code c) { return rtx_length[c]; }
inline const char *GET_RTX_NAME(rtx_code c) { return rtx_name[c]; }
inline const char *GET_RTX_FORMAT(rtx_code c) { return rtx_format[c]; }
inline char GET_RTX_CLASS(rtx_code c) { return rtx_class[c]; }

// Named slots of particular codes.
inline int &INTVAL(rtx x) { return XWINT(x, 0); }
inline int &REGNO(rtx x) { return XINT(x, 0); }
// Whether x is a REG of a hard register.
inline bool hard_reg_p(rtx x) { return GET_CODE(x) == REG && REGNO(x) < FIRST_PSEUDO_REGISTER; }
inline rtx &SUBREG_REG(rtx x) { return XEXP(x, 0); }
inline int &SUBREG_WORD(rtx x) { return XINT(x, 1); }
inline rtx &CONST_DOUBLE_MEM(rtx x) { return XEXP(x, 0); }
inline rtx &CONST_DOUBLE_CHAIN(rtx x) { return XEXP(x, 1); }
inline int &CONST_DOUBLE_LOW(rtx x) { return XWINT(x, 2); }
inline int &CONST_DOUBLE_HIGH(rtx x) { return XWINT(x, 3); }
inline const char *&XSYMBOL(rtx x) { return XSTR(x, 0); }
inline rtx &SET_DEST(rtx x) { return XEXP(x, 0); }
inline rtx &SET_SRC(rtx x) { return XEXP(x, 1); }

// The 12 bytes of a floating const_double's value, in its three value slots.
real_value CONST_DOUBLE_REAL(rtx x);
void set_const_double_real(rtx x, const real_value &r);

// Insn slots (uid, neighbours, pattern, pattern code, log links, notes, and
// the jump label or function usage).
inline int &INSN_UID(rtx x) { return XINT(x, 0); }
inline rtx &PREV_INSN(rtx x) { return XEXP(x, 1); }
inline rtx &NEXT_INSN(rtx x) { return XEXP(x, 2); }
inline rtx &PATTERN(rtx x) { return XEXP(x, 3); }
inline int &INSN_CODE(rtx x) { return XINT(x, 4); }
inline rtx &LOG_LINKS(rtx x) { return XEXP(x, 5); }
inline rtx &REG_NOTES(rtx x) { return XEXP(x, 6); }
inline rtx &JUMP_LABEL(rtx x) { return XEXP(x, 7); }
inline rtx &CALL_INSN_FUNCTION_USAGE(rtx x) { return XEXP(x, 7); }
inline int &CODE_LABEL_NUMBER(rtx x) { return XINT(x, 3); }
inline const char *&LABEL_NAME(rtx x) { return XSTR(x, 4); }
inline int &LABEL_NUSES(rtx x) { return XINT(x, 5); }
inline const char *&NOTE_SOURCE_FILE(rtx x) { return XSTR(x, 3); }
inline int &NOTE_LINE_NUMBER(rtx x) { return XINT(x, 4); }

// Whether x is an INSN, JUMP_INSN or CALL_INSN (class 'i'); x is not null.
inline bool INSN_P(const rtx_def *x) { return rtx_class[x->code] == 'i'; }
// Whether x is an insn proper (INSN, JUMP_INSN or CALL_INSN), not a note,
// a label or a barrier; false for a null x.
inline bool real_insn_p(const rtx_def *x) { return x && INSN_P(x); }
// Whether insn is a jump holding a dispatch table; false for a null insn.
inline bool dispatch_table_p(rtx insn) {
  return insn && GET_CODE(insn) == JUMP_INSN &&
         (GET_CODE(PATTERN(insn)) == ADDR_VEC || GET_CODE(PATTERN(insn)) == ADDR_DIFF_VEC);
}
// Whether x is a register or a SUBREG of one.
inline bool reg_or_subreg_p(const rtx_def *x) { return GET_CODE(x) == REG || GET_CODE(x) == SUBREG; }
// Whether c is one of the four increment and decrement address codes.
inline bool inc_code_p(rtx_code c) { return c == PRE_INC || c == PRE_DEC || c == POST_INC || c == POST_DEC; }
// The flag bits by their meaning: a deleted insn, a volatile or in-struct
// memory reference, an unchanging value, a user variable's register, the
// register of a function's value.
inline bool INSN_DELETED_P(const rtx_def *x) { return rtx_flag(x, RTX_V_FLAG); }
inline bool MEM_VOLATILE_P(const rtx_def *x) { return rtx_flag(x, RTX_V_FLAG); }
inline bool MEM_IN_STRUCT_P(const rtx_def *x) { return rtx_flag(x, RTX_S_FLAG); }
inline bool RTX_UNCHANGING_P(const rtx_def *x) { return rtx_flag(x, RTX_U_FLAG); }
inline bool REG_USERVAR_P(const rtx_def *x) { return rtx_flag(x, RTX_V_FLAG); }
inline bool REG_FUNCTION_VALUE_P(const rtx_def *x) { return rtx_flag(x, RTX_I_FLAG); }

// A constant operand: an integer, a floating constant, a symbol, a label, a
// constant expression or a high part.
inline bool CONSTANT_P(const rtx_def *x) {
  switch (x->code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST:
    case HIGH:
      return true;
    default:
      return false;
  }
}

// The codes whose operands the register walks (instantiation of the
// virtual registers, elimination of the frame and argument pointers) rewrite
// as two plain operands: calls, comparisons and the arithmetic other than
// sums and products, which the walks look into first.
inline bool two_operand_walk_code(rtx_code c) {
  switch (c) {
    case CALL:
    case COMPARE:
    case MINUS:
    case DIV:
    case MOD:
    case UDIV:
    case UMOD:
    case AND:
    case IOR:
    case XOR:
    case ROTATERT:
    case ROTATE:
    case ASHIFTRT:
    case LSHIFTRT:
    case ASHIFT:
    case NE:
    case EQ:
    case GE:
    case GT:
    case GEU:
    case GTU:
    case LE:
    case LT:
    case LEU:
    case LTU:
      return true;
    default:
      return false;
  }
}

// A constant address: the constants other than floating ones.
inline bool CONSTANT_ADDRESS_P(const rtx_def *x) { return CONSTANT_P(x) && x->code != CONST_DOUBLE; }

// ---------------------------------------------------------------------------
// Allocation and copying (rtl.cc).

// A new rtx of code (operands unset) or vector of n null elements, on the
// current rtl obstack; running out of memory is fatal.
rtx rtx_alloc(rtx_code code);
rtvec rtvec_alloc(int n);
// Gives back x and everything allocated on the rtl obstack after it.
void rtx_free(rtx x);
// A copy of orig at every level, sharing what is always shared (registers,
// labels, constants, symbol + integer constants); the insn uid, notes and
// other data slots are copied as they are.
rtx copy_rtx(rtx orig);
// As copy_rtx, but also shares may_share wherever it occurs.
rtx copy_most_rtx(rtx orig, rtx may_share);
// Fills the operand counts of the code table; once, before any rtx is made.
void init_rtl();

// ---------------------------------------------------------------------------
// Construction (emit_rtl.cc).

extern rtx pc_rtx;
extern rtx cc0_rtx;
extern rtx const_int_rtx[129];
extern rtx const0_rtx, const1_rtx, const2_rtx, constm1_rtx, const_true_rtx;
extern rtx const_tiny_rtx[3][MAX_MACHINE_MODE];
extern rtx stack_pointer_rtx, frame_pointer_rtx, hard_frame_pointer_rtx;
extern rtx arg_pointer_rtx;
extern rtx virtual_incoming_args_rtx, virtual_stack_vars_rtx;
extern rtx virtual_stack_dynamic_rtx, virtual_outgoing_args_rtx;
extern rtx static_chain_rtx, static_chain_incoming_rtx;
extern rtx pic_offset_table_rtx;
extern rtx struct_value_rtx, struct_value_incoming_rtx;

extern machine_mode byte_mode, word_mode, ptr_mode;
extern real_value dconst0, dconst1, dconst2, dconstm1;

extern int label_num;
extern int last_label_num;
extern int base_label_num;

// A run of label numbers, first up to (not including) last.
struct label_range {
  int first;
  int last;
};

// The runs of label numbers made by the functions compiled while the
// current function was suspended (in ascending order). Those numbers lie in
// the current function's range but none of its insns uses them, so the
// copies of its body need no labels for them.
extern std::vector<label_range> nested_label_ranges;

// Keeps nested_label_ranges as those of the saved function with header h;
// saved_nested_label_ranges(h) gives them back (ascending): the saved chain
// uses none of those numbers.
void keep_nested_label_ranges(rtx h);
const std::vector<label_range> &saved_nested_label_ranges(rtx h);

// Calls make(n) for each label number from first up to last, in ascending
// order, that lies in none of the runs of nested (ascending).
template <typename F>
void for_each_own_label(int first, int last, const std::vector<label_range> &nested, F make) {
  int n = first;
  for (const label_range &r : nested) {
    for (; n < r.first && n < last; n++) make(n);
    if (r.last > n) n = r.last;
  }
  for (; n < last; n++) make(n);
}

// Set by the pass driver once register allocation is done.
extern int reload_completed;

// gen_rtx(code, mode, operands...): the operands follow the code's format
// (an int for i and w, a string for s, an rtx for e and u, an rtvec for E;
// none for 0).  They are gathered here and stored by gen_rtx_operands.
inline rtunion rtx_operand(int i) { rtunion u{}; u.rt_int = i; return u; }
inline rtunion rtx_operand(const char *s) { rtunion u{}; u.rt_str = s; return u; }
inline rtunion rtx_operand(rtx x) { rtunion u{}; u.rt_rtx = x; return u; }
inline rtunion rtx_operand(rtvec v) { rtunion u{}; u.rt_vec = v; return u; }
inline rtunion rtx_operand(std::nullptr_t) { rtunion u{}; u.rt_rtx = nullptr; return u; }
rtx gen_rtx_operands(rtx_code code, machine_mode mode, const rtunion *operands, int n);
template <typename... Operands>
rtx gen_rtx(rtx_code code, machine_mode mode, Operands... operands) {
  const rtunion ops[sizeof...(operands) > 0 ? sizeof...(operands) : 1] = {rtx_operand(operands)...};
  return gen_rtx_operands(code, mode, ops, static_cast<int>(sizeof...(operands)));
}
// The CONST_INT of value: a fresh rtx, not one of the shared constants.
inline rtx gen_int(int value) { return gen_rtx(CONST_INT, VOIDmode, value); }
// Puts a register note of the kind at the head of the insn's notes.
inline void push_reg_note(rtx insn, reg_note kind, rtx datum) {
  REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(kind), datum, REG_NOTES(insn));
}
// Turns an insn into a deleted note in place.
inline void turn_into_deleted_note(rtx insn) {
  PUT_CODE(insn, NOTE);
  NOTE_LINE_NUMBER(insn) = NOTE_INSN_DELETED;
  NOTE_SOURCE_FILE(insn) = nullptr;
}
// Host-wide sums, differences and products as the target's 32-bit
// arithmetic gives them: modulo 2^32, never an overflow of the host's int.
inline int wrap_add(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
inline int wrap_sub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
inline int wrap_mul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }
// A vector of the n rtx arguments, or of argp[0 .. n); null for n 0.
rtvec gen_rtvec(int n, ...);
rtvec gen_rtvec_v(int n, rtx *argp);
// A new pseudo register of mode (a CONCAT of two for a complex mode),
// entered in regno_reg_rtx; aborts during and after reload.
rtx gen_reg_rtx(machine_mode mode);
// A new CODE_LABEL with the next label number, not yet in the chain.
rtx gen_label_rtx();
// The INLINE_HEADER record a saved inline function keeps of its chain,
// labels, registers and frame.
rtx gen_inline_header_rtx(rtx first_insn, rtx first_parm_insn, int first_labelno,
                          int last_labelno, int max_parm_regnum, int max_regnum,
                          int args_size, int pops_args, rtx stack_slots,
                          rtx forced_labels, int function_flags,
                          int outgoing_args_size, rtvec original_arg_vector,
                          rtx original_decl_initial);

// Notes that the pseudo reg holds a pointer (regno_pointer_flag).
void mark_reg_pointer(rtx reg);
// One past the highest register number given out so far in this function.
int max_reg_num();
// One past the highest label number used; while an inline body's labels are
// being renumbered (set_new_first_and_last_label_num), its last number.
int max_label_num();
// The first label number of the current function.
int get_first_label_num();
// Makes first .. last the label numbers of the chain just made current (an
// inline body brought back); max_label_num reports last until new labels come.
void set_new_first_and_last_label_num(int first, int last);
// Rebuilds regno_reg_rtx, the pointer flags, max_reg_num and the next insn
// uid from the chain that starts at first_insn, as after a saved chain is
// made current again; pseudos not met get a word_mode register.
void restore_reg_data(rtx first_insn);

// The low part of x in mode (a narrower or same-size register, SUBREG or
// integer constant, a float constant from an integer one), or null when it
// cannot be made without emitting code (a MEM, or a register whose mode
// forbids it). gen_lowpart also handles a MEM and copies a register to a new
// pseudo when it must; it aborts when no low part exists.
rtx gen_lowpart_common(machine_mode mode, rtx x);
rtx gen_lowpart(machine_mode mode, rtx x);
// The high part of x in mode, of at most a word (or of a complex half): a
// constant's high word, a MEM at the higher address, the high register or a
// SUBREG of it. Aborts on a code it does not take.
rtx gen_highpart(machine_mode mode, rtx x);
// The real and imaginary part of the complex value x: a CONCAT's halves, or
// else its low and high part.
rtx gen_realpart(machine_mode mode, rtx x);
rtx gen_imagpart(machine_mode mode, rtx x);
// Whether the SUBREG x is the real (aborts on any other code) or the low part
// (a non-SUBREG counts as low) of its register.
int subreg_realpart_p(rtx x);
int subreg_lowpart_p(rtx x);
// Word i of op taken in mode (op's own when VOIDmode; BLKmode takes any i):
// a register, SUBREG, CONCAT half, MEM at the word's address (made valid when
// validate_address, or null after reload when it is not) or constant word.
// Null when the mode has no word i or the word cannot be had without code.
rtx operand_subword(rtx op, int i, int validate_address, machine_mode mode);
// As operand_subword with a valid address, copying op to a register first
// when the word cannot be had otherwise; aborts when that fails too.
rtx operand_subword_force(rtx op, int i, machine_mode mode);

// A MEM like memref (volatile, in-struct and unchanging flags kept) in mode
// (memref's when VOIDmode) at addr (memref's when null); addr is made valid
// before reload and must be valid during and after it (aborts otherwise).
rtx change_address(rtx memref, machine_mode mode, rtx addr);
// Copies every rtx that two insns share in the chain from insn, the notes
// and the stack slot list, so that each can be changed in place; the used
// flags it sets are what copy_rtx_if_shared tests, reset_used_flags clears.
void unshare_all_rtl(rtx first_insn);
rtx copy_rtx_if_shared(rtx x);
void reset_used_flags(rtx x);

// The insn-chain state of the current function (its block of the
// function_state record) copied to and from p.
void save_emit_status(emit_status *context);
void restore_emit_status(emit_status *context);
// Forgets the sequence results and the label count of the chain that was
// current, when another function's chain becomes current.
void clear_sequence_scratch();
// Starts the insn chain, uids, register and label numbering of a new
// function (init_emit), and makes the shared rtx constants and modes once
// per compilation (init_emit_once; line_numbers 0 emits no line notes).
void init_emit();
void init_emit_once(int line_numbers);

// ---------------------------------------------------------------------------
// The instruction chain and sequences (insn_chain.cc).

struct sequence_stack_entry {
  rtx first;
  rtx last;
  tree sequence_rtl_expr;
  sequence_stack_entry *next;
  // cur_insn_uid when the sequence this entry saves the outer chain for was
  // started: insns of a lower uid were made before it.
  int first_uid;
};

// Counts the insns linked into a chain or moved within it: what a walk
// found past a run of notes stays so while the count is unchanged.
extern unsigned insn_chain_insertions;
// Counts the other edits a record of the chain must see: insns deleted or
// unlinked, patterns changed in place, notes removed and jumps moved
// between the jump chain's lists.
extern unsigned insn_chain_edits;
extern int no_line_numbers;
extern sequence_stack_entry *sequence_element_free_list;
extern rtx sequence_result[5];

// The first and last insn of the current chain (of the innermost sequence).
rtx get_insns();
rtx get_last_insn();
// The last insn before the line-number notes at the end of the chain: those
// notes are there only for debugging output, which must not change the code
// made after them.
rtx get_last_insn_before_line_notes();
// One past the highest insn uid given out.
int get_max_uid();
// Makes insn, the end of its chain (aborts otherwise), the chain's last;
// set_new_first_and_last_insn makes first .. last the current chain;
// get_last_insn_anywhere gives the last insn of the innermost sequence that
// has one, or null.
void set_last_insn(rtx insn);
void set_new_first_and_last_insn(rtx first, rtx last);
rtx get_last_insn_anywhere();

// The insn after or before insn, entering a SEQUENCE insn at its first or
// last member; null at the end or for a null insn.
rtx next_insn(rtx insn);
rtx previous_insn(rtx insn);
// The nearest insn after or before insn that is not a NOTE, a real insn
// (INSN, JUMP_INSN, CALL_INSN), an active insn (a real one, USE and CLOBBER
// insns not counted after reload) or a CODE_LABEL; null when none.
rtx next_nonnote_insn(rtx insn);
rtx prev_nonnote_insn(rtx insn);
rtx next_real_insn(rtx insn);
rtx prev_real_insn(rtx insn);
rtx next_active_insn(rtx insn);
rtx prev_active_insn(rtx insn);
rtx next_label(rtx insn);

// Links insn, a cc0 setter, and the next insn (its user) by REG_CC_USER and
// REG_CC_SETTER notes. next_cc0_user gives the user of a setter's cc0 (by the
// note, else the next insn when it mentions cc0), or null; prev_cc0_setter
// gives the setter before a user and aborts when there is none.
void link_cc0_insns(rtx insn);
rtx next_cc0_user(rtx insn);
rtx prev_cc0_setter(rtx insn);

// A new insn of the kind with pattern and a fresh uid, not linked into the
// chain.
rtx make_insn_raw(rtx pattern);
rtx make_jump_insn_raw(rtx pattern);
rtx make_call_insn_raw(rtx pattern);

// Links insn at the end of the current chain, after after or before before
// (updating the chain's or an open sequence's ends). Aborts when a neighbour
// is deleted while optimizing or no chain ends at that place.
void add_insn(rtx insn);
void add_insn_after(rtx insn, rtx after);
void add_insn_before(rtx insn, rtx before);
// Cuts the current chain after from (everything when from is null).
void delete_insns_since(rtx from);
// Moves the insns from .. to to after after, within the current chain.
void reorder_insns(rtx from, rtx to, rtx after);
// The nearest line-number note at or before insn, or null (also when line
// numbers are off).
rtx find_line_note(rtx insn);

// Makes pattern an insn of the kind and links it at the end of the current
// chain, before before or after after. A SEQUENCE is linked member by member
// and the last member is returned; otherwise the new insn.
rtx emit_insn(rtx pattern);
rtx emit_jump_insn(rtx pattern);
rtx emit_call_insn(rtx pattern);
rtx emit_insn_before(rtx pattern, rtx before);
rtx emit_jump_insn_before(rtx pattern, rtx before);
rtx emit_call_insn_before(rtx pattern, rtx before);
rtx emit_insn_after(rtx pattern, rtx after);
rtx emit_jump_insn_after(rtx pattern, rtx after);
// Links label (once: a label already emitted stays where it is).
rtx emit_label(rtx label);
rtx emit_label_after(rtx label, rtx after);
// A new BARRIER linked at the end, before before or after after.
rtx emit_barrier();
rtx emit_barrier_before(rtx before);
rtx emit_barrier_after(rtx after);
// A new note of kind (a NOTE_INSN_* code) linked before before or after after.
rtx emit_note_before(int kind, rtx before);
rtx emit_note_after(int kind, rtx after);
// A line-number note for file:line at the end of the chain (line <= 0 is a
// note kind); null when it repeats the last line or line numbers are off.
// emit_line_note also makes file:line the place for later messages;
// emit_line_note_force emits it even when it repeats.
rtx emit_note(const char *file, int line);
rtx emit_line_note(const char *file, int line);
rtx emit_line_note_force(const char *file, int line);
rtx emit_line_note_after(const char *file, int line, rtx after);
// Links the chain from first at the end, before before or after after; the
// last insn linked, or null for an empty chain.
rtx emit_insns(rtx first);
rtx emit_insns_before(rtx first, rtx before);
rtx emit_insns_after(rtx first, rtx after);
// Emits pattern after after, keeping the line of after for what follows and
// giving the new insn the line of from.
void emit_insn_after_with_line_notes(rtx pattern, rtx after, rtx from);
// The insn kind a pattern makes (CODE_LABEL, JUMP_INSN, CALL_INSN, INSN);
// emit links it as that kind, adding a barrier after an unconditional jump or
// a return.
rtx_code classify_insn(rtx pattern);
rtx emit(rtx pattern);
// Makes the next line note emitted even when it repeats the last line.
void force_next_line_note();
// Replaces trial by the insns the target splits pattern into, splitting these
// again; trial itself when nothing splits. The result is the last new active
// insn when last, else the first.
rtx try_split(rtx pattern, rtx insn, int last);

// Sequences: start_sequence saves the current chain on the sequence stack and
// begins an empty one (for_rtl_expr also names the RTL_EXPR it is for);
// push_to_sequence begins with the chain from first; push_topmost_sequence
// makes the function's outermost chain current until pop_topmost_sequence;
// end_sequence goes back to the chain saved. in_sequence_p says whether a
// sequence is open; gen_sequence gives the current chain as one pattern (the
// single insn's pattern, or a SEQUENCE of the insns) for emit_insn. A single
// insn whose pattern was handed out is the caller's no more once the
// sequence ends: end_sequence takes its room back when it is still the
// sequence's only insn and nothing was allocated after it.
void start_sequence();
void start_sequence_for_rtl_expr(tree t);
void push_to_sequence(rtx first);
void push_topmost_sequence();
void pop_topmost_sequence();
void end_sequence();
int in_sequence_p();
rtx gen_sequence();

// ---------------------------------------------------------------------------
// Printing (print_rtl.cc).

extern int debug_rtx_count;

// Writes the chain from rtx_first (or the one rtx) to outf, and x to
// standard error.
void print_rtl(FILE *outf, rtx rtx_first);
void debug_rtx(rtx x);
void debug_rtx_list(rtx x, int n);
rtx debug_rtx_find(rtx x, int uid);

// ---------------------------------------------------------------------------
// Analysis (rtlanal.cc).

extern int rtx_equal_function_value_matters;

// Whether x may change while the function runs: rtx_unstable_p counts
// unchanging memory and registers and the frame and argument pointers as
// stable; rtx_varies_p counts all memory as varying and only the frame and
// argument pointers as stable. rtx_addr_varies_p says whether a memory
// reference inside x is BLKmode or has a varying address.
int rtx_unstable_p(rtx x);
int rtx_varies_p(rtx x);
// Whether a reference at address x may trap.
int rtx_addr_can_trap_p(rtx x);
int rtx_addr_varies_p(rtx x);
// The integer added to a (CONST (PLUS sym int)) or subtracted (MINUS), else 0;
// get_related_value gives the symbolic part of such a constant, or null.
int get_integer_term(rtx x);
rtx get_related_value(rtx x);
// Whether reg (or any rtx) occurs in in: by identity, a register by number,
// a CONST_INT by value, anything else as an equal expression.
int reg_mentioned_p(rtx reg, rtx in);
// Whether no CODE_LABEL stands strictly between beg and end.
int no_labels_between_p(rtx beg, rtx end);
// Whether body reads x, leaving out its appearance as a whole destination.
int reg_referenced_p(rtx x, rtx body);
// Scans the insns strictly between from_insn and to_insn (0 when they are
// the same): whether one mentions reg (or a call's usage names it), reads it
// as reg_referenced_p does, or may set it as reg_set_p says.
int reg_used_between_p(rtx reg, rtx from_insn, rtx to_insn);
int reg_referenced_between_p(rtx reg, rtx from_insn, rtx to_insn);
int reg_set_between_p(rtx reg, rtx from_insn, rtx to_insn);
// Whether insn (or a pattern) may set reg: a store into it, or a call (which
// sets every hard register, memory and what its usage clobbers).
int reg_set_p(rtx reg, rtx insn);
// Whether a register or non-unchanging memory that x uses may be set between
// start and end, or in insn.
int modified_between_p(rtx x, rtx start, rtx end);
int modified_in_p(rtx x, rtx insn);
// The one set of an insn whose pattern is a plain set is its pattern; a
// parallel is looked through by single_set_in_parallel.
rtx single_set_in_parallel(rtx insn);
inline rtx single_set(rtx insn) {
  if (!INSN_P(insn)) return nullptr;
  rtx pat = PATTERN(insn);
  if (GET_CODE(pat) == SET) return pat;
  if (GET_CODE(pat) != PARALLEL) return nullptr;
  return single_set_in_parallel(insn);
}
// Whether x mentions a hard register of regno .. endregno (a pseudo counted as
// itself), leaving out the place *loc.
int refers_to_regno_p(int regno, int endregno, rtx x, rtx *loc);
// Whether x (a register, SUBREG, MEM, SCRATCH, PC, cc0 or constant; any
// other code aborts) overlaps anything in in; a MEM overlaps any MEM.
int reg_overlap_mentioned_p(rtx x, rtx in);
// The value the register x last got before insn, looking back to the
// nearest label: a constant, or a register not set since; null when the set
// is partial or of another value, or a call comes first (for a hard x).
rtx reg_set_last(rtx x, rtx insn);
// Whether x and y are the same expression, slot by slot: registers by number
// (and REG_FUNCTION_VALUE_P when rtx_equal_function_value_matters), labels
// and symbols by identity; a SCRATCH or CONST_DOUBLE only equals itself.
int rtx_equal_p(rtx x, rtx y);
// Calls fun(dest, setter) for each place x (a pattern) stores into or
// clobbers, looking through SUBREGs of pseudos, extracts and STRICT_LOW_PART.
void note_stores(rtx x, void (*fun)(rtx, rtx));
// Whether x (a register; cc0 counts as true; anything else aborts) or the
// hard register test_regno dies in insn (a REG_DEAD note) or is wholly set or
// clobbered by it.
int dead_or_set_p(rtx insn, rtx x);
int dead_or_set_regno_p(rtx insn, int test_regno);
// The note of kind on insn for datum (any datum when null) or for a register
// spanning regno, or null.
rtx find_reg_note(rtx insn, reg_note kind, rtx datum);
rtx find_regno_note(rtx insn, reg_note kind, int regno);
// Whether a call insn's usage list has a USE or CLOBBER (code) of datum or of
// a register spanning regno; 0 for any other insn.
int find_reg_fusage(rtx insn, rtx_code code, rtx datum);
int find_regno_fusage(rtx insn, rtx_code code, int regno);
// Unlinks note from insn's notes; aborts when it is not there.
void remove_note(rtx insn, rtx note);
// Whether x holds a volatile asm or an UNSPEC_VOLATILE (volatile_insn_p);
// also a volatile memory reference or a call (volatile_refs_p); also an
// auto-increment (side_effects_p).
int volatile_insn_p(rtx x);
// Whether insn is an unconditional jump to a label.
int simplejump_p(rtx insn);
// 1 when pattern sets cc0 alone, -1 when it sets cc0 and something else,
// 0 when it does not set cc0.
int sets_cc0_p(rtx pattern);
int volatile_refs_p(rtx x);
int side_effects_p(rtx x);
// Whether evaluating x may trap: a division, a TRAP_IF or UNSPEC_VOLATILE,
// a memory reference at an address that may trap, any floating operation.
int may_trap_p(rtx x);
// Whether x holds an ordered comparison (LT, GTU, ...), not only EQ and NE.
int inequality_comparisons_p(rtx x);
// Replaces every occurrence of from (by identity) in x with to, in place.
rtx replace_rtx(rtx x, rtx from, rtx to);
// Replaces each register below nregs that reg_map maps by its image, in
// place; destinations of sets only when replace_dest.
rtx replace_regs(rtx x, rtx *reg_map, int nregs, int replace_dest);

}  // namespace compiler
