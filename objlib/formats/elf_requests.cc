// What a caller asks of an ELF output through the generic interface: the
// small-data size and the program headers a linker script requests. Other
// formats ignore both.
#include <cstring>

#include "objlib/formats/elf.h"

namespace objlib {

// The size is recorded only for an ELF object whose private data exists; for other files the call
// does nothing and reports no error.
void zel_set_gpsize(zel *file, int size) {
  if (file->target->flavour == ZEL_FLAVOUR_ELF && file->kind == ZEL_OBJECT &&
      file->private_data != nullptr)
    zel_elf_tdata(file)->small_data_size = size;
}

bool zel_record_phdr(zel *file, uint32_t type, bool flags_valid, uint32_t flags,
                     bool address_valid, zel_vma address, bool includes_file_header,
                     bool includes_program_headers, uint32_t count,
                     zel_section **sections) {
  if (file->target->flavour != ZEL_FLAVOUR_ELF) return true;
  if (file->private_data == nullptr) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  // The record ends in an array that already has one slot, so three sections add two pointers and
  // no sections add nothing.
  size_t size = sizeof(zel_phdr_request) + (count == 0 ? 0 : count - 1) * sizeof(zel_section *);
  auto *request = static_cast<zel_phdr_request *>(
      zel_file_alloc_zeroed(file, static_cast<zel_size>(size)));
  if (request == nullptr) return false;
  request->type = type;
  request->flags = flags;
  request->address = address;
  request->flags_valid = flags_valid & 1;
  request->address_valid = address_valid & 1;
  request->includes_file_header = includes_file_header & 1;
  request->includes_program_headers = includes_program_headers & 1;
  request->section_count = count;
  // The pointers are copied, so the caller keeps its array, but the sections themselves must
  // outlive the request.
  if (count != 0) std::memcpy(request->sections, sections, count * sizeof(zel_section *));
  // Walks to the last link so that the requests keep the order of the calls. Once one is present,
  // map_sections_to_segments builds no map of its own.
  zel_phdr_request **tail = &zel_elf_tdata(file)->segment_map;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = request;
  return true;
}

}  // namespace objlib
