// The i386 instruction parser and encoder: prefixes and mnemonic, operands
// in AT&T order, template matching, sizing, ModRM/SIB and emission of bytes,
// fix-ups and relaxable jumps.
#include <cstring>

#include "assembler/as.h"
#include "assembler/i386_tables.h"

namespace assembler {

// Set by .code16 and cleared by .code32. While it is true the processor's default size is 16 bits,
// so md_assemble adds 0x66 to 'l' instructions and 0x67 to memory operands, which it encodes in
// 32-bit form.
bool code16;
bool long_jumps;
// Null until _GLOBAL_OFFSET_TABLE_ is first named or an operand carries an '@' specifier. Once
// set, it changes the relocation choices: jumps to undefined symbols go through the PLT, and
// differences from it become GOTOFF.
asm_symbol *got_symbol;

namespace {

// Raw field values, packed at emission as mode << 6 | reg << 3 | regmem. Mode 3, reg 1 and regmem
// 0 give 0xc8. Values over 7 (or 3 for mode) would spill into the next field.
struct modrm_byte {
  unsigned regmem, reg, mode;
};
struct sib_byte {
  unsigned base, index, scale;
};

// The arrays run in parallel and are indexed by operand position in source order, so the AT&T
// destination comes last. A null pointer in disps, imms or regs means that the operand has no such
// part, and the encoder relies on that.
struct i386_insn_state {
  opcode_template tm;
  // Zero while the size is unknown. It is filled from the mnemonic's last letter, else from the
  // template, else from a register operand.
  char suffix;
  unsigned operands;
  unsigned reg_operands, disp_operands, mem_operands, imm_operands;
  // While parsing, every class an operand could belong to; after template matching, cut down to
  // the classes that the template shares with it.
  uint32_t types[3];
  expression_value *disps[3];
  int disp_reloc[3];
  expression_value *imms[3];
  const register_entry *regs[3];
  const register_entry *base, *index;
  unsigned log2_scale;
  const segment_entry *seg;
  uint8_t prefixes[5];
  unsigned prefix_count;
  modrm_byte rm;
  sib_byte sib;
};

}  // namespace

// State of the instruction in hand, cleared at the start of md_assemble. The operand parsers fill
// slot insn.operands, and the count moves on once the operand has been accepted.
static i386_insn_state insn;
// Storage behind insn.disps and insn.imms. The counters are masked with 1 when used as an index,
// so a third use in one instruction would overwrite the first.
static expression_value disp_expressions[2], imm_expressions[2];
static unsigned disp_used, imm_used;

static const char *const ordinal[] = {"first", "second", "third"};

// The result lives in a static buffer and lasts until the next call, so one message can hold one
// such text. The mask undoes sign extension of a char: -23 prints as (0xe9).
static const char *printable_char_text(int c) {
  static char buffer[16];
  if (c >= 0x20 && c < 0x7f)
    snprintf(buffer, sizeof buffer, "'%c'", c);
  else
    snprintf(buffer, sizeof buffer, "(0x%x)", c & 0xff);
  return buffer;
}

// Gives every immediate class that can hold V, so that the templates can pick. -1 fits them all;
// 200 gets I8 but not I8S, since 0xc8 sign-extended would be -56; 40000 gets I16 and I32.
static uint32_t immediate_size_types(int32_t v) {
  if (v >= -128 && v <= 127) return I8 | I8S | I16 | I32;
  if (v >= 128 && v <= 255) return I8 | I16 | I32;
  if ((v >= -32768 && v <= 32767) || (v >= 0 && v <= 65535)) return I16 | I32;
  return I32;
}

// A relocation asked for with an '@' specifier wins over SIZE and PCREL; otherwise the two select
// a plain one. Sizes other than 1, 2 and 4 are reported and give ZEL_RELOC_NONE.
static int reloc_code_for(int size, bool pcrel, int requested) {
  if (requested != ZEL_RELOC_NONE) return requested;
  switch (size) {
    case 1: return pcrel ? ZEL_RELOC_8_PCREL : ZEL_RELOC_8;
    case 2: return pcrel ? ZEL_RELOC_16_PCREL : ZEL_RELOC_16;
    case 4: return pcrel ? ZEL_RELOC_32_PCREL : ZEL_RELOC_32;
  }
  report_error("Can not do %d byte %srelocation", size, pcrel ? "pc-relative " : "");
  return ZEL_RELOC_NONE;
}

// TEXT points at the '%'. The name is built from the values in register_chars, not from the raw
// characters. More than seven characters return null before *end is set, so callers must test the
// result before they use END.
static const register_entry *lookup_register_operand(const char *text, const char **end) {
  char name[8];
  const char *p = text + 1;
  int n = 0;
  while (register_chars[(unsigned char)*p]) {
    if (n >= 7) return nullptr;
    name[n++] = register_chars[(unsigned char)*p++];
  }
  name[n] = 0;
  *end = p;
  return lookup_register(name);
}

// Handles prefixes written in the source and refuses a repeated one. Prefixes that the encoder
// works out itself are appended directly, after a check of the count alone.
static bool add_prefix(uint8_t byte) {
  for (unsigned k = 0; k < insn.prefix_count; k++)
    if (insn.prefixes[k] == byte) {
      report_error("same prefix used twice; you don't really want this!");
      return false;
    }
  if (insn.prefix_count == 5) {
    report_error("too many opcode prefixes");
    return false;
  }
  insn.prefixes[insn.prefix_count++] = byte;
  return true;
}

// Parses TEXT as an expression through the statement reader's position.
static section_info *parse_expression_text(char *text, expression_value *e) {
  // expression() reads from the global input position, so both globals are pointed at TEXT and put
  // back afterwards. Otherwise the statement reader would carry on inside the operand's text.
  char *save_pointer = input_pointer, *save_limit = buffer_limit;
  input_pointer = text;
  buffer_limit = text + strlen(text);
  section_info *s = expression(e);
  // A register name in an expression is not a register here.
  char *rest = input_pointer;
  input_pointer = save_pointer;
  buffer_limit = save_limit;
  if (*rest != 0) report_error("Ignoring junk '%s' after expression", rest);
  return s;
}

// Parses the text before the parentheses as the displacement of the current operand. An '@'
// specifier is cut out first and remembered as a relocation: "foo@GOT+4" is parsed as "foo+4" with
// ZEL_RELOC_386_GOT32.
static bool parse_displacement(char *start, char *end) {
  unsigned k = insn.operands;
  expression_value *e = &disp_expressions[disp_used++ & 1];
  insn.disps[k] = e;
  insn.disp_reloc[k] = ZEL_RELOC_NONE;
  insn.disp_operands++;
  std::string text(start, end);
  size_t at = text.find('@');
  if (at != std::string::npos) {
    // Any '@' creates the table symbol, because the GOTOFF rewrite below stores got_symbol in the
    // expression.
    if (got_symbol == nullptr) i386_undefined_symbol("_GLOBAL_OFFSET_TABLE_");
    const char *word = text.c_str() + at + 1;
    size_t len = 0;
    // GOTOFF has to be tried before GOT: the three-character comparison would match it too and
    // leave "OFF" in the expression.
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
    if (len) text = text.substr(0, at) + text.substr(at + 1 + len);
  }
  // The expression parser works on a writable, zero-terminated buffer, hence the copy.
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back(0);
  parse_expression_text(copy.data(), e);
  // GOTOFF is carried as the difference "symbol - got_symbol" under a plain 32-bit relocation.
  // i386_validate_fixup recognises got_symbol as the subtrahend and turns the fix-up back into
  // GOTOFF. The rewrite needs op_symbol free, so anything but a plain symbol is an internal
  // failure.
  if (insn.disp_reloc[k] == ZEL_RELOC_386_GOTOFF) {
    if (e->op != O_symbol) report_internal_failure(__FILE__, __LINE__, "i386_operand");
    asm_symbol *s = e->add_symbol;
    // Called for its side effect: it makes sure that the section has a symbol.
    if (S_IS_LOCAL(s) && symbol_is_defined(s)) section_symbol(s->section);
    e->op = O_subtract;
    e->op_symbol = got_symbol;
    insn.disp_reloc[k] = ZEL_RELOC_32;
  }
  if (e->op == O_absent) {
    report_error("missing or invalid displacement '%s' taken as 0", text.c_str());
    e->op = O_constant;
    e->number = 0;
    // The zero that stands in for a bad displacement takes every width, so that matching can go on
    // after the error.
    insn.types[k] |= D8 | D16 | D32 | AB8 | AB16 | AB32;
  } else if (e->op == O_constant) {
    // A constant can be 32 bits wide, and also 8 if it survives sign extension: 8(%ebp) may take
    // one byte, while 200(%ebp) needs four.
    insn.types[k] |= D32 | AB32;
    if (e->number >= -128 && e->number <= 127) insn.types[k] |= D8 | AB8;
  } else {
    // The value of a symbol is not known yet, so the full width is reserved.
    insn.types[k] |= D32;
  }
  return true;
}

// Classifies one zero-terminated operand as register, immediate or memory and fills slot
// insn.operands. Returns 0 after reporting an error and 1 on success; the caller advances the
// count.
static int i386_operand(char *op) {
  unsigned k = insn.operands;
  char *text = op;
  // A leading '*' marks an indirect jump or call target. TEXT keeps the star for the messages.
  if (*op == '*') {
    insn.types[k] |= ABSJ;
    op++;
  }
  if (*op == '%') {
    const char *end;
    const register_entry *r = lookup_register_operand(op, &end);
    if (r == nullptr) {
      report_error("bad register name ('%s')", op);
      return 0;
    }
    // A segment register followed by ':' is an override for the memory reference after it, so
    // control falls through to the memory code. Without the colon, as in "mov %ds,%ax", it is the
    // operand itself.
    if ((r->type & (SEG2 | SEG3)) && *end == ':') {
      insn.seg = segment_by_register[r->number];
      op = const_cast<char *>(end + 1);
      if (*op == '*') {
        insn.types[k] |= ABSJ;
        op++;
      }
      if (!(digit_chars[(unsigned char)*op] || identifier_chars[(unsigned char)*op] || *op == '(')) {
        report_error("bad memory operand after segment override");
        return 0;
      }
    } else {
      insn.types[k] |= r->type;
      insn.regs[k] = r;
      insn.reg_operands++;
      return 1;
    }
  } else if (*op == '$') {
    // The limit matches the two entries of imm_expressions.
    if (insn.imm_operands == 2) {
      report_error("only 1 or 2 immediate operands are allowed");
      return 0;
    }
    expression_value *e = &imm_expressions[imm_used++ & 1];
    insn.imms[k] = e;
    insn.imm_operands++;
    op++;
    if (*op == ' ') op++;
    char *save_pointer = input_pointer, *save_limit = buffer_limit;
    input_pointer = op;
    buffer_limit = op + strlen(op);
    expression(e);
    input_pointer = save_pointer;
    buffer_limit = save_limit;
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
    // An explicit suffix vouches for the size, so a value classed as I32 can still match a
    // narrower template. In "movb $foo,%al" the symbol starts as I32 and gains I8 here.
    if (insn.suffix == 'b') insn.types[k] |= I8 | I8S | I16;
    if (insn.suffix == 'w') insn.types[k] |= I16;
    return 1;
  }
  // A memory reference.
  if (!(digit_chars[(unsigned char)*op] || identifier_chars[(unsigned char)*op] || *op == '(')) {
    report_error("invalid char %s begining %s operand '%s'", printable_char_text(*op), ordinal[k], text);
    return 0;
  }
  if (insn.mem_operands == 2) {
    report_error("more than 1 memory reference in instruction");
    return 0;
  }
  insn.mem_operands++;
  insn.types[k] |= insn.suffix == 'b' ? M8 : insn.suffix == 'w' ? M16 : M32;
  char *end = op + strlen(op);
  char *disp_start = op, *disp_end = end;
  // Walks back from the last ')' to its partner, so that the displacement may hold parentheses of
  // its own: in "(4+4)(%eax)" the last group is the address and "(4+4)" the displacement.
  if (end > op && end[-1] == ')') {
    int depth = 0;
    char *open = end - 1;
    for (; open >= op; open--) {
      if (*open == ')') depth++;
      if (*open == '(' && --depth == 0) break;
    }
    // A group that starts with neither '%' nor ',' is part of an expression, as in "4*(2)", and
    // the whole text is then taken as displacement.
    if (open >= op && (open[1] == '%' || open[1] == ',')) {
      insn.types[k] |= BIDX;
      disp_end = open;
      char *p = open + 1;
      // The base may be left out, as in "(,%eax,4)"; insn.base then stays null.
      if (*p == '%') {
        p++;
        char name[16];
        int n = 0;
        while (((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) && n < 15) name[n++] = *p++ | 0x20;
        name[n] = 0;
        if (n == 0) {
          report_error("can't find base register name after '(%c'", '%');
          return 0;
        }
        insn.base = lookup_register(name);
        if (insn.base == nullptr) {
          report_error("bad base register name ('%s')", name);
          return 0;
        }
        if (*p != ',' && *p != ')') {
          report_error("expecting ',' or ')' after base register in `%s'", text);
          return 0;
        }
      }
      if (*p == ',') {
        p++;
        if (*p == '%') {
          p++;
          char name[16];
          int n = 0;
          while (((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) && n < 15) name[n++] = *p++ | 0x20;
          name[n] = 0;
          insn.index = lookup_register(name);
          if (insn.index == nullptr) {
            report_error("bad index register name ('%s')", name);
            return 0;
          }
          if (*p == ',') {
            p++;
            if (*p >= '0' && *p <= '9') {
              char *scale_end;
              long scale = strtol(p, &scale_end, 10);
              if (scale_end == p) {
                report_error("can't parse scale factor from '%s'", p);
                return 0;
              }
              // The SIB byte stores the scale as a power of two, so 8 is kept as 3.
              switch (scale) {
                case 1: insn.log2_scale = 0; break;
                case 2: insn.log2_scale = 1; break;
                case 4: insn.log2_scale = 2; break;
                case 8: insn.log2_scale = 3; break;
                default:
                  report_error("expecting scale factor of 1, 2, 4, 8; got %d", (int)scale);
                  return 0;
              }
            } else {
              report_error("expecting index register or scale factor after ','; got '%c'", *p);
              return 0;
            }
          }
        } else if (*p >= '0' && *p <= '9') {
          // With no index register a scale multiplies nothing, so 1 is the one value accepted, and
          // nothing is recorded for it.
          long scale = strtol(p, nullptr, 10);
          if (scale != 1) {
            report_error("expecting index register or scale factor after ','; got '%c'", *p);
            return 0;
          }
        } else {
          report_error("expecting index register or scale factor after ','; got '%c'", *p);
          return 0;
        }
      }
    }
  }
  // An empty displacement leaves insn.disps[k] null, which tells the encoder that it may have to
  // supply a zero of its own.
  if (disp_end > disp_start) parse_displacement(disp_start, disp_end);
  if (insn.base && insn.index && !((insn.base->type & insn.index->type) & REG)) {
    report_error("register size mismatch in (base,index,scale) expression");
    return 0;
  }
  // "(%dx)" names the port of in and out, not memory. This has to come before the 32-bit check
  // below, which would reject the 16-bit register.
  if (insn.base && !insn.index && insn.base->type & PORT && insn.base->number == 2 &&
      (insn.base->type & R16)) {
    insn.types[k] |= PORT;
    return 1;
  }
  if ((insn.base && !(insn.base->type & R32)) || (insn.index && !(insn.index->type & R32))) {
    report_error("base/index register must be 32 bit register");
    return 0;
  }
  // Index value 4 in a SIB byte means "no index", so %esp cannot be encoded there.
  if (insn.index == esp_register) {
    report_error("%s may not be used as an index register", "%esp");
    return 0;
  }
  return 1;
}

// OVERLAP is a subset of GIVEN, so the exclusive or leaves the bits that the template lacks; none
// of them may lie in MATCH_MASK. A "(%dx)" operand also carries memory bits and would fail that
// test, which is why an overlap of exactly PORT is accepted too.
static bool operand_matches(uint32_t overlap, uint32_t given) {
  return overlap != 0 && (((overlap ^ given) & MATCH_MASK) == 0 || overlap == PORT);
}

// Rejects register pairs of different sizes where the template lets both operands have the same
// size. For "mov %al,%ebx" the overlaps are R8 and R32 with no common bit, so it fails. A template
// whose two operands share no register size, as a widening move would, passes.
static bool consistent(uint32_t o0, uint32_t t0, uint32_t o1, uint32_t t1) {
  return !((o0 & REG) && (o1 & REG) && (t0 & t1 & REG) && !(o0 & o1 & REG));
}

// The byte forms of ins, outs, movs, cmps, stos, lods and scas, and xlat. md_assemble does not
// parse operands for these, and they are what may follow a rep or repne prefix.
static bool is_string_opcode(uint32_t op) {
  return op == 0x6c || op == 0x6e || op == 0xa4 || op == 0xa6 || op == 0xaa || op == 0xac || op == 0xae ||
         op == 0xd7;
}

// Writes the opcode from its highest non-zero byte down: 0x0fb6 becomes 0f b6. The low byte is
// written unconditionally, so opcode 0 still yields one byte.
static void emit_bytes_be(uint32_t opcode) {
  if (opcode > 0xffffff) frag_append_byte(opcode >> 24);
  if (opcode > 0xffff) frag_append_byte((opcode >> 16) & 0xff);
  if (opcode > 0xff) frag_append_byte((opcode >> 8) & 0xff);
  frag_append_byte(opcode & 0xff);
}

// True for a symbol whose own value is a difference, such as the "[.-label]" part of an addition
// to _GLOBAL_OFFSET_TABLE_.
static bool is_got_difference(asm_symbol *s) {
  return s && s->value.op == O_subtract;
}

// Assembles one instruction in stages that build on each other: prefixes and mnemonic, operands,
// template, size, ModRM and SIB, then bytes. TEXT must be writable, since characters are mapped in
// place and zeros are put in for a while. Output starts in the last stage, so the returns before
// it add nothing to the fragment.
void md_assemble(char *text) {
  memset(&insn, 0, sizeof insn);
  // Set by name, so that "no relocation" does not depend on being the zero that memset leaves.
  for (int k = 0; k < 3; k++) insn.disp_reloc[k] = ZEL_RELOC_NONE;
  disp_used = imm_used = 0;
  bool expecting_string = false;
  char *p = text;
  char *token = text;
  const template_range *range = nullptr;
  for (;;) {
    unsigned char c = *p;
    if (c == ' ' || c == '\t' || c == 0) break;
    unsigned char mapped = opcode_chars[c];
    if (!mapped) {
      report_error("invalid character %s in opcode", printable_char_text(c));
      return;
    }
    // A '/' ends a prefix. The token is cut there for the lookup, the slash is put back, and
    // scanning goes on behind it, so several prefixes can be chained.
    if (c == '/') {
      if (p == token) {
        report_error("expecting prefix; got nothing");
        return;
      }
      *p = 0;
      const opcode_prefix *prefix = lookup_prefix(token);
      *p = '/';
      if (prefix == nullptr) {
        std::string name(token, p);
        report_error("no such opcode prefix ('%s')", name.c_str());
        return;
      }
      if (!add_prefix(prefix->byte)) return;
      if (prefix->byte == 0xf3 || prefix->byte == 0xf2) expecting_string = true;
      token = ++p;
      continue;
    }
    *p++ = mapped;
  }
  if (p == token) {
    report_error("expecting opcode; got nothing");
    return;
  }
  char save = *p;
  *p = 0;
  range = lookup_mnemonic(token);
  // The suffix is tried only after the whole name has failed, so a mnemonic that itself ends in b,
  // w or l is not cut short. The token has at least one character here, which makes n - 1 a valid
  // index.
  if (range == nullptr) {
    size_t n = p - token;
    char last = token[n - 1];
    if (last == 'b' || last == 'w' || last == 'l') {
      token[n - 1] = 0;
      range = lookup_mnemonic(token);
      token[n - 1] = last;
      if (range != nullptr) insn.suffix = last;
    }
  }
  if (range == nullptr) {
    report_error("no such 386 instruction: `%s'", token);
    *p = save;
    return;
  }
  *p = save;
  // The first template of the mnemonic decides whether operands are read at all.
  bool string_insn = is_string_opcode(range->first->base_opcode);
  if (expecting_string && !string_insn) {
    report_error("expecting string instruction after rep/repne");
    return;
  }
  // Operands.
  if (*p != 0 && !string_insn) {
    bool expecting_operand = false;
    while (*p) {
      while (*p && !operand_chars[(unsigned char)*p]) {
        if (!space_chars[(unsigned char)*p]) {
          report_error("invalid character %s before %s operand", printable_char_text(*p),
                       ordinal[insn.operands < 3 ? insn.operands : 2]);
          return;
        }
        p++;
      }
      if (*p == 0) break;
      // A comma ends the operand at parenthesis depth 0 only, so "4(%eax,%ebx,2),%ecx" splits into
      // two operands and not four.
      char *start = p;
      int depth = 0;
      if (*p != ',') {
        while (*p && (depth != 0 || *p != ',')) {
          if (!operand_chars[(unsigned char)*p] && !space_chars[(unsigned char)*p]) {
            report_error("invalid character %s in %s operand", printable_char_text(*p),
                         ordinal[insn.operands < 3 ? insn.operands : 2]);
            return;
          }
          if (*p == '(') depth++;
          if (*p == ')') depth--;
          p++;
        }
        if (depth != 0) {
          report_error("unbalenced parenthesis in %s operand.", ordinal[insn.operands < 3 ? insn.operands : 2]);
          return;
        }
      }
      if (p == start) {
        if (expecting_operand)
          report_error("expecting operand after ','; got nothing");
        else
          report_error("expecting operand before ','; got nothing");
        return;
      }
      // Checked before i386_operand runs, since that writes to slot insn.operands of arrays with
      // three entries.
      if (insn.operands == 3) {
        report_error("spurious operands; (%d operands/instruction max)", 3);
        return;
      }
      // i386_operand needs a zero-terminated string, so the operand is cut after its last
      // non-space character and the text is restored afterwards. The comma test below depends on
      // that.
      char end_char = *p;
      char *trim = p;
      while (trim > start && space_chars[(unsigned char)trim[-1]]) trim--;
      char trim_char = *trim;
      *trim = 0;
      int ok = i386_operand(start);
      *trim = trim_char;
      *p = end_char;
      if (!ok) return;
      insn.operands++;
      expecting_operand = false;
      if (*p == ',') {
        p++;
        if (*p == 0) {
          report_error("expecting operand after ','; got nothing");
          return;
        }
        expecting_operand = true;
      }
    }
  }

  // Template matching.
  const opcode_template *t;
  uint32_t overlap[3] = {0, 0, 0};
  uint32_t direction = 0;
  // The first template that fits wins, so the order of the table decides between several possible
  // encodings.
  for (t = range->first; t < range->end; t++) {
    if (t->operand_count != insn.operands) continue;
    direction = 0;
    const uint32_t *g = insn.types;
    const uint32_t *tt = t->operand_types;
    if (insn.operands == 0) break;
    overlap[0] = g[0] & tt[0];
    if (insn.operands == 1) {
      if (operand_matches(overlap[0], g[0])) break;
      continue;
    }
    overlap[1] = g[1] & tt[1];
    bool forward = operand_matches(overlap[0], g[0]) && operand_matches(overlap[1], g[1]) &&
                   consistent(overlap[0], tt[0], overlap[1], tt[1]);
    // A template with a direction bit also serves the swapped operand order, so loads and stores
    // can share one entry. The operands are tried crosswise, and the bit is kept to be merged into
    // the opcode when encoding.
    if (!forward) {
      if (!(t->modifier & (D_BIT | FLOAT_D))) continue;
      overlap[0] = g[0] & tt[1];
      overlap[1] = g[1] & tt[0];
      if (!(operand_matches(overlap[0], g[0]) && operand_matches(overlap[1], g[1]) &&
            consistent(overlap[0], tt[1], overlap[1], tt[0])))
        continue;
      direction = t->modifier & (D_BIT | FLOAT_D);
    }
    if (insn.operands == 2) break;
    overlap[2] = g[2] & tt[2];
    if (operand_matches(overlap[2], g[2]) && consistent(overlap[0], tt[0], overlap[2], tt[2]) &&
        consistent(overlap[1], tt[1], overlap[2], tt[2]))
      break;
  }
  if (t == range->end) {
    report_error("operands given don't match any known 386 instruction");
    return;
  }
  // Worked on as a copy, because the opcode bits are changed below and the shared table must stay
  // as it was.
  insn.tm = *t;
  opcode_template &tm = insn.tm;

  // Sizing.
  if (tm.modifier & (SUFFIX_W | SUFFIX_L)) {
    // These templates fix the operand size themselves. The suffix is still filled in, as the
    // prefix choice below goes by it.
    if (insn.suffix)
      report_error("extraneous opcode suffix given");
    else
      insn.suffix = tm.modifier & SUFFIX_W ? 'w' : 'l';
  }
  if (insn.suffix && insn.reg_operands) {
    unsigned last = insn.operands - 1;
    if (insn.types[last] & REG && insn.regs[last]) {
      const register_entry *r = insn.regs[last];
      // With byte size, register numbers 0 to 3 stand for %al to %bl, so a wider register with
      // such a number can be accepted. Numbers 4 to 7 would select %ah to %bh instead.
      if (insn.suffix == 'b' && !(r->type & R8) && r->number > 3)
        report_error("register does not match opcode suffix");
      if ((insn.suffix == 'w' || insn.suffix == 'l') && (r->type & R8))
        report_error("register does not match opcode suffix");
    }
  } else if (!insn.suffix && insn.reg_operands) {
    // Each sized register overwrites the suffix, so the last one, the destination in AT&T order,
    // decides.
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
    // More than one bit left means that the width of the immediate is still open. The suffix
    // settles it: an overlap of I8, I16 and I32 under 'w' keeps I16 alone, and two bytes are
    // emitted.
    if (imm_bits & (imm_bits - 1)) {
      if (!insn.suffix) {
        report_error("no opcode suffix given; can't determine immediate size");
        return;
      }
      uint32_t keep = insn.suffix == 'b' ? (I8 | I8S) : insn.suffix == 'w' ? I16 : I32;
      overlap[k] = (overlap[k] & ~IMM) | (overlap[k] & keep);
    }
  }
  for (unsigned k = 0; k < insn.operands; k++) {
    insn.types[k] = overlap[k];
    // A register implied by the opcode takes no ModRM field, so it must not count when the encoder
    // chooses between the register and memory forms.
    if ((overlap[k] & IMPLICIT_REGS) && insn.regs[k]) insn.reg_operands--;
  }
  if (insn.operands > 0 && (insn.types[0] & I1)) insn.imm_operands = 0;
  if (direction) std::swap(tm.operand_types[0], tm.operand_types[1]);
  if (insn.suffix && insn.suffix != 'b') {
    // The low opcode bit tells byte from word or dword operations: 0x88 becomes 0x89.
    if (tm.modifier & W_BIT) tm.base_opcode |= 1;
    bool jcx = (tm.modifier & JUMP_BYTE) && (tm.modifier & (SUFFIX_W | SUFFIX_L));
    // A size other than the mode's default needs a prefix: 'w' in 32-bit code, 'l' in 16-bit code.
    // The choice between %cx and %ecx in the jcxz family follows the address size, hence 0x67
    // there instead of 0x66.
    if ((code16 && insn.suffix != 'w') || (!code16 && insn.suffix == 'w')) {
      if (insn.prefix_count == 5) {
        report_error("%d prefixes given and 'w' opcode suffix gives too many prefixes", 5);
        return;
      }
      insn.prefixes[insn.prefix_count++] = jcx ? 0x67 : 0x66;
    }
  } else if (!insn.suffix && (tm.modifier & W_BIT)) {
    report_error("no opcode suffix given and no register operands; can't size instruction");
    return;
  }

  // Encoding.
  if (insn.operands > 0) {
    tm.base_opcode |= direction;
    // "imul $5,%eax" is encoded with three operands, so the register is repeated as the
    // destination. That leads to the register pair branch below, where source is 1 and dest is 2.
    if (tm.modifier & IMUL_DUP) {
      insn.regs[2] = insn.regs[1];
      insn.reg_operands = 2;
    }
    // The pair branch below puts the source in reg and the destination in regmem. Instructions
    // that want the reverse have the two registers exchanged first.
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
      // Here the size bit is bit 3, above the register number: loading an immediate into %ecx
      // turns 0xb0 into 0xb9.
      tm.base_opcode |= insn.regs[1]->number;
      if (insn.suffix == 'w' || insn.suffix == 'l') tm.base_opcode |= 0x8;
    } else if (tm.modifier & SEG2_SHORT) {
      // Segment number 1 would give 0x0f, which is the escape byte of the two-byte opcodes.
      if (tm.base_opcode == 0x07 && insn.regs[0]->number == 1) {
        report_error("you can't 'pop cs' on the 386.");
        return;
      }
      // The segment number sits in bits 3 and up: push %ds is 0x06 | 3 << 3, or 0x1e.
      tm.base_opcode |= insn.regs[0]->number << 3;
    } else if (tm.modifier & SEG3_SHORT) {
      if (insn.regs[0]->number == 5) tm.base_opcode |= 0x8;
    }
    const segment_entry *default_seg = nullptr;
    // These moves hold a bare address and no ModRM byte, so their default segment is set here and
    // not from the mode tables.
    if (tm.base_opcode >= 0xa0 && tm.base_opcode <= 0xa3) default_seg = &segment_table[1];
    if (tm.modifier & MODRM) {
      if (insn.reg_operands == 2 && insn.mem_operands == 0) {
        // If operand 0 is an immediate, the pair starts at operand 1.
        unsigned source = (insn.types[0] & (REG | SPECIAL_REGS)) ? 0 : 1;
        unsigned dest = source + 1;
        insn.rm.mode = 3;
        // A special register belongs in the reg field whether it is source or destination; the
        // direction is already in the opcode.
        if (insn.types[dest] & SPECIAL_REGS) {
          insn.rm.reg = insn.regs[dest]->number;
          insn.rm.regmem = insn.regs[source]->number;
        } else {
          insn.rm.reg = insn.regs[source]->number;
          insn.rm.regmem = insn.regs[dest]->number;
        }
      } else {
        if (insn.mem_operands) {
          unsigned m = 0;
          while (m < insn.operands && !(insn.types[m] & MEM)) m++;
          bool fake_zero = false;
          if (insn.types[m] & D8) insn.rm.mode = 1;
          else if (insn.types[m] & D32) insn.rm.mode = 2;
          else insn.rm.mode = 0;
          // regmem 4 means that a SIB byte follows, so %esp as a base needs one: base 4, with
          // index 4 for "none".
          if (insn.base == esp_register && !insn.index) {
            insn.rm.regmem = 4;
            insn.sib.base = 4;
            insn.sib.index = 4;
            insn.sib.scale = 0;
          } else if (insn.base == ebp_register && !insn.index) {
            // Mode 0 with regmem 5 means a bare 32-bit address, so "(%ebp)" is encoded as 0(%ebp)
            // with a zero byte.
            if (!(insn.types[m] & DISP)) {
              insn.types[m] |= D8;
              fake_zero = true;
              insn.rm.mode = 1;
            }
            insn.rm.regmem = 5;
          } else if (!insn.base && (insn.types[m] & BIDX)) {
            // Without a base, SIB base 5 in mode 0 calls for a 32-bit displacement, even if none
            // was written. "(,%eax,4)" thus has ModRM 0x04, SIB 0x85 and four zero bytes.
            insn.rm.regmem = 4;
            insn.rm.mode = 0;
            insn.sib.base = 5;
            insn.types[m] = (insn.types[m] & ~DISP) | D32;
            if (insn.index) {
              insn.sib.index = insn.index->number;
              insn.sib.scale = insn.log2_scale;
              if (!insn.disps[m]) fake_zero = true;
            } else {
              insn.sib.index = 4;
              insn.sib.scale = 0;
            }
          } else if (!insn.base && !insn.index) {
            // A plain address: mode 0 with regmem 5 and a full 32-bit displacement.
            insn.rm.regmem = 5;
            insn.rm.mode = 0;
            insn.types[m] = (insn.types[m] & ~DISP) | D32;
          } else {
            insn.rm.regmem = insn.base->number;
            if (insn.index) {
              insn.rm.regmem = 4;
              insn.sib.base = insn.base->number;
              insn.sib.index = insn.index->number;
              insn.sib.scale = insn.log2_scale;
              // SIB base 5 in mode 0 also means "no base", so %ebp with an index needs the same
              // zero byte.
              if (insn.base == ebp_register && !insn.disps[m]) {
                insn.types[m] |= D8;
                fake_zero = true;
                insn.rm.mode = 1;
              }
            }
          }
          if (fake_zero) {
            // The emission loop writes whatever insn.disps holds, so the required zero is supplied
            // as a constant expression; memset leaves its number at 0.
            expression_value *e = &disp_expressions[disp_used++ & 1];
            memset(e, 0, sizeof *e);
            e->op = O_constant;
            insn.disps[m] = e;
            insn.disp_reloc[m] = ZEL_RELOC_NONE;
            insn.disp_operands++;
          }
          if (insn.seg) {
            if (insn.rm.regmem == 4)
              default_seg = default_segment_sib[insn.rm.mode][insn.sib.base];
            else
              default_seg = default_segment_rm[insn.rm.mode][insn.rm.regmem];
          }
        }
        if (insn.reg_operands) {
          unsigned r = 0;
          while (r < insn.operands && !(insn.types[r] & (REG | SPECIAL_REGS))) r++;
          if (r < insn.operands) {
            // An extension opcode takes up the reg field, so a lone register moves to regmem; 0xff
            // marks a template without one.
            if (tm.extension_opcode != 0xff)
              insn.rm.regmem = insn.regs[r]->number;
            else
              insn.rm.reg = insn.regs[r]->number;
          }
          if (!insn.mem_operands) insn.rm.mode = 3;
        }
        if (tm.extension_opcode != 0xff) insn.rm.reg = tm.extension_opcode;
      }
    }
    // Addresses are encoded in their 32-bit form, which 16-bit code has to announce with 0x67.
    if ((((tm.modifier & MODRM) && insn.rm.mode != 3 && insn.mem_operands) ||
         (tm.base_opcode >= 0xa0 && tm.base_opcode <= 0xa3)) &&
        code16) {
      if (insn.prefix_count == 5) {
        report_error("%d prefixes given and address size override gives too many prefixes", 5);
        return;
      }
      insn.prefixes[insn.prefix_count++] = 0x67;
    }
    // An override that names the segment the address uses by default costs no prefix byte.
    if (insn.seg && insn.seg != default_seg) {
      if (insn.prefix_count == 5) {
        report_error("%d prefixes given and %s segment override gives too many prefixes", 5, insn.seg->name);
        return;
      }
      insn.prefixes[insn.prefix_count++] = insn.seg->prefix;
    }
    // "int $3" has a one-byte form, 0xcc. The immediate is dropped so that the emission loop does
    // not write it.
    if (tm.base_opcode == 0xcd && insn.imms[0] && insn.imms[0]->op == O_constant && insn.imms[0]->number == 3) {
      tm.base_opcode = 0xcc;
      insn.imm_operands = 0;
      insn.imms[0] = nullptr;
    }
  }

  // Emission.
  if (tm.modifier & REL_JUMP) {
    expression_value *e = insn.disps[0];
    if (e->op != O_constant) {
      if (code16) frag_append_byte(0x66);
      frag_append_byte(tm.base_opcode);
      // Kept as an index, since the fragment's contents can move when they grow.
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
      // First state of the jump in i386_relax_table: 8 to 10 for jmp, 4 to 6 for conditional
      // jumps. The fragment starts at one displacement byte and reserves 6, enough for the 5 that
      // state 6 adds.
      int state = tm.base_opcode == 0xeb ? 8 : 4;
      frag_close_variable(frag_machine_dependent, 6, 1, state, sym, off, opcode_index);
    } else if (e->number >= -128 && e->number <= 127) {
      frag_append_byte(tm.base_opcode);
      frag_append_byte(e->number & 0xff);
    } else {
      if (code16 && (e->number < -32768 || e->number > 32767)) report_error("16-bit jump out of range");
      // The long form of jmp is 0xe9; a conditional jump gains the 0x0f escape and 0x10, so 0x74
      // becomes 0f 84.
      if (tm.base_opcode == 0xeb)
        frag_append_byte(0xe9);
      else {
        frag_append_byte(0x0f);
        frag_append_byte(tm.base_opcode + 0x10);
      }
      int size = code16 ? 2 : 4;
      number_to_chars_littleendian(frag_claim(size), e->number, size);
    }
    return;
  }
  if (tm.modifier & (JUMP_BYTE | JUMP_DWORD)) {
    int size = tm.modifier & JUMP_BYTE ? 1 : 4;
    bool has66 = false;
    for (unsigned k = 0; k < insn.prefix_count; k++) {
      if (insn.prefixes[k] == 0x67 && (tm.modifier & JUMP_BYTE) && (tm.modifier & (SUFFIX_W | SUFFIX_L)))
        frag_append_byte(0x67);
      if (insn.prefixes[k] == 0x66) has66 = true;
    }
    if (has66) frag_append_byte(0x66);
    if (size == 4 && code16) frag_append_byte(0x66);
    emit_bytes_be(tm.base_opcode);
    expression_value *e = insn.disps[0];
    // The pointer is good until the fragment next grows, so the field is filled in before anything
    // else is appended.
    unsigned char *where = frag_claim(size);
    if (e->op == O_constant) {
      if (size == 1 && (e->number < -128 || e->number > 127))
        report_error("loop/jecx only takes byte displacement; %lu shortened to %d", (unsigned long)e->number,
                     (int)(signed char)e->number);
      number_to_chars_littleendian(where, e->number, size);
    } else {
      memset(where, 0, size);
      // The field has just been claimed, so it begins SIZE bytes before the current end of the
      // fragment.
      fix_new_from_expression(now_frag, frag_now_fix() - size, size, e, true,
                              reloc_code_for(size, true, insn.disp_reloc[0]));
    }
    return;
  }
  if (tm.modifier & FAR_JUMP) {
    if (code16) frag_append_byte(0x66);
    frag_append_byte(tm.base_opcode);
    // The source names the segment first, but the instruction stores the four offset bytes before
    // the two segment bytes.
    expression_value *offset = insn.imms[1], *segment = insn.imms[0];
    unsigned char *where = frag_claim(4);
    if (offset->op == O_constant)
      number_to_chars_littleendian(where, offset->number, 4);
    else {
      memset(where, 0, 4);
      fix_new_from_expression(now_frag, frag_now_fix() - 4, 4, offset, false, ZEL_RELOC_32);
    }
    where = frag_claim(2);
    if (segment->op != O_constant) report_error("can't handle non absolute segment in long call/jmp");
    number_to_chars_littleendian(where, segment->number, 2);
    return;
  }
  for (unsigned k = 0; k < insn.prefix_count; k++) frag_append_byte(insn.prefixes[k]);
  emit_bytes_be(tm.base_opcode);
  if (tm.modifier & MODRM) {
    frag_append_byte((insn.rm.mode << 6) | (insn.rm.reg << 3) | insn.rm.regmem);
    // In mode 3, regmem 4 is the register %esp itself, and no SIB byte follows.
    if (insn.rm.regmem == 4 && insn.rm.mode != 3)
      frag_append_byte((insn.sib.scale << 6) | (insn.sib.index << 3) | insn.sib.base);
  }
  // Displacements come before immediates in the instruction, whatever their order in the source,
  // hence two loops.
  for (unsigned k = 0; k < insn.operands; k++) {
    expression_value *e = insn.disps[k];
    if (!e) continue;
    uint32_t type = insn.types[k];
    int size = (type & (D8 | AB8)) ? 1 : (type & (D16 | AB16)) ? 2 : 4;
    if (e->op == O_constant) {
      number_to_chars_littleendian(frag_claim(size), e->number, size);
    } else {
      unsigned char *where = frag_claim(4);
      memset(where, 0, 4);
      int code = insn.disp_reloc[k];
      if (code != ZEL_RELOC_386_GOT32 && code != ZEL_RELOC_386_PLT32 && code != ZEL_RELOC_386_GOTOFF && code != ZEL_RELOC_386_GOTPC)
        code = ZEL_RELOC_32;
      fix_new_from_expression(now_frag, frag_now_fix() - 4, 4, e, false, code);
    }
  }
  for (unsigned k = 0; k < insn.operands; k++) {
    expression_value *e = insn.imms[k];
    // An immediate left without an IMM bit is implied by the opcode and takes no bytes.
    if (!e || !(insn.types[k] & IMM)) continue;
    uint32_t type = insn.types[k];
    int size = (type & (I8 | I8S)) ? 1 : (type & I16) ? 2 : 4;
    if (e->op == O_constant) {
      number_to_chars_littleendian(frag_claim(size), e->number, size);
    } else {
      unsigned char *where = frag_claim(size);
      memset(where, 0, size);
      int code = reloc_code_for(size, false, insn.disp_reloc[0]);
      if (code == ZEL_RELOC_32 && got_symbol &&
          (e->add_symbol == got_symbol &&
           (e->op == O_symbol || (e->op == O_add && is_got_difference(e->op_symbol))))) {
        // i386_apply_fixup takes 1 off again for ZEL_RELOC_386_GOTPC, which leaves a net 2. The
        // two adjustments belong together.
        e->number += 3;
        code = ZEL_RELOC_386_GOTPC;
      }
      fix_new_from_expression(now_frag, frag_now_fix() - size, size, e, false, code);
    }
  }
}

// ---------------------------------------------------------------------------
// Target hooks

const relax_entry i386_relax_table[12] = {
    {1, 1, 0, 0},           {1, 1, 0, 0},          {1, 1, 0, 0}, {1, 1, 0, 0},
    {128, -127, 0, 6},      {32769, -32766, 3, 6}, {0, 0, 4, 0}, {1, 1, 0, 0},
    {128, -127, 0, 10},     {32769, -32766, 2, 10}, {0, 0, 3, 0}, {1, 1, 0, 0},
};

// First size of a jump fragment. A target in the same section is left to relaxation. Any other
// gets its 32-bit form and a fix-up at once, and the fragment becomes an empty fill so that it is
// not relaxed again. Returns the bytes beyond the fixed part.
int i386_estimate_jump_size(frag *f, section_info *section) {
  asm_symbol *s = f->symbol;
  if (s->section == section) return f->variable_size;
  unsigned char *op = f->contents.data() + f->opcode_index;
  int growth;
  uint32_t where;
  if (*op == 0xeb) {
    *op = 0xe9;
    where = f->opcode_index + 1;
    growth = 4;
  } else {
    // The second byte is derived from the first, so it must be written before 0x0f replaces it.
    // Growth is 5: one more opcode byte and four of displacement.
    op[1] = *op + 0x10;
    op[0] = 0x0f;
    where = f->opcode_index + 2;
    growth = 5;
  }
  int code = got_symbol && !symbol_is_defined(s) ? ZEL_RELOC_386_PLT32 : ZEL_RELOC_32_PCREL;
  fix_new(f, where, 4, s, f->offset, true, code);
  f->fixed_size += growth;
  frag_make_fill(f);
  return growth;
}

// Writes the final form of a relaxed jump once addresses are settled. The subtype gives the width:
// 4 and 8 are one byte, 5 and 9 two, 6 and 10 four. ADDED counts the bytes after the original
// opcode byte, which fixed_size already includes.
void i386_convert_jump(section_info *, frag *f) {
  asm_symbol *s = f->symbol;
  uint32_t target = static_cast<uint32_t>(s->value.number) + (s->frag_of ? s->frag_of->address : 0) + f->offset;
  unsigned char *op = f->contents.data() + f->opcode_index;
  int added;
  unsigned char *disp;
  int size;
  switch (f->subtype) {
    case 4:
    case 8:
      added = 1;
      disp = op + 1;
      size = 1;
      break;
    case 5:
      // The old opcode is read from op[0] before the prefix overwrites it.
      op[2] = op[0] + 0x10;
      op[0] = 0x66;
      op[1] = 0x0f;
      added = 4;
      disp = op + 3;
      size = 2;
      break;
    case 6:
      op[1] = op[0] + 0x10;
      op[0] = 0x0f;
      added = 5;
      disp = op + 2;
      size = 4;
      break;
    case 9:
      op[0] = 0x66;
      op[1] = 0xe9;
      added = 3;
      disp = op + 2;
      size = 2;
      break;
    case 10:
      op[0] = 0xe9;
      added = 4;
      disp = op + 1;
      size = 4;
      break;
    default:
      report_fatal("Case value %ld unexpected at line %d of file \"%s\"\n", (long)f->subtype, __LINE__, __FILE__);
  }
  // The displacement counts from the end of the instruction. With the opcode at 0x100 as the
  // fragment's first byte, fixed_size 1, added 1 and target 0x110, the result is 0x0e. fixed_size
  // has to be raised after this, not before.
  uint32_t value = target - (f->address + f->fixed_size) - added;
  number_to_chars_littleendian(disp, value, size);
  f->fixed_size += added;
}

// The jump is two bytes long and counts from its end: from 0x10 to 0x20 stores 0x0e. Just the low
// byte is kept, so the caller has to ensure that the distance fits.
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
    // The jump is five bytes long, so from 0x100 to 0x200 stores 0xfb.
    number_to_chars_littleendian(buffer + 1, to - (from + 5), 4);
  }
}

