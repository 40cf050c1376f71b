// Writing archives: the member chain of an archive opened for writing is
// written anew when the archive is closed, with the symbol index and the
// long-name table in the forms of the archive's target.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "objlib/archive/archive.h"
#include "objlib/file/internal.h"
#include "objlib/file/target_slots.h"

namespace objlib {

namespace {

constexpr size_t COPY_BUFFER_SIZE = 8192;
constexpr unsigned INDEX_LIST_START = 1024;

// Formats into a header field; the terminating zero is turned into a blank
// with the others at the end.
template <typename... A>
void put_field(char *header, zel_ar_field field, const char *format, A... values) {
  char text[32];
  int n = std::snprintf(text, sizeof text, format, values...);
  if (n < 0) return;
  std::memcpy(header + field.offset, text, static_cast<size_t>(n < field.width ? n : field.width));
}

// Writes VALUE in BASE from the first byte of a field of blanks, cut to the
// field's width: what put_field gives for a left-aligned number, without the
// formatter, for the header of every member.
template <typename T>
void put_number(char *header, zel_ar_field field, T value, int base) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, base);
  if (error != std::errc()) return;
  long n = end - text;
  std::memcpy(header + field.offset, text, static_cast<size_t>(n < field.width ? n : field.width));
}

void blank_zero_bytes(char *bytes, int from, int to) {
  for (int i = from; i < to; i++)
    if (bytes[i] == '\0') bytes[i] = ' ';
}

void finish_header(char *header) {
  std::memcpy(header + AR_END_MARK.offset, AR_END_TEXT, AR_END_MARK.width);
  blank_zero_bytes(header, 0, ZEL_AR_HEADER_SIZE);
}

bool write_all(zel *archive, const void *bytes, zel_size count) {
  return zel_file_write(bytes, 1, count, archive) == count;
}

bool write_newline(zel *archive) { return write_all(archive, "\n", 1); }

// The header position of every member, in chain order: after the index
// member and the long-name member, each header follows the previous
// member's contents, padded to even.
zel_file_ptr first_member_header(uint32_t index_contents_size, unsigned long_name_size) {
  return static_cast<zel_file_ptr>(ZEL_AR_MAGIC_SIZE + ZEL_AR_HEADER_SIZE + index_contents_size +
                                   long_name_size);
}

zel_file_ptr next_member_header(zel_file_ptr position, const zel *member) {
  uint64_t next = uint64_t(position) + ZEL_AR_HEADER_SIZE + member->member_data->parsed_size;
  return static_cast<zel_file_ptr>(next + (next & 1));
}

// A member that no one had read as an object before the index is collected
// is read only for its symbols, whose names are copied: afterwards the
// member's record is given back as it was, unread, and its object memory
// released, so that the index of many members is collected in the memory
// of one.  A member read before keeps what was read.
class unread_member {
 public:
  explicit unread_member(zel *member) : member_(member), before_(*member) {
    if (member->kind == ZEL_UNKNOWN) mark_ = zel_file_alloc(member, 1);
  }

  void give_back() {
    if (mark_ == nullptr) return;
    obstack_lib::obstack_free(&member_->memory, mark_);
    member_->kind = before_.kind;
    member_->target = before_.target;
    member_->private_data = before_.private_data;
    member_->sections = before_.sections;
    member_->section_count = before_.section_count;
    member_->last_made_section = before_.last_made_section;
    member_->last_made_count = before_.last_made_count;
    member_->file_flags = before_.file_flags;
    member_->arch = before_.arch;
    member_->start_address = before_.start_address;
    member_->symbol_count = before_.symbol_count;
    member_->output_symbols = before_.output_symbols;
  }

 private:
  zel *member_;
  zel before_;
  void *mark_ = nullptr;
};

}  // namespace

bool zel_set_archive_first_member(zel *archive, zel *member) {
  archive->first_member = member;
  return true;
}

const char *zel_member_base_name(const char *path) {
  const char *slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

zel_member_data *zel_member_header_from_file(zel *archive, const char *path) {
  struct stat status;
  if (stat(path, &status) != 0) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return nullptr;
  }
  return zel_member_header_from_status(archive, status);
}

