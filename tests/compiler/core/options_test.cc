// The option tables, -m switches, the enabled-options listing, the i386
// register tables and option checks, register names, and the C dialect
// options.
#include <gtest/gtest.h>

#include <string>

#include "compiler/c/c_flags.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/options.h"
#include "compiler/core/run_state.h"
#include "compiler/target/i386.h"
#include "compiler/output/output.h"
#include "tests/compiler/core/routing.h"

using namespace compiler;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// Feeds option texts, register names and register sets to the compiler's decoders, then reads back
// the global variables they set. Those globals are shared by all tests in the process, so a test
// assigns the state it depends on first, and some put values back at the end. Error and listing
// output is checked by capturing stderr, with progname and input_filename set so that messages
// begin with a fixed program name. Values that end the compiler run in death tests, while the C
// dialect tests check both the return code of c_decode_option and the flags behind it.
TEST(OptionTables, Sizes) {
  int n = 0;
  while (lang_options[n]) n++;
  EXPECT_EQ(n, 162);
  EXPECT_EQ(f_options_count, 39);
  EXPECT_EQ(W_options_count, 8);
  EXPECT_STREQ(target_switches[29].name, "");
  EXPECT_EQ(target_switches[29].value, 193);
}

// The texts come without their "-f" or "-W". A row may store an inverted sense: "no-peephole" sets
// flag_no_peephole to 1 and "reg-struct-return" clears flag_pcc_struct_return, so the expected
// value follows the row, not the presence of "no-".
TEST(OptionTables, FlagLookupWithNoForms) {
  struct {
    const char *text;
    int *variable;
    int value;
  } cases[] = {
      {"pic", &flag_pic, 1},          {"PIC", &flag_pic, 2},
      {"no-pic", &flag_pic, 0},       {"no-peephole", &flag_no_peephole, 1},
      {"peephole", &flag_no_peephole, 0}, {"no-reg-struct-return", &flag_pcc_struct_return, 1},
      {"reg-struct-return", &flag_pcc_struct_return, 0}, {"no-bytecode", &output_bytecode, 0},
  };
  // Presetting -1, a value no case expects, makes a lookup that returns true without storing
  // anything fail.
  for (auto c : cases) {
    *c.variable = -1;
    EXPECT_TRUE(decode_flag_option(c.text, f_options, f_options_count)) << c.text;
    EXPECT_EQ(*c.variable, c.value) << c.text;
  }
  // A bare "no-" leaves an empty name, and "pi" is just the start of "pic"; neither may match a
  // row.
  EXPECT_FALSE(decode_flag_option("no-", f_options, f_options_count));
  EXPECT_FALSE(decode_flag_option("pi", f_options, f_options_count));
  EXPECT_TRUE(decode_flag_option("no-error", W_options, W_options_count));
  EXPECT_EQ(warnings_are_errors, 0);
}

TEST(TargetSwitches, ApplyInOrderAndValuedOptions) {
  progname = "morvin";
  input_filename = nullptr;
  target_flags = 0;
  // The empty name selects the defaults row, whose value 193 is 0xc1. Starting from zero flags
  // lets the whole word be compared.
  set_target_switch("");
  EXPECT_EQ(target_flags, 0xc1);
  set_target_switch("no-80387");
  EXPECT_EQ(target_flags & MASK_80387, 0);
  set_target_switch("80387");
  EXPECT_EQ(target_flags & MASK_80387, MASK_80387);
  set_target_switch("486");
  EXPECT_EQ(target_flags & MASK_486, MASK_486);
  // "386" has no bit of its own here: it works by clearing MASK_486, which the previous switch
  // set.
  set_target_switch("386");
  EXPECT_EQ(target_flags & MASK_486, 0);
  // A valued option just records its text; override_options turns it into a number and checks the
  // range.
  set_target_switch("regparm=3");
  EXPECT_STREQ(i386_regparm_string, "3");

  // errorcount runs on through the whole process, so the test compares against its value
  // beforehand.
  int errors = errorcount;
  CaptureStderr();
  set_target_switch("foo");
  EXPECT_EQ(GetCapturedStderr(), "morvin: Invalid option `foo'\n");
  EXPECT_EQ(errorcount, errors + 1);
}

