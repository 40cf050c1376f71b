// Stab merging in a final link: the string tables of every input's ".stab"
// section become one table with each string stored once, and a header file
// included again with the same stabs is replaced by one exclusion entry.
#include <cstdlib>
#include <cstring>

#include "objlib/formats/elf.h"
#include "objlib/link/internal.h"
#include "objlib/link/link.h"

namespace objlib {

namespace {

constexpr uint32_t STAB_SIZE = 12;
constexpr uint32_t INCLUDES_SIZE = 251;

struct checksum_list {
  checksum_list *next;
  uint32_t total;
};

struct include_entry {
  zel_hash_entry root;
  checksum_list *totals;
};

struct stab_excl {
  stab_excl *next;
  zel_size offset;
  uint32_t val;
  uint8_t type;
};

zel_hash_entry *include_new_entry(zel_hash_entry *entry, zel_hash_table *table, const char *name) {
  if (entry == nullptr) {
    entry = static_cast<zel_hash_entry *>(zel_hash_table_alloc_bytes(table, sizeof(include_entry)));
    if (entry == nullptr) return nullptr;
  }
  entry = zel_hash_new_entry_default(entry, table, name);
  if (entry != nullptr) reinterpret_cast<include_entry *>(entry)->totals = nullptr;
  return entry;
}

// The string of an entry of the unit whose strings start at STROFF, or
// null when it lies outside the string section.
const char *entry_string(const uint8_t *strings, zel_size size, zel_size stroff, uint32_t offset) {
  uint64_t at = uint64_t{stroff} + offset;
  if (at >= size || std::memchr(strings + at, '\0', size - at) == nullptr) return nullptr;
  return reinterpret_cast<const char *>(strings + at);
}

// The checksum of a header's stabs: the characters of the strings of its
// own (not nested) entries, leaving out the file numbers of type references.
uint32_t header_checksum(const zel *file, const uint8_t *stabs, uint32_t count, uint32_t first,
                         const uint8_t *strings, zel_size strings_size, zel_size stroff) {
  uint32_t total = 0;
  int depth = 0;
  for (uint32_t i = first + 1; i < count; i++) {
    const uint8_t *entry = stabs + i * STAB_SIZE;
    uint8_t type = entry[4];
    if (type == N_UNDF) break;
    if (type == N_BINCL) {
      depth++;
      continue;
    }
    if (type == N_EINCL) {
      if (depth == 0) break;
      depth--;
      continue;
    }
    if (depth != 0) continue;
    const char *s = entry_string(strings, strings_size, stroff, file->target->data_get32(entry));
    if (s == nullptr) continue;
    for (; *s; s++) {
      total += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*s)));
      if (*s == '(') {
        while (s[1] >= '0' && s[1] <= '9') s++;
      }
    }
  }
  return total;
}

}  // namespace

struct zel_stab_info {
  zel_string_table *strings;
  zel_hash_table includes;
  zel_section *stabstr;
};

struct zel_stab_section_info {
  stab_excl *excls;
  uint32_t count;
  int32_t stridxs[1];
};

