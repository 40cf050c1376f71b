// The link callbacks through which the library reports what it meets:
// archive members, multiple definitions and commons, sets, warnings,
// undefined symbols, relocation problems and symbol notices.
#include <cstdlib>
#include <cstring>

#include "linker/link/wex.h"
#include "support/util/util.h"

namespace linker {

using namespace objlib;

namespace {

zel_hash_table reported_undefined;
bool reported_undefined_made;
char *last_undefined;
int undefined_repeat;

bool archive_member_included(zel_link_info *, zel *member, const char *name) {
  input_statement *entry = linker_new<input_statement>();
  entry->kind = STMT_INPUT;
  entry->file_name = entry->local_name = member->filename;
  entry->file = member;
  entry->is_file = true;
  add_file_to_link(entry);
  if (map_stream != nullptr) map_archive_member(member, name);
  if (trace_opens || verbose) info_message("%I\n", entry);
  return true;
}

bool multiple_definition(zel_link_info *, const char *name, zel *old_file, zel_section *old_section,
                         zel_vma old_value, zel *new_file, zel_section *new_section, zel_vma new_value) {
  if ((old_section != nullptr && old_section->output_section != nullptr &&
       zel_is_abs_section(old_section->output_section) && !zel_is_abs_section(old_section)) ||
      (new_section != nullptr && new_section->output_section != nullptr &&
       zel_is_abs_section(new_section->output_section) && !zel_is_abs_section(new_section)))
    return true;
  error_message("%X%C: multiple definition of `%T'\n", new_file, new_section, new_value, name);
  if (old_file != nullptr) error_message("%D: first defined here\n", old_file, old_section, old_value);
  return true;
}

bool is_definition(zel_link_hash_type t) {
  return t == ZEL_LINK_HASH_DEFINED || t == ZEL_LINK_HASH_DEFWEAK || t == ZEL_LINK_HASH_INDIRECT;
}

bool multiple_common(zel_link_info *, const char *name, zel *old_file, zel_link_hash_type old_type,
                     zel_vma old_size, zel *new_file, zel_link_hash_type new_type, zel_vma new_size) {
  if (!warn_common) return true;
  const char *first;
  const char *second;
  if (is_definition(new_type)) {
    if (old_type != ZEL_LINK_HASH_COMMON) internal_error("wexmain", __LINE__);
    first = "%B: warning: definition of `%T' overriding common\n";
    second = "%B: warning: common is here\n";
  } else if (is_definition(old_type)) {
    if (new_type != ZEL_LINK_HASH_COMMON) internal_error("wexmain", __LINE__);
    first = "%B: warning: common of `%T' overridden by definition\n";
    second = "%B: warning: defined here\n";
  } else {
    if (old_type != ZEL_LINK_HASH_COMMON || new_type != ZEL_LINK_HASH_COMMON) internal_error("wexmain", __LINE__);
    if (old_size > new_size) {
      first = "%B: warning: common of `%T' overridden by larger common\n";
      second = "%B: warning: larger common is here\n";
    } else if (new_size > old_size) {
      first = "%B: warning: common of `%T' overriding smaller common\n";
      second = "%B: warning: smaller common is here\n";
    } else {
      first = "%B: warning: multiple common of `%T'\n";
      second = "%B: warning: previous common is here\n";
    }
  }
  error_message(first, new_file, name);
  if (old_file != nullptr) error_message(second, old_file);
  return true;
}

bool add_to_set(zel_link_info *, zel_link_hash_entry *entry, zel_reloc_code code, zel *file, zel_section *section,
                zel_vma value) {
  if (warn_constructors) error_message("%P: warning: global constructor %s used\n", entry->root.string);
  if (!build_ctor_tables) return true;
  ctor_add_set_entry(entry, code, nullptr, section, value);
  if (entry->type == ZEL_LINK_HASH_NEW) {
    entry->type = ZEL_LINK_HASH_UNDEFINED;
    entry->u.undef.referrer = file;
    zel_link_add_undef(link_info.hash, entry);
  }
  return true;
}

bool constructor(zel_link_info *, bool is_constructor, const char *name, zel *file, zel_section *section,
                 zel_vma value) {
  if (warn_constructors) error_message("%P: warning: global constructor %s used\n", name);
  if (!build_ctor_tables) return true;
  if (zel_reloc_type_for_code(output_file, ZEL_RELOC_CTOR) == nullptr &&
      (link_info.relocatable || zel_reloc_type_for_code(file, ZEL_RELOC_CTOR) == nullptr))
    error_message("%P%F: ZEL backend error: ZEL_RELOC_CTOR unsupported\n");
  char set_name[16];
  char *p = set_name;
  if (file->target->symbol_leading_char != 0) *p++ = file->target->symbol_leading_char;
  std::strcpy(p, is_constructor ? "__CTOR_LIST__" : "__DTOR_LIST__");
  zel_link_hash_entry *h = zel_link_hash_lookup(link_info.hash, set_name, true, true, true);
  if (h == nullptr) error_message("%P%F: zel_link_hash_lookup failed: %E\n");
  if (h->type == ZEL_LINK_HASH_NEW) {
    h->type = ZEL_LINK_HASH_UNDEFINED;
    h->u.undef.referrer = file;
    zel_link_add_undef(link_info.hash, h);
  }
  ctor_add_set_entry(h, ZEL_RELOC_CTOR, name, section, value);
  return true;
}

zel_symbol **cached_symbols_of(zel *file) {
  input_statement *entry = input_of(file);
  if (entry != nullptr && entry->cached_symbols != nullptr) return entry->cached_symbols;
  long bound = file->target->symtab_bound(file);
  if (bound < 0) error_message("%B%F: could not read symbols: %E\n", file);
  zel_symbol **symbols = static_cast<zel_symbol **>(util::checked_malloc(bound));
  long count = file->target->read_symtab(file, symbols);
  if (count < 0) error_message("%B%F: could not read symbols: %E\n", file);
  if (entry != nullptr) {
    entry->cached_symbols = symbols;
    entry->cached_symbol_count = count;
  }
  return symbols;
}

bool warning(zel_link_info *, const char *text, const char *symbol, zel *file, zel_section *section,
             zel_vma address) {
  if (!warn_multiple_gp && std::strcmp(text, "using multiple gp values") == 0) return true;
  if (section != nullptr) {
    error_message("%C: %s\n", file, section, address, text);
    return true;
  }
  if (file == nullptr) {
    error_message("%P: %s\n", text);
    return true;
  }
  if (symbol == nullptr) {
    error_message("%B: %s\n", file, text);
    return true;
  }
  zel_symbol **symbols = cached_symbols_of(file);
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    long bound = zel_reloc_table_bound(file, s);
    if (bound < 0) error_message("%B%F: could not read relocs: %E\n", file);
    if (bound == 0) continue;
    zel_reloc **relocs = static_cast<zel_reloc **>(util::checked_malloc(bound));
    long count = zel_read_section_relocs(file, s, relocs, symbols);
    if (count < 0) error_message("%B%F: could not read relocs: %E\n", file);
    for (long i = 0; i < count; i++) {
      zel_reloc *r = relocs[i];
      if (r->symbol_pointer != nullptr && *r->symbol_pointer != nullptr &&
          std::strcmp((*r->symbol_pointer)->name, symbol) == 0) {
        error_message("%C: %s\n", file, s, r->address, text);
        std::free(relocs);
        return true;
      }
    }
    std::free(relocs);
  }
  error_message("%B: %s\n", file, text);
  return true;
}

bool undefined_symbol(zel_link_info *, const char *name, zel *file, zel_section *section, zel_vma address) {
  if (warn_once) {
    if (!reported_undefined_made) {
      if (!zel_hash_table_init(&reported_undefined, zel_hash_new_entry_default))
        error_message("%F%P: zel_hash_table_init failed: %E\n");
      reported_undefined_made = true;
    }
    if (zel_hash_lookup(&reported_undefined, name, false, false) != nullptr) return true;
    if (zel_hash_lookup(&reported_undefined, name, true, true) == nullptr)
      error_message("%F%P: zel_hash_lookup failed: %E\n");
  }
  if (last_undefined != nullptr && std::strcmp(last_undefined, name) == 0) {
    undefined_repeat++;
  } else {
    undefined_repeat = 0;
    std::free(last_undefined);
    last_undefined = util::checked_strdup(name);
  }
  if (section != nullptr) {
    if (undefined_repeat < 5)
      error_message("%X%C: undefined reference to `%T'\n", file, section, address, name);
    else if (undefined_repeat == 5)
      error_message("%D: more undefined references to `%T' follow\n", file, section, address, name);
  } else {
    if (undefined_repeat < 5)
      error_message("%X%B: undefined reference to `%T'\n", file, name);
    else if (undefined_repeat == 5)
      error_message("%B: more undefined references to `%T' follow\n", file, name);
  }
  return true;
}

void location_prefix(zel *file, zel_section *section, zel_vma address) {
  if (file == nullptr)
    error_message("%P%X: generated");
  else
    error_message("%X%C:", file, section, address);
}

bool reloc_overflow(zel_link_info *, const char *name, const char *type_name, zel_vma addend, zel *file,
                    zel_section *section, zel_vma address) {
  location_prefix(file, section, address);
  error_message(" relocation truncated to fit: %s %T", type_name, name);
  if (addend != 0) error_message("+%v", addend);
  error_message("\n");
  return true;
}

bool reloc_dangerous(zel_link_info *, const char *message, zel *file, zel_section *section, zel_vma address) {
  location_prefix(file, section, address);
  error_message(" dangerous relocation: %s\n", message);
  return true;
}

bool unattached_reloc(zel_link_info *, const char *name, zel *file, zel_section *section, zel_vma address) {
  location_prefix(file, section, address);
  error_message(" reloc refers to symbol `%T' which is not being output\n", name);
  return true;
}

bool notice(zel_link_info *info, const char *name, zel *file, zel_section *section, zel_vma) {
  if (!info->notice_all ||
      (info->notice_hash != nullptr && zel_hash_lookup(info->notice_hash, name, false, false) != nullptr))
    error_message("%B: %s %s\n", file, zel_is_und_section(section) ? "reference to" : "definition of", name);
  if (info->notice_all) cref_add_reference(name, file, section);
  return true;
}

}  // namespace

const zel_link_callbacks link_callbacks = {
    archive_member_included, multiple_definition, multiple_common, add_to_set, constructor, warning,
    undefined_symbol,        reloc_overflow,      reloc_dangerous, unattached_reloc, notice,
};

}  // namespace linker
