// The C++ name demangler: turns a symbol name in the mangling scheme that
// tarvek writes back into C++ text ("Foo::bar(int) const", "Foo virtual
// table"), and maps printed operators back to their mangled codes.
// Pure text processing: no files, no messages, no state kept between calls.
#pragma once

namespace demangle {

// Option bits of demangle_name and mangle_operator_name.
enum : unsigned {
  DMGL_PARAMS = 0x1,  // parameter lists and the " static"/" const" suffixes
  DMGL_ANSI = 0x2,    // const and volatile; selects ANSI operator codes
  DMGL_ARM = 0x100,
  DMGL_GNU = 0x200,  // the scheme of this tool chain (the default)
  DMGL_LUCID = 0x400,
  DMGL_AUTO = 0x800,
};

// The demangled text of NAME in a new malloc'd string that the caller
// frees, or null when NAME is null, empty or not a name of the scheme.
char *demangle_name(const char *name, unsigned options);

// The code of the first operator-table entry whose printed form is exactly
// OPERATOR_TEXT and whose ANSI flag equals the DMGL_ANSI bit of OPTIONS;
// null when there is none. Options 0 give "plus" for "+", "mult" for "*".
const char *mangle_operator_name(const char *operator_text, unsigned options);

}  // namespace demangle
