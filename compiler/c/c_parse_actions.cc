// The longer actions of the parser and the state they share.
#include "compiler/c/c_parse_actions.h"

#include <cstdlib>

#include "compiler/c/c_lex.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"

namespace compiler {

// Carries out the grammar actions that are too long to sit in the grammar: saving specifiers
// around nested declarations, turning identifiers into trees, entering case labels and growing
// chains. The actions communicate through the globals below, and several also read the parser's
// look-ahead token in yychar. Specifier pushes and pops work as a stack, with popped cells kept on
// a free list. Errors are mostly reported on the spot and answered with a value that lets parsing
// go on.
tree current_declspecs;
tree prefix_attributes;
// Each cell holds the saved attributes as its purpose and the saved specifiers as its value; the
// chain leads to the enclosing declaration.
tree declspec_stack;
int stmt_count;
const char *if_stmt_file;
int if_stmt_line;
// Nonzero once the two-line explanation about undeclared identifiers has been printed, so that it
// isn't repeated with each new name.
int undeclared_variable_notice;

namespace {

}  // namespace

void set_source_operator(tree exp, tree_code code) {
  if (exp && expression_node_p(exp)) TREE_COMPLEXITY(exp) = static_cast<int>(code);
}

// The cells of the specifier stack are permanent and reused once popped. A
// declaration cut short by a syntax error is never popped; its cell, had it
// been made in the function's storage, would be read after the function's
// end freed it (by the enclosing definition's pop).
namespace {
tree free_declspec_cells;
}

// Only saves: current_declspecs and prefix_attributes keep their values until the caller changes
// them.
void push_declspecs() {
  tree cell = free_declspec_cells;
  if (cell) {
    free_declspec_cells = TREE_CHAIN(cell);
    TREE_PURPOSE(cell) = prefix_attributes;
    TREE_VALUE(cell) = current_declspecs;
    TREE_CHAIN(cell) = declspec_stack;
  } else {
    // The obstacks are switched just for this one allocation, so the cell is permanent while later
    // nodes go where they went before.
    push_obstacks(&permanent_obstack, &permanent_obstack);
    cell = tree_cons(prefix_attributes, current_declspecs, declspec_stack);
    pop_obstacks();
  }
  declspec_stack = cell;
}

// With an empty stack the specifiers stay as they are, but momentary allocation is still resumed.
void pop_declspecs(int suspended) {
  if (declspec_stack) {
    tree cell = declspec_stack;
    current_declspecs = TREE_VALUE(cell);
    prefix_attributes = TREE_PURPOSE(cell);
    declspec_stack = TREE_CHAIN(cell);
    // A free cell must not keep pointers to trees whose storage may be released before the cell is
    // used again.
    TREE_PURPOSE(cell) = TREE_VALUE(cell) = nullptr;
    TREE_CHAIN(cell) = free_declspec_cells;
    free_declspec_cells = cell;
  }
  resume_momentary(suspended);
}

void close_momentary_level() {
  if (yychar == CONSTANT || yychar == STRING)
    pop_momentary_nofree();
  else
    pop_momentary();
}

// Peels nested conversions as long as the machine mode stays the same. An int to unsigned
// conversion goes, while char to int stays because the modes differ.
tree strip_asm_conversions(tree exp) {
  while (exp &&
         (TREE_CODE(exp) == NOP_EXPR || TREE_CODE(exp) == CONVERT_EXPR ||
          TREE_CODE(exp) == NON_LVALUE_EXPR) &&
         TREE_TYPE(exp) && TREE_OPERAND(exp, 0) && TREE_TYPE(TREE_OPERAND(exp, 0)) &&
         TYPE_MODE(TREE_TYPE(exp)) == TYPE_MODE(TREE_TYPE(TREE_OPERAND(exp, 0))))
    exp = TREE_OPERAND(exp, 0);
  return exp;
}

bool is_asm_string(tree exp) {
  if (!exp) return false;
  if (TREE_CODE(exp) == STRING_CST) return true;
  return TREE_CODE(exp) == ADDR_EXPR && TREE_OPERAND(exp, 0) &&
         TREE_CODE(TREE_OPERAND(exp, 0)) == STRING_CST;
}

// lookup_label makes the label if it is new, so its address may be taken before its definition.
// Outside a function it reports an error and returns null, and a null pointer constant stands in.
// Setting TREE_USED keeps -Wunused quiet about a label reached only through its address.
tree label_address(tree name) {
  tree label = lookup_label(name);
  if (pedantic) pedwarn("ANSI C forbids `&&'");
  if (!label) return null_pointer_node;
  TREE_USED(label) = 1;
  tree result = build1(ADDR_EXPR, ptr_type_node, label);
  TREE_CONSTANT(result) = 1;
  return result;
}

tree constructor_expression(tree type) {
  tree result = pop_init_level(0);
  finish_init();
  if (pedantic) pedwarn("ANSI C forbids constructor expressions");
  // An array type written without a bound takes its size from the finished initializer: (int[]){1,
  // 2, 3} gets three elements.
  if (type && TREE_CODE(type) == ARRAY_TYPE && TYPE_SIZE(type) == nullptr) {
    int failure = complete_array_type(type, result, 1);
    if (failure) do_abort();
  }
  return result;
}

// The tree for the identifier ID used in an expression (its declaration is
// lastiddecl): an undeclared name followed by `(' is implicitly declared
// as a function; other undeclared names are reported once per function and
// give error_mark_node.  A built-in used before its declaration is warned
// about (and its type made to return int when called).  Marks the
// declaration used; an enumeration constant gives its value.
tree identifier_value(tree id) {
  tree decl = lastiddecl;
  if (!decl || decl == error_mark_node) {
    // The value -2 means that no look-ahead has been read yet. The next token is needed here,
    // since only a following parenthesis permits an implicit declaration.
    if (yychar == -2) yychar = yylex();
    if (yychar == '(') {
      tree fn = implicitly_declare(id);
      if (fn) {
        assemble_external(fn);
        TREE_USED(fn) = 1;
      }
      return fn;
    }
    if (!current_function_decl) {
      error("`%s' undeclared here (not in a function)", IDENTIFIER_POINTER(id));
      return error_mark_node;
    }
    // The report is skipped only if both marks set below are present for this same function. The
    // first use of x in f reports and sets them, a second use in f is silent, and a use in g finds
    // another locus and reports again.
    if (IDENTIFIER_GLOBAL_VALUE(id) != error_mark_node ||
        IDENTIFIER_ERROR_LOCUS(id) != current_function_decl) {
      error("`%s' undeclared (first use this function)", IDENTIFIER_POINTER(id));
      if (!undeclared_variable_notice) {
        error("(Each undeclared identifier is reported only once");
        error("for each function it appears in.)");
        undeclared_variable_notice = 1;
      }
    }
    IDENTIFIER_GLOBAL_VALUE(id) = error_mark_node;
    IDENTIFIER_ERROR_LOCUS(id) = current_function_decl;
    return error_mark_node;
  }
  if (TREE_TYPE(decl) == error_mark_node) return error_mark_node;
  if (C_DECL_ANTICIPATED(decl)) {
    // Cleared at the first use, so the checks on an undeclared built-in run once for each
    // declaration.
    C_DECL_ANTICIPATED(decl) = 0;
    if (yychar == -2) yychar = yylex();
    if (yychar == '(') {
      if (TREE_CODE(decl) != FUNCTION_DECL) {
        error("`%s' implicitly declared as function", IDENTIFIER_POINTER(DECL_NAME(decl)));
      } else {
        tree return_type = TREE_TYPE(TREE_TYPE(decl));
        if (TYPE_MODE(return_type) != TYPE_MODE(integer_type_node) &&
            TREE_CODE(return_type) != VOID_TYPE)
          pedwarn("type mismatch in implicit declaration for built-in function `%s'",
                  IDENTIFIER_POINTER(DECL_NAME(decl)));
        // A void built-in escapes the mismatch warning above, but its type is rebuilt to return
        // int with the same argument types, as an implicit declaration would have it.
        if (TREE_CODE(return_type) == VOID_TYPE)
          TREE_TYPE(decl) =
              build_function_type(integer_type_node, TYPE_ARG_TYPES(TREE_TYPE(decl)));
      }
    } else {
      pedwarn("built-in function `%s' used without declaration",
              IDENTIFIER_POINTER(DECL_NAME(decl)));
    }
  }
  assemble_external(decl);
  TREE_USED(decl) = 1;
  if (TREE_CODE(decl) == CONST_DECL) {
    tree value = DECL_INITIAL(decl);
    // The wrapper gives each use a node of its own, leaving the value stored in the CONST_DECL
    // untouched.
    tree result = build1(NOP_EXPR, TREE_TYPE(value), value);
    TREE_CONSTANT(result) = 1;
    return result;
  }
  return decl;
}

tree statement_expression(tree rtl_exp, tree block) {
  if (pedantic) pedwarn("ANSI C forbids braced-groups within expressions");
  pop_iterator_stack();
  pop_label_level();
  tree r = expand_end_stmt_expr(rtl_exp);
  // Marked so that the statements inside aren't dropped when the value of the expression goes
  // unused.
  if (r) TREE_SIDE_EFFECTS(r) = 1;
  if (block && TREE_CODE(block) == BLOCK) {
    tree result = build(BIND_EXPR, r ? TREE_TYPE(r) : nullptr, nullptr, r, block);
    // The BIND_EXPR now carries the block, so it is taken off the current level's list; otherwise
    // it would be in the tree twice.
    delete_block(block);
    return result;
  }
  return block;
}

// Returns 1 only when a loop was really started; each rejected operand gives an error and 0.
int iterator_loop_start(tree primary) {
  if (!primary || TREE_CODE(primary) != VAR_DECL) {
    error("invalid `for (ITERATOR)' syntax");
    return 0;
  }
  if (!ITERATOR_P(primary)) {
    error("`%s' is not an iterator", IDENTIFIER_POINTER(DECL_NAME(primary)));
    return 0;
  }
  if (ITERATOR_BOUND_P(primary)) {
    error("`for (%s)' inside expansion of same iterator", IDENTIFIER_POINTER(DECL_NAME(primary)));
    return 0;
  }
  iterator_for_loop_start(primary);
  return 1;
}

// A bad value has been dealt with by check_case_value and skips the push, yet it still counts as a
// statement. The result of the push selects the message, and duplicate is meaningful only for
// result 2.
void case_label(tree low, tree high, int range) {
  tree value = check_case_value(low);
  tree last = range ? check_case_value(high) : nullptr;
  tree label = build_decl(LABEL_DECL, nullptr, nullptr);
  stmt_count++;
  if (value != error_mark_node && (!range || last != error_mark_node)) {
    tree duplicate = nullptr;
    int success = range ? pushcase_range(value, last, convert_and_check, label, &duplicate)
                        : pushcase(value, convert_and_check, label, &duplicate);
    switch (success) {
      case 1: error("case label not within a switch statement"); break;
      case 2:
        error("duplicate case value");
        error_with_decl(duplicate, "this is the first entry for that value");
        break;
      case 3: warning("case value out of range"); break;
      case 4:
        // Only a range can be empty, as in case 5 ... 2, so a single value gets no message here.
        if (range) warning("empty case range");
        break;
      case 5: error("case label within scope of cleanup or variable array"); break;
      default: break;
    }
  }
  position_after_white_space();
}

// The null value and null converter are what tell pushcase that this is the default label.
void default_label() {
  tree label = build_decl(LABEL_DECL, nullptr, nullptr);
  tree duplicate = nullptr;
  int success = pushcase(nullptr, nullptr, label, &duplicate);
  stmt_count++;
  if (success == 1) {
    error("default label not within a switch statement");
  } else if (success == 2) {
    error("multiple default labels in one switch");
    error_with_decl(duplicate, "this is the first default label");
  }
  position_after_white_space();
}

// push_parm_decl takes this nest apart again: the purpose pairs specifiers with declarator, the
// value pairs prefix attributes with the parameter's own. Both sides must change together.
tree build_parm(tree declarator, tree attributes) {
  return build_tree_list(build_tree_list(current_declspecs, declarator),
                         build_tree_list(prefix_attributes, attributes));
}

}  // namespace compiler

