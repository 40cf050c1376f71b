// Unrolled body copies: which bivs and givs are split (each copy computes
// its own value from the one at the start of the unrolled iteration instead
// of chaining increments), and the copying of one loop body with fresh
// labels and registers through the insn-copying engine.
#include <algorithm>
#include <utility>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/optimize/loop/unroll_internal.h"

namespace compiler::loop {

namespace {

// The entry of regno in a split table, none when it has none (the lookup
// adds no entry).
template <typename T>
T split_entry(const split_table<T> &table, int regno) {
  if (regno >= splittable_regs_size) return T{};
  auto it = table.find(regno);
  return it == table.end() ? T{} : it->second;
}

bool splittable_p(int regno) { return split_entry(splittable_regs, regno) != nullptr; }
induction_var *addr_combined(int regno) { return split_entry(addr_combined_regs, regno); }

void emit_unrolled_add(rtx dest_reg, rtx src_reg, rtx increment) {
  rtx result = expand_binop(GET_MODE(dest_reg), add_optab, src_reg, increment, dest_reg, 0, EXPAND_LIBCALL_WIDEN);
  if (dest_reg != result) emit_move_insn(dest_reg, result);
}

// Whether a register used after the loop must hold its value at every exit,
// not only where the loop ends: when the copies keep their exit tests
// (naive unrolling) or the loop has exits of its own; under complete
// unrolling too when a call in the loop may throw to a handler of the
// function, which may read it.
bool values_wanted_at_exits(unroll_kind kind, rtx loop_start) {
  if (loop_has_call && calls_reach_handlers) return true;
  return kind != UNROLL_COMPLETE && (loop_exit_count(loop_start) || kind == UNROLL_NAIVE);
}

int verify_addresses(induction_var *v, rtx giv_inc, int unroll_number) {
  rtx orig_addr = *v->location;
  unsigned step = static_cast<unsigned>(INTVAL(giv_inc)) * static_cast<unsigned>(unroll_number - 1);
  rtx last_addr = plus_const(v->dest_reg, static_cast<int>(step));
  int ret = validate_change(v->insn, v->location, v->dest_reg, 0) && validate_change(v->insn, v->location, last_addr, 0);
  validate_change(v->insn, v->location, orig_addr, 0);
  *v->location = orig_addr;
  return ret;
}

// The splitting of the givs of one biv: the biv class, the kind of
// unrolling and the loop, the biv's increment and the unroll number, the
// count of givs split, and the address givs split with what their address
// was before.
struct giv_split {
  biv_class *bl;
  unroll_kind kind;
  rtx loop_start, loop_end, increment;
  int unroll_number;
  int result = 0;
  std::vector<std::pair<induction_var *, rtx>> split_addresses;

