// Tree nodes: the code tables, making and copying nodes, the identifier
// table, constant nodes and the predicates on constants.
#include "compiler/core/tree.h"

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/core/upcalls.h"

namespace compiler {

using obstack_lib::obstack;

const char **tree_code_type;
int *tree_code_length;
const char **tree_code_name;

tree error_mark_node;
tree void_type_node;
tree integer_type_node;
tree unsigned_type_node;
tree char_type_node;
tree integer_zero_node;
tree integer_one_node;
tree null_pointer_node;
tree size_zero_node;
tree size_one_node;

tree hash_table[IDENTIFIER_HASH_SIZE];
int next_decl_uid;
int next_type_uid = 1;
int do_identifier_warnings;

void init_tree_codes() {
  long n = NUM_STANDARD_TREE_CODES;
  tree_code_type = reinterpret_cast<const char **>(xmalloc(n * sizeof(char *)));
  tree_code_length = reinterpret_cast<int *>(xmalloc(n * sizeof(int)));
  tree_code_name = reinterpret_cast<const char **>(xmalloc(n * sizeof(char *)));
  for (long i = 0; i < n; i++) {
    tree_code_type[i] = standard_tree_code_type[i];
    tree_code_length[i] = standard_tree_code_length[i];
    tree_code_name[i] = standard_tree_code_name[i];
  }
}

namespace {

constexpr long DECL_NODE_SIZE = TREE_HEADER_SIZE + sizeof(tree_decl_fields);
constexpr long TYPE_NODE_SIZE = TREE_HEADER_SIZE + sizeof(tree_type_fields);
constexpr long BLOCK_NODE_SIZE = TREE_HEADER_SIZE + sizeof(tree_block_fields);

long expression_size(int code) {
  return static_cast<long>(offsetof(tree_node, u.exp.operands)) +
         tree_code_length[code] * static_cast<long>(sizeof(tree));
}

long words_size(int length) {
  return TREE_HEADER_SIZE + length * static_cast<long>(sizeof(void *));
}

// The size in bytes of a constant or an "x" node of the given code (for a
// tree_vec, of the given number of elements).
long other_node_size(int code, char kind, int vec_length) {
  if (kind == 'c') {
    switch (code) {
      case INTEGER_CST:
        return TREE_HEADER_SIZE + sizeof(tree_int_cst_fields);
      case REAL_CST:
        return TREE_HEADER_SIZE + sizeof(tree_real_cst_fields);
      case COMPLEX_CST:
        return TREE_HEADER_SIZE + sizeof(tree_complex_fields);
      case STRING_CST:
        return TREE_HEADER_SIZE + sizeof(tree_string_fields);
      default:
        return words_size(tree_code_length[code]);
    }
  }
  if (code == TREE_VEC)
    return static_cast<long>(offsetof(tree_node, u.vec.a)) +
           vec_length * static_cast<long>(sizeof(tree));
  if (code == IDENTIFIER_NODE) {
    long size = words_size(tree_code_length[code]);
    return size < TREE_IDENTIFIER_SIZE ? TREE_IDENTIFIER_SIZE : size;
  }
  return words_size(tree_code_length[code]);
}

// The size in bytes of a node of the given code (for a tree_vec, of the
// given number of elements).
long node_size(int code, int vec_length) {
  char kind = TREE_CODE_CLASS(code);
  switch (kind) {
    case 'd':
      return DECL_NODE_SIZE;
    case 't':
      return TYPE_NODE_SIZE;
    case 'b':
      return BLOCK_NODE_SIZE;
    case 's':
    case 'r':
    case '<':
    case '1':
    case '2':
    case 'e':
      return expression_size(code);
    case 'c':
    case 'x':
      return other_node_size(code, kind, vec_length);
    default:
      std::abort();
  }
}

obstack *decl_or_type_obstack() {
  return current_obstack == &permanent_obstack ? &permanent_obstack : saveable_obstack;
}

// Clears a new node. The common sizes (expressions of up to four operands,
// lists, constants, C identifiers, declarations and types) are cleared with
// stores laid out for the size, the others through memset.
void clear_node(void *node, long size) {
  switch (size) {
    case 32: std::memset(node, 0, 32); return;
    case 40: std::memset(node, 0, 40); return;
    case 48: std::memset(node, 0, 48); return;
    case 56: std::memset(node, 0, 56); return;
    case 64: std::memset(node, 0, 64); return;
    case 88: std::memset(node, 0, 88); return;
    case 168: std::memset(node, 0, 168); return;
    default: std::memset(node, 0, static_cast<size_t>(size)); return;
  }
}

}  // namespace

tree make_node(tree_code code) {
  char kind = TREE_CODE_CLASS(code);
  obstack *ob;
  long size;
  switch (kind) {
    case 'd':
      ob = decl_or_type_obstack();
      // The parameters of a nested function stay alive until the end of the
      // enclosing function, so that the nested function can be inlined
      // into it.
      if (code == PARM_DECL && ob != &permanent_obstack && current_function_decl) {
        tree context = decl_function_context(current_function_decl);
        if (context)
          ob = function_context_tree_status(find_function_data(context))
                   ->function_maybepermanent_obstack;
      }
      size = DECL_NODE_SIZE;
      break;
    case 't':
      ob = decl_or_type_obstack();
      size = TYPE_NODE_SIZE;
      break;
    case 'b':
      ob = decl_or_type_obstack();
      size = BLOCK_NODE_SIZE;
      break;
    case 's':
    case 'r':
    case '<':
    case '1':
    case '2':
    case 'e':
      ob = expression_obstack;
      if (code == BIND_EXPR && ob != &permanent_obstack) ob = saveable_obstack;
      size = expression_size(code);
      break;
    case 'c':
      ob = expression_obstack;
      size = other_node_size(code, kind, 1);
      break;
    case 'x':
      ob = code == IDENTIFIER_NODE ? &permanent_obstack : current_obstack;
      size = other_node_size(code, kind, 1);
      break;
    default:
      std::abort();
  }

  auto t = static_cast<tree>(obstack_lib::obstack_alloc(ob, size));
  clear_node(t, size);
  TREE_SET_CODE(t, code);
  if (ob == &permanent_obstack) TREE_PERMANENT(t) = 1;

  switch (kind) {
    case 's':
      TREE_SIDE_EFFECTS(t) = 1;
      TREE_TYPE(t) = void_type_node;
      break;
    case 'd':
      if (code != FUNCTION_DECL) DECL_ALIGN(t) = 1;
      DECL_IN_SYSTEM_HEADER(t) = in_system_header && ob == &permanent_obstack;
      DECL_SOURCE_LINE(t) = lineno;
      DECL_SOURCE_FILE(t) = input_filename ? input_filename : "<built-in>";
      DECL_UID(t) = static_cast<unsigned>(next_decl_uid++);
      break;
    case 't':
      TYPE_UID(t) = static_cast<unsigned>(next_type_uid++);
      TYPE_ALIGN(t) = 1;
      TYPE_MAIN_VARIANT(t) = t;
      TYPE_OBSTACK(t) = ob;
      TYPE_ATTRIBUTES(t) = nullptr;
      break;
    case 'c':
      TREE_CONSTANT(t) = 1;
      break;
  }
  return t;
}

tree copy_node(tree node) {
  int code = TREE_CODE(node);
  long size = node_size(code, code == TREE_VEC ? TREE_VEC_LENGTH(node) : 1);
  auto t = static_cast<tree>(obstack_lib::obstack_alloc(current_obstack, size));
  std::memcpy(static_cast<void *>(t), static_cast<const void *>(node), static_cast<size_t>(size));
  TREE_CHAIN(t) = nullptr;
  char kind = TREE_CODE_CLASS(code);
  if (kind == 'd') {
    DECL_UID(t) = static_cast<unsigned>(next_decl_uid++);
  } else if (kind == 't') {
    TYPE_UID(t) = static_cast<unsigned>(next_type_uid++);
    TYPE_OBSTACK(t) = current_obstack;
  }
  TREE_PERMANENT(t) = current_obstack == &permanent_obstack;
  return t;
}

tree copy_list(tree list) {
  if (!list) return nullptr;
  tree head = copy_node(list);
  tree prev = head;
  for (tree next = TREE_CHAIN(list); next; next = TREE_CHAIN(next)) {
    TREE_CHAIN(prev) = copy_node(next);
    prev = TREE_CHAIN(prev);
  }
  return head;
}

// ---------------------------------------------------------------------------
// Identifiers.

void set_identifier_size(int size) {
  long words = (size - TREE_HEADER_SIZE + static_cast<long>(sizeof(void *)) - 1) /
               static_cast<long>(sizeof(void *));
  tree_code_length[IDENTIFIER_NODE] = static_cast<int>(words);
}

void start_identifier_warnings() { do_identifier_warnings = 1; }

namespace {

// Every other character is hashed, as signed bytes, in 32-bit arithmetic.
int identifier_bucket(const char *text, int hash_len) {
  auto h = static_cast<unsigned int>(hash_len) * 613u +
           static_cast<unsigned int>(static_cast<signed char>(text[0]));
  for (int i = 1; i < hash_len; i += 2)
    h = h * 613u + static_cast<unsigned int>(static_cast<signed char>(text[i]));
  return static_cast<int>((h & 0x3fffffff) % IDENTIFIER_HASH_SIZE);
}

}  // namespace

namespace {

// Every identifier by its text, beside the bucket chains: the chains keep
// their order (newest first) for the clash warnings, and this finds an
// existing identifier without walking a chain that grows with the number
// of names in the unit (every local label written adds one). An open
// table of the nodes themselves, probed linearly, kept at most half full.
// Beside each slot a tag from its node's hash (zero for an empty slot), in
// an array of its own: a probe passes a node of another text without
// reading the node, and most lookups of a new name (each label written is
// one) read only the tags, a quarter of the table's memory.
struct identifier_index {
  std::vector<uint32_t> tags = std::vector<uint32_t>(8192, 0);
  std::vector<tree> ids = std::vector<tree>(8192, nullptr);
  size_t count = 0;

