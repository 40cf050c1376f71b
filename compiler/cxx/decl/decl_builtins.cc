// What exists before the first line of a C++ unit: the file-scope level,
// the basic types with their keyword and spelled-out names, the common
// constants and function types, the built-in and library functions, the
// global operators new and delete, the records of virtual-table and
// signature-table entries, and the start of the other C++ initialisers.
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/output/varasm.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/decl/overload_index.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

tree error_mark_list;
tree integer_two_node;
tree integer_three_node;
tree void_zero_node;
tree class_star_type_node;
tree delta_type_node;
tree opaque_type_node;
tree wchar_decl_node;
tree vtable_entry_type;
tree vtbl_type_node;
tree sigtable_entry_type;
tree abort_fndecl;
tree builtin_return_address_fndecl;
tree sizet_ftype_string;
tree this_identifier;
tree in_charge_identifier;
tree pfn_identifier;
tree index_identifier;
tree delta_identifier;
tree delta2_identifier;
tree pfn_or_delta2_identifier;
tree tag_identifier;
tree vb_off_identifier;
tree vt_off_identifier;
int strict_prototypes_lang_c;
int strict_prototypes_lang_cplusplus = 1;
std::vector<tree> builtin_type_tdescs;

namespace {

// Parameter lists are closed by the shared void list.
tree list_end() { return void_list_node; }

tree function_type(tree result, std::initializer_list<tree> args) {
  return builtin_function_type(result, args, list_end);
}

void predeclare(const char *name, tree type, int code, const char *asmname = nullptr) {
  define_function(name, type, code, pushdecl, asmname);
}

// The attributes of a library function that does not return.
void mark_noreturn(tree decl) {
  TREE_THIS_VOLATILE(decl) = 1;
  TREE_SIDE_EFFECTS(decl) = 1;
  DECL_BUILT_IN_NONANSI(decl) = 1;
}

// One entry of a virtual table (or of a signature table): the fields up
// to the pointer, and the signed field that overlays it.
tree table_entry_record(const char *name, std::initializer_list<const char *> leading,
                        tree overlay_name, tree align_type) {
  tree record = make_lang_type(RECORD_TYPE);
  tree fields[8];
  int n = 0;
  for (const char *field_name : leading)
    fields[n++] = build_lang_field_decl(FIELD_DECL, get_identifier(field_name), delta_type_node);
  fields[n++] = build_lang_field_decl(FIELD_DECL, pfn_identifier, ptr_type_node);
  finish_builtin_type(record, name, fields, n - 1, align_type);
  // The overlay shares the pointer's place and follows it in the chain.
  tree overlay = copy_node(fields[n - 1]);
  copy_lang_decl(overlay);
  DECL_NAME(overlay) = overlay_name;
  TREE_TYPE(overlay) = delta_type_node;
  TREE_CHAIN(fields[n - 1]) = overlay;
  TREE_CHAIN(overlay) = nullptr;
  return build_type_variant(record, 1, 0);
}

// The more strictly aligned of the delta type and the pointer type.
tree stricter_of_delta_and_pointer() {
  return TYPE_ALIGN(ptr_type_node) > TYPE_ALIGN(delta_type_node) ? ptr_type_node : delta_type_node;
}

void make_identifiers() {
  this_identifier = get_identifier("this");
  in_charge_identifier = get_identifier("__in_chrg");
  pfn_identifier = get_identifier("__pfn");
  index_identifier = get_identifier("__index");
  delta_identifier = get_identifier("__delta");
  delta2_identifier = get_identifier("__delta2");
  pfn_or_delta2_identifier = get_identifier("__pfn_or_delta2");
  if (flag_handle_signatures) {
    tag_identifier = get_identifier("__tag");
    vb_off_identifier = get_identifier("__vb_off");
    vt_off_identifier = get_identifier("__vt_off");
  }
}

// Makes the integer type nodes of the C++ front end and declares their
// names (char's signedness by -fsigned-char, the unsigned spellings as
// well), sets sizetype (int under -traditional, unsigned int otherwise) as
// the type of their sizes, and makes the mode-sized integer types.  Writes
// the global type nodes; part of init_decl_processing.
void make_integer_types() {
  integer_type_node = make_signed_type(32);
  record_builtin_type(RID_INT, nullptr, integer_type_node);
  char_type_node = flag_signed_char ? make_signed_type(8) : make_unsigned_type(8);
  record_builtin_type(RID_CHAR, "char", char_type_node);
  long_integer_type_node = make_signed_type(32);
  record_builtin_type(RID_LONG, "long int", long_integer_type_node);
  unsigned_type_node = make_unsigned_type(32);
  record_builtin_type(RID_UNSIGNED, "unsigned int", unsigned_type_node);
  long_unsigned_type_node = make_unsigned_type(32);
  record_builtin_type(RID_MAX, "long unsigned int", long_unsigned_type_node);
  record_builtin_type(RID_MAX, "unsigned long", long_unsigned_type_node);
  long_long_integer_type_node = make_signed_type(64);
  record_builtin_type(RID_MAX, "long long int", long_long_integer_type_node);
  long_long_unsigned_type_node = make_unsigned_type(64);
  record_builtin_type(RID_MAX, "long long unsigned int", long_long_unsigned_type_node);
  record_builtin_type(RID_MAX, "long long unsigned", long_long_unsigned_type_node);

  // The signed variant of unsigned int under -traditional is int.
  sizetype = flag_traditional ? integer_type_node : unsigned_type_node;
  ptrdiff_type_node = integer_type_node;
  for (tree type : {integer_type_node, char_type_node, long_integer_type_node, unsigned_type_node,
                    long_unsigned_type_node, long_long_integer_type_node,
                    long_long_unsigned_type_node})
    TREE_TYPE(TYPE_SIZE(type)) = sizetype;

  short_integer_type_node = make_signed_type(16);
  record_builtin_type(RID_SHORT, "short int", short_integer_type_node);
  short_unsigned_type_node = make_unsigned_type(16);
  record_builtin_type(RID_MAX, "short unsigned int", short_unsigned_type_node);
  record_builtin_type(RID_MAX, "unsigned short", short_unsigned_type_node);
  signed_char_type_node = make_signed_type(8);
  record_builtin_type(RID_MAX, "signed char", signed_char_type_node);
  unsigned_char_type_node = make_unsigned_type(8);
  record_builtin_type(RID_MAX, "unsigned char", unsigned_char_type_node);
  for (tree type : {short_integer_type_node, short_unsigned_type_node, signed_char_type_node,
                    unsigned_char_type_node})
    TREE_TYPE(TYPE_SIZE(type)) = sizetype;

  struct mode_types {
    tree *signed_node;
    tree *unsigned_node;
    machine_mode mode;
  };
  const mode_types modes[] = {
      {&intQI_type_node, &unsigned_intQI_type_node, QImode},
      {&intHI_type_node, &unsigned_intHI_type_node, HImode},
      {&intSI_type_node, &unsigned_intSI_type_node, SImode},
      {&intDI_type_node, &unsigned_intDI_type_node, DImode},
  };
  for (const mode_types &m : modes) {
    *m.signed_node = make_signed_type(GET_MODE_BITSIZE(m.mode));
    pushdecl(build_decl(TYPE_DECL, nullptr, *m.signed_node));
  }
  for (const mode_types &m : modes) {
    *m.unsigned_node = make_unsigned_type(GET_MODE_BITSIZE(m.mode));
    pushdecl(build_decl(TYPE_DECL, nullptr, *m.unsigned_node));
  }
}

// Makes the floating types (double as float under -fshort-double), the
// constants zero to three, bool with false and true, void and its list,
// the null pointer, the string, array and pointer types, the function types
// of the built-ins and delta_type_node (long under -fhuge-objects, else
// short).  Writes the global nodes; part of init_decl_processing.
void make_other_types() {
  float_type_node = make_real_type(32);
  record_builtin_type(RID_FLOAT, nullptr, float_type_node);
  double_type_node = make_real_type(flag_short_double ? 32 : 64);
  record_builtin_type(RID_DOUBLE, nullptr, double_type_node);
  long_double_type_node = make_real_type(96);
  record_builtin_type(RID_MAX, "long double", long_double_type_node);

  integer_zero_node = typed_int_constant(0, integer_type_node);
  integer_one_node = typed_int_constant(1, integer_type_node);
  integer_two_node = typed_int_constant(2, integer_type_node);
  integer_three_node = typed_int_constant(3, integer_type_node);

  boolean_type_node = make_unsigned_type(8);
  TREE_SET_CODE(boolean_type_node, BOOLEAN_TYPE);
  record_builtin_type(RID_BOOL, "bool", boolean_type_node);
  boolean_false_node = typed_int_constant(0, boolean_type_node);
  boolean_true_node = typed_int_constant(1, boolean_type_node);

  size_zero_node = typed_int_constant(0, sizetype);
  size_one_node = typed_int_constant(1, sizetype);

  void_type_node = make_node(VOID_TYPE);
  record_builtin_type(RID_VOID, nullptr, void_type_node);
  layout_type(void_type_node);
  TYPE_ALIGN(void_type_node) = 8;
  void_list_node = build_tree_list(nullptr, void_type_node);
  TREE_PARMLIST(void_list_node) = 1;

  null_pointer_node = typed_int_constant(0, build_pointer_type(void_type_node));
  layout_type(TREE_TYPE(null_pointer_node));
  void_zero_node = typed_int_constant(0, void_type_node);

  string_type_node = build_pointer_type(char_type_node);
  const_string_type_node = build_pointer_type(build_type_variant(char_type_node, 1, 0));
  record_builtin_type(RID_MAX, nullptr, string_type_node);

  // Large enough for the names of functions.
  tree array_domain = build_index_type(typed_int_constant(200, integer_type_node));
  char_array_type_node = build_array_type(char_type_node, array_domain);
  int_array_type_node = build_array_type(integer_type_node, array_domain);

  class_star_type_node = build_pointer_type(make_lang_type(RECORD_TYPE));
  default_function_type = build_function_type(integer_type_node, nullptr);
  ptr_type_node = build_pointer_type(void_type_node);
  const_ptr_type_node = build_pointer_type(build_type_variant(void_type_node, 1, 0));
  record_builtin_type(RID_MAX, nullptr, ptr_type_node);

  make_builtin_function_types(list_end, false);
  sizet_ftype_string = function_type(sizetype, {const_string_type_node});

  delta_type_node = flag_huge_objects ? long_integer_type_node : short_integer_type_node;
}

// Declares the built-in functions: the __builtin_ names always, alloca, ffs
// and _exit unless -fno-builtin or -fno-nonansi-builtins, and the plain
// library names (memcpy, strlen, sin...) with abort and exit, which do not
// return, unless -fno-builtin.  Sets builtin_return_address_fndecl.
void declare_builtins() {
  tree ptr_ftype_unsigned = function_type(ptr_type_node, {unsigned_type_node});
  tree ptr_ftype_sizetype = function_type(ptr_type_node, {sizetype});
  tree ptr_ftype_none = build_function_type(ptr_type_node, nullptr);
  tree memcpy_ftype = function_type(flag_traditional ? string_type_node : ptr_type_node,
                                    {ptr_type_node, const_ptr_type_node, sizetype});
  tree void_ftype_int = function_type(void_type_node, {integer_type_node});

  predeclare("__builtin_constant_p", int_ftype_int, BUILTIN_CONSTANT_P);
  builtin_return_address_fndecl =
      define_function("__builtin_return_address", ptr_ftype_unsigned, BUILTIN_RETURN_ADDRESS, pushdecl,
                      nullptr);
  predeclare("__builtin_frame_address", ptr_ftype_unsigned, BUILTIN_FRAME_ADDRESS);
  predeclare("__builtin_alloca", ptr_ftype_sizetype, BUILTIN_ALLOCA, "alloca");
  if (!flag_no_builtin && !flag_no_nonansi_builtin) {
    DECL_BUILT_IN_NONANSI(define_function("alloca", ptr_ftype_sizetype, BUILTIN_ALLOCA, pushdecl,
                                          nullptr)) = 1;
    DECL_BUILT_IN_NONANSI(define_function("ffs", int_ftype_int, BUILTIN_FFS, pushdecl, nullptr)) = 1;
    mark_noreturn(define_function("_exit", void_ftype_int, NOT_BUILTIN, pushdecl, nullptr));
  }
  predeclare("__builtin_abs", int_ftype_int, BUILTIN_ABS);
  predeclare("__builtin_fabs", double_ftype_double, BUILTIN_FABS);
  predeclare("__builtin_labs", long_ftype_long, BUILTIN_LABS);
  predeclare("__builtin_ffs", int_ftype_int, BUILTIN_FFS);
  predeclare("__builtin_fsqrt", double_ftype_double, BUILTIN_FSQRT);
  predeclare("__builtin_sin", double_ftype_double, BUILTIN_SIN, "sin");
  predeclare("__builtin_cos", double_ftype_double, BUILTIN_COS, "cos");
  predeclare("__builtin_saveregs", ptr_ftype_none, BUILTIN_SAVEREGS);
  predeclare("__builtin_classify_type", default_function_type, BUILTIN_CLASSIFY_TYPE);
  predeclare("__builtin_next_arg", ptr_ftype_none, BUILTIN_NEXT_ARG);
  predeclare("__builtin_args_info", int_ftype_int, BUILTIN_ARGS_INFO);
  predeclare("__builtin_apply_args", ptr_ftype_none, BUILTIN_APPLY_ARGS);
  tree void_fn_pointer = build_pointer_type(build_function_type(void_type_node, nullptr));
  predeclare("__builtin_apply", function_type(ptr_type_node, {void_fn_pointer, ptr_type_node, sizetype}),
             BUILTIN_APPLY);
  predeclare("__builtin_return", function_type(void_type_node, {ptr_type_node}), BUILTIN_RETURN);
  predeclare("__builtin_memcpy", memcpy_ftype, BUILTIN_MEMCPY, "memcpy");
  predeclare("__builtin_memcmp", int_ftype_cptr_cptr_sizet, BUILTIN_MEMCMP, "memcmp");
  predeclare("__builtin_strcmp", int_ftype_string_string, BUILTIN_STRCMP, "strcmp");
  predeclare("__builtin_strcpy", string_ftype_ptr_ptr, BUILTIN_STRCPY, "strcpy");
  predeclare("__builtin_strlen", sizet_ftype_string, BUILTIN_STRLEN, "strlen");
  if (!flag_no_builtin) {
    predeclare("memcpy", memcpy_ftype, BUILTIN_MEMCPY);
    predeclare("memcmp", int_ftype_cptr_cptr_sizet, BUILTIN_MEMCMP);
    predeclare("strcmp", int_ftype_string_string, BUILTIN_STRCMP);
    predeclare("strcpy", string_ftype_ptr_ptr, BUILTIN_STRCPY);
    predeclare("strlen", sizet_ftype_string, BUILTIN_STRLEN);
    predeclare("sin", double_ftype_double, BUILTIN_SIN);
    predeclare("cos", double_ftype_double, BUILTIN_COS);
    mark_noreturn(define_function("abort", function_type(void_type_node, {}), NOT_BUILTIN, pushdecl,
                                  nullptr));
    mark_noreturn(define_function("exit", void_ftype_int, NOT_BUILTIN, pushdecl, nullptr));
  }
}

void make_late_types() {
  unknown_type_node = make_node(LANG_TYPE);
  record_builtin_type(RID_MAX, "unknown type", unknown_type_node);
  tree unknown_decl = TYPE_NAME(unknown_type_node);
  if (unknown_decl && TREE_CODE(unknown_decl) == TYPE_DECL) {
    DECL_IGNORED_P(unknown_decl) = 1;
    TYPE_DECL_SUPPRESS_DEBUG(unknown_decl) = 1;
  }
  TYPE_SIZE(unknown_type_node) = TYPE_SIZE(void_type_node);
  TYPE_ALIGN(unknown_type_node) = 1;
  TYPE_MODE(unknown_type_node) = TYPE_MODE(void_type_node);
  TREE_TYPE(unknown_type_node) = unknown_type_node;
  TYPE_POINTER_TO(unknown_type_node) = unknown_type_node;
  TYPE_REFERENCE_TO(unknown_type_node) = unknown_type_node;

  opaque_type_node = copy_node(ptr_type_node);
  TYPE_MAIN_VARIANT(opaque_type_node) = opaque_type_node;
  record_builtin_type(RID_MAX, nullptr, opaque_type_node);

  // wchar_t is long int here.
  wchar_type_node = TREE_UNSIGNED(long_integer_type_node)
                        ? make_unsigned_type(TYPE_PRECISION(long_integer_type_node))
                        : make_signed_type(TYPE_PRECISION(long_integer_type_node));
  signed_wchar_type_node = make_signed_type(TYPE_PRECISION(wchar_type_node));
  unsigned_wchar_type_node = make_unsigned_type(TYPE_PRECISION(wchar_type_node));
  record_builtin_type(RID_WCHAR, "__wchar_t", wchar_type_node);
  wchar_decl_node = pushdecl(build_decl(TYPE_DECL, get_identifier("wchar_t"), wchar_type_node));
  wchar_array_type_node =
      build_array_type(wchar_type_node, build_index_type(typed_int_constant(200, integer_type_node)));

  if (flag_gc) {
    predeclare("__gc_main", default_function_type, NOT_BUILTIN);
    pushdecl(lookup_name(get_identifier("__gc_main"), 0));
  }
}

void make_table_entry_types() {
  if (flag_vtable_thunks) {
    vtable_entry_type = build_pointer_type(build_function_type(integer_type_node, nullptr));
  } else {
    vtable_entry_type = table_entry_record("__vtbl_ptr_type", {"__delta", "__index"},
                                           delta2_identifier, double_type_node);
  }
  record_builtin_type(RID_MAX, "__vtbl_ptr_type", vtable_entry_type);
  vtbl_type_node = build_array_type(vtable_entry_type, nullptr);
  layout_type(vtbl_type_node);
  vtbl_type_node = build_type_variant(vtbl_type_node, 1, 0);
  record_builtin_type(RID_MAX, nullptr, vtbl_type_node);

  if (flag_handle_signatures) {
    sigtable_entry_type =
        table_entry_record("__sigtbl_ptr_type", {"__tag", "__vb_off", "__delta", "__index"},
                           vt_off_identifier, stricter_of_delta_and_pointer());
    record_builtin_type(RID_MAX, "__sigtbl_ptr_type", sigtable_entry_type);
  }
}

void declare_global_operators() {
  tree new_type = function_type(ptr_type_node, {sizetype});
  tree delete_type = function_type(void_type_node, {ptr_type_node});
  struct op {
    tree_code code;
    tree type;
  };
  for (const op &o : {op{NW_EXPR, new_type}, op{VEC_NW_EXPR, new_type}, op{DL_EXPR, delete_type},
                      op{VEC_DL_EXPR, delete_type}}) {
    tree name = ansi_opname[o.code];
    tree mangled = build_decl_overload(name, TYPE_ARG_TYPES(o.type), 0);
    define_function(IDENTIFIER_POINTER(name), o.type, NOT_BUILTIN, push_overloaded_decl_1,
                    IDENTIFIER_POINTER(mangled));
  }
  abort_fndecl = define_function("__pure_virtual", function_type(void_type_node, {}), NOT_BUILTIN,
                                 nullptr, nullptr);
}

void install_signal_handlers() {
  for (int sig : {SIGSEGV, SIGILL, SIGABRT, SIGBUS}) std::signal(sig, signal_catch);
}

}  // namespace

