// Reading ELF32 files: recognising an object, making sections from its
// section headers, reading its symbol table and relocations, and the
// printing routines the dumper reaches through the target record.
//
// Every offset, size, count and index taken from the file is checked
// against the file and the table it points into before it is used.
#include <cstdlib>
#include <cstring>
#include <string>

#include "objlib/file/internal.h"
#include "objlib/formats/elf.h"

namespace objlib {

namespace {

void malformed() { zel_set_error_code(ZEL_ERROR_WRONG_FORMAT); }

// Refuses the file for a section header that it cannot be read by: the
// message names the file, the section and what is wrong (PROBLEM, a format
// with one unsigned long), and the error is "Bad value". It is said once,
// although a program may try the file more than once.
void refuse_header(zel *file, const char *name, const char *problem, unsigned long value) {
  static std::string reported;
  std::string what = std::string(file->filename) + '\0' + name + '\0' + problem;
  if (what != reported) {
    std::string format = std::string("%s: section `%s': ") + problem;
    zel_error_handler(format.c_str(), file->filename, name, value);
  }
  reported = what;
  zel_set_error_code(ZEL_ERROR_BAD_VALUE);
}

// Whether HEADER can be the file's symbol table (or dynamic symbol table)
// when SEEN_INDEX is the index of the one already found (0 for none): its
// entries are read 16 bytes each, and a file has one such table.
bool symbol_table_header_ok(zel *file, const zel_elf_section_header *header, const char *name, int32_t seen_index) {
  if (header->entsize != ELF_SYM_SIZE) {
    refuse_header(file, name, "symbol entry size %lu is not 16", header->entsize);
    return false;
  }
  if (seen_index != 0) {
    refuse_header(file, name, "a symbol table of a file that has one already", 0);
    return false;
  }
  return true;
}

}  // namespace

bool zel_elf_make_object(zel *file) {
  void *data = zel_file_alloc_zeroed(file, sizeof(zel_elf_data));
  if (data == nullptr) return false;
  file->private_data = data;
  return true;
}

bool zel_elf_new_section_hook(zel *file, zel_section *section) {
  void *data = zel_file_alloc_zeroed(file, sizeof(zel_elf_section_data));
  if (data == nullptr) return false;
  section->format_data = data;
  return true;
}

zel_symbol *zel_elf_make_empty_symbol(zel *file) {
  auto *symbol = static_cast<zel_elf_symbol *>(zel_file_alloc_zeroed(file, sizeof(zel_elf_symbol)));
  if (symbol == nullptr) return nullptr;
  symbol->symbol.owner = file;
  return &symbol->symbol;
}

// The ELF part of a symbol that an ELF file made, else null.
static zel_elf_internal_symbol *elf_part_of(zel_symbol *symbol) {
  if (symbol->owner == nullptr || symbol->owner->target->flavour != ZEL_FLAVOUR_ELF) return nullptr;
  return &reinterpret_cast<zel_elf_symbol *>(symbol)->internal;
}

void zel_elf_set_symbol_size(zel_symbol *symbol, zel_size size) {
  if (zel_elf_internal_symbol *part = elf_part_of(symbol)) part->size = size;
}

void zel_elf_set_common_alignment(zel_symbol *symbol, zel_vma alignment) {
  if (zel_elf_internal_symbol *part = elf_part_of(symbol)) part->value = alignment;
}

// ---------------------------------------------------------------------------
// Blocks and strings

uint8_t *zel_elf_read_block(zel *file, zel_file_ptr position, zel_size size) {
  if (position < 0 || !zel_file_range_ok(file, static_cast<uint32_t>(position), size))
    return nullptr;
  if (zel_file_seek(file, position, SEEK_SET) != 0) return nullptr;
  // A block that ends in a zero, held whole in memory, is used where it
  // lies, unchanged.
  if (size != 0) {
    const uint8_t *held = zel_file_view(file, size);
    if (held != nullptr && held[size - 1] == 0) return const_cast<uint8_t *>(held);
    if (held != nullptr && zel_file_seek(file, position, SEEK_SET) != 0) return nullptr;
  }
  // Else one byte more, always zero, so that a string table is terminated
  // even when the file's last string is not.
  auto *block = static_cast<uint8_t *>(zel_file_alloc(file, size + 1));
  if (block == nullptr) return nullptr;
  block[size] = 0;
  if (zel_file_read(block, 1, size, file) != size) {
    if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL)
      zel_set_error_code(ZEL_ERROR_FILE_TRUNCATED);
    return nullptr;
  }
  return block;
}

uint8_t *zel_elf_string_section_contents(zel *file, uint32_t index) {
  zel_elf_data *data = zel_elf_tdata(file);
  if (data->section_headers == nullptr || index >= data->header.shnum ||
      data->section_headers[index] == nullptr) {
    malformed();
    return nullptr;
  }
  zel_elf_section_header *header = data->section_headers[index];
  if (header->contents == nullptr) {
    if (header->offset > INT32_MAX) {
      zel_set_error_code(ZEL_ERROR_FILE_TRUNCATED);
      return nullptr;
    }
    header->contents =
        zel_elf_read_block(file, static_cast<zel_file_ptr>(header->offset), header->size);
  }
  return header->contents;
}

