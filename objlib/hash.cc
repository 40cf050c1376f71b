// The generic string hash table and the writers' string table.
#include <cstdlib>
#include <cstring>

#include "objlib/objlib.h"

namespace objlib {

namespace {

// Keeps strings in chained hash buckets, with the bucket arrays, the entries and any copied
// strings taken from one obstack per table, so that zel_hash_table_free drops them all at once.
// The table's new_entry routine builds the entries, which lets a user put zel_hash_entry at the
// front of a larger struct. Inserting or replacing an entry raises its bucket's version, and that
// tells a cached probe that its answer is stale. The string table finds repeated strings through
// the hash table and keeps its own list in offset order for writing.
void *chunk_allocate(long size) { return std::malloc(static_cast<size_t>(size)); }
void chunk_release(void *chunk) { std::free(chunk); }

}  // namespace

uint32_t zel_hash_string(const char *string) {
  uint32_t h = 0;
  uint32_t length = 0;
  // Bytes are read as unsigned, so a character above 127 hashes alike whether or not plain char is
  // signed.
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(string); *p; p++) {
    uint32_t c = *p;
    h += c + (c << 17);
    h ^= h >> 2;
    length++;
  }
  h += length + (length << 17);
  h ^= h >> 2;
  return h;
}

// The bucket count must not be zero, since lookups take the hash modulo it. After a failure
// nothing is left to free.
bool zel_hash_table_init_sized(zel_hash_table *table, zel_hash_new_entry_routine routine,
                               uint32_t bucket_count) {
  size_t bytes = size_t{bucket_count} * sizeof(zel_hash_entry *);
  if (!obstack_lib::_obstack_begin(&table->memory, static_cast<long>(bytes), 0, chunk_allocate,
                                   chunk_release)) {
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return false;
  }
  table->buckets = static_cast<zel_hash_entry **>(
      obstack_lib::obstack_alloc(&table->memory, static_cast<long>(bytes)));
  if (table->buckets == nullptr) {
    obstack_lib::obstack_free(&table->memory, nullptr);
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return false;
  }
  std::memset(table->buckets, 0, bytes);
  size_t version_bytes = size_t{bucket_count} * sizeof(uint32_t);
  table->bucket_versions = static_cast<uint32_t *>(
      obstack_lib::obstack_alloc(&table->memory, static_cast<long>(version_bytes)));
  if (table->bucket_versions == nullptr) {
    obstack_lib::obstack_free(&table->memory, nullptr);
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return false;
  }
  // Versions start at zero and match the buckets one for one.
  std::memset(table->bucket_versions, 0, version_bytes);
  table->bucket_count = bucket_count;
  table->new_entry = routine;
  return true;
}

bool zel_hash_table_init(zel_hash_table *table, zel_hash_new_entry_routine routine) {
  return zel_hash_table_init_sized(table, routine, ZEL_HASH_DEFAULT_SIZE);
}

void zel_hash_table_free(zel_hash_table *table) {
  obstack_lib::obstack_free(&table->memory, nullptr);
}

// Finds the string or, with create, adds it. Without copy the entry keeps the caller's pointer, so
// that string must live as long as the table. Null means not found, or out of memory when create
// is set.
zel_hash_entry *zel_hash_lookup(zel_hash_table *table, const char *string, bool create,
                                bool copy) {
  uint32_t hash = zel_hash_string(string);
  uint32_t bucket = hash % table->bucket_count;
  for (zel_hash_entry *entry = table->buckets[bucket]; entry != nullptr; entry = entry->next)
    if (entry->hash == hash && std::strcmp(entry->string, string) == 0) return entry;
  if (!create) return nullptr;
  zel_hash_entry *entry = table->new_entry(nullptr, table, string);
  if (entry == nullptr) return nullptr;
  if (copy) {
    size_t length = std::strlen(string) + 1;
    auto *text = static_cast<char *>(zel_hash_table_alloc_bytes(table, length));
    // The entry is not linked yet, so failing here leaves the bucket as it was.
    if (text == nullptr) return nullptr;
    std::memcpy(text, string, length);
    string = text;
  }
  entry->string = string;
  entry->hash = hash;
  entry->next = table->buckets[bucket];
  table->buckets[bucket] = entry;
  table->bucket_versions[bucket]++;
  return entry;
}

// Repeats a lookup cheaply through a probe the caller keeps for one string. State 0 is a fresh
// probe, 1 has the hash, 2 also has an answer. The answer may be null, so a miss is remembered
// too. A probe must not be reused for another string, because the stored hash is not checked
// against it.
zel_hash_entry *zel_hash_lookup_probed(zel_hash_table *table, const char *string,
                                       zel_hash_probe *probe) {
  if (probe->state == 0) {
    probe->hash = zel_hash_string(string);
    probe->state = 1;
  }
  uint32_t bucket = probe->hash % table->bucket_count;
  uint32_t version = table->bucket_versions[bucket];
  // An unchanged version means nothing was added to or replaced in this bucket since the answer
  // was stored.
  if (probe->state == 2 && probe->version == version) return probe->entry;
  zel_hash_entry *found = nullptr;
  for (zel_hash_entry *entry = table->buckets[bucket]; entry != nullptr; entry = entry->next)
    if (entry->hash == probe->hash && std::strcmp(entry->string, string) == 0) {
      found = entry;
      break;
    }
  probe->entry = found;
  probe->version = version;
  probe->state = 2;
  return found;
}

