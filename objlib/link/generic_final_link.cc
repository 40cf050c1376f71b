// The generic final link: the output symbol table from the input symbols
// and the link hash table, the relocations of a relocatable output, and the
// contents of every output section from its link orders.
#include <cstdlib>
#include <cstring>

#include "objlib/file/target_slots.h"
#include "objlib/link/internal.h"
#include "objlib/link/link.h"

namespace objlib {

namespace {

constexpr uint32_t FIRST_SYMBOL_CAPACITY = 124;

[[noreturn]] void link_abort(int line) {
  zel_assertion_failed("linker", line);
  std::abort();
}

// The entry of a global-like input symbol: its user word when set, else a
// lookup that creates nothing.
zel_link_hash_entry *entry_of_symbol(zel *input, zel_link_info *info, zel_symbol *p) {
  if (p->user_word != 0) return reinterpret_cast<zel_link_hash_entry *>(p->user_word);
  if (p->flags & SYM_CONSTRUCTOR) return nullptr;
  if (zel_is_und_section(p->section))
    return zel_link_hash_lookup_wrapped(input, info, p->name, false, false, true);
  return zel_link_hash_lookup(info->hash, p->name, false, false, true);
}

// Whether an input symbol goes into the output symbol table from its file.
bool output_from_input(zel *input, zel_link_info *info, const zel_symbol *p) {
  if (!kept_by_strip(info, p->name)) return false;
  if (p->flags & (SYM_GLOBAL | SYM_WEAK)) return p->owner == input && (p->flags & SYM_NOT_AT_END);
  if (zel_is_ind_section(p->section)) return false;
  if (p->flags & SYM_DEBUGGING) return info->strip == ZEL_STRIP_NONE;
  if (zel_is_und_section(p->section) || zel_is_com_section(p->section)) return false;
  if ((p->flags & SYM_CONSTRUCTOR) && !(p->flags & SYM_LOCAL)) return true;
  // What is left is local, or has a binding that the library does not
  // know (an ELF binding above weak): adding the symbols took such a
  // symbol for a local one, and so does this.
  if (p->flags & SYM_WARNING) return false;
  switch (info->discard) {
    case ZEL_DISCARD_NONE:
      return true;
    case ZEL_DISCARD_L: {
      const char *prefix = info->lprefix ? info->lprefix : "";
      if (p->name[0] != '\0' && p->name[0] == prefix[0] &&
          (info->lprefix_len == 1 || std::strncmp(p->name, prefix, info->lprefix_len) == 0))
        return false;
      return true;
    }
    default:
      return false;
  }
}

struct global_walk {
  zel_link_info *info;
  zel *output;
  uint32_t *capacity;
};

bool write_global_symbol(zel_link_hash_entry *entry, void *data) {
  auto *walk = static_cast<global_walk *>(data);
  auto *h = reinterpret_cast<zel_generic_link_hash_entry *>(entry);
  if (h->written) return true;
  h->written = true;
  if (!kept_by_strip(walk->info, entry->root.string)) return true;
  zel_symbol *symbol = h->sym;
  if (symbol == nullptr) {
    symbol = walk->output->target->make_empty_symbol(walk->output);
    if (symbol == nullptr) return false;
    symbol->name = entry->root.string;
    symbol->flags = 0;
    // Relocation link orders against the symbol refer to it through here.
    h->sym = symbol;
  }
  zel_set_symbol_from_hash(symbol, entry);
  symbol->flags |= SYM_GLOBAL;
  return zel_generic_add_output_symbol(walk->output, walk->capacity, symbol);
}

// Relocations an input section brings to a relocatable output.
bool count_section_relocs(zel *input, zel_section *section, long *count) {
  long bound = zel_reloc_table_bound(input, section);
  if (bound < 0) return false;
  auto **relocs = static_cast<zel_reloc **>(zel_heap_alloc(static_cast<size_t>(bound)));
  if (relocs == nullptr && bound != 0) return false;
  long n = zel_read_section_relocs(input, section, relocs, input->output_symbols);
  std::free(relocs);
  if (n < 0) return false;
  if (static_cast<uint32_t>(n) != section->reloc_count) zel_assertion_failed("linker", __LINE__);
  *count = n;
  return true;
}

}  // namespace

bool zel_generic_add_output_symbol(zel *output, uint32_t *capacity, zel_symbol *symbol) {
  if (*capacity <= output->symbol_count) {
    uint32_t grown = *capacity == 0 ? FIRST_SYMBOL_CAPACITY : 2 * *capacity;
    auto *array = static_cast<zel_symbol **>(
        zel_heap_realloc(output->output_symbols, sizeof(zel_symbol *) * size_t{grown}));
    if (array == nullptr) return false;
    output->output_symbols = array;
    *capacity = grown;
  }
  output->output_symbols[output->symbol_count++] = symbol;
  return true;
}

void zel_set_symbol_from_hash(zel_symbol *symbol, zel_link_hash_entry *h) {
  switch (h->type) {
    case ZEL_LINK_HASH_NEW:
      if (symbol->section == nullptr) {
        symbol->flags |= SYM_CONSTRUCTOR;
        symbol->section = &zel_abs_section;
        symbol->value = 0;
      } else if (!(symbol->flags & SYM_CONSTRUCTOR)) {
        zel_assertion_failed("linker", __LINE__);
      }
      break;
    case ZEL_LINK_HASH_UNDEFINED:
    case ZEL_LINK_HASH_UNDEFWEAK:
      symbol->section = &zel_und_section;
      symbol->value = 0;
      if (h->type == ZEL_LINK_HASH_UNDEFWEAK) symbol->flags |= SYM_WEAK;
      break;
    case ZEL_LINK_HASH_DEFINED:
    case ZEL_LINK_HASH_DEFWEAK:
      symbol->section = h->u.def.section;
      symbol->value = h->u.def.value;
      if (h->type == ZEL_LINK_HASH_DEFWEAK) symbol->flags |= SYM_WEAK;
      break;
    case ZEL_LINK_HASH_COMMON:
      symbol->value = h->u.c.size;
      if (symbol->section == nullptr) {
        symbol->section = &zel_com_section;
      } else if (!zel_is_com_section(symbol->section)) {
        if (!zel_is_und_section(symbol->section)) zel_assertion_failed("linker", __LINE__);
        symbol->section = &zel_com_section;
      }
      break;
    case ZEL_LINK_HASH_INDIRECT:
    case ZEL_LINK_HASH_WARNING:
      break;
  }
}

// Appends the symbols of INPUT that the output keeps to OUTPUT's symbol
// list (CAPACITY its allocated length): a file symbol when the link makes
// one per object, then each symbol, a global taking its final value,
// section and flags from the hash table (the same-format definition's own
// symbol when there is one) and marked written. Returns false when the
// symbols cannot be read or memory runs out.
bool zel_generic_link_output_symbols(zel *output, zel *input, zel_link_info *info,
                                     uint32_t *capacity) {
  if (!zel_generic_link_read_symbols(input)) return false;

  if (info->create_object_symbols_section != nullptr) {
    for (zel_section *s = input->sections; s != nullptr; s = s->next) {
      if (s->output_section != info->create_object_symbols_section) continue;
      zel_symbol *symbol = input->target->make_empty_symbol(input);
      if (symbol == nullptr) return false;
      symbol->name = input->filename;
      symbol->value = 0;
      symbol->flags = SYM_LOCAL | SYM_FILE;
      symbol->section = s;
      if (!zel_generic_add_output_symbol(output, capacity, symbol)) return false;
      break;
    }
  }

  zel_symbol **symbols = input->output_symbols;
  for (uint32_t i = 0; i < input->symbol_count; i++) {
    zel_symbol *p = symbols[i];
    zel_generic_link_hash_entry *h = nullptr;
    if (is_global_like(p)) {
      h = reinterpret_cast<zel_generic_link_hash_entry *>(entry_of_symbol(input, info, p));
      if (h != nullptr) {
        if (input->target == info->hash->creator && h->sym != nullptr) {
          p = h->sym;
          symbols[i] = p;
        }
        zel_link_hash_entry *e = &h->root;
        switch (e->type) {
          case ZEL_LINK_HASH_UNDEFINED:
            break;
          case ZEL_LINK_HASH_UNDEFWEAK:
            p->flags |= SYM_WEAK;
            break;
          case ZEL_LINK_HASH_DEFINED:
          case ZEL_LINK_HASH_DEFWEAK:
            p->flags |= e->type == ZEL_LINK_HASH_DEFINED ? SYM_GLOBAL : SYM_WEAK;
            p->flags &= ~SYM_CONSTRUCTOR;
            p->value = e->u.def.value;
            p->section = e->u.def.section;
            break;
          case ZEL_LINK_HASH_COMMON:
            p->value = e->u.c.size;
            p->flags |= SYM_GLOBAL;
            if (!zel_is_com_section(p->section)) {
              if (!zel_is_und_section(p->section)) zel_assertion_failed("linker", __LINE__);
              p->section = &zel_com_section;
            }
            break;
          case ZEL_LINK_HASH_INDIRECT:
            p->flags |= SYM_GLOBAL;
            p->flags &= ~SYM_CONSTRUCTOR;
            if (e->u.i.link->type == ZEL_LINK_HASH_DEFINED || e->u.i.link->type == ZEL_LINK_HASH_DEFWEAK) {
              p->value = e->u.i.link->u.def.value;
              p->section = e->u.i.link->u.def.section;
            }
            break;
          case ZEL_LINK_HASH_NEW:
          case ZEL_LINK_HASH_WARNING:
            link_abort(__LINE__);
        }
      }
    }
    if (output_from_input(input, info, p)) {
      if (!zel_generic_add_output_symbol(output, capacity, p)) return false;
      if (h != nullptr) h->written = true;
    }
  }
  return true;
}

// The final link for output formats without a linker of their own: gathers
// every input's kept symbols and the globals not yet written, in a
// relocatable link sizes each output section's relocation list, then runs
// every link order (input sections relocated through the generic path,
// relocation orders, fills and data). Returns false on the first failure.
bool zel_generic_final_link(zel *output, zel_link_info *info) {
  output->output_symbols = nullptr;
  output->symbol_count = 0;
  uint32_t capacity = 0;

  for (zel *input = info->input_files; input != nullptr; input = input->link_next)
    if (!zel_generic_link_output_symbols(output, input, info, &capacity)) return false;

  global_walk walk{info, output, &capacity};
  zel_link_hash_traverse(info->hash, write_global_symbol, &walk);

  if (info->relocatable) {
    for (zel_section *o = output->sections; o != nullptr; o = o->next) {
      o->reloc_count = 0;
      long total = 0;
      for (zel_link_order *p = o->link_order_head; p != nullptr; p = p->next) {
        if (p->type == ZEL_SECTION_RELOC_LINK_ORDER || p->type == ZEL_SYMBOL_RELOC_LINK_ORDER) {
          total++;
        } else if (p->type == ZEL_INDIRECT_LINK_ORDER) {
          zel_section *input_section = p->u.indirect.section;
          zel *input = input_section->owner;
          if (!zel_generic_link_read_symbols(input)) return false;
          long n;
          if (!count_section_relocs(input, input_section, &n)) return false;
          total += n;
        }
      }
      if (total != 0) {
        o->output_relocations = static_cast<zel_reloc **>(
            zel_file_alloc(output, static_cast<zel_size>(sizeof(zel_reloc *) * total)));
        if (o->output_relocations == nullptr) return false;
        o->flags |= SEC_RELOC;
        o->reloc_count = 0;
      }
    }
  }

  for (zel_section *o = output->sections; o != nullptr; o = o->next) {
    for (zel_link_order *p = o->link_order_head; p != nullptr; p = p->next) {
      bool ok;
      switch (p->type) {
        case ZEL_INDIRECT_LINK_ORDER:
          ok = zel_default_indirect_link_order(output, info, o, p, true);
          break;
        case ZEL_SECTION_RELOC_LINK_ORDER:
        case ZEL_SYMBOL_RELOC_LINK_ORDER:
          ok = zel_generic_reloc_link_order(output, info, o, p);
          break;
        default:
          ok = zel_default_link_order(output, info, o, p);
          break;
      }
      if (!ok) return false;
    }
  }
  return true;
}

bool zel_default_link_order(zel *output, zel_link_info *info, zel_section *section,
                            zel_link_order *order) {
  switch (order->type) {
    case ZEL_INDIRECT_LINK_ORDER:
      return zel_default_indirect_link_order(output, info, section, order, false);
    case ZEL_FILL_LINK_ORDER:
      return zel_default_fill_link_order(output, info, section, order);
    case ZEL_DATA_LINK_ORDER:
      return zel_set_section_contents(output, section, order->u.data.contents,
                                      static_cast<zel_file_ptr>(order->offset), order->size);
    default:
      link_abort(__LINE__);
  }
}

bool zel_default_fill_link_order(zel *output, zel_link_info *, zel_section *section,
                                 zel_link_order *order) {
  if (!(section->flags & SEC_HAS_CONTENTS)) zel_assertion_failed("linker", __LINE__);
  auto *buffer = static_cast<uint8_t *>(zel_heap_alloc(order->size));
  if (buffer == nullptr && order->size != 0) return false;
  for (zel_vma i = 0; i < order->size; i++)
    buffer[i] = static_cast<uint8_t>((i & 1) ? order->u.fill.value : order->u.fill.value >> 8);
  bool ok = zel_set_section_contents(output, section, buffer, static_cast<zel_file_ptr>(order->offset),
                                     order->size);
  std::free(buffer);
  return ok;
}

bool zel_default_indirect_link_order(zel *output, zel_link_info *info, zel_section *section,
                                     zel_link_order *order, bool generic_caller) {
  if (!(section->flags & SEC_HAS_CONTENTS)) zel_assertion_failed("linker", __LINE__);
  if (order->size == 0) return true;
  zel_section *input_section = order->u.indirect.section;
  zel *input = input_section->owner;
  if (input_section->output_section != section) zel_assertion_failed("linker", __LINE__);
  if (order->offset != input_section->output_offset) zel_assertion_failed("linker", __LINE__);
  if (order->size != input_section->cooked_size) zel_assertion_failed("linker", __LINE__);
  if (info->relocatable && input_section->reloc_count > 0 && section->output_relocations == nullptr)
    link_abort(__LINE__);

  if (!generic_caller) {
    if (!zel_generic_link_read_symbols(input)) return false;
    for (uint32_t i = 0; i < input->symbol_count; i++) {
      zel_symbol *p = input->output_symbols[i];
      if (!is_global_like(p)) continue;
      zel_link_hash_entry *h = entry_of_symbol(input, info, p);
      if (h != nullptr) zel_set_symbol_from_hash(p, h);
    }
  }

  if (input_section->reloc_done) link_abort(__LINE__);
  zel_size size = input_section->raw_size;
  auto *buffer = static_cast<uint8_t *>(zel_heap_alloc(size));
  if (buffer == nullptr && size != 0) return false;
  uint8_t *contents = zel_get_relocated_section_contents(output, info, order, buffer,
                                                         info->relocatable, input->output_symbols);
  bool ok = contents != nullptr &&
            zel_set_section_contents(output, section, contents, static_cast<zel_file_ptr>(order->offset),
                                     order->size);
  std::free(buffer);
  return ok;
}

// Appends the relocation a link script asks for to SECTION's output
// relocations in a relocatable link: against a section's symbol or a
// global already written, its addend stored in the contents for a
// partial-in-place type. Returns false for an unknown relocation code, a
// symbol not in the output (after the unattached_reloc callback), an
// overflow the callback refuses, or a failure to allocate or write.
bool zel_generic_reloc_link_order(zel *output, zel_link_info *info, zel_section *section,
                                  zel_link_order *order) {
  if (!info->relocatable || section->output_relocations == nullptr) link_abort(__LINE__);
  auto *reloc = static_cast<zel_reloc *>(zel_file_alloc_zeroed(output, sizeof(zel_reloc)));
  if (reloc == nullptr) return false;
  reloc->address = order->offset;
  zel_link_order_reloc *request = order->u.reloc.p;
  reloc->type = zel_reloc_type_for_code(output, request->reloc);
  if (reloc->type == nullptr) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  const char *target_name;
  if (order->type == ZEL_SECTION_RELOC_LINK_ORDER) {
    reloc->symbol_pointer = request->u.section->symbol_pointer;
    target_name = request->u.section->name;
  } else {
    target_name = request->u.name;
    auto *h = reinterpret_cast<zel_generic_link_hash_entry *>(
        zel_link_hash_lookup_wrapped(output, info, request->u.name, false, false, true));
    if (h == nullptr || !h->written) {
      if (!info->callbacks->unattached_reloc(info, request->u.name, nullptr, nullptr, 0)) return false;
      zel_set_error_code(ZEL_ERROR_BAD_VALUE);
      return false;
    }
    reloc->symbol_pointer = &h->sym;
  }

  if (reloc->type->partial_in_place) {
    unsigned size = zel_reloc_size_bytes(reloc->type);
    auto *buffer = static_cast<uint8_t *>(std::calloc(size ? size : 1, 1));
    if (buffer == nullptr) {
      zel_set_error_code(ZEL_ERROR_NO_MEMORY);
      return false;
    }
    zel_reloc_status status = zel_relocate_contents(reloc->type, output, request->addend, buffer);
    bool ok = true;
    if (status == RELOC_OVERFLOW) {
      ok = info->callbacks->reloc_overflow(info, target_name, reloc->type->name, request->addend,
                                           nullptr, nullptr, 0);
    } else if (status != RELOC_OK) {
      std::free(buffer);
      link_abort(__LINE__);
    }
    if (ok) ok = zel_set_section_contents(output, section, buffer, static_cast<zel_file_ptr>(order->offset), size);
    std::free(buffer);
    if (!ok) return false;
    reloc->addend = 0;
  } else {
    reloc->addend = request->addend;
  }
  section->output_relocations[section->reloc_count++] = reloc;
  return true;
}

}  // namespace objlib
