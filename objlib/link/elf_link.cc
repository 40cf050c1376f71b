// The ELF link hash table and the adding of ELF inputs to a link: objects,
// shared objects (their dynamic symbols and needed names) and archives;
// script assignments, and the two walks of the dynamic sizing step.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <queue>
#include <vector>

#include "objlib/archive/archive.h"
#include "objlib/file/internal.h"
#include "objlib/file/target_slots.h"
#include "objlib/link/elf_link.h"

namespace objlib {

namespace {

constexpr char WARNING_PREFIX[] = ".orv.warning.";
constexpr size_t WARNING_PREFIX_LENGTH = sizeof WARNING_PREFIX - 1;

// Ends the list of weak definitions being collected, so that the last one
// is still seen as listed.
zel_elf_link_hash_entry weak_list_end;

bool is_shared_object(const zel *file) {
  return is_elf_file(file) && file->kind == ZEL_OBJECT && file->private_data != nullptr &&
         zel_elf_tdata(file)->header.type == ET_DYN;
}

zel_elf_adjust_dynamic_symbol_hook adjust_hook(zel *dynobj) {
  const zel_elf_backend *backend = dynobj ? zel_elf_backend_of(dynobj) : nullptr;
  return zel_elf_backend_hook(backend ? backend->adjust_dynamic_symbol : nullptr,
                              zel_elf_i386_adjust_dynamic_symbol);
}

zel_elf_check_relocs_hook check_hook(zel *file) {
  const zel_elf_backend *backend = zel_elf_backend_of(file);
  return zel_elf_backend_hook(backend ? backend->check_relocs : nullptr, zel_elf_i386_check_relocs);
}

// Reads the external (non-local) entries of the file's symbol table.
// An object's external symbols and their prepared names are needed only
// while its symbols are added: their space is kept from object to object,
// so that a link of many objects reads each object's symbols into memory
// already touched rather than into fresh pages.  An addition begun while
// another holds the space (none is expected) takes space of its own.
struct symbol_scratch {
  void *symbols = nullptr;
  size_t symbols_size = 0;
  void *names = nullptr;
  size_t names_size = 0;
  bool busy = false;
};
symbol_scratch scratch;

// SIZE bytes of the kept space at *SPACE (of *HAVE bytes), grown as needed;
// null with the error set when memory runs out.
void *scratch_space(void **space, size_t *have, size_t size) {
  if (size > *have) {
    void *grown = std::realloc(*space, size);
    if (grown == nullptr) {
      zel_set_error_code(ZEL_ERROR_NO_MEMORY);
      return nullptr;
    }
    *space = grown;
    *have = size;
  }
  return *space;
}

// Room for the symbols and the names of one object's addition: the kept
// space when it is free (then *KEPT is set), else new blocks.
bool take_symbol_space(size_t symbols_size, size_t names_size, uint8_t **symbols, zel_hash_name **names,
                       bool *kept) {
  *kept = !scratch.busy;
  if (*kept) {
    *symbols = static_cast<uint8_t *>(scratch_space(&scratch.symbols, &scratch.symbols_size, symbols_size));
    *names = static_cast<zel_hash_name *>(scratch_space(&scratch.names, &scratch.names_size, names_size));
    if (*symbols == nullptr || *names == nullptr) return false;
    scratch.busy = true;
    return true;
  }
  *symbols = static_cast<uint8_t *>(zel_heap_alloc(symbols_size));
  *names = static_cast<zel_hash_name *>(zel_heap_alloc(names_size));
  if (*symbols != nullptr && *names != nullptr) return true;
  std::free(*symbols);
  std::free(*names);
  return false;
}

void give_back_symbol_space(uint8_t *symbols, zel_hash_name *names, bool kept) {
  if (kept) {
    scratch.busy = false;
    return;
  }
  std::free(symbols);
  std::free(names);
}

bool read_external_symbols(zel *file, uint32_t first, uint32_t count, uint8_t *buffer) {
  const zel_elf_section_header &symtab = zel_elf_tdata(file)->symtab_header;
  uint64_t position = uint64_t{symtab.offset} + uint64_t{first} * ELF_SYM_SIZE;
  uint64_t size = uint64_t{count} * ELF_SYM_SIZE;
  if (!zel_file_range_ok(file, position, size)) return false;
  return zel_file_seek(file, static_cast<int32_t>(position), SEEK_SET) == 0 &&
         zel_file_read(buffer, 1, static_cast<zel_size>(size), file) == size;
}

// Warning sections: ".orv.warning.NAME" attaches its text to NAME.
bool add_warning_sections(zel *file, zel_link_info *info, bool collect) {
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    if (std::strncmp(s->name, WARNING_PREFIX, WARNING_PREFIX_LENGTH) != 0) continue;
    if (s->reloc_done) zel_assertion_failed("elflink", __LINE__);
    zel_size size = s->raw_size;
    auto *text = static_cast<char *>(zel_file_alloc(file, size + 1));
    if (text == nullptr) return false;
    if (!zel_read_section_contents(file, s, text, 0, size)) return false;
    text[size] = '\0';
    if (!zel_generic_link_add_one_symbol(info, file, s->name + WARNING_PREFIX_LENGTH, SYM_WARNING, s, 0,
                                         text, false, collect, nullptr))
      return false;
    if (!info->relocatable) s->raw_size = 0;
  }
  return true;
}

// The shared object's needed entries and its own name; false on a read
// failure. A name read from the object lives in the object's memory.
bool read_dynamic_names(zel *file, zel_link_info *info, const char **name) {
  zel_section *dynamic = zel_find_section(file, ".dynamic");
  if (dynamic == nullptr) return true;
  zel_size size = dynamic->raw_size;
  auto *bytes = static_cast<uint8_t *>(zel_heap_alloc(size ? size : 1));
  if (bytes == nullptr) return false;
  if (!zel_read_section_contents(file, dynamic, bytes, 0, size)) {
    std::free(bytes);
    return false;
  }
  zel_elf_section_data *data = zel_elf_section_tdata(dynamic);
  uint32_t strings = data ? data->this_header.link : 0;
  zel_elf_link_hash_table *table = zel_elf_hash_table(info);
  for (zel_size at = 0; at + ELF_DYN_SIZE <= size; at += ELF_DYN_SIZE) {
    zel_elf_dyn dyn;
    zel_elf32_read_dyn(file, bytes + at, &dyn);
    if (dyn.tag == DT_NULL) break;
    if (dyn.tag != DT_SONAME && dyn.tag != DT_NEEDED) continue;
    const char *text = zel_elf_string_at(file, strings, dyn.value);
    if (text == nullptr) {
      std::free(bytes);
      return false;
    }
    if (dyn.tag == DT_SONAME) {
      *name = text;
      continue;
    }
    auto *needed = static_cast<zel_elf_needed *>(zel_file_alloc(file, sizeof(zel_elf_needed)));
    size_t length = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(zel_file_alloc(file, static_cast<zel_size>(length)));
    if (needed == nullptr || copy == nullptr) {
      std::free(bytes);
      return false;
    }
    std::memcpy(copy, text, length);
    needed->next = nullptr;
    needed->by = file;
    needed->name = copy;
    zel_elf_needed **tail = &table->needed;
    while (*tail != nullptr) tail = &(*tail)->next;
    *tail = needed;
  }
  std::free(bytes);
  return true;
}

// Whether ".dynamic" of the dynamic-sections file holds NEEDED with OFFSET.
bool has_needed_entry(zel_link_info *info, uint32_t offset) {
  zel *dynobj = zel_elf_hash_table(info)->dynobj;
  zel_section *dynamic = dynobj ? zel_find_section(dynobj, ".dynamic") : nullptr;
  if (dynamic == nullptr || dynamic->contents == nullptr) return false;
  for (zel_size at = 0; at + ELF_DYN_SIZE <= dynamic->raw_size; at += ELF_DYN_SIZE) {
    zel_elf_dyn dyn;
    zel_elf32_read_dyn(dynobj, dynamic->contents + at, &dyn);
    if (dyn.tag == DT_NEEDED && dyn.value == offset) return true;
  }
  return false;
}

void size_warning(const char *name, uint32_t old_size, uint32_t new_size, const zel *file) {
  zel_error_handler("Warning: size of symbol `%s' changed from %lu to %lu in %s", name,
                    static_cast<unsigned long>(old_size), static_cast<unsigned long>(new_size),
                    file->filename);
}

}  // namespace

