// Reading archives: recognition, the two forms of the symbol index, the
// long-name table, member headers and the members themselves, made lazily
// and cached by header position. Every number taken from the file is
// checked against the file before it is followed.
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "objlib/archive/archive.h"
#include "objlib/file/internal.h"
#include "objlib/file/target_slots.h"

namespace objlib {

namespace {

constexpr char ARCHIVE_MAGIC[] = "!<arch>\n";
constexpr char BOUT_MAGIC[] = "!<bout>\n";
constexpr int MAGIC_SIZE = ZEL_AR_MAGIC_SIZE;

// Sets "Malformed archive" unless the host failed.
void malformed() {
  if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL)
    zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
}

// A number field of a header, at most WIDTH characters: blanks, then digits
// in BASE. False when the field holds no digit where the number begins or
// the value does not fit.
bool header_number(const char *field, int width, int base, unsigned long *value) {
  char text[17];
  std::memcpy(text, field, static_cast<size_t>(width));
  text[width] = '\0';
  const char *p = text;
  while (*p == ' ') p++;
  if (*p < '0' || *p > (base == 8 ? '7' : '9')) return false;
  errno = 0;
  char *end;
  unsigned long n = std::strtoul(p, &end, base);
  if (errno == ERANGE || n > INT32_MAX) return false;
  *value = n;
  return true;
}

int64_t archive_size(zel *archive) { return zel_file_size_limit(archive); }

// A header position taken from an index: inside the file, after the magic.
bool plausible_position(zel *archive, uint32_t position) {
  int64_t size = archive_size(archive);
  return position >= MAGIC_SIZE && size >= 0 && int64_t{position} + ZEL_AR_HEADER_SIZE <= size;
}

int64_t round_even(int64_t position) { return position + (position & 1); }

// Reads the next member header and returns the contents size, releasing the
// header data; false when no header could be read.
bool read_header_size(zel *archive, uint32_t *size) {
  zel_member_data *data = archive->target->read_member_header(archive);
  if (data == nullptr) return false;
  *size = data->parsed_size;
  obstack_lib::obstack_free(&archive->memory, data);
  return true;
}

bool read_exactly(zel *archive, void *destination, zel_size count) {
  if (zel_file_read(destination, 1, count, archive) == count) return true;
  malformed();
  return false;
}

}  // namespace

bool zel_make_archive_record(zel *file) {
  void *record = zel_file_alloc_zeroed(file, sizeof(zel_archive_info));
  if (record == nullptr) return false;
  file->private_data = record;
  return true;
}

const zel_target *zel_archive_recognize(zel *archive) {
  void *saved = archive->private_data;
  char magic[MAGIC_SIZE];
  if (zel_file_seek(archive, 0, SEEK_SET) != 0) return nullptr;
  if (zel_file_read(magic, 1, MAGIC_SIZE, archive) != MAGIC_SIZE) {
    if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL) zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  if (std::memcmp(magic, ARCHIVE_MAGIC, MAGIC_SIZE) != 0 &&
      std::memcmp(magic, BOUT_MAGIC, MAGIC_SIZE) != 0)
    return nullptr;
  if (!zel_make_archive_record(archive)) return nullptr;
  auto *info = zel_archive_data(archive);
  info->first_member_position = MAGIC_SIZE;
  auto give_up = [&]() {
    obstack_lib::obstack_free(&archive->memory, info);
    archive->private_data = saved;
    archive->has_index = false;
  };
  if (!archive->target->read_armap(archive) || !archive->target->read_long_names(archive)) {
    give_up();
    return nullptr;
  }
  if (archive->has_index) {
    zel *first = zel_open_next_member(archive, nullptr);
    if (first != nullptr) {
      first->target_defaulted = false;
      // Read only for the archive's target: a fault of this member is a
      // warning here, and an error only when the member itself is read.
      zel_errors_are_warnings = true;
      bool recognized = zel_recognize_format(first, ZEL_OBJECT);
      zel_errors_are_warnings = false;
      if (recognized && first->target != archive->target) {
        zel_close_file(first);
        give_up();
        zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
        return nullptr;
      }
    }
  }
  return archive->target;
}

