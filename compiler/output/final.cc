// The final pass: one function's finished insn chain as assembly text.
// Labels, alignment, jump tables, inline assembly, line and block notes for
// the debugging writer, and every insn through its output template, with
// compares dropped where the condition codes already hold their result.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/output/dbxout.h"
#include "compiler/output/final.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

int high_block_linenum;
int high_function_linenum;
rtx final_sequence;
int profile_label_no;
int bb_func_label_num = -1;
int bb_file_label_num = -1;
cc_record cc_status;
cc_record cc_prev_status;

// The last source line given to the debugging writer.
int final_last_linenum;

namespace {

// The last source file given to the debugging writer.
const char *final_last_filename;
int next_block_index;
int block_depth;
int *pending_blocks;
int max_block_depth;
// The line numbers of the function's line notes, sorted, each once: a
// table of one entry per note rather than per source line, so a line
// marker of two thousand million costs no more than one of ten.
std::vector<int> line_notes;
rtx last_ignored_compare;
int new_block = 1;
int *insn_lengths;

void end_app(FILE *file) {
  if (app_on) {
    std::fputs("#NO_APP\n", file);
    app_on = 0;
  }
}

void begin_app(FILE *file) {
  if (!app_on) {
    std::fputs("#APP\n", file);
    app_on = 1;
  }
}

// "\t.align N\n".
void output_align(FILE *file, int bytes) {
  output_literal(file, "\t.align ");
  output_decimal(file, bytes);
  putc_unlocked('\n', file);
}

bool jump_table_p(rtx pattern) {
  return GET_CODE(pattern) == ADDR_VEC || GET_CODE(pattern) == ADDR_DIFF_VEC;
}

bool block_notes_wanted() {
  return debug_info_level == 2 || debug_info_level == 3 || write_symbols == DWARF_DEBUG;
}

bool comparison_code_p(rtx_code c) { return c >= NE && c <= LTU; }

// A line note is dropped when the next line note before any insn comes with
// no line between the two that has a note elsewhere in the function.
bool line_note_redundant(rtx note) {
  for (rtx n = NEXT_INSN(note); n; n = NEXT_INSN(n)) {
    if (GET_CODE(n) == CODE_LABEL) continue;
    if (GET_CODE(n) != NOTE) return false;
    int line = NOTE_LINE_NUMBER(n);
    if (line == NOTE_INSN_BLOCK_BEG || line == NOTE_INSN_BLOCK_END || line == NOTE_INSN_FUNCTION_BEG)
      return false;
    if (line <= 0) continue;
    auto between = std::upper_bound(line_notes.begin(), line_notes.end(), NOTE_LINE_NUMBER(note));
    return between == line_notes.end() || *between >= line;
  }
  return false;
}

// Acts on the note INSN while the function's assembler code is written to
// FILE: aligns a loop's first label when optimizing, places profiling
// after the prologue, and for debugging output opens and closes block
// labels (growing pending_blocks as needed), tells the DWARF writer of the
// function's start and deleted labels, and writes line numbers that are not
// redundant. Does nothing when SCAN_ONLY is positive.
void scan_note(rtx insn, FILE *file, int optimize, int scan_only) {
  if (scan_only > 0) return;
  int kind = NOTE_LINE_NUMBER(insn);
  if (kind == NOTE_INSN_LOOP_BEG && optimize > 0) {
    rtx next = next_nonnote_insn(insn);
    if (next && GET_CODE(next) == CODE_LABEL && i386_align_loops)
      output_align(asm_out_file, 1 << i386_align_loops);
    return;
  }
  if (kind == NOTE_INSN_LOOP_END) return;
  if (kind == NOTE_INSN_PROLOGUE_END) {
    profile_after_prologue(file);
    return;
  }
  if (write_symbols == NO_DEBUG) return;
  if (kind == NOTE_INSN_FUNCTION_BEG) {
    if (write_symbols == DWARF_DEBUG) dwarfout_begin_function();
    return;
  }
  if (kind == NOTE_INSN_DELETED) return;
  end_app(file);
  if (kind == NOTE_INSN_BLOCK_BEG) {
    if (!block_notes_wanted()) return;
    if (block_depth == max_block_depth) {
      max_block_depth *= 2;
      pending_blocks = static_cast<int *>(
          xrealloc(pending_blocks, static_cast<size_t>(max_block_depth) * sizeof(int)));
    }
    pending_blocks[block_depth++] = next_block_index;
    high_block_linenum = final_last_linenum;
    if (write_symbols == DBX_DEBUG) std::fprintf(file, ".%s%d:\n", "LBB", next_block_index);
    if (write_symbols == DWARF_DEBUG && block_depth > 1) dwarfout_begin_block(next_block_index);
    next_block_index++;
  } else if (kind == NOTE_INSN_BLOCK_END) {
    if (!block_notes_wanted()) return;
    --block_depth;
    if (write_symbols == DBX_DEBUG && block_depth >= 0)
      std::fprintf(file, ".%s%d:\n", "LBE", pending_blocks[block_depth]);
    if (write_symbols == DWARF_DEBUG && block_depth > 0) dwarfout_end_block(pending_blocks[block_depth]);
  } else if (kind == NOTE_INSN_DELETED_LABEL) {
    if ((debug_info_level == 2 || debug_info_level == 3) && write_symbols == DWARF_DEBUG)
      dwarfout_label(insn);
  } else if (kind > 0) {
    if (!line_note_redundant(insn)) output_source_line(file, insn);
  }
}

void output_jump_table(rtx pattern, FILE *file) {
  end_app(file);
  int vec = GET_CODE(pattern) == ADDR_DIFF_VEC ? 1 : 0;
  for (int i = 0; i < XVECLEN(pattern, vec); i++) {
    int number = CODE_LABEL_NUMBER(XEXP(XVECEXP(pattern, vec, i), 0));
    if (vec == 0)
      std::fprintf(file, "%s %s%d\n", "\t.long", ".L", number);
    else
      std::fprintf(file, "\t.long _GLOBAL_OFFSET_TABLE_+[.-%s%d]\n", ".L", number);
  }
  function_section(current_function_decl);
}

void output_asm_statement(rtx insn, rtx body, int noperands, FILE *file) {
  std::vector<rtx> operands(static_cast<size_t>(noperands) + 1);
  begin_app(file);
  const char *templ = decode_asm_operands(body, operands.data(), nullptr, nullptr, nullptr);
  insn_noperands = noperands;
  this_is_asm_operands = insn;
  output_asm_insn(templ, operands.data());
  this_is_asm_operands = nullptr;
}

// Rewrites the subregs among the extracted operands to what they denote now.
void alter_operands(int code) {
  for (int i = 0; i < insn_n_operands[code]; i++) {
    rtx op = recog_operand[i];
    if (!op) continue;
    if (GET_CODE(op) == SUBREG)
      recog_operand[i] = alter_subreg(op);
    else if (GET_CODE(op) == PLUS || GET_CODE(op) == MULT)
      recog_operand[i] = walk_alter_subreg(op);
  }
  for (int i = 0; i < insn_n_dups[code]; i++) {
    rtx *loc = recog_dup_loc[i];
    if (!loc || !*loc) continue;
    if (GET_CODE(*loc) == SUBREG)
      *loc = alter_subreg(*loc);
    else if (GET_CODE(*loc) == PLUS || GET_CODE(*loc) == MULT)
      *loc = walk_alter_subreg(*loc);
  }
}

// final_scan_insn's part for an INSN, JUMP_INSN or CALL_INSN: writes its
// text (a jump table, inline assembly, a delay sequence, an asm with
// operands, or the pattern's template after peephole matching and the
// condition-code checks), unless SCAN_ONLY is above 0, and keeps cc_status,
// the profiling block state and the debugging writer's line up to date.
// Returns the element to continue with: normally the next one; the first
// insn of a split; or the compare before INSN when INSN's output function
// finds that compare was left out and needs it written after all.
rtx scan_real_insn(rtx insn, FILE *file, int optimize, int scan_only, int no_peepholes) {
  rtx body = PATTERN(insn);
  if (GET_CODE(body) == USE || GET_CODE(body) == CLOBBER) return NEXT_INSN(insn);

  if (rtx note = find_reg_note(insn, REG_CC_SETTER, nullptr)) {
    notice_update_cc(PATTERN(XEXP(note, 0)));
    cc_prev_status = cc_status;
  }

  if (jump_table_p(body)) {
    if (scan_only <= 0) output_jump_table(body, file);
    return NEXT_INSN(insn);
  }

  if (profile_block_flag && new_block) {
    new_block = 0;
    add_bb(file);
    clear_cc_status();
  }

  if (GET_CODE(body) == ASM_INPUT) {
    clear_cc_status();
    if (scan_only <= 0) {
      begin_app(file);
      std::fprintf(asm_out_file, "\t%s\n", XSTR(body, 0));
    }
    return NEXT_INSN(insn);
  }

  int noperands = asm_noperands(body);
  if (noperands >= 0) {
    clear_cc_status();
    if (scan_only <= 0) output_asm_statement(insn, body, noperands, file);
    return NEXT_INSN(insn);
  }

  if (scan_only <= 0) end_app(file);

  if (GET_CODE(body) == SEQUENCE) {
    final_sequence = body;
    rtx next = final_scan_insn(XVECEXP(body, 0, 0), file, 0, scan_only, 1);
    if (next != XVECEXP(body, 0, 1)) {
      final_sequence = nullptr;
      return next;
    }
    for (int i = 1; i < XVECLEN(body, 0); i++) {
      rtx element = XVECEXP(body, 0, i);
      rtx after = NEXT_INSN(element);
      do element = final_scan_insn(element, file, 0, scan_only, 1);
      while (element && element != after);
    }
    final_sequence = nullptr;
    if (GET_CODE(XVECEXP(body, 0, 0)) == CALL_INSN) clear_cc_status();
    return NEXT_INSN(insn);
  }

  if (optimize && GET_CODE(body) == SET && GET_CODE(SET_DEST(body)) == CC0 &&
      insn != last_ignored_compare) {
    rtx &src = SET_SRC(body);
    if (GET_CODE(src) == SUBREG) src = alter_subreg(src);
    if (GET_CODE(src) == COMPARE) {
      if (GET_CODE(XEXP(src, 0)) == SUBREG) XEXP(src, 0) = alter_subreg(XEXP(src, 0));
      if (GET_CODE(XEXP(src, 1)) == SUBREG) XEXP(src, 1) = alter_subreg(XEXP(src, 1));
    }
    if (((cc_status.value1 && rtx_equal_p(src, cc_status.value1)) ||
         (cc_status.value2 && rtx_equal_p(src, cc_status.value2))) &&
        !volatile_refs_p(body)) {
      last_ignored_compare = insn;
      return NEXT_INSN(insn);
    }
  }

  if (profile_block_flag && GET_CODE(insn) == JUMP_INSN) {
    rtx set = body;
    if (GET_CODE(set) == PARALLEL) set = XVECEXP(set, 0, 0);
    if (GET_CODE(set) == SET && GET_CODE(SET_SRC(set)) != LABEL_REF) new_block = 1;
  }

  if (cc_status.flags != 0 && GET_CODE(insn) == JUMP_INSN && GET_CODE(body) == SET &&
      SET_DEST(body) == pc_rtx && GET_CODE(SET_SRC(body)) == IF_THEN_ELSE &&
      GET_RTX_CLASS(GET_CODE(XEXP(SET_SRC(body), 0))) == '<' &&
      GET_CODE(XEXP(XEXP(SET_SRC(body), 0), 0)) == CC0 && scan_only >= 0) {
    int result = alter_cond(XEXP(SET_SRC(body), 0));
    if (result == 1)
      SET_SRC(body) = XEXP(SET_SRC(body), 1);
    else if (result == -1)
      SET_SRC(body) = XEXP(SET_SRC(body), 2);
    if (SET_SRC(body) == pc_rtx) {
      PUT_CODE(insn, NOTE);
      NOTE_LINE_NUMBER(insn) = NOTE_INSN_DELETED;
      NOTE_SOURCE_FILE(insn) = nullptr;
      return NEXT_INSN(insn);
    }
    if (GET_CODE(SET_SRC(body)) == RETURN) PATTERN(insn) = body = SET_SRC(body);
    if (result != 0) INSN_CODE(insn) = -1;
  }

  if (cc_status.flags != 0 && GET_CODE(body) == SET && comparison_code_p(GET_CODE(SET_SRC(body))) &&
      GET_CODE(XEXP(SET_SRC(body), 0)) == CC0) {
    int result = alter_cond(SET_SRC(body));
    if (result == 1)
      validate_change(insn, &SET_SRC(body), const_true_rtx, 0);
    else if (result == -1)
      validate_change(insn, &SET_SRC(body), const0_rtx, 0);
    else if (result == 2)
      INSN_CODE(insn) = -1;
  }

  if (optimize && !flag_no_peephole && !no_peepholes) peephole(insn);

  int code = recog_memoized(insn);
  if (code < 0) fatal_insn_not_found(insn);
  insn_extract(insn);
  alter_operands(code);
  if (!constrain_operands(code, 1)) fatal_insn_not_found(insn);

  cc_prev_status = cc_status;
  notice_update_cc(body);
  debug_insn = insn;
  final_insn = insn;

  const char *templ = insn_template[code];
  if (!templ) {
    templ = insn_outfun[code](recog_operand, insn);
    if (!templ) {
      rtx prev = prev_nonnote_insn(insn);
      if (prev != last_ignored_compare) std::abort();
      new_block = 0;
      return prev;
    }
  }

  if (templ[0] == '#' && templ[1] == '\0') {
    rtx first = try_split(body, insn, 0);
    if (first == insn && PATTERN(first) == body) std::abort();
    new_block = 0;
    return first;
  }

  if (scan_only <= 0) output_asm_insn(templ, recog_operand);
  debug_insn = nullptr;
  final_insn = nullptr;
  return NEXT_INSN(insn);
}

}  // namespace