  static uint32_t hash(const char *text, size_t len) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < len; i++) h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
    return h;
  }
  static uint32_t tag_of(uint32_t h) { return h | 1; }

  // The slot of the identifier of the text, or the empty slot where it
  // belongs.
  size_t find_hashed(uint32_t h, const char *text, size_t len) const {
    size_t mask = tags.size() - 1;
    const uint32_t tag = tag_of(h);
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      if (tags[i] == 0) return i;
      if (tags[i] == tag) {
        tree t = ids[i];
        if (static_cast<size_t>(IDENTIFIER_LENGTH(t)) == len && std::memcmp(IDENTIFIER_POINTER(t), text, len) == 0)
          return i;
      }
    }
  }

  // Enters ID, whose text hashes to H and which is not in the table; SLOT
  // is the empty slot that a lookup of its text found when the table held
  // COUNT_THEN identifiers.
  void add(tree id, uint32_t h, size_t slot, size_t count_then) {
    bool moved = count != count_then;
    if (2 * (count + 1) > tags.size()) {
      std::vector<uint32_t> old_tags(tags.size() * 2, 0);
      std::vector<tree> old_ids(ids.size() * 2, nullptr);
      old_tags.swap(tags);
      old_ids.swap(ids);
      size_t mask = tags.size() - 1;
      for (size_t k = 0; k < old_ids.size(); k++) {
        tree t = old_ids[k];
        if (!t) continue;
        size_t i = hash(IDENTIFIER_POINTER(t), static_cast<size_t>(IDENTIFIER_LENGTH(t))) & mask;
        while (tags[i]) i = (i + 1) & mask;
        tags[i] = old_tags[k];
        ids[i] = t;
      }
      moved = true;
    }
    if (moved) slot = find_hashed(h, IDENTIFIER_POINTER(id), static_cast<size_t>(IDENTIFIER_LENGTH(id)));
    tags[slot] = tag_of(h);
    ids[slot] = id;
    count++;
  }
};

