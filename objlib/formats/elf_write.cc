// Writing ELF32 files: the order of the section headers and of the symbol
// table, the file positions of every part, and the writing of relocations,
// tables and headers when the file is closed.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "objlib/file/internal.h"
#include "objlib/formats/elf.h"

namespace objlib {

// Makes a string table whose first entry is the empty string at offset 0. A name field of 0 then
// means "no name", which the null section header and the unnamed section symbols rely on. The
// caller owns the table and frees it with zel_string_table_free.
zel_string_table *zel_elf_string_table_create() {
  zel_string_table *table = zel_string_table_create();
  if (table == nullptr) return nullptr;
  if (zel_string_table_add(table, "", true, false) != 0) {
    zel_assertion_failed("elf", __LINE__);
    zel_string_table_free(table);
    return nullptr;
  }
  return table;
}

namespace {

bool name_ends(const char *name, const char *suffix) {
  size_t n = std::strlen(name), m = std::strlen(suffix);
  // The length test must come first: with a name shorter than the suffix, n - m would wrap and
  // point outside the name.
  return n >= m && std::strcmp(name + n - m, suffix) == 0;
}

// Matches ".stabstr" as well as names like ".stab.indexstr". Dropping the last three characters
// gives the name of the stab section that uses the strings, as assign_section_numbers does.
bool is_stab_strings(const char *name) {
  return name_begins(name, ".stab") && name_ends(name, "str");
}

// Rounds up to a multiple of the alignment: 0x1234 with 0x1000 gives 0x2000, and 0x2000 stays as
// it is. Alignments 0 and 1 both mean no constraint, and the early return also keeps 0 out of the
// division.
zel_vma align_up(zel_vma value, zel_vma alignment) {
  if (alignment <= 1) return value;
  return (value + alignment - 1) / alignment * alignment;
}

// A name built here lives in the file's object memory, as long as the file.
const char *file_concat(zel *file, const char *first, const char *second) {
  size_t a = std::strlen(first), b = std::strlen(second);
  auto *text = static_cast<char *>(zel_file_alloc(file, static_cast<zel_size>(a + b + 1)));
  if (text == nullptr) return nullptr;
  std::memcpy(text, first, a);
  // Copying b + 1 bytes brings the terminating null of the second string along.
  std::memcpy(text + a, second, b + 1);
  return text;
}

bool has_symbols(const zel *file) { return file->symbol_count != 0; }

// Starts the section-name table and fills the parts of the ELF header known before layout. The
// section count, the name table's index and the header positions are filled in later by
// assign_section_numbers and the position code.
bool prepare_headers(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  data->section_name_table = zel_elf_string_table_create();
  if (data->section_name_table == nullptr) return false;
  zel_elf_header &h = data->header;
  std::memset(h.identification, 0, EI_NIDENT);
  h.identification[0] = ELFMAG0;
  h.identification[1] = 'E';
  h.identification[2] = 'L';
  h.identification[3] = 'F';
  h.identification[4] = ELFCLASS32;
  h.identification[5] = file->target->byte_order == ZEL_BIG_ENDIAN ? ELFDATA2MSB : ELFDATA2LSB;
  h.identification[6] = EV_CURRENT;
  // DYNAMIC is tested before EXEC_P, so a file with both flags becomes ET_DYN; one with neither is
  // a relocatable file.
  h.type = (file->file_flags & DYNAMIC) ? ET_DYN : (file->file_flags & EXEC_P) ? ET_EXEC : ET_REL;
  h.machine = file->arch->arch_code == ZEL_ARCH_I386 ? EM_386 : 0;
  h.version = EV_CURRENT;
  h.ehsize = ELF_HEADER_SIZE;
  h.shentsize = ELF_SHDR_SIZE;
  h.entry = file->start_address;
  // The program header fields stay zero in a relocatable file. assign_segment_positions sets them
  // for an executable or shared object.
  h.phoff = 0;
  h.phentsize = 0;
  h.phnum = 0;
  h.flags = 0;
  zel_string_table *names = data->section_name_table;
  // These three names go in before those of the sections. The headers hold the offsets, and
  // 0xffffffff is the table's answer when it could not add a string.
  data->symtab_header.name = zel_string_table_add(names, ".symtab", true, false);
  data->strtab_header.name = zel_string_table_add(names, ".strtab", true, false);
  data->shstrtab_header.name = zel_string_table_add(names, ".shstrtab", true, false);
  return data->symtab_header.name != 0xffffffffu && data->strtab_header.name != 0xffffffffu &&
         data->shstrtab_header.name != 0xffffffffu;
}

// Fills the ELF header of SECTION for the output FILE: its name in the
// section-name table, its type (string, hash, dynamic symbol, dynamic,
// relocation, note, stab string, NOBITS for space only, else PROGBITS),
// entry size and links by its name, its flags from the section's, and, for
// a section with relocations, the header of its ".rel" (or ".rela") table.
// A failure (memory) sets *FAILED; nothing once it is set.
void prepare_section_header(zel *file, zel_section *section, bool *failed) {
  if (*failed) return;
  zel_elf_data *data = zel_elf_tdata(file);
  zel_elf_section_data *sdata = zel_elf_section_tdata(section);
  zel_elf_section_header &h = sdata->this_header;
  const bool rela = zel_elf_backend_of(file)->uses_rela;
  h.name = zel_string_table_add(data->section_name_table, section->name, true, false);
  if (h.name == 0xffffffffu) {
    *failed = true;
    return;
  }
  h.flags = 0;
  // A section that is not loaded gets address 0 unless its address was set explicitly.
  h.addr = ((section->flags & SEC_ALLOC) || section->user_set_vma) ? section->vma : 0;
  h.offset = 0;
  h.size = section->raw_size;
  h.link = 0;
  h.info = 0;
  h.entsize = 0;
  // The power becomes a byte count, so 4 gives 16. A power of 32 or more would overshift a 32-bit
  // value and is written as 0, which in ELF means no constraint.
  h.addralign = section->alignment_power >= 32 ? 0 : uint32_t{1} << section->alignment_power;
  h.section = section;
  h.contents = nullptr;

  // Names are tested before flags, so a section with a well-known name keeps its special type
  // whatever its flags say. NOBITS and PROGBITS are reached only when no name matched.
  const char *name = section->name;
  if (std::strcmp(name, ".dynstr") == 0) {
    h.type = SHT_STRTAB;
  } else if (std::strcmp(name, ".hash") == 0) {
    h.type = SHT_HASH;
    h.entsize = 4;
  } else if (std::strcmp(name, ".dynsym") == 0) {
    h.type = SHT_DYNSYM;
    h.entsize = ELF_SYM_SIZE;
  } else if (std::strcmp(name, ".dynamic") == 0) {
    h.type = SHT_DYNAMIC;
    h.entsize = ELF_DYN_SIZE;
  } else if (rela && name_begins(name, ".rela")) {
    h.type = SHT_RELA;
    h.entsize = ELF_RELA_SIZE;
  } else if (!rela && name_begins(name, ".rel")) {
    h.type = SHT_REL;
    h.entsize = ELF_REL_SIZE;
  } else if (std::strcmp(name, ".note") == 0) {
    h.type = SHT_NOTE;
  } else if (is_stab_strings(name)) {
    h.type = SHT_STRTAB;
  } else if ((section->flags & SEC_ALLOC) && !(section->flags & SEC_LOAD)) {
    h.type = SHT_NOBITS;
  } else {
    h.type = SHT_PROGBITS;
  }
  if (section->flags & SEC_ALLOC) h.flags |= SHF_ALLOC;
  // Writable is the default: a section counts as read-only only when SEC_READONLY is set, even if
  // it is not allocated.
  if (!(section->flags & SEC_READONLY)) h.flags |= SHF_WRITE;
  if (section->flags & SEC_CODE) h.flags |= SHF_EXECINSTR;

  if (section->flags & SEC_RELOC) {
    zel_elf_section_header &r = sdata->rel_header;
    const char *rel_name = file_concat(file, rela ? ".rela" : ".rel", name);
    if (rel_name == nullptr) {
      *failed = true;
      return;
    }
    // Clearing the whole record leaves the flags without SHF_ALLOC, which makes is_placed_later
    // hold this table back, and leaves section null, so that zel_elf_section_index cannot match
    // it. The size stays 0 until zel_elf32_write_relocs counts the entries.
    r = {};
    r.name = zel_string_table_add(data->section_name_table, rel_name, true, false);
    if (r.name == 0xffffffffu) {
      *failed = true;
      return;
    }
    r.type = rela ? SHT_RELA : SHT_REL;
    r.entsize = rela ? ELF_RELA_SIZE : ELF_REL_SIZE;
    r.addralign = 4;
  }
}

// Numbers the output sections (each followed by its relocation table's
// header), then the section-name table and, with symbols, the symbol and
// string tables; builds the header array and sets the links and infos the
// headers need (the dynamic tables' string and symbol sections, a
// relocation table's symbol table and section, a stab section's strings).
// False with "File too big" past SHN_LORESERVE headers, or when memory runs
// out.
bool assign_section_numbers(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  // Index 0 belongs to the null header. With a relocated .text, a .data without relocations, and
  // symbols, the result is .text 1, its relocations 2, .data 3, .shstrtab 4, .symtab 5, .strtab 6,
  // and shnum 7.
  uint32_t index = 1;
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    zel_elf_section_data *sdata = zel_elf_section_tdata(s);
    sdata->this_index = static_cast<int32_t>(index++);
    s->target_index = sdata->this_index;
    // A rel_index of 0 means that the section has no relocation table; the second loop below tests
    // for it.
    sdata->rel_index = (s->flags & SEC_RELOC) ? static_cast<int32_t>(index++) : 0;
  }
  data->shstrtab_index = static_cast<int32_t>(index++);
  data->header.shstrndx = static_cast<uint16_t>(data->shstrtab_index);
  if (has_symbols(file)) {
    data->symtab_index = static_cast<int32_t>(index++);
    data->strtab_index = static_cast<int32_t>(index++);
  } else {
    data->symtab_index = data->strtab_index = 0;
  }
  // Indexes from SHN_LORESERVE up have special meanings in ELF, so ordinary sections must stay
  // below it. After the loop, index is the number of headers, one more than the last index used.
  if (index > SHN_LORESERVE) {
    zel_set_error_code(ZEL_ERROR_FILE_TOO_BIG);
    return false;
  }
  data->header.shnum = static_cast<uint16_t>(index);
  data->shstrtab_header.size = zel_string_table_size(data->section_name_table);

