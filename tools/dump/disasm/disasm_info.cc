// The default callbacks of the disassembler interface record.
#include "tools/dump/disasm/disasm.h"

#include <cstring>

namespace dump {

int disasm_read_buffer(uint32_t address, unsigned char *dest, unsigned length,
                       disasm_info *info) {
  if (address < info->buffer_vma) return DISASM_READ_OUT_OF_BOUNDS;
  uint32_t offset = address - info->buffer_vma;
  if (offset > info->buffer_length || length > info->buffer_length - offset)
    return DISASM_READ_OUT_OF_BOUNDS;
  memcpy(dest, info->buffer + offset, length);
  return 0;
}

void disasm_memory_error(int status, uint32_t address, disasm_info *info) {
  if (status == DISASM_READ_OUT_OF_BOUNDS)
    info->print_func(info->stream, "Address 0x%x is out of bounds.\n", address);
  else
    info->print_func(info->stream, "Unknown error %d\n", status);
}

void disasm_print_address(uint32_t address, disasm_info *info) {
  info->print_func(info->stream, "0x%x", address);
}

}  // namespace dump
