// The assembly text the code under test writes, read back from memory.
#include "tests/compiler/support/asm_text.h"

#include <cstdio>
#include <cstdlib>

#include "compiler/core/run_state.h"

namespace compiler::testing {

void asm_text::open() { asm_out_file = open_memstream(&buffer_, &length_); }

void asm_text::close() {
  std::fclose(asm_out_file);
  std::free(buffer_);
  buffer_ = nullptr;
  length_ = 0;
  asm_out_file = nullptr;
}

std::string asm_text::take() {
  std::fflush(asm_out_file);
  std::string text(buffer_, length_);
  std::rewind(asm_out_file);
  std::fflush(asm_out_file);
  length_ = 0;
  return text;
}

}  // namespace compiler::testing