identifier_index &identifiers() {
  static identifier_index index;
  return index;
}

}  // namespace

tree get_identifier(const char *text) {
  // The length and the index's hash in one pass over the text.
  uint32_t h = 2166136261u;
  size_t length = 0;
  for (; text[length]; length++) h = (h ^ static_cast<unsigned char>(text[length])) * 16777619u;
  int len = static_cast<int>(length);
  identifier_index &index = identifiers();
  const size_t slot = index.find_hashed(h, text, length);
  if (tree found = index.ids[slot]) return found;
  const size_t count_then = index.count;

  int hash_len = len;
  if (warn_id_clash && len > id_clash_len) hash_len = id_clash_len;
  int hi = identifier_bucket(text, hash_len);

  if (warn_id_clash && do_identifier_warnings && len >= id_clash_len) {
    for (tree idp = hash_table[hi]; idp; idp = TREE_CHAIN(idp))
      if (std::strncmp(IDENTIFIER_POINTER(idp), text, static_cast<size_t>(id_clash_len)) == 0) {
        warning("`%s' and `%s' identical in first %d characters", IDENTIFIER_POINTER(idp), text,
                id_clash_len);
        break;
      }
  }

  if (tree_code_length[IDENTIFIER_NODE] < 0) std::abort();

  tree idp = make_node(IDENTIFIER_NODE);
  IDENTIFIER_LENGTH(idp) = len;
  IDENTIFIER_POINTER(idp) =
      static_cast<char *>(obstack_lib::obstack_copy0(&permanent_obstack, text, len));
  TREE_CHAIN(idp) = hash_table[hi];
  hash_table[hi] = idp;
  index.add(idp, h, slot, count_then);
  return idp;
}

