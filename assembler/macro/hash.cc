// The string-keyed hash table of the assembler and the macro preprocessor:
// open addressing with deleted-slot markers, growth, and the counts its
// statistics report.
#include "assembler/macro/hash.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "support/util/util.h"

namespace assembler {

// The key of a slot whose entry was removed.
static const char deleted_marker[] = "";
#define DELETED deleted_marker

bool hash_table_counting_finds = true;

void hash_table_set_counting(bool counting) { hash_table_counting_finds = counting; }

constexpr uint32_t INDEX_GONE = UINT32_MAX;

// The first eight bytes of KEY (fewer before its null) as one word, and
// how many they are.
static unsigned key_head(const char *key, uint64_t *bytes) {
  uint64_t w = 0;
  unsigned n = 0;
  while (n < 8 && key[n] != 0) {
    w |= uint64_t{static_cast<unsigned char>(key[n])} << (8 * n);
    n++;
  }
  *bytes = w;
  return n;
}

// The index code of a key whose first bytes are HEAD and whose other bytes
// start at REST: the head is mixed in one multiplication, the rest byte by
// byte.
static uint32_t index_code_from(uint64_t head, const char *rest) {
  // The high half of the product depends on every bit of the folded head.
  uint32_t h = static_cast<uint32_t>(((head ^ (head >> 32)) * 0x9e3779b97f4a7c15ull) >> 32);
  for (; *rest; rest++) h = (h ^ static_cast<unsigned char>(*rest)) * 16777619u;
  return h;
}

static uint32_t index_code(const char *key) {
  uint64_t head;
  unsigned n = key_head(key, &head);
  return index_code_from(head, key + n);
}

// Zeroed memory for COUNT records of SIZE bytes.  A large block comes
// zeroed from the system, so that its pages are touched only as they are
// used.
static void *zeroed_block(size_t count, size_t size) {
  void *block = calloc(count, size);
  if (block == nullptr) util::allocation_failed(count * size);
  return block;
}

// Enters CODE for slot number SLOT + 1 in the index, in its first entry
// that is free or removed.
static void index_place(hash_table *t, uint32_t code, uint32_t slot) {
  unsigned long i = code & t->index_mask;
  while (t->index[i].slot != 0 && t->index[i].slot != INDEX_GONE) i = (i + 1) & t->index_mask;
  if (t->index[i].slot == 0) t->index_taken++;
  t->index[i].code = code;
  t->index[i].slot = slot;
}

// The index has as many entries as the table has slots, so that the live
// keys fill at most half of it.
static unsigned long index_entries(const hash_table *t) { return t->size; }

// A new index of COUNT entries holding the live entries of the old one, by
// the codes it kept (the keys are not read again).
static void index_resize(hash_table *t, unsigned long count) {
  hash_table::index_entry *old = t->index;
  unsigned long old_count = t->index_mask + 1;
  t->index = static_cast<hash_table::index_entry *>(zeroed_block(count, sizeof(hash_table::index_entry)));
  t->index_mask = count - 1;
  t->index_taken = 0;
  for (unsigned long i = 0; i < old_count; i++)
    if (old[i].slot != 0 && old[i].slot != INDEX_GONE) index_place(t, old[i].code, old[i].slot);
  free(old);
}

static void index_add(hash_table *t, const hash_slot *s) {
  if (t->index == nullptr) return;  // being rebuilt
  // Removed entries are dropped before they fill the index, so that every
  // search meets a free entry soon.
  unsigned long count = t->index_mask + 1;
  if (t->index_taken + 1 > count / 4 * 3) index_resize(t, count);
  index_place(t, index_code(s->key), static_cast<uint32_t>(s - t->slots) + 1);
}

static void index_remove(hash_table *t, const hash_slot *s) {
  uint32_t code = index_code(s->key);
  uint32_t slot = static_cast<uint32_t>(s - t->slots) + 1;
  for (unsigned long i = code & t->index_mask; t->index[i].slot != 0; i = (i + 1) & t->index_mask)
    if (t->index[i].slot == slot) {
      t->index[i].slot = INDEX_GONE;
      return;
    }
}

// A new index of the keys in the slots.
static void index_rebuild(hash_table *t) {
  unsigned long count = index_entries(t);
  t->index = static_cast<hash_table::index_entry *>(zeroed_block(count, sizeof(hash_table::index_entry)));
  t->index_mask = count - 1;
  t->index_taken = 0;
  for (unsigned long i = 0; i < t->filled; i++)
    if (t->slots[i].key != nullptr && t->slots[i].key != DELETED)
      index_place(t, index_code(t->slots[i].key), static_cast<uint32_t>(i) + 1);
}

// The slot of KEY, whose index code is CODE, or null.
static hash_slot *index_find_coded(const hash_table *t, const char *key, uint32_t code) {
  for (unsigned long i = code & t->index_mask;; i = (i + 1) & t->index_mask) {
    const hash_table::index_entry &e = t->index[i];
    if (e.slot == 0) return nullptr;
    if (e.code != code || e.slot == INDEX_GONE) continue;
    hash_slot *s = t->slots + (e.slot - 1);
    if (s->key == key || strcmp(s->key, key) == 0) return s;
  }
}

static hash_slot *index_find(const hash_table *t, const char *key) {
  return index_find_coded(t, key, index_code(key));
}

static hash_slot *new_slots(unsigned long size) {
  return static_cast<hash_slot *>(zeroed_block(size + 1, sizeof(hash_slot)));
}

// A new empty table of 2**LOG2_SIZE slots (at least 8: the hash code
// shifts by LOG2_SIZE - 3).
static hash_table *create_table(int log2_size) {
  auto *t = static_cast<hash_table *>(util::checked_malloc(sizeof(hash_table)));
  memset(t, 0, sizeof *t);
  t->log2_size = log2_size;
  t->size = 1UL << log2_size;
  t->mask = t->size - 1;
  t->grow_threshold = t->size / 2;
  t->slots = new_slots(t->size);
  t->filled = t->size;
  t->end_slot = t->slots + t->size;
  index_rebuild(t);
  return t;
}

hash_table *hash_table_create() { return create_table(10); }

hash_table *hash_table_create_small() { return create_table(4); }

void hash_table_destroy(hash_table *t) {
  free(t->memo);
  free(t->index);
  free(t->slots);
  free(t);
}

unsigned long hash_table_code(const hash_table *t, const char *key) {
  uint32_t h = 0;
  int shift = t->log2_size - 3;
  for (const char *p = key; *p; p++) {
    int32_t c = static_cast<signed char>(*p);
    int32_t tt = static_cast<int32_t>(h + static_cast<uint32_t>(c));
    h = static_cast<uint32_t>(tt >> shift) + 8u * static_cast<uint32_t>(tt) + static_cast<uint32_t>(c);
  }
  return h;
}

// Finds the slot of KEY, or the slot where it would go (stamped with its
// hash); *FOUND tells which.
static hash_slot *hash_table_probe(hash_table *t, const char *key, int access, bool *found) {
  unsigned long h = hash_table_code(t, key);
  t->accesses[access]++;
  unsigned long collisions = 0, compares = 0;
  hash_slot *first_deleted = nullptr;
  hash_slot *s = t->slots + (h & t->mask);
  hash_slot *result = nullptr;
  *found = false;
  for (unsigned long visited = 0; visited < t->size; visited++) {
    if (s == t->end_slot) s = t->slots;
    if (s->key == nullptr) {
      result = s;
      break;
    }
    if (s->key == DELETED) {
      if (first_deleted == nullptr) first_deleted = s;
    } else if (s->key == key) {
      *found = true;
      result = s;
      break;
    } else if (s->hash == h) {
      if (strcmp(s->key, key) == 0) {
        *found = true;
        result = s;
        break;
      }
      compares++;
    }
    collisions++;
    s++;
  }
  t->collisions[access] += collisions;
  t->string_compares[access] += compares;
  if (*found) return result;
  if (first_deleted != nullptr) result = first_deleted;
  if (result != nullptr) result->hash = h;
  return result;
}

// The slot of KEY through the index, or a free slot for it after the
// cursor; *FOUND tells which.  For finds that are not counted.
static hash_slot *uncounted_probe(hash_table *t, const char *key, bool *found) {
  hash_slot *s = index_find(t, key);
  *found = s != nullptr;
  if (s != nullptr) return s;
  for (;;) {
    if (t->cursor == t->filled) {
      if (t->filled < t->size) {
        t->slots[t->filled] = hash_slot{};
        t->filled++;
        return t->slots + t->cursor;
      }
      t->cursor = 0;
    }
    hash_slot *free_slot = t->slots + t->cursor;
    if (free_slot->key == nullptr || free_slot->key == DELETED) return free_slot;
    t->cursor++;
  }
}

static hash_slot *probe_for_change(hash_table *t, const char *key, bool *found) {
  if (!hash_table_counting_finds) return uncounted_probe(t, key, found);
  return hash_table_probe(t, key, 1, found);
}

// Growth while finds are not counted: the keys stay in their slots (closed
// up first when some were removed, or placed by their hash while counting)
// and the array is extended behind them; the index is made anew from the
// codes it holds unless a key moved.
static void grow_in_place(hash_table *t) {
  bool moved = false;
  unsigned long live = 0;
  for (unsigned long i = 0; i < t->filled; i++) {
    if (t->slots[i].key == nullptr || t->slots[i].key == DELETED) continue;
    if (i != live) {
      t->slots[live] = t->slots[i];
      moved = true;
    }
    live++;
  }
  t->filled = live;
  t->cursor = live;
  t->slots = static_cast<hash_slot *>(util::checked_realloc(t->slots, (t->size + 1) * sizeof(hash_slot)));
  t->end_slot = t->slots + t->size;
  if (moved) {
    free(t->index);
    index_rebuild(t);
  } else {
    index_resize(t, index_entries(t));
  }
}

static void hash_table_grow(hash_table *t) {
  t->changes++;
  t->moves++;
  unsigned long old_size = t->size;
  t->size *= 2;
  t->mask = 2 * t->mask + 1;
  t->grow_threshold *= 2;
  t->log2_size++;
  if (!hash_table_counting_finds) {
    grow_in_place(t);
    return;
  }
  free(t->index);
  t->index = nullptr;
  hash_slot *old = t->slots;
  t->slots = new_slots(t->size);
  t->filled = t->size;
  t->end_slot = t->slots + t->size;
  t->used = 0;
  t->cursor = 0;
  for (unsigned long i = 0; i < old_size; i++)
    if (old[i].key != nullptr && old[i].key != DELETED) hash_table_store(t, old[i].key, old[i].value);
  free(old);
  index_rebuild(t);
}

const char *hash_table_insert(hash_table *t, const char *key, void *value) {
  if (t->used > t->grow_threshold) hash_table_grow(t);
  bool found;
  hash_slot *s = probe_for_change(t, key, &found);
  if (found) return "exists";
  s->key = key;
  s->value = value;
  t->used++;
  t->changes++;
  index_add(t, s);
  return nullptr;
}

const char *hash_table_store(hash_table *t, const char *key, void *value) {
  if (t->used > t->grow_threshold) hash_table_grow(t);
  bool found;
  hash_slot *s = probe_for_change(t, key, &found);
  if (!found) {
    s->key = key;
    t->used++;
    t->changes++;
    index_add(t, s);
  }
  s->value = value;
  return nullptr;
}

void *hash_table_replace(hash_table *t, const char *key, void *value) {
  bool found;
  hash_slot *s = probe_for_change(t, key, &found);
  if (!found) return nullptr;
  void *old = s->value;
  s->value = value;
  return old;
}

void *hash_table_remove(hash_table *t, const char *key) {
  bool found;
  hash_slot *s = probe_for_change(t, key, &found);
  if (!found) return nullptr;
  index_remove(t, s);
  t->changes++;
  t->moves++;
  s->key = DELETED;
  t->used--;
  return s->value;
}

constexpr unsigned MEMO_BITS = 8;
constexpr unsigned long MEMO_MIN_SIZE = 1024;

// The answer of an uncounted find, through the memo for keys of at most
// eight bytes.
static hash_slot *uncounted_find(hash_table *t, const char *key) {
  uint64_t bytes;
  unsigned n = key_head(key, &bytes);
  uint32_t code = index_code_from(bytes, key + n);
  if (key[n] != 0) return index_find_coded(t, key, code);
  // A small table finds its keys at once through the index; its memo
  // would be larger than the table.
  if (t->size < MEMO_MIN_SIZE) return index_find_coded(t, key, code);
  if (t->memo == nullptr) {
    size_t size = (size_t{1} << MEMO_BITS) * sizeof(hash_table::memo_entry);
    t->memo = static_cast<hash_table::memo_entry *>(util::checked_malloc(size));
    memset(t->memo, 0, size);
  }
  // A key of eight bytes or fewer is its bytes (they hold no null).
  hash_table::memo_entry &m = t->memo[(bytes * 0x9e3779b97f4a7c15ull) >> (64 - MEMO_BITS)];
  if (m.key == bytes && (m.slot != nullptr ? m.moved == t->moves + 1 : m.seen == t->changes + 1))
    return m.slot;
  m.key = bytes;
  m.seen = t->changes + 1;
  m.moved = t->moves + 1;
  m.slot = index_find_coded(t, key, code);
  return m.slot;
}

void *hash_table_find(hash_table *t, const char *key) {
  if (!hash_table_counting_finds) {
    hash_slot *s = uncounted_find(t, key);
    return s != nullptr ? s->value : nullptr;
  }
  bool found;
  hash_slot *s = hash_table_probe(t, key, 0, &found);
  return found ? s->value : nullptr;
}

void hash_table_print_statistics(FILE *stream, const char *name, const hash_table *t) {
  if (t == nullptr) return;
  fprintf(stream, "%s hash statistics:\n\t%lu/%lu slots used (%lu%%)\n", name, t->used, t->size,
          (t->used * 100 + t->size / 2) / t->size);
  fprintf(stream, "\t%-16s %6dr + %6dw = %7d\n", "accesses:", (int)t->accesses[0], (int)t->accesses[1],
          (int)(t->accesses[0] + t->accesses[1]));
  fprintf(stream, "\t%-16s %6dr + %6dw = %7d\n", "collisions:", (int)t->collisions[0],
          (int)t->collisions[1], (int)(t->collisions[0] + t->collisions[1]));
  fprintf(stream, "\t%-16s %6dr + %6dw = %7d\n", "string compares:", (int)t->string_compares[0],
          (int)t->string_compares[1], (int)(t->string_compares[0] + t->string_compares[1]));
}

}  // namespace assembler
