// Any text given to the demangler gives a result or null, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/demangle/demangle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string name(reinterpret_cast<const char *>(data), size);
  std::free(demangle::demangle_name(name.c_str(), demangle::DMGL_PARAMS | demangle::DMGL_ANSI));
  return 0;
}
