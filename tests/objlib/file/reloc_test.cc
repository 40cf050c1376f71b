// Applying relocations: the generic routines with the type descriptions of
// their edge cases, the overflow checks, and the range check that keeps
// every field width inside its section.
#include <gtest/gtest.h>

#include <cstring>

#include "objlib/file/internal.h"
#include "objlib/formats/elf.h"
#include "objlib/objlib.h"

using namespace objlib;

namespace {

// Builds a relocation type for one edge case at a time. The final mask follows size_code: 0 gives
// 0xff, 1 gives 0xffff, and the rest, including -2, give the full 32 bits. source_mask selects
// which bits already in the field count as an addend, so 0 ignores the old contents.
zel_reloc_type_info type(int32_t size_code, uint32_t bits, bool pc, zel_overflow_check check,
                         uint32_t source_mask, bool pc_offset = false, bool partial = true) {
  return {99, 0, size_code, bits, pc, 0, check, nullptr, "TEST", partial, source_mask,
          size_code == 0 ? 0xffu : size_code == 1 ? 0xffffu : 0xffffffffu, pc_offset};
}

// One file, one 32-byte section and one symbol, with vma and value starting at 0. The members
// point at each other (cell at symbol, both sections at themselves as output sections) and the
// destructor closes file, so a copy would keep pointers into the original and close the same
// record twice.
struct Fixture {
  zel *file = zel_new_file_record();
  zel_section section{};
  zel_section symbol_section{};
  zel_symbol symbol{};
  zel_symbol *cell = &symbol;
  uint8_t data[32] = {};

