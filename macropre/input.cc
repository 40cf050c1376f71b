// The stack of input levels (files, included files and generated texts),
// line reading with continuation lines and source copying, INCLUDE, and the
// use of the shared macro module.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "macropre/macropre.h"

namespace macropre {

using namespace assembler;

pp_input pp_input_stack[PP_MAX_LEVELS];
int pp_input_top;
int pp_expansions;

void pp_input_init() {
  for (pp_input &level : pp_input_stack) {
    strbuf_new(&level.pending_text);
    strbuf_new(&level.name);
    level.pending_pos = 0;
    level.input_stream = nullptr;
    level.line = 1;
    level.level_kind = 0;
    level.number = 0;
    level.statement_line = 1;
    level.file_depth = 0;
  }
  pp_input_top = 0;
}

// The next character of the current level alone, or EOF at its end: the
// look behind a line end never leaves the level, so that the level stays
// open (and named in messages) while its last line is handled.
static int read_same_level() {
  pp_input *level = &pp_input_stack[pp_input_top];
  int c = EOF;
  if (level->pending_pos < level->pending_text.length) {
    c = static_cast<unsigned char>(level->pending_text.data[level->pending_pos++]);
    if (level->pending_pos == level->pending_text.length) {
      strbuf_clear(&level->pending_text);
      level->pending_pos = 0;
    }
  } else if (level->input_stream != nullptr) {
    c = getc(level->input_stream);
  }
  if (c == '\n') level->line++;
  return c;
}

int pp_get_char() {
  for (;;) {
    int c = read_same_level();
    // The outermost file stays open at its end, so that the messages about
    // its end still name it; the driver drops it afterwards.
    if (c != EOF || pp_input_top <= 1) return c;
    pp_pop();
  }
}

// Drops the levels above the outermost file whose text has all been read,
// so that a repetition or a call on the last line of a level replaces that
// level instead of nesting inside it.
static void drop_finished_levels() {
  while (pp_input_top > 1) {
    pp_input *level = &pp_input_stack[pp_input_top];
    if (level->pending_pos < level->pending_text.length) return;
    if (level->input_stream != nullptr) {
      int c = getc(level->input_stream);
      if (c != EOF) {
        ungetc(c, level->input_stream);
        return;
      }
    }
    pp_pop();
  }
}

void pp_unget_char(int c) {
  pp_input *level = &pp_input_stack[pp_input_top];
  if (c == '\n') level->line--;
  if (level->pending_pos > 0)
    level->pending_pos--;
  else
    strbuf_append_char(&level->pending_text, c);
}

static void reset_level(pp_input *level, const char *name, int kind, int number) {
  strbuf_clear(&level->pending_text);
  level->pending_pos = 0;
  level->input_stream = nullptr;
  strbuf_clear(&level->name);
  strbuf_append_str(&level->name, name);
  level->line = 1;
  level->level_kind = kind;
  level->number = number;
  level->statement_line = 1;
}

int pp_open_file(const char *name) {
  // A file included on the last line of another replaces it on the stack;
  // its place in the include chain still counts, so that a file including
  // itself there meets the depth limit instead of running forever.
  // Finished levels are dropped only once the file opens: a candidate
  // that fails must leave the depth of the next candidate as it was.
  int depth = pp_input_stack[pp_input_top].file_depth + 1;
  FILE *f = fopen(name, "r");
  if (f == nullptr) return 0;
  // A directory opens for reading here but has no lines: it is no input.
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    fclose(f);
    return 0;
  }
  pp_refuse_output_over_input(name, f);
  drop_finished_levels();
  if (pp_input_top == PP_MAX_LEVELS - 1 || depth > PP_MAX_LEVELS - 1) {
    fclose(f);
    pp_fatal("Unreasonable include depth (%ld).\n", static_cast<long>(depth - 1));
  }
  pp_input *level = &pp_input_stack[++pp_input_top];
  reset_level(level, name, 0, 0);
  level->input_stream = f;
  level->file_depth = depth;
  return 1;
}

// The expanded text of all macro calls, repetitions and while passes of a
// run is bounded as their number is: a macro whose argument doubles at
// each call would otherwise run on until the string buffers give out.
static long long pp_expanded_bytes;
static const long long pp_max_expanded_bytes = 64LL << 20;

void pp_push_text(const char *name, const strbuf *text, int kind, int number) {
  int depth = pp_input_stack[pp_input_top].file_depth;
  pp_expanded_bytes += text->length;
  if (!pp_unreasonable && pp_expanded_bytes > pp_max_expanded_bytes)
    pp_fatal("Unreasonable expansion size (-u turns off check).\n");
  drop_finished_levels();
  if (pp_input_top + 1 > PP_MAX_LEVELS - 1) pp_fatal("unreasonable nesting.\n");
  pp_input *level = &pp_input_stack[++pp_input_top];
  reset_level(level, name, kind, number);
  level->file_depth = depth;
  strbuf_append_strbuf(&level->pending_text, text);
}

