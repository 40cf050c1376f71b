// Copying and clearing blocks of memory, moving blocks between memory and
// consecutive hard registers, the register-use lists of call insns, and
// pushing one call argument.
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

// The largest piece moved at once.
constexpr int MOVE_MAX = 4;
// Block moves of at most this many insns are done by pieces.
constexpr int MOVE_RATIO = 5;

// The running state of one block move, handed from one move_by_pieces_1 call to the next: len is
// the bytes still to move and offset is where the next piece lies, so a narrower mode carries on
// exactly where the wider one stopped.
struct move_by_pieces_state {
  rtx to, to_addr;
  bool autinc_to, explicit_inc_to, to_struct;
  rtx from, from_addr;
  bool autinc_from, explicit_inc_from, from_struct;
  int len;
  int offset;
  bool reverse;
};

// Emits moves of MODE while a whole piece still fits and leaves the remainder in data.len for a
// narrower mode. With 7 bytes, the 4-byte call emits one move and leaves 3, the 2-byte call leaves
// 1, and the 1-byte call finishes.
void move_by_pieces_1(int icode, machine_mode mode, move_by_pieces_state &data) {
  int size = GET_MODE_SIZE(mode);
  while (data.len >= size) {
    // In reverse, offset starts at the length and drops before it is used, so pieces go from the
    // end of the block to its start: 6 bytes move as 4 at offset 2, then 2 at offset 0.
    if (data.reverse) data.offset -= size;
    // An autoincrement address is used as it stands, since each access steps the register itself;
    // adding the offset as well would count the step twice.
    rtx to1 = data.autinc_to ? gen_rtx(MEM, mode, data.to_addr)
                             : change_address(data.to, mode, plus_constant(data.to_addr, data.offset));
    set_rtx_flag(to1, RTX_S_FLAG, data.to_struct);
    rtx from1 = data.autinc_from ? gen_rtx(MEM, mode, data.from_addr)
                                 : change_address(data.from, mode, plus_constant(data.from_addr, data.offset));
    set_rtx_flag(from1, RTX_S_FLAG, data.from_struct);
    emit_insn(insn_gen_function[icode](to1, from1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    if (!data.reverse) data.offset += size;
    data.len -= size;
  }
}

}  // namespace

// Counts the moves greedily, widest piece first, as move_by_pieces emits them: 16 bytes take 4, 7
// bytes take 1 + 1 + 1 = 3. A negative length turns into a huge unsigned one and so gives a large
// count.
int move_by_pieces_ninsns(unsigned length, int) {
  // The alignment is taken as the largest piece whatever is passed.
  unsigned n_insns = 0;
  for (int size = MOVE_MAX; size > 0; size /= 2) {
    n_insns += length / static_cast<unsigned>(size);
    length %= static_cast<unsigned>(size);
  }
  return static_cast<int>(n_insns);
}

void move_by_pieces(rtx to, rtx from, int len, int) {
  move_by_pieces_state data{};
  data.offset = 0;
  data.to_addr = XEXP(to, 0);
  data.from_addr = XEXP(from, 0);
  data.to = to;
  data.from = from;
  data.autinc_to = inc_code_p(GET_CODE(data.to_addr));
  data.autinc_from = inc_code_p(GET_CODE(data.from_addr));
  // The direction follows the destination alone: a destination that decrements is filled from its
  // high end, so the source must be read backwards too.
  data.reverse = GET_CODE(data.to_addr) == PRE_DEC || GET_CODE(data.to_addr) == POST_DEC;
  data.to_struct = MEM_IN_STRUCT_P(to);
  data.from_struct = MEM_IN_STRUCT_P(from);
  data.len = len;
  if (data.reverse) data.offset = len;

  // With more than two moves, a constant address is loaded into a register once, and each piece
  // then uses that register plus an offset rather than repeating the constant.
  if (!(data.autinc_from && data.autinc_to) && move_by_pieces_ninsns(static_cast<unsigned>(len), 4) > 2) {
    if (!data.autinc_from && CONSTANT_P(data.from_addr)) data.from_addr = copy_addr_to_reg(data.from_addr);
    if (!data.autinc_to && CONSTANT_P(data.to_addr)) data.to_addr = copy_addr_to_reg(data.to_addr);
  }

  int align = MOVE_MAX;
  // An exclusive bound on the piece size. Starting at 5 it lets the 4-byte mode through, then 4
  // selects the 2-byte mode, 2 selects the 1-byte mode, and 1 ends the loop.
  int max_size = MOVE_MAX + 1;
  while (max_size > 1) {
    machine_mode mode = VOIDmode;
    for (machine_mode tmode = class_narrowest_mode[MCLASS_INT]; tmode != VOIDmode; tmode = GET_MODE_WIDER_MODE(tmode))
      if (GET_MODE_SIZE(tmode) < max_size) mode = tmode;
    if (mode == VOIDmode) break;
    int icode = mov_optab->handlers[mode].insn_code;
    int mode_align = GET_MODE_SIZE(mode) < biggest_alignment_bytes() ? GET_MODE_SIZE(mode) : biggest_alignment_bytes();
    // A mode without a move insn is passed over, and its bytes fall to the narrower modes.
    if (icode != NO_INSN_CODE && align >= mode_align) move_by_pieces_1(icode, mode, data);
    max_size = GET_MODE_SIZE(mode);
  }
  if (data.len != 0) expand_internal_error("bytes left over after a move by pieces:", to);
}

// Tries the cheapest way first: moves by pieces for a small constant size, then the target's
// block-move pattern in each integer mode from the narrowest up, and at last a call to memcpy.
// Both operands must be BLKmode memory.
void emit_block_move(rtx x, rtx y, rtx size, int align) {
  if (GET_MODE(x) != BLKmode || GET_MODE(y) != BLKmode) expand_internal_error("a block move of a non-block value:", x);
  if (size == nullptr) expand_internal_error("a block move without a size:", x);
  x = protect_from_queue(x, 1);
  y = protect_from_queue(y, 0);
  size = protect_from_queue(size, 0);
  if (GET_CODE(x) != MEM || GET_CODE(y) != MEM) expand_internal_error("a block move not between memory:", x);

  // The count must stay below MOVE_RATIO: 16 bytes need 4 moves and go by pieces, 17 bytes need 5
  // and do not.
  if (GET_CODE(size) == CONST_INT && move_by_pieces_ninsns(static_cast<unsigned>(INTVAL(size)), align) < MOVE_RATIO) {
    move_by_pieces(x, y, INTVAL(size), align);
    return;
  }

  rtx opalign = gen_int(align);
  // Remembers the end of the insn chain, so that whatever a failed attempt emitted, such as the
  // copy of the size into a register, can be deleted before the next mode is tried.
  rtx last = get_last_insn();
  for (machine_mode mode = class_narrowest_mode[MCLASS_INT]; mode != VOIDmode; mode = GET_MODE_WIDER_MODE(mode)) {
    int code = movstr_optab[mode];
    if (code == NO_INSN_CODE) continue;
    // A constant size must fit the mode as an unsigned number: 300 is too big for 8 bits (at most
    // 255) but fits 16. A size known only at run time needs a mode of at least 32 bits. Testing
    // the width first also keeps the shift below 32.
    bool size_fits = (GET_CODE(size) == CONST_INT && GET_MODE_BITSIZE(mode) < 32 &&
                      static_cast<unsigned>(INTVAL(size)) <= (1u << GET_MODE_BITSIZE(mode)) - 1) ||
                     (GET_CODE(size) == CONST_INT && GET_MODE_BITSIZE(mode) >= 32) || GET_MODE_BITSIZE(mode) >= 32;
    auto pred_ok = [&](int opno, rtx op) {
      insn_operand_predicate_fn pred = insn_operand_predicate[code][opno];
      return pred == nullptr || pred(op, insn_operand_mode[code][opno]);
    };
    if (!size_fits || !pred_ok(0, x) || !pred_ok(1, y) || !pred_ok(3, opalign)) continue;
    rtx op2 = convert_to_mode(mode, size, 1);
    // The size is the one operand that gets forced into a register when its predicate refuses it;
    // a refusal of any other operand skips the mode.
    if (!pred_ok(2, op2)) op2 = copy_to_mode_reg(mode, op2);
    rtx pat = insn_gen_function[code](x, y, op2, opalign, nullptr, nullptr, nullptr, nullptr);
    if (pat != nullptr) {
      emit_insn(pat);
      return;
    }
    delete_insns_since(last);
  }

  emit_library_call(memcpy_libfunc, 0, VOIDmode, 3, XEXP(x, 0), SImode, XEXP(y, 0), SImode,
                    convert_to_mode(tree_mode(sizetype), size, TREE_UNSIGNED(sizetype)), tree_mode(sizetype));
}

// A block is cleared by a memset call; any other mode takes a single store of zero, and SIZE is
// then ignored.
void clear_storage(rtx object, rtx size) {
  if (GET_MODE(object) == BLKmode) {
    emit_library_call(memset_libfunc, 0, VOIDmode, 3, XEXP(object, 0), SImode, const0_rtx, ptr_mode,
                      convert_to_mode(tree_mode(sizetype), size, TREE_UNSIGNED(sizetype)), tree_mode(sizetype));
  } else {
    emit_move_insn(object, const0_rtx);
  }
}

void move_block_to_reg(int regno, rtx x, int nregs, machine_mode mode) {
  if (nregs == 0) return;
  // A constant that is no valid operand is put in memory first, so that its words can be taken one
  // at a time.
  if (CONSTANT_P(x) && !general_operand(x, mode)) x = validize_mem(force_const_mem(mode, x));
  for (int i = 0; i < nregs; i++)
    emit_move_insn(gen_rtx(REG, word_mode, regno + i), operand_subword_force(x, i, mode));
}

void move_block_from_reg(int regno, rtx x, int nregs, int) {
  for (int i = 0; i < nregs; i++) {
    rtx tem = operand_subword(x, i, 1, BLKmode);
    if (tem == nullptr) expand_internal_error("no word of a block to store a register into:", x);
    emit_move_insn(tem, gen_rtx(REG, word_mode, regno + i));
  }
}

// Puts a USE of REG at the front of the list, so registers added in rising order end up listed in
// falling order. Pseudo registers are refused.
void use_reg(rtx *call_fusage, rtx reg) {
  if (GET_CODE(reg) != REG || REGNO(reg) >= FIRST_PSEUDO_REGISTER)
    expand_internal_error("a use of something not a hard register:", reg);
  *call_fusage = gen_rtx(EXPR_LIST, VOIDmode, gen_rtx(USE, VOIDmode, reg), *call_fusage);
}

void use_regs(rtx *call_fusage, int regno, int nregs) {
  if (regno + nregs > FIRST_PSEUDO_REGISTER) expand_internal_error("a use of registers beyond the hard ones");
  for (int i = 0; i < nregs; i++) use_reg(call_fusage, gen_rtx(REG, reg_raw_mode[regno + i], regno + i));
}

// Allocates SIZE + EXTRA bytes of stack and returns the address of the block in them. With BELOW
// set, the padding lies under the block, so the address skips EXTRA bytes; otherwise the padding
// stays above it.
rtx push_block(rtx size, int extra, int below) {
  size = convert_modes(SImode, ptr_mode, size, 1);
  if (CONSTANT_P(size)) {
    anti_adjust_stack(plus_constant(size, extra));
  } else if (GET_CODE(size) == REG && extra == 0) {
    anti_adjust_stack(size);
  } else {
    // The sum is built in a fresh register, so the caller's size is left unchanged.
    rtx temp = copy_to_mode_reg(SImode, size);
    if (extra != 0) temp = expand_binop(SImode, add_optab, temp, gen_int(extra), temp, 0, EXPAND_LIBCALL_WIDEN);
    anti_adjust_stack(temp);
  }
  rtx temp = virtual_outgoing_args_rtx;
  if (extra != 0 && below) temp = plus_constant(temp, extra);
  return memory_address(QImode, temp);
}

// The SImode here is the mode of the address; the mode of the MEM wrapped around it decides how
// much is pushed.
rtx gen_push_operand() { return gen_rtx(PRE_DEC, SImode, stack_pointer_rtx); }

// Pushes the argument X of MODE (TYPE, SIZE bytes and ALIGN for a block) onto
// the stack: with ARGS_ADDR null by push insns (EXTRA bytes of padding
// allocated first), else by stores at ARGS_ADDR + ARGS_SO_FAR.  A block goes
// by pieces, the block-move pattern or memcpy; a scalar partly in registers
// pushes its words from PARTIAL up one by one.  The first PARTIAL words of
// X are then loaded into the registers from REG on.  Emits insns only; a
// block without a size is an internal error.
void emit_push_insn(rtx x, machine_mode mode, tree type, rtx size, int align, int partial, rtx reg, int extra,
                    rtx args_addr, rtx args_so_far) {
  x = protect_from_queue(x, 0);

  if (mode == BLKmode) {
    if (size == nullptr) expand_internal_error("a block argument pushed without a size:", x);
    // The bytes that travel in registers. The memory part starts after them, while x itself keeps
    // naming the whole block for the register load at the end.
    int used = partial * UNITS_PER_WORD;
    rtx xinner = x;
    if (partial != 0) xinner = change_address(xinner, BLKmode, plus_constant(XEXP(xinner, 0), used));

    // Push insns are used only for a few pieces and an even size, which 4-byte and 2-byte pushes
    // cover without a single-byte one. With 4-byte words, a size of 20 with one word in a register
    // leaves 16 bytes, 4 pushes.
    if (args_addr == nullptr && GET_CODE(size) == CONST_INT &&
        move_by_pieces_ninsns(static_cast<unsigned>(INTVAL(size) - used), align) < MOVE_RATIO &&
        (INTVAL(size) % 2) == 0) {
      // The stack grows down, so padding allocated before the pushes ends up above the argument.
      if (extra != 0) anti_adjust_stack(gen_int(extra));
      move_by_pieces(gen_rtx(MEM, BLKmode, gen_push_operand()), xinner, INTVAL(size) - used, align);
    } else {
      if (partial != 0) {
        if (GET_CODE(size) == CONST_INT)
          size = gen_int(INTVAL(size) - used);
        else
          size = expand_binop(GET_MODE(size), sub_optab, size, gen_int(used), nullptr,
                              TREE_UNSIGNED(type != nullptr ? type : sizetype), EXPAND_LIBCALL_WIDEN);
      }
      rtx temp;
      if (args_addr == nullptr) {
        temp = push_block(size, extra, 0);
        extra = 0;
      } else if (GET_CODE(args_so_far) == CONST_INT) {
        temp = memory_address(BLKmode, plus_constant(args_addr, INTVAL(args_so_far)));
      } else {
        temp = memory_address(BLKmode, gen_rtx(PLUS, SImode, args_addr, args_so_far));
      }
      rtx dest = gen_rtx(MEM, BLKmode, temp);
      if (GET_CODE(size) == CONST_INT && move_by_pieces_ninsns(static_cast<unsigned>(INTVAL(size)), align) < MOVE_RATIO) {
        move_by_pieces(dest, xinner, INTVAL(size), align);
      } else {
        int code = movstr_optab[SImode];
        rtx pat = code != NO_INSN_CODE ? insn_gen_function[code](dest, xinner, size, gen_int(align), nullptr,
                                                                 nullptr, nullptr, nullptr)
                                       : nullptr;
        if (pat != nullptr) {
          emit_insn(pat);
        } else {
          // Pushing memcpy's own arguments moves the stack pointer, so a destination address tied
          // to these virtual registers is fixed in a register beforehand.
          if (reg_mentioned_p(virtual_stack_dynamic_rtx, temp) || reg_mentioned_p(virtual_outgoing_args_rtx, temp))
            temp = copy_to_reg(temp);
          // While this is nonzero, memcpy's arguments are popped right after the call; a deferred
          // pop would leave them lying between this argument and the next one pushed.
          inhibit_defer_pop++;
          emit_library_call(memcpy_libfunc, 0, VOIDmode, 3, temp, SImode, XEXP(xinner, 0), SImode,
                            convert_to_mode(tree_mode(sizetype), size, TREE_UNSIGNED(sizetype)), tree_mode(sizetype));
          inhibit_defer_pop--;
        }
      }
    }
  } else if (partial > 0) {
    int size_words = GET_MODE_SIZE(mode) / UNITS_PER_WORD;
    if (extra != 0 && args_addr == nullptr) anti_adjust_stack(gen_int(extra));
    // A value in a hard register of a non-integer mode is copied to a new register first, so that
    // it can be split into words.
    if (GET_CODE(x) == REG && REGNO(x) < FIRST_PSEUDO_REGISTER && GET_MODE_CLASS(GET_MODE(x)) != MCLASS_INT)
      x = copy_to_reg(x);
    int offset = args_so_far != nullptr && GET_CODE(args_so_far) == CONST_INT ? INTVAL(args_so_far) : 0;
    // The highest word goes first, so that pushes leave the lowest word at the lowest address. For
    // 3 words with partial 1, word 2 goes at offset 4 and word 1 at offset 0. Each recursive call
    // has partial 0 and no padding, so it ends in the plain scalar branch below.
    for (int i = size_words - 1; i >= partial; i--)
      emit_push_insn(operand_subword_force(x, i, mode), word_mode, nullptr, nullptr, align, 0, nullptr, 0, args_addr,
                     gen_int(offset + (i - partial) * UNITS_PER_WORD));
  } else {
    if (extra != 0 && args_addr == nullptr) anti_adjust_stack(gen_int(extra));
    rtx addr;
    if (args_addr == nullptr)
      addr = gen_push_operand();
    else if (GET_CODE(args_so_far) == CONST_INT)
      addr = memory_address(mode, plus_constant(args_addr, INTVAL(args_so_far)));
    else
      addr = memory_address(mode, gen_rtx(PLUS, SImode, args_addr, args_so_far));
    emit_move_insn(gen_rtx(MEM, mode, addr), x);
  }

  // The registers are loaded last, because the insns emitted above, a memcpy call among them,
  // could overwrite argument registers that were already set.
  if (partial > 0 && reg != nullptr) move_block_to_reg(REGNO(reg), x, partial, mode);
}

}  // namespace compiler
