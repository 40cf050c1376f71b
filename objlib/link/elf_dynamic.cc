// The ELF dynamic sections: making them in the dynamic-sections file of a
// link, dynamic entries and dynamic symbols, the hash function, and the
// sizing step that runs before addresses are assigned.
#include <cstdlib>
#include <cstring>
#include <utility>

#include "objlib/file/target_slots.h"
#include "objlib/link/elf_link.h"

namespace objlib {

namespace {

constexpr uint32_t READONLY_DYNAMIC = SEC_ALLOC | SEC_LOAD | SEC_READONLY | SEC_HAS_CONTENTS | IN_MEMORY;
// IN_MEMORY in both sets tells the final link to take the bytes from the section's contents
// pointer: it skips such dynobj sections when relocating inputs and copies them out in
// write_dynamic_sections.
constexpr uint32_t WRITABLE_DYNAMIC = SEC_ALLOC | SEC_LOAD | SEC_HAS_CONTENTS | IN_MEMORY;

// The alignment is a power of two, so 2 means 4-byte alignment and 0 means none. Returns null if
// the section cannot be made or its flags cannot be set.
zel_section *make_dynamic_section(zel *file, const char *name, uint32_t flags, uint32_t alignment_power) {
  zel_section *s = zel_make_section(file, name);
  if (s == nullptr) return nullptr;
  if (!zel_set_section_flags(file, s, flags)) return nullptr;
  s->alignment_power = alignment_power;
  return s;
}

// Defines NAME at the start of SECTION as a symbol of the link.
zel_elf_link_hash_entry *define_section_symbol(zel_link_info *info, zel *file, const char *name,
                                               zel_section *section) {
  zel_link_hash_entry *slot = nullptr;
  const zel_elf_backend *backend = zel_elf_backend_of(file);
  if (!zel_generic_link_add_one_symbol(info, file, name, SYM_GLOBAL, section, 0, nullptr, false,
                                       backend ? backend->collect : false, &slot))
    return nullptr;
  // The cast needs a link table whose entries are ELF entries, with the generic entry as their
  // leading member.
  auto *h = reinterpret_cast<zel_elf_link_hash_entry *>(slot);
  // Without a regular flag, write_global would strip the symbol from the output symbol table once
  // a shared object also mentions it.
  h->elf_flags |= ELF_LINK_HASH_DEF_REGULAR;
  h->elf_type = STT_OBJECT;
  if (info->shared && !zel_elf_record_dynamic_symbol(info, h)) return nullptr;
  return h;
}

// The string table reports a failed add as an offset of all ones.
bool string_added(uint32_t offset) { return offset != static_cast<uint32_t>(-1); }

// Picks the largest listed size not above the symbol count, and 1 for a count of 0: 16 symbols
// give 3 buckets, 40 give 37, and 521 or more give 521.
uint32_t bucket_count_for(uint32_t symbols) {
  static const uint32_t sizes[] = {1, 3, 17, 37, 67, 97, 131, 197, 263, 521};
  uint32_t best = 1;
  for (uint32_t size : sizes)
    if (size <= symbols) best = size;
  return best;
}

}  // namespace

// The standard ELF symbol hash, which the dynamic loader also computes, so its result must not
// change. Bytes are read unsigned, or characters from 0x80 up would be sign-extended. "ab" gives
// 0x61 * 16 + 0x62 = 0x672.
uint32_t zel_elf_hash(const char *name) {
  uint32_t h = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; p++) {
    h = (h << 4) + *p;
    // The top four bits are folded into bits 4 to 7 and then cleared, so the hash stays below 2^28
    // and the next shift loses nothing.
    uint32_t g = h & 0xf0000000u;
    if (g != 0) {
      h ^= g >> 24;
      h &= ~g;
    }
  }
  return h;
}

