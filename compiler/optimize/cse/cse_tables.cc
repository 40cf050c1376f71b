// The tables of the common-subexpression pass: register quantities and
// their equivalence chains, the expression hash table with its classes, the
// hash, and the operations that enter, find, merge and invalidate entries.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/upcalls.h"
#include "compiler/core/utils.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/cse/cse_internal.h"
#include "compiler/optimize/simplify.h"
#include "compiler/core/flow.h"

namespace compiler::cse {

int max_reg;
int *reg_qty, *reg_next_eqv, *reg_prev_eqv, *reg_tick, *reg_in_table;
int next_qty, max_qty;
int *qty_first_reg, *qty_last_reg;
machine_mode *qty_mode;
rtx *qty_const, *qty_const_insn;
rtx_code *qty_comparison_code;
rtx *qty_comparison_const;
int *qty_comparison_qty;
uint32_t hard_regs_in_table, regs_invalidated_by_call;
int cse_basic_block_start, cse_basic_block_end;
int *uid_cuid;
int max_uid;
table_element *table[num_buckets];
table_element *free_element_chain;
int n_elements_made, max_elements_made;
int do_not_record, hash_arg_in_memory, hash_arg_in_struct;
int recorded_label_ref, cse_jumps_altered, constant_pool_entries_cost;
rtx this_insn, prev_insn, prev_insn_cc0;
machine_mode prev_insn_cc0_mode;
table_element *last_jump_equiv_class;

namespace {

uint32_t reg_bits(int regno, int n) {
  uint32_t bits = 0;
  for (int i = regno; i < regno + n && i < 32; i++) bits |= 1u << i;
  return bits;
}

bool cheap_reg_p(rtx x) {
  int r = REGNO(x);
  if (REG_USERVAR_P(x) && r < FIRST_PSEUDO_REGISTER) return true;
  if (r == 6 || r == 7 || r == 16 || (r >= 17 && r <= 20)) return true;
  return r < FIRST_PSEUDO_REGISTER && fixed_hard_reg_p(r) && regclass_map[r] != NO_REGS;
}

bool fixed_base_p(rtx x) {
  return x == frame_pointer_rtx || x == hard_frame_pointer_rtx || x == arg_pointer_rtx ||
         x == virtual_stack_vars_rtx || x == virtual_incoming_args_rtx;
}

table_element *get_element() {
  table_element *elt = free_element_chain;
  if (elt != nullptr) {
    free_element_chain = elt->bucket_next;
    return elt;
  }
  n_elements_made++;
  return reinterpret_cast<table_element *>(oballoc(sizeof(table_element)));
}

void free_element(table_element *elt) {
  elt->serial = 0;
  elt->bucket_next = free_element_chain;
  free_element_chain = elt;
}

// For each register, the elements other than registers whose expressions
// mention it when they were entered, each with the serial it had then: an
// entry whose element was freed since no longer counts. The walks that look
// for the elements using one pseudo register (above the virtual ones), and
// the renewal of the keys of the elements using a register whose quantity
// changed, go through these instead of every bucket.
std::vector<std::vector<std::pair<table_element *, unsigned>>> users_of_reg;
std::vector<int> regs_with_users;
// Likewise the elements that are a register themselves.
std::vector<std::vector<std::pair<table_element *, unsigned>>> elements_of_reg;
std::vector<int> regs_with_elements;
// The elements whose expressions mention a MEM, each with the serial it had
// when it was entered: only those can be invalidated by a store or a call,
// so the walks of invalidate and invalidate_memory go through these instead
// of every bucket (a block of calls passing globals keeps their addresses,
// which mention no MEM, in the table for the whole block).
std::vector<std::pair<table_element *, unsigned>> memory_elements;
// Likewise the elements that mention a hard or a virtual register (or are
// one): only those can refer to such a register, which calls and pushes
// change again and again in one block.
std::vector<std::pair<table_element *, unsigned>> low_reg_elements;
unsigned next_serial = 1, next_bucket_seq = 1;

bool indexed_reg_p(int regno) { return regno > LAST_VIRTUAL_REGISTER && regno >= FIRST_PSEUDO_REGISTER; }

void note_users(rtx x, table_element *elt) {
  if (x == nullptr) return;
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    int r = REGNO(x);
    if (static_cast<size_t>(r) >= users_of_reg.size()) users_of_reg.resize(static_cast<size_t>(r) + 1);
    auto &users = users_of_reg[static_cast<size_t>(r)];
    if (users.empty()) regs_with_users.push_back(r);
    if (users.empty() || users.back().first != elt || users.back().second != elt->serial)
      users.emplace_back(elt, elt->serial);
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e')
      note_users(XEXP(x, i), elt);
    else if (fmt[i] == 'E' && XVEC(x, i) != nullptr)
      for (int j = 0; j < XVECLEN(x, i); j++) note_users(XVECEXP(x, i, j), elt);
  }
}

// Whether X, or an expression within it, satisfies LEAF.
template <typename Leaf> bool mentions_p(rtx x, Leaf leaf) {
  if (x == nullptr) return false;
  if (leaf(x)) return true;
  rtx_code code = GET_CODE(x);
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && mentions_p(XEXP(x, i), leaf)) return true;
    if (fmt[i] == 'E' && XVEC(x, i) != nullptr)
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (mentions_p(XVECEXP(x, i, j), leaf)) return true;
  }
  return false;
}

bool mentions_mem_p(rtx x) {
  return mentions_p(x, [](rtx e) { return GET_CODE(e) == MEM; });
}

bool mentions_low_reg_p(rtx x) {
  return mentions_p(x, [](rtx e) { return GET_CODE(e) == REG && !indexed_reg_p(REGNO(e)); });
}

// The elements of LIST still in the table that satisfy KEEP, in the order
// of a walk of every bucket (by bucket, each from its head); the list keeps
// only the elements still in the table.
template <typename Pred>
std::vector<table_element *> in_walk_order(std::vector<std::pair<table_element *, unsigned>> &list,
                                           Pred keep) {
  std::vector<table_element *> found;
  size_t kept = 0;
  for (auto &e : list)
    if (e.first->serial == e.second) {
      list[kept++] = e;
      if (keep(e.first)) found.push_back(e.first);
    }
  list.resize(kept);
  std::sort(found.begin(), found.end(), [](table_element *a, table_element *b) {
    return a->bucket != b->bucket ? a->bucket < b->bucket : a->bucket_seq > b->bucket_seq;
  });
  return found;
}

void forget_users() {
  memory_elements.clear();
  low_reg_elements.clear();
  for (int r : regs_with_users) users_of_reg[static_cast<size_t>(r)].clear();
  regs_with_users.clear();
  for (int r : regs_with_elements) elements_of_reg[static_cast<size_t>(r)].clear();
  regs_with_elements.clear();
}

