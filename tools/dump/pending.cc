// Routines of the debugging-information library that are not written yet.
// Each reports that it is missing and ends the run with the error status.
#include "tools/dump/debugging.h"
#include "tools/dump/vindle.h"
#include "objlib/util/util.h"

namespace debuginfo {

namespace {
[[noreturn]] void not_implemented(const char *name) {
  dump::dumper_message("sorry, not implemented: %s", name);
  util::exit_with_cleanup(1);
}
}  // namespace

debug_handle *debug_read_object(objlib::zel *, objlib::zel_symbol **, long) {
  not_implemented("debug_read_object");
}

bool prdbg_print_handle(FILE *, debug_handle *) { not_implemented("prdbg_print_handle"); }

}  // namespace debuginfo
