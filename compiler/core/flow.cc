// The flow pass: divides the insn chain into basic blocks, deletes the
// blocks that control cannot reach, records the jumps to every label, and
// runs the register life analysis over the blocks.  Also the dump of the
// register statistics and the blocks.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/flow.h"
#include "compiler/core/upcalls.h"

namespace compiler {

flow_results flow_info;

void clear_flow_results() { flow_info = flow_results{}; }

void note_flow_results(flow_pass pass) {
  flow_info.function = current_function_decl;
  flow_info.computed_by = pass;
}

void check_flow_results(const char *reader) {
  if (flow_info.computed_by == flow_pass::none || flow_info.function != current_function_decl)
    fatal("internal error--%s reads the register statistics of another function", reader);
}

bool reached_by_calls(rtx label) {
  if (label_reaching_calls.empty() || GET_CODE(label) != CODE_LABEL || INSN_UID(label) == 0) return false;
  for (rtx x = labels_reached_by_calls_list; x; x = XEXP(x, 1))
    if (XEXP(x, 0) == label) return true;
  return false;
}

bool function_has_call_targets() {
  if (nonlocal_label_rtx_list()) return true;
  for (rtx x = forced_labels; x; x = XEXP(x, 1))
    if (LABEL_PRESERVE_P(XEXP(x, 0))) return true;
  return false;
}

std::vector<char> live_where_calls_land() {
  std::vector<char> live;
  if (label_reaching_calls.empty() || basic_block_live_at_start == nullptr) return live;
  live.assign(static_cast<size_t>(max_regno), 0);
  for (rtx x = labels_reached_by_calls_list; x; x = XEXP(x, 1))
    for (int b = 0; b < n_basic_blocks; b++)
      if (basic_block_head[b] == XEXP(x, 0))
        for_each_reg_in_set(basic_block_live_at_start[b], 0, [&live](int r) {
          if (r < max_regno) live[static_cast<size_t>(r)] = 1;
        });
  return live;
}

namespace {

// The live bytes of find_basic_blocks, through which mark_label_ref makes
// the block of a referenced label live.
char *block_live_static;

// The number of block slots flow_analysis allocated.
int block_capacity;

// Whether an element starts a block, given the code of the last element
// before it that is not a note.
bool starts_block(rtx insn, rtx_code prev_code, bool have_nonlocal_labels) {
  rtx_code code = GET_CODE(insn);
  if (code == CODE_LABEL) return true;
  if (!real_insn_p(insn)) return false;
  return prev_code == JUMP_INSN || prev_code == BARRIER ||
         (prev_code == CALL_INSN && have_nonlocal_labels);
}

// The block of the insn that contains a label reference, or -1 when that
// insn is no longer numbered.
int block_of(rtx insn) {
  int uid = INSN_UID(insn);
  if (uid < 0 || uid > max_uid_for_flow) return -1;
  int b = uid_block_number[uid];
  return b < n_basic_blocks ? b : -1;
}

// The reference chains of the labels, kept apart from the labels (whose
// last slot holds their use count): found by the label's number counted
// from the function's first (so the table grows with the function's labels,
// not its insns), with a table by label for a label outside that range or
// that meets another at the same place (one of an enclosing function).
struct label_chain {
  rtx label;
  rtx head;
};

std::vector<label_chain> &label_chains_by_number() {
  static std::vector<label_chain> chains;
  return chains;
}

std::unordered_map<rtx, rtx> &other_label_chains() {
  static std::unordered_map<rtx, rtx> chains;
  return chains;
}

}  // namespace

rtx new_label_ref(rtx label) {
  rtx ref = rtx_alloc(LABEL_REF);
  XEXP(ref, 0) = label;
  return ref;
}

bool computed_jump_p(rtx pattern) {
  if (GET_CODE(pattern) == SET)
    return GET_CODE(SET_DEST(pattern)) == PC && uses_reg_or_mem(SET_SRC(pattern));
  if (GET_CODE(pattern) != PARALLEL) return false;
  for (int i = 0; i < XVECLEN(pattern, 0); i++) {
    rtx elt = XVECEXP(pattern, 0, i);
    if (GET_CODE(elt) == USE && GET_CODE(XEXP(elt, 0)) == LABEL_REF) return false;
  }
  for (int i = 0; i < XVECLEN(pattern, 0); i++) {
    rtx elt = XVECEXP(pattern, 0, i);
    if (GET_CODE(elt) == SET && GET_CODE(SET_DEST(elt)) == PC && uses_reg_or_mem(SET_SRC(elt)))
      return true;
  }
  return false;
}

rtx &LABEL_REFS(rtx label) {
  int number = GET_CODE(label) == CODE_LABEL ? CODE_LABEL_NUMBER(label) - get_first_label_num() : -1;
  if (number >= 0) {
    auto &chains = label_chains_by_number();
    auto at = static_cast<size_t>(number);
    if (at >= chains.size()) chains.resize(std::max(at + 1, chains.size() * 2), label_chain{nullptr, nullptr});
    label_chain &c = chains[at];
    if (!c.label) c = {label, label};
    if (c.label == label) return c.head;
  }
  return other_label_chains().try_emplace(label, label).first->second;
}

void clear_label_refs() {
  label_chains_by_number().assign(label_chains_by_number().size(), label_chain{nullptr, nullptr});
  other_label_chains().clear();
}

rtx flow_delete_insn(rtx insn) {
  rtx prev = PREV_INSN(insn);
  rtx next = NEXT_INSN(insn);
  NEXT_INSN(prev) = next;
  PREV_INSN(next) = prev;
  return next;
}

int uses_reg_or_mem(rtx x) {
  rtx_code code = GET_CODE(x);
  if (code == REG) return 1;
  if (code == MEM) {
    rtx addr = XEXP(x, 0);
    return !(GET_CODE(addr) == SYMBOL_REF && RTX_UNCHANGING_P(addr));
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i) && uses_reg_or_mem(XEXP(x, i))) return 1;
    if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (uses_reg_or_mem(XVECEXP(x, i, j))) return 1;
  }
  return 0;
}

