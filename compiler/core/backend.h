// The passes that translate and optimise a function, for code that runs
// them all (the pass driver, the front ends). Each library declares its own
// passes: the expander in compiler/expand, register allocation in
// compiler/regalloc (its register tables in compiler/i386/i386.h), the RTL
// optimizer in compiler/optimize/optimize.h.
#pragma once

#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/i386/i386.h"
#include "compiler/optimize/jump.h"
#include "compiler/optimize/loop.h"
#include "compiler/optimize/optimize.h"
#include "compiler/regalloc/regalloc.h"