  // The array holds pointers into the section data and the file data, not copies. Offsets and
  // sizes set later through those records are therefore what zel_elf32_write_headers finally
  // writes.
  auto **headers = static_cast<zel_elf_section_header **>(
      zel_file_alloc_zeroed(file, index * static_cast<zel_size>(sizeof(zel_elf_section_header *))));
  auto *null_header = static_cast<zel_elf_section_header *>(
      zel_file_alloc_zeroed(file, sizeof(zel_elf_section_header)));
  if (headers == nullptr || null_header == nullptr) return false;
  data->section_headers = headers;
  headers[0] = null_header;
  headers[data->shstrtab_index] = &data->shstrtab_header;
  if (has_symbols(file)) {
    headers[data->symtab_index] = &data->symtab_header;
    headers[data->strtab_index] = &data->strtab_header;
    data->symtab_header.link = static_cast<uint32_t>(data->strtab_index);
  }

  zel_section *dynstr = zel_find_section(file, ".dynstr");
  zel_section *dynsym = zel_find_section(file, ".dynsym");
  // A missing section gives 0, the index of the null header, which ELF reads as no link.
  auto index_of = [](zel_section *s) {
    return s == nullptr ? 0u : static_cast<uint32_t>(zel_elf_section_tdata(s)->this_index);
  };
  // A second pass is needed because links may point at sections that come later in the list, whose
  // numbers were not known during the first.
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    zel_elf_section_data *sdata = zel_elf_section_tdata(s);
    headers[sdata->this_index] = &sdata->this_header;
    if (sdata->rel_index != 0) {
      headers[sdata->rel_index] = &sdata->rel_header;
      // A relocation table links to the symbol table it indexes, and its info names the section it
      // applies to. Without symbols the link is 0.
      sdata->rel_header.link = static_cast<uint32_t>(data->symtab_index);
      sdata->rel_header.info = static_cast<uint32_t>(sdata->this_index);
    }
    zel_elf_section_header &h = sdata->this_header;
    switch (h.type) {
      case SHT_DYNAMIC:
      case SHT_DYNSYM:
        if (dynstr != nullptr) h.link = index_of(dynstr);
        break;
      case SHT_REL:
      case SHT_RELA: {
        // These are sections that are themselves relocation tables, as a dynamic link makes them.
        // They refer to the dynamic symbols, not to .symtab.
        if (dynsym != nullptr) h.link = index_of(dynsym);
        // Skips ".rel" or ".rela" to find the section the table applies to: ".rel.plt" leaves
        // ".plt". If there is no section of that name, info stays 0.
        const char *rest = s->name + (h.type == SHT_RELA ? 5 : 4);
        zel_section *target = zel_find_section(file, rest);
        if (target != nullptr) h.info = index_of(target);
        break;
      }
      case SHT_STRTAB:
        if (is_stab_strings(s->name)) {
          // Here the link is set on the other section: ".stabstr" without its last three
          // characters is ".stab", and that section's header gets the string section's index. It
          // works in either list order, since the headers were filled before this function ran.
          size_t length = std::strlen(s->name) - 3;
          for (zel_section *t = file->sections; t != nullptr; t = t->next) {
            if (std::strlen(t->name) == length && std::strncmp(t->name, s->name, length) == 0) {
              zel_elf_section_header &stab = zel_elf_section_tdata(t)->this_header;
              stab.link = static_cast<uint32_t>(sdata->this_index);
              stab.entsize = 12;
              break;
            }
          }
        }
        break;
      case SHT_HASH:
        if (dynsym != nullptr) h.link = index_of(dynsym);
        break;
    }
  }
  return true;
}

// Undefined and common symbols count as global whatever their flags, since they must be resolved
// against other files. map_symbols uses this test to split the table.
bool is_global_symbol(const zel_symbol *symbol) {
  return (symbol->flags & (SYM_GLOBAL | SYM_WEAK)) || zel_is_und_section(symbol->section) ||
         zel_is_com_section(symbol->section);
}

bool is_elf_symbol(const zel_symbol *symbol) {
  return symbol->owner != nullptr && symbol->owner->target->flavour == ZEL_FLAVOUR_ELF;
}

// Valid only for a symbol that passed is_elf_symbol. The cast relies on such symbols being
// allocated as zel_elf_symbol records, so on another format's symbol it would read unrelated
// memory.
const zel_elf_internal_symbol &elf_part(const zel_symbol *symbol) {
  return reinterpret_cast<const zel_elf_symbol *>(symbol)->internal;
}

