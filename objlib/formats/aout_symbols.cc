// The symbol table, string table and relocations of a.out-dov files, the
// relocation types and the source-line lookup through stabs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "objlib/file/internal.h"
#include "objlib/formats/aout.h"

namespace objlib {

namespace {

// A table with more entries than this leaves zel_aout_read_compact_symbols as raw 12-byte entries;
// a table of exactly this many still takes the generic form. zel_aout_compact_to_symbol makes the
// same comparison to learn what an entry pointer points at, so both tests must stay alike.
constexpr uint32_t RAW_SYMBOL_LIMIT = 41665;

// MASK is given once and fills two neighbouring fields of the record. The overflow rule and the
// partial flag differ between rows, so they are spelled out in each one.
#define STD_TYPE(number, name, size, bits, pcrel, overflow, partial, mask) \
  { number, 0, size, bits, pcrel, 0, overflow, nullptr, name, partial, mask, mask, false }
// The type number 0xffffffff marks a slot without a type. The name is null as well, so a slot must
// be tested for this number before its other fields are used.
#define EMPTY_TYPE \
  { 0xffffffffu, 0, 0, 0, false, 0, OVERFLOW_NONE, nullptr, nullptr, false, 0, 0, false }

// The position in the table matters: read_section_relocs builds the index from an entry's flag
// bits, the length giving 0 to 3, the pc-relative bit adding 4, the base-relative bit 8, the
// jump-table bit 16 and the relative bit 32. So DISP32 sits at 2 + 4 = 6 and BASE32 at 2 + 8 = 10.
// The empty rows hold the places of unused combinations; removing one would shift the types after
// it.
const zel_reloc_type_info std_types[41] = {
    STD_TYPE(0, "8", 0, 8, false, OVERFLOW_BITFIELD, true, 0xff),
    STD_TYPE(1, "16", 1, 16, false, OVERFLOW_BITFIELD, true, 0xffff),
    STD_TYPE(2, "32", 2, 32, false, OVERFLOW_BITFIELD, true, 0xffffffff),
    STD_TYPE(3, "64", 4, 64, false, OVERFLOW_BITFIELD, true, 0xdeaddead),
    STD_TYPE(4, "DISP8", 0, 8, true, OVERFLOW_SIGNED, true, 0xff),
    STD_TYPE(5, "DISP16", 1, 16, true, OVERFLOW_SIGNED, true, 0xffff),
    STD_TYPE(6, "DISP32", 2, 32, true, OVERFLOW_SIGNED, true, 0xffffffff),
    STD_TYPE(7, "DISP64", 4, 64, true, OVERFLOW_SIGNED, true, 0xfeedface),
    STD_TYPE(8, "GOT_REL", 2, 0, false, OVERFLOW_BITFIELD, false, 0),
    STD_TYPE(9, "BASE16", 1, 16, false, OVERFLOW_BITFIELD, false, 0xffffffff),
    STD_TYPE(10, "BASE32", 2, 32, false, OVERFLOW_BITFIELD, false, 0xffffffff),
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    STD_TYPE(16, "JMP_TABLE", 2, 0, false, OVERFLOW_BITFIELD, false, 0),
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    STD_TYPE(32, "RELATIVE", 2, 0, false, OVERFLOW_BITFIELD, false, 0),
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    EMPTY_TYPE,
    STD_TYPE(40, "BASEREL", 2, 0, false, OVERFLOW_BITFIELD, false, 0),
};
#undef STD_TYPE
#undef EMPTY_TYPE

// Expects the type bits without the external bit, as the caller masks them. For stabs the same
// bits name the segment: N_SLINE is 0x44, and 0x44 & 0x1e = 0x04 gives .text, while N_LCSYM, 0x28,
// gives .bss. Bits that name no segment fall back to the absolute section.
zel_section *section_of_bits(zel_aout_data *t, uint8_t bits) {
  switch (bits) {
    case AOUT_TEXT:
      return t->text_section;
    case AOUT_DATA:
      return t->data_section;
    case AOUT_BSS:
      return t->bss_section;
    default:
      return &zel_abs_section;
  }
}

// The section, flags and value of a symbol from its entry's type byte.
void symbol_from_entry(zel *file, zel_aout_symbol *s) {
  zel_aout_data *t = zel_aout_tdata(file);
  zel_symbol &sym = s->symbol;
  uint8_t type = s->type;
  // These types must be caught before aout_meaning_of, which would take them for plain absolute
  // symbols through its default case. AOUT_FN (0x1f) has no stab bit, so it needs a test of its
  // own, and it belongs to .text.
  if (aout_is_debugging(type) || type == AOUT_FN) {
    zel_section *section =
        type == AOUT_FN ? t->text_section : section_of_bits(t, type & AOUT_TYPE_BITS);
    sym.flags = SYM_DEBUGGING;
    sym.section = section;
    // Values in memory are relative to their section; entry_from_symbol adds the address back when
    // the symbol is written.
    sym.value -= section->vma;
    return;
  }
  // The value still is the one from the file here, which the lookup needs to tell a common symbol
  // from an undefined one. For example, type 0x05 with value 0x1040 in a .text at 0x1020 ends as a
  // SYM_GLOBAL symbol of .text with value 0x20.
  aout_type_meaning m = aout_meaning_of(type, sym.value);
  uint32_t flags = m.flags;
  if (m.visible) flags |= (type & AOUT_EXT) ? SYM_GLOBAL : SYM_LOCAL;
  sym.section = zel_aout_place_section(file, m.place);
  // The set types join the flags already in the record, so a record must come in zeroed, as both
  // callers of translate_symbols arrange.
  sym.flags = m.added ? sym.flags | flags : flags;
  if (m.relative) sym.value -= sym.section->vma;
}

// Decodes COUNT 12-byte entries into RECORDS: the name offset in bytes 0 to 3, the type in 4, the
// other byte in 5, the description in 6 and 7, the value in 8 to 11. Names are not copied but
// point into STRINGS, which must therefore live as long as the records. The first name offset
// outside the table ends the work with false, and the records filled so far are then of no use.
bool translate_symbols(zel *file, zel_aout_symbol *records, const uint8_t *entries, uint32_t count,
                       const char *strings, uint32_t string_size) {
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t *e = entries + i * AOUT_SYMBOL_SIZE;
    zel_aout_symbol *s = &records[i];
    uint32_t offset = file->target->header_get32(e);
    s->symbol.owner = file;
    // Offsets count from the start of the string table, whose first four bytes are its size, so no
    // name starts at 0 and that value can mean an unnamed symbol.
    if (offset == 0) {
      s->symbol.name = "";
    } else {
      // Being inside the table is enough for the name to end inside it too, since
      // zel_aout_read_external_symbols puts a zero in the table's last byte.
      if (strings == nullptr || offset >= string_size) return false;
      s->symbol.name = strings + offset;
    }
    s->symbol.value = static_cast<zel_vma>(file->target->header_get_signed32(e + 8));
    s->description = static_cast<int16_t>(file->target->header_get16(e + 6));
    s->other = static_cast<int8_t>(e[5]);
    s->type = e[4];
    s->symbol.user_word = 0;
    // Must come last: it reads the type and adjusts the value stored just above.
    symbol_from_entry(file, s);
  }
  return true;
}

// Decodes the whole symbol table once and keeps it in the file's record; the symbol table slots go
// through here first. A non-null symbols pointer means the work is done, and a failure leaves it
// null so that a later call can try again.
bool read_symbols(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  if (t->symbols != nullptr) return true;
  // Remembers whether the raw entries were there before this call. If they were, they stay for
  // whoever loaded them; if not, they are dropped at the end, being fully decoded by then.
  bool held = t->external_symbols != nullptr;
  if (!zel_aout_read_external_symbols(file)) return false;
  uint32_t count = t->external_symbol_count;
  // An empty table still gets one record: calloc of nothing may return null, which would look like
  // a lack of memory here and like a table not yet read on the next call.
  auto *records =
      static_cast<zel_aout_symbol *>(std::calloc(count == 0 ? 1 : count, sizeof(zel_aout_symbol)));
  if (records == nullptr) {
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return false;
  }
  if (!translate_symbols(file, records, t->external_symbols, count, t->external_strings,
                         t->external_string_size)) {
    std::free(records);
    return false;
  }
  file->symbol_count = count;
  t->symbols = records;
  // The strings are kept in either case, because the records' names point into them. The entry
  // count stays too; the compact symbol routines compare it with the limit.
  if (!held) {
    std::free(t->external_symbols);
    t->external_symbols = nullptr;
  }
  return true;
}

// The type byte and value of an output symbol; false for a symbol the
// format cannot hold.
bool entry_from_symbol(zel *file, const zel_symbol *symbol, uint8_t *type, zel_vma *value) {
  // TYPE works both ways: it comes in as the symbol's own a.out type, or 0 for a symbol of another
  // format, and goes out as the byte to write. The section gives a first type, which the symbol's
  // flags then refine in an order that matters.
  const zel_section *section = symbol->section;
  if (section == nullptr) {
    zel_error_handler("%s: can not represent section for symbol `%s' in a.out object file format",
                      file->filename, symbol->name != nullptr ? symbol->name : "*unknown*");
    zel_set_error_code(ZEL_ERROR_NONREPRESENTABLE_SECTION);
    return false;
  }
  zel_vma offset = 0;
  // A symbol of an input section is written in terms of the section it was placed in. With value
  // 0x10, an output offset of 0x200 and an output section at 0x1020, the value written is 0x1230.
  if (section->output_section != nullptr) {
    offset = section->output_offset;
    section = section->output_section;
  }
  zel_aout_data *t = zel_aout_tdata(file);
  uint8_t own = *type;
  // Only the external and stab bits of the old byte survive; the segment bits are worked out anew,
  // as the section may have changed since the symbol was read.
  uint8_t kept = own & (AOUT_EXT | AOUT_STAB);
  // Undefined and common symbols share one type byte; the value tells them apart when read back.
  // The three segments are matched by pointer and then by name, so a section that is not the one
  // recorded for this file is still accepted when its name fits.
  if (zel_is_abs_section(section))
    *type = kept | AOUT_ABS;
  else if (zel_is_und_section(section) || zel_is_com_section(section))
    *type = AOUT_UNDF | AOUT_EXT;
  else if (zel_is_ind_section(section))
    *type = AOUT_INDR;
  else if (section == t->text_section || std::strcmp(section->name, ".text") == 0)
    *type = kept | AOUT_TEXT;
  else if (section == t->data_section || std::strcmp(section->name, ".data") == 0)
    *type = kept | AOUT_DATA;
  else if (section == t->bss_section || std::strcmp(section->name, ".bss") == 0)
    *type = kept | AOUT_BSS;
  else {
    zel_error_handler("%s: can not represent section `%s' in a.out object file format",
                      file->filename, section->name);
    zel_set_error_code(ZEL_ERROR_NONREPRESENTABLE_SECTION);
    return false;
  }
  *value = symbol->value + section->vma + offset;
  if (symbol->flags & SYM_WARNING) *type = AOUT_WARNING;
  // A debugging symbol gets its own byte back untouched, since its bits carry the kind of stab.
  // This also overrides the warning type set just above for a symbol that carries both flags.
  if (symbol->flags & SYM_DEBUGGING)
    *type = own;
  else if (symbol->flags & SYM_GLOBAL)
    *type |= AOUT_EXT;
  if (symbol->flags & SYM_CONSTRUCTOR) {
    switch (own) {
      case AOUT_ABS:
        *type = AOUT_SETA;
        break;
      case AOUT_TEXT:
        *type = AOUT_SETT;
        break;
      case AOUT_DATA:
        *type = AOUT_SETD;
        break;
      case AOUT_BSS:
        *type = AOUT_SETB;
        break;
      default:
        break;
    }
  }
  // Comes last because it replaces the whole byte: the weak types are numbers of their own without
  // an external bit. An external text symbol, 0x05, has type bits 0x04 and becomes AOUT_WEAKT,
  // 0x0f.
  if (symbol->flags & SYM_WEAK) {
    switch (*type & AOUT_TYPE_BITS) {
      case AOUT_UNDF:
        *type = AOUT_WEAKU;
        break;
      case AOUT_TEXT:
        *type = AOUT_WEAKT;
        break;
      case AOUT_DATA:
        *type = AOUT_WEAKD;
        break;
      case AOUT_BSS:
        *type = AOUT_WEAKB;
        break;
      default:
        *type = AOUT_WEAKA;
        break;
    }
  }
  return true;
}

// Reads the relocations of SECTION (.text or .data; .bss has none, any other
// section is an invalid operation) from the file once, each entry's type
// from its flag bits (an unknown one taken as a plain 32-bit field after an
// assertion message), its symbol from SYMBOLS when external, else the
// section symbol of the segment it names with the segment's address taken
// off the addend. False with the error set when the table does not fit the
// file, a read fails or memory runs out; a constructor section reads none.
bool read_section_relocs(zel *file, zel_section *section, zel_symbol **symbols) {
  // The array hangs on the section once read, and later calls return it as it is, whatever SYMBOLS
  // they pass.
  if (section->relocations != nullptr || (section->flags & SEC_CONSTRUCTOR)) return true;
  zel_aout_data *t = zel_aout_tdata(file);
  uint32_t size;
  if (section == t->text_section)
    size = t->exec_header->text_relocs;
  else if (section == t->data_section)
    size = t->exec_header->data_relocs;
  else if (section == t->bss_section)
    size = 0;
  else {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  // A size that is no multiple of 8 loses its incomplete last entry: 20 bytes give two
  // relocations.
  uint32_t count = size / AOUT_RELOC_SIZE;
  if (count == 0) return true;
  // The size comes from the header, so it is held against the file before any memory is asked for.
  if (!zel_file_range_ok(file, static_cast<uint32_t>(section->reloc_file_position), size))
    return false;
  if (zel_file_seek(file, section->reloc_file_position, SEEK_SET) != 0) return false;
  auto *relocs = static_cast<zel_reloc *>(std::calloc(count, sizeof(zel_reloc)));
  auto *buffer = static_cast<uint8_t *>(std::malloc(size));
  // Either allocation may have failed alone; free accepts null, so both can be released without
  // asking which.
  if (relocs == nullptr || buffer == nullptr) {
    std::free(relocs);
    std::free(buffer);
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return false;
  }
  if (zel_file_read(buffer, 1, size, file) != size) {
    std::free(relocs);
    std::free(buffer);
    return false;
  }
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t *e = buffer + i * AOUT_RELOC_SIZE;
    zel_reloc &r = relocs[i];
    r.address = file->target->header_get32(e);
    // The symbol or segment number takes three bytes, low byte first, whatever byte order the
    // target's header routines use. zel_aout_write_section_relocs stores it the same way.
    uint32_t number = e[4] | (e[5] << 8) | (e[6] << 16);
    uint8_t bits = e[7];
    // Turns the flag byte into a slot of std_types. 0x05 has length 2 and the pc-relative bit, so
    // the slot is 2 + 4 = 6, DISP32; 0x14 has length 2 and the base-relative bit, so it is 2 + 8 =
    // 10, BASE32.
    unsigned index = ((bits >> 1) & 3) + 4 * (bits & 1) + 8 * ((bits >> 4) & 1) +
                     16 * ((bits >> 5) & 1) + 32 * ((bits >> 6) & 1);
    // The flag bits can make an index up to 63, so the range must be tested before the table is
    // looked at.
    if (index > 40 || std_types[index].type_number == 0xffffffffu) {
      // An entry of no known type: taken as a plain 32-bit field.
      zel_assertion_failed("aoutx", __LINE__);
      index = 2;
    }
    r.type = &std_types[index];
    // A base-relative entry names a symbol by its index even when its external bit is clear.
    bool external = (bits & AOUT_RELOC_EXTERN) != 0 || (bits & AOUT_RELOC_BASEREL) != 0;
    // Without a symbol array, or with an index past its end, the entry is tied to the absolute
    // section instead: 2 is AOUT_ABS, which matches none of the segment numbers below.
    if (external && (symbols == nullptr || number >= file->symbol_count)) {
      external = false;
      number = 2;
    }
    if (external) {
      // The pointer leads into the caller's array, not to the symbol itself. As the relocations
      // stay with the section, that array must live as long as they are in use.
      r.symbol_pointer = &symbols[number];
      r.addend = 0;
    } else {
      // A segment is named by its symbol type with or without the external bit, hence the pairs of
      // numbers.
      zel_section *target = number == 4 || number == 5   ? t->text_section
                            : number == 6 || number == 7 ? t->data_section
                            : number == 8 || number == 9 ? t->bss_section
                                                         : &zel_abs_section;
      r.symbol_pointer = target->symbol_pointer;
      // For a .data at 0x20000 the addend becomes minus 0x20000, in the arithmetic of zel_vma.
      r.addend = 0 - target->vma;
    }
  }
  std::free(buffer);
  // The array is attached to the section only when each entry is filled in, so a failure above
  // leaves the section as unread.
  section->relocations = relocs;
  section->reloc_count = count;
  return true;
}

}  // namespace

