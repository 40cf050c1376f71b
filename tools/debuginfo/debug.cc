// The debug_handle and the operations that build and query it. Records are
// zero-filled on allocation and never freed one by one: a handle lives until
// the program ends, or until the storage it was built in is released, and
// strings handed in are kept by pointer.
#include "tools/debuginfo/debug.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "support/util/util.h"

namespace debuginfo {

// The storage allocations belong to while one is current: the blocks
// allocated, freed all together when it is released.
struct debug_storage {
  std::unordered_set<void *> blocks;
};

static debug_storage *current_storage;

debug_storage *debug_storage_begin() {
  current_storage = new debug_storage;
  return current_storage;
}

void debug_storage_release(debug_storage *storage) {
  for (void *block : storage->blocks) free(block);
  if (current_storage == storage) current_storage = nullptr;
  delete storage;
}

void *debug_xmalloc(size_t size) {
  void *p = util::checked_malloc(size ? size : 1);
  if (current_storage) current_storage->blocks.insert(p);
  return p;
}

void *debug_xzalloc(size_t size) {
  void *p = debug_xmalloc(size);
  memset(p, 0, size ? size : 1);
  return p;
}

void *debug_xrealloc(void *block, size_t size) {
  if (current_storage && block) current_storage->blocks.erase(block);
  void *p = util::checked_realloc(block, size ? size : 1);
  if (current_storage) current_storage->blocks.insert(p);
  return p;
}

char *debug_xstrdup(const char *string) {
  size_t length = strlen(string);
  char *copy = static_cast<char *>(debug_xmalloc(length + 1));
  memcpy(copy, string, length + 1);
  return copy;
}

void debug_free(void *block) {
  if (current_storage && block) current_storage->blocks.erase(block);
  free(block);
}

template <typename T>
static T *zalloc() {
  return static_cast<T *>(debug_xzalloc(sizeof(T)));
}

void debug_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
}

// Reported failures: the message and a newline on standard error.
static void debug_error(const char *message) { debug_message("%s\n", message); }

void debug_internal_error(const char *routine) {
  debug_message("internal error in %s\n", routine);
  exit(1);
}

debug_handle *debug_handle_new() { return zalloc<debug_handle>(); }

bool debug_set_filename(debug_handle *handle, const char *name) {
  if (!name) name = "";
  debug_file *file = zalloc<debug_file>();
  file->filename = name;
  debug_unit *unit = zalloc<debug_unit>();
  unit->files = file;
  if (!handle->current_unit) {
    debug_unit **tail = &handle->units;
    while (*tail) tail = &(*tail)->next;
    *tail = unit;
  } else {
    unit->next = handle->current_unit->next;
    handle->current_unit->next = unit;
  }
  handle->current_unit = unit;
  handle->current_file = file;
  handle->current_function = nullptr;
  handle->current_block = nullptr;
  handle->current_lineno = nullptr;
  return true;
}

bool debug_start_source(debug_handle *handle, const char *name) {
  if (!name) name = "";
  if (!handle->current_unit) {
    debug_error("debug_start_source: no debug_set_filename call");
    return false;
  }
  for (debug_file *f = handle->current_unit->files; f; f = f->next) {
    if (strcmp(f->filename, name) == 0) {
      handle->current_file = f;
      return true;
    }
  }
  debug_file *file = zalloc<debug_file>();
  file->filename = name;
  debug_file **tail = &handle->current_unit->files;
  while (*tail) tail = &(*tail)->next;
  *tail = file;
  handle->current_file = file;
  return true;
}