bool zel_elf32_make_dynamic_sections(zel *file, zel_link_info *info) {
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  if (table->dynamic_sections_created) return true;
  // The first file to need dynamic sections hosts them for the whole link; on later calls the file
  // passed in is replaced by that host.
  if (table->dynobj == nullptr)
    table->dynobj = file;
  else
    file = table->dynobj;

  if (!info->shared && make_dynamic_section(file, ".interp", READONLY_DYNAMIC, 0) == nullptr) return false;
  if (make_dynamic_section(file, ".dynsym", READONLY_DYNAMIC, 2) == nullptr) return false;
  if (make_dynamic_section(file, ".dynstr", READONLY_DYNAMIC, 0) == nullptr) return false;
  // The table may exist already, because recording a dynamic symbol creates it on demand;
  // replacing it would invalidate the offsets handed out.
  if (table->dynstr == nullptr) {
    table->dynstr = zel_elf_string_table_create();
    if (table->dynstr == nullptr) return false;
  }
  zel_section *dynamic = make_dynamic_section(file, ".dynamic", WRITABLE_DYNAMIC, 2);
  if (dynamic == nullptr) return false;
  if (define_section_symbol(info, file, "_DYNAMIC", dynamic) == nullptr) return false;
  if (make_dynamic_section(file, ".hash", READONLY_DYNAMIC, 2) == nullptr) return false;

  const zel_elf_backend *backend = zel_elf_backend_of(file);
  auto create = zel_elf_backend_hook(backend ? backend->create_dynamic_sections : nullptr,
                                     zel_elf_make_backend_dynamic_sections);
  if (!create(file, info)) return false;
  // Set last, so the sizing step and the final link treat the sections as present only when all of
  // them were made.
  table->dynamic_sections_created = true;
  return true;
}

bool zel_elf_make_backend_dynamic_sections(zel *file, zel_link_info *info) {
  const zel_elf_backend *backend = zel_elf_backend_of(file);
  uint32_t plt_flags = SEC_ALLOC | SEC_LOAD | SEC_CODE | SEC_HAS_CONTENTS | IN_MEMORY;
  // A target without a back end gets a read-only .plt.
  if (backend == nullptr || backend->plt_readonly) plt_flags |= SEC_READONLY;
  zel_section *plt = make_dynamic_section(file, ".plt", plt_flags, 2);
  if (plt == nullptr) return false;
  if (backend != nullptr && backend->plt_symbol &&
      define_section_symbol(info, file, "_PROCEDURE_LINKAGE_TABLE_", plt) == nullptr)
    return false;
  bool rela = backend != nullptr && backend->uses_rela;
  if (make_dynamic_section(file, rela ? ".rela.plt" : ".rel.plt", READONLY_DYNAMIC, 2) == nullptr) return false;
  if (!zel_elf_make_got_section(file, info)) return false;
  // With neither SEC_HAS_CONTENTS nor IN_MEMORY, .dynbss takes up address space but
  // write_dynamic_sections copies nothing for it.
  if (make_dynamic_section(file, ".dynbss", SEC_ALLOC, 0) == nullptr) return false;
  if (!info->shared && make_dynamic_section(file, rela ? ".rela.bss" : ".rel.bss", READONLY_DYNAMIC, 2) == nullptr)
    return false;
  return true;
}

bool zel_elf_make_got_section(zel *file, zel_link_info *info) {
  // An existing .got ends the call here, so the symbol is defined and the header space reserved
  // just once.
  if (zel_find_section(file, ".got") != nullptr) return true;
  const zel_elf_backend *backend = zel_elf_backend_of(file);
  zel_section *got = make_dynamic_section(file, ".got", WRITABLE_DYNAMIC, 2);
  if (got == nullptr) return false;
  if (backend == nullptr || backend->got_plt_section) {
    // From here got means .got.plt, so _GLOBAL_OFFSET_TABLE_ and the reserved bytes belong to that
    // section when the target has one, and to .got otherwise.
    got = make_dynamic_section(file, ".got.plt", WRITABLE_DYNAMIC, 2);
    if (got == nullptr) return false;
  }
  zel_elf_link_hash_entry *h = define_section_symbol(info, file, "_GLOBAL_OFFSET_TABLE_", got);
  if (h == nullptr) return false;
  zel_elf_hash_table(info)->hgot = h;
  got->raw_size += 12;
  return true;
}

