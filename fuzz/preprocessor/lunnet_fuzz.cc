// Any bytes given to lunnet as a translation unit end with output or
// messages, never a crash. The first byte picks the option set; the rest is
// the unit, which can include itself or a header of the include directory.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/common/forked_run.h"
#include "preprocessor/preprocessor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const char *const option_sets[][2] = {
      {nullptr, nullptr}, {"-traditional", nullptr}, {"-C", nullptr},
      {"-dM", nullptr},   {"-M", nullptr},           {"-traditional", "-C"},
  };
  const size_t sets = sizeof option_sets / sizeof option_sets[0];
  if (size == 0) return 0;
  const std::string &dir = fuzz_support::work_dir();
  static bool made = [&] {
    std::string inc = dir + "/inc";
    mkdir(inc.c_str(), 0755);
    static const char header[] = "#define H_VALUE 1\n#define H_CALL(a, b) a ## b\n";
    fuzz_support::write_file(inc + "/h.h", reinterpret_cast<const uint8_t *>(header), sizeof header - 1);
    return true;
  }();
  (void)made;
  fuzz_support::write_file(dir + "/unit.c", data + 1, size - 1);
  fuzz_support::write_file(dir + "/inc/self.h", data + 1, size - 1);
  std::vector<std::string> args = {"lunnet", "-nostdinc", "-Iinc"};
  for (const char *option : option_sets[data[0] % sets])
    if (option != nullptr) args.push_back(option);
  args.push_back("unit.c");
  args.push_back("-o");
  args.push_back("unit.i");
  fuzz_support::run_forked(preprocessor::lunnet_main, args);
  return 0;
}
