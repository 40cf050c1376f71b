// dorrin's rewrite engine: rebuilds an object in a new file with the
// sections and symbols the strip options let through, and rebuilds an
// archive from its members, each rewritten into a file of its own in a
// private temporary directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "objlib/objlib.h"
#include "support/host/host.h"
#include "support/util/util.h"
#include "tools/dorrin/dorrin.h"

namespace tools {

using namespace objlib;

namespace {

// The symbol flag that marks a symbol used by a kept relocation.
constexpr uint32_t SYM_KEEP = 0x20;

// The symbol arrays of the last object: the output's symbol table points
// into them until the output is closed, after rewrite_object returns.
zel_symbol **input_symbols;
// Set once a read of the object being rewritten failed: the file is
// reported once, and its other sections are not read (the output is
// thrown away).
bool input_unreadable;
zel_symbol **output_symbols;

void free_symbol_arrays() {
  if (output_symbols != input_symbols) std::free(output_symbols);
  std::free(input_symbols);
  input_symbols = output_symbols = nullptr;
}

bool strips_debugging() {
  return options.strip == STRIP_DEBUG || options.strip == STRIP_UNNEEDED ||
         options.strip == STRIP_ALL || options.discard == DISCARD_ALL_LOCALS;
}

bool is_standard_section_symbol(const zel_symbol *symbol) {
  return symbol == zel_com_section.symbol || symbol == zel_abs_section.symbol ||
         symbol == zel_und_section.symbol;
}

// True when the symbol is dropped by the -K or -N list.
bool is_listed_symbol(const char *name) {
  bool listed = false;
  for (const symbol_name_entry *entry = options.symbol_names; entry != nullptr; entry = entry->next)
    if (name != nullptr && std::strcmp(entry->name, name) == 0) {
      listed = true;
      break;
    }
  return options.keep_mode ? !listed : listed;
}

bool is_stripped_section(zel *, zel_section *section) {
  if (section == nullptr) return false;
  if ((section->flags & SEC_DEBUGGING) && strips_debugging()) return true;
  if (options.sections_removed) {
    section_option *option = find_section_option(section->name, false);
    if (option != nullptr && option->remove) return true;
  }
  return false;
}

void report_section_error(zel *input, zel_section *section, const char *word) {
  std::fprintf(stderr, "%s: %s: section `%s': error in %s: %s\n", options.program_name,
               input->filename, section->name, word, zel_error_text(zel_get_error_code()));
  options.failed = 1;
}

void create_output_section_for(zel *input, zel_section *section, void *data) {
  zel *output = static_cast<zel *>(data);
  if ((section->flags & SEC_DEBUGGING) && strips_debugging()) return;
  section_option *option = find_section_option(section->name, false);
  if (option != nullptr) {
    option->used = true;
    if (option->remove) return;
  }
  zel_section *made = zel_create_section(output, section->name);
  if (made == nullptr) return report_section_error(input, section, "making");
  if (!zel_set_section_size(output, made, section->raw_size))
    return report_section_error(input, section, "size");
  made->vma = section->vma;
  made->lma = section->lma;
  made->user_set_vma = 1;
  made->alignment_power = section->alignment_power;
  if (!zel_set_section_flags(output, made, section->flags))
    return report_section_error(input, section, "flags");
  section->output_section = made;
  section->output_offset = 0;
  if (!input->target->copy_private_section_data(input, section, output, made))
    return report_section_error(input, section, "private data");
}

void mark_relocation_symbols(zel *input, zel_section *section, void *) {
  if (section->output_section == nullptr) return;
  long bound = zel_reloc_table_bound(input, section);
  if (bound < 0) tool_fatal_error(input->filename);
  if (bound == 0) return;
  auto *relocs = static_cast<zel_reloc **>(util::checked_malloc(static_cast<size_t>(bound)));
  long count = zel_read_section_relocs(input, section, relocs, input_symbols);
  if (count < 0) tool_fatal_error(input->filename);
  for (long i = 0; i < count; i++) {
    zel_symbol **pointer = relocs[i]->symbol_pointer;
    if (pointer == nullptr || *pointer == nullptr) continue;
    if (!is_standard_section_symbol(*pointer)) (*pointer)->flags |= SYM_KEEP;
  }
  std::free(relocs);
}

long select_output_symbols(zel *input, zel_symbol **out, zel_symbol **in, long count) {
  long stored = 0;
  for (long i = 0; i < count; i++) {
    zel_symbol *symbol = in[i];
    uint32_t flags = symbol->flags;
    bool keep;
    if (flags & SYM_KEEP)
      keep = true;
    else if ((flags & (SYM_GLOBAL | SYM_WEAK)) || zel_is_und_section(symbol->section) ||
             zel_is_com_section(symbol->section))
      keep = options.strip != STRIP_UNNEEDED;
    else if (flags & SYM_DEBUGGING)
      keep = options.strip != STRIP_DEBUG && options.strip != STRIP_UNNEEDED;
    else if (options.strip == STRIP_UNNEEDED || options.discard == DISCARD_ALL_LOCALS)
      keep = false;
    else if (options.discard == DISCARD_COMPILER_LOCALS)
      keep = !input->target->is_local_label(input, symbol);
    else
      keep = true;
    if (keep && is_listed_symbol(symbol->name)) keep = false;
    if (keep && is_stripped_section(input, symbol->section)) keep = false;
    if (keep) out[stored++] = symbol;
  }
  out[stored] = nullptr;
  return stored;
}

// The input's failure to give relocations or contents: reported once for
// the whole object.
void report_unreadable_input(zel *input) {
  if (!input_unreadable) tool_report_error(input->filename);
  input_unreadable = true;
  options.failed = 1;
}

// Copies SECTION of INPUT into its output section of the output file DATA
// (a zel *), unless it is left out (debugging sections when they are
// stripped, sections named for removal, empty ones): its relocations (none
// when all symbols are stripped) and its contents. A read failure is
// reported once for the input; a write failure marks the run failed.
void transfer_section_contents(zel *input, zel_section *section, void *data) {
  if (input_unreadable) return;
  zel *output = static_cast<zel *>(data);
  if ((section->flags & SEC_DEBUGGING) && strips_debugging()) return;
  section_option *option = find_section_option(section->name, false);
  if (option != nullptr && option->remove) return;
  zel_section *made = section->output_section;
  zel_size size = section->raw_size;
  if (size == 0 || made == nullptr) return;

  if (options.strip == STRIP_ALL) {
    zel_set_section_relocs(output, made, nullptr, 0);
  } else {
    long bound = zel_reloc_table_bound(input, section);
    if (bound < 0) {
      report_unreadable_input(input);
      return;
    }
    if (bound == 0) {
      zel_set_section_relocs(output, made, nullptr, 0);
    } else {
      auto *relocs = static_cast<zel_reloc **>(util::checked_malloc(static_cast<size_t>(bound)));
      long count = zel_read_section_relocs(input, section, relocs, input_symbols);
      if (count < 0) {
        report_unreadable_input(input);
        return;
      }
      zel_set_section_relocs(output, made, relocs, static_cast<uint32_t>(count));
    }
  }
  section->reloc_done = 1;
  section->cooked_size = size;

  if (section->flags & SEC_HAS_CONTENTS) {
    void *buffer = util::checked_malloc(size);
    if (!zel_read_section_contents(input, section, buffer, 0, size)) {
      report_unreadable_input(input);
    } else if (!zel_set_section_contents(output, made, buffer, 0, size)) {
      tool_report_error(output->filename);
      options.failed = 1;
    }
    std::free(buffer);
  }
}

char *member_temp_name(const char *a, const char *b, const char *c) {
  size_t la = std::strlen(a), lb = std::strlen(b), lc = std::strlen(c);
  auto *name = static_cast<char *>(util::checked_malloc(la + lb + lc + 1));
  std::memcpy(name, a, la);
  std::memcpy(name + la, b, lb);
  std::memcpy(name + la + lb, c, lc + 1);
  return name;
}

struct member_record {
  member_record *next;
  char *file_name;
  char *subdirectory;  // made for a name that repeats, or null
  zel *reopened;
};

// The member files and directory of the archive being rewritten, removed
// by the exit hook when a fatal error ends the program in the middle.
member_record *active_records;
char *active_directory;

// The last path component of a member's name; null when nothing usable is
// left, so that no member name can place a file outside the directory.
const char *member_file_component(const char *name) {
  const char *base = name;
  for (const char *p = name; *p != 0; p++)
    if (*p == '/' || *p == '\\') base = p + 1;
  if (*base == 0 || std::strcmp(base, ".") == 0 || std::strcmp(base, "..") == 0) return nullptr;
  return base;
}

// Copies the bytes of a member that is not rewritten into its file, so that
// the new archive keeps it unchanged.
bool copy_member_bytes(zel *member, FILE *output) {
  if (member->member_data == nullptr) return false;
  uint32_t remaining = member->member_data->parsed_size;
  if (zel_file_seek(member, 0, SEEK_SET) != 0) return false;
  static char buffer[8192];
  while (remaining > 0) {
    zel_size piece = remaining < sizeof buffer ? remaining : static_cast<zel_size>(sizeof buffer);
    if (zel_file_read(buffer, 1, piece, member) != piece) return false;
    if (std::fwrite(buffer, 1, piece, output) != piece) return false;
    remaining -= piece;
  }
  return true;
}

// Removes the member files, their directories and the temporary directory,
// after the new archive was written or when rewriting it failed, so that no
// temporary file is left behind either way.
void remove_member_files(member_record *records, char *directory) {
  // Ended by a signal, the files are only removed: the interrupted code may
  // be inside the heap or a stream. Else the signals are held meanwhile, so
  // that the clean-up never meets records half freed.
  bool release = !host::ending_by_signal;
  if (release) host::hold_termination_signals();
  active_records = nullptr;
  active_directory = nullptr;
  for (member_record *r = records; r != nullptr;) {
    member_record *next = r->next;
    if (release && r->reopened != nullptr) zel_close_file(r->reopened);
    unlink(r->file_name);
    if (r->subdirectory != nullptr) rmdir(r->subdirectory);
    if (release) {
      std::free(r->subdirectory);
      std::free(r->file_name);
      std::free(r);
    }
    r = next;
  }
  rmdir(directory);
  if (release) {
    std::free(directory);
    host::release_termination_signals();
  }
}

}  // namespace

void discard_archive_temporaries() {
  if (active_directory != nullptr) remove_member_files(active_records, active_directory);
}

section_option *find_section_option(const char *name, bool create) {
  for (section_option *option = options.sections; option != nullptr; option = option->next)
    if (std::strcmp(option->name, name) == 0) return option;
  if (!create) return nullptr;
  auto *option = static_cast<section_option *>(util::checked_malloc(sizeof(section_option)));
  *option = section_option{options.sections, name, false, false};
  options.sections = option;
  return option;
}

void add_symbol_name(const char *name) {
  auto *entry = static_cast<symbol_name_entry *>(util::checked_malloc(sizeof(symbol_name_entry)));
  entry->name = name;
  entry->next = options.symbol_names;
  options.symbol_names = entry;
}

// Writes INPUT stripped into OUTPUT: the file format, flags, start address
// and architecture (an ELF output of a machineless input gets i386), the
// sections, the symbols the options keep (those relocations need stay),
// the sections' relocations and contents, and the format's private data.
// A failure is reported and marks the run failed.
void rewrite_object(zel *input, zel *output) {
  input_unreadable = false;
  if (!zel_set_file_format(output, input->kind)) {
    tool_report_error(output->filename);
    options.failed = 1;
    return;
  }
  if (options.verbose)
    std::printf("copy from %s(%s) to %s(%s)\n", input->filename, input->target->name,
                output->filename, output->target->name);
  if (!zel_set_entry_address(output, input->start_address) ||
      !zel_set_object_flags(output, input->file_flags &
                                        static_cast<uint32_t>(output->target->object_flags_mask))) {
    tool_report_error(input->filename);
    options.failed = 1;
    return;
  }
  zel_architecture arch = zel_arch_code(input);
  uint32_t machine = zel_machine_number(input);
  // Formats that carry no machine (S-records, hex files, raw binary) give
  // an ELF output the machine of its target: i386, the only one there is;
  // an ELF file of no machine is read by no program of the tool chain.
  if (arch == ZEL_ARCH_UNKNOWN && output->target->flavour == ZEL_FLAVOUR_ELF) {
    arch = ZEL_ARCH_I386;
    machine = 0;
  }
  if (!output->target->set_architecture(output, arch, machine))
    std::fprintf(stderr, "Warning: Output file cannot represent architecture %s\n",
                 zel_arch_mach_printable_name(arch, machine));
  if (!zel_set_file_format(output, input->kind)) {
    tool_report_error(input->filename);
    options.failed = 1;
    return;
  }
  free_symbol_arrays();
  zel_for_each_section(input, create_output_section_for, output);

  long count = 0;
  if (options.strip != STRIP_ALL) {
    long bound = input->target->symtab_bound(input);
    if (bound < 0) {
      tool_report_error(input->filename);
      options.failed = 1;
      return;
    }
    input_symbols = static_cast<zel_symbol **>(util::checked_malloc(static_cast<size_t>(bound)));
    count = input->target->read_symtab(input, input_symbols);
    if (count < 0) {
      tool_report_error(input->filename);
      options.failed = 1;
      return;
    }
    output_symbols = input_symbols;
    if (options.strip == STRIP_DEBUG || options.strip == STRIP_UNNEEDED ||
        options.discard != DISCARD_NONE || options.symbol_names != nullptr ||
        options.sections_removed) {
      zel_for_each_section(input, mark_relocation_symbols, nullptr);
      output_symbols = static_cast<zel_symbol **>(
          util::checked_malloc(static_cast<size_t>(count + 1) * sizeof(zel_symbol *)));
      count = select_output_symbols(input, output_symbols, input_symbols, count);
    }
  }
  zel_set_symbol_table(output, output_symbols, static_cast<uint32_t>(count));
  zel_for_each_section(input, transfer_section_contents, output);
  if (!input->target->copy_private_file_data(input, output)) {
    std::fprintf(stderr, "%s: %s: error copying private ZEL data: %s\n", options.program_name,
                 output->filename, zel_error_text(zel_get_error_code()));
    options.failed = 1;
  }
}

// Strips each member of the archive INPUT into OUTPUT, a new archive of
// OUTPUT_TARGET: each member is written to a file in a private temporary
// directory (a name met twice in a directory of its own) and joins the new
// archive, an object stripped, anything else copied byte for byte; then
// both archives are closed, which writes the new one. An archive that
// cannot be walked to its end, a member or a close that fails leaves the
// run failed. The member files and the directory are removed in the end.
void rewrite_archive(zel *input, zel *output, const char *output_target) {
  // The temporary-name helper reserves the name as a file; the directory
  // replaces it, and mkdir fails rather than reuse anything that appears.
  // Each file and directory is made and recorded with the signals held.
  host::hold_termination_signals();
  char *directory = tool_make_temp_name(output->filename);
  unlink(directory);
  if (mkdir(directory, 0700) != 0)
    tool_fatal_message("cannot mkdir %s for archive copying (error: %s)", directory,
                       std::strerror(errno));
  active_directory = directory;
  host::release_termination_signals();
  output->has_index = input->has_index;

  member_record *records = nullptr;
  zel **chain_end = &output->first_member;
  unsigned repeated = 0;
  zel *member = zel_open_next_member(input, nullptr);
  zel_error_code walk_end = zel_get_error_code();
  while (member != nullptr) {
    const char *component = member_file_component(member->filename);
    if (component == nullptr) {
      std::fprintf(stderr, "%s: %s: member name `%s' cannot be a file name\n",
                   options.program_name, input->filename, member->filename);
      options.failed = 1;
      remove_member_files(records, directory);
      return;
    }
    // A name met before gets a directory of its own, so that the earlier
    // member's file is not overwritten.
    host::hold_termination_signals();
    char *subdirectory = nullptr;
    for (member_record *r = records; r != nullptr; r = r->next)
      if (std::strcmp(zel_member_base_name(r->file_name), component) == 0) {
        std::string path = std::string(directory) + "/" + std::to_string(++repeated);
        if (mkdir(path.c_str(), 0700) != 0)
          tool_fatal_message("cannot mkdir %s for archive copying (error: %s)", path.c_str(),
                             std::strerror(errno));
        subdirectory = util::checked_strdup(path.c_str());
        break;
      }
    char *file_name = member_temp_name(subdirectory != nullptr ? subdirectory : directory, "/",
                                       component);
    zel *member_output = zel_open_for_writing(file_name, output_target);
    auto *record = static_cast<member_record *>(util::checked_malloc(sizeof(member_record)));
    *record = member_record{records, file_name, subdirectory, nullptr};
    records = record;
    active_records = records;
    host::release_termination_signals();
    if (member_output == nullptr) {
      tool_report_error(file_name);
      options.failed = 1;
      remove_member_files(records, directory);
      return;
    }
    if (!zel_set_file_format(output, input->kind)) {
      tool_report_error(output->filename);
      options.failed = 1;
      remove_member_files(records, directory);
      return;
    }
    if (zel_recognize_format(member, ZEL_OBJECT)) {
      rewrite_object(member, member_output);
      zel_close_file(member_output);
    } else {
      // Not an object (or an archive itself): kept as it is. The library
      // writes nothing for a file whose kind was never set, so the bytes are
      // copied through the host.
      zel_close_file(member_output);
      FILE *stream = std::fopen(file_name, "wb");
      bool copied = stream != nullptr && copy_member_bytes(member, stream);
      if (stream != nullptr && std::fclose(stream) != 0) copied = false;
      if (!copied) {
        std::fprintf(stderr, "%s: %s: cannot copy member %s\n", options.program_name,
                     input->filename, member->filename);
        options.failed = 1;
      }
    }
    zel *reopened = zel_open_for_reading(file_name, output_target);
    record->reopened = reopened;
    if (reopened == nullptr) {
      tool_report_error(file_name);
      options.failed = 1;
      remove_member_files(records, directory);
      return;
    }
    *chain_end = reopened;
    chain_end = &reopened->next_member;
    zel *next = zel_open_next_member(input, member);
    walk_end = zel_get_error_code();
    zel_close_file(member);
    member = next;
  }
  // A walk that ends early (a truncated or damaged archive) must not give a
  // shorter archive in place of the original.
  if (walk_end != ZEL_ERROR_NO_MORE_ARCHIVED_FILES) {
    zel_set_error_code(walk_end);
    tool_report_error(input->filename);
    options.failed = 1;
    remove_member_files(records, directory);
    return;
  }
  *chain_end = nullptr;
  // A failed close may release the record: the names are taken first.
  const char *output_name = output->filename;
  const char *input_name = input->filename;
  if (!zel_close_file(output)) {
    tool_report_error(output_name);
    options.failed = 1;
    remove_member_files(records, directory);
    return;
  }
  if (!zel_close_file(input)) {
    tool_report_error(input_name);
    options.failed = 1;
    remove_member_files(records, directory);
    return;
  }
  remove_member_files(records, directory);
}

}  // namespace tools
