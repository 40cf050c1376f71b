// The a.out-dov part of a link: the link hash table with its entries, the
// entering of an input's symbols from its raw symbol entries, and the test
// that decides whether an archive member joins the link.
#include <cstdlib>
#include <cstring>

#include "objlib/aout.h"
#include "objlib/link.h"

namespace objlib {

namespace {

// Allocates the larger a.out entry when the caller passes none, then lets the generic initializer
// fill its link part. A caller that passes an entry must have given it the a.out size, because the
// a.out fields are written through a cast. Returns null when memory or the generic initializer
// fails.
zel_hash_entry *aout_link_hash_new_entry(zel_hash_entry *entry, zel_hash_table *table,
                                         const char *name) {
  if (entry == nullptr) {
    entry = static_cast<zel_hash_entry *>(
        zel_hash_table_alloc_bytes(table, sizeof(zel_aout_link_hash_entry)));
    if (entry == nullptr) return nullptr;
  }
  entry = zel_link_hash_new_entry(entry, table, name);
  if (entry != nullptr) {
    auto *e = reinterpret_cast<zel_aout_link_hash_entry *>(entry);
    // A new entry is not yet written and has no place in the output; -1 marks that, as 0 could be
    // a real index.
    e->written = false;
    e->output_index = -1;
  }
  return entry;
}

// True for types with one of the top three bits set, except 0x69 and 0x6b. Those two are let
// through so that classify_symbol refuses them with a message instead of add_symbols passing over
// them: 0x64 is skipped, 0x69 is an error.
bool is_debugging(uint8_t type) { return (type & 0xe0) != 0 && type != 0x69 && type != 0x6b; }

const uint8_t *entry_at(const zel_aout_data *t, uint32_t i) {
  return t->external_symbols + i * AOUT_SYMBOL_SIZE;
}

// The name of raw entry I, or null when its offset lies outside the strings.
const char *entry_name(zel *file, uint32_t i) {
  zel_aout_data *t = zel_aout_tdata(file);
  uint32_t offset = file->target->header_get32(entry_at(t, i));
  // Offset 0 is the empty name and is tested first, so that an unnamed symbol is accepted even in
  // a file with no string table.
  if (offset == 0) return "";
  if (t->external_strings == nullptr || offset >= t->external_string_size) return nullptr;
  return t->external_strings + offset;
}

// The names from entry_name point into the string table, so it may be freed only if the link
// copied them or took none. The pointers are cleared so that a second call frees nothing.
void free_raw_tables(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  std::free(t->external_symbols);
  t->external_symbols = nullptr;
  std::free(t->external_strings);
  t->external_strings = nullptr;
}

// Returns false so that a caller can set the error and fail in one statement.
bool malformed_symbol_table() {
  zel_set_error_code(ZEL_ERROR_BAD_VALUE);
  return false;
}

// One raw symbol as it enters the link: its name, section, flags and value,
// and the string of an indirect or a warning symbol.
struct aout_symbol {
  const char *name;
  zel_vma value;
  zel_section *section = nullptr;
  uint32_t flags = SYM_GLOBAL;
  const char *string = nullptr;
  bool takes_next = false;  // the next raw entry belongs to this one

