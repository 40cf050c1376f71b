// The i386 target support the expander, reload and the final pass rely on:
// address tests and rewriting, position-independent references, the
// calling convention and type attributes, condition-code tracking, the
// frame scratch slots and the bare-return test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/i386/i386_output.h"
#include "compiler/core/lowering.h"
#include "compiler/i386/md_generators.h"
#include "compiler/i386/md_output.h"
#include "compiler/output/final.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/reload.h"
#include "tests/compiler/core/tree/tree_env.h"
#include "tests/compiler/support/rtl_text.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

using testing::cint;

namespace {

// The routines under test read and write globals rather than take a context, so this fixture puts
// those globals into a known state before a test runs. A test changes only what its case needs,
// such as flag_pic or i386_regparm, and relies on the next SetUp or on TearDown to undo it.
class Target : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::trees();
    init_reg_sets();
    init_emit();
    init_recog();
    // Tests either add single bits to this value, as the debug traces do, or replace it whole, as
    // BytesPoppedOnReturn does.
    target_flags = MASK_80387 | MASK_IEEE_FP;
    flag_pic = 0;
    i386_regparm = 0;
    reload_completed = reload_in_progress = 0;
    reg_renumber = nullptr;
    current_function_uses_pic_offset_table = 0;
    cc_status = {};
  }
  void TearDown() override {
    target_flags = 0;
    flag_pic = 0;
    i386_regparm = 0;
    // AddressesAcceptedAndRejected points this at an array on its own stack, so it must not
    // outlive the test.
    reg_renumber = nullptr;
  }
};

// Hard registers appear by number throughout: 0 ax, 1 dx, 2 cx, 3 bx, 4 si, 5 di, 6 bp, 7 sp, 8
// and 9 on the floating-point stack, 16 the argument pointer.
rtx si(int r) { return gen_rtx(REG, SImode, r); }
rtx plus(rtx a, rtx b) { return gen_rtx(PLUS, SImode, a, b); }
rtx mult(rtx a, int s) { return gen_rtx(MULT, SImode, a, cint(s)); }
// With local set, the symbol is marked as defined in this unit. Position-independent code then
// reaches it as bx plus an offset instead of loading its address from the table.
rtx sym(const char *name, bool local = false) {
  rtx s = gen_rtx(SYMBOL_REF, SImode, name);
  if (local) set_rtx_flag(s, RTX_V_FLAG, true);
  return s;
}

// A compact rendering: registers by number (pseudos as p), no SImode and
// no modes on codes.
std::string show(rtx x) {
  return compiler::testing::compact_rtl(
      x, {.quiet_mode = SImode, .expression_modes = false, .integer_fields = false, .pseudos_as_p = true});
}

// The insns emitted since the sequence started, as "dest = src" lines.
std::string emitted(rtx seq) {
  // An insn whose pattern is not a single SET is skipped without a trace. Each entry ends in "; ",
  // so the expected strings carry that trailing space too.
  std::string out;
  for (rtx i = seq; i; i = NEXT_INSN(i))
    if (GET_CODE(PATTERN(i)) == SET) out += show(SET_DEST(PATTERN(i))) + " = " + show(SET_SRC(PATTERN(i))) + "; ";
  return out;
}

