// A chained hash table of shared tree nodes, found again by hash code.
// It starts with 59 buckets and grows whenever it holds more than two
// entries per bucket, so that a table of a hundred thousand nodes is not
// searched through chains of thousands. Entries of one hash code stay in
// one bucket, newest first, whatever the size, so every lookup finds what
// it found before. The entries themselves belong to the caller, who makes
// them on an obstack that lives as long as the table refers to them.
#pragma once

#include <cstddef>
#include <vector>

#include "compiler/core/coretypes.h"

namespace compiler {

struct node_hash_entry {
  node_hash_entry *next;
  int hashcode;
  tree node;
};

class node_hash_table {
 public:
  // The newest entry of the bucket of HASHCODE, the others through next.
  node_hash_entry *first(int hashcode) const { return buckets_[bucket_of(hashcode)]; }

  // Enters H, whose hash code and node are set, in front of its bucket.
  void add(node_hash_entry *h) {
    link(h);
    entries_.push_back(h);
    if (entries_.size() > 2 * buckets_.size()) grow();
  }

 private:
  static constexpr std::size_t INITIAL_BUCKETS = 59;

  std::size_t bucket_of(int hashcode) const { return static_cast<unsigned int>(hashcode) % buckets_.size(); }

  void link(node_hash_entry *h) {
    h->next = buckets_[bucket_of(h->hashcode)];
    buckets_[bucket_of(h->hashcode)] = h;
  }

  // Every entry again, oldest first, into a bigger table.
  void grow() {
    std::vector<node_hash_entry *>(2 * buckets_.size() + 1).swap(buckets_);
    for (node_hash_entry *h : entries_) link(h);
  }

  std::vector<node_hash_entry *> buckets_ = std::vector<node_hash_entry *>(INITIAL_BUCKETS);
  // Every entry, oldest first.
  std::vector<node_hash_entry *> entries_;
};

}  // namespace compiler
