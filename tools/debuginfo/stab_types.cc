// The type strings of stabs: type numbers, definitions of new numbers and
// the one-letter descriptors that nest, built into debug_types. Every
// reader stops at the string's NUL: a descriptor is never stepped past it.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/debuginfo/stabs.h"

namespace debuginfo {

namespace {

// The visibility a digit stands for: 0 private, 1 protected, 2 public;
// any other character is public, with the warning unknown unless that is
// null.
debug_visibility visibility_of(char c, const char *orig, const char *unknown) {
  switch (c) {
    case '0': return DEBUG_VISIBILITY_PRIVATE;
    case '1': return DEBUG_VISIBILITY_PROTECTED;
    case '2': return DEBUG_VISIBILITY_PUBLIC;
    default:
      if (unknown) warn_stab(orig, unknown);
      return DEBUG_VISIBILITY_PUBLIC;
  }
}

// Steps over one character unless the string has ended.
inline void skip1(const char **pp) {
  if (**pp) ++*pp;
}

// Steps over the character C expected at *PP; false after the bad-stab
// message about ORIG when another stands there.
inline bool skip_expected(const char **pp, char c, const char *orig) {
  if (**pp != c) {
    bad_stab(orig);
    return false;
  }
  ++*pp;
  return true;
}

inline bool starts_type_number(char c) {
  return isdigit(static_cast<unsigned char>(c)) || c == '(' || c == '-';
}

// A null-terminated copy of a list built while reading.
template <typename T>
T **finish_list(const std::vector<T *> &items) {
  T **out = static_cast<T **>(debug_xzalloc(sizeof(T *) * (items.size() + 1)));
  for (size_t i = 0; i < items.size(); ++i) out[i] = items[i];
  return out;
}

bool parse_stab_type_number(const char **pp, int *typenums) {
  const char *orig = *pp;
  if (**pp != '(') {
    typenums[0] = 0;
    typenums[1] = static_cast<int>(parse_number(pp, nullptr));
    return true;
  }
  ++*pp;
  typenums[0] = static_cast<int>(parse_number(pp, nullptr));
  if (!skip_expected(pp, ',', orig)) return false;
  typenums[1] = static_cast<int>(parse_number(pp, nullptr));
  if (!skip_expected(pp, ')', orig)) return false;
  return true;
}

// Reads a range type at *PP ("r" already read: the index type, then
// ";low;high;") and advances past it; TYPENUMS are the type's own numbers,
// TYPE_NAME its name when it has one. Ranges that stand for predefined
// types give those: void, complex, floating types by their size, the
// integer types by their bounds (64-bit ones by their octal bounds, which
// do not fit 32 bits), characters; any other is a range of its index type
// (int when missing, with a warning). Null after a message for a malformed
// stab or a range of itself that is no predefined type.
debug_type *parse_stab_range_type(debug_handle *dhandle, stab_handle *info, const char *type_name,
                                  const char **pp, const int *typenums) {
  const char *orig = *pp;
  debug_type *index_type = nullptr;
  int rangenums[2];
  if (!parse_stab_type_number(pp, rangenums)) return nullptr;
  bool self_subrange = rangenums[0] == typenums[0] && rangenums[1] == typenums[1];
  if (**pp == '=') {
    *pp = orig;
    index_type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
    if (!index_type) return nullptr;
  }
  if (**pp == ';') ++*pp;

  const char *s2 = *pp;
  bool ov2, ov3;
  int64_t n2 = static_cast<int32_t>(parse_number(pp, &ov2));
  if (!skip_expected(pp, ';', orig)) return nullptr;
  const char *s3 = *pp;
  int64_t n3 = static_cast<int32_t>(parse_number(pp, &ov3));
  if (!skip_expected(pp, ';', orig)) return nullptr;

  if (ov2 || ov3) {
    // The 64-bit integer types are written as ranges whose bounds do not
    // fit in 32 bits.
    static const char LLLOW[] = "01000000000000000000000;";
    static const char LLHIGH[] = "0777777777777777777777;";
    static const char ULLHIGH[] = "01777777777777777777777;";
    if (!index_type) {
      if (strncmp(s2, LLLOW, sizeof LLLOW - 1) == 0 && strncmp(s3, LLHIGH, sizeof LLHIGH - 1) == 0)
        return debug_make_int_type(dhandle, 8, false);
      if (!ov2 && n2 == 0 && strncmp(s3, ULLHIGH, sizeof ULLHIGH - 1) == 0)
        return debug_make_int_type(dhandle, 8, true);
    }
    warn_stab(orig, "numeric overflow");
  }

  if (!index_type) {
    // Predefined types written as subranges.
    if (self_subrange && n2 == 0 && n3 == 0) return debug_make_void_type(dhandle);
    if (self_subrange && n3 == 0 && n2 > 0) return debug_make_complex_type(dhandle, n2);
    if (n3 == 0 && n2 > 0) return debug_make_float_type(dhandle, n2);
    if (n2 == 0 && n3 == -1) {
      if (type_name && strcmp(type_name, "long long int") == 0)
        return debug_make_int_type(dhandle, 8, false);
      if (type_name && strcmp(type_name, "long long unsigned int") == 0)
        return debug_make_int_type(dhandle, 8, true);
      return debug_make_int_type(dhandle, 4, true);
    }
    if (self_subrange && n2 == 0 && n3 == 127) return debug_make_int_type(dhandle, 1, false);
    if (n2 == 0) {
      if (n3 < 0) return debug_make_int_type(dhandle, static_cast<uint32_t>(-n3), true);
      if (n3 == 0xff) return debug_make_int_type(dhandle, 1, true);
      if (n3 == 0xffff) return debug_make_int_type(dhandle, 2, true);
    } else if (n3 == 0 && n2 < 0 && (self_subrange || n2 == -8)) {
      return debug_make_int_type(dhandle, static_cast<uint32_t>(-n2), true);
    } else if (n2 == -n3 - 1) {
      if (n3 == 0x7f) return debug_make_int_type(dhandle, 1, false);
      if (n3 == 0x7fff) return debug_make_int_type(dhandle, 2, false);
      if (n3 == 0x7fffffff) return debug_make_int_type(dhandle, 4, false);
    }
  }

  if (self_subrange) {
    bad_stab(orig);
    return nullptr;
  }
  index_type = stab_find_type(dhandle, info, rangenums);
  if (!index_type) {
    warn_stab(orig, "missing index type");
    index_type = debug_make_int_type(dhandle, 4, false);
  }
  return debug_make_range_type(dhandle, index_type, static_cast<int32_t>(n2),
                               static_cast<int32_t>(n3));
}

debug_type *parse_stab_sun_builtin_type(debug_handle *dhandle, const char **pp) {
  const char *orig = *pp;
  bool unsignedp;
  switch (**pp) {
    case 's': unsignedp = false; break;
    case 'u': unsignedp = true; break;
    default: bad_stab(orig); return nullptr;
  }
  ++*pp;
  if (**pp == 'c') ++*pp;
  // The byte count and the zero that follow it repeat what the bit count says.
  parse_number(pp, nullptr);
  if (!skip_expected(pp, ';', orig)) return nullptr;
  parse_number(pp, nullptr);
  if (!skip_expected(pp, ';', orig)) return nullptr;
  uint32_t bits = parse_number(pp, nullptr);
  if (**pp == ';') ++*pp;
  if (bits == 0) return debug_make_void_type(dhandle);
  return debug_make_int_type(dhandle, bits / 8, unsignedp);
}

debug_type *parse_stab_sun_floating_type(debug_handle *dhandle, const char **pp) {
  const char *orig = *pp;
  uint32_t details = parse_number(pp, nullptr);
  if (!skip_expected(pp, ';', orig)) return nullptr;
  uint32_t bytes = parse_number(pp, nullptr);
  if (**pp != ';') {
    bad_stab(orig);
    return nullptr;
  }
  if (details == 3 || details == 4 || details == 5) return debug_make_complex_type(dhandle, bytes);
  return debug_make_float_type(dhandle, bytes);
}

// Reads an enumeration type at *PP ("e" already read: "name:value," for
// each enumerator, ended by ';'; a prefix up to ':' is skipped) and
// advances past it. Null after a message for a malformed stab.
debug_type *parse_stab_enum_type(debug_handle *dhandle, const char **pp) {
  const char *orig = *pp;
  // Some compilers put a prefix before the members; it is skipped.
  if (**pp == '-') {
    while (**pp != ':') {
      if (**pp == '\0') {
        bad_stab(orig);
        return nullptr;
      }
      ++*pp;
    }
    ++*pp;
  }
  std::vector<const char *> names;
  std::vector<int32_t> values;
  while (**pp != '\0' && **pp != ';' && **pp != ',') {
    const char *p = *pp;
    while (*p != ':') {
      if (*p == '\0') {
        bad_stab(orig);
        return nullptr;
      }
      ++p;
    }
    const char *name = savestring(*pp, p - *pp);
    *pp = p + 1;
    int32_t value = static_cast<int32_t>(parse_number(pp, nullptr));
    if (!skip_expected(pp, ',', orig)) return nullptr;
    names.push_back(name);
    values.push_back(value);
  }
  const char **n = static_cast<const char **>(debug_xzalloc(sizeof(char *) * (names.size() + 1)));
  int32_t *v = static_cast<int32_t *>(debug_xzalloc(sizeof(int32_t) * (values.size() + 1)));
  for (size_t i = 0; i < names.size(); ++i) {
    n[i] = names[i];
    v[i] = values[i];
  }
  if (**pp == ';') ++*pp;
  return debug_make_enum_type(dhandle, n, v);
}

bool parse_stab_baseclasses(debug_handle *dhandle, stab_handle *info, const char **pp,
                            debug_baseclass ***retp) {
  const char *orig = *pp;
  *retp = nullptr;
  if (**pp != '!') return true;
  ++*pp;
  uint32_t count = parse_number(pp, nullptr);
  if (!skip_expected(pp, ',', orig)) return false;
  std::vector<debug_baseclass *> classes;
  for (uint32_t i = 0; i < count; ++i) {
    bool is_virtual;
    switch (**pp) {
      case '0': is_virtual = false; break;
      case '1': is_virtual = true; break;
      default:
        warn_stab(orig, "unknown virtual character for baseclass");
        is_virtual = false;
        break;
    }
    skip1(pp);
    debug_visibility visibility = visibility_of(**pp, orig, "unknown visibility character for baseclass");
    skip1(pp);
    uint32_t bitpos = parse_number(pp, nullptr);
    if (!skip_expected(pp, ',', orig)) return false;
    debug_type *type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
    if (!type) return false;
    classes.push_back(debug_make_baseclass(dhandle, type, bitpos, is_virtual, visibility));
    if (**pp != ';') return false;
    ++*pp;
  }
  *retp = finish_list(classes);
  return true;
}

// A C++ abbreviation member ("$v" or ".v"), entered after its marker.
bool parse_stab_cpp_abbrev(debug_handle *dhandle, stab_handle *info, const char **pp,
                           debug_field **retp) {
  const char *orig = *pp;
  if (**pp != 'v') {
    bad_stab(*pp);
    return false;
  }
  ++*pp;
  char cpp_abbrev = **pp;
  skip1(pp);
  debug_type *context = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
  if (!context) return false;
  const char *name;
  switch (cpp_abbrev) {
    case 'f': name = "_vptr$"; break;
    case 'b': {
      const char *type_name = debug_get_type_name(context);
      if (!type_name) {
        warn_stab(orig, "unnamed $vb type");
        type_name = "FOO";
      }
      size_t length = strlen(type_name);
      char *n = static_cast<char *>(debug_xzalloc(length + 5));
      memcpy(n, "_vb$", 4);
      memcpy(n + 4, type_name, length);
      name = n;
      break;
    }
    default:
      warn_stab(orig, "unrecognized C++ abbreviation");
      name = "INVALID_CPLUSPLUS_ABBREV";
      break;
  }
  if (!skip_expected(pp, ':', orig)) return false;
  debug_type *type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
  if (!type) return false;
  if (!skip_expected(pp, ',', orig)) return false;
  uint32_t bitpos = parse_number(pp, nullptr);
  if (!skip_expected(pp, ';', orig)) return false;
  *retp = debug_make_field(dhandle, name, type, bitpos, 0, DEBUG_VISIBILITY_PRIVATE);
  return true;
}

bool parse_stab_one_struct_field(debug_handle *dhandle, stab_handle *info, const char **pp,
                                 const char *p, debug_field **retp, bool *staticsp) {
  const char *orig = *pp;
  const char *name = savestring(*pp, p - *pp);
  *pp = p + 1;
  debug_visibility visibility = DEBUG_VISIBILITY_PUBLIC;
  if (**pp == '/') {
    ++*pp;
    visibility = visibility_of(**pp, orig, "unknown visibility character for field");
    skip1(pp);
  }
  debug_type *type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
  if (!type) return false;
  if (**pp == ':') {
    ++*pp;
    const char *end = strchr(*pp, ';');
    if (!end) {
      bad_stab(orig);
      return false;
    }
    const char *varname = savestring(*pp, end - *pp);
    *pp = end + 1;
    *retp = debug_make_static_member(dhandle, name, type, varname, visibility);
    *staticsp = true;
    return true;
  }
  if (!skip_expected(pp, ',', orig)) return false;
  uint32_t bitpos = parse_number(pp, nullptr);
  if (!skip_expected(pp, ',', orig)) return false;
  uint32_t bitsize = parse_number(pp, nullptr);
  if (!skip_expected(pp, ';', orig)) return false;
  // A member of no size at position 0 was optimised away (or is an
  // array of no elements): it is left out.
  if (bitpos == 0 && bitsize == 0) visibility = DEBUG_VISIBILITY_IGNORE;
  *retp = debug_make_field(dhandle, name, type, bitpos, bitsize, visibility);
  return true;
}

bool parse_stab_struct_fields(debug_handle *dhandle, stab_handle *info, const char **pp,
                              debug_field ***retp, bool *staticsp) {
  const char *orig = *pp;
  *retp = nullptr;
  *staticsp = false;
  std::vector<debug_field *> fields;
  while (**pp != ';') {
    const char *p = *pp;
    if ((*p == '$' || *p == '.') && p[1] != '_') {
      ++*pp;
      debug_field *f;
      if (!parse_stab_cpp_abbrev(dhandle, info, pp, &f)) return false;
      fields.push_back(f);
      continue;
    }
    // Data members end at one colon; a "::" starts the methods.
    p = strchr(p, ':');
    if (!p) {
      bad_stab(orig);
      return false;
    }
    if (p[1] == ':') break;
    debug_field *f;
    if (!parse_stab_one_struct_field(dhandle, info, pp, p, &f, staticsp)) return false;
    fields.push_back(f);
  }
  *retp = finish_list(fields);
  return true;
}

// Reads the methods of a class type at *PP ("name::" then each variant's
// type, physical name, visibility, qualifiers and kind: virtual with its
// table slot and context, static, or plain), until the ';' that ends them,
// into *RETP (null when none); a stub's type and physical name are rebuilt
// from its argument string (parse_stab_argtypes). TAGNAME is the class's
// tag, TYPENUMS its numbers. False after a message for a malformed stab.
bool parse_stab_members(debug_handle *dhandle, stab_handle *info, const char *tagname,
                        const char **pp, const int *typenums, debug_method ***retp) {
  const char *orig = *pp;
  std::vector<debug_method *> methods;
  while (**pp != ';') {
    const char *p = strchr(*pp, ':');
    if (!p || p[1] != ':') break;
    const char *name;
    if ((*pp)[0] != 'o' || (*pp)[1] != 'p' || (*pp)[2] != '$') {
      name = savestring(*pp, p - *pp);
      *pp = p + 2;
    } else {
      // "op$::NAME." names an operator whose name may hold colons.
      *pp = p + 2;
      for (p = *pp; *p != '.' && *p != '\0'; ++p) {
      }
      if (*p != '.') {
        bad_stab(orig);
        return false;
      }
      name = savestring(*pp, p - *pp);
      *pp = p + 1;
    }

    std::vector<debug_method_variant *> variants;
    debug_type *look_ahead_type = nullptr;
    do {
      debug_type *type;
      if (look_ahead_type) {
        type = look_ahead_type;
        look_ahead_type = nullptr;
      } else {
        type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
        if (!type) return false;
        if (**pp != ':') {
          bad_stab(orig);
          return false;
        }
      }
      ++*pp;
      p = strchr(*pp, ';');
      if (!p) {
        bad_stab(orig);
        return false;
      }
      bool varargs;
      bool stub = debug_get_type_kind(type) == DEBUG_KIND_METHOD &&
                  debug_get_parameter_types(type, &varargs) == nullptr;
      const char *argtypes = savestring(*pp, p - *pp);
      *pp = p + 1;

      debug_visibility visibility = visibility_of(**pp, orig, nullptr);
      skip1(pp);

      bool constp = false, volatilep = false;
      switch (**pp) {
        case 'A': ++*pp; break;
        case 'B':
          constp = true;
          ++*pp;
          break;
        case 'C':
          volatilep = true;
          ++*pp;
          break;
        case 'D':
          constp = volatilep = true;
          ++*pp;
          break;
        case '*':
        case '?':
        case '.': break;
        default: warn_stab(orig, "const/volatile indicator missing"); break;
      }

      bool staticp = false;
      uint32_t voffset = 0;
      debug_type *context = nullptr;
      switch (**pp) {
        case '*':
          ++*pp;
          voffset = parse_number(pp, nullptr);
          if (!skip_expected(pp, ';', orig)) return false;
          voffset &= 0x7fffffff;
          if (**pp != ';' && **pp != '\0') {
            // The class whose virtual table holds the entry, or the type of
            // the next variant of an old-style overloaded method.
            look_ahead_type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
            if (!look_ahead_type) return false;
            if (**pp != ':') {
              context = look_ahead_type;
              look_ahead_type = nullptr;
              if (!skip_expected(pp, ';', orig)) return false;
            }
          }
          break;
        case '?':
          ++*pp;
          staticp = true;
          if (strncmp(argtypes, name, strlen(name)) != 0) stub = true;
          break;
        case '.': ++*pp; break;
        default: warn_stab(orig, "member function type missing"); break;
      }

      // A stub's text is the argument part of the mangled name; the full
      // type and physical name are rebuilt from it.
      const char *physname = argtypes;
      if (stub) {
        debug_type *class_type = stab_find_type(dhandle, info, typenums);
        if (!class_type) return false;
        debug_type *return_type = debug_get_return_type(type);
        if (!return_type) {
          bad_stab(orig);
          return false;
        }
        type = parse_stab_argtypes(dhandle, info, class_type, name, tagname, return_type, argtypes,
                                   constp, volatilep, &physname);
        if (!type) return false;
      }
      if (!staticp)
        variants.push_back(debug_make_method_variant(dhandle, physname, type, visibility, constp,
                                                     volatilep, static_cast<int32_t>(voffset),
                                                     context));
      else
        variants.push_back(debug_make_static_method_variant(dhandle, physname, type, visibility,
                                                            constp, volatilep));
    } while (**pp != ';' && **pp != '\0');
    skip1(pp);
    methods.push_back(debug_make_method(dhandle, name, finish_list(variants)));
  }
  *retp = methods.empty() ? nullptr : finish_list(methods);
  return true;
}

bool parse_stab_tilde_field(debug_handle *dhandle, stab_handle *info, const char **pp,
                            const int *typenums, debug_type **retvptrbase, bool *retownvptr) {
  const char *orig = *pp;
  *retvptrbase = nullptr;
  *retownvptr = false;
  if (**pp == ';') ++*pp;
  if (**pp != '~') return true;
  ++*pp;
  if (**pp == '=' || **pp == '+' || **pp == '-') ++*pp;
  if (**pp != '%') return true;
  ++*pp;
  const char *hold = *pp;
  int vtypenums[2];
  if (!parse_stab_type_number(pp, vtypenums)) return false;
  if (vtypenums[0] == typenums[0] && vtypenums[1] == typenums[1]) {
    *retownvptr = true;
    return true;
  }
  *pp = hold;
  debug_type *vtype = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
  if (!vtype) return false;
  const char *p = *pp;
  while (*p != ';' && *p != '\0') ++p;
  if (*p != ';') {
    bad_stab(orig);
    return false;
  }
  *retvptrbase = vtype;
  *pp = p + 1;
  return true;
}

debug_type *parse_stab_struct_type(debug_handle *dhandle, stab_handle *info, const char *tagname,
                                   const char **pp, bool structp, const int *typenums) {
  uint32_t size = parse_number(pp, nullptr);
  debug_baseclass **baseclasses;
  debug_field **fields;
  bool statics;
  debug_method **methods = nullptr;
  debug_type *vptrbase;
  bool ownvptr;
  if (!parse_stab_baseclasses(dhandle, info, pp, &baseclasses) ||
      !parse_stab_struct_fields(dhandle, info, pp, &fields, &statics) ||
      !parse_stab_members(dhandle, info, tagname, pp, typenums, &methods) ||
      !parse_stab_tilde_field(dhandle, info, pp, typenums, &vptrbase, &ownvptr))
    return nullptr;
  if (!statics && !baseclasses && !methods && !vptrbase && !ownvptr)
    return debug_make_struct_type(dhandle, structp, size, fields);
  return debug_make_class_type(dhandle, structp, size, fields, baseclasses, methods, vptrbase,
                               ownvptr);
}

debug_type *parse_stab_array_type(debug_handle *dhandle, stab_handle *info, const char **pp,
                                  bool stringp) {
  const char *orig = *pp;
  const char *p = *pp;
  int typenums[2];
  if (!parse_stab_type_number(&p, typenums)) return nullptr;
  debug_type *index_type;
  if (typenums[0] == 0 && typenums[1] == 0 && *p != '=') {
    index_type = debug_find_named_type(dhandle, "int");
    if (!index_type) index_type = debug_make_int_type(dhandle, 4, false);
    *pp = p;
  } else {
    index_type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
    if (!index_type) return nullptr;
  }
  if (!skip_expected(pp, ';', orig)) return nullptr;
  bool adjustable = false;
  if (!isdigit(static_cast<unsigned char>(**pp)) && **pp != '-') {
    skip1(pp);
    adjustable = true;
  }
  int32_t lower = static_cast<int32_t>(parse_number(pp, nullptr));
  if (!skip_expected(pp, ';', orig)) return nullptr;
  if (!isdigit(static_cast<unsigned char>(**pp)) && **pp != '-') {
    skip1(pp);
    adjustable = true;
  }
  int32_t upper = static_cast<int32_t>(parse_number(pp, nullptr));
  if (!skip_expected(pp, ';', orig)) return nullptr;
  debug_type *element_type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
  if (!element_type) return nullptr;
  if (adjustable) {
    lower = 0;
    upper = -1;
  }
  return debug_make_array_type(dhandle, element_type, index_type, lower, upper, stringp);
}

}  // namespace

debug_type *stab_find_tagged_type(debug_handle *dhandle, stab_handle *info, const char *p, int len,
                                  debug_type_kind kind) {
  char *name = savestring(p, static_cast<size_t>(len));
  if (debug_type *t = debug_find_tagged_type(dhandle, name)) {
    debug_free(name);
    return t;
  }
  for (stab_tag *st = info->tags; st; st = st->next) {
    if (strcmp(st->name, name) == 0) {
      if (st->kind == DEBUG_KIND_ILLEGAL) st->kind = kind;
      debug_free(name);
      return st->type;
    }
  }
  stab_tag *st = static_cast<stab_tag *>(debug_xzalloc(sizeof(stab_tag)));
  st->next = info->tags;
  st->name = name;
  st->kind = kind;
  st->type = debug_make_indirect_type(dhandle, &st->slot, name);
  info->tags = st;
  return st->type;
}

// The deepest nesting of parse_stab_type (stab_handle::type_depth).
constexpr int MAX_TYPE_NESTING = 1000;

static debug_type *parse_stab_type_1(debug_handle *dhandle, stab_handle *info,
                                     const char *type_name, const char **pp, debug_type ***slotp);

debug_type *parse_stab_type(debug_handle *dhandle, stab_handle *info, const char *type_name,
                            const char **pp, debug_type ***slotp) {
  if (info->type_depth >= MAX_TYPE_NESTING) {
    bad_stab(*pp);
    return nullptr;
  }
  ++info->type_depth;
  debug_type *t = parse_stab_type_1(dhandle, info, type_name, pp, slotp);
  --info->type_depth;
  return t;
}

// The attributes ("@s" size in bits, "@S" string) after the '=' of a type
// definition.
static bool parse_type_attributes(const char **pp, const char *orig, int64_t *size_bits, bool *stringp) {
  while (**pp == '@') {
    const char *p = *pp + 1;
    if (starts_type_number(*p)) break;  // a member offset type, not an attribute
    const char *attr = p;
    while (*p != ';') {
      if (*p == '\0') {
        bad_stab(orig);
        return false;
      }
      ++p;
    }
    *pp = p + 1;
    if (*attr == 's') {
      long bits = strtol(attr + 1, nullptr, 10);
      if (bits > 0 && bits <= 0x7fffffffL) *size_bits = bits;
    } else if (*attr == 'S') {
      *stringp = true;
    }
  }
  return true;
}

// A cross reference ("xs", "xu" or "xe" and a tag name) to a type that may
// be defined later; null when it is malformed.
static debug_type *parse_stab_cross_reference(debug_handle *dhandle, stab_handle *info, const char **pp,
                                              const char *orig) {
  debug_type_kind code;
  switch (**pp) {
    case 's': code = DEBUG_KIND_STRUCT; break;
    case 'u': code = DEBUG_KIND_UNION; break;
    case 'e': code = DEBUG_KIND_ENUM; break;
    default:
      warn_stab(*pp, "unrecognized cross reference type");
      code = DEBUG_KIND_STRUCT;
      break;
  }
  skip1(pp);
  const char *q1 = strchr(*pp, '<');
  const char *p = strchr(*pp, ':');
  if (!p) {
    bad_stab(orig);
    return nullptr;
  }
  // A "::" inside a template's angle brackets belongs to the name.
  if (q1 && p > q1 && p[1] == ':') {
    int nest = 0;
    const char *q2 = q1;
    for (; *q2 != '\0'; ++q2) {
      if (*q2 == '<')
        ++nest;
      else if (*q2 == '>')
        --nest;
      else if (*q2 == ':' && nest == 0)
        break;
    }
    p = q2;
    if (*p != ':') {
      bad_stab(orig);
      return nullptr;
    }
  }
  debug_type *dtype = stab_find_tagged_type(dhandle, info, *pp, static_cast<int>(p - *pp), code);
  *pp = p + 1;
  return dtype;
}

// A method type: "##" and its return type, or "#" with its class, return
// type and argument types; null when it is malformed.
static debug_type *parse_stab_method_type(debug_handle *dhandle, stab_handle *info, const char **pp,
                                          const char *orig) {
  if (**pp == '#') {
    ++*pp;
    debug_type *return_type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
    if (!return_type) return nullptr;
    if (!skip_expected(pp, ';', orig)) return nullptr;
    return debug_make_method_type(dhandle, return_type, nullptr, nullptr, false);
  } else {
    debug_type *domain = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
    if (!domain) return nullptr;
    if (!skip_expected(pp, ',', orig)) return nullptr;
    debug_type *return_type = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
    if (!return_type) return nullptr;
    std::vector<debug_type *> args;
    while (**pp != ';') {
      if (!skip_expected(pp, ',', orig)) return nullptr;
      debug_type *arg = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
      if (!arg) return nullptr;
      args.push_back(arg);
    }
    ++*pp;
    // A final void ends a fixed argument list; without it the
    // method takes variable arguments.
    bool varargs;
    if (args.empty() || debug_get_type_kind(args.back()) != DEBUG_KIND_VOID) {
      varargs = true;
    } else {
      args.pop_back();
      varargs = false;
    }
    return debug_make_method_type(dhandle, return_type, domain, finish_list(args), varargs);
  }
}

// Reads the type at *PP (a number for a known type, or "number=" and a
// definition with its attributes; TYPE_NAME the name being defined) and
// advances past it. Definitions by descriptor: cross references, a type of
// another number, pointers, references, functions, constants and volatiles,
// member and method pointers, ranges, builtin and floating types,
// enumerations, structures and unions, arrays and sets. *SLOTP (when given)
// receives the slot of the number defined, so that the caller can fill it
// first. Null after a message for a malformed stab.
static debug_type *parse_stab_type_1(debug_handle *dhandle, stab_handle *info,
                                     const char *type_name, const char **pp, debug_type ***slotp) {
  const char *orig = *pp;
  int typenums[2] = {-1, -1};
  int64_t size_bits = -1;
  bool stringp = false;
  if (slotp) *slotp = nullptr;

  if (starts_type_number(**pp)) {
    if (!parse_stab_type_number(pp, typenums)) return nullptr;
    if (**pp != '=') return stab_find_type(dhandle, info, typenums);
    // A definition: the slot is handed out only for numbers in the table.
    if (slotp && typenums[0] >= 0 && typenums[1] >= 0) *slotp = stab_find_slot(info, typenums);
    ++*pp;
    if (!parse_type_attributes(pp, orig, &size_bits, &stringp)) return nullptr;
  }

  char descriptor = **pp;
  skip1(pp);
  debug_type *dtype = nullptr;
  switch (descriptor) {
    case 'x':
      dtype = parse_stab_cross_reference(dhandle, info, pp, orig);
      break;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
    case '(': {
      --*pp;
      const char *hold = *pp;
      int xtypenums[2];
      if (!parse_stab_type_number(pp, xtypenums)) return nullptr;
      if (typenums[0] == xtypenums[0] && typenums[1] == xtypenums[1]) {
        // A type defined as itself is void.
        dtype = debug_make_void_type(dhandle);
      } else {
        *pp = hold;
        dtype = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
        if (!dtype) return nullptr;
      }
      break;
    }
    case '*':
      dtype =
          debug_make_pointer_type(dhandle, parse_stab_type(dhandle, info, nullptr, pp, nullptr));
      break;
    case '&':
      dtype =
          debug_make_reference_type(dhandle, parse_stab_type(dhandle, info, nullptr, pp, nullptr));
      break;
    case 'k':
      dtype = debug_make_const_type(dhandle, parse_stab_type(dhandle, info, nullptr, pp, nullptr));
      break;
    case 'B':
      dtype =
          debug_make_volatile_type(dhandle, parse_stab_type(dhandle, info, nullptr, pp, nullptr));
      break;
    case 'f':
      dtype = debug_make_function_type(
          dhandle, parse_stab_type(dhandle, info, nullptr, pp, nullptr), nullptr, false);
      break;
    case '@': {
      debug_type *domain = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
      if (!domain) return nullptr;
      if (!skip_expected(pp, ',', orig)) return nullptr;
      debug_type *memtype = parse_stab_type(dhandle, info, nullptr, pp, nullptr);
      if (!memtype) return nullptr;
      dtype = debug_make_offset_type(dhandle, domain, memtype);
      break;
    }
    case '#':
      dtype = parse_stab_method_type(dhandle, info, pp, orig);
      break;
    case 'r': dtype = parse_stab_range_type(dhandle, info, type_name, pp, typenums); break;
    case 'b': dtype = parse_stab_sun_builtin_type(dhandle, pp); break;
    case 'R': dtype = parse_stab_sun_floating_type(dhandle, pp); break;
    case 'e': dtype = parse_stab_enum_type(dhandle, pp); break;
    case 's':
    case 'u':
      dtype = parse_stab_struct_type(dhandle, info, type_name, pp, descriptor == 's', typenums);
      break;
    case 'a':
      if (!skip_expected(pp, 'r', orig)) return nullptr;
      dtype = parse_stab_array_type(dhandle, info, pp, stringp);
      break;
    case 'S':
      dtype = debug_make_set_type(dhandle, parse_stab_type(dhandle, info, nullptr, pp, nullptr),
                                  stringp);
      break;
    default: bad_stab(orig); return nullptr;
  }
  if (!dtype) return nullptr;
  if (typenums[0] != -1 && !stab_record_type(dhandle, info, typenums, dtype)) return nullptr;
  if (size_bits != -1) debug_change_type_size(dhandle, dtype, static_cast<uint32_t>(size_bits / 8));
  return dtype;
}

}  // namespace debuginfo