namespace compiler {

// Separate records keep a string chain grown inside a structure from disturbing the record of the
// member chain.
chain_end member_chain_end;
chain_end declarator_chain_end;
chain_end string_chain_end;

tree start_chain(chain_end &end, tree chain) {
  end.head = chain;
  end.tail = chain;
  while (end.tail && TREE_CHAIN(end.tail)) end.tail = TREE_CHAIN(end.tail);
  return chain;
}

// Appending c-d to a-b links b to c, walks only c and d, and records d as the tail. If either part
// is empty, the other is returned.
tree append_chain(chain_end &end, tree chain, tree more) {
  if (!chain) return start_chain(end, more);
  if (!more) return chain;
  // Another chain was grown in between, so the record is reset to this chain's head and the loop
  // below finds its end.
  if (chain != end.head || !end.tail) {
    end.head = chain;
    end.tail = chain;
  }
  tree last = end.tail;
  while (TREE_CHAIN(last)) last = TREE_CHAIN(last);
  TREE_CHAIN(last) = more;
  tree t = more;
  // The link is already made, so if more shares its end with the chain, this walk meets last again
  // and aborts instead of running forever.
  for (;; t = TREE_CHAIN(t)) {
    if (t == last) std::abort();  // the two chains would form a loop
    if (!TREE_CHAIN(t)) break;
  }
  end.tail = t;
  return chain;
}

// The compiler core's entry to the parser.
int yyparse() { return c_syntax::yyparse(); }

}  // namespace compiler