// Loads the raw entries and the string table, each only if its pointer is still null. After
// read_symbols has dropped the entries, or a caller has taken them over, the next call reads the
// entries again and leaves the strings, and the names pointing into them, alone. A file without
// symbols succeeds with both pointers null.
bool zel_aout_read_external_symbols(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  const uint32_t size = t->exec_header->symbols;
  if (t->external_symbols == nullptr) {
    uint32_t count = size / AOUT_SYMBOL_SIZE;
    if (count != 0) {
      if (!zel_file_range_ok(file, static_cast<uint32_t>(t->symbol_file_position), size))
        return false;
      // The product cannot overflow: the count came from dividing a 32-bit size by the same 12.
      auto *buffer = static_cast<uint8_t *>(std::malloc(count * AOUT_SYMBOL_SIZE));
      if (buffer == nullptr) {
        zel_set_error_code(ZEL_ERROR_NO_MEMORY);
        return false;
      }
      if (zel_file_seek(file, t->symbol_file_position, SEEK_SET) != 0 ||
          zel_file_read(buffer, 1, count * AOUT_SYMBOL_SIZE, file) != count * AOUT_SYMBOL_SIZE) {
        std::free(buffer);
        return false;
      }
      t->external_symbols = buffer;
    }
    t->external_symbol_count = count;
  }
  if (t->external_strings == nullptr && size != 0) {
    uint8_t head[4];
    if (zel_file_seek(file, t->string_file_position, SEEK_SET) != 0 ||
        zel_file_read(head, 1, 4, file) != 4)
      return false;
    // The size word at the start of the table counts itself, so an empty table says 4 and a
    // smaller number cannot be right.
    uint32_t n = file->target->header_get32(head);
    if (n < 4 || !zel_file_range_ok(file, static_cast<uint32_t>(t->string_file_position), n)) {
      zel_set_error_code(ZEL_ERROR_FILE_TRUNCATED);
      return false;
    }
    // The extra byte is added in 64 bits, so that the largest 32-bit size does not wrap to zero.
    auto *strings = static_cast<char *>(std::malloc(uint64_t{n} + 1));
    if (strings == nullptr) {
      zel_set_error_code(ZEL_ERROR_NO_MEMORY);
      return false;
    }
    // The file already stands behind the size word. Leaving its four bytes free in the buffer
    // keeps the offsets of the symbol entries usable as indexes without correction.
    if (zel_file_read(strings + 4, 1, n - 4, file) != n - 4) {
      std::free(strings);
      return false;
    }
    strings[0] = '\0';
    // Ends a last name that has no terminator in the file, at the cost of its last character;
    // translate_symbols relies on this when it accepts any offset below the table's size.
    strings[n - 1] = '\0';
    strings[n] = '\0';
    t->external_strings = strings;
    t->external_string_size = n;
  }
  return true;
}

