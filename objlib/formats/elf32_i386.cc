// The i386 ELF back end: its relocation types with the codes that select
// them, the conversion of relocations read from a file, and the back-end
// record. The link hooks are filled by the link code.
#include <array>

#include "objlib/formats/elf.h"

namespace objlib {

namespace {

// One row per i386 relocation type: its number and name, the generic
// relocation code that selects it, and how it changes the field. The type
// table and the map from codes to types are both read from these rows.
struct i386_type_row {
  uint32_t number;
  const char *name;
  zel_reloc_code code;
  int32_t size_code;
  uint32_t bit_size;
  bool pc_relative;
  uint32_t mask;
};

constexpr i386_type_row i386_type_rows[] = {
    {R_386_NONE, "R_386_NONE", ZEL_RELOC_NONE, 0, 0, false, 0},
    {R_386_32, "R_386_32", ZEL_RELOC_32, 2, 32, false, 0xffffffff},
    {R_386_PC32, "R_386_PC32", ZEL_RELOC_32_PCREL, 2, 32, true, 0xffffffff},
    {R_386_GOT32, "R_386_GOT32", ZEL_RELOC_386_GOT32, 2, 32, false, 0xffffffff},
    {R_386_PLT32, "R_386_PLT32", ZEL_RELOC_386_PLT32, 2, 32, true, 0xffffffff},
    {R_386_COPY, "R_386_COPY", ZEL_RELOC_386_COPY, 2, 32, false, 0xffffffff},
    {R_386_GLOB_DAT, "R_386_GLOB_DAT", ZEL_RELOC_386_GLOB_DAT, 2, 32, false, 0xffffffff},
    {R_386_JUMP_SLOT, "R_386_JUMP_SLOT", ZEL_RELOC_386_JUMP_SLOT, 2, 32, false, 0xffffffff},
    {R_386_RELATIVE, "R_386_RELATIVE", ZEL_RELOC_386_RELATIVE, 2, 32, false, 0xffffffff},
    {R_386_GOTOFF, "R_386_GOTOFF", ZEL_RELOC_386_GOTOFF, 2, 32, false, 0xffffffff},
    {R_386_GOTPC, "R_386_GOTPC", ZEL_RELOC_386_GOTPC, 2, 32, true, 0xffffffff},
};
static_assert(std::size(i386_type_rows) == R_386_TYPE_COUNT);

consteval bool rows_in_number_order() {
  for (uint32_t n = 0; n < R_386_TYPE_COUNT; n++)
    if (i386_type_rows[n].number != n) return false;
  return true;
}
static_assert(rows_in_number_order(), "each row stands at the index of its type number");

constexpr std::array<zel_reloc_type_info, R_386_TYPE_COUNT> make_i386_types() {
  std::array<zel_reloc_type_info, R_386_TYPE_COUNT> types{};
  for (uint32_t n = 0; n < R_386_TYPE_COUNT; n++) {
    const i386_type_row &r = i386_type_rows[n];
    types[n] = {r.number,        0,      r.size_code, r.bit_size, r.pc_relative,
                0,               OVERFLOW_BITFIELD,   zel_elf_generic_reloc,
                r.name,          true,   r.mask,      r.mask,     r.pc_relative};
  }
  return types;
}

// Types above R_386_GOTPC (thread-local storage and others this system does
// not know) are described by a type that leaves the field alone, so that a
// file holding them can still be read and its relocations listed.
constexpr std::array<zel_reloc_type_info, 256> make_unknown_types() {
  std::array<zel_reloc_type_info, 256> types{};
  for (uint32_t n = 0; n < 256; n++)
    types[n] = {n, 0, 3, 0, false, 0, OVERFLOW_NONE, nullptr, "*unknown*", false, 0, 0, false};
  return types;
}
constexpr std::array<zel_reloc_type_info, 256> unknown_types = make_unknown_types();

void convert(zel_reloc *reloc, const zel_elf_internal_rela *entry) {
  uint32_t type = elf_r_type(entry->info);
  if (type >= R_386_TYPE_COUNT) {
    // A type this system does not know is no fault of the reader: the
    // relocation is listed as unknown, and only applying it fails.
    reloc->type = &unknown_types[type];
    return;
  }
  reloc->type = &zel_elf_i386_reloc_types[type];
}

}  // namespace

constinit const std::array<zel_reloc_type_info, R_386_TYPE_COUNT> zel_elf_i386_reloc_types =
    make_i386_types();

const zel_reloc_type_info *zel_elf_i386_reloc_type_for_code(zel *, zel_reloc_code code) {
  for (const i386_type_row &row : i386_type_rows)
    if (row.code == code) return &zel_elf_i386_reloc_types[row.number];
  return nullptr;
}

void zel_elf_i386_rel_to_type(zel *, zel_reloc *reloc, const zel_elf_internal_rela *entry) {
  convert(reloc, entry);
}

void zel_elf_i386_rela_to_type(zel *, zel_reloc *reloc, const zel_elf_internal_rela *entry) {
  convert(reloc, entry);
}

zel_reloc_status zel_elf_generic_reloc(zel *, zel_reloc *reloc, zel_symbol *symbol, void *,
                                       zel_section *section, zel *output, const char **) {
  if (output != nullptr && !(symbol->flags & SYM_SECTION) &&
      (!reloc->type->partial_in_place || reloc->addend == 0)) {
    reloc->address += section->output_offset;
    return RELOC_OK;
  }
  return RELOC_CONTINUE;
}

const zel_elf_backend zel_elf_i386_backend = {
    .uses_rela = false,
    .arch_code = ZEL_ARCH_I386,
    .machine_code = EM_386,
    .max_page_size = 4096,
    .collect = false,
    .type_change_allowed = false,
    .rela_to_type = zel_elf_i386_rela_to_type,
    .rel_to_type = zel_elf_i386_rel_to_type,
    .symbol_is_global_hook = nullptr,
    .object_recognized_hook = nullptr,
    .symbol_read_hook = nullptr,
    .symbol_table_read_hook = nullptr,
    .section_written_hook = nullptr,
    .unknown_section_header_hook = nullptr,
    .section_header_prepared_hook = nullptr,
    .special_section_index_hook = nullptr,
    .symbol_added_hook = nullptr,
    .symbol_written_hook = nullptr,
    .create_dynamic_sections = nullptr,
    .check_relocs = nullptr,
    .adjust_dynamic_symbol = nullptr,
    .size_dynamic_sections = nullptr,
    .relocate_section = nullptr,
    .finish_dynamic_symbol = nullptr,
    .finish_dynamic_sections = nullptr,
    .before_writing_hook = nullptr,
    .after_writing_hook = nullptr,
    .extra_program_headers_hook = nullptr,
    .change_segment_map_hook = nullptr,
    .alternative_machine_code_1 = 0,
    .alternative_machine_code_2 = 0,
    .size_info = &zel_elf32_size_info,
    .got_plt_section = 1,
    .plt_readonly = 1,
    .plt_symbol = 0,
};

}  // namespace objlib
