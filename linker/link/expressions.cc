// Script expressions: trees folded when built, evaluated in each phase of
// the link, with assignments to symbols and to the location counter.
#include <cstring>
#include <vector>

#include "linker/link/wex.h"
#include "script_parser.h"

namespace linker {

using namespace objlib;

namespace {

expr_value invalid() { return expr_value{0, nullptr, false}; }

expr_value make(unsigned value, output_section_statement *section) { return expr_value{value, section, true}; }

zel_vma section_start(output_section_statement *s) {
  return s != nullptr && s->bfd_section != nullptr ? s->bfd_section->vma : 0;
}

void make_absolute(expr_value *v) {
  v->value += section_start(v->section);
  v->section = absolute_output_statement;
}

expr_node *new_node(int op, int kind) {
  expr_node *n = linker_new<expr_node>();
  n->op = op;
  n->kind = kind;
  n->depth = 0;
  return n;
}

output_section_statement *check_section(const char *name, const char *op) {
  output_section_statement *s = find_output_statement(name);
  if (s == nullptr) error_message("%F%P: %s uses undefined section %s\n", op, name);
  if (!s->processed) error_message("%F%P: %s forward reference of section %s\n", op, name);
  return s;
}

expr_value evaluate(expr_node *tree, output_section_statement *section, int phase, zel_vma dot, zel_vma *dot_store);

// The value of the name term TREE of an expression in PHASE (DOT the location
// counter, SECTION the output section it is relative to): a symbol's
// address relative to its output section (undefined at the final phase is
// fatal), `.', DEFINED, SIZEOF_HEADERS, SIZEOF and ADDR.  Returns an
// invalid value while parsing and while a symbol is still unknown.
expr_value evaluate_name(expr_node *tree, output_section_statement *section, int phase, zel_vma dot) {
  if (phase == PHASE_PARSE) return invalid();
  switch (tree->op) {
    case NAME: {
      if (std::strcmp(tree->name, ".") == 0) return make(dot - section_start(section), section);
      zel_link_hash_entry *h =
          link_info.hash ? zel_link_hash_lookup(link_info.hash, tree->name, false, false, true) : nullptr;
      if (h != nullptr && (h->type == ZEL_LINK_HASH_DEFINED || h->type == ZEL_LINK_HASH_DEFWEAK)) {
        zel_section *s = h->u.def.section;
        if (zel_is_abs_section(s)) return make(h->u.def.value, absolute_output_statement);
        if (s->output_section != nullptr) {
          output_section_statement *o = zel_is_abs_section(s->output_section)
                                            ? absolute_output_statement
                                            : find_or_make_output_statement(s->output_section->name);
          return make(h->u.def.value + s->output_offset, o);
        }
      }
      if (phase == PHASE_FINAL) error_message("%F%S: undefined symbol `%s' referenced in expression\n", tree->name);
      return invalid();
    }
    case DEFINED: {
      zel_link_hash_entry *h =
          link_info.hash ? zel_link_hash_lookup(link_info.hash, tree->name, false, false, true) : nullptr;
      bool defined = h != nullptr && (h->type == ZEL_LINK_HASH_DEFINED || h->type == ZEL_LINK_HASH_DEFWEAK ||
                                      h->type == ZEL_LINK_HASH_COMMON);
      return make(defined ? 1 : 0, absolute_output_statement);
    }
    case SIZEOF_HEADERS:
      // Known from the output file only: an expression evaluated while the
      // scripts are read (a program header's type) comes before it.
      if (output_file == nullptr)
        error_message("%F%S: SIZEOF_HEADERS used before the output file is opened\n");
      return make(static_cast<unsigned>(output_file->target->headers_size(output_file, link_info.relocatable)),
                  absolute_output_statement);
    case SIZEOF: {
      output_section_statement *s = check_section(tree->name, "SIZEOF");
      return make(s->bfd_section ? s->bfd_section->raw_size : 0, absolute_output_statement);
    }
    case ADDR: {
      output_section_statement *s = check_section(tree->name, "ADDR");
      return make(0, s);
    }
    default:
      internal_error("wexexp", __LINE__);
  }
}

expr_value combine(expr_node *tree, expr_value l, expr_value r, output_section_statement *section);

// A chain of binary operators (a + b + c ...) is a tree leaning left: its
// left spine is walked with a loop, so that a long chain costs no stack.
expr_value evaluate_binary(expr_node *tree, output_section_statement *section, int phase, zel_vma dot) {
  std::vector<expr_node *> spine;
  expr_node *n = tree;
  while (n != nullptr && n->kind == EXPR_BINARY) {
    spine.push_back(n);
    n = n->left;
  }
  expr_value l = evaluate(n, section, phase, dot, nullptr);
  for (size_t i = spine.size(); i-- > 0;) {
    if (!l.valid) return l;
    expr_value r = evaluate(spine[i]->right, section, phase, dot, nullptr);
    if (!r.valid) return r;
    l = combine(spine[i], l, r, section);
  }
  return l;
}

// Applies the binary operator of TREE to L and R: a sum or difference of a
// section-relative value and an absolute one stays relative to that
// section, anything else is computed on absolute values (relative to L's
// section when both share one).  Division or remainder by zero is fatal.
// Returns the result.
expr_value combine(expr_node *tree, expr_value l, expr_value r, output_section_statement *section) {
  int op = tree->op;
  if (section != absolute_output_statement && (op == '+' || op == '-') &&
      (r.section == absolute_output_statement || (l.section == absolute_output_statement && op == '+'))) {
    if (r.section != absolute_output_statement) {
      expr_value t = l;
      l = r;
      r = t;
    }
  } else if (l.section != r.section || section == absolute_output_statement) {
    make_absolute(&l);
    make_absolute(&r);
  }
  unsigned a = l.value, b = r.value, v = 0;
  switch (op) {
    case '+': v = a + b; break;
    case '-': v = a - b; break;
    case '*': v = a * b; break;
    case '/':
      if (b == 0) error_message("%F%S / by zero\n");
      v = static_cast<unsigned>(static_cast<int>(a) / static_cast<int>(b));
      break;
    case '%':
      if (b == 0) error_message("%F%S %% by zero\n");
      v = static_cast<unsigned>(static_cast<int>(a) % static_cast<int>(b));
      break;
    case LSHIFT: v = a << (b % 32); break;
    case RSHIFT: v = a >> (b % 32); break;
    case '&': v = a & b; break;
    case '|': v = a | b; break;
    case '^': v = a ^ b; break;
    case EQ: v = a == b; break;
    case NE: v = a != b; break;
    case '<': v = a < b; break;
    case '>': v = a > b; break;
    case LE: v = a <= b; break;
    case GE: v = a >= b; break;
    case ANDAND: v = a && b; break;
    case OROR: v = a || b; break;
    default: internal_error("wexexp", __LINE__);
  }
  return make(v, l.section);
}

expr_value evaluate_assignment(expr_node *tree, output_section_statement *section, int phase, zel_vma dot,
                               zel_vma *dot_store) {
  if (std::strcmp(tree->name, ".") == 0) {
    if (tree->kind == EXPR_PROVIDE) error_message("%F%S can not PROVIDE assignment to location counter\n");
    if (phase == PHASE_ALLOCATING || (phase == PHASE_FINAL && section == absolute_output_statement)) {
      expr_value v = evaluate(tree->left, section, PHASE_ALLOCATING, dot, nullptr);
      if (!v.valid) error_message("%F%S invalid assignment to location counter\n");
      if (section == nullptr) error_message("%F%S assignment to location counter invalid outside of SECTION\n");
      zel_vma next = v.value + section_start(v.section);
      if (next < dot && section != absolute_output_statement)
        error_message("%F%S cannot move location counter backwards (from %V to %V)\n", dot, next);
      if (dot_store != nullptr) *dot_store = next;
      return v;
    }
    return invalid();
  }
  expr_value v = evaluate(tree->left, section, phase, dot, nullptr);
  if (!v.valid) return v;
  zel_link_hash_entry *h = zel_link_hash_lookup(link_info.hash, tree->name, tree->kind == EXPR_ASSIGN, true, false);
  if (h == nullptr) {
    if (tree->kind == EXPR_ASSIGN) error_message("%P%F:%s: hash creation failed\n", tree->name);
    return v;
  }
  if (tree->kind == EXPR_PROVIDE && h->type != ZEL_LINK_HASH_UNDEFINED && h->type != ZEL_LINK_HASH_COMMON) return v;
  h->type = ZEL_LINK_HASH_DEFINED;
  h->u.def.value = v.value;
  h->u.def.section = v.section && v.section->bfd_section ? v.section->bfd_section : &zel_abs_section;
  return v;
}

// The value of expression TREE in PHASE, relative to SECTION, with DOT the
// location counter: constants, operators, the conditional, ALIGN, NEXT,
// ABSOLUTE, names and section-relative values (final phase only); an
// assignment is carried out, writing a new location counter through
// DOT_STORE.  Returns an invalid value when it cannot be known yet.
expr_value evaluate(expr_node *tree, output_section_statement *section, int phase, zel_vma dot, zel_vma *dot_store) {
  if (tree == nullptr) return invalid();
  switch (tree->kind) {
    case EXPR_INT:
      return make(tree->value, section);
    case EXPR_BINARY:
      return evaluate_binary(tree, section, phase, dot);
    case EXPR_TERNARY: {
      expr_value c = evaluate(tree->left, section, phase, dot, nullptr);
      if (!c.valid) return c;
      return evaluate(c.value != 0 ? tree->right : tree->third, section, phase, dot, nullptr);
    }
    case EXPR_UNARY: {
      expr_value v = evaluate(tree->left, section, phase, dot, nullptr);
      if (!v.valid) return v;
      switch (tree->op) {
        case '-': make_absolute(&v); v.value = 0u - v.value; return v;
        case '!': make_absolute(&v); v.value = v.value == 0; return v;
        case '~': make_absolute(&v); v.value = ~v.value; return v;
        case ALIGN_K: {
          if (phase == PHASE_PARSE) return invalid();
          zel_vma aligned = (dot + v.value - 1) & (0u - v.value);
          return make(aligned - section_start(section), section);
        }
        case NEXT:
          if (phase != PHASE_ALLOCATING) return invalid();
          make_absolute(&v);
          return make((dot + v.value - 1) & (0u - v.value), absolute_output_statement);
        case ABSOLUTE:
          if (phase == PHASE_PARSE) return invalid();
          make_absolute(&v);
          return v;
        default:
          internal_error("wexexp", __LINE__);
      }
    }
    case EXPR_NAME:
      return evaluate_name(tree, section, phase, dot);
    case EXPR_ASSIGN:
    case EXPR_PROVIDE:
      return evaluate_assignment(tree, section, phase, dot, dot_store);
    case EXPR_SECTION_REL:
      if (phase != PHASE_FINAL) return invalid();
      return make(tree->section->output_section->vma + tree->section->output_offset + tree->value, section);
    default:
      internal_error("wexexp", __LINE__);
  }
}

}  // namespace

expr_value expr_evaluate(expr_node *tree, output_section_statement *section, int phase, zel_vma dot,
                         zel_vma *dot_store) {
  return evaluate(tree, section, phase, dot, dot_store);
}

expr_value expr_evaluate_absolute(expr_node *tree, output_section_statement *section, int phase) {
  return evaluate(tree, section, phase, 0, nullptr);
}

expr_node *expr_new_int(unsigned value) {
  expr_node *n = new_node(INT, EXPR_INT);
  n->value = value;
  return n;
}

expr_node *expr_new_section_rel(zel_section *section, unsigned offset) {
  expr_node *n = new_node(REL, EXPR_SECTION_REL);
  n->section = section;
  n->value = offset;
  return n;
}

namespace {

// An operator node that was not folded when it was built cannot be folded
// later in the parse either; a node over one is therefore not tried, which
// keeps building a long chain linear.
bool unfolded(const expr_node *n) {
  return n != nullptr && (n->kind == EXPR_BINARY || n->kind == EXPR_TERNARY || n->kind == EXPR_UNARY);
}

int depth_of(const expr_node *n) { return n != nullptr ? n->depth : 0; }

// Evaluation recurses once per level of right operands, conditions and
// operands of unary operators; trees deeper than this are refused.
const int max_expression_depth = 5000;

void check_depth(int depth) {
  if (depth > max_expression_depth) error_message("%F%S expression nested too deeply\n");
}

}  // namespace

expr_node *expr_new_binary(int op, expr_node *left, expr_node *right) {
  int depth = depth_of(left);
  if (depth_of(right) + 1 > depth) depth = depth_of(right) + 1;
  check_depth(depth);
  expr_node n{op, EXPR_BINARY, left, right, nullptr, nullptr, 0, nullptr, depth};
  if (!unfolded(left) && !unfolded(right)) {
    expr_value v = evaluate(&n, absolute_output_statement, PHASE_PARSE, 0, nullptr);
    if (v.valid) return expr_new_int(v.value);
  }
  expr_node *p = new_node(op, EXPR_BINARY);
  *p = n;
  return p;
}

expr_node *expr_new_ternary(int op, expr_node *condition, expr_node *if_true, expr_node *if_false) {
  int depth = depth_of(condition);
  if (depth_of(if_true) > depth) depth = depth_of(if_true);
  if (depth_of(if_false) > depth) depth = depth_of(if_false);
  check_depth(++depth);
  expr_node n{op, EXPR_TERNARY, condition, if_true, if_false, nullptr, 0, nullptr, depth};
  if (!unfolded(condition)) {
    expr_value c = evaluate(condition, nullptr, PHASE_PARSE, 0, nullptr);
    expr_node *chosen = c.valid ? (c.value != 0 ? if_true : if_false) : nullptr;
    if (c.valid && !unfolded(chosen)) {
      expr_value v = evaluate(&n, nullptr, PHASE_PARSE, 0, nullptr);
      if (v.valid) return expr_new_int(v.value);
    }
  }
  expr_node *p = new_node(op, EXPR_TERNARY);
  *p = n;
  return p;
}

expr_node *expr_new_unary(int op, expr_node *child) {
  int depth = depth_of(child) + 1;
  check_depth(depth);
  expr_node n{op, EXPR_UNARY, child, nullptr, nullptr, nullptr, 0, nullptr, depth};
  if (!unfolded(child)) {
    expr_value v = evaluate(&n, absolute_output_statement, PHASE_PARSE, 0, nullptr);
    if (v.valid) return expr_new_int(v.value);
  }
  expr_node *p = new_node(op, EXPR_UNARY);
  *p = n;
  return p;
}

expr_node *expr_new_name(int op, const char *name) {
  expr_node *p = new_node(op, EXPR_NAME);
  p->name = name;
  return p;
}

expr_node *expr_new_assign(int op, const char *target, expr_node *source) {
  expr_node *p = new_node(op, EXPR_ASSIGN);
  p->name = target;
  p->left = source;
  return p;
}

expr_node *expr_new_provide(const char *target, expr_node *source) {
  expr_node *p = new_node('=', EXPR_PROVIDE);
  p->name = target;
  p->left = source;
  return p;
}

unsigned expr_int_value(expr_node *tree, unsigned default_value, const char *purpose, int phase) {
  if (tree == nullptr) return default_value;
  expr_value v = evaluate(tree, absolute_output_statement, phase, 0, nullptr);
  if (!v.valid) error_message("%F%S nonconstant expression for %s\n", purpose);
  return v.value;
}

unsigned expr_fill_value(expr_node *tree, unsigned default_value, const char *purpose, int phase) {
  return expr_int_value(tree, default_value, purpose, phase);
}

zel_vma expr_address_value(expr_node *tree, const char *purpose, int phase) {
  expr_value v = evaluate(tree, absolute_output_statement, phase, 0, nullptr);
  if (!v.valid) error_message("%F%S non constant expression for %s\n", purpose);
  return v.value + section_start(v.section);
}

namespace {

const char *token_text(int code) {
  switch (code) {
    case OROR: return "||";
    case ANDAND: return "&&";
    case EQ: return "==";
    case NE: return "!=";
    case LE: return "<=";
    case GE: return ">=";
    case LSHIFT: return "<<";
    case RSHIFT: return ">>";
    case ALIGN_K: return "ALIGN";
    case NEXT: return "NEXT";
    case DEFINED: return "DEFINED";
    case SIZEOF_HEADERS: return "SIZEOF_HEADERS";
    case SIZEOF: return "SIZEOF";
    case ADDR: return "ADDR";
    case ABSOLUTE: return "ABSOLUTE";
    default: return nullptr;
  }
}

void print_token(int code) {
  const char *text = token_text(code);
  if (text != nullptr)
    map_message("%s", text);
  else if (map_stream)
    std::fputc(code, map_stream);
}

}  // namespace

// Writes the expression TREE to the map file in the script's syntax
// (binary operations in parentheses); nothing without a map.
void expr_print(expr_node *tree) {
  if (tree == nullptr || map_stream == nullptr) return;
  switch (tree->kind) {
    case EXPR_BINARY:
      map_message("(");
      expr_print(tree->left);
      print_token(tree->op);
      expr_print(tree->right);
      map_message(")");
      break;
    case EXPR_TERNARY:
      expr_print(tree->left);
      map_message("?");
      expr_print(tree->right);
      map_message(":");
      expr_print(tree->third);
      break;
    case EXPR_UNARY:
      print_token(tree->op);
      map_message("(");
      expr_print(tree->left);
      map_message(")");
      break;
    case EXPR_NAME:
      if (tree->op == NAME) {
        map_message("%s", tree->name);
      } else {
        print_token(tree->op);
        if (tree->name != nullptr) map_message("(%s)", tree->name);
      }
      break;
    case EXPR_ASSIGN:
      map_message("%s", tree->name);
      print_token(tree->op);
      expr_print(tree->left);
      break;
    case EXPR_PROVIDE:
      map_message("PROVIDE (%s, ", tree->name);
      expr_print(tree->left);
      map_message(")");
      break;
    case EXPR_INT:
      map_message("0x%v", tree->value);
      break;
    case EXPR_SECTION_REL:
      if (tree->section->owner != nullptr) map_message("%B:", tree->section->owner);
      map_message("%s+0x%v", tree->section->name, tree->value);
      break;
    default:
      internal_error("wexexp", __LINE__);
  }
}

}  // namespace linker
