// The object-file library: open-file records, target records and format
// detection, sections, symbols, relocations, architectures, hash tables,
// archives, and the support routines the object-file tools share.
//
// This is the library's public header: it says what other directories may
// call. The programs include it and nothing deeper, with one exception: the
// linker drives links, and the records and routines of a link (the link
// information and callbacks, the link hash table, link orders, the generic
// final link and the ELF link's entry points) are its own public header,
// objlib/link/link.h. The formats' and the archive code's records, and
// every other header under objlib/, are the library's own; only its tests
// and fuzz targets include them. Every routine declared here is called by a
// program; those only the library calls are declared in the internal
// header of the subdirectory that defines them (file/internal.h,
// formats/formats.h and elf.h, archive/archive.h, link/internal.h).
// tests/objlib/public_headers.sh checks both. The assembler gives the ELF
// symbols it makes their size and a common symbol its alignment through
// functions of this header, not through the ELF code's symbol record.
//
// Every operation reports failure by its result (null, false, -1 or a short
// count) together with the library's error code; callers turn the code into
// text with zel_error_text and print it in their own format.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>

#include "support/obstack/obstack.h"
#include "objlib/reloc_codes.h"

struct stat;

namespace objlib {

// Addresses, sizes and file offsets of the targets are 32 bits.
using zel_vma = uint32_t;
using zel_size = uint32_t;
using zel_file_ptr = int32_t;

struct zel;
struct zel_section;
struct zel_symbol;
struct zel_reloc;
struct zel_reloc_type_info;
struct zel_target;
struct zel_arch_info;
struct zel_symbol_info;
// A member's header data (defined with the archives below); records of the
// archive and link code, defined with that code.
struct zel_member_data;
struct zel_pending_writes;
struct zel_read_blocks;
struct zel_index_symbol;
struct zel_link_info;
struct zel_link_order;
struct zel_link_hash_table;

// ---------------------------------------------------------------------------
// Errors and assertions

enum zel_error_code : int {
  ZEL_ERROR_NONE = 0,
  ZEL_ERROR_SYSTEM_CALL = 1,
  ZEL_ERROR_INVALID_TARGET = 2,
  ZEL_ERROR_WRONG_FORMAT = 3,
  ZEL_ERROR_INVALID_OPERATION = 4,
  ZEL_ERROR_NO_MEMORY = 5,
  ZEL_ERROR_NO_SYMBOLS = 6,
  ZEL_ERROR_NO_ARMAP = 7,
  ZEL_ERROR_NO_MORE_ARCHIVED_FILES = 8,
  ZEL_ERROR_MALFORMED_ARCHIVE = 9,
  ZEL_ERROR_FILE_NOT_RECOGNIZED = 10,
  ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED = 11,
  ZEL_ERROR_NO_CONTENTS = 12,
  ZEL_ERROR_NONREPRESENTABLE_SECTION = 13,
  ZEL_ERROR_NO_DEBUG_SECTION = 14,
  ZEL_ERROR_BAD_VALUE = 15,
  ZEL_ERROR_FILE_TRUNCATED = 16,
  ZEL_ERROR_FILE_TOO_BIG = 17,
  ZEL_ERROR_INVALID_ERROR_CODE = 18,
};

// The library's last error: every routine that fails sets it (and the
// caller reports it by zel_error_text); nothing clears it.
zel_error_code zel_get_error_code();
void zel_set_error_code(zel_error_code code);
// The message of a code; never null. Code 1 gives the host's text for the
// current host error number.
const char *zel_error_text(int code);

// The error handler: printf-style, initially the library's default, which
// writes "PROGRAM: " (see below), "warning: " while zel_errors_are_warnings,
// the message and a newline on standard error.
using zel_error_handler_type = void (*)(const char *format, ...);
extern zel_error_handler_type zel_error_handler;
// The name the default handler prints before its messages ("ZEL" when unset).
void zel_set_error_program_name(const char *name);
// While set, the default handler words its messages as warnings: a fault
// found in a file read only to learn something about another (the first
// member of an archive, read for the archive's target) is not yet the run's.
extern bool zel_errors_are_warnings;

// ---------------------------------------------------------------------------
// Architecture records

enum zel_architecture : int { ZEL_ARCH_UNKNOWN = 0, ZEL_ARCH_I386 = 8 };

struct zel_arch_info {
  int32_t bits_per_word;
  int32_t bits_per_address;
  int32_t bits_per_byte;
  zel_architecture arch_code;
  uint32_t machine;
  const char *arch_name;
  const char *printable_name;
  uint32_t section_align_power;
  bool is_default;
  const zel_arch_info *(*compatible)(const zel_arch_info *, const zel_arch_info *);
  bool (*scan)(const zel_arch_info *, const char *);
  const zel_arch_info *next;
};

extern const zel_arch_info zel_i386_arch;
extern const zel_arch_info zel_unknown_arch;
// The architectures this system knows, ended by a null entry.
extern const zel_arch_info *const zel_arch_list[];

// The architecture code, machine number and printable name of a file's
// architecture record.
zel_architecture zel_arch_code(const zel *file);
uint32_t zel_machine_number(const zel *file);
const char *zel_printable_arch_name(const zel *file);
// The architecture record a name (as -A or OUTPUT_ARCH give it) scans as, or
// null.
const zel_arch_info *zel_find_arch_by_name(const char *name);
// The printable name of the architecture record of a code and machine (0:
// the code's default), "UNKNOWN!" for none.
const char *zel_arch_mach_printable_name(int code, uint32_t machine);
// The architecture two files can be linked under: the other's when one is
// unknown, else what the record's compatible routine says (null: they are
// not compatible).
const zel_arch_info *zel_compatible_arch(const zel *first, const zel *second);

// ---------------------------------------------------------------------------
// The open-file record

enum zel_format : int { ZEL_UNKNOWN = 0, ZEL_OBJECT = 1, ZEL_ARCHIVE = 2, ZEL_CORE = 3 };
constexpr int ZEL_FORMAT_COUNT = 4;

enum zel_direction : int {
  ZEL_NO_DIRECTION = 0,
  ZEL_READ_DIRECTION = 1,
  ZEL_WRITE_DIRECTION = 2,
  ZEL_BOTH_DIRECTION = 3,
};

// File flags.
enum : uint32_t {
  HAS_RELOC = 0x001,
  EXEC_P = 0x002,
  HAS_LINENO = 0x004,
  HAS_DEBUG = 0x008,
  HAS_SYMS = 0x010,
  HAS_LOCALS = 0x020,
  DYNAMIC = 0x040,
  WP_TEXT = 0x080,
  D_PAGED = 0x100,
  ZEL_IS_RELAXABLE = 0x200,
  ZEL_TRADITIONAL_FORMAT = 0x400,
  ZEL_IN_MEMORY = 0x800,
};

struct zel_section_names;

struct zel {
  const char *filename;
  const zel_target *target;
  FILE *host_stream;
  bool cacheable;
  bool target_defaulted;
  zel *lru_prev;
  zel *lru_next;
  int64_t position;
  bool opened_once;
  bool through_temporary;  // opened by zel_open_output
  zel_format kind;
  zel_direction direction;
  uint32_t file_flags;
  int64_t origin;
  // Where the host stream stands, so that a seek to where it already is
  // costs no system call; and the size of a file opened for reading, asked
  // of the system once.  Both live on the zel that owns the stream.
  bool host_offset_known;
  bool host_one_way;
  bool host_size_known;
  int64_t host_offset;
  int64_t host_size;
  bool output_begun;
  // Writes to a file opened for writing gather here in runs of adjacent
  // bytes and reach the host file in large pieces (file/open_file.cc); while
  // this is set, the host stream's place is not the record's position.
  zel_pending_writes *pending_writes;
  // A file opened for reading is read in large blocks through this, kept on
  // the record that owns the host stream (file/open_file.cc); while it is set
  // the host stream's place is not the record's.
  zel_read_blocks *read_blocks;
  // The host status of a file opened by zel_open_ordinary_for_reading,
  // taken on the descriptor it was opened with; null otherwise.
  const struct stat *kept_status;
  zel_section *sections;
  uint32_t section_count;
  // The section zel_create_section made last and the count it left, so
  // that the next one is appended without walking the list.
  zel_section *last_made_section;
  uint32_t last_made_count;
  // The sections by name, made for a long list by the first search of it
  // (file/sections.cc); null until then.
  zel_section_names *section_names;
  zel_vma start_address;
  uint32_t symbol_count;
  zel_symbol **output_symbols;
  const zel_arch_info *arch;
  zel_member_data *member_data;
  zel *containing_archive;
  zel *next_member;
  zel *first_member;
  bool has_index;
  zel *link_next;
  int32_t archive_pass;
  void *private_data;
  void *user_data;
  obstack_lib::obstack memory;
};

// Opens filename for reading under target_name (null: ORVTARGET; unset or
// "default": the default target, which recognition may replace); null with
// the error set when the target is unknown or the file cannot be opened.
zel *zel_open_for_reading(const char *filename, const char *target_name);
// A file being written: zel_set_file_format (file, ZEL_OBJECT) makes it an
// object, the target's set_architecture slot names its machine (the ELF
// header's machine field comes from it), and zel_close_file writes it.
zel *zel_open_for_writing(const char *filename, const char *target_name);
// zel_open_for_reading of an ordinary file only, with its host status kept
// (kept_status) from the one open: null with the error code set when it
// cannot be opened, and with *OTHER_TYPE set to its file type (S_IFDIR,
// S_IFIFO, ...) when it is not an ordinary file, which is closed unread
// (a FIFO is never waited on).
zel *zel_open_ordinary_for_reading(const char *filename, const char *target_name, mode_t *other_type);
// The same for a named output of the program: the file is written to a
// temporary (host::begin_output), made when its first bytes go out, and
// once zel_close_file
// has written it whole the program puts it in place with
// host::install_output (FILENAME). Until then, and whatever ends the run
// otherwise (the close failing, the exit, a signal), the file of that name
// stays as it was, and may still be read.
zel *zel_open_output(const char *filename, const char *target_name);
bool zel_close_file(zel *file);

// Memory that lives as long as the file's record (zeroed in the second form);
// null with ZEL_ERROR_NO_MEMORY.
void *zel_file_alloc(zel *file, zel_size size);
void *zel_file_alloc_zeroed(zel *file, zel_size size);

// Reads count items of size bytes at the file's position (a member's
// relative to its origin). The count of bytes moved; a short count sets
// ZEL_ERROR_FILE_TRUNCATED or ZEL_ERROR_SYSTEM_CALL, and a range past what
// the file can hold moves nothing.
zel_size zel_file_read(void *destination, zel_size size, zel_size count, zel *file);
// Moves the position (SEEK_SET or SEEK_CUR only); 0, or -1 with the error set.
int zel_file_seek(zel *file, int32_t position, int whence);
// Stats the host file: 0, or -1 with the error set.
int zel_stat(zel *file, struct stat *buffer);
// Bytes that can be read from the file's start (for a member, from its
// origin to the end of its data); -1 when the host cannot tell. Readers
// check every offset and size taken from a file against it.
int64_t zel_file_size_limit(zel *file);

// Closes the host stream of FILE when it is open (its gathered writes sent
// first); false with the error set when a write or close fails.
bool zel_cache_close(zel *file);

// Sets the object flags of a file being written; false with
// ZEL_ERROR_WRONG_FORMAT for no object, ZEL_ERROR_INVALID_OPERATION for a file
// read or a flag the target does not know.
bool zel_set_object_flags(zel *file, uint32_t flags);
// Sets the start address (always true), and the small-data size of an ELF
// object.
bool zel_set_entry_address(zel *file, zel_vma address);
void zel_set_gpsize(zel *file, int size);
// Readies the library; there is nothing to set up.
void zel_library_init();

// ---------------------------------------------------------------------------
// Archives and core files

// One entry of an archive's symbol index.
struct zel_armap_entry {
  const char *name;
  zel_file_ptr position;  // of the defining member's header
};

// A member's header data; the 60-byte header copy follows the record.
struct zel_member_data {
  char *header_copy;
  uint32_t parsed_size;
  const char *member_name;
};

// The member after PREVIOUS (null: the first), through the target's slot;
// null with ZEL_ERROR_INVALID_OPERATION for a file that is no archive being
// read, and null with the error set at the end or on a failure.
zel *zel_open_next_member(zel *archive, zel *previous);

// For the tools: walks the members of ARCHIVE in order, each handed to
// VISIT and closed once the next one is open; the error code that ended the
// walk (ZEL_ERROR_NO_MORE_ARCHIVED_FILES at the normal end).
template <typename Visit>
zel_error_code tool_walk_archive_members(zel *archive, Visit visit) {
  zel *previous = nullptr;
  for (;;) {
    zel_set_error_code(ZEL_ERROR_NONE);
    zel *member = zel_open_next_member(archive, previous);
    if (member == nullptr) break;
    visit(member);
    if (previous != nullptr) zel_close_file(previous);
    previous = member;
  }
  zel_error_code end = zel_get_error_code();
  if (previous != nullptr) zel_close_file(previous);
  return end;
}

// The next index of the symbol index after PREVIOUS (-1 to start), with
// *ENTRY set to its entry; -1 at the end, or with "Invalid operation" when
// the archive has no index.
long zel_archive_map_next(zel *archive, long previous, zel_armap_entry **entry);

// Writing: the first of the chain of members (linked by next_member) that
// closing ARCHIVE writes; always true.
bool zel_set_archive_first_member(zel *archive, zel *member);
// The last component of path, as a member is named after it.
const char *zel_member_base_name(const char *path);

// The command a core file names as the one that failed, through the target's
// core slot.
const char *zel_core_failing_command(zel *file);

// ---------------------------------------------------------------------------
// Sections

enum : uint32_t {
  SEC_NO_FLAGS = 0,
  SEC_ALLOC = 0x1,
  SEC_LOAD = 0x2,
  SEC_RELOC = 0x4,
  SEC_READONLY = 0x10,
  SEC_CODE = 0x20,
  SEC_DATA = 0x40,
  SEC_ROM = 0x80,
  SEC_CONSTRUCTOR = 0x100,
  SEC_CONSTRUCTOR_TEXT = 0x1100,
  SEC_CONSTRUCTOR_DATA = 0x2100,
  SEC_CONSTRUCTOR_BSS = 0x3100,
  SEC_HAS_CONTENTS = 0x200,
  SEC_NEVER_LOAD = 0x400,
  IS_COMMON = 0x8000,
  SEC_DEBUGGING = 0x10000,
  IN_MEMORY = 0x20000,
  SEC_EXCLUDE = 0x40000,
  SEC_SORT_ENTRIES = 0x80000,
  SEC_LINK_ONCE = 0x100000,
  SEC_LINK_DUPLICATES = 0x600000,
  SEC_LINK_DUPLICATES_DISCARD = 0,
  SEC_LINK_DUPLICATES_ONE_ONLY = 0x200000,
  SEC_LINK_DUPLICATES_SAME_SIZE = 0x400000,
  SEC_LINK_DUPLICATES_SAME_CONTENTS = 0x600000,
};

struct zel_section {
  const char *name;
  int32_t index;
  zel_section *next;
  uint32_t flags;
  unsigned user_set_vma : 1;
  unsigned reloc_done : 1;
  unsigned linker_mark : 1;
  zel_vma vma;
  zel_vma lma;
  zel_size cooked_size;
  zel_size raw_size;
  zel_vma output_offset;
  zel_section *output_section;
  uint32_t alignment_power;
  zel_reloc *relocations;
  zel_reloc **output_relocations;
  uint32_t reloc_count;
  zel_file_ptr file_position;
  zel_file_ptr reloc_file_position;
  zel_file_ptr line_file_position;
  void *user_data;
  uint8_t *contents;
  void *line_numbers;
  uint32_t line_count;
  zel_file_ptr moving_line_file_position;
  int32_t target_index;
  void *format_data;
  void *constructor_chain;
  zel *owner;
  zel_symbol *symbol;
  zel_symbol **symbol_pointer;
  zel_link_order *link_order_head;
  zel_link_order *link_order_tail;
};

// The four standard sections shared by every file.
extern zel_section zel_abs_section;
extern zel_section zel_com_section;
extern zel_section zel_und_section;
extern zel_section zel_ind_section;

// Whether a section is the file-independent absolute, undefined, indirect
// or (any section flagged IS_COMMON) common section.
inline bool zel_is_abs_section(const zel_section *s) { return s == &zel_abs_section; }
inline bool zel_is_und_section(const zel_section *s) { return s == &zel_und_section; }
inline bool zel_is_ind_section(const zel_section *s) { return s == &zel_ind_section; }
inline bool zel_is_com_section(const zel_section *s) {
  return s != nullptr && (s->flags & IS_COMMON) != 0;
}

// The file's section of name, or null. zel_make_section gives the standard
// section of the name, a new section, or null when the name is taken;
// zel_create_section always makes a new one (null with the error set after
// output has begun or when memory or the target's hook fails).
zel_section *zel_find_section(zel *file, const char *name);
zel_section *zel_make_section(zel *file, const char *name);
zel_section *zel_create_section(zel *file, const char *name);
// True when the file's section list is indexed by name (it is long) and
// no two of its sections share a name: the one section zel_find_section
// gives is then the only one of its name.
bool zel_section_names_unique(zel *file);
// One of the four standard sections by name ("*ABS*", "*COM*", "*UND*",
// "*IND*"), or null.
zel_section *zel_standard_section(const char *name);
// Sets a section's flags (always true) and, before output has begun, its
// size (false with ZEL_ERROR_INVALID_OPERATION after).
bool zel_set_section_flags(zel *file, zel_section *section, uint32_t flags);
bool zel_set_section_size(zel *file, zel_section *section, zel_size size);
// Calls routine on each section of file in order; aborts when the list does
// not hold section_count sections.
void zel_for_each_section(zel *file, void (*routine)(zel *, zel_section *, void *),
                          void *argument);
// Writes count bytes at offset of a section of a file being written, and
// reads them (a constructor section reads as zeros, a section in memory from
// there). False with ZEL_ERROR_NO_CONTENTS for a section without contents,
// ZEL_ERROR_BAD_VALUE for a range outside it, or the write's or read's error.
bool zel_set_section_contents(zel *file, zel_section *section, const void *source,
                              zel_file_ptr offset, zel_size count);
bool zel_read_section_contents(zel *file, zel_section *section, void *destination,
                               zel_file_ptr offset, zel_size count);

// A program header to write for an ELF output file.
struct zel_phdr_request {
  zel_phdr_request *next;
  uint32_t type;
  uint32_t flags;
  zel_vma address;
  unsigned flags_valid : 1;
  unsigned address_valid : 1;
  unsigned includes_file_header : 1;
  unsigned includes_program_headers : 1;
  uint32_t section_count;
  zel_section *sections[1];
};

// Appends a program header to write (of type, flags and address when valid,
// holding the file and program headers and count sections) to an ELF output
// file's segment map; true and nothing for another format; false when the
// file has no ELF data or memory runs out.
bool zel_record_phdr(zel *file, uint32_t type, bool flags_valid, uint32_t flags,
                     bool address_valid, zel_vma address, bool includes_file_header,
                     bool includes_program_headers, uint32_t count,
                     zel_section **sections);

// ---------------------------------------------------------------------------
// Symbols

enum : uint32_t {
  SYM_NO_FLAGS = 0,
  SYM_LOCAL = 0x1,
  SYM_GLOBAL = 0x2,
  SYM_DEBUGGING = 0x8,
  SYM_FUNCTION = 0x10,
  SYM_WEAK = 0x80,
  SYM_SECTION = 0x100,
  SYM_OLD_COMMON = 0x200,
  SYM_NOT_AT_END = 0x400,
  SYM_CONSTRUCTOR = 0x800,
  SYM_WARNING = 0x1000,
  SYM_INDIRECT = 0x2000,
  SYM_FILE = 0x4000,
  SYM_DYNAMIC = 0x8000,
  SYM_OBJECT = 0x10000,
  SYM_TYPE69 = 0x20000000,
  SYM_TYPE6B = 0x40000000,
};

struct zel_symbol {
  zel *owner;
  const char *name;
  zel_vma value;
  uint32_t flags;
  zel_section *section;
  uintptr_t user_word;
};

struct zel_symbol_info {
  zel_vma value;
  char class_letter;
  const char *name;
  uint8_t stab_type;
  int8_t stab_other;
  int16_t stab_description;
  const char *stab_type_name;
};

// A new cleared symbol of the file, through the target's slot; null when
// memory runs out.
zel_symbol *zel_make_empty_symbol(zel *file);
// The symbol table of a file being written. Give it before the first
// section contents: the ELF writer lays out the whole file, symbol table
// included, when contents are first written. The array must stay valid
// until the file is closed.
bool zel_set_symbol_table(zel *file, zel_symbol **symbols, uint32_t count);
// The name of a stab type code, or null.
const char *zel_stab_type_name(int code);

// The ELF part of a symbol made by zel_make_empty_symbol for an ELF file: its
// size, and the alignment of a common symbol (written as its value, in place
// of the one the writer would choose). Both do nothing to a symbol of
// another format.
void zel_elf_set_symbol_size(zel_symbol *symbol, zel_size size);
void zel_elf_set_common_alignment(zel_symbol *symbol, zel_vma alignment);

// ---------------------------------------------------------------------------
// Relocations

enum zel_reloc_code {
  ZEL_RELOC_UNINITIALIZED = 0,
#define ZEL_RELOC_ENUM_ENTRY(name) name,
  ZEL_RELOC_CODE_LIST(ZEL_RELOC_ENUM_ENTRY)
#undef ZEL_RELOC_ENUM_ENTRY
  ZEL_RELOC_UNUSED
};
static_assert(ZEL_RELOC_UNUSED == 168);

enum zel_reloc_status : int {
  RELOC_OK = 0,
  RELOC_OVERFLOW = 1,
  RELOC_OUT_OF_RANGE = 2,
  RELOC_CONTINUE = 3,
  RELOC_OTHER = 5,
  RELOC_UNDEFINED = 6,
  RELOC_DANGEROUS = 7,
};

enum zel_overflow_check : int {
  OVERFLOW_NONE = 0,
  OVERFLOW_BITFIELD = 1,
  OVERFLOW_SIGNED = 2,
  OVERFLOW_UNSIGNED = 3,
};

struct zel_reloc {
  zel_symbol **symbol_pointer;
  zel_vma address;
  zel_vma addend;
  const zel_reloc_type_info *type;
};

using zel_reloc_special_routine = zel_reloc_status (*)(zel *file, zel_reloc *reloc,
                                                       zel_symbol *symbol, void *data,
                                                       zel_section *section, zel *output,
                                                       const char **message);

struct zel_reloc_type_info {
  uint32_t type_number;
  uint32_t right_shift;
  int32_t size_code;
  uint32_t bit_size;
  bool pc_relative;
  uint32_t bit_position;
  zel_overflow_check overflow_check;
  zel_reloc_special_routine special_routine;
  const char *name;
  bool partial_in_place;
  uint32_t source_mask;
  uint32_t destination_mask;
  bool pc_offset;
};

// The 169 names of the relocation codes, by code.
extern const char *const zel_reloc_code_names[ZEL_RELOC_UNUSED + 1];
const char *zel_reloc_code_to_name(int code);

// The bytes of the array zel_read_section_relocs fills for a section, and
// the reading: the count of relocations read into array (ended by a null),
// their symbols from symbols. -1 with the error set (for no object, or a
// table that cannot be read).
long zel_reloc_table_bound(zel *file, zel_section *section);
long zel_read_section_relocs(zel *file, zel_section *section, zel_reloc **array,
                             zel_symbol **symbols);
// Gives a section of a file being written its count relocations.
void zel_set_section_relocs(zel *file, zel_section *section, zel_reloc **array,
                            uint32_t count);
// The target's relocation type for a generic code, or null when it has none.
const zel_reloc_type_info *zel_reloc_type_for_code(zel *file, zel_reloc_code code);
// The bytes of the field a relocation type changes (0 for none); aborts on
// a size code no type has.
unsigned zel_reloc_size_bytes(const zel_reloc_type_info *type);

// ---------------------------------------------------------------------------
// Target records

enum zel_flavour : long {
  ZEL_FLAVOUR_UNKNOWN = 0,
  ZEL_FLAVOUR_AOUT = 1,
  ZEL_FLAVOUR_COFF = 2,
  ZEL_FLAVOUR_ECOFF = 3,
  ZEL_FLAVOUR_ELF = 4,
  ZEL_FLAVOUR_IEEE = 5,
  ZEL_FLAVOUR_TEKHEX = 8,
  ZEL_FLAVOUR_SREC = 9,
  ZEL_FLAVOUR_IHEX = 10,
};

enum zel_byte_order : long { ZEL_BIG_ENDIAN = 0, ZEL_LITTLE_ENDIAN = 1, ZEL_UNKNOWN_ENDIAN = 2 };

// The target record: seven data words, then 82 operation slots in their fixed
// order, every word pointer-wide. Word 6 packs the leading character, the
// archive pad character and the longest archive member name.
struct zel_target {
  const char *name;
  zel_flavour flavour;
  zel_byte_order byte_order;
  zel_byte_order header_byte_order;
  unsigned long object_flags_mask;
  unsigned long section_flags_mask;
  char symbol_leading_char;
  char archive_pad_char;
  uint16_t archive_name_max;
  uint32_t word6_unused;

