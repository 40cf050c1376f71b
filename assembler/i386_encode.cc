// The i386 instruction parser and encoder. md_assemble runs one statement
// through named steps that fill one instruction record: prefixes and
// mnemonic, operands in AT&T order, template matching, sizing, the short
// register forms and ModRM/SIB, the implied prefixes, and the emission of
// bytes, fix-ups and relaxable jumps.
#include <cstdlib>
#include <cstring>
#include <utility>

#include "assembler/as.h"
#include "assembler/i386_tables.h"
#include "support/i386/modrm.h"

namespace assembler {

namespace {

using i386_facts::MOD_DISP32;
using i386_facts::MOD_DISP8;
using i386_facts::MOD_NO_DISP;
using i386_facts::MOD_REGISTER;
using i386_facts::modrm_byte;
using i386_facts::RM_NO_BASE;
using i386_facts::RM_SIB;
using i386_facts::SIB_NO_INDEX;

struct modrm_fields {
  unsigned regmem, reg, mode;
};
struct sib_byte {
  unsigned base, index, scale;
};

constexpr unsigned MAX_OPERANDS = 3;
constexpr unsigned MAX_PREFIXES = 5;

// Everything known about the statement being assembled; each step reads
// what the earlier ones filled in.
struct i386_insn {
  const template_range *range;  // the mnemonic's templates
  bool expecting_string;        // a rep/repne prefix was given
  char suffix;
  unsigned operands;
  unsigned reg_operands, disp_operands, mem_operands, imm_operands;
  uint32_t types[MAX_OPERANDS];
  expression_value *disps[MAX_OPERANDS];
  int disp_reloc[MAX_OPERANDS];
  expression_value *imms[MAX_OPERANDS];
  const register_entry *regs[MAX_OPERANDS];
  const register_entry *base, *index;
  unsigned log2_scale;
  const segment_entry *seg;          // segment override given
  const segment_entry *default_seg;  // the segment the addressing implies
  uint8_t prefixes[MAX_PREFIXES];
  unsigned prefix_count;
  modrm_fields rm;
  sib_byte sib;
  // Storage of the displacement and immediate expressions, used in turn;
  // each is cleared when it is taken (take_expression), so the record
  // starts without clearing them.
  struct expression_storage {
    expression_storage() {}
    expression_value disp[2], imm[2];
  } expressions;
  unsigned disp_used, imm_used;
  // What matching sets before anything reads it: not cleared either, so
  // that the record is cleared in a few stores rather than a call.
  struct match_result {
    match_result() {}
    opcode_template tm;              // copy of the matched template, changed by encoding
    uint32_t overlap[MAX_OPERANDS];  // given types and the template's, after matching
    uint32_t direction;              // D_BIT or FLOAT_D when matched reversed
  } matched;
};

expression_value *take_expression(expression_value (&pair)[2], unsigned &used) {
  expression_value *e = &pair[used++ & 1];
  *e = expression_value{};
  return e;
}

const char *const ordinal[] = {"first", "second", "third"};

const char *ordinal_of(unsigned k) { return ordinal[k < MAX_OPERANDS ? k : MAX_OPERANDS - 1]; }

const char *printable_char_text(int c) {
  static char buffer[16];
  if (c >= 0x20 && c < 0x7f)
    snprintf(buffer, sizeof buffer, "'%c'", c);
  else
    snprintf(buffer, sizeof buffer, "(0x%x)", c & 0xff);
  return buffer;
}

uint32_t immediate_size_types(int32_t v) {
  if (v >= -128 && v <= 127) return I8 | I8S | I16 | I32;
  if (v >= 128 && v <= 255) return I8 | I16 | I32;
  if ((v >= -32768 && v <= 32767) || (v >= 0 && v <= 65535)) return I16 | I32;
  return I32;
}

int reloc_code_for(int size, bool pcrel, int requested) {
  if (requested != ZEL_RELOC_NONE) return requested;
  switch (size) {
    case 1: return pcrel ? ZEL_RELOC_8_PCREL : ZEL_RELOC_8;
    case 2: return pcrel ? ZEL_RELOC_16_PCREL : ZEL_RELOC_16;
    case 4: return pcrel ? ZEL_RELOC_32_PCREL : ZEL_RELOC_32;
  }
  report_error("Can not do %d byte %srelocation", size, pcrel ? "pc-relative " : "");
  return ZEL_RELOC_NONE;
}

bool is_pic_reloc(int code) {
  return code == ZEL_RELOC_386_GOT32 || code == ZEL_RELOC_386_PLT32 ||
         code == ZEL_RELOC_386_GOTOFF || code == ZEL_RELOC_386_GOTPC;
}

bool is_string_opcode(uint32_t op) {
  return op == 0x6c || op == 0x6e || op == 0xa4 || op == 0xa6 || op == 0xaa || op == 0xac ||
         op == 0xae || op == 0xd7;
}

// The moffs forms of mov address memory without a ModRM byte.
bool is_moffs_opcode(uint32_t op) { return op >= 0xa0 && op <= 0xa3; }

bool is_got_difference(asm_symbol *s) { return s && s->value.op == O_subtract; }

bool add_prefix(i386_insn &insn, uint8_t byte) {
  for (unsigned k = 0; k < insn.prefix_count; k++)
    if (insn.prefixes[k] == byte) {
      report_error("same prefix used twice; you don't really want this!");
      return false;
    }
  if (insn.prefix_count == MAX_PREFIXES) {
    report_error("too many opcode prefixes");
    return false;
  }
  insn.prefixes[insn.prefix_count++] = byte;
  return true;
}

// Appends a prefix the encoding implies; WHY names it in the message when
// the five places are taken.
bool add_implied_prefix(i386_insn &insn, uint8_t byte, const char *why) {
  if (insn.prefix_count == MAX_PREFIXES) {
    report_error("%d prefixes given and %s gives too many prefixes", static_cast<int>(MAX_PREFIXES),
                 why);
    return false;
  }
  insn.prefixes[insn.prefix_count++] = byte;
  return true;
}

// What the operand splitter saw of an operand: where its text ends (at the
// null put there), the last '(' outside any other parentheses, and whether
// an '@' stands in it.
struct operand_span {
  char *end;
  char *last_open;
  bool has_at;
};

// Parses TEXT, whose null is at END, as an expression through the statement
// reader's position.
section_info *parse_expression_text(char *text, char *end, expression_value *e) {
  char *save_pointer = input_pointer, *save_limit = buffer_limit;
  input_pointer = text;
  buffer_limit = end;
  section_info *s = expression(e);
  // A register name in an expression is not a register here.
  char *rest = input_pointer;
  input_pointer = save_pointer;
  buffer_limit = save_limit;
  if (*rest != 0) report_error("Ignoring junk '%s' after expression", rest);
  return s;
}

// Names met before, by their bytes (at most eight, which hold no null, so
// a word of zero is a free entry): what the table lookups gave for them.
// The opcode and register tables do not change once made; while the hash
// tables count their finds for the statistics, every name is looked up.
// Each name has two places, so that two names of one place do not keep
// pushing each other out.
template <typename T>
struct name_memo {
  struct entry {
    uint64_t word;
    const T *value;
    char suffix;
  } entries[512];
  static bool usable() { return !hash_table_counting(); }
  // The entry holding WORD, else the one to fill for it.
  entry &at(uint64_t word) {
    size_t i = (word * 0x9e3779b97f4a7c15ull) >> 55;
    if (entries[i].word == word || entries[i].word == 0) return entries[i];
    return entries[i ^ 1];
  }
};

name_memo<register_entry> register_memo;
name_memo<template_range> mnemonic_memo;

// The register named by the N bytes of NAME that make up WORD.
const register_entry *find_register(const char *name, unsigned n, uint64_t word) {
  if (n > 8 || !register_memo.usable()) return lookup_register(name);
  auto &m = register_memo.at(word);
  if (m.word == word) return m.value;
  const register_entry *r = lookup_register(name);
  if (r != nullptr) m = {word, r, 0};
  return r;
}

// ---------------------------------------------------------------------------
// Operands

const register_entry *lookup_register_operand(const char *text, const char **end) {
  char name[8];
  const char *p = text + 1;
  unsigned n = 0;
  uint64_t word = 0;
  while (register_chars[(unsigned char)*p]) {
    if (n >= 7) return nullptr;
    unsigned char c = register_chars[(unsigned char)*p++];
    word |= uint64_t{c} << (8 * n);
    name[n++] = static_cast<char>(c);
  }
  name[n] = 0;
  *end = p;
  return find_register(name, n, word);
}

// Reads the letters of a register name after '%' at *P into NAME (lower
// case, at most 15) and advances *P past them; WORD gets the first eight.
int read_register_letters(char **p, char (&name)[16], uint64_t &word) {
  // A local cursor and word: the stores into NAME could otherwise change
  // what *P points at, so each step would read it again.
  char *q = *p;
  int n = 0;
  uint64_t w = 0;
  while (n < 15) {
    // A letter of either case is a lower-case letter with bit 5 set.
    unsigned char c = static_cast<unsigned char>(*q | 0x20);
    if (c < 'a' || c > 'z') break;
    q++;
    if (n < 8) w |= uint64_t{c} << (8 * n);
    name[n++] = static_cast<char>(c);
  }
  name[n] = 0;
  *p = q;
  word = w;
  return n;
}

// The operand types that the displacement E read from START to END gives
// operand number insn.operands; a missing one is reported (without the
// RELOC_LEN bytes of reloc word after the '@' at RELOC_AT) and taken as 0.
bool displacement_types(i386_insn &insn, expression_value *e, char *start, char *end, size_t reloc_at,
                        size_t reloc_len) {
  unsigned k = insn.operands;
  if (e->op == O_absent) {
    // The message shows the operand's text (the reader may have changed
    // the copy).
    std::string text(start, end);
    if (reloc_len) text.erase(reloc_at, 1 + reloc_len);
    report_error("missing or invalid displacement '%s' taken as 0", text.c_str());
    e->op = O_constant;
    e->number = 0;
    insn.types[k] |= D8 | D16 | D32 | AB8 | AB16 | AB32;
  } else if (e->op == O_constant) {
    insn.types[k] |= D32 | AB32;
    if (e->number >= -128 && e->number <= 127) insn.types[k] |= D8 | AB8;
  } else {
    insn.types[k] |= D32;
  }
  return true;
}

// Reads the displacement text from START to END of operand number
// insn.operands into a new displacement expression of INSN: an @PLT, @GOT or
// @GOTOFF suffix picks the relocation (@GOTOFF becomes the symbol minus
// the global offset table; it needs a symbol), and the operand's
// displacement sizes are set from the value (8 bits when a small
// constant).  A missing displacement is reported and taken as 0.  HAS_AT
// tells whether the text holds an '@'.  Returns false only for a @GOTOFF
// of something that is no symbol.
bool parse_displacement(i386_insn &insn, char *start, char *end, bool has_at) {
  unsigned k = insn.operands;
  expression_value *e = take_expression(insn.expressions.disp, insn.disp_used);
  insn.disps[k] = e;
  insn.disp_reloc[k] = ZEL_RELOC_NONE;
  insn.disp_operands++;
  if (!has_at) {
    // Without an '@' the text is read where it stands, ended for the
    // while by a null; the reader leaves the bytes as they were.
    char end_char = *end;
    *end = 0;
    if (!read_plain_decimal(start, e)) parse_expression_text(start, end, e);
    *end = end_char;
    return displacement_types(insn, e, start, end, 0, 0);
  }
  // The expression is read from a terminated copy of the operand text,
  // without the reloc word after an '@'.
  size_t size = static_cast<size_t>(end - start);
  char local[256];
  std::vector<char> large;
  char *copy = local;
  if (size >= sizeof local) {
    large.resize(size + 1);
    copy = large.data();
  }
  memcpy(copy, start, size);
  copy[size] = 0;
  size_t reloc_at = 0, reloc_len = 0;
  if (char *at = static_cast<char *>(memchr(copy, '@', size))) {
    if (got_symbol == nullptr) i386_undefined_symbol("_GLOBAL_OFFSET_TABLE_");
    const char *word = at + 1;
    size_t len = 0;
    if (strncmp(word, "PLT", 3) == 0) {
      insn.disp_reloc[k] = ZEL_RELOC_386_PLT32;
      len = 3;
    } else if (strncmp(word, "GOTOFF", 6) == 0) {
      insn.disp_reloc[k] = ZEL_RELOC_386_GOTOFF;
      len = 6;
    } else if (strncmp(word, "GOT", 3) == 0) {
      insn.disp_reloc[k] = ZEL_RELOC_386_GOT32;
      len = 3;
    } else {
      report_error("Bad reloc specifier '%s' in expression", word);
    }
    if (len) memmove(at, at + 1 + len, strlen(at + 1 + len) + 1);
    reloc_at = static_cast<size_t>(at - copy);
    reloc_len = len;
  }
  if (!read_plain_decimal(copy, e)) parse_expression_text(copy, copy + strlen(copy), e);
  if (insn.disp_reloc[k] == ZEL_RELOC_386_GOTOFF) {
    if (e->op != O_symbol) {
      report_error("@GOTOFF needs a symbol plus a constant, not `%.*s'", static_cast<int>(end - start), start);
      return false;
    }
    asm_symbol *s = e->add_symbol;
    if (S_IS_LOCAL(s) && symbol_is_defined(s)) section_symbol(s->section);
    e->op = O_subtract;
    e->op_symbol = got_symbol;
    insn.disp_reloc[k] = ZEL_RELOC_32;
  }
  return displacement_types(insn, e, start, end, reloc_at, reloc_len);
}

bool parse_immediate_operand(i386_insn &insn, char *op, char *end) {
  unsigned k = insn.operands;
  if (insn.imm_operands == 2) {
    report_error("only 1 or 2 immediate operands are allowed");
    return false;
  }
  expression_value *e = take_expression(insn.expressions.imm, insn.imm_used);
  insn.imms[k] = e;
  insn.imm_operands++;
  op++;
  if (*op == ' ') op++;
  if (!read_plain_decimal(op, e)) {
    char *save_pointer = input_pointer, *save_limit = buffer_limit;
    input_pointer = op;
    buffer_limit = end;
    expression(e);
    input_pointer = save_pointer;
    buffer_limit = save_limit;
  }
  if (e->op == O_absent) {
    report_error("missing or invalid immediate expression '%s' taken as 0", op);
    e->op = O_constant;
    e->number = 0;
    insn.types[k] |= IMM;
  } else if (e->op == O_constant) {
    insn.types[k] |= immediate_size_types(e->number);
  } else {
    insn.types[k] |= I32;
  }
  if (insn.suffix == 'b') insn.types[k] |= I8 | I8S | I16;
  if (insn.suffix == 'w') insn.types[k] |= I16;
  return true;
}

// The scale after "(base,index," at P.
bool parse_scale(i386_insn &insn, char *p) {
  if (!(*p >= '0' && *p <= '9')) {
    report_error("expecting index register or scale factor after ','; got '%c'", *p);
    return false;
  }
  char *scale_end;
  long scale = strtol(p, &scale_end, 10);
  if (scale_end == p) {
    report_error("can't parse scale factor from '%s'", p);
    return false;
  }
  switch (scale) {
    case 1: insn.log2_scale = 0; break;
    case 2: insn.log2_scale = 1; break;
    case 4: insn.log2_scale = 2; break;
    case 8: insn.log2_scale = 3; break;
    default:
      report_error("expecting scale factor of 1, 2, 4, 8; got %d", (int)scale);
      return false;
  }
  return true;
}

// The parenthesised "(base,index,scale)" part that starts at OPEN; TEXT is
// the whole operand for messages.
bool parse_base_index(i386_insn &insn, char *open, const char *text) {
  char *p = open + 1;
  if (*p == '%') {
    p++;
    char name[16];
    uint64_t word;
    int n = read_register_letters(&p, name, word);
    if (n == 0) {
      report_error("can't find base register name after '(%c'", '%');
      return false;
    }
    insn.base = find_register(name, static_cast<unsigned>(n), word);
    if (insn.base == nullptr) {
      report_error("bad base register name ('%s')", name);
      return false;
    }
    if (*p != ',' && *p != ')') {
      report_error("expecting ',' or ')' after base register in `%s'", text);
      return false;
    }
  }
  if (*p != ',') return true;
  p++;
  if (*p == '%') {
    p++;
    char name[16];
    uint64_t word;
    int n = read_register_letters(&p, name, word);
    insn.index = find_register(name, static_cast<unsigned>(n), word);
    if (insn.index == nullptr) {
      report_error("bad index register name ('%s')", name);
      return false;
    }
    if (*p == ',') return parse_scale(insn, p + 1);
    return true;
  }
  if (*p >= '0' && *p <= '9' && strtol(p, nullptr, 10) == 1) return true;
  report_error("expecting index register or scale factor after ','; got '%c'", *p);
  return false;
}

// A memory reference: displacement, then an optional (base,index,scale).
// Reads operand OP (TEXT for the messages) of INSN as one, setting its
// operand type by the suffix, the displacement and the registers; (%dx)
// alone is the port operand of in and out.  Reports an invalid first
// character, a second memory operand, registers of different sizes or not
// 32 bits, and %esp as an index.  Returns false after an error.
bool parse_memory_operand(i386_insn &insn, char *op, const char *text, const operand_span &span) {
  unsigned k = insn.operands;
  if (!(digit_chars[(unsigned char)*op] || identifier_chars[(unsigned char)*op] || *op == '(')) {
    report_error("invalid char %s begining %s operand '%s'", printable_char_text(*op), ordinal[k],
                 text);
    return false;
  }
  if (insn.mem_operands == 2) {
    report_error("more than 1 memory reference in instruction");
    return false;
  }
  insn.mem_operands++;
  insn.types[k] |= insn.suffix == 'b' ? M8 : insn.suffix == 'w' ? M16 : M32;
  char *end = span.end;
  char *disp_start = op, *disp_end = end;
  if (end > op && end[-1] == ')') {
    // The parentheses balance, so the last ')' closes the last group opened
    // outside any other.
    char *open = span.last_open;
    if (open != nullptr && open >= op && (open[1] == '%' || open[1] == ',')) {
      insn.types[k] |= BIDX;
      disp_end = open;
      if (!parse_base_index(insn, open, text)) return false;
    }
  }
  if (disp_end > disp_start) parse_displacement(insn, disp_start, disp_end, span.has_at);
  if (insn.base && insn.index && !((insn.base->type & insn.index->type) & REG)) {
    report_error("register size mismatch in (base,index,scale) expression");
    return false;
  }
  // (%dx) is the port register of in and out.
  if (insn.base && !insn.index && insn.base->type & PORT && insn.base->number == 2 &&
      (insn.base->type & R16)) {
    insn.types[k] |= PORT;
    return true;
  }
  if ((insn.base && !(insn.base->type & R32)) || (insn.index && !(insn.index->type & R32))) {
    report_error("base/index register must be 32 bit register");
    return false;
  }
  if (insn.index == esp_register) {
    report_error("%s may not be used as an index register", "%esp");
    return false;
  }
  return true;
}

// One operand's text (trimmed, NUL-terminated, with what the splitter saw
// of it in SPAN): a register, a segment override before a memory
// reference, an immediate or a memory reference.
bool parse_operand(i386_insn &insn, char *op, const operand_span &span) {
  unsigned k = insn.operands;
  char *text = op;
  if (*op == '*') {
    insn.types[k] |= ABSJ;
    op++;
  }
  if (*op == '$') return parse_immediate_operand(insn, op, span.end);
  if (*op == '%') {
    const char *end;
    const register_entry *r = lookup_register_operand(op, &end);
    if (r == nullptr) {
      report_error("bad register name ('%s')", op);
      return false;
    }
    if (!((r->type & (SEG2 | SEG3)) && *end == ':')) {
      insn.types[k] |= r->type;
      insn.regs[k] = r;
      insn.reg_operands++;
      return true;
    }
    insn.seg = segment_by_register[r->number];
    op = const_cast<char *>(end + 1);
    if (*op == '*') {
      insn.types[k] |= ABSJ;
      op++;
    }
    if (!(digit_chars[(unsigned char)*op] || identifier_chars[(unsigned char)*op] || *op == '(')) {
      report_error("bad memory operand after segment override");
      return false;
    }
  }
  return parse_memory_operand(insn, op, text, span);
}

// ---------------------------------------------------------------------------
// The steps of md_assemble

// Prefixes written as "prefix/" and the mnemonic with an optional size
// suffix; the text after the mnemonic, or null after an error.
char *parse_prefixes_and_mnemonic(char *text, i386_insn &insn) {
  char *p = text;
  char *token = text;
  uint64_t word = 0;  // the first eight bytes of the token
  for (;;) {
    unsigned char c = *p;
    if (c == ' ' || c == '\t' || c == 0) break;
    unsigned char mapped = opcode_chars[c];
    if (p - token < 8) word |= uint64_t{mapped} << (8 * (p - token));
    if (!mapped) {
      report_error("invalid character %s in opcode", printable_char_text(c));
      return nullptr;
    }
    if (c == '/') {
      if (p == token) {
        report_error("expecting prefix; got nothing");
        return nullptr;
      }
      *p = 0;
      const opcode_prefix *prefix = lookup_prefix(token);
      *p = '/';
      if (prefix == nullptr) {
        std::string name(token, p);
        report_error("no such opcode prefix ('%s')", name.c_str());
        return nullptr;
      }
      if (!add_prefix(insn, prefix->byte)) return nullptr;
      if (prefix->byte == REPE_PREFIX || prefix->byte == REPNE_PREFIX) insn.expecting_string = true;
      token = ++p;
      word = 0;
      continue;
    }
    *p++ = mapped;
  }
  if (p == token) {
    report_error("expecting opcode; got nothing");
    return nullptr;
  }
  bool memo = p - token <= 8 && mnemonic_memo.usable();
  if (memo) {
    auto &m = mnemonic_memo.at(word);
    if (m.word == word) {
      insn.range = m.value;
      insn.suffix = m.suffix;
      return p;
    }
  }
  char save = *p;
  *p = 0;
  insn.range = lookup_mnemonic(token);
  if (insn.range == nullptr) {
    size_t n = p - token;
    char last = token[n - 1];
    if (last == 'b' || last == 'w' || last == 'l') {
      token[n - 1] = 0;
      insn.range = lookup_mnemonic(token);
      token[n - 1] = last;
      if (insn.range != nullptr) insn.suffix = last;
    }
  }
  if (insn.range == nullptr) {
    report_error("no such 386 instruction: `%s'", token);
    *p = save;
    return nullptr;
  }
  *p = save;
  if (memo) mnemonic_memo.at(word) = {word, insn.range, insn.suffix};
  return p;
}

// How the operand splitter sees a character: the end of the text, one that
// may not stand in an operand, a parenthesis, a comma, or any other operand
// or blank character. Worked out once from the character tables.
enum scan_class : unsigned char { SCAN_END, SCAN_BAD, SCAN_PLAIN, SCAN_OPEN, SCAN_CLOSE, SCAN_COMMA, SCAN_AT };

const scan_class *operand_scan_classes() {
  static scan_class classes[256];
  static bool ready = false;
  if (!ready) {
    for (int c = 0; c < 256; c++) {
      bool allowed = operand_chars[c] || space_chars[c];
      classes[c] = c == 0        ? SCAN_END
                   : !allowed    ? SCAN_BAD
                   : c == '('    ? SCAN_OPEN
                   : c == ')'    ? SCAN_CLOSE
                   : c == ','    ? SCAN_COMMA
                   : c == '@'    ? SCAN_AT
                                 : SCAN_PLAIN;
    }
    ready = true;
  }
  return classes;
}

// Splits the operand text at P at the commas outside parentheses and parses
// each operand; string instructions ignore their operand text.
bool split_operands(char *p, i386_insn &insn) {
  bool string_insn = is_string_opcode(insn.range->first->base_opcode);
  if (insn.expecting_string && !string_insn) {
    report_error("expecting string instruction after rep/repne");
    return false;
  }
  if (*p == 0 || string_insn) return true;
  bool expecting_operand = false;
  while (*p) {
    while (*p && !operand_chars[(unsigned char)*p]) {
      if (!space_chars[(unsigned char)*p]) {
        report_error("invalid character %s before %s operand", printable_char_text(*p),
                     ordinal_of(insn.operands));
        return false;
      }
      p++;
    }
    if (*p == 0) break;
    char *start = p;
    int depth = 0;
    operand_span span{nullptr, nullptr, false};
    if (*p != ',') {
      const scan_class *classes = operand_scan_classes();
      for (;;) {
        scan_class k = classes[(unsigned char)*p];
        if (k == SCAN_PLAIN) {
          p++;
          continue;
        }
        if (k == SCAN_END || (k == SCAN_COMMA && depth == 0)) break;
        if (k == SCAN_BAD) {
          report_error("invalid character %s in %s operand", printable_char_text(*p),
                       ordinal_of(insn.operands));
          return false;
        }
        if (k == SCAN_OPEN && depth++ == 0) span.last_open = p;
        if (k == SCAN_CLOSE) depth--;
        if (k == SCAN_AT) span.has_at = true;
        p++;
      }
      if (depth != 0) {
        report_error("unbalenced parenthesis in %s operand.", ordinal_of(insn.operands));
        return false;
      }
    }
    if (p == start) {
      if (expecting_operand)
        report_error("expecting operand after ','; got nothing");
      else
        report_error("expecting operand before ','; got nothing");
      return false;
    }
    if (insn.operands == MAX_OPERANDS) {
      report_error("spurious operands; (%d operands/instruction max)",
                   static_cast<int>(MAX_OPERANDS));
      return false;
    }
    char end_char = *p;
    char *trim = p;
    while (trim > start && space_chars[(unsigned char)trim[-1]]) trim--;
    char trim_char = *trim;
    *trim = 0;
    span.end = trim;
    bool ok = parse_operand(insn, start, span);
    *trim = trim_char;
    *p = end_char;
    if (!ok) return false;
    insn.operands++;
    expecting_operand = false;
    if (*p == ',') {
      p++;
      if (*p == 0) {
        report_error("expecting operand after ','; got nothing");
        return false;
      }
      expecting_operand = true;
    }
  }
  return true;
}

bool operand_matches(uint32_t overlap, uint32_t given) {
  return overlap != 0 && (((overlap ^ given) & MATCH_MASK) == 0 || overlap == PORT);
}

// Two operands may not both be general registers of different sizes where
// the template wants one size for both.
bool consistent(uint32_t o0, uint32_t t0, uint32_t o1, uint32_t t1) {
  return !((o0 & REG) && (o1 & REG) && (t0 & t1 & REG) && !(o0 & o1 & REG));
}

}  // namespace

const opcode_template *i386_first_match(const template_range &range, unsigned count,
                                        const uint32_t *types, uint32_t *overlap,
                                        uint32_t *direction) {
  const opcode_template *t;
  for (t = range.first; t < range.end; t++) {
    if (t->operand_count != count) continue;
    *direction = 0;
    const uint32_t *g = types;
    const uint32_t *tt = t->operand_types;
    if (count == 0) break;
    overlap[0] = g[0] & tt[0];
    if (count == 1) {
      if (operand_matches(overlap[0], g[0])) break;
      continue;
    }
    overlap[1] = g[1] & tt[1];
    bool forward = operand_matches(overlap[0], g[0]) && operand_matches(overlap[1], g[1]) &&
                   consistent(overlap[0], tt[0], overlap[1], tt[1]);
    if (!forward) {
      if (!(t->modifier & (D_BIT | FLOAT_D))) continue;
      overlap[0] = g[0] & tt[1];
      overlap[1] = g[1] & tt[0];
      if (!(operand_matches(overlap[0], g[0]) && operand_matches(overlap[1], g[1]) &&
            consistent(overlap[0], tt[1], overlap[1], tt[0])))
        continue;
      *direction = t->modifier & (D_BIT | FLOAT_D);
    }
    if (count == 2) break;
    overlap[2] = g[2] & tt[2];
    if (operand_matches(overlap[2], g[2]) && consistent(overlap[0], tt[0], overlap[2], tt[2]) &&
        consistent(overlap[1], tt[1], overlap[2], tt[2]))
      break;
  }
  return t == range.end ? nullptr : t;
}

uint32_t i386_immediate_types(int32_t v) { return immediate_size_types(v); }

namespace {

// The first template of the mnemonic that takes the given operands; it is
// copied into the record.
bool match_template(i386_insn &insn) {
  const opcode_template *t =
      i386_first_match(*insn.range, insn.operands, insn.types, insn.matched.overlap,
                       &insn.matched.direction);
  if (t == nullptr) {
    report_error("operands given don't match any known 386 instruction");
    return false;
  }
  insn.matched.tm = *t;
  return true;
}

// The operand size from the suffix, the template or the registers; the
// immediate sizes; the W bit and the data-size prefix.
bool size_instruction(i386_insn &insn) {
  opcode_template &tm = insn.matched.tm;
  uint32_t *overlap = insn.matched.overlap;
  if (tm.modifier & (SUFFIX_W | SUFFIX_L)) {
    if (insn.suffix)
      report_error("extraneous opcode suffix given");
    else
      insn.suffix = tm.modifier & SUFFIX_W ? 'w' : 'l';
  }
  if (insn.suffix && insn.reg_operands) {
    unsigned last = insn.operands - 1;
    if (insn.types[last] & REG && insn.regs[last]) {
      const register_entry *r = insn.regs[last];
      if (insn.suffix == 'b' && !(r->type & R8) && r->number > 3)
        report_error("register does not match opcode suffix");
      if ((insn.suffix == 'w' || insn.suffix == 'l') && (r->type & R8))
        report_error("register does not match opcode suffix");
    }
  } else if (!insn.suffix && insn.reg_operands) {
    for (unsigned k = 0; k < insn.operands; k++) {
      if (!insn.regs[k]) continue;
      // The port register of in/out and the count register of shifts say
      // nothing about the operand size.
      if ((overlap[k] & (PORT | COUNT)) && !(overlap[k] & REG)) continue;
      uint32_t type = insn.regs[k]->type;
      if (type & R8) insn.suffix = 'b';
      else if (type & R16) insn.suffix = 'w';
      else if (type & R32) insn.suffix = 'l';
    }
  }
  for (unsigned k = 0; k < 2 && k < insn.operands; k++) {
    uint32_t imm_bits = overlap[k] & (IMM | I1);
    if (imm_bits & (imm_bits - 1)) {
      if (!insn.suffix) {
        report_error("no opcode suffix given; can't determine immediate size");
        return false;
      }
      uint32_t keep = insn.suffix == 'b' ? (I8 | I8S) : insn.suffix == 'w' ? I16 : I32;
      overlap[k] = (overlap[k] & ~IMM) | (overlap[k] & keep);
    }
  }
  for (unsigned k = 0; k < insn.operands; k++) {
    insn.types[k] = overlap[k];
    if ((overlap[k] & IMPLICIT_REGS) && insn.regs[k]) insn.reg_operands--;
  }
  if (insn.operands > 0 && (insn.types[0] & I1)) insn.imm_operands = 0;
  if (insn.matched.direction) std::swap(tm.operand_types[0], tm.operand_types[1]);
  if (insn.suffix && insn.suffix != 'b') {
    if (tm.modifier & W_BIT) tm.base_opcode |= 1;
    // jcxz and jecxz change their counter size with the address size.
    bool jcx = (tm.modifier & JUMP_BYTE) && (tm.modifier & (SUFFIX_W | SUFFIX_L));
    if ((code16 && insn.suffix != 'w') || (!code16 && insn.suffix == 'w'))
      return add_implied_prefix(insn, jcx ? ADDR_SIZE_PREFIX : DATA_SIZE_PREFIX,
                                "'w' opcode suffix");
  } else if (!insn.suffix && (tm.modifier & W_BIT)) {
    report_error("no opcode suffix given and no register operands; can't size instruction");
    return false;
  }
  return true;
}

// The register numbers that the short forms add into the opcode.
bool encode_short_register_forms(i386_insn &insn) {
  opcode_template &tm = insn.matched.tm;
  tm.base_opcode |= insn.matched.direction;
  if (tm.modifier & IMUL_DUP) {
    insn.regs[2] = insn.regs[1];
    insn.reg_operands = 2;
  }
  if ((tm.modifier & REVERSE_REGS) && insn.reg_operands == 2) {
    unsigned k = (insn.types[0] & REG) ? 0 : 1;
    std::swap(insn.regs[k], insn.regs[k + 1]);
  }
  if (tm.modifier & SHORT_REG) {
    if (insn.types[0] & (REG | FREG))
      tm.base_opcode |= insn.regs[0]->number;
    else
      tm.base_opcode |= insn.regs[1]->number;
  } else if (tm.modifier & SHORT_REG_W) {
    tm.base_opcode |= insn.regs[1]->number;
    if (insn.suffix == 'w' || insn.suffix == 'l') tm.base_opcode |= 0x8;
  } else if (tm.modifier & SEG2_SHORT) {
    if (tm.base_opcode == 0x07 && insn.regs[0]->number == 1) {
      report_error("you can't 'pop cs' on the 386.");
      return false;
    }
    tm.base_opcode |= insn.regs[0]->number << 3;
  } else if (tm.modifier & SEG3_SHORT) {
    if (insn.regs[0]->number == 5) tm.base_opcode |= 0x8;
  }
  return true;
}

// Mode, rm and SIB of the memory operand M, a zero displacement where the
// form needs one, and the segment this addressing implies.
void encode_memory_operand(i386_insn &insn, unsigned m) {
  bool fake_zero = false;
  if (insn.types[m] & D8) insn.rm.mode = MOD_DISP8;
  else if (insn.types[m] & D32) insn.rm.mode = MOD_DISP32;
  else insn.rm.mode = MOD_NO_DISP;
  if (insn.base == esp_register && !insn.index) {
    insn.rm.regmem = RM_SIB;
    insn.sib.base = esp_register->number;
    insn.sib.index = SIB_NO_INDEX;
    insn.sib.scale = 0;
  } else if (insn.base == ebp_register && !insn.index) {
    if (!(insn.types[m] & DISP)) {
      insn.types[m] |= D8;
      fake_zero = true;
      insn.rm.mode = MOD_DISP8;
    }
    insn.rm.regmem = ebp_register->number;
  } else if (!insn.base && (insn.types[m] & BIDX)) {
    insn.rm.regmem = RM_SIB;
    insn.rm.mode = MOD_NO_DISP;
    insn.sib.base = RM_NO_BASE;
    insn.types[m] = (insn.types[m] & ~DISP) | D32;
    if (insn.index) {
      insn.sib.index = insn.index->number;
      insn.sib.scale = insn.log2_scale;
      if (!insn.disps[m]) fake_zero = true;
    } else {
      insn.sib.index = SIB_NO_INDEX;
      insn.sib.scale = 0;
    }
  } else if (!insn.base && !insn.index) {
    insn.rm.regmem = RM_NO_BASE;
    insn.rm.mode = MOD_NO_DISP;
    insn.types[m] = (insn.types[m] & ~DISP) | D32;
  } else {
    insn.rm.regmem = insn.base->number;
    if (insn.index) {
      insn.rm.regmem = RM_SIB;
      insn.sib.base = insn.base->number;
      insn.sib.index = insn.index->number;
      insn.sib.scale = insn.log2_scale;
      if (insn.base == ebp_register && !insn.disps[m]) {
        insn.types[m] |= D8;
        fake_zero = true;
        insn.rm.mode = MOD_DISP8;
      }
    }
  }
  if (fake_zero) {
    expression_value *e = take_expression(insn.expressions.disp, insn.disp_used);
    e->op = O_constant;
    insn.disps[m] = e;
    insn.disp_reloc[m] = ZEL_RELOC_NONE;
    insn.disp_operands++;
  }
  if (insn.seg) {
    if (insn.rm.regmem == RM_SIB)
      insn.default_seg = default_segment_sib[insn.rm.mode][insn.sib.base];
    else
      insn.default_seg = default_segment_rm[insn.rm.mode][insn.rm.regmem];
  }
}

// The ModRM byte (and SIB byte) of a template that has one.
void encode_modrm(i386_insn &insn) {
  const opcode_template &tm = insn.matched.tm;
  if (insn.reg_operands == 2 && insn.mem_operands == 0) {
    unsigned source = (insn.types[0] & (REG | SPECIAL_REGS)) ? 0 : 1;
    unsigned dest = source + 1;
    insn.rm.mode = MOD_REGISTER;
    if (insn.types[dest] & SPECIAL_REGS) {
      insn.rm.reg = insn.regs[dest]->number;
      insn.rm.regmem = insn.regs[source]->number;
    } else {
      insn.rm.reg = insn.regs[source]->number;
      insn.rm.regmem = insn.regs[dest]->number;
    }
    return;
  }
  if (insn.mem_operands) {
    unsigned m = 0;
    while (m < insn.operands && !(insn.types[m] & MEM)) m++;
    encode_memory_operand(insn, m);
  }
  if (insn.reg_operands) {
    unsigned r = 0;
    while (r < insn.operands && !(insn.types[r] & (REG | SPECIAL_REGS))) r++;
    if (r < insn.operands) {
      if (tm.extension_opcode != NO_EXTENSION)
        insn.rm.regmem = insn.regs[r]->number;
      else
        insn.rm.reg = insn.regs[r]->number;
    }
    if (!insn.mem_operands) insn.rm.mode = MOD_REGISTER;
  }
  if (tm.extension_opcode != NO_EXTENSION) insn.rm.reg = tm.extension_opcode;
}

// The address-size prefix of memory operands in 16-bit code, a segment
// override the addressing does not imply, and "int $3" as the one-byte int3.
bool add_encoding_prefixes(i386_insn &insn) {
  opcode_template &tm = insn.matched.tm;
  bool addresses_memory =
      ((tm.modifier & MODRM) && insn.rm.mode != MOD_REGISTER && insn.mem_operands) ||
      is_moffs_opcode(tm.base_opcode);
  if (addresses_memory && code16 &&
      !add_implied_prefix(insn, ADDR_SIZE_PREFIX, "address size override"))
    return false;
  if (insn.seg && insn.seg != insn.default_seg) {
    if (insn.prefix_count == MAX_PREFIXES) {
      report_error("%d prefixes given and %s segment override gives too many prefixes",
                   static_cast<int>(MAX_PREFIXES), insn.seg->name);
      return false;
    }
    insn.prefixes[insn.prefix_count++] = insn.seg->prefix;
  }
  if (tm.base_opcode == 0xcd && insn.imms[0] && insn.imms[0]->op == O_constant &&
      insn.imms[0]->number == 3) {
    tm.base_opcode = 0xcc;
    insn.imm_operands = 0;
    insn.imms[0] = nullptr;
  }
  return true;
}

// Everything between matching and emission, for instructions with operands.
bool encode_operands(i386_insn &insn) {
  if (insn.operands == 0) return true;
  if (!encode_short_register_forms(insn)) return false;
  insn.default_seg = nullptr;
  if (is_moffs_opcode(insn.matched.tm.base_opcode)) insn.default_seg = ds_segment;
  if (insn.matched.tm.modifier & MODRM) encode_modrm(insn);
  return add_encoding_prefixes(insn);
}

// ---------------------------------------------------------------------------
// Emission

void emit_bytes_be(uint32_t opcode) {
  if (opcode > 0xffffff) frag_append_byte(opcode >> 24);
  if (opcode > 0xffff) frag_append_byte((opcode >> 16) & 0xff);
  if (opcode > 0xff) frag_append_byte((opcode >> 8) & 0xff);
  frag_append_byte(opcode & 0xff);
}

// A jump that relaxation may lengthen: a variable fragment for a symbol, or
// the short or long form at once for a constant target.
void emit_relaxable_jump(const i386_insn &insn) {
  const opcode_template &tm = insn.matched.tm;
  expression_value *e = insn.disps[0];
  if (e->op != O_constant) {
    if (code16) frag_append_byte(DATA_SIZE_PREFIX);
    frag_append_byte(tm.base_opcode);
    uint32_t opcode_index = frag_now_fix() - 1;
    asm_symbol *sym;
    int32_t off;
    if (e->op == O_symbol) {
      sym = e->add_symbol;
      off = e->number;
    } else {
      sym = expression_symbol_make(e);
      off = 0;
    }
    int state = relax_state(tm.base_opcode == 0xeb ? UNCOND_JUMP : COND_JUMP, RELAX_BYTE);
    frag_close_variable(frag_machine_dependent, 6, 1, state, sym, off, opcode_index);
  } else if (e->number >= -128 && e->number <= 127) {
    frag_append_byte(tm.base_opcode);
    frag_append_byte(e->number & 0xff);
  } else {
    if (code16 && (e->number < -32768 || e->number > 32767)) report_error("16-bit jump out of range");
    if (tm.base_opcode == 0xeb) {
      frag_append_byte(0xe9);
    } else {
      frag_append_byte(0x0f);
      frag_append_byte(tm.base_opcode + 0x10);
    }
    int size = code16 ? 2 : 4;
    number_to_chars_littleendian(frag_claim(size), e->number, size);
  }
}

// A jump whose displacement size is fixed: loop/jcxz (one byte) or call.
void emit_fixed_jump(const i386_insn &insn) {
  const opcode_template &tm = insn.matched.tm;
  int size = tm.modifier & JUMP_BYTE ? 1 : 4;
  bool has_data_size = false;
  for (unsigned k = 0; k < insn.prefix_count; k++) {
    if (insn.prefixes[k] == ADDR_SIZE_PREFIX && (tm.modifier & JUMP_BYTE) &&
        (tm.modifier & (SUFFIX_W | SUFFIX_L)))
      frag_append_byte(ADDR_SIZE_PREFIX);
    if (insn.prefixes[k] == DATA_SIZE_PREFIX) has_data_size = true;
  }
  if (has_data_size) frag_append_byte(DATA_SIZE_PREFIX);
  if (size == 4 && code16) frag_append_byte(DATA_SIZE_PREFIX);
  emit_bytes_be(tm.base_opcode);
  expression_value *e = insn.disps[0];
  unsigned char *where = frag_claim(size);
  if (e->op == O_constant) {
    if (size == 1 && (e->number < -128 || e->number > 127))
      report_error("loop/jecx only takes byte displacement; %lu shortened to %d",
                   (unsigned long)e->number, (int)(signed char)e->number);
    number_to_chars_littleendian(where, e->number, size);
  } else {
    memset(where, 0, size);
    fix_new_from_expression(now_frag, frag_now_fix() - size, size, e, true,
                            reloc_code_for(size, true, insn.disp_reloc[0]));
  }
}

// A direct inter-segment jump or call: offset, then segment.
void emit_far_jump(const i386_insn &insn) {
  if (code16) frag_append_byte(DATA_SIZE_PREFIX);
  frag_append_byte(insn.matched.tm.base_opcode);
  expression_value *offset = insn.imms[1], *segment = insn.imms[0];
  unsigned char *where = frag_claim(4);
  if (offset->op == O_constant) {
    number_to_chars_littleendian(where, offset->number, 4);
  } else {
    memset(where, 0, 4);
    fix_new_from_expression(now_frag, frag_now_fix() - 4, 4, offset, false, ZEL_RELOC_32);
  }
  where = frag_claim(2);
  if (segment->op != O_constant) report_error("can't handle non absolute segment in long call/jmp");
  number_to_chars_littleendian(where, segment->number, 2);
}

// The bytes of an ordinary instruction, gathered before they go into the
// fragment in one claim, and the fix-ups that follow them.
struct instruction_bytes {
  unsigned char bytes[32];  // five prefixes, opcode, ModRM, SIB, 3 fields of 4
  unsigned size;
  struct pending_fixup {
    unsigned at;
    int size;
    expression_value *e;
    int code;
  } fixups[2 * MAX_OPERANDS];
  unsigned fixup_count;