bool zel_read_archive_index(zel *archive) {
  char name[AR_NAME.width];
  zel_size got = zel_file_read(name, 1, sizeof name, archive);
  if (got == 0) return true;
  if (got < sizeof name) return false;
  if (zel_file_seek(archive, -static_cast<int32_t>(sizeof name), SEEK_CUR) != 0) return false;
  if (std::memcmp(name, "__.SYMDEF       ", AR_NAME.width) == 0 || std::memcmp(name, "__.SYMDEF/      ", AR_NAME.width) == 0)
    return zel_read_symdef_index(archive);
  if (std::memcmp(name, "/               ", AR_NAME.width) == 0) return zel_read_slash_index(archive);
  archive->has_index = false;
  return true;
}

// Reads the __.SYMDEF index whose member header is next in ARCHIVE: a byte
// count of (name offset, header position) pairs in the target's byte order,
// then the names; every name must end inside the member and every position
// lie inside the archive. Keeps the entries as the archive's index, the
// first member after it, and marks the archive indexed. False with a wrong
// format or malformed archive error, or the read's.
bool zel_read_symdef_index(zel *archive) {
  auto *info = zel_archive_data(archive);
  uint32_t size;
  if (!read_header_size(archive, &size)) return false;
  if (size < 4) {
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return false;
  }
  auto *contents = static_cast<uint8_t *>(zel_file_alloc_zeroed(archive, size));
  if (contents == nullptr) return false;
  if (!read_exactly(archive, contents, size)) return false;
  uint32_t count = archive->target->header_get32(contents) / 8;
  if (uint64_t{count} * 8 > size - 4) {
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return false;
  }
  uint64_t strings_at = 4 + uint64_t{count} * 8 + 4;
  const char *strings = reinterpret_cast<const char *>(contents) + strings_at;
  uint64_t strings_size = strings_at < size ? size - strings_at : 0;
  info->member_cache = nullptr;
  info->member_cache_tail = nullptr;
  auto *entries = static_cast<zel_armap_entry *>(
      zel_file_alloc(archive, static_cast<zel_size>(sizeof(zel_armap_entry) * (count ? count : 1))));
  if (entries == nullptr) return false;
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t *entry = contents + 4 + 8 * i;
    uint32_t offset = archive->target->header_get32(entry);
    uint32_t position = archive->target->header_get32(entry + 4);
    if (offset >= strings_size || std::memchr(strings + offset, '\0', strings_size - offset) == nullptr ||
        !plausible_position(archive, position)) {
      zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
      return false;
    }
    entries[i].name = strings + offset;
    entries[i].position = static_cast<zel_file_ptr>(position);
  }
  info->index_entries = entries;
  info->index_count = count;
  info->first_member_position = static_cast<zel_file_ptr>(round_even(zel_file_tell(archive)));
  archive->has_index = true;
  return true;
}

