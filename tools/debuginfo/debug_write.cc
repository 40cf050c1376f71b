// The writer walk: hands the contents of a debug_handle to a writer's
// operations in a fixed order, deciding which names and types are written
// in full and which as references, and giving equal class types one id.
#include <cstdio>
#include <cstring>

#include "tools/debuginfo/debug.h"

namespace debuginfo {

namespace {

// Walks a debug_handle by unit, file and name, and turns what it finds into calls on a writer's
// callback table. write_name picks the routine for an entry, and write_type recurses through a
// type's parts before making the type's own call. Structs and classes get an id when first met,
// and the compare functions let equal records share one. Line numbers are merged in by address:
// write_linenos keeps its position in the handle and is called at the borders of functions and
// blocks. A false result from a callback ends the walk.
struct walk {
  debug_handle *handle;
  const debug_write_ops *ops;
  void *writer;
  int depth;  // nesting of write_type, bounded against cyclic corrupt input
};

bool write_type(walk &w, debug_type *type, debug_name *name);
bool compare_types(debug_handle *handle, debug_type *t1, debug_type *t2);

// The kinds that keep their data in kclass. A true result does not mean that kclass is set, so
// callers test it separately.
bool is_class_kind(debug_type_kind k) {
  return k == DEBUG_KIND_STRUCT || k == DEBUG_KIND_UNION || k == DEBUG_KIND_CLASS ||
         k == DEBUG_KIND_UNION_CLASS;
}

// Null equals only null; a null and an empty string are different.
bool same_string(const char *a, const char *b) {
  if (!a || !b) return a == b;
  return strcmp(a, b) == 0;
}

// Gives a struct, union or class type a class id of this walk: the id of an
// equal type of the same tag met earlier, else a new one.
bool assign_class_id(debug_handle *handle, const char *tag, debug_type *type) {
  // Callers have to filter out types without a class record before they get here.
  if (!is_class_kind(type->kind) || !type->u.kclass) debug_internal_error("debug_set_class_id");
  debug_class *c = type->u.kclass;
  // Already numbered in this walk. If the previous walk ended at id 5, base_id is 5: a leftover 3
  // is replaced, while a 6 is kept.
  if (c->id > handle->base_id) return true;
  for (debug_class_id *l = handle->id_list; l; l = l->next) {
    // The cheap tests on kind and tag come before the deep comparison. They also keep classes with
    // equal members but different tags apart.
    if (l->type->kind != type->kind) continue;
    if (!same_string(tag, l->tag)) continue;
    if (compare_types(handle, l->type, type)) {
      // Only the id is shared. The mark stays with each record, so the second of two equal records
      // is still written in full, under the same number.
      c->id = l->type->u.kclass->id;
      return true;
    }
  }
  // No equal class was found, so this one gets the next number and joins the list that later
  // classes are compared with.
  c->id = ++handle->class_id;
  debug_class_id *entry = static_cast<debug_class_id *>(debug_xzalloc(sizeof(debug_class_id)));
  entry->type = type;
  entry->tag = tag;
  entry->next = handle->id_list;
  handle->id_list = entry;
  return true;
}

// Compares two argument lists ended by null pointers. An unknown list, which is null, equals only
// another unknown one and not an empty one.
bool compare_type_lists(debug_handle *handle, debug_type **a, debug_type **b) {
  if (!a || !b) return a == b;
  for (; *a && *b; ++a, ++b)
    if (!compare_types(handle, *a, *b)) return false;
  // The loop stops at the end of the shorter list, so both must have ended: with two types against
  // three, the second still has an entry here and the result is false.
  return !*a && !*b;
}

// Whether the class types T1 and T2 have the same members: fields (name,
// visibility, static name or bit position and size, type), the virtual
// table's base, base classes (position, virtuality, visibility, type) and
// methods with their variants (name, visibility, qualifiers, table slot,
// context, type), in order, comparing the types through compare_types.
bool compare_class_types(debug_handle *handle, debug_type *t1, debug_type *t2) {
  debug_class *c1 = t1->u.kclass, *c2 = t2->u.kclass;
  // Once presence is known to agree, the sections below need to test only the first class for
  // null.
  if ((c1->fields == nullptr) != (c2->fields == nullptr) ||
      (c1->baseclasses == nullptr) != (c2->baseclasses == nullptr) ||
      (c1->methods == nullptr) != (c2->methods == nullptr) ||
      (c1->vptrbase == nullptr) != (c2->vptrbase == nullptr))
    return false;
  if (c1->fields) {
    debug_field **f1 = c1->fields, **f2 = c2->fields;
    for (; *f1 && *f2; ++f1, ++f2) {
      debug_field *a = *f1, *b = *f2;
      if (!same_string(a->name, b->name) || a->visibility != b->visibility ||
          a->static_member != b->static_member)
        return false;
      if (a->static_member) {
        if (!same_string(a->physname, b->physname)) return false;
      } else if (a->bitpos != b->bitpos || a->bitsize != b->bitsize) {
        return false;
      }
      // Field types are resolved first, while base and method types further down are compared as
      // stored.
      if (!compare_types(handle, debug_resolve_type(a->type), debug_resolve_type(b->type)))
        return false;
    }
    if (*f1 || *f2) return false;
  }
  // When each class is its own virtual table base, this pair is already on the compare list and
  // counts as equal, so the call does not recurse further.
  if (c1->vptrbase && !compare_types(handle, c1->vptrbase, c2->vptrbase)) return false;
  if (c1->baseclasses) {
    debug_baseclass **b1 = c1->baseclasses, **b2 = c2->baseclasses;
    for (; *b1 && *b2; ++b1, ++b2) {
      if ((*b1)->bitpos != (*b2)->bitpos || (*b1)->is_virtual != (*b2)->is_virtual ||
          (*b1)->visibility != (*b2)->visibility ||
          !compare_types(handle, (*b1)->type, (*b2)->type))
        return false;
    }
    if (*b1 || *b2) return false;
  }
  if (c1->methods) {
    debug_method **m1 = c1->methods, **m2 = c2->methods;
    for (; *m1 && *m2; ++m1, ++m2) {
      if (!same_string((*m1)->name, (*m2)->name)) return false;
      debug_method_variant **v1 = (*m1)->variants, **v2 = (*m2)->variants;
      if ((v1 == nullptr) != (v2 == nullptr)) return false;
      if (!v1) continue;
      for (; *v1 && *v2; ++v1, ++v2) {
        debug_method_variant *a = *v1, *b = *v2;
        // The plain values are tested before the types so that most mismatches avoid a recursive
        // comparison. The contexts are compared last, after their presence has been found to
        // agree.
        if (!same_string(a->physname, b->physname) || a->visibility != b->visibility ||
            a->constp != b->constp || a->volatilep != b->volatilep || a->voffset != b->voffset ||
            (a->context == nullptr) != (b->context == nullptr) ||
            !compare_types(handle, a->type, b->type) ||
            (a->context && !compare_types(handle, a->context, b->context)))
          return false;
      }
      if (*v1 || *v2) return false;
    }
    if (*m1 || *m2) return false;
  }
  return true;
}

// Whether T1 and T2, of the same kind, agree in what their kind holds:
// classes by their members (or their ids, once numbered in this pass),
// enumerations by names and values, pointers and qualified types by their
// target, functions and methods by result, domain, arguments and varargs,
// ranges, arrays and sets by bounds and element types, offsets by both
// types, named and tagged types by name and type. An unknown kind is an
// internal error.
bool compare_kind_specific(debug_handle *handle, debug_type *t1, debug_type *t2) {
  switch (t1->kind) {
    case DEBUG_KIND_STRUCT:
    case DEBUG_KIND_UNION:
    case DEBUG_KIND_CLASS:
    case DEBUG_KIND_UNION_CLASS:
      // Two types without member records are equal here, because kind and size were matched
      // before.
      if (!t1->u.kclass && !t2->u.kclass) return true;
      if (!t1->u.kclass || !t2->u.kclass) return false;
      // Equal ids from this walk mean equality was established earlier. The check against base_id
      // keeps stale ids, and the zeros of unnumbered classes, from matching by accident.
      if (t1->u.kclass->id > handle->base_id && t1->u.kclass->id == t2->u.kclass->id) return true;
      return compare_class_types(handle, t1, t2);
    case DEBUG_KIND_ENUM: {
      debug_enum_type *e1 = t1->u.kenum, *e2 = t2->u.kenum;
      if (!e1 && !e2) return true;
      if (!e1 || !e2) return false;
      // Without names there is nothing to index, so the enumerations are equal only if both lack
      // them.
      if (!e1->names || !e2->names) return e1->names == e2->names;
      int i = 0;
      // Order counts: A=0, B=1 does not equal B=1, A=0, because the first names already differ.
      for (; e1->names[i] && e2->names[i]; ++i)
        if (strcmp(e1->names[i], e2->names[i]) != 0 || e1->values[i] != e2->values[i]) return false;
      return !e1->names[i] && !e2->names[i];
    }
    case DEBUG_KIND_POINTER:
    case DEBUG_KIND_REFERENCE:
    case DEBUG_KIND_CONST:
    // These four kinds each store a single debug_type pointer in the union, so reading it through
    // kpointer serves them all.
    case DEBUG_KIND_VOLATILE: return compare_types(handle, t1->u.kpointer, t2->u.kpointer);
    case DEBUG_KIND_FUNCTION: {
      debug_function_type *f1 = t1->u.kfunction, *f2 = t2->u.kfunction;
      return f1->varargs == f2->varargs &&
             compare_types(handle, f1->return_type, f2->return_type) &&
             compare_type_lists(handle, f1->arg_types, f2->arg_types);
    }
    case DEBUG_KIND_RANGE:
      return t1->u.krange->lower == t2->u.krange->lower &&
             t1->u.krange->upper == t2->u.krange->upper &&
             compare_types(handle, t1->u.krange->type, t2->u.krange->type);
    case DEBUG_KIND_ARRAY:
      return t1->u.karray->lower == t2->u.karray->lower &&
             t1->u.karray->upper == t2->u.karray->upper &&
             t1->u.karray->stringp == t2->u.karray->stringp &&
             compare_types(handle, t1->u.karray->element_type, t2->u.karray->element_type);
    case DEBUG_KIND_SET:
      return t1->u.kset->bitstringp == t2->u.kset->bitstringp &&
             compare_types(handle, t1->u.kset->type, t2->u.kset->type);
    case DEBUG_KIND_OFFSET:
      return compare_types(handle, t1->u.koffset->base_type, t2->u.koffset->base_type) &&
             compare_types(handle, t1->u.koffset->target_type, t2->u.koffset->target_type);
    case DEBUG_KIND_METHOD: {
      debug_method_type *m1 = t1->u.kmethod, *m2 = t2->u.kmethod;
      return m1->varargs == m2->varargs &&
             compare_types(handle, m1->return_type, m2->return_type) &&
             compare_types(handle, m1->domain_type, m2->domain_type) &&
             compare_type_lists(handle, m1->arg_types, m2->arg_types);
    }
    case DEBUG_KIND_NAMED:
    case DEBUG_KIND_TAGGED:
      // A different name makes two types different even when the types below them agree.
      return same_string(t1->u.knamed->name->name, t2->u.knamed->name->name) &&
             compare_types(handle, t1->u.knamed->type, t2->u.knamed->type);
    // Void, integer, float, complex and boolean types are settled in compare_types_1 and never get
    // here.
    default: debug_internal_error("debug_type_samep");
  }
}

// The type an indirect type stands for; null while its slot is empty (or
// when slots refer to each other in a loop).
debug_type *follow_indirect(debug_type *t) {
  for (int steps = 0; t && t->kind == DEBUG_KIND_INDIRECT; ++steps) {
    // Only a loop of slots is expected to be this long; giving up makes it look unresolved.
    if (steps > 100000) return nullptr;
    t = *t->u.kindirect->slot;
  }
  return t;
}

bool compare_types_1(debug_handle *handle, debug_type *t1, debug_type *t2);

// The deepest nesting of the comparison (debug_handle::compare_depth).
constexpr int MAX_COMPARE_DEPTH = 2000;

// Wraps compare_types_1 with the nesting count. All recursion has to come through here, or deep
// input would escape the bound.
bool compare_types(debug_handle *handle, debug_type *t1, debug_type *t2) {
  // Answering "different" is the cautious choice: the classes get separate ids instead of being
  // merged by mistake.
  if (handle->compare_depth >= MAX_COMPARE_DEPTH) return false;
  ++handle->compare_depth;
  bool equal = compare_types_1(handle, t1, t2);
  --handle->compare_depth;
  return equal;
}

// Strips indirection, settles the simple kinds directly and leaves the rest to
// compare_kind_specific, with the current pair recorded on the handle's compare list while that
// runs.
bool compare_types_1(debug_handle *handle, debug_type *t1, debug_type *t2) {
  if (!t1 && !t2) return true;
  if (!t1 || !t2) return false;
  t1 = follow_indirect(t1);
  t2 = follow_indirect(t2);
  // Something was given but leads nowhere. Unresolved types count as different, even from each
  // other.
  if (!t1 || !t2) return false;
  if (t1 == t2) return true;
  // A typedef on one side and a tag on the other are compared by looking below the typedef, so a
  // use by typedef name can equal a use by tag.
  if (t1->kind == DEBUG_KIND_NAMED && t2->kind == DEBUG_KIND_TAGGED)
    return compare_types(handle, t1->u.knamed->type, t2);
  if (t1->kind == DEBUG_KIND_TAGGED && t2->kind == DEBUG_KIND_NAMED)
    return compare_types(handle, t1, t2->u.knamed->type);
  if (t1->kind != t2->kind || t1->size != t2->size) return false;
  switch (t1->kind) {
    case DEBUG_KIND_VOID:
    case DEBUG_KIND_FLOAT:
    case DEBUG_KIND_COMPLEX:
    case DEBUG_KIND_BOOL: return true;
    case DEBUG_KIND_INT: return t1->u.kint == t2->u.kint;
    default: break;
  }
  // The pair is already being compared further up. For two copies of a node holding a pointer to
  // node, the second meeting is assumed equal, and the outer comparison decides by the remaining
  // members.
  for (debug_type_compare_list *l = handle->compare_list; l; l = l->next)
    if (l->t1 == t1 && l->t2 == t2) return true;
  // This list entry lives on the stack, so it must be unlinked before the function returns;
  // otherwise the handle would keep a pointer to a dead frame.
  debug_type_compare_list top = {handle->compare_list, t1, t2};
  handle->compare_list = &top;
  bool equal = compare_kind_specific(handle, t1, t2);
  handle->compare_list = top.next;
  return equal;
}

// Writes the pending line entries with addresses below ADDRESS and remembers where it stopped.
// With entries at 0x10, 0x20 and 0x40, a call with 0x40 writes the first two, and the third waits
// for a call with a higher limit.
bool write_linenos(walk &w, debug_vma address) {
  debug_handle *h = w.handle;
  while (h->current_write_lineno) {
    debug_lineno *l = h->current_write_lineno;
    while (h->current_write_lineno_index < DEBUG_LINENO_COUNT) {
      unsigned i = h->current_write_lineno_index;
      // A free slot ends this chunk, and the walk goes on with the next one.
      if (l->linenos[i] == static_cast<unsigned long>(-1)) break;
      // Strictly below the limit only: a line at a block's start address is held back until the
      // block has been announced.
      if (l->addrs[i] >= address) return true;
      if (!w.ops->write_line(w.writer, l->file->filename, l->linenos[i], l->addrs[i])) return false;
      // Advanced after a successful write, so the next call continues with the following entry.
      ++h->current_write_lineno_index;
    }
    h->current_write_lineno = l->next;
    h->current_write_lineno_index = 0;
  }
  return true;
}

bool write_class_type(walk &w, debug_type *type, const char *tag);

// A struct or class record met again in this walk is written as a
// reference to its tag; otherwise it is marked and gets its id (*ID).
// True in *DONE when the reference was all there was to write.
bool write_class_reference(walk &w, debug_type *type, const char *tag, const char *routine,
                           unsigned *id, bool *done) {
  debug_handle *h = w.handle;
  debug_class *c = type->u.kclass;
  *id = 0;
  *done = false;
  // Without a class record there is nothing to mark or number, so the type is written in full each
  // time with id 0.
  if (!c) return true;
  // The id is needed in both cases below, for the reference as well as for the definition.
  if (c->id <= h->base_id) assign_class_id(h, tag, type);
  if (c->mark == h->mark) {
    if (c->id <= h->base_id) debug_internal_error(routine);
    *done = true;
    // TAG may be null here, when an untagged type is met again; the id then identifies it.
    return w.ops->write_tag_ref(w.writer, tag, c->id, type->kind);
  }
  // Marked before the caller writes any member, so a member that leads back here finds the mark.
  c->mark = h->mark;
  *id = c->id;
  return true;
}

// Writes a struct or union: the start, then each field's type directly followed by the field, then
// the end. A type without a class record gives a start and an end with nothing between.
bool write_struct_type(walk &w, debug_type *type, const char *tag) {
  debug_class *c = type->u.kclass;
  unsigned id;
  bool done;
  bool ok = write_class_reference(w, type, tag, "debug_write_type", &id, &done);
  if (done || !ok) return ok;
  if (!w.ops->write_struct_start(w.writer, tag, id, type->kind == DEBUG_KIND_STRUCT, type->size))
    return false;
  if (c && c->fields) {
    for (debug_field **f = c->fields; *f; ++f) {
      if (!write_type(w, (*f)->type, nullptr) ||
          !w.ops->write_struct_field(w.writer, (*f)->name, (*f)->bitpos, (*f)->bitsize,
                                     (*f)->visibility))
        return false;
    }
  }
  return w.ops->write_struct_end(w.writer);
}

// Writes the class type TYPE (named TAG when given) through the writer:
// once by its number, later as a reference to it (write_class_reference);
// first the types its members use, then the class's start, its fields and
// static members, base classes and methods with their variants, and its
// end. False when a writer routine fails.
bool write_class_type(walk &w, debug_type *type, const char *tag) {
  debug_class *c = type->u.kclass;
  unsigned id;
  bool done;
  bool ok = write_class_reference(w, type, tag, "debug_write_class_type", &id, &done);
  if (done || !ok) return ok;
  // Of the types a class uses, only this one comes before the start call; the others come directly
  // before the member they belong to. A class that is its own base is skipped here and reported by
  // the last flag of the start call.
  if (c && c->vptrbase && c->vptrbase != type && !write_type(w, c->vptrbase, nullptr))
    return false;
  if (!w.ops->write_class_start(w.writer, tag, id, type->kind == DEBUG_KIND_CLASS, type->size,
                                c && c->vptrbase, c && c->vptrbase == type))
    return false;
  if (c) {
    if (c->fields) {
      for (debug_field **f = c->fields; *f; ++f) {
        if (!write_type(w, (*f)->type, nullptr)) return false;
        bool ok = (*f)->static_member
                      ? w.ops->write_class_static_member(w.writer, (*f)->name, (*f)->physname,
                                                         (*f)->visibility)
                      : w.ops->write_struct_field(w.writer, (*f)->name, (*f)->bitpos, (*f)->bitsize,
                                                  (*f)->visibility);
        if (!ok) return false;
      }
    }
    if (c->baseclasses) {
      for (debug_baseclass **b = c->baseclasses; *b; ++b) {
        if (!write_type(w, (*b)->type, nullptr) ||
            !w.ops->write_class_base(w.writer, (*b)->bitpos, (*b)->is_virtual, (*b)->visibility))
          return false;
      }
    }
    if (c->methods) {
      for (debug_method **m = c->methods; *m; ++m) {
        if (!w.ops->write_class_method_start(w.writer, (*m)->name)) return false;
        for (debug_method_variant **v = (*m)->variants; v && *v; ++v) {
          debug_method_variant *mv = *v;
          // The context comes first, so the method's own type is the latest type when the variant
          // call is made.
          if (mv->context && !write_type(w, mv->context, nullptr)) return false;
          if (!write_type(w, mv->type, nullptr)) return false;
          // The context flag goes only to the non-static callback, although a context on a static
          // variant would have been written above as well.
          bool ok = mv->voffset != -1
                        ? w.ops->write_class_method_variant(w.writer, mv->physname, mv->visibility,
                                                            mv->constp, mv->volatilep, mv->voffset,
                                                            mv->context != nullptr)
                        : w.ops->write_class_static_method_variant(
                              w.writer, mv->physname, mv->visibility, mv->constp, mv->volatilep);
          if (!ok) return false;
        }
        if (!w.ops->write_class_method_end(w.writer)) return false;
      }
    }
  }
  return w.ops->write_class_end(w.writer);
}

// Writes the argument types in order and counts them in *COUNT: -1 for an unknown list, 0 for an
// empty one, 2 for two types. The count is complete only when the result is true.
bool write_arg_types(walk &w, debug_type **args, int *count) {
  *count = -1;
  if (!args) return true;
  *count = 0;
  for (; *args; ++args, ++*count)
    if (!write_type(w, *args, nullptr)) return false;
  return true;
}

bool write_type_1(walk &w, debug_type *type, debug_name *name);

// Limits recursion on the program's stack. Types that contain themselves without passing through a
// class or a name would otherwise never end.
constexpr int MAX_TYPE_DEPTH = 2000;

// Counts the nesting around write_type_1. Unlike the comparison, which just answers "different",
// going too deep here reports a message and fails the walk.
bool write_type(walk &w, debug_type *type, debug_name *name) {
  if (w.depth >= MAX_TYPE_DEPTH) {
    debug_message("debug_write_type: type nesting too deep\n");
    return false;
  }
  ++w.depth;
  bool ok = write_type_1(w, type, name);
  --w.depth;
  return ok;
}

// Writes TYPE (NAME its name when it is named) through the writer's
// routines, its parts first: a named or tagged type already written, or a
// tag naming another type, as a reference; indirect types followed to what
// they name (an unresolved or looping chain as the empty type); then each
// kind by its routine (integers, floats, structs and classes, enums,
// pointers and qualifiers, functions, ranges, arrays, sets, offsets,
// methods). False when a writer routine fails.
bool write_type_1(walk &w, debug_type *type, debug_name *name) {
  debug_handle *h = w.handle;
  const debug_write_ops *ops = w.ops;
  // Indirect types are followed here; a chain that loops has no end to write.
  for (int steps = 0;; ++steps) {
    // A null slot of an indirect type is caught below, so a null here means that a record was
    // built without a type it needs.
    if (!type) debug_internal_error("debug_write_type");
    // Tested on each turn of the loop, because an indirect type may lead to a named or tagged one.
    if (type->kind == DEBUG_KIND_NAMED || type->kind == DEBUG_KIND_TAGGED) {
      debug_name *n = type->u.knamed->name;
      // A tag becomes a reference unless it is the entry being defined, even before its
      // definition. A typedef name has to have been written first; until then the type below it is
      // written instead.
      if (n->mark == h->mark || (type->kind == DEBUG_KIND_TAGGED && n != name)) {
        if (n->kind == DEBUG_OBJECT_TYPE) return ops->write_typedef_ref(w.writer, n->name);
        debug_type *real = debug_resolve_type(type);
        unsigned id = 0;
        if (real && is_class_kind(real->kind) && real->u.kclass) {
          // The reference may come before the definition, so the id is given now, and the
          // definition will find and use the same one.
          if (real->u.kclass->id <= h->base_id) assign_class_id(h, n->name, real);
          id = real->u.kclass->id;
        }
        return ops->write_tag_ref(w.writer, n->name, id, real ? real->kind : DEBUG_KIND_ILLEGAL);
      }
    }
    if (type->kind != DEBUG_KIND_INDIRECT) break;
    if (!*type->u.kindirect->slot || steps > 100000) return ops->write_empty_type(w.writer);
    type = *type->u.kindirect->slot;
  }
  // Marked before the parts are written, so a type that mentions its own name inside becomes a
  // reference there.
  if (name) name->mark = h->mark;
  const char *tag = nullptr;
  // Wrappers take no tag themselves; the struct, class or enumeration below them receives it.
  if (name && type->kind != DEBUG_KIND_NAMED && type->kind != DEBUG_KIND_TAGGED) tag = name->name;
  int count;
  switch (type->kind) {
    case DEBUG_KIND_ILLEGAL:
      debug_message("debug_write_type: illegal type encountered\n");
      return false;
    case DEBUG_KIND_VOID: return ops->write_void_type(w.writer);
    case DEBUG_KIND_INT: return ops->write_integer_type(w.writer, type->size, type->u.kint);
    case DEBUG_KIND_FLOAT: return ops->write_float_type(w.writer, type->size);
    case DEBUG_KIND_COMPLEX: return ops->write_complex_type(w.writer, type->size);
    case DEBUG_KIND_BOOL: return ops->write_boolean_type(w.writer, type->size);
    case DEBUG_KIND_STRUCT:
    case DEBUG_KIND_UNION: return write_struct_type(w, type, tag);
    case DEBUG_KIND_CLASS:
    case DEBUG_KIND_UNION_CLASS: return write_class_type(w, type, tag);
    case DEBUG_KIND_ENUM:
      // An enumeration without a record is passed with null names and null values.
      return ops->write_enum_type(w.writer, tag, type->u.kenum ? type->u.kenum->names : nullptr,
                                  type->u.kenum ? type->u.kenum->values : nullptr);
    case DEBUG_KIND_POINTER:
      return write_type(w, type->u.kpointer, nullptr) && ops->write_pointer_type(w.writer);
    case DEBUG_KIND_REFERENCE:
      return write_type(w, type->u.kreference, nullptr) && ops->write_reference_type(w.writer);
    case DEBUG_KIND_CONST:
      return write_type(w, type->u.kconst, nullptr) && ops->write_const_type(w.writer);
    case DEBUG_KIND_VOLATILE:
      return write_type(w, type->u.kvolatile, nullptr) && ops->write_volatile_type(w.writer);
    case DEBUG_KIND_FUNCTION:
      return write_type(w, type->u.kfunction->return_type, nullptr) &&
             write_arg_types(w, type->u.kfunction->arg_types, &count) &&
             ops->write_function_type(w.writer, count, type->u.kfunction->varargs);
    case DEBUG_KIND_RANGE:
      return write_type(w, type->u.krange->type, nullptr) &&
             ops->write_range_type(w.writer, type->u.krange->lower, type->u.krange->upper);
    case DEBUG_KIND_ARRAY:
      return write_type(w, type->u.karray->element_type, nullptr) &&
             write_type(w, type->u.karray->range_type, nullptr) &&
             ops->write_array_type(w.writer, type->u.karray->lower, type->u.karray->upper,
                                   type->u.karray->stringp);
    case DEBUG_KIND_SET:
      return write_type(w, type->u.kset->type, nullptr) &&
             ops->write_set_type(w.writer, type->u.kset->bitstringp);
    case DEBUG_KIND_OFFSET:
      return write_type(w, type->u.koffset->base_type, nullptr) &&
             write_type(w, type->u.koffset->target_type, nullptr) &&
             ops->write_member_offset_type(w.writer);
    case DEBUG_KIND_METHOD: {
      debug_method_type *m = type->u.kmethod;
      // The domain type comes after the arguments, and the flag in the final call tells whether it
      // is there.
      if (!write_type(w, m->return_type, nullptr) || !write_arg_types(w, m->arg_types, &count))
        return false;
      if (m->domain_type && !write_type(w, m->domain_type, nullptr)) return false;
      return ops->write_method_type(w.writer, m->domain_type != nullptr, count, m->varargs);
    }
    // The name is not passed on, so a struct below a typedef gets no tag from it.
    case DEBUG_KIND_NAMED: return write_type(w, type->u.knamed->type, nullptr);
    // Passing the name on gives the real type its tag. For a struct node with a next pointer, the
    // calls are write_struct_start with "node", write_tag_ref for the inner use,
    // write_pointer_type, write_struct_field and write_struct_end; write_name then adds
    // write_tag_def.
    case DEBUG_KIND_TAGGED: return write_type(w, type->u.knamed->type, type->u.knamed->name);
    default: debug_internal_error("debug_write_type");
  }
}

bool write_name(walk &w, debug_name *n);

// Writes a block and its children with the line entries merged in. For a block from 0x10 to 0x40
// with lines at 0x10 and 0x20, both come after the block's start and before its end.
bool write_block(walk &w, debug_block *block) {
  if (!write_linenos(w, block->start)) return false;
  // A nested block without locals is passed over to spare the writer an empty scope, but its
  // children and lines are still written. The same flag guards the end call, so starts and ends
  // stay paired.
  bool announced = block->locals || !block->parent;
  if (announced && !w.ops->write_block_start(w.writer, block->start)) return false;
  if (block->locals)
    for (debug_name *n = block->locals->list; n; n = n->next)
      if (!write_name(w, n)) return false;
  for (debug_block *c = block->children; c; c = c->next)
    if (!write_block(w, c)) return false;
  // Flushes the lines that follow the last child; each child has already flushed those before and
  // inside it.
  if (!write_linenos(w, block->end)) return false;
  return !announced || w.ops->write_block_end(w.writer, block->end);
}

bool write_function(walk &w, debug_name *n) {
  debug_function *f = n->u.function;
  // Entries before the function's first address belong ahead of it, so they go out before anything
  // of the function. The block list must not be empty here.
  if (!write_linenos(w, f->blocks->start)) return false;
  if (!write_type(w, f->return_type, nullptr) ||
      !w.ops->write_function_start(w.writer, n->name, n->linkage == DEBUG_LINKAGE_GLOBAL))
    return false;
  for (debug_parameter *p = f->parameters; p; p = p->next)
    if (!write_type(w, p->type, nullptr) ||
        !w.ops->write_function_parameter(w.writer, p->name, p->kind, p->value))
      return false;
  // Parameters are all written before the first block, so a writer can complete the function's
  // heading at that point.
  for (debug_block *b = f->blocks; b; b = b->next)
    if (!write_block(w, b)) return false;
  return w.ops->write_function_end(w.writer);
}

bool write_name(walk &w, debug_name *n) {
  switch (n->kind) {
    case DEBUG_OBJECT_TYPE:
      // N itself is passed along, which tells write_type_1 that this is the definition and not a
      // use of the name.
      return write_type(w, n->u.tag, n) && w.ops->write_typedef_def(w.writer, n->name);
    case DEBUG_OBJECT_TAG:
      return write_type(w, n->u.tag, n) && w.ops->write_tag_def(w.writer, n->name);
    case DEBUG_OBJECT_VARIABLE:
      return write_type(w, n->u.variable->type, nullptr) &&
             w.ops->write_variable(w.writer, n->name, n->u.variable->kind, n->u.variable->value);
    case DEBUG_OBJECT_FUNCTION: return write_function(w, n);
    case DEBUG_OBJECT_INT_CONSTANT:
      return w.ops->write_int_constant(w.writer, n->name, n->u.int_constant);
    case DEBUG_OBJECT_FLOAT_CONSTANT:
      return w.ops->write_float_constant(w.writer, n->name, n->u.float_constant);
    case DEBUG_OBJECT_TYPED_CONSTANT:
      // The stored unsigned value is handed over as signed, so 0xfffffffe arrives as -2.
      return write_type(w, n->u.typed_constant->type, nullptr) &&
             w.ops->write_typed_constant(w.writer, n->name,
                                         static_cast<int32_t>(n->u.typed_constant->value));
  }
  // The switch returns for each known kind, so only a corrupt kind value gets here.
  debug_internal_error("debug_write_name");
}

}  // namespace

bool debug_write_units(debug_handle *handle, const debug_write_ops *ops, void *writer) {
  walk w{handle, ops, writer, 0};
  // Makes the marks of earlier walks stale, so names and classes are written in full again.
  ++handle->mark;
  // Ids given out so far are now at or below base_id, so each class is numbered anew when it is
  // met.
  handle->base_id = handle->class_id;
  // Entries of an earlier walk carry ids at or below the new base_id and must not be offered as
  // matches.
  handle->id_list = nullptr;
  for (debug_unit *u = handle->units; u; u = u->next) {
    // Line entries belong to a unit, so the position starts over with each one.
    handle->current_write_lineno = u->linenos;
    handle->current_write_lineno_index = 0;
    // The first file names the unit and gets no write_source_start of its own; a unit without
    // files is not allowed here.
    if (!ops->write_unit_start(writer, u->files->filename)) return false;
    for (debug_file *f = u->files; f; f = f->next) {
      if (f != u->files && !ops->write_source_start(writer, f->filename)) return false;
      if (f->globals)
        for (debug_name *n = f->globals->list; n; n = n->next)
          if (!write_name(w, n)) return false;
    }
    // Writes the lines left after the unit's last function, which no block border has flushed.
    if (!write_linenos(w, DEBUG_NO_ADDRESS)) return false;
  }
  return true;
}

}  // namespace debuginfo
