// The input stack, output buffers and the scanner `rescan`, which copies
// input text to an output buffer while it recognises directives, macro calls,
// comments, constants and numbers. Also the trigraph pass, the character
// classes and the writer of the finished output.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

#include "preprocessor/internal.h"

namespace preprocessor {

file_buf instack[INPUT_STACK_MAX];
int indepth = -1;
file_buf outbuf;
U_CHAR is_idchar[256], is_idstart[256], is_hor_space[256], is_space[256];
// Bytes that the scanner copies without a second look when no identifier is
// pending.
static U_CHAR plain_byte[256];
// Bytes that rescanning text of no file or macro (a piece expanded on its
// own) copies as they stand whatever stands around them: digits, blanks
// other than newlines and the punctuators that begin no comment, constant,
// directive or digraph.
static U_CHAR copies_to_itself[256];
// Bytes after a name that could still join it (a splice, the end of a
// macro's text) or read differently after it (a '%' that could begin "%:").
static U_CHAR may_join_name[256];
const char *char_name[256];
int multiline_string_line;

int assertions_flag;

void report_unterminated_constant(int start_line) {
  error_with_line(line_for_error(start_line), "unterminated string or character constant");
  if (multiline_string_line != 0)
    error_with_line(multiline_string_line, "possible real start of unterminated constant");
  multiline_string_line = 0;
}

int grow_outbuf(file_buf *obuf, int needed) {
  if (obuf->length - (obuf->pos - obuf->text) > needed) return 0;
  long used = obuf->pos - obuf->text;
  long minsize = used + 3L * needed / 2;
  long size = 2L * obuf->length;
  if (minsize > size) size = minsize;
  if (size > 0x7fffffffL) memory_full();
  U_CHAR *p = static_cast<U_CHAR *>(xrealloc(obuf->text, size));
  obuf->pos = p + used;
  obuf->text = p;
  obuf->length = static_cast<int>(size);
#if defined(MADV_HUGEPAGE)
  // The main output buffer has room for the rest of the input and
  // usually holds megabytes: taken in large pages, it is filled without a
  // fault for each small one.  Only a hint; it may not be granted.
  const uintptr_t large_page = uintptr_t{2} << 20;
  if (static_cast<uintptr_t>(size) >= 2 * large_page) {
    uintptr_t start = (reinterpret_cast<uintptr_t>(p) + large_page - 1) & ~(large_page - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(p) + size) & ~(large_page - 1);
    if (end > start) madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
  }
#endif
  return 0;
}

void initialize_char_syntax() {
  for (int i = 'a'; i <= 'z'; i++) {
    is_idchar[i - 'a' + 'A'] = 1;
    is_idchar[i] = 1;
    is_idstart[i - 'a' + 'A'] = 1;
    is_idstart[i] = 1;
  }
  for (int i = '0'; i <= '9'; i++) is_idchar[i] = 1;
  is_idchar[static_cast<U_CHAR>('_')] = 1;
  is_idstart[static_cast<U_CHAR>('_')] = 1;
  is_idchar[static_cast<U_CHAR>('$')] = dollars_in_ident;
  is_idstart[static_cast<U_CHAR>('$')] = dollars_in_ident;
  is_hor_space[static_cast<U_CHAR>(' ')] = 1;
  is_hor_space[static_cast<U_CHAR>('\t')] = 1;
  is_hor_space[static_cast<U_CHAR>('\v')] = 1;
  is_hor_space[static_cast<U_CHAR>('\f')] = 1;
  is_hor_space[static_cast<U_CHAR>('\r')] = 1;
  is_space[static_cast<U_CHAR>(' ')] = 1;
  is_space[static_cast<U_CHAR>('\t')] = 1;
  is_space[static_cast<U_CHAR>('\v')] = 1;
  is_space[static_cast<U_CHAR>('\f')] = 1;
  is_space[static_cast<U_CHAR>('\n')] = 1;
  is_space[static_cast<U_CHAR>('\r')] = 1;
  for (int i = 0; i < 256; i++) plain_byte[i] = !is_idchar[i];
  for (const char *special = "\\%#\"'/$\n"; *special != '\0'; special++)
    plain_byte[static_cast<U_CHAR>(*special)] = 0;
  plain_byte[0] = 0;
  for (int i = '0'; i <= '9'; i++) plain_byte[i] = 0;
  for (int i = 0; i < 256; i++) copies_to_itself[i] = plain_byte[i] || (i >= '0' && i <= '9');
  may_join_name[static_cast<U_CHAR>('\\')] = 1;
  may_join_name[static_cast<U_CHAR>('%')] = 1;
  may_join_name[0] = 1;
  char_name[static_cast<U_CHAR>('\v')] = "vertical tab";
  char_name[static_cast<U_CHAR>('\f')] = "formfeed";
  char_name[static_cast<U_CHAR>('\r')] = "carriage return";
}

int expansion_stop_floor = -1;

void stop_expansion_chain(bool includes) {
  int floor = 0;
  if (!includes) {
    for (int i = indepth; i > 0; i--) {
      if (instack[i].macro == nullptr && instack[i].file_name != nullptr) {
        floor = i;
        break;
      }
    }
  }
  // When the files themselves nest that deep, the chain is one of includes.
  if (floor >= INPUT_STACK_MAX / 2) floor = 0;
  if (expansion_stop_floor < 0 || floor < expansion_stop_floor) expansion_stop_floor = floor;
}

bool expansion_stopped() {
  if (expansion_stop_floor < 0) return false;
  if (indepth > expansion_stop_floor) return true;
  expansion_stop_floor = -1;
  return false;
}

namespace {

// The kept scratch texts: for each power of two from the smallest to the
// largest kept, up to a few blocks of at least that many bytes.
constexpr int scratch_smallest = 6, scratch_largest = 16, scratch_kept = 8;
struct scratch_class {
  int count;
  U_CHAR *block[scratch_kept];
};
scratch_class scratch_texts[scratch_largest + 1];

}  // namespace

U_CHAR *take_scratch_text(int size, int *room) {
  // The class of the smallest power of two that holds SIZE bytes.
  int k = size <= (1 << scratch_smallest)
              ? scratch_smallest
              : 32 - __builtin_clz(static_cast<unsigned>(size - 1));
  if (k > scratch_largest) {
    *room = size;
    return static_cast<U_CHAR *>(xmalloc(size));
  }
  *room = 1 << k;
  scratch_class &c = scratch_texts[k];
  if (c.count > 0) return c.block[--c.count];
  return static_cast<U_CHAR *>(xmalloc(*room));
}

void drop_scratch_text(U_CHAR *text, int room) {
  if (text == nullptr) return;
  // The class of the largest power of two that the block holds.
  int k = room >= (1 << scratch_smallest) ? 31 - __builtin_clz(static_cast<unsigned>(room)) : 0;
  if (k < scratch_smallest || k > scratch_largest || scratch_texts[k].count == scratch_kept) {
    free(text);
    return;
  }
  scratch_class &c = scratch_texts[k];
  c.block[c.count++] = text;
}

void pop_input_level() {
  file_buf *ip = &instack[indepth];
  if (ip->macro != nullptr && ip->macro->type == K_DISABLED)
    ip->macro->type = K_MACRO;
  if (ip->owned_text != nullptr) drop_scratch_text(ip->owned_text, ip->text_room);
  ip->owned_text = nullptr;
  indepth--;
}

void newline_fix(U_CHAR *bp) {
  U_CHAR *p = bp;
  while (p[0] == '\\' && p[1] == '\n') p += 2;
  if (p == bp || (*p != '*' && *p != '/')) return;
  U_CHAR *run = p;
  while (*p == '*' || *p == '/') p++;
  long pairs = run - bp, runlen = p - run;
  memmove(bp, run, runlen);
  for (long i = 0; i < pairs; i += 2) {
    bp[runlen + i] = '\\';
    bp[runlen + i + 1] = '\n';
  }
}

void name_newline_fix(U_CHAR *bp) {
  U_CHAR *p = bp;
  while (p[0] == '\\' && p[1] == '\n') p += 2;
  if (p == bp || !is_idchar[*p]) return;
  U_CHAR *run = p;
  while (is_idchar[*p]) p++;
  long pairs = run - bp, runlen = p - run;
  memmove(bp, run, runlen);
  for (long i = 0; i < pairs; i += 2) {
    bp[runlen + i] = '\\';
    bp[runlen + i + 1] = '\n';
  }
}

U_CHAR *skip_identifier_with_splices(U_CHAR *bp) {
  U_CHAR *cp = bp;
  for (;;) {
    if (is_idchar[*cp]) {
      cp++;
      continue;
    }
    if (*cp == '\\' && cp[1] == '\n') name_newline_fix(cp);
    if (!is_idchar[*cp]) return cp;
    cp++;
  }
}

U_CHAR *skip_comment_text(U_CHAR *p, U_CHAR *limit, bool slashes, int *newlines) {
  int passed = 0;
#if defined(__SSE2__)
  // Sixteen bytes and the byte after each at a time (the text ends in a
  // NUL, so the byte after the last one can be read).  The newlines of the
  // blocks passed are counted in the sixteen byte lanes of COUNTS, summed
  // before a lane could overflow and at the end.
  const __m128i star = _mm_set1_epi8('*'), slash = _mm_set1_epi8('/'),
                backslash = _mm_set1_epi8('\\'), newline = _mm_set1_epi8('\n'),
                zero = _mm_setzero_si128();
  __m128i counts = zero;
  int blocks = 0;
  auto sum_counts = [&]() {
    __m128i sums = _mm_sad_epu8(counts, zero);
    passed += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
    counts = zero;
    blocks = 0;
  };
  while (limit - p >= 16) {
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1));
    __m128i stars = _mm_and_si128(_mm_cmpeq_epi8(here, star),
                                  _mm_or_si128(_mm_cmpeq_epi8(next, slash),
                                               _mm_cmpeq_epi8(next, backslash)));
    if (slashes) stars = _mm_or_si128(stars, _mm_cmpeq_epi8(here, slash));
    unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(stars));
    __m128i lines = _mm_cmpeq_epi8(here, newline);
    if (stop != 0) {
      int at = __builtin_ctz(stop);
      sum_counts();
      unsigned before = static_cast<unsigned>(_mm_movemask_epi8(lines)) & ((1u << at) - 1);
      *newlines += passed + __builtin_popcount(before);
      return p + at;
    }
    counts = _mm_sub_epi8(counts, lines);
    if (++blocks == 255) sum_counts();
    p += 16;
  }
  sum_counts();