// ---------------------------------------------------------------------------
// Constants.

tree build_int_2_wide(unsigned int low, int high) {
  tree t = make_node(INTEGER_CST);
  TREE_INT_CST_LOW(t) = low;
  TREE_INT_CST_HIGH(t) = high;
  TREE_TYPE(t) = integer_type_node;
  return t;
}

tree build_real(tree type, real_value value) {
  tree t = make_node(REAL_CST);
  TREE_TYPE(t) = type;
  TREE_REAL_CST(t) = value;
  TREE_OVERFLOW(t) = TREE_CONSTANT_OVERFLOW(t) = 0;
  return t;
}

real_value real_value_from_int_cst(tree cst) {
  real_value d;
  if (TREE_UNSIGNED(TREE_TYPE(cst)))
    ereal_from_uint(&d, TREE_INT_CST_LOW(cst), static_cast<unsigned int>(TREE_INT_CST_HIGH(cst)));
  else
    ereal_from_int(&d, static_cast<int>(TREE_INT_CST_LOW(cst)), TREE_INT_CST_HIGH(cst));
  return d;
}

tree build_real_from_int_cst(tree type, tree cst) {
  volatile int overflow = TREE_OVERFLOW(cst);
  tree v = make_node(REAL_CST);
  TREE_TYPE(v) = type;

  sigjmp_buf float_error;
  real_value d;
  if (sigsetjmp(float_error, 1)) {
    d = dconst0;
    overflow = 1;
  } else {
    set_float_handler(float_error);
    d = real_value_truncate(static_cast<machine_mode>(TYPE_MODE(type)),
                            real_value_from_int_cst(cst));
  }
  set_float_handler(nullptr);

  TREE_REAL_CST(v) = d;
  TREE_OVERFLOW(v) = TREE_CONSTANT_OVERFLOW(v) = overflow;
  return v;
}

tree build_string(int length, const char *chars) {
  tree s = make_node(STRING_CST);
  TREE_STRING_LENGTH(s) = length;
  TREE_STRING_POINTER(s) =
      static_cast<char *>(obstack_lib::obstack_copy0(saveable_obstack, chars, length));
  return s;
}

tree build_complex(tree real, tree imag) {
  tree t = make_node(COMPLEX_CST);
  TREE_REALPART(t) = real;
  TREE_IMAGPART(t) = imag;
  TREE_TYPE(t) = build_complex_type(TREE_TYPE(real));
  TREE_OVERFLOW(t) = TREE_OVERFLOW(real) | TREE_OVERFLOW(imag);
  TREE_CONSTANT_OVERFLOW(t) = TREE_CONSTANT_OVERFLOW(real) | TREE_CONSTANT_OVERFLOW(imag);
  return t;
}

tree make_tree_vec(int length) {
  long size = node_size(TREE_VEC, length);
  obstack *ob = current_obstack;
  auto t = static_cast<tree>(obstack_lib::obstack_alloc(ob, size));
  std::memset(static_cast<void *>(t), 0, static_cast<size_t>(size));
  TREE_SET_CODE(t, TREE_VEC);
  TREE_VEC_LENGTH(t) = length;
  if (ob == &permanent_obstack) TREE_PERMANENT(t) = 1;
  return t;
}

// ---------------------------------------------------------------------------
// Predicates on constants.

bool is_conversion_wrapper(tree t) {
  auto c = TREE_CODE(t);
  return c == NOP_EXPR || c == CONVERT_EXPR || c == NON_LVALUE_EXPR;
}

int first_rtl_op(tree_code code) {
  switch (code) {
    case SAVE_EXPR:
    case CALL_EXPR:
      return 2;
    case METHOD_CALL_EXPR:
      return 3;
    case WITH_CLEANUP_EXPR:
      return 1;
    case RTL_EXPR:
      return 0;
    default:
      return tree_code_length[code];
  }
}

