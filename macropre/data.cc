// Data, storage and listing keywords, written as the assembler's directives.
#include <cstring>

#include "macropre/macropre.h"

namespace macropre {

using namespace assembler;

int pp_size_suffix(int i, strbuf *in, int *size) {
  *size = 4;
  if (pp_at(in, i) == '.' && i < in->length) i++;
  // With no operand at all there is no size character: the default holds.
  if (i >= in->length) return i;
  int c = pp_at(in, i);
  switch (c) {
    case 'b': case 'B': *size = 1; break;
    case 'w': case 'W': *size = 2; break;
    case 'l': case 'L': case ' ': case '\t': *size = 4; break;
    default: pp_error("size must be one of b, w or l, is %c.\n", c); break;
  }
  return i + 1;
}

// The byte values of SB in decimal, separated by commas (the first one too
// unless *FIRST), onto OUT.
static void append_codes(const strbuf *sb, bool *first, strbuf *out) {
  for (int k = 0; k < sb->length; k++) {
    char code[16];
    snprintf(code, sizeof code, *first ? "%d" : ",%d", static_cast<int>(static_cast<signed char>(sb->data[k])));
    strbuf_append_str(out, code);
    *first = false;
  }
}

static void write_codes(const strbuf *sb, bool *first) {
  strbuf text;
  strbuf_new(&text);
  append_codes(sb, first, &text);
  pp_write_bytes(text.data, text.length);
  strbuf_release(&text);
}

void pp_do_data(int size, int i, strbuf *in) {
  pp_write("%s\t", size == 1 ? ".byte" : size == 2 ? ".short" : ".long");
  i = pp_skip_white(i, in);
  if (pp_alternate && pp_at(in, i) == '"' && i < in->length) {
    strbuf s;
    strbuf_new(&s);
    i = pp_scan_string(i, in, &s);
    bool first = true;
    write_codes(&s, &first);
    strbuf_release(&s);
  } else {
    strbuf text;
    strbuf_new(&text);
    while (!pp_operand_end(i, in)) {
      pp_expr e;
      i = pp_parse_expr(i, in, &e);
      pp_expr_text(&e, &text);
      pp_write("%.*s", text.length, text.data);
      if (pp_at(in, i) != ',' || i >= in->length) break;
      pp_write(",");
      i++;
    }
    strbuf_release(&text);
  }
  if (i < in->length) pp_write_bytes(in->data + i, in->length - i);
  pp_write("\n");
}

void pp_do_datab(int i, strbuf *in) {
  int size, count, value;
  i = pp_size_suffix(i, in, &size);
  i = pp_eval_absolute("datab repeat must be constant.\n", i, in, &count);
  i = strbuf_skip_comma(i, in);
  pp_eval_absolute("datab data must be absolute.\n", i, in, &value);
  pp_write(".fill\t%d,%d,%d\n", count, size, value);
}

void pp_do_align(int i, strbuf *in) {
  int alignment, fill = 0;
  i = pp_eval_absolute("align needs absolute expression.\n", i, in, &alignment);
  bool has_fill = !pp_operand_end(i, in);
  if (has_fill) {
    i = strbuf_skip_comma(i, in);
    pp_eval_absolute(".align needs absolute fill value.\n", i, in, &fill);
  }
  if (alignment != 1 && alignment != 2 && alignment != 4)
    pp_warning("alignment must be one of 1, 2 or 4.\n");
  pp_write(".align\t%d", alignment);
  if (has_fill) pp_write(",%d", fill);
  pp_write("\n");
}

void pp_do_res(int extra, int i, strbuf *in) {
  int size;
  i = pp_size_suffix(i, in, &size);
  while (!pp_operand_end(i, in)) {
    i = strbuf_skip_comma(i, in);
    int count;
    int before = i;
    i = pp_eval_absolute("res needs absolute expression for fill count.\n", i, in, &count);
    // The byte count is worked out wide: a count that is negative or whose
    // bytes do not fit the output's number reserves nothing.
    long long bytes = (static_cast<long long>(count) + extra) * size;
    if (count < 0 || bytes > 2147483647LL)
      pp_error("res count out of range (%d).\n", count);
    else
      pp_write(".space\t%d\n", static_cast<int>(bytes));
    if (i == before) break;
  }
}

void pp_do_sdata(int counted, int zero, int i, strbuf *in) {
  pp_write(".byte\t");
  bool first = true;
  strbuf item;
  strbuf_new(&item);
  while (!pp_operand_end(i, in)) {
    int before = i;
    i = pp_scan_argument(i, in, &item, 0, 1);
    if (counted) {
      if (item.length > 255)
        pp_error("string for SDATAC longer than 255 characters (%d).\n", item.length);
      pp_write(first ? "%d" : ",%d", item.length);
      first = false;
    }
    write_codes(&item, &first);
    if (zero) {
      pp_write(first ? "%d" : ",%d", 0);
      first = false;
    }
    i = pp_skip_white(i, in);
    if (!pp_alternate && !pp_operand_end(i, in) && pp_at(in, i) != ',') {
      pp_write("\n");
      pp_error("illegal character in SDATA line (0x%x).\n", pp_at(in, i));
      break;
    }
    if (pp_at(in, i) == ',' && i < in->length) i++;
    if (i == before) break;
  }
  strbuf_release(&item);
  pp_write("\n");
}

void pp_do_sdatab(int i, strbuf *in) {
  int count;
  i = pp_eval_absolute("Must have absolute SDATAB repeat count.\n", i, in, &count);
  // A count that could not be read as written (a number that does not fit,
  // or no number) repeats nothing rather than whatever it wrapped to.
  if (pp_errors != pp_errors_before_statement) return;
  if (count < 1) {
    pp_error("Must have positive SDATAB repeat count (%d).\n", count);
    count = 1;
  }
  i = strbuf_skip_comma(i, in);
  strbuf s;
  strbuf_new(&s);
  pp_scan_string(i, in, &s);
  // Every repetition is the same line: it is made once and written as often
  // as asked, and the repeating stops when the output takes no more.
  strbuf line;
  strbuf_new(&line);
  strbuf_append_str(&line, ".byte\t");
  bool first = true;
  append_codes(&s, &first, &line);
  strbuf_append_char(&line, '\n');
  for (int k = 0; k < count && !ferror(pp_output); k++) {
    if (k > 0) pp_write_bytes("\t", 1);
    pp_write_bytes(line.data, line.length);
  }
  strbuf_release(&line);
  strbuf_release(&s);
}

void pp_do_global(int i, strbuf *in) {
  i = pp_skip_white(i, in);
  pp_write(".global\t%.*s\n", in->length - i, in->data + i);
}

void pp_do_print(int i, strbuf *in) {
  i = pp_skip_white(i, in);
  while (i < in->length) {
    if (pp_word_at(in, i, "LIST")) {
      pp_write(".list\n");
      i += 4;
    } else if (pp_word_at(in, i, "NOLIST")) {
      pp_write(".nolist\n");
      i += 6;
    }
    i++;
  }
}

void pp_do_form(int i, strbuf *in) {
  int lines = 60, columns = 132;
  while (i < in->length) {
    if (pp_word_at(in, i, "LIN="))
      i = pp_eval_absolute("form LIN= needs absolute expresssion.\n", i + 4, in, &lines);
    else if (pp_word_at(in, i, "COL="))
      i = pp_eval_absolute("form COL= needs absolute expresssion.\n", i + 4, in, &columns);
    else
      i++;
  }
  pp_write(".psize %d,%d\n", lines, columns);
}

void pp_do_heading(int i, strbuf *in) {
  strbuf s;
  strbuf_new(&s);
  pp_scan_string(i, in, &s);
  pp_write(".title\t\"%.*s\"\n", s.length, s.data);
  strbuf_release(&s);
}

}  // namespace macropre