// Orders the symbols for output and gives each its output index.
bool map_symbols(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  const uint32_t sections = file->section_count;
  // Maps a section's index to the symbol that represents it in the output. zel_elf_symbol_index
  // uses it later for relocations against section symbols that are not themselves in the table.
  auto **section_symbols = static_cast<zel_symbol **>(
      zel_file_alloc_zeroed(file, (sections + 1) * static_cast<zel_size>(sizeof(zel_symbol *))));
  if (section_symbols == nullptr) return false;
  data->section_symbols = section_symbols;

  zel_symbol **symbols = file->output_symbols;
  const uint32_t count = file->symbol_count;
  for (uint32_t i = 0; i < count; i++) {
    zel_symbol *symbol = symbols[i];
    zel_section *section = symbol->section;
    // Only a symbol for the very start of a section can represent it, and here the sum of its
    // value and the section's address must also be 0. Others stay ordinary symbols, and their
    // section gets a fresh one below.
    if (!(symbol->flags & SYM_SECTION) || section == nullptr || section->owner == nullptr ||
        symbol->value + section->vma != 0)
      continue;
    // A symbol of an input section can stand for the output section only if the input lies at its
    // start; at output offset 0x40 it would denote the wrong place.
    if (section->owner != file) {
      if (section->output_offset != 0 || section->output_section == nullptr) continue;
      section = section->output_section;
      if (section->owner != file) {
        zel_assertion_failed("elf", __LINE__);
        continue;
      }
    }
    // If several symbols qualify for one section, the last in the table wins.
    if (static_cast<uint32_t>(section->index) < sections) section_symbols[section->index] = symbol;
  }

  // Output sections still without a symbol get one, so that relocations against any section have
  // something to refer to.
  std::vector<zel_symbol *> made;
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    if (section_symbols[s->index] != nullptr) continue;
    zel_symbol *symbol = file->target->make_empty_symbol(file);
    if (symbol == nullptr) return false;
    symbol->name = s->name;
    symbol->value = 0;
    symbol->flags = SYM_SECTION;
    symbol->section = s;
    section_symbols[s->index] = symbol;
    made.push_back(symbol);
  }

  // The extra slot in the new array holds the closing null pointer.
  const uint32_t total = count + static_cast<uint32_t>(made.size());
  auto **ordered = static_cast<zel_symbol **>(
      zel_file_alloc(file, (total + 1) * static_cast<zel_size>(sizeof(zel_symbol *))));
  if (ordered == nullptr) return false;
  uint32_t n = 0;
  // ELF requires the local symbols before the others. The order is the caller's locals, the new
  // section symbols, then the caller's globals, and each group keeps its own order.
  for (uint32_t i = 0; i < count; i++)
    if (!is_global_symbol(symbols[i])) ordered[n++] = symbols[i];
  for (zel_symbol *symbol : made) ordered[n++] = symbol;
  const uint32_t locals = n;
  for (uint32_t i = 0; i < count; i++)
    if (is_global_symbol(symbols[i])) ordered[n++] = symbols[i];
  ordered[n] = nullptr;
  // Stored indexes start at 1 because entry 0 of an ELF symbol table is the null symbol. A
  // user_word of 0 can therefore mean "not in the output", which zel_elf_symbol_index depends on.
  for (uint32_t i = 0; i < n; i++) ordered[i]->user_word = i + 1;
  if (!zel_set_symbol_table(file, ordered, n)) return false;
  data->local_count = static_cast<int32_t>(locals);
  data->global_count = static_cast<int32_t>(n - locals);
  return true;
}

// Encodes the symbol table into ".symtab"; the names go into a new string
// table that is handed back for writing.
bool build_symbol_table(zel *file, zel_string_table **strings_out) {
  if (!map_symbols(file)) return false;
  zel_elf_data *data = zel_elf_tdata(file);
  // Read after map_symbols, which installs a new table that can be larger by the section symbols
  // it made.
  const uint32_t count = file->symbol_count;
  zel_elf_section_header &h = data->symtab_header;
  h.type = SHT_SYMTAB;
  h.entsize = ELF_SYM_SIZE;
  // One entry is added for the null symbol. With three locals and two globals the table takes 16 *
  // 6 = 96 bytes, and info, the index of the first global, is 4.
  h.size = ELF_SYM_SIZE * (count + 1);
  h.info = static_cast<uint32_t>(data->local_count + 1);
  h.addralign = 4;
  h.flags = 0;
  h.addr = 0;
  // The zeroed memory supplies the null symbol in entry 0, which the loop below never writes.
  h.contents = static_cast<uint8_t *>(zel_file_alloc_zeroed(file, h.size));
  if (h.contents == nullptr) return false;
  zel_string_table *strings = zel_elf_string_table_create();
  if (strings == nullptr) return false;

  for (uint32_t i = 0; i < count; i++) {
    const zel_symbol *symbol = file->output_symbols[i];
    zel_elf_internal_symbol s{};
    // A section symbol is written with name 0, since its section index already tells what it
    // stands for.
    if (!(symbol->flags & SYM_SECTION)) {
      s.name = zel_string_table_add(strings, symbol->name, true, false);
      if (s.name == 0xffffffffu) {
        zel_string_table_free(strings);
        return false;
      }
    }
    zel_section *section = symbol->section;
    const bool elf = is_elf_symbol(symbol);
    // In a common symbol the generic value is the size, while the ELF value field holds the
    // alignment. An alignment known from an ELF symbol is kept; otherwise it is derived from the
    // size and capped at 16, so a 20-byte symbol gets 16.
    if (zel_is_com_section(section)) {
      s.size = symbol->value;
      if (elf && elf_part(symbol).value != 0)
        s.value = elf_part(symbol).value;
      else if (symbol->value >= 16)
        s.value = 16;
      else
        s.value = zel_vma{1} << zel_ceil_log2(symbol->value);
      s.section_index = SHN_COMMON;
    } else {
      // An input section's symbol is moved to its output section: value 0x10 in a section at
      // offset 0x200 of an output section at 0x08048000 becomes 0x08048210. A section without an
      // output section is taken to be the output itself.
      zel_section *placed = section->output_section != nullptr ? section->output_section : section;
      s.value = symbol->value + section->output_offset + placed->vma;
      s.size = elf ? elf_part(symbol).size : 0;
      int32_t index = zel_elf_section_index(file, placed);
      // An absolute ELF symbol may carry the index of a section that has no generic counterpart,
      // such as the symbol table. That index is kept instead of SHN_ABS.
      if (zel_is_abs_section(section) && elf && elf_part(symbol).section_index != 0) {
        index = elf_part(symbol).section_index;
        // The four markers were set by zel_elf_copy_symbol_data when the output's numbering was
        // not yet known. They are turned into real indexes here, which is why
        // assign_section_numbers must run first.
        switch (index) {
          case 0xfeff: index = data->symtab_index; break;
          case 0xfefe: index = data->dynsymtab_index; break;
          case 0xfefd: index = data->strtab_index; break;
          case 0xfefc: index = data->shstrtab_index; break;
        }
      }
      // The section has no header in this file. A section of the same name is tried next; failing
      // that, the assertion is reported and the symbol is written as absolute, so the table stays
      // complete.
      if (index == -1) {
        zel_section *same = zel_find_section(file, placed->name);
        if (same == nullptr) zel_assertion_failed("elf", __LINE__);
        index = same == nullptr ? -1 : zel_elf_section_index(file, same);
        if (index == -1) {
          zel_assertion_failed("elf", __LINE__);
          index = SHN_ABS;
        }
      }
      s.section_index = static_cast<uint16_t>(index);
    }
    uint32_t type = (symbol->flags & SYM_FUNCTION) ? STT_FUNC
                    : (symbol->flags & SYM_OBJECT) ? STT_OBJECT
                                                   : STT_NOTYPE;
    // The order of the tests decides between conflicting flags. The common and undefined sections
    // come first, because their symbols must not be local; then section and file symbols, which
    // override the type as well; then local before weak before global. A symbol with none of these
    // flags becomes local.
    uint32_t bind;
    if (zel_is_com_section(section)) {
      bind = STB_GLOBAL;
    } else if (zel_is_und_section(section)) {
      bind = (symbol->flags & SYM_WEAK) ? STB_WEAK : STB_GLOBAL;
    } else if (symbol->flags & SYM_SECTION) {
      bind = STB_LOCAL;
      type = STT_SECTION;
    } else if (symbol->flags & SYM_FILE) {
      bind = STB_LOCAL;
      type = STT_FILE;
    } else if (symbol->flags & SYM_LOCAL) {
      bind = STB_LOCAL;
    } else if (symbol->flags & SYM_WEAK) {
      bind = STB_WEAK;
    } else if (symbol->flags & SYM_GLOBAL) {
      bind = STB_GLOBAL;
    } else {
      bind = STB_LOCAL;
    }
    // ELF keeps the binding in the high four bits and the type in the low four, so a global
    // function is 0x12.
    s.info = static_cast<uint8_t>(elf_st_info(bind, type));
    s.other = 0;
    // The i + 1 skips the null symbol and matches the user_word that map_symbols gave the symbol.
    zel_elf32_write_symbol(file, &s, h.contents + (i + 1) * ELF_SYM_SIZE);
  }

  // The size is taken only now, because the loop above was still adding names. This header gets no
  // contents: the caller writes the string table itself and then frees it.
  zel_elf_section_header &t = data->strtab_header;
  t.type = SHT_STRTAB;
  t.size = zel_string_table_size(strings);
  t.flags = t.addr = t.entsize = t.link = t.info = 0;
  t.addralign = 1;
  *strings_out = strings;
  return true;
}

