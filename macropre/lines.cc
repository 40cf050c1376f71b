// Name tables, the keyword table, line processing, substitution and the
// label keywords (EQU, ASSIGN, REG, END, ALTERNATE).
#include <cstring>

#include "macropre/macropre.h"
#include "support/util/util.h"

namespace macropre {

using namespace assembler;

// Its entries hold only integer codes, entered by pp_enter_keywords. The label table holds texts,
// and the variable table holds either kind, so readers of those two check value_kind before
// touching the union.
pp_table pp_keywords;
pp_table pp_labels;
pp_table pp_variables;
// The label of the line being handled, with variables already substituted. process_line rebuilds
// it for each line, and EQU, ASSIGN, REG and the macro definition take from it the name they
// define.
strbuf pp_label;

// Set once END has been met in the file being processed. Each input file
// starts without it, so that an END in one file does not cut the next one
// short after its first line.
static int end_seen;

// Must run before any lookup in the table, with COUNT above zero, since find and add take the hash
// modulo bucket_count. The table never grows: more names only make longer chains.
void pp_table_init(int count, pp_table *table) {
  table->bucket_count = count;
  table->buckets = static_cast<pp_entry **>(util::checked_malloc(sizeof(pp_entry *) * count));
  for (int k = 0; k < count; k++) table->buckets[k] = nullptr;
}

// Mixes the bytes one by one and keeps the bits of 0xF0FFF. For "A" (0x41): 0x1234 ^ 0x48D0 is
// 0x5AE4, with 0x41 it becomes 0x5AA5, and the mask leaves 0xAA5. An empty key gives 0x234.
unsigned pp_hash(const char *key, int length) {
  unsigned h = 0x1234;
  // The cast through signed char makes bytes from 0x80 up extend their sign whether or not plain
  // char is signed, so the hash does not depend on the platform's char.
  for (int k = 0; k < length; k++) h = h ^ (h << 2) ^ static_cast<unsigned>(static_cast<signed char>(key[k]));
  return h & 0xF0FFF;
}

// The comparison is by exact bytes, so case matters. The length is tested first, which keeps
// memcmp inside both keys. A hit does not prove that a value was ever set: a fresh entry holds
// integer 0.
pp_entry *pp_table_find(pp_table *table, const char *key, int length) {
  pp_entry *e = table->buckets[pp_hash(key, length) % table->bucket_count];
  for (; e != nullptr; e = e->next)
    if (e->key.length == length && memcmp(e->key.data, key, length) == 0) return e;
  return nullptr;
}

// Looks first, so a key has at most one entry. A new entry goes to the head of its chain and
// copies the key bytes, so the caller may reuse its buffer. Entries come from raw memory, hence
// strbuf_new on the key before anything is appended.
pp_entry *pp_table_get_or_add(pp_table *table, const char *key, int length) {
  pp_entry *e = pp_table_find(table, key, length);
  if (e != nullptr) return e;
  e = static_cast<pp_entry *>(util::checked_malloc(sizeof(pp_entry)));
  strbuf_new(&e->key);
  strbuf_append_bytes(&e->key, key, length);
  e->value_kind = 0;
  e->value.number = 0;
  pp_entry **bucket = &table->buckets[pp_hash(key, length) % table->bucket_count];
  e->next = *bucket;
  *bucket = e;
  return e;
}

// An existing empty text counts as not yet defined and may be filled without complaint. TEXT must
// not be the entry's own text, because that is cleared before TEXT is copied.
void pp_table_set_text(pp_table *table, const char *key, int length, const strbuf *text,
                       int may_redefine) {
  pp_entry *e = pp_table_get_or_add(table, key, length);
  // Until now the union held a number, which must not be read as a buffer; it is made a proper
  // empty text before the clear below.
  if (e->value_kind != 1) {
    strbuf_new(&e->value.text);
    e->value_kind = 1;
  } else if (e->value.text.length != 0 && !may_redefine) {
    pp_error("redefintion not allowed");
  }
  strbuf_clear(&e->value.text);
  strbuf_append_strbuf(&e->value.text, text);
}

// Leaves value_kind alone, so it is only for entries that never held text: the number shares its
// storage with the text buffer.
void pp_table_set_int(pp_table *table, const char *key, int length, int n) {
  pp_entry *e = pp_table_get_or_add(table, key, length);
  e->value.number = n;
}

// The old text is released before the number is written, because the number overwrites the
// buffer's fields in the union and its memory could then no longer be freed.
void pp_variable_set_int(const char *key, int length, int n) {
  pp_entry *e = pp_table_get_or_add(&pp_variables, key, length);
  if (e->value_kind == 1) strbuf_release(&e->value.text);
  e->value_kind = 0;
  e->value.number = n;
}

// TEXT must not be the variable's own present text, which is released before the copy is made.
void pp_variable_set_text(const char *key, int length, const strbuf *text) {
  pp_entry *e = pp_table_get_or_add(&pp_variables, key, length);
  if (e->value_kind == 1) strbuf_release(&e->value.text);
  e->value_kind = 1;
  strbuf_new(&e->value.text);
  strbuf_append_strbuf(&e->value.text, text);
}

// Keyword bits.
constexpr int BIT_SUBSTITUTE = 0x1000, BIT_LABEL = 0x2000;
// The flags lie above the low byte that holds the keyword number: DATA is 6, so its code with LS
// is 0x3006, and dispatch splits it again with a mask of 0xff.
constexpr int S = BIT_SUBSTITUTE, LS = BIT_LABEL | BIT_SUBSTITUTE;

struct keyword_entry {
  const char *name;
  int code;
};

// Entries without S get their line unsubstituted: AWHILE, for one, must see its variables by name
// on every pass. EQU, ASSIGN and REG lack the label bit because their label is the name being
// defined, not one to write out.
static const keyword_entry standard_keywords[] = {
    {"EQU", K_EQU | S},         {"ASSIGN", K_ASSIGN | S},   {"REG", K_REG | S},
    {"ORG", K_ORG | S},         {"RADIX", K_RADIX | S},     {"DATA", K_DATA | LS},
    {"DATAB", K_DATAB | LS},    {"SDATA", K_SDATA | LS},    {"SDATAB", K_SDATAB | LS},
    {"SDATAC", K_SDATAC | LS},  {"SDATAZ", K_SDATAZ | LS},  {"RES", K_RES | LS},
    {"SRES", K_SRES | LS},      {"SRESC", K_SRESC | LS},    {"SRESZ", K_SRESZ | LS},
    {"EXPORT", K_EXPORT | LS},  {"GLOBAL", K_GLOBAL | LS},  {"PRINT", K_PRINT | LS},
    {"FORM", K_FORM | LS},      {"HEADING", K_HEADING | LS}, {"PAGE", K_PAGE | LS},
    {"END", K_END | S},         {"INCLUDE", K_INCLUDE | S}, {"PROGRAM", K_PROGRAM | S},
    {"ASSIGNA", K_ASSIGNA | S}, {"ASSIGNC", K_ASSIGNC},     {"AIF", K_AIF | S},
    {"AELSE", K_AELSE | S},     {"AENDI", K_AENDI | S},     {"AREPEAT", K_AREPEAT | S},
    {"AENDR", K_AENDR | S},     {"AWHILE", K_AWHILE},       {"AENDW", K_AENDW | S},
    {"EXITM", K_EXITM},         {"MACRO", K_MACRO | S},     {"ENDM", K_ENDM},
    {"ALIGN", K_ALIGN | LS},    {"ALTERNATE", K_ALTERNATE}, {"DB", K_DB | LS},
    {"DW", K_DW | LS},          {"DL", K_DL | LS},          {"LOCAL", K_LOCAL},
};

// Some of these are only second spellings: ELSEC, ENDC, MEXIT, REPT and ENDR carry the codes of
// AELSE, AENDI, EXITM, AREPEAT and AENDR and so reach the same routines.
static const keyword_entry mri_keywords[] = {
    {"IFEQ", K_IFEQ | S},   {"IFNE", K_IFNE | S},     {"IFLT", K_IFLT | S},
    {"IFLE", K_IFLE | S},   {"IFGE", K_IFGE | S},     {"IFGT", K_IFGT | S},
    {"IFC", K_IFC | S},     {"IFNC", K_IFNC | S},     {"IRP", K_IRP | S},
    {"IRPC", K_IRPC | S},   {"ELSEC", K_AELSE | S},   {"ENDC", K_AENDI | S},
    {"MEXIT", K_EXITM},     {"REPT", K_AREPEAT | S},  {"ENDR", K_AENDR | S},
};

// Each keyword is entered twice, in capitals and in small letters. As lookup is exact, "EQU" and
// "equ" are found but "Equ" is not.
static void enter_keyword(const keyword_entry &k) {
  int length = strlen(k.name);
  pp_table_set_int(&pp_keywords, k.name, length, k.code);
  std::string lower(k.name);
  // Adding 32 turns an ASCII capital into its small letter ('E' 69 to 'e' 101), so keyword names
  // must consist of the letters A to Z alone.
  for (char &ch : lower) ch = static_cast<char>(ch + 32);
  pp_table_set_int(&pp_keywords, lower.data(), length, k.code);
}

// Needs pp_keywords initialised and pp_mri already settled, since the MRI names are entered only
// here.
void pp_enter_keywords() {
  for (const keyword_entry &k : standard_keywords) enter_keyword(k);
  if (pp_mri)
    for (const keyword_entry &k : mri_keywords) enter_keyword(k);
}

// Copies a name (a name-beginning byte and the name bytes behind it) from I.
static int name_end(int i, const strbuf *in) {
  if (i < in->length && (pp_class(in->data[i]) & PP_NAME_START)) {
    i++;
    while (i < in->length && (pp_class(in->data[i]) & PP_NAME_CHAR)) i++;
  }
  return i;
}

static void append_variable(int i, int end, strbuf *in, strbuf *out, bool quiet) {
  pp_entry *e = pp_table_find(&pp_variables, in->data + i, end - i);
  if (e == nullptr) {
    if (quiet)
      strbuf_append_char(out, '0');
    else
      pp_warning("Can't find preprocessor variable %.*s.\n", end - i, in->data + i);
    return;
  }
  if (e->value_kind == 1) {
    strbuf_append_strbuf(out, &e->value.text);
  } else {
    // Room enough for the longest 32-bit value, "-2147483648", which takes 11 characters and the
    // ending zero.
    char text[16];
    snprintf(text, sizeof text, "%d", e->value.number);
    strbuf_append_str(out, text);
  }
}

// One pass from left to right that appends to OUT without clearing it. Inserted values are not
// scanned again, so a label whose text names another label is not followed further. With variable
// N at 3, and neither L nor X a label, "L\&N'X" becomes "L3X".
static void substitute(int i, strbuf *in, strbuf *out, bool labels) {
  while (i < in->length) {
    int c = pp_at(in, i);
    // Past the end this is 0, so a backslash as the last byte matches none of the pairs below and
    // is copied like any other character.
    int next = pp_at(in, i + 1);
    if (c == '\\' && next == '(') {
      // A \( ... ) group is copied untouched, marks included, which keeps names inside it from
      // being replaced. Without a closing parenthesis the group runs to the end of the text.
      int j = i + 2;
      while (j < in->length && in->data[j] != ')') j++;
      if (j < in->length) j++;
      strbuf_append_bytes(out, in->data + i, j - i);
      i = j;
    } else if (c == '\\' && (next == '&' || next == '$')) {
      int start = i + 2;
      int end = name_end(start, in);
      append_variable(start, end, in, out, next == '$');
      i = end;
      // The quote only marks where the variable name stops, so that letters may follow the value
      // directly; it is not copied.
      if (pp_at(in, i) == '\'') i++;
    } else if (c == '.' && (pp_word_at(in, i, ".LEN") || pp_word_at(in, i, ".INSTR") ||
                            pp_word_at(in, i, ".SUBSTR"))) {
      i = pp_string_function(i, in, out);
    } else if (pp_class(c) & PP_NAME_START) {
      int end = name_end(i, in);
      // The whole name is looked up, never a part: a label A leaves AB alone. A name without a
      // text value is copied as it stands.
      pp_entry *e = pp_table_find(&pp_labels, in->data + i, end - i);
      if (labels && e != nullptr && e->value_kind == 1)
        strbuf_append_strbuf(out, &e->value.text);
      else
        strbuf_append_bytes(out, in->data + i, end - i);
      i = end;
    } else {
      strbuf_append_char(out, c);
      i++;
    }
  }
}

void pp_substitute(int i, strbuf *in, strbuf *out) { substitute(i, in, out, true); }

// Substitution comes first so that numbers brought in by variables and labels are converted too.
// IN is read completely before OUT is cleared.
void pp_substitute_and_convert(int i, strbuf *in, strbuf *out) {
  strbuf substituted;
  strbuf_new(&substituted);
  pp_substitute(i, in, &substituted);
  strbuf_clear(out);
  pp_convert_radix(0, &substituted, out);
  strbuf_release(&substituted);
}

// The expression is parsed now and its resulting text stored, so later uses of the label get that
// result and not the source operand. EQU passes 0 for MAY_REDEFINE, ASSIGN passes 1.
static void do_equ(int i, strbuf *in, int may_redefine) {
  pp_expr e;
  pp_parse_expr(i, in, &e);
  strbuf text;
  strbuf_new(&text);
  pp_expr_text(&e, &text);
  pp_table_set_text(&pp_labels, pp_label.data, pp_label.length, &text, may_redefine);
  strbuf_release(&text);
}

// Stores the register text without evaluating it, and may always redefine. Normally the text must
// stand in parentheses: "(R1,R2)" stores "R1,R2". In MRI mode it runs to the comment character,
// with the blanks before that cut off.
static void do_reg(int i, strbuf *in) {
  strbuf text;
  strbuf_new(&text);
  i = pp_skip_white(i, in);
  if (!pp_mri) {
    if (pp_at(in, i) != '(') {
      pp_error("misplaced ( .\n");
      strbuf_release(&text);
      return;
    }
    i++;
    while (i < in->length && in->data[i] != ')') strbuf_append_char(&text, in->data[i++]);
  } else {
    while (i < in->length && pp_at(in, i) != pp_comment_char) strbuf_append_char(&text, in->data[i++]);
    while (text.length > 0 && pp_is_blank(text.data[text.length - 1])) text.length--;
  }
  pp_table_set_text(&pp_labels, pp_label.data, pp_label.length, &text, 1);
  strbuf_release(&text);
}

// True for the else and end keywords as well as the openers. The range test relies on K_IFEQ to
// K_IFNC being consecutive in the enum, so a keyword inserted between them would count as a
// conditional.
static bool opens_condition(int number) {
  return number == K_AIF || number == K_AELSE || number == K_AENDI ||
         (number >= K_IFEQ && number <= K_IFNC);
}

// The line as read, for AWHILE, which repeats it word for word.
static strbuf raw_line;

// Handles the line LINE when the word at I is a keyword of the
// preprocessor (".name", or without the dot under -a or -M): in a skipped
// region only the conditionals, for their nesting; else the label is
// written when the keyword takes one, the line's substitutions done when
// it asks for them, and the keyword's routine run (definitions, data,
// conditionals, repetitions, macros, includes, listing controls). Returns
// 1 when the line was a keyword's, 0 when it is for the caller.
int pp_dispatch_keyword(int i, strbuf *line, strbuf *scratch) {
  int start = i;
  if (pp_at(line, i) == '.')
    i++;
  else if (!pp_alternate && !pp_mri)
    return 0;
  // Only name-beginning bytes make up the keyword; the first byte of another class ends it and
  // starts the operand.
  int j = i;
  while (j < line->length && (pp_class(line->data[j]) & PP_NAME_START)) j++;
  if (j == i) return 0;
  pp_entry *e = pp_table_find(&pp_keywords, line->data + i, j - i);
  if (e == nullptr) return 0;
  int code = e->value.number;
  int number = code & 0xff;
  bool on = pp_cond_on();
  // Other keywords are swallowed here, so an END in a skipped region does not end the file and a
  // MACRO there defines nothing.
  if (!on) {
    // Only the conditionals keep their nesting inside a skipped region.
    if (!opens_condition(number)) return 1;
    if (number == K_AELSE) pp_do_aelse();
    else if (number == K_AENDI) pp_do_aendi();
    else if (number == K_AIF) pp_do_aif(0, line);
    else if (number == K_IFC || number == K_IFNC) pp_do_ifc(number == K_IFNC, 0, line);
    else pp_do_mri_if(number, 0, line);
    return 1;
  }
  // Written before the routine runs, so that what the routine writes follows the label on the same
  // output line.
  if (code & BIT_LABEL) {
    if (pp_label.length > 0)
      pp_write("%.*s:\t", pp_label.length, pp_label.data);
    else
      pp_write("\t");
  }
  // Must come before the substitution below, which replaces the line by its operand. For " END
  // start" this writes a tab and "END", and the K_END case adds " start" and the line end.
  if (number == K_END && pp_mri) pp_write("\t%.*s", j - start, line->data + start);
  // Where the operand starts: behind the keyword in the original line, or at 0 once the line has
  // been replaced by its substituted operand.
  int at = j;
  if (code & BIT_SUBSTITUTE) {
    pp_substitute_and_convert(j, line, scratch);
    strbuf_clear(line);
    strbuf_append_strbuf(line, scratch);
    at = 0;
  }
  switch (number) {
    case K_EQU: do_equ(at, line, 0); break;
    case K_ASSIGN: do_equ(at, line, 1); break;
    case K_REG: do_reg(at, line); break;
    case K_ORG: pp_error("ORG command not allowed.\n"); break;
    case K_RADIX: pp_do_radix(at, line); break;
    case K_DATA: {
      int size;
      at = pp_size_suffix(at, line, &size);
      pp_do_data(size, at, line);
      break;
    }
    case K_DB: pp_do_data(1, at, line); break;
    case K_DW: pp_do_data(2, at, line); break;
    case K_DL: pp_do_data(4, at, line); break;
    case K_DATAB: pp_do_datab(at, line); break;
    case K_SDATA: pp_do_sdata(0, 0, at, line); break;
    case K_SDATAC: pp_do_sdata(1, 0, at, line); break;
    case K_SDATAZ: pp_do_sdata(0, 1, at, line); break;
    case K_SDATAB: pp_do_sdatab(at, line); break;
    case K_RES:
    case K_SRES: pp_do_res(0, at, line); break;
    case K_SRESC:
    case K_SRESZ: pp_do_res(1, at, line); break;
    case K_EXPORT:
    case K_GLOBAL: pp_do_global(at, line); break;
    case K_PRINT: pp_do_print(at, line); break;
    case K_FORM: pp_do_form(at, line); break;
    case K_HEADING: pp_do_heading(at, line); break;
    case K_PAGE: pp_write(".eject\n"); break;
    case K_ALIGN: pp_do_align(at, line); break;
    // The flag ends the loop in pp_process_file after this line; the keyword is copied to the
    // output only in MRI mode.
    case K_END:
      end_seen = 1;
      if (pp_mri) pp_write("%.*s\n", line->length, line->data);
      break;
    case K_INCLUDE: pp_do_include(at, line); break;
    case K_PROGRAM: break;
    case K_ASSIGNA: pp_do_assigna(at, line); break;
    case K_ASSIGNC: pp_do_assignc(at, line); break;
    case K_AIF: pp_do_aif(at, line); break;
    case K_AELSE: pp_do_aelse(); break;
    case K_AENDI: pp_do_aendi(); break;
    case K_IFEQ:
    case K_IFNE:
    case K_IFLT:
    case K_IFLE:
    case K_IFGE:
    case K_IFGT: pp_do_mri_if(number, at, line); break;
    case K_IFC: pp_do_ifc(0, at, line); break;
    case K_IFNC: pp_do_ifc(1, at, line); break;
    case K_AREPEAT: pp_do_arepeat(at, line); break;
    case K_AENDR: pp_do_aendr(); break;
    // Takes raw_line too, because the line read may already have been changed or split into label
    // and operand, while each pass must start from the original.
    case K_AWHILE: pp_do_awhile(at, line, &raw_line); break;
    case K_AENDW: pp_do_aendw(); break;
    case K_EXITM: pp_do_exitm(); break;
    case K_MACRO: pp_do_macro(at, line); break;
    // macro_define reads a macro's body through pp_get_line itself, so an ENDM that arrives here
    // has no open definition.
    case K_ENDM: pp_error(".ENDM without a matching .MACRO.\n"); break;
    case K_LOCAL: pp_error("LOCAL outside of MACRO"); break;
    // From the next line on, keywords are also recognised without their dot, and the macro module
    // is started again with its alternate syntax on.
    case K_ALTERNATE:
      pp_alternate = 1;
      assembler::macro_begin(1, pp_mri, pp_eval_absolute);
      break;
    case K_IRP: pp_do_irp(0, at, line); break;
    case K_IRPC: pp_do_irp(1, at, line); break;
    default: break;
  }
  return 1;
}

int pp_errors_before_statement;

// Processes one input line: an empty one is written as an empty line, an
// MRI comment line as it is; a label at the start is taken (with its
// substitutions, not its value), then a keyword's line goes to its routine,
// a macro call is expanded, and any other statement is written with its
// label, substituted and converted; nothing in a skipped region.
static void process_line(strbuf *line, strbuf *scratch) {
  pp_errors_before_statement = pp_errors;
  strbuf_clear(&raw_line);
  // Copied before any handling, since dispatch overwrites LINE with the substituted operand.
  strbuf_append_strbuf(&raw_line, line);
  if (line->length == 0) {
    if (pp_cond_on()) pp_write("\n");
    return;
  }
  if (pp_mri && (line->data[0] == '*' || line->data[0] == '!')) {
    pp_write("%.*s\n", line->length, line->data);
    return;
  }
  int i = 0;
  // Without this, a line that has no label would take over the one before it.
  strbuf_clear(&pp_label);
  // A name in the first column is always a label, so a keyword written without its dot has to be
  // indented.
  if (pp_class(line->data[0]) & PP_NAME_START) {
    i = 1;
    // Backslash and & are accepted so that a label built from a variable is taken whole: with N at
    // 3, "L\&N:" gives the label L3. The colon may be left out.
    while (i < line->length && ((pp_class(line->data[i]) & PP_NAME_CHAR) || line->data[i] == '\\' ||
                                line->data[i] == '&'))
      i++;
    strbuf label_text;
    strbuf_new(&label_text);
    strbuf_append_bytes(&label_text, line->data, i);
    // A label is not replaced by the value it was given: a second EQU of it
    // must still find its own entry.
    substitute(0, &label_text, &pp_label, false);
    strbuf_release(&label_text);
    if (pp_at(line, i) == ':') i++;
  }
  i = pp_skip_white(i, line);
  if (i < line->length) {
    // Asked before the condition is tested, because AELSE, AENDI and nested conditionals must be
    // seen inside a skipped region too. An unknown word comes back as 0 and may still be a macro
    // call.
    if (pp_dispatch_keyword(i, line, scratch)) return;
    if (!pp_cond_on()) return;
    // The expansion is not handled here but pushed as a new input level, so its lines arrive
    // through the next pp_get_line calls and pass through this function like any others.
    if (pp_try_macro_call(i, line)) return;
    if (pp_label.length > 0)
      pp_write("%.*s:\t", pp_label.length, pp_label.data);
    else
      pp_write("\t");
    pp_substitute_and_convert(i, line, scratch);
    pp_write("%.*s\n", scratch->length, scratch->data);
  } else if (pp_label.length > 0 && pp_cond_on()) {
    pp_write("%.*s:\n", pp_label.length, pp_label.data);
  }
}

// Expects the input to be open already. Included files and expansions feed the same loop, so an
// END met in one of them ends the processing as well.
void pp_process_file() {
  static bool ready;
  if (!ready) {
    strbuf_new(&raw_line);
    ready = true;
  }
  strbuf line, scratch;
  strbuf_new(&line);
  end_seen = 0;
  strbuf_new(&scratch);
  do {
    strbuf_clear(&line);
    // Zero comes only when nothing at all was read; a last line without a newline is still
    // processed, and the end is noticed on the next turn.
    if (!pp_get_line(&line)) {
      if (!end_seen && !pp_mri) pp_warning("END missing from end of file.\n");
      break;
    }
    process_line(&line, &scratch);
  } while (!end_seen);
  strbuf_release(&line);
  strbuf_release(&scratch);
}

}  // namespace macropre
