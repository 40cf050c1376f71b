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
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objlib/objlib.h"
#include "support/host/host.h"
#include "support/util/util.h"
#include "tools/quenby/quenby.h"

namespace tools {

using namespace objlib;

namespace {

// The target a file opened without one is given: ORVTARGET's, else the
// default.  Asked once for the thousands of member files of a large
// archive, not once for each.
const char *member_target_name() {
  static const char *const name = [] {
    const char *target = std::getenv("ORVTARGET");
    return target != nullptr ? target : "default";
  }();
  return name;
}

}  // namespace

zel *open_member_file(const char *name, const char **refusal) {
  *refusal = nullptr;
  // A member's header gives its size, which only an ordinary file has; a
  // FIFO, once read to find its format, could not be read again for its
  // contents (opening it again waits for a writer that is gone), so none
  // is read. The file is opened once and looked at through its descriptor,
  // which also gives the status its header is made from.
  mode_t other_type;
  zel *file = zel_open_ordinary_for_reading(name, member_target_name(), &other_type);
  if (file == nullptr) {
    if (other_type != 0) *refusal = other_type == S_IFDIR ? std::strerror(EISDIR) : "not an ordinary file";
    return nullptr;
  }
  // The run's inputs are noted: an extracted member must not be written
  // over one of them, which would destroy what is still to be read.
  if (file->kept_status != nullptr)
    host::note_input(*file->kept_status);
  else
    host::note_input(name);
  return file;
}

namespace {

constexpr size_t BLOCK_SIZE = 8192;

// The archive's members, chained through their next_member links.
zel **member_list(zel *archive) { return &archive->first_member; }

bool same_name(const char *a, const char *b) {
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// The member list being edited, with what keeps each step of an edit from
// walking it: the member in front of each member, the last member, and the
// position member once found.  The members in front are indexed at the
// first step that asks for one (a removal, a place before a member), so
// that an edit that only appends, as building a new archive does, never
// indexes them.
struct member_chain {
  zel *archive;
  std::unordered_map<zel *, zel *> before;  // null for the first member
  bool indexed = false;
  size_t added;
  zel *last = nullptr;
  zel *anchor = nullptr;  // the position member, while anchor_known
  bool anchor_known = false;

  // ADDED is how many members the edit may put in.
  member_chain(zel *archive, size_t added) : archive(archive), added(added) {
    for (zel *m = *member_list(archive); m != nullptr; m = m->next_member) last = m;
  }

  // The member in front of MEMBER, null for the first.
  zel *member_before(zel *member) {
    if (!indexed) {
      size_t members = 0;
      for (zel *m = *member_list(archive); m != nullptr; m = m->next_member) members++;
      before.reserve(members + added);
      zel *previous = nullptr;
      for (zel *m = *member_list(archive); m != nullptr; m = m->next_member) {
        before[m] = previous;
        previous = m;
      }
      indexed = true;
    }
    return before[member];
  }

  zel **link_of(zel *member) {
    zel *previous = member_before(member);
    return previous != nullptr ? &previous->next_member : member_list(archive);
  }

  void remove(zel *member) {
    zel *previous = member_before(member);
    *link_of(member) = member->next_member;
    if (member->next_member != nullptr)
      before[member->next_member] = previous;
    else
      last = previous;
    before.erase(member);
    if (member == anchor) anchor_known = false;
  }

  // Puts MEMBER after AFTER, or first when AFTER is null.
  void insert_after(zel *after, zel *member) {
    zel **link = after != nullptr ? &after->next_member : member_list(archive);
    member->next_member = *link;
    *link = member;
    if (indexed) {
      before[member] = after;
      if (member->next_member != nullptr) before[member->next_member] = member;
    }
    if (member->next_member == nullptr) last = member;
    // A member of the position member's name may now come first.
    if (same_name(member->filename, options.position_member)) anchor_known = false;
  }

  // The first member whose raw name is the position member's, or null.
  zel *position_member() {
    if (!anchor_known) {
      anchor = *member_list(archive);
      while (anchor != nullptr && !same_name(anchor->filename, options.position_member))
        anchor = anchor->next_member;
      anchor_known = true;
    }
    return anchor;
  }

  // The member after which members go: before or after the position member,
  // else DEFAULT_AFTER when HAS_DEFAULT (the place of a member being
  // replaced), else the last.  Null means the front of the list.
  zel *insert_place(bool has_default, zel *default_after) {
    if (options.position == POSITION_NONE) {
      if (has_default) return default_after;
    } else if (zel *p = position_member(); p != nullptr) {
      return options.position == POSITION_BEFORE ? member_before(p) : p;
    }
    return last;
  }
};

// The archive's members by name, each name's members in list order: by raw
// name, or with NORMALISED by the name shorten_member_name makes of it (the
// name an argument is compared under).
using member_names = std::unordered_map<std::string, std::deque<zel *>>;

member_names index_member_names(zel *archive, bool normalised) {
  member_names by_name;
  for (zel *m = *member_list(archive); m != nullptr; m = m->next_member)
    if (m->member_data != nullptr && m->filename != nullptr)
      by_name[normalised ? shorten_member_name(archive, m->filename) : m->filename].push_back(m);
  return by_name;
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
  if (std::fflush(stdout) != 0) tool_fatal_message("%s: %s", member->filename, std::strerror(errno));
}

void print_table_line(zel *, zel *member) { tool_print_member_line(stdout, member, options.verbose); }

// Each named member in turn: for every name, all members of that raw name
// in list order; a name no member has is reported.
void apply_to_named_members(zel *archive, char **names, int count,
                            void (*function)(zel *archive, zel *member)) {
  if (count == 0) {
    for (zel *m = *member_list(archive); m != nullptr; m = m->next_member) function(archive, m);
    return;
  }
  member_names by_name = index_member_names(archive, false);
  for (int i = 0; i < count; i++) {
    auto it = by_name.find(names[i]);
    if (it == by_name.end()) {
      archiver_plain_message("no entry %s in archive\n", names[i]);
      continue;
    }
    for (zel *m : it->second) function(archive, m);
  }
}

void extract_named(zel *, zel *member) { extract_member(member); }

void delete_members(zel *archive, char **names, int count) {
  member_chain chain(archive, 0);
  // Deleting takes the first member of a name, which stands at the front
  // of its name's members.
  member_names by_name = index_member_names(archive, false);
  bool changed = false;
  for (int i = 0; i < count; i++) {
    if (std::strcmp(names[i], "__.SYMDEF") == 0) {
      archive->has_index = false;
      options.write_index = -1;
      continue;
    }
    auto it = by_name.find(names[i]);
    if (it == by_name.end() || it->second.empty()) {
      if (options.verbose) std::printf("No member named `%s'\n", names[i]);
      continue;
    }
    if (options.verbose) std::printf("d - %s\n", names[i]);
    chain.remove(it->second.front());
    it->second.pop_front();
    changed = true;
  }
  if (changed) write_archive(archive);
}

void move_members(zel *archive, char **names, int count) {
  member_chain chain(archive, 0);
  // Moving takes the first member of a name in the list as it stands; a
  // move can change which member of a repeated name comes first, so that
  // name's members are put in list order again.
  member_names by_name = index_member_names(archive, false);
  for (int i = 0; i < count; i++) {
    auto it = by_name.find(shorten_member_name(archive, names[i]));
    if (it == by_name.end()) {
      archiver_message("no entry %s in archive %s!\n", names[i], archive->filename);
      util::exit_with_cleanup(1);
    }
    zel *member = it->second.front();
    chain.remove(member);
    chain.insert_after(chain.insert_place(false, nullptr), member);
    if (it->second.size() > 1) {
      it->second.clear();
      for (zel *m = *member_list(archive); m != nullptr; m = m->next_member)
        if (same_name(m->filename, member->filename)) it->second.push_back(m);
    }
    if (options.verbose) std::printf("m - %s\n", names[i]);
  }
  write_archive(archive);
}

// NAME opened as a member file; a file that cannot be opened, or is no
// ordinary file, ends the program.
zel *open_member_file_or_exit(const char *name) {
  const char *refusal;
  zel *file = open_member_file(name, &refusal);
  if (refusal != nullptr) tool_fatal_message("%s: %s", name, refusal);
  if (file == nullptr) tool_fatal_error(name);
  return file;
}

// r and q: puts each of the COUNT files NAMES into ARCHIVE, a file in place
// of the first member of its (shortened) name, where it stood or at the
// position the modifiers give, a new one at that position or the end (q
// appends all without looking); with u a member newer than its file stays.
// The archive is written when anything changed. A file that cannot be
// opened is fatal.
void replace_members(zel *archive, char **names, int count) {
  member_chain chain(archive, static_cast<size_t>(count));
  // The members read from the archive by normalised name. Only replacing
  // takes them out, and it takes the first of a name, so the first member
  // of a name still in the list stands at its list's front.
  member_names read_members;
  if (options.operation != OP_QUICK_APPEND) read_members = index_member_names(archive, true);
  bool changed = false;
  for (int i = 0; i < count; i++) {
    const char *name = names[i];
    std::deque<zel *> *same = nullptr;
    if (!read_members.empty()) {
      auto it = read_members.find(shorten_member_name(archive, name));
      if (it != read_members.end() && !it->second.empty()) same = &it->second;
    }
    if (same != nullptr) {
      zel *old = same->front();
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
      zel *file = open_member_file_or_exit(name);
      same->pop_front();
      zel *place = chain.member_before(old);
      chain.remove(old);
      chain.insert_after(chain.insert_place(true, place), file);
      if (options.verbose) std::printf("r - %s\n", name);
    } else {
      zel *file = open_member_file_or_exit(name);
      chain.insert_after(chain.insert_place(false, nullptr), file);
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
  host::note_input(archive_name);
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
  // An archive that is rewritten is renamed into place: a name of one of
  // the run's descriptors (/dev/stdout) would be replaced as a link, and
  // a FIFO or a device has no place to rename into.
  bool exists = stat(archive_name, &status) == 0;
  int why = errno;
  bool rewritten = options.changes_archive || options.write_index == 1;
  if (rewritten && (host::descriptor_named(archive_name) >= 0 || (exists && !S_ISREG(status.st_mode))))
    tool_fatal_message("%s: output must be a regular file", archive_name);
  errno = why;
  if (!exists) {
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
    struct stat file_status;
    // Only an ordinary file is opened to see what it is: a FIFO would be
    // read up to its end and not be there for its member.
    if (first_file != nullptr && stat(first_file, &file_status) == 0 && S_ISREG(file_status.st_mode)) {
      zel *file = zel_open_for_reading(first_file, nullptr);
      if (file != nullptr) {
        if (zel_recognize_format(file, ZEL_OBJECT)) target = file->target->name;
        zel_close_file(file);
      }
    }
    // The new, empty archive is made under a temporary name beside it and
    // read back; the file of the archive's name is made only when the
    // finished archive is renamed into place. A run that fails makes
    // nothing, a reader (or a second run making the same archive) never
    // finds an empty file there, and a symbolic link to a file not yet
    // made is replaced as a link, not followed. Made and recorded for the
    // clean-up with the signals held.
    host::hold_termination_signals();
    char *empty_name = tool_make_temp_name(archive_name);
    output_filename = empty_name;
    host::release_termination_signals();
    zel *empty = zel_open_for_writing(empty_name, target);
    if (empty == nullptr || !zel_set_file_format(empty, ZEL_ARCHIVE) || !zel_close_file(empty))
      tool_fatal_error(archive_name);
    // Read whole when opened: its file is not needed afterwards.
    zel *archive = open_existing_archive(empty_name);
    host::hold_termination_signals();
    unlink(empty_name);
    output_filename = nullptr;
    host::release_termination_signals();
    std::free(empty_name);
    archive->filename = archive_name;
    archive_not_written = true;
    return archive;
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

// x: writes MEMBER to a file named by the last component of its name in the
// current directory, its mode the member's under the umask without setuid
// and setgid bits, its date kept with o. A name with no such component is
// refused (status 1); a file that cannot be made or written is fatal.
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
  if (host::is_noted_input(base)) {
    archiver_message("%s: would overwrite a file being read: member %s not extracted\n", base, name);
    options.status = 1;
    return;
  }
  struct stat status;
  if (member->target->member_stat(member, &status) != 0)
    tool_fatal_message("internal stat error on %s", name);
  if (options.verbose) std::printf("x - %s\n", base);

  host::hold_termination_signals();
  output_filename = base;
  output_stream = std::fopen(base, "wb");
  host::release_termination_signals();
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
  // The temporary file is made and recorded with the signals held; a
  // signal held while an archive before was put in place acts here.
  host::hold_termination_signals();
  char *temporary = tool_make_temp_name(archive_name);
  output_filename = temporary;
  host::release_termination_signals();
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
  // The finished archive replaces the old one in a single step; from there
  // a signal waits for the next archive or the exit.
  chmod(temporary, mode);
  host::hold_termination_signals();
  if (!host::put_file_in_place(temporary, archive_name)) {
    output_filename = nullptr;
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    tool_fatal_error(archive_name);
  }
  output_filename = nullptr;
  archive_not_written = false;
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