void mark_label_ref(rtx x, rtx insn, int checkdup) {
  if (x == nullptr) return;
  rtx_code code = GET_CODE(x);
  if (code == LABEL_REF) {
    rtx label = XEXP(x, 0);
    if (GET_CODE(label) != CODE_LABEL) fatal_insn("label reference to an insn that is not a label:", label);
    if (INSN_UID(label) == 0) return;
    CONTAINING_INSN(x) = insn;
    if (checkdup)
      for (rtx y = LABEL_REFS(label); y != label; y = LABEL_NEXTREF(y))
        if (CONTAINING_INSN(y) == insn) return;
    LABEL_NEXTREF(x) = LABEL_REFS(label);
    LABEL_REFS(label) = x;
    if (INSN_UID(label) <= max_uid_for_flow && uid_block_number[INSN_UID(label)] >= 0)
      block_live_static[uid_block_number[INSN_UID(label)]] = 1;
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') mark_label_ref(XEXP(x, i), insn, 0);
    if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++) mark_label_ref(XVECEXP(x, i, j), insn, 1);
  }
}

namespace {

// The state of one pass of find_basic_blocks: which blocks are live and
// which of those have had their successors marked, and the labels whose
// value an insn takes. Each step of the pass is a function of the record.
struct block_scan {
  rtx f;
  rtx nonlocal_labels;
  std::vector<char> block_live;
  std::vector<char> block_marked;
  std::vector<rtx> label_value_list;

  block_scan(rtx f_, rtx nonlocal_labels_)
      : f(f_),
        nonlocal_labels(nonlocal_labels_),
        block_live(static_cast<size_t>(n_basic_blocks) + 1, 0),
        block_marked(static_cast<size_t>(n_basic_blocks) + 1, 0) {
    block_live_static = block_live.data();
    if (n_basic_blocks > 0) block_live[0] = 1;
  }