// Reads the "/" index whose member header is next in ARCHIVE: a count,
// that many header positions and the names, the numbers big-endian or, when
// only that reading fits the member, little-endian. Keeps the entries as the
// archive's index and marks it indexed; a second "/" member right after it
// (another index) is passed over. False with a malformed archive error, or
// the read's.
bool zel_read_slash_index(zel *archive) {
  auto *info = zel_archive_data(archive);
  uint32_t size;
  if (!read_header_size(archive, &size)) return false;
  uint8_t count_bytes[4];
  if (size < 4 || !read_exactly(archive, count_bytes, 4)) {
    malformed();
    return false;
  }
  // The index is written big-endian. A count read that way that leaves no
  // room in the member, or a string area holding fewer names than the
  // count, marks an index written little-endian, when that reading fits.
  auto *raw = static_cast<uint8_t *>(zel_heap_alloc(size_t{size} - 4 + 1));
  if (raw == nullptr) return false;
  if (!read_exactly(archive, raw, size - 4)) {
    std::free(raw);
    return false;
  }
  auto fits = [&](uint32_t n) {
    if (4 + uint64_t{n} * 4 > size) return false;
    const uint8_t *area = raw + 4 * size_t{n};
    const uint8_t *end = raw + (size - 4);
    uint32_t names = 0;
    while (names < n && area < end) {
      const void *zero = std::memchr(area, '\0', static_cast<size_t>(end - area));
      if (zero == nullptr) break;
      area = static_cast<const uint8_t *>(zero) + 1;
      names++;
    }
    return names == n;
  };
  uint32_t count = zel_get_be32(count_bytes);
  bool little = false;
  if (!fits(count)) {
    if (!fits(zel_get_le32(count_bytes))) {
      std::free(raw);
      zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
      return false;
    }
    little = true;
    count = zel_get_le32(count_bytes);
  }
  uint32_t strings_size = size - 4 * count - 4;
  uint64_t total = uint64_t{count} * sizeof(zel_armap_entry) + strings_size + 1;
  auto *entries = static_cast<zel_armap_entry *>(zel_file_alloc_zeroed(archive, static_cast<zel_size>(total)));
  if (entries == nullptr) {
    std::free(raw);
    return false;
  }
  char *strings = reinterpret_cast<char *>(entries + count);
  if (strings_size != 0) std::memcpy(strings, raw + 4 * size_t{count}, strings_size);
  const char *name = strings;
  for (uint32_t i = 0; i < count; i++) {
    uint32_t position = little ? zel_get_le32(raw + 4 * i) : zel_get_be32(raw + 4 * i);
    if (!plausible_position(archive, position)) {
      std::free(raw);
      zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
      return false;
    }
    entries[i].position = static_cast<zel_file_ptr>(position);
    entries[i].name = name;
    name += std::strlen(name) + 1;
  }
  std::free(raw);
  info->index_entries = entries;
  info->index_count = count;
  info->first_member_position = static_cast<zel_file_ptr>(round_even(zel_file_tell(archive)));
  archive->has_index = true;

  // A second index member right after the first is passed over.
  if (zel_file_seek(archive, info->first_member_position, SEEK_SET) != 0) return false;
  zel_error_code code = zel_get_error_code();
  if (zel_member_data *data = archive->target->read_member_header(archive)) {
    if (data->header_copy[0] == '/' && data->header_copy[1] == ' ') {
      // A member past the largest file position is one that cannot be read.
      int64_t next = round_even(int64_t{info->first_member_position} + ZEL_AR_HEADER_SIZE + data->parsed_size);
      info->first_member_position = static_cast<zel_file_ptr>(next > INT32_MAX ? INT32_MAX : next);
    }
    obstack_lib::obstack_free(&archive->memory, data);
  }
  zel_set_error_code(code);
  return true;
}

bool zel_read_long_names(zel *archive) {
  auto *info = zel_archive_data(archive);
  char name[AR_NAME.width];
  if (zel_file_seek(archive, info->first_member_position, SEEK_SET) != 0) return false;
  if (zel_file_read(name, 1, sizeof name, archive) < sizeof name) return true;
  if (zel_file_seek(archive, -static_cast<int32_t>(sizeof name), SEEK_CUR) != 0) return false;
  if (std::memcmp(name, "ARFILENAMES/    ", AR_NAME.width) != 0 && std::memcmp(name, "//              ", AR_NAME.width) != 0) {
    info->long_names = nullptr;
    return true;
  }
  uint32_t size;
  {
    zel_member_data *data = archive->target->read_member_header(archive);
    if (data == nullptr) return false;
    size = data->parsed_size;
  }
  // One byte more than the table, so that its last name is always ended.
  auto *table = static_cast<char *>(zel_file_alloc_zeroed(archive, size + 1));
  if (table == nullptr) return false;
  if (!read_exactly(archive, table, size)) {
    info->long_names = nullptr;
    return false;
  }
  for (uint32_t i = 0; i < size; i++) {
    if (table[i] == '\n') {
      if (i > 0 && table[i - 1] == '/')
        table[i - 1] = '\0';
      else
        table[i] = '\0';
    } else if (table[i] == '\\') {
      table[i] = '/';
    }
  }
  info->long_names = table;
  info->long_names_size = size;
  info->first_member_position = static_cast<zel_file_ptr>(round_even(zel_file_tell(archive)));
  return true;
}

