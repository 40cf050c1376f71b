// Placeholder until the archive scripts are written.
#include <cstdio>

#include "objlib/util/util.h"
#include "tools/quenby/quenby.h"

namespace tools {

void archiver_script_mode() {
  std::fprintf(stderr, "%s: sorry, not implemented: archiver_script_mode\n", options.program_name);
  util::exit_with_cleanup(1);
}

}  // namespace tools
