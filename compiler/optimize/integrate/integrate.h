// Saving functions for inlining, out-of-line output of saved functions and
// the abstract and origin marks of declarations and blocks.
//
// function_cannot_inline_p, save_for_inline_nocopy, save_for_inline_copying,
// output_inline_function and set_decl_abstract_flags are declared with the
// other passes in compiler/optimize/optimize.h, where the pass driver finds them.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// The integrated flag of an expression: set on copied insns, and on the
// saved forms of constant-pool references.
inline bool RTX_INTEGRATED_P(const rtx_def *x) { return rtx_flag(x, RTX_I_FLAG); }
inline void SET_RTX_INTEGRATED_P(rtx x, bool on) { set_rtx_flag(x, RTX_I_FLAG, on); }

// Operands of the saved-function header hung on a function declaration.
inline rtx &FIRST_FUNCTION_INSN(rtx h) { return XEXP(h, 2); }
inline rtx &FIRST_PARM_INSN(rtx h) { return XEXP(h, 3); }
inline int &FIRST_LABELNO(rtx h) { return XINT(h, 4); }
inline int &LAST_LABELNO(rtx h) { return XINT(h, 5); }
inline int &MAX_PARMREG(rtx h) { return XINT(h, 6); }
inline int &MAX_REGNUM(rtx h) { return XINT(h, 7); }
inline int &FUNCTION_ARGS_SIZE(rtx h) { return XINT(h, 8); }
inline int &POPS_ARGS(rtx h) { return XINT(h, 9); }
inline rtx &STACK_SLOT_LIST(rtx h) { return XEXP(h, 10); }
inline rtx &FORCED_LABELS(rtx h) { return XEXP(h, 11); }
inline int &FUNCTION_FLAGS(rtx h) { return XINT(h, 12); }
inline int &OUTGOING_ARGS_SIZE(rtx h) { return XINT(h, 13); }
inline rtvec &ORIGINAL_ARG_VECTOR(rtx h) { return XVEC(h, 14); }
// The block tree is a tree kept in an expression slot of the header.
inline tree ORIGINAL_DECL_INITIAL(rtx h) { return reinterpret_cast<tree>(XEXP(h, 15)); }

// Bits of FUNCTION_FLAGS: what the function did when it was saved.
enum : int {
  FUNCTION_FLAGS_CALLS_ALLOCA = 0x1,
  FUNCTION_FLAGS_CALLS_SETJMP = 0x2,
  FUNCTION_FLAGS_RETURNS_STRUCT = 0x4,
  FUNCTION_FLAGS_RETURNS_PCC_STRUCT = 0x8,
  FUNCTION_FLAGS_NEEDS_CONTEXT = 0x10,
  FUNCTION_FLAGS_HAS_NONLOCAL_LABEL = 0x20,
  FUNCTION_FLAGS_RETURNS_POINTER = 0x40,
  FUNCTION_FLAGS_USES_CONST_POOL = 0x80,
  FUNCTION_FLAGS_CALLS_LONGJMP = 0x100,
  FUNCTION_FLAGS_USES_PIC_OFFSET_TABLE = 0x200,
};

// Replaces constant-pool references in the expression at loc by forms that
// carry the constant, and turns those forms back into pool references.
void save_constants(rtx *loc);
void restore_constants(rtx *loc);

void set_block_abstract_flags(tree block, int setting);
void set_decl_origin_self(tree decl);
void set_block_origin_self(tree block);

}  // namespace compiler

namespace compiler {

// A table from register, label or insn numbers to entries, of the size of
// what is stored in it: a copy touches few of the numbers of the function
// it is made in, so the cost of a copy follows the copied body rather than
// the function (a number without an entry reads as the empty entry).
template <typename V>
class copy_table {
 public:
  V operator[](int n) const {
    auto it = entries_.find(n);
    return it == entries_.end() ? V{} : it->second;
  }
  void set(int n, V v) { entries_[n] = v; }
  void erase(int n) { entries_.erase(n); }
  void clear() { entries_.clear(); }

 private:
  std::unordered_map<int, V> entries_;
};

// The renaming of registers of one copying job. A pseudo register without
// an entry gets a new register on first use when integrating; in the copies
// of a loop body a pseudo numbered below stay_below stands for itself.
struct reg_copy_table {
  copy_table<rtx> entries;
  int stay_below = 0;
  rtx operator[](int regno) const;
  void set(int regno, rtx r) { entries.set(regno, r); }
  void clear() { entries.clear(); }
};

// One copying job (an integrated call or an unrolled loop): the maps that
// rename the source body's registers, labels and insns, and the constants
// known to be held by the copy's registers (with the age of each).
struct insn_copy_map {
  int integrating = 0;
  tree function_decl = nullptr;
  rtx setup_point = nullptr;
  reg_copy_table reg_map{};
  copy_table<rtx> label_map{};
  copy_table<rtx> insn_map{};
  int min_uid = 0;
  int max_uid = 0;
  copy_table<rtx> const_equiv_map{};
  int const_equiv_map_size = 0;
  unsigned equiv_age = 0;
  copy_table<unsigned> equiv_age_map{};
  rtx result_target = nullptr;
  rtvec orig_asm_operands_vector = nullptr;
  rtvec copy_asm_operands_vector = nullptr;
  rtvec copy_asm_constraints_vector = nullptr;
  int set_count = 0;
  struct recorded_set {
    rtx dest;
    rtx equiv;
    // The mode of the value stored before substitution, or for a COMPARE
    // the mode of its operands: a constant put in its place has none.
    machine_mode mode;
  } recorded_sets[10] = {};
  rtx pc_value = nullptr;
  rtx cc0_value = nullptr;
  // The mode in which cc0_value is to be compared.
  machine_mode cc0_mode = VOIDmode;
  // Set when a substitution found the recogniser's change group full; the
  // substitution of that insn is then refused whole.
  int change_group_full = 0;

  // Records value as the equivalence of register regno with the given age
  // when the map has room for it.
  void record_equiv(int regno, rtx value, unsigned age) {
    if (regno < const_equiv_map_size) {
      const_equiv_map.set(regno, value);
      equiv_age_map.set(regno, age);
    }
  }
  // Forgets the equivalences, their ages and the copied insns before the
  // next copy.
  void forget_copy() {
    insn_map.clear();
    const_equiv_map.clear();
    equiv_age_map.clear();
    equiv_age = 0;
  }
};

// The age of an equivalence that never ages out.
constexpr unsigned EQUIV_ALWAYS_VALID = ~0u;

// The current job's equivalence map, for mark_stores.
extern copy_table<rtx> *global_const_equiv_map;
extern int global_const_equiv_map_size;

// Re-create the parameters and the local declarations of an integrated
// function in the current binding level, with the RTL of the copy.
void integrate_parm_decls(tree parms, insn_copy_map *map, rtvec arg_vector);
void integrate_decl_tree(tree block, int level, insn_copy_map *map);

// The copy of label in the job of map; a label without one is an internal
// error.
rtx copied_label(insn_copy_map *map, rtx label);
// A copy of x for the inlined body: registers, labels and the frame mapped
// through map (fatal for a label without a copy or an operand of unknown
// kind); subst_constants puts the known constant values of map into *loc
// as changes of insn's group; try_constants applies them all or none (a
// group too full) and enters the sets it found; mark_stores forgets the
// values of what a store sets.
rtx copy_rtx_and_substitute(rtx x, insn_copy_map *map);
void subst_constants(rtx *loc, rtx insn, insn_copy_map *map);
void try_constants(rtx insn, insn_copy_map *map);
void mark_stores(rtx dest, rtx setter);

}  // namespace compiler
