// vindle's disassembly listing: for each chosen section one line per
// instruction with the address and its nearest symbol, optionally the
// instruction bytes, the instruction text and the relocations inside it,
// interleaved with file names, function names, line numbers and source
// lines under -l and -S. Also the glue between vindle and the instruction
// printer: the interface record and its print and address callbacks.
#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "support/util/util.h"
#include "tools/dump/disasm/disasm.h"
#include "tools/dump/vindle.h"

namespace dump {

using namespace objlib;

namespace {

using instruction_printer = int (*)(uint32_t, disasm_info *);

struct source_file_entry {
  std::string name;
  unsigned lines_consumed = 0;
  FILE *stream = nullptr;
};

// What -l and -S have shown so far.
struct source_state {
  std::list<source_file_entry> files;  // most recently used first
  std::string previous_function;
  bool have_previous_function = false;
  unsigned previous_line = 0xffffffffu;
};

// State of one call of disassemble_all_sections, reached by the printer's
// callbacks through the disassembler's application data.
struct disasm_aux {
  zel *file;
  zel_section *section;
  bool require_section;
  std::vector<zel_symbol *> sorted_symbols;  // for symbolic addresses
  source_state source;
};

// Target records copied for -E; they stay valid while any file uses them.
std::vector<std::unique_ptr<zel_target>> byte_order_targets;

int print_to_stream(void *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  int n = vfprintf(static_cast<FILE *>(stream), format, args);
  va_end(args);
  return n;
}

// Formats at the end of the instruction text, which grows as needed.
int buffer_printf(void *stream, const char *format, ...) {
  auto *text = static_cast<std::string *>(stream);
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int n = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n > 0) {
    size_t used = text->size();
    text->resize(used + static_cast<size_t>(n) + 1);
    vsnprintf(&(*text)[used], static_cast<size_t>(n) + 1, format, again);
    text->resize(used + static_cast<size_t>(n));
  }
  va_end(again);
  return n;
}

uint32_t symbol_address(const zel_symbol *symbol) {
  return symbol->section->vma + symbol->value;
}

bool ends_with(const char *name, const char *suffix) {
  size_t n = strlen(name), m = strlen(suffix);
  return n >= m && strcmp(name + n - m, suffix) == 0;
}

bool is_compiled_marker(const zel_symbol *s) {
  return strstr(s->name, "orv_compiled") || strstr(s->name, "kiv2_compiled");
}

bool is_file_symbol(const zel_symbol *s) {
  return (s->flags & SYM_FILE) || ends_with(s->name, ".o") || ends_with(s->name, ".a");
}

}  // namespace

int keep_disassembly_symbols(zel_symbol **array, long count) {
  long kept = 0;
  for (long i = 0; i < count; ++i) {
    zel_symbol *s = array[i];
    if (!s || !s->name || !*s->name || (s->flags & SYM_DEBUGGING) || !s->section) continue;
    if (zel_is_und_section(s->section) || zel_is_com_section(s->section)) continue;
    array[kept++] = s;
  }
  return static_cast<int>(kept);
}

// A total order: address, section, then the kinds of symbol a reader would
// rather not see named, then the name.
int symbol_address_order(const zel_symbol *a, const zel_symbol *b) {
  uint32_t aa = symbol_address(a), ab = symbol_address(b);
  if (aa != ab) return aa < ab ? -1 : 1;
  if (a->section != b->section) return a->section->index < b->section->index ? -1 : 1;
  auto after = [](bool fa, bool fb) { return fa == fb ? 0 : fa ? 1 : -1; };
  if (int r = after(is_compiled_marker(a), is_compiled_marker(b))) return r;
  if (int r = after(is_file_symbol(a), is_file_symbol(b))) return r;
  if (int r = after(a->flags & SYM_DEBUGGING, b->flags & SYM_DEBUGGING)) return r;
  if (int r = after(a->flags & SYM_LOCAL, b->flags & SYM_LOCAL)) return r;
  if (int r = after(!(a->flags & SYM_GLOBAL), !(b->flags & SYM_GLOBAL))) return r;
  if (int r = after(a->name[0] == '.', b->name[0] == '.')) return r;
  return strcmp(a->name, b->name);
}

static bool reloc_address_order(const zel_reloc *a, const zel_reloc *b) { return a->address < b->address; }

static void format_hex_address(uint32_t value, disasm_info *info) {
  char text[16];
  snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(value));
  const char *p = text;
  while (*p == '0' && p[1]) ++p;
  info->print_func(info->stream, "%s", p);
}