// The line breaks once the column has passed 65. The first line stands at 58 after -fcommon, so
// -forv-linker still goes on it and takes it to 71. On the second, with the tab counted as 8
// columns, -mno-386 ends at 63 and -m486 at 69.
TEST(TargetSwitches, ListingWrapsAfterColumn65) {
  target_flags = 0xc1 | MASK_486 | MASK_RTD;
  flag_no_inline = 1;    // as at start-up
  flag_no_peephole = 1;  // -fno-peephole: not listed
  // The pic and PIC rows share this variable, so 2 must list -fPIC and leave out -fpic, whose
  // value is 1.
  flag_pic = 2;
  flag_pcc_struct_return = 0;  // shown as -freg-struct-return
  warn_unused = 1;
  CaptureStderr();
  print_switch_values();
  EXPECT_EQ(GetCapturedStderr(),
            "enabled: -ffunction-cse -freg-struct-return -fPIC -fcommon -forv-linker\n"
            "\t -Wunused -m80387 -mhard-float -mno-soft-float -mno-386 -m486\n"
            "\t -mrtd -mieee-fp -mfp-ret-in-387\n");
  // Resets these flags because they would otherwise carry over into later tests; flag_no_inline
  // and target_flags keep the values set above.
  flag_no_peephole = 0;
  flag_pic = 0;
  flag_pcc_struct_return = 1;
  warn_unused = 0;
}

// Results from 0 to 16 are register numbers; -1 means no name, -2 an unknown one, -3 "cc" and -4
// "memory". A leading % or # is dropped, so "%" alone counts as empty. Numbers must be below 17,
// and a digit string too long for an int must also give -2.
TEST(RegisterNames, Decode) {
  struct {
    const char *name;
    int regno;
  } cases[] = {{nullptr, -1}, {"", -2},     {"ax", 0},     {"%eax", 0},   {"#al", 0},
               {"bl", 3},     {"esp", 7},   {"st(7)", 15}, {"16", 16},    {"17", -2},
               {"0", 0},      {"memory", -4}, {"cc", -3},  {"ah", -2},    {"%", -2},
               {"99999999999999999999", -2}};
  for (auto c : cases) EXPECT_EQ(decode_reg_name(c.name), c.regno) << (c.name ? c.name : "null");
}

TEST(RegisterSets, ClassTables) {
  init_reg_sets();
  EXPECT_EQ(reg_class_size[GENERAL_REGS], 9);
  EXPECT_EQ(reg_class_size[ALL_REGS], 17);
  // A subunion lies inside the union of the two classes, while a superunion has to cover it: SIREG
  // with FP_TOP_REG needs ALL_REGS.
  EXPECT_EQ(reg_class_subunion[GENERAL_REGS][FP_TOP_REG], FP_TOP_REG);
  EXPECT_EQ(reg_class_subunion[NO_REGS][Q_REGS], Q_REGS);
  EXPECT_EQ(reg_class_subunion[GENERAL_REGS][FLOAT_REGS], ALL_REGS);
  EXPECT_EQ(reg_class_superunion[AREG][DREG], AD_REGS);
  EXPECT_EQ(reg_class_superunion[SIREG][FP_TOP_REG], ALL_REGS);
  // The superclass and subclass lists end with LIM_REG_CLASSES, so ALL_REGS, which has no
  // superclass, starts with the terminator.
  EXPECT_EQ(reg_class_superclasses[AREG][0], AD_REGS);
  EXPECT_EQ(reg_class_superclasses[ALL_REGS][0], LIM_REG_CLASSES);
  EXPECT_EQ(reg_class_subclasses[AD_REGS][0], AREG);
  EXPECT_EQ(reg_class_subclasses[AD_REGS][1], DREG);
  EXPECT_EQ(reg_class_subclasses[AD_REGS][2], LIM_REG_CLASSES);
  EXPECT_EQ(move_cost[AREG][DREG], 2);
  EXPECT_EQ(move_cost[GENERAL_REGS][FLOAT_REGS], 10);
  // ALL_REGS includes the floating registers, so its cost to AREG is the cross-unit 10, not 2.
  EXPECT_EQ(move_cost[ALL_REGS][AREG], 10);
  // Moving into a class that contains the source class costs nothing; narrowing from GENERAL_REGS
  // to AREG costs 2.
  EXPECT_EQ(may_move_cost[AREG][ALL_REGS], 0);
  EXPECT_EQ(may_move_cost[AREG][GENERAL_REGS], 0);
  EXPECT_EQ(may_move_cost[GENERAL_REGS][AREG], 2);
  EXPECT_EQ(fixed_regs[7], 1);
  EXPECT_EQ(call_used_regs[3], 0);
}

