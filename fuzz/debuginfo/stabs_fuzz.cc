// Feeds arbitrary stabs to the stabs reader and prints whatever it built.
// Input: records of a type byte, a 16-bit desc, a 32-bit value and a
// NUL-terminated string, in that order, until the data ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/debuginfo/debug.h"
#include "tools/debuginfo/stabs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace debuginfo;
  static FILE *sink = fopen("/dev/null", "w");
  // The reader keeps pointers to the strings for the handle's lifetime:
  // they point into one copy of the input, whose last string gets the NUL
  // it may lack.  The copy and the handle's storage go with the input.
  std::string text(reinterpret_cast<const char *>(data), size);
  debug_storage *storage = debug_storage_begin();
  debug_handle *h = debug_handle_new();
  stab_handle *s = start_stab(h, nullptr, true, nullptr, 0);
  size_t at = 0;
  bool ok = true;
  while (ok && size - at >= 7) {
    int type = data[at];
    int desc = data[at + 1] | data[at + 2] << 8;
    uint32_t value;
    memcpy(&value, data + at + 3, 4);
    at += 7;
    const char *string = text.c_str() + at;
    at += strnlen(string, size - at);
    at += at < size;  // the string's NUL
    ok = parse_stab(h, s, type, desc, value, string);
  }
  if (ok && finish_stab(h, s)) prdbg_print_handle(sink, h);
  debug_storage_release(storage);
  return 0;
}
