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
    const uint8_t *end = static_cast<const uint8_t *>(memchr(data + at, 0, size - at));
    size_t length = end ? static_cast<size_t>(end - (data + at)) : size - at;
    // The reader keeps pointers to the strings for the handle's lifetime.
    std::string *text = new std::string(reinterpret_cast<const char *>(data + at), length);
    at += end ? length + 1 : length;
    ok = parse_stab(h, s, type, desc, value, text->c_str());
  }
  if (ok && finish_stab(h, s)) prdbg_print_handle(sink, h);
  return 0;
}
