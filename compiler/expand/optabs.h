// The operation tables through which arithmetic reaches the i386 patterns
// or the run-time support routines, and the expansion of one operation
// through them: binary and unary operations, comparisons, conversions
// between integer and floating values, and the small generators that other
// passes use to build single instructions.
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/target/md_table.h"

namespace compiler {

// The number of an instruction pattern; NO_INSN_CODE means there is none.
using insn_pattern_code = int;
constexpr insn_pattern_code NO_INSN_CODE = CODE_FOR_nothing;

// How one operation is carried out in one machine mode.
struct optab_handler {
  insn_pattern_code insn_code;
  rtx libfunc;
};

// One operation: its RTL code (UNKNOWN when it has none) and one handler
// per machine mode.
struct optab_def {
  rtx_code code;
  optab_handler handlers[MAX_MACHINE_MODE];
};
using optab = optab_def *;

extern optab add_optab, sub_optab, smul_optab, smul_highpart_optab, umul_highpart_optab;
extern optab smul_widen_optab, umul_widen_optab, sdiv_optab, sdivmod_optab, udiv_optab;
extern optab udivmod_optab, smod_optab, umod_optab, flodiv_optab, ftrunc_optab;
extern optab and_optab, ior_optab, xor_optab, ashl_optab, ashr_optab, lshr_optab;
extern optab rotl_optab, rotr_optab, smin_optab, smax_optab, umin_optab, umax_optab;
extern optab mov_optab, movstrict_optab, cmp_optab, ucmp_optab, tst_optab;
extern optab neg_optab, abs_optab, one_cmpl_optab, ffs_optab, sqrt_optab, sin_optab;
extern optab cos_optab, strlen_optab;

// The table of each RTL code, or null (the last table made with a code
// wins).
extern optab code_to_optab[NUM_RTX_CODE];

// Conversion patterns [to or float mode][from or integer mode][unsigned].
extern insn_pattern_code extendtab[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
extern insn_pattern_code fixtab[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
extern insn_pattern_code fixtrunctab[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];
extern insn_pattern_code floattab[MAX_MACHINE_MODE][MAX_MACHINE_MODE][2];

// The set-on-condition pattern and the conditional-branch generator of each
// comparison code, and the block-move pattern by the mode of its length.
extern insn_pattern_code setcc_gen_code[NUM_RTX_CODE];
using branch_gen_fn = rtx (*)(rtx label);
extern branch_gen_fn bcc_gen_fctn[NUM_RTX_CODE];
extern insn_pattern_code movstr_optab[MAX_MACHINE_MODE];

// Support-routine symbols.
extern rtx extendsfdf2_libfunc, extendsfxf2_libfunc, extendsftf2_libfunc;
extern rtx extenddfxf2_libfunc, extenddftf2_libfunc;
extern rtx truncdfsf2_libfunc, truncxfsf2_libfunc, trunctfsf2_libfunc;
extern rtx truncxfdf2_libfunc, trunctfdf2_libfunc;
extern rtx memcpy_libfunc, bcopy_libfunc, memcmp_libfunc, bcmp_libfunc;
extern rtx memset_libfunc, bzero_libfunc;
extern rtx eqhf2_libfunc, nehf2_libfunc, gthf2_libfunc, gehf2_libfunc, lthf2_libfunc, lehf2_libfunc;
extern rtx eqsf2_libfunc, nesf2_libfunc, gtsf2_libfunc, gesf2_libfunc, ltsf2_libfunc, lesf2_libfunc;
extern rtx eqdf2_libfunc, nedf2_libfunc, gtdf2_libfunc, gedf2_libfunc, ltdf2_libfunc, ledf2_libfunc;
extern rtx eqxf2_libfunc, nexf2_libfunc, gtxf2_libfunc, gexf2_libfunc, ltxf2_libfunc, lexf2_libfunc;
extern rtx eqtf2_libfunc, netf2_libfunc, gttf2_libfunc, getf2_libfunc, lttf2_libfunc, letf2_libfunc;
extern rtx floatsisf_libfunc, floatdisf_libfunc, floattisf_libfunc;
extern rtx floatsidf_libfunc, floatdidf_libfunc, floattidf_libfunc;
extern rtx floatsixf_libfunc, floatdixf_libfunc, floattixf_libfunc;
extern rtx floatsitf_libfunc, floatditf_libfunc, floattitf_libfunc;
extern rtx fixsfsi_libfunc, fixsfdi_libfunc, fixsfti_libfunc;
extern rtx fixdfsi_libfunc, fixdfdi_libfunc, fixdfti_libfunc;
extern rtx fixxfsi_libfunc, fixxfdi_libfunc, fixxfti_libfunc;
extern rtx fixtfsi_libfunc, fixtfdi_libfunc, fixtfti_libfunc;
extern rtx fixunssfsi_libfunc, fixunssfdi_libfunc, fixunssfti_libfunc;
extern rtx fixunsdfsi_libfunc, fixunsdfdi_libfunc, fixunsdfti_libfunc;
extern rtx fixunsxfsi_libfunc, fixunsxfdi_libfunc, fixunsxfti_libfunc;
extern rtx fixunstfsi_libfunc, fixunstfdi_libfunc, fixunstfti_libfunc;

// Table construction and support-routine naming.
optab init_optab(rtx_code code);
void init_libfuncs(optab table, int first_mode, int last_mode, const char *opname, char suffix);
void init_integral_libfuncs(optab table, const char *opname, char suffix);
void init_floating_libfuncs(optab table, const char *opname, char suffix);
void init_optabs();

// How far an expansion may go to find a way of doing an operation.
enum expansion_method {
  EXPAND_DIRECT,
  EXPAND_LIBCALL,
  EXPAND_WIDEN,
  EXPAND_LIBCALL_WIDEN,
  EXPAND_MUST_WIDEN,
};

// op0 binoptab op1 in mode, into target when it suits (unsignedp for the
// unsigned variant): by a pattern, by wider or word-by-word code, or by a
// support routine as methods allows. The rtx of the result, or null when
// nothing allowed can do it.
rtx expand_binop(machine_mode mode, optab binoptab, rtx op0, rtx op1, rtx target, int unsignedp,
                 expansion_method methods);
rtx sign_expand_binop(machine_mode mode, optab uoptab, optab soptab, rtx op0, rtx op1, rtx target,
                      int unsignedp, expansion_method methods);
int expand_twoval_binop(optab binoptab, rtx op0, rtx op1, rtx targ0, rtx targ1, int unsignedp);
rtx expand_unop(machine_mode mode, optab unoptab, rtx op0, rtx target, int unsignedp);
rtx expand_abs(machine_mode mode, rtx op0, rtx target, int unsignedp, int safe);
rtx expand_complex_abs(machine_mode mode, rtx op0, rtx target, int unsignedp);
void emit_unop_insn(int icode, rtx target, rtx op0, rtx_code code);
rtx emit_no_conflict_block(rtx insns, rtx target, rtx op0, rtx op1, rtx equiv);
void emit_libcall_block(rtx insns, rtx target, rtx result, rtx equiv);

// Comparisons and small generators: emit_cmp_insn sets the condition codes
// from x and y (a block compare of size bytes for BLKmode; a support routine
// for floating values without a pattern); can_compare_p whether some mode
// from mode up has a compare pattern; emit_indirect_jump jumps to loc (and
// a barrier); emit_clr_insn and emit_0_to_1_insn store 0 and 1 into x;
// gen_add2_insn and gen_move_insn give the insn pattern of x += y and x = y
// (an operand the pattern refuses is an internal error).
void emit_cmp_insn(rtx x, rtx y, rtx_code comparison, rtx size, machine_mode mode, int unsignedp,
                   int align);
int can_compare_p(machine_mode mode);
void emit_float_lib_cmp(rtx x, rtx y, rtx_code comparison);
void emit_indirect_jump(rtx loc);
void emit_clr_insn(rtx x);
void emit_0_to_1_insn(rtx x);
rtx gen_add2_insn(rtx x, rtx y);
rtx gen_move_insn(rtx x, rtx y);

// Conversions between integer and floating values.
insn_pattern_code can_extend_p(machine_mode to_mode, machine_mode from_mode, int unsignedp);
insn_pattern_code can_float_p(machine_mode fltmode, machine_mode fixmode, int unsignedp);
insn_pattern_code can_fix_p(machine_mode fixmode, machine_mode fltmode, int unsignedp, int *truncp_ptr);
rtx ftruncify(rtx x);
void expand_float(rtx to, rtx from, int unsignedp);
void expand_fix(rtx to, rtx from, int unsignedp);

}  // namespace compiler