void note_reg_element(table_element *elt) {
  int r = REGNO(elt->expr);
  if (static_cast<size_t>(r) >= elements_of_reg.size()) elements_of_reg.resize(static_cast<size_t>(r) + 1);
  auto &elements = elements_of_reg[static_cast<size_t>(r)];
  if (elements.empty()) regs_with_elements.push_back(r);
  elements.emplace_back(elt, elt->serial);
}

// The elements still in the table that were entered mentioning the pseudo
// REGNO, in the order of a walk of every bucket (by bucket, each from its
// head); the register's list keeps only those.
std::vector<table_element *> users_in_walk_order(int regno) {
  std::vector<table_element *> found;
  if (static_cast<size_t>(regno) >= users_of_reg.size()) return found;
  auto &users = users_of_reg[static_cast<size_t>(regno)];
  size_t kept = 0;
  for (auto &u : users)
    if (u.first->serial == u.second) {
      users[kept++] = u;
      found.push_back(u.first);
    }
  users.resize(kept);
  std::sort(found.begin(), found.end(), [](table_element *a, table_element *b) {
    return a->bucket != b->bucket ? a->bucket < b->bucket : a->bucket_seq > b->bucket_seq;
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// Remove from every bucket each element that is a hard REG overlapping the
// registers of mask.
void remove_hard_regs(uint32_t mask) {
  for (table_element *p : in_walk_order(low_reg_elements, [&](table_element *e) {
         if (GET_CODE(e->expr) != REG || REGNO(e->expr) >= FIRST_PSEUDO_REGISTER) return false;
         int r = REGNO(e->expr);
         return (reg_bits(r, hard_nregs(r, GET_MODE(e->expr))) & mask) != 0;
       }))
    remove_from_table(p, static_cast<unsigned>(p->bucket));
}

// Beside its buckets the table is indexed by a key that equivalent
// expressions share: exp_equiv_p without constants holds only for
// expressions of one code and mode at every level whose registers have one
// quantity, whose commutative operands match one way round or the other and
// whose other operands are equal. A lookup takes the elements of its key
// that are in its bucket and returns the one the walk of the bucket meets
// first (the latest put there), so a block that keeps many expressions in
// the table does not make every lookup walk a bucket of a 31st of them.
std::vector<table_element *> key_heads;
size_t n_keyed;
// The registers whose quantity changed since the keys of the elements that
// mention them were made: a lookup makes those keys again first.
std::vector<int> qty_changed_regs;
std::vector<char> reg_qty_changed;

unsigned mix_key(unsigned h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  return h ^ (h >> 16);
}

unsigned pointer_key(const void *p) {
  auto bits = reinterpret_cast<uintptr_t>(p);
  return static_cast<unsigned>(bits) ^ static_cast<unsigned>(static_cast<uint64_t>(bits) >> 32);
}

// The codes whose two operands exp_equiv_p matches either way round; the
// key below adds its operands' keys for them, so that both orders meet.
bool commutes_in_equivalence(rtx_code code) {
  switch (code) {
    case PLUS:
    case MULT:
    case AND:
    case IOR:
    case XOR:
    case NE:
    case EQ: return true;
    default: return false;
  }
}

// What exp_equiv_p compares of X, folded into one number; an operand that
// it compares by other means, or not at all, is left out.
unsigned equiv_key(rtx x) {
  if (x == nullptr) return 0;
  rtx_code code = GET_CODE(x);
  unsigned h = static_cast<unsigned>(code) * 0x9e3779b1u + static_cast<unsigned>(GET_MODE(x)) * 0x85ebca77u;
  switch (code) {
    case REG: return mix_key(h + static_cast<unsigned>(reg_qty[REGNO(x)]));
    case CONST_INT: return mix_key(h + static_cast<unsigned>(INTVAL(x)));
    case SYMBOL_REF: return mix_key(h + pointer_key(XSTR(x, 0)));
    case LABEL_REF: return mix_key(h + pointer_key(XEXP(x, 0)));
    case PC:
    case CC0: return h;
    default: break;
  }
  if (commutes_in_equivalence(code)) return mix_key(h + equiv_key(XEXP(x, 0)) + equiv_key(XEXP(x, 1)));
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'e':
        if (code != CONST_DOUBLE) h = h * 31u + equiv_key(XEXP(x, i));
        break;
      case 'E':
        if (XVEC(x, i) != nullptr) {
          h = h * 31u + static_cast<unsigned>(XVECLEN(x, i));
          for (int j = 0; j < XVECLEN(x, i); j++) h = h * 31u + equiv_key(XVECEXP(x, i, j));
        }
        break;
      case 's':
        if (XSTR(x, i) != nullptr)
          for (const unsigned char *p = reinterpret_cast<const unsigned char *>(XSTR(x, i)); *p; p++)
            h = h * 31u + *p;
        break;
      case 'i':
      case 'n':
      case 'w': h = h * 31u + static_cast<unsigned>(XINT(x, i)); break;
      default: break;
    }
  }
  return mix_key(h);
}

unsigned lookup_key(rtx x, int mode) { return equiv_key(x) + static_cast<unsigned>(mode) * 0x27d4eb2fu; }

table_element *&key_head(unsigned key) { return key_heads[key & (key_heads.size() - 1)]; }

void link_key(table_element *elt) {
  table_element *&head = key_head(elt->key);
  elt->key_next = head;
  head = elt;
}

// The chains are about one element long: the index has a head for every
// element.
void unlink_key(table_element *elt) {
  table_element **p = &key_head(elt->key);
  while (*p != elt) p = &(*p)->key_next;
  *p = elt->key_next;
}

void reset_key_index() {
  key_heads.assign(64, nullptr);
  n_keyed = 0;
  qty_changed_regs.clear();
  reg_qty_changed.assign(static_cast<size_t>(max_reg), 0);
}

// Enters ELT, already in its bucket, in the index.
void index_element(table_element *elt) {
  elt->key = lookup_key(elt->expr, elt->mode);
  if (++n_keyed <= key_heads.size()) {
    link_key(elt);
    return;
  }
  key_heads.assign(key_heads.size() * 2, nullptr);
  for (table_element *b : table)
    for (table_element *p = b; p != nullptr; p = p->bucket_next) link_key(p);
}

void unindex_element(table_element *elt) {
  unlink_key(elt);
  n_keyed--;
}

void note_qty_changed(int r) {
  if (reg_qty_changed[static_cast<size_t>(r)]) return;
  reg_qty_changed[static_cast<size_t>(r)] = 1;
  qty_changed_regs.push_back(r);
}

// Makes again the keys of the elements of LIST still in the table, keeping
// in the list only those.
void rekey(std::vector<std::pair<table_element *, unsigned>> &list) {
  size_t kept = 0;
  for (auto &e : list) {
    table_element *elt = e.first;
    if (elt->serial != e.second) continue;
    list[kept++] = e;
    unsigned key = lookup_key(elt->expr, elt->mode);
    if (key == elt->key) continue;
    unlink_key(elt);
    elt->key = key;
    link_key(elt);
  }
  list.resize(kept);
}

void rekey_changed_regs() {
  for (int r : qty_changed_regs) {
    reg_qty_changed[static_cast<size_t>(r)] = 0;
    if (static_cast<size_t>(r) < users_of_reg.size()) rekey(users_of_reg[static_cast<size_t>(r)]);
    if (static_cast<size_t>(r) < elements_of_reg.size()) rekey(elements_of_reg[static_cast<size_t>(r)]);
  }
  qty_changed_regs.clear();
}

}  // namespace

