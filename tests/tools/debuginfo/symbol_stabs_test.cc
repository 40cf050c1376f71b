// Stabs kept as debugging symbols of an a.out-flavoured file: no target
// of the library reads such files yet, so a target whose symbol
// information carries the stab fields stands in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "objlib/file/internal.h"
#include "objlib/objlib.h"
#include "tools/debuginfo/debug.h"

namespace debuginfo {
namespace {

using namespace objlib;

// The stab type sits in the low byte of the symbol's user word, the desc
// above it.
void stab_symbol_info(zel *, zel_symbol *symbol, zel_symbol_info *info) {
  zel_fill_symbol_info(symbol, info);
  info->class_letter = (symbol->flags & SYM_DEBUGGING) ? '-' : 'T';
  info->stab_type = static_cast<uint8_t>(symbol->user_word & 0xff);
  info->stab_description = static_cast<int16_t>(symbol->user_word >> 8);
}

zel_symbol stab_symbol(const char *name, int type, int desc, uint32_t value) {
  zel_symbol s{};
  s.name = name;
  s.value = value;
  s.flags = SYM_DEBUGGING;
  s.user_word = static_cast<uintptr_t>(type | desc << 8);
  return s;
}

TEST(SymbolStabs, ReadFromTheSymbolTable) {
  zel *file = zel_new_file_record();
  const zel_target *aout = zel_find_target("a.out-dov", file);
  ASSERT_NE(aout, nullptr);
  zel_target target = *aout;
  target.symbol_info = stab_symbol_info;
  file->filename = "x.o";
  file->target = &target;

  zel_symbol table[] = {
      stab_symbol("x.c", 0x64, 0, 0x100),
      stab_symbol("int:t1=r1;-2147483648;\\", 0x80, 0, 0),
      stab_symbol("2147483647;", 0x80, 0, 0),
      stab_symbol("main:F1", 0x24, 0, 0x100),
      {nullptr, "_main", 0x100, SYM_GLOBAL, nullptr, 0},
      stab_symbol("", 0xc0, 0, 0),
      stab_symbol("", 0x44, 7, 0x104),
      stab_symbol("", 0xe0, 0, 8),
      stab_symbol("", 0x64, 0, 0x110),
  };
  zel_symbol *symbols[sizeof table / sizeof table[0]];
  for (size_t i = 0; i < sizeof table / sizeof table[0]; ++i) symbols[i] = &table[i];

  testing::internal::CaptureStderr();
  debug_handle *h = debug_read_object(file, symbols, sizeof table / sizeof table[0]);
  ASSERT_NE(h, nullptr) << testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  FILE *f = tmpfile();
  ASSERT_TRUE(prdbg_print_handle(f, h));
  rewind(f);
  std::string out;
  for (int c; (c = getc(f)) != EOF;) out += static_cast<char>(c);
  fclose(f);
  // The type string continues in the next symbol. Block addresses count
  // from the unit's N_SO, line addresses do not.
  EXPECT_EQ(out,
            "x.c:\ntypedef int32 int;\nint main ()\n{ /* 0x100 */\n"
            "  /* file x.c line 7 addr 0x104 */\n} /* 0x110 */\n");
}

TEST(SymbolStabs, NoStabsAnywhere) {
  zel *file = zel_new_file_record();
  const zel_target *aout = zel_find_target("a.out-dov", file);
  ASSERT_NE(aout, nullptr);
  zel_target target = *aout;
  target.symbol_info = stab_symbol_info;
  file->filename = "y.o";
  file->target = &target;
  zel_symbol plain{nullptr, "f", 0, SYM_GLOBAL, nullptr, 0};
  zel_symbol *symbols[] = {&plain};
  testing::internal::CaptureStderr();
  EXPECT_EQ(debug_read_object(file, symbols, 1), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "y.o: no recognized debugging information\n");
}

}  // namespace
}  // namespace debuginfo
