// Relocation records: the code names, reading and storing a section's
// relocations, and the generic routines that apply one relocation.
#include <cstdlib>

#include "objlib/file/internal.h"
#include "objlib/objlib.h"

namespace objlib {

const char *const zel_reloc_code_names[ZEL_RELOC_UNUSED + 1] = {
    "@@uninitialized@@",
#define ZEL_RELOC_NAME_ENTRY(name) #name,
    ZEL_RELOC_CODE_LIST(ZEL_RELOC_NAME_ENTRY)
#undef ZEL_RELOC_NAME_ENTRY
    "@@overflow: ZEL_RELOC_UNUSED@@",
};

const char *zel_reloc_code_to_name(int code) {
  if (code < 0 || code > ZEL_RELOC_UNUSED) return nullptr;
  return zel_reloc_code_names[code];
}

long zel_reloc_table_bound(zel *file, zel_section *section) {
  if (file->kind != ZEL_OBJECT) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return -1;
  }
  return file->target->reloc_bound(file, section);
}

long zel_read_section_relocs(zel *file, zel_section *section, zel_reloc **array,
                             zel_symbol **symbols) {
  if (file->kind != ZEL_OBJECT) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return -1;
  }
  return file->target->read_relocs(file, section, array, symbols);
}

void zel_set_section_relocs(zel *, zel_section *section, zel_reloc **array, uint32_t count) {
  section->output_relocations = array;
  section->reloc_count = count;
}

const zel_reloc_type_info *zel_reloc_type_for_code(zel *file, zel_reloc_code code) {
  return file->target->type_for_code(file, code);
}

unsigned zel_reloc_size_bytes(const zel_reloc_type_info *type) {
  switch (type->size_code) {
    case 0: return 1;
    case 1: return 2;
    case 2:
    case -2: return 4;
    case 3: return 0;
    case 4: return 8;
    default: std::abort();
  }
}

namespace {

// Bytes of the field a size code touches; -1 stands for a code that has no
// field of its own size here.
int field_width(int32_t size_code) {
  switch (size_code) {
    case 0: return 1;
    case 1:
    case -1: return 2;
    case 2:
    case -2: return 4;
    case 3: return 0;
    case 4: return 8;
    default: return 0;
  }
}

// The whole field must lie inside the section: a field that starts inside it
// but runs past its end is out of range as well.
bool field_inside(zel_vma address, int32_t size_code, zel_size size) {
  return uint64_t{address} + static_cast<unsigned>(field_width(size_code)) <= size;
}

uint32_t low_bits(uint32_t count) {
  return count >= 32 ? 0xffffffffu : (uint32_t{1} << count) - 1;
}

// The top COUNT bits set.
uint32_t top_bits(uint32_t count) {
  if (count == 0) return 0;
  return count >= 32 ? 0xffffffffu : ~(0xffffffffu >> count);
}

bool overflows(const zel_reloc_type_info *type, zel_vma value) {
  uint32_t check = type->right_shift >= 32 ? 0 : value >> type->right_shift;
  uint32_t bits = low_bits(type->bit_size);
  bool negative = static_cast<int32_t>(value) < 0;
  switch (type->overflow_check) {
    case OVERFLOW_SIGNED: {
      int64_t max = type->bit_size == 0 ? 0 : (int64_t{1} << (type->bit_size - 1)) - 1;
      int64_t min = -(max + 1);
      if (type->right_shift > 0 && negative) check |= top_bits(type->right_shift);
      int64_t signed_check = static_cast<int32_t>(check);
      return signed_check > max || signed_check < min;
    }
    case OVERFLOW_UNSIGNED:
      return check > bits;
    case OVERFLOW_BITFIELD: {
      uint32_t high = check & ~bits;
      if (high == 0 || high == ~bits) return false;
      if (type->right_shift > 0 && negative) {
        check |= top_bits(type->right_shift);
        high = check & ~bits;
        return high != ~bits;
      }
      return true;
    }
    default:
      std::abort();
  }
}

uint32_t merge_field(const zel_reloc_type_info *type, uint32_t field, uint32_t value,
                     bool subtract) {
  uint32_t addend = field & type->source_mask;
  uint32_t result = subtract ? addend - value : addend + value;
  return (field & ~type->destination_mask) | (result & type->destination_mask);
}

zel_vma output_vma(const zel_section *section) {
  return section->output_section != nullptr ? section->output_section->vma : 0;
}

// Stores VALUE into the field at LOCATION by the type's size code; the
// relocation routines differ only in which codes they accept.
zel_reloc_status store_field(zel *file, const zel_reloc_type_info *type, uint8_t *location,
                             zel_vma value, bool accept_negated_16, bool through_64) {
  const zel_target *t = file->target;
  switch (type->size_code) {
    case 0:
      *location = static_cast<uint8_t>(merge_field(type, *location, value, false));
      break;
    case 1:
      if (value != 0) t->data_put16(merge_field(type, t->data_get16(location), value, false), location);
      break;
    case 2:
      if (value != 0) t->data_put32(merge_field(type, t->data_get32(location), value, false), location);
      break;
    case -1:
      if (!accept_negated_16) return RELOC_OTHER;
      t->data_put16(merge_field(type, t->data_get16(location), value, true), location);
      break;
    case -2:
      t->data_put32(merge_field(type, t->data_get32(location), value, true), location);
      break;
    case 3:
      break;
    case 4:
      if (!through_64) std::abort();
      if (value != 0) t->data_put64(t->data_get64(location) + value, location);
      break;
    default:
      return RELOC_OTHER;
  }
  return RELOC_OK;
}

zel_vma shift_into_field(const zel_reloc_type_info *type, zel_vma value) {
  value = type->right_shift >= 32 ? 0 : value >> type->right_shift;
  return type->bit_position >= 32 ? 0 : value << type->bit_position;
}

}  // namespace

