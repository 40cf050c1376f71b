// The i386 opcode templates, registers, segments and prefixes.
#pragma once

#include <array>
#include <cstdint>

#include "support/i386/opcodes.h"
#include "support/i386/prefixes.h"
#include "support/i386/registers.h"

namespace assembler {

// The operand-type and modifier bits of the shared opcode rows.
using namespace i386_facts::operand_bits;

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

using i386_facts::NO_EXTENSION;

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
