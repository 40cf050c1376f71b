// CSE of one insn: the registers it reads are canonicalised, each source is
// replaced by its cheapest valid equivalent, jumps whose outcome is known
// are simplified, and what the destinations now hold is recorded after
// everything the insn changes has been invalidated.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/cse/cse.h"
#include "compiler/optimize/cse/cse_internal.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/simplify.h"
#include "compiler/core/upcalls.h"

namespace compiler::cse {

namespace {

struct set_info {
  rtx set_rtx;
  rtx set_source;
  table_element *source_class;
  unsigned source_bucket, dest_bucket;
  rtx base_dest;
  unsigned char source_reads_memory, source_in_aggregate, source_volatile;
  machine_mode mode;
  rtx known_const;
  unsigned const_bucket;
  table_element *const_class;
};

bool has_dups(rtx insn) { return recog_memoized(insn) >= 0 && insn_n_dups[INSN_CODE(insn)] > 0; }

void canon_into(rtx insn, rtx *loc) {
  rtx old = *loc;
  rtx n = canon_reg(old, insn);
  if (n == old) return;
  bool across = GET_CODE(n) == REG && GET_CODE(old) == REG &&
                ((REGNO(n) < FIRST_PSEUDO_REGISTER) != (REGNO(old) < FIRST_PSEUDO_REGISTER));
  if (across || has_dups(insn))
    validate_change(insn, loc, n, 1);
  else
    *loc = n;
}

void invalidate_clobber_target(rtx dest) {
  if (GET_CODE(dest) == REG || GET_CODE(dest) == SUBREG)
    invalidate(dest, VOIDmode);
  else if (GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == ZERO_EXTRACT)
    invalidate(XEXP(dest, 0), GET_MODE(dest));
}

// Record the facts that (code op0 op1) is true.
void record_jump_cond(rtx_code code, machine_mode mode, rtx op0, rtx op1, int reversed_ne) {
  if (code == EQ) {
    if (GET_CODE(op0) == SUBREG &&
        GET_MODE_SIZE(GET_MODE(op0)) > GET_MODE_SIZE(GET_MODE(SUBREG_REG(op0)))) {
      machine_mode inner = GET_MODE(SUBREG_REG(op0));
      rtx t = gen_lowpart_if_possible(inner, op1);
      record_jump_cond(code, mode, SUBREG_REG(op0), t ? t : gen_rtx(SUBREG, inner, op1, 0),
                       reversed_ne);
    }
    if (GET_CODE(op1) == SUBREG &&
        GET_MODE_SIZE(GET_MODE(op1)) > GET_MODE_SIZE(GET_MODE(SUBREG_REG(op1)))) {
      machine_mode inner = GET_MODE(SUBREG_REG(op1));
      rtx t = gen_lowpart_if_possible(inner, op0);
      record_jump_cond(code, mode, SUBREG_REG(op1), t ? t : gen_rtx(SUBREG, inner, op0, 0),
                       reversed_ne);
    }
  }
  if (code == NE) {
    for (int k = 0; k < 2; k++) {
      rtx a = k == 0 ? op0 : op1, b = k == 0 ? op1 : op0;
      if (GET_CODE(a) == SUBREG && subreg_lowpart_p(a) &&
          GET_MODE_SIZE(GET_MODE(a)) < GET_MODE_SIZE(GET_MODE(SUBREG_REG(a)))) {
        machine_mode inner = GET_MODE(SUBREG_REG(a));
        rtx t = gen_lowpart_if_possible(inner, b);
        rtx w = t ? t : gen_rtx(SUBREG, inner, b, 0);
        if (k == 0)
          record_jump_cond(code, mode, SUBREG_REG(a), w, reversed_ne);
        else
          record_jump_cond(code, mode, w, SUBREG_REG(a), reversed_ne);
      }
    }
  }

  do_not_record = 0;
  hash_arg_in_memory = 0;
  hash_arg_in_struct = 0;
  unsigned h0 = bucket_hash(op0, mode);
  int mem0 = hash_arg_in_memory, st0 = hash_arg_in_struct;
  if (do_not_record) return;
  do_not_record = 0;
  hash_arg_in_memory = 0;
  hash_arg_in_struct = 0;
  unsigned h1 = bucket_hash(op1, mode);
  int mem1 = hash_arg_in_memory, st1 = hash_arg_in_struct;
  if (do_not_record) return;
  table_element *e0 = lookup(op0, h0, mode);
  table_element *e1 = lookup(op1, h1, mode);
  if ((e0 && e1 && e0->class_first == e1->class_first) || op0 == op1 || rtx_equal_p(op0, op1))
    return;

  if (code != EQ || float_mode_p(GET_MODE(op0))) {
    if (GET_CODE(op1) != REG) op1 = equiv_constant(op1);
    if ((reversed_ne && float_mode_p(mode)) || GET_CODE(op0) != REG || op1 == nullptr) return;
    if (e0 == nullptr) {
      if (insert_regs(op0, nullptr, 0)) {
        rehash_using_reg(op0);
        h0 = bucket_hash(op0, mode);
        if (!CONSTANT_P(op1)) h1 = bucket_hash(op1, mode);
      }
      e0 = insert(op0, nullptr, h0, mode);
      e0->reads_memory = mem0;
      e0->in_aggregate = st0;
    }
    int q = reg_qty[REGNO(op0)];
    qty_comparison_code[q] = code;
    if (GET_CODE(op1) == REG) {
      e1 = lookup(op1, h1, mode);
      if (e1 == nullptr) {
        if (insert_regs(op1, nullptr, 0)) {
          rehash_using_reg(op1);
          h1 = bucket_hash(op1, mode);
        }
        e1 = insert(op1, nullptr, h1, mode);
        e1->reads_memory = mem1;
        e1->in_aggregate = st1;
      }
      qty_comparison_qty[q] = reg_qty[REGNO(op1)];
      qty_comparison_const[q] = nullptr;
    } else {
      qty_comparison_qty[q] = -1;
      qty_comparison_const[q] = op1;
    }
    return;
  }

  if (e0 == nullptr) {
    if (insert_regs(op0, nullptr, 0)) {
      rehash_using_reg(op0);
      h0 = bucket_hash(op0, mode);
    }
    e0 = insert(op0, nullptr, h0, mode);
    e0->reads_memory = mem0;
    e0->in_aggregate = st0;
  }
  if (e1 == nullptr) {
    if (insert_regs(op1, nullptr, 0)) {
      rehash_using_reg(op1);
      h1 = bucket_hash(op1, mode);
    }
    e1 = insert(op1, nullptr, h1, mode);
    e1->reads_memory = mem1;
    e1->in_aggregate = st1;
  }
  merge_equiv_classes(e0, e1);
  last_jump_equiv_class = e0;
}

// Delete the code after an unconditional jump up to the next barrier or
// label, keeping notes, and make sure a barrier follows the jump.
void clean_after_jump(rtx jump) {
  rtx p = NEXT_INSN(jump);
  while (p != nullptr && GET_CODE(p) != BARRIER && GET_CODE(p) != CODE_LABEL) {
    // Deleting a jump can delete its label and the unreachable code after
    // it, which may hold this jump too.
    if (INSN_DELETED_P(jump)) return;
    if (GET_CODE(p) != NOTE || NOTE_LINE_NUMBER(p) == NOTE_INSN_DELETED)
      p = delete_insn(p);
    else
      p = NEXT_INSN(p);
  }
  if (INSN_DELETED_P(jump)) return;
  rtx after = NEXT_INSN(jump);
  if (after == nullptr || GET_CODE(after) != BARRIER) emit_barrier_after(jump);
  // A second barrier after the kept notes goes.
  rtx q = NEXT_INSN(NEXT_INSN(jump));
  while (q != nullptr && GET_CODE(q) == NOTE) q = NEXT_INSN(q);
  if (q != nullptr && GET_CODE(q) == BARRIER) delete_insn(q);
}

}  // namespace

void note_mem_written(rtx x, memory_writes *writes) {
  if (x == nullptr) {
    *writes = all_writes();
    return;
  }
  if (GET_CODE(x) != MEM) return;
  rtx a = XEXP(x, 0);
  if ((GET_CODE(a) == PRE_DEC || GET_CODE(a) == PRE_INC || GET_CODE(a) == POST_DEC ||
       GET_CODE(a) == POST_INC) &&
      GET_CODE(XEXP(a, 0)) == REG && REGNO(XEXP(a, 0)) == 7) {
    writes->stack_adjust = 1;
    return;
  }
  if (GET_MODE(x) == BLKmode || GET_CODE(a) == SCRATCH) {
    unsigned char sa = writes->stack_adjust;
    *writes = all_writes();
    writes->stack_adjust = sa;
    return;
  }
  if (cse_rtx_addr_varies_p(x)) {
    writes->varying_aggregate = 1;
    if (!((MEM_IN_STRUCT_P(x) || GET_CODE(a) == PLUS) && GET_MODE(x) != QImode))
      writes->all_memory = 1;
  }
  writes->some_memory = 1;
}

void invalidate_from_clobbers(memory_writes *writes, rtx x) {
  if (writes->some_memory) invalidate_memory(*writes);
  if (writes->stack_adjust) {
    reg_tick[7]++;
    if (hard_regs_in_table & (1u << 7)) invalidate(stack_pointer_rtx, VOIDmode);
  }
  auto clobber = [&](rtx c) {
    rtx r = XEXP(c, 0);
    if (GET_CODE(r) == REG || GET_CODE(r) == SUBREG ||
        (GET_CODE(r) == MEM && !writes->all_memory))
      invalidate(r, VOIDmode);
    else if (GET_CODE(r) == STRICT_LOW_PART || GET_CODE(r) == ZERO_EXTRACT)
      invalidate(XEXP(r, 0), GET_MODE(r));
  };
  if (GET_CODE(x) == CLOBBER) {
    clobber(x);
  } else if (GET_CODE(x) == PARALLEL) {
    for (int i = XVECLEN(x, 0) - 1; i >= 0; i--)
      if (GET_CODE(XVECEXP(x, 0, i)) == CLOBBER) clobber(XVECEXP(x, 0, i));
  }
}

// Rewrites the note or address X (part of OBJECT, through validate_change
// where OBJECT is given) with what CSE knows: registers with a constant or
// register equivalent become it (in X's mode), others their canonical
// register, and addresses in MEMs and REG_EQUAL values are processed the
// same way. Returns the rewritten X.
rtx cse_process_notes(rtx x, rtx object) {
  if (x == nullptr) return nullptr;
  switch (GET_CODE(x)) {
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST_INT:
    case CONST_DOUBLE:
    case PC:
    case CC0:
    case LO_SUM: return x;
    case MEM: XEXP(x, 0) = cse_process_notes(XEXP(x, 0), x); return x;
    case EXPR_LIST:
    case INSN_LIST:
      if (REG_NOTE_KIND(x) == REG_EQUAL) XEXP(x, 0) = cse_process_notes(XEXP(x, 0), nullptr);
      if (XEXP(x, 1) != nullptr) XEXP(x, 1) = cse_process_notes(XEXP(x, 1), nullptr);
      return x;
    case SIGN_EXTEND:
    case ZERO_EXTEND: {
      rtx n = cse_process_notes(XEXP(x, 0), object);
      if (GET_MODE(n) != VOIDmode) validate_change(object, &XEXP(x, 0), n, 0);
      return x;
    }
    case REG: {
      int r = REGNO(x);
      if (r < max_reg && reg_has_qty(r)) {
        rtx c = qty_const[reg_qty[r]];
        if (c != nullptr && (CONSTANT_P(c) || GET_CODE(c) == REG)) {
          rtx low = gen_lowpart_if_possible(GET_MODE(x), c);
          if (low != nullptr) return low;
        }
      }
      return canon_reg(x, nullptr);
    }
    default: break;
  }
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = 0; i < GET_RTX_LENGTH(GET_CODE(x)); i++)
    if (fmt[i] == 'e' && XEXP(x, i) != nullptr)
      validate_change(object, &XEXP(x, i), cse_process_notes(XEXP(x, i), object), 0);
  return x;
}