#endif
  for (; p < limit; p++) {
    if (*p == '\n')
      passed++;
    else if ((*p == '*' && (p[1] == '/' || p[1] == '\\')) || (slashes && *p == '/'))
      break;
  }
  *newlines += passed;
  return p;
}

// Searches all N bytes, NUL bytes included.
U_CHAR *index0(U_CHAR *s, int c, size_t n) {
  return static_cast<U_CHAR *>(memchr(s, c, n));
}

// Replaces every trigraph (??= ??( ??/ ??) ??' ??< ??! ??> ??-) in BUF's
// text by its character, shortening the text; with -Wtrigraphs warns how
// many there were.
void trigraph_pcp(file_buf *buf) {
  U_CHAR *fptr = buf->text, *bptr, *sptr;
  int len = buf->length;
  sptr = fptr;
  U_CHAR *lptr = fptr + len;
  while ((sptr = index0(sptr, '?', lptr - sptr)) != nullptr) {
    if (sptr + 2 >= lptr || sptr[1] != '?') {
      sptr++;
      continue;
    }
    U_CHAR c;
    switch (sptr[2]) {
      case '=': c = '#'; break;
      case '(': c = '['; break;
      case '/': c = '\\'; break;
      case ')': c = ']'; break;
      case '\'': c = '^'; break;
      case '<': c = '{'; break;
      case '!': c = '|'; break;
      case '>': c = '}'; break;
      case '-': c = '~'; break;
      case '?':
        sptr++;
        continue;
      default:
        sptr += 2;
        continue;
    }
    bptr = sptr;
    *bptr = c;
    memmove(bptr + 1, bptr + 3, lptr - (bptr + 3));
    lptr -= 2;
    len -= 2;
    sptr = bptr + 1;
  }
  int removed = buf->length - len;
  buf->length = len;
  buf->text[len] = '\0';
  if (warn_trigraphs && removed > 0)
    warning_with_line(0, "%d trigraph(s) encountered", removed / 2);
}

