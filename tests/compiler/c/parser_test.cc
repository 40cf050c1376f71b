// The parser with the C front end's own actions: what the declarations it
// reads become in the assembler file, how expressions group (seen through
// the constants they fold to and the lvalues they need), its messages and
// its recovery from syntax errors. Each input is compiled by the per-file
// driver in a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/host/host.h"
#include "compiler/c/c_parse_actions.h"
#include "compiler/c/c_flags.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/driver/toplev.h"
#include "compiler/core/run_state.h"

namespace compiler {
namespace {

struct outcome {
  int errors = -1;
  std::string messages;
  // The assembler file between its head and its tail, without the
  // alignment, type and size lines.
  std::string assembly;
  // A declaration-specifier stack or a binding level that the parse left
  // behind.
  std::string left;
};

std::string read_file(const std::string &name) {
  std::ifstream f(name);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string body_of(const std::string &text) {
  std::string out;
  bool in_body = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("_compiled.:") != std::string::npos) {
      in_body = true;
      continue;
    }
    if (!in_body || line.rfind("\t.ident", 0) == 0 || line.rfind("\t.align", 0) == 0 ||
        line.rfind("\t.type", 0) == 0 || line.rfind("\t.size", 0) == 0)
      continue;
    out += line + "\n";
  }
  return out;
}

// Compiles TEXT as t.c in a directory of its own, in a child that first
// runs SETUP; the child's status is its error count, its standard error
// the messages.
outcome compile(const std::string &text, const std::function<void()> &setup = [] {}) {
  char pattern[] = "/tmp/c_parser_testXXXXXX";
  outcome result;
  if (!mkdtemp(pattern)) return result;
  std::string dir = pattern;
  std::ofstream(dir + "/t.c") << text;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return result;
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    dup2(pipe_fds[1], 2);
    if (chdir(dir.c_str()) != 0) _exit(100);
    char name[] = "morvin";
    char *argv[] = {name, nullptr};
    bool version;
    decode_command_line(1, argv, &version);
    progname = "morvin";
    quiet_flag = 1;
    asm_file_name = "t.s";
    setup();
    compile_file("t.c");
    // A run with errors leaves its assembler file unplaced: it is put in
    // place here so that what the recovery wrote can be looked at.
    host::install_output("t.s");
    std::ofstream left("left");
    if (current_declspecs || declspec_stack) left << "declaration specifiers\n";
    if (!global_bindings_p()) left << "binding level\n";
    left.close();
    std::fflush(nullptr);
    _exit(errorcount);
  }
  close(pipe_fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) result.messages.append(buffer, static_cast<size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.errors = WEXITSTATUS(status);
  result.assembly = body_of(read_file(dir + "/t.s"));
  result.left = read_file(dir + "/left");
  std::string command = "rm -rf " + dir;
  if (std::system(command.c_str()) != 0) result.errors = -1;
  return result;
}

TEST(Parser, DeclarationsAndTheirSpecifiers) {
  struct Case {
    const char *input;
    const char *assembly;
    const char *messages;
  };
  const Case cases[] = {
      {"int x = 3;", ".globl x\n.data\nx:\n\t.long 3\n", ""},
      {"static const int x = 1;", ".section\t.rodata\nx:\n\t.long 1\n", ""},
      {"typedef int T; static T x;", "\t.local\tx\n\t.comm\tx,4,4\n", ""},
      // The specifiers end with their declaration.
      {"char c; y;", "\t.comm\tc,1,1\n\t.comm\ty,4,4\n",
       "t.c:1: warning: data definition has no type or storage class\n"},
      {"int *p, a[3];", "\t.comm\tp,4,4\n\t.comm\ta,12,4\n", ""},
      {"int;", "",
       "t.c:1: warning: useless keyword or type name in empty declaration\n"
       "t.c:1: warning: empty declaration\n"},
      {";", "", ""},
      // Grouping, seen in the folded initialisers.
      {"int y = 10 - 3 - 2;", ".globl y\n.data\ny:\n\t.long 5\n", ""},
      {"int y = 1 ? 2 : 0 ? 3 : 4;", ".globl y\n.data\ny:\n\t.long 2\n", ""},
      {"int y = 2 + 3 * 4 << 1 == 28;", ".globl y\n.data\ny:\n\t.long 1\n", ""},
      {"int y = 100 / 10 / 5;", ".globl y\n.data\ny:\n\t.long 2\n", ""},
  };
  for (const Case &c : cases) {
    outcome o = compile(c.input);
    EXPECT_EQ(o.errors, 0) << c.input;
    EXPECT_EQ(o.assembly, c.assembly) << c.input;
    EXPECT_EQ(o.messages, c.messages) << c.input;
    EXPECT_EQ(o.left, "") << c.input;
  }

  outcome o = compile("x;", [] { pedantic = 1; });
  EXPECT_EQ(o.messages, "t.c:1: ANSI C forbids data definition with no type or storage class\n");
  EXPECT_EQ(o.errors, 1);
  o = compile("", [] { pedantic = 1; });
  EXPECT_EQ(o.messages, "t.c:1: warning: ANSI C forbids an empty source file\n");
  o = compile(";", [] { pedantic = 1; });
  EXPECT_EQ(o.messages, "t.c:1: warning: ANSI C does not allow extra `;' outside of a function\n");
  o = compile("x;", [] { flag_traditional = 1; });
  EXPECT_EQ(o.messages, "");
  EXPECT_EQ(o.assembly, "\t.comm\tx,4,4\n");
}

TEST(Parser, FunctionsAndStatements) {
  // An old-style definition: the parameter's declaration comes between the
  // declarator and the body.
  outcome o = compile("f(a) int a; { return a; }");
  EXPECT_EQ(o.errors, 0);
  EXPECT_EQ(o.messages, "");
  EXPECT_NE(o.assembly.find("f:\n\tpushl %ebp\n\tmovl %esp,%ebp\n\tmovl 8(%ebp),%eax\n"), std::string::npos)
      << o.assembly;

  // Assignment groups to the right: the other way would assign to a value.
  o = compile("int a, b, c; void f() { a = b = c; }");
  EXPECT_EQ(o.errors, 0);
  EXPECT_EQ(o.messages, "");
  o = compile("int a, b, c; void f() { (a = b) = c; }");
  EXPECT_EQ(o.errors, 1);
  EXPECT_EQ(o.messages, "t.c: In function `f':\nt.c:1: invalid lvalue in assignment\n");

  // Nested statements and blocks leave no binding level open.
  o = compile("int g(int n) { if (n) if (n > 1) { int k = n; return k; } else return 2; return 3; }");
  EXPECT_EQ(o.errors, 0);
  EXPECT_EQ(o.messages, "");
  EXPECT_EQ(o.left, "");
}

TEST(Parser, SyntaxErrorsAndRecovery) {
  outcome o = compile("int 3 4 5;\nint z;\n");
  EXPECT_EQ(o.messages, "t.c:1: parse error before `3'\n");
  EXPECT_EQ(o.assembly, "\t.comm\tz,4,4\n");
  EXPECT_EQ(o.errors, 1);

  o = compile("int a = ;\n");
  EXPECT_EQ(o.messages, "t.c:1: parse error before `;'\n");

  // Another error at the end of input within three tokens gives up: no
  // declaration is completed.
  o = compile("int f( {");
  EXPECT_EQ(o.messages, "t.c:1: parse error before `{'\n");
  EXPECT_EQ(o.assembly, "");
  EXPECT_EQ(o.errors, 1);
}

}  // namespace
}  // namespace compiler
