// The input scrubber: removes comments, cuts blanks down to the ones that
// carry meaning and turns 'c character constants into decimal text. It is a
// resumable filter; scrubbed text that did not fit the caller's buffer waits
// in the state record for the next call.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "assembler/as.h"

namespace assembler {

enum char_class : unsigned char {
  C_OTHER = 0, C_NAME = 1, C_BLANK = 2, C_SEPARATOR = 3, C_COMMENT = 4, C_STRING = 8,
  C_COLON = 9, C_NEWLINE = 10, C_QUOTE = 11,
};

// The block copies below rely on C_OTHER and C_NAME being the two lowest.
static_assert(C_OTHER == 0 && C_NAME == 1 && C_BLANK > C_NAME && C_SEPARATOR > C_NAME && C_COMMENT > C_NAME &&
              C_STRING > C_NAME && C_COLON > C_NAME && C_NEWLINE > C_NAME && C_QUOTE > C_NAME);

static unsigned char char_classes[256];

void scrub_classes_init() {
  memset(char_classes, C_OTHER, sizeof char_classes);
  char_classes[(unsigned char)' '] = char_classes[(unsigned char)'\t'] = C_BLANK;
  char_classes[(unsigned char)'\n'] = C_NEWLINE;
  char_classes[(unsigned char)';'] = C_SEPARATOR;
  char_classes[(unsigned char)':'] = C_COLON;
  char_classes[(unsigned char)'"'] = C_STRING;
  char_classes[(unsigned char)'\''] = C_QUOTE;
  for (const char *p = "$._ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"; *p; p++)
    char_classes[(unsigned char)*p] = C_NAME;
  char_classes[(unsigned char)'#'] = char_classes[(unsigned char)'/'] = C_COMMENT;
}

// The first character at or after P, before END, that is not of class
// C_OTHER or C_NAME; END when there is none.
static const char *skip_word_run(const char *p, const char *end) {
  return find_byte_of<' ', '\t', '\n', ';', ':', '"', '\'', '#', '/'>(p, end);
}

int char_escape_value(int c) {
  switch (c) {
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    default: return c;
  }
}

struct scrub_state {
  int state = 0;
  int old_state = 0;
  int owed_newlines = 0;
  int pushed = -1;
  // Scrubbed text not yet handed out: the first pending_size bytes of
  // pending, whose size is the room kept (it never shrinks, so the room is
  // not cleared again at every call).
  std::string pending;
  size_t pending_size = 0;
  std::string saved_input;
  size_t saved_pos = 0;
};

static scrub_state current;
static int (*chunk_source)(char **);
static const char *in_ptr, *in_end;
static bool consumed;

scrub_state *scrub_state_save() {
  auto *s = new scrub_state(current);
  current = scrub_state();
  return s;
}

void scrub_state_restore(scrub_state *s) {
  current = *s;
  delete s;
}

constexpr int END = -1;

// The scrubber at work: a copy of the saved state, the input and the
// pending output held in locals while scrub_some runs (the saved record
// lives in memory that every stored byte might alias), written back when it
// stops.
struct scrubber {
  int state, old_state, owed_newlines, pushed;
  const char *in, *end;
  bool used_input;
  std::string *pending;
  char *base, *out, *limit;  // the pending text's storage; out is its end