  Fixture() {
    zel_find_target("elf32-i386", file);
    section.name = ".text";
    // Being its own output section, the section's final address is just its vma, which the
    // PC-relative tests set.
    section.output_section = &section;
    section.raw_size = section.cooked_size = sizeof data;
    symbol_section.name = ".data";
    symbol_section.output_section = &symbol_section;
    symbol.name = "s";
    symbol.section = &symbol_section;
    symbol.flags = SYM_GLOBAL;
  }
  ~Fixture() {
    file->direction = ZEL_READ_DIRECTION;
    zel_close_file(file);
  }
  zel_reloc_status apply(const zel_reloc_type_info *t, zel_vma address, zel_vma addend) {
    zel_reloc r{&cell, address, addend, t};
    const char *message = nullptr;
    return zel_apply_relocation(file, &r, data, &section, nullptr, &message);
  }
  uint32_t word(int at) { return zel_get_le32(data + at); }
};

TEST(Relocation, AbsoluteAndPcRelativeFields) {
  zel_reloc_type_info all = type(2, 32, false, OVERFLOW_BITFIELD, 0xffffffff);
  zel_reloc_type_info none = type(2, 32, false, OVERFLOW_BITFIELD, 0);
  {
    Fixture f;
    f.symbol.value = 0x1000;
    EXPECT_EQ(f.apply(&all, 0, 4), RELOC_OK);
    EXPECT_EQ(f.word(0), 0x1004u);
  }
  {
    Fixture f;
    f.symbol.value = 0x1000;
    zel_put_le32(8, f.data);
    EXPECT_EQ(f.apply(&all, 0, 4), RELOC_OK);
    EXPECT_EQ(f.word(0), 0x100cu);  // the field's own addend is kept
    zel_put_le32(8, f.data + 4);
    // With a zero source mask the 8 in the field is dropped: 0x1000 + 4, not 0x100c.
    EXPECT_EQ(f.apply(&none, 4, 4), RELOC_OK);
    EXPECT_EQ(f.word(4), 0x1004u);
  }
  zel_reloc_type_info pc = type(2, 32, true, OVERFLOW_BITFIELD, 0xffffffff);
  zel_reloc_type_info pc_offset = type(2, 32, true, OVERFLOW_BITFIELD, 0xffffffff, true);
  // Both subtract the section's vma, 0x200 - 0x100 = 0x100. Only pc_offset also subtracts the
  // field's own offset 0x10, leaving 0xf0.
  for (auto [t, expected] : {std::pair{&pc, 0x100u}, std::pair{&pc_offset, 0xf0u}}) {
    Fixture f;
    f.section.vma = 0x100;
    f.symbol.value = 0x200;
    EXPECT_EQ(f.apply(t, 0x10, 0), RELOC_OK);
    EXPECT_EQ(f.word(0x10), expected);
  }
}

// Symbol and addend are both 0 and the source mask is 0, so storing the result would clear the
// field. Reading 0x1234 back shows that no store of zero took place.
TEST(Relocation, ZeroValueLeavesTwoByteFieldAlone) {
  Fixture f;
  zel_reloc_type_info half = type(1, 16, false, OVERFLOW_BITFIELD, 0);
  f.data[0] = 0x34;
  f.data[1] = 0x12;
  EXPECT_EQ(f.apply(&half, 0, 0), RELOC_OK);
  EXPECT_EQ(zel_get_le16(f.data), 0x1234u);
}

// For 8 bits, signed accepts -128 to 127 and unsigned 0 to 255, while bitfield accepts either
// reading, so -128 to 255. Each pair of cases sits on both sides of a limit.
TEST(Relocation, OverflowChecks) {
  const struct {
    zel_overflow_check check;
    int32_t value;
    bool overflows;
  } cases[] = {
      {OVERFLOW_SIGNED, 127, false},   {OVERFLOW_SIGNED, 128, true},
      {OVERFLOW_SIGNED, -128, false},  {OVERFLOW_SIGNED, -129, true},
      {OVERFLOW_UNSIGNED, 255, false}, {OVERFLOW_UNSIGNED, 256, true},
      {OVERFLOW_BITFIELD, 255, false}, {OVERFLOW_BITFIELD, -128, false},
      {OVERFLOW_BITFIELD, 256, true},
  };
  for (const auto &c : cases) {
    Fixture f;
    zel_reloc_type_info byte = type(0, 8, false, c.check, 0);
    f.symbol.value = static_cast<zel_vma>(c.value);
    EXPECT_EQ(f.apply(&byte, 3, 0), c.overflows ? RELOC_OVERFLOW : RELOC_OK)
        << c.check << " " << c.value;
    // Overflow is reported but does not stop the write: -129 leaves its low byte, 0x7f.
    EXPECT_EQ(f.data[3], static_cast<uint8_t>(c.value));  // stored all the same
  }
}

TEST(Relocation, UndefinedSymbols) {
  zel_reloc_type_info all = type(2, 32, false, OVERFLOW_BITFIELD, 0xffffffff);
  Fixture f;
  f.symbol.section = &zel_und_section;
  f.symbol.value = 0x500;
  EXPECT_EQ(f.apply(&all, 0, 0), RELOC_UNDEFINED);
  // Weak replaces global here, which turns the same undefined section from an error into a value
  // of 0. Offset 4 keeps this result apart from the first call's field.
  f.symbol.flags = SYM_WEAK;
  f.symbol.value = 0;
  EXPECT_EQ(f.apply(&all, 4, 6), RELOC_OK);
  EXPECT_EQ(f.word(4), 6u);  // an undefined weak symbol counts as 0
}

// Every field must lie wholly inside the section: a 4-byte field that starts
// three bytes before the end is out of range, whatever routine applies it.
TEST(Relocation, RangeCheckCoversTheWholeField) {
  const struct {
    int32_t size_code;
    // Highest offset that fits, 32 minus the field size: 32 - 4 = 28 for both four-byte codes, 2
    // and -2.
    zel_vma last_good;
  } widths[] = {{0, 31}, {1, 30}, {2, 28}, {-2, 28}};
  for (const auto &w : widths) {
    // Overflow checking is off, so a value cannot cause a failure that hides the range result.
    zel_reloc_type_info t = type(w.size_code, w.size_code == 0 ? 8 : w.size_code == 1 ? 16 : 32,
                                 false, OVERFLOW_NONE, 0);
    Fixture f;
    f.symbol.value = 1;
    EXPECT_EQ(f.apply(&t, w.last_good, 0), RELOC_OK) << w.size_code;
    EXPECT_EQ(f.apply(&t, w.last_good + 1, 0), RELOC_OUT_OF_RANGE) << w.size_code;
    // In 32-bit arithmetic 0xffffffff + 4 wraps to 3, so a check that adds the size to the address
    // would let this through.
    EXPECT_EQ(f.apply(&t, 0xffffffff, 0), RELOC_OUT_OF_RANGE) << w.size_code;

    // The other two entry points must refuse the same offset themselves, as they are called
    // directly here and not through apply.
    zel_reloc r{&f.cell, w.last_good + 1, 0, &t};
    const char *message = nullptr;
    EXPECT_EQ(zel_perform_relocation(f.file, &r, f.data, 0, &f.section, &message),
              RELOC_OUT_OF_RANGE);
    EXPECT_EQ(zel_final_link_relocate(&t, f.file, &f.section, f.data, w.last_good + 1, 1, 0),
              RELOC_OUT_OF_RANGE);
  }
}

TEST(Relocation, RelocateContentsAndI386Types) {
  Fixture f;
  const zel_reloc_type_info *pc32 = &zel_elf_i386_reloc_types[R_386_PC32];
  zel_put_le32(0xfffffffc, f.data + 4);  // A = -4, the usual call operand
  f.section.vma = 0x1000;
  EXPECT_EQ(zel_final_link_relocate(pc32, f.file, &f.section, f.data, 4, 0x2000, 0), RELOC_OK);
  // P is the section's vma plus the offset, 0x1000 + 4, so the field becomes 0xff8. The -4 comes
  // from the field itself, since the addend argument is 0.
  EXPECT_EQ(f.word(4), 0x2000u - 4 - 0x1004);  // S + A - P

  // Comparing addresses requires the lookup to return the table's own entry, not an equal copy. A
  // code without an i386 type gives null, which callers must test for.
  EXPECT_EQ(zel_elf_i386_reloc_type_for_code(f.file, ZEL_RELOC_32), &zel_elf_i386_reloc_types[1]);
  EXPECT_EQ(zel_elf_i386_reloc_type_for_code(f.file, ZEL_RELOC_386_GOTPC),
            &zel_elf_i386_reloc_types[10]);
  EXPECT_EQ(zel_elf_i386_reloc_type_for_code(f.file, ZEL_RELOC_16), nullptr);
  EXPECT_STREQ(zel_reloc_code_to_name(ZEL_RELOC_386_GOTPC), "ZEL_RELOC_386_GOTPC");
  EXPECT_STREQ(zel_reloc_code_to_name(0), "@@uninitialized@@");
  // 168 is the last code with a name, a placeholder; 169 lies past the table and must give null
  // instead of reading beyond it.
  EXPECT_STREQ(zel_reloc_code_to_name(168), "@@overflow: ZEL_RELOC_UNUSED@@");
  EXPECT_EQ(zel_reloc_code_to_name(169), nullptr);
}

}  // namespace
