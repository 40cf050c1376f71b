// The final link into an a.out-dov output: every a.out input's symbols and
// relocated contents once, inputs of other formats through the generic link
// orders, the remaining global symbols, the relocations the linker asks
// for, and the string table.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "objlib/file/internal.h"
#include "objlib/formats/aout.h"
#include "objlib/link/aout_link.h"
#include "objlib/link/link.h"

namespace objlib {

namespace {

using entry_t = zel_aout_link_hash_entry;

// Header-file stab table: per header name, the character sums of the
// versions of its stabs seen so far.
struct zel_aout_includes_total {
  // Versions of one header with different sums are chained, the newest first.
  zel_aout_includes_total *next;
  int32_t total;
};

struct zel_aout_includes_entry {
  zel_hash_entry root;
  // Null until merge_header_stabs has recorded a version of this header.
  zel_aout_includes_total *totals;
};

// Entry routine of the header_stabs table. The entries and their totals live in the table's memory
// and go with it.
zel_hash_entry *includes_new_entry(zel_hash_entry *entry, zel_hash_table *table, const char *name) {
  if (entry == nullptr) {
    entry = static_cast<zel_hash_entry *>(
        zel_hash_table_alloc_bytes(table, sizeof(zel_aout_includes_entry)));
    if (entry == nullptr) return nullptr;
  }
  entry = zel_hash_new_entry_default(entry, table, name);
  if (entry != nullptr) reinterpret_cast<zel_aout_includes_entry *>(entry)->totals = nullptr;
  return entry;
}

// State of one link, shared by the functions below. The three positions are file offsets where the
// next text relocation, data relocation and symbol go, and they move on as entries are written.
struct final_link {
  zel_link_info *info;
  zel *output;
  uint32_t text_reloc_position;
  uint32_t data_reloc_position;
  uint32_t symbol_position;
  zel_string_table *strings;
  zel_hash_table *header_stabs;
  // Needed because add_string returns 0 both for an empty name and on failure, and because the
  // hash traversal's own result is not looked at.
  bool failed = false;
};

// The private data is tested because the callers go on to read the a.out data through it.
bool is_aout_object(const zel *file) {
  return file != nullptr && file->target->flavour == ZEL_FLAVOUR_AOUT && file->kind == ZEL_OBJECT &&
         file->private_data != nullptr;
}

// The symbol must be defined, since u.def is read. Value 0x10 in a section placed 0x200 into an
// output section at 0x1000 gives 0x1210. Without an output section no base address is added.
zel_vma output_value(const zel_link_hash_entry *h) {
  const zel_section *s = h->u.def.section;
  zel_vma value = h->u.def.value + s->output_offset;
  if (s->output_section != nullptr) value += s->output_section->vma;
  return value;
}

// Section bits of a type for an output section.
uint8_t section_bits(const final_link &f, const zel_section *o) {
  zel_aout_data *t = zel_aout_tdata(f.output);
  if (o == t->text_section) return AOUT_TEXT;
  if (o == t->data_section) return AOUT_DATA;
  if (o == t->bss_section) return AOUT_BSS;
  // Any other section counts as absolute, and so does a null one.
  return AOUT_ABS;
}

// Weak types are complete types of their own, so callers do not add AOUT_EXT to them.
uint8_t weak_type(uint8_t bits) {
  switch (bits) {
    case AOUT_TEXT:
      return AOUT_WEAKT;
    case AOUT_DATA:
      return AOUT_WEAKD;
    case AOUT_BSS:
      return AOUT_WEAKB;
    default:
      return AOUT_WEAKA;
  }
}

uint32_t add_string(final_link &f, const char *name, bool copy) {
  // Offset 0 stands for no name, so an empty string takes no room.
  if (name == nullptr || name[0] == '\0') return 0;
  // The traditional format stores repeated names again instead of sharing them.
  bool hash = !(f.output->file_flags & ZEL_TRADITIONAL_FORMAT);
  uint32_t offset = zel_string_table_add(f.strings, name, hash, copy);
  if (offset == 0xffffffffu) {
    f.failed = true;
    return 0;
  }
  // The string table in the file starts with a four-byte size that offsets include. The first
  // string, at 0 in the table, therefore gets 4, and no real name can get 0.
  return offset + 4;
}

// Lays out one symbol entry: name offset at 0, type at 4, other at 5, description at 6 and value
// at 8, the wider fields in the output's byte order.
void put_entry(zel *output, uint8_t *e, uint32_t name, uint8_t type, uint8_t other,
               uint16_t description, zel_vma value) {
  output->target->header_put32(name, e);
  e[4] = type;
  e[5] = other;
  output->target->header_put16(description, e + 6);
  output->target->header_put32(value, e + 8);
}

bool write_entries(final_link &f, const uint8_t *entries, uint32_t count) {
  if (count == 0) return true;
  uint32_t size = count * AOUT_SYMBOL_SIZE;
  // Seeks before writing because section contents and relocations go to the same file between
  // batches of symbols.
  if (zel_file_seek(f.output, static_cast<int32_t>(f.symbol_position), SEEK_SET) != 0 ||
      zel_file_write(entries, 1, size, f.output) != size)
    return false;
  f.symbol_position += size;
  return true;
}

// Writes a global symbol that no input wrote.
bool write_other_symbol(zel_link_hash_entry *root, void *data) {
  // Serves both as the callback of the closing traversal and as a direct call when a relocation
  // needs a symbol at once. The written mark keeps the two from giving a symbol two entries.
  auto &f = *static_cast<final_link *>(data);
  auto *h = reinterpret_cast<entry_t *>(root);
  if (h->written) return true;
  h->written = true;
  const char *name = root->root.string;
  // Index -2 is set by the relocation code to force the symbol out even when the strip setting
  // would drop it.
  if (h->output_index != -2 && !kept_by_strip(f.info, name)) return true;
  uint8_t type;
  zel_vma value = 0;
  switch (root->type) {
    case ZEL_LINK_HASH_UNDEFINED:
      type = AOUT_UNDF | AOUT_EXT;
      break;
    case ZEL_LINK_HASH_DEFINED:
    case ZEL_LINK_HASH_DEFWEAK: {
      const zel_section *o = root->u.def.section->output_section;
      uint8_t bits = section_bits(f, o);
      type =
          root->type == ZEL_LINK_HASH_DEFINED ? static_cast<uint8_t>(bits | AOUT_EXT) : weak_type(bits);
      value = output_value(root);
      break;
    }
    case ZEL_LINK_HASH_COMMON:
      type = AOUT_UNDF | AOUT_EXT;
      // A common symbol is an undefined external whose value is its size.
      value = root->u.c.size;
      break;
    default:
      // The remaining kinds get no entry here, and their output index is left as it was.
      return true;
  }
  uint8_t e[AOUT_SYMBOL_SIZE];
  // The name belongs to the link hash table, so it is not copied.
  put_entry(f.output, e, add_string(f, name, false), type, 0, 0, value);
  if (f.failed || !write_entries(f, e, 1)) {
    f.failed = true;
    return false;
  }
  zel_aout_data *t = zel_aout_tdata(f.output);
  // The index is the count before this symbol; the first symbol written has index 0.
  h->output_index = static_cast<int32_t>(t->external_symbol_count++);
  return true;
}

// The input section named by a relocation's symbol number.
zel_section *numbered_section(zel *input, uint32_t number) {
  zel_aout_data *t = zel_aout_tdata(input);
  // Clearing the low bit lets a section number match with or without it: 4 and 5 are text, 6 and 7
  // data, 8 and 9 bss.
  switch (number & ~1u) {
    case 4:
      return t->text_section;
    case 6:
      return t->data_section;
    case 8:
      return t->bss_section;
    default:
      return &zel_abs_section;
  }
}

struct input_state {
  // Ties one input to the shared link state. write_input_symbols fills the map and may redirect
  // entries of hashes, and relocate_section then reads both, so the symbols must come first.
  final_link &f;
  zel *input;
  zel_link_hash_entry **hashes;
  std::vector<int32_t> &symbol_map;
};

// Gives an empty name for a bad string offset, where input_symbol_name reports an error. The stab
// merging can thus sum a block without a way to fail here.
const char *raw_name(zel *input, uint32_t i) {
  zel_aout_data *in = zel_aout_tdata(input);
  uint32_t offset = input->target->header_get32(in->external_symbols + i * AOUT_SYMBOL_SIZE);
  if (offset == 0 || in->external_strings == nullptr || offset >= in->external_string_size)
    return "";
  return in->external_strings + offset;
}

// A header file's stabs that an earlier input gave with the same character
// sum are replaced by one exclusion entry: the entry at I becomes one and
// the entries of its block are left out.
bool merge_header_stabs(input_state &s, uint32_t i, uint8_t *type, zel_vma *value) {
  zel *input = s.input;
  zel_aout_data *in = zel_aout_tdata(input);
  const uint32_t count = in->external_symbol_count;
  int32_t total = 0;
  int depth = 0;
  uint32_t end = i + 1;
  for (; end < count; end++) {
    uint8_t t = in->external_symbols[end * AOUT_SYMBOL_SIZE + 4];
    // The N_EINCL met at depth 0 closes the block. Without one, END stops at the symbol count.
    if (t == N_EINCL) {
      if (depth == 0) break;
      depth--;
      continue;
    }
    if (t == N_BINCL) {
      depth++;
      continue;
    }
    // Entries of nested headers are left out of the sum, because a nested block is merged on its
    // own when the caller reaches its N_BINCL.
    if (depth != 0) continue;
    const char *name = raw_name(input, end);
    for (const char *p = name; *p != '\0'; p++) {
      // The explicit signed type gives the same sum whatever the host's plain char is.
      total += static_cast<signed char>(*p);
      // Digits right after a parenthesis are file numbers, which differ between inputs for the
      // same header, so they are skipped. "(12,3)" adds up '(', ',', '3' and ')', that is 40 + 44
      // + 51 + 41 = 176, and "(7,3)" gives the same.
      if (*p == '(') {
        while (p[1] >= '0' && p[1] <= '9') p++;
      }
    }
  }
  *value = static_cast<zel_vma>(total);
  // The header name is copied unless memory is kept, since link_input_file frees the input's
  // strings while this table lives on for later inputs.
  auto *entry = reinterpret_cast<zel_aout_includes_entry *>(
      zel_hash_lookup(s.f.header_stabs, raw_name(input, i), true, !s.f.info->keep_memory));
  if (entry == nullptr) return false;
  for (zel_aout_includes_total *t = entry->totals; t != nullptr; t = t->next) {
    if (t->total != total) continue;
    *type = N_EXCL;
    depth = 0;
    // Walks the block again, now including its closing N_EINCL, which is dropped as well. Nested
    // blocks keep their entries here and are judged separately.
    for (uint32_t j = i + 1; j < count && j <= end; j++) {
      uint8_t tj = in->external_symbols[j * AOUT_SYMBOL_SIZE + 4];
      if (tj == N_BINCL) {
        depth++;
        continue;
      }
      if (tj == N_EINCL && depth > 0) {
        depth--;
        continue;
      }
      // The caller's loop skips an entry already marked -1 when it gets there.
      if (depth == 0) s.symbol_map[j] = -1;
    }
    return true;
  }
  // The first sight of this version records its sum. The entry stays an N_BINCL but carries the
  // sum as its value.
  auto *t = static_cast<zel_aout_includes_total *>(
      zel_hash_table_alloc_bytes(s.f.header_stabs, sizeof(zel_aout_includes_total)));
  if (t == nullptr) return false;
  t->total = total;
  t->next = entry->totals;
  entry->totals = t;
  return true;
}

// The name of the input symbol RAW, or null (a bad value) when its string
// offset lies outside the string table.
const char *input_symbol_name(zel_aout_data *in, zel *input, const uint8_t *raw) {
  uint32_t name_offset = input->target->header_get32(raw);
  if (name_offset == 0) return "";
  if (in->external_strings == nullptr || name_offset >= in->external_string_size) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return nullptr;
  }
  return in->external_strings + name_offset;
}

// True when the strip setting leaves out a symbol of TYPE and NAME.
bool dropped_by_strip(zel_link_info *info, uint8_t type, const char *name) {
  switch (info->strip) {
    case ZEL_STRIP_DEBUGGER: return aout_is_debugging(type);
    case ZEL_STRIP_SOME: return !kept_by_strip(info, name);
    case ZEL_STRIP_ALL: return true;
    default: return false;
  }
}

// The input section a symbol of TYPE is relative to; null for an
// undefined, common, indirect, set or debugging symbol.
zel_section *own_section(zel_aout_data *in, uint8_t type) {
  // A debugging type whose bits name a section gets that section too, so its value is relocated
  // along with ordinary symbols. Weak types are compared whole, not by their masked bits.
  uint8_t bits = type & AOUT_TYPE_BITS;
  if (bits == AOUT_TEXT || type == AOUT_WEAKT) return in->text_section;
  if (bits == AOUT_DATA || type == AOUT_WEAKD) return in->data_section;
  if (bits == AOUT_BSS || type == AOUT_WEAKB) return in->bss_section;
  if (bits == AOUT_ABS || type == AOUT_WEAKA) return &zel_abs_section;
  return nullptr;
}

// VALUE, relative to the input SECTION, as an address of the output.
zel_vma relocated_value(const zel_section *section, zel_vma value) {
  if (section == &zel_abs_section) return value;
  // Takes the offset within the input section and adds the section's new place. With input vma
  // 0x400, value 0x420, output offset 0x100 and output vma 0x2000 the result is 0x2120.
  return (section->output_section ? section->output_section->vma : 0) + section->output_offset +
         (value - section->vma);
}

// The value and type a symbol that the link resolved (through H, or
// without an entry) takes in the output.
void resolved_value_and_type(final_link &f, zel_aout_data *in, zel_link_hash_entry *h,
                             bool set_type, uint8_t bits, uint8_t *type, zel_vma *value) {
  if (h == nullptr) {
    if (set_type) {
      // A set element without a hash entry still holds an address, relative to the section its
      // type names, and has to move with that section.
      zel_section *own = bits == AOUT_SETT   ? in->text_section
                         : bits == AOUT_SETD ? in->data_section
                         : bits == AOUT_SETB ? in->bss_section
                                             : &zel_abs_section;
      *value = relocated_value(own, *value);
    } else {
      *value = 0;
    }
  } else if (zel_link_hash_is_defined(h)) {
    *value = output_value(h);
    const zel_section *o = h->u.def.section->output_section;
    // A set element keeps its set type and becomes external. Other symbols take the type of the
    // section where the winning definition ended up, which may come from another input.
    if (set_type) {
      *type |= AOUT_EXT;
    } else if (h->type == ZEL_LINK_HASH_DEFINED) {
      *type = static_cast<uint8_t>((*type & (AOUT_EXT | AOUT_STAB)) | section_bits(f, o));
    } else {
      *type = weak_type(section_bits(f, o));
    }
  } else if (h->type == ZEL_LINK_HASH_COMMON) {
    *value = h->u.c.size;
  } else if (h->type == ZEL_LINK_HASH_UNDEFWEAK) {
    *value = 0;
    *type = AOUT_WEAKU;
  } else {
    *value = 0;
  }
}

// True when a local symbol NAME goes under the discard setting.
bool discarded_local(zel_link_info *info, const char *name) {
  if (info->discard == ZEL_DISCARD_ALL) return true;
  // The first character is compared before the whole prefix. With the prefix "L", "L5" is dropped
  // and "main" stays.
  if (info->discard == ZEL_DISCARD_L && info->lprefix != nullptr && name[0] == info->lprefix[0])
    return info->lprefix_len <= 1 || std::strncmp(name, info->lprefix, info->lprefix_len) == 0;
  return false;
}

// Writes the symbols of one a.out input to the output's symbol table, after
// a file-name entry unless stripped: globals once each (their hash entries
// marked written with their output index), resolved to their final values
// through indirect and warning chains; locals relocated to the output
// sections, dropped by the strip and discard settings; header-file stabs
// merged. Fills s.symbol_map from input to output index (-1 for dropped).
// Returns false when a name cannot be read or writing fails.
bool write_input_symbols(input_state &s) {
  final_link &f = s.f;
  zel *input = s.input;
  zel_link_info *info = f.info;
  zel_aout_data *in = zel_aout_tdata(input);
  zel_aout_data *out = zel_aout_tdata(f.output);
  const uint32_t count = in->external_symbol_count;
  // One entry more than the input has, for the file name.
  std::vector<uint8_t> entries((count + 1) * AOUT_SYMBOL_SIZE);
  uint32_t built = 0;
  // Entries collect in this buffer and go out in one write at the end, while the output's symbol
  // count already moves with them. No other symbol may be written in between, or the indexes would
  // no longer match the file.
  auto next_entry = [&]() { return entries.data() + AOUT_SYMBOL_SIZE * built++; };
  bool name_kept = info->strip != ZEL_STRIP_SOME || kept_by_strip(info, input->filename);
  if (info->strip != ZEL_STRIP_ALL && name_kept && info->discard != ZEL_DISCARD_ALL) {
    const zel_section *text = in->text_section;
    zel_vma value = text->output_offset + (text->output_section ? text->output_section->vma : 0);
    put_entry(f.output, next_entry(), add_string(f, input->filename, false), AOUT_TEXT, 0, 0, value);
    out->external_symbol_count++;
  }
  // Zero means not yet visited, which leaves -1 free for merge_header_stabs to mark entries
  // further on.
  s.symbol_map.assign(count, 0);
  // An indirect or warning entry is followed by the entry it names (PASS:
  // written as it is); a symbol already written is followed by nothing
  // more of it (SKIP).
  bool pass = false, skip = false;
  for (uint32_t i = 0; i < count; i++) {
    if (s.symbol_map[i] == -1) continue;
    // Counts as dropped until the entry is really built, so the paths that continue early need not
    // set it.
    s.symbol_map[i] = -1;
    const uint8_t *raw = in->external_symbols + i * AOUT_SYMBOL_SIZE;
    uint8_t type = raw[4];
    zel_vma value = input->target->header_get32(raw + 8);
    const char *name = input_symbol_name(in, input, raw);
    if (name == nullptr) return false;
    zel_link_hash_entry *h = s.hashes != nullptr ? s.hashes[i] : nullptr;
    if (pass) {
      pass = false;
    } else if (skip) {
      skip = false;
      continue;
    } else {
      if (h != nullptr) {
        // From here on the linker's name for the symbol is used, not the one in the input's string
        // table.
        name = h->root.string;
        if (h->type == ZEL_LINK_HASH_INDIRECT || h->type == ZEL_LINK_HASH_WARNING) {
          zel_link_hash_entry *final = h;
          // The step limit ends the walk even if the links form a circle.
          for (int n = 0; n < 100000 && (final->type == ZEL_LINK_HASH_INDIRECT ||
                                         final->type == ZEL_LINK_HASH_WARNING);
               n++)
            final = final->u.i.link;
          // Storing the final symbol lets relocate_section resolve references to this index
          // without walking the chain again.
          s.hashes[i] = final;
          // A warning keeps its own entry as H, because the warning itself still has to be
          // written.
          if (h->type != ZEL_LINK_HASH_WARNING) h = final;
        }
      }
      auto *ah = reinterpret_cast<entry_t *>(h);
      if (h != nullptr && h->type != ZEL_LINK_HASH_WARNING && ah->written) {
        // A global that an earlier input wrote is not repeated; relocations of this input are
        // mapped to the existing index.
        s.symbol_map[i] = ah->output_index;
        // The entry that follows an indirect or warning symbol belongs to it and must go as well.
        if ((type & AOUT_TYPE_BITS) == AOUT_INDR || type == AOUT_WARNING) skip = true;
        continue;
      }
      if (dropped_by_strip(info, type, name)) {
        // Marked as written so that the closing traversal does not add it after all. A relocation
        // that needs it can still force it out through index -2.
        if (h != nullptr) ah->written = true;
        continue;
      }
      zel_section *section = own_section(in, type);
      uint8_t bits = type & AOUT_TYPE_BITS;
      bool set_type = bits == AOUT_SETA || bits == AOUT_SETT || bits == AOUT_SETD || bits == AOUT_SETB;
      if (aout_is_debugging(type) && section == nullptr) {
        // Other debugging entries keep their values.
      } else if (section != nullptr && !set_type) {
        value = relocated_value(section, value);
      } else if (((type & AOUT_TYPE_BITS) == AOUT_INDR &&
                  (h == nullptr || !(zel_link_hash_is_defined(h) || h->type == ZEL_LINK_HASH_COMMON))) ||
                 type == AOUT_WARNING) {
        // The indirect or warning entry stays, so the one after it must follow directly and
        // unresolved.
        pass = true;
      } else {
        // The indirect symbol has become a real definition or common symbol, so the entry naming
        // its target has no more use.
        if ((type & AOUT_TYPE_BITS) == AOUT_INDR) skip = true;
        resolved_value_and_type(f, in, h, set_type, bits, &type, &value);
      }
      if (h != nullptr) {
        ah->written = true;
        // This is the index the entry gets when the count is raised below; nothing between the two
        // changes the count.
        ah->output_index = static_cast<int32_t>(out->external_symbol_count);
      } else if (!set_type && discarded_local(info, name)) {
        // With this entry gone, the next one is to be treated as an ordinary symbol.
        pass = false;
        continue;
      }
    }
    // May turn this entry into N_EXCL and mark later entries of the block as dropped, so it runs
    // before the entry is stored.
    if (type == N_BINCL && !merge_header_stabs(s, i, &type, &value)) return false;
    uint8_t *e = next_entry();
    // The name is copied when link_input_file is going to free the input's strings before the
    // string table is written.
    put_entry(f.output, e, add_string(f, name, !info->keep_memory || h == nullptr), type, raw[5],
              static_cast<uint16_t>(input->target->header_get16(raw + 6)), value);
    if (f.failed) return false;
    s.symbol_map[i] = static_cast<int32_t>(out->external_symbol_count++);
  }
  return write_entries(f, entries.data(), built);
}

// Applies the SIZE bytes of a.out relocations RELOCS to the CONTENTS of the
// input SECTION. In a final link each field gets its symbol's or section's
// output address (undefined symbols and overflows reported through the
// link callbacks); in a relocatable link the entries are rewritten to the
// output's symbol and section numbers and offsets, defined globals turned
// into section relocations. Returns false for an unknown relocation type,
// a relocation naming no section or lying outside the section (with an
// error message), or when a callback asks to stop.
bool relocate_section(input_state &s, zel_section *section, uint8_t *relocs, uint32_t size,
                      uint8_t *contents) {
  final_link &f = s.f;
  zel *input = s.input;
  zel_link_info *info = f.info;
  zel_aout_data *in = zel_aout_tdata(input);
  const uint32_t symbol_count = in->external_symbol_count;
  const zel_section *out_section = section->output_section;
  // Output address of the start of this input section; the pc-relative case below needs it.
  const zel_vma out_base = (out_section ? out_section->vma : 0) + section->output_offset;
  for (uint32_t at = 0; at + AOUT_RELOC_SIZE <= size; at += AOUT_RELOC_SIZE) {
    uint8_t *e = relocs + at;
    zel_vma address = input->target->header_get32(e);
    // The symbol number takes 24 bits, lowest byte first.
    uint32_t number = e[4] | (e[5] << 8) | (e[6] << 16);
    uint8_t bits = e[7];
    bool pcrel = bits & AOUT_RELOC_PCREL, external = bits & AOUT_RELOC_EXTERN,
         baserel = bits & AOUT_RELOC_BASEREL;
    // Packs the size, pc-relative and three further flag bits into a table index, passing over bit
    // 3. Flags 0x05 have size code 2 and the pc-relative bit, which gives 2 + 4 = 6.
    unsigned index = ((bits >> 1) & 3) + 4 * (bits & 1) + 8 * ((bits >> 4) & 1) +
                     16 * ((bits >> 5) & 1) + 32 * ((bits >> 6) & 1);
    const zel_reloc_type_info *type = index <= 40 ? zel_aout_target_type(index) : nullptr;
    if (type == nullptr) {
      zel_error_handler("%s: relocation of unknown type %u in section `%s'", input->filename, index,
                        section->name);
      zel_set_error_code(ZEL_ERROR_BAD_VALUE);
      return false;
    }
    // Without the external flag the number names a section, and numbered_section knows none above
    // 9.
    if (!external && number > 9) {
      zel_error_handler("%s: relocation at 0x%lx in section `%s' names no section", input->filename,
                        static_cast<unsigned long>(address), section->name);
      zel_set_error_code(ZEL_ERROR_BAD_VALUE);
      return false;
    }
    zel_link_hash_entry *h =
        external && s.hashes != nullptr && number < symbol_count ? s.hashes[number] : nullptr;
    // The name from the input's own table is used in reports when there is no hash entry.
    const char *own_name = nullptr;
    if (external && number < symbol_count) {
      uint32_t offset = input->target->header_get32(in->external_symbols + number * AOUT_SYMBOL_SIZE);
      if (in->external_strings != nullptr && offset < in->external_string_size)
        own_name = in->external_strings + offset;
    }
    zel_section *target_section = nullptr;
    zel_vma relocation = 0;
    // A relocatable link rewrites the entry for the output and adjusts the stored field by how far
    // things moved. A final link, further down, fills in the finished value.
    if (info->relocatable) {
      if (external && h != nullptr && zel_link_hash_is_defined(h)) {
        // A defined global is turned into a reference to its section, so its address has to go
        // into the field.
        bits &= static_cast<uint8_t>(~AOUT_RELOC_EXTERN);
        const zel_section *o = h->u.def.section->output_section;
        uint8_t sbits = section_bits(f, o);
        // A local relocation names its section by the section's type bits.
        number = sbits;
        relocation = output_value(h);
      } else if (external) {
        int32_t mapped = number < symbol_count ? s.symbol_map[number] : -1;
        if (mapped == -1) {
          auto *ah = reinterpret_cast<entry_t *>(h);
          if (h != nullptr) {
            // The symbol was dropped or not written so far, but a relocation kept in the output
            // needs an index. Index -2 overrides stripping, and clearing the written mark keeps
            // write_other_symbol from returning at once.
            if (ah->output_index < 0) {
              ah->output_index = -2;
              ah->written = false;
              if (!write_other_symbol(h, &f)) return false;
            }
            mapped = ah->output_index;
          } else {
            // With no hash entry to write, the callback decides. If it accepts, the relocation
            // refers to symbol 0.
            if (!info->callbacks->unattached_reloc(info, own_name ? own_name : "", input, section,
                                                   address))
              return false;
            mapped = 0;
          }
        }
        number = static_cast<uint32_t>(mapped);
        // A reference that stays external leaves its addend in the field as it is.
        relocation = 0;
      } else {
        target_section = numbered_section(input, number);
        // The distance the target section moved, output address less input address, since the
        // field already holds an address in the input.
        relocation = (target_section->output_section ? target_section->output_section->vma : 0) +
                     target_section->output_offset - target_section->vma;
      }
      // Only the stored entry gets the new offset. ADDRESS itself stays relative to the input
      // section, because it still indexes CONTENTS.
      input->target->header_put32(address + section->output_offset, e);
      // A pc-relative field also moves itself, so its own shift is taken off. A target moved by
      // 0x300 and a field moved by 0x800 leave a change of -0x500.
      if (pcrel) relocation -= out_base - section->vma;
      e[4] = static_cast<uint8_t>(number);
      e[5] = static_cast<uint8_t>(number >> 8);
      e[6] = static_cast<uint8_t>(number >> 16);
      e[7] = bits;
      // With no change to make, the contents are not touched, nor is the address checked.
      if (relocation != 0) {
        // Added in 64 bits, so that an address near the top of the range cannot wrap and pass the
        // test.
        if (uint64_t{address} + zel_reloc_size_bytes(type) > section->raw_size) {
          zel_error_handler("%s: relocation at 0x%lx outside section `%s'", input->filename,
                            static_cast<unsigned long>(address), section->name);
          zel_set_error_code(ZEL_ERROR_BAD_VALUE);
          return false;
        }
        zel_reloc_status status =
            zel_relocate_contents(type, input, relocation, contents + address);
        if (status == RELOC_OVERFLOW &&
            !info->callbacks->reloc_overflow(info,
                                             h          ? h->root.string
                                             : own_name ? own_name
                                                        : "",
                                             type->name, 0, input, section, address))
          return false;
      }
      continue;
    }
    bool undefined = false;
    if (external) {
      if (h != nullptr && zel_link_hash_is_defined(h))
        relocation = output_value(h);
      else if (h != nullptr && h->type == ZEL_LINK_HASH_UNDEFWEAK)
        relocation = 0;
      else
        undefined = true;
    } else {
      // For a section the field already holds an input address, so just the distance the section
      // moved is added.
      target_section = numbered_section(input, number);
      relocation = (target_section->output_section ? target_section->output_section->vma : 0) +
                   target_section->output_offset - target_section->vma;
      // Such a field was stored relative to the input address of the section it lies in, and that
      // address has to be put back.
      if (pcrel) relocation += section->vma;
    }
    const char *name = h != nullptr ? h->root.string : own_name;
    // Undefined symbols are not reported for a shared output or a base-relative relocation. If the
    // callback accepts one, the link goes on with the value 0.
    if (undefined && !info->shared && !baserel &&
        !info->callbacks->undefined_symbol(info, name ? name : "", input, section, address))
      return false;
    zel_reloc_status status =
        zel_final_link_relocate(type, input, section, contents, address, relocation, 0);
    if (status == RELOC_OUT_OF_RANGE) {
      zel_error_handler("%s: relocation at 0x%lx outside section `%s'", input->filename,
                        static_cast<unsigned long>(address), section->name);
      zel_set_error_code(ZEL_ERROR_BAD_VALUE);
      return false;
    }
    if (status == RELOC_OVERFLOW) {
      // A report names the symbol if it has a name, else the section referred to.
      const char *what = name ? name : target_section ? target_section->name : "";
      if (!info->callbacks->reloc_overflow(info, what, type->name, 0, input, section, address))
        return false;
    }
  }
  return true;
}

// Reads one section and its relocations whole, lets relocate_section change both buffers in place,
// and writes them to the output. The relocations are written just for a relocatable link.
bool link_input_section(input_state &s, zel_section *section, uint32_t *reloc_position,
                        uint32_t reloc_size) {
  final_link &f = s.f;
  zel *input = s.input;
  std::vector<uint8_t> contents(section->raw_size);
  if (section->raw_size != 0 &&
      !zel_read_section_contents(input, section, contents.data(), 0, section->raw_size))
    return false;
  std::vector<uint8_t> relocs(reloc_size);
  if (reloc_size != 0 && (zel_file_seek(input, section->reloc_file_position, SEEK_SET) != 0 ||
                          zel_file_read(relocs.data(), 1, reloc_size, input) != reloc_size))
    return false;
  if (!relocate_section(s, section, relocs.data(), reloc_size, contents.data())) return false;
  // A section without an output section is still relocated, so its errors are reported, but its
  // contents go nowhere.
  if (section->raw_size != 0 && section->output_section != nullptr &&
      !zel_set_section_contents(f.output, section->output_section, contents.data(),
                                static_cast<zel_file_ptr>(section->output_offset),
                                section->raw_size))
    return false;
  if (f.info->relocatable && reloc_size != 0) {
    if (zel_file_seek(f.output, static_cast<int32_t>(*reloc_position), SEEK_SET) != 0 ||
        zel_file_write(relocs.data(), 1, reloc_size, f.output) != reloc_size)
      return false;
    *reloc_position += reloc_size;
    // The relocations must end before the place where symbols go; passing it would mean that the
    // sizes counted for the layout were too small.
    if (*reloc_position > f.symbol_position) zel_assertion_failed("aoutx", __LINE__);
  }
  return true;
}

// Links one input completely, symbols first, since relocating its sections needs the symbol map
// and the resolved hash entries.
bool link_input_file(final_link &f, zel *input) {
  if (!zel_aout_read_external_symbols(input)) return false;
  zel_aout_data *in = zel_aout_tdata(input);
  std::vector<int32_t> symbol_map;
  input_state s{f, input, reinterpret_cast<zel_link_hash_entry **>(in->symbol_hashes), symbol_map};
  bool ok = write_input_symbols(s);
  // Just sections that some link order places in the output carry the mark; the others are passed
  // over.
  if (ok && in->text_section->linker_mark)
    ok = link_input_section(s, in->text_section, &f.text_reloc_position,
                            in->exec_header->text_relocs);
  if (ok && in->data_section->linker_mark)
    ok = link_input_section(s, in->data_section, &f.data_reloc_position,
                            in->exec_header->data_relocs);
  // Names still needed after this point were copied when they entered the string and header
  // tables.
  if (!f.info->keep_memory) {
    std::free(in->external_symbols);
    in->external_symbols = nullptr;
    std::free(in->external_strings);
    in->external_strings = nullptr;
  }
  return ok;
}

// Writes the relocation a link script asks for (link order P in output
// section O, the text or data section) into that section's relocations:
// against a section, or against a symbol written to the symbol table on
// demand (unattached_reloc callback when it is unknown), with its addend
// stored in the contents. Returns false for a relocation code or section
// the format cannot express, a refusing callback, or a write failure.
bool reloc_link_order(final_link &f, zel_section *o, zel_link_order *p) {
  zel_link_info *info = f.info;
  zel_aout_data *out = zel_aout_tdata(f.output);
  const zel_link_order_reloc *r = p->u.reloc.p;
  uint32_t number;
  uint8_t bits = 0;
  if (p->type == ZEL_SECTION_RELOC_LINK_ORDER) {
    zel_section *s = r->u.section;
    number = zel_is_abs_section(s) ? 3 : static_cast<uint32_t>(s->target_index);
  } else {
    bits |= AOUT_RELOC_EXTERN;
    zel_link_hash_entry *h =
        zel_link_hash_lookup_wrapped(f.output, info, r->u.name, false, false, true);
    if (h != nullptr) {
      auto *ah = reinterpret_cast<entry_t *>(h);
      // The symbol has no entry in the output yet, so it is written now, whatever the strip
      // setting says.
      if (ah->output_index < 0) {
        ah->output_index = -2;
        ah->written = false;
        if (!write_other_symbol(h, &f)) return false;
      }
      number = static_cast<uint32_t>(ah->output_index);
    } else {
      if (!info->callbacks->unattached_reloc(info, r->u.name, nullptr, nullptr, 0)) return false;
      // The callback accepted the unknown symbol, so the entry refers to symbol 0.
      number = 0;
    }
  }
  const zel_reloc_type_info *type = zel_reloc_type_for_code(f.output, r->reloc);
  if (type == nullptr) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  // Text and data relocations fill separate areas of the file, each with its own running position.
  uint32_t *position;
  if (o == out->text_section)
    position = &f.text_reloc_position;
  else if (o == out->data_section)
    position = &f.data_reloc_position;
  else {
    zel_error_handler("%s: relocations of section `%s' cannot be written", f.output->filename,
                      o->name);
    zel_set_error_code(ZEL_ERROR_NONREPRESENTABLE_SECTION);
    return false;
  }
  uint32_t tn = type->type_number;
  // The reverse of the index built in relocate_section: bits 3, 4 and 5 of the type number go to
  // bits 4, 5 and 6 of the flags. A pc-relative type with size code 2 and those bits clear gives
  // 0x05.
  bits |= static_cast<uint8_t>((type->pc_relative ? 1 : 0) | ((type->size_code & 3) << 1) |
                               (((tn >> 3) & 1) << 4) | (((tn >> 4) & 1) << 5) |
                               (((tn >> 5) & 1) << 6));
  uint8_t e[AOUT_RELOC_SIZE];
  f.output->target->header_put32(p->offset, e);
  e[4] = static_cast<uint8_t>(number);
  e[5] = static_cast<uint8_t>(number >> 8);
  e[6] = static_cast<uint8_t>(number >> 16);
  e[7] = bits;
  if (r->addend != 0) {
    // The addend is applied to a zeroed field, and the result replaces what the section held at
    // that offset.
    std::vector<uint8_t> field(zel_reloc_size_bytes(type));
    zel_reloc_status status = zel_relocate_contents(type, f.output, r->addend, field.data());
    if (status == RELOC_OVERFLOW &&
        !info->callbacks->reloc_overflow(
            info, p->type == ZEL_SECTION_RELOC_LINK_ORDER ? r->u.section->name : r->u.name,
            type->name, r->addend, nullptr, nullptr, 0))
      return false;
    if (!zel_set_section_contents(f.output, o, field.data(), static_cast<zel_file_ptr>(p->offset),
                                  static_cast<zel_size>(field.size())))
      return false;
  }
  if (zel_file_seek(f.output, static_cast<int32_t>(*position), SEEK_SET) != 0 ||
      zel_file_write(e, 1, sizeof e, f.output) != sizeof e)
    return false;
  *position += AOUT_RELOC_SIZE;
  return true;
}

}  // namespace

