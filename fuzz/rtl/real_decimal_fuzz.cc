// Reads arbitrary text as a floating literal in every mode, then writes the
// values back as target words and decimal text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/core/real.h"
#include "compiler/core/rtl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace compiler;
  std::string text(reinterpret_cast<const char *>(data), size);
  text = text.c_str();  // up to the first zero byte, as a lexer would pass it
  for (machine_mode mode : {SFmode, DFmode, XFmode, VOIDmode}) {
    real_value v = ereal_atof(text.c_str(), mode);
    char buf[64];
    ereal_to_decimal(v, buf);
    if (std::strlen(buf) > 29) std::abort();
    int words[3];
    etarsingle(v);
    etardouble(v, words);
    etarldouble(v, words);
    real_value back = real_value_truncate(mode, v);
    if (!target_isnan(v) && mode != VOIDmode && ereal_cmp(back, v) != 0) std::abort();
  }
  return 0;
}
