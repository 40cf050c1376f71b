// The RTL code and machine-mode tables, allocation of expressions and
// vectors on the RTL obstack, and the two deep-copy operations.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/rtl_alloc.h"
#include "compiler/core/utils.h"

namespace compiler {

const char *const rtx_name[NUM_RTX_CODE] = {
#define KIV_RTX_NAME(code, name, format, cls) name,
    RTX_CODE_LIST(KIV_RTX_NAME)
#undef KIV_RTX_NAME
};

// Stored as the list gives them; init_rtl widens the const_double format.
const char *rtx_format[NUM_RTX_CODE] = {
#define KIV_RTX_FORMAT(code, name, format, cls) format,
    RTX_CODE_LIST(KIV_RTX_FORMAT)
#undef KIV_RTX_FORMAT
};

const char rtx_class[NUM_RTX_CODE] = {
#define KIV_RTX_CLASS(code, name, format, cls) cls,
    RTX_CODE_LIST(KIV_RTX_CLASS)
#undef KIV_RTX_CLASS
};

int rtx_length[NUM_RTX_CODE];

// ---------------------------------------------------------------------------
// Machine modes; init_rtl completes the condition-code modes after CC.

const char *const mode_name[MAX_MACHINE_MODE] = {
    "VOID", "QI", "HI", "PSI", "SI", "PDI", "DI", "TI", "OI",
    "QF", "HF", "TQF", "SF", "DF", "XF", "TF",
    "SC", "DC", "XC", "TC",
    "CQI", "CHI", "CSI", "CDI", "CTI", "COI",
    "BLK", "CC", "CCFPEQ",
};

machine_mode_class mode_class[MAX_MACHINE_MODE] = {
    MCLASS_NONE,
    MCLASS_INT, MCLASS_INT, MCLASS_PARTIAL_INT, MCLASS_INT, MCLASS_PARTIAL_INT,
    MCLASS_INT, MCLASS_INT, MCLASS_INT,
    MCLASS_FLOAT, MCLASS_FLOAT, MCLASS_FLOAT, MCLASS_FLOAT, MCLASS_FLOAT,
    MCLASS_FLOAT, MCLASS_FLOAT,
    MCLASS_COMPLEX_FLOAT, MCLASS_COMPLEX_FLOAT, MCLASS_COMPLEX_FLOAT,
    MCLASS_COMPLEX_FLOAT,
    MCLASS_COMPLEX_INT, MCLASS_COMPLEX_INT, MCLASS_COMPLEX_INT,
    MCLASS_COMPLEX_INT, MCLASS_COMPLEX_INT, MCLASS_COMPLEX_INT,
    MCLASS_NONE, MCLASS_CC, MCLASS_NONE,
};

int mode_size[MAX_MACHINE_MODE] = {
    0, 1, 2, 4, 4, 8, 8, 16, 32,
    1, 2, 3, 4, 8, 12, 16,
    8, 16, 24, 32,
    2, 4, 8, 16, 32, 64,
    0, 4, 0,
};

int mode_unit_size[MAX_MACHINE_MODE] = {
    0, 1, 2, 4, 4, 8, 8, 16, 32,
    1, 2, 3, 4, 8, 12, 16,
    4, 8, 12, 16,
    1, 2, 4, 8, 16, 32,
    0, 4, 0,
};

machine_mode mode_wider_mode[MAX_MACHINE_MODE] = {
    VOIDmode, HImode, SImode, PDImode, DImode, VOIDmode, TImode, OImode, VOIDmode,
    HFmode, TQFmode, SFmode, DFmode, XFmode, TFmode, VOIDmode,
    DCmode, XCmode, TCmode, VOIDmode,
    CHImode, CSImode, CDImode, CTImode, COImode, VOIDmode,
    VOIDmode, VOIDmode, VOIDmode,
};

machine_mode class_narrowest_mode[MAX_MODE_CLASS];

const char *const reg_note_name[NUM_REG_NOTE] = {
    "", "REG_DEAD", "REG_INC", "REG_EQUIV", "REG_WAS_0", "REG_EQUAL",
    "REG_RETVAL", "REG_LIBCALL", "REG_NONNEG", "REG_NO_CONFLICT",
    "REG_UNUSED", "REG_CC_SETTER", "REG_CC_USER", "REG_LABEL",
    "REG_DEP_ANTI", "REG_DEP_OUTPUT",
};

const char *const note_insn_name[NUM_NOTE_INSN_NAMES] = {
    nullptr, "NOTE_INSN_DELETED", "NOTE_INSN_BLOCK_BEG",
    "NOTE_INSN_BLOCK_END", "NOTE_INSN_LOOP_BEG", "NOTE_INSN_LOOP_END",
    "NOTE_INSN_FUNCTION_END", "NOTE_INSN_SETJMP", "NOTE_INSN_LOOP_CONT",
    "NOTE_INSN_LOOP_VTOP", "NOTE_INSN_PROLOGUE_END", "NOTE_INSN_EPILOGUE_BEG",
    "NOTE_INSN_DELETED_LABEL", "NOTE_INSN_FUNCTION_BEG",
};

// ---------------------------------------------------------------------------
// The value of a floating const_double: 12 bytes in its three value slots.

real_value CONST_DOUBLE_REAL(rtx x) {
  int words[3] = {XWINT(x, 2), XWINT(x, 3), XWINT(x, 4)};
  real_value r;
  std::memcpy(&r, words, sizeof r);
  return r;
}

void set_const_double_real(rtx x, const real_value &r) {
  int words[3] = {0, 0, 0};
  std::memcpy(words, &r, sizeof r);
  XWINT(x, 2) = words[0];
  XWINT(x, 3) = words[1];
  XWINT(x, 4) = words[2];
}

// ---------------------------------------------------------------------------
// Allocation.

void make_room_for_rtx(rtx_code code) {
  obstack_lib::obstack *ob = rtl_obstack;
  obstack_lib::_obstack_newchunk(ob, rtx_record_size(ob, code));
}

rtx rtx_alloc(rtx_code code) { return allocate_rtx(code); }

rtvec rtvec_alloc(int n) {
  long size = static_cast<long>(offsetof(rtvec_def, elem) + n * sizeof(rtx));
  rtvec v = static_cast<rtvec>(obstack_lib::obstack_alloc(rtl_obstack, size));
  v->num_elem = n;
  for (int i = 0; i < n; i++) v->elem[i] = nullptr;
  return v;
}

void rtx_free(rtx x) { obstack_lib::obstack_free_to(rtl_obstack, x); }

// ---------------------------------------------------------------------------
// Deep copies.

namespace {

constexpr unsigned char copied_flags =
    RTX_S_FLAG | RTX_V_FLAG | RTX_U_FLAG | RTX_I_FLAG;

// A constant address of the form symbol + integer, shared like a symbol.
bool symbol_plus_int_const_p(rtx x) {
  rtx op = XEXP(x, 0);
  return GET_CODE(op) == PLUS && GET_CODE(XEXP(op, 0)) == SYMBOL_REF &&
         GET_CODE(XEXP(op, 1)) == CONST_INT;
}

// The codes copy_rtx shares without a look inside.
bool always_shared_by_copy_p(rtx_code code) {
  switch (code) {
    case CODE_LABEL: case CONST_INT: case CONST_DOUBLE: case PC: case REG:
    case SCRATCH: case SYMBOL_REF: case CC0: case QUEUED:
      return true;
    default:
      return false;
  }
}

// A copy of ORIG, made alike at every level, that keeps the expressions
// SHARED says to keep; the formats of the operand slots that a copy may
// meet are 'e' and 'E' (copied), and the plain data slots of FIELDS.
template <typename Shared>
rtx copy_walk(rtx orig, const Shared &shared, const char *fields) {
  if (shared(orig)) return orig;
  rtx_code code = GET_CODE(orig);
  rtx copy = allocate_rtx(code);
  copy->mode = orig->mode;
  copy->flags = orig->flags & copied_flags;
  const char *fmt = rtx_format[code];
  for (int i = 0; i < rtx_length[code]; i++) {
    switch (fmt[i]) {
      case 'e':
        XEXP(copy, i) = XEXP(orig, i) ? copy_walk(XEXP(orig, i), shared, fields) : nullptr;
        break;
      case 'E': case 'V':
        XVEC(copy, i) = XVEC(orig, i);
        if (XVEC(orig, i)) {
          XVEC(copy, i) = rtvec_alloc(XVECLEN(orig, i));
          for (int j = 0; j < XVECLEN(copy, i); j++)
            XVECEXP(copy, i, j) = copy_walk(XVECEXP(orig, i, j), shared, fields);
        }
        break;
      default:
        if (!std::strchr(fields, fmt[i])) std::abort();
        copy->fld[i] = orig->fld[i];
        break;
    }
  }
  return copy;
}

}  // namespace

rtx copy_rtx(rtx orig) {
  auto shared = [](rtx x) {
    return always_shared_by_copy_p(GET_CODE(x)) ||
           (GET_CODE(x) == CONST && symbol_plus_int_const_p(x));
  };
  return copy_walk(orig, shared, "0Sisuw");
}

rtx copy_most_rtx(rtx orig, rtx may_share) {
  auto shared = [may_share](rtx x) {
    if (x == may_share) return true;
    switch (GET_CODE(x)) {
      case CODE_LABEL: case CONST_INT: case CONST_DOUBLE: case PC: case REG:
      case SYMBOL_REF: case CC0: case QUEUED:
        return true;
      default:
        return false;
    }
  };
  return copy_walk(orig, shared, "0Sisuwn");
}

// ---------------------------------------------------------------------------

void init_rtl() {
  for (int i = 0; i < NUM_RTX_CODE; i++)
    rtx_length[i] = static_cast<int>(std::strlen(rtx_format[i]));

  // A const_double has its memory copy, a chain link and three value words,
  // room for a double-word integer or a 12-byte floating value.
  if (rtx_length[CONST_DOUBLE] < 5) {
    char *s = static_cast<char *>(xmalloc(6));
    s[0] = 'e';
    s[1] = '0';
    int i = 2;
    for (; i < 5; i++) s[i] = 'w';
    s[i] = 0;
    rtx_format[CONST_DOUBLE] = s;
    rtx_length[CONST_DOUBLE] = 5;
  }

  // The condition-code modes after CC.
  for (int m = CCmode + 1; m < MAX_MACHINE_MODE; m++) {
    mode_class[m] = MCLASS_CC;
    mode_size[m] = mode_size[CCmode];
    mode_unit_size[m] = mode_unit_size[CCmode];
    mode_wider_mode[m - 1] = static_cast<machine_mode>(m);
    mode_wider_mode[m] = VOIDmode;
  }

  int smallest[MAX_MODE_CLASS];
  for (int c = 0; c < MAX_MODE_CLASS; c++) smallest[c] = 1000;
  for (int m = 0; m < MAX_MACHINE_MODE; m++) {
    machine_mode_class c = mode_class[m];
    if (mode_size[m] < smallest[c]) {
      class_narrowest_mode[c] = static_cast<machine_mode>(m);
      smallest[c] = mode_size[m];
    }
  }
}

}  // namespace compiler
