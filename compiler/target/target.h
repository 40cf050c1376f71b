// The facts of the i386 target that the whole compiler reads: the units and
// word sizes, the register numbers, the bits of target_flags and the
// alignment they decide, the trampoline of a nested function and the entry
// code of the profiler.
#pragma once

#include "compiler/core/flags.h"

namespace compiler {

constexpr int BITS_PER_UNIT = 8;
constexpr int BITS_PER_WORD = 32;
constexpr int UNITS_PER_WORD = 4;
constexpr int POINTER_SIZE = 32;

// ---------------------------------------------------------------------------
// Register numbering of the target: hard registers 0-16, then the virtual
// registers and the pseudos.

constexpr int STACK_POINTER_REGNUM = 7;
constexpr int FRAME_POINTER_REGNUM = 6;
constexpr int ARG_POINTER_REGNUM = 16;
constexpr int STATIC_CHAIN_REGNUM = 2;
constexpr int PIC_OFFSET_TABLE_REGNUM = 3;
constexpr int FIRST_PSEUDO_REGISTER = 17;
constexpr int VIRTUAL_INCOMING_ARGS_REGNUM = 17;
constexpr int VIRTUAL_STACK_VARS_REGNUM = 18;
constexpr int VIRTUAL_STACK_DYNAMIC_REGNUM = 19;
constexpr int VIRTUAL_OUTGOING_ARGS_REGNUM = 20;
constexpr int LAST_VIRTUAL_REGISTER = 20;

// ---------------------------------------------------------------------------
// Bits of target_flags.

enum : int {
  MASK_80387 = 0x1,
  MASK_486 = 0x2,
  MASK_RTD = 0x8,
  MASK_ALIGN_DOUBLE = 0x10,
  MASK_SVR3_SHLIB = 0x20,
  MASK_IEEE_FP = 0x40,
  MASK_FLOAT_RETURNS = 0x80,
  MASK_NO_FANCY_MATH_387 = 0x100,
  MASK_DEBUG_ADDR = 0x40000,
  MASK_NO_WIDE_MULTIPLY = 0x80000,
  MASK_NO_MOVE = 0x100000,
  MASK_DEBUG_ARG = 0x200000,
};

// -malign-double: doubles are aligned to 8 bytes.
inline bool align_double_p() { return (target_flags & MASK_ALIGN_DOUBLE) != 0; }

// The biggest alignment that any object needs, in bits and in bytes.
inline int biggest_alignment_bits() { return align_double_p() ? 64 : 32; }
inline int biggest_alignment_bytes() { return biggest_alignment_bits() / BITS_PER_UNIT; }

// ---------------------------------------------------------------------------
// The trampoline of a nested function: "movl $CHAIN,%ecx; movl
// $FUNCTION,%eax; jmp *%eax", written as its template's data items (a size
// in bytes and a value each); the static chain and the function's address
// are stored at their offsets into a copy.

struct trampoline_item {
  int size;
  int value;
};
struct trampoline_layout {
  trampoline_item items[8];
  int size;
  int chain_offset;
  int function_offset;
};
inline constexpr trampoline_layout trampoline = {
    {{1, 0xb9}, {2, 0}, {2, 0}, {1, 0xb8}, {2, 0}, {2, 0}, {1, 0xff}, {1, 0xe0}}, 12, 1, 6};

// ---------------------------------------------------------------------------
// The profiler's entry code: the address of the function's counter word
// (label prefix, number; a format) into %edx, then the call of mcount (plain
// text), with and
// without position-independent code.

struct profiler_sequence {
  const char *load_counter;
  const char *call;
};
inline constexpr profiler_sequence profiler_pic = {"\tleal %sP%d@GOTOFF(%%ebx),%%edx\n",
                                                   "\tcall *mcount@GOT(%ebx)\n"};
inline constexpr profiler_sequence profiler_plain = {"\tmovl $%sP%d,%%edx\n", "\tcall mcount\n"};

}  // namespace compiler