// The final link into the a.out OUTPUT: lays out the file (counting the
// relocations a relocatable link keeps), links every a.out input once
// through its symbols and relocated sections, other inputs through the
// generic link orders, then writes the remaining global symbols, the
// relocation link orders and the string table. A relocatable link from an
// input of another format is refused. Returns false on any failure, the
// error code set.
bool zel_aout_dov_write_linked_output(zel *output, zel_link_info *info) {
  // Set before the layout is worked out.
  if (info->shared) output->file_flags |= DYNAMIC;
  zel_aout_data *out = zel_aout_tdata(output);
  uint32_t text_relocs = 0, data_relocs = 0;
  for (zel *input = info->input_files; input != nullptr; input = input->link_next) {
    if (info->relocatable) {
      if (is_aout_object(input)) {
        // The header counts relocations in bytes, so the sums are bytes as well.
        text_relocs += zel_aout_tdata(input)->exec_header->text_relocs;
        data_relocs += zel_aout_tdata(input)->exec_header->data_relocs;
      } else {
        zel_error_handler("%s: relocateable link from %s to %s not supported", output->filename,
                          input->target->name, output->target->name);
        zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
        return false;
      }
    }
  }
  zel_size text_size;
  if (!zel_aout_adjust_layout(output, &text_size)) return false;
  if (info->relocatable) {
    // Relocations asked for by link orders take room too, eight bytes for each entry.
    text_relocs += zel_count_link_order_relocs(out->text_section->link_order_head) * 8;
    data_relocs += zel_count_link_order_relocs(out->data_section->link_order_head) * 8;
  }
  // The header sizes must be final before zel_aout_positions, which works out the relocation and
  // symbol positions from them.
  out->exec_header->text_relocs = text_relocs;
  out->exec_header->data_relocs = data_relocs;
  out->exec_header->entry = output->start_address;
  zel_aout_layout layout = zel_aout_positions(*out->exec_header);
  out->text_section->reloc_file_position = static_cast<zel_file_ptr>(layout.text_reloc_position);
  out->data_section->reloc_file_position = static_cast<zel_file_ptr>(layout.data_reloc_position);
  out->symbol_file_position = static_cast<zel_file_ptr>(layout.symbol_position);
  out->external_symbol_count = 0;

  zel_hash_table header_stabs;
  // Returns directly because there is nothing to release yet; every later return goes through
  // DONE.
  if (!zel_hash_table_init_sized(&header_stabs, includes_new_entry, 251)) return false;
  final_link f{info,
               output,
               layout.text_reloc_position,
               layout.data_reloc_position,
               layout.symbol_position,
               zel_string_table_create(),
               &header_stabs};
  // Frees the string table, if it was made, and the header table, then passes the result on.
  auto done = [&](bool ok) {
    if (f.strings != nullptr) zel_string_table_free(f.strings);
    zel_hash_table_free(&header_stabs);
    return ok;
  };
  if (f.strings == nullptr) return done(false);

  // Written before any input, so if the strip setting keeps it, it becomes symbol 0.
  if (zel_link_hash_entry *h = zel_link_hash_lookup(info->hash, "__DYNAMIC", false, false, false))
    if (!write_other_symbol(h, &f)) return done(false);

  for (zel *input = info->input_files; input != nullptr; input = input->link_next)
    input->output_begun = false;
  // All sections are marked before anything is linked, because an input's text and data are both
  // handled at its first link order, when the order for the other section may not have been met.
  for (zel_section *o = output->sections; o != nullptr; o = o->next)
    for (zel_link_order *p = o->link_order_head; p != nullptr; p = p->next)
      if (p->type == ZEL_INDIRECT_LINK_ORDER) p->u.indirect.section->linker_mark = 1;

  bool have_reloc_orders = false;
  for (zel_section *o = output->sections; o != nullptr; o = o->next) {
    for (zel_link_order *p = o->link_order_head; p != nullptr; p = p->next) {
      bool ok = true;
      if (p->type == ZEL_INDIRECT_LINK_ORDER && is_aout_object(p->u.indirect.section->owner)) {
        zel *input = p->u.indirect.section->owner;
        // Further orders for the same input find the flag set and do nothing.
        if (!input->output_begun) {
          input->output_begun = true;
          ok = link_input_file(f, input);
        }
      } else if (p->type == ZEL_SECTION_RELOC_LINK_ORDER ||
                 p->type == ZEL_SYMBOL_RELOC_LINK_ORDER) {
        // Put off until the inputs and remaining globals are written, so that their symbols mostly
        // have an index by then.
        have_reloc_orders = true;
      } else {
        // Includes sections of inputs in other formats, which go through the generic code.
        ok = zel_default_link_order(output, info, o, p);
      }
      if (!ok) return done(false);
    }
  }
  // Must follow the inputs: symbols they wrote are marked and skipped, and what is left goes after
  // them.
  zel_link_hash_traverse(info->hash, write_other_symbol, &f);
  // Failures inside the traversal show up just in this flag.
  if (f.failed) return done(false);
  if (have_reloc_orders)
    for (zel_section *o = output->sections; o != nullptr; o = o->next)
      for (zel_link_order *p = o->link_order_head; p != nullptr; p = p->next)
        if ((p->type == ZEL_SECTION_RELOC_LINK_ORDER || p->type == ZEL_SYMBOL_RELOC_LINK_ORDER) &&
            !reloc_link_order(f, o, p))
          return done(false);

  // Taken after the relocation orders, which may still have added symbols.
  output->symbol_count = out->external_symbol_count;
  out->exec_header->symbols = output->symbol_count * AOUT_SYMBOL_SIZE;
  // The string table follows the last symbol directly, so its place is known only once all symbols
  // are written.
  uint32_t string_position = layout.symbol_position + out->exec_header->symbols;
  out->string_file_position = static_cast<zel_file_ptr>(string_position);
  // Turns the byte totals back into numbers of entries.
  out->text_section->reloc_count = text_relocs / AOUT_RELOC_SIZE;
  out->data_section->reloc_count = data_relocs / AOUT_RELOC_SIZE;
  if (zel_file_seek(output, static_cast<int32_t>(string_position), SEEK_SET) != 0)
    return done(false);
  return done(zel_aout_write_string_table(output, f.strings));
}

}  // namespace objlib