void init_final(const char *) {
  next_block_index = 2;
  app_on = 0;
  max_block_depth = 20;
  pending_blocks = static_cast<int *>(xmalloc(20 * sizeof(int)));
  final_sequence = nullptr;
}

void final_block_counted() {
  new_block = 0;
  clear_cc_status();
}

void init_insn_lengths() { insn_lengths = nullptr; }
int get_attr_length(rtx) { return 0; }
void shorten_branches(rtx) {}

void final_start_function(rtx first, FILE *file, int) {
  block_depth = 0;
  this_is_asm_operands = nullptr;
  if (first && GET_CODE(first) == NOTE && NOTE_LINE_NUMBER(first) != NOTE_INSN_DELETED) {
    final_last_linenum = high_block_linenum = high_function_linenum = NOTE_LINE_NUMBER(first);
    output_source_line(file, first);
  }
  function_prologue(file, get_frame_size());
  profile_after_prologue(file);
  profile_label_no++;
  if (profile_block_flag) bb_func_label_num = add_bb_string(decl_printable_name(current_function_decl), 0);
}

void final(rtx first, FILE *file, int optimize, int scan_only) {
  last_ignored_compare = nullptr;
  new_block = 1;

  line_notes.clear();
  for (rtx insn = first; insn; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) > 0) line_notes.push_back(NOTE_LINE_NUMBER(insn));
  std::sort(line_notes.begin(), line_notes.end());
  line_notes.erase(std::unique(line_notes.begin(), line_notes.end()), line_notes.end());

  init_recog();
  clear_cc_status();

  for (rtx insn = first ? NEXT_INSN(first) : nullptr; insn;)
    insn = final_scan_insn(insn, file, optimize, scan_only, 0);

  if (profile_block_flag && new_block) add_bb(file);
}

