// parcot's three listing layouts (bsd, sysv, posix), the value radix, the
// printing of one symbol with optional demangling and source position, and
// the caches that source positions of undefined symbols need.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/demangle/demangle.h"
#include "support/util/util.h"
#include "tools/parcot/parcot.h"

namespace tools {

using namespace objlib;

namespace {

// The three formats; choosing a radix replaces their last letter.
char value_format[] = "%08lx";
char other_format[] = "%02x";
char description_format[] = "%04x";

const char *text_or_empty(const char *text) { return text != nullptr ? text : ""; }

// The symbol's value, or blanks as wide for an undefined symbol.
void print_value_column(const zel_symbol_info *info) {
  if (info->class_letter == 'U')
    std::printf("%*s", 8, "");
  else
    print_symbol_value(info->value);
}

// bsd

void bsd_object_heading(const char *file_name) {
  if (options.several_files && !options.file_name_prefix) std::printf("\n%s:\n", file_name);
}

void bsd_archive_heading(const char *archive_name) {
  if (options.several_files) std::printf("\n%s:\n", archive_name);
}

void bsd_member_heading(const char *, const char *member_name) {
  if (!options.file_name_prefix) std::printf("\n%s:\n", member_name);
}

void bsd_file_name_prefix(zel *archive, zel *file) {
  if (!options.file_name_prefix) return;
  if (archive != nullptr) std::printf("%s:", archive->filename);
  std::printf("%s:", file->filename);
}

void bsd_symbol_line(zel_symbol_info *info, zel *file) {
  print_value_column(info);
  std::printf(" %c", info->class_letter);
  if (info->class_letter == '-') {
    std::printf(" ");
    std::printf(other_format, static_cast<int>(info->stab_other));
    std::printf(" ");
    std::printf(description_format, static_cast<int>(info->stab_description));
    std::printf(" %5s", text_or_empty(info->stab_type_name));
  }
  print_symbol_name(" %s", info->name, file);
}

// sysv

const char sysv_columns[] =
    "Name                  Value   Class        Type         Size   Line  Section\n\n";

void sysv_object_heading(const char *file_name) {
  if (options.undefined_only)
    std::printf("\n\nUndefined symbols from %s:\n\n", file_name);
  else
    std::printf("\n\nSymbols from %s:\n\n", file_name);
  std::printf("%s", sysv_columns);
}

void sysv_archive_heading(const char *) {}

void sysv_member_heading(const char *archive_name, const char *member_name) {
  if (options.undefined_only)
    std::printf("\n\nUndefined symbols from %s[%s]:\n\n", archive_name, member_name);
  else
    std::printf("\n\nSymbols from %s[%s]:\n\n", archive_name, member_name);
  std::printf("%s", sysv_columns);
}

void sysv_symbol_line(zel_symbol_info *info, zel *file) {
  print_symbol_name("%-20s|", info->name, file);
  print_value_column(info);
  std::printf("|   %c  |", info->class_letter);
  if (info->class_letter == '-') {
    std::printf("%18s|  ", text_or_empty(info->stab_type_name));
    std::printf(description_format, static_cast<int>(info->stab_description));
    std::printf("|     |");
  } else {
    std::printf("                  |      |     |");
  }
}

// posix

void posix_object_heading(const char *file_name) {
  if (options.several_files && !options.file_name_prefix) std::printf("%s:\n", file_name);
}

void posix_archive_heading(const char *) {}

void posix_member_heading(const char *archive_name, const char *member_name) {
  if (!options.file_name_prefix) std::printf("%s[%s]:\n", archive_name, member_name);
}

void posix_file_name_prefix(zel *archive, zel *file) {
  if (!options.file_name_prefix) return;
  if (archive != nullptr)
    std::printf("%s[%s]: ", archive->filename, file->filename);
  else
    std::printf("%s: ", file->filename);
}

void posix_symbol_line(zel_symbol_info *info, zel *file) {
  print_symbol_name("%s ", info->name, file);
  std::printf("%c ", info->class_letter);
  print_value_column(info);
}

const listing_format bsd_format = {bsd_object_heading, bsd_archive_heading, bsd_member_heading,
                                   bsd_file_name_prefix, bsd_symbol_line};
const listing_format sysv_format = {sysv_object_heading, sysv_archive_heading,
                                    sysv_member_heading, bsd_file_name_prefix, sysv_symbol_line};
const listing_format posix_format = {posix_object_heading, posix_archive_heading,
                                     posix_member_heading, posix_file_name_prefix,
                                     posix_symbol_line};

// The line-number caches of the file being listed.
struct section_relocs {
  zel_section *section;
  zel_reloc **relocs;
  long count;
};

zel *cached_file;
zel_symbol **cached_symbols;
bool relocs_loaded;
std::vector<section_relocs> cached_relocs;

void load_section_relocs(zel *file, zel_section *section, void *) {
  section_relocs entry{section, nullptr, 0};
  if (section->flags & SEC_RELOC) {
    long bound = zel_reloc_table_bound(file, section);
    if (bound < 0) tool_fatal_error(file->filename);
    entry.relocs = static_cast<zel_reloc **>(util::checked_malloc(static_cast<size_t>(bound)));
    entry.count = zel_read_section_relocs(file, section, entry.relocs, cached_symbols);
    if (entry.count < 0) tool_fatal_error(file->filename);
  }
  cached_relocs.push_back(entry);
}

// Prints after a symbol of FILE with -l its source position, "\tfile:line",
// from the line information: for a defined symbol of the file at its
// address, for an undefined one at the first relocation that refers to it.
// The file's symbols and relocations are read once and kept for the
// following symbols; nothing when no position is known. A read failure is
// fatal.
void print_source_position(zel *file, zel_symbol *symbol) {
  if (cached_file != file || cached_symbols == nullptr) {
    discard_line_caches();
    long bound = file->target->symtab_bound(file);
    if (bound < 0) tool_fatal_error(file->filename);
    cached_symbols = static_cast<zel_symbol **>(util::checked_malloc(static_cast<size_t>(bound)));
    if (file->target->read_symtab(file, cached_symbols) < 0) tool_fatal_error(file->filename);
    cached_file = file;
  }
  const char *file_name = nullptr, *function_name = nullptr;
  unsigned line = 0;
  if (zel_is_und_section(symbol->section)) {
    if (!relocs_loaded) {
      zel_for_each_section(file, load_section_relocs, nullptr);
      relocs_loaded = true;
    }
    for (const section_relocs &entry : cached_relocs) {
      for (long i = 0; i < entry.count; i++) {
        const zel_reloc *reloc = entry.relocs[i];
        if (reloc->symbol_pointer == nullptr || *reloc->symbol_pointer == nullptr) continue;
        const zel_symbol *target = *reloc->symbol_pointer;
        if (target->section != symbol->section || target->value != symbol->value ||
            target->name == nullptr || symbol->name == nullptr ||
            std::strcmp(target->name, symbol->name) != 0)
          continue;
        if (file->target->nearest_line(file, entry.section, cached_symbols, reloc->address,
                                       &file_name, &function_name, &line) &&
            file_name != nullptr) {
          std::printf("\t%s:%u", file_name, line);
          return;
        }
      }
    }
  } else if (symbol->section != nullptr && symbol->section->owner == file) {
    if (file->target->nearest_line(file, symbol->section, cached_symbols, symbol->value,
                                   &file_name, &function_name, &line) &&
        file_name != nullptr && line != 0)
      std::printf("\t%s:%u", file_name, line);
  }
}

}  // namespace

const listing_format *current_format = &bsd_format;

void discard_line_caches() {
  for (section_relocs &entry : cached_relocs) std::free(entry.relocs);
  cached_relocs.clear();
  std::free(cached_symbols);
  cached_symbols = nullptr;
  cached_file = nullptr;
  relocs_loaded = false;
}

void set_listing_format(const char *argument) {
  switch (argument[0]) {
    case 'B':
    case 'b': current_format = &bsd_format; break;
    case 'S':
    case 's': current_format = &sysv_format; break;
    case 'P':
    case 'p': current_format = &posix_format; break;
    default:
      std::fprintf(stderr, "%s: %s: invalid output format\n", options.program_name, argument);
      util::exit_with_cleanup(1);
  }
}

void set_value_radix(const char *argument) {
  char letter = argument[0];
  if (letter == 'd' || letter == 'o') {
    value_format[4] = letter;
    other_format[3] = letter;
    description_format[3] = letter;
  } else if (letter != 'x') {
    std::fprintf(stderr, "%s: %s: invalid radix\n", options.program_name, argument);
    util::exit_with_cleanup(1);
  }
}

void print_symbol_value(unsigned long value) { std::printf(value_format, value); }

void print_symbol_name(const char *format, const char *name, zel *file) {
  name = text_or_empty(name);
  if (options.demangle && name[0] != 0) {
    char leading = file->target->symbol_leading_char;
    if (leading != 0 && name[0] == leading) name++;
    char *demangled = demangle::demangle_name(name, 3);
    if (demangled != nullptr) {
      std::printf(format, demangled);
      std::free(demangled);
      return;
    }
  }
  std::printf(format, name);
}

void print_one_symbol(zel *file, zel_symbol *symbol, zel *archive) {
  current_format->print_file_name_prefix(archive, file);
  if (options.undefined_only && zel_is_und_section(symbol->section)) {
    print_symbol_name("%s", symbol->name, file);
  } else {
    zel_symbol_info info{};
    file->target->symbol_info(file, symbol, &info);
    current_format->print_symbol_line(&info, file);
  }
  if (options.line_numbers) print_source_position(file, symbol);
  std::printf("\n");
}

}  // namespace tools
