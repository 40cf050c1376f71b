/* The run-time type descriptor classes of the test run-time, for programs
   compiled by tarvek with -frtti. tarvek makes one descriptor object per
   type and unit, named "TD." and the mangled type, as an object of one of
   the nine classes below, initialised through their constructors with the
   arguments of its kind. The member functions are defined in typeinfo.cc. */
#ifndef TYPEINFO_H
#define TYPEINFO_H

class type_info {
public:
  /* Which class an object of type_info really is. */
  enum descriptor_kind {
    _RTTI_KIND_BUILTIN = 1,
    _RTTI_KIND_USER,
    _RTTI_KIND_CLASS,
    _RTTI_KIND_ATTR,
    _RTTI_KIND_POINTER,
    _RTTI_KIND_FUNC,
    _RTTI_KIND_PTMF,
    _RTTI_KIND_PTMD
  };

  /* The type's mangled name for the named kinds (without the "TD."), the
     keyword for the built-in types, "" for the composed ones. */
  const char *name() const;
  int operator==(const type_info &other) const;
  int operator!=(const type_info &other) const;
  int before(const type_info &other) const;

  /* The address of the TARGET subobject of the object at OBJECT whose
     complete type this descriptor describes, or 0. With PUBLIC_ONLY only
     public bases are followed. */
  void *__rtti_match(const type_info &target, int public_only, void *object) const;

  int _kind;

protected:
  type_info(int kind) : _kind(kind) {}
};

class __builtin_type_info : public type_info {
public:
  enum builtin_code {
    _RTTI_BI_BOOL = 1,
    _RTTI_BI_CHAR,
    _RTTI_BI_SHORT,
    _RTTI_BI_INT,
    _RTTI_BI_LONG,
    _RTTI_BI_LONGLONG,
    _RTTI_BI_FLOAT,
    _RTTI_BI_DOUBLE,
    _RTTI_BI_LDOUBLE,
    _RTTI_BI_UCHAR,
    _RTTI_BI_USHORT,
    _RTTI_BI_UINT,
    _RTTI_BI_ULONG,
    _RTTI_BI_ULONGLONG,
    _RTTI_BI_SCHAR,
    _RTTI_BI_WCHAR,
    _RTTI_BI_VOID
  };
  __builtin_type_info(builtin_code code) : type_info(_RTTI_KIND_BUILTIN), _code(code) {}
  builtin_code _code;
};

/* The kinds that tarvek gives their own variable's name. */
class __user_type_info : public type_info {
public:
  __user_type_info(const char *name) : type_info(_RTTI_KIND_USER), _name(name) {}
  __user_type_info(int kind, const char *name) : type_info(kind), _name(name) {}
  const char *_name;
};

class __func_type_info : public __user_type_info {
public:
  __func_type_info(const char *name) : __user_type_info(_RTTI_KIND_FUNC, name) {}
};

class __ptmf_type_info : public __user_type_info {
public:
  __ptmf_type_info(const char *name) : __user_type_info(_RTTI_KIND_PTMF, name) {}
};

class __class_type_info : public __user_type_info {
public:
  enum access_mode { _RTTI_ACCESS_PUBLIC, _RTTI_ACCESS_PROTECTED, _RTTI_ACCESS_PRIVATE };
  /* The direct bases in declaration order: their descriptors, their byte
     offsets (for a virtual base the offset of the pointer to it, -1 when
     the class shares that pointer with a base that keeps it inside a
     virtual base of its own), whether each is virtual, and how each is
     inherited. */
  __class_type_info(const char *name, type_info **bases, int *offsets, int *is_virtual,
                    access_mode *access, int n_bases)
      : __user_type_info(_RTTI_KIND_CLASS, name), _bases(bases), _offsets(offsets),
        _is_virtual(is_virtual), _access(access), _n_bases(n_bases) {}
  type_info **_bases;
  int *_offsets;
  int *_is_virtual;
  access_mode *_access;
  int _n_bases;
};

class __attr_type_info : public type_info {
public:
  enum cv_code { _RTTI_ATTR_CONST = 1, _RTTI_ATTR_VOLATILE, _RTTI_ATTR_CONSTVOL };
  __attr_type_info(cv_code attr, const type_info &type)
      : type_info(_RTTI_KIND_ATTR), _attr(attr), _type(&type) {}
  cv_code _attr;
  const type_info *_type;
};

/* Pointers and arrays: the pointed-to or element type. */
class __pointer_type_info : public type_info {
public:
  __pointer_type_info(const type_info &type) : type_info(_RTTI_KIND_POINTER), _type(&type) {}
  const type_info *_type;
};

class __ptmd_type_info : public type_info {
public:
  __ptmd_type_info(const type_info &context, const type_info &type)
      : type_info(_RTTI_KIND_PTMD), _context(&context), _type(&type) {}
  const type_info *_context;
  const type_info *_type;
};

/* What a failing dynamic_cast to a reference throws. */
class __bad_cast {
public:
  int _unused;
};
extern __bad_cast __bad_cast_object;

#endif
