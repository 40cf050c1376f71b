// Directive dispatch, the simple directives (#line, #error, #warning,
// #pragma, #ident, #sccs) and the writer of line markers.

#include <cstdlib>
#include <cstring>
#include <string>

#include "preprocessor/internal.h"

namespace preprocessor {

static int do_line(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
static int do_error(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
static int do_warning(U_CHAR *buf, U_CHAR *limit, file_buf *op,
                      directive *keyword);
static int do_pragma(U_CHAR *buf, U_CHAR *limit, file_buf *op,
                     directive *keyword);
static int do_ident(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
static int do_sccs(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);

// A table row, the length counted from the name.
template <size_t N>
constexpr directive directive_row(const char (&name)[N], directive_handler func, node_kind type,
                                  char angle_brackets, char traditional_comments, char pass_thru) {
  return {static_cast<int>(N - 1), func, name, type, angle_brackets, traditional_comments,
          pass_thru};
}

// Searched in this order.
directive directive_table[] = {
    directive_row("define", do_define, K_DEFINE, 0, 1, 0),
    directive_row("if", do_if, K_IF, 0, 0, 0),
    directive_row("ifdef", do_xifdef, K_IFDEF, 0, 0, 0),
    directive_row("ifndef", do_xifdef, K_IFNDEF, 0, 0, 0),
    directive_row("endif", do_endif, K_ENDIF, 0, 0, 0),
    directive_row("else", do_else, K_ELSE, 0, 0, 0),
    directive_row("elif", do_elif, K_ELIF, 0, 0, 0),
    directive_row("line", do_line, K_LINE, 0, 0, 0),
    directive_row("include", do_include, K_INCLUDE, 1, 0, 0),
    directive_row("include_next", do_include, K_INCLUDE_NEXT, 1, 0, 0),
    directive_row("import", do_include, K_IMPORT, 1, 0, 0),
    directive_row("undef", do_undef, K_UNDEF, 0, 0, 0),
    directive_row("error", do_error, K_ERROR, 0, 0, 0),
    directive_row("warning", do_warning, K_WARNING, 0, 0, 0),
    directive_row("sccs", do_sccs, K_SCCS, 0, 0, 0),
    directive_row("pragma", do_pragma, K_PRAGMA, 0, 0, 1),
    directive_row("ident", do_ident, K_IDENT, 0, 0, 0),
    directive_row("assert", do_assert, K_ASSERT, 0, 0, 0),
    directive_row("unassert", do_unassert, K_UNASSERT, 0, 0, 0),
    {-1, nullptr, "", K_UNUSED, 0, 0, 0},
};

// The numeric form: a '#' followed directly by a line number.
static directive line_directive_table[] = {
    directive_row("line", do_line, K_LINE, 0, 0, 0),
};

U_CHAR *directive_start;

// File names given by #line, shared by every level that names them.
static hash_entry *fname_table[37];

directive *find_directive(node_kind kind) {
  for (directive *kt = directive_table; kt->length > 0; kt++)
    if (kt->type == kind) return kt;
  abort();
}

// The rows of the table by the length of their names, each list ending in
// a null: a name is compared only with the few rows of its length.
static constexpr int longest_directive_name = 12;
static directive *rows_by_length[longest_directive_name + 1][6];

directive *directive_named(const U_CHAR *name, int length) {
  static directive *const closing_row = [] {
    directive *kt = directive_table;
    for (; kt->length >= 0; kt++) {
      directive **slot = rows_by_length[kt->length];
      while (*slot != nullptr) slot++;
      *slot = kt;
    }
    return kt;
  }();
  if (length > longest_directive_name) return closing_row;
  for (directive *const *row = rows_by_length[length]; *row != nullptr; row++) {
    const U_CHAR *row_name = reinterpret_cast<const U_CHAR *>((*row)->name);
    if (row_name[0] == name[0] && same_bytes(row_name, name, length)) return *row;
  }
  return closing_row;
}

namespace {

// Skips the blanks, comments and backslash-newlines between '#' and the
// directive's name; the position of the name.
U_CHAR *skip_space_before_name(file_buf *ip, U_CHAR *bp) {
  while (true) {
    if (is_hor_space[*bp]) {
      if (*bp != ' ' && *bp != '\t' && pedantic)
        pedwarn("%s in preprocessing directive", char_name[*bp]);
      bp++;
    } else if (*bp == '/' && (bp[1] == '*' || (cplusplus_comments && bp[1] == '/'))) {
      ip->pos = bp + 2;
      skip_to_end_of_comment(ip, &ip->line, 0);
      bp = ip->pos;
    } else if (*bp == '\\' && bp[1] == '\n') {
      bp += 2;
      ip->line++;
    } else {
      return bp;
    }
  }
}

// The directive named at IDENT (LENGTH characters); a line number after
// '#' is a #line directive. Null when the line is no directive to run:
// then *RESULT is handle_directive's answer (the caller has put the input
// back where needed).
directive *identify_directive(file_buf *ip, U_CHAR *ident, int length, U_CHAR **after_ident,
                              int *result) {
  *result = 0;
  if (length == 0 && **after_ident == '\n') {
    ip->pos = *after_ident;
    *result = 1;
    return nullptr;
  }
  if (length == 0 || !is_idstart[*ident]) {
    U_CHAR *p = ident;
    while (*p >= '0' && *p <= '9') p++;
    if (p != ident && !is_idchar[*p]) {
      if (pedantic) pedwarn("`#' followed by integer");
      *after_ident = ident;
      return line_directive_table;
    }
    if (p == ident) {
      while (*p == '#' || is_hor_space[*p]) p++;
      if (*p == '\n') {
        if (pedantic && !lang_asm) warning("invalid preprocessing directive");
        return nullptr;
      }
    }
    if (!lang_asm) error("invalid preprocessing directive name");
    return nullptr;
  }
  directive *kt = directive_named(ident, length);
  if (kt->length < 0) return nullptr;
  if (kt->type == K_IMPORT && !objc &&
      lookup(reinterpret_cast<const U_CHAR *>("__NeXT__"), -1, -1) == nullptr)
    return nullptr;
  return kt;
}

// Where a directive's operand ends, where reading resumes after it, and
// whether it must be copied clean of comments and backslash-newlines.
struct directive_extent {
  U_CHAR *operand_end;
  U_CHAR *resume;
  bool copy_command;
};

// Scans the operand from BP to the end of the directive's line (strings,
// <FILE>, comments and continuation lines are inside it). False when a
// string runs to the end of the input (reading resumes there).
bool find_directive_end(file_buf *ip, const directive *kt, U_CHAR *bp, U_CHAR *limit,
                        directive_extent *ext) {
  int keep_comments = traditional && kt->traditional_comments;
  int copy_command = 0;
  ext->copy_command = false;
  while (bp < limit) {
    // Only these bytes matter to the cases below.
    bp = find_byte_of<'\\', '\'', '\"', '<', '/', '\f', '\r', '\v', '\n'>(bp, limit);
    if (bp >= limit) break;
    U_CHAR c = *bp++;
    switch (c) {
      case '\\':
        if (bp < limit && *bp == '\n') {
          ip->line++;
          copy_command = 1;
          bp++;
        } else if (traditional && bp < limit) {
          bp++;
        }
        break;
      case '\'':
      case '\"': {
        int eofp = 0;
        bp = skip_quoted_string(bp - 1, limit, ip->line, &ip->line, &copy_command, &eofp);
        if (eofp) {
          if (traditional) {
            ext->operand_end = ext->resume = bp;
            ext->copy_command = copy_command != 0;
            return true;
          }
          ip->pos = bp;
          return false;
        }
        break;
      }
      case '<':
        if (!kt->angle_brackets) break;
        while (bp < limit && *bp != '>' && *bp != '\n') {
          if (*bp == '\\' && bp[1] == '\n') {
            ip->line++;
            copy_command = 1;
            bp++;
          }
          bp++;
        }
        break;
      case '/':
        if (*bp == '\\' && bp[1] == '\n') newline_fix(bp);
        if (*bp == '*' || (cplusplus_comments && *bp == '/')) {
          U_CHAR *comment_start = bp - 1;
          ip->pos = bp + 1;
          skip_to_end_of_comment(ip, &ip->line, 0);
          bp = ip->pos;
          if (bp >= limit || *bp == '\n') {
            ext->operand_end = comment_start;
            ext->resume = bp;
            ext->copy_command = copy_command != 0;
            return true;
          }
          if (!keep_comments) copy_command = 1;
        }
        break;
      case '\f':
      case '\r':
      case '\v':
        if (pedantic) pedwarn("%s in preprocessing directive", char_name[c]);
        break;
      case '\n':
        --bp;
        ext->operand_end = ext->resume = bp;
        ext->copy_command = copy_command != 0;
        return true;
    }
  }
  ext->operand_end = ext->resume = bp;
  ext->copy_command = copy_command != 0;
  return true;
}

// With -C a pass-through directive goes out at once with its comments;
// true when it did.
bool echo_with_comments(file_buf *op, const directive *kt, U_CHAR *after_ident,
                        U_CHAR *operand_end) {
  if (no_output || !kt->pass_thru || !put_out_comments) return false;
  check_expand(op, kt->length + 2);
  if (op->pos != op->text && op->pos[-1] != '\n') {
    *op->pos++ = '\n';
    op->line++;
  }
  *op->pos++ = '#';
  memcpy(op->pos, kt->name, kt->length);
  op->pos += kt->length;
  int len = static_cast<int>(operand_end - after_ident);
  check_expand(op, len);
  for (U_CHAR *xp = after_ident; xp < operand_end; xp++) {
    *op->pos++ = *xp;
    if (*xp == '\n') op->line++;
  }
  return true;
}

// Copies the operand from XP to OPERAND_END into BUF without comments (or
// with them when traditional and the directive keeps them) and without
// backslash-newlines; the end of the copy.
U_CHAR *copy_clean_operand(file_buf *ip, const directive *kt, U_CHAR *xp, U_CHAR *operand_end,
                           U_CHAR *buf, bool already_output) {
  int keep_comments = traditional && kt->traditional_comments;
  U_CHAR *out = buf;
  while (xp < operand_end) {
    U_CHAR c = *xp++;
    switch (c) {
      case '\n':
        abort();
      case '<':
        *out++ = c;
        if (kt->angle_brackets) {
          while (xp < operand_end && *xp != '>' && *xp != '\n') {
            if (*xp == '\\' && xp[1] == '\n')
              xp += 2;
            else
              *out++ = *xp++;
          }
        }
        break;
      case '\\':
        if (*xp == '\n') {
          bool white = false;
          while (out != buf && is_hor_space[out[-1]]) {
            out--;
            white = true;
          }
          xp++;
          while (xp < operand_end && is_hor_space[*xp]) {
            xp++;
            white = true;
          }
          if (white) *out++ = ' ';
        } else if (traditional) {
          *out++ = c;
          if (xp < operand_end) *out++ = *xp++;
        } else {
          *out++ = c;
        }
        break;
      case '\'':
      case '\"': {
        U_CHAR *end = skip_quoted_string(xp - 1, operand_end, 0, nullptr, nullptr, nullptr);
        *out++ = c;
        while (xp < end) {
          if (*xp == '\\' && xp[1] == '\n')
            xp += 2;
          else
            *out++ = *xp++;
        }
        break;
      }
      case '/':
        if (*xp == '*' || (cplusplus_comments && *xp == '/')) {
          if (keep_comments) {
            U_CHAR *start = xp - 1;
            ip->pos = xp + 1;
            int dummy = 0;
            U_CHAR *end = skip_to_end_of_comment(ip, &dummy, 1);
            memcpy(out, start, end - start);
            out += end - start;
            xp = end;
          } else {
            ip->pos = xp + 1;
            int dummy = 0;
            xp = skip_to_end_of_comment(ip, already_output ? &dummy : nullptr, 1);
            if (!traditional) *out++ = ' ';
          }
        } else {
          *out++ = c;
        }
        break;
      default:
        *out++ = c;
    }
  }
  return out;
}

// Pass-through directives, and #define under -dN or -dD, are written out
// (for -dN only the macro's name).
void echo_directive(file_buf *op, const directive *kt, U_CHAR *buf, U_CHAR *buf_end) {
  if (!(kt->pass_thru || (kt->type == K_DEFINE && (dump_macros == 2 || dump_macros == 3))))
    return;
  check_expand(op, kt->length + 1);
  *op->pos++ = '#';
  memcpy(op->pos, kt->name, kt->length);
  op->pos += kt->length;
  if (kt->pass_thru || dump_macros == 3) {
    int len = static_cast<int>(buf_end - buf);
    check_expand(op, len);
    memcpy(op->pos, buf, len);
    op->pos += len;
  } else {
    U_CHAR *p = buf;
    while (is_hor_space[*p]) p++;
    U_CHAR *q = p;
    while (is_idchar[*q]) q++;
    check_expand(op, static_cast<int>(q - p) + 1);
    *op->pos++ = ' ';
    memcpy(op->pos, p, q - p);
    op->pos += q - p;
  }
}

}  // namespace

// Handles the directive whose `#' IP's position follows, writing to OP:
// identifies it, finds the end of its operand (across backslash-newlines
// and comments), copies the operand cleaned of those where needed, echoes
// the directive when the options keep directives in the output, and calls
// its handler.  A line that is no directive is left to be read again as
// text (returns 0).  Returns 1 when the line was taken as a directive.
int handle_directive(file_buf *ip, file_buf *op) {
  U_CHAR *after_sign = ip->pos;
  int line_at_sign = ip->line;
  U_CHAR *limit = ip->text + ip->length;
  directive_start = ip->pos - 1;

  U_CHAR *ident = skip_space_before_name(ip, ip->pos);
  U_CHAR *after_ident = skip_identifier_with_splices(ident);
  int result;
  directive *kt = identify_directive(ip, ident, static_cast<int>(after_ident - ident),
                                     &after_ident, &result);
  if (kt == nullptr) {
    if (result == 0) {
      // Not a directive: the line is read again as text.
      ip->pos = after_sign;
      ip->line = line_at_sign;
    }
    return result;
  }

  directive_extent ext;
  if (!find_directive_end(ip, kt, after_ident, limit, &ext)) return 1;
  bool already_output = echo_with_comments(op, kt, after_ident, ext.operand_end);

  // The operand, NUL-terminated; cleaned of comments and backslash-newlines
  // when that is needed.
  int oplen = static_cast<int>(ext.operand_end - after_ident);
  int buf_room;
  U_CHAR *buf = take_scratch_text(oplen + 5, &buf_room);
  U_CHAR *buf_end;
  if (!ext.copy_command) {
    copy_bytes(buf, after_ident, oplen);
    buf_end = buf + oplen;
  } else {
    buf_end = copy_clean_operand(ip, kt, after_ident, ext.operand_end, buf, already_output);
  }
  *buf_end = 0;

  ip->pos = ext.resume;
  if (!no_output && !already_output) echo_directive(op, kt, buf, buf_end);

  kt->func(buf, buf_end, op, kt);
  drop_scratch_text(buf, buf_room);
  ip = &instack[indepth];
  check_expand(op, static_cast<int>(ip->length - (ip->pos - ip->text)) + 16);
  return 1;
}

void pass_thru_directive(U_CHAR *buf, U_CHAR *limit, file_buf *op,
                         directive *keyword) {
  int keyword_length = keyword->length;
  check_expand(op, 1 + keyword_length + static_cast<int>(limit - buf) + 1);
  *op->pos++ = '#';
  memcpy(op->pos, keyword->name, keyword_length);
  op->pos += keyword_length;
  if (limit != buf && buf[0] != ' ') *op->pos++ = ' ';
  memcpy(op->pos, buf, limit - buf);
  op->pos += limit - buf;
}

char *quote_string(char *dst, const char *src) {
  *dst++ = '\"';
  for (;;) {
    U_CHAR c = static_cast<U_CHAR>(*src++);
    switch (c) {
      default:
        if (c >= 0x20 && c <= 0x7e) {
          *dst++ = static_cast<char>(c);
        } else {
          snprintf(dst, 5, "\\%03o", c);
          dst += 4;
        }
        break;
      case '\"':
      case '\\':
        *dst++ = '\\';
        *dst++ = static_cast<char>(c);
        break;
      case '\0':
        *dst++ = '\"';
        *dst = '\0';
        return dst;
    }
  }
}

// Brings OP's line count to IP's: with CONDITIONAL and a small gap by
// newlines, otherwise by a line marker `# LINE "FILE" [FLAGS]' (FILE_CHANGE
// adds 1 on entering a file and 2 on leaving one, a system header adds 3).
// Writes nothing with -P or no output, only the count changes.
void output_line_directive(file_buf *ip, file_buf *op, int conditional,
                           int file_change) {
  if (no_line_directives || ip->file_name == nullptr || no_output) {
    op->line = ip->line;
    return;
  }
  if (conditional) {
    if (ip->line == op->line) return;
    if (op->line < ip->line && ip->line < op->line + 8) {
      check_expand(op, 10);
      while (ip->line > op->line) {
        *op->pos++ = '\n';
        op->line++;
      }
      return;
    }
  }
  if (ip->line == 0 && ip->pos != nullptr && *ip->pos == '\n') {
    ip->pos++;
    ip->line = 1;
  }
  std::string marker(4 * strlen(ip->nominal_name) + 100, '\0');
  char *p = &marker[0];
  p += snprintf(p, 40, "# %d ", ip->line);
  p = quote_string(p, ip->nominal_name);
  if (file_change != FILE_SAME) {
    *p++ = ' ';
    *p++ = file_change == FILE_ENTER ? '1' : '2';
  }
  if (ip->system_header) {
    *p++ = ' ';
    *p++ = '3';
  }
  *p++ = '\n';
  int len = static_cast<int>(p - marker.data());
  check_expand(op, len + 1);
  if (op->pos > op->text && op->pos[-1] != '\n') *op->pos++ = '\n';
  memcpy(op->pos, marker.data(), len);
  op->pos += len;
  op->line = ip->line;
}

// The #line directive (and a line marker), whose operand BUF to LIMIT is
// macro-expanded first: sets the current file's next line number (kept below
// 2^30) and, when given, its nominal file name (stored once for all levels
// naming it) and the flags 1 to 4 (entering, leaving, system header, C
// system header), then writes a line marker to OP.  A malformed operand is
// reported and ignored.  Returns 0.
static int do_line(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *) {
  file_buf *ip = &instack[indepth];
  int new_lineno;
  int file_change = FILE_SAME;

  file_buf tem = expand_to_temp_buffer(buf, limit, 0, 0);
  U_CHAR *bp = tem.text;
  while (is_hor_space[*bp]) bp++;
  if (!(*bp >= '0' && *bp <= '9')) {
    error("invalid format `#line' directive");
    free(tem.text);
    return 0;
  }
  {
    // Line numbers stay below 2^30, so that counting the lines after the
    // directive cannot overflow the line counters.
    const long max_line = 0x3fffffffL;
    long value = 0;
    while (*bp >= '0' && *bp <= '9') {
      value = value * 10 + (*bp - '0');
      if (value > max_line + 1) value = max_line + 1;
      bp++;
    }
    if (value > max_line) {
      error("line number out of range in `#line' directive");
      value = max_line;
    }
    new_lineno = static_cast<int>(value) - 1;
  }
  if (pedantic && new_lineno < 0)
    pedwarn("line number out of range in `#line' directive");
  while (is_hor_space[*bp]) bp++;

  if (*bp == '\"') {
    std::string fname;
    bp++;
    while (true) {
      if (*bp == '\0') {
        error("invalid format `#line' directive");
        free(tem.text);
        return 0;
      }
      if (*bp == '\"') break;
      if (*bp == '\\') {
        const char *bpc = reinterpret_cast<const char *>(bp + 1);
        int c = parse_escape(&bpc);
        bp = reinterpret_cast<U_CHAR *>(const_cast<char *>(bpc));
        if (c >= 0) fname += static_cast<char>(c);
      } else {
        fname += static_cast<char>(*bp++);
      }
    }
    bp++;
    while (is_hor_space[*bp]) bp++;
    if (*bp != '\0') {
      if (pedantic) pedwarn("garbage at end of `#line' directive");
      if (*bp == '1')
        file_change = FILE_ENTER;
      else if (*bp == '2')
        file_change = FILE_LEAVE;
      else if (*bp == '3')
        ip->system_header = 1;
      else if (*bp == '4')
        ip->system_header = 2;
      else {
        error("invalid format `#line' directive");
        free(tem.text);
        return 0;
      }
      bp++;
      while (is_hor_space[*bp]) bp++;
      if (*bp == '3') {
        ip->system_header = 1;
        bp++;
        while (is_hor_space[*bp]) bp++;
      }
      if (*bp == '4') {
        ip->system_header = 2;
        bp++;
        while (is_hor_space[*bp]) bp++;
      }
      if (*bp != '\0') {
        error("invalid format `#line' directive");
        free(tem.text);
        return 0;
      }
    }

    // Every level naming this file shares one stored copy of the name.
    int fname_length = static_cast<int>(fname.size());
    const U_CHAR *fn = reinterpret_cast<const U_CHAR *>(fname.c_str());
    hash_entry **hash_bucket = &fname_table[hashf(fn, fname_length + 1, 37)];
    hash_entry *hp;
    for (hp = *hash_bucket; hp != nullptr; hp = hp->next)
      if (hp->length == fname_length &&
          !memcmp(hp->value.cpval, fname.data(), fname_length)) {
        ip->nominal_name = hp->value.cpval;
        break;
      }
    if (hp == nullptr) {
      hp = static_cast<hash_entry *>(
          xcalloc(1, sizeof(hash_entry) + fname_length + 1));
      hp->next = *hash_bucket;
      *hash_bucket = hp;
      hp->length = fname_length;
      char *stored = reinterpret_cast<char *>(hp + 1);
      memcpy(stored, fname.data(), fname_length + 1);
      hp->name = reinterpret_cast<U_CHAR *>(stored);
      hp->value.cpval = stored;
      ip->nominal_name = stored;
    }
  } else if (*bp != '\0') {
    error("invalid format `#line' directive");
    free(tem.text);
    return 0;
  }

  ip->line = new_lineno;
  output_line_directive(ip, op, 0, file_change);
  check_expand(op, static_cast<int>(ip->length - (ip->pos - ip->text)));
  free(tem.text);
  return 0;
}

static int do_error(U_CHAR *buf, U_CHAR *limit, file_buf *, directive *) {
  std::string copy(reinterpret_cast<char *>(buf), limit - buf);
  size_t i = 0;
  while (i < copy.size() && is_hor_space[static_cast<U_CHAR>(copy[i])]) i++;
  error("#error %s", copy.c_str() + i);
  return 0;
}

static int do_warning(U_CHAR *buf, U_CHAR *limit, file_buf *, directive *) {
  std::string copy(reinterpret_cast<char *>(buf), limit - buf);
  size_t i = 0;
  while (i < copy.size() && is_hor_space[static_cast<U_CHAR>(copy[i])]) i++;
  warning("#warning %s", copy.c_str() + i);
  return 0;
}

static void do_once() {
  for (int i = indepth; i >= 0; i--) {
    file_buf *ip = &instack[i];
    if (ip->file_name != nullptr) {
      file_name_entry *new_entry =
          static_cast<file_name_entry *>(xcalloc(1, sizeof(file_name_entry)));
      new_entry->next = dont_repeat_files;
      dont_repeat_files = new_entry;
      new_entry->name = savestring(ip->file_name);
      return;
    }
  }
}

// True when the text from BUF to LIMIT starts with WORD.
template <size_t N>
static bool starts_with(const U_CHAR *buf, const U_CHAR *limit, const char (&word)[N]) {
  return limit - buf >= static_cast<ptrdiff_t>(N - 1) && memcmp(buf, word, N - 1) == 0;
}

static int do_pragma(U_CHAR *buf, U_CHAR *limit, file_buf *, directive *) {
  while (buf < limit && is_space[*buf]) buf++;
  if (starts_with(buf, limit, "once")) {
    if (!instack[indepth].system_header) warning("`#pragma once' is obsolete");
    do_once();
  }
  if (starts_with(buf, limit, "implementation")) {
    U_CHAR *p = buf + sizeof "implementation" - 1;
    while (p < limit && is_hor_space[*p]) p++;
    if (p >= limit || *p != '\"') return 0;
    U_CHAR *fname = p + 1;
    U_CHAR *end = fname;
    while (end < limit && *end != '\"') end++;
    std::string wanted(reinterpret_cast<char *>(fname), end - fname);
    for (file_name_entry *ptr = all_include_files; ptr != nullptr; ptr = ptr->next) {
      const char *inc_fname = strrchr(ptr->name, '/');
      inc_fname = inc_fname != nullptr ? inc_fname + 1 : ptr->name;
      if (wanted == inc_fname)
        warning("`#pragma implementation' for `%s' appears after file is included",
                wanted.c_str());
    }
  }
  return 0;
}

static int do_ident(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *) {
  if (pedantic && !instack[indepth].system_header)
    pedwarn("ANSI C does not allow `#ident'");
  file_buf trybuf = expand_to_temp_buffer(buf, limit, 0, 0);
  check_expand(op, 7);
  memcpy(op->pos, "#ident ", 7);
  op->pos += 7;
  check_expand(op, trybuf.length);
  memcpy(op->pos, trybuf.text, trybuf.length);
  op->pos += trybuf.length;
  free(trybuf.text);
  return 0;
}

static int do_sccs(U_CHAR *, U_CHAR *, file_buf *, directive *) {
  if (pedantic) pedwarn("ANSI C does not allow `#sccs'");
  return 0;
}

}  // namespace preprocessor
