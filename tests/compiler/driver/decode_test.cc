// Decoding of the command line into the option variables: each case runs in
// a child process so that it starts from the variables' initial values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "compiler/c/c_flags.h"
#include "compiler/core/flags.h"
#include "compiler/core/run_state.h"
#include "compiler/driver/toplev.h"

using namespace compiler;

namespace {

// What one decoding yields besides the option variables: the input name, null when no argument
// gave one, and whether -version was seen.
struct decoded {
  const char *filename;
  bool version;
};

// Runs the decoder on the arguments in a child; the check returns an empty
// text when the variables are as expected, else what differs.
void expect_decoded(std::vector<const char *> args,
                    const std::function<std::string(const decoded &)> &check) {
  // Joined only for the failure message, as the child's own report names variables and not
  // arguments.
  std::string line;
  for (const char *a : args) line += std::string(" ") + a;
  // The child exits with 0 only when check returns an empty text; otherwise it prints the
  // differences to standard error and exits with 1. The empty pattern matches any output. The
  // count passed to the decoder leaves out the null that ends argv.
  EXPECT_EXIT(
      {
        std::vector<char *> argv{const_cast<char *>("morvin")};
        for (const char *a : args) argv.push_back(const_cast<char *>(a));
        argv.push_back(nullptr);
        progname = "morvin";
        decoded d;
        d.filename = decode_command_line(static_cast<int>(argv.size() - 1), argv.data(), &d.version);
        std::string problem = check(d);
        if (!problem.empty()) {
          std::fprintf(stderr, "%s\n", problem.c_str());
          std::exit(1);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "")
      << "arguments:" << line;
}

// A match gives an empty text, so results can be joined with + and the sum is empty only if all of
// them match. A mismatch gives, for example, "optimize is 0, wanted 1; ".
std::string expect_int(const char *name, int actual, int wanted) {
  if (actual == wanted) return "";
  return std::string(name) + " is " + std::to_string(actual) + ", wanted " + std::to_string(wanted) + "; ";
}

// Must be used inside the check, which runs in the child: the parent's variables are not touched
// by the decoding.
#define WANT(var, value) expect_int(#var, var, value)

TEST(Decode, OptimizationLevels) {
  expect_decoded({}, [](const decoded &) {
    return WANT(optimize, 0) + WANT(obey_regdecls, 1) + WANT(flag_no_inline, 1) +
           WANT(flag_defer_pop, 0) + WANT(flag_signed_char, 1) + WANT(target_flags, 0xc1);
  });
  expect_decoded({"-O"}, [](const decoded &) {
    return WANT(optimize, 1) + WANT(obey_regdecls, 0) + WANT(flag_thread_jumps, 1) +
           WANT(flag_strength_reduce, 0);
  });
  expect_decoded({"-O1"}, [](const decoded &) { return WANT(optimize, 1); });
  // The last level wins, and the earlier -O3 leaves no inlining of functions behind.
  expect_decoded({"-O3", "-O2"}, [](const decoded &) {
    return WANT(optimize, 2) + WANT(flag_caller_saves, 1) + WANT(flag_inline_functions, 0);
  });
  // The level is not clamped: 9 stays 9 and still turns on function inlining.
  expect_decoded({"-O9"}, [](const decoded &) {
    return WANT(optimize, 9) + WANT(flag_inline_functions, 1) + WANT(flag_force_mem, 1);
  });
  // -Os carries no number and leaves the level at 2.
  expect_decoded({"-O2", "-Os"}, [](const decoded &) { return WANT(optimize, 2); });
  expect_decoded({"-O2", "-fno-strength-reduce"},
                 [](const decoded &) { return WANT(flag_strength_reduce, 0); });
  // Unrolling all loops switches strength reduction back on, even after an explicit
  // -fno-strength-reduce.
  expect_decoded({"-fno-strength-reduce", "-funroll-all-loops"}, [](const decoded &) {
    return WANT(flag_unroll_loops, 1) + WANT(flag_strength_reduce, 1) +
           WANT(flag_rerun_cse_after_loop, 1);
  });
  // Without optimization neither option takes hold; the next case adds -O and both do.
  expect_decoded({"-finline", "-Winline"},
                 [](const decoded &) { return WANT(flag_no_inline, 1) + WANT(warn_inline, 0); });
  expect_decoded({"-O", "-finline", "-Winline"},
                 [](const decoded &) { return WANT(flag_no_inline, 0) + WANT(warn_inline, 1); });
}

TEST(Decode, DebuggingOptions) {
  // The values are the state after all of a row's arguments. A second, different format does not
  // replace the first: -gdwarf then -gstabs stays DWARF_DEBUG. A -g0 between them clears the
  // format, so the later one is accepted, but -g0 keeps the level, as -g3 -g0 ends at 3.
  struct {
    std::vector<const char *> args;
    int format, extensions, level;
  } cases[] = {
      {{"-g"}, DBX_DEBUG, 1, 2},
      {{"-g1"}, DBX_DEBUG, 1, 1},
      {{"-g3"}, DBX_DEBUG, 1, 3},
      {{"-ggd"}, DBX_DEBUG, 1, 2},
      {{"-gs"}, DBX_DEBUG, 0, 2},
      {{"-gstabs"}, DBX_DEBUG, 0, 2},
      {{"-gstabs+"}, DBX_DEBUG, 1, 2},
      {{"-gdwarf"}, DWARF_DEBUG, 0, 2},
      {{"-gd"}, DWARF_DEBUG, 0, 2},
      {{"-gdwarf", "-gdwarf+"}, DWARF_DEBUG, 1, 2},
      {{"-gdwarf", "-gstabs"}, DWARF_DEBUG, 1, 2},
      {{"-gstabs", "-gdwarf"}, DBX_DEBUG, 1, 2},
      {{"-gdwarf", "-g"}, DBX_DEBUG, 1, 2},
      {{"-gstabs", "-g0", "-gdwarf"}, DWARF_DEBUG, 0, 2},
      {{"-g3", "-g0"}, NO_DEBUG, 1, 3},
      {{"-gdwarf+"}, NO_DEBUG, 1, 0},
      {{"-gstabs", "-gcoff"}, DBX_DEBUG, 1, 2},
      {{"-g4"}, NO_DEBUG, 1, 0},
      {{"-g2", "-g2x"}, NO_DEBUG, 1, 2},
  };
  for (const auto &c : cases) {
    int format = c.format, extensions = c.extensions, level = c.level;
    expect_decoded(c.args, [=](const decoded &) {
      std::string problem = WANT(write_symbols, format) + WANT(debug_info_level, level);
      // Extensions are compared only when a format is set, so that column means nothing in the
      // NO_DEBUG rows.
      if (format != NO_DEBUG) problem += WANT(use_orv_debug_info_extensions, extensions);
      return problem;
    });
  }
}

TEST(Decode, DumpLetters) {
  // One -d takes several letters, and a dump whose letter is absent, such as flow_dump, stays 0.
  expect_decoded({"-drsxp"}, [](const decoded &) {
    return WANT(rtl_dump, 1) + WANT(cse_dump, 1) + WANT(rtl_dump_and_exit, 1) +
           WANT(flag_print_asm_name, 1) + WANT(flow_dump, 0) + WANT(yydebug, 0);
  });
  // The letter a turns on the dumps but not rtl_dump_and_exit; y sets yydebug on its own.
  expect_decoded({"-da", "-dy"}, [](const decoded &) {
    return WANT(combine_dump, 1) + WANT(dbr_sched_dump, 1) + WANT(flow_dump, 1) +
           WANT(global_reg_dump, 1) + WANT(jump_opt_dump, 1) + WANT(jump2_opt_dump, 1) +
           WANT(local_reg_dump, 1) + WANT(loop_dump, 1) + WANT(rtl_dump, 1) +
           WANT(cse_dump, 1) + WANT(cse2_dump, 1) + WANT(sched_dump, 1) +
           WANT(sched2_dump, 1) + WANT(stack_reg_dump, 1) + WANT(rtl_dump_and_exit, 0) +
           WANT(yydebug, 1);
  });
  // -dumpbase also begins with -d and must be matched as a whole, with its value in the next
  // argument. Read as letters, its a would set rtl_dump, which is expected to stay 0.
  expect_decoded({"-dumpbase", "b.c", "-dcfgjJklLRStz"}, [](const decoded &) {
    std::string problem = WANT(combine_dump, 1) + WANT(flow_dump, 1) + WANT(global_reg_dump, 1) +
                          WANT(jump_opt_dump, 1) + WANT(jump2_opt_dump, 1) +
                          WANT(stack_reg_dump, 1) + WANT(local_reg_dump, 1) +
                          WANT(loop_dump, 1) + WANT(sched2_dump, 1) + WANT(sched_dump, 1) +
                          WANT(cse2_dump, 1) + WANT(rtl_dump, 0) + WANT(dbr_sched_dump, 0);
    if (std::string(dump_base_name) != "b.c") problem += "dump_base_name";
    return problem;
  });
}

TEST(Decode, FilesAndValues) {
  // The last file name wins, and x.s belongs to -o, so it is not taken as an input.
  expect_decoded({"a.c", "-o", "x.s", "b.c"}, [](const decoded &d) -> std::string {
    if (std::string(d.filename) != "b.c") return "filename";
    if (std::string(asm_file_name) != "x.s") return "asm_file_name";
    return "";
  });
  // A lone dash is a file name, and a final -o without a value leaves asm_file_name null.
  expect_decoded({"-", "-o"}, [](const decoded &d) -> std::string {
    if (std::string(d.filename) != "-") return "filename";
    if (asm_file_name) return "asm_file_name set";
    return "";
  });
  // -G reads its number from the next argument, while -aux-info has its file name attached.
  expect_decoded({"-version", "-G", "12", "-aux-infoproto.X", "-p", "-a"},
                 [](const decoded &d) -> std::string {
                   if (!d.version || d.filename) return "version or filename";
                   if (std::string(aux_info_file_name) != "proto.X") return "aux_info_file_name";
                   return WANT(g_switch_set, 1) + WANT(g_switch_value, 12) +
                          WANT(flag_gen_aux_info, 1) + WANT(profile_flag, 1) +
                          WANT(profile_block_flag, 1);
                 });
  // A missing number counts as 0: the second -Wid-clash- replaces 31 with 0 but leaves the warning
  // on.
  expect_decoded({"-Wid-clash-31", "-Wlarger-than-", "-Wid-clash-"}, [](const decoded &) {
    return WANT(warn_id_clash, 1) + WANT(id_clash_len, 0) + WANT(warn_larger_than, 1) +
           WANT(larger_than_size, 0);
  });
  // -W sets warn_uninitialized to 2 even after -Wno-uninitialized; in the next case, where
  // -Wuninitialized is given, it stays 1.
  expect_decoded({"-Wno-uninitialized", "-W", "-pedantic-errors", "-w", "-quiet"},
                 [](const decoded &) {
                   return WANT(warn_uninitialized, 2) + WANT(extra_warnings, 1) +
                          WANT(pedantic, 1) + WANT(flag_pedantic_errors, 1) +
                          WANT(inhibit_warnings, 1) + WANT(quiet_flag, 1);
                 });
  expect_decoded({"-Wuninitialized", "-Wall", "-W"},
                 [](const decoded &) { return WANT(warn_uninitialized, 1) + WANT(warn_unused, 1); });
  // -Ym486 adds bit 0x02 to the default target_flags of 0xc1, giving 0xc3.
  expect_decoded({"-funsigned-char", "-traditional", "-Ym486"}, [](const decoded &) {
    return WANT(flag_signed_char, 0) + WANT(flag_traditional, 1) + WANT(target_flags, 0xc3);
  });
}

}  // namespace
