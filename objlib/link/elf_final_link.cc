// The ELF final link: lays out the output through the ELF writer, writes
// the symbol table (the locals of each input, then the globals of the link
// table with their dynamic symbols and hash chains), relocates every input
// section through the back end, carries relocations into a relocatable
// output and finishes the dynamic sections.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "objlib/file/internal.h"
#include "objlib/file/target_slots.h"
#include "objlib/link/elf_link.h"

namespace objlib {

namespace {

constexpr uint32_t SYMBOL_BUFFER_MIN = 20;

struct final_link_info {
  zel_link_info *info;
  zel *output;
  zel_string_table *symstrtab;
  zel_section *dynsym_sec;
  zel_section *hash_sec;
  uint8_t *contents;
  uint8_t *external_relocs;
  zel_elf_internal_rela *internal_relocs;
  uint8_t *external_syms;
  zel_elf_internal_symbol *internal_syms;
  int32_t *indices;
  zel_section **sections;
  uint8_t *symbuf;
  uint32_t symbuf_count;
  uint32_t symbuf_size;
  // The global symbols' name offsets, by symbol index from the first
  // global on; and whether the string table held names other than the
  // empty one when the globals began.
  std::vector<uint32_t> global_names;
  uint32_t first_global;
  bool local_names;
};

struct global_walk {
  bool failed;
  final_link_info *finfo;
};

bool is_shared_object(const zel *file) {
  return is_elf_file(file) && file->private_data != nullptr && zel_elf_tdata(file)->header.type == ET_DYN;
}

bool flush_output_symbols(final_link_info *finfo) {
  if (finfo->symbuf_count == 0) return true;
  zel_elf_section_header &symtab = zel_elf_tdata(finfo->output)->symtab_header;
  zel_size bytes = finfo->symbuf_count * ELF_SYM_SIZE;
  if (zel_file_seek(finfo->output, static_cast<int32_t>(symtab.offset + symtab.size), SEEK_SET) != 0 ||
      zel_file_write(finfo->symbuf, 1, bytes, finfo->output) != bytes)
    return false;
  symtab.size += bytes;
  finfo->symbuf_count = 0;
  return true;
}

// Puts SYM, its name offset set, into the symbol buffer.
bool buffer_symbol(final_link_info *finfo, const zel_elf_internal_symbol *sym) {
  if (finfo->symbuf_count >= finfo->symbuf_size && !flush_output_symbols(finfo)) return false;
  zel_elf32_write_symbol(finfo->output, sym, finfo->symbuf + finfo->symbuf_count * ELF_SYM_SIZE);
  finfo->symbuf_count++;
  finfo->output->symbol_count++;
  return true;
}

bool output_symbol(final_link_info *finfo, const char *name, zel_elf_internal_symbol *sym) {
  if (name == nullptr || *name == '\0') {
    sym->name = 0;
  } else {
    sym->name = zel_string_table_add(finfo->symstrtab, name, true, false);
    if (sym->name == static_cast<uint32_t>(-1)) return false;
  }
  return buffer_symbol(finfo, sym);
}

// The string table offset of the name of the global H, written now;
// EARLIER is its symbol index from an earlier write in this walk, or below
// 0.  The entries of the link's table have distinct names, so the
// name can equal only a local name written before the globals or the
// entry's own from an earlier write (an indirect entry writes the entry it
// leads to): it is looked up only among those, and a new one goes into
// the string table unhashed, which spares the table an index of every
// global name.  All ones when memory runs out.
uint32_t global_name_offset(final_link_info *finfo, const zel_elf_link_hash_entry *h, int32_t earlier) {
  const char *name = h->root.root.string;
  if (name == nullptr || *name == '\0') return 0;
  if (earlier >= 0 && static_cast<uint32_t>(earlier) >= finfo->first_global &&
      static_cast<uint32_t>(earlier) - finfo->first_global < finfo->global_names.size())
    return finfo->global_names[static_cast<uint32_t>(earlier) - finfo->first_global];
  if (finfo->local_names) {
    auto *local = reinterpret_cast<zel_string_table_entry *>(
        zel_hash_lookup(&finfo->symstrtab->table, name, false, false));
    if (local != nullptr && local->offset != 0xffffffffu) return local->offset;
  }
  return zel_string_table_add_unhashed(finfo->symstrtab, name, h->root.root.length);
}

bool output_global(final_link_info *finfo, zel_elf_link_hash_entry *h, zel_elf_internal_symbol *sym) {
  int32_t earlier = h->indx;
  h->indx = static_cast<int32_t>(finfo->output->symbol_count);
  sym->name = global_name_offset(finfo, h, earlier);
  if (sym->name == static_cast<uint32_t>(-1)) return false;
  zel_link_check(static_cast<uint32_t>(h->indx) - finfo->first_global == finfo->global_names.size(),
                 "elflink", __LINE__);
  finfo->global_names.push_back(sym->name);
  return buffer_symbol(finfo, sym);
}

zel_vma section_address(const final_link_info *finfo, const zel_section *sec) {
  zel_vma address = sec->output_offset;
  if (!finfo->info->relocatable && sec->output_section != nullptr) address += sec->output_section->vma;
  return address;
}

bool output_global_symbol(zel_link_hash_entry *entry, void *data);

// Writes the global symbol H to the output's symbol table (unless stripped,
// or only dynamic and not regular), with its output section index and
// address, and, when it has a dynamic index, to .dynsym and the .hash
// chains after the target finishes its dynamic entry. An undefined symbol
// only a shared object refers to is reported in an executable; indirect
// and warning entries are written as what they point to. Sets h->indx;
// returns false with WALK->failed set on any failure.
bool write_global(zel_elf_link_hash_entry *h, global_walk *walk) {
  final_link_info *finfo = walk->finfo;
  zel_link_info *info = finfo->info;
  zel *output = finfo->output;
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  auto fail = [walk]() {
    walk->failed = true;
    return false;
  };

  if (!info->relocatable && !info->shared && h->root.type == ZEL_LINK_HASH_UNDEFINED &&
      (h->elf_flags & ELF_LINK_HASH_REF_DYNAMIC) && !(h->elf_flags & ELF_LINK_HASH_REF_REGULAR)) {
    if (!info->callbacks->undefined_symbol(info, h->root.root.string, h->root.u.undef.referrer, nullptr, 0))
      return fail();
  }

  bool strip;
  if (h->indx == -2)
    strip = false;
  else if ((h->elf_flags & (ELF_LINK_HASH_DEF_DYNAMIC | ELF_LINK_HASH_REF_DYNAMIC)) &&
           !(h->elf_flags & (ELF_LINK_HASH_DEF_REGULAR | ELF_LINK_HASH_REF_REGULAR)))
    strip = true;
  else
    strip = !kept_by_strip(info, h->root.root.string);
  if (strip && h->dynindx == -1) return true;

  zel_elf_internal_symbol sym{};
  sym.size = h->size;
  bool weak = h->root.type == ZEL_LINK_HASH_UNDEFWEAK || h->root.type == ZEL_LINK_HASH_DEFWEAK;
  sym.info = static_cast<uint8_t>(elf_st_info(weak ? STB_WEAK : STB_GLOBAL, h->elf_type));
  switch (h->root.type) {
    case ZEL_LINK_HASH_NEW:
      // Made by a lookup but never given a meaning: nothing to write.
      return true;
    case ZEL_LINK_HASH_UNDEFINED:
    case ZEL_LINK_HASH_UNDEFWEAK:
      sym.section_index = SHN_UNDEF;
      break;
    case ZEL_LINK_HASH_DEFINED:
    case ZEL_LINK_HASH_DEFWEAK: {
      zel_section *sec = h->root.u.def.section;
      if (sec != nullptr && sec->output_section != nullptr) {
        int32_t index = zel_elf_section_index(output, sec->output_section);
        if (index < 0) return fail();
        sym.section_index = static_cast<uint16_t>(index);
        sym.value = h->root.u.def.value + section_address(finfo, sec);
      } else if (sec != nullptr && zel_is_abs_section(sec)) {
        sym.section_index = SHN_ABS;
        sym.value = h->root.u.def.value;
      } else {
        zel_link_check(sec != nullptr && is_shared_object(sec->owner), "elflink", __LINE__);
        sym.section_index = SHN_UNDEF;
      }
      break;
    }
    case ZEL_LINK_HASH_COMMON:
      sym.section_index = SHN_COMMON;
      sym.value = zel_vma{1} << h->root.u.c.p->alignment_power;
      break;
    case ZEL_LINK_HASH_INDIRECT:
    case ZEL_LINK_HASH_WARNING: {
      auto *link = reinterpret_cast<zel_elf_link_hash_entry *>(h->root.u.i.link);
      if (link->root.type == ZEL_LINK_HASH_NEW) return true;
      return output_global_symbol(&link->root, walk);
    }
  }

  if (h->dynindx != -1 && table->dynamic_sections_created && finfo->dynsym_sec != nullptr) {
    sym.name = h->dynstr_index;
    const zel_elf_backend *backend = zel_elf_backend_of(output);
    auto finish = zel_elf_backend_hook(backend ? backend->finish_dynamic_symbol : nullptr,
                                       zel_elf_i386_finish_dynamic_symbol);
    if (!finish(output, info, h, &sym)) return fail();
    zel_section *dynsym = finfo->dynsym_sec;
    zel_section *hash = finfo->hash_sec;
    uint64_t at = uint64_t(h->dynindx) * ELF_SYM_SIZE;
    uint32_t buckets = table->bucketcount;
    if (dynsym->contents == nullptr || at + ELF_SYM_SIZE > dynsym->raw_size || hash == nullptr ||
        hash->contents == nullptr || buckets == 0 ||
        4 * (2 + uint64_t{buckets} + uint64_t(h->dynindx) + 1) > hash->raw_size) {
      zel_link_check(false, "elflink", __LINE__);
      return fail();
    }
    zel_elf32_write_symbol(output, &sym, dynsym->contents + at);
    uint32_t bucket = zel_elf_hash(h->root.root.string) % buckets;
    uint8_t *bucket_word = hash->contents + 4 * (2 + bucket);
    uint8_t *chain_word = hash->contents + 4 * (2 + buckets + static_cast<uint32_t>(h->dynindx));
    output->target->header_put32(output->target->header_get32(bucket_word), chain_word);
    output->target->header_put32(static_cast<uint32_t>(h->dynindx), bucket_word);
  }

  if (!strip && !output_global(finfo, h, &sym)) return fail();
  return true;
}

bool output_global_symbol(zel_link_hash_entry *entry, void *data) {
  return write_global(reinterpret_cast<zel_elf_link_hash_entry *>(entry), static_cast<global_walk *>(data));
}

// Writes a local symbol of an input to the output symbol table.
bool output_local_symbol(final_link_info *finfo, zel *input, uint32_t i) {
  zel_elf_internal_symbol osym = finfo->internal_syms[i];
  zel_section *sec = finfo->sections[i];
  const char *name = zel_elf_string_at(input, zel_elf_tdata(input)->symtab_header.link, osym.name);
  if (name == nullptr) return false;
  if (sec == nullptr) return true;
  if (zel_is_abs_section(sec)) {
    osym.section_index = SHN_ABS;
  } else if (zel_is_und_section(sec)) {
    osym.section_index = SHN_UNDEF;
  } else if (zel_is_com_section(sec)) {
    osym.section_index = SHN_COMMON;
  } else {
    if (sec->output_section == nullptr) return true;
    int32_t index = zel_elf_section_index(finfo->output, sec->output_section);
    if (index < 0) return false;
    osym.section_index = static_cast<uint16_t>(index);
    osym.value += section_address(finfo, sec);
  }
  finfo->indices[i] = static_cast<int32_t>(finfo->output->symbol_count);
  return output_symbol(finfo, name, &osym);
}

// Links one ELF object (shared objects need nothing): writes its local
// symbols that survive strip and discard, relocates every linked section
// with contents through the target's relocate_section, and in a
// relocatable link appends its relocations to the output section's, their
// symbols renumbered (locals written on demand, globals marked for later
// numbering). .stab sections go through the stab merger. Returns false for
// a malformed symbol table or relocation, or when reading or writing fails.
bool link_input_file(final_link_info *finfo, zel *input) {
  zel_link_info *info = finfo->info;
  zel *output = finfo->output;
  if (is_shared_object(input)) return true;
  zel_elf_data *tdata = zel_elf_tdata(input);
  const zel_elf_section_header &symtab = tdata->symtab_header;
  uint32_t total = symtab.size / ELF_SYM_SIZE;
  uint32_t locals = symtab.size ? symtab.info : 0;
  if (locals > total) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  if (locals > 0) {
    uint64_t bytes = uint64_t{locals} * ELF_SYM_SIZE;
    if (!zel_file_range_ok(input, symtab.offset, bytes) ||
        zel_file_seek(input, static_cast<int32_t>(symtab.offset), SEEK_SET) != 0 ||
        zel_file_read(finfo->external_syms, 1, static_cast<zel_size>(bytes), input) != bytes)
      return false;
  }
  for (uint32_t i = 0; i < locals; i++) {
    zel_elf32_read_symbol(input, finfo->external_syms + i * ELF_SYM_SIZE, &finfo->internal_syms[i]);
    const zel_elf_internal_symbol &isym = finfo->internal_syms[i];
    finfo->indices[i] = -1;
    zel_section *sec = nullptr;
    if (isym.section_index == SHN_UNDEF)
      sec = &zel_und_section;
    else if (isym.section_index < SHN_LORESERVE)
      sec = zel_elf_section_from_index(input, isym.section_index);
    else if (isym.section_index == SHN_ABS)
      sec = &zel_abs_section;
    else if (isym.section_index == SHN_COMMON)
      sec = &zel_com_section;
    finfo->sections[i] = sec;
    if (i == 0 || elf_st_type(isym.info) == STT_SECTION) continue;
    if (info->strip == ZEL_STRIP_ALL || info->discard == ZEL_DISCARD_ALL) continue;
    const char *name = zel_elf_string_at(input, symtab.link, isym.name);
    if (name == nullptr) return false;
    if (info->strip == ZEL_STRIP_SOME && !kept_by_strip(info, name)) continue;
    if (info->discard == ZEL_DISCARD_L && info->lprefix != nullptr &&
        std::strncmp(name, info->lprefix, info->lprefix_len) == 0)
      continue;
    if (!output_local_symbol(finfo, input, i)) return false;
  }

  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  const zel_elf_backend *backend = zel_elf_backend_of(output);
  auto relocate = zel_elf_backend_hook(backend ? backend->relocate_section : nullptr,
                                       zel_elf_i386_relocate_section);
  for (zel_section *o = input->sections; o != nullptr; o = o->next) {
    if (!o->linker_mark || !(o->flags & SEC_HAS_CONTENTS) || (o->raw_size == 0 && o->reloc_count == 0)) continue;
    if (input == table->dynobj && (o->flags & IN_MEMORY)) continue;
    if (!zel_read_section_contents(input, o, finfo->contents, 0, o->raw_size)) return false;
    if ((o->flags & SEC_RELOC) && o->reloc_count != 0) {
      zel_elf_internal_rela *relocs =
          zel_elf32_read_link_relocs(input, o, finfo->external_relocs, finfo->internal_relocs, false);
      if (relocs == nullptr) return false;
      if (!relocate(output, info, input, o, finfo->contents, relocs, finfo->internal_syms, finfo->sections))
        return false;
      if (info->relocatable) {
        zel_section *out = o->output_section;
        zel_elf_section_data *odata = zel_elf_section_tdata(out);
        zel_elf_section_header &rel_header = odata->rel_header;
        for (uint32_t i = 0; i < o->reloc_count; i++) {
          zel_elf_internal_rela rel = relocs[i];
          rel.offset += o->output_offset;
          uint32_t symndx = elf_r_sym(rel.info);
          uint32_t type = elf_r_type(rel.info);
          zel_elf_link_hash_entry *h = nullptr;
          uint32_t index = 0;
          if (symndx == 0) {
            index = 0;
          } else if (symndx >= locals) {
            if (symndx >= total) {
              zel_set_error_code(ZEL_ERROR_BAD_VALUE);
              return false;
            }
            h = zel_elf_real_entry(tdata->symbol_hashes[symndx - locals]);
            if (h == nullptr) {
              zel_set_error_code(ZEL_ERROR_BAD_VALUE);
              return false;
            }
            zel_link_check(h->indx < 0, "elflink", __LINE__);
            h->indx = -2;
          } else if (elf_st_type(finfo->internal_syms[symndx].info) == STT_SECTION) {
            zel_section *sec = finfo->sections[symndx];
            if (sec != nullptr && zel_is_abs_section(sec)) {
              index = 0;
            } else if (sec == nullptr || sec->output_section == nullptr) {
              zel_set_error_code(ZEL_ERROR_BAD_VALUE);
              return false;
            } else {
              index = static_cast<uint32_t>(sec->output_section->target_index);
            }
          } else {
            if (finfo->indices[symndx] == -1) {
              if (info->strip == ZEL_STRIP_ALL) {
                zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
                return false;
              }
              if (!output_local_symbol(finfo, input, symndx)) return false;
            }
            index = static_cast<uint32_t>(finfo->indices[symndx]);
          }
          rel.info = elf_r_info(index, type);
          zel_link_check(rel.addend == 0, "elflink", __LINE__);
          if (uint64_t{out->reloc_count + 1} * ELF_REL_SIZE > rel_header.size) {
            zel_link_check(false, "elflink", __LINE__);
            return false;
          }
          odata->rel_hashes[out->reloc_count] = h;
          zel_elf32_write_rel(output, &rel, rel_header.contents + out->reloc_count * ELF_REL_SIZE);
          out->reloc_count++;
        }
      }
    }
    zel_elf_section_data *sdata = zel_elf_section_tdata(o);
    if (sdata != nullptr && sdata->stab_info != nullptr && std::strcmp(o->name, ".stab") == 0) {
      if (!zel_write_section_stabs(output, o, &sdata->stab_info, finfo->contents)) return false;
      continue;
    }
    zel_size size = o->cooked_size ? o->cooked_size : o->raw_size;
    if (o->output_section != nullptr &&
        !zel_set_section_contents(output, o->output_section, finfo->contents,
                                  static_cast<zel_file_ptr>(o->output_offset), size))
      return false;
  }
  return true;
}

// Adds the relocation a link script asks for (link order P in output
// section O) to O's relocation table: against a section, or against a
// symbol (as a section relocation when it is defined, else marked for
// numbering; the unattached_reloc callback when unknown), an addend of a
// partial-in-place type stored in the contents. Returns false for an
// unknown relocation code, a refusing callback or a full table.
bool output_reloc_link_order(zel *output, zel_link_info *info, zel_section *o, zel_link_order *p) {
  zel_link_order_reloc *request = p->u.reloc.p;
  const zel_reloc_type_info *howto = output->target->type_for_code(output, request->reloc);
  if (howto == nullptr) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  zel_elf_section_data *odata = zel_elf_section_tdata(o);
  zel_vma addend = request->addend;
  zel_elf_link_hash_entry *hash_slot = nullptr;
  uint32_t index = 0;
  const char *name;
  if (p->type == ZEL_SECTION_RELOC_LINK_ORDER) {
    name = request->u.section->name;
    index = static_cast<uint32_t>(request->u.section->target_index);
    zel_link_check(index != 0, "elflink", __LINE__);
  } else {
    name = request->u.name;
    auto *h = reinterpret_cast<zel_elf_link_hash_entry *>(
        zel_link_hash_lookup_wrapped(output, info, name, false, false, true));
    if (h != nullptr && zel_link_hash_is_defined(&h->root) && h->root.u.def.section->output_section != nullptr) {
      zel_section *sec = h->root.u.def.section;
      index = static_cast<uint32_t>(sec->output_section->target_index);
      addend += sec->output_section->vma + sec->output_offset;
    } else if (h != nullptr) {
      h->indx = -2;
      hash_slot = h;
    } else if (!info->callbacks->unattached_reloc(info, name, nullptr, nullptr, 0)) {
      return false;
    }
  }

  if (howto->partial_in_place && addend != 0) {
    unsigned size = zel_reloc_size_bytes(howto);
    uint8_t buffer[8] = {};
    if (size > sizeof buffer) return false;
    zel_reloc_status status = zel_relocate_contents(howto, output, addend, buffer);
    if (status == RELOC_OVERFLOW &&
        !info->callbacks->reloc_overflow(info, name, howto->name, addend, nullptr, nullptr, 0))
      return false;
    if (!zel_set_section_contents(output, o, buffer, static_cast<zel_file_ptr>(p->offset), size)) return false;
  }

  zel_elf_section_header &rel_header = odata->rel_header;
  if (rel_header.contents == nullptr || uint64_t{o->reloc_count + 1} * ELF_REL_SIZE > rel_header.size) {
    zel_link_check(false, "elflink", __LINE__);
    return false;
  }
  zel_elf_internal_rela rel{};
  rel.offset = p->offset + (info->relocatable ? 0 : o->vma);
  rel.info = elf_r_info(index, howto->type_number);
  odata->rel_hashes[o->reloc_count] = hash_slot;
  zel_elf32_write_rel(output, &rel, rel_header.contents + o->reloc_count * ELF_REL_SIZE);
  o->reloc_count++;
  return true;
}

// The address of an output section of the output file, by name.
zel_vma output_section_vma(zel *output, const char *name) {
  zel_section *s = zel_find_section(output, name);
  zel_link_check(s != nullptr, "elflink", __LINE__);
  return s ? s->vma : 0;
}

// Fills in the addresses of the .dynamic entries once the output is laid
// out: _init and _fini, .hash, .dynstr, .dynsym, and the start and total
// size of the allocated REL or RELA sections. Other entries stay as made.
void rewrite_dynamic_entries(zel *output, zel_link_info *info) {
  zel *dynobj = zel_elf_hash_table(info)->dynobj;
  zel_section *sdyn = zel_find_section(dynobj, ".dynamic");
  if (sdyn == nullptr || sdyn->contents == nullptr) return;
  zel_elf_data *data = zel_elf_tdata(output);
  for (zel_size at = 0; at + ELF_DYN_SIZE <= sdyn->raw_size; at += ELF_DYN_SIZE) {
    zel_elf_dyn dyn;
    zel_elf32_read_dyn(dynobj, sdyn->contents + at, &dyn);
    switch (dyn.tag) {
      case DT_INIT:
      case DT_FINI: {
        zel_link_hash_entry *h =
            zel_link_hash_lookup(info->hash, dyn.tag == DT_INIT ? "_init" : "_fini", false, false, true);
        if (h == nullptr || !zel_link_hash_is_defined(h)) continue;
        zel_section *sec = h->u.def.section;
        dyn.value = sec->output_section ? h->u.def.value + sec->output_section->vma + sec->output_offset : 0;
        break;
      }
      case DT_HASH:
        dyn.value = output_section_vma(output, ".hash");
        break;
      case DT_STRTAB:
        dyn.value = output_section_vma(output, ".dynstr");
        break;
      case DT_SYMTAB:
        dyn.value = output_section_vma(output, ".dynsym");
        break;
      case DT_REL:
      case DT_RELSZ:
      case DT_RELA:
      case DT_RELASZ: {
        uint32_t type = (dyn.tag == DT_REL || dyn.tag == DT_RELSZ) ? SHT_REL : SHT_RELA;
        bool size = dyn.tag == DT_RELSZ || dyn.tag == DT_RELASZ;
        dyn.value = 0;
        for (uint32_t i = 1; i < data->header.shnum; i++) {
          const zel_elf_section_header *hdr = data->section_headers[i];
          if (hdr->type != type || !(hdr->flags & SHF_ALLOC)) continue;
          if (size)
            dyn.value += hdr->size;
          else if (dyn.value == 0 || hdr->addr < dyn.value)
            dyn.value = hdr->addr;
        }
        break;
      }
      default:
        continue;
    }
    zel_elf32_write_dyn(dynobj, &dyn, sdyn->contents + at);
  }
}

bool write_dynamic_sections(zel *output, zel_link_info *info) {
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  zel *dynobj = table->dynobj;
  const zel_elf_backend *backend = zel_elf_backend_of(output);
  auto finish = zel_elf_backend_hook(backend ? backend->finish_dynamic_sections : nullptr,
                                     zel_elf_i386_finish_dynamic_sections);
  if (!finish(output, info)) return false;
  for (zel_section *s = dynobj->sections; s != nullptr; s = s->next) {
    if (!(s->flags & IN_MEMORY) || !(s->flags & SEC_HAS_CONTENTS) || s->raw_size == 0) continue;
    zel_section *out = s->output_section;
    if (out == nullptr) continue;
    zel_elf_section_data *odata = zel_elf_section_tdata(out);
    if (std::strcmp(s->name, ".dynstr") == 0 && odata != nullptr && odata->this_header.type == SHT_STRTAB) {
      if (table->dynstr == nullptr ||
          zel_file_seek(output, static_cast<int32_t>(odata->this_header.offset + s->output_offset), SEEK_SET) != 0 ||
          !zel_string_table_write(output, table->dynstr))
        return false;
      continue;
    }
    if (s->contents == nullptr) continue;
    if (!zel_set_section_contents(output, out, s->contents, static_cast<zel_file_ptr>(s->output_offset), s->raw_size))
      return false;
  }
  return true;
}

// The dynamic string table and the ".dynamic" entries live on the host heap
// until the dynamic sections have been written.
void release_dynamic_tables(zel_link_info *info) {
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  if (table->dynstr != nullptr) {
    zel_string_table_free(table->dynstr);
    table->dynstr = nullptr;
  }
  if (table->dynobj != nullptr) {
    if (zel_section *dynamic = zel_find_section(table->dynobj, ".dynamic")) {
      std::free(dynamic->contents);
      dynamic->contents = nullptr;
    }
  }
}

void free_buffers(final_link_info *finfo, zel *output) {
  if (finfo->symstrtab != nullptr) zel_string_table_free(finfo->symstrtab);
  std::free(finfo->contents);
  std::free(finfo->external_relocs);
  std::free(finfo->internal_relocs);
  std::free(finfo->external_syms);
  std::free(finfo->internal_syms);
  std::free(finfo->indices);
  std::free(finfo->sections);
  std::free(finfo->symbuf);
  for (zel_section *o = output->sections; o != nullptr; o = o->next) {
    zel_elf_section_data *odata = zel_elf_section_tdata(o);
    if (odata != nullptr && odata->rel_hashes != nullptr) {
      std::free(odata->rel_hashes);
      odata->rel_hashes = nullptr;
    }
  }
}

template <typename T>
bool allocate(T **pointer, uint64_t count) {
  *pointer = static_cast<T *>(std::calloc(count ? count : 1, sizeof(T)));
  if (*pointer == nullptr) zel_set_error_code(ZEL_ERROR_NO_MEMORY);
  return *pointer != nullptr;
}

}  // namespace

namespace {

// The largest needs of any one input section, for the shared buffers.
struct input_maxima {
  zel_size contents = 0;
  zel_size relocs_size = 0;
  uint32_t locals = 0;
  uint32_t reloc_count = 0;
};

// A relocatable link into ELF carries over the relocations of ELF inputs
// only: an input section of another format that has relocations is
// refused, with the message the a.out writer gives in the other direction.
bool foreign_relocations_refused(zel *output, zel_link_info *info) {
  if (!info->relocatable) return false;
  for (zel_section *o = output->sections; o != nullptr; o = o->next)
    for (zel_link_order *p = o->link_order_head; p != nullptr; p = p->next) {
      if (p->type != ZEL_INDIRECT_LINK_ORDER) continue;
      zel_section *sec = p->u.indirect.section;
      if (is_elf_file(sec->owner) || (sec->reloc_count == 0 && !(sec->flags & SEC_RELOC))) continue;
      zel_error_handler("%s: relocateable link from %s to %s not supported", output->filename,
                        sec->owner->target->name, output->target->name);
      zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
      return true;
    }
  return false;
}

// Counts each output section's relocations from its link orders, marks
// the input sections linked, and finds the largest input needs.
input_maxima count_output_relocs(zel *output, zel_link_info *info) {
  input_maxima max;
  for (zel_section *o = output->sections; o != nullptr; o = o->next) {
    uint32_t count = 0;
    for (zel_link_order *p = o->link_order_head; p != nullptr; p = p->next) {
      if (p->type == ZEL_SECTION_RELOC_LINK_ORDER || p->type == ZEL_SYMBOL_RELOC_LINK_ORDER) {
        count++;
      } else if (p->type == ZEL_INDIRECT_LINK_ORDER) {
        zel_section *sec = p->u.indirect.section;
        sec->linker_mark = 1;
        if (info->relocatable) count += sec->reloc_count;
        zel_size size = sec->raw_size > sec->cooked_size ? sec->raw_size : sec->cooked_size;
        if (size > max.contents) max.contents = size;
        zel *input = sec->owner;
        if (is_elf_file(input) && input->private_data != nullptr) {
          uint32_t locals = zel_elf_tdata(input)->symtab_header.info;
          if (locals > max.locals) max.locals = locals;
          if (zel_elf_section_data *sdata = zel_elf_section_tdata(sec)) {
            if (sdata->rel_header.size > max.relocs_size) max.relocs_size = sdata->rel_header.size;
          }
          if (sec->reloc_count > max.reloc_count) max.reloc_count = sec->reloc_count;
        }
      }
    }
    o->reloc_count = count;
    if (count != 0)
      o->flags |= SEC_RELOC;
    else
      o->flags &= ~SEC_RELOC;
    if (!(o->flags & SEC_ALLOC) && !o->user_set_vma) o->vma = 0;
  }
  return max;
}

// The relocation contents and entry maps of each output section that has
// relocations; the counts start again from 0 as relocations are written.
bool allocate_output_relocs(zel *output) {
  for (zel_section *o = output->sections; o != nullptr; o = o->next) {
    if (!(o->flags & SEC_RELOC)) continue;
    zel_elf_section_data *sdata = zel_elf_section_tdata(o);
    zel_elf_section_header &rel_header = sdata->rel_header;
    rel_header.size = ELF_REL_SIZE * o->reloc_count;
    rel_header.contents = static_cast<uint8_t *>(zel_file_alloc_zeroed(output, rel_header.size));
    if (rel_header.contents == nullptr) return false;
    if (!allocate(&sdata->rel_hashes, o->reloc_count)) return false;
    o->reloc_count = 0;
  }
  return true;
}

// The symbol table's header and place, its buffer, and (unless all symbols
// are stripped) its null symbol and one symbol per output section.
bool start_symbol_table(final_link_info &finfo, const input_maxima &max) {
  zel *output = finfo.output;
  zel_link_info *info = finfo.info;
  zel_elf_data *odata = zel_elf_tdata(output);
  output->symbol_count = 0;
  zel_elf_section_header &symtab = odata->symtab_header;
  symtab.type = SHT_SYMTAB;
  symtab.flags = 0;
  symtab.addr = 0;
  symtab.size = 0;
  symtab.entsize = ELF_SYM_SIZE;
  symtab.addralign = 4;
  symtab.contents = nullptr;
  odata->next_file_position = zel_elf_assign_file_position(&symtab, odata->next_file_position, true);
  if (odata->next_file_position < 0) return false;
  finfo.symbuf_size = SYMBOL_BUFFER_MIN;
  if (info->keep_memory && max.locals > finfo.symbuf_size) finfo.symbuf_size = max.locals;
  if (!allocate(&finfo.symbuf, uint64_t{finfo.symbuf_size} * ELF_SYM_SIZE)) return false;

  bool write_symbols = !(info->strip == ZEL_STRIP_ALL && !info->relocatable);
  if (!write_symbols) return true;
  zel_elf_internal_symbol null_symbol{};
  if (!output_symbol(&finfo, nullptr, &null_symbol)) return false;
  for (uint32_t i = 1; i < odata->header.shnum; i++) {
    zel_elf_internal_symbol sym{};
    sym.info = static_cast<uint8_t>(elf_st_info(STB_LOCAL, STT_SECTION));
    sym.section_index = static_cast<uint16_t>(i);
    zel_section *section = odata->section_headers[i]->section;
    if (section != nullptr) section->target_index = static_cast<int32_t>(output->symbol_count);
    if (!output_symbol(&finfo, nullptr, &sym)) return false;
  }
  return true;
}

bool allocate_input_buffers(final_link_info &finfo, const input_maxima &max) {
  return allocate(&finfo.contents, max.contents) &&
         allocate(&finfo.external_relocs, max.relocs_size) &&
         allocate(&finfo.internal_relocs, max.reloc_count) &&
         allocate(&finfo.external_syms, uint64_t{max.locals} * ELF_SYM_SIZE) &&
         allocate(&finfo.internal_syms, max.locals) && allocate(&finfo.indices, max.locals) &&
         allocate(&finfo.sections, max.locals);
}

// Every link order of every output section: each ELF input file once (at
// its first section), relocation orders, and the generic orders.
bool run_link_orders(final_link_info &finfo) {
  zel *output = finfo.output;
  zel_link_info *info = finfo.info;
  for (zel *input = info->input_files; input != nullptr; input = input->link_next)
    input->output_begun = false;
  for (zel_section *o = output->sections; o != nullptr; o = o->next) {
    for (zel_link_order *p = o->link_order_head; p != nullptr; p = p->next) {
      bool ok = true;
      if (p->type == ZEL_INDIRECT_LINK_ORDER && is_elf_file(p->u.indirect.section->owner)) {
        zel *input = p->u.indirect.section->owner;
        if (!input->output_begun) {
          input->output_begun = true;
          ok = link_input_file(&finfo, input);
        }
      } else if (p->type == ZEL_SECTION_RELOC_LINK_ORDER || p->type == ZEL_SYMBOL_RELOC_LINK_ORDER) {
        ok = output_reloc_link_order(output, info, o, p);
      } else {
        ok = zel_default_link_order(output, info, o, p);
      }
      if (!ok) return false;
    }
  }
  return true;
}

// The string table of the symbols, placed after the symbol table.
bool write_symbol_strings(final_link_info &finfo) {
  zel *output = finfo.output;
  zel_elf_data *odata = zel_elf_tdata(output);
  const zel_elf_section_header &symtab = odata->symtab_header;
  zel_elf_section_header &strtab = odata->strtab_header;
  strtab.type = SHT_STRTAB;
  strtab.size = zel_string_table_size(finfo.symstrtab);
  strtab.flags = strtab.addr = strtab.entsize = strtab.link = strtab.info = 0;
  strtab.addralign = 1;
  strtab.contents = nullptr;
  odata->next_file_position = zel_elf_assign_file_position(
      &strtab, static_cast<zel_file_ptr>(symtab.offset + symtab.size), true);
  if (odata->next_file_position < 0) return false;
  return output->symbol_count == 0 ||
         (zel_file_seek(output, static_cast<int32_t>(strtab.offset), SEEK_SET) == 0 &&
          zel_string_table_write(output, finfo.symstrtab));
}

// Relocations against global symbols get the symbols' final indexes.
void set_reloc_symbol_indexes(zel *output) {
  for (zel_section *o = output->sections; o != nullptr; o = o->next) {
    if (!(o->flags & SEC_RELOC)) continue;
    zel_elf_section_data *sdata = zel_elf_section_tdata(o);
    for (uint32_t i = 0; i < o->reloc_count; i++) {
      zel_elf_link_hash_entry *h = sdata->rel_hashes[i];
      if (h == nullptr) continue;
      zel_link_check(h->indx >= 0, "elflink", __LINE__);
      uint8_t *entry = sdata->rel_header.contents + i * ELF_REL_SIZE;
      zel_elf_internal_rela rel;
      zel_elf32_read_rel(output, entry, &rel);
      rel.info = elf_r_info(h->indx >= 0 ? static_cast<uint32_t>(h->indx) : 0, elf_r_type(rel.info));
      zel_elf32_write_rel(output, &rel, entry);
    }
    o->reloc_count = 0;
  }
}

}  // namespace

// The final (or relocatable) link into the ELF OUTPUT: lays out the file,
// allocates the output relocation tables and buffers sized for the largest
// input, runs every link order (inputs through link_input_file), writes the
// local then the global symbols and the string table, numbers the
// relocations' symbols, and finishes the dynamic sections and stabs.
// Returns false on any failure, with the buffers freed.
bool zel_elf32_final_link(zel *output, zel_link_info *info) {
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  zel *dynobj = table->dynobj;
  bool dynamic = dynobj != nullptr && table->dynamic_sections_created;
  final_link_info finfo{};
  finfo.info = info;
  finfo.output = output;
  auto fail = [&finfo, output]() {
    free_buffers(&finfo, output);
    return false;
  };

  if (foreign_relocations_refused(output, info)) return false;
  if (info->shared) output->file_flags |= DYNAMIC;
  finfo.symstrtab = zel_elf_string_table_create();
  if (finfo.symstrtab == nullptr) return false;
  if (dynamic) {
    finfo.dynsym_sec = zel_find_section(dynobj, ".dynsym");
    finfo.hash_sec = zel_find_section(dynobj, ".hash");
    zel_link_check(finfo.dynsym_sec != nullptr && finfo.hash_sec != nullptr, "elflink", __LINE__);
  }

  const input_maxima max = count_output_relocs(output, info);
  output->symbol_count = info->strip == ZEL_STRIP_ALL ? 0 : 1;
  zel_link_check(!output->output_begun, "elflink", __LINE__);
  if (!zel_elf_compute_file_positions(output, info)) return fail();
  if (!allocate_output_relocs(output)) return fail();
  if (!start_symbol_table(finfo, max)) return fail();
  if (!allocate_input_buffers(finfo, max)) return fail();
  if (!run_link_orders(finfo)) return fail();

  // The local symbols are out; the global ones follow.
  if (!flush_output_symbols(&finfo)) return fail();
  zel_elf_tdata(output)->symtab_header.info = output->symbol_count;
  if (dynamic && finfo.dynsym_sec != nullptr && finfo.dynsym_sec->output_section != nullptr) {
    if (zel_elf_section_data *d = zel_elf_section_tdata(finfo.dynsym_sec->output_section))
      d->this_header.info = 1;
  }
  finfo.first_global = output->symbol_count;
  finfo.local_names = zel_hash_count(&finfo.symstrtab->table) != 1;
  global_walk walk{false, &finfo};
  zel_link_hash_traverse(info->hash, output_global_symbol, &walk);
  if (walk.failed || !flush_output_symbols(&finfo)) return fail();

  if (!write_symbol_strings(finfo)) return fail();
  set_reloc_symbol_indexes(output);
  if (dynamic) rewrite_dynamic_entries(output, info);
  if (dynobj != nullptr && !write_dynamic_sections(output, info)) return fail();
  if (table->stab_info != nullptr && !zel_write_stab_strings(output, &table->stab_info)) return fail();
  release_dynamic_tables(info);

  free_buffers(&finfo, output);
  return true;
}

}  // namespace objlib