// The print_address routine of the disassembler: writes ADDRESS in eight
// hex digits and " <symbol+offset>" after it, the symbol the nearest one
// at or below the address among the sorted symbols (the first of those at
// one address); when that symbol lies in another section and the section
// must match (or the object is relocatable and the address is in the
// current section), the nearest symbol of the current section, else the
// section's name with the offset from its start.
static void print_symbolic_address(uint32_t address, disasm_info *info) {
  auto *aux = static_cast<disasm_aux *>(info->application_data);
  info->print_func(info->stream, "%08lx", static_cast<unsigned long>(address));
  const std::vector<zel_symbol *> &sorted_symbols = aux->sorted_symbols;
  long count = static_cast<long>(sorted_symbols.size());
  if (count == 0) return;

  long low = 0, high = count;
  while (low + 1 < high) {
    long mid = (low + high) / 2;
    uint32_t at = symbol_address(sorted_symbols[mid]);
    if (at > address) {
      high = mid;
    } else if (at < address) {
      low = mid;
    } else {
      low = mid;
      break;
    }
  }
  long candidate = low;
  uint32_t candidate_address = symbol_address(sorted_symbols[candidate]);
  while (candidate > 0 && symbol_address(sorted_symbols[candidate - 1]) == candidate_address)
    --candidate;

  zel_section *current = aux->section;
  bool inside_current = address >= current->vma && address - current->vma < current->raw_size;
  if (sorted_symbols[candidate]->section != current &&
      (aux->require_section || ((aux->file->file_flags & HAS_RELOC) && inside_current))) {
    long last = candidate;
    while (last + 1 < count && symbol_address(sorted_symbols[last + 1]) == candidate_address)
      ++last;
    long found = -1;
    for (long j = last; j >= 0; --j) {
      const zel_symbol *s = sorted_symbols[j];
      if (s->section != current) continue;
      if (j == 0 || sorted_symbols[j - 1]->section != current ||
          symbol_address(sorted_symbols[j - 1]) != symbol_address(s)) {
        found = j;
        break;
      }
    }
    if (found < 0)
      for (long j = candidate; j < count; ++j)
        if (sorted_symbols[j]->section == current) {
          found = j;
          break;
        }
    if (found < 0) {
      info->print_func(info->stream, " <%s", current->name);
      if (address < current->vma) {
        info->print_func(info->stream, "-");
        format_hex_address(current->vma - address, info);
      } else if (address > current->vma) {
        info->print_func(info->stream, "+");
        format_hex_address(address - current->vma, info);
      }
      info->print_func(info->stream, ">");
      return;
    }
    candidate = found;
  }

  const zel_symbol *s = sorted_symbols[candidate];
  uint32_t at = symbol_address(s);
  info->print_func(info->stream, " <%s", s->name);
  if (at > address) {
    info->print_func(info->stream, "-");
    format_hex_address(at - address, info);
  } else if (at < address) {
    info->print_func(info->stream, "+");
    format_hex_address(address - at, info);
  }
  info->print_func(info->stream, ">");
}

// Reads the next lines of ENTRY's file until LINE lines have been consumed,
// printing them when SHOW is set; at end of file the stream is closed.
static void advance_source_lines(source_file_entry *entry, unsigned line, bool show) {
  char piece[100];
  while (entry->stream && entry->lines_consumed < line) {
    if (!fgets(piece, sizeof piece, entry->stream)) {
      fclose(entry->stream);
      entry->stream = nullptr;
      break;
    }
    if (show) printf("%s", piece);
    if (strchr(piece, '\n')) ++entry->lines_consumed;
  }
}