zel_member_data *zel_member_header_from_status(zel *archive, const struct stat &status) {
  if (status.st_size > INT32_MAX) {
    zel_set_error_code(ZEL_ERROR_FILE_TOO_BIG);
    return nullptr;
  }
  auto *data = static_cast<zel_member_data *>(
      zel_file_alloc_zeroed(archive, sizeof(zel_member_data) + ZEL_AR_HEADER_SIZE));
  if (data == nullptr) return nullptr;
  char *header = reinterpret_cast<char *>(data + 1);
  std::memset(header, ' ', ZEL_AR_HEADER_SIZE);
  put_number(header, AR_DATE, static_cast<long>(status.st_mtime), 10);
  put_number(header, AR_UID, static_cast<long>(status.st_uid), 10);
  put_number(header, AR_GID, static_cast<long>(status.st_gid), 10);
  put_number(header, AR_MODE, static_cast<unsigned>(status.st_mode), 8);
  put_number(header, AR_SIZE, static_cast<long>(status.st_size), 10);
  finish_header(header);
  data->header_copy = header;
  data->parsed_size = static_cast<uint32_t>(status.st_size);
  return data;
}

void zel_put_member_name_cut(zel *archive, const char *path, char *header) {
  const char *name = zel_member_base_name(path);
  size_t n = std::strlen(name);
  size_t max = archive->target->archive_name_max;
  size_t copied = n < max ? n : max;
  std::memcpy(header, name, copied);
  if (copied < max) header[copied] = archive->target->archive_pad_char;
}

void zel_put_member_name(zel *archive, const char *path, char *header) {
  if (archive->file_flags & ZEL_TRADITIONAL_FORMAT) {
    zel_put_member_name_cut(archive, path, header);
    return;
  }
  const char *name = zel_member_base_name(path);
  size_t n = std::strlen(name);
  size_t max = archive->target->archive_name_max;
  if (n > max) return;
  std::memcpy(header, name, n);
  if (n < max || n < 16) header[n] = archive->target->archive_pad_char;
}

bool zel_build_long_names(zel *archive, bool slash, char **table, zel_size *size) {
  size_t max = archive->target->archive_name_max;
  bool traditional = (archive->file_flags & ZEL_TRADITIONAL_FORMAT) != 0;
  uint64_t total = 0;
  for (zel *member = archive->first_member; member != nullptr; member = member->next_member) {
    const char *name = zel_member_base_name(member->filename);
    size_t n = std::strlen(name);
    if (traditional && n > max) n = max;
    char *field = member->member_data->header_copy;
    char pad = member->target->archive_pad_char;
    if (n > max) {
      total += n + 1 + (slash ? 1 : 0);
    } else if (std::memcmp(field, name, n) != 0 || (n < 16 && field[n] != pad)) {
      std::memcpy(field, name, n);
      if (n < max || n < 16) field[n] = pad;
    }
  }
  if (total == 0) {
    *table = nullptr;
    *size = 0;
    return true;
  }
  if (total > INT32_MAX) {
    zel_set_error_code(ZEL_ERROR_FILE_TOO_BIG);
    return false;
  }
  auto *text = static_cast<char *>(zel_file_alloc_zeroed(archive, static_cast<zel_size>(total)));
  if (text == nullptr) return false;
  size_t offset = 0;
  for (zel *member = archive->first_member; member != nullptr; member = member->next_member) {
    const char *name = zel_member_base_name(member->filename);
    size_t n = std::strlen(name);
    if (n <= max) continue;
    std::memcpy(text + offset, name, n);
    if (slash) {
      text[offset + n] = '/';
      text[offset + n + 1] = '\n';
    } else {
      text[offset + n] = '\n';
    }
    char *field = member->member_data->header_copy;
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%-d", static_cast<int>(offset));
    std::memset(field + AR_NAME.offset, 0, AR_NAME.width);
    field[AR_NAME.offset] = member->target->archive_pad_char;
    std::memcpy(field + AR_NAME.offset + 1, digits, static_cast<size_t>(length));
    blank_zero_bytes(field, AR_NAME.offset + 2, AR_NAME.offset + AR_NAME.width);
    offset += n + 1 + (slash ? 1 : 0);
  }
  *table = text;
  *size = static_cast<zel_size>(total);
  return true;
}

