// The x87 instructions without operands: each name with its two opcode
// bytes (the escape byte and a register-form ModRM byte). The assembler
// expands the rows into its templates, the disassembler into the name
// groups it selects by the ModRM rm field.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace i386_facts {

struct x87_fixed_row {
  const char *name;
  uint16_t opcode;
};

inline constexpr x87_fixed_row x87_fixed_rows[] = {
    {"fnop", 0xd9d0},   {"fchs", 0xd9e0},    {"fabs", 0xd9e1},   {"ftst", 0xd9e4},
    {"fxam", 0xd9e5},   {"fld1", 0xd9e8},    {"fldl2t", 0xd9e9}, {"fldl2e", 0xd9ea},
    {"fldpi", 0xd9eb},  {"fldlg2", 0xd9ec},  {"fldln2", 0xd9ed}, {"fldz", 0xd9ee},
    {"f2xm1", 0xd9f0},  {"fyl2x", 0xd9f1},   {"fptan", 0xd9f2},  {"fpatan", 0xd9f3},
    {"fxtract", 0xd9f4}, {"fprem1", 0xd9f5}, {"fdecstp", 0xd9f6}, {"fincstp", 0xd9f7},
    {"fprem", 0xd9f8},  {"fyl2xp1", 0xd9f9}, {"fsqrt", 0xd9fa},  {"fsincos", 0xd9fb},
    {"frndint", 0xd9fc}, {"fscale", 0xd9fd}, {"fsin", 0xd9fe},   {"fcos", 0xd9ff},
    {"fucompp", 0xdae9}, {"fcompp", 0xded9},
};

// The opcode of the row named NAME; a name without a row does not compile.
consteval uint16_t x87_fixed_opcode(std::string_view name) {
  for (const x87_fixed_row &row : x87_fixed_rows)
    if (name == row.name) return row.opcode;
  throw "no x87 row of that name";
}

// The names of the eight opcodes from FIRST (rm 0) on, MISSING where no
// row has the opcode.
consteval std::array<const char *, 8> x87_fixed_names(uint16_t first, const char *missing) {
  std::array<const char *, 8> names{};
  for (unsigned rm = 0; rm < 8; rm++) {
    names[rm] = missing;
    for (const x87_fixed_row &row : x87_fixed_rows)
      if (row.opcode == first + rm) names[rm] = row.name;
  }
  return names;
}

}  // namespace i386_facts
