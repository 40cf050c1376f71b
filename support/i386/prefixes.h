// The i386 prefix bytes, the names the disassembler gives them, and the
// segment registers that the override prefixes select.
#pragma once

#include <cstdint>
#include <iterator>

namespace i386_facts {

enum : uint8_t {
  ES_PREFIX = 0x26, CS_PREFIX = 0x2e, SS_PREFIX = 0x36, DS_PREFIX = 0x3e, FS_PREFIX = 0x64,
  GS_PREFIX = 0x65, DATA_SIZE_PREFIX = 0x66, ADDR_SIZE_PREFIX = 0x67, WAIT_PREFIX = 0x9b,
  LOCK_PREFIX = 0xf0, REPNE_PREFIX = 0xf2, REPE_PREFIX = 0xf3,
};

struct prefix_fact {
  uint8_t byte;
  const char *name;  // as the disassembler prints the prefix alone
};

// The twelve prefix bytes; the disassembler's prefix set gives entry K the
// bit 1 << K.
inline constexpr prefix_fact prefixes[] = {
    {REPE_PREFIX, "repz"}, {REPNE_PREFIX, "repnz"}, {LOCK_PREFIX, "lock"},
    {CS_PREFIX, "cs"},     {SS_PREFIX, "ss"},       {DS_PREFIX, "ds"},
    {ES_PREFIX, "es"},     {FS_PREFIX, "fs"},       {GS_PREFIX, "gs"},
    {DATA_SIZE_PREFIX, "data16"}, {ADDR_SIZE_PREFIX, "addr16"}, {WAIT_PREFIX, "fwait"},
};

// The position of BYTE in prefixes, or -1 when it is no prefix.
constexpr int prefix_index(unsigned byte) {
  for (int k = 0; k < static_cast<int>(std::size(prefixes)); k++)
    if (prefixes[k].byte == byte) return k;
  return -1;
}

struct segment_override {
  const char *name;  // with its "%"
  uint8_t number;    // the segment register's number
  uint8_t prefix;
};

// The segment override prefixes, in the order the assembler's segment
// table and the disassembler's override texts follow.
inline constexpr segment_override segment_overrides[] = {
    {"%cs", 1, CS_PREFIX}, {"%ds", 3, DS_PREFIX}, {"%ss", 2, SS_PREFIX},
    {"%es", 0, ES_PREFIX}, {"%fs", 4, FS_PREFIX}, {"%gs", 5, GS_PREFIX},
};

}  // namespace i386_facts