const char *zel_elf_string_at(zel *file, uint32_t index, uint32_t offset) {
  if (offset == 0) return "";
  uint8_t *strings = zel_elf_string_section_contents(file, index);
  if (strings == nullptr) return nullptr;
  // An offset at or past the end of the table names no string.
  if (offset >= zel_elf_tdata(file)->section_headers[index]->size) {
    malformed();
    return nullptr;
  }
  return reinterpret_cast<const char *>(strings) + offset;
}

// ---------------------------------------------------------------------------
// Sections from section headers

// Makes the section of the ELF section HEADER, named NAME, once: its file
// position, addresses (the load address moved as the PT_LOAD segment that
// holds it says), size, alignment (which must be a power of 2) and flags
// from the header's type and flags (debugging for .debug, .line and .stab
// names); the header then points at it. A header made before keeps its
// section. False with the error set when the section cannot be made or
// the header is refused.
bool zel_elf_make_section_from_header(zel *file, zel_elf_section_header *header,
                                      const char *name) {
  if (header->section != nullptr) {
    if (std::strcmp(header->section->name, name) != 0) zel_assertion_failed("elf", __LINE__);
    return true;
  }
  zel_section *section = zel_create_section(file, name);
  if (section == nullptr) return false;
  section->file_position = static_cast<zel_file_ptr>(header->offset);
  section->vma = section->lma = header->addr;
  section->user_set_vma = 1;
  if (!zel_set_section_size(file, section, header->size)) return false;
  // An alignment is a power of two (0 and 1 ask for none); any other value
  // would be rounded up to a power that no layout can honour.
  if (header->addralign & (header->addralign - 1)) {
    refuse_header(file, name, "alignment 0x%lx is not a power of 2",
                  static_cast<unsigned long>(header->addralign));
    return false;
  }
  section->alignment_power = zel_ceil_log2(header->addralign);

  uint32_t flags = 0;
  if (header->type != SHT_NOBITS) flags |= SEC_HAS_CONTENTS;
  if (header->flags & SHF_ALLOC) {
    flags |= SEC_ALLOC;
    if (header->type != SHT_NOBITS) flags |= SEC_LOAD;
  }
  if (!(header->flags & SHF_WRITE)) flags |= SEC_READONLY;
  if (header->flags & SHF_EXECINSTR)
    flags |= SEC_CODE;
  else if (flags & SEC_LOAD)
    flags |= SEC_DATA;
  if (name_begins(name, ".debug") || name_begins(name, ".line") || name_begins(name, ".stab"))
    flags |= SEC_DEBUGGING;
  section->flags = flags;

  zel_elf_data *data = zel_elf_tdata(file);
  if ((flags & SEC_ALLOC) && data->program_headers != nullptr) {
    for (uint32_t i = 0; i < data->header.phnum; i++) {
      const zel_elf_program_header &p = data->program_headers[i];
      if (p.type == PT_LOAD && p.paddr != 0 && p.paddr != p.vaddr && p.vaddr <= header->addr &&
          uint64_t{header->addr} + header->size <= uint64_t{p.vaddr} + p.memsz) {
        section->lma += p.paddr - p.vaddr;
        break;
      }
    }
  }
  header->section = section;
  zel_elf_section_tdata(section)->this_header = *header;
  return true;
}

zel_section *zel_elf_section_from_index(zel *file, uint32_t index) {
  if (index == 0 || index >= SHN_LORESERVE) zel_assertion_failed("elf", __LINE__);
  zel_elf_data *data = zel_elf_tdata(file);
  if (index >= data->header.shnum || data->section_headers[index] == nullptr) return nullptr;
  return data->section_headers[index]->section;
}

