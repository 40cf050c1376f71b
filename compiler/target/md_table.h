// The i386 instruction patterns, one row per pattern in code order. A
// pattern's code is its row's position. A named row carries its name; an
// unnamed one is known by the nearest named row (name_unnamed_pattern in
// recog.cc). Each row gives the kind, shape, condition, operands (mode,
// predicate, constraint), the output template or output function, and an
// expander's generator. The table is a constant so that the code of a named
// pattern is a compile-time constant: code_for("movsi").
#pragma once

#include <iterator>
#include <string_view>

#include "compiler/core/flags.h"
#include "compiler/target/i386.h"
#include "compiler/target/md_local.h"
#include "compiler/target/md_rows.h"

namespace compiler {

namespace md_local {

// Conditions of the pattern rows: not both operands in memory, and the
// 486 and no-move target flags.
inline int not_both_mem(rtx *op) { return !(mem_p(op[0]) && mem_p(op[1])); }
// Gates the first of three push rows that share the shape (set $0 $1), once in SImode and once in
// HImode. For a given target_flags exactly one of not_486, with_486_move_checks and
// with_486_no_move holds, so the three rows never compete. This one applies with the 486 flag off
// and has the widest source: general_operand with constraint g, which lets a value be pushed
// straight from memory. A change to one of the three conditions has to keep that split, or some
// flag setting would have two of these push rows, or none of them.
inline int not_486(rtx *) { return !on(MASK_486); }
// The second part of the push split: the 486 flag is on and the no-move flag is off. Its rows take
// a nonmemory_operand, so a push whose source is memory does not match here at all. The value has
// to be in a register, or be a constant, before the push is formed, which makes the load an insn
// of its own that later passes can see. The test is of flags alone, so the operand array is not
// read.
inline int with_486_move_checks(rtx *) { return on(MASK_486) && !on(MASK_NO_MOVE); }
// The third part of the push split: both flags are on. Its rows differ from those of
// with_486_move_checks in the predicate and not in the constraint. general_operand lets a memory
// source through when the insn is recognised, while the constraint ri has no memory alternative,
// so the operand must still be brought into a register when registers are assigned. Loosening the
// constraint to g would let the memory push itself be written on a 486, as the not_486 rows do.
inline int with_486_no_move(rtx *) { return on(MASK_486) && on(MASK_NO_MOVE); }
// Used by the general move rows, from the unnamed SImode move after movsi to movxf_normal. With
// the no-move flag on, a move from memory to memory is accepted at recognition. It still cannot be
// written as one instruction, because no constraint alternative pairs memory with memory: the
// SImode move offers g with ri, or r with m. One side therefore gets a register later. With the
// flag off such a move is refused at once, and the expander has to supply the register. The flag
// is tested first, so not_both_mem reads operands 0 and 1 just when the flag is off.
inline int no_move_or_not_both_mem(rtx *op) { return on(MASK_NO_MOVE) || not_both_mem(op); }
// Selects the push rows that stand for a bare set while the no-move flag is on: the byte push from
// a nonimmediate_operand and movsf_push_nomove, movdf_push_nomove and movxf_push_nomove. The
// floating rows movsf_push, movdf_push and movxf_push are PARALLELs with scratch clobbers and
// carry no condition, so the two forms are told apart by shape as well as by flag. Like the other
// flag tests here, it takes the operand array just to fit md_condition_fn, and it reads
// target_flags at the time of the call, so its answer follows the options in force then.
inline int no_move(rtx *) { return on(MASK_NO_MOVE); }
// The opposite of no_move, so one of the two byte push rows that name output_pushqi applies under
// any setting. The difference between them lies in operand 1: this row asks for a
// register_operand, while the no_move row takes a nonimmediate_operand, which may still be memory
// when the insn is recognised. Both have the constraint q, so by output time the source is a
// byte-addressable register in either case. Immediate byte pushes do not depend on this test; they
// have an unconditional row ahead of the two.
inline int move_checks(rtx *) { return !on(MASK_NO_MOVE); }
// A double-word shift by a constant count is one of 0 to 63, as its
// expander makes it; a larger count a later pass put in stays in the count
// register form.
inline int count_below_64(rtx *op) { return GET_CODE(op[2]) == CONST_INT && static_cast<unsigned>(INTVAL(op[2])) < 64; }
// Picks out multiplication by exactly 128 for the two rows with their own output functions, one in
// HImode and one in SImode. Each stands directly before mulhi3 or mulsi3, whose shape is the same
// and which has no condition, so it would accept 128 as well; the special row has to keep its
// place ahead of the general one. The code of the operand is tested before INTVAL, since only a
// const_int holds a value there. A multiplier of 64 fails, and so does a register that happens to
// contain 128. The constraint r asks for the constant in a register.
inline int operand2_is_128(rtx *op) { return GET_CODE(op[2]) == CONST_INT && INTVAL(op[2]) == 128; }
// Guards the patterns that need the upper half of a 32 by 32 bit product: umulsidi3 and mulsidi3,
// which leave 64 bits in the register pair of constraint A, and the two highpart rows, which keep
// the part in d and clobber a. For example 65536 times 65536 is 4294967296, whose low 32 bits are
// 0 and whose high part is 1. The mask is a negative one, so setting it takes these rows away. The
// byte multiplies umulqihi3 and mulqihi3 and the ordinary mulsi3 do not depend on it.
inline int wide_multiply(rtx *) { return !on(MASK_NO_WIDE_MULTIPLY); }
// Serves two rows in which operand 2 is a bit number: the store of a constant into a one-bit
// zero_extract, and the xor whose shifted 1 comes second. Both are meant for a bit number known
// just at run time, with the 486 flag off. A constant number is refused because the mask is then a
// constant too: 1 shifted left by 5 is 32, and x xor 32 is a plain xorsi3 with an immediate. A new
// row may share this condition only if its bit number is operand 2 as well.
inline int bit_store_condition(rtx *op) { return !on(MASK_486) && GET_CODE(op[2]) != CONST_INT; }
// The same test as bit_store_condition for the xor whose shifted 1 comes first. In that shape,
// (xor:SI (ashift:SI (const_int 1) $1) $2), the bit number is operand 1 and the value being
// changed is operand 2, tied to the output by constraint 0. The two xor rows describe one
// operation in its two operand orders, x xor (1 shifted left by n), so each needs the condition
// that looks at its own count. Exchanging them would test the value instead of the count and let a
// constant count through.
inline int bit_complement_condition_1(rtx *op) { return !on(MASK_486) && GET_CODE(op[1]) != CONST_INT; }
// Separates the two SImode bit tests. In the row that uses it the width is fixed at 1 and operand
// 1 is the bit position, which must come from a register. The row after it has the shape
// (zero_extract:SI $0 $1 $2), where operand 1 is the width, operand 2 the position and both are
// constants. A test of bit 5 of a register thus fails here and matches there with width 1 and
// position 5. Unlike the bit store and complement rows, this test does not look at the 486 flag.
inline int operand1_not_const_int(rtx *op) { return GET_CODE(op[1]) != CONST_INT; }
// The condition of the return row, whose shape has no operands, so the array is ignored. The
// answer comes from simple_386_epilogue and concerns the function being compiled and not the insn:
// the same return may be valid in one function and refused in another. When it is refused, the
// function has to leave through its full epilogue instead of a return placed in the middle of the
// code. An answer for one function must not be carried over to the next.
inline int epilogue_is_simple(rtx *) { return simple_386_epilogue(); }
// No row names this test itself; byte_field_test calls it. Operand 0 passes when it is a register
// or ordinary memory. Volatile memory is refused because a field test may read a different byte,
// or more bytes, than the expression mentions, and accesses to volatile memory must stay as
// written. The mem_p test comes first since MEM_VOLATILE_P has a meaning for a MEM alone; on
// another code the same flag bit can stand for something else.
inline int operand0_not_volatile_mem(rtx *op) { return !(mem_p(op[0]) && MEM_VOLATILE_P(op[0])); }
// A byte-mode bit-field test: a register holds only its 8 bits, so the
// field must lie within them; a memory field may reach into the following
// bytes, but not three bytes from the first one (no test reads just those).
inline int byte_field_test(rtx *op) {
  // Operand 1 is the width of the field and operand 2 its first bit. Both must be const_int before
  // the lines below take their INTVAL. The row's const_int_operand predicates ask for the same, so
  // the repeated check makes the function hold for whatever operands it is handed. The shape gives
  // the zero_extract no mode, so the extraction's mode is not checked by the matcher, and the
  // limits on the field come from this function alone.
  if (!operand0_not_volatile_mem(op) || GET_CODE(op[1]) != CONST_INT || GET_CODE(op[2]) != CONST_INT) return 0;
  // Both ends are inclusive bit numbers counted from the lowest bit of operand 0, hence the minus
  // 1. Width 3 at position 4 gives first 4 and last 6, and a whole byte, width 8 at position 0,
  // gives first 0 and last 7. The checks that follow compare these ends with the byte boundaries
  // 8, 16 and 24, so an exclusive end would shift each of them by one.
  long long first = INTVAL(op[2]), last = INTVAL(op[2]) + INTVAL(op[1]) - 1;
  // Leaves fields with 0 <= first <= last <= 31, which the two tests below rely on. An empty field
  // has to be caught by its width, since its ends look harmless: width 0 at position 4 gives last
  // 3, which would pass the register test. Width 1 at position 31 gives last 31 and is kept, while
  // width 2 there gives last 32 and is refused, as it would run past the four bytes that a 32-bit
  // read at operand 0 covers.
  if (INTVAL(op[1]) <= 0 || first < 0 || last > 31) return 0;
  // For a register, comparing the upper end is enough, because first is already known to lie
  // between 0 and last. Width 4 at position 4 gives last 7 and is accepted; width 4 at position 5
  // gives last 8 and is refused, since bit 8 is outside a QImode register. The same field in
  // memory goes on to the next line and is accepted there, as the byte after the first one can be
  // read along with it.
  if (!mem_p(op[0])) return last < 8;
  // Refuses a memory field that starts in byte 0 and ends in byte 2, and accepts the rest. Width
  // 12 at position 6 covers bits 6 to 17 and is refused. Width 12 at position 8 covers bits 8 to
  // 19, which is bytes 1 and 2, and is accepted. Width 20 at position 6 covers bits 6 to 25, all
  // four bytes, and is accepted too, as is width 10 at position 2, bits 2 to 11 in bytes 0 and 1.
  // The numbers 16 and 24 are the bounds of byte 2.
  return !(first < 8 && last >= 16 && last < 24);
}
// The plain requirement of the floating rows: without the 80387 flag their conversions, negations,
// absolute values and arithmetic do not match. It says nothing about the operands. The compare
// rows that use it can do without a memory test because at least one of their two values has the
// predicate register_operand, so both cannot be in memory. A compare row that lets both sides be a
// nonimmediate_operand needs with_387_not_both_mem instead. Expander rows such as floatsisf2 leave
// the condition null, so their generators do not pass through this test.
inline int with_387(rtx *) { return on(MASK_80387); }
// Condition of the three rows that test one floating value against zero, tstsf_cc, tstdf_cc and
// tstxf_cc, which write output_387_test. With the IEEE flag on these do not match, while the
// two-operand compare rows remain, as their conditions ask just for the 80387. Each of the three
// also clobbers an HImode scratch in register a: the 80387 status word is brought there to reach
// the processor's flags. A test insn built without that clobber does not fit the shape, whatever
// this condition says.
inline int with_387_no_ieee(rtx *) { return on(MASK_80387) && !on(MASK_IEEE_FP); }
// For the three compares of two values of one mode, XFmode, DFmode and SFmode, in which both
// predicates are nonimmediate_operand and so would allow two memory operands. An 80387 compare
// works on the register stack, so one side has to be there. In SFmode and DFmode the alternatives
// f with fm and fm with f let the other side stay in memory. In XFmode both constraints are f,
// because the compare instructions have no form with an 80-bit memory operand. The flag is tested
// first, and the operands are looked at just when it is on.
inline int with_387_not_both_mem(rtx *op) { return on(MASK_80387) && not_both_mem(op); }
// The 80387's own square root, sine and cosine instructions.
inline int fancy_math(rtx *) {
  // Three things must hold: the 80387 is there, its fancy instructions are not switched off, and
  // either the IEEE flag or fast math is on. With the first two in order but both of the last off,
  // the answer is 0, and the compiler has to get the result another way, such as a library call.
  // It gates the rows that write fsqrt, fsin and fcos. The sine and cosine rows share one unspec
  // shape and differ in its number, 1 with fsin and 2 with fcos, so a generator that swapped the
  // numbers would produce the other function.
  return on(MASK_80387) && !on(MASK_NO_FANCY_MATH_387) && (on(MASK_IEEE_FP) || flag_fast_math);
}

// Position is meaning here. Inserting, removing or moving a row renumbers the ones after it, and
// an unnamed insn is known by its distance from a named row, as the SImode move is movsi+1, so
// such pairs must stay together. A special row must precede a general one of the same shape. In a
// constraint, commas separate alternatives, which must agree in number across a row's operands; =
// marks an output, + a value read and written, & an output written before the inputs are used up,
// % a commutative pair, and a digit ties the operand to that one.
inline constexpr md_row md_rows[] = {
    {"tstsi_1", MD_INSN, "(set (cc0) $0)", nullptr, {{SImode, nonimmediate_operand, "rm"}}, nullptr, output_tstsi},
    {"tstsi", MD_EXPAND, nullptr, nullptr, {{SImode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen1<gen_tstsi>},
    {"tsthi_1", MD_INSN, "(set (cc0) $0)", nullptr, {{HImode, nonimmediate_operand, "rm"}}, nullptr, output_tsthi},
    {"tsthi", MD_EXPAND, nullptr, nullptr, {{HImode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen1<gen_tsthi>},
    {"tstqi_1", MD_INSN, "(set (cc0) $0)", nullptr, {{QImode, nonimmediate_operand, "qm"}}, nullptr, output_tstqi},
    {"tstqi", MD_EXPAND, nullptr, nullptr, {{QImode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen1<gen_tstqi>},
    {"tstsf_cc", MD_INSN, "(parallel (set (cc0) $0) (clobber $1))", with_387_no_ieee, {{SFmode, register_operand, "f"}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_test},
    {"tstsf", MD_EXPAND, nullptr, nullptr, {{SFmode, register_operand, nullptr}, {HImode, scratch_operand, nullptr}}, nullptr, nullptr, gen1<gen_tstsf>},
    {"tstdf_cc", MD_INSN, "(parallel (set (cc0) $0) (clobber $1))", with_387_no_ieee, {{DFmode, register_operand, "f"}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_test},
    {"tstdf", MD_EXPAND, nullptr, nullptr, {{DFmode, register_operand, nullptr}, {HImode, scratch_operand, nullptr}}, nullptr, nullptr, gen1<gen_tstdf>},
    {"tstxf_cc", MD_INSN, "(parallel (set (cc0) $0) (clobber $1))", with_387_no_ieee, {{XFmode, register_operand, "f"}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_test},
    {"tstxf", MD_EXPAND, nullptr, nullptr, {{XFmode, register_operand, nullptr}, {HImode, scratch_operand, nullptr}}, nullptr, nullptr, gen1<gen_tstxf>},
    {"cmpsi_1", MD_INSN, "(set (cc0) (compare $0 $1))", not_both_mem, {{SImode, nonimmediate_operand, "mr,r"}, {SImode, general_operand, "ri,mr"}}, nullptr, output_cmpsi},
    {"cmpsi", MD_EXPAND, nullptr, nullptr, {{SImode, nonimmediate_operand, nullptr}, {SImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpsi>},
    {"cmphi_1", MD_INSN, "(set (cc0) (compare $0 $1))", not_both_mem, {{HImode, nonimmediate_operand, "mr,r"}, {HImode, general_operand, "ri,mr"}}, nullptr, output_cmphi},
    {"cmphi", MD_EXPAND, nullptr, nullptr, {{HImode, nonimmediate_operand, nullptr}, {HImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmphi>},
    {"cmpqi_1", MD_INSN, "(set (cc0) (compare $0 $1))", not_both_mem, {{QImode, nonimmediate_operand, "q,mq"}, {QImode, general_operand, "qm,nq"}}, nullptr, output_cmpqi},
    {"cmpqi", MD_EXPAND, nullptr, nullptr, {{QImode, nonimmediate_operand, nullptr}, {QImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpqi>},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 $0 $1)) (clobber $3))", with_387_not_both_mem, {{XFmode, nonimmediate_operand, "f"}, {XFmode, nonimmediate_operand, "f"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 $0 (float:XF $1))) (clobber $3))", with_387, {{XFmode, register_operand, "f"}, {SImode, nonimmediate_operand, "rm"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 (float:XF $0) $1)) (clobber $3))", with_387, {{SImode, nonimmediate_operand, "rm"}, {XFmode, register_operand, "f"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 $0 (float_extend:XF $1))) (clobber $3))", with_387, {{XFmode, register_operand, "f"}, {DFmode, nonimmediate_operand, "fm"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 $0 (float_extend:XF $1))) (clobber $3))", with_387, {{XFmode, register_operand, "f"}, {SFmode, nonimmediate_operand, "fm"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (compare:CCFPEQ $0 $1)) (clobber $2))", with_387, {{XFmode, register_operand, "f"}, {XFmode, register_operand, "f"}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 $0 $1)) (clobber $3))", with_387_not_both_mem, {{DFmode, nonimmediate_operand, "f,fm"}, {DFmode, nonimmediate_operand, "fm,f"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a,a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 $0 (float:DF $1))) (clobber $3))", with_387, {{DFmode, register_operand, "f"}, {SImode, nonimmediate_operand, "rm"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 (float:DF $0) $1)) (clobber $3))", with_387, {{SImode, nonimmediate_operand, "rm"}, {DFmode, register_operand, "f"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 $0 (float_extend:DF $1))) (clobber $3))", with_387, {{DFmode, register_operand, "f"}, {SFmode, nonimmediate_operand, "fm"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 (float_extend:DF $0) $1)) (clobber $3))", with_387, {{SFmode, nonimmediate_operand, "fm"}, {DFmode, register_operand, "f"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (compare:CCFPEQ $0 $1)) (clobber $2))", with_387, {{DFmode, register_operand, "f"}, {DFmode, register_operand, "f"}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {"cmpsf_cc_1", MD_INSN, "(parallel (set (cc0) (%2 $0 $1)) (clobber $3))", with_387_not_both_mem, {{SFmode, nonimmediate_operand, "f,fm"}, {SFmode, nonimmediate_operand, "fm,f"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a,a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 $0 (float:SF $1))) (clobber $3))", with_387, {{SFmode, register_operand, "f"}, {SImode, nonimmediate_operand, "rm"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (%2 (float:SF $0) $1)) (clobber $3))", with_387, {{SImode, nonimmediate_operand, "rm"}, {SFmode, register_operand, "f"}, {VOIDmode, VOIDmode_compare_op, ""}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {nullptr, MD_INSN, "(parallel (set (cc0) (compare:CCFPEQ $0 $1)) (clobber $2))", with_387, {{SFmode, register_operand, "f"}, {SFmode, register_operand, "f"}, {HImode, scratch_operand, "=a"}}, nullptr, output_387_compare},
    {"cmpxf", MD_EXPAND, nullptr, nullptr, {{XFmode, register_operand, nullptr}, {XFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpxf>},
    {"cmpdf", MD_EXPAND, nullptr, nullptr, {{DFmode, register_operand, nullptr}, {DFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpdf>},
    {"cmpsf", MD_EXPAND, nullptr, nullptr, {{SFmode, register_operand, nullptr}, {SFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpsf>},
    {"cmpxf_cc", MD_EXPAND, nullptr, nullptr, {{XFmode, register_operand, nullptr}, {XFmode, register_operand, nullptr}, {HImode, scratch_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpxf_cc>},
    {"cmpxf_ccfpeq", MD_EXPAND, nullptr, nullptr, {{XFmode, register_operand, nullptr}, {XFmode, register_operand, nullptr}, {HImode, scratch_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpxf_ccfpeq>},
    {"cmpdf_cc", MD_EXPAND, nullptr, nullptr, {{DFmode, register_operand, nullptr}, {DFmode, register_operand, nullptr}, {HImode, scratch_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpdf_cc>},
    {"cmpdf_ccfpeq", MD_EXPAND, nullptr, nullptr, {{DFmode, register_operand, nullptr}, {DFmode, register_operand, nullptr}, {HImode, scratch_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpdf_ccfpeq>},
    {"cmpsf_cc", MD_EXPAND, nullptr, nullptr, {{SFmode, register_operand, nullptr}, {SFmode, register_operand, nullptr}, {HImode, scratch_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpsf_cc>},
    {"cmpsf_ccfpeq", MD_EXPAND, nullptr, nullptr, {{SFmode, register_operand, nullptr}, {SFmode, register_operand, nullptr}, {HImode, scratch_operand, nullptr}}, nullptr, nullptr, gen2<gen_cmpsf_ccfpeq>},
    {nullptr, MD_INSN, "(set (cc0) (and:SI $0 $1))", nullptr, {{SImode, general_operand, "%ro"}, {SImode, general_operand, "ri"}}, nullptr, output_test_and_si},
    {nullptr, MD_INSN, "(set (cc0) (and:HI $0 $1))", nullptr, {{HImode, general_operand, "%ro"}, {HImode, general_operand, "ri"}}, nullptr, output_test_and_hi},
    {nullptr, MD_INSN, "(set (cc0) (and:QI $0 $1))", nullptr, {{QImode, general_operand, "%qm"}, {QImode, general_operand, "qi"}}, nullptr, output_test_and_qi},
    {nullptr, MD_INSN, "(set $0 $1)", not_486, {{SImode, push_operand, "=<"}, {SImode, general_operand, "g"}}, "push%L0 %1", nullptr},
    {nullptr, MD_INSN, "(set $0 $1)", with_486_move_checks, {{SImode, push_operand, "=<"}, {SImode, nonmemory_operand, "ri"}}, "push%L0 %1", nullptr},
    {nullptr, MD_INSN, "(set $0 $1)", with_486_no_move, {{SImode, push_operand, "=<"}, {SImode, general_operand, "ri"}}, "push%L0 %1", nullptr},
    {"movsi", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {SImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_movsi>},
    {nullptr, MD_INSN, "(set $0 $1)", no_move_or_not_both_mem, {{SImode, general_operand, "=g,r"}, {SImode, general_operand, "ri,m"}}, nullptr, output_movsi},
    {nullptr, MD_INSN, "(set $0 $1)", not_486, {{HImode, push_operand, "=<"}, {HImode, general_operand, "g"}}, "push%W0 %1", nullptr},
    {nullptr, MD_INSN, "(set $0 $1)", with_486_move_checks, {{HImode, push_operand, "=<"}, {HImode, nonmemory_operand, "ri"}}, "push%W0 %1", nullptr},
    {nullptr, MD_INSN, "(set $0 $1)", with_486_no_move, {{HImode, push_operand, "=<"}, {HImode, general_operand, "ri"}}, "push%W0 %1", nullptr},
    {"movhi", MD_EXPAND, nullptr, nullptr, {{HImode, general_operand, nullptr}, {HImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_movhi>},
    {nullptr, MD_INSN, "(set $0 $1)", no_move_or_not_both_mem, {{HImode, general_operand, "=g,r"}, {HImode, general_operand, "ri,m"}}, nullptr, output_movhi},
    {"movstricthi", MD_EXPAND, "(set (strict_low_part $0) $1)", nullptr, {{HImode, general_operand, nullptr}, {HImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_movstricthi>},
    {nullptr, MD_INSN, "(set (strict_low_part $0) $1)", no_move_or_not_both_mem, {{HImode, general_operand, "+g,r"}, {HImode, general_operand, "ri,m"}}, nullptr, output_movstricthi},
    {nullptr, MD_INSN, "(set $0 $1)", nullptr, {{QImode, push_operand, "=<"}, {QImode, immediate_operand, "n"}}, nullptr, output_pushqi_immediate},
    {nullptr, MD_INSN, "(set $0 $1)", no_move, {{QImode, push_operand, "=<"}, {QImode, nonimmediate_operand, "q"}}, nullptr, output_pushqi},
    {nullptr, MD_INSN, "(set $0 $1)", move_checks, {{QImode, push_operand, "=<"}, {QImode, register_operand, "q"}}, nullptr, output_pushqi},
    {"movqi", MD_EXPAND, nullptr, nullptr, {{QImode, general_operand, nullptr}, {QImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_movqi>},
    {nullptr, MD_INSN, "(set $0 $1)", no_move_or_not_both_mem, {{QImode, general_operand, "=q,*r,qm"}, {QImode, general_operand, "*g,q,qn"}}, nullptr, output_movqi},
    {"movstrictqi", MD_EXPAND, "(set (strict_low_part $0) $1)", nullptr, {{QImode, general_operand, nullptr}, {QImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_movstrictqi>},
    {nullptr, MD_INSN, "(set (strict_low_part $0) $1)", no_move_or_not_both_mem, {{QImode, general_operand, "+qm,q"}, {QImode, general_operand, "*qn,m"}}, nullptr, output_movstrictqi},
    {"movsf", MD_EXPAND, nullptr, nullptr, {{SFmode, general_operand, nullptr}, {SFmode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_movsf>},
    {"movsf_push_nomove", MD_INSN, "(set $0 $1)", no_move, {{SFmode, push_operand, "=<,<"}, {SFmode, general_operand, "gF,f"}}, nullptr, output_movsf_push_nomove},
    {"movsf_push", MD_INSN, "(parallel (set $0 $1) (clobber $2))", nullptr, {{SFmode, push_operand, "=<,<,<,<"}, {SFmode, general_operand, "rF,f,m,m"}, {SImode, scratch_operand, "=X,X,r,X"}}, nullptr, output_movsf_push},
    {"movsf_mem", MD_INSN, "(parallel (set $0 $1) (clobber $2))", nullptr, {{SFmode, memory_operand, "=m"}, {SFmode, memory_operand, "m"}, {SImode, scratch_operand, "=&r"}}, nullptr, output_movsf_mem},
    {"movsf_normal", MD_INSN, "(set $0 $1)", no_move_or_not_both_mem, {{SFmode, general_operand, "=*rfm,*rf,f,!*rm"}, {SFmode, general_operand, "*rf,*rfm,fG,fF"}}, nullptr, output_movsf_normal},
    {"swapsf", MD_INSN, "(parallel (set $0 $1) (set *1 *0))", nullptr, {{SFmode, register_operand, "f"}, {SFmode, register_operand, "f"}}, nullptr, output_387_swap},
    {"movdf", MD_EXPAND, nullptr, nullptr, {{DFmode, general_operand, nullptr}, {DFmode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_movdf>},
    {"movdf_push_nomove", MD_INSN, "(set $0 $1)", no_move, {{DFmode, push_operand, "=<,<"}, {DFmode, general_operand, "gF,f"}}, nullptr, output_movdf_push_nomove},
    {"movdf_push", MD_INSN, "(parallel (set $0 $1) (clobber $2) (clobber $3))", nullptr, {{DFmode, push_operand, "=<,<,<,<,<"}, {DFmode, general_operand, "rF,f,o,o,o"}, {SImode, scratch_operand, "=X,X,&r,&r,X"}, {SImode, scratch_operand, "=X,X,&r,X,X"}}, nullptr, output_movdf_push},
    {"movdf_mem", MD_INSN, "(parallel (set $0 $1) (clobber $2) (clobber $3))", nullptr, {{DFmode, memory_operand, "=o,o"}, {DFmode, memory_operand, "o,o"}, {SImode, scratch_operand, "=&r,&r"}, {SImode, scratch_operand, "=&r,X"}}, nullptr, output_movdf_mem},
    {"movdf_normal", MD_INSN, "(set $0 $1)", no_move_or_not_both_mem, {{DFmode, general_operand, "=f,fm,!*rf,!*rm"}, {DFmode, general_operand, "fmG,f,*rfm,*rfF"}}, nullptr, output_movdf_normal},
    {"swapdf", MD_INSN, "(parallel (set $0 $1) (set *1 *0))", nullptr, {{DFmode, register_operand, "f"}, {DFmode, register_operand, "f"}}, nullptr, output_387_swap},
    {"movxf", MD_EXPAND, nullptr, nullptr, {{XFmode, general_operand, nullptr}, {XFmode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_movxf>},
    {"movxf_push_nomove", MD_INSN, "(set $0 $1)", no_move, {{XFmode, push_operand, "=<,<"}, {XFmode, general_operand, "gF,f"}}, nullptr, output_movxf_push_nomove},
    {"movxf_push", MD_INSN, "(parallel (set $0 $1) (clobber $2) (clobber $3))", nullptr, {{XFmode, push_operand, "=<,<,<,<,<"}, {XFmode, general_operand, "rF,f,o,o,o"}, {SImode, scratch_operand, "=X,X,&r,&r,X"}, {SImode, scratch_operand, "=X,X,&r,X,X"}}, nullptr, output_movxf_push},
    {"movxf_mem", MD_INSN, "(parallel (set $0 $1) (clobber $2) (clobber $3))", nullptr, {{XFmode, memory_operand, "=o,o"}, {XFmode, memory_operand, "o,o"}, {SImode, scratch_operand, "=&r,&r"}, {SImode, scratch_operand, "=&r,X"}}, nullptr, output_movxf_mem},
    {"movxf_normal", MD_INSN, "(set $0 $1)", no_move_or_not_both_mem, {{XFmode, general_operand, "=f,fm,!*rf,!*rm"}, {XFmode, general_operand, "fmG,f,*rfm,*rfF"}}, nullptr, output_movxf_normal},
    {"swapxf", MD_INSN, "(parallel (set $0 $1) (set *1 *0))", nullptr, {{XFmode, register_operand, "f"}, {XFmode, register_operand, "f"}}, nullptr, output_387_swap},
    {nullptr, MD_INSN, "(parallel (set $0 $1) (clobber $2) (clobber $3))", nullptr, {{DImode, push_operand, "=<,<,<,<"}, {DImode, general_operand, "riF,o,o,o"}, {SImode, scratch_operand, "=X,&r,&r,X"}, {SImode, scratch_operand, "=X,&r,X,X"}}, nullptr, output_pushdi},
    {"movdi", MD_INSN, "(parallel (set $0 $1) (clobber $2) (clobber $3))", nullptr, {{DImode, general_operand, "=o,o,r,rm"}, {DImode, general_operand, "o,o,m,riF"}, {SImode, scratch_operand, "=&r,&r,X,X"}, {SImode, scratch_operand, "=&r,X,X,X"}}, nullptr, output_movdi},
    {"zero_extendhisi2", MD_INSN, "(set $0 (zero_extend:SI $1))", nullptr, {{SImode, general_operand, "=r"}, {HImode, nonimmediate_operand, "rm"}}, nullptr, output_zero_extendhisi2},
    {"zero_extendqihi2", MD_INSN, "(set $0 (zero_extend:HI $1))", nullptr, {{HImode, general_operand, "=r"}, {QImode, nonimmediate_operand, "qm"}}, nullptr, output_zero_extendqihi2},
    {"zero_extendqisi2", MD_INSN, "(set $0 (zero_extend:SI $1))", nullptr, {{SImode, general_operand, "=r"}, {QImode, nonimmediate_operand, "qm"}}, nullptr, output_zero_extendqisi2},
    {"zero_extendsidi2", MD_INSN, "(set $0 (zero_extend:DI $1))", nullptr, {{DImode, register_operand, "=r"}, {SImode, register_operand, "0"}}, nullptr, output_zero_extendsidi2},
    {"extendsidi2", MD_INSN, "(set $0 (sign_extend:DI $1))", nullptr, {{DImode, register_operand, "=r"}, {SImode, register_operand, "0"}}, nullptr, output_extendsidi2},
    {"extendhisi2", MD_INSN, "(set $0 (sign_extend:SI $1))", nullptr, {{SImode, general_operand, "=r"}, {HImode, nonimmediate_operand, "rm"}}, nullptr, output_extendhisi2},
    {"extendqihi2", MD_INSN, "(set $0 (sign_extend:HI $1))", nullptr, {{HImode, general_operand, "=r"}, {QImode, nonimmediate_operand, "qm"}}, nullptr, output_extendqihi2},
    {"extendqisi2", MD_INSN, "(set $0 (sign_extend:SI $1))", nullptr, {{SImode, general_operand, "=r"}, {QImode, nonimmediate_operand, "qm"}}, nullptr, output_extendqisi2},
    {"extendsfdf2", MD_INSN, "(set $0 (float_extend:DF $1))", with_387, {{DFmode, general_operand, "=fm,f"}, {SFmode, general_operand, "f,fm"}}, nullptr, output_extendsfdf2},
    {"extenddfxf2", MD_INSN, "(set $0 (float_extend:XF $1))", with_387, {{XFmode, general_operand, "=fm,f,f,!*r"}, {DFmode, general_operand, "f,fm,!*r,f"}}, nullptr, output_extenddfxf2},
    {"extendsfxf2", MD_INSN, "(set $0 (float_extend:XF $1))", with_387, {{XFmode, general_operand, "=fm,f,f,!*r"}, {SFmode, general_operand, "f,fm,!*r,f"}}, nullptr, output_extendsfxf2},
    {"truncdfsf2", MD_EXPAND, nullptr, nullptr, {{SFmode, nonimmediate_operand, nullptr}, {DFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_truncdfsf2>},
    {nullptr, MD_INSN, "(parallel (set $0 (float_truncate:SF $1)) (clobber $2))", with_387, {{SFmode, nonimmediate_operand, "=f,m"}, {DFmode, register_operand, "0,f"}, {SFmode, memory_operand, "m,m"}}, nullptr, output_truncdfsf2},
    {"truncxfsf2", MD_INSN, "(set $0 (float_truncate:SF $1))", with_387, {{SFmode, general_operand, "=m,!*r"}, {XFmode, register_operand, "f,f"}}, nullptr, output_truncxf},
    {"truncxfdf2", MD_INSN, "(set $0 (float_truncate:DF $1))", with_387, {{DFmode, general_operand, "=m,!*r"}, {XFmode, register_operand, "f,f"}}, nullptr, output_truncxf},
    {"fixuns_truncxfsi2", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {XFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_fixuns_truncxfsi2>},
    {"fixuns_truncdfsi2", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {DFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_fixuns_truncdfsi2>},
    {"fixuns_truncsfsi2", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {SFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_fixuns_truncsfsi2>},
    {"fix_truncxfdi2", MD_EXPAND, nullptr, nullptr, {{DImode, general_operand, nullptr}, {XFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_fix_truncxfdi2>},
    {"fix_truncdfdi2", MD_EXPAND, nullptr, nullptr, {{DImode, general_operand, nullptr}, {DFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_fix_truncdfdi2>},
    {"fix_truncsfdi2", MD_EXPAND, nullptr, nullptr, {{DImode, general_operand, nullptr}, {SFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_fix_truncsfdi2>},
    {nullptr, MD_INSN, "(parallel (set $0 (fix:DI (fix:XF $1))) (clobber *1) (clobber $2) (clobber $3) (clobber $4))", with_387, {{DImode, general_operand, "=rm"}, {XFmode, register_operand, "f"}, {SImode, memory_operand, "m"}, {SImode, memory_operand, "m"}, {SImode, scratch_operand, "=&q"}}, nullptr, output_387_fix_trunc},
    {nullptr, MD_INSN, "(parallel (set $0 (fix:DI (fix:DF $1))) (clobber *1) (clobber $2) (clobber $3) (clobber $4))", with_387, {{DImode, general_operand, "=rm"}, {DFmode, register_operand, "f"}, {SImode, memory_operand, "m"}, {SImode, memory_operand, "m"}, {SImode, scratch_operand, "=&q"}}, nullptr, output_387_fix_trunc},
    {nullptr, MD_INSN, "(parallel (set $0 (fix:DI (fix:SF $1))) (clobber *1) (clobber $2) (clobber $3) (clobber $4))", with_387, {{DImode, general_operand, "=rm"}, {SFmode, register_operand, "f"}, {SImode, memory_operand, "m"}, {SImode, memory_operand, "m"}, {SImode, scratch_operand, "=&q"}}, nullptr, output_387_fix_trunc},
    {"fix_truncxfsi2", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {XFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_fix_truncxfsi2>},
    {"fix_truncdfsi2", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {DFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_fix_truncdfsi2>},
    {"fix_truncsfsi2", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {SFmode, register_operand, nullptr}}, nullptr, nullptr, gen2<gen_fix_truncsfsi2>},
    {nullptr, MD_INSN, "(parallel (set $0 (fix:SI (fix:XF $1))) (clobber $2) (clobber $3) (clobber $4))", with_387, {{SImode, general_operand, "=rm"}, {XFmode, register_operand, "f"}, {SImode, memory_operand, "m"}, {SImode, memory_operand, "m"}, {SImode, scratch_operand, "=&q"}}, nullptr, output_387_fix_trunc},
    {nullptr, MD_INSN, "(parallel (set $0 (fix:SI (fix:DF $1))) (clobber $2) (clobber $3) (clobber $4))", with_387, {{SImode, general_operand, "=rm"}, {DFmode, register_operand, "f"}, {SImode, memory_operand, "m"}, {SImode, memory_operand, "m"}, {SImode, scratch_operand, "=&q"}}, nullptr, output_387_fix_trunc},
    {nullptr, MD_INSN, "(parallel (set $0 (fix:SI (fix:SF $1))) (clobber $2) (clobber $3) (clobber $4))", with_387, {{SImode, general_operand, "=rm"}, {SFmode, register_operand, "f"}, {SImode, memory_operand, "m"}, {SImode, memory_operand, "m"}, {SImode, scratch_operand, "=&q"}}, nullptr, output_387_fix_trunc},
    {"floatsisf2", MD_EXPAND, "(set $0 (float:SF $1))", nullptr, {{SFmode, register_operand, nullptr}, {SImode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen2<gen_floatsisf2>},
    {"floatdisf2", MD_EXPAND, "(set $0 (float:SF $1))", nullptr, {{SFmode, register_operand, nullptr}, {DImode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen2<gen_floatdisf2>},
    {"floatsidf2", MD_EXPAND, "(set $0 (float:DF $1))", nullptr, {{DFmode, register_operand, nullptr}, {SImode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen2<gen_floatsidf2>},
    {"floatdidf2", MD_EXPAND, "(set $0 (float:DF $1))", nullptr, {{DFmode, register_operand, nullptr}, {DImode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen2<gen_floatdidf2>},
    {"floatsixf2", MD_EXPAND, "(set $0 (float:XF $1))", nullptr, {{XFmode, register_operand, nullptr}, {SImode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen2<gen_floatsixf2>},
    {"floatdixf2", MD_EXPAND, "(set $0 (float:XF $1))", nullptr, {{XFmode, register_operand, nullptr}, {DImode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen2<gen_floatdixf2>},
    {nullptr, MD_INSN, "(set $0 (float:XF $1))", with_387, {{XFmode, register_operand, "=f"}, {DImode, general_operand, "rm"}}, nullptr, output_387_float},
    {nullptr, MD_INSN, "(set $0 (float:DF $1))", with_387, {{DFmode, register_operand, "=f"}, {DImode, nonimmediate_operand, "rm"}}, nullptr, output_387_float},
    {nullptr, MD_INSN, "(set $0 (float:SF $1))", with_387, {{SFmode, register_operand, "=f"}, {DImode, nonimmediate_operand, "rm"}}, nullptr, output_387_float},
    {nullptr, MD_INSN, "(set $0 (float:DF $1))", with_387, {{DFmode, register_operand, "=f"}, {SImode, nonimmediate_operand, "rm"}}, nullptr, output_387_float},
    {nullptr, MD_INSN, "(set $0 (float:XF $1))", with_387, {{XFmode, register_operand, "=f,f"}, {SImode, general_operand, "m,!*r"}}, nullptr, output_387_float},
    {nullptr, MD_INSN, "(set $0 (float:SF $1))", with_387, {{SFmode, register_operand, "=f"}, {SImode, nonimmediate_operand, "rm"}}, nullptr, output_387_float},
    {"adddi3", MD_INSN, "(parallel (set $0 (plus:DI $1 $2)) (clobber $3))", nullptr, {{DImode, general_operand, "=&r,ro,o,&r,ro,o,&r,o,o,o"}, {DImode, general_operand, "%0,0,0,o,riF,o,or,riF,riF,o"}, {DImode, general_operand, "o,riF,o,0,0,0,oriF,riF,o,o"}, {SImode, scratch_operand, "=X,X,&r,X,&r,&r,X,&r,&r,&r"}}, nullptr, output_adddi3},
    {"addsi3", MD_INSN, "(set $0 (plus:SI $1 $2))", nullptr, {{SImode, general_operand, "=?r,rm,r"}, {SImode, general_operand, "%r,0,0"}, {SImode, general_operand, "ri,ri,rm"}}, nullptr, output_addsi3},
    {"addhi3", MD_INSN, "(set $0 (plus:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm,r"}, {HImode, general_operand, "%0,0"}, {HImode, general_operand, "ri,rm"}}, nullptr, output_addhi3},
    {"addqi3", MD_INSN, "(set $0 (plus:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm,q"}, {QImode, general_operand, "%0,0"}, {QImode, general_operand, "qn,qmn"}}, nullptr, output_addqi3},
    {"movsi_lea", MD_INSN, "(set $0 $1)", nullptr, {{SImode, register_operand, "=r"}, {QImode, address_operand, "p"}}, nullptr, output_movsi_lea},
    {"addxf3", MD_EXPAND, "(set $0 (plus:XF $1 $2))", nullptr, {{XFmode, register_operand, nullptr}, {XFmode, nonimmediate_operand, nullptr}, {XFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_addxf3>},
    {"adddf3", MD_EXPAND, "(set $0 (plus:DF $1 $2))", nullptr, {{DFmode, register_operand, nullptr}, {DFmode, nonimmediate_operand, nullptr}, {DFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_adddf3>},
    {"addsf3", MD_EXPAND, "(set $0 (plus:SF $1 $2))", nullptr, {{SFmode, register_operand, nullptr}, {SFmode, nonimmediate_operand, nullptr}, {SFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_addsf3>},
    {"subdi3", MD_INSN, "(parallel (set $0 (minus:DI $1 $2)) (clobber $3))", nullptr, {{DImode, general_operand, "=&r,ro,&r,o,o"}, {DImode, general_operand, "0,0,roiF,riF,o"}, {DImode, general_operand, "o,riF,roiF,riF,o"}, {SImode, scratch_operand, "=X,X,X,&r,&r"}}, nullptr, output_subdi3},
    {"subsi3", MD_INSN, "(set $0 (minus:SI $1 $2))", nullptr, {{SImode, general_operand, "=rm,r"}, {SImode, general_operand, "0,0"}, {SImode, general_operand, "ri,rm"}}, nullptr, output_subsi3},
    {"subhi3", MD_INSN, "(set $0 (minus:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm,r"}, {HImode, general_operand, "0,0"}, {HImode, general_operand, "ri,rm"}}, nullptr, output_subhi3},
    {"subqi3", MD_INSN, "(set $0 (minus:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm,q"}, {QImode, general_operand, "0,0"}, {QImode, general_operand, "qn,qmn"}}, nullptr, output_subqi3},
    {"subxf3", MD_EXPAND, "(set $0 (minus:XF $1 $2))", nullptr, {{XFmode, register_operand, nullptr}, {XFmode, nonimmediate_operand, nullptr}, {XFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_subxf3>},
    {"subdf3", MD_EXPAND, "(set $0 (minus:DF $1 $2))", nullptr, {{DFmode, register_operand, nullptr}, {DFmode, nonimmediate_operand, nullptr}, {DFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_subdf3>},
    {"subsf3", MD_EXPAND, "(set $0 (minus:SF $1 $2))", nullptr, {{SFmode, register_operand, nullptr}, {SFmode, nonimmediate_operand, nullptr}, {SFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_subsf3>},
    {nullptr, MD_INSN, "(set $0 (mult:HI $1 $2))", operand2_is_128, {{HImode, general_operand, "=r"}, {HImode, general_operand, "%0"}, {HImode, general_operand, "r"}}, nullptr, output_mulhi3_by_128},
    {"mulhi3", MD_INSN, "(set $0 (mult:HI $1 $2))", nullptr, {{HImode, general_operand, "=r,r"}, {HImode, general_operand, "%0,rm"}, {HImode, general_operand, "g,i"}}, nullptr, output_mulhi3},
    {nullptr, MD_INSN, "(set $0 (mult:SI $1 $2))", operand2_is_128, {{SImode, general_operand, "=r"}, {SImode, general_operand, "%0"}, {SImode, general_operand, "r"}}, nullptr, output_mulsi3_by_128},
    {"mulsi3", MD_INSN, "(set $0 (mult:SI $1 $2))", nullptr, {{SImode, general_operand, "=r,r"}, {SImode, general_operand, "%0,rm"}, {SImode, general_operand, "g,i"}}, nullptr, output_mulsi3},
    {"umulqihi3", MD_INSN, "(set $0 (mult:HI (zero_extend:HI $1) (zero_extend:HI $2)))", nullptr, {{HImode, general_operand, "=a"}, {QImode, nonimmediate_operand, "%0"}, {QImode, nonimmediate_operand, "qm"}}, nullptr, output_umulqihi3},
    {"mulqihi3", MD_INSN, "(set $0 (mult:HI (sign_extend:HI $1) (sign_extend:HI $2)))", nullptr, {{HImode, general_operand, "=a"}, {QImode, nonimmediate_operand, "%0"}, {QImode, nonimmediate_operand, "qm"}}, nullptr, output_mulqihi3},
    {"umulsidi3", MD_INSN, "(set $0 (mult:DI (zero_extend:DI $1) (zero_extend:DI $2)))", wide_multiply, {{DImode, register_operand, "=A"}, {SImode, register_operand, "%0"}, {SImode, nonimmediate_operand, "rm"}}, "mul%L0 %2", nullptr},
    {"mulsidi3", MD_INSN, "(set $0 (mult:DI (sign_extend:DI $1) (sign_extend:DI $2)))", wide_multiply, {{DImode, register_operand, "=A"}, {SImode, register_operand, "%0"}, {SImode, nonimmediate_operand, "rm"}}, "imul%L0 %2", nullptr},
    {"umulsi3_highpart", MD_INSN, "(parallel (set $0 (truncate:SI (lshiftrt:DI (mult:DI (zero_extend:DI $1) (zero_extend:DI $2)) (const_int 32)))) (clobber $3))", wide_multiply, {{SImode, register_operand, "=d"}, {SImode, register_operand, "%a"}, {SImode, nonimmediate_operand, "rm"}, {SImode, scratch_operand, "=a"}}, "mul%L0 %2", nullptr},
    {"smulsi3_highpart", MD_INSN, "(parallel (set $0 (truncate:SI (lshiftrt:DI (mult:DI (sign_extend:DI $1) (sign_extend:DI $2)) (const_int 32)))) (clobber $3))", wide_multiply, {{SImode, register_operand, "=d"}, {SImode, register_operand, "%a"}, {SImode, nonimmediate_operand, "rm"}, {SImode, scratch_operand, "=a"}}, "imul%L0 %2", nullptr},
    {"mulxf3", MD_EXPAND, "(set $0 (mult:XF $1 $2))", nullptr, {{XFmode, register_operand, nullptr}, {XFmode, nonimmediate_operand, nullptr}, {XFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_mulxf3>},
    {"muldf3", MD_EXPAND, "(set $0 (mult:DF $1 $2))", nullptr, {{DFmode, register_operand, nullptr}, {DFmode, nonimmediate_operand, nullptr}, {DFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_muldf3>},
    {"mulsf3", MD_EXPAND, "(set $0 (mult:SF $1 $2))", nullptr, {{SFmode, register_operand, nullptr}, {SFmode, nonimmediate_operand, nullptr}, {SFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_mulsf3>},
    {"divqi3", MD_INSN, "(set $0 (div:QI $1 $2))", nullptr, {{QImode, general_operand, "=a"}, {HImode, general_operand, "0"}, {QImode, general_operand, "qm"}}, nullptr, output_divqi3},
    {"udivqi3", MD_INSN, "(set $0 (udiv:QI $1 $2))", nullptr, {{QImode, general_operand, "=a"}, {HImode, general_operand, "0"}, {QImode, general_operand, "qm"}}, nullptr, output_udivqi3},
    {"divxf3", MD_EXPAND, "(set $0 (div:XF $1 $2))", nullptr, {{XFmode, register_operand, nullptr}, {XFmode, nonimmediate_operand, nullptr}, {XFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_divxf3>},
    {"divdf3", MD_EXPAND, "(set $0 (div:DF $1 $2))", nullptr, {{DFmode, register_operand, nullptr}, {DFmode, nonimmediate_operand, nullptr}, {DFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_divdf3>},
    {"divsf3", MD_EXPAND, "(set $0 (div:SF $1 $2))", nullptr, {{SFmode, register_operand, nullptr}, {SFmode, nonimmediate_operand, nullptr}, {SFmode, nonimmediate_operand, nullptr}}, nullptr, nullptr, gen3<gen_divsf3>},
    {"divmodsi4", MD_INSN, "(parallel (set $0 (div:SI $1 $2)) (set $3 (mod:SI *1 *2)))", nullptr, {{SImode, register_operand, "=a"}, {SImode, register_operand, "0"}, {SImode, general_operand, "rm"}, {SImode, register_operand, "=&d"}}, nullptr, output_divmodsi4},
    {"divmodhi4", MD_INSN, "(parallel (set $0 (div:HI $1 $2)) (set $3 (mod:HI *1 *2)))", nullptr, {{HImode, register_operand, "=a"}, {HImode, register_operand, "0"}, {HImode, general_operand, "rm"}, {HImode, register_operand, "=&d"}}, "cwtd\n\tidiv%W0 %2", nullptr},
    {"udivmodsi4", MD_INSN, "(parallel (set $0 (udiv:SI $1 $2)) (set $3 (umod:SI *1 *2)))", nullptr, {{SImode, register_operand, "=a"}, {SImode, register_operand, "0"}, {SImode, general_operand, "rm"}, {SImode, register_operand, "=&d"}}, nullptr, output_udivmodsi4},
    {"udivmodhi4", MD_INSN, "(parallel (set $0 (udiv:HI $1 $2)) (set $3 (umod:HI *1 *2)))", nullptr, {{HImode, register_operand, "=a"}, {HImode, register_operand, "0"}, {HImode, general_operand, "rm"}, {HImode, register_operand, "=&d"}}, nullptr, output_udivmodhi4},
    {"andsi3", MD_INSN, "(set $0 (and:SI $1 $2))", nullptr, {{SImode, general_operand, "=r,r,rm,r"}, {SImode, general_operand, "%rm,qm,0,0"}, {SImode, general_operand, "L,K,ri,rm"}}, nullptr, output_andsi3},
    {"andhi3", MD_INSN, "(set $0 (and:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm,r"}, {HImode, general_operand, "%0,0"}, {HImode, general_operand, "ri,rm"}}, nullptr, output_andhi3},
    {"andqi3", MD_INSN, "(set $0 (and:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm,q"}, {QImode, general_operand, "%0,0"}, {QImode, general_operand, "qn,qmn"}}, nullptr, output_andqi3},
    {"iorsi3", MD_INSN, "(set $0 (ior:SI $1 $2))", nullptr, {{SImode, general_operand, "=rm,r"}, {SImode, general_operand, "%0,0"}, {SImode, general_operand, "ri,rm"}}, nullptr, output_iorsi3},
    {"iorhi3", MD_INSN, "(set $0 (ior:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm,r"}, {HImode, general_operand, "%0,0"}, {HImode, general_operand, "ri,rm"}}, nullptr, output_iorhi3},
    {"iorqi3", MD_INSN, "(set $0 (ior:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm,q"}, {QImode, general_operand, "%0,0"}, {QImode, general_operand, "qn,qmn"}}, nullptr, output_iorqi3},
    {"xorsi3", MD_INSN, "(set $0 (xor:SI $1 $2))", nullptr, {{SImode, general_operand, "=rm,r"}, {SImode, general_operand, "%0,0"}, {SImode, general_operand, "ri,rm"}}, nullptr, output_xorsi3},
    {"xorhi3", MD_INSN, "(set $0 (xor:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm,r"}, {HImode, general_operand, "%0,0"}, {HImode, general_operand, "ri,rm"}}, nullptr, output_xorhi3},
    {"xorqi3", MD_INSN, "(set $0 (xor:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm,q"}, {QImode, general_operand, "%0,0"}, {QImode, general_operand, "qn,qm"}}, nullptr, output_xorqi3},
    {"negdi2", MD_INSN, "(set $0 (neg:DI $1))", nullptr, {{DImode, general_operand, "=&ro"}, {DImode, general_operand, "0"}}, nullptr, output_negdi2},
    {"negsi2", MD_INSN, "(set $0 (neg:SI $1))", nullptr, {{SImode, general_operand, "=rm"}, {SImode, general_operand, "0"}}, "neg%L0 %0", nullptr},
    {"neghi2", MD_INSN, "(set $0 (neg:HI $1))", nullptr, {{HImode, general_operand, "=rm"}, {HImode, general_operand, "0"}}, "neg%W0 %0", nullptr},
    {"negqi2", MD_INSN, "(set $0 (neg:QI $1))", nullptr, {{QImode, general_operand, "=qm"}, {QImode, general_operand, "0"}}, "neg%B0 %0", nullptr},
    {"negsf2", MD_INSN, "(set $0 (neg:SF $1))", with_387, {{SFmode, register_operand, "=f"}, {SFmode, general_operand, "0"}}, "fchs", nullptr},
    {"negdf2", MD_INSN, "(set $0 (neg:DF $1))", with_387, {{DFmode, register_operand, "=f"}, {DFmode, general_operand, "0"}}, "fchs", nullptr},
    {nullptr, MD_INSN, "(set $0 (neg:DF (float_extend:DF $1)))", with_387, {{DFmode, register_operand, "=f"}, {SFmode, general_operand, "0"}}, "fchs", nullptr},
    {"negxf2", MD_INSN, "(set $0 (neg:XF $1))", with_387, {{XFmode, register_operand, "=f"}, {XFmode, general_operand, "0"}}, "fchs", nullptr},
    {nullptr, MD_INSN, "(set $0 (neg:XF (float_extend:XF $1)))", with_387, {{XFmode, register_operand, "=f"}, {DFmode, general_operand, "0"}}, "fchs", nullptr},
    {"abssf2", MD_INSN, "(set $0 (abs:SF $1))", with_387, {{SFmode, register_operand, "=f"}, {SFmode, general_operand, "0"}}, "fabs", nullptr},
    {"absdf2", MD_INSN, "(set $0 (abs:DF $1))", with_387, {{DFmode, register_operand, "=f"}, {DFmode, general_operand, "0"}}, "fabs", nullptr},
    {nullptr, MD_INSN, "(set $0 (abs:DF (float_extend:DF $1)))", with_387, {{DFmode, register_operand, "=f"}, {SFmode, general_operand, "0"}}, "fabs", nullptr},
    {"absxf2", MD_INSN, "(set $0 (abs:XF $1))", with_387, {{XFmode, register_operand, "=f"}, {XFmode, general_operand, "0"}}, "fabs", nullptr},
    {nullptr, MD_INSN, "(set $0 (abs:XF (float_extend:XF $1)))", with_387, {{XFmode, register_operand, "=f"}, {DFmode, general_operand, "0"}}, "fabs", nullptr},
    {"sqrtsf2", MD_INSN, "(set $0 (sqrt:SF $1))", fancy_math, {{SFmode, register_operand, "=f"}, {SFmode, general_operand, "0"}}, "fsqrt", nullptr},
    {"sqrtdf2", MD_INSN, "(set $0 (sqrt:DF $1))", fancy_math, {{DFmode, register_operand, "=f"}, {DFmode, general_operand, "0"}}, "fsqrt", nullptr},
    {nullptr, MD_INSN, "(set $0 (sqrt:DF (float_extend:DF $1)))", fancy_math, {{DFmode, register_operand, "=f"}, {SFmode, general_operand, "0"}}, "fsqrt", nullptr},
    {"sqrtxf2", MD_INSN, "(set $0 (sqrt:XF $1))", fancy_math, {{XFmode, register_operand, "=f"}, {XFmode, general_operand, "0"}}, "fsqrt", nullptr},
    {nullptr, MD_INSN, "(set $0 (sqrt:XF (float_extend:XF $1)))", fancy_math, {{XFmode, register_operand, "=f"}, {DFmode, general_operand, "0"}}, "fsqrt", nullptr},
    {nullptr, MD_INSN, "(set $0 (sqrt:XF (float_extend:XF $1)))", fancy_math, {{XFmode, register_operand, "=f"}, {SFmode, general_operand, "0"}}, "fsqrt", nullptr},
    {"sindf2", MD_INSN, "(set $0 (unspec:DF [$1] 1))", fancy_math, {{DFmode, register_operand, "=f"}, {DFmode, register_operand, "0"}}, "fsin", nullptr},
    {"sinsf2", MD_INSN, "(set $0 (unspec:SF [$1] 1))", fancy_math, {{SFmode, register_operand, "=f"}, {SFmode, register_operand, "0"}}, "fsin", nullptr},
    {nullptr, MD_INSN, "(set $0 (unspec:DF [(float_extend:DF $1)] 1))", fancy_math, {{DFmode, register_operand, "=f"}, {SFmode, register_operand, "0"}}, "fsin", nullptr},
    {"sinxf2", MD_INSN, "(set $0 (unspec:XF [$1] 1))", fancy_math, {{XFmode, register_operand, "=f"}, {XFmode, register_operand, "0"}}, "fsin", nullptr},
    {"cosdf2", MD_INSN, "(set $0 (unspec:DF [$1] 2))", fancy_math, {{DFmode, register_operand, "=f"}, {DFmode, register_operand, "0"}}, "fcos", nullptr},
    {"cossf2", MD_INSN, "(set $0 (unspec:SF [$1] 2))", fancy_math, {{SFmode, register_operand, "=f"}, {SFmode, register_operand, "0"}}, "fcos", nullptr},
    {nullptr, MD_INSN, "(set $0 (unspec:DF [(float_extend:DF $1)] 2))", fancy_math, {{DFmode, register_operand, "=f"}, {SFmode, register_operand, "0"}}, "fcos", nullptr},
    {"cosxf2", MD_INSN, "(set $0 (unspec:XF [$1] 2))", fancy_math, {{XFmode, register_operand, "=f"}, {XFmode, register_operand, "0"}}, "fcos", nullptr},
    {"one_cmplsi2", MD_INSN, "(set $0 (not:SI $1))", nullptr, {{SImode, general_operand, "=rm"}, {SImode, general_operand, "0"}}, "not%L0 %0", nullptr},
    {"one_cmplhi2", MD_INSN, "(set $0 (not:HI $1))", nullptr, {{HImode, general_operand, "=rm"}, {HImode, general_operand, "0"}}, "not%W0 %0", nullptr},
    {"one_cmplqi2", MD_INSN, "(set $0 (not:QI $1))", nullptr, {{QImode, general_operand, "=qm"}, {QImode, general_operand, "0"}}, "not%B0 %0", nullptr},
    {"ashldi3", MD_EXPAND, nullptr, nullptr, {{DImode, register_operand, nullptr}, {DImode, register_operand, nullptr}, {QImode, nonmemory_operand, nullptr}}, nullptr, nullptr, gen3<gen_ashldi3>},
    {"ashldi3_const_int", MD_INSN, "(set $0 (ashift:DI $1 $2))", count_below_64, {{DImode, register_operand, "=&r"}, {DImode, register_operand, "0"}, {QImode, const_int_operand, "J"}}, nullptr, output_ashldi3_const_int},
    {"ashldi3_non_const_int", MD_INSN, "(parallel (set $0 (ashift:DI $1 $2)) (clobber *2))", nullptr, {{DImode, register_operand, "=&r"}, {DImode, register_operand, "0"}, {QImode, register_operand, "c"}}, nullptr, output_ashldi3_non_const_int},
    {"ashlsi3", MD_INSN, "(set $0 (ashift:SI $1 $2))", nullptr, {{SImode, general_operand, "=r,rm"}, {SImode, general_operand, "r,0"}, {SImode, nonmemory_operand, "M,cI"}}, nullptr, output_ashlsi3},
    {"ashlhi3", MD_INSN, "(set $0 (ashift:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm"}, {HImode, general_operand, "0"}, {HImode, nonmemory_operand, "cI"}}, nullptr, output_ashlhi3},
    {"ashlqi3", MD_INSN, "(set $0 (ashift:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm"}, {QImode, general_operand, "0"}, {QImode, nonmemory_operand, "cI"}}, nullptr, output_ashlqi3},
    {"ashrdi3", MD_EXPAND, nullptr, nullptr, {{DImode, register_operand, nullptr}, {DImode, register_operand, nullptr}, {QImode, nonmemory_operand, nullptr}}, nullptr, nullptr, gen3<gen_ashrdi3>},
    {"ashrdi3_const_int", MD_INSN, "(set $0 (ashiftrt:DI $1 $2))", count_below_64, {{DImode, register_operand, "=&r"}, {DImode, register_operand, "0"}, {QImode, const_int_operand, "J"}}, nullptr, output_ashrdi3_const_int},
    {"ashrdi3_non_const_int", MD_INSN, "(parallel (set $0 (ashiftrt:DI $1 $2)) (clobber *2))", nullptr, {{DImode, register_operand, "=&r"}, {DImode, register_operand, "0"}, {QImode, register_operand, "c"}}, nullptr, output_ashrdi3_non_const_int},
    {"ashrsi3", MD_INSN, "(set $0 (ashiftrt:SI $1 $2))", nullptr, {{SImode, general_operand, "=rm"}, {SImode, general_operand, "0"}, {SImode, nonmemory_operand, "cI"}}, nullptr, output_ashrsi3},
    {"ashrhi3", MD_INSN, "(set $0 (ashiftrt:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm"}, {HImode, general_operand, "0"}, {HImode, nonmemory_operand, "cI"}}, nullptr, output_ashrhi3},
    {"ashrqi3", MD_INSN, "(set $0 (ashiftrt:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm"}, {QImode, general_operand, "0"}, {QImode, nonmemory_operand, "cI"}}, nullptr, output_ashrqi3},
    {"lshrdi3", MD_EXPAND, nullptr, nullptr, {{DImode, register_operand, nullptr}, {DImode, register_operand, nullptr}, {QImode, nonmemory_operand, nullptr}}, nullptr, nullptr, gen3<gen_lshrdi3>},
    {"lshrdi3_const_int", MD_INSN, "(set $0 (lshiftrt:DI $1 $2))", count_below_64, {{DImode, register_operand, "=&r"}, {DImode, register_operand, "0"}, {QImode, const_int_operand, "J"}}, nullptr, output_lshrdi3_const_int},
    {"lshrdi3_non_const_int", MD_INSN, "(parallel (set $0 (lshiftrt:DI $1 $2)) (clobber *2))", nullptr, {{DImode, register_operand, "=&r"}, {DImode, register_operand, "0"}, {QImode, register_operand, "c"}}, nullptr, output_lshrdi3_non_const_int},
    {"lshrsi3", MD_INSN, "(set $0 (lshiftrt:SI $1 $2))", nullptr, {{SImode, general_operand, "=rm"}, {SImode, general_operand, "0"}, {SImode, nonmemory_operand, "cI"}}, nullptr, output_lshrsi3},
    {"lshrhi3", MD_INSN, "(set $0 (lshiftrt:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm"}, {HImode, general_operand, "0"}, {HImode, nonmemory_operand, "cI"}}, nullptr, output_lshrhi3},
    {"lshrqi3", MD_INSN, "(set $0 (lshiftrt:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm"}, {QImode, general_operand, "0"}, {QImode, nonmemory_operand, "cI"}}, nullptr, output_lshrqi3},
    {"rotlsi3", MD_INSN, "(set $0 (rotate:SI $1 $2))", nullptr, {{SImode, general_operand, "=rm"}, {SImode, general_operand, "0"}, {SImode, nonmemory_operand, "cI"}}, nullptr, output_rotlsi3},
    {"rotlhi3", MD_INSN, "(set $0 (rotate:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm"}, {HImode, general_operand, "0"}, {HImode, nonmemory_operand, "cI"}}, nullptr, output_rotlhi3},
    {"rotlqi3", MD_INSN, "(set $0 (rotate:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm"}, {QImode, general_operand, "0"}, {QImode, nonmemory_operand, "cI"}}, nullptr, output_rotlqi3},
    {"rotrsi3", MD_INSN, "(set $0 (rotatert:SI $1 $2))", nullptr, {{SImode, general_operand, "=rm"}, {SImode, general_operand, "0"}, {SImode, nonmemory_operand, "cI"}}, nullptr, output_rotrsi3},
    {"rotrhi3", MD_INSN, "(set $0 (rotatert:HI $1 $2))", nullptr, {{HImode, general_operand, "=rm"}, {HImode, general_operand, "0"}, {HImode, nonmemory_operand, "cI"}}, nullptr, output_rotrhi3},
    {"rotrqi3", MD_INSN, "(set $0 (rotatert:QI $1 $2))", nullptr, {{QImode, general_operand, "=qm"}, {QImode, general_operand, "0"}, {QImode, nonmemory_operand, "cI"}}, nullptr, output_rotrqi3},
    {nullptr, MD_INSN, "(set (zero_extract:SI $0 (const_int 1) $2) $3)", bit_store_condition, {{SImode, general_operand, "+rm"}, {VOIDmode, nullptr, ""}, {SImode, general_operand, "r"}, {SImode, const_int_operand, "n"}}, nullptr, output_store_bit},
    {nullptr, MD_INSN, "(set $0 (xor:SI (ashift:SI (const_int 1) $1) $2))", bit_complement_condition_1, {{SImode, general_operand, "=rm"}, {SImode, general_operand, "r"}, {SImode, general_operand, "0"}}, nullptr, output_complement_bit_count_first},
    {nullptr, MD_INSN, "(set $0 (xor:SI $1 (ashift:SI (const_int 1) $2)))", bit_store_condition, {{SImode, general_operand, "=rm"}, {SImode, general_operand, "0"}, {SImode, general_operand, "r"}}, nullptr, output_complement_bit_count_second},
    {nullptr, MD_INSN, "(set (cc0) (zero_extract:SI $0 (const_int 1) $1))", operand1_not_const_int, {{SImode, register_operand, "r"}, {SImode, general_operand, "r"}}, nullptr, output_test_bit},
    {nullptr, MD_INSN, "(set (cc0) (zero_extract:SI $0 $1 $2))", nullptr, {{SImode, register_operand, "r"}, {SImode, const_int_operand, "n"}, {SImode, const_int_operand, "n"}}, nullptr, output_test_bit_field_si},
    {nullptr, MD_INSN, "(set (cc0) (zero_extract $0 $1 $2))", byte_field_test, {{QImode, nonimmediate_operand, "rm"}, {SImode, const_int_operand, "n"}, {SImode, const_int_operand, "n"}}, nullptr, output_test_bit_field_qi},
    {"seq", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_seq>},
    {nullptr, MD_INSN, "(set $0 (eq:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, nullptr, output_seq},
    {"sne", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_sne>},
    {nullptr, MD_INSN, "(set $0 (ne:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, nullptr, output_sne},
    {"sgt", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_sgt>},
    {nullptr, MD_INSN, "(set $0 (gt:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, nullptr, output_sgt},
    {"sgtu", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_sgtu>},
    {nullptr, MD_INSN, "(set $0 (gtu:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, "seta %0", nullptr},
    {"slt", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_slt>},
    {nullptr, MD_INSN, "(set $0 (lt:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, nullptr, output_slt},
    {"sltu", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_sltu>},
    {nullptr, MD_INSN, "(set $0 (ltu:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, "setb %0", nullptr},
    {"sge", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_sge>},
    {nullptr, MD_INSN, "(set $0 (ge:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, nullptr, output_sge},
    {"sgeu", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_sgeu>},
    {nullptr, MD_INSN, "(set $0 (geu:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, "setae %0", nullptr},
    {"sle", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_sle>},
    {nullptr, MD_INSN, "(set $0 (le:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, nullptr, output_sle},
    {"sleu", MD_EXPAND, nullptr, nullptr, {{QImode, register_operand, nullptr}}, nullptr, nullptr, gen1<gen_sleu>},
    {nullptr, MD_INSN, "(set $0 (leu:QI (cc0) (const_int 0)))", nullptr, {{QImode, register_operand, "=q"}}, "setbe %0", nullptr},
    {"beq", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_beq>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (eq (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, nullptr, output_beq},
    {"bne", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_bne>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (ne (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, nullptr, output_bne},
    {"bgt", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_bgt>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (gt (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, nullptr, output_bgt},
    {"bgtu", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_bgtu>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (gtu (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, "ja %l0", nullptr},
    {"blt", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_blt>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (lt (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, nullptr, output_blt},
    {"bltu", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_bltu>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (ltu (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, "jb %l0", nullptr},
    {"bge", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_bge>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (ge (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, nullptr, output_bge},
    {"bgeu", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_bgeu>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (geu (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, "jae %l0", nullptr},
    {"ble", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_ble>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (le (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, nullptr, output_ble},
    {"bleu", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}}, nullptr, nullptr, gen1<gen_bleu>},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (leu (cc0) (const_int 0)) (label_ref $0) (pc)))", nullptr, {}, "jbe %l0", nullptr},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (eq (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, nullptr, output_bne},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (ne (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, nullptr, output_beq},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (gt (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, nullptr, output_bgt_reversed},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (gtu (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, "jbe %l0", nullptr},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (lt (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, nullptr, output_blt_reversed},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (ltu (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, "jae %l0", nullptr},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (ge (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, nullptr, output_bge_reversed},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (geu (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, "jb %l0", nullptr},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (le (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, nullptr, output_ble_reversed},
    {nullptr, MD_BRANCH, "(set (pc) (if_then_else (leu (cc0) (const_int 0)) (pc) (label_ref $0)))", nullptr, {}, "ja %l0", nullptr},
    {"jump", MD_BRANCH, "(set (pc) (label_ref $0))", nullptr, {}, "jmp %l0", nullptr},
    {"indirect_jump", MD_INSN, "(set (pc) $0)", nullptr, {{SImode, general_operand, "rm"}}, nullptr, output_indirect_jump},
    {"decrement_and_branch_until_zero", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {VOIDmode, nullptr, ""}}, nullptr, nullptr, gen2<gen_decrement_and_branch_until_zero>},
    {nullptr, MD_INSN, "(parallel (set (pc) (if_then_else (%0 (plus:SI $1 $2) (const_int 0)) (label_ref $3) (pc))) (set *1 (plus:SI *1 *2)))", nullptr, {{VOIDmode, arithmetic_comparison_operator, ""}, {SImode, general_operand, "+r,m"}, {SImode, general_operand, "rmi,ri"}, {VOIDmode, nullptr, ""}}, nullptr, output_add_and_branch},
    {nullptr, MD_INSN, "(parallel (set (pc) (if_then_else (%0 (minus:SI $1 $2) (const_int 0)) (label_ref $3) (pc))) (set *1 (minus:SI *1 *2)))", nullptr, {{VOIDmode, arithmetic_comparison_operator, ""}, {SImode, general_operand, "+r,m"}, {SImode, general_operand, "rmi,ri"}, {VOIDmode, nullptr, ""}}, nullptr, output_subtract_and_branch},
    {"casesi", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {SImode, general_operand, nullptr}, {SImode, general_operand, nullptr}, {VOIDmode, nullptr, ""}, {VOIDmode, nullptr, ""}, {SImode, scratch_operand, nullptr}}, nullptr, nullptr, gen5<gen_casesi>},
    {nullptr, MD_INSN, "(parallel (set (pc) (minus:SI (reg:SI 3) (mem:SI (plus:SI (mult:SI $0 (const_int 4)) (label_ref $1))))) (clobber $2))", nullptr, {{SImode, register_operand, "r"}, {VOIDmode, nullptr, ""}, {SImode, scratch_operand, "=&r"}}, nullptr, output_pic_casesi_jump},
    {"tablejump", MD_INSN, "(parallel (set (pc) $0) (use (label_ref $1)))", nullptr, {{SImode, general_operand, "rm"}, {VOIDmode, nullptr, ""}}, nullptr, output_tablejump},
    {"call_pop", MD_EXPAND, nullptr, nullptr, {{QImode, indirect_operand, nullptr}, {SImode, general_operand, nullptr}, {VOIDmode, nullptr, ""}, {SImode, immediate_operand, nullptr}}, nullptr, nullptr, gen4<gen_call_pop>},
    {nullptr, MD_INSN, "(parallel (call $0 $1) (set (reg:SI 7) (plus:SI (reg:SI 7) $3)))", nullptr, {{QImode, call_insn_operand, "m"}, {SImode, general_operand, "g"}, {VOIDmode, nullptr, ""}, {SImode, immediate_operand, "i"}}, nullptr, output_call},
    {nullptr, MD_INSN, "(parallel (call (mem:QI $0) $1) (set (reg:SI 7) (plus:SI (reg:SI 7) $3)))", nullptr, {{SImode, symbolic_operand, ""}, {SImode, general_operand, "g"}, {VOIDmode, nullptr, ""}, {SImode, immediate_operand, "i"}}, "call %P0", nullptr},
    {"call", MD_EXPAND, nullptr, nullptr, {{QImode, indirect_operand, nullptr}, {SImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_call>},
    {nullptr, MD_INSN, "(call $0 $1)", nullptr, {{QImode, call_insn_operand, "m"}, {SImode, general_operand, "g"}}, nullptr, output_call},
    {nullptr, MD_INSN, "(call (mem:QI $0) $1)", nullptr, {{SImode, symbolic_operand, ""}, {SImode, general_operand, "g"}}, "call %P0", nullptr},
    {"call_value_pop", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}, {QImode, indirect_operand, nullptr}, {SImode, general_operand, nullptr}, {VOIDmode, nullptr, ""}, {SImode, immediate_operand, nullptr}}, nullptr, nullptr, gen5<gen_call_value_pop>},
    {nullptr, MD_INSN, "(parallel (set $0 (call $1 $2)) (set (reg:SI 7) (plus:SI (reg:SI 7) $4)))", nullptr, {{VOIDmode, nullptr, "=rf"}, {QImode, call_insn_operand, "m"}, {SImode, general_operand, "g"}, {VOIDmode, nullptr, ""}, {SImode, immediate_operand, "i"}}, nullptr, output_call_value},
    {nullptr, MD_INSN, "(parallel (set $0 (call (mem:QI $1) $2)) (set (reg:SI 7) (plus:SI (reg:SI 7) $4)))", nullptr, {{VOIDmode, nullptr, "=rf"}, {SImode, symbolic_operand, ""}, {SImode, general_operand, "g"}, {VOIDmode, nullptr, ""}, {SImode, immediate_operand, "i"}}, "call %P1", nullptr},
    {"call_value", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}, {QImode, indirect_operand, nullptr}, {SImode, general_operand, nullptr}}, nullptr, nullptr, gen3<gen_call_value>},
    {nullptr, MD_INSN, "(set $0 (call $1 $2))", nullptr, {{VOIDmode, nullptr, "=rf"}, {QImode, call_insn_operand, "m"}, {SImode, general_operand, "g"}}, nullptr, output_call_value},
    {nullptr, MD_INSN, "(set $0 (call (mem:QI $1) $2))", nullptr, {{VOIDmode, nullptr, "=rf"}, {SImode, symbolic_operand, ""}, {SImode, general_operand, "g"}}, "call %P1", nullptr},
    {"untyped_call", MD_EXPAND, nullptr, nullptr, {{VOIDmode, nullptr, ""}, {VOIDmode, nullptr, ""}, {VOIDmode, nullptr, ""}}, nullptr, nullptr, gen3<gen_untyped_call>},
    {"blockage", MD_INSN, "(unspec_volatile [(const_int 0)] 0)", nullptr, {}, "", nullptr},
    {"return", MD_INSN, "(return)", epilogue_is_simple, {}, nullptr, output_return},
    {"nop", MD_INSN, "(const_int 0)", nullptr, {}, "nop", nullptr},
    {"movstrsi", MD_EXPAND, nullptr, nullptr, {{BLKmode, memory_operand, nullptr}, {BLKmode, memory_operand, nullptr}, {SImode, const_int_operand, nullptr}, {SImode, const_int_operand, nullptr}, {SImode, scratch_operand, nullptr}}, nullptr, nullptr, gen4<gen_movstrsi>},
    {nullptr, MD_INSN, "(parallel (set (mem:BLK $0) (mem:BLK $1)) (use $2) (use $3) (clobber $4) (clobber *0) (clobber *1))", nullptr, {{SImode, address_operand, "D"}, {SImode, address_operand, "S"}, {SImode, const_int_operand, "n"}, {SImode, immediate_operand, "i"}, {SImode, scratch_operand, "=&c"}}, nullptr, output_movstrsi},
    {"cmpstrsi", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {BLKmode, general_operand, nullptr}, {BLKmode, general_operand, nullptr}, {SImode, general_operand, nullptr}, {SImode, immediate_operand, nullptr}}, nullptr, nullptr, gen5<gen_cmpstrsi>},
    {nullptr, MD_INSN, "(parallel (set $0 (compare:SI (mem:BLK $1) (mem:BLK $2))) (use $3) (use $4) (clobber *1) (clobber *2) (clobber *3))", nullptr, {{SImode, general_operand, "=&r"}, {SImode, address_operand, "S"}, {SImode, address_operand, "D"}, {SImode, register_operand, "c"}, {SImode, immediate_operand, "i"}}, nullptr, output_cmpstrsi},
    {nullptr, MD_INSN, "(parallel (set (cc0) (compare:SI (mem:BLK $0) (mem:BLK $1))) (use $2) (use $3) (clobber *0) (clobber *1) (clobber *2))", nullptr, {{SImode, address_operand, "S"}, {SImode, address_operand, "D"}, {SImode, register_operand, "c"}, {SImode, immediate_operand, "i"}}, nullptr, output_cmpstr_cc},
    {"ffssi2", MD_EXPAND, nullptr, nullptr, {{SImode, general_operand, nullptr}, {SImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_ffssi2>},
    {nullptr, MD_INSN, "(set $0 (plus:SI (ffs:SI $1) (const_int -1)))", nullptr, {{SImode, general_operand, "=&r"}, {SImode, general_operand, "rm"}}, nullptr, output_ffssi2},
    {"ffshi2", MD_EXPAND, nullptr, nullptr, {{HImode, general_operand, nullptr}, {HImode, general_operand, nullptr}}, nullptr, nullptr, gen2<gen_ffshi2>},
    {nullptr, MD_INSN, "(set $0 (plus:HI (ffs:HI $1) (const_int -1)))", nullptr, {{HImode, general_operand, "=&r"}, {HImode, general_operand, "rm"}}, nullptr, output_ffshi2},
    {nullptr, MD_INSN, "(set $0 (%3 $1 $2))", with_387, {{DFmode, register_operand, "=f,f"}, {DFmode, nonimmediate_operand, "0,fm"}, {DFmode, nonimmediate_operand, "fm,0"}, {DFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 (float:DF $1) $2))", with_387, {{DFmode, register_operand, "=f"}, {SImode, general_operand, "rm"}, {DFmode, general_operand, "0"}, {DFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 $1 $2))", with_387, {{XFmode, register_operand, "=f,f"}, {XFmode, nonimmediate_operand, "0,f"}, {XFmode, nonimmediate_operand, "f,0"}, {XFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 (float:XF $1) $2))", with_387, {{XFmode, register_operand, "=f"}, {SImode, general_operand, "rm"}, {XFmode, general_operand, "0"}, {XFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 (float_extend:XF $1) $2))", with_387, {{XFmode, register_operand, "=f,f"}, {SFmode, general_operand, "fm,0"}, {XFmode, general_operand, "0,f"}, {XFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 $1 (float:XF $2)))", with_387, {{XFmode, register_operand, "=f"}, {XFmode, general_operand, "0"}, {SImode, general_operand, "rm"}, {XFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 $1 (float_extend:XF $2)))", with_387, {{XFmode, register_operand, "=f,f"}, {XFmode, general_operand, "0,f"}, {SFmode, general_operand, "fm,0"}, {XFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 (float_extend:DF $1) $2))", with_387, {{DFmode, register_operand, "=f,f"}, {SFmode, general_operand, "fm,0"}, {DFmode, general_operand, "0,f"}, {DFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 $1 (float:DF $2)))", with_387, {{DFmode, register_operand, "=f"}, {DFmode, general_operand, "0"}, {SImode, general_operand, "rm"}, {DFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 $1 (float_extend:DF $2)))", with_387, {{DFmode, register_operand, "=f,f"}, {DFmode, general_operand, "0,f"}, {SFmode, general_operand, "fm,0"}, {DFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 $1 $2))", with_387, {{SFmode, register_operand, "=f,f"}, {SFmode, nonimmediate_operand, "0,fm"}, {SFmode, nonimmediate_operand, "fm,0"}, {SFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 (float:SF $1) $2))", with_387, {{SFmode, register_operand, "=f"}, {SImode, general_operand, "rm"}, {SFmode, general_operand, "0"}, {SFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {nullptr, MD_INSN, "(set $0 (%3 $1 (float:SF $2)))", with_387, {{SFmode, register_operand, "=f"}, {SFmode, general_operand, "0"}, {SImode, general_operand, "rm"}, {SFmode, binary_387_op, nullptr}}, nullptr, output_387_binary},
    {"strlensi", MD_EXPAND, nullptr, nullptr, {{SImode, register_operand, nullptr}, {BLKmode, general_operand, nullptr}, {QImode, register_operand, nullptr}, {SImode, immediate_operand, nullptr}}, nullptr, nullptr, gen4<gen_strlensi>},
    {nullptr, MD_INSN, "(parallel (set $0 (unspec:SI [(mem:BLK $1) $2 $3] 0)) (clobber *1))", nullptr, {{SImode, register_operand, "=&c"}, {SImode, address_operand, "D"}, {QImode, register_operand, "a"}, {SImode, immediate_operand, "i"}}, nullptr, output_strlensi},
};

}  // namespace md_local

using md_local::md_rows;
// The loops below run to NUM_INSN_CODES and not to the size of the array, so a table longer than
// the constant would have rows that no lookup sees, and a shorter one would be read past its end.
// Adding a row therefore means raising the constant in md.h from 332 to 333 in the same change.
// Only the count is checked: two rows exchanged, or one replaced by another, still compile, though
// codes change their meaning.
static_assert(std::size(md_rows) == NUM_INSN_CODES, "NUM_INSN_CODES counts the rows of the pattern table");

// The code of the named pattern, or -1 when no row has that name.
constexpr int find_code(std::string_view name) {
  // Goes through the rows in code order and returns the first match, so if two rows had one name
  // the lower code would win. The null test must come before the comparison, because comparing a
  // string_view with a null pointer would read through it. Names are compared whole: tstsi_1 gives
  // 0 and tstsi gives 1, and neither is found as a part of the other. Unnamed rows cannot be found
  // this way; their code is reckoned from a named neighbour. A call at run time costs up to 332
  // comparisons.
  for (int code = 0; code < NUM_INSN_CODES; ++code)
    if (md_rows[code].name && name == md_rows[code].name) return code;
  // Codes start at 0, so -1 cannot be mistaken for a row. A caller has to test for it before using
  // the result as an index into md_rows. It is a different value from CODE_FOR_nothing, so a
  // comparison with that constant does not detect a failed lookup.
  return -1;
}

// The code of a named pattern, at compile time; a name that no row has
// does not compile.
consteval int code_for(std::string_view name) {
  // Since the function is consteval, this search runs in the compiler, which is possible because
  // find_code and the table are constexpr. No scan is left in the program, and the result can be a
  // case label or an array bound. For example code_for("movsi") is 49, the position of the movsi
  // expander, and the insn it leads to is the unnamed row 50. Callers should use the name and not
  // the number, which moves when a row is added earlier in the table.
  int code = find_code(name);
  // Nothing is thrown at run time. Reaching a throw while a constant is being evaluated makes the
  // call invalid, so a misspelt name stops the build at the place that uses it. The test is for
  // less than 0 because 0 is a real code, that of tstsi_1. A name that is known just at run time
  // cannot be passed here; find_code is the function for that, with its -1 to be checked by the
  // caller.
  if (code < 0) throw "no pattern of that name";
  // From here the value lies between 0 and NUM_INSN_CODES - 1, so it can index md_rows without a
  // further check.
  return code;
}

// The code that stands for "no pattern": one past the last named row.
constexpr int CODE_FOR_nothing = [] {
  // Starting at -1 makes the sum at the end 0 for a table with no named row, the same rule of one
  // past the last. The lambda is called on the spot to initialise the constant, so the loop is
  // evaluated by the compiler and the number follows the table without being kept by hand.
  int last = -1;
  // There is no early exit, because each named row overwrites the one found before it and the last
  // to do so is wanted. Unnamed rows are passed over, so rows without names at the end of the
  // table do not raise the result. As it stands, the last named row is strlensi at 330, followed
  // by one unnamed row at 331.
  for (int code = 0; code < NUM_INSN_CODES; ++code)
    if (md_rows[code].name) last = code;
  // With strlensi at 330 this gives 331, above the code of every named pattern, so it cannot equal
  // a result of code_for. It is not a bound of the table: 331 is also the position of the unnamed
  // insn row behind strlensi. Use it to mark a missing named pattern, and use NUM_INSN_CODES to
  // check whether a number is a row. The value changes with the table; one more row ahead of
  // strlensi would make it 332, so it should not be written out as a number elsewhere.
  return last + 1;
}();

}  // namespace compiler
