// The disassembler interface: the record through which a program hands an
// instruction printer its bytes and its output callbacks, and the printers
// that can be selected through it. The printer knows nothing of files or
// sections; it reads through read_memory and prints through print_func and
// print_address.
#pragma once

#include <cstdint>

namespace dump {

struct disasm_info;

// Formatted print, called with `stream` as its first argument.
using disasm_print_fn = int (*)(void *stream, const char *format, ...);

enum { DISASM_BIG_ENDIAN = 0, DISASM_LITTLE_ENDIAN = 1, DISASM_UNKNOWN_ENDIAN = 2 };

// Status of a read that falls outside the buffer.
constexpr int DISASM_READ_OUT_OF_BOUNDS = 5;

struct disasm_info {
  disasm_print_fn print_func = nullptr;
  void *stream = nullptr;
  void *application_data = nullptr;
  int arch = 0;               // architecture code of the file (8: i386)
  unsigned long mach = 0;     // machine number
  int endian = DISASM_UNKNOWN_ENDIAN;
  void *private_data = nullptr;  // the printer's own, during one call

  // Copies LENGTH bytes at target address ADDRESS to DEST; 0 or a status.
  int (*read_memory)(uint32_t address, unsigned char *dest, unsigned length,
                     disasm_info *info) = nullptr;
  // Reports a failed read.
  void (*memory_error)(int status, uint32_t address, disasm_info *info) = nullptr;
  // Prints an address operand.
  void (*print_address)(uint32_t address, disasm_info *info) = nullptr;

  // The bytes being disassembled and the target address of the first one.
  const unsigned char *buffer = nullptr;
  uint32_t buffer_vma = 0;
  uint32_t buffer_length = 0;
};

// Default callbacks: read from the record's buffer, report a failed read,
// print an address as "0x%x".
int disasm_read_buffer(uint32_t address, unsigned char *dest, unsigned length,
                       disasm_info *info);
void disasm_memory_error(int status, uint32_t address, disasm_info *info);
void disasm_print_address(uint32_t address, disasm_info *info);

// Decodes and prints the i386 instruction at ADDRESS; returns its length in
// bytes, or -1 when its bytes could not be read.
int i386_print_instruction(uint32_t address, disasm_info *info);

}  // namespace dump
