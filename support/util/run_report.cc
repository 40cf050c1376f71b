// What the programs report about a run: the run-statistics lines of the
// assembler and the linker, and the version line with the release text.
#include <unistd.h>

#include <cstdio>

#include "support/util/util.h"

namespace util {

const char *const release_text = ORV_VERSION;

void print_run_statistics(FILE *stream, const char *program, const char *activity,
                          unsigned start, const char *data_start) {
  unsigned used = run_time_microseconds() - start;
  std::fprintf(stream, "%s: total time in %s: %ld.%06ld\n", program, activity,
               static_cast<long>(used / 1000000), static_cast<long>(used % 1000000));
  std::fprintf(stream, "%s: data size %ld\n", program,
               static_cast<long>(static_cast<char *>(sbrk(0)) - data_start));
}

void print_version_line(const char *program) {
  std::printf("Orv %s version %s\n", program, release_text);
}

}  // namespace util