// Replaces the address at LOC in INSN by the cheapest valid equivalent CSE
// knows (address_cost, then the class member's rank), trying members in
// order until validate_change accepts one. With expensive optimizations a
// register plus a constant also tries the register's equivalents plus that
// constant (at most 32 of them). Addresses based on the frame or argument
// pointer, constant addresses and volatile ones are left alone.
void find_best_addr(rtx insn, rtx *loc) {
  rtx addr = *loc;
  if ((GET_CODE(addr) == REG && (REGNO(addr) == 6 || REGNO(addr) == 16)) ||
      (GET_CODE(addr) == PLUS && GET_CODE(XEXP(addr, 0)) == REG &&
       (REGNO(XEXP(addr, 0)) == 6 || REGNO(XEXP(addr, 0)) == 16) &&
       GET_CODE(XEXP(addr, 1)) == CONST_INT) ||
      GET_CODE(addr) == LABEL_REF || GET_CODE(addr) == SYMBOL_REF ||
      GET_CODE(addr) == CONST_INT || GET_CODE(addr) == CONST || GET_CODE(addr) == HIGH)
    return;
  if (GET_CODE(addr) != REG) {
    rtx folded = fold_rtx(addr, insn);
    if (folded != addr && validate_change(insn, loc, folded, 0)) addr = folded;
  }
  int a = do_not_record, b = hash_arg_in_memory, c = hash_arg_in_struct;
  do_not_record = 0;
  unsigned hash = bucket_hash(addr, SImode);
  int volatile_addr = do_not_record;
  do_not_record = a;
  hash_arg_in_memory = b;
  hash_arg_in_struct = c;
  if (volatile_addr) return;
  table_element *elt = lookup(addr, hash, SImode);
  if (elt != nullptr) {
    for (table_element *p = elt->class_first; p != nullptr; p = p->class_next) p->tried = 0;
    for (;;) {
      int best_cost = address_cost(*loc);
      int best_rank = (elt->cost + 1) >> 1;
      table_element *best = nullptr;
      for (table_element *p = elt->class_first; p != nullptr; p = p->class_next) {
        if (p->tried) continue;
        if (GET_CODE(p->expr) != REG && !exp_equiv_p(p->expr, p->expr, 1, 0)) continue;
        int cost = address_cost(p->expr), rank = (p->cost + 1) >> 1;
        if (cost < best_cost || (cost == best_cost && rank > best_rank)) {
          best = p;
          best_cost = cost;
          best_rank = rank;
        }
      }
      if (best == nullptr) return;
      if (validate_change(insn, loc, canon_reg(copy_rtx(best->expr), nullptr), 0)) return;
      best->tried = 1;
    }
  }
  if (flag_expensive_optimizations &&
      (GET_RTX_CLASS(GET_CODE(*loc)) == '2' || GET_RTX_CLASS(GET_CODE(*loc)) == 'c') &&
      GET_CODE(XEXP(*loc, 0)) == REG && GET_CODE(XEXP(*loc, 1)) == CONST_INT) {
    rtx base = XEXP(*loc, 0), cst = XEXP(*loc, 1);
    rtx_code code = GET_CODE(*loc);
    a = do_not_record;
    b = hash_arg_in_memory;
    c = hash_arg_in_struct;
    unsigned h = bucket_hash(base, SImode);
    do_not_record = a;
    hash_arg_in_memory = b;
    hash_arg_in_struct = c;
    table_element *re = lookup(base, h, SImode);
    if (re == nullptr) return;
    for (table_element *p = re->class_first; p != nullptr; p = p->class_next) p->tried = 0;
    for (;;) {
      int best_cost = address_cost(*loc);
      int best_rank = (cse_cost(*loc) + 1) >> 1;
      table_element *best = nullptr;
      rtx best_rtx = nullptr;
      int count = 0;
      for (table_element *p = re->class_first; p != nullptr && count < 32;
           p = p->class_next, count++) {
        if (p->tried || !(GET_CODE(p->expr) == REG || exp_equiv_p(p->expr, p->expr, 1, 0)))
          continue;
        rtx cand = cse_gen_binary(code, SImode, p->expr, cst);
        int cost = address_cost(cand), rank = (cse_cost(cand) + 1) >> 1;
        if (cost < best_cost || (cost == best_cost && rank > best_rank)) {
          best = p;
          best_rtx = cand;
          best_cost = cost;
          best_rank = rank;
        }
      }
      if (best == nullptr) return;
      if (validate_change(insn, loc, canon_reg(copy_rtx(best_rtx), nullptr), 0)) return;
      best->tried = 1;
    }
  }
}

