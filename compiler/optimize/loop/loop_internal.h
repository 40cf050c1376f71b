// State shared by the files of the loop optimizer: the loop-wide tables of
// one loop_optimize call, the facts of the loop being processed, and the
// induction-variable records. It lives in a namespace of its own: CSE and
// the combiner keep tables of the same names.
#pragma once

#include <cstdio>
#include <deque>
#include <vector>

#include "compiler/core/rtl.h"
#include "compiler/optimize/loop/loop.h"
#include "compiler/core/flow.h"

namespace compiler::loop {

// Stores of a loop tracked one by one; more make every location suspect.
constexpr int NUM_STORES = 20;
// Set counts saturate here.
constexpr int SET_COUNT_LIMIT = 127;

// A table indexed by register number whose storage serves loop after loop:
// every entry starts empty (the value T{}), the entries a loop sets are
// listed, and release puts just those back, so that a loop costs what its
// own registers cost rather than the function's number of registers.
template <class T>
class reused_reg_table {
 public:
  // The table of nregs entries, every one empty.
  T *take(int nregs) {
    if (entries_.size() < static_cast<size_t>(nregs)) entries_.resize(static_cast<size_t>(nregs), T{});
    return entries_.data();
  }
  T get(int regno) const { return entries_[static_cast<size_t>(regno)]; }
  void set(int regno, T value) {
    T &entry = entries_[static_cast<size_t>(regno)];
    if (entry == T{}) set_regnos_.push_back(regno);
    entry = value;
  }
  void release() {
    for (int regno : set_regnos_) entries_[static_cast<size_t>(regno)] = T{};
    set_regnos_.clear();
  }
  // Gives the storage back once the function's loops are done.
  void free_storage() {
    std::vector<T>().swap(entries_);
    std::vector<int>().swap(set_regnos_);
  }