  void number_blocks(bool first_pass);
  void make_label_live(rtx label);
  void mark_label_values_live();
  void find_drops_in();
  void add_computed_jumps();
  void mark_reachable();
  void keep_label_only_blocks();
  int delete_unreachable_blocks();
};

// Number the blocks and find their heads, ends and loop depths.
void block_scan::number_blocks(bool first_pass) {
  int block = -1;
  int depth = 1;
  rtx_code prev_code = JUMP_INSN;
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    rtx_code code = GET_CODE(insn);
    if (code == NOTE) {
      if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_BEG) depth++;
      else if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_LOOP_END) depth--;
    } else if (starts_block(insn, prev_code, nonlocal_labels != nullptr)) {
      block++;
      if (block >= block_capacity) fatal_insn("more basic blocks than flow analysis counted:", insn);
      basic_block_head[block] = basic_block_end[block] = insn;
      basic_block_loop_depth[block] = static_cast<short>(depth);
      if (code == CODE_LABEL) {
        LABEL_REFS(insn) = insn;
        if (rtx_flag(insn, RTX_S_FLAG)) block_live[block] = 1;
      }
    } else if (real_insn_p(insn)) {
      basic_block_end[block] = insn;
      basic_block_loop_depth[block] = static_cast<short>(depth);
    }
    if (real_insn_p(insn))
      for (rtx note = REG_NOTES(insn); note; note = XEXP(note, 1))
        if (REG_NOTE_KIND(note) == REG_LABEL) label_value_list.insert(label_value_list.begin(), XEXP(note, 0));
    uid_block_number[INSN_UID(insn)] = block;
    if (code != NOTE) prev_code = code;
  }
  if (first_pass && block + 1 != n_basic_blocks) fatal_insn("basic blocks miscounted in the chain from:", f);
  n_basic_blocks = block + 1;
}

void block_scan::make_label_live(rtx label) {
  if (GET_CODE(label) != CODE_LABEL || INSN_UID(label) == 0 || INSN_UID(label) > max_uid_for_flow) return;
  int b = uid_block_number[INSN_UID(label)];
  if (b >= 0) block_live[b] = 1;
}

// The blocks of labels whose value is taken or that must be kept are live.
void block_scan::mark_label_values_live() {
  for (rtx label : label_value_list) make_label_live(label);
  for (rtx x = forced_labels; x; x = XEXP(x, 1)) make_label_live(XEXP(x, 0));
}

void block_scan::find_drops_in() {
  for (int i = 0; i < n_basic_blocks; i++) {
    rtx p = PREV_INSN(basic_block_head[i]);
    while (p && GET_CODE(p) == NOTE) p = PREV_INSN(p);
    basic_block_drops_in[i] = p && GET_CODE(p) != BARRIER;
  }
}

// Computed jumps may reach every label whose value is taken; calls may
// reach every nonlocal-goto label, which is then live when there is a call.
void block_scan::add_computed_jumps() {
  labels_reached_by_calls_list = nonlocal_labels;
  label_reaching_calls.clear();
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == JUMP_INSN && computed_jump_p(PATTERN(insn))) {
      for (rtx label : label_value_list) mark_label_ref(new_label_ref(label), insn, 0);
      for (rtx x = forced_labels; x; x = XEXP(x, 1)) mark_label_ref(new_label_ref(XEXP(x, 0)), insn, 0);
    }
    if (GET_CODE(insn) == CALL_INSN && nonlocal_labels) label_reaching_calls.push_back(insn);
  }
  if (label_reaching_calls.empty()) return;
  for (rtx x = nonlocal_labels; x; x = XEXP(x, 1)) {
    rtx label = XEXP(x, 0);
    if (GET_CODE(label) != CODE_LABEL) fatal_insn("label reference to an insn that is not a label:", label);
    if (INSN_UID(label) != 0 && INSN_UID(label) <= max_uid_for_flow && uid_block_number[INSN_UID(label)] >= 0)
      block_live[static_cast<size_t>(uid_block_number[INSN_UID(label)])] = 1;
  }
}

// Reachability.
void block_scan::mark_reachable() {
  for (bool something_marked = true; something_marked;) {
    something_marked = false;
    for (int i = 0; i < n_basic_blocks; i++) {
      if (!block_live[i] || block_marked[i]) continue;
      block_marked[i] = 1;
      something_marked = true;
      if (i + 1 < n_basic_blocks && basic_block_drops_in[i + 1]) block_live[i + 1] = 1;
      rtx end = basic_block_end[i];
      if (GET_CODE(end) == JUMP_INSN) mark_label_ref(PATTERN(end), end, 0);
    }
  }
}

// A live block that nothing jumps to or drops into starts with a label
// whose value is taken; treat it as reached from the block before.
void block_scan::keep_label_only_blocks() {
  for (int i = 1; i < n_basic_blocks; i++) {
    rtx head = basic_block_head[i];
    if (block_live[i] && !basic_block_drops_in[i] && GET_CODE(head) == CODE_LABEL &&
        LABEL_REFS(head) == head && !reached_by_calls(head))
      basic_block_drops_in[i] = 1;
  }
}

