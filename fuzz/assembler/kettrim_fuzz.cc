// Any bytes given to kettrim as a source file end with an object file or
// messages, never a crash; the source can .include itself.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/common/forked_run.h"

int kettrim_entry(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string &dir = fuzz_support::work_dir();
  fuzz_support::write_file(dir + "/in.s", data, size);
  fuzz_support::run_forked(kettrim_entry, {"kettrim", "-I", ".", "-o", "in.o", "in.s"});
  return 0;
}
