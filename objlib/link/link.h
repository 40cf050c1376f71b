// The library's public header for the linker (objlib.h names it): the link
// records shared by the linker and the library (the link hash table and its
// entries, link orders, the link information and the link callbacks), the
// generic link operations built on them, and the entry points of the ELF
// link that the linker calls.
#pragma once

#include <cstdint>

#include "objlib/objlib.h"

namespace objlib {

enum zel_link_hash_type {
  ZEL_LINK_HASH_NEW = 0,
  ZEL_LINK_HASH_UNDEFINED = 1,
  ZEL_LINK_HASH_UNDEFWEAK = 2,
  ZEL_LINK_HASH_DEFINED = 3,
  ZEL_LINK_HASH_DEFWEAK = 4,
  ZEL_LINK_HASH_COMMON = 5,
  ZEL_LINK_HASH_INDIRECT = 6,
  ZEL_LINK_HASH_WARNING = 7,
};

// Where a common symbol is to be allocated if it stays common.
struct zel_link_hash_common {
  unsigned alignment_power;
  zel_section *section;
};

// The common beginning of every entry of a link hash table.
struct zel_link_hash_entry {
  zel_hash_entry root;
  zel_link_hash_type type;
  // The next entry of the undefined list; an entry off the list that has
  // been referenced points to itself.
  zel_link_hash_entry *next;
  union {
    struct {
      zel *referrer;  // undefined, undefweak
    } undef;
    struct {
      zel_vma value;  // defined, defweak
      zel_section *section;
    } def;
    struct {
      zel_vma size;  // common
      zel_link_hash_common *p;
    } c;
    struct {
      zel_link_hash_entry *link;  // indirect, warning
      const char *warning;
    } i;
  } u;
};

// True for an entry that is defined, strongly or weakly.
inline bool zel_link_hash_is_defined(const zel_link_hash_entry *h) {
  return h->type == ZEL_LINK_HASH_DEFINED || h->type == ZEL_LINK_HASH_DEFWEAK;
}

struct zel_link_hash_table {
  zel_hash_table table;
  const zel_target *creator;
  zel_link_hash_entry *undefs;
  zel_link_hash_entry *undefs_tail;
  // How many common records the table's entries were given: a table that
  // gave none has no common entry, and its walks for them can be spared.
  uint32_t commons_made;
};

// Entries of the tables made by zel_generic_link_hash_table_create.
struct zel_generic_link_hash_entry {
  zel_link_hash_entry root;
  bool written;
  zel_symbol *sym;
};

enum zel_link_order_type {
  ZEL_UNDEFINED_LINK_ORDER = 0,
  ZEL_INDIRECT_LINK_ORDER = 1,
  ZEL_FILL_LINK_ORDER = 2,
  ZEL_DATA_LINK_ORDER = 3,
  ZEL_SECTION_RELOC_LINK_ORDER = 4,
  ZEL_SYMBOL_RELOC_LINK_ORDER = 5,
};

struct zel_link_order_reloc {
  zel_reloc_code reloc;
  union {
    zel_section *section;
    const char *name;
  } u;
  zel_vma addend;
};

// One piece of an output section's contents.
struct zel_link_order {
  zel_link_order *next;
  zel_link_order_type type;
  zel_vma offset;
  zel_vma size;
  union {
    struct {
      zel_section *section;
    } indirect;
    struct {
      unsigned value;
    } fill;
    struct {
      uint8_t *contents;
    } data;
    struct {
      zel_link_order_reloc *p;
    } reloc;
  } u;
};

enum zel_link_strip {
  ZEL_STRIP_NONE = 0,
  ZEL_STRIP_DEBUGGER = 1,
  ZEL_STRIP_SOME = 2,
  ZEL_STRIP_ALL = 3,
};

enum zel_link_discard {
  ZEL_DISCARD_NONE = 0,
  ZEL_DISCARD_L = 1,
  ZEL_DISCARD_ALL = 2,
};

// How the library reports link events; true lets the operation go on.
struct zel_link_callbacks {
  bool (*archive_member_included)(zel_link_info *info, zel *member, const char *name);
  bool (*multiple_definition)(zel_link_info *info, const char *name, zel *old_file,
                              zel_section *old_section, zel_vma old_value, zel *new_file,
                              zel_section *new_section, zel_vma new_value);
  bool (*multiple_common)(zel_link_info *info, const char *name, zel *old_file,
                          zel_link_hash_type old_type, zel_vma old_size, zel *new_file,
                          zel_link_hash_type new_type, zel_vma new_size);
  bool (*add_to_set)(zel_link_info *info, zel_link_hash_entry *entry, zel_reloc_code reloc,
                     zel *file, zel_section *section, zel_vma value);
  bool (*constructor)(zel_link_info *info, bool constructor, const char *name, zel *file,
                      zel_section *section, zel_vma value);
  bool (*warning)(zel_link_info *info, const char *warning, const char *symbol, zel *file,
                  zel_section *section, zel_vma address);
  bool (*undefined_symbol)(zel_link_info *info, const char *name, zel *file,
                           zel_section *section, zel_vma address);
  bool (*reloc_overflow)(zel_link_info *info, const char *name, const char *reloc_name,
                         zel_vma addend, zel *file, zel_section *section, zel_vma address);
  bool (*reloc_dangerous)(zel_link_info *info, const char *message, zel *file,
                          zel_section *section, zel_vma address);
  bool (*unattached_reloc)(zel_link_info *info, const char *name, zel *file,
                           zel_section *section, zel_vma address);
  bool (*notice)(zel_link_info *info, const char *name, zel *file, zel_section *section,
                 zel_vma value);
};

// Filled by the linker; the library only reads it.
struct zel_link_info {
  const zel_link_callbacks *callbacks;
  bool relocatable;
  bool shared;
  bool symbolic;
  bool traditional_format;
  zel_link_strip strip;
  zel_link_discard discard;
  unsigned lprefix_len;
  const char *lprefix;
  bool keep_memory;
  zel *input_files;
  zel_section *create_object_symbols_section;
  zel_link_hash_table *hash;
  zel_hash_table *keep_hash;
  bool notice_all;
  zel_hash_table *notice_hash;
  zel_hash_table *wrap_hash;
};

// Link hash table. init sets up a table for the output file whose entries
// routine makes (false when memory runs out). lookup gives the entry of
// name (made when create; copy keeps a copy of the name), following
// indirect and warning entries when follow (null with ZEL_ERROR_BAD_VALUE
// past a chain too long); the wrapped form first applies --wrap (__wrap_
// and __real_ names). traverse calls routine on every entry until it
// returns false; add_undef appends an entry to the list of undefined ones
// (once). The generic table is made on the file's memory (null when it
// runs out); new_link_order appends an empty link order to a section;
// count_link_order_relocs counts the relocation link orders from first.
bool zel_link_hash_table_init(zel_link_hash_table *table, zel *file,
                              zel_hash_new_entry_routine routine);
zel_hash_entry *zel_link_hash_new_entry(zel_hash_entry *entry, zel_hash_table *table,
                                        const char *name);
zel_link_hash_entry *zel_link_hash_lookup(zel_link_hash_table *table, const char *name,
                                          bool create, bool copy, bool follow);
zel_link_hash_entry *zel_link_hash_lookup_wrapped(zel *file, zel_link_info *info,
                                                  const char *name, bool create, bool copy,
                                                  bool follow);
// The same lookups of a name whose length and key are known.
zel_link_hash_entry *zel_link_hash_lookup(zel_link_hash_table *table, const zel_hash_name &name,
                                          bool create, bool copy, bool follow);
zel_link_hash_entry *zel_link_hash_lookup_wrapped(zel *file, zel_link_info *info,
                                                  const zel_hash_name &name, bool create,
                                                  bool copy, bool follow);
void zel_link_hash_traverse(zel_link_hash_table *table,
                            bool (*routine)(zel_link_hash_entry *, void *), void *data);
void zel_link_add_undef(zel_link_hash_table *table, zel_link_hash_entry *entry);
zel_link_hash_table *zel_generic_link_hash_table_create(zel *file);
zel_hash_entry *zel_generic_link_hash_new_entry(zel_hash_entry *entry, zel_hash_table *table,
                                                const char *name);
zel_link_order *zel_new_link_order(zel *file, zel_section *section);
unsigned zel_count_link_order_relocs(zel_link_order *first);

// Adding symbols, archive search, common symbols.
bool zel_generic_link_add_one_symbol(zel_link_info *info, zel *file, const char *name,
                                     uint32_t flags, zel_section *section, zel_vma value,
                                     const char *string, bool copy, bool collect,
                                     zel_link_hash_entry **hashp);
bool zel_generic_link_add_symbols(zel *file, zel_link_info *info);
bool zel_generic_link_read_symbols(zel *file);
bool zel_generic_link_add_symbol_list(zel *file, zel_link_info *info, uint32_t count,
                                      zel_symbol **symbols, bool collect);
using zel_archive_member_check = bool (*)(zel *member, zel_link_info *info, bool *needed);
bool zel_generic_link_add_archive_symbols(zel *archive, zel_link_info *info,
                                          zel_archive_member_check check);
bool zel_generic_link_check_member(zel *member, zel_link_info *info, bool *needed);
zel *zel_link_hash_entry_file(zel_link_hash_entry *entry);

// Stab merging in a final link. LINK_INFO is the link's merging state
// (null at first), SECTION_INFO that of one input ".stab" section.
bool zel_link_section_stabs(zel *file, void **link_info, zel_section *stab, zel_section *stabstr,
                            void **section_info);
bool zel_write_section_stabs(zel *output, zel_section *stab, void **section_info, uint8_t *contents);
bool zel_write_stab_strings(zel *output, void **link_info);

// Generic final link.
bool zel_generic_final_link(zel *output, zel_link_info *info);
bool zel_generic_link_output_symbols(zel *output, zel *input, zel_link_info *info,
                                     uint32_t *capacity);
bool zel_generic_add_output_symbol(zel *output, uint32_t *capacity, zel_symbol *symbol);
void zel_set_symbol_from_hash(zel_symbol *symbol, zel_link_hash_entry *entry);
bool zel_default_link_order(zel *output, zel_link_info *info, zel_section *section,
                            zel_link_order *order);
bool zel_default_indirect_link_order(zel *output, zel_link_info *info, zel_section *section,
                                     zel_link_order *order, bool generic_caller);
bool zel_default_fill_link_order(zel *output, zel_link_info *info, zel_section *section,
                                 zel_link_order *order);
bool zel_generic_reloc_link_order(zel *output, zel_link_info *info, zel_section *section,
                                  zel_link_order *order);

// The ELF link's entry points. A shared object named by another one (its
// DT_NEEDED entries).
struct zel_elf_needed {
  zel_elf_needed *next;
  zel *by;
  const char *name;
};
// Enters name, assigned by the script (provide: only when not defined), as a
// regular definition in the ELF link table, dynamic when it must be; true
// and nothing for a link table of another format, false when memory runs out.
bool zel_elf32_record_assignment(zel *output, zel_link_info *info, const char *name, bool provide);
// The DT_NEEDED name of a shared object (set and read; null for none or for
// a file that is no ELF object), and the shared objects the link needs
// (null for a link table of another format).
void zel_elf_set_needed_name(zel *file, const char *name);
const char *zel_elf_get_needed_name(zel *file);
zel_elf_needed *zel_elf_get_needed_list(zel *file, zel_link_info *info);
// Sizes the dynamic sections before layout (SONAME, RPATH, the symbols
// exported); *interp the .interp section when there is one; false on a
// failure to allocate or add.
bool zel_elf32_compute_dynamic_sizes(zel *output, const char *soname, const char *rpath,
                                     bool export_dynamic, zel_link_info *info,
                                     zel_section **interp);

// A symbol the generic link enters into the table: global, weak, a
// constructor, a warning or indirect, or in the undefined, common or
// indirect section.
inline bool is_global_like(const zel_symbol *p) {
  return (p->flags & (SYM_GLOBAL | SYM_WEAK | SYM_CONSTRUCTOR | SYM_WARNING | SYM_INDIRECT)) != 0 ||
         zel_is_und_section(p->section) || zel_is_com_section(p->section) ||
         zel_is_ind_section(p->section);
}

// Whether the strip setting keeps a local symbol of the name.
inline bool kept_by_strip(zel_link_info *info, const char *name) {
  if (info->strip == ZEL_STRIP_ALL) return false;
  if (info->strip == ZEL_STRIP_SOME &&
      (info->keep_hash == nullptr || zel_hash_lookup(info->keep_hash, name, false, false) == nullptr))
    return false;
  return true;
}

}  // namespace objlib