int hard_nregs(int regno, machine_mode mode) {
  if (regno >= FIRST_PSEUDO_REGISTER || (regno >= 8 && regno <= 15)) return 1;
  return (GET_MODE_SIZE(mode) + 3) / 4;
}

bool fixed_hard_reg_p(int regno) {
  return regno < FIRST_PSEUDO_REGISTER && (regno == 6 || fixed_regs[regno] || global_regs[regno]);
}

int cse_cost(rtx x) {
  if (GET_CODE(x) == REG) {
    if (cheap_reg_p(x)) return 0;
    return REGNO(x) >= FIRST_PSEUDO_REGISTER ? 1 : 2;
  }
  return 2 * rtx_cost(x, SET);
}

unsigned bucket_hash(rtx x, machine_mode mode) {
  if (GET_CODE(x) == REG && REGNO(x) >= FIRST_PSEUDO_REGISTER)
    return (52u * 128u + static_cast<unsigned>(reg_qty[REGNO(x)])) % num_buckets;
  return canon_hash(x, mode) % num_buckets;
}

namespace {

// The pseudos whose entries in reg_tick, reg_in_table or reg_qty may have
// left their start-of-block values, each listed once. new_basic_block resets
// these and the hard registers, not every register of the function at every
// block.
std::vector<int> changed_regs;
std::vector<char> reg_changed;

void reset_reg(int r) {
  reg_tick[r] = 0;
  reg_in_table[r] = -1;
  reg_qty[r] = r;
}

}  // namespace

void note_reg_changed(int r) {
  if (r < FIRST_PSEUDO_REGISTER || reg_changed[static_cast<size_t>(r)]) return;
  reg_changed[static_cast<size_t>(r)] = 1;
  changed_regs.push_back(r);
}

void reset_reg_tables() {
  for (int i = 0; i < max_reg; i++) reset_reg(i);
  reg_changed.assign(static_cast<size_t>(max_reg), 0);
  changed_regs.clear();
  forget_users();
  reset_key_index();
}

void new_basic_block() {
  next_qty = max_reg;
  for (int i = 0; i < FIRST_PSEUDO_REGISTER && i < max_reg; i++) reset_reg(i);
  for (int r : changed_regs) {
    reset_reg(r);
    reg_changed[static_cast<size_t>(r)] = 0;
  }
  changed_regs.clear();
  hard_regs_in_table = 0;
  forget_users();
  for (int h = 0; h < num_buckets; h++) {
    table_element *next;
    for (table_element *p = table[h]; p != nullptr; p = next) {
      next = p->bucket_next;
      key_head(p->key) = nullptr;
      free_element(p);
    }
    table[h] = nullptr;
  }
  n_keyed = 0;
  for (int r : qty_changed_regs) reg_qty_changed[static_cast<size_t>(r)] = 0;
  qty_changed_regs.clear();
  prev_insn = nullptr;
  prev_insn_cc0 = nullptr;
}

void make_new_qty(int reg) {
  if (next_qty >= max_qty) std::abort();
  int q = next_qty++;
  note_reg_changed(reg);
  note_qty_changed(reg);
  reg_qty[reg] = q;
  qty_first_reg[q] = qty_last_reg[q] = reg;
  qty_const[q] = qty_const_insn[q] = nullptr;
  qty_comparison_code[q] = UNKNOWN;
  reg_next_eqv[reg] = reg_prev_eqv[reg] = -1;
}

void make_regs_eqv(int new_reg, int old_reg) {
  if (!reg_has_qty(old_reg)) std::abort();
  int q = reg_qty[old_reg];
  note_reg_changed(new_reg);
  note_qty_changed(new_reg);
  reg_qty[new_reg] = q;
  int first = qty_first_reg[q];
  auto last_cuid = [](int r) { return regno_last_uid ? uid_cuid[regno_last_uid[r]] : 0; };
  auto first_cuid = [](int r) { return regno_first_uid ? uid_cuid[regno_first_uid[r]] : 0; };
  bool new_pseudo = new_reg >= FIRST_PSEUDO_REGISTER;
  bool to_head =
      !fixed_hard_reg_p(first) && (new_pseudo || regclass_map[new_reg] != NO_REGS) &&
      (fixed_hard_reg_p(new_reg) ||
       (new_pseudo && (first < FIRST_PSEUDO_REGISTER ||
                       ((last_cuid(new_reg) > cse_basic_block_end ||
                         first_cuid(new_reg) < cse_basic_block_start) &&
                        last_cuid(new_reg) > last_cuid(first)))));
  if (to_head) {
    reg_prev_eqv[first] = new_reg;
    reg_next_eqv[new_reg] = first;
    reg_prev_eqv[new_reg] = -1;
    qty_first_reg[q] = new_reg;
    return;
  }
  int lastr = qty_last_reg[q];
  while (lastr < FIRST_PSEUDO_REGISTER && reg_prev_eqv[lastr] >= 0 &&
         (regclass_map[lastr] == NO_REGS || !fixed_hard_reg_p(lastr)) && new_pseudo)
    lastr = reg_prev_eqv[lastr];
  reg_next_eqv[new_reg] = reg_next_eqv[lastr];
  if (reg_next_eqv[lastr] >= 0)
    reg_prev_eqv[reg_next_eqv[lastr]] = new_reg;
  else
    qty_last_reg[q] = new_reg;
  reg_next_eqv[lastr] = new_reg;
  reg_prev_eqv[new_reg] = lastr;
}

void delete_reg_equiv(int reg) {
  if (!reg_has_qty(reg)) return;
  int q = reg_qty[reg];
  int p = reg_prev_eqv[reg], n = reg_next_eqv[reg];
  if (n >= 0)
    reg_prev_eqv[n] = p;
  else
    qty_last_reg[q] = p;
  if (p >= 0)
    reg_next_eqv[p] = n;
  else
    qty_first_reg[q] = n;
  note_qty_changed(reg);
  reg_qty[reg] = reg;
}