void write_output() {
  safe_write(1, outbuf.text, static_cast<int>(outbuf.pos - outbuf.text));
}

// Recognises a lint command at the start of a comment's text.
static const char *get_lintcmd(U_CHAR *ibp, U_CHAR *limit, U_CHAR **argstart,
                               int *arglen, int *cmdlen) {
  while (ibp < limit && is_hor_space[*ibp]) ibp++;
  long linsize = limit - ibp;
  *arglen = 0;
  *argstart = nullptr;
  if (linsize >= 10 && !memcmp(ibp, "NOTREACHED", 10)) {
    *cmdlen = 10;
    return "NOTREACHED";
  }
  if (linsize >= 8 && !memcmp(ibp, "ARGSUSED", 8)) {
    *cmdlen = 8;
    return "ARGSUSED";
  }
  if (linsize >= 11 && !memcmp(ibp, "LINTLIBRARY", 11)) {
    *cmdlen = 11;
    return "LINTLIBRARY";
  }
  if (linsize >= 7 && !memcmp(ibp, "VARARGS", 7)) {
    *cmdlen = 7;
    ibp += 7;
    if (linsize > 7 && *ibp >= '0' && *ibp <= '9') {
      *argstart = ibp;
      while (ibp < limit && *ibp >= '0' && *ibp <= '9') {
        ibp++;
        ++*arglen;
      }
    }
    return "VARARGS";
  }
  return nullptr;
}

namespace {

// What the scanner does after a step has looked at a byte.
enum class scan_next {
  next_byte,       // the byte is handled
  ordinary,        // an ordinary byte: it ends a pending identifier
  put_back,        // a pending identifier ends before the byte, read again after it
  identifier_end,  // a pending identifier ends here
  finished,        // the input level is done
};

// The scanner's working record: the input level and the output buffer being
// copied, the cached positions in both, and the identifier being gathered.
// Its steps are folded into `rescan` (always inline), so that the record
// never leaves the routine and the positions stay in registers in the loop
// over bytes.
struct scanner {
  file_buf *op;
  int output_marks;
  file_buf *ip = nullptr;
  U_CHAR *ibp = nullptr, *limit = nullptr, *obp = nullptr;
  U_CHAR *beg_of_line = nullptr;
  int ident_length = 0;
  unsigned hash = 0;
  int redo_char = 0;

  // Takes up the positions of the current input level again and makes room
  // in the output for what is left of it.
  [[gnu::always_inline]] void recache() {
    ip = &instack[indepth];
    ibp = ip->pos;
    limit = ip->text + ip->length;
    op->pos = obp;
    check_expand(op, static_cast<int>(limit - ibp) + 16);
    obp = op->pos;
  }

  // After a directive: the group that follows may be skipped.
  [[gnu::always_inline]] void after_directive() {
    if (no_output && instack[indepth].file_name != nullptr)
      skip_if_group(&instack[indepth], 1, nullptr);
    obp = op->pos;
    recache();
    beg_of_line = ibp;
  }