  void mark_same_insn_givs();
  void split_giv(induction_var *v);
  rtx splittable_increment(induction_var *v);
  rtx start_value(induction_var *v);
  bool split_register_giv(induction_var *v, rtx value);
  bool split_address_giv(induction_var *v, rtx value, rtx giv_inc);
  void count_split(induction_var *v);
  void step_split_addresses();
};

// Each giv computed by the same insn as an earlier one shares its split.
void giv_split::mark_same_insn_givs() {
  for (induction_var *v = bl->giv; v; v = v->next_iv)
    for (induction_var *v2 = v->next_iv; v2; v2 = v2->next_iv)
      if (v->insn == v2->insn && rtx_equal_p(v->new_reg, v2->new_reg) && !v2->same_insn) v2->same_insn = v;
}

// One giv, split when every step allows it.
void giv_split::split_giv(induction_var *v) {
  rtx giv_inc = splittable_increment(v);
  if (!giv_inc) return;
  rtx value = start_value(v);
  if (!v->new_reg) return;
  if (v->same && !v->same->new_reg) {
    if (loop_dump_stream) std::fputs("giv combined with unreduced giv not split.\n", loop_dump_stream);
    return;
  }
  if (v->giv_type == GIV_REGISTER) {
    if (!split_register_giv(v, value)) return;
  } else if (!split_address_giv(v, value, giv_inc)) {
    return;
  }
  count_split(v);
}

// The giv's constant step per iteration when the giv may be split: it is
// reduced, computed on every iteration (or an address), and its value is
// not wanted after the loop without a final value. Null otherwise.
rtx giv_split::splittable_increment(induction_var *v) {
  if (kind != UNROLL_COMPLETE && v->ignore) return nullptr;
  if (v->giv_type != GIV_ADDRESS &&
      (!v->always_computable || back_branch_in_range_p(v->insn, loop_start, loop_end)))
    return nullptr;
  rtx giv_inc = fold_rtx_mult_add(v->mult_val, increment, const0_rtx, v->mode);
  if (!giv_inc || GET_CODE(giv_inc) != CONST_INT) return nullptr;

  if (values_wanted_at_exits(kind, loop_start) && v->giv_type != GIV_ADDRESS) {
    int regno = REGNO(v->dest_reg);
    rtx tem = find_reg_note(v->insn, REG_RETVAL, nullptr);
    bool used_after = (regno_first_uid[regno] != INSN_UID(v->insn) &&
                       (!tem || regno_first_uid[regno] != INSN_UID(XEXP(tem, 0)))) ||
                      REGNO_LAST_LUID(regno) >= INSN_LUID(loop_end);
    if (used_after && !v->final_value) return nullptr;
  }
  return giv_inc;
}

// The value the giv starts from in each copy: its value from the biv's
// initial value under complete unrolling, else zero.
rtx giv_split::start_value(induction_var *v) {
  rtx value;
  if (kind == UNROLL_COMPLETE) {
    rtx biv_initial;
    if (splittable_p(bl->regno)) {
      biv_initial = splittable_regs[bl->regno];
    } else if (GET_CODE(bl->initial_value) != REG ||
               (static_cast<int>(REGNO(bl->initial_value)) != bl->regno &&
                REGNO(bl->initial_value) >= FIRST_PSEUDO_REGISTER)) {
      biv_initial = bl->initial_value;
    } else {
      rtx tem = gen_reg_rtx(bl->biv->mode);
      emit_insn_before(gen_move_insn(tem, bl->biv->src_reg), loop_start);
      biv_initial = tem;
    }
    value = fold_rtx_mult_add(v->mult_val, biv_initial, v->add_val, v->mode);
  } else {
    value = const0_rtx;
  }
  return value;
}

// A register giv: its new register gets the start value. False when it
// cannot be split.
bool giv_split::split_register_giv(induction_var *v, rtx value) {
  if (GET_CODE(v->new_reg) != REG) return false;
  if (kind == UNROLL_COMPLETE && GET_CODE(value) != CONST_INT && GET_CODE(value) != REG &&
      !(GET_CODE(value) == PLUS && GET_CODE(XEXP(value, 0)) == REG && GET_CODE(XEXP(value, 1)) == CONST_INT)) {
    rtx tem = gen_reg_rtx(v->mode);
    emit_iv_add_mult(bl->initial_value, v->mult_val, v->add_val, tem, loop_start);
    value = tem;
  }
  if (REGNO(v->new_reg) >= splittable_regs_size) return false;
  splittable_regs[REGNO(v->new_reg)] = value;
  return true;
}

// An address giv: the address becomes a register of its own (or the one
// of an earlier giv of its insn, or the start value under complete
// unrolling) when the insn still matches. False when it is not split.
bool giv_split::split_address_giv(induction_var *v, rtx value, rtx giv_inc) {
  v->const_adjust = 0;
  // An address giv that is not split keeps its address and steps with
  // nothing: the copies rename its register like any other.
  auto not_split = [&] {
    v->dest_reg = addr_placeholder;
    if (v->same != v) v->same = nullptr;
  };
  bool shared_split = false;
  for (auto &entry : split_addresses)
    if (entry.first == v->same_insn) shared_split = true;
  if (v->same_insn && !shared_split) {
    not_split();
    return false;
  }
  if (v->same_insn) {
    v->dest_reg = v->same_insn->dest_reg;
    if (loop_dump_stream) std::fprintf(loop_dump_stream, "Sharing address givs in insn %d\n", INSN_UID(v->insn));
  } else if (kind != UNROLL_COMPLETE) {
    rtx tem = gen_reg_rtx(v->mode);
    if (GET_CODE(v->new_reg) == PLUS && GET_CODE(XEXP(v->new_reg, 1)) == CONST_INT) {
      v->dest_reg = plus_const(tem, INTVAL(XEXP(v->new_reg, 1)));
      if (verify_addresses(v, giv_inc, unroll_number)) {
        v->const_adjust = static_cast<int>(0u - static_cast<unsigned>(INTVAL(XEXP(v->new_reg, 1))));
        v->new_reg = XEXP(v->new_reg, 0);
        if (loop_dump_stream) std::fprintf(loop_dump_stream, "Eliminating constant from giv %d\n", REGNO(tem));
      } else {
        v->dest_reg = tem;
      }
    } else {
      v->dest_reg = tem;
    }
    if (v->dest_reg == tem && !verify_addresses(v, giv_inc, unroll_number)) {
      if (loop_dump_stream)
        std::fprintf(loop_dump_stream, "Invalid address for giv at insn %d\n", INSN_UID(v->insn));
      not_split();
      return false;
    }
    emit_insn_before(gen_rtx(SET, VOIDmode, tem, copy_rtx(v->new_reg)), loop_start);
    if (recog_memoized(PREV_INSN(loop_start)) < 0) {
      delete_insn(PREV_INSN(loop_start));
      start_sequence();
      rtx ret = force_operand(v->new_reg, tem);
      if (ret != tem) emit_move_insn(tem, ret);
      rtx sequence = gen_sequence();
      end_sequence();
      emit_insn_before(sequence, loop_start);
      if (loop_dump_stream) std::fputs("Invalid init insn, rewritten.\n", loop_dump_stream);
    }
  } else {
    v->dest_reg = value;
    if (!verify_addresses(v, giv_inc, unroll_number)) {
      if (loop_dump_stream)
        std::fprintf(loop_dump_stream, "Invalid address for giv at insn %d\n", INSN_UID(v->insn));
      not_split();
      return false;
    }
  }
  split_addresses.emplace_back(v, *v->location);
  *v->location = v->dest_reg;
  if (v->same && v->same->giv_type == GIV_REGISTER && GET_CODE(v->same->new_reg) == REG &&
      REGNO(v->same->new_reg) < splittable_regs_size)
    addr_combined_regs[REGNO(v->same->new_reg)] = v->same;
  if (GET_CODE(v->new_reg) == REG && REGNO(v->new_reg) < splittable_regs_size) {
    splittable_regs[REGNO(v->new_reg)] = value;
    if (!v->same) {
      v->same = v;
      addr_combined_regs[REGNO(v->new_reg)] = v;
    }
  }
  if (loop_dump_stream) std::fputs("DEST_ADDR giv being split.\n", loop_dump_stream);
  return true;
}

// The insns of the loop that set REG as the copies rewrite them: a reduced
// giv's register is stepped after each increment of its biv, so that a biv
// stepped twice in the body steps the giv twice too.
int loop_sets_of(rtx reg, rtx loop_start, rtx loop_end) {
  int count = 0;
  for (rtx insn = NEXT_INSN(loop_start); insn && insn != loop_end; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == SET && GET_CODE(SET_DEST(PATTERN(insn))) == REG &&
        REGNO(SET_DEST(PATTERN(insn))) == REGNO(reg))
      count++;
  return count;
}

void giv_split::count_split(induction_var *v) {
  // The last copy's last update writes the split register itself; the
  // earlier updates of that copy set registers of their own, so that the
  // register keeps the value the copy started from until then.
  if (GET_CODE(v->new_reg) == REG && REGNO(v->new_reg) < splittable_regs_size)
    splittable_regs_updates[REGNO(v->new_reg)] = std::max(1, loop_sets_of(v->new_reg, loop_start, loop_end));
  result++;
  if (loop_dump_stream) {
    // The register of the split value, or -1 when it is a constant (of
    // any kind: complete unrolling gives symbolic addresses too).
    rtx base = GET_CODE(v->dest_reg) == PLUS ? XEXP(v->dest_reg, 0) : v->dest_reg;
    int regnum = GET_CODE(base) == REG ? static_cast<int>(REGNO(base)) : -1;
    std::fprintf(loop_dump_stream, "Giv %d at insn %d safe to split.\n", regnum, INSN_UID(v->insn));
  }
}

void giv_split::step_split_addresses() {
  // A split address giv is stepped in the copies by the sets of the
  // register of the giv it is based on. When that giv is an address giv
  // that was not split itself, nothing would step it: it is stepped by its
  // own register instead, or, without one, left unsplit.
  auto driven = [](induction_var *v) {
    induction_var *d = v->same;
    return d && GET_CODE(d->new_reg) == REG && addr_combined(REGNO(d->new_reg)) == d &&
           (d->giv_type == GIV_REGISTER || d->same == d);
  };
  for (auto &[v, old_address] : split_addresses) {
    if (driven(v)) continue;
    if (v->same_insn) {
      // It shares the split register of an earlier giv of its insn.
      if (driven(v->same_insn)) {
        v->same = v->same_insn->same;
        continue;
      }
    }
    if (GET_CODE(v->new_reg) == REG && REGNO(v->new_reg) < splittable_regs_size && splittable_p(REGNO(v->new_reg))) {
      induction_var *&entry = addr_combined_regs[REGNO(v->new_reg)];
      if (entry && entry->same == entry && entry->new_reg == v->new_reg) {
        v->same = entry;
      } else if (!entry) {
        v->same = v;
        entry = v;
      }
      if (driven(v)) continue;
    }
    *v->location = old_address;
    v->dest_reg = old_address;
  }
}

int find_splittable_givs(biv_class *bl, unroll_kind kind, rtx loop_start, rtx loop_end, rtx increment,
                         int unroll_number) {
  giv_split g{bl, kind, loop_start, loop_end, increment, unroll_number, 0, {}};
  g.mark_same_insn_givs();
  for (induction_var *v = bl->giv; v; v = v->next_iv) g.split_giv(v);
  g.step_split_addresses();
  return g.result;
}

// The constant by which the set of REGNO in PATTERN (a copy just emitted
// for SRC_INSN) adds to it. Insns reduction emitted to form the constant or
// the sum are looked at and their copies, just emitted, deleted.
rtx calculate_giv_inc(rtx pattern, rtx src_insn, int regno) {
  unsigned total = 0;
  bool have_total = false;
  for (int tries = 0;; tries++) {
    if (GET_CODE(SET_SRC(pattern)) != PLUS) {
      src_insn = PREV_INSN(src_insn);
      if (!src_insn || GET_CODE(src_insn) != INSN || GET_CODE(PATTERN(src_insn)) != SET ||
          GET_CODE(SET_SRC(PATTERN(src_insn))) != PLUS)
        fatal_insn("a split induction variable is not set by an addition:", src_insn ? src_insn : pattern);
      pattern = PATTERN(src_insn);
      delete_insn(get_last_insn());
    }
    rtx increment = XEXP(SET_SRC(pattern), 1);
    if (GET_CODE(increment) != CONST_INT) {
      rtx before = PREV_INSN(src_insn);
      if (!before || GET_CODE(before) != INSN || GET_CODE(PATTERN(before)) != SET)
        fatal_insn("the step of a split induction variable is not a constant:", src_insn);
      src_insn = before;
      increment = SET_SRC(PATTERN(src_insn));
      if (GET_CODE(increment) == LO_SUM) {
        increment = XEXP(increment, 1);
      } else if (GET_CODE(increment) == IOR || GET_CODE(increment) == ASHIFT) {
        rtx second = XEXP(increment, 1);
        rtx_code code = GET_CODE(increment);
        rtx first_insn = PREV_INSN(src_insn);
        if (!first_insn || GET_CODE(first_insn) != INSN || GET_CODE(PATTERN(first_insn)) != SET)
          fatal_insn("the step of a split induction variable is not a constant:", src_insn);
        src_insn = first_insn;
        increment = SET_SRC(PATTERN(src_insn));
        delete_insn(get_last_insn());
        if (GET_CODE(second) != CONST_INT || GET_CODE(increment) != CONST_INT ||
            (code == ASHIFT && (INTVAL(second) < 0 || INTVAL(second) > 31)))
          fatal_insn("the step of a split induction variable is not a constant:", src_insn);
        unsigned a = static_cast<unsigned>(INTVAL(increment)), b = static_cast<unsigned>(INTVAL(second));
        increment = gen_rtx(CONST_INT, VOIDmode, static_cast<int>(code == IOR ? (a | b) : (a << b)));
      }
      if (GET_CODE(increment) != CONST_INT)
        fatal_insn("the step of a split induction variable is not a constant:", src_insn);
      delete_insn(get_last_insn());
    }
    total += static_cast<unsigned>(INTVAL(increment));
    have_total = true;
    rtx base = XEXP(SET_SRC(pattern), 0);
    if (GET_CODE(base) == REG && static_cast<int>(REGNO(base)) == regno) break;
    if (tries > 0) fatal_insn("a split induction variable is stepped from another register:", src_insn);
    src_insn = PREV_INSN(src_insn);
    if (!src_insn || GET_CODE(src_insn) != INSN || GET_CODE(PATTERN(src_insn)) != SET)
      fatal_insn("a split induction variable is stepped from another register:", pattern);
    pattern = PATTERN(src_insn);
    delete_insn(get_last_insn());
  }
  (void)have_total;
  return gen_rtx(CONST_INT, VOIDmode, static_cast<int>(total));
}

rtx initial_reg_note_copy(rtx notes, insn_copy_map *map) {
  if (!notes) return nullptr;
  rtx copy = rtx_alloc(GET_CODE(notes));
  PUT_MODE(copy, GET_MODE(notes));
  if (GET_CODE(notes) == EXPR_LIST)
    XEXP(copy, 0) = copy_rtx_and_substitute(XEXP(notes, 0), map);
  else if (GET_CODE(notes) == INSN_LIST)
    XEXP(copy, 0) = XEXP(notes, 0);
  else
    fatal_insn("a register note of unexpected kind:", notes);
  XEXP(copy, 1) = initial_reg_note_copy(XEXP(notes, 1), map);
  return copy;
}

// Insn-list notes point at the copies of their insns; a note whose insn was
// not copied (it lies outside the copied range) is dropped.
void final_reg_note_copy(rtx insn, insn_copy_map *map) {
  for (rtx *link = &REG_NOTES(insn); *link;) {
    rtx note = *link;
    if (GET_CODE(note) == INSN_LIST) {
      rtx target = XEXP(note, 0);
      rtx copy = target && INSN_UID(target) < map->max_uid ? map->insn_map[INSN_UID(target)] : nullptr;
      if (!copy) {
        *link = XEXP(note, 1);
        continue;
      }
      XEXP(note, 0) = copy;
    }
    link = &XEXP(note, 1);
  }
}

// Brings the address givs combined with the giv whose register INSN's
// pattern sets up to the next copy.
void split_combined_address_givs(rtx pattern, rtx insn, rtx *giv_inc, int last_iteration, unroll_kind kind) {
  int regno = REGNO(SET_DEST(pattern));
  induction_var *v = addr_combined(regno);
  biv_class *bl = reg_biv_class[REGNO(v->src_reg)];
  *giv_inc = calculate_giv_inc(pattern, insn, regno);
  for (induction_var *tv = bl->giv; tv; tv = tv->next_iv) {
    if (tv->giv_type != GIV_ADDRESS || tv->same != v) continue;
    long long step = INTVAL(*giv_inc);
    if (tv->mult_val != v->mult_val && GET_CODE(v->mult_val) == CONST_INT && GET_CODE(tv->mult_val) == CONST_INT &&
        INTVAL(v->mult_val) != 0)
      step = step / INTVAL(v->mult_val) * INTVAL(tv->mult_val);
    tv->dest_reg = plus_const(tv->dest_reg, static_cast<int>(static_cast<unsigned long long>(step)));
    *tv->location = tv->dest_reg;
    if (last_iteration && kind != UNROLL_COMPLETE) {
      rtx dest_reg = GET_CODE(tv->dest_reg) == REG ? tv->dest_reg : XEXP(tv->dest_reg, 0);
      if (!tv->same_insn) {
        rtx value = plus_const(tv->dest_reg, tv->const_adjust);
        if (GET_CODE(value) == PLUS)
          emit_unrolled_add(dest_reg, XEXP(value, 0), XEXP(value, 1));
        else if (value != dest_reg)
          emit_unrolled_add(dest_reg, value, const0_rtx);
      }
      tv->dest_reg = plus_const(dest_reg, static_cast<int>(0u - static_cast<unsigned>(tv->const_adjust)));
      *tv->location = tv->dest_reg;
    }
  }
}

}  // namespace

// Chooses the bivs of loop_iv_list (each with a constant total increment and
// only plain additions) and their givs whose copies get registers of their
// own in each unrolled iteration: fills splittable_regs (the biv's start, or
// 0 for an offset) and splittable_regs_updates, and emits before the loop or
// END_INSERT_BEFORE the moves that give a biv used after the loop its final
// value. The result is the number of register updates split, by which the
// caller sizes the copy maps; 0 when nothing can be split.
int find_splittable_regs(unroll_kind kind, rtx loop_start, rtx loop_end, rtx end_insert_before, int unroll_number) {
  int result = 0;
  for (biv_class *bl = loop_iv_list; bl; bl = bl->next) {
    rtx increment = biv_total_increment(bl, loop_start, loop_end);
    if (!increment || GET_CODE(increment) != CONST_INT) continue;

    bool splittable = true;
    rtx biv_final_value = nullptr;
    if (values_wanted_at_exits(kind, loop_start)) {
      bool used_after = REGNO_LAST_LUID(bl->regno) >= INSN_LUID(loop_end) || !bl->init_insn ||
                        made_by_loop_p(bl->init_insn) || REGNO_FIRST_LUID(bl->regno) < INSN_LUID(bl->init_insn) ||
                        reg_mentioned_p(bl->biv->dest_reg, SET_SRC(bl->init_set));
      if (used_after && !(biv_final_value = final_biv_value(bl, loop_start, loop_end))) splittable = false;
    }
    for (induction_var *v = bl->biv; splittable && v; v = v->next_iv) {
      rtx set = single_set(v->insn);
      if (!set || GET_CODE(SET_DEST(set)) != REG || static_cast<int>(REGNO(SET_DEST(set))) != bl->regno ||
          GET_CODE(SET_SRC(set)) != PLUS)
        splittable = false;
    }
    if (bl->regno >= splittable_regs_size) splittable = false;

    if (splittable) {
      if (kind == UNROLL_COMPLETE) {
        rtx iv = bl->initial_value;
        if (GET_CODE(iv) == REG && (static_cast<int>(REGNO(iv)) == bl->regno ||
                                    REGNO(iv) < FIRST_PSEUDO_REGISTER || !invariant_p(iv))) {
          rtx tem = gen_reg_rtx(bl->biv->mode);
          emit_insn_before(gen_move_insn(tem, bl->biv->src_reg), loop_start);
          if (loop_dump_stream)
            std::fprintf(loop_dump_stream, "Biv %d initial value remapped to %d.\n", bl->regno, REGNO(tem));
          splittable_regs[bl->regno] = tem;
        } else {
          splittable_regs[bl->regno] = iv;
        }
      } else {
        splittable_regs[bl->regno] = const0_rtx;
      }
      splittable_regs_updates[bl->regno] = bl->biv_count;
      result += bl->biv_count;
      if (loop_dump_stream) std::fprintf(loop_dump_stream, "Biv %d safe to split.\n", bl->regno);
    }

    result += find_splittable_givs(bl, kind, loop_start, loop_end, increment, unroll_number);

    if (biv_final_value) {
      if (!loop_exit_count(loop_start)) {
        emit_insn_before(gen_move_insn(bl->biv->src_reg, biv_final_value), end_insert_before);
      } else {
        rtx tem = gen_reg_rtx(bl->biv->mode);
        emit_insn_before(gen_move_insn(tem, bl->biv->src_reg), loop_start);
        emit_insn_before(gen_move_insn(bl->biv->src_reg, biv_final_value), loop_start);
        if (loop_dump_stream)
          std::fprintf(loop_dump_stream, "Biv %d mapped to %d for split.\n", REGNO(bl->biv->src_reg), REGNO(tem));
        bl->biv->src_reg = tem;
      }
    }
  }
  return result;
}

rtx remap_split_bivs(rtx x) {
  if (!x) return x;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case SCRATCH: case PC: case CC0: case CONST_INT: case CONST_DOUBLE: case CONST: case SYMBOL_REF: case LABEL_REF:
      return x;
    case REG:
      if (REGNO(x) < max_reg_before_loop && REG_IV_TYPE(REGNO(x)) == IV_BASIC && reg_biv_class[REGNO(x)])
        return reg_biv_class[REGNO(x)]->biv->src_reg;
      return x;
    default:
      break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      XEXP(x, i) = remap_split_bivs(XEXP(x, i));
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) XVECEXP(x, i, j) = remap_split_bivs(XVECEXP(x, i, j));
    }
  }
  return x;
}

