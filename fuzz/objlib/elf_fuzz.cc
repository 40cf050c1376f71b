// Opens arbitrary bytes as an object and reads everything the library
// presents of it: sections and their contents, symbols, relocations, the
// printed forms and source lines.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "objlib/objlib.h"

namespace {

void quiet_handler(const char *, ...) {}

void read_everything(objlib::zel *file, FILE *sink) {
  using namespace objlib;
  std::vector<zel_symbol *> symbols;
  long bound = file->target->symtab_bound(file);
  if (bound >= 0) {
    symbols.resize(static_cast<size_t>(bound) / sizeof(zel_symbol *) + 1);
    long count = file->target->read_symtab(file, symbols.data());
    if (count < 0) symbols.clear();
    for (long i = 0; i < count; i++) {
      file->target->print_symbol(file, sink, symbols[i], 2);
      zel_symbol_info info;
      file->target->symbol_info(file, symbols[i], &info);
    }
  }
  long dynamic_bound = file->target->dynamic_symtab_bound(file);
  if (dynamic_bound >= 0) {
    std::vector<zel_symbol *> dynamic(static_cast<size_t>(dynamic_bound) / sizeof(zel_symbol *) + 1);
    file->target->read_dynamic_symtab(file, dynamic.data());
  }
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    // Sizes come from the file; read contents only when the file could hold them.
    if (s->raw_size <= (1u << 20)) {
      std::vector<uint8_t> contents(s->raw_size);
      zel_read_section_contents(file, s, contents.data(), 0, s->raw_size);
    }
    long reloc_bound = zel_reloc_table_bound(file, s);
    if (reloc_bound >= 0 && !symbols.empty()) {
      std::vector<zel_reloc *> relocs(static_cast<size_t>(reloc_bound) / sizeof(zel_reloc *));
      long n = zel_read_section_relocs(file, s, relocs.data(), symbols.data());
      for (long i = 0; i < n; i++) std::fputs(relocs[i]->type->name, sink);
    }
    const char *filename = nullptr, *function = nullptr;
    unsigned line = 0;
    file->target->nearest_line(file, s, symbols.empty() ? nullptr : symbols.data(), 0, &filename,
                               &function, &line);
  }
  file->target->print_private_data(file, sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace objlib;
  static std::string path = "/tmp/objlib-elf-fuzz-" + std::to_string(getpid());
  static FILE *sink = std::fopen("/dev/null", "w");
  zel_error_handler = quiet_handler;
  FILE *out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);

  // As the tools do: the whole target list, archive first, then object.
  zel *file = zel_open_for_reading(path.c_str(), nullptr);
  if (file == nullptr) return 0;
  const char **matches = nullptr;
  if (!zel_recognize_format_list(file, ZEL_ARCHIVE, &matches) &&
      zel_recognize_format_list(file, ZEL_OBJECT, &matches))
    read_everything(file, sink);
  std::free(matches);
  zel_close_file(file);
  return 0;
}