zel_elf_link_hash_entry *zel_elf_real_entry(zel_elf_link_hash_entry *h) {
  for (int hops = 0; h != nullptr && hops < 100000 &&
                     (h->root.type == ZEL_LINK_HASH_INDIRECT || h->root.type == ZEL_LINK_HASH_WARNING);
       hops++)
    h = reinterpret_cast<zel_elf_link_hash_entry *>(h->root.u.i.link);
  return h;
}

bool zel_elf_link_table_is_elf(zel_link_info *info) {
  return info->hash != nullptr && info->hash->creator != nullptr &&
         info->hash->creator->flavour == ZEL_FLAVOUR_ELF;
}

zel_hash_entry *zel_elf_link_hash_new_entry(zel_hash_entry *entry, zel_hash_table *table,
                                            const char *name) {
  if (entry == nullptr) {
    entry = static_cast<zel_hash_entry *>(zel_hash_table_alloc_bytes(table, sizeof(zel_elf_link_hash_entry)));
    if (entry == nullptr) return nullptr;
  }
  entry = zel_link_hash_new_entry(entry, table, name);
  if (entry == nullptr) return nullptr;
  auto *h = reinterpret_cast<zel_elf_link_hash_entry *>(entry);
  h->indx = -1;
  h->size = 0;
  h->dynindx = -1;
  h->dynstr_index = 0;
  h->weakdef = nullptr;
  h->got_offset = -1;
  h->plt_offset = -1;
  h->elf_type = 0;
  h->elf_flags = ELF_LINK_NON_ELF;
  return entry;
}

zel_link_hash_table *zel_elf_link_hash_table_create(zel *output) {
  auto *table = static_cast<zel_elf_link_hash_table *>(zel_file_alloc(output, sizeof(zel_elf_link_hash_table)));
  if (table == nullptr) return nullptr;
  if (!zel_link_hash_table_init(&table->root, output, zel_elf_link_hash_new_entry)) {
    obstack_lib::obstack_free(&output->memory, table);
    return nullptr;
  }
  table->dynamic_sections_created = false;
  table->dynobj = nullptr;
  table->dynsymcount = 1;
  table->dynstr = nullptr;
  table->bucketcount = 0;
  table->needed = nullptr;
  table->hgot = nullptr;
  table->stab_info = nullptr;
  return &table->root;
}

bool zel_elf32_add_symbols_to_link(zel *file, zel_link_info *info) {
  switch (file->kind) {
    case ZEL_OBJECT:
      return zel_elf32_add_object_symbols(file, info);
    case ZEL_ARCHIVE:
      return zel_elf32_add_archive_symbols(file, info);
    default:
      zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
      return false;
  }
}

namespace {

// A bucket of the link's table as last seen: its count of changes and its
// first entry.  New entries go in at the front, so those added since are
// the ones before the old first; only names of their hashes need looking at
// again.
struct bucket_mark {
  uint32_t version;
  zel_hash_entry *head;
};

// The walk of an archive's map that takes in the members defining symbols
// the link still wants, pass after pass until a pass adds no undefined
// symbol.
struct armap_walk {
  zel *archive;
  zel_link_info *info;
  zel_archive_info *ar;
  uint32_t count;
  bool *defined = nullptr;
  bool *included = nullptr;
  // Each map name is looked up on every pass; its probe keeps the hash and
  // the answer while the table's bucket for it is unchanged.
  zel_hash_probe *probes = nullptr;
  // The map's entries grouped by member, in map order within a member, so
  // that a member taken in marks its own entries without a walk of the map.
  uint32_t *by_member = nullptr;
  uint32_t *group_of = nullptr;
  zel_link_hash_table *hash;
  zel_hash_table *table;
  const uint32_t *versions;
  uint32_t bucket_count;
  // The map's names by the bucket of the link's table they hash to, in map
  // order.  A pass need look again only at names whose bucket changed since
  // they were last looked up, and at those found then; a name absent then,
  // in an unchanged bucket, is absent still.  The names are still visited in
  // map order, so the members are taken in as a walk of the whole map would.
  std::vector<uint32_t> bucket_start, bucket_items, bucket_hashes;
  std::vector<bucket_mark> seen;    // as of the pass's start
  std::vector<bucket_mark> pushed;  // as of the last look in this pass
  std::vector<uint32_t> new_hashes;
  std::vector<uint32_t> found;  // names present when last looked up, not yet settled
  std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<uint32_t>> queue;