namespace {

// The copying of one loop body: where it starts and ends, the map of
// labels and registers, the loop's exit label, whether this is the last
// copy, the kind of unrolling, the loop's start label and end, where the
// copy goes, the notes copied after it, and the last copied insn that sets
// cc0 and waits for its user.
struct body_copy {
  rtx copy_start, copy_end;
  insn_copy_map *map;
  rtx exit_label;
  int last_iteration;
  unroll_kind kind;
  rtx start_label, loop_end, insert_before, copy_notes_from;
  rtx cc0_insn = nullptr;

  rtx copy_insn(rtx insn);
  rtx copy_plain_insn(rtx insn);
  rtx copy_jump_insn(rtx insn);
  rtx copy_call_insn(rtx insn);
  void copy_body();
  void copy_final_notes();
};

// The copy of one insn by its kind (null when none is made).
rtx body_copy::copy_insn(rtx insn) {
  rtx copy = nullptr;
  switch (GET_CODE(insn)) {
    case INSN:
      copy = copy_plain_insn(insn);
      break;
    case JUMP_INSN:
      copy = copy_jump_insn(insn);
      break;
    case CALL_INSN:
      copy = copy_call_insn(insn);
      break;
    case CODE_LABEL:
      if (insn != start_label) {
        copy = emit_label(copied_label(map, insn));
        map->equiv_age++;
      }
      break;
    case BARRIER:
      copy = emit_barrier();
      break;
    case NOTE:
      if (NOTE_LINE_NUMBER(insn) != NOTE_INSN_DELETED &&
          (NOTE_LINE_NUMBER(insn) != NOTE_INSN_LOOP_VTOP || (last_iteration && kind != UNROLL_COMPLETE)))
        copy = emit_note(NOTE_SOURCE_FILE(insn), NOTE_LINE_NUMBER(insn));
      break;
    default:
      fatal_insn("an insn of unexpected kind in a loop body to copy:", insn);
  }
  return copy;
}

// An insn: a set of a split giv becomes the add of its own step; any
// other is copied with the map's substitutions.
rtx body_copy::copy_plain_insn(rtx insn) {
  rtx copy = nullptr;
  rtx pattern = PATTERN(insn);
  rtx giv_inc = nullptr;
  bool sets_reg = GET_CODE(pattern) == SET && GET_CODE(SET_DEST(pattern)) == REG;
  if (sets_reg && addr_combined(REGNO(SET_DEST(pattern))))
    split_combined_address_givs(pattern, insn, &giv_inc, last_iteration, kind);

  bool dest_reg_was_split = false;
  if (sets_reg && splittable_p(REGNO(SET_DEST(pattern)))) {
    int regno = REGNO(SET_DEST(pattern));
    dest_reg_was_split = true;
    if (!giv_inc) giv_inc = calculate_giv_inc(pattern, insn, regno);
    rtx giv_dest_reg = SET_DEST(pattern);
    rtx giv_src_reg = SET_DEST(pattern);
    if (kind == UNROLL_COMPLETE) {
      splittable_regs[regno] = plus_const(splittable_regs[regno], INTVAL(giv_inc));
      if (GET_CODE(splittable_regs[regno]) == PLUS) {
        giv_src_reg = XEXP(splittable_regs[regno], 0);
        giv_inc = XEXP(splittable_regs[regno], 1);
      } else {
        giv_src_reg = splittable_regs[regno];
        giv_inc = const0_rtx;
      }
    } else {
      if (regno < max_reg_before_loop && REG_IV_TYPE(regno) == IV_BASIC && reg_biv_class[regno]) {
        giv_src_reg = reg_biv_class[regno]->biv->src_reg;
        giv_dest_reg = giv_src_reg;
      }
      splittable_regs[regno] = gen_rtx(
          CONST_INT, VOIDmode,
          static_cast<int>(static_cast<unsigned>(INTVAL(giv_inc)) +
                           static_cast<unsigned>(INTVAL(splittable_regs[regno]))));
      giv_inc = splittable_regs[regno];
      if (!last_iteration || splittable_regs_updates[regno]-- != 1) {
        rtx tem = gen_reg_rtx(GET_MODE(giv_src_reg));
        giv_dest_reg = tem;
        map->reg_map.set(regno, tem);
      } else {
        map->reg_map.set(regno, giv_src_reg);
      }
    }
    emit_unrolled_add(giv_dest_reg, giv_src_reg, giv_inc);
    copy = get_last_insn();
    pattern = PATTERN(copy);
  } else {
    pattern = copy_rtx_and_substitute(pattern, map);
    copy = emit_insn(pattern);
  }
  REG_NOTES(copy) = initial_reg_note_copy(REG_NOTES(insn), map);
  if (sets_cc0_p(PATTERN(copy)) != 0) {
    cc0_insn = copy;
  } else {
    if (cc0_insn) try_constants(cc0_insn, map);
    cc0_insn = nullptr;
    try_constants(copy, map);
  }
  if (dest_reg_was_split && GET_CODE(pattern) == SET && GET_CODE(SET_DEST(pattern)) == REG) {
    int regno = REGNO(SET_DEST(pattern));
    if (regno < map->const_equiv_map_size && map->equiv_age_map[regno] == map->equiv_age)
      map->equiv_age_map.set(regno, EQUIV_ALWAYS_VALID);
  }
  return copy;
}

// A jump: the branch back of a copy that is not the last becomes its
// exit, its label is mapped, and a jump the known pc value decides is
// deleted or followed by a barrier.
rtx body_copy::copy_jump_insn(rtx insn) {
  rtx copy = nullptr;
  rtx pattern = copy_rtx_and_substitute(PATTERN(insn), map);
  copy = emit_jump_insn(pattern);
  REG_NOTES(copy) = initial_reg_note_copy(REG_NOTES(insn), map);
  if (JUMP_LABEL(insn) == start_label && insn == copy_end && !last_iteration) {
    // The branch back becomes the exit of this copy: the fall
    // through goes on to the next copy.
    rtx mapped = map->label_map[CODE_LABEL_NUMBER(JUMP_LABEL(insn))];
    if (invert_exp(pattern, copy)) {
      if (!redirect_exp(&PATTERN(copy), mapped, exit_label, copy))
        fatal_insn("cannot redirect an unrolled loop's exit:", copy);
    } else {
      rtx lab = gen_label_rtx();
      rtx jmp = emit_jump_insn_after(gen_jump(exit_label), copy);
      JUMP_LABEL(jmp) = exit_label;
      LABEL_NUSES(exit_label)++;
      jmp = emit_barrier_after(jmp);
      emit_label_after(lab, jmp);
      LABEL_NUSES(lab) = 0;
      if (!redirect_exp(&PATTERN(copy), mapped, lab, copy))
        fatal_insn("cannot redirect an unrolled loop's exit:", copy);
    }
    pattern = PATTERN(copy);
  }
  if (cc0_insn) try_constants(cc0_insn, map);
  cc0_insn = nullptr;
  try_constants(copy, map);
  pattern = PATTERN(copy);

  if (JUMP_LABEL(insn)) {
    rtx label = nullptr;
    if (GET_CODE(pattern) == SET) {
      rtx tem = SET_SRC(pattern);
      if (GET_CODE(tem) == LABEL_REF)
        label = XEXP(tem, 0);
      else if (GET_CODE(tem) == IF_THEN_ELSE)
        label = XEXP(tem, 1) != pc_rtx ? XEXP(XEXP(tem, 1), 0) : XEXP(XEXP(tem, 2), 0);
    }
    if (label && GET_CODE(label) == CODE_LABEL)
      JUMP_LABEL(copy) = label;
    else
      JUMP_LABEL(copy) = map->label_map[CODE_LABEL_NUMBER(JUMP_LABEL(insn))];
    if (JUMP_LABEL(copy)) LABEL_NUSES(JUMP_LABEL(copy))++;
  } else if (GET_CODE(pattern) == ADDR_VEC || GET_CODE(pattern) == ADDR_DIFF_VEC) {
    int diff_vec_p = GET_CODE(pattern) == ADDR_DIFF_VEC;
    for (int i = 0; i < XVECLEN(pattern, diff_vec_p); i++)
      LABEL_NUSES(XEXP(XVECEXP(pattern, diff_vec_p, i), 0))++;
  }

  if (condjump_p(insn) && !simplejump_p(insn) && map->pc_value) {
    rtx setter = PREV_INSN(copy);
    if (setter && GET_CODE(setter) == INSN && sets_cc0_p(PATTERN(setter))) delete_insn(setter);
    if (map->pc_value == pc_rtx) {
      rtx label = JUMP_LABEL(copy);
      if (label) LABEL_NUSES(label)++;
      delete_insn(copy);
      if (label) LABEL_NUSES(label)--;
      copy = nullptr;
    } else {
      emit_barrier();
    }
  }
  return copy;
}

// A call: its usage copied too; the known values of hard registers die.
rtx body_copy::copy_call_insn(rtx insn) {
  rtx copy = nullptr;
  rtx pattern = copy_rtx_and_substitute(PATTERN(insn), map);
  copy = emit_call_insn(pattern);
  REG_NOTES(copy) = initial_reg_note_copy(REG_NOTES(insn), map);
  CALL_INSN_FUNCTION_USAGE(copy) = copy_rtx_and_substitute(CALL_INSN_FUNCTION_USAGE(insn), map);
  if (cc0_insn) try_constants(cc0_insn, map);
  cc0_insn = nullptr;
  try_constants(copy, map);
  for (int i = 0; i < FIRST_PSEUDO_REGISTER && i < map->const_equiv_map_size; i++)
    map->const_equiv_map.erase(i);
  return copy;
}

// Every insn of the body in order, each recorded in the map.
void body_copy::copy_body() {
  rtx insn = copy_start;
  do {
    insn = NEXT_INSN(insn);
    map->orig_asm_operands_vector = nullptr;
    rtx copy = copy_insn(insn);
    if (INSN_UID(insn) < map->max_uid) map->insn_map.set(INSN_UID(insn), copy);
  } while (insn != copy_end);
}

// The notes of the copies, now that every insn has its copy.
void body_copy::copy_final_notes() {
  rtx insn = copy_start;
  do {
    insn = NEXT_INSN(insn);
    rtx_code c = GET_CODE(insn);
    if ((c == INSN || c == JUMP_INSN || c == CALL_INSN) && INSN_UID(insn) < map->max_uid &&
        map->insn_map[INSN_UID(insn)])
      final_reg_note_copy(map->insn_map[INSN_UID(insn)], map);
  } while (insn != copy_end);
}

}  // namespace

