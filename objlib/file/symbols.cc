// Symbols: making, printing, one-letter classes, symbol information, the
// compact symbol table, source lines from stab sections and the stab type
// names.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// A body: a run of stabs with no N_SO or N_UNDF among them that begins
// with a function stab or holds no line or function-end stab before its
// first function, so that its line addresses do not depend on what came
// before it.  A search that reaches its first stab with the string base its
// names were read with takes from it what walking it would give: the last
// line at or below the address (the highest, the later of equal ones), the
// last function at or below it, whether a function end after that one
// clears it, and the function start and file the run leaves.
struct stab_body_line {
  zel_vma address;
  uint32_t number;
  unsigned line;
  const char *file;
  bool file_before;  // no N_SOL precedes it in the body: the file in force
};

struct stab_body_function {
  zel_vma value;
  uint32_t number;
  const char *name;
};

}  // namespace

struct zel_stab_body {
  uint32_t begin, end;  // stab numbers of the run
  const char *string_base;
  bool has_function;
  zel_vma function_start;  // the last function's start, when has_function
  bool sets_file;
  const char *file;  // the last N_SOL's name, when sets_file
  uint32_t line_count;
  stab_body_line *lines;  // by address, then number
  uint32_t function_count;
  stab_body_function *functions;  // by value, then number
  // The function ends (empty N_FUN) in stab order: their numbers, and their
  // addresses in levels, level L sorted within blocks of 2^L.
  uint32_t end_count;
  uint32_t end_levels;
  uint32_t *end_numbers;
  zel_vma *end_addresses;
};

