// The cross-reference table: for every global symbol, the files that
// define it and the files that refer to it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "linker/link/wex.h"
#include "support/demangle/demangle.h"
#include "support/util/util.h"

namespace linker {

using namespace objlib;

namespace {

struct cref_ref {
  cref_ref *next;
  zel *file;
  unsigned flags;  // 1 defines, 2 common, 4 refers
};

struct cref_entry {
  zel_hash_entry root;
  const char *demangled;
  cref_ref *refs;
};

zel_hash_table cref_table;
bool cref_made;
unsigned cref_count;

zel_hash_entry *cref_entry_new(zel_hash_entry *entry, zel_hash_table *table, const char *name) {
  if (entry == nullptr) entry = static_cast<zel_hash_entry *>(zel_hash_table_alloc_bytes(table, sizeof(cref_entry)));
  if (entry == nullptr) return nullptr;
  entry = zel_hash_new_entry_default(entry, table, name);
  if (entry != nullptr) {
    cref_entry *c = reinterpret_cast<cref_entry *>(entry);
    c->demangled = nullptr;
    c->refs = nullptr;
    cref_count++;
  }
  return entry;
}

bool collect(zel_hash_entry *entry, void *data) {
  static_cast<std::vector<cref_entry *> *>(data)->push_back(reinterpret_cast<cref_entry *>(entry));
  return true;
}

void print_cref_symbol(FILE *stream, cref_entry *c) {
  zel_link_hash_entry *h = zel_link_hash_lookup(link_info.hash, c->root.string, false, false, true);
  if (h == nullptr) {
    error_message("%P: symbol `%T' missing from main hash table\n", c->root.string);
  } else if (h->type == ZEL_LINK_HASH_DEFINED || h->type == ZEL_LINK_HASH_DEFWEAK) {
    zel_section *s = h->u.def.section;
    if (s->output_section == nullptr) return;
    if (s->owner != nullptr && (s->owner->file_flags & DYNAMIC) != 0) {
      bool regular = false;
      for (cref_ref *r = c->refs; r != nullptr; r = r->next)
        if ((r->file->file_flags & DYNAMIC) == 0) regular = true;
      if (!regular) return;
    }
  }
  std::fprintf(stream, "%s ", c->demangled);
  size_t column = std::strlen(c->demangled) + 1;
  auto print_file = [&](cref_ref *r) {
    if (column < 50) std::fprintf(stream, "%*s", static_cast<int>(50 - column), "");
    stream_message(stream, "%B\n", r->file);
    column = 0;
  };
  for (cref_ref *r = c->refs; r != nullptr; r = r->next)
    if (r->flags & 1) print_file(r);
  for (cref_ref *r = c->refs; r != nullptr; r = r->next)
    if (!(r->flags & 1)) print_file(r);
}

}  // namespace

void cref_add_reference(const char *name, zel *file, zel_section *section) {
  if (!cref_made) {
    if (!zel_hash_table_init(&cref_table, cref_entry_new)) {
      error_message("%X%P: zel_hash_table_init of cref table failed: %E\n");
      return;
    }
    cref_made = true;
  }
  cref_entry *c = reinterpret_cast<cref_entry *>(zel_hash_lookup(&cref_table, name, true, false));
  if (c == nullptr) {
    error_message("%X%P: cref_hash_lookup failed: %E\n");
    return;
  }
  cref_ref *r = c->refs;
  while (r != nullptr && r->file != file) r = r->next;
  if (r == nullptr) {
    r = static_cast<cref_ref *>(util::checked_malloc(sizeof(cref_ref)));
    r->file = file;
    r->flags = 0;
    r->next = c->refs;
    c->refs = r;
  }
  if (zel_is_und_section(section))
    r->flags |= 4;
  else if (zel_is_com_section(section))
    r->flags |= 2;
  else
    r->flags |= 1;
}

void print_cref_table(FILE *stream) {
  std::fprintf(stream, "\nCross Reference Table\n\n");
  std::fprintf(stream, "%-50s%s", "Symbol", "File\n");
  if (!cref_made) {
    std::fprintf(stream, "No symbols\n");
    return;
  }
  std::vector<cref_entry *> entries;
  zel_hash_walk(&cref_table, collect, &entries);
  if (entries.size() != cref_count) internal_error("wexcref", __LINE__);
  for (cref_entry *c : entries) {
    char *d = demangle::demangle_name(c->root.string, 3);
    c->demangled = d != nullptr ? d : c->root.string;
  }
  std::sort(entries.begin(), entries.end(),
            [](cref_entry *a, cref_entry *b) { return std::strcmp(a->demangled, b->demangled) < 0; });
  for (cref_entry *c : entries) print_cref_symbol(stream, c);
}

}  // namespace linker
