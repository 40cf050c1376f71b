// The debugging-information library: a format-neutral record of one object
// file's debugging information (the debug_handle), the operations that
// build it, the walk that hands it to a writer, the stabs reader that fills
// it and the printer that writes it as C-like text.
#pragma once

#include <cstdint>
#include <cstdio>

#include "objlib/objlib.h"

namespace debuginfo {

// Models debugging information as a tree hanging from a debug_handle: units hold files and line
// records, files hold lists of names, and names lead to types, variables, functions and constants.
// Types form a graph rather than a tree, since records reach each other through pointers, indirect
// slots and name entries, so loops are normal. A reader fills the handle through the construction
// calls, and debug_write_units then walks it and drives a writer through a table of callbacks. The
// walk keeps its marks, class ids and line position in the handle and its records, so two walks of
// one handle must not overlap.
struct debug_type;
struct debug_name;
struct debug_file;
struct debug_lineno;
struct debug_write_ops;

// Kinds of debug_type.
enum debug_type_kind : int {
  // The walk refuses this kind with a message and fails, so no type it can reach may keep it.
  DEBUG_KIND_ILLEGAL = 0,
  // Stands for whatever its slot holds at the moment it is followed, which lets a type be used
  // before it is defined.
  DEBUG_KIND_INDIRECT = 1,
  DEBUG_KIND_VOID = 2,
  DEBUG_KIND_INT = 3,
  DEBUG_KIND_FLOAT = 4,
  DEBUG_KIND_COMPLEX = 5,
  DEBUG_KIND_BOOL = 6,
  // This kind and the next three share debug_class. Structs and unions are written with their
  // fields alone, while the two class kinds also bring static members, base classes, methods and
  // the virtual table base.
  DEBUG_KIND_STRUCT = 7,
  DEBUG_KIND_UNION = 8,
  DEBUG_KIND_CLASS = 9,
  DEBUG_KIND_UNION_CLASS = 10,
  DEBUG_KIND_ENUM = 11,
  DEBUG_KIND_POINTER = 12,
  DEBUG_KIND_FUNCTION = 13,
  DEBUG_KIND_REFERENCE = 14,
  DEBUG_KIND_RANGE = 15,
  DEBUG_KIND_ARRAY = 16,
  DEBUG_KIND_SET = 17,
  DEBUG_KIND_OFFSET = 18,
  DEBUG_KIND_METHOD = 19,
  DEBUG_KIND_CONST = 20,
  DEBUG_KIND_VOLATILE = 21,
  // This kind and the tagged one both wrap a type together with its debug_name. A named type is
  // written through to the type below it until its name has been written in the current walk,
  // while a tagged one becomes a reference wherever it is not being defined.
  DEBUG_KIND_NAMED = 22,
  DEBUG_KIND_TAGGED = 23,
};

// Selects the member of debug_name::u. Types and tags both use the tag member; the walk closes the
// first with write_typedef_def and the second with write_tag_def.
enum debug_object_kind : int {
  DEBUG_OBJECT_TYPE = 0,
  DEBUG_OBJECT_TAG = 1,
  DEBUG_OBJECT_VARIABLE = 2,
  DEBUG_OBJECT_FUNCTION = 3,
  DEBUG_OBJECT_INT_CONSTANT = 4,
  DEBUG_OBJECT_FLOAT_CONSTANT = 5,
  DEBUG_OBJECT_TYPED_CONSTANT = 6,
};

enum debug_object_linkage : int {
  DEBUG_LINKAGE_LOCAL = 0,
  DEBUG_LINKAGE_STATIC = 1,
  DEBUG_LINKAGE_GLOBAL = 2,
  DEBUG_LINKAGE_NONE = 3,
};

enum debug_var_kind : int {
  DEBUG_VAR_ILLEGAL = 0,
  DEBUG_VAR_GLOBAL = 1,
  DEBUG_VAR_STATIC = 2,
  DEBUG_VAR_LOCAL_STATIC = 3,
  DEBUG_VAR_LOCAL = 4,
  DEBUG_VAR_REGISTER = 5,
};

enum debug_parm_kind : int {
  DEBUG_PARM_ILLEGAL = 0,
  DEBUG_PARM_STACK = 1,
  DEBUG_PARM_REGISTER = 2,
  DEBUG_PARM_REFERENCE = 3,
  DEBUG_PARM_REF_REGISTER = 4,
};

enum debug_visibility : int {
  DEBUG_VISIBILITY_PUBLIC = 0,
  DEBUG_VISIBILITY_PROTECTED = 1,
  DEBUG_VISIBILITY_PRIVATE = 2,
  DEBUG_VISIBILITY_IGNORE = 3,
};

using debug_vma = uint32_t;
// The highest 32-bit address. The walk passes it as the limit when it flushes a unit's remaining
// line numbers, because every lower address then counts as earlier.
constexpr debug_vma DEBUG_NO_ADDRESS = 0xffffffffu;

// static_member decides which members count: a static field is told apart by physname, an ordinary
// one by bitpos and bitsize. Lists of fields are pointer arrays ended by a null pointer.
struct debug_field {
  const char *name;
  debug_type *type;
  debug_visibility visibility;
  bool static_member;
  uint32_t bitpos;       // ordinary member
  uint32_t bitsize;      // ordinary member
  const char *physname;  // static member
};

// Lists of base classes end with a null pointer, and their order matters: the same bases in
// another order make two classes compare as different.
struct debug_baseclass {
  debug_type *type;
  uint32_t bitpos;
  bool is_virtual;
  debug_visibility visibility;
};

struct debug_method_variant {
  const char *physname;
  debug_type *type;
  debug_visibility visibility;
  bool constp;
  bool volatilep;
  // Only -1 selects the static callback. Zero and table slots both go to
  // write_class_method_variant, which receives the value and has to tell them apart.
  int32_t voffset;  // -1 static method, 0 non-virtual
  // May be null. When present, its type is written before the method's own type.
  debug_type *context;
};

struct debug_method {
  const char *name;
  // Ended by a null pointer. A null array is accepted too and gives a method without variants.
  debug_method_variant **variants;
};

// Each list here is either null or an array ended by a null pointer. Comparison treats a null list
// and an empty one as different, so a builder should choose between them consistently.
struct debug_class {
  debug_field **fields;
  // Set to the handle's mark before the members are written, so a class that points back to itself
  // is met as already seen and becomes a reference instead of endless recursion.
  unsigned mark;
  // Valid for the current walk only when it is above the handle's base_id; any lower value is
  // unassigned or left from an earlier walk.
  unsigned id;
  debug_baseclass **baseclasses;
  debug_method **methods;
  // Null when there is none. It may be the very type that owns this record, which the walk reports
  // by a flag instead of writing the type again.
  debug_type *vptrbase;
};

struct debug_indirect_type {
  // Address of the pointer to the real type. It is read each time the type is followed, so it may
  // be filled in late but must stay valid as long as the handle is used; a null pointer in it
  // means unresolved.
  debug_type **slot;
  const char *tag;
};

// names ends with a null pointer, and values runs parallel to it without an end mark of its own:
// for names A, B, null, exactly values[0] and values[1] are compared.
struct debug_enum_type {
  const char **names;
  int32_t *values;
};

struct debug_function_type {
  debug_type *return_type;
  // Ended by a null pointer. An empty array means no arguments and reaches the writer as a count
  // of 0, while null reaches it as -1.
  debug_type **arg_types;  // null when unknown
  bool varargs;
};

struct debug_range_type {
  debug_type *type;
  int32_t lower;
  int32_t upper;
};

struct debug_array_type {
  debug_type *element_type;
  debug_type *range_type;
  int32_t lower;
  int32_t upper;
  bool stringp;
};

struct debug_set_type {
  debug_type *type;
  bool bitstringp;
};

struct debug_offset_type {
  debug_type *base_type;
  debug_type *target_type;
};

struct debug_method_type {
  debug_type *return_type;
  debug_type *domain_type;
  debug_type **arg_types;  // null when unknown
  bool varargs;
};

struct debug_named_type {
  // The walk compares this pointer with the entry it is writing to tell the definition of a tag
  // from a use of it.
  debug_name *name;
  debug_type *type;
};

struct debug_type {
  debug_type_kind kind;
  // Takes part in equality: two distinct records of one kind but different size do not match.
  uint32_t size;
  debug_type *pointer;  // cached pointer to this type
  // kind selects the member. Void, float, complex and boolean types use none of them, the four
  // struct and class kinds share kclass, and named and tagged types share knamed. kclass and kenum
  // may be null when no members are known.
  union {
    debug_indirect_type *kindirect;
    bool kint;  // unsigned flag
    debug_class *kclass;
    debug_enum_type *kenum;
    debug_type *kpointer;
    debug_function_type *kfunction;
    debug_type *kreference;
    debug_range_type *krange;
    debug_array_type *karray;
    debug_set_type *kset;
    debug_offset_type *koffset;
    debug_method_type *kmethod;
    debug_type *kconst;
    debug_type *kvolatile;
    debug_named_type *knamed;
  } u;
};

struct debug_variable {
  debug_var_kind kind;
  debug_type *type;
  uint32_t value;
};

struct debug_typed_constant {
  debug_type *type;
  // Handed to the writer as a signed 32-bit number, so 0xffffffff arrives as -1.
  uint32_t value;
};

struct debug_parameter {
  debug_parameter *next;
  const char *name;
  debug_type *type;
  debug_parm_kind kind;
  uint32_t value;
};

struct debug_namespace {
  debug_name *list;
  debug_name **tail;
};

struct debug_block {
  debug_block *next;
  // Null for a function's outermost block, which is announced to the writer even without locals.
  debug_block *parent;
  debug_block *children;
  debug_vma start;
  debug_vma end;
  // Null when the block declares nothing; a nested block like that is not announced, though its
  // children and lines still are.
  debug_namespace *locals;
};

struct debug_function {
  debug_type *return_type;
  debug_parameter *parameters;
  // Must hold at least one block: the walk reads the first block's start address without testing
  // the pointer.
  debug_block *blocks;
};

struct debug_name {
  debug_name *next;
  const char *name;
  // Equals the handle's mark once the name has been written in the current walk; later uses then
  // become references.
  unsigned mark;
  debug_object_kind kind;
  debug_object_linkage linkage;
  union {
    debug_type *tag;
    debug_variable *variable;
    debug_function *function;
    int32_t int_constant;
    double float_constant;
    debug_typed_constant *typed_constant;
  } u;
};

struct debug_file {
  debug_file *next;
  const char *filename;
  debug_namespace *globals;
};

constexpr int DEBUG_LINENO_COUNT = 10;

// A chunk in a unit's chain of line entries. Slots are used from 0 upwards and the first free one
// ends the chunk, so with three lines slot 3 holds -1 and the rest are not looked at.
struct debug_lineno {
  debug_lineno *next;
  debug_file *file;
  unsigned long linenos[DEBUG_LINENO_COUNT];  // (unsigned long) -1 marks a free slot
  // The walk stops at the first address that is not below its limit, so addresses have to rise
  // within a chunk and along the chain for lines to land in the right block.
  debug_vma addrs[DEBUG_LINENO_COUNT];
};

struct debug_unit {
  debug_unit *next;
  // Must not be empty, because the first file gives the unit its name.
  debug_file *files;
  debug_lineno *linenos;
};

// Remembers one class that received a new id in the current walk, with the tag it was met under,
// as a candidate for later equal classes.
struct debug_class_id {
  debug_class_id *next;
  debug_type *type;
  const char *tag;
};

// A pair of types whose comparison is still running. Meeting the pair again inside that comparison
// counts as equal, which lets recursive types be compared at all.
struct debug_type_compare_list {
  debug_type_compare_list *next;
  debug_type *t1;
  debug_type *t2;
};

struct debug_handle {
  debug_unit *units;
  debug_unit *current_unit;
  debug_file *current_file;
  debug_function *current_function;
  debug_block *current_block;
  debug_lineno *current_lineno;
  // Raised by one at the start of each walk, which makes all marks from earlier walks stale
  // without visiting the records.
  unsigned mark;
  // The last class id given out. It keeps growing across walks.
  unsigned class_id;
  // The value of class_id when the current walk began; ids above it belong to this walk.
  unsigned base_id;
  // With the index below, the next line entry to be written; it is reset for each unit.
  debug_lineno *current_write_lineno;
  unsigned current_write_lineno_index;
  debug_class_id *id_list;
  debug_type_compare_list *compare_list;
  // Nesting of the type comparison; types nested deeper than its bound
  // (only a corrupt input makes them) count as different.
  int compare_depth;
};

// ---------------------------------------------------------------------------
// Construction (debug.cc)

debug_handle *debug_handle_new();
bool debug_set_filename(debug_handle *handle, const char *name);
bool debug_start_source(debug_handle *handle, const char *name);
bool debug_record_function(debug_handle *handle, const char *name, debug_type *return_type,
                           bool global, debug_vma address);
bool debug_record_parameter(debug_handle *handle, const char *name, debug_type *type,
                            debug_parm_kind kind, uint32_t value);
bool debug_end_function(debug_handle *handle, debug_vma address);
bool debug_start_block(debug_handle *handle, debug_vma address);
bool debug_end_block(debug_handle *handle, debug_vma address);
bool debug_record_line(debug_handle *handle, unsigned long line, debug_vma address);
bool debug_start_common_block(debug_handle *handle, const char *name);
bool debug_end_common_block(debug_handle *handle, const char *name);
bool debug_record_int_const(debug_handle *handle, const char *name, int32_t value);
bool debug_record_float_const(debug_handle *handle, const char *name, double value);
bool debug_record_typed_const(debug_handle *handle, const char *name, debug_type *type,
                              int32_t value);
bool debug_record_label(debug_handle *handle, const char *name, debug_type *type,
                        debug_vma address);
bool debug_record_variable(debug_handle *handle, const char *name, debug_type *type,
                           debug_var_kind kind, uint32_t value);
debug_name *debug_add_to_current_namespace(debug_handle *handle, const char *name,
                                           debug_object_kind kind, debug_object_linkage linkage);
debug_name *debug_name_add(debug_handle *handle, debug_namespace **slot, const char *name,
                           debug_object_kind kind, debug_object_linkage linkage);

debug_type *debug_type_new(debug_handle *handle, debug_type_kind kind, uint32_t size);
// SLOT is kept by address, not read once: see debug_indirect_type for how long it must stay valid.
debug_type *debug_make_indirect_type(debug_handle *handle, debug_type **slot, const char *tag);
debug_type *debug_make_void_type(debug_handle *handle);
debug_type *debug_make_int_type(debug_handle *handle, uint32_t size, bool unsignedp);
debug_type *debug_make_float_type(debug_handle *handle, uint32_t size);
debug_type *debug_make_complex_type(debug_handle *handle, uint32_t size);
debug_type *debug_make_bool_type(debug_handle *handle, uint32_t size);
debug_type *debug_make_struct_type(debug_handle *handle, bool structp, uint32_t size,
                                   debug_field **fields);
debug_type *debug_make_class_type(debug_handle *handle, bool structp, uint32_t size,
                                  debug_field **fields, debug_baseclass **baseclasses,
                                  debug_method **methods, debug_type *vptrbase, bool ownvptr);
debug_type *debug_make_enum_type(debug_handle *handle, const char **names, int32_t *values);
debug_type *debug_make_pointer_type(debug_handle *handle, debug_type *type);
debug_type *debug_make_function_type(debug_handle *handle, debug_type *type, debug_type **arg_types,
                                     bool varargs);
debug_type *debug_make_reference_type(debug_handle *handle, debug_type *type);
debug_type *debug_make_range_type(debug_handle *handle, debug_type *type, int32_t lower,
                                  int32_t upper);
debug_type *debug_make_array_type(debug_handle *handle, debug_type *element_type,
                                  debug_type *range_type, int32_t lower, int32_t upper,
                                  bool stringp);
debug_type *debug_make_set_type(debug_handle *handle, debug_type *type, bool bitstringp);
debug_type *debug_make_offset_type(debug_handle *handle, debug_type *base_type,
                                   debug_type *target_type);
debug_type *debug_make_method_type(debug_handle *handle, debug_type *return_type,
                                   debug_type *domain_type, debug_type **arg_types, bool varargs);
debug_type *debug_make_const_type(debug_handle *handle, debug_type *type);
debug_type *debug_make_volatile_type(debug_handle *handle, debug_type *type);
debug_type *debug_make_undefined_type(debug_handle *handle, const char *name, debug_type_kind kind);
debug_type *debug_make_named_type(debug_handle *handle, const char *name, debug_type *type);
debug_type *debug_tag_type(debug_handle *handle, const char *name, debug_type *type);
bool debug_change_type_size(debug_handle *handle, debug_type *type, uint32_t size);

debug_baseclass *debug_make_baseclass(debug_handle *handle, debug_type *type, uint32_t bitpos,
                                      bool is_virtual, debug_visibility visibility);
debug_field *debug_make_field(debug_handle *handle, const char *name, debug_type *type,
                              uint32_t bitpos, uint32_t bitsize, debug_visibility visibility);
debug_field *debug_make_static_member(debug_handle *handle, const char *name, debug_type *type,
                                      const char *physname, debug_visibility visibility);
debug_method *debug_make_method(debug_handle *handle, const char *name,
                                debug_method_variant **variants);
debug_method_variant *debug_make_method_variant(debug_handle *handle, const char *physname,
                                                debug_type *type, debug_visibility visibility,
                                                bool constp, bool volatilep, int32_t voffset,
                                                debug_type *context);
debug_method_variant *debug_make_static_method_variant(debug_handle *handle, const char *physname,
                                                       debug_type *type,
                                                       debug_visibility visibility, bool constp,
                                                       bool volatilep);

debug_type *debug_find_named_type(debug_handle *handle, const char *name);
debug_type *debug_find_tagged_type(debug_handle *handle, const char *name);
debug_type *debug_resolve_type(debug_type *type);
debug_type_kind debug_get_type_kind(debug_type *type);
const char *debug_get_type_name(debug_type *type);
uint32_t debug_get_type_size(debug_type *type);
debug_type *debug_get_return_type(debug_type *type);
debug_type **debug_get_parameter_types(debug_type *type, bool *varargs);
debug_type *debug_get_target_type(debug_type *type);
debug_field **debug_get_fields(debug_type *type);
debug_type *debug_get_field_type(debug_field *field);
const char *debug_get_field_name(debug_field *field);
long debug_get_field_bitpos(debug_field *field);
long debug_get_field_bitsize(debug_field *field);
debug_visibility debug_get_field_visibility(debug_field *field);
const char *debug_get_field_physname(debug_field *field);

// The library's memory: records, strings and tables of the handles and of
// the readers.  It lives as long as the program, unless a debug_storage is
// current: what is allocated then belongs to that storage and is released
// with it, all at once (a reader of many unrelated inputs, such as a fuzz
// target, releases each input's handle so).
void *debug_xzalloc(size_t size);
void *debug_xmalloc(size_t size);
void *debug_xrealloc(void *block, size_t size);
char *debug_xstrdup(const char *string);
// Frees one block at once (a reader's scratch record).
void debug_free(void *block);

struct debug_storage;
// Makes a new storage current: the library's allocations from now on
// belong to it.
debug_storage *debug_storage_begin();
// Frees everything allocated in STORAGE and the storage itself; no storage
// is current afterwards.
void debug_storage_release(debug_storage *storage);

// Every message of the library goes to standard error through this.
void debug_message(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Ends the program after an internal inconsistency, naming the routine.
[[noreturn]] void debug_internal_error(const char *routine);

// ---------------------------------------------------------------------------
// Writer walk (debug_write.cc)

struct debug_write_ops {
  // Each callback takes the writer pointer first and returns false to stop the walk; none is
  // tested for null before it is called. Types arrive operands first: a pointer to const int gives
  // write_integer_type, write_const_type, write_pointer_type, so a writer can keep a stack of
  // types and let each call consume its operands. This callback opens a unit with the name of its
  // first file.
  bool (*write_unit_start)(void *, const char *);
  // Called for the second and later files of a unit only.
  bool (*write_source_start)(void *, const char *);
  // Stands in for an indirect type that is unresolved or loops.
  bool (*write_empty_type)(void *);
  bool (*write_void_type)(void *);
  bool (*write_integer_type)(void *, unsigned, bool);
  bool (*write_float_type)(void *, unsigned);
  bool (*write_complex_type)(void *, unsigned);
  bool (*write_boolean_type)(void *, unsigned);
  bool (*write_enum_type)(void *, const char *, const char **, int32_t *);
  bool (*write_pointer_type)(void *);
  // The result type and then the arguments come first; the count says how many arguments, or -1
  // when they are unknown.
  bool (*write_function_type)(void *, int, bool);
  bool (*write_reference_type)(void *);
  bool (*write_range_type)(void *, int32_t, int32_t);
  // The element type and then the range type come first.
  bool (*write_array_type)(void *, int32_t, int32_t, bool);
  bool (*write_set_type)(void *, bool);
  bool (*write_member_offset_type)(void *);
  // The result, the arguments and then, if the first flag is true, the domain type come first.
  bool (*write_method_type)(void *, bool, int, bool);
  bool (*write_const_type)(void *);
  bool (*write_volatile_type)(void *);
  // The tag may be null, and the id is 0 when the type has no member record. The flag is true for
  // a struct and false for a union.
  bool (*write_struct_start)(void *, const char *, unsigned, bool, unsigned);
  // Follows the field's type, and also serves the non-static fields of classes.
  bool (*write_struct_field)(void *, const char *, uint32_t, uint32_t, debug_visibility);
  bool (*write_struct_end)(void *);
  // The last two flags tell whether there is a virtual table base and whether it is the class
  // itself. If it is another type, that type comes before this call.
  bool (*write_class_start)(void *, const char *, unsigned, bool, unsigned, bool, bool);
  bool (*write_class_static_member)(void *, const char *, const char *, debug_visibility);
  bool (*write_class_base)(void *, uint32_t, bool, debug_visibility);
  bool (*write_class_method_start)(void *, const char *);
  // The last flag tells whether a context type was written ahead of the method type.
  bool (*write_class_method_variant)(void *, const char *, debug_visibility, bool, bool, int32_t,
                                     bool);
  bool (*write_class_static_method_variant)(void *, const char *, debug_visibility, bool, bool);
  bool (*write_class_method_end)(void *);
  bool (*write_class_end)(void *);
  bool (*write_typedef_ref)(void *, const char *);
  // May come before the tag's definition. The id is 0 when there is no class record, and the kind
  // is DEBUG_KIND_ILLEGAL when the type cannot be resolved.
  bool (*write_tag_ref)(void *, const char *, unsigned, debug_type_kind);
  bool (*write_typedef_def)(void *, const char *);
  bool (*write_tag_def)(void *, const char *);
  bool (*write_int_constant)(void *, const char *, int32_t);
  bool (*write_float_constant)(void *, const char *, double);
  bool (*write_typed_constant)(void *, const char *, int32_t);
  bool (*write_variable)(void *, const char *, debug_var_kind, uint32_t);
  // Follows the result type; the flag is true for global linkage.
  bool (*write_function_start)(void *, const char *, bool);
  bool (*write_function_parameter)(void *, const char *, debug_parm_kind, uint32_t);
  bool (*write_block_start)(void *, debug_vma);
  bool (*write_block_end)(void *, debug_vma);
  bool (*write_function_end)(void *);
  // Comes between block calls, in step with the addresses of the blocks.
  bool (*write_line)(void *, const char *, unsigned long, debug_vma);
};

// May be repeated on one handle, since each call starts with a fresh mark and a fresh range of
// class ids.
bool debug_write_units(debug_handle *handle, const debug_write_ops *ops, void *writer);

// ---------------------------------------------------------------------------
// Reading and printing

// Reads the stabs of FILE (its .stab/.stabstr sections, and for a.out files
// its symbol table); null after reporting why.
// Null both when the file holds no debugging information and when what it
// holds could not be read; *UNREADABLE (when given) tells the second case.
debug_handle *debug_read_object(objlib::zel *file, objlib::zel_symbol **symbols, long symbol_count,
                                bool *unreadable = nullptr);
// Prints HANDLE as C-like text on STREAM; false when the walk failed.
bool prdbg_print_handle(FILE *stream, debug_handle *handle);

}  // namespace debuginfo
