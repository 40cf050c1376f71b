// Decodes every instruction of the input in turn, as vindle -d walks a
// section: each step must consume at least one byte of the buffer and at
// most the 20 the fetch buffer holds, or report a read past the end.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/dump/disasm/disasm.h"

namespace {

int collect(void *stream, const char *format, ...) {
  char piece[256];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  static_cast<std::string *>(stream)->append(piece);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  dump::disasm_info info;
  std::string text;
  info.print_func = collect;
  info.stream = &text;
  info.read_memory = dump::disasm_read_buffer;
  info.memory_error = dump::disasm_memory_error;
  info.print_address = dump::disasm_print_address;
  info.buffer = data;
  info.buffer_vma = 0x1000;
  info.buffer_length = static_cast<uint32_t>(size);
  for (uint32_t offset = 0; offset < size;) {
    text.clear();
    int length = dump::i386_print_instruction(0x1000 + offset, &info);
    if (length < 0) break;
    if (length == 0 || length > 20 || offset + static_cast<uint32_t>(length) > size) abort();
    offset += static_cast<uint32_t>(length);
  }
  return 0;
}