bool zel_build_long_names_slash(zel *archive, char **table, zel_size *size, const char **name) {
  *name = "//";
  return zel_build_long_names(archive, true, table, size);
}

bool zel_build_long_names_plain(zel *archive, char **table, zel_size *size, const char **name) {
  *name = "ARFILENAMES/";
  return zel_build_long_names(archive, false, table, size);
}

// The write_archive slot: writes the chain of members of ARCHIVE (each made
// a header from its kept status or its file first, named as the target
// cuts names) as an archive: the magic string, the symbol index when the
// archive is to have one and holds an object, the long-name table, then
// each member's header and bytes padded to an even size; at the end the
// index's date is made later than the file's. False when a member is open
// for writing (invalid operation), when a header cannot be made, or when a
// read or write fails.
bool zel_write_archive(zel *archive) {
  bool has_objects = false;
  for (zel *member = archive->first_member; member != nullptr; member = member->next_member) {
    if (member->direction == ZEL_WRITE_DIRECTION || member->direction == ZEL_BOTH_DIRECTION) {
      zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
      return false;
    }
    if (member->member_data == nullptr) {
      // A file whose status was kept when it was opened is described by
      // that status, which needs no second look-up of its name.
      member->member_data =
          member->kept_status != nullptr
              ? zel_member_header_from_status(archive, *member->kept_status)
              : zel_member_header_from_file(archive, member->filename);
      if (member->member_data == nullptr) return false;
      archive->target->truncate_member_name(archive, member->filename,
                                            member->member_data->header_copy);
    }
    if (archive->has_index && !has_objects && zel_recognize_format(member, ZEL_OBJECT))
      has_objects = true;
  }

  char *table;
  zel_size table_size;
  const char *table_name;
  if (!archive->target->build_long_names(archive, &table, &table_size, &table_name)) return false;

  if (zel_file_seek(archive, 0, SEEK_SET) != 0) return false;
  if (!write_all(archive, "!<arch>\n", ZEL_AR_MAGIC_SIZE)) return false;

  bool with_index = archive->has_index && has_objects;
  if (with_index && !zel_compute_and_write_index(archive, table_size)) return false;

  if (table_size != 0) {
    char header[ZEL_AR_HEADER_SIZE] = {};
    std::memcpy(header, table_name, std::strlen(table_name));
    put_field(header, AR_SIZE, "%-10d", static_cast<int>(table_size + (table_size & 1)));
    finish_header(header);
    if (!write_all(archive, header, ZEL_AR_HEADER_SIZE) || !write_all(archive, table, table_size))
      return false;
    if ((table_size & 1) && !write_newline(archive)) return false;
  }

  static char buffer[COPY_BUFFER_SIZE];
  for (zel *member = archive->first_member; member != nullptr; member = member->next_member) {
    if (!write_all(archive, member->member_data->header_copy, ZEL_AR_HEADER_SIZE)) return false;
    if (zel_file_seek(member, 0, SEEK_SET) != 0) return false;
    uint32_t remaining = member->member_data->parsed_size;
    while (remaining > 0) {
      zel_size piece = remaining < COPY_BUFFER_SIZE ? remaining : COPY_BUFFER_SIZE;
      if (zel_file_read(buffer, 1, piece, member) != piece) {
        if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL)
          zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
        return false;
      }
      if (!write_all(archive, buffer, piece)) return false;
      remaining -= piece;
    }
    if ((member->member_data->parsed_size & 1) && !write_newline(archive)) return false;
  }

  if (with_index) {
    for (int tries = 0; tries < 5; tries++) {
      if (archive->target->update_armap_timestamp(archive)) break;
      zel_error_handler("Warning: writing archive was slow: rewriting timestamp");
    }
  }
  return true;
}

