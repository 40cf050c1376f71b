// The i386 opcode tables and the operand routines they name. Internal to
// the decoder: the tables are in i386_opcodes.cc, the routines in
// i386_decode.cc.
#pragma once

#include <array>

namespace dump {

// Mode codes of an operand slot.
enum : int {
  MODE_NONE = 0,   // memory-only operand without a size (lea, les ...)
  MODE_BYTE = 1,   // b
  MODE_VSIZE = 2,  // v: 32-bit, or 16-bit under the operand-size prefix
  MODE_WORD = 3,   // w
  MODE_DWORD = 4,  // d
  MODE_X87_ESCAPE = 50,
  // Register codes for the fixed-register kind.
  REG_ES = 100, REG_CS, REG_SS, REG_DS, REG_FS, REG_GS,
  REG_EAX = 107, REG_ECX, REG_EDX, REG_EBX, REG_ESP, REG_EBP, REG_ESI, REG_EDI,
  MODE_FAR = 115,  // p
  REG_AL = 116, REG_CL, REG_DL, REG_BL, REG_AH, REG_CH, REG_DH, REG_BH,
  REG_AX = 124, REG_CX, REG_DX, REG_BX, REG_SP, REG_BP, REG_SI, REG_DI,
  REG_INDIR_DX = 150,
};

using operand_routine = void (*)(int mode);

struct operand_slot {
  operand_routine routine;
  int mode;
};

// A template of null is a reference: the x87 escape when the first mode is
// MODE_X87_ESCAPE, else the group whose number is the first mode.
struct opcode_entry {
  const char *name;
  operand_slot operands[3];
};

void op_modrm_rm(int mode);
void op_modrm_reg(int mode);
void op_fixed_register(int mode);
void op_immediate(int mode);
void op_signed_immediate(int mode);
void op_relative_target(int mode);
void op_direct_address(int mode);
void op_memory_offset(int mode);
void op_string_destination(int mode);
void op_string_source(int mode);
void op_segment_register(int mode);
void op_control_register(int mode);
void op_debug_register(int mode);
void op_test_register(int mode);
void op_rm_register(int mode);
void op_indirect_rm(int mode);
void op_fpu_top(int mode);
void op_fpu_register(int mode);

extern const std::array<opcode_entry, 256> one_byte_map;
extern const std::array<opcode_entry, 256> two_byte_map;
extern const std::array<unsigned char, 256> modrm_flags_one_byte;
extern const std::array<unsigned char, 256> modrm_flags_two_byte;
extern const std::array<std::array<opcode_entry, 8>, 17> group_maps;
extern const std::array<std::array<const char *, 8>, 8> x87_memory_names;
extern const std::array<std::array<opcode_entry, 8>, 8> x87_register_maps;
extern const std::array<std::array<const char *, 8>, 9> x87_register_name_groups;

// The register names by number, from the shared register facts.
extern const std::array<const char *, 8> register_names_32;
extern const std::array<const char *, 8> register_names_16;
extern const std::array<const char *, 8> register_names_8;
extern const std::array<const char *, 8> segment_register_names;
extern const char *const address_names_16[8];

}  // namespace dump
