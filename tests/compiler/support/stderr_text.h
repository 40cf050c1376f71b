// What the compiler's unit tests read from standard error: the messages of
// code that locates and counts them as the programs do (the diagnostics
// capture of messages.h hands them over unlocated and uncounted).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace compiler::testing {

// Runs BODY and returns what it wrote to standard error.
template <typename F>
std::string diagnostics_of(F body) {
  ::testing::internal::CaptureStderr();
  body();
  return ::testing::internal::GetCapturedStderr();
}

// The same without the lines that name the function or the file scope the
// messages stand in: those are the diagnostic module's own.
template <typename F>
std::string messages_of(F body) {
  std::string all = diagnostics_of(body), out;
  for (size_t at = 0, end; at < all.size(); at = end + 1) {
    end = all.find('\n', at);
    std::string line = all.substr(at, end - at);
    if (line.find(": In function") == std::string::npos && line.find(": At top level") == std::string::npos)
      out += line + "\n";
  }
  return out;
}

}  // namespace compiler::testing
