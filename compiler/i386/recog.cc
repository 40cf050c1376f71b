// The generic recogniser and operand extractor.  Each pattern's shape text
// from the pattern table is parsed once into a tree; recognition walks that
// tree against the insn body, extraction walks it recording the slots.
#include <bit>
#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/target/i386.h"
#include "compiler/target/md_table.h"
#include "compiler/i386/md_generators.h"

namespace compiler {

const char *insn_name[NUM_INSN_CODES];
const char *insn_template[NUM_INSN_CODES];
insn_output_fn insn_outfun[NUM_INSN_CODES];
insn_gen_fn insn_gen_function[NUM_INSN_CODES];
int insn_n_operands[NUM_INSN_CODES];
int insn_n_dups[NUM_INSN_CODES];
int insn_n_alternatives[NUM_INSN_CODES];
const char *insn_operand_constraint[NUM_INSN_CODES][MAX_RECOG_OPERANDS];
machine_mode insn_operand_mode[NUM_INSN_CODES][MAX_RECOG_OPERANDS];
char insn_operand_strict_low[NUM_INSN_CODES][MAX_RECOG_OPERANDS];
insn_operand_predicate_fn insn_operand_predicate[NUM_INSN_CODES][MAX_RECOG_OPERANDS];

rtx recog_operand[MAX_RECOG_OPERANDS];
rtx *recog_operand_loc[MAX_RECOG_OPERANDS];
rtx *recog_dup_loc[MAX_DUP_OPERANDS];
char recog_dup_num[MAX_DUP_OPERANDS];
int which_alternative;

}  // namespace compiler