// Gathers the index symbols of ARCHIVE's object members (the global, weak
// and indirect ones defined in each, with their member's header position;
// LONG_NAMES_SIZE, the long-name table's size, decides where the first
// member lands) and writes the index through the target's write_armap slot.
// False when memory runs out or a member's symbols cannot be read.
bool zel_compute_and_write_index(zel *archive, zel_size long_names_size) {
  unsigned long_name_member = long_names_size ? long_names_size + ZEL_AR_HEADER_SIZE : 0;
  long_name_member += long_name_member & 1;

  unsigned capacity = INDEX_LIST_START;
  auto *list = static_cast<zel_index_symbol *>(zel_heap_alloc(capacity * sizeof(zel_index_symbol)));
  if (list == nullptr) return false;
  void *mark = zel_file_alloc(archive, 1);
  if (mark == nullptr) {
    std::free(list);
    return false;
  }
  zel_symbol **symbols = nullptr;
  long symbols_size = 0;
  unsigned count = 0;
  uint32_t string_offset = 0;
  bool ok = true;

  while (archive->first_member != nullptr &&
         std::strcmp(archive->first_member->filename, "__.SYMDEF") == 0)
    archive->first_member = archive->first_member->next_member;

  // One member's index symbols appended to the list; false on a failure.
  auto collect = [&](zel *member) {
    if (!zel_recognize_format(member, ZEL_OBJECT) || !(member->file_flags & HAS_SYMS)) return true;
    long bound = member->target->symtab_bound(member);
    if (bound < 0) return false;
    if (bound == 0) return member->target->free_cached_data(member);
    if (bound > symbols_size) {
      std::free(symbols);
      symbols = static_cast<zel_symbol **>(zel_heap_alloc(static_cast<size_t>(bound)));
      symbols_size = symbols ? bound : 0;
      if (symbols == nullptr) return false;
    }
    long n = member->target->read_symtab(member, symbols);
    if (n < 0) return false;
    for (long i = 0; i < n; i++) {
      zel_symbol *symbol = symbols[i];
      bool wanted = (symbol->flags & (SYM_GLOBAL | SYM_WEAK | SYM_INDIRECT | SYM_TYPE69)) != 0 ||
                    zel_is_com_section(symbol->section);
      if (!wanted || zel_is_und_section(symbol->section)) continue;
      if (count == capacity) {
        auto *bigger = static_cast<zel_index_symbol *>(
            zel_heap_realloc(list, 2 * size_t{capacity} * sizeof(zel_index_symbol)));
        if (bigger == nullptr) return false;
        list = bigger;
        capacity *= 2;
      }
      size_t length = std::strlen(symbol->name);
      auto **cell = static_cast<const char **>(zel_file_alloc(archive, sizeof(const char *)));
      auto *copy = static_cast<char *>(zel_file_alloc(archive, static_cast<zel_size>(length + 1)));
      if (cell == nullptr || copy == nullptr) return false;
      std::memcpy(copy, symbol->name, length + 1);
      *cell = copy;
      list[count++] = zel_index_symbol{cell, member, string_offset};
      string_offset += static_cast<uint32_t>(length + 1);
    }
    return member->target->free_cached_data(member);
  };
  for (zel *member = archive->first_member; ok && member != nullptr; member = member->next_member) {
    unread_member unread(member);
    ok = collect(member);
    if (ok) unread.give_back();
  }
  if (ok)
    ok = archive->target->write_armap(archive, long_name_member, list, count,
                                      static_cast<int>(string_offset));
  std::free(symbols);
  std::free(list);
  obstack_lib::obstack_free(&archive->memory, mark);
  return ok;
}

bool zel_write_slash_index(zel *archive, unsigned long_name_size, zel_index_symbol *symbols,
                           unsigned symbol_count, int string_size) {
  uint32_t contents_size = 4 * symbol_count + 4 + static_cast<uint32_t>(string_size);
  bool padded = (contents_size & 1) != 0;
  contents_size += padded;
  char header[ZEL_AR_HEADER_SIZE] = {};
  header[0] = '/';
  put_field(header, AR_SIZE, "%-10d", static_cast<int>(contents_size));
  put_field(header, AR_DATE, "%ld", static_cast<long>(std::time(nullptr)));
  put_field(header, AR_UID, "%d", 0);
  put_field(header, AR_GID, "%d", 0);
  put_field(header, AR_MODE, "%-7o", 0u);
  finish_header(header);
  if (!write_all(archive, header, ZEL_AR_HEADER_SIZE)) return false;
  if (!zel_write_be32(archive, symbol_count)) return false;

  zel_file_ptr position = first_member_header(contents_size, long_name_size);
  unsigned written = 0;
  for (zel *member = archive->first_member; member != nullptr && written < symbol_count;
       member = member->next_member) {
    while (written < symbol_count && symbols[written].member == member) {
      if (!zel_write_be32(archive, static_cast<uint32_t>(position))) return false;
      written++;
    }
    position = next_member_header(position, member);
  }
  for (unsigned i = 0; i < symbol_count; i++)
    if (!write_all(archive, *symbols[i].name, static_cast<zel_size>(std::strlen(*symbols[i].name) + 1)))
      return false;
  if (padded && !write_all(archive, "", 1)) return false;
  return true;
}

