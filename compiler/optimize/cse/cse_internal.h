// State shared by the files of the common-subexpression pass. It lives in a
// namespace of its own: the combiner and the loop optimizer keep tables of
// the same names.
#pragma once

#include <cstdint>

#include "compiler/core/rtl.h"

namespace compiler::cse {

constexpr int num_buckets = 31;

struct table_element {
  rtx expr;
  table_element *bucket_next, *bucket_prev;
  table_element *class_next, *class_prev;
  table_element *class_first;
  table_element *related_next;
  int cost;
  int mode;
  unsigned char reads_memory, in_aggregate, is_constant, tried;
  // The bucket the element is in, when it was put at that bucket's head
  // (a bucket's elements run from the latest to the earliest), and the
  // number that names this use of the element (0 once it is freed).
  int bucket;
  unsigned bucket_seq, serial;
  // The element's key in the index of the table, and the next element of
  // its chain there.
  unsigned key;
  table_element *key_next;
};

struct memory_writes {
  unsigned char stack_adjust : 1, some_memory : 1, varying_aggregate : 1, all_memory : 1;
};
inline memory_writes no_writes() { return memory_writes{0, 0, 0, 0}; }
inline memory_writes all_writes() { return memory_writes{0, 1, 1, 1}; }

extern int max_reg;
extern int *reg_qty, *reg_next_eqv, *reg_prev_eqv, *reg_tick, *reg_in_table;
extern int next_qty, max_qty;
// Quantity arrays, addressed by quantity number (max_reg .. max_qty - 1).
extern int *qty_first_reg, *qty_last_reg;
extern machine_mode *qty_mode;
extern rtx *qty_const, *qty_const_insn;
extern rtx_code *qty_comparison_code;
extern rtx *qty_comparison_const;
extern int *qty_comparison_qty;
extern uint32_t hard_regs_in_table, regs_invalidated_by_call;
extern int cse_basic_block_start, cse_basic_block_end;
extern int *uid_cuid;
extern int max_uid;
extern table_element *table[num_buckets];
extern table_element *free_element_chain;
extern int n_elements_made, max_elements_made;
extern int do_not_record, hash_arg_in_memory, hash_arg_in_struct;
extern int recorded_label_ref, cse_jumps_altered, constant_pool_entries_cost;
extern rtx this_insn, prev_insn, prev_insn_cc0;
extern machine_mode prev_insn_cc0_mode;
extern table_element *last_jump_equiv_class;

// The position of insn in the pass's numbering, line-number notes not counted.
inline int INSN_CUID(rtx insn) { return uid_cuid[INSN_UID(insn)]; }
inline bool reg_has_qty(int r) { return reg_qty[r] != r; }
// The register's quantity is valid in mode m.
inline bool regno_qty_valid(int r, machine_mode m) {
  return reg_has_qty(r) && qty_mode[reg_qty[r]] == m;
}
int hard_nregs(int regno, machine_mode mode);
bool fixed_hard_reg_p(int regno);
int cse_cost(rtx x);
unsigned bucket_hash(rtx x, machine_mode mode);

// Tables.
// reset_reg_tables gives every register its start-of-block entries at the
// start of the pass; new_basic_block then resets those that changed, which
// every write to reg_tick, reg_in_table or reg_qty records by
// note_reg_changed.
void reset_reg_tables();
void note_reg_changed(int r);
void new_basic_block();
void make_new_qty(int reg);
void make_regs_eqv(int new_reg, int old_reg);
void delete_reg_equiv(int reg);
int mention_regs(rtx x);
int insert_regs(rtx x, table_element *class_elt, int modified);
table_element *lookup(rtx x, unsigned hash, machine_mode mode);
table_element *lookup_for_remove(rtx x, unsigned hash, machine_mode mode);
rtx lookup_as_function(rtx x, rtx_code code);
table_element *insert(rtx x, table_element *class_elt, unsigned hash, machine_mode mode);
void remove_from_table(table_element *elt, unsigned hash);
void merge_equiv_classes(table_element *class1, table_element *class2);
void invalidate(rtx x, machine_mode ref_mode);
void remove_invalid_refs(int regno);
void rehash_using_reg(rtx x);
void invalidate_memory(memory_writes writes);
void invalidate_for_call();
rtx use_related_value(rtx x, table_element *elt);
unsigned canon_hash(rtx x, machine_mode mode);
unsigned safe_hash(rtx x, machine_mode mode);
int exp_equiv_p(rtx x, rtx y, int validate, int via_constants);
int refers_to_p(rtx x, rtx y);
void set_nonvarying_address_components(rtx addr, int size, rtx *base, int *start, int *end);
int refers_to_mem_p(rtx x, rtx base, int start, int end);
int cse_rtx_addr_varies_p(rtx x);
rtx canon_reg(rtx x, rtx insn);
// Invalidate what a STRICT_LOW_PART/ZERO_EXTRACT, REG, SUBREG or MEM
// destination covers.
void invalidate_dest(rtx dest);

// One insn.
void cse_insn(rtx insn, int in_libcall);
void find_best_addr(rtx insn, rtx *loc);
rtx_code find_comparison_args(rtx_code code, rtx *parg1, rtx *parg2, machine_mode *pmode1,
                              machine_mode *pmode2);
void record_jump_equiv(rtx insn, int taken);
void note_mem_written(rtx x, memory_writes *writes);
void invalidate_from_clobbers(memory_writes *writes, rtx x);
rtx cse_process_notes(rtx x, rtx object);

}  // namespace compiler::cse
