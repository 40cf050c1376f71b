// Routines that fill slots of the target records and are implemented in
// several files of the library (archives, core files, links). The target
// records in targets.cc are built from these declarations.
#pragma once

#include "objlib/objlib.h"

namespace objlib {

// Archives.
const zel_target *zel_archive_recognize(zel *archive);
// A routine whose address goes into a target record must have exactly the slot's function type,
// since C++ converts no function pointer to another signature. Change the declaration, the
// definition and the slot type together: a definition with different parameters compiles as a
// separate overload and leaves this one undefined at link time.
bool zel_make_archive_record(zel *file);
bool zel_write_archive(zel *archive);
bool zel_read_archive_index(zel *archive);
bool zel_read_long_names(zel *archive);
bool zel_build_long_names_slash(zel *archive, char **table, zel_size *size,
                                const char **name);
void zel_put_member_name(zel *archive, const char *path, char *header);
bool zel_write_slash_index(zel *archive, unsigned long_name_size, zel_index_symbol *symbols,
                           unsigned symbol_count, int string_size);
zel_member_data *zel_read_member_header(zel *archive);
zel *zel_generic_open_next_member(zel *archive, zel *previous);
zel *zel_generic_get_elt_at_index(zel *archive, long index);
// A routine in the member_stat slot must return 0 for success, which is what
// tool_print_member_line tests for. The system's struct stat has to be declared before this line,
// or the parameter would name a new type inside objlib.
int zel_generic_member_stat(zel *member, struct stat *buffer);

// ELF core files.
const zel_target *zel_elf32_recognize_core(zel *file);
const char *zel_elf32_core_failing_command(zel *file);
int zel_elf32_core_failing_signal(zel *file);
// Both arguments have the same type, so the compiler does not catch a swapped call; the core file
// comes first.
bool zel_elf32_core_matches_executable(zel *core, zel *executable);
// The prototypes below only pass pointers to this type, so an incomplete declaration is enough
// here.
struct zel_elf_program_header;
bool zel_elf_section_from_program_header(zel *file, const zel_elf_program_header *header,
                                         int index);
bool zel_elf32_read_core_notes(zel *file, const zel_elf_program_header *header);

// Links.
uint8_t *zel_generic_relocated_contents(zel *output, zel_link_info *info,
                                        zel_link_order *order, uint8_t *buffer,
                                        bool relocatable, zel_symbol **symbols);
bool zel_generic_relax_section(zel *file, zel_section *section, zel_link_info *info,
                               bool *again);
zel_link_hash_table *zel_elf_link_hash_table_create(zel *output);
bool zel_elf32_add_symbols_to_link(zel *file, zel_link_info *info);
bool zel_elf32_final_link(zel *output, zel_link_info *info);
bool zel_generic_split_link_section(zel *file, zel_section *section);

}  // namespace objlib
