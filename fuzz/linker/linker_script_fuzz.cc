// Any bytes given to wexbury as a linker script (-T) or as an MRI script (-c)
// end with an output file or messages, never a crash: the scanner, the
// grammar, the folding of expressions when they are built and their
// evaluation in the link of one small object.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/common/forked_run.h"
#include "linker/link/wex.h"

namespace {

int wexbury_entry(int argc, char **argv) { linker::linker_main(argc, argv); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const std::string &dir = fuzz_support::work_dir();
  fuzz_support::write_file(dir + "/script", data + 1, size - 1);
  const char *object = getenv("ORV_FUZZ_OBJECT");
  std::vector<std::string> args = {"wexbury", "-o", "a.out", (data[0] & 1) ? "-c" : "-T", "script"};
  if (object != nullptr) args.push_back(object);
  fuzz_support::run_forked(wexbury_entry, args);
  return 0;
}
