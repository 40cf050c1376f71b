// Entering the symbols of a link's inputs into the link hash table: the
// action table that decides what a new symbol does to the entry of its
// name, the archive search, and common symbols.
#include <cstdlib>
#include <cstring>

#include "objlib/archive/archive.h"
#include "objlib/link/internal.h"
#include "objlib/link/link.h"

namespace objlib {

namespace {

// The class of a symbol offered to the table: the rows of the action table.
enum link_row { UNDEF_ROW, UNDEFW_ROW, DEF_ROW, DEFW_ROW, COMMON_ROW, INDR_ROW, WARN_ROW, SET_ROW };

enum link_action {
  UND,    // make undefined and put on the undefined list
  WEAK,   // make undefined-weak
  DEF,    // make defined
  DEFW,   // make defined-weak
  COM,    // make common
  REF,    // mark a defined entry referenced
  CREF,   // common after a definition: report
  CDEF,   // definition after a common: report, then define
  NOACT,  // nothing
  BIG,    // common after common: report, keep the larger size
  MDEF,   // multiple definition
  MIND,   // indirect after indirect: multiple definition unless the same
  IND,    // make indirect
  CIND,   // indirect after common: report, then make indirect
  SET,    // set element
  MWARN,  // make a warning entry
  WARN,   // issue the warning now
  CWARN,  // warn if referenced, else make a warning entry
  CYCLE,  // go on with the entry linked to
  REFC,   // mark the indirect entry referenced, then CYCLE
  WARNC,  // issue a pending warning once, then CYCLE
};

// Rows: class of the new symbol; columns: kind of the existing entry, in
// the order new, undefined, undefweak, defined, defweak, common, indirect,
// warning.
constexpr link_action link_action_table[8][8] = {
    /* UNDEF_ROW  */ {UND, NOACT, UND, REF, REF, NOACT, REFC, WARNC},
    /* UNDEFW_ROW */ {WEAK, NOACT, NOACT, REF, REF, NOACT, REFC, WARNC},
    /* DEF_ROW    */ {DEF, DEF, DEF, MDEF, DEF, CDEF, MDEF, CYCLE},
    /* DEFW_ROW   */ {DEFW, DEFW, DEFW, NOACT, NOACT, NOACT, NOACT, CYCLE},
    /* COMMON_ROW */ {COM, COM, COM, CREF, CREF, BIG, CREF, WARNC},
    /* INDR_ROW   */ {IND, IND, IND, MDEF, IND, CIND, MIND, CYCLE},
    /* WARN_ROW   */ {MWARN, WARN, WARN, CWARN, CWARN, WARN, CWARN, MWARN},
    /* SET_ROW    */ {SET, SET, SET, SET, SET, SET, CYCLE, CYCLE},
};

// Chains of indirect and warning entries are followed at most this far.
constexpr int MAX_CYCLES = 100000;

link_row symbol_row(uint32_t flags, const zel_section *section) {
  if (zel_is_ind_section(section) || (flags & SYM_INDIRECT)) return INDR_ROW;
  if (flags & SYM_WARNING) return WARN_ROW;
  if (flags & SYM_CONSTRUCTOR) return SET_ROW;
  if (zel_is_und_section(section)) return (flags & SYM_WEAK) ? UNDEFW_ROW : UNDEF_ROW;
  if (flags & SYM_WEAK) return DEFW_ROW;
  if (zel_is_com_section(section)) return COMMON_ROW;
  return DEF_ROW;
}

unsigned common_alignment_power(zel_vma size) {
  unsigned power = zel_ceil_log2(size);
  return power > 4 ? 4 : power;
}

// The section of FILE in which a common symbol of SECTION is allocated:
// "COMMON" for the standard common section, else one of the same name.
zel_section *common_section_in(zel *file, const zel_section *section) {
  const char *name = section == &zel_com_section ? "COMMON" : section->name;
  zel_section *result = zel_find_or_make_section(file, name);
  if (result != nullptr) result->flags = SEC_ALLOC;
  return result;
}

zel_link_hash_common *new_common_record(zel_link_info *info, zel_vma size, zel_section *section) {
  auto *record = static_cast<zel_link_hash_common *>(
      zel_hash_table_alloc_bytes(&info->hash->table, sizeof(zel_link_hash_common)));
  if (record == nullptr) return nullptr;
  info->hash->commons_made++;
  record->alignment_power = common_alignment_power(size);
  record->section = section;
  return record;
}

bool is_referenced(zel_link_info *info, zel_link_hash_entry *h) {
  return h->next != nullptr || info->hash->undefs_tail == h;
}

void mark_referenced(zel_link_info *info, zel_link_hash_entry *h) {
  if (h->next == nullptr && info->hash->undefs_tail != h) h->next = h;
}

}  // namespace

zel *zel_link_hash_entry_file(zel_link_hash_entry *h) {
  for (int hops = 0; h->type == ZEL_LINK_HASH_WARNING && hops < MAX_CYCLES; hops++) h = h->u.i.link;
  switch (h->type) {
    case ZEL_LINK_HASH_UNDEFINED:
    case ZEL_LINK_HASH_UNDEFWEAK:
      return h->u.undef.referrer;
    case ZEL_LINK_HASH_DEFINED:
    case ZEL_LINK_HASH_DEFWEAK:
      return h->u.def.section ? h->u.def.section->owner : nullptr;
    case ZEL_LINK_HASH_COMMON:
      return h->u.c.p && h->u.c.p->section ? h->u.c.p->section->owner : nullptr;
    default:
      return nullptr;
  }
}

namespace {

// The table entry of the symbol NAME being added (the one in *HASHP when
// the caller has it), the link told of it when it asks; null on failure.
zel_link_hash_entry *entry_for_symbol(zel_link_info *info, zel *file, const char *name, link_row row,
                                      zel_section *section, zel_vma value, bool copy,
                                      zel_link_hash_entry **hashp) {
  zel_link_hash_entry *h;
  if (hashp != nullptr && *hashp != nullptr) {
    h = *hashp;
  } else {
    if (row == UNDEF_ROW || row == UNDEFW_ROW)
      h = zel_link_hash_lookup_wrapped(file, info, name, true, copy, false);
    else
      h = zel_link_hash_lookup(info->hash, name, true, copy, false);
    if (h == nullptr) {
      if (hashp != nullptr) *hashp = nullptr;
      return nullptr;
    }
  }

  if (info->notice_all ||
      (info->notice_hash != nullptr && zel_hash_lookup(info->notice_hash, name, false, false) != nullptr)) {
    if (!info->callbacks->notice(info, h->root.string, file, section, value)) return nullptr;
  }
  if (hashp != nullptr) *hashp = h;
  return h;
}

// H becomes a common symbol of size VALUE, allocated in FILE's common
// section.
bool make_common(zel_link_info *info, zel *file, zel_link_hash_entry *h, zel_section *section,
                 zel_vma value) {
  if (h->type == ZEL_LINK_HASH_NEW) zel_link_add_undef(info->hash, h);
  zel_section *where = section;
  if (section == &zel_com_section || section->owner != file) where = common_section_in(file, section);
  if (where == nullptr) return false;
  zel_link_hash_common *record = new_common_record(info, value, where);
  if (record == nullptr) return false;
  h->type = ZEL_LINK_HASH_COMMON;
  h->u.c.size = value;
  h->u.c.p = record;
  return true;
}

// A second definition of H: the same absolute value again is no conflict.
bool report_multiple_definition(zel_link_info *info, zel *file, zel_link_hash_entry *h,
                                zel_section *section, zel_vma value) {
  zel_section *old_section = &zel_ind_section;
  zel_vma old_value = 0;
  if (h->type != ZEL_LINK_HASH_INDIRECT) {
    old_section = h->u.def.section;
    old_value = h->u.def.value;
  }
  if (h->type == ZEL_LINK_HASH_DEFINED && zel_is_abs_section(old_section) &&
      zel_is_abs_section(section) && old_value == value)
    return true;
  return info->callbacks->multiple_definition(info, h->root.string, old_section->owner, old_section,
                                              old_value, file, section, value);
}

// A warning for H, which is not yet referenced: a warning entry with the
// text STRING takes H's place and warns at the first reference.
bool make_warning_entry(zel_link_info *info, zel_link_hash_entry *h, const char *string, bool copy,
                        zel_link_hash_entry **hashp) {
  zel_hash_table *table = &info->hash->table;
  auto *n = reinterpret_cast<zel_link_hash_entry *>(table->new_entry(nullptr, table, h->root.string));
  if (n == nullptr) return false;
  std::memcpy(n, h, sizeof(zel_link_hash_entry));
  n->type = ZEL_LINK_HASH_WARNING;
  n->u.i.link = h;
  const char *text = string;
  if (copy && string != nullptr) {
    size_t length = std::strlen(string) + 1;
    auto *stored = static_cast<char *>(zel_hash_table_alloc_bytes(table, length));
    if (stored == nullptr) return false;
    std::memcpy(stored, string, length);
    text = stored;
  }
  n->u.i.warning = text;
  zel_hash_replace(table, &h->root, &n->root);
  if (hashp != nullptr) *hashp = n;
  return true;
}

}  // namespace

// Enters one symbol NAME of FILE (FLAGS, SECTION and VALUE say what it is:
// undefined, weak, defined, common, indirect to STRING, warning STRING,
// constructor set element) into the link's hash table, by the action table
// from the symbol's kind and the entry's present state: defines, makes
// common or grows it, follows indirect and warning entries, and reports
// multiple definitions, multiple commons and warnings through the
// callbacks. Writes the entry to *HASHP when given. Returns false when a
// callback refuses, an indirect symbol names itself or none, the chain
// loops, or memory runs out.
bool zel_generic_link_add_one_symbol(zel_link_info *info, zel *file, const char *name,
                                     uint32_t flags, zel_section *section, zel_vma value,
                                     const char *string, bool copy, bool, zel_link_hash_entry **hashp) {
  link_row row = symbol_row(flags, section);
  const zel_link_callbacks *callbacks = info->callbacks;

  zel_link_hash_entry *h = entry_for_symbol(info, file, name, row, section, value, copy, hashp);
  if (h == nullptr) return false;

  for (int cycles = 0;; cycles++) {
    if (cycles == MAX_CYCLES) {
      zel_set_error_code(ZEL_ERROR_BAD_VALUE);
      return false;
    }
    link_action action = link_action_table[row][h->type];
    // Actions that fall into another: CDEF defines, CIND makes indirect,
    // MIND reports as MDEF, CWARN warns or makes a warning entry.
    switch (action) {
      case CDEF:
        if (h->type != ZEL_LINK_HASH_COMMON) zel_assertion_failed("linker", __LINE__);
        if (!callbacks->multiple_common(info, h->root.string, zel_link_hash_entry_file(h),
                                        ZEL_LINK_HASH_COMMON, h->u.c.size, file,
                                        ZEL_LINK_HASH_DEFINED, 0))
          return false;
        action = DEF;
        break;
      case CIND:
        if (h->type != ZEL_LINK_HASH_COMMON) zel_assertion_failed("linker", __LINE__);
        if (!callbacks->multiple_common(info, h->root.string, zel_link_hash_entry_file(h),
                                        ZEL_LINK_HASH_COMMON, h->u.c.size, file,
                                        ZEL_LINK_HASH_INDIRECT, 0))
          return false;
        action = IND;
        break;
      case MIND:
        if (string != nullptr && std::strcmp(h->u.i.link->root.string, string) == 0) return true;
        action = MDEF;
        break;
      case CWARN:
        action = is_referenced(info, h) ? WARN : MWARN;
        break;
      default:
        break;
    }

    switch (action) {
      case UND:
        h->type = ZEL_LINK_HASH_UNDEFINED;
        h->u.undef.referrer = file;
        zel_link_add_undef(info->hash, h);
        return true;
      case WEAK:
        h->type = ZEL_LINK_HASH_UNDEFWEAK;
        h->u.undef.referrer = file;
        return true;
      case DEF:
      case DEFW:
        h->type = action == DEF ? ZEL_LINK_HASH_DEFINED : ZEL_LINK_HASH_DEFWEAK;
        h->u.def.section = section;
        h->u.def.value = value;
        return true;
      case COM:
        return make_common(info, file, h, section, value);
      case REF:
        mark_referenced(info, h);
        return true;
      case CREF: {
        zel *old_file = (h->type == ZEL_LINK_HASH_DEFINED || h->type == ZEL_LINK_HASH_DEFWEAK)
                            ? h->u.def.section->owner
                            : nullptr;
        return callbacks->multiple_common(info, h->root.string, old_file, h->type, 0, file,
                                          ZEL_LINK_HASH_COMMON, value);
      }
      case NOACT:
        return true;
      case BIG:
        if (h->type != ZEL_LINK_HASH_COMMON) zel_assertion_failed("linker", __LINE__);
        if (!callbacks->multiple_common(info, h->root.string, zel_link_hash_entry_file(h),
                                        ZEL_LINK_HASH_COMMON, h->u.c.size, file,
                                        ZEL_LINK_HASH_COMMON, value))
          return false;
        if (value > h->u.c.size) {
          h->u.c.size = value;
          h->u.c.p->alignment_power = common_alignment_power(value);
        }
        return true;
      case MDEF:
        return report_multiple_definition(info, file, h, section, value);
      case IND: {
        if (string == nullptr) {
          zel_set_error_code(ZEL_ERROR_BAD_VALUE);
          return false;
        }
        zel_link_hash_entry *target = zel_link_hash_lookup_wrapped(file, info, string, true, copy, false);
        if (target == nullptr) return false;
        if (target == h) {
          zel_set_error_code(ZEL_ERROR_BAD_VALUE);
          return false;
        }
        if (target->type == ZEL_LINK_HASH_NEW) {
          target->type = ZEL_LINK_HASH_UNDEFINED;
          target->u.undef.referrer = file;
          zel_link_add_undef(info->hash, target);
        }
        bool was_new = h->type == ZEL_LINK_HASH_NEW;
        h->type = ZEL_LINK_HASH_INDIRECT;
        h->u.i.link = target;
        h->u.i.warning = nullptr;
        if (was_new) return true;
        row = UNDEF_ROW;
        continue;
      }
      case SET:
        return callbacks->add_to_set(info, h, ZEL_RELOC_CTOR, file, section, value);
      case MWARN:
        return make_warning_entry(info, h, string, copy, hashp);
      case WARN:
        return callbacks->warning(info, string, h->root.string, zel_link_hash_entry_file(h), nullptr, 0);
      case CYCLE:
        h = h->u.i.link;
        continue;
      case REFC:
        mark_referenced(info, h);
        h = h->u.i.link;
        continue;
      case WARNC:
        if (h->u.i.warning != nullptr) {
          const char *text = h->u.i.warning;
          h->u.i.warning = nullptr;
          if (!callbacks->warning(info, text, h->root.string, file, nullptr, 0)) return false;
        }
        h = h->u.i.link;
        continue;
      default:
        zel_assertion_failed("linker", __LINE__);
        return false;
    }
  }
}

bool zel_generic_link_read_symbols(zel *file) {
  if (file->output_symbols != nullptr) return true;
  long bound = file->target->symtab_bound(file);
  if (bound < 0) return false;
  auto *symbols = static_cast<zel_symbol **>(zel_file_alloc(file, static_cast<zel_size>(bound)));
  if (symbols == nullptr && bound != 0) return false;
  long count = file->target->read_symtab(file, symbols);
  if (count < 0) return false;
  file->output_symbols = symbols;
  file->symbol_count = static_cast<uint32_t>(count);
  return true;
}

bool zel_generic_link_add_symbol_list(zel *file, zel_link_info *info, uint32_t count,
                                      zel_symbol **symbols, bool collect) {
  for (uint32_t i = 0; i < count; i++) {
    zel_symbol *p = symbols[i];
    if (!is_global_like(p)) continue;
    const char *name = p->name;
    const char *string = nullptr;
    bool indirect = (p->flags & SYM_INDIRECT) || zel_is_ind_section(p->section);
    if (indirect && i + 1 < count) {
      string = symbols[++i]->name;
    } else if ((p->flags & SYM_WARNING) && i + 1 < count) {
      string = name;
      name = symbols[++i]->name;
    }
    zel_link_hash_entry *h = nullptr;
    if (!zel_generic_link_add_one_symbol(info, file, name, p->flags, p->section, p->value, string,
                                         false, collect, &h))
      return false;
    if ((p->flags & SYM_CONSTRUCTOR) && (h == nullptr || h->type == ZEL_LINK_HASH_NEW)) {
      p->user_word = 0;
      continue;
    }
    if (file->target == info->hash->creator) {
      auto *g = reinterpret_cast<zel_generic_link_hash_entry *>(h);
      if (g->sym == nullptr ||
          (!zel_is_und_section(p->section) &&
           (!zel_is_com_section(p->section) || zel_is_und_section(g->sym->section)))) {
        g->sym = p;
        if (zel_is_com_section(p->section)) p->flags |= SYM_OLD_COMMON;
      }
      p->user_word = reinterpret_cast<uintptr_t>(h);
    }
  }
  return true;
}

bool zel_generic_link_add_symbols(zel *file, zel_link_info *info) {
  switch (file->kind) {
    case ZEL_OBJECT:
      return zel_generic_link_read_symbols(file) &&
             zel_generic_link_add_symbol_list(file, info, file->symbol_count, file->output_symbols, false);
    case ZEL_ARCHIVE:
      return zel_generic_link_add_archive_symbols(file, info, zel_generic_link_check_member);
    default:
      zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
      return false;
  }
}

namespace {

// The archive symbol table: each name of the index with the list of its
// positions in the index.
struct archive_position {
  archive_position *next;
  long index;
};

struct archive_hash_entry {
  zel_hash_entry root;
  archive_position *first;
  archive_position *last;
};

zel_hash_entry *archive_hash_new_entry(zel_hash_entry *entry, zel_hash_table *table, const char *name) {
  if (entry == nullptr) {
    entry = static_cast<zel_hash_entry *>(zel_hash_table_alloc_bytes(table, sizeof(archive_hash_entry)));
    if (entry == nullptr) return nullptr;
  }
  entry = zel_hash_new_entry_default(entry, table, name);
  if (entry == nullptr) return nullptr;
  auto *a = reinterpret_cast<archive_hash_entry *>(entry);
  a->first = a->last = nullptr;
  return entry;
}

bool build_archive_table(zel *archive, zel_hash_table *table) {
  zel_armap_entry *entry;
  for (long i = zel_archive_map_next(archive, -1, &entry); i >= 0; i = zel_archive_map_next(archive, i, &entry)) {
    auto *a = reinterpret_cast<archive_hash_entry *>(zel_hash_lookup(table, entry->name, true, false));
    if (a == nullptr) return false;
    auto *position = static_cast<archive_position *>(zel_hash_table_alloc_bytes(table, sizeof(archive_position)));
    if (position == nullptr) return false;
    position->next = nullptr;
    position->index = i;
    if (a->last != nullptr)
      a->last->next = position;
    else
      a->first = position;
    a->last = position;
  }
  return true;
}

bool undefined_or_common(const zel_link_hash_entry *h) {
  return h->type == ZEL_LINK_HASH_UNDEFINED || h->type == ZEL_LINK_HASH_COMMON;
}

}  // namespace

// Links the members of ARCHIVE that the link needs: for every symbol still
// undefined or common, in the order of the undefined list (which grows as
// members are added, so later needs are met too), looks it up in the
// archive index and asks CHECK of each member defining it, which adds the
// member and sets its need. Members already looked at in this pass or
// added are not asked again. An archive without an index is refused
// (ZEL_ERROR_NO_ARMAP) unless it is empty.
bool zel_generic_link_add_archive_symbols(zel *archive, zel_link_info *info,
                                          zel_archive_member_check check) {
  if (!archive->has_index) {
    zel *first = zel_open_next_member(archive, nullptr);
    if (first == nullptr && zel_get_error_code() == ZEL_ERROR_NO_MORE_ARCHIVED_FILES) return true;
    if (first != nullptr) zel_set_error_code(ZEL_ERROR_NO_ARMAP);
    return false;
  }
  zel_hash_table table;
  if (!zel_hash_table_init_sized(&table, archive_hash_new_entry, 4051)) return false;
  if (!build_archive_table(archive, &table)) {
    zel_hash_table_free(&table);
    return false;
  }
  auto fail = [&table]() {
    zel_hash_table_free(&table);
    return false;
  };

  int32_t pass = archive->archive_pass + 1;
  zel_link_hash_table *hash = info->hash;
  zel_link_hash_entry **link = &hash->undefs;
  while (*link != nullptr) {
    zel_link_hash_entry *h = *link;
    if (!undefined_or_common(h)) {
      if (h == hash->undefs_tail)
        link = &h->next;
      else
        *link = h->next;
      continue;
    }
    auto *a = reinterpret_cast<archive_hash_entry *>(zel_hash_lookup(&table, h->root.string, false, false));
    if (a != nullptr) {
      for (archive_position *p = a->first; p != nullptr && undefined_or_common(h); p = p->next) {
        zel *element = archive->target->get_elt_at_index(archive, p->index);
        if (element == nullptr) return fail();
        if (element->archive_pass == -1 || element->archive_pass == pass) continue;
        if (!zel_recognize_format(element, ZEL_OBJECT)) {
          element->archive_pass = -1;
          continue;
        }
        bool needed = false;
        if (!check(element, info, &needed)) return fail();
        if (needed) {
          element->archive_pass = -1;
          pass++;
        } else {
          element->archive_pass = pass;
        }
      }
    }
    link = &h->next;
  }
  zel_hash_table_free(&table);
  archive->archive_pass = pass;
  return true;
}

bool zel_generic_link_check_member(zel *member, zel_link_info *info, bool *needed) {
  *needed = false;
  if (!zel_generic_link_read_symbols(member)) return false;
  zel_symbol **symbols = member->output_symbols;
  uint32_t count = member->symbol_count;
  for (uint32_t i = 0; i < count; i++) {
    zel_symbol *p = symbols[i];
    bool common = zel_is_com_section(p->section);
    if (!common && !(p->flags & (SYM_GLOBAL | SYM_WEAK | SYM_INDIRECT))) continue;
    zel_link_hash_entry *h = zel_link_hash_lookup(info->hash, p->name, false, false, true);
    if (h == nullptr || !undefined_or_common(h)) continue;
    if (!common || (h->type == ZEL_LINK_HASH_UNDEFINED && h->u.undef.referrer == nullptr)) {
      if (!info->callbacks->archive_member_included(info, member, p->name)) return false;
      if (!zel_generic_link_add_symbol_list(member, info, count, symbols, false)) return false;
      *needed = true;
      return true;
    }
    zel_vma size = p->section->vma + p->value;
    if (h->type == ZEL_LINK_HASH_UNDEFINED) {
      zel *referrer = h->u.undef.referrer;
      zel_section *where = common_section_in(referrer, p->section);
      if (where == nullptr) return false;
      zel_link_hash_common *record = new_common_record(info, size, where);
      if (record == nullptr) return false;
      h->type = ZEL_LINK_HASH_COMMON;
      h->u.c.size = size;
      h->u.c.p = record;
    } else if (size > h->u.c.size) {
      h->u.c.size = size;
    }
  }
  return true;
}

}  // namespace objlib
