// ELF object-format directives (.section, .comm, .size, .type, .weak, .local,
// .previous, .ident, .version and the others) and the object format's passes.
#include <cstring>

#include "assembler/as.h"

namespace assembler {

static section_info *previous_section;
static int previous_subsection;
// True from a recorded section change until .previous uses it up. While it is false, the two
// values above carry no meaning.
static bool have_previous;

// Has to run before the switch, because it captures the current section and subsection. Only one
// level is kept: a second call overwrites the first.
void elf_section_remember_previous() {
  previous_section = now_section;
  previous_subsection = now_subsection;
  have_previous = true;
}

// The .comm directive: NAME, SIZE and an optional alignment (or a section
// name of bss or data, which aligns to the size).  A symbol declared local
// is placed in .bss, aligned, at once; any other becomes a common symbol of
// that size and alignment.  Reports a redefinition, a negative size, a bad
// section and an alignment that is no power of 2; a second size different
// from the first is warned about and the first kept.
static void elf_common(int) {
  std::string name = read_name();
  if (!skip_comma()) {
    report_error("Expected comma after symbol-name");
    skip_rest_of_statement();
    return;
  }
  int32_t size = absolute_expression();
  if (size < 0) {
    report_error(".COMMon length (%d.) <0! Ignored.", (int)size);
    skip_rest_of_statement();
    return;
  }
  asm_symbol *s = symbol_lookup_or_make(name.c_str());
  if (symbol_is_defined(s) && !symbol_is_common(s) && !(s->declared_local && s->section == bss_section && false)) {
    report_error("Ignoring attempt to re-define symbol");
    skip_rest_of_statement();
    return;
  }
  // For a symbol that is already common, the value holds its size, stored by the end of this
  // function. Zero therefore means that no size has been given yet.
  if (s->value.number != 0 && s->value.number != size) {
    report_warning("Length of .comm \"%s\" is already %ld. Not changed to %d.", name.c_str(), (long)s->value.number,
                   (int)size);
    // The kept size must be in place before the alignment is read, since a quoted section name
    // below uses it as the alignment.
    size = s->value.number;
  }
  int32_t align = 0;
  skip_blank();
  if (*input_pointer == ',') {
    input_pointer++;
    skip_blank();
    if (*input_pointer == '"') {
      char *p = input_pointer + 1;
      // The dot is optional, so "bss" and ".bss" both match. The comparisons include the closing
      // quote, so a longer name such as "bss2" is refused, and the strchr below is certain to find
      // a quote.
      if (*p == '.') p++;
      if ((strncmp(p, "bss\"", 4) == 0) || strncmp(p, "data\"", 5) == 0) {
        input_pointer = strchr(p, '"') + 1;
        align = size;
      } else {
        char *end = input_pointer;
        while (!is_end_of_statement(*end)) end++;
        std::string rest(input_pointer, end);
        report_error("bad .common segment %s", rest.c_str());
        skip_rest_of_statement();
        return;
      }
    } else {
      align = absolute_expression();
      if (align < 0) {
        report_warning("Common alignment negative; 0 assumed");
        align = 0;
      }
    }
  }
  if (s->declared_local) {
    if (align != 0 && (align & (align - 1)) != 0) {
      report_error("Common alignment not a power of 2");
      skip_rest_of_statement();
      return;
    }
    // Finds the exponent of the alignment: 8 gives 3, as 1, 2 and 4 are still below it. Both 0 and
    // 1 give 0.
    int power = 0;
    while ((1 << power) < align) power++;
    // The section itself must be at least as strictly aligned as the symbol, or padding inside it
    // would not guarantee the symbol's final address.
    section_alignment_raise(bss_section, power);
    section_info *old = now_section;
    int old_sub = now_subsection;
    subseg_switch(bss_section, 0);
    if (align) frag_pad_to_alignment(power, 0);
    place_bss_symbol(s, size);
    symbol_clear_external(s);
    // The directive must not change where the following statements assemble. This detour is not
    // recorded for .previous either.
    subseg_switch(old, old_sub);
  } else {
    // A common symbol has no address yet, so its value carries the size. A later .comm for the
    // same name compares against it.
    symbol_set_value(s, size);
    s->common_align = align;
    symbol_set_external(s);
    s->section = undefined_section;
  }
  require_end_of_statement();
}

// Handles a comma-separated list of names; the table passes 1 for .weak and 0 for .local.
static void elf_local_or_weak(int weak) {
  for (;;) {
    std::string name = read_name();
    // An empty name ends the list before any symbol is looked up, so a trailing comma creates no
    // nameless symbol.
    if (name.empty()) break;
    asm_symbol *s = symbol_lookup_or_make(name.c_str());
    if (weak)
      symbol_set_weak(s);
    else
      symbol_clear_external(s);
    // elf_common reads this flag: a later .comm for the name gets space in .bss instead of
    // becoming a common symbol.
    s->declared_local = true;
    skip_blank();
    if (*input_pointer != ',') break;
    input_pointer++;
  }
  require_end_of_statement();
}

static void elf_previous(int) {
  if (!have_previous) {
    report_error(".previous without corresponding .section; ignored");
  } else {
    section_info *s = previous_section;
    int sub = previous_subsection;
    // The record is used up here, so a second .previous with no recorded change in between reports
    // the error instead of switching back again.
    have_previous = false;
    subseg_switch(s, sub);
  }
  require_end_of_statement();
}

namespace {
// The type uses the numbers elf_section assigns, 1 for progbits and 8 for nobits. The attributes
// are a mask of 1 for write, 2 for alloc and 4 for execinstr, so .text with 6 is allocated and
// executable but not writable.
struct known_section {
  const char *name;
  int type;
  int attributes;
};
}  // namespace
static const known_section known_sections[] = {
    {".bss", 8, 3},     {".comment", 1, 0}, {".data", 1, 3}, {".data1", 1, 3}, {".debug", 1, 0},
    {".fini", 1, 6},    {".init", 1, 6},    {".line", 1, 0}, {".note", 7, 0},  {".rodata", 1, 2},
    {".rodata1", 1, 2}, {".text", 1, 6},
};

// The .section directive: switches to the section named (creating it), and
// for a new one reads its attributes, as a string of a, w and x with an
// optional @progbits or @nobits type, or as #alloc, #write and #execinstr
// words, and sets its flags (the known special sections keep theirs, with a
// warning when they are contradicted; nobits makes it a bss section).
// Remembers the previous section for .previous.  MRI syntax is refused.
static void elf_section(int) {
  if (mri_mode) {
    elf_section_remember_previous();
    report_error("MRI section syntax is not supported");
    skip_rest_of_statement();
    return;
  }
  skip_blank();
  std::string name;
  if (*input_pointer == '"') {
    int length;
    char *s = copy_string_operand(&length);
    if (s == nullptr) return;
    name.assign(s, length);
  } else {
    // An unquoted name stops at a blank, a comma or the end of the statement, so names containing
    // those need the quoted form.
    char *p = input_pointer;
    while (!is_end_of_statement(*p) && *p != '\t' && *p != ',' && *p != ' ' && *p != 0) p++;
    name.assign(input_pointer, p);
    input_pointer = p;
  }
  if (name.empty()) {
    report_warning("Missing section name");
    skip_rest_of_statement();
    return;
  }
  // Done only once a name has been read, so a directive without one leaves the .previous record
  // alone.
  elf_section_remember_previous();
  // Must be asked before section_get, which creates the section and would make the answer always
  // true.
  bool existed = section_find(name.c_str()) != nullptr;
  section_info *sec = section_get(name.c_str(), false);
  subseg_switch(sec, 0);
  // Attributes count only when the section is first created; on a return to it, the rest of the
  // statement is skipped unread.
  if (existed) {
    skip_rest_of_statement();
    return;
  }
  int type = 0, attributes = 0;
  skip_blank();
  if (*input_pointer == ',') {
    input_pointer++;
    skip_blank();
    if (*input_pointer == '"') {
      input_pointer++;
      // A missing closing quote cannot run past the line, because the newline falls into the
      // default case and ends the directive.
      while (*input_pointer != '"') {
        switch (*input_pointer) {
          case 'a': attributes |= 2; break;
          case 'w': attributes |= 1; break;
          case 'x': attributes |= 4; break;
          default:
            report_warning("Bad .section directive: want a,w,x in string");
            skip_rest_of_statement();
            return;
        }
        input_pointer++;
      }
      input_pointer++;
      skip_blank();
      if (*input_pointer == ',') {
        input_pointer++;
        skip_blank();
        if (*input_pointer == '@' || *input_pointer == '%') {
          input_pointer++;
          if (strncmp(input_pointer, "progbits", 8) == 0) {
            type = 1;
            input_pointer += 8;
          } else if (strncmp(input_pointer, "nobits", 6) == 0) {
            type = 8;
            input_pointer += 6;
          } else {
            report_warning("Unrecognized section type");
            skip_rest_of_statement();
            // Steps back onto the end of the statement, so that the check at the bottom of this
            // function still finds it.
            input_pointer--;
          }
        }
      }
    } else {
      for (;;) {
        skip_blank();
        if (*input_pointer != '#') {
          report_warning("Bad .section directive");
          skip_rest_of_statement();
          return;
        }
        input_pointer++;
        if (strncmp(input_pointer, "write", 5) == 0) {
          attributes |= 1;
          input_pointer += 5;
        } else if (strncmp(input_pointer, "alloc", 5) == 0) {
          attributes |= 2;
          input_pointer += 5;
        } else if (strncmp(input_pointer, "execinstr", 9) == 0) {
          attributes |= 4;
          input_pointer += 9;
        } else {
          report_warning("Unrecognized section attribute");
          skip_rest_of_statement();
          return;
        }
        skip_blank();
        if (*input_pointer != ',') break;
        input_pointer++;
      }
    }
  }
  bool known = false;
  for (const known_section &k : known_sections) {
    if (name != k.name) continue;
    known = true;
    // An explicit type wins over the table after the warning, while attributes are merged. For a
    // new .rodata given "aw", the mask is 3 against the table's 2: the extra write bit draws a
    // warning, yet stays set.
    if (type != 0 && type != k.type) report_warning("Setting incorrect section type for %s", name.c_str());
    if (attributes & ~k.attributes) report_warning("Setting incorrect section attributes for %s", name.c_str());
    if (type == 0) type = k.type;
    attributes |= k.attributes;
  }
  // Builds the flags from the merged mask. A new .bss without operands has type 8 and mask 3, so
  // it becomes allocated and writable but not loaded.
  uint32_t flags = SEC_RELOC;
  if (!(attributes & 1)) flags |= SEC_READONLY;
  if (attributes & 2) {
    flags |= SEC_ALLOC;
    if (type != 8) flags |= SEC_LOAD;
  }
  if (attributes & 4) flags |= SEC_CODE;
  // A type alone makes an unlisted section allocated, even without "a". Listed ones are exempt,
  // because .comment has type 1 with no attributes and must stay unallocated.
  if (!known) {
    if (type == 1) flags |= SEC_ALLOC | SEC_LOAD;
    if (type == 8) {
      flags |= SEC_ALLOC;
      flags &= ~SEC_LOAD;
    }
  }
  if (type == 8) sec->is_bss = true;
  sec->flags = flags & ELF_SECTION_FLAG_MASK;
  require_end_of_statement();
}

static void elf_size(int) {
  std::string name = read_name();
  if (!skip_comma()) {
    report_error("expected comma after name `%s' in .size directive", name.c_str());
    skip_rest_of_statement();
    return;
  }
  // The parser already folds the difference of two labels in one frag, so `.size f, .-f` often
  // arrives as a constant. Across frags it stays an expression.
  expression_value e;
  expression(&e);
  if (e.op == O_absent) {
    report_error("missing expression in .size directive");
    e.op = O_constant;
    e.number = 0;
  }
  asm_symbol *s = symbol_lookup_or_make(name.c_str());
  if (e.op == O_constant) {
    s->elf_size = static_cast<uint32_t>(e.number);
  } else {
    // The symbol owns this copy until elf_symbol_pass evaluates and deletes it.
    s->size_expression = new expression_value(e);
  }
  require_end_of_statement();
}

static void elf_type(int) {
  std::string name = read_name();
  asm_symbol *s = symbol_lookup_or_make(name.c_str());
  skip_blank();
  // The comma and the marker before the type word are both optional, so `.type f,@function` and
  // `.type f function` are read alike.
  if (*input_pointer == ',') input_pointer++;
  skip_blank();
  if (*input_pointer == '#' || *input_pointer == '@' || *input_pointer == '%') input_pointer++;
  char *p = input_pointer;
  while (is_part_of_name(*p)) p++;
  std::string word(input_pointer, p);
  input_pointer = p;
  if (word == "function" || word == "STT_FUNC")
    s->lib_flags |= BSF_FUNCTION;
  else if (word == "object" || word == "STT_OBJECT")
    s->lib_flags |= BSF_OBJECT;
  else
    report_error("ignoring unrecognized symbol type \"%s\"", word.c_str());
  require_end_of_statement();
}

// Appends text to a named section and returns to the current one, leaving the .previous record
// untouched. Flags are set only if this call creates the section, so an earlier .section keeps its
// own.
static void emit_in_section(const char *name, uint32_t flags, const std::string &text, bool note) {
  section_info *old = now_section;
  int old_sub = now_subsection;
  bool existed = section_find(name) != nullptr;
  section_info *sec = section_get(name, false);
  subseg_switch(sec, 0);
  if (!existed) sec->flags = flags;
  if (note) {
    // The name size counts the terminating zero and is rounded up to a multiple of 4. Five
    // characters give (5 + 1 + 3) & ~3 = 8, so three zero bytes follow the text.
    uint32_t namesz = static_cast<uint32_t>((text.size() + 1 + 3) & ~3u);
    number_to_chars_littleendian(frag_claim(4), namesz, 4);
    // The note has no descriptor, so its size is 0; the next word is the note's type.
    number_to_chars_littleendian(frag_claim(4), 0, 4);
    number_to_chars_littleendian(frag_claim(4), 1, 4);
    for (char c : text) frag_append_byte(c);
    for (size_t k = text.size(); k < namesz; k++) frag_append_byte(0);
  } else {
    // A new section starts with one zero byte, then each string ends with its own: "a" and then
    // "b" give 0, a, 0, b, 0.
    if (!existed) frag_append_byte(0);
    for (char c : text) frag_append_byte(c);
    frag_append_byte(0);
  }
  subseg_switch(old, old_sub);
}

static void elf_ident(int) {
  int length;
  char *s = copy_string_operand(&length);
  if (s == nullptr) return;
  emit_in_section(".comment", SEC_HAS_CONTENTS | SEC_READONLY, std::string(s, length), false);
  require_end_of_statement();
}

static void elf_version(int) {
  skip_blank();
  if (*input_pointer != '"') {
    report_error("Expected quoted string");
    skip_rest_of_statement();
    return;
  }
  int length;
  char *s = copy_string_operand(&length);
  if (s == nullptr) return;
  emit_in_section(".note", SEC_HAS_CONTENTS | SEC_READONLY, std::string(s, length), true);
  require_end_of_statement();
}

static void elf_line(int) {
  int32_t n = absolute_expression();
  set_logical_line(nullptr, n);
  require_end_of_statement();
}

static void elf_data(int) {
  // Recording must come before s_data, which changes the current section.
  elf_section_remember_previous();
  s_data(0);
}

static void elf_text(int) {
  elf_section_remember_previous();
  s_text(0);
}

// The third column is the argument handed to the handler, such as the width for the byte
// directives. The null entry marks the end of the table.
const pseudo_entry elf_pseudo_table[] = {
    {"comm", elf_common, 0},     {"ident", elf_ident, 0},   {"local", elf_local_or_weak, 0},
    {"previous", elf_previous, 0}, {"section", elf_section, 0}, {"section.s", elf_section, 0},
    {"sect", elf_section, 0},    {"sect.s", elf_section, 0}, {"size", elf_size, 0},
    {"type", elf_type, 0},       {"version", elf_version, 0}, {"weak", elf_local_or_weak, 1},
    {"line", elf_line, 0},       {"data", elf_data, 0},     {"text", elf_text, 0},
    {"2byte", s_integer_data, 2}, {"4byte", s_integer_data, 4}, {"8byte", s_integer_data, 8},
    {nullptr, nullptr, 0},
};

void elf_file_symbol(const char *name) {
  asm_symbol *s = symbol_new(name, absolute_section, 0, &zero_address_frag);
  s->lib_flags |= BSF_FILE;
  s->flags |= SYM_RESOLVED;
  // Takes the new symbol out of the list so that it can go in at the front, as ELF expects a file
  // symbol ahead of the file's other local symbols. The root is tested only after the removal, in
  // case this was the sole symbol.
  symbol_list_remove(s);
  if (symbol_root)
    symbol_list_insert_before(s, symbol_root);
  else
    symbol_list_append(s);
}

// Call it with the stab section current and still empty: the 12 zero bytes claimed here become its
// first entry, the header that elf_file_pass completes.
void elf_stab_section_init(section_info *section) {
  section->alignment_power = 2;
  unsigned char *p = frag_claim(12);
  memset(p, 0, 12);
  // Frag and offset are kept instead of the pointer, which would go stale if the contents were
  // moved. Both are taken after the claim, so they refer to the frag that holds the header.
  section->stab_header_frag = now_frag;
  section->stab_header_where = static_cast<uint32_t>(p - now_frag->contents.data());
}

void elf_symbol_pass(asm_symbol *s) {
  if (s->size_expression) {
    expression_value *e = s->size_expression;
    if (e->op == O_subtract && e->add_symbol && e->op_symbol) {
      // Both ends must be resolved before their values and sections are read. With the ends at 40
      // and 8 and no added number, the size is 32.
      resolve_symbol_value(e->add_symbol);
      resolve_symbol_value(e->op_symbol);
      // Only the distance between two places of one section is a constant
      // size; it is taken whole, and must fit an ELF size.
      int64_t size = int64_t{e->add_symbol->value.number} + e->number - e->op_symbol->value.number;
      if (e->add_symbol->section != e->op_symbol->section)
        report_error(".size expression too complicated to fix up");
      else if (size < 0 || size > int64_t{UINT32_MAX})
        report_error(".size expression for `%s' is out of range: %lld", s->name, static_cast<long long>(size));
      else
        s->elf_size = static_cast<uint32_t>(size);
    } else {
      report_error(".size expression too complicated to fix up");
    }
    delete e;
    // Cleared along with the delete, so a second pass over the symbol neither evaluates nor frees
    // the expression again.
    s->size_expression = nullptr;
  }
  // Tested here because neither directive looks for the other's mark, for example when .weak
  // follows .comm for the same name.
  if (symbol_is_weak(s) && symbol_is_common(s))
    report_error("Symbol `%s' can not be both weak and common", s->name);
}

// Needs final section sizes, as it derives both header fields from them.
void elf_file_pass() {
  for (section_info *s = section_list; s; s = s->next) {
    const std::string &n = s->name;
    // Names ending in "str" are the string tables that belong to the stab sections, and have no
    // header of their own.
    if (n.compare(0, 5, ".stab") != 0 || (n.size() >= 3 && n.compare(n.size() - 3, 3, "str") == 0)) continue;
    // Entries written as plain data carry the header their writer laid
    // out: such a section is kept as written.
    if (s->stab_header_frag == nullptr) continue;
    // Entries are 12 bytes and the header is not counted: a section of 60 bytes holds 5 records,
    // so 4 is stored.
    uint32_t entries = s->size / 12 - 1;
    std::string string_name = n + "str";
    section_info *strings = section_find(string_name.c_str());
    // The strings for .stab are looked up in .stabstr; if there is no such section, the size is
    // written as 0.
    uint32_t string_size = strings != nullptr ? strings->size : 0;
    unsigned char *p = s->stab_header_frag->contents.data() + s->stab_header_where;
    // The count goes into two bytes at offset 6 and the string size into four at offset 8,
    // overwriting zeros left by elf_stab_section_init.
    number_to_chars_littleendian(p + 6, entries, 2);
    number_to_chars_littleendian(p + 8, string_size, 4);
  }
}

}  // namespace assembler
