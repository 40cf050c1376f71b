// What the text formats (S-records, Intel hex, Tektronix hex) share: the
// character reader, hexadecimal digits and the bad-character message.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "objlib/formats/formats.h"
#include "support/util/util.h"

namespace objlib {

// Reads characters and hex digits for the text formats, gathers their data records into sections,
// and reports bad characters and addresses past 32 bits. The character reader returns -1 both at
// end of file and on a read error, and sets read_failed just for the error. Passing the same two
// values to zel_text_bad_character lets it report a plain end of file as truncation and leave the
// code of a read error alone.
int zel_text_get_char(zel *file, bool *read_failed) {
  uint8_t byte;
  if (zel_file_read(&byte, 1, 1, file) != 1) {
    if (zel_get_error_code() != ZEL_ERROR_FILE_TRUNCATED) *read_failed = true;
    return -1;
  }
  return byte;
}

bool zel_text_add_data_record(zel *file, zel_section **current, zel_vma address, zel_size length,
                              zel_file_ptr position, uint32_t flags) {
  zel_section *section = *current;
  // A record that starts where the current section ends extends it: 16 bytes at 0x1000 followed by
  // 16 bytes at 0x1010 make one section of 32. The file position and flags stay those of the first
  // record. A gap or a step back starts a new section.
  if (section != nullptr && section->vma + section->raw_size == address) {
    section->raw_size += length;
    section->cooked_size = section->raw_size;
    return true;
  }
  char name[24];
  std::snprintf(name, sizeof name, ".sec%u", file->section_count + 1);
  // The name goes into memory of the file because the section keeps the pointer and the buffer
  // above is local.
  auto *copy = static_cast<char *>(zel_file_alloc(file, std::strlen(name) + 1));
  if (copy == nullptr) return false;
  std::strcpy(copy, name);
  section = zel_make_section(file, copy);
  if (section == nullptr) return false;
  section->flags = flags;
  section->vma = address;
  section->lma = address;
  section->raw_size = length;
  section->cooked_size = length;
  section->file_position = position;
  *current = section;
  return true;
}

bool zel_text_is_hex(int c) {
  // The range test comes first because the reader's -1 would index before the table.
  return c >= 0 && c < 256 && util::hex_value[c] != util::NOT_A_HEX_DIGIT;
}

unsigned zel_text_hex_pair(const uint8_t *digits) {
  // Both digits must have passed zel_text_is_hex; '4' and '1' give 4 * 16 + 1 = 65.
  return static_cast<unsigned>(util::hex_value[digits[0]] * 16 + util::hex_value[digits[1]]);
}

void zel_text_bad_character(zel *file, unsigned line, int c, bool read_failed,
                            const char *message) {
  if (c < 0) {
    if (!read_failed) zel_set_error_code(ZEL_ERROR_FILE_TRUNCATED);
    return;
  }
  char text[8];
  if (std::isprint(c))
    std::snprintf(text, sizeof text, "%c", c);
  else
    std::snprintf(text, sizeof text, "\\%03o", static_cast<unsigned>(c));
  zel_error_handler(message, file->filename, line, text);
  zel_set_error_code(ZEL_ERROR_BAD_VALUE);
}

bool zel_text_addresses_fit(zel *file, const zel_section *section, zel_vma base,
                            zel_file_ptr offset, zel_size count) {
  // The sum is taken in 64 bits so that it cannot wrap. From 0xfffffff0, 16 bytes end exactly at
  // the limit and fit, while 17 do not.
  uint64_t first = uint64_t{base} + static_cast<uint64_t>(offset);
  if (count == 0 || first + count <= uint64_t{1} << 32) return true;
  zel_error_handler("%s: section `%s': addresses 0x%llx to 0x%llx are beyond 32 bits", file->filename,
                    section->name, static_cast<unsigned long long>(first),
                    static_cast<unsigned long long>(first + count - 1));
  zel_set_error_code(ZEL_ERROR_BAD_VALUE);
  return false;
}

bool zel_default_set_architecture(zel *file, int code, uint32_t machine) {
  if (code == ZEL_ARCH_UNKNOWN) {
    file->arch = &zel_unknown_arch;
    return true;
  }
  return zel_select_arch_record(file, code, machine);
}

}  // namespace objlib
