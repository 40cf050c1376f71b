// Routines that fill target slots and library operations whose code has not
// been written yet. Each reports "sorry, not implemented" through the error
// handler and fails with "Invalid operation"; none pretends to succeed.
// Recognisers first check the signature of their format, so that a file of
// another format is still simply "File in wrong format" and format detection
// answers as it will once the real routine exists.
#include <cstring>

#include "objlib/archive.h"
#include "objlib/elf.h"
#include "objlib/target_slots.h"

namespace objlib {

namespace {

void not_implemented(const char *name) {
  zel_error_handler("sorry, not implemented: %s", name);
  zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
}

}  // namespace

const zel_target *zel_archive_recognize(zel *archive) {
  char magic[8];
  if (zel_file_read(magic, 1, sizeof magic, archive) != sizeof magic ||
      std::memcmp(magic, "!<arch>\n", sizeof magic) != 0) {
    if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL) zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  not_implemented("zel_archive_recognize");
  return nullptr;
}

bool zel_make_archive_record(zel *) {
  not_implemented("zel_make_archive_record");
  return false;
}

bool zel_write_archive(zel *) {
  not_implemented("zel_write_archive");
  return false;
}

bool zel_read_archive_index(zel *) {
  not_implemented("zel_read_archive_index");
  return false;
}

bool zel_read_long_names(zel *) {
  not_implemented("zel_read_long_names");
  return false;
}

bool zel_build_long_names_slash(zel *, char **, zel_size *, const char **) {
  not_implemented("zel_build_long_names_slash");
  return false;
}

void zel_put_member_name(zel *, const char *, char *) { not_implemented("zel_put_member_name"); }

bool zel_write_slash_index(zel *, unsigned, zel_index_symbol *, unsigned, int) {
  not_implemented("zel_write_slash_index");
  return false;
}

zel_member_data *zel_read_member_header(zel *) {
  not_implemented("zel_read_member_header");
  return nullptr;
}

zel *zel_generic_open_next_member(zel *, zel *) {
  not_implemented("zel_generic_open_next_member");
  return nullptr;
}

zel *zel_generic_get_elt_at_index(zel *, long) {
  not_implemented("zel_generic_get_elt_at_index");
  return nullptr;
}

int zel_generic_member_stat(zel *, struct stat *) {
  not_implemented("zel_generic_member_stat");
  return -1;
}

const zel_target *zel_elf32_recognize_core(zel *file) {
  uint8_t header[ELF_HEADER_SIZE];
  if (zel_file_read(header, 1, sizeof header, file) != sizeof header || header[0] != ELFMAG0 ||
      header[1] != 'E' || header[2] != 'L' || header[3] != 'F' ||
      file->target->header_get16(header + 16) != ET_CORE) {
    if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL) zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  not_implemented("zel_elf32_recognize_core");
  return nullptr;
}

const char *zel_elf32_core_failing_command(zel *) {
  not_implemented("zel_elf32_core_failing_command");
  return nullptr;
}

int zel_elf32_core_failing_signal(zel *) {
  not_implemented("zel_elf32_core_failing_signal");
  return -1;
}

bool zel_elf32_core_matches_executable(zel *, zel *) {
  not_implemented("zel_elf32_core_matches_executable");
  return false;
}

uint8_t *zel_generic_relocated_contents(zel *, zel_link_info *, zel_link_order *, uint8_t *,
                                        bool, zel_symbol **) {
  not_implemented("zel_generic_relocated_contents");
  return nullptr;
}

bool zel_generic_relax_section(zel *, zel_section *, zel_link_info *, bool *) {
  not_implemented("zel_generic_relax_section");
  return false;
}

zel_link_hash_table *zel_elf_link_hash_table_create(zel *) {
  not_implemented("zel_elf_link_hash_table_create");
  return nullptr;
}

bool zel_elf32_add_symbols_to_link(zel *, zel_link_info *) {
  not_implemented("zel_elf32_add_symbols_to_link");
  return false;
}

bool zel_elf32_final_link(zel *, zel_link_info *) {
  not_implemented("zel_elf32_final_link");
  return false;
}

bool zel_generic_split_link_section(zel *, zel_section *) {
  not_implemented("zel_generic_split_link_section");
  return false;
}

// The archive entry points; they move to the archive code with the routines
// they call.
zel *zel_open_next_member(zel *archive, zel *previous) {
  if (archive->kind != ZEL_ARCHIVE || archive->direction == ZEL_WRITE_DIRECTION) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return nullptr;
  }
  return archive->target->open_next_member(archive, previous);
}

zel *zel_get_elt_at_index(zel *archive, long index) {
  return archive->target->get_elt_at_index(archive, index);
}

zel *zel_member_at_position(zel *, zel_file_ptr) {
  not_implemented("zel_member_at_position");
  return nullptr;
}

uint8_t *zel_get_relocated_section_contents(zel *, zel_link_info *, zel_link_order *, uint8_t *,
                                            bool, zel_symbol **) {
  not_implemented("zel_get_relocated_section_contents");
  return nullptr;
}

}  // namespace objlib
