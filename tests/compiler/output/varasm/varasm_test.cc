// The assembly text of sections, declarations, function boundaries, data
// directives, constants and the constant pool, from trees built directly.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compiler/expand/function.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/output/varasm.h"
#include "tests/compiler/core/tree/tree_env.h"
#include "tests/compiler/support/rtl_text.h"
#include "tests/compiler/support/asm_text.h"

namespace compiler {

using testing::cint;

namespace {

using testing::field;
using testing::int_cst;
using testing::messages;
using testing::record;
using testing::trees;
using testing::var;

// Checks the assembly writer by building trees and RTL directly, passing them to the output
// functions and comparing the exact text. SetUp opens a capture stream and resets the flags, the
// current section and the recorded messages, and out() returns what was written since it was last
// called. Section directives appear only on a change, so an expected string depends on the calls
// before it. Label counters aren't reset by SetUp, and tests that compare constant labels set
// const_labelno first. The last test also runs the text through an assembler.
class Varasm : public ::testing::Test {
 protected:
  testing::asm_text assembly;

  void SetUp() override {
    trees();
    assembly.open();
    // With no current section, the first switch in each test has to write its directive.
    in_section = no_section;
    in_named_name = nullptr;
    app_on = 0;
    target_flags = 0;
    flag_no_common = flag_writable_strings = flag_inhibit_size_directive = flag_pic = 0;
    write_symbols = NO_DEBUG;
    // A power of two: 2 gives the ".align 4" before a function, and 0 gives no directive.
    i386_align_funcs = 2;
    testing::clear_messages();
    function_defined = 0;
  }
  void TearDown() override {
    assembly.close();
  }
  // The text written since the last call.
  std::string out() { return assembly.take(); }

  // The index type holds the highest index, not the count, hence n - 1.
  tree array_of(tree elt, int n) { return build_array_type(elt, build_index_type(size_int(n - 1))); }

  // A file-scope variable with its RTL.
  tree global(const char *name, tree type, tree init = nullptr, bool pub = true) {
    tree d = var(name, type);
    TREE_STATIC(d) = 1;
    TREE_PUBLIC(d) = pub;
    DECL_INITIAL(d) = init;
    if (init) TREE_CONSTANT(init) = 1;
    // The last argument says that the declaration is at file scope, which keeps its name as it is.
    // Passing 0 would add a number, as the test of private names shows.
    make_decl_rtl(d, nullptr, 1);
    return d;
  }

  tree constructor(tree type, std::initializer_list<std::pair<tree, tree>> elts) {
    tree list = nullptr;
    // Each key is a field or an array index. Adding at the front reverses the list, and nreverse()
    // below restores the given order, which output_constant() needs to write the members by rising
    // position.
    for (auto &e : elts) list = tree_cons(e.first, e.second, list);
    tree c = build(CONSTRUCTOR, type, nullptr, nreverse(list));
    TREE_CONSTANT(c) = 1;
    return c;
  }

