// The a.out-dov part of a link: the link hash table with its entries, the
// entering of an input's symbols from its raw symbol entries, and the test
// that decides whether an archive member joins the link.
#include <cstdlib>
#include <cstring>

#include "objlib/formats/aout.h"
#include "objlib/link/aout_link.h"
#include "objlib/link/internal.h"
#include "objlib/link/link.h"

namespace objlib {

namespace {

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
    e->written = false;
    e->output_index = -1;
  }
  return entry;
}

const uint8_t *entry_at(const zel_aout_data *t, uint32_t i) {
  return t->external_symbols + i * AOUT_SYMBOL_SIZE;
}

// The name of raw entry I, or null when its offset lies outside the strings.
const char *entry_name(zel *file, uint32_t i) {
  zel_aout_data *t = zel_aout_tdata(file);
  uint32_t offset = file->target->header_get32(entry_at(t, i));
  if (offset == 0) return "";
  if (t->external_strings == nullptr || offset >= t->external_string_size) return nullptr;
  return t->external_strings + offset;
}

void free_raw_tables(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  std::free(t->external_symbols);
  t->external_symbols = nullptr;
  std::free(t->external_strings);
  t->external_strings = nullptr;
}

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

  void relative(zel_section *s) {
    section = s;
    value -= s->vma;
  }
};

// What a raw symbol's type asks of the link.
enum class symbol_use { enter, skip, skip_with_next, malformed };

// Places the symbol of raw entry I, of TYPE, by its type: the link's own
// rules for local entries, indirect and warning entries (which take the next
// entry), common and set symbols; the plain definitions and references by
// what the type means to the symbol reader.
symbol_use classify_symbol(zel *file, uint32_t i, uint32_t count, uint8_t type, aout_symbol &sym) {
  switch (type) {
    case AOUT_UNDF:
    case AOUT_ABS:
    case AOUT_TEXT:
    case AOUT_DATA:
    case AOUT_BSS:
    case AOUT_FN_SEQ:
    case AOUT_COMM:
    case AOUT_SETV:
    case AOUT_FN:
      return symbol_use::skip;
    case AOUT_INDR:
      return symbol_use::skip_with_next;
    case AOUT_INDR | AOUT_EXT:
    case AOUT_WARNING: {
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
      if (type == AOUT_WARNING) {
        sym.section = &zel_und_section;
        sym.flags = SYM_GLOBAL | SYM_WARNING;
        sym.string = sym.name;
        sym.name = next;
      } else {
        sym.section = &zel_ind_section;
        sym.flags = SYM_GLOBAL | SYM_INDIRECT;
        sym.string = next;
      }
      sym.takes_next = true;
      return symbol_use::enter;
    }
    case AOUT_COMM | AOUT_EXT:
      sym.section = &zel_com_section;
      return symbol_use::enter;
    case AOUT_SETA:
    case AOUT_SETA | AOUT_EXT:
      sym.section = &zel_abs_section;
      sym.flags |= SYM_CONSTRUCTOR;
      return symbol_use::enter;
    case AOUT_SETT:
    case AOUT_SETT | AOUT_EXT:
    case AOUT_SETD:
    case AOUT_SETD | AOUT_EXT:
    case AOUT_SETB:
    case AOUT_SETB | AOUT_EXT:
      sym.flags |= SYM_CONSTRUCTOR;
      sym.relative(zel_aout_place_section(file, aout_meaning_of(type, sym.value).place));
      return symbol_use::enter;
    case AOUT_UNDF | AOUT_EXT:
    case AOUT_ABS | AOUT_EXT:
    case AOUT_TEXT | AOUT_EXT:
    case AOUT_DATA | AOUT_EXT:
    case AOUT_SETV | AOUT_EXT:
    case AOUT_BSS | AOUT_EXT:
    case AOUT_WEAKU:
    case AOUT_WEAKA:
    case AOUT_WEAKT:
    case AOUT_WEAKD:
    case AOUT_WEAKB: {
      aout_type_meaning m = aout_meaning_of(type, sym.value);
      sym.section = zel_aout_place_section(file, m.place);
      sym.flags = m.flags | (m.visible ? SYM_GLOBAL : 0);
      if (m.relative) sym.value -= sym.section->vma;
      return symbol_use::enter;
    }
    default:
      // The host port's types 0x69 and 0x6b, and any type without a rule,
      // cannot take part in a link.
      zel_error_handler("%s: symbol `%s' of a.out type 0x%x cannot be linked", file->filename,
                        sym.name, type);
      malformed_symbol_table();
      return symbol_use::malformed;
  }
}

// Enters SYM in the link's table, its entry into SLOT; a common symbol's
// alignment is bounded by the architecture's.
bool enter_symbol(zel_link_info *info, zel *file, const aout_symbol &sym, bool copy,
                  uint32_t align_limit, zel_link_hash_entry **slot) {
  if (!zel_generic_link_add_one_symbol(info, file, sym.name, sym.flags, sym.section, sym.value,
                                       sym.string, copy, false, slot))
    return false;
  zel_link_hash_entry *h = *slot;
  if (h != nullptr) {
    if (h->type == ZEL_LINK_HASH_COMMON && h->u.c.p != nullptr &&
        h->u.c.p->alignment_power > align_limit)
      h->u.c.p->alignment_power = align_limit;
    if (h->type == ZEL_LINK_HASH_NEW) {
      if (!(sym.flags & SYM_CONSTRUCTOR)) zel_assertion_failed("aoutx", __LINE__);
      *slot = nullptr;
    }
  }
  return true;
}

