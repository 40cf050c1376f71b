// TEMPORARY stand-in until diagnostics land.
#pragma once
#include "compiler/core/coretypes.h"
namespace compiler {
extern int errorcount, warningcount, sorrycount;
void warning(const char *format, ...);
void sorry(const char *format, ...);
}  // namespace compiler
