// Routines of the debugging-information library that are not written yet.
// Each reports that it is missing and ends the run with the error status.
#include <cstdio>

#include "objlib/util/util.h"
#include "tools/debuginfo/stabs.h"

namespace debuginfo {

debug_type *parse_stab_argtypes(debug_handle *, stab_handle *, debug_type *, const char *,
                                const char *, debug_type *, const char *, bool, bool,
                                const char **) {
  fprintf(stderr, "sorry, not implemented: parse_stab_argtypes\n");
  util::exit_with_cleanup(1);
}

}  // namespace debuginfo
