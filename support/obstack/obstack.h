// The obstack module: a chunked stack allocator.
//
// Objects are laid down one after another at the top of a chain of chunks;
// the object at the top can be grown in place before it is finished, and
// freeing an object frees everything allocated after it on the same obstack.
// The out-of-line routines handle chunk changes; the inline operations below
// are a pointer bump with one comparison at the place of use.
//
// Header words and the default alignment are pointer-wide on this host: a
// chunk header is two 8-byte words, so the first object of a chunk starts 16
// bytes after the chunk's start.
#pragma once

#include <cstddef>
#include <cstring>

namespace obstack_lib {

// A chunk: its end address, the chunk that was current before it, then the
// contents.
struct obstack_chunk {
  char *limit;
  obstack_chunk *prev;
  char contents[];
};

using obstack_chunk_allocator = void *(*)(long size);
using obstack_chunk_releaser = void (*)(void *chunk);

enum : unsigned {
  OBSTACK_EXTRA_ARG = 1u << 0,
  OBSTACK_MAYBE_EMPTY_OBJECT = 1u << 1,
  OBSTACK_ALLOC_FAILED = 1u << 2,
};

struct obstack {
  long chunk_size;              // least size of every chunk, header included
  obstack_chunk *chunk;         // the current (newest) chunk
  char *object_base;            // start of the object being grown
  char *next_free;              // first byte not yet used in the chunk
  char *chunk_limit;            // one past the current chunk's last byte
  long alignment_mask;          // alignment minus 1
  obstack_chunk_allocator chunkfun;
  obstack_chunk_releaser freefun;
  void *extra_arg;              // first argument of chunkfun/freefun with OBSTACK_EXTRA_ARG
  unsigned flags;
};

// Default chunk size (header included) and alignment when 0 is given.
constexpr long OBSTACK_DEFAULT_CHUNK_SIZE = 4072;
constexpr long OBSTACK_DEFAULT_ALIGNMENT = alignof(void *);
// Offset of the first object from a chunk's start.
constexpr long OBSTACK_HEADER_SIZE = offsetof(obstack_chunk, contents);

// Starts h with a first chunk of size bytes (0: the default) from chunkfun,
// objects aligned to alignment (0: a pointer's); 0 with OBSTACK_ALLOC_FAILED
// set when the chunk cannot be had, else 1.
int _obstack_begin(obstack *h, long size, long alignment,
                   obstack_chunk_allocator chunkfun,
                   obstack_chunk_releaser freefun);
// Moves the growing object to a new chunk with room for length more bytes;
// OBSTACK_ALLOC_FAILED is set when it cannot be had.
void _obstack_newchunk(obstack *h, long length);
// Whether obj lies in one of h's chunks.
int _obstack_allocated_p(obstack *h, void *obj);
// Frees obj and everything allocated after it (null: everything); obj
// outside every chunk aborts.
void obstack_free(obstack *h, void *obj);

// Direct reads.
inline char *obstack_base(obstack *h) { return h->object_base; }
inline char *obstack_next_free(obstack *h) { return h->next_free; }
inline long obstack_alignment_mask(obstack *h) { return h->alignment_mask; }
inline long obstack_object_size(obstack *h) { return h->next_free - h->object_base; }
inline long obstack_room(obstack *h) { return h->chunk_limit - h->next_free; }
inline bool obstack_alloc_failed(obstack *h) { return (h->flags & OBSTACK_ALLOC_FAILED) != 0; }

// Reserve n bytes at the end of the growing object.
inline void obstack_blank(obstack *h, long n) {
  if (h->chunk_limit - h->next_free < n) _obstack_newchunk(h, n);
  if (!obstack_alloc_failed(h)) h->next_free += n;
}

// Append n bytes from src to the growing object.
inline void obstack_grow(obstack *h, const void *src, long n) {
  if (h->next_free + n > h->chunk_limit) _obstack_newchunk(h, n);
  if (!obstack_alloc_failed(h)) {
    if (n > 0) std::memcpy(h->next_free, src, static_cast<size_t>(n));
    h->next_free += n;
  }
}

// Append n bytes from src and a zero byte.
inline void obstack_grow0(obstack *h, const void *src, long n) {
  if (h->next_free + n + 1 > h->chunk_limit) _obstack_newchunk(h, n + 1);
  if (!obstack_alloc_failed(h)) {
    if (n > 0) std::memcpy(h->next_free, src, static_cast<size_t>(n));
    h->next_free[n] = 0;
    h->next_free += n + 1;
  }
}

// Append one byte.
inline void obstack_1grow(obstack *h, char c) {
  if (h->next_free + 1 > h->chunk_limit) _obstack_newchunk(h, 1);
  if (!obstack_alloc_failed(h)) *h->next_free++ = c;
}

// Finish the growing object and return it (null after a failed allocation).
// An empty object marks the obstack as possibly holding an object that ends
// where the next one begins.
inline void *obstack_finish(obstack *h) {
  if (obstack_alloc_failed(h)) return nullptr;
  char *value = h->object_base;
  if (h->next_free == value) h->flags |= OBSTACK_MAYBE_EMPTY_OBJECT;
  auto rounded = (reinterpret_cast<unsigned long>(h->next_free) + h->alignment_mask) &
                 ~static_cast<unsigned long>(h->alignment_mask);
  h->next_free = reinterpret_cast<char *>(rounded);
  if (h->next_free - reinterpret_cast<char *>(h->chunk) >
      h->chunk_limit - reinterpret_cast<char *>(h->chunk))
    h->next_free = h->chunk_limit;
  h->object_base = h->next_free;
  return value;
}

// obstack_blank and obstack_finish in one: the flags are read once, and the
// end of the object is checked against the chunk's end as an address.
inline void *obstack_alloc(obstack *h, long n) {
  if (h->chunk_limit - h->next_free < n) _obstack_newchunk(h, n);
  if (obstack_alloc_failed(h)) return nullptr;
  char *value = h->object_base;
  char *end = h->next_free + n;
  if (end == value) h->flags |= OBSTACK_MAYBE_EMPTY_OBJECT;
  auto rounded = (reinterpret_cast<unsigned long>(end) + h->alignment_mask) &
                 ~static_cast<unsigned long>(h->alignment_mask);
  end = reinterpret_cast<char *>(rounded);
  if (end > h->chunk_limit) end = h->chunk_limit;
  h->next_free = h->object_base = end;
  return value;
}

// A new object holding the n bytes at src (and a null, copy0).
inline void *obstack_copy(obstack *h, const void *src, long n) {
  obstack_grow(h, src, n);
  return obstack_finish(h);
}

inline void *obstack_copy0(obstack *h, const void *src, long n) {
  obstack_grow0(h, src, n);
  return obstack_finish(h);
}

// Free obj and everything allocated after it; an object in the current chunk
// needs no call.
inline void obstack_free_to(obstack *h, void *obj) {
  char *p = static_cast<char *>(obj);
  if (reinterpret_cast<char *>(h->chunk) < p && p < h->chunk_limit)
    h->next_free = h->object_base = p;
  else
    obstack_free(h, obj);
}

}  // namespace obstack_lib
