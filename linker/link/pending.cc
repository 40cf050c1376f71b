// Routines whose code has not been written yet. Each reports "sorry, not
// implemented" through the message formatter and marks the link failed;
// none pretends to succeed.
#include "linker/link/wex.h"

namespace linker {

namespace {
void not_implemented(const char *name) { error_message("%X%P: sorry, not implemented: %s\n", name); }
}  // namespace

void print_memory_configuration() { not_implemented("print_memory_configuration"); }
void map_archive_member(zel *, const char *) { not_implemented("map_archive_member"); }
void map_common_symbol(zel_link_hash_entry *, zel_vma, zel_section *) { not_implemented("map_common_symbol"); }
void cref_add_reference(const char *, zel *, zel_section *) { not_implemented("cref_add_reference"); }
void print_cref_table(FILE *) { not_implemented("print_cref_table"); }

}  // namespace linker