  // Turns an address into an offset within S: 0x1020 in a section at 0x1000 becomes 0x20.
  void relative(zel_section *s) {
    section = s;
    value -= s->vma;
  }
};

// What a raw symbol's type asks of the link.
enum class symbol_use { enter, skip, skip_with_next, malformed };

// Places the symbol of raw entry I, of TYPE, by its type.
symbol_use classify_symbol(zel *file, uint32_t i, uint32_t count, uint8_t type, aout_symbol &sym) {
  zel_aout_data *t = zel_aout_tdata(file);
  switch (type) {
    case 0x00:
    case 0x02:
    case 0x04:
    case 0x06:
    case 0x08:
    case 0x0c:
    case 0x12:
    case 0x1c:
    case 0x1f:
      return symbol_use::skip;
    case 0x0a:
      return symbol_use::skip_with_next;
    case 0x01:
      // With type 0x01 the value decides: zero is a plain reference, so the global flag is
      // dropped, and nonzero is a common symbol whose value is its size.
      if (sym.value == 0) {
        sym.section = &zel_und_section;
        sym.flags = 0;
      } else {
        sym.section = &zel_com_section;
      }
      break;
    case 0x03:
      sym.section = &zel_abs_section;
      break;
    case 0x05:
      sym.relative(t->text_section);
      break;
    case 0x07:
    case 0x1d:
      sym.relative(t->data_section);
      break;
    case 0x09:
      sym.relative(t->bss_section);
      break;
    case 0x0b:
    case 0x1e: {
      // The pair's second half must exist before entry_name reads it: with count 5, such a type in
      // entry 4 is malformed.
      if (i + 1 >= count) {
        zel_assertion_failed("aoutx", __LINE__);
        malformed_symbol_table();
        return symbol_use::malformed;
      }
      const char *next = entry_name(file, i + 1);
      if (next == nullptr) {
        malformed_symbol_table();
        return symbol_use::malformed;
      }
      // The two pairs are laid out in opposite ways. Type 0x0b has its own name first and its
      // target's name in the next entry; type 0x1e has the warning text first and the name of the
      // symbol it concerns next, so name and string change places.
      if (type == 0x0b) {
        sym.section = &zel_ind_section;
        sym.flags = SYM_GLOBAL | SYM_INDIRECT;
        sym.string = next;
      } else {
        sym.section = &zel_und_section;
        sym.flags = SYM_GLOBAL | SYM_WARNING;
        sym.string = sym.name;
        sym.name = next;
      }
      sym.takes_next = true;
      break;
    }
    case 0x0d:
      // The weak types replace the default SYM_GLOBAL, whereas the constructor types below add
      // their flag to it.
      sym.section = &zel_und_section;
      sym.flags = SYM_WEAK;
      break;
    case 0x0e:
      sym.section = &zel_abs_section;
      sym.flags = SYM_WEAK;
      break;
    case 0x0f:
      sym.flags = SYM_WEAK;
      sym.relative(t->text_section);
      break;
    case 0x10:
      sym.flags = SYM_WEAK;
      sym.relative(t->data_section);
      break;
    case 0x11:
      sym.flags = SYM_WEAK;
      sym.relative(t->bss_section);
      break;
    case 0x13:
      sym.section = &zel_com_section;
      break;
    case 0x14:
    case 0x15:
      sym.section = &zel_abs_section;
      sym.flags |= SYM_CONSTRUCTOR;
      break;
    case 0x16:
    case 0x17:
      sym.flags |= SYM_CONSTRUCTOR;
      sym.relative(t->text_section);
      break;
    case 0x18:
    case 0x19:
      sym.flags |= SYM_CONSTRUCTOR;
      sym.relative(t->data_section);
      break;
    case 0x1a:
    case 0x1b:
      sym.flags |= SYM_CONSTRUCTOR;
      sym.relative(t->bss_section);
      break;
    default:
      // The host port's types 0x69 and 0x6b, and any type without a rule,
      // cannot take part in a link.
      zel_error_handler("%s: symbol `%s' of a.out type 0x%x cannot be linked", file->filename,
                        sym.name, type);
      malformed_symbol_table();
      return symbol_use::malformed;
  }
  return symbol_use::enter;
}

// Enters SYM in the link's table, its entry into SLOT; a common symbol's
// alignment is bounded by the architecture's.
bool enter_symbol(zel_link_info *info, zel *file, const aout_symbol &sym, bool copy,
                  uint32_t align_limit, zel_link_hash_entry **slot) {
  // With COPY false the table may keep pointers into the file's string table, which must then
  // outlive the link.
  if (!zel_generic_link_add_one_symbol(info, file, sym.name, sym.flags, sym.section, sym.value,
                                       sym.string, copy, false, slot))
    return false;
  zel_link_hash_entry *h = *slot;
  if (h != nullptr) {
    if (h->type == ZEL_LINK_HASH_COMMON && h->u.c.p != nullptr &&
        h->u.c.p->alignment_power > align_limit)
      h->u.c.p->alignment_power = align_limit;
    // An entry still new after the call was given no meaning by the link. That is expected for
    // constructor symbols alone; for others it is reported. The slot is cleared so that later
    // users of symbol_hashes do not meet such an entry.
    if (h->type == ZEL_LINK_HASH_NEW) {
      if (!(sym.flags & SYM_CONSTRUCTOR)) zel_assertion_failed("aoutx", __LINE__);
      *slot = nullptr;
    }
  }
  return true;
}

bool add_symbols(zel *file, zel_link_info *info) {
  zel_aout_data *t = zel_aout_tdata(file);
  // add_object and check_member free the string table when memory is not kept, so the names must
  // be copied in just that case.
  const bool copy = !info->keep_memory;
  const uint32_t count = t->external_symbol_count;
  // One slot is requested even for no symbols, so that null can only mean failure.
  auto **hashes = static_cast<zel_link_hash_entry **>(
      zel_file_alloc_zeroed(file, (count == 0 ? 1 : count) * sizeof(zel_link_hash_entry *)));
  if (hashes == nullptr) return false;
  t->symbol_hashes = reinterpret_cast<void **>(hashes);
  // The limit is a power of two: without an architecture, 2 means four bytes.
  const uint32_t align_limit = file->arch != nullptr ? file->arch->section_align_power : 2;
  for (uint32_t i = 0; i < count; i++) {
    hashes[i] = nullptr;
    const uint8_t *e = entry_at(t, i);
    uint8_t type = e[4];
    if (is_debugging(type)) continue;
    const char *name = entry_name(file, i);
    if (name == nullptr) return malformed_symbol_table();
    aout_symbol sym{name, file->target->header_get32(e + 8)};
    switch (classify_symbol(file, i, count, type, sym)) {
      case symbol_use::skip:
        continue;
      case symbol_use::skip_with_next:
        i++;
        continue;
      case symbol_use::malformed:
        return false;
      case symbol_use::enter:
        break;
    }
    if (!enter_symbol(info, file, sym, copy, align_limit, &hashes[i])) return false;
    if (sym.takes_next) i++;
  }
  return true;
}

// A false result from the callback fails the whole check and leaves *needed false.
bool include_member(zel *member, zel_link_info *info, const char *name, bool *needed) {
  if (!info->callbacks->archive_member_included(info, member, name)) return false;
  *needed = true;
  return true;
}

// Looks for a symbol that gives the link a reason to take the member. True with *needed false
// means the scan succeeded and found no reason. It may still change the table, as a common symbol
// can be recorded without its member.
bool check_archive_symbols(zel *member, zel_link_info *info, bool *needed) {
  *needed = false;
  zel_aout_data *t = zel_aout_tdata(member);
  const uint32_t count = t->external_symbol_count;
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t *e = entry_at(t, i);
    uint8_t type = e[4];
    // The weak definitions need their own test, as 0x0e and 0x10 are even and would fail the
    // low-bit test below.
    bool weak_definition = type >= 0x0e && type <= 0x11;
    if (!weak_definition && (!(type & 0x01) || is_debugging(type) || type == 0x1f)) {
      // The second half of a pair must be passed over too, or its name would be judged as a symbol
      // of its own. Type 0x0b is odd, so its pair is handled after the lookup.
      if (type == 0x1e || type == 0x0a) i++;
      continue;
    }
    const char *name = entry_name(member, i);
    if (name == nullptr) return malformed_symbol_table();
    // The lookup creates nothing, so names the link has never met leave no trace in the table.
    zel_link_hash_entry *h = zel_link_hash_lookup(info->hash, name, false, false, true);
    if (h == nullptr || (h->type != ZEL_LINK_HASH_UNDEFINED && h->type != ZEL_LINK_HASH_COMMON)) {
      if (type == 0x0b) i++;
      continue;
    }
    zel_vma value = member->target->header_get32(e + 8);
    switch (type) {
      // A real definition brings the member in for an undefined name and for a common one alike.
      case 0x03:
      case 0x05:
      case 0x07:
      case 0x09:
      case 0x0b:
        return include_member(member, info, name, needed);
      case 0x01:
        if (value == 0) break;
        if (h->type == ZEL_LINK_HASH_UNDEFINED) {
          // Without a referring file there is nowhere to put the common section, so the member
          // itself is taken.
          if (h->u.undef.referrer == nullptr) return include_member(member, info, name, needed);
          zel *referrer = h->u.undef.referrer;
          zel_section *where = zel_find_or_make_section(referrer, "COMMON");
          if (where == nullptr) return false;
          where->flags = SEC_ALLOC;
          auto *record = static_cast<zel_link_hash_common *>(
              zel_hash_table_alloc_bytes(&info->hash->table, sizeof(zel_link_hash_common)));
          if (record == nullptr) return false;
          unsigned power = zel_ceil_log2(value);
          unsigned limit = member->arch != nullptr ? member->arch->section_align_power : 2;
          // Bounds the alignment drawn from the size: a power of 5 against a limit of 2 is stored
          // as 2.
          record->alignment_power = power > limit ? limit : power;
          record->section = where;
          // The entry changes only after both allocations have succeeded, so a failure above
          // leaves it undefined.
          h->type = ZEL_LINK_HASH_COMMON;
          h->u.c.size = value;
          h->u.c.p = record;
        } else if (value > h->u.c.size) {
          // The larger size wins: 8 meeting 16 becomes 16, while 16 meeting 8 stays. The alignment
          // is left as it was.
          h->u.c.size = value;
        }
        break;
      case 0x0e:
      case 0x0f:
      case 0x10:
      case 0x11:
        // A weak definition satisfies an undefined name but does not displace a common one.
        if (h->type == ZEL_LINK_HASH_UNDEFINED) return include_member(member, info, name, needed);
        break;
      default:
        break;
    }
  }
  return true;
}

bool add_object(zel *file, zel_link_info *info) {
  if (!zel_aout_read_external_symbols(file)) return false;
  bool ok = add_symbols(file, info);
  // Must follow add_symbols, which reads the raw tables throughout.
  if (!info->keep_memory) free_raw_tables(file);
  return ok;
}

bool check_member(zel *member, zel_link_info *info, bool *needed) {
  if (member->target->flavour != ZEL_FLAVOUR_AOUT || zel_aout_tdata(member) == nullptr) {
    // A member of another format is judged by the generic test.
    return zel_generic_link_check_member(member, info, needed);
  }
  if (!zel_aout_read_external_symbols(member)) return false;
  bool ok = check_archive_symbols(member, info, needed);
  // The member's symbols are entered in a second pass, once the scan has found it needed.
  if (ok && *needed) ok = add_symbols(member, info);
  // A member not taken has entered no names, so its tables can go even when memory is kept.
  if (!info->keep_memory || !*needed) free_raw_tables(member);
  return ok;
}

}  // namespace

// The table lives in the output file's memory. Passing aout_link_hash_new_entry gives the entries
// it makes room for the a.out fields.
zel_link_hash_table *zel_aout_create_link_table(zel *output) {
  auto *table =
      static_cast<zel_link_hash_table *>(zel_file_alloc(output, sizeof(zel_link_hash_table)));
  if (table == nullptr) return nullptr;
  if (!zel_link_hash_table_init(table, output, aout_link_hash_new_entry)) return nullptr;
  return table;
}

// An object enters the link whole; an archive is left to the generic walk, which uses check_member
// to judge and enter its members. Other kinds fail with a wrong format error.
bool zel_aout_add_symbols_to_link(zel *file, zel_link_info *info) {
  switch (file->kind) {
    case ZEL_OBJECT:
      return add_object(file, info);
    case ZEL_ARCHIVE:
      return zel_generic_link_add_archive_symbols(file, info, check_member);
    default:
      zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
      return false;
  }
}

}  // namespace objlib
