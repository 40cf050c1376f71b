// Tektronix extended hex: '%' records carrying memory contents, section
// extents and symbols. Reading builds the sections and symbols from the whole
// file at recognition time and keeps the bytes in sparse 8K chunks; writing
// collects stored bytes in the same chunks and emits every record when the
// file is closed.
#include <cstdio>
#include <cstring>
#include <string>

#include "objlib/formats/formats.h"
#include "support/util/util.h"

namespace objlib {

namespace {

constexpr zel_vma CHUNK_SIZE = 8192;
constexpr zel_vma CHUNK_MASK = CHUNK_SIZE - 1;
constexpr uint32_t SECTION_FLAGS = SEC_ALLOC | SEC_LOAD | SEC_HAS_CONTENTS;

struct tekhex_chunk {
  uint8_t data[CHUNK_SIZE];
  uint8_t present[CHUNK_SIZE];
  zel_vma address;
  tekhex_chunk *next;
};

struct tekhex_symbol {
  zel_symbol symbol;
  tekhex_symbol *next;
};

struct tekhex_data {
  int32_t reserved[2];
  tekhex_symbol *symbols;
  tekhex_chunk *chunks;
  bool chunks_laid;  // chunks made for every loaded section of an output file
};

// Checksum values of the characters of the standard.
struct checksum_table {
  int8_t values[256];
  constexpr checksum_table() : values() {
    for (int c = '0'; c <= '9'; c++) values[c] = static_cast<int8_t>(c - '0');
    for (int c = 'A'; c <= 'Z'; c++) values[c] = static_cast<int8_t>(c - 'A' + 10);
    values[static_cast<unsigned char>('$')] = 36;
    values[static_cast<unsigned char>('%')] = 37;
    values[static_cast<unsigned char>('.')] = 38;
    values[static_cast<unsigned char>('_')] = 39;
    for (int c = 'a'; c <= 'z'; c++) values[c] = static_cast<int8_t>(c - 'a' + 40);
  }
  constexpr int8_t operator[](int c) const { return values[c]; }
};
constexpr checksum_table checksum_value;

bool is_hex(int c) { return zel_text_is_hex(c); }

tekhex_data *tek_tdata(zel *file) { return static_cast<tekhex_data *>(file->private_data); }

tekhex_chunk *find_chunk(zel *file, zel_vma address, bool create) {
  tekhex_data *tdata = tek_tdata(file);
  zel_vma base = address & ~CHUNK_MASK;
  for (tekhex_chunk *chunk = tdata->chunks; chunk != nullptr; chunk = chunk->next)
    if (chunk->address == base) return chunk;
  if (!create) return nullptr;
  auto *chunk = static_cast<tekhex_chunk *>(zel_file_alloc_zeroed(file, sizeof(tekhex_chunk)));
  if (chunk == nullptr) return nullptr;
  chunk->address = base;
  chunk->next = tdata->chunks;
  tdata->chunks = chunk;
  return chunk;
}

bool tekhex_insert_byte(zel *file, zel_vma address, uint8_t byte) {
  tekhex_chunk *chunk = find_chunk(file, address, true);
  if (chunk == nullptr) return false;
  chunk->data[address & CHUNK_MASK] = byte;
  chunk->present[address & CHUNK_MASK] = 1;
  return true;
}

// A reader of the fields of one record's text; every read checks for the
// end of the text.
struct field_reader {
  const char *p;
  bool ok = true;