// Pseudo register and label numbers depend on the function; expectations
// omit them.
std::string unnumbered(const std::string &s) {
  // Digits are dropped only right after a p or an L, so "(plus p75 4)" becomes "(plus p 4)". The p
  // of "plus" has no digits behind it and is unharmed, and hard registers such as r3 keep their
  // numbers.
  std::string t;
  for (size_t i = 0; i < s.size(); i++) {
    t += s[i];
    if (s[i] == 'p' || s[i] == 'L')
      while (i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9') i++;
  }
  return t;
}

// Runs a table of addresses through the non-strict and the strict check, and compares the debug
// trace with the reason expected for a refusal. Non-strict accepts a pseudo as if it will get a
// suitable register; strict looks at the register it was actually given.
TEST_F(Target, AddressesAcceptedAndRejected) {
  const int pseudo = FIRST_PSEUDO_REGISTER + 4;
  struct row {
    rtx addr;
    int non_strict, strict;
    const char *reason;  // written under -mdebug-addr when rejected non-strict
  };
  // Indexed by register number, so it needs room for the pseudo at FIRST_PSEUDO_REGISTER + 4. An
  // entry of -1 means that no hard register was assigned.
  short renumber[FIRST_PSEUDO_REGISTER + 8];
  for (short &r : renumber) r = -1;
  const row rows[] = {
      {plus(plus(mult(si(4), 4), si(6)), cint(-8)), 1, 1, nullptr},  // bp + si*4 - 8
      {plus(plus(mult(si(4), 3), si(6)), cint(-8)), 0, 0, "Scale is not a good multiplier.\n"},
      {plus(si(7), si(0)), 1, 1, nullptr},    // sp + ax: sp becomes the base
      {plus(mult(si(7), 2), si(0)), 0, 0, "Index is not valid.\n"},
      {gen_rtx(SUBREG, SImode, si(pseudo), 0), 0, 0, "Base is not a register.\n"},
      {plus(mult(gen_rtx(SUBREG, SImode, si(pseudo), 0), 2), si(0)), 0, 0, "Index is not a register.\n"},
      {plus(si(pseudo), cint(4)), 1, 0, nullptr},  // unallocated pseudo: strict rejects it
      {plus(mult(si(pseudo), 2), si(0)), 1, 0, nullptr},
      {plus(si(8), cint(4)), 0, 0, "Base is not valid.\n"},  // a stack register
      {plus(si(16), si(1)), 1, 1, nullptr},                  // argument pointer as base
      {plus(mult(si(16), 2), si(1)), 0, 0, "Index is not valid.\n"},
      {plus(cint(3), si(1)), 0, 0, "PLUS subcode is not valid.\n"},
      {plus(si(1), gen_rtx(MEM, SImode, si(2))), 0, 0, "Displacement is not valid.\n"},
      {sym("g"), 1, 1, nullptr},
      {mult(si(2), 8), 1, 1, nullptr},
      {plus(gen_rtx(MULT, SImode, si(2), si(3)), si(1)), 0, 0, "Scale is not valid.\n"},
  };
  // Set only after the rows are built; the strict check reads it to find where a pseudo lives.
  reg_renumber = renumber;
  for (const row &r : rows) {
    EXPECT_EQ(legitimate_address_p(SImode, r.addr, 0), r.non_strict) << show(r.addr);
    EXPECT_EQ(legitimate_address_p(SImode, r.addr, 1), r.strict) << show(r.addr);
    // The flag is on just for this one traced call, so the two checks above print nothing to
    // stderr. The trace is taken non-strict, which is why the reasons in the table belong to the
    // non_strict column.
    target_flags |= MASK_DEBUG_ADDR;
    std::string trace = testing::diagnostics_of([&] { legitimate_address_p(SImode, r.addr, 0); });
    target_flags &= ~MASK_DEBUG_ADDR;
    EXPECT_NE(trace.find("GO_IF_LEGITIMATE_ADDRESS, mode = SI, strict = 0\n"), std::string::npos);
    // A row without a reason must end in the message for a valid address, so accepted addresses
    // have their trace checked as well.
    EXPECT_NE(trace.find(r.reason ? r.reason : "Address is valid.\n"), std::string::npos) << show(r.addr);
  }
  // Allocation to a suitable hard register makes a pseudo strict-valid:
  // any of 0 to 7 as a base, only 0 to 6 as an index.
  renumber[pseudo] = 7;
  // Register 7 is sp, which the i386 address encoding can use as a base but not as an index, hence
  // 1 here and 0 for the scaled use below.
  EXPECT_EQ(legitimate_address_p(SImode, plus(si(pseudo), cint(4)), 1), 1);
  EXPECT_EQ(legitimate_address_p(SImode, plus(mult(si(pseudo), 2), si(0)), 1), 0);
  renumber[pseudo] = 6;
  EXPECT_EQ(legitimate_address_p(SImode, plus(mult(si(pseudo), 2), si(0)), 1), 1);
}

// Under flag_pic a symbol may serve as displacement only for a local symbol with bx in the
// address, because the offset is relative to the table bx points to.
TEST_F(Target, PicDisplacements) {
  flag_pic = 1;
  EXPECT_EQ(legitimate_address_p(SImode, plus(si(3), sym("s", true)), 0), 1);
  EXPECT_EQ(legitimate_address_p(SImode, plus(si(0), sym("s", true)), 0), 0);
  // A plain number needs no table, so a base other than bx is fine.
  EXPECT_EQ(legitimate_address_p(SImode, plus(si(0), cint(4)), 0), 1);
  EXPECT_EQ(legitimate_address_p(SImode, plus(si(3), si(0)), 0), 1);
  EXPECT_EQ(legitimate_address_p(SImode, plus(plus(si(3), si(0)), sym("s", true)), 0), 1);  // bx as index
  // Twice bx is no longer the table's address, so the symbol's offset would be added to the wrong
  // value. Only an unscaled bx counts.
  EXPECT_EQ(legitimate_address_p(SImode, plus(plus(mult(si(3), 2), si(0)), sym("s", true)), 0), 0);
  // A symbol alone names an absolute address, which position-independent code cannot contain.
  // Without flag_pic the same form is accepted in the table of the previous test.
  EXPECT_EQ(legitimate_address_p(SImode, sym("g"), 0), 0);
}

// Checks both results of legitimize_address: the address it returns and the insns it emits on the
// way. In the first row the shift by 2 turns into a multiplication by 4, the form the address
// check understands; in the last, the inner sum is computed into a pseudo first.
TEST_F(Target, LegitimizeAddressRewrites) {
  struct row {
    rtx in;
    const char *out;
    const char *insns;
  };
  rtx ax = si(0), bx = si(3);
  const row rows[] = {
      {plus(gen_rtx(ASHIFT, SImode, ax, cint(2)), cint(16)), "(plus (mult r0 4) 16)", ""},
      {plus(ax, mult(bx, 4)), "(plus (mult r3 4) r0)", ""},
      {plus(mult(bx, 2), plus(ax, cint(4))), "(plus (plus (mult r3 2) r0) 4)", ""},
      {plus(ax, plus(mult(bx, 2), cint(4))), "(plus r0 p)", "p = (mult r3 2); p = (plus p 4); "},
  };
  for (const row &r : rows) {
    // A sequence of its own collects what the call emits. The insns have to be fetched before
    // end_sequence, which goes back to the enclosing chain.
    start_sequence();
    rtx out = legitimize_address(r.in, r.in, SImode);
    rtx seq = get_insns();
    end_sequence();
    EXPECT_EQ(unnumbered(show(out)), r.out);
    EXPECT_EQ(unnumbered(emitted(seq)), r.insns) << r.out;
  }
}

// Under flag_pic a global's address is loaded from memory at bx plus the symbol, while a static or
// a label is computed as bx plus its offset, with no load.
TEST_F(Target, PicReferences) {
  flag_pic = 1;
  struct row {
    rtx in;
    const char *insns;
  };
  rtx pool = sym("pool");
  // This flag is what marks the symbol as a constant-pool entry for the routine.
  set_rtx_flag(pool, RTX_U_FLAG, true);
  const row rows[] = {
      {sym("g"), "p = (mem (plus r3 g)); "},       // global: its address from the table
      {sym("s", true), "p = (plus r3 s); "},  // static: bx plus its offset
      {gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx()), "p = (plus r3 L); "},
      {pool, ""},  // a constant-pool entry stays as it is
  };
  for (const row &r : rows) {
    // Cleared for each row, so that the check below shows this very reference set it. A pool entry
    // sets it too, although the symbol comes back unchanged.
    current_function_uses_pic_offset_table = 0;
    start_sequence();
    rtx out = legitimize_pic_address(r.in, nullptr);
    rtx seq = get_insns();
    end_sequence();
    EXPECT_EQ(unnumbered(emitted(seq)), r.insns);
    EXPECT_EQ(current_function_uses_pic_offset_table, 1);
    if (r.in == pool) EXPECT_EQ(out, pool);
  }
  // A symbol plus a constant: the symbol's register plus the constant.
  start_sequence();
  // For g + 8 the symbol part is rewritten by itself and the 8 is put back on as second operand,
  // so the table is asked for g and not for g + 8.
  rtx out = legitimize_pic_address(gen_rtx(CONST, SImode, plus(sym("g"), cint(8))), nullptr);
  end_sequence();
  EXPECT_EQ(GET_CODE(out), PLUS);
  EXPECT_EQ(show(XEXP(out, 1)), "8");
  // Under -fpic the address of a global through legitimize_address.
  start_sequence();
  // A bare global has to come back as a register, since its address must first be loaded from the
  // table.
  out = legitimize_address(sym("g"), nullptr, SImode);
  end_sequence();
  EXPECT_EQ(GET_CODE(out), REG);
}

