// Out-of-line obstack routines: beginning, moving the growing object into a
// new chunk, freeing back to an object, and chunk lookup.
#include "support/obstack/obstack.h"

#include <cstdlib>

namespace obstack_lib {

namespace {

void *call_chunkfun(obstack *h, long size) {
  if (h->flags & OBSTACK_EXTRA_ARG)
    return reinterpret_cast<void *(*)(void *, long)>(h->chunkfun)(h->extra_arg, size);
  return h->chunkfun(size);
}

void call_freefun(obstack *h, void *chunk) {
  if (h->flags & OBSTACK_EXTRA_ARG)
    reinterpret_cast<void (*)(void *, void *)>(h->freefun)(h->extra_arg, chunk);
  else
    h->freefun(chunk);
}

// An address lies in a chunk when it is above the chunk's start and at most
// its end; the end itself counts as inside.
bool in_chunk(const obstack_chunk *c, const char *p) {
  return reinterpret_cast<const char *>(c) < p && p <= c->limit;
}

}  // namespace

int _obstack_begin(obstack *h, long size, long alignment,
                   obstack_chunk_allocator chunkfun,
                   obstack_chunk_releaser freefun) {
  if (alignment == 0) alignment = OBSTACK_DEFAULT_ALIGNMENT;
  if (size == 0) size = OBSTACK_DEFAULT_CHUNK_SIZE;
  // A chunk holds at least its own header; a smaller size would have the
  // header written past the chunk's end.
  if (size < static_cast<long>(offsetof(obstack_chunk, contents)))
    size = static_cast<long>(offsetof(obstack_chunk, contents));
  h->chunkfun = chunkfun;
  h->freefun = freefun;
  h->chunk_size = size;
  h->alignment_mask = alignment - 1;
  h->extra_arg = nullptr;
  h->flags = 0;

  auto *chunk = static_cast<obstack_chunk *>(call_chunkfun(h, size));
  h->chunk = chunk;
  if (!chunk) {
    h->flags |= OBSTACK_ALLOC_FAILED;
    return 0;
  }
  h->next_free = h->object_base = chunk->contents;
  h->chunk_limit = chunk->limit = reinterpret_cast<char *>(chunk) + size;
  chunk->prev = nullptr;
  return 1;
}

void _obstack_newchunk(obstack *h, long length) {
  obstack_chunk *old_chunk = h->chunk;
  long obj_size = h->next_free - h->object_base;

  long new_size = obj_size + length + (obj_size >> 3) + 100;
  if (new_size < h->chunk_size) new_size = h->chunk_size;

  auto *new_chunk = static_cast<obstack_chunk *>(call_chunkfun(h, new_size));
  if (!new_chunk) {
    h->flags |= OBSTACK_ALLOC_FAILED;
    return;
  }
  h->flags &= ~OBSTACK_ALLOC_FAILED;
  h->chunk = new_chunk;
  new_chunk->prev = old_chunk;
  new_chunk->limit = h->chunk_limit = reinterpret_cast<char *>(new_chunk) + new_size;

  // Move the growing object by whole words when the alignment allows it,
  // from the last word down to the first, then the remaining bytes.
  char *object_base = new_chunk->contents;
  if (h->alignment_mask + 1 >= static_cast<long>(sizeof(unsigned))) {
    long words = obj_size / static_cast<long>(sizeof(unsigned));
    for (long i = words - 1; i >= 0; i--)
      std::memcpy(object_base + i * sizeof(unsigned), h->object_base + i * sizeof(unsigned),
                  sizeof(unsigned));
    for (long i = words * static_cast<long>(sizeof(unsigned)); i < obj_size; i++)
      object_base[i] = h->object_base[i];
  } else {
    for (long i = obj_size - 1; i >= 0; i--) object_base[i] = h->object_base[i];
  }

  // The old chunk held nothing but the growing object: give it back.
  if (h->object_base == old_chunk->contents && !(h->flags & OBSTACK_MAYBE_EMPTY_OBJECT)) {
    new_chunk->prev = old_chunk->prev;
    call_freefun(h, old_chunk);
  }

  h->object_base = object_base;
  h->next_free = h->object_base + obj_size;
  h->flags &= ~OBSTACK_MAYBE_EMPTY_OBJECT;
}

int _obstack_allocated_p(obstack *h, void *obj) {
  for (obstack_chunk *c = h->chunk; c; c = c->prev)
    if (in_chunk(c, static_cast<char *>(obj))) return 1;
  return 0;
}

void obstack_free(obstack *h, void *obj) {
  char *p = static_cast<char *>(obj);
  obstack_chunk *c = h->chunk;
  while (c && !in_chunk(c, p)) {
    obstack_chunk *prev = c->prev;
    call_freefun(h, c);
    h->flags |= OBSTACK_MAYBE_EMPTY_OBJECT;
    c = prev;
  }
  if (c) {
    h->object_base = h->next_free = p;
    h->chunk_limit = c->limit;
    h->chunk = c;
  } else if (p) {
    std::abort();
  } else {
    h->chunk = nullptr;
  }
}

}  // namespace obstack_lib