// Before the instruction at OFFSET of SECTION, prints with -l the function
// name when it changes and "file:line" when the line changes, and with -S
// the source lines up to that line (from five lines before it for a file
// met for the first time), keeping the files read in STATE, the most
// recent first. Nothing when the target cannot map the offset to a line.
static void print_line_and_source(zel *file, zel_section *section, uint32_t offset,
                                  source_state &state) {
  if (!settings.line_numbers && !settings.source) return;
  std::list<source_file_entry> &source_list = state.files;
  const char *filename = nullptr, *function = nullptr;
  unsigned line = 0;
  if (!file->target->nearest_line ||
      !file->target->nearest_line(file, section, file_symbols.symbols, offset, &filename,
                                  &function, &line))
    return;
  if (filename && !*filename) filename = nullptr;
  if (function && !*function) function = nullptr;

  bool function_changed = function && (!state.have_previous_function || state.previous_function != function);
  if (settings.line_numbers) {
    if (function_changed) printf("%s():\n", function);
    if (line != 0 && line != state.previous_line) printf("%s:%u\n", filename ? filename : "???", line);
  }

  if (settings.source && filename && line != 0) {
    auto entry = std::find_if(source_list.begin(), source_list.end(),
                              [&](const source_file_entry &e) { return e.name == filename; });
    unsigned context_start = line > 5 ? line - 5 : 0;
    if (entry == source_list.end()) {
      FILE *stream = fopen(filename, "r");
      if (stream) {
        if (!source_list.empty() && source_list.front().stream) {
          fclose(source_list.front().stream);
          source_list.front().stream = nullptr;
        }
        source_list.push_front({filename, 0, stream});
        advance_source_lines(&source_list.front(), context_start, false);
        advance_source_lines(&source_list.front(), line, true);
      }
    } else if (entry == source_list.begin()) {
      if (entry->stream) advance_source_lines(&*entry, line, true);
    } else {
      unsigned restart = ends_with(filename, ".h") ? context_start : entry->lines_consumed;
      if (!entry->stream) {
        entry->stream = fopen(filename, "r");
        entry->lines_consumed = 0;
      }
      if (entry->stream) advance_source_lines(&*entry, restart, false);
      if (source_list.front().stream) {
        fclose(source_list.front().stream);
        source_list.front().stream = nullptr;
      }
      if (entry->stream) {
        advance_source_lines(&*entry, line, true);
        source_list.splice(source_list.begin(), source_list, entry);
      }
    }
  }

  if (function_changed) {
    state.previous_function = function;
    state.have_previous_function = true;
  }
  if (line != 0 && line != state.previous_line) state.previous_line = line;
}

static instruction_printer select_disassembler(zel *file) {
  if (zel_arch_code(file) == ZEL_ARCH_I386) return i386_print_instruction;
  return nullptr;
}

namespace {

void close_source_files(source_state &state) {
  for (source_file_entry &e : state.files)
    if (e.stream) fclose(e.stream);
  state.files.clear();
}

bool zero_run_at(const unsigned char *data, uint32_t offset, uint32_t stop) {
  for (uint32_t i = offset; i < offset + 4 && i < stop; ++i)
    if (data[i] != 0) return false;
  return true;
}

void print_reloc_line(const zel_section *section, const zel_reloc *reloc) {
  printf("\t\tRELOC: ");
  printf("%08lx", static_cast<unsigned long>(section->vma + reloc->address));
  printf(" %s ", reloc->type && reloc->type->name ? reloc->type->name : "*unknown*");
  const zel_symbol *symbol = reloc->symbol_pointer ? *reloc->symbol_pointer : nullptr;
  const char *name = "*unknown*";
  if (symbol && symbol->name && *symbol->name)
    name = symbol->name;
  else if (symbol && symbol->section && symbol->section->name)
    name = symbol->section->name;
  printf("%s", name);
  if (reloc->addend != 0) printf("+0x%08lx", static_cast<unsigned long>(reloc->addend));
  printf("\n");
}

bool section_is_listed(const zel_section *section) {
  if (!(section->flags & SEC_LOAD)) return false;
  if (settings.only_section) return strcmp(section->name, settings.only_section) == 0;
  return settings.disassemble_all || (section->flags & SEC_CODE);
}

// False when the contents of SECTION could not be read.
bool disassemble_section(zel *file, zel_section *section, disasm_info *info,
                         instruction_printer printer) {
  auto *aux = static_cast<disasm_aux *>(info->application_data);
  std::vector<zel_reloc *> relocs;
  bool show_relocs = settings.relocations && (section->flags & SEC_RELOC);
  if (show_relocs) {
    long bound = zel_reloc_table_bound(file, section);
    if (bound < 0) tool_fatal_error(file->filename);
    relocs.resize(static_cast<size_t>(bound) / sizeof(zel_reloc *) + 1);
    long count = zel_read_section_relocs(file, section, relocs.data(), file_symbols.symbols);
    if (count < 0) tool_fatal_error(file->filename);
    relocs.resize(static_cast<size_t>(count));
    std::stable_sort(relocs.begin(), relocs.end(), reloc_address_order);
  }

  printf("Disassembly of section %s:\n", section->name);
  if (section->raw_size == 0) return true;
  unsigned char *data = read_section_bytes(file, section);
  if (!data) {
    tool_report_error(file->filename);
    return false;
  }
  aux->section = section;
  info->buffer = data;
  info->buffer_vma = section->vma;
  info->buffer_length = section->raw_size;

  uint32_t start, stop;
  listing_range(section, &start, &stop);
  size_t next_reloc = 0;
  bool previous_was_zero_run = false;
  std::string text;
  for (uint64_t offset = start; offset < stop;) {
    uint32_t here = static_cast<uint32_t>(offset);
    if (zero_run_at(data, here, stop)) {
      if (!previous_was_zero_run) printf("...\n");
      previous_was_zero_run = true;
      offset += 4;
      continue;
    }
    previous_was_zero_run = false;
    print_line_and_source(file, section, here, aux->source);
    aux->require_section = true;
    print_symbolic_address(section->vma + here, info);
    aux->require_section = false;
    printf(" ");

    text.clear();
    disasm_print_fn saved_print = info->print_func;
    void *saved_stream = info->stream;
    info->print_func = buffer_printf;
    info->stream = &text;
    int length = printer(section->vma + here, info);
    info->print_func = saved_print;
    info->stream = saved_stream;
    if (length < 0) break;

    if (settings.show_raw_insn) {
      for (int i = 0; i < length && here + i < section->raw_size; ++i)
        printf("%02x ", data[here + i]);
      printf(" ");
    }
    printf("%s", text.c_str());
    if (!settings.wide) printf("\n");
    bool newline_due = settings.wide;
    if (show_relocs) {
      while (next_reloc < relocs.size() && relocs[next_reloc]->address < here) ++next_reloc;
      while (next_reloc < relocs.size() &&
             relocs[next_reloc]->address < offset + static_cast<uint32_t>(length)) {
        print_reloc_line(section, relocs[next_reloc++]);
        newline_due = false;
      }
    }
    if (newline_due) printf("\n");
    offset += static_cast<uint32_t>(length);
  }
  free(data);
  info->buffer = nullptr;
  return true;
}

}  // namespace

