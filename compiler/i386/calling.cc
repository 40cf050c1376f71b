// How arguments reach a called function (the stack, or with a register
// count ax, dx and cx), who removes them on return, and the function-type
// attributes that choose a convention.
#include <cstdint>
#include <cstdio>

#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"

namespace compiler {

namespace {

bool debug_arg() { return (target_flags & MASK_DEBUG_ARG) != 0; }

// A list of more words cannot be passed.
constexpr std::int64_t argument_words_limit = frame_size_limit / 4;

// The words of an argument of MODE and TYPE, counted wide enough for a
// size of 2 GB; 0 or less when its size is not known.
std::int64_t argument_words(machine_mode mode, tree type) {
  std::int64_t bytes = mode == BLKmode ? int_size_in_bytes(type) : GET_MODE_SIZE(mode);
  return (bytes + 3) / 4;
}

// A prototype whose parameter list does not end with void takes a
// variable number of arguments.
bool variadic_prototype_p(tree fntype) {
  tree args = TYPE_ARG_TYPES(fntype);
  if (!args) return false;
  while (TREE_CHAIN(args)) args = TREE_CHAIN(args);
  return TREE_VALUE(args) != void_type_node;
}

bool has_attribute(const char *name, tree fntype) {
  return lookup_attribute(name, TYPE_ATTRIBUTES(fntype)) != nullptr;
}

}  // namespace

void init_cumulative_args(CUMULATIVE_ARGS *cum, tree fntype, rtx libname) {
  static const CUMULATIVE_ARGS zero_cum = {0, 0, 0};
  if (debug_arg()) {
    std::fputs("\ninit_cumulative_args (", stderr);
    if (fntype)
      std::fprintf(stderr, "fntype code = %s, ret code = %s", tree_code_name[TREE_CODE(fntype)],
                   tree_code_name[TREE_CODE(TREE_TYPE(fntype))]);
    else
      std::fputs("no fntype", stderr);
    if (libname) std::fprintf(stderr, ", libname = %s", XSTR(libname, 0));
  }
  *cum = zero_cum;
  cum->nregs = i386_regparm;
  if (fntype) {
    if (tree attr = lookup_attribute("regparm", TYPE_ATTRIBUTES(fntype)))
      cum->nregs = static_cast<int>(TREE_INT_CST_LOW(TREE_VALUE(TREE_VALUE(attr))));
    if (cum->nregs && variadic_prototype_p(fntype)) cum->nregs = 0;
  }
  if (debug_arg()) std::fprintf(stderr, ", nregs=%d )\n", cum->nregs);
}

rtx function_arg(CUMULATIVE_ARGS *cum, machine_mode mode, tree type, int named) {
  std::int64_t words = argument_words(mode, type);
  rtx ret = nullptr;
  switch (mode) {
    case QImode:
    case HImode:
    case SImode:
    case DImode:
    case BLKmode:
      // With no registers left, even an argument of no words goes on the
      // stack; so does one whose size is not known or overflowed the
      // size type (negative).
      if (cum->nregs > 0 && words >= 0 && words <= cum->nregs) ret = gen_rtx(REG, mode, cum->next_regno);
      break;
    default:
      break;
  }
  if (debug_arg()) {
    std::fprintf(stderr, "function_arg( size=%d, words=%2d, nregs=%d, mode=%4s, named=%d", static_cast<int>(words), cum->words,
                 cum->nregs, GET_MODE_NAME(mode), named);
    if (ret)
      std::fprintf(stderr, ", reg=%%e%s", reg_names[REGNO(ret)]);
    else
      std::fputs(", stack", stderr);
    std::fputs(" )\n", stderr);
  }
  return ret;
}

void function_arg_advance(CUMULATIVE_ARGS *cum, machine_mode mode, tree type, int named) {
  std::int64_t wide = argument_words(mode, type);
  if (wide < 0) wide = 0;
  // An argument the list cannot hold is refused; it then takes no words,
  // for the compilation to go on.
  if (cum->words + wide > argument_words_limit) {
    report_frame_too_large();
    wide = 0;
  }
  int words = static_cast<int>(wide);
  if (debug_arg())
    std::fprintf(stderr, "function_adv( size=%d, words=%2d, nregs=%d, mode=%4s, named=%d )\n\n", words,
                 cum->words, cum->nregs, GET_MODE_NAME(mode), named);
  cum->words += words;
  cum->nregs -= words;
  cum->next_regno += words;
  if (cum->nregs <= 0) {
    cum->nregs = 0;
    cum->next_regno = 0;
  }
}

int function_arg_partial_nregs(CUMULATIVE_ARGS *, machine_mode, tree, int) { return 0; }

int dov_valid_type_attribute_p(tree node, tree, tree identifier, tree args) {
  tree_code code = TREE_CODE(node);
  if (code != FUNCTION_TYPE && code != FIELD_DECL && code != TYPE_DECL) return 0;
  if (is_attribute_p("stdcall", identifier) || is_attribute_p("cdecl", identifier) ||
      is_attribute_p("dovcall", identifier) || is_attribute_p("system", identifier))
    return args == nullptr;
  if (is_attribute_p("regparm", identifier)) {
    if (!args || TREE_CODE(args) != TREE_LIST || TREE_CHAIN(args)) return 0;
    tree value = TREE_VALUE(args);
    return value && TREE_CODE(value) == INTEGER_CST && TREE_INT_CST_HIGH(value) == 0 &&
           TREE_INT_CST_LOW(value) <= 3;
  }
  return 0;
}

int i386_comp_type_attributes(tree, tree) { return 1; }

int dov_return_pops_args(tree fundecl, tree funtype, int size) {
  if (TREE_CODE(funtype) == IDENTIFIER_NODE) return 0;
  bool fixed = !variadic_prototype_p(funtype);
  bool hidden_pointer_rule = false;
  if (fundecl && TREE_CODE_CLASS(TREE_CODE(fundecl)) == 'd') {
    if (has_attribute("cdecl", funtype)) return 0;
    if (has_attribute("stdcall", funtype) && fixed) return size;
    if (has_attribute("system", funtype) || has_attribute("dovcall", funtype))
      hidden_pointer_rule = true;
    else if (has_attribute("regparm", funtype))
      return fixed ? size : 0;
  }
  if (!hidden_pointer_rule && (target_flags & MASK_RTD) && fixed) return size;
  return aggregate_value_p(TREE_TYPE(funtype)) ? 4 : 0;
}

}  // namespace compiler
