// The bounds of the coverage counters, which the linker gives the start and
// end of their section. This file is compiled without coverage: the coverage
// pass makes symbols of these names in every module it instruments, and a
// reference of our own there would take the place of its own.
#include <cstdint>

extern "C" __attribute__((visibility("hidden"))) uint8_t __start___sancov_cntrs[];
extern "C" __attribute__((visibility("hidden"))) uint8_t __stop___sancov_cntrs[];

uint8_t *fuzz_counters_begin() { return __start___sancov_cntrs; }
uint8_t *fuzz_counters_end() { return __stop___sancov_cntrs; }