  [[gnu::always_inline]] scan_next assertion_name(int sign_len);
  [[gnu::always_inline]] scan_next hash_sign(U_CHAR c, int sign_len);
  [[gnu::always_inline]] scan_next quoted(U_CHAR c);
  [[gnu::always_inline]] scan_next line_comment();
  [[gnu::always_inline]] void lint_command();
  [[gnu::always_inline]] scan_next block_comment();
  [[gnu::always_inline]] scan_next comment();
  [[gnu::always_inline]] void number();
  [[gnu::always_inline]] void copy_plain_run();
  [[gnu::always_inline]] void line_ends();
  [[gnu::always_inline]] scan_next newline();
  [[gnu::always_inline]] scan_next end_of_text();
  [[gnu::always_inline]] bool call_follows();
  [[gnu::always_inline]] void replace_by_expansion(hash_entry *hp, long name_offset, int name_line);
  [[gnu::always_inline]] void identifier_ends();
};

// A '#' while assertions are read: the predicate name and its parenthesized
// answer are copied as they stand.
scan_next scanner::assertion_name(int sign_len) {
  if (ident_length) return scan_next::put_back;
  obp -= sign_len;
  *obp++ = '#';
  while (is_hor_space[*ibp]) ibp++;
  while (is_idchar[*ibp]) *obp++ = *ibp++;
  while (is_hor_space[*ibp]) ibp++;
  if (*ibp == '(') {
    ip->pos = ibp;
    skip_paren_group(ip);
    U_CHAR *end = ip->pos;
    op->pos = obp;
    check_expand(op, static_cast<int>(end - ibp) + 16);
    obp = op->pos;
    while (ibp < end) *obp++ = *ibp++;
    op->pos = obp;
    check_expand(op, static_cast<int>(limit - ibp) + 16);
    obp = op->pos;
  }
  return scan_next::next_byte;
}

// A '#' (or the digraph of SIGN_LEN bytes): a directive when it is the first
// thing on its line of a file.
scan_next scanner::hash_sign(U_CHAR c, int sign_len) {
  if (assertions_flag) return assertion_name(sign_len);
  if (ip->macro != nullptr) return scan_next::ordinary;
  if (ip->file_name == nullptr) {
    if (beg_of_line != nullptr && beg_of_line != ip->text)
      warning("preprocessing directive not recognized within macro arg");
    return scan_next::ordinary;
  }
  if (ident_length) return scan_next::put_back;
  if (beg_of_line == nullptr) return scan_next::ordinary;
  {
    // Is the sign the first thing on its line?
    U_CHAR *bp = beg_of_line;
    U_CHAR *sign = c == '#' ? ibp - 1 : nullptr;
    if (!traditional) {
      while (true) {
        if (is_hor_space[*bp])
          bp++;
        else if (*bp == '\\' && bp[1] == '\n')
          bp += 2;
        else if (*bp == '/' && bp[1] == '*') {
          bp += 2;
          while (!(bp[0] == '*' && bp[1] == '/')) {
            if (bp >= limit) break;
            bp++;
          }
          bp += 2;
        } else
          break;
      }
      if (c == '#') {
        if (bp != sign) return scan_next::ordinary;
      } else {
        if (*bp != '%') return scan_next::ordinary;
        bp++;
        while (bp[0] == '\\' && bp[1] == '\n') bp += 2;
        if (bp != ibp - 1) return scan_next::ordinary;
      }
    } else {
      if (c != '#' || ibp - 1 != beg_of_line) return scan_next::ordinary;
    }
  }
  // The line is a directive (or ordinary text starting with '#').
  obp -= sign_len;
  ip->pos = ibp;
  op->pos = obp;
  if (handle_directive(ip, op) || (no_output && instack[indepth].file_name != nullptr)) {
    after_directive();
    return scan_next::next_byte;
  }
  ibp = ip->pos;
  obp = op->pos;
  *obp++ = '#';
  while (is_hor_space[*ibp]) ibp++;
  while (is_idchar[*ibp]) *obp++ = *ibp++;
  return scan_next::next_byte;
}

// A string or character constant opened by C, copied to its end: backslash
// escapes are copied and backslash-newlines dropped (counted), the text of
// a macro level that ends first is left.  A newline ends the constant under
// -traditional, is an error in a character constant, and in a string is
// allowed (pedantically warned about, once).  An unterminated constant at
// the end of the file is reported.
scan_next scanner::quoted(U_CHAR c) {
  if (ident_length) return scan_next::put_back;
  int start_line = ip->line;
  while (true) {
    if (ibp >= limit) {
      if (ip->macro != nullptr) {
        pop_input_level();
        recache();
        continue;
      }
      if (!traditional) {
        report_unterminated_constant(start_line);
      }
      return scan_next::next_byte;
    }
    *obp++ = *ibp;
    switch (*ibp++) {
      case '\n':
        ++ip->line;
        ++op->line;
        if (traditional) {
          beg_of_line = ibp;
          return scan_next::next_byte;
        }
        if (c == '\'') {
          error_with_line(line_for_error(start_line),
                          "unterminated character constant");
          beg_of_line = ibp;
          return scan_next::next_byte;
        }
        if (multiline_string_line == 0) {
          if (pedantic)
            pedwarn_with_line(line_for_error(start_line),
                              "string constant runs past end of line");
          multiline_string_line = ip->line - 1;
        }
        break;
      case '\\':
        if (ibp >= limit) break;
        if (*ibp == '\n') {
          --obp;
          ++ibp;
          ++ip->line;
        } else {
          while (*ibp == '\\' && ibp[1] == '\n') {
            ibp += 2;
            ++ip->line;
          }
          *obp++ = *ibp++;
        }
        break;
      case '\"':
      case '\'':
        if (ibp[-1] == c) return scan_next::next_byte;
        break;
    }
  }
}

// A comment that runs to the end of the line; its "//" is at ibp - 1.
scan_next scanner::line_comment() {
  if (!put_out_comments)
    obp[-1] = ' ';
  else
    *obp++ = *ibp;
  ibp++;
  while (ibp < limit) {
    if (*ibp == '\n') break;
    if (*ibp == '\\' && ibp[1] == '\n') {
      ++ip->line;
      ++op->line;
      if (put_out_comments) {
        *obp++ = *ibp++;
        *obp++ = *ibp++;
      } else {
        ibp += 2;
        *obp++ = '\n';
      }
      continue;
    }
    if (put_out_comments)
      *obp++ = *ibp++;
    else
      ibp++;
  }
  return scan_next::next_byte;
}

// For lint, a block comment that starts with a lint command becomes a
// "#pragma lint" line ahead of it.
void scanner::lint_command() {
  U_CHAR *argbp;
  int cmdlen, arglen;
  const char *lintcmd = get_lintcmd(ibp + 1, limit, &argbp, &arglen, &cmdlen);
  if (lintcmd == nullptr) return;
  op->pos = obp;
  check_expand(op, cmdlen + arglen + 14);
  obp = op->pos;
  obp[-1] = '\n';
  memcpy(obp, "#pragma lint ", 13);
  obp += 13;
  memcpy(obp, lintcmd, cmdlen);
  obp += cmdlen;
  if (arglen != 0) {
    *obp++ = ' ';
    memcpy(obp, argbp, arglen);
    obp += arglen;
  }
  op->pos = obp;
  output_line_directive(ip, op, 0, FILE_SAME);
  check_expand(op, static_cast<int>(limit - ibp) + 2 + 16);
  obp = op->pos;
  *obp++ = '/';
}

// A block comment; its "/*" is at ibp - 1.  Copies it to the output with -C;
// otherwise it becomes one space (nothing under -traditional) and its
// newlines, so the line count holds.  Warns about `/*' within it with
// -Wcomment; an unterminated comment is an error.  With -lint its
// commands are read.
scan_next scanner::block_comment() {
  int start_line = ip->line;
  if (for_lint) lint_command();
  if (!put_out_comments) {
    if (traditional)
      --obp;
    else
      obp[-1] = ' ';
  } else {
    *obp++ = '*';
  }
  ibp++;
  const bool keep = put_out_comments != 0;
  const bool warn_nested = warn_comments != 0;
  while (true) {
    if (!keep) {
      int newlines = 0;
      ibp = skip_comment_text(ibp, limit, warn_nested, &newlines);
      ip->line += newlines;
      op->line += newlines;
      memset(obp, '\n', newlines);
      obp += newlines;
    }
    if (ibp >= limit) {
      error_with_line(line_for_error(start_line), "unterminated comment");
      break;
    }
    U_CHAR cc = *ibp++;
    if (keep) *obp++ = cc;
    if (cc == '\n') {
      ++ip->line;
      ++op->line;
      if (!keep) *obp++ = '\n';
    } else if (cc == '*') {
      if (*ibp == '\\' && ibp[1] == '\n') newline_fix(ibp);
      if (*ibp == '/') {
        ibp++;
        if (keep) *obp++ = '/';
        break;
      }
    } else if (cc == '/' && warn_comments && *ibp == '*') {
      warning("`/*' within comment");
    }
  }
  return scan_next::next_byte;
}

// A '/': division, or the start of a comment in a file's text.
scan_next scanner::comment() {
  if (*ibp == '\\' && ibp[1] == '\n') newline_fix(ibp);
  if (ip->macro != nullptr) return scan_next::ordinary;
  if (*ibp != '*' && !(cplusplus_comments && *ibp == '/')) return scan_next::ordinary;
  if (ident_length) return scan_next::put_back;
  if (*ibp == '/') return line_comment();
  return block_comment();
}

// A number: identifier characters and '.', with exponent signs.
void scanner::number() {
  while (true) {
    U_CHAR n = *ibp;
    if (n == '\\' && ibp[1] == '\n') {
      ibp += 2;
      ++ip->line;
      continue;
    }
    if (!is_idchar[n] && n != '.') break;
    *obp++ = *ibp++;
    if (n == 'e' || n == 'E') {
      while (*ibp == '\\' && ibp[1] == '\n') {
        ibp += 2;
        ++ip->line;
      }
      if (*ibp == '+' || *ibp == '-') {
        *obp++ = *ibp++;
        if (traditional) break;
      }
    }
  }
}

// With no identifier pending: copies at once what needs no decision of the
// main loop, ordinary bytes, numbers, the ends of a file's lines and, in a
// macro's text, the markers that separate tokens, as the loop's own steps
// would copy them.  Most of a macro's expansion is such text
// ("((\n 8\n ) * 2 + ..."), which would otherwise come back to the loop at
// every number and marker.
void scanner::copy_plain_run() {
  while (true) {
    while (plain_byte[*ibp]) *obp++ = *ibp++;
    U_CHAR c = *ibp;
    if (c >= '0' && c <= '9') {
      *obp++ = *ibp++;
      number();
      continue;
    }
    if (c != '\n') return;
    if (ip->macro == nullptr) {
      if (ip->file_name == nullptr) return;
      *obp++ = *ibp++;
      line_ends();
      continue;
    }
    // A newline before the last byte of a macro's text: a marker.
    if (limit - ibp < 2) return;
    U_CHAR second = ibp[1];
    ibp += 2;
    if (output_marks) {
      *obp++ = '\n';
      *obp++ = second;
    } else if (second != '-') {
      *obp++ = second;
      if (second == '\n') ++op->line;
    }
  }
}

// A newline: in a macro's text the start of a two-byte marker, in a file the
// end of a line.
scan_next scanner::newline() {
  if (ip->macro != nullptr || ip->file_name == nullptr) {
    if (*ibp == '-') {
      // The identifier before this marker is never expanded.
      ident_length = 0;
      hash = 0;
      ++ibp;
      if (output_marks)
        *obp++ = '-';
      else
        --obp;
      return scan_next::next_byte;
    }
  }
  // A newline in a macro's text starts a two-byte marker; one that
  // ends the text (an unterminated traditional string argument) is a
  // plain newline, so the end of the text is not read past.
  if (ip->macro != nullptr && ibp < limit) {
    if (ident_length) return scan_next::put_back;
    if (output_marks) {
      *obp++ = *ibp++;
    } else {
      --obp;
      U_CHAR second = *ibp++;
      *obp++ = second;
      if (second == '\n') ++op->line;
    }
    return scan_next::next_byte;
  }
  if (ident_length) return scan_next::put_back;
  line_ends();
  return scan_next::next_byte;
}

// A newline of a file's text has been copied: the next line begins, and the
// output is brought level with it when it falls behind.
void scanner::line_ends() {
  beg_of_line = ibp;
  ++ip->line;
  ++op->line;
  if (ip->line != op->line) {
    op->pos = obp;
    output_line_directive(ip, op, 1, FILE_SAME);
    check_expand(op, static_cast<int>(limit - ibp) + 16);
    obp = op->pos;
  }
}

// A NUL: past the end of a macro's text the level is left; past the end of
// a file the scan is over.
scan_next scanner::end_of_text() {
  if (ibp <= limit) return scan_next::ordinary;
  if (ip->macro != nullptr) {
    --ibp;
    --obp;
    if (traditional && ident_length &&
        !is_idchar[*instack[indepth - 1].pos]) {
      redo_char = 1;
      return scan_next::identifier_end;
    }
    pop_input_level();
    recache();
    beg_of_line = nullptr;
    return scan_next::next_byte;
  }
  if (ident_length) return scan_next::put_back;
  --ibp;
  --obp;
  ip->pos = ibp;
  op->pos = obp;
  if (if_stack != ip->cond_base) {
    error_with_line(line_for_error(if_stack->line),
                    "unterminated `#%s' conditional",
                    conditional_kind_name(if_stack->type));
    if_stack = ip->cond_base;
  }
  return scan_next::finished;
}

// After the name of a function-like macro: looks for the '(' of a call,
// past white space and comments, leaving the levels of macro texts that end
// meanwhile.  Without a call the positions are put back.
bool scanner::call_follows() {
  U_CHAR *old_ibp = ibp, *old_obp = obp;
  int old_iln = ip->line, old_oln = op->line;
  while (true) {
    if (ibp == limit && ip->macro != nullptr) {
      pop_input_level();
      recache();
      beg_of_line = nullptr;
      old_ibp = ibp;
      old_obp = obp;
      old_iln = ip->line;
      old_oln = op->line;
    } else if (*ibp == '/' && ibp[1] == '*') {
      if (put_out_comments) {
        *obp++ = '/';
        *obp++ = '*';
      } else if (!traditional) {
        *obp++ = ' ';
      }
      ibp += 2;
      while (ibp + 1 < limit && !(ibp[0] == '*' && ibp[1] == '/')) {
        if (*ibp == '\n') {
          ++ip->line;
          ++op->line;
        }
        if (put_out_comments) *obp++ = *ibp;
        ibp++;
      }
      if (ibp + 1 < limit) {
        ibp += 2;
        if (put_out_comments) {
          *obp++ = '*';
          *obp++ = '/';
        }
      } else {
        ibp = limit - 1 > ibp ? limit - 1 : ibp;
      }
    } else if (ibp < limit && is_space[*ibp]) {
      U_CHAR s = *ibp++;
      if (s == '\n' && ip->macro != nullptr && ibp < limit) {
        if (output_marks) {
          *obp++ = '\n';
          *obp++ = *ibp++;
        } else if (*ibp == '-') {
          ibp++;
        } else {
          U_CHAR second = *ibp++;
          *obp++ = second;
          if (second == '\n') ++op->line;
        }
      } else {
        *obp++ = s;
        if (s == '\n') {
          ++ip->line;
          ++op->line;
        }
      }
    } else {
      break;
    }
  }
  if (ibp >= limit || *ibp != '(') {
    ibp = old_ibp;
    obp = old_obp;
    ip->line = old_iln;
    op->line = old_oln;
    return false;
  }
  return true;
}

// A call: the name, written from NAME_OFFSET of the output on its line
// NAME_LINE, is replaced by the expansion.
void scanner::replace_by_expansion(hash_entry *hp, long name_offset, int name_line) {
  obp = op->text + name_offset;
  if (output_marks) {
    op->line = name_line;
  } else {
    int i = op->line - name_line;
    op->pos = obp;
    check_expand(op, i + 2);
    obp = op->pos;
    while (i-- > 0) *obp++ = '\n';
  }
  if (!traditional && obp != op->text && joins_expansion(obp[-1])) {
    op->pos = obp;
    check_expand(op, 2);
    obp = op->pos;
    if (output_marks) *obp++ = '\n';
    *obp++ = ' ';
  }
  ip->pos = ibp;
  op->pos = obp;
  macroexpand(hp, op, output_marks);
  obp = op->pos;
  recache();
  beg_of_line = nullptr;
}

// The identifier just gathered ends: a macro's name is expanded (a disabled
// one marked, a function-like one only when a call follows).
void scanner::identifier_ends() {
  if (ident_length > 0 && !(pcp_outfile != nullptr && !pcp_inside_if)) {
    U_CHAR *id_end = redo_char ? obp : obp - 1;
    U_CHAR *id_start = id_end - ident_length;
    hash_entry *hp = name_may_be_defined(hash)
                         ? lookup_by_raw_hash(id_start, ident_length, hash)
                         : nullptr;
    if (hp != nullptr) {
      if (!redo_char) {
        --ibp;
        --obp;
      }
      // Where the output of the identifier being expanded begins.
      long obufp_before_macroname = id_start - op->text;
      int op_lineno_before_macroname = op->line;

      if (hp->type == K_DISABLED) {
        if (output_marks) {
          op->pos = obp;
          check_expand(op, static_cast<int>(limit - ibp) + 2 + 16);
          obp = op->pos;
          *obp++ = '\n';
          *obp++ = '-';
        }
      } else if (!(hp->type == K_MACRO && hp->value.defn->nargs >= 0) || call_follows()) {
        replace_by_expansion(hp, obufp_before_macroname, op_lineno_before_macroname);
      }
    }
  }
  hash = 0;
  ident_length = 0;
  redo_char = 0;
}

}  // namespace

