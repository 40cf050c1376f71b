// Routines that fill target slots and library operations whose code has not
// been written yet. Each reports "sorry, not implemented" through the error
// handler and fails with "Invalid operation"; none pretends to succeed.
// Recognisers first check the signature of their format, so that a file of
// another format is still simply "File in wrong format" and format detection
// answers as it will once the real routine exists.
#include <cstring>

#include "objlib/elf.h"
#include "objlib/target_slots.h"

namespace objlib {

namespace {

void not_implemented(const char *name) {
  zel_error_handler("sorry, not implemented: %s", name);
  zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
}

}  // namespace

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

}  // namespace objlib
