// Data, space, fill, alignment and location directives.
#include <cstring>

#include "assembler/as.h"

namespace assembler {

static void store_bignum(unsigned char *p, int size, int pieces, uint16_t pad) {
  if (size < 2 * pieces) report_warning("Bignum truncated to %d bytes", size);
  for (int k = 0; k < size; k++) {
    int piece = k / 2;
    uint16_t v = piece < pieces ? generic_bignum[piece] : pad;
    p[k] = static_cast<unsigned char>(k % 2 ? v >> 8 : v);
  }
}

// Emits the value of expression E as SIZE bytes at the current place: a
// constant little-endian (a warning when it does not fit, sign-extended
// beyond four bytes), a bignum or a negated bignum as its pieces, and
// anything symbolic as zeros with a fix-up of the size's relocation
// (a 16-bit difference of two symbols is kept as a broken word for later).
// In the absolute section only a zero may be stored; the location just
// advances.  A missing expression or register value is warned about and
// taken as zero; an invalid float is an error.  May change E.
void emit_expression(expression_value *e, int size) {
  if (now_section == absolute_section) {
    if (!(e->op == O_constant && e->number == 0)) report_error("attempt to store value in absolute section");
    absolute_offset = static_cast<int32_t>(static_cast<uint32_t>(absolute_offset) + static_cast<uint32_t>(size));
    return;
  }
  uint16_t pad = 0;
  if (e->op == O_uminus && e->add_symbol && e->add_symbol->value.op == O_big &&
      e->add_symbol->value.number > 0 && e->number == 0) {
    int pieces = e->add_symbol->value.number;
    uint32_t carry = 1;
    for (int k = 0; k < pieces; k++) {
      uint32_t v = static_cast<uint16_t>(~generic_bignum[k]) + carry;
      generic_bignum[k] = static_cast<uint16_t>(v);
      carry = v >> 16;
    }
    e->op = O_big;
    e->number = pieces;
    pad = 0xffff;
  }
  if (e->op == O_illegal || e->op == O_absent) {
    report_warning("zero assumed for missing expression");
    e->op = O_constant;
    e->number = 0;
  } else if (e->op == O_big && e->number <= 0) {
    report_error("floating point number invalid; zero assumed");
    e->op = O_constant;
    e->number = 0;
  } else if (e->op == O_register) {
    report_warning("register value used as expression");
    e->op = O_constant;
  }
  unsigned char *p = frag_claim(size);
  if (size == 2 && e->op == O_subtract && e->add_symbol && e->op_symbol) {
    auto *b = new broken_word();
    b->next = broken_words;
    b->frag_of = now_frag;
    b->section = now_section;
    current_position(&b->file, &b->line);
    b->where = static_cast<uint32_t>(p - now_frag->contents.data());
    b->add = e->add_symbol;
    b->sub = e->op_symbol;
    b->addnum = e->number;
    broken_words = b;
    broken_words_pending++;
    memset(p, 0, 2);
    return;
  }
  if (e->op == O_constant) {
    if (size > 4) {
      uint32_t v = static_cast<uint32_t>(e->number);
      generic_bignum[0] = v & 0xffff;
      generic_bignum[1] = v >> 16;
      pad = (e->number < 0 && !e->unsigned_flag) ? 0xffff : 0;
      int pieces = generic_bignum[1] || (pad && (generic_bignum[1] != 0xffff)) ? 2 : 1;
      if (pad) pieces = 2;
      store_bignum(p, size, pieces, pad);
      return;
    }
    uint32_t v = static_cast<uint32_t>(e->number);
    if (size < 4) {
      uint32_t high = v >> (8 * size);
      uint32_t mask = (1u << (8 * (4 - size))) - 1;
      if (high != 0 && high != mask) {
        uint32_t kept = v & ((1u << (8 * size)) - 1);
        report_warning("Value 0x%lx truncated to 0x%lx.", (unsigned long)v, (unsigned long)kept);
      }
    }
    number_to_chars_littleendian(p, v, size);
    return;
  }
  if (e->op == O_big) {
    store_bignum(p, size, e->number, pad);
    return;
  }
  memset(p, 0, size);
  int code = size == 2 ? ZEL_RELOC_16 : size == 8 ? ZEL_RELOC_64 : ZEL_RELOC_32;
  fix_new_from_expression(now_frag, static_cast<uint32_t>(p - now_frag->contents.data()), size, e, false, code);
}

static void integer_data(int size, bool rva) {
  char stop_char = 0;
  char *stop = mri_mode ? mri_operand_field_begin(&stop_char) : nullptr;
  int count = 0;
  if (!at_end_of_statement()) {
    do {
      expression_value e;
      expression(&e);
      if (rva) {
        if (e.op == O_symbol)
          e.op = O_symbol_rva;
        else
          report_fatal("rva without symbol");
      }
      emit_expression(&e, size);
      count++;
    } while (*input_pointer++ == ',');
    input_pointer--;
  }
  if (mri_mode && size == 1 && (count & 1)) mri_pending_align = true;
  if (stop) mri_operand_field_end(stop, stop_char);
  require_end_of_statement();
}

void s_integer_data(int size) { integer_data(size, false); }
void s_rva(int size) { integer_data(size, true); }

// Reads the hexadecimal digits (underscores ignored) of a floating constant
// of TYPE (d, f or x and their synonyms) at input_pointer into BUFFER, the
// last digit in the first byte, zero-filled to the type's size.  Returns
// the size in bytes, or -1 after an unknown type (error) or more digits
// than the size holds (warning).
int float_constant_hex(int type, char *buffer) {
  int size;
  switch (type) {
    case 'd': case 'D': case 'r': case 'R': size = 8; break;
    case 'f': case 'F': case 's': case 'S': size = 4; break;
    case 'p': case 'P': case 'x': case 'X': size = 12; break;
    default:
      report_error("Unknown floating type type '%c'", type);
      return -1;
  }
  memset(buffer, 0, size);
  int nibbles = 0;
  bool too_large = false;
  for (;;) {
    int c = static_cast<unsigned char>(*input_pointer);
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else if (c == '_') {
      input_pointer++;
      continue;
    } else break;
    input_pointer++;
    int byte = nibbles / 2;
    if (byte >= size) {
      too_large = true;
    } else {
      unsigned char &b = reinterpret_cast<unsigned char &>(buffer[size - 1 - byte]);
      if (nibbles % 2 == 0) b = static_cast<unsigned char>(v << 4);
      else b |= v;
    }
    nibbles++;
  }
  if (too_large) {
    report_warning("Floating point constant too large");
    return -1;
  }
  return size;
}

// Reads one floating operand into BYTES; its size, or -1 after an error.
static int read_float_operand(int type, char *bytes) {
  skip_blank();
  if (input_pointer[0] == '0' && ((input_pointer[1] | 0x20) >= 'a' && (input_pointer[1] | 0x20) <= 'z'))
    input_pointer += 2;
  if (*input_pointer == ':') {
    input_pointer++;
    int n = float_constant_hex(type, bytes);
    if (n < 0) reject_rest_of_statement();
    return n;
  }
  int size;
  const char *error = md_atof(type, bytes, &size);
  if (error != nullptr) {
    report_error("Bad floating literal: %s", error);
    reject_rest_of_statement();
    return -1;
  }
  return size;
}

void s_float_data(int type) {
  if (at_end_of_statement()) {
    require_end_of_statement();
    return;
  }
  for (;;) {
    char bytes[16];
    int size = read_float_operand(type, bytes);
    if (size < 0) return;
    memcpy(frag_claim(size), bytes, size);
    skip_blank();
    if (*input_pointer != ',') break;
    input_pointer++;
  }
  require_end_of_statement();
}

void s_float_repeat(int type) {
  char stop_char = 0;
  char *stop = mri_mode ? mri_operand_field_begin(&stop_char) : nullptr;
  int32_t count = absolute_expression();
  if (!skip_comma()) {
    report_error("missing value");
    if (stop) mri_operand_field_end(stop, stop_char);
    reject_rest_of_statement();
    return;
  }
  char bytes[16];
  int size = read_float_operand(type, bytes);
  if (size < 0) {
    if (stop) mri_operand_field_end(stop, stop_char);
    return;
  }
  for (int32_t k = 0; k < count; k++) memcpy(frag_claim(size), bytes, size);
  if (stop) mri_operand_field_end(stop, stop_char);
  require_end_of_statement();
}

void s_string_data(int append_nul) {
  if (at_end_of_statement()) {
    require_end_of_statement();
    return;
  }
  int c = ',';
  while (c == ',' || c == '<' || c == '"') {
    skip_blank();
    c = *input_pointer;
    if (c == '"') {
      input_pointer++;
      for (;;) {
        if (input_pointer >= buffer_limit) break;
        int v = next_string_char();
        if (v == 256) break;
        frag_append_byte(v);
      }
      if (append_nul) frag_append_byte(0);
    } else if (c == '<') {
      input_pointer++;
      frag_append_byte(expression_single_number() & 0xff);
      if (*input_pointer != '>') report_error("Expected <nn>");
      input_pointer++;
    } else if (c == ',') {
      input_pointer++;
    } else {
      break;
    }
    skip_blank();
    c = *input_pointer;
  }
  require_end_of_statement();
}

// ---------------------------------------------------------------------------
// Space, fill, alignment and location

// The .space, .skip and .ds directives (UNIT: the element size, 0 for
// bytes): reserves COUNT units filled with the fill value at the current
// place (as a fill frag; a variable count as a space frag whose size the
// expression decides; a fill that is no byte as that many stored
// expressions).  In the absolute section the location advances; under an
// MRI common symbol its size grows.  A count of zero or below is warned
// about and ignored.
void s_space(int unit) {
  char stop_char = 0;
  char *stop = mri_mode ? mri_operand_field_begin(&stop_char) : nullptr;
  expression_value count, fill;
  expression(&count);
  skip_blank();
  if (*input_pointer == ',') {
    input_pointer++;
    expression(&fill);
  } else {
    memset(&fill, 0, sizeof fill);
    fill.op = O_constant;
  }
  if (fill.op != O_constant || fill.number < -128 || fill.number > 255 || (unit > 1 && fill.number != 0)) {
    if (count.op != O_constant) {
      report_error("Unsupported variable size or fill value");
    } else {
      int item = unit ? unit : 1;
      for (int32_t k = 0; k < count.number; k++) {
        expression_value copy = fill;
        emit_expression(&copy, item);
      }
    }
  } else if (count.op == O_constant) {
    int64_t wide = unit ? static_cast<int64_t>(count.number) * unit : count.number;
    int32_t bytes = wide > INT32_MAX ? INT32_MAX : wide < INT32_MIN ? INT32_MIN : static_cast<int32_t>(wide);
    if (bytes <= 0) {
      if (!mri_mode || bytes < 0) report_warning(".space repeat count is %s, ignored", bytes == 0 ? "zero" : "negative");
    } else if (now_section == absolute_section) {
      absolute_offset = static_cast<int32_t>(static_cast<uint32_t>(absolute_offset) + static_cast<uint32_t>(bytes));
    } else if (mri_common_symbol != nullptr) {
      mri_common_symbol->value.number += bytes;
    } else {
      unsigned char *p = frag_close_variable(frag_fill, 1, 1, 0, nullptr, bytes, 0);
      *p = static_cast<unsigned char>(fill.number);
    }
  } else {
    leave_dataless_section("space allocation too complex in absolute section",
                           "space allocation too complex in common section");
    asm_symbol *s = expression_symbol_make(&count);
    unsigned char *p = frag_close_variable(frag_space, 1, 1, 0, s, 0, 0);
    *p = static_cast<unsigned char>(fill.number);
  }
  if (stop) mri_operand_field_end(stop, stop_char);
  require_end_of_statement();
}

void s_fill(int) {
  int32_t repeat = absolute_expression();
  int32_t size = 1, value = 0;
  skip_blank();
  if (*input_pointer == ',') {
    input_pointer++;
    size = absolute_expression();
    skip_blank();
    if (*input_pointer == ',') {
      input_pointer++;
      value = absolute_expression();
    }
  }
  if (size > 8) {
    report_warning(".fill size clamped to %d.", 8);
    size = 8;
  }
  if (size < 0) {
    report_warning("Size negative: .fill ignored.");
  } else if (repeat < 0) {
    report_warning("Repeat < 0, .fill ignored");
  } else if (repeat > 0 && size > 0) {
    if (now_section == absolute_section) {
      absolute_offset = static_cast<int32_t>(static_cast<uint32_t>(absolute_offset) + static_cast<uint32_t>(repeat) * static_cast<uint32_t>(size));
    } else {
      unsigned char *p = frag_close_variable(frag_fill, size, size, 0, nullptr, repeat, 0);
      memset(p, 0, size);
      number_to_chars_littleendian(p, static_cast<uint32_t>(value), size < 4 ? size : 4);
    }
  }
  require_end_of_statement();
}

void do_align(int power, const char *fill, int fill_length) {
  bool data_like = now_section == data_section || now_section == bss_section;
  if (power != 0 && !data_like && (fill == nullptr || (fill_length == 1 && (unsigned char)*fill == 0x90)) &&
      now_section != absolute_section) {
    unsigned char *p = frag_close_variable(frag_align_code, 15, 1, code16 ? 1 : 0, nullptr, power, 0);
    *p = 0x90;
  } else {
    char default_fill = data_like ? 0 : static_cast<char>(0x90);
    if (fill == nullptr) {
      fill = &default_fill;
      fill_length = 1;
    }
    if (power != 0) {
      if (fill_length == 1)
        frag_pad_to_alignment(power, (unsigned char)*fill);
      else
        frag_pad_with_pattern(power, fill, fill_length);
    }
  }
  section_alignment_raise(now_section, power);
}

// The alignment directives: reads the alignment (as a byte count when
// BYTES, which must be a power of 2 and at most 32768, else as a power of 2
// at most 15) and an optional fill value of one byte (ARG 0) or -ARG bytes,
// and pads the current section to it (do_align).  A negative ARG with no
// fill given is warned about; ARG also gives the alignment when BYTES and
// the operand is missing.
static void align_common(int arg, bool bytes) {
  char stop_char = 0;
  char *stop = mri_mode ? mri_operand_field_begin(&stop_char) : nullptr;
  int32_t align;
  int power;
  if (bytes) {
    if (at_end_of_statement())
      align = arg < 0 ? 0 : arg;
    else
      align = absolute_expression();
    if (static_cast<uint32_t>(align) > 32768) {
      report_error("Alignment too large: %d. assumed.", 32768);
      align = 32768;
    }
    power = 0;
    uint32_t v = static_cast<uint32_t>(align);
    if (v != 0)
      while ((v & 1) == 0) {
        v >>= 1;
        power++;
      }
    if (v != 1) report_error("Alignment not a power of 2");
  } else {
    power = absolute_expression();
    if (power > 15) {
      report_error("Alignment too large: %d. assumed.", 15);
      power = 15;
    } else if (power < 0) {
      report_error("Alignment negative. 0 assumed.");
      power = 0;
    }
  }
  skip_blank();
  char pattern[16];
  int length = 0;
  if (*input_pointer == ',') {
    input_pointer++;
    int32_t fill = absolute_expression();
    length = arg == 0 ? 1 : -arg;
    number_to_chars_littleendian(reinterpret_cast<unsigned char *>(pattern), static_cast<uint32_t>(fill), length);
  } else if (arg < 0) {
    report_warning("expected fill pattern missing");
  }
  do_align(power, length ? pattern : nullptr, length);
  if (stop) mri_operand_field_end(stop, stop_char);
  require_end_of_statement();
}

void s_align_bytes(int arg) { align_common(arg, true); }
void s_align_ptwo(int arg) { align_common(arg, false); }

void set_location(section_info *section, expression_value *e, int fill) {
  if (section != now_section && section != absolute_section)
    report_error("invalid segment \"%s\"; segment \"%s\" assumed", section->name.c_str(), now_section->name.c_str());
  if (now_section == absolute_section) {
    if (fill != 0) report_warning("ignoring fill value in absolute section");
    if (e->op != O_constant) {
      report_error("only constant offsets supported in absolute section");
      e->number = 0;
    }
    absolute_offset = e->number;
    return;
  }
  asm_symbol *s = e->op == O_symbol ? e->add_symbol : nullptr;
  if (e->op != O_symbol && e->op != O_constant) s = expression_symbol_make(e);
  int32_t offset = e->op == O_symbol || e->op == O_constant ? e->number : 0;
  unsigned char *p = frag_close_variable(frag_org, 1, 1, 0, s, offset, 0);
  *p = static_cast<unsigned char>(fill);
}

void s_org(int) {
  expression_value e;
  section_info *s = known_address_expression(&e);
  int32_t fill = 0;
  skip_blank();
  if (*input_pointer == ',') {
    input_pointer++;
    fill = absolute_expression();
  }
  set_location(s, &e, fill);
  require_end_of_statement();
}

void s_struct(int) {
  char stop_char = 0;
  char *stop = mri_mode ? mri_operand_field_begin(&stop_char) : nullptr;
  absolute_offset = absolute_expression();
  subseg_switch(absolute_section, 0);
  if (stop) mri_operand_field_end(stop, stop_char);
  require_end_of_statement();
}

}  // namespace assembler