// Copies the current input level's text (and the levels that the macro
// calls in it push) to OP, up to the end of that level: expands each macro
// name (a function-like one when a call follows), handles the directives
// at the start of a line, copies strings, character constants and numbers
// as they are, keeps or drops comments as -C says, counts lines and writes
// line markers when the output falls behind.  OUTPUT_MARKS keeps the
// newline markers of macro texts (for #if and the arguments rescanned
// later).  Reports a conditional left open at the end of a file.  With
// no_output set, a file level's text is first passed over up to its first
// directive (skip_if_group).
void rescan(file_buf *op, int output_marks) {
  if (no_output && instack[indepth].file_name != nullptr)
    skip_if_group(&instack[indepth], 1, nullptr);

  scanner s{op, output_marks};
  s.obp = op->pos;
  s.recache();
  s.beg_of_line = s.ibp;
  if (*s.limit != 0) abort();

  while (true) {
    U_CHAR c = *s.ibp++;
    *s.obp++ = c;

    scan_next next = scan_next::ordinary;
    switch (c) {
      case '\\':
        if (s.ibp >= s.limit) break;
        if (*s.ibp == '\n' && s.ip->macro == nullptr) {
          --s.obp;
          ++s.ibp;
          ++s.ip->line;
          continue;
        }
        if (traditional) {
          if (s.ident_length > 0) {
            next = scan_next::put_back;
            break;
          }
          if (s.ibp < s.limit) *s.obp++ = *s.ibp++;
          continue;
        }
        break;

      case '%':
        if (s.ident_length || s.ip->macro || traditional) break;
        while (*s.ibp == '\\' && s.ibp[1] == '\n') {
          s.ibp += 2;
          ++s.ip->line;
        }
        if (*s.ibp != ':') break;
        *s.obp++ = *s.ibp++;
        next = s.hash_sign(c, 2);
        break;

      case '#':
        next = s.hash_sign(c, 1);
        break;

      case '\"':
      case '\'':
        next = s.quoted(c);
        break;

      case '/':
        next = s.comment();
        break;

      case '$':
        if (!dollars_in_ident) break;
        s.ident_length++;
        s.hash = name_hash_step(s.hash, c);
        continue;

      case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9':
        if (s.ident_length) {
          s.ident_length++;
          s.hash = name_hash_step(s.hash, c);
          continue;
        }
        s.number();
        continue;

      case '_':
      case 'a': case 'b': case 'c': case 'd': case 'e': case 'f':
      case 'g': case 'h': case 'i': case 'j': case 'k': case 'l':
      case 'm': case 'n': case 'o': case 'p': case 'q': case 'r':
      case 's': case 't': case 'u': case 'v': case 'w': case 'x':
      case 'y': case 'z':
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F':
      case 'G': case 'H': case 'I': case 'J': case 'K': case 'L':
      case 'M': case 'N': case 'O': case 'P': case 'Q': case 'R':
      case 'S': case 'T': case 'U': case 'V': case 'W': case 'X':
      case 'Y': case 'Z':
        // Identifiers, each with the ordinary bytes after it when it names
        // no macro, are read here one after another.
        while (true) {
          // The rest of the identifier at once: each of its bytes would
          // only come back here.  Counted from the name's start, so that
          // each byte costs a load, a store and the hash step.
          {
            unsigned h = name_hash_step(s.hash, c);
            long n = 0;
            while (is_idchar[s.ibp[n]]) {
              c = s.ibp[n];
              s.obp[n] = c;
              h = name_hash_step(h, c);
              n++;
            }
            s.ibp += n;
            s.obp += n;
            s.ident_length += static_cast<int>(n) + 1;
            s.hash = h;
          }
          // Most identifiers name no macro.  Such a one is done with here,
          // unless what follows could still join it (a splice, the end of a
          // macro's text) or reads differently after a name (a '%' that
          // could begin "%:").
          if (name_may_be_defined(s.hash) || may_join_name[*s.ibp]) break;
          s.ident_length = 0;
          s.hash = 0;
          s.copy_plain_run();
          c = *s.ibp;
          if (!is_idstart[c] || c == '$') break;
          *s.obp++ = *s.ibp++;
        }
        continue;

      case '\n':
        next = s.newline();
        break;

      case '\0':
        next = s.end_of_text();
        break;

      default:
        break;
    }

    switch (next) {
      case scan_next::next_byte:
        continue;
      case scan_next::finished:
        return;
      case scan_next::ordinary:
        // An ordinary byte: it ends a pending identifier.  The ordinary
        // bytes after it are copied at once.
        if (s.ident_length == 0) {
          s.copy_plain_run();
          continue;
        }
        break;
      case scan_next::put_back:
        // Put the byte back; it is read again after the identifier is
        // handled.
        --s.ibp;
        --s.obp;
        s.redo_char = 1;
        break;
      case scan_next::identifier_end:
        break;
    }
    s.identifier_ends();
  }
}