namespace {

// The section of a REL or RELA header (INDEX, named NAME): when it belongs
// to the file's symbol table, its relocations are given to the section it
// applies to (header info, made first), which has room for two such
// tables; a table of another symbol table is an ordinary section. An entry
// size shorter than a REL entry, or a target section that does not exist,
// is refused. False with the error set.
bool attach_relocations(zel *file, uint32_t index, zel_elf_section_header *header,
                        const char *name) {
  zel_elf_data *data = zel_elf_tdata(file);
  const uint32_t count = data->header.shnum;
  auto is_symtab = [&](uint32_t i) {
    return i != 0 && i < count && data->section_headers[i]->type == SHT_SYMTAB;
  };
  auto is_dynsym = [&](uint32_t i) {
    return i != 0 && i < count && data->section_headers[i]->type == SHT_DYNSYM;
  };
  if (is_symtab(header->link)) {
    if (!zel_elf_section_from_header(file, header->link)) return false;
  } else if (!is_dynsym(header->link)) {
    uint32_t found = 0, tables = 0;
    for (uint32_t i = 1; i < count; i++) {
      if (is_symtab(i) || is_dynsym(i)) {
        tables++;
        found = i;
      }
    }
    if (tables == 1) header->link = found;
    if (is_symtab(header->link) && !zel_elf_section_from_header(file, header->link)) return false;
  }
  if (data->symtab_index == 0 || header->link != static_cast<uint32_t>(data->symtab_index))
    return zel_elf_make_section_from_header(file, header, name);

  // Relocation entries are at least a REL entry long; a zero or short entry
  // size cannot describe a table.
  if (header->entsize < ELF_REL_SIZE) {
    malformed();
    return false;
  }
  if (header->info == 0 || header->info >= count || header->info >= SHN_LORESERVE || header->info == index) {
    malformed();
    return false;
  }
  if (!zel_elf_section_from_header(file, header->info)) return false;
  zel_section *target = zel_elf_section_from_index(file, header->info);
  if (target == nullptr) {
    malformed();
    return false;
  }
  zel_elf_section_data *target_data = zel_elf_section_tdata(target);
  zel_elf_section_header *copy;
  if (!(target->flags & SEC_RELOC) || target->reloc_count == 0) {
    copy = &target_data->rel_header;
  } else {
    // A section has room for two tables of relocations.
    if (target_data->second_rel_header != nullptr) {
      refuse_header(file, name, "a third relocation section for section %lu", header->info);
      return false;
    }
    copy = static_cast<zel_elf_section_header *>(
        zel_file_alloc(file, sizeof(zel_elf_section_header)));
    if (copy == nullptr) return false;
    target_data->second_rel_header = copy;
  }
  *copy = *header;
  data->section_headers[index] = copy;
  target->reloc_count += header->size / header->entsize;
  target->flags |= SEC_RELOC;
  target->relocations = nullptr;
  target->reloc_file_position = static_cast<zel_file_ptr>(header->offset);
  file->file_flags |= HAS_RELOC;
  return true;
}

}  // namespace