// Rewrites just the link that led to the old entry. The new entry must already carry the old one's
// next pointer, hash and string, or the rest of the chain is lost.
void zel_hash_replace(zel_hash_table *table, zel_hash_entry *old_entry,
                      zel_hash_entry *new_entry) {
  uint32_t bucket = old_entry->hash % table->bucket_count;
  for (zel_hash_entry **link = &table->buckets[bucket]; *link != nullptr; link = &(*link)->next) {
    if (*link == old_entry) {
      *link = new_entry;
      table->bucket_versions[bucket]++;
      return;
    }
  }
  // An old entry that is not in its bucket is a caller's error, and there is no result to report
  // it with.
  std::abort();
}

// Allocates a plain entry when given none. A derived routine allocates its larger struct first and
// passes it in, and then it comes back unchanged.
zel_hash_entry *zel_hash_new_entry_default(zel_hash_entry *entry, zel_hash_table *table,
                                           const char *) {
  if (entry == nullptr)
    entry = static_cast<zel_hash_entry *>(zel_hash_table_alloc_bytes(table, sizeof *entry));
  return entry;
}

void *zel_hash_table_alloc_bytes(zel_hash_table *table, size_t size) {
  void *block = obstack_lib::obstack_alloc(&table->memory, static_cast<long>(size));
  if (block == nullptr && size != 0) zel_set_error_code(ZEL_ERROR_NO_MEMORY);
  return block;
}

// Stops at the first false from the routine. The next pointer is read after the call, so the
// routine must leave the entry's link usable.
void zel_hash_walk(zel_hash_table *table, bool (*routine)(zel_hash_entry *, void *),
                   void *argument) {
  for (uint32_t bucket = 0; bucket < table->bucket_count; bucket++)
    for (zel_hash_entry *entry = table->buckets[bucket]; entry != nullptr; entry = entry->next)
      if (!routine(entry, argument)) return;
}

// ---------------------------------------------------------------------------
// String tables

namespace {

zel_hash_entry *string_table_new_entry(zel_hash_entry *entry, zel_hash_table *table,
                                       const char *string) {
  if (entry == nullptr) {
    entry = static_cast<zel_hash_entry *>(
        zel_hash_table_alloc_bytes(table, sizeof(zel_string_table_entry)));
    if (entry == nullptr) return nullptr;
  }
  entry = zel_hash_new_entry_default(entry, table, string);
  auto *string_entry = reinterpret_cast<zel_string_table_entry *>(entry);
  // This offset marks a string that has no place in the table yet; zel_string_table_add tests for
  // it to tell a new entry from a repeated one.
  string_entry->offset = 0xffffffffu;
  string_entry->next_in_order = nullptr;
  return entry;
}

}  // namespace

zel_string_table *zel_string_table_create() {
  auto *table = static_cast<zel_string_table *>(zel_heap_alloc_zeroed(sizeof(zel_string_table)));
  if (table == nullptr) return nullptr;
  if (!zel_hash_table_init(&table->table, string_table_new_entry)) {
    std::free(table);
    return nullptr;
  }
  return table;
}

void zel_string_table_free(zel_string_table *table) {
  zel_hash_table_free(&table->table);
  std::free(table);
}

// Returns the string's offset, or 0xffffffff when memory runs out. With hash set, a repeated
// string gets its first offset back.
uint32_t zel_string_table_add(zel_string_table *table, const char *string, bool hash,
                              bool copy) {
  zel_string_table_entry *entry;
  if (hash) {
    entry = reinterpret_cast<zel_string_table_entry *>(
        zel_hash_lookup(&table->table, string, true, copy));
    if (entry == nullptr) return 0xffffffffu;
    if (entry->offset != 0xffffffffu) return entry->offset;
  } else {
    // An unhashed string gets an entry outside the buckets, so later hashed additions do not find
    // it and equal strings are stored again.
    entry = reinterpret_cast<zel_string_table_entry *>(
        zel_hash_table_alloc_bytes(&table->table, sizeof(zel_string_table_entry)));
    if (entry == nullptr) return 0xffffffffu;
    if (copy) {
      size_t length = std::strlen(string) + 1;
      auto *text = static_cast<char *>(zel_hash_table_alloc_bytes(&table->table, length));
      if (text == nullptr) return 0xffffffffu;
      std::memcpy(text, string, length);
      string = text;
    }
    entry->root.next = nullptr;
    entry->root.string = string;
    entry->root.hash = 0;
    entry->next_in_order = nullptr;
  }
  // Offsets count the ending null: "ab" gets 0 and "c" gets 3, leaving a total of 5. Adding "ab"
  // again with hash set returns 0.
  entry->offset = table->total_size;
  table->total_size += static_cast<uint32_t>(std::strlen(entry->root.string) + 1);
  if (table->last == nullptr)
    table->first = entry;
  else
    table->last->next_in_order = entry;
  table->last = entry;
  return entry->offset;
}

uint32_t zel_string_table_size(const zel_string_table *table) { return table->total_size; }

// Follows the order of addition, which is also offset order, so each string lands at its offset
// from where writing began.
bool zel_string_table_write(zel *file, zel_string_table *table) {
  for (zel_string_table_entry *entry = table->first; entry != nullptr;
       entry = entry->next_in_order) {
    zel_size length = static_cast<zel_size>(std::strlen(entry->root.string) + 1);
    if (zel_file_write(entry->root.string, 1, length, file) != length) return false;
  }
  return true;
}

}  // namespace objlib