rtx final_scan_insn(rtx insn, FILE *file, int optimize, int scan_only, int no_peepholes) {
  insn_counter++;
  if (INSN_DELETED_P(insn)) return NEXT_INSN(insn);
  switch (GET_CODE(insn)) {
    case NOTE:
      scan_note(insn, file, optimize, scan_only);
      break;
    case BARRIER:
      if (NEXT_INSN(insn) && i386_align_jumps) output_align(file, 1 << i386_align_jumps);
      break;
    case CODE_LABEL: {
      clear_cc_status();
      if (scan_only > 0) break;
      new_block = 1;
      if (write_symbols == DWARF_DEBUG && LABEL_NAME(insn)) dwarfout_label(insn);
      end_app(file);
      rtx next = NEXT_INSN(insn);
      if (next && GET_CODE(next) == JUMP_INSN && jump_table_p(PATTERN(next))) {
        function_section(current_function_decl);
        output_align(file, 4);
      }
      output_literal(file, ".L");
      output_decimal(file, CODE_LABEL_NUMBER(insn));
      output_literal(file, ":\n");
      break;
    }
    case INSN:
    case JUMP_INSN:
    case CALL_INSN:
      return scan_real_insn(insn, file, optimize, scan_only, no_peepholes);
    default:
      break;
  }
  return NEXT_INSN(insn);
}

