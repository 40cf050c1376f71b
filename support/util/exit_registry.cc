// The shared exit routine and the registry of clean-up functions it runs
// (the linker and the archiver remove half-written output there, the
// assembler prints its statistics), plus the run clock.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "support/host/host.h"
#include "support/util/util.h"

namespace util {

void (*cleanup_routine)() = nullptr;

namespace {

constexpr int EXIT_FUNCTIONS_PER_BLOCK = 32;

struct exit_function_block {
  exit_function_block *next;  // the next older block
  int count;
  void (*functions[EXIT_FUNCTIONS_PER_BLOCK])();
};

exit_function_block first_block;
exit_function_block *current_block = &first_block;

}  // namespace

bool close_standard_output() { return host::close_written_stream(stdout); }

void exit_with_cleanup(int status) {
  // Taken before the call so that a clean-up that exits again cannot loop.
  void (*routine)() = cleanup_routine;
  cleanup_routine = nullptr;
  if (routine) routine();
  std::exit(status);
}

int register_exit_function(void (*function)()) {
  cleanup_routine = run_exit_functions;
  if (current_block->count == EXIT_FUNCTIONS_PER_BLOCK) {
    auto *block = static_cast<exit_function_block *>(std::calloc(1, sizeof(exit_function_block)));
    if (!block) return -1;
    block->next = current_block;
    current_block = block;
  }
  current_block->functions[current_block->count++] = function;
  return 0;
}

void run_exit_functions() {
  for (exit_function_block *block = current_block; block; block = block->next)
    for (int i = block->count - 1; i >= 0; i--) block->functions[i]();
}

unsigned run_time_microseconds() {
  // The host clock in hundredths of a second, scaled to microseconds.
  unsigned long hundredths = static_cast<unsigned long>(std::clock()) / (CLOCKS_PER_SEC / 100);
  return static_cast<unsigned>(hundredths * 10000u);
}

}  // namespace util
