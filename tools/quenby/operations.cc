// quenby's operations on an archive's member list: opening and chaining
// the members, listing, printing, extracting, deleting, moving, replacing
// and appending members, writing the new archive in the place of the old
// one, and rebuilding or touching the symbol index.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "objlib/archive.h"
#include "support/util/util.h"
#include "tools/quenby/quenby.h"

namespace tools {

using namespace objlib;

namespace {

constexpr size_t BLOCK_SIZE = 8192;

// The archive's members, chained through their next_member links.
zel **member_list(zel *archive) { return &archive->first_member; }

bool same_name(const char *a, const char *b) {
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// Where members go: before or after the position member, else at the end.
// DEFAULT_PLACE, when given, is the place of a member being replaced.
zel **find_insert_position(zel *archive, zel **default_place) {
  zel **link = member_list(archive);
  if (options.position == POSITION_NONE) {
    if (default_place != nullptr) return default_place;
  } else {
    for (zel **p = link; *p != nullptr; p = &(*p)->next_member)
      if (same_name((*p)->filename, options.position_member))
        return options.position == POSITION_BEFORE ? p : &(*p)->next_member;
  }
  while (*link != nullptr) link = &(*link)->next_member;
  return link;
}

void insert_at(zel **place, zel *member) {
  member->next_member = *place;
  *place = member;
}

// Copies SIZE bytes of MEMBER from its start to STREAM; a short read means
// the archive is damaged.
void copy_member_out(zel *archive, zel *member, uint32_t size, FILE *stream) {
  static char buffer[BLOCK_SIZE];
  if (zel_file_seek(member, 0, SEEK_SET) != 0)
    tool_fatal_message("%s is not a valid archive", archive->filename);
  while (size > 0) {
    zel_size piece = size < BLOCK_SIZE ? size : static_cast<zel_size>(BLOCK_SIZE);
    if (zel_file_read(buffer, 1, piece, member) != piece)
      tool_fatal_message("%s is not a valid archive", archive->filename);
    if (std::fwrite(buffer, 1, piece, stream) != piece)
      tool_fatal_message("%s: %s", member->filename, std::strerror(errno));
    size -= piece;
  }
}

void print_member_contents(zel *archive, zel *member) {
  struct stat status;
  if (member->target->member_stat(member, &status) != 0)
    tool_fatal_message("internal stat error on %s", member->filename);
  if (options.verbose) std::printf("\n<member %s>\n\n", member->filename);
  std::fflush(stdout);
  copy_member_out(archive, member, static_cast<uint32_t>(status.st_size), stdout);
  std::fflush(stdout);
}

void print_table_line(zel *, zel *member) { tool_print_member_line(stdout, member, options.verbose); }

void apply_to_named_members(zel *archive, char **names, int count,
                            void (*function)(zel *archive, zel *member)) {
  if (count == 0) {
    for (zel *m = *member_list(archive); m != nullptr; m = m->next_member) function(archive, m);
    return;
  }
  for (int i = 0; i < count; i++) {
    bool found = false;
    for (zel *m = *member_list(archive); m != nullptr; m = m->next_member)
      if (same_name(m->filename, names[i])) {
        found = true;
        function(archive, m);
      }
    if (!found) archiver_plain_message("no entry %s in archive\n", names[i]);
  }
}

void extract_named(zel *, zel *member) { extract_member(member); }

void delete_members(zel *archive, char **names, int count) {
  bool changed = false;
  for (int i = 0; i < count; i++) {
    if (std::strcmp(names[i], "__.SYMDEF") == 0) {
      archive->has_index = false;
      options.write_index = -1;
      continue;
    }
    bool found = false;
    for (zel **p = member_list(archive); *p != nullptr; p = &(*p)->next_member)
      if (same_name((*p)->filename, names[i])) {
        if (options.verbose) std::printf("d - %s\n", names[i]);
        *p = (*p)->next_member;
        found = changed = true;
        break;
      }
    if (!found && options.verbose) std::printf("No member named `%s'\n", names[i]);
  }
  if (changed) write_archive(archive);
}

void move_members(zel *archive, char **names, int count) {
  for (int i = 0; i < count; i++) {
    const char *wanted = shorten_member_name(archive, names[i]);
    zel **p = member_list(archive);
    while (*p != nullptr && !same_name((*p)->filename, wanted)) p = &(*p)->next_member;
    if (*p == nullptr) {
      archiver_message("no entry %s in archive %s!\n", names[i], archive->filename);
      util::exit_with_cleanup(1);
    }
    zel *member = *p;
    *p = member->next_member;
    insert_at(find_insert_position(archive, nullptr), member);
    if (options.verbose) std::printf("m - %s\n", names[i]);
  }
  write_archive(archive);
}

zel *open_member_file(const char *name) {
  zel *file = zel_open_for_reading(name, nullptr);
  if (file == nullptr) tool_fatal_error(name);
  return file;
}

void replace_members(zel *archive, char **names, int count) {
  bool changed = false;
  for (int i = 0; i < count; i++) {
    const char *name = names[i];
    zel **found = nullptr;
    if (options.operation != OP_QUICK_APPEND) {
      std::string wanted = shorten_member_name(archive, name);
      for (zel **p = member_list(archive); *p != nullptr; p = &(*p)->next_member)
        if ((*p)->member_data != nullptr &&
            same_name(shorten_member_name(archive, (*p)->filename), wanted.c_str())) {
          found = p;
          break;
        }
    }
    if (found != nullptr) {
      zel *old = *found;
      if (options.newer_only) {
        struct stat file_status, member_status;
        if (stat(name, &file_status) != 0) {
          if (errno == ENOENT) continue;
          tool_fatal_message("%s: %s", name, std::strerror(errno));
        }
        if (old->target->member_stat(old, &member_status) != 0)
          tool_fatal_message("internal stat error on %s", old->filename);
        if (file_status.st_mtime <= member_status.st_mtime) continue;
      }
      zel *file = open_member_file(name);
      *found = old->next_member;
      insert_at(find_insert_position(archive, found), file);
      if (options.verbose) std::printf("r - %s\n", name);
    } else {
      zel *file = open_member_file(name);
      insert_at(find_insert_position(archive, nullptr), file);
      if (options.verbose) std::printf("a - %s\n", name);
    }
    changed = true;
  }
  if (changed) write_archive(archive);
}

// The archive's mode for its new file: that of the old one, or what a new
// file gets under the umask.
mode_t archive_mode(const char *name) {
  struct stat status;
  if (stat(name, &status) == 0) return status.st_mode & 0777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

const char *shorten_member_name(zel *archive, const char *path) {
  const char *base = path;
  for (const char *p = path; *p != 0; p++)
    if (*p == '/' || *p == '\\') base = p + 1;
  if (!options.truncate_names) return base;
  static std::string cut;
  cut = base;
  size_t limit = archive->target->archive_name_max;
  if (cut.size() > limit) cut.resize(limit);
  return cut.c_str();
}

// ARCHIVE_NAME opened and recognised as an archive; the program ends with
// the library's message (and the matching targets when ambiguous) if not.
static zel *open_existing_archive(const char *archive_name) {
  zel *archive = zel_open_for_reading(archive_name, nullptr);
  if (archive == nullptr) tool_fatal_error(archive_name);
  const char **matches = nullptr;
  if (!zel_recognize_format_list(archive, ZEL_ARCHIVE, &matches)) {
    tool_report_error(archive_name);
    if (zel_get_error_code() == ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED) {
      tool_list_matching_targets(matches);
      std::free(matches);
    }
    util::exit_with_cleanup(1);
  }
  return archive;
}

zel *open_archive_for_update(const char *archive_name, const char *first_file) {
  struct stat status;
  if (stat(archive_name, &status) != 0) {
    if (errno != ENOENT) tool_fatal_message("%s: %s", archive_name, std::strerror(errno));
    archive_operation op = options.operation;
    if (op == OP_PRINT_TABLE || op == OP_PRINT_CONTENTS || op == OP_EXTRACT) {
      archiver_system_error(archive_name);
      if (options.in_script && options.script_interactive) return nullptr;
      util::exit_with_cleanup(9);
    }
    if (!options.changes_archive) tool_fatal_message("%s: %s", archive_name, std::strerror(ENOENT));
    // A new, empty archive in the target of the first file when that is an
    // object, else in the default target.
    const char *target = nullptr;
    if (first_file != nullptr) {
      zel *file = zel_open_for_reading(first_file, nullptr);
      if (file != nullptr) {
        if (zel_recognize_format(file, ZEL_OBJECT)) target = file->target->name;
        zel_close_file(file);
      }
    }
    zel *empty = zel_open_for_writing(archive_name, target);
    if (empty == nullptr || !zel_set_file_format(empty, ZEL_ARCHIVE) || !zel_close_file(empty))
      tool_fatal_error(archive_name);
  }

  zel *archive = open_existing_archive(archive_name);
  zel **tail = member_list(archive);
  *tail = nullptr;
  zel *previous = nullptr;
  for (;;) {
    zel *member = zel_open_next_member(archive, previous);
    if (member == nullptr) break;
    *tail = member;
    tail = &member->next_member;
    *tail = nullptr;
    previous = member;
  }
  if (zel_get_error_code() != ZEL_ERROR_NO_MORE_ARCHIVED_FILES) tool_fatal_error(archive_name);
  return archive;
}

void extract_member(zel *member) {
  // Only the last component of the member's name becomes a file name.
  const char *name = member->filename != nullptr ? member->filename : "";
  const char *base = name;
  for (const char *p = name; *p != 0; p++)
    if (*p == '/' || *p == '\\') base = p + 1;
  if (*base == 0 || std::strcmp(base, ".") == 0 || std::strcmp(base, "..") == 0) {
    archiver_message("member name `%s' is not a file name: not extracted\n", name);
    options.status = 1;
    return;
  }
  struct stat status;
  if (member->target->member_stat(member, &status) != 0)
    tool_fatal_message("internal stat error on %s", name);
  if (options.verbose) std::printf("x - %s\n", base);

  output_filename = base;
  output_stream = std::fopen(base, "wb");
  if (output_stream == nullptr) {
    output_filename = nullptr;
    archiver_system_error(base);
    util::exit_with_cleanup(1);
  }
  zel *archive = member->containing_archive != nullptr ? member->containing_archive : member;
  copy_member_out(archive, member, static_cast<uint32_t>(status.st_size), output_stream);
  if (std::fclose(output_stream) != 0) {
    output_stream = nullptr;
    tool_fatal_message("%s: %s", base, std::strerror(errno));
  }
  output_stream = nullptr;
  output_filename = nullptr;

  // The member's mode under the umask, never setuid or setgid.
  mode_t mask = umask(0);
  umask(mask);
  chmod(base, status.st_mode & 0777 & ~mask);
  if (options.preserve_dates) {
    struct utimbuf times;
    times.actime = times.modtime = status.st_mtime;
    utime(base, &times);
  }
}

void run_operation(zel *archive, char **names, int count) {
  switch (options.operation) {
    case OP_PRINT_TABLE: apply_to_named_members(archive, names, count, print_table_line); break;
    case OP_PRINT_CONTENTS:
      apply_to_named_members(archive, names, count, print_member_contents);
      break;
    case OP_EXTRACT: apply_to_named_members(archive, names, count, extract_named); break;
    case OP_DELETE:
      if (count > 0) delete_members(archive, names, count);
      break;
    case OP_MOVE:
      if (count > 0) move_members(archive, names, count);
      break;
    case OP_REPLACE:
    case OP_QUICK_APPEND:
      if (count > 0) replace_members(archive, names, count);
      break;
    case OP_NONE: break;
  }
}

void write_archive(zel *archive) {
  const char *archive_name = archive->filename;
  char *temporary = tool_make_temp_name(archive_name);
  output_filename = temporary;
  zel *output = zel_open_for_writing(temporary, archive->target->name);
  if (output == nullptr) tool_fatal_error(archive_name);
  output_archive = output;
  if (!zel_set_file_format(output, ZEL_ARCHIVE)) tool_fatal_error(archive_name);
  output->has_index = options.write_index != -1;
  if (options.truncate_names) output->file_flags |= ZEL_TRADITIONAL_FORMAT;
  zel_set_archive_first_member(output, *member_list(archive));
  if (!zel_close_file(output)) {
    output_archive = nullptr;
    tool_fatal_error(archive_name);
  }
  output_archive = nullptr;
  mode_t mode = archive_mode(archive_name);
  if (!zel_close_file(archive)) tool_fatal_error(archive_name);
  // The finished archive replaces the old one in a single step.
  chmod(temporary, mode);
  if (rename(temporary, archive_name) != 0) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    tool_fatal_error(archive_name);
  }
  output_filename = nullptr;
  std::free(temporary);
}

void rebuild_symbol_index(const char *archive_name) {
  options.write_index = 1;
  zel *archive = open_archive_for_update(archive_name, nullptr);
  if (archive == nullptr) util::exit_with_cleanup(1);
  write_archive(archive);
}

void touch_symbol_index(const char *archive_name) {
  int descriptor = open(archive_name, O_RDWR);
  if (descriptor < 0) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    tool_fatal_error(archive_name);
  }
  close(descriptor);
  zel *archive = open_existing_archive(archive_name);
  if (!archive->has_index) tool_fatal_message("%s: no archive map to update", archive_name);
  // The library reopens the file for update when it next needs it.
  zel_cache_close(archive);
  archive->direction = ZEL_BOTH_DIRECTION;
  archive->opened_once = true;
  archive->target->update_armap_timestamp(archive);
  zel_cache_close(archive);
  archive->direction = ZEL_READ_DIRECTION;
  if (!zel_close_file(archive)) tool_fatal_error(archive_name);
}

}  // namespace tools
