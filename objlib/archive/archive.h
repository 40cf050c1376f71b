// The archive code's own records and routines: the private record of an
// open archive and its member cache, member headers, the long-name table
// and the symbol index writers. What the tools call of archives (opening
// members, walking them, the symbol index, making an archive) is declared
// in objlib.h.
#pragma once

#include <cstdint>

#include "objlib/objlib.h"

struct stat;

namespace objlib {

// A member already made, by the position of its header.
struct zel_member_cache_entry {
  zel_file_ptr position;
  zel *member;
  zel_member_cache_entry *next;
  zel_member_cache_entry *prev;
};

// The private record of an archive, allocated zeroed in its object memory.
struct zel_archive_info {
  zel_file_ptr first_member_position;
  zel_member_cache_entry *member_cache;
  // The last entry of the cache and a heap index of the entries by header
  // position and by member, so that finding, adding and dropping a member
  // take constant time however many the archive holds.
  zel_member_cache_entry *member_cache_tail;
  void *member_cache_index;
  void *link_word;
  zel_armap_entry *index_entries;
  uint32_t index_count;
  char *long_names;
  int32_t index_timestamp;
  zel_file_ptr index_date_position;
  void *backend_data;
  // Length of the long-name table, against which header offsets are checked.
  zel_size long_names_size;
};

// The archive record of an archive file.
inline zel_archive_info *zel_archive_data(zel *archive) {
  return static_cast<zel_archive_info *>(archive->private_data);
}

// A member header: its fields by offset and width in bytes (the name, the
// date, owner and group as decimal text, the mode in octal, the size in
// decimal, and the two-byte end mark), and the archive's opening magic.
struct zel_ar_field {
  int offset, width;
};
constexpr zel_ar_field AR_NAME{0, 16}, AR_DATE{16, 12}, AR_UID{28, 6}, AR_GID{34, 6},
    AR_MODE{40, 8}, AR_SIZE{48, 10}, AR_END_MARK{58, 2};
constexpr int ZEL_AR_HEADER_SIZE = 60;
static_assert(AR_END_MARK.offset + AR_END_MARK.width == ZEL_AR_HEADER_SIZE);
constexpr char AR_END_TEXT[] = "\x60\n";
constexpr int ZEL_AR_MAGIC_SIZE = 8;

// One symbol handed to the index writers.
struct zel_index_symbol {
  const char **name;
  zel *member;
  uint32_t string_offset;
};

// The member with symbol-map index (through the target's slot; null with
// ZEL_ERROR_INVALID_OPERATION for no archive, and with the error set when
// its header cannot be read).
zel *zel_get_elt_at_index(zel *archive, long index);

// Reading. The member whose header is at position, read the first time and
// kept in the archive's cache; null with the error set when its header
// cannot be read.
zel *zel_member_at_position(zel *archive, zel_file_ptr position);
bool zel_read_symdef_index(zel *archive);
// Drops a member that is being closed from its archive's member cache, so
// that a later request for its position makes a new record.
void zel_archive_forget_member(zel *member);
// Closes the members of an archive that are still open, as the archive is
// closed: their reads went through it.
void zel_archive_close_members(zel *archive);
// The archive bookkeeping of closing FILE, after its format's cleanup: a
// member leaves its archive's cache, and a read archive closes its members
// still open. Always true; every target's close slot ends with it.
bool zel_archive_close_cleanup(zel *file);
bool zel_read_slash_index(zel *archive);

// Writing.
zel_member_data *zel_member_header_from_file(zel *archive, const char *path);
// The same header from a host status already taken.
zel_member_data *zel_member_header_from_status(zel *archive, const struct stat &status);
// Writes the last component of path (zel_member_base_name) into a member
// header's name field, cut to the target's longest name and padded.
void zel_put_member_name_cut(zel *archive, const char *path, char *header);
// The long-name table of the archive's members whose names do not fit their
// header (the slash form ends each with "/" when slash), in *table of *size
// bytes; the plain form is named "ARFILENAMES/" (*name). False when memory
// runs out.
bool zel_build_long_names(zel *archive, bool slash, char **table, zel_size *size);
bool zel_build_long_names_plain(zel *archive, char **table, zel_size *size, const char **name);
bool zel_compute_and_write_index(zel *archive, zel_size long_names_size);
// Writes the __.SYMDEF index of symbol_count symbols (dated a minute after
// the archive's time); update_index_timestamp rewrites the date when the
// archive was written later. False when a write fails.
bool zel_write_symdef_index(zel *archive, unsigned long_name_size, zel_index_symbol *symbols,
                            unsigned symbol_count, int string_size);
bool zel_update_index_timestamp(zel *archive);

// The other core-file queries, through the target's core slots: the signal
// that ended the dumped process, and whether CORE matches EXECUTABLE.
int zel_core_failing_signal(zel *file);
bool zel_core_matches_executable(zel *core, zel *executable);

}  // namespace objlib
