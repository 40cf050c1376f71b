// What the core and the passes call of the i386 lowering (compiler/i386),
// the top pass layer, which defines every routine and table below: the
// per-pattern tables indexed by pattern code, the recogniser and operand
// extractor, tentative change groups, operand predicates, address tests,
// the constraint checker, the generators of the patterns the passes emit
// by name, the calling convention, the frame's scratch slots and the final
// pass's calls of the target. The reasons are in compiler/core/upcalls.h.
#pragma once

#include <cstdio>

#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"
#include "compiler/target/md.h"

namespace compiler {

// Tables indexed by pattern code.
extern const char *insn_name[NUM_INSN_CODES];
extern const char *insn_template[NUM_INSN_CODES];
extern insn_output_fn insn_outfun[NUM_INSN_CODES];
extern insn_gen_fn insn_gen_function[NUM_INSN_CODES];
extern int insn_n_operands[NUM_INSN_CODES];
extern int insn_n_dups[NUM_INSN_CODES];
extern int insn_n_alternatives[NUM_INSN_CODES];
extern const char *insn_operand_constraint[NUM_INSN_CODES][MAX_RECOG_OPERANDS];
extern machine_mode insn_operand_mode[NUM_INSN_CODES][MAX_RECOG_OPERANDS];
extern char insn_operand_strict_low[NUM_INSN_CODES][MAX_RECOG_OPERANDS];
extern insn_operand_predicate_fn insn_operand_predicate[NUM_INSN_CODES][MAX_RECOG_OPERANDS];

// Operand state of the insn last recognised or extracted.
extern rtx recog_operand[MAX_RECOG_OPERANDS];
extern rtx *recog_operand_loc[MAX_RECOG_OPERANDS];
extern rtx *recog_dup_loc[MAX_DUP_OPERANDS];
extern char recog_dup_num[MAX_DUP_OPERANDS];
extern int which_alternative;

// The body of pattern code with the given operands (a missing scratch
// operand becomes a fresh SCRATCH).
rtx gen_pattern_body(int code, rtx *operands);

// Builds the tables from the pattern rows; called by every entry point.
void build_insn_tables();
extern bool insn_tables_ready;
// Builds the tables the first time they are needed.
inline void init_insn_tables() {
  if (!insn_tables_ready) build_insn_tables();
}

// The insn code of the pattern that matches body (filling recog_operand), or
// -1; with clobber_count a PARALLEL may lack trailing scratch clobbers, the
// count of those missing stored there. recog_memoized keeps the code in
// INSN_CODE.
int recog(rtx body, rtx insn, int *clobber_count);
inline int recog_memoized(rtx insn) {
  if (INSN_CODE(insn) < 0) INSN_CODE(insn) = recog(PATTERN(insn), insn, nullptr);
  return INSN_CODE(insn);
}
// Fills recog_operand and recog_operand_loc from insn's pattern by its insn
// code; an insn not recognized is fatal.
void insn_extract(rtx insn);
// No peephole patterns on this target: always null.
rtx peephole(rtx insn);
// Fills the trailing scratch clobbers of a PARALLEL that recog accepted
// without them.
void add_clobbers(rtx pattern, int insn_code_num);

// Change groups.
// Change groups: validate_change puts new_ at *loc in object (an insn or a
// MEM) and, unless in_group, keeps it only when the insn is still
// recognized (1) or undoes it (0); apply_change_group checks every pending
// change at once, keeping all (1) or undoing all (0). num_validated_changes
// counts the pending ones, cancel_changes undoes those from num on.
// validate_replace_rtx replaces from by to throughout insn the same way.
// More pending changes than the group holds abort.
int validate_change(rtx object, rtx *loc, rtx new_, int in_group);
int apply_change_group();
int num_validated_changes();
void cancel_changes(int num);
int validate_replace_rtx(rtx from, rtx to, rtx insn);
void validate_replace_rtx_1(rtx *loc, rtx from, rtx to, rtx object);

extern int volatile_ok;
// Whether operands may be volatile memory references (init_recog allows,
// init_recog_no_volatile forbids: volatile_ok).
void init_recog();
void init_recog_no_volatile();

// Operand predicates.
// The operand predicates of the patterns: whether op suits mode (VOIDmode:
// any) as a valid register, memory or constant (general), an address, a
// usable register or a SUBREG of one, a scratch, a constant (immediate,
// const_int, const_double), anything but a constant (nonimmediate),
// anything but memory (nonmemory), a push onto the stack, a memory
// reference, a memory through a register, a comparison, an operand with no
// post-increment (mode_independent). Volatile memory only with volatile_ok.
int general_operand(rtx op, machine_mode mode);
int address_operand(rtx op, machine_mode mode);
int register_operand(rtx op, machine_mode mode);
int scratch_operand(rtx op, machine_mode mode);
int immediate_operand(rtx op, machine_mode mode);
int const_int_operand(rtx op, machine_mode mode);
int const_double_operand(rtx op, machine_mode mode);
int nonimmediate_operand(rtx op, machine_mode mode);
int nonmemory_operand(rtx op, machine_mode mode);
int push_operand(rtx op, machine_mode mode);
int memory_operand(rtx op, machine_mode mode);
int indirect_operand(rtx op, machine_mode mode);
int comparison_operator(rtx op, machine_mode mode);
int mode_independent_operand(rtx op, machine_mode mode);
int arithmetic_comparison_operator(rtx op, machine_mode mode);
// A comparison of VOIDmode (the ordered floating compares).
int VOIDmode_compare_op(rtx op, machine_mode mode);
// A floating addition, subtraction, multiplication or division.
int binary_387_op(rtx op, machine_mode mode);

// Addresses.
// Whether a memory reference, or an address for mode, stays valid with
// every offset within the mode's size added (strict: after reload), and
// whether an address means something different in another mode (a
// post-increment); adj_offsettable_operand is op at offset bytes further
// (aborts for no MEM).
int offsettable_memref_p(rtx op);
int offsettable_nonstrict_memref_p(rtx op);
int offsettable_address_p(int strict, machine_mode mode, rtx address);
int mode_dependent_address_p(rtx address);
rtx *find_constant_term_loc(rtx *p);
rtx adj_offsettable_operand(rtx op, int offset);

// Constraint checking and asm operands.
//
// Whether the operands of the insn last extracted (recog_operand, the
// counts of insn_extract or of an asm) satisfy the constraints of pattern
// INSN_CODE_NUM in some alternative: 1, with which_alternative the first
// that fits (and the operands that matched another by an equivalent
// register copied into place), else 0. STRICT > 0 is the check after
// reload, hard registers and valid addresses only, early clobbers
// included; 0 also lets pseudos and scratches stand for registers, and
// retries with -1 when no alternative fits; -1 accepts any operand of the
// right kind.
int constrain_operands(int insn_code_num, int strict);
// Whether hard register operand + offset begins a run of registers of the
// class that holds a value of the mode.
inline int reg_fits_class_p(rtx operand, int class_, int offset, machine_mode mode) {
  if (GET_CODE(operand) != REG) return 0;
  int r = REGNO(operand);
  if (r >= FIRST_PSEUDO_REGISTER) return 0;
  int rr = r + offset;
  if (rr >= FIRST_PSEUDO_REGISTER) return 0;
  HARD_REG_SET set = reg_class_contents[class_];
  if (!(set & (1u << rr))) return 0;
  // A value of a word or less takes one register (or none) wherever it is.
  if (GET_MODE_SIZE(mode) <= UNITS_PER_WORD) return 1;
  int n = hard_regno_nregs(rr, mode);
  for (int i = 1; i < n; ++i)
    if (rr + i >= FIRST_PSEUDO_REGISTER || !(set & (1u << (rr + i)))) return 0;
  return 1;
}
// asm_noperands of a body that may be an asm statement.
int count_asm_operands(rtx body);
inline int asm_noperands(rtx body) {
  // Only these forms can be asm statements with operands.
  rtx_code c = GET_CODE(body);
  if (c != ASM_OPERANDS && c != PARALLEL && (c != SET || GET_CODE(SET_SRC(body)) != ASM_OPERANDS)) return -1;
  return count_asm_operands(body);
}
// The template of an asm statement with operands; its outputs then inputs
// are stored in operands, their places, constraints and modes (any array may
// be null). Null when body is no such asm.
const char *decode_asm_operands(rtx body, rtx *operands, rtx **operand_locs,
                                const char **constraints, machine_mode *modes);
// Whether every operand of the asm body is a general operand (1 for one
// without operands, 0 for no asm).
int check_asm_operands(rtx body);

// The place of the one use of dest, the register (or cc0) insn sets, in a
// later insn of the block that links back to insn and in which dest dies
// (*use_insn set to that insn); null when there is none or during and after
// reload.
rtx *find_single_use(rtx dest, rtx insn, rtx *use_insn);
rtx *find_single_use_1(rtx dest, rtx *loc);
int next_insn_tests_no_inequality(rtx insn);

// Services of other parts of the description that the patterns use.
int legitimate_address_p(machine_mode mode, rtx addr, int strict);
int symbolic_operand(rtx op, machine_mode mode);
int call_insn_operand(rtx op, machine_mode mode);
// Whether op is a memory reference at a constant address or a register a
// call may use.
int expander_call_insn_operand(rtx op, machine_mode mode);
// Whether x mentions a symbol or a label.
int symbolic_reference_mentioned_p(rtx x);
// A symbol, a label, or a constant expression that mentions one.
inline bool symbolic_p(rtx x) {
  return GET_CODE(x) == SYMBOL_REF || GET_CODE(x) == LABEL_REF ||
         (GET_CODE(x) == CONST && symbolic_reference_mentioned_p(x));
}
// Whether a bare return insn may end the function.
int simple_386_epilogue();
const char *output_move_const_single(rtx *operands);
// 1 for a floating constant fldz loads (+0.0), 2 for one fld1 loads, else 0.
int standard_80387_constant_p(rtx x);
// Whether two operands are the same for a matching constraint: 0 no, 1 yes,
// 2 a match through a pre-increment in y; safe_from_earlyclobber whether op
// is not touched by the earlyclobbered clobber.
int operands_match_p(rtx x, rtx y);
int safe_from_earlyclobber(rtx op, rtx clobber);

// Output functions of the integer patterns (md_output.cc).
//
// Writes the move of a double-word or long double value, operands[1] to
// operands[0] (registers, offsettable or other memory with its address
// register stepped, pushes and pops, constants split into words), as
// two or three single-word moves, ordered so that no word is overwritten
// before it is read (the late word first for a push or an overlapping
// register, the address loaded first when it uses the destination's
// registers). Returns the template of the move still to be written (the
// low word, when the late words went first), else "".
const char *output_move_double(rtx *operands);
const char *singlemove_string(rtx *operands);
void split_di(rtx *operands, int num, rtx *lo_half, rtx *hi_half);

// Whether an address is valid before reload.
int memory_address_p(machine_mode mode, rtx addr);

// The type attributes stdcall, cdecl, dovcall and system without arguments
// and regparm (0 to 3) on function types; every two types' attributes
// compatible.
int dov_valid_type_attribute_p(tree type, tree attributes, tree identifier, tree args);
int i386_comp_type_attributes(tree type1, tree type2);

// The argument-scan state of one call or function: argument words scanned,
// argument registers still available, and the next argument register.
struct CUMULATIVE_ARGS {
  int words;
  int nregs;
  int next_regno;
};
// Starts the walk over the arguments of a call of fntype (or of the support
// routine libname): the registers it may use (-mregparm, or the regparm
// attribute; none for a variadic prototype).
void init_cumulative_args(CUMULATIVE_ARGS *cum, tree fntype, rtx libname);
// The register an argument is passed in, or null for the stack.
rtx function_arg(CUMULATIVE_ARGS *cum, machine_mode mode, tree type, int named);
// Steps past an argument, using up its words of the argument registers; no
// argument is passed partly in registers (0).
void function_arg_advance(CUMULATIVE_ARGS *cum, machine_mode mode, tree type, int named);
int function_arg_partial_nregs(CUMULATIVE_ARGS *cum, machine_mode mode, tree type, int named);
// Bytes of stack arguments that the called function removes on return;
// funtype is an identifier for a support routine called by name.
int dov_return_pops_args(tree fundecl, tree funtype, int size);

// Addresses: the rewriting of an invalid address, and the
// position-independent forms of symbol references.
rtx legitimize_address(rtx x, rtx oldx, machine_mode mode);
rtx legitimize_pic_address(rtx orig, rtx reg);

// Scratch slots of the function's frame (n is 0 or 1), and the hooks that
// keep them while a nested function is compiled.
struct saved_function_context;
// Forgets the scratch slots at the start of a function and installs the
// save and restore hooks.
void clear_386_stack_locals();
// The scratch slot n (0 or 1; anything else aborts) of mode, allocated in
// the frame the first time.
rtx assign_386_stack_local(machine_mode mode, int n);
void save_386_machine_status(saved_function_context *p);
void restore_386_machine_status(saved_function_context *p);

// The generators of the patterns that the passes emit by name.
// A jump to label, to the address op0, and through a dispatch table to op0.
rtx gen_jump(rtx label);
rtx gen_indirect_jump(rtx op0);
rtx gen_tablejump(rtx op0, rtx label);
// A return, and a no-op (const0_rtx, which emits nothing).
rtx gen_return();
rtx gen_nop();
// Branches on the pending comparison, the dispatch through a table, calls
// (those that pop their arguments too), a string compare, an extended move
// and exchange, and a shift.
rtx gen_beq(rtx label);
rtx gen_bge(rtx label);
rtx gen_bgeu(rtx label);
rtx gen_ble(rtx label);
rtx gen_bleu(rtx label);
rtx gen_casesi(rtx index, rtx lower, rtx range, rtx table, rtx default_label);
rtx gen_call_pop(rtx op0, rtx op1, rtx op2, rtx op3);
rtx gen_call(rtx op0, rtx op1);
rtx gen_call_value_pop(rtx op0, rtx op1, rtx op2, rtx op3, rtx op4);
rtx gen_call_value(rtx op0, rtx op1, rtx op2);
rtx gen_cmpstrsi(rtx op0, rtx op1, rtx op2, rtx op3, rtx op4);
rtx gen_movxf(rtx op0, rtx op1);
rtx gen_swapdf(rtx op0, rtx op1);
rtx gen_ashlsi3(rtx op0, rtx op1, rtx op2);
// The move operation table needs nothing of the target.
void init_mov_optab();

// Enters the patterns into the operation tables.
void init_all_optabs();

// The final pass's calls: the operand printer, the record of what an insn
// body does to the condition codes, and the entry and exit code of a
// function with a frame of size bytes.
void print_operand(FILE *file, rtx x, int code);
void print_operand_address(FILE *file, rtx addr);
void notice_update_cc(rtx exp);
void function_prologue(FILE *file, int size);
void function_epilogue(FILE *file, int size);

}  // namespace compiler