// Reads the member header at ARCHIVE's position into a new member record
// (on the archive's memory): checks its end mark and size (which must fit
// in the archive), and takes the name from the header, from the long-name
// table ("/N"), or after the header ("#1/N", the position then moving past
// it); null with "No more archived files" at the end, a malformed archive
// error, or the read's.
zel_member_data *zel_read_member_header(zel *archive) {
  auto *info = zel_archive_data(archive);
  char header[ZEL_AR_HEADER_SIZE];
  if (zel_file_read(header, 1, ZEL_AR_HEADER_SIZE, archive) != ZEL_AR_HEADER_SIZE) {
    if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL)
      zel_set_error_code(ZEL_ERROR_NO_MORE_ARCHIVED_FILES);
    return nullptr;
  }
  if (std::memcmp(header + AR_END_MARK.offset, AR_END_TEXT, AR_END_MARK.width) != 0) {
    zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
    return nullptr;
  }
  unsigned long size;
  if (!header_number(header + AR_SIZE.offset, AR_SIZE.width, 10, &size)) {
    zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
    return nullptr;
  }
  int64_t contents_at = zel_file_tell(archive);
  if (contents_at < 0 || !zel_file_range_ok(archive, static_cast<uint64_t>(contents_at), size)) {
    zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
    return nullptr;
  }

  unsigned max = archive->target->archive_name_max;
  if (max > 15) max = 15;
  enum { LONG_NAME, EMBEDDED_NAME, PLAIN_NAME } form = PLAIN_NAME;
  const char *long_name = nullptr;
  unsigned long name_length = 0;
  if ((header[0] == '/' || (header[0] == ' ' && std::memchr(header, '/', max) == nullptr)) &&
      info != nullptr && info->long_names != nullptr) {
    char text[AR_NAME.width];
    std::memcpy(text, header + AR_NAME.offset + 1, AR_NAME.width - 1);
    text[AR_NAME.width - 1] = '\0';
    errno = 0;
    unsigned long offset = std::strtoul(text, nullptr, 10);
    if (errno == ERANGE || offset >= info->long_names_size) {
      zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
      return nullptr;
    }
    form = LONG_NAME;
    long_name = info->long_names + offset;
  } else if (header[0] == '#' && header[1] == '1' && header[2] == '/' && header[3] >= '0' &&
             header[3] <= '9') {
    if (!header_number(header + 3, 13, 10, &name_length) || name_length > size) {
      zel_set_error_code(ZEL_ERROR_MALFORMED_ARCHIVE);
      return nullptr;
    }
    form = EMBEDDED_NAME;
  } else {
    // Up to a zero byte or '/' among the first MAX characters, else up to
    // the first blank among characters 0 to MAX, else MAX characters.
    const char *end = nullptr;
    for (unsigned i = 0; i < max && end == nullptr; i++)
      if (header[i] == '\0' || header[i] == '/') end = header + i;
    if (end == nullptr) end = static_cast<const char *>(std::memchr(header, ' ', max + 1));
    name_length = end ? static_cast<unsigned long>(end - header) : max;
  }

  size_t extra = form == LONG_NAME ? 0 : name_length + 1;
  auto *data = static_cast<zel_member_data *>(zel_file_alloc_zeroed(
      archive, static_cast<zel_size>(sizeof(zel_member_data) + ZEL_AR_HEADER_SIZE + extra)));
  if (data == nullptr) return nullptr;
  data->header_copy = reinterpret_cast<char *>(data + 1);
  std::memcpy(data->header_copy, header, ZEL_AR_HEADER_SIZE);
  char *name_copy = data->header_copy + ZEL_AR_HEADER_SIZE;
  switch (form) {
    case LONG_NAME:
      data->member_name = long_name;
      break;
    case EMBEDDED_NAME:
      if (zel_file_read(name_copy, 1, static_cast<zel_size>(name_length), archive) != name_length) {
        if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL)
          zel_set_error_code(ZEL_ERROR_NO_MORE_ARCHIVED_FILES);
        obstack_lib::obstack_free(&archive->memory, data);
        return nullptr;
      }
      name_copy[name_length] = '\0';
      size -= name_length;
      data->member_name = name_copy;
      break;
    case PLAIN_NAME:
      std::memcpy(name_copy, header, name_length);
      name_copy[name_length] = '\0';
      data->member_name = name_copy;
      break;
  }
  data->parsed_size = static_cast<uint32_t>(size);
  return data;
}