  unsigned digit() {
    if (!is_hex(static_cast<unsigned char>(*p))) {
      ok = false;
      return 0;
    }
    return static_cast<unsigned>(util::hex_value[static_cast<unsigned char>(*p++)]);
  }
  zel_vma number() {
    unsigned count = digit();
    if (!ok) return 0;
    if (count == 0) count = 16;
    uint64_t value = 0;
    for (unsigned i = 0; i < count && ok; i++) value = (value << 4) | digit();
    return static_cast<zel_vma>(value);
  }
  std::string name() {
    unsigned length = digit();
    if (!ok) return std::string();
    if (length == 0) length = 16;
    std::string text;
    for (unsigned i = 0; i < length; i++) {
      if (*p == '\0') {
        ok = false;
        return text;
      }
      text += *p++;
    }
    return text;
  }
};

const char *copy_name(zel *file, const std::string &name) {
  auto *copy = static_cast<char *>(zel_file_alloc(file, static_cast<zel_size>(name.size() + 1)));
  if (copy != nullptr) std::memcpy(copy, name.c_str(), name.size() + 1);
  return copy;
}

bool malformed() {
  zel_set_error_code(ZEL_ERROR_BAD_VALUE);
  return false;
}

// The first pass over one Tektronix hex record of TYPE whose fields are
// TEXT: a symbol record ('3') names a section, made when new, whose
// entries give its address range ('1') and its symbols (global for types 1
// to 4, local for 6 to 8; 5 and 9 skipped); a data record ('6') gives the
// bytes at an address, kept for the contents. Other records are passed
// over. False with a bad value for a malformed field, or when memory runs
// out.
bool tekhex_first_phase(zel *file, int type, const char *text) {
  field_reader in{text};
  switch (type) {
    case '3': {
      std::string section_name = in.name();
      if (!in.ok) return malformed();
      zel_section *section = zel_find_section(file, section_name.c_str());
      if (section == nullptr) {
        const char *name = copy_name(file, section_name);
        if (name == nullptr) return false;
        section = zel_make_section(file, name);
        if (section == nullptr) return false;
      }
      bool standard = zel_is_abs_section(section) || zel_is_und_section(section) ||
                      zel_is_com_section(section) || zel_is_ind_section(section);
      while (*in.p != '\0') {
        int entry = *in.p++;
        if (entry == '1') {
          zel_vma low = in.number();
          zel_vma high = in.number();
          if (!in.ok) return malformed();
          if (!standard) {
            section->vma = low;
            section->lma = low;
            section->raw_size = high - low;
            section->cooked_size = high - low;
            section->flags = SECTION_FLAGS;
          }
        } else if (entry >= '0' && entry <= '9') {
          std::string name = in.name();
          zel_vma value = in.number();
          if (!in.ok) return malformed();
          // Entries of types this system does not know are skipped whole.
          if (entry == '5' || entry == '9') continue;
          auto *symbol = reinterpret_cast<tekhex_symbol *>(tekhex_make_empty_symbol(file));
          if (symbol == nullptr) return false;
          symbol->symbol.name = copy_name(file, name);
          if (symbol->symbol.name == nullptr) return false;
          symbol->symbol.section = section;
          symbol->symbol.flags = entry <= '4' ? SYM_GLOBAL : SYM_LOCAL;
          symbol->symbol.value = value - section->vma;
          symbol->next = tek_tdata(file)->symbols;
          tek_tdata(file)->symbols = symbol;
          file->symbol_count++;
          file->file_flags |= HAS_SYMS;
        } else {
          return malformed();
        }
      }
      return true;
    }
    case '6': {
      zel_vma address = in.number();
      if (!in.ok) return malformed();
      while (*in.p != '\0') {
        unsigned high = in.digit();
        unsigned low = in.digit();
        if (!in.ok) return malformed();
        if (!tekhex_insert_byte(file, address++, static_cast<uint8_t>(high * 16 + low)))
          return false;
      }
      return true;
    }
    default:
      return true;
  }
}

bool tekhex_pass_over(zel *file, bool (*handler)(zel *, int, const char *)) {
  if (zel_file_seek(file, 0, SEEK_SET) != 0) return false;
  bool failed = false;
  char text[256];
  while (true) {
    int c;
    do {
      c = zel_text_get_char(file, &failed);
    } while (c >= 0 && c != '%');
    if (c < 0) return !failed;
    char header[5];
    if (zel_file_read(header, 1, 5, file) != 5) return false;
    if (!is_hex(static_cast<unsigned char>(header[0])) ||
        !is_hex(static_cast<unsigned char>(header[1])))
      return true;
    unsigned length = zel_text_hex_pair(reinterpret_cast<const uint8_t *>(header));
    if (length < 5) return malformed();
    length -= 5;
    if (zel_file_read(text, 1, length, file) != length) return false;
    text[length] = '\0';
    if (std::strlen(text) != length) return malformed();
    if (!handler(file, header[2], text)) return false;
  }
}

bool move_contents(zel *file, zel_section *section, uint8_t *area, zel_file_ptr offset,
                   zel_size count, bool writing) {
  if (!(section->flags & (SEC_ALLOC | SEC_LOAD))) return false;
  if (offset < 0) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  zel_vma address = section->vma + static_cast<zel_vma>(offset);
  // The chunk of the previous byte serves until the address leaves it.
  tekhex_chunk *chunk = nullptr;
  bool looked = false;
  for (zel_size i = 0; i < count; i++, address++) {
    if (!looked || (address & CHUNK_MASK) == 0) {
      chunk = find_chunk(file, address, false);
      looked = true;
    }
    if (writing) {
      if (area[i] == 0) continue;
      if (chunk == nullptr && (chunk = find_chunk(file, address, true)) == nullptr) return false;
      chunk->data[address & CHUNK_MASK] = area[i];
      chunk->present[address & CHUNK_MASK] = 1;
    } else {
      area[i] = chunk != nullptr && chunk->present[address & CHUNK_MASK]
                    ? chunk->data[address & CHUNK_MASK]
                    : 0;
    }
  }
  return true;
}

constexpr char DIGITS[] = "0123456789ABCDEF";

void write_value(std::string &out, zel_vma value) {
  char digits[8];
  int count = 0;
  do {
    digits[count++] = DIGITS[value & 0xf];
    value >>= 4;
  } while (value != 0);
  out += DIGITS[count & 0xf];
  while (count > 0) out += digits[--count];
}

void write_name(std::string &out, const char *name) {
  size_t length = name != nullptr ? std::strlen(name) : 0;
  if (length == 0) {
    out += "1$";
  } else if (length <= 15) {
    out += DIGITS[length];
    out += name;
  } else {
    out += '0';
    out.append(name, 16);
  }
}

bool tekhex_out_record(zel *file, int type, const std::string &text) {
  std::string record = "%";
  unsigned length = static_cast<unsigned>(text.size() + 5);
  record += DIGITS[(length >> 4) & 0xf];
  record += DIGITS[length & 0xf];
  record += static_cast<char>(type);
  unsigned sum = static_cast<unsigned>(checksum_value[static_cast<unsigned char>(record[1])] +
                                       checksum_value[static_cast<unsigned char>(record[2])] +
                                       checksum_value[type]);
  for (char c : text) sum += static_cast<unsigned>(checksum_value[static_cast<unsigned char>(c)]);
  record += DIGITS[(sum >> 4) & 0xf];
  record += DIGITS[sum & 0xf];
  record += text;
  record += '\n';
  if (zel_file_write(record.data(), 1, static_cast<zel_size>(record.size()), file) !=
      record.size()) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return false;
  }
  return true;
}

// The symbol type digit of a class letter; 0 for symbols not written.
char type_digit(char letter) {
  switch (letter) {
    case 'A':
      return '2';
    case 'T':
      return '3';
    case 'B':
    case 'D':
    case 'O':
      return '4';
    case 'a':
      return '6';
    case 't':
      return '7';
    case 'b':
    case 'd':
    case 'o':
      return '8';
    default:
      // Other classes (read-only data, weak symbols, ...) are written as
      // data symbols of their binding rather than as a malformed entry.
      if (letter >= 'A' && letter <= 'Z') return '4';
      if (letter >= 'a' && letter <= 'z') return '8';
      return 0;
  }
}

}  // namespace