  void put(uint32_t byte) { bytes[size++] = static_cast<unsigned char>(byte); }
  void put_number(uint32_t value, int n) {
    number_to_chars_littleendian(bytes + size, value, n);
    size += n;
  }
  // A zero field of N bytes that a fix-up for E fills.
  void put_fixup(int n, expression_value *e, int code) {
    fixups[fixup_count++] = {size, n, e, code};
    memset(bytes + size, 0, n);
    size += n;
  }
};

void emit_displacements(i386_insn &insn, instruction_bytes &out) {
  for (unsigned k = 0; k < insn.operands; k++) {
    expression_value *e = insn.disps[k];
    if (!e) continue;
    uint32_t type = insn.types[k];
    int size = (type & (D8 | AB8)) ? 1 : (type & (D16 | AB16)) ? 2 : 4;
    if (e->op == O_constant) {
      out.put_number(e->number, size);
    } else {
      int code = insn.disp_reloc[k];
      if (!is_pic_reloc(code)) code = ZEL_RELOC_32;
      out.put_fixup(4, e, code);
    }
  }
}

void emit_immediates(i386_insn &insn, instruction_bytes &out) {
  for (unsigned k = 0; k < insn.operands; k++) {
    expression_value *e = insn.imms[k];
    if (!e || !(insn.types[k] & IMM)) continue;
    uint32_t type = insn.types[k];
    int size = (type & (I8 | I8S)) ? 1 : (type & I16) ? 2 : 4;
    if (e->op == O_constant) {
      out.put_number(e->number, size);
    } else {
      int code = reloc_code_for(size, false, insn.disp_reloc[0]);
      // $_GLOBAL_OFFSET_TABLE_ (or its difference with a label) is the
      // distance to the table, counted from the immediate's place.
      if (code == ZEL_RELOC_32 && got_symbol &&
          (e->add_symbol == got_symbol &&
           (e->op == O_symbol || (e->op == O_add && is_got_difference(e->op_symbol))))) {
        e->number += 3;
        code = ZEL_RELOC_386_GOTPC;
      }
      out.put_fixup(size, e, code);
    }
  }
}

// Statements met before whose bytes follow from their text and the code
// size alone, with those bytes.  Compiled code repeats many such statements
// (a push of the frame register, a move of a stack slot), and a repeat is
// given its bytes without being parsed again.  A statement is kept only if
// it names nothing but registers (a name could stand for a symbol whose
// value changes), needs no fix-up, is not a jump (whose fragment may grow)
// and drew no message.  A length of zero marks a free entry.
struct statement_memo {
  static constexpr size_t TEXT_ROOM = 46;
  static constexpr size_t BYTE_ROOM = 15;
  struct entry {
    char text[TEXT_ROOM];
    unsigned char length;
    bool code16;
    unsigned char size;
    unsigned char bytes[BYTE_ROOM];
  } entries[1024];

