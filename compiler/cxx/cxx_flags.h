// The C++ dialect and the C++-specific warnings (-f, -W, -traditional,
// -ansi, -+e), decided by lang_decode_option and read across the front end.
// The variables are the rows of the registry compiler/cxx/options.def; the
// flags the C front end shares are declared with the C-family common code.
#pragma once

#include "compiler/c/common/c_flags.h"
#include "compiler/core/options.h"

namespace compiler {

#define LANG_F_OPTION(VAR, INITIAL, TEXT, VALUE) extern int VAR;
#define LANG_W_OPTION(VAR, INITIAL, WALL, TEXT) extern int VAR;
#define LANG_FLAG(VAR, INITIAL) extern int VAR;
#include "compiler/cxx/options.def"

// The -f names of the C++ table (searched after the special names) and the
// -W names, without "-f" and "-W".
extern const option_row lang_f_options[];
extern const int lang_f_options_count;
extern const option_row lang_W_options[];
extern const int lang_W_options_count;

}  // namespace compiler
