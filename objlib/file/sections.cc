// Sections: the standard sections, making and finding sections, and reading
// and writing their contents.
#include <cstdlib>
#include <cstring>

#include "objlib/file/internal.h"
#include "objlib/objlib.h"

namespace objlib {

extern zel_symbol zel_abs_symbol, zel_com_symbol, zel_und_symbol, zel_ind_symbol;

namespace {

zel_symbol *abs_symbol_cell = &zel_abs_symbol;
zel_symbol *com_symbol_cell = &zel_com_symbol;
zel_symbol *und_symbol_cell = &zel_und_symbol;
zel_symbol *ind_symbol_cell = &zel_ind_symbol;

}  // namespace

#define ZEL_STANDARD_SECTION(var, text, section_flags, symbol_var, cell) \
  zel_section var = {.name = text,                                        \
                     .flags = section_flags,                              \
                     .output_section = &var,                              \
                     .symbol = &symbol_var,                               \
                     .symbol_pointer = &cell};                            \
  zel_symbol symbol_var = {                                               \
      .name = text, .value = 0, .flags = SYM_SECTION, .section = &var};

ZEL_STANDARD_SECTION(zel_abs_section, "*ABS*", 0, zel_abs_symbol, abs_symbol_cell)
ZEL_STANDARD_SECTION(zel_com_section, "*COM*", IS_COMMON, zel_com_symbol, com_symbol_cell)
ZEL_STANDARD_SECTION(zel_und_section, "*UND*", 0, zel_und_symbol, und_symbol_cell)
ZEL_STANDARD_SECTION(zel_ind_section, "*IND*", 0, zel_ind_symbol, ind_symbol_cell)
#undef ZEL_STANDARD_SECTION

// The index of a file's sections by name: an open-addressed table of the
// sections of a list of SECTION_INDEX_MIN or more, made at the first search
// and kept as zel_create_section appends.  It stands for the list while the
// list has the first section and the count it covers; a list changed in
// another way (cut back, emptied, a section taken out) is indexed again at
// the next search.  A list that holds two sections of one name is searched
// along the list, since which of them comes first may change.
struct zel_section_names {
  zel_section *first;
  uint32_t count;
  bool current;
  bool duplicates;
  size_t mask;
  size_t used;
  zel_section **slots;
};

namespace {

constexpr uint32_t SECTION_INDEX_MIN = 32;

size_t name_hash(const char *name) {
  size_t h = 2166136261u;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; p++)
    h = (h ^ *p) * 16777619u;
  return h;
}

zel_section *search_list(zel *file, const char *name) {
  for (zel_section *s = file->sections; s != nullptr; s = s->next)
    if (std::strcmp(s->name, name) == 0) return s;
  return nullptr;
}

// Puts SECTION in the table, which has room; notes a second section of a
// name already there.
void index_section(zel_section_names *index, zel_section *section) {
  size_t i = name_hash(section->name) & index->mask;
  while (index->slots[i] != nullptr) {
    if (std::strcmp(index->slots[i]->name, section->name) == 0) {
      index->duplicates = true;
      return;
    }
    i = (i + 1) & index->mask;
  }
  index->slots[i] = section;
  index->used++;
}

// Makes the table for at least COUNT sections, empty; false when memory
// runs out.
bool size_index(zel_section_names *index, uint32_t count) {
  size_t size = 64;
  while (size < size_t{count} * 2) size *= 2;
  if (index->slots == nullptr || index->mask + 1 < size) {
    std::free(index->slots);
    index->slots = static_cast<zel_section **>(std::calloc(size, sizeof(zel_section *)));
    if (index->slots == nullptr) return false;
    index->mask = size - 1;
  } else {
    std::memset(index->slots, 0, (index->mask + 1) * sizeof(zel_section *));
  }
  index->used = 0;
  return true;
}

// The index of FILE standing for its list, made or made again as needed;
// null when the list is short, holds a name twice or memory runs out.
zel_section_names *current_index(zel *file) {
  if (file->section_count < SECTION_INDEX_MIN) return nullptr;
  zel_section_names *index = file->section_names;
  if (index != nullptr && index->current && index->first == file->sections &&
      index->count == file->section_count)
    return index->duplicates ? nullptr : index;
  if (index == nullptr) {
    index = static_cast<zel_section_names *>(std::calloc(1, sizeof(zel_section_names)));
    if (index == nullptr) return nullptr;
    file->section_names = index;
  }
  index->current = false;
  index->duplicates = false;
  if (!size_index(index, file->section_count)) return nullptr;
  uint32_t count = 0;
  for (zel_section *s = file->sections; s != nullptr; s = s->next, count++) index_section(index, s);
  index->first = file->sections;
  index->count = count;
  index->current = count == file->section_count;
  return index->current && !index->duplicates ? index : nullptr;
}

// Keeps the index of FILE as SECTION is appended to its list.
void note_new_section(zel *file, zel_section *section) {
  zel_section_names *index = file->section_names;
  if (index == nullptr || !index->current) return;
  if (index->first != file->sections || index->count + 1 != file->section_count) {
    index->current = false;
    return;
  }
  index->count++;
  if (index->duplicates) return;
  if ((index->used + 1) * 2 > index->mask + 1) {
    // Grown by indexing the whole list again at the next search.
    index->current = false;
    return;
  }
  index_section(index, section);
}

}  // namespace

