// The link hooks of the i386 ELF back end: what the relocations of an input
// need (GOT entries, PLT entries, dynamic relocations), what a dynamic
// symbol needs, sizing the back end's dynamic sections, relocating a
// section, and filling the GOT, the PLT and the dynamic relocations.
#include <cstdlib>
#include <cstring>

#include "objlib/file/target_slots.h"
#include "objlib/link/elf_link.h"

namespace objlib {

namespace {

constexpr char INTERPRETER[] = "/usr/lib/libc.so.1";
constexpr uint32_t DYNAMIC_RELOC_FLAGS = SEC_ALLOC | SEC_LOAD | SEC_READONLY | SEC_HAS_CONTENTS | IN_MEMORY;

constexpr uint8_t plt0_exec[16] = {0xff, 0x35, 0, 0, 0, 0, 0xff, 0x25, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t plt0_shared[16] = {0xff, 0xb3, 4, 0, 0, 0, 0xff, 0xa3, 8, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t plt_exec[16] = {0xff, 0x25, 0, 0, 0, 0, 0x68, 0, 0, 0, 0, 0xe9, 0, 0, 0, 0};
constexpr uint8_t plt_shared[16] = {0xff, 0xa3, 0, 0, 0, 0, 0x68, 0, 0, 0, 0, 0xe9, 0, 0, 0, 0};

constexpr uint32_t PLT_ENTRY_SIZE = 16;

bool has(const zel_elf_link_hash_entry *h, uint8_t flag) { return (h->elf_flags & flag) != 0; }

zel_vma output_address(const zel_section *s) {
  if (s == nullptr || s->output_section == nullptr) return 0;
  return s->output_section->vma + s->output_offset;
}

// Appends one REL entry to a dynamic relocation section at its count.
bool append_rel(zel *file, zel_section *s, zel_vma offset, uint32_t info, int line) {
  if (s == nullptr || s->contents == nullptr || (uint64_t{s->reloc_count} + 1) * ELF_REL_SIZE > s->raw_size) {
    zel_link_check(false, "elf32-i386", line);
    return false;
  }
  zel_elf_internal_rela rel{offset, info, 0};
  zel_elf32_write_rel(file, &rel, s->contents + s->reloc_count * ELF_REL_SIZE);
  s->reloc_count++;
  return true;
}

// The dynamic relocation section of an input section of a shared output:
// ".rel" and the input section's name, as its relocation section is named.
const char *dynamic_reloc_name(zel *input, zel_section *section) {
  zel_elf_section_data *data = zel_elf_section_tdata(section);
  if (data == nullptr) return nullptr;
  const char *name = zel_elf_string_at(input, zel_elf_tdata(input)->header.shstrndx, data->rel_header.name);
  if (name == nullptr) return nullptr;
  zel_link_check(std::strncmp(name, ".rel", 4) == 0 && std::strcmp(name + 4, section->name) == 0, "elf32-i386", __LINE__);
  return name;
}

zel_section *make_reloc_section(zel *dynobj, const char *name) {
  zel_section *s = zel_find_section(dynobj, name);
  if (s != nullptr) return s;
  s = zel_make_section(dynobj, name);
  if (s == nullptr || !zel_set_section_flags(dynobj, s, DYNAMIC_RELOC_FLAGS)) return nullptr;
  s->alignment_power = 2;
  return s;
}

// Removes an output section from the output file's section list.
void strip_output_section(zel *output, zel_section *s) {
  if (s == nullptr) return;
  for (zel_section **link = &output->sections; *link != nullptr; link = &(*link)->next) {
    if (*link == s) {
      *link = s->next;
      output->section_count--;
      return;
    }
  }
}

// Relocations name their symbols in no order, and a large link's entries
// lie scattered: the entry that relocation AHEAD places further on will
// need is asked for now, so that the waits overlap.
constexpr uint32_t ENTRY_PREFETCH_AHEAD = 8;

void prefetch_symbol_entry(const zel_elf_data *tdata, uint32_t locals, uint32_t globals,
                           const zel_elf_internal_rela *relocs, uint32_t count, uint32_t i) {
  if (i + ENTRY_PREFETCH_AHEAD >= count) return;
  uint32_t symndx = elf_r_sym(relocs[i + ENTRY_PREFETCH_AHEAD].info);
  if (symndx >= locals && symndx - locals < globals)
    __builtin_prefetch(tdata->symbol_hashes[symndx - locals]);
}

}  // namespace

// Reserves, while the symbols of INPUT are added, what the relocations of
// SECTION will need: a GOT slot per symbol for GOT32 (with a .rel.got entry
// for a global or in a shared link; the GOT made on the first GOT
// relocation), the PLT mark for PLT32 on a global, and a dynamic relocation
// for absolute and global PC-relative relocations of an allocated section
// in a shared link. Returns false for a relocation naming a symbol the
// table does not have or when a section cannot be made.
bool zel_elf_i386_check_relocs(zel *input, zel_link_info *info, zel_section *section,
                               const zel_elf_internal_rela *relocs) {
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  zel_elf_data *tdata = zel_elf_tdata(input);
  uint32_t locals = tdata->symtab_header.info;
  uint32_t globals = tdata->symtab_header.size / ELF_SYM_SIZE - locals;
  zel *dynobj = table->dynobj;
  zel_section *sgot = nullptr, *srelgot = nullptr, *sreloc = nullptr;

  for (uint32_t i = 0; i < section->reloc_count; i++) {
    prefetch_symbol_entry(tdata, locals, globals, relocs, section->reloc_count, i);
    uint32_t type = elf_r_type(relocs[i].info);
    uint32_t symndx = elf_r_sym(relocs[i].info);
    zel_elf_link_hash_entry *h = nullptr;
    if (symndx >= locals) {
      if (symndx - locals >= globals) {
        zel_set_error_code(ZEL_ERROR_BAD_VALUE);
        return false;
      }
      h = zel_elf_real_entry(tdata->symbol_hashes[symndx - locals]);
    }
    if (dynobj == nullptr && (type == R_386_GOT32 || type == R_386_GOTOFF || type == R_386_GOTPC)) {
      table->dynobj = dynobj = input;
      if (!zel_elf_make_got_section(dynobj, info)) return false;
    }
    switch (type) {
      case R_386_GOT32: {
        if (sgot == nullptr) {
          sgot = zel_find_section(dynobj, ".got");
          zel_link_check(sgot != nullptr, "elf32-i386", __LINE__);
          if (sgot == nullptr) return false;
        }
        if (srelgot == nullptr && (h != nullptr || info->shared)) {
          srelgot = make_reloc_section(dynobj, ".rel.got");
          if (srelgot == nullptr) return false;
        }
        if (h != nullptr) {
          if (h->got_offset != -1) break;
          h->got_offset = static_cast<int32_t>(sgot->raw_size);
          if (h->dynindx == -1 && !zel_elf_record_dynamic_symbol(info, h)) return false;
          srelgot->raw_size += ELF_REL_SIZE;
        } else {
          if (symndx >= locals) {
            zel_set_error_code(ZEL_ERROR_BAD_VALUE);
            return false;
          }
          if (tdata->local_got_offsets == nullptr) {
            tdata->local_got_offsets = static_cast<int32_t *>(
                zel_file_alloc(input, static_cast<zel_size>(sizeof(int32_t) * (locals ? locals : 1))));
            if (tdata->local_got_offsets == nullptr) return false;
            for (uint32_t j = 0; j < locals; j++) tdata->local_got_offsets[j] = -1;
          }
          if (tdata->local_got_offsets[symndx] != -1) break;
          tdata->local_got_offsets[symndx] = static_cast<int32_t>(sgot->raw_size);
          if (info->shared) srelgot->raw_size += ELF_REL_SIZE;
        }
        sgot->raw_size += 4;
        break;
      }
      case R_386_PLT32:
        if (h != nullptr) h->elf_flags |= ELF_LINK_HASH_NEEDS_PLT;
        break;
      case R_386_32:
      case R_386_PC32:
        if (info->shared && (section->flags & SEC_ALLOC) && (type == R_386_32 || h != nullptr)) {
          if (sreloc == nullptr) {
            if (dynobj == nullptr) table->dynobj = dynobj = input;
            const char *name = dynamic_reloc_name(input, section);
            if (name == nullptr) return false;
            sreloc = make_reloc_section(dynobj, name);
            if (sreloc == nullptr) return false;
          }
          sreloc->raw_size += ELF_REL_SIZE;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

// Settles where the symbol H that involves a shared object lives: a
// function (or a symbol needing a PLT) gets a PLT entry, with its GOT slot
// and .rel.plt entry, which in an executable becomes its definition when it
// has no regular one; a weak alias takes its strong definition's place;
// in an executable a data object defined in a shared object gets space in
// .dynbss (and a copy relocation when initialized). Returns false when the
// dynamic sections are missing or a symbol cannot be made dynamic.
bool zel_elf_i386_adjust_dynamic_symbol(zel_link_info *info, zel_elf_link_hash_entry *h) {
  zel *dynobj = zel_elf_hash_table(info)->dynobj;
  zel_link_check(dynobj != nullptr && (has(h, ELF_LINK_HASH_NEEDS_PLT) || h->weakdef != nullptr ||
                              (has(h, ELF_LINK_HASH_DEF_DYNAMIC) && has(h, ELF_LINK_HASH_REF_REGULAR) &&
                               !has(h, ELF_LINK_HASH_DEF_REGULAR))), "elf32-i386",
        __LINE__);
  if (dynobj == nullptr) return false;

  if (h->elf_type == STT_FUNC || has(h, ELF_LINK_HASH_NEEDS_PLT)) {
    if (!info->shared && !has(h, ELF_LINK_HASH_DEF_DYNAMIC) && !has(h, ELF_LINK_HASH_REF_DYNAMIC)) {
      zel_link_check(has(h, ELF_LINK_HASH_NEEDS_PLT), "elf32-i386", __LINE__);
      return true;
    }
    if (h->dynindx == -1 && !zel_elf_record_dynamic_symbol(info, h)) return false;
    zel_section *plt = zel_find_section(dynobj, ".plt");
    zel_section *gotplt = zel_find_section(dynobj, ".got.plt");
    zel_section *relplt = zel_find_section(dynobj, ".rel.plt");
    zel_link_check(plt != nullptr && gotplt != nullptr && relplt != nullptr, "elf32-i386", __LINE__);
    if (plt == nullptr || gotplt == nullptr || relplt == nullptr) return false;
    if (plt->raw_size == 0) plt->raw_size += PLT_ENTRY_SIZE;
    if (!info->shared && !has(h, ELF_LINK_HASH_DEF_REGULAR)) {
      h->root.u.def.section = plt;
      h->root.u.def.value = plt->raw_size;
    }
    h->plt_offset = static_cast<int32_t>(plt->raw_size);
    plt->raw_size += PLT_ENTRY_SIZE;
    gotplt->raw_size += 4;
    relplt->raw_size += ELF_REL_SIZE;
    return true;
  }

  if (h->weakdef != nullptr) {
    zel_link_check(zel_elf_is_defined(h->weakdef), "elf32-i386", __LINE__);
    h->root.u.def.section = h->weakdef->root.u.def.section;
    h->root.u.def.value = h->weakdef->root.u.def.value;
    return true;
  }

  if (info->shared) return true;
  zel_section *dynbss = zel_find_section(dynobj, ".dynbss");
  zel_link_check(dynbss != nullptr, "elf32-i386", __LINE__);
  if (dynbss == nullptr) return false;
  if (h->root.u.def.section != nullptr && (h->root.u.def.section->flags & SEC_LOAD)) {
    zel_section *relbss = zel_find_section(dynobj, ".rel.bss");
    zel_link_check(relbss != nullptr, "elf32-i386", __LINE__);
    if (relbss != nullptr) relbss->raw_size += ELF_REL_SIZE;
    h->elf_flags |= ELF_LINK_HASH_NEEDS_COPY;
  }
  unsigned power = zel_ceil_log2(h->size);
  if (power > 3) power = 3;
  zel_vma align = zel_vma{1} << power;
  dynbss->raw_size = (dynbss->raw_size + align - 1) & ~(align - 1);
  if (power > dynbss->alignment_power) dynbss->alignment_power = power;
  h->root.u.def.section = dynbss;
  h->root.u.def.value = dynbss->raw_size;
  dynbss->raw_size += h->size;
  return true;
}

// Allocates the contents of the dynamic object's sections now that their
// sizes are known: the interpreter name in an executable, the PLT, GOT and
// relocation sections (empty ones are stripped from the output), and adds
// the DEBUG, PLT, REL and TEXTREL entries to .dynamic as needed. Returns
// false without a dynamic object or when allocation fails.
bool zel_elf_i386_size_dynamic_sections(zel *output, zel_link_info *info) {
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  zel *dynobj = table->dynobj;
  zel_link_check(dynobj != nullptr, "elf32-i386", __LINE__);
  if (dynobj == nullptr) return false;

  if (table->dynamic_sections_created) {
    if (!info->shared) {
      zel_section *interp = zel_find_section(dynobj, ".interp");
      zel_link_check(interp != nullptr, "elf32-i386", __LINE__);
      if (interp != nullptr) {
        interp->raw_size = sizeof INTERPRETER;
        interp->contents = static_cast<uint8_t *>(zel_file_alloc(dynobj, sizeof INTERPRETER));
        if (interp->contents == nullptr) return false;
        std::memcpy(interp->contents, INTERPRETER, sizeof INTERPRETER);
      }
    }
  } else if (zel_section *relgot = zel_find_section(dynobj, ".rel.got")) {
    relgot->raw_size = 0;
  }

  bool plt = false, relocs = false, reltext = false;
  for (zel_section *s = dynobj->sections; s != nullptr; s = s->next) {
    if (!(s->flags & IN_MEMORY)) continue;
    const char *name = s->name;
    bool strip = false;
    if (std::strcmp(name, ".plt") == 0) {
      if (s->raw_size == 0)
        strip = true;
      else
        plt = true;
    } else if (std::strncmp(name, ".rel", 4) == 0) {
      if (s->raw_size == 0) {
        strip = true;
      } else {
        if (std::strcmp(name, ".rel.plt") != 0) {
          relocs = true;
          zel_section *target = zel_find_section(output, name + 4);
          if (target != nullptr && (target->flags & SEC_READONLY)) reltext = true;
        }
        s->reloc_count = 0;
      }
    } else if (std::strncmp(name, ".got", 4) != 0) {
      continue;
    }
    if (strip) {
      strip_output_section(output, s->output_section);
      continue;
    }
    s->contents = static_cast<uint8_t *>(zel_file_alloc_zeroed(dynobj, s->raw_size));
    if (s->contents == nullptr && s->raw_size != 0) return false;
  }

  if (table->dynamic_sections_created) {
    if (!info->shared && !zel_elf32_append_dynamic_entry(info, DT_DEBUG, 0)) return false;
    if (plt && (!zel_elf32_append_dynamic_entry(info, DT_PLTGOT, 0) ||
                !zel_elf32_append_dynamic_entry(info, DT_PLTRELSZ, 0) ||
                !zel_elf32_append_dynamic_entry(info, DT_PLTREL, DT_REL) ||
                !zel_elf32_append_dynamic_entry(info, DT_JMPREL, 0)))
      return false;
    if (relocs && (!zel_elf32_append_dynamic_entry(info, DT_REL, 0) ||
                   !zel_elf32_append_dynamic_entry(info, DT_RELSZ, 0) ||
                   !zel_elf32_append_dynamic_entry(info, DT_RELENT, ELF_REL_SIZE)))
      return false;
    if (reltext && !zel_elf32_append_dynamic_entry(info, DT_TEXTREL, 0)) return false;
  }
  return true;
}

namespace {

// The relocations of one input section being applied: the link, the input
// and its symbols, and the dynamic sections found on the way.
struct i386_relocation_job {
  zel *output;
  zel_link_info *info;
  zel *input;
  zel_section *section;
  uint8_t *contents;
  const zel_elf_internal_symbol *local_symbols;
  zel_section **local_sections;
  zel_elf_link_hash_table *table;
  zel *dynobj;
  zel_elf_data *tdata;
  uint32_t locals;
  uint32_t globals;
  zel_size section_size;
  zel_section *sgot = nullptr, *splt = nullptr, *sreloc = nullptr;
};

// One relocation as it is resolved: its type and symbol, and the value the
// symbol gives it.
struct i386_relocation {
  const zel_elf_internal_rela &rel;
  uint32_t type;
  const zel_reloc_type_info *howto = nullptr;
  uint32_t symndx = 0;
  zel_elf_link_hash_entry *h = nullptr;
  const zel_elf_internal_symbol *sym = nullptr;
  zel_section *sec = nullptr;
  zel_vma relocation = 0;
};

// What a relocation's type leaves to do.
enum class relocation_step { apply, done, failed };

// A relocation's type must be known, its symbol in the table and its field
// within the section.
bool check_relocation(const i386_relocation_job &job, i386_relocation &r) {
  if (r.type >= R_386_TYPE_COUNT) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  r.howto = &zel_elf_i386_reloc_types[r.type];
  r.symndx = elf_r_sym(r.rel.info);
  if (r.symndx >= job.locals + job.globals ||
      (r.type != R_386_NONE && uint64_t{r.rel.offset} + 4 > job.section_size)) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  return true;
}

// In a relocatable link only a reference to a local section moves, by where
// that section went in its output section.
void adjust_relocatable(const i386_relocation_job &job, const i386_relocation &r) {
  uint32_t symndx = r.symndx;
  if (symndx < job.locals && elf_st_type(job.local_symbols[symndx].info) == STT_SECTION &&
      job.local_sections[symndx] != nullptr && r.type != R_386_NONE) {
    uint32_t field = job.output->target->data_get32(job.contents + r.rel.offset);
    field += job.local_sections[symndx]->output_offset + job.local_symbols[symndx].value;
    job.output->target->data_put32(field, job.contents + r.rel.offset);
  }
}

// The symbol's value for the relocation; an undefined one is reported.
bool resolve_symbol(const i386_relocation_job &job, i386_relocation &r) {
  zel_link_info *info = job.info;
  uint32_t type = r.type;
  if (r.symndx < job.locals) {
    r.sym = &job.local_symbols[r.symndx];
    r.sec = job.local_sections[r.symndx];
    r.relocation = output_address(r.sec) + r.sym->value;
    return true;
  }
  zel_elf_link_hash_entry *h = zel_elf_real_entry(job.tdata->symbol_hashes[r.symndx - job.locals]);
  r.h = h;
  if (h == nullptr) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  bool def_regular_symbolic = info->shared && info->symbolic && has(h, ELF_LINK_HASH_DEF_REGULAR);
  if (zel_elf_is_defined(h)) {
    r.sec = h->root.u.def.section;
    bool not_needed =
        type == R_386_GOTPC || (type == R_386_PLT32 && h->plt_offset != -1) ||
        (type == R_386_GOT32 && job.table->dynamic_sections_created && !def_regular_symbolic) ||
        (info->shared && !(info->symbolic && has(h, ELF_LINK_HASH_DEF_REGULAR)) &&
         (type == R_386_32 || type == R_386_PC32) && (job.section->flags & SEC_ALLOC));
    r.relocation = not_needed ? 0 : h->root.u.def.value + output_address(r.sec);
  } else if (h->root.type == ZEL_LINK_HASH_UNDEFWEAK) {
    r.relocation = 0;
  } else if (!(info->shared && !info->symbolic)) {
    if (!info->callbacks->undefined_symbol(info, h->root.root.string, job.input, job.section,
                                           r.rel.offset))
      return false;
  }
  return true;
}

// A GOT32 relocation: the symbol's entry in the global offset table is
// filled once (with a RELATIVE relocation for a local one in a shared
// object) and the relocation becomes the entry's offset.
bool got_entry(i386_relocation_job &job, i386_relocation &r, zel_section *got) {
  zel_link_info *info = job.info;
  zel *output = job.output;
  zel_elf_link_hash_entry *h = r.h;
  zel_section *&sgot = job.sgot;
  sgot = got;
  zel_link_check(sgot != nullptr && sgot->contents != nullptr, "elf32-i386", __LINE__);
  if (sgot == nullptr || sgot->contents == nullptr) return false;
  int32_t off;
  if (h != nullptr) {
    zel_link_check(h->got_offset != -1, "elf32-i386", __LINE__);
    if (h->got_offset == -1) return false;
    off = h->got_offset;
    bool fill_here = !job.table->dynamic_sections_created ||
                     (info->shared && info->symbolic && has(h, ELF_LINK_HASH_DEF_REGULAR));
    if (fill_here && !(off & 1)) {
      if (uint64_t(off) + 4 > sgot->raw_size) return false;
      output->target->data_put32(r.relocation, sgot->contents + off);
      h->got_offset |= 1;
    }
    off &= ~1;
  } else {
    int32_t *offsets = job.tdata->local_got_offsets;
    uint32_t symndx = r.symndx;
    zel_link_check(offsets != nullptr && offsets[symndx] != -1, "elf32-i386", __LINE__);
    if (offsets == nullptr || offsets[symndx] == -1) return false;
    off = offsets[symndx];
    if (!(off & 1)) {
      if (uint64_t(off) + 4 > sgot->raw_size) return false;
      output->target->data_put32(r.relocation, sgot->contents + off);
      if (info->shared) {
        zel_section *srelgot = zel_find_section(job.dynobj, ".rel.got");
        if (!append_rel(output, srelgot, output_address(sgot) + off, elf_r_info(0, R_386_RELATIVE), __LINE__))
          return false;
      }
      offsets[symndx] |= 1;
    }
    off &= ~1;
  }
  r.relocation = sgot->output_offset + static_cast<zel_vma>(off);
  return true;
}

// A 32 or PC32 relocation in an allocated section of a shared object is
// copied into the dynamic relocations; only a RELATIVE one is also applied
// here.
relocation_step dynamic_copy(i386_relocation_job &job, const i386_relocation &r) {
  zel_link_info *info = job.info;
  zel_elf_link_hash_entry *h = r.h;
  uint32_t type = r.type;
  if (!(info->shared && (job.section->flags & SEC_ALLOC) &&
        (type == R_386_32 ||
         (h != nullptr && !(info->symbolic && has(h, ELF_LINK_HASH_DEF_REGULAR))))))
    return relocation_step::apply;
  if (job.sreloc == nullptr) {
    const char *name = dynamic_reloc_name(job.input, job.section);
    job.sreloc = name && job.dynobj ? zel_find_section(job.dynobj, name) : nullptr;
    zel_link_check(job.sreloc != nullptr, "elf32-i386", __LINE__);
    if (job.sreloc == nullptr) return relocation_step::failed;
  }
  zel_vma where = r.rel.offset + output_address(job.section);
  bool relocate = false;
  uint32_t out_info;
  if (type == R_386_PC32) {
    zel_link_check(h->dynindx != -1, "elf32-i386", __LINE__);
    out_info = elf_r_info(static_cast<uint32_t>(h->dynindx), R_386_PC32);
  } else if (h == nullptr || (info->symbolic && has(h, ELF_LINK_HASH_DEF_REGULAR))) {
    relocate = true;
    out_info = elf_r_info(0, R_386_RELATIVE);
  } else {
    zel_link_check(h->dynindx != -1, "elf32-i386", __LINE__);
    out_info = elf_r_info(static_cast<uint32_t>(h->dynindx), R_386_32);
  }
  if (!append_rel(job.output, job.sreloc, where, out_info, __LINE__)) return relocation_step::failed;
  return relocate ? relocation_step::apply : relocation_step::done;
}

// The value a relocation's type makes of the symbol's: through the global
// offset table or the procedure linkage table, or copied for the dynamic
// linker.
relocation_step relocation_by_type(i386_relocation_job &job, i386_relocation &r) {
  zel_section *got = job.dynobj ? zel_find_section(job.dynobj, ".got") : nullptr;
  zel_vma got_base = got && got->output_section ? got->output_section->vma : 0;
  switch (r.type) {
    case R_386_GOT32:
      if (!got_entry(job, r, got)) return relocation_step::failed;
      break;
    case R_386_GOTOFF:
      r.relocation -= got_base;
      break;
    case R_386_GOTPC:
      r.relocation = got_base;
      break;
    case R_386_PLT32:
      if (r.h != nullptr && r.h->plt_offset != -1) {
        if (job.splt == nullptr) job.splt = zel_find_section(job.dynobj, ".plt");
        zel_link_check(job.splt != nullptr, "elf32-i386", __LINE__);
        r.relocation = output_address(job.splt) + static_cast<zel_vma>(r.h->plt_offset);
      }
      break;
    case R_386_32:
    case R_386_PC32:
      return dynamic_copy(job, r);
    default:
      break;
  }
  return relocation_step::apply;
}

// A field that the value did not fit is reported with the symbol's name.
bool report_overflow(const i386_relocation_job &job, const i386_relocation &r,
                     zel_reloc_status status) {
  if (status != RELOC_OVERFLOW) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  const char *name;
  if (r.h != nullptr) {
    name = r.h->root.root.string;
  } else {
    name = zel_elf_string_at(job.input, job.tdata->symtab_header.link, r.sym->name);
    if (name == nullptr) return false;
    if (*name == '\0' && r.sec != nullptr) name = r.sec->name;
  }
  return job.info->callbacks->reloc_overflow(job.info, name, r.howto->name, 0, job.input,
                                             job.section, r.rel.offset);
}

}  // namespace

bool zel_elf_i386_relocate_section(zel *output, zel_link_info *info, zel *input, zel_section *section,
                                   uint8_t *contents, const zel_elf_internal_rela *relocs,
                                   const zel_elf_internal_symbol *local_symbols,
                                   zel_section **local_sections) {
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  zel_elf_data *tdata = zel_elf_tdata(input);
  uint32_t locals = tdata->symtab_header.info;
  uint32_t globals = tdata->symtab_header.size / ELF_SYM_SIZE - locals;
  i386_relocation_job job{output, info, input, section, contents, local_symbols, local_sections,
                          table, table->dynobj, tdata, locals, globals, section->raw_size};

  for (uint32_t i = 0; i < section->reloc_count; i++) {
    if (!info->relocatable) prefetch_symbol_entry(tdata, locals, globals, relocs, section->reloc_count, i);
    i386_relocation r{relocs[i], elf_r_type(relocs[i].info)};
    if (!check_relocation(job, r)) return false;
    if (info->relocatable) {
      adjust_relocatable(job, r);
      continue;
    }
    if (!resolve_symbol(job, r)) return false;
    switch (relocation_by_type(job, r)) {
      case relocation_step::failed:
        return false;
      case relocation_step::done:
        continue;
      case relocation_step::apply:
        break;
    }
    zel_reloc_status status =
        zel_final_link_relocate(r.howto, input, section, contents, r.rel.offset, r.relocation, 0);
    if (status == RELOC_OK) continue;
    if (!report_overflow(job, r, status)) return false;
  }
  return true;
}

// Writes the dynamic pieces of the symbol H once addresses are final: its
// PLT entry (executable or position-independent form), GOT.PLT slot and
// JUMP_SLOT relocation; its GOT slot with a GLOB_DAT (or, for a symbolic
// shared link's own definition, RELATIVE) relocation; its COPY relocation.
// Adjusts SYMBOL for .dynsym: undefined for a PLT-only symbol, absolute
// for _DYNAMIC and _GLOBAL_OFFSET_TABLE_. Returns false when a section or
// slot it needs is missing or out of range.
bool zel_elf_i386_finish_dynamic_symbol(zel *output, zel_link_info *info, zel_elf_link_hash_entry *h,
                                        zel_elf_internal_symbol *symbol) {
  zel *dynobj = zel_elf_hash_table(info)->dynobj;
  if (dynobj == nullptr) return true;

  if (h->plt_offset != -1) {
    zel_section *splt = zel_find_section(dynobj, ".plt");
    zel_section *sgot = zel_find_section(dynobj, ".got.plt");
    zel_section *srel = zel_find_section(dynobj, ".rel.plt");
    zel_link_check(h->dynindx != -1 && splt && sgot && srel && splt->contents && sgot->contents, "elf32-i386", __LINE__);
    if (h->dynindx == -1 || !splt || !sgot || !srel || !splt->contents || !sgot->contents) return false;
    uint32_t plt_offset = static_cast<uint32_t>(h->plt_offset);
    uint32_t k = plt_offset / PLT_ENTRY_SIZE - 1;
    uint32_t got_offset = (k + 3) * 4;
    if (uint64_t{plt_offset} + PLT_ENTRY_SIZE > splt->raw_size || uint64_t{got_offset} + 4 > sgot->raw_size)
      return false;
    uint8_t *entry = splt->contents + plt_offset;
    zel_vma got_entry = output_address(sgot) + got_offset;
    if (!info->shared) {
      std::memcpy(entry, plt_exec, PLT_ENTRY_SIZE);
      output->target->data_put32(got_entry, entry + 2);
    } else {
      std::memcpy(entry, plt_shared, PLT_ENTRY_SIZE);
      output->target->data_put32(got_offset, entry + 2);
    }
    output->target->data_put32(k * ELF_REL_SIZE, entry + 7);
    output->target->data_put32(static_cast<uint32_t>(-static_cast<int32_t>(plt_offset + PLT_ENTRY_SIZE)), entry + 12);
    output->target->data_put32(output_address(splt) + plt_offset + 6, sgot->contents + got_offset);
    if (srel->contents == nullptr || uint64_t{k + 1} * ELF_REL_SIZE > srel->raw_size) return false;
    zel_elf_internal_rela rel{got_entry, elf_r_info(static_cast<uint32_t>(h->dynindx), R_386_JUMP_SLOT), 0};
    zel_elf32_write_rel(output, &rel, srel->contents + k * ELF_REL_SIZE);
    if (!has(h, ELF_LINK_HASH_DEF_REGULAR)) symbol->section_index = SHN_UNDEF;
  }

  if (h->got_offset != -1) {
    zel_section *sgot = zel_find_section(dynobj, ".got");
    zel_section *srel = zel_find_section(dynobj, ".rel.got");
    zel_link_check(h->dynindx != -1 && sgot && srel && sgot->contents, "elf32-i386", __LINE__);
    if (!sgot || !srel || !sgot->contents) return false;
    uint32_t off = static_cast<uint32_t>(h->got_offset) & ~1u;
    uint32_t out_info;
    if (info->shared && info->symbolic && has(h, ELF_LINK_HASH_DEF_REGULAR)) {
      out_info = elf_r_info(0, R_386_RELATIVE);
    } else {
      if (uint64_t{off} + 4 > sgot->raw_size) return false;
      output->target->data_put32(0, sgot->contents + off);
      out_info = elf_r_info(static_cast<uint32_t>(h->dynindx), R_386_GLOB_DAT);
    }
    if (!append_rel(output, srel, output_address(sgot) + off, out_info, __LINE__)) return false;
  }

  if (has(h, ELF_LINK_HASH_NEEDS_COPY)) {
    zel_link_check(h->dynindx != -1 && zel_elf_is_defined(h), "elf32-i386", __LINE__);
    zel_section *sec = h->root.u.def.section;
    zel_section *srel = sec && sec->owner ? zel_find_section(sec->owner, ".rel.bss") : nullptr;
    zel_vma where = h->root.u.def.value + output_address(sec);
    if (!append_rel(output, srel, where, elf_r_info(static_cast<uint32_t>(h->dynindx), R_386_COPY), __LINE__))
      return false;
  }

  const char *name = h->root.root.string;
  if (std::strcmp(name, "_DYNAMIC") == 0 || std::strcmp(name, "_GLOBAL_OFFSET_TABLE_") == 0)
    symbol->section_index = SHN_ABS;
  return true;
}

// Completes the dynamic sections after every symbol is written: fills the
// PLTGOT, JMPREL, PLTRELSZ entries of .dynamic and takes the PLT
// relocations out of RELSZ, writes the first PLT entry, and puts the
// address of .dynamic and two zero words at the start of .got.plt (entry
// sizes of 4 set on both). Nothing to do without a dynamic object; returns
// false when .plt or .dynamic is missing from a dynamic link.
bool zel_elf_i386_finish_dynamic_sections(zel *output, zel_link_info *info) {
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  zel *dynobj = table->dynobj;
  if (dynobj == nullptr) return true;
  zel_section *sgot = zel_find_section(dynobj, ".got.plt");
  zel_link_check(sgot != nullptr, "elf32-i386", __LINE__);
  if (sgot == nullptr) return true;
  zel_section *sdyn = zel_find_section(dynobj, ".dynamic");

  if (table->dynamic_sections_created) {
    zel_section *splt = zel_find_section(dynobj, ".plt");
    zel_link_check(splt != nullptr && sdyn != nullptr, "elf32-i386", __LINE__);
    if (splt == nullptr || sdyn == nullptr) return false;
    zel_section *out_relplt = zel_find_section(output, ".rel.plt");
    zel_size relplt_size = out_relplt ? (out_relplt->cooked_size ? out_relplt->cooked_size : out_relplt->raw_size) : 0;
    for (zel_size at = 0; sdyn->contents != nullptr && at + ELF_DYN_SIZE <= sdyn->raw_size; at += ELF_DYN_SIZE) {
      zel_elf_dyn dyn;
      zel_elf32_read_dyn(dynobj, sdyn->contents + at, &dyn);
      switch (dyn.tag) {
        case DT_PLTGOT: {
          zel_section *s = zel_find_section(output, ".got");
          zel_link_check(s != nullptr, "elf32-i386", __LINE__);
          dyn.value = s ? s->vma : 0;
          break;
        }
        case DT_JMPREL:
          zel_link_check(out_relplt != nullptr, "elf32-i386", __LINE__);
          dyn.value = out_relplt ? out_relplt->vma : 0;
          break;
        case DT_PLTRELSZ:
          zel_link_check(out_relplt != nullptr, "elf32-i386", __LINE__);
          dyn.value = relplt_size;
          break;
        case DT_RELSZ:
          if (out_relplt != nullptr) dyn.value -= relplt_size;
          break;
        default:
          continue;
      }
      zel_elf32_write_dyn(dynobj, &dyn, sdyn->contents + at);
    }
    if (splt->raw_size > 0 && splt->contents != nullptr) {
      if (!info->shared) {
        std::memcpy(splt->contents, plt0_exec, PLT_ENTRY_SIZE);
        output->target->data_put32(output_address(sgot) + 4, splt->contents + 2);
        output->target->data_put32(output_address(sgot) + 8, splt->contents + 8);
      } else {
        std::memcpy(splt->contents, plt0_shared, PLT_ENTRY_SIZE);
      }
    }
    if (splt->output_section != nullptr && zel_elf_section_tdata(splt->output_section) != nullptr)
      zel_elf_section_tdata(splt->output_section)->this_header.entsize = 4;
  }

  if (sgot->raw_size > 0 && sgot->contents != nullptr) {
    zel_vma dynamic_address = sdyn ? output_address(sdyn) : 0;
    output->target->data_put32(dynamic_address, sgot->contents);
    output->target->data_put32(0, sgot->contents + 4);
    output->target->data_put32(0, sgot->contents + 8);
  }
  if (sgot->output_section != nullptr && zel_elf_section_tdata(sgot->output_section) != nullptr)
    zel_elf_section_tdata(sgot->output_section)->this_header.entsize = 4;
  return true;
}

}  // namespace objlib
