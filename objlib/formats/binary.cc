// The raw binary format: a file that is nothing but a memory image. Read,
// the whole file is one ".data" section at address 0 with three symbols
// naming its start, end and size; written, each section's bytes go to the
// file position given by its load address, relative to the lowest one.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "objlib/formats/formats.h"

namespace objlib {

namespace {

constexpr uint32_t DATA_SECTION_FLAGS = SEC_ALLOC | SEC_LOAD | SEC_DATA | SEC_HAS_CONTENTS;

zel_section *data_section(zel *file) { return static_cast<zel_section *>(file->private_data); }

// "_binary_NAME_SUFFIX" in the file's memory, every character that is no
// letter or digit turned into '_'; an empty name when memory runs out.
const char *binary_symbol_name(zel *file, const char *suffix) {
  size_t size = std::strlen("_binary__") + std::strlen(file->filename) + std::strlen(suffix) + 1;
  auto *name = static_cast<char *>(zel_file_alloc(file, static_cast<zel_size>(size)));
  if (name == nullptr) return "";
  std::snprintf(name, size, "_binary_%s_%s", file->filename, suffix);
  for (char *p = name; *p != '\0'; p++)
    if (!std::isalnum(static_cast<unsigned char>(*p))) *p = '_';
  return name;
}

}  // namespace

const zel_target *binary_recognize(zel *file) {
  if (file->target_defaulted) {
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  file->symbol_count = 3;
  struct stat status;
  if (zel_stat(file, &status) != 0) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return nullptr;
  }
  zel_section *section = zel_make_section(file, ".data");
  if (section == nullptr) return nullptr;
  section->flags = DATA_SECTION_FLAGS;
  section->vma = 0;
  section->lma = 0;
  section->raw_size = static_cast<zel_size>(status.st_size);
  section->cooked_size = section->raw_size;
  section->file_position = 0;
  file->private_data = section;
  return file->target;
}

bool binary_make_object(zel *) { return true; }

bool binary_read_contents(zel *file, zel_section *, void *area, zel_file_ptr offset,
                          zel_size count) {
  if (count == 0) return true;
  if (offset < 0 || zel_file_seek(file, offset, SEEK_SET) != 0) return false;
  return zel_file_read(area, 1, count, file) == count;
}

long binary_symtab_bound(zel *) { return 4 * static_cast<long>(sizeof(zel_symbol *)); }

long binary_read_symtab(zel *file, zel_symbol **array) {
  zel_section *section = data_section(file);
  if (section == nullptr) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return -1;
  }
  static const char *const suffixes[3] = {"start", "end", "size"};
  auto *symbols = static_cast<zel_symbol *>(zel_file_alloc_zeroed(file, 3 * sizeof(zel_symbol)));
  if (symbols == nullptr) return -1;
  for (int i = 0; i < 3; i++) {
    symbols[i].owner = file;
    symbols[i].name = binary_symbol_name(file, suffixes[i]);
    symbols[i].flags = SYM_GLOBAL;
    symbols[i].section = i == 2 ? &zel_abs_section : section;
    symbols[i].value = i == 0 ? 0 : section->raw_size;
    array[i] = &symbols[i];
  }
  array[3] = nullptr;
  return 3;
}

zel_symbol *binary_make_empty_symbol(zel *file) {
  return static_cast<zel_symbol *>(zel_file_alloc_zeroed(file, sizeof(zel_symbol)));
}

bool binary_write_contents(zel *file, zel_section *section, const void *data, zel_file_ptr offset,
                           zel_size count) {
  // Only the memory image is written: sections that are not loaded (notes,
  // comments, debugging information) have no load address in it.
  constexpr uint32_t IMAGE = SEC_ALLOC | SEC_LOAD | SEC_HAS_CONTENTS;
  if ((section->flags & IMAGE) != IMAGE) return true;
  // The positions follow from the load addresses alone, so they are simply
  // worked out again for every store.
  bool have_base = false;
  zel_vma base = 0;
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    if ((s->flags & IMAGE) != IMAGE) continue;
    if (!have_base || s->lma < base) base = s->lma;
    have_base = true;
  }
  for (zel_section *s = file->sections; s != nullptr; s = s->next)
    s->file_position = static_cast<zel_file_ptr>(s->lma - base);
  return zel_generic_write_section_contents(file, section, data, offset, count);
}

}  // namespace objlib