  armap_walk(zel *archive, zel_link_info *info)
      : archive(archive), info(info), ar(zel_archive_data(archive)), count(ar->index_count),
        hash(info->hash), table(&hash->table), versions(table->bucket_versions),
        bucket_count(table->bucket_count) {}
  ~armap_walk() {
    std::free(defined);
    std::free(included);
    std::free(probes);
    std::free(by_member);
    std::free(group_of);
  }
  armap_walk(const armap_walk &) = delete;
  armap_walk &operator=(const armap_walk &) = delete;

  bool allocate();
  void group_by_member();
  void group_by_bucket();
  void mark_now(std::vector<bucket_mark> &marks);
  bool live(uint32_t i) const { return !defined[i] && !included[i]; }
  void queue_changed(int64_t after);
  void take_rest(int64_t taken, uint32_t until);
  void start_pass(bool first);
  bool take_member(uint32_t i, bool &added_undefs);
  bool pass(bool &added_undefs);
};

bool armap_walk::allocate() {
  defined = static_cast<bool *>(std::calloc(count, sizeof(bool)));
  included = static_cast<bool *>(std::calloc(count, sizeof(bool)));
  probes = static_cast<zel_hash_probe *>(std::calloc(count, sizeof(zel_hash_probe)));
  by_member = static_cast<uint32_t *>(std::malloc(sizeof(uint32_t) * count));
  group_of = static_cast<uint32_t *>(std::malloc(sizeof(uint32_t) * count));
  if (defined == nullptr || included == nullptr || probes == nullptr || by_member == nullptr ||
      group_of == nullptr) {
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return false;
  }
  return true;
}

void armap_walk::group_by_member() {
  for (uint32_t i = 0; i < count; i++) by_member[i] = i;
  const zel_archive_info *map = ar;
  std::stable_sort(by_member, by_member + count, [map](uint32_t a, uint32_t b) {
    return map->index_entries[a].position < map->index_entries[b].position;
  });
  for (uint32_t k = 0; k < count; k++) {
    uint32_t start = k;
    if (k > 0 && ar->index_entries[by_member[k]].position ==
                     ar->index_entries[by_member[k - 1]].position)
      start = group_of[by_member[k - 1]];
    group_of[by_member[k]] = start;
  }
}

void armap_walk::group_by_bucket() {
  bucket_start.assign(bucket_count + 1, 0);
  bucket_items.resize(count);
  for (uint32_t i = 0; i < count; i++) {
    probes[i].hash = zel_hash_string(ar->index_entries[i].name);
    probes[i].state = 1;
    bucket_start[probes[i].hash % bucket_count + 1]++;
  }
  for (uint32_t b = 0; b < bucket_count; b++) bucket_start[b + 1] += bucket_start[b];
  {
    std::vector<uint32_t> fill(bucket_start.begin(), bucket_start.end() - 1);
    for (uint32_t i = 0; i < count; i++) bucket_items[fill[probes[i].hash % bucket_count]++] = i;
  }
  bucket_hashes.resize(count);
  for (uint32_t k = 0; k < count; k++) bucket_hashes[k] = probes[bucket_items[k]].hash;
  seen.resize(bucket_count);
  pushed.resize(bucket_count);
}

void armap_walk::mark_now(std::vector<bucket_mark> &marks) {
  for (uint32_t b = 0; b < bucket_count; b++) marks[b] = {versions[b], table->buckets[b]};
}

// Queues the live names of the buckets changed since PUSHED, after AFTER.
void armap_walk::queue_changed(int64_t after) {
  for (uint32_t b = 0; b < bucket_count; b++) {
    if (versions[b] == pushed[b].version) continue;
    uint32_t added = versions[b] - pushed[b].version;
    new_hashes.clear();
    zel_hash_entry *e = table->buckets[b];
    while (e != pushed[b].head && e != nullptr && new_hashes.size() < added) {
      new_hashes.push_back(e->hash);
      e = e->next;
    }
    // An entry replaced rather than added: every name of the bucket.
    bool all = e != pushed[b].head || new_hashes.size() != added;
    pushed[b] = {versions[b], table->buckets[b]};
    for (uint32_t k = bucket_start[b]; k < bucket_start[b + 1]; k++) {
      if (int64_t{bucket_items[k]} <= after) continue;
      if (!all && std::find(new_hashes.begin(), new_hashes.end(), bucket_hashes[k]) ==
                      new_hashes.end())
        continue;
      if (live(bucket_items[k])) queue.push(bucket_items[k]);
    }
  }
}

// The names of the member at map place TAKEN that come after it and before
// map place UNTIL are taken in with it.
void armap_walk::take_rest(int64_t taken, uint32_t until) {
  if (taken < 0) return;
  zel_file_ptr position = ar->index_entries[taken].position;
  for (uint32_t k = group_of[taken];
       k < count && ar->index_entries[by_member[k]].position == position; k++)
    if (by_member[k] > taken && by_member[k] < until && live(by_member[k]))
      included[by_member[k]] = true;
}

// The names a pass looks up: on the first every name, later those of the
// buckets changed during the last pass and those found then.
void armap_walk::start_pass(bool first) {
  if (first) {
    for (uint32_t i = 0; i < count; i++) queue.push(i);
  } else {
    pushed = seen;
    queue_changed(-1);
    for (uint32_t i : found)
      if (live(i)) queue.push(i);
  }
  mark_now(seen);
  pushed = seen;
  found.clear();
}

// Takes in the member of the map's name I, which the link wants; notes
// whether it added undefined symbols.
bool armap_walk::take_member(uint32_t i, bool &added_undefs) {
  zel_armap_entry *entry = &ar->index_entries[i];
  zel *element = zel_member_at_position(archive, entry->position);
  if (element == nullptr) return false;
  if (!zel_recognize_format(element, ZEL_OBJECT)) return false;
  if (element->archive_pass == -1) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  element->archive_pass = -1;
  zel_link_hash_entry *old_tail = hash->undefs_tail;
  if (!info->callbacks->archive_member_included(info, element, entry->name)) return false;
  if (!zel_elf32_add_object_symbols(element, info)) return false;
  if (hash->undefs_tail != old_tail) added_undefs = true;
  for (uint32_t k = group_of[i];
       k < count && ar->index_entries[by_member[k]].position == entry->position &&
       by_member[k] <= i;
       k++)
    included[by_member[k]] = true;
  return true;
}

// One pass over the queued names in map order.
bool armap_walk::pass(bool &added_undefs) {
  zel_file_ptr last = -1;
  int64_t last_taken = -1;
  int64_t previous = -1;
  while (!queue.empty()) {
    uint32_t i = queue.top();
    queue.pop();
    if (int64_t{i} == previous) continue;
    previous = i;
    if (!live(i)) continue;
    zel_armap_entry *entry = &ar->index_entries[i];
    if (entry->position == last) {
      included[i] = true;
      continue;
    }
    auto *h = reinterpret_cast<zel_link_hash_entry *>(
        zel_hash_lookup_probed(table, entry->name, &probes[i]));
    if (h == nullptr) continue;
    if (h->type != ZEL_LINK_HASH_UNDEFINED && h->type != ZEL_LINK_HASH_UNDEFWEAK) {
      defined[i] = true;
      continue;
    }
    if (h->type == ZEL_LINK_HASH_UNDEFWEAK) {
      found.push_back(i);
      continue;
    }

    take_rest(last_taken, i);
    if (!take_member(i, added_undefs)) return false;
    last = entry->position;
    last_taken = i;
    queue_changed(i);
  }
  take_rest(last_taken, count);
  return true;
}

}  // namespace

