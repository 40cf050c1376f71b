// Opens arbitrary bytes as an object of the target FUZZ_TARGET_NAME and reads
// everything the library presents of it: sections, their contents and the
// symbols with their printed forms.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "objlib/objlib.h"

namespace {

void quiet_handler(const char *, ...) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace objlib;
  static std::string path =
      std::string("/tmp/objlib-" FUZZ_TARGET_NAME "-fuzz-") + std::to_string(getpid());
  static FILE *sink = std::fopen("/dev/null", "w");
  zel_error_handler = quiet_handler;
  FILE *out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);

  zel *file = zel_open_for_reading(path.c_str(), FUZZ_TARGET_NAME);
  if (file == nullptr) return 0;
  if (zel_recognize_format(file, ZEL_OBJECT)) {
    for (zel_section *s = file->sections; s != nullptr; s = s->next) {
      // Sizes come from the file; read contents only when they are modest.
      if (s->raw_size <= (1u << 20)) {
        std::vector<uint8_t> contents(s->raw_size);
        zel_read_section_contents(file, s, contents.data(), 0, s->raw_size);
      }
    }
    long bound = file->target->symtab_bound(file);
    if (bound >= 0) {
      std::vector<zel_symbol *> symbols(static_cast<size_t>(bound) / sizeof(zel_symbol *) + 1);
      long count = file->target->read_symtab(file, symbols.data());
      for (long i = 0; i < count; i++) {
        file->target->print_symbol(file, sink, symbols[i], 0);
        file->target->print_symbol(file, sink, symbols[i], 2);
        zel_symbol_info info;
        file->target->symbol_info(file, symbols[i], &info);
      }
    }
  }
  zel_close_file(file);
  return 0;
}
