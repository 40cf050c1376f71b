// TEMPORARY stand-in until the run-time utilities land.
#pragma once
#include <cstddef>
namespace compiler {
void *xmalloc(size_t size);
}  // namespace compiler
