// ELF core files: the dump of a process image, shown as one or two sections
// per program header plus a section for the process information note.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "objlib/file/internal.h"
#include "objlib/file/target_slots.h"
#include "objlib/formats/elf.h"

namespace objlib {

namespace {

// Recognition takes a file from its ELF header to a list of sections, and the file's state is put
// back if it is refused. The recogniser reads the whole program header table into the file's
// memory, then turns each entry into sections and passes PT_NOTE entries on to be searched for a
// process information note. Sections record file positions rather than holding bytes. The
// remaining routines answer questions about a recognised core from fixed values or from its target
// record.
constexpr uint32_t NT_PRPSINFO = 3;

// Section names are built in a local buffer that is reused, so each section is given a copy on the
// file's memory.
const char *copy_name(zel *file, const char *name) {
  auto *copy =
      static_cast<char *>(zel_file_alloc(file, static_cast<zel_size>(std::strlen(name) + 1)));
  if (copy != nullptr) std::strcpy(copy, name);
  return copy;
}

}  // namespace

bool zel_elf_section_from_program_header(zel *file, const zel_elf_program_header *header,
                                         int index) {
  // A segment is split when the file holds only its beginning. With vaddr 0x8000, filesz 0x1000
  // and memsz 0x3000, part a is 0x1000 bytes at 0x8000 and part b 0x2000 bytes at 0x9000. A
  // segment with filesz 0 or memsz 0 stays whole.
  bool split = header->memsz != 0 && header->filesz != 0 && header->filesz < header->memsz;
  char name[32];
  std::snprintf(name, sizeof name, split ? "segment%da" : "segment%d", index);
  const char *copy = copy_name(file, name);
  if (copy == nullptr) return false;
  zel_section *section = zel_make_section(file, copy);
  if (section == nullptr) return false;
  section->vma = header->vaddr;
  section->lma = header->paddr;
  section->raw_size = header->filesz;
  section->cooked_size = header->filesz;
  section->file_position = static_cast<zel_file_ptr>(header->offset);
  section->flags = SEC_HAS_CONTENTS;
  if (header->type == PT_LOAD) section->flags |= SEC_ALLOC | SEC_LOAD;
  if (header->flags & PF_X) section->flags |= SEC_CODE;
  if (!(header->flags & PF_W)) section->flags |= SEC_READONLY;
  if (!split) return true;

  std::snprintf(name, sizeof name, "segment%db", index);
  copy = copy_name(file, name);
  if (copy == nullptr) return false;
  section = zel_make_section(file, copy);
  if (section == nullptr) return false;
  section->vma = header->vaddr + header->filesz;
  section->lma = header->paddr + header->filesz;
  section->raw_size = header->memsz - header->filesz;
  section->cooked_size = section->raw_size;
  // The second part has no bytes in the file, so it gets neither SEC_HAS_CONTENTS nor SEC_LOAD.
  section->flags = 0;
  if (header->type == PT_LOAD) section->flags |= SEC_ALLOC;
  if (header->flags & PF_X) section->flags |= SEC_CODE;
  if (!(header->flags & PF_W)) section->flags |= SEC_READONLY;
  return true;
}

bool zel_elf32_read_core_notes(zel *file, const zel_elf_program_header *header) {
  if (header->filesz == 0) return true;
  // A note segment the file cannot hold has no notes to show.
  if (!zel_file_range_ok(file, header->offset, header->filesz)) return true;
  auto *buffer = static_cast<uint8_t *>(std::malloc(header->filesz));
  if (buffer == nullptr) {
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return false;
  }
  if (zel_file_seek(file, static_cast<int32_t>(header->offset), SEEK_SET) != 0 ||
      zel_file_read(buffer, 1, header->filesz, file) != header->filesz) {
    std::free(buffer);
    // A failed read is treated like a segment without notes, so the core can still be recognised.
    return true;
  }
  uint64_t at = 0;
  const uint64_t end = header->filesz;
  while (at + 12 <= end) {
    uint32_t name_size = file->target->header_get32(buffer + at);
    uint32_t descriptor_size = file->target->header_get32(buffer + at + 4);
    uint32_t type = file->target->header_get32(buffer + at + 8);
    // The descriptor follows the 12-byte note header and the name padded to 4 bytes: for a note at
    // 0 with name size 5, it starts at 20. The 64-bit sums keep a size near 2^32 from wrapping
    // back into the buffer.
    uint64_t descriptor = at + 12 + ((uint64_t{name_size} + 3) & ~uint64_t{3});
    if (type == NT_PRPSINFO && descriptor + descriptor_size <= end) {
      zel_section *section = zel_make_section(file, ".prpsinfo");
      if (section == nullptr) {
        std::free(buffer);
        return false;
      }
      section->raw_size = descriptor_size;
      section->cooked_size = descriptor_size;
      // The position is that of the descriptor in the file, so the section outlives the buffer.
      section->file_position = static_cast<zel_file_ptr>(header->offset + descriptor);
      section->flags = SEC_ALLOC | SEC_HAS_CONTENTS;
      section->alignment_power = 2;
    }
    at = descriptor + ((uint64_t{descriptor_size} + 3) & ~uint64_t{3});
  }
  std::free(buffer);
  return true;
}

const zel_target *zel_elf32_recognize_core(zel *file) {
  zel_recognition_snapshot before;
  zel_elf_data *data = zel_elf32_start_recognition(file, file->target->byte_order, false, &before);
  // No restore is needed here: the callee fails either before taking the snapshot or after
  // restoring it.
  if (data == nullptr) return nullptr;
  auto fail = [&](zel_error_code code) -> const zel_target * {
    // ZEL_ERROR_NONE keeps the error already set by the call that failed.
    if (code != ZEL_ERROR_NONE) zel_set_error_code(code);
    zel_restore_recognition_snapshot(before);
    return nullptr;
  };
  const zel_elf_header &h = data->header;
  const zel_elf_backend *backend = zel_elf_backend_of(file);
  if (!zel_elf_machine_accepted(backend, h.machine)) return fail(ZEL_ERROR_WRONG_FORMAT);
  if (h.phoff == 0 || h.type != ET_CORE || h.phentsize != ELF_PHDR_SIZE)
    return fail(ZEL_ERROR_WRONG_FORMAT);

  const uint64_t table_size = uint64_t{h.phnum} * ELF_PHDR_SIZE;
  if (!zel_file_range_ok(file, h.phoff, table_size)) return fail(ZEL_ERROR_NONE);
  auto *headers = static_cast<zel_elf_program_header *>(
      zel_file_alloc(file, static_cast<zel_size>(h.phnum * sizeof(zel_elf_program_header))));
  if (headers == nullptr && h.phnum != 0) return fail(ZEL_ERROR_NONE);
  if (zel_file_seek(file, static_cast<int32_t>(h.phoff), SEEK_SET) != 0)
    return fail(ZEL_ERROR_NONE);
  for (unsigned i = 0; i < h.phnum; i++) {
    uint8_t raw[ELF_PHDR_SIZE];
    if (zel_file_read(raw, 1, sizeof raw, file) != sizeof raw) return fail(ZEL_ERROR_NONE);
    zel_elf32_read_program_header(file, raw, &headers[i]);
  }
  // Sections are made only after the whole table is read, because reading notes moves the file
  // position.
  for (unsigned i = 0; i < h.phnum; i++) {
    zel_elf_section_from_program_header(file, &headers[i], static_cast<int>(i));
    if (headers[i].type == PT_NOTE && !zel_elf32_read_core_notes(file, &headers[i]))
      return fail(ZEL_ERROR_NONE);
  }
  file->start_address = h.entry;
  return file->target;
}

const char *zel_elf32_core_failing_command(zel *) { return nullptr; }

int zel_elf32_core_failing_signal(zel *) { return -1; }

// Compares only the target records, by address.
bool zel_elf32_core_matches_executable(zel *core, zel *executable) {
  if (core->target != executable->target) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return false;
  }
  return true;
}

}  // namespace objlib
