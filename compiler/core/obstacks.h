// TEMPORARY stand-in until the memory-lifetime module lands.
#pragma once
#include "compiler/core/coretypes.h"
#include "compiler/core/obstack/obstack.h"
namespace compiler {
using obstack_lib::obstack;
extern obstack permanent_obstack;
extern obstack *current_obstack;
extern obstack *saveable_obstack;
extern obstack *expression_obstack;
extern obstack *rtl_obstack;
void init_obstacks();
void rtl_in_saveable_obstack();
void push_obstacks_nochange();
void pop_obstacks();
char *oballoc(int size);
char *permalloc(int size);
}  // namespace compiler
