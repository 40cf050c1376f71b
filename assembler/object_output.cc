// Hands the assembled sections, symbols and relocations to the object-file
// library, which writes the "elf32-i386" object when the output is closed.
#include <cstdlib>
#include <unistd.h>

#include <cstring>

#include "assembler/as.h"
#include "support/host/host.h"
#include "objlib/objlib.h"

namespace assembler {

using namespace objlib;

static zel *output;

// A file the run reads must be none of the files it writes: the object (or
// the object that dovomf makes from the temporary) and the listing, which
// are claimed before any input is read. The outputs are written beside the
// files they replace, so the refusal leaves a file that was there before
// the run as it was.
void refuse_output_over_input(const char *input, const char *kept_name) {
  const char *written = host::note_input(input, kept_name);
  if (written == nullptr) return;
  if (omf_mode) host::remove_ordinary_file(output_file_name);  // the temporary
  report_fatal("output file `%s' is the same file as the input `%s'", written, input);
}

bool open_output_object(const char *name) {
  if (strcmp(name, "-") == 0) report_fatal("Can't open a zel on stdout %s ", name);
  output = zel_open_output(name, "elf32-i386");
  if (output == nullptr) {
    report_system_error("FATAL: Can't create %s", name, zel_error_text(zel_get_error_code()));
    exit(1);
  }
  zel_set_file_format(output, ZEL_OBJECT);
  output->target->set_architecture(output, ZEL_ARCH_I386, 0);
  return true;
}

bool close_output_object(const char *name) {
  if (output == nullptr) return true;
  if (!zel_close_file(output)) {
    const char *cause = zel_error_text(zel_get_error_code());
    // The library's own report of the failure, then ours.
    fprintf(stderr, "%s: %s\n", name, cause);
    report_system_error("FATAL: Can't close %s", name, cause);
    exit(1);  // the library has removed the unfinished object
  }
  output = nullptr;
  if (!host::install_output(name)) {
    report_system_error("FATAL: Can't close %s", name);
    exit(1);
  }
  return true;
}

void discard_output_object(const char *name) {
  // The object's temporary goes unwritten; the library record is left to
  // the exit, which writes nothing.
  host::discard_output(name);
  output = nullptr;
}

static zel_section *library_section(section_info *s) {
  if (s == absolute_section) return &zel_abs_section;
  if (s == undefined_section) return &zel_und_section;
  if (s == common_section) return &zel_com_section;
  if (s->lib_section != nullptr) return static_cast<zel_section *>(s->lib_section);
  return &zel_abs_section;
}

static zel_symbol *library_symbol(asm_symbol *s) {
  if (s == &abs_symbol) return zel_abs_section.symbol;
  if (s->lib_symbol != nullptr) return static_cast<zel_symbol *>(s->lib_symbol);
  zel_symbol *z = zel_make_empty_symbol(output);
  if (z == nullptr) report_fatal("%s", "zel_make_empty_symbol");
  z->name = s->name;
  z->section = library_section(s->section);
  z->value = s->lib_value;
  z->flags = s->lib_flags;
  if (s->section == common_section) {
    z->flags |= SYM_GLOBAL;
    z->flags &= ~SYM_LOCAL;
  }
  zel_elf_set_symbol_size(z, s->elf_size);
  if (s->section == common_section) zel_elf_set_common_alignment(z, s->common_align);
  z->user_word = reinterpret_cast<uintptr_t>(s);
  s->lib_symbol = z;
  return z;
}

void output_set_symbol_table(std::vector<asm_symbol *> &symbols) {
  for (section_info *s = section_list; s; s = s->next) {
    // A name met again gets a section of its own all the same.
    zel_section *z = zel_standard_section(s->name.c_str());
    if (z == nullptr) z = zel_create_section(output, s->name.c_str());
    AS_ASSERT(z != nullptr, "set_symtab");
    s->lib_section = z;
    z->alignment_power = s->alignment_power;
    uint32_t flags = s->flags & output->target->section_flags_mask;
    zel_set_section_flags(output, z, flags);
    zel_set_section_size(output, z, s->size);
  }
  auto **array = static_cast<zel_symbol **>(
      zel_file_alloc(output, static_cast<zel_size>((symbols.size() + 1) * sizeof(zel_symbol *))));
  for (size_t k = 0; k < symbols.size(); k++) array[k] = library_symbol(symbols[k]);
  array[symbols.size()] = nullptr;
  bool ok = zel_set_symbol_table(output, array, static_cast<uint32_t>(symbols.size()));
  AS_ASSERT(ok, "set_symtab");
}

void output_section(section_info *section, std::vector<output_reloc> &relocs) {
  auto *z = static_cast<zel_section *>(section->lib_section);
  zel_set_section_flags(output, z, section->flags & output->target->section_flags_mask);
  if (!relocs.empty()) {
    auto **array = static_cast<zel_reloc **>(
        zel_file_alloc(output, static_cast<zel_size>((relocs.size() + 1) * sizeof(zel_reloc *))));
    size_t n = 0;
    for (const output_reloc &r : relocs) {
      const zel_reloc_type_info *type = zel_reloc_type_for_code(output, static_cast<zel_reloc_code>(r.code));
      zel_symbol *symbol = r.symbol ? library_symbol(r.symbol) : zel_abs_section.symbol;
      if (type == nullptr)
        report_fatal("Cannot generate relocation type for symbol %s, code %s",
                     r.symbol ? r.symbol->name : "<unknown>", zel_reloc_code_to_name(r.code));
      auto *rel = static_cast<zel_reloc *>(zel_file_alloc(output, sizeof(zel_reloc)));
      auto **slot = static_cast<zel_symbol **>(zel_file_alloc(output, sizeof(zel_symbol *)));
      AS_ASSERT(rel != nullptr && slot != nullptr, "tc_gen_reloc");
      *slot = symbol;
      rel->symbol_pointer = slot;
      rel->address = r.address;
      rel->addend = 0;
      rel->type = type;
      array[n++] = rel;
    }
    array[n] = nullptr;
    zel_set_section_relocs(output, z, array, static_cast<uint32_t>(n));
  }
}

void output_contents(section_info *section, uint32_t offset, const unsigned char *bytes, uint32_t count,
                     bool repeated) {
  if (count == 0) return;
  auto *z = static_cast<zel_section *>(section->lib_section);
  if (zel_set_section_contents(output, z, bytes, static_cast<zel_file_ptr>(offset), count)) return;
  if (repeated) report_fatal("Cannot write to output file.");
  const char *cause = zel_error_text(zel_get_error_code());
  fprintf(stderr, "%s: %s\n", output_file_name, cause);
  report_system_error("FATAL: Can't write %s", output_file_name, cause);
  exit(1);  // the unfinished object goes at the exit
}

}  // namespace assembler