bool operator_node_p(tree t) {
  if (!t || TREE_CODE(t) == TREE_LIST) return false;
  char c = TREE_CODE_CLASS(TREE_CODE(t));
  return c == 'e' || c == 'r' || c == '1' || c == '2' || c == '<';
}

namespace {

// Calls VISIT with each operand of operator node T that
// expression_deeper_than walks.
template <typename Visit>
inline void each_walked_operand(tree t, Visit visit) {
  tree_code code = TREE_CODE(t);
  // Operands that hold rtl, declarations or blocks are not walked, nor the
  // operand of a saved expression already expanded: it is never expanded
  // again, and it may be the trees of a statement freed since (the count
  // of a new-expression in the cleanup that waits for the function's end).
  int first = 0, end = code < LAST_AND_UNUSED_TREE_CODE ? first_rtl_op(code) : tree_code_length[code];
  if (code == CONSTRUCTOR) first = 1;
  else if (code == SAVE_EXPR) end = SAVE_EXPR_RTL(t) ? 0 : 1;
  else if (code == WITH_CLEANUP_EXPR) end = 1;
  else if (code == BIND_EXPR) first = 1, end = 2;
  else if (code == TARGET_EXPR) first = 1;
  for (int i = first; i < end; i++)
    if (tree op = TREE_OPERAND(t, i)) visit(op);
}

// Whether the operator nodes and list entries under EXP, counted as a tree
// (a node reached twice counted twice), are no more than BUDGET: the depth
// of EXP is then at most their number.
bool operator_nodes_within(tree exp, int budget) {
  tree work[64];
  int top = 0;
  work[top++] = exp;
  while (top > 0) {
    tree t = work[--top];
    bool room = true;
    each_walked_operand(t, [&](tree op) {
      if (TREE_CODE(op) == TREE_LIST) {
        for (; op && TREE_CODE(op) == TREE_LIST && room; op = TREE_CHAIN(op)) {
          if (--budget < 0) room = false;
          else if (operator_node_p(TREE_VALUE(op))) {
            if (top == 64) room = false;
            else work[top++] = TREE_VALUE(op);
          }
        }
      } else if (operator_node_p(op)) {
        if (top == 64 || --budget < 0) room = false;
        else work[top++] = op;
      }
    });
    if (!room) return false;
  }
  return true;
}

}  // namespace

bool expression_deeper_than(tree exp, int limit) {
  if (!operator_node_p(exp)) return false;
  // Most expressions are small: when the whole tree has fewer operator
  // nodes than the limit, no path through it is longer.
  if (limit > 256 && operator_nodes_within(exp, 255)) return false;
  std::unordered_map<tree, int> reached;
  std::vector<std::pair<tree, int>> work{{exp, 1}};
  auto visit = [&](tree t, int depth) {
    if (TREE_CODE(t) == TREE_LIST) {
      for (; t && TREE_CODE(t) == TREE_LIST; t = TREE_CHAIN(t))
        if (operator_node_p(TREE_VALUE(t))) work.emplace_back(TREE_VALUE(t), depth);
    } else if (operator_node_p(t)) {
      work.emplace_back(t, depth);
    }
  };
  while (!work.empty()) {
    auto [t, depth] = work.back();
    work.pop_back();
    if (depth > limit) return true;
    auto seen = reached.find(t);
    if (seen != reached.end() && seen->second >= depth) continue;
    reached[t] = depth;
    each_walked_operand(t, [&, depth = depth](tree op) { visit(op, depth + 1); });
  }
  return false;
}

tree strip_nops(tree exp) {
  while (is_conversion_wrapper(exp) && TREE_OPERAND(exp, 0) != error_mark_node &&
         TYPE_MODE(TREE_TYPE(exp)) == TYPE_MODE(TREE_TYPE(TREE_OPERAND(exp, 0))))
    exp = TREE_OPERAND(exp, 0);
  return exp;
}

tree strip_type_nops(tree exp) {
  while (is_conversion_wrapper(exp) && TREE_OPERAND(exp, 0) != error_mark_node &&
         TREE_TYPE(exp) == TREE_TYPE(TREE_OPERAND(exp, 0)))
    exp = TREE_OPERAND(exp, 0);
  return exp;
}

