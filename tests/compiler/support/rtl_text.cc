// Small RTL printers of the compiler's unit tests.
#include "tests/compiler/support/rtl_text.h"

#include <cstdio>
#include <cstdlib>

namespace compiler::testing {

std::string printed_rtl(rtx x) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  print_rtl(f, x);
  std::fclose(f);
  std::string text(buf, len);
  std::free(buf);
  return text;
}

std::string rtl_line(rtx x) {
  std::string out;
  bool space = false;
  for (char c : printed_rtl(x)) {
    if (c == '\n' || c == ' ') {
      space = true;
      continue;
    }
    if (space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace compiler::testing
