// The current function's constant pool: RTL constants that an instruction
// cannot hold as an immediate operand are placed in memory under an LC
// label and written just before the function's code. Also the shared RTL
// constants of two-word integers and floating values.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/target/i386.h"
#include "compiler/core/flags.h"
#include "compiler/output/varasm.h"

namespace compiler {

rtx const_double_chain;

struct pool_sym {
  const char *label;
  pool_constant *pool;
  pool_sym *next;
};

namespace {

constexpr int MAX_RTX_HASH_TABLE = 61;

constant_record **&const_rtx_hash_table = current_function.varasm.const_rtx_hash_table;
pool_sym **&const_rtx_sym_hash_table = current_function.varasm.const_rtx_sym_hash_table;
pool_constant *&first_pool = current_function.varasm.first_pool;
pool_constant *&last_pool = current_function.varasm.last_pool;
int &pool_offset = current_function.varasm.pool_offset;

int sym_hash(const char *label) {
  return static_cast<int>((reinterpret_cast<std::uintptr_t>(label) & ((1u << 30) - 1)) % MAX_RTX_HASH_TABLE);
}

bool nested_function_p() { return outer_function_chain != nullptr; }


// A CONST_DOUBLE whose memory field is null yet; put on the chain when a
// function that is not nested is being compiled.
rtx new_const_double(machine_mode mode) {
  push_obstacks_nochange();
  rtl_in_saveable_obstack();
  rtx r = rtx_alloc(CONST_DOUBLE);
  pop_obstacks();
  PUT_MODE(r, mode);
  CONST_DOUBLE_CHAIN(r) = nullptr;
  if (current_function_decl && !nested_function_p()) {
    CONST_DOUBLE_CHAIN(r) = const_double_chain;
    const_double_chain = r;
  }
  CONST_DOUBLE_MEM(r) = const0_rtx;
  return r;
}

bool deleted_label_p(rtx x) {
  rtx label = XEXP(x, 0);
  return INSN_DELETED_P(label) || GET_CODE(label) == NOTE;
}

}  // namespace

// ---------------------------------------------------------------------------
// Two-word integers and floating values.

rtx immed_double_const(int low, int high, machine_mode mode) {
  if (GET_MODE_CLASS(mode) == MCLASS_INT || GET_MODE_CLASS(mode) == MCLASS_PARTIAL_INT) {
    int width = GET_MODE_BITSIZE(mode);
    if (width < 32 && ((low & (-1 << (width - 1))) != (-1 << (width - 1))))
      low &= static_cast<int>((1u << width) - 1);
    if (width == 32 && !(high == -1 && low < 0)) high = 0;
    if (width > 64) std::abort();
    if (width <= 32) high = low < 0 ? -1 : 0;
    if ((high == 0 && low >= 0) || (high == -1 && low < 0)) return gen_rtx(CONST_INT, VOIDmode, low);
    mode = VOIDmode;
  }
  for (rtx r = const_double_chain; r; r = CONST_DOUBLE_CHAIN(r))
    if (CONST_DOUBLE_LOW(r) == low && CONST_DOUBLE_HIGH(r) == high && GET_MODE(r) == mode) return r;
  rtx r = new_const_double(mode);
  CONST_DOUBLE_LOW(r) = low;
  CONST_DOUBLE_HIGH(r) = high;
  XWINT(r, 4) = 0;
  return r;
}

rtx immed_real_const_1(real_value d, machine_mode mode) {
  if (std::memcmp(&d, &dconst0, sizeof d) == 0) return const_tiny_rtx[0][mode];
  if (!target_isnan(d) && ereal_cmp(d, dconst1) == 0) return const_tiny_rtx[1][mode];
  for (rtx r = const_double_chain; r; r = CONST_DOUBLE_CHAIN(r)) {
    if (GET_MODE(r) != mode) continue;
    real_value v = CONST_DOUBLE_REAL(r);
    if (std::memcmp(&v, &d, sizeof d) == 0) return r;
  }
  rtx r = new_const_double(mode);
  set_const_double_real(r, d);
  return r;
}

rtx immed_real_const(tree exp) { return immed_real_const_1(TREE_REAL_CST(exp), static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(exp)))); }

void clear_const_double_mem() {
  if (nested_function_p()) return;
  rtx next;
  for (rtx r = const_double_chain; r; r = next) {
    next = CONST_DOUBLE_CHAIN(r);
    CONST_DOUBLE_CHAIN(r) = nullptr;
    CONST_DOUBLE_MEM(r) = cc0_rtx;
  }
  const_double_chain = nullptr;
}

// ---------------------------------------------------------------------------
// Decoding, hashing and recording of RTL constants.

