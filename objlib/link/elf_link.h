// The ELF link's own records and routines: the ELF link hash table and its
// entries, adding ELF objects, shared objects and archives, the dynamic
// sections, the link hooks of the i386 back end and the ELF final link. The
// entry points the linker calls (the script's assignments, the dynamic
// sizing, the DT_NEEDED names) are declared in objlib/link/link.h.
#pragma once

#include <cstdint>

#include "objlib/formats/elf.h"
#include "objlib/link/internal.h"
#include "objlib/link/link.h"

namespace objlib {

// Flags of zel_elf_link_hash_entry::elf_flags.
enum : uint8_t {
  ELF_LINK_HASH_REF_REGULAR = 0x01,
  ELF_LINK_HASH_DEF_REGULAR = 0x02,
  ELF_LINK_HASH_REF_DYNAMIC = 0x04,
  ELF_LINK_HASH_DEF_DYNAMIC = 0x08,
  ELF_LINK_HASH_DYNAMIC_ADJUSTED = 0x10,
  ELF_LINK_HASH_NEEDS_COPY = 0x20,
  ELF_LINK_HASH_NEEDS_PLT = 0x40,
  ELF_LINK_NON_ELF = 0x80,
};

struct zel_elf_link_hash_entry {
  zel_link_hash_entry root;
  int32_t indx;  // output symbol index; -2: a relocation needs it written
  uint32_t size;
  int32_t dynindx;
  uint32_t dynstr_index;
  zel_elf_link_hash_entry *weakdef;
  int32_t got_offset;  // bit 0 set once the entry is filled
  int32_t plt_offset;
  uint8_t elf_type;
  uint8_t elf_flags;
};

// The entry that an indirect or warning entry stands for (the walk is
// bounded, so that a circle of indirections ends).
zel_elf_link_hash_entry *zel_elf_real_entry(zel_elf_link_hash_entry *h);
inline bool zel_elf_is_defined(const zel_elf_link_hash_entry *h) {
  return zel_link_hash_is_defined(&h->root);
}
// An internal-consistency report of the source unit UNIT at LINE when
// CONDITION does not hold.
inline void zel_link_check(bool condition, const char *unit, int line) {
  if (!condition) zel_assertion_failed(unit, line);
}

struct zel_elf_link_hash_table {
  zel_link_hash_table root;
  bool dynamic_sections_created;
  zel *dynobj;
  int32_t dynsymcount;
  zel_string_table *dynstr;
  uint32_t bucketcount;
  zel_elf_needed *needed;
  zel_elf_link_hash_entry *hgot;
  void *stab_info;
};

inline zel_elf_link_hash_table *zel_elf_hash_table(zel_link_info *info) {
  return reinterpret_cast<zel_elf_link_hash_table *>(info->hash);
}

// Whether the link table was made by an ELF target.
bool zel_elf_link_table_is_elf(zel_link_info *info);

// Data of the two walks of the dynamic sizing step.
struct zel_elf_walk_data {
  bool failed;
  zel_link_info *info;
};

// The dynamic tags this library writes.
enum : uint32_t {
  DT_NULL = 0,
  DT_NEEDED = 1,
  DT_PLTRELSZ = 2,
  DT_PLTGOT = 3,
  DT_HASH = 4,
  DT_STRTAB = 5,
  DT_SYMTAB = 6,
  DT_RELA = 7,
  DT_RELASZ = 8,
  DT_RELAENT = 9,
  DT_STRSZ = 10,
  DT_SYMENT = 11,
  DT_INIT = 12,
  DT_FINI = 13,
  DT_SONAME = 14,
  DT_RPATH = 15,
  DT_SYMBOLIC = 16,
  DT_REL = 17,
  DT_RELSZ = 18,
  DT_RELENT = 19,
  DT_PLTREL = 20,
  DT_DEBUG = 21,
  DT_TEXTREL = 22,
  DT_JMPREL = 23,
};

// The typed forms of the back end's link hooks.
using zel_elf_create_dynamic_sections_hook = bool (*)(zel *file, zel_link_info *info);
using zel_elf_check_relocs_hook = bool (*)(zel *input, zel_link_info *info, zel_section *section,
                                           const zel_elf_internal_rela *relocs);
using zel_elf_adjust_dynamic_symbol_hook = bool (*)(zel_link_info *info, zel_elf_link_hash_entry *entry);
using zel_elf_size_dynamic_sections_hook = bool (*)(zel *output, zel_link_info *info);
using zel_elf_relocate_section_hook = bool (*)(zel *output, zel_link_info *info, zel *input,
                                               zel_section *section, uint8_t *contents,
                                               const zel_elf_internal_rela *relocs,
                                               const zel_elf_internal_symbol *local_symbols,
                                               zel_section **local_sections);
using zel_elf_finish_dynamic_symbol_hook = bool (*)(zel *output, zel_link_info *info,
                                                    zel_elf_link_hash_entry *entry,
                                                    zel_elf_internal_symbol *symbol);
using zel_elf_finish_dynamic_sections_hook = bool (*)(zel *output, zel_link_info *info);

// A hook of the back-end record in its typed form, or FALLBACK when the
// record leaves the slot empty.
template <typename F>
F zel_elf_backend_hook(const void *slot, F fallback) {
  return slot != nullptr ? reinterpret_cast<F>(const_cast<void *>(slot)) : fallback;
}

// Hash table and adding symbols.
zel_hash_entry *zel_elf_link_hash_new_entry(zel_hash_entry *entry, zel_hash_table *table,
                                            const char *name);
bool zel_elf32_add_archive_symbols(zel *archive, zel_link_info *info);
bool zel_elf32_add_object_symbols(zel *file, zel_link_info *info);
bool zel_elf32_export_dynamic_symbol(zel_link_hash_entry *entry, void *data);
bool zel_elf32_settle_dynamic_symbol(zel_link_hash_entry *entry, void *data);
zel_elf_internal_rela *zel_elf32_read_link_relocs(zel *file, zel_section *section,
                                                  uint8_t *external, zel_elf_internal_rela *decoded,
                                                  bool keep);

// Dynamic sections.
bool zel_elf32_make_dynamic_sections(zel *file, zel_link_info *info);
bool zel_elf_make_backend_dynamic_sections(zel *file, zel_link_info *info);
bool zel_elf_make_got_section(zel *file, zel_link_info *info);
bool zel_elf32_append_dynamic_entry(zel_link_info *info, uint32_t tag, uint32_t value);
bool zel_elf_record_dynamic_symbol(zel_link_info *info, zel_elf_link_hash_entry *entry);
uint32_t zel_elf_hash(const char *name);

// The i386 back end's link hooks.
bool zel_elf_i386_check_relocs(zel *input, zel_link_info *info, zel_section *section,
                               const zel_elf_internal_rela *relocs);
bool zel_elf_i386_adjust_dynamic_symbol(zel_link_info *info, zel_elf_link_hash_entry *entry);
bool zel_elf_i386_size_dynamic_sections(zel *output, zel_link_info *info);
bool zel_elf_i386_relocate_section(zel *output, zel_link_info *info, zel *input,
                                   zel_section *section, uint8_t *contents,
                                   const zel_elf_internal_rela *relocs,
                                   const zel_elf_internal_symbol *local_symbols,
                                   zel_section **local_sections);
bool zel_elf_i386_finish_dynamic_symbol(zel *output, zel_link_info *info,
                                        zel_elf_link_hash_entry *entry,
                                        zel_elf_internal_symbol *symbol);
bool zel_elf_i386_finish_dynamic_sections(zel *output, zel_link_info *info);

// An open ELF file; false for a null file.
inline bool is_elf_file(const zel *file) { return file != nullptr && file->target->flavour == ZEL_FLAVOUR_ELF; }

}  // namespace objlib