namespace {

struct member_cache_index {
  std::unordered_map<zel_file_ptr, zel_member_cache_entry *> by_position;
  std::unordered_map<const zel *, zel_member_cache_entry *> by_member;
};

member_cache_index *cache_index(zel_archive_info *info) {
  if (info->member_cache_index == nullptr) info->member_cache_index = new member_cache_index;
  return static_cast<member_cache_index *>(info->member_cache_index);
}

void unlink_entry(zel_archive_info *info, zel_member_cache_entry *entry) {
  (entry->prev != nullptr ? entry->prev->next : info->member_cache) = entry->next;
  (entry->next != nullptr ? entry->next->prev : info->member_cache_tail) = entry->prev;
  auto *index = cache_index(info);
  index->by_position.erase(entry->position);
  index->by_member.erase(entry->member);
}

}  // namespace

zel *zel_member_at_position(zel *archive, zel_file_ptr position) {
  auto *info = zel_archive_data(archive);
  auto *index = cache_index(info);
  auto found = index->by_position.find(position);
  if (found != index->by_position.end()) return found->second->member;
  if (zel_file_seek(archive, position, SEEK_SET) != 0) return nullptr;
  zel_member_data *data = archive->target->read_member_header(archive);
  if (data == nullptr) return nullptr;
  zel *member = zel_new_member_record(archive);
  if (member == nullptr) {
    obstack_lib::obstack_free(&archive->memory, data);
    return nullptr;
  }
  member->origin = zel_file_tell(archive);
  member->member_data = data;
  member->filename = data->member_name;
  auto *entry = static_cast<zel_member_cache_entry *>(zel_file_alloc(archive, sizeof(zel_member_cache_entry)));
  if (entry == nullptr) return nullptr;
  entry->position = position;
  entry->member = member;
  entry->next = nullptr;
  entry->prev = info->member_cache_tail;
  (info->member_cache_tail != nullptr ? info->member_cache_tail->next : info->member_cache) = entry;
  info->member_cache_tail = entry;
  index->by_position[position] = entry;
  index->by_member[member] = entry;
  return member;
}

void zel_archive_forget_member(zel *member) {
  zel *archive = member->containing_archive;
  if (archive->kind != ZEL_ARCHIVE || archive->private_data == nullptr) return;
  zel_archive_info *info = zel_archive_data(archive);
  if (info->member_cache_index == nullptr) return;
  auto *index = cache_index(info);
  auto found = index->by_member.find(member);
  if (found != index->by_member.end()) unlink_entry(info, found->second);
}

void zel_archive_close_members(zel *archive) {
  if (archive->private_data == nullptr) return;
  zel_archive_info *info = zel_archive_data(archive);
  while (zel_member_cache_entry *entry = info->member_cache) {
    unlink_entry(info, entry);
    zel_close_file(entry->member);
  }
  delete static_cast<member_cache_index *>(info->member_cache_index);
  info->member_cache_index = nullptr;
}