// Reads the symbols to learn their number, so zel_aout_read_symtab afterwards finds them cached.
// The extra cell is for the null that ends the array: three symbols need four cells.
long zel_aout_symtab_bound(zel *file) {
  if (!read_symbols(file)) return -1;
  return static_cast<long>(file->symbol_count + 1) * static_cast<long>(sizeof(zel_symbol *));
}

// ARRAY must have the room zel_aout_symtab_bound asks for. The pointers lead into the file's own
// records and hold until zel_aout_free_cached_data releases them.
long zel_aout_read_symtab(zel *file, zel_symbol **array) {
  if (!read_symbols(file)) return -1;
  zel_aout_data *t = zel_aout_tdata(file);
  for (uint32_t i = 0; i < file->symbol_count; i++) array[i] = &t->symbols[i].symbol;
  array[file->symbol_count] = nullptr;
  return file->symbol_count;
}

zel_symbol *zel_aout_make_empty_symbol(zel *file) {
  auto *s = static_cast<zel_aout_symbol *>(zel_file_alloc_zeroed(file, sizeof(zel_aout_symbol)));
  if (s == nullptr) return nullptr;
  s->symbol.owner = file;
  return &s->symbol;
}

// HOW selects the name alone (0), the a.out fields in hexadecimal (1) or the full line (2);
// another value prints nothing. The symbol must be part of an a.out record, as its fields are read
// without a check.
void zel_aout_print_symbol(zel *, FILE *stream, zel_symbol *symbol, int how) {
  auto *s = reinterpret_cast<zel_aout_symbol *>(symbol);
  switch (how) {
    case 0:
      if (symbol->name != nullptr) std::fprintf(stream, "%s", symbol->name);
      break;
    case 1:
      // The masks undo sign extension: a description of -1 prints as ffff, not as ffffffff.
      std::fprintf(stream, "%4x %2x %2x", static_cast<unsigned>(s->description) & 0xffff,
                   static_cast<unsigned>(s->other) & 0xff, s->type);
      break;
    case 2:
      zel_print_symbol_value_flags(stream, symbol);
      std::fprintf(stream, " %-5s %04x %02x %02x",
                   symbol->section != nullptr ? symbol->section->name : "",
                   static_cast<unsigned>(s->description) & 0xffff,
                   static_cast<unsigned>(s->other) & 0xff, s->type);
      if (symbol->name != nullptr) std::fprintf(stream, " %s", symbol->name);
      break;
    default:
      break;
  }
}

