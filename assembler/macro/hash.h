// String-keyed open-addressing hash table with linear probing that doubles
// when half full and counts its own work.
#pragma once

#include <cstdio>

namespace assembler {

struct hash_slot {
  const char *key;
  void *value;
  unsigned long hash;
};

struct hash_table {
  hash_slot *slots;
  int log2_size;
  unsigned long mask;
  unsigned long grow_threshold;
  hash_slot *end_slot;
  unsigned long size;
  unsigned long accesses[2];
  unsigned long collisions[2];
  unsigned long used;
  unsigned long string_compares[2];
};

hash_table *hash_table_create();
void hash_table_destroy(hash_table *t);
const char *hash_table_insert(hash_table *t, const char *key, void *value);
const char *hash_table_store(hash_table *t, const char *key, void *value);
void *hash_table_replace(hash_table *t, const char *key, void *value);
void *hash_table_remove(hash_table *t, const char *key);
void *hash_table_find(hash_table *t, const char *key);
void hash_table_print_statistics(FILE *stream, const char *name, const hash_table *t);
unsigned long hash_table_code(const hash_table *t, const char *key);

}  // namespace assembler
