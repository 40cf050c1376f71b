// Symbol and section directives: assignments, .globl, common symbols,
// .lsym, the standard .text and .data handlers and .linkonce.
#include <cstring>

#include "assembler/as.h"

namespace assembler {

// The caller must already be in the bss section, aligned as wanted, because S is put at the
// current place.
void place_bss_symbol(asm_symbol *s, int size) {
  // A symbol placed before is detached from its old frag, so that only the new frag refers to it.
  if (s->section == bss_section && s->frag_of && s->frag_of->symbol == s) s->frag_of->symbol = nullptr;
  s->frag_of = now_frag;
  s->value.op = O_constant;
  s->value.number = frag_now_fix();
  // The frag gets S itself and SIZE as its target, so the space is counted from the symbol's own
  // place.
  unsigned char *p = frag_close_variable(frag_org, 1, 1, 0, s, size, 0);
  *p = 0;
  s->section = bss_section;
  s->elf_size = size;
}

// Reads an expression and gives SYMBOL its value: a constant (or a
// difference of two labels of one frag) in the absolute section, a
// register, a copy of another defined symbol's place, or the expression
// itself to be resolved later (undefined when it names an undefined
// symbol).  An illegal, missing or bignum expression is reported and zero
// assumed.
void set_symbol_from_expression(asm_symbol *symbol) {
  expression_value e;
  expression(&e);
  if (e.op == O_illegal) report_error("illegal expression; zero assumed");
  else if (e.op == O_absent) report_error("missing expression; zero assumed");
  else if (e.op == O_big) report_error("%s number invalid; zero assumed", e.number > 0 ? "bignum" : "floating point");
  if (e.op == O_subtract && e.add_symbol && e.op_symbol && e.add_symbol->section == e.op_symbol->section &&
      e.add_symbol->frag_of == e.op_symbol->frag_of && e.add_symbol->section != absolute_section &&
      e.add_symbol->section != undefined_section && e.add_symbol->section != reg_section &&
      e.add_symbol->section != expr_section && e.add_symbol->value.op == O_constant &&
      e.op_symbol->value.op == O_constant) {
    // Both offsets count from the start of one frag, so their distance is known before any address
    // is: labels at 12 and 4 give 8. Other differences stay expressions for settle_symbol.
    int32_t v = e.add_symbol->value.number - e.op_symbol->value.number + e.number;
    e.op = O_constant;
    e.number = v;
    e.add_symbol = e.op_symbol = nullptr;
  }
  switch (e.op) {
    case O_illegal:
    case O_absent:
    case O_big:
      e.number = 0;
      [[fallthrough]];
    case O_constant:
      symbol->section = absolute_section;
      symbol_set_value(symbol, e.number);
      symbol->frag_of = &zero_address_frag;
      break;
    case O_register:
      symbol->section = reg_section;
      symbol_set_value(symbol, e.number);
      symbol->frag_of = &zero_address_frag;
      break;
    case O_symbol:
      // This copies the place as it is now, so a later change to the other symbol is not followed.
      // With an offset, or a target that is itself an expression, the equation is kept below
      // instead.
      if (e.add_symbol->section != undefined_section && e.number == 0 && e.add_symbol->value.op == O_constant) {
        symbol->section = e.add_symbol->section;
        symbol->value = e.add_symbol->value;
        symbol->frag_of = e.add_symbol->frag_of;
        symbol_copy_attributes(symbol, e.add_symbol);
        break;
      }
      [[fallthrough]];
    default:
      symbol->value = e;
      symbol->section = expr_section;
      if (e.op == O_symbol && e.add_symbol->section == undefined_section) symbol->section = undefined_section;
      symbol->frag_of = &zero_address_frag;
      // The symbol may have been resolved with an earlier value; with the flag left on,
      // resolve_symbol_value would return at once and ignore the new expression.
      symbol->flags &= ~SYM_RESOLVED;
      break;
  }
}

// Entered with input_pointer on the character before the value, normally the equals sign; a second
// one is skipped too, so both = and == work.
void assign_symbol(char *name) {
  input_pointer++;
  if (*input_pointer == '=') input_pointer++;
  while (*input_pointer == ' ' || *input_pointer == '\t') input_pointer++;
  char stop_char = 0;
  char *stop = mri_mode ? mri_operand_field_begin(&stop_char) : nullptr;
  // Assigning to the dot moves the location and defines no symbol.
  if (strcmp(name, ".") == 0) {
    expression_value e;
    section_info *s = known_address_expression(&e);
    set_location(s, &e, 0);
  } else {
    // There is no test for an earlier definition, so a name can be assigned repeatedly.
    set_symbol_from_expression(symbol_lookup_or_make(name));
  }
  if (stop) mri_operand_field_end(stop, stop_char);
}

void s_set(int) {
  char *name = input_pointer;
  char delimiter = name_end_terminate();
  // The name was ended in place in the input line; its delimiter is put back before the copy so
  // that skip_comma sees the original text.
  char *end = input_pointer;
  *end = delimiter;
  std::string copy(name, end);
  if (!skip_comma()) {
    report_error("Expected comma after name \"%s\"", copy.c_str());
    reject_rest_of_statement();
    return;
  }
  if (copy == ".") {
    expression_value e;
    section_info *s = known_address_expression(&e);
    set_location(s, &e, 0);
    return;
  }
  asm_symbol *s = symbol_lookup(copy.c_str());
  if (s == nullptr) {
    s = i386_undefined_symbol(copy.c_str());
    if (s == nullptr) s = symbol_new(copy.c_str(), undefined_section, 0, &zero_address_frag);
    symbol_table_enter(s);
  }
  set_symbol_from_expression(s);
  require_end_of_statement();
}

void s_globl(int) {
  char stop_char = 0;
  char *stop = mri_mode ? mri_operand_field_begin(&stop_char) : nullptr;
  for (;;) {
    std::string name = read_name();
    if (name.empty()) break;
    symbol_set_external(symbol_lookup_or_make(name.c_str()));
    skip_blank();
    if (*input_pointer != ',') break;
    input_pointer++;
    skip_blank();
    // A comma at the end of the line is accepted and simply ends the list.
    if (*input_pointer == '\n') break;
  }
  if (stop) mri_operand_field_end(stop, stop_char);
  require_end_of_statement();
}

// The size is kept as the symbol's number and its section is not changed here. In MRI mode, each
// way out after the operand field is begun also ends it, before the rest of the line is handled.
void s_comm(int) {
  char stop_char = 0;
  char *stop = mri_mode ? mri_operand_field_begin(&stop_char) : nullptr;
  std::string name = read_name();
  if (!skip_comma()) {
    report_error("Expected comma after symbol-name: rest of line ignored.");
    if (stop) mri_operand_field_end(stop, stop_char);
    reject_rest_of_statement();
    return;
  }
  int32_t size = absolute_expression();
  if (size < 0) {
    report_warning(".COMMon length (%ld.) <0! Ignored.", (long)size);
    if (stop) mri_operand_field_end(stop, stop_char);
    reject_rest_of_statement();
    return;
  }
  asm_symbol *s = symbol_lookup_or_make(name.c_str());
  if (symbol_is_defined(s)) {
    report_error("Ignoring attempt to re-define symbol `%s'.", name.c_str());
    if (stop) mri_operand_field_end(stop, stop_char);
    reject_rest_of_statement();
    return;
  }
  // The first nonzero size stands: repeating 8 is silent, while 16 after 8 is reported and 8
  // remains. After a size of 0 a later directive can still set one.
  if (s->value.number != 0) {
    if (s->value.number != size)
      report_error("Length of .comm \"%s\" is already %ld. Not changed to %ld.", name.c_str(),
                   (long)s->value.number, (long)size);
  } else {
    symbol_set_value(s, size);
    symbol_set_external(s);
  }
  if (stop) mri_operand_field_end(stop, stop_char);
  require_end_of_statement();
}

// The MRI common directive (SMALL unused): NAME (a number joined to the
// line's label) and an optional alignment make an external common symbol
// that the following space directives give its size (mri_common_symbol), the
// line's label becoming an offset into it.  Outside MRI mode it is .comm.
// Redefining a defined symbol is reported.
void s_mri_common(int small) {
  (void)small;
  if (!mri_mode) {
    s_comm(0);
    return;
  }
  char stop_char = 0;
  char *stop = mri_operand_field_begin(&stop_char);
  skip_blank();
  std::string name;
  if (*input_pointer >= '0' && *input_pointer <= '9') {
    while (*input_pointer >= '0' && *input_pointer <= '9') name.push_back(*input_pointer++);
    // The number 5 on a line labelled X gives the name 5X; without a label it is just 5.
    if (line_label != nullptr) name += line_label->name;
  } else {
    name = read_name();
  }
  asm_symbol *s = symbol_lookup_or_make(name.c_str());
  int32_t align = 0;
  skip_blank();
  if (*input_pointer == ',') {
    input_pointer++;
    align = absolute_expression();
  }
  // A symbol that is already common passes, so the same block can be taken up again and continued.
  if (symbol_is_defined(s) && !symbol_is_common(s)) {
    report_error("attempt to re-define symbol `%s'", name.c_str());
    mri_operand_field_end(stop, stop_char);
    reject_rest_of_statement();
    return;
  }
  symbol_set_external(s);
  mri_common_symbol = s;
  // Without an alignment operand, one given by an earlier directive is kept.
  if (align != 0) s->common_align = align;
  if (line_label != nullptr) {
    line_label->value.op = O_symbol;
    line_label->value.add_symbol = s;
    line_label->value.op_symbol = nullptr;
    // Taken from the current number, so in a block taken up again the label lies behind what is
    // already there.
    line_label->value.number = s->value.number;
    line_label->frag_of = &zero_address_frag;
    line_label->section = expr_section;
  }
  // At most two further fields are passed over, each counted as a comma and one character.
  for (int k = 0; k < 2 && *input_pointer == ','; k++) input_pointer += 2;
  mri_operand_field_end(stop, stop_char);
  require_end_of_statement();
}

void s_lcomm(int) {
  section_info *old_section = now_section;
  int old_subsection = now_subsection;
  std::string name = read_name();
  skip_blank();
  if (*input_pointer == ',') {
    input_pointer++;
    skip_blank();
  }
  if (*input_pointer == '\n') {
    report_error("Missing size expression");
    return;
  }
  int32_t size = absolute_expression();
  if (size < 0) {
    report_warning("BSS length (%d.) <0! Ignored.", (int)size);
    reject_rest_of_statement();
    return;
  }
  // The alignment is a power of two chosen by size: 8 bytes or more give 3, 4 to 7 give 2, 2 or 3
  // give 1, smaller ones 0. A size of 6 is thus aligned to 4 bytes.
  int align = size >= 8 ? 3 : size >= 4 ? 2 : size >= 2 ? 1 : 0;
  section_alignment_raise(bss_section, align);
  asm_symbol *s = symbol_lookup_or_make(name.c_str());
  // A symbol already in bss is accepted and placed anew. The test for number 0 turns away a name
  // to which .comm has given a size.
  if (s->section == bss_section || (!symbol_is_defined(s) && s->value.number == 0)) {
    subseg_switch(bss_section, 1);
    // Padding comes before the placing, because the symbol takes the address current at that call.
    if (align) frag_pad_to_alignment(align, 0);
    place_bss_symbol(s, size);
  } else {
    report_error("Ignoring attempt to re-define symbol `%s'.", name.c_str());
  }
  // Both branches come here, so the section in use is restored after an error as well.
  subseg_switch(old_section, old_subsection);
  require_end_of_statement();
}

void s_lsym(int) {
  std::string name = read_name();
  if (!skip_comma()) {
    report_error("Expected comma after name \"%s\"", name.c_str());
    reject_rest_of_statement();
    return;
  }
  expression_value e;
  expression(&e);
  // The value must be known at once; unlike .set, an expression to be resolved later is refused.
  if (e.op != O_constant && e.op != O_register) {
    report_error("bad expression");
    reject_rest_of_statement();
    return;
  }
  asm_symbol *s = symbol_lookup_or_make(name.c_str());
  // Only an untouched undefined symbol qualifies; one holding a .comm size has a nonzero number
  // and is reported as defined.
  if (s->section == undefined_section && s->value.op == O_constant && s->value.number == 0) {
    s->section = e.op == O_constant ? absolute_section : reg_section;
    symbol_set_value(s, e.number);
    s->frag_of = &zero_address_frag;
  } else {
    report_error("Symbol %s already defined", name.c_str());
  }
  require_end_of_statement();
}

void s_text(int) {
  int32_t n = absolute_expression();
  subseg_switch(text_section, n);
  require_end_of_statement();
}

void s_data(int) {
  int32_t n = absolute_expression();
  if (data_in_text)
    subseg_switch(text_section, n + 1000);
  else
    subseg_switch(data_section, n);
  require_end_of_statement();
}

void s_linkonce(int) {
  skip_blank();
  uint32_t type = 0;
  if (!is_end_of_statement(*input_pointer)) {
    std::string word = read_name();
    // The lengths include the terminating null, so the whole word must match, in either case:
    // discarded is not taken for discard. With no word, or an unknown one after its warning, type
    // stays 0, the same as discard.
    if (strncasecmp(word.c_str(), "discard", 8) == 0) type = 0;
    else if (strncasecmp(word.c_str(), "one_only", 9) == 0) type = 0x200000;
    else if (strncasecmp(word.c_str(), "same_size", 10) == 0) type = 0x400000;
    else if (strncasecmp(word.c_str(), "same_contents", 14) == 0) type = 0x600000;
    else report_warning("unrecognized .linkonce type `%s'", word.c_str());
  }
  if (!(ELF_SECTION_FLAG_MASK & SEC_LINK_ONCE))
    report_warning(".linkonce is not supported for this object file format");
  // The bits are added to the flags the section already has; none are cleared.
  now_section->flags |= SEC_LINK_ONCE | type;
  require_end_of_statement();
}

}  // namespace assembler