void zel_aout_symbol_info(zel *, zel_symbol *symbol, zel_symbol_info *info) {
  zel_fill_symbol_info(symbol, info);
  // The generic routine has classified the symbol unless it left '?'. Those symbols are shown as
  // stabs, with class '-' and their raw fields.
  if (info->class_letter != '?') return;
  auto *s = reinterpret_cast<zel_aout_symbol *>(symbol);
  info->class_letter = '-';
  info->stab_type = s->type;
  info->stab_other = s->other;
  info->stab_description = s->description;
  info->stab_type_name = zel_stab_type_name(s->type);
  if (info->stab_type_name == nullptr) {
    // A type without a name is shown as its decimal number, 0x33 as "(51)". The buffer is shared
    // by all calls, so the text holds until the next unnamed type is asked about.
    static char buffer[16];
    std::snprintf(buffer, sizeof buffer, "(%d)", s->type);
    info->stab_type_name = buffer;
  }
}

void *zel_aout_get_line_numbers(zel *, zel_symbol *) { return nullptr; }

// Small tables go to the generic routine. A large one is given out as it was read, 12 bytes an
// element, which spares building a full record for each symbol; the caller turns entries into
// symbols one at a time with zel_aout_compact_to_symbol.
long zel_aout_read_compact_symbols(zel *file, bool dynamic, void **array, unsigned *element_size) {
  if (!dynamic) {
    if (!zel_aout_read_external_symbols(file)) return -1;
    zel_aout_data *t = zel_aout_tdata(file);
    if (t->external_symbol_count > RAW_SYMBOL_LIMIT) {
      *array = t->external_symbols;
      *element_size = AOUT_SYMBOL_SIZE;
      // The caller now owns the entries. Clearing the pointer keeps zel_aout_free_cached_data from
      // freeing them a second time, while the count stays behind to mark the table as a raw one.
      t->external_symbols = nullptr;
      return t->external_symbol_count;
    }
  }
  return zel_generic_read_compact_symbols(file, dynamic, array, element_size);
}