// Relocation sections of the sections themselves go after the symbol
// table; the allocated ones of a dynamic link (".rel.plt", ".rel.bss") are
// laid out with the other loaded sections.
bool is_placed_later(const zel_elf_data *data, uint32_t index, const zel_elf_section_header *h) {
  // Unallocated relocation tables wait because their sizes are known only when
  // zel_elf32_write_relocs has run. The symbol and string tables wait so that they can follow the
  // section header table.
  return ((h->type == SHT_REL || h->type == SHT_RELA) && !(h->flags & SHF_ALLOC)) ||
         static_cast<int32_t>(index) == data->symtab_index ||
         static_cast<int32_t>(index) == data->strtab_index;
}

// Program segments. Sections are sorted by address; at equal addresses
// those loaded from the file come first, smaller ones before larger ones.
bool section_before(const zel_section *a, const zel_section *b) {
  if (a->vma != b->vma) return a->vma < b->vma;
  const bool a_load = (a->flags & SEC_LOAD) != 0, b_load = (b->flags & SEC_LOAD) != 0;
  if (a_load != b_load) return a_load;
  // Among loaded sections at one address, an empty one comes before the one with bytes, so
  // positions never have to step back.
  if (a_load && a->raw_size != b->raw_size) return a->raw_size < b->raw_size;
  // The section number breaks the remaining ties, which makes the layout repeatable.
  return a->target_index < b->target_index;
}

void sort_sections(zel_section **sections, uint32_t count) {
  std::stable_sort(sections, sections + count, section_before);
}

// Builds one segment request in the file's object memory, zeroed, so that unset flags read as
// false and next is null until the caller links it. As in zel_record_phdr, the record already has
// room for one section pointer.
zel_phdr_request *new_request(zel *file, uint32_t type, std::vector<zel_section *> sections) {
  const uint32_t count = static_cast<uint32_t>(sections.size());
  size_t size = sizeof(zel_phdr_request) + (count == 0 ? 0 : count - 1) * sizeof(zel_section *);
  auto *request =
      static_cast<zel_phdr_request *>(zel_file_alloc_zeroed(file, static_cast<zel_size>(size)));
  if (request == nullptr) return nullptr;
  request->type = type;
  request->section_count = count;
  for (uint32_t i = 0; i < count; i++) request->sections[i] = sections[i];
  return request;
}

// Makes the segment map of an output file once, from its allocated
// sections in address order: PT_PHDR and PT_INTERP when there is a loaded
// .interp, one PT_LOAD for each run of sections that follow each other
// within a page (a section with contents after one without starts a new
// one, and, with a .dynamic section, the first writable section after
// read-only ones unless it shares their last page), the first holding the
// headers when its address leaves room for them, and PT_DYNAMIC. False when
// memory runs out.
bool map_sections_to_segments(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  // An existing map, from a linker script or from the copier, is kept as it is; this also makes a
  // second call harmless.
  if (data->segment_map != nullptr || file->sections == nullptr) return true;
  std::vector<zel_section *> sorted;
  for (zel_section *s = file->sections; s != nullptr; s = s->next)
    if (s->flags & SEC_ALLOC) sorted.push_back(s);
  sort_sections(sorted.data(), static_cast<uint32_t>(sorted.size()));

  std::vector<zel_phdr_request *> requests;
  zel_section *interp = zel_find_section(file, ".interp");
  if (interp != nullptr && (interp->flags & SEC_LOAD)) {
    // The PT_PHDR request goes first and PT_INTERP second, because ELF wants both ahead of the
    // loadable segments.
    zel_phdr_request *phdr = new_request(file, PT_PHDR, {});
    zel_phdr_request *interp_request = new_request(file, PT_INTERP, {interp});
    if (phdr == nullptr || interp_request == nullptr) return false;
    phdr->flags = PF_R | PF_X;
    phdr->flags_valid = 1;
    phdr->includes_program_headers = 1;
    requests.push_back(phdr);
    requests.push_back(interp_request);
  }

  const zel_vma page = zel_elf_backend_of(file)->max_page_size;
  zel_section *dynamic = zel_find_section(file, ".dynamic");
  // A .dynamic section that is not loaded is treated as absent, both for the extra split below and
  // for PT_DYNAMIC.
  if (dynamic != nullptr && !(dynamic->flags & SEC_LOAD)) dynamic = nullptr;
  const zel_vma phdr_size =
      data->program_header_size != 0 ? static_cast<zel_vma>(data->program_header_size) : 32;
  // The headers fit in the first segment when its first section starts far enough into a page.
  // With 4096-byte pages and 160 bytes of program headers, a start at 0x080480d4 is 212 bytes in
  // and has room, while 0x08048000 is 0 bytes in and does not.
  bool headers_inside = !sorted.empty() && !(sorted[0]->lma % page < phdr_size % page);

  size_t start = 0;
  bool writable = !sorted.empty() && !(sorted[0]->flags & SEC_READONLY);
  // Turns the sections from start up to, but not including, end into one PT_LOAD request. It works
  // on start and headers_inside by reference: the first segment closed takes the headers and
  // clears the flag, so no later one claims them.
  auto close_segment = [&](size_t end) -> bool {
    zel_phdr_request *load = new_request(
        file, PT_LOAD, std::vector<zel_section *>(sorted.begin() + start, sorted.begin() + end));
    if (load == nullptr) return false;
    if (headers_inside) {
      load->includes_file_header = 1;
      load->includes_program_headers = 1;
      headers_inside = false;
    }
    requests.push_back(load);
    return true;
  };
  for (size_t i = 1; i < sorted.size(); i++) {
    const zel_section *last = sorted[i - 1], *s = sorted[i];
    // With pages of 0x1000, a section at 0x1000 of size 0x200 gives an end of 0x2000. A next
    // section at 0x2000 still joins; one at 0x3000 starts a new segment, so that the gap is not
    // mapped.
    const zel_vma end = align_up(last->lma + last->raw_size, page);
    // A section with contents cannot follow one without in the same segment, because the memory
    // past the file size is filled with zeros rather than read from the file.
    bool joins = s->lma <= end && !(!(last->flags & SEC_LOAD) && (s->flags & SEC_LOAD));
    // The comparison becomes strict here. With the end at 0x2000, a writable section at 0x2000
    // gets a segment of its own and the pages before it stay read-only; one at 0x1200 shares the
    // page and must join.
    if (joins && dynamic != nullptr && !writable && !(s->flags & SEC_READONLY))
      joins = s->lma < end;
    if (joins) {
      if (!(s->flags & SEC_READONLY)) writable = true;
      continue;
    }
    if (!close_segment(i)) return false;
    start = i;
    writable = !(s->flags & SEC_READONLY);
  }
  // The loop closes a segment only when the next one starts, so the last run is closed here.
  if (!sorted.empty() && !close_segment(sorted.size())) return false;
  if (dynamic != nullptr) {
    zel_phdr_request *request = new_request(file, PT_DYNAMIC, {dynamic});
    if (request == nullptr) return false;
    requests.push_back(request);
  }
  // The list is linked at the end, once the order is final. The last request keeps the null next
  // it was allocated with.
  for (size_t i = 0; i + 1 < requests.size(); i++) requests[i]->next = requests[i + 1];
  data->segment_map = requests.empty() ? nullptr : requests[0];
  return true;
}