// Follows a comparison of *PARG1 against zero back to what was really
// compared: a COMPARE, or a comparison value itself or an equivalent found
// in the table (reversed for EQ), repeatedly. Writes the folded final
// operands to *PARG1/*PARG2 and their modes before folding to *PMODE1/
// *PMODE2, and returns the comparison code that applies to them.
rtx_code find_comparison_args(rtx_code code, rtx *parg1, rtx *parg2, machine_mode *pmode1,
                              machine_mode *pmode2) {
  rtx arg1 = *parg1, arg2 = *parg2;
  int guard = 0;
  while (arg2 == const_tiny_rtx[0][GET_MODE(arg1)] && guard++ < 50) {
    rtx x = nullptr;
    bool reverse = false;
    if (GET_CODE(arg1) == COMPARE && arg2 == const0_rtx) {
      x = arg1;
    } else if (GET_RTX_CLASS(GET_CODE(arg1)) == '<') {
      if (code == NE) {
        x = arg1;
      } else if (code == EQ) {
        x = arg1;
        reverse = true;
      }
    }
    if (x == nullptr) {
      table_element *p =
          lookup(arg1, safe_hash(arg1, GET_MODE(arg1)) % num_buckets, GET_MODE(arg1));
      if (p != nullptr) p = p->class_first;
      for (; p != nullptr; p = p->class_next) {
        if (!exp_equiv_p(p->expr, p->expr, 1, 0)) continue;
        rtx e = p->expr;
        if (GET_CODE(e) == COMPARE || (code == NE && GET_RTX_CLASS(GET_CODE(e)) == '<')) {
          x = e;
          break;
        }
        if (code == EQ && GET_RTX_CLASS(GET_CODE(e)) == '<') {
          x = e;
          reverse = true;
          break;
        }
        if (nonzero_base_p(e)) arg1 = e;
      }
    }
    if (x == nullptr) break;
    arg1 = XEXP(x, 0);
    arg2 = XEXP(x, 1);
    if (GET_RTX_CLASS(GET_CODE(x)) == '<') code = GET_CODE(x);
    if (reverse) code = reverse_condition(code);
  }
  *pmode1 = GET_MODE(arg1);
  *pmode2 = GET_MODE(arg2);
  rtx f1 = fold_rtx(arg1, nullptr), f2 = fold_rtx(arg2, nullptr);
  *parg1 = f1 != nullptr ? f1 : arg1;
  *parg2 = f2 != nullptr ? f2 : arg2;
  return code;
}

void record_jump_equiv(rtx insn, int taken) {
  if (!condjump_p(insn) || simplejump_p(insn)) return;
  rtx src = SET_SRC(PATTERN(insn));
  bool cond_known_true;
  if (XEXP(src, 2) == pc_rtx)
    cond_known_true = !taken;
  else if (XEXP(src, 1) == pc_rtx)
    cond_known_true = taken;
  else
    return;
  // The condition holds when the arm not taken is pc.
  cond_known_true = taken ? XEXP(src, 2) == pc_rtx : XEXP(src, 1) == pc_rtx;
  rtx cond = XEXP(src, 0);
  rtx_code code = GET_CODE(cond);
  rtx op0 = fold_rtx(XEXP(cond, 0), insn);
  rtx op1 = fold_rtx(XEXP(cond, 1), insn);
  if (op0 == nullptr) op0 = XEXP(cond, 0);
  if (op1 == nullptr) op1 = XEXP(cond, 1);
  machine_mode m0, m1;
  code = find_comparison_args(code, &op0, &op1, &m0, &m1);
  int reversed_ne = 0;
  if (!cond_known_true) {
    reversed_ne = code != EQ && code != NE;
    code = reverse_condition(code);
  }
  machine_mode mode = m1 != VOIDmode ? m1 : m0;
  record_jump_cond(code, mode, op0, op1, reversed_ne);
}

