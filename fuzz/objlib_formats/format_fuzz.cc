// Opens arbitrary bytes as a file of kind FUZZ_KIND of the target
// FUZZ_TARGET_NAME and reads everything the library presents of it:
// sections, their contents, the symbols with their printed forms, the
// relocations and source lines.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "objlib/objlib.h"

namespace {

// Drops the library's messages, which would otherwise be repeated for input after input.
void quiet_handler(const char *, ...) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace objlib;
  // The process id keeps parallel fuzzing processes apart, while inputs within one process
  // overwrite the same file. FUZZ_TARGET_NAME must be a string literal, since it is joined to its
  // neighbours here.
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
  if (zel_recognize_format(file, FUZZ_KIND)) {
    for (zel_section *s = file->sections; s != nullptr; s = s->next) {
      // Sizes come from the file; read contents only when they are modest.
      if (s->raw_size <= (1u << 20)) {
        std::vector<uint8_t> contents(s->raw_size);
        zel_read_section_contents(file, s, contents.data(), 0, s->raw_size);
      }
    }
    // A core file is asked only for its failing command and signal, then closed here without
    // touching symbols or relocations.
    if (FUZZ_KIND == ZEL_CORE) {
      file->target->core_failing_command(file);
      file->target->core_failing_signal(file);
      zel_close_file(file);
      return 0;
    }
    long bound = file->target->symtab_bound(file);
    if (bound >= 0) {
      // The bound is in bytes: with 4-byte pointers, 12 gives 3 slots plus one spare. The spare
      // also keeps the vector from being empty when the bound is 0.
      std::vector<zel_symbol *> symbols(static_cast<size_t>(bound) / sizeof(zel_symbol *) + 1);
      long count = file->target->read_symtab(file, symbols.data());
      // A negative count from a failed read makes no passes.
      for (long i = 0; i < count; i++) {
        file->target->print_symbol(file, sink, symbols[i], 0);
        file->target->print_symbol(file, sink, symbols[i], 2);
        zel_symbol_info info;
        file->target->symbol_info(file, symbols[i], &info);
      }
      // This second walk sits inside the bound test because relocations and line lookups both take
      // the symbol table.
      for (zel_section *s = file->sections; s != nullptr; s = s->next) {
        long reloc_bound = zel_reloc_table_bound(file, s);
        if (reloc_bound >= 0) {
          std::vector<zel_reloc *> relocs(static_cast<size_t>(reloc_bound) / sizeof(zel_reloc *) +
                                          1);
          // The symbol array must outlive these relocations, which are read against it.
          long n = zel_read_section_relocs(file, s, relocs.data(), symbols.data());
          for (long i = 0; i < n; i++) std::fputs(relocs[i]->type->name, sink);
        }
        const char *filename = nullptr, *function = nullptr;
        unsigned line = 0;
        file->target->nearest_line(file, s, symbols.data(), 0x10, &filename, &function, &line);
      }
    }
  }
  zel_close_file(file);
  return 0;
}
