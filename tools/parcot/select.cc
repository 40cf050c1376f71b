// parcot's per-object step: reads the symbols in the target's compact form,
// keeps those the options ask for, orders them by name, value or size and
// hands them to the printing.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/util/util.h"
#include "tools/parcot/parcot.h"

namespace tools {

using namespace objlib;

namespace {

// The sort context, set before each sort: the host's quicksort passes only
// the two entries.
struct sort_context {
  // Has to be the object the entries being sorted came from, since each comparison converts them
  // through this file's target.
  zel *file;
  bool dynamic;
  // Two scratch symbols, because a comparison needs both converted entries at once; with one,
  // converting the second could overwrite the first.
  zel_symbol *left;
  zel_symbol *right;
};
sort_context sorting;

struct sized_entry {
  // Points into the compact array instead of copying the entry, so that array must stay in place,
  // unsorted and allocated, until the sized list is printed.
  const void *entry;
  uint32_t size;
};

// Turns one compact entry into a full symbol with the help of scratch. A failed conversion ends
// the run here, which is why callers use the result without a null check.
zel_symbol *convert(zel *file, bool dynamic, const void *entry, zel_symbol *scratch) {
  zel_symbol *symbol = file->target->compact_to_symbol(file, dynamic, entry, scratch);
  if (symbol == nullptr) tool_fatal_error(file->filename);
  return symbol;
}

// Symbol values are relative to their section, so the section's start is added: value 0x20 in a
// section at 0x1000 gives 0x1020. Without a section the value stands alone.
zel_vma address_of(const zel_symbol *symbol) {
  return symbol->value + (symbol->section != nullptr ? symbol->section->vma : 0);
}

// Nameless symbols come before named ones and are equal to each other, which keeps null away from
// strcmp.
int name_order(const zel_symbol *a, const zel_symbol *b) {
  if (a->name == nullptr) return b->name == nullptr ? 0 : -1;
  if (b->name == nullptr) return 1;
  return std::strcmp(a->name, b->name);
}

int compare_by_name(const void *a, const void *b) {
  return name_order(convert(sorting.file, sorting.dynamic, a, sorting.left),
                    convert(sorting.file, sorting.dynamic, b, sorting.right));
}

int compare_by_value(const void *a, const void *b) {
  const zel_symbol *x = convert(sorting.file, sorting.dynamic, a, sorting.left);
  const zel_symbol *y = convert(sorting.file, sorting.dynamic, b, sorting.right);
  bool x_undefined = zel_is_und_section(x->section);
  bool y_undefined = zel_is_und_section(y->section);
  // Undefined symbols precede defined ones whatever their values, and among themselves they are
  // ordered by name alone.
  if (x_undefined != y_undefined) return x_undefined ? -1 : 1;
  if (!x_undefined) {
    zel_vma xa = address_of(x), ya = address_of(y);
    if (xa != ya) return xa < ya ? -1 : 1;
  }
  return name_order(x, y);
}

int compare_by_name_reversed(const void *a, const void *b) { return -compare_by_name(a, b); }
int compare_by_value_reversed(const void *a, const void *b) { return -compare_by_value(a, b); }

using comparison = int (*)(const void *, const void *);
// Indexed by [value order][reverse].
const comparison sorters[2][2] = {{compare_by_name, compare_by_name_reversed},
                                  {compare_by_value, compare_by_value_reversed}};

bool names_compiler_marker(const char *name) {
  return name != nullptr &&
         (std::strstr(name, "orv_compiled") != nullptr || std::strstr(name, "kiv2_compiled") != nullptr);
}

// Besides flagged symbols, this accepts a name ending in ".o" or ".a": "x.o" passes, while "o" is
// too short to be tested.
bool looks_like_file_symbol(const zel_symbol *symbol) {
  if (symbol->flags & SYM_FILE) return true;
  if (symbol->name == nullptr) return false;
  size_t length = std::strlen(symbol->name);
  return length >= 2 && symbol->name[length - 2] == '.' &&
         (symbol->name[length - 1] == 'o' || symbol->name[length - 1] == 'a');
}

int size_sort_address_order(const void *a, const void *b) {
  const zel_symbol *x = convert(sorting.file, sorting.dynamic, a, sorting.left);
  const zel_symbol *y = convert(sorting.file, sorting.dynamic, b, sorting.right);
  zel_vma xa = address_of(x), ya = address_of(y);
  if (xa != ya) return xa < ya ? -1 : 1;
  // At equal addresses the section that starts lower goes first, so a symbol at the very end of
  // one section stays with its own section, ahead of those opening the next.
  zel_vma xs = x->section != nullptr ? x->section->vma : 0;
  zel_vma ys = y->section != nullptr ? y->section->vma : 0;
  if (xs != ys) return xs < ys ? -1 : 1;
  bool xm = names_compiler_marker(x->name), ym = names_compiler_marker(y->name);
  if (xm != ym) return xm ? -1 : 1;
  bool xf = looks_like_file_symbol(x), yf = looks_like_file_symbol(y);
  if (xf != yf) return xf ? -1 : 1;
  return name_order(x, y);
}

int compare_sizes(const void *a, const void *b) {
  const auto *x = static_cast<const sized_entry *>(a);
  const auto *y = static_cast<const sized_entry *>(b);
  int result;
  if (x->size != y->size)
    result = x->size < y->size ? -1 : 1;
  else
    result = name_order(convert(sorting.file, sorting.dynamic, x->entry, sorting.left),
                        convert(sorting.file, sorting.dynamic, y->entry, sorting.right));
  // Reversal happens here, not through a second function as in the sorters table, and it turns the
  // name order of equal sizes round as well.
  return options.reverse ? -result : result;
}

long select_listed_symbols(zel *file, bool dynamic, char *array, long count, unsigned entry_size) {
  zel_symbol *scratch = file->target->make_empty_symbol(file);
  if (scratch == nullptr) tool_fatal_error(file->filename);
  long kept = 0;
  for (long i = 0; i < count; i++) {
    char *entry = array + i * entry_size;
    const zel_symbol *symbol = convert(file, dynamic, entry, scratch);
    bool undefined = zel_is_und_section(symbol->section);
    bool keep;
    // Undefined-only takes precedence over external-only. The tests after this choice can only
    // drop symbols, so undefined-only together with defined-only keeps nothing.
    if (options.undefined_only)
      keep = undefined;
    else if (options.external_only)
      keep = (symbol->flags & (SYM_GLOBAL | SYM_WEAK)) || undefined ||
             zel_is_com_section(symbol->section);
    else
      keep = true;
    if (!options.debug_symbols && (symbol->flags & SYM_DEBUGGING)) keep = false;
    // Undefined and absolute symbols lie in no section whose extent could give them a size.
    if (options.size_order && (undefined || zel_is_abs_section(symbol->section))) keep = false;
    if (options.defined_only && undefined) keep = false;
    if (!keep) continue;
    // Closes the gaps in place, keeping the entries' order, which a listing under -p shows. The
    // target slot is never past the one being read: keeping entries 0, 2 and 3 moves 2 to slot 1
    // and 3 to slot 2.
    if (kept != i) std::memmove(array + kept * entry_size, entry, entry_size);
    kept++;
  }
  return kept;
}

long sort_by_size(zel *file, bool dynamic, char *array, long count, unsigned entry_size,
                  sized_entry **out) {
  // Sizes are distances between neighbours, so the address order must be in place first. Only
  // selected symbols are left in the array, so a distance runs to the next listed symbol, not to
  // one filtered out.
  std::qsort(array, static_cast<size_t>(count), entry_size, size_sort_address_order);
  auto *sized = static_cast<sized_entry *>(
      util::checked_malloc(static_cast<size_t>(count) * sizeof(sized_entry)));
  // The next symbol needs a scratch of its own, because the current one, held in sorting.left, is
  // still in use when the two are compared.
  zel_symbol *next_scratch = file->target->make_empty_symbol(file);
  if (next_scratch == nullptr) tool_fatal_error(file->filename);
  long stored = 0;
  for (long i = 0; i < count; i++) {
    const char *entry = array + i * entry_size;
    const zel_symbol *symbol = convert(file, dynamic, entry, sorting.left);
    zel_section *section = symbol->section;
    if (section == nullptr) continue;
    zel_vma address = address_of(symbol);
    uint32_t size;
    // A common symbol has no place in a section yet; its value holds its size.
    if (zel_is_com_section(section)) {
      size = symbol->value;
    } else {
      const zel_symbol *next =
          i + 1 < count ? convert(file, dynamic, array + (i + 1) * entry_size, next_scratch)
                        : nullptr;
      // The last symbol of a section extends to the section's end: at 0x1180 in a section at
      // 0x1000 of size 0x200, it gets 0x80.
      if (next != nullptr && next->section == section)
        size = address_of(next) - address;
      else
        size = section->vma + section->raw_size - address;
    }
    if (size == 0) continue;
    sized[stored].entry = entry;
    sized[stored].size = size;
    stored++;
  }
  std::qsort(sized, static_cast<size_t>(stored), sizeof(sized_entry), compare_sizes);
  *out = sized;
  return stored;
}

void print_symbol_list(zel *file, bool dynamic, char *array, long count, unsigned entry_size,
                       zel *archive) {
  zel_symbol *scratch = file->target->make_empty_symbol(file);
  if (scratch == nullptr) tool_fatal_error(file->filename);
  for (long i = 0; i < count; i++)
    print_one_symbol(file, convert(file, dynamic, array + i * entry_size, scratch), archive);
}

void print_sized_symbol_list(zel *file, bool dynamic, sized_entry *sized, long count,
                             zel *archive) {
  zel_symbol *scratch = file->target->make_empty_symbol(file);
  if (scratch == nullptr) tool_fatal_error(file->filename);
  for (long i = 0; i < count; i++) {
    zel_symbol *symbol = convert(file, dynamic, sized[i].entry, scratch);
    // The value column shows the size: printing adds the section address back.
    zel_vma section_address = symbol->section != nullptr ? symbol->section->vma : 0;
    // For size 0x40 in a section at 0x1000 this stores 0x40 - 0x1000, and adding 0x1000 gives 0x40
    // again.
    symbol->value = sized[i].size - section_address;
    print_one_symbol(file, symbol, archive);
  }
}

}  // namespace

// Lists the symbols (with -D the dynamic ones) of FILE, a member of ARCHIVE
// or null: "No symbols" or "no symbols" when there are none, else the
// symbols the options select, sorted by name or value (reversed with -r),
// by size with --size-sort, or in their order with -p. A read failure is
// fatal.
void list_object_symbols(zel *file, zel *archive) {
  bool dynamic = options.dynamic != 0;
  // The flag speaks for the ordinary symbols only, so a dynamic listing goes on to the read
  // without it.
  if (!dynamic && !(file->file_flags & HAS_SYMS)) {
    std::printf("No symbols in \"%s\".\n", file->filename);
    return;
  }
  void *compact = nullptr;
  unsigned entry_size = 0;
  long count = file->target->read_compact_symbols(file, dynamic, &compact, &entry_size);
  if (count < 0) tool_fatal_error(file->filename);
  if (count == 0) {
    // Flushed first so that the message on stderr follows the listings already printed when both
    // streams go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: no symbols\n", file->filename);
    std::free(compact);
    return;
  }
  char *array = static_cast<char *>(compact);
  // Selection may leave nothing; that prints no message, as the check for none came before it.
  count = select_listed_symbols(file, dynamic, array, count, entry_size);

  // --size-sort needs the sizes that only its ordering computes, so it
  // orders the symbols even under -p.
  sized_entry *sized = nullptr;
  if (!options.no_sort || options.size_order) {
    // Must be filled before either kind of sort: the comparisons read it, and sort_by_size also
    // borrows its left scratch.
    sorting.file = file;
    sorting.dynamic = dynamic;
    sorting.left = file->target->make_empty_symbol(file);
    sorting.right = file->target->make_empty_symbol(file);
    if (sorting.left == nullptr || sorting.right == nullptr) tool_fatal_error(file->filename);
    if (!options.size_order)
      std::qsort(array, static_cast<size_t>(count), entry_size,
                 sorters[options.value_order != 0][options.reverse != 0]);
    else
      count = sort_by_size(file, dynamic, array, count, entry_size, &sized);
  }
  if (!options.size_order)
    print_symbol_list(file, dynamic, array, count, entry_size, archive);
  else
    print_sized_symbol_list(file, dynamic, sized, count, archive);
  // Freed only after printing, since the sized list points into the compact array; without
  // --size-sort it is null, which free accepts.
  std::free(sized);
  std::free(compact);
  discard_line_caches();
}

}  // namespace tools
