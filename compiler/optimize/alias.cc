// Memory alias analysis. Two memory references are taken apart by their
// addresses: base registers, constant offsets, symbols and the access sizes
// of their modes, helped by the values known for pseudo registers that are
// set once. Every question the rules cannot settle answers 1 (may conflict).
#include "compiler/optimize/alias.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "compiler/core/obstacks.h"
#include "compiler/expand/function.h"
#include "compiler/core/lowering.h"
#include "compiler/core/flow.h"

namespace compiler {

rtx *reg_known_value;
int reg_known_value_size;

namespace {


bool is_frame_or_stack(rtx x) {
  return x == frame_pointer_rtx || x == hard_frame_pointer_rtx || x == stack_pointer_rtx;
}

bool is_constant_code(rtx x) {
  switch (GET_CODE(x)) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case HIGH: return true;
    default: return false;
  }
}

// A reference of xsize bytes at 0 and one of ysize bytes at c overlap.
int overlap(int xsize, int ysize, int c) {
  if (xsize == 0 || ysize == 0) return 1;
  if (c >= 0) return xsize > c;
  return static_cast<long long>(ysize) + c > 0;
}

int mem_size(rtx mem) { return GET_MODE_SIZE(GET_MODE(mem)); }

}  // namespace

void init_alias_analysis() {
  int n = max_reg_num();
  reg_known_value_size = n;
  int count = n > FIRST_PSEUDO_REGISTER ? n - FIRST_PSEUDO_REGISTER : 0;
  rtx *values = reinterpret_cast<rtx *>(oballoc(static_cast<int>(sizeof(rtx)) * (count + 1)));
  std::memset(values, 0, sizeof(rtx) * (count + 1));
  reg_known_value = values - FIRST_PSEUDO_REGISTER;

  for (rtx insn = get_insns(); insn != nullptr; insn = NEXT_INSN(insn)) {
    if (!INSN_P(insn)) continue;
    rtx set = single_set(insn);
    if (set == nullptr || GET_CODE(SET_DEST(set)) != REG) continue;
    int regno = REGNO(SET_DEST(set));
    if (regno < FIRST_PSEUDO_REGISTER || regno >= n) continue;
    rtx note = find_reg_note(insn, REG_EQUAL, nullptr);
    if (note == nullptr || reg_n_sets == nullptr || reg_n_sets[regno] != 1)
      note = find_reg_note(insn, REG_EQUIV, nullptr);
    if (note != nullptr && GET_CODE(XEXP(note, 0)) != EXPR_LIST)
      reg_known_value[regno] = XEXP(note, 0);
  }
  for (int i = n - 1; i >= FIRST_PSEUDO_REGISTER; i--)
    if (reg_known_value[i] == nullptr) reg_known_value[i] = regno_reg_rtx[i];
}

rtx canon_rtx(rtx x) {
  if (GET_CODE(x) == REG && REGNO(x) >= FIRST_PSEUDO_REGISTER && REGNO(x) < reg_known_value_size &&
      reg_known_value != nullptr)
    return reg_known_value[REGNO(x)];
  if (GET_CODE(x) == PLUS) {
    rtx x0 = canon_rtx(XEXP(x, 0));
    rtx x1 = canon_rtx(XEXP(x, 1));
    if (x0 == XEXP(x, 0) && x1 == XEXP(x, 1)) return x;
    if (GET_CODE(x0) == CONST_INT) return plus_constant_for_output_wide(x1, INTVAL(x0));
    if (GET_CODE(x1) == CONST_INT) return plus_constant_for_output_wide(x0, INTVAL(x1));
    return gen_rtx(PLUS, GET_MODE(x), x0, x1);
  }
  return x;
}

