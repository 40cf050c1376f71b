// The x87 instructions whose second byte is a register-form ModRM byte:
// those without operands, each name with its two opcode bytes, and those
// on a register %st(i), by the opcode of %st(0) and their operand form. The
// assembler expands the rows into its templates, the disassembler into its
// register-form entries and the name groups it selects by the rm field.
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

// How an instruction on %st(i) is written: that register alone, or it and
// %st (the conditional moves and the comparisons that set the flags).
enum x87_register_form : uint8_t { X87_ONE_REGISTER, X87_REGISTER_AND_TOP };

struct x87_register_row {
  const char *name;
  uint16_t opcode;  // with %st(0); %st(i) adds i
  x87_register_form form;
};

inline constexpr x87_register_row x87_register_rows[] = {
    {"fld", 0xd9c0, X87_ONE_REGISTER},       {"fxch", 0xd9c8, X87_ONE_REGISTER},
    {"fcom", 0xd8d0, X87_ONE_REGISTER},      {"fcomp", 0xd8d8, X87_ONE_REGISTER},
    {"ffree", 0xddc0, X87_ONE_REGISTER},     {"fst", 0xddd0, X87_ONE_REGISTER},
    {"fstp", 0xddd8, X87_ONE_REGISTER},      {"fucom", 0xdde0, X87_ONE_REGISTER},
    {"fucomp", 0xdde8, X87_ONE_REGISTER},    {"ffreep", 0xdfc0, X87_ONE_REGISTER},
    {"fcmovb", 0xdac0, X87_REGISTER_AND_TOP}, {"fcmove", 0xdac8, X87_REGISTER_AND_TOP},
    {"fcmovbe", 0xdad0, X87_REGISTER_AND_TOP}, {"fcmovu", 0xdad8, X87_REGISTER_AND_TOP},
    {"fcmovnb", 0xdbc0, X87_REGISTER_AND_TOP}, {"fcmovne", 0xdbc8, X87_REGISTER_AND_TOP},
    {"fcmovnbe", 0xdbd0, X87_REGISTER_AND_TOP}, {"fcmovnu", 0xdbd8, X87_REGISTER_AND_TOP},
    {"fucomi", 0xdbe8, X87_REGISTER_AND_TOP}, {"fcomi", 0xdbf0, X87_REGISTER_AND_TOP},
    {"fucomip", 0xdfe8, X87_REGISTER_AND_TOP}, {"fcomip", 0xdff0, X87_REGISTER_AND_TOP},
};

// The row named NAME, or the row of OPCODE; a missing one does not compile.
consteval const x87_register_row &x87_register_row_named(std::string_view name) {
  for (const x87_register_row &row : x87_register_rows)
    if (name == row.name) return row;
  throw "no x87 register row of that name";
}
// The row of opcode; a missing one does not compile.
consteval const x87_register_row &x87_register_row_at(uint16_t opcode) {
  for (const x87_register_row &row : x87_register_rows)
    if (row.opcode == opcode) return row;
  throw "no x87 register row with that opcode";
}

}  // namespace i386_facts
