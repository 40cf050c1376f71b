// Routines shared between the library's own source files; not for callers
// of the library.
#pragma once

#include <sys/types.h>

#include <cstdlib>

#include "objlib/objlib.h"

namespace objlib {

// The stab types that the readers of source positions and the a.out link
// look at.
enum : uint8_t {
  N_UNDF = 0x00,
  N_FUN = 0x24,
  N_SLINE = 0x44,
  N_DSLINE = 0x46,
  N_BSLINE = 0x48,
  N_SO = 0x64,
  N_BINCL = 0x82,
  N_SOL = 0x84,
  N_EINCL = 0xa2,
  N_EXCL = 0xc2,
};

// Temporary output names made by tool_make_temp_name: the file was created
// exclusively, and the first open of the name for writing must open that very
// file instead of removing it and creating a new one.
bool zel_temp_name_claim(const char *name, FILE **stream);
// Records a temporary name and the identity of the file made for it.
void zel_temp_name_register(const char *name, dev_t device, ino_t inode);

// Releases a record's object memory and the record itself.
void zel_release_record(zel *file);

// Releases the index of a file's sections by name.
void zel_forget_section_names(zel *file);

// Checks that SIZE bytes at POSITION lie inside the file; sets "File
// truncated" when they do not.
bool zel_file_range_ok(zel *file, uint64_t position, uint64_t size);

// What a recognition attempt changes in the file record, taken before the
// attempt so that a failed one gives it all back: the format's private data,
// the sections added, the flags and the architecture.
struct zel_recognition_snapshot {
  zel *file;
  void *private_data;
  zel_section *sections_tail;
  uint32_t section_count;
  uint32_t file_flags;
  const zel_arch_info *arch;
};
// Takes the snapshot, and gives the record back as the snapshot found it.
zel_recognition_snapshot zel_take_recognition_snapshot(zel *file);
void zel_restore_recognition_snapshot(const zel_recognition_snapshot &snapshot);

// The start of recognising an ELF object or core file: the header is read
// and its ident checked (ORDER, and the version when CHECK_VERSION), *BEFORE
// taken, and the file given its ELF data with the header decoded. Null, the
// record as it was, when the file is not such an ELF file.
struct zel_elf_data;
zel_elf_data *zel_elf32_start_recognition(zel *file, zel_byte_order order, bool check_version,
                                          zel_recognition_snapshot *before);

// The chunk allocator and releaser of the library's obstacks.
inline void *chunk_allocate(long size) { return std::malloc(static_cast<size_t>(size)); }
inline void chunk_release(void *chunk) { std::free(chunk); }

}  // namespace objlib
