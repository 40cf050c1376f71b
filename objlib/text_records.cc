// The character reader of the text formats (S-records, Intel hex,
// Tektronix hex).
#include "objlib/formats.h"

namespace objlib {

int zel_text_get_char(zel *file, bool *read_failed) {
  uint8_t byte;
  if (zel_file_read(&byte, 1, 1, file) != 1) {
    if (zel_get_error_code() != ZEL_ERROR_FILE_TRUNCATED) *read_failed = true;
    return -1;
  }
  return byte;
}

bool zel_default_set_architecture(zel *file, int code, uint32_t machine) {
  if (code == ZEL_ARCH_UNKNOWN) {
    file->arch = &zel_unknown_arch;
    return true;
  }
  return zel_select_arch_record(file, code, machine);
}

}  // namespace objlib
