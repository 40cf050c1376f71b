// Routines shared between the library's own source files; not for callers
// of the library.
#pragma once

#include <sys/types.h>

#include <cstdlib>

#include "objlib/objlib.h"
#include "support/host/host.h"

namespace objlib {

// The stab types that the readers of source positions, the a.out link and
// the merging of stabs in a final link look at.
enum : uint8_t {
  N_UNDF = 0x00,
  N_FUN = 0x24,
  N_SLINE = 0x44,
  N_DSLINE = 0x46,
  N_BSLINE = 0x48,
  N_SO = 0x64,
  N_BINCL = 0x82,
  N_SOL = 0x84,
  N_EINCL = 0xa2,
  N_EXCL = 0xc2,
};

// Temporary output names made by tool_make_temp_name: the file was created
// exclusively, and the first open of the name for writing must open that very
// file instead of removing it and creating a new one.
bool zel_temp_name_claim(const char *name, FILE **stream);
// Records a temporary name and the identity of the file made for it.
void zel_temp_name_register(const char *name, const host::file_identity &identity);

// Releases a record's object memory and the record itself.
void zel_release_record(zel *file);

// Releases the index of a file's sections by name.
void zel_forget_section_names(zel *file);

// Checks that SIZE bytes at POSITION lie inside the file; sets "File
// truncated" when they do not.
bool zel_file_range_ok(zel *file, uint64_t position, uint64_t size);

// The SIZE bytes at the position of FILE (a file of its own, not a member)
// where they are held in memory already (a small file, read whole at
// opening), the position moved past them as a read moves it; null, with
// nothing changed, where they are not.  They last as long as FILE's record
// and may not be written.
const uint8_t *zel_file_view(zel *file, zel_size size);

// What a recognition attempt changes in the file record, taken before the
// attempt so that a failed one gives it all back: the format's private data,
// the sections added, the flags and the architecture.
struct zel_recognition_snapshot {
  zel *file;
  void *private_data;
  zel_section *sections_tail;
  uint32_t section_count;
  uint32_t file_flags;
  const zel_arch_info *arch;
};
// Takes the snapshot, and gives the record back as the snapshot found it.
zel_recognition_snapshot zel_take_recognition_snapshot(zel *file);
void zel_restore_recognition_snapshot(const zel_recognition_snapshot &snapshot);

// The start of recognising an ELF object or core file: the header is read
// and its ident checked (ORDER, and the version when CHECK_VERSION), *BEFORE
// taken, and the file given its ELF data with the header decoded. Null, the
// record as it was, when the file is not such an ELF file.
struct zel_elf_data;
zel_elf_data *zel_elf32_start_recognition(zel *file, zel_byte_order order, bool check_version,
                                          zel_recognition_snapshot *before);

// The routines below are called inside the library only (objlib.h declares
// what the programs call), grouped as objlib.h groups its sections.

// ---------------------------------------------------------------------------
// Errors and assertions

// The first value of zel_error_handler (objlib.h says what it writes).
void zel_default_error_handler(const char *format, ...)
    __attribute__((format(printf, 1, 2)));
// Reports "zel assertion fail SOURCE:LINE" through the handler and returns.
void zel_assertion_failed(const char *source, int line);

// ---------------------------------------------------------------------------
// Architecture records

// The file's architecture record (a new record starts with the unknown one).
const zel_arch_info *zel_arch_record(const zel *file);

// The record of an architecture code and machine (0: the code's default), or
// null.
const zel_arch_info *zel_lookup_arch(int code, uint32_t machine);

// Sets the file's architecture record; false with ZEL_ERROR_BAD_VALUE (and the
// unknown record set) when the code and machine have none.
bool zel_select_arch_record(zel *file, int code, uint32_t machine);

// The scan and compatible routines of the architecture records.
bool zel_default_arch_scan(const zel_arch_info *record, const char *name);
const zel_arch_info *zel_default_arch_compatible(const zel_arch_info *a,
                                                 const zel_arch_info *b);

// ---------------------------------------------------------------------------
// The open-file record

// True when the file is open for reading (direction read or read-write).
inline bool zel_is_read(const zel *file) {
  return file->direction == ZEL_READ_DIRECTION || file->direction == ZEL_BOTH_DIRECTION;
}

// A new cleared file record with its memory pool and the unknown
// architecture, and one for a member of ARCHIVE (its target, read
// direction); null with ZEL_ERROR_NO_MEMORY when memory runs out.
zel *zel_new_file_record();
zel *zel_new_member_record(zel *archive);

// malloc, realloc (of null: malloc) and calloc that set ZEL_ERROR_NO_MEMORY and
// return null when memory runs out (a zero size is no failure for malloc and
// calloc).
void *zel_heap_alloc(size_t size);
void *zel_heap_realloc(void *block, size_t size);
void *zel_heap_alloc_zeroed(size_t size);

// Writes count items of size bytes at the file's position (a member's
// relative to its origin), as zel_file_read reads them: the count of bytes
// moved, a short count with the error set.
zel_size zel_file_write(const void *source, zel_size size, zel_size count, zel *file);
// The file's position, -1 when the host cannot tell.
int64_t zel_file_tell(zel *file);
// Sends the gathered writes and flushes the host stream: 0, or EOF.
int zel_file_flush(zel *file);

// Writes value as four big-endian bytes; false when the write fails.
bool zel_write_be32(zel *file, uint32_t value);

// The least n with 2^n >= value, and the C library's strtoul.
unsigned zel_ceil_log2(zel_vma value);
unsigned long zel_string_to_number(const char *text, char **end, int base);

// ---------------------------------------------------------------------------
// The host-file cache

// The host-file cache: at most ZEL_CACHE_MAX host streams open at once.
constexpr int ZEL_CACHE_MAX = 10;
// The cache routines: init enters a file whose host stream was just opened
// (closing the least recently used one when ZEL_CACHE_MAX are open),
// close_one closes that one, delete closes a file's stream (its gathered
// writes sent first), zel_cache_close (objlib.h) does so when it is open;
// false with the error set when a write or close fails.
bool zel_cache_init(zel *file);
bool zel_cache_close_one();
bool zel_cache_delete(zel *file);
// Sends the writes gathered for FILE to its host file and puts the host
// stream at the record's position; false after a failed write.
bool zel_settle_writes(zel *file);
// Opens FILE's host stream for its direction and enters it in the cache of
// open files (closing the oldest when the cache is full); null with errno
// set when it cannot be opened. A file read, or reopened after its first
// opening, is opened as it stands; a file written for the first time is
// made afresh (the temporary of zel_temp_name_claim, a file replaced in
// place, or written to a temporary beside its name
// that zel_close_file renames into place).
FILE *zel_open_host_file(zel *file);
FILE *zel_cache_lookup(zel *file);
int zel_cache_open_count();

// ---------------------------------------------------------------------------
// Byte-order routines

// Reads and writes 16, 32 and 64-bit values in big- and little-endian order
// (signed: sign-extended).
uint32_t zel_get_be16(const void *bytes);
uint32_t zel_get_le16(const void *bytes);
int32_t zel_get_signed_be16(const void *bytes);
int32_t zel_get_signed_le16(const void *bytes);
void zel_put_be16(uint32_t value, void *bytes);
void zel_put_le16(uint32_t value, void *bytes);
uint32_t zel_get_be32(const void *bytes);
uint32_t zel_get_le32(const void *bytes);
int32_t zel_get_signed_be32(const void *bytes);
int32_t zel_get_signed_le32(const void *bytes);
void zel_put_be32(uint32_t value, void *bytes);
void zel_put_le32(uint32_t value, void *bytes);
uint64_t zel_get_be64(const void *bytes);
uint64_t zel_get_le64(const void *bytes);
int64_t zel_get_signed_be64(const void *bytes);
int64_t zel_get_signed_le64(const void *bytes);
void zel_put_be64(uint64_t value, void *bytes);
void zel_put_le64(uint64_t value, void *bytes);

// ---------------------------------------------------------------------------
// Sections

// The file's section of name, made when there is none (null as
// zel_make_section says).
zel_section *zel_find_or_make_section(zel *file, const char *name);

// ---------------------------------------------------------------------------
// Symbols

// The stab line cache of zel_stab_find_nearest_line, one per file.
struct zel_stab_line_cache {
  zel_section *stab_section;
  zel_section *string_section;
  uint8_t *stabs;
  char *strings;
  char *filename_buffer;
  zel_vma last_offset;
  uint8_t *unit_stab;
  char *unit_string_base;
  zel_size unit_string_size;
  // What the long runs of function and line stabs give a search, so that
  // it steps over each run at once (file/symbols.cc).
  struct zel_stab_body *bodies;
  uint32_t body_count;
};

// The generic form of the make_empty_symbol slot: a new cleared symbol of
// the file, null when memory runs out.
zel_symbol *zel_generic_make_empty_symbol(zel *file);

// Prints a symbol's value (its section's address added) in eight hex digits
// and its seven flag columns, as the formats' print_symbol slots begin their
// long form.
void zel_print_symbol_value_flags(FILE *stream, const zel_symbol *symbol);
// The letter a symbol lister shows for symbol (U, C, W, a, t, T ...; '?' for
// none), and the info of letter, value (its section's address added) and name.
char zel_symbol_class_letter(const zel_symbol *symbol);
void zel_fill_symbol_info(const zel_symbol *symbol, zel_symbol_info *info);
// The symbol table as a host array of symbol pointers the caller frees
// (*element_size their size): the count, or -1 with the error set;
// compact_to_symbol gives the symbol of one element.
long zel_generic_read_compact_symbols(zel *file, bool dynamic, void **array,
                                      unsigned *element_size);
zel_symbol *zel_generic_compact_to_symbol(zel *file, bool dynamic, const void *entry,
                                          zel_symbol *symbol);
// The source file, function and line of offset in section from the stabs,
// through the cache at cache_slot; *found set when a file is known. False only
// on a read or memory failure (the error set).
bool zel_stab_find_nearest_line(zel *file, zel_symbol **symbols, zel_section *section,
                                zel_vma offset, bool *found, const char **filename,
                                const char **function_name, unsigned *line,
                                void **cache_slot);

// ---------------------------------------------------------------------------
// Relocations

// Applies reloc to the data at DATA_START, which holds section from its
// byte DATA_START_OFFSET on: through the type's own routine when it has one,
// else value + addend (pc-relative as the type says) stored in the field;
// the reloc's address moves by the section's output offset. RELOC_OK,
// RELOC_OUT_OF_RANGE or the store's status (the type's routine may set
// *MESSAGE).
zel_reloc_status zel_perform_relocation(zel *file, zel_reloc *reloc, void *data_start,
                                        zel_vma data_start_offset, zel_section *section,
                                        const char **message);
// Applies reloc to a section's data in place, or (output given, a
// relocatable link) also moves it to the output section. RELOC_OK, or the
// status of an overflow, undefined symbol, field out of range, or what the
// type's own routine returns.
zel_reloc_status zel_apply_relocation(zel *file, zel_reloc *reloc, void *data,
                                      zel_section *section, zel *output,
                                      const char **message);
// Applies a relocation of type at address in contents: value + addend, made
// pc-relative as the type says; RELOC_OUT_OF_RANGE when the field is outside
// the section.
zel_reloc_status zel_final_link_relocate(const zel_reloc_type_info *type, zel *input,
                                         zel_section *section, uint8_t *contents,
                                         zel_vma address, zel_vma value, zel_vma addend);
// Puts VALUE (negated for a negative size code) into the field of TYPE at
// LOCATION, in INPUT's byte order: shifted and masked into the field's
// bits, the bits outside the field's source mask kept. RELOC_OVERFLOW when
// the value with the field's old addend does not fit as the type's
// overflow check (signed, unsigned or bit-field) says; the field is
// written either way. RELOC_OK otherwise.
zel_reloc_status zel_relocate_contents(const zel_reloc_type_info *type, zel *input,
                                       zel_vma value, uint8_t *location);

// ---------------------------------------------------------------------------
// Target records

// Sets the target of file by name (null: ORVTARGET, else the default) and
// returns it; null with ZEL_ERROR_INVALID_TARGET when no target has the name.
const zel_target *zel_find_target(const char *name, zel *file);

// Generic target operations for the slots a format does not implement.
bool zel_generic_read_contents(zel *file, zel_section *section, void *destination,
                               zel_file_ptr offset, zel_size count);
// Writes count bytes at offset of a section at its file position; false with
// ZEL_ERROR_FILE_TOO_BIG past the largest position, or the write's error.
bool zel_generic_write_section_contents(zel *file, zel_section *section,
                                        const void *source, zel_file_ptr offset,
                                        zel_size count);
// No target reads through windows: never called (aborts).
bool zel_generic_read_contents_window(zel *file, zel_section *section, void *window,
                                      zel_file_ptr offset, zel_size count);
// Whether a symbol's name starts as a local label does on the target ('L'
// with a leading '_', else '.').
bool zel_is_local_label_default(zel *file, zel_symbol *symbol);
// The recognizer of a format a target cannot read: null with
// ZEL_ERROR_WRONG_FORMAT.
const zel_target *zel_stub_wrong_format(zel *file);

// The stubs fill slots of any argument list: the slot's type chooses the
// instance.
template <typename... A> bool zel_stub_invalid_false(A...) {
  zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
  return false;
}
template <typename... A> bool zel_stub_true(A...) { return true; }
template <typename R, typename... A> R zel_stub_invalid_null(A...) {
  zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
  return nullptr;
}
template <typename R, typename... A> R zel_stub_zero(A...) { return R{}; }
template <typename... A> long zel_stub_invalid_minus_one(A...) {
  zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
  return -1;
}
template <typename... A> void zel_stub_nothing(A...) {}
// The three core-file queries of a target without core files: null, 0 or
// false, with "Invalid operation".
template <typename R, typename... A> R zel_stub_no_core(A...) {
  zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
  return R{};
}

// ---------------------------------------------------------------------------
// Hash tables and string tables

// The name with its length and index key computed once, for repeated lookups.
zel_hash_name zel_hash_name_of(const char *string);

// Gives back the memory of a table set up by zel_hash_table_init.
void zel_hash_table_free(zel_hash_table *table);
// The entries a table's name index holds (0 without one), and room made in
// the index for COUNT entries in all, so that a table about to take that
// many names grows once instead of step by step; the entries and their
// order are the same either way.
uint32_t zel_hash_count(const zel_hash_table *table);
void zel_hash_reserve(zel_hash_table *table, uint32_t count);

// A lookup that the same caller repeats many times (an archive's map is
// checked against the link on every pass): the name's hash is computed once
// and the answer is kept while its bucket does not change.  Zero-initialise.
struct zel_hash_probe {
  zel_hash_entry *entry;
  uint32_t hash;
  uint32_t version;
  uint8_t state;  // 0: nothing known; 1: hash known; 2: entry known
  bool name_known;
  uint32_t length;  // the name's length and key in the name index, once known
  uint64_t key;
};
// The entry of string, or null, through probe (never creating one).
zel_hash_entry *zel_hash_lookup_probed(zel_hash_table *table, const char *string,
                                       zel_hash_probe *probe);
// Asks for the memory that a coming lookup of NAME will touch, so that a
// loop looking up many names waits for fewer of them.  A name is prefetched
// in three steps, each some lookups before the next: STEP 0 its place in
// the name index, 1 its entry (ENTRY_SIZE bytes, the size of the table's
// entries), 2 the entry's name.  Nothing changes.
void zel_hash_prefetch(zel_hash_table *table, const zel_hash_name &name, int step,
                       size_t entry_size);
// Puts new_entry in the place of old_entry in its bucket.
void zel_hash_replace(zel_hash_table *table, zel_hash_entry *old_entry,
                      zel_hash_entry *new_entry);

// The hash of a name that chooses its bucket.
uint32_t zel_hash_string(const char *string);

struct zel_string_table_entry {
  zel_hash_entry root;
  uint32_t offset;
  zel_string_table_entry *next_in_order;
};

struct zel_string_table {
  zel_hash_table table;
  uint32_t total_size;
  zel_string_table_entry *first;
  zel_string_table_entry *last;
  bool length_prefixed;
  // The run that strings added unhashed are copied into (see
  // zel_string_table_add): its entry, its text and the bytes it has room for.
  zel_string_table_entry *run;
  char *run_text;
  uint32_t run_capacity;
  uint32_t run_used;
};

// A string table as written into an object's string section: strings added
// in order, each ended by a null; null when memory runs out.
zel_string_table *zel_string_table_create();
// Gives back the table.
void zel_string_table_free(zel_string_table *table);
// The offset of string in the table, adding it at the end (unless hash finds
// it already there; copy keeps a copy); 0xffffffff when memory runs out.
uint32_t zel_string_table_add(zel_string_table *table, const char *string, bool hash,
                              bool copy);
// The same unhashed, for a string whose LENGTH is known.
uint32_t zel_string_table_add_unhashed(zel_string_table *table, const char *string, size_t length);
// The bytes the table takes, and writing them to the file (false when a
// write fails).
uint32_t zel_string_table_size(const zel_string_table *table);
bool zel_string_table_write(zel *file, zel_string_table *table);

// ---------------------------------------------------------------------------
// Tool support routines

// The mode letters of a long listing in BUFFER[0..9] ("drwxr-xr-x"): 'd'
// for a directory, else '-', then the nine permission letters; no end mark.
void tool_mode_string(unsigned mode, char *buffer);

// ---------------------------------------------------------------------------
// The chunk allocator and releaser of the library's obstacks.
inline void *chunk_allocate(long size) { return std::malloc(static_cast<size_t>(size)); }
inline void chunk_release(void *chunk) { std::free(chunk); }

}  // namespace objlib