bool zel_write_symdef_index(zel *archive, unsigned long_name_size, zel_index_symbol *symbols,
                            unsigned symbol_count, int string_size) {
  uint32_t strings = static_cast<uint32_t>(string_size);
  uint32_t strings_padded = strings + (strings & 1);
  uint32_t contents_size = 8 * symbol_count + strings_padded + 8;
  auto *info = zel_archive_data(archive);

  struct stat status;
  long date = stat(archive->filename, &status) == 0 ? static_cast<long>(status.st_mtime)
                                                      : static_cast<long>(std::time(nullptr));
  info->index_timestamp = static_cast<int32_t>(date + 60);
  info->index_date_position = 24;

  char header[ZEL_AR_HEADER_SIZE] = {};
  std::memcpy(header, "__.SYMDEF", 9);
  put_field(header, AR_DATE, "%ld", static_cast<long>(info->index_timestamp));
  put_field(header, AR_UID, "%ld", static_cast<long>(getuid()));
  put_field(header, AR_GID, "%ld", static_cast<long>(getgid()));
  put_field(header, AR_SIZE, "%-10d", static_cast<int>(contents_size));
  finish_header(header);
  if (!write_all(archive, header, ZEL_AR_HEADER_SIZE)) return false;

  auto put32 = [archive](uint32_t value) {
    uint8_t bytes[4];
    archive->target->header_put32(value, bytes);
    return write_all(archive, bytes, 4);
  };
  if (!put32(8 * symbol_count)) return false;
  zel_file_ptr position = first_member_header(contents_size, long_name_size);
  zel *member = archive->first_member;
  for (unsigned i = 0; i < symbol_count; i++) {
    while (member != nullptr && member != symbols[i].member) {
      position = next_member_header(position, member);
      member = member->next_member;
    }
    if (!put32(symbols[i].string_offset) || !put32(static_cast<uint32_t>(position))) return false;
  }
  if (!put32(strings_padded)) return false;
  for (unsigned i = 0; i < symbol_count; i++)
    if (!write_all(archive, *symbols[i].name, static_cast<zel_size>(std::strlen(*symbols[i].name) + 1)))
      return false;
  if ((strings & 1) && !write_all(archive, "", 1)) return false;
  return true;
}

bool zel_update_index_timestamp(zel *archive) {
  auto *info = zel_archive_data(archive);
  struct stat status;
  zel_file_flush(archive);
  if (zel_stat(archive, &status) != 0) {
    std::fprintf(stderr, "Reading archive file mod timestamp: %s\n", std::strerror(errno));
    return true;
  }
  if (status.st_mtime <= info->index_timestamp) return true;
  info->index_timestamp = static_cast<int32_t>(status.st_mtime + 60);
  // The date field of the index member's header, after the magic.
  char field[AR_DATE.width] = {};
  char text[16];
  int n = std::snprintf(text, sizeof text, "%ld", static_cast<long>(info->index_timestamp));
  std::memcpy(field, text, static_cast<size_t>(n < AR_DATE.width ? n : AR_DATE.width));
  blank_zero_bytes(field, 0, AR_DATE.width);
  info->index_date_position = ZEL_AR_MAGIC_SIZE + AR_DATE.offset;
  if (zel_file_seek(archive, info->index_date_position, SEEK_SET) != 0 ||
      !write_all(archive, field, sizeof field)) {
    std::fprintf(stderr, "Writing updated armap timestamp: %s\n", std::strerror(errno));
    return true;
  }
  return false;
}

}  // namespace objlib
