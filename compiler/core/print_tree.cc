// The tree dump: a debugging aid that prints a node and the nodes it reaches
// as indented text.  A node met a second time, and nodes deep in the
// structure, are printed in the one-line short form.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

namespace {

// The nodes already printed by the current debug_tree, by address modulo 37.
struct printed_node {
  // Used only for its address, which is compared and never followed.
  tree node;
  // The next entry of the same bucket; new entries go in at the head.
  printed_node *next;
};
constexpr int PRINTED_BUCKETS = 37;
// Null except while debug_tree runs. A print_node called from elsewhere therefore keeps no record:
// repeated nodes are expanded again, and only the depth limits stop the recursion.
printed_node **printed_table;

// Addresses are printed in hexadecimal, pointer-wide.
void print_address(FILE *file, tree node) {
  std::fprintf(file, "%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(node)));
}

// A declaration's name hangs directly on it, while a type's name may be an identifier or a
// TYPE_DECL that carries one. Unnamed nodes add nothing to the line.
void print_name(FILE *file, tree node) {
  char kind = TREE_CODE_CLASS(TREE_CODE(node));
  if (kind == 'd') {
    if (DECL_NAME(node)) std::fprintf(file, " %s", IDENTIFIER_POINTER(DECL_NAME(node)));
  } else if (kind == 't') {
    tree name = TYPE_NAME(node);
    if (name) {
      if (TREE_CODE(name) == IDENTIFIER_NODE)
        std::fprintf(file, " %s", IDENTIFIER_POINTER(name));
      else if (TREE_CODE(name) == TYPE_DECL && DECL_NAME(name))
        std::fprintf(file, " %s", IDENTIFIER_POINTER(DECL_NAME(name)));
    }
  } else if (TREE_CODE(node) == IDENTIFIER_NODE) {
    std::fprintf(file, " %s", IDENTIFIER_POINTER(node));
  }
}

// Joins the two 32-bit halves of the constant. A high half of 0 prints the low half as unsigned; a
// high half of -1 means a small negative number, so low 0xFFFFFFFB prints as -5 through 0u - low.
// With high -1 and low 0 the magnitude does not fit in 32 bits, so that value goes to the
// hexadecimal form with the other wide ones.
void print_int_value(FILE *file, tree node) {
  unsigned int low = TREE_INT_CST_LOW(node);
  int high = TREE_INT_CST_HIGH(node);
  if (high == 0)
    std::fprintf(file, " %1u", low);
  else if (high == -1 && low != 0)
    std::fprintf(file, " -%1u", 0u - low);
  else
    std::fprintf(file, " 0x%x%08x", static_cast<unsigned int>(high), low);
}

// Infinity and NaN are sorted out first, so ereal_to_decimal only gets finite values here.
void print_real_value(FILE *file, tree node) {
  real_value d = TREE_REAL_CST(node);
  if (target_isinf(d)) {
    std::fprintf(file, " Inf");
  } else if (target_isnan(d)) {
    std::fprintf(file, " Nan");
  } else {
    char buffer[100];
    ereal_to_decimal(d, buffer);
    std::fprintf(file, " %s", buffer);
  }
}

// Whether the node was printed already in this dump; records it if not.
bool already_printed(tree node) {
  if (!printed_table) return false;
  // The remainder is always 0 to 36, a valid bucket; address 4096, for example, lands in bucket
  // 26.
  auto hash = static_cast<int>(reinterpret_cast<uintptr_t>(node) % PRINTED_BUCKETS);
  for (printed_node *b = printed_table[hash]; b; b = b->next)
    if (b->node == node) return true;
  // Entries are not freed one by one; the obfree in debug_tree drops them together with the table.
  // The node is recorded before its fields are printed, which is what ends the recursion when a
  // field leads back to it.
  auto *b = reinterpret_cast<printed_node *>(oballoc(sizeof(printed_node)));
  b->node = node;
  b->next = printed_table[hash];
  printed_table[hash] = b;
  return false;
}

// One flag to show: whether it is set, and its text, which brings its own leading blank so that
// the words can be written one after another.
struct flag_word {
  bool set;
  const char *word;
};

// The whole list is evaluated before the call, set flags or not. An accessor that is valid for
// only one tree code therefore needs its code test in front of it, inside the same entry, as
// print_decl does.
void print_flags(FILE *file, std::initializer_list<flag_word> flags) {
  for (const flag_word &f : flags)
    if (f.set) std::fputs(f.word, file);
}

// Follows the chain in full only from a node at column 4. The successor is then printed at column
// 8, where its own chain takes the brief form, so a long chain is not unrolled. A root at column 0
// also shows its successor briefly.
void print_chain(FILE *file, tree node, int indent) {
  if (indent == 4)
    print_node(file, "chain", TREE_CHAIN(node), indent + 4);
  else
    print_node_brief(file, "chain", TREE_CHAIN(node), indent + 4);
}

// The fields of declaration NODE in print_node's dump, at INDENT: its
// flags, mode, source position, size and alignment (a function's frame size
// or built-in code), bit position, context and origins, arguments, result
// and initial value, the front end's part, its RTL (or a parameter's
// incoming RTL, a function's saved insns) and the chain.
void print_decl(FILE *file, tree node, int indent) {
  tree_code code = TREE_CODE(node);
  print_flags(file, {
                        {DECL_IGNORED_P(node) != 0, " ignored"},
                        {DECL_ABSTRACT(node) != 0, " abstract"},
                        {DECL_IN_SYSTEM_HEADER(node) != 0, " in_system_header"},
                        {DECL_COMMON(node) != 0, " common"},
                        {DECL_EXTERNAL(node) != 0, " external"},
                        {DECL_REGISTER(node) != 0, " regdecl"},
                        {DECL_PACKED(node) != 0, " packed"},
                        {DECL_NONLOCAL(node) != 0, " nonlocal"},
                        {DECL_INLINE(node) != 0, " inline"},
                        {code == TYPE_DECL && TYPE_DECL_SUPPRESS_DEBUG(node), " suppress-debug"},
                        {code == FUNCTION_DECL && DECL_BUILT_IN(node), " built-in"},
                        {code == FUNCTION_DECL && DECL_BUILT_IN_NONANSI(node), " built-in-nonansi"},
                        {code == FIELD_DECL && DECL_BIT_FIELD(node), " bit-field"},
                        {code == LABEL_DECL && DECL_TOO_LATE(node), " too-late"},
                        {code == VAR_DECL && DECL_IN_TEXT_SECTION(node), " in-text-section"},
                        {DECL_VIRTUAL_P(node) != 0, " virtual"},
                        {DECL_DEFER_OUTPUT(node) != 0, " defer-output"},
                        {DECL_TRANSPARENT_UNION(node) != 0, " transparent-union"},
                        {DECL_LANG_FLAG_0(node) != 0, " decl_0"},
                        {DECL_LANG_FLAG_1(node) != 0, " decl_1"},
                        {DECL_LANG_FLAG_2(node) != 0, " decl_2"},
                        {DECL_LANG_FLAG_3(node) != 0, " decl_3"},
                        {DECL_LANG_FLAG_4(node) != 0, " decl_4"},
                        {DECL_LANG_FLAG_5(node) != 0, " decl_5"},
                        {DECL_LANG_FLAG_6(node) != 0, " decl_6"},
                        {DECL_LANG_FLAG_7(node) != 0, " decl_7"},
                    });
  std::fprintf(file, " %s", GET_MODE_NAME(static_cast<machine_mode>(DECL_MODE(node))));
  std::fprintf(file, " file %s line %d", DECL_SOURCE_FILE(node), DECL_SOURCE_LINE(node));
  print_node(file, "size", DECL_SIZE(node), indent + 4);
  indent_to(file, indent + 3);
  // The first matching case wins: an inline function that is also built in shows its frame size
  // and not its built-in code.
  if (code != FUNCTION_DECL)
    std::fprintf(file, " align %d", DECL_ALIGN(node));
  else if (DECL_INLINE(node))
    std::fprintf(file, " frame_size %d", DECL_FRAME_SIZE(node));
  else if (DECL_BUILT_IN(node))
    std::fprintf(file, " built-in code %d", DECL_FUNCTION_CODE(node));
  if (code == FIELD_DECL) print_node(file, "bitpos", DECL_FIELD_BITPOS(node), indent + 4);
  // Links that lead outwards or to related declarations are kept brief, so that dumping one
  // declaration does not pull in its surroundings.
  print_node_brief(file, "context", DECL_CONTEXT(node), indent + 4);
  print_node_brief(file, "machine_attributes", DECL_MACHINE_ATTRIBUTES(node), indent + 4);
  print_node_brief(file, "abstract_origin", DECL_ABSTRACT_ORIGIN(node), indent + 4);
  print_node(file, "arguments", DECL_ARGUMENTS(node), indent + 4);
  print_node(file, "result", DECL_RESULT(node), indent + 4);
  print_node_brief(file, "initial", DECL_INITIAL(node), indent + 4);
  print_lang_decl(file, node, indent);
  // The line break comes first because print_rtl begins writing at the current position.
  if (DECL_RTL(node)) {
    indent_to(file, indent + 4);
    print_rtl(file, DECL_RTL(node));
  }
  // For a function only the address of the saved instructions is written, not the chain itself,
  // which would swamp the dump.
  if (DECL_SAVED_INSNS(node)) {
    indent_to(file, indent + 4);
    if (code == PARM_DECL) {
      std::fprintf(file, "incoming-rtl ");
      print_rtl(file, DECL_INCOMING_RTL(node));
    } else if (code == FUNCTION_DECL) {
      std::fprintf(file, "saved-insns %lx",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(DECL_SAVED_INSNS(node))));
    }
  }
  print_chain(file, node, indent);
}

// The fields of type NODE in print_node's dump, at INDENT: its flags, mode,
// size and alignment, the fields of its code (domain, precision and range,
// fields, argument types), its context, the front end's part and the
// pointer, reference and chain links, briefly.
void print_type(FILE *file, tree node, int indent) {
  tree_code code = TREE_CODE(node);
  print_flags(file, {
                        {TYPE_NO_FORCE_BLK(node) != 0, " no-force-blk"},
                        {TYPE_STRING_FLAG(node) != 0, " string-flag"},
                        {TYPE_NEEDS_CONSTRUCTING(node) != 0, " needs-constructing"},
                        {TYPE_TRANSPARENT_UNION(node) != 0, " transparent-union"},
                        {TYPE_PACKED(node) != 0, " packed"},
                        {TYPE_LANG_FLAG_0(node) != 0, " type_0"},
                        {TYPE_LANG_FLAG_1(node) != 0, " type_1"},
                        {TYPE_LANG_FLAG_2(node) != 0, " type_2"},
                        {TYPE_LANG_FLAG_3(node) != 0, " type_3"},
                        {TYPE_LANG_FLAG_4(node) != 0, " type_4"},
                        {TYPE_LANG_FLAG_5(node) != 0, " type_5"},
                        {TYPE_LANG_FLAG_6(node) != 0, " type_6"},
                    });
  std::fprintf(file, " %s", GET_MODE_NAME(static_cast<machine_mode>(TYPE_MODE(node))));
  print_node(file, "size", TYPE_SIZE(node), indent + 4);
  indent_to(file, indent + 3);
  std::fprintf(file, " align %u", TYPE_ALIGN(node));
  std::fprintf(file, " symtab %d", TYPE_SYMTAB_ADDRESS(node));
  print_node(file, "attributes", TYPE_ATTRIBUTES(node), indent + 4);

  // Only the fields that have a meaning for this kind of type are read; codes not listed add
  // nothing here.
  switch (code) {
    case ARRAY_TYPE:
    case SET_TYPE:
      print_node(file, "domain", TYPE_DOMAIN(node), indent + 4);
      break;
    case INTEGER_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
    case ENUMERAL_TYPE:
      std::fprintf(file, " precision %u", TYPE_PRECISION(node));
      print_node(file, "min", TYPE_MIN_VALUE(node), indent + 4);
      print_node(file, "max", TYPE_MAX_VALUE(node), indent + 4);
      // Enumerations share the precision and bounds of the integer types and add their list of
      // values.
      if (code == ENUMERAL_TYPE) print_node(file, "values", TYPE_VALUES(node), indent + 4);
      break;
    case REAL_TYPE:
      std::fprintf(file, " precision %u", TYPE_PRECISION(node));
      break;
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      print_node(file, "fields", TYPE_FIELDS(node), indent + 4);
      break;
    case FUNCTION_TYPE:
    case METHOD_TYPE:
      if (TYPE_METHOD_BASETYPE(node))
        print_node_brief(file, "method basetype", TYPE_METHOD_BASETYPE(node), indent + 4);
      print_node(file, "arg-types", TYPE_ARG_TYPES(node), indent + 4);
      break;
    default:
      break;
  }
  // These links go out brief, since types refer to each other through pointers, references and
  // contexts, and full nodes would spread over much of the type graph.
  if (TYPE_CONTEXT(node)) print_node_brief(file, "context", TYPE_CONTEXT(node), indent + 4);
  print_lang_type(file, node, indent);
  if (TYPE_POINTER_TO(node) || TREE_CHAIN(node)) indent_to(file, indent + 3);
  print_node_brief(file, "pointer_to_this", TYPE_POINTER_TO(node), indent + 4);
  print_node_brief(file, "reference_to_this", TYPE_REFERENCE_TO(node), indent + 4);
  print_node_brief(file, "chain", TREE_CHAIN(node), indent + 4);
}

// Operands below first_rtl_op are trees and are printed as numbered nested nodes. From that index
// on, the slots hold RTL and must go to print_rtl instead.
void print_expression(FILE *file, tree node, int indent) {
  tree_code code = TREE_CODE(node);
  int len = tree_code_length[code];
  int first_rtl = first_rtl_op(code);
  for (int i = 0; i < len; i++) {
    if (i < first_rtl) {
      char label[20];
      std::snprintf(label, sizeof label, "arg %d", i);
      print_node(file, label, TREE_OPERAND(node, i), indent + 4);
    } else {
      indent_to(file, indent + 4);
      std::fprintf(file, "rtl %d ", i);
      // The slot has the type of a tree but holds an rtx, so its storage is read as one; passing
      // it to print_node would interpret RTL as a tree node.
      rtx r = *reinterpret_cast<rtx *>(&TREE_OPERAND(node, i));
      if (r)
        print_rtl(file, r);
      else
        std::fprintf(file, "(nil)");
      std::fprintf(file, "\n");
    }
  }
}

// The fields of a constant or of any other node that is neither a
// declaration, a type, a block nor an expression, in print_node's dump at
// INDENT: the value of an integer, real, complex or string constant, an
// identifier's front-end part, the parts of an OP_IDENTIFIER, TREE_LIST or
// TREE_VEC.
void print_constant_or_other(FILE *file, tree node, int indent) {
  // Picks the fields by exact code, because the codes that arrive here share no common layout. A
  // code that is not listed has only the common part that print_node has already written.
  switch (TREE_CODE(node)) {
    case INTEGER_CST:
      if (TREE_CONSTANT_OVERFLOW(node)) std::fprintf(file, " overflow");
      print_int_value(file, node);
      break;
    case REAL_CST:
      if (TREE_OVERFLOW(node)) std::fprintf(file, " overflow");
      print_real_value(file, node);
      break;
    case COMPLEX_CST:
      print_node(file, "real", TREE_REALPART(node), indent + 4);
      print_node(file, "imag", TREE_IMAGPART(node), indent + 4);
      break;
    case STRING_CST:
      std::fprintf(file, " \"%s\"", TREE_STRING_POINTER(node));
      // Strings can be chained, so the successor is shown under the same column rule as for
      // declarations.
      print_chain(file, node, indent);
      break;
    case IDENTIFIER_NODE:
      print_lang_identifier(file, node, indent);
      break;
    case OP_IDENTIFIER:
      print_node(file, "op1", TREE_PURPOSE(node), indent + 4);
      print_node(file, "op2", TREE_VALUE(node), indent + 4);
      break;
    case TREE_LIST:
      print_node(file, "purpose", TREE_PURPOSE(node), indent + 4);
      print_node(file, "value", TREE_VALUE(node), indent + 4);
      // Every link goes four columns deeper, so the depth limit also bounds the list. With the
      // head at column 0, the entries at 0, 4 and so on up to 24 are printed in full, seven in
      // all, and the eighth is brief at column 28.
      print_node(file, "chain", TREE_CHAIN(node), indent + 4);
      break;
    case TREE_VEC:
      for (int i = 0; i < TREE_VEC_LENGTH(node); i++) {
        // Empty slots are skipped, but the labels keep the real index, so a gap in the numbers
        // marks a null element.
        if (!TREE_VEC_ELT(node, i)) continue;
        char label[20];
        std::snprintf(label, sizeof label, "elt %d", i);
        indent_to(file, indent + 4);
        // The 0 suppresses the leading blank, as indent_to has already placed the cursor.
        print_node_brief(file, label, TREE_VEC_ELT(node, i), 0);
      }
      break;
    default:
      break;
  }
}

}  // namespace

