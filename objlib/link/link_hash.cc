// The link hash table: initialisation, entries, lookup (plain and honouring
// symbol wrapping), traversal and the undefined list; and link orders.
#include <cstdlib>
#include <cstring>

#include "objlib/file/target_slots.h"
#include "objlib/link/internal.h"
#include "objlib/link/link.h"

namespace objlib {

namespace {

constexpr uint32_t LINK_HASH_SIZE = 4051;
// Indirect and warning entries that lead back to themselves would be
// followed for ever; a chain longer than this is taken as such a cycle.
constexpr int MAX_FOLLOW = 100000;

zel_link_hash_entry *lookup_with_buffer(zel_link_info *info, char leading, const char *prefix,
                                        const char *rest, bool create, bool follow) {
  size_t size = std::strlen(rest) + std::strlen(prefix) + 2;
  auto *name = static_cast<char *>(zel_heap_alloc(size));
  if (name == nullptr) return nullptr;
  char *p = name;
  if (leading != '\0') *p++ = leading;
  std::strcpy(p, prefix);
  std::strcat(p, rest);
  zel_link_hash_entry *entry = zel_link_hash_lookup(info->hash, name, create, true, follow);
  std::free(name);
  return entry;
}

}  // namespace

bool zel_link_hash_table_init(zel_link_hash_table *table, zel *file,
                              zel_hash_new_entry_routine routine) {
  table->creator = file->target;
  table->undefs = nullptr;
  table->undefs_tail = nullptr;
  table->commons_made = 0;
  return zel_hash_table_init_sized(&table->table, routine, LINK_HASH_SIZE);
}

zel_hash_entry *zel_link_hash_new_entry(zel_hash_entry *entry, zel_hash_table *table,
                                        const char *name) {
  if (entry == nullptr) {
    entry = static_cast<zel_hash_entry *>(zel_hash_table_alloc_bytes(table, sizeof(zel_link_hash_entry)));
    if (entry == nullptr) return nullptr;
  }
  entry = zel_hash_new_entry_default(entry, table, name);
  if (entry == nullptr) return nullptr;
  auto *link_entry = reinterpret_cast<zel_link_hash_entry *>(entry);
  link_entry->type = ZEL_LINK_HASH_NEW;
  link_entry->next = nullptr;
  std::memset(&link_entry->u, 0, sizeof link_entry->u);
  return entry;
}

zel_link_hash_entry *zel_link_hash_lookup(zel_link_hash_table *table, const zel_hash_name &name,
                                          bool create, bool copy, bool follow) {
  auto *entry = reinterpret_cast<zel_link_hash_entry *>(zel_hash_lookup(&table->table, name, create, copy));
  if (follow) {
    for (int hops = 0; entry != nullptr && (entry->type == ZEL_LINK_HASH_INDIRECT ||
                                            entry->type == ZEL_LINK_HASH_WARNING);
         hops++) {
      if (hops == MAX_FOLLOW) {
        zel_set_error_code(ZEL_ERROR_BAD_VALUE);
        return nullptr;
      }
      entry = entry->u.i.link;
    }
  }
  return entry;
}

zel_link_hash_entry *zel_link_hash_lookup(zel_link_hash_table *table, const char *name,
                                          bool create, bool copy, bool follow) {
  return zel_link_hash_lookup(table, zel_hash_name_of(name), create, copy, follow);
}

zel_link_hash_entry *zel_link_hash_lookup_wrapped(zel *file, zel_link_info *info,
                                                  const zel_hash_name &name, bool create,
                                                  bool copy, bool follow) {
  if (info->wrap_hash == nullptr) return zel_link_hash_lookup(info->hash, name, create, copy, follow);
  char leading = file->target->symbol_leading_char;
  const char *l = name.string;
  if (leading != '\0' && *l == leading) l++;
  if (zel_hash_lookup(info->wrap_hash, l, false, false) != nullptr)
    return lookup_with_buffer(info, leading, "__wrap_", l, create, follow);
  if (std::strncmp(l, "__real_", 7) == 0 && zel_hash_lookup(info->wrap_hash, l + 7, false, false) != nullptr)
    return lookup_with_buffer(info, leading, "", l + 7, create, follow);
  return zel_link_hash_lookup(info->hash, name, create, copy, follow);
}

zel_link_hash_entry *zel_link_hash_lookup_wrapped(zel *file, zel_link_info *info,
                                                  const char *name, bool create, bool copy,
                                                  bool follow) {
  return zel_link_hash_lookup_wrapped(file, info, zel_hash_name_of(name), create, copy, follow);
}

// Visits the entries in the order of the plain walk, bucket by bucket and
// along each chain as it stands when the walk reaches it, so a routine that
// changes the table sees what the plain walk would show it.  A large link's
// entries lie scattered in memory and a chain is one wait per entry; so
// before the walk enters a group of buckets their chains are run through
// side by side, which brings the entries and their names near while the
// waits overlap.  That pass only reads.
void zel_link_hash_traverse(zel_link_hash_table *table,
                            bool (*routine)(zel_link_hash_entry *, void *), void *data) {
  constexpr uint32_t GROUP = 16;
  zel_hash_table *hash = &table->table;
  for (uint32_t first = 0; first < hash->bucket_count; first += GROUP) {
    uint32_t end = first + GROUP < hash->bucket_count ? first + GROUP : hash->bucket_count;
    zel_hash_entry *cursors[GROUP];
    uint32_t active = 0;
    for (uint32_t b = first; b < end; b++)
      if (hash->buckets[b] != nullptr) cursors[active++] = hash->buckets[b];
    while (active > 0) {
      for (uint32_t k = 0; k < active;) {
        // An entry of the larger kinds spans up to three cache lines; a
        // defined one is placed by its section's.
        auto *entry = reinterpret_cast<const zel_link_hash_entry *>(cursors[k]);
        __builtin_prefetch(reinterpret_cast<const char *>(entry) + 64);
        __builtin_prefetch(reinterpret_cast<const char *>(entry) + 120);
        __builtin_prefetch(entry->root.string);
        if (zel_link_hash_is_defined(entry) && entry->u.def.section != nullptr) {
          __builtin_prefetch(entry->u.def.section);
          __builtin_prefetch(reinterpret_cast<const char *>(entry->u.def.section) + 64);
        }
        cursors[k] = cursors[k]->next;
        if (cursors[k] == nullptr) cursors[k] = cursors[--active];
        else k++;
      }
    }
    for (uint32_t b = first; b < end; b++)
      for (zel_hash_entry *entry = hash->buckets[b]; entry != nullptr; entry = entry->next)
        if (!routine(reinterpret_cast<zel_link_hash_entry *>(entry), data)) return;
  }
}

void zel_link_add_undef(zel_link_hash_table *table, zel_link_hash_entry *entry) {
  if (entry->next != nullptr) zel_assertion_failed("linker", __LINE__);
  if (table->undefs_tail != nullptr)
    table->undefs_tail->next = entry;
  else
    table->undefs = entry;
  table->undefs_tail = entry;
}

zel_hash_entry *zel_generic_link_hash_new_entry(zel_hash_entry *entry, zel_hash_table *table,
                                                const char *name) {
  if (entry == nullptr) {
    entry = static_cast<zel_hash_entry *>(
        zel_hash_table_alloc_bytes(table, sizeof(zel_generic_link_hash_entry)));
    if (entry == nullptr) return nullptr;
  }
  entry = zel_link_hash_new_entry(entry, table, name);
  if (entry == nullptr) return nullptr;
  auto *generic = reinterpret_cast<zel_generic_link_hash_entry *>(entry);
  generic->written = false;
  generic->sym = nullptr;
  return entry;
}

zel_link_hash_table *zel_generic_link_hash_table_create(zel *file) {
  auto *table = static_cast<zel_link_hash_table *>(zel_file_alloc(file, sizeof(zel_link_hash_table)));
  if (table == nullptr) return nullptr;
  if (!zel_link_hash_table_init(table, file, zel_generic_link_hash_new_entry)) return nullptr;
  return table;
}

zel_link_order *zel_new_link_order(zel *file, zel_section *section) {
  auto *order = static_cast<zel_link_order *>(zel_file_alloc_zeroed(file, sizeof(zel_link_order)));
  if (order == nullptr) return nullptr;
  if (section->link_order_tail == nullptr)
    section->link_order_head = order;
  else
    section->link_order_tail->next = order;
  section->link_order_tail = order;
  return order;
}

unsigned zel_count_link_order_relocs(zel_link_order *first) {
  unsigned count = 0;
  for (zel_link_order *order = first; order != nullptr; order = order->next)
    if (order->type == ZEL_SECTION_RELOC_LINK_ORDER || order->type == ZEL_SYMBOL_RELOC_LINK_ORDER)
      count++;
  return count;
}

bool zel_generic_split_link_section(zel *, zel_section *) { return false; }

}  // namespace objlib