// Fills VALUE (cleared first, so it can be hashed and compared bytewise)
// with the canonical description of the constant X of MODE: a floating
// constant's bytes and mode, a two-word integer's words, or an address as a
// base (a symbol's name string, a label's code label) and an offset. A form
// that is none of these aborts.
void decode_rtx_const(machine_mode mode, rtx x, rtx_value *value) {
  std::memset(value, 0, sizeof *value);
  value->kind = 1;
  value->mode = mode;
  switch (GET_CODE(x)) {
    case CONST_DOUBLE:
      value->kind = 0;
      if (GET_MODE(x) != VOIDmode) {
        value->mode = GET_MODE(x);
        real_value r = CONST_DOUBLE_REAL(x);
        std::memcpy(value->un.bytes, &r, sizeof r);
      } else {
        value->un.words[0] = CONST_DOUBLE_HIGH(x);
        value->un.words[1] = CONST_DOUBLE_LOW(x);
      }
      break;
    case CONST_INT:
      value->un.addr.offset = INTVAL(x);
      break;
    case SYMBOL_REF:
    case LABEL_REF:
    case PC:
      value->un.addr.base = x;
      break;
    case CONST: {
      rtx inner = XEXP(x, 0);
      if ((GET_CODE(inner) != PLUS && GET_CODE(inner) != MINUS) || GET_CODE(XEXP(inner, 1)) != CONST_INT)
        std::abort();
      value->un.addr.base = XEXP(inner, 0);
      value->un.addr.offset = GET_CODE(inner) == PLUS ? INTVAL(XEXP(inner, 1)) : -INTVAL(XEXP(inner, 1));
      break;
    }
    default:
      std::abort();
  }
  if (value->kind == 1 && value->un.addr.base) {
    rtx base = value->un.addr.base;
    // Equal symbols share their name string; labels are told apart by
    // their code label.
    if (GET_CODE(base) == SYMBOL_REF)
      value->un.addr.base = reinterpret_cast<rtx>(const_cast<char *>(XSTR(base, 0)));
    else if (GET_CODE(base) == LABEL_REF)
      value->un.addr.base = XEXP(base, 0);
  }
}

rtx simplify_subtraction(rtx x) {
  rtx_value a, b;
  decode_rtx_const(GET_MODE(x), XEXP(x, 0), &a);
  decode_rtx_const(GET_MODE(x), XEXP(x, 1), &b);
  if (a.un.addr.base == b.un.addr.base) return gen_rtx(CONST_INT, VOIDmode, a.un.addr.offset - b.un.addr.offset);
  return x;
}

namespace {
// The 32-bit words of a decoded constant (padding cleared).
void rtx_value_words(const rtx_value &v, unsigned *words) {
  std::memcpy(words, &v, sizeof v);
}
}  // namespace

int const_hash_rtx(machine_mode mode, rtx x) {
  rtx_value value;
  decode_rtx_const(mode, x, &value);
  unsigned words[sizeof(rtx_value) / 4];
  rtx_value_words(value, words);
  unsigned hi = 0;
  for (unsigned w : words) hi += w;
  hi &= (1u << 30) - 1;
  return static_cast<int>(hi % MAX_RTX_HASH_TABLE);
}

int compare_constant_rtx(machine_mode mode, rtx x, constant_record *desc) {
  rtx_value value;
  decode_rtx_const(mode, x, &value);
  return std::memcmp(&value, desc->contents, sizeof value) == 0;
}

constant_record *record_constant_rtx(machine_mode mode, rtx x) {
  rtx_value value;
  decode_rtx_const(mode, x, &value);
  auto *desc = reinterpret_cast<constant_record *>(
      savealloc(static_cast<int>(offsetof(constant_record, contents) + sizeof value)));
  desc->next = nullptr;
  desc->label = nullptr;
  desc->length = sizeof value;
  std::memcpy(desc->contents, &value, sizeof value);
  return desc;
}

// ---------------------------------------------------------------------------
// The pool.

void init_const_rtx_hash_table() {
  const_rtx_hash_table = reinterpret_cast<constant_record **>(
      oballoc(static_cast<int>(MAX_RTX_HASH_TABLE * sizeof(constant_record *))));
  const_rtx_sym_hash_table =
      reinterpret_cast<pool_sym **>(oballoc(static_cast<int>(MAX_RTX_HASH_TABLE * sizeof(pool_sym *))));
  std::memset(const_rtx_hash_table, 0, MAX_RTX_HASH_TABLE * sizeof(constant_record *));
  std::memset(const_rtx_sym_hash_table, 0, MAX_RTX_HASH_TABLE * sizeof(pool_sym *));
  first_pool = last_pool = nullptr;
  pool_offset = 0;
}

