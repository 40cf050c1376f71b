// Any bytes given to tarvek as a preprocessed C++ unit end with assembly
// text or messages, never a crash. The first byte picks the option set:
// -O0, -O2, exceptions with run-time type information, stabs debugging
// information, or the same at -O2 together. The compiler keeps its state
// in globals and ends through exit, so every input runs in a child process.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/driver/toplev.h"
#include "fuzz/common/forked_run.h"

namespace {

int tarvek_entry(int argc, char **argv) { compiler::toplev_main(argc, argv); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const char *const option_sets[][4] = {
      {"-O0", nullptr, nullptr, nullptr},
      {"-O2", nullptr, nullptr, nullptr},
      {"-fhandle-exceptions", "-frtti", nullptr, nullptr},
      {"-g", nullptr, nullptr, nullptr},
      {"-O2", "-g", "-fhandle-exceptions", "-frtti"},
  };
  const size_t sets = sizeof option_sets / sizeof option_sets[0];
  if (size == 0) return 0;
  const std::string &dir = fuzz_support::work_dir();
  fuzz_support::write_file(dir + "/unit.ii", data + 1, size - 1);
  std::vector<std::string> args = {"tarvek", "-quiet"};
  for (const char *option : option_sets[data[0] % sets])
    if (option != nullptr) args.push_back(option);
  args.push_back("unit.ii");
  args.push_back("-o");
  args.push_back("unit.s");
  fuzz_support::run_forked(tarvek_entry, args);
  return 0;
}