TEST_F(Target, OperandPredicates) {
  rtx s = sym("f");
  EXPECT_TRUE(symbolic_operand(s, VOIDmode));
  EXPECT_TRUE(symbolic_operand(gen_rtx(CONST, SImode, plus(s, cint(4))), VOIDmode));
  // The order of operands matters: the symbol must come first, so 4 + f is refused where f + 4 is
  // accepted.
  EXPECT_FALSE(symbolic_operand(gen_rtx(CONST, SImode, plus(cint(4), s)), VOIDmode));
  EXPECT_FALSE(symbolic_operand(si(0), VOIDmode));
  EXPECT_TRUE(call_insn_operand(gen_rtx(MEM, QImode, s), QImode));
  EXPECT_TRUE(call_insn_operand(gen_rtx(MEM, QImode, si(0)), QImode));
  // A call may go through an ordinary register, but not through the argument pointer (16) or
  // register 18. The first register past the virtual ones is accepted again below.
  EXPECT_FALSE(call_insn_operand(gen_rtx(MEM, QImode, si(16)), QImode));
  EXPECT_FALSE(call_insn_operand(gen_rtx(MEM, QImode, si(18)), QImode));
  EXPECT_TRUE(call_insn_operand(gen_rtx(MEM, QImode, si(LAST_VIRTUAL_REGISTER + 1)), QImode));
  // The address of the call would itself have to be loaded from memory, and this predicate does
  // not take that form.
  EXPECT_FALSE(call_insn_operand(gen_rtx(MEM, QImode, gen_rtx(MEM, SImode, si(0))), QImode));
  // Under -fpic a global symbol is no general operand, so only the
  // expander's form accepts it as a constant call address.
  flag_pic = 1;
  EXPECT_FALSE(call_insn_operand(gen_rtx(MEM, QImode, s), QImode));
  EXPECT_TRUE(expander_call_insn_operand(gen_rtx(MEM, QImode, s), QImode));
  // Back to absolute code, so the remaining checks do not depend on the position-independent
  // setting.
  flag_pic = 0;
  for (rtx_code c : {NE, EQ, GE, LT, GEU, GTU, LEU, LTU})
    EXPECT_TRUE(arithmetic_comparison_operator(gen_rtx(c, VOIDmode, cc0_rtx, const0_rtx), VOIDmode));
  // GE and LT can be decided from the sign bit alone. GT and LE also need the zero flag, and the
  // i386 has no jump that tests sign and zero without overflow, which arithmetic leaves unusable
  // here.
  for (rtx_code c : {GT, LE})
    EXPECT_FALSE(arithmetic_comparison_operator(gen_rtx(c, VOIDmode, cc0_rtx, const0_rtx), VOIDmode));
  // The search goes down through the MEM and the PLUS, so a symbol buried in an address is found.
  EXPECT_TRUE(symbolic_reference_mentioned_p(gen_rtx(MEM, SImode, plus(si(0), s))));
  EXPECT_FALSE(symbolic_reference_mentioned_p(gen_rtx(MEM, SImode, plus(si(0), cint(4)))));
}

