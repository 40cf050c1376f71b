// The constant tables that drive the i386 decoder: the one-byte and two-byte
// opcode maps with their ModRM flags, the groups selected by the ModRM reg
// field, the x87 tables and the register names. An entry's first operand is
// the AT&T destination; the decoder prints the operands in reverse. Every
// table is an expansion, made when the program is built, of the opcode rows
// and register facts that the assembler shares (support/i386): each row is
// put at the opcodes its shape reaches and shown as its shape says, in the
// decoder's notation, unless it writes its own entry.
#include "tools/dump/disasm/i386_opcodes.h"

#include <string_view>

#include "support/i386/conditions.h"
#include "support/i386/opcodes.h"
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

using i386_facts::NO_EXTENSION;
using i386_facts::opcode_row;
using i386_facts::opcode_rows;
using namespace i386_facts::operand_bits;

// The decoder's operand slots by their names in its notation.
struct named_slot {
  std::string_view name;
  operand_slot slot;
};
constexpr named_slot named_slots[] = {
    {"Eb", Eb},   {"Ev", Ev},   {"Ew", Ew},   {"E0", E0},   {"Gb", Gb},   {"Gv", Gv},
    {"Gw", Gw},   {"Ib", Ib},   {"Iv", Iv},   {"Iw", Iw},   {"sIb", sIb}, {"Jb", Jb},
    {"Jv", Jv},   {"Ap", Ap},   {"Ob", Ob},   {"Ov", Ov},   {"Yb", Yb},   {"Yv", Yv},
    {"Xb", Xb},   {"Xv", Xv},   {"Sw", Sw},   {"Cd", Cd},   {"Dd", Dd},   {"Td", Td},
    {"Rd", Rd},   {"*Ev", indirEv}, {"%st", ST}, {"%st(i)", STi}, {"%es", ES}, {"%cs", CS},
    {"%ss", SS},  {"%ds", DS},  {"%fs", FS},  {"%gs", GS},  {"eAX", eAX}, {"eCX", eCX},
    {"eDX", eDX}, {"eBX", eBX}, {"eSP", eSP}, {"eBP", eBP}, {"eSI", eSI}, {"eDI", eDI},
    {"%al", AL},  {"%cl", CL},  {"%dl", DL},  {"%bl", BL},  {"%ah", AH},  {"%ch", CH},
    {"%dh", DH},  {"%bh", BH},  {"(%dx)", indirDX},
};

consteval operand_slot slot_named(std::string_view name) {
  for (const named_slot &s : named_slots)
    if (s.name == name) return s.slot;
  throw "no operand slot of that name";
}

// A map position being filled: the template text and the operand slots.
struct cell {
  char text[20];
  operand_slot operands[3];
  bool filled;
};

// The cells of the maps that the opcode rows fill.
struct row_maps {
  cell one[256], two[256], groups[17][8], x87_memory[8][8], x87_register[8][8];
  // The x87 instructions without operands whose second byte is a
  // register-form ModRM byte, by escape, reg and rm field.
  const char *x87_fixed[8][8][8];
};

// The opcodes (two-byte ones as 0f xx) whose ModRM reg field selects an
// entry of a group, by group number.
constexpr uint32_t group_opcodes[17] = {0x80, 0x81, 0x83, 0xc0, 0xc1, 0xd0, 0xd1, 0xd2, 0xd3,
                                        0xf6, 0xf7, 0xfe, 0xff, 0xf00, 0xf01, 0xfba, 0xfc7};

consteval int group_of(uint32_t opcode) {
  for (int g = 0; g < 17; g++)
    if (group_opcodes[g] == opcode) return g;
  return -1;
}

// Sets C's template text to HEAD followed by TAIL.
consteval void set_text(cell &c, std::string_view head, std::string_view tail) {
  if (head.size() + tail.size() >= sizeof c.text) throw "decoder text too long";
  size_t n = 0;
  for (char ch : head) c.text[n++] = ch;
  for (char ch : tail) c.text[n++] = ch;
  c.text[n] = '\0';
}