namespace {

// Pieces of text expanded on their own nest once per macro call inside a
// macro argument, and each holds a copy of its text and an output buffer
// twice as large. Past this many bytes held at once a further piece is
// refused as one past the input stack's depth is, so that calls nested in
// a long argument need bounded memory and time.
constexpr int64_t max_temp_bytes = int64_t{512} << 20;
int64_t temp_bytes_held;

// The bytes a piece of LENGTH bytes holds while it is expanded.
int64_t temp_bytes_for(int length) { return 3 * int64_t{length} + 100; }

}  // namespace

// Whether a piece of LENGTH bytes may not be expanded on its own: the input
// stack is full or the pieces held would pass the memory limit.
bool temp_buffer_refused(int length) {
  return indepth >= INPUT_STACK_MAX - 1 || temp_bytes_held + temp_bytes_for(length) > max_temp_bytes;
}

bool copies_to_itself_byte(U_CHAR c) { return copies_to_itself[c]; }

namespace {

bool rescans_to_itself(const U_CHAR *buf, const U_CHAR *limit) {
  while (buf < limit && copies_to_itself[*buf]) buf++;
  return buf == limit;
}

}  // namespace

// Whether BUF to LIMIT (numbers, blanks and punctuators only) is its own
// expansion and may be taken as it stands, the same limits permitting.
bool expands_to_itself(const U_CHAR *buf, const U_CHAR *limit) {
  return rescans_to_itself(buf, limit) && !temp_buffer_refused(static_cast<int>(limit - buf));
}