bool disassemble_all_sections(zel *file) {
  disasm_aux aux{file, nullptr, false, {}, {}};
  std::vector<zel_symbol *> &sorted_symbols = aux.sorted_symbols;
  sorted_symbols.assign(file_symbols.symbols, file_symbols.symbols + file_symbols.count);
  sorted_symbols.resize(static_cast<size_t>(
      keep_disassembly_symbols(sorted_symbols.data(), static_cast<long>(sorted_symbols.size()))));
  std::sort(sorted_symbols.begin(), sorted_symbols.end(),
            [](const zel_symbol *a, const zel_symbol *b) { return symbol_address_order(a, b) < 0; });

  disasm_info info;
  info.print_func = print_to_stream;
  info.stream = stdout;
  info.application_data = &aux;
  info.read_memory = disasm_read_buffer;
  info.memory_error = disasm_memory_error;
  info.print_address = print_symbolic_address;

  if (settings.machine_name) {
    const zel_arch_info *arch = zel_find_arch_by_name(settings.machine_name);
    if (!arch) {
      dumper_message("Can't use supplied machine %s", settings.machine_name);
      util::exit_with_cleanup(1);
    }
    file->arch = arch;
  }
  if (settings.endian != ENDIAN_UNKNOWN) {
    auto copy = std::make_unique<zel_target>(*file->target);
    copy->byte_order = settings.endian == ENDIAN_BIG ? ZEL_BIG_ENDIAN : ZEL_LITTLE_ENDIAN;
    file->target = copy.get();
    byte_order_targets.push_back(std::move(copy));
  }
  instruction_printer printer = select_disassembler(file);
  if (!printer) {
    dumper_message("Can't disassemble for architecture %s",
                   zel_arch_mach_printable_name(zel_arch_code(file), 0));
    util::exit_with_cleanup(1);
  }
  info.arch = zel_arch_code(file);
  info.mach = zel_machine_number(file);
  switch (file->target->byte_order) {
    case ZEL_BIG_ENDIAN: info.endian = DISASM_BIG_ENDIAN; break;
    case ZEL_LITTLE_ENDIAN: info.endian = DISASM_LITTLE_ENDIAN; break;
    default: info.endian = DISASM_UNKNOWN_ENDIAN;
  }

  bool complete = true;
  for (zel_section *section = file->sections; section; section = section->next)
    if (section_is_listed(section) && !disassemble_section(file, section, &info, printer))
      complete = false;

  close_source_files(aux.source);
  return complete;
}

}  // namespace dump