// In the raw case SYMBOL must be the head of a full a.out record, such as
// zel_aout_make_empty_symbol gives, since the whole record is overwritten. The string table must
// still be loaded, because the name will point into it.
zel_symbol *zel_aout_compact_to_symbol(zel *file, bool dynamic, const void *entry,
                                       zel_symbol *symbol) {
  zel_aout_data *t = zel_aout_tdata(file);
  if (!dynamic && t->external_symbol_count > RAW_SYMBOL_LIMIT) {
    auto *s = reinterpret_cast<zel_aout_symbol *>(symbol);
    // A caller may use one record for many entries. Clearing it keeps the flags of the previous
    // symbol from mixing with those of a set type, which are added to what is there.
    std::memset(s, 0, sizeof *s);
    if (!translate_symbols(file, s, static_cast<const uint8_t *>(entry), 1, t->external_strings,
                           t->external_string_size))
      return nullptr;
    return symbol;
  }
  return zel_generic_compact_to_symbol(file, dynamic, entry, symbol);
}

// The room for the pointers zel_aout_read_relocs stores, with one cell more for the closing null:
// 24 bytes of entries make three relocations and four cells. The .bss section needs the null
// alone.
long zel_aout_reloc_bound(zel *file, zel_section *section) {
  zel_aout_data *t = zel_aout_tdata(file);
  if (file->kind != ZEL_OBJECT || t == nullptr) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return -1;
  }
  const long cell = static_cast<long>(sizeof(zel_reloc *));
  if (section->flags & SEC_CONSTRUCTOR) return (section->reloc_count + 1) * cell;
  if (section == t->text_section || section == t->data_section) {
    // A table the file cannot hold is refused here, before callers make room
    // for it.
    uint32_t size =
        section == t->text_section ? t->exec_header->text_relocs : t->exec_header->data_relocs;
    if (size != 0 &&
        !zel_file_range_ok(file, static_cast<uint32_t>(section->reloc_file_position), size))
      return -1;
    return (size / AOUT_RELOC_SIZE + 1) * cell;
  }
  if (section == t->bss_section) return cell;
  zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
  return -1;
}

long zel_aout_read_relocs(zel *file, zel_section *section, zel_reloc **array,
                          zel_symbol **symbols) {
  zel_aout_data *t = zel_aout_tdata(file);
  // Answered before read_section_relocs, as there is nothing in the file to read for .bss.
  if (section == t->bss_section) {
    array[0] = nullptr;
    return 0;
  }
  if (!read_section_relocs(file, section, symbols)) return -1;
  // The pointers lead into the array kept on the section, so they end with it when the cached data
  // is freed.
  for (uint32_t i = 0; i < section->reloc_count; i++) array[i] = &section->relocations[i];
  array[section->reloc_count] = nullptr;
  return section->reloc_count;
}

const zel_reloc_type_info *zel_aout_target_type(unsigned index) {
  if (index > 40 || std_types[index].type_number == 0xffffffffu) return nullptr;
  return &std_types[index];
}

const zel_reloc_type_info *zel_aout_type_for_code(zel *file, zel_reloc_code code) {
  // The constructor code stands for a field as wide as an address; without a known architecture it
  // is taken as 32 bits, which leads to slot 2.
  if (code == ZEL_RELOC_CTOR) {
    int bits = file->arch != nullptr ? file->arch->bits_per_address : 32;
    code = bits == 64 ? ZEL_RELOC_64 : ZEL_RELOC_32;
  }
  switch (code) {
    case ZEL_RELOC_16:
      return &std_types[1];
    case ZEL_RELOC_32:
      return &std_types[2];
    case ZEL_RELOC_8_PCREL:
      return &std_types[4];
    case ZEL_RELOC_16_PCREL:
      return &std_types[5];
    case ZEL_RELOC_32_PCREL:
      return &std_types[6];
    case ZEL_RELOC_16_BASEREL:
      return &std_types[9];
    case ZEL_RELOC_32_BASEREL:
      return &std_types[10];
    default:
      return nullptr;
  }
}