int mention_regs(rtx x) {
  if (x == nullptr) return 0;
  rtx_code code = GET_CODE(x);
  if (code == REG) {
    int r = REGNO(x);
    int end = r + hard_nregs(r, GET_MODE(x));
    for (int i = r; i < end; i++) {
      if (reg_in_table[i] >= 0 && reg_in_table[i] != reg_tick[i]) remove_invalid_refs(i);
      note_reg_changed(i);
      reg_in_table[i] = reg_tick[i];
    }
    return 0;
  }
  int changed = 0;
  if (code == COMPARE || GET_RTX_CLASS(code) == '<') {
    for (int k = 0; k < 2; k++) {
      rtx op = XEXP(x, k);
      if (GET_CODE(op) == REG && !reg_has_qty(REGNO(op)) && insert_regs(op, nullptr, 0)) {
        rehash_using_reg(op);
        changed = 1;
      }
    }
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e')
      changed |= mention_regs(XEXP(x, i));
    else if (fmt[i] == 'E' && XVEC(x, i) != nullptr)
      for (int j = 0; j < XVECLEN(x, i); j++) changed |= mention_regs(XVECEXP(x, i, j));
  }
  return changed;
}

int insert_regs(rtx x, table_element *class_elt, int modified) {
  if (GET_CODE(x) == REG) {
    int r = REGNO(x);
    if (reg_has_qty(r) && qty_mode[reg_qty[r]] != GET_MODE(x)) return 0;
    if (!modified && reg_has_qty(r)) return 0;
    if (class_elt != nullptr)
      for (table_element *c = class_elt->class_first; c != nullptr; c = c->class_next)
        if (GET_CODE(c->expr) == REG && GET_MODE(c->expr) == GET_MODE(x)) {
          make_regs_eqv(r, REGNO(c->expr));
          return 1;
        }
    make_new_qty(r);
    qty_mode[reg_qty[r]] = GET_MODE(x);
    return 1;
  }
  if (GET_CODE(x) == SUBREG && GET_CODE(SUBREG_REG(x)) == REG &&
      !reg_has_qty(REGNO(SUBREG_REG(x)))) {
    insert_regs(SUBREG_REG(x), nullptr, 0);
    mention_regs(x);
    return 1;
  }
  return mention_regs(x);
}

// An element can match x only with x's code and mode (exp_equiv_p without
// constants demands both); the walks test them before the full comparison.
namespace {
bool same_shape(rtx x, rtx y) { return GET_CODE(x) == GET_CODE(y) && GET_MODE(x) == GET_MODE(y); }
}  // namespace

table_element *lookup(rtx x, unsigned hash, machine_mode mode) {
  rekey_changed_regs();
  unsigned key = lookup_key(x, mode);
  int validate = GET_CODE(x) != REG;
  table_element *found = nullptr;
  for (table_element *p = key_head(key); p != nullptr; p = p->key_next)
    if (p->key == key && p->bucket == static_cast<int>(hash) && p->mode == mode && same_shape(x, p->expr) &&
        (found == nullptr || p->bucket_seq > found->bucket_seq) &&
        exp_equiv_p(x, p->expr, validate, 0))
      found = p;
  return found;
}

table_element *lookup_for_remove(rtx x, unsigned hash, machine_mode mode) {
  if (GET_CODE(x) == REG) {
    for (table_element *p = table[hash]; p != nullptr; p = p->bucket_next)
      if (GET_CODE(p->expr) == REG && REGNO(p->expr) == REGNO(x)) return p;
    return nullptr;
  }
  for (table_element *p = table[hash]; p != nullptr; p = p->bucket_next)
    if (p->mode == mode && same_shape(x, p->expr) && (x == p->expr || exp_equiv_p(x, p->expr, 0, 0)))
      return p;
  return nullptr;
}

rtx lookup_as_function(rtx x, rtx_code code) {
  table_element *p = lookup(x, safe_hash(x, GET_MODE(x)) % num_buckets, GET_MODE(x));
  if (p == nullptr) return nullptr;
  for (p = p->class_first; p != nullptr; p = p->class_next)
    if (GET_CODE(p->expr) == code && exp_equiv_p(p->expr, p->expr, 1, 0)) return p->expr;
  return nullptr;
}

// Enters X (in MODE, bucket HASH) into the equivalence table, into the class
// of CLASS_ELT (kept ordered by cost, cheapest first) or a class of its
// own, and returns the new element. A register must already have a
// quantity (insert_regs); a constant joining a register's class becomes the
// quantity's qty_const, and a register joining a class with a constant gets
// it. A CONST offset from a symbol is linked to the symbol's element for
// related-value lookups, the symbol being entered when missing. Sets
// hard_regs_in_table and recorded_label_ref as needed.
table_element *insert(rtx x, table_element *class_elt, unsigned hash, machine_mode mode) {
  if (GET_CODE(x) == REG && !reg_has_qty(REGNO(x))) std::abort();
  if (GET_CODE(x) == REG && REGNO(x) < FIRST_PSEUDO_REGISTER)
    hard_regs_in_table |= reg_bits(REGNO(x), hard_nregs(REGNO(x), GET_MODE(x)));
  if (GET_CODE(x) == LABEL_REF ||
      (GET_CODE(x) == CONST && GET_CODE(XEXP(x, 0)) == PLUS &&
       GET_CODE(XEXP(XEXP(x, 0), 0)) == LABEL_REF))
    recorded_label_ref = 1;

  table_element *elt = get_element();
  elt->expr = x;
  elt->cost = cse_cost(x);
  elt->mode = mode;
  elt->bucket_next = elt->bucket_prev = nullptr;
  elt->class_next = elt->class_prev = nullptr;
  elt->class_first = elt;
  elt->related_next = nullptr;
  elt->reads_memory = 0;
  elt->in_aggregate = 0;
  elt->tried = 0;
  elt->is_constant =
      CONSTANT_P(x) ||
      (GET_CODE(x) == REG && REGNO(x) >= FIRST_PSEUDO_REGISTER && RTX_UNCHANGING_P(x)) ||
      fixed_base_p(x) ||
      (GET_CODE(x) == PLUS && fixed_base_p(XEXP(x, 0)) && GET_CODE(XEXP(x, 1)) == CONST_INT);

  elt->bucket_next = table[hash];
  if (table[hash] != nullptr) table[hash]->bucket_prev = elt;
  table[hash] = elt;
  elt->bucket = static_cast<int>(hash);
  elt->bucket_seq = next_bucket_seq++;
  elt->serial = next_serial++;
  index_element(elt);
  if (GET_CODE(x) != REG)
    note_users(x, elt);
  else
    note_reg_element(elt);
  if (mentions_mem_p(x)) memory_elements.emplace_back(elt, elt->serial);
  if (mentions_low_reg_p(x)) low_reg_elements.emplace_back(elt, elt->serial);

  table_element *old_head = class_elt != nullptr ? class_elt->class_first : nullptr;
  if (class_elt != nullptr) {
    table_element *head = old_head;
    if (elt->cost < head->cost) {
      elt->class_next = head;
      head->class_prev = elt;
      for (table_element *p = elt; p != nullptr; p = p->class_next) p->class_first = elt;
    } else {
      table_element *p = head;
      while (p->class_next != nullptr && p->class_next->cost < elt->cost) p = p->class_next;
      elt->class_next = p->class_next;
      elt->class_prev = p;
      if (p->class_next != nullptr) p->class_next->class_prev = elt;
      p->class_next = elt;
      elt->class_first = head;
    }
  }

  table_element *head = elt->class_first;
  if (elt->is_constant && GET_CODE(x) != REG && old_head != nullptr &&
      GET_CODE(old_head->expr) == REG) {
    int q = reg_qty[REGNO(old_head->expr)];
    qty_const[q] = gen_lowpart_if_possible(qty_mode[q], x);
    qty_const_insn[q] = this_insn;
  } else if (GET_CODE(x) == REG && class_elt != nullptr && qty_const[reg_qty[REGNO(x)]] == nullptr &&
             !elt->is_constant) {
    for (table_element *p = head; p != nullptr; p = p->class_next)
      if (p->is_constant && GET_CODE(p->expr) != REG) {
        int q = reg_qty[REGNO(x)];
        qty_const[q] = gen_lowpart_if_possible(GET_MODE(x), p->expr);
        qty_const_insn[q] = this_insn;
        break;
      }
  } else if (GET_CODE(x) == REG && qty_const[reg_qty[REGNO(x)]] != nullptr &&
             GET_MODE(x) == qty_mode[reg_qty[REGNO(x)]]) {
    qty_const_insn[reg_qty[REGNO(x)]] = this_insn;
  }

  if (GET_CODE(x) == CONST) {
    rtx base = get_related_value(x);
    if (base != nullptr) {
      unsigned bh = safe_hash(base, mode) % num_buckets;
      table_element *be = lookup(base, bh, mode);
      if (be == nullptr) {
        be = insert(base, nullptr, bh, mode);
        // The new element may have taken the head of bucket hash.
      }
      if (be->related_next == nullptr) be->related_next = be;
      table_element *p = be;
      while (p->related_next != be) p = p->related_next;
      p->related_next = elt;
      elt->related_next = be;
    }
  }
  return elt;
}

