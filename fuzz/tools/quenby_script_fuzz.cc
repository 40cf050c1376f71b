// Any bytes given to quenby -M as a script end with the archive work done or
// messages, never a crash.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/common/forked_run.h"

namespace tools {
int archiver_main(int argc, char **argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string &dir = fuzz_support::work_dir();
  fuzz_support::write_file(dir + "/script", data, size);
  fuzz_support::run_forked(tools::archiver_main, {"quenby", "-M"}, dir + "/script");
  return 0;
}
