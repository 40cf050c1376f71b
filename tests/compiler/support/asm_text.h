// The assembly text the code under test writes: while open, asm_out_file is
// a memory stream that the test reads back.
#pragma once

#include <cstddef>
#include <string>

namespace compiler::testing {

class asm_text {
 public:
  // Points asm_out_file at a fresh memory stream.
  void open();
  // Closes the stream and leaves asm_out_file null.
  void close();
  // The text written since the last take; the stream starts again empty.
  std::string take();

 private:
  char *buffer_ = nullptr;
  size_t length_ = 0;
};

}  // namespace compiler::testing
