// The growable text buffer of the assembler and the macro preprocessor,
// with its storage kept on free lists by size class.
#include "assembler/macro/strbuf.h"

#include <cstdlib>
#include <cstring>

#include "support/util/util.h"

namespace assembler {

struct strbuf_block {
  strbuf_block *next_free;
  long capacity;
};

int strbuf_class_counts[31];
static strbuf_block *free_lists[31];

void strbuf_alloc_class(strbuf *sb, int c) {
  if (c > 30) util::allocation_failed((1UL << c) + 12);
  strbuf_block *b = free_lists[c];
  if (b != nullptr) {
    free_lists[c] = b->next_free;
  } else {
    b = static_cast<strbuf_block *>(util::checked_malloc(sizeof(strbuf_block) + (1UL << c) + 12));
    b->capacity = 1L << c;
    strbuf_class_counts[c]++;
  }
  b->next_free = nullptr;
  sb->block = b;
  sb->data = reinterpret_cast<char *>(b + 1);
  sb->length = 0;
  sb->size_class = c;
}

void strbuf_new(strbuf *sb) { strbuf_alloc_class(sb, 5); }

void strbuf_release(strbuf *sb) {
  strbuf_block *b = sb->block;
  if (b == nullptr) return;
  b->next_free = free_lists[sb->size_class];
  free_lists[sb->size_class] = b;
  sb->block = nullptr;
  sb->data = nullptr;
}

void strbuf_reserve(strbuf *sb, int n) {
  long need = static_cast<long>(sb->length) + n;
  if (need < (1L << sb->size_class)) return;
  int c = sb->size_class + 1;
  while (c <= 30 && need >= (1L << c)) c++;
  // Blocks stop at 1 GiB: a longer text is reported as an allocation failure.
  if (c > 30) util::allocation_failed(static_cast<size_t>(need) + 12);
  strbuf fresh;
  strbuf_alloc_class(&fresh, c);
  memcpy(fresh.data, sb->data, sb->length);
  fresh.length = sb->length;
  strbuf_release(sb);
  *sb = fresh;
}

void strbuf_clear(strbuf *sb) { sb->length = 0; }

void strbuf_append_char(strbuf *sb, int c) {
  strbuf_reserve(sb, 1);
  sb->data[sb->length++] = static_cast<char>(c);
}

void strbuf_append_str(strbuf *sb, const char *s) { strbuf_append_bytes(sb, s, strlen(s)); }

void strbuf_append_bytes(strbuf *sb, const char *p, int n) {
  strbuf_reserve(sb, n);
  memcpy(sb->data + sb->length, p, n);
  sb->length += n;
}

void strbuf_append_strbuf(strbuf *dst, const strbuf *src) {
  strbuf_append_bytes(dst, src->data, src->length);
}

char *strbuf_cstr(strbuf *sb) {
  strbuf_append_char(sb, 0);
  return sb->data;
}

char *strbuf_terminate(strbuf *sb) {
  strbuf_append_char(sb, 0);
  sb->length--;
  return sb->data;
}

int strbuf_skip_blanks(int i, const strbuf *sb) {
  while (i < sb->length && (sb->data[i] == ' ' || sb->data[i] == '\t')) i++;
  return i;
}

int strbuf_skip_comma(int i, const strbuf *sb) {
  i = strbuf_skip_blanks(i, sb);
  if (i < sb->length && sb->data[i] == ',') i++;
  return strbuf_skip_blanks(i, sb);
}

int strbuf_print_codes(FILE *stream, const strbuf *sb) {
  for (int i = 0; i < sb->length; i++)
    fprintf(stream, i ? ",%d" : "%d", static_cast<int>(static_cast<signed char>(sb->data[i])));
  return sb->length > 0;
}

void strbuf_write_from(FILE *stream, int i, const strbuf *sb) {
  for (; i < sb->length; i++) putc(sb->data[i], stream);
}

static int fold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC1 && c <= 0xDA) return c + 32;
  return c;
}

int strncasecmp(const char *a, const char *b, int n) {
  for (int i = 0; i < n; i++) {
    int x = fold(static_cast<unsigned char>(a[i]));
    int y = fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
    if (x == 0) return 0;
  }
  return 0;
}

}  // namespace assembler