// Lays out the program headers and the file positions of the segments'
// sections: maps the sections to segments, reserves the program headers
// after the file header, and gives each segment its position, addresses
// (those of its first section, less the headers it includes), file and
// memory sizes, alignment and flags from its sections, each section its
// file position within its segment's page offset; segments without
// sections keep what the input gave them or cover the headers. False with
// "File too big" for positions past 32 bits or more segments than the
// space allocated for them, or when memory runs out.
bool assign_segment_positions(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  if (!map_sections_to_segments(file)) return false;
  uint32_t count = 0;
  for (zel_phdr_request *r = data->segment_map; r != nullptr; r = r->next) count++;
  data->header.phoff = ELF_HEADER_SIZE;
  data->header.phentsize = ELF_PHDR_SIZE;
  data->header.phnum = static_cast<uint16_t>(count);
  // Set before the early return, so that a file without segments starts its sections right after
  // the ELF header.
  data->next_file_position = ELF_HEADER_SIZE;
  if (count == 0) return true;

  // The space may have been fixed earlier by zel_elf_program_headers_size, when section addresses
  // were chosen to leave room for it. The layout must then use that size, even if fewer segments
  // came out, and cannot exceed it.
  uint32_t allocated = data->program_header_size != 0
                           ? static_cast<uint32_t>(data->program_header_size) / ELF_PHDR_SIZE
                           : count;
  if (allocated != 0 && allocated < count) {
    zel_error_handler("%s: Not enough room for program headers (allocated %u, need %u)",
                      file->filename, allocated, count);
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  auto *headers = static_cast<zel_elf_program_header *>(zel_file_alloc_zeroed(
      file, allocated * static_cast<zel_size>(sizeof(zel_elf_program_header))));
  if (headers == nullptr) return false;

  const zel_vma page = zel_elf_backend_of(file)->max_page_size;
  // Sections start after the reserved space, not after the segments really used: five reserved
  // entries give 52 + 5 * 32 = 212.
  zel_vma position = ELF_HEADER_SIZE + ELF_PHDR_SIZE * allocated;
  zel_vma file_header_vaddr = 0, file_header_paddr = 0;
  zel_vma phdrs_vaddr = 0, phdrs_paddr = 0;
  uint32_t n = 0;
  for (zel_phdr_request *r = data->segment_map; r != nullptr; r = r->next, n++) {
    zel_elf_program_header &p = headers[n];
    // Requests from a script or from the copier may list their sections in another order; the code
    // below takes the first one as the lowest address.
    sort_sections(r->sections, r->section_count);
    zel_section *first = r->section_count != 0 ? r->sections[0] : nullptr;
    p.type = r->type;
    p.flags = r->flags_valid ? r->flags : 0;
    // Moves the position forward until it equals the address modulo the page size, since a loader
    // maps whole pages. From 0x2d4, an address of 0x08049100 with 0x1000 pages adds 0xe2c and
    // gives 0x1100. The unsigned subtraction may wrap, which does no harm with a power-of-two
    // page.
    if (r->type == PT_LOAD && first != nullptr && (first->flags & (SEC_LOAD | SEC_ALLOC)))
      position += (first->vma - position) % page;
    // A copied segment that holds no section (the headers alone, or the
    // stack marker) keeps the address the input gave it.
    p.vaddr = first != nullptr ? first->vma : r->address_valid ? r->address : 0;
    // An address given in the request overrides the load address of the first section.
    p.paddr = r->address_valid ? r->address : first != nullptr ? first->lma : 0;
    // Zero is only a starting value for a non-loadable segment with sections; the loop over them
    // raises it to their largest alignment.
    p.align = r->type == PT_LOAD ? page : first == nullptr ? 4 : 0;
    p.offset = p.filesz = p.memsz = 0;
    if (r->includes_file_header) {
      if (!r->flags_valid) p.flags |= PF_R;
      p.offset = 0;
      p.filesz = p.memsz = ELF_HEADER_SIZE;
      if (first != nullptr) {
        if (r->type != PT_LOAD) zel_assertion_failed("elf", __LINE__);
        // The segment starts at file offset 0, so its address is moved back by the first section's
        // position: 0x080480d4 at position 0xd4 gives 0x08048000. A physical address from the
        // request is already the segment's start and is not moved.
        p.vaddr -= position;
        if (!r->address_valid) p.paddr -= position;
      }
      if (r->type == PT_LOAD) {
        file_header_vaddr = p.vaddr;
        file_header_paddr = p.paddr;
      }
    }
    if (r->includes_program_headers) {
      if (!r->flags_valid) p.flags |= PF_R;
      if (!r->includes_file_header) {
        // Without the file header, the segment starts at the program headers, at offset 52, so the
        // address moves back by 52 bytes less than in the case above.
        p.offset = ELF_HEADER_SIZE;
        if (first != nullptr) {
          if (r->type != PT_LOAD) zel_assertion_failed("elf", __LINE__);
          p.vaddr -= position - ELF_HEADER_SIZE;
          p.paddr -= position - ELF_HEADER_SIZE;
          phdrs_vaddr = p.vaddr;
          phdrs_paddr = p.paddr;
        }
      } else {
        // When one segment holds both, the program headers lie directly behind the file header in
        // memory too. The second pass needs this address for PT_PHDR.
        phdrs_vaddr = file_header_vaddr + ELF_HEADER_SIZE;
        phdrs_paddr = file_header_paddr + ELF_HEADER_SIZE;
      }
      // Counts the whole reserved space. Entries beyond the segments in use stay zero and are
      // written as well, while phnum holds the real count.
      p.filesz += ELF_PHDR_SIZE * allocated;
      p.memsz += ELF_PHDR_SIZE * allocated;
    }
    if (r->type == PT_LOAD) {
      if (!r->includes_file_header && !r->includes_program_headers) {
        p.offset = position;
      } else {
        // Extends the segment over any padding between the headers and its first section, so that
        // the sizes added below start from the current position.
        zel_vma grow = position - (p.offset + p.filesz);
        p.filesz += grow;
        p.memsz += grow;
      }
    }
    for (uint32_t i = 0; i < r->section_count; i++) {
      zel_section *s = r->sections[i];
      if (r->type == PT_LOAD) {
        // The distance to the next position with the same page offset as the section's address. At
        // position 0x1a3, a section at 0x080481b0 needs 0xd bytes; loaded sections count that
        // padding in the file size too.
        zel_vma gap = (s->vma - position) % page;
        if ((s->flags & SEC_ALLOC) && gap != 0) {
          p.memsz += gap;
          position += gap;
          if (s->flags & SEC_LOAD) p.filesz += gap;
        }
        // File positions are 32-bit signed: a segment that would carry them
        // past the largest makes a file too big to write.
        if (position > INT32_MAX || ((s->flags & SEC_LOAD) && s->raw_size > INT32_MAX - position)) {
          zel_set_error_code(ZEL_ERROR_FILE_TOO_BIG);
          return false;
        }
        // Only PT_LOAD segments place sections. A section that is also in PT_INTERP or PT_DYNAMIC
        // gets its position from here, and assign_file_positions later takes it over into the
        // section header.
        s->file_position = static_cast<zel_file_ptr>(position);
        // A section without file contents takes memory but no room in the file, so the position
        // does not move past it.
        if (s->flags & SEC_LOAD) position += s->raw_size;
      }
      p.memsz += s->raw_size;
      if (s->flags & SEC_LOAD) p.filesz += s->raw_size;
      zel_vma alignment = s->alignment_power >= 32 ? 0 : zel_vma{1} << s->alignment_power;
      // Raises the alignment to that of the strictest section; a loadable segment keeps at least
      // the page size it started with.
      if (alignment > p.align) p.align = alignment;
      // Flags are gathered from the sections only when the request did not give them, so a
      // script's or an input file's choice stands.
      if (!r->flags_valid) {
        p.flags |= PF_R;
        if (s->flags & SEC_CODE) p.flags |= PF_X;
        if (!(s->flags & SEC_READONLY)) p.flags |= PF_W;
      }
    }
  }
  // A second pass is needed because PT_PHDR and PT_INTERP come before the PT_LOAD segments that
  // determine the header addresses and section positions they use.
  n = 0;
  for (zel_phdr_request *r = data->segment_map; r != nullptr; r = r->next, n++) {
    zel_elf_program_header &p = headers[n];
    if (r->type != PT_LOAD && r->section_count != 0) {
      if (r->includes_file_header || r->includes_program_headers)
        zel_assertion_failed("elf", __LINE__);
      p.offset = static_cast<uint32_t>(r->sections[0]->file_position);
    } else if (r->section_count == 0) {
      if (r->includes_file_header) {
        p.vaddr = file_header_vaddr;
        if (!r->address_valid) p.paddr = file_header_paddr;
      } else if (r->includes_program_headers) {
        p.vaddr = phdrs_vaddr;
        if (!r->address_valid) p.paddr = phdrs_paddr;
      }
    }
  }
  data->program_headers = headers;
  if (position > INT32_MAX) {
    zel_set_error_code(ZEL_ERROR_FILE_TOO_BIG);
    return false;
  }
  data->next_file_position = static_cast<zel_file_ptr>(position);
  // The program headers are final at this point and are written at once, in the space behind the
  // file header. The file header itself is written when the file is closed.
  if (zel_file_seek(file, ELF_HEADER_SIZE, SEEK_SET) != 0) return false;
  return zel_elf32_write_program_headers(file, headers, static_cast<int>(allocated)) ==
         static_cast<int>(allocated);
}

// Gives file offsets to the parts known so far. In a relocatable file the sections simply follow
// each other; otherwise the segment layout has already placed the loaded ones, and the rest go
// after them. The section header table comes last, and next_file_position is left just behind it.
bool assign_file_positions(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  zel_file_ptr position = ELF_HEADER_SIZE;
  const bool loadable = (file->file_flags & (EXEC_P | DYNAMIC)) != 0;
  if (loadable) {
    if (!assign_segment_positions(file)) return false;
    position = data->next_file_position;
  }
  const zel_vma page = zel_elf_backend_of(file)->max_page_size;
  for (uint32_t i = 1; i < data->header.shnum; i++) {
    zel_elf_section_header *h = data->section_headers[i];
    if (is_placed_later(data, i, h)) {
      // Marks the header as not yet placed. zel_elf_write_object_contents looks for this value to
      // find the relocation tables it still has to position.
      h->offset = 0xffffffffu;
    } else if (!loadable) {
      position = zel_elf_assign_file_position(h, position, true);
    } else if (h->section != nullptr && h->section->file_position != 0) {
      h->offset = static_cast<uint32_t>(h->section->file_position);
    } else if (h->flags & SHF_ALLOC) {
      zel_error_handler("%s: warning: allocated section `%s' not in segment", file->filename,
                        h->section != nullptr ? h->section->name : "*unknown*");
      // Keeps the offset equal to the address modulo the page size, as for sections inside a
      // segment. The call below must therefore not align again, which could undo it.
      position += static_cast<zel_file_ptr>((h->addr - static_cast<zel_vma>(position)) % page);
      position = zel_elf_assign_file_position(h, position, false);
    } else {
      position = zel_elf_assign_file_position(h, position, true);
    }
  }
  if (position < 0) return false;
  // The table of 32-bit words starts on a 4-byte boundary: position 0x1235 becomes 0x1238.
  data->header.shoff = align_up(static_cast<zel_vma>(position), 4);
  data->next_file_position =
      static_cast<zel_file_ptr>(data->header.shoff + data->header.shnum * ELF_SHDR_SIZE);
  return true;
}

}  // namespace