const zel_target *tekhex_recognize(zel *file) {
  uint8_t start[4];
  if (zel_file_seek(file, 0, SEEK_SET) != 0) return nullptr;
  if (zel_file_read(start, 1, 4, file) != 4 || start[0] != '%' || !is_hex(start[1]) ||
      !is_hex(start[2]) || !is_hex(start[3])) {
    if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL) zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  if (!tekhex_make_object(file) || !tekhex_pass_over(file, tekhex_first_phase)) return nullptr;
  return file->target;
}

bool tekhex_make_object(zel *file) {
  if (file->private_data == nullptr) {
    auto *tdata = static_cast<tekhex_data *>(zel_file_alloc_zeroed(file, sizeof(tekhex_data)));
    if (tdata == nullptr) return false;
    tdata->reserved[1] = 1;
    file->private_data = tdata;
  }
  return true;
}

bool tekhex_read_contents(zel *file, zel_section *section, void *area, zel_file_ptr offset,
                          zel_size count) {
  if (tek_tdata(file) == nullptr) return false;
  return move_contents(file, section, static_cast<uint8_t *>(area), offset, count, false);
}

bool tekhex_write_contents(zel *file, zel_section *section, const void *data, zel_file_ptr offset,
                           zel_size count) {
  if (!tekhex_make_object(file)) return false;
  // Sections that are neither allocated nor loaded have no place in memory
  // and so none in the file.
  if (!(section->flags & (SEC_ALLOC | SEC_LOAD))) return true;
  if (!zel_text_addresses_fit(file, section, section->vma, offset, count)) return false;
  if (!tek_tdata(file)->chunks_laid) {
    tek_tdata(file)->chunks_laid = true;
    for (zel_section *s = file->sections; s != nullptr; s = s->next) {
      if (!(s->flags & SEC_LOAD) || s->raw_size == 0) continue;
      uint64_t end = uint64_t{s->vma} + s->raw_size;
      for (uint64_t a = s->vma & ~CHUNK_MASK; a < end; a += CHUNK_SIZE)
        if (find_chunk(file, static_cast<zel_vma>(a), true) == nullptr) return false;
    }
  }
  return move_contents(file, section, static_cast<uint8_t *>(const_cast<void *>(data)), offset,
                       count, true);
}

