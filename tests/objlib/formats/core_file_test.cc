// ELF core files of "elf32-i386" and traditional core files ("trad-core").
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "objlib/objlib.h"
#include "tests/objlib/test_support.h"

using namespace objlib;
using objlib_test::ScratchDir;
using objlib_test::write_file;

namespace {

// Overwrites in place and drops all but the low 16 bits of the value. Neither this nor put32 grows
// the string, so the caller must size it first.
void put16(std::string &b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v);
  b[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string &b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// The fields follow the order of an ELF program header. The last one, the alignment, is left out
// and stays zero in the file.
struct Phdr {
  uint32_t type, offset, vaddr, paddr, filesz, memsz, flags;
};

// An i386 ELF file of TYPE with the program headers, padded to SIZE bytes.
std::string elf_file(uint16_t type, const std::vector<Phdr> &phdrs, size_t size) {
  // The size must cover the 52 header bytes and 32 for each program header, because the writes
  // below do not extend the string.
  std::string b(size, '\0');
  // The literal is split because a hex escape takes every hex digit that follows, and the E of
  // "ELF" is one.
  b.replace(0, 4,
            "\x7f"
            "ELF");
  // These three bytes say 32-bit, little-endian and version 1.
  b[4] = 1;
  b[5] = 1;
  b[6] = 1;
  put16(b, 16, type);
  put16(b, 18, 3);
  put32(b, 20, 1);
  put32(b, 24, 0x8048000);
  // The program headers follow the ELF header directly, at offset 52.
  put32(b, 28, 52);
  put16(b, 40, 52);
  put16(b, 42, 32);
  put16(b, 44, static_cast<uint32_t>(phdrs.size()));
  for (size_t i = 0; i < phdrs.size(); i++) {
    size_t at = 52 + 32 * i;
    const Phdr &p = phdrs[i];
    put32(b, at, p.type);
    put32(b, at + 4, p.offset);
    put32(b, at + 8, p.vaddr);
    put32(b, at + 12, p.paddr);
    put32(b, at + 16, p.filesz);
    put32(b, at + 20, p.memsz);
    put32(b, at + 24, p.flags);
  }
  return b;
}

// Opens a file as a core and closes it at the end of the scope. A null target lets the library
// search its formats; a name asks for that one.
struct Core {
  zel *file = nullptr;
  bool ok = false;
  Core(const std::string &path, const char *target) {
    file = zel_open_for_reading(path.c_str(), target);
    ok = file != nullptr && zel_recognize_format(file, ZEL_CORE);
  }
  ~Core() {
    if (file != nullptr) zel_close_file(file);
  }
};

TEST(ElfCore, SectionsFromProgramHeaders) {
  ScratchDir dir;
  // A note segment holding a process information note (type 3, name
  // "CORE") and two other notes, then a split and a whole LOAD segment.
  std::string core = elf_file(4,
                              {{4, 0x100, 0, 0, 0x60, 0, 0},
                               {1, 0x200, 0x1000, 0x1000, 0x1000, 0x3000, 5},
                               {1, 0x1200, 0x8000, 0x8000, 0x10, 0x10, 6}},
                              0x1210);
  // The name size 5 counts the null and is padded to 8, so the descriptor starts 20 bytes in. The
  // descriptor is padded to a multiple of 4 as well: one of 6 bytes takes 8, and the next note
  // starts at 0x100 + 28.
  auto note = [&](size_t at, uint32_t type, uint32_t descriptor_size) {
    put32(core, at, 5);
    put32(core, at + 4, descriptor_size);
    put32(core, at + 8, type);
    core.replace(at + 12, 5, std::string("CORE\0", 5));
    return at + 20 + ((descriptor_size + 3) & ~3u);
  };
  size_t next = note(0x100, 1, 6);
  next = note(next, 3, 16);
  // Marks the start of the second note's descriptor: 28 bytes for the first note and 20 for this
  // one's header and name.
  core.replace(0x100 + 28 + 20, 4, "prps");
  note(next, 2, 4);
  std::string path = dir.file("core");
  write_file(path, core);

  Core c(path, nullptr);
  ASSERT_TRUE(c.ok) << zel_error_text(zel_get_error_code());
  EXPECT_STREQ(c.file->target->name, "elf32-i386");
  EXPECT_EQ(c.file->start_address, 0x8048000u);
  // Listed in the order of the section list. The second segment has 0x1000 bytes in the file and
  // 0x3000 in memory, so it splits: "segment1a" is the stored part, and "segment1b" is the other
  // 0x2000 bytes with no contents. Flags 5 mean read and execute, which gives code and read-only;
  // 6 means read and write, which gives neither.
  struct Want {
    const char *name;
    zel_vma vma;
    zel_size size;
    zel_file_ptr position;
    uint32_t flags;
  } wants[] = {
      {"segment0", 0, 0x60, 0x100, SEC_HAS_CONTENTS | SEC_READONLY},
      {".prpsinfo", 0, 16, 0x100 + 28 + 20, SEC_ALLOC | SEC_HAS_CONTENTS},
      {"segment1a", 0x1000, 0x1000, 0x200,
       SEC_HAS_CONTENTS | SEC_ALLOC | SEC_LOAD | SEC_CODE | SEC_READONLY},
      {"segment1b", 0x2000, 0x2000, 0, SEC_ALLOC | SEC_CODE | SEC_READONLY},
      {"segment2", 0x8000, 0x10, 0x1200, SEC_HAS_CONTENTS | SEC_ALLOC | SEC_LOAD},
  };
  zel_section *s = c.file->sections;
  for (const Want &w : wants) {
    ASSERT_NE(s, nullptr) << w.name;
    EXPECT_STREQ(s->name, w.name);
    EXPECT_EQ(s->vma, w.vma) << w.name;
    EXPECT_EQ(s->raw_size, w.size) << w.name;
    // A section without contents has no meaningful file position, so it is not compared.
    if (w.flags & SEC_HAS_CONTENTS) EXPECT_EQ(s->file_position, w.position) << w.name;
    EXPECT_EQ(s->flags, w.flags) << w.name;
    s = s->next;
  }
  // The list must end here: the notes of types 1 and 2 add no sections.
  EXPECT_EQ(s, nullptr);
  zel_section *info = zel_find_section(c.file, ".prpsinfo");
  char text[4];
  ASSERT_TRUE(zel_read_section_contents(c.file, info, text, 0, 4));
  EXPECT_EQ(std::string(text, 4), "prps");
  // No command or signal is reported for this file; null and -1 stand for unknown.
  EXPECT_EQ(c.file->target->core_failing_command(c.file), nullptr);
  EXPECT_EQ(c.file->target->core_failing_signal(c.file), -1);
}

TEST(ElfCore, OnlyCoreFiles) {
  ScratchDir dir;
  std::string path = dir.file("exec");
  // Not a core; a core whose program headers lie past the end; a note whose
  // sizes run past its segment.
  write_file(path, elf_file(2, {{1, 0, 0, 0, 0x10, 0x10, 5}}, 0x100));
  {
    Core c(path, nullptr);
    EXPECT_FALSE(c.ok);
  }
  std::string cut = elf_file(4, {{1, 0, 0, 0, 0x10, 0x10, 5}}, 0x100);
  // Forty headers would need 52 + 40 * 32 = 1332 bytes, and the file has 256.
  put16(cut, 44, 40);
  write_file(path, cut);
  {
    Core c(path, nullptr);
    EXPECT_FALSE(c.ok);
  }
  std::string wild = elf_file(4, {{4, 0x60, 0, 0, 0x20, 0, 0}}, 0x80);
  // Sizes this close to the top of 32 bits wrap when they are added up, so a simple end check
  // could pass. The type is 3, so accepting the note would produce a .prpsinfo section. The bad
  // note is dropped while its segment and the file are kept.
  put32(wild, 0x60, 0xfffffff0);
  put32(wild, 0x64, 0xfffffff0);
  put32(wild, 0x68, 3);
  write_file(path, wild);
  Core c(path, nullptr);
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(zel_find_section(c.file, ".prpsinfo"), nullptr);
  EXPECT_NE(zel_find_section(c.file, "segment0"), nullptr);
}

TEST(TradCore, SectionsFromHeader) {
  ScratchDir dir;
  // Header area, data, then 0x10 bytes each of heap and stack.
  std::string core(0x400 + 0x4000 + 0x20, '\0');
  put16(core, 0, 0x10f);
  // Sizes come from pairs of addresses. Data runs from 0x20000 to 0x24000, which is 0x4000 bytes
  // stored at 0x400. The heap runs from there to 0x24010 and is stored at 0x4400. The stack runs
  // from 0xbffffff0 up to 0xc0000000 and is stored at 0x4410.
  put32(core, 4, 0x20000);
  put32(core, 8, 0x24000);
  put32(core, 12, 0x400);
  put32(core, 16, 0x24000);
  put32(core, 24, 0x4400);
  put32(core, 28, 0x24010);
  put32(core, 36, 0xc0000000);
  put32(core, 40, 0x4410);
  put32(core, 44, 0xc0000000 - 0x10);
  // The registers are expected at minus this offset, and 0 - 0x1000 in 32 bits is 0xfffff000.
  put32(core, 48, 0x1000);
  core.replace(0x400, 4, "data");
  std::string path = dir.file("core");
  write_file(path, core);

  // An ELF core reader would refuse it; the last target takes it.
  Core c(path, nullptr);
  ASSERT_TRUE(c.ok) << zel_error_text(zel_get_error_code());
  EXPECT_STREQ(c.file->target->name, "trad-core");
  EXPECT_EQ(c.file->section_count, 4u);
  struct Want {
    const char *name;
    zel_vma vma;
    zel_size size;
    zel_file_ptr position;
  } wants[] = {{".stack", 0xbffffff0, 0x10, 0x4410},
               {".data", 0x20000, 0x4000, 0x400},
               {".heap", 0x24000, 0x10, 0x4400},
               {".reg", 0xfffff000, 336, 0}};
  // The stack comes first in the section list although its bytes are last in the file.
  zel_section *s = c.file->sections;
  for (const Want &w : wants) {
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->name, w.name);
    EXPECT_EQ(s->vma, w.vma) << w.name;
    EXPECT_EQ(s->raw_size, w.size) << w.name;
    EXPECT_EQ(s->file_position, w.position) << w.name;
    s = s->next;
  }
  char text[4];
  ASSERT_TRUE(zel_read_section_contents(c.file, c.file->sections->next, text, 0, 4));
  EXPECT_EQ(std::string(text, 4), "data");
  EXPECT_EQ(c.file->target->core_failing_command(c.file), nullptr);
  EXPECT_EQ(c.file->target->core_failing_signal(c.file), -1);
  EXPECT_TRUE(c.file->target->core_matches_executable(c.file, c.file));

  // 300 bytes do not cover the 336 that .reg takes from the start of the file. Naming the target
  // keeps the library from trying other formats.
  write_file(path, core.substr(0, 300));
  Core short_core(path, "trad-core");
  EXPECT_FALSE(short_core.ok);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_NOT_RECOGNIZED);
}

}  // namespace
