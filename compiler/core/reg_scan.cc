// The register scan: for every register, the first and last insns that
// mention it, the number of times it is set, and whether it holds a
// pointer; also the size of the largest PARALLEL.
#include <cstring>
#include <vector>

#include "compiler/core/flow.h"

namespace compiler {

namespace {

// The set counts of the last scan; the life analysis may have put its own
// array in reg_n_sets since then.
short *scan_n_sets;

struct scan_tables {
  std::vector<int> first_uid, last_uid, last_note_uid;
  std::vector<short> n_sets;
  void reserve(size_t n) {
    if (first_uid.size() >= n) return;
    first_uid.resize(n);
    last_uid.resize(n);
    last_note_uid.resize(n);
    n_sets.resize(n);
  }
};

bool is_symbolic(rtx x) {
  rtx_code c = GET_CODE(x);
  return c == CONST || c == SYMBOL_REF || c == LABEL_REF;
}

bool is_pointer_reg(rtx x) {
  return GET_CODE(x) == REG && REGNO(x) < regno_pointer_flag_length && regno_pointer_flag[REGNO(x)];
}

// Whether a value computed by src is known to be a pointer.
bool pointer_source_p(rtx src, rtx insn) {
  rtx_code c = GET_CODE(src);
  if (is_pointer_reg(src) || is_symbolic(src)) return true;
  if ((c == PLUS || c == LO_SUM) && is_pointer_reg(XEXP(src, 0)) && GET_CODE(XEXP(src, 1)) == CONST_INT)
    return true;
  if (c == HIGH && is_symbolic(XEXP(src, 0))) return true;
  if ((c == PLUS || c == LO_SUM) && is_symbolic(XEXP(src, 1))) return true;
  rtx note = find_reg_note(insn, REG_EQUAL, nullptr);
  return note && is_symbolic(XEXP(note, 0));
}

}  // namespace

void reg_scan(rtx f, int nregs, int repeat) {
  note_flow_results(flow_pass::reg_scan);
  if (!repeat || highest_regno_in_uid_map < nregs) {
    highest_regno_in_uid_map = nregs + nregs / 20;
    // The tables are cleared below on every scan, so one set of them, grown
    // to the largest size asked for, serves every scan of every function.
    static scan_tables tables;
    tables.reserve(static_cast<size_t>(highest_regno_in_uid_map));
    regno_first_uid = tables.first_uid.data();
    regno_last_uid = tables.last_uid.data();
    regno_last_note_uid = tables.last_note_uid.data();
    scan_n_sets = tables.n_sets.data();
  }
  reg_n_sets = scan_n_sets;
  size_t n = static_cast<size_t>(highest_regno_in_uid_map);
  std::memset(regno_first_uid, 0, n * sizeof(int));
  std::memset(regno_last_uid, 0, n * sizeof(int));
  std::memset(regno_last_note_uid, 0, n * sizeof(int));
  std::memset(reg_n_sets, 0, n * sizeof(short));

  max_parallel = 3;
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    rtx_code code = GET_CODE(insn);
    if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
    if (GET_CODE(PATTERN(insn)) == PARALLEL && XVECLEN(PATTERN(insn), 0) > max_parallel)
      max_parallel = XVECLEN(PATTERN(insn), 0);
    reg_scan_mark_refs(PATTERN(insn), insn, 0);
    if (REG_NOTES(insn)) reg_scan_mark_refs(REG_NOTES(insn), insn, 1);
  }
}

// Records the registers X (part of INSN, a note when NOTE_FLAG) mentions:
// regno_first_uid, regno_last_uid (not from notes) and regno_last_note_uid
// take INSN's uid; every register set counts in reg_n_sets; a pseudo that is
// not a user variable and is set from a pointer-valued source gets
// regno_pointer_flag. An INSN_LIST note's insn is not followed.
void reg_scan_mark_refs(rtx x, rtx insn, int note_flag) {
  rtx_code code = GET_CODE(x);
  switch (code) {
    case CONST_INT: case CONST_DOUBLE: case CONST: case PC: case LABEL_REF: case SYMBOL_REF:
    case CC0: case ADDR_VEC: case ADDR_DIFF_VEC:
      return;
    case REG: {
      int regno = REGNO(x);
      regno_last_note_uid[regno] = INSN_UID(insn);
      if (!note_flag) regno_last_uid[regno] = INSN_UID(insn);
      if (regno_first_uid[regno] == 0) regno_first_uid[regno] = INSN_UID(insn);
      return;
    }
    case EXPR_LIST:
      if (XEXP(x, 0)) reg_scan_mark_refs(XEXP(x, 0), insn, note_flag);
      if (XEXP(x, 1)) reg_scan_mark_refs(XEXP(x, 1), insn, note_flag);
      return;
    case INSN_LIST:
      if (XEXP(x, 1)) reg_scan_mark_refs(XEXP(x, 1), insn, note_flag);
      return;
    case SET: {
      rtx dest = SET_DEST(x);
      while (GET_CODE(dest) == SUBREG || GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == ZERO_EXTEND)
        dest = XEXP(dest, 0);
      if (GET_CODE(dest) == REG) count_up(reg_n_sets[REGNO(dest)]);
      rtx d = SET_DEST(x);
      if (GET_CODE(d) == REG && REGNO(d) >= FIRST_PSEUDO_REGISTER && !REG_USERVAR_P(d) &&
          REGNO(d) < regno_pointer_flag_length && !regno_pointer_flag[REGNO(d)] &&
          pointer_source_p(SET_SRC(x), insn))
        regno_pointer_flag[REGNO(d)] = 1;
      break;
    }
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) reg_scan_mark_refs(XEXP(x, i), insn, note_flag);
    else if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = XVECLEN(x, i) - 1; j >= 0; j--) reg_scan_mark_refs(XVECEXP(x, i, j), insn, note_flag);
  }
}

}  // namespace compiler
