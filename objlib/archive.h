// Archives as the object-file tools reach them: walking the members of an
// archive opened for reading. The member records are ordinary open-file
// records (objlib.h) whose reads go through the archive's host file.
#pragma once

#include "objlib/objlib.h"

namespace objlib {

// The member after PREVIOUS (the first member for null), through the
// archive's target; null with "Invalid operation" unless the file is an
// archive not opened for writing, and with "No more archived files" after
// the last member.
zel *zel_open_next_member(zel *archive, zel *previous);
// The member that defines the symbol of index entry INDEX.
zel *zel_get_elt_at_index(zel *archive, long index);
// The member whose header lies at POSITION, from the archive's member cache
// or newly made.
zel *zel_member_at_position(zel *archive, zel_file_ptr position);

}  // namespace objlib
