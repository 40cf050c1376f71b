// The listings that describe a file as a whole: the archive-member line,
// the file header, the target's private header data and the section table.
#include "tools/dump/vindle.h"

namespace dump {

using namespace objlib;

namespace {

struct flag_name {
  uint32_t bit;
  const char *name;
};

const flag_name file_flag_names[] = {
    {HAS_RELOC, "HAS_RELOC"}, {EXEC_P, "EXEC_P"},       {HAS_LINENO, "HAS_LINENO"},
    {HAS_DEBUG, "HAS_DEBUG"}, {HAS_SYMS, "HAS_SYMS"},   {HAS_LOCALS, "HAS_LOCALS"},
    {DYNAMIC, "DYNAMIC"},     {WP_TEXT, "WP_TEXT"},     {D_PAGED, "D_PAGED"},
    {ZEL_IS_RELAXABLE, "ZEL_IS_RELAXABLE"},
};

// Section flag words in the order of the listing; a mask of 0 means the bit
// alone decides.
struct section_flag_word {
  uint32_t bits;
  uint32_t mask;
  const char *name;
};

const section_flag_word section_flag_words[] = {
    {SEC_HAS_CONTENTS, 0, "CONTENTS"},
    {SEC_ALLOC, 0, "ALLOC"},
    {SEC_CONSTRUCTOR, 0, "CONSTRUCTOR"},
    {SEC_CONSTRUCTOR_TEXT, 0x3100, "CONSTRUCTOR TEXT"},
    {SEC_CONSTRUCTOR_DATA, 0x3100, "CONSTRUCTOR DATA"},
    {SEC_CONSTRUCTOR_BSS, 0x3100, "CONSTRUCTOR BSS"},
    {SEC_LOAD, 0, "LOAD"},
    {SEC_RELOC, 0, "RELOC"},
    {SEC_READONLY, 0, "READONLY"},
    {SEC_CODE, 0, "CODE"},
    {SEC_DATA, 0, "DATA"},
    {SEC_ROM, 0, "ROM"},
    {SEC_DEBUGGING, 0, "DEBUGGING"},
    {SEC_NEVER_LOAD, 0, "NEVER_LOAD"},
    {SEC_EXCLUDE, 0, "EXCLUDE"},
    {SEC_SORT_ENTRIES, 0, "SORT_ENTRIES"},
};

const char *link_once_word(uint32_t flags) {
  switch (flags & SEC_LINK_DUPLICATES) {
    case SEC_LINK_DUPLICATES_ONE_ONLY: return "LINK_ONCE_ONE_ONLY";
    case SEC_LINK_DUPLICATES_SAME_SIZE: return "LINK_ONCE_SAME_SIZE";
    case SEC_LINK_DUPLICATES_SAME_CONTENTS: return "LINK_ONCE_SAME_CONTENTS";
    default: return "LINK_ONCE_DISCARD";
  }
}

void print_section_row(zel *, zel_section *section, void *) {
  printf("%3d %-13s %08lx  ", section->index, section->name,
         static_cast<unsigned long>(section->raw_size));
  printf("%08lx  %08lx", static_cast<unsigned long>(section->vma),
         static_cast<unsigned long>(section->lma));
  printf("  %08lx  2**%u", static_cast<unsigned long>(static_cast<uint32_t>(section->file_position)),
         section->alignment_power);
  if (!settings.wide) printf("\n                ");
  printf("  ");
  const char *separator = "";
  for (const section_flag_word &word : section_flag_words) {
    uint32_t mask = word.mask ? word.mask : word.bits;
    if ((section->flags & mask) != word.bits) continue;
    printf("%s%s", separator, word.name);
    separator = ", ";
  }
  if (section->flags & SEC_LINK_ONCE) printf("%s%s", separator, link_once_word(section->flags));
  printf("\n");
}

}  // namespace

void print_member_line(zel *file) { tool_print_member_line(stdout, file, true); }

void print_file_header_info(zel *file) {
  printf("architecture: %s, ",
         zel_arch_mach_printable_name(zel_arch_code(file), zel_machine_number(file)));
  printf("flags 0x%08x:\n", file->file_flags);
  const char *separator = "";
  for (const flag_name &flag : file_flag_names) {
    if (!(file->file_flags & flag.bit)) continue;
    printf("%s%s", separator, flag.name);
    separator = ", ";
  }
  printf("\nstart address 0x%08lx\n", static_cast<unsigned long>(file->start_address));
}

void print_private_header_info(zel *file) { file->target->print_private_data(file, stdout); }

void print_section_table(zel *file) {
  printf("Sections:\n");
  printf("Idx Name          Size      VMA       LMA       File off  Algn\n");
  zel_for_each_section(file, print_section_row, nullptr);
}

}  // namespace dump
