// The i386 instruction decoder: reads one instruction through the
// disassembler interface record, decodes it through the opcode tables and
// prints it in AT&T syntax (mnemonic with its size letter, operands source
// first). Bytes are fetched lazily into a 20-byte buffer; a failed read
// returns to the bail-out context of the call.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "support/i386/modrm.h"
#include "support/i386/prefixes.h"
#include "tools/dump/disasm/disasm.h"
#include "tools/dump/disasm/i386_opcodes.h"

namespace dump {

namespace {

constexpr int FETCH_BUFFER_SIZE = 20;
constexpr int TEXT_SIZE = 100;

// Results passed to the bail-out context.
constexpr int BAIL_READ_FAILED = 1;
constexpr int BAIL_TOO_LONG = 2;

using i386_facts::MOD_REGISTER;
using i386_facts::prefix_index;
using i386_facts::RM16_DIRECT;
using i386_facts::RM_NO_BASE;
using i386_facts::RM_SIB;
using i386_facts::SIB_NO_INDEX;

// The prefix-set bit of a prefix byte: its position in the shared table.
constexpr unsigned prefix_bit(unsigned byte) { return 1u << prefix_index(byte); }

enum : unsigned {
  PREFIX_REPZ = prefix_bit(i386_facts::REPE_PREFIX),
  PREFIX_REPNZ = prefix_bit(i386_facts::REPNE_PREFIX),
  PREFIX_LOCK = prefix_bit(i386_facts::LOCK_PREFIX),
  PREFIX_DATA = prefix_bit(i386_facts::DATA_SIZE_PREFIX),
  PREFIX_ADDR = prefix_bit(i386_facts::ADDR_SIZE_PREFIX),
  PREFIX_FWAIT = prefix_bit(i386_facts::WAIT_PREFIX),
};
static_assert(PREFIX_REPZ == 0x1 && PREFIX_LOCK == 0x4 && PREFIX_DATA == 0x200 &&
              PREFIX_FWAIT == 0x800);

struct i386_fetch_state {
  int fetched;  // bytes of the instruction read so far
  unsigned char buffer[FETCH_BUFFER_SIZE];
  uint32_t insn_address;
  jmp_buf bailout;
};

struct i386_decode_state {
  char mnemonic[TEXT_SIZE];
  char operand_text[3][TEXT_SIZE];
  char scratch[TEXT_SIZE];
  char *append_text;  // the text that operand routines append to
  int start;          // index of the first fetched byte
  int pos;            // index of the current byte
  unsigned prefixes;
  int mod, reg, rm;
  bool operand_size32;
  bool address_size32;
  uint32_t insn_address;
  int slot;  // current operand slot: 2, 1 or 0
  uint32_t slot_address[3];
  bool slot_has_address[3];
  disasm_info *info;
};

i386_decode_state state;

i386_fetch_state *fetch_state() {
  return static_cast<i386_fetch_state *>(state.info->private_data);
}

// Makes the bytes up to index NEEDED (exclusive) available.
void i386_fetch_bytes(int needed) {
  i386_fetch_state *fs = fetch_state();
  if (needed <= fs->fetched) return;
  if (needed > FETCH_BUFFER_SIZE) longjmp(fs->bailout, BAIL_TOO_LONG);
  uint32_t address = fs->insn_address + fs->fetched;
  int status = state.info->read_memory(address, fs->buffer + fs->fetched,
                                       needed - fs->fetched, state.info);
  if (status != 0) {
    state.info->memory_error(status, address, state.info);
    longjmp(fs->bailout, BAIL_READ_FAILED);
  }
  fs->fetched = needed;
}

unsigned char byte_at(int index) { return fetch_state()->buffer[index]; }

unsigned i386_get8() {
  i386_fetch_bytes(state.pos + 1);
  return byte_at(state.pos++);
}

unsigned i386_get16() {
  i386_fetch_bytes(state.pos + 2);
  unsigned value = byte_at(state.pos) | (byte_at(state.pos + 1) << 8);
  state.pos += 2;
  return value;
}

unsigned i386_get32() {
  i386_fetch_bytes(state.pos + 4);
  unsigned value = byte_at(state.pos) | (byte_at(state.pos + 1) << 8) |
                   (byte_at(state.pos + 2) << 16) |
                   (static_cast<unsigned>(byte_at(state.pos + 3)) << 24);
  state.pos += 4;
  return value;
}

void append_to(char *text, const char *piece) {
  size_t used = strlen(text);
  size_t room = TEXT_SIZE - 1 - used;
  size_t length = strlen(piece);
  if (length > room) length = room;
  memcpy(text + used, piece, length);
  text[used + length] = '\0';
}

void i386_append(const char *piece) { append_to(state.append_text, piece); }

void append_hex(const char *format, unsigned value) {
  snprintf(state.scratch, sizeof state.scratch, format, value);
  i386_append(state.scratch);
}

void i386_set_operand_address(uint32_t address) {
  state.slot_address[state.slot] = address;
  state.slot_has_address[state.slot] = true;
}

void i386_append_segment_override() {
  for (const i386_facts::segment_override &o : i386_facts::segment_overrides)
    if (state.prefixes & prefix_bit(o.prefix)) {
      i386_append(o.name);
      i386_append(":");
    }
}

// Copies a mnemonic template into the mnemonic text, expanding its letters.
void i386_put_mnemonic(const char *name) {
  char expanded[TEXT_SIZE];
  size_t n = 0;
  for (const char *p = name; *p && n + 2 < sizeof expanded; ++p) {
    switch (*p) {
      case 'S':
        expanded[n++] = state.operand_size32 ? 'l' : 'w';
        break;
      case 'C':
        if (state.address_size32) expanded[n++] = 'e';
        break;
      case 'N':
        if (!(state.prefixes & PREFIX_FWAIT)) expanded[n++] = 'n';
        break;
      default:
        expanded[n++] = *p;
    }
  }
  expanded[n] = '\0';
  append_to(state.mnemonic, expanded);
}

unsigned sign_extend(unsigned value, int bits) {
  unsigned sign = 1u << (bits - 1);
  return (value ^ sign) - sign;
}

const char *vsize_register(int number) {
  return state.operand_size32 ? register_names_32[number] : register_names_16[number];
}

void run_operand(const operand_slot &slot, char *text, int slot_index) {
  if (!slot.routine) return;
  state.append_text = text;
  state.slot = slot_index;
  slot.routine(slot.mode);
}

// The x87 escapes d8 to df, after the ModRM byte has been fetched.
void i386_print_float(int opcode) {
  int row = opcode - 0xd8;
  if (state.mod != MOD_REGISTER) {
    i386_put_mnemonic(x87_memory_names[row][state.reg]);
    state.append_text = state.operand_text[0];
    op_modrm_rm(MODE_VSIZE);
    return;
  }
  int modrm = byte_at(state.pos);
  state.pos++;
  const opcode_entry &entry = x87_register_maps[row][state.reg];
  if (entry.name) {
    i386_put_mnemonic(entry.name);
    for (int i = 0; i < 2; ++i) {
      if (!entry.operands[i].routine) continue;
      state.append_text = state.operand_text[i];
      entry.operands[i].routine(entry.operands[i].mode);
    }
    return;
  }
  i386_put_mnemonic(x87_register_name_groups[entry.operands[0].mode][state.rm]);
  if (opcode == 0xdf && modrm == 0xe0) append_to(state.operand_text[0], "%eax");
}

// Whether the byte after the ones fetched can be read; a probe that
// reports nothing.
bool next_byte_readable() {
  i386_fetch_state *fs = fetch_state();
  if (fs->fetched >= FETCH_BUFFER_SIZE) return true;  // the fetch itself bails out
  unsigned char byte;
  return state.info->read_memory(fs->insn_address + fs->fetched, &byte, 1, state.info) == 0;
}

// Reads prefixes and returns the first byte that is not one; -1 when the
// readable bytes end within the prefixes, so that the first one stands
// alone.
int i386_scan_prefixes() {
  for (;;) {
    unsigned byte = i386_get8();
    int k = prefix_index(byte);
    if (k < 0) return static_cast<int>(byte);
    state.prefixes |= 1u << k;
    if (!next_byte_readable()) return -1;
  }
}

void print_operand(int text, int slot) {
  const char *operand = state.operand_text[text];
  if (!*operand) return;
  if (state.slot_has_address[slot])
    state.info->print_address(state.slot_address[slot], state.info);
  else
    state.info->print_func(state.info->stream, "%s", operand);
}

// Decodes from the current state onward; called under the bail-out context.
int decode_instruction() {
  disasm_info *info = state.info;
  int opcode = i386_scan_prefixes();
  if (opcode < 0) {
    // Prefixes up to the end of the readable bytes: the first is shown by
    // its name, as an instruction of one byte.
    const char *name = i386_facts::prefixes[prefix_index(byte_at(state.start))].name;
    info->print_func(info->stream, "%s", name);
    return 1;
  }
  bool is_enter = opcode == 0xc8;

  if (state.prefixes & PREFIX_REPZ) append_to(state.mnemonic, "repz ");
  if (state.prefixes & PREFIX_REPNZ) append_to(state.mnemonic, "repnz ");
  if (state.prefixes & PREFIX_LOCK) append_to(state.mnemonic, "lock ");

  if ((state.prefixes & PREFIX_FWAIT) && (opcode < 0xd8 || opcode > 0xdf)) {
    info->print_func(info->stream, "%s", "fwait");
    return 1;
  }

  state.operand_size32 = !(state.prefixes & PREFIX_DATA);
  state.address_size32 = !(state.prefixes & PREFIX_ADDR);
  if (!state.address_size32) append_to(state.mnemonic, "addr16 ");

  const opcode_entry *entry;
  bool has_modrm;
  if (opcode == 0x0f) {
    int second = static_cast<int>(i386_get8());
    entry = &two_byte_map[second];
    has_modrm = modrm_flags_two_byte[second];
  } else {
    entry = &one_byte_map[opcode];
    has_modrm = modrm_flags_one_byte[opcode];
  }

  if (has_modrm) {
    i386_fetch_bytes(state.pos + 1);
    int modrm = byte_at(state.pos);
    state.mod = static_cast<int>(i386_facts::modrm_mod(modrm));
    state.reg = static_cast<int>(i386_facts::modrm_reg(modrm));
    state.rm = static_cast<int>(i386_facts::modrm_rm(modrm));
  }

  if (!entry->name && entry->operands[0].mode == MODE_X87_ESCAPE) {
    i386_print_float(opcode);
  } else {
    if (!entry->name) entry = &group_maps[entry->operands[0].mode][state.reg];
    i386_put_mnemonic(entry->name);
    run_operand(entry->operands[0], state.operand_text[0], 2);
    run_operand(entry->operands[1], state.operand_text[1], 1);
    run_operand(entry->operands[2], state.operand_text[2], 0);
  }

  size_t length = strlen(state.mnemonic);
  while (length < 6 && length + 2 < sizeof state.mnemonic) state.mnemonic[length++] = ' ';
  state.mnemonic[length++] = ' ';
  state.mnemonic[length] = '\0';
  info->print_func(info->stream, "%s", state.mnemonic);

  // Operand text k pairs with slot 3 - k; enter prints in table order.
  static const int att_order[3] = {2, 1, 0};
  static const int table_order[3] = {0, 1, 2};
  const int *order = att_order;
  if (is_enter) {
    order = table_order;
    bool mark = state.slot_has_address[0];
    uint32_t address = state.slot_address[0];
    state.slot_has_address[0] = state.slot_has_address[2];
    state.slot_address[0] = state.slot_address[2];
    state.slot_has_address[2] = mark;
    state.slot_address[2] = address;
  }
  bool printed = false;
  for (int i = 0; i < 3; ++i) {
    int text = order[i];
    if (!state.operand_text[text][0]) continue;
    if (printed) info->print_func(info->stream, "%s", ",");
    print_operand(text, 2 - text);
    printed = true;
  }
  return state.pos - state.start;
}

}  // namespace

// Operand routines named by the opcode tables.

// Appends the operand that the ModRM byte at the current position names
// (and moves past it, its SIB byte and displacement): with mod 3 the
// register of the operand size MODE (byte, word or the operand-size
// register), else the memory operand with its segment override, in AT&T
// form, 16-bit or 32-bit addressing as the address size says
// ("disp(base,index,scale)").
void op_modrm_rm(int mode) {
  state.pos++;  // past the ModRM byte
  if (state.mod == MOD_REGISTER) {
    switch (mode) {
      case MODE_BYTE: i386_append(register_names_8[state.rm]); break;
      case MODE_WORD: i386_append(register_names_16[state.rm]); break;
      case MODE_VSIZE: i386_append(vsize_register(state.rm)); break;
      default: i386_append("<bad dis table>");
    }
    return;
  }
  i386_append_segment_override();

  if (!state.address_size32) {
    unsigned disp = 0;
    if (state.mod == 0 && state.rm == RM16_DIRECT)
      disp = sign_extend(i386_get16(), 16);
    else if (state.mod == 1)
      disp = sign_extend(i386_get8(), 8);
    else if (state.mod == 2)
      disp = sign_extend(i386_get16(), 16);
    if (state.mod != 0 || state.rm == RM16_DIRECT) append_hex("0x%x", disp);
    if (state.mod == 0 && state.rm == RM16_DIRECT) return;
    i386_append("(");
    i386_append(address_names_16[state.rm]);
    i386_append(")");
    return;
  }

  int base = state.rm;
  bool has_sib = base == RM_SIB;
  int scale = 0, index = 0;
  if (has_sib) {
    unsigned sib = i386_get8();
    scale = static_cast<int>(i386_facts::modrm_mod(sib));
    index = static_cast<int>(i386_facts::modrm_reg(sib));
    base = static_cast<int>(i386_facts::modrm_rm(sib));
  }
  bool has_base = true;
  unsigned disp = 0;
  if (state.mod == 0 && base == RM_NO_BASE) {
    has_base = false;
    disp = i386_get32();
  } else if (state.mod == 1) {
    disp = sign_extend(i386_get8(), 8);
  } else if (state.mod == 2) {
    disp = i386_get32();
  }
  if (state.mod != 0 || base == RM_NO_BASE) append_hex("0x%x", disp);
  if (!has_base && (!has_sib || (index == SIB_NO_INDEX && scale == 0))) return;
  i386_append("(");
  if (has_base) i386_append(register_names_32[base]);
  if (has_sib) {
    if (index != SIB_NO_INDEX) {
      i386_append(",");
      i386_append(register_names_32[index]);
    }
    append_hex(",%d", 1u << scale);
  }
  i386_append(")");
}

void op_modrm_reg(int mode) {
  switch (mode) {
    case MODE_BYTE: i386_append(register_names_8[state.reg]); break;
    case MODE_VSIZE: i386_append(vsize_register(state.reg)); break;
    case MODE_WORD: i386_append(register_names_16[state.reg]); break;
    case MODE_DWORD: i386_append(register_names_32[state.reg]); break;
    default: i386_append("<internal disassembler error>");
  }
}

void op_fixed_register(int code) {
  if (code >= REG_ES && code <= REG_GS)
    i386_append(segment_register_names[code - REG_ES]);
  else if (code >= REG_EAX && code <= REG_EDI)
    i386_append(vsize_register(code - REG_EAX));
  else if (code >= REG_AL && code <= REG_BH)
    i386_append(register_names_8[code - REG_AL]);
  else if (code >= REG_AX && code <= REG_DI)
    i386_append(register_names_16[code - REG_AX]);
  else if (code == REG_INDIR_DX)
    i386_append("(%dx)");
  else
    i386_append("<internal disassembler error>");
}

void op_immediate(int mode) {
  unsigned value;
  switch (mode) {
    case MODE_BYTE: value = i386_get8(); break;
    case MODE_WORD: value = i386_get16(); break;
    case MODE_VSIZE: value = state.operand_size32 ? i386_get32() : i386_get16(); break;
    default: i386_append("<internal disassembler error>"); return;
  }
  append_hex("$0x%x", value);
}

void op_signed_immediate(int mode) {
  unsigned value;
  switch (mode) {
    case MODE_BYTE: value = sign_extend(i386_get8(), 8); break;
    case MODE_WORD: value = sign_extend(i386_get16(), 16); break;
    case MODE_VSIZE:
      value = state.operand_size32 ? i386_get32() : sign_extend(i386_get16(), 16);
      break;
    default: i386_append("<internal disassembler error>"); return;
  }
  append_hex("$0x%x", value);
}

void op_relative_target(int mode) {
  unsigned disp;
  if (mode == MODE_BYTE)
    disp = sign_extend(i386_get8(), 8);
  else if (mode == MODE_VSIZE)
    disp = state.operand_size32 ? i386_get32() : sign_extend(i386_get16(), 16);
  else {
    i386_append("<internal disassembler error>");
    return;
  }
  uint32_t target = state.insn_address + static_cast<uint32_t>(state.pos - state.start) + disp;
  if (!state.operand_size32) target &= 0xffff;
  i386_set_operand_address(target);
  append_hex("0x%x", target);
}

void op_direct_address(int) {
  unsigned offset = state.operand_size32 ? i386_get32() : i386_get16();
  unsigned segment = i386_get16();
  snprintf(state.scratch, sizeof state.scratch, "0x%x,0x%x", segment, offset);
  i386_append(state.scratch);
}

void op_memory_offset(int) {
  i386_append_segment_override();
  unsigned offset = state.address_size32 ? i386_get32() : i386_get16();
  append_hex("0x%x", offset);
}

void op_string_destination(int) {
  i386_append("%es:(");
  i386_append(state.address_size32 ? "%edi" : "%di");
  i386_append(")");
}

void op_string_source(int) {
  i386_append("%ds:(");
  i386_append(state.address_size32 ? "%esi" : "%si");
  i386_append(")");
}

void op_segment_register(int) { i386_append(segment_register_names[state.reg]); }

void op_control_register(int) {
  state.pos++;
  append_hex("%%cr%d", state.reg);
}

void op_debug_register(int) {
  state.pos++;
  append_hex("%%db%d", state.reg);
}

void op_test_register(int) {
  state.pos++;
  append_hex("%%tr%d", state.reg);
}

void op_rm_register(int mode) {
  if (mode == MODE_WORD)
    i386_append(register_names_16[state.rm]);
  else if (mode == MODE_DWORD)
    i386_append(register_names_32[state.rm]);
}

void op_indirect_rm(int mode) {
  i386_append("*");
  op_modrm_rm(mode);
}

void op_fpu_top(int) { i386_append("%st"); }

void op_fpu_register(int) { append_hex("%%st(%d)", state.rm); }

int i386_print_instruction(uint32_t address, disasm_info *info) {
  i386_fetch_state fs;
  fs.fetched = 0;
  fs.insn_address = address;
  memset(&state, 0, sizeof state);
  state.info = info;
  state.insn_address = address;
  state.append_text = state.mnemonic;
  void *saved_private = info->private_data;
  info->private_data = &fs;

  int result;
  switch (setjmp(fs.bailout)) {
    case 0:
      result = decode_instruction();
      break;
    case BAIL_TOO_LONG:
      // More prefix and opcode bytes than the fetch buffer holds: the first
      // byte is shown on its own.
      info->print_func(info->stream, "%s", "(bad)");
      result = 1;
      break;
    default:
      result = -1;
  }
  info->private_data = saved_private;
  return result;
}

}  // namespace dump
