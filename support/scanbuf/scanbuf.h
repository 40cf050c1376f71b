// Scanner buffers: the text a script scanner works on, read from a stream
// in blocks or held as a private copy of a text, with two NUL end markers
// after the characters held. The linker's script scanner and the archiver's
// script scanner share these routines; each keeps its own current buffer.
#pragma once

#include <cstddef>
#include <cstdio>

namespace scanbuf {

constexpr size_t SCAN_FILE_BUFFER_SIZE = 16384;
// At most this many bytes are read from a stream at a time.
constexpr size_t SCAN_READ_MAX = 8192;

struct scan_buffer {
  FILE *stream;       // or null for a text
  char *text;         // the text area, followed by two NULs
  size_t size;        // room for characters, markers not included
  size_t position;    // the next character to scan
  size_t count;       // characters held
  bool owns_text;
  bool interactive;
  bool at_line_start;
  bool may_fill;      // more input may be read from the stream
  int eof_state;      // 0 scanning, 1 end seen
};

// The input routine: reads up to MAX bytes of the buffer's stream into AREA
// and returns how many it read; 0 means the end of the input.
using read_function = size_t (*)(scan_buffer *buffer, char *area, size_t max);
// Called on an internal failure (a buffer that cannot grow, bad push back);
// it must not return. The default prints the text and exits with status 2.
using fatal_function = void (*)(const char *text);

// One scanner's set of buffers: its current buffer and its hooks.
struct scanner_buffers {
  scan_buffer *current = nullptr;
  read_function read = nullptr;
  fatal_function fatal = nullptr;
};

// A buffer reading stream in blocks of size bytes; yy_free_buffer gives it
// back. make_current makes it the one scanned; load_current puts the end
// markers after its text; reset empties it to be read again from its stream;
// setup points it at stream (null: no refills), restart_input points the
// current buffer (made when there is none) at stream.
scan_buffer *yy_create_buffer(scanner_buffers *s, FILE *stream, size_t size);
void yy_free_buffer(scanner_buffers *s, scan_buffer *buffer);
void yy_make_buffer_current(scanner_buffers *s, scan_buffer *buffer);
void yy_load_current_buffer(scanner_buffers *s);
void yy_reset_buffer(scan_buffer *buffer);
void yy_setup_buffer(scan_buffer *buffer, FILE *stream);
void yy_restart_input(scanner_buffers *s, FILE *stream);
// Scans caller memory whose last two bytes are NULs (SIZE counts them);
// refused with null otherwise.
scan_buffer *yy_scan_buffer(scanner_buffers *s, char *area, size_t size);
// Scan private copies.
scan_buffer *yy_scan_text(scanner_buffers *s, const char *text);
scan_buffer *yy_scan_bytes(scanner_buffers *s, const char *bytes, size_t count);
// Reads more of the current buffer's stream; false at the end of input.
bool yy_refill_buffer(scanner_buffers *s);
// Puts C back before the current position.
void yy_push_back(scanner_buffers *s, int c);
// Whether further input follows the end of the current one: never.
int yy_end_of_input();

// The scanner's allocation: running out of memory ends the run.
void *yy_alloc_mem(size_t size);
void *yy_realloc_mem(void *block, size_t size);
void yy_free_mem(void *block);

// Character access for the scanners: the character K places after the
// current position, refilling from the stream as needed; 0 at the end of
// the input (a NUL is never part of a script's text).
int scan_peek(scanner_buffers *s, size_t k);
void scan_advance(scanner_buffers *s, size_t n);
// Reads one raw character, past the current token (0 at the end).
int scan_input(scanner_buffers *s);

}  // namespace scanbuf