namespace compiler {


namespace {

enum node_kind { N_RTX, N_OPERAND, N_OPERATOR, N_DUP, N_NUMBER, N_VECTOR };

struct shape_node {
  node_kind kind = N_RTX;
  rtx_code code = UNKNOWN;
  int mode = -1;  // -1: not checked
  int number = 0;  // operand number, or the value of a number
  // The children are a run of shape_children.
  unsigned first_child = 0;
  unsigned n_children = 0;
  // For an rtx whose format has expression slots only (no vector or
  // integer slots), one per child: the slots in order, so that match reads
  // them without scanning the format.
  bool direct = false;
  unsigned char slots[8] = {};
  size_t child_count() const { return n_children; }
  const shape_node *child(size_t k) const;
};

// Every pattern's nodes and the children of each node, made in one go
// when the tables are built: a few large blocks instead of a small one per
// node, and nothing to take apart at exit.
std::vector<shape_node> shape_nodes;
std::vector<const shape_node *> shape_children;

inline const shape_node *shape_node::child(size_t k) const { return shape_children[first_child + k]; }

struct parsed_pattern {
  const shape_node *root = nullptr;
  int trailing_scratch_clobbers = 0;
};

parsed_pattern patterns[NUM_INSN_CODES];

void skip_blanks(const char *&p) {
  while (*p == ' ') ++p;
}

int parse_int(const char *&p) {
  int sign = 1;
  if (*p == '-') {
    sign = -1;
    ++p;
  }
  int v = 0;
  while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
  return sign * v;
}

int parse_mode(const char *&p) {
  if (*p != ':') return -1;
  ++p;
  const char *start = p;
  while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9')) ++p;
  size_t len = static_cast<size_t>(p - start);
  for (int m = 0; m < MAX_MACHINE_MODE; ++m) {
    const char *name = mode_name[m];
    if (std::strncmp(name, start, len) != 0) continue;
    if (std::strcmp(name + len, "mode") == 0 || name[len] == 0) return m;
  }
  std::abort();
}

// The length of each rtx code's name, to pass over names that cannot match.
size_t rtx_name_length[NUM_RTX_CODE];

// While the shapes are parsed, nodes are named by their place in
// shape_nodes (which grows) and each node's children are gathered on
// pending_children until the node is complete; the places become
// pointers once every shape is parsed (link_shape_nodes).
std::vector<unsigned> child_places;
std::vector<unsigned> pending_children;

// Parses one node of a pattern row's shape text at P (advanced past it) into
// shape_nodes: an operand ($N), a duplicate (*N), a number, a vector
// ([...]), an operator operand ((%N ...)) or an rtx with its code, mode and
// children, recording whether its children fill its expression slots in
// order so that matching can go straight to them.  Returns the node's
// index; malformed text aborts (the rows are the compiler's own).
unsigned parse_node(const char *&p) {
  skip_blanks(p);
  unsigned place = static_cast<unsigned>(shape_nodes.size());
  shape_nodes.emplace_back();
  auto node = [&]() -> shape_node & { return shape_nodes[place]; };
  if (*p == '$') {
    ++p;
    node().kind = N_OPERAND;
    node().number = parse_int(p);
    return place;
  }
  if (*p == '*') {
    ++p;
    node().kind = N_DUP;
    node().number = parse_int(p);
    return place;
  }
  if (*p == '-' || (*p >= '0' && *p <= '9')) {
    node().kind = N_NUMBER;
    node().number = parse_int(p);
    return place;
  }
  size_t base = pending_children.size();
  auto finish_children = [&] {
    shape_node &n = node();
    n.first_child = static_cast<unsigned>(child_places.size());
    n.n_children = static_cast<unsigned>(pending_children.size() - base);
    child_places.insert(child_places.end(), pending_children.begin() + static_cast<std::ptrdiff_t>(base),
                        pending_children.end());
    pending_children.resize(base);
  };
  if (*p == '[') {
    ++p;
    node().kind = N_VECTOR;
    for (;;) {
      skip_blanks(p);
      if (*p == ']') {
        ++p;
        finish_children();
        return place;
      }
      unsigned c = parse_node(p);
      pending_children.push_back(c);
    }
  }
  if (*p != '(') std::abort();
  ++p;
  if (*p == '%') {
    ++p;
    node().kind = N_OPERATOR;
    node().number = parse_int(p);
  } else {
    const char *start = p;
    while ((*p >= 'a' && *p <= 'z') || *p == '_' || (*p >= '0' && *p <= '9')) ++p;
    size_t len = static_cast<size_t>(p - start);
    int code = -1;
    for (int c = NUM_RTX_CODE - 1; c >= 0 && code < 0; --c)
      if (rtx_name_length[c] == len && rtx_name[c][0] == *start && std::memcmp(rtx_name[c], start, len) == 0)
        code = c;
    if (code < 0) std::abort();
    node().code = static_cast<rtx_code>(code);
    node().mode = parse_mode(p);
  }
  for (;;) {
    skip_blanks(p);
    if (*p == ')') {
      ++p;
      break;
    }
    unsigned c = parse_node(p);
    pending_children.push_back(c);
  }
  finish_children();
  shape_node &n = node();
  if (n.kind == N_RTX && n.code != CONST_INT && n.code != REG && n.code != PARALLEL) {
    const char *fmt = GET_RTX_FORMAT(n.code);
    bool plain = true;
    unsigned n_slots = 0;
    for (int i = 0; fmt[i]; ++i) {
      if (fmt[i] == 'E' || fmt[i] == 'i') plain = false;
      if (fmt[i] == 'e' || fmt[i] == 'u') {
        if (n_slots < sizeof n.slots) n.slots[n_slots] = static_cast<unsigned char>(i);
        ++n_slots;
      }
    }
    n.direct = plain && n_slots == n.n_children && n_slots <= sizeof n.slots;
    if (!n.direct) std::fill(std::begin(n.slots), std::end(n.slots), 0);
  }
  return place;
}

// Turns the children's places into pointers, now that shape_nodes no
// longer moves.
void link_shape_nodes() {
  shape_children.resize(child_places.size());
  for (size_t i = 0; i < child_places.size(); ++i) shape_children[i] = &shape_nodes[child_places[i]];
  std::vector<unsigned>().swap(child_places);
  std::vector<unsigned>().swap(pending_children);
}

void note_operands(const shape_node *n, int code, int *max_operand, int *dups, bool under_strict_low) {
  switch (n->kind) {
    case N_OPERAND:
    case N_OPERATOR:
      if (n->number + 1 > *max_operand) *max_operand = n->number + 1;
      if (n->kind == N_OPERAND && under_strict_low) insn_operand_strict_low[code][n->number] = 1;
      break;
    case N_DUP:
      ++*dups;
      break;
    default:
      break;
  }
  for (size_t k = 0; k < n->child_count(); ++k)
    note_operands(n->child(k), code, max_operand, dups, n->kind == N_RTX && n->code == STRICT_LOW_PART);
}

void note_extraction(int code);

int count_alternatives(const char *constraint) {
  if (!constraint || !*constraint) return 0;
  int n = 1;
  for (const char *p = constraint; *p; ++p)
    if (*p == ',') ++n;
  return n;
}

// Room for the name of an unnamed pattern: the longest name, a sign, the
// digits of a distance and the terminator.
constexpr size_t unnamed_name_size = [] {
  size_t longest = 0;
  for (const md_row &row : md_rows)
    if (row.name) longest = std::max(longest, std::string_view(row.name).size());
  size_t digits = 1;
  for (int n = NUM_INSN_CODES; n >= 10; n /= 10) ++digits;
  return longest + 1 + digits + 1;
}();
char unnamed_names[NUM_INSN_CODES][unnamed_name_size];

// Names unnamed pattern code: the name of the nearest named row with "+"
// and the distance when that row precedes, "-" and the distance when it
// follows; the preceding one wins when both are equally near.
const char *name_unnamed_pattern(int code) {
  int before = code, after = code;
  while (before >= 0 && !md_rows[before].name) --before;
  while (after < NUM_INSN_CODES && !md_rows[after].name) ++after;
  if (before >= 0 && (after == NUM_INSN_CODES || code - before <= after - code))
    std::snprintf(unnamed_names[code], unnamed_name_size, "%s+%d", md_rows[before].name, code - before);
  else
    std::snprintf(unnamed_names[code], unnamed_name_size, "%s-%d", md_rows[after].name, after - code);
  return unnamed_names[code];
}

}  // namespace

bool insn_tables_ready;

void build_insn_tables() {
  if (insn_tables_ready) return;
  insn_tables_ready = true;
  for (int c = 0; c < NUM_RTX_CODE; ++c) rtx_name_length[c] = std::strlen(rtx_name[c]);
  unsigned roots[NUM_INSN_CODES];
  for (int code = 0; code < NUM_INSN_CODES; ++code) {
    const char *p = md_rows[code].shape;
    if (p) roots[code] = parse_node(p);
  }
  link_shape_nodes();
  for (int code = 0; code < NUM_INSN_CODES; ++code)
    if (md_rows[code].shape) patterns[code].root = &shape_nodes[roots[code]];
  for (int code = 0; code < NUM_INSN_CODES; ++code) {
    const md_row &row = md_rows[code];
    insn_name[code] = row.name ? row.name : name_unnamed_pattern(code);
    insn_template[code] = row.output_template;
    insn_outfun[code] = row.output_function;
    int n_operands = 0;
    for (int i = 0; i < MAX_RECOG_OPERANDS; ++i) {
      const md_operand &op = row.operands[i];
      insn_operand_mode[code][i] = op.mode;
      insn_operand_predicate[code][i] = op.predicate;
      insn_operand_constraint[code][i] = row.kind == MD_EXPAND ? "" : (op.constraint ? op.constraint : "");
      if (op.mode != VOIDmode || op.predicate || op.constraint) n_operands = i + 1;
    }
    int dups = 0;
    if (row.shape) {
      note_operands(patterns[code].root, code, &n_operands, &dups, false);
      // Trailing clobbers of scratch operands may be left to add_clobbers.
      const shape_node *root = patterns[code].root;
      if (row.kind == MD_INSN && root->kind == N_RTX && root->code == PARALLEL) {
        int k = 0;
        for (int i = static_cast<int>(root->child_count()) - 1; i > 0; --i) {
          const shape_node *e = root->child(i);
          if (e->kind == N_RTX && e->code == CLOBBER && e->child_count() == 1 &&
              e->child(0)->kind == N_OPERAND &&
              row.operands[e->child(0)->number].predicate == scratch_operand)
            ++k;
          else
            break;
        }
        patterns[code].trailing_scratch_clobbers = k;
      }
    }
    if (row.kind == MD_BRANCH) n_operands = 0;
    insn_n_operands[code] = n_operands;
    insn_n_dups[code] = dups;
    // Operators and labels have empty strings; any other operand tells.
    int alternatives = 0;
    if (row.kind != MD_EXPAND)
      for (int i = 0; i < n_operands; ++i)
        alternatives = std::max(alternatives, count_alternatives(insn_operand_constraint[code][i]));
    insn_n_alternatives[code] = alternatives;
    if (row.shape && (row.kind == MD_INSN || row.kind == MD_BRANCH)) note_extraction(code);
  }
  insn_name_ptr = insn_name;
  init_insn_generators();
}

namespace {

// Operand n of the pattern being tried, as its predicate sees it.
const md_row *current_row;

// Whether the rtx X has the shape of node N of the current row
// (current_row): codes, modes, constant numbers and vector lengths must be
// equal, operands must satisfy their predicates and duplicates equal the
// operand they repeat.  Records each operand matched in recog_operand.
bool match(const shape_node *n, rtx x) {
  switch (n->kind) {
    case N_OPERAND: {
      const md_operand &op = current_row->operands[n->number];
      if (op.predicate && !op.predicate(x, op.mode)) return false;
      recog_operand[n->number] = x;
      return true;
    }
    case N_DUP:
      return rtx_equal_p(x, recog_operand[n->number]) != 0;
    case N_NUMBER:
    case N_VECTOR:
      return false;
    case N_OPERATOR: {
      const md_operand &op = current_row->operands[n->number];
      if (op.predicate && !op.predicate(x, op.mode)) return false;
      recog_operand[n->number] = x;
      break;
    }
    case N_RTX:
      if (GET_CODE(x) != n->code) return false;
      if (n->mode >= 0 && GET_MODE(x) != n->mode) return false;
      if (n->code == CONST_INT) return n->child_count() != 0 && INTVAL(x) == n->child(0)->number;
      if (n->code == REG) return n->child_count() != 0 && static_cast<int>(REGNO(x)) == n->child(0)->number;
      if (n->code == PARALLEL) {
        if (XVECLEN(x, 0) != static_cast<int>(n->child_count())) return false;
        for (size_t i = 0; i < n->child_count(); ++i)
          if (!match(n->child(i), XVECEXP(x, 0, static_cast<int>(i)))) return false;
        return true;
      }
      if (n->direct) {
        for (size_t k = 0; k < n->child_count(); ++k) {
          rtx sub = XEXP(x, n->slots[k]);
          if (!sub || !match(n->child(k), sub)) return false;
        }
        return true;
      }
      break;
  }
  // Expression operands in order.
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  size_t child = 0;
  for (int i = 0; fmt[i]; ++i) {
    if (fmt[i] == 'E') {
      // A vector slot: element by element.
      if (child >= n->child_count()) return false;
      const shape_node *v = n->child(child++);
      if (v->kind != N_VECTOR || XVECLEN(x, i) != static_cast<int>(v->child_count())) return false;
      for (int j = 0; j < XVECLEN(x, i); ++j)
        if (!match(v->child(j), XVECEXP(x, i, j))) return false;
      continue;
    }
    if (fmt[i] == 'i') {
      // An integer slot (the number of an unspec).
      if (child >= n->child_count() || n->child(child)->kind != N_NUMBER) return false;
      if (XINT(x, i) != n->child(child++)->number) return false;
      continue;
    }
    if (fmt[i] != 'e' && fmt[i] != 'u') continue;
    if (child >= n->child_count()) return false;
    rtx sub = XEXP(x, i);
    if (!sub || !match(n->child(child), sub)) return false;
    ++child;
  }
  return child == n->child_count();
}

// A PARALLEL pattern whose trailing scratch clobbers are missing: the body
// is the first element alone, or a shorter PARALLEL.
bool match_without_clobbers(const shape_node *root, rtx body, int missing) {
  int keep = static_cast<int>(root->child_count()) - missing;
  if (keep == 1) return GET_CODE(body) != PARALLEL && match(root->child(0), body);
  if (GET_CODE(body) != PARALLEL || XVECLEN(body, 0) != keep) return false;
  for (int i = 0; i < keep; ++i)
    if (!match(root->child(i), XVECEXP(body, 0, i))) return false;
  return true;
}

// A pattern's shape as a list of steps in the order match visits its
// nodes, each step naming where its rtx lies in the rtx of an earlier step
// (or that it is the body), so that recognition runs through the list
// instead of recursing.  A node whose walk depends on the codes found in
// the insn (an operator, a format with vector or integer slots) is one
// step that hands its subtree to match.
enum step_kind : unsigned char { S_OPERAND, S_DUP, S_RTX, S_CONST_INT, S_REG, S_PARALLEL, S_WALK };
constexpr int MAX_MATCH_STEPS = 32;

struct match_step {
  step_kind kind;
  unsigned char from;  // the step whose rtx holds this one's (none for the first)
  unsigned char judge;  // how the predicate may be answered here (J_...)
  signed char element;  // element of the PARALLEL from's rtx, or -1 for an expression slot
  unsigned char slot;
  short mode;  // -1: not checked
  rtx_code code;
  int number;  // operand number, register number, integer value or vector length
  insn_operand_predicate_fn predicate;
  machine_mode predicate_mode;
  const shape_node *node;  // for S_WALK
};

struct match_program {
  bool usable = false;
  // The first step tests only the code of the body, which the caller has
  // tested already.
  bool root_code_only = false;
  std::vector<match_step> steps;
};
match_program match_programs[NUM_INSN_CODES];

// How an operand's predicate may be answered without calling it.  These
// predicates accept a REG exactly when its mode is theirs (or theirs is
// VOIDmode) and the register is usable; the general ones accept a MEM of a
// mode exactly when the mode is theirs (or theirs is VOIDmode), it is not
// a volatile reference that is refused, and its address is valid.
enum : unsigned char { J_CALL, J_REG, J_REG_OR_MEM };
unsigned char judge_of(insn_operand_predicate_fn p) {
  if (p == general_operand || p == nonimmediate_operand) return J_REG_OR_MEM;
  if (p == register_operand || p == nonmemory_operand) return J_REG;
  return J_CALL;
}

void add_steps(const shape_node *n, const md_row &row, unsigned char from, int slot, int element,
               std::vector<match_step> &out) {
  match_step st{};
  st.from = from;
  st.slot = static_cast<unsigned char>(slot);
  st.element = static_cast<signed char>(element);
  st.mode = static_cast<short>(n->mode);
  st.code = n->code;
  st.node = n;
  st.number = n->number;
  st.kind = S_WALK;
  if (n->kind == N_OPERAND) {
    st.kind = S_OPERAND;
    st.predicate = row.operands[n->number].predicate;
    st.predicate_mode = row.operands[n->number].mode;
    st.judge = judge_of(st.predicate);
  } else if (n->kind == N_DUP) {
    st.kind = S_DUP;
  } else if (n->kind == N_RTX && (n->code == CONST_INT || n->code == REG) && n->child_count() != 0) {
    st.kind = n->code == CONST_INT ? S_CONST_INT : S_REG;
    st.number = n->child(0)->number;
  } else if (n->kind == N_RTX && (n->code == PARALLEL || n->direct)) {
    st.kind = n->code == PARALLEL ? S_PARALLEL : S_RTX;
    st.number = static_cast<int>(n->child_count());
  }
  out.push_back(st);
  if (st.kind != S_PARALLEL && st.kind != S_RTX) return;
  unsigned char self = static_cast<unsigned char>(out.size() - 1);
  for (size_t k = 0; k < n->child_count(); ++k) {
    if (st.kind == S_PARALLEL)
      add_steps(n->child(k), row, self, 0, static_cast<int>(k), out);
    else
      add_steps(n->child(k), row, self, n->slots[k], -1, out);
  }
}

void note_match_program(int code) {
  match_program &m = match_programs[code];
  add_steps(patterns[code].root, md_rows[code], 0, 0, -1, m.steps);
  m.usable = m.steps.size() <= MAX_MATCH_STEPS;
  if (!m.usable) m.steps.clear();
  m.root_code_only = m.usable && m.steps[0].kind == S_RTX && m.steps[0].mode < 0;
}

// Whether the rtx at one step passes the step's test; an operand that does
// is recorded.
[[gnu::always_inline]] inline bool step_accepts(const match_step &st, rtx x) {
  switch (st.kind) {
    case S_OPERAND:
      if (st.predicate) {
        bool ok;
        if (st.judge != J_CALL && GET_CODE(x) == REG) {
          ok = (st.predicate_mode == VOIDmode || GET_MODE(x) == st.predicate_mode) && usable_register_p(x);
        } else if (st.judge == J_REG_OR_MEM && GET_CODE(x) == MEM && GET_MODE(x) != VOIDmode) {
          ok = (st.predicate_mode == VOIDmode || GET_MODE(x) == st.predicate_mode) &&
               !(MEM_VOLATILE_P(x) && !volatile_ok) && legitimate_address_p(GET_MODE(x), XEXP(x, 0), 0);
        } else {
          ok = st.predicate(x, st.predicate_mode) != 0;
        }
        if (!ok) return false;
      }
      recog_operand[st.number] = x;
      return true;
    case S_DUP:
      return rtx_equal_p(x, recog_operand[st.number]) != 0;
    case S_RTX:
      return GET_CODE(x) == st.code && (st.mode < 0 || GET_MODE(x) == st.mode);
    case S_CONST_INT:
      return GET_CODE(x) == CONST_INT && (st.mode < 0 || GET_MODE(x) == st.mode) && INTVAL(x) == st.number;
    case S_REG:
      return GET_CODE(x) == REG && (st.mode < 0 || GET_MODE(x) == st.mode) && static_cast<int>(REGNO(x)) == st.number;
    case S_PARALLEL:
      return GET_CODE(x) == PARALLEL && (st.mode < 0 || GET_MODE(x) == st.mode) && XVECLEN(x, 0) == st.number;
    case S_WALK:
      return match(st.node, x);
  }
  return false;
}

// Whether the body has the shape of pattern code, as match decides it.
// The caller has checked that the body has the code of the shape's top
// when that is a fixed-code expression.
bool match_pattern(int code, rtx body) {
  const match_program &m = match_programs[code];
  if (!m.usable) return match(patterns[code].root, body);
  rtx xs[MAX_MATCH_STEPS];
  const match_step *st = m.steps.data();
  const match_step *end = st + m.steps.size();
  xs[0] = body;
  if (!m.root_code_only && !step_accepts(*st, body)) return false;
  for (int i = 1; ++st != end; ++i) {
    rtx outer = xs[st->from];
    rtx x = st->element < 0 ? XEXP(outer, st->slot) : XVECEXP(outer, 0, st->element);
    if (!x) return false;
    xs[i] = x;
    if (!step_accepts(*st, x)) return false;
  }
  return true;
}

// Records, for an insn already recognised, where each operand of node N's
// shape lies in the rtx at *LOC: the operand and its place in
// recog_operand and recog_operand_loc, each duplicate's place and number in
// recog_dup_loc and recog_dup_num (counted in *DUP).
void extract(const shape_node *n, rtx *loc, int *dup) {
  rtx x = *loc;
  switch (n->kind) {
    case N_OPERAND:
      recog_operand[n->number] = x;
      recog_operand_loc[n->number] = loc;
      return;
    case N_DUP:
      recog_dup_loc[*dup] = loc;
      recog_dup_num[*dup] = static_cast<char>(n->number);
      ++*dup;
      return;
    case N_NUMBER:
    case N_VECTOR:
      return;
    case N_OPERATOR:
      recog_operand[n->number] = x;
      recog_operand_loc[n->number] = loc;
      break;
    case N_RTX:
      if (n->code == CONST_INT || n->code == REG) return;
      if (n->code == PARALLEL) {
        for (size_t i = 0; i < n->child_count(); ++i)
          extract(n->child(i), &XVECEXP(x, 0, static_cast<int>(i)), dup);
        return;
      }
      break;
  }
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  size_t child = 0;
  for (int i = 0; fmt[i] && child < n->child_count(); ++i) {
    if (fmt[i] == 'E') {
      const shape_node *v = n->child(child++);
      for (int j = 0; j < XVECLEN(x, i); ++j) extract(v->child(j), &XVECEXP(x, i, j), dup);
      continue;
    }
    if (fmt[i] == 'i') {
      ++child;
      continue;
    }
    if (fmt[i] != 'e' && fmt[i] != 'u') continue;
    extract(n->child(child), &XEXP(x, i), dup);
    ++child;
  }
}

// The operand and duplicate positions of a pattern as paths from the body,
// in the order extract visits them, so that extraction follows each path
// instead of walking the shape.  A path starts at an element of the body's
// vector when the body is a PARALLEL (`element` not negative) and goes on
// through expression slots.
constexpr int MAX_PATH_DEPTH = 8;
struct extract_position {
  bool dup;
  unsigned char number;
  signed char element;
  unsigned char depth;
  unsigned char slots[MAX_PATH_DEPTH];
};
// How insn_extract treats a code: not at all (an expander), by walking the
// shape, or by following the positions.
enum extraction_kind : unsigned char { X_NONE, X_WALK, X_PATHS };
struct flat_extraction {
  extraction_kind kind = X_NONE;
  std::vector<extract_position> positions;
  // The operand numbers that no position gives (bit n for operand n).
  unsigned absent_operands = 0;
};
flat_extraction flat_extractions[NUM_INSN_CODES];

// False for shapes whose walk depends on the codes found in the insn (an
// operator, a vector slot, a SUBREG that output may turn into a REG or
// MEM), with a PARALLEL below the top, or deeper than a path holds; those
// are walked as before.
bool flatten(const shape_node *n, extract_position &at, bool top, std::vector<extract_position> &out) {
  switch (n->kind) {
    case N_OPERAND:
    case N_DUP:
      at.dup = n->kind == N_DUP;
      at.number = static_cast<unsigned char>(n->number);
      out.push_back(at);
      return true;
    case N_NUMBER:
    case N_VECTOR:
      return true;
    case N_OPERATOR:
      return false;
    case N_RTX:
      break;
  }
  if (n->code == CONST_INT || n->code == REG) return true;
  if (n->code == SUBREG || at.depth == MAX_PATH_DEPTH) return false;
  if (n->code == PARALLEL) {
    if (!top || n->child_count() > 100) return false;
    for (size_t i = 0; i < n->child_count(); ++i) {
      at.element = static_cast<signed char>(i);
      if (!flatten(n->child(i), at, false, out)) return false;
    }
    at.element = -1;
    return true;
  }
  const char *fmt = GET_RTX_FORMAT(n->code);
  size_t child = 0;
  for (int i = 0; fmt[i] && child < n->child_count(); ++i) {
    if (fmt[i] == 'E') return false;
    if (fmt[i] == 'i') {
      ++child;
      continue;
    }
    if (fmt[i] != 'e' && fmt[i] != 'u') continue;
    at.slots[at.depth++] = static_cast<unsigned char>(i);
    bool ok = flatten(n->child(child), at, false, out);
    --at.depth;
    if (!ok) return false;
    ++child;
  }
  return true;
}

void note_extraction(int code) {
  flat_extraction &f = flat_extractions[code];
  extract_position at{};
  at.element = -1;
  f.kind = flatten(patterns[code].root, at, true, f.positions) ? X_PATHS : X_WALK;
  if (f.kind == X_WALK) f.positions.clear();
  f.absent_operands = (1u << insn_n_operands[code]) - 1;
  for (const extract_position &p : f.positions)
    if (!p.dup) f.absent_operands &= ~(1u << p.number);
}

}  // namespace

namespace {

// Candidate patterns, in code order, by the body's top-level code and,
// for a SET, by the code of its source.  A pattern whose shape leaves a
// position to an operand is a candidate for every code there.  PARALLELs
// with trailing scratch clobbers are also candidates for the shorter body.
std::vector<int> candidates_by_code[NUM_RTX_CODE];
std::vector<int> set_candidates_by_source[NUM_RTX_CODE];
// The same lists keyed by the mode of the SET's destination as well, each
// made when first asked for (set_candidates_by_source_and_dest).
std::vector<int> set_candidates_by_source_and_mode[NUM_RTX_CODE][MAX_MACHINE_MODE];
std::bitset<MAX_MACHINE_MODE> set_candidates_listed[NUM_RTX_CODE];
bool candidates_ready;

void add_candidate(int code, const shape_node *top) {
  if (top->kind != N_RTX) {
    for (auto &list : candidates_by_code) list.push_back(code);
    for (auto &list : set_candidates_by_source) list.push_back(code);
    return;
  }
  if (top->code != SET) {
    candidates_by_code[top->code].push_back(code);
    return;
  }
  const shape_node *src = top->child(1);
  if (src->kind == N_RTX) {
    set_candidates_by_source[src->code].push_back(code);
  } else {
    for (auto &list : set_candidates_by_source) list.push_back(code);
  }
}

// Quick tests made before a candidate's shape is walked: the modes that the
// destination and source of its SET must have (-1 when any will do) and,
// for a PARALLEL, its length.  They only reject bodies that the walk would
// reject too, since these predicates require their operand's mode.
// The codes the destination and source may have come from the shape (an
// expression position) or from what the operand's predicate can accept.
struct prefilter {
  int dest_mode = -1;
  int src_mode = -1;
  int length = 0;  // elements of a PARALLEL pattern, 0 for others
  std::bitset<NUM_RTX_CODE> dest_codes;
  std::bitset<NUM_RTX_CODE> src_codes;
};
prefilter prefilters[NUM_INSN_CODES];

bool mode_exact_predicate(insn_operand_predicate_fn p) {
  return p == general_operand || p == register_operand || p == nonimmediate_operand || p == nonmemory_operand ||
         p == memory_operand || p == immediate_operand || p == push_operand || p == scratch_operand ||
         p == binary_387_op;
}

int required_mode(const md_row &row, const shape_node *n) {
  if (n->kind == N_RTX) return n->mode;
  if (n->kind == N_OPERAND || n->kind == N_OPERATOR) {
    const md_operand &op = row.operands[n->number];
    if (op.mode != VOIDmode && mode_exact_predicate(op.predicate)) return op.mode;
  }
  return -1;
}

// The codes an expression can have to be accepted at n; every code when
// the operand's predicate is not one of those known here.
std::bitset<NUM_RTX_CODE> accepted_codes(const md_row &row, const shape_node *n) {
  std::bitset<NUM_RTX_CODE> codes;
  if (n->kind == N_RTX) {
    codes.set(n->code);
    return codes;
  }
  insn_operand_predicate_fn p = n->kind == N_OPERAND ? row.operands[n->number].predicate : nullptr;
  const rtx_code constants[] = {CONST_INT, CONST_DOUBLE, SYMBOL_REF, LABEL_REF, CONST, HIGH};
  if (p == push_operand) {
    codes.set(MEM);
  } else if (p == register_operand) {
    codes.set(REG).set(SUBREG);
  } else if (p == scratch_operand) {
    codes.set(SCRATCH).set(REG);
  } else if (p == memory_operand) {
    codes.set(MEM).set(SUBREG);
  } else if (p == nonimmediate_operand) {
    codes.set(REG).set(SUBREG).set(MEM);
  } else if (p == general_operand || p == mode_independent_operand) {
    codes.set(REG).set(SUBREG).set(MEM);
    for (rtx_code c : constants) codes.set(c);
  } else if (p == nonmemory_operand) {
    codes.set(REG).set(SUBREG);
    for (rtx_code c : constants) codes.set(c);
  } else if (p == immediate_operand) {
    for (rtx_code c : constants) codes.set(c);
  } else if (p == const_int_operand) {
    codes.set(CONST_INT);
  } else {
    codes.set();
  }
  return codes;
}

void note_prefilter(int code, const shape_node *root) {
  prefilter &f = prefilters[code];
  f.dest_codes.set();
  f.src_codes.set();
  const shape_node *set = root;
  if (root->kind == N_RTX && root->code == PARALLEL) {
    f.length = static_cast<int>(root->child_count());
    set = root->child(0);
  }
  if (set->kind == N_RTX && set->code == SET) {
    f.dest_mode = required_mode(md_rows[code], set->child(0));
    f.src_mode = required_mode(md_rows[code], set->child(1));
    f.dest_codes = accepted_codes(md_rows[code], set->child(0));
    f.src_codes = accepted_codes(md_rows[code], set->child(1));
  }
}

bool passes_prefilter(int code, rtx body, int *clobber_count) {
  const prefilter &f = prefilters[code];
  rtx set = body;
  // A bare body matches a PARALLEL pattern only with clobbers to add.
  if (f.length && GET_CODE(body) != PARALLEL && !clobber_count) return false;
  if (GET_CODE(body) == PARALLEL) {
    int n = XVECLEN(body, 0);
    if (f.length == 0) return true;
    if (n != f.length && !(clobber_count && n == f.length - patterns[code].trailing_scratch_clobbers)) return false;
    set = XVECEXP(body, 0, 0);
  }
  if (GET_CODE(set) != SET) return true;
  if (f.dest_mode >= 0 && GET_MODE(SET_DEST(set)) != f.dest_mode) return false;
  if (!f.dest_codes.test(GET_CODE(SET_DEST(set))) || !f.src_codes.test(GET_CODE(SET_SRC(set)))) return false;
  machine_mode src = GET_MODE(SET_SRC(set));
  return f.src_mode < 0 || src == VOIDmode || src == f.src_mode;
}

void init_candidates() {
  candidates_ready = true;
  for (int code = 0; code < NUM_INSN_CODES; ++code) {
    const md_row &row = md_rows[code];
    if (row.kind != MD_INSN && row.kind != MD_BRANCH) continue;
    const shape_node *root = patterns[code].root;
    note_prefilter(code, root);
    note_match_program(code);
    add_candidate(code, root);
    int k = patterns[code].trailing_scratch_clobbers;
    if (k > 0 && static_cast<int>(root->child_count()) - k == 1) add_candidate(code, root->child(0));
  }
  for (auto &list : candidates_by_code) list.erase(std::unique(list.begin(), list.end()), list.end());
  for (auto &list : set_candidates_by_source) list.erase(std::unique(list.begin(), list.end()), list.end());
}

// The candidates for a SET by its source's code and its destination's mode.
const std::vector<int> &set_candidates_by_source_and_dest(rtx_code src_code, machine_mode dest_mode) {
  std::vector<int> &list = set_candidates_by_source_and_mode[src_code][dest_mode];
  if (!set_candidates_listed[src_code].test(dest_mode)) {
    set_candidates_listed[src_code].set(dest_mode);
    for (int code : set_candidates_by_source[src_code])
      if (prefilters[code].dest_mode < 0 || prefilters[code].dest_mode == dest_mode) list.push_back(code);
  }
  return list;
}

// For a bare SET, the prefilter's tests other than the source's mode depend
// only on the codes of the source and destination, the destination's mode
// and whether clobbers may be added: the candidates that pass them are
// listed once per such case, in code order, when first needed.  Each
// source code and destination mode keeps a short chain of the lists made so
// far, one per destination code and clobber case met, so that a case costs
// only the list it needs.
struct passing_list {
  rtx_code dest_code;
  bool with_clobbers;
  std::vector<int> codes;
  std::unique_ptr<passing_list> next;
};
std::unique_ptr<passing_list> set_candidates_passing[NUM_RTX_CODE][MAX_MACHINE_MODE];

[[gnu::noinline]] void list_passing_set_candidates(std::vector<int> &list, rtx_code src_code, machine_mode dest_mode,
                                                   rtx_code dest_code, bool with_clobbers) {
  for (int code : set_candidates_by_source_and_dest(src_code, dest_mode)) {
    const prefilter &f = prefilters[code];
    // A bare body matches a PARALLEL pattern only with clobbers to add.
    if (f.length && !with_clobbers) continue;
    if (f.dest_mode >= 0 && dest_mode != f.dest_mode) continue;
    if (!f.dest_codes.test(dest_code) || !f.src_codes.test(src_code)) continue;
    list.push_back(code);
  }
}

[[gnu::noinline]] const std::vector<int> &add_passing_set_candidates(std::unique_ptr<passing_list> &end,
                                                                     rtx_code src_code, machine_mode dest_mode,
                                                                     rtx_code dest_code, bool with_clobbers) {
  end = std::make_unique<passing_list>();
  end->dest_code = dest_code;
  end->with_clobbers = with_clobbers;
  list_passing_set_candidates(end->codes, src_code, dest_mode, dest_code, with_clobbers);
  return end->codes;
}

inline const std::vector<int> &passing_set_candidates(rtx_code src_code, machine_mode dest_mode, rtx_code dest_code,
                                                      bool with_clobbers) {
  std::unique_ptr<passing_list> *at = &set_candidates_passing[src_code][dest_mode];
  for (; *at; at = &(*at)->next)
    if ((*at)->dest_code == dest_code && (*at)->with_clobbers == with_clobbers) return (*at)->codes;
  return add_passing_set_candidates(*at, src_code, dest_mode, dest_code, with_clobbers);
}

// The candidates for a PARALLEL body of n elements: those that the
// prefilter's test of the length lets through, listed once per length and
// per whether clobbers may be added.
constexpr int MAX_LISTED_PARALLEL = 8;
std::vector<int> parallel_candidates_by_length[MAX_LISTED_PARALLEL + 1][2];
bool parallel_candidates_listed[MAX_LISTED_PARALLEL + 1][2];

const std::vector<int> &parallel_candidates(int n, bool with_clobbers) {
  if (n < 0 || n > MAX_LISTED_PARALLEL) return candidates_by_code[PARALLEL];
  std::vector<int> &list = parallel_candidates_by_length[n][with_clobbers];
  if (!parallel_candidates_listed[n][with_clobbers]) {
    parallel_candidates_listed[n][with_clobbers] = true;
    for (int code : candidates_by_code[PARALLEL]) {
      const prefilter &f = prefilters[code];
      if (f.length == 0 || n == f.length ||
          (with_clobbers && n == f.length - patterns[code].trailing_scratch_clobbers))
        list.push_back(code);
    }
  }
  return list;
}

}  // namespace

int recog(rtx body, rtx, int *clobber_count) {
  init_insn_tables();
  if (!candidates_ready) init_candidates();
  rtx_code top = GET_CODE(body);
  if (top == SET && !clobber_count) {
    const std::vector<int> &candidates =
        passing_set_candidates(GET_CODE(SET_SRC(body)), GET_MODE(SET_DEST(body)), GET_CODE(SET_DEST(body)), false);
    machine_mode src = GET_MODE(SET_SRC(body));
    for (int code : candidates) {
      int src_mode = prefilters[code].src_mode;
      if (src_mode >= 0 && src != VOIDmode && src != src_mode) continue;
      const md_row &row = md_rows[code];
      const shape_node *root = patterns[code].root;
      current_row = &row;
      if (root->kind == N_RTX && root->code != top) continue;
      if (!match_pattern(code, body)) continue;
      if (row.condition && !row.condition(recog_operand)) continue;
      return code;
    }
    return -1;
  }
  const std::vector<int> &candidates =
      top == SET ? passing_set_candidates(GET_CODE(SET_SRC(body)), GET_MODE(SET_DEST(body)), GET_CODE(SET_DEST(body)), true)
      : top == PARALLEL ? parallel_candidates(XVECLEN(body, 0), clobber_count != nullptr)
                        : candidates_by_code[top];
  for (int code : candidates) {
    if (!passes_prefilter(code, body, clobber_count)) continue;
    const md_row &row = md_rows[code];
    const shape_node *root = patterns[code].root;
    current_row = &row;
    int missing = 0;
    bool ok = false;
    if (root->kind != N_RTX || root->code == top) {
      ok = match_pattern(code, body);
    }
    if (!ok && clobber_count && patterns[code].trailing_scratch_clobbers > 0) {
      int k = patterns[code].trailing_scratch_clobbers;
      if (match_without_clobbers(root, body, k)) {
        ok = true;
        missing = k;
      }
    }
    if (!ok) continue;
    if (row.condition && !row.condition(recog_operand)) continue;
    if (missing) *clobber_count = missing;
    return code;
  }
  return -1;
}

void insn_extract(rtx insn) {
  init_insn_tables();
  int code = INSN_CODE(insn);
  if (code == -1) fatal_insn_not_found(insn);
  if (code < -1 || code >= NUM_INSN_CODES) std::abort();
  const flat_extraction &flat = flat_extractions[code];
  if (flat.kind == X_NONE) std::abort();
  // An operand that does not occur in the shape (an expander argument the
  // insn does not contain) gets a placeholder in a slot of its own, so that
  // a pass that rewrites every operand in place writes nowhere harmful.
  static rtx absent[MAX_RECOG_OPERANDS];
  int dup = 0;
  if (flat.kind == X_WALK) {
    for (int i = 0; i < insn_n_operands[code]; ++i) {
      absent[i] = const0_rtx;
      recog_operand[i] = const0_rtx;
      recog_operand_loc[i] = &absent[i];
    }
    extract(patterns[code].root, &PATTERN(insn), &dup);
    return;
  }
  // The operands the positions give are all written below.
  for (unsigned left = flat.absent_operands; left; left &= left - 1) {
    int i = std::countr_zero(left);
    absent[i] = const0_rtx;
    recog_operand[i] = const0_rtx;
    recog_operand_loc[i] = &absent[i];
  }
  rtx *body = &PATTERN(insn);
  for (const extract_position &at : flat.positions) {
    rtx *loc = at.element < 0 ? body : &XVECEXP(*body, 0, at.element);
    // Paths are short: a plain loop beats an unrolled one here.
#pragma clang loop unroll(disable)
    for (int k = 0; k < at.depth; ++k) loc = &XEXP(*loc, at.slots[k]);
    if (at.dup) {
      recog_dup_loc[dup] = loc;
      recog_dup_num[dup] = static_cast<char>(at.number);
      ++dup;
    } else {
      recog_operand[at.number] = *loc;
      recog_operand_loc[at.number] = loc;
    }
  }
}

rtx peephole(rtx) { return nullptr; }

}  // namespace compiler