// --- Calling convention -----------------------------------------------------

tree list_of(std::initializer_list<tree> types, bool variadic) {
  // A closing void entry says that the parameter list is complete; leaving it out makes the
  // function variadic. Since tree_cons adds at the front, the types are walked backwards: {int,
  // double} gives int, double, void.
  tree l = variadic ? nullptr : tree_cons(nullptr, void_type_node, nullptr);
  for (auto it = std::rbegin(types); it != std::rend(types); ++it) l = tree_cons(nullptr, *it, l);
  return l;
}

// The return type defaults to int. Tests pass a record instead where the callee gets a hidden
// pointer to the result.
tree fn_type(std::initializer_list<tree> params, bool variadic = false, tree ret = nullptr) {
  return build_function_type(ret ? ret : integer_type_node, list_of(params, variadic));
}

// The attribute is put on a copy, so the type passed in stays as it was and several rows can share
// it.
tree with_attribute(tree fntype, const char *name, tree args = nullptr) {
  tree t = build_type_copy(fntype);
  TYPE_ATTRIBUTES(t) = tree_cons(get_identifier(name), args, TYPE_ATTRIBUTES(t));
  return t;
}

// Where each argument goes: "r0", "r1+r2" (two registers) or "stack".
std::string places(tree fntype, std::initializer_list<tree> args) {
  // Goes through the arguments as a call expansion would: ask for the place first, then advance.
  // The running state in cum decides the next answer, so an argument that is never advanced over
  // would shift the places of those after it.
  CUMULATIVE_ARGS cum;
  init_cumulative_args(&cum, fntype, nullptr);
  std::string out;
  for (tree t : args) {
    machine_mode m = static_cast<machine_mode>(TYPE_MODE(t));
    rtx r = function_arg(&cum, m, t, 1);
    // An argument is never split between registers and the stack: it fits the registers left or
    // goes to the stack whole.
    EXPECT_EQ(function_arg_partial_nregs(&cum, m, t, 1), 0);
    if (!out.empty()) out += " ";
    if (!r)
      out += "stack";
    else if (GET_MODE_SIZE(m) > 4)
      out += "r" + std::to_string(REGNO(r)) + "+r" + std::to_string(REGNO(r) + 1);
    else
      out += "r" + std::to_string(REGNO(r));
    // Needed for stack arguments as well, because they use up register slots too. With three
    // registers a double takes slots 0 and 1, so the int after it lands in r2.
    function_arg_advance(&cum, m, t, 1);
  }
  return out;
}

