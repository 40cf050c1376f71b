// The fields of the i386 ModRM and SIB bytes and the field values that
// select a special form. A SIB byte has the ModRM layout: scale in the mod
// bits, index in reg, base in rm.
#pragma once

namespace i386_facts {

// A ModRM (or SIB) byte of its three fields, and each field of a byte.
constexpr unsigned modrm_byte(unsigned mod, unsigned reg, unsigned rm) {
  return (mod << 6) | (reg << 3) | rm;
}
constexpr unsigned modrm_mod(unsigned byte) { return (byte >> 6) & 3; }
constexpr unsigned modrm_reg(unsigned byte) { return (byte >> 3) & 7; }
constexpr unsigned modrm_rm(unsigned byte) { return byte & 7; }

enum : unsigned {
  MOD_NO_DISP = 0,   // no displacement (but see RM_NO_BASE)
  MOD_DISP8 = 1,     // an 8-bit displacement
  MOD_DISP32 = 2,    // a 32-bit displacement (16-bit in 16-bit addressing)
  MOD_REGISTER = 3,  // rm names a register
  RM_SIB = 4,        // 32-bit addressing: a SIB byte follows
  RM_NO_BASE = 5,    // with mod 0 (and as a SIB base): no base, a 32-bit displacement
  SIB_NO_INDEX = 4,  // the SIB index that means no index
  RM16_DIRECT = 6,   // 16-bit addressing with mod 0: a 16-bit address alone
};

}  // namespace i386_facts
