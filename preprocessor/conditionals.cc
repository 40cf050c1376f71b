// #if, #ifdef, #ifndef, #elif, #else and #endif: the stack of open
// conditionals, skipping of failed groups, include-guard detection, and the
// small scanners for comments, constants and parenthesised groups.

#include <cstdlib>
#include <cstring>

#include "preprocessor/internal.h"

namespace preprocessor {

if_frame *if_stack;

const char *conditional_kind_name(node_kind kind) {
  switch (kind) {
    case K_IF: return "if";
    case K_IFDEF: return "ifdef";
    case K_IFNDEF: return "ifndef";
    case K_ELSE: return "else";
    case K_ELIF: return "elif";
    default: return "if";
  }
}

namespace {

// A frame comes and goes with every conditional: one taken off the stack
// is kept for the next.
if_frame *spare_frames;

if_frame *new_if_frame() {
  if_frame *frame = spare_frames;
  if (frame == nullptr) return static_cast<if_frame *>(xcalloc(1, sizeof(if_frame)));
  spare_frames = frame->next;
  memset(frame, 0, sizeof *frame);
  return frame;
}

void release_if_frame(if_frame *frame) {
  frame->next = spare_frames;
  spare_frames = frame;
}

// True when [P, LIMIT) holds only white space and comments.
bool only_space_and_comments(file_buf *ip, U_CHAR *p, U_CHAR *limit) {
  while (p < limit) {
    if (is_space[*p]) {
      p++;
    } else if (*p == '/' && p + 1 < limit &&
               (p[1] == '*' || (cplusplus_comments && p[1] == '/'))) {
      U_CHAR *save_pos = ip->pos;
      ip->pos = p + 2;
      int dummy = 0;
      int save_put = put_out_comments;
      put_out_comments = 0;
      p = skip_to_end_of_comment(ip, &dummy, 1);
      put_out_comments = save_put;
      ip->pos = save_pos;
    } else {
      return false;
    }
  }
  return true;
}

bool is_word_defined(const U_CHAR *name, const U_CHAR *end) {
  return end - name == 7 && memcmp(name, "defined", 7) == 0;
}

// The test that the word from WORD to *P begins, up to LIMIT: when the word
// is `defined' and the test well formed, its value is written at *O (after
// a blank where it would join a punctuator written before, from TEXT on)
// and *P moved past it.
bool defined_test(const U_CHAR *word, const U_CHAR *&p, const U_CHAR *limit, U_CHAR **o,
                  const U_CHAR *text) {
  if (!is_word_defined(word, p)) return false;
  while (p < limit && is_hor_space[*p]) p++;
  bool paren = p < limit && *p == '(';
  if (paren) {
    p++;
    while (p < limit && is_hor_space[*p]) p++;
  }
  if (p >= limit || !is_idstart[*p]) return false;
  const U_CHAR *name = p;
  while (p < limit && is_idchar[*p]) p++;
  if (is_word_defined(name, p)) return false;
  int name_length = static_cast<int>(p - name);
  while (p < limit && is_hor_space[*p]) p++;
  if (paren) {
    if (p >= limit || *p != ')') return false;
    p++;
  }
  if (*o != text && joins_expansion((*o)[-1])) *(*o)++ = ' ';
  memcpy(*o, lookup(name, name_length, -1) != nullptr ? " 1 " : " 0 ", 3);
  *o += 3;
  return true;
}

// The expansion of an #if operand of numbers, punctuators that rescan to
// themselves and tests `defined NAME' or `defined (NAME)', made here as
// expand_to_temp_buffer would make it, into *OUT.  Most conditions are
// such, and they need no rescan.  False (and nothing made) for any other
// operand and whenever the rescan would not run its ordinary course: a
// name but `defined' outside a test, a test of `defined' itself or one
// that is malformed, traditional text, precompilation, a stopped chain or a
// refused piece.
bool expand_defined_tests(const U_CHAR *buf, const U_CHAR *limit, file_buf *out) {
  int length = static_cast<int>(limit - buf);
  if (traditional || pcp_outfile != nullptr || expansion_stop_floor >= 0 ||
      indepth >= INPUT_STACK_MAX / 2 || temp_buffer_refused(length))
    return false;
  int room;
  U_CHAR *text = take_scratch_text(length + 8, &room);
  U_CHAR *o = text;
  const U_CHAR *p = buf;
  bool plain = true;
  while (plain && p < limit) {
    // The text up to the next name goes out as it stands, in one piece.
    const U_CHAR *run = p;
    while (p < limit) {
      U_CHAR c = *p;
      if (c >= '0' && c <= '9') {
        // A number, as the scanner copies one.
        p++;
        while (p < limit && (is_idchar[*p] || *p == '.')) {
          U_CHAR n = *p++;
          if ((n == 'e' || n == 'E') && p < limit && (*p == '+' || *p == '-')) p++;
        }
      } else if (copies_to_itself_byte(c)) {
        p++;
      } else {
        break;
      }
    }
    copy_bytes(o, run, p - run);
    o += p - run;
    if (p == limit) break;
    if (!is_idstart[*p]) {
      plain = false;
    } else {
      // `defined' and its operand, read as its expansion reads them.
      const U_CHAR *word = p;
      while (p < limit && is_idchar[*p]) p++;
      plain = defined_test(word, p, limit, &o, text);
    }
  }
  if (!plain) {
    drop_scratch_text(text, room);
    return false;
  }
  *o = 0;
  memset(out, 0, sizeof *out);
  out->text = text;
  out->pos = o;
  out->length = static_cast<int>(o - text);
  out->text_room = room;
  return true;
}

long eval_if_expression(U_CHAR *buf, int length) {
  file_buf temp_obuf;
  if (!expand_defined_tests(buf, buf + length, &temp_obuf)) {
    // `defined' is a macro while the expression is expanded; one entry
    // serves every expression.
    static hash_entry *defined_entry = new_unlisted_entry("defined", K_DEFINED);
    enter_entry(defined_entry);
    pcp_inside_if = 1;
    temp_obuf = expand_to_temp_buffer(buf, buf + length, 0, 1);
    pcp_inside_if = 0;
    leave_entry(defined_entry);
  }
  long value = parse_c_expression(reinterpret_cast<const char *>(temp_obuf.text));
  drop_scratch_text(temp_obuf.text, temp_obuf.text_room);
  return value;
}

void conditional_skip(file_buf *ip, int skip, node_kind type, U_CHAR *control_macro,
                      file_buf *op) {
  if_frame *temp = new_if_frame();
  temp->file_name = ip->nominal_name;
  temp->line = ip->line;
  temp->control_macro = control_macro;
  temp->type = type;
  temp->next = if_stack;
  if_stack = temp;
  if (skip) {
    skip_if_group(ip, 0, op);
  } else {
    temp->succeeded = 1;
    output_line_directive(ip, &outbuf, 1, FILE_SAME);
  }
}

void validate_else(U_CHAR *p, U_CHAR *limit) {
  while (true) {
    while (*p == '\\' && p[1] == '\n') p += 2;
    if (is_hor_space[*p]) {
      p++;
    } else if (*p == '/') {
      while (p[1] == '\\' && p[2] == '\n') p += 2;
      if (p[1] == '*') {
        p += 2;
        while (p < limit && !(p[0] == '*' && p[1] == '/')) p++;
        if (p < limit) p += 2;
        if (p >= limit) return;
      } else if (cplusplus_comments && p[1] == '/') {
        return;
      } else {
        break;
      }
    } else {
      break;
    }
  }
  if (p < limit && *p != '\n')
    pedwarn("text following `#else' or `#endif' violates ANSI standard");
}

// The line (and the file, when another) of the conditional that an #elif
// or #else after #else belongs to, after the error about it.
void note_matching_if(const file_buf *ip) {
  fprintf(stderr, " (matches line %d", if_stack->line);
  if (if_stack->file_name != nullptr && ip->nominal_name != nullptr &&
      strcmp(if_stack->file_name, ip->nominal_name))
    fprintf(stderr, ", file %s", if_stack->file_name);
  fprintf(stderr, ")\n");
}

}  // namespace

int do_if(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *) {
  file_buf *ip = &instack[indepth];
  long value = eval_if_expression(buf, static_cast<int>(limit - buf));
  conditional_skip(ip, value == 0, K_IF, nullptr, op);
  return 0;
}

int do_elif(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *) {
  file_buf *ip = &instack[indepth];
  if (if_stack == ip->cond_base) {
    error("`#elif' not within a conditional");
    return 0;
  }
  if (if_stack->type != K_IF && if_stack->type != K_ELIF) {
    error("`#elif' after `#else'");
    note_matching_if(ip);
  }
  if_stack->type = K_ELIF;
  if (if_stack->succeeded) {
    skip_if_group(ip, 0, op);
  } else {
    long value = eval_if_expression(buf, static_cast<int>(limit - buf));
    if (value == 0) {
      skip_if_group(ip, 0, op);
    } else {
      ++if_stack->succeeded;
      output_line_directive(ip, op, 1, FILE_SAME);
    }
  }
  return 0;
}

int do_xifdef(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword) {
  file_buf *ip = &instack[indepth];
  int skip;
  U_CHAR *control_macro = nullptr;
  bool start_of_file = false;

  if (keyword->type == K_IFNDEF && ip->file_name != nullptr && ip->macro == nullptr)
    start_of_file = only_space_and_comments(ip, ip->text, directive_start);

  while (buf < limit && is_hor_space[*buf]) buf++;
  while (limit > buf && is_hor_space[limit[-1]]) limit--;
  U_CHAR *end = buf;
  while (end < limit && is_idchar[*end]) end++;

  if (end == buf) {
    skip = keyword->type == K_IFDEF;
    if (!traditional)
      pedwarn(end == limit ? "`#%s' with no argument"
                           : "`#%s' argument starts with punctuation",
              keyword->name);
  } else {
    if (pedantic && buf[0] >= '0' && buf[0] <= '9')
      pedwarn("`#%s' argument starts with a digit", keyword->name);
    else if (end != limit && !traditional)
      pedwarn("garbage at end of `#%s' argument", keyword->name);

    hash_entry *hp = lookup(buf, static_cast<int>(end - buf), -1);
    if (pcp_outfile != nullptr)
      pcp_precondition_ifdef(buf, static_cast<int>(end - buf), hp);
    skip = (hp == nullptr) ^ (keyword->type == K_IFNDEF);
    if (start_of_file && !skip) {
      control_macro = static_cast<U_CHAR *>(xmalloc(end - buf + 1));
      memcpy(control_macro, buf, end - buf);
      control_macro[end - buf] = 0;
    }
  }
  conditional_skip(ip, skip, K_IF, control_macro, op);
  return 0;
}

int do_else(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *) {
  file_buf *ip = &instack[indepth];
  if (pedantic) {
    while (buf < limit && is_space[*buf]) buf++;
    if (buf != limit) pedwarn("text following `#else' violates ANSI standard");
  }
  if (if_stack == ip->cond_base) {
    error("`#else' not within a conditional");
    return 0;
  }
  if_stack->control_macro = nullptr;
  if (if_stack->type != K_IF && if_stack->type != K_ELIF) {
    error("`#else' after `#else'");
    note_matching_if(ip);
  }
  if_stack->type = K_ELSE;
  if (if_stack->succeeded) {
    skip_if_group(ip, 0, op);
  } else {
    ++if_stack->succeeded;
    output_line_directive(ip, op, 1, FILE_SAME);
  }
  return 0;
}

int do_endif(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *) {
  file_buf *ip = &instack[indepth];
  if (pedantic) {
    while (buf < limit && is_space[*buf]) buf++;
    if (buf != limit) pedwarn("text following `#endif' violates ANSI standard");
  }
  if (if_stack == ip->cond_base) {
    error("unbalanced `#endif'");
    return 0;
  }
  if_frame *temp = if_stack;
  if_stack = if_stack->next;
  if (temp->control_macro != nullptr) {
    if (only_space_and_comments(ip, ip->pos, ip->text + ip->length)) {
      bool excluded = indepth == 0 || (indepth == 1 && no_record_file) ||
                      (no_record_file && no_output);
      if (!excluded) record_control_macro(ip->file_name, temp->control_macro);
    }
  }
  release_if_frame(temp);
  output_line_directive(ip, op, 1, FILE_SAME);
  return 0;
}

namespace {

// A conditional group being skipped: the input level, where the group began
// and, once found, the start of the line of the directive that ends it.
struct group_skip {
  file_buf *ip;
  int any;  // stop at any directive, not only at the group's own end
  U_CHAR *endb;
  if_frame *save_if_stack;
  U_CHAR *beg_of_line;
  U_CHAR *beg_of_group;
  int beg_lineno;
  U_CHAR *stop_line_start;
};

// For output_conditionals: a "#failed" line opens the skipped text.
void open_failed_group(file_buf *ip, file_buf *op) {
  check_expand(op, 10);
  if (op->pos != op->text && op->pos[-1] != '\n') {
    *op->pos++ = '\n';
    op->line++;
  }
  memcpy(op->pos, "#failed\n", 8);
  op->pos += 8;
  op->line++;
  output_line_directive(ip, op, 1, FILE_SAME);
}

// For output_conditionals: the skipped text itself and an "#endfailed" line.
void close_failed_group(const group_skip &g, file_buf *op) {
  check_expand(op, 10);
  if (op->pos != op->text && op->pos[-1] != '\n') {
    *op->pos++ = '\n';
    op->line++;
  }
  int len = static_cast<int>(g.stop_line_start - g.beg_of_group);
  if (len < 0) len = 0;
  check_expand(op, len + 12);
  memcpy(op->pos, g.beg_of_group, len);
  op->pos += len;
  op->line += g.ip->line - g.beg_lineno;
  memcpy(op->pos, "#endfailed\n", 11);
  op->pos += 11;
  op->line++;
}

// Whether the directive sign at SIGN begins its line.
bool sign_begins_line(U_CHAR *beg_of_line, U_CHAR *sign) {
  if (traditional) return sign == beg_of_line;
  U_CHAR *p = beg_of_line;
  while (p < sign) {
    if (is_hor_space[*p]) {
      p++;
    } else if (*p == '\\' && p[1] == '\n') {
      p += 2;
    } else if (*p == '/' && p[1] == '*') {
      p += 2;
      while (p < sign && !(p[0] == '*' && p[1] == '/')) p++;
      p += 2;
    } else {
      break;
    }
  }
  return p == sign;
}

// Passes the white space, splices and comments between the sign and the
// directive's name.
U_CHAR *skip_to_directive_name(file_buf *ip, U_CHAR *bp) {
  while (true) {
    if (is_hor_space[*bp]) {
      bp++;
    } else if (*bp == '\\' && bp[1] == '\n') {
      ++ip->line;
      bp += 2;
    } else if (*bp == '/' && bp[1] == '*') {
      ip->pos = bp + 2;
      bp = skip_to_end_of_comment(ip, &ip->line, 0);
    } else if (cplusplus_comments && *bp == '/' && bp[1] == '/') {
      ip->pos = bp + 2;
      bp = skip_to_end_of_comment(ip, &ip->line, 0);
    } else {
      break;
    }
  }
  return bp;
}

// A skipped line whose sign is followed by no name (BP to CP is empty or
// does not start as a name): empty, a line number, or invalid.
void check_nameless_directive(U_CHAR *bp, U_CHAR *cp) {
  if (cp == bp && *bp == '\n') {
    // An empty directive.
  } else if (cp > bp) {
    U_CHAR *p = bp;
    while (p < cp && *p >= '0' && *p <= '9') p++;
    if (p == cp) {
      if (pedantic) pedwarn("`#' followed by integer");
    } else if (pedantic && !lang_asm) {
      pedwarn("invalid preprocessing directive name");
    }
  } else {
    U_CHAR *p = bp;
    while (*p == '#' || is_hor_space[*p]) p++;
    if (*p == '\n') {
      if (pedantic && !lang_asm) pedwarn("invalid preprocessing directive");
    } else if (pedantic && !lang_asm) {
      pedwarn("invalid preprocessing directive name");
    }
  }
}

// A directive KT inside the skipped group, its name ending at CP: the
// conditionals nested in the group are followed.  Returns true when it ends
// the group.
bool follow_nesting(group_skip &g, directive *kt, U_CHAR *cp) {
  if (g.any) return true;
  switch (kt->type) {
    case K_IF:
    case K_IFDEF:
    case K_IFNDEF: {
      if_frame *temp = new_if_frame();
      temp->next = if_stack;
      if_stack = temp;
      temp->line = g.ip->line;
      temp->file_name = g.ip->nominal_name;
      temp->type = kt->type;
      break;
    }
    case K_ELSE:
    case K_ENDIF:
    case K_ELIF:
      if ((kt->type == K_ELSE || kt->type == K_ENDIF) && pedantic &&
          if_stack != g.save_if_stack)
        validate_else(cp, g.endb);
      if (if_stack == instack[indepth].cond_base) {
        error("`#%s' not within a conditional", kt->name);
        break;
      }
      if (if_stack == g.save_if_stack) return true;
      if (kt->type != K_ENDIF) {
        if (if_stack->type == K_ELSE) error("`#else' or `#elif' after `#else'");
        if_stack->type = kt->type;
        break;
      }
      {
        if_frame *temp = if_stack;
        if_stack = if_stack->next;
        release_if_frame(temp);
      }
      break;
    default:
      break;
  }
  return false;
}

// A directive sign at SIGN in the skipped group, BP just past it.  Returns
// true when the directive ends the group; otherwise BP is moved past what
// was read.
bool skipped_directive(group_skip &g, U_CHAR *sign, U_CHAR *&bp) {
  // The sign must begin its line.
  if (!sign_begins_line(g.beg_of_line, sign)) return false;
  bp = skip_to_directive_name(g.ip, bp);
  U_CHAR *cp = skip_identifier_with_splices(bp);
  int ident_length = static_cast<int>(cp - bp);
  if (ident_length > 0 && is_idstart[*bp]) {
    directive *kt = directive_named(bp, ident_length);
    if (kt->length >= 0 && follow_nesting(g, kt, cp)) {
      g.ip->pos = sign;
      g.stop_line_start = g.beg_of_line;
      return true;
    }
    if (kt->length < 0 && pedantic && !lang_asm)
      pedwarn("invalid preprocessing directive name");
  } else {
    check_nameless_directive(bp, cp);
  }
  bp = cp;
  return false;
}

}  // namespace

// Skips the text of a failed conditional group of IP from its position,
// through comments, strings and backslash-newlines, counting its lines, up
// to the directive that ends the group: the #else, #elif or #endif at its
// nesting level (with ANY, any directive at all), or the end of the file.
// Leaves IP's position at that directive (at the end when none), and with
// -ifoutput writes the skipped group to OP, marked as failed.
void skip_if_group(file_buf *ip, int any, file_buf *op) {
  U_CHAR *bp = ip->pos;
  group_skip g{ip, any, ip->text + ip->length, if_stack, bp, bp, ip->line, nullptr};
  U_CHAR *endb = g.endb;

  if (output_conditionals && op != nullptr) open_failed_group(ip, op);

  bool stopped = false;
  while (!stopped && bp < endb) {
    // Skipped text matters only at the bytes the cases below look at, and
    // for its lines.
    int newlines = 0;
    bp = find_byte_of_by_lines<'/', '\"', '\'', '\\', '%', '#'>(bp, endb, &newlines, &g.beg_of_line);
    ip->line += newlines;
    if (bp >= endb) break;
    U_CHAR c = *bp++;
    switch (c) {
      case '/':
        if (*bp == '\\' && bp[1] == '\n') newline_fix(bp);
        if (*bp == '*' || (cplusplus_comments && *bp == '/')) {
          ip->pos = ++bp;
          bp = skip_to_end_of_comment(ip, &ip->line, 0);
        }
        break;
      case '\"':
      case '\'':
        bp = skip_quoted_string(bp - 1, endb, ip->line, &ip->line, nullptr, nullptr);
        break;
      case '\\':
        if (bp < endb) {
          if (*bp == '\n') ++ip->line;
          bp++;
        }
        break;
      case '%': {
        if (traditional) break;
        U_CHAR *sign = bp - 1;
        while (bp[0] == '\\' && bp[1] == '\n') {
          ++ip->line;
          bp += 2;
        }
        if (*bp != ':') break;
        bp++;
        stopped = skipped_directive(g, sign, bp);
        break;
      }
      case '#':
        stopped = skipped_directive(g, bp - 1, bp);
        break;
    }
  }
  if (!stopped) {
    ip->pos = endb;
    g.stop_line_start = endb;
  }
  if (output_conditionals && op != nullptr) close_failed_group(g, op);
}

// Skips the comment whose opening IP's position follows (`/*', or `//' when
// the language allows it) to its end, counting newlines in *LINE_COUNTER
// (when it is not null; null means the comment is being copied to the
// output, which -C asks for, with a `//' comment written as `/* */').
// Warns about `/*' inside a comment with -Wcomment; an unterminated comment
// is an error unless NOWARN.  Sets IP's position and returns the place after
// the comment (a newline that ends the text is left to be read again).
U_CHAR *skip_to_end_of_comment(file_buf *ip, int *line_counter, int nowarn) {
  U_CHAR *limit = ip->text + ip->length;
  U_CHAR *bp = ip->pos;
  file_buf *op = put_out_comments && line_counter == nullptr ? &outbuf : nullptr;
  int start_line = line_counter != nullptr ? *line_counter : ip->line;

  if (cplusplus_comments && bp[-1] == '/') {
    if (op != nullptr) {
      check_expand(op, static_cast<int>(limit - bp) + 6);
      *op->pos++ = '/';
      *op->pos++ = '*';
      while (bp < limit && !(*bp == '\n' && bp[-1] != '\\')) {
        if (*bp == '\n') op->line++;
        *op->pos++ = *bp++;
      }
      *op->pos++ = '*';
      *op->pos++ = '/';
    } else {
      while (bp < limit) {
        if (*bp == '\n') {
          if (bp[-1] != '\\') break;
          if (line_counter != nullptr) ++*line_counter;
        }
        bp++;
      }
    }
    ip->pos = bp;
    return bp;
  }

  if (op != nullptr) {
    check_expand(op, static_cast<int>(limit - bp) + 4);
    *op->pos++ = '/';
    *op->pos++ = '*';
  }
  const bool warn_nested = warn_comments && !nowarn;
  while (bp < limit) {
    if (op == nullptr) {
      U_CHAR *from = bp;
      int newlines = 0;
      bp = skip_comment_text(bp, limit, warn_nested, &newlines);
      if (bp >= limit) {
        // A newline that ends the text is left to be read again.
        if (limit[-1] == '\n' && limit - 1 >= from) {
          newlines--;
          bp = limit - 1;
        }
        if (line_counter != nullptr) *line_counter += newlines;
        goto unterminated;
      }
      if (line_counter != nullptr) *line_counter += newlines;
    }
    U_CHAR c = *bp++;
    if (op != nullptr) *op->pos++ = c;
    switch (c) {
      case '\n':
        if (bp == limit) {
          --bp;
          if (op != nullptr) --op->pos;
          goto unterminated;
        }
        if (line_counter != nullptr) ++*line_counter;
        if (op != nullptr) ++op->line;
        break;
      case '*':
        if (*bp == '\\' && bp[1] == '\n') newline_fix(bp);
        if (*bp == '/') {
          if (op != nullptr) *op->pos++ = '/';
          ip->pos = ++bp;
          return bp;
        }
        break;
      case '/':
        if (warn_nested && *bp == '*') warning("`/*' within comment");
        break;
    }
  }
unterminated:
  if (!nowarn) error_with_line(line_for_error(start_line), "unterminated comment");
  ip->pos = bp;
  return bp;
}

// The place after the string or character constant that starts at BP (its
// quote) and ends before LIMIT: backslash escapes and backslash-newlines
// are stepped over (counted in *COUNT_NEWLINES and noted in
// *BACKSLASH_NEWLINES_P), a newline inside ends it under -traditional, is
// an error under -pedantic or in a character constant, and is otherwise
// allowed (multiline_string_line records where).  Sets *EOFP when the
// constant ends without its quote (reported at START_LINE when at LIMIT).
U_CHAR *skip_quoted_string(U_CHAR *bp, U_CHAR *limit, int start_line,
                           int *count_newlines, int *backslash_newlines_p,
                           int *eofp) {
  U_CHAR match = *bp++;
  while (true) {
    if (bp >= limit) {
      report_unterminated_constant(start_line);
      if (eofp != nullptr) *eofp = 1;
      break;
    }
    U_CHAR c = *bp++;
    if (c == '\\') {
      while (*bp == '\\' && bp[1] == '\n') {
        if (backslash_newlines_p != nullptr) *backslash_newlines_p = 1;
        if (count_newlines != nullptr) ++*count_newlines;
        bp += 2;
      }
      if (*bp == '\n') {
        if (count_newlines != nullptr) ++*count_newlines;
        if (backslash_newlines_p != nullptr) *backslash_newlines_p = 1;
      }
      if (bp < limit) bp++;
    } else if (c == '\n') {
      if (traditional) {
        bp--;
        if (eofp != nullptr) *eofp = 1;
        break;
      }
      if (pedantic || match == '\'') {
        error_with_line(line_for_error(start_line),
                        "unterminated string or character constant");
        bp--;
        if (eofp != nullptr) *eofp = 1;
        break;
      }
      if (count_newlines != nullptr) ++*count_newlines;
      if (multiline_string_line == 0) multiline_string_line = start_line;
    } else if (c == match) {
      break;
    }
  }
  return bp;
}

U_CHAR *skip_paren_group(file_buf *ip) {
  U_CHAR *limit = ip->text + ip->length;
  U_CHAR *p = ip->pos;
  int depth = 0;
  int lines_dummy = 0;
  while (p != limit) {
    U_CHAR c = *p++;
    switch (c) {
      case '(':
        depth++;
        break;
      case ')':
        depth--;
        if (depth == 0) {
          ip->pos = p;
          return p;
        }
        break;
      case '/':
        if (*p == '*') {
          ip->pos = p + 1;
          p = skip_to_end_of_comment(ip, &lines_dummy, 0);
        }
        break;
      case '\"':
      case '\'': {
        int eofp = 0;
        p = skip_quoted_string(p - 1, limit, 0, nullptr, nullptr, &eofp);
        if (eofp) {
          ip->pos = p;
          return p;
        }
        break;
      }
    }
  }
  ip->pos = p;
  return p;
}

}  // namespace preprocessor