// Macro-expands the text BUF to LIMIT into a new buffer by pushing it as an
// input level and rescanning it (OUTPUT_MARKS as for rescan; ASSERTIONS
// lets #NAME stand for an assertion test, as #if reads it).  Returns the
// buffer, NUL-terminated, whose text the caller frees; an expansion nested
// too deeply or holding too much memory is reported, stops the expansion
// chain and gives an empty buffer.
file_buf expand_to_temp_buffer(U_CHAR *buf, U_CHAR *limit, int output_marks,
                               int assertions) {
  file_buf obuf;
  int length = static_cast<int>(limit - buf);
  int odepth = indepth;
  if (length < 0) abort();

  memset(&obuf, 0, sizeof obuf);
  int64_t held = temp_bytes_for(length);
  if (temp_buffer_refused(length)) {
    error_with_line(line_for_error(instack[indepth].line),
                    "macro or `#include' recursion too deep");
    stop_expansion_chain(false);
    obuf.text = obuf.pos = static_cast<U_CHAR *>(xmalloc(1));
    obuf.text[0] = 0;
    return obuf;
  }

  // Text that rescans to itself is copied (most macro arguments are
  // numbers and the like).
  if (rescans_to_itself(buf, limit)) {
    obuf.text = take_scratch_text(length + 1, &obuf.text_room);
    memcpy(obuf.text, buf, length);
    obuf.text[length] = 0;
    obuf.pos = obuf.text + length;
    obuf.length = length;
    obuf.line = 1;
    return obuf;
  }

  int save_assertions_flag = assertions_flag;
  assertions_flag = assertions;
  temp_bytes_held += held;

  int buf1_room;
  U_CHAR *buf1 = take_scratch_text(length + 1, &buf1_room);
  memcpy(buf1, buf, length);
  buf1[length] = 0;

  obuf.length = length * 2 + 100;
  int obuf_room;
  obuf.text = take_scratch_text(obuf.length, &obuf_room);
  obuf.pos = obuf.text;
  obuf.line = 1;

  ++indepth;
  file_buf *ip = &instack[indepth];
  memset(ip, 0, sizeof *ip);
  ip->text = ip->pos = buf1;
  ip->length = length;
  ip->cond_base = if_stack;
  ip->line = 1;

  rescan(&obuf, output_marks);
  pop_input_level();
  if (indepth != odepth) abort();

  check_expand(&obuf, 1);
  *obuf.pos = 0;
  // A buffer that grew was reallocated to its new length.
  obuf.text_room = obuf.length == length * 2 + 100 ? obuf_room : obuf.length;
  obuf.length = static_cast<int>(obuf.pos - obuf.text);
  drop_scratch_text(buf1, buf1_room);
  temp_bytes_held -= held;
  assertions_flag = save_assertions_flag;
  return obuf;
}

}  // namespace preprocessor