  // The length of statement TEXT if it may be kept, else 0; HASH is set
  // from its bytes.  The first word is the mnemonic in lower case (which
  // the parser leaves as it is); the operands hold digits, addressing
  // punctuation and '%' register names.
  static size_t key_length(const char *text, uint32_t &hash) {
    uint32_t h = 2166136261u;
    const char *p = text;
    for (; *p != ' ' && *p != 0; p++) {
      unsigned char c = static_cast<unsigned char>(*p);
      if (!(c - 'a' < 26u || c - '0' < 10u)) return 0;
      h = (h ^ c) * 16777619u;
    }
    bool in_register = false;
    for (; *p != 0; p++) {
      unsigned char c = static_cast<unsigned char>(*p);
      if ((c | 0x20) - 'a' < 26u) {
        if (!in_register) return 0;
      } else if (c == '%') {
        in_register = true;
      } else if (c - '0' < 10u) {
      } else if (c == ' ' || c == '$' || c == '(' || c == ')' || c == ',' || c == '-' || c == '*' ||
                 c == ':') {
        in_register = false;
      } else {
        return 0;
      }
      h = (h ^ c) * 16777619u;
    }
    size_t n = static_cast<size_t>(p - text);
    if (n >= TEXT_ROOM) return 0;
    hash = h;
    return n;
  }