int integer_zerop(tree expr) {
  STRIP_NOPS(expr);
  if (TREE_CODE(expr) == INTEGER_CST)
    return TREE_INT_CST_LOW(expr) == 0 && TREE_INT_CST_HIGH(expr) == 0;
  return TREE_CODE(expr) == COMPLEX_CST && integer_zerop(TREE_REALPART(expr)) &&
         integer_zerop(TREE_IMAGPART(expr));
}

int integer_onep(tree expr) {
  STRIP_NOPS(expr);
  if (TREE_CODE(expr) == INTEGER_CST)
    return TREE_INT_CST_LOW(expr) == 1 && TREE_INT_CST_HIGH(expr) == 0;
  return TREE_CODE(expr) == COMPLEX_CST && integer_onep(TREE_REALPART(expr)) &&
         integer_zerop(TREE_IMAGPART(expr));
}

int integer_all_onesp(tree expr) {
  STRIP_NOPS(expr);
  if (TREE_CODE(expr) == COMPLEX_CST && integer_all_onesp(TREE_REALPART(expr)) &&
      integer_zerop(TREE_IMAGPART(expr)))
    return 1;
  if (TREE_CODE(expr) != INTEGER_CST) return 0;

  unsigned int low = TREE_INT_CST_LOW(expr);
  int high = TREE_INT_CST_HIGH(expr);
  if (!TREE_UNSIGNED(TREE_TYPE(expr))) return low == ~0u && high == -1;

  // An unsigned value must have exactly the mode's width of one bits.  A
  // mode wider than the two words can hold counts as all ones when both
  // words are.
  int prec = mode_size[TYPE_MODE(TREE_TYPE(expr))] * 8;
  if (prec < 32) return low == (1u << prec) - 1;
  if (prec >= 64) return high == -1 && low == ~0u;
  return static_cast<unsigned int>(high) == (1u << (prec - 32)) - 1 && low == ~0u;
}

int integer_pow2p(tree expr) {
  STRIP_NOPS(expr);
  if (TREE_CODE(expr) == COMPLEX_CST && integer_pow2p(TREE_REALPART(expr)) &&
      integer_zerop(TREE_IMAGPART(expr)))
    return 1;
  if (TREE_CODE(expr) != INTEGER_CST) return 0;
  unsigned int low = TREE_INT_CST_LOW(expr);
  auto high = static_cast<unsigned int>(TREE_INT_CST_HIGH(expr));
  if (low == 0 && high == 0) return 0;
  return (high == 0 && (low & (low - 1)) == 0) || (low == 0 && (high & (high - 1)) == 0);
}

namespace {

int real_equal_p(tree expr, const real_value &value) {
  return TREE_CODE(expr) == REAL_CST && ereal_cmp(TREE_REAL_CST(expr), value) == 0;
}

}  // namespace

int real_zerop(tree expr) {
  STRIP_NOPS(expr);
  if (real_equal_p(expr, dconst0)) return 1;
  return TREE_CODE(expr) == COMPLEX_CST && real_zerop(TREE_REALPART(expr)) &&
         real_zerop(TREE_IMAGPART(expr));
}

int real_onep(tree expr) {
  STRIP_NOPS(expr);
  if (real_equal_p(expr, dconst1)) return 1;
  return TREE_CODE(expr) == COMPLEX_CST && real_onep(TREE_REALPART(expr)) &&
         real_zerop(TREE_IMAGPART(expr));
}

int real_twop(tree expr) {
  STRIP_NOPS(expr);
  if (real_equal_p(expr, dconst2)) return 1;
  return TREE_CODE(expr) == COMPLEX_CST && real_twop(TREE_REALPART(expr)) &&
         real_zerop(TREE_IMAGPART(expr));
}

int really_constant_p(tree expr) {
  while (is_conversion_wrapper(expr)) expr = TREE_OPERAND(expr, 0);
  return TREE_CONSTANT(expr);
}

// ---------------------------------------------------------------------------
// Statistics.

void print_obstack_statistics(const char *name, obstack *ob) {
  int n_chunks = 0;
  long n_bytes = 0;
  for (auto *chunk = ob->chunk; chunk; chunk = chunk->prev) {
    n_chunks++;
    n_bytes += chunk->limit - chunk->contents;
  }
  std::fprintf(stderr, "obstack %s: %d bytes, %d chunks\n", name, static_cast<int>(n_bytes),
               n_chunks);
}

void dump_tree_statistics() {
  std::fprintf(stderr, "\n??? tree nodes created\n\n");
  std::fprintf(stderr, "(No per-node statistics)\n");
  print_lang_statistics();
}

}  // namespace compiler
