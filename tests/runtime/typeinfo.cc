// The members of the run-time type descriptor classes of typeinfo.h, the
// bad-cast object, and the type match of exceptions under -frtti. Built by
// the tool chain itself (lunnet -lang-c++, tarvek -frtti): the member names
// follow tarvek's mangling.
//
// Descriptors of one type made in different units are different objects,
// so two descriptors are equal when they describe equal types: the same
// kind and the same name, code or parts.
#include <string.h>
#include <typeinfo.h>

__bad_cast __bad_cast_object;

static const char *const builtin_names[] = {
    "",       "bool",          "char",           "short",         "int",
    "long",   "long long",     "float",          "double",        "long double",
    "unsigned char", "unsigned short", "unsigned int", "unsigned long",
    "unsigned long long", "signed char", "wchar_t", "void"};

const char *type_info::name() const {
  if (_kind == _RTTI_KIND_BUILTIN) return builtin_names[((const __builtin_type_info *)this)->_code];
  if (_kind == _RTTI_KIND_USER || _kind == _RTTI_KIND_CLASS || _kind == _RTTI_KIND_FUNC ||
      _kind == _RTTI_KIND_PTMF) {
    const char *text = ((const __user_type_info *)this)->_name;
    // Past the "TD." of the variable's name.
    return memcmp(text, "TD.", 3) == 0 ? text + 3 : text;
  }
  return "";
}

int type_info::operator==(const type_info &other) const {
  if (this == &other) return 1;
  if (_kind != other._kind) return 0;
  switch (_kind) {
    case _RTTI_KIND_BUILTIN:
      return ((const __builtin_type_info *)this)->_code == ((const __builtin_type_info *)&other)->_code;
    case _RTTI_KIND_ATTR: {
      const __attr_type_info *a = (const __attr_type_info *)this;
      const __attr_type_info *b = (const __attr_type_info *)&other;
      return a->_attr == b->_attr && *a->_type == *b->_type;
    }
    case _RTTI_KIND_POINTER:
      return *((const __pointer_type_info *)this)->_type == *((const __pointer_type_info *)&other)->_type;
    case _RTTI_KIND_PTMD: {
      const __ptmd_type_info *a = (const __ptmd_type_info *)this;
      const __ptmd_type_info *b = (const __ptmd_type_info *)&other;
      return *a->_context == *b->_context && *a->_type == *b->_type;
    }
    default:
      return strcmp(((const __user_type_info *)this)->_name, ((const __user_type_info *)&other)->_name) == 0;
  }
}

int type_info::operator!=(const type_info &other) const { return !(*this == other); }

// An order over descriptors: by kind, then by name for the named kinds and
// by the parts for the composed ones.
int type_info::before(const type_info &other) const {
  if (_kind != other._kind) return _kind < other._kind;
  switch (_kind) {
    case _RTTI_KIND_BUILTIN:
      return ((const __builtin_type_info *)this)->_code < ((const __builtin_type_info *)&other)->_code;
    case _RTTI_KIND_ATTR: {
      const __attr_type_info *a = (const __attr_type_info *)this;
      const __attr_type_info *b = (const __attr_type_info *)&other;
      if (a->_attr != b->_attr) return a->_attr < b->_attr;
      return a->_type->before(*b->_type);
    }
    case _RTTI_KIND_POINTER:
      return ((const __pointer_type_info *)this)->_type->before(*((const __pointer_type_info *)&other)->_type);
    case _RTTI_KIND_PTMD: {
      const __ptmd_type_info *a = (const __ptmd_type_info *)this;
      const __ptmd_type_info *b = (const __ptmd_type_info *)&other;
      if (*a->_context != *b->_context) return a->_context->before(*b->_context);
      return a->_type->before(*b->_type);
    }
    default:
      return strcmp(((const __user_type_info *)this)->_name, ((const __user_type_info *)&other)->_name) < 0;
  }
}

// A virtual base whose offset is -1 is one whose pointer the class shares
// with a base that keeps it inside a virtual base of its own: it has no
// fixed place in the class, and that base leads to it.
static int placeless(const __class_type_info *c, int i) { return c->_is_virtual[i] && c->_offsets[i] < 0; }

// The address of the I-th base of the object at OBJECT that C describes;
// a virtual base is reached through the pointer the object holds.
static void *base_at(const __class_type_info *c, int i, void *object) {
  char *at = (char *)object + c->_offsets[i];
  return c->_is_virtual[i] ? *(void **)at : (void *)at;
}

// The virtual base TARGET of the object at OBJECT that C describes, found
// through the bases with a place in it, whatever their access; 0 if none
// leads there.
static void *find_virtual_base(const __class_type_info *c, const type_info &target, void *object) {
  for (int i = 0; i < c->_n_bases; i++) {
    if (placeless(c, i)) continue;
    void *base = base_at(c, i, object);
    if (c->_is_virtual[i] && *c->_bases[i] == target) return base;
    if (c->_bases[i]->_kind != type_info::_RTTI_KIND_CLASS) continue;
    void *found = find_virtual_base((const __class_type_info *)c->_bases[i], target, base);
    if (found) return found;
  }
  return 0;
}

// Depth first through the bases, the first found wins.
void *type_info::__rtti_match(const type_info &target, int public_only, void *object) const {
  if (*this == target) return object;
  if (_kind != _RTTI_KIND_CLASS || !object) return 0;
  const __class_type_info *c = (const __class_type_info *)this;
  for (int i = 0; i < c->_n_bases; i++) {
    if (public_only && c->_access[i] != __class_type_info::_RTTI_ACCESS_PUBLIC) continue;
    void *base = placeless(c, i) ? find_virtual_base(c, *c->_bases[i], object) : base_at(c, i, object);
    void *found = c->_bases[i]->__rtti_match(target, public_only, base);
    if (found) return found;
  }
  return 0;
}

// Strips the const and volatile layer of a descriptor.
static const type_info *unqualified(const type_info *t) {
  while (t->_kind == type_info::_RTTI_KIND_ATTR) t = ((const __attr_type_info *)t)->_type;
  return t;
}

// Whether a thrown object of type THROWN is caught by a clause of type
// CATCHER, both descriptor addresses. VALUE is the thrown pointer itself or
// the address of the thrown object. Null when it is not caught; otherwise
// the pointer to store for a pointer clause, else the address of the object
// seen as the clause's class.
extern "C" void *__throw_type_match_rtti(void *catcher, void *thrown, void *value) {
  const type_info *c = unqualified((const type_info *)catcher);
  const type_info *t = unqualified((const type_info *)thrown);
  if (c->_kind == type_info::_RTTI_KIND_POINTER && t->_kind == type_info::_RTTI_KIND_POINTER) {
    const type_info *ct = unqualified(((const __pointer_type_info *)c)->_type);
    const type_info *tt = unqualified(((const __pointer_type_info *)t)->_type);
    if (*ct == *tt) return value;
    // A pointer to void catches every object pointer.
    if (ct->_kind == type_info::_RTTI_KIND_BUILTIN &&
        ((const __builtin_type_info *)ct)->_code == __builtin_type_info::_RTTI_BI_VOID)
      return value;
    if (tt->_kind == type_info::_RTTI_KIND_CLASS) return tt->__rtti_match(*ct, 1, value);
    return 0;
  }
  return t->__rtti_match(*c, 1, value);
}
