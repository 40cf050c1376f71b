// Allocation that never returns null: on failure the program ends with a
// message giving the request and how much the heap had grown so far.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "support/util/util.h"

namespace util {

namespace {

const char *alloc_program_name = "";
// The heap's break when the program name was first set; before that the
// break at start-up stands in for the end of the program's static data.
char *first_break = nullptr;
char *const startup_break = static_cast<char *>(sbrk(0));

[[noreturn]] void out_of_memory(const char *verb, size_t size) {
  char *base = first_break ? first_break : startup_break;
  unsigned long grown = static_cast<unsigned long>(static_cast<char *>(sbrk(0)) - base);
  std::fprintf(stderr, "\n%s%sCan not %s %lu bytes after allocating %lu bytes\n", alloc_program_name,
               *alloc_program_name ? ": " : "", verb, static_cast<unsigned long>(size), grown);
  exit_with_cleanup(1);
}

[[noreturn]] void new_failed() {
  char *base = first_break ? first_break : startup_break;
  unsigned long grown = static_cast<unsigned long>(static_cast<char *>(sbrk(0)) - base);
  std::fprintf(stderr, "\n%s%sCan not allocate memory after allocating %lu bytes\n", alloc_program_name,
               *alloc_program_name ? ": " : "", grown);
  exit_with_cleanup(1);
}

}  // namespace

void allocation_failed(size_t size) { out_of_memory("allocate", size); }

void install_allocation_failure_handler() { std::set_new_handler(new_failed); }

void set_alloc_program_name(const char *name) {
  alloc_program_name = name;
  if (!first_break) first_break = static_cast<char *>(sbrk(0));
}

void *checked_malloc(size_t size) {
  if (size == 0) size = 1;
  void *block = std::malloc(size);
  if (!block) out_of_memory("allocate", size);
  return block;
}

void *checked_realloc(void *block, size_t size) {
  if (size == 0) size = 1;
  void *result = block ? std::realloc(block, size) : std::malloc(size);
  if (!result) out_of_memory("reallocate", size);
  return result;
}

char *checked_strdup(const char *text) {
  size_t len = std::strlen(text) + 1;
  return static_cast<char *>(std::memcpy(checked_malloc(len), text, len));
}

}  // namespace util
