// Any bytes offered to an ELF link as an input object are added (symbols,
// relocation checks, shared-object names) and sized, or refused with the
// library's errors, never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "objlib/link/elf_link.h"

namespace {

using namespace objlib;

// The callbacks answer true whatever they are told and print nothing, so a reported clash or
// undefined symbol is never refused from this side.
bool yes_included(zel_link_info *, zel *, const char *) { return true; }
bool yes_definition(zel_link_info *, const char *, zel *, zel_section *, zel_vma, zel *, zel_section *, zel_vma) {
  return true;
}
bool yes_common(zel_link_info *, const char *, zel *, zel_link_hash_type, zel_vma, zel *, zel_link_hash_type,
                zel_vma) {
  return true;
}
bool yes_set(zel_link_info *, zel_link_hash_entry *, zel_reloc_code, zel *, zel_section *, zel_vma) { return true; }
bool yes_constructor(zel_link_info *, bool, const char *, zel *, zel_section *, zel_vma) { return true; }
bool yes_warning(zel_link_info *, const char *, const char *, zel *, zel_section *, zel_vma) { return true; }
bool yes_undefined(zel_link_info *, const char *, zel *, zel_section *, zel_vma) { return true; }
bool yes_overflow(zel_link_info *, const char *, const char *, zel_vma, zel *, zel_section *, zel_vma) {
  return true;
}
bool yes_dangerous(zel_link_info *, const char *, zel *, zel_section *, zel_vma) { return true; }
bool yes_unattached(zel_link_info *, const char *, zel *, zel_section *, zel_vma) { return true; }
bool yes_notice(zel_link_info *, const char *, zel *, zel_section *, zel_vma) { return true; }

// The entries are matched to the fields by position, so their order must follow the declaration of
// zel_link_callbacks.
const zel_link_callbacks callbacks = {yes_included, yes_definition, yes_common,   yes_set,
                                      yes_constructor, yes_warning, yes_undefined, yes_overflow,
                                      yes_dangerous, yes_unattached, yes_notice};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static char input_path[] = "/tmp/elf-link-fuzz-in-XXXXXX";
  static char output_path[] = "/tmp/elf-link-fuzz-out-XXXXXX";
  static int input_fd = mkstemp(input_path);
  static int output_fd = mkstemp(output_path);
  if (input_fd < 0 || output_fd < 0) return 0;
  // Emptying the file first keeps the tail of a longer earlier input out: 40 bytes written after
  // an input of 100 leave a file of 40.
  if (ftruncate(input_fd, 0) != 0 || pwrite(input_fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;

  zel *input = zel_open_for_reading(input_path, "elf32-i386");
  if (input == nullptr) return 0;
  if (zel_recognize_format(input, ZEL_OBJECT)) {
    zel *output = zel_open_for_writing(output_path, "elf32-i386");
    if (output != nullptr && zel_set_file_format(output, ZEL_OBJECT)) {
      zel_link_info info{};
      info.callbacks = &callbacks;
      info.keep_memory = true;
      // The low bit of the last byte picks a shared link, so 0x03 turns it on and 0x02 does not.
      // That byte is still part of the object written above, and the size test keeps an empty
      // input from being indexed.
      info.shared = size > 0 && (data[size - 1] & 1);
      // The output's target makes the table that the input's symbols are then entered in, so this
      // comes before add_symbols_to_link.
      info.hash = output->target->create_link_table(output);
      info.input_files = input;
      if (info.hash != nullptr && input->target->add_symbols_to_link(input, &info)) {
        zel_section *interp;
        // Sizing runs only once the symbols have been added; the clean-up below runs whether or
        // not that succeeded.
        zel_elf32_compute_dynamic_sizes(output, "lib.so", nullptr, true, &info, &interp);
      }
      if (info.hash != nullptr) {
        // What the final link would release: the dynamic string table and
        // the ".dynamic" entries on the host heap.
        zel_elf_link_hash_table *table = zel_elf_hash_table(&info);
        if (table->dynstr != nullptr) zel_string_table_free(table->dynstr);
        if (table->dynobj != nullptr)
          if (zel_section *dynamic = zel_find_section(table->dynobj, ".dynamic")) std::free(dynamic->contents);
        // Released last, because dynstr and dynobj are reached through the link's table.
        zel_hash_table_free(&info.hash->table);
      }
    }
    if (output != nullptr) {
      // No final link has run, so the output is closed as a file being read, not as one being
      // written.
      output->direction = ZEL_READ_DIRECTION;
      zel_close_file(output);
    }
  }
  zel_close_file(input);
  return 0;
}
