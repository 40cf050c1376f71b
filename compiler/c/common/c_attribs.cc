// Declaration attributes: the table of the attributes this front end knows
// and their effects on declarations and types.
#include <cstdio>
#include <cstring>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/rtl.h"
#include "compiler/core/utils.h"
#include "compiler/target/i386.h"
#include "compiler/output/varasm.h"

namespace compiler {

namespace {

// Turns the attribute lists parsed from source into flags, types and layout on declaration and
// type nodes. decl_attributes is the entry point: it fills the name table on first use, then looks
// up each attribute, checks that it may apply to the node and has a permitted number of arguments,
// and dispatches on the id. Simple attributes are handled in its switch, while those with
// arguments go to the apply_ helpers, which rely on the argument count having been checked and
// print their own diagnostics. Names missing from the table are offered to the target before being
// warned about.
enum attribute_id {
  A_PACKED = 0,
  A_NOCOMMON = 1,
  A_NORETURN = 2,
  A_CONST = 3,
  A_T_UNION = 4,
  A_CONSTRUCTOR = 5,
  A_DESTRUCTOR = 6,
  A_MODE = 7,
  A_SECTION = 8,
  A_ALIGNED = 9,
  A_UNUSED = 10,
  A_FORMAT = 11,
  A_WEAK = 12,
  A_ALIAS = 13,
};

// Peels conversion nodes from the outside in, so that a constant written with a cast is still
// recognised as an INTEGER_CST by the callers' checks.
tree strip_wrappers(tree t) {
  while (TREE_CODE(t) == NOP_EXPR || TREE_CODE(t) == CONVERT_EXPR || TREE_CODE(t) == NON_LVALUE_EXPR)
    t = TREE_OPERAND(t, 0);
  return t;
}

bool pointer_to_function(tree type) {
  return type && TREE_CODE(type) == POINTER_TYPE && TREE_CODE(TREE_TYPE(type)) == FUNCTION_TYPE;
}

}  // namespace

// Each add_attribute call takes two slots without checking the bound, so 50 slots allow 25 calls;
// init_attributes makes 15 and fills 30.
attribute_table_entry attrtab[50];
// The next free slot, and also the sign that the table has been built: decl_attributes calls
// init_attributes only while this is 0.
int attrtab_idx;
tree static_ctors;
tree static_dtors;

// Enters the attribute twice under one id, as given and with surrounding underscores, so "packed"
// also answers to "__packed__". MIN_LEN and MAX_LEN bound the number of arguments, not the length
// of the name. A nonzero DECL_REQ makes decl_attributes refuse the attribute on a bare type.
void add_attribute(int id, const char *string, int min_len, int max_len, int decl_req) {
  char buf[100];
  attrtab[attrtab_idx].id = id;
  attrtab[attrtab_idx].name = get_identifier(string);
  attrtab[attrtab_idx].min = min_len;
  attrtab[attrtab_idx].max = max_len;
  attrtab[attrtab_idx++].decl_req = decl_req;
  std::snprintf(buf, sizeof buf, "__%s__", string);
  attrtab[attrtab_idx].id = id;
  attrtab[attrtab_idx].name = get_identifier(buf);
  attrtab[attrtab_idx].min = min_len;
  attrtab[attrtab_idx].max = max_len;
  attrtab[attrtab_idx++].decl_req = decl_req;
}

// Several names may share an id, as "volatile" does with "noreturn". Only packed,
// transparent_union and aligned pass 0 for decl_req, so only their handlers can meet a null decl.
void init_attributes() {
  add_attribute(A_PACKED, "packed", 0, 0, 0);
  add_attribute(A_NOCOMMON, "nocommon", 0, 0, 1);
  add_attribute(A_NORETURN, "noreturn", 0, 0, 1);
  add_attribute(A_NORETURN, "volatile", 0, 0, 1);
  add_attribute(A_UNUSED, "unused", 0, 0, 1);
  add_attribute(A_CONST, "const", 0, 0, 1);
  add_attribute(A_T_UNION, "transparent_union", 0, 0, 0);
  add_attribute(A_CONSTRUCTOR, "constructor", 0, 0, 1);
  add_attribute(A_DESTRUCTOR, "destructor", 0, 0, 1);
  add_attribute(A_MODE, "mode", 1, 1, 1);
  add_attribute(A_SECTION, "section", 1, 1, 1);
  add_attribute(A_ALIGNED, "aligned", 0, 1, 0);
  add_attribute(A_FORMAT, "format", 3, 3, 1);
  add_attribute(A_WEAK, "weak", 0, 0, 1);
  add_attribute(A_ALIAS, "alias", 1, 1, 1);
}

namespace {

// Applies the attribute mode (ARGS: the mode's name, byte, word, pointer or
// a machine mode, with or without surrounding __) to the object declaration
// DECL of TYPE: gives it the integer or floating type of that mode (keeping
// the signedness) and lays it out again.  A function or a malformed
// argument is warned about and ignored; an unknown mode or one with no type
// is an error.
void apply_mode(tree decl, tree type, tree args) {
  tree arg = TREE_VALUE(args);
  // Only an object's declaration has a size to lay out again; a function
  // (or anything else) keeps its type.
  tree_code code = TREE_CODE(decl);
  bool object = code == VAR_DECL || code == PARM_DECL || code == FIELD_DECL || code == TYPE_DECL ||
                code == RESULT_DECL;
  if (!arg || TREE_CODE(arg) != IDENTIFIER_NODE || !object) {
    warning("`%s' attribute ignored", "mode");
    return;
  }
  const char *p = IDENTIFIER_POINTER(arg);
  int len = static_cast<int>(std::strlen(p));
  char buf[256];
  // The length must exceed 4 so that something is left between the underscores: "__byte__" has 8
  // characters, of which the middle 4 are copied. A name too long for the buffer is looked up
  // unstripped.
  if (len > 4 && len < static_cast<int>(sizeof buf) && p[0] == '_' && p[1] == '_' && p[len - 1] == '_' &&
      p[len - 2] == '_') {
    std::memcpy(buf, p + 2, static_cast<size_t>(len - 4));
    buf[len - 4] = 0;
    p = buf;
  }
  int mode = -1;
  if (!std::strcmp(p, "byte"))
    mode = byte_mode;
  else if (!std::strcmp(p, "word"))
    mode = word_mode;
  else if (!std::strcmp(p, "pointer"))
    mode = ptr_mode;
  else
    for (int j = 0; j < static_cast<int>(MAX_MACHINE_MODE); j++)
      if (!std::strcmp(p, mode_name[j])) mode = j;
  // Rejects both -1, where no name matched, and mode number 0, even if its name was matched in the
  // table.
  if (mode <= 0) {
    error("unknown machine mode `%s'", p);
    return;
  }
  tree typefm = type_for_mode(static_cast<machine_mode>(mode), TREE_UNSIGNED(type));
  if (!typefm) {
    error("no data type for mode `%s'", p);
    return;
  }
  TREE_TYPE(decl) = typefm;
  // The old size belongs to the replaced type, so it is cleared before layout_decl works out the
  // new one.
  DECL_SIZE(decl) = nullptr;
  layout_decl(decl, 0);
}

void apply_section(tree decl, tree args) {
  tree arg = TREE_VALUE(args);
  if ((TREE_CODE(decl) != FUNCTION_DECL && TREE_CODE(decl) != VAR_DECL) || !arg ||
      TREE_CODE(arg) != STRING_CST) {
    error_with_decl(decl, "section attribute not allowed for `%s'");
    return;
  }
  // The test is on current_function_decl alone, so a static variable inside a function is refused
  // as well.
  if (TREE_CODE(decl) == VAR_DECL && current_function_decl) {
    error("section attribute cannot be specified for local variables");
    return;
  }
  // Repeating the same section name on a redeclaration is accepted; only a different string
  // conflicts.
  if (DECL_SECTION_NAME(decl) &&
      std::strcmp(TREE_STRING_POINTER(DECL_SECTION_NAME(decl)), TREE_STRING_POINTER(arg)) != 0) {
    error_with_decl(decl, "section of `%s' conflicts with previous declaration");
    return;
  }
  DECL_SECTION_NAME(decl) = arg;
}

// Without an argument the target's biggest alignment is used. The value is given in bytes and
// stored in bits, on the type for a type or typedef and on the declaration for a variable or
// field.
void apply_aligned(tree node, tree decl, tree type, int is_type, tree args) {
  tree align_expr = args ? TREE_VALUE(args)
                         : size_int(biggest_alignment_bytes());
  align_expr = strip_wrappers(align_expr);
  if (TREE_CODE(align_expr) != INTEGER_CST) {
    error("requested alignment is not a constant");
    return;
  }
  // Multiplying by 8 does not change whether the value is a power of 2, so the check can be made
  // in bits: 16 bytes gives 128 and passes, 12 gives 96 and is refused.
  unsigned align = TREE_INT_CST_LOW(align_expr) * 8;
  if (exact_log2_wide(align) == -1) {
    error("requested alignment is not a power of 2");
    return;
  }
  if (is_type) {
    // A typedef's type is read again from the declaration because a mode attribute earlier in the
    // list may have replaced it, leaving the TYPE passed in out of date.
    TYPE_ALIGN(decl && TREE_CODE(decl) == TYPE_DECL ? TREE_TYPE(decl) : type) = align;
  } else if (TREE_CODE(node) == VAR_DECL || TREE_CODE(node) == FIELD_DECL) {
    DECL_ALIGN(node) = static_cast<int>(align);
  } else {
    error_with_decl(node, "alignment may not be specified for `%s'");
  }
}

// Applies the attribute format (ARGS: printf or scanf, the number of the
// format parameter and of the first checked argument, 0 for none) to the
// function DECL: checks the numbers against its prototype (the format must
// be a char pointer, the checked arguments must be its "...") and records
// the function for -Wformat checking.  Errors leave it unrecorded.
void apply_format(tree decl, tree args) {
  if (TREE_CODE(decl) != FUNCTION_DECL) {
    error_with_decl(decl, "argument format specified for non-function `%s'");
    return;
  }
  tree format_type = TREE_VALUE(args);
  int is_scanf;
  const char *kind = format_type && TREE_CODE(format_type) == IDENTIFIER_NODE ? IDENTIFIER_POINTER(format_type) : "";
  if (!std::strcmp(kind, "printf") || !std::strcmp(kind, "__printf__"))
    is_scanf = 0;
  else if (!std::strcmp(kind, "scanf") || !std::strcmp(kind, "__scanf__"))
    is_scanf = 1;
  else {
    error_with_decl(decl, "unrecognized format specifier for `%s'");
    return;
  }
  tree format_num_expr = strip_wrappers(TREE_VALUE(TREE_CHAIN(args)));
  tree first_arg_num_expr = strip_wrappers(TREE_VALUE(TREE_CHAIN(TREE_CHAIN(args))));
  if (TREE_CODE(format_num_expr) != INTEGER_CST || TREE_CODE(first_arg_num_expr) != INTEGER_CST) {
    error("format string has non-constant operand number");
    return;
  }
  int format_num = static_cast<int>(TREE_INT_CST_LOW(format_num_expr));
  int first_arg_num = static_cast<int>(TREE_INT_CST_LOW(first_arg_num_expr));
  // Parameters are numbered from 1. A first argument of 0 means there are none to check, so it is
  // exempt from the ordering rule.
  if (first_arg_num != 0 && first_arg_num <= format_num) {
    error("format string arg follows the args to be formatted");
    return;
  }
  tree argument = TYPE_ARG_TYPES(TREE_TYPE(decl));
  // A function declared without a parameter list has nothing to compare with, so its numbers are
  // recorded after the ordering check alone.
  if (argument) {
    int arg_num = 1;
    // A format number of 0 or one beyond the last parameter never stops the walk in time; the list
    // runs out and the null is reported below.
    for (; argument && arg_num != format_num; ++arg_num) argument = TREE_CHAIN(argument);
    // The main variant is compared so that const char * is accepted as well as char *.
    if (!argument || TREE_CODE(TREE_VALUE(argument)) != POINTER_TYPE ||
        TYPE_MAIN_VARIANT(TREE_TYPE(TREE_VALUE(argument))) != char_type_node) {
      error("format string arg not a string type");
      return;
    }
    if (first_arg_num != 0) {
      // The arguments to check are the variable ones after the format.
      while (argument) {
        // Walks off the end of the named parameters, leaving arg_num one past the last. With two
        // named parameters before the "..." and the format second, arg_num goes from 2 to 3, so
        // only 3 is accepted as the first checked argument.
        argument = TREE_CHAIN(argument);
        arg_num++;
      }
      if (arg_num != first_arg_num) {
        error("args to be formatted is not ...");
        return;
      }
    }
  }
  record_function_format(DECL_NAME(decl), DECL_ASSEMBLER_NAME(decl), is_scanf, format_num, first_arg_num);
}

void apply_alias(tree decl, tree args) {
  // An alias stands in for a definition, so a function must have no body yet and a variable must
  // be declared extern.
  if ((TREE_CODE(decl) == FUNCTION_DECL && DECL_INITIAL(decl)) ||
      (TREE_CODE(decl) != FUNCTION_DECL && !DECL_EXTERNAL(decl))) {
    error_with_decl(decl, "`%s' defined both normally and as an alias");
    return;
  }
  if (decl_function_context(decl)) {
    warning("`%s' attribute ignored", "alias");
    return;
  }
  tree id = TREE_VALUE(args);
  if (!id || TREE_CODE(id) != STRING_CST) {
    // Only a string names the alias target.
    warning("`%s' attribute ignored", "alias");
    return;
  }
  id = get_identifier(TREE_STRING_POINTER(id));
  // Marks the declaration as defined from here on: a function gets a placeholder body and a
  // variable stops being external. A second alias attribute on it would then fail the check at the
  // top.
  if (TREE_CODE(decl) == FUNCTION_DECL)
    DECL_INITIAL(decl) = error_mark_node;
  else
    DECL_EXTERNAL(decl) = 0;
  assemble_alias(decl, id);
}

}  // namespace

// NODE is either a declaration or a bare type. For a type, decl stays null; a TYPE_DECL sets both
// decl and is_type.
void decl_attributes(tree node, tree attributes, tree prefix_attributes) {
  if (attrtab_idx == 0) init_attributes();

  tree decl, type;
  int is_type;
  if (TREE_CODE_CLASS(TREE_CODE(node)) == 'd') {
    decl = node;
    type = TREE_TYPE(decl);
    is_type = TREE_CODE(node) == TYPE_DECL;
  } else {
    decl = nullptr;
    type = node;
    is_type = 1;
  }

  // Prefix attributes are applied first, so where two set the same property, such as two aligned
  // attributes, the later one in the joined list wins.
  attributes = chainon(prefix_attributes, attributes);
  for (tree a = attributes; a; a = TREE_CHAIN(a)) {
    tree name = TREE_PURPOSE(a);
    tree args = TREE_VALUE(a);
    int i;
    // Comparing pointers is enough because get_identifier gives one node per spelling.
    for (i = 0; i < attrtab_idx; i++)
      if (attrtab[i].name == name) break;
    if (i == attrtab_idx) {
      if (!valid_machine_attribute(name, args, decl, type))
        warning("`%s' attribute directive ignored", IDENTIFIER_POINTER(name));
      continue;
    }
    if (attrtab[i].decl_req && !decl) {
      warning("`%s' attribute does not apply to types", IDENTIFIER_POINTER(name));
      continue;
    }
    // The helpers read their arguments without testing for a short list: apply_format, for
    // instance, follows the chain to a third element.
    int len = list_length(args);
    if (len < attrtab[i].min || len > attrtab[i].max) {
      error("wrong number of arguments specified for `%s' attribute", IDENTIFIER_POINTER(name));
      continue;
    }

    const char *text = IDENTIFIER_POINTER(name);
    bool ignored = false;
    switch (attrtab[i].id) {
      case A_PACKED:
        if (is_type)
          TYPE_PACKED(type) = 1;
        else if (TREE_CODE(decl) == FIELD_DECL)
          DECL_PACKED(decl) = 1;
        else
          ignored = true;
        break;
      case A_NOCOMMON:
        if (TREE_CODE(decl) == VAR_DECL)
          DECL_COMMON(decl) = 0;
        else
          ignored = true;
        break;
      case A_NORETURN:
        // On a pointer to function the flag goes on a variant of the pointed-to type, keeping its
        // const flag. The local type is updated too, so that a const attribute later in the list
        // builds on this result and both flags survive.
        if (TREE_CODE(decl) == FUNCTION_DECL)
          TREE_THIS_VOLATILE(decl) = 1;
        else if (pointer_to_function(type))
          TREE_TYPE(decl) = type = build_pointer_type(
              build_type_variant(TREE_TYPE(type), TREE_READONLY(TREE_TYPE(type)), 1));
        else
          ignored = true;
        break;
      case A_UNUSED:
        if (TREE_CODE(decl) == VAR_DECL || TREE_CODE(decl) == PARM_DECL || TREE_CODE(decl) == FUNCTION_DECL)
          TREE_USED(decl) = 1;
        else
          ignored = true;
        break;
      case A_CONST:
        if (TREE_CODE(decl) == FUNCTION_DECL)
          TREE_READONLY(decl) = 1;
        else if (pointer_to_function(type))
          TREE_TYPE(decl) = type = build_pointer_type(
              build_type_variant(TREE_TYPE(type), 1, TREE_THIS_VOLATILE(TREE_TYPE(type))));
        else
          ignored = true;
        break;
      case A_T_UNION:
        // A bare union type is marked without comparing modes. Through a typedef or parameter, the
        // union must have the same mode as its first field, and for a parameter the flag is set on
        // that declaration only, leaving other uses of the union alone.
        if (is_type && TREE_CODE(type) == UNION_TYPE &&
            (!decl || (TYPE_FIELDS(type) && TYPE_MODE(type) == DECL_MODE(TYPE_FIELDS(type)))))
          TYPE_TRANSPARENT_UNION(type) = 1;
        else if (decl && TREE_CODE(decl) == PARM_DECL && TREE_CODE(type) == UNION_TYPE &&
                 TYPE_FIELDS(type) && TYPE_MODE(type) == DECL_MODE(TYPE_FIELDS(type)))
          DECL_TRANSPARENT_UNION(decl) = 1;
        else
          ignored = true;
        break;
      case A_CONSTRUCTOR:
      case A_DESTRUCTOR:
        if (TREE_CODE(decl) == FUNCTION_DECL && TREE_CODE(type) == FUNCTION_TYPE &&
            !decl_function_context(decl)) {
          if (attrtab[i].id == A_CONSTRUCTOR)
            DECL_STATIC_CONSTRUCTOR(decl) = 1;
          else
            DECL_STATIC_DESTRUCTOR(decl) = 1;
          // Nothing in the source need call such a function, so it is marked as used here.
          TREE_USED(decl) = 1;
        } else {
          ignored = true;
        }
        break;
      case A_MODE:
        apply_mode(decl, type, args);
        break;
      case A_SECTION:
        apply_section(decl, args);
        break;
      case A_ALIGNED:
        apply_aligned(node, decl, type, is_type, args);
        break;
      case A_FORMAT:
        apply_format(decl, args);
        break;
      case A_WEAK:
        declare_weak(decl);
        break;
      case A_ALIAS:
        apply_alias(decl, args);
        break;
      default:
        break;
    }
    // Reached with ignored set only by the cases handled inline. The name is printed as the user
    // spelled it, underscores included.
    if (ignored) warning("`%s' attribute ignored", text);
  }
}

}  // namespace compiler