namespace {

// One insn being processed: the insn (a jump may be replaced by a new
// one), its pattern as it came, its sets, the memory it writes, the value
// its REG_EQUAL note gives with that value's class and hash, and what it
// leaves in cc0.
struct insn_job {
  rtx insn = nullptr;
  rtx x = nullptr;
  int in_libcall = 0;
  memory_writes writes = no_writes();
  std::vector<set_info> sets;
  int n_sets = 0;
  rtx src_eqv = nullptr;
  table_element *src_eqv_elt = nullptr;
  unsigned src_eqv_hash = 0;
  int src_eqv_volatile = 0, src_eqv_in_memory = 0, src_eqv_in_struct = 0;
  rtx this_insn_cc0 = nullptr;
  machine_mode this_insn_cc0_mode = VOIDmode;
};

// The candidates for one set's source: the source as written and as
// folded, the REG_EQUAL value, the constant it is known to equal and a
// related value, with the source's class.
struct source_candidates {
  rtx src, dest;
  machine_mode mode;
  rtx src_here = nullptr;
  rtx src_eqv_here = nullptr;
  rtx src_folded = nullptr;
  table_element *elt = nullptr;
  rtx src_const = nullptr;
  table_element *src_const_elt = nullptr;
  rtx src_related = nullptr;
};

// The registers a call clobbers are forgotten first.
void forget_call_clobbers(const insn_job &job) {
  if (GET_CODE(job.insn) == CALL_INSN)
    for (rtx t = CALL_INSN_FUNCTION_USAGE(job.insn); t != nullptr; t = XEXP(t, 1))
      if (GET_CODE(XEXP(t, 0)) == CLOBBER) invalidate_clobber_target(XEXP(XEXP(t, 0), 0));
}

void take_call(const insn_job &job, rtx c) {
  canon_reg(c, job.insn);
  apply_change_group();
  fold_rtx(c, job.insn);
}

// A set to be processed; a jump to a label is left alone and a set from a
// call only canonicalised and its destination forgotten.
void take_set(insn_job &job, rtx s) {
  if (SET_DEST(s) == pc_rtx && GET_CODE(SET_SRC(s)) == LABEL_REF) return;
  if (GET_CODE(SET_SRC(s)) == CALL) {
    take_call(job, SET_SRC(s));
    invalidate_dest(SET_DEST(s));
    return;
  }
  set_info si{};
  si.set_rtx = s;
  job.sets.push_back(si);
}

// One SET, CLOBBER, USE or CALL, standing alone or in a PARALLEL.
void take_element(insn_job &job, rtx y) {
  if (GET_CODE(y) == SET) {
    take_set(job, y);
  } else if (GET_CODE(y) == CLOBBER) {
    if (GET_CODE(XEXP(y, 0)) == MEM) {
      canon_reg(XEXP(y, 0), nullptr);
      note_mem_written(XEXP(y, 0), &job.writes);
    }
  } else if (GET_CODE(y) == USE) {
    if (!(GET_CODE(XEXP(y, 0)) == REG && REGNO(XEXP(y, 0)) < FIRST_PSEUDO_REGISTER)) canon_reg(y, nullptr);
  } else if (GET_CODE(y) == CALL) {
    take_call(job, y);
  }
}

// The sets of the pattern; the clobbers of a PARALLEL are forgotten before
// any of its elements is read.
void collect_sets(insn_job &job) {
  rtx x = job.x;
  if (GET_CODE(x) == PARALLEL) {
    for (int i = XVECLEN(x, 0) - 1; i >= 0; i--) {
      rtx y = XVECEXP(x, 0, i);
      if (GET_CODE(y) == CLOBBER) invalidate_clobber_target(XEXP(y, 0));
    }
    for (int i = 0; i < XVECLEN(x, 0); i++) take_element(job, XVECEXP(x, 0, i));
  } else {
    take_element(job, x);
  }
  job.n_sets = static_cast<int>(job.sets.size());
}

// The REG_EQUAL value of a single set, when it says more than the source.
void find_equivalent_value(insn_job &job) {
  rtx eqv_note = find_reg_note(job.insn, REG_EQUAL, nullptr);
  if (job.n_sets == 1 && eqv_note != nullptr &&
      (!rtx_equal_p(XEXP(eqv_note, 0), SET_SRC(job.sets[0].set_rtx)) ||
       GET_CODE(SET_DEST(job.sets[0].set_rtx)) == STRICT_LOW_PART))
    job.src_eqv = canon_reg(XEXP(eqv_note, 0), nullptr);
}

// The registers of every source, of the position operands of an extract
// and of the address of a memory destination in their canonical form.
void canonicalize_sets(insn_job &job) {
  rtx insn = job.insn;
  for (set_info &si : job.sets) {
    rtx s = si.set_rtx;
    canon_into(insn, &SET_SRC(s));
    rtx dest = SET_DEST(s);
    if (GET_CODE(dest) == ZERO_EXTRACT || GET_CODE(dest) == SIGN_EXTRACT) {
      validate_change(insn, &XEXP(dest, 1), canon_reg(XEXP(dest, 1), insn), 1);
      validate_change(insn, &XEXP(dest, 2), canon_reg(XEXP(dest, 2), insn), 1);
    }
    while (GET_CODE(dest) == SUBREG || GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == ZERO_EXTRACT ||
           GET_CODE(dest) == SIGN_EXTRACT)
      dest = XEXP(dest, 0);
    if (GET_CODE(dest) == MEM) canon_reg(dest, insn);
  }
  apply_change_group();
}

// The REG_EQUAL value folded, hashed and looked up, in the mode of the
// first set's destination.
void hash_equivalent_value(insn_job &job, const source_candidates &c) {
  machine_mode eqvmode = c.mode;
  if (GET_CODE(c.dest) == STRICT_LOW_PART) eqvmode = GET_MODE(SUBREG_REG(XEXP(c.dest, 0)));
  do_not_record = 0;
  hash_arg_in_memory = 0;
  hash_arg_in_struct = 0;
  if (rtx f = fold_rtx(job.src_eqv, job.insn)) job.src_eqv = f;
  job.src_eqv_hash = bucket_hash(job.src_eqv, eqvmode);
  if (!do_not_record) job.src_eqv_elt = lookup(job.src_eqv, job.src_eqv_hash, eqvmode);
  job.src_eqv_volatile = do_not_record;
  job.src_eqv_in_memory = hash_arg_in_memory;
  job.src_eqv_in_struct = hash_arg_in_struct;
}

// Hashes the source into the set record.
void hash_set_source(set_info &si, rtx src, machine_mode mode) {
  do_not_record = 0;
  hash_arg_in_memory = 0;
  hash_arg_in_struct = 0;
  si.set_source = src;
  si.source_bucket = bucket_hash(src, mode);
  si.source_volatile = do_not_record;
  si.source_reads_memory = hash_arg_in_memory;
  si.source_in_aggregate = hash_arg_in_struct;
}

// The source folded, hashed and looked up; its class and the REG_EQUAL
// value's class become one.
void hash_source(insn_job &job, set_info &si, source_candidates &c) {
  c.src_eqv_here = (job.src_eqv != nullptr && GET_CODE(c.dest) != STRICT_LOW_PART) ? job.src_eqv : nullptr;
  c.src_folded = fold_rtx(c.src, job.insn);
  c.src = SET_SRC(si.set_rtx);
  hash_set_source(si, c.src, c.mode);
  c.elt = si.source_volatile ? nullptr : lookup(c.src, si.source_bucket, c.mode);
  si.source_class = c.elt;

  if (c.src_eqv_here != nullptr && job.src_eqv_elt != nullptr) {
    if (c.elt != nullptr && c.elt->class_first != job.src_eqv_elt->class_first) {
      merge_equiv_classes(c.elt, job.src_eqv_elt);
      job.src_eqv_hash = bucket_hash(job.src_eqv, static_cast<machine_mode>(c.elt->mode));
      job.src_eqv_elt = lookup(job.src_eqv, job.src_eqv_hash, static_cast<machine_mode>(c.elt->mode));
      c.src_eqv_here = nullptr;
    } else if (c.elt == nullptr) {
      c.elt = job.src_eqv_elt;
      si.source_class = c.elt;
    }
  }
}

// The constant the source is known to equal: from its class, from folding
// or from the REG_EQUAL value; the constant's class joins the source's.
void find_known_constant(set_info &si, source_candidates &c) {
  machine_mode mode = c.mode;
  if (c.elt != nullptr)
    for (table_element *p = c.elt->class_first; p != nullptr; p = p->class_next)
      if (p->is_constant) {
        c.src_const = p->expr;
        c.src_const_elt = c.elt;
        break;
      }
  rtx src_folded = c.src_folded;
  if (c.src_const == nullptr &&
      (CONSTANT_P(src_folded) || (GET_CODE(src_folded) == MINUS && GET_CODE(XEXP(src_folded, 0)) == LABEL_REF &&
                                  GET_CODE(XEXP(src_folded, 1)) == LABEL_REF)))
    c.src_const = src_folded;
  else if (c.src_const == nullptr && c.src_eqv_here != nullptr && CONSTANT_P(c.src_eqv_here))
    c.src_const = c.src_eqv_here;
  if (c.src_const != nullptr && c.src_const_elt == nullptr) {
    si.const_bucket = bucket_hash(c.src_const, mode);
    c.src_const_elt = lookup(c.src_const, si.const_bucket, mode);
    si.const_class = c.src_const_elt;
    if (c.src_const_elt != nullptr && c.elt != nullptr && c.src_const_elt->class_first != c.elt->class_first) {
      merge_equiv_classes(c.elt, c.src_const_elt);
      c.src_const_elt = lookup(c.src_const, bucket_hash(c.src_const, mode), mode);
    } else if (c.src_const_elt != nullptr && c.elt == nullptr) {
      c.elt = c.src_const_elt;
      si.source_class = c.elt;
    }
  }
  si.known_const = c.src_const;
}

// A value related to the constant (the same symbol at another offset), or
// a wider register holding a narrow constant.
void find_related_value(set_info &si, source_candidates &c) {
  machine_mode mode = c.mode;
  rtx src_const = c.src_const;
  if (src_const != nullptr &&
      (GET_CODE(src_const) == CONST || (c.src_const_elt != nullptr && c.src_const_elt->related_next != nullptr))) {
    c.src_related = use_related_value(src_const, c.src_const_elt);
    if (c.src_related != nullptr) {
      table_element *re = lookup(c.src_related, bucket_hash(c.src_related, mode), mode);
      if (re != nullptr && c.elt != nullptr) {
        if (re->class_first != c.elt->class_first) merge_equiv_classes(c.elt, re);
        c.src_related = nullptr;
      } else if (re != nullptr) {
        c.elt = re;
        si.source_class = c.elt;
        c.src_related = nullptr;
      }
    }
  }
  if (c.src_related == nullptr && src_const != nullptr && GET_CODE(src_const) == CONST_INT &&
      GET_MODE_CLASS(mode) == MCLASS_INT && GET_MODE_BITSIZE(mode) < 32) {
    for (machine_mode wider = GET_MODE_WIDER_MODE(mode);
         wider != VOIDmode && GET_MODE_BITSIZE(wider) <= 32 && c.src_related == nullptr;
         wider = GET_MODE_WIDER_MODE(wider)) {
      table_element *e = lookup(src_const, safe_hash(src_const, wider) % num_buckets, wider);
      if (e == nullptr) continue;
      for (e = e->class_first; e != nullptr; e = e->class_next)
        if (GET_CODE(e->expr) == REG) {
          c.src_related = gen_lowpart_if_possible(mode, e->expr);
          break;
        }
    }
  }
}

// A candidate that is already a member of the class is tried as that
// member; with a single set, the destination itself in the class is the
// related value (a copy onto itself).
void drop_candidates_in_class(const insn_job &job, source_candidates &c) {
  if (c.src_folded == c.src) c.src_folded = nullptr;
  c.src_here = c.src;
  if (c.elt == nullptr) return;
  auto same = [](rtx candidate, rtx e) {
    return candidate != nullptr && GET_CODE(candidate) == GET_CODE(e) && rtx_equal_p(candidate, e);
  };
  for (table_element *p = c.elt->class_first; p != nullptr; p = p->class_next) {
    if (GET_CODE(p->expr) != REG && !exp_equiv_p(p->expr, p->expr, 1, 0)) continue;
    if (same(c.src_here, p->expr))
      c.src_here = nullptr;
    else if (same(c.src_folded, p->expr))
      c.src_folded = nullptr;
    else if (same(c.src_eqv_here, p->expr))
      c.src_eqv_here = nullptr;
    else if (same(c.src_related, p->expr))
      c.src_related = nullptr;
    if (job.n_sets == 1 && GET_CODE(p->expr) == GET_CODE(c.dest) && rtx_equal_p(p->expr, c.dest))
      c.src_related = c.dest;
  }
}

// Tries the candidates and the class's members from the cheapest on until
// one is valid or the source as written comes up; a constant that no
// insn takes may be tried from the constant pool.
void replace_by_cheapest(insn_job &job, set_info &si, source_candidates &c) {
  rtx insn = job.insn, s = si.set_rtx, dest = c.dest;
  machine_mode mode = c.mode;
  rtx src_folded = c.src_folded;
  auto cost_of = [&](rtx candidate) {
    if (candidate == nullptr) return 10000;
    if (rtx_equal_p(candidate, dest)) return -1;
    return cse_cost(candidate);
  };
  int src_cost = cost_of(c.src_here), src_folded_cost = cost_of(src_folded),
      src_eqv_cost = cost_of(c.src_eqv_here), src_related_cost = cost_of(c.src_related);
  if (dest == pc_rtx && c.src_const != nullptr && GET_CODE(c.src_const) == LABEL_REF) {
    src_folded = c.src_const;
    src_folded_cost = -1;
  }
  bool folded_force_mem = false;

  table_element *walk = c.elt != nullptr ? c.elt->class_first : nullptr;
  for (;;) {
    while (walk != nullptr && GET_CODE(walk->expr) != REG && !exp_equiv_p(walk->expr, walk->expr, 1, 0))
      walk = walk->class_next;
    int elt_cost = walk != nullptr ? (rtx_equal_p(walk->expr, dest) ? -1 : walk->cost) : 10000;
    rtx trial;
    int best = std::min({src_folded_cost, src_cost, src_eqv_cost, src_related_cost, elt_cost});
    if (best >= 10000) return;
    bool is_source = false;
    if (src_folded_cost == best) {
      trial = src_folded;
      src_folded_cost = 10000;
      if (folded_force_mem) trial = force_const_mem(mode, trial);
    } else if (src_cost == best) {
      trial = c.src_here;
      src_cost = 10000;
      is_source = true;
    } else if (src_eqv_cost == best) {
      trial = copy_rtx(c.src_eqv_here);
      src_eqv_cost = 10000;
    } else if (src_related_cost == best) {
      trial = copy_rtx(c.src_related);
      src_related_cost = 10000;
    } else {
      trial = copy_rtx(walk->expr);
      walk = walk->class_next;
    }
    if (trial == nullptr) continue;
    if (is_source || trial == c.src) return;  // the unchanged source ends the search
    if (job.n_sets == 1 && dest == pc_rtx &&
        (trial == pc_rtx || (GET_CODE(trial) == LABEL_REF && !condjump_p(insn)))) {
      SET_SRC(s) = trial;
      cse_jumps_altered = 1;
      return;
    }
    if (validate_change(insn, &SET_SRC(s), trial, 0)) {
      validate_change(insn, &SET_SRC(s), canon_reg(SET_SRC(s), insn), 1);
      apply_change_group();
      return;
    }
    if (constant_pool_entries_cost != 0 && CONSTANT_P(trial) &&
        !(GET_CODE(trial) == CONST && GET_CODE(XEXP(trial, 0)) == TRUNCATE) &&
        (src_folded == nullptr || (GET_CODE(src_folded) != MEM && !folded_force_mem)) &&
        GET_MODE_CLASS(mode) != MCLASS_CC) {
      folded_force_mem = true;
      src_folded = trial;
      src_folded_cost = constant_pool_entries_cost;
    }
  }
}

// A register copied onto itself takes its quantity's first register, or
// the known constant when that is cheaper.
void copy_from_first_register(const insn_job &job, set_info &si, source_candidates &c) {
  rtx s = si.set_rtx, dest = c.dest, src = c.src;
  if (GET_CODE(dest) == REG && GET_CODE(src) == REG && REGNO(dest) == REGNO(src) && REGNO(dest) < max_reg &&
      regno_qty_valid(REGNO(dest), GET_MODE(dest)) &&
      qty_first_reg[reg_qty[REGNO(dest)]] != static_cast<int>(REGNO(dest)) &&
      !(GET_CODE(si.set_source) == REG && REGNO(si.set_source) < FIRST_PSEUDO_REGISTER)) {
    int first = qty_first_reg[reg_qty[REGNO(dest)]];
    rtx r = first >= FIRST_PSEUDO_REGISTER ? regno_reg_rtx[first] : gen_rtx(REG, GET_MODE(src), first);
    SET_SRC(s) = r;
    c.src = r;
    if (c.src_const != nullptr && cse_cost(c.src_const) < cse_cost(r) &&
        validate_change(job.insn, &SET_SRC(s), c.src_const, 0))
      c.src = c.src_const;
  }
}

// The source's hash and class as the replacement left it.
void rehash_final_source(set_info &si, const source_candidates &c) {
  if (c.src != si.set_source) {
    hash_set_source(si, c.src, c.mode);
    si.source_class = si.source_volatile ? nullptr : lookup(c.src, si.source_bucket, c.mode);
  } else {
    si.source_class = c.elt != nullptr ? c.elt->class_first : nullptr;
    if (si.source_class == nullptr && !si.source_volatile) si.source_class = lookup(c.src, si.source_bucket, c.mode);
  }
}

// A register set to a known constant gets a REG_EQUAL note of it, and a
// REG_WAS_0 note naming the insn that last set it to zero.
void note_known_constant(const insn_job &job, const source_candidates &c) {
  rtx insn = job.insn, dest = c.dest, src_const = c.src_const;
  if (!(job.n_sets == 1 && src_const != nullptr && GET_CODE(src_const) != REG && GET_CODE(dest) == REG)) return;
  rtx note = find_reg_note(insn, REG_EQUAL, nullptr);
  if (note != nullptr)
    XEXP(note, 0) = src_const;
  else
    REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_EQUAL), src_const, REG_NOTES(insn));
  int r = REGNO(dest);
  if (r < max_reg && regno_qty_valid(r, GET_MODE(dest)) && qty_const[reg_qty[r]] == const0_rtx &&
      qty_const_insn[reg_qty[r]] != nullptr) {
    rtx prev = qty_const_insn[reg_qty[r]];
    rtx pset = INSN_P(prev) ? single_set(prev) : nullptr;
    if (pset != nullptr && rtx_equal_p(SET_DEST(pset), dest)) {
      rtx w = find_reg_note(insn, REG_WAS_0, nullptr);
      if (w != nullptr)
        XEXP(w, 0) = prev;
      else
        REG_NOTES(insn) = gen_rtx(INSN_LIST, static_cast<machine_mode>(REG_WAS_0), prev, REG_NOTES(insn));
    }
  }
}

