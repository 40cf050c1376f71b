// The Intel hex format (record types 0 to 5). Reading checks every record at
// recognition time and turns runs of contiguous data records into sections;
// section bytes are read from the records on demand. Writing keeps every
// stored piece in a list sorted by address and writes the records when the
// file is closed.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "objlib/formats/formats.h"
#include "support/util/util.h"

namespace objlib {

namespace {

constexpr uint32_t SECTION_FLAGS = SEC_ALLOC | SEC_LOAD | SEC_HAS_CONTENTS;
// The longest data record written.
constexpr zel_size CHUNK = 21;

struct ihex_piece {
  ihex_piece *next;
  uint8_t *bytes;
  zel_vma address;
  zel_size size;
};

struct ihex_data {
  ihex_piece *head;
  ihex_piece *tail;
};

bool is_hex(int c) { return zel_text_is_hex(c); }
unsigned hex2(const uint8_t *p) { return zel_text_hex_pair(p); }
unsigned hex4(const uint8_t *p) { return (hex2(p) << 8) | hex2(p + 2); }

ihex_data *ihex_tdata(zel *file) { return static_cast<ihex_data *>(file->private_data); }

void bad_byte(zel *file, unsigned line, int c, bool read_failed) {
  zel_text_bad_character(file, line, c, read_failed,
                         "%s:%d: unexpected character `%s' in Intel Hex file\n");
}

bool bad_value(const char *format, zel *file, unsigned line) {
  zel_error_handler(format, file->filename, line);
  zel_set_error_code(ZEL_ERROR_BAD_VALUE);
  return false;
}

// Reads COUNT characters that must all be hex digits into BUFFER.
bool read_hex(zel *file, uint8_t *buffer, zel_size count, unsigned line) {
  zel_size got = zel_file_read(buffer, 1, count, file);
  if (got != count) return false;
  for (zel_size i = 0; i < count; i++) {
    if (!is_hex(buffer[i])) {
      bad_byte(file, line, buffer[i], false);
      return false;
    }
  }
  return true;
}

// Reads the Intel hex records of FILE from its start, checking each line's
// colon, digits and checksum: data records become sections (one per run of
// contiguous records), extended segment and linear address records set the
// base of the addresses that follow, start address records the file's start
// address; the end record ends the scan, as does the end of the file. False
// with a bad value message naming the line for a malformed record or an
// unknown type, or with the read's error.
bool ihex_scan(zel *file) {
  unsigned line = 1;
  zel_section *current = nullptr;
  zel_vma base = 0;
  file->start_address = 0;
  if (zel_file_seek(file, 0, SEEK_SET) != 0) return false;
  uint8_t header[8];
  uint8_t body[2 * 255 + 2];
  while (true) {
    bool read_failed = false;
    int c = zel_text_get_char(file, &read_failed);
    if (c < 0) {
      if (read_failed) return false;
      return true;
    }
    if (c == '\r') continue;
    if (c == '\n') {
      line++;
      continue;
    }
    if (c != ':') {
      bad_byte(file, line, c, false);
      return false;
    }
    zel_file_ptr position = zel_file_tell(file) - 1;
    if (!read_hex(file, header, 8, line)) return false;
    unsigned length = hex2(header);
    unsigned address = hex4(header + 2);
    unsigned type = hex2(header + 6);
    if (!read_hex(file, body, 2 * length + 2, line)) return false;
    unsigned sum = length + (address >> 8) + (address & 0xff) + type;
    for (unsigned i = 0; i < length; i++) sum += hex2(body + 2 * i);
    unsigned expected = (0x100 - (sum & 0xff)) & 0xff;
    unsigned found = hex2(body + 2 * length);
    if (expected != found) {
      zel_error_handler("%s:%d: bad checksum in Intel Hex file (expected %u, found %u)",
                        file->filename, line, expected, found);
      zel_set_error_code(ZEL_ERROR_BAD_VALUE);
      return false;
    }
    switch (type) {
      case 0: {
        // An empty record starts no section.
        if (length != 0 &&
            !zel_text_add_data_record(file, &current, base + address, length, position,
                                      SECTION_FLAGS))
          return false;
        continue;
      }
      case 1:
        if (file->start_address == 0) file->start_address = address;
        return true;
      case 2:
        if (length != 2)
          return bad_value("%s:%d: bad extended address record length in Intel Hex file", file,
                           line);
        base = hex4(body) << 4;
        break;
      case 3:
        if (length != 4)
          return bad_value("%s:%d: bad extended start address length in Intel Hex file", file,
                           line);
        file->start_address += (hex4(body) << 4) + hex4(body + 4);
        break;
      case 4:
        if (length != 2)
          return bad_value("%s:%d: bad extended linear address record length in Intel Hex file",
                           file, line);
        base = hex4(body) << 16;
        break;
      case 5:
        if (length == 2)
          file->start_address += hex4(body) << 16;
        else if (length == 4)
          file->start_address = (hex4(body) << 16) | hex4(body + 4);
        else
          return bad_value("%s:%d: bad extended linear start address length in Intel Hex file",
                           file, line);
        break;
      default:
        zel_error_handler("%s:%d: unrecognized ihex type %u in Intel Hex file\n", file->filename,
                          line, type);
        zel_set_error_code(ZEL_ERROR_BAD_VALUE);
        return false;
    }
    current = nullptr;
  }
}

// Reads the bytes of SECTION from its records into AREA.
bool ihex_read_section(zel *file, zel_section *section, uint8_t *area) {
  if (zel_file_seek(file, section->file_position, SEEK_SET) != 0) return false;
  zel_size done = 0;
  uint8_t header[8];
  uint8_t body[2 * 255 + 2];
  while (done < section->raw_size) {
    bool read_failed = false;
    int c = zel_text_get_char(file, &read_failed);
    if (c == '\r' || c == '\n') continue;
    if (c < 0) break;
    if (c != ':') {
      zel_assertion_failed("ihex", __LINE__);
      zel_set_error_code(ZEL_ERROR_BAD_VALUE);
      return false;
    }
    if (zel_file_read(header, 1, 8, file) != 8) break;
    bool header_ok = true;
    for (uint8_t h : header) header_ok = header_ok && is_hex(h);
    if (!header_ok) break;
    unsigned length = hex2(header);
    if (hex2(header + 6) != 0) {
      zel_error_handler("%s: internal error in ihex_read_section", file->filename);
      zel_set_error_code(ZEL_ERROR_BAD_VALUE);
      return false;
    }
    if (zel_file_read(body, 1, 2 * length + 2, file) != 2 * length + 2) break;
    for (unsigned i = 0; i < length && done < section->raw_size; i++) {
      if (!is_hex(body[2 * i]) || !is_hex(body[2 * i + 1])) break;
      area[done++] = static_cast<uint8_t>(hex2(body + 2 * i));
    }
  }
  if (done < section->raw_size) {
    zel_error_handler("%s: bad section length in ihex_read_section", file->filename);
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  return true;
}

// Writes one record with uppercase digits and a CR LF line end.
bool write_record(zel *file, unsigned type, unsigned address, const uint8_t *data, unsigned count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text = ":";
  unsigned sum = 0;
  auto put = [&](unsigned byte) {
    text += digits[(byte >> 4) & 0xf];
    text += digits[byte & 0xf];
    sum += byte;
  };
  put(count);
  put((address >> 8) & 0xff);
  put(address & 0xff);
  put(type);
  for (unsigned i = 0; i < count; i++) put(data[i]);
  put((0x100 - (sum & 0xff)) & 0xff);
  text += "\r\n";
  return zel_file_write(text.data(), 1, static_cast<zel_size>(text.size()), file) == text.size();
}

}  // namespace

const zel_target *ihex_recognize(zel *file) {
  uint8_t header[9];
  if (zel_file_seek(file, 0, SEEK_SET) != 0) return nullptr;
  if (zel_file_read(header, 1, 9, file) != 9) {
    if (zel_get_error_code() == ZEL_ERROR_FILE_TRUNCATED)
      zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  bool ok = header[0] == ':';
  for (int i = 1; ok && i < 9; i++) ok = is_hex(header[i]);
  if (!ok || hex2(header + 7) > 5) {
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  if (!ihex_make_object(file) || !ihex_scan(file)) return nullptr;
  return file->target;
}

bool ihex_make_object(zel *file) {
  if (file->private_data == nullptr) {
    file->private_data = zel_file_alloc_zeroed(file, sizeof(ihex_data));
    if (file->private_data == nullptr) return false;
  }
  return true;
}

bool ihex_read_contents(zel *file, zel_section *section, void *area, zel_file_ptr offset,
                        zel_size count) {
  if (offset < 0 || uint64_t{static_cast<uint32_t>(offset)} + count > section->raw_size) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  if (section->format_data == nullptr) {
    auto *copy = static_cast<uint8_t *>(zel_file_alloc(file, section->raw_size + 1));
    if (copy == nullptr) return false;
    if (!ihex_read_section(file, section, copy)) return false;
    section->format_data = copy;
  }
  if (count != 0) std::memcpy(area, static_cast<uint8_t *>(section->format_data) + offset, count);
  return true;
}

bool ihex_write_contents(zel *file, zel_section *section, const void *data, zel_file_ptr offset,
                         zel_size count) {
  if (count == 0 || (section->flags & (SEC_ALLOC | SEC_LOAD)) != (SEC_ALLOC | SEC_LOAD))
    return true;
  if (!zel_text_addresses_fit(file, section, section->lma, offset, count) || !ihex_make_object(file))
    return false;
  auto *piece = static_cast<ihex_piece *>(zel_file_alloc_zeroed(file, sizeof(ihex_piece)));
  if (piece == nullptr) return false;
  piece->bytes = static_cast<uint8_t *>(zel_file_alloc(file, count));
  if (piece->bytes == nullptr) return false;
  std::memcpy(piece->bytes, data, count);
  piece->address = section->lma + static_cast<zel_vma>(offset);
  piece->size = count;
  ihex_data *tdata = ihex_tdata(file);
  if (tdata->tail == nullptr) {
    tdata->head = tdata->tail = piece;
  } else if (piece->address >= tdata->tail->address) {
    tdata->tail->next = piece;
    tdata->tail = piece;
  } else {
    ihex_piece **link = &tdata->head;
    while ((*link)->address < piece->address) link = &(*link)->next;
    piece->next = *link;
    *link = piece;
  }
  return true;
}

// The write_object slot of "ihex": writes the kept pieces of contents as
// data records of up to CHUNK bytes, each inside one 64K window, with an
// extended segment address record (below 1M) or extended linear address
// record before a piece outside the window in force; then the start
// address (segment or linear form) when there is one, and the end record.
// False when a write fails.
bool ihex_write_object(zel *file) {
  ihex_data *tdata = ihex_tdata(file);
  uint64_t segment_base = 0, linear_base = 0;
  for (ihex_piece *piece = tdata != nullptr ? tdata->head : nullptr; piece != nullptr;
       piece = piece->next) {
    zel_size done = 0;
    while (done < piece->size) {
      uint64_t address = uint64_t{piece->address} + done;
      // A piece below the window of the base in force (one that overlaps
      // the piece before it) also needs a base of its own.
      uint64_t base = segment_base + linear_base;
      if (address < base || address > base + 0xffff) {
        uint8_t value[2];
        // One base at a time: a reader takes the base of the last extended
        // address record, so the other one is dropped.
        if (address < 0x100000) {
          segment_base = address & 0xf0000;
          linear_base = 0;
          zel_put_be16(static_cast<uint32_t>(segment_base >> 4), value);
          if (!write_record(file, 2, 0, value, 2)) return false;
        } else {
          linear_base = address & 0xffff0000;
          segment_base = 0;
          zel_put_be16(static_cast<uint32_t>(linear_base >> 16), value);
          if (!write_record(file, 4, 0, value, 2)) return false;
        }
      }
      uint64_t offset = address - segment_base - linear_base;
      zel_size count = piece->size - done < CHUNK ? piece->size - done : CHUNK;
      // A record never crosses the end of its 64K window, where the
      // address field would wrap.
      if (offset + count > 0x10000) count = static_cast<zel_size>(0x10000 - offset);
      if (!write_record(file, 0, static_cast<unsigned>(offset), piece->bytes + done, count))
        return false;
      done += count;
    }
  }
  zel_vma start = file->start_address;
  if (start != 0) {
    uint8_t value[4];
    if (start < 0x100000) {
      zel_put_be16((start & 0xf0000) >> 4, value);
      zel_put_be16(start & 0xffff, value + 2);
      if (!write_record(file, 3, 0, value, 4)) return false;
    } else {
      zel_put_be32(start, value);
      if (!write_record(file, 5, 0, value, 4)) return false;
    }
  }
  return write_record(file, 1, 0, nullptr, 0);
}

bool ihex_set_architecture(zel *file, int code, uint32_t machine) {
  return zel_default_set_architecture(file, code, machine);
}

}  // namespace objlib
