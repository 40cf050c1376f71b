// The a.out-dov object format: recognition of plain and bound files, the
// layout of files being written, and the writing of the header and contents.
#include "objlib/formats/aout.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "objlib/file/internal.h"

namespace objlib {

namespace {

bool dov_set_sizes(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  t->page_size = 0x1000;
  t->segment_size = 0x10000;
  t->zmagic_disk_block_size = 0x1000;
  t->exec_header_size = AOUT_HEADER_SIZE;
  return true;
}

uint32_t round_up(uint32_t value, uint32_t unit) {
  return unit == 0 ? value : (value + unit - 1) / unit * unit;
}

uint32_t magic_of(const zel_aout_exec &exec) { return exec.info & 0xffff; }

void set_magic(zel_aout_exec &exec, uint32_t magic) {
  exec.info = (exec.info & 0xffff0000u) | magic;
}

// Positions the file at its a.out header: a bound executable holds a DOS
// stub whose header leads to the host port's header, which gives the
// position of the a.out header. Other files start with it.
void seek_header(zel *file) {
  int32_t start = zel_file_tell(file);
  uint8_t stub[10];
  if (zel_file_read(stub, 1, sizeof stub, file) != sizeof stub) {
    zel_file_seek(file, start, SEEK_SET);
    return;
  }
  if (stub[0] != 'M' || stub[1] != 'Z') {
    zel_file_seek(file, start, SEEK_SET);
    return;
  }
  uint8_t dov[22];
  int64_t port = int64_t{start} + 16 * int64_t{zel_get_le16(stub + 8)};
  if (zel_file_seek(file, static_cast<int32_t>(port), SEEK_SET) != 0 ||
      zel_file_read(dov, 1, sizeof dov, file) != sizeof dov || std::memcmp(dov, "dov", 3) != 0) {
    zel_file_seek(file, start, SEEK_SET);
    return;
  }
  int64_t header = int64_t{start} + zel_get_le32(dov + 18);
  if (header > INT32_MAX || zel_file_seek(file, static_cast<int32_t>(header), SEEK_SET) != 0)
    zel_file_seek(file, start, SEEK_SET);
}

bool make_sections(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  if (t->text_section == nullptr && zel_make_section(file, ".text") == nullptr) return false;
  if (t->data_section == nullptr && zel_make_section(file, ".data") == nullptr) return false;
  if (t->bss_section == nullptr && zel_make_section(file, ".bss") == nullptr) return false;
  return t->text_section != nullptr && t->data_section != nullptr && t->bss_section != nullptr;
}

const zel_target *set_positions(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  zel_aout_layout layout = zel_aout_positions(*t->exec_header);
  zel_section *text = t->text_section, *data = t->data_section, *bss = t->bss_section;
  text->raw_size = text->cooked_size = layout.text_size;
  text->vma = text->lma = layout.text_address;
  data->vma = data->lma = layout.data_address;
  bss->vma = bss->lma = layout.bss_address;
  text->file_position = static_cast<zel_file_ptr>(layout.text_position);
  data->file_position = static_cast<zel_file_ptr>(layout.data_position);
  text->reloc_file_position = static_cast<zel_file_ptr>(layout.text_reloc_position);
  data->reloc_file_position = static_cast<zel_file_ptr>(layout.data_reloc_position);
  t->symbol_file_position = static_cast<zel_file_ptr>(layout.symbol_position);
  t->string_file_position = static_cast<zel_file_ptr>(layout.string_position);
  zel_select_arch_record(file, ZEL_ARCH_I386, 0);
  uint32_t power = zel_i386_arch.section_align_power;
  uint32_t unit = 1u << power;
  if (text->raw_size % unit == 0 && data->raw_size % unit == 0 && bss->raw_size % unit == 0)
    text->alignment_power = data->alignment_power = bss->alignment_power = power;
  return file->target;
}

// Makes FILE an a.out object from its decoded header EXEC: the format's
// record, the file flags of the magic number (paged and write-protected
// text for NMAGIC, ZMAGIC and QMAGIC), the relocation and symbol counts,
// the start address, and the .text, .data and .bss sections with their
// sizes, flags and positions; an entry inside the text makes it
// executable. The target, or null with the record as it was when the
// layout fails or the contents do not fit the file.
const zel_target *accept_object(zel *file, const zel_aout_exec &exec) {
  const zel_recognition_snapshot before = zel_take_recognition_snapshot(file);
  auto fail = [&]() -> const zel_target * {
    zel_restore_recognition_snapshot(before);
    return nullptr;
  };

  auto *t = static_cast<zel_aout_data *>(
      zel_file_alloc_zeroed(file, sizeof(zel_aout_data) + sizeof(zel_aout_exec)));
  if (t == nullptr) return nullptr;
  auto *header = reinterpret_cast<zel_aout_exec *>(t + 1);
  file->private_data = t;
  t->exec_header = header;
  *header = exec;

  uint32_t flags = 0;
  if (exec.text_relocs != 0 || exec.data_relocs != 0) flags |= HAS_RELOC;
  if (exec.symbols != 0) flags |= HAS_SYMS | HAS_LOCALS | HAS_LINENO | HAS_DEBUG;
  if (exec.info & 0x80000000u) flags |= DYNAMIC;
  switch (magic_of(exec)) {
    case OMAGIC:
      t->magic_kind = AOUT_O_MAGIC;
      break;
    case NMAGIC:
      flags |= WP_TEXT;
      t->magic_kind = AOUT_N_MAGIC;
      break;
    case ZMAGIC:
      flags |= D_PAGED | WP_TEXT;
      t->magic_kind = AOUT_Z_MAGIC;
      break;
    default:
      flags |= D_PAGED | WP_TEXT;
      t->magic_kind = AOUT_Z_MAGIC;
      t->subformat = AOUT_Q_MAGIC_FORMAT;
      break;
  }
  file->file_flags = flags;
  file->start_address = exec.entry;
  file->symbol_count = exec.symbols / AOUT_SYMBOL_SIZE;
  t->reloc_entry_size = AOUT_RELOC_SIZE;
  t->symbol_entry_size = AOUT_SYMBOL_SIZE;
  dov_set_sizes(file);

  if (!make_sections(file)) return fail();
  t->data_section->raw_size = t->data_section->cooked_size = exec.data;
  t->bss_section->raw_size = t->bss_section->cooked_size = exec.bss;
  t->text_section->flags =
      SEC_ALLOC | SEC_LOAD | SEC_CODE | SEC_HAS_CONTENTS | (exec.text_relocs != 0 ? SEC_RELOC : 0);
  t->data_section->flags =
      SEC_ALLOC | SEC_LOAD | SEC_DATA | SEC_HAS_CONTENTS | (exec.data_relocs != 0 ? SEC_RELOC : 0);
  t->bss_section->flags = SEC_ALLOC;

  const zel_target *result = set_positions(file);
  if (result == nullptr) return fail();
  // The sizes come from the header alone: contents that do not fit the file
  // make a truncated file, refused before anything is allocated for them.
  for (const zel_section *s : {t->text_section, t->data_section})
    if (s->raw_size != 0 && !zel_file_range_ok(file, static_cast<uint64_t>(s->file_position), s->raw_size))
      return fail();
  const zel_section *text = t->text_section;
  if (text->vma <= exec.entry && exec.entry < uint64_t{text->vma} + text->raw_size)
    file->file_flags |= EXEC_P;
  return result;
}

// The file position SIZE bytes after POSITION; false with "File too big"
// when that passes the largest (32-bit signed) file position.
bool position_after(zel_file_ptr position, zel_size size, zel_file_ptr *after) {
  int64_t end = int64_t{position} + size;
  if (position < 0 || end > INT32_MAX) {
    zel_set_error_code(ZEL_ERROR_FILE_TOO_BIG);
    return false;
  }
  *after = static_cast<zel_file_ptr>(end);
  return true;
}

bool layout_impure(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  zel_section *text = t->text_section, *data = t->data_section, *bss = t->bss_section;
  text->file_position = static_cast<zel_file_ptr>(t->exec_header_size);
  text->vma = 0;
  data->vma = text->vma + text->raw_size;
  if (!position_after(text->file_position, text->raw_size, &data->file_position)) return false;
  zel_vma data_end = data->vma + data->raw_size;
  if (bss->user_set_vma && bss->vma > data_end) {
    data->raw_size += bss->vma - data_end;
    data->cooked_size = data->raw_size;
  }
  bss->vma = data->vma + data->raw_size;
  if (!position_after(data->file_position, data->raw_size, &bss->file_position)) return false;
  t->exec_header->text = text->raw_size;
  t->exec_header->data = data->raw_size;
  t->exec_header->bss = bss->raw_size;
  set_magic(*t->exec_header, OMAGIC);
  return true;
}

bool layout_pure(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  zel_section *text = t->text_section, *data = t->data_section, *bss = t->bss_section;
  text->file_position = static_cast<zel_file_ptr>(t->exec_header_size);
  text->vma = 0;
  if (!position_after(text->file_position, text->raw_size, &data->file_position)) return false;
  data->vma = round_up(text->vma + text->raw_size, t->segment_size);
  zel_vma end = data->vma + data->raw_size;
  zel_vma padded = round_up(end, 1u << bss->alignment_power);
  data->raw_size += padded - end;
  data->cooked_size = data->raw_size;
  bss->vma = end;
  t->exec_header->text = text->raw_size;
  t->exec_header->data = data->raw_size;
  t->exec_header->bss = bss->raw_size;
  set_magic(*t->exec_header, NMAGIC);
  return true;
}

// Demand-paged files are written in the form whose header is the first
// 32 bytes of the text: the contents follow the header directly and the
// reading rules of that form find every part where it was written.
//
// In every layout the addresses are the ones the header implies, whatever
// addresses the sections were given: the header has no room for others, and
// a file must read back as it was written.
bool layout_paged(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  zel_section *text = t->text_section, *data = t->data_section, *bss = t->bss_section;
  text->file_position = static_cast<zel_file_ptr>(t->exec_header_size);
  text->vma = 0x1000 + t->exec_header_size;
  zel_size end = t->exec_header_size + text->raw_size;
  text->raw_size += round_up(end, t->page_size) - end;
  text->cooked_size = text->raw_size;
  data->vma = round_up(text->vma + text->raw_size, t->segment_size);
  if (!position_after(text->file_position, text->raw_size, &data->file_position)) return false;
  t->exec_header->text = text->raw_size + t->exec_header_size;
  t->subformat = AOUT_Q_MAGIC_FORMAT;
  set_magic(*t->exec_header, QMAGIC);
  zel_size unpadded = data->raw_size;
  data->raw_size = round_up(data->raw_size, 1u << bss->alignment_power);
  data->cooked_size = data->raw_size;
  t->exec_header->data = round_up(data->raw_size, t->page_size);
  zel_size slack = t->exec_header->data - data->raw_size;
  bss->vma = data->vma + unpadded;
  if (round_up(bss->vma, 1u << bss->alignment_power) == data->vma + data->raw_size)
    t->exec_header->bss = slack > bss->raw_size ? 0 : bss->raw_size - slack;
  else
    t->exec_header->bss = bss->raw_size;
  // The header's data size counts the page padding: so does the section.
  data->raw_size = t->exec_header->data;
  data->cooked_size = data->raw_size;
  return true;
}

// Makes the file hold the AFTER - BEFORE bytes of padding that the layout
// added at the end of SECTION, whose contents held BEFORE bytes: the header
// counts them, so they must be there even when nothing else is written
// after them. The last one is written as a zero; the ones before it, never
// written, read as zeros too (a file written past its end is filled so), and
// a large padding takes no room.
bool write_padding(zel *file, const zel_section *section, zel_size before, zel_size after) {
  if (after <= before) return true;
  static const uint8_t zero = 0;
  zel_file_ptr last;
  return position_after(section->file_position, after - 1, &last) &&
         zel_file_seek(file, last, SEEK_SET) == 0 && zel_file_write(&zero, 1, 1, file) == 1;
}

bool lay_out(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  if (file->file_flags & D_PAGED) {
    t->magic_kind = AOUT_Z_MAGIC;
    return layout_paged(file);
  }
  if (file->file_flags & WP_TEXT) {
    t->magic_kind = AOUT_N_MAGIC;
    return layout_pure(file);
  }
  t->magic_kind = AOUT_O_MAGIC;
  return layout_impure(file);
}

}  // namespace

const zel_aout_backend zel_aout_backend_dov = {
    false, true, 0, dov_set_sizes, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

zel_aout_layout zel_aout_positions(const zel_aout_exec &exec) {
  zel_aout_layout l{};
  uint32_t magic = magic_of(exec);
  if (magic == ZMAGIC)
    l.text_position = exec.entry > 0xffff ? exec.header_offset + 0x400 : 0;
  else
    l.text_position = AOUT_HEADER_SIZE;
  l.text_size = magic == QMAGIC ? exec.text - AOUT_HEADER_SIZE : exec.text;
  if (magic == QMAGIC && exec.text < AOUT_HEADER_SIZE) l.text_size = 0;
  if (magic == QMAGIC)
    l.text_address = 0x1020;
  else if (magic == ZMAGIC)
    l.text_address = exec.entry > 0xffff ? 0x10000 : 0;
  l.data_position = l.text_position + l.text_size;
  l.data_address = l.text_address + l.text_size;
  if (magic != OMAGIC) l.data_address = round_up(l.data_address, 0x10000);
  l.bss_address = magic == OMAGIC ? exec.text + exec.data : l.data_address + exec.data;
  l.text_reloc_position = l.text_position + l.text_size + exec.data;
  l.data_reloc_position = l.text_reloc_position + exec.text_relocs;
  l.symbol_position = l.data_reloc_position + exec.data_relocs;
  l.string_position = l.symbol_position + exec.symbols;
  return l;
}

const zel_target *zel_aout_dov_recognize(zel *file) {
  int32_t start = zel_file_tell(file);
  seek_header(file);
  int32_t header_position = zel_file_tell(file);
  uint8_t bytes[AOUT_HEADER_SIZE];
  if (zel_file_read(bytes, 1, sizeof bytes, file) != sizeof bytes) {
    if (zel_get_error_code() != ZEL_ERROR_SYSTEM_CALL) zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return nullptr;
  }
  zel_aout_exec exec;
  exec.info = file->target->header_get32(bytes);
  uint32_t magic = exec.info & 0xffff;
  if (magic != OMAGIC && magic != NMAGIC && magic != ZMAGIC && magic != QMAGIC) return nullptr;
  exec.header_offset = static_cast<uint32_t>(header_position - start);
  exec.text = file->target->header_get32(bytes + 4);
  exec.data = file->target->header_get32(bytes + 8);
  exec.bss = file->target->header_get32(bytes + 12);
  exec.symbols = file->target->header_get32(bytes + 16);
  exec.entry = file->target->header_get32(bytes + 20);
  exec.text_relocs = file->target->header_get32(bytes + 24);
  exec.data_relocs = file->target->header_get32(bytes + 28);
  return accept_object(file, exec);
}

bool zel_aout_dov_make_object(zel *file) {
  auto *t = static_cast<zel_aout_data *>(
      zel_file_alloc_zeroed(file, sizeof(zel_aout_data) + sizeof(zel_aout_exec)));
  if (t == nullptr) return false;
  t->exec_header = reinterpret_cast<zel_aout_exec *>(t + 1);
  file->private_data = t;
  t->reloc_entry_size = AOUT_RELOC_SIZE;
  t->symbol_entry_size = AOUT_SYMBOL_SIZE;
  return dov_set_sizes(file);
}

bool zel_aout_new_section_hook(zel *file, zel_section *section) {
  section->alignment_power = file->arch != nullptr ? file->arch->section_align_power
                                                   : zel_unknown_arch.section_align_power;
  zel_aout_data *t = zel_aout_tdata(file);
  if (file->kind != ZEL_OBJECT || t == nullptr) return true;
  if (t->text_section == nullptr && std::strcmp(section->name, ".text") == 0) {
    t->text_section = section;
    section->target_index = 4;
  } else if (t->data_section == nullptr && std::strcmp(section->name, ".data") == 0) {
    t->data_section = section;
    section->target_index = 6;
  } else if (t->bss_section == nullptr && std::strcmp(section->name, ".bss") == 0) {
    t->bss_section = section;
    section->target_index = 8;
  }
  return true;
}

bool zel_aout_set_architecture(zel *file, int code, uint32_t machine) {
  if (!zel_select_arch_record(file, code, machine)) return false;
  if (code != ZEL_ARCH_UNKNOWN && !(code == ZEL_ARCH_I386 && machine == 0)) {
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  zel_aout_data *t = zel_aout_tdata(file);
  if (t == nullptr) return true;
  t->reloc_entry_size = AOUT_RELOC_SIZE;
  return dov_set_sizes(file);
}

// The padding that rounds the text and the data up is written at once,
// before any contents: the contents written later go over it.
bool zel_aout_adjust_layout(zel *file, zel_size *text_size) {
  zel_aout_data *t = zel_aout_tdata(file);
  if (!make_sections(file)) return false;
  if (t->page_size == 0) dov_set_sizes(file);
  if (t->magic_kind != AOUT_UNDECIDED) return true;
  zel_section *text = t->text_section, *data = t->data_section;
  zel_size text_contents = text->raw_size, data_contents = data->raw_size;
  text->raw_size = round_up(text->raw_size, 1u << text->alignment_power);
  text->cooked_size = text->raw_size;
  *text_size = text->raw_size;
  return lay_out(file) && write_padding(file, text, text_contents, text->raw_size) &&
         write_padding(file, data, data_contents, data->raw_size);
}

bool zel_aout_set_section_contents(zel *file, zel_section *section, const void *bytes,
                                   zel_file_ptr offset, zel_size count) {
  zel_size text_size;
  if (!file->output_begun && !zel_aout_adjust_layout(file, &text_size)) return false;
  zel_aout_data *t = zel_aout_tdata(file);
  if (section == t->bss_section) {
    zel_set_error_code(ZEL_ERROR_NO_CONTENTS);
    return false;
  }
  if (section != t->text_section && section != t->data_section) {
    zel_error_handler("%s: can not represent section `%s' in a.out object file format",
                      file->filename, section->name);
    zel_set_error_code(ZEL_ERROR_NONREPRESENTABLE_SECTION);
    return false;
  }
  if (count == 0) return true;
  if (zel_file_seek(file, section->file_position + offset, SEEK_SET) != 0) return false;
  return zel_file_write(bytes, 1, count, file) == count;
}

bool zel_aout_dov_write_object(zel *file) {
  zel_aout_data *t = zel_aout_tdata(file);
  zel_aout_exec &exec = *t->exec_header;
  exec.info = (exec.info & 0xff00ffffu) | (AOUT_MACHINE_I386 << 16);
  t->reloc_entry_size = AOUT_RELOC_SIZE;
  zel_size text_size;
  if (t->magic_kind == AOUT_UNDECIDED && !zel_aout_adjust_layout(file, &text_size)) return false;
  exec.symbols = file->symbol_count * AOUT_SYMBOL_SIZE;
  exec.entry = file->start_address;
  exec.text_relocs = t->text_section->reloc_count * AOUT_RELOC_SIZE;
  exec.data_relocs = t->data_section->reloc_count * AOUT_RELOC_SIZE;
  exec.header_offset = 0;

  uint8_t bytes[AOUT_HEADER_SIZE];
  const uint32_t fields[8] = {exec.info,    exec.text,  exec.data,        exec.bss,
                              exec.symbols, exec.entry, exec.text_relocs, exec.data_relocs};
  for (int i = 0; i < 8; i++) file->target->header_put32(fields[i], bytes + 4 * i);
  if (zel_file_seek(file, 0, SEEK_SET) != 0 ||
      zel_file_write(bytes, 1, sizeof bytes, file) != sizeof bytes)
    return false;

  zel_aout_layout layout = zel_aout_positions(exec);
  if (file->output_symbols != nullptr && file->symbol_count != 0) {
    if (zel_file_seek(file, static_cast<int32_t>(layout.symbol_position), SEEK_SET) != 0 ||
        !zel_aout_write_symbols(file))
      return false;
  }
  if (zel_file_seek(file, static_cast<int32_t>(layout.text_reloc_position), SEEK_SET) != 0 ||
      !zel_aout_write_section_relocs(file, t->text_section))
    return false;
  if (zel_file_seek(file, static_cast<int32_t>(layout.data_reloc_position), SEEK_SET) != 0 ||
      !zel_aout_write_section_relocs(file, t->data_section))
    return false;
  return true;
}

bool zel_aout_dov_copy_section_data(zel *input, zel_section *, zel *output, zel_section *) {
  if (output->target->flavour == ZEL_FLAVOUR_AOUT && input->target->flavour == ZEL_FLAVOUR_AOUT &&
      zel_aout_tdata(output) != nullptr && zel_aout_tdata(input) != nullptr)
    zel_aout_tdata(output)->subformat = zel_aout_tdata(input)->subformat;
  return true;
}

int zel_aout_headers_size(zel *, bool) { return AOUT_HEADER_SIZE; }

}  // namespace objlib
