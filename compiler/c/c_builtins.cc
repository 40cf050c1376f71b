// Start-up of the C declarations: the file-scope level, the standard type
// nodes, the names of the basic types, the common function types and the
// built-in functions. Everything made here is declared at source line 0,
// which marks it as predeclared for the merging of later declarations.
#include <initializer_list>
#include <string_view>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/function_state.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/output/output.h"

namespace compiler {

// Fills the global type nodes, constants and built-in function declarations that the scanners and
// the rest of the front end read. init_decl_processing opens the file-scope level and then runs
// make_standard_types before declare_builtins, because the function signatures are built from the
// type nodes. Types reach the symbol table through declare_type and functions through
// builtin_function, and both end in pushdecl, so a binding level must be open first. The order
// inside make_standard_types matters too, since later nodes are derived from earlier ones or
// looked up by names declared just before.
tree complex_integer_type_node;
tree complex_float_type_node;
tree complex_double_type_node;
tree complex_long_double_type_node;

namespace {

// A null name is allowed and pushes an unnamed TYPE_DECL, as the mode-sized integer types do.
void declare_type(tree name, tree type) { pushdecl(build_decl(TYPE_DECL, name, type)); }

void declare_type(const char *name, tree type) { declare_type(get_identifier(name), type); }

// The type a type name was declared with.
tree declared_type(const char *name) {
  // The name must already have a file-scope declaration, because the binding is dereferenced
  // without a check. Calls therefore have to follow the declare_type call for the same name.
  return TREE_TYPE(IDENTIFIER_GLOBAL_VALUE(get_identifier(name)));
}

// With a null name the type is made but not declared, and the caller declares it. That is how int
// gets its name from ridpointers.
tree make_integer_type(int precision, bool is_unsigned, const char *name) {
  tree type = is_unsigned ? make_unsigned_type(precision) : make_signed_type(precision);
  if (name) declare_type(name, type);
  return type;
}

// The component is stored before layout_type runs, since a complex type's size and mode come from
// its component.
tree make_complex_type(tree component, const char *name) {
  tree type = make_node(COMPLEX_TYPE);
  TREE_TYPE(type) = component;
  layout_type(type);
  declare_type(name, type);
  return type;
}

// Each argument list ends in a void entry of its own, so that it is closed.
tree list_end() { return tree_cons(nullptr, void_type_node, nullptr); }

// The closed list makes this a prototype, unlike build_function_type with a null list, which
// leaves the arguments unspecified. list_end reads void_type_node, so that node must exist by
// then.
tree function_type(tree result, std::initializer_list<tree> args) {
  return builtin_function_type(result, args, list_end);
}

// Makes the standard type nodes of the C front end and declares their names:
// the integer types (char's signedness by -fsigned-char), sizetype
// (int under -traditional, unsigned int otherwise), the mode-sized integer
// types, the floating and complex types (double as float under
// -fshort-double), wchar_t as long int, the constants zero, one and the null
// pointer, void, the string and array types, and the function types of the
// built-ins.  Writes the global type nodes; called once per compilation.
void make_standard_types() {
  integer_type_node = make_integer_type(32, false, nullptr);
  // The reserved words int, float, double and void take their identifiers from ridpointers, so
  // that table must be filled before this function runs.
  declare_type(ridpointers[RID_INT], integer_type_node);
  // Plain char is a node of its own, distinct from the signed char and unsigned char made below
  // even though its signedness matches one of them.
  char_type_node = flag_signed_char ? make_signed_type(8) : make_unsigned_type(8);
  declare_type("char", char_type_node);
  // long int has the same 32 bits as int but is a separate node, so the two remain different
  // types.
  long_integer_type_node = make_integer_type(32, false, "long int");
  unsigned_type_node = make_integer_type(32, true, "unsigned int");
  long_unsigned_type_node = make_integer_type(32, true, "long unsigned int");
  long_long_integer_type_node = make_integer_type(64, false, "long long int");
  long_long_unsigned_type_node = make_integer_type(64, true, "long long unsigned int");

  // The signed variant of unsigned int under -traditional is int.
  sizetype = flag_traditional ? declared_type("int") : declared_type("unsigned int");
  ptrdiff_type_node = declared_type("int");
  // These seven types were laid out before sizetype was chosen, so the type of their size
  // constants is filled in here. An integer type newly added above the choice of sizetype has to
  // join this list.
  for (tree type : {integer_type_node, char_type_node, unsigned_type_node, long_unsigned_type_node,
                    long_integer_type_node, long_long_integer_type_node,
                    long_long_unsigned_type_node})
    TREE_TYPE(TYPE_SIZE(type)) = sizetype;

  error_mark_node = make_node(ERROR_MARK);
  // The error node is its own type, so asking for the type of an erroneous expression yields the
  // error node again instead of null.
  TREE_TYPE(error_mark_node) = error_mark_node;

  short_integer_type_node = make_integer_type(16, false, "short int");
  short_unsigned_type_node = make_integer_type(16, true, "short unsigned int");
  signed_char_type_node = make_integer_type(8, false, "signed char");
  unsigned_char_type_node = make_integer_type(8, true, "unsigned char");

  intQI_type_node = make_signed_type(GET_MODE_BITSIZE(QImode));
  // The cast picks the overload taking a tree; a bare nullptr would fit the const char * overload
  // equally well and be ambiguous.
  declare_type(static_cast<tree>(nullptr), intQI_type_node);
  intHI_type_node = make_signed_type(GET_MODE_BITSIZE(HImode));
  declare_type(static_cast<tree>(nullptr), intHI_type_node);
  intSI_type_node = make_signed_type(GET_MODE_BITSIZE(SImode));
  declare_type(static_cast<tree>(nullptr), intSI_type_node);
  intDI_type_node = make_signed_type(GET_MODE_BITSIZE(DImode));
  declare_type(static_cast<tree>(nullptr), intDI_type_node);
  unsigned_intQI_type_node = make_unsigned_type(GET_MODE_BITSIZE(QImode));
  declare_type(static_cast<tree>(nullptr), unsigned_intQI_type_node);
  unsigned_intHI_type_node = make_unsigned_type(GET_MODE_BITSIZE(HImode));
  declare_type(static_cast<tree>(nullptr), unsigned_intHI_type_node);
  unsigned_intSI_type_node = make_unsigned_type(GET_MODE_BITSIZE(SImode));
  declare_type(static_cast<tree>(nullptr), unsigned_intSI_type_node);
  unsigned_intDI_type_node = make_unsigned_type(GET_MODE_BITSIZE(DImode));
  declare_type(static_cast<tree>(nullptr), unsigned_intDI_type_node);

  float_type_node = make_real_type(32);
  declare_type(ridpointers[RID_FLOAT], float_type_node);
  // Under -fshort-double double has the 32 bits of float but is still a separate node. long double
  // keeps its 96 bits either way.
  double_type_node = make_real_type(flag_short_double ? 32 : 64);
  declare_type(ridpointers[RID_DOUBLE], double_type_node);
  long_double_type_node = make_real_type(96);
  declare_type("long double", long_double_type_node);

  complex_integer_type_node = make_complex_type(integer_type_node, "complex int");
  complex_float_type_node = make_complex_type(float_type_node, "complex float");
  // The component is the double node made above, so complex double follows -fshort-double as well.
  complex_double_type_node = make_complex_type(double_type_node, "complex double");
  complex_long_double_type_node = make_complex_type(long_double_type_node, "complex long double");

  // wchar_t is long int: its signed variant is itself, its unsigned one
  // long unsigned int.
  wchar_type_node = declared_type("long int");
  signed_wchar_type_node = long_integer_type_node;
  unsigned_wchar_type_node = long_unsigned_type_node;

  integer_zero_node = typed_int_constant(0, integer_type_node);
  integer_one_node = typed_int_constant(1, integer_type_node);
  // Truth values are plain int here: the three boolean nodes are aliases of the int nodes, not
  // copies, so a change to one shows in the other.
  boolean_type_node = integer_type_node;
  boolean_true_node = integer_one_node;
  boolean_false_node = integer_zero_node;
  // The same values as the int constants, but typed as sizetype, which is why they come after its
  // choice: int under -traditional, unsigned int otherwise.
  size_zero_node = typed_int_constant(0, sizetype);
  size_one_node = typed_int_constant(1, sizetype);

  void_type_node = make_node(VOID_TYPE);
  layout_type(void_type_node);
  // Set after layout_type so that the layout cannot replace it. The unit is bits, so void is
  // aligned to one byte.
  TYPE_ALIGN(void_type_node) = 8;
  declare_type(ridpointers[RID_VOID], void_type_node);

  // The null pointer is an integer constant 0 whose type is void *, so void_type_node has to be
  // complete before this point.
  null_pointer_node = typed_int_constant(0, build_pointer_type(void_type_node));
  layout_type(TREE_TYPE(null_pointer_node));

  string_type_node = build_pointer_type(char_type_node);
  // The arguments 1, 0 ask for the const, non-volatile variant; plain char itself is left
  // unchanged.
  const_string_type_node = build_pointer_type(build_type_variant(char_type_node, 1, 0));

  // The domain is given by its highest index, so it runs from 0 to 200 and the arrays have 201
  // elements. scan_string gives char_array_type_node to a narrow literal of any length, so this
  // bound says nothing about the literal's real size.
  tree array_domain = build_index_type(typed_int_constant(200, integer_type_node));
  char_array_type_node = build_array_type(char_type_node, array_domain);
  int_array_type_node = build_array_type(integer_type_node, array_domain);
  wchar_array_type_node = build_array_type(wchar_type_node, array_domain);

  // The null argument list means an unprototyped function returning int, so calls are not checked
  // against parameter types.
  default_function_type = build_function_type(integer_type_node, nullptr);
  ptr_type_node = build_pointer_type(void_type_node);
  const_ptr_type_node = build_pointer_type(build_type_variant(void_type_node, 1, 0));

  // Comes last because the shared signatures need the nodes above. declare_builtins then uses
  // them, for example int_ftype_int.
  make_builtin_function_types(list_end, true);
}

// One row of the table in declare_builtins, holding the arguments of one builtin_function call. A
// null library_name leaves the assembler name unset there.
struct builtin_entry {
  const char *name;
  tree type;
  int code;
  const char *library_name;
};

// Declares the built-in functions: the __builtin_ names always, their plain
// library names (abs, memcpy, strlen, sin...) unless -fno-builtin, alloca,
// ffs and _exit unless -fno-builtin or -fno-nonansi-builtins, and abort and
// exit as functions that do not return.  The types depend on -traditional
// (strlen returning int, memcpy char *).
void declare_builtins() {
  tree strlen_ftype =
      function_type(flag_traditional ? integer_type_node : sizetype, {const_string_type_node});
  tree memcpy_ftype = function_type(flag_traditional ? string_type_node : ptr_type_node,
                                    {ptr_type_node, const_ptr_type_node, sizetype});
  // Unprototyped, so abort, exit and _exit accept whatever arguments a call passes.
  tree void_ftype_any = build_function_type(void_type_node, nullptr);
  tree ptr_ftype_any = build_function_type(ptr_type_node, nullptr);
  tree ptr_ftype_unsigned = function_type(ptr_type_node, {unsigned_type_node});
  tree ptr_ftype_sizetype = function_type(ptr_type_node, {sizetype});

  builtin_function("__builtin_constant_p", default_function_type, BUILTIN_CONSTANT_P, nullptr);
  builtin_function("__builtin_return_address", ptr_ftype_unsigned, BUILTIN_RETURN_ADDRESS, nullptr);
  builtin_function("__builtin_frame_address", ptr_ftype_unsigned, BUILTIN_FRAME_ADDRESS, nullptr);
  builtin_function("__builtin_alloca", ptr_ftype_sizetype, BUILTIN_ALLOCA, "alloca");
  builtin_function("__builtin_ffs", int_ftype_int, BUILTIN_FFS, nullptr);
  // This block tests -fno-builtin itself because it stands before the early return further down.
  if (!flag_no_builtin && !flag_no_nonansi_builtin) {
    DECL_BUILT_IN_NONANSI(builtin_function("alloca", ptr_ftype_sizetype, BUILTIN_ALLOCA, nullptr)) = 1;
    DECL_BUILT_IN_NONANSI(builtin_function("ffs", int_ftype_int, BUILTIN_FFS, nullptr)) = 1;
    // NOT_BUILTIN gives an ordinary external function without a function code. On a function
    // declaration the volatile flag set next means that it does not return.
    tree exit_decl = builtin_function("_exit", void_ftype_any, NOT_BUILTIN, nullptr);
    TREE_THIS_VOLATILE(exit_decl) = 1;
    TREE_SIDE_EFFECTS(exit_decl) = 1;
    // Set by hand because builtin_function marks only names without a leading underscore, and only
    // under -traditional.
    DECL_BUILT_IN_NONANSI(exit_decl) = 1;
  }

  // The parameters are a pointer to a function with unspecified arguments, a pointer and a size.
  tree apply_ftype = function_type(
      ptr_type_node, {build_pointer_type(void_ftype_any), ptr_type_node, sizetype});
  // Built afresh on each call rather than static, since its types are nodes that exist only after
  // make_standard_types and some depend on -traditional.
  const builtin_entry table[] = {
      {"__builtin_abs", int_ftype_int, BUILTIN_ABS, nullptr},
      {"__builtin_fabsf", float_ftype_float, BUILTIN_FABS, nullptr},
      {"__builtin_fabs", double_ftype_double, BUILTIN_FABS, nullptr},
      {"__builtin_fabsl", ldouble_ftype_ldouble, BUILTIN_FABS, nullptr},
      {"__builtin_labs", long_ftype_long, BUILTIN_LABS, nullptr},
      {"__builtin_saveregs", ptr_ftype_any, BUILTIN_SAVEREGS, nullptr},
      {"__builtin_classify_type", default_function_type, BUILTIN_CLASSIFY_TYPE, nullptr},
      {"__builtin_next_arg", ptr_ftype_any, BUILTIN_NEXT_ARG, nullptr},
      {"__builtin_args_info", int_ftype_int, BUILTIN_ARGS_INFO, nullptr},
      {"__builtin_apply_args", ptr_ftype_any, BUILTIN_APPLY_ARGS, nullptr},
      {"__builtin_apply", apply_ftype, BUILTIN_APPLY, nullptr},
      {"__builtin_return", function_type(void_type_node, {ptr_type_node}), BUILTIN_RETURN, nullptr},
      {"__builtin_memcpy", memcpy_ftype, BUILTIN_MEMCPY, "memcpy"},
      {"__builtin_memcmp", int_ftype_cptr_cptr_sizet, BUILTIN_MEMCMP, "memcmp"},
      {"__builtin_strcmp", int_ftype_string_string, BUILTIN_STRCMP, "strcmp"},
      {"__builtin_strcpy", string_ftype_ptr_ptr, BUILTIN_STRCPY, "strcpy"},
      {"__builtin_strlen", strlen_ftype, BUILTIN_STRLEN, "strlen"},
      {"__builtin_sqrtf", float_ftype_float, BUILTIN_FSQRT, "sqrtf"},
      {"__builtin_fsqrt", double_ftype_double, BUILTIN_FSQRT, "sqrt"},
      {"__builtin_sqrtl", ldouble_ftype_ldouble, BUILTIN_FSQRT, "sqrtl"},
      {"__builtin_sinf", float_ftype_float, BUILTIN_SIN, "sinf"},
      {"__builtin_sin", double_ftype_double, BUILTIN_SIN, "sin"},
      {"__builtin_sinl", ldouble_ftype_ldouble, BUILTIN_SIN, "sinl"},
      {"__builtin_cosf", float_ftype_float, BUILTIN_COS, "cosf"},
      {"__builtin_cos", double_ftype_double, BUILTIN_COS, "cos"},
      {"__builtin_cosl", ldouble_ftype_ldouble, BUILTIN_COS, "cosl"},
  };
  for (const builtin_entry &entry : table)
    builtin_function(entry.name, entry.type, entry.code, entry.library_name);

  // Leaving here also skips abort and exit, so under -fno-builtin they get no predeclaration and
  // no mark as non-returning.
  if (flag_no_builtin) return;
  // The plain names, each with the type and code of its built-in.
  static const char *const plain[][2] = {
      {"abs", "__builtin_abs"},       {"fabsf", "__builtin_fabsf"},   {"fabs", "__builtin_fabs"},
      {"fabsl", "__builtin_fabsl"},   {"labs", "__builtin_labs"},     {"memcpy", "__builtin_memcpy"},
      {"memcmp", "__builtin_memcmp"}, {"strcmp", "__builtin_strcmp"}, {"strcpy", "__builtin_strcpy"},
      {"strlen", "__builtin_strlen"}, {"sqrtf", "__builtin_sqrtf"},   {"sqrt", "__builtin_fsqrt"},
      {"sqrtl", "__builtin_sqrtl"},   {"sinf", "__builtin_sinf"},     {"sin", "__builtin_sin"},
      {"sinl", "__builtin_sinl"},     {"cosf", "__builtin_cosf"},     {"cos", "__builtin_cos"},
      {"cosl", "__builtin_cosl"},
  };
  // The pairs are spelled out because the prefix rule does not always hold: sqrt maps to
  // __builtin_fsqrt, and so gets double_ftype_double and BUILTIN_FSQRT. A second name that matches
  // no table row would be skipped silently, so keep the two tables in step.
  for (const auto &names : plain) {
    for (const builtin_entry &entry : table) {
      // string_view makes this a comparison of characters; comparing the two pointers would depend
      // on equal literals sharing storage.
      if (std::string_view(entry.name) != names[1]) continue;
      // No library name is needed, as the plain name is already the library's symbol.
      builtin_function(names[0], entry.type, entry.code, nullptr);
      break;
    }
  }
  for (const char *name : {"abort", "exit"}) {
    tree decl = builtin_function(name, void_ftype_any, NOT_BUILTIN, nullptr);
    TREE_THIS_VOLATILE(decl) = 1;
    TREE_SIDE_EFFECTS(decl) = 1;
  }
}

}  // namespace

// Builds an external, public function declaration, enters it at the current level and returns it,
// so that callers can set further flags on the same node.
tree builtin_function(const char *name, tree type, int function_code, const char *library_name) {
  tree decl = build_decl(FUNCTION_DECL, get_identifier(name), type);
  DECL_EXTERNAL(decl) = 1;
  TREE_PUBLIC(decl) = 1;
  if (flag_traditional && name[0] != '_') DECL_BUILT_IN_NONANSI(decl) = 1;
  // Must precede make_decl_rtl, which builds the symbol reference from the assembler name. With
  // __builtin_memcpy, for example, a call that is not expanded inline goes to memcpy.
  if (library_name) DECL_ASSEMBLER_NAME(decl) = get_identifier(library_name);
  make_decl_rtl(decl, nullptr, 1);
  pushdecl(decl);
  // Without a code the declaration is not flagged as built-in, and calls to it are treated as
  // calls to an ordinary function.
  if (function_code != NOT_BUILTIN) {
    DECL_BUILT_IN(decl) = 1;
    DECL_FUNCTION_CODE(decl) = function_code;
  }
  return decl;
}

void init_decl_processing() {
  current_function_decl = nullptr;
  named_labels = nullptr;
  current_binding_level = nullptr;
  free_binding_level = nullptr;
  // With the level pointers cleared, this first level becomes the file scope. It is recorded as
  // the global level before anything is declared, because the type lookups by name read file-scope
  // bindings.
  pushlevel(0);
  global_binding_level = current_binding_level;

  // Start-up declarations carry source line 0.
  int saved_lineno = lineno;
  lineno = 0;
  make_standard_types();
  declare_builtins();
  lineno = saved_lineno;

  // Copies the value pedantic has now, so the option must be settled before this call.
  pedantic_lvalues = pedantic;
  declare_function_name();
  start_identifier_warnings();
  init_function_format_info();
  init_iterators();
  // Registers finish_incomplete_decl as a callback; nothing is finished at this point.
  incomplete_decl_finalize_hook = finish_incomplete_decl;
}

}  // namespace compiler
