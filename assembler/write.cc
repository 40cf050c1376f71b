// Fix-ups, relaxation and section sizing, and the object-writing pass that
// settles every fix-up into stored bytes or a relocation and hands the
// sections and symbols to the object-file library.
#include <cstring>

#include "assembler/as.h"

namespace assembler {

int fixup_count;

namespace {

fixup *allocate_fixup() { return allocate_in_blocks<fixup, 2048>(); }

}  // namespace

fixup *fix_new_internal(frag *f, uint32_t where, int size, asm_symbol *add, asm_symbol *sub,
                        int32_t offset, bool pcrel, int code) {
  if (size > 255) {
    report_error("field fx_size too small to hold %d", size);
    report_internal_failure(__FILE__, __LINE__, "fix_new_internal");
  }
  fixup *x = allocate_fixup();
  x->size = static_cast<uint8_t>(size);
  x->frag_of = f;
  x->where = where;
  x->add_symbol = add;
  x->sub_symbol = sub;
  x->offset = offset;
  x->reloc_code = code;
  x->flags = pcrel ? FIX_PCREL : 0;
  current_position(&x->file, &x->line);
  fixup_count++;
  fixup **first, **last;
  if (chains_joined) {
    first = &now_section->fix_first;
    last = &now_section->fix_last;
  } else {
    first = &now_chain->fix_first;
    last = &now_chain->fix_last;
  }
  if (*last) (*last)->next = x;
  else *first = x;
  *last = x;
  return x;
}

fixup *fix_new(frag *f, uint32_t where, int size, asm_symbol *add, int32_t offset, bool pcrel, int code) {
  return fix_new_internal(f, where, size, add, nullptr, offset, pcrel, code);
}

fixup *fix_new_from_expression(frag *f, uint32_t where, int size, expression_value *e, bool pcrel,
                               int code) {
  asm_symbol *add = nullptr, *sub = nullptr;
  switch (e->op) {
    case O_absent: break;
    case O_constant: break;
    case O_symbol: add = e->add_symbol; break;
    case O_symbol_rva:
      add = e->add_symbol;
      code = ZEL_RELOC_RVA;
      break;
    case O_uminus: sub = e->add_symbol; break;
    case O_add: {
      expression_value copy = *e;
      copy.number = 0;
      add = expression_symbol_make(&copy);
      break;
    }
    case O_subtract:
      add = e->add_symbol;
      sub = e->op_symbol;
      break;
    default: report_error("expression too complex for fixup"); break;
  }
  return fix_new_internal(f, where, size, add, sub, e->number, pcrel, code);
}

void number_to_chars_littleendian(unsigned char *buffer, uint32_t value, int n) {
  AS_ASSERT(n >= 1 && n <= 4, "number_to_chars_littleendian");
  switch (n) {
    case 4: buffer[3] = static_cast<unsigned char>(value >> 24); [[fallthrough]];
    case 3: buffer[2] = static_cast<unsigned char>(value >> 16); [[fallthrough]];
    case 2: buffer[1] = static_cast<unsigned char>(value >> 8); [[fallthrough]];
    default: buffer[0] = static_cast<unsigned char>(value);
  }
}

void section_alignment_raise(section_info *section, int power) {
  if (section == absolute_section || section == nullptr) return;
  if (static_cast<uint32_t>(power) > section->alignment_power) section->alignment_power = power;
}

void write_print_statistics(FILE *stream) { fprintf(stream, "fixups: %d\n", fixup_count); }

// ---------------------------------------------------------------------------
// Relaxation

static unsigned relax_pass_number;

static uint32_t target_address(frag *f, asm_symbol *s, int32_t stretch) {
  if (s == nullptr) return 0;
  if (s->value.op != O_constant) resolve_symbol_value(s);
  uint32_t a = static_cast<uint32_t>(s->value.number);
  frag *t = s->frag_of;
  if (t != nullptr && t != &zero_address_frag) {
    a += t->address;
    if (t->relax_pass != relax_pass_number && t != f) a += stretch;
  }
  return a;
}

static uint32_t alignment_padding(uint32_t address, int power) {
  uint32_t mask = (1u << power) - 1;
  return (-address) & mask;
}

// The size of the variable part of frag F in this relaxation pass (FIRST:
// the first one; STRETCH: how much the frags before F have grown in it): a
// fill's repeat, an alignment's padding (a multiple of its pattern), a
// relaxable jump's chosen form (its subtype updated), an .org's distance
// to its target, a .space's count once its symbol is known, and a broken
// word stub's jumps for the words that no longer fit.  Reports .org
// backwards, a non-absolute .space and padding that is no multiple of the
// pattern (once).
static uint32_t variable_part_size(frag *f, int32_t stretch, bool first) {
  switch (f->kind) {
    case frag_fill: return static_cast<uint32_t>(f->offset) * f->variable_size;
    case frag_align:
    case frag_align_code: {
      uint32_t pad = alignment_padding(f->address + f->fixed_size, f->offset);
      if (f->variable_size > 1 && pad % f->variable_size != 0) {
        if (first)
          report_error("alignment padding (%d bytes) not a multiple of %ld", (int)pad,
                       (long)f->variable_size);
        pad -= pad % f->variable_size;
      }
      return pad;
    }
    case frag_machine_dependent: {
      if (first) return 1 + i386_relax_table[f->subtype].growth;
      uint32_t target = target_address(f, f->symbol, stretch) + f->offset;
      int32_t aim = static_cast<int32_t>(target - (f->address + f->fixed_size));
      int state = f->subtype;
      if (aim < 0) {
        while (i386_relax_table[state].next != 0 && aim < i386_relax_table[state].backward)
          state = i386_relax_table[state].next;
      } else {
        while (i386_relax_table[state].next != 0 && aim > i386_relax_table[state].forward)
          state = i386_relax_table[state].next;
      }
      f->subtype = state;
      return 1 + i386_relax_table[state].growth;
    }
    case frag_org: {
      if (first) return 0;
      uint32_t target = f->offset + (f->symbol ? target_address(f, f->symbol, stretch) : 0);
      int32_t size = static_cast<int32_t>(target - (f->address + f->fixed_size));
      if (size < 0) {
        if (f->relax_size != 0xffffffffu) {
          const char *file = f->file;
          unsigned line = f->line;
          report_error_at(file, line, "attempt to .org backwards ignored");
        }
        f->relax_size = 0xffffffffu;
        return 0;
      }
      return static_cast<uint32_t>(size);
    }
    case frag_space: {
      if (first || f->symbol == nullptr) return f->relax_size == 0xffffffffu ? 0 : f->relax_size;
      asm_symbol *s = f->symbol;
      resolve_symbol_value(s);
      int32_t count = s->value.number;
      if (s->section != absolute_section) {
        report_error_at(f->file, f->line, ".space specifies non-absolute value");
        count = 0;
      } else if (count < 0) {
        report_warning(".space or .fill with negative value, ignored");
        count = 0;
      }
      f->symbol = nullptr;
      return static_cast<uint32_t>(count) * (f->variable_size ? f->variable_size : 1);
    }
    case frag_broken_word: {
      if (first) return 0;
      uint32_t size = f->relax_size;
      for (broken_word *b = broken_words; b; b = b->next) {
        if (b->stub_frag != f || b->added) continue;
        int32_t diff = static_cast<int32_t>(target_address(f, b->add, stretch) + b->addnum -
                                            target_address(f, b->sub, stretch));
        if (diff >= -32767 && diff <= 32766) continue;
        if (warn_long_displacement)
          report_warning(".word %s-%s+%s didn't fit", b->add->name, b->sub->name,
                         std::to_string(b->addnum).c_str());
        b->added = 1;
        if (f->subtype == 0) {
          f->subtype = 1;
          size += 2;
        }
        for (broken_word *c = b->next; c; c = c->next)
          if (c->stub_frag == f && !c->added && c->add->frag_of == b->add->frag_of &&
              c->add->value.number == b->add->value.number) {
            c->added = 2;
            c->shared = b;
          }
        size += 5;
      }
      return size;
    }
    default:
      report_fatal("Case value %ld unexpected at line %d of file \"%s\"\n", (long)f->kind, __LINE__,
                   __FILE__);
  }
}

static void relax_segment(section_info *section, frag *first) {
  uint32_t address = 0;
  relax_pass_number++;
  for (frag *f = first; f; f = f->next) {
    f->address = address;
    f->relax_pass = relax_pass_number;
    if (f->kind == frag_machine_dependent) {
      i386_estimate_jump_size(f, section);
      f->relax_size = f->kind == frag_machine_dependent ? 1 + i386_relax_table[f->subtype].growth : 0;
    } else
      f->relax_size = variable_part_size(f, 0, true);
    address += f->fixed_size + f->relax_size;
  }
  for (int pass = 0; pass < 1000; pass++) {
    relax_pass_number++;
    int32_t stretch = 0;
    bool changed = false;
    for (frag *f = first; f; f = f->next) {
      f->address += stretch;
      f->relax_pass = relax_pass_number;
      uint32_t old = f->relax_size == 0xffffffffu ? 0 : f->relax_size;
      uint32_t now = variable_part_size(f, stretch, false);
      if (f->kind != frag_org || f->relax_size != 0xffffffffu) f->relax_size = now;
      int32_t growth = static_cast<int32_t>(now - old);
      if (growth != 0) {
        stretch += growth;
        changed = true;
      }
    }
    if (!changed) break;
  }
}

static void cvt_frag_to_fill(section_info *section, frag *f) {
  switch (f->kind) {
    case frag_fill: break;
    case frag_machine_dependent:
      i386_convert_jump(section, f);
      AS_ASSERT(f->next == nullptr || f->next->address == f->address + f->fixed_size, "cvt_frag_to_fill");
      frag_make_fill(f);
      break;
    case frag_broken_word:
      if (f->subtype) f->fixed_size += 2;
      for (broken_word *b = broken_words; b; b = b->next)
        if (b->stub_frag == f && b->added == 1) f->fixed_size += 5;
      frag_make_fill(f);
      break;
    case frag_align_code:
    case frag_align:
    case frag_org:
    case frag_space: {
      uint32_t next_address = f->next ? f->next->address : f->address + f->fixed_size + f->relax_size;
      int32_t gap = static_cast<int32_t>(next_address - f->address - f->fixed_size);
      if (f->kind == frag_align_code) i386_fill_padding(f, gap);
      if (f->kind == frag_space && f->variable_size == 0) f->variable_size = 1;
      if (f->variable_size == 0) f->variable_size = 1;
      int32_t count = gap / static_cast<int32_t>(f->variable_size);
      if (count < 0) {
        report_error_at(f->file, f->line, "attempt to .org/.space backwards? (%ld)", (long)count);
        count = 0;
      }
      f->offset = count;
      f->kind = frag_fill;
      break;
    }
    default:
      report_fatal("Case value %ld unexpected at line %d of file \"%s\"\n", (long)f->kind, __LINE__,
                   __FILE__);
  }
}

void relax_and_size_seg(section_info *section) {
  frag *first = section->first_frag;
  if (first == nullptr) {
    section->size = 0;
    return;
  }
  relax_segment(section, first);
  frag *last = first;
  uint64_t bytes = 0;
  for (frag *f = first; f; f = f->next) {
    cvt_frag_to_fill(section, f);
    bytes += f->fixed_size + static_cast<uint64_t>(static_cast<uint32_t>(f->offset)) * f->variable_size;
    last = f;
  }
  if (bytes > section_size_limit(section))
    report_fatal("section %s is too large: %llu bytes", section->name.c_str(), static_cast<unsigned long long>(bytes));
  uint32_t size = last->address + last->fixed_size + static_cast<uint32_t>(last->offset) * last->variable_size;
  section->size = size;
  if (size != 0 && !section->is_bss) section->flags |= SEC_HAS_CONTENTS;
  if (section->fix_first != nullptr)
    section->flags |= SEC_RELOC;
  else
    section->flags &= ~SEC_RELOC;
}

static uint32_t symbol_address(asm_symbol *s) {
  resolve_symbol_value(s);
  return static_cast<uint32_t>(s->value.number);
}

// After relaxation: makes each 16-bit symbol difference (broken word) that
// fits a plain fix-up of its own section, and for those that did not fit
// writes the stub frags: a short jump over the stub, then a long jump to
// each word's target, the word itself becoming the difference to its jump
// (shared by the words with the same target).
void broken_words_place() {
  broken_word **link = &broken_words;
  while (*link) {
    broken_word *b = *link;
    if (b->added == 0) {
      // The fix-up belongs to the word's own section: settled there, it
      // stores the difference or reports why it cannot.
      section_info *save = now_section;
      now_section = b->section;
      fixup *f = fix_new_internal(b->frag_of, b->where, 2, b->add, b->sub, b->addnum, false, ZEL_RELOC_NONE);
      f->file = b->file;
      f->line = b->line;
      now_section = save;
      *link = b->next;
      continue;
    }
    link = &b->next;
  }
  frag *current_stub = nullptr;
  for (broken_word *b = broken_words; b; b = b->next) {
    if (b->stub_frag == current_stub) continue;
    current_stub = b->stub_frag;
    frag *f = current_stub;
    uint32_t table = f->address + f->opcode_index;
    int added = 0;
    for (broken_word *c = b; c; c = c->next)
      if (c->stub_frag == f && c->added == 1) added++;
    unsigned char *p = f->contents.data() + f->opcode_index;
    i386_short_jump(p, table, table + added * 5 + 2, f, nullptr);
    uint32_t stub = table + 2;
    p += 2;
    for (broken_word *c = b; c; c = c->next) {
      if (c->stub_frag != f || c->added != 1) continue;
      uint32_t value = stub - symbol_address(c->sub);
      number_to_chars_littleendian(c->frag_of->contents.data() + c->where, value, 2);
      for (broken_word *d = c->next; d; d = d->next)
        if (d->shared == c)
          number_to_chars_littleendian(d->frag_of->contents.data() + d->where, value, 2);
      i386_long_jump(p, stub, symbol_address(c->add) + c->addnum, f, c->add);
      stub += 5;
      p += 5;
    }
  }
}

// ---------------------------------------------------------------------------
// Object writing

static bool is_equated_to_undefined(const asm_symbol *s) {
  return s->value.op == O_symbol && s->value.add_symbol != nullptr && (s->flags & SYM_RESOLVED) &&
         (s->section == undefined_section || s->section == common_section) &&
         s->value.add_symbol != s;
}

// Rewrites the symbols of SECTION's unsettled fix-ups into what the object
// can carry: an equate of an undefined symbol plus a constant becomes that
// symbol, a defined symbol of a real section becomes the section's symbol
// with its offset added (when the fix-up may be adjusted), and an absolute
// fix-up gets the absolute symbol; the symbols kept are marked as used in
// relocations.
static void reduce_fixup_symbols(section_info *section) {
  for (fixup *f = section->fix_first; f; f = f->next) {
    if (f->flags & FIX_DONE) continue;
    // A symbol equated to an undefined or common symbol plus a constant
    // becomes that symbol, its constant going into the stored value.
    for (int depth = 0; depth < 100 && f->add_symbol && is_equated_to_undefined(f->add_symbol); depth++) {
      f->offset += f->add_symbol->value.number;
      f->add_symbol = f->add_symbol->value.add_symbol;
    }
    for (;;) {
      asm_symbol *s = f->add_symbol;
      if (s == nullptr) {
        f->add_symbol = &abs_symbol;
        break;
      }
      if ((s->flags & SYM_MRI_COMMON) || s->section == absolute_section) break;
      if (s->section == undefined_section || s->section == common_section ||
          (s->lib_flags & BSF_SECTION_SYM)) {
        s->flags |= SYM_USED_IN_RELOC;
        break;
      }
      if (!i386_fixup_adjustable(f)) {
        s->flags |= SYM_USED_IN_RELOC;
        break;
      }
      if (s->section == expr_section && s->value.op == O_add && s->value.add_symbol &&
          s->value.op_symbol && s->value.add_symbol->section == undefined_section &&
          s->value.op_symbol->section == absolute_section) {
        f->offset += s->value.op_symbol->value.number + s->value.number;
        f->add_symbol = s->value.add_symbol;
        continue;
      }
      if (!symbol_in_real_section(s)) {
        s->flags |= SYM_USED_IN_RELOC;
        break;
      }
      f->offset += symbol_address(s);
      f->add_symbol = section_symbol(s->section);
      f->add_symbol->flags |= SYM_USED_IN_RELOC;
      break;
    }
  }
}


// The symbols that go into the object, in order: resolves each symbol's
// value (a label's frag address added), turns an undefined symbol with a
// size into a common one, and drops the ones that are not wanted (local
// labels not used in relocations, equates of undefined symbols, symbols of
// MRI common sections).  Reports an undefined local label, a global symbol
// of a common section and a value that cannot be resolved.  Removes the
// dropped ones from the symbol list and marks the rest as written.
static std::vector<asm_symbol *> build_symbol_table() {
  for (asm_symbol *s = symbol_root; s;) {
    asm_symbol *next = s->next;
    bool keep = true;
    if (s->flags & SYM_MRI_COMMON) {
      if (S_IS_EXTERNAL(s)) report_error("%s: global symbols not supported in common sections", s->name);
      keep = false;
    }
    if (keep && strchr(s->name, '\002') && !symbol_is_defined(s))
      report_error("local label %s is not defined", local_label_describe(s->name).c_str());
    if (keep) {
      if (!(s->flags & SYM_RESOLVED)) {
        if (s->value.op == O_constant) {
          s->value.number += s->frag_of ? s->frag_of->address : 0;
          s->frag_of = &zero_address_frag;
          s->flags |= SYM_RESOLVED;
        } else {
          resolve_symbol_value(s);
        }
      }
      if (is_equated_to_undefined(s)) keep = false;
    }
    if (keep) {
      if (s->section == undefined_section && s->value.op == O_constant && s->value.number != 0)
        s->section = common_section;
      elf_symbol_pass(s);
      keep = S_IS_EXTERNAL(s) || symbol_is_weak(s) || !S_IS_LOCAL(s) || (s->flags & SYM_USED_IN_RELOC);
      if (s->section == reg_section || s->section == expr_section) keep = keep && (s->flags & SYM_USED_IN_RELOC);
    }
    if (keep) {
      if (s->value.op != O_constant && !(s->flags & SYM_RESOLVED)) {
        report_error("can't resolve value for symbol \"%s\"", s->name);
        s->flags |= SYM_RESOLVED;
      }
      s->lib_value = static_cast<uint32_t>(s->value.number);
    } else {
      symbol_list_remove(s);
    }
    s = next;
  }
  std::vector<asm_symbol *> table;
  for (asm_symbol *s = symbol_root; s; s = s->next) {
    s->flags |= SYM_WRITTEN;
    table.push_back(s);
  }
  symtab_handed_over = true;
  return table;
}

// Settles what it can of each fix-up of SECTION: differences of two symbols
// of one section, absolute symbols and pc-relative references within the
// section to a symbol that is not weak become constants stored into the
// code (i386_apply_fixup); what is left is relative to one symbol and
// needs a relocation.  Reports a
// negative of a non-absolute symbol, a difference across sections that no
// relocation expresses and a value too large for its field.  Marks the
// fix-ups done that need no relocation.
static void settle_fixups(section_info *section) {
  for (fixup *f = section->fix_first; f; f = f->next) {
    i386_validate_fixup(f);
    asm_symbol *add = f->add_symbol, *sub = f->sub_symbol;
    int32_t value = f->offset;
    bool pcrel = f->flags & FIX_PCREL;
    if (add && (add->flags & SYM_MRI_COMMON)) {
      value += add->value.number;
      add = add->value.add_symbol;
    }
    if (sub != nullptr) {
      resolve_symbol_value(sub);
      if (add == nullptr || add->section == absolute_section) {
        if (add != nullptr) {
          value += symbol_address(add);
          add = nullptr;
        }
        if (sub->section == absolute_section) {
          value -= sub->value.number;
          sub = nullptr;
        } else {
          report_error_at(f->file, f->line, "Negative of non-absolute symbol %s", sub->name);
        }
      } else if (add->section == sub->section && symbol_in_real_section(add)) {
        value += symbol_address(add) - symbol_address(sub);
        add = sub = nullptr;
        pcrel = false;
      } else if (sub->section == absolute_section) {
        value -= sub->value.number;
        sub = nullptr;
      } else if (f->reloc_code != ZEL_RELOC_GPREL16 && f->reloc_code != ZEL_RELOC_GPREL32) {
        char where[20];
        snprintf(where, sizeof where, "%u", f->frag_of->address + f->where);
        report_error_at(f->file, f->line, "Can't emit reloc {- %s-seg symbol \"%s\"} @ file address %s.",
                        sub->section->name.c_str(), sub->name, where);
      }
    }
    if (add != nullptr) {
      // A weak definition may lose to another unit's at link time: a
      // reference to it keeps its relocation even within its own section.
      if (add->section == section && pcrel && !symbol_is_weak(add) && !(f->flags & FIX_PLT) &&
          f->reloc_code != ZEL_RELOC_386_GOT32 &&
          f->reloc_code != ZEL_RELOC_386_PLT32 && f->reloc_code != ZEL_RELOC_386_GOTPC &&
          !(add->lib_flags & BSF_SECTION_SYM && add->section != section)) {
        value += symbol_address(add) - i386_pcrel_from(f);
        add = nullptr;
        pcrel = false;
      } else if (add->section == absolute_section) {
        value += symbol_address(add);
        add = nullptr;
      }
    }
    if (pcrel) {
      value -= i386_pcrel_from(f);
      if (add == nullptr) {
        add = &abs_symbol;
        abs_symbol.flags |= SYM_USED_IN_RELOC;
      }
    }
    f->add_symbol = add;
    f->sub_symbol = sub;
    if (pcrel) f->flags |= FIX_PCREL;
    else f->flags &= ~FIX_PCREL;
    if (f->size < 4 && !(f->flags & FIX_NO_OVERFLOW)) {
      int32_t high = value >> (8 * f->size);
      if (high != 0 && high != -1) {
        char where[20];
        snprintf(where, sizeof where, "%u", f->frag_of->address + f->where);
        report_error_at(f->file, f->line, "Value of %ld too large for field of %d bytes at %s", (long)value,
                        f->size, where);
      }
    }
    if (!(f->flags & FIX_DONE)) {
      i386_apply_fixup(f, &value, section);
      if (add == nullptr && !pcrel) f->flags |= FIX_DONE;
    }
  }
}

// Settles SECTION's fix-ups, hands the relocations that remain to the
// object writer (reporting those against symbols that cannot be resolved
// and pc-relative ones to absolute addresses), and writes the section's
// contents: each frag's fixed part (gathered into large writes) and its
// variable part repeated as often as it says.
static void write_relocs_and_contents(section_info *section) {
  settle_fixups(section);
  // Room for every relocation at once, rather than growing through copies.
  size_t left = 0;
  for (fixup *f = section->fix_first; f; f = f->next) left += !(f->flags & FIX_DONE);
  std::vector<output_reloc> relocs;
  relocs.reserve(left);
  for (fixup *f = section->fix_first; f; f = f->next) {
    if (f->flags & FIX_DONE) continue;
    asm_symbol *s = f->add_symbol;
    while (s != nullptr && is_equated_to_undefined(s)) s = s->value.add_symbol;
    int code = i386_reloc_code(f);
    AS_ASSERT(f->where + f->size <= f->frag_of->fixed_size + static_cast<uint32_t>(f->frag_of->offset) *
                                                                    f->frag_of->variable_size ||
                  f->where + f->size <= f->frag_of->contents.size(),
              "write_relocs");
    if (s != nullptr && !s->listed && !(s->lib_flags & BSF_SECTION_SYM) && s != &abs_symbol) {
      report_error_at(f->file, f->line, "can't resolve value for symbol \"%s\"", s->name);
      continue;
    }
    // A pc-relative field whose target turned out to be an absolute
    // address (a jump to a symbol equated to a number further down) would
    // need a relocation against no symbol, which the object file cannot
    // hold.
    if (s == &abs_symbol && (f->flags & FIX_PCREL)) {
      report_error_at(f->file, f->line, "pc-relative reference to an absolute address cannot be relocated");
      continue;
    }
    relocs.push_back({s, f->frag_of->address + f->where, code});
  }
  if (relocs.empty()) section->flags &= ~SEC_RELOC;
  output_section(section, relocs);
  if (!(section->flags & SEC_HAS_CONTENTS)) return;
  // Each fragment's fixed part, then its variable part as many times as
  // its repeat count says; short patterns go out 256 bytes at a time.
  // Fixed parts that follow each other are gathered and go out as one
  // write (a section holds a fragment for every relaxed jump).
  uint32_t offset = 0;
  unsigned char pattern[256];
  constexpr size_t GATHER_SIZE = 65536;
  std::vector<unsigned char> gathered;
  uint32_t gathered_at = 0;
  auto flush_gathered = [&]() {
    output_contents(section, gathered_at, gathered.data(), static_cast<uint32_t>(gathered.size()), false);
    gathered.clear();
  };
  for (frag *f = section->first_frag; f; f = f->next) {
    AS_ASSERT(f->kind == frag_fill, "write_contents");
    if (gathered.size() + f->fixed_size > GATHER_SIZE) flush_gathered();
    if (gathered.empty()) gathered_at = offset;
    gathered.insert(gathered.end(), f->contents.data(), f->contents.data() + f->fixed_size);
    offset += f->fixed_size;
    AS_ASSERT(f->offset >= 0, "write_contents");
    uint32_t count = static_cast<uint32_t>(f->offset), size = f->variable_size;
    if (count == 0 || size == 0) continue;
    flush_gathered();
    const unsigned char *part = f->contents.data() + f->fixed_size;
    if (size <= 256) {
      uint32_t per_chunk = 256 / size;
      for (uint32_t k = 0; k < per_chunk; k++) memcpy(pattern + k * size, part, size);
      while (count > 0) {
        uint32_t n = count < per_chunk ? count : per_chunk;
        output_contents(section, offset, pattern, n * size, true);
        offset += n * size;
        count -= n;
      }
    } else {
      for (; count > 0; count--, offset += size) output_contents(section, offset, part, size, false);
    }
  }
  flush_gathered();
}

// Writes the object file from what was assembled: stops with a fatal error
// after errors (or, with -Z, warns and goes on), closes every frag chain,
// joins each section's chains (with -R the data into the text section),
// relaxes and sizes the sections, places the broken words, resolves the
// symbols and the fix-ups' symbols, builds the symbol table, and writes the
// relocations and contents of every section.
void write_object() {
  int errors = errors_counted(), warnings = warnings_counted();
  if (errors || (keep_on_errors && warnings)) {
    if (keep_on_errors)
      report_warning("%d error%s, %d warning%s, generating bad object file.\n", errors,
                     errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
    else
      report_fatal("%d error%s, %d warning%s, no object file generated.\n", errors, errors == 1 ? "" : "s",
                   warnings, warnings == 1 ? "" : "s");
  }
  for (frag_chain *c = chain_list; c; c = c->next) {
    subseg_switch(c->section, c->subsection);
    frag_pad_to_alignment(0, 0x90);
    frag_make_fill(now_frag);
  }
  int index = 0;
  for (section_info *s = section_list; s; s = s->next) {
    s->index = index++;
    frag *last = nullptr;
    fixup *fix_last = nullptr;
    // A section's chains stand together in the list from its first one.
    for (frag_chain *c = s->first_chain; c && c->section == s; c = c->next) {
      if (last) last->next = c->first;
      else s->first_frag = c->first;
      last = c->last;
      if (c->fix_first) {
        if (fix_last) fix_last->next = c->fix_first;
        else s->fix_first = c->fix_first;
        fix_last = c->fix_last;
      }
    }
    s->fix_last = fix_last;
  }
  chains_joined = true;
  if (data_in_text && data_section->first_frag != nullptr) {
    frag *last = text_section->first_frag;
    while (last && last->next) last = last->next;
    if (last) last->next = data_section->first_frag;
    else text_section->first_frag = data_section->first_frag;
    data_section->first_frag = nullptr;
    if (data_section->fix_first) {
      if (text_section->fix_last) text_section->fix_last->next = data_section->fix_first;
      else text_section->fix_first = data_section->fix_first;
      text_section->fix_last = data_section->fix_last;
      data_section->fix_first = data_section->fix_last = nullptr;
    }
  }
  for (section_info *s = section_list; s; s = s->next) {
    now_section = s;
    relax_and_size_seg(s);
  }
  broken_words_place();
  for (asm_symbol *s = symbol_root; s; s = s->next)
    if (!(s->flags & SYM_RESOLVED)) resolve_symbol_value(s);
  for (section_info *s = section_list; s; s = s->next) reduce_fixup_symbols(s);
  std::vector<asm_symbol *> table = build_symbol_table();
  output_set_symbol_table(table);
  elf_file_pass();
  for (section_info *s = section_list; s; s = s->next) {
    now_section = s;
    write_relocs_and_contents(s);
  }
}

}  // namespace assembler