// A position that would pass the largest file position gives -1 with
// "File too big", and so does every later call that is handed -1.
zel_file_ptr zel_elf_assign_file_position(zel_elf_section_header *header, zel_file_ptr position,
                                          bool align) {
  // Passing the failure along lets callers place several headers in a row and test the result once
  // at the end.
  if (position < 0) return -1;
  // The sums are done in 64 bits, so a large size shows up as exceeding INT32_MAX instead of
  // wrapping to a small position.
  int64_t start = position;
  if (align && header->addralign > 1) start = (start + header->addralign - 1) / header->addralign * header->addralign;
  // Returns the position after the part, not its start. From 0x35 with alignment 4 and size 0x10,
  // the part starts at 0x38 and 0x48 is returned; a NOBITS section would return 0x38.
  int64_t end = start + (header->type != SHT_NOBITS ? int64_t{header->size} : 0);
  if (end > INT32_MAX) {
    zel_set_error_code(ZEL_ERROR_FILE_TOO_BIG);
    return -1;
  }
  header->offset = static_cast<uint32_t>(start);
  // The generic section is kept in step with the header, so both give the same position.
  if (header->section != nullptr) header->section->file_position = static_cast<zel_file_ptr>(start);
  return static_cast<zel_file_ptr>(end);
}

bool zel_elf_compute_file_positions(zel *file, zel_link_info *link) {
  // Layout happens once. Whichever comes first, a write of section contents or the close of the
  // file, triggers it, and sizes and sections must be settled by then.
  if (file->output_begun) return true;
  zel_elf_data *data = zel_elf_tdata(file);
  // Only a file made an object (zel_set_file_format) has the ELF records.
  if (data == nullptr || file->kind != ZEL_OBJECT) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  // The order of the steps matters: the section names must all be in the table before its size is
  // taken, the sections must be numbered before symbols can refer to them, and the sizes must be
  // known before positions are given out.
  if (!prepare_headers(file)) return false;
  bool failed = false;
  for (zel_section *s = file->sections; s != nullptr; s = s->next)
    prepare_section_header(file, s, &failed);
  if (failed) return false;
  if (!assign_section_numbers(file)) return false;
  zel_string_table *strings = nullptr;
  // During a link the symbol table is not built here. The strings pointer then stays null, and the
  // block below that places and writes the tables is skipped.
  if (link == nullptr && has_symbols(file) && !build_symbol_table(file, &strings)) return false;

  zel_elf_section_header &names = data->shstrtab_header;
  names.type = SHT_STRTAB;
  names.flags = names.addr = names.entsize = names.link = names.info = 0;
  names.size = zel_string_table_size(data->section_name_table);
  names.addralign = 1;

  if (!assign_file_positions(file)) {
    if (strings != nullptr) zel_string_table_free(strings);
    return false;
  }
  // The symbol table follows the section header table, and its strings follow it. The strings are
  // written and freed right away, while the encoded symbols wait in the header's contents for
  // zel_elf_write_object_contents.
  if (strings != nullptr) {
    zel_file_ptr position = data->next_file_position;
    position = zel_elf_assign_file_position(&data->symtab_header, position, true);
    position = zel_elf_assign_file_position(&data->strtab_header, position, true);
    data->next_file_position = position;
    bool ok = position >= 0 && zel_file_seek(file, static_cast<int32_t>(data->strtab_header.offset), SEEK_SET) == 0 &&
              zel_string_table_write(file, strings);
    zel_string_table_free(strings);
    if (!ok) return false;
  }
  // Set only after everything succeeded, so that later writes rely on a complete layout.
  file->output_begun = true;
  return true;
}

// Searches the header array for the section and returns its index there. The standard absolute,
// common and undefined sections have no header and map to their reserved indexes; -1 means that
// the section is unknown to this file. The search is linear, so it runs once over the headers for
// most symbols written.
int32_t zel_elf_section_index(zel *file, const zel_section *section) {
  zel_elf_data *data = zel_elf_tdata(file);
  if (data->section_headers != nullptr)
    for (uint32_t i = 1; i < data->header.shnum; i++)
      if (data->section_headers[i]->section == section) return static_cast<int32_t>(i);
  if (zel_is_abs_section(section)) return SHN_ABS;
  if (zel_is_com_section(section)) return SHN_COMMON;
  if (zel_is_und_section(section)) return SHN_UNDEF;
  return -1;
}

// Returns the index that map_symbols stored in the symbol. A failure is reported with the symbol's
// name and gives -1, so callers must test for a negative result before packing it into a
// relocation.
int32_t zel_elf_symbol_index(zel *file, zel_symbol **pointer) {
  zel_symbol *symbol = *pointer;
  uintptr_t index = symbol->user_word;
  // A section symbol that was not output itself is replaced by the one that represents its
  // section, or its output section when it comes from an input file.
  if ((symbol->flags & SYM_SECTION) && index == 0 && symbol->section != nullptr) {
    zel_section *section = symbol->section;
    if (section->owner != file && section->output_section != nullptr)
      section = section->output_section;
    zel_elf_data *data = zel_elf_tdata(file);
    if (section->owner == file && data->section_symbols != nullptr &&
        static_cast<uint32_t>(section->index) < file->section_count &&
        data->section_symbols[section->index] != nullptr)
      index = data->section_symbols[section->index]->user_word;
  }
  // Zero means never numbered, and a value above the symbol count cannot be an index into this
  // table. Both are refused rather than written as a reference to the wrong symbol.
  if (index == 0 || index > file->symbol_count) {
    zel_error_handler("%s: symbol `%s' required but not present", file->filename, symbol->name);
    zel_set_error_code(ZEL_ERROR_NO_SYMBOLS);
    return -1;
  }
  return static_cast<int32_t>(index);
}