void zel_forget_section_names(zel *file) {
  if (file->section_names == nullptr) return;
  std::free(file->section_names->slots);
  std::free(file->section_names);
  file->section_names = nullptr;
}

bool zel_section_names_unique(zel *file) { return current_index(file) != nullptr; }

zel_section *zel_find_section(zel *file, const char *name) {
  zel_section_names *index = current_index(file);
  if (index == nullptr) return search_list(file, name);
  for (size_t i = name_hash(name) & index->mask; index->slots[i] != nullptr; i = (i + 1) & index->mask)
    if (std::strcmp(index->slots[i]->name, name) == 0) return index->slots[i];
  return nullptr;
}

zel_section *zel_create_section(zel *file, const char *name) {
  if (file->output_begun) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return nullptr;
  }
  auto *section = static_cast<zel_section *>(zel_file_alloc_zeroed(file, sizeof(zel_section)));
  if (section == nullptr) return nullptr;
  section->name = name;
  section->index = static_cast<int32_t>(file->section_count++);
  section->owner = file;
  zel_symbol *symbol = file->target->make_empty_symbol(file);
  if (symbol == nullptr) return nullptr;
  symbol->name = name;
  symbol->value = 0;
  symbol->section = section;
  symbol->flags = SYM_SECTION;
  section->symbol = symbol;
  section->symbol_pointer = &section->symbol;
  if (!file->target->on_new_section(file, section)) return nullptr;
  // The section made last is the list's end while it has no successor and
  // the count has grown by this one only since; else the end is searched
  // for.
  zel_section **tail = &file->sections;
  zel_section *last = file->last_made_section;
  if (last != nullptr && last->owner == file && last->next == nullptr && file->sections != nullptr &&
      file->last_made_count + 1 == file->section_count)
    tail = &last->next;
  else
    while (*tail != nullptr) tail = &(*tail)->next;
  *tail = section;
  file->last_made_section = section;
  file->last_made_count = file->section_count;
  note_new_section(file, section);
  return section;
}

zel_section *zel_standard_section(const char *name) {
  if (std::strcmp(name, "*ABS*") == 0) return &zel_abs_section;
  if (std::strcmp(name, "*COM*") == 0) return &zel_com_section;
  if (std::strcmp(name, "*UND*") == 0) return &zel_und_section;
  if (std::strcmp(name, "*IND*") == 0) return &zel_ind_section;
  return nullptr;
}

zel_section *zel_make_section(zel *file, const char *name) {
  if (zel_section *standard = zel_standard_section(name)) return standard;
  if (zel_find_section(file, name) != nullptr) return nullptr;
  return zel_create_section(file, name);
}

zel_section *zel_find_or_make_section(zel *file, const char *name) {
  zel_section *section = zel_find_section(file, name);
  return section != nullptr ? section : zel_make_section(file, name);
}

bool zel_set_section_flags(zel *, zel_section *section, uint32_t flags) {
  section->flags = flags;
  return true;
}

bool zel_set_section_size(zel *file, zel_section *section, zel_size size) {
  if (file->output_begun) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  section->cooked_size = size;
  section->raw_size = size;
  return true;
}

void zel_for_each_section(zel *file, void (*routine)(zel *, zel_section *, void *),
                          void *argument) {
  uint32_t count = 0;
  for (zel_section *s = file->sections; s != nullptr; s = s->next, count++)
    routine(file, s, argument);
  if (count != file->section_count) std::abort();
}

namespace {

// True when OFFSET and COUNT describe bytes inside a section of SIZE bytes.
bool inside(zel_file_ptr offset, zel_size count, zel_size size) {
  return offset >= 0 && static_cast<uint64_t>(offset) + count <= size;
}

}  // namespace

bool zel_set_section_contents(zel *file, zel_section *section, const void *source,
                              zel_file_ptr offset, zel_size count) {
  if (!(section->flags & SEC_HAS_CONTENTS)) {
    zel_set_error_code(ZEL_ERROR_NO_CONTENTS);
    return false;
  }
  zel_size size = section->reloc_done ? section->cooked_size : section->raw_size;
  if (!inside(offset, count, size)) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  if (file->direction == ZEL_NO_DIRECTION || file->direction == ZEL_READ_DIRECTION) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  if (file->direction == ZEL_BOTH_DIRECTION) file->output_begun = true;
  if (!file->target->write_section_contents(file, section, source, offset, count)) return false;
  file->output_begun = true;
  return true;
}

bool zel_read_section_contents(zel *file, zel_section *section, void *destination,
                               zel_file_ptr offset, zel_size count) {
  if (section->flags & SEC_CONSTRUCTOR) {
    std::memset(destination, 0, count);
    return true;
  }
  if (!inside(offset, count, section->raw_size)) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  if (count == 0) return true;
  if (!(section->flags & SEC_HAS_CONTENTS)) {
    std::memset(destination, 0, count);
    return true;
  }
  if (section->flags & IN_MEMORY) {
    std::memcpy(destination, section->contents + offset, count);
    return true;
  }
  return file->target->read_contents(file, section, destination, offset, count);
}

}  // namespace objlib