bool debug_record_function(debug_handle *handle, const char *name, debug_type *return_type,
                           bool global, debug_vma address) {
  if (!name) name = "";
  if (!return_type) return false;
  if (!handle->current_unit) {
    debug_error("debug_record_function: no debug_set_filename call");
    return false;
  }
  debug_function *f = zalloc<debug_function>();
  f->return_type = return_type;
  debug_block *b = zalloc<debug_block>();
  b->start = address;
  b->end = DEBUG_NO_ADDRESS;
  f->blocks = b;
  handle->current_function = f;
  handle->current_block = b;
  // A function always goes to the file, even when another one is open.
  debug_name *n =
      debug_name_add(handle, &handle->current_file->globals, name, DEBUG_OBJECT_FUNCTION,
                     global ? DEBUG_LINKAGE_GLOBAL : DEBUG_LINKAGE_STATIC);
  n->u.function = f;
  return true;
}

bool debug_record_parameter(debug_handle *handle, const char *name, debug_type *type,
                            debug_parm_kind kind, uint32_t value) {
  if (!name || !type) return false;
  if (!handle->current_unit || !handle->current_function) {
    debug_error("debug_record_parameter: no current function");
    return false;
  }
  debug_parameter *p = zalloc<debug_parameter>();
  p->name = name;
  p->type = type;
  p->kind = kind;
  p->value = value;
  debug_parameter **tail = &handle->current_function->parameters;
  while (*tail) tail = &(*tail)->next;
  *tail = p;
  return true;
}

bool debug_end_function(debug_handle *handle, debug_vma address) {
  if (!handle->current_unit || !handle->current_block || !handle->current_function) {
    debug_error("debug_end_function: no current function");
    return false;
  }
  if (handle->current_block->parent) {
    debug_error("debug_end_function: some blocks were not closed");
    return false;
  }
  handle->current_block->end = address;
  handle->current_function = nullptr;
  handle->current_block = nullptr;
  return true;
}

bool debug_start_block(debug_handle *handle, debug_vma address) {
  if (!handle->current_unit || !handle->current_block) {
    debug_error("debug_start_block: no current block");
    return false;
  }
  debug_block *b = zalloc<debug_block>();
  b->parent = handle->current_block;
  b->start = address;
  b->end = DEBUG_NO_ADDRESS;
  debug_block **tail = &handle->current_block->children;
  while (*tail) tail = &(*tail)->next;
  *tail = b;
  handle->current_block = b;
  return true;
}

bool debug_end_block(debug_handle *handle, debug_vma address) {
  if (!handle->current_unit || !handle->current_block) {
    debug_error("debug_end_block: no current block");
    return false;
  }
  debug_block *parent = handle->current_block->parent;
  if (!parent) {
    debug_error("debug_end_block: attempt to close top level block");
    return false;
  }
  handle->current_block->end = address;
  handle->current_block = parent;
  return true;
}

bool debug_record_line(debug_handle *handle, unsigned long line, debug_vma address) {
  if (!handle->current_unit) {
    debug_error("debug_record_line: no current unit");
    return false;
  }
  debug_lineno *l = handle->current_lineno;
  if (l && l->file == handle->current_file) {
    for (int i = 0; i < DEBUG_LINENO_COUNT; ++i) {
      if (l->linenos[i] == static_cast<unsigned long>(-1)) {
        l->linenos[i] = line;
        l->addrs[i] = address;
        return true;
      }
    }
  }
  debug_lineno *n = zalloc<debug_lineno>();
  n->file = handle->current_file;
  n->linenos[0] = line;
  n->addrs[0] = address;
  for (int i = 1; i < DEBUG_LINENO_COUNT; ++i) n->linenos[i] = static_cast<unsigned long>(-1);
  if (l) {
    n->next = l->next;
    l->next = n;
  } else {
    debug_lineno **tail = &handle->current_unit->linenos;
    while (*tail) tail = &(*tail)->next;
    *tail = n;
  }
  handle->current_lineno = n;
  return true;
}

bool debug_start_common_block(debug_handle *, const char *) {
  debug_error("debug_start_common_block: not implemented");
  return false;
}

bool debug_end_common_block(debug_handle *, const char *) {
  debug_error("debug_end_common_block: not implemented");
  return false;
}

bool debug_record_label(debug_handle *, const char *, debug_type *, debug_vma) {
  debug_error("debug_record_label not implemented");
  return false;
}