// Each row gives the -mregparm value, the function type and the arguments passed. The attribute on
// a type wins over the option: regparm 2 lowers 3 to two registers and raises 0 to two. A variadic
// prototype turns registers off altogether.
TEST_F(Target, ArgumentPlaces) {
  const auto &t = testing::trees();
  struct row {
    int regparm;
    tree fntype;
    std::initializer_list<tree> args;
    const char *expected;
  };
  tree two = build_tree_list(nullptr, testing::int_cst(2, t.int_type));
  // In the second row the int takes r0 and the long long r1 and r2, which leaves nothing for the
  // last int. In the fourth, two registers hold the long long and both ints go to the stack.
  const row rows[] = {
      {0, fn_type({t.int_type, t.int_type}), {t.int_type, t.int_type}, "stack stack"},
      {3, fn_type({t.int_type, t.long_long, t.int_type}), {t.int_type, t.long_long, t.int_type}, "r0 r1+r2 stack"},
      // A double uses up two register slots though it goes on the stack.
      {3, fn_type({t.double_type, t.int_type}), {t.double_type, t.int_type}, "stack r2"},
      {2, fn_type({t.long_long, t.int_type, t.int_type}), {t.long_long, t.int_type, t.int_type}, "r0+r1 stack stack"},
      {3, fn_type({t.int_type}, true), {t.int_type, t.int_type}, "stack stack"},
      // Without a prototype the registers stay available.
      {3, build_function_type(t.int_type, nullptr), {t.int_type, t.short_int}, "r0 r1"},
      {3, with_attribute(fn_type({t.int_type, t.int_type, t.int_type}), "regparm", two),
       {t.int_type, t.int_type, t.int_type}, "r0 r1 stack"},
      {0, with_attribute(fn_type({t.int_type, t.int_type}), "regparm", two), {t.int_type, t.int_type}, "r0 r1"},
  };
  for (const row &r : rows) {
    i386_regparm = r.regparm;
    EXPECT_EQ(places(r.fntype, r.args), r.expected) << r.expected;
  }
  // A support routine (no type) follows -mregparm.
  i386_regparm = 1;
  CUMULATIVE_ARGS cum;
  init_cumulative_args(&cum, nullptr, sym("__divdi3"));
  EXPECT_EQ(cum.nregs, 1);
}

TEST_F(Target, AttributeChecks) {
  const auto &t = testing::trees();
  tree f = fn_type({t.int_type});
  auto arg = [&](int v) { return build_tree_list(nullptr, testing::int_cst(v, t.int_type)); };
  // These names take no argument, so passing one makes them invalid. The form with underscores
  // around the name is accepted as well.
  for (const char *name : {"stdcall", "cdecl", "dovcall", "system", "__stdcall__"}) {
    EXPECT_EQ(dov_valid_type_attribute_p(f, nullptr, get_identifier(name), nullptr), 1) << name;
    EXPECT_EQ(dov_valid_type_attribute_p(f, nullptr, get_identifier(name), arg(1)), 0) << name;
  }
  // This attribute needs exactly one argument, a constant from 0 to 3; 4, -1, a missing argument
  // and a list of two are refused.
  tree regparm = get_identifier("regparm");
  EXPECT_EQ(dov_valid_type_attribute_p(f, nullptr, regparm, arg(3)), 1);
  EXPECT_EQ(dov_valid_type_attribute_p(f, nullptr, regparm, arg(0)), 1);
  EXPECT_EQ(dov_valid_type_attribute_p(f, nullptr, regparm, arg(4)), 0);
  EXPECT_EQ(dov_valid_type_attribute_p(f, nullptr, regparm, arg(-1)), 0);
  tree two_args = arg(1);
  TREE_CHAIN(two_args) = arg(2);
  EXPECT_EQ(dov_valid_type_attribute_p(f, nullptr, regparm, two_args), 0);
  EXPECT_EQ(dov_valid_type_attribute_p(f, nullptr, regparm, nullptr), 0);
  EXPECT_EQ(dov_valid_type_attribute_p(f, nullptr, get_identifier("fastcall"), nullptr), 0);
  // Only function types, fields and type declarations take them.
  EXPECT_EQ(dov_valid_type_attribute_p(t.int_type, nullptr, get_identifier("stdcall"), nullptr), 0);
  EXPECT_EQ(dov_valid_type_attribute_p(testing::var("v", t.int_type), nullptr, get_identifier("cdecl"), nullptr), 0);
  EXPECT_EQ(i386_valid_decl_attribute_p(testing::var("v", t.int_type), nullptr, get_identifier("cdecl"), nullptr), 0);
  // Types that differ only in stdcall still count as compatible.
  EXPECT_EQ(i386_comp_type_attributes(f, with_attribute(f, "stdcall")), 1);
}