// Makes what ELF section header INDEX stands for, once (a header already
// being made during recognition is not made again): sections for data,
// notes, dynamic and hash tables; the symbol and dynamic symbol tables
// checked and recorded (a section only when loaded), their string tables
// found through the headers that link to them; relocation tables attached
// to their sections; nothing for null and unknown types. False with the
// error set for an index past the headers, a bad name or a refused header.
bool zel_elf_section_from_header(zel *file, uint32_t index) {
  zel_elf_data *data = zel_elf_tdata(file);
  if (index >= data->header.shnum) {
    malformed();
    return false;
  }
  // During recognition, making a section refers to other headers (string
  // tables, relocated sections), and a file may make those references
  // circular: a header already being made is not made again.
  uint8_t *marks = data->header_marks;
  if (marks != nullptr) {
    if (marks[index]) return true;
    marks[index] = 1;
  }
  struct done_marker {
    uint8_t *marks;
    uint32_t index;
    ~done_marker() {
      if (marks != nullptr) marks[index] = 0;
    }
  } marker{marks, index};

  zel_elf_section_header *header = data->section_headers[index];
  const char *name = zel_elf_string_at(file, data->header.shstrndx, header->name);
  if (name == nullptr) return false;
  const uint32_t count = data->header.shnum;

  switch (header->type) {
    case SHT_NULL:
    case SHT_SHLIB:
      return true;
    case SHT_PROGBITS:
    case SHT_HASH:
    case SHT_DYNAMIC:
    case SHT_NOTE:
    case SHT_NOBITS:
      return zel_elf_make_section_from_header(file, header, name);
    case SHT_SYMTAB:
      if (static_cast<int32_t>(index) == data->symtab_index) return true;
      if (!symbol_table_header_ok(file, header, name, data->symtab_index)) return false;
      data->symtab_index = static_cast<int32_t>(index);
      data->symtab_header = *header;
      data->section_headers[index] = &data->symtab_header;
      file->file_flags |= HAS_SYMS;
      if ((header->flags & SHF_ALLOC) && (file->file_flags & DYNAMIC))
        return zel_elf_make_section_from_header(file, &data->symtab_header, name);
      return true;
    case SHT_DYNSYM:
      if (static_cast<int32_t>(index) == data->dynsymtab_index) return true;
      if (!symbol_table_header_ok(file, header, name, data->dynsymtab_index)) return false;
      data->dynsymtab_index = static_cast<int32_t>(index);
      data->dynsymtab_header = *header;
      data->section_headers[index] = &data->dynsymtab_header;
      file->file_flags |= HAS_SYMS;
      return zel_elf_make_section_from_header(file, &data->dynsymtab_header, name);
    case SHT_STRTAB: {
      if (header->section != nullptr) return true;
      if (index == data->header.shstrndx) {
        data->shstrtab_header = *header;
        data->section_headers[index] = &data->shstrtab_header;
        return true;
      }
      for (uint32_t i = 1; i < count; i++) {
        zel_elf_section_header *other = data->section_headers[i];
        if (other->link != index || i == index) continue;
        if (!zel_elf_section_from_header(file, i)) return false;
        if (static_cast<int32_t>(i) == data->symtab_index) {
          data->strtab_header = *header;
          data->section_headers[index] = &data->strtab_header;
          return true;
        }
        if (static_cast<int32_t>(i) == data->dynsymtab_index) {
          data->dynstrtab_header = *header;
          data->section_headers[index] = &data->dynstrtab_header;
          return zel_elf_make_section_from_header(file, &data->dynstrtab_header, name);
        }
      }
      return zel_elf_make_section_from_header(file, header, name);
    }
    case SHT_REL:
    case SHT_RELA:
      return attach_relocations(file, index, header, name);
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------
// Recognition

bool zel_elf32_read_ident(zel *file, uint8_t *bytes, zel_byte_order order, bool check_version) {
  if (zel_file_read(bytes, 1, ELF_HEADER_SIZE, file) != ELF_HEADER_SIZE) {
    if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL) zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return false;
  }
  if (bytes[0] != ELFMAG0 || bytes[1] != 'E' || bytes[2] != 'L' || bytes[3] != 'F' ||
      bytes[4] != ELFCLASS32 || (check_version && bytes[6] != EV_CURRENT) ||
      !((bytes[5] == ELFDATA2LSB && order == ZEL_LITTLE_ENDIAN) ||
        (bytes[5] == ELFDATA2MSB && order == ZEL_BIG_ENDIAN))) {
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return false;
  }
  return true;
}

bool zel_elf_machine_accepted(const zel_elf_backend *backend, uint32_t machine) {
  return machine == backend->machine_code ||
         (backend->alternative_machine_code_1 != 0 &&
          machine == backend->alternative_machine_code_1) ||
         (backend->alternative_machine_code_2 != 0 &&
          machine == backend->alternative_machine_code_2);
}

zel_elf_data *zel_elf32_start_recognition(zel *file, zel_byte_order order, bool check_version,
                                          zel_recognition_snapshot *before) {
  uint8_t bytes[ELF_HEADER_SIZE];
  if (!zel_elf32_read_ident(file, bytes, order, check_version)) return nullptr;
  *before = zel_take_recognition_snapshot(file);
  auto *data = static_cast<zel_elf_data *>(zel_file_alloc_zeroed(file, sizeof(zel_elf_data)));
  if (data == nullptr) {
    zel_restore_recognition_snapshot(*before);
    return nullptr;
  }
  file->private_data = data;
  zel_elf32_read_header(file, bytes, &data->header);
  return data;
}

const zel_target *zel_elf32_recognize_object(zel *file) {
  zel_recognition_snapshot before;
  zel_elf_data *data =
      zel_elf32_start_recognition(file, file->target->header_byte_order, true, &before);
  if (data == nullptr) return nullptr;
  auto fail = [&](zel_error_code code) -> const zel_target * {
    if (code != ZEL_ERROR_NONE) zel_set_error_code(code);
    zel_restore_recognition_snapshot(before);
    return nullptr;
  };
  zel_elf_header &h = data->header;
  if (h.shoff == 0 || h.shentsize != ELF_SHDR_SIZE) return fail(ZEL_ERROR_WRONG_FORMAT);

  const zel_elf_backend *backend = zel_elf_backend_of(file);
  if (!zel_elf_machine_accepted(backend, h.machine)) return fail(ZEL_ERROR_WRONG_FORMAT);
  // A table of headers needs its null header and a section-name table index
  // inside it.
  if (h.shnum == 0 || h.shstrndx >= h.shnum) return fail(ZEL_ERROR_WRONG_FORMAT);
  if (h.phnum != 0 && h.phentsize != ELF_PHDR_SIZE) return fail(ZEL_ERROR_WRONG_FORMAT);

  if (h.type == ET_EXEC) file->file_flags |= EXEC_P;
  if (h.type == ET_DYN) file->file_flags |= DYNAMIC;
  if (h.phnum != 0) file->file_flags |= D_PAGED;
  if (!zel_select_arch_record(file, backend->arch_code, 0)) return fail(ZEL_ERROR_NONE);
  file->start_address = h.entry;

  if (!zel_file_range_ok(file, h.shoff, uint64_t{h.shnum} * ELF_SHDR_SIZE))
    return fail(ZEL_ERROR_NONE);
  auto *headers = static_cast<zel_elf_section_header *>(
      zel_file_alloc(file, h.shnum * static_cast<zel_size>(sizeof(zel_elf_section_header))));
  data->section_headers = static_cast<zel_elf_section_header **>(
      zel_file_alloc(file, h.shnum * static_cast<zel_size>(sizeof(zel_elf_section_header *))));
  if (headers == nullptr || data->section_headers == nullptr) return fail(ZEL_ERROR_NONE);
  if (h.shoff > INT32_MAX || zel_file_seek(file, static_cast<int32_t>(h.shoff), SEEK_SET) != 0)
    return fail(ZEL_ERROR_FILE_TRUNCATED);
  const int64_t file_size = zel_file_size_limit(file);
  for (uint32_t i = 0; i < h.shnum; i++) {
    uint8_t raw[ELF_SHDR_SIZE];
    if (zel_file_read(raw, 1, ELF_SHDR_SIZE, file) != ELF_SHDR_SIZE) return fail(ZEL_ERROR_NONE);
    zel_elf32_read_section_header(file, raw, &headers[i]);
    data->section_headers[i] = &headers[i];
    // The contents of every section that has some in the file must lie
    // inside it.
    const zel_elf_section_header &s = headers[i];
    if (i != 0 && s.type != SHT_NOBITS && s.type != SHT_NULL && s.size != 0 &&
        uint64_t{s.offset} + s.size > static_cast<uint64_t>(file_size))
      return fail(ZEL_ERROR_FILE_TRUNCATED);
  }

  data->header_marks = static_cast<uint8_t *>(zel_file_alloc_zeroed(file, h.shnum));
  if (data->header_marks == nullptr) return fail(ZEL_ERROR_NONE);
  if (h.shstrndx != 0 && !zel_elf_section_from_header(file, h.shstrndx))
    return fail(ZEL_ERROR_NONE);

  if (h.phnum != 0) {
    if (!zel_file_range_ok(file, h.phoff, uint64_t{h.phnum} * ELF_PHDR_SIZE))
      return fail(ZEL_ERROR_NONE);
    data->program_headers = static_cast<zel_elf_program_header *>(
        zel_file_alloc(file, h.phnum * static_cast<zel_size>(sizeof(zel_elf_program_header))));
    if (data->program_headers == nullptr) return fail(ZEL_ERROR_NONE);
    if (zel_file_seek(file, static_cast<int32_t>(h.phoff), SEEK_SET) != 0)
      return fail(ZEL_ERROR_NONE);
    for (uint32_t i = 0; i < h.phnum; i++) {
      uint8_t raw[ELF_PHDR_SIZE];
      if (zel_file_read(raw, 1, ELF_PHDR_SIZE, file) != ELF_PHDR_SIZE) return fail(ZEL_ERROR_NONE);
      zel_elf32_read_program_header(file, raw, &data->program_headers[i]);
    }
  }

  if (zel_elf_string_section_contents(file, h.shstrndx) == nullptr) return fail(ZEL_ERROR_NONE);
  for (uint32_t i = 1; i < h.shnum; i++)
    if (!zel_elf_section_from_header(file, i)) return fail(ZEL_ERROR_NONE);
  data->header_marks = nullptr;
  return file->target;
}

// ---------------------------------------------------------------------------
// Symbols

long zel_elf_symtab_bound(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  return static_cast<long>(data->symtab_header.size / ELF_SYM_SIZE + 1) *
         static_cast<long>(sizeof(zel_symbol *));
}

long zel_elf_dynamic_symtab_bound(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  if (data->dynsymtab_index == 0) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return -1;
  }
  return static_cast<long>(data->dynsymtab_header.size / ELF_SYM_SIZE + 1) *
         static_cast<long>(sizeof(zel_symbol *));
}