// Prepares the .stab section STABSEC of FILE (strings in STABSTRSEC) for
// merging into the output: every string goes into the link's one string
// table (the shared state in *LINK_INFO, made on first use with its own
// .stabstr section), and a header file's entries already seen with the same
// checksum are dropped, its N_BINCL becoming N_EXCL. Records per entry its
// new string index or -1 for dropped (in *SECTION_INFO), shrinks the
// section's cooked size and excludes the input string section. Leaves
// sections it cannot merge (empty, odd size, relocated strings) alone;
// returns false when reading or allocation fails.
bool zel_link_section_stabs(zel *file, void **link_info, zel_section *stabsec, zel_section *stabstrsec,
                            void **section_info) {
  zel_size stab_size = stabsec->raw_size;
  zel_size strings_size = stabstrsec->raw_size;
  if (stab_size == 0 || strings_size == 0 || stab_size % STAB_SIZE != 0 || (stabstrsec->flags & SEC_RELOC))
    return true;

  auto *sinfo = static_cast<zel_stab_info *>(*link_info);
  if (sinfo == nullptr) {
    sinfo = static_cast<zel_stab_info *>(zel_file_alloc_zeroed(file, sizeof(zel_stab_info)));
    if (sinfo == nullptr) return false;
    sinfo->strings = zel_elf_string_table_create();
    if (sinfo->strings == nullptr) return false;
    if (!zel_hash_table_init_sized(&sinfo->includes, include_new_entry, INCLUDES_SIZE)) {
      zel_string_table_free(sinfo->strings);
      return false;
    }
    sinfo->stabstr = zel_create_section(file, ".stabstr");
    if (sinfo->stabstr == nullptr) {
      zel_string_table_free(sinfo->strings);
      zel_hash_table_free(&sinfo->includes);
      return false;
    }
    sinfo->stabstr->flags |= SEC_HAS_CONTENTS | SEC_READONLY | SEC_DEBUGGING;
    *link_info = sinfo;
  }

  uint32_t count = stab_size / STAB_SIZE;
  auto *secinfo = static_cast<zel_stab_section_info *>(zel_file_alloc_zeroed(
      file, static_cast<zel_size>(sizeof(zel_stab_section_info) + sizeof(int32_t) * count)));
  if (secinfo == nullptr) return false;
  secinfo->count = count;
  *section_info = secinfo;

  auto *stabs = static_cast<uint8_t *>(zel_heap_alloc(stab_size));
  auto *strings = static_cast<uint8_t *>(zel_heap_alloc(strings_size));
  auto finish = [&](bool result) {
    std::free(stabs);
    std::free(strings);
    return result;
  };
  if (stabs == nullptr || strings == nullptr || !zel_read_section_contents(file, stabsec, stabs, 0, stab_size) ||
      !zel_read_section_contents(file, stabstrsec, strings, 0, strings_size))
    return finish(false);

  zel_size stroff = 0, next_stroff = 0;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < count; i++) {
    if (secinfo->stridxs[i] != 0) continue;
    uint8_t *entry = stabs + i * STAB_SIZE;
    uint8_t type = entry[4];
    if (type == N_UNDF) {
      stroff = next_stroff;
      next_stroff += file->target->data_get32(entry + 8);
      secinfo->stridxs[i] = -1;
      continue;
    }
    const char *string = entry_string(strings, strings_size, stroff, file->target->data_get32(entry));
    if (string == nullptr) string = "";
    uint32_t offset = zel_string_table_add(sinfo->strings, string, true, true);
    if (offset == static_cast<uint32_t>(-1)) return finish(false);
    secinfo->stridxs[i] = static_cast<int32_t>(offset);
    if (type != N_BINCL) continue;

    uint32_t total = header_checksum(file, stabs, count, i, strings, strings_size, stroff);
    auto *header = reinterpret_cast<include_entry *>(zel_hash_lookup(&sinfo->includes, string, true, true));
    if (header == nullptr) return finish(false);
    checksum_list *seen = header->totals;
    while (seen != nullptr && seen->total != total) seen = seen->next;
    auto *excl = static_cast<stab_excl *>(zel_file_alloc(file, sizeof(stab_excl)));
    if (excl == nullptr) return finish(false);
    excl->next = secinfo->excls;
    excl->offset = i * STAB_SIZE;
    excl->val = total;
    excl->type = seen == nullptr ? N_BINCL : N_EXCL;
    secinfo->excls = excl;
    if (seen == nullptr) {
      auto *added = static_cast<checksum_list *>(zel_hash_table_alloc_bytes(&sinfo->includes, sizeof(checksum_list)));
      if (added == nullptr) return finish(false);
      added->total = total;
      added->next = header->totals;
      header->totals = added;
      continue;
    }
    // Leave out this copy of the header: its own entries up to and
    // including the closing EINCL.
    int depth = 0;
    for (uint32_t j = i + 1; j < count; j++) {
      uint8_t inner = stabs[j * STAB_SIZE + 4];
      if (inner == N_BINCL) {
        depth++;
      } else if (inner == N_EINCL) {
        if (depth == 0) {
          secinfo->stridxs[j] = -1;
          break;
        }
        depth--;
      } else if (depth == 0) {
        secinfo->stridxs[j] = -1;
      }
    }
  }
  for (uint32_t i = 0; i < count; i++)
    if (secinfo->stridxs[i] != -1) kept++;

  stabsec->cooked_size = kept * STAB_SIZE;
  if (kept == 0) stabsec->flags |= SEC_EXCLUDE;
  stabstrsec->flags |= SEC_EXCLUDE;
  sinfo->stabstr->cooked_size = zel_string_table_size(sinfo->strings);
  return finish(true);
}

bool zel_write_section_stabs(zel *output, zel_section *stabsec, void **section_info, uint8_t *contents) {
  auto *secinfo = static_cast<zel_stab_section_info *>(*section_info);
  zel_section *out = stabsec->output_section;
  if (out == nullptr) return true;
  if (secinfo == nullptr)
    return zel_set_section_contents(output, out, contents, static_cast<zel_file_ptr>(stabsec->output_offset),
                                    stabsec->raw_size);
  for (stab_excl *e = secinfo->excls; e != nullptr; e = e->next) {
    if (uint64_t{e->offset} + STAB_SIZE > stabsec->raw_size) {
      zel_assertion_failed("stabs", __LINE__);
      continue;
    }
    output->target->data_put32(e->val, contents + e->offset + 8);
    contents[e->offset + 4] = e->type;
  }
  uint8_t *to = contents;
  for (uint32_t i = 0; i < secinfo->count; i++) {
    if (secinfo->stridxs[i] == -1) continue;
    uint8_t *from = contents + i * STAB_SIZE;
    if (to != from) std::memmove(to, from, STAB_SIZE);
    output->target->data_put32(static_cast<uint32_t>(secinfo->stridxs[i]), to);
    to += STAB_SIZE;
  }
  zel_size size = static_cast<zel_size>(to - contents);
  if (size != stabsec->cooked_size) zel_assertion_failed("stabs", __LINE__);
  return zel_set_section_contents(output, out, contents, static_cast<zel_file_ptr>(stabsec->output_offset), size);
}

bool zel_write_stab_strings(zel *output, void **link_info) {
  auto *sinfo = static_cast<zel_stab_info *>(*link_info);
  if (sinfo == nullptr) return true;
  zel_section *stabstr = sinfo->stabstr;
  zel_section *out = stabstr->output_section;
  bool ok = true;
  if (out != nullptr) {
    uint32_t size = zel_string_table_size(sinfo->strings);
    if (uint64_t{stabstr->output_offset} + size > out->raw_size) zel_assertion_failed("stabs", __LINE__);
    ok = zel_file_seek(output, static_cast<int32_t>(out->file_position + stabstr->output_offset), SEEK_SET) == 0 &&
         zel_string_table_write(output, sinfo->strings);
  }
  zel_string_table_free(sinfo->strings);
  zel_hash_table_free(&sinfo->includes);
  *link_info = nullptr;
  return ok;
}

}  // namespace objlib
