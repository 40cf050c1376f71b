// The C++ front end's numbered internal consistency checks.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// The internal errors reported so far.
int abortcount;

constexpr const char *bug_report_line = "Please submit a full bug report to the tool chain's maintainers.";

// One line on standard error, located at the input position when known.
void ack(const char *format, int number) {
  if (input_filename)
    std::fprintf(stderr, "%s:%d: ", input_filename, lineno);
  else
    std::fprintf(stderr, "%s: ", progname);
  std::fprintf(stderr, format, number);
  std::fprintf(stderr, "\n");
}

void report_internal_error(int n) {
  if (n == 0)
    error("Internal compiler error.");
  else
    error("Internal compiler error %d.", n);
}

}  // namespace

void my_friendly_abort(int n) {
  if (abortcount == 1) {
    current_function_decl = nullptr;
  } else if (errorcount > 0 || sorrycount > 0) {
    if (abortcount > 1) {
      ack(n == 0 ? "Internal compiler error." : "Internal compiler error %d.", n);
      ack(bug_report_line, 0);
    } else {
      error("confused by earlier errors, bailing out");
    }
    std::exit(34);
  }
  abortcount++;
  report_internal_error(n);
  fatal("%s", bug_report_line);
}

void my_friendly_assert(int condition, int n) {
  if (!condition) my_friendly_abort(n);
}

}  // namespace compiler
