// Any bytes given to morvin as a preprocessed C unit end with assembly text
// or messages, never a crash. The first byte picks the option set: syntax
// and type checking only, the whole compiler at -O0 (with warnings, the
// traditional dialect, pedantic checks or the parser's trace), -O, or the
// back end's other roads: -O2 with stabs, -O3 with unrolling, position-
// independent code and DWARF.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/driver/toplev.h"
#include "fuzz/common/forked_run.h"

namespace {

int morvin_entry(int argc, char **argv) { compiler::toplev_main(argc, argv); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const char *const option_sets[][3] = {
      {"-fsyntax-only", nullptr, nullptr},
      {"-O0", nullptr, nullptr},
      {"-O0", "-Wall", "-W"},
      {"-O0", "-traditional", nullptr},
      {"-fsyntax-only", "-pedantic", "-Wall"},
      {"-O0", "-g", nullptr},
      {"-fsyntax-only", "-dy", nullptr},
      {"-O", nullptr, nullptr},
      {"-O2", "-g", nullptr},
      {"-O3", "-funroll-loops", nullptr},
      {"-O2", "-fpic", nullptr},
      {"-gdwarf", nullptr, nullptr},
  };
  const size_t sets = sizeof option_sets / sizeof option_sets[0];
  if (size == 0) return 0;
  const std::string &dir = fuzz_support::work_dir();
  fuzz_support::write_file(dir + "/unit.i", data + 1, size - 1);
  std::vector<std::string> args = {"morvin", "-quiet"};
  for (const char *option : option_sets[data[0] % sets])
    if (option != nullptr) args.push_back(option);
  args.push_back("unit.i");
  args.push_back("-o");
  args.push_back("unit.s");
  fuzz_support::run_forked(morvin_entry, args);
  return 0;
}
