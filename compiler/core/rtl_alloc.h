// The allocation of an rtx on the RTL obstack as an inline step, for the
// constructors of the RTL core (gen_rtx, the insn makers, the copies);
// rtx_alloc is the same step out of line.
#pragma once

#include <cstddef>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"

namespace compiler {

// The record's size, rounded to the obstack's alignment.
inline long rtx_record_size(const obstack_lib::obstack *ob, rtx_code code) {
  long size = static_cast<long>(offsetof(rtx_def, fld) +
                                static_cast<size_t>(rtx_length[code]) * sizeof(rtunion));
  return (size + ob->alignment_mask) & ~ob->alignment_mask;
}

// A new rtx of the code when the current chunk has room for it, else null
// with nothing allocated.  The object is finished at once and only the
// header is cleared: the caller fills every operand slot.
inline rtx allocate_rtx_in_chunk(rtx_code code) {
  obstack_lib::obstack *ob = rtl_obstack;
  long size = rtx_record_size(ob, code);
  if (ob->chunk_limit - ob->next_free < size) [[unlikely]]
    return nullptr;
  rtx x = reinterpret_cast<rtx>(ob->object_base);
  ob->next_free += size;
  ob->object_base = ob->next_free;
  x->code = code;
  x->mode = VOIDmode;
  x->flags = 0;
  return x;
}

// Starts a new chunk of the RTL obstack with room for an rtx of the code.
void make_room_for_rtx(rtx_code code);

// One room test, a new chunk only when the current one is full.
inline rtx allocate_rtx(rtx_code code) {
  rtx x = allocate_rtx_in_chunk(code);
  if (x == nullptr) [[unlikely]] {
    make_room_for_rtx(code);
    x = allocate_rtx_in_chunk(code);
  }
  return x;
}

}  // namespace compiler