  entry &at(uint32_t hash) { return entries[(hash * 0x9e3779b9u) >> 22]; }
};

statement_memo statement_memo_table;

// Emits INSN; FILL, when given, receives the bytes of an ordinary
// instruction that needs no fix-up (its size stays zero otherwise).
void emit_instruction(i386_insn &insn, statement_memo::entry *fill) {
  const opcode_template &tm = insn.matched.tm;
  if (tm.modifier & REL_JUMP) return emit_relaxable_jump(insn);
  if (tm.modifier & (JUMP_BYTE | JUMP_DWORD)) return emit_fixed_jump(insn);
  if (tm.modifier & FAR_JUMP) return emit_far_jump(insn);
  instruction_bytes out;
  out.size = 0;
  out.fixup_count = 0;
  for (unsigned k = 0; k < insn.prefix_count; k++) out.put(insn.prefixes[k]);
  uint32_t opcode = tm.base_opcode;
  if (opcode > 0xffffff) out.put(opcode >> 24);
  if (opcode > 0xffff) out.put((opcode >> 16) & 0xff);
  if (opcode > 0xff) out.put((opcode >> 8) & 0xff);
  out.put(opcode & 0xff);
  if (tm.modifier & MODRM) {
    out.put(modrm_byte(insn.rm.mode, insn.rm.reg, insn.rm.regmem));
    if (insn.rm.regmem == RM_SIB && insn.rm.mode != MOD_REGISTER)
      out.put(modrm_byte(insn.sib.scale, insn.sib.index, insn.sib.base));
  }
  emit_displacements(insn, out);
  emit_immediates(insn, out);
  // Only the first claim of a statement can report (data in the absolute
  // section, say) or move to another fragment, so one claim for the whole
  // instruction gives the same bytes, fix-ups and messages.
  memcpy(frag_claim(static_cast<int>(out.size)), out.bytes, out.size);
  if (fill != nullptr && out.fixup_count == 0 && out.size <= statement_memo::BYTE_ROOM) {
    fill->size = static_cast<unsigned char>(out.size);
    memcpy(fill->bytes, out.bytes, out.size);
  }
  uint32_t start = static_cast<uint32_t>(frag_now_fix()) - out.size;
  for (unsigned k = 0; k < out.fixup_count; k++) {
    const instruction_bytes::pending_fixup &x = out.fixups[k];
    fix_new_from_expression(now_frag, start + x.at, x.size, x.e, false, x.code);
  }
}

}  // namespace

void md_assemble(char *text) {
  // While the hash tables count their finds, every statement is parsed.
  statement_memo::entry *memo = nullptr;
  uint32_t hash = 0;
  size_t length = name_memo<template_range>::usable() ? statement_memo::key_length(text, hash) : 0;
  char original[statement_memo::TEXT_ROOM];
  int messages = 0;
  if (length != 0) {
    memo = &statement_memo_table.at(hash);
    if (memo->length == length && memo->code16 == code16 && memcmp(memo->text, text, length) == 0) {
      memcpy(frag_claim(memo->size), memo->bytes, memo->size);
      return;
    }
    // The parser cuts the text into its operands in place.
    memcpy(original, text, length);
    memo->length = 0;
    memo->size = 0;
    messages = errors_counted() + warnings_counted();
  }
  i386_insn insn{};
  for (unsigned k = 0; k < MAX_OPERANDS; k++) insn.disp_reloc[k] = ZEL_RELOC_NONE;
  char *operand_text = parse_prefixes_and_mnemonic(text, insn);
  if (operand_text == nullptr) return;
  if (!split_operands(operand_text, insn)) return;
  if (!match_template(insn)) return;
  if (!size_instruction(insn)) return;
  if (!encode_operands(insn)) return;
  emit_instruction(insn, memo);
  if (memo != nullptr && memo->size != 0 && errors_counted() + warnings_counted() == messages) {
    memcpy(memo->text, original, length);
    memo->length = static_cast<unsigned char>(length);
    memo->code16 = code16;
  }
}

}  // namespace assembler