// Reads the symbol table (DYNAMIC: the dynamic one) into symbols on the
// file's memory, each with its name, section (absolute, common with its
// size as value, undefined), value relative to the section, and flags from
// its binding and type; with ARRAY, fills it with pointers to them ended
// by a null. The count of symbols (the null entry 0 left out), or -1 with
// the error set when the table does not fit the file, a read fails or a
// name is bad.
long zel_elf32_read_symbol_table(zel *file, zel_symbol **array, bool dynamic) {
  zel_elf_data *data = zel_elf_tdata(file);
  const zel_elf_section_header &header = dynamic ? data->dynsymtab_header : data->symtab_header;
  const uint32_t n = header.size / ELF_SYM_SIZE;
  if (n == 0) {
    if (array != nullptr) array[0] = nullptr;
    return 0;
  }
  if (header.offset > INT32_MAX || !zel_file_range_ok(file, header.offset, uint64_t{n} * ELF_SYM_SIZE))
    return -1;
  if (zel_file_seek(file, static_cast<int32_t>(header.offset), SEEK_SET) != 0) return -1;
  auto *symbols =
      static_cast<zel_elf_symbol *>(zel_file_alloc_zeroed(file, n * static_cast<zel_size>(sizeof(zel_elf_symbol))));
  if (symbols == nullptr) return -1;
  auto *raw = static_cast<uint8_t *>(zel_heap_alloc(size_t{n} * ELF_SYM_SIZE));
  if (raw == nullptr) return -1;
  if (zel_file_read(raw, ELF_SYM_SIZE, n, file) != n * ELF_SYM_SIZE) {
    std::free(raw);
    return -1;
  }
  for (uint32_t i = 1; i < n; i++) {
    zel_elf_symbol *out = &symbols[i - 1];
    zel_elf32_read_symbol(file, raw + i * ELF_SYM_SIZE, &out->internal);
    const zel_elf_internal_symbol &s = out->internal;
    zel_symbol &symbol = out->symbol;
    symbol.owner = file;
    symbol.name = zel_elf_string_at(file, header.link, s.name);
    if (symbol.name == nullptr) {
      std::free(raw);
      return -1;
    }
    symbol.value = s.value;
    if (s.section_index == SHN_UNDEF) {
      symbol.section = &zel_und_section;
    } else if (s.section_index < SHN_LORESERVE) {
      symbol.section = zel_elf_section_from_index(file, s.section_index);
      if (symbol.section == nullptr) symbol.section = &zel_abs_section;
    } else if (s.section_index == SHN_COMMON) {
      symbol.section = &zel_com_section;
      symbol.value = s.size;
    } else {
      symbol.section = &zel_abs_section;
    }
    symbol.value -= symbol.section->vma;
    switch (elf_st_bind(s.info)) {
      case STB_GLOBAL:
        if (s.section_index != SHN_UNDEF && s.section_index != SHN_COMMON)
          symbol.flags |= SYM_GLOBAL;
        break;
      case STB_LOCAL:
        symbol.flags |= SYM_LOCAL;
        break;
      case STB_WEAK:
        symbol.flags |= SYM_WEAK;
        break;
    }
    switch (elf_st_type(s.info)) {
      case STT_FUNC: symbol.flags |= SYM_FUNCTION; break;
      case STT_OBJECT: symbol.flags |= SYM_OBJECT; break;
      case STT_SECTION: symbol.flags |= SYM_SECTION | SYM_DEBUGGING; break;
      case STT_FILE: symbol.flags |= SYM_FILE | SYM_DEBUGGING; break;
    }
    if (dynamic) symbol.flags |= SYM_DYNAMIC;
  }
  std::free(raw);
  if (array != nullptr) {
    for (uint32_t i = 1; i < n; i++) array[i - 1] = &symbols[i - 1].symbol;
    array[n - 1] = nullptr;
  }
  return static_cast<long>(n - 1);
}

