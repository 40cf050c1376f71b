// The assembly listing: one record per source line while assembling; at the
// end the source files are read again (or the copies kept of those that
// cannot be) and each line is printed with its address and bytes, found in
// the fragments the line produced.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <deque>

#include "assembler/as.h"
#include "support/host/host.h"
#include "support/util/util.h"

namespace assembler {

namespace {
struct list_source {
  std::string name;
  int lines_read = 0;
  FILE *stream = nullptr;
  bool opened = false;
  bool ended = false;
  list_source *next = nullptr;
  // The text of a source that could not be read again, read once while
  // assembling (list_keep_source).
  bool kept = false;
  std::string text;
};
}  // namespace

struct list_line {
  frag *frag_of;
  unsigned line;
  list_source *source;
  list_line *next;
  list_source *high_level_source;
  int high_level_line;
  std::string message;
  int list_mark;
  std::string mark_text;
};

static list_source *sources;
static list_line *list_head, *list_tail;
static unsigned list_last_line = 65535;
static const char *list_last_file;
static std::string list_file_name;
static int page_height = 60, page_width = 200;
static std::string page_title, page_subtitle;
static int page_number, page_lines;
static bool page_break_due;
static FILE *list_stream;

static list_source *find_source(const char *name) {
  for (list_source *s = sources; s; s = s->next)
    if (s->name == name) return s;
  auto *s = new list_source();
  s->name = name;
  s->next = sources;
  sources = s;
  return s;
}

list_line *list_current_line() { return list_tail; }

void list_set_file_name(const char *name) { list_file_name = *name ? name : "{standard input}"; }

static void close_and_restart_frag() {
  if (now_chain == nullptr || now_section == absolute_section) return;
  frag_make_fill(now_frag);
  frag_new(0);
}

void list_new_line() {
  if (!list_options || now_section == absolute_section || now_chain == nullptr) return;
  const char *file;
  unsigned line;
  current_position(&file, &line);
  if (file == nullptr) return;
  if (line == list_last_line && !(list_last_file && strcmp(file, list_last_file) != 0)) return;
  list_last_line = line;
  list_last_file = file;
  close_and_restart_frag();
  auto *l = new list_line();
  l->frag_of = now_frag;
  l->line = line;
  l->source = find_source(file);
  if (list_tail) list_tail->next = l;
  else list_head = l;
  list_tail = l;
  now_frag->listing = l;
  close_and_restart_frag();
}

void list_warning(const char *text) {
  if (list_options && list_tail) list_tail->message = std::string("Warning:") + text;
}

void list_error(const char *text) {
  if (list_options && list_tail) list_tail->message = std::string("Error:") + text;
}

void list_high_level_line(int line) {
  if (!list_tail) return;
  close_and_restart_frag();
  list_tail->high_level_line = line;
  close_and_restart_frag();
}

void list_high_level_file(const char *name) {
  if (list_tail) list_tail->high_level_source = find_source(name);
}

static void mark_last(int mark, const std::string &text = std::string()) {
  if (list_options && list_tail) {
    list_tail->list_mark = mark;
    list_tail->mark_text = text;
  }
}

void s_list_eject(int) {
  mark_last(5);
  require_end_of_statement();
}

void s_list_onoff(int on) {
  mark_last(on ? 4 : 3);
  require_end_of_statement();
}

void s_list_title(int subtitle) {
  skip_blank();
  std::string text;
  if (*input_pointer == '"') {
    input_pointer++;
    while (*input_pointer != '"') {
      if (*input_pointer == '\n' || input_pointer >= buffer_limit) {
        report_error("New line in title");
        skip_rest_of_statement();
        return;
      }
      text.push_back(*input_pointer++);
    }
    input_pointer++;
  } else {
    while (input_pointer < buffer_limit && !is_end_of_statement(*input_pointer)) text.push_back(*input_pointer++);
  }
  mark_last(subtitle ? 1 : 2, text);
  require_end_of_statement();
}

void s_list_size(int width_only) {
  if (!width_only) {
    int32_t h = absolute_expression();
    if (static_cast<uint32_t>(h) > 1000) {
      report_warning("strange paper height, set to no form");
      h = 0;
    }
    page_height = h;
    if (!skip_comma()) {
      require_end_of_statement();
      return;
    }
  }
  page_width = absolute_expression();
  require_end_of_statement();
}

void s_list_nopage(int) {
  page_height = 0;
  require_end_of_statement();
}

void s_list_flags(int) { skip_rest_of_statement(); }

// ---------------------------------------------------------------------------
// Printing

static void list_page_check(list_line *from) {
  if ((page_break_due || page_lines >= page_height) && page_height != 0) {
    page_number++;
    bool got_sub = false, got_title = false;
    int n = 0;
    for (list_line *l = from; l && n < 10; l = l->next, n++) {
      if (l->list_mark == 1 && !got_sub) {
        page_subtitle = l->mark_text;
        got_sub = true;
      }
      if (l->list_mark == 2 && !got_title) {
        page_title = l->mark_text;
        got_title = true;
      }
    }
    if (page_number > 1) fputc('\f', list_stream);
    fprintf(list_stream, "%s %s \t\t\tpage %d\n", "SORN LISTING", list_file_name.c_str(), page_number);
    fprintf(list_stream, "%s\n", page_title.c_str());
    fprintf(list_stream, "%s\n", page_subtitle.c_str());
    page_lines = 3;
    page_break_due = false;
  }
}

static void emit_line(list_line *l) {
  page_lines++;
  list_page_check(l);
}

static std::string read_source_line(list_source *s, int width) {
  std::string text;
  if (!s->opened) {
    s->opened = true;
    if (s->kept)
      s->stream = fmemopen(s->text.data(), s->text.size(), "r");
    else
      s->stream = fopen(s->name.c_str(), "r");
  }
  if (s->stream == nullptr || s->ended) return text;
  int c;
  while ((c = getc(s->stream)) != EOF && c != '\n')
    if (static_cast<int>(text.size()) < width - 1) text.push_back(static_cast<char>(c));
  if (c == EOF) {
    s->ended = true;
    text += "...";
  }
  s->lines_read++;
  return text;
}

static bool is_debugging_directive(const std::string &line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
  if (i >= line.size() || line[i] != '.') return false;
  static const char *const words[] = {"def", "val", "scl", "line", "endef", "ln", "type", "size", "dim", "tag",
                                      "stabs", "stabn"};
  for (const char *w : words)
    if (line.compare(i + 1, strlen(w), w) == 0) return true;
  return false;
}

static int32_t list_hex_of_line(list_line *l, std::string &hex) {
  hex.clear();
  int32_t address = -1;
  frag *f = l->frag_of;
  while (f && f->listing != l) f = f->next;
  for (; f && f->listing == l; f = f->next) {
    bool contributed = false;
    for (uint32_t k = 0; k < f->fixed_size && hex.size() < 90; k++) {
      char b[4];
      snprintf(b, sizeof b, "%02X", f->contents[k]);
      hex += b;
      contributed = true;
    }
    uint32_t var = f->variable_size;
    for (int32_t r = 0; r < f->offset && var && hex.size() < 90; r++)
      for (uint32_t k = 0; k < var && hex.size() < 90; k++) {
        char b[4];
        snprintf(b, sizeof b, "%02X", f->contents[f->fixed_size + k]);
        hex += b;
        contributed = true;
      }
    if (contributed && address < 0) address = static_cast<int32_t>(f->address);
  }
  return address;
}

// Writes one listing line for source line L with its TEXT: the line number,
// the ADDRESS (???? when errors were found; none when negative) and up to 4
// bytes of the HEX code, then the text; any further code on up to 4
// continuation lines and L's message after a **** mark.  Counts the lines
// written for the page breaks.
static void list_print_line(list_line *l, const std::string &text, int32_t address, const std::string &hex) {
  if (address < 0) {
    fprintf(list_stream, "% 4d     ", l->line);
    fprintf(list_stream, "         ");
    fprintf(list_stream, "\t%s\n", text.c_str());
    emit_line(l);
  } else {
    if (errors_counted())
      fprintf(list_stream, "% 4d ???? ", l->line);
    else
      fprintf(list_stream, "% 4d %04x ", l->line, static_cast<unsigned>(address));
    size_t pos = 0;
    int columns = 0;
    for (int b = 0; b < 4 && pos < hex.size(); b++) {
      fprintf(list_stream, "%c%c", hex[pos], hex[pos + 1]);
      pos += 2;
      columns += 2;
      if (b == 3) {
        fputc(' ', list_stream);
        columns++;
      }
    }
    for (; columns < 9; columns++) fputc(' ', list_stream);
    fprintf(list_stream, "\t%s\n", text.c_str());
    emit_line(l);
    if (!l->message.empty()) {
      fprintf(list_stream, "****  %s\n", l->message.c_str());
      emit_line(l);
    }
    for (int lines = 0; lines < 4 && pos < hex.size(); lines++) {
      fprintf(list_stream, "% 4d      ", l->line);
      for (int b = 0; b < 4 && pos < hex.size(); b++) {
        fprintf(list_stream, "%c%c", hex[pos], hex[pos + 1]);
        pos += 2;
        if (b == 3) fputc(' ', list_stream);
      }
      fprintf(list_stream, "\n");
      emit_line(l);
    }
    return;
  }
  if (!l->message.empty()) {
    fprintf(list_stream, "****  %s\n", l->message.c_str());
    emit_line(l);
  }
}

// Writes the body of the listing: for each line recorded while assembling,
// the source lines read up to it with the code made for each (the
// title, subtitle, .nolist and .list marks applied, debugging directives
// left out with -ad, the high-level source lines interleaved with -ah),
// with page breaks where .eject asked.
static void listing_listing() {
  page_break_due = true;
  list_page_check(list_head);
  int show = 1;
  list_source *high_level = nullptr;
  for (list_line *l = list_head ? list_head->next : nullptr; l; l = l->next) {
    int width = page_width < 100 ? page_width : 100;
    switch (l->list_mark) {
      case 1: page_subtitle = l->mark_text; break;
      case 2: page_title = l->mark_text; break;
      case 3: show--; break;
      case 4: show++; break;
    }
    if (show <= 0) {
      while (l->source->lines_read < static_cast<int>(l->line) && !l->source->ended &&
             !(l->source->opened && l->source->stream == nullptr))
        read_source_line(l->source, width);
      continue;
    }
    if (l->high_level_source) high_level = l->high_level_source;
    if (high_level && l->high_level_line && (list_options & LIST_HLL)) {
      while (high_level->lines_read < l->high_level_line && !high_level->ended &&
             !(high_level->opened && high_level->stream == nullptr)) {
        std::string text = read_source_line(high_level, width);
        if (high_level->stream == nullptr) break;
        fprintf(list_stream, "%4d:%-13s **** %s\n", high_level->lines_read, high_level->name.c_str(), text.c_str());
        emit_line(l);
      }
    }
    list_source *s = l->source;
    while (s->lines_read < static_cast<int>(l->line)) {
      if (s->ended || (s->opened && s->stream == nullptr)) break;
      std::string text = read_source_line(s, width);
      if (s->stream == nullptr) break;
      if ((list_options & LIST_NODEBUG) && is_debugging_directive(text)) continue;
      std::string hex;
      int32_t address = s->lines_read == static_cast<int>(l->line) ? list_hex_of_line(l, hex) : -1;
      list_line shown = *l;
      if (s->lines_read != static_cast<int>(l->line)) shown.message.clear();
      shown.line = s->lines_read;
      list_print_line(&shown, text, address, hex);
    }
    if (l->list_mark == 5) page_break_due = true;
  }
}

// Writes the symbol part of the listing: each defined symbol with the file
// and line defining it, its section and value, then the names of the
// undefined symbols (registers, section and file symbols left out), or
// NO DEFINED SYMBOLS and NO UNDEFINED SYMBOLS when there are none.
static void list_symbol_table() {
  page_break_due = true;
  list_page_check(nullptr);
  bool any = false;
  for (asm_symbol *s = symbol_root; s; s = s->next) {
    if (!s->name || !*s->name || !s->defined_in || !s->defined_in->listing) continue;
    if (!any) {
      fprintf(list_stream, "DEFINED SYMBOLS\n");
      emit_line(nullptr);
      any = true;
    }
    list_line *l = s->defined_in->listing;
    fprintf(list_stream, "%20s:%-5d  %s:%08lx %s\n", l->source->name.c_str(), l->line, s->section->name.c_str(),
            (unsigned long)(uint32_t)s->lib_value, s->name);
    emit_line(nullptr);
  }
  if (!any) {
    fprintf(list_stream, "NO DEFINED SYMBOLS\n");
    emit_line(nullptr);
  }
  fprintf(list_stream, "\n");
  emit_line(nullptr);
  any = false;
  for (asm_symbol *s = symbol_root; s; s = s->next) {
    if (!s->name || !*s->name || (s->defined_in && s->defined_in->listing) || s->section == reg_section ||
        (s->lib_flags & (BSF_SECTION_SYM | BSF_FILE)))
      continue;
    if (!any) {
      fprintf(list_stream, "UNDEFINED SYMBOLS\n");
      emit_line(nullptr);
      any = true;
    }
    fprintf(list_stream, "%s\n", s->name);
    emit_line(nullptr);
  }
  if (!any) {
    fprintf(list_stream, "NO UNDEFINED SYMBOLS\n");
    emit_line(nullptr);
  }
}

FILE *list_keep_source(const char *name, FILE *stream, int *read_error) {
  *read_error = 0;
  if (!list_options) return stream;
  // Standard input has no name to open it again by, whatever it is.
  struct stat status;
  if (stream != stdin && fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode)) return stream;
  list_source *s = find_source(name);
  // Read again (a second .include of it): the copy from the first reading
  // stays the listing's.
  std::string text;
  char block[8192];
  size_t got;
  while ((got = fread(block, 1, sizeof block, stream)) > 0) text.append(block, got);
  if (ferror(stream)) *read_error = errno != 0 ? errno : EIO;
  if (stream != stdin) fclose(stream);
  // A later reading's text lives as long as its stream, here.
  static std::deque<std::string> later_readings;
  std::string *kept = &s->text;
  if (!s->kept) {
    s->kept = true;
    s->text = std::move(text);
  } else {
    later_readings.push_back(std::move(text));
    kept = &later_readings.back();
  }
  FILE *copy = fmemopen(kept->data(), kept->size(), "r");
  if (copy == nullptr) report_fatal("can't keep %s for the listing: %s", name, strerror(errno));
  return copy;
}