// The address just past the field, from which the processor counts a displacement that ends its
// instruction.
uint32_t i386_pcrel_from(fixup *f) { return f->size + f->where + f->frag_of->address; }

// Stores the value of a fix-up in the fragment's bytes. If a symbol remains, a relocation will
// complete the field and what is stored is its addend. For PLT32 that is -4, since the relocation
// is taken from the field's start but the processor counts from its end.
int i386_apply_fixup(fixup *f, int32_t *value, section_info *) {
  int32_t v = *value;
  if ((f->flags & FIX_PCREL) && f->add_symbol && f->reloc_code != ZEL_RELOC_386_PLT32)
    v += f->frag_of->address + f->where;
  if (f->add_symbol) {
    if (f->reloc_code == ZEL_RELOC_386_GOT32) v = 0;
    else if (f->reloc_code == ZEL_RELOC_386_PLT32) v = -4;
    else if (f->reloc_code == ZEL_RELOC_386_GOTPC) v -= 1;
  }
  number_to_chars_littleendian(f->frag_of->contents.data() + f->where, static_cast<uint32_t>(v), f->size);
  return 1;
}

// Completes what parse_displacement began for "@GOTOFF". The relocation itself subtracts the
// table's address, so the subtrahend is dropped.
void i386_validate_fixup(fixup *f) {
  if (got_symbol && f->sub_symbol == got_symbol) {
    f->reloc_code = ZEL_RELOC_386_GOTOFF;
    f->sub_symbol = nullptr;
  }
}