TEST(RegisterSets, FixRegister) {
  init_reg_sets();
  progname = "morvin";
  input_filename = nullptr;
  fix_register("bx", 1, 1);
  EXPECT_EQ(fixed_regs[3], 1);
  EXPECT_EQ(call_used_regs[3], 1);
  fix_register("%esi", 0, 1);
  EXPECT_EQ(call_used_regs[4], 1);
  CaptureStderr();
  fix_register("foo", 1, 1);
  // In bytecode mode the request is refused with a warning, so cx, register 2, must still be
  // call-used at the end although 0 was asked for.
  output_bytecode = 1;
  fix_register("cx", 0, 0);
  output_bytecode = 0;
  EXPECT_EQ(GetCapturedStderr(),
            "morvin: warning: unknown register name: foo\n"
            "morvin: warning: request to mark `cx' as fixed ignored by bytecode compiler\n");
  EXPECT_EQ(call_used_regs[2], 1);
}

TEST(OverrideOptions, Defaults) {
  // An earlier test leaves "3" in this string, which would make the regparm default of 0
  // unobservable.
  i386_regparm_string = nullptr;
  target_flags = 0xc1;
  override_options();
  EXPECT_EQ(i386_regparm, 0);
  EXPECT_EQ(i386_align_loops, 2);
  EXPECT_EQ(i386_align_jumps, 2);
  EXPECT_EQ(i386_align_funcs, 2);
  target_flags |= MASK_486;
  // With MASK_486 the alignment defaults rise from 2 to 4, but an explicit "0" must win over the
  // default and not be taken as unset.
  i386_align_loops_string = "0";
  override_options();
  EXPECT_EQ(i386_align_loops, 0);
  EXPECT_EQ(i386_align_jumps, 4);
  EXPECT_EQ(i386_align_funcs, 4);
  i386_align_loops_string = nullptr;
}

TEST(OverrideOptionsDeath, BadValuesAreFatal) {
  progname = "morvin";
  input_filename = nullptr;
  struct {
    const char **variable;
    const char *value;
    const char *message;
  } cases[] = {
      {&i386_regparm_string, "4", "^morvin: -mregparm=4 is not between 0 and 3\n$"},
      {&i386_regparm_string, "-1", "^morvin: -mregparm=-1 is not between 0 and 3\n$"},
      {&i386_align_loops_string, "7", "^morvin: -malign-loops=7 is not between 0 and 6\n$"},
      {&i386_align_jumps_string, "-1", "^morvin: -malign-jumps=-1 is not between 0 and 6\n$"},
      {&i386_align_funcs_string, "9", "^morvin: -malign-functions=9 is not between 0 and 6\n$"},
      {&i386_reg_alloc_order, "aa",
       "^morvin: Register 'a' was already specified in the allocation order\n$"},
      {&i386_reg_alloc_order, "x", "^morvin: Register 'x' is unknown\n$"},
  };
  for (auto c : cases) {
    // EXPECT_EXIT runs the block in a child process, so the bad string never reaches the parent
    // and the cases can't influence one another. Exit status 33 marks the fatal error.
    EXPECT_EXIT(
        {
          *c.variable = c.value;
          override_options();
        },
        testing::ExitedWithCode(33), c.message);
  }
}