bool zel_aout_write_string_table(zel *file, zel_string_table *table) {
  uint8_t head[4];
  // The stored size includes the size word itself, so an empty table is written as 4, the least
  // the reader accepts.
  file->target->header_put32(zel_string_table_size(table) + 4, head);
  return zel_file_write(head, 1, 4, file) == 4 && zel_string_table_write(file, table);
}

// Writes the symbols of a file being written (output_symbols) as a.out
// entries, each symbol's index kept in its user_word, then the string table
// (names shared unless the traditional format is asked for). An a.out
// symbol keeps its own type, other and description; the others get theirs
// from their section and flags. False when a write fails, memory runs out or
// a symbol cannot be written.
bool zel_aout_write_symbols(zel *file) {
  // Writes from the current position, which zel_aout_dov_write_object has set to the symbol
  // position. The string table follows the last entry directly, where zel_aout_positions expects
  // it.
  zel_string_table *strings = zel_string_table_create();
  if (strings == nullptr) return false;
  bool hash = !(file->file_flags & ZEL_TRADITIONAL_FORMAT);
  for (uint32_t i = 0; i < file->symbol_count; i++) {
    zel_symbol *symbol = file->output_symbols[i];
    uint8_t entry[AOUT_SYMBOL_SIZE] = {};
    uint32_t name = 0;
    if (symbol->name != nullptr && symbol->name[0] != '\0') {
      uint32_t offset = zel_string_table_add(strings, symbol->name, hash, false);
      if (offset == 0xffffffffu) {
        zel_string_table_free(strings);
        return false;
      }
      // The string table counts from its first name, the file from the size word before it: a name
      // added at 0 is recorded as 4. An unnamed symbol keeps the 0.
      name = offset + 4;
    }
    uint8_t type = 0;
    // Guards the cast below: a symbol of another format is not part of an a.out record. Such a
    // symbol starts from type 0, with the description and other byte left at zero.
    if (symbol->owner != nullptr && symbol->owner->target->flavour == file->target->flavour) {
      auto *s = reinterpret_cast<zel_aout_symbol *>(symbol);
      file->target->header_put16(static_cast<uint16_t>(s->description), entry + 6);
      entry[5] = static_cast<uint8_t>(s->other);
      type = s->type;
    }
    zel_vma value;
    if (!entry_from_symbol(file, symbol, &type, &value)) {
      zel_string_table_free(strings);
      return false;
    }
    file->target->header_put32(name, entry);
    entry[4] = type;
    file->target->header_put32(value, entry + 8);
    if (zel_file_write(entry, 1, sizeof entry, file) != sizeof entry) {
      zel_string_table_free(strings);
      return false;
    }
    // The relocations name their symbols by this index, so the symbols have to be written before
    // them, as zel_aout_dov_write_object does.
    symbol->user_word = i;
  }
  bool ok = zel_aout_write_string_table(file, strings);
  zel_string_table_free(strings);
  return ok;
}

// Builds the section's entries in memory and writes them in one piece at the current position,
// which the caller has set. An entry has room for an address, a number and flag bits but not for
// an addend, so the relocation's addend is not looked at.
bool zel_aout_write_section_relocs(zel *file, zel_section *section) {
  if (section->reloc_count == 0 || section->output_relocations == nullptr) return true;
  std::string bytes(section->reloc_count * AOUT_RELOC_SIZE, '\0');
  for (uint32_t i = 0; i < section->reloc_count; i++) {
    const zel_reloc *r = section->output_relocations[i];
    auto *e = reinterpret_cast<uint8_t *>(&bytes[i * AOUT_RELOC_SIZE]);
    file->target->header_put32(r->address, e);
    uint32_t type_number = r->type->type_number;
    // The reverse of the index computed in read_section_relocs: bits 3, 4 and 5 of the type number
    // go to bits 4, 5 and 6 of the flag byte. DISP32, pc-relative with size code 2, gives 0x05,
    // and BASE32, number 10, gives 0x14.
    uint8_t bits =
        static_cast<uint8_t>((r->type->pc_relative ? 1 : 0) | ((r->type->size_code & 3) << 1) |
                             (((type_number >> 3) & 1) << 4) | (((type_number >> 4) & 1) << 5) |
                             (((type_number >> 5) & 1) << 6));
    const zel_symbol *symbol = *r->symbol_pointer;
    // What counts is where the symbol ends up, so an input section is replaced by the output
    // section it was placed in.
    const zel_section *output = symbol->section->output_section != nullptr
                                    ? symbol->section->output_section
                                    : symbol->section;
    uint32_t number;
    if (zel_is_com_section(output) || zel_is_abs_section(output) || zel_is_und_section(output)) {
      // The absolute section's own symbol has no entry to point at; the segment number 2
      // (AOUT_ABS), without the external bit, stands for it.
      if (symbol == zel_abs_section.symbol) {
        number = 2;
      } else {
        bits |= AOUT_RELOC_EXTERN;
        // The index that zel_aout_write_symbols left in the symbol.
        number = static_cast<uint32_t>(symbol->user_word);
      }
    } else {
      // A symbol defined in a segment is named by the segment: zel_aout_new_section_hook gave
      // .text, .data and .bss the numbers 4, 6 and 8 that the reader looks for.
      number = static_cast<uint32_t>(output->target_index);
    }
    e[4] = static_cast<uint8_t>(number);
    e[5] = static_cast<uint8_t>(number >> 8);
    e[6] = static_cast<uint8_t>(number >> 16);
    e[7] = bits;
  }
  return zel_file_write(bytes.data(), 1, static_cast<zel_size>(bytes.size()), file) == bytes.size();
}

