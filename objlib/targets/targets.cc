// The target records, target selection and format detection: the one file
// that names the routines of every format, of archives and of the links.
#include <cstdlib>
#include <cstring>

#include "objlib/archive/archive.h"
#include "objlib/file/target_slots.h"
#include "objlib/formats/aout.h"
#include "objlib/link/aout_link.h"
#include "objlib/formats/elf.h"
#include "objlib/formats/formats.h"
#include "objlib/link/link.h"
#include "objlib/objlib.h"

namespace objlib {

namespace {

// A target's close slot: the format's own cleanup, then the archive
// bookkeeping of members and archives.
template <bool (*format_cleanup)(zel *)> bool close_with_archive(zel *file) {
  return format_cleanup(file) && zel_archive_close_cleanup(file);
}

void symbol_info_generic(zel *, zel_symbol *symbol, zel_symbol_info *info) {
  zel_fill_symbol_info(symbol, info);
}

// The byte-order slot of a target that has no byte order; never reached.
template <typename R, typename... A> R no_byte_order(A...) { std::abort(); }

// The byte-order slots of a target: how it reads and writes the numbers of
// section data and of headers.
struct byte_order_slots {
  uint64_t (*get64)(const void *);
  int64_t (*get_signed64)(const void *);
  void (*put64)(uint64_t, void *);
  uint32_t (*get32)(const void *);
  int32_t (*get_signed32)(const void *);
  void (*put32)(uint32_t, void *);
  uint32_t (*get16)(const void *);
  int32_t (*get_signed16)(const void *);
  void (*put16)(uint32_t, void *);
};

constexpr byte_order_slots big_endian_slots = {
    zel_get_be64, zel_get_signed_be64, zel_put_be64, zel_get_be32, zel_get_signed_be32,
    zel_put_be32, zel_get_be16,        zel_get_signed_be16, zel_put_be16};
constexpr byte_order_slots little_endian_slots = {
    zel_get_le64, zel_get_signed_le64, zel_put_le64, zel_get_le32, zel_get_signed_le32,
    zel_put_le32, zel_get_le16,        zel_get_signed_le16, zel_put_le16};
// A target whose byte-order slots must never be reached.
constexpr byte_order_slots no_byte_order_slots = {
    no_byte_order, no_byte_order, no_byte_order, no_byte_order, no_byte_order,
    no_byte_order, no_byte_order, no_byte_order, no_byte_order};

// Data and headers of the targets here always share one byte order.
constexpr void set_byte_order_slots(zel_target &t, const byte_order_slots &slots) {
  t.data_get64 = slots.get64;
  t.data_get_signed64 = slots.get_signed64;
  t.data_put64 = slots.put64;
  t.data_get32 = slots.get32;
  t.data_get_signed32 = slots.get_signed32;
  t.data_put32 = slots.put32;
  t.data_get16 = slots.get16;
  t.data_get_signed16 = slots.get_signed16;
  t.data_put16 = slots.put16;
  t.header_get64 = slots.get64;
  t.header_get_signed64 = slots.get_signed64;
  t.header_put64 = slots.put64;
  t.header_get32 = slots.get32;
  t.header_get_signed32 = slots.get_signed32;
  t.header_put32 = slots.put32;
  t.header_get16 = slots.get16;
  t.header_get_signed16 = slots.get_signed16;
  t.header_put16 = slots.put16;
}

// The slots shared by the targets without a format of their own to read or
// write through the common code: what "srec" holds apart from its S-record
// routines. A slot a format has no use for answers as that format must
// ("Invalid operation", "File format not recognized", or nothing to do).
constexpr zel_target generic_target(const char *name, zel_flavour flavour,
                                    zel_byte_order order, unsigned long object_flags,
                                    unsigned long section_flags, char leading, char pad,
                                    uint16_t name_max) {
  zel_target t{};
  t.name = name;
  t.flavour = flavour;
  t.byte_order = order;
  t.header_byte_order = order;
  t.object_flags_mask = object_flags;
  t.section_flags_mask = section_flags;
  t.symbol_leading_char = leading;
  t.archive_pad_char = pad;
  t.archive_name_max = name_max;

  set_byte_order_slots(t, big_endian_slots);

  for (int kind = 0; kind < ZEL_FORMAT_COUNT; kind++) {
    t.recognize_by_kind[kind] = zel_stub_wrong_format;
    t.make_by_kind[kind] = zel_stub_invalid_false;
    t.write_by_kind[kind] = zel_stub_invalid_false;
  }
  t.make_by_kind[ZEL_ARCHIVE] = zel_make_archive_record;
  t.write_by_kind[ZEL_ARCHIVE] = zel_write_archive;
  t.close_cleanup = close_with_archive<zel_stub_true<zel *>>;
  t.free_cached_data = zel_stub_true;
  t.on_new_section = zel_stub_true;
  t.read_contents = zel_stub_invalid_false;
  t.read_contents_window = zel_generic_read_contents_window;
  t.copy_private_file_data = zel_stub_true;
  t.merge_private_file_data = zel_stub_true;
  t.copy_private_section_data = zel_stub_true;
  t.copy_private_symbol_data = zel_stub_true;
  t.set_private_flags = zel_stub_true;
  t.print_private_data = zel_stub_true;
  t.core_failing_command = zel_stub_no_core;
  t.core_failing_signal = zel_stub_no_core;
  t.core_matches_executable = zel_stub_no_core;
  t.read_armap = zel_stub_invalid_false;
  t.read_long_names = zel_stub_invalid_false;
  t.build_long_names = zel_stub_invalid_false;
  t.truncate_member_name = zel_stub_nothing;
  t.write_armap = zel_stub_invalid_false;
  t.read_member_header = zel_stub_invalid_null;
  t.open_next_member = zel_stub_invalid_null;
  t.get_elt_at_index = zel_stub_invalid_null;
  t.member_stat = zel_generic_member_stat;
  t.update_armap_timestamp = zel_stub_invalid_false;
  t.symtab_bound = zel_stub_invalid_minus_one;
  t.read_symtab = zel_stub_invalid_minus_one;
  t.make_empty_symbol = zel_generic_make_empty_symbol;
  t.print_symbol = zel_stub_nothing;
  t.symbol_info = symbol_info_generic;
  t.is_local_label = zel_is_local_label_default;
  t.get_line_numbers = zel_stub_invalid_null;
  t.nearest_line = zel_stub_invalid_false;
  t.make_debug_symbol = zel_stub_invalid_null;
  t.read_compact_symbols = zel_generic_read_compact_symbols;
  t.compact_to_symbol = zel_generic_compact_to_symbol;
  t.reloc_bound = zel_stub_zero;
  t.read_relocs = zel_stub_zero;
  t.type_for_code = zel_stub_invalid_null;
  t.set_architecture = zel_stub_invalid_false;
  t.write_section_contents = zel_stub_invalid_false;
  t.headers_size = zel_stub_zero;
  t.relocated_contents = zel_generic_relocated_contents;
  t.relax_link_section = zel_generic_relax_section;
  t.create_link_table = zel_generic_link_hash_table_create;
  t.add_symbols_to_link = zel_generic_link_add_symbols;
  t.write_linked_output = zel_generic_final_link;
  t.split_link_section = zel_generic_split_link_section;
  t.dynamic_symtab_bound = zel_stub_invalid_minus_one;
  t.read_dynamic_symtab = zel_stub_invalid_minus_one;
  t.dynamic_reloc_bound = zel_stub_invalid_minus_one;
  t.read_dynamic_relocs = zel_stub_invalid_minus_one;
  t.backend_data = nullptr;
  return t;
}

// The archive slots of the two targets that read and write archives.
constexpr void archive_routines(zel_target &t) {
  t.recognize_by_kind[ZEL_ARCHIVE] = zel_archive_recognize;
  t.read_armap = zel_read_archive_index;
  t.read_long_names = zel_read_long_names;
  t.read_member_header = zel_read_member_header;
  t.open_next_member = zel_generic_open_next_member;
  t.get_elt_at_index = zel_generic_get_elt_at_index;
}

// The "elf32-i386" target record, the default one: little-endian, its
// archives with "/" names, the long-name table and a "/" index, and every
// slot of objects, core files, symbols, relocations, writing and links
// filled by the ELF code.
constexpr zel_target make_elf32_i386() {
  zel_target t = generic_target("elf32-i386", ZEL_FLAVOUR_ELF, ZEL_LITTLE_ENDIAN, 0x1ff,
                                0xd0277, 0, '/', 14);
  set_byte_order_slots(t, little_endian_slots);
  archive_routines(t);
  t.recognize_by_kind[ZEL_OBJECT] = zel_elf32_recognize_object;
  t.recognize_by_kind[ZEL_CORE] = zel_elf32_recognize_core;
  t.make_by_kind[ZEL_OBJECT] = zel_elf_make_object;
  t.write_by_kind[ZEL_OBJECT] = zel_elf_write_object_contents;
  t.on_new_section = zel_elf_new_section_hook;
  t.read_contents = zel_generic_read_contents;
  t.copy_private_section_data = zel_elf_copy_section_data;
  t.copy_private_symbol_data = zel_elf_copy_symbol_data;
  t.print_private_data = zel_elf_print_private_data;
  t.core_failing_command = zel_elf32_core_failing_command;
  t.core_failing_signal = zel_elf32_core_failing_signal;
  t.core_matches_executable = zel_elf32_core_matches_executable;
  t.build_long_names = zel_build_long_names_slash;
  t.truncate_member_name = zel_put_member_name;
  t.write_armap = zel_write_slash_index;
  t.update_armap_timestamp = zel_stub_true;
  t.symtab_bound = zel_elf_symtab_bound;
  t.read_symtab = zel_elf_read_symtab;
  t.make_empty_symbol = zel_elf_make_empty_symbol;
  t.print_symbol = zel_elf_print_symbol;
  t.symbol_info = zel_elf_symbol_info;
  t.get_line_numbers = zel_elf_get_line_numbers;
  t.nearest_line = zel_elf_nearest_line;
  t.reloc_bound = zel_elf_reloc_bound;
  t.read_relocs = zel_elf_read_relocs;
  t.type_for_code = zel_elf_i386_reloc_type_for_code;
  t.set_architecture = zel_elf_set_architecture;
  t.write_section_contents = zel_elf_write_section_contents;
  t.headers_size = zel_elf_headers_size;
  t.create_link_table = zel_elf_link_hash_table_create;
  t.add_symbols_to_link = zel_elf32_add_symbols_to_link;
  t.write_linked_output = zel_elf32_final_link;
  t.dynamic_symtab_bound = zel_elf_dynamic_symtab_bound;
  t.read_dynamic_symtab = zel_elf_read_dynamic_symtab;
  t.backend_data = &zel_elf_i386_backend;
  return t;
}

// The a.out-dov format reads and writes archives like "elf32-i386". Its
// inputs join links of any output format.
constexpr zel_target make_aout_dov() {
  zel_target t = generic_target("a.out-dov", ZEL_FLAVOUR_AOUT, ZEL_LITTLE_ENDIAN, 0x1ff,
                                0x207, '_', ' ', 15);
  set_byte_order_slots(t, little_endian_slots);
  archive_routines(t);
  t.recognize_by_kind[ZEL_OBJECT] = zel_aout_dov_recognize;
  t.make_by_kind[ZEL_OBJECT] = zel_aout_dov_make_object;
  t.write_by_kind[ZEL_OBJECT] = zel_aout_dov_write_object;
  t.close_cleanup = close_with_archive<zel_aout_free_cached_data>;
  t.free_cached_data = zel_aout_free_cached_data;
  t.on_new_section = zel_aout_new_section_hook;
  t.read_contents = zel_generic_read_contents;
  t.copy_private_section_data = zel_aout_dov_copy_section_data;
  t.symtab_bound = zel_aout_symtab_bound;
  t.read_symtab = zel_aout_read_symtab;
  t.make_empty_symbol = zel_aout_make_empty_symbol;
  t.print_symbol = zel_aout_print_symbol;
  t.symbol_info = zel_aout_symbol_info;
  t.get_line_numbers = zel_aout_get_line_numbers;
  t.nearest_line = zel_aout_nearest_line;
  t.make_debug_symbol = nullptr;
  t.read_compact_symbols = zel_aout_read_compact_symbols;
  t.compact_to_symbol = zel_aout_compact_to_symbol;
  t.reloc_bound = zel_aout_reloc_bound;
  t.read_relocs = zel_aout_read_relocs;
  t.type_for_code = zel_aout_type_for_code;
  t.set_architecture = zel_aout_set_architecture;
  t.write_section_contents = zel_aout_set_section_contents;
  t.headers_size = zel_aout_headers_size;
  t.build_long_names = zel_build_long_names_plain;
  t.truncate_member_name = zel_put_member_name_cut;
  t.write_armap = zel_write_symdef_index;
  t.update_armap_timestamp = zel_update_index_timestamp;
  t.create_link_table = zel_aout_create_link_table;
  t.add_symbols_to_link = zel_aout_add_symbols_to_link;
  t.write_linked_output = zel_aout_dov_write_linked_output;
  t.backend_data = &zel_aout_backend_dov;
  return t;
}

constexpr zel_target make_tekhex() {
  zel_target t = generic_target("tekhex", ZEL_FLAVOUR_TEKHEX, ZEL_UNKNOWN_ENDIAN, 0x1bf,
                                0x2e7, 0, ' ', 16);
  t.reloc_bound = zel_stub_invalid_minus_one;
  t.read_relocs = zel_stub_invalid_minus_one;
  t.recognize_by_kind[ZEL_OBJECT] = tekhex_recognize;
  t.make_by_kind[ZEL_OBJECT] = tekhex_make_object;
  t.write_by_kind[ZEL_OBJECT] = tekhex_write_object;
  t.read_contents = tekhex_read_contents;
  t.symtab_bound = tekhex_symtab_bound;
  t.read_symtab = tekhex_read_symtab;
  t.make_empty_symbol = tekhex_make_empty_symbol;
  t.print_symbol = tekhex_print_symbol;
  t.set_architecture = zel_default_set_architecture;
  t.write_section_contents = tekhex_write_contents;
  return t;
}

constexpr zel_target make_binary() {
  zel_target t = generic_target("binary", ZEL_FLAVOUR_UNKNOWN, ZEL_UNKNOWN_ENDIAN, 0x002,
                                0x2f3, 0, ' ', 16);
  t.make_by_kind[ZEL_ARCHIVE] = zel_stub_invalid_false;
  t.write_by_kind[ZEL_ARCHIVE] = zel_stub_invalid_false;
  t.recognize_by_kind[ZEL_OBJECT] = binary_recognize;
  t.make_by_kind[ZEL_OBJECT] = binary_make_object;
  t.write_by_kind[ZEL_OBJECT] = zel_stub_true;
  t.read_contents = binary_read_contents;
  t.symtab_bound = binary_symtab_bound;
  t.read_symtab = binary_read_symtab;
  t.make_empty_symbol = binary_make_empty_symbol;
  t.set_architecture = zel_default_set_architecture;
  t.write_section_contents = binary_write_contents;
  return t;
}

constexpr zel_target make_ihex() {
  zel_target t = generic_target("ihex", ZEL_FLAVOUR_IHEX, ZEL_UNKNOWN_ENDIAN, 0x000, 0x203,
                                0, ' ', 16);
  t.symtab_bound = zel_stub_zero;
  t.read_symtab = zel_stub_zero;
  t.read_compact_symbols = zel_stub_invalid_minus_one;
  t.compact_to_symbol = zel_stub_invalid_null;
  t.recognize_by_kind[ZEL_OBJECT] = ihex_recognize;
  t.make_by_kind[ZEL_OBJECT] = ihex_make_object;
  t.write_by_kind[ZEL_OBJECT] = ihex_write_object;
  t.read_contents = ihex_read_contents;
  t.write_section_contents = ihex_write_contents;
  t.set_architecture = ihex_set_architecture;
  t.symbol_info = zel_stub_nothing;
  t.is_local_label = zel_stub_invalid_false;
  return t;
}

constexpr zel_target make_srec(const char *name, const zel_target *(*recognize)(zel *),
                              bool (*write)(zel *)) {
  zel_target t =
      generic_target(name, ZEL_FLAVOUR_SREC, ZEL_UNKNOWN_ENDIAN, 0x1bf, 0x2e7, 0, ' ', 16);
  t.recognize_by_kind[ZEL_OBJECT] = recognize;
  t.make_by_kind[ZEL_OBJECT] = zel_srec_make;
  t.write_by_kind[ZEL_OBJECT] = write;
  t.read_contents = zel_srec_read_contents;
  t.set_architecture = zel_srec_set_architecture;
  t.write_section_contents = zel_srec_store_contents;
  t.headers_size = zel_srec_headers_size;
  t.symtab_bound = zel_srec_symtab_bound;
  t.read_symtab = zel_srec_read_symtab;
  t.print_symbol = zel_srec_print_symbol;
  t.symbol_info = zel_srec_symbol_info;
  return t;
}

constexpr zel_target make_trad_core() {
  zel_target t = generic_target("trad-core", ZEL_FLAVOUR_UNKNOWN, ZEL_UNKNOWN_ENDIAN, 0x1bf,
                                0x207, 0, ' ', 16);
  set_byte_order_slots(t, no_byte_order_slots);
  t.make_by_kind[ZEL_ARCHIVE] = zel_stub_invalid_false;
  t.write_by_kind[ZEL_ARCHIVE] = zel_stub_invalid_false;
  t.read_contents = zel_generic_read_contents;
  t.is_local_label = zel_stub_invalid_false;
  t.symtab_bound = zel_stub_invalid_minus_one;
  t.read_symtab = zel_stub_invalid_minus_one;
  t.make_empty_symbol = zel_stub_invalid_null;
  t.symbol_info = zel_stub_nothing;
  t.read_compact_symbols = zel_stub_invalid_minus_one;
  t.compact_to_symbol = zel_stub_invalid_null;
  t.reloc_bound = zel_stub_invalid_minus_one;
  t.read_relocs = zel_stub_invalid_minus_one;
  t.recognize_by_kind[ZEL_CORE] = zel_trad_core_recognize;
  t.core_failing_command = zel_trad_core_failing_command;
  t.core_failing_signal = zel_trad_core_failing_signal;
  t.core_matches_executable = zel_trad_core_matches_executable;
  t.set_architecture = zel_select_arch_record;
  t.write_section_contents = zel_generic_write_section_contents;
  t.relocated_contents = zel_stub_invalid_null;
  t.relax_link_section = zel_stub_invalid_false;
  t.split_link_section = zel_stub_invalid_false;
  t.create_link_table = zel_stub_invalid_null;
  t.add_symbols_to_link = zel_stub_invalid_false;
  t.write_linked_output = zel_stub_invalid_false;
  return t;
}

}  // namespace

const zel_target zel_target_elf32_i386 = make_elf32_i386();
const zel_target zel_target_aout_dov = make_aout_dov();
const zel_target zel_target_srec = make_srec("srec", zel_srec_recognize, zel_srec_write);
const zel_target zel_target_symbolsrec =
    make_srec("symbolsrec", zel_symbolsrec_recognize, zel_symbolsrec_write);
const zel_target zel_target_tekhex = make_tekhex();
const zel_target zel_target_binary = make_binary();
const zel_target zel_target_ihex = make_ihex();
const zel_target zel_target_trad_core = make_trad_core();

const zel_target *const zel_target_list[] = {
    &zel_target_elf32_i386, &zel_target_aout_dov, &zel_target_srec,
    &zel_target_symbolsrec, &zel_target_tekhex,   &zel_target_binary,
    &zel_target_ihex,       &zel_target_trad_core, nullptr,
};
constexpr int TARGET_LIST_ENTRIES = sizeof zel_target_list / sizeof zel_target_list[0];

const zel_target *const zel_default_target_list[] = {&zel_target_elf32_i386, nullptr};

// ---------------------------------------------------------------------------
// Target selection

const zel_target *zel_find_target(const char *name, zel *file) {
  if (name == nullptr) name = std::getenv("ORVTARGET");
  if (name == nullptr || std::strcmp(name, "default") == 0) {
    file->target_defaulted = true;
    file->target = zel_target_list[0];
    return file->target;
  }
  file->target_defaulted = false;
  for (const zel_target *const *t = zel_target_list; *t != nullptr; t++) {
    if (std::strcmp((*t)->name, name) == 0) {
      file->target = *t;
      return *t;
    }
  }
  zel_set_error_code(ZEL_ERROR_INVALID_TARGET);
  return nullptr;
}

const char **zel_target_name_list() {
  auto *names = static_cast<const char **>(
      zel_heap_alloc(TARGET_LIST_ENTRIES * sizeof(const char *)));
  if (names == nullptr) return nullptr;
  int i = 0;
  for (; zel_target_list[i] != nullptr; i++) names[i] = zel_target_list[i]->name;
  names[i] = nullptr;
  return names;
}

// ---------------------------------------------------------------------------
// Format detection

namespace {

void release_matches(const char ***matches) {
  if (matches != nullptr && *matches != nullptr) {
    std::free(*matches);
    *matches = nullptr;
  }
}

}  // namespace

bool zel_recognize_format_list(zel *file, zel_format kind, const char ***matches) {
  if (!zel_is_read(file) || static_cast<unsigned>(kind) >= ZEL_FORMAT_COUNT ||
      static_cast<unsigned>(file->kind) >= ZEL_FORMAT_COUNT) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  if (file->kind != ZEL_UNKNOWN) return file->kind == kind;

  const char **list = nullptr;
  if (matches != nullptr) {
    *matches = nullptr;
    list = static_cast<const char **>(
        zel_heap_alloc((TARGET_LIST_ENTRIES + 1) * sizeof(const char *)));
    if (list == nullptr) return false;
    list[0] = nullptr;
    *matches = list;
  }

  const zel_target *saved_target = file->target;
  file->kind = kind;
  auto fail = [&]() {
    file->target = saved_target;
    file->kind = ZEL_UNKNOWN;
    return false;
  };

  if (!file->target_defaulted) {
    if (zel_file_seek(file, 0, SEEK_SET) != 0) {
      release_matches(matches);
      return fail();
    }
    const zel_target *found = file->target->recognize_by_kind[kind](file);
    if (found != nullptr) {
      file->target = found;
      release_matches(matches);
      return true;
    }
  }

  const zel_target *match = nullptr;
  int match_count = 0;
  for (const zel_target *const *entry = zel_target_list; *entry != nullptr; entry++) {
    if (*entry == &zel_target_binary) continue;
    file->target = *entry;
    if (zel_file_seek(file, 0, SEEK_SET) != 0) {
      release_matches(matches);
      return fail();
    }
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    const zel_target *found = (*entry)->recognize_by_kind[kind](file);
    if (found != nullptr) {
      match = found;
      if (list != nullptr) {
        list[match_count] = found->name;
        list[match_count + 1] = nullptr;
      }
      match_count++;
      if (found == zel_default_target_list[0]) {
        if (list != nullptr) {
          list[0] = found->name;
          list[1] = nullptr;
        }
        match_count = 1;
        break;
      }
    } else if (zel_get_error_code() != ZEL_ERROR_WRONG_FORMAT) {
      if (zel_get_error_code() != ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED) release_matches(matches);
      return fail();
    }
  }

  if (match_count == 1) {
    file->target = match;
    release_matches(matches);
    return true;
  }
  fail();
  if (match_count == 0) {
    zel_set_error_code(ZEL_ERROR_FILE_NOT_RECOGNIZED);
    release_matches(matches);
  } else {
    zel_set_error_code(ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED);
  }
  return false;
}

bool zel_recognize_format(zel *file, zel_format kind) {
  return zel_recognize_format_list(file, kind, nullptr);
}

bool zel_set_file_format(zel *file, zel_format kind) {
  if (zel_is_read(file) || static_cast<unsigned>(kind) >= ZEL_FORMAT_COUNT) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  if (file->kind != ZEL_UNKNOWN) return file->kind == kind;
  file->kind = kind;
  if (!file->target->make_by_kind[kind](file)) {
    file->kind = ZEL_UNKNOWN;
    return false;
  }
  return true;
}

}  // namespace objlib
