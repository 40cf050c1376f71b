// The flow analysis and the register statistics, below the passes that
// read them (the optimizer's combiner, CSE, loop and jump passes, the alias
// analysis, register allocation and reload): the register sets over all
// register numbers of a function, the basic blocks of the flow pass, the
// per-register statistics of the register scan and the life analysis, and
// the hard register the allocation gave each register number. The pass
// driver runs the register scan and the flow pass; register allocation
// runs the life analysis again without optimisation.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"

namespace compiler {

// ---------------------------------------------------------------------------
// Register sets: one bit per register number, hard and pseudo, in 32-bit
// words.  regset_size and regset_bytes follow max_regno of the function.

using regset = unsigned *;

struct sparse_regset;

// The hard registers' flags of the function.
using hard_reg_flags = char[FIRST_PSEUDO_REGISTER];

// The analyses that fill the record, as its mark names the last one.
enum class flow_pass : unsigned char { none, reg_scan, flow_analysis, stupid_life_analysis };

// The results of the register scan, the flow pass and the life analysis,
// and the allocation's hard registers: one record, flow_info, whose fields
// (compiler/core/flow_results.def) the passes use by their names. It holds
// one function's results: the pass driver clears it when a function's
// compilation starts and when it ends, each analysis marks it with the
// function and itself (note_flow_results), and the passes that read it
// check first that it was computed for the function being compiled
// (check_flow_results). Between functions every field is null or zero.
struct flow_results {
#define FLOW_RESULT(TYPE, NAME) TYPE NAME{};
#include "compiler/core/flow_results.def"
  // The FUNCTION_DECL whose insns the record describes, and the analysis
  // that wrote it last (flow_pass::none while it is clear).
  tree function = nullptr;
  flow_pass computed_by = flow_pass::none;
};
extern flow_results flow_info;

#define FLOW_RESULT(TYPE, NAME) inline TYPE &NAME = flow_info.NAME;
#include "compiler/core/flow_results.def"

// Empties the record (every table null, every count zero, no mark).
void clear_flow_results();
// Marks the record as computed by PASS for the function being compiled.
void note_flow_results(flow_pass pass);
// The check of a pass that reads the record (READER names it): an internal
// error unless an analysis computed it for the function being compiled.
void check_flow_results(const char *reader);

inline bool REGNO_REG_SET_P(const unsigned *set, int regno) {
  return (set[regno / 32] >> (regno % 32)) & 1u;
}
inline void SET_REGNO_REG_SET(regset set, int regno) { set[regno / 32] |= 1u << (regno % 32); }
inline void CLEAR_REGNO_REG_SET(regset set, int regno) { set[regno / 32] &= ~(1u << (regno % 32)); }

// Calls f (regno) for every register of SET from FROM on, in ascending
// order; a word without members costs one test, so a sparse set of many
// registers is walked in time of its words, not its registers.
template <class F>
void for_each_reg_in_set(const unsigned *set, int from, F f) {
  for (int w = from / 32; w < regset_size; w++) {
    unsigned bits = set[w];
    if (w == from / 32) bits &= ~0u << (from % 32);
    for (; bits; bits &= bits - 1) f(w * 32 + std::countr_zero(bits));
  }
}

// A register set kept as its nonzero words in increasing word order, for
// the sets of every basic block: each holds few of a large function's
// registers, and dense sets for every block would take the blocks times the
// registers.
struct sparse_regset {
  std::vector<std::pair<int, unsigned>> words;