// Replaces a relocation type of another format with the target's own. The old type is reduced to
// its width and whether it is PC-relative, the matching generic code is looked up in the target,
// and the reloc is changed in place. A width without a code, or a code the target lacks, fails and
// leaves the reloc untouched.
bool zel_elf_validate_reloc(zel *file, zel_reloc *reloc) {
  const zel_reloc_type_info *old_type = reloc->type;
  zel_reloc_code code = ZEL_RELOC_UNINITIALIZED;
  if (!old_type->pc_relative) {
    switch (old_type->bit_size) {
      case 8: code = ZEL_RELOC_8; break;
      case 14: code = ZEL_RELOC_14; break;
      case 16: code = ZEL_RELOC_16; break;
      case 26: code = ZEL_RELOC_26; break;
      case 32: code = ZEL_RELOC_32; break;
      case 64: code = ZEL_RELOC_64; break;
    }
  } else {
    switch (old_type->bit_size) {
      case 8: code = ZEL_RELOC_8_PCREL; break;
      case 12: code = ZEL_RELOC_12_PCREL; break;
      case 16: code = ZEL_RELOC_16_PCREL; break;
      case 24: code = ZEL_RELOC_24_PCREL; break;
      case 32: code = ZEL_RELOC_32_PCREL; break;
      case 64: code = ZEL_RELOC_64_PCREL; break;
    }
  }
  const zel_reloc_type_info *new_type =
      code == ZEL_RELOC_UNINITIALIZED ? nullptr : file->target->type_for_code(file, code);
  if (new_type == nullptr) {
    zel_error_handler("%s: unsupported relocation type %s", file->filename, old_type->name);
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  // The two types disagree on whether the reloc's address is already part of the addend, so it is
  // moved in or out to keep the result. With address 0x10 and addend -4, changing to a type
  // without pc_offset gives -20.
  if (old_type->pc_relative && old_type->pc_offset != new_type->pc_offset) {
    if (!new_type->pc_offset)
      reloc->addend -= reloc->address;
    else
      reloc->addend += reloc->address;
  }
  reloc->type = new_type;
  return true;
}

// Builds the REL (or RELA) entries of SECTION's output relocations into its
// relocation header's contents: each the reloc's address (plus the
// section's address in an executable or shared object), its symbol's index
// in the output symbol table and type, the addend. A symbol without an
// index, a relocation the target cannot express, or no memory sets
// *FAILED_FLAG (a bool); nothing once it is set.
void zel_elf32_write_relocs(zel *file, zel_section *section, void *failed_flag) {
  bool *failed = static_cast<bool *>(failed_flag);
  if (*failed || !(section->flags & SEC_RELOC) || section->reloc_count == 0) return;
  const bool rela = zel_elf_backend_of(file)->uses_rela;
  const uint32_t entry_size = rela ? ELF_RELA_SIZE : ELF_REL_SIZE;
  zel_elf_section_header &h = zel_elf_section_tdata(section)->rel_header;
  h.size = entry_size * section->reloc_count;
  // The memory belongs to the file, since the entries are written only later by
  // zel_elf_write_object_contents.
  h.contents = static_cast<uint8_t *>(zel_file_alloc(file, h.size));
  if (h.contents == nullptr) {
    *failed = true;
    return;
  }
  zel_symbol *last_symbol = nullptr;
  int32_t last_index = 0;
  for (uint32_t i = 0; i < section->reloc_count; i++) {
    zel_reloc *reloc = section->output_relocations[i];
    zel_symbol *symbol = *reloc->symbol_pointer;
    zel_elf_internal_rela entry;
    entry.offset = reloc->address;
    // In a relocatable file the offset is relative to the section; in a linked file it is an
    // address, so 0x10 in a section at 0x08048000 becomes 0x08048010.
    if (file->file_flags & (EXEC_P | DYNAMIC)) entry.offset += section->vma;
    // Neighbouring relocations often share a symbol, so the last index is reused. The test for i
    // == 0 forces the first lookup whatever the pointer is.
    if (symbol != last_symbol || i == 0) {
      last_index = zel_elf_symbol_index(file, reloc->symbol_pointer);
      last_symbol = symbol;
    }
    if (last_index < 0) {
      *failed = true;
      return;
    }
    // Only a symbol from a file of another target calls for a type change. Otherwise the reloc's
    // type already belongs to this target and its number can be used directly.
    if (symbol->owner != nullptr && symbol->owner->target != file->target &&
        !zel_elf_validate_reloc(file, reloc)) {
      *failed = true;
      return;
    }
    // ELF32 keeps the symbol index above the low 8 bits, which hold the type: index 5 with type 2
    // gives 0x502.
    entry.info = elf_r_info(static_cast<uint32_t>(last_index), reloc->type->type_number);
    // Set for both formats, but only the RELA writer stores it.
    entry.addend = reloc->addend;
    if (rela)
      zel_elf32_write_rela(file, &entry, h.contents + i * entry_size);
    else
      zel_elf32_write_rel(file, &entry, h.contents + i * entry_size);
  }
}

// Writes at the current file position, so the caller must seek first. Returns the count on success
// and -1 on the first short write; a caller compares the result with the count it passed.
int zel_elf32_write_program_headers(zel *file, const zel_elf_program_header *headers,
                                    int count) {
  for (int i = 0; i < count; i++) {
    uint8_t raw[ELF_PHDR_SIZE];
    zel_elf32_write_program_header(file, &headers[i], raw);
    if (zel_file_write(raw, 1, ELF_PHDR_SIZE, file) != ELF_PHDR_SIZE) return -1;
  }
  return count;
}

// Writes the file header at offset 0 and the section header table at shoff. It must run after the
// last offset and size are set, because it encodes the records as they are at that moment.
bool zel_elf32_write_headers(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  uint8_t raw[ELF_HEADER_SIZE];
  zel_elf32_write_header(file, &data->header, raw);
  if (zel_file_seek(file, 0, SEEK_SET) != 0 ||
      zel_file_write(raw, 1, ELF_HEADER_SIZE, file) != ELF_HEADER_SIZE)
    return false;
  const uint32_t count = data->header.shnum;
  // The table is encoded into one temporary block and written with a single call. Entry 0 comes
  // from the zeroed null header.
  auto *table = static_cast<uint8_t *>(zel_heap_alloc(size_t{count} * ELF_SHDR_SIZE));
  if (table == nullptr) return false;
  for (uint32_t i = 0; i < count; i++)
    zel_elf32_write_section_header(file, data->section_headers[i], table + i * ELF_SHDR_SIZE);
  bool ok = zel_file_seek(file, static_cast<int32_t>(data->header.shoff), SEEK_SET) == 0 &&
            zel_file_write(table, ELF_SHDR_SIZE, count, file) == count * ELF_SHDR_SIZE;
  std::free(table);
  return ok;
}

// Finishes the file: builds the relocation entries, places their tables, writes the buffered
// contents and the section names, and writes the headers last, when their offsets are final. A
// file that never had contents written gets its layout here.
bool zel_elf_write_object_contents(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  if (!file->output_begun && !zel_elf_compute_file_positions(file, nullptr)) return false;
  bool failed = false;
  for (zel_section *s = file->sections; s != nullptr; s = s->next)
    zel_elf32_write_relocs(file, s, &failed);
  if (failed) return false;

  // The relocation sections go last, in header order.
  zel_file_ptr position = data->next_file_position;
  for (uint32_t i = 1; i < data->header.shnum; i++) {
    zel_elf_section_header *h = data->section_headers[i];
    // The offset marker tells tables still waiting from allocated relocation sections, which
    // already have a place and must keep it.
    if ((h->type == SHT_REL || h->type == SHT_RELA) && h->offset == 0xffffffffu)
      position = zel_elf_assign_file_position(h, position, true);
  }
  if (position < 0) return false;
  data->next_file_position = position;

  for (uint32_t i = 1; i < data->header.shnum; i++) {
    zel_elf_section_header *h = data->section_headers[i];
    // Headers with contents are the encoded symbol table and the relocation tables. Ordinary
    // sections have none, since their bytes went straight to the file through
    // zel_elf_write_section_contents.
    if (h->contents == nullptr) continue;
    if (zel_file_seek(file, static_cast<int32_t>(h->offset), SEEK_SET) != 0 ||
        zel_file_write(h->contents, 1, h->size, file) != h->size)
      return false;
  }
  // The section names are written once; their table is a host block, so it
  // goes as soon as they are out.
  bool names_written =
      data->section_name_table != nullptr &&
      zel_file_seek(file, static_cast<int32_t>(data->shstrtab_header.offset), SEEK_SET) == 0 &&
      zel_string_table_write(file, data->section_name_table);
  // Freed whether or not the write succeeded, and the pointer is cleared so that nothing uses the
  // table again.
  zel_string_table_free(data->section_name_table);
  data->section_name_table = nullptr;
  return names_written && zel_elf32_write_headers(file);
}

bool zel_elf_write_section_contents(zel *file, zel_section *section, const void *source,
                                    zel_file_ptr offset, zel_size count) {
  // The first write fixes the layout, even a write of zero bytes, because this test comes before
  // the count is looked at. Sections added or resized afterwards would not be in it.
  if (!file->output_begun && !zel_elf_compute_file_positions(file, nullptr)) return false;
  zel_elf_section_header &h = zel_elf_section_tdata(section)->this_header;
  if (count == 0) return true;
  return zel_file_seek(file, static_cast<int32_t>(h.offset) + offset, SEEK_SET) == 0 &&
         zel_file_write(source, 1, count, file) == count;
}

// Answers how much room the program headers need, possibly before the segments are known, and
// remembers the answer. The later layout reserves exactly this much, so the result must not change
// between calls.
uint32_t zel_elf_program_headers_size(zel *file) {
  zel_elf_data *data = zel_elf_tdata(file);
  if (data->program_header_size != 0) return static_cast<uint32_t>(data->program_header_size);
  uint32_t count = 0;
  if (data->segment_map != nullptr) {
    for (zel_phdr_request *r = data->segment_map; r != nullptr; r = r->next) count++;
  } else {
    // The estimate starts with two loadable segments. A loaded .interp adds PT_PHDR and PT_INTERP,
    // and .dynamic adds one more, so a file with both gets 5 * 32 = 160 bytes.
    count = 2;
    zel_section *interp = zel_find_section(file, ".interp");
    if (interp != nullptr && (interp->flags & SEC_LOAD)) count += 2;
    if (zel_find_section(file, ".dynamic") != nullptr) count += 1;
  }
  data->program_header_size = static_cast<int32_t>(count * ELF_PHDR_SIZE);
  return count * ELF_PHDR_SIZE;
}

// The room to leave before the first section: 52 bytes for a relocatable output, or 52 + 160 = 212
// with five program headers. Asking for a non-relocatable size also fixes the program header
// space.
int zel_elf_headers_size(zel *file, bool relocatable) {
  int size = ELF_HEADER_SIZE;
  if (!relocatable) size += static_cast<int>(zel_elf_program_headers_size(file));
  return size;
}

bool zel_elf_set_architecture(zel *file, int code, uint32_t machine) {
  // Code 0 is accepted as unspecified; any other code must be the one this backend handles.
  if (code != 0 && code != zel_elf_backend_of(file)->arch_code) return false;
  return zel_select_arch_record(file, code, machine);
}

namespace {

// The copier keeps the input's segments: one request per input program
// header, holding the output sections of the input sections that lie in it.
bool copy_segments(zel *input, zel *output) {
  zel_elf_data *in = zel_elf_tdata(input);
  zel_elf_data *out = zel_elf_tdata(output);
  // The map is copied once, although zel_elf_copy_section_data calls this for one section at a
  // time. An input without program headers leaves nothing to copy.
  if (out->segment_map != nullptr || in->program_headers == nullptr) return true;
  // If some input section has no output section, the input's segments are not reused. The output
  // map stays empty, and map_sections_to_segments makes one from the sections that remain.
  for (zel_section *s = input->sections; s != nullptr; s = s->next)
    if (s->output_section == nullptr) return true;
  const zel_elf_header &h = in->header;
  zel_phdr_request **tail = &out->segment_map;
  for (uint32_t i = 0; i < h.phnum; i++) {
    const zel_elf_program_header &p = in->program_headers[i];
    std::vector<zel_section *> held;
    for (zel_section *s = input->sections; s != nullptr; s = s->next) {
      if (!(s->flags & SEC_ALLOC)) continue;
      bool inside;
      // A segment with file contents but address 0 has no usable address, so sections are matched
      // by file offset instead. Otherwise the address must lie in the half-open range from vaddr
      // to vaddr + memsz, and a section starting exactly at the end is outside. The sums are in 64
      // bits so that a range ending at 4 GiB does not wrap.
      if (p.vaddr == 0 && p.filesz != 0)
        inside = (s->flags & SEC_HAS_CONTENTS) &&
                 static_cast<uint32_t>(s->file_position) >= p.offset &&
                 uint64_t{static_cast<uint32_t>(s->file_position)} < uint64_t{p.offset} + p.filesz;
      else
        inside = s->vma >= p.vaddr && uint64_t{s->vma} < uint64_t{p.vaddr} + p.memsz;
      if (inside) held.push_back(s->output_section);
    }
    zel_phdr_request *request = new_request(output, p.type, held);
    if (request == nullptr) return false;
    request->flags = p.flags;
    request->flags_valid = 1;
    // The physical address is passed on. The virtual one is taken from the first section during
    // layout, or from this address when the segment holds no section.
    request->address = p.paddr;
    request->address_valid = 1;
    // Tells from file ranges which headers the segment covers. With phoff 52 and five entries the
    // headers end at 212: a segment at offset 0 with 0x5d4 bytes covers both, while PT_PHDR at
    // offset 52 with 160 bytes covers only the program headers.
    request->includes_file_header = p.offset == 0 && p.filesz >= h.ehsize;
    request->includes_program_headers =
        p.offset <= h.phoff &&
        uint64_t{p.offset} + p.filesz >= uint64_t{h.phoff} + uint64_t{h.phnum} * h.phentsize;
    *tail = request;
    tail = &request->next;
  }
  return true;
}

}  // namespace

bool zel_elf_copy_section_data(zel *input, zel_section *input_section, zel *output,
                               zel_section *output_section) {
  if (input->target->flavour != ZEL_FLAVOUR_ELF || output->target->flavour != ZEL_FLAVOUR_ELF)
    return true;
  // Done for the first section copied and skipped after that. It needs the output sections of the
  // whole input, so they must be created before section data is copied.
  if (!copy_segments(input, output)) return false;
  const zel_elf_section_header &in = zel_elf_section_tdata(input_section)->this_header;
  zel_elf_section_header &out = zel_elf_section_tdata(output_section)->this_header;
  out.entsize = in.entsize;
  if (in.type == SHT_SYMTAB || in.type == SHT_DYNSYM) out.info = in.info;
  return true;
}

// Keeps the meaning of absolute symbols whose index names one of the input's own tables. The index
// itself cannot be copied, because the output numbers its sections anew, so a marker is stored
// that build_symbol_table later replaces with the output's index. Other symbols are left alone.
bool zel_elf_copy_symbol_data(zel *input, zel_symbol *input_symbol, zel *output,
                              zel_symbol *output_symbol) {
  if (input->target->flavour != ZEL_FLAVOUR_ELF || output->target->flavour != ZEL_FLAVOUR_ELF)
    return true;
  if (!zel_is_abs_section(input_symbol->section) || !zel_is_abs_section(output_symbol->section))
    return true;
  const zel_elf_data *data = zel_elf_tdata(input);
  auto *out = reinterpret_cast<zel_elf_symbol *>(output_symbol);
  const int32_t index =
      reinterpret_cast<const zel_elf_symbol *>(input_symbol)->internal.section_index;
  // A table that is absent has index 0, so an index of 0 would wrongly match it in the tests
  // below.
  if (index == 0) return true;
  if (index == data->symtab_index)
    out->internal.section_index = 0xfeff;
  else if (index == data->dynsymtab_index)
    out->internal.section_index = 0xfefe;
  else if (index == data->strtab_index)
    out->internal.section_index = 0xfefd;
  else if (index == data->shstrtab_index)
    out->internal.section_index = 0xfefc;
  return true;
}

}  // namespace objlib
