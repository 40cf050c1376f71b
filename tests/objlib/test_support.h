// Helpers of the object-file library tests: a scratch directory, running a
// peer tool, and opening a file as an object.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "objlib/objlib.h"

namespace objlib_test {

// A directory of its own for each test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal. path_ then holds its own copy.
    char pattern[] = "/tmp/objlib-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  // Runs also when a failed ASSERT leaves the test early, so the directory does not stay behind.
  ~ScratchDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  std::string file(const std::string &name) const { return path_ + "/" + name; }
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

inline bool have_tool(const char *name) {
  std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Runs a shell command; returns its standard output, and its exit status in
// *status when asked.
inline std::string run(const std::string &command, int *status = nullptr) {
  std::string output;
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  int result = pclose(pipe);
  // pclose returns a wait status, not an exit code. A shell ended by a signal gives -1, which no
  // normal exit code can equal.
  if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

// A final newline adds no empty last line, but empty lines inside are kept: "a\n\nb\n" gives "a",
// "" and "b".
inline std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> result;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

inline void write_file(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  // A failed ASSERT returns from this helper alone; the calling test goes on.
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// A file that cannot be opened reads as empty, the same as an empty file.
inline std::string read_file(const std::string &path) {
  std::string bytes;
  FILE *f = fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  fclose(f);
  return bytes;
}

// The symbols and relocations of an object read through the library.
struct ReadObject {
  objlib::zel *file = nullptr;
  std::vector<objlib::zel_symbol *> symbols;  // null-terminated
  long symbol_count = -1;

  // Each early return leaves symbol_count at -1, which is what ok() tests. The bound is in bytes:
  // 24 with 8-byte pointers gives 3 slots, plus one spare.
  explicit ReadObject(const std::string &path) {
    file = objlib::zel_open_for_reading(path.c_str(), nullptr);
    if (file == nullptr || !objlib::zel_recognize_format(file, objlib::ZEL_OBJECT)) return;
    long bound = file->target->symtab_bound(file);
    if (bound < 0) return;
    symbols.resize(static_cast<size_t>(bound) / sizeof(objlib::zel_symbol *) + 1);
    symbol_count = file->target->read_symtab(file, symbols.data());
  }
  ~ReadObject() {
    if (file != nullptr) objlib::zel_close_file(file);
  }
  bool ok() const { return symbol_count >= 0; }

  // Call this when ok() holds, since it uses the file and the symbols the constructor loaded. A
  // negative bound or count gives an empty list, so a failure looks like a section without
  // relocations.
  std::vector<objlib::zel_reloc *> relocs(objlib::zel_section *section) {
    long bound = objlib::zel_reloc_table_bound(file, section);
    std::vector<objlib::zel_reloc *> result;
    if (bound < 0) return result;
    result.resize(static_cast<size_t>(bound) / sizeof(objlib::zel_reloc *) + 1);
    long n = objlib::zel_read_section_relocs(file, section, result.data(), symbols.data());
    result.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return result;
  }
};

}  // namespace objlib_test