void remove_from_table(table_element *elt, unsigned hash) {
  if (elt == nullptr) return;
  elt->class_first = nullptr;
  table_element *prev = elt->class_prev, *next = elt->class_next;
  if (next != nullptr) next->class_prev = prev;
  if (prev != nullptr)
    prev->class_next = next;
  else
    for (table_element *p = next; p != nullptr; p = p->class_next) p->class_first = next;

  prev = elt->bucket_prev;
  next = elt->bucket_next;
  if (next != nullptr) next->bucket_prev = prev;
  if (prev != nullptr)
    prev->bucket_next = next;
  else if (table[hash] == elt)
    table[hash] = next;
  else
    for (int h = 0; h < num_buckets; h++)
      if (table[h] == elt) table[h] = next;

  if (elt->related_next != nullptr) {
    table_element *p = elt->related_next;
    while (p->related_next != elt) p = p->related_next;
    p->related_next = elt->related_next;
    if (p->related_next == p) p->related_next = nullptr;
  }
  unindex_element(elt);
  free_element(elt);
}

void merge_equiv_classes(table_element *class1, table_element *class2) {
  class1 = class1->class_first;
  class2 = class2->class_first;
  if (class1 == class2) return;
  table_element *next;
  for (table_element *elt = class2; elt != nullptr; elt = next) {
    next = elt->class_next;
    rtx exp = elt->expr;
    machine_mode mode = static_cast<machine_mode>(elt->mode);
    if (GET_CODE(exp) != REG && !exp_equiv_p(exp, exp, 1, 0)) continue;
    hash_arg_in_memory = 0;
    hash_arg_in_struct = 0;
    unsigned hash = bucket_hash(exp, mode);
    if (GET_CODE(exp) == REG) delete_reg_equiv(REGNO(exp));
    remove_from_table(elt, hash);
    if (insert_regs(exp, class1, 0)) {
      rehash_using_reg(exp);
      hash = bucket_hash(exp, mode);
    }
    table_element *n = insert(exp, class1, hash, mode);
    n->reads_memory = hash_arg_in_memory;
    n->in_aggregate = hash_arg_in_struct;
  }
}

// Forgets everything that depends on the contents of X being stored: a
// register's equivalences and table entries (every hard register it covers,
// each one's reg_tick bumped so expressions using it go stale), or, for
// memory of REF_MODE (X's own mode when VOIDmode), every entry that may
// refer to memory overlapping it. Any other code is an internal error.
void invalidate(rtx x, machine_mode ref_mode) {
  switch (GET_CODE(x)) {
    case REG: {
      int r = REGNO(x);
      unsigned hash = bucket_hash(x, GET_MODE(x));
      delete_reg_equiv(r);
      note_reg_changed(r);
      reg_tick[r]++;
      if (indexed_reg_p(r)) {
        // Every REG element of the register in its bucket goes, in the
        // order of the bucket.
        std::vector<table_element *> found;
        if (static_cast<size_t>(r) < elements_of_reg.size()) {
          auto &elements = elements_of_reg[static_cast<size_t>(r)];
          size_t kept = 0;
          for (auto &e : elements)
            if (e.first->serial == e.second) {
              elements[kept++] = e;
              if (e.first->bucket == static_cast<int>(hash)) found.push_back(e.first);
            }
          elements.resize(kept);
        }
        std::sort(found.begin(), found.end(),
                  [](table_element *a, table_element *b) { return a->bucket_seq > b->bucket_seq; });
        for (table_element *p : found) remove_from_table(p, hash);
        return;
      }
      if (r >= FIRST_PSEUDO_REGISTER) {
        // Every REG element of the register in its bucket goes, in one walk.
        table_element *next;
        for (table_element *p = table[hash]; p != nullptr; p = next) {
          next = p->bucket_next;
          if (GET_CODE(p->expr) == REG && static_cast<int>(REGNO(p->expr)) == r) remove_from_table(p, hash);
        }
        return;
      }
      int n = hard_nregs(r, GET_MODE(x));
      for (int i = r + 1; i < r + n; i++) {
        delete_reg_equiv(i);
        reg_tick[i]++;
      }
      uint32_t bits = reg_bits(r, n);
      bool in_table = (hard_regs_in_table & bits) != 0;
      hard_regs_in_table &= ~bits;
      if (in_table) remove_hard_regs(bits);
      return;
    }
    case SUBREG:
      if (GET_CODE(SUBREG_REG(x)) != REG) std::abort();
      invalidate(SUBREG_REG(x), VOIDmode);
      return;
    case MEM: {
      if (ref_mode == VOIDmode) ref_mode = GET_MODE(x);
      rtx base;
      int start, end;
      set_nonvarying_address_components(XEXP(x, 0), GET_MODE_SIZE(ref_mode), &base, &start, &end);
      // Only an element that mentions a MEM can refer to the memory written.
      for (table_element *p : in_walk_order(
               memory_elements, [&](table_element *e) { return refers_to_mem_p(e->expr, base, start, end) != 0; }))
        remove_from_table(p, static_cast<unsigned>(p->bucket));
      return;
    }
    default: std::abort();
  }
}