namespace {

// Bodies are made for runs of at least this many stabs; a shorter one is
// walked.
constexpr uint32_t STAB_BODY_MIN = 16;

// True when a function end of BODY after stab number AFTER has an address
// at or above LOW and below HIGH.
bool body_clears(const zel_stab_body *body, uint32_t after, zel_vma low, zel_vma high) {
  uint32_t m = body->end_count;
  uint32_t pos = static_cast<uint32_t>(
      std::upper_bound(body->end_numbers, body->end_numbers + m, after) - body->end_numbers);
  while (pos < m) {
    uint32_t level = 0;
    while (level + 1 < body->end_levels && (pos & ((2u << level) - 1)) == 0 && pos + (2u << level) <= m)
      level++;
    const zel_vma *block = body->end_addresses + size_t{level} * m + pos;
    uint32_t size = 1u << level;
    const zel_vma *at = std::lower_bound(block, block + size, low);
    if (at != block + size && *at < high) return true;
    pos += size;
  }
  return false;
}

template <typename T> T *copy_to_file(zel *file, const std::vector<T> &items, bool *ok) {
  if (items.empty()) return nullptr;
  auto *copy = static_cast<T *>(zel_file_alloc(file, static_cast<zel_size>(items.size() * sizeof(T))));
  if (copy == nullptr) {
    *ok = false;
    return nullptr;
  }
  std::copy(items.begin(), items.end(), copy);
  return copy;
}

// Finds the bodies of the loaded stabs, reading names with the string base
// a walk from the first stab has at each; false when memory runs out.
bool find_stab_bodies(zel *file, zel_stab_line_cache *cache) {
  const uint32_t count = cache->stab_section->raw_size / STAB_SIZE;
  const char *strings_end = cache->strings + cache->string_section->raw_size;
  auto get32 = file->target->data_get32;
  auto get16 = file->target->data_get16;
  std::vector<zel_stab_body> bodies;
  const char *string_base = cache->strings;
  zel_size string_size = 0;
  uint32_t i = 0;
  bool ok = true;
  auto type_of = [&](uint32_t n) { return cache->stabs[size_t{n} * STAB_SIZE + 4]; };
  auto name_of = [&](uint32_t n) {
    return stab_name(cache, string_base, get32(cache->stabs + size_t{n} * STAB_SIZE));
  };
  auto named = [](const char *name) { return name != nullptr && *name != 0; };
  auto is_line = [](uint8_t type) { return type == N_SLINE || type == N_DSLINE || type == N_BSLINE; };
  while (i < count) {
    uint8_t type = type_of(i);
    if (type == N_UNDF) {
      if (static_cast<zel_size>(strings_end - string_base) < string_size) break;
      string_base += string_size;
      string_size = get32(cache->stabs + size_t{i} * STAB_SIZE + 8);
      i++;
      continue;
    }
    if (type == N_SO) {
      i++;
      continue;
    }
    uint32_t run = i;
    while (i < count && type_of(i) != N_UNDF && type_of(i) != N_SO) i++;
    uint32_t run_end = i;
    if (run_end - run < STAB_BODY_MIN) continue;
    // The body starts at the run unless a line or a function end comes
    // before the first function; then at that function.
    uint32_t begin = run;
    for (uint32_t n = run; n < run_end; n++) {
      uint8_t t = type_of(n);
      if (t == N_FUN && named(name_of(n))) break;
      if (is_line(t) || t == N_FUN) {
        begin = n + 1;
        while (begin < run_end && !(type_of(begin) == N_FUN && named(name_of(begin)))) begin++;
        break;
      }
    }
    if (run_end - begin < STAB_BODY_MIN) continue;
    zel_stab_body body{};
    body.begin = begin;
    body.end = run_end;
    body.string_base = string_base;
    std::vector<stab_body_line> lines;
    std::vector<stab_body_function> functions;
    std::vector<std::pair<uint32_t, zel_vma>> ends;
    zel_vma function_start = 0;
    bool usable = true;
    for (uint32_t n = begin; n < run_end && usable; n++) {
      const uint8_t *stab = cache->stabs + size_t{n} * STAB_SIZE;
      uint8_t t = stab[4];
      zel_vma value = get32(stab + 8);
      if (t == N_FUN) {
        const char *name = name_of(n);
        if (!named(name)) {
          ends.emplace_back(n, function_start + value);
        } else if (*name == ':') {
          // A chosen function's name is cut at its first ':'; this one
          // would become a function end once chosen: walked instead.
          usable = false;
        } else {
          function_start = value;
          body.has_function = true;
          body.function_start = value;
          functions.push_back({value, n, name});
        }
      } else if (is_line(t)) {
        lines.push_back({function_start + value, n, get16(stab + 6), body.file, !body.sets_file});
      } else if (t == N_SOL) {
        body.sets_file = true;
        body.file = name_of(n);
      }
    }
    if (!usable) continue;
    std::sort(lines.begin(), lines.end(), [](const stab_body_line &a, const stab_body_line &b) {
      return a.address != b.address ? a.address < b.address : a.number < b.number;
    });
    std::sort(functions.begin(), functions.end(), [](const stab_body_function &a, const stab_body_function &b) {
      return a.value != b.value ? a.value < b.value : a.number < b.number;
    });
    body.line_count = static_cast<uint32_t>(lines.size());
    body.lines = copy_to_file(file, lines, &ok);
    body.function_count = static_cast<uint32_t>(functions.size());
    body.functions = copy_to_file(file, functions, &ok);
    uint32_t m = static_cast<uint32_t>(ends.size());
    body.end_count = m;
    if (m != 0) {
      uint32_t levels = 1;
      while ((1u << (levels - 1)) < m) levels++;
      body.end_levels = levels;
      std::vector<uint32_t> numbers(m);
      std::vector<zel_vma> addresses(size_t{levels} * m);
      for (uint32_t k = 0; k < m; k++) {
        numbers[k] = ends[k].first;
        addresses[k] = ends[k].second;
      }
      for (uint32_t level = 1; level < levels; level++) {
        const zel_vma *below = addresses.data() + size_t{level - 1} * m;
        zel_vma *here = addresses.data() + size_t{level} * m;
        uint32_t half = 1u << (level - 1);
        for (uint32_t start = 0; start < m; start += 2 * half) {
          uint32_t middle = std::min(m, start + half), stop = std::min(m, start + 2 * half);
          std::merge(below + start, below + middle, below + middle, below + stop, here + start);
        }
      }
      body.end_numbers = copy_to_file(file, numbers, &ok);
      body.end_addresses = copy_to_file(file, addresses, &ok);
    }
    if (!ok) return false;
    bodies.push_back(body);
  }
  cache->body_count = static_cast<uint32_t>(bodies.size());
  cache->bodies = copy_to_file(file, bodies, &ok);
  return ok;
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
    if (!load_stabs(file, symbols, cache) || !find_stab_bodies(file, cache)) return false;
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

  const zel_stab_body *body = cache->bodies;
  const zel_stab_body *bodies_end = cache->bodies + cache->body_count;
  for (; stab < stab_end; stab += STAB_SIZE) {
    if (body != bodies_end) {
      uint32_t number = static_cast<uint32_t>((stab - cache->stabs) / STAB_SIZE);
      while (body != bodies_end && body->begin < number) body++;
      if (body != bodies_end && body->begin == number && body->string_base == string_base) {
        // What walking the body would give, taken at once.
        const stab_body_line *lines = body->lines, *lines_end = lines + body->line_count;
        const stab_body_line *l = std::upper_bound(lines, lines_end, wanted,
            [](zel_vma w, const stab_body_line &e) { return w < e.address; });
        if (l != lines && (l - 1)->address >= best_line_address) {
          --l;
          best_line = l->line;
          best_line_address = l->address;
          best_line_file = l->file_before ? current_file : l->file;
          have_line = true;
        }
        const stab_body_function *functions = body->functions, *functions_end = functions + body->function_count;
        const stab_body_function *f = std::upper_bound(functions, functions_end, wanted,
            [](zel_vma w, const stab_body_function &e) { return w < e.value; });
        uint32_t after = body->begin;
        if (f != functions && (f - 1)->value >= best_function) {
          --f;
          best_function = f->value;
          function = f->name;
          after = f->number;
        }
        if (function != nullptr && body->end_count != 0 && body_clears(body, after, best_function, wanted))
          function = nullptr;
        if (body->has_function) function_start = body->function_start;
        if (body->sets_file) current_file = body->file;
        stab = cache->stabs + size_t{body->end - 1} * STAB_SIZE;
        body++;
        continue;
      }
    }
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