zel_reloc_status zel_apply_relocation(zel *file, zel_reloc *reloc, void *data,
                                      zel_section *section, zel *output,
                                      const char **message) {
  zel_symbol *symbol = *reloc->symbol_pointer;
  const zel_reloc_type_info *type = reloc->type;
  if (zel_is_abs_section(symbol->section) && output != nullptr) {
    reloc->address += section->output_offset;
    return RELOC_OK;
  }
  zel_reloc_status status = RELOC_OK;
  if (zel_is_und_section(symbol->section) && !(symbol->flags & SYM_WEAK) && output == nullptr)
    status = RELOC_UNDEFINED;
  if (type->special_routine != nullptr) {
    zel_reloc_status special =
        type->special_routine(file, reloc, symbol, data, section, output, message);
    if (special != RELOC_CONTINUE) return special;
  }
  const zel_vma address = reloc->address;
  if (!field_inside(address, type->size_code, section->cooked_size)) return RELOC_OUT_OF_RANGE;

  zel_vma value = zel_is_com_section(symbol->section) ? 0 : symbol->value;
  if (output == nullptr || type->partial_in_place) value += output_vma(symbol->section);
  value += symbol->section->output_offset;
  value += reloc->addend;
  if (type->pc_relative) {
    value -= output_vma(section) + section->output_offset;
    if (type->pc_offset) value -= address;
  }
  if (output != nullptr) {
    reloc->address += section->output_offset;
    reloc->addend = value;
    if (!type->partial_in_place) return status;
  } else {
    reloc->addend = 0;
  }
  if (type->overflow_check != OVERFLOW_NONE && status == RELOC_OK && overflows(type, value))
    status = RELOC_OVERFLOW;
  value = shift_into_field(type, value);
  zel_reloc_status stored =
      store_field(file, type, static_cast<uint8_t *>(data) + address, value, true, false);
  return stored != RELOC_OK ? stored : status;
}