void invalidate_dest(rtx dest) {
  if (GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == ZERO_EXTRACT)
    invalidate(XEXP(dest, 0), GET_MODE(dest));
  else if (GET_CODE(dest) == REG || GET_CODE(dest) == SUBREG || GET_CODE(dest) == MEM)
    invalidate(dest, VOIDmode);
}

void remove_invalid_refs(int regno) {
  if (indexed_reg_p(regno)) {
    for (table_element *p : users_in_walk_order(regno))
      if (refers_to_regno_p(regno, regno + 1, p->expr, nullptr)) remove_from_table(p, static_cast<unsigned>(p->bucket));
    return;
  }
  // Only an element that mentions a hard or virtual register can refer to
  // one.
  for (table_element *p : in_walk_order(low_reg_elements, [&](table_element *e) {
         return GET_CODE(e->expr) != REG && refers_to_regno_p(regno, regno + 1, e->expr, nullptr);
       }))
    remove_from_table(p, static_cast<unsigned>(p->bucket));
}

namespace {
// Puts the element P of bucket H at the head of bucket NH.
void move_to_bucket(table_element *p, int h, unsigned nh) {
  table_element *next = p->bucket_next;
  if (p->bucket_prev != nullptr)
    p->bucket_prev->bucket_next = next;
  else
    table[h] = next;
  if (next != nullptr) next->bucket_prev = p->bucket_prev;
  p->bucket_prev = nullptr;
  p->bucket_next = table[nh];
  if (table[nh] != nullptr) table[nh]->bucket_prev = p;
  table[nh] = p;
  p->bucket = static_cast<int>(nh);
  p->bucket_seq = next_bucket_seq++;
}

// Whether the element P, which mentions X, is to be hashed again.
bool rehash_candidate_p(rtx x, table_element *p) {
  return GET_CODE(p->expr) != REG && reg_mentioned_p(x, p->expr) && exp_equiv_p(p->expr, p->expr, 1, 0);
}
}  // namespace

void rehash_using_reg(rtx x) {
  if (GET_CODE(x) == SUBREG) x = SUBREG_REG(x);
  if (GET_CODE(x) != REG) return;
  int r = REGNO(x);
  if (reg_in_table[r] < 0 || reg_in_table[r] != reg_tick[r]) return;
  if (indexed_reg_p(r)) {
    // An element moved to a later bucket would be met again by a walk of
    // every bucket and stay there; the elements are taken in that walk's
    // order.
    for (table_element *p : users_in_walk_order(r)) {
      if (!rehash_candidate_p(x, p)) continue;
      unsigned nh = safe_hash(p->expr, static_cast<machine_mode>(p->mode)) % num_buckets;
      if (nh != static_cast<unsigned>(p->bucket)) move_to_bucket(p, p->bucket, nh);
    }
    return;
  }
  for (int h = 0; h < num_buckets; h++) {
    table_element *next;
    for (table_element *p = table[h]; p != nullptr; p = next) {
      next = p->bucket_next;
      if (!rehash_candidate_p(x, p)) continue;
      unsigned nh = safe_hash(p->expr, static_cast<machine_mode>(p->mode)) % num_buckets;
      if (nh == static_cast<unsigned>(h)) continue;
      move_to_bucket(p, h, nh);
    }
  }
}

void invalidate_memory(memory_writes writes) {
  // An element that reads memory mentions a MEM: its hash met one.
  for (table_element *p : in_walk_order(memory_elements, [&](table_element *e) {
         return e->reads_memory && (writes.all_memory || (writes.varying_aggregate && e->in_aggregate) ||
                                    cse_rtx_addr_varies_p(e->expr));
       }))
    remove_from_table(p, static_cast<unsigned>(p->bucket));
}

void invalidate_for_call() {
  bool in_table = false;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (regs_invalidated_by_call & (1u << r)) {
      delete_reg_equiv(r);
      if (reg_tick[r] >= 0) reg_tick[r]++;
      if (hard_regs_in_table & (1u << r)) in_table = true;
    }
  if (in_table) remove_hard_regs(regs_invalidated_by_call);
}

rtx use_related_value(rtx x, table_element *elt) {
  table_element *relt = nullptr;
  if (elt != nullptr && elt->related_next != nullptr) {
    relt = elt;
  } else if (elt == nullptr && GET_CODE(x) == CONST) {
    rtx base = get_related_value(x);
    if (base == nullptr) return nullptr;
    relt = lookup(base, safe_hash(base, GET_MODE(base)) % num_buckets, GET_MODE(base));
  }
  if (relt == nullptr || relt->related_next == nullptr) return nullptr;
  table_element *p = relt->related_next;
  table_element *q = nullptr;
  for (; p != relt; p = p->related_next) {
    if (rtx_equal_p(x, p->expr)) continue;
    for (q = p->class_first; q != nullptr && GET_CODE(q->expr) != REG; q = q->class_next) {
    }
    if (q != nullptr) break;
  }
  if (p == relt) {
    // The ring's start itself is a candidate too.
    if (rtx_equal_p(x, p->expr)) return nullptr;
    for (q = p->class_first; q != nullptr && GET_CODE(q->expr) != REG; q = q->class_next) {
    }
    if (q == nullptr) return nullptr;
  }
  int offset = static_cast<int>(static_cast<unsigned>(get_integer_term(x)) -
                                static_cast<unsigned>(get_integer_term(p->expr)));
  return plus_constant_wide(q->expr, offset);
}