  int next_char() {
    if (pushed >= 0) {
      int c = pushed;
      pushed = -1;
      return c;
    }
    if (in == end) {
      char *chunk;
      int n = chunk_source(&chunk);
      if (n <= 0) return END;
      in = chunk;
      end = chunk + n;
    }
    used_input = true;
    return static_cast<unsigned char>(*in++);
  }
  void push_back(int c) { pushed = c; }
  void put(int c) { *out++ = static_cast<char>(c); }
  size_t size() const { return static_cast<size_t>(out - base); }
  // Room for NEED more bytes after out.
  void room(size_t need) {
    if (static_cast<size_t>(limit - out) < need) grow(need);
  }
  [[gnu::noinline]] void grow(size_t need) {
    size_t used = size();
    pending->resize(std::max(2 * pending->size(), used + need + 4096));
    base = pending->data();
    out = base + used;
    limit = base + pending->size();
  }
  void append(const char *from, size_t n) {
    room(n);
    // Most pieces are a line or a word: up to 32 bytes are copied in two
    // overlapping moves of a fixed size rather than through a call.
    if (n >= 16 && n <= 32) {
      copy_fixed<16>(out, from);
      copy_fixed<16>(out + n - 16, from + n - 16);
    } else if (n >= 8 && n < 16) {
      copy_fixed<8>(out, from);
      copy_fixed<8>(out + n - 8, from + n - 8);
    } else if (n < 8) {
      for (size_t k = 0; k < n; k++) out[k] = from[k];
    } else {
      memcpy(out, from, n);
    }
    out += n;
  }
  template <size_t N>
  static void copy_fixed(char *to, const char *from) {
    char bytes[N];
    memcpy(bytes, from, N);
    memcpy(to, bytes, N);
  }
};

static void scrub_loop(scrubber &s, size_t want);

// Scrubs input until at least WANT bytes are pending or the input ends.
static void scrub_some(size_t want) {
  scrubber s;
  s.state = current.state;
  s.old_state = current.old_state;
  s.owed_newlines = current.owed_newlines;
  s.pushed = current.pushed;
  s.in = in_ptr;
  s.end = in_end;
  s.used_input = consumed;
  s.pending = &current.pending;
  size_t used = current.pending_size;
  if (current.pending.size() < used + want + 4096)
    current.pending.resize(std::max(2 * current.pending.size(), used + want + 4096));
  s.base = current.pending.data();
  s.out = s.base + used;
  s.limit = s.base + current.pending.size();
  scrub_loop(s, want);
  current.pending_size = s.size();
  current.state = s.state;
  current.old_state = s.old_state;
  current.owed_newlines = s.owed_newlines;
  current.pushed = s.pushed;
  in_ptr = s.in;
  in_end = s.end;
  consumed = s.used_input;
}

// The steps of the state machine. States: 0 start of a statement, 1 after
// its leading blank or label, 2 in the mnemonic, 3 among operands, 5 in a
// string, 6 after a backslash in a string, 9 in a name among operands, 10
// blanks after such a name, 11 in the first word of a statement.

// A character inside a string (states 5 and 6); false when the input ended
// and the scrubbing stops.
static bool scrub_string_char(scrubber &s, int c) {
  if (s.state == 6) {
    s.state = 5;
    if (c == END) {
      report_warning("End of file in string: '\"' inserted");
      s.put('"');
    } else if (c == '\n') {
      s.owed_newlines++;
      s.put('\\');
      s.push_back('n');
    } else {
      s.put(c);
    }
    return true;
  }
  if (c == END) {
    report_warning("end of file in string: inserted '\"'");
    s.put('"');
    s.put('\n');
    s.state = 0;
    return false;
  }
  if (c == '"') {
    s.state = s.old_state;
    s.put(c);
  } else if (c == '\\') {
    s.state = 6;
    s.put(c);
  } else {
    s.put(c);
    // Copy the plain body of the string as a block.
    if (s.pushed < 0) {
      const char *p = s.in;
      while (p < s.end && *p != '\\' && *p != '"' && *p != '\'' && *p != '\n') p++;
      s.append(s.in, p - s.in);
      s.in = p;
    }
  }
  return true;
}

// A run of blanks: it becomes one blank where it separates words and
// vanishes elsewhere; false when the input ended after it.
static bool scrub_blanks(scrubber &s) {
  int c;
  do c = s.next_char();
  while (c == ' ' || c == '\t');
  if (c == END) {
    // Blanks that end the input end its last line as any other character
    // does: the line gets its newline rather than being dropped.
    if (s.state != 0) {
      report_warning("end of file not at end of a line; newline inserted");
      s.state = 0;
      s.put('\n');
    }
    return false;
  }
  int cls = char_classes[c];
  if (s.state == 0) {
    s.state = 1;
    s.push_back(c);
    s.put(' ');
  } else if (cls == C_COMMENT || c == '/' || cls == C_SEPARATOR) {
    s.push_back(c);
  } else if ((s.state == 2 || s.state == 11) && c == ':') {
    s.state = 1;
    s.put(':');
  } else {
    switch (s.state) {
      case 1:
      case 3: s.push_back(c); break;
      case 2:
        s.state = 3;
        s.put(' ');
        s.push_back(c);
        break;
      case 9:
      case 10:
        s.state = 10;
        s.push_back(c);
        break;
      case 11:
        s.state = 3;
        s.push_back(c);
        s.put(' ');
        break;
      default:
        report_fatal("Case value %ld unexpected at line %d of file \"%s\"\n", (long)s.state, __LINE__,
                     __FILE__);
    }
  }
  return true;
}

// A comment runs to the end of the line and leaves its newline.
static void scrub_comment(scrubber &s) {
  for (;;) {
    int c = s.next_char();
    if (c == END) {
      report_warning("end of file in comment; newline inserted");
      break;
    }
    if (c == '\n') break;
    if (s.pushed < 0) {
      const char *nl = static_cast<const char *>(memchr(s.in, '\n', s.end - s.in));
      if (nl != nullptr) {
        s.in = nl + 1;
        break;
      }
      s.in = s.end;
    }
  }
  s.state = 0;
  s.put('\n');
}

// The opening quote of a string.
static void scrub_string_start(scrubber &s, int c) {
  if (s.state == 10) {
    s.state = 3;
    s.put(' ');
    s.old_state = 3;
  } else if (s.state == 9) {
    s.old_state = 3;
  } else {
    s.old_state = s.state;
  }
  s.state = 5;
  s.put(c);
}

// A one-character constant 'c (or '\c, optionally closed by a quote) goes
// out as its decimal value.
static void scrub_char_constant(scrubber &s, int c) {
  if (s.state == 10) {
    s.state = 3;
    s.push_back(c);
    s.put(' ');
    return;
  }
  int v = s.next_char();
  if (v == END) {
    report_warning("end of file after a one-character quote; \\0 inserted");
    v = 0;
  } else if (v == '\\') {
    int e = s.next_char();
    if (e == END) {
      report_warning("end of file in escape character");
      v = '\\';
    } else {
      v = char_escape_value(e);
    }
  }
  char text[20];
  snprintf(text, sizeof text, "%d", v & 0xff);
  int after = s.next_char();
  if (after != '\'' && after != END) s.push_back(after);
  if (text[1] == 0) {
    s.put(text[0]);
  } else {
    int back = s.state == 9 ? 3 : s.state;
    s.append(text, strlen(text));
    s.state = back;
    s.old_state = 3;
  }
}

// A name character or any other one that stands for itself, and the run of
// such characters after it.
static void scrub_word_char(scrubber &s, int c) {
  if (char_classes[c] == C_NAME) {
    if (s.state == 10) {
      s.state = 3;
      s.push_back(c);
      s.put(' ');
      return;
    }
    if (s.state == 3) s.state = 9;
  }
  if (s.state == 0)
    s.state = 11;
  else if (s.state == 1)
    s.state = 2;
  else if (s.state == 9 && char_classes[c] != C_NAME)
    s.state = 3;
  else if (s.state == 10)
    s.state = 3;
  s.put(c);
  // A run of name and other characters goes out as a block: in a mnemonic
  // (states 2 and 11) they keep the state; among operands (states 3 and 9)
  // each name character leaves state 9 and each other character state 3,
  // so the last one decides.
  if (s.pushed < 0 && (s.state == 9 || s.state == 3 || s.state == 2 || s.state == 11)) {
    const char *p = skip_word_run(s.in, s.end);
    if (p != s.in) {
      int last = char_classes[static_cast<unsigned char>(p[-1])];
      s.append(s.in, p - s.in);
      s.in = p;
      if (s.state == 9 || s.state == 3) s.state = last == C_NAME ? 9 : 3;
    }
  }
}

// The commonest statement lines go out in one step from state 0: an
// optional label with its ':', blanks, a mnemonic and optionally blanks and
// one run of operand characters, then the newline, all within the current
// chunk.  The text is what the character steps make of such a line: the
// leading blanks become one (none after a label), the blanks after the
// mnemonic one, and the line ends in state 0.  Any other line is left to
// the character steps (false).
static bool scrub_plain_line(scrubber &s) {
  const char *p = s.in, *end = s.end;
  auto word = [](const char *q) { return char_classes[static_cast<unsigned char>(*q)] <= C_NAME; };
  auto blank = [](const char *q) { return *q == ' ' || *q == '\t'; };
  const char *label_end = p;
  if (word(p)) {
    p = skip_word_run(p, end);
    if (p == end || *p != ':') return false;
    label_end = ++p;
    while (p < end && blank(p)) p++;
    if (p == end) return false;
    if (*p == '\n') {
      size_t n = static_cast<size_t>(label_end - s.in);
      s.room(n + 1);
      s.append(s.in, n);
      s.put('\n');
      s.in = p + 1;
      s.used_input = true;
      return true;
    }
  } else if (blank(p)) {
    while (p < end && blank(p)) p++;
  } else {
    return false;
  }
  const char *mnemonic = p;
  p = skip_word_run(p, end);
  if (p == mnemonic || p == end) return false;
  const char *mnemonic_end = p, *operands = p;
  if (blank(p)) {
    while (p < end && blank(p)) p++;
    operands = p;
    p = skip_word_run(p, end);
    if (p == operands) return false;
  }
  if (p == end || *p != '\n') return false;
  size_t label_size = static_cast<size_t>(label_end - s.in);
  size_t mnemonic_size = static_cast<size_t>(mnemonic_end - mnemonic);
  size_t operand_size = static_cast<size_t>(p - operands);
  if (label_size == 0 && mnemonic == s.in + 1 && (operand_size == 0 || operands == mnemonic_end + 1)) {
    // One blank before the mnemonic and at most one after it: the text is
    // the line itself with those blanks made spaces.
    size_t line_size = static_cast<size_t>(p + 1 - s.in);
    s.room(line_size);
    char *text = s.out;
    s.append(s.in, line_size);
    text[0] = ' ';
    if (operand_size != 0) text[1 + mnemonic_size] = ' ';
    s.in = p + 1;
    s.used_input = true;
    return true;
  }
  s.room(label_size + mnemonic_size + operand_size + 3);
  if (label_size != 0)
    s.append(s.in, label_size);
  else
    s.put(' ');
  s.append(mnemonic, mnemonic_size);
  if (operand_size != 0) {
    s.put(' ');
    s.append(operands, operand_size);
  }
  s.put('\n');
  s.in = p + 1;
  s.used_input = true;
  return true;
}

// The state machine proper: one step per character (or per run of
// characters a step takes as a block).
static void scrub_loop(scrubber &s, size_t want) {
  while (s.size() < want) {
    if (s.state == 0 && s.pushed < 0 && s.owed_newlines == 0 && s.in != s.end && scrub_plain_line(s))
      continue;
    // Room for what one step puts out, a character constant's digits at most.
    s.room(64);
    int c = s.next_char();
    if (s.state == 5 || s.state == 6) {
      if (!scrub_string_char(s, c)) return;
      continue;
    }
    if (c == END) {
      if (!s.used_input) return;
      if (s.state != 0) {
        report_warning("end of file not at end of a line; newline inserted");
        s.state = 0;
        s.put('\n');
      }
      return;
    }
    switch (char_classes[c]) {
      case C_BLANK:
        if (!scrub_blanks(s)) return;
        break;
      case C_SEPARATOR:
        s.state = 0;
        s.put(c);
        break;
      case C_COMMENT: scrub_comment(s); break;
      case C_STRING: scrub_string_start(s, c); break;
      case C_COLON:
        if (s.state == 9 || s.state == 10)
          s.state = 3;
        else if (s.state != 3)
          s.state = 1;
        s.put(c);
        break;
      case C_NEWLINE:
        if (s.owed_newlines > 0) {
          s.owed_newlines--;
          s.push_back('\n');
        }
        s.state = 0;
        s.put(c);
        break;
      case C_QUOTE: scrub_char_constant(s, c); break;
      default: scrub_word_char(s, c); break;
    }
  }
}

int scrub_input(int (*get_chunk)(char **chunk), char *out, int out_size) {
  chunk_source = get_chunk;
  consumed = false;
  if (current.saved_pos < current.saved_input.size()) {
    in_ptr = current.saved_input.data() + current.saved_pos;
    in_end = current.saved_input.data() + current.saved_input.size();
  } else {
    in_ptr = in_end = nullptr;
  }
  if (current.pending_size != 0 || current.pushed >= 0) consumed = true;
  scrub_some(out_size);
  // Keep what is left of the current chunk for the next call.
  std::string rest(in_ptr ? in_ptr : "", in_ptr ? in_end - in_ptr : 0);
  current.saved_input = std::move(rest);
  current.saved_pos = 0;
  size_t n = std::min(current.pending_size, static_cast<size_t>(out_size));
  memcpy(out, current.pending.data(), n);
  memmove(current.pending.data(), current.pending.data() + n, current.pending_size - n);
  current.pending_size -= n;
  return static_cast<int>(n);
}

}  // namespace assembler