// A jump made unconditional: a plain jump replaces the insn unless it is
// one already.
void make_jump_unconditional(insn_job &job, rtx src) {
  rtx insn = job.insn;
  rtx jump = insn;
  if (!simplejump_p(insn) && job.n_sets == 1) {
    rtx label = XEXP(src, 0);
    jump = emit_jump_insn_before(gen_jump(label), insn);
    JUMP_LABEL(jump) = label;
    LABEL_NUSES(label)++;
    delete_insn(insn);
    job.insn = jump;
    this_insn = jump;
  } else {
    INSN_CODE(insn) = -1;
  }
  clean_after_jump(jump);
  cse_jumps_altered = 1;
}

// The destination hashed, the memory it writes noted and what cc0 now
// holds kept; false when the set is not to be recorded: an extract of a
// value that may not fit, a jump that became a no-op or unconditional, or
// a destination that cannot be recorded.
bool hash_destination(insn_job &job, set_info &si, const source_candidates &c) {
  rtx dest = c.dest, src = c.src, src_const = c.src_const;
  machine_mode mode = c.mode;
  do_not_record = 0;
  rtx bd = dest;
  while (GET_CODE(bd) == SIGN_EXTRACT || GET_CODE(bd) == ZERO_EXTRACT || GET_CODE(bd) == SUBREG ||
         GET_CODE(bd) == STRICT_LOW_PART)
    bd = XEXP(bd, 0);
  si.base_dest = bd;
  if (GET_CODE(bd) == MEM) {
    fold_rtx(bd, job.insn);
    note_mem_written(bd, &job.writes);
  }
  si.dest_bucket = bucket_hash(dest, mode);

  // What CC0 now holds is recorded even though CC0 itself is never
  // entered in the table.
  if (dest == cc0_rtx) {
    rtx v = (src_const != nullptr && mode != VOIDmode) ? src_const : src;
    if (float_mode_p(mode)) v = gen_rtx(COMPARE, VOIDmode, v, const_tiny_rtx[0][mode]);
    job.this_insn_cc0 = v;
    job.this_insn_cc0_mode = mode;
  }

  if (GET_CODE(dest) == ZERO_EXTRACT || GET_CODE(dest) == SIGN_EXTRACT) {
    rtx w = XEXP(dest, 1);
    bool fits = src_const != nullptr && GET_CODE(src_const) == CONST_INT && GET_CODE(w) == CONST_INT &&
                INTVAL(w) >= 0 && INTVAL(w) < 32 && (static_cast<unsigned>(INTVAL(src_const)) >> INTVAL(w)) == 0;
    if (!fits) {
      si.source_class = nullptr;
      si.source_volatile = 1;
      job.src_eqv = nullptr;
      job.src_eqv_elt = nullptr;
      invalidate_dest(dest);
      return false;
    }
  } else if (job.n_sets == 1 && dest == pc_rtx && src == pc_rtx) {
    rtx insn = job.insn;
    PUT_CODE(insn, NOTE);
    NOTE_LINE_NUMBER(insn) = NOTE_INSN_DELETED;
    NOTE_SOURCE_FILE(insn) = nullptr;
    cse_jumps_altered = 1;
    if (JUMP_LABEL(insn) != nullptr) LABEL_NUSES(JUMP_LABEL(insn))--;
    return false;
  } else if (dest == pc_rtx && GET_CODE(src) == LABEL_REF) {
    make_jump_unconditional(job, src);
    return false;
  } else if (do_not_record) {
    if (GET_CODE(dest) == REG || GET_CODE(dest) == SUBREG || GET_CODE(dest) == MEM) invalidate(dest, VOIDmode);
    return false;
  }
  if (dest != bd || GET_CODE(bd) == MEM) si.dest_bucket = bucket_hash(dest, mode);
  return true;
}