bool debug_record_int_const(debug_handle *handle, const char *name, int32_t value) {
  if (!name) return false;
  debug_name *n =
      debug_add_to_current_namespace(handle, name, DEBUG_OBJECT_INT_CONSTANT, DEBUG_LINKAGE_NONE);
  if (!n) return false;
  n->u.int_constant = value;
  return true;
}

bool debug_record_float_const(debug_handle *handle, const char *name, double value) {
  if (!name) return false;
  debug_name *n =
      debug_add_to_current_namespace(handle, name, DEBUG_OBJECT_FLOAT_CONSTANT, DEBUG_LINKAGE_NONE);
  if (!n) return false;
  n->u.float_constant = value;
  return true;
}

bool debug_record_typed_const(debug_handle *handle, const char *name, debug_type *type,
                              int32_t value) {
  if (!name || !type) return false;
  debug_name *n =
      debug_add_to_current_namespace(handle, name, DEBUG_OBJECT_TYPED_CONSTANT, DEBUG_LINKAGE_NONE);
  if (!n) return false;
  debug_typed_constant *c = zalloc<debug_typed_constant>();
  c->type = type;
  c->value = static_cast<uint32_t>(value);
  n->u.typed_constant = c;
  return true;
}

bool debug_record_variable(debug_handle *handle, const char *name, debug_type *type,
                           debug_var_kind kind, uint32_t value) {
  if (!name || !type) return false;
  if (!handle->current_unit || !handle->current_file) {
    debug_error("debug_record_variable: no current file");
    return false;
  }
  debug_namespace **slot;
  debug_object_linkage linkage;
  if (kind == DEBUG_VAR_GLOBAL || kind == DEBUG_VAR_STATIC) {
    slot = &handle->current_file->globals;
    linkage = kind == DEBUG_VAR_GLOBAL ? DEBUG_LINKAGE_GLOBAL : DEBUG_LINKAGE_STATIC;
  } else {
    if (!handle->current_block) {
      debug_error("debug_record_variable: no current block");
      return false;
    }
    slot = &handle->current_block->locals;
    linkage = DEBUG_LINKAGE_LOCAL;
  }
  debug_name *n = debug_name_add(handle, slot, name, DEBUG_OBJECT_VARIABLE, linkage);
  debug_variable *v = zalloc<debug_variable>();
  v->kind = kind;
  v->type = type;
  v->value = value;
  n->u.variable = v;
  return true;
}

debug_name *debug_add_to_current_namespace(debug_handle *handle, const char *name,
                                           debug_object_kind kind, debug_object_linkage linkage) {
  if (!handle->current_unit || !handle->current_file) {
    debug_error("debug_add_to_current_namespace: no current file");
    return nullptr;
  }
  debug_namespace **slot =
      handle->current_block ? &handle->current_block->locals : &handle->current_file->globals;
  return debug_name_add(handle, slot, name, kind, linkage);
}

debug_name *debug_name_add(debug_handle *, debug_namespace **slot, const char *name,
                           debug_object_kind kind, debug_object_linkage linkage) {
  debug_name *n = zalloc<debug_name>();
  n->name = name;
  n->kind = kind;
  n->linkage = linkage;
  if (!*slot) {
    *slot = zalloc<debug_namespace>();
    (*slot)->tail = &(*slot)->list;
  }
  *(*slot)->tail = n;
  (*slot)->tail = &n->next;
  return n;
}

// ---------------------------------------------------------------------------
// Types

debug_type *debug_type_new(debug_handle *, debug_type_kind kind, uint32_t size) {
  debug_type *t = zalloc<debug_type>();
  t->kind = kind;
  t->size = size;
  return t;
}

