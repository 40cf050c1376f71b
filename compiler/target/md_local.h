// Small builders and tests that the pattern generators, the output
// functions and the pattern table share. Only those files and the table
// header include this header; the files bring the names in with
// `using namespace md_local`.
#pragma once

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"

namespace compiler::md_local {

// A SET of d from s, and a CLOBBER of x.
inline rtx set(rtx d, rtx s) { return gen_rtx(SET, VOIDmode, d, s); }
inline rtx clobber(rtx x) { return gen_rtx(CLOBBER, VOIDmode, x); }
// Closes the sequence opened by an expander and returns it.
inline rtx finish_sequence() {
  rtx seq = gen_sequence();
  end_sequence();
  return seq;
}

// Adaptors from the uniform generator signature of the pattern table.
template <rtx (*F)(rtx)>
rtx gen1(rtx a, rtx, rtx, rtx, rtx, rtx, rtx, rtx) { return F(a); }
template <rtx (*F)(rtx, rtx)>
rtx gen2(rtx a, rtx b, rtx, rtx, rtx, rtx, rtx, rtx) { return F(a, b); }
template <rtx (*F)(rtx, rtx, rtx)>
rtx gen3(rtx a, rtx b, rtx c, rtx, rtx, rtx, rtx, rtx) { return F(a, b, c); }
template <rtx (*F)(rtx, rtx, rtx, rtx)>
rtx gen4(rtx a, rtx b, rtx c, rtx d, rtx, rtx, rtx, rtx) { return F(a, b, c, d); }
template <rtx (*F)(rtx, rtx, rtx, rtx, rtx)>
rtx gen5(rtx a, rtx b, rtx c, rtx d, rtx e, rtx, rtx, rtx) { return F(a, b, c, d, e); }

// The SImode hard register regno; whether x is a register or memory.
inline rtx gen_si_reg(int regno) { return gen_rtx(REG, SImode, regno); }
inline bool reg_p(rtx x) { return GET_CODE(x) == REG; }
inline bool mem_p(rtx x) { return GET_CODE(x) == MEM; }
// Whether the target flag of mask is on.
inline bool on(int mask) { return (target_flags & mask) != 0; }

}  // namespace compiler::md_local
