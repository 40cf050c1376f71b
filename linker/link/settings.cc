// The process-wide link settings and the link information record.
#include "linker/link/wex.h"

namespace linker {

#define LINK_SETTING(TYPE, NAME, INITIAL) TYPE NAME = INITIAL;
#define SCRIPT_SETTING(TYPE, NAME, INITIAL) TYPE NAME = INITIAL;
#include "linker/link/settings.def"

}  // namespace linker