// Returns an unchanging MEM of MODE at the constant-pool entry holding X,
// entering X in the current function's pool (aligned to its size, labelled
// .LC<n>, a CONST copied to the saveable obstack) when no equal entry exists.
// A floating CONST_DOUBLE remembers the MEM in CONST_DOUBLE_MEM (outside
// nested functions) so the next request is answered at once. Sets
// current_function_uses_const_pool.
rtx force_const_mem(machine_mode mode, rtx x) {
  if (GET_CODE(x) == CONST_DOUBLE && !nested_function_p() && CONST_DOUBLE_MEM(x) &&
      GET_CODE(CONST_DOUBLE_MEM(x)) == MEM && GET_MODE(CONST_DOUBLE_MEM(x)) == mode)
    return CONST_DOUBLE_MEM(x);

  int hash = const_hash_rtx(mode, x);
  const char *found = nullptr;
  for (constant_record *desc = const_rtx_hash_table[hash]; desc; desc = desc->next)
    if (compare_constant_rtx(mode, x, desc)) {
      found = desc->label;
      break;
    }

  if (!found) {
    constant_record *desc = record_constant_rtx(mode, x);
    desc->next = const_rtx_hash_table[hash];
    const_rtx_hash_table[hash] = desc;

    int align = mode == VOIDmode ? 4 : GET_MODE_SIZE(mode);
    if (align > biggest_alignment_bytes()) align = biggest_alignment_bytes();
    pool_offset = (pool_offset + align - 1) & ~(align - 1);

    if (GET_CODE(x) == CONST && rtl_obstack != saveable_obstack) {
      push_obstacks_nochange();
      rtl_in_saveable_obstack();
      rtx inner = XEXP(x, 0);
      x = gen_rtx(CONST, GET_MODE(x), gen_rtx(GET_CODE(inner), GET_MODE(inner), XEXP(inner, 0), XEXP(inner, 1)));
      pop_obstacks();
    }

    auto *pool = reinterpret_cast<pool_constant *>(savealloc(sizeof(pool_constant)));
    pool->desc = desc;
    pool->next = nullptr;
    pool->mode = mode;
    pool->constant = x;
    pool->labelno = const_labelno;
    pool->align = align;
    pool->offset = pool_offset;
    if (last_pool)
      last_pool->next = pool;
    else
      first_pool = pool;
    last_pool = pool;
    pool_offset += GET_MODE_SIZE(mode);

    char label[32];
    std::snprintf(label, sizeof label, "*.%s%d", "LC", const_labelno++);
    found = obstack_copy_string(saveable_obstack, label);
    desc->label = found;

    auto *sym = reinterpret_cast<pool_sym *>(savealloc(sizeof(pool_sym)));
    sym->label = found;
    sym->pool = pool;
    int h = sym_hash(found);
    sym->next = const_rtx_sym_hash_table[h];
    const_rtx_sym_hash_table[h] = sym;
  }

  rtx def = gen_rtx(MEM, mode, gen_rtx(SYMBOL_REF, SImode, found));
  set_rtx_flag(def, RTX_U_FLAG, true);
  set_rtx_flag(XEXP(def, 0), RTX_U_FLAG, true);
  current_function_uses_const_pool = 1;

  if (GET_CODE(x) == CONST_DOUBLE && !nested_function_p()) {
    if (CONST_DOUBLE_MEM(x) == cc0_rtx) {
      CONST_DOUBLE_CHAIN(x) = const_double_chain;
      const_double_chain = x;
    }
    CONST_DOUBLE_MEM(x) = def;
  }
  return def;
}

pool_constant *find_pool_constant(rtx addr) {
  const char *label = XSTR(addr, 0);
  for (pool_sym *sym = const_rtx_sym_hash_table[sym_hash(label)]; sym; sym = sym->next)
    if (sym->label == label) return sym->pool;
  std::abort();
}

rtx get_pool_constant(rtx addr) { return find_pool_constant(addr)->constant; }
machine_mode get_pool_mode(rtx addr) { return find_pool_constant(addr)->mode; }
int get_pool_offset(rtx addr) { return find_pool_constant(addr)->offset; }
int get_pool_size() { return pool_offset; }

void output_constant_pool(const char *, tree) {
  for (pool_constant *pool = first_pool; pool; pool = pool->next) {
    rtx x = pool->constant;
    if (GET_CODE(x) == LABEL_REF && deleted_label_p(x))
      x = const0_rtx;
    else if (GET_CODE(x) == CONST && GET_CODE(XEXP(x, 0)) == PLUS && GET_CODE(XEXP(XEXP(x, 0), 0)) == LABEL_REF &&
             deleted_label_p(XEXP(XEXP(x, 0), 0)))
      x = const0_rtx;

    const_section();
    if (pool->align > 1) std::fprintf(asm_out_file, "\t.align %d\n", pool->align);
    std::fprintf(asm_out_file, ".%s%d:\n", "LC", pool->labelno);

    switch (GET_MODE_CLASS(pool->mode)) {
      case MCLASS_FLOAT:
        if (GET_CODE(x) != CONST_DOUBLE) std::abort();
        assemble_real(CONST_DOUBLE_REAL(x), pool->mode);
        break;
      case MCLASS_INT:
      case MCLASS_PARTIAL_INT:
        assemble_integer(x, GET_MODE_SIZE(pool->mode), 1);
        break;
      default:
        std::abort();
    }
  }
  first_pool = last_pool = nullptr;
}

}  // namespace compiler