long zel_elf_read_symtab(zel *file, zel_symbol **array) {
  long count = zel_elf32_read_symbol_table(file, array, false);
  if (count >= 0) file->symbol_count = static_cast<uint32_t>(count);
  return count;
}

long zel_elf_read_dynamic_symtab(zel *file, zel_symbol **array) {
  return zel_elf32_read_symbol_table(file, array, true);
}

// ---------------------------------------------------------------------------
// Relocations

long zel_elf_reloc_bound(zel *, zel_section *section) {
  return static_cast<long>(section->reloc_count + 1) * static_cast<long>(sizeof(zel_reloc *));
}

namespace {

// Decodes the entries of one relocation section into RELOCS; false when the
// file does not hold them or they do not fit the section.
bool read_reloc_section(zel *file, zel_section *section, const zel_elf_section_header &header,
                        zel_reloc *relocs, uint32_t count, zel_symbol **symbols) {
  const uint64_t bytes = uint64_t{count} * header.entsize;
  if (header.offset > INT32_MAX || !zel_file_range_ok(file, header.offset, bytes)) return false;
  if (zel_file_seek(file, static_cast<int32_t>(header.offset), SEEK_SET) != 0) return false;
  auto *raw = static_cast<uint8_t *>(zel_heap_alloc(bytes == 0 ? 1 : bytes));
  if (raw == nullptr) return false;
  if (zel_file_read(raw, 1, static_cast<zel_size>(bytes), file) != bytes) {
    std::free(raw);
    return false;
  }
  zel_elf_data *data = zel_elf_tdata(file);
  const zel_elf_backend *backend = zel_elf_backend_of(file);
  const bool rela = header.entsize == ELF_RELA_SIZE;
  if (header.entsize != ELF_REL_SIZE && !rela) zel_assertion_failed("elfcode", __LINE__);
  // Symbol indexes count the null entry; the symbols given are the others.
  const uint32_t symbol_count = data->symtab_header.size / ELF_SYM_SIZE;
  bool ok = true;
  for (uint32_t i = 0; i < count && ok; i++) {
    zel_elf_internal_rela entry;
    if (rela)
      zel_elf32_read_rela(file, raw + uint64_t{i} * header.entsize, &entry);
    else
      zel_elf32_read_rel(file, raw + uint64_t{i} * header.entsize, &entry);
    zel_reloc &r = relocs[i];
    r.address = entry.offset;
    if (file->file_flags & (EXEC_P | DYNAMIC)) r.address -= section->vma;
    const uint32_t symbol_index = elf_r_sym(entry.info);
    if (symbol_index == 0) {
      r.symbol_pointer = zel_abs_section.symbol_pointer;
    } else if (symbols == nullptr || symbol_index >= symbol_count) {
      ok = false;
      break;
    } else {
      zel_symbol **cell = &symbols[symbol_index - 1];
      if ((*cell)->flags & SYM_SECTION) cell = (*cell)->section->symbol_pointer;
      r.symbol_pointer = cell;
    }
    r.addend = entry.addend;
    if (rela)
      backend->rela_to_type(file, &r, &entry);
    else
      backend->rel_to_type(file, &r, &entry);
    // The field a relocation changes lies inside its section.
    unsigned width = r.type->size_code == 3 ? 0 : zel_reloc_size_bytes(r.type);
    if ((section->flags & SEC_HAS_CONTENTS) && uint64_t{r.address} + width > section->raw_size)
      ok = false;
  }
  std::free(raw);
  if (!ok) malformed();
  return ok;
}

}  // namespace