// Checks how many bytes the callee removes with its return. A mismatch with the caller would leave
// the stack pointer wrong after the call, so each row pins one combination of option, attribute
// and prototype.
TEST_F(Target, BytesPoppedOnReturn) {
  const auto &t = testing::trees();
  // Eight bytes wide and returned through a hidden pointer. That pointer is the 4 bytes popped in
  // rows where the arguments themselves are left to the caller.
  tree rec = testing::record({testing::field("a", t.int_type), testing::field("b", t.int_type)});
  tree two_ints = fn_type({t.int_type, t.int_type});
  tree variadic = fn_type({t.int_type}, true);
  tree decl = testing::var("f", t.int_type);  // any declaration
  struct row {
    int flags;
    tree fundecl, funtype;
    int size, expected;
  };
  tree ident = get_identifier("__divdi3");
  // Under MASK_RTD a fixed argument list is popped, 8 bytes for two ints, and cdecl or system
  // switches that off. A variadic callee cannot know how much was pushed, so its arguments stay:
  // stdcall returning the record pops just the pointer, 4 of 8.
  const row rows[] = {
      {0, decl, with_attribute(two_ints, "stdcall"), 8, 8},
      {0, decl, with_attribute(variadic, "stdcall"), 8, 0},
      {0, decl, with_attribute(fn_type({t.int_type}, true, rec), "stdcall"), 8, 4},
      {MASK_RTD, decl, with_attribute(two_ints, "cdecl"), 8, 0},
      {MASK_RTD, decl, with_attribute(fn_type({t.int_type}, false, rec), "cdecl"), 4, 0},
      {0, decl, fn_type({t.int_type}, false, rec), 8, 4},
      {0, decl, two_ints, 8, 0},
      {MASK_RTD, decl, two_ints, 8, 8},
      {MASK_RTD, decl, variadic, 8, 0},
      {MASK_RTD, decl, with_attribute(two_ints, "system"), 8, 0},
      {0, decl, with_attribute(fn_type({t.int_type}, false, rec), "dovcall"), 8, 4},
      {0, decl, with_attribute(two_ints, "regparm", build_tree_list(nullptr, testing::int_cst(2, t.int_type))), 8, 8},
      {0, decl, with_attribute(variadic, "regparm", build_tree_list(nullptr, testing::int_cst(2, t.int_type))), 8, 0},
      // Through a pointer the attributes do not count.
      {0, nullptr, with_attribute(two_ints, "stdcall"), 8, 0},
      {MASK_RTD, nullptr, two_ints, 8, 8},
      {MASK_RTD, nullptr, ident, 8, 0},  // a support routine never pops
  };
  for (const row &r : rows) {
    // Replaces the flags SetUp chose, so a row runs with exactly the flags it lists.
    target_flags = r.flags;
    // The message prints the row's index, as the types would say little in a failure report.
    EXPECT_EQ(dov_return_pops_args(r.fundecl, r.funtype, r.size), r.expected) << &r - rows;
  }
}

// The first trace is compared whole, so spacing and blank lines count. With one register
// available, the place reported changes from stack to %eax.
TEST_F(Target, ArgumentTrace) {
  const auto &t = testing::trees();
  target_flags |= MASK_DEBUG_ARG;
  std::string trace = testing::diagnostics_of([&] { places(fn_type({t.int_type}), {t.int_type}); });
  EXPECT_EQ(trace,
            "\ninit_cumulative_args (fntype code = function_type, ret code = integer_type, nregs=0 )\n"
            "function_arg( size=1, words= 0, nregs=0, mode=  SI, named=1, stack )\n"
            "function_adv( size=1, words= 0, nregs=0, mode=  SI, named=1 )\n\n");
  i386_regparm = 1;
  trace = testing::diagnostics_of([&] { places(fn_type({t.int_type}), {t.int_type}); });
  EXPECT_NE(trace.find(", reg=%eax )\n"), std::string::npos) << trace;
}

// --- Condition codes ------------------------------------------------------------

