// The constant tables that drive the i386 decoder: the one-byte and two-byte
// opcode maps with their ModRM flags, the groups selected by the ModRM reg
// field, the x87 tables and the register names. An entry's first operand is
// the AT&T destination; the decoder prints the operands in reverse. The
// register names, the condition-code rows and the operandless x87 names are
// expansions of the facts the assembler shares (support/i386).
#include "tools/dump/disasm/i386_opcodes.h"

#include "support/i386/conditions.h"
#include "support/i386/registers.h"
#include "support/i386/x87.h"

namespace dump {
namespace {

// Operand notation: a letter group for the kind, a lower-case mode letter.
constexpr operand_slot Eb{op_modrm_rm, MODE_BYTE};
constexpr operand_slot Ev{op_modrm_rm, MODE_VSIZE};
constexpr operand_slot Ew{op_modrm_rm, MODE_WORD};
constexpr operand_slot E0{op_modrm_rm, MODE_NONE};
constexpr operand_slot Gb{op_modrm_reg, MODE_BYTE};
constexpr operand_slot Gv{op_modrm_reg, MODE_VSIZE};
constexpr operand_slot Gw{op_modrm_reg, MODE_WORD};
constexpr operand_slot Ib{op_immediate, MODE_BYTE};
constexpr operand_slot Iv{op_immediate, MODE_VSIZE};
constexpr operand_slot Iw{op_immediate, MODE_WORD};
constexpr operand_slot sIb{op_signed_immediate, MODE_BYTE};
constexpr operand_slot Jb{op_relative_target, MODE_BYTE};
constexpr operand_slot Jv{op_relative_target, MODE_VSIZE};
constexpr operand_slot Ap{op_direct_address, MODE_FAR};
constexpr operand_slot Ob{op_memory_offset, MODE_BYTE};
constexpr operand_slot Ov{op_memory_offset, MODE_VSIZE};
constexpr operand_slot Yb{op_string_destination, MODE_BYTE};
constexpr operand_slot Yv{op_string_destination, MODE_VSIZE};
constexpr operand_slot Xb{op_string_source, MODE_BYTE};
constexpr operand_slot Xv{op_string_source, MODE_VSIZE};
constexpr operand_slot Sw{op_segment_register, MODE_WORD};
constexpr operand_slot Cd{op_control_register, MODE_DWORD};
constexpr operand_slot Dd{op_debug_register, MODE_DWORD};
constexpr operand_slot Td{op_test_register, MODE_DWORD};
constexpr operand_slot Rd{op_rm_register, MODE_DWORD};
constexpr operand_slot indirEv{op_indirect_rm, MODE_VSIZE};
constexpr operand_slot ST{op_fpu_top, 0};
constexpr operand_slot STi{op_fpu_register, 0};

constexpr operand_slot reg(int code) { return {op_fixed_register, code}; }
constexpr operand_slot ES = reg(REG_ES), CS = reg(REG_CS), SS = reg(REG_SS),
                       DS = reg(REG_DS), FS = reg(REG_FS), GS = reg(REG_GS);
constexpr operand_slot eAX = reg(REG_EAX), eCX = reg(REG_ECX), eDX = reg(REG_EDX),
                       eBX = reg(REG_EBX), eSP = reg(REG_ESP), eBP = reg(REG_EBP),
                       eSI = reg(REG_ESI), eDI = reg(REG_EDI);
constexpr operand_slot AL = reg(REG_AL), CL = reg(REG_CL), DL = reg(REG_DL),
                       BL = reg(REG_BL), AH = reg(REG_AH), CH = reg(REG_CH),
                       DH = reg(REG_DH), BH = reg(REG_BH);
constexpr operand_slot indirDX = reg(REG_INDIR_DX);

constexpr opcode_entry BAD{"(bad)", {}};
constexpr opcode_entry group(int n) { return {nullptr, {{nullptr, n}, {}, {}}}; }
constexpr opcode_entry X87{nullptr, {{nullptr, MODE_X87_ESCAPE}, {}, {}}};
// A reference from an x87 register-form entry to a name group.
constexpr opcode_entry names(int n) { return {nullptr, {{nullptr, n}, {}, {}}}; }

// The register-form entry of an x87 instruction on %st(i), from the shared
// row of its opcode.
consteval opcode_entry x87_register(uint16_t opcode) {
  const i386_facts::x87_register_row &row = i386_facts::x87_register_row_at(opcode);
  if (row.form == i386_facts::X87_ONE_REGISTER) return {row.name, {STi}};
  return {row.name, {ST, STi}};
}

// The rows of the condition-code opcodes, named by the shared mnemonics.
constexpr opcode_entry cmov(int cc) { return {i386_facts::cmov_mnemonics[cc].text, {Gv, Ev}}; }
constexpr opcode_entry jcc(int cc) { return {i386_facts::jump_mnemonics[cc].text, {Jv}}; }
constexpr opcode_entry setcc(int cc) { return {i386_facts::set_mnemonics[cc].text, {Eb}}; }

}  // namespace

const opcode_entry one_byte_map[256] = {
  // 00
  {"addb", {Eb, Gb}}, {"addS", {Ev, Gv}}, {"addb", {Gb, Eb}}, {"addS", {Gv, Ev}},
  {"addb", {AL, Ib}}, {"addS", {eAX, Iv}}, {"pushl", {ES}}, {"popl", {ES}},
  // 08
  {"orb", {Eb, Gb}}, {"orS", {Ev, Gv}}, {"orb", {Gb, Eb}}, {"orS", {Gv, Ev}},
  {"orb", {AL, Ib}}, {"orS", {eAX, Iv}}, {"pushl", {CS}}, BAD,
  // 10
  {"adcb", {Eb, Gb}}, {"adcS", {Ev, Gv}}, {"adcb", {Gb, Eb}}, {"adcS", {Gv, Ev}},
  {"adcb", {AL, Ib}}, {"adcS", {eAX, Iv}}, {"pushl", {SS}}, {"popl", {SS}},
  // 18
  {"sbbb", {Eb, Gb}}, {"sbbS", {Ev, Gv}}, {"sbbb", {Gb, Eb}}, {"sbbS", {Gv, Ev}},
  {"sbbb", {AL, Ib}}, {"sbbS", {eAX, Iv}}, {"pushl", {DS}}, {"popl", {DS}},
  // 20
  {"andb", {Eb, Gb}}, {"andS", {Ev, Gv}}, {"andb", {Gb, Eb}}, {"andS", {Gv, Ev}},
  {"andb", {AL, Ib}}, {"andS", {eAX, Iv}}, BAD, {"daa", {}},
  // 28
  {"subb", {Eb, Gb}}, {"subS", {Ev, Gv}}, {"subb", {Gb, Eb}}, {"subS", {Gv, Ev}},
  {"subb", {AL, Ib}}, {"subS", {eAX, Iv}}, BAD, {"das", {}},
  // 30
  {"xorb", {Eb, Gb}}, {"xorS", {Ev, Gv}}, {"xorb", {Gb, Eb}}, {"xorS", {Gv, Ev}},
  {"xorb", {AL, Ib}}, {"xorS", {eAX, Iv}}, BAD, {"aaa", {}},
  // 38
  {"cmpb", {Eb, Gb}}, {"cmpS", {Ev, Gv}}, {"cmpb", {Gb, Eb}}, {"cmpS", {Gv, Ev}},
  {"cmpb", {AL, Ib}}, {"cmpS", {eAX, Iv}}, BAD, {"aas", {}},
  // 40
  {"incS", {eAX}}, {"incS", {eCX}}, {"incS", {eDX}}, {"incS", {eBX}},
  {"incS", {eSP}}, {"incS", {eBP}}, {"incS", {eSI}}, {"incS", {eDI}},
  // 48
  {"decS", {eAX}}, {"decS", {eCX}}, {"decS", {eDX}}, {"decS", {eBX}},
  {"decS", {eSP}}, {"decS", {eBP}}, {"decS", {eSI}}, {"decS", {eDI}},
  // 50
  {"pushS", {eAX}}, {"pushS", {eCX}}, {"pushS", {eDX}}, {"pushS", {eBX}},
  {"pushS", {eSP}}, {"pushS", {eBP}}, {"pushS", {eSI}}, {"pushS", {eDI}},
  // 58
  {"popS", {eAX}}, {"popS", {eCX}}, {"popS", {eDX}}, {"popS", {eBX}},
  {"popS", {eSP}}, {"popS", {eBP}}, {"popS", {eSI}}, {"popS", {eDI}},
  // 60
  {"pusha", {}}, {"popa", {}}, {"boundS", {Gv, Ev}}, {"arpl", {Ew, Gw}},
  BAD, BAD, BAD, BAD,
  // 68
  {"pushS", {Iv}}, {"imulS", {Gv, Ev, Iv}}, {"pushl", {sIb}}, {"imulS", {Gv, Ev, Ib}},
  {"insb", {Yb, indirDX}}, {"insS", {Yv, indirDX}}, {"outsb", {indirDX, Xb}},
  {"outsS", {indirDX, Xv}},
  // 70
  {"jo", {Jb}}, {"jno", {Jb}}, {"jb", {Jb}}, {"jae", {Jb}},
  {"je", {Jb}}, {"jne", {Jb}}, {"jbe", {Jb}}, {"ja", {Jb}},
  // 78
  {"js", {Jb}}, {"jns", {Jb}}, {"jp", {Jb}}, {"jnp", {Jb}},
  {"jl", {Jb}}, {"jnl", {Jb}}, {"jle", {Jb}}, {"jg", {Jb}},
  // 80
  group(0), group(1), BAD, group(2),
  {"testb", {Eb, Gb}}, {"testS", {Ev, Gv}}, {"xchgb", {Eb, Gb}}, {"xchgS", {Ev, Gv}},
  // 88
  {"movb", {Eb, Gb}}, {"movS", {Ev, Gv}}, {"movb", {Gb, Eb}}, {"movS", {Gv, Ev}},
  {"movw", {Ew, Sw}}, {"leaS", {Gv, E0}}, {"movw", {Sw, Ew}}, {"popS", {Ev}},
  // 90
  {"nop", {}}, {"xchgS", {eCX, eAX}}, {"xchgS", {eDX, eAX}}, {"xchgS", {eBX, eAX}},
  {"xchgS", {eSP, eAX}}, {"xchgS", {eBP, eAX}}, {"xchgS", {eSI, eAX}},
  {"xchgS", {eDI, eAX}},
  // 98
  {"cwtl", {}}, {"cltd", {}}, {"lcall", {Ap}}, BAD,
  {"pushf", {}}, {"popf", {}}, {"sahf", {}}, {"lahf", {}},
  // a0
  {"movb", {AL, Ob}}, {"movS", {eAX, Ov}}, {"movb", {Ob, AL}}, {"movS", {Ov, eAX}},
  {"movsb", {Yb, Xb}}, {"movsS", {Yv, Xv}}, {"cmpsb", {Yb, Xb}}, {"cmpsS", {Yv, Xv}},
  // a8
  {"testb", {AL, Ib}}, {"testS", {eAX, Iv}}, {"stosb", {Yb, AL}}, {"stosS", {Yv, eAX}},
  {"lodsb", {AL, Xb}}, {"lodsS", {eAX, Xv}}, {"scasb", {AL, Yb}}, {"scasS", {eAX, Yv}},
  // b0
  {"movb", {AL, Ib}}, {"movb", {CL, Ib}}, {"movb", {DL, Ib}}, {"movb", {BL, Ib}},
  {"movb", {AH, Ib}}, {"movb", {CH, Ib}}, {"movb", {DH, Ib}}, {"movb", {BH, Ib}},
  // b8
  {"movS", {eAX, Iv}}, {"movS", {eCX, Iv}}, {"movS", {eDX, Iv}}, {"movS", {eBX, Iv}},
  {"movS", {eSP, Iv}}, {"movS", {eBP, Iv}}, {"movS", {eSI, Iv}}, {"movS", {eDI, Iv}},
  // c0
  group(3), group(4), {"ret", {Iw}}, {"ret", {}},
  {"lesS", {Gv, E0}}, {"ldsS", {Gv, E0}}, {"movb", {Eb, Ib}}, {"movS", {Ev, Iv}},
  // c8
  {"enter", {Iw, Ib}}, {"leave", {}}, {"lret", {Iw}}, {"lret", {}},
  {"int3", {}}, {"int", {Ib}}, {"into", {}}, {"iret", {}},
  // d0
  group(5), group(6), group(7), group(8),
  {"aam", {Ib}}, {"aad", {Ib}}, BAD, {"xlat", {}},
  // d8
  X87, X87, X87, X87, X87, X87, X87, X87,
  // e0
  {"loopne", {Jb}}, {"loope", {Jb}}, {"loop", {Jb}}, {"jCcxz", {Jb}},
  {"inb", {AL, Ib}}, {"inS", {eAX, Ib}}, {"outb", {Ib, AL}}, {"outS", {Ib, eAX}},
  // e8
  {"call", {Jv}}, {"jmp", {Jv}}, {"ljmp", {Ap}}, {"jmp", {Jb}},
  {"inb", {AL, indirDX}}, {"inS", {eAX, indirDX}}, {"outb", {indirDX, AL}},
  {"outS", {indirDX, eAX}},
  // f0
  BAD, BAD, BAD, BAD, {"hlt", {}}, {"cmc", {}}, group(9), group(10),
  // f8
  {"clc", {}}, {"stc", {}}, {"cli", {}}, {"sti", {}},
  {"cld", {}}, {"std", {}}, group(11), group(12),
};

const opcode_entry two_byte_map[256] = {
  // 00
  group(13), group(14), {"larS", {Gv, Ew}}, {"lslS", {Gv, Ew}},
  BAD, BAD, {"clts", {}}, BAD,
  // 08
  {"invd", {}}, {"wbinvd", {}}, BAD, {"ud2a", {}}, BAD, BAD, BAD, BAD,
  // 10
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
  // 20
  {"movl", {Rd, Cd}}, {"movl", {Rd, Dd}}, {"movl", {Cd, Rd}}, {"movl", {Dd, Rd}},
  {"movl", {Rd, Td}}, BAD, {"movl", {Td, Rd}}, BAD,
  // 28
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
  // 30
  {"wrmsr", {}}, {"rdtsc", {}}, {"rdmsr", {}}, {"rdpmc", {}}, BAD, BAD, BAD, BAD,
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
  // 40
  cmov(0x0), cmov(0x1), cmov(0x2), cmov(0x3),
  cmov(0x4), cmov(0x5), cmov(0x6), cmov(0x7),
  cmov(0x8), cmov(0x9), cmov(0xa), cmov(0xb),
  cmov(0xc), cmov(0xd), cmov(0xe), cmov(0xf),
  // 50
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
  // 60
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
  // 70
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
  // 80
  jcc(0x0), jcc(0x1), jcc(0x2), jcc(0x3),
  jcc(0x4), jcc(0x5), jcc(0x6), jcc(0x7),
  jcc(0x8), jcc(0x9), jcc(0xa), jcc(0xb),
  jcc(0xc), jcc(0xd), jcc(0xe), jcc(0xf),
  // 90
  setcc(0x0), setcc(0x1), setcc(0x2), setcc(0x3),
  setcc(0x4), setcc(0x5), setcc(0x6), setcc(0x7),
  setcc(0x8), setcc(0x9), setcc(0xa), setcc(0xb),
  setcc(0xc), setcc(0xd), setcc(0xe), setcc(0xf),
  // a0
  {"pushl", {FS}}, {"popl", {FS}}, {"cpuid", {}}, {"btS", {Ev, Gv}},
  {"shldS", {Ev, Gv, Ib}}, {"shldS", {Ev, Gv, CL}}, BAD, BAD,
  // a8
  {"pushl", {GS}}, {"popl", {GS}}, {"rsm", {}}, {"btsS", {Ev, Gv}},
  {"shrdS", {Ev, Gv, Ib}}, {"shrdS", {Ev, Gv, CL}}, BAD, {"imulS", {Gv, Ev}},
  // b0
  {"cmpxchgb", {Eb, Gb}}, {"cmpxchgS", {Ev, Gv}}, {"lssS", {Gv, E0}}, {"btrS", {Ev, Gv}},
  {"lfsS", {Gv, E0}}, {"lgsS", {Gv, E0}}, {"movzbS", {Gv, Eb}}, {"movzwS", {Gv, Ew}},
  // b8
  {"ud2b", {}}, BAD, group(15), {"btcS", {Ev, Gv}},
  {"bsfS", {Gv, Ev}}, {"bsrS", {Gv, Ev}}, {"movsbS", {Gv, Eb}}, {"movswS", {Gv, Ew}},
  // c0
  {"xaddb", {Eb, Gb}}, {"xaddS", {Ev, Gv}}, BAD, BAD, BAD, BAD, BAD, group(16),
  // c8
  {"bswap", {eAX}}, {"bswap", {eCX}}, {"bswap", {eDX}}, {"bswap", {eBX}},
  {"bswap", {eSP}}, {"bswap", {eBP}}, {"bswap", {eSI}}, {"bswap", {eDI}},
  // d0
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
  // e0
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
  // f0
  BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD, BAD,
};

const unsigned char modrm_flags_one_byte[256] = {
  /*       0  1  2  3  4  5  6  7  8  9  a  b  c  d  e  f */
  /* 00 */ 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,
  /* 10 */ 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,
  /* 20 */ 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,
  /* 30 */ 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,
  /* 40 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 50 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 60 */ 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0,
  /* 70 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 80 */ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
  /* 90 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* a0 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* b0 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* c0 */ 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
  /* d0 */ 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
  /* e0 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* f0 */ 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1,
};

const unsigned char modrm_flags_two_byte[256] = {
  /*       0  1  2  3  4  5  6  7  8  9  a  b  c  d  e  f */
  /* 00 */ 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 10 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 20 */ 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 30 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 40 */ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
  /* 50 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 60 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 70 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 80 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* 90 */ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
  /* a0 */ 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1,
  /* b0 */ 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1,
  /* c0 */ 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
  /* d0 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* e0 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  /* f0 */ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const opcode_entry group_maps[17][8] = {
  // 0: 80
  {{"addb", {Eb, Ib}}, {"orb", {Eb, Ib}}, {"adcb", {Eb, Ib}}, {"sbbb", {Eb, Ib}},
   {"andb", {Eb, Ib}}, {"subb", {Eb, Ib}}, {"xorb", {Eb, Ib}}, {"cmpb", {Eb, Ib}}},
  // 1: 81
  {{"addS", {Ev, Iv}}, {"orS", {Ev, Iv}}, {"adcS", {Ev, Iv}}, {"sbbS", {Ev, Iv}},
   {"andS", {Ev, Iv}}, {"subS", {Ev, Iv}}, {"xorS", {Ev, Iv}}, {"cmpS", {Ev, Iv}}},
  // 2: 83
  {{"addS", {Ev, sIb}}, {"orS", {Ev, sIb}}, {"adcS", {Ev, sIb}}, {"sbbS", {Ev, sIb}},
   {"andS", {Ev, sIb}}, {"subS", {Ev, sIb}}, {"xorS", {Ev, sIb}}, {"cmpS", {Ev, sIb}}},
  // 3: c0
  {{"rolb", {Eb, Ib}}, {"rorb", {Eb, Ib}}, {"rclb", {Eb, Ib}}, {"rcrb", {Eb, Ib}},
   {"shlb", {Eb, Ib}}, {"shrb", {Eb, Ib}}, BAD, {"sarb", {Eb, Ib}}},
  // 4: c1
  {{"rolS", {Ev, Ib}}, {"rorS", {Ev, Ib}}, {"rclS", {Ev, Ib}}, {"rcrS", {Ev, Ib}},
   {"shlS", {Ev, Ib}}, {"shrS", {Ev, Ib}}, BAD, {"sarS", {Ev, Ib}}},
  // 5: d0
  {{"rolb", {Eb}}, {"rorb", {Eb}}, {"rclb", {Eb}}, {"rcrb", {Eb}},
   {"shlb", {Eb}}, {"shrb", {Eb}}, BAD, {"sarb", {Eb}}},
  // 6: d1
  {{"rolS", {Ev}}, {"rorS", {Ev}}, {"rclS", {Ev}}, {"rcrS", {Ev}},
   {"shlS", {Ev}}, {"shrS", {Ev}}, BAD, {"sarS", {Ev}}},
  // 7: d2
  {{"rolb", {Eb, CL}}, {"rorb", {Eb, CL}}, {"rclb", {Eb, CL}}, {"rcrb", {Eb, CL}},
   {"shlb", {Eb, CL}}, {"shrb", {Eb, CL}}, BAD, {"sarb", {Eb, CL}}},
  // 8: d3
  {{"rolS", {Ev, CL}}, {"rorS", {Ev, CL}}, {"rclS", {Ev, CL}}, {"rcrS", {Ev, CL}},
   {"shlS", {Ev, CL}}, {"shrS", {Ev, CL}}, BAD, {"sarS", {Ev, CL}}},
  // 9: f6
  {{"testb", {Eb, Ib}}, {"(bad)", {Eb}}, {"notb", {Eb}}, {"negb", {Eb}},
   {"mulb", {AL, Eb}}, {"imulb", {AL, Eb}}, {"divb", {AL, Eb}}, {"idivb", {AL, Eb}}},
  // 10: f7
  {{"testS", {Ev, Iv}}, BAD, {"notS", {Ev}}, {"negS", {Ev}},
   {"mulS", {eAX, Ev}}, {"imulS", {eAX, Ev}}, {"divS", {eAX, Ev}}, {"idivS", {eAX, Ev}}},
  // 11: fe
  {{"incb", {Eb}}, {"decb", {Eb}}, BAD, BAD, BAD, BAD, BAD, BAD},
  // 12: ff
  {{"incS", {Ev}}, {"decS", {Ev}}, {"call", {indirEv}}, {"lcall", {indirEv}},
   {"jmp", {indirEv}}, {"ljmp", {indirEv}}, {"pushS", {Ev}}, BAD},
  // 13: 0f 00
  {{"sldt", {Ew}}, {"str", {Ew}}, {"lldt", {Ew}}, {"ltr", {Ew}},
   {"verr", {Ew}}, {"verw", {Ew}}, BAD, BAD},
  // 14: 0f 01
  {{"sgdt", {Ew}}, {"sidt", {Ew}}, {"lgdt", {Ew}}, {"lidt", {Ew}},
   {"smsw", {Ew}}, BAD, {"lmsw", {Ew}}, {"invlpg", {Ew}}},
  // 15: 0f ba
  {BAD, BAD, BAD, BAD,
   {"btS", {Ev, Ib}}, {"btsS", {Ev, Ib}}, {"btrS", {Ev, Ib}}, {"btcS", {Ev, Ib}}},
  // 16: 0f c7
  {BAD, {"cmpxchg8b", {Ev}}, BAD, BAD, BAD, BAD, BAD, BAD},
};

const char *const x87_memory_names[8][8] = {
  {"fadds", "fmuls", "fcoms", "fcomps", "fsubs", "fsubrs", "fdivs", "fdivrs"},
  {"flds", "(bad)", "fsts", "fstps", "fldenv", "fldcw", "fNstenv", "fNstcw"},
  {"fiaddl", "fimull", "ficoml", "ficompl", "fisubl", "fisubrl", "fidivl", "fidivrl"},
  {"fildl", "(bad)", "fistl", "fistpl", "(bad)", "fldt", "(bad)", "fstpt"},
  {"faddl", "fmull", "fcoml", "fcompl", "fsubl", "fsubrl", "fdivl", "fdivrl"},
  {"fldl", "(bad)", "fstl", "fstpl", "frstor", "(bad)", "fNsave", "fNstsw"},
  {"fiadd", "fimul", "ficom", "ficomp", "fisub", "fisubr", "fidiv", "fidivr"},
  {"fild", "(bad)", "fist", "fistp", "fbld", "fildll", "fbstp", "fistpll"},
};

const opcode_entry x87_register_maps[8][8] = {
  // d8
  {{"fadd", {ST, STi}}, {"fmul", {ST, STi}}, x87_register(0xd8d0), x87_register(0xd8d8),
   {"fsub", {ST, STi}}, {"fsubr", {ST, STi}}, {"fdiv", {ST, STi}}, {"fdivr", {ST, STi}}},
  // d9
  {x87_register(0xd9c0), x87_register(0xd9c8), names(0), BAD, names(1), names(2), names(3),
   names(4)},
  // da
  {x87_register(0xdac0), x87_register(0xdac8), x87_register(0xdad0), x87_register(0xdad8), BAD,
   names(5), BAD, BAD},
  // db
  {x87_register(0xdbc0), x87_register(0xdbc8), x87_register(0xdbd0), x87_register(0xdbd8),
   names(6), x87_register(0xdbe8), x87_register(0xdbf0), BAD},
  // dc
  {{"fadd", {STi, ST}}, {"fmul", {STi, ST}}, BAD, BAD,
   {"fsub", {STi, ST}}, {"fsubr", {STi, ST}}, {"fdiv", {STi, ST}}, {"fdivr", {STi, ST}}},
  // dd
  {x87_register(0xddc0), BAD, x87_register(0xddd0), x87_register(0xddd8), x87_register(0xdde0),
   x87_register(0xdde8), BAD, BAD},
  // de
  {{"faddp", {STi, ST}}, {"fmulp", {STi, ST}}, BAD, names(7),
   {"fsubp", {STi, ST}}, {"fsubrp", {STi, ST}}, {"fdivp", {STi, ST}}, {"fdivrp", {STi, ST}}},
  // df
  {x87_register(0xdfc0), BAD, BAD, BAD, names(8), x87_register(0xdfe8), x87_register(0xdff0),
   BAD},
};

// The name groups of the register forms without operands: from the shared
// rows, but for the 287-only group of db and the fNstsw of df.
using i386_facts::x87_fixed_names;
const std::array<std::array<const char *, 8>, 9> x87_register_name_groups = {{
  x87_fixed_names(0xd9d0, "(bad)"),
  x87_fixed_names(0xd9e0, "(bad)"),
  x87_fixed_names(0xd9e8, "(bad)"),
  x87_fixed_names(0xd9f0, "(bad)"),
  x87_fixed_names(0xd9f8, "(bad)"),
  x87_fixed_names(0xdae8, "(bad)"),
  {"feni(287 only)", "fdisi(287 only)", "fNclex", "fNinit", "fNsetpm(287 only)",
   "(bad)", "(bad)", "(bad)"},
  x87_fixed_names(0xded8, "(bad)"),
  {"fNstsw", "(bad)", "(bad)", "(bad)", "(bad)", "(bad)", "(bad)", "(bad)"},
}};

using i386_facts::register_names;
const std::array<const char *, 8> register_names_32 = register_names(i386_facts::KIND_DWORD, "");
const std::array<const char *, 8> register_names_16 = register_names(i386_facts::KIND_WORD, "");
const std::array<const char *, 8> register_names_8 = register_names(i386_facts::KIND_BYTE, "");
const std::array<const char *, 8> segment_register_names =
    register_names(i386_facts::KIND_SEGMENT, "%?");
const char *const address_names_16[8] = {"bx+si", "bx+di", "bp+si", "bp+di",
                                         "si", "di", "bp", "bx"};

}  // namespace dump
