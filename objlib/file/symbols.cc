// Symbols: making, printing, one-letter classes, symbol information, the
// compact symbol table, source lines from stab sections and the stab type
// names.
#include <cstdlib>
#include <cstring>

#include "objlib/file/internal.h"
#include "objlib/objlib.h"

namespace objlib {

zel_symbol *zel_make_empty_symbol(zel *file) { return file->target->make_empty_symbol(file); }

zel_symbol *zel_generic_make_empty_symbol(zel *file) {
  auto *symbol = static_cast<zel_symbol *>(zel_file_alloc_zeroed(file, sizeof(zel_symbol)));
  if (symbol != nullptr) symbol->owner = file;
  return symbol;
}

bool zel_set_symbol_table(zel *file, zel_symbol **symbols, uint32_t count) {
  if (file->kind != ZEL_OBJECT || zel_is_read(file)) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  file->output_symbols = symbols;
  file->symbol_count = count;
  return true;
}

void zel_print_symbol_value_flags(FILE *stream, const zel_symbol *symbol) {
  zel_vma value = symbol->value;
  if (symbol->section != nullptr) value += symbol->section->vma;
  uint32_t f = symbol->flags;
  std::fprintf(stream, "%08lx", static_cast<unsigned long>(value));
  std::fprintf(stream, " %c%c%c%c%c%c%c",
               (f & SYM_LOCAL) ? ((f & SYM_GLOBAL) ? '!' : 'l') : ((f & SYM_GLOBAL) ? 'g' : ' '),
               (f & SYM_TYPE69)   ? 'e'
               : (f & SYM_TYPE6B) ? 'E'
               : (f & SYM_WEAK)   ? 'w'
                                  : ' ',
               (f & SYM_CONSTRUCTOR) ? 'C' : ' ', (f & SYM_WARNING) ? 'W' : ' ',
               (f & SYM_INDIRECT) ? 'I' : ' ',
               (f & SYM_DEBUGGING) ? 'd'
               : (f & SYM_DYNAMIC) ? 'D'
                                   : ' ',
               (f & SYM_FUNCTION) ? 'F'
               : (f & SYM_FILE)   ? 'f'
               : (f & SYM_OBJECT) ? 'O'
                                  : ' ');
}

namespace {

struct section_class {
  const char *prefix;
  char letter;
};

// Searched in order; the first prefix that begins the section name wins.
constexpr section_class zel_section_class_letters[] = {
    {"*DEBUG*", 'N'}, {".bss", 'b'},     {"zerovars", 'b'}, {".data", 'd'},
    {"vars", 'd'},    {".rdata", 'r'},   {".rodata", 'r'},  {".sbss", 's'},
    {".scommon", 'c'}, {".sdata", 'g'},  {".text", 't'},    {"code", 't'},
};

char section_letter(const zel_section *section) {
  for (const section_class &entry : zel_section_class_letters)
    if (std::strncmp(section->name, entry.prefix, std::strlen(entry.prefix)) == 0)
      return entry.letter;
  return '?';
}

}  // namespace

char zel_symbol_class_letter(const zel_symbol *symbol) {
  const zel_section *section = symbol->section;
  if (zel_is_com_section(section)) return 'C';
  if (zel_is_und_section(section)) return 'U';
  if (zel_is_ind_section(section)) return 'I';
  if (symbol->flags & SYM_WEAK) return 'W';
  if (symbol->flags & SYM_TYPE69) return 'e';
  if (symbol->flags & SYM_TYPE6B) return 'E';
  if (!(symbol->flags & (SYM_LOCAL | SYM_GLOBAL))) return '?';
  char letter;
  if (zel_is_abs_section(section))
    letter = 'a';
  else if (section == nullptr)
    letter = '?';
  else
    letter = section_letter(section);
  if ((symbol->flags & SYM_GLOBAL) && letter >= 'a' && letter <= 'z') letter = letter - 'a' + 'A';
  return letter;
}

void zel_fill_symbol_info(const zel_symbol *symbol, zel_symbol_info *info) {
  info->class_letter = zel_symbol_class_letter(symbol);
  if (info->class_letter == 'U')
    info->value = 0;
  else
    info->value = symbol->value + (symbol->section != nullptr ? symbol->section->vma : 0);
  info->name = symbol->name;
}

long zel_generic_read_compact_symbols(zel *file, bool dynamic, void **array,
                                      unsigned *element_size) {
  long bound = dynamic ? file->target->dynamic_symtab_bound(file)
                       : file->target->symtab_bound(file);
  if (bound < 0) return -1;
  auto *symbols = static_cast<zel_symbol **>(zel_heap_alloc(static_cast<size_t>(bound)));
  if (symbols == nullptr) return -1;
  long count = dynamic ? file->target->read_dynamic_symtab(file, symbols)
                       : file->target->read_symtab(file, symbols);
  if (count < 0) {
    std::free(symbols);
    return -1;
  }
  *array = symbols;
  *element_size = sizeof(zel_symbol *);
  return count;
}

zel_symbol *zel_generic_compact_to_symbol(zel *, bool, const void *entry, zel_symbol *) {
  return *static_cast<zel_symbol *const *>(entry);
}

// ---------------------------------------------------------------------------
// Source positions from stab sections

namespace {

constexpr uint32_t STAB_SIZE = 12;

// Reads both stab sections whole and applies the ".stab" relocations, which
// must all be plain 32-bit absolute fields.
bool load_stabs(zel *file, zel_symbol **symbols, zel_stab_line_cache *cache) {
  zel_section *stab = cache->stab_section;
  zel_section *strings = cache->string_section;
  cache->stabs = static_cast<uint8_t *>(zel_file_alloc(file, stab->raw_size + 1));
  cache->strings = static_cast<char *>(zel_file_alloc(file, strings->raw_size + 1));
  if (cache->stabs == nullptr || cache->strings == nullptr) return false;
  if (!zel_read_section_contents(file, stab, cache->stabs, 0, stab->raw_size) ||
      !zel_read_section_contents(file, strings, cache->strings, 0, strings->raw_size))
    return false;
  cache->strings[strings->raw_size] = 0;

  long bound = zel_reloc_table_bound(file, stab);
  if (bound < 0) return false;
  auto *relocs = static_cast<zel_reloc **>(zel_heap_alloc(static_cast<size_t>(bound)));
  if (relocs == nullptr && bound != 0) return false;
  long count = zel_read_section_relocs(file, stab, relocs, symbols);
  if (count < 0) {
    std::free(relocs);
    return false;
  }
  for (long i = 0; i < count; i++) {
    const zel_reloc *r = relocs[i];
    const zel_reloc_type_info *t = r->type;
    if (t == nullptr || t->right_shift != 0 || t->size_code != 2 || t->bit_size != 32 ||
        t->pc_relative || t->bit_position != 0 || t->destination_mask != 0xffffffff) {
      zel_error_handler("Unsupported .stab relocation");
      zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
      std::free(relocs);
      return false;
    }
    if (r->address > stab->raw_size || stab->raw_size - r->address < 4) continue;
    uint8_t *field = cache->stabs + r->address;
    const zel_symbol *symbol = *r->symbol_pointer;
    uint32_t value = file->target->data_get32(field) & t->source_mask;
    value += symbol->value + (symbol->section != nullptr ? symbol->section->vma : 0) + r->addend;
    file->target->data_put32(value, field);
  }
  std::free(relocs);
  return true;
}

// The name at OFFSET of the current unit's strings, or null when it lies
// outside the string section.
const char *stab_name(const zel_stab_line_cache *cache, const char *base, uint32_t offset) {
  const char *end = cache->strings + cache->string_section->raw_size;
  if (base < cache->strings || base > end || offset >= static_cast<uint32_t>(end - base))
    return nullptr;
  return base + offset;
}

}  // namespace

// The source file, function and line of OFFSET in SECTION from FILE's
// ".stab" and ".stabstr" sections, read once (with their relocations
// applied through SYMBOLS) into the cache at CACHE_SLOT, which also keeps
// the unit last found so that lookups at rising addresses resume there.
// Sets *FOUND when a file is known, and then *FILENAME (joined with its
// directory unless absolute), *FUNCTION_NAME (cut at its ':') and *LINE (0
// when no line entry precedes the address). Returns false only on a read
// or memory failure (the error code is set); a file without stabs is
// success with nothing found.
bool zel_stab_find_nearest_line(zel *file, zel_symbol **symbols, zel_section *section,
                                zel_vma offset, bool *found, const char **filename,
                                const char **function_name, unsigned *line,
                                void **cache_slot) {
  *found = false;
  *filename = file->filename;
  *function_name = nullptr;
  *line = 0;

  auto *cache = static_cast<zel_stab_line_cache *>(*cache_slot);
  if (cache == nullptr) {
    cache = static_cast<zel_stab_line_cache *>(
        zel_file_alloc_zeroed(file, sizeof(zel_stab_line_cache)));
    if (cache == nullptr) return false;
    cache->stab_section = zel_find_section(file, ".stab");
    cache->string_section = zel_find_section(file, ".stabstr");
    if (cache->stab_section == nullptr || cache->string_section == nullptr) {
      *cache_slot = cache;
      return true;
    }
    if (!load_stabs(file, symbols, cache)) return false;
    *cache_slot = cache;
  } else if (cache->stab_section == nullptr || cache->string_section == nullptr) {
    return true;
  }

  const zel_vma wanted = offset + section->vma;
  const uint8_t *stab_end = cache->stabs + cache->stab_section->raw_size / STAB_SIZE * STAB_SIZE;
  const char *strings_end = cache->strings + cache->string_section->raw_size;
  const uint8_t *stab = cache->stabs;
  const char *string_base = cache->strings;
  zel_size string_size = 0;
  if (cache->unit_stab != nullptr && wanted >= cache->last_offset) {
    stab = cache->unit_stab;
    string_base = cache->unit_string_base;
    string_size = cache->unit_string_size;
  }
  cache->last_offset = wanted;

  zel_vma function_start = 0, best_function = 0, best_line_address = 0;
  const char *current_file = nullptr, *directory = nullptr, *file_name = nullptr;
  const char *best_line_file = nullptr, *function = nullptr;
  unsigned best_line = 0;
  bool have_line = false;
  auto get32 = file->target->data_get32;
  auto get16 = file->target->data_get16;

  for (; stab < stab_end; stab += STAB_SIZE) {
    uint32_t string_offset = get32(stab);
    uint8_t type = stab[4];
    uint32_t description = get16(stab + 6);
    zel_vma value = get32(stab + 8);
    const char *name = stab_name(cache, string_base, string_offset);
    switch (type) {
      case N_UNDF:
        if (static_cast<zel_size>(strings_end - string_base) < string_size) goto done;
        string_base += string_size;
        string_size = value;
        break;
      case N_SO:
        if (value > wanted) goto done;
        if (name == nullptr || *name == 0) {
          if (best_function < value || function == nullptr) file_name = nullptr;
        } else {
          cache->unit_stab = const_cast<uint8_t *>(stab);
          cache->unit_string_base = const_cast<char *>(string_base);
          cache->unit_string_size = string_size;
          if (stab + STAB_SIZE < stab_end && stab[STAB_SIZE + 4] == N_SO) {
            directory = name;
            stab += STAB_SIZE;
            current_file = stab_name(cache, string_base, get32(stab));
          } else {
            directory = nullptr;
            current_file = name;
          }
          file_name = current_file;
        }
        break;
      case N_SOL:
        current_file = name;
        break;
      case N_SLINE:
      case N_DSLINE:
      case N_BSLINE: {
        zel_vma address = function_start + value;
        if (address >= best_line_address && address <= wanted) {
          best_line = description;
          best_line_address = address;
          best_line_file = current_file;
          have_line = true;
        }
        break;
      }
      case N_FUN:
        if (name == nullptr || *name == 0) {
          zel_vma end = function_start + value;
          if (end >= best_function && end < wanted) function = nullptr;
        } else {
          function_start = value;
          if (value >= best_function && value <= wanted) {
            best_function = value;
            function = name;
          }
        }
        break;
      default:
        break;
    }
  }
done:
  if (file_name != nullptr) {
    *found = true;
    const char *reported = file_name;
    if (have_line) {
      *line = best_line;
      if (best_line_file != nullptr) reported = best_line_file;
    }
    if (reported[0] == '/' || directory == nullptr) {
      *filename = reported;
    } else {
      size_t dir_length = std::strlen(directory);
      size_t length = dir_length + std::strlen(reported);
      char *buffer = cache->filename_buffer;
      if (buffer == nullptr || std::strncmp(buffer, directory, dir_length) != 0 ||
          std::strcmp(buffer + dir_length, reported) != 0) {
        // The joined name lives in the file's memory, so that it goes with
        // the file; a new one is made only when the unit changes.
        buffer = static_cast<char *>(zel_file_alloc(file, static_cast<zel_size>(length + 1)));
        cache->filename_buffer = buffer;
        if (buffer == nullptr) return false;
        std::memcpy(buffer, directory, dir_length);
        std::strcpy(buffer + dir_length, reported);
      }
      *filename = buffer;
    }
  }
  if (function != nullptr) {
    // The function name is cut at its first ':' in the stab strings.
    char *colon = std::strchr(const_cast<char *>(function), ':');
    if (colon != nullptr) *colon = 0;
    *function_name = function;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Stab type names

namespace {

struct stab_type_name {
  uint8_t code;
  const char *name;
};

constexpr stab_type_name zel_stab_type_names[] = {
    {0x0a, "INDR"},   {0x14, "SETA"},   {0x16, "SETT"},   {0x18, "SETD"},   {0x1a, "SETB"},
    {0x1c, "SETV"},   {0x1e, "WARNING"}, {0x20, "GSYM"},  {0x22, "FNAME"},  {0x24, "FUN"},
    {0x26, "STSYM"},  {0x28, "LCSYM"},  {0x2a, "MAIN"},   {0x2c, "ROSYM"},  {0x30, "PC"},
    {0x32, "NSYMS"},  {0x34, "NOMAP"},  {0x38, "OBJ"},    {0x3c, "OPT"},    {0x40, "RSYM"},
    {0x42, "M2C"},    {0x44, "SLINE"},  {0x46, "DSLINE"}, {0x48, "BSLINE"}, {0x4a, "DEFD"},
    {0x4c, "FLINE"},  {0x50, "EHDECL"}, {0x54, "CATCH"},  {0x60, "SSYM"},   {0x62, "ENDM"},
    {0x64, "SO"},     {0x80, "LSYM"},   {0x82, "BINCL"},  {0x84, "SOL"},    {0xa0, "PSYM"},
    {0xa2, "EINCL"},  {0xa4, "ENTRY"},  {0xc0, "LBRAC"},  {0xc2, "EXCL"},   {0xc4, "SCOPE"},
    {0xe0, "RBRAC"},  {0xe2, "BCOMM"},  {0xe4, "ECOMM"},  {0xe8, "ECOML"},  {0xea, "WITH"},
    {0xf0, "NBTEXT"}, {0xf2, "NBDATA"}, {0xf4, "NBBSS"},  {0xf6, "NBSTS"},  {0xf8, "NBLCS"},
    {0xfe, "LENG"},
};
static_assert(sizeof zel_stab_type_names / sizeof zel_stab_type_names[0] == 51);

}  // namespace

const char *zel_stab_type_name(int code) {
  for (const stab_type_name &entry : zel_stab_type_names)
    if (entry.code == code) return entry.name;
  return nullptr;
}

}  // namespace objlib