rtx set(rtx d, rtx s) { return gen_rtx(SET, VOIDmode, d, s); }

// Follows cc_status through a series of insns. value1 is the expression the flags describe and
// value2 the place holding its result; a later test against zero can be dropped only while one of
// them still matches, so anything that changes them must make the record forget.
TEST_F(Target, ConditionCodesAfterArithmeticAndMoves) {
  rtx ax = si(0), dx = si(1), cx = si(2);
  rtx sum = plus(ax, dx);
  notice_update_cc(set(ax, sum));
  EXPECT_EQ(cc_status.flags, CC_OVERFLOW_UNUSABLE);
  EXPECT_EQ(cc_status.value1, sum);
  EXPECT_EQ(cc_status.value2, ax);

  rtx dsum = plus(dx, ax);
  notice_update_cc(set(dx, dsum));
  notice_update_cc(set(cx, gen_rtx(MEM, SImode, si(6))));  // a move into cx keeps all
  EXPECT_EQ(cc_status.value1, dsum);
  EXPECT_EQ(cc_status.value2, dx);
  EXPECT_EQ(cc_status.flags, CC_OVERFLOW_UNUSABLE);
  // Writing ax makes the recorded dx + ax out of date, but dx still holds the result the flags
  // were set from, so only value1 goes.
  notice_update_cc(set(ax, cx));  // ax is in the sum
  EXPECT_EQ(cc_status.value1, nullptr);
  EXPECT_EQ(cc_status.value2, dx);
  notice_update_cc(set(dx, dsum));
  // Now dx is both an operand of the sum and the place of its result, so both values go. The flags
  // field is left as it was.
  notice_update_cc(set(dx, cx));
  EXPECT_EQ(cc_status.value1, nullptr);
  EXPECT_EQ(cc_status.value2, nullptr);
  EXPECT_EQ(cc_status.flags, CC_OVERFLOW_UNUSABLE);

  // A store forgets memory values only.
  rtx m = gen_rtx(MEM, SImode, si(6));
  rtx msum = gen_rtx(PLUS, SImode, m, ax);
  notice_update_cc(set(m, msum));
  EXPECT_EQ(cc_status.value2, m);
  notice_update_cc(set(gen_rtx(MEM, SImode, si(5)), ax));
  EXPECT_EQ(cc_status.value1, msum);
  EXPECT_EQ(cc_status.value2, nullptr);

  struct clears {
    rtx body;
    const char *what;
  };
  // After these three the flags say nothing useful. A shift by cl leaves them untouched if the
  // count is zero, a DImode add ends with flags for the high word only, and a called function may
  // change them freely.
  rtx shift_by_cl = set(ax, gen_rtx(ASHIFT, SImode, ax, gen_rtx(REG, QImode, 2)));
  rtx di_add = set(gen_rtx(REG, DImode, 0), gen_rtx(PLUS, DImode, gen_rtx(REG, DImode, 0), gen_rtx(REG, DImode, 2)));
  rtx call = set(ax, gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, sym("f")), cint(0)));
  for (const clears &c : {clears{shift_by_cl, "shift by cl"}, clears{di_add, "DImode add"}, clears{call, "call"}}) {
    // Records a sum first, so that the cleared fields are the work of the insn under test and not
    // left over from the previous round.
    notice_update_cc(set(ax, sum));
    notice_update_cc(c.body);
    EXPECT_EQ(cc_status.flags, 0) << c.what;
    EXPECT_EQ(cc_status.value1, nullptr) << c.what;
    EXPECT_EQ(cc_status.value2, nullptr) << c.what;
  }
  // A constant count of 2 is known not to be zero, so the shift does set the flags and its result
  // can be recorded.
  rtx by_constant = gen_rtx(ASHIFT, SImode, ax, cint(2));
  notice_update_cc(set(ax, by_constant));
  EXPECT_EQ(cc_status.value1, by_constant);

  // A jump changes nothing; a compare records its source.
  notice_update_cc(set(pc_rtx, gen_rtx(LABEL_REF, VOIDmode, gen_label_rtx())));
  EXPECT_EQ(cc_status.value1, by_constant);
  rtx cmp = gen_rtx(COMPARE, VOIDmode, ax, cint(3));
  notice_update_cc(set(cc0_rtx, cmp));
  // A compare leaves overflow valid, unlike the additions above, and stores no result, so value2
  // stays null.
  EXPECT_EQ(cc_status.flags, 0);
  EXPECT_EQ(cc_status.value1, cmp);
  EXPECT_EQ(cc_status.value2, nullptr);
}

