// Growable byte strings whose storage comes from per-size pools that are
// never returned to the heap.
#pragma once

#include <cstdio>

namespace assembler {

struct strbuf_block;

struct strbuf {
  char *data;
  int length;
  int size_class;
  strbuf_block *block;
};

// Gives sb an empty block of 2^c bytes (strbuf_new: 32) from the pool;
// strbuf_release gives it back (nothing for a string without one).
// strbuf_reserve makes room for n more bytes, moving to a larger block. A
// string past 1 GiB, or no memory, ends the run as an allocation failure.
void strbuf_alloc_class(strbuf *sb, int c);
void strbuf_new(strbuf *sb);
void strbuf_release(strbuf *sb);
void strbuf_reserve(strbuf *sb, int n);
// Empties the string, keeping its block.
void strbuf_clear(strbuf *sb);
// Appends a byte, a C string, n bytes, or another string.
void strbuf_append_char(strbuf *sb, int c);
void strbuf_append_str(strbuf *sb, const char *s);
void strbuf_append_bytes(strbuf *sb, const char *p, int n);
void strbuf_append_strbuf(strbuf *dst, const strbuf *src);
// The bytes with a null after them: cstr counts the null in the length,
// terminate does not.
char *strbuf_cstr(strbuf *sb);
char *strbuf_terminate(strbuf *sb);
// The index of the first byte from i on that is no blank (space or tab), and
// past blanks, one comma and blanks.
int strbuf_skip_blanks(int i, const strbuf *sb);
int strbuf_skip_comma(int i, const strbuf *sb);
// Writes the bytes as signed decimal codes separated by commas (nonzero when
// there were any), and the bytes from i on as they are.
int strbuf_print_codes(FILE *stream, const strbuf *sb);
void strbuf_write_from(FILE *stream, int i, const strbuf *sb);

// Blocks ever allocated per class (0 to 30).
extern int strbuf_class_counts[31];

// Compares at most n bytes without regard to case: 'A'-'Z' fold to 'a'-'z'
// and 0xC1-0xDA to 0xE1-0xFA; 0 when they match, else the difference of the
// first two differing folded bytes.
int strncasecmp(const char *a, const char *b, int n);

}  // namespace assembler