void final_end_function(rtx first, FILE *file, int) {
  end_app(file);
  if (write_symbols == DWARF_DEBUG) dwarfout_end_function();
  rtx last = nullptr;
  for (rtx insn = first; insn; insn = NEXT_INSN(insn)) last = insn;
  if (last && GET_CODE(last) == NOTE) last = prev_nonnote_insn(last);
  if (!last || GET_CODE(last) != BARRIER) function_epilogue(file, get_frame_size());
  if (write_symbols == DWARF_DEBUG) dwarfout_end_epilogue();
  bb_func_label_num = -1;
}

void output_source_line(FILE *file, rtx note) {
  const char *filename = NOTE_SOURCE_FILE(note);
  if (profile_block_flag && filename != final_last_filename) bb_file_label_num = add_bb_string(filename, 1);
  final_last_filename = filename;
  final_last_linenum = NOTE_LINE_NUMBER(note);
  if (high_block_linenum < final_last_linenum) high_block_linenum = final_last_linenum;
  if (high_function_linenum < final_last_linenum) high_function_linenum = final_last_linenum;
  if (write_symbols == DBX_DEBUG) dbxout_source_line(file, filename, final_last_linenum);
  if (write_symbols == DWARF_DEBUG) dwarfout_line(filename, static_cast<unsigned>(final_last_linenum));
}

