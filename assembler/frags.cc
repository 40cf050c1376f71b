// Sections, subsections (frag chains) and fragments: everything emitted goes
// into the current fragment of the current subsection.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "assembler/as.h"
#include "support/host/host.h"
#include "support/util/util.h"

namespace assembler {

section_info *absolute_section, *undefined_section, *common_section, *reg_section, *expr_section;
section_info *text_section, *data_section, *bss_section;
section_info *section_list;
section_info *now_section;
int now_subsection;
frag_chain *now_chain;
frag *now_frag;
frag zero_address_frag;
static frag bss_address_frag;
static frag dummy_frag;
int32_t absolute_offset;
asm_symbol *mri_common_symbol;
frag_chain *chain_list;
bool chains_joined;
static frag_chain absolute_chain;
// The last section of section_list and the first section of each name, so
// that a file of many sections finds and appends each in constant time; and
// the last chain of chain_list.
static section_info *last_section;
static std::unordered_map<std::string_view, section_info *> section_by_name;
static frag_chain *last_chain;

static section_info *make_special(const char *name) {
  auto *s = new section_info();
  s->name = name;
  s->is_special = true;
  return s;
}

void frags_init() {
  zero_address_frag.kind = frag_fill;
  bss_address_frag.kind = frag_fill;
  dummy_frag.kind = frag_fill;
}

void subsegs_init() {
  absolute_section = make_special("*ABS*");
  undefined_section = make_special("*UND*");
  common_section = make_special("*COM*");
  common_section->flags = SEC_IS_COMMON;
  reg_section = make_special("*SORN `reg' section*");
  expr_section = make_special("*SORN `expr' section*");
  absolute_chain.first = absolute_chain.last = absolute_chain.current = &zero_address_frag;
  absolute_chain.section = absolute_section;
  now_frag = &dummy_frag;
  now_chain = nullptr;
}

// Most fragments end at a jump after a few dozen bytes: room for that many
// from the start spares a fragment's contents their first reallocations.
constexpr size_t FRAG_START_ROOM = 64;

// The records of a large assembly (symbols, fragments, fix-ups, their
// names and contents) are many megabytes of small blocks that live for the
// whole run.  Once they pass a few megabytes, what is left of the heap is
// asked for in large pages, so that it fills without a fault for each
// small page; a small source never gets there (a large page would only be
// more to clear).  Only a hint; it may not be granted.
void note_lasting_block(const void *block, size_t size) {
  constexpr size_t small_pages_first = size_t{2} << 20;
  static size_t lasting_bytes;
  static uintptr_t advised_end;
  lasting_bytes += size;
  if (lasting_bytes < small_pages_first) return;
  uintptr_t start = reinterpret_cast<uintptr_t>(block) + size;
  if (start < advised_end) start = advised_end;
  if (uintptr_t end = host::ask_large_pages(start)) advised_end = end;
}

// The first room of the fragments' contents is lent from large blocks, one
// fragment after another: most fragments never leave it, and a fragment
// closed while its room is the last one lent gives back what it did not
// use to the next.
constexpr size_t LENDING_BLOCK_SIZE = 65536;
static unsigned char *lending_next, *lending_end;

static void lend_first_room(frag_bytes &contents) {
  if (static_cast<size_t>(lending_end - lending_next) < FRAG_START_ROOM) {
    lending_next = static_cast<unsigned char *>(util::checked_malloc(LENDING_BLOCK_SIZE));
    lending_end = lending_next + LENDING_BLOCK_SIZE;
    note_lasting_block(lending_next, LENDING_BLOCK_SIZE);
  }
  contents.lend(lending_next, FRAG_START_ROOM);
  lending_next += FRAG_START_ROOM;
}

// Lent room that ends where the next loan would start goes back, from
// byte KEEP of it on.
static void give_back_room(unsigned char *bytes, size_t room, size_t keep) {
  if (bytes + room == lending_next) lending_next = bytes + keep;
}

void frag_bytes::grow(size_t room) {
  if (lent_) {
    auto *bytes = static_cast<unsigned char *>(util::checked_malloc(room));
    std::memcpy(bytes, bytes_, size_);
    give_back_room(bytes_, room_, 0);
    bytes_ = bytes;
    lent_ = false;
  } else {
    bytes_ = static_cast<unsigned char *>(util::checked_realloc(bytes_, room));
  }
  room_ = room;
}

static frag *allocate_frag() { return allocate_in_blocks<frag, 256>(); }

static void frag_start(frag *f) {
  lend_first_room(f->contents);
  f->listing = nullptr;
  current_position(&f->file, &f->line);
  f->kind = 0;
}

frag *frag_new(int old_variable_size) {
  frag *old = now_frag;
  old->fixed_size = static_cast<uint32_t>(old->contents.size()) - old_variable_size;
  AS_ASSERT(old->kind != 0, "frag_new");
  AS_ASSERT(now_chain != nullptr && now_chain->last == old, "frag_new");
  now_chain->closed_bytes += old->fixed_size;
  if (old->contents.lent()) {
    give_back_room(old->contents.data(), old->contents.room(), old->contents.size());
    old->contents.fit_room();
  }
  if (old->kind == frag_fill)
    now_chain->closed_bytes += uint64_t{static_cast<uint32_t>(old->offset)} * old->variable_size;
  frag *f = allocate_frag();
  frag_start(f);
  f->listing = old->listing;
  f->listing = list_current_line();
  old->next = f;
  now_chain->last = f;
  now_frag = f;
  return f;
}

void leave_dataless_section(const char *absolute_error, const char *common_error) {
  if (now_section == absolute_section) {
    report_error("%s", absolute_error);
    subseg_switch(text_section, 0);
  }
  if (mri_common_symbol != nullptr) {
    report_error("%s", common_error);
    mri_common_symbol = nullptr;
  }
}

unsigned char *frag_claim_checked(int n) {
  leave_dataless_section("attempt to allocate data in absolute section", "attempt to allocate data in common section");
  if (now_chain == nullptr) subseg_switch(text_section, 0);
  size_t at = now_frag->contents.size();
  now_frag->contents.resize(at + n);
  return now_frag->contents.data() + at;
}

unsigned char *frag_close_variable(int kind, int max_size, int variable_size, int subtype,
                                   asm_symbol *symbol, int32_t offset, uint32_t opcode_index) {
  frag *f = now_frag;
  size_t at = f->contents.size();
  f->contents.resize(at + max_size);
  f->kind = kind;
  f->variable_size = variable_size;
  f->subtype = subtype;
  f->symbol = symbol;
  f->offset = offset;
  f->opcode_index = opcode_index;
  current_position(&f->file, &f->line);
  frag_new(max_size);
  return f->contents.data() + at;
}

void frag_make_fill(frag *f) {
  f->kind = frag_fill;
  f->offset = 0;
  f->variable_size = 0;
}

void frag_pad_to_alignment(int power, int fill) {
  if (now_section == absolute_section) {
    uint32_t mask = (1u << power) - 1;
    absolute_offset = static_cast<int32_t>((static_cast<uint32_t>(absolute_offset) + mask) & ~mask);
    return;
  }
  unsigned char *p = frag_close_variable(frag_align, 1, 1, 0, nullptr, power, 0);
  *p = static_cast<unsigned char>(fill);
}

void frag_pad_with_pattern(int power, const char *pattern, int length) {
  if (now_section == absolute_section) {
    frag_pad_to_alignment(power, 0);
    return;
  }
  unsigned char *p = frag_close_variable(frag_align, length, length, 0, nullptr, power, 0);
  memcpy(p, pattern, length);
}

uint64_t chain_bytes_now() { return now_chain->closed_bytes + now_frag->contents.size(); }

// Fragment addresses wrap at 2**32, and an object file's positions stop
// at 2**31: a section past that cannot be written.
uint64_t section_size_limit(const section_info *section) {
  return section->is_bss ? uint64_t{UINT32_MAX} : uint64_t{INT32_MAX};
}

uint32_t frag_fixed_size_now() {
  if (now_section == absolute_section) return absolute_offset;
  return frag_now_fix();
}

section_info *section_info_of(section_info *s) { return s; }

section_info *section_find(const char *name) {
  auto found = section_by_name.find(name);
  return found == section_by_name.end() ? nullptr : found->second;
}

section_info *section_get(const char *name, bool force_new) {
  if (!force_new && now_section != nullptr && now_section->name == name) return now_section;
  if (!force_new)
    if (section_info *s = section_find(name)) return s;
  auto *s = new section_info();
  s->name = name;
  if (last_section != nullptr) last_section->next = s;
  else section_list = s;
  last_section = s;
  section_by_name.emplace(s->name, s);
  return s;
}

// Makes SUBSECTION of SECTION the current place (now_section, now_chain,
// now_frag), saving the frag where the previous chain stood: an existing
// chain is resumed, a new one is made with an empty fill frag and linked
// into the chain list in subsection order among the section's chains.  The
// absolute section has its own chain and the zero-address frag; an MRI
// common symbol ends.
void subseg_set_rest(section_info *section, int subsection) {
  mri_common_symbol = nullptr;
  if (now_chain != nullptr) now_chain->current = now_frag;
  now_section = section;
  now_subsection = subsection;
  if (section == absolute_section) {
    now_chain = &absolute_chain;
    now_frag = &zero_address_frag;
    return;
  }
  // The chains of a section are kept in ascending subsection order, next
  // to each other, from the section's first chain.
  frag_chain *after = nullptr;
  for (frag_chain *c = section->first_chain; c && c->section == section; c = c->next) {
    if (c->subsection == subsection) {
      now_chain = c;
      now_frag = c->current;
      return;
    }
    if (c->subsection < subsection) after = c;
  }
  auto *c = new frag_chain();
  c->section = section;
  c->subsection = subsection;
  frag *f = allocate_frag();
  frag_start(f);
  f->kind = frag_fill;
  c->first = c->last = c->current = f;
  // Insert after the last chain of the section with a lower number, else
  // before the first one with a higher number, else at the end.
  if (after != nullptr) {
    c->next = after->next;
    after->next = c;
    if (last_chain == after) last_chain = c;
  } else if (section->first_chain == nullptr) {
    if (last_chain != nullptr) last_chain->next = c;
    else chain_list = c;
    last_chain = c;
  } else {
    frag_chain *first_same = section->first_chain;
    frag_chain **p = &chain_list;
    if (first_same != chain_list) {
      frag_chain *before = chain_list;
      while (before->next != first_same) before = before->next;
      p = &before->next;
    }
    c->next = first_same;
    *p = c;
  }
  if (section->first_chain == nullptr || subsection < section->first_chain->subsection)
    section->first_chain = c;
  now_chain = c;
  now_frag = f;
}

section_info *subseg_new_section(const char *name, int subsection) {
  section_info *s = section_get(name, false);
  subseg_set_rest(s, subsection);
  return s;
}

void subseg_switch(section_info *section, int subsection) {
  if (section != now_section || subsection != now_subsection || now_chain == nullptr)
    subseg_set_rest(section, subsection);
  mri_common_symbol = nullptr;
}

asm_symbol *section_symbol(section_info *section) {
  if (section == absolute_section) return &abs_symbol;
  if (section->symbol != nullptr) return section->symbol;
  asm_symbol *s = symtab_handed_over
                      ? symbol_make_unlisted(section->name.c_str(), section, 0, &zero_address_frag)
                      : symbol_new(section->name.c_str(), section, 0, &zero_address_frag);
  s->lib_flags |= BSF_SECTION_SYM | BSF_LOCAL;
  section->symbol = s;
  return s;
}

void subsegs_print_statistics(FILE *stream) {
  fprintf(stream, "frag chains:\n");
  for (frag_chain *c = chain_list; c; c = c->next) {
    if (c->subsection != 0 || c->section->name[0] == '*') continue;
    int n = 0;
    for (frag *f = c->first; f; f = f->next) n++;
    fprintf(stream, "\n");
    fprintf(stream, "\t%p %-10s\t%10d frags\n", static_cast<void *>(c), c->section->name.c_str(), n);
  }
}

}  // namespace assembler