void signal_catch(int) {
  for (int sig : {SIGSEGV, SIGILL, SIGABRT, SIGBUS}) std::signal(sig, SIG_DFL);
  my_friendly_abort(0);
}

void record_builtin_type(int rid_index, const char *name, tree type) {
  tree rname = rid_index < RID_MAX ? ridpointers[rid_index] : nullptr;
  tree tname = name ? get_identifier(name) : nullptr;
  tree tdecl = nullptr;
  TYPE_BUILT_IN(type) = 1;
  if (tname) {
    tdecl = pushdecl(build_decl(TYPE_DECL, tname, type));
    set_identifier_type_value(tname, nullptr);
    if (rname) IDENTIFIER_GLOBAL_VALUE(tname) = tdecl;
  }
  if (rname) {
    if (tname) {
      set_identifier_type_value(rname, nullptr);
      IDENTIFIER_GLOBAL_VALUE(rname) = tdecl;
    } else {
      tdecl = pushdecl(build_decl(TYPE_DECL, rname, type));
      set_identifier_type_value(rname, nullptr);
    }
  }
  if (flag_rtti) {
    builtin_type_tdescs.push_back(type);
    if (TREE_CODE(type) != POINTER_TYPE) {
      builtin_type_tdescs.push_back(build_pointer_type(type));
      builtin_type_tdescs.push_back(build_pointer_type(build_type_variant(type, 1, 0)));
    }
    if (TREE_CODE(type) != VOID_TYPE) {
      builtin_type_tdescs.push_back(build_reference_type(type));
      builtin_type_tdescs.push_back(build_reference_type(build_type_variant(type, 1, 0)));
    }
  }
}

