// The generic string hash table and the writers' string table.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "objlib/file/internal.h"
#include "objlib/objlib.h"

namespace objlib {

// The name index beside the buckets: open addressing with linear probing,
// keyed by a 64-bit hash of the whole name, at most half full, doubled as
// entries arrive.  It points at the entries the chains hold, so a lookup
// finds the entry a walk of its chain would, and the chains keep their
// order for the walks.  A slot is one word, the entry's address with the
// top bits of the key above it, so that a probe passes over the slots of
// other names, and finds the free place for a new name, without reading
// their entries.  The low half of each slot's key, where the slot's probe
// starts, stands in a second array that only growing reads.  The index
// lives on the host heap, since it is replaced when it grows.
struct zel_hash_name_index {
  uint64_t *slots;  // 0: free
  uint32_t *homes;
  uint32_t mask;
  uint32_t used;
};

namespace {

constexpr uint32_t NAME_INDEX_FIRST_SIZE = 64;
// The bits of a slot that hold the entry's address: the addresses a
// 64-bit host gives a program fit in 48 (an entry whose address does not
// makes the table give its index up).
constexpr unsigned ADDRESS_BITS = sizeof(uintptr_t) >= 8 ? 48 : 32;
constexpr uint64_t ADDRESS_MASK = (uint64_t{1} << ADDRESS_BITS) - 1;

uint64_t tag_of(uint64_t key) { return key & ~ADDRESS_MASK; }

zel_hash_entry *entry_in(uint64_t slot) {
  return reinterpret_cast<zel_hash_entry *>(static_cast<uintptr_t>(slot & ADDRESS_MASK));
}

// The slot word of ENTRY under KEY; 0 when its address does not fit.
uint64_t slot_of(const zel_hash_entry *entry, uint64_t key) {
  uint64_t address = reinterpret_cast<uintptr_t>(entry);
  if (address & ~ADDRESS_MASK) return 0;
  return address | tag_of(key);
}

uint64_t word_at(const char *p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

uint32_t half_word_at(const char *p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}

// The LENGTH (below 8) bytes at P as one word that tells apart any two
// runs of bytes of that length, read without a call: two 4-byte loads that
// overlap, or the first, middle and last bytes.
uint64_t short_word(const char *p, size_t length) {
  if (length >= 4) return half_word_at(p) | uint64_t{half_word_at(p + length - 4)} << 32;
  if (length == 0) return 0;
  auto byte = [p](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
  return byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16;
}

// Mixes the name eight bytes at a time; every step is one-to-one in the
// state and in the word, so names of one length that differ in a single
// word never share a key.
uint64_t name_key(const char *string, size_t length) {
  constexpr uint64_t MULTIPLIER = 0xbf58476d1ce4e5b9ull;
  uint64_t h = 0x9e3779b97f4a7c15ull ^ length;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    h = (h ^ word_at(string + i)) * MULTIPLIER;
    h ^= h >> 29;
  }
  h = (h ^ short_word(string + i, length - i)) * MULTIPLIER;
  h ^= h >> 32;
  h *= 0x94d049bb133111ebull;
  h ^= h >> 29;
  return h;
}

// Room for SIZE slots: SLOTS cleared, HOMES not.
bool make_slots(uint32_t size, uint64_t **slots, uint32_t **homes) {
  *slots = static_cast<uint64_t *>(std::calloc(size, sizeof **slots));
  *homes = static_cast<uint32_t *>(std::malloc(size_t{size} * sizeof **homes));
  if (*slots != nullptr && *homes != nullptr) return true;
  std::free(*slots);
  std::free(*homes);
  return false;
}

zel_hash_name_index *make_name_index(uint32_t size) {
  auto *index = static_cast<zel_hash_name_index *>(std::malloc(sizeof(zel_hash_name_index)));
  if (index == nullptr) return nullptr;
  if (!make_slots(size, &index->slots, &index->homes)) {
    std::free(index);
    return nullptr;
  }
  index->mask = size - 1;
  index->used = 0;
  return index;
}

void drop_name_index(zel_hash_table *table) {
  if (table->name_index == nullptr) return;
  std::free(table->name_index->slots);
  std::free(table->name_index->homes);
  std::free(table->name_index);
  table->name_index = nullptr;
}

// Symbol names are short: they are compared a word at a time, the last
// word overlapping the one before.
bool same_bytes(const char *a, const char *b, size_t length) {
  if (length < 8) return short_word(a, length) == short_word(b, length);
  for (size_t i = 0; i + 8 < length; i += 8)
    if (word_at(a + i) != word_at(b + i)) return false;
  return word_at(a + length - 8) == word_at(b + length - 8);
}

bool same_name(const zel_hash_entry *entry, const zel_hash_name &name) {
  return entry->length == name.length && same_bytes(entry->string, name.string, name.length);
}

// The slot holding the entry of NAME, or the free slot where it would go.
uint64_t *find_slot(zel_hash_name_index *index, const zel_hash_name &name) {
  uint64_t tag = tag_of(name.key);
  for (uint32_t i = static_cast<uint32_t>(name.key) & index->mask;; i = (i + 1) & index->mask) {
    uint64_t *s = &index->slots[i];
    if (*s == 0 || (tag_of(*s) == tag && same_name(entry_in(*s), name))) return s;
  }
}

// The free place for a slot whose probe starts at HOME.
uint32_t free_place(const uint64_t *slots, uint32_t mask, uint32_t home) {
  uint32_t i = home & mask;
  while (slots[i] != 0) i = (i + 1) & mask;
  return i;
}

// Moves the index's slots to a table of NEW_SIZE (a power of two larger
// than the old one).
bool resize_name_index(zel_hash_name_index *index, uint32_t new_size) {
  uint32_t old_size = index->mask + 1;
  uint64_t *slots;
  uint32_t *homes;
  if (!make_slots(new_size, &slots, &homes)) return false;
  uint32_t mask = new_size - 1;
  for (uint32_t k = 0; k < old_size; k++) {
    if (index->slots[k] == 0) continue;
    uint32_t i = free_place(slots, mask, index->homes[k]);
    slots[i] = index->slots[k];
    homes[i] = index->homes[k];
  }
  std::free(index->slots);
  std::free(index->homes);
  index->slots = slots;
  index->homes = homes;
  index->mask = mask;
  return true;
}

bool grow_name_index(zel_hash_name_index *index) {
  uint32_t old_size = index->mask + 1;
  if (old_size > UINT32_MAX / 4) return false;
  return resize_name_index(index, old_size * 2);
}

// Enters a new entry, whose name the index lacks.  When the index cannot
// grow, or cannot hold the entry's address, it is given up: the chains
// alone still find every entry.
void index_entry(zel_hash_table *table, uint64_t key, zel_hash_entry *entry) {
  zel_hash_name_index *index = table->name_index;
  uint64_t slot = slot_of(entry, key);
  if (slot == 0 || (2 * (index->used + 1) > index->mask + 1 && !grow_name_index(index))) {
    drop_name_index(table);
    return;
  }
  uint32_t i = free_place(index->slots, index->mask, static_cast<uint32_t>(key));
  index->slots[i] = slot;
  index->homes[i] = static_cast<uint32_t>(key);
  index->used++;
}

// A walk of NAME's chain, for a table without its name index.
zel_hash_entry *chain_lookup(zel_hash_table *table, const char *string, uint32_t hash) {
  for (zel_hash_entry *entry = table->buckets[hash % table->bucket_count]; entry != nullptr;
       entry = entry->next)
    if (entry->hash == hash && std::strcmp(entry->string, string) == 0) return entry;
  return nullptr;
}

}  // namespace

zel_hash_name zel_hash_name_of(const char *string) {
  size_t length = std::strlen(string);
  return {string, length, name_key(string, length)};
}

uint32_t zel_hash_string(const char *string) {
  uint32_t h = 0;
  uint32_t length = 0;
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
  std::memset(table->bucket_versions, 0, version_bytes);
  table->bucket_count = bucket_count;
  table->new_entry = routine;
  table->name_index = make_name_index(NAME_INDEX_FIRST_SIZE);
  return true;
}

bool zel_hash_table_init(zel_hash_table *table, zel_hash_new_entry_routine routine) {
  return zel_hash_table_init_sized(table, routine, ZEL_HASH_DEFAULT_SIZE);
}

uint32_t zel_hash_count(const zel_hash_table *table) {
  return table->name_index != nullptr ? table->name_index->used : 0;
}

void zel_hash_reserve(zel_hash_table *table, uint32_t count) {
  zel_hash_name_index *index = table->name_index;
  if (index == nullptr) return;
  uint64_t size = uint64_t{index->mask} + 1;
  while (size < 2 * (uint64_t{count} + 1)) size *= 2;
  if (size == uint64_t{index->mask} + 1 || size > UINT32_MAX / 2) return;
  // A table that cannot be had now still grows step by step later.
  resize_name_index(index, static_cast<uint32_t>(size));
}

void zel_hash_table_free(zel_hash_table *table) {
  drop_name_index(table);
  obstack_lib::obstack_free(&table->memory, nullptr);
}

zel_hash_entry *zel_hash_lookup(zel_hash_table *table, const zel_hash_name &name, bool create,
                                bool copy) {
  // With the index a name found costs no bucket hash: that is wanted only
  // for an entry that is made.
  uint32_t hash = 0;
  if (table->name_index != nullptr) {
    zel_hash_entry *found = entry_in(*find_slot(table->name_index, name));
    if (found != nullptr || !create) return found;
    hash = zel_hash_string(name.string);
  } else {
    hash = zel_hash_string(name.string);
    zel_hash_entry *found = chain_lookup(table, name.string, hash);
    if (found != nullptr || !create) return found;
  }
  uint32_t bucket = hash % table->bucket_count;
  zel_hash_entry *entry = table->new_entry(nullptr, table, name.string);
  if (entry == nullptr) return nullptr;
  const char *string = name.string;
  if (copy) {
    auto *text = static_cast<char *>(zel_hash_table_alloc_bytes(table, name.length + 1));
    if (text == nullptr) return nullptr;
    std::memcpy(text, string, name.length + 1);
    string = text;
  }
  entry->string = string;
  entry->hash = hash;
  entry->length = static_cast<uint32_t>(name.length);
  entry->next = table->buckets[bucket];
  table->buckets[bucket] = entry;
  table->bucket_versions[bucket]++;
  if (table->name_index != nullptr) index_entry(table, name.key, entry);
  return entry;
}

zel_hash_entry *zel_hash_lookup(zel_hash_table *table, const char *string, bool create,
                                bool copy) {
  if (table->name_index == nullptr) {
    zel_hash_name name{string, std::strlen(string), 0};
    return zel_hash_lookup(table, name, create, copy);
  }
  return zel_hash_lookup(table, zel_hash_name_of(string), create, copy);
}

void zel_hash_prefetch(zel_hash_table *table, const zel_hash_name &name, int step,
                       size_t entry_size) {
  zel_hash_name_index *index = table->name_index;
  if (index == nullptr) return;
  uint32_t i = static_cast<uint32_t>(name.key) & index->mask;
  if (step == 0) {
    __builtin_prefetch(&index->slots[i]);
    return;
  }
  // The first slot of the probe with the name's tag holds, most likely,
  // the name's entry.
  uint64_t tag = tag_of(name.key);
  for (;; i = (i + 1) & index->mask) {
    uint64_t slot = index->slots[i];
    if (slot == 0) return;
    if (tag_of(slot) != tag) continue;
    if (step == 1) {
      // Every cache line the entry touches.
      uintptr_t first = reinterpret_cast<uintptr_t>(entry_in(slot));
      for (uintptr_t line = first & ~uintptr_t{63}; line < first + entry_size; line += 64)
        __builtin_prefetch(reinterpret_cast<const void *>(line));
    } else {
      __builtin_prefetch(entry_in(slot)->string);
    }
    return;
  }
}

zel_hash_entry *zel_hash_lookup_probed(zel_hash_table *table, const char *string,
                                       zel_hash_probe *probe) {
  if (probe->state == 0) {
    probe->hash = zel_hash_string(string);
    probe->state = 1;
  }
  uint32_t bucket = probe->hash % table->bucket_count;
  uint32_t version = table->bucket_versions[bucket];
  if (probe->state == 2 && probe->version == version) return probe->entry;
  zel_hash_entry *found = nullptr;
  if (table->name_index != nullptr) {
    if (!probe->name_known) {
      zel_hash_name name = zel_hash_name_of(string);
      probe->length = static_cast<uint32_t>(name.length);
      probe->key = name.key;
      probe->name_known = true;
    }
    found = entry_in(*find_slot(table->name_index, {string, probe->length, probe->key}));
  } else {
    found = chain_lookup(table, string, probe->hash);
  }
  probe->entry = found;
  probe->version = version;
  probe->state = 2;
  return found;
}

namespace {

// The index follows a replacement; one that changes the name (which no
// caller does) gives the index up rather than let it disagree with the
// chains.  The new entry takes the old one's length with its name.
void replace_in_index(zel_hash_table *table, zel_hash_entry *old_entry,
                      zel_hash_entry *new_entry) {
  if (std::strcmp(old_entry->string, new_entry->string) != 0) {
    new_entry->length = static_cast<uint32_t>(std::strlen(new_entry->string));
    drop_name_index(table);
    return;
  }
  new_entry->length = old_entry->length;
  zel_hash_name_index *index = table->name_index;
  if (index == nullptr) return;
  zel_hash_name name{old_entry->string, old_entry->length,
                     name_key(old_entry->string, old_entry->length)};
  uint64_t *s = find_slot(index, name);
  if (entry_in(*s) != old_entry) return;
  *s = slot_of(new_entry, name.key);
  if (*s == 0) drop_name_index(table);
}

}  // namespace

void zel_hash_replace(zel_hash_table *table, zel_hash_entry *old_entry,
                      zel_hash_entry *new_entry) {
  uint32_t bucket = old_entry->hash % table->bucket_count;
  for (zel_hash_entry **link = &table->buckets[bucket]; *link != nullptr; link = &(*link)->next) {
    if (*link == old_entry) {
      *link = new_entry;
      table->bucket_versions[bucket]++;
      replace_in_index(table, old_entry, new_entry);
      return;
    }
  }
  std::abort();
}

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

namespace {

void append_in_order(zel_string_table *table, zel_string_table_entry *entry) {
  if (table->last == nullptr)
    table->first = entry;
  else
    table->last->next_in_order = entry;
  table->last = entry;
}

// The first run of a streak of strings added unhashed, and the most a run
// holds: each run that follows the one before in write order is twice as
// large as it, up to the most.
constexpr uint32_t RUN_FIRST_SIZE = 256;
constexpr uint32_t RUN_MOST_SIZE = 64 * 1024;

}  // namespace

// Strings added unhashed are copied one after another, each with its
// terminating zero byte, into runs of the table's memory: a run is one
// entry in write order, whose string is all of its strings (its length one
// less than the bytes it holds), so that a table of many names holds their
// bytes rather than an entry for each.  A string that does not fit the last
// run, or comes after a hashed one, starts a new run.
uint32_t zel_string_table_add_unhashed(zel_string_table *table, const char *string, size_t length) {
  size_t size = length + 1;
  if (table->run == nullptr || table->run != table->last ||
      table->run_capacity - table->run_used < size) {
    bool streak = table->run != nullptr && table->run == table->last;
    size_t capacity =
        streak ? std::min<size_t>(size_t{table->run_capacity} * 2, RUN_MOST_SIZE) : RUN_FIRST_SIZE;
    if (capacity < size) capacity = size;
    if (capacity > UINT32_MAX) {
      zel_set_error_code(ZEL_ERROR_NO_MEMORY);
      return 0xffffffffu;
    }
    auto *entry = static_cast<zel_string_table_entry *>(
        zel_hash_table_alloc_bytes(&table->table, sizeof(zel_string_table_entry)));
    auto *text = static_cast<char *>(zel_hash_table_alloc_bytes(&table->table, capacity));
    if (entry == nullptr || text == nullptr) return 0xffffffffu;
    entry->root.next = nullptr;
    entry->root.string = text;
    entry->root.hash = 0;
    entry->root.length = 0;
    entry->offset = table->total_size;
    entry->next_in_order = nullptr;
    append_in_order(table, entry);
    table->run = entry;
    table->run_text = text;
    table->run_capacity = static_cast<uint32_t>(capacity);
    table->run_used = 0;
  }
  std::memcpy(table->run_text + table->run_used, string, length);
  table->run_text[table->run_used + length] = '\0';
  table->run_used += static_cast<uint32_t>(size);
  table->run->root.length = table->run_used - 1;
  uint32_t offset = table->total_size;
  table->total_size += static_cast<uint32_t>(size);
  return offset;
}

uint32_t zel_string_table_add(zel_string_table *table, const char *string, bool hash,
                              bool copy) {
  if (!hash) return zel_string_table_add_unhashed(table, string, std::strlen(string));
  auto *entry = reinterpret_cast<zel_string_table_entry *>(
      zel_hash_lookup(&table->table, string, true, copy));
  if (entry == nullptr) return 0xffffffffu;
  if (entry->offset != 0xffffffffu) return entry->offset;
  entry->offset = table->total_size;
  table->total_size += entry->root.length + 1;
  append_in_order(table, entry);
  return entry->offset;
}

uint32_t zel_string_table_size(const zel_string_table *table) { return table->total_size; }

bool zel_string_table_write(zel *file, zel_string_table *table) {
  // The strings go out in pieces of many strings: a write for each of
  // tens of thousands of short names costs more than their bytes.
  constexpr size_t PIECE_SIZE = 64 * 1024;
  std::vector<char> piece;
  piece.reserve(PIECE_SIZE);
  auto send = [&piece, file]() {
    zel_size size = static_cast<zel_size>(piece.size());
    bool sent = size == 0 || zel_file_write(piece.data(), 1, size, file) == size;
    piece.clear();
    return sent;
  };
  for (zel_string_table_entry *entry = table->first; entry != nullptr;
       entry = entry->next_in_order) {
    size_t length = size_t{entry->root.length} + 1;
    if (piece.size() + length > PIECE_SIZE && !send()) return false;
    // A run of many strings goes out from where it lies.
    if (length > PIECE_SIZE / 16) {
      if (!send()) return false;
      if (zel_file_write(entry->root.string, 1, static_cast<zel_size>(length), file) != length) return false;
      continue;
    }
    piece.insert(piece.end(), entry->root.string, entry->root.string + length);
  }
  return send();
}

}  // namespace objlib