  // The length counts the final NUL if the caller wants one: "hi" is passed with 3. The array type
  // is given exactly that many elements.
  tree string(const char *text, int length) {
    tree s = build_string(length, text);
    TREE_TYPE(s) = array_of(char_type_node, length);
    return s;
  }
};

// ---------------------------------------------------------------------------
// Sections and function boundaries.

TEST_F(Varasm, SectionsChangeOnlyWhenNeeded) {
  data_section();
  data_section();
  text_section();
  text_section();
  const_section();
  // The read-only data section is the same as the constant section, so this call writes nothing,
  // just like the repeated calls above.
  readonly_data_section();
  ctors_section();
  dtors_section();
  EXPECT_EQ(out(), ".data\n.text\n.section\t.rodata\n.section\t.ctors,\"aw\"\n.section\t.dtors,\"aw\"\n");

  tree f = build_decl(FUNCTION_DECL, get_identifier("f"), build_function_type(integer_type_node, nullptr));
  tree g = build_decl(FUNCTION_DECL, get_identifier("g"), TREE_TYPE(f));
  // Both functions share one section name, so that the second function_section() call has nothing
  // to write.
  DECL_SECTION_NAME(f) = DECL_SECTION_NAME(g) = build_string(6, "mysec");
  tree v = var("v", integer_type_node);
  TREE_READONLY(v) = 1;
  DECL_SECTION_NAME(v) = build_string(6, "mysec");
  function_section(f);
  function_section(g);
  named_section(nullptr, "other");
  // The section is entered again with flags chosen from the declaration: "ax" for a function, "a"
  // for a read-only variable and "aw" when no declaration is given.
  named_section(v, nullptr);
  function_section(nullptr);
  EXPECT_EQ(out(),
            ".section\tmysec,\"ax\",@progbits\n"
            ".section\tother,\"aw\",@progbits\n"
            ".section\tmysec,\"a\",@progbits\n"
            ".text\n");
}

TEST_F(Varasm, FunctionOpensAndCloses) {
  tree f = build_decl(FUNCTION_DECL, get_identifier("foo"), build_function_type(integer_type_node, nullptr));
  TREE_PUBLIC(f) = 1;
  make_function_rtl(f);
  ASSERT_EQ(GET_CODE(DECL_RTL(f)), MEM);
  // The name is the symbol inside the memory reference that make_function_rtl() built.
  const char *name = XSTR(XEXP(DECL_RTL(f), 0), 0);
  init_const_rtx_hash_table();
  assemble_start_function(f, name);
  assemble_end_function(f, name);
  EXPECT_EQ(out(),
            ".text\n\t.align 4\n.globl foo\n\t.type\t foo,@function\nfoo:\n"
            ".Lfe1:\n\t.size\t foo,.Lfe1-foo\n");
  EXPECT_STREQ(first_global_object_name, "foo");

  // The second round turns three things off or over: no end label and size, .weak in place of
  // .globl, and no alignment. There is also no .text, because that section is still current.
  flag_inhibit_size_directive = 1;
  DECL_WEAK(f) = 1;
  i386_align_funcs = 0;
  assemble_start_function(f, name);
  assemble_end_function(f, name);
  EXPECT_EQ(out(), "\t.weak\tfoo\n\t.type\t foo,@function\nfoo:\n");
}

TEST_F(Varasm, WeakRecordsAndAsmStatements) {
  add_weak("a", nullptr);
  add_weak("b", "c");
  // Records come out with the latest first, so b precedes a. A record with a value gets a .set
  // line as well.
  weak_finish();
  EXPECT_EQ(out(), "\t.weak\tb\n\t.set\tb,c\n\t.weak\ta\n");
  // The list is global. Emptying it keeps these names out of any later weak_finish().
  weak_decls = nullptr;

  assemble_asm(string("nop", 4));
  // Closes the #APP region that assemble_asm() opened, before compiler-made text follows.
  app_disable();
  assemble_constructor("init");
  EXPECT_EQ(out(), "#APP\n\tnop\n#NO_APP\n.section\t.ctors,\"aw\"\n\t.long\t init\n");
}

// ---------------------------------------------------------------------------
// Declaration RTL and register variables.

TEST_F(Varasm, PrivateNamesBelowFileScope) {
  // Names below file scope take a number from this counter, which is why two variables called
  // count can coexist as count.0 and count.1. An external one keeps its name, since it must match
  // a symbol defined elsewhere.
  var_labelno = 0;
  tree a = var("count", integer_type_node), b = var("count", integer_type_node);
  tree e = var("shared", integer_type_node);
  DECL_EXTERNAL(e) = 1;
  TREE_READONLY(b) = 1;
  make_decl_rtl(a, nullptr, 0);
  make_decl_rtl(b, nullptr, 0);
  make_decl_rtl(e, nullptr, 0);
  EXPECT_STREQ(XSTR(XEXP(DECL_RTL(a), 0), 0), "count.0");
  EXPECT_STREQ(XSTR(XEXP(DECL_RTL(b), 0), 0), "count.1");
  EXPECT_STREQ(XSTR(XEXP(DECL_RTL(e), 0), 0), "shared");
  EXPECT_EQ(GET_MODE(DECL_RTL(a)), SImode);
  EXPECT_TRUE(RTX_UNCHANGING_P(DECL_RTL(b)));

  // An asm label names the symbol itself.
  tree n = var("n", integer_type_node);
  // The star marks a name to be printed as it stands, and assemble_name() drops it on output.
  make_decl_rtl(n, "real_n", 0);
  EXPECT_STREQ(XSTR(XEXP(DECL_RTL(n), 0), 0), "*real_n");
  assemble_name(asm_out_file, XSTR(XEXP(DECL_RTL(n), 0), 0));
  EXPECT_EQ(out(), "real_n");
}

TEST_F(Varasm, RegisterVariables) {
  struct {
    const char *label;
    bool declared_register;
    tree type;
    int regno;             // expected REG, or -1 for a memory reference
    const char *message;   // expected diagnostic, or null
  } cases[] = {
      {"eax", true, integer_type_node, 0, "warning: call-clobbered register used for global register variable"},
      {"%eax", true, integer_type_node, 0, "warning: call-clobbered register used for global register variable"},
      {"al", true, integer_type_node, 0, "warning: call-clobbered register used for global register variable"},
      {"ebx", true, integer_type_node, 3, nullptr},
      {"foo", true, integer_type_node, -1, "error: invalid register name for `r'"},
      {nullptr, true, integer_type_node, -1, "error: register name not specified for `r'"},
      {"cc", false, integer_type_node, -1, "error: register name given for non-register variable `r'"},
      {"esi", true, char_type_node, -1, "error: register number for `r' isn't suitable for the data type"},
  };
  // A register name is accepted with or without % and also in its byte form. Registers that calls
  // overwrite cause a warning, while ebx, which calls preserve, does not. After an error the
  // variable falls back to memory. The char case fails because esi has no byte form in 32-bit
  // code.
  for (auto &c : cases) {
    testing::clear_messages();
    // global_regs and the sets derived from it survive an iteration, so they are rebuilt before
    // each case.
    init_reg_sets();
    init_regs();
    tree r = var("r", c.type);
    DECL_REGISTER(r) = c.declared_register;
    make_decl_rtl(r, c.label, 1);
    SCOPED_TRACE(c.label ? c.label : "(none)");
    if (c.regno >= 0) {
      ASSERT_EQ(GET_CODE(DECL_RTL(r)), REG);
      EXPECT_EQ(REGNO(DECL_RTL(r)), c.regno);
      EXPECT_TRUE(global_regs[c.regno]);
    } else {
      EXPECT_EQ(GET_CODE(DECL_RTL(r)), MEM);
    }
    if (c.message) {
      ASSERT_EQ(messages().size(), 1u);
      EXPECT_EQ(messages()[0], c.message);
    } else {
      EXPECT_TRUE(messages().empty());
    }
  }

  // A two-word variable takes both registers of its pair.
  init_reg_sets();
  init_regs();
  // A 64-bit value needs two 32-bit registers: asking for eax claims registers 0 and 1 but not 2.
  tree ll = var("ll", trees().long_long);
  DECL_REGISTER(ll) = 1;
  make_decl_rtl(ll, "eax", 1);
  EXPECT_TRUE(global_regs[0] && global_regs[1]);
  EXPECT_FALSE(global_regs[2]);
  // Gives the registers back, so that later tests don't start with global register variables.
  init_reg_sets();
  init_regs();
}

// ---------------------------------------------------------------------------
// Data directives.

TEST_F(Varasm, ZeroRuns) {
  text_section();
  // Drops the section directive, leaving only the zeros to compare.
  out();
  assemble_zeros(0);
  EXPECT_EQ(out(), "");
  assemble_zeros(20);
  EXPECT_EQ(out(), ".byte 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
  // In the text section the zeros are spelled out, at most 20 to a line: 41 makes two full lines
  // and one single byte. In the data section one .zero directive is enough.
  assemble_zeros(41);
  EXPECT_EQ(out(),
            ".byte 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
            ".byte 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
            ".byte 0\n");
  data_section();
  out();
  assemble_zeros(41);
  EXPECT_EQ(out(), "\t.zero\t41\n");
}

TEST_F(Varasm, StringPieces) {
  // The explicit length includes the NUL, and .string adds that byte by itself.
  assemble_string("abc\0", 4);
  EXPECT_EQ(out(), "\t.string\t\"abc\"\n");
  // No NUL ends these five bytes, so .ascii is used. The tab, quote and backslash have short
  // escapes, and the other two bytes become three octal digits, so that a following digit can't be
  // read as part of them.
  assemble_string("\t\310\"\\\001", 5);
  EXPECT_EQ(out(), "\t.ascii\t\"\\t\\310\\\"\\\\\\001\"\n");

  std::string plain(300, 'x');
  assemble_string(plain.data(), 300);
  std::string text = out();
  EXPECT_EQ(text.find(".string"), std::string::npos);
  // Without a NUL the text is cut into .ascii pieces, the first of them 60 characters long.
  EXPECT_EQ(text.find("\t.ascii\t\"" + std::string(60, 'x') + "\"\n"), 0u);

  // A .string takes at most 256 characters before the NUL. With 300, the first 300 - 256 = 44 go
  // out as .ascii, and the rest then fits in one .string.
  std::string with_nul = plain + '\0';
  assemble_string(with_nul.data(), 301);
  text = out();
  std::string expected;
  for (int i = 0; i < 44; i += 44) expected += "\t.ascii\t\"" + std::string(44, 'x') + "\"\n";
  expected += "\t.string\t\"" + std::string(256, 'x') + "\"\n";
  EXPECT_EQ(text, expected);

  // 2500 bytes: the NUL in the second piece is not seen from the first.
  std::string big(2500, 'y');
  // The input is handled in pieces of 2000 bytes. The NUL at 2100 is therefore found 100
  // characters into the second piece, and the 399 bytes after it contain no other.
  big[2100] = '\0';
  assemble_string(big.data(), 2500);
  text = out();
  size_t string_at = text.find("\t.string\t\"");
  ASSERT_NE(string_at, std::string::npos);
  // The length is 10 characters of directive with its opening quote, 100 of text, then the closing
  // quote and the newline.
  EXPECT_EQ(text.substr(string_at, 10 + 100 + 2), "\t.string\t\"" + std::string(100, 'y') + "\"\n");
  EXPECT_EQ(text.find("\t.string", string_at + 1), std::string::npos);
}

TEST_F(Varasm, IntegersAndReals) {
  assemble_integer(gen_rtx(CONST_INT, VOIDmode, 5), 1, 1);
  assemble_integer(gen_rtx(CONST_INT, VOIDmode, -2), 2, 1);
  rtx sym = gen_rtx(SYMBOL_REF, SImode, "x");
  // The constant comes first in this sum but the symbol is still printed first. In the next line
  // the negative term supplies its own sign, so no "+-4" appears.
  assemble_integer(gen_rtx(CONST, SImode, gen_rtx(PLUS, SImode, gen_rtx(CONST_INT, VOIDmode, 4), sym)), 4, 1);
  assemble_integer(gen_rtx(CONST, SImode, gen_rtx(PLUS, SImode, sym, gen_rtx(CONST_INT, VOIDmode, -4))), 4, 1);
  // The low word is written first, as the target is little-endian: 1, then 2.
  assemble_integer(immed_double_const(1, 2, DImode), 8, 1);
  EXPECT_EQ(out(), ".byte 5\n\t.value -2\n\t.long x+4\n\t.long x-4\n\t.long 1\n\t.long 2\n");
  // No directive writes 3 bytes. With a last argument of 0 that is returned as 0 instead of being
  // treated as fatal.
  EXPECT_EQ(assemble_integer(gen_rtx(CONST_INT, VOIDmode, 1), 3, 0), 0);

  assemble_real(dconst1, SFmode);
  assemble_real(dconst1, DFmode);
  // The extended format takes three words, again from the lowest up.
  assemble_real(dconst1, XFmode);
  EXPECT_EQ(out(), "\t.long 0x3f800000\n\t.long 0x0,0x3ff00000\n\t.long 0x0,0x80000000,0x3fff\n");
}

TEST_F(Varasm, ConstantExpressions) {
  rtx x = gen_rtx(SYMBOL_REF, SImode, "x");
  rtx label = gen_label_rtx();
  struct {
    rtx value;
    const char *text;
  } cases[] = {
      {immed_double_const(0, 1, DImode), "0x100000000"},
      {immed_double_const(-1, 0, DImode), "0xffffffff"},
      {gen_rtx(MINUS, SImode, x, cint(-4)), "x--4"},
      {gen_rtx(MINUS, SImode, gen_rtx(CONST, SImode, gen_rtx(PLUS, SImode, x, cint(12))), x), "12"},
      {gen_rtx(LABEL_REF, VOIDmode, label), nullptr},
  };
  // In the table, high word 1 with low word 0 is 2^32. Low word -1 with high word 0 is 0xffffffff,
  // not -1. A symbol subtracted from itself plus 12 leaves 12. The label has no fixed text because
  // its number depends on earlier tests, so only its prefix is checked after the loop.
  for (auto &c : cases) {
    output_addr_const(asm_out_file, c.value);
    if (c.text) EXPECT_EQ(out(), c.text);
  }
  EXPECT_EQ(out().substr(0, 2), ".L");
  output_asm_label(label);
  EXPECT_EQ(out(), ".L" + std::to_string(CODE_LABEL_NUMBER(label)));

  // Inside an asm statement a bad operand is reported and output goes on.
  this_is_asm_operands = gen_rtx(CONST_INT, VOIDmode, 1);
  output_asm_label(x);
  output_addr_const(asm_out_file, immed_real_const_1(dconst2, DFmode));
  this_is_asm_operands = nullptr;
  EXPECT_EQ(messages(), (std::vector<std::string>{"error: invalid `asm': `%l' operand isn't a label",
                                                   "error: invalid `asm': floating constant misused"}));

  // %R, %L and %U stand for prefixes that are empty on this target. The ordinary formats pass
  // through with their width, so %5s pads "ab" with three blanks.
  asm_fprintf(asm_out_file, "%Rmov%L %d,%5s %% %lx%U\n", 3, "ab", 255);
  EXPECT_EQ(out(), "mov 3,   ab % ff\n");
}

TEST_F(Varasm, Templates) {
  rtx five = gen_rtx(CONST_INT, VOIDmode, 5);
  rtx x = gen_rtx(SYMBOL_REF, SImode, "x");
  rtx reg = gen_rtx(REG, SImode, 1);
  // Operand 2 is register 1, edx, which is why %b2 prints its byte name %dl and %k2 prints %edx.
  rtx ops[3] = {five, x, reg};
  struct {
    const char *templ;
    const char *text;
  } cases[] = {
      {"", ""},
      {"movl %%eax,%2", "\tmovl %eax,%edx\n"},
      {"%n0 %n1 %c0 %c1 %b2 %k2 %*", "\t-5 -x 5 x %dl %edx *\n"},
      {"lea %a1", "\tlea x\n"},
      {"a\nb", "\ta\nb\n"},
  };
  // %n negates the operand and %c prints it without the $ of an immediate. Only the first line of
  // a template gets a tab, and an empty template writes nothing, not even a newline.
  for (auto &c : cases) {
    output_asm_insn(c.templ, ops);
    EXPECT_EQ(out(), c.text) << c.templ;
  }
  // %= prints the instruction counter, which gives labels that are unique to one instruction.
  insn_counter = 7;
  output_asm_insn("L%=:", ops);
  insn_counter = 8;
  output_asm_insn("L%=:", ops);
  EXPECT_EQ(out(), "\tL7:\n\tL8:\n");

  // A SUBREG of a hard register reaches the printer as the register.
  rtx sub[1] = {gen_rtx(SUBREG, SImode, gen_rtx(REG, DImode, 0), 1)};
  output_asm_insn("%0", sub);
  EXPECT_EQ(out(), "\t%edx\n");

  // Faults of an asm statement are reported and the rest is written.
  this_is_asm_operands = gen_rtx(CONST_INT, VOIDmode, 1);
  // The operand count is the limit for the check: with 3 operands, %3 is the first number out of
  // range.
  insn_noperands = 3;
  output_asm_insn("foo %3,%q,%2%!", ops);
  this_is_asm_operands = nullptr;
  EXPECT_EQ(out(), "\tfoo ,,%edx!\n");
  EXPECT_EQ(messages(), (std::vector<std::string>{"error: invalid `asm': operand number out of range",
                                                   "error: invalid `asm': operand number missing after %-letter",
                                                   "error: invalid `asm': invalid %-code"}));
}

TEST_F(Varasm, SplitDouble) {
  rtx lo, hi;
  // A negative integer fills the high word with its sign. A symbol, below, has no sign to spread
  // and gets 0 there.
  split_double(gen_rtx(CONST_INT, VOIDmode, -3), &lo, &hi);
  EXPECT_EQ(INTVAL(lo), -3);
  EXPECT_EQ(hi, constm1_rtx);
  rtx x = gen_rtx(SYMBOL_REF, SImode, "x");
  split_double(x, &lo, &hi);
  EXPECT_EQ(lo, x);
  EXPECT_EQ(hi, const0_rtx);
  split_double(immed_double_const(7, 9, DImode), &lo, &hi);
  EXPECT_EQ(INTVAL(lo), 7);
  EXPECT_EQ(INTVAL(hi), 9);
  // 2.0 as a double is 0x4000000000000000, so the low word is 0.
  split_double(immed_real_const_1(dconst2, DFmode), &lo, &hi);
  EXPECT_EQ(INTVAL(lo), 0);
  EXPECT_EQ(INTVAL(hi), 0x40000000);
}

TEST_F(Varasm, DumpCommentEndsTheFirstLine) {
  init_insn_tables();
  int code = 0;
  while (code < NUM_INSN_CODES && !(insn_name[code] && insn_n_alternatives[code] > 1)) code++;
  // The search needs an instruction with a name and more than one alternative. Running off the end
  // of the table would leave nothing to print.
  ASSERT_LT(code, NUM_INSN_CODES);
  rtx insn = rtx_alloc(INSN);
  INSN_UID(insn) = 42;
  INSN_CODE(insn) = code;
  // Alternatives count from 0 inside the compiler and from 1 in the comment, so this one is
  // printed as /2.
  which_alternative = 1;
  flag_print_asm_name = 1;
  debug_insn = insn;
  rtx ops[1] = {nullptr};
  output_asm_insn("one\ntwo", ops);
  // The comment belongs to the instruction, not to the template, so this second template of the
  // same instruction gets none.
  output_asm_insn("three", ops);
  // Cleared at once because SetUp doesn't reset it and later tests would get comments in their
  // text.
  flag_print_asm_name = 0;
  EXPECT_EQ(out(), std::string("\tone / 42 ") + insn_name[code] + "/2\ntwo\n\tthree\n");
}

// ---------------------------------------------------------------------------
// Variables.

TEST_F(Varasm, CommonLocalAndDataPlacement) {
  tree i = global("i", integer_type_node);
  DECL_COMMON(i) = 1;
  assemble_variable(i, 1, 0, 0);
  tree j = global("j", integer_type_node, nullptr, false);
  DECL_COMMON(j) = 1;
  // .comm alone would make the symbol visible to other files, so a private variable gets .local
  // first.
  assemble_variable(j, 1, 0, 0);
  EXPECT_EQ(out(), "\t.comm\ti,4,4\n\t.local\tj\n\t.comm\tj,4,4\n");

  flag_no_common = 1;
  tree u = global("u", integer_type_node);
  DECL_COMMON(u) = 1;
  // With common storage turned off, the variable needs a real definition: alignment, type, size,
  // label and 4 zero bytes in the data section.
  assemble_variable(u, 1, 0, 0);
  EXPECT_EQ(out(), ".globl u\n.data\n\t.align 4\n\t.type\t u,@object\n\t.size\t u,4\nu:\n\t.zero\t4\n");

  tree k = global("k", integer_type_node, int_cst(5, integer_type_node));
  TREE_READONLY(k) = 1;
  // Read-only with a constant value goes to .rodata, and the same value without the read-only flag
  // goes to .data.
  assemble_variable(k, 1, 0, 0);
  tree m = global("m", integer_type_node, int_cst(5, integer_type_node));
  assemble_variable(m, 1, 0, 0);
  assemble_variable(m, 1, 0, 0);  // written once only
  EXPECT_EQ(out(),
            ".globl k\n.section\t.rodata\n\t.align 4\n\t.type\t k,@object\n\t.size\t k,4\nk:\n\t.long 5\n"
            ".globl m\n.data\n\t.align 4\n\t.type\t m,@object\n\t.size\t m,4\nm:\n\t.long 5\n");
  EXPECT_EQ(last_assemble_variable_decl, nullptr);
}

TEST_F(Varasm, UnknownSizeIsAnError) {
  // An array type without an index type has no size, so there is nothing to reserve. The error is
  // reported and no text is written.
  tree v = global("incomplete", build_array_type(integer_type_node, nullptr));
  assemble_variable(v, 1, 0, 0);
  EXPECT_EQ(out(), "");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "error: storage size of `incomplete' isn't known");
}

// ---------------------------------------------------------------------------
// Initial values.

TEST_F(Varasm, RecordsArraysStringsAndBitFields) {
  tree c = field("c", char_type_node), i = field("i", integer_type_node);
  tree rec = record({c, i});
  // The int has to start at offset 4, so 3 bytes of padding follow the char.
  output_constant(constructor(rec, {{c, int_cst(1, char_type_node)}, {i, int_cst(2, integer_type_node)}}), 8);
  EXPECT_EQ(out(), ".byte 1\n\t.zero\t3\n\t.long 2\n");

  tree a = field("a", unsigned_type_node, 3), b = field("b", unsigned_type_node, 5);
  tree ci = field("c", integer_type_node);
  tree bits = record({a, b, ci});
  // The first field takes the low 3 bits and the second the next 5: 1 + (2 << 3) = 0x11.
  output_constant(constructor(bits, {{a, int_cst(1, unsigned_type_node)},
                                     {b, int_cst(2, unsigned_type_node)},
                                     {ci, int_cst(3, integer_type_node)}}),
                  8);
  EXPECT_EQ(out(), ".byte 0x11\n\t.zero\t3\n\t.long 3\n");

  // A 40-bit field after a 4-bit one: every bit exactly once.
  tree lo = field("lo", trees().long_long_unsigned, 4), wide = field("wide", trees().long_long_unsigned, 40);
  tree packed = record({lo, wide});
  // The value shifted up by 4 is 0x1234567890, written from the lowest byte. The fields cover 44
  // bits, which takes 6 bytes, and 2 bytes of padding fill up the 8.
  output_constant(constructor(packed, {{lo, int_cst(0, trees().long_long_unsigned)},
                                       {wide, int_cst(0x0123456789LL, trees().long_long_unsigned)}}),
                  8);
  EXPECT_EQ(out(), ".byte 0x90\n.byte 0x78\n.byte 0x56\n.byte 0x34\n.byte 0x12\n.byte 0x0\n\t.zero\t2\n");

  // Bit-fields of 8 and 16 bits that layout made ordinary byte and
  // halfword members keep their promoted type int (the front end gives it
  // after layout, an unsigned field keeping its flag): their values are
  // written cut to the field, as the field's signedness extends them.
  tree bi = field("i", integer_type_node), bf = field("f", unsigned_type_node, 8);
  tree bh = field("h", integer_type_node, 16), bx = field("x", integer_type_node, 8);
  tree whole = record({bi, bf, bx, bh});
  // Set after record() has laid the type out, because the layout must still see the 8-bit unsigned
  // field.
  TREE_TYPE(bf) = integer_type_node;
  ASSERT_FALSE(DECL_BIT_FIELD(bf) || DECL_BIT_FIELD(bh) || DECL_BIT_FIELD(bx));
  // -2049 ends in the byte 0xff, which is 255. 300 - 256 is 44, and 70000 - 65536 is 4464.
  output_constant(constructor(whole, {{bi, int_cst(1, integer_type_node)},
                                      {bf, int_cst(-2049, integer_type_node)},
                                      {bx, int_cst(300, integer_type_node)},
                                      {bh, int_cst(70000, integer_type_node)}}),
                  8);
  EXPECT_EQ(out(), "\t.long 1\n.byte 255\n.byte 44\n\t.value 4464\n");
  // A 32-bit field of a 64-bit type (the type C++ keeps, and C too).
  tree bj = field("j", integer_type_node), by = field("y", trees().long_long_unsigned, 32);
  tree wide_member = record({bj, by});
  ASSERT_FALSE(DECL_BIT_FIELD(by));
  // Only the low 32 bits of the value belong to the member: 0x23456789, which is 591751049.
  output_constant(constructor(wide_member, {{bj, int_cst(1, integer_type_node)},
                                            {by, int_cst(0x123456789LL, trees().long_long_unsigned)}}),
                  8);
  EXPECT_EQ(out(), "\t.long 1\n\t.long 591751049\n");

  tree chars5 = array_of(char_type_node, 5);
  tree ab = string("ab", 3);
  // The size passed in wins over the length of the string. At 5 the three bytes are followed by 2
  // zeros, and at 2 the NUL is cut off, which rules out .string.
  output_constant(ab, 5);
  output_constant(ab, 2);
  EXPECT_EQ(out(), "\t.string\t\"ab\"\n\t.zero\t2\n\t.ascii\t\"ab\"\n");
  (void)chars5;

  tree ints = array_of(integer_type_node, 4);
  // Index 1 is missing and index 3 is past the last value. Both are filled with zeros, so that 9
  // still lands at offset 8.
  output_constant(constructor(ints, {{int_cst(0, integer_type_node), int_cst(7, integer_type_node)},
                                     {int_cst(2, integer_type_node), int_cst(9, integer_type_node)}}),
                  16);
  EXPECT_EQ(out(), "\t.long 7\n\t.zero\t4\n\t.long 9\n\t.zero\t4\n");

  output_constant(constructor(rec, {}), 8);
  EXPECT_EQ(out(), "\t.zero\t8\n");

  tree f = field("f", unsigned_type_node, 3);
  tree one = record({f});
  // A bit-field must be packed into bytes at compile time, so a value that isn't a constant is an
  // error that names the field.
  output_constant(constructor(one, {{f, var("notconst", integer_type_node)}}), 4);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "error: invalid initial value for member `f'");
}

// ---------------------------------------------------------------------------
// The file's constant table.

TEST_F(Varasm, SharedStringConstants) {
  const_labelno = 0;
  tree s1 = string("hi", 3), s2 = string("hi", 3);
  // Two separate trees with equal contents get the same label, and the text is written once.
  // Asking again with the same tree returns the very same RTL.
  rtx m1 = output_constant_def(s1);
  rtx m2 = output_constant_def(s2);
  EXPECT_STREQ(XSTR(XEXP(m1, 0), 0), "*.LC0");
  EXPECT_STREQ(XSTR(XEXP(m2, 0), 0), "*.LC0");
  EXPECT_EQ(output_constant_def(s1), m1);
  EXPECT_EQ(out(), ".section\t.rodata\n.LC0:\n\t.string\t\"hi\"\n");

  // Strings that the program may change can't be shared, since a write through one would alter the
  // other. Each gets its own label, and they go to the data section.
  flag_writable_strings = 1;
  tree w1 = string("hi", 3), w2 = string("hi", 3);
  EXPECT_STREQ(XSTR(XEXP(output_constant_def(w1), 0), 0), "*.LC1");
  EXPECT_STREQ(XSTR(XEXP(output_constant_def(w2), 0), 0), "*.LC2");
  EXPECT_EQ(out(), ".data\n.LC1:\n\t.string\t\"hi\"\n.LC2:\n\t.string\t\"hi\"\n");

  // Equal aggregate constants share a label too; a different one does not.
  tree pair = array_of(integer_type_node, 2);
  auto make = [&](int second) {
    return constructor(pair, {{int_cst(0, integer_type_node), int_cst(1, integer_type_node)},
                              {int_cst(1, integer_type_node), int_cst(second, integer_type_node)}});
  };
  // The flag for writable strings is still set but doesn't concern other constants: these are
  // shared and go to .rodata, aligned to 4.
  EXPECT_STREQ(XSTR(XEXP(output_constant_def(make(2)), 0), 0), "*.LC3");
  EXPECT_STREQ(XSTR(XEXP(output_constant_def(make(2)), 0), 0), "*.LC3");
  rtx other = output_constant_def(make(3));
  EXPECT_STREQ(XSTR(XEXP(other, 0), 0), "*.LC4");
  EXPECT_TRUE(MEM_IN_STRUCT_P(other));
  EXPECT_EQ(out(), ".section\t.rodata\n\t.align 4\n.LC3:\n\t.long 1\n\t.long 2\n"
                   "\t.align 4\n.LC4:\n\t.long 1\n\t.long 3\n");
}

TEST_F(Varasm, PointerToStringGoesFirst) {
  const_labelno = 10;
  tree charp = build_pointer_type(char_type_node);
  tree s = string("x", 2);
  tree init = build1(ADDR_EXPR, charp, s);
  tree p = global("p", charp, init);
  // The string has to be written before the label p. If it came out while the pointer's value was
  // being written, it would land inside the variable.
  assemble_variable(p, 1, 0, 0);
  EXPECT_EQ(out(), ".globl p\n.section\t.rodata\n.LC10:\n\t.string\t\"x\"\n.data\n\t.align 4\n"
                   "\t.type\t p,@object\n\t.size\t p,4\np:\n\t.long .LC10\n");

  // A read-only pointer to an address: constant data, except under PIC.
  tree q = global("q", charp, build1(ADDR_EXPR, charp, s));
  TREE_READONLY(q) = 1;
  assemble_variable(q, 1, 0, 0);
  // The 26 characters cover just the .globl line and the section directive.
  EXPECT_EQ(out().substr(0, 26), ".globl q\n.section\t.rodata\n");
  // In position-independent code an address is filled in at load time, so a pointer can't stay in
  // read-only data even when it is declared read-only.
  flag_pic = 1;
  tree pq = global("pq", charp, build1(ADDR_EXPR, charp, s));
  TREE_READONLY(pq) = 1;
  // 128 bits is more than the object file is taken to support. The warning is given and the
  // variable is aligned to 4 bytes.
  DECL_ALIGN(pq) = 128;
  assemble_variable(pq, 1, 0, 0);
  EXPECT_EQ(out().substr(0, 26), ".globl pq\n.data\n\t.align 4\n");
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "warning: alignment of `pq' is greater than maximum object file alignment"});
}

