// The debugging-information reader and printer that --debugging calls.
#pragma once

#include <cstdio>

#include "objlib/objlib.h"

namespace debuginfo {

struct debug_handle;

// Reads the debugging information of FILE; null after reporting why.
debug_handle *debug_read_object(objlib::zel *file, objlib::zel_symbol **symbols,
                                long symbol_count);
// Prints the information as C-like text; false on failure.
bool prdbg_print_handle(FILE *stream, debug_handle *handle);

}  // namespace debuginfo