// Deletes the insns of the blocks not reached; returns how many blocks
// went.
int block_scan::delete_unreachable_blocks() {
  int deleted = 0;
  for (int i = 0; i < n_basic_blocks; i++) {
    if (block_live[i]) continue;
    deleted++;
    rtx head = basic_block_head[i];
    rtx end = basic_block_end[i];
    if (head != end) {
      for (rtx insn = NEXT_INSN(head); insn != end;) {
        if (GET_CODE(insn) == BARRIER) fatal_insn("barrier inside a basic block:", insn);
        if (GET_CODE(insn) == NOTE) insn = NEXT_INSN(insn);
        else insn = flow_delete_insn(insn);
      }
    }
    for (rtx x : {head, end}) {
      if (GET_CODE(x) == BARRIER) fatal_insn("barrier inside a basic block:", x);
      if (GET_CODE(x) != NOTE) turn_into_deleted_note(x);
    }
    if (NEXT_INSN(end) && GET_CODE(NEXT_INSN(end)) == BARRIER) delete_insn(NEXT_INSN(end));

    // A jump around the deleted block to the next live one is useless.
    if (i > 0 && block_live[i - 1]) {
      rtx jump = basic_block_end[i - 1];
      int next_live = i + 1;
      while (next_live < n_basic_blocks && !block_live[next_live]) next_live++;
      if (next_live < n_basic_blocks && GET_CODE(jump) == JUMP_INSN && simplejump_p(jump)) {
        rtx label = XEXP(SET_SRC(PATTERN(jump)), 0);
        if (INSN_UID(label) != 0 && INSN_UID(label) <= max_uid_for_flow && uid_block_number[INSN_UID(label)] == next_live) {
          turn_into_deleted_note(jump);
          rtx barrier = NEXT_INSN(jump);
          if (barrier == nullptr || GET_CODE(barrier) != BARRIER)
            fatal_insn("simple jump without a barrier after it:", jump);
          delete_insn(barrier);
        }
      }
    }
  }
  return deleted;
}

}  // namespace

void find_basic_blocks(rtx f, rtx nonlocal_labels) {
  bool first_pass = true;
  for (;;) {
    block_scan scan(f, nonlocal_labels);
    scan.number_blocks(first_pass);
    scan.mark_label_values_live();
    scan.find_drops_in();
    if (n_basic_blocks == 0) return;
    scan.add_computed_jumps();
    scan.mark_reachable();
    scan.keep_label_only_blocks();
    int deleted = scan.delete_unreachable_blocks();
    if (!first_pass || deleted <= 200) return;
    n_basic_blocks -= deleted;
    first_pass = false;
  }
}

namespace {

// The labels a call may reach: the nonlocal-goto labels, and the labels of
// exception regions (forced and preserved), since any call inside a region
// may throw to its handler. Values the handler reads then stay live across
// the calls that precede it.
rtx labels_reached_by_calls() {
  rtx labels = nonlocal_label_rtx_list();
  for (rtx x = forced_labels; x; x = XEXP(x, 1))
    if (LABEL_PRESERVE_P(XEXP(x, 0))) labels = gen_rtx(EXPR_LIST, VOIDmode, XEXP(x, 0), labels);
  return labels;
}

}  // namespace

void flow_analysis(rtx f, int nregs, FILE *file) {
  note_flow_results(flow_pass::flow_analysis);
  rtx nonlocal_labels = labels_reached_by_calls();
  clear_label_refs();
  elim_reg_set = 0;
  for (const register_elimination &e : eliminable_regs) elim_reg_set |= 1u << e.from;

  // Count the blocks and find the largest uid.
  max_uid_for_flow = 0;
  int count = 0;
  rtx_code prev_code = JUMP_INSN;
  for (rtx insn = f; insn; insn = NEXT_INSN(insn)) {
    if (INSN_UID(insn) > max_uid_for_flow) max_uid_for_flow = INSN_UID(insn);
    if (starts_block(insn, prev_code, nonlocal_labels != nullptr)) count++;
    if (GET_CODE(insn) != NOTE) prev_code = GET_CODE(insn);
  }
  n_basic_blocks = count;
  block_capacity = count;
  basic_block_head = reinterpret_cast<rtx *>(oballoc(count * static_cast<int>(sizeof(rtx))));
  basic_block_end = reinterpret_cast<rtx *>(oballoc(count * static_cast<int>(sizeof(rtx))));

  std::vector<int> block_numbers(static_cast<size_t>(max_uid_for_flow) + 1, -1);
  std::vector<char> drops_in(static_cast<size_t>(count) + 1, 0);
  std::vector<short> loop_depths(static_cast<size_t>(count) + 1, 1);
  std::vector<char> volatile_flags(static_cast<size_t>(max_uid_for_flow) + 1, 0);
  uid_block_number = block_numbers.data();
  basic_block_drops_in = drops_in.data();
  basic_block_loop_depth = loop_depths.data();
  uid_volatile = volatile_flags.data();

  find_basic_blocks(f, nonlocal_labels);
  life_analysis(f, nregs);
  if (file) dump_flow_info(file);

  uid_block_number = nullptr;
  basic_block_drops_in = nullptr;
  basic_block_loop_depth = nullptr;
  uid_volatile = nullptr;
}