// One set: its source replaced by the cheapest valid equivalent, then its
// source and destination hashed for recording.
void process_set(insn_job &job, int i) {
  set_info &si = job.sets[static_cast<size_t>(i)];
  source_candidates c;
  c.src = SET_SRC(si.set_rtx);
  c.dest = SET_DEST(si.set_rtx);
  c.mode = GET_MODE(c.src) == VOIDmode ? GET_MODE(c.dest) : GET_MODE(c.src);
  si.mode = c.mode;
  if (job.src_eqv != nullptr && i == 0) hash_equivalent_value(job, c);
  hash_source(job, si, c);
  find_known_constant(si, c);
  find_related_value(si, c);
  drop_candidates_in_class(job, c);
  replace_by_cheapest(job, si, c);
  c.src = SET_SRC(si.set_rtx);
  copy_from_first_register(job, si, c);
  rehash_final_source(si, c);
  note_known_constant(job, c);
  if (!hash_destination(job, si, c)) si.set_rtx = nullptr;
}

// The REG_EQUAL value and the sources not yet in the table are entered,
// each known constant beside its source.
void enter_sources(insn_job &job) {
  std::vector<set_info> &sets = job.sets;
  if (job.src_eqv != nullptr && job.src_eqv_elt == nullptr && !job.src_eqv_volatile && job.n_sets > 0 &&
      sets[0].set_rtx != nullptr && !rtx_equal_p(job.src_eqv, SET_DEST(sets[0].set_rtx))) {
    rtx dest0 = SET_DEST(sets[0].set_rtx);
    table_element *cls = sets[0].source_class;
    machine_mode eqvmode = sets[0].mode;
    if (GET_CODE(dest0) == STRICT_LOW_PART) {
      cls = nullptr;
      eqvmode = GET_MODE(SUBREG_REG(XEXP(dest0, 0)));
    }
    if (insert_regs(job.src_eqv, cls, 0)) {
      rehash_using_reg(job.src_eqv);
      job.src_eqv_hash = bucket_hash(job.src_eqv, eqvmode);
    }
    job.src_eqv_elt = insert(job.src_eqv, cls, job.src_eqv_hash, eqvmode);
    job.src_eqv_elt->reads_memory = job.src_eqv_in_memory;
    job.src_eqv_elt->in_aggregate = job.src_eqv_in_struct;
    for (set_info &si : sets)
      if (si.set_rtx != nullptr && si.source_class == nullptr && rtx_equal_p(job.src_eqv, SET_SRC(si.set_rtx)))
        si.source_class = job.src_eqv_elt;
  }
  for (set_info &si : sets) {
    if (si.set_rtx == nullptr || si.source_volatile) continue;
    rtx src = SET_SRC(si.set_rtx), dest = SET_DEST(si.set_rtx);
    if (rtx_equal_p(src, dest)) continue;
    if (GET_CODE(dest) == STRICT_LOW_PART) {
      si.source_class = job.src_eqv_elt;
      si.source_bucket = job.src_eqv_hash;
      continue;
    }
    if (si.source_class == nullptr) {
      table_element *cls = job.src_eqv_elt;
      if (insert_regs(src, cls, 0)) {
        rehash_using_reg(src);
        si.source_bucket = bucket_hash(src, si.mode);
      }
      table_element *e = insert(src, cls, si.source_bucket, si.mode);
      e->reads_memory = si.source_reads_memory;
      e->in_aggregate = si.source_in_aggregate;
      si.source_class = e;
    }
    if (si.known_const != nullptr && !rtx_equal_p(si.known_const, src)) {
      unsigned h = bucket_hash(si.known_const, si.mode);
      if (lookup(si.known_const, h, si.mode) == nullptr) insert(si.known_const, si.source_class, h, si.mode);
    }
  }
  for (set_info &si : sets)
    if (si.set_rtx != nullptr && si.source_class == nullptr) si.source_class = job.src_eqv_elt;
}