// For a PARALLEL, a compare in the first element is still recorded, while an arithmetic SET there
// makes the record forget.
TEST_F(Target, ConditionCodesOfParallels) {
  rtx st0 = gen_rtx(REG, DFmode, 8), st1 = gen_rtx(REG, DFmode, 9);
  rtx clob = gen_rtx(CLOBBER, VOIDmode, gen_rtx(REG, HImode, 0));
  notice_update_cc(gen_rtx(PARALLEL, VOIDmode,
                           gen_rtvec(2, set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, st0, st1)), clob)));
  // The condition comes from the floating-point unit, so it is marked as such and no value is
  // kept.
  EXPECT_EQ(cc_status.flags, CC_FROM_80387);
  EXPECT_EQ(cc_status.value1, nullptr);
  rtx blk = gen_rtx(COMPARE, SImode, si(4), si(5));
  notice_update_cc(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, set(cc0_rtx, blk), clob)));
  EXPECT_EQ(cc_status.flags, 0);
  EXPECT_EQ(cc_status.value1, blk);
  notice_update_cc(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, set(si(0), plus(si(0), si(1))), clob)));
  EXPECT_EQ(cc_status.value1, nullptr);
  notice_update_cc(gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, sym("f")), cint(0)));
  EXPECT_EQ(cc_status.flags, 0);
}

// --- Frame scratch slots and the bare return ------------------------------------

TEST_F(Target, StackSlotsSurviveNestedFunctions) {
  // Starts from an empty table, so slots handed out in earlier tests cannot be returned here.
  clear_386_stack_locals();
  rtx a = assign_386_stack_local(SImode, 0);
  // Asking again for the same mode and number gives the same slot rather than a new one.
  EXPECT_EQ(assign_386_stack_local(SImode, 0), a);
  rtx b = assign_386_stack_local(SImode, 1);
  EXPECT_NE(a, b);
  EXPECT_EQ(GET_MODE(a), SImode);
  EXPECT_EQ(save_machine_status, save_386_machine_status);
  EXPECT_EQ(restore_machine_status, restore_386_machine_status);

  // A nested function starts as push_function_context_to does it: the
  // context is linked, a fresh insn chain clears the table, then the hook
  // saves the outer function's state.
  saved_function_context outer{};
  outer.next = outer_function_chain;
  outer_function_chain = &outer;
  clear_386_stack_locals();
  save_386_machine_status(&outer);
  rtx inner = assign_386_stack_local(SImode, 0);
  // The nested function must get its own slot; sharing one would tie it to the outer function's
  // frame.
  EXPECT_NE(inner, a);
  clear_386_stack_locals();  // and another function inside it
  EXPECT_NE(assign_386_stack_local(SImode, 0), inner);
  // The context is unlinked before its state is restored, so the table brought back belongs to the
  // current function again.
  outer_function_chain = outer.next;
  restore_386_machine_status(&outer);
  EXPECT_EQ(assign_386_stack_local(SImode, 0), a);
  EXPECT_EQ(assign_386_stack_local(SImode, 1), b);

  // Saved without a fresh chain first, the current table is what is kept.
  saved_function_context again{};
  save_386_machine_status(&again);
  clear_386_stack_locals();
  restore_386_machine_status(&again);
  EXPECT_EQ(assign_386_stack_local(SImode, 0), a);
  // Slot numbers past 1 end the program. The death test runs in a child process, so this test
  // itself carries on.
  EXPECT_DEATH(assign_386_stack_local(SImode, 2), "");
}

TEST_F(Target, BareReturnOnlyAfterReload) {
  // The array is shared by the whole test program, so its contents are kept here and put back at
  // the end.
  char live[FIRST_PSEUDO_REGISTER];
  std::memcpy(live, regs_ever_live, sizeof live);
  std::memset(regs_ever_live, 0, sizeof regs_ever_live);
  frame_pointer_needed = 1;
  // Before reload the set of registers to save is not final, so the answer is 0 even with no
  // register marked live.
  EXPECT_EQ(simple_386_epilogue(), 0);
  reload_completed = 1;
  EXPECT_EQ(simple_386_epilogue(), 1);
  regs_ever_live[3] = 1;  // bx must be restored
  EXPECT_EQ(simple_386_epilogue(), 0);
  // Without a frame pointer the answer is 1 even though bx is still marked live.
  frame_pointer_needed = 0;
  EXPECT_EQ(simple_386_epilogue(), 1);
  std::memcpy(regs_ever_live, live, sizeof live);
  reload_completed = 0;
}

}  // namespace
}  // namespace compiler