// Grows .dynamic by one entry, tag first and value 4 bytes later. With 8-byte entries the third
// goes at offset 16, its value at 20, and the size becomes 24. The contents must stay on the heap,
// since they are reallocated here and freed by release_dynamic_tables.
bool zel_elf32_append_dynamic_entry(zel_link_info *info, uint32_t tag, uint32_t value) {
  zel *dynobj = zel_elf_hash_table(info)->dynobj;
  zel_section *dynamic = dynobj ? zel_find_section(dynobj, ".dynamic") : nullptr;
  if (dynamic == nullptr) {
    zel_assertion_failed("elflink", __LINE__);
    return false;
  }
  zel_size size = dynamic->raw_size + ELF_DYN_SIZE;
  auto *contents = static_cast<uint8_t *>(zel_heap_realloc(dynamic->contents, size));
  // The section still holds its old pointer and size here, so a failed allocation leaves the
  // earlier entries intact.
  if (contents == nullptr) return false;
  dynobj->target->header_put32(tag, contents + dynamic->raw_size);
  dynobj->target->header_put32(value, contents + dynamic->raw_size + 4);
  dynamic->contents = contents;
  dynamic->raw_size = size;
  return true;
}

// Gives the symbol the next .dynsym index and stores its name in the dynamic string table. An
// index of -1 means none yet, so repeated calls change nothing.
bool zel_elf_record_dynamic_symbol(zel_link_info *info, zel_elf_link_hash_entry *h) {
  if (h->dynindx != -1) return true;
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  h->dynindx = table->dynsymcount++;
  if (table->dynstr == nullptr) {
    table->dynstr = zel_elf_string_table_create();
    if (table->dynstr == nullptr) return false;
  }
  uint32_t offset = zel_string_table_add(table->dynstr, h->root.root.string, true, false);
  if (!string_added(offset)) return false;
  h->dynstr_index = offset;
  return true;
}