void list_print_all(const char *name) {
  if (!list_options) return;
  page_title.clear();
  page_subtitle.clear();
  list_stream = stdout;
  if (name != nullptr) {
    list_stream = host::open_output(name, "w");
    if (list_stream == nullptr) {
      // The listing asked for is not made: the run fails, though the text
      // still goes to standard output.
      report_system_error("can't open list file: %s", name);
      count_error();
      list_stream = stdout;
    }
  }
  if (list_options & LIST_NOFORMS) page_height = 0;
  if (list_options & LIST_ASSEMBLY) listing_listing();
  if (list_options & LIST_SYMBOLS) list_symbol_table();
  // A listing that was not written whole is an error of the run.
  if (list_stream != stdout) {
    if (!host::close_written_stream(list_stream)) {
      report_system_error("error closing list file: %s", name);
      count_error();
      host::discard_output(name);
    }
  } else if (!util::close_standard_output()) {
    report_system_error("error writing listing to %s", "standard output", nullptr);
    count_error();
  }
  for (list_source *s = sources; s; s = s->next)
    if (s->stream) fclose(s->stream);
}

void install_listing(const char *name) {
  if (name == nullptr || !host::output_in_progress(name)) return;
  if (!host::install_output(name)) {
    report_system_error("can't install list file: %s", name);
    count_error();
  }
}

}  // namespace assembler