// A named or tagged type for type, its name entered among the current
// file's globals as an object of kind object.
static debug_type *new_named_type(debug_handle *handle, debug_type_kind kind, const char *name,
                                  debug_type *type, debug_object_kind object) {
  debug_type *t = debug_type_new(handle, kind, 0);
  debug_named_type *n = zalloc<debug_named_type>();
  n->type = type;
  t->u.knamed = n;
  n->name = debug_name_add(handle, &handle->current_file->globals, name, object, DEBUG_LINKAGE_NONE);
  n->name->u.tag = t;
  return t;
}

debug_type *debug_make_indirect_type(debug_handle *handle, debug_type **slot, const char *tag) {
  debug_type *t = debug_type_new(handle, DEBUG_KIND_INDIRECT, 0);
  t->u.kindirect = zalloc<debug_indirect_type>();
  t->u.kindirect->slot = slot;
  t->u.kindirect->tag = tag;
  return t;
}

debug_type *debug_make_void_type(debug_handle *handle) {
  return debug_type_new(handle, DEBUG_KIND_VOID, 0);
}

debug_type *debug_make_int_type(debug_handle *handle, uint32_t size, bool unsignedp) {
  debug_type *t = debug_type_new(handle, DEBUG_KIND_INT, size);
  t->u.kint = unsignedp;
  return t;
}

debug_type *debug_make_float_type(debug_handle *handle, uint32_t size) {
  return debug_type_new(handle, DEBUG_KIND_FLOAT, size);
}

debug_type *debug_make_complex_type(debug_handle *handle, uint32_t size) {
  return debug_type_new(handle, DEBUG_KIND_COMPLEX, size);
}

debug_type *debug_make_bool_type(debug_handle *handle, uint32_t size) {
  return debug_type_new(handle, DEBUG_KIND_BOOL, size);
}

debug_type *debug_make_struct_type(debug_handle *handle, bool structp, uint32_t size,
                                   debug_field **fields) {
  debug_type *t = debug_type_new(handle, structp ? DEBUG_KIND_STRUCT : DEBUG_KIND_UNION, size);
  t->u.kclass = zalloc<debug_class>();
  t->u.kclass->fields = fields;
  return t;
}

debug_type *debug_make_class_type(debug_handle *handle, bool structp, uint32_t size,
                                  debug_field **fields, debug_baseclass **baseclasses,
                                  debug_method **methods, debug_type *vptrbase, bool ownvptr) {
  debug_type *t = debug_type_new(handle, structp ? DEBUG_KIND_CLASS : DEBUG_KIND_UNION_CLASS, size);
  debug_class *c = zalloc<debug_class>();
  c->fields = fields;
  c->baseclasses = baseclasses;
  c->methods = methods;
  c->vptrbase = ownvptr ? t : vptrbase;
  t->u.kclass = c;
  return t;
}

debug_type *debug_make_enum_type(debug_handle *handle, const char **names, int32_t *values) {
  debug_type *t = debug_type_new(handle, DEBUG_KIND_ENUM, 0);
  t->u.kenum = zalloc<debug_enum_type>();
  t->u.kenum->names = names;
  t->u.kenum->values = values;
  return t;
}

debug_type *debug_make_pointer_type(debug_handle *handle, debug_type *type) {
  if (!type) return nullptr;
  if (type->pointer) return type->pointer;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_POINTER, 0);
  t->u.kpointer = type;
  type->pointer = t;
  return t;
}

debug_type *debug_make_function_type(debug_handle *handle, debug_type *type, debug_type **arg_types,
                                     bool varargs) {
  if (!type) return nullptr;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_FUNCTION, 0);
  t->u.kfunction = zalloc<debug_function_type>();
  t->u.kfunction->return_type = type;
  t->u.kfunction->arg_types = arg_types;
  t->u.kfunction->varargs = varargs;
  return t;
}

debug_type *debug_make_reference_type(debug_handle *handle, debug_type *type) {
  if (!type) return nullptr;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_REFERENCE, 0);
  t->u.kreference = type;
  return t;
}

debug_type *debug_make_range_type(debug_handle *handle, debug_type *type, int32_t lower,
                                  int32_t upper) {
  if (!type) return nullptr;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_RANGE, 0);
  t->u.krange = zalloc<debug_range_type>();
  t->u.krange->type = type;
  t->u.krange->lower = lower;
  t->u.krange->upper = upper;
  return t;
}

