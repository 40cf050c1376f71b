// Decoding and encoding the records of ELF32 files through the target's
// header byte-order routines, and the ELF32 size record.
#include <cstring>

#include "objlib/formats/elf.h"

namespace objlib {

// Decodes the 52-byte file header at B. The 16- and 32-bit fields go through the target's header
// routines, so one set of offsets serves both byte orders. No length is passed, so the caller must
// make sure that B holds the whole record.
void zel_elf32_read_header(const zel *file, const uint8_t *b, zel_elf_header *h) {
  const zel_target *t = file->target;
  // The identification is a run of bytes rather than a number, so it is copied as it stands,
  // without the byte-order routines.
  std::memcpy(h->identification, b, EI_NIDENT);
  h->type = static_cast<uint16_t>(t->header_get16(b + 16));
  h->machine = static_cast<uint16_t>(t->header_get16(b + 18));
  h->version = t->header_get32(b + 20);
  h->entry = t->header_get32(b + 24);
  h->phoff = t->header_get32(b + 28);
  h->shoff = t->header_get32(b + 32);
  h->flags = t->header_get32(b + 36);
  h->ehsize = static_cast<uint16_t>(t->header_get16(b + 40));
  h->phentsize = static_cast<uint16_t>(t->header_get16(b + 42));
  h->phnum = static_cast<uint16_t>(t->header_get16(b + 44));
  h->shentsize = static_cast<uint16_t>(t->header_get16(b + 46));
  h->shnum = static_cast<uint16_t>(t->header_get16(b + 48));
  h->shstrndx = static_cast<uint16_t>(t->header_get16(b + 50));
}

// The offsets must mirror those of zel_elf32_read_header: identification in bytes 0 to 15, type at
// 16, and so on up to shstrndx at 50, which ends the record at 52. A field moved in one function
// and not the other breaks the round trip.
void zel_elf32_write_header(const zel *file, const zel_elf_header *h, uint8_t *b) {
  const zel_target *t = file->target;
  std::memcpy(b, h->identification, EI_NIDENT);
  t->header_put16(h->type, b + 16);
  t->header_put16(h->machine, b + 18);
  t->header_put32(h->version, b + 20);
  t->header_put32(h->entry, b + 24);
  t->header_put32(h->phoff, b + 28);
  t->header_put32(h->shoff, b + 32);
  t->header_put32(h->flags, b + 36);
  t->header_put16(h->ehsize, b + 40);
  t->header_put16(h->phentsize, b + 42);
  t->header_put16(h->phnum, b + 44);
  t->header_put16(h->shentsize, b + 46);
  t->header_put16(h->shnum, b + 48);
  t->header_put16(h->shstrndx, b + 50);
}

// The record is ten 32-bit words, 40 bytes. Counting from 0, word n sits at offset 4n, so entsize,
// word 9, is read from 36.
void zel_elf32_read_section_header(const zel *file, const uint8_t *b,
                                   zel_elf_section_header *h) {
  const zel_target *t = file->target;
  h->name = t->header_get32(b);
  h->type = t->header_get32(b + 4);
  h->flags = t->header_get32(b + 8);
  h->addr = t->header_get32(b + 12);
  h->offset = t->header_get32(b + 16);
  h->size = t->header_get32(b + 20);
  h->link = t->header_get32(b + 24);
  h->info = t->header_get32(b + 28);
  h->addralign = t->header_get32(b + 32);
  h->entsize = t->header_get32(b + 36);
  // These two fields exist only in memory. Clearing them keeps a freshly decoded header from
  // carrying stale pointers.
  h->section = nullptr;
  h->contents = nullptr;
}

// Stores the ten words of the file record. The in-memory section and contents pointers are left
// out, so they need not be set.
void zel_elf32_write_section_header(const zel *file, const zel_elf_section_header *h,
                                    uint8_t *b) {
  const zel_target *t = file->target;
  t->header_put32(h->name, b);
  t->header_put32(h->type, b + 4);
  t->header_put32(h->flags, b + 8);
  t->header_put32(h->addr, b + 12);
  t->header_put32(h->offset, b + 16);
  t->header_put32(h->size, b + 20);
  t->header_put32(h->link, b + 24);
  t->header_put32(h->info, b + 28);
  t->header_put32(h->addralign, b + 32);
  t->header_put32(h->entsize, b + 36);
}

// Eight 32-bit words, 32 bytes. In ELF32 the flags come after memsz, at offset 24, and not next to
// the type.
void zel_elf32_read_program_header(const zel *file, const uint8_t *b,
                                   zel_elf_program_header *h) {
  const zel_target *t = file->target;
  h->type = t->header_get32(b);
  h->offset = t->header_get32(b + 4);
  h->vaddr = t->header_get32(b + 8);
  h->paddr = t->header_get32(b + 12);
  h->filesz = t->header_get32(b + 16);
  h->memsz = t->header_get32(b + 20);
  h->flags = t->header_get32(b + 24);
  h->align = t->header_get32(b + 28);
}

// Fills exactly the 32 bytes that zel_elf32_read_program_header decodes; the field order must stay
// the same in both.
void zel_elf32_write_program_header(const zel *file, const zel_elf_program_header *h,
                                    uint8_t *b) {
  const zel_target *t = file->target;
  t->header_put32(h->type, b);
  t->header_put32(h->offset, b + 4);
  t->header_put32(h->vaddr, b + 8);
  t->header_put32(h->paddr, b + 12);
  t->header_put32(h->filesz, b + 16);
  t->header_put32(h->memsz, b + 20);
  t->header_put32(h->flags, b + 24);
  t->header_put32(h->align, b + 28);
}

// A symbol record takes 16 bytes: three words, two single bytes and a 16-bit section index.
void zel_elf32_read_symbol(const zel *file, const uint8_t *b, zel_elf_internal_symbol *s) {
  const zel_target *t = file->target;
  s->name = t->header_get32(b);
  s->value = t->header_get32(b + 4);
  s->size = t->header_get32(b + 8);
  s->info = b[12];
  s->other = b[13];
  // The index stays a plain 16-bit value, so reserved indexes such as SHN_ABS come through
  // unchanged and must be told apart by the reader.
  s->section_index = static_cast<uint16_t>(t->header_get16(b + 14));
}

void zel_elf32_write_symbol(const zel *file, const zel_elf_internal_symbol *s, uint8_t *b) {
  const zel_target *t = file->target;
  t->header_put32(s->name, b);
  t->header_put32(s->value, b + 4);
  t->header_put32(s->size, b + 8);
  // Single bytes have no byte order, so info and other are stored directly.
  b[12] = s->info;
  b[13] = s->other;
  t->header_put16(s->section_index, b + 14);
}

// A REL record is 8 bytes and has no addend field. The addend is set to 0 so that code handling
// both kinds of entry never sees an uninitialized one.
void zel_elf32_read_rel(const zel *file, const uint8_t *b, zel_elf_internal_rela *r) {
  r->offset = file->target->header_get32(b);
  r->info = file->target->header_get32(b + 4);
  r->addend = 0;
}

void zel_elf32_read_rela(const zel *file, const uint8_t *b, zel_elf_internal_rela *r) {
  r->offset = file->target->header_get32(b);
  r->info = file->target->header_get32(b + 4);
  r->addend = file->target->header_get32(b + 8);
}

// The addend of R is not stored, since the record has no room for it. In the REL format it belongs
// in the section contents.
void zel_elf32_write_rel(const zel *file, const zel_elf_internal_rela *r, uint8_t *b) {
  file->target->header_put32(r->offset, b);
  file->target->header_put32(r->info, b + 4);
}

void zel_elf32_write_rela(const zel *file, const zel_elf_internal_rela *r, uint8_t *b) {
  file->target->header_put32(r->offset, b);
  file->target->header_put32(r->info, b + 4);
  file->target->header_put32(r->addend, b + 8);
}

// A dynamic entry is a tag word followed by a value word, 8 bytes in all.
void zel_elf32_read_dyn(const zel *file, const uint8_t *b, zel_elf_dyn *d) {
  d->tag = file->target->header_get32(b);
  d->value = file->target->header_get32(b + 4);
}

void zel_elf32_write_dyn(const zel *file, const zel_elf_dyn *d, uint8_t *b) {
  file->target->header_put32(d->tag, b);
  file->target->header_put32(d->value, b + 4);
}

namespace {

void write_relocs_slot(zel *file, zel_section *section, void *failed) {
  zel_elf32_write_relocs(file, section, failed);
}

}  // namespace

// The initializers are positional, so their order must follow the fields of zel_elf_size_info. Two
// swapped sizes would still compile and give wrong record strides.
const zel_elf_size_info zel_elf32_size_info = {
    ELF_HEADER_SIZE,
    ELF_PHDR_SIZE,
    ELF_SHDR_SIZE,
    ELF_REL_SIZE,
    ELF_RELA_SIZE,
    ELF_SYM_SIZE,
    ELF_DYN_SIZE,
    13,
    32,
    4,
    ELFCLASS32,
    EV_CURRENT,
    zel_elf32_write_program_headers,
    zel_elf32_write_headers,
    write_relocs_slot,
    zel_elf32_write_symbol,
    zel_elf32_read_reloc_table,
    zel_elf32_read_symbol_table,
    zel_elf32_read_dyn,
};

}  // namespace objlib