// ---------------------------------------------------------------------------
// The function's constant pool and the shared RTL constants.

TEST_F(Varasm, TwoWordIntegers) {
  // A constant no wider than one word becomes a plain integer cut to the mode: 0x1ff loses its
  // ninth bit and gives 255. With both words -1 it stays -1, the shared constant.
  rtx ff = immed_double_const(0xff, 0, QImode);
  EXPECT_EQ(GET_CODE(ff), CONST_INT);
  EXPECT_EQ(INTVAL(ff), 255);
  rtx m1 = immed_double_const(-1, -1, QImode);
  EXPECT_EQ(m1, constm1_rtx);
  EXPECT_EQ(INTVAL(immed_double_const(0x1ff, 0, QImode)), 255);

  // Only the fact that it isn't null matters: constants made inside a function are kept on a
  // chain, which lets an equal one be found again.
  current_function_decl = var("fn", integer_type_node);
  rtx d = immed_double_const(0, 1, DImode);
  EXPECT_EQ(GET_CODE(d), CONST_DOUBLE);
  EXPECT_EQ(GET_MODE(d), VOIDmode);
  EXPECT_EQ(immed_double_const(0, 1, DImode), d);
  // Zero here means that the constant is on the chain but has no place in memory yet. Clearing the
  // chain below changes the mark to cc0_rtx.
  EXPECT_EQ(CONST_DOUBLE_MEM(d), const0_rtx);

  // Minus zero compares equal to zero but has a different bit pattern, so it must not be replaced
  // by the shared zero.
  real_value minus_zero = ereal_negate(dconst0);
  EXPECT_EQ(immed_real_const_1(dconst0, DFmode), const_tiny_rtx[0][DFmode]);
  EXPECT_EQ(immed_real_const_1(dconst1, DFmode), const_tiny_rtx[1][DFmode]);
  rtx mz = immed_real_const_1(minus_zero, DFmode);
  EXPECT_EQ(GET_CODE(mz), CONST_DOUBLE);
  EXPECT_EQ(immed_real_const_1(minus_zero, DFmode), mz);

  clear_const_double_mem();
  EXPECT_EQ(CONST_DOUBLE_MEM(d), cc0_rtx);
  EXPECT_EQ(const_double_chain, nullptr);
  current_function_decl = nullptr;
}

