// Stabs directives: 12-byte entries in a stab section with their strings in
// the matching string section.
#include <cstring>

#include "assembler/as.h"

namespace assembler {

static uint32_t get_stab_string_offset(const char *string, int length, const char *string_section) {
  if (length == 0) return 0;
  section_info *old = now_section;
  int old_sub = now_subsection;
  section_info *s = section_get(string_section, false);
  subseg_switch(s, 0);
  if (!s->stab_initialised) {
    s->stab_initialised = true;
    frag_append_byte(0);
    s->stab_string_size = 1;
    s->flags = SEC_READONLY | SEC_DEBUGGING;
  }
  uint32_t offset = s->stab_string_size;
  for (int k = 0; k < length; k++) frag_append_byte(string[k]);
  frag_append_byte(0);
  s->stab_string_size += length + 1;
  subseg_switch(old, old_sub);
  return offset;
}

// Skips blanks and the comma between two operands of .stabKIND; false
// after the warning (the rest of the statement is skipped) when it is not
// there.
static bool take_stab_comma(int kind) {
  if (!skip_comma()) {
    report_warning(".stab%c: Missing comma", kind);
    skip_rest_of_statement();
    return false;
  }
  return true;
}

// The bytes in subsection 0 of the section named NAME when they all stand
// in its first fragment (0 for a section not made yet); -1 when other
// fragments follow (alignment, space, instructions).
static int64_t bytes_in_first_fragment(const char *name) {
  section_info *s = section_find(name);
  if (s == nullptr) return 0;
  // A section's chains stand together in the list from its first one.
  for (frag_chain *c = s->first_chain; c && c->section == s; c = c->next) {
    if (c->subsection != 0) continue;
    frag *end = c == now_chain ? now_frag : c->current;
    return end == c->first ? static_cast<int64_t>(end->contents.size()) : -1;
  }
  return 0;
}

static section_info *initialised_stab_section(const char *name) {
  section_info *s = section_find(name);
  return s != nullptr && s->stab_initialised ? s : nullptr;
}

// The stab directives lay out their two sections themselves: the header
// entry is the first entry of the stab section, and the string offsets
// they count are offsets in the string section only while nothing but
// their own strings went into it. Data written there by other directives
// first (a section of hand-made entries, say) is reported at the stab
// directive, which is then ignored.
static bool stab_sections_free(const char *stab_name, const char *string_name) {
  if (initialised_stab_section(stab_name) == nullptr && bytes_in_first_fragment(stab_name) != 0) {
    report_error("section `%s' already holds data; stab entries cannot follow it", stab_name);
    return false;
  }
  section_info *strings = initialised_stab_section(string_name);
  if (bytes_in_first_fragment(string_name) != (strings ? strings->stab_string_size : 0)) {
    report_error("section `%s' holds data of its own; stab strings cannot go into it", string_name);
    return false;
  }
  return true;
}

// The .stabs, .stabn and .stabd directives (KIND s, n or d): reads the
// string (for .stabs), type, other and desc fields and the value (for .stabd
// the current location), and appends the 12-byte entry to the STAB_NAME
// section, its string into STRING_NAME; the first entry of a section also
// fills its header with the file's name.  Source-file and line entries feed
// the listing's high-level source.  Returns to the section in use.
static void s_stab_generic(int kind, const char *stab_name, const char *string_name) {
  std::string string;
  if (kind == 's') {
    int length;
    char *s = copy_string_operand(&length);
    if (s == nullptr) return;
    string.assign(s, length);
    if (!take_stab_comma(kind)) return;
  }
  int32_t type = absolute_expression();
  if (!take_stab_comma(kind)) return;
  int32_t other = absolute_expression();
  if (!take_stab_comma(kind)) return;
  int32_t desc = absolute_expression();
  if (kind != 'd') {
    if (!take_stab_comma(kind)) return;
    skip_blank();
  }
  if (!stab_sections_free(stab_name, string_name)) {
    skip_rest_of_statement();
    return;
  }
  if (list_options) {
    if (type == 100 || type == 132) list_high_level_file(string.c_str());
    if (type == 68) list_high_level_line(desc);
  }
  frag *old_frag = now_frag;
  section_info *old_section = now_section;
  int old_sub = now_subsection;
  uint32_t old_offset = frag_fixed_size_now();
  section_info *stab = section_get(stab_name, false);
  subseg_switch(stab, 0);
  if (!stab->stab_initialised) {
    stab->stab_initialised = true;
    stab->flags = SEC_READONLY | SEC_RELOC | SEC_DEBUGGING;
    elf_stab_section_init(stab);
    const char *file;
    current_position(&file, nullptr);
    uint32_t name_offset = get_stab_string_offset(file ? file : "", file ? strlen(file) : 0, string_name);
    unsigned char *p = stab->stab_header_frag->contents.data() + stab->stab_header_where;
    number_to_chars_littleendian(p, name_offset, 4);
  }
  uint32_t offset = get_stab_string_offset(string.data(), string.size(), string_name);
  unsigned char *p = frag_claim(8);
  number_to_chars_littleendian(p, offset, 4);
  p[4] = static_cast<unsigned char>(type);
  p[5] = static_cast<unsigned char>(other);
  number_to_chars_littleendian(p + 6, static_cast<uint32_t>(desc), 2);
  expression_value e;
  if (kind == 'd') {
    asm_symbol *s = symbol_new(".L0\001", old_section, old_offset, old_frag);
    memset(&e, 0, sizeof e);
    e.op = O_symbol;
    e.add_symbol = s;
  } else {
    expression(&e);
  }
  emit_expression(&e, 4);
  subseg_switch(old_section, old_sub);
  require_end_of_statement();
}

void s_stab(int kind) { s_stab_generic(kind, ".stab", ".stabstr"); }

void s_xstab(int kind) {
  int length;
  char *name = copy_string_operand(&length);
  if (name == nullptr) return;
  std::string section(name, length);
  if (!skip_comma()) {
    report_error("comma missing in .xstabs");
    skip_rest_of_statement();
    return;
  }
  static std::string cached_section, cached_string;
  if (cached_section != section) {
    cached_section = section;
    cached_string = section + "str";
  }
  s_stab_generic(kind, strdup(cached_section.c_str()), strdup(cached_string.c_str()));
}

}  // namespace assembler
