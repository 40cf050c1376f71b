// The table-like listings of one object: symbols and dynamic symbols,
// relocations, the contents dump and the stab sections. They also load the
// symbol tables that the disassembly and the debugging reader use.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/util/util.h"
#include "tools/dump/vindle.h"

namespace dump {

using namespace objlib;

namespace {

// Reads a symbol table through BOUND and READ, the target's operations for
// the ordinary or the dynamic table.
zel_symbol **read_symbol_table(zel *file, long bound, long (*read)(zel *, zel_symbol **),
                               long *count, const char *none_message) {
  if (bound < 0) tool_fatal_error(file->filename);
  zel_symbol **array = nullptr;
  long n = 0;
  if (bound > 0) {
    array = static_cast<zel_symbol **>(util::checked_malloc(static_cast<size_t>(bound)));
    n = read(file, array);
    if (n < 0) tool_fatal_error(file->filename);
  }
  if (n == 0) {
    dumper_message("%s: %s", file->filename, none_message);
  }
  *count = n;
  return array;
}

const char *reloc_type_name(const zel_reloc *reloc) {
  return reloc->type && reloc->type->name ? reloc->type->name : "*unknown*";
}

// The nearest-line answer of the file's target, with empty names as none.
struct line_answer {
  const char *filename = nullptr;
  const char *function = nullptr;
  unsigned line = 0;
};

bool nearest_line(zel *file, zel_section *section, zel_vma offset, line_answer *answer) {
  if (!file->target->nearest_line) return false;
  if (!file->target->nearest_line(file, section, file_symbols.symbols, offset,
                                  &answer->filename, &answer->function, &answer->line))
    return false;
  if (answer->filename && !*answer->filename) answer->filename = nullptr;
  if (answer->function && !*answer->function) answer->function = nullptr;
  return true;
}

// Prints the title and the rows of the COUNT relocations RELOCS of SECTION
// (a null ends them early) within the -start-address and -stop-address
// limits: offset, type, the symbol's name or the section in brackets, and
// an addend; with -l each row is preceded by the function and line when
// they change.
void print_reloc_rows(zel *file, zel_section *section, zel_reloc **relocs, long count) {
  printf("OFFSET %*s TYPE %*s VALUE \n", 0, "", 12, "");
  std::string last_function, last_filename;
  bool have_function = false, have_filename = false;
  unsigned last_line = 0;
  for (long i = 0; i < count && relocs[i]; ++i) {
    const zel_reloc *reloc = relocs[i];
    if (settings.start_address != ADDRESS_NOT_GIVEN && reloc->address < settings.start_address)
      continue;
    if (settings.stop_address != ADDRESS_NOT_GIVEN && reloc->address > settings.stop_address)
      continue;
    line_answer where;
    if (settings.line_numbers && section && nearest_line(file, section, reloc->address, &where)) {
      if (where.function && (!have_function || last_function != where.function)) {
        printf("%s():\n", where.function);
        last_function = where.function;
        have_function = true;
      }
      if (where.line != 0 &&
          (where.line != last_line ||
           (where.filename && have_filename && last_filename != where.filename))) {
        printf("%s:%u\n", where.filename ? where.filename : "???", where.line);
        last_line = where.line;
        have_filename = where.filename != nullptr;
        if (where.filename) last_filename = where.filename;
      }
    }
    const zel_symbol *symbol = reloc->symbol_pointer ? *reloc->symbol_pointer : nullptr;
    printf("%08lx", static_cast<unsigned long>(reloc->address));
    if (symbol && symbol->name) {
      printf(" %-16s  %s", reloc_type_name(reloc), symbol->name);
    } else {
      const char *section_name =
          symbol && symbol->section && symbol->section->name ? symbol->section->name
                                                             : "*unknown*";
      printf(" %-16s  [%s]", reloc_type_name(reloc), section_name);
    }
    if (reloc->addend != 0) printf("+0x%08lx", static_cast<unsigned long>(reloc->addend));
    printf("\n");
  }
}

// The rows of count relocations after a section's title line, or "(none)".
void print_reloc_list(zel *file, zel_section *section, zel_reloc **relocs, long count) {
  if (count == 0) {
    printf(" (none)\n\n");
    return;
  }
  printf("\n");
  print_reloc_rows(file, section, relocs, count);
  printf("\n\n");
}

bool is_standard_section(const zel_section *section) {
  return zel_is_abs_section(section) || zel_is_und_section(section) ||
         zel_is_com_section(section);
}

// A 12-byte stab entry.
constexpr uint32_t STAB_ENTRY_SIZE = 12;

struct stab_buffers {
  unsigned char *stabs = nullptr;
  uint32_t stab_size = 0;
  char *strings = nullptr;
  uint32_t string_size = 0;
};

// Loads one stab section and its strings. A missing section is reported and
// false; *FAILED is set as well when a section is there but cannot be read.
bool load_stab_section(zel *file, const char *stab_name, const char *string_name,
                       stab_buffers *out, bool *failed) {
  zel_section *stab = zel_find_section(file, stab_name);
  if (!stab) {
    printf("No %s section present\n\n", stab_name);
    return false;
  }
  zel_section *strings = zel_find_section(file, string_name);
  if (!strings) {
    dumper_message("%s has no %s section", file->filename, string_name);
    return false;
  }
  out->stabs = read_section_bytes(file, stab);
  if (!out->stabs) {
    dumper_message("Reading %s section of %s failed: %s", stab_name, file->filename,
                   zel_error_text(zel_get_error_code()));
    *failed = true;
    return false;
  }
  out->strings = reinterpret_cast<char *>(read_section_bytes(file, strings));
  if (!out->strings) {
    dumper_message("Reading %s section of %s failed: %s", string_name, file->filename,
                   zel_error_text(zel_get_error_code()));
    free(out->stabs);
    out->stabs = nullptr;
    *failed = true;
    return false;
  }
  out->stab_size = stab->raw_size;
  out->string_size = strings->raw_size;
  return true;
}

// Prints the entries of the stab section STAB_NAME read into B: number,
// type name (HdrSym for a header stab, which opens the strings of the next
// object joined in), other, desc, value, string index and the string (or
// "*" when its index lies outside the strings).
void list_stab_entries(zel *file, const char *stab_name, const stab_buffers &b) {
  const zel_target *t = file->target;
  printf("Contents of %s section:\n\n", stab_name);
  printf("Symnum n_type n_othr n_desc n_value  n_strx String\n");
  uint32_t string_base = 0, next_base = 0;
  int number = -1;
  // A partial entry at the end of the section is not listed.
  for (uint32_t at = 0; b.stab_size - at >= STAB_ENTRY_SIZE && at < b.stab_size;
       at += STAB_ENTRY_SIZE, ++number) {
    const unsigned char *entry = b.stabs + at;
    uint32_t strx = t->header_get32(entry);
    unsigned type = entry[4];
    unsigned other = entry[5];
    unsigned desc = t->header_get16(entry + 6);
    uint32_t value = t->header_get32(entry + 8);
    printf("\n%-6d ", number);
    const char *name = zel_stab_type_name(static_cast<int>(type));
    if (name)
      printf("%-6s", name);
    else if (type == 0)
      printf("HdrSym");
    else
      printf("%-6d", type);
    printf(" %-6d %-6d ", other, desc);
    printf("%08lx", static_cast<unsigned long>(value));
    printf(" %-6lu", static_cast<unsigned long>(strx));
    if (type == 0) {
      string_base = next_base;
      next_base += value;
      continue;
    }
    uint64_t offset = static_cast<uint64_t>(strx) + string_base;
    if (offset < b.string_size) {
      // A string without its NUL stops at the end of the section.
      const char *text = b.strings + offset;
      size_t room = b.string_size - static_cast<size_t>(offset);
      printf(" %.*s", static_cast<int>(strnlen(text, room)), text);
    } else {
      printf(" *");
    }
  }
  printf("\n\n");
}

// False when a stab section or its strings could not be read.
bool print_stab_section_pair(zel *file, const char *stab_name, const char *string_name) {
  bool failed = false;
  size_t stab_length = strlen(stab_name), string_length = strlen(string_name);
  for (zel_section *s = file->sections; s; s = s->next) {
    if (strncmp(s->name, stab_name, stab_length) != 0) continue;
    if (strncmp(s->name, string_name, string_length) == 0) continue;
    stab_buffers b;
    if (!load_stab_section(file, s->name, string_name, &b, &failed)) continue;
    list_stab_entries(file, s->name, b);
    free(b.stabs);
    free(b.strings);
  }
  return !failed;
}

}  // namespace

unsigned char *read_section_bytes(zel *file, zel_section *section) {
  uint32_t size = section->raw_size;
  if (section->flags & SEC_HAS_CONTENTS) {
    int64_t limit = zel_file_size_limit(file);
    if (limit >= 0 && size > limit) {
      zel_set_error_code(ZEL_ERROR_FILE_TRUNCATED);
      return nullptr;
    }
  }
  auto *data = static_cast<unsigned char *>(util::checked_malloc(size ? size : 1));
  if (size && !zel_read_section_contents(file, section, data, 0, size)) {
    free(data);
    return nullptr;
  }
  return data;
}

void listing_range(const zel_section *section, uint32_t *start, uint32_t *stop) {
  *start = 0;
  if (settings.start_address != ADDRESS_NOT_GIVEN && settings.start_address >= section->vma)
    *start = settings.start_address - section->vma;
  *stop = section->raw_size;
  if (settings.stop_address != ADDRESS_NOT_GIVEN) {
    uint32_t s = settings.stop_address < section->vma ? 0 : settings.stop_address - section->vma;
    if (s < *stop) *stop = s;
  }
}

zel_symbol **load_symbols(zel *file, long *count) {
  *count = 0;
  if (!(file->file_flags & HAS_SYMS)) {
    printf("No symbols in \"%s\".\n", file->filename);
    return nullptr;
  }
  return read_symbol_table(file, file->target->symtab_bound(file), file->target->read_symtab,
                           count, "No symbols");
}

zel_symbol **load_dynamic_symbols(zel *file, long *count) {
  *count = 0;
  long bound = file->target->dynamic_symtab_bound(file);
  if (bound < 0 && !(file->file_flags & DYNAMIC)) {
    dumper_message("%s: not a dynamic object", file->filename);
    return nullptr;
  }
  return read_symbol_table(file, bound, file->target->read_dynamic_symtab, count,
                           "No dynamic symbols");
}

void print_symbols(zel *, bool dynamic) {
  const loaded_symbols &table = dynamic ? dynamic_symbols : file_symbols;
  if (table.count == 0) return;
  printf(dynamic ? "DYNAMIC SYMBOL TABLE:\n" : "SYMBOL TABLE:\n");
  for (long i = 0; i < table.count; ++i) {
    zel_symbol *symbol = table.symbols[i];
    if (!symbol || !symbol->owner) continue;
    zel *owner = symbol->owner;
    owner->target->print_symbol(owner, stdout, symbol, 2);
    printf("\n");
  }
  printf("\n\n");
}

void print_section_relocations(zel *file) {
  for (zel_section *section = file->sections; section; section = section->next) {
    if (is_standard_section(section)) continue;
    if (settings.only_section) {
      if (strcmp(section->name, settings.only_section) != 0) continue;
    } else if (!(section->flags & SEC_RELOC)) {
      continue;
    }
    long bound = zel_reloc_table_bound(file, section);
    if (bound < 0) tool_fatal_error(file->filename);
    printf("RELOCATION RECORDS FOR [%s]:", section->name);
    if (bound == 0) {
      printf(" (none)\n\n");
      continue;
    }
    auto **relocs = static_cast<zel_reloc **>(util::checked_malloc(static_cast<size_t>(bound)));
    long count = zel_read_section_relocs(file, section, relocs, file_symbols.symbols);
    if (count < 0) tool_fatal_error(file->filename);
    print_reloc_list(file, section, relocs, count);
    free(relocs);
  }
}

void print_dynamic_relocations(zel *file) {
  long bound = file->target->dynamic_reloc_bound(file);
  if (bound < 0) tool_fatal_error(file->filename);
  printf("DYNAMIC RELOCATION RECORDS");
  if (bound == 0) {
    printf(" (none)\n\n");
    return;
  }
  auto **relocs = static_cast<zel_reloc **>(util::checked_malloc(static_cast<size_t>(bound)));
  long count = file->target->read_dynamic_relocs(file, relocs, dynamic_symbols.symbols);
  if (count < 0) tool_fatal_error(file->filename);
  print_reloc_list(file, nullptr, relocs, count);
  free(relocs);
}

bool print_section_hex_dump(zel *file) {
  bool complete = true;
  for (zel_section *section = file->sections; section; section = section->next) {
    if (!(section->flags & SEC_HAS_CONTENTS)) continue;
    if (settings.only_section && strcmp(section->name, settings.only_section) != 0) continue;
    printf("Contents of section %s:\n", section->name);
    if (section->raw_size == 0) continue;
    unsigned char *data = read_section_bytes(file, section);
    if (!data) {
      tool_report_error(file->filename);
      complete = false;
      continue;
    }
    uint32_t start, stop;
    listing_range(section, &start, &stop);
    for (uint64_t row = start; row < stop; row += 16) {
      printf(" %04lx ", static_cast<unsigned long>(section->vma + row));
      for (uint64_t j = row; j < row + 16; ++j) {
        if (j < stop)
          printf("%02x", data[j]);
        else
          printf("  ");
        if ((j & 3) == 3) printf(" ");
      }
      printf(" ");
      for (uint64_t j = row; j < row + 16; ++j) {
        if (j < stop)
          printf("%c", isprint(data[j]) ? data[j] : '.');
        else
          printf(" ");
      }
      printf("\n");
    }
    free(data);
  }
  return complete;
}

bool print_all_stab_sections(zel *file) {
  static const char *const pairs[][2] = {{".stab", ".stabstr"},
                                         {".stab.excl", ".stab.exclstr"},
                                         {".stab.index", ".stab.indexstr"},
                                         {"$JEX_SYMBOLS$", "$JEX_STRINGS$"}};
  bool complete = true;
  for (const auto &pair : pairs)
    if (!print_stab_section_pair(file, pair[0], pair[1])) complete = false;
  return complete;
}

}  // namespace dump
