// String-keyed open-addressing hash table with linear probing that doubles
// when half full and counts its own work.
#pragma once

#include <cstdint>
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
  // An index of the live keys by a second, stronger hash, kept beside the
  // slots: finds that need not be counted go through it (one probe where the
  // slots' own hash, which the statistics describe, often takes several).
  struct index_entry {
    uint32_t code;
    uint32_t slot;  // slot number + 1; 0 free, INDEX_GONE removed
  } *index;
  unsigned long index_mask;
  unsigned long index_taken;  // entries not free: live keys and removed ones
  // Uncounted finds of short keys (mnemonics, register names, directives,
  // short symbol names) remember their answer: CHANGES counts every
  // insertion, removal and growth, MOVES only removals and growth.  A key
  // found stays where it was until a removal or growth; a key not found
  // may be inserted by any change.
  struct memo_entry {
    uint64_t key;         // the key's bytes, up to eight
    unsigned long seen;   // CHANGES + 1 when the answer was taken; 0 unused
    unsigned long moved;  // MOVES + 1 then
    hash_slot *slot;      // null: not in the table
  } *memo;
  unsigned long changes, moves;
  // Where the search for a free slot resumes when finds are not counted.
  unsigned long cursor;
  // The slots from the first that have been written (cleared or holding a
  // key); the others are free without being read.  A table that grows
  // while its finds are not counted keeps its slots where they are and
  // adds room behind them untouched.
  unsigned long filled;
};

// Whether finds count their work (accesses, collisions, string compares)
// for hash_table_print_statistics.  When nothing will print the counts,
// finds take the quicker way to the same answer, and so do insertions,
// stores and removals: nothing then reads where a key sits among the slots,
// so a new key takes the next free slot instead of its place in the probe
// sequence of the slots' own hash.  Set once, before the tables are used
// for the work (the tables made before keep their counted places).
void hash_table_set_counting(bool counting);
extern bool hash_table_counting_finds;  // set through hash_table_set_counting
inline bool hash_table_counting() { return hash_table_counting_finds; }

// A new empty table of 1024 slots that grows as it fills; the keys are not
// copied and must outlive it.
hash_table *hash_table_create();
// The same with 16 slots at first, for the many tables that hold a few
// keys (a macro's formals) and whose statistics are never printed: a
// thousand slots each would be most of the memory of a source with
// thousands of macros.  It finds what the other finds; only the counts its
// statistics would show differ.
hash_table *hash_table_create_small();
void hash_table_destroy(hash_table *t);
// Enters key with value: insert refuses a key already there ("exists"),
// store overwrites its value; null when done.
const char *hash_table_insert(hash_table *t, const char *key, void *value);
const char *hash_table_store(hash_table *t, const char *key, void *value);
// Sets and takes away the value of a key that is there, returning its old
// value; null (and no change) when it is not.
void *hash_table_replace(hash_table *t, const char *key, void *value);
void *hash_table_remove(hash_table *t, const char *key);
// The value of key, or null when it is not there.
void *hash_table_find(hash_table *t, const char *key);
// Writes the slots used and the access counts of t (nothing for null).
void hash_table_print_statistics(FILE *stream, const char *name, const hash_table *t);
unsigned long hash_table_code(const hash_table *t, const char *key);

}  // namespace assembler