TEST_F(Varasm, PoolEntriesAreSharedAndAligned) {
  current_function_decl = var("fn", integer_type_node);
  const_labelno = 0;
  // Gives the function an empty pool, so offsets start at 0.
  init_const_rtx_hash_table();
  rtx two = immed_real_const_1(dconst2, DFmode);
  rtx a = force_const_mem(DFmode, two);
  EXPECT_EQ(force_const_mem(DFmode, two), a);
  rtx m1 = immed_real_const_1(dconstm1, SFmode);
  rtx b = force_const_mem(SFmode, m1);
  rtx c = force_const_mem(DFmode, immed_real_const_1(dconstm1, DFmode));
  EXPECT_STREQ(XSTR(XEXP(a, 0), 0), "*.LC0");
  EXPECT_EQ(get_pool_offset(XEXP(b, 0)), 8);
  // The entries take 8 and 4 bytes, so the third starts at 12. A double needs only 4-byte
  // alignment here; with 8 it would start at 16.
  EXPECT_EQ(get_pool_offset(XEXP(c, 0)), 12);
  EXPECT_EQ(get_pool_mode(XEXP(b, 0)), SFmode);
  EXPECT_EQ(get_pool_constant(XEXP(a, 0)), two);
  EXPECT_TRUE(RTX_UNCHANGING_P(a));

  output_constant_pool("fn", current_function_decl);
  EXPECT_EQ(out(),
            ".section\t.rodata\n\t.align 4\n.LC0:\n\t.long 0x0,0x40000000\n"
            "\t.align 4\n.LC1:\n\t.long 0xbf800000\n"
            "\t.align 4\n.LC2:\n\t.long 0x0,0xbff00000\n");
  output_constant_pool("fn", current_function_decl);
  EXPECT_EQ(out(), "");  // the pool is emptied once written

  // The next function gets a new entry for the same constant.
  clear_const_double_mem();
  init_const_rtx_hash_table();
  // Doubles are now aligned to 8. The float takes bytes 0 to 3, and the double moves from 4 to 8.
  // The label numbers run on from the first pool.
  target_flags = MASK_ALIGN_DOUBLE;
  force_const_mem(SFmode, m1);
  rtx again = force_const_mem(DFmode, two);
  EXPECT_STREQ(XSTR(XEXP(again, 0), 0), "*.LC4");
  EXPECT_EQ(get_pool_offset(XEXP(again, 0)), 8);
  output_constant_pool("fn", current_function_decl);
  EXPECT_EQ(out(), "\t.align 4\n.LC3:\n\t.long 0xbf800000\n"
                   "\t.align 8\n.LC4:\n\t.long 0x0,0x40000000\n");

  // A deleted label is written as zero.
  init_const_rtx_hash_table();
  rtx label = gen_label_rtx();
  force_const_mem(SImode, gen_rtx(LABEL_REF, VOIDmode, label));
  // The label is marked deleted after the pool entry was made, as happens when later passes remove
  // code. An address of it would refer to a symbol that is never written.
  set_rtx_flag(label, RTX_V_FLAG, true);
  output_constant_pool("fn", current_function_decl);
  EXPECT_EQ(out(), "\t.align 4\n.LC5:\n\t.long 0\n");
  clear_const_double_mem();
  current_function_decl = nullptr;
}

