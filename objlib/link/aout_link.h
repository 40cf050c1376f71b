// The a.out-dov link: the link's symbol-table entry and the target's link
// slots, which the target list names.
#pragma once

#include "objlib/formats/aout.h"
#include "objlib/link/link.h"

namespace objlib {

struct zel_aout_link_hash_entry {
  zel_link_hash_entry root;
  bool written;          // the symbol is in the output symbol table
  int32_t output_index;  // its index there; -1 none yet, -2 written even when stripping
};
// The link slots of the a.out targets: the link's symbol table (its entries
// with the output index), null when memory runs out; adding an object's
// symbols or an archive's members that define wanted ones (false with
// ZEL_ERROR_WRONG_FORMAT for another kind of file); the final link into
// the a.out output (false with the error set on any failure).
zel_link_hash_table *zel_aout_create_link_table(zel *output);
bool zel_aout_add_symbols_to_link(zel *file, zel_link_info *info);
bool zel_aout_dov_write_linked_output(zel *output, zel_link_info *info);

}  // namespace objlib
