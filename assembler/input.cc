// Input files and line buffering: hands the statement reader buffers that
// end at a line boundary, nests included files and macro expansions, and
// keeps the source position for messages.
#include <algorithm>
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
  // The error that ended the reading of a source kept for the listing,
  // reported where the reading of the copy ends.
  int read_error = 0;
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
  if (got == 0 && (ferror(file.stream) || file.read_error != 0)) {
    // Reading goes on as at the end of the file, but the source is not
    // whole (a directory, a failing device): the run must not succeed.
    if (file.read_error != 0) errno = file.read_error;
    file.read_error = 0;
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

// Opens the input file NAME (empty: standard input) for reading, or takes
// OPENED, the file already open; SCRUB tells whether its text goes through
// the preprocessing scrubber; a first line "#NO_APP" turns scrubbing off
// for the file.  Keeps the first character read ahead in file.pushed.  A
// file that cannot be opened is reported (with the system's reason) and
// leaves no stream.
static void input_file_open(const char *name, bool scrub, FILE *opened) {
  AS_ASSERT(name != nullptr, "input_file_open");
  file.pushed = -1;
  file.scrub = scrub;
  if (*name == 0) {
    file.stream = stdin;
    file.name = "{standard input}";
  } else {
    file.name = name;
    file.stream = opened != nullptr ? opened : fopen(name, "r");
    if (file.stream == nullptr) {
      int saved = errno;
      report_error("Can't open %s for reading.", name);
      errno = saved;
      report_system_error("%s", name);
      return;
    }
  }
  file.stream = list_keep_source(file.name, file.stream, &file.read_error);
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
// What the buffer layer keeps of the input being read: the line buffer and
// the partial line at its end, the macro text being read, and the physical
// and logical source positions. An include or a macro expansion saves it
// whole and gets it back at its end.
struct buffer_state {
  char *buffer_start = nullptr;
  char *partial_where = nullptr;
  int partial_size = 0;
  char saved_char = 0;
  int text_index = -1;
  strbuf macro_text{};
  bool have_macro_text = false;
  const char *physical_file = nullptr;
  unsigned physical_line = 0;
  const char *logical_file = nullptr;
  int logical_line = -1;
  // A repeated text is read again from its start until no copies are left;
  // see input_scrub_include_repeated.
  int64_t copies_left = 0;
  int64_t copies = 0;
  bool copies_alike = false;
  const frag_chain *copy_chain = nullptr;
  uint64_t copy_start_bytes = 0;
  // Where the copy being read began: the errors counted and the section's
  // size then (see copy_only_reported_errors).
  int copy_start_errors = 0;
  const frag_chain *copy_start_chain = nullptr;
  uint64_t copy_start_size = 0;
};

struct saved_input {
  buffer_state state;
  saved_input *next_saved;
  file_state file;
  char *resume_at;
};
}  // namespace

static buffer_state current;
static int macro_nesting;
static saved_input *next_saved;

static char *new_line_buffer() {
  char *b = static_cast<char *>(malloc(2 * BUFFER_SIZE + 2));
  b[0] = '\n';
  return b;
}

void input_scrub_begin() {
  current.buffer_start = new_line_buffer();
  current.logical_line = -1;
  current.logical_file = current.physical_file = nullptr;
  next_saved = nullptr;
  scrub_classes_init();
}

void input_scrub_end() {
  free(current.buffer_start);
  current.buffer_start = nullptr;
}

static void save_state(char *resume_at) {
  auto *s = new saved_input;
  s->state = current;
  s->next_saved = next_saved;
  s->file = file;
  if (file.scrub && file.stream != nullptr) s->file.scrubber = scrub_state_save();
  s->resume_at = resume_at;
  next_saved = s;
  file = file_state();
  current.buffer_start = new_line_buffer();
  current.partial_where = nullptr;
  current.partial_size = 0;
  current.logical_line = -1;
  current.logical_file = nullptr;
  current.text_index = -1;
  current.have_macro_text = false;
  current.copies_left = current.copies = 0;
  current.copies_alike = false;
  current.copy_chain = nullptr;
  current.copy_start_errors = 0;
  current.copy_start_chain = nullptr;
  current.copy_start_size = 0;
}

static char *restore_state(char **start) {
  saved_input *s = next_saved;
  free(current.buffer_start);
  if (s->file.scrubber != nullptr) {
    scrub_state_restore(s->file.scrubber);
    s->file.scrubber = nullptr;
  }
  file = s->file;
  current = s->state;
  next_saved = s->next_saved;
  *start = s->resume_at;
  delete s;
  return current.partial_where;
}

char *input_scrub_new_file(const char *name, FILE *opened) {
  input_file_open(name, !scrub_disabled, opened);
  current.physical_file = *name ? name : "{standard input}";
  current.physical_line = 0;
  current.partial_size = 0;
  current.partial_where = current.buffer_start + 1;
  return current.buffer_start + 1;
}

// Included files open at once; a file that includes itself stops here
// rather than when the host runs out of file descriptors.
static int include_nesting;
static const int max_include_nesting = 200;

char *input_scrub_include_file(const char *name, char *resume_at, FILE *opened) {
  if (include_nesting >= max_include_nesting) report_fatal("includes nested too deeply");
  refuse_output_over_input(name);
  include_nesting++;
  save_state(resume_at);
  return input_scrub_new_file(name, opened);
}

void input_scrub_include_text(strbuf *text, char *resume_at) {
  if (macro_nesting > 100) report_fatal("macros nested too deeply");
  macro_nesting++;
  const char *outer_file = current.logical_file;
  int outer_line = current.logical_line;
  save_state(resume_at);
  strbuf_new(&current.macro_text);
  current.have_macro_text = true;
  strbuf_append_char(&current.macro_text, '\n');
  strbuf_append_strbuf(&current.macro_text, text);
  strbuf_terminate(&current.macro_text);
  current.text_index = 1;
  current.logical_file = outer_file;
  current.logical_line = outer_line;
  current.physical_file = next_saved->state.physical_file;
  current.physical_line = next_saved->state.physical_line;
}

static void note_copy_start() {
  current.copy_start_errors = errors_counted();
  current.copy_start_chain = now_chain;
  current.copy_start_size = now_chain != nullptr ? chain_bytes_now() : 0;
}

// Whether the copy of a repeated text just read reported errors and added
// nothing to the section it was in: the copies after it would only report
// the same errors again (nested repetitions of an erroneous line would
// otherwise print it as many times as there are copies), so the
// repetition stops there. The run fails on those errors all the same.
static bool copy_only_reported_errors() {
  return errors_counted() > current.copy_start_errors && now_chain == current.copy_start_chain &&
         (now_chain == nullptr || chain_bytes_now() == current.copy_start_size);
}

void input_scrub_include_repeated(strbuf *block, int64_t count, bool alike, char *resume_at) {
  input_scrub_include_text(block, resume_at);
  if (count <= 0 || block->length == 0) {
    // Nothing to read: the text ends at once.
    current.text_index = current.macro_text.length;
    return;
  }
  current.copies = count;
  current.copies_left = count - 1;
  current.copies_alike = alike;
  current.copy_chain = now_chain;
  current.copy_start_bytes = now_chain != nullptr ? chain_bytes_now() : 0;
  note_copy_start();
}

void input_scrub_stop_repeating() { current.copies_left = 0; }

// Before another copy of a repeated text: a section grown past what an
// object file can hold ends the run now rather than at the end of the
// input. When the copies are alike (input_scrub_include_repeated) and the
// last one grew the section by G bytes, every copy still to come of this
// text and of the repeated texts around it adds G bytes more, and a
// section that will be too large is refused before any of them is read.
static void check_repeated_growth() {
  if (now_chain == nullptr || now_chain->section == nullptr || now_chain->section->is_special) return;
  uint64_t bytes = chain_bytes_now();
  uint64_t limit = section_size_limit(now_chain->section);
  const char *name = now_chain->section->name.c_str();
  if (bytes > limit)
    report_fatal("section %s is too large: %llu bytes", name, static_cast<unsigned long long>(bytes));
  bool same_chain = current.copy_chain == now_chain && bytes >= current.copy_start_bytes;
  uint64_t growth = same_chain ? bytes - current.copy_start_bytes : 0;
  current.copy_chain = now_chain;
  current.copy_start_bytes = bytes;
  if (!current.copies_alike || growth == 0) return;
  // Copies of the innermost text still to come, counting each copy of an
  // enclosing text as all the copies of the texts inside it. The counts
  // stop growing at 2**64, so that no product wraps.
  const unsigned __int128 most = UINT64_MAX;
  unsigned __int128 still = static_cast<uint64_t>(current.copies_left);
  unsigned __int128 per_copy = static_cast<uint64_t>(current.copies);
  for (saved_input *s = next_saved; s != nullptr && s->state.copies_alike; s = s->next_saved) {
    still = std::min(still + per_copy * static_cast<uint64_t>(s->state.copies_left), most);
    per_copy = std::min(per_copy * static_cast<uint64_t>(s->state.copies), most);
  }
  unsigned __int128 total = std::min(bytes + still * growth, most);
  if (total > limit)
    report_fatal("section %s would be too large: %llu bytes", name,
                 static_cast<unsigned long long>(total));
}

// The next buffer of input lines for the reader, its start stored in *START:
// the next copy of a macro's text (or of a repeat's), else the next block of
// the current file ending at a whole line (the partial last line kept for
// the following call; a line longer than the buffer is fatal).  At the end
// of a macro or an included file the outer input is resumed.  Returns the
// end of the buffer, or null at the end of all input (a partial last line
// is warned about and dropped).
char *input_scrub_next_buffer(char **start) {
  if (current.text_index >= 0) {
    if (current.text_index >= current.macro_text.length && current.copies_left > 0) {
      if (copy_only_reported_errors()) {
        current.copies_left = 0;
      } else {
        check_repeated_growth();
        current.copies_left--;
        current.text_index = 1;
        note_copy_start();
      }
    }
    if (current.text_index >= current.macro_text.length) {
      strbuf_release(&current.macro_text);
      current.have_macro_text = false;
      macro_nesting--;
      return restore_state(start);
    }
    *start = current.macro_text.data + current.text_index;
    current.text_index = current.macro_text.length;
    current.partial_size = 0;
    current.partial_where = current.macro_text.data + current.macro_text.length;
    return current.partial_where;
  }
  char *text = current.buffer_start + 1;
  *start = text;
  if (current.partial_size > 0) {
    memmove(text, current.partial_where, current.partial_size);
    text[0] = current.saved_char;
  }
  char *end = input_file_next_buffer(text + current.partial_size);
  if (end != nullptr) {
    char *p = end - 1;
    while (*p != '\n') p--;
    if (p == current.buffer_start)
      report_fatal("Source line too long. Please change file %s then rebuild assembler.", "input-scrub");
    current.partial_where = p + 1;
    current.partial_size = static_cast<int>(end - current.partial_where);
    current.saved_char = *current.partial_where;
    *current.partial_where = 0;
    return current.partial_where;
  }
  current.partial_where = nullptr;
  if (current.partial_size > 0) {
    report_warning("Partial line at end of file ignored");
    current.partial_size = 0;
  }
  if (next_saved != nullptr) {
    if (include_nesting > 0) include_nesting--;
    return restore_state(start);
  }
  return nullptr;
}

void input_scrub_close() { input_file_close(); }

bool input_seen() { return current.physical_file != nullptr; }

void count_new_line() {
  if (macro_nesting > 0 && current.text_index >= 0) return;
  current.physical_line++;
  if (current.logical_line >= 0) current.logical_line++;
}

void set_logical_line(const char *name, int line) {
  if (name != nullptr) current.logical_file = name;
  if (line >= 0)
    current.logical_line = line;
  else if (line == -2 && current.logical_line > 0)
    current.logical_line--;
}

void current_position(const char **name, unsigned *line) {
  if (current.logical_file != nullptr && (line == nullptr || current.logical_line >= 0)) {
    *name = current.logical_file;
    if (line) *line = current.logical_line;
  } else if (current.physical_file != nullptr) {
    *name = current.physical_file;
    if (line) *line = current.physical_line;
  } else {
    *name = nullptr;
    if (line) *line = 0;
  }
}

}  // namespace assembler