debug_type *debug_make_array_type(debug_handle *handle, debug_type *element_type,
                                  debug_type *range_type, int32_t lower, int32_t upper,
                                  bool stringp) {
  if (!element_type || !range_type) return nullptr;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_ARRAY, 0);
  debug_array_type *a = zalloc<debug_array_type>();
  a->element_type = element_type;
  a->range_type = range_type;
  a->lower = lower;
  a->upper = upper;
  a->stringp = stringp;
  t->u.karray = a;
  return t;
}

debug_type *debug_make_set_type(debug_handle *handle, debug_type *type, bool bitstringp) {
  if (!type) return nullptr;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_SET, 0);
  t->u.kset = zalloc<debug_set_type>();
  t->u.kset->type = type;
  t->u.kset->bitstringp = bitstringp;
  return t;
}

debug_type *debug_make_offset_type(debug_handle *handle, debug_type *base_type,
                                   debug_type *target_type) {
  if (!base_type || !target_type) return nullptr;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_OFFSET, 0);
  t->u.koffset = zalloc<debug_offset_type>();
  t->u.koffset->base_type = base_type;
  t->u.koffset->target_type = target_type;
  return t;
}

debug_type *debug_make_method_type(debug_handle *handle, debug_type *return_type,
                                   debug_type *domain_type, debug_type **arg_types, bool varargs) {
  if (!return_type) return nullptr;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_METHOD, 0);
  debug_method_type *m = zalloc<debug_method_type>();
  m->return_type = return_type;
  m->domain_type = domain_type;
  m->arg_types = arg_types;
  m->varargs = varargs;
  t->u.kmethod = m;
  return t;
}

debug_type *debug_make_const_type(debug_handle *handle, debug_type *type) {
  if (!type) return nullptr;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_CONST, 0);
  t->u.kconst = type;
  return t;
}

debug_type *debug_make_volatile_type(debug_handle *handle, debug_type *type) {
  if (!type) return nullptr;
  debug_type *t = debug_type_new(handle, DEBUG_KIND_VOLATILE, 0);
  t->u.kvolatile = type;
  return t;
}

debug_type *debug_make_undefined_type(debug_handle *handle, const char *name,
                                      debug_type_kind kind) {
  if (!name) return nullptr;
  debug_type *t;
  switch (kind) {
    case DEBUG_KIND_STRUCT:
    case DEBUG_KIND_UNION:
    case DEBUG_KIND_CLASS:
    case DEBUG_KIND_UNION_CLASS:
    case DEBUG_KIND_ENUM: t = debug_type_new(handle, kind, 0); break;
    default: debug_error("debug_make_undefined_type: unsupported kind"); return nullptr;
  }
  return debug_tag_type(handle, name, t);
}

debug_type *debug_make_named_type(debug_handle *handle, const char *name, debug_type *type) {
  if (!name || !type) return nullptr;
  if (!handle->current_unit || !handle->current_file) {
    debug_error("debug_record_variable: no current file");
    return nullptr;
  }
  return new_named_type(handle, DEBUG_KIND_NAMED, name, type, DEBUG_OBJECT_TYPE);
}

debug_type *debug_tag_type(debug_handle *handle, const char *name, debug_type *type) {
  if (!name || !type) return nullptr;
  if (!handle->current_file) {
    debug_error("debug_tag_type: no current file");
    return nullptr;
  }
  if (type->kind == DEBUG_KIND_TAGGED) {
    if (strcmp(type->u.knamed->name->name, name) == 0) return type;
    debug_error("debug_tag_type: extra tag attempted");
    return nullptr;
  }
  return new_named_type(handle, DEBUG_KIND_TAGGED, name, type, DEBUG_OBJECT_TAG);
}