bool zel_elf32_read_reloc_table(zel *file, zel_section *section, zel_symbol **symbols) {
  if (section->relocations != nullptr || !(section->flags & SEC_RELOC) || section->reloc_count == 0)
    return true;
  zel_elf_section_data *sdata = zel_elf_section_tdata(section);
  const zel_elf_section_header &first = sdata->rel_header;
  const zel_elf_section_header *second = sdata->second_rel_header;
  // A section's relocations may come from two relocation sections; the
  // entries of the first come first.
  const uint32_t first_count = first.entsize == 0 ? 0 : first.size / first.entsize;
  const uint32_t second_count =
      second == nullptr || second->entsize == 0 ? 0 : second->size / second->entsize;
  if (second == nullptr && first.offset != static_cast<uint32_t>(section->reloc_file_position))
    zel_assertion_failed("elfcode", __LINE__);
  if (uint64_t{first_count} + second_count != section->reloc_count) {
    zel_assertion_failed("elfcode", __LINE__);
    malformed();
    return false;
  }
  auto *relocs = static_cast<zel_reloc *>(
      zel_file_alloc(file, section->reloc_count * static_cast<zel_size>(sizeof(zel_reloc))));
  if (relocs == nullptr) return false;
  if (!read_reloc_section(file, section, first, relocs, first_count, symbols)) return false;
  if (second != nullptr &&
      !read_reloc_section(file, section, *second, relocs + first_count, second_count, symbols))
    return false;
  section->relocations = relocs;
  return true;
}

long zel_elf_read_relocs(zel *file, zel_section *section, zel_reloc **array,
                         zel_symbol **symbols) {
  if (!zel_elf32_read_reloc_table(file, section, symbols)) return -1;
  uint32_t count = section->relocations == nullptr ? 0 : section->reloc_count;
  for (uint32_t i = 0; i < count; i++) array[i] = &section->relocations[i];
  array[count] = nullptr;
  return static_cast<long>(count);
}

// ---------------------------------------------------------------------------
// Printing and lines

void zel_elf_print_symbol(zel *, FILE *stream, zel_symbol *symbol, int how) {
  switch (how) {
    case 0:
      std::fprintf(stream, "%s", symbol->name);
      break;
    case 1:
      std::fprintf(stream, "elf %08lx %lx", static_cast<unsigned long>(symbol->value),
                   static_cast<unsigned long>(symbol->flags));
      break;
    case 2: {
      zel_print_symbol_value_flags(stream, symbol);
      std::fprintf(stream, " %s\t", symbol->section != nullptr ? symbol->section->name : "(*none*)");
      const auto *elf = reinterpret_cast<const zel_elf_symbol *>(symbol);
      std::fprintf(stream, "%08lx",
                   static_cast<unsigned long>(zel_is_com_section(symbol->section)
                                                  ? elf->internal.value
                                                  : elf->internal.size));
      std::fprintf(stream, " %s", symbol->name);
      break;
    }
    default:
      break;
  }
}

void zel_elf_symbol_info(zel *, zel_symbol *symbol, zel_symbol_info *info) {
  zel_fill_symbol_info(symbol, info);
}

void *zel_elf_get_line_numbers(zel *, zel_symbol *) { std::abort(); }

bool zel_elf_nearest_line(zel *file, zel_section *section, zel_symbol **symbols,
                          zel_vma offset, const char **filename, const char **function_name,
                          unsigned *line) {
  bool found = false;
  if (!zel_stab_find_nearest_line(file, symbols, section, offset, &found, filename,
                                  function_name, line, &zel_elf_tdata(file)->line_cache))
    return false;
  if (found) return true;
  if (symbols == nullptr) return false;
  const char *file_name = nullptr, *function = nullptr;
  zel_vma best = 0;
  for (zel_symbol **p = symbols; *p != nullptr; p++) {
    const auto *elf = reinterpret_cast<const zel_elf_symbol *>(*p);
    if ((*p)->owner != file) continue;
    uint32_t type = elf_st_type(elf->internal.info);
    if (type == STT_FILE) file_name = (*p)->name;
    if ((*p)->section != section) continue;
    if (type == STT_FUNC && (*p)->value <= offset && (*p)->value >= best) {
      best = (*p)->value;
      function = (*p)->name;
    }
  }
  if (function == nullptr) return false;
  *filename = file_name;
  *function_name = function;
  *line = 0;
  return true;
}

