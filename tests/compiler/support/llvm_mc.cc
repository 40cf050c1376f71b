// The LLVM assembler run on the assembly text of a test.
#include "tests/compiler/support/llvm_mc.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace compiler::testing {

int llvm_mc_status(const std::string &text) {
  char path[] = "/tmp/llvm_mc_inputXXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return -1;
  FILE *f = fdopen(fd, "w");
  if (!f) {
    close(fd);
    std::remove(path);
    return -1;
  }
  std::fputs(text.c_str(), f);
  std::fclose(f);
  std::string command = std::string("llvm-mc -triple=i386-unknown-elf -filetype=obj -o /dev/null ") + path;
  int status = std::system(command.c_str());
  std::remove(path);
  return status;
}

}  // namespace compiler::testing