// Releases what the reading routines cached. Each pointer is cleared, so a second call does no
// harm and a later read starts afresh. Symbols, names and relocations handed out earlier are
// invalid afterwards.
bool zel_aout_free_cached_data(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  // The private record is an a.out one only for a recognized object of this flavour; for other
  // files its type is unknown and nothing may be freed through it.
  if (file->kind != ZEL_OBJECT || t == nullptr || file->target->flavour != ZEL_FLAVOUR_AOUT)
    return true;
  std::free(t->symbols);
  t->symbols = nullptr;
  std::free(t->external_symbols);
  t->external_symbols = nullptr;
  std::free(t->external_strings);
  t->external_strings = nullptr;
  std::free(t->line_buffer);
  t->line_buffer = nullptr;
  if (zel_is_read(file))
    for (zel_section *s = file->sections; s != nullptr; s = s->next) {
      std::free(s->relocations);
      s->relocations = nullptr;
    }
  return true;
}

// The nearest_line slot of a.out files: from the stabs among SYMBOLS, the
// source file (joined to its directory when the N_SO pair gives one, an
// N_SOL's name when the line was in an included file), the function (its
// stab name up to the ':', after the leading character) and the line of the
// last line stab at or before OFFSET in SECTION. The file and function are
// kept in the file's line buffer until the next call. False when memory
// runs out.
bool zel_aout_nearest_line(zel *file, zel_section *section, zel_symbol **symbols, zel_vma offset,
                           const char **filename, const char **function_name, unsigned *line) {
  zel_aout_data *t = zel_aout_tdata(file);
  *filename = file->filename;
  *function_name = nullptr;
  *line = 0;
  // main_source ends up as the file to report, current_source follows the stabs as they pass, and
  // line_source keeps the file that was current at the best line so far.
  const char *main_source = nullptr, *current_source = nullptr, *directory = nullptr;
  const char *line_source = nullptr;
  zel_vma line_address = 0, function_address = 0;
  bool have_line = false;
  zel_aout_symbol *function = nullptr;
  auto type_of = [](zel_symbol *s) { return reinterpret_cast<zel_aout_symbol *>(s)->type; };
  auto value_of = [](zel_symbol *s) {
    return s->value + (s->section != nullptr ? s->section->vma : 0);
  };
  for (zel_symbol **p = symbols; p != nullptr && *p != nullptr; p++) {
    zel_symbol *s = *p;
    // The type and description below are read by casting to the a.out record, so symbols of other
    // formats have to be passed over.
    if (s->owner == nullptr || s->owner->target->flavour != ZEL_FLAVOUR_AOUT) continue;
    zel_vma value = value_of(s);
    uint8_t type = type_of(s);
    // Forgets a line and function found earlier when a new object or source file starts after them
    // but not after OFFSET: they belong to the previous one. With a line at 0x100, a new file at
    // 0x200 and OFFSET 0x250, the line is dropped.
    auto drop_kept = [&]() {
      if ((have_line || line_source != nullptr) && value > line_address) {
        *line = 0;
        have_line = false;
        line_source = nullptr;
      }
      if (function != nullptr && value > function_address) function = nullptr;
    };
    if (type == AOUT_TEXT) {
      // A text symbol named like an object file marks where that object's code starts. The length
      // test keeps the step back by two characters inside the name.
      size_t length = s->name != nullptr ? std::strlen(s->name) : 0;
      if (value <= offset && length >= 2 && std::strcmp(s->name + length - 2, ".o") == 0)
        drop_kept();
    } else if (type == N_SO) {
      if (value <= offset) drop_kept();
      main_source = current_source = s->name;
      // Two N_SO entries in a row are the directory and the file name, in that order. Looking one
      // ahead stays within the array because a null ends it.
      zel_symbol *next = p[1];
      if (next == nullptr) break;
      if (next->owner != nullptr && next->owner->target->flavour == ZEL_FLAVOUR_AOUT &&
          type_of(next) == N_SO) {
        directory = s->name;
        main_source = current_source = next->name;
        // Skips the second entry of the pair, which would otherwise be taken as the start of
        // another source file.
        p++;
        if (section != t->text_section) break;
      }
    } else if (type == N_SOL) {
      current_source = s->name;
    } else if (type == N_SLINE || type == N_DSLINE || type == N_BSLINE) {
      // Keeps the highest address that does not pass OFFSET; of several lines at the same address
      // the last one wins. With OFFSET 0x30 and lines at 0x10, 0x28 and 0x40, the one at 0x28 is
      // taken.
      if (value >= line_address && value <= offset) {
        *line = static_cast<unsigned>(
            static_cast<int>(reinterpret_cast<zel_aout_symbol *>(s)->description));
        have_line = true;
        line_address = value;
        line_source = current_source;
      }
    } else if (type == N_FUN) {
      // The first function beyond OFFSET ends the search, which counts on functions standing in
      // ascending order of address.
      if (value > offset) break;
      if (value >= function_address) {
        function = reinterpret_cast<zel_aout_symbol *>(s);
        function_address = value;
      }
    }
  }
  // A found line takes the file it was recorded under, which may be an included one, instead of
  // the last main source seen.
  if (have_line) main_source = line_source;
  std::string text_file, text_function;
  // An absolute file name needs no directory. Otherwise the two are joined as they stand, so the
  // slash between them has to come from the directory's text.
  bool joined = main_source != nullptr && directory != nullptr && main_source[0] != '/';
  if (joined) text_file = std::string(directory) + main_source;
  if (function != nullptr && function->symbol.name != nullptr) {
    char leading = file->target->symbol_leading_char;
    if (leading != 0) text_function += leading;
    const char *name = function->symbol.name;
    // A function stab carries its type after a colon: "main:F1" gives "main", or "_main" where the
    // target has a leading underscore. A name without a colon is taken whole.
    const char *colon = std::strchr(name, ':');
    text_function.append(name,
                         colon != nullptr ? static_cast<size_t>(colon - name) : std::strlen(name));
  }
  // This ends the life of the names returned by the previous call for this file.
  std::free(t->line_buffer);
  // Both texts share one buffer, each with its own terminator, hence the 2. A file text of 8
  // characters puts the function's text at offset 9. The size is at least 2, so null can only mean
  // a failed allocation.
  t->line_buffer = static_cast<char *>(std::malloc(text_file.size() + text_function.size() + 2));
  if (t->line_buffer == nullptr) {
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return false;
  }
  char *out = t->line_buffer;
  std::memcpy(out, text_file.c_str(), text_file.size() + 1);
  char *function_text = out + text_file.size() + 1;
  std::memcpy(function_text, text_function.c_str(), text_function.size() + 1);
  if (joined)
    *filename = out;
  else if (main_source != nullptr)
    *filename = main_source;
  // An unjoined file name above points at the symbol's own name, not into the buffer; the function
  // name is in the buffer in each case.
  if (function != nullptr) *function_name = function_text;
  return true;
}