  // The first word at or after word number j.
  template <class It>
  static It find_in(It begin, It end, int j) {
    return std::lower_bound(begin, end, j, [](const std::pair<int, unsigned> &w, int k) { return w.first < k; });
  }
  auto find(int j) const { return find_in(words.begin(), words.end(), j); }
  auto find(int j) { return find_in(words.begin(), words.end(), j); }
  unsigned word(int j) const {
    auto it = find(j);
    return it != words.end() && it->first == j ? it->second : 0;
  }
  void set_bit(int regno) {
    int j = regno / 32;
    unsigned bit = 1u << (regno % 32);
    auto it = find(j);
    if (it != words.end() && it->first == j)
      it->second |= bit;
    else
      words.insert(it, {j, bit});
  }
  void clear_bit(int regno) {
    int j = regno / 32;
    auto it = find(j);
    if (it == words.end() || it->first != j) return;
    it->second &= ~(1u << (regno % 32));
    if (!it->second) words.erase(it);
  }
  // The set becomes the dense set of regset_size words.
  void assign_dense(const unsigned *dense) {
    words.clear();
    for (int j = 0; j < regset_size; j++)
      if (dense[j]) words.emplace_back(j, dense[j]);
  }
  // Writes the set as a dense set of regset_size words.
  void to_dense(unsigned *dense) const {
    std::memset(dense, 0, static_cast<size_t>(regset_bytes));
    for (const auto &[j, w] : words) dense[j] = w;
  }
  // Adds the registers of another sparse set.
  void ior(const sparse_regset &other) {
    std::vector<std::pair<int, unsigned>> merged;
    merged.reserve(words.size() + other.words.size());
    size_t a = 0, b = 0;
    while (a < words.size() || b < other.words.size()) {
      if (b == other.words.size() || (a < words.size() && words[a].first < other.words[b].first)) {
        merged.push_back(words[a++]);
      } else if (a == words.size() || other.words[b].first < words[a].first) {
        merged.push_back(other.words[b++]);
      } else {
        merged.emplace_back(words[a].first, words[a].second | other.words[b].second);
        a++;
        b++;
      }
    }
    words.swap(merged);
  }
};

inline bool REGNO_REG_SET_P(const sparse_regset &set, int regno) { return (set.word(regno / 32) >> (regno % 32)) & 1u; }
inline void SET_REGNO_REG_SET(sparse_regset &set, int regno) { set.set_bit(regno); }
inline void CLEAR_REGNO_REG_SET(sparse_regset &set, int regno) { set.clear_bit(regno); }

template <class F>
void for_each_reg_in_set(const sparse_regset &set, int from, F f) {
  for (const auto &[w, word] : set.words) {
    if (w < from / 32) continue;
    unsigned bits = word;
    if (w == from / 32) bits &= ~0u << (from % 32);
    for (; bits; bits &= bits - 1) f(w * 32 + std::countr_zero(bits));
  }
}

// The hard register set holding regno alone, and the one holding the
// registers a value of mode takes from regno (those below the pseudos).
constexpr HARD_REG_SET hard_reg_bit(int regno) { return 1u << static_cast<unsigned>(regno); }
inline HARD_REG_SET hard_reg_run(int regno, machine_mode mode) {
  HARD_REG_SET run = 0;
  for (int j = hard_regno_nregs(regno, mode) - 1; j >= 0; j--)
    if (regno + j < FIRST_PSEUDO_REGISTER) run |= hard_reg_bit(regno + j);
  return run;
}

// Points entry i of vector at space plus i sets of bytes_per_set bytes.
void init_regset_vector(regset *vector, unsigned *space, int count, int bytes_per_set);

// ---------------------------------------------------------------------------
// Basic blocks (flow pass).

// A label's chain of references, ending at the label itself, and the two
// spare slots of a LABEL_REF that link it into the chain.  The chains are
// kept beside the labels: a CODE_LABEL's last slot is its use count, which
// the jump optimizer keeps.  A label without a chain has an empty one.
rtx &LABEL_REFS(rtx label);
// Forgets every chain (the flow pass starts each function with this).
void clear_label_refs();
inline rtx &LABEL_NEXTREF(rtx ref) { return XEXP(ref, 1); }
inline rtx &CONTAINING_INSN(rtx ref) { return XEXP(ref, 2); }

// Whether the function has labels that a call may reach outside the jumps:
// the handlers of exception regions (their labels are forced and
// preserved) and the labels of nonlocal gotos.
bool function_has_call_targets();
// Whether LABEL is reached from the blocks of label_reaching_calls.
bool reached_by_calls(rtx label);
// The registers live where a call may land other than by returning: at the
// start of a block headed by a label of labels_reached_by_calls_list (an
// exception handler, a nonlocal-goto label). One flag per register number
// below max_regno; empty when no call lands anywhere else.
std::vector<char> live_where_calls_land();

void find_basic_blocks(rtx f, rtx nonlocal_labels);
void mark_label_ref(rtx x, rtx insn, int checkdup);
int uses_reg_or_mem(rtx x);
// Whether a jump's pattern jumps through a register or memory (a computed
// jump: not a dispatch table's, which names its labels).
bool computed_jump_p(rtx pattern);
// A fresh LABEL_REF to label, for the reference chains.
rtx new_label_ref(rtx label);
rtx flow_delete_insn(rtx insn);

// ---------------------------------------------------------------------------
// Register statistics.

// The 16-bit counters stop at their largest value instead of wrapping, so
// a register set or dying very often is never taken for one set or dying
// once.
inline void count_up(short &counter) {
  if (counter < 32767) counter++;
}

void reg_scan_mark_refs(rtx x, rtx insn, int note_flag);

// ---------------------------------------------------------------------------
// Life analysis.

void allocate_for_life_analysis();
void life_analysis(rtx f, int nregs);
void propagate_block(regset old, rtx first, rtx last, int final, regset significant, int block);
int insn_dead_p(rtx x, regset needed, int call_ok);
int libcall_dead_p(rtx x, regset needed, rtx note, rtx insn);
void mark_set_regs(regset needed, regset dead, rtx x, rtx insn, regset significant);
void mark_set_1(regset needed, regset dead, rtx x, rtx insn, regset significant);
void mark_used_regs(regset needed, regset live, rtx x, int final, rtx insn);
// Whether REGNO may be used before it is set: live at the function's start
// (never for global registers; 0 before flow analysis has run).
int regno_uninitialized(int regno);
// Whether REGNO, live across a setjmp, may have its value changed by a
// longjmp back: set more than once or live at the function's start.
int regno_clobbered_at_setjmp(int regno);
// The one MEM of x addressed by reg (plus plusconst), const1_rtx when reg
// is used otherwise or in two such MEMs, null when x does not mention it.
rtx find_use_as_address(rtx x, rtx reg, int plusconst);

// ---------------------------------------------------------------------------
// The passes of the analysis, as the pass driver runs them, and the flow dump.

// Fills regno_first_uid, regno_last_uid, regno_last_note_uid, reg_n_sets,
// regno_pointer_flag and max_parallel for INSNS (tables kept when REPEAT).
void reg_scan(rtx insns, int nregs, int repeat);
// Finds the basic blocks of INSNS and runs life_analysis on them; dumps to
// FILE when given.
void flow_analysis(rtx insns, int nregs, FILE *file);
// The flow dump: per-register counts and classes, per-block extents and lives.
void dump_flow_info(FILE *file);

}  // namespace compiler