bool zel_archive_close_cleanup(zel *file) {
  if (file->containing_archive != nullptr) zel_archive_forget_member(file);
  if (file->kind == ZEL_ARCHIVE && zel_is_read(file)) zel_archive_close_members(file);
  return true;
}

zel *zel_generic_open_next_member(zel *archive, zel *previous) {
  int64_t position;
  if (previous == nullptr) {
    position = zel_archive_data(archive)->first_member_position;
  } else {
    if (previous->member_data == nullptr) {
      zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
      return nullptr;
    }
    position = round_even(int64_t{previous->origin} + previous->member_data->parsed_size);
  }
  if (position > INT32_MAX) {
    zel_set_error_code(ZEL_ERROR_NO_MORE_ARCHIVED_FILES);
    return nullptr;
  }
  return zel_member_at_position(archive, static_cast<zel_file_ptr>(position));
}

zel *zel_generic_get_elt_at_index(zel *archive, long index) {
  auto *info = zel_archive_data(archive);
  if (index < 0 || static_cast<unsigned long>(index) >= info->index_count) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return nullptr;
  }
  return zel_member_at_position(archive, info->index_entries[index].position);
}

zel *zel_open_next_member(zel *archive, zel *previous) {
  if (archive->kind != ZEL_ARCHIVE || archive->direction == ZEL_WRITE_DIRECTION ||
      archive->private_data == nullptr) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return nullptr;
  }
  return archive->target->open_next_member(archive, previous);
}

zel *zel_get_elt_at_index(zel *archive, long index) {
  if (archive->kind != ZEL_ARCHIVE || archive->private_data == nullptr) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return nullptr;
  }
  return archive->target->get_elt_at_index(archive, index);
}

int zel_generic_member_stat(zel *member, struct stat *buffer) {
  if (member->member_data == nullptr) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return -1;
  }
  const char *header = member->member_data->header_copy;
  unsigned long date, owner, group, mode;
  if (!header_number(header + AR_DATE.offset, AR_DATE.width, 10, &date) ||
      !header_number(header + AR_UID.offset, AR_UID.width, 10, &owner) ||
      !header_number(header + AR_GID.offset, AR_GID.width, 10, &group) ||
      !header_number(header + AR_MODE.offset, AR_MODE.width, 8, &mode))
    return -1;
  std::memset(buffer, 0, sizeof *buffer);
  buffer->st_mtime = static_cast<time_t>(date);
  buffer->st_uid = static_cast<uid_t>(owner);
  buffer->st_gid = static_cast<gid_t>(group);
  buffer->st_mode = static_cast<mode_t>(mode);
  buffer->st_size = member->member_data->parsed_size;
  return 0;
}

long zel_archive_map_next(zel *archive, long previous, zel_armap_entry **entry) {
  if (archive->kind != ZEL_ARCHIVE || archive->private_data == nullptr || !archive->has_index) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return -1;
  }
  auto *info = zel_archive_data(archive);
  long index = previous < 0 ? 0 : previous + 1;
  if (static_cast<unsigned long>(index) >= info->index_count) return -1;
  *entry = &info->index_entries[index];
  return index;
}

const char *zel_core_failing_command(zel *file) {
  if (file->kind != ZEL_CORE) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return nullptr;
  }
  return file->target->core_failing_command(file);
}

int zel_core_failing_signal(zel *file) {
  if (file->kind != ZEL_CORE) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return 0;
  }
  return file->target->core_failing_signal(file);
}

bool zel_core_matches_executable(zel *core, zel *executable) {
  if (core->kind != ZEL_CORE || executable->kind != ZEL_OBJECT) {
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return false;
  }
  return core->target->core_matches_executable(core, executable);
}

}  // namespace objlib