 private:
  std::vector<T> entries_;
  std::vector<int> set_regnos_;
};

// ---------------------------------------------------------------------------
// Tables of one loop_optimize call.

// The register maps reused from loop to loop: the last set of each register
// while the sets are counted, the replacements of moved registers and
// whether they moved, the replacements of reduced induction variables.
extern reused_reg_table<rtx> last_set_table, moved_reg_map, reduced_reg_map;
extern reused_reg_table<char> already_moved_table;
// Gives back the storage of the set counts kept from loop to loop.
void free_loop_reg_counts();

extern FILE *loop_dump_stream;
// Writes text, or one number through format, to the loop dump when there is one.
inline void loop_dump(const char *text) {
  if (loop_dump_stream) std::fputs(text, loop_dump_stream);
}
inline void loop_dump(const char *format, int value) {
  if (loop_dump_stream) std::fprintf(loop_dump_stream, format, value);
}
extern int max_loop_num;
extern int max_uid_for_loop;
extern int max_luid;
extern int max_reg_before_loop;
extern int *uid_luid;
extern int *uid_loop_num;
extern rtx *loop_number_loop_starts;
extern rtx *loop_number_loop_ends;
extern int *loop_outer_loop;
extern char *loop_invalid;
extern rtx *loop_number_exit_labels;
extern int *loop_number_exit_count;
extern char *moved_once;
// The function has labels a call may reach (exception handlers, nonlocal
// labels): each call in a loop counts as an exit of every loop around it.
extern bool calls_reach_handlers;

// The number of exits of the loop that starts at the note loop_start.
inline int loop_exit_count(rtx loop_start) { return loop_number_exit_count[uid_loop_num[INSN_UID(loop_start)]]; }

// The linear position of an insn the pass did not make.
int INSN_LUID(rtx insn);
// The insn was made by the loop optimizer (it has no linear position).
inline bool made_by_loop_p(rtx insn) { return INSN_UID(insn) >= max_uid_for_loop; }
inline int REGNO_FIRST_LUID(int regno) { return uid_luid[regno_first_uid[regno]]; }
inline int REGNO_LAST_LUID(int regno) { return uid_luid[regno_last_uid[regno]]; }

// The label reference leaves its loop (flag of a label_ref).
inline bool LABEL_OUTSIDE_LOOP_P(const rtx_def *x) { return rtx_flag(x, RTX_S_FLAG); }
inline void SET_LABEL_OUTSIDE_LOOP_P(rtx x, bool on) { set_rtx_flag(x, RTX_S_FLAG, on); }

// ---------------------------------------------------------------------------
// Facts of the loop being processed.

extern int loop_has_call;
extern int loop_has_volatile;
extern rtx loop_continue;
extern int unknown_address_altered;
extern rtx loop_store_mems[NUM_STORES];
extern int loop_store_mems_idx;
extern int num_mem_sets;
extern int loops_enclosed;

// Per register, for the loop being processed (scan_loop owns them).
extern short *n_times_set;
extern short *n_times_used;
extern char *may_not_optimize;
extern int num_movables;
// The number of registers those tables cover; registers made while the loop
// is processed lie beyond and count as set in it.
extern int n_regs_in_tables;
inline int times_set(int regno) { return regno < n_regs_in_tables ? n_times_set[regno] : 1; }

void find_and_verify_loops(rtx f);
void mark_loop_jump(rtx x, int loop_num);
void prescan_loop(rtx start, rtx end);
void note_addr_stored(rtx x, rtx setter);
int invariant_p(rtx x);
int consec_sets_invariant_p(rtx reg, int n_sets, rtx insn);
void scan_loop(rtx loop_start, rtx end, int nregs);
int libcall_benefit(rtx last);

// ---------------------------------------------------------------------------
// Induction variables.

enum iv_mode { IV_UNKNOWN = 0, IV_BASIC = 1, IV_NOT_BASIC = 2, IV_GENERAL = 3 };
enum giv_kind { GIV_ADDRESS = 0, GIV_REGISTER = 1 };

struct induction_var {
  rtx insn = nullptr;
  rtx new_reg = nullptr;
  rtx src_reg = nullptr;
  giv_kind giv_type = GIV_REGISTER;
  rtx dest_reg = nullptr;
  rtx *location = nullptr;
  machine_mode mode = VOIDmode;
  machine_mode mem_mode = VOIDmode;
  rtx mult_val = nullptr;
  rtx add_val = nullptr;
  int benefit = 0;
  rtx final_value = nullptr;
  unsigned replaceable : 1 = 0;
  unsigned not_replaceable : 1 = 0;
  unsigned ignore : 1 = 0;
  unsigned always_computable : 1 = 0;
  unsigned maybe_multiple : 1 = 0;
  unsigned cant_derive : 1 = 0;
  unsigned combined_with : 1 = 0;
  unsigned maybe_dead : 1 = 0;
  int lifetime = 0;
  int times_used = 0;
  rtx derive_adjustment = nullptr;
  induction_var *next_iv = nullptr;
  induction_var *same = nullptr;
  int const_adjust = 0;
  induction_var *same_insn = nullptr;
};

struct biv_class {
  int regno = 0;
  int biv_count = 0;
  induction_var *biv = nullptr;
  int giv_count = 0;
  induction_var *giv = nullptr;
  int total_benefit = 0;
  rtx initial_value = nullptr;
  rtx initial_test = nullptr;
  biv_class *next = nullptr;
  rtx init_insn = nullptr;
  rtx init_set = nullptr;
  unsigned incremented : 1 = 0;
  unsigned eliminable : 1 = 0;
  unsigned nonneg : 1 = 0;
  unsigned reversed : 1 = 0;
};

// The records of one strength_reduce call; they live as long as it runs.
struct iv_storage {
  std::deque<induction_var> ivs;
  std::deque<biv_class> classes;
};
extern iv_storage *iv_records;

extern int *reg_iv_type;
extern induction_var **reg_iv_info;
extern biv_class **reg_biv_class;
extern biv_class *loop_iv_list;
extern rtx addr_placeholder;

inline iv_mode REG_IV_TYPE(int regno) { return static_cast<iv_mode>(reg_iv_type[regno]); }

void strength_reduce(rtx scan_start, rtx end, rtx loop_top, int insn_count, rtx loop_start,
                     rtx loop_end);
// The second phase: reduction of the givs, elimination of the bivs and the
// reversal of counting loops, then unrolling.
void reduce_induction_vars(rtx end, int insn_count, rtx loop_start, rtx loop_end,
                           rtx end_insert_before, int threshold);
rtx simplify_giv_expr(rtx x, int *benefit);
int general_induction_var(rtx x, rtx *src_reg, rtx *add_val, rtx *mult_val);
void check_final_value(induction_var *v, rtx loop_start, rtx loop_end);
rtx get_condition(rtx jump, rtx *earliest);
rtx get_condition_for_loop(rtx x);

// x + c; integer constants wrap in 32 bits.
rtx plus_const(rtx x, int c);
void emit_iv_add_mult(rtx b, rtx m, rtx a, rtx reg, rtx insert_before);
void update_reg_last_use(rtx x, rtx insn);

// ---------------------------------------------------------------------------
// Iteration counts and exit values.

extern rtx loop_iteration_var;
extern rtx loop_initial_value;
extern rtx loop_increment;
extern rtx loop_final_value;
// The code of the loop's exit test that the four values above come from.
extern rtx_code loop_comparison_code;
extern unsigned loop_n_iterations;

unsigned loop_iterations(rtx loop_start, rtx loop_end);
rtx biv_total_increment(biv_class *bl, rtx loop_start, rtx loop_end);
rtx fold_rtx_mult_add(rtx mult1, rtx mult2, rtx add1, machine_mode mode);
int back_branch_in_range_p(rtx insn, rtx loop_start, rtx loop_end);
rtx final_biv_value(biv_class *bl, rtx loop_start, rtx loop_end);
rtx final_giv_value(induction_var *v, rtx loop_start, rtx loop_end);
int reg_dead_after_loop(rtx reg, rtx loop_start, rtx loop_end);

// ---------------------------------------------------------------------------
// Unrolling.

void unroll_loop(rtx loop_end, int insn_count, rtx loop_start, rtx end_insert_before,
                 int strength_reduce_p);

}  // namespace compiler::loop