// For a column of 0 or less it writes nothing, not even the newline, so the root node of a dump
// starts on the current line.
void indent_to(FILE *file, int column) {
  if (column <= 0) return;
  std::fputc('\n', file);
  for (int i = 0; i < column; i++) std::fputc(' ', file);
}

// Writes the node on the current line and follows none of its links, so it always ends, even on
// cyclic structures. The indent only decides whether a separating blank comes first. A null node
// prints nothing, which lets callers pass optional links unchecked.
void print_node_brief(FILE *file, const char *prefix, tree node, int indent) {
  if (!node) return;
  if (indent > 0) std::fputc(' ', file);
  std::fprintf(file, "%s <%s ", prefix, tree_code_name[TREE_CODE(node)]);
  print_address(file, node);
  print_name(file, node);
  // Numeric constants show their value even in the short form, since the address alone would say
  // little.
  if (TREE_CODE(node) == INTEGER_CST) {
    if (TREE_CONSTANT_OVERFLOW(node)) std::fprintf(file, " overflow");
    print_int_value(file, node);
  } else if (TREE_CODE(node) == REAL_CST) {
    if (TREE_OVERFLOW(node)) std::fprintf(file, " overflow");
    print_real_value(file, node);
  }
  std::fprintf(file, ">");
}

// Writes NODE to FILE as the tree dumps show it, on a new line at INDENT
// after PREFIX: its code, address, name, type, obstack and flags, then the
// fields of its kind, each operand or field a nested print_node. A node
// already printed, an error mark, or one too deep (past 24 columns, past 8
// for types and declarations) is printed briefly instead; null prints
// nothing.
void print_node(FILE *file, const char *prefix, tree node, int indent) {
  if (!node) return;
  tree_code code = TREE_CODE(node);
  char kind = TREE_CODE_CLASS(code);

  // The already_printed test has to come last because it also records the node. A node cut off for
  // its depth or as an error mark is thus not recorded, and can still be printed in full if it
  // turns up again nearer the root.
  if (indent > 24 || (indent > 8 && (kind == 't' || kind == 'd')) || code == ERROR_MARK ||
      already_printed(node)) {
    print_node_brief(file, prefix, node, indent);
    return;
  }

  indent_to(file, indent);
  std::fprintf(file, "%s <%s ", prefix, tree_code_name[code]);
  print_address(file, node);
  print_name(file, node);

  if (code == INTEGER_CST) {
    // Constants are frequent operands, so their type is shown only near the root, and then
    // briefly; the obstack line is left out for them.
    if (indent <= 4) print_node_brief(file, "type", TREE_TYPE(node), indent + 4);
  } else {
    print_node(file, "type", TREE_TYPE(node), indent + 4);
    if (TREE_TYPE(node)) indent_to(file, indent + 3);
    print_obstack_name(node, file, "");
    indent_to(file, indent + 3);
  }

  // Compares where the node really lives with what its flag claims, and reports a mismatch in
  // either direction. The flag is converted to int so that both sides are plain numbers.
  if (object_permanent_p(node) != static_cast<int>(TREE_PERMANENT(node))) {
    std::fputs(TREE_PERMANENT(node) ? " !!permanent object in non-permanent obstack!!"
                                    : " !!non-permanent object in permanent obstack!!",
               file);
    indent_to(file, indent + 3);
  }

  print_flags(file, {
                        {TREE_SIDE_EFFECTS(node) != 0, " side-effects"},
                        {TREE_READONLY(node) != 0, " readonly"},
                        {TREE_CONSTANT(node) != 0, " constant"},
                        {TREE_ADDRESSABLE(node) != 0, " addressable"},
                        {TREE_THIS_VOLATILE(node) != 0, " volatile"},
                        {TREE_UNSIGNED(node) != 0, " unsigned"},
                        {TREE_ASM_WRITTEN(node) != 0, " asm_written"},
                        {TREE_USED(node) != 0, " used"},
                        {TREE_RAISES(node) != 0, " raises"},
                        {TREE_PERMANENT(node) != 0, " permanent"},
                        {TREE_PUBLIC(node) != 0, " public"},
                        {TREE_STATIC(node) != 0, " static"},
                        {TREE_LANG_FLAG_0(node) != 0, " tree_0"},
                        {TREE_LANG_FLAG_1(node) != 0, " tree_1"},
                        {TREE_LANG_FLAG_2(node) != 0, " tree_2"},
                        {TREE_LANG_FLAG_3(node) != 0, " tree_3"},
                        {TREE_LANG_FLAG_4(node) != 0, " tree_4"},
                        {TREE_LANG_FLAG_5(node) != 0, " tree_5"},
                        {TREE_LANG_FLAG_6(node) != 0, " tree_6"},
                    });

  switch (kind) {
    case 'd':
      print_decl(file, node, indent);
      break;
    case 't':
      print_type(file, node, indent);
      break;
    case 'b':
      print_node(file, "vars", BLOCK_VARS(node), indent + 4);
      print_node(file, "tags", BLOCK_TYPE_TAGS(node), indent + 4);
      print_node(file, "supercontext", BLOCK_SUPERCONTEXT(node), indent + 4);
      print_node(file, "subblocks", BLOCK_SUBBLOCKS(node), indent + 4);
      print_node(file, "chain", BLOCK_CHAIN(node), indent + 4);
      print_node(file, "abstract_origin", BLOCK_ABSTRACT_ORIGIN(node), indent + 4);
      return;
    case 'e':
    case '<':
    case '1':
    case '2':
    case 'r':
    case 's':
      // The three operands of a BIND_EXPR have fixed roles, so they get names instead of the
      // numbered labels of print_expression.
      if (code == BIND_EXPR) {
        print_node(file, "vars", TREE_OPERAND(node, 0), indent + 4);
        print_node(file, "body", TREE_OPERAND(node, 1), indent + 4);
        print_node(file, "block", TREE_OPERAND(node, 2), indent + 4);
        return;
      }
      print_expression(file, node, indent);
      break;
    default:
      print_constant_or_other(file, node, indent);
      break;
  }
  std::fprintf(file, ">");
}

// Sets up the record of printed nodes for one dump from stderr's root call and tears it down
// afterwards. The empty allocation marks a position on the obstack, and obfree on that mark
// releases the table and all entries taken since. The pointer is reset before the release, so that
// a later print_node does not look into freed storage.
void debug_tree(tree node) {
  char *object = oballoc(0);
  printed_table = reinterpret_cast<printed_node **>(oballoc(PRINTED_BUCKETS * sizeof(printed_node *)));
  // The buckets must start out null, because already_printed walks each list until it meets a null
  // link.
  std::memset(printed_table, 0, PRINTED_BUCKETS * sizeof(printed_node *));
  print_node(stderr, "", node, 0);
  printed_table = nullptr;
  obfree(object);
  std::fputc('\n', stderr);
}

}  // namespace compiler
