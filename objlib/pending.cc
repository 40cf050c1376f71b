// Routines that fill target slots and library operations whose code has not
// been written yet. Each reports "sorry, not implemented" through the error
// handler and fails with "Invalid operation"; none pretends to succeed.
#include "objlib/aout.h"
#include "objlib/link.h"

namespace objlib {

namespace {

void not_implemented(const char *name) {
  zel_error_handler("sorry, not implemented: %s", name);
  zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
}

}  // namespace

bool zel_aout_dov_write_linked_output(zel *, zel_link_info *) {
  not_implemented("zel_aout_dov_write_linked_output");
  return false;
}

}  // namespace objlib