  uint64_t (*data_get64)(const void *);
  int64_t (*data_get_signed64)(const void *);
  void (*data_put64)(uint64_t, void *);
  uint32_t (*data_get32)(const void *);
  int32_t (*data_get_signed32)(const void *);
  void (*data_put32)(uint32_t, void *);
  uint32_t (*data_get16)(const void *);
  int32_t (*data_get_signed16)(const void *);
  void (*data_put16)(uint32_t, void *);
  uint64_t (*header_get64)(const void *);
  int64_t (*header_get_signed64)(const void *);
  void (*header_put64)(uint64_t, void *);
  uint32_t (*header_get32)(const void *);
  int32_t (*header_get_signed32)(const void *);
  void (*header_put32)(uint32_t, void *);
  uint32_t (*header_get16)(const void *);
  int32_t (*header_get_signed16)(const void *);
  void (*header_put16)(uint32_t, void *);

  const zel_target *(*recognize_by_kind[ZEL_FORMAT_COUNT])(zel *);
  bool (*make_by_kind[ZEL_FORMAT_COUNT])(zel *);
  bool (*write_by_kind[ZEL_FORMAT_COUNT])(zel *);
  bool (*close_cleanup)(zel *);
  bool (*free_cached_data)(zel *);
  bool (*on_new_section)(zel *, zel_section *);
  bool (*read_contents)(zel *, zel_section *, void *, zel_file_ptr, zel_size);
  bool (*read_contents_window)(zel *, zel_section *, void *, zel_file_ptr, zel_size);
  bool (*copy_private_file_data)(zel *, zel *);
  bool (*merge_private_file_data)(zel *, zel *);
  bool (*copy_private_section_data)(zel *, zel_section *, zel *, zel_section *);
  bool (*copy_private_symbol_data)(zel *, zel_symbol *, zel *, zel_symbol *);
  bool (*set_private_flags)(zel *, uint32_t);
  bool (*print_private_data)(zel *, FILE *);
  const char *(*core_failing_command)(zel *);
  int (*core_failing_signal)(zel *);
  bool (*core_matches_executable)(zel *, zel *);
  bool (*read_armap)(zel *);
  bool (*read_long_names)(zel *);
  bool (*build_long_names)(zel *, char **table, zel_size *size, const char **name);
  void (*truncate_member_name)(zel *, const char *path, char *header);
  bool (*write_armap)(zel *, unsigned long_name_size, zel_index_symbol *symbols,
                      unsigned symbol_count, int string_size);
  zel_member_data *(*read_member_header)(zel *);
  zel *(*open_next_member)(zel *archive, zel *previous);
  zel *(*get_elt_at_index)(zel *archive, long index);
  int (*member_stat)(zel *member, struct stat *buffer);
  bool (*update_armap_timestamp)(zel *);
  long (*symtab_bound)(zel *);
  long (*read_symtab)(zel *, zel_symbol **);
  zel_symbol *(*make_empty_symbol)(zel *);
  void (*print_symbol)(zel *, FILE *, zel_symbol *, int how);
  void (*symbol_info)(zel *, zel_symbol *, zel_symbol_info *);
  bool (*is_local_label)(zel *, zel_symbol *);
  void *(*get_line_numbers)(zel *, zel_symbol *);
  bool (*nearest_line)(zel *, zel_section *, zel_symbol **, zel_vma offset,
                       const char **filename, const char **function_name,
                       unsigned *line);
  zel_symbol *(*make_debug_symbol)(zel *, void *data, unsigned long size);
  long (*read_compact_symbols)(zel *, bool dynamic, void **array, unsigned *element_size);
  zel_symbol *(*compact_to_symbol)(zel *, bool dynamic, const void *entry, zel_symbol *);
  long (*reloc_bound)(zel *, zel_section *);
  long (*read_relocs)(zel *, zel_section *, zel_reloc **, zel_symbol **);
  const zel_reloc_type_info *(*type_for_code)(zel *, zel_reloc_code);
  bool (*set_architecture)(zel *, int code, uint32_t machine);
  bool (*write_section_contents)(zel *, zel_section *, const void *, zel_file_ptr,
                                 zel_size);
  int (*headers_size)(zel *, bool relocatable);
  uint8_t *(*relocated_contents)(zel *, zel_link_info *, zel_link_order *, uint8_t *,
                                 bool relocatable, zel_symbol **);
  bool (*relax_link_section)(zel *, zel_section *, zel_link_info *, bool *again);
  zel_link_hash_table *(*create_link_table)(zel *);
  bool (*add_symbols_to_link)(zel *, zel_link_info *);
  bool (*write_linked_output)(zel *, zel_link_info *);
  bool (*split_link_section)(zel *, zel_section *);
  long (*dynamic_symtab_bound)(zel *);
  long (*read_dynamic_symtab)(zel *, zel_symbol **);
  long (*dynamic_reloc_bound)(zel *);
  long (*read_dynamic_relocs)(zel *, zel_reloc **, zel_symbol **);
  const void *backend_data;
};

static_assert(sizeof(zel_target) == 89 * sizeof(void *),
              "the target record has 89 pointer-wide words");

extern const zel_target zel_target_elf32_i386;
extern const zel_target zel_target_aout_dov;
extern const zel_target zel_target_srec;
extern const zel_target zel_target_symbolsrec;
extern const zel_target zel_target_tekhex;
extern const zel_target zel_target_binary;
extern const zel_target zel_target_ihex;
extern const zel_target zel_target_trad_core;
// The eight targets in their fixed order, then a null entry.
extern const zel_target *const zel_target_list[];
// The default target ("elf32-i386"), then a null entry.
extern const zel_target *const zel_default_target_list[];

// The names of the targets, ended by a null, in a host array the caller
// frees; null when memory runs out.
const char **zel_target_name_list();
// Whether the file is of kind under one target: the one named at open, else
// the one target that recognizes it (the default one preferred). False with
// ZEL_ERROR_FILE_NOT_RECOGNIZED, ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED or a
// read error, the file's target as it was.
bool zel_recognize_format(zel *file, zel_format kind);
// On "File format is ambiguous" MATCHES receives a host array of the names
// of the matching targets, ended by a null; the caller frees it.
bool zel_recognize_format_list(zel *file, zel_format kind, const char ***matches);
bool zel_set_file_format(zel *file, zel_format kind);

// ---------------------------------------------------------------------------
// Hash tables

struct zel_hash_entry {
  zel_hash_entry *next;
  const char *string;
  uint32_t hash;
  // The string's length, so that a lookup compares lengths before bytes
  // and a copy needs no second count.
  uint32_t length;
};

// A name ready for lookups: its length and its key in a table's name
// index are counted once, by zel_hash_name_of, however many lookups and
// prefetches of the name follow.
struct zel_hash_name {
  const char *string;
  size_t length;
  uint64_t key;
};

struct zel_hash_table;
struct zel_hash_name_index;
using zel_hash_new_entry_routine = zel_hash_entry *(*)(zel_hash_entry *entry,
                                                       zel_hash_table *table,
                                                       const char *string);

struct zel_hash_table {
  zel_hash_entry **buckets;
  // Bumped whenever an entry is added to or replaced in a bucket, so that a
  // remembered lookup of a name hashing there is known to be still right.
  uint32_t *bucket_versions;
  uint32_t bucket_count;
  zel_hash_new_entry_routine new_entry;
  obstack_lib::obstack memory;
  // Finds an entry by its name without walking its bucket's chain, whose
  // length the fixed bucket count and hash leave unbounded; null when it
  // could not be had, and then lookups walk the chains.
  zel_hash_name_index *name_index;
};

constexpr uint32_t ZEL_HASH_DEFAULT_SIZE = 4051;

// Sets up a table (of bucket_count buckets) whose entries routine makes;
// false with ZEL_ERROR_NO_MEMORY.
bool zel_hash_table_init(zel_hash_table *table, zel_hash_new_entry_routine routine);
bool zel_hash_table_init_sized(zel_hash_table *table, zel_hash_new_entry_routine routine,
                               uint32_t bucket_count);
// The entry of the name, or null; with create a missing one is made (its
// name copied into the table when copy), null only when memory runs out.
zel_hash_entry *zel_hash_lookup(zel_hash_table *table, const char *string, bool create,
                                bool copy);
zel_hash_entry *zel_hash_lookup(zel_hash_table *table, const zel_hash_name &name, bool create,
                                bool copy);
// The entry maker of a table of plain entries: entry, or a new one from the
// table's memory (null when it runs out).
zel_hash_entry *zel_hash_new_entry_default(zel_hash_entry *entry, zel_hash_table *table,
                                           const char *string);
// size bytes of the table's memory; null with ZEL_ERROR_NO_MEMORY.
void *zel_hash_table_alloc_bytes(zel_hash_table *table, size_t size);
// Calls routine on every entry until it returns false.
void zel_hash_walk(zel_hash_table *table, bool (*routine)(zel_hash_entry *, void *),
                   void *argument);

// ---------------------------------------------------------------------------
// Tool support routines

extern const char *tool_program_name;
// The start of every object-file tool: PROGRAM (argv[0]) names the tool in
// its messages, the allocator's and the library's; the library is ready.
void tool_start_up(const char *program);
void tool_report_error(const char *context);
// The end of a tool's output: standard output is flushed and closed, and a
// lost write is reported as "PROGRAM: stdout: REASON". False then.
bool tool_close_standard_output();
// Ends a run that printed help, a version or a usage text: with STATUS, or
// 1 with the message of tool_close_standard_output when the text was lost.
[[noreturn]] void tool_exit_after_printing(int status);
[[noreturn]] void tool_fatal_error(const char *context);
// "PROGRAM: " and the formatted message on standard error, then exit status 1.
[[noreturn]] void tool_fatal_message(const char *format, ...)
    __attribute__((format(printf, 1, 2)));
// Writes "PROGRAM: Matching formats:" and the names to standard error, the
// supported targets to stream, and an archive member's line (with its mode,
// size and date when verbose) as a table of contents shows it.
void tool_list_matching_targets(const char **names);
void tool_list_supported_targets(const char *program_name, FILE *stream);
void tool_print_member_line(FILE *stream, zel *member, bool verbose);
// The caller owns the name (checked_malloc). The file is created empty,
// exclusively and with mode 0600, so that no other program can take the
// name between this call and the caller's open of it. errno is 0 when the
// file was made, else the reason it could not be.
char *tool_make_temp_name(const char *filename);
// Creates NAME exclusively (no file, link or directory may have the name)
// with MODE under the umask, so that the tool's later open of it for writing
// takes over this very file; false with the host error number otherwise.
bool tool_create_output_file(const char *name, unsigned mode);
unsigned long tool_parse_number(const char *text, const char *context);

}  // namespace objlib