// Writes the dump of flow analysis to FILE: for every referenced pseudo its
// reference, death and call counts, block, size and preferred classes (from
// the reg_* tables), then each basic block's extent, predecessors (when
// uid_block_number is still set) and registers live at its start.
void dump_flow_info(FILE *file) {
  std::fprintf(file, "%d registers.\n", max_regno);
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    if (reg_n_refs[i] == 0) continue;
    std::fprintf(file, "\nRegister %d used %d times across %d insns", i, reg_n_refs[i], reg_live_length[i]);
    if (reg_basic_block[i] >= 0) std::fprintf(file, " in block %d", reg_basic_block[i]);
    if (reg_n_deaths[i] != 1) std::fprintf(file, "; dies in %d places", reg_n_deaths[i]);
    if (reg_n_calls_crossed[i] == 1) std::fprintf(file, "; crosses 1 call");
    else if (reg_n_calls_crossed[i] != 0) std::fprintf(file, "; crosses %d calls", reg_n_calls_crossed[i]);
    rtx reg = regno_reg_rtx ? regno_reg_rtx[i] : nullptr;
    if (reg && GET_MODE_SIZE(GET_MODE(reg)) != UNITS_PER_WORD)
      std::fprintf(file, "; %d bytes", GET_MODE_SIZE(GET_MODE(reg)));
    reg_class p = reg_preferred_class(i);
    reg_class a = reg_alternate_class(i);
    if (p == GENERAL_REGS && a == ALL_REGS) {
    } else if (a == ALL_REGS || p == ALL_REGS) {
      std::fprintf(file, "; pref %s", reg_class_names[p]);
    } else if (a == NO_REGS) {
      std::fprintf(file, "; %s or none", reg_class_names[p]);
    } else {
      std::fprintf(file, "; pref %s, else %s", reg_class_names[p], reg_class_names[a]);
    }
    if (regno_pointer_flag && i < regno_pointer_flag_length && regno_pointer_flag[i])
      std::fprintf(file, "; pointer");
    std::fprintf(file, ".\n");
  }
  std::fprintf(file, "\n%d basic blocks.\n", n_basic_blocks);
  for (int i = 0; i < n_basic_blocks; i++) {
    rtx head = basic_block_head[i];
    std::fprintf(file, "\nBasic block %d: first insn %d, last %d.\n", i, INSN_UID(head),
                 INSN_UID(basic_block_end[i]));
    if (uid_block_number) {
      std::fprintf(file, "Reached from blocks: ");
      if (GET_CODE(head) == CODE_LABEL) {
        for (rtx ref = LABEL_REFS(head); ref != head; ref = LABEL_NEXTREF(ref))
          std::fprintf(file, " %d", block_of(CONTAINING_INSN(ref)));
        if (reached_by_calls(head))
          for (auto call = label_reaching_calls.rbegin(); call != label_reaching_calls.rend(); ++call)
            std::fprintf(file, " %d", block_of(*call));
      }
      if (basic_block_drops_in[i]) std::fprintf(file, " previous");
    }
    std::fprintf(file, "\nRegisters live at start:");
    for_each_reg_in_set(basic_block_live_at_start[i], 0, [file](int r) {
      if (r < max_regno) std::fprintf(file, " %d", r);
    });
    std::fprintf(file, "\n");
  }
  std::fprintf(file, "\n");
}

}  // namespace compiler