bool zel_elf32_add_archive_symbols(zel *archive, zel_link_info *info) {
  if (!archive->has_index) {
    zel *first = zel_open_next_member(archive, nullptr);
    if (first == nullptr && zel_get_error_code() == ZEL_ERROR_NO_MORE_ARCHIVED_FILES) return true;
    if (first != nullptr) zel_set_error_code(ZEL_ERROR_NO_ARMAP);
    return false;
  }
  armap_walk walk(archive, info);
  if (walk.count == 0) return true;
  if (!walk.allocate()) return false;
  walk.group_by_member();
  walk.group_by_bucket();
  walk.mark_now(walk.seen);
  bool first = true;
  bool loop;
  do {
    loop = false;
    walk.start_pass(first);
    first = false;
    if (!walk.pass(loop)) return false;
  } while (loop);
  return true;
}

namespace {

// What adding one ELF object's symbols to a link works with.
struct symbol_adder {
  zel *file;
  zel_link_info *info;
  const zel_elf_backend *backend;
  bool collect;
  bool elf_table;  // the link's hash table is an ELF one
  zel_elf_link_hash_table *table;
  zel_elf_data *tdata;
  bool dynamic;  // a shared object
  uint8_t *buffer;  // the external symbols as read
  uint32_t external;
  // The names of the external symbols, ready for lookups; a local
  // symbol's, or one that could not be read, has a null string.
  zel_hash_name *names;
  zel_elf_link_hash_entry **hashes;
  zel_elf_link_hash_entry *weaks;  // weak definitions of a shared object
};

enum class dynamic_setup { FAILED, GO_ON, ALREADY_NEEDED };

// A shared object's dynamic names, the dynamic sections of the output and
// its DT_NEEDED entry; a shared object already named by an earlier one adds
// nothing more. An ordinary object of a shared link makes the dynamic
// sections.
dynamic_setup set_up_dynamic_sections(symbol_adder &a) {
  zel *file = a.file;
  zel_link_info *info = a.info;
  if (a.dynamic) {
    if (info->relocatable || info->hash->creator != file->target) {
      zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
      return dynamic_setup::FAILED;
    }
    const char *needed_name = a.tdata->needed_name ? a.tdata->needed_name : file->filename;
    bool record_needed = *needed_name != '\0';
    if (!read_dynamic_names(file, info, &needed_name)) return dynamic_setup::FAILED;
    file->sections = nullptr;
    file->section_count = 0;
    if (!a.table->dynamic_sections_created && !zel_elf32_make_dynamic_sections(file, info))
      return dynamic_setup::FAILED;
    if (record_needed && *needed_name != '\0') {
      uint32_t before = zel_string_table_size(a.table->dynstr);
      uint32_t offset = zel_string_table_add(a.table->dynstr, needed_name, true, true);
      if (offset == static_cast<uint32_t>(-1)) return dynamic_setup::FAILED;
      if (zel_string_table_size(a.table->dynstr) == before && has_needed_entry(info, offset))
        return dynamic_setup::ALREADY_NEEDED;
      if (!zel_elf32_append_dynamic_entry(info, DT_NEEDED, offset)) return dynamic_setup::FAILED;
    }
    a.tdata->needed_name = *needed_name ? needed_name : file->filename;
  } else if (info->shared && a.elf_table && info->hash->creator == file->target &&
             !a.table->dynamic_sections_created) {
    if (!zel_elf32_make_dynamic_sections(file, info)) return dynamic_setup::FAILED;
  }
  return dynamic_setup::GO_ON;
}

// The section of SYM and its value relative to it; null for a section
// index this system does not know.
zel_section *symbol_section(zel *file, const zel_elf_internal_symbol &sym, zel_vma *value) {
  *value = sym.value;
  if (sym.section_index == SHN_UNDEF) return &zel_und_section;
  if (sym.section_index < SHN_LORESERVE) {
    zel_section *section = zel_elf_section_from_index(file, sym.section_index);
    if (section == nullptr) return &zel_abs_section;
    *value -= section->vma;
    return section;
  }
  if (sym.section_index == SHN_ABS) return &zel_abs_section;
  if (sym.section_index == SHN_COMMON) {
    *value = sym.size;
    return &zel_com_section;
  }
  zel_set_error_code(ZEL_ERROR_BAD_VALUE);
  return nullptr;
}

// One external symbol as the generic link sees it, and what it says about
// the entry's sizes, types and dynamic flags.
struct symbol_addition {
  zel_elf_internal_symbol sym;
  uint32_t bind;
  uint32_t flags;
  zel_section *section;
  zel_vma value;
  const char *name;
  bool definition;
  bool size_change_ok;
  bool type_change_ok;
};

// Looks the symbol up in the ELF table; a definition in a shared object
// yields to a definition already made, and a regular definition overrides
// a shared object's.
bool look_up_entry(symbol_adder &a, uint32_t i, symbol_addition &s) {
  const zel_hash_name &name = a.names[i];
  zel_link_hash_entry *found =
      zel_is_und_section(s.section)
          ? zel_link_hash_lookup_wrapped(a.file, a.info, name, true, false, false)
          : zel_link_hash_lookup(a.info->hash, name, true, false, false);
  if (found == nullptr) return false;
  zel_elf_link_hash_entry *h = reinterpret_cast<zel_elf_link_hash_entry *>(found);
  a.hashes[i] = h;
  if (h->root.type == ZEL_LINK_HASH_NEW) h->elf_flags &= static_cast<uint8_t>(~ELF_LINK_NON_ELF);
  h = zel_elf_real_entry(h);
  s.type_change_ok =
      h->root.type == ZEL_LINK_HASH_DEFWEAK || h->root.type == ZEL_LINK_HASH_UNDEFWEAK;
  s.size_change_ok = s.type_change_ok || h->root.type == ZEL_LINK_HASH_UNDEFINED;
  if (a.dynamic && s.definition &&
      (zel_elf_is_defined(h) || (s.bind == STB_WEAK && h->root.type == ZEL_LINK_HASH_COMMON))) {
    s.section = &zel_und_section;
    s.value = 0;
    s.definition = false;
    s.size_change_ok = true;
  } else if (!a.dynamic && s.definition && (h->elf_flags & ELF_LINK_HASH_DEF_DYNAMIC) &&
             zel_elf_is_defined(h) && h->root.u.def.section != nullptr &&
             is_shared_object(h->root.u.def.section->owner)) {
    zel *shared = h->root.u.def.section->owner;
    h->root.type = ZEL_LINK_HASH_UNDEFINED;
    h->root.u.undef.referrer = shared;
    s.size_change_ok = true;
  }
  return true;
}

// The entry's size and ELF type from the symbol, with the warnings of a
// changed size or type.
void merge_size_and_type(symbol_adder &a, zel_elf_link_hash_entry *h, symbol_addition &s) {
  // A weak definition that met a definition left the entry alone: its
  // size and type neither replace the entry's nor draw a warning.
  bool took_effect = !s.definition || !zel_elf_is_defined(h) ||
                     (h->root.u.def.section == s.section && h->root.u.def.value == s.value);
  bool recorded = s.definition && (s.bind != STB_WEAK || took_effect);
  if (s.bind == STB_WEAK) s.size_change_ok = s.type_change_ok = true;
  if (s.sym.size != 0 && (recorded || h->size == 0)) {
    if (h->size != 0 && h->size != s.sym.size && !s.size_change_ok)
      size_warning(s.name, h->size, s.sym.size, a.file);
    h->size = s.sym.size;
  }
  uint32_t type = elf_st_type(s.sym.info);
  if (type != STT_NOTYPE && (recorded || h->elf_type == 0)) {
    if (h->elf_type != 0 && h->elf_type != type && !s.type_change_ok &&
        !(a.backend && a.backend->type_change_allowed))
      zel_error_handler("Warning: type of symbol `%s' changed from %d to %d in %s", s.name,
                        h->elf_type, static_cast<int>(type), a.file->filename);
    h->elf_type = static_cast<uint8_t>(type);
  }
}

// The regular and dynamic reference and definition flags; an entry that a
// shared object and a regular object both see goes into the dynamic symbol
// table (with its weak alias).
bool update_dynamic_flags(symbol_adder &a, zel_elf_link_hash_entry *h, const symbol_addition &s,
                          bool listed_now) {
  uint8_t old = h->elf_flags;
  uint8_t added;
  bool dynsym = false;
  if (!a.dynamic) {
    added = s.definition ? ELF_LINK_HASH_DEF_REGULAR : ELF_LINK_HASH_REF_REGULAR;
    if (a.info->shared || (old & (ELF_LINK_HASH_DEF_DYNAMIC | ELF_LINK_HASH_REF_DYNAMIC)))
      dynsym = true;
  } else {
    added = s.definition ? ELF_LINK_HASH_DEF_DYNAMIC : ELF_LINK_HASH_REF_DYNAMIC;
    zel_elf_link_hash_entry *weakdef = h->weakdef == &weak_list_end ? nullptr : h->weakdef;
    if ((old & added) || (old & (ELF_LINK_HASH_DEF_REGULAR | ELF_LINK_HASH_REF_REGULAR)) ||
        (weakdef != nullptr && !listed_now && weakdef->dynindx != -1))
      dynsym = true;
  }
  h->elf_flags |= added;
  if (dynsym && h->dynindx == -1) {
    if (!zel_elf_record_dynamic_symbol(a.info, h)) return false;
    if (!listed_now && h->weakdef != nullptr && h->weakdef != &weak_list_end &&
        !zel_elf_record_dynamic_symbol(a.info, h->weakdef))
      return false;
  }
  return true;
}

// Adds the external symbol I.
bool add_external_symbol(symbol_adder &a, uint32_t i) {
  symbol_addition s{};
  zel_elf32_read_symbol(a.file, a.buffer + i * ELF_SYM_SIZE, &s.sym);
  s.bind = elf_st_bind(s.sym.info);
  if (s.bind == STB_LOCAL) return true;
  if (s.bind == STB_WEAK)
    s.flags = SYM_WEAK;
  else if (s.sym.section_index != SHN_UNDEF && s.sym.section_index != SHN_COMMON)
    s.flags = SYM_GLOBAL;
  s.section = symbol_section(a.file, s.sym, &s.value);
  if (s.section == nullptr) return false;
  s.name = a.names[i].string;
  if (s.name == nullptr) {
    // Read again for its error.
    zel_elf_string_at(a.file, a.tdata->symtab_header.link, s.sym.name);
    return false;
  }
  s.definition = !zel_is_und_section(s.section) && !zel_is_com_section(s.section);
  if (a.elf_table && !look_up_entry(a, i, s)) return false;

  zel_link_hash_entry *slot = a.hashes[i] ? &a.hashes[i]->root : nullptr;
  if (!zel_generic_link_add_one_symbol(a.info, a.file, s.name, s.flags, s.section, s.value,
                                       nullptr, false, a.collect, &slot))
    return false;
  if (!a.elf_table) return true;
  zel_elf_link_hash_entry *h = zel_elf_real_entry(reinterpret_cast<zel_elf_link_hash_entry *>(slot));
  a.hashes[i] = h;

  bool listed_now = false;
  if (a.dynamic && s.definition && (s.flags & SYM_WEAK) && elf_st_type(s.sym.info) != STT_FUNC &&
      h->weakdef == nullptr) {
    h->weakdef = a.weaks;
    a.weaks = h;
    listed_now = true;
  }
  if (zel_is_com_section(s.section) && h->root.type == ZEL_LINK_HASH_COMMON)
    h->root.u.c.p->alignment_power = zel_ceil_log2(s.sym.value);
  merge_size_and_type(a, h, s);
  return update_dynamic_flags(a, h, s, listed_now);
}

// The names of the external symbols with their lengths and keys, each
// counted once for its lookup and its prefetches.  Once the string table
// has been read, a name inside it is taken from where it lies; any other
// goes through zel_elf_string_at, with its reading and its errors.
void prepare_names(symbol_adder &a, zel_hash_name *names) {
  uint32_t link = a.tdata->symtab_header.link;
  const char *strings = nullptr;
  uint32_t strings_size = 0;
  for (uint32_t i = 0; i < a.external; i++) {
    names[i] = zel_hash_name{};
    zel_elf_internal_symbol sym;
    zel_elf32_read_symbol(a.file, a.buffer + i * ELF_SYM_SIZE, &sym);
    if (elf_st_bind(sym.info) == STB_LOCAL) continue;
    const char *name;
    if (strings != nullptr && sym.name != 0 && sym.name < strings_size) {
      name = strings + sym.name;
    } else {
      name = zel_elf_string_at(a.file, link, sym.name);
      if (name != nullptr && sym.name != 0 && strings == nullptr) {
        const zel_elf_section_header *header = a.tdata->section_headers[link];
        strings = reinterpret_cast<const char *>(header->contents);
        strings_size = header->size;
      }
    }
    if (name != nullptr) names[i] = zel_hash_name_of(name);
  }
}

// The link's table is large and each symbol's lookup lands at random in
// it: the entries of the symbols a few places ahead of symbol I are asked
// for in steps, so that their lookups find them at hand.
void prefetch_external_symbols(symbol_adder &a, uint32_t i) {
  static constexpr uint32_t AHEAD[] = {12, 8, 4};
  if (!a.elf_table) return;
  for (int step = 0; step < 3; step++) {
    uint32_t j = i + AHEAD[step];
    if (j < a.external && a.names[j].string != nullptr)
      zel_hash_prefetch(&a.info->hash->table, a.names[j], step, sizeof(zel_elf_link_hash_entry));
  }
}

// Each weak definition of a variable takes as its alias a strong
// definition of this file at the same place.
bool link_weak_aliases(symbol_adder &a) {
  while (a.weaks != &weak_list_end) {
    zel_elf_link_hash_entry *h = a.weaks;
    a.weaks = h->weakdef;
    h->weakdef = nullptr;
    if (!zel_elf_is_defined(h) && h->root.type != ZEL_LINK_HASH_COMMON &&
        h->root.type != ZEL_LINK_HASH_INDIRECT)
      zel_assertion_failed("elflink", __LINE__);
    if (!zel_elf_is_defined(h)) continue;
    for (uint32_t j = 0; j < a.external; j++) {
      zel_elf_link_hash_entry *other = a.hashes[j];
      if (other == nullptr || other == h || other->root.type != ZEL_LINK_HASH_DEFINED) continue;
      if (other->root.u.def.section != h->root.u.def.section ||
          other->root.u.def.value != h->root.u.def.value)
        continue;
      h->weakdef = other;
      if (h->dynindx != -1 && !zel_elf_record_dynamic_symbol(a.info, other)) return false;
      break;
    }
  }
  return true;
}

// The back end's look at the relocations of each allocated section.
bool check_section_relocs(zel *file, zel_link_info *info) {
  zel_elf_check_relocs_hook check = check_hook(file);
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    if (!(s->flags & SEC_RELOC) || s->reloc_count == 0 || !(s->flags & SEC_ALLOC)) continue;
    zel_elf_internal_rela *relocs =
        zel_elf32_read_link_relocs(file, s, nullptr, nullptr, info->keep_memory);
    if (relocs == nullptr) return false;
    bool ok = check(file, info, s, relocs);
    if (!info->keep_memory) std::free(relocs);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Adds the ELF object or shared object FILE to the link: its warning
// sections (in an executable link), its dynamic sections or DT_NEEDED
// entry (a shared object already needed adds nothing), its global symbols
// into the hash table (FILE's symbol_hashes filled, weak aliases linked to
// their strong definitions), and for a regular object the reservations its
// relocations need (check_relocs) and its stabs for merging. Returns false
// for a malformed symbol table or any failure of reading or allocation.
bool zel_elf32_add_object_symbols(zel *file, zel_link_info *info) {
  symbol_adder a{};
  a.file = file;
  a.info = info;
  a.backend = zel_elf_backend_of(file);
  a.collect = a.backend ? a.backend->collect : false;
  a.elf_table = zel_elf_link_table_is_elf(info);
  a.table = zel_elf_hash_table(info);
  a.tdata = zel_elf_tdata(file);
  a.dynamic = a.tdata->header.type == ET_DYN;
  zel_elf_data *tdata = a.tdata;

  if (!info->shared && !add_warning_sections(file, info, a.collect)) return false;

  if (tdata->symtab_header.size == 0 && tdata->dynsymtab_header.size != 0) {
    tdata->symtab_header = tdata->dynsymtab_header;
    tdata->symtab_index = tdata->dynsymtab_index;
  }
  uint32_t total = tdata->symtab_header.size / ELF_SYM_SIZE;
  uint32_t first = tdata->symtab_header.info;
  if (first > total) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  a.external = total - first;

  switch (set_up_dynamic_sections(a)) {
    case dynamic_setup::FAILED: return false;
    case dynamic_setup::ALREADY_NEEDED: return true;
    case dynamic_setup::GO_ON: break;
  }

  bool kept;
  size_t slots = a.external ? a.external : 1;
  if (!take_symbol_space(slots * ELF_SYM_SIZE, slots * sizeof(zel_hash_name), &a.buffer, &a.names, &kept))
    return false;
  if (!read_external_symbols(file, first, a.external, a.buffer)) {
    give_back_symbol_space(a.buffer, a.names, kept);
    return false;
  }
  prepare_names(a, a.names);
  a.hashes = static_cast<zel_elf_link_hash_entry **>(zel_file_alloc_zeroed(
      file, static_cast<zel_size>(sizeof(zel_elf_link_hash_entry *) * slots)));
  if (a.hashes == nullptr) {
    give_back_symbol_space(a.buffer, a.names, kept);
    return false;
  }
  tdata->symbol_hashes = a.hashes;

  a.weaks = &weak_list_end;
  bool added = true;
  for (uint32_t i = 0; added && i < a.external; i++) {
    prefetch_external_symbols(a, i);
    added = add_external_symbol(a, i);
  }
  if (added) added = link_weak_aliases(a);
  give_back_symbol_space(a.buffer, a.names, kept);
  if (!added) return false;
  if (a.dynamic) return true;

  if (!info->relocatable && info->hash->creator == file->target &&
      !check_section_relocs(file, info))
    return false;

  if (!info->relocatable && !info->traditional_format && a.elf_table &&
      info->strip != ZEL_STRIP_ALL && info->strip != ZEL_STRIP_DEBUGGER) {
    zel_section *stab = zel_find_section(file, ".stab");
    zel_section *stabstr = zel_find_section(file, ".stabstr");
    if (stab != nullptr && stabstr != nullptr && zel_elf_section_tdata(stab) != nullptr &&
        !zel_link_section_stabs(file, &a.table->stab_info, stab, stabstr,
                                &zel_elf_section_tdata(stab)->stab_info))
      return false;
  }
  return true;
}

// The relocations of SECTION of FILE decoded (REL entries with a zero
// addend), into DECODED when given, else into storage of FILE's (KEEP, and
// cached on the section for later calls) or a heap block the caller frees.
// EXTERNAL, when given, is the buffer the raw entries are read into.
// Returns null for a section without relocations, an entry size or table
// that does not fit, or a failure to read or allocate.
zel_elf_internal_rela *zel_elf32_read_link_relocs(zel *file, zel_section *section, uint8_t *external,
                                                  zel_elf_internal_rela *decoded, bool keep) {
  zel_elf_section_data *data = zel_elf_section_tdata(section);
  if (data == nullptr) return nullptr;
  if (data->link_relocs != nullptr) return data->link_relocs;
  if (section->reloc_count == 0) return nullptr;
  const zel_elf_section_header &rel = data->rel_header;
  uint32_t entry_size = rel.entsize;
  if (entry_size == 0) entry_size = rel.type == SHT_RELA ? ELF_RELA_SIZE : ELF_REL_SIZE;
  if (entry_size != ELF_REL_SIZE && entry_size != ELF_RELA_SIZE) {
    zel_assertion_failed("elflink", __LINE__);
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return nullptr;
  }
  uint64_t needed = uint64_t{section->reloc_count} * entry_size;
  if (needed > rel.size || !zel_file_range_ok(file, rel.offset, rel.size)) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return nullptr;
  }
  zel_elf_internal_rela *result = decoded;
  bool result_on_heap = false;
  if (result == nullptr) {
    zel_size bytes = static_cast<zel_size>(sizeof(zel_elf_internal_rela) * section->reloc_count);
    if (keep) {
      result = static_cast<zel_elf_internal_rela *>(zel_file_alloc(file, bytes));
    } else {
      result = static_cast<zel_elf_internal_rela *>(zel_heap_alloc(bytes));
      result_on_heap = true;
    }
    if (result == nullptr) return nullptr;
  }
  uint8_t *raw = external;
  bool raw_on_heap = false;
  if (raw == nullptr) {
    raw = static_cast<uint8_t *>(zel_heap_alloc(rel.size ? rel.size : 1));
    raw_on_heap = true;
    if (raw == nullptr) {
      if (result_on_heap) std::free(result);
      return nullptr;
    }
  }
  bool ok = zel_file_seek(file, static_cast<int32_t>(rel.offset), SEEK_SET) == 0 &&
            zel_file_read(raw, 1, rel.size, file) == rel.size;
  if (ok) {
    for (uint32_t i = 0; i < section->reloc_count; i++) {
      if (entry_size == ELF_REL_SIZE) {
        zel_elf32_read_rel(file, raw + i * entry_size, &result[i]);
        result[i].addend = 0;
      } else {
        zel_elf32_read_rela(file, raw + i * entry_size, &result[i]);
      }
    }
  }
  if (raw_on_heap) std::free(raw);
  if (!ok) {
    if (result_on_heap) std::free(result);
    return nullptr;
  }
  if (keep) data->link_relocs = result;
  return result;
}

bool zel_elf32_record_assignment(zel *, zel_link_info *info, const char *name, bool provide) {
  if (!zel_elf_link_table_is_elf(info)) return true;
  auto *h = reinterpret_cast<zel_elf_link_hash_entry *>(zel_link_hash_lookup(info->hash, name, true, true, false));
  if (h == nullptr) return false;
  if (h->root.type == ZEL_LINK_HASH_NEW) h->elf_flags &= static_cast<uint8_t>(~ELF_LINK_NON_ELF);
  if (provide && (h->elf_flags & ELF_LINK_HASH_DEF_DYNAMIC) && !(h->elf_flags & ELF_LINK_HASH_DEF_REGULAR))
    h->root.type = ZEL_LINK_HASH_UNDEFINED;
  h->elf_flags |= ELF_LINK_HASH_DEF_REGULAR;
  h->elf_type = STT_OBJECT;
  if (((h->elf_flags & (ELF_LINK_HASH_DEF_DYNAMIC | ELF_LINK_HASH_REF_DYNAMIC)) || info->shared) &&
      h->dynindx == -1) {
    if (!zel_elf_record_dynamic_symbol(info, h)) return false;
    if (h->weakdef != nullptr && h->weakdef->dynindx == -1 && !zel_elf_record_dynamic_symbol(info, h->weakdef))
      return false;
  }
  return true;
}

bool zel_elf32_export_dynamic_symbol(zel_link_hash_entry *entry, void *data) {
  auto *walk = static_cast<zel_elf_walk_data *>(data);
  auto *h = reinterpret_cast<zel_elf_link_hash_entry *>(entry);
  if (h->dynindx == -1 && (h->elf_flags & (ELF_LINK_HASH_REF_REGULAR | ELF_LINK_HASH_DEF_REGULAR))) {
    if (!zel_elf_record_dynamic_symbol(walk->info, h)) {
      walk->failed = true;
      return false;
    }
  }
  return true;
}

// Hash-table walk step before the dynamic sections are sized: marks a
// symbol first met in a non-ELF input as regularly defined or referred to
// (making it dynamic when a shared object involves it), treats a definition
// regular objects refer to as regular, drops the PLT need of a symbolic
// shared link's own functions, and hands every symbol that needs a PLT or
// is defined only in a shared object and referred to to the target's
// adjust_dynamic_symbol, once, its weak alias first. Sets DATA's failed
// flag and returns false on a failure.
bool zel_elf32_settle_dynamic_symbol(zel_link_hash_entry *entry, void *data) {
  auto *walk = static_cast<zel_elf_walk_data *>(data);
  zel_link_info *info = walk->info;
  auto *h = reinterpret_cast<zel_elf_link_hash_entry *>(entry);

  if (h->elf_flags & ELF_LINK_NON_ELF) {
    h->elf_flags &= static_cast<uint8_t>(~ELF_LINK_NON_ELF);
    zel *owner = zel_elf_is_defined(h) && h->root.u.def.section ? h->root.u.def.section->owner : nullptr;
    if (zel_elf_is_defined(h) && !is_elf_file(owner))
      h->elf_flags |= ELF_LINK_HASH_DEF_REGULAR;
    else
      h->elf_flags |= ELF_LINK_HASH_REF_REGULAR;
    if ((h->elf_flags & (ELF_LINK_HASH_DEF_DYNAMIC | ELF_LINK_HASH_REF_DYNAMIC)) && h->dynindx == -1 &&
        !zel_elf_record_dynamic_symbol(info, h)) {
      walk->failed = true;
      return false;
    }
  }

  if (h->root.type == ZEL_LINK_HASH_DEFINED && (h->elf_flags & ELF_LINK_HASH_REF_REGULAR) &&
      !(h->elf_flags & (ELF_LINK_HASH_DEF_REGULAR | ELF_LINK_HASH_DEF_DYNAMIC))) {
    zel *owner = h->root.u.def.section ? h->root.u.def.section->owner : nullptr;
    if (owner == nullptr || !(owner->file_flags & DYNAMIC)) h->elf_flags |= ELF_LINK_HASH_DEF_REGULAR;
  }

  if (info->shared && info->symbolic && (h->elf_flags & ELF_LINK_HASH_DEF_REGULAR))
    h->elf_flags &= static_cast<uint8_t>(~ELF_LINK_HASH_NEEDS_PLT);

  if (!(h->elf_flags & ELF_LINK_HASH_NEEDS_PLT)) {
    bool shared_definition = (h->elf_flags & ELF_LINK_HASH_DEF_DYNAMIC) && !(h->elf_flags & ELF_LINK_HASH_DEF_REGULAR);
    bool wanted = (h->elf_flags & ELF_LINK_HASH_REF_REGULAR) || (h->weakdef != nullptr && h->weakdef->dynindx != -1);
    if (!shared_definition || !wanted) return true;
  }
  if (h->elf_flags & ELF_LINK_HASH_DYNAMIC_ADJUSTED) return true;
  h->elf_flags |= ELF_LINK_HASH_DYNAMIC_ADJUSTED;

  if (h->weakdef != nullptr) {
    zel_elf_link_hash_entry *weakdef = h->weakdef;
    if (!zel_elf_is_defined(h) || !zel_elf_is_defined(weakdef) || !(weakdef->elf_flags & ELF_LINK_HASH_DEF_DYNAMIC))
      zel_assertion_failed("elflink", __LINE__);
    if (weakdef->elf_flags & ELF_LINK_HASH_DEF_REGULAR) {
      h->weakdef = nullptr;
    } else {
      weakdef->elf_flags |= ELF_LINK_HASH_REF_REGULAR;
      if (!zel_elf32_settle_dynamic_symbol(&weakdef->root, data)) return false;
    }
  }

  if (!adjust_hook(zel_elf_hash_table(info)->dynobj)(info, h)) {
    walk->failed = true;
    return false;
  }
  return true;
}

void zel_elf_set_needed_name(zel *file, const char *name) {
  if (is_elf_file(file) && file->kind == ZEL_OBJECT && file->private_data != nullptr)
    zel_elf_tdata(file)->needed_name = name;
}

const char *zel_elf_get_needed_name(zel *file) {
  if (is_elf_file(file) && file->kind == ZEL_OBJECT && file->private_data != nullptr)
    return zel_elf_tdata(file)->needed_name;
  return nullptr;
}

zel_elf_needed *zel_elf_get_needed_list(zel *, zel_link_info *info) {
  if (!zel_elf_link_table_is_elf(info)) return nullptr;
  return zel_elf_hash_table(info)->needed;
}

}  // namespace objlib
