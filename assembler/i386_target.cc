// The i386 target hooks of the assembler: relaxation of pc-relative jumps,
// fix-up application and relocation codes, the global offset table symbol,
// floating literals, padding, the target options and directives.
#include <cstring>

#include "assembler/as.h"

namespace assembler {

bool code16;
bool long_jumps;
asm_symbol *got_symbol;

// ---------------------------------------------------------------------------
// Relaxation

// The reaches count from the end of the fixed part (just after the opcode
// byte). A byte state leads straight to the doubleword state of its kind;
// the word states are never entered. Next state 0 means none.
constexpr int COND_BYTE = relax_state(COND_JUMP, RELAX_BYTE);
constexpr int COND_WORD = relax_state(COND_JUMP, RELAX_WORD);
constexpr int COND_DWORD = relax_state(COND_JUMP, RELAX_DWORD);
constexpr int UNCOND_BYTE = relax_state(UNCOND_JUMP, RELAX_BYTE);
constexpr int UNCOND_WORD = relax_state(UNCOND_JUMP, RELAX_WORD);
constexpr int UNCOND_DWORD = relax_state(UNCOND_JUMP, RELAX_DWORD);

const relax_entry i386_relax_table[RELAX_STATES] = {
    {1, 1, 0, 0},           {1, 1, 0, 0},          {1, 1, 0, 0}, {1, 1, 0, 0},
    {128, -127, 0, COND_DWORD},   {32769, -32766, 3, COND_DWORD},   {0, 0, 4, 0}, {1, 1, 0, 0},
    {128, -127, 0, UNCOND_DWORD}, {32769, -32766, 2, UNCOND_DWORD}, {0, 0, 3, 0}, {1, 1, 0, 0},
};
static_assert(COND_BYTE == 4 && UNCOND_DWORD == 10);

int i386_estimate_jump_size(frag *f, section_info *section) {
  asm_symbol *s = f->symbol;
  // A jump to a weak symbol is made long with a relocation even within the
  // section, since another unit's definition may be the one linked.
  if (s->section == section && !symbol_is_weak(s)) return f->variable_size;
  unsigned char *op = f->contents.data() + f->opcode_index;
  int growth;
  uint32_t where;
  if (*op == 0xeb) {
    *op = 0xe9;
    where = f->opcode_index + 1;
    growth = 4;
  } else {
    op[1] = *op + 0x10;
    op[0] = 0x0f;
    where = f->opcode_index + 2;
    growth = 5;
  }
  int code = got_symbol && !symbol_is_defined(s) ? ZEL_RELOC_386_PLT32 : ZEL_RELOC_32_PCREL;
  // Made while sizing, after the last line was read: its messages belong
  // to the jump's own line.
  fixup *x = fix_new(f, where, 4, s, f->offset, true, code);
  x->file = f->file;
  x->line = f->line;
  f->fixed_size += growth;
  frag_make_fill(f);
  return growth;
}

// Relaxation's last step for the jump frag F: rewrites its opcode into the
// short, word or long form its subtype settled on (a conditional jump gets
// the two-byte 0f opcode, the word forms the operand-size prefix) and
// stores the displacement to the frag's target symbol, growing the frag's
// fixed part by the bytes added.  An unknown subtype is fatal.
void i386_convert_jump(section_info *, frag *f) {
  asm_symbol *s = f->symbol;
  uint32_t target = static_cast<uint32_t>(s->value.number) + (s->frag_of ? s->frag_of->address : 0) + f->offset;
  unsigned char *op = f->contents.data() + f->opcode_index;
  int added;
  unsigned char *disp;
  int size;
  switch (f->subtype) {
    case COND_BYTE:
    case UNCOND_BYTE:
      added = 1;
      disp = op + 1;
      size = 1;
      break;
    case COND_WORD:
      op[2] = op[0] + 0x10;
      op[0] = 0x66;
      op[1] = 0x0f;
      added = 4;
      disp = op + 3;
      size = 2;
      break;
    case COND_DWORD:
      op[1] = op[0] + 0x10;
      op[0] = 0x0f;
      added = 5;
      disp = op + 2;
      size = 4;
      break;
    case UNCOND_WORD:
      op[0] = 0x66;
      op[1] = 0xe9;
      added = 3;
      disp = op + 2;
      size = 2;
      break;
    case UNCOND_DWORD:
      op[0] = 0xe9;
      added = 4;
      disp = op + 1;
      size = 4;
      break;
    default:
      report_fatal("Case value %ld unexpected at line %d of file \"%s\"\n", (long)f->subtype, __LINE__, __FILE__);
  }
  uint32_t value = target - (f->address + f->fixed_size) - added;
  number_to_chars_littleendian(disp, value, size);
  f->fixed_size += added;
}

void i386_short_jump(unsigned char *buffer, uint32_t from, uint32_t to, frag *, asm_symbol *) {
  buffer[0] = 0xeb;
  buffer[1] = static_cast<unsigned char>(to - from - 2);
}

void i386_long_jump(unsigned char *buffer, uint32_t from, uint32_t to, frag *f, asm_symbol *s) {
  buffer[0] = 0xe9;
  if (long_jumps) {
    number_to_chars_littleendian(buffer + 1, to - static_cast<uint32_t>(s->value.number), 4);
    fix_new(f, static_cast<uint32_t>(buffer + 1 - f->contents.data()), 4, s, 0, false, ZEL_RELOC_32);
  } else {
    number_to_chars_littleendian(buffer + 1, to - (from + 5), 4);
  }
}

// ---------------------------------------------------------------------------
// Fix-ups

uint32_t i386_pcrel_from(fixup *f) { return f->size + f->where + f->frag_of->address; }

int i386_apply_fixup(fixup *f, int32_t *value, section_info *) {
  int32_t v = *value;
  if ((f->flags & FIX_PCREL) && f->add_symbol && f->reloc_code != ZEL_RELOC_386_PLT32)
    v += f->frag_of->address + f->where;
  if (f->add_symbol) {
    if (f->reloc_code == ZEL_RELOC_386_GOT32) v = 0;
    else if (f->reloc_code == ZEL_RELOC_386_PLT32) v = -4;
    else if (f->reloc_code == ZEL_RELOC_386_GOTPC) v -= 1;
  }
  unsigned char *field = f->frag_of->contents.data() + f->where;
  // A field wider than 4 bytes (.quad or .octa of a difference settled
  // only now) takes the 32-bit value sign-extended, as a constant would be.
  int low = f->size < 4 ? f->size : 4;
  number_to_chars_littleendian(field, static_cast<uint32_t>(v), low);
  if (f->size > low) memset(field + low, v < 0 ? 0xff : 0, f->size - low);
  return 1;
}

void i386_validate_fixup(fixup *f) {
  if (got_symbol && f->sub_symbol == got_symbol) {
    f->reloc_code = ZEL_RELOC_386_GOTOFF;
    f->sub_symbol = nullptr;
  }
}

int i386_fixup_adjustable(fixup *f) {
  asm_symbol *s = f->add_symbol;
  if (s && (S_IS_EXTERNAL(s) || symbol_is_weak(s))) return 0;
  if (f->reloc_code == ZEL_RELOC_386_GOT32 || f->reloc_code == ZEL_RELOC_386_PLT32 || f->reloc_code == ZEL_RELOC_386_GOTOFF)
    return 0;
  return 1;
}

int i386_reloc_code(fixup *f) {
  int code = f->reloc_code;
  if (code != ZEL_RELOC_386_GOT32 && code != ZEL_RELOC_386_PLT32 && code != ZEL_RELOC_386_GOTOFF && code != ZEL_RELOC_386_GOTPC) {
    bool pcrel = f->flags & FIX_PCREL;
    if (f->size == 4) {
      code = pcrel ? ZEL_RELOC_32_PCREL : ZEL_RELOC_32;
    } else {
      report_error_at(f->file, f->line, "Can not do %d byte %srelocation", f->size, pcrel ? "pc-relative " : "");
      code = 0;
    }
  }
  if (code == ZEL_RELOC_32 && got_symbol && f->add_symbol == got_symbol) code = ZEL_RELOC_386_GOTPC;
  return code;
}

asm_symbol *i386_undefined_symbol(const char *name) {
  if (name[0] != '_' || name[1] != 'G' || strcmp(name, "_GLOBAL_OFFSET_TABLE_") != 0) return nullptr;
  if (got_symbol) return got_symbol;
  if (symbol_lookup(name)) report_error("GOT already in symbol table");
  got_symbol = symbol_new(name, undefined_section, 0, &zero_address_frag);
  symbol_table_enter(got_symbol);
  return got_symbol;
}

// ---------------------------------------------------------------------------
// Floating literals, padding and options

const char *md_atof(int type, char *out, int *size) {
  int words;
  switch (type) {
    case 'f': case 'F': words = 2; break;
    case 'd': case 'D': words = 4; break;
    case 'x': case 'X': words = 5; break;
    default:
      *size = 0;
      return "Bad call to md_atof ()";
  }
  uint16_t w[8];
  int code = 0;
  const char *end = atof_ieee(input_pointer, type, w, &code);
  if (end != nullptr) input_pointer = const_cast<char *>(end);
  *size = 2 * words;
  for (int k = 0; k < words; k++) {
    uint16_t v = w[words - 1 - k];
    out[2 * k] = static_cast<char>(v & 0xff);
    out[2 * k + 1] = static_cast<char>(v >> 8);
  }
  return nullptr;
}

// Fills the COUNT bytes (1 to 15) of alignment padding after frag F's fixed
// part with instructions that do nothing: the longest no-op forms for 32-bit
// code, ones that decode to their own length in 16-bit code (F's subtype
// not 0; a jump over nops beyond 8 bytes).  Sets the frag's variable size;
// another count leaves F alone.
void i386_fill_padding(frag *f, int count) {
  static const unsigned char p32[16][15] = {
      {},
      {0x90},
      {0x8d, 0x36},
      {0x8d, 0x76, 0x00},
      {0x8d, 0x74, 0x26, 0x00},
      {0x90, 0x8d, 0x74, 0x26, 0x00},
      {0x8d, 0xb6, 0x00, 0x00, 0x00, 0x00},
      {0x8d, 0xb4, 0x26, 0x00, 0x00, 0x00, 0x00},
      {0x90, 0x8d, 0xb4, 0x26, 0x00, 0x00, 0x00, 0x00},
      {0x8d, 0x36, 0x8d, 0xb4, 0x26, 0x00, 0x00, 0x00, 0x00},
      {0x8d, 0x76, 0x00, 0x8d, 0xb4, 0x26, 0x00, 0x00, 0x00, 0x00},
      {0x8d, 0x74, 0x26, 0x00, 0x8d, 0xb4, 0x26, 0x00, 0x00, 0x00, 0x00},
      {0x8d, 0xb6, 0x00, 0x00, 0x00, 0x00, 0x8d, 0xb6, 0x00, 0x00, 0x00, 0x00},
      {0x8d, 0xb6, 0x00, 0x00, 0x00, 0x00, 0x8d, 0xb4, 0x26, 0x00, 0x00, 0x00, 0x00},
      {0x8d, 0xb4, 0x26, 0x00, 0x00, 0x00, 0x00, 0x8d, 0xb4, 0x26, 0x00, 0x00, 0x00, 0x00},
      {0xeb, 0x0d, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90},
  };
  // In 16-bit code 8d 36 is a four-byte instruction (a 16-bit displacement
  // follows), so 2- and 6-byte gaps use patterns that decode to exactly
  // their own length: mov %si,%si (89 f6) and lea 0(%si),%si (8d 74 00).
  static const unsigned char p16[9][8] = {
      {},
      {0x90},
      {0x89, 0xf6},
      {0x8d, 0x76, 0x00},
      {0x8d, 0xb6, 0x00, 0x00},
      {0x90, 0x8d, 0xb6, 0x00, 0x00},
      {0x89, 0xf6, 0x8d, 0xb6, 0x00, 0x00},
      {0x8d, 0x76, 0x00, 0x8d, 0xb6, 0x00, 0x00},
      {0x8d, 0xb6, 0x00, 0x00, 0x8d, 0xb6, 0x00, 0x00},
  };
  if (count < 1 || count > 15) return;
  f->contents.resize(f->fixed_size + count);
  unsigned char *p = f->contents.data() + f->fixed_size;
  if (f->subtype == 0) {
    memcpy(p, p32[count], count);
  } else if (count <= 8) {
    memcpy(p, p16[count], count);
  } else {
    p[0] = 0xeb;
    p[1] = static_cast<unsigned char>(count - 2);
    memset(p + 2, 0x90, count - 2);
  }
  f->variable_size = count;
}

int i386_parse_option(int code, const char *) {
  switch (code) {
    case 'V': print_version_once(); return 1;
    case 'Q':
    case 'k': return 1;
    case 'm': long_jumps = true; return 1;
    case 'O': omf_mode = 1; return 1;
    case 'S': omf_strip = 1; return 1;
  }
  return 0;
}

void i386_show_usage(FILE *stream) { fprintf(stream, "-m\t\t\tdo long jump\n"); }

// ---------------------------------------------------------------------------
// Target directives

static void s_bss(int) {
  int sub = at_end_of_statement() ? 0 : absolute_expression();
  subseg_switch(bss_section, sub);
  require_end_of_statement();
}

static void s_code16(int flag) {
  code16 = flag != 0;
  require_end_of_statement();
}

const pseudo_entry i386_pseudo_table[] = {
    {"bss", s_bss, 0},
    {"align", s_align_bytes, 0},
    {"ffloat", s_float_data, 'f'},
    {"dfloat", s_float_data, 'd'},
    {"tfloat", s_float_data, 'x'},
    {"value", s_integer_data, 2},
    {"noopt", skip_rest_of_statement, 0},
    {"optim", skip_rest_of_statement, 0},
    {"code16", s_code16, 1},
    {"code32", s_code16, 0},
    {nullptr, nullptr, 0},
};

}  // namespace assembler
