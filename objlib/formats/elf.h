// ELF32 constants and the records the ELF code of the object-file library
// keeps per file and per section. The constants are this library's own
// definitions of the values of the ELF format.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "objlib/objlib.h"

namespace objlib {

// A string table of a file being written (file/internal.h).
struct zel_string_table;

// File identification and header values.
constexpr int EI_NIDENT = 16;
constexpr uint8_t ELFMAG0 = 0x7f;
constexpr uint8_t ELFCLASS32 = 1;
constexpr uint8_t ELFDATA2LSB = 1;
constexpr uint8_t ELFDATA2MSB = 2;
constexpr uint8_t EV_CURRENT = 1;
enum : uint32_t { ET_NONE = 0, ET_REL = 1, ET_EXEC = 2, ET_DYN = 3, ET_CORE = 4 };
constexpr uint32_t EM_386 = 3;

// Section types and flags.
enum : uint32_t {
  SHT_NULL = 0,
  SHT_PROGBITS = 1,
  SHT_SYMTAB = 2,
  SHT_STRTAB = 3,
  SHT_RELA = 4,
  SHT_HASH = 5,
  SHT_DYNAMIC = 6,
  SHT_NOTE = 7,
  SHT_NOBITS = 8,
  SHT_REL = 9,
  SHT_SHLIB = 10,
  SHT_DYNSYM = 11,
};
enum : uint32_t { SHF_WRITE = 1, SHF_ALLOC = 2, SHF_EXECINSTR = 4 };

// Program header types and flags.
enum : uint32_t {
  PT_NULL = 0,
  PT_LOAD = 1,
  PT_DYNAMIC = 2,
  PT_INTERP = 3,
  PT_NOTE = 4,
  PT_SHLIB = 5,
  PT_PHDR = 6,
};
enum : uint32_t { PF_X = 1, PF_W = 2, PF_R = 4 };

// Symbol bindings, types and special section indices.
enum : uint32_t { STB_LOCAL = 0, STB_GLOBAL = 1, STB_WEAK = 2 };
enum : uint32_t {
  STT_NOTYPE = 0,
  STT_OBJECT = 1,
  STT_FUNC = 2,
  STT_SECTION = 3,
  STT_FILE = 4,
};
enum : uint32_t {
  SHN_UNDEF = 0,
  SHN_LORESERVE = 0xff00,
  SHN_ABS = 0xfff1,
  SHN_COMMON = 0xfff2,
};
// The binding and type of a symbol's info byte, and the byte of both; the
// symbol index and type of a relocation's info word, and the word of both.
inline uint32_t elf_st_bind(uint32_t info) { return info >> 4; }
inline uint32_t elf_st_type(uint32_t info) { return info & 0xf; }
inline uint32_t elf_st_info(uint32_t bind, uint32_t type) { return (bind << 4) | (type & 0xf); }
inline uint32_t elf_r_sym(uint32_t info) { return info >> 8; }
inline uint32_t elf_r_type(uint32_t info) { return info & 0xff; }
inline uint32_t elf_r_info(uint32_t sym, uint32_t type) { return (sym << 8) | (type & 0xff); }

// Sizes of the records in the file.
constexpr uint32_t ELF_HEADER_SIZE = 52;
constexpr uint32_t ELF_PHDR_SIZE = 32;
constexpr uint32_t ELF_SHDR_SIZE = 40;
constexpr uint32_t ELF_REL_SIZE = 8;
constexpr uint32_t ELF_RELA_SIZE = 12;
constexpr uint32_t ELF_SYM_SIZE = 16;
constexpr uint32_t ELF_DYN_SIZE = 8;

// i386 relocation types.
enum : uint32_t {
  R_386_NONE = 0,
  R_386_32 = 1,
  R_386_PC32 = 2,
  R_386_GOT32 = 3,
  R_386_PLT32 = 4,
  R_386_COPY = 5,
  R_386_GLOB_DAT = 6,
  R_386_JUMP_SLOT = 7,
  R_386_RELATIVE = 8,
  R_386_GOTOFF = 9,
  R_386_GOTPC = 10,
};
constexpr uint32_t R_386_TYPE_COUNT = 11;

// ---------------------------------------------------------------------------
// Decoded records

struct zel_elf_header {
  uint8_t identification[EI_NIDENT];
  uint32_t entry;
  uint32_t phoff;
  uint32_t shoff;
  uint32_t version;
  uint32_t flags;
  uint16_t type;
  uint16_t machine;
  uint16_t ehsize;
  uint16_t phentsize;
  uint16_t phnum;
  uint16_t shentsize;
  uint16_t shnum;
  uint16_t shstrndx;
};

struct zel_elf_section_header {
  uint32_t name;
  uint32_t type;
  uint32_t flags;
  uint32_t addr;
  uint32_t size;
  uint32_t entsize;
  uint32_t link;
  uint32_t info;
  uint32_t offset;
  uint32_t addralign;
  zel_section *section;
  uint8_t *contents;
};

struct zel_elf_program_header {
  uint32_t type;
  uint32_t flags;
  uint32_t offset;
  uint32_t vaddr;
  uint32_t paddr;
  uint32_t filesz;
  uint32_t memsz;
  uint32_t align;
};

struct zel_elf_internal_symbol {
  uint32_t value;
  uint32_t size;
  uint32_t name;
  uint8_t info;
  uint8_t other;
  uint16_t section_index;
};

struct zel_elf_internal_rela {
  uint32_t offset;
  uint32_t info;
  uint32_t addend;
};

struct zel_elf_dyn {
  uint32_t tag;
  uint32_t value;
};

void zel_elf32_read_header(const zel *file, const uint8_t *bytes, zel_elf_header *out);
// Reads the ELF header bytes of FILE into BYTES and checks their ident: the
// magic, the 32-bit class, the data encoding of ORDER and, when
// CHECK_VERSION, the current version. False, with "File format not
// recognized" unless the read itself failed, when they are not so.
bool zel_elf32_read_ident(zel *file, uint8_t *bytes, zel_byte_order order, bool check_version);
// True when MACHINE is the back end's machine or one of its alternatives.
struct zel_elf_backend;
bool zel_elf_machine_accepted(const zel_elf_backend *backend, uint32_t machine);
void zel_elf32_write_header(const zel *file, const zel_elf_header *in, uint8_t *bytes);
void zel_elf32_read_section_header(const zel *file, const uint8_t *bytes,
                                   zel_elf_section_header *out);
void zel_elf32_write_section_header(const zel *file, const zel_elf_section_header *in,
                                    uint8_t *bytes);
void zel_elf32_read_program_header(const zel *file, const uint8_t *bytes,
                                   zel_elf_program_header *out);
void zel_elf32_write_program_header(const zel *file, const zel_elf_program_header *in,
                                    uint8_t *bytes);
// Each record read from its file bytes (in the file's byte order) into the
// internal form, and written back; the caller checked that the bytes lie
// inside the file.
void zel_elf32_read_symbol(const zel *file, const uint8_t *bytes,
                           zel_elf_internal_symbol *out);
void zel_elf32_write_symbol(const zel *file, const zel_elf_internal_symbol *in,
                            uint8_t *bytes);
void zel_elf32_read_rel(const zel *file, const uint8_t *bytes, zel_elf_internal_rela *out);
void zel_elf32_read_rela(const zel *file, const uint8_t *bytes, zel_elf_internal_rela *out);
void zel_elf32_write_rel(const zel *file, const zel_elf_internal_rela *in, uint8_t *bytes);
void zel_elf32_write_rela(const zel *file, const zel_elf_internal_rela *in, uint8_t *bytes);
void zel_elf32_read_dyn(const zel *file, const uint8_t *bytes, zel_elf_dyn *out);
void zel_elf32_write_dyn(const zel *file, const zel_elf_dyn *in, uint8_t *bytes);

// ---------------------------------------------------------------------------
// Private records

struct zel_elf_link_hash_entry;

struct zel_elf_data {
  zel_elf_header header;
  zel_elf_section_header **section_headers;
  zel_elf_program_header *program_headers;
  zel_phdr_request *segment_map;
  zel_string_table *section_name_table;
  int32_t local_count;
  int32_t global_count;
  zel_symbol **section_symbols;
  zel_elf_section_header symtab_header;
  zel_elf_section_header shstrtab_header;
  zel_elf_section_header strtab_header;
  zel_elf_section_header dynsymtab_header;
  zel_elf_section_header dynstrtab_header;
  int32_t symtab_index;
  int32_t shstrtab_index;
  int32_t strtab_index;
  int32_t dynsymtab_index;
  zel_file_ptr next_file_position;
  int32_t small_data_size;
  zel_elf_link_hash_entry **symbol_hashes;
  int32_t *local_got_offsets;
  const char *needed_name;
  int32_t program_header_size;
  void *line_cache;
  // While the file is being recognised: one mark per section header being
  // made into a section; null otherwise.
  uint8_t *header_marks;
};

struct zel_elf_section_data {
  zel_elf_section_header this_header;
  zel_elf_section_header rel_header;
  zel_elf_section_header *second_rel_header;
  int32_t this_index;
  int32_t rel_index;
  zel_elf_link_hash_entry **rel_hashes;
  zel_elf_internal_rela *link_relocs;
  void *stab_info;
};

struct zel_elf_symbol {
  zel_symbol symbol;
  zel_elf_internal_symbol internal;
};

// The ELF record of a file (null before zel_elf_make_object made it).
inline zel_elf_data *zel_elf_tdata(const zel *file) {
  return static_cast<zel_elf_data *>(file->private_data);
}
// The ELF record of a section (null before the new-section hook made it).
inline zel_elf_section_data *zel_elf_section_tdata(const zel_section *section) {
  return static_cast<zel_elf_section_data *>(section->format_data);
}

// The ELF32 size record and its format operations.
struct zel_elf_size_info {
  uint8_t header_size;
  uint8_t program_header_size;
  uint8_t section_header_size;
  uint8_t rel_size;
  uint8_t rela_size;
  uint8_t symbol_size;
  uint8_t dyn_size;
  uint8_t note_head_size;
  uint8_t address_bits;
  uint8_t file_align;
  uint8_t elf_class;
  uint8_t version;
  int (*write_program_headers)(zel *, const zel_elf_program_header *, int count);
  bool (*write_headers)(zel *);
  void (*write_relocs)(zel *, zel_section *, void *failed);
  void (*write_symbol)(const zel *, const zel_elf_internal_symbol *, uint8_t *);
  bool (*read_relocs)(zel *, zel_section *, zel_symbol **);
  long (*read_symbols)(zel *, zel_symbol **, bool dynamic);
  void (*read_dyn)(const zel *, const uint8_t *, zel_elf_dyn *);
};
extern const zel_elf_size_info zel_elf32_size_info;

// The back-end record of an ELF machine. The link hooks are filled by the
// link code; their slots are untyped here.
struct zel_elf_backend {
  bool uses_rela;
  int arch_code;
  uint32_t machine_code;
  uint32_t max_page_size;
  bool collect;
  bool type_change_allowed;
  void (*rela_to_type)(zel *, zel_reloc *, const zel_elf_internal_rela *);
  void (*rel_to_type)(zel *, zel_reloc *, const zel_elf_internal_rela *);
  void *symbol_is_global_hook;
  void *object_recognized_hook;
  void *symbol_read_hook;
  void *symbol_table_read_hook;
  void *section_written_hook;
  void *unknown_section_header_hook;
  void *section_header_prepared_hook;
  void *special_section_index_hook;
  void *symbol_added_hook;
  void *symbol_written_hook;
  const void *create_dynamic_sections;
  const void *check_relocs;
  const void *adjust_dynamic_symbol;
  const void *size_dynamic_sections;
  const void *relocate_section;
  const void *finish_dynamic_symbol;
  const void *finish_dynamic_sections;
  void *before_writing_hook;
  void *after_writing_hook;
  void *extra_program_headers_hook;
  void *change_segment_map_hook;
  uint32_t alternative_machine_code_1;
  uint32_t alternative_machine_code_2;
  const zel_elf_size_info *size_info;
  unsigned got_plt_section : 1;
  unsigned plt_readonly : 1;
  unsigned plt_symbol : 1;
};

extern const zel_elf_backend zel_elf_i386_backend;
// The ELF back end of a file's target.
inline const zel_elf_backend *zel_elf_backend_of(const zel *file) {
  return static_cast<const zel_elf_backend *>(file->target->backend_data);
}

// The i386 relocation types, indexed by type number.
extern const std::array<zel_reloc_type_info, R_386_TYPE_COUNT> zel_elf_i386_reloc_types;
const zel_reloc_type_info *zel_elf_i386_reloc_type_for_code(zel *file, zel_reloc_code code);
void zel_elf_i386_rel_to_type(zel *file, zel_reloc *reloc, const zel_elf_internal_rela *entry);
void zel_elf_i386_rela_to_type(zel *file, zel_reloc *reloc, const zel_elf_internal_rela *entry);
zel_reloc_status zel_elf_generic_reloc(zel *file, zel_reloc *reloc, zel_symbol *symbol,
                                       void *data, zel_section *section, zel *output,
                                       const char **message);

// ---------------------------------------------------------------------------
// Reading (elf_read.cc)

// The reading slots of the ELF targets. recognize_object: the target when the
// file is a 32-bit ELF object of the back end's machine (its headers,
// sections and symbol table read), else null with the file as it was and
// ZEL_ERROR_WRONG_FORMAT or the error met. make_object and the new-section
// hook give a file or section its cleared ELF record (false when memory runs
// out); print_private_data writes the program headers and dynamic section.
const zel_target *zel_elf32_recognize_object(zel *file);
bool zel_elf_make_object(zel *file);
bool zel_elf_new_section_hook(zel *file, zel_section *section);
bool zel_elf_print_private_data(zel *file, FILE *stream);
// The bytes of the array that read_symtab fills: one pointer per symbol and a
// null; -1 with ZEL_ERROR_INVALID_OPERATION when there is no dynamic symbol
// table. The reads return the count of symbols (the array null-ended), -1 with
// the error set when the table is malformed or cannot be read.
long zel_elf_symtab_bound(zel *file);
long zel_elf_dynamic_symtab_bound(zel *file);
long zel_elf_read_symtab(zel *file, zel_symbol **array);
long zel_elf_read_dynamic_symtab(zel *file, zel_symbol **array);
// A new cleared ELF symbol, null when memory runs out; print_symbol writes a
// symbol in one of the forms how asks (0 the name, 1 a debugging line, 2 the
// full line); symbol_info fills info generically.
zel_symbol *zel_elf_make_empty_symbol(zel *file);
void zel_elf_print_symbol(zel *file, FILE *stream, zel_symbol *symbol, int how);
void zel_elf_symbol_info(zel *file, zel_symbol *symbol, zel_symbol_info *info);
// ELF carries no line-number records: never called (aborts).
void *zel_elf_get_line_numbers(zel *file, zel_symbol *symbol);
// The source file, function and line of offset in section: from the stabs,
// else the function symbol at or before it (line 0). False when neither
// says, or when reading the stabs fails.
bool zel_elf_nearest_line(zel *file, zel_section *section, zel_symbol **symbols,
                          zel_vma offset, const char **filename, const char **function_name,
                          unsigned *line);
// The bytes of the relocation array of a section: one pointer per relocation
// and a null.
long zel_elf_reloc_bound(zel *file, zel_section *section);
long zel_elf_read_relocs(zel *file, zel_section *section, zel_reloc **array,
                         zel_symbol **symbols);
bool zel_elf_section_from_header(zel *file, uint32_t index);
bool zel_elf_make_section_from_header(zel *file, zel_elf_section_header *header,
                                      const char *name);
// The section of header index (1 .. below SHN_LORESERVE; others are an
// assertion failure), or null when the file has no such section.
zel_section *zel_elf_section_from_index(zel *file, uint32_t index);
uint8_t *zel_elf_string_section_contents(zel *file, uint32_t index);
// The string at offset in string section index ("" for offset 0); null with
// ZEL_ERROR_WRONG_FORMAT when the offset is past the section, or with the
// read's error when it cannot be read.
const char *zel_elf_string_at(zel *file, uint32_t index, uint32_t offset);
uint8_t *zel_elf_read_block(zel *file, zel_file_ptr position, zel_size size);
long zel_elf32_read_symbol_table(zel *file, zel_symbol **array, bool dynamic);
bool zel_elf32_read_reloc_table(zel *file, zel_section *section, zel_symbol **symbols);

// ---------------------------------------------------------------------------
// Writing (elf_write.cc)

// The writing slots of the ELF targets. write_object_contents lays the file
// out when not yet done and writes the relocations, the sections whose
// contents it built (symbol and string tables), the section names and the
// headers; write_section_contents writes count bytes at offset of a
// section. False with the error set when a write fails.
bool zel_elf_write_object_contents(zel *file);
bool zel_elf_write_section_contents(zel *file, zel_section *section, const void *source,
                                    zel_file_ptr offset, zel_size count);
// The bytes of the file header and (unless relocatable) program headers.
int zel_elf_headers_size(zel *file, bool relocatable);
// Sets the architecture; false for a code of another machine.
bool zel_elf_set_architecture(zel *file, int code, uint32_t machine);
// Copies the ELF-only data of a section (entry size, symbol table info, the
// segments) or of an absolute symbol (its section index) between two ELF
// files; true and nothing when either is no ELF file.
bool zel_elf_copy_section_data(zel *input, zel_section *input_section, zel *output,
                               zel_section *output_section);
bool zel_elf_copy_symbol_data(zel *input, zel_symbol *input_symbol, zel *output,
                              zel_symbol *output_symbol);
// Lays out the output file: headers, section positions and (with link) its
// program headers; once, then output has begun. False with the error set for
// a file not made an object or a file too big.
bool zel_elf_compute_file_positions(zel *file, zel_link_info *link);
zel_file_ptr zel_elf_assign_file_position(zel_elf_section_header *header,
                                          zel_file_ptr position, bool align);
// The header index of section in file (SHN_ABS, SHN_COMMON, SHN_UNDEF for
// the standard ones), or -1 when it has none.
int32_t zel_elf_section_index(zel *file, const zel_section *section);
int32_t zel_elf_symbol_index(zel *file, zel_symbol **symbol);
bool zel_elf_validate_reloc(zel *file, zel_reloc *reloc);
uint32_t zel_elf_program_headers_size(zel *file);
int zel_elf32_write_program_headers(zel *file, const zel_elf_program_header *headers,
                                    int count);
bool zel_elf32_write_headers(zel *file);
void zel_elf32_write_relocs(zel *file, zel_section *section, void *failed);

// Whether name begins with prefix.
inline bool name_begins(const char *name, const char *prefix) {
  return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// A writer's string table whose offset 0 holds the empty string.
zel_string_table *zel_elf_string_table_create();

}  // namespace objlib
