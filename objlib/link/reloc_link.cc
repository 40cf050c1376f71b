// The generic link routines of every target's relocated-contents and
// relax slots: an input section's bytes with its relocations applied, and
// the answer that nothing is relaxed.
#include <cstdlib>

#include "objlib/file/target_slots.h"
#include "objlib/link/internal.h"
#include "objlib/link/link.h"

namespace objlib {

// Reads the input section of the link ORDER into BUFFER (its raw size) and
// applies its relocations, read against SYMBOLS; in a RELOCATABLE link the
// relocations are also appended to the output section's list, adjusted for
// OUTPUT. Overflows, undefined symbols and dangerous relocations go to the
// link callbacks. Marks the section relocated (reloc_done, cooked_size).
// Returns BUFFER, or null when reading fails, a callback refuses or a
// relocation is out of range.
uint8_t *zel_generic_relocated_contents(zel *output, zel_link_info *info, zel_link_order *order,
                                        uint8_t *buffer, bool relocatable, zel_symbol **symbols) {
  zel_section *section = order->u.indirect.section;
  zel *input = section->owner;
  long bound = input->target->reloc_bound(input, section);
  if (bound < 0) return nullptr;
  auto **relocs = static_cast<zel_reloc **>(zel_heap_alloc(static_cast<size_t>(bound)));
  if (relocs == nullptr && bound != 0) return nullptr;
  auto fail = [relocs]() -> uint8_t * {
    std::free(relocs);
    return nullptr;
  };

  if (!zel_read_section_contents(input, section, buffer, 0, section->raw_size)) return fail();
  section->cooked_size = section->raw_size;
  section->reloc_done = 1;

  long count = input->target->read_relocs(input, section, relocs, symbols);
  if (count < 0) return fail();
  for (long i = 0; i < count; i++) {
    zel_reloc *reloc = relocs[i];
    const char *message = nullptr;
    zel_reloc_status status =
        zel_apply_relocation(input, reloc, buffer, section, relocatable ? output : nullptr, &message);
    if (relocatable) {
      zel_section *out = section->output_section;
      out->output_relocations[out->reloc_count++] = reloc;
    }
    zel_symbol *symbol = reloc->symbol_pointer ? *reloc->symbol_pointer : nullptr;
    const char *name = symbol ? symbol->name : section->name;
    bool go_on = true;
    switch (status) {
      case RELOC_OK:
        break;
      case RELOC_OVERFLOW:
        go_on = info->callbacks->reloc_overflow(info, name, reloc->type->name, reloc->addend, input,
                                                section, reloc->address);
        break;
      case RELOC_UNDEFINED:
        go_on = info->callbacks->undefined_symbol(info, name, input, section, reloc->address);
        break;
      case RELOC_DANGEROUS:
        if (message == nullptr) zel_assertion_failed("reloc", __LINE__);
        go_on = info->callbacks->reloc_dangerous(info, message ? message : "", input, section,
                                                 reloc->address);
        break;
      default:
        // Out of range and the rest have no report of their own.
        zel_assertion_failed("reloc", __LINE__);
        zel_set_error_code(ZEL_ERROR_BAD_VALUE);
        go_on = false;
        break;
    }
    if (!go_on) return fail();
  }
  std::free(relocs);
  return buffer;
}

uint8_t *zel_get_relocated_section_contents(zel *output, zel_link_info *info, zel_link_order *order,
                                            uint8_t *buffer, bool relocatable, zel_symbol **symbols) {
  zel *input = order->u.indirect.section->owner;
  return input->target->relocated_contents(output, info, order, buffer, relocatable, symbols);
}

bool zel_generic_relax_section(zel *, zel_section *, zel_link_info *, bool *again) {
  *again = false;
  return true;
}

}  // namespace objlib