// Adjusts the condition COND of a jump or store-flag to what the condition
// code really holds (cc_status.flags: operands swapped, condition inverted,
// value known non-negative or non-positive, no carry, zero kept in the sign
// bit, unsigned only). Returns 1 or -1 when the condition is then known to
// be always true or always false, 2 when COND's code was changed, 0 when it
// stands. An ordered test of a value kept in the sign bit aborts.
int alter_cond(rtx cond) {
  int value = 0;
  int flags = cc_status.flags;
  auto set = [&](rtx_code c) {
    PUT_CODE(cond, c);
    value = 2;
  };
  if (flags & FINAL_CC_OPERANDS_SWAPPED) set(swap_condition(GET_CODE(cond)));
  if (flags & FINAL_CC_CONDITION_INVERTED) set(reverse_condition(GET_CODE(cond)));
  if (flags & FINAL_CC_VALUE_NOT_POSITIVE) {
    switch (GET_CODE(cond)) {
      case LE: case LEU: case GEU: return 1;
      case GT: case GTU: case LTU: return -1;
      case GE: set(EQ); break;
      case LT: set(NE); break;
      default: break;
    }
  }
  if (flags & FINAL_CC_VALUE_NOT_NEGATIVE) {
    switch (GET_CODE(cond)) {
      case GE: case GEU: return 1;
      case LT: case LTU: return -1;
      case GT: case GTU: set(NE); break;
      case LE: case LEU: set(EQ); break;
      default: break;
    }
  }
  if (flags & FINAL_CC_NO_CARRY_INFO) {
    switch (GET_CODE(cond)) {
      case GEU: return 1;
      case LTU: return -1;
      case GTU: set(NE); break;
      case LEU: set(EQ); break;
      default: break;
    }
  }
  if (flags & (FINAL_CC_ZERO_IN_NOT_SIGN | FINAL_CC_ZERO_IN_SIGN)) {
    bool in_sign = flags & FINAL_CC_ZERO_IN_SIGN;
    switch (GET_CODE(cond)) {
      case NE: set(in_sign ? GE : LT); break;
      case EQ: set(in_sign ? LT : GE); break;
      case GE: case GT: case LE: case LT: case GEU: case GTU: case LEU: case LTU: std::abort();
      default: break;
    }
  }
  if (flags & FINAL_CC_FORCE_UNSIGNED) {
    switch (GET_CODE(cond)) {
      case GT: set(GTU); break;
      case GE: set(GEU); break;
      case LE: set(LEU); break;
      case LT: set(LTU); break;
      default: break;
    }
  }
  return value;
}

namespace {
bool has_call(rtx first) {
  for (rtx insn = first; insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == CALL_INSN) return true;
    if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == SEQUENCE &&
        GET_CODE(XVECEXP(PATTERN(insn), 0, 0)) == CALL_INSN)
      return true;
  }
  return false;
}
}  // namespace

int leaf_function_p() {
  if (profile_flag || profile_block_flag) return 0;
  if (has_call(get_insns())) return 0;
  for (rtx link = current_function_epilogue_delay_list; link; link = XEXP(link, 1)) {
    rtx insn = XEXP(link, 0);
    if (GET_CODE(insn) == CALL_INSN) return 0;
    if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == SEQUENCE &&
        GET_CODE(XVECEXP(PATTERN(insn), 0, 0)) == CALL_INSN)
      return 0;
  }
  return 1;
}

}  // namespace compiler