// Everything the insn changes is forgotten: clobbered and written memory,
// what a call may change, and the destinations.
void invalidate_changes(insn_job &job) {
  invalidate_from_clobbers(&job.writes, job.x);
  if (GET_CODE(job.insn) == CALL_INSN) {
    if (!RTX_UNCHANGING_P(job.insn)) invalidate_memory(all_writes());
    invalidate_for_call();
  }
  for (set_info &si : job.sets) {
    if (si.set_rtx == nullptr) continue;
    rtx dest = SET_DEST(si.set_rtx);
    if (GET_CODE(dest) == REG || GET_CODE(dest) == SUBREG ||
        (GET_CODE(dest) == MEM && !job.writes.all_memory && !cse_rtx_addr_varies_p(dest)))
      invalidate(dest, VOIDmode);
    else if (GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == ZERO_EXTRACT)
      invalidate(XEXP(dest, 0), GET_MODE(dest));
  }
  for (set_info &si : job.sets)
    if (si.set_rtx != nullptr && GET_CODE(SET_DEST(si.set_rtx)) != REG) mention_regs(SET_DEST(si.set_rtx));

  // A source element removed by the invalidations gives way to what remains
  // of its class.
  for (set_info &si : job.sets) {
    if (si.set_rtx == nullptr || si.source_class == nullptr) continue;
    table_element *e = si.source_class;
    if (e->class_first != nullptr) continue;
    while (e->class_prev != nullptr) e = e->class_prev;
    while (e != nullptr && e->class_first == nullptr) e = e->class_next;
    si.source_class = e != nullptr ? e->class_first : nullptr;
  }
}