void pp_pop() {
  if (pp_input_top == 0) return;
  pp_input *level = &pp_input_stack[pp_input_top];
  if (level->input_stream != nullptr) fclose(level->input_stream);
  level->input_stream = nullptr;
  strbuf_clear(&level->pending_text);
  level->pending_pos = 0;
  pp_input_top--;
}

bool pp_in_expansion() {
  for (int k = 1; k <= pp_input_top; k++)
    if (pp_input_stack[k].level_kind != 0) return true;
  return false;
}

int pp_count_expansion() {
  if (!pp_unreasonable && pp_expansions > 1000)
    pp_fatal("Unreasonable expansion (-u turns off check).\n");
  return ++pp_expansions;
}

// The comment character and, with -p, the line-number field of a copied line.
static std::string copy_prefix() {
  std::string prefix(1, static_cast<char>(pp_comment_char));
  if (pp_print_lines) {
    char text[32];
    std::string numbers;
    for (int k = 1; k <= pp_input_top; k++) {
      snprintf(text, sizeof text, k == 1 ? "%4d" : ".%d", pp_input_stack[k].line);
      numbers += text;
    }
    while (numbers.size() < 24) numbers += ' ';
    prefix += numbers;
  }
  return prefix;
}

// Reads the next line of input into SB without its end, joining the lines
// that a line starting with '+' continues (a bare "+" line ends the joined
// line) and dropping carriage returns; with -s the lines are copied to the
// output behind the comment prefix. Returns 1 when a line was read (one
// not ended by a newline is warned about), 0 at the end of the input.
int pp_get_line(strbuf *sb) {
  std::string prefix;
  if (pp_copy_source) prefix = copy_prefix();
  bool any = false;
  for (;;) {
    int c = pp_get_char();
    if (c == EOF) break;
    if (!any) {
      if (pp_copy_source) fputs(prefix.c_str(), pp_output);
      pp_input *level = &pp_input_stack[pp_input_top];
      level->statement_line = c == '\n' ? level->line - 1 : level->line;
    }
    any = true;
    if (c == '\r') continue;
    if (pp_copy_source) putc(c, pp_output);
    if (c == '\n') {
      int next = read_same_level();
      if (next == '+') {
        if (pp_copy_source) {
          putc(pp_comment_char, pp_output);
          putc('+', pp_output);
        }
        int dropped = read_same_level();
        if (dropped == EOF) return 1;
        // A bare "+" line ends the joined line.
        if (dropped == '\n')
          pp_unget_char(dropped);
        else if (pp_copy_source)
          putc(dropped, pp_output);
        continue;
      }
      if (next != EOF) pp_unget_char(next);
      return 1;
    }
    strbuf_append_char(sb, c);
  }
  if (!any) return 0;
  pp_warning("End of file not at start of line.\n");
  if (pp_copy_source) putc('\n', pp_output);
  return 1;
}

void pp_do_include(int i, strbuf *in) {
  strbuf name;
  strbuf_new(&name);
  if (pp_mri) {
    i = pp_skip_white(i, in);
    while (i < in->length && !pp_is_blank(in->data[i])) strbuf_append_char(&name, in->data[i++]);
  } else {
    pp_scan_string(i, in, &name);
  }
  std::string file(name.data, name.length);
  strbuf_release(&name);
  for (const std::string &dir : pp_include_dirs)
    if (pp_open_file((dir + "/" + file).c_str())) return;
  if (pp_open_file(file.c_str())) return;
  pp_fatal("Can't open include file `%s'.\n", file.c_str());
}

void pp_do_macro(int i, strbuf *in) {
  int line = pp_input_stack[pp_input_top].statement_line;
  const char *error = macro_define(i, in, &pp_label, pp_get_line);
  if (error != nullptr) pp_error("macro at line %d: %s\n", line, error);
}

int pp_try_macro_call(int i, strbuf *line) {
  if (!macro_any_defined) return 0;
  strbuf_terminate(line);
  strbuf out;
  const char *error = nullptr;
  if (!macro_find_and_expand(line->data + i, &out, pp_comment_char, &error)) return 0;
  if (error != nullptr) pp_error("%s\n", error);
  int number = pp_count_expansion();
  pp_push_text("macro expansion", &out, 3, number);
  strbuf_release(&out);
  return 1;
}

void pp_do_irp(int irpc, int i, strbuf *in) {
  strbuf out;
  strbuf_new(&out);
  const char *error = macro_expand_irp(irpc, i, in, &out, pp_get_line, pp_comment_char);
  if (error != nullptr) pp_error("%s\n", error);
  pp_write("%.*s", out.length, out.data);
  strbuf_release(&out);
}

}  // namespace macropre