tree define_function(const char *name, tree type, int function_code, tree (*entry)(tree),
                     const char *assembler_name) {
  tree decl = build_lang_decl(FUNCTION_DECL, get_identifier(name), type);
  DECL_EXTERNAL(decl) = 1;
  TREE_PUBLIC(decl) = 1;
  DECL_ARTIFICIAL(decl) = 1;
  // The entry routine goes by the assembler name, so it runs before one is set.
  if (entry) entry(decl);
  if (assembler_name) DECL_ASSEMBLER_NAME(decl) = get_identifier(assembler_name);
  make_function_rtl(decl);
  if (function_code != NOT_BUILTIN) {
    DECL_BUILT_IN(decl) = 1;
    DECL_FUNCTION_CODE(decl) = function_code;
  }
  return decl;
}

tree auto_function(tree name, tree type, int function_code) {
  tree mangled = build_decl_overload(name, TYPE_ARG_TYPES(type), 0);
  return define_function(IDENTIFIER_POINTER(name), type, function_code, push_overloaded_decl_1,
                         IDENTIFIER_POINTER(mangled));
}

void finish_builtin_type(tree type, const char *name, tree fields[], int len, tree align_type) {
  for (int i = 0; i <= len; i++) {
    DECL_FIELD_CONTEXT(fields[i]) = type;
    TREE_CHAIN(fields[i]) = i < len ? fields[i + 1] : nullptr;
  }
  TYPE_FIELDS(type) = fields[0];
  TYPE_ALIGN(type) = TYPE_ALIGN(align_type);
  layout_type(type);
  TYPE_NAME(type) = build_decl(TYPE_DECL, get_identifier(name), type);
  layout_decl(TYPE_NAME(type), 0);
}