// The calls build on each other, so their order matters: -fasm has to undo what -ansi set, and
// -fno-traditional must also clear the writable strings that -traditional turned on.
TEST(CDialect, Options) {
  EXPECT_EQ(c_decode_option("-ansi"), 1);
  EXPECT_EQ(flag_no_asm, 1);
  EXPECT_EQ(flag_no_nonansi_builtin, 1);
  EXPECT_EQ(c_decode_option("-fasm"), 1);
  EXPECT_EQ(flag_no_asm, 0);
  EXPECT_EQ(c_decode_option("-traditional"), 1);
  EXPECT_EQ(flag_traditional, 1);
  EXPECT_EQ(flag_writable_strings, 1);
  EXPECT_EQ(c_decode_option("-fno-dollars-in-identifiers"), 1);
  EXPECT_EQ(dollars_in_ident, 0);
  // Turning dollars off must leave the rest of the traditional mode alone.
  EXPECT_EQ(flag_traditional, 1);
  EXPECT_EQ(c_decode_option("-fno-traditional"), 1);
  EXPECT_EQ(flag_writable_strings, 0);
  EXPECT_EQ(c_decode_option("-funsigned-char"), 1);
  EXPECT_EQ(flag_signed_char, 0);
  EXPECT_EQ(c_decode_option("-fno-unsigned-char"), 1);
  EXPECT_EQ(flag_signed_char, 1);
  EXPECT_EQ(c_decode_option("-fno-signed-bitfields"), 1);
  EXPECT_EQ(flag_signed_bitfields, 0);
  // The explicit flag records that the user chose a signedness, even though the choice was "no".
  EXPECT_EQ(explicit_flag_signed_bitfields, 1);
  EXPECT_EQ(c_decode_option("-fno-ident"), 1);
  EXPECT_EQ(flag_no_ident, 1);
  EXPECT_EQ(c_decode_option("-Wno-format"), 1);
  EXPECT_EQ(warn_format, 0);
  EXPECT_EQ(c_decode_option("-Wcomment"), 1);
  // Only whole names are taken.
  EXPECT_EQ(c_decode_option("-ansix"), 0);
  EXPECT_EQ(c_decode_option("-Wallfoo"), 0);
  EXPECT_EQ(c_decode_option("-fhandle-exceptions"), 0);
}

// A row whose text matches no entry of the core's prefix list would be rejected before
// c_decode_option saw it. A new row may therefore need a new prefix too.
TEST(CDialect, EveryRowReachesTheFrontEnd) {
  EXPECT_TRUE(test::unrouted_texts("-f", c_f_options, c_f_options_count).empty());
  EXPECT_TRUE(test::unrouted_texts("-W", c_W_options, c_W_options_count).empty());
}

// Reads the separate default variables because the live flags have been changed by the option
// tests.
TEST(CDialect, DefaultsOfTheSharedFlags) {
  EXPECT_EQ(dollars_in_ident_default, 0);
  EXPECT_EQ(warn_implicit_default, 0);
}

TEST(CDialect, WallKeepsAnExplicitUninitialized) {
  warn_uninitialized = 1;
  EXPECT_EQ(c_decode_option("-Wall"), 1);
  EXPECT_EQ(warn_uninitialized, 1);
  // -Wall raises an unset 0 to 2, whereas the explicit 1 above stays 1.
  warn_uninitialized = 0;
  EXPECT_EQ(c_decode_option("-Wall"), 1);
  EXPECT_EQ(warn_uninitialized, 2);
  EXPECT_EQ(warn_unused, 1);
  EXPECT_EQ(warn_missing_braces, 1);
  EXPECT_EQ(warn_return_type, 1);
}

}  // namespace