// Sizes the dynamic sections of an ELF link before layout: exports all
// symbols with EXPORT_DYNAMIC, adds the SONAME, SYMBOLIC, RPATH, INIT, FINI
// and table entries to .dynamic, settles every symbol's dynamic entry, lets
// the target size its own sections, and sizes .dynsym, .hash (bucket
// count chosen from the symbol count) and .dynstr. Sets *INTERP to the
// .interp section when there is one. Does nothing for a link without
// dynamic objects; returns false on a failure to allocate or add.
bool zel_elf32_compute_dynamic_sizes(zel *output, const char *soname, const char *rpath,
                                     bool export_dynamic, zel_link_info *info, zel_section **interp) {
  *interp = nullptr;
  // Tested before the table is used as an ELF table; a link with another kind of table has nothing
  // to size.
  if (!zel_elf_link_table_is_elf(info)) return true;
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  zel *dynobj = table->dynobj;
  if (dynobj == nullptr) return true;

  // Both traversals report failure through this shared flag, so it is checked after each one.
  zel_elf_walk_data walk{false, info};
  if (export_dynamic) {
    zel_link_hash_traverse(info->hash, zel_elf32_export_dynamic_symbol, &walk);
    if (walk.failed) return false;
  }

  // A dynobj can exist without the full set of sections; then only the symbol export and the
  // target's hook run.
  if (table->dynamic_sections_created) {
    *interp = zel_find_section(dynobj, ".interp");
    if (*interp == nullptr && !info->shared) zel_assertion_failed("elflink", __LINE__);
    if (soname != nullptr) {
      uint32_t offset = zel_string_table_add(table->dynstr, soname, true, true);
      if (!string_added(offset) || !zel_elf32_append_dynamic_entry(info, DT_SONAME, offset)) return false;
    }
    if (info->symbolic && !zel_elf32_append_dynamic_entry(info, DT_SYMBOLIC, 0)) return false;
    if (rpath != nullptr) {
      uint32_t offset = zel_string_table_add(table->dynstr, rpath, true, true);
      if (!string_added(offset) || !zel_elf32_append_dynamic_entry(info, DT_RPATH, offset)) return false;
    }
    zel_link_hash_traverse(info->hash, zel_elf32_settle_dynamic_symbol, &walk);
    if (walk.failed) return false;
    for (auto [name, tag] : {std::pair{"_init", DT_INIT}, std::pair{"_fini", DT_FINI}}) {
      auto *h = reinterpret_cast<zel_elf_link_hash_entry *>(zel_link_hash_lookup(info->hash, name, false, false, false));
      // A name known only from shared objects gets no entry. The value 0 is a placeholder that
      // rewrite_dynamic_entries replaces with the symbol's address.
      if (h != nullptr && (h->elf_flags & (ELF_LINK_HASH_REF_REGULAR | ELF_LINK_HASH_DEF_REGULAR)) &&
          !zel_elf32_append_dynamic_entry(info, tag, 0))
        return false;
    }
    // The zeros for the hash, string and symbol tables are filled in after layout. DT_STRSZ is
    // not, so every dynamic string has to be in the table before this point.
    if (!zel_elf32_append_dynamic_entry(info, DT_HASH, 0) || !zel_elf32_append_dynamic_entry(info, DT_STRTAB, 0) ||
        !zel_elf32_append_dynamic_entry(info, DT_SYMTAB, 0) ||
        !zel_elf32_append_dynamic_entry(info, DT_STRSZ, zel_string_table_size(table->dynstr)) ||
        !zel_elf32_append_dynamic_entry(info, DT_SYMENT, ELF_SYM_SIZE))
      return false;
  }

  const zel_elf_backend *backend = zel_elf_backend_of(output);
  auto size_hook = zel_elf_backend_hook(backend ? backend->size_dynamic_sections : nullptr,
                                        zel_elf_i386_size_dynamic_sections);
  // Runs before the symbol count is read and before DT_NULL is added, so symbols and entries the
  // target adds here are still covered.
  if (!size_hook(output, info)) return false;

  if (table->dynamic_sections_created) {
    uint32_t count = static_cast<uint32_t>(table->dynsymcount);
    zel_section *dynsym = zel_find_section(dynobj, ".dynsym");
    zel_section *hash = zel_find_section(dynobj, ".hash");
    zel_section *dynstr = zel_find_section(dynobj, ".dynstr");
    if (dynsym == nullptr || hash == nullptr || dynstr == nullptr) {
      zel_assertion_failed("elflink", __LINE__);
      return false;
    }
    dynsym->raw_size = count * ELF_SYM_SIZE;
    dynsym->contents = static_cast<uint8_t *>(zel_file_alloc_zeroed(output, dynsym->raw_size));
    if (dynsym->contents == nullptr) return false;
    // Entry 0 is the null symbol; the other entries stay zero until write_global fills them by
    // dynamic index.
    zel_elf_internal_symbol null_symbol{};
    zel_elf32_write_symbol(output, &null_symbol, dynsym->contents);

    uint32_t buckets = bucket_count_for(count);
    table->bucketcount = buckets;
    // Two header words, one word per bucket and one chain word per symbol: 5 symbols take 3
    // buckets and 4 * (2 + 3 + 5) = 40 bytes.
    hash->raw_size = 4 * (2 + buckets + count);
    // The zero fill matters: write_global pushes each symbol onto the front of its bucket's chain,
    // and index 0 marks the chain's end.
    hash->contents = static_cast<uint8_t *>(zel_file_alloc_zeroed(output, hash->raw_size));
    if (hash->contents == nullptr) return false;
    output->target->header_put32(buckets, hash->contents);
    output->target->header_put32(count, hash->contents + 4);

    // Only the size is set, since the final link writes the string table itself into the output.
    dynstr->raw_size = zel_string_table_size(table->dynstr);
    // DT_NULL ends the array for the dynamic loader, so nothing may be appended after it.
    if (!zel_elf32_append_dynamic_entry(info, DT_NULL, 0)) return false;
  }
  return true;
}

}  // namespace objlib
