// Helpers of the link tests: assembling a small source with the peer
// assembler and writing an archive of objects through the library.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "objlib/objlib.h"
#include "tests/objlib/test_support.h"

namespace link_test {

// Assembles SOURCE into DIR/NAME. The peer's relaxable GOT32X is not one of
// the eleven i386 types of this system, so GOT loads stay plain GOT32.
inline void assemble(const objlib_test::ScratchDir &dir, const std::string &name, const std::string &source) {
  objlib_test::write_file(dir.file(name + ".s"), source);
  int status;
  objlib_test::run("llvm-mc -triple=i386-unknown-elf -filetype=obj --relax-relocations=false " +
                       dir.file(name + ".s") + " -o " + dir.file(name),
                   &status);
  ASSERT_EQ(status, 0);
}

// Writes DIR/NAME with the given members and an index, and opens it again
// for reading; null on failure.
inline objlib::zel *write_archive(const objlib_test::ScratchDir &dir, const std::string &name,
                                  const std::vector<std::string> &members) {
  using namespace objlib;
  zel *out = zel_open_for_writing(strdup(dir.file(name).c_str()), "elf32-i386");
  if (out == nullptr || !zel_set_file_format(out, ZEL_ARCHIVE)) return nullptr;
  zel **link = &out->first_member;
  for (const std::string &m : members) {
    *link = zel_open_for_reading(strdup(dir.file(m).c_str()), nullptr);
    if (*link == nullptr) return nullptr;
    link = &(*link)->next_member;
  }
  out->has_index = true;
  if (!zel_close_file(out)) return nullptr;
  zel *in = zel_open_for_reading(strdup(dir.file(name).c_str()), nullptr);
  if (in == nullptr || !zel_recognize_format(in, ZEL_ARCHIVE)) return nullptr;
  return in;
}

}  // namespace link_test