// Whether addresses X and Y are the same once pseudos are replaced by their
// known values (canon_rtx, from reg_known_value): like rtx_equal_p, but
// commutative operations and EQ/NE match with their operands either way
// round. Two nulls are equal; one null is not.
int rtx_equal_for_memref_p(rtx x, rtx y) {
  if (x == nullptr && y == nullptr) return 1;
  if (x == nullptr || y == nullptr) return 0;
  x = canon_rtx(x);
  y = canon_rtx(y);
  if (x == y) return 1;
  rtx_code code = GET_CODE(x);
  if (code != GET_CODE(y) || GET_MODE(x) != GET_MODE(y)) return 0;
  switch (code) {
    case REG: return REGNO(x) == REGNO(y);
    case LABEL_REF: return XEXP(x, 0) == XEXP(y, 0);
    case SYMBOL_REF: return XSTR(x, 0) == XSTR(y, 0);
    default: break;
  }
  char cls = GET_RTX_CLASS(code);
  if (code == NE || code == EQ || cls == 'c')
    return (rtx_equal_for_memref_p(XEXP(x, 0), XEXP(y, 0)) &&
            rtx_equal_for_memref_p(XEXP(x, 1), XEXP(y, 1))) ||
           (rtx_equal_for_memref_p(XEXP(x, 0), XEXP(y, 1)) &&
            rtx_equal_for_memref_p(XEXP(x, 1), XEXP(y, 0)));
  if (cls == '<' || cls == '2')
    return rtx_equal_for_memref_p(XEXP(x, 0), XEXP(y, 0)) &&
           rtx_equal_for_memref_p(XEXP(x, 1), XEXP(y, 1));
  if (cls == '1') return rtx_equal_for_memref_p(XEXP(x, 0), XEXP(y, 0));

  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'i':
      case 'n':
      case 'w':
        if (XINT(x, i) != XINT(y, i)) return 0;
        break;
      case 'E':
      case 'V':
        if (XVEC(x, i) == nullptr || XVEC(y, i) == nullptr) {
          if (XVEC(x, i) != XVEC(y, i)) return 0;
          break;
        }
        if (XVECLEN(x, i) != XVECLEN(y, i)) return 0;
        for (int j = XVECLEN(x, i) - 1; j >= 0; j--)
          if (!rtx_equal_for_memref_p(XVECEXP(x, i, j), XVECEXP(y, i, j))) return 0;
        break;
      case 'e':
        if (!rtx_equal_for_memref_p(XEXP(x, i), XEXP(y, i))) return 0;
        break;
      case 's':
      case 'S': {
        const char *a = XSTR(x, i), *b = XSTR(y, i);
        if (a != b && (a == nullptr || b == nullptr || std::strcmp(a, b) != 0)) return 0;
        break;
      }
      case 'u':
      case '0': break;
      default: std::abort();
    }
  }
  return 1;
}

rtx find_symbolic_term(rtx x) {
  rtx_code code = GET_CODE(x);
  if (code == SYMBOL_REF || code == LABEL_REF) return x;
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_STRING:
    case CONST:
    case PC:
    case CC0:
    case REG:
    case SCRATCH:
    case MEM:
    case CONCAT:
    case HIGH:
    case LO_SUM: return nullptr;
    default: break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (XEXP(x, i) == nullptr) continue;
      if (rtx t = find_symbolic_term(XEXP(x, i))) return t;
    } else if (fmt[i] == 'E') {
      break;
    }
  }
  return nullptr;
}

