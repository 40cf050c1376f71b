// The i386 opcode templates, registers, segments and prefixes.
#pragma once

#include <array>
#include <cstdint>

#include "support/i386/prefixes.h"
#include "support/i386/registers.h"

namespace assembler {

enum : uint32_t {
  R8 = 0x1, R16 = 0x2, R32 = 0x4, I8 = 0x8, I8S = 0x10, I16 = 0x20, I32 = 0x40, I1 = 0x80,
  D8 = 0x200, D16 = 0x400, D32 = 0x800, M8 = 0x1000, M16 = 0x2000, M32 = 0x4000, BIDX = 0x8000,
  PORT = 0x10000, COUNT = 0x20000, CTRL = 0x40000, DBG = 0x80000, TST = 0x100000, FREG = 0x200000,
  FACC = 0x400000, SEG2 = 0x800000, SEG3 = 0x1000000, ACC = 0x2000000, ABSJ = 0x4000000,
  AB8 = 0x8000000, AB16 = 0x10000000, AB32 = 0x20000000,
  REG = 0x7, WREG = R16 | R32, IMM = 0x78, DISP = 0xe00, MEM = 0xfe00, WMEM = 0xee00,
  IMPLICIT_REGS = 0x2430000, MATCH_MASK = 0x4009000, SPECIAL_REGS = 0x19c0000,
};

enum : uint32_t {
  W_BIT = 0x1, D_BIT = 0x2, SHORT_REG = 0x10, SHORT_REG_W = 0x20, SEG2_SHORT = 0x40,
  SEG3_SHORT = 0x80, REL_JUMP = 0x100, FAR_JUMP = 0x200, FLOAT_D = 0x400, NO_MODRM = 0x800,
  MODRM = 0x1000, IMUL_DUP = 0x2000, JUMP_BYTE = 0x4000, JUMP_DWORD = 0x8000,
  REVERSE_REGS = 0x10000, SUFFIX_W = 0x20000, SUFFIX_L = 0x40000,
};

// Prefix bytes: the segment overrides, the size overrides, lock, wait and
// the repeat prefixes (the facts shared with the disassembler).
using i386_facts::ADDR_SIZE_PREFIX;
using i386_facts::CS_PREFIX;
using i386_facts::DATA_SIZE_PREFIX;
using i386_facts::DS_PREFIX;
using i386_facts::ES_PREFIX;
using i386_facts::FS_PREFIX;
using i386_facts::GS_PREFIX;
using i386_facts::LOCK_PREFIX;
using i386_facts::REPE_PREFIX;
using i386_facts::REPNE_PREFIX;
using i386_facts::SS_PREFIX;
using i386_facts::WAIT_PREFIX;

// The extension opcode of a template that has none.
constexpr uint32_t NO_EXTENSION = 0xff;

struct opcode_template {
  const char *name;
  uint32_t operand_count;
  uint32_t base_opcode;
  uint32_t extension_opcode;
  uint32_t modifier;
  uint32_t operand_types[3];
};

struct template_range {
  const opcode_template *first, *end;
};

struct register_entry {
  const char *name;
  uint32_t type;
  uint32_t number;
};

struct segment_entry {
  const char *name;
  uint8_t prefix;
};

struct opcode_prefix {
  const char *name;
  uint8_t byte;
};

// The shared register facts expanded: names without "%", operand types.
extern const std::array<register_entry, i386_facts::REGISTER_COUNT> register_table;
extern const int register_count;
extern const segment_entry segment_table[7];
extern const segment_entry *const segment_by_register[6];
// The segment the moffs forms of mov use unless overridden.
extern const segment_entry *const ds_segment;
extern const segment_entry *const default_segment_rm[3][8];
extern const segment_entry *const default_segment_sib[3][8];
extern const opcode_prefix prefix_table[];
extern const int prefix_count;

const template_range *lookup_mnemonic(const char *name);

// Every template, in table order.
template_range i386_all_templates();

// The first template of RANGE that takes COUNT operands of the given types,
// tried reversed where the template allows (DIRECTION is then D_BIT or
// FLOAT_D, else 0); OVERLAP receives each given type met with the
// template's. Null when none does.
const opcode_template *i386_first_match(const template_range &range, unsigned count,
                                        const uint32_t *types, uint32_t *overlap,
                                        uint32_t *direction);

// The immediate operand types that a constant VALUE can take.
uint32_t i386_immediate_types(int32_t value);
const register_entry *lookup_register(const char *name);
const opcode_prefix *lookup_prefix(const char *name);
extern const register_entry *esp_register;
extern const register_entry *ebp_register;

extern unsigned char opcode_chars[256], register_chars[256], operand_chars[256],
    identifier_chars[256], space_chars[256], digit_chars[256];

}  // namespace assembler