bool add_symbols(zel *file, zel_link_info *info) {
  zel_aout_data *t = zel_aout_tdata(file);
  const bool copy = !info->keep_memory;
  const uint32_t count = t->external_symbol_count;
  auto **hashes = static_cast<zel_link_hash_entry **>(
      zel_file_alloc_zeroed(file, (count == 0 ? 1 : count) * sizeof(zel_link_hash_entry *)));
  if (hashes == nullptr) return false;
  t->symbol_hashes = reinterpret_cast<void **>(hashes);
  const uint32_t align_limit = file->arch != nullptr ? file->arch->section_align_power : 2;
  for (uint32_t i = 0; i < count; i++) {
    hashes[i] = nullptr;
    const uint8_t *e = entry_at(t, i);
    uint8_t type = e[4];
    if (aout_is_debugging(type)) continue;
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

bool include_member(zel *member, zel_link_info *info, const char *name, bool *needed) {
  if (!info->callbacks->archive_member_included(info, member, name)) return false;
  *needed = true;
  return true;
}

// Whether the archive MEMBER must be linked: sets *NEEDED when it defines
// (or weakly defines) a symbol still undefined in the link's hash table,
// after the archive_member_included callback agrees. A common symbol in the
// member does not pull it in; it turns the undefined symbol into a common
// one (sized up to the largest seen, aligned to the size within the
// architecture's limit). Returns false when the symbol table is malformed,
// memory runs out or the callback refuses.
bool check_archive_symbols(zel *member, zel_link_info *info, bool *needed) {
  *needed = false;
  zel_aout_data *t = zel_aout_tdata(member);
  const uint32_t count = t->external_symbol_count;
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t *e = entry_at(t, i);
    uint8_t type = e[4];
    bool weak_definition = type >= AOUT_WEAKA && type <= AOUT_WEAKB;
    if (!weak_definition && (!(type & AOUT_EXT) || aout_is_debugging(type) || type == AOUT_FN)) {
      if (type == AOUT_WARNING || type == AOUT_INDR) i++;
      continue;
    }
    const char *name = entry_name(member, i);
    if (name == nullptr) return malformed_symbol_table();
    zel_link_hash_entry *h = zel_link_hash_lookup(info->hash, name, false, false, true);
    if (h == nullptr || (h->type != ZEL_LINK_HASH_UNDEFINED && h->type != ZEL_LINK_HASH_COMMON)) {
      if (type == (AOUT_INDR | AOUT_EXT)) i++;
      continue;
    }
    zel_vma value = member->target->header_get32(e + 8);
    switch (type) {
      case AOUT_ABS | AOUT_EXT:
      case AOUT_TEXT | AOUT_EXT:
      case AOUT_DATA | AOUT_EXT:
      case AOUT_BSS | AOUT_EXT:
      case AOUT_INDR | AOUT_EXT:
        return include_member(member, info, name, needed);
      case AOUT_UNDF | AOUT_EXT:
        if (value == 0) break;
        if (h->type == ZEL_LINK_HASH_UNDEFINED) {
          if (h->u.undef.referrer == nullptr) return include_member(member, info, name, needed);
          zel *referrer = h->u.undef.referrer;
          zel_section *where = zel_find_or_make_section(referrer, "COMMON");
          if (where == nullptr) return false;
          where->flags = SEC_ALLOC;
          auto *record = static_cast<zel_link_hash_common *>(
              zel_hash_table_alloc_bytes(&info->hash->table, sizeof(zel_link_hash_common)));
          if (record == nullptr) return false;
          info->hash->commons_made++;
          unsigned power = zel_ceil_log2(value);
          unsigned limit = member->arch != nullptr ? member->arch->section_align_power : 2;
          record->alignment_power = power > limit ? limit : power;
          record->section = where;
          h->type = ZEL_LINK_HASH_COMMON;
          h->u.c.size = value;
          h->u.c.p = record;
        } else if (value > h->u.c.size) {
          h->u.c.size = value;
        }
        break;
      case AOUT_WEAKA:
      case AOUT_WEAKT:
      case AOUT_WEAKD:
      case AOUT_WEAKB:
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
  if (ok && *needed) ok = add_symbols(member, info);
  if (!info->keep_memory || !*needed) free_raw_tables(member);
  return ok;
}

}  // namespace

zel_link_hash_table *zel_aout_create_link_table(zel *output) {
  auto *table =
      static_cast<zel_link_hash_table *>(zel_file_alloc(output, sizeof(zel_link_hash_table)));
  if (table == nullptr) return nullptr;
  if (!zel_link_hash_table_init(table, output, aout_link_hash_new_entry)) return nullptr;
  return table;
}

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
