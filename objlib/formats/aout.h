// The a.out-dov object format: the exec header, the private record of an
// open file and the routines its target record and its symbol code share.
#pragma once

#include "objlib/objlib.h"

namespace objlib {

// A string table of a file being written (file/internal.h).
struct zel_string_table;

constexpr uint32_t AOUT_HEADER_SIZE = 32;
constexpr uint32_t AOUT_SYMBOL_SIZE = 12;
constexpr uint32_t AOUT_RELOC_SIZE = 8;
constexpr uint32_t AOUT_MACHINE_I386 = 100;

enum : uint32_t { OMAGIC = 0x107, NMAGIC = 0x108, ZMAGIC = 0x10b, QMAGIC = 0xcc };

// The type byte of a symbol entry. The external bit is or-ed into the
// section, indirect, set and common types; the bits of AOUT_TYPE_BITS name
// the type without it. A type with a bit of AOUT_STAB is a debugging entry
// (a stab), but for the host port's two types of its own.
enum : uint8_t {
  AOUT_UNDF = 0x00, AOUT_EXT = 0x01, AOUT_ABS = 0x02, AOUT_TEXT = 0x04, AOUT_DATA = 0x06,
  AOUT_BSS = 0x08, AOUT_INDR = 0x0a, AOUT_FN_SEQ = 0x0c, AOUT_WEAKU = 0x0d, AOUT_WEAKA = 0x0e,
  AOUT_WEAKT = 0x0f, AOUT_WEAKD = 0x10, AOUT_WEAKB = 0x11, AOUT_COMM = 0x12, AOUT_SETA = 0x14,
  AOUT_SETT = 0x16, AOUT_SETD = 0x18, AOUT_SETB = 0x1a, AOUT_SETV = 0x1c, AOUT_WARNING = 0x1e,
  AOUT_FN = 0x1f, AOUT_TYPE_BITS = 0x1e, AOUT_STAB = 0xe0, AOUT_HOST_TYPE69 = 0x69,
  AOUT_HOST_TYPE6B = 0x6b,
};

// Bits of a relocation entry's last byte (the length takes bits 1 and 2;
// the jump-table, relative and copy bits follow the base-relative one).
enum : uint8_t { AOUT_RELOC_PCREL = 0x01, AOUT_RELOC_EXTERN = 0x08, AOUT_RELOC_BASEREL = 0x10 };

// Whether a symbol type byte makes a debugging (stab) entry; the two host
// types that share those bits are none.
constexpr bool aout_is_debugging(uint8_t type) {
  return (type & AOUT_STAB) != 0 && type != AOUT_HOST_TYPE69 && type != AOUT_HOST_TYPE6B;
}

// Where the symbol of a non-debugging entry lies and what it is, as the
// symbol reader reads the type byte; the linker reads the types it enters
// as plain definitions and references the same way.
enum class aout_place : uint8_t { absolute, undefined, common, text, data, bss, indirect };
struct aout_type_meaning {
  aout_place place;
  uint32_t flags;
  bool visible;   // SYM_GLOBAL with the external bit, else SYM_LOCAL, joins the flags
  bool relative;  // the value becomes value - the section's address
  bool added;     // the flags are added to the symbol's own
};
// The meaning of a type byte (value tells a common symbol, of nonzero size,
// from an undefined one).
aout_type_meaning aout_meaning_of(uint8_t type, zel_vma value);

struct zel_aout_exec {
  uint32_t info;
  uint32_t header_offset;
  uint32_t text;
  uint32_t data;
  uint32_t bss;
  uint32_t symbols;
  uint32_t entry;
  uint32_t text_relocs;
  uint32_t data_relocs;
};

struct zel_aout_symbol {
  zel_symbol symbol;
  int16_t description;
  int8_t other;
  uint8_t type;
};

enum zel_aout_subformat : int { AOUT_DEFAULT_FORMAT = 0, AOUT_Q_MAGIC_FORMAT = 2 };
enum zel_aout_magic_kind : int {
  AOUT_UNDECIDED = 0,
  AOUT_Z_MAGIC = 1,
  AOUT_O_MAGIC = 2,
  AOUT_N_MAGIC = 3
};

struct zel_aout_data {
  zel_aout_exec *exec_header;
  zel_aout_symbol *symbols;
  zel_section *text_section;
  zel_section *data_section;
  zel_section *bss_section;
  zel_file_ptr symbol_file_position;
  zel_file_ptr string_file_position;
  uint32_t reloc_entry_size;
  uint32_t symbol_entry_size;
  uint32_t page_size;
  uint32_t segment_size;
  uint32_t zmagic_disk_block_size;
  uint32_t exec_header_size;
  zel_aout_subformat subformat;
  zel_aout_magic_kind magic_kind;
  char *line_buffer;
  uint8_t *external_symbols;
  uint32_t external_symbol_count;
  char *external_strings;
  uint32_t external_string_size;
  void **symbol_hashes;
};

struct zel_aout_backend {
  bool zmagic_mapped_contiguous;
  bool text_includes_header;
  zel_vma default_text_vma;
  bool (*set_sizes)(zel *);
  bool exec_header_not_counted;
  void *add_dynamic_symbols;
  void *add_one_symbol;
  void *link_dynamic_object;
  void *write_dynamic_symbol;
  void *check_dynamic_reloc;
  void *finish_dynamic_link;
};

extern const zel_aout_backend zel_aout_backend_dov;

// The a.out record of a file.
inline zel_aout_data *zel_aout_tdata(const zel *file) {
  return static_cast<zel_aout_data *>(file->private_data);
}

// The section of FILE that a place names.
zel_section *zel_aout_place_section(const zel *file, aout_place place);

// Where the parts of a file with this header lie, by the reading rules.
struct zel_aout_layout {
  uint32_t text_position;
  zel_size text_size;
  zel_vma text_address;
  zel_vma data_address;
  zel_vma bss_address;
  uint32_t data_position;
  uint32_t text_reloc_position;
  uint32_t data_reloc_position;
  uint32_t symbol_position;
  uint32_t string_position;
};
// The layout of the file whose header is exec (by its magic number).
zel_aout_layout zel_aout_positions(const zel_aout_exec &exec);

// Object format slots, each as its zel_target slot says: recognize (the
// target, or null with ZEL_ERROR_WRONG_FORMAT and the file as it was),
// make_object, write_object (the header, symbols, relocations and strings
// at close), free_cached_data (the symbol tables read), the new-section
// hook, copy_section_data (the subformat between a.out files),
// set_architecture, set_section_contents (laying the file out first; bss
// has no contents: ZEL_ERROR_NO_CONTENTS), headers_size (the exec header).
// adjust_layout settles the magic number and the section positions once,
// writing the padding; *text_size the text's size. False with the error set
// on a failure.
const zel_target *zel_aout_dov_recognize(zel *file);
bool zel_aout_dov_make_object(zel *file);
bool zel_aout_dov_write_object(zel *file);
bool zel_aout_free_cached_data(zel *file);
bool zel_aout_new_section_hook(zel *file, zel_section *section);
bool zel_aout_dov_copy_section_data(zel *input, zel_section *input_section, zel *output,
                                    zel_section *output_section);
bool zel_aout_set_architecture(zel *file, int code, uint32_t machine);
bool zel_aout_set_section_contents(zel *file, zel_section *section, const void *bytes,
                                   zel_file_ptr offset, zel_size count);
int zel_aout_headers_size(zel *file, bool relocatable);
bool zel_aout_adjust_layout(zel *file, zel_size *text_size);

// Symbols and relocations: reading the symbol entries once (bounds checked
// against the file), writing the output symbols with their string table and
// a section's relocations; the symbol and relocation slots as the ELF ones
// do (get_line_numbers: none, null; nearest_line from the stabs, false when
// nothing is known); type_for_code the standard type of a generic code, or
// null. False or -1 with the error set on a failure.
bool zel_aout_read_external_symbols(zel *file);
bool zel_aout_write_symbols(zel *file);
bool zel_aout_write_section_relocs(zel *file, zel_section *section);
bool zel_aout_write_string_table(zel *file, zel_string_table *table);
long zel_aout_symtab_bound(zel *file);
long zel_aout_read_symtab(zel *file, zel_symbol **array);
zel_symbol *zel_aout_make_empty_symbol(zel *file);
void zel_aout_print_symbol(zel *file, FILE *stream, zel_symbol *symbol, int how);
void zel_aout_symbol_info(zel *file, zel_symbol *symbol, zel_symbol_info *info);
void *zel_aout_get_line_numbers(zel *file, zel_symbol *symbol);
bool zel_aout_nearest_line(zel *file, zel_section *section, zel_symbol **symbols, zel_vma offset,
                           const char **filename, const char **function_name, unsigned *line);
long zel_aout_read_compact_symbols(zel *file, bool dynamic, void **array, unsigned *element_size);
zel_symbol *zel_aout_compact_to_symbol(zel *file, bool dynamic, const void *entry,
                                       zel_symbol *symbol);
long zel_aout_reloc_bound(zel *file, zel_section *section);
long zel_aout_read_relocs(zel *file, zel_section *section, zel_reloc **array, zel_symbol **symbols);
const zel_reloc_type_info *zel_aout_type_for_code(zel *file, zel_reloc_code code);
// The standard relocation type of slot INDEX (0 to 40); null for an empty slot.
const zel_reloc_type_info *zel_aout_target_type(unsigned index);

}  // namespace objlib