zel_reloc_status zel_perform_relocation(zel *file, zel_reloc *reloc, void *data_start,
                                        zel_vma data_start_offset, zel_section *section,
                                        const char **message) {
  zel_symbol *symbol = *reloc->symbol_pointer;
  const zel_reloc_type_info *type = reloc->type;
  if (zel_is_abs_section(symbol->section)) {
    reloc->address += section->output_offset;
    return RELOC_OK;
  }
  if (type->special_routine != nullptr) {
    void *data = static_cast<uint8_t *>(data_start) - data_start_offset;
    zel_reloc_status special =
        type->special_routine(file, reloc, symbol, data, section, file, message);
    if (special != RELOC_CONTINUE) return special;
  }
  const zel_vma address = reloc->address;
  if (!field_inside(address, type->size_code, section->cooked_size) ||
      address < data_start_offset)
    return RELOC_OUT_OF_RANGE;

  zel_vma value = zel_is_com_section(symbol->section) ? 0 : symbol->value;
  if (type->partial_in_place) value += output_vma(symbol->section);
  value += symbol->section->output_offset;
  value += reloc->addend;
  if (type->pc_relative) {
    value -= output_vma(section) + section->output_offset;
    if (type->pc_offset && type->partial_in_place) value -= address;
  }
  reloc->address += section->output_offset;
  reloc->addend = value;
  if (!type->partial_in_place) return RELOC_OK;

  zel_reloc_status status = RELOC_OK;
  if (type->overflow_check != OVERFLOW_NONE && overflows(type, value)) status = RELOC_OVERFLOW;
  value = shift_into_field(type, value);
  uint8_t *location = static_cast<uint8_t *>(data_start) + (address - data_start_offset);
  zel_reloc_status stored = store_field(file, type, location, value, false, true);
  return stored != RELOC_OK ? stored : status;
}

zel_reloc_status zel_final_link_relocate(const zel_reloc_type_info *type, zel *input,
                                         zel_section *section, uint8_t *contents,
                                         zel_vma address, zel_vma value, zel_vma addend) {
  if (!field_inside(address, type->size_code, section->raw_size)) return RELOC_OUT_OF_RANGE;
  value += addend;
  if (type->pc_relative) {
    value -= output_vma(section) + section->output_offset;
    if (type->pc_offset) value -= address;
  }
  return zel_relocate_contents(type, input, value, contents + address);
}

zel_reloc_status zel_relocate_contents(const zel_reloc_type_info *type, zel *input,
                                       zel_vma value, uint8_t *location) {
  if (type->size_code < 0) value = 0u - value;
  const zel_target *t = input->target;
  unsigned size = zel_reloc_size_bytes(type);
  uint32_t field;
  switch (size) {
    case 1: field = *location; break;
    case 2: field = t->data_get16(location); break;
    case 4: field = t->data_get32(location); break;
    default: std::abort();
  }

  bool overflow = false;
  if (type->overflow_check != OVERFLOW_NONE) {
    const uint32_t rs = type->right_shift, bp = type->bit_position;
    uint32_t check = rs >= 32 ? 0 : value >> rs;
    uint32_t signed_check = check;
    if (static_cast<int32_t>(value) < 0) signed_check |= top_bits(rs);
    uint32_t add = field & type->source_mask;
    uint32_t sign_bit = ((~type->source_mask) >> 1) & type->source_mask;
    uint32_t signed_add = add;
    if (add & sign_bit) signed_add = add - 2 * sign_bit;
    check += bp >= 32 ? 0 : add >> bp;
    uint32_t shifted = bp >= 32 ? 0 : signed_add >> bp;
    if (static_cast<int32_t>(signed_add) < 0) shifted |= top_bits(bp);
    signed_check += shifted;
    uint32_t bits = low_bits(type->bit_size);
    switch (type->overflow_check) {
      case OVERFLOW_SIGNED: {
        int64_t max = type->bit_size == 0 ? 0 : (int64_t{1} << (type->bit_size - 1)) - 1;
        int64_t s = static_cast<int32_t>(signed_check);
        overflow = s > max || s < -max - 1;
        break;
      }
      case OVERFLOW_UNSIGNED:
        overflow = check > bits;
        break;
      case OVERFLOW_BITFIELD:
        overflow = (check & ~bits) != 0 && (signed_check & ~bits) != ~bits;
        break;
      default:
        std::abort();
    }
  }

  field = merge_field(type, field, shift_into_field(type, value), false);
  switch (size) {
    case 1: *location = static_cast<uint8_t>(field); break;
    case 2: t->data_put16(field, location); break;
    case 4: t->data_put32(field, location); break;
  }
  return overflow ? RELOC_OVERFLOW : RELOC_OK;
}

}  // namespace objlib