// Each destination enters its source's class.
void enter_destinations(insn_job &job) {
  for (set_info &si : job.sets) {
    if (si.set_rtx == nullptr) continue;
    rtx dest = SET_DEST(si.set_rtx);
    rtx src = SET_SRC(si.set_rtx);
    if (flag_float_store && GET_CODE(dest) == MEM && float_mode_p(GET_MODE(dest))) continue;
    if (job.in_libcall || si.source_class == nullptr) continue;
    if (GET_CODE(dest) == SUBREG && GET_MODE_SIZE(GET_MODE(dest)) > GET_MODE_SIZE(GET_MODE(SUBREG_REG(dest))) &&
        (GET_CODE(src) == SIGN_EXTEND || GET_CODE(src) == ZERO_EXTEND))
      continue;
    if (GET_CODE(dest) == STRICT_LOW_PART) dest = SUBREG_REG(XEXP(dest, 0));
    if (GET_CODE(dest) == REG || GET_CODE(dest) == SUBREG) {
      if (insert_regs(dest, si.source_class, 1)) {
        rehash_using_reg(dest);
        si.dest_bucket = bucket_hash(dest, GET_MODE(dest));
      }
    }
    rtx inner = dest;
    while (GET_CODE(inner) == SUBREG || GET_CODE(inner) == ZERO_EXTRACT || GET_CODE(inner) == SIGN_EXTRACT)
      inner = XEXP(inner, 0);
    table_element *e = insert(dest, si.source_class, si.dest_bucket, GET_MODE(dest));
    e->reads_memory = GET_CODE(inner) == MEM && !RTX_UNCHANGING_P(inner);
    if (e->reads_memory) e->in_aggregate = MEM_IN_STRUCT_P(inner) || inner != dest;
  }
}

// Keep the previous insn's register when this one only copies it on: the
// previous insn sets the destination directly and this one copies back.
void set_copied_register_directly(insn_job &job) {
  std::vector<set_info> &sets = job.sets;
  rtx insn = job.insn;
  if (!(job.n_sets == 1 && sets[0].set_rtx != nullptr && GET_CODE(SET_DEST(sets[0].set_rtx)) == REG &&
        NEXT_INSN(PREV_INSN(insn)) == insn && GET_CODE(SET_SRC(sets[0].set_rtx)) == REG &&
        REGNO(SET_SRC(sets[0].set_rtx)) >= FIRST_PSEUDO_REGISTER && REGNO(SET_SRC(sets[0].set_rtx)) < max_reg &&
        regno_qty_valid(REGNO(SET_SRC(sets[0].set_rtx)), GET_MODE(SET_SRC(sets[0].set_rtx))) &&
        qty_first_reg[reg_qty[REGNO(SET_SRC(sets[0].set_rtx))]] == static_cast<int>(REGNO(SET_DEST(sets[0].set_rtx)))))
    return;
  rtx s = sets[0].set_rtx;
  rtx dest = SET_DEST(s), src = SET_SRC(s);
  rtx prev = prev_nonnote_insn(insn);
  if (!(prev != nullptr && GET_CODE(prev) == INSN && GET_CODE(PATTERN(prev)) == SET && SET_DEST(PATTERN(prev)) == src))
    return;
  validate_change(prev, &SET_DEST(PATTERN(prev)), dest, 1);
  validate_change(insn, &SET_DEST(s), src, 1);
  validate_change(insn, &SET_SRC(s), dest, 1);
  if (apply_change_group()) {
    rtx note = find_reg_note(prev, REG_EQUIV, nullptr);
    if (note != nullptr) PUT_REG_NOTE_KIND(note, REG_EQUAL);
    if (rtx w = find_reg_note(prev, REG_WAS_0, nullptr)) remove_note(prev, w);
    if (rtx w = find_reg_note(insn, REG_WAS_0, nullptr)) {
      remove_note(insn, w);
      XEXP(w, 1) = REG_NOTES(prev);
      REG_NOTES(prev) = w;
    }
    if (rtx eq = find_reg_note(insn, REG_EQUAL, nullptr))
      if (reg_mentioned_p(dest, XEXP(eq, 0))) remove_note(insn, eq);
  }
}

// What a conditional jump's fall-through knows; the previous insn's set
// of cc0 goes when nothing here uses it; the state for the next insn.
void finish_insn(const insn_job &job) {
  rtx insn = job.insn, x = job.x;
  last_jump_equiv_class = nullptr;
  if (GET_CODE(insn) == JUMP_INSN && job.n_sets == 1 && GET_CODE(x) == SET && GET_CODE(SET_SRC(x)) == IF_THEN_ELSE)
    record_jump_equiv(insn, 0);

  if (prev_insn != nullptr && GET_CODE(prev_insn) == INSN) {
    rtx ps = single_set(prev_insn);
    if (ps != nullptr && SET_DEST(ps) == cc0_rtx &&
        (GET_CODE(insn) == NOTE || !reg_mentioned_p(cc0_rtx, PATTERN(insn)))) {
      PUT_CODE(prev_insn, NOTE);
      NOTE_LINE_NUMBER(prev_insn) = NOTE_INSN_DELETED;
      NOTE_SOURCE_FILE(prev_insn) = nullptr;
    }
  }
  prev_insn_cc0 = job.this_insn_cc0;
  prev_insn_cc0_mode = job.this_insn_cc0_mode;
  prev_insn = insn;
}

}  // namespace

void cse_insn(rtx insn, int in_libcall) {
  this_insn = insn;
  insn_job job;
  job.insn = insn;
  job.x = PATTERN(insn);
  job.in_libcall = in_libcall;
  forget_call_clobbers(job);
  collect_sets(job);
  find_equivalent_value(job);
  canonicalize_sets(job);
  for (int i = 0; i < job.n_sets; i++) process_set(job, i);
  enter_sources(job);
  invalidate_changes(job);
  enter_destinations(job);
  set_copied_register_directly(job);
  finish_insn(job);
}

}  // namespace compiler::cse