// The write_object slot of "tekhex": writes the kept bytes as data records
// of 32 bytes (a block with no byte given is left out, a missing byte
// written as 0), a symbol record with each section's address range, one
// for each output symbol that has a type letter (at its address in its
// output section), and the end record. False when a write fails, or with
// a wrong format error for a common or undefined symbol, which the format
// cannot hold.
bool tekhex_write_object(zel *file) {
  if (!tekhex_make_object(file)) return false;
  tekhex_data *tdata = tek_tdata(file);
  for (tekhex_chunk *chunk = tdata->chunks; chunk != nullptr; chunk = chunk->next) {
    for (zel_vma block = 0; block < CHUNK_SIZE; block += 32) {
      bool any = false;
      for (zel_vma i = 0; i < 32; i++) any = any || chunk->present[block + i];
      if (!any) continue;
      std::string text;
      write_value(text, chunk->address + block);
      for (zel_vma i = 0; i < 32; i++) {
        uint8_t byte = chunk->present[block + i] ? chunk->data[block + i] : 0;
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0xf];
      }
      if (!tekhex_out_record(file, '6', text)) return false;
    }
  }
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    std::string text;
    write_name(text, s->name);
    text += '1';
    write_value(text, s->vma);
    write_value(text, s->vma + s->raw_size);
    if (!tekhex_out_record(file, '3', text)) return false;
  }
  for (uint32_t i = 0; file->output_symbols != nullptr && i < file->symbol_count; i++) {
    zel_symbol *symbol = file->output_symbols[i];
    if (symbol == nullptr) continue;
    char letter = zel_symbol_class_letter(symbol);
    if (letter == '?') continue;
    if (letter == 'C' || letter == 'U') {
      zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
      return false;
    }
    char digit = type_digit(letter);
    if (digit == 0) continue;
    // A linked symbol still lies in its input section: its address is that
    // section's place in its output section.
    const zel_section *section = symbol->section;
    zel_vma address = symbol->value;
    if (section != nullptr && section->output_section != nullptr) {
      address += section->output_section->vma + section->output_offset;
      section = section->output_section;
    } else if (section != nullptr) {
      address += section->vma;
    }
    std::string text;
    write_name(text, section != nullptr ? section->name : nullptr);
    text += digit;
    write_name(text, symbol->name);
    write_value(text, address);
    if (!tekhex_out_record(file, '3', text)) return false;
  }
  if (zel_file_write("%0781010\n", 1, 9, file) != 9) return false;
  return true;
}

long tekhex_symtab_bound(zel *file) {
  return static_cast<long>(file->symbol_count + 1) * static_cast<long>(sizeof(zel_symbol *));
}

long tekhex_read_symtab(zel *file, zel_symbol **array) {
  tekhex_data *tdata = tek_tdata(file);
  uint32_t count = file->symbol_count;
  uint32_t i = count;
  for (tekhex_symbol *s = tdata != nullptr ? tdata->symbols : nullptr; s != nullptr && i > 0;
       s = s->next)
    array[--i] = &s->symbol;
  array[count] = nullptr;
  return count;
}

zel_symbol *tekhex_make_empty_symbol(zel *file) {
  auto *symbol = static_cast<tekhex_symbol *>(zel_file_alloc_zeroed(file, sizeof(tekhex_symbol)));
  if (symbol == nullptr) return nullptr;
  symbol->symbol.owner = file;
  return &symbol->symbol;
}

void tekhex_print_symbol(zel *, FILE *stream, zel_symbol *symbol, int how) {
  if (how == 0) {
    std::fprintf(stream, "%s", symbol->name);
  } else if (how == 2) {
    zel_print_symbol_value_flags(stream, symbol);
    std::fprintf(stream, " %-5s %s", symbol->section != nullptr ? symbol->section->name : "",
                 symbol->name);
  }
}

}  // namespace objlib
