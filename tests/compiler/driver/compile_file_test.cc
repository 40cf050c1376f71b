// The per-file driver with the test front end: input and output naming,
// the head and tail of the assembler file, dump files, the parser-failure
// report, the -aux-info listing and the time report. Each case compiles in
// a child process, from the variables' initial values.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/run_state.h"
#include "compiler/driver/toplev.h"

using namespace compiler;

namespace {

// The start-up settings of a run without options.
void start_up() {
  char name[] = "tfe";
  char *argv[] = {name, nullptr};
  bool version;
  decode_command_line(1, argv, &version);
  progname = "tfe";
}

class CompileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/compile_file_testXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir("/"), 0);
    std::string command = "rm -rf " + dir;
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  static void write(const std::string &name, const std::string &text) {
    std::ofstream(name) << text;
  }
  static std::string read(const std::string &name) {
    std::ifstream f(name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static bool exists(const std::string &name) { return access(name.c_str(), F_OK) == 0; }

  // Compiles name in a child after setup; the child's status is its error
  // count, and its standard error must match the pattern.
  static void compile(const char *name, int errors, const char *stderr_pattern,
                      const std::function<void()> &setup = [] {}) {
    EXPECT_EXIT(
        {
          start_up();
          quiet_flag = 1;
          setup();
          compile_file(name);
          std::exit(errorcount);
        },
        testing::ExitedWithCode(errors), stderr_pattern);
  }

  // The symbols that the compilation of SOURCE defined in the assembler
  // file, in order (the file's own marker and the local labels left out).
  static std::string written(const char *source, const std::function<void()> &setup = [] {}) {
    write("in.c", source);
    EXPECT_EXIT(
        {
          start_up();
          quiet_flag = 1;
          setup();
          compile_file("in.c");
          std::exit(errorcount);
        },
        testing::ExitedWithCode(0), "");
    std::istringstream lines(read("in.s"));
    std::string line, result;
    while (std::getline(lines, line)) {
      if (line.empty() || line.back() != ':' || line[0] == '.' || line[0] == '\t') continue;
      if (line == "kiv2_compiled.:") continue;
      result += (result.empty() ? "" : " ") + line.substr(0, line.size() - 1);
    }
    return result;
  }

  std::string dir;
};

const char *const head = "\t.file\t\"in.c\"\n\t.version\t\"01.01\"\nkiv2_compiled.:\n";
const char *const tail = "\t.ident\t\"KIV: (Orv) 1.0\"\n";

TEST_F(CompileFile, AssemblerFileFromTheInputName) {
  write("in.c", "");
  compile("in.c", 0, "");
  std::string s = read("in.s");
  EXPECT_EQ(s.substr(0, std::strlen(head)), head);
  EXPECT_GE(s.size(), std::strlen(tail));
  EXPECT_EQ(s.substr(s.size() - std::strlen(tail)), tail);
}

TEST_F(CompileFile, DumpsKeepTheSuffixAndTheAssemblerNameLosesIt) {
  ASSERT_EQ(mkdir("src", 0777), 0);
  write("src/x.c", "");
  compile("src/x.c", 0, "", [] { rtl_dump = jump2_opt_dump = 1; });
  EXPECT_TRUE(exists("src/x.s"));
  EXPECT_TRUE(exists("src/x.c.rtl"));
  EXPECT_TRUE(exists("src/x.c.jump2"));
  EXPECT_FALSE(exists("src/x.c.jump"));
}

TEST_F(CompileFile, DumpBaseNamesDumpsAndAssemblerFile) {
  write("in.c", "");
  compile("in.c", 0, "", [] {
    dump_base_name = "base.ii";
    cse_dump = 1;
  });
  EXPECT_TRUE(exists("base.s"));
  EXPECT_TRUE(exists("base.ii.cse"));
  write("in.c", "");
  compile("in.c", 0, "", [] { asm_file_name = "out.asm"; });
  EXPECT_TRUE(exists("out.asm"));
}

TEST_F(CompileFile, WithoutInputDumpsAreNamedKivdump) {
  compile(nullptr, 0, "", [] {
    flow_dump = 1;
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(open("/dev/null", O_WRONLY), 1);
  });
  EXPECT_TRUE(exists("kivdump.flow"));
  EXPECT_FALSE(exists("kivdump.s"));
}

TEST_F(CompileFile, LoneDashReadsStandardInputAndWritesDashDotS) {
  compile("-", 0, "", [] { dup2(open("/dev/null", O_RDONLY), 0); });
  std::string s = read("-.s");
  EXPECT_EQ(s.substr(0, 21), "\t.file\t\"stdin\"\n\t.vers");
}

TEST_F(CompileFile, MissingInputIsFatal) {
  compile("nothere.c", 33, "^tfe: nothere.c: No such file or directory\n$");
}

TEST_F(CompileFile, ParserFailureWithoutAMessageCountsAsAnError) {
  write("in.c", "scopes 2\nfail\n");
  compile("in.c", 1,
          "Errors detected in input file \\(your marlo.simple is out of date\\)"
          "\\[poplevel 2\\]\n\\[poplevel 1\\]\n");
  // A run with errors leaves no assembler file behind.
  EXPECT_FALSE(exists("in.s"));
  // Written to standard output, the text is still finished.
  compile("in.c", 1, "Errors detected in input file", [] {
    ASSERT_NE(std::freopen("stdout.s", "w", stdout), nullptr);
    asm_file_name = "-";
  });
  std::string s = read("stdout.s");
  ASSERT_GE(s.size(), std::strlen(tail));
  EXPECT_EQ(s.substr(s.size() - std::strlen(tail)), tail);
}

TEST_F(CompileFile, ParserFailureAfterAnErrorAddsNothing) {
  write("in.c", "line 7\nerror bad\nfail\n");
  // One error, and no "Errors detected" text anywhere.
  compile("in.c", 1, "^([^E]|E[^r])*in.c:7: bad\n([^E]|E[^r])*$");
}

TEST_F(CompileFile, AuxInfoListingIsDeletedAfterErrors) {
  write("in.c", "");
  compile("in.c", 0, "", [] {
    flag_gen_aux_info = 1;
    aux_info_file_name = "in.X";
  });
  EXPECT_TRUE(exists("in.X"));
  write("in.c", "error no\n");
  compile("in.c", 1, "in.c:1: no", [] {
    flag_gen_aux_info = 1;
    aux_info_file_name = "in2.X";
  });
  EXPECT_FALSE(exists("in2.X"));
}

TEST_F(CompileFile, WriteErrorOnTheAssemblerFileIsFatal) {
  if (!exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write("in.c", "");
  compile("in.c", 33, "tfe: /dev/full: No space left on device\n$", [] { asm_file_name = "/dev/full"; });
}

TEST_F(CompileFile, TimeReportUnlessQuiet) {
  write("in.c", "");
  compile("in.c", 0,
          "\ntime in parse: [0-9]+\\.[0-9]{6}\n"
          "time in integration: 0\\.000000\n.*time in dbranch: 0\\.000000\n"
          ".*time in dump: [0-9]+\\.[0-9]{6}\n$",
          [] { quiet_flag = 0; });
}

// The pipeline tests check which functions reach the assembler file.

// Without optimisation, with -W (which adds the first jump pass) and for a
// volatile function, the function is written.
TEST_F(CompileFile, PipelineWithoutOptimization) {
  EXPECT_EQ(written("function f public\n"), "f");
  EXPECT_EQ(written("function f public\n", [] { extra_warnings = 1; }), "f");
  EXPECT_EQ(written("function f public volatile\n"), "f");
}

TEST_F(CompileFile, PipelineByOptimizationLevel) {
  auto level = [](int n) {
    return [n] {
      optimize = n;
      obey_regdecls = 0;
      flag_thread_jumps = 1;
      if (n >= 2) flag_rerun_cse_after_loop = 1;
    };
  };
  // The common-subexpression pass, loop optimisation, the combiner, local
  // and global allocation run and the function is written.
  EXPECT_EQ(written("function f public\n", level(1)), "f");
  EXPECT_EQ(written("function f public\n", level(2)), "f");
}

TEST_F(CompileFile, InlineAndSyntaxOnlyStopEarly) {
  // A static function declared inline is saved and deferred without
  // optimisation; nothing refers to it, so the end of the file drops it.
  EXPECT_EQ(written("function f inline\n"), "");
  // An extern inline function that is not inlined produces nothing.
  EXPECT_EQ(written("function f inline extern public\n"), "");
  // Under -Wreturn-type a deferred function is saved on a copy and goes
  // through the first jump pass, for its warnings, before it is left.
  EXPECT_EQ(written("function f inline\n", [] { warn_return_type = 1; }), "");
  EXPECT_EQ(written("function f public\n", [] { flag_syntax_only = 1; }), "");
  EXPECT_EQ(written("function f public\n", [] { rtl_dump_and_exit = 1; }), "");
  // A public function after a deferred one is still written.
  EXPECT_EQ(written("function g inline\nfunction f public\n"), "f");
}

TEST_F(CompileFile, FunctionDumpsHaveTheHeaderAndTheChain) {
  write("in.c", "function fun public\n");
  compile("in.c", 0, "", [] { rtl_dump = jump_opt_dump = 1; });
  for (const char *dump : {"in.c.rtl", "in.c.jump"}) {
    std::string text = read(dump);
    EXPECT_EQ(text.substr(0, 18), "\n;; Function fun\n\n") << dump;
    EXPECT_NE(text.find("(insn "), std::string::npos) << dump;
  }
}

TEST_F(CompileFile, EndOfFileOutputOfStaticsAndWarnings) {
  // A tentative static definition is output once, at the end of the file.
  EXPECT_EQ(written("static v\n"), "v");
  write("in.c", "undefined u\nstatic v\n");
  compile("in.c", 0,
          "in.c:1: warning: `u' declared `static' but never defined\n"
          ".*in.c:2: warning: `v' defined but not used\n",
          [] { warn_unused = 1; });
}

TEST_F(CompileFile, RegisterVariablesNeedARegisterName) {
  EXPECT_EQ(written("register r %eax\nregister s bx\n"), "");
  write("in.c", "line 4\nregister r foo\nregister s cc\n");
  compile("in.c", 2,
          "in.c:4: invalid register name `foo' for register variable\n"
          "in.c:5: invalid register name `cc' for register variable\n");
}

}  // namespace