namespace compiler {
namespace {
// RTL dumps print pattern names as soon as the description is linked in.
const bool tables_built_at_start = (init_insn_tables(), true);
}  // namespace
}  // namespace compiler

namespace compiler {

namespace {
rtx build(const shape_node *n, const md_row &row, rtx *operands);

// An operand or duplicate in place, anything else built.
inline rtx build_child(const shape_node *n, const md_row &row, rtx *operands) {
  if (n->kind == N_OPERAND) {
    const md_operand &op = row.operands[n->number];
    if (op.predicate == scratch_operand && !operands[n->number]) return gen_rtx(SCRATCH, op.mode);
    return operands[n->number];
  }
  if (n->kind == N_DUP) return operands[n->number];
  return build(n, row, operands);
}

// The rtx of node N of ROW's shape with OPERANDS put in the operand places:
// the generator of a pattern row.  Numbers, registers, cc0 and pc are made
// as written, an operator operand takes the code and mode of its operand,
// vectors and nested expressions are built child by child.  Returns the
// new rtx.
rtx build(const shape_node *n, const md_row &row, rtx *operands) {
  switch (n->kind) {
    case N_OPERAND:
    case N_DUP:
      return build_child(n, row, operands);
    case N_NUMBER:
      return gen_rtx(CONST_INT, VOIDmode, n->number);
    case N_VECTOR:
      return nullptr;
    case N_OPERATOR:
    case N_RTX:
      break;
  }
  rtx_code code = n->kind == N_OPERATOR ? GET_CODE(operands[n->number]) : n->code;
  machine_mode mode = n->kind == N_OPERATOR ? GET_MODE(operands[n->number])
                      : n->mode >= 0        ? static_cast<machine_mode>(n->mode)
                                            : VOIDmode;
  switch (code) {
    case CONST_INT:
      return gen_rtx(CONST_INT, VOIDmode, n->child(0)->number);
    case REG:
      return gen_rtx(REG, mode, n->child(0)->number);
    case CC0:
      return cc0_rtx;
    case PC:
      return pc_rtx;
    case PARALLEL: {
      rtvec v = rtvec_alloc(static_cast<int>(n->child_count()));
      for (size_t i = 0; i < n->child_count(); ++i)
        RTVEC_ELT(v, static_cast<int>(i)) = build_child(n->child(i), row, operands);
      return gen_rtx(PARALLEL, VOIDmode, v);
    }
    default:
      break;
  }
  rtx x = rtx_alloc(code);
  PUT_MODE(x, mode);
  if (n->kind == N_RTX && n->direct) {
    for (size_t k = 0; k < n->child_count(); ++k) XEXP(x, n->slots[k]) = build_child(n->child(k), row, operands);
    return x;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  size_t child = 0;
  for (int i = 0; fmt[i] && child < n->child_count(); ++i) {
    const shape_node *c = n->child(child);
    if (fmt[i] == 'E') {
      rtvec v = rtvec_alloc(static_cast<int>(c->child_count()));
      for (size_t j = 0; j < c->child_count(); ++j)
        RTVEC_ELT(v, static_cast<int>(j)) = build(c->child(j), row, operands);
      XVEC(x, i) = v;
      ++child;
    } else if (fmt[i] == 'i') {
      XINT(x, i) = c->number;
      ++child;
    } else if (fmt[i] == 'e' || fmt[i] == 'u') {
      XEXP(x, i) = build(c, row, operands);
      ++child;
    }
  }
  return x;
}
}  // namespace

// The body of a pattern with the given operands; a missing scratch
// operand becomes a fresh SCRATCH.
rtx gen_pattern_body(int code, rtx *operands) {
  init_insn_tables();
  return build(patterns[code].root, md_rows[code], operands);
}

}  // namespace compiler

namespace compiler {

void add_clobbers(rtx pattern, int insn_code_num) {
  init_insn_tables();
  if (insn_code_num < 0 || insn_code_num >= NUM_INSN_CODES) std::abort();
  int k = patterns[insn_code_num].trailing_scratch_clobbers;
  if (k == 0) std::abort();
  const shape_node *root = patterns[insn_code_num].root;
  int n = static_cast<int>(root->child_count());
  for (int i = n - k; i < n; ++i) {
    const md_operand &op = md_rows[insn_code_num].operands[root->child(i)->child(0)->number];
    XVECEXP(pattern, 0, i) = gen_rtx(CLOBBER, VOIDmode, gen_rtx(SCRATCH, op.mode));
  }
}

}  // namespace compiler
