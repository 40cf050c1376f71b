// The symbol table: one record per name in a hash table and a list in
// creation order, label definition, local numeric labels and the late
// resolution of symbols defined by expressions.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "assembler/as.h"

namespace assembler {

// Symbols are reached in two separate ways: by name through symbol_table, and in order through the
// doubly linked list from symbol_root to symbol_last. symbol_new only lists a symbol and
// symbol_table_enter only makes it findable, so code that wants both does both, as
// symbol_lookup_or_make does. A symbol's number starts as an offset in its frag;
// resolve_symbol_value later turns it into an address in place, with SYM_RESOLVING and
// SYM_RESOLVED telling how far that has come.
asm_symbol *symbol_root, *symbol_last;
asm_symbol abs_symbol;
// symbol_new asserts that this is still false; symbol_make_unlisted does not look at it.
bool symtab_handed_over;
broken_word *broken_words;
int broken_words_pending;
static hash_table *symbol_table;
// Definition counts of the labels 0 to 9, indexed directly; other numbers are counted in the map.
static int local_counters[10];
static std::unordered_map<int, int> local_counters_big;

// Must run before any lookup, as symbol_table is null until then. abs_symbol is set up by hand and
// is neither listed nor entered in the table.
void symbols_init() {
  symbol_root = symbol_last = nullptr;
  symbol_table = hash_table_create();
  abs_symbol.name = "*ABS*";
  abs_symbol.value.op = O_constant;
  abs_symbol.frag_of = &zero_address_frag;
  abs_symbol.lib_flags = BSF_SECTION_SYM;
}

static asm_symbol *allocate_symbol() { return allocate_in_blocks<asm_symbol, 256>(); }

// Cuts names off the front of a shared block. A request over 1024 bytes gets its own allocation,
// so it cannot waste most of a block. When the block is too short its tail is abandoned: with 10
// bytes left, a request for 11 starts a new block and leaves 16373.
static char *allocate_name(size_t size) {
  constexpr size_t block_size = 16384;
  static char *block = nullptr;
  static size_t left = 0;
  if (size > block_size / 16) return new char[size];
  if (size > left) {
    block = new char[block_size];
    left = block_size;
    note_lasting_block(block, block_size);
  }
  char *name = block;
  block += size;
  left -= size;
  return name;
}

// Copies the name with its terminator, so the caller may reuse its buffer, as local_label_name
// does with its static one.
asm_symbol *symbol_make_unlisted(const char *name, section_info *section, uint32_t value, frag *f) {
  asm_symbol *s = allocate_symbol();
  size_t n = strlen(name);
  char *copy = allocate_name(n + 1);
  memcpy(copy, name, n + 1);
  s->name = copy;
  s->section = section;
  s->value.op = O_constant;
  s->value.number = static_cast<int32_t>(value);
  s->frag_of = f;
  // Resolution moves frag_of to zero_address_frag but leaves this field alone, so the defining
  // frag stays known.
  s->defined_in = f;
  return s;
}

// Does not look for an existing symbol of that name, so the list may hold several with the same
// one, such as the location symbols of .stabd.
asm_symbol *symbol_new(const char *name, section_info *section, uint32_t value, frag *f) {
  asm_symbol *s = symbol_make_unlisted(name, section, value, f);
  AS_ASSERT(!symtab_handed_over, "symbol_new");
  symbol_list_append(s);
  return s;
}

void symbol_list_append(asm_symbol *s) {
  s->next = nullptr;
  s->previous = symbol_last;
  if (symbol_last) symbol_last->next = s;
  else symbol_root = s;
  symbol_last = s;
  s->listed = true;
}

// Removing the only symbol leaves both ends null. The hash table is not touched, so a symbol
// entered there is still found by name.
void symbol_list_remove(asm_symbol *s) {
  if (s->previous) s->previous->next = s->next;
  else symbol_root = s->next;
  if (s->next) s->next->previous = s->previous;
  else symbol_last = s->previous;
  s->next = s->previous = nullptr;
  s->listed = false;
}

// BEFORE must be on the list already. symbol_last needs no update, since BEFORE still follows S.
void symbol_list_insert_before(asm_symbol *s, asm_symbol *before) {
  s->next = before;
  s->previous = before->previous;
  if (before->previous) before->previous->next = s;
  else symbol_root = s;
  before->previous = s;
  s->listed = true;
}

// The key passed is the symbol's own name, which must therefore not be changed while it is in the
// table.
void symbol_table_enter(asm_symbol *s) { hash_table_store(symbol_table, s->name, s); }

asm_symbol *symbol_lookup(const char *name) {
  return static_cast<asm_symbol *>(hash_table_find(symbol_table, name));
}

// The i386 hook is asked first, and a symbol it supplies is returned as it is. Entering the result
// in the table is left to the caller.
asm_symbol *symbol_make_undefined(const char *name) {
  asm_symbol *s = i386_undefined_symbol(name);
  if (s != nullptr) return s;
  return symbol_new(name, undefined_section, 0, &zero_address_frag);
}

asm_symbol *symbol_lookup_or_make(const char *name) {
  asm_symbol *s = symbol_lookup(name);
  if (s != nullptr) return s;
  s = symbol_make_undefined(name);
  symbol_table_enter(s);
  return s;
}

// Defines the label NAME at the current place (in the absolute section at
// absolute_offset) and returns its symbol: a new one, or an undefined,
// external or common one now given this place (a common one only in the
// data section).  Redefining a label elsewhere is fatal.  Closes the stub
// frag of broken words pending before it, and under an MRI common symbol
// makes the label an offset into that symbol.
asm_symbol *symbol_define_label(const char *name) {
  if (broken_words_pending > 0) {
    // Three pending words, for example, ask for 2 + 5 * 3 = 17 bytes.
    int room = 2 + 5 * broken_words_pending;
    frag *stub = now_frag;
    frag_close_variable(frag_broken_word, room, room, 0, nullptr, 0, 0);
    stub->opcode_index = stub->fixed_size;
    // Words that got a stub at an earlier label keep it; only those still without one take this
    // frag.
    for (broken_word *b = broken_words; b; b = b->next)
      if (b->stub_frag == nullptr) b->stub_frag = stub;
    broken_words_pending = 0;
  }
  asm_symbol *s = symbol_lookup(name);
  // The place is read after the stub frag is closed, so that the label falls behind the stub and
  // not inside it.
  uint32_t offset = now_section == absolute_section ? absolute_offset : frag_now_fix();
  frag *f = now_section == absolute_section ? &zero_address_frag : now_frag;
  if (s == nullptr) {
    s = symbol_new(name, now_section, offset, f);
    symbol_table_enter(s);
  } else if (symbol_is_defined(s)) {
    // Defining the label again at exactly the same section, frag and offset is accepted silently.
    if (!(s->frag_of == f && s->section == now_section && s->value.op == O_constant &&
          static_cast<uint32_t>(s->value.number) == offset))
      report_fatal("Symbol %s already defined.", name);
  } else if (s->value.op == O_constant && s->value.number == 0) {
    // The existing record is filled in instead of replaced, so expressions that already point to
    // it see the definition.
    s->frag_of = f;
    s->defined_in = f;
    s->value.number = offset;
    s->section = now_section;
  } else if ((S_IS_EXTERNAL(s) && !symbol_is_debug(s)) || s->section == bss_section) {
    if (now_section == data_section) {
      s->frag_of = f;
      s->value.op = O_constant;
      // For a common symbol this overwrites the size that s_comm kept in the same field.
      s->value.number = offset;
      s->section = now_section;
    } else {
      report_fatal("Symbol \"%s\" is already defined as \"%s\"/%ld.", name, s->section->name.c_str(),
                   (long)s->value.number);
    }
  } else {
    report_fatal("Symbol \"%s\" is already defined as \"%s\"/%ld.", name, s->section->name.c_str(),
                 (long)s->value.number);
  }
  if (mri_common_symbol != nullptr) {
    s->value.op = O_symbol;
    s->value.add_symbol = mri_common_symbol;
    // The offset is the common symbol's number at this moment: if it has reached 8, the label
    // stands for the common symbol plus 8.
    s->value.number = mri_common_symbol->value.number;
    s->frag_of = &zero_address_frag;
    s->section = expr_section;
    s->flags |= SYM_MRI_COMMON;
  }
  return s;
}

// A constant not yet resolved is returned as it stands, without its frag's address: offset 4 in a
// frag at 0x100 gives 4 before resolution and 0x104 after. During resolution of S itself the
// number reached so far is returned, which avoids starting over.
int32_t symbol_value(asm_symbol *s) {
  if (s->value.op == O_constant && !(s->flags & (SYM_RESOLVED | SYM_RESOLVING))) return s->value.number;
  if (!(s->flags & SYM_RESOLVING)) resolve_symbol_value(s);
  if (s->value.op != O_constant && !(s->flags & SYM_RESOLVING)) {
    // A resolved symbol may rightly remain an equation when its target is undefined or common; its
    // number is then what is returned, without an error.
    bool equated = (s->flags & SYM_RESOLVED) && s->value.op == O_symbol && s->value.add_symbol &&
                   (!symbol_is_defined(s->value.add_symbol) || symbol_is_common(s->value.add_symbol));
    if (!equated) report_error("Attempt to get value of unresolved symbol %s", s->name);
  }
  return s->value.number;
}

// Changes the expression only; section, frag_of and the flags are the caller's to set.
void symbol_set_value(asm_symbol *s, int32_t v) {
  s->value.op = O_constant;
  s->value.number = v;
  s->value.add_symbol = s->value.op_symbol = nullptr;
  s->value.unsigned_flag = false;
}

// The global, local and weak bits are not copied, so an alias keeps its own binding.
void symbol_copy_attributes(asm_symbol *to, asm_symbol *from) {
  to->lib_flags |= from->lib_flags & BSF_FUNCTION;
  to->elf_size = from->elf_size;
}

// Local and global must not both be set; the setters below keep to this by clearing the opposite
// bit.
bool S_IS_EXTERNAL(const asm_symbol *s) {
  AS_ASSERT((s->lib_flags & (BSF_LOCAL | BSF_GLOBAL)) != (BSF_LOCAL | BSF_GLOBAL), "S_IS_EXTERNAL");
  return s->lib_flags & BSF_GLOBAL;
}

bool S_IS_LOCAL(const asm_symbol *s) {
  if (s->section == reg_section) return true;
  if (s->name == nullptr || *s->name == 0 || symbol_is_debug(s)) return false;
  // Tested before keep_local_labels, so names with these marker bytes, such as those from
  // local_label_name, stay local even when that option is set.
  if (strchr(s->name, '\001') || strchr(s->name, '\002')) return true;
  if (keep_local_labels) return false;
  if (s->name[0] == '.' && (s->name[1] == 'L' || s->name[1] == 'X' || s->name[1] == '.')) return true;
  if (mri_mode && s->name[0] == '?' && s->name[1] == '?') return true;
  return false;
}

// The first of weak and global wins: a weak symbol is reported and left unchanged here, and
// symbol_set_weak does the same with a global one.
void symbol_set_external(asm_symbol *s) {
  if (s->lib_flags & BSF_WEAK) {
    report_error("%s already declared as weak", s->name);
    return;
  }
  s->lib_flags = (s->lib_flags | BSF_GLOBAL) & ~(BSF_LOCAL | BSF_WEAK);
}

void symbol_clear_external(asm_symbol *s) {
  if (s->lib_flags & BSF_WEAK) {
    report_error("%s already declared as weak", s->name);
    return;
  }
  s->lib_flags = (s->lib_flags | BSF_LOCAL) & ~(BSF_GLOBAL | BSF_WEAK);
}

void symbol_set_weak(asm_symbol *s) {
  if (s->lib_flags & BSF_GLOBAL) {
    report_error("%s already declared as global", s->name);
    return;
  }
  s->lib_flags = (s->lib_flags | BSF_WEAK) & ~(BSF_LOCAL | BSF_GLOBAL);
}

static void report_operation_error(asm_symbol *s, const char *what) {
  const char *file;
  unsigned line;
  if (expression_symbol_where(s, &file, &line))
    report_error_at(file, line, "illegal operation on %s", what);
  else
    report_error("%s set to illegal operation on %s", s->name, what);
}

namespace {

// The operand of S that resolution visits at STEP (1 the first, 2 the
// second), or null when S has no further operand.
asm_symbol *operand_at(const asm_symbol *s, int step) {
  switch (s->value.op) {
    case O_symbol:
    case O_uminus:
    case O_bit_not:
    case O_logical_not:
      return step == 1 ? s->value.add_symbol : nullptr;
    case O_multiply: case O_divide: case O_modulus: case O_lshift: case O_rshift: case O_bit_ior:
    case O_bit_or_not: case O_bit_xor: case O_bit_and: case O_add: case O_subtract: case O_eq:
    case O_ne: case O_lt: case O_le: case O_ge: case O_gt: case O_logical_and: case O_logical_or:
      return step == 1 ? s->value.add_symbol : step == 2 ? s->value.op_symbol : nullptr;
    default:
      return nullptr;
  }
}

// Works out the value of S, whose operands have been resolved as far as
// they can be; true when S is to be resolved again from the start (a sum
// with an absolute part became a plain symbol plus offset).
bool settle_symbol(asm_symbol *s) {
  bool resolved = false;
  expression_value &v = s->value;
  // A symbol without a frag counts as lying at address 0.
  uint32_t frag_address = s->frag_of ? s->frag_of->address : 0;
  switch (v.op) {
    case O_absent:
      symbol_set_value(s, 0);
      resolved = true;
      break;
    case O_constant:
      // The offset becomes an address here. Moving frag_of to zero_address_frag in the same step
      // keeps the frag's address from being added a second time.
      v.number += frag_address;
      s->frag_of = &zero_address_frag;
      if (s->section == expr_section) s->section = absolute_section;
      resolved = true;
      break;
    case O_symbol: {
      asm_symbol *r = v.add_symbol;
      if (s->flags & SYM_MRI_COMMON) {
        resolved = true;
        break;
      }
      // Only a plain alias takes over the function bit and size; with an offset, as in a = b + 4,
      // it does not stand for the same object.
      if (v.number == 0) symbol_copy_attributes(s, r);
      // The operand was visited first, so its number already includes its address: b at 0x20 makes
      // a = b + 4 come to 0x24.
      int32_t n = v.number + frag_address + r->value.number;
      if (s->section == expr_section || s->section == undefined_section) s->section = r->section;
      if (s->section == undefined_section || s->section == common_section) {
        // Keep the equation so that relocations can be redirected.
        resolved = (r->flags & SYM_RESOLVED) != 0;
        break;
      }
      if (r->value.op == O_constant) {
        symbol_set_value(s, n);
        s->frag_of = &zero_address_frag;
      }
      resolved = (r->flags & SYM_RESOLVED) != 0;
      break;
    }
    case O_uminus:
    case O_bit_not:
    case O_logical_not: {
      asm_symbol *r = v.add_symbol;
      int32_t x = r->value.number;
      // For x = 5 the three operators give -5, -6 and 0.
      int32_t y = v.op == O_uminus ? -x : v.op == O_bit_not ? ~x : !x;
      symbol_set_value(s, y + v.number + frag_address);
      s->frag_of = &zero_address_frag;
      if (s->section == expr_section || s->section == undefined_section) s->section = absolute_section;
      resolved = (r->flags & SYM_RESOLVED) != 0;
      break;
    }
    case O_multiply: case O_divide: case O_modulus: case O_lshift: case O_rshift: case O_bit_ior:
    case O_bit_or_not: case O_bit_xor: case O_bit_and: case O_add: case O_subtract: case O_eq:
    case O_ne: case O_lt: case O_le: case O_ge: case O_gt: case O_logical_and: case O_logical_or: {
      asm_symbol *a = v.add_symbol, *b = v.op_symbol;
      // A sum with a resolved absolute symbol is rewritten as symbol plus offset, since the check
      // below would reject its relocatable part. A label plus a symbol worth 8 becomes that label
      // with 8 added to its number.
      if (v.op == O_add && b->section == absolute_section && (b->flags & SYM_RESOLVED) &&
          a->section != absolute_section) {
        v.number += b->value.number;
        v.op = O_symbol;
        v.op_symbol = nullptr;
        // The caller starts S again from step 0, where a flag still set would be reported as a
        // definition loop.
        s->flags &= ~SYM_RESOLVING;
        return true;
      }
      if (v.op == O_add && a->section == absolute_section && (a->flags & SYM_RESOLVED) &&
          b->section != absolute_section) {
        v.number += a->value.number;
        v.op = O_symbol;
        v.add_symbol = b;
        v.op_symbol = nullptr;
        s->flags &= ~SYM_RESOLVING;
        return true;
      }
      if (a->section != b->section && a->section != undefined_section && b->section != undefined_section &&
          !(a->section == absolute_section || b->section == absolute_section)) {
        report_operation_error(s, "symbols in different sections");
      } else if (v.op != O_subtract && a->section != absolute_section) {
        // Subtraction is exempt because the distance between two places in one section is
        // absolute: 0x30 - 0x10 gives 0x20.
        report_operation_error(s, "non-absolute symbols");
      }
      int32_t x = a->value.number, y = b->value.number;
      // The operator and the old number are read as arguments before symbol_set_value overwrites
      // them.
      symbol_set_value(s, fold_binary(v.op, x, y) + v.number + frag_address);
      s->frag_of = &zero_address_frag;
      if (s->section == expr_section || s->section == undefined_section) s->section = absolute_section;
      resolved = (a->flags & SYM_RESOLVED) && (b->flags & SYM_RESOLVED);
      break;
    }
    default:
      break;
  }
  s->flags &= ~SYM_RESOLVING;
  if (resolved) {
    s->flags |= SYM_RESOLVED;
  } else if (v.op != O_symbol || s->section != undefined_section) {
    if (s->section != expr_section && v.op != O_symbol && v.op != O_constant) {
      report_error("can't resolve value for symbol \"%s\"", s->name);
      // Marked resolved although no value was found, so that the error is not repeated at the next
      // request.
      s->flags |= SYM_RESOLVED;
    }
  }
  return false;
}

}  // namespace

// Resolution walks the operands depth first on a stack of its own, so that
// a chain of a million .set symbols needs no level of recursion per link.
void resolve_symbol_value(asm_symbol *root) {
  if (root->flags & SYM_RESOLVED) return;
  struct pending {
    asm_symbol *s;
    int step;  // 0 not started; then the number of operands visited + 1
  };
  // The stack's storage is kept for the next call (a call made while this
  // one runs finds none kept and takes its own).
  static std::vector<pending> kept;
  std::vector<pending> stack;
  stack.swap(kept);
  stack.clear();
  stack.push_back({root, 0});
  while (!stack.empty()) {
    asm_symbol *s = stack.back().s;
    // This refers into the vector, whose storage may move on push_back; step is therefore advanced
    // before the push and not used after it.
    int &step = stack.back().step;
    if (step == 0) {
      if (s->flags & SYM_RESOLVED) {
        stack.pop_back();
        continue;
      }
      // S is met again while its own operands are being worked out. With a = b and b = a, the
      // second visit to a reports the loop and sets a to 0; b then settles to 0 as well, and the
      // outer entry for a clears SYM_RESOLVING.
      if (s->flags & SYM_RESOLVING) {
        report_error("Symbol definition loop encountered at %s", s->name);
        symbol_set_value(s, 0);
        s->flags |= SYM_RESOLVED;
        stack.pop_back();
        continue;
      }
      s->flags |= SYM_RESOLVING;
      step = 1;
    }
    if (asm_symbol *operand = operand_at(s, step)) {
      step++;
      stack.push_back({operand, 0});
      continue;
    }
    if (settle_symbol(s))
      step = 0;
    else
      stack.pop_back();
  }
  kept.swap(stack);
}

// ---------------------------------------------------------------------------
// Local numeric labels

void local_label_define(int n) {
  if (n >= 0 && n < 10)
    local_counters[n]++;
  else
    local_counters_big[n]++;
}

int local_label_instance(int n) {
  if (n >= 0 && n < 10) return local_counters[n];
  // Uses find so that asking about a label never defined gives 0 without adding an entry.
  auto it = local_counters_big.find(n);
  return it == local_counters_big.end() ? 0 : it->second;
}

// AUGEND 0 names the latest definition and 1 the next one. With label 7 defined twice and AUGEND
// 1, the name is L7, the byte \002, then 3. A zero label or instance is left out. The next call
// overwrites the buffer.
const char *local_label_name(int n, int augend) {
  static char buffer[40];
  char *p = buffer;
  *p++ = 'L';
  if (n != 0) p += sprintf(p, "%d", n);
  *p++ = '\002';
  int k = local_label_instance(n) + augend;
  if (k != 0) p += sprintf(p, "%d", k);
  *p = 0;
  return buffer;
}

// Reads such names back, taking missing digits as 0 to match the zeros left out above. A name of
// any other form is returned unchanged.
std::string local_label_describe(const char *name) {
  const char *p = name;
  if (*p != 'L') return name;
  p++;
  int label = 0;
  while (*p >= '0' && *p <= '9') label = label * 10 + (*p++ - '0');
  if (*p != '\001' && *p != '\002') return name;
  const char *kind = *p == '\001' ? "dollar" : "fb";
  p++;
  int instance = 0;
  while (*p >= '0' && *p <= '9') instance = instance * 10 + (*p++ - '0');
  if (*p) return name;
  char buffer[100];
  snprintf(buffer, sizeof buffer, "\"%d\" (instance number %d of a %s label)", label, instance, kind);
  return buffer;
}

void symbol_print_statistics(FILE *stream) { hash_table_print_statistics(stream, "symbol table", symbol_table); }

}  // namespace assembler
