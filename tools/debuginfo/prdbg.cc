// The text printer: the writer that turns a debug_handle into C-like text.
// Types are built as strings on a stack; "|" marks where the declared name
// goes, so that pointers, arrays and functions nest as C declarators do.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/debuginfo/debug.h"

namespace debuginfo {

namespace {

// One entry of the type stack, owned by the list and freed by pop_type. An operation that combines
// types finds its operands in the topmost entries, folds them into one text and leaves the result
// on top, so the order in which types are pushed matters.
struct pr_stack {
  pr_stack *next;
  std::string type;
  // Visibility label now in force while the entry is a struct or class being built; fix_visibility
  // compares each member against it. Other entries keep the ignore value from push_type.
  debug_visibility visibility;
  // Name of the method whose variants are being added, or null between methods. The pointer is
  // kept without copying the characters, so the name must stay valid until pr_class_end_method.
  const char *method;
};

struct pr_handle {
  FILE *f;
  // Blanks per output line. Open blocks and open struct or class bodies each add 2 and take 2 off
  // again when they end.
  unsigned indent;
  pr_stack *stack;
  // State of the parameter list: 0 when none is open, 1 after pr_start_function has written "(",
  // and n + 1 after n parameters. It decides the commas and tells pr_start_block whether a ")" is
  // due.
  int parameter;
};

// Each operation receives its state as void *, so the pointer handed to debug_write_units must be
// a pr_handle, as it is in prdbg_print_handle.
pr_handle *P(void *p) { return static_cast<pr_handle *>(p); }

// Writes the blanks straight to the stream, for finished lines; indent_type adds them to a text
// that is still being built.
void indent(pr_handle *info) {
  for (unsigned i = 0; i < info->indent; ++i) putc(' ', info->f);
}

bool push_type(pr_handle *info, const std::string &type) {
  pr_stack *n = new pr_stack{info->stack, type, DEBUG_VISIBILITY_IGNORE, nullptr};
  info->stack = n;
  return true;
}

bool prepend_type(pr_handle *info, const std::string &s) {
  if (!info->stack) return false;
  info->stack->type.insert(0, s);
  return true;
}

bool append_type(pr_handle *info, const std::string &s) {
  if (!info->stack) return false;
  info->stack->type += s;
  return true;
}

// Puts S where the "|" stands in the top text; S may carry a new "|" so that later types nest
// further in. "int32" with "*|" gives "int32 *|", and then the name "p" gives "int32 *p". An empty
// S just removes the marker, which callers do before embedding the text in another one: a leftover
// "|" could be taken for the outer marker.
bool substitute_type(pr_handle *info, const std::string &s) {
  if (!info->stack) return false;
  std::string &t = info->stack->type;
  size_t bar = t.find('|');
  if (bar != std::string::npos) {
    t.replace(bar, 1, s);
    return true;
  }
  // A text without a marker that holds a brace or parenthesis is wrapped before a declarator is
  // added, so that the declarator applies to the whole: "set { int8 }" with "*|" becomes "(set {
  // int8 }) *|". A plain name has no "|" and adds no parentheses.
  if (s.find('|') != std::string::npos &&
      (t.find('{') != std::string::npos || t.find('(') != std::string::npos)) {
    t.insert(0, "(");
    t += ")";
  }
  if (s.empty()) return true;
  t += " ";
  t += s;
  return true;
}

// Leaves the blanks for the next member at the end of the text. fix_visibility and
// pr_end_struct_type rely on them being there.
bool indent_type(pr_handle *info) {
  if (!info->stack) return false;
  info->stack->type.append(info->indent, ' ');
  return true;
}

// Pops the top text into OUT; false when the stack is empty.
bool pop_type(pr_handle *info, std::string *out) {
  pr_stack *top = info->stack;
  if (!top) return false;
  *out = std::move(top->type);
  info->stack = top->next;
  delete top;
  return true;
}

std::string hex(uint32_t v) {
  char buf[32];
  snprintf(buf, sizeof buf, "0x%lx", static_cast<unsigned long>(v));
  return buf;
}

std::string dec(long v) { return std::to_string(v); }
std::string udec(unsigned long v) { return std::to_string(v); }

// Adds a label such as "private:" to the class text on top when the visibility changes. The
// member's own text must already be popped, or the label would land inside it, and must be
// appended afterwards.
bool fix_visibility(pr_handle *info, debug_visibility v) {
  if (!info->stack) return false;
  if (info->stack->visibility == v) return true;
  const char *word;
  switch (v) {
    case DEBUG_VISIBILITY_PUBLIC: word = "public"; break;
    case DEBUG_VISIBILITY_PROTECTED: word = "protected"; break;
    case DEBUG_VISIBILITY_PRIVATE: word = "private"; break;
    default:
      // Members left out of the output keep the label that stands.
      return true;
  }
  std::string &t = info->stack->type;
  // Taking off one of the trailing blanks sets the label one column left of the members: at indent
  // 2 the label gets one blank before it, and indent_type then restores two for the member.
  if (!t.empty() && t.back() == ' ') t.pop_back();
  t += word;
  t += ":\n";
  indent_type(info);
  info->stack->visibility = v;
  return true;
}

// --- the operations -------------------------------------------------------

bool pr_start_compilation_unit(void *p, const char *filename) {
  pr_handle *info = P(p);
  // Blocks and class bodies must all be closed before a new unit starts, so any indent left here
  // means the calls were unbalanced.
  if (info->indent != 0) debug_internal_error("pr_start_compilation_unit");
  fprintf(info->f, "%s:\n", filename);
  return true;
}

bool pr_start_source(void *p, const char *filename) {
  pr_handle *info = P(p);
  if (info->indent != 0) debug_internal_error("pr_start_source");
  fprintf(info->f, " %s:\n", filename);
  return true;
}

bool pr_empty_type(void *p) { return push_type(P(p), "<undefined>"); }
bool pr_void_type(void *p) { return push_type(P(p), "void"); }

// Sizes are in bytes and names in bits: size 4 gives "int32", or "uint32" when unsigned.
bool pr_int_type(void *p, unsigned size, bool unsignedp) {
  return push_type(P(p), std::string(unsignedp ? "u" : "") + "int" + udec(size * 8));
}

bool pr_float_type(void *p, unsigned size) {
  if (size == 4) return push_type(P(p), "float");
  if (size == 8) return push_type(P(p), "double");
  return push_type(P(p), "float" + udec(size * 8));
}

// The float text is pushed first and then extended in place, so size 8 gives "complex double" as a
// single entry.
bool pr_complex_type(void *p, unsigned size) {
  return pr_float_type(p, size) && prepend_type(P(p), "complex ");
}

bool pr_bool_type(void *p, unsigned size) { return push_type(P(p), "bool" + udec(size * 8)); }

// Builds the whole enum in one text. NAMES ends with a null pointer and VALUES runs parallel to
// it; a null NAMES means that the enumerators are not known.
bool pr_enum_type(void *p, const char *tag, const char **names, int32_t *values) {
  pr_handle *info = P(p);
  std::string t = "enum ";
  if (tag) {
    t += tag;
    t += " ";
  }
  t += "{ ";
  if (!names) {
    t += "/* undefined */";
  } else {
    // The value C would assign implicitly; just the values that differ are written. Values 0, 1,
    // 5, 6 come out as "a, b, c = 5, d". The 64-bit type keeps the + 1 from overflowing after the
    // largest int32_t.
    int64_t expected = 0;
    for (int i = 0; names[i]; ++i) {
      if (i > 0) t += ", ";
      t += names[i];
      if (values[i] != expected) {
        t += " = ";
        t += dec(values[i]);
      }
      expected = static_cast<int64_t>(values[i]) + 1;
    }
  }
  t += " }";
  return push_type(info, t);
}

// An array marker is followed by "[", which binds tighter than "*", so a pointer to an array needs
// parentheses: "int8 |[10]" becomes "int8 (*|)[10]". A function type already has its marker in
// parentheses, so "int8 (|) ()" becomes "int8 (*|) ()".
bool pr_pointer_type(void *p) {
  pr_handle *info = P(p);
  if (!info->stack) return false;
  size_t bar = info->stack->type.find('|');
  if (bar != std::string::npos && bar + 1 < info->stack->type.size() &&
      info->stack->type[bar + 1] == '[')
    return substitute_type(info, "(*|)");
  return substitute_type(info, "*|");
}

// Pops COUNT argument texts (last first) and joins them in order.
bool pop_arguments(pr_handle *info, int count, bool varargs, std::string *out) {
  // A negative count means the arguments are unknown; nothing was pushed for them, so nothing may
  // be popped.
  if (count < 0) {
    *out = "/* unknown */";
    return true;
  }
  std::string args;
  // The last argument is on top, so the list grows from the back: for (a, b) ARGS is first ", b"
  // and then "a, b". Each marker is removed before the pop so that the joined list holds none.
  for (int i = count - 1; i >= 0; --i) {
    std::string a;
    if (!substitute_type(info, "") || !pop_type(info, &a)) return false;
    args = i > 0 ? ", " + a + args : a + args;
  }
  if (varargs) {
    if (count > 0) args += ", ";
    args += "...";
  }
  *out = args;
  return true;
}

// The arguments lie above the return type. Once they are popped, the return type is on top and
// takes the declarator: "int32" with one "int8" argument becomes "int32 (|) (int8)".
bool pr_function_type(void *p, int count, bool varargs) {
  pr_handle *info = P(p);
  std::string args;
  if (!pop_arguments(info, count, varargs, &args)) return false;
  return substitute_type(info, "(|) (" + args + ")");
}

bool pr_reference_type(void *p) { return substitute_type(P(p), "&|"); }

// Wraps the base type in place: "int32" with bounds 0 and 9 becomes "range (int32):0:9". The
// marker goes first because the result is a complete text, not an open declarator.
bool pr_range_type(void *p, int32_t lower, int32_t upper) {
  pr_handle *info = P(p);
  return substitute_type(info, "") && prepend_type(info, "range (") &&
         append_type(info, "):" + dec(lower) + ":" + dec(upper));
}

// Expects the index type on top and the element type beneath it. Since the new bounds go in at the
// marker, an outer array lands before the inner one, as in C: two elements of "int8 |[3]" give
// "int8 |[2][3]".
bool pr_array_type(void *p, int32_t lower, int32_t upper, bool stringp) {
  pr_handle *info = P(p);
  std::string range;
  if (!pop_type(info, &range)) return false;
  std::string bounds;
  // Bounds 0 to -1 stand for an array of unknown length. Otherwise a lower bound of 0 gives the C
  // element count, so 0 to 9 becomes "[10]", and any other lower bound shows both ends, as in
  // "[1:10]".
  if (lower == 0 && upper == -1)
    bounds = "|[]";
  else if (lower == 0)
    bounds = "|[" + dec(static_cast<long>(upper) + 1) + "]";
  else
    bounds = "|[" + dec(lower) + ":" + dec(upper) + "]";
  if (!substitute_type(info, bounds)) return false;
  // The index type follows the bounds unless its text is exactly "int".
  if (range != "int" && !append_type(info, " " + range)) return false;
  return !stringp || append_type(info, " /* string */");
}

// The braces in the result make substitute_type add parentheses when a declarator is applied to
// the set later.
bool pr_set_type(void *p, bool bitstringp) {
  pr_handle *info = P(p);
  return substitute_type(info, "") && prepend_type(info, "set { ") && append_type(info, " }") &&
         (!bitstringp || append_type(info, "/* bitstring */"));
}

// Pops the top type and puts it in front of the one below: "int32" over "A" gives "int32 A::|",
// with the marker placed for the member name.
bool pr_offset_type(void *p) {
  pr_handle *info = P(p);
  std::string t;
  if (!substitute_type(info, "") || !pop_type(info, &t)) return false;
  return substitute_type(info, "") && prepend_type(info, " ") && prepend_type(info, t) &&
         append_type(info, "::|");
}

// From the top down the stack holds the domain if there is one, the arguments, and the return
// type. They must be popped in that order, leaving the return type to take the declarator:
// "int32", an "int8" argument and domain "A" give "int32 A::| (int8)".
bool pr_method_type(void *p, bool domain, int count, bool varargs) {
  pr_handle *info = P(p);
  std::string d;
  if (domain) {
    if (!substitute_type(info, "") || !pop_type(info, &d)) return false;
    // A plain class tag loses its keyword: "class A" becomes "A".
    for (const char *kw : {"class ", "union class "}) {
      size_t len = strlen(kw);
      // A second blank means that the text holds more than the keyword and a tag, such as an id
      // comment, and it is then kept whole.
      if (d.compare(0, len, kw) == 0 && d.find(' ', len) == std::string::npos) {
        d.erase(0, len);
        break;
      }
    }
  }
  std::string args;
  if (!pop_arguments(info, count, varargs, &args)) return false;
  return substitute_type(info, d + "::| (" + args + ")");
}

// The qualifier goes in at the marker and so applies to the outermost type so far: "int32 *|"
// becomes "int32 *const |", a constant pointer and not a pointer to a constant.
bool pr_const_type(void *p) { return substitute_type(P(p), "const |"); }
bool pr_volatile_type(void *p) { return substitute_type(P(p), "volatile |"); }

bool pr_start_struct_type(void *p, const char *tag, unsigned id, bool structp, unsigned size) {
  pr_handle *info = P(p);
  info->indent += 2;
  std::string t = structp ? "struct " : "union ";
  t += tag ? std::string(tag) : "%anon" + udec(id);
  t += " {";
  if (size != 0 || tag) {
    t += " /*";
    if (size != 0) t += " size " + udec(size);
    if (tag) t += " id " + udec(id);
    t += " */";
  }
  t += "\n";
  push_type(info, t);
  // Matches the C++ default for struct and union members, so public fields get no label; classes
  // start as private for the same reason.
  info->stack->visibility = DEBUG_VISIBILITY_PUBLIC;
  return indent_type(info);
}

// The field's type is on top and the open struct below it. The field is finished as a text of its
// own, popped, and then appended to the struct.
bool pr_struct_field(void *p, const char *name, uint32_t bitpos, uint32_t bitsize,
                     debug_visibility visibility) {
  pr_handle *info = P(p);
  if (!substitute_type(info, name ? name : "")) return false;
  std::string tail = "; /* ";
  if (bitsize != 0) tail += "bitsize " + udec(bitsize) + ", ";
  tail += "bitpos " + udec(bitpos) + " */\n";
  std::string t;
  if (!append_type(info, tail) || !indent_type(info) || !pop_type(info, &t)) return false;
  // The pop has brought the struct to the top, and the label must go in before the field text.
  if (!fix_visibility(info, visibility)) return false;
  return append_type(info, t);
}

// Closes the body and leaves the finished type on the stack for the next operation to use.
bool pr_end_struct_type(void *p) {
  pr_handle *info = P(p);
  if (!info->stack || info->indent < 2) debug_internal_error("pr_end_struct_type");
  info->indent -= 2;
  std::string &t = info->stack->type;
  // The header and each field end with the indent blanks for a next member. Two of them are
  // dropped so that the brace lines up with the outer level: from indent 4 the "}" stands after
  // two blanks.
  if (t.size() < 2 || t[t.size() - 1] != ' ' || t[t.size() - 2] != ' ')
    debug_internal_error("pr_end_struct_type");
  t.resize(t.size() - 2);
  t += "}";
  return true;
}

bool pr_start_class_type(void *p, const char *tag, unsigned id, bool structp, unsigned size,
                         bool vptr, bool ownvptr) {
  pr_handle *info = P(p);
  info->indent += 2;
  std::string vptr_text;
  // When the virtual table belongs to another class, that class's type is on top and must be
  // popped before the new class is pushed. With OWNVPTR nothing was pushed for it, and "self" is
  // written instead.
  if (vptr && !ownvptr && !pop_type(info, &vptr_text)) return false;
  std::string t = structp ? "class " : "union class ";
  t += tag ? std::string(tag) : "%anon" + udec(id);
  t += " {";
  if (size != 0 || vptr || ownvptr || tag) {
    t += " /*";
    if (size != 0) t += " size " + udec(size);
    if (vptr) t += " vtable " + (ownvptr ? std::string("self ") : vptr_text + " ");
    if (tag) t += " id " + udec(id);
    t += " */";
  }
  push_type(info, t);
  info->stack->visibility = DEBUG_VISIBILITY_PRIVATE;
  return append_type(info, "\n") && indent_type(info);
}

// The member's type is on top of the class. Its text is completed and popped first, so that
// fix_visibility then works on the class.
bool pr_class_static_member(void *p, const char *name, const char *physname,
                            debug_visibility visibility) {
  pr_handle *info = P(p);
  std::string t;
  if (!substitute_type(info, name ? name : "") || !prepend_type(info, "static ") ||
      !append_type(info, std::string("; /* ") + (physname ? physname : "") + " */\n") ||
      !indent_type(info) || !pop_type(info, &t))
    return false;
  return fix_visibility(info, visibility) && append_type(info, t);
}

// Bases are inserted into the header that pr_start_class_type has already written, in front of its
// "{": "class D {" becomes "class D : public B {", and a second base C gives "class D : public B,
// public C {".
bool pr_class_baseclass(void *p, uint32_t bitpos, bool is_virtual, debug_visibility visibility) {
  pr_handle *info = P(p);
  std::string t;
  if (!substitute_type(info, "") || !pop_type(info, &t)) return false;
  if (t.compare(0, 6, "class ") == 0) t.erase(0, 6);
  if (is_virtual) t.insert(0, "virtual ");
  const char *prefix;
  switch (visibility) {
    case DEBUG_VISIBILITY_PUBLIC: prefix = "public "; break;
    case DEBUG_VISIBILITY_PROTECTED: prefix = "protected "; break;
    case DEBUG_VISIBILITY_PRIVATE: prefix = "private "; break;
    default: prefix = "/* unknown visibility */ "; break;
  }
  t.insert(0, prefix);
  if (bitpos != 0) t += " /* bitpos " + udec(bitpos) + " */";
  if (!info->stack) return false;
  std::string &c = info->stack->type;
  size_t brace = c.find('{');
  if (brace == std::string::npos || brace == 0) debug_internal_error("pr_class_baseclass");
  size_t at = brace - 1;  // the blank before the "{"
  // Just a colon before the brace counts as the start of the base list; colons further on belong
  // to comments, labels or members. With no colon find gives npos, which is not below AT.
  bool has_colon = c.find(':') < at;
  c.insert(at, (has_colon ? ", " : " : ") + t);
  return true;
}

// Called with the class on top, before the types of the variants are pushed. The name is kept in
// the class entry, where each variant looks it up.
bool pr_class_start_method(void *p, const char *name) {
  pr_handle *info = P(p);
  if (!info->stack) return false;
  info->stack->method = name;
  return true;
}

// Adds one overload to the class. From the top down the stack holds the method type, the context
// type if CONTEXT is set, and the class, so the class is one or two entries below the top.
bool pr_class_method_variant(void *p, const char *physname, debug_visibility visibility,
                             bool constp, bool volatilep, int32_t voffset, bool context) {
  pr_handle *info = P(p);
  if (!info->stack || !info->stack->next) return false;
  pr_stack *klass =
      context ? (info->stack->next ? info->stack->next->next : nullptr) : info->stack->next;
  if (!klass || !klass->method) debug_internal_error("pr_class_method_variant");
  // The qualifiers go at the end, after the argument list, where C++ puts them for a member
  // function. The name replaces the marker, which stands before that list.
  if (volatilep && !append_type(info, " volatile")) return false;
  if (constp && !append_type(info, " const")) return false;
  std::string method, context_text;
  if (!substitute_type(info, klass->method) || !pop_type(info, &method)) return false;
  // The context lies between the method and the class. It must be gone before fix_visibility,
  // which writes to whatever is on top.
  if (context && !pop_type(info, &context_text)) return false;
  if (!fix_visibility(info, visibility)) return false;
  std::string t = method + " /* " + (physname ? physname : "") + " ";
  if (context) t += "context " + context_text + " ";
  // The offset is printed as unsigned, so a negative value appears as a large number: -1 gives
  // 4294967295.
  if (context || voffset != 0) t += "voffset " + udec(static_cast<uint32_t>(voffset));
  t += " */;\n";
  return append_type(info, t) && indent_type(info);
}

// A static method has no context entry, so the class is directly below the method type.
bool pr_class_static_method_variant(void *p, const char *physname, debug_visibility visibility,
                                    bool constp, bool volatilep) {
  pr_handle *info = P(p);
  if (!info->stack || !info->stack->next) return false;
  if (!info->stack->next->method) debug_internal_error("pr_class_static_method_variant");
  if (volatilep && !append_type(info, " volatile")) return false;
  if (constp && !append_type(info, " const")) return false;
  std::string method;
  // The name is read from the class through the next link, which works while the method type is
  // still on top; the pop therefore comes last.
  if (!prepend_type(info, "static ") || !substitute_type(info, info->stack->next->method) ||
      !pop_type(info, &method))
    return false;
  return fix_visibility(info, visibility) &&
         append_type(info, method + " /* " + (physname ? physname : "") + " */;\n") &&
         indent_type(info);
}

// Expects the variants to be popped again, so that the class is on top and its name is the one
// cleared.
bool pr_class_end_method(void *p) {
  pr_handle *info = P(p);
  if (!info->stack) return false;
  info->stack->method = nullptr;
  return true;
}

// Class bodies end with the same indent blanks as struct bodies, so the same closing code serves
// both.
bool pr_end_class_type(void *p) { return pr_end_struct_type(p); }

bool pr_typedef_type(void *p, const char *name) { return push_type(P(p), name); }

// Refers to a type by tag instead of repeating its body. The id tells apart types that share a
// tag; enum tags are printed without it, and a missing name becomes "%anon" plus the id.
bool pr_tag_type(void *p, const char *name, unsigned id, debug_type_kind kind) {
  const char *word;
  switch (kind) {
    case DEBUG_KIND_STRUCT: word = "struct "; break;
    case DEBUG_KIND_UNION: word = "union "; break;
    case DEBUG_KIND_CLASS: word = "class "; break;
    case DEBUG_KIND_UNION_CLASS: word = "union class "; break;
    case DEBUG_KIND_ENUM: word = "enum "; break;
    // A tag that stands for some other type keeps just its name.
    default: word = ""; break;
  }
  std::string t = word;
  if (name) {
    t += name;
    if (kind != DEBUG_KIND_ENUM) t += " /* id " + udec(id) + " */";
  } else {
    t += "%anon" + udec(id);
  }
  return push_type(P(p), t);
}

// The new name takes the marker's place just as a variable's would, so "int32 (*|) ()" with the
// name "fn" prints as "typedef int32 (*fn) ();".
bool pr_typdef(void *p, const char *name) {
  pr_handle *info = P(p);
  std::string t;
  if (!substitute_type(info, name) || !pop_type(info, &t)) return false;
  indent(info);
  fprintf(info->f, "typedef %s;\n", t.c_str());
  return true;
}

// The name argument is not needed, because the type text on top already contains the tag.
bool pr_tag(void *p, const char *) {
  pr_handle *info = P(p);
  std::string t;
  if (!pop_type(info, &t)) return false;
  indent(info);
  fprintf(info->f, "%s;\n", t.c_str());
  return true;
}

bool pr_int_constant(void *p, const char *name, int32_t value) {
  pr_handle *info = P(p);
  indent(info);
  fprintf(info->f, "const int %s = %ld;\n", name, static_cast<long>(value));
  return true;
}

bool pr_float_constant(void *p, const char *name, double value) {
  pr_handle *info = P(p);
  indent(info);
  fprintf(info->f, "const double %s = %g;\n", name, value);
  return true;
}

bool pr_typed_constant(void *p, const char *name, int32_t value) {
  pr_handle *info = P(p);
  std::string t;
  if (!pop_type(info, &t)) return false;
  indent(info);
  fprintf(info->f, "const %s %s = %ld;\n", t.c_str(), name, static_cast<long>(value));
  return true;
}

// Consumes the type on top. Static and register kinds get a storage word; other kinds print
// without one, and the value follows as a hex comment.
bool pr_variable(void *p, const char *name, debug_var_kind kind, uint32_t value) {
  pr_handle *info = P(p);
  std::string t;
  if (!substitute_type(info, name) || !pop_type(info, &t)) return false;
  indent(info);
  if (kind == DEBUG_VAR_STATIC || kind == DEBUG_VAR_LOCAL_STATIC)
    fputs("static ", info->f);
  else if (kind == DEBUG_VAR_REGISTER)
    fputs("register ", info->f);
  fprintf(info->f, "%s /* %s */;\n", t.c_str(), hex(value).c_str());
  return true;
}

// The type on top is the return type. The line is left open after "(" for pr_function_parameter to
// continue; pr_start_block writes the closing ")".
bool pr_start_function(void *p, const char *name, bool global) {
  pr_handle *info = P(p);
  std::string t;
  if (!substitute_type(info, name) || !pop_type(info, &t)) return false;
  indent(info);
  if (!global) fputs("static ", info->f);
  fprintf(info->f, "%s (", t.c_str());
  info->parameter = 1;
  return true;
}

bool pr_function_parameter(void *p, const char *name, debug_parm_kind kind, uint32_t value) {
  pr_handle *info = P(p);
  // A reference kind is applied to the type before the name takes the marker, so "int32" with the
  // name "x" prints as "int32 &x".
  if ((kind == DEBUG_PARM_REFERENCE || kind == DEBUG_PARM_REF_REGISTER) && !pr_reference_type(p))
    return false;
  std::string t;
  if (!substitute_type(info, name) || !pop_type(info, &t)) return false;
  if (info->parameter != 1) fputs(", ", info->f);
  if (kind == DEBUG_PARM_REGISTER || kind == DEBUG_PARM_REF_REGISTER) fputs("register ", info->f);
  fprintf(info->f, "%s /* %s */", t.c_str(), hex(value).c_str());
  ++info->parameter;
  return true;
}

// The first block after pr_start_function also ends the parameter list. Resetting the counter
// keeps nested blocks from writing another ")".
bool pr_start_block(void *p, debug_vma address) {
  pr_handle *info = P(p);
  if (info->parameter > 0) {
    fputs(")\n", info->f);
    info->parameter = 0;
  }
  indent(info);
  fprintf(info->f, "{ /* %s */\n", hex(address).c_str());
  info->indent += 2;
  return true;
}

bool pr_end_block(void *p, debug_vma address) {
  pr_handle *info = P(p);
  // The indent is lowered before the line is written so that "}" lines up with its "{". The test
  // keeps the unsigned value from wrapping on an unmatched end.
  if (info->indent >= 2) info->indent -= 2;
  indent(info);
  fprintf(info->f, "} /* %s */\n", hex(address).c_str());
  return true;
}

bool pr_end_function(void *) { return true; }

bool pr_lineno(void *p, const char *filename, unsigned long lineno, debug_vma address) {
  pr_handle *info = P(p);
  indent(info);
  fprintf(info->f, "/* file %s line %lu addr %s */\n", filename, lineno, hex(address).c_str());
  return true;
}

// The entries are matched to the members of debug_write_ops by position, so their order must
// follow that struct. Swapping two functions with the same signature, such as pr_const_type and
// pr_volatile_type, would still compile and print wrong text.
constexpr debug_write_ops pr_fns = {
    pr_start_compilation_unit,
    pr_start_source,
    pr_empty_type,
    pr_void_type,
    pr_int_type,
    pr_float_type,
    pr_complex_type,
    pr_bool_type,
    pr_enum_type,
    pr_pointer_type,
    pr_function_type,
    pr_reference_type,
    pr_range_type,
    pr_array_type,
    pr_set_type,
    pr_offset_type,
    pr_method_type,
    pr_const_type,
    pr_volatile_type,
    pr_start_struct_type,
    pr_struct_field,
    pr_end_struct_type,
    pr_start_class_type,
    pr_class_static_member,
    pr_class_baseclass,
    pr_class_start_method,
    pr_class_method_variant,
    pr_class_static_method_variant,
    pr_class_end_method,
    pr_end_class_type,
    pr_typedef_type,
    pr_tag_type,
    pr_typdef,
    pr_tag,
    pr_int_constant,
    pr_float_constant,
    pr_typed_constant,
    pr_variable,
    pr_start_function,
    pr_function_parameter,
    pr_start_block,
    pr_end_block,
    pr_end_function,
    pr_lineno,
};

}  // namespace

// Prints the whole handle to STREAM and returns whether the walk succeeded. The state lives in
// this call alone, so each print starts with no indent and an empty stack. Text written before a
// failure stays in the stream.
bool prdbg_print_handle(FILE *stream, debug_handle *handle) {
  pr_handle info{stream, 0, nullptr, 0};
  bool ok = debug_write_units(handle, &pr_fns, &info);
  // A failed walk can leave texts behind.
  std::string discard;
  // The entries are allocated with new and INFO has no destructor, so the stack must be emptied
  // here or the entries would leak.
  while (pop_type(&info, &discard)) {
  }
  return ok;
}

}  // namespace debuginfo
