// Argument types of C++ method stubs: a stub's physical name is only the
// argument part of the mangled name, so the full name is rebuilt from the
// class's tag, the method name and the qualifiers, and the argument types
// are read back out of it.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/demangle/demangle.h"
#include "tools/debuginfo/stabs.h"

namespace debuginfo {

namespace {

struct typestring {
  const char *start;
  size_t length;
};

// Reading a mangled name can re-read remembered types; the budget bounds
// the work a corrupt name can cause, and the argument cap the arrays.
constexpr int DEMANGLE_BUDGET = 100000;
constexpr size_t MAX_DEMANGLE_ARGS = 10000;
constexpr int MAX_DEMANGLE_DEPTH = 1000;

struct stab_demangle_info {
  debug_handle *dhandle;
  stab_handle *info;
  std::vector<debug_type *> *args;  // null until an argument list is read
  bool varargs;
  std::vector<typestring> typestrings;
  int budget;
  int depth;  // nesting of stab_demangle_type
};

inline bool is_digit(char c) { return isdigit(static_cast<unsigned char>(c)) != 0; }

void stab_bad_demangle(const char *s) { debug_message("bad mangled name `%s'\n", s); }

bool stab_demangle_type(stab_demangle_info *minfo, const char **pp, debug_type **ptype);

unsigned stab_demangle_count(const char **pp) {
  unsigned count = 0;
  while (is_digit(**pp)) {
    if (count < 100000000u) count = count * 10 + (**pp - '0');
    ++*pp;
  }
  return count;
}

// One digit; more digits count only when an "_" ends them.
bool stab_demangle_get_count(const char **pp, unsigned *pi) {
  if (!is_digit(**pp)) return false;
  *pi = **pp - '0';
  ++*pp;
  if (is_digit(**pp)) {
    unsigned count = *pi;
    const char *p = *pp;
    do {
      if (count < 100000000u) count = count * 10 + (*p - '0');
      ++p;
    } while (is_digit(*p));
    if (*p == '_') {
      *pp = p + 1;
      *pi = count;
    }
  }
  return true;
}

void stab_demangle_remember_type(stab_demangle_info *minfo, const char *p, size_t len) {
  minfo->typestrings.push_back({p, len});
}

bool stab_demangle_class(stab_demangle_info *, const char **pp, const char **pstart) {
  const char *orig = *pp;
  unsigned n = stab_demangle_count(pp);
  if (strlen(*pp) < n) {
    stab_bad_demangle(orig);
    return false;
  }
  if (pstart) *pstart = *pp;
  *pp += n;
  return true;
}

// Reads past the template name at *PP ("t", the template's name, the
// parameter count, then each parameter: a type, or a value whose form its
// type's code decides); the types are only read, no type is made. False
// after a bad mangled name message when it does not parse.
bool stab_demangle_template(stab_demangle_info *minfo, const char **pp) {
  const char *orig = *pp;
  ++*pp;
  unsigned r = stab_demangle_count(pp);
  if (r == 0 || strlen(*pp) < r) {
    stab_bad_demangle(orig);
    return false;
  }
  *pp += r;
  if (!stab_demangle_get_count(pp, &r)) {
    stab_bad_demangle(orig);
    return false;
  }
  for (unsigned i = 0; i < r; ++i) {
    if (**pp == 'Z') {
      ++*pp;
      if (!stab_demangle_type(minfo, pp, nullptr)) return false;
      continue;
    }
    // A value parameter: its type, then a value whose form the type's
    // code (after its qualifiers) decides.
    const char *old_p = *pp;
    if (!stab_demangle_type(minfo, pp, nullptr)) return false;
    char form = 'i';
    for (bool done = false; *old_p != '\0' && !done;) {
      switch (*old_p) {
        case 'C':
        case 'S':
        case 'U':
        case 'V':
        case 'F':
        case 'M':
        case 'O': ++old_p; break;
        case 'P':
        case 'p':
        case 'R':
          form = 'P';
          done = true;
          break;
        case 'b':
          form = 'b';
          done = true;
          break;
        case 'c':
          form = 'c';
          done = true;
          break;
        case 'r':
        case 'd':
        case 'f':
          form = 'r';
          done = true;
          break;
        case 'T':
        case 'v':
          // No value form exists for these.
          stab_bad_demangle(orig);
          return false;
        default:
          form = 'i';
          done = true;
          break;
      }
    }
    switch (form) {
      case 'i':
        if (**pp == 'm') ++*pp;
        while (is_digit(**pp)) ++*pp;
        break;
      case 'c':
        if (**pp == 'm') ++*pp;
        if (stab_demangle_count(pp) == 0) {
          stab_bad_demangle(orig);
          return false;
        }
        break;
      case 'b': {
        unsigned val = stab_demangle_count(pp);
        if (val != 0 && val != 1) {
          stab_bad_demangle(orig);
          return false;
        }
        break;
      }
      case 'r':
        if (**pp == 'm') ++*pp;
        while (is_digit(**pp)) ++*pp;
        if (**pp == '.') {
          ++*pp;
          while (is_digit(**pp)) ++*pp;
        }
        if (**pp == 'e') {
          ++*pp;
          while (is_digit(**pp)) ++*pp;
        }
        break;
      case 'P': {
        unsigned len = stab_demangle_count(pp);
        if (len == 0 || strlen(*pp) < len) {
          stab_bad_demangle(orig);
          return false;
        }
        *pp += len;
        break;
      }
    }
  }
  return true;
}

// Reads the qualified name at *PP ("Q", the count of parts, one digit or
// "_" digits "_", then each part, a name or a template), advancing *PP past
// it; with PTYPE, *PTYPE becomes the type it names, found among the
// enclosing class's members or by name, else the tagged type of that name
// (made when unknown), null after a template part. False after a bad
// mangled name message.
bool stab_demangle_qualified(stab_demangle_info *minfo, const char **pp, debug_type **ptype) {
  const char *orig = *pp;
  unsigned qualifiers;
  if ((*pp)[1] == '_') {
    // More than nine parts: "_" digits "_".
    const char *p = *pp + 2;
    if (!is_digit(*p) || *p == '0') {
      stab_bad_demangle(orig);
      return false;
    }
    qualifiers = stab_demangle_count(&p);
    if (*p != '_') {
      stab_bad_demangle(orig);
      return false;
    }
    *pp = p + 1;
  } else if ((*pp)[1] >= '1' && (*pp)[1] <= '9') {
    qualifiers = (*pp)[1] - '0';
    if ((*pp)[2] == '_') ++*pp;
    *pp += 2;
  } else {
    stab_bad_demangle(orig);
    return false;
  }

  debug_type *context = nullptr;
  while (qualifiers-- > 0) {
    if (**pp == '_') ++*pp;
    if (**pp == 't') {
      if (!stab_demangle_template(minfo, pp)) return false;
      context = nullptr;
      continue;
    }
    unsigned len = stab_demangle_count(pp);
    if (strlen(*pp) < len) {
      stab_bad_demangle(orig);
      return false;
    }
    if (ptype) {
      debug_field **fields = context ? debug_get_fields(context) : nullptr;
      context = nullptr;
      if (fields) {
        // A class defined inside the previous one is the type of one of
        // its members.
        std::string name(*pp, len);
        for (; *fields; ++fields) {
          debug_type *ft = debug_get_field_type(*fields);
          if (!ft) return false;
          const char *dn = debug_get_type_name(ft);
          if (dn && name == dn) {
            context = ft;
            break;
          }
        }
      }
      if (!context) {
        if (qualifiers == 0) {
          std::string name(*pp, len);
          context = debug_find_named_type(minfo->dhandle, name.c_str());
        }
        if (!context) {
          context = stab_find_tagged_type(minfo->dhandle, minfo->info, *pp, static_cast<int>(len),
                                          qualifiers == 0 ? DEBUG_KIND_ILLEGAL : DEBUG_KIND_CLASS);
          if (!context) return false;
        }
      }
    }
    *pp += len;
  }
  if (ptype) *ptype = context;
  return true;
}

bool stab_demangle_arg(stab_demangle_info *minfo, const char **pp,
                       std::vector<debug_type *> *args) {
  const char *start = *pp;
  debug_type *type = nullptr;
  if (!stab_demangle_type(minfo, pp, args ? &type : nullptr)) return false;
  stab_demangle_remember_type(minfo, start, *pp - start);
  if (args) {
    if (!type) return false;
    if (args->size() >= MAX_DEMANGLE_ARGS) {
      stab_bad_demangle(start);
      return false;
    }
    args->push_back(type);
  }
  return true;
}

bool stab_demangle_args(stab_demangle_info *minfo, const char **pp, std::vector<debug_type *> *args,
                        bool *pvarargs) {
  const char *orig = *pp;
  if (pvarargs) *pvarargs = false;
  while (**pp != '_' && **pp != '\0' && **pp != 'e') {
    if (**pp == 'N' || **pp == 'T') {
      char temptype = **pp;
      ++*pp;
      unsigned r = 1, t;
      if (temptype == 'N' && !stab_demangle_get_count(pp, &r)) {
        stab_bad_demangle(orig);
        return false;
      }
      if (!stab_demangle_get_count(pp, &t) || t >= minfo->typestrings.size() ||
          r > MAX_DEMANGLE_ARGS) {
        stab_bad_demangle(orig);
        return false;
      }
      while (r-- > 0) {
        const char *tem = minfo->typestrings[t].start;
        if (!stab_demangle_arg(minfo, &tem, args)) return false;
      }
    } else if (!stab_demangle_arg(minfo, pp, args)) {
      return false;
    }
  }
  if (**pp == 'e') {
    if (pvarargs) *pvarargs = true;
    ++*pp;
  }
  return true;
}

// A type found as a typedef of the unit, else made.
debug_type *named_or_made(stab_demangle_info *minfo, const char *name,
                          debug_type *(*make)(debug_handle *)) {
  debug_type *t = debug_find_named_type(minfo->dhandle, name);
  return t ? t : make(minfo->dhandle);
}

// Reads the fundamental type at *PP with its qualifiers (C, V, U, S) and
// advances past it; with PTYPE, *PTYPE becomes the type of that name (void,
// the integer, character, boolean and floating types, a named class) found
// among the known types or made, qualified as read. False after a bad
// mangled name message; a missing type (the name's end or '_') is reported
// and reads as nothing.
bool stab_demangle_fund_type(stab_demangle_info *minfo, const char **pp, debug_type **ptype) {
  const char *orig = *pp;
  bool constp = false, volatilep = false, unsignedp = false, signedp = false;
  for (bool done = false; !done;) {
    switch (**pp) {
      case 'C':
        constp = true;
        ++*pp;
        break;
      case 'U':
        unsignedp = true;
        ++*pp;
        break;
      case 'S':
        signedp = true;
        ++*pp;
        break;
      case 'V':
        volatilep = true;
        ++*pp;
        break;
      default: done = true; break;
    }
  }
  if (ptype) *ptype = nullptr;
  debug_handle *dh = minfo->dhandle;
  auto integer = [&](const char *name, const char *uname, uint32_t size) {
    ++*pp;
    if (!ptype) return;
    *ptype = debug_find_named_type(dh, unsignedp ? uname : name);
    if (!*ptype) *ptype = debug_make_int_type(dh, size, unsignedp);
  };
  auto floating = [&](const char *name, uint32_t size) {
    ++*pp;
    if (!ptype) return;
    *ptype = debug_find_named_type(dh, name);
    if (!*ptype) *ptype = debug_make_float_type(dh, size);
  };
  switch (**pp) {
    case '\0':
    case '_': stab_bad_demangle(orig); return true;
    case 'v':
      ++*pp;
      if (ptype) *ptype = named_or_made(minfo, "void", debug_make_void_type);
      break;
    case 'x': integer("long long int", "long long unsigned int", 8); break;
    case 'l': integer("long int", "long unsigned int", 4); break;
    case 'i': integer("int", "unsigned int", 4); break;
    case 's': integer("short int", "short unsigned int", 2); break;
    case 'b':
      ++*pp;
      if (ptype) {
        *ptype = debug_find_named_type(dh, "bool");
        if (!*ptype) *ptype = debug_make_bool_type(dh, 4);
      }
      break;
    case 'c':
      ++*pp;
      if (ptype) {
        const char *name = unsignedp ? "unsigned char" : signedp ? "signed char" : "char";
        *ptype = debug_find_named_type(dh, name);
        if (!*ptype) *ptype = debug_make_int_type(dh, 1, unsignedp);
      }
      break;
    case 'w':
      ++*pp;
      if (ptype) {
        *ptype = debug_find_named_type(dh, "__wchar_t");
        if (!*ptype) *ptype = debug_make_int_type(dh, 2, true);
      }
      break;
    case 'r': floating("long double", 8); break;
    case 'd': floating("double", 8); break;
    case 'f': floating("float", 4); break;
    case 'G':
      ++*pp;
      if (!is_digit(**pp)) {
        stab_bad_demangle(orig);
        return false;
      }
      [[fallthrough]];
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
      const char *hold;
      if (!stab_demangle_class(minfo, pp, &hold)) return false;
      if (ptype) {
        std::string name(hold, *pp - hold);
        *ptype = debug_find_named_type(dh, name.c_str());
        if (!*ptype) {
          *ptype = stab_find_tagged_type(dh, minfo->info, hold, static_cast<int>(*pp - hold),
                                         DEBUG_KIND_ILLEGAL);
          if (!*ptype) return false;
        }
      }
      break;
    }
    default: stab_bad_demangle(orig); return false;
  }
  if (ptype) {
    if (constp) *ptype = debug_make_const_type(dh, *ptype);
    if (volatilep) *ptype = debug_make_volatile_type(dh, *ptype);
  }
  return true;
}

bool stab_demangle_type_1(stab_demangle_info *minfo, const char **pp, debug_type **ptype);

bool stab_demangle_type(stab_demangle_info *minfo, const char **pp, debug_type **ptype) {
  if (--minfo->budget < 0 || minfo->depth >= MAX_DEMANGLE_DEPTH) {
    stab_bad_demangle(*pp);
    return false;
  }
  ++minfo->depth;
  bool ok = stab_demangle_type_1(minfo, pp, ptype);
  --minfo->depth;
  return ok;
}

// Reads one mangled type at *PP and advances past it: pointers and
// references, arrays ("A" bound "_"), remembered types ("T" index),
// functions ("F" arguments "_" result), pointers to members ("M", "O"),
// qualifiers ("C", "V"), qualified names, and the fundamental types. With
// PTYPE, *PTYPE becomes the type built. False after a bad mangled name
// message.
bool stab_demangle_type_1(stab_demangle_info *minfo, const char **pp, debug_type **ptype) {
  const char *orig = *pp;
  debug_handle *dh = minfo->dhandle;
  switch (**pp) {
    case 'P':
    case 'p':
      ++*pp;
      if (!stab_demangle_type(minfo, pp, ptype)) return false;
      if (ptype) *ptype = debug_make_pointer_type(dh, *ptype);
      return true;
    case 'R':
      ++*pp;
      if (!stab_demangle_type(minfo, pp, ptype)) return false;
      if (ptype) *ptype = debug_make_reference_type(dh, *ptype);
      return true;
    case 'C':
      ++*pp;
      if (!stab_demangle_type(minfo, pp, ptype)) return false;
      if (ptype) *ptype = debug_make_const_type(dh, *ptype);
      return true;
    case 'G': ++*pp; return stab_demangle_type(minfo, pp, ptype);
    case 'A': {
      ++*pp;
      uint64_t high = 0;
      while (**pp != '\0' && **pp != '_') {
        if (!is_digit(**pp)) {
          stab_bad_demangle(orig);
          return false;
        }
        if (high < 0xffffffffu) high = high * 10 + (**pp - '0');
        ++*pp;
      }
      if (**pp != '_') {
        stab_bad_demangle(orig);
        return false;
      }
      ++*pp;
      if (!stab_demangle_type(minfo, pp, ptype)) return false;
      if (ptype) {
        debug_type *int_type = debug_find_named_type(dh, "int");
        if (!int_type) int_type = debug_make_int_type(dh, 4, false);
        *ptype = debug_make_array_type(dh, *ptype, int_type, 0, static_cast<int32_t>(high), false);
      }
      return true;
    }
    case 'T': {
      ++*pp;
      unsigned i;
      if (!stab_demangle_get_count(pp, &i) || i >= minfo->typestrings.size()) {
        stab_bad_demangle(orig);
        return false;
      }
      const char *p = minfo->typestrings[i].start;
      return stab_demangle_type(minfo, &p, ptype);
    }
    case 'F': {
      ++*pp;
      std::vector<debug_type *> args;
      bool varargs = false;
      if (!stab_demangle_args(minfo, pp, ptype ? &args : nullptr, &varargs)) return false;
      if (**pp != '_') {
        stab_bad_demangle(orig);
        return false;
      }
      ++*pp;
      if (!stab_demangle_type(minfo, pp, ptype)) return false;
      if (ptype) {
        debug_type **a =
            static_cast<debug_type **>(debug_xzalloc(sizeof(debug_type *) * (args.size() + 1)));
        for (size_t k = 0; k < args.size(); ++k) a[k] = args[k];
        *ptype = debug_make_function_type(dh, *ptype, a, varargs);
      }
      return true;
    }
    case 'M':
    case 'O': {
      bool memberp = **pp == 'M';
      ++*pp;
      if (!is_digit(**pp)) {
        stab_bad_demangle(orig);
        return false;
      }
      unsigned n = stab_demangle_count(pp);
      if (strlen(*pp) < n) {
        stab_bad_demangle(orig);
        return false;
      }
      const char *name = *pp;
      *pp += n;
      debug_type *class_type = nullptr;
      if (ptype) {
        class_type =
            stab_find_tagged_type(dh, minfo->info, name, static_cast<int>(n), DEBUG_KIND_CLASS);
        if (!class_type) return false;
      }
      std::vector<debug_type *> args;
      bool varargs = false;
      if (memberp) {
        if (**pp == 'C' || **pp == 'V') ++*pp;
        if (**pp != 'F') {
          stab_bad_demangle(orig);
          return false;
        }
        ++*pp;
        if (!stab_demangle_args(minfo, pp, ptype ? &args : nullptr, &varargs)) return false;
      }
      if (**pp != '_') {
        stab_bad_demangle(orig);
        return false;
      }
      ++*pp;
      if (!stab_demangle_type(minfo, pp, ptype)) return false;
      if (ptype) {
        if (!memberp) {
          *ptype = debug_make_offset_type(dh, class_type, *ptype);
        } else {
          debug_type **a =
              static_cast<debug_type **>(debug_xzalloc(sizeof(debug_type *) * (args.size() + 1)));
          for (size_t k = 0; k < args.size(); ++k) a[k] = args[k];
          *ptype = debug_make_method_type(dh, *ptype, class_type, a, varargs);
        }
      }
      return true;
    }
    case 'Q': return stab_demangle_qualified(minfo, pp, ptype);
    default: return stab_demangle_fund_type(minfo, pp, ptype);
  }
}

bool stab_demangle_function_name(stab_demangle_info *minfo, const char **pp, const char *scan) {
  const char *name = *pp;
  *pp = scan + 2;
  // Conversion operators carry a type in their name, which back
  // references may count.
  if (*pp - name >= 5 && strncmp(name, "type", 4) == 0 && (name[4] == '$' || name[4] == '.')) {
    const char *tem = name + 5;
    if (!stab_demangle_type(minfo, &tem, nullptr)) return false;
  } else if (name[0] == '_' && name[1] == '_' && name[2] == 'o' && name[3] == 'p') {
    const char *tem = name + 4;
    if (!stab_demangle_type(minfo, &tem, nullptr)) return false;
  }
  return true;
}

bool stab_demangle_prefix(stab_demangle_info *minfo, const char **pp) {
  // The first "__"; of a longer run of underscores its last two count.
  const char *scan = strstr(*pp, "__");
  if (!scan) {
    stab_bad_demangle(*pp);
    return false;
  }
  size_t run = strspn(scan, "_");
  if (run > 2) scan += run - 2;

  if (scan == *pp && (is_digit(scan[2]) || scan[2] == 'Q' || scan[2] == 't')) {
    // A constructor.
    *pp = scan + 2;
    return true;
  }
  if (scan == *pp) {
    ++scan;
    while (*scan == '_') ++scan;
    scan = strstr(scan, "__");
    if (!scan || scan[2] == '\0') {
      stab_bad_demangle(*pp);
      return false;
    }
    return stab_demangle_function_name(minfo, pp, scan);
  }
  if (scan[2] != '\0') return stab_demangle_function_name(minfo, pp, scan);
  stab_bad_demangle(*pp);
  return false;
}

// Reads the signature that follows a member's name in its mangled physical
// name at *PP: the class (a count and name, qualified or a template), the
// qualifiers of a method, then the argument types into MINFO ("F" or what
// follows the class). False after a bad mangled name message.
bool stab_demangle_signature(stab_demangle_info *minfo, const char **pp) {
  const char *orig = *pp;
  bool expect_func = false, func_done = false;
  const char *hold = nullptr;
  while (**pp != '\0') {
    switch (**pp) {
      case 'Q':
        hold = *pp;
        if (!stab_demangle_qualified(minfo, pp, nullptr)) return false;
        stab_demangle_remember_type(minfo, hold, *pp - hold);
        expect_func = true;
        hold = nullptr;
        break;
      case 'S':
      case 'C':
        if (!hold) hold = *pp;
        ++*pp;
        break;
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
        if (!hold) hold = *pp;
        if (!stab_demangle_class(minfo, pp, nullptr)) return false;
        stab_demangle_remember_type(minfo, hold, *pp - hold);
        expect_func = true;
        hold = nullptr;
        break;
      case 'F':
        hold = nullptr;
        func_done = true;
        ++*pp;
        if (!minfo->args) minfo->args = new std::vector<debug_type *>;
        if (!stab_demangle_args(minfo, pp, minfo->args, &minfo->varargs)) return false;
        break;
      case 't':
        if (!hold) hold = *pp;
        if (!stab_demangle_template(minfo, pp)) return false;
        stab_demangle_remember_type(minfo, hold, *pp - hold);
        hold = nullptr;
        expect_func = true;
        break;
      case '_': stab_bad_demangle(orig); return false;
      default:
        func_done = true;
        if (!minfo->args) minfo->args = new std::vector<debug_type *>;
        if (!stab_demangle_args(minfo, pp, minfo->args, &minfo->varargs)) return false;
        break;
    }
    if (expect_func) {
      func_done = true;
      if (!minfo->args) minfo->args = new std::vector<debug_type *>;
      if (!stab_demangle_args(minfo, pp, minfo->args, &minfo->varargs)) return false;
    }
  }
  if (!func_done) {
    // A name that ends after the class takes no arguments.
    if (!minfo->args) minfo->args = new std::vector<debug_type *>;
    if (!stab_demangle_args(minfo, pp, minfo->args, &minfo->varargs)) return false;
  }
  return true;
}

debug_type **stab_demangle_argtypes(debug_handle *dhandle, stab_handle *info, const char *physname,
                                    bool *pvarargs) {
  stab_demangle_info minfo{dhandle, info, nullptr, false, {}, DEMANGLE_BUDGET, 0};
  minfo.typestrings.reserve(10);
  const char *p = physname;
  bool ok = stab_demangle_prefix(&minfo, &p) && (*p == '\0' || stab_demangle_signature(&minfo, &p));
  debug_type **result = nullptr;
  if (ok) {
    if (!minfo.args) {
      debug_message("no argument types in mangled string\n");
    } else {
      result = static_cast<debug_type **>(
          debug_xzalloc(sizeof(debug_type *) * (minfo.args->size() + 1)));
      for (size_t k = 0; k < minfo.args->size(); ++k) result[k] = (*minfo.args)[k];
      *pvarargs = minfo.varargs;
    }
  }
  delete minfo.args;
  return result;
}

}  // namespace

