// Scanner buffers over streams and texts.
#include "support/scanbuf/scanbuf.h"

#include <cstdlib>
#include <cstring>

#include "support/util/util.h"

namespace scanbuf {

namespace {

// A fatal hook that returns anyway falls through to the message and exit here, so callers never
// continue past a failed check.
[[noreturn]] void fail(scanner_buffers *s, const char *text) {
  if (s->fatal) s->fatal(text);
  std::fprintf(stderr, "%s\n", text);
  std::exit(2);
}

// Needs two bytes beyond the characters held, which is why the areas allocated in this file are
// two bytes larger than size.
void put_markers(scan_buffer *b) {
  b->text[b->count] = 0;
  b->text[b->count + 1] = 0;
}

scan_buffer *new_text_buffer(scanner_buffers *s, const char *bytes, size_t count) {
  // A private copy preceded by a newline; scanning starts after it.
  auto *b = static_cast<scan_buffer *>(yy_alloc_mem(sizeof(scan_buffer)));
  std::memset(b, 0, sizeof *b);
  // For "abc", count is 3: size and the held count become 4 with the newline, 6 bytes are
  // allocated, and scanning starts at position 1.
  b->size = count + 1;
  b->text = static_cast<char *>(yy_alloc_mem(b->size + 2));
  b->text[0] = '\n';
  std::memcpy(b->text + 1, bytes, count);
  b->count = count + 1;
  b->position = 1;
  b->owns_text = true;
  b->at_line_start = true;
  b->may_fill = false;
  put_markers(b);
  yy_make_buffer_current(s, b);
  return b;
}

}  // namespace

// Neither allocator returns null, as the checked versions end the run on failure, so callers here
// use the result untested.
void *yy_alloc_mem(size_t size) { return util::checked_malloc(size); }
void *yy_realloc_mem(void *block, size_t size) { return util::checked_realloc(block, size); }
void yy_free_mem(void *block) { std::free(block); }

scan_buffer *yy_create_buffer(scanner_buffers *, FILE *stream, size_t size) {
  auto *b = static_cast<scan_buffer *>(yy_alloc_mem(sizeof(scan_buffer)));
  std::memset(b, 0, sizeof *b);
  b->size = size;
  b->text = static_cast<char *>(yy_alloc_mem(size + 2));
  b->owns_text = true;
  yy_setup_buffer(b, stream);
  return b;
}

void yy_free_buffer(scanner_buffers *s, scan_buffer *buffer) {
  if (!buffer) return;
  // Clearing current keeps the scanner from being left with a pointer to the freed buffer.
  if (s->current == buffer) s->current = nullptr;
  if (buffer->owns_text) yy_free_mem(buffer->text);
  yy_free_mem(buffer);
}

void yy_make_buffer_current(scanner_buffers *s, scan_buffer *buffer) { s->current = buffer; }

void yy_load_current_buffer(scanner_buffers *s) {
  if (s->current) put_markers(s->current);
}

void yy_reset_buffer(scan_buffer *buffer) {
  if (!buffer) return;
  buffer->count = 0;
  buffer->position = 0;
  buffer->at_line_start = true;
  buffer->eof_state = 0;
  put_markers(buffer);
}

void yy_setup_buffer(scan_buffer *buffer, FILE *stream) {
  yy_reset_buffer(buffer);
  buffer->stream = stream;
  // Set after the reset, this lets a buffer that had reached its end read again from the new
  // stream.
  buffer->may_fill = stream != nullptr;
  buffer->interactive = false;
}

void yy_restart_input(scanner_buffers *s, FILE *stream) {
  if (!s->current) s->current = yy_create_buffer(s, stream, SCAN_FILE_BUFFER_SIZE);
  yy_setup_buffer(s->current, stream);
}

scan_buffer *yy_scan_buffer(scanner_buffers *s, char *area, size_t size) {
  // A 4-byte area holding "ab" and two NULs gives a size and count of 2. The area stays the
  // caller's, since owns_text is false and yy_free_buffer then releases only the descriptor.
  if (size < 2 || area[size - 2] != 0 || area[size - 1] != 0) return nullptr;
  auto *b = static_cast<scan_buffer *>(yy_alloc_mem(sizeof(scan_buffer)));
  std::memset(b, 0, sizeof *b);
  b->text = area;
  b->size = size - 2;
  b->count = size - 2;
  b->owns_text = false;
  b->at_line_start = true;
  yy_make_buffer_current(s, b);
  return b;
}

scan_buffer *yy_scan_text(scanner_buffers *s, const char *text) {
  return new_text_buffer(s, text, std::strlen(text));
}

scan_buffer *yy_scan_bytes(scanner_buffers *s, const char *bytes, size_t count) {
  return new_text_buffer(s, bytes, count);
}

// May move the text within its area or to a new one, so pointers into it and saved positions do
// not survive a call.
bool yy_refill_buffer(scanner_buffers *s) {
  scan_buffer *b = s->current;
  if (!b || !b->may_fill || !b->stream || !s->read) return false;
  // Keep the unscanned rest at the start of the area.
  if (b->position > 0) {
    // With position 90 and count 100, the last 10 characters move to the front and count becomes
    // 10.
    std::memmove(b->text, b->text + b->position, b->count - b->position);
    b->count -= b->position;
    b->position = 0;
  }
  // Still full after the move means the unscanned text fills the whole area, so it is doubled, say
  // from 16384 to 32768.
  if (b->count == b->size) {
    if (!b->owns_text) fail(s, "scanner buffer cannot grow");
    size_t grown = b->size * 2 > b->size ? b->size * 2 : b->size + b->size / 8;
    if (grown <= b->size) fail(s, "script token too long for the scanner buffer");
    b->text = static_cast<char *>(yy_realloc_mem(b->text, grown + 2));
    b->size = grown;
  }
  size_t room = b->size - b->count;
  size_t n = s->read(b, b->text + b->count, room < SCAN_READ_MAX ? room : SCAN_READ_MAX);
  if (n == 0) {
    // Makes the end stick: later calls return false without asking the read hook again, until
    // yy_setup_buffer turns filling back on.
    b->may_fill = false;
    b->eof_state = 1;
    put_markers(b);
    return false;
  }
  b->count += n;
  put_markers(b);
  return true;
}

// Overwrites the byte before the position, so there must be one; a refill that moves the text
// leaves position 0 and no room.
void yy_push_back(scanner_buffers *s, int c) {
  scan_buffer *b = s->current;
  if (!b || b->position == 0) fail(s, "flex scanner push-back overflow");
  b->text[--b->position] = static_cast<char>(c);
}

int yy_end_of_input() { return 1; }

int scan_peek(scanner_buffers *s, size_t k) {
  scan_buffer *b = s->current;
  if (!b) return 0;
  // Loops because one read may bring too little: with position 0, k 3 and count 2, at least two
  // more characters are needed.
  while (b->position + k >= b->count) {
    if (!yy_refill_buffer(s)) return 0;
    b = s->current;
  }
  // The cast keeps bytes from 128 up positive, so byte 0xE9 comes back as 233.
  return static_cast<unsigned char>(b->text[b->position + k]);
}

void scan_advance(scanner_buffers *s, size_t n) {
  scan_buffer *b = s->current;
  if (!b) return;
  b->position += n;
  // Advancing never refills; it stops at the end of the characters held, so look ahead with
  // scan_peek first.
  if (b->position > b->count) b->position = b->count;
}

int scan_input(scanner_buffers *s) {
  int c = scan_peek(s, 0);
  if (c) scan_advance(s, 1);
  return c;
}

}  // namespace scanbuf