// A pure lookup that leaves the section address and the external bit to the caller, through the
// relative and visible fields. Stabs and AOUT_FN are expected to be sorted out beforehand, as
// symbol_from_entry does.
aout_type_meaning aout_meaning_of(uint8_t type, zel_vma value) {
  using P = aout_place;
  switch (type) {
    case AOUT_UNDF | AOUT_EXT:
      // An external undefined entry with value 0 is a plain reference; a value of 0x40 makes it a
      // common symbol of 0x40 bytes.
      if (value == 0) return {P::undefined, 0, false, false, false};
      return {P::common, SYM_GLOBAL, false, false, false};
    case AOUT_ABS:
    case AOUT_ABS | AOUT_EXT:
      return {P::absolute, 0, true, false, false};
    case AOUT_TEXT:
    case AOUT_TEXT | AOUT_EXT:
      return {P::text, 0, true, true, false};
    case AOUT_DATA:
    case AOUT_DATA | AOUT_EXT:
    case AOUT_SETV:
    case AOUT_SETV | AOUT_EXT:
      return {P::data, 0, true, true, false};
    case AOUT_BSS:
    case AOUT_BSS | AOUT_EXT:
      return {P::bss, 0, true, true, false};
    case AOUT_INDR:
    case AOUT_INDR | AOUT_EXT:
      return {P::indirect, SYM_DEBUGGING | SYM_INDIRECT, true, false, false};
    // The weak types carry no external bit, so each has a single case and its binding comes from
    // SYM_WEAK alone.
    case AOUT_WEAKU:
      return {P::undefined, SYM_WEAK, false, false, false};
    case AOUT_WEAKA:
      return {P::absolute, SYM_WEAK, false, false, false};
    case AOUT_WEAKT:
      return {P::text, SYM_WEAK, false, true, false};
    case AOUT_WEAKD:
      return {P::data, SYM_WEAK, false, true, false};
    case AOUT_WEAKB:
      return {P::bss, SYM_WEAK, false, true, false};
    case AOUT_SETA:
    case AOUT_SETA | AOUT_EXT:
      return {P::absolute, SYM_CONSTRUCTOR, false, false, true};
    case AOUT_SETT:
    case AOUT_SETT | AOUT_EXT:
      return {P::text, SYM_CONSTRUCTOR, false, false, true};
    case AOUT_SETD:
    case AOUT_SETD | AOUT_EXT:
      return {P::data, SYM_CONSTRUCTOR, false, false, true};
    case AOUT_SETB:
    case AOUT_SETB | AOUT_EXT:
      return {P::bss, SYM_CONSTRUCTOR, false, false, true};
    // There is no case with the external bit: 0x1e | 0x01 is 0x1f, which is AOUT_FN.
    case AOUT_WARNING:
      return {P::absolute, SYM_DEBUGGING | SYM_WARNING, false, false, false};
    // The two host types have bits of AOUT_STAB set and get here only because aout_is_debugging
    // excludes them.
    case AOUT_HOST_TYPE69:
      return {P::absolute, SYM_TYPE69, false, false, false};
    case AOUT_HOST_TYPE6B:
      return {P::absolute, SYM_TYPE6B, false, false, false};
    default:
      return {P::absolute, 0, true, false, false};
  }
}

// Undefined, common, indirect and absolute symbols share sections common to all files, while the
// three segments are the file's own. symbol_from_entry uses the result without a null test, so the
// file needs its .text, .data and .bss first; recognition makes them.
zel_section *zel_aout_place_section(const zel *file, aout_place place) {
  zel_aout_data *t = zel_aout_tdata(file);
  switch (place) {
    case aout_place::undefined:
      return &zel_und_section;
    case aout_place::common:
      return &zel_com_section;
    case aout_place::text:
      return t->text_section;
    case aout_place::data:
      return t->data_section;
    case aout_place::bss:
      return t->bss_section;
    case aout_place::indirect:
      return &zel_ind_section;
    case aout_place::absolute:
      break;
  }
  return &zel_abs_section;
}

}  // namespace objlib