// ---------------------------------------------------------------------------
// The text assembles with the peers.

TEST_F(Varasm, OutputAssembles) {
  // A starting number of its own keeps the labels independent of the tests run before.
  const_labelno = 20;
  tree c = field("c", char_type_node), i = field("i", integer_type_node);
  tree rec = record({c, i});
  tree r = global("rec", rec, constructor(rec, {{c, int_cst(1, char_type_node)}, {i, int_cst(2, integer_type_node)}}));
  assemble_variable(r, 1, 0, 0);
  tree k = global("ro", integer_type_node, int_cst(7, integer_type_node));
  TREE_READONLY(k) = 1;
  assemble_variable(k, 1, 0, 0);
  tree z = global("zed", integer_type_node, nullptr, false);
  DECL_COMMON(z) = 1;
  assemble_variable(z, 1, 0, 0);
  tree f = build_decl(FUNCTION_DECL, get_identifier("fun"), build_function_type(integer_type_node, nullptr));
  TREE_PUBLIC(f) = 1;
  make_function_rtl(f);
  init_const_rtx_hash_table();
  assemble_start_function(f, "fun");
  std::fputs("\tret\n", asm_out_file);
  assemble_end_function(f, "fun");
  std::string text = out();

  // A directory of its own, removed however the test ends.
  std::string dir = ::testing::TempDir() + "varasm_test.XXXXXX";
  // Must come before the directory name is copied into the clean-up object, because mkdtemp()
  // changes the string.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  // A destructor does the removal because a failed ASSERT or a skip returns from the middle of the
  // test.
  struct removed_at_end {
    std::string dir;
    ~removed_at_end() { std::system(("rm -rf " + dir).c_str()); }
  } scratch{dir};
  std::string base = dir + "/t";
  FILE *s = std::fopen((base + ".s").c_str(), "w");
  ASSERT_TRUE(s);
  std::fputs(text.c_str(), s);
  std::fclose(s);
  // The shell's command -v succeeds only if the tool can be found. Both are needed, one to
  // assemble and one to list the result.
  if (std::system("command -v llvm-mc >/dev/null 2>&1 && command -v llvm-readelf >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "llvm-mc or llvm-readelf missing";
  std::string cmd = "llvm-mc -triple=i386-unknown-elf -filetype=obj -o " + base + ".o " + base + ".s";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << text;
  cmd = "llvm-readelf -s -x .data " + base + ".o > " + base + ".txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  FILE *t = std::fopen((base + ".txt").c_str(), "r");
  std::string listing;
  char line[512];
  while (std::fgets(line, sizeof line, t)) listing += line;
  std::fclose(t);
  // The record takes 8 bytes: a char, 3 bytes of padding and an int. Its section differs from that
  // of the function.
  EXPECT_NE(listing.find("8 OBJECT  GLOBAL DEFAULT     3 rec"), std::string::npos) << listing;
  EXPECT_NE(listing.find("FUNC    GLOBAL DEFAULT     2 fun"), std::string::npos) << listing;
  EXPECT_NE(listing.find("zed"), std::string::npos) << listing;
  // The bytes of the record in little-endian order: 1 and its padding, then 2.
  EXPECT_NE(listing.find("01000000 02000000"), std::string::npos) << listing;

  const char *bin = std::getenv("ORV_BIN");
  std::string kettrim = std::string(bin ? bin : "") + "/kettrim";
  // This second assembler is optional, so its absence doesn't skip the test, whose main checks are
  // already done.
  if (bin && std::system(("test -x " + kettrim).c_str()) == 0) {
    cmd = kettrim + " -o " + base + ".k.o " + base + ".s && llvm-readelf -s " + base + ".k.o | grep -q ' rec$'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << text;
  }
}

}  // namespace
}  // namespace compiler
