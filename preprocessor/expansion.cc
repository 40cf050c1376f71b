// Macro calls: reading the arguments from the input stack, building the
// expansion and pushing it for rescanning; the values of the built-in
// macros and of `defined'; installing the built-ins.

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <vector>

#include "preprocessor/internal.h"

namespace preprocessor {

namespace {

struct arg_data {
  U_CHAR *raw, *expanded;
  int raw_length, expand_length;
  U_CHAR *free1, *free2;
  int free2_room;
  signed char newlines;
  signed char use_count;
};

U_CHAR empty_text[1] = {0};

struct tm *timestamp() {
  static struct tm *timebuf;
  if (timebuf == nullptr) {
    time_t t = time(nullptr);
    timebuf = localtime(&t);
  }
  return timebuf;
}

const char *const monthnames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Skips a string or character constant inside an argument; a newline ends a
// character constant.
U_CHAR *skip_arg_constant(U_CHAR *bp, U_CHAR *limit, int *newlines) {
  U_CHAR quotec = *bp++;
  while (bp < limit) {
    if (*bp == '\\' && bp + 1 < limit && bp[1] == '\n') {
      ++*newlines;
      bp += 2;
      continue;
    }
    if (*bp == '\\' && bp + 1 < limit) {
      bp += 2;
      continue;
    }
    if (*bp == '\n') {
      ++*newlines;
      if (quotec == '\'') return bp;
    }
    if (*bp == quotec) return bp;
    bp++;
  }
  return bp;
}

// The bytes macarg1 looks at; the others are passed over.
constexpr struct arg_stop_table {
  bool stops[256] = {};
  constexpr arg_stop_table() {
    for (U_CHAR c : {'(', ')', '\\', '\n', '/', '\'', '\"', ','}) stops[c] = true;
  }
} arg_stop;

// Scans one argument within one level; returns where it ends.  From START to
// LIMIT: at the comma at nesting level 0 (none with REST_ARGS) or at the
// parenthesis that closes the call, with *DEPTHPTR the nesting of
// parentheses carried across levels; strings, character constants and
// comments are stepped over, their newlines and the argument's counted in
// *NEWLINES, and *COMMENTS set when a comment is met.  Returns LIMIT when
// the argument goes on past this level.
U_CHAR *macarg1(U_CHAR *start, U_CHAR *limit, int *depthptr, int *newlines,
                int *comments, int rest_args) {
  U_CHAR *bp;
  for (bp = start; bp < limit; bp++) {
    while (!arg_stop.stops[*bp] && bp + 1 < limit) bp++;
    switch (*bp) {
      case '(':
        (*depthptr)++;
        break;
      case ')':
        if (--(*depthptr) < 0) return bp;
        break;
      case '\\':
        if (traditional && bp + 1 < limit) {
          bp++;
          if (*bp == '\n') ++*newlines;
        }
        break;
      case '\n':
        ++*newlines;
        break;
      case '/':
        if (bp + 1 < limit && bp[1] == '\\' && bp + 2 < limit && bp[2] == '\n')
          newline_fix(bp + 1);
        if (bp + 1 < limit && bp[1] == '*') {
          *comments = 1;
          for (bp += 2; bp < limit; bp++) {
            if (*bp == '\n') ++*newlines;
            if (*bp == '*' && bp + 1 < limit) {
              if (bp[1] == '\\' && bp + 2 < limit && bp[2] == '\n')
                newline_fix(bp + 1);
              if (bp[1] == '/') {
                bp++;
                break;
              }
            }
          }
        } else if (bp + 1 < limit && bp[1] == '/' && cplusplus_comments) {
          *comments = 1;
          for (bp += 2; bp < limit; bp++) {
            if (*bp == '\n') {
              ++*newlines;
              if (bp[-1] != '\\') break;
            }
          }
        }
        if (bp >= limit) return limit;
        break;
      case '\'':
      case '\"':
        bp = skip_arg_constant(bp, limit, newlines);
        if (bp >= limit) return limit;
        if (*bp == '\n') ++*newlines;
        break;
      case ',':
        if ((*depthptr) == 0 && !rest_args) return bp;
        break;
    }
  }
  return bp;
}

// Cleans an argument taken from a file: newlines doubled, backslash-newlines
// removed, comments replaced by a blank.
int discard_comments(U_CHAR *start, int length, int newlines) {
  U_CHAR *ibp, *obp, *limit;
  if (newlines > 0) {
    memmove(start + newlines, start, length);
    ibp = start + newlines;
  } else {
    ibp = start;
  }
  limit = ibp + length;
  obp = start;
  while (ibp < limit) {
    U_CHAR c = *obp++ = *ibp++;
    switch (c) {
      case '\n':
        *obp++ = '\n';
        break;
      case '\\':
        if (ibp < limit && *ibp == '\n') {
          obp--;
          ibp++;
        }
        break;
      case '/':
        if (ibp < limit && *ibp == '\\' && ibp + 1 < limit && ibp[1] == '\n')
          newline_fix(ibp);
        if (ibp < limit && *ibp == '*') {
          if (traditional)
            obp--;
          else
            obp[-1] = ' ';
          ibp++;
          while (ibp + 1 < limit && !(ibp[0] == '*' && ibp[1] == '/')) ibp++;
          ibp += 2;
          if (ibp > limit) ibp = limit;
        } else if (ibp < limit && *ibp == '/' && cplusplus_comments) {
          obp[-1] = ' ';
          while (ibp < limit && !(*ibp == '\n' && ibp[-1] != '\\')) ibp++;
        }
        break;
      case '\'':
      case '\"': {
        int quotec = c;
        while (ibp < limit) {
          *obp++ = c = *ibp++;
          if (c == quotec) break;
          if (c == '\n' && quotec == '\'') break;
          if (c == '\\' && ibp < limit) {
            if (*ibp == '\n') {
              obp--;
              ibp++;
            } else {
              *obp++ = *ibp++;
            }
          }
        }
        break;
      }
    }
  }
  return static_cast<int>(obp - start);
}

// Real line breaks (newline pairs) become blanks outside constants.
int change_newlines(U_CHAR *start, int length) {
  U_CHAR *ibp = start, *obp = start, *limit = start + length;
  while (ibp < limit) {
    U_CHAR c = *obp++ = *ibp++;
    switch (c) {
      case '\n':
        if (ibp < limit && *ibp == '\n') {
          ibp++;
          obp[-1] = ' ';
        }
        break;
      case '\'':
      case '\"': {
        int quotec = c;
        while (ibp < limit) {
          *obp++ = c = *ibp++;
          if (c == quotec) break;
          if (c == '\n' && quotec == '\'') break;
          if (c == '\\' && ibp < limit) *obp++ = *ibp++;
        }
        break;
      }
    }
  }
  return static_cast<int>(obp - start);
}

// Reads one argument of the call into ARGPTR (null: read and discard).
// Texts of macro levels that argument collection read past, and how many
// calls are being expanded at once; the texts are freed when the outermost
// call is done with its arguments.
std::vector<U_CHAR *> texts_read_past;
int expand_call_depth;

// Reads one argument of the macro call being collected at the current input
// level into *ARGPTR (null: read and dropped): up to the comma or closing
// parenthesis at its level (REST_ARGS: the rest of the arguments, commas
// and all), taken in place when it lies in one level's text without
// newlines or comments, else copied, across the ends of macro levels, with
// comments removed.  Counts its newlines into the input's line and computes
// the bound of its stringified length.  Returns null, or "unterminated
// macro call" when the input ends first.
[[gnu::noinline]] const char *macarg_rest(arg_data *argptr, int rest_args, U_CHAR *bp,
                                          int paren, int newlines, int comments);

const char *macarg(arg_data *argptr, int rest_args) {
  file_buf *ip = &instack[indepth];
  int paren = 0, newlines = 0, comments = 0;
  U_CHAR *limit = ip->text + ip->length;
  // Most arguments are short runs of bytes that macarg1 passes over, ended
  // by the comma or parenthesis it would stop at first: found here.
  U_CHAR *bp = ip->pos;
  if (bp < limit) {
    while (!arg_stop.stops[*bp] && bp + 1 < limit) bp++;
    if (!(*bp == ')' || (*bp == ',' && !rest_args)))
      bp = macarg1(ip->pos, limit, &paren, &newlines, &comments, rest_args);
  }
  // Most arguments lie in one level's text, taken in place.
  if (argptr != nullptr && bp < limit && !(ip->file_name != nullptr && (newlines || comments))) {
    argptr->raw = ip->pos;
    argptr->raw_length = static_cast<int>(bp - ip->pos);
    argptr->newlines = static_cast<signed char>(newlines);
    ip->pos = bp;
    return nullptr;
  }
  return macarg_rest(argptr, rest_args, bp, paren, newlines, comments);
}

// The rest of macarg: an argument read and dropped, or one copied because
// it runs past its level's text or holds newlines or comments from a file.
const char *macarg_rest(arg_data *argptr, int rest_args, U_CHAR *bp, int paren, int newlines,
                        int comments) {
  file_buf *ip = &instack[indepth];
  const char *result = nullptr;
  U_CHAR *limit = ip->text + ip->length;
  arg_data scratch;
  if (argptr == nullptr) {
    memset(&scratch, 0, sizeof scratch);
    argptr = &scratch;
  }

  if (bp < limit && !(ip->file_name != nullptr && (newlines || comments))) {
    argptr->raw = ip->pos;
    argptr->raw_length = static_cast<int>(bp - ip->pos);
    argptr->newlines = static_cast<signed char>(newlines);
    ip->pos = bp;
  } else {
    int length = static_cast<int>(bp - ip->pos);
    size_t capacity = length + newlines + 1;
    U_CHAR *buffer = static_cast<U_CHAR *>(xmalloc(capacity));
    memcpy(buffer, ip->pos, length);
    int part_start = 0;
    int part_newlines = newlines, part_comments = comments;
    int part_from_file = ip->file_name != nullptr;
    ip->line += newlines;
    ip->pos = bp;
    while (bp == limit) {
      if (ip->macro == nullptr) {
        result = "unterminated macro call";
        break;
      }
      // Arguments already collected may point into this level's text:
      // it is kept until the call being collected has been expanded.
      if (ip->owned_text != nullptr) texts_read_past.push_back(ip->owned_text);
      ip->owned_text = nullptr;
      pop_input_level();
      ip = &instack[indepth];
      limit = ip->text + ip->length;
      newlines = 0;
      comments = 0;
      bp = macarg1(ip->pos, limit, &paren, &newlines, &comments, rest_args);
      int extra = static_cast<int>(bp - ip->pos);
      capacity = length + extra + newlines + 1;
      buffer = static_cast<U_CHAR *>(xrealloc(buffer, capacity));
      memcpy(buffer + length, ip->pos, extra);
      part_start = length;
      length += extra;
      part_newlines = newlines;
      part_comments = comments;
      part_from_file = ip->file_name != nullptr;
      ip->line += newlines;
      ip->pos = bp;
    }
    if (part_from_file && (part_newlines || part_comments))
      length = part_start + discard_comments(buffer + part_start,
                                             length - part_start, part_newlines);
    buffer[length] = 0;
    argptr->raw = buffer;
    argptr->raw_length = length;
    argptr->free1 = buffer;
    argptr->newlines = static_cast<signed char>(part_newlines);
  }

  if (argptr == &scratch) free(scratch.free1);
  return result;
}

// An upper bound of the length of the argument stringified.
int stringified_length(const arg_data *arg) {
  const U_CHAR *buf = arg->raw, *lim = buf + arg->raw_length;
  while (buf != lim && is_space[*buf]) buf++;
  while (buf != lim && is_space[lim[-1]]) lim--;
  int totlen = traditional ? 0 : 2;
  for (; buf < lim; buf++) {
    U_CHAR c = *buf;
    totlen++;
    if (c == '\"' || c == '\\') totlen++;
    else if (!(c >= 0x20 && c <= 0x7e)) totlen += 3;
  }
  return totlen;
}

// Writes to OP the expansion of the built-in macro HP: __FILE__,
// __BASE_FILE__, __LINE__, __INCLUDE_LEVEL__, __DATE__, __TIME__,
// __VERSION__, the type names, a constant such as __STDC__, or `defined
// NAME' in #if (reading NAME, in parentheses or not, from the input) as 1
// or 0.  Reports `defined' without an identifier and, while precompiling,
// a built-in used inside #if.
void special_symbol(hash_entry *hp, file_buf *op) {
  if (pcp_outfile != nullptr && pcp_inside_if && hp->type != K_CONST &&
      hp->type != K_DEFINED)
    error("Predefined macro `%s' used inside `#if' during precompilation",
          hp->name);

  file_buf *ip = nullptr;
  for (int i = indepth; i >= 0; i--)
    if (instack[i].file_name != nullptr) {
      ip = &instack[i];
      break;
    }
  if (ip == nullptr) {
    error("lunnet error: not in any file?!");
    return;
  }

  std::string value;
  // The value of `defined', one of two fixed texts.
  const char *answer = nullptr;
  char numbuf[64];
  switch (hp->type) {
    case K_FILE:
    case K_BASE_FILE: {
      const char *string = hp->type == K_FILE ? ip->nominal_name : instack[0].nominal_name;
      if (string != nullptr) {
        std::string quoted(4 * strlen(string) + 3, '\0');
        char *end = quote_string(&quoted[0], string);
        quoted.resize(end - quoted.data());
        value = quoted;
      } else {
        value = "\"\"";
      }
      break;
    }
    case K_INCLUDE_LEVEL: {
      int true_indepth = 0;
      for (int i = indepth; i >= 0; i--)
        if (instack[i].file_name != nullptr) true_indepth++;
      snprintf(numbuf, sizeof numbuf, "%d", true_indepth - 1);
      value = numbuf;
      break;
    }
    case K_VERSION:
      value = std::string("\"") + version_string + "\"";
      break;
    case K_SIZE_TYPE:
      value = "unsigned int";
      break;
    case K_PTRDIFF_TYPE:
      value = "int";
      break;
    case K_WCHAR_TYPE:
      value = wchar_type;
      break;
    case K_USER_LABEL_PREFIX:
    case K_REGISTER_PREFIX:
    case K_IMMEDIATE_PREFIX:
      break;
    case K_CONST:
      value = hp->value.cpval;
      if (pcp_inside_if && pcp_outfile != nullptr)
        fprintf(pcp_outfile, "#define %s %s\n", hp->name, hp->value.cpval);
      break;
    case K_SPECIAL_LINE:
      snprintf(numbuf, sizeof numbuf, "%d", ip->line);
      value = numbuf;
      break;
    case K_DATE:
    case K_TIME: {
      struct tm *timebuf = timestamp();
      if (hp->type == K_DATE)
        snprintf(numbuf, sizeof numbuf, "\"%s %2d %4d\"",
                 monthnames[timebuf->tm_mon], timebuf->tm_mday,
                 timebuf->tm_year + 1900);
      else
        snprintf(numbuf, sizeof numbuf, "\"%02d:%02d:%02d\"", timebuf->tm_hour,
                 timebuf->tm_min, timebuf->tm_sec);
      value = numbuf;
      break;
    }
    case K_DEFINED: {
      file_buf *in = &instack[indepth];
      U_CHAR *p = in->pos;
      U_CHAR *lim = in->text + in->length;
      int paren = 0;
      while (p < lim && is_hor_space[*p]) p++;
      if (p < lim && *p == '(') {
        paren++;
        p++;
        while (p < lim && is_hor_space[*p]) p++;
      }
      if (p >= lim || !is_idstart[*p]) {
        in->pos = p;
        error("`defined' without an identifier");
        answer = " 0 ";
        break;
      }
      U_CHAR *name = p;
      while (p < lim && is_idchar[*p]) p++;
      int length = static_cast<int>(p - name);
      hash_entry *found = lookup(name, length, -1);
      if (pcp_outfile != nullptr && pcp_inside_if)
        pcp_precondition_defined(found, name, length);
      answer = found != nullptr ? " 1 " : " 0 ";
      while (p < lim && is_hor_space[*p]) p++;
      if (paren) {
        if (p >= lim || *p != ')') {
          in->pos = p;
          error("`defined' without an identifier");
          break;
        }
        p++;
      }
      in->pos = p;
      break;
    }
    default:
      error("lunnet error: invalid special hash type");
      abort();
  }
  const char *text = answer != nullptr ? answer : value.data();
  int len = answer != nullptr ? 3 : static_cast<int>(value.size());
  check_expand(op, len);
  memcpy(op->pos, text, len);
  op->pos += len;
}

}  // namespace

namespace {

// Reads the arguments of a call of HP into ARGS (NARGS + 1 of them); the
// number read, with *PARSE_ERROR set when one could not be read.
int collect_macro_args(const definition *defn, arg_data *args, int start_line,
                       const char **parse_error) {
  int nargs = defn->nargs;
  int i = 0;
  int rest_args = 0;
  *parse_error = nullptr;
  do {
    ++instack[indepth].pos;
    if (rest_args) continue;
    if (i < nargs || (nargs == 0 && i == 0)) {
      if (i == nargs - 1 && defn->rest_args) rest_args = 1;
      *parse_error = macarg(&args[i], rest_args);
    } else {
      *parse_error = macarg(nullptr, 0);
    }
    if (*parse_error != nullptr) {
      error_with_line(line_for_error(start_line), "%s", *parse_error);
      break;
    }
    i++;
  } while (*instack[indepth].pos != ')');

  // One empty argument is no argument.
  if (i == 1) {
    U_CHAR *bp = args[0].raw, *lim = bp + args[0].raw_length;
    if (nargs == 0)
      while (bp != lim && is_space[*bp]) bp++;
    if (bp == lim) i = 0;
  }
  return i;
}

// Checks the number of arguments COUNT against the definition; true when
// a missing rest argument was left out (its comma goes too).
bool check_arg_count(const hash_entry *hp, const definition *defn, int count,
                     const char *parse_error) {
  int nargs = defn->nargs;
  if (nargs == 0 && count > 0) {
    if (parse_error == nullptr) error("arguments given to macro `%s'", hp->name);
  } else if (count < nargs) {
    if (nargs == 1 && count == 0 && traditional)
      ;
    else if (count == nargs - 1 && defn->rest_args)
      return true;
    else if (parse_error != nullptr)
      ;
    else if (count == 0)
      error("macro `%s' used without args", hp->name);
    else if (count == 1)
      error("macro `%s' used with just one arg", hp->name);
    else
      error("macro `%s' used with only %d args", hp->name, count);
  } else if (count > nargs) {
    if (parse_error == nullptr) error("macro `%s' used with too many (%d) args", hp->name, count);
  }
  return false;
}

// The room the expansion needs; arguments used expanded are expanded here.
int expansion_size(const definition *defn, arg_data *args) {
  int size = defn->length;
  for (arg_ref *ap = defn->pattern; ap != nullptr; ap = ap->next) {
    arg_data *arg = &args[ap->argno];
    if (ap->stringify) {
      int length = stringified_length(arg);
      size += length > 2 ? length : 2;
    } else if (ap->raw_before || ap->raw_after || traditional) {
      size += arg->raw_length + 4;
    } else {
      if (arg->expanded == nullptr && arg->newlines == 0 &&
          expands_to_itself(arg->raw, arg->raw + arg->raw_length)) {
        // Most arguments are numbers and the like: their expansion is
        // their text.
        arg->expanded = arg->raw;
        arg->expand_length = arg->raw_length;
      }
      if (arg->expanded == nullptr) {
        file_buf obuf = expand_to_temp_buffer(arg->raw, arg->raw + arg->raw_length, 1, 0);
        arg->expanded = obuf.text;
        arg->expand_length = obuf.length;
        arg->free2 = obuf.text;
        arg->free2_room = obuf.text_room;
      }
      size += arg->expand_length + 4;
    }
    if (arg->use_count < 10) arg->use_count++;
  }
  return size;
}

// #ARG: the argument as a string literal.  Appends ARG's text to XBUF at
// *TOTLEN (advanced): trimmed of surrounding white space, each run of white
// space outside strings made one space, quotes and the backslashes inside
// strings escaped, other unprintable bytes as octal escapes, within double
// quotes (none under -traditional).
void append_stringified(const arg_data *arg, U_CHAR *xbuf, int *totlen) {
  int arglen = arg->raw_length;
  int escaped = 0;
  int in_string = 0;
  int k = 0;
  while (k < arglen && is_space[arg->raw[k]]) k++;
  while (k < arglen && is_space[arg->raw[arglen - 1]]) arglen--;
  if (!traditional) xbuf[(*totlen)++] = '\"';
  for (; k < arglen; k++) {
    U_CHAR c = arg->raw[k];
    if (!in_string) {
      if (c == '\n' && k + 1 < arglen && arg->raw[k + 1] != '\n') {
        k++;
        continue;
      }
      if (is_space[c]) {
        while (k + 1 < arglen && is_space[arg->raw[k + 1]] &&
               !(arg->raw[k + 1] == '\n' && k + 2 < arglen && arg->raw[k + 2] == '-'))
          k++;
        c = ' ';
      }
    }
    if (escaped) {
      escaped = 0;
    } else {
      if (c == '\\') escaped = 1;
      if (in_string) {
        if (c == in_string) in_string = 0;
      } else if (c == '\"' || c == '\'') {
        in_string = c;
      }
    }
    if (c == '\"' || (in_string && c == '\\')) xbuf[(*totlen)++] = '\\';
    if (c >= 0x20 && c <= 0x7e) {
      xbuf[(*totlen)++] = c;
    } else {
      char tmp[8];
      snprintf(tmp, sizeof tmp, "\\%03o", c);
      memcpy(xbuf + *totlen, tmp, 4);
      *totlen += 4;
    }
  }
  if (!traditional) xbuf[(*totlen)++] = '\"';
}

// An argument next to ## (or any argument when traditional): its raw text,
// trimmed at the pasting side.
void append_raw(const arg_ref *ap, const arg_data *arg, U_CHAR *xbuf, int *totlen) {
  U_CHAR *p1 = arg->raw;
  U_CHAR *l1 = p1 + arg->raw_length;
  if (ap->raw_before) {
    while (p1 != l1 && is_space[*p1]) p1++;
    while (p1 != l1 && is_idchar[*p1]) xbuf[(*totlen)++] = *p1++;
    if (l1 - p1 >= 2 && p1[0] == '\n' && p1[1] == '-') p1 += 2;
  } else if (!traditional) {
    xbuf[(*totlen)++] = '\n';
    xbuf[(*totlen)++] = ' ';
  }
  if (ap->raw_after) {
    while (p1 != l1) {
      if (is_space[l1[-1]]) {
        l1--;
      } else if (l1[-1] == '-') {
        U_CHAR *p2;
        for (p2 = l1 - 1; p2 != p1 && p2[-1] == '\n'; p2--)
          ;
        if (((l1 - 1) - p2) & 1)
          l1 -= 2;
        else
          break;
      } else {
        break;
      }
    }
  }
  copy_bytes(xbuf + *totlen, p1, l1 - p1);
  *totlen += static_cast<int>(l1 - p1);
  if (!traditional && !ap->raw_after) {
    xbuf[(*totlen)++] = '\n';
    xbuf[(*totlen)++] = ' ';
  }
}

// An ordinary argument: its expansion between no-reexpansion marks.
void append_expanded(arg_data *arg, U_CHAR *xbuf, int *totlen) {
  xbuf[(*totlen)++] = '\n';
  xbuf[(*totlen)++] = ' ';
  copy_bytes(xbuf + *totlen, arg->expanded, arg->expand_length);
  *totlen += arg->expand_length;
  xbuf[(*totlen)++] = '\n';
  xbuf[(*totlen)++] = ' ';
  if (arg->use_count > 1 && arg->newlines > 0) {
    arg->expand_length = change_newlines(arg->expanded, arg->expand_length);
    arg->use_count = 1;
  }
}

// The body of DEFN with each argument reference replaced, into XBUF (room
// for XBUF_LEN bytes and a null); its length. With REST_ZERO the comma
// before a left-out rest argument goes.
int substitute_args(const definition *defn, arg_data *args, bool rest_zero, U_CHAR *xbuf,
                    int xbuf_len) {
  const U_CHAR *exp = defn->expansion;
  int offset = 0, totlen = 0;
  arg_ref *ap, *last_ap;
  for (last_ap = nullptr, ap = defn->pattern; ap != nullptr; last_ap = ap, ap = ap->next) {
    arg_data *arg = &args[ap->argno];
    int count_before = totlen;
    copy_bytes(xbuf + totlen, exp + offset, ap->nchars);
    totlen += ap->nchars;
    offset += ap->nchars;
    if (rest_zero && totlen > count_before &&
        ((ap->rest_args && ap->raw_before) ||
         (last_ap != nullptr && last_ap->rest_args && last_ap->raw_after))) {
      while (totlen > count_before && is_space[xbuf[totlen - 1]]) totlen--;
      while (totlen > count_before && !is_space[xbuf[totlen - 1]]) totlen--;
    }
    if (ap->stringify != 0)
      append_stringified(arg, xbuf, &totlen);
    else if (ap->raw_before || ap->raw_after || traditional)
      append_raw(ap, arg, xbuf, &totlen);
    else
      append_expanded(arg, xbuf, &totlen);
    if (totlen > xbuf_len) abort();
  }
  int k = offset;
  if (rest_zero && last_ap != nullptr && last_ap->rest_args && last_ap->raw_after)
    while (k < defn->length && exp[k] != ')') k++;
  if (k < defn->length) {
    copy_bytes(xbuf + totlen, exp + k, defn->length - k);
    totlen += defn->length - k;
  }
  xbuf[totlen] = 0;
  return totlen;
}

// The expansion of a call of HP with arguments, in a scratch text of
// *XBUF_ROOM bytes (*OWNED) or the definition's own text when there is
// nothing to substitute.
U_CHAR *expand_call_args(hash_entry *hp, int start_line, int *xbuf_len, bool *owned,
                         int *xbuf_room);

U_CHAR *expand_call(hash_entry *hp, int start_line, int *xbuf_len, bool *owned,
                    int *xbuf_room) {
  expand_call_depth++;
  U_CHAR *xbuf = expand_call_args(hp, start_line, xbuf_len, owned, xbuf_room);
  if (--expand_call_depth == 0) {
    for (U_CHAR *text : texts_read_past) free(text);
    texts_read_past.clear();
  }
  return xbuf;
}

U_CHAR *expand_call_args(hash_entry *hp, int start_line, int *xbuf_len, bool *owned,
                         int *xbuf_room) {
  definition *defn = hp->value.defn;
  int nargs = defn->nargs;
  // The argument records of a call of a few parameters stay on the stack.
  constexpr int few = 8;
  arg_data few_args[few];
  arg_data *args = nargs + 1 <= few ? few_args
                                    : static_cast<arg_data *>(xmalloc((nargs + 1) * sizeof(arg_data)));
  const arg_data blank = {empty_text, nullptr, 0, 0, nullptr, nullptr, 0, 0, 0};
  for (int i = 0; i < nargs + 1; i++) args[i] = blank;
  const char *parse_error;
  int count = collect_macro_args(defn, args, start_line, &parse_error);
  bool rest_zero = check_arg_count(hp, defn, count, parse_error);
  // A call that ran off the end of the input is expanded once, but what its
  // expansion calls is not: it could only run off the end again.
  if (parse_error != nullptr && strcmp(parse_error, "unterminated macro call") == 0)
    stop_expansion_chain(false);
  if (*instack[indepth].pos == ')') ++instack[indepth].pos;

  U_CHAR *xbuf;
  *owned = false;
  if (nargs == 0) {
    xbuf = defn->expansion;
    *xbuf_len = defn->length;
  } else {
    int size = expansion_size(defn, args);
    xbuf = take_scratch_text(size + 1, xbuf_room);
    *owned = true;
    *xbuf_len = substitute_args(defn, args, rest_zero, xbuf, size);
  }
  // Most arguments are taken in place and hold no text of their own.
  for (int k = 0; k < nargs + 1; k++) {
    if (args[k].free1 != nullptr) free(args[k].free1);
    if (args[k].free2 != nullptr) drop_scratch_text(args[k].free2, args[k].free2_room);
  }
  if (args != few_args) free(args);
  return xbuf;
}

}  // namespace

// Expands the macro HP whose name was just read, into the input: a built-in
// is written to OP at once (special_symbol); a function-like macro's
// arguments are read and substituted (expand_call); the expansion is pushed
// as a new input level for rescanning, the macro disabled while it is being
// read (unless -traditional).  While precompiling, a predefined macro used
// in #if is written to the precompiled output.  Reports an expansion nested
// too deeply and then expands nothing more of its chain.  An expansion that
// rescans to itself (definition::copies_itself) is written to OP at once,
// as its rescan with OUTPUT_MARKS would write it.
void macroexpand(hash_entry *hp, file_buf *op, int output_marks) {
  int start_line = instack[indepth].line;
  if (expansion_stopped()) return;
  if (indepth > INPUT_STACK_MAX - 2) {
    error_with_line(line_for_error(start_line), "macro or `#include' recursion too deep");
    stop_expansion_chain(false);
    return;
  }
  if (hp->type != K_MACRO) {
    special_symbol(hp, op);
    return;
  }
  definition *defn = hp->value.defn;
  if (pcp_inside_if && pcp_outfile != nullptr && defn->predefined)
    dump_single_macro(hp, pcp_outfile);

  U_CHAR *xbuf;
  int xbuf_len, xbuf_room = 0;
  bool owned = false;
  if (defn->nargs < 0) {
    xbuf = defn->expansion;
    xbuf_len = defn->length;
  } else {
    xbuf = expand_call(hp, start_line, &xbuf_len, &owned, &xbuf_room);
  }

  // Push the expansion for rescanning.
  if (indepth >= INPUT_STACK_MAX - 1) {
    error_with_line(line_for_error(start_line), "macro or `#include' recursion too deep");
    stop_expansion_chain(false);
    if (owned) drop_scratch_text(xbuf, xbuf_room);
    return;
  }
  if (defn->copies_itself) {
    // The text as it stands; of the closing marker "\n ", the blank alone
    // unless the marks are kept.
    int text_length = xbuf_len - 2;
    check_expand(op, xbuf_len);
    copy_bytes(op->pos, xbuf, text_length);
    op->pos += text_length;
    if (output_marks) *op->pos++ = '\n';
    *op->pos++ = ' ';
    if (owned) drop_scratch_text(xbuf, xbuf_room);
    return;
  }
  file_buf *ip2 = &instack[++indepth];
  memset(ip2, 0, sizeof *ip2);
  ip2->line = start_line;
  ip2->text = ip2->pos = xbuf;
  ip2->length = xbuf_len;
  ip2->owned_text = owned ? xbuf : nullptr;
  ip2->text_room = xbuf_room;
  ip2->macro = hp;
  ip2->cond_base = if_stack;
  if (!traditional) hp->type = K_DISABLED;
}

// Installs the built-in macros (__LINE__, __FILE__, __DATE__ and the others;
// __STDC__ and __STDC_VERSION__ unless -traditional, __OBJC__ for
// Objective-C), and with -dD or -dN writes their definitions to OUTP as
// #define lines, each after a line marker of INP.
void initialize_builtins(file_buf *inp, file_buf *outp) {
  const U_CHAR *n;
#define INSTALL(NAME, KIND) \
  (n = reinterpret_cast<const U_CHAR *>(NAME), install(n, -1, KIND, nullptr, -1))
  INSTALL("__LINE__", K_SPECIAL_LINE);
  INSTALL("__DATE__", K_DATE);
  INSTALL("__FILE__", K_FILE);
  INSTALL("__BASE_FILE__", K_BASE_FILE);
  INSTALL("__INCLUDE_LEVEL__", K_INCLUDE_LEVEL);
  INSTALL("__VERSION__", K_VERSION);
  INSTALL("__SIZE_TYPE__", K_SIZE_TYPE);
  INSTALL("__PTRDIFF_TYPE__", K_PTRDIFF_TYPE);
  INSTALL("__WCHAR_TYPE__", K_WCHAR_TYPE);
  INSTALL("__USER_LABEL_PREFIX__", K_USER_LABEL_PREFIX);
  INSTALL("__REGISTER_PREFIX__", K_REGISTER_PREFIX);
  INSTALL("__IMMEDIATE_PREFIX__", K_IMMEDIATE_PREFIX);
  INSTALL("__TIME__", K_TIME);
#undef INSTALL
  if (!traditional) {
    install(reinterpret_cast<const U_CHAR *>("__STDC__"), -1, K_CONST, "1", -1);
    install(reinterpret_cast<const U_CHAR *>("__STDC_VERSION__"), -1, K_CONST,
            "199409L", -1);
  }
  if (objc) install(reinterpret_cast<const U_CHAR *>("__OBJC__"), -1, K_CONST, "1", -1);

  if (debug_output) {
    struct tm *timebuf = timestamp();
    char num[64];
    std::string texts[9];
    int count = 0;
    texts[count++] = std::string(" __BASE_FILE__ \"") + instack[0].nominal_name + "\"\n";
    texts[count++] = std::string(" __VERSION__ \"") + version_string + "\"\n";
    texts[count++] = " __SIZE_TYPE__ unsigned int\n";
    texts[count++] = " __PTRDIFF_TYPE__ int\n";
    texts[count++] = std::string(" __WCHAR_TYPE__ ") + wchar_type + "\n";
    snprintf(num, sizeof num, " __DATE__ \"%s %2d %4d\"\n", monthnames[timebuf->tm_mon],
             timebuf->tm_mday, timebuf->tm_year + 1900);
    texts[count++] = num;
    snprintf(num, sizeof num, " __TIME__ \"%02d:%02d:%02d\"\n", timebuf->tm_hour,
             timebuf->tm_min, timebuf->tm_sec);
    texts[count++] = num;
    if (!traditional) texts[count++] = " __STDC__ 1";
    if (objc) texts[count++] = " __OBJC__ 1";
    directive *def = find_directive(K_DEFINE);
    for (int i = 0; i < count; i++) {
      output_line_directive(inp, outp, 0, FILE_SAME);
      U_CHAR *text = reinterpret_cast<U_CHAR *>(&texts[i][0]);
      pass_thru_directive(text, text + texts[i].size(), outp, def);
    }
  }
}

}  // namespace preprocessor