namespace {

const char *const program_header_types[] = {"NULL", "LOAD", "DYNAMIC", "INTERP",
                                            "NOTE", "SHLIB", "PHDR"};
const char *const dynamic_tag_names[] = {
    nullptr, "NEEDED", "PLTRELSZ", "PLTGOT", "HASH",   "STRTAB",  "SYMTAB",   "RELA",
    "RELASZ", "RELAENT", "STRSZ",  "SYMENT", "INIT",   "FINI",    "SONAME",   "RPATH",
    "SYMBOLIC", "REL",   "RELSZ",  "RELENT", "PLTREL", "DEBUG",   "TEXTREL",  "JMPREL",
};

}  // namespace

// The print_private_data slot of ELF files: writes to STREAM the program
// headers (type, offsets, addresses, alignment, sizes and flags) and the
// entries of the .dynamic section, the library names and paths as text.
// False when the dynamic section cannot be read.
bool zel_elf_print_private_data(zel *file, FILE *stream) {
  zel_elf_data *data = zel_elf_tdata(file);
  if (data->program_headers != nullptr) {
    std::fprintf(stream, "\nProgram Header:\n");
    for (uint32_t i = 0; i < data->header.phnum; i++) {
      const zel_elf_program_header &p = data->program_headers[i];
      char number[16];
      const char *type = p.type < 7 ? program_header_types[p.type] : nullptr;
      if (type == nullptr) {
        std::snprintf(number, sizeof number, "0x%lx", static_cast<unsigned long>(p.type));
        type = number;
      }
      std::fprintf(stream, "%8s off    0x%08lx vaddr 0x%08lx paddr 0x%08lx align 2**%u\n", type,
                   static_cast<unsigned long>(p.offset), static_cast<unsigned long>(p.vaddr),
                   static_cast<unsigned long>(p.paddr), zel_ceil_log2(p.align));
      std::fprintf(stream, "         filesz 0x%08lx memsz 0x%08lx flags %c%c%c",
                   static_cast<unsigned long>(p.filesz), static_cast<unsigned long>(p.memsz),
                   (p.flags & PF_R) ? 'r' : '-', (p.flags & PF_W) ? 'w' : '-',
                   (p.flags & PF_X) ? 'x' : '-');
      if (p.flags & ~uint32_t{PF_R | PF_W | PF_X})
        std::fprintf(stream, " %lx", static_cast<unsigned long>(p.flags & ~uint32_t{PF_R | PF_W | PF_X}));
      std::fprintf(stream, "\n");
    }
  }

  zel_section *dynamic = zel_find_section(file, ".dynamic");
  if (dynamic == nullptr) return true;
  std::fprintf(stream, "\nDynamic Section:\n");
  auto *contents = static_cast<uint8_t *>(zel_heap_alloc(dynamic->raw_size == 0 ? 1 : dynamic->raw_size));
  if (contents == nullptr) return false;
  if (!zel_read_section_contents(file, dynamic, contents, 0, dynamic->raw_size)) {
    std::free(contents);
    return false;
  }
  int32_t index = zel_elf_section_index(file, dynamic);
  uint32_t link = 0;
  if (index > 0 && static_cast<uint32_t>(index) < data->header.shnum)
    link = data->section_headers[index]->link;
  bool ok = true;
  for (zel_size at = 0; at + ELF_DYN_SIZE <= dynamic->raw_size; at += ELF_DYN_SIZE) {
    zel_elf_dyn entry;
    zel_elf32_read_dyn(file, contents + at, &entry);
    if (entry.tag == 0) break;
    char number[16];
    const char *name = entry.tag < 24 ? dynamic_tag_names[entry.tag] : nullptr;
    if (name == nullptr) {
      std::snprintf(number, sizeof number, "0x%lx", static_cast<unsigned long>(entry.tag));
      name = number;
    }
    std::fprintf(stream, "  %-11s ", name);
    if (entry.tag == 1 || entry.tag == 14 || entry.tag == 15) {
      const char *text = zel_elf_string_at(file, link, entry.value);
      if (text == nullptr) {
        ok = false;
        break;
      }
      std::fprintf(stream, "%s", text);
    } else {
      std::fprintf(stream, "0x%lx", static_cast<unsigned long>(entry.value));
    }
    std::fprintf(stream, "\n");
  }
  std::free(contents);
  return ok;
}

}  // namespace objlib
