// The macro module shared by the assembler and the macro preprocessor:
// definitions, formal and actual arguments, expansion with local labels,
// and the .irp/.irpc repetitions.
#include "assembler/macro/macro.h"

#include <cstdlib>
#include <cstring>

#include "support/util/util.h"

namespace assembler {

// Macro definitions live in one table keyed by lower-case name, and calls turn into plain text
// that the caller reads again as source. macro_begin must run first, since it creates the table
// and sets the syntax flags that the scanners consult. A definition collects its body up to the
// matching end word and then parses its formals. A call binds arguments into those same formals,
// and macro_instantiate_body copies the body with the values put in. The .irp forms share that
// last step with a table of their own.
hash_table *macro_table;
int macro_any_defined;
int macro_alt_syntax;
int macro_mri_syntax;
// Number shown by \@. It rises only after a call has expanded without error, so each \@ in one
// body gives the same number.
int macro_call_count;
// Source of the LLxxxx labels made for LOCAL names. macro_begin does not reset it, so labels stay
// distinct across expansions.
int macro_local_counter;
static macro_eval_fn macro_eval;

// A dot is not a name character, which lets macro_read_nested_block skip a label and stop right at
// the dot of a directive.
static bool is_name_start(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}
static bool is_name_char(int c) { return is_name_start(c) || (c >= '0' && c <= '9'); }
static bool is_blank(int c) { return c == ' ' || c == '\t'; }

static macro_formal *new_formal() {
  auto *f = static_cast<macro_formal *>(util::checked_malloc(sizeof(macro_formal)));
  f->next = nullptr;
  strbuf_new(&f->name);
  strbuf_new(&f->default_value);
  strbuf_new(&f->bound_value);
  f->position = 0;
  return f;
}

// Frees the formal alone. It must already be out of any list or table still in use, because the
// tables use the bytes of its name as their key.
static void free_formal(macro_formal *f) {
  strbuf_release(&f->name);
  strbuf_release(&f->default_value);
  strbuf_release(&f->bound_value);
  free(f);
}

void macro_begin(int alternate, int mri, macro_eval_fn eval) {
  macro_table = hash_table_create();
  macro_any_defined = 0;
  macro_alt_syntax = alternate;
  macro_mri_syntax = mri;
  macro_eval = eval;
}

// Appends lines to SB until the END_WORD that balances the opening line the caller has already
// seen. The end line itself is cut off again, and every kept line ends in a newline. Returns 0
// when the input runs out first, with the lines read so far left in SB.
int macro_read_nested_block(const char *start_word, const char *end_word, strbuf *sb,
                            macro_get_line_fn get_line) {
  // The opening line counts as 1. With a nested .macro the depth goes 1, 2, then 1 at the inner
  // .endm and 0 at the outer one.
  int depth = 1;
  int start_length = strlen(start_word), end_length = strlen(end_word);
  // In the plain syntax a keyword needs its dot and may follow a label, as in "x: .endm". In the
  // other two the dot is optional and no label is skipped.
  bool normal = !macro_alt_syntax && !macro_mri_syntax;
  for (;;) {
    // An offset rather than a pointer, because appending the line may move the buffer.
    int from = sb->length;
    if (!get_line(sb)) return 0;
    strbuf_terminate(sb);
    int i = from;
    const char *d = sb->data;
    bool plain = false;
    if (normal) {
      while (i < sb->length && is_blank(d[i])) i++;
      while (i < sb->length && is_name_char(d[i])) i++;
      if (i < sb->length && d[i] == ':') i++;
      if (i >= sb->length) plain = true;
    }
    if (!plain) {
      while (i < sb->length && is_blank(d[i])) i++;
      if (i < sb->length && d[i] == '.')
        i++;
      else if (normal)
        plain = true;
    }
    if (!plain) {
      // Only the length of the word is compared, so START_WORD "IRP" also counts a nested .irpc,
      // which is closed by the same ENDR.
      if (strncasecmp(d + i, start_word, start_length) == 0) depth++;
      if (strncasecmp(d + i, end_word, end_length) == 0) {
        depth--;
        if (depth == 0) {
          sb->length = from;
          return 1;
        }
      }
    }
    strbuf_append_char(sb, '\n');
  }
}

// Appends to OUT without clearing it, and adds nothing when no name starts at I, so callers detect
// a missing name by a zero length. The alternate syntax also swallows one & after the name, the
// mark that joins it to following text.
int macro_scan_name(int i, strbuf *in, strbuf *out) {
  if (i < in->length && is_name_start(static_cast<unsigned char>(in->data[i]))) {
    while (i < in->length && is_name_char(static_cast<unsigned char>(in->data[i])))
      strbuf_append_char(out, in->data[i++]);
  }
  if (macro_alt_syntax && i < in->length && in->data[i] == '&') i++;
  return i;
}

// Appends to OUT the string operand at position I of IN: one or more pieces
// in double quotes (a doubled quote stands for itself; with the alternate
// syntax also single quotes and ! escapes), <expr> as the character of that
// code in the plain syntax, or <text> bracketed with nesting in the
// alternate and MRI syntaxes.  Returns the position after it.
int macro_scan_string(int i, strbuf *in, strbuf *out) {
  i = strbuf_skip_blanks(i, in);
  const char *d = in->data;
  // Adjacent pieces are joined: in the plain syntax "ab"<65>"c" yields abAc.
  while (i < in->length) {
    char c = d[i];
    if (c == '"' || (macro_alt_syntax && c == '\'')) {
      i++;
      while (i < in->length) {
        if (d[i] == c) {
          // A doubled quote is tested before the closing one, so "a""b" is one piece yielding a"b.
          if (i + 1 < in->length && d[i + 1] == c) {
            strbuf_append_char(out, c);
            i += 2;
            continue;
          }
          i++;
          break;
        }
        if (macro_alt_syntax && d[i] == '!') {
          i++;
          if (i < in->length) strbuf_append_char(out, d[i++]);
          continue;
        }
        strbuf_append_char(out, d[i++]);
      }
    } else if (c == '<' && !macro_alt_syntax && !macro_mri_syntax) {
      int value = 0;
      i = macro_eval("character code in string must be absolute expression", i + 1, in, &value);
      strbuf_append_char(out, value);
      i++;
      // The evaluator was handed the buffer itself, so the data pointer is fetched again before
      // scanning goes on.
      d = in->data;
    } else if (c == '<') {
      int depth = 1;
      i++;
      while (i < in->length) {
        if (d[i] == '!') {
          i++;
          if (i < in->length) strbuf_append_char(out, d[i++]);
          continue;
        }
        if (d[i] == '<') depth++;
        // Only the outermost brackets are dropped: <a<b>c> yields a<b>c. A bracket after ! is
        // copied above without touching the depth.
        if (d[i] == '>' && --depth == 0) {
          i++;
          break;
        }
        strbuf_append_char(out, d[i++]);
      }
    } else {
      break;
    }
  }
  return i;
}

// strchr also matches the terminating zero, so a zero byte ends the word too.
static bool ends_radix_word(char c) { return strchr(" \t,\";<>()", c) != nullptr; }

// Reads one argument into OUT, replacing what was there, and returns the position after it. The
// separator is left for the caller, so an argument that starts at a comma is empty and the
// position does not move.
int macro_scan_argument(int i, strbuf *in, strbuf *out) {
  strbuf_clear(out);
  i = strbuf_skip_blanks(i, in);
  if (i >= in->length) return i;
  const char *d = in->data;
  char c = d[i];
  // A radix constant such as H'1F is taken whole, before the quote in it could be read as the
  // start of a string that runs over commas.
  if (in->length > 2 && i + 1 < in->length && d[i + 1] == '\'' && strchr("bBqQhHdD", c) != nullptr) {
    while (i < in->length && !ends_radix_word(d[i])) strbuf_append_char(out, d[i++]);
    return i;
  }
  // The expression is evaluated now, at the call, and its decimal text becomes the argument: %2+3
  // passes 5.
  if (c == '%' && macro_alt_syntax) {
    int value = 0;
    i = macro_eval("% operator needs absolute expression", i + 1, in, &value);
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    strbuf_append_str(out, text);
    return i;
  }
  // The delimiters are stripped, so "a b" passes a b in the plain syntax. The alternate syntax
  // puts double quotes back around the result, even for <a b>.
  if (c == '"' || c == '<' || (macro_alt_syntax && c == '\'')) {
    if (macro_alt_syntax) strbuf_append_char(out, '"');
    i = macro_scan_string(i, in, out);
    if (macro_alt_syntax) strbuf_append_char(out, '"');
    return i;
  }
  while (i < in->length) {
    c = d[i];
    if (c == ' ' || c == '\t' || c == ',' || c == '<') break;
    // A quoted stretch inside a bare word keeps its quotes and may hold blanks and commas, so x"a,
    // b" is one argument.
    if (c == '"' || c == '\'') {
      strbuf_append_char(out, d[i++]);
      while (i < in->length && d[i] != c) strbuf_append_char(out, d[i++]);
      if (i < in->length) strbuf_append_char(out, d[i++]);
      continue;
    }
    strbuf_append_char(out, d[i++]);
  }
  return i;
}

static void append_formal(macro_def *m, macro_formal *f) {
  macro_formal **p = &m->formal_list;
  while (*p) p = &(*p)->next;
  *p = f;
}

// Fills the list, which keeps the order for positional binding, and the table, which serves lookup
// by name. For "a, b=5" the positions are 0 and 1 and b gets the default 5. Parsing stops where no
// name starts, and the caller judges what is there.
int macro_parse_formals(macro_def *m, int i, strbuf *in) {
  m->formal_total = 0;
  m->formal_table = hash_table_create_small();
  while (i < in->length) {
    macro_formal *f = new_formal();
    i = strbuf_skip_blanks(i, in);
    i = macro_scan_name(i, in, &f->name);
    if (f->name.length == 0) {
      free_formal(f);
      break;
    }
    i = strbuf_skip_blanks(i, in);
    if (i < in->length && in->data[i] == '=') i = macro_scan_argument(i + 1, in, &f->default_value);
    // The key points into the formal's own name buffer, so the name must not change or be freed
    // while the table is in use. For a repeated name the table leads to the later formal, though
    // both stay in the list.
    hash_table_store(m->formal_table, strbuf_terminate(&f->name), f);
    f->position = m->formal_total++;
    append_formal(m, f);
    i = strbuf_skip_comma(i, in);
  }
  if (macro_mri_syntax) {
    macro_formal *f = new_formal();
    strbuf_append_str(&f->name, "NARG");
    // A negative position keeps NARG from taking a positional argument; macro_expand_call fills it
    // in.
    f->position = -2;
    hash_table_store(m->formal_table, strbuf_terminate(&f->name), f);
    append_formal(m, f);
  }
  return i;
}

const char *macro_define(int i, strbuf *in, strbuf *label, macro_get_line_fn get_line) {
  auto *m = static_cast<macro_def *>(util::checked_malloc(sizeof(macro_def)));
  strbuf_new(&m->body);
  m->formal_total = 0;
  m->formal_list = nullptr;
  m->formal_table = nullptr;
  i = strbuf_skip_blanks(i, in);
  if (!macro_read_nested_block("MACRO", "ENDM", &m->body, get_line))
    return "unexpected end of file in macro definition";
  // The name is on the heap because the macro table keeps a pointer to its bytes after this
  // function returns.
  auto *name = static_cast<strbuf *>(util::checked_malloc(sizeof(strbuf)));
  strbuf_new(name);
  if (label != nullptr && label->length > 0) {
    strbuf_append_strbuf(name, label);
    if (i < in->length && in->data[i] == '(') {
      i = macro_parse_formals(m, i + 1, in);
      if (i >= in->length || in->data[i] != ')') return "missing ) after formals";
    } else {
      macro_parse_formals(m, i, in);
    }
  } else {
    i = macro_scan_name(i, in, name);
    i = strbuf_skip_comma(i, in);
    macro_parse_formals(m, i, in);
  }
  // macro_find_and_expand folds the called word in the same way, which makes macro names
  // case-insensitive. Formal names are not folded.
  for (int k = 0; k < name->length; k++)
    if (name->data[k] >= 'A' && name->data[k] <= 'Z') name->data[k] += 32;
  // Storing rather than inserting lets a later definition take over an existing name.
  hash_table_store(macro_table, strbuf_terminate(name), m);
  macro_any_defined = 1;
  return nullptr;
}

// NAME is looked up as given, and the keys are lower case, so the caller must pass it in lower
// case.
void macro_delete(const char *name) { hash_table_remove(macro_table, name); }

// An argument given as empty counts as omitted and yields the default.
static void append_value(strbuf *out, macro_formal *f) {
  strbuf_append_strbuf(out, f->bound_value.length ? &f->bound_value : &f->default_value);
}

int macro_substitute_formal(int i, strbuf *in, strbuf *name, hash_table *formal_table, int end_char,
                            strbuf *out, int copy_if_absent) {
  strbuf_clear(name);
  i = macro_scan_name(i, in, name);
  if (i < in->length && in->data[i] == end_char && !macro_mri_syntax) i++;
  auto *f = static_cast<macro_formal *>(hash_table_find(formal_table, strbuf_terminate(name)));
  if (f != nullptr) {
    append_value(out, f);
  } else {
    if (!copy_if_absent) strbuf_append_char(out, '\\');
    strbuf_append_strbuf(out, name);
  }
  return i;
}

namespace {
// A LOCAL name made during one expansion, with the formal it hides.
struct local_entry {
  macro_formal *formal;
  // What the formal table held under this name before, or null if nothing.
  void *hidden;
  local_entry *next;
};
}  // namespace

// Stops on the newline, not after it, so dropping a comment still leaves the line break in the
// output.
static int skip_to_newline(int i, const strbuf *b) {
  while (i < b->length && b->data[i] != '\n') i++;
  return i;
}

// Appends to OUT the text of the macro BODY with its formal arguments
// replaced by their values (FORMAL_LIST and FORMAL_TABLE): \NAME and &NAME,
// \@ as the call count, \(text) as the text itself, MRI's \N positions and
// ==NAME tests, and, when LOCALS_ALLOWED, LOCAL names replaced by fresh
// labels for this expansion.  Comments begun by COMMENT_BYTE twice (or by
// \ and it) are left out.  Restores the formal table afterwards.  Returns
// null, or the message of a malformed body.
const char *macro_instantiate_body(strbuf *body, strbuf *out, macro_formal *formal_list,
                                   hash_table *formal_table, int comment_byte, int locals_allowed) {
  strbuf scratch;
  strbuf_new(&scratch);
  local_entry *locals = nullptr;
  const char *error = nullptr;
  bool in_quote = false;
  strbuf_terminate(body);
  int i = 0;
  while (i < body->length) {
    const char *d = body->data;
    int c = static_cast<unsigned char>(d[i]);
    int next = i + 1 < body->length ? static_cast<unsigned char>(d[i + 1]) : 0;
    if (c == '&') {
      if (macro_mri_syntax && next == '&')
        i = macro_substitute_formal(i + 2, body, &scratch, formal_table, '\'', out, 1);
      else
        i = macro_substitute_formal(i + 1, body, &scratch, formal_table, '&', out, 0);
    } else if (c == '\\') {
      // NEXT is 0 at the end of the body and COMMENT_BYTE is 0 when there is none, so the first
      // test keeps the two from matching.
      if (comment_byte != 0 && next == comment_byte) {
        i = skip_to_newline(i, body);
      } else if (next == '(') {
        int j = i + 2;
        while (j < body->length && d[j] != ')') j++;
        if (j >= body->length) {
          error = "missplaced )";
          break;
        }
        // Copied up to the first closing parenthesis without substitution. An empty \() merely
        // separates, as in \a\()b, where the name would otherwise be read as ab.
        strbuf_append_bytes(out, d + i + 2, j - (i + 2));
        i = j + 1;
      } else if (next == '@') {
        char text[16];
        snprintf(text, sizeof text, "%05d", macro_call_count);
        strbuf_append_str(out, text);
        i += 2;
      } else if (next == '&') {
        strbuf_append_str(out, "\\&");
        i += 2;
      } else if (macro_mri_syntax && is_name_char(next) && next != '_' && next != '$') {
        // Digits give 0 to 9 and letters of either case 10 to 35. \1 is the formal at position 0,
        // \A the one at position 9, and \0 the call's qualifier at position -1. An index without a
        // formal adds nothing.
        int index = next <= '9' ? next - '0' : (next | 0x20) - 'a' + 10;
        for (macro_formal *f = formal_list; f; f = f->next)
          if (f->position == index - 1) {
            append_value(out, f);
            break;
          }
        i += 2;
      } else {
        i = macro_substitute_formal(i + 1, body, &scratch, formal_table, '\'', out, 0);
      }
    } else if ((macro_alt_syntax || macro_mri_syntax) && is_name_start(c)) {
      // The length test makes the blank after LOCAL safe to read. When locals are not allowed the
      // word is treated like any other name.
      if (locals_allowed && body->length - i >= 6 && strncasecmp(d + i, "LOCAL", 5) == 0 &&
          is_blank(d[i + 5])) {
        i = strbuf_skip_blanks(i + 5, body);
        while (i < body->length && d[i] != '\n' && !(comment_byte && d[i] == comment_byte)) {
          macro_formal *f = new_formal();
          f->position = -3;
          i = macro_scan_name(i, body, &f->name);
          if (f->name.length == 0) {
            free_formal(f);
            break;
          }
          // Counted up before use and printed in hexadecimal, so the first label is LL0001 and the
          // 26th LL001a.
          macro_local_counter++;
          char text[16];
          snprintf(text, sizeof text, "LL%04x", macro_local_counter);
          strbuf_append_str(&f->bound_value, text);
          const char *key = strbuf_terminate(&f->name);
          auto *entry = static_cast<local_entry *>(util::checked_malloc(sizeof(local_entry)));
          entry->formal = f;
          // The old value has to be fetched before the store below replaces it.
          entry->hidden = hash_table_find(formal_table, key);
          entry->next = locals;
          locals = entry;
          hash_table_store(formal_table, key, f);
          i = strbuf_skip_comma(i, body);
        }
      } else {
        i = macro_substitute_formal(i, body, &scratch, formal_table, '\'', out, 1);
      }
    } else if (comment_byte != 0 && c == comment_byte && next == comment_byte && !in_quote) {
      i = skip_to_newline(i, body);
    } else if (c == '"' || (macro_mri_syntax && c == '\'')) {
      in_quote = !in_quote;
      strbuf_append_char(out, c);
      i++;
    } else if (macro_mri_syntax && c == '=' && next == '=' && i + 2 < body->length &&
               is_name_start(static_cast<unsigned char>(d[i + 2]))) {
      strbuf_clear(&scratch);
      i = macro_scan_name(i + 2, body, &scratch);
      auto *f = static_cast<macro_formal *>(hash_table_find(formal_table, strbuf_terminate(&scratch)));
      if (f != nullptr) {
        // Tests only what the call supplied; a default does not make the formal count as present.
        strbuf_append_str(out, f->bound_value.length ? "-1" : "0");
      } else {
        strbuf_append_str(out, "==");
        strbuf_append_strbuf(out, &scratch);
      }
    } else {
      strbuf_append_char(out, c);
      i++;
    }
  }
  // Runs after an error too, since errors only break out of the loop. The newest entry is undone
  // first, so a name declared LOCAL twice ends with the value it had before the first.
  while (locals != nullptr) {
    local_entry *e = locals;
    locals = e->next;
    const char *key = strbuf_terminate(&e->formal->name);
    if (e->hidden != nullptr)
      hash_table_store(formal_table, key, e->hidden);
    else
      hash_table_remove(formal_table, key);
    // Comes after the table update, because KEY points into this formal.
    free_formal(e->formal);
    free(e);
  }
  strbuf_release(&scratch);
  return error;
}

// Expands the call of macro M whose arguments start at position I of IN:
// binds the positional and keyword arguments to the formals (in MRI syntax a
// qualifier after `.', extra positional formals made as needed and NARG set
// to the count), then appends the instantiated body to OUT and counts the
// call.  Returns null, or the message of a malformed call (mixed keyword
// and positional arguments, an unknown keyword, too many arguments).
const char *macro_expand_call(int i, strbuf *in, macro_def *m, strbuf *out, int comment_byte) {
  // Bindings are kept in the macro's own formals, so values from the previous call must be cleared
  // or omitted arguments would reuse them.
  for (macro_formal *f = m->formal_list; f; f = f->next) strbuf_clear(&f->bound_value);
  auto next_positional = [](macro_formal *f) {
    while (f != nullptr && f->position < 0) f = f->next;
    return f;
  };
  macro_formal *positional = next_positional(m->formal_list);
  if (macro_mri_syntax && i < in->length && in->data[i] == '.') {
    macro_formal *f = new_formal();
    // An unnamed formal at position -1: \0 finds it, positional binding passes over it, and the
    // clean-up at the end recognizes it by its empty name.
    f->position = -1;
    f->next = m->formal_list;
    m->formal_list = f;
    i = macro_scan_argument(i + 1, in, &f->bound_value);
  }
  i = strbuf_skip_blanks(i, in);
  bool seen_keyword = false, seen_positional = false;
  int narg = 0;
  strbuf name;
  strbuf_new(&name);
  const char *error = nullptr;
  while (i < in->length && !(comment_byte != 0 && in->data[i] == comment_byte)) {
    int j = i;
    if (!macro_alt_syntax)
      while (j < in->length && strchr(" \t,\";<>()=", in->data[j]) == nullptr) j++;
    if (!macro_alt_syntax && j < in->length && in->data[j] == '=') {
      if (seen_positional) {
        error = "can't mix positional and keyword arguments";
        break;
      }
      seen_keyword = true;
      strbuf_clear(&name);
      int k = macro_scan_name(i, in, &name);
      // The name must reach exactly to the =, so 1a=5 is refused.
      if (k != j) {
        error = "confusion in formal parameters";
        break;
      }
      auto *f = static_cast<macro_formal *>(hash_table_find(m->formal_table, strbuf_terminate(&name)));
      if (f == nullptr) {
        error = "macro formal argument does not exist";
        break;
      }
      i = macro_scan_argument(j + 1, in, &f->bound_value);
      if (f->bound_value.length) narg++;
    } else {
      if (seen_keyword) {
        error = "can't mix positional and keyword arguments";
        break;
      }
      seen_positional = true;
      if (positional == nullptr) {
        if (!macro_mri_syntax) {
          error = "too many positional arguments";
          break;
        }
        // The extra formal goes one past the highest position: with formals at 0 and 1, a third
        // argument gets position 2 and is read as \3.
        int top = -1;
        for (macro_formal *f = m->formal_list; f; f = f->next)
          if (f->position > top) top = f->position;
        macro_formal *f = new_formal();
        f->position = top + 1;
        append_formal(m, f);
        positional = f;
      }
      i = macro_scan_argument(i, in, &positional->bound_value);
      // Empty arguments use up a formal but are not counted, so a,,b gives NARG the value 2.
      if (positional->bound_value.length) narg++;
      positional = next_positional(positional->next);
    }
    if (!macro_mri_syntax) {
      i = strbuf_skip_comma(i, in);
    } else {
      if (i < in->length && in->data[i] == ',') i++;
      // In the MRI syntax a blank ends the arguments, and the rest of the line is ignored.
      if (i < in->length && is_blank(in->data[i])) break;
    }
  }
  strbuf_release(&name);
  if (error != nullptr) return error;
  if (macro_mri_syntax) {
    auto *f = static_cast<macro_formal *>(hash_table_find(m->formal_table, "NARG"));
    if (f != nullptr) {
      char text[16];
      snprintf(text, sizeof text, "%d", narg);
      strbuf_clear(&f->bound_value);
      strbuf_append_str(&f->bound_value, text);
    }
  }
  error = macro_instantiate_body(&m->body, out, m->formal_list, m->formal_table, comment_byte, 1);
  if (error != nullptr) return error;
  // Drops the unnamed formals made for this call, the qualifier and the extra positional ones, so
  // the next call starts from the declared list. This has to wait until the body has been
  // instantiated, which reads them.
  if (macro_mri_syntax) {
    macro_formal **p = &m->formal_list;
    while (*p) {
      if ((*p)->name.length == 0) {
        macro_formal *dead = *p;
        *p = dead->next;
        free_formal(dead);
      } else {
        p = &(*p)->next;
      }
    }
  }
  macro_call_count++;
  return nullptr;
}

// Returns 0 when LINE does not start with a macro's name, leaving OUT and ERROR untouched. Returns
// 1 when it does, even if the expansion failed: ERROR then holds the message or null, and OUT has
// been initialized here and is the caller's to release. Leading blanks are not skipped.
int macro_find_and_expand(const char *line, strbuf *out, int comment_byte, const char **error) {
  const char *p = line;
  int c = static_cast<unsigned char>(*p);
  if (!is_name_start(c) && !(macro_mri_syntax && c == '.')) return 0;
  strbuf name;
  strbuf_new(&name);
  if (c == '.') strbuf_append_char(&name, *p++);
  while (is_name_char(static_cast<unsigned char>(*p))) {
    char ch = *p++;
    strbuf_append_char(&name, ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
  }
  auto *m = static_cast<macro_def *>(hash_table_find(macro_table, strbuf_terminate(&name)));
  strbuf_release(&name);
  if (m == nullptr) return 0;
  strbuf in;
  strbuf_new(&in);
  while (*p && *p != '\n' && *p != '\r') strbuf_append_char(&in, *p++);
  strbuf_new(out);
  *error = macro_expand_call(0, &in, m, out, comment_byte);
  strbuf_release(&in);
  return 1;
}

// Repeats the block up to ENDR once per argument, or once per character for IRPC, collecting the
// copies in OUT. With the operands "r,a,b" the line "push \r" becomes "push a" and "push b".
// Unlike macro_find_and_expand, it expects OUT to be initialized already and clears it.
const char *macro_expand_irp(int irpc, int i, strbuf *in, strbuf *out, macro_get_line_fn get_line,
                             int comment_byte) {
  i = strbuf_skip_blanks(i, in);
  strbuf block;
  strbuf_new(&block);
  if (!macro_read_nested_block(irpc ? "IRPC" : "IRP", "ENDR", &block, get_line)) {
    strbuf_release(&block);
    return "unexpected end of file in irp or irpc";
  }
  macro_formal *f = new_formal();
  i = macro_scan_name(i, in, &f->name);
  if (f->name.length == 0) {
    free_formal(f);
    strbuf_release(&block);
    return "missing model parameter";
  }
  f->position = 1;
  hash_table *table = hash_table_create_small();
  hash_table_store(table, strbuf_terminate(&f->name), f);
  strbuf_clear(out);
  i = strbuf_skip_comma(i, in);
  auto at_stop = [&](int k) {
    return k >= in->length || (comment_byte != 0 && in->data[k] == comment_byte);
  };
  const char *error = nullptr;
  // Without any values the block is still expanded once, with the name standing for empty text.
  if (at_stop(i)) {
    error = macro_instantiate_body(&block, out, f, table, comment_byte, 0);
  } else if (!irpc) {
    while (!at_stop(i) && error == nullptr) {
      i = macro_scan_argument(i, in, &f->bound_value);
      error = macro_instantiate_body(&block, out, f, table, comment_byte, 0);
      i = strbuf_skip_comma(i, in);
    }
  } else {
    if (in->data[i] == '"') i++;
    while (!at_stop(i) && error == nullptr) {
      // A quote ends the list only when nothing but blanks or a comment follows; elsewhere it is a
      // character like the others.
      if (in->data[i] == '"' && at_stop(strbuf_skip_blanks(i + 1, in))) break;
      strbuf_clear(&f->bound_value);
      strbuf_append_char(&f->bound_value, in->data[i]);
      error = macro_instantiate_body(&block, out, f, table, comment_byte, 0);
      // Blanks between characters are skipped, so "1 2" repeats the block for 1 and 2 only.
      i = strbuf_skip_blanks(i + 1, in);
    }
  }
  // The table goes before the formal whose name is its key.
  hash_table_destroy(table);
  free_formal(f);
  strbuf_release(&block);
  return error;
}

}  // namespace assembler