bool debug_change_type_size(debug_handle *, debug_type *type, uint32_t size) {
  if (type->size != 0 && type->size != size)
    debug_message("Warning: changing type size from %d to %d\n", static_cast<int>(type->size),
                  static_cast<int>(size));
  type->size = size;
  return true;
}

// ---------------------------------------------------------------------------
// Members

debug_baseclass *debug_make_baseclass(debug_handle *, debug_type *type, uint32_t bitpos,
                                      bool is_virtual, debug_visibility visibility) {
  debug_baseclass *b = zalloc<debug_baseclass>();
  b->type = type;
  b->bitpos = bitpos;
  b->is_virtual = is_virtual;
  b->visibility = visibility;
  return b;
}

debug_field *debug_make_field(debug_handle *, const char *name, debug_type *type, uint32_t bitpos,
                              uint32_t bitsize, debug_visibility visibility) {
  debug_field *f = zalloc<debug_field>();
  f->name = name;
  f->type = type;
  f->bitpos = bitpos;
  f->bitsize = bitsize;
  f->visibility = visibility;
  return f;
}

debug_field *debug_make_static_member(debug_handle *, const char *name, debug_type *type,
                                      const char *physname, debug_visibility visibility) {
  debug_field *f = zalloc<debug_field>();
  f->name = name;
  f->type = type;
  f->static_member = true;
  f->physname = physname;
  f->visibility = visibility;
  return f;
}

debug_method *debug_make_method(debug_handle *, const char *name, debug_method_variant **variants) {
  debug_method *m = zalloc<debug_method>();
  m->name = name;
  m->variants = variants;
  return m;
}

debug_method_variant *debug_make_method_variant(debug_handle *, const char *physname,
                                                debug_type *type, debug_visibility visibility,
                                                bool constp, bool volatilep, int32_t voffset,
                                                debug_type *context) {
  debug_method_variant *m = zalloc<debug_method_variant>();
  m->physname = physname;
  m->type = type;
  m->visibility = visibility;
  m->constp = constp;
  m->volatilep = volatilep;
  m->voffset = voffset;
  m->context = context;
  return m;
}

debug_method_variant *debug_make_static_method_variant(debug_handle *handle, const char *physname,
                                                       debug_type *type,
                                                       debug_visibility visibility, bool constp,
                                                       bool volatilep) {
  return debug_make_method_variant(handle, physname, type, visibility, constp, volatilep, -1,
                                   nullptr);
}

// ---------------------------------------------------------------------------
// Queries

static debug_type *find_name_in(debug_namespace *ns, const char *name, debug_object_kind kind) {
  if (!ns) return nullptr;
  for (debug_name *n = ns->list; n; n = n->next)
    if (n->kind == kind && n->name && strcmp(n->name, name) == 0) return n->u.tag;
  return nullptr;
}

debug_type *debug_find_named_type(debug_handle *handle, const char *name) {
  if (!handle->current_unit) {
    debug_error("debug_find_named_type: no current compilation unit");
    return nullptr;
  }
  for (debug_block *b = handle->current_block; b; b = b->parent)
    if (debug_type *t = find_name_in(b->locals, name, DEBUG_OBJECT_TYPE)) return t;
  for (debug_file *f = handle->current_unit->files; f; f = f->next)
    if (debug_type *t = find_name_in(f->globals, name, DEBUG_OBJECT_TYPE)) return t;
  return nullptr;
}

debug_type *debug_find_tagged_type(debug_handle *handle, const char *name) {
  for (debug_unit *u = handle->units; u; u = u->next)
    for (debug_file *f = u->files; f; f = f->next)
      if (debug_type *t = find_name_in(f->globals, name, DEBUG_OBJECT_TAG)) return t;
  return nullptr;
}