void copy_loop_body(rtx copy_start, rtx copy_end, insn_copy_map *map, rtx exit_label, int last_iteration,
                    unroll_kind kind, rtx start_label, rtx loop_end, rtx insert_before, rtx copy_notes_from) {
  rtx final_label = nullptr;
  if (!last_iteration) {
    final_label = gen_label_rtx();
    map->label_map.set(CODE_LABEL_NUMBER(start_label), final_label);
  } else {
    map->label_map.set(CODE_LABEL_NUMBER(start_label), start_label);
  }

  start_sequence();
  body_copy b{copy_start, copy_end, map, exit_label, last_iteration, kind, start_label, loop_end, insert_before,
              copy_notes_from};
  b.copy_body();
  b.copy_final_notes();

  if (!last_iteration)
    for (rtx note = copy_notes_from; note && note != loop_end; note = NEXT_INSN(note))
      if (GET_CODE(note) == NOTE && NOTE_LINE_NUMBER(note) != NOTE_INSN_DELETED)
        emit_note(NOTE_SOURCE_FILE(note), NOTE_LINE_NUMBER(note));

  if (final_label && LABEL_NUSES(final_label) > 0) emit_label(final_label);
  rtx seq = gen_sequence();
  end_sequence();
  emit_insn_before(seq, insert_before);
}

}  // namespace compiler::loop