// The cell given in the decoder's notation: the template text, then the
// operand slots separated by commas; the byte form and the word form of a
// row with a W bit separated by "|".
consteval cell parse_decoded(std::string_view decoded, bool byte) {
  cell c{};
  size_t bar = decoded.find('|');
  if (bar != std::string_view::npos)
    decoded = byte ? decoded.substr(0, bar) : decoded.substr(bar + 1);
  size_t space = decoded.find(' ');
  set_text(c, decoded.substr(0, space), "");
  if (space != std::string_view::npos) {
    std::string_view rest = decoded.substr(space + 1);
    for (int k = 0; !rest.empty(); k++) {
      size_t comma = rest.find(',');
      c.operands[k] = slot_named(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  c.filled = true;
  return c;
}

// How the form of a row at one opcode is shown: byte-sized (W bit clear),
// with its operands reversed (D bit set), with the register number of a
// short form.
struct form {
  bool byte, reversed;
  int short_register;
};

// The decoder slot of an operand of TYPES in a row's form.
consteval operand_slot slot_of(const opcode_row &row, uint32_t types, const form &f) {
  uint32_t modifier = row.shape.modifier;
  bool sized = modifier & (W_BIT | SHORT_REG_W);
  bool modrm = (modifier & MODRM) || row.shape.extension;
  auto by_size = [&](operand_slot b, operand_slot w, operand_slot v) {
    if (sized) return f.byte ? b : v;
    if (types & R8) return b;
    if ((types & R16) && !(types & R32)) return w;
    return v;
  };
  if (modifier & (REL_JUMP | JUMP_BYTE)) return Jb;
  if (modifier & JUMP_DWORD) return Jv;
  if (types & ABSJ) return indirEv;
  if (modifier & (SHORT_REG | SHORT_REG_W)) {
    int k = f.short_register;
    if (types & REG) return sized && f.byte ? reg(REG_AL + k) : reg(REG_EAX + k);
  }
  if (modifier & (SEG2_SHORT | SEG3_SHORT)) return reg(REG_ES + f.short_register);
  if (types & FACC) return ST;
  if (types & FREG) return STi;
  if (types & (SEG2 | SEG3)) return Sw;
  if (types & CTRL) return Cd;
  if (types & DBG) return Dd;
  if (types & TST) return Td;
  if (types == R32 && (row.shape.types[0] | row.shape.types[1]) & (CTRL | DBG | TST)) return Rd;
  if (types & ACC) return sized && f.byte ? AL : eAX;
  if (types & PORT) return indirDX;
  if (types & COUNT) return CL;
  if (types == D32 && !modrm) return by_size(Ob, Ov, Ov);
  if (types & (M8 | M16 | M32 | BIDX)) {
    if (!(types & REG)) return E0;
    return by_size(Eb, Ew, Ev);
  }
  if (types & REG) return by_size(Gb, Gw, Gv);
  if (types == I8) return Ib;
  if (types == I8S) return sIb;
  if (types == I16) return Iw;
  if (types & IMM) return sized ? (f.byte ? Ib : Iv) : Iv;
  throw "no decoder slot for these operand types";
}

// The size letter of ROW's template in form F: b or S (l or w by the
// operand size) by the W bit, S for an operand of either word size or a
// register operand of the ModRM byte, l for a segment register pushed or
// popped.
consteval const char *suffix_of(const opcode_row &row, const form &f) {
  uint32_t modifier = row.shape.modifier;
  if (!row.decoder_suffix) return "";
  if (modifier & (W_BIT | SHORT_REG_W)) return f.byte ? "b" : "S";
  if ((row.opcode >> 8) >= 0xd8 && (row.opcode >> 8) <= 0xdf) return "";
  if (modifier & (SEG2_SHORT | SEG3_SHORT)) return "l";
  for (uint32_t k = 0; k < row.shape.operands; k++) {
    uint32_t types = row.shape.types[k];
    if ((types & REG) == WREG || (types & MEM) == WMEM || (types & IMM) == (I16 | I32)) return "S";
    if (types == R32 && (modifier & MODRM)) return "S";
  }
  return "";
}

// The cell of ROW in form F, as the shape gives it or the row writes it
// (the reversed form of a written one has its two operands exchanged).
consteval cell cell_of(const opcode_row &row, const form &f) {
  if (row.decoded) {
    cell c = parse_decoded(row.decoded, f.byte);
    if (f.reversed) {
      operand_slot t = c.operands[0];
      c.operands[0] = c.operands[1];
      c.operands[1] = t;
    }
    return c;
  }
  cell c{};
  uint32_t modifier = row.shape.modifier;
  set_text(c, row.name, suffix_of(row, f));
  if (modifier & FAR_JUMP) {
    c.operands[0] = Ap;
    c.filled = true;
    return c;
  }
  // The operands in AT&T order, reversed by the D bit; the decoder's slots
  // put the destination first.
  uint32_t types[3] = {};
  int n = 0;
  for (uint32_t k = 0; k < row.shape.operands; k++)
    if (row.shape.types[k] != I1) types[n++] = row.shape.types[k];
  if (f.reversed && n == 2) {
    uint32_t t = types[0];
    types[0] = types[1];
    types[1] = t;
  }
  for (int k = 0; k < n; k++) c.operands[k] = slot_of(row, types[n - 1 - k], f);
  c.filled = true;
  return c;
}

// A position keeps the first row that reaches it.
consteval void put(cell &at, const cell &c) {
  if (!at.filled) at = c;
}

// Puts an x87 register form of ROW in the maps: an instruction on %st(i)
// at its reg field (and the reversed one at the other escape when the
// operands may be reversed), or one without operands at its second byte.
consteval void place_x87_register(row_maps &maps, const opcode_row &row) {
  uint32_t modifier = row.shape.modifier;
  unsigned escape = (row.opcode >> 8) - 0xd8, reg = (row.opcode >> 3) & 7, rm = row.opcode & 7;
  if (modifier & SHORT_REG) {
    put(maps.x87_register[escape][reg], cell_of(row, {}));
    if (modifier & FLOAT_D) put(maps.x87_register[escape ^ 4][reg], cell_of(row, {false, true, 0}));
  } else if (row.shape.operands == 0 || row.decoded) {
    const char *&name = maps.x87_fixed[escape][reg][rm];
    if (!name) name = row.decoded ? row.decoded : row.name;
  }
}

// Puts an x87 memory form of ROW in the maps, by its name alone: the
// decoder prints the memory operand itself.
consteval void place_x87_memory(row_maps &maps, const opcode_row &row) {
  if (row.extension == NO_EXTENSION) return;
  cell c = row.decoded ? parse_decoded(row.decoded, false) : cell{};
  if (!row.decoded) set_text(c, row.name, "");
  c.filled = true;
  put(maps.x87_memory[row.opcode - 0xd8][row.extension], c);
}

// Puts ROW's forms in the one-byte or two-byte map (MAP) or in a group: at
// each opcode that its size and direction bits and its short register
// forms reach.
consteval void place_in_map(row_maps &maps, cell *map, const opcode_row &row) {
  uint32_t modifier = row.shape.modifier;
  bool two_byte = map == maps.two;
  uint32_t base = row.opcode & 0xff;
  int sizes = (modifier & W_BIT) ? 2 : 1;
  for (int size = 0; size < sizes; size++) {
    bool byte = sizes == 2 && size == 0;
    uint32_t at = base | static_cast<uint32_t>(size);
    if (row.extension != NO_EXTENSION) {
      int g = group_of((two_byte ? 0xf00 : 0) | at);
      // An opcode of one instruction has its /digit without a group.
      put(g < 0 ? map[at] : maps.groups[g][row.extension], cell_of(row, {byte, false, 0}));
    } else if (modifier & SHORT_REG_W) {
      for (int k = 0; k < 8; k++) {
        put(map[base + k], cell_of(row, {true, false, k}));
        put(map[base + 8 + k], cell_of(row, {false, false, k}));
      }
    } else if (modifier & SHORT_REG) {
      for (int k = 0; k < 8; k++) put(map[base + k], cell_of(row, {false, false, k}));
    } else if (modifier & SEG2_SHORT) {
      // (0f, which would pop %cs, is the two-byte escape.)
      for (int k = 0; k < 4; k++)
        if (base + 8 * k != 0x0f) put(map[base + 8 * k], cell_of(row, {false, false, k}));
    } else if (modifier & SEG3_SHORT) {
      put(map[base], cell_of(row, {false, false, 4}));
      put(map[base | 8], cell_of(row, {false, false, 5}));
    } else {
      put(map[at], cell_of(row, {byte, false, 0}));
      if (modifier & D_BIT) put(map[at | 2], cell_of(row, {byte, true, 0}));
    }
  }
}

// Puts ROW where its opcode belongs. Rows of three opcode bytes (the
// waiting x87 forms) and the prefixes written as instructions are the
// assembler's: the decoder shows those bytes one by one.
consteval void place(row_maps &maps, const opcode_row &row) {
  uint32_t opcode = row.opcode;
  if (row.use == i386_facts::USE_ASSEMBLER) return;
  if ((opcode >> 8) >= 0xd8 && (opcode >> 8) <= 0xdf) return place_x87_register(maps, row);
  if (opcode >= 0xd8 && opcode <= 0xdf) return place_x87_memory(maps, row);
  if ((opcode >> 8) == 0x0f) return place_in_map(maps, maps.two, row);
  if (opcode > 0xff) return;
  bool prefix = i386_facts::prefix_index(opcode) >= 0 && row.shape.operands == 0;
  if (prefix && row.use != i386_facts::USE_DECODER) return;
  place_in_map(maps, maps.one, row);
}

// The maps as the rows fill them: the rows that the decoder takes first,
// then the others, each position keeping the first row that reaches it.
consteval row_maps fill_maps() {
  row_maps maps{};
  for (const opcode_row &row : opcode_rows)
    if (row.decoder_first || row.use == i386_facts::USE_DECODER) place(maps, row);
  for (const opcode_row &row : opcode_rows) place(maps, row);
  return maps;
}
constexpr row_maps filled = fill_maps();

consteval opcode_entry entry_of(const cell &c) {
  if (!c.filled) return BAD;
  return {c.text, {c.operands[0], c.operands[1], c.operands[2]}};
}

// The one-byte or two-byte map: the group and x87 references, and the
// entries of the rows.
consteval std::array<opcode_entry, 256> expand_map(bool two_byte) {
  std::array<opcode_entry, 256> map{};
  for (uint32_t k = 0; k < 256; k++) {
    int g = group_of((two_byte ? 0xf00 : 0) | k);
    if (g >= 0)
      map[k] = group(g);
    else if (!two_byte && k >= 0xd8 && k <= 0xdf)
      map[k] = X87;
    else
      map[k] = entry_of((two_byte ? filled.two : filled.one)[k]);
  }
  return map;
}

consteval std::array<std::array<opcode_entry, 8>, 17> expand_groups() {
  std::array<std::array<opcode_entry, 8>, 17> groups{};
  for (int g = 0; g < 17; g++)
    for (int k = 0; k < 8; k++) groups[g][k] = entry_of(filled.groups[g][k]);
  return groups;
}

consteval std::array<std::array<const char *, 8>, 8> expand_x87_memory() {
  std::array<std::array<const char *, 8>, 8> names{};
  for (int r = 0; r < 8; r++)
    for (int k = 0; k < 8; k++)
      names[r][k] = filled.x87_memory[r][k].filled ? filled.x87_memory[r][k].text : "(bad)";
  return names;
}

// The x87 register forms: at each escape and reg field the instruction on
// %st(i), or a reference to the group of names of the instructions without
// operands there (numbered in map order), or "(bad)".
struct x87_register_tables {
  std::array<std::array<opcode_entry, 8>, 8> maps;
  std::array<std::array<const char *, 8>, 9> name_groups;
};

consteval x87_register_tables expand_x87_registers() {
  x87_register_tables t{};
  int groups = 0;
  for (int escape = 0; escape < 8; escape++)
    for (int reg = 0; reg < 8; reg++) {
      const char *const(&fixed)[8] = filled.x87_fixed[escape][reg];
      bool any = false;
      for (const char *name : fixed) any = any || name;
      if (filled.x87_register[escape][reg].filled || !any) {
        t.maps[escape][reg] = entry_of(filled.x87_register[escape][reg]);
        continue;
      }
      if (groups == 9) throw "more x87 name groups than the decoder has";
      for (int rm = 0; rm < 8; rm++) t.name_groups[groups][rm] = fixed[rm] ? fixed[rm] : "(bad)";
      t.maps[escape][reg] = names(groups++);
    }
  if (groups != 9) throw "fewer x87 name groups than the decoder has";
  return t;
}
constexpr x87_register_tables x87_registers = expand_x87_registers();

// The opcodes that the decoder shows as "(bad)" but reads a ModRM byte
// after, so that the bytes of the instruction are taken whole.
constexpr uint32_t bad_with_modrm[] = {0x82, 0xf25, 0xf27, 0xfa6, 0xfa7, 0xfae,
                                       0xfc2, 0xfc3, 0xfc4, 0xfc5, 0xfc6};

// A ModRM byte follows the opcodes of the groups, the x87 escapes and the
// rows whose shape has one.
consteval std::array<unsigned char, 256> expand_modrm_flags(bool two_byte) {
  std::array<unsigned char, 256> flags{};
  uint32_t high = two_byte ? 0xf00 : 0;
  for (uint32_t k = 0; k < 256; k++) {
    if (group_of(high | k) >= 0 || (!two_byte && k >= 0xd8 && k <= 0xdf)) flags[k] = 1;
    for (uint32_t bad : bad_with_modrm)
      if (bad == (high | k)) flags[k] = 1;
  }
  for (const opcode_row &row : opcode_rows) {
    if (row.use == i386_facts::USE_ASSEMBLER) continue;
    uint32_t modifier = row.shape.modifier;
    if (!(modifier & MODRM) && !row.shape.extension) continue;
    if ((row.opcode >> 8) != (two_byte ? 0x0fu : 0u)) continue;
    uint32_t base = row.opcode & 0xff;
    flags[base] = 1;
    if (modifier & W_BIT) flags[base | 1] = 1;
    if (modifier & D_BIT) flags[base | 2] = flags[base | ((modifier & W_BIT) ? 3 : 2)] = 1;
  }
  return flags;
}

}  // namespace

const std::array<opcode_entry, 256> one_byte_map = expand_map(false);
const std::array<opcode_entry, 256> two_byte_map = expand_map(true);
const std::array<unsigned char, 256> modrm_flags_one_byte = expand_modrm_flags(false);
const std::array<unsigned char, 256> modrm_flags_two_byte = expand_modrm_flags(true);
const std::array<std::array<opcode_entry, 8>, 17> group_maps = expand_groups();
const std::array<std::array<const char *, 8>, 8> x87_memory_names = expand_x87_memory();
const std::array<std::array<opcode_entry, 8>, 8> x87_register_maps = x87_registers.maps;
const std::array<std::array<const char *, 8>, 9> x87_register_name_groups =
    x87_registers.name_groups;

using i386_facts::register_names;
const std::array<const char *, 8> register_names_32 = register_names(i386_facts::KIND_DWORD, "");
const std::array<const char *, 8> register_names_16 = register_names(i386_facts::KIND_WORD, "");
const std::array<const char *, 8> register_names_8 = register_names(i386_facts::KIND_BYTE, "");
const std::array<const char *, 8> segment_register_names =
    register_names(i386_facts::KIND_SEGMENT, "%?");
const char *const address_names_16[8] = {"bx+si", "bx+di", "bp+si", "bp+di",
                                         "si", "di", "bp", "bx"};

}  // namespace dump