// Sets up the C++ front end for a compilation: the language names and the
// strict-prototype rule, the error node, the global binding level, the
// standard identifiers, types and built-ins (declared with C linkage at line
// 0), the global operators new and delete, and the class, initialisation,
// search, exception, collector and function-format machinery as the options
// ask.  Called once, before parsing.
void init_decl_processing() {
  forget_overload_indexes();
  lang_name_cplusplus = get_identifier("C++");
  lang_name_c = get_identifier("C");
  if (flag_strict_prototype == 2) {
    if (pedantic) strict_prototypes_lang_c = strict_prototypes_lang_cplusplus;
  } else {
    strict_prototypes_lang_c = flag_strict_prototype;
  }
  // The built-ins get C linkage.
  current_lang_name = lang_name_c;

  current_function_decl = nullptr;
  install_signal_handlers();
  if (flag_rtti) builtin_type_tdescs.reserve(100);

  // The error node stands for types and declarations lost to errors, and
  // code reads their fields through it (the main variant of the type of an
  // object declared with an incomplete type): it has room for every field,
  // all empty, and is its own type and main variant.
  error_mark_node = static_cast<tree>(obstack_lib::obstack_alloc(&permanent_obstack, sizeof(tree_node)));
  std::memset(static_cast<void *>(error_mark_node), 0, sizeof(tree_node));
  TREE_SET_CODE(error_mark_node, ERROR_MARK);
  TREE_PERMANENT(error_mark_node) = 1;
  TREE_TYPE(error_mark_node) = error_mark_node;
  TYPE_MAIN_VARIANT(error_mark_node) = error_mark_node;
  error_mark_list = build_tree_list(error_mark_node, error_mark_node);
  TREE_TYPE(error_mark_list) = error_mark_node;

  current_binding_level = nullptr;
  class_binding_level = nullptr;
  named_labels = nullptr;
  pushlevel(0);
  global_binding_level = current_binding_level;

  // Start-up declarations carry source line 0.
  const int saved_lineno = lineno;
  lineno = 0;
  make_identifiers();
  make_integer_types();
  make_other_types();
  declare_builtins();
  make_late_types();
  make_table_entry_types();

  // Back to C++: an empty parameter list means no parameters again.
  current_lang_name = lang_name_cplusplus;
  strict_prototype = strict_prototypes_lang_cplusplus;
  declare_global_operators();
  lineno = saved_lineno;

  init_class_processing();
  init_init_processing();
  init_search_processing();
  if (flag_handle_exceptions) init_exception_processing();
  if (flag_gc) init_gc_processing();
  if (flag_no_inline) flag_inline_functions = 0;
  if (flag_cadillac) init_cadillac();
  declare_function_name();
  init_function_format_info();
}

}  // namespace compiler