// Whether a reference of XSIZE bytes at address X and one of YSIZE bytes at
// address Y plus C may overlap (a size of 0 means unknown and always may).
// Addresses are canonicalized through reg_known_value and taken apart:
// equal terms and constant offsets are peeled off into C, the frame and
// stack pointers never meet constant addresses, and products with the same
// scale compare their factors. Returns 0 only when disjointness is proven,
// 1 otherwise.
int memrefs_conflict_p(int xsize, rtx x, int ysize, rtx y, int c) {
  if (GET_CODE(x) == HIGH)
    x = XEXP(x, 0);
  else if (GET_CODE(x) == LO_SUM)
    x = XEXP(x, 1);
  else
    x = canon_rtx(x);
  if (GET_CODE(y) == HIGH)
    y = XEXP(y, 0);
  else if (GET_CODE(y) == LO_SUM)
    y = XEXP(y, 1);
  else
    y = canon_rtx(y);

  if (rtx_equal_for_memref_p(x, y)) return overlap(xsize, ysize, c);

  if (is_frame_or_stack(y)) {
    std::swap(x, y);
    std::swap(xsize, ysize);
    c = static_cast<int>(0u - static_cast<unsigned>(c));
  }

  if (is_frame_or_stack(x)) {
    if (is_constant_code(y)) return 0;
    if (GET_CODE(y) == PLUS && canon_rtx(XEXP(y, 0)) == x) {
      rtx y1 = canon_rtx(XEXP(y, 1));
      if (GET_CODE(y1) == CONST_INT) return overlap(xsize, ysize, wrap_add(c, INTVAL(y1)));
    }
    if (GET_CODE(y) == PLUS && is_constant_code(canon_rtx(XEXP(y, 0)))) return 0;
    return 1;
  }

  if (GET_CODE(x) == PLUS) {
    rtx x0 = XEXP(x, 0), x1 = XEXP(x, 1);
    if (GET_CODE(y) == PLUS) {
      rtx y0 = XEXP(y, 0), y1 = XEXP(y, 1);
      if (rtx_equal_for_memref_p(x1, y1)) return memrefs_conflict_p(xsize, x0, ysize, y0, c);
      if (rtx_equal_for_memref_p(x0, y0)) return memrefs_conflict_p(xsize, x1, ysize, y1, c);
      if (GET_CODE(x1) == CONST_INT) {
        if (GET_CODE(y1) == CONST_INT)
          return memrefs_conflict_p(xsize, x0, ysize, y0,
                                    wrap_add(wrap_add(c, -static_cast<long long>(INTVAL(x1))),
                                               INTVAL(y1)));
        return memrefs_conflict_p(xsize, x0, ysize, y,
                                  wrap_add(c, -static_cast<long long>(INTVAL(x1))));
      }
      if (GET_CODE(y1) == CONST_INT)
        return memrefs_conflict_p(xsize, x, ysize, y0, wrap_add(c, INTVAL(y1)));
      rtx xt = find_symbolic_term(x), yt = find_symbolic_term(y);
      if (xt == nullptr || yt == nullptr) return 1;
      return rtx_equal_for_memref_p(xt, yt);
    }
    if (GET_CODE(x1) == CONST_INT)
      return memrefs_conflict_p(xsize, x0, ysize, y,
                                wrap_add(c, -static_cast<long long>(INTVAL(x1))));
  } else if (GET_CODE(y) == PLUS) {
    rtx y1 = XEXP(y, 1);
    if (GET_CODE(y1) == CONST_INT)
      return memrefs_conflict_p(xsize, x, ysize, XEXP(y, 0), wrap_add(c, INTVAL(y1)));
    return 1;
  }

  if (GET_CODE(x) == MULT && GET_CODE(y) == MULT) {
    rtx x1 = canon_rtx(XEXP(x, 1)), y1 = canon_rtx(XEXP(y, 1));
    if (!rtx_equal_for_memref_p(x1, y1)) return 1;
    rtx x0 = canon_rtx(XEXP(x, 0)), y0 = canon_rtx(XEXP(y, 0));
    if (rtx_equal_for_memref_p(x0, y0)) return overlap(xsize, ysize, c);
    if (GET_CODE(x1) != CONST_INT) return 1;
    // Scaling by 0 or -1 gives nothing to divide by (or an overflowing
    // quotient); such addresses may conflict.
    int scale = INTVAL(x1);
    if (scale == 0 || scale == -1) return 1;
    return memrefs_conflict_p(xsize / scale, x0, ysize / scale, y0, c / scale);
  }

  if (is_constant_code(x)) {
    if (GET_CODE(x) == CONST_INT && GET_CODE(y) == CONST_INT)
      return overlap(xsize, ysize,
                     wrap_add(c, static_cast<long long>(INTVAL(y)) - INTVAL(x)));
    if (GET_CODE(x) == CONST) {
      if (GET_CODE(y) == CONST)
        return memrefs_conflict_p(xsize, canon_rtx(XEXP(x, 0)), ysize, canon_rtx(XEXP(y, 0)), c);
      return memrefs_conflict_p(xsize, canon_rtx(XEXP(x, 0)), ysize, y, c);
    }
    if (GET_CODE(y) == CONST)
      return memrefs_conflict_p(xsize, x, ysize, canon_rtx(XEXP(y, 0)), c);
    if (is_constant_code(y)) return rtx_equal_for_memref_p(x, y) && overlap(xsize, ysize, c);
    return 1;
  }
  return 1;
}