debug_type *debug_resolve_type(debug_type *type) {
  // A chain of indirections can loop through slots that name each other;
  // the step limit keeps a corrupt input from hanging the walk.
  for (int steps = 0; type && steps < 100000; ++steps) {
    if (type->kind == DEBUG_KIND_INDIRECT) {
      if (!*type->u.kindirect->slot) return type;
      type = *type->u.kindirect->slot;
    } else if (type->kind == DEBUG_KIND_NAMED || type->kind == DEBUG_KIND_TAGGED) {
      type = type->u.knamed->type;
    } else {
      return type;
    }
  }
  return type;
}

debug_type_kind debug_get_type_kind(debug_type *type) {
  type = debug_resolve_type(type);
  return type ? type->kind : DEBUG_KIND_ILLEGAL;
}

const char *debug_get_type_name(debug_type *type) {
  for (int steps = 0; type && type->kind == DEBUG_KIND_INDIRECT; ++steps) {
    if (!*type->u.kindirect->slot || steps > 100000) return type->u.kindirect->tag;
    type = *type->u.kindirect->slot;
  }
  if (!type) return nullptr;
  if (type->kind == DEBUG_KIND_NAMED || type->kind == DEBUG_KIND_TAGGED)
    return type->u.knamed->name->name;
  return nullptr;
}

uint32_t debug_get_type_size(debug_type *type) {
  for (int steps = 0; type && steps < 100000; ++steps) {
    if (type->size != 0) return type->size;
    if (type->kind == DEBUG_KIND_INDIRECT)
      type = *type->u.kindirect->slot;
    else if (type->kind == DEBUG_KIND_NAMED || type->kind == DEBUG_KIND_TAGGED)
      type = type->u.knamed->type;
    else
      return 0;
  }
  return 0;
}

debug_type *debug_get_return_type(debug_type *type) {
  type = debug_resolve_type(type);
  if (!type) return nullptr;
  if (type->kind == DEBUG_KIND_FUNCTION) return type->u.kfunction->return_type;
  if (type->kind == DEBUG_KIND_METHOD) return type->u.kmethod->return_type;
  return nullptr;
}

debug_type **debug_get_parameter_types(debug_type *type, bool *varargs) {
  type = debug_resolve_type(type);
  if (!type) return nullptr;
  if (type->kind == DEBUG_KIND_FUNCTION) {
    *varargs = type->u.kfunction->varargs;
    return type->u.kfunction->arg_types;
  }
  if (type->kind == DEBUG_KIND_METHOD) {
    *varargs = type->u.kmethod->varargs;
    return type->u.kmethod->arg_types;
  }
  return nullptr;
}

debug_type *debug_get_target_type(debug_type *type) {
  type = debug_resolve_type(type);
  if (!type) return nullptr;
  switch (type->kind) {
    case DEBUG_KIND_POINTER:
    case DEBUG_KIND_REFERENCE:
    case DEBUG_KIND_CONST:
    case DEBUG_KIND_VOLATILE: return type->u.kpointer;
    default: return nullptr;
  }
}

debug_field **debug_get_fields(debug_type *type) {
  type = debug_resolve_type(type);
  if (!type) return nullptr;
  switch (type->kind) {
    case DEBUG_KIND_STRUCT:
    case DEBUG_KIND_UNION:
    case DEBUG_KIND_CLASS:
    case DEBUG_KIND_UNION_CLASS: return type->u.kclass ? type->u.kclass->fields : nullptr;
    default: return nullptr;
  }
}

debug_type *debug_get_field_type(debug_field *field) { return field ? field->type : nullptr; }
const char *debug_get_field_name(debug_field *field) { return field ? field->name : nullptr; }
long debug_get_field_bitpos(debug_field *field) {
  return !field || field->static_member ? -1 : static_cast<long>(field->bitpos);
}
long debug_get_field_bitsize(debug_field *field) {
  return !field || field->static_member ? -1 : static_cast<long>(field->bitsize);
}
debug_visibility debug_get_field_visibility(debug_field *field) {
  return field ? field->visibility : DEBUG_VISIBILITY_IGNORE;
}
const char *debug_get_field_physname(debug_field *field) {
  return field && field->static_member ? field->physname : nullptr;
}

}  // namespace debuginfo