// The method type of member FIELDNAME of CLASS_TYPE (TAGNAME its tag) from
// the argument string ARGTYPES of its stab: the physical name is built from
// the field name (an operator's mangled name), the qualifiers (CONSTP,
// VOLATILEP), the tag and ARGTYPES, unless ARGTYPES is already a full
// constructor's or a destructor's name; *PPHYSNAME gets it. The arguments
// are demangled from it (none for a destructor). Null when an operator has
// no mangling or the arguments do not demangle.
debug_type *parse_stab_argtypes(debug_handle *dhandle, stab_handle *info, debug_type *class_type,
                                const char *fieldname, const char *tagname, debug_type *return_type,
                                const char *argtypes, bool constp, bool volatilep,
                                const char **pphysname) {
  bool is_full_physname_constructor =
      (argtypes[0] == '_' && argtypes[1] == '_' &&
       (is_digit(argtypes[2]) || argtypes[2] == 'Q' || argtypes[2] == 't')) ||
      strncmp(argtypes, "__ct", 4) == 0;
  bool is_constructor =
      is_full_physname_constructor || (tagname && strcmp(fieldname, tagname) == 0);
  bool is_destructor =
      (argtypes[0] == '_' && (argtypes[1] == '$' || argtypes[1] == '.') && argtypes[2] == '_') ||
      strncmp(argtypes, "__dt", 4) == 0;

  if (!is_destructor && !is_full_physname_constructor) {
    std::string name;
    size_t len = tagname ? strlen(tagname) : 0;
    // A template's tag is already mangled and is not repeated.
    if (tagname && strchr(tagname, '<')) {
      tagname = nullptr;
      len = 0;
    }
    std::string qualifiers = "__";
    if (constp) qualifiers += "C";
    if (volatilep) qualifiers += "V";
    if (len != 0) qualifiers += std::to_string(len);
    if (fieldname[0] == 'o' && fieldname[1] == 'p' &&
        (fieldname[2] == '$' || fieldname[2] == '.')) {
      const char *opname = demangle::mangle_operator_name(fieldname + 3, 0);
      if (!opname) {
        debug_message("No mangling for \"%s\"\n", fieldname);
        return nullptr;
      }
      name.assign(fieldname, 3);
      name += opname;
    } else if (!is_constructor) {
      name = fieldname;
    }
    name += qualifiers;
    if (tagname && len != 0) name += tagname;
    name += argtypes;
    *pphysname = savestring(name.c_str(), name.size());
  } else {
    *pphysname = argtypes;
  }

  bool varargs = false;
  debug_type **args;
  // A destructor takes no arguments; its name has none to read.
  if (*argtypes == '\0' || is_destructor) {
    args = static_cast<debug_type **>(debug_xzalloc(sizeof(debug_type *)));
  } else {
    args = stab_demangle_argtypes(dhandle, info, *pphysname, &varargs);
    if (!args) return nullptr;
  }
  return debug_make_method_type(dhandle, return_type, class_type, args, varargs);
}

}  // namespace debuginfo
