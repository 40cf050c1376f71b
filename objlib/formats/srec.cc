// Motorola S-records ("srec") and S-records preceded by a list of absolute
// symbols ("symbolsrec"). Reading scans the file at recognition time: runs
// of contiguous data records become sections, whose bytes are read from the
// records on demand. Writing keeps the stored pieces sorted by address and
// writes every record when the file is closed.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "objlib/formats/formats.h"
#include "support/util/util.h"

namespace objlib {

namespace {

// Turns S-record text into sections and symbols and back, with the state for a file held in one
// structure at its private_data. On input, recognize checks the first four bytes, creates that
// state and runs srec_scan, which notes where sections lie but does not keep their bytes;
// zel_srec_read_contents later seeks to a section's first record and decodes from there. On
// output, zel_srec_store_contents has to run before the write call, because it queues the pieces
// and settles the record type that write_records uses for all data records. Symbols read from a
// file are listed by zel_srec_read_symtab, while written ones come from the file's output_symbols.
constexpr uint32_t SECTION_FLAGS = SEC_HAS_CONTENTS | SEC_LOAD | SEC_ALLOC;
// The most data bytes write_records puts in one record: a stored piece of 50 bytes goes out as
// records of 21, 21 and 8.
constexpr zel_size CHUNK = 21;

// One stored piece of output. The list is kept in ascending address order, and data is a copy
// allocated from the file, so the caller's buffer is not referenced later.
struct zel_srec_chunk {
  zel_srec_chunk *next;
  uint8_t *data;
  zel_vma address;
  zel_size size;
};

// One symbol read from the input, linked in file order. Both the entry and its name are allocated
// from the file.
struct zel_srec_symbol {
  zel_srec_symbol *next;
  const char *name;
  zel_vma value;
};

struct zel_srec_data {
  zel_srec_chunk *chunks;
  zel_srec_chunk *last_chunk;
  // The digit of the data records to write: 1, 2 or 3 for addresses of 2, 3 or 4 bytes. It only
  // grows as pieces are stored, so the one type chosen can hold the address of each piece.
  int32_t record_type;
  zel_srec_symbol *symbols;
  zel_srec_symbol *last_symbol;
  // Null until zel_srec_read_symtab first converts the symbols list; later calls hand out pointers
  // into this same array.
  zel_symbol *symbol_records;
};

bool is_hex(int c) { return zel_text_is_hex(c); }
unsigned hex2(const uint8_t *p) { return zel_text_hex_pair(p); }

zel_srec_data *srec_tdata(zel *file) { return static_cast<zel_srec_data *>(file->private_data); }

void bad_character(zel *file, unsigned line, int c, bool read_failed) {
  zel_text_bad_character(file, line, c, read_failed,
                         "%s:%d: Unexpected character `%s' in S-record file\n");
}

// Bytes of address carried by a record of each type; 0 for types without
// an address.
unsigned address_bytes(int type) {
  // The writer relies on each end type having the width of its data type: 1 and 9 use two bytes, 2
  // and 8 three, 3 and 7 four.
  switch (type) {
    case '0':
    case '1':
    case '5':
    case '9':
      return 2;
    case '2':
    case '8':
      return 3;
    case '3':
    case '7':
      return 4;
    default:
      return 0;
  }
}

// The most significant byte comes first, so the bytes 12 34 56 give 0x123456.
zel_vma read_address(const uint8_t *bytes, unsigned count) {
  zel_vma value = 0;
  for (unsigned i = 0; i < count; i++) value = (value << 8) | bytes[i];
  return value;
}

// Appends at the tail to keep file order. Both allocations come before any linking, so running out
// of memory leaves the list and symbol_count as they were. The file's private_data must already
// exist.
bool add_symbol(zel *file, const std::string &name, zel_vma value) {
  zel_srec_data *tdata = srec_tdata(file);
  auto *entry =
      static_cast<zel_srec_symbol *>(zel_file_alloc_zeroed(file, sizeof(zel_srec_symbol)));
  if (entry == nullptr) return false;
  auto *copy = static_cast<char *>(zel_file_alloc(file, static_cast<zel_size>(name.size() + 1)));
  if (copy == nullptr) return false;
  std::memcpy(copy, name.c_str(), name.size() + 1);
  entry->name = copy;
  entry->value = value;
  if (tdata->last_symbol == nullptr)
    tdata->symbols = entry;
  else
    tdata->last_symbol->next = entry;
  tdata->last_symbol = entry;
  file->symbol_count++;
  // The symbol listers look at this flag before reading the table.
  file->file_flags |= HAS_SYMS;
  return true;
}

// Reads the S-records of FILE from its start: S1, S2 and S3 data records
// become sections (one per run of contiguous records); S7, S8 and S9 give
// the start address and end the scan; S0 and S5 only break a run; a
// symbol S-record file's lines that begin with a blank add symbols ("name
// $value"), and '$' lines are comments. False with a message naming the
// line for a bad character or a data record too short for its address, or
// with the read's error.
bool srec_scan(zel *file) {
  if (zel_file_seek(file, 0, SEEK_SET) != 0) return false;
  unsigned line = 1;
  // The section that the next data record may extend; null makes the next data record start a new
  // one.
  zel_section *current = nullptr;
  std::vector<uint8_t> body;
  bool failed = false;
  while (true) {
    int c = zel_text_get_char(file, &failed);
    if (c < 0) break;
    // Only record starts and line ends leave the current run open. A comment or symbol line
    // between two data records therefore splits them into separate sections even if their
    // addresses are contiguous.
    if (c != 'S' && c != '\r' && c != '\n') current = nullptr;
    switch (c) {
      case '\n':
        line++;
        break;
      case '\r':
        break;
      case '$':
        // The comment's newline is consumed here, so the line is counted here too. A comment cut
        // off by the end of the file is an error.
        do {
          c = zel_text_get_char(file, &failed);
        } while (c >= 0 && c != '\n');
        if (c < 0) {
          bad_character(file, line, c, failed);
          return false;
        }
        line++;
        break;
      case ' ': {
        do {
          c = zel_text_get_char(file, &failed);
        } while (c == ' ' || c == '\t');
        if (c < 0) {
          bad_character(file, line, c, failed);
          return false;
        }
        std::string name;
        while (c >= 0 && !std::isspace(c)) {
          name += static_cast<char>(c);
          c = zel_text_get_char(file, &failed);
        }
        if (c < 0) {
          bad_character(file, line, c, failed);
          return false;
        }
        while (c == ' ' || c == '\t') c = zel_text_get_char(file, &failed);
        // The '$' before the value is optional, and a value without digits is taken as 0.
        if (c == '$') c = zel_text_get_char(file, &failed);
        zel_vma value = 0;
        // Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 0x1F.
        while (is_hex(c)) {
          value = (value << 4) + static_cast<zel_vma>(util::hex_value[c]);
          c = zel_text_get_char(file, &failed);
        }
        // The value must be followed by white space, so a stray letter or the end of the file
        // right after it is rejected.
        if (c < 0 || !std::isspace(c)) {
          bad_character(file, line, c, failed);
          return false;
        }
        if (!add_symbol(file, name, value)) return false;
        // The character that ended the value is already consumed, so a newline has to be counted
        // here. After a '\r', the '\n' is still unread and the outer loop counts it.
        if (c == '\n') line++;
        break;
      }
      case 'S': {
        // The 'S' has been consumed, so one is subtracted to get its own offset. Reading contents
        // later seeks to a section's first record and expects to find the 'S' there.
        zel_file_ptr position = zel_file_tell(file) - 1;
        uint8_t header[3];
        for (uint8_t &h : header) {
          int d = zel_text_get_char(file, &failed);
          if (d < 0) {
            bad_character(file, line, d, failed);
            return false;
          }
          h = static_cast<uint8_t>(d);
        }
        // Only the two count digits are checked; header[0] is the type and is sorted out by the
        // switch below.
        for (int i = 1; i < 3; i++) {
          if (!is_hex(header[i])) {
            bad_character(file, line, header[i], false);
            return false;
          }
        }
        // The count covers address, data and checksum, two characters each. Two hex digits limit
        // it to 255, so body never exceeds 510 characters.
        unsigned count = hex2(header + 1);
        body.resize(2 * count);
        if (count != 0 && zel_file_read(body.data(), 1, 2 * count, file) != 2 * count) return false;
        // All characters are checked before any pair is converted, so hex2 is given only hex
        // digits.
        for (unsigned i = 0; i < 2 * count; i++) {
          if (!is_hex(body[i])) {
            bad_character(file, line, body[i], false);
            return false;
          }
        }
        std::vector<uint8_t> bytes(count);
        for (unsigned i = 0; i < count; i++) bytes[i] = static_cast<uint8_t>(hex2(&body[2 * i]));
        int type = header[0];
        unsigned width = address_bytes(type);
        switch (type) {
          case '0':
          case '5':
            current = nullptr;
            break;
          case '1':
          case '2':
          case '3': {
            // At least the address and the checksum byte must be present. An S1 record with count
            // 0x13 (19) has 2 address bytes and 1 checksum byte, which leaves 16 bytes of data; a
            // count of 3 is accepted and gives a length of 0.
            if (count < width + 1) {
              zel_error_handler("%s:%d: bad S-record length %u in S-record file\n", file->filename,
                                line, count);
              zel_set_error_code(ZEL_ERROR_BAD_VALUE);
              return false;
            }
            zel_vma address = read_address(bytes.data(), width);
            zel_size length = count - width - 1;
            if (!zel_text_add_data_record(file, &current, address, length, position,
                                          SECTION_FLAGS))
              return false;
            break;
          }
          case '7':
          case '8':
          case '9':
            // An end record too short for its address still ends the scan, with a start address of
            // 0. Whatever follows it in the file is not looked at.
            file->start_address = count >= width ? read_address(bytes.data(), width) : 0;
            return true;
          default:
            break;
        }
        break;
      }
      default:
        bad_character(file, line, c, failed);
        return false;
    }
  }
  // Reaching the end of the file without an end record is accepted; only a read error makes the
  // scan fail here.
  return !failed;
}

// Only the first character of SIGNATURE selects the test: 'S' wants an 'S' and three hex digits,
// anything else wants "$$". The state is made before the scan because add_symbol writes into it,
// and the scan seeks back to the start itself.
const zel_target *recognize(zel *file, const char *signature) {
  uint8_t start[4];
  if (zel_file_seek(file, 0, SEEK_SET) != 0) return nullptr;
  if (zel_file_read(start, 1, 4, file) != 4) return nullptr;
  bool ok = signature[0] == 'S'
                ? start[0] == 'S' && is_hex(start[1]) && is_hex(start[2]) && is_hex(start[3])
                : start[0] == '$' && start[1] == '$';
  if (!ok) {
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  if (!zel_srec_make(file) || !srec_scan(file)) return nullptr;
  return file->target;
}

// Writes one record: type, count, address, data and checksum in uppercase
// digits, then CR LF.
bool write_record(zel *file, int type, zel_vma address, const uint8_t *data, zel_size count) {
  static const char digits[] = "0123456789ABCDEF";
  unsigned width = address_bytes('0' + type);
  std::string text = "S";
  text += static_cast<char>('0' + type);
  unsigned sum = 0;
  // Adds each byte to both the text and the running sum, so the checksum needs no second pass over
  // the record.
  auto put = [&](unsigned byte) {
    byte &= 0xff;
    text += digits[byte >> 4];
    text += digits[byte & 0xf];
    sum += byte;
  };
  // The count includes the checksum byte. One data byte 0x41 at 0x1000 in an S1 record gives a
  // count of 2 + 1 + 1 = 4.
  put(width + count + 1);
  for (unsigned i = width; i > 0; i--) put(address >> (8 * (i - 1)));
  for (zel_size i = 0; i < count; i++) put(data[i]);
  // The argument is computed before put adds to the sum, so this is the complement of count,
  // address and data. For the record above, 04 + 10 + 00 + 41 is 0x55, the checksum is AA and the
  // line reads S104100041AA.
  put(~sum);
  text += "\r\n";
  return zel_file_write(text.data(), 1, static_cast<zel_size>(text.size()), file) == text.size();
}

bool write_records(zel *file) {
  zel_srec_data *tdata = srec_tdata(file);
  size_t name_length = std::strlen(file->filename);
  // The header record carries the file name, cut to 40 bytes so that its count, at most 2 + 40 + 1
  // = 43, fits in two hex digits.
  if (name_length > 40) name_length = 40;
  if (!write_record(file, 0, 0, reinterpret_cast<const uint8_t *>(file->filename),
                    static_cast<zel_size>(name_length)))
    return false;
  int type = tdata->record_type;
  for (zel_srec_chunk *chunk = tdata->chunks; chunk != nullptr; chunk = chunk->next) {
    for (zel_size done = 0; done < chunk->size;) {
      zel_size count = chunk->size - done < CHUNK ? chunk->size - done : CHUNK;
      if (!write_record(file, type, chunk->address + done, chunk->data + done, count)) return false;
      done += count;
    }
  }
  // Types 1, 2 and 3 are closed by S9, S8 and S7, whose addresses have the same width as those of
  // the data records.
  return write_record(file, 10 - type, file->start_address, nullptr, 0);
}

bool write_symbols(zel *file) {
  // Without symbols no "$$" lines are written at all, so the output then begins with the S0 record
  // and reads as a plain S-record file.
  if (file->symbol_count == 0 || file->output_symbols == nullptr) return true;
  std::string text = "$$ ";
  text += file->filename;
  text += "\r\n";
  for (uint32_t i = 0; i < file->symbol_count; i++) {
    const zel_symbol *symbol = file->output_symbols[i];
    if (symbol == nullptr || symbol->name == nullptr) continue;
    if (!(symbol->flags & (SYM_LOCAL | SYM_GLOBAL)) || (symbol->flags & SYM_DEBUGGING)) continue;
    if (symbol->name[0] == '.' || symbol->name[0] == 't') continue;
    zel_vma value = symbol->value;
    const zel_section *section = symbol->section;
    // A symbol placed in an output section is moved to that section's load address plus its input
    // section's offset there; otherwise its own section's load address is used. A symbol with no
    // section keeps its value unchanged.
    if (section != nullptr) {
      if (section->output_section != nullptr)
        value += section->output_section->lma + section->output_offset;
      else
        value += section->lma;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08lx", static_cast<unsigned long>(value));
    // Skips leading zeros but keeps the last digit: 00001000 becomes 1000 and 00000000 becomes 0.
    const char *p = digits;
    while (p[0] == '0' && p[1] != '\0') p++;
    text += "  ";
    text += symbol->name;
    text += " $";
    text += p;
    text += "\r\n";
  }
  text += "$$ \r\n";
  return zel_file_write(text.data(), 1, static_cast<zel_size>(text.size()), file) == text.size();
}

}  // namespace

const zel_target *zel_srec_recognize(zel *file) { return recognize(file, "S"); }
const zel_target *zel_symbolsrec_recognize(zel *file) { return recognize(file, "$$"); }

// Can be called repeatedly: existing state is kept, so the write calls do not lose pieces stored
// earlier. Zeroed memory gives empty lists, and only the record type needs a starting value.
bool zel_srec_make(zel *file) {
  if (file->private_data == nullptr) {
    auto *tdata = static_cast<zel_srec_data *>(zel_file_alloc_zeroed(file, sizeof(zel_srec_data)));
    if (tdata == nullptr) return false;
    tdata->record_type = 1;
    file->private_data = tdata;
  }
  return true;
}

bool zel_srec_write(zel *file) { return zel_srec_make(file) && write_records(file); }

// The symbols must go out first, because recognition of this format looks for "$$" at the very
// start of the file.
bool zel_symbolsrec_write(zel *file) {
  return zel_srec_make(file) && write_symbols(file) && write_records(file);
}

// The read_contents slot of S-record files: COUNT bytes at OFFSET of
// SECTION into DESTINATION, its bytes decoded once from the data records
// that start at its file position and kept with the section. False with a
// bad value for a range outside the section, or when memory runs out; a
// record that does not continue the section is an assertion message.
bool zel_srec_read_contents(zel *file, zel_section *section, void *destination, zel_file_ptr offset,
                            zel_size count) {
  // The sum is made in 64 bits so that a large count cannot wrap around and pass the test.
  if (offset < 0 || uint64_t{static_cast<uint32_t>(offset)} + count > section->raw_size) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  if (section->format_data == nullptr) {
    // The extra byte makes the request nonzero even for an empty section. Zeroed memory means that
    // bytes no record supplies read as 0.
    auto *contents = static_cast<uint8_t *>(zel_file_alloc_zeroed(file, section->raw_size + 1));
    if (contents == nullptr) return false;
    zel_size taken = 0;
    bool failed = false;
    if (zel_file_seek(file, section->file_position, SEEK_SET) != 0) return false;
    std::vector<uint8_t> body;
    while (true) {
      int c = zel_text_get_char(file, &failed);
      if (c == '\r' || c == '\n') continue;
      if (c < 0) break;
      uint8_t header[3];
      if (c != 'S' || zel_file_read(header, 1, 3, file) != 3 || !is_hex(header[1]) ||
          !is_hex(header[2])) {
        zel_assertion_failed("srec", __LINE__);
        break;
      }
      unsigned width = address_bytes(header[0]);
      // Any record other than S1, S2 or S3 ends the section's data.
      if (header[0] < '1' || header[0] > '3') break;
      unsigned n = hex2(header + 1);
      body.resize(2 * n);
      if (n < width + 1 || zel_file_read(body.data(), 1, 2 * n, file) != 2 * n) break;
      bool digits_ok = true;
      for (uint8_t b : body) digits_ok = digits_ok && is_hex(b);
      if (!digits_ok) break;
      zel_vma address = 0;
      for (unsigned i = 0; i < width; i++) address = (address << 8) | hex2(&body[2 * i]);
      // Each record must start exactly where the last one stopped. For a section at 0x100 whose
      // first record held 16 bytes, the next has to be at 0x110.
      if (address != section->vma + taken) break;
      zel_size length = n - width - 1;
      // Keeps the copy inside the buffer when a record holds more bytes than the section still
      // lacks.
      if (length > section->raw_size - taken) {
        zel_assertion_failed("srec", __LINE__);
        length = section->raw_size - taken;
      }
      for (zel_size i = 0; i < length; i++)
        contents[taken + i] = static_cast<uint8_t>(hex2(&body[2 * (width + i)]));
      taken += length;
      if (taken == section->raw_size) break;
    }
    if (taken != section->raw_size) zel_assertion_failed("srec", __LINE__);
    // The buffer is kept even if the records ended early, so later reads return the same bytes
    // without going back to the file.
    section->format_data = contents;
  }
  if (count != 0)
    std::memcpy(destination, static_cast<uint8_t *>(section->format_data) + offset, count);
  return true;
}

bool zel_srec_set_architecture(zel *file, int code, uint32_t machine) {
  return zel_default_set_architecture(file, code, machine);
}

bool zel_srec_store_contents(zel *file, zel_section *section, const void *source,
                             zel_file_ptr offset, zel_size count) {
  // Data for a section that is not both allocated and loaded is accepted and dropped, with success
  // reported. Leaving early on a zero count also keeps count - 1 below from wrapping.
  if (count == 0 || (section->flags & (SEC_ALLOC | SEC_LOAD)) != (SEC_ALLOC | SEC_LOAD))
    return true;
  if (!zel_text_addresses_fit(file, section, section->lma, offset, count) || !zel_srec_make(file))
    return false;
  zel_srec_data *tdata = srec_tdata(file);
  auto *chunk = static_cast<zel_srec_chunk *>(zel_file_alloc_zeroed(file, sizeof(zel_srec_chunk)));
  if (chunk == nullptr) return false;
  chunk->data = static_cast<uint8_t *>(zel_file_alloc(file, count));
  if (chunk->data == nullptr) return false;
  std::memcpy(chunk->data, source, count);
  chunk->address = section->lma + static_cast<zel_vma>(offset);
  chunk->size = count;
  // The address of the last byte decides the record type. 16 bytes at 0xFFF0 end at 0xFFFF and
  // still fit S1; a 17th byte ends at 0x10000 and needs S2.
  uint64_t top = uint64_t{chunk->address} + count - 1;
  if (top > 0xffff) {
    if (top <= 0xffffff && tdata->record_type == 1)
      tdata->record_type = 2;
    else
      tdata->record_type = 3;
  }
  if (tdata->last_chunk == nullptr) {
    // Pieces that arrive in ascending order are appended directly, without walking the list.
    tdata->chunks = tdata->last_chunk = chunk;
  } else if (chunk->address >= tdata->last_chunk->address) {
    tdata->last_chunk->next = chunk;
    tdata->last_chunk = chunk;
  } else {
    // The walk needs no null test: the last piece lies above the new one, so the loop stops there
    // at the latest. The new piece goes in before it, so last_chunk stays valid.
    zel_srec_chunk **link = &tdata->chunks;
    while ((*link)->address < chunk->address) link = &(*link)->next;
    chunk->next = *link;
    *link = chunk;
  }
  return true;
}

int zel_srec_headers_size(zel *, bool) { return 0; }

// One pointer more than there are symbols, for the null that ends the array filled by
// zel_srec_read_symtab.
long zel_srec_symtab_bound(zel *file) {
  return static_cast<long>(file->symbol_count + 1) * static_cast<long>(sizeof(zel_symbol *));
}

long zel_srec_read_symtab(zel *file, zel_symbol **array) {
  zel_srec_data *tdata = srec_tdata(file);
  // A file with no state yet has no symbols, so the array gets only its ending null.
  if (tdata == nullptr) {
    array[0] = nullptr;
    return 0;
  }
  if (tdata->symbol_records == nullptr && file->symbol_count != 0) {
    auto *records = static_cast<zel_symbol *>(
        zel_file_alloc_zeroed(file, file->symbol_count * sizeof(zel_symbol)));
    if (records == nullptr) return 0;
    uint32_t i = 0;
    // Bounded by both the list and symbol_count, since the records array was sized from the count.
    for (zel_srec_symbol *entry = tdata->symbols; entry != nullptr && i < file->symbol_count;
         entry = entry->next, i++) {
      records[i].owner = file;
      records[i].name = entry->name;
      records[i].value = entry->value;
      records[i].flags = SYM_GLOBAL;
      // The values read are addresses already, so the symbols go in the absolute section and
      // nothing is added to them.
      records[i].section = &zel_abs_section;
    }
    tdata->symbol_records = records;
  }
  for (uint32_t i = 0; i < file->symbol_count; i++) array[i] = &tdata->symbol_records[i];
  array[file->symbol_count] = nullptr;
  return file->symbol_count;
}

// A HOW of 0 prints just the name; other values print value, flags, section name and symbol name,
// with an empty section name when the symbol has no section.
void zel_srec_print_symbol(zel *, FILE *stream, zel_symbol *symbol, int how) {
  if (how == 0) {
    std::fprintf(stream, "%s", symbol->name);
    return;
  }
  zel_print_symbol_value_flags(stream, symbol);
  std::fprintf(stream, " %-5s %s", symbol->section != nullptr ? symbol->section->name : "",
               symbol->name);
}

void zel_srec_symbol_info(zel *, zel_symbol *symbol, zel_symbol_info *info) {
  zel_fill_symbol_info(symbol, info);
}

}  // namespace objlib