// The hash of X (a constant taken in MODE) for the equivalence table, with
// registers hashed by their quantity so equivalent registers hash alike.
// Sets do_not_record (returning 0) for what must not be entered: volatile
// memory or asms, auto-increments, calls, cc0, pc, and hard registers that
// are neither fixed nor the frame, stack or argument pointer; sets
// hash_arg_in_memory and hash_arg_in_struct for changeable memory reads.
unsigned canon_hash(rtx x, machine_mode mode) {
  unsigned hash = 0;
  for (;;) {
    if (x == nullptr) return hash;
    rtx_code code = GET_CODE(x);
    switch (code) {
      case REG: {
        int r = REGNO(x);
        if (r < FIRST_PSEUDO_REGISTER &&
            (global_regs[r] || (!fixed_regs[r] && r != 6 && r != 7 && r != 16))) {
          do_not_record = 1;
          return 0;
        }
        return hash + 52u * 128u + static_cast<unsigned>(reg_qty[r]);
      }
      case CONST_INT:
        return hash + 47u * 128u + static_cast<unsigned>(mode) + static_cast<unsigned>(INTVAL(x));
      case CONST_DOUBLE: {
        hash += 48u + static_cast<unsigned>(GET_MODE(x));
        if (GET_MODE(x) != VOIDmode)
          for (int i = 2; i < GET_RTX_LENGTH(CONST_DOUBLE); i++)
            hash += static_cast<unsigned>(XWINT(x, i));
        else
          hash += static_cast<unsigned>(CONST_DOUBLE_LOW(x)) +
                  static_cast<unsigned>(CONST_DOUBLE_HIGH(x));
        return hash;
      }
      case LABEL_REF:
        return hash + 58u * 128u +
               static_cast<unsigned>(reinterpret_cast<uintptr_t>(XEXP(x, 0)));
      case SYMBOL_REF:
        return hash + 59u * 128u + static_cast<unsigned>(reinterpret_cast<uintptr_t>(XSTR(x, 0)));
      case MEM:
        if (MEM_VOLATILE_P(x)) {
          do_not_record = 1;
          return 0;
        }
        if (!RTX_UNCHANGING_P(x)) {
          hash_arg_in_memory = 1;
          if (MEM_IN_STRUCT_P(x)) hash_arg_in_struct = 1;
        }
        hash += static_cast<unsigned>(MEM);
        x = XEXP(x, 0);
        continue;
      case PRE_DEC:
      case PRE_INC:
      case POST_DEC:
      case POST_INC:
      case PC:
      case CC0:
      case CALL:
      case UNSPEC_VOLATILE: do_not_record = 1; return 0;
      case ASM_OPERANDS:
        if (MEM_VOLATILE_P(x)) {
          do_not_record = 1;
          return 0;
        }
        break;
      default: break;
    }
    hash += static_cast<unsigned>(code) + static_cast<unsigned>(GET_MODE(x));
    const char *fmt = GET_RTX_FORMAT(code);
    rtx tail = nullptr;
    for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
      switch (fmt[i]) {
        case 'e':
          if (i == 0)
            tail = XEXP(x, 0);
          else
            hash += canon_hash(XEXP(x, i), VOIDmode);
          break;
        case 'E':
          if (XVEC(x, i) != nullptr)
            for (int j = 0; j < XVECLEN(x, i); j++) hash += canon_hash(XVECEXP(x, i, j), VOIDmode);
          break;
        case 's':
          if (XSTR(x, i) != nullptr)
            for (const unsigned char *p = reinterpret_cast<const unsigned char *>(XSTR(x, i)); *p;
                 p++)
              hash += *p;
          break;
        case 'i':
        case 'n':
        case 'w': hash += static_cast<unsigned>(XINT(x, i)); break;
        case '0':
        case 'u': break;
        default: std::abort();
      }
    }
    if (tail == nullptr) return hash;
    x = tail;
  }
}

unsigned safe_hash(rtx x, machine_mode mode) {
  int a = do_not_record, b = hash_arg_in_memory, c = hash_arg_in_struct;
  unsigned h = canon_hash(x, mode);
  do_not_record = a;
  hash_arg_in_memory = b;
  hash_arg_in_struct = c;
  return h;
}

namespace {
bool reg_current(int r) { return reg_in_table[r] == reg_tick[r]; }
}  // namespace

// Whether X and Y are equivalent for CSE: registers when in one quantity,
// commutative operations and EQ/NE either way round. With VALIDATE every
// register in Y must still hold the value it had when entered (reg_in_table
// equals reg_tick), which rejects stale table entries; with VIA_CONSTANTS a
// register also matches its quantity's constant. Writes nothing.
int exp_equiv_p(rtx x, rtx y, int validate, int via_constants) {
  if (x == y && !validate) return 1;
  if (x == nullptr || y == nullptr) return x == y;
  rtx_code code = GET_CODE(x);
  if (code != GET_CODE(y)) {
    if (!via_constants) return 0;
    if (CONSTANT_P(x) && GET_CODE(y) == REG) {
      int r = REGNO(y);
      return regno_qty_valid(r, GET_MODE(y)) && rtx_equal_p(x, qty_const[reg_qty[r]]) &&
             (!validate || reg_current(r));
    }
    if (CONSTANT_P(y) && GET_CODE(x) == REG) {
      int r = REGNO(x);
      return regno_qty_valid(r, GET_MODE(x)) && rtx_equal_p(y, qty_const[reg_qty[r]]);
    }
    return 0;
  }
  if (GET_MODE(x) != GET_MODE(y)) return 0;
  switch (code) {
    case PC:
    case CC0: return x == y;
    case CONST_INT: return INTVAL(x) == INTVAL(y);
    case SYMBOL_REF: return XSTR(x, 0) == XSTR(y, 0);
    case LABEL_REF: return XEXP(x, 0) == XEXP(y, 0);
    case REG: {
      if (reg_qty[REGNO(x)] != reg_qty[REGNO(y)]) return 0;
      if (!validate) return 1;
      int r = REGNO(y);
      int end = r + hard_nregs(r, GET_MODE(y));
      for (int i = r; i < end; i++)
        if (!reg_current(i)) return 0;
      return 1;
    }
    default: break;
  }
  if (commutes_in_equivalence(code))
    return (exp_equiv_p(XEXP(x, 0), XEXP(y, 0), validate, via_constants) &&
            exp_equiv_p(XEXP(x, 1), XEXP(y, 1), validate, via_constants)) ||
           (exp_equiv_p(XEXP(x, 0), XEXP(y, 1), validate, via_constants) &&
            exp_equiv_p(XEXP(x, 1), XEXP(y, 0), validate, via_constants));
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'e':
        if (!exp_equiv_p(XEXP(x, i), XEXP(y, i), validate, via_constants)) return 0;
        break;
      case 'E':
        if (XVEC(x, i) == nullptr || XVEC(y, i) == nullptr) {
          if (XVEC(x, i) != XVEC(y, i)) return 0;
          break;
        }
        if (XVECLEN(x, i) != XVECLEN(y, i)) return 0;
        for (int j = 0; j < XVECLEN(x, i); j++)
          if (!exp_equiv_p(XVECEXP(x, i, j), XVECEXP(y, i, j), validate, via_constants)) return 0;
        break;
      case 's': {
        const char *a = XSTR(x, i), *b = XSTR(y, i);
        if (a != b && (a == nullptr || b == nullptr || std::strcmp(a, b) != 0)) return 0;
        break;
      }
      case 'i':
      case 'n':
      case 'w':
        if (XINT(x, i) != XINT(y, i)) return 0;
        break;
      case '0':
      case 'u': break;
      default: std::abort();
    }
  }
  return 1;
}

int refers_to_p(rtx x, rtx y) {
  if (x == nullptr) return 0;
  if (x == y) return 1;
  if (GET_CODE(x) == GET_CODE(y) && exp_equiv_p(x, y, 0, 1)) return 1;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && refers_to_p(XEXP(x, i), y)) return 1;
    if (fmt[i] == 'E' && XVEC(x, i) != nullptr)
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (refers_to_p(XVECEXP(x, i, j), y)) return 1;
  }
  return 0;
}

