// Traditional core files: a fixed 336-byte header describing the dumped
// process, followed by its data, heap and stack images.
#include <cstring>

#include "objlib/formats/formats.h"

namespace objlib {

namespace {

// Recognizes a core file by its header and describes the dump as four sections: stack, data, heap
// and registers. The sections are allocated and chained by hand, and the file's private data,
// section list and count are set together at the end, so a rejected file keeps its old values
// there.
constexpr zel_size CORE_HEADER_SIZE = 336;
constexpr uint32_t CORE_MAGIC = 0x10f;

struct zel_trad_core_data {
  zel_section *data_section;
  zel_section *heap_section;
  zel_section *stack_section;
  zel_section *register_section;
  uint8_t header[CORE_HEADER_SIZE];
};

}  // namespace

const zel_target *zel_trad_core_recognize(zel *file) {
  uint8_t header[CORE_HEADER_SIZE];
  if (zel_file_read(header, 1, CORE_HEADER_SIZE, file) != CORE_HEADER_SIZE) {
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  if (zel_get_le16(header) != CORE_MAGIC) return nullptr;
  auto *core =
      static_cast<zel_trad_core_data *>(zel_file_alloc_zeroed(file, sizeof(zel_trad_core_data)));
  if (core == nullptr) return nullptr;
  // The header is kept because the local buffer goes away on return.
  std::memcpy(core->header, header, CORE_HEADER_SIZE);

  zel_section *sections[4];
  for (zel_section *&s : sections) {
    s = static_cast<zel_section *>(zel_file_alloc_zeroed(file, sizeof(zel_section)));
    if (s == nullptr) return nullptr;
    s->flags = SEC_ALLOC | SEC_LOAD | SEC_HAS_CONTENTS;
    s->alignment_power = 2;
  }
  // Takes the size from the two ends, so a section's end address is one past its last byte; 0x2000
  // to 0x2800 gives 0x800 bytes.
  auto fill = [&](zel_section *s, const char *name, zel_vma start, zel_vma end, uint32_t position) {
    s->name = name;
    s->vma = s->lma = start;
    s->raw_size = s->cooked_size = end - start;
    s->file_position = static_cast<zel_file_ptr>(position);
  };
  fill(sections[0], ".stack", zel_get_le32(header + 44), zel_get_le32(header + 36),
       zel_get_le32(header + 40));
  fill(sections[1], ".data", zel_get_le32(header + 4), zel_get_le32(header + 8),
       zel_get_le32(header + 12));
  fill(sections[2], ".heap", zel_get_le32(header + 16), zel_get_le32(header + 28),
       zel_get_le32(header + 24));
  // The header word is negated to give the start address. The size is still 336, because the start
  // cancels out in the subtraction even where the end address wraps.
  zel_vma registers = 0 - zel_get_le32(header + 48);
  // File position 0 makes the register section's contents the header itself.
  fill(sections[3], ".reg", registers, registers + CORE_HEADER_SIZE, 0);
  // Replaces the flags set in the loop: the registers have contents but are not part of the
  // process's loaded memory.
  sections[3]->flags = SEC_HAS_CONTENTS;
  // Links the first three to their successors; the last one's next is null from the zeroed
  // allocation.
  for (int i = 0; i < 3; i++) sections[i]->next = sections[i + 1];

  core->stack_section = sections[0];
  core->data_section = sections[1];
  core->heap_section = sections[2];
  core->register_section = sections[3];
  file->private_data = core;
  file->sections = sections[0];
  file->section_count = 4;
  return file->target;
}

const char *zel_trad_core_failing_command(zel *) { return nullptr; }

int zel_trad_core_failing_signal(zel *) { return -1; }

bool zel_trad_core_matches_executable(zel *, zel *) { return true; }

}  // namespace objlib
