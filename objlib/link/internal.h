// Routines shared between the link code's own source files; not for the
// linker, whose header is objlib/link/link.h.
#pragma once

#include <cstdint>

#include "objlib/file/internal.h"
#include "objlib/link/link.h"

namespace objlib {

// The input section of a link order read into buffer with its relocations
// applied, through the input target's slot; null when that fails.
uint8_t *zel_get_relocated_section_contents(zel *output, zel_link_info *info,
                                            zel_link_order *order, uint8_t *buffer,
                                            bool relocatable, zel_symbol **symbols);

}  // namespace objlib