namespace {

// Steps shared by the dependence questions after their first test.
int address_dependence(rtx mem, rtx x) {
  if (MEM_VOLATILE_P(x) && MEM_VOLATILE_P(mem)) return 1;
  if (!memrefs_conflict_p(mem_size(mem), XEXP(mem, 0), mem_size(x), XEXP(x, 0), 0)) return 0;
  // A member of an aggregate reached through a varying address is taken
  // not to be a scalar at a fixed address; byte accesses may alias anything.
  if (MEM_IN_STRUCT_P(mem) && rtx_addr_varies_p(mem) && GET_MODE(mem) != QImode &&
      !MEM_IN_STRUCT_P(x) && !rtx_addr_varies_p(x))
    return 0;
  if (MEM_IN_STRUCT_P(x) && rtx_addr_varies_p(x) && GET_MODE(x) != QImode &&
      !MEM_IN_STRUCT_P(mem) && !rtx_addr_varies_p(mem))
    return 0;
  return 1;
}

}  // namespace

int true_dependence(rtx mem, rtx x) {
  if (RTX_UNCHANGING_P(x) && !RTX_UNCHANGING_P(mem)) return 0;
  return address_dependence(mem, x);
}

int anti_dependence(rtx mem, rtx x) {
  if (RTX_UNCHANGING_P(mem)) return 0;
  return address_dependence(mem, x);
}

int output_dependence(rtx mem, rtx x) { return address_dependence(mem, x); }

int read_dependence(rtx mem, rtx x) { return MEM_VOLATILE_P(x) && MEM_VOLATILE_P(mem); }

// Scheduling does nothing on this target.
void schedule_insns(FILE *) {}

void add_dependence(rtx insn, rtx elem, reg_note kind) {
  if (elem == insn) return;
  rtx next = elem;
  do next = NEXT_INSN(next);
  while (next != nullptr && GET_CODE(next) == NOTE);
  if (next != nullptr && rtx_flag(next, RTX_S_FLAG)) {
    // elem starts a group: depend on the group's last insn.
    while (NEXT_INSN(next) != nullptr && rtx_flag(NEXT_INSN(next), RTX_S_FLAG) &&
           GET_CODE(NEXT_INSN(next)) != CODE_LABEL)
      next = NEXT_INSN(next);
    elem = next;
    if (elem == insn) return;
  }
  for (rtx link = LOG_LINKS(insn); link != nullptr; link = XEXP(link, 1))
    if (XEXP(link, 0) == elem) {
      if (kind < REG_NOTE_KIND(link)) PUT_REG_NOTE_KIND(link, kind);
      return;
    }
  LOG_LINKS(insn) = gen_rtx(INSN_LIST, static_cast<machine_mode>(kind), elem, LOG_LINKS(insn));
}

void remove_dependence(rtx insn, rtx elem) {
  rtx prev = nullptr;
  for (rtx link = LOG_LINKS(insn); link != nullptr; prev = link, link = XEXP(link, 1))
    if (XEXP(link, 0) == elem) {
      if (prev != nullptr)
        XEXP(prev, 1) = XEXP(link, 1);
      else
        LOG_LINKS(insn) = XEXP(link, 1);
      return;
    }
  std::abort();
}

}  // namespace compiler
