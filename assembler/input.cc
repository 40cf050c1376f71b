// Input files and line buffering: hands the statement reader buffers that
// end at a line boundary, nests included files and macro expansions, and
// keeps the source position for messages.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "assembler/as.h"

namespace assembler {

constexpr int BUFFER_SIZE = 32768;

// ---------------------------------------------------------------------------
// File layer

namespace {
struct file_state {
  FILE *stream = nullptr;
  const char *name = nullptr;
  bool scrub = false;
  int pushed = -1;  // character given back by the first-line check
  scrub_state *scrubber = nullptr;
};
}  // namespace

static file_state file;
static char read_buffer[BUFFER_SIZE];

static int stream_read(char *where, int max) {
  int n = 0;
  if (file.pushed >= 0 && max > 0) {
    where[n++] = static_cast<char>(file.pushed);
    file.pushed = -1;
  }
  size_t got = fread(where + n, 1, max - n, file.stream);
  if (got == 0 && ferror(file.stream)) {
    // Reading goes on as at the end of the file, but the source is not
    // whole (a directory, a failing device): the run must not succeed.
    report_system_error("Can't read from %s", file.name);
    count_error();
    return n;
  }
  return n + static_cast<int>(got);
}

static int input_file_read_chunk(char **chunk) {
  *chunk = read_buffer;
  if (file.stream == nullptr) return 0;
  return stream_read(read_buffer, BUFFER_SIZE);
}

static void input_file_open(const char *name, bool scrub) {
  AS_ASSERT(name != nullptr, "input_file_open");
  file.pushed = -1;
  file.scrub = scrub;
  if (*name == 0) {
    file.stream = stdin;
    file.name = "{standard input}";
  } else {
    file.name = name;
    file.stream = fopen(name, "r");
    if (file.stream == nullptr) {
      int saved = errno;
      report_error("Can't open %s for reading.", name);
      errno = saved;
      report_system_error("%s", name);
      return;
    }
  }
  // A first line "#NO_APP" turns scrubbing off for this file.
  int c = getc(file.stream);
  if (c == '#') {
    int d = getc(file.stream);
    if (d == 'N') {
      char line[80];
      int n = 0;
      int e;
      while (n < 79 && (e = getc(file.stream)) != EOF) {
        line[n++] = static_cast<char>(e);
        if (e == '\n') break;
      }
      line[n] = 0;
      if (strcmp(line, "O_APP\n") == 0) file.scrub = false;
      if (n > 0 && line[n - 1] == '\n') {
        file.pushed = '\n';
      } else {
        // The rest of a long first line follows a '#', which makes it a comment.
        file.pushed = '#';
        for (int k = n - 1; k >= 0; k--) ungetc(line[k], file.stream);
      }
    } else if (d == '\n') {
      file.pushed = '\n';
    } else {
      file.pushed = '#';
    }
  } else if (c != EOF) {
    file.pushed = c;
  }
}

static void input_file_close() {
  if (file.stream != nullptr && file.stream != stdin) {
    if (fclose(file.stream) != 0) report_system_error("Can't close %s", file.name);
  }
  file.stream = nullptr;
}

// Reads the next chunk to WHERE; the end of the data, or null at the end of
// the file.
static char *input_file_next_buffer(char *where) {
  if (file.stream == nullptr) return nullptr;
  int n;
  if (file.scrub)
    n = scrub_input(input_file_read_chunk, where, BUFFER_SIZE);
  else
    n = stream_read(where, BUFFER_SIZE);
  if (n > 0) return where + n;
  input_file_close();
  return nullptr;
}

// ---------------------------------------------------------------------------
// Buffer layer

namespace {
struct saved_input {
  char *buffer_start;
  char *partial_where;
  int partial_size;
  char saved_char;
  const char *physical_file;
  const char *logical_file;
  unsigned physical_line;
  int logical_line;
  int text_index;
  strbuf macro_text;
  bool have_macro_text;
  saved_input *next_saved;
  file_state file;
  char *resume_at;
};
}  // namespace

static char *buffer_start;
static char *partial_where;
static int partial_size;
static char saved_char;
static int text_index = -1;
static strbuf macro_text;
static bool have_macro_text;
static int macro_nesting;
static const char *physical_file;
static unsigned physical_line;
static const char *logical_file;
static int logical_line = -1;
static saved_input *next_saved;

static char *new_line_buffer() {
  char *b = static_cast<char *>(malloc(2 * BUFFER_SIZE + 2));
  b[0] = '\n';
  return b;
}

void input_scrub_begin() {
  buffer_start = new_line_buffer();
  logical_line = -1;
  logical_file = physical_file = nullptr;
  next_saved = nullptr;
  scrub_classes_init();
}

void input_scrub_end() {
  free(buffer_start);
  buffer_start = nullptr;
}

static void save_state(char *resume_at) {
  auto *s = new saved_input;
  s->buffer_start = buffer_start;
  s->partial_where = partial_where;
  s->partial_size = partial_size;
  s->saved_char = saved_char;
  s->physical_file = physical_file;
  s->logical_file = logical_file;
  s->physical_line = physical_line;
  s->logical_line = logical_line;
  s->text_index = text_index;
  s->macro_text = macro_text;
  s->have_macro_text = have_macro_text;
  s->next_saved = next_saved;
  s->file = file;
  if (file.scrub && file.stream != nullptr) s->file.scrubber = scrub_state_save();
  s->resume_at = resume_at;
  next_saved = s;
  file = file_state();
  buffer_start = new_line_buffer();
  partial_where = nullptr;
  partial_size = 0;
  logical_line = -1;
  logical_file = nullptr;
  text_index = -1;
  have_macro_text = false;
}

static char *restore_state(char **start) {
  saved_input *s = next_saved;
  free(buffer_start);
  if (s->file.scrubber != nullptr) {
    scrub_state_restore(s->file.scrubber);
    s->file.scrubber = nullptr;
  }
  file = s->file;
  buffer_start = s->buffer_start;
  partial_where = s->partial_where;
  partial_size = s->partial_size;
  saved_char = s->saved_char;
  physical_file = s->physical_file;
  logical_file = s->logical_file;
  physical_line = s->physical_line;
  logical_line = s->logical_line;
  text_index = s->text_index;
  macro_text = s->macro_text;
  have_macro_text = s->have_macro_text;
  next_saved = s->next_saved;
  *start = s->resume_at;
  delete s;
  return partial_where;
}

char *input_scrub_new_file(const char *name) {
  input_file_open(name, !scrub_disabled);
  physical_file = *name ? name : "{standard input}";
  physical_line = 0;
  partial_size = 0;
  partial_where = buffer_start + 1;
  return buffer_start + 1;
}

// Included files open at once; a file that includes itself stops here
// rather than when the host runs out of file descriptors.
static int include_nesting;
static const int max_include_nesting = 200;

char *input_scrub_include_file(const char *name, char *resume_at) {
  if (include_nesting >= max_include_nesting) report_fatal("includes nested too deeply");
  include_nesting++;
  save_state(resume_at);
  return input_scrub_new_file(name);
}

void input_scrub_include_text(strbuf *text, char *resume_at) {
  if (macro_nesting > 100) report_fatal("macros nested too deeply");
  macro_nesting++;
  const char *outer_file = logical_file;
  int outer_line = logical_line;
  save_state(resume_at);
  strbuf_new(&macro_text);
  have_macro_text = true;
  strbuf_append_char(&macro_text, '\n');
  strbuf_append_strbuf(&macro_text, text);
  strbuf_terminate(&macro_text);
  text_index = 1;
  logical_file = outer_file;
  logical_line = outer_line;
  physical_file = next_saved->physical_file;
  physical_line = next_saved->physical_line;
}

char *input_scrub_next_buffer(char **start) {
  if (text_index >= 0) {
    if (text_index >= macro_text.length) {
      strbuf_release(&macro_text);
      have_macro_text = false;
      macro_nesting--;
      return restore_state(start);
    }
    *start = macro_text.data + text_index;
    text_index = macro_text.length;
    partial_size = 0;
    partial_where = macro_text.data + macro_text.length;
    return partial_where;
  }
  char *text = buffer_start + 1;
  *start = text;
  if (partial_size > 0) {
    memmove(text, partial_where, partial_size);
    text[0] = saved_char;
  }
  char *end = input_file_next_buffer(text + partial_size);
  if (end != nullptr) {
    char *p = end - 1;
    while (*p != '\n') p--;
    if (p == buffer_start)
      report_fatal("Source line too long. Please change file %s then rebuild assembler.", "input-scrub");
    partial_where = p + 1;
    partial_size = static_cast<int>(end - partial_where);
    saved_char = *partial_where;
    *partial_where = 0;
    return partial_where;
  }
  partial_where = nullptr;
  if (partial_size > 0) {
    report_warning("Partial line at end of file ignored");
    partial_size = 0;
  }
  if (next_saved != nullptr) {
    if (include_nesting > 0) include_nesting--;
    return restore_state(start);
  }
  return nullptr;
}

void input_scrub_close() { input_file_close(); }

bool input_seen() { return physical_file != nullptr; }

void count_new_line() {
  if (macro_nesting > 0 && text_index >= 0) return;
  physical_line++;
  if (logical_line >= 0) logical_line++;
}

void set_logical_line(const char *name, int line) {
  if (name != nullptr) logical_file = name;
  if (line >= 0)
    logical_line = line;
  else if (line == -2 && logical_line > 0)
    logical_line--;
}

void current_position(const char **name, unsigned *line) {
  if (logical_file != nullptr && (line == nullptr || logical_line >= 0)) {
    *name = logical_file;
    if (line) *line = logical_line;
  } else if (physical_file != nullptr) {
    *name = physical_file;
    if (line) *line = physical_line;
  } else {
    *name = nullptr;
    if (line) *line = 0;
  }
}

}  // namespace assembler