namespace {
// The constant of a register address, when the tables know one.
rtx reg_constant(rtx x) {
  if (qty_const == nullptr || GET_CODE(x) != REG) return nullptr;
  int r = REGNO(x);
  if (r >= max_reg || !regno_qty_valid(r, GET_MODE(x))) return nullptr;
  return qty_const[reg_qty[r]];
}
}  // namespace

// Splits the address ADDR of a reference of SIZE bytes into a base and the
// byte range [*PSTART, *PEND) relative to it, using registers' known
// constant values (qty_const), folding constant offsets, and widening the
// range for an address aligned down by an AND. A fully constant address
// has base const0_rtx. Used to decide which memory entries a store kills.
void set_nonvarying_address_components(rtx addr, int size, rtx *pbase, int *pstart, int *pend) {
  rtx base = addr;
  unsigned start = 0;
  if (rtx c = reg_constant(addr)) {
    base = c;
  } else if (GET_CODE(addr) == PLUS && GET_CODE(XEXP(addr, 1)) == CONST_INT &&
             reg_constant(XEXP(addr, 0)) != nullptr) {
    start = static_cast<unsigned>(INTVAL(XEXP(addr, 1)));
    base = reg_constant(XEXP(addr, 0));
  } else if (GET_CODE(addr) == PLUS && reg_constant(XEXP(addr, 0)) != nullptr &&
             reg_constant(XEXP(addr, 1)) != nullptr) {
    rtx c0 = reg_constant(XEXP(addr, 0)), c1 = reg_constant(XEXP(addr, 1));
    if (GET_CODE(c0) == CONST_INT) {
      start = static_cast<unsigned>(INTVAL(c0));
      base = c1;
    } else if (GET_CODE(c1) == CONST_INT) {
      start = static_cast<unsigned>(INTVAL(c1));
      base = c0;
    }
  }
  for (;;) {
    if (GET_CODE(base) == CONST) {
      base = XEXP(base, 0);
    } else if (GET_CODE(base) == PLUS && GET_CODE(XEXP(base, 1)) == CONST_INT) {
      start += static_cast<unsigned>(INTVAL(XEXP(base, 1)));
      base = XEXP(base, 0);
    } else if (GET_CODE(base) == LO_SUM) {
      base = XEXP(base, 1);
    } else if (GET_CODE(base) == AND && GET_CODE(XEXP(base, 1)) == CONST_INT &&
               exact_log2_wide(0u - static_cast<unsigned>(INTVAL(XEXP(base, 1)))) > 0) {
      rtx b;
      int s, e;
      set_nonvarying_address_components(XEXP(base, 0), size, &b, &s, &e);
      unsigned c = static_cast<unsigned>(INTVAL(XEXP(base, 1)));
      size = static_cast<int>(static_cast<unsigned>(e) - static_cast<unsigned>(s) - c - 1);
      start += static_cast<unsigned>(s) + c + 1;
      base = b;
      break;
    } else {
      break;
    }
  }
  if (GET_CODE(base) == CONST_INT) {
    start += static_cast<unsigned>(INTVAL(base));
    base = const0_rtx;
  }
  *pbase = base;
  *pstart = static_cast<int>(start);
  *pend = static_cast<int>(start + static_cast<unsigned>(size));
}

int refers_to_mem_p(rtx x, rtx base, int start, int end) {
  if (x == nullptr) return 0;
  switch (GET_CODE(x)) {
    // Leaves with no operand that could hold a MEM: most of the table.
    case REG:
    case CONST_INT:
    case SYMBOL_REF:
    case LABEL_REF:
    case PC:
    case CC0: return 0;
    default: break;
  }
  if (GET_CODE(x) == MEM) {
    rtx b;
    int s, e;
    set_nonvarying_address_components(XEXP(x, 0), GET_MODE_SIZE(GET_MODE(x)), &b, &s, &e);
    if (rtx_equal_p(b, base) && e > start && s < end) return 1;
    return refers_to_mem_p(XEXP(x, 0), base, start, end);
  }
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && refers_to_mem_p(XEXP(x, i), base, start, end)) return 1;
    if (fmt[i] == 'E' && XVEC(x, i) != nullptr)
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (refers_to_mem_p(XVECEXP(x, i, j), base, start, end)) return 1;
  }
  return 0;
}

int cse_rtx_addr_varies_p(rtx x) {
  if (GET_CODE(x) == MEM) {
    rtx a = XEXP(x, 0);
    if (reg_constant(a) != nullptr) return 0;
    if (GET_CODE(a) == PLUS && GET_CODE(XEXP(a, 1)) == CONST_INT && reg_constant(XEXP(a, 0)))
      return 0;
    if (GET_CODE(a) == PLUS && reg_constant(XEXP(a, 0)) && reg_constant(XEXP(a, 1))) return 0;
  }
  return rtx_addr_varies_p(x);
}

// Replaces every pseudo in X by the first register of its quantity (the
// canonical one), in place, and returns X (or the new register). With
// INSN, a replacement that switches between hard and pseudo register or
// touches an insn with duplicate operands is queued through
// validate_change instead of being made directly. Hard registers stay.
rtx canon_reg(rtx x, rtx insn) {
  if (x == nullptr) return nullptr;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case PC:
    case CC0:
    case CONST:
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF:
    case ADDR_VEC:
    case ADDR_DIFF_VEC: return x;
    case REG: {
      int r = REGNO(x);
      if (r < FIRST_PSEUDO_REGISTER || r >= max_reg || !reg_has_qty(r)) return x;
      int first = qty_first_reg[reg_qty[r]];
      if (first >= FIRST_PSEUDO_REGISTER) return regno_reg_rtx[first];
      if (regclass_map[first] == NO_REGS) return x;
      return gen_rtx(REG, qty_mode[reg_qty[r]], first);
    }
    default: break;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      rtx old = XEXP(x, i);
      if (old == nullptr) continue;
      rtx n = canon_reg(old, insn);
      if (n == old) continue;
      bool across = GET_CODE(n) == REG && GET_CODE(old) == REG &&
                    ((REGNO(n) < FIRST_PSEUDO_REGISTER) != (REGNO(old) < FIRST_PSEUDO_REGISTER));
      if (insn != nullptr &&
          (across || (recog_memoized(insn) >= 0 && insn_n_dups[INSN_CODE(insn)] > 0)))
        validate_change(insn, &XEXP(x, i), n, 1);
      else
        XEXP(x, i) = n;
    } else if (fmt[i] == 'E' && XVEC(x, i) != nullptr) {
      for (int j = 0; j < XVECLEN(x, i); j++) XVECEXP(x, i, j) = canon_reg(XVECEXP(x, i, j), insn);
    }
  }
  return x;
}

}  // namespace compiler::cse