// Returns 0 where the relocation has to name the symbol itself: external and weak symbols may be
// resolved elsewhere by the linker, and GOT and PLT entries belong to a symbol, not to a place in
// a section.
int i386_fixup_adjustable(fixup *f) {
  asm_symbol *s = f->add_symbol;
  if (s && (S_IS_EXTERNAL(s) || symbol_is_weak(s))) return 0;
  if (f->reloc_code == ZEL_RELOC_386_GOT32 || f->reloc_code == ZEL_RELOC_386_PLT32 || f->reloc_code == ZEL_RELOC_386_GOTOFF)
    return 0;
  return 1;
}

// Final relocation code of a fix-up. The GOT and PLT kinds pass through; the rest are chosen again
// from size and PC-relativity, and sizes other than 4 are reported at the fix-up's own source
// position.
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

// Returns null for every name but _GLOBAL_OFFSET_TABLE_, which is created as an undefined symbol
// on first use and shared afterwards. The tests of the first two characters spare most names the
// full comparison.
asm_symbol *i386_undefined_symbol(const char *name) {
  if (name[0] != '_' || name[1] != 'G' || strcmp(name, "_GLOBAL_OFFSET_TABLE_") != 0) return nullptr;
  if (got_symbol) return got_symbol;
  if (symbol_lookup(name)) report_error("GOT already in symbol table");
  got_symbol = symbol_new(name, undefined_section, 0, &zero_address_frag);
  symbol_table_enter(got_symbol);
  return got_symbol;
}

