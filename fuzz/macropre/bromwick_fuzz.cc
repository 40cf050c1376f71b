// Any bytes given to bromwick as a source file end with output or messages,
// never a crash; the source can .INCLUDE itself, with an -I directory that
// does not hold it.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/common/forked_run.h"

int bromwick_entry(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string &dir = fuzz_support::work_dir();
  static bool made = (mkdir((dir + "/other").c_str(), 0755), true);
  (void)made;
  fuzz_support::write_file(dir + "/in.s", data, size);
  std::vector<std::string> args = {"bromwick", "-Iother", "in.s"};
  if (size > 0 && (data[0] & 1)) args.insert(args.begin() + 1, "-a");
  if (size > 0 && (data[0] & 2)) args.insert(args.begin() + 1, "-M");
  fuzz_support::run_forked(bromwick_entry, args);
  return 0;
}