// Reads a number at input_pointer, writes it to OUT and sets *size in bytes; null means success.
// atof_ieee gives the most significant word first, so both words and bytes are reversed: 1.0 as
// 'f' is 0x3f80, 0x0000 and is stored as 00 00 80 3f.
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

// Fills an alignment gap in code with instructions that change nothing. Row N of each table is
// exactly N bytes long, so COUNT is the index; counts outside 1 to 15 leave the fragment alone.
// Subtype 0 selects the 32-bit patterns, any other the 16-bit ones.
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
  // Resizing can move the contents, so the pointer is taken afterwards.
  f->contents.resize(f->fixed_size + count);
  unsigned char *p = f->contents.data() + f->fixed_size;
  if (f->subtype == 0) {
    memcpy(p, p32[count], count);
  } else if (count <= 8) {
    memcpy(p, p16[count], count);
  } else {
    // Longer 16-bit gaps are jumped over: a count of 12 gives eb 0a and ten nops.
    p[0] = 0xeb;
    p[1] = static_cast<unsigned char>(count - 2);
    memset(p + 2, 0x90, count - 2);
  }
  f->variable_size = count;
}

// Returns 1 if the option is known and 0 if not; 'Q' and 'k' are accepted without effect.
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
  // The subsection number is optional and defaults to 0.
  int sub = at_end_of_statement() ? 0 : absolute_expression();
  subseg_switch(bss_section, sub);
  require_end_of_statement();
}

// FLAG is the third column of the table below: 1 for .code16, 0 for .code32. It takes effect from
// the next instruction on.
static void s_code16(int flag) {
  code16 = flag != 0;
  require_end_of_statement();
}

// Name, handler and the argument passed to it, which lets one handler serve several directives.
// The entry with a null name ends the table and must stay last.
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
