// The i386 opcode template table, the expansion of the opcode rows that the
// assembler and the disassembler share (support/i386/opcodes.h), checked
// when the program is built; the register, segment and prefix tables, also
// expansions of the shared facts; and i386_begin, which hashes mnemonics,
// registers and prefixes.
#include "assembler/i386_tables.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string_view>

#include "assembler/as.h"

namespace assembler {

namespace {

using i386_facts::opcode_row;
using i386_facts::opcode_rows;

// Both counts are fixed by hand and checked while compiling. Changing the shared rows so that
// either number no longer fits stops the build until it is updated here.
constexpr size_t TEMPLATE_COUNT = 522;
constexpr size_t MNEMONIC_COUNT = 378;

// The shared opcode rows that the assembler uses, in row order.
consteval std::array<const opcode_row *, TEMPLATE_COUNT> assembler_rows() {
  std::array<const opcode_row *, TEMPLATE_COUNT> rows{};
  size_t n = 0;
  for (const opcode_row &row : opcode_rows)
    if (row.use != i386_facts::USE_DECODER) {
      // A throw reached in a consteval function is a compile error, not an exception. Testing
      // before the store also keeps n inside the array.
      if (n == TEMPLATE_COUNT) throw "more assembler rows than templates";
      rows[n++] = &row;
    }
  if (n != TEMPLATE_COUNT) throw "fewer assembler rows than templates";
  return rows;
}
constexpr std::array<const opcode_row *, TEMPLATE_COUNT> template_rows = assembler_rows();

// Counts runs of equal neighbouring names, so the rows of one mnemonic must stay together: names
// a, a, b, a would count as 3, with a counted twice.
consteval size_t count_mnemonics() {
  size_t count = 0;
  for (size_t k = 0; k < TEMPLATE_COUNT; k++)
    if (k == 0 || std::string_view(template_rows[k]->name) != template_rows[k - 1]->name)
      count++;
  return count;
}
static_assert(count_mnemonics() == MNEMONIC_COUNT);

// A row gives an extension opcode exactly when its shape uses one, and it
// fits the ModRM reg field; operand counts and opcodes are in range.
consteval bool rows_are_consistent() {
  for (const opcode_row *row : template_rows) {
    if (row->shape.extension != (row->extension != NO_EXTENSION)) return false;
    if (row->extension != NO_EXTENSION && row->extension > 7) return false;
    // Three is also the length of operand_types in a template, and 0xffffff limits an opcode to
    // three bytes.
    if (row->shape.operands > 3 || row->opcode > 0xffffff) return false;
  }
  return true;
}
static_assert(rows_are_consistent());
static_assert(std::string_view(template_rows[0]->name) == "mov");

// The template table: the rows expanded, and an empty-name entry at the end.
consteval std::array<opcode_template, TEMPLATE_COUNT + 1> expand_templates() {
  std::array<opcode_template, TEMPLATE_COUNT + 1> table{};
  for (size_t k = 0; k < TEMPLATE_COUNT; k++) {
    const opcode_row &row = *template_rows[k];
    table[k] = {row.name, row.shape.operands, row.opcode, row.extension, row.shape.modifier,
                {row.shape.types[0], row.shape.types[1], row.shape.types[2]}};
  }
  // This entry gives the last mnemonic's range, and the range of all templates, an element for
  // their exclusive end pointer to refer to.
  table[TEMPLATE_COUNT] = {"", 0, 0, NO_EXTENSION, 0, {0, 0, 0}};
  return table;
}
constexpr std::array<opcode_template, TEMPLATE_COUNT + 1> templates = expand_templates();

// Each mnemonic's range of templates.
consteval std::array<template_range, MNEMONIC_COUNT> template_ranges() {
  std::array<template_range, MNEMONIC_COUNT> ranges{};
  size_t n = 0;
  for (size_t k = 0; k < TEMPLATE_COUNT; k++) {
    // Only the first row of a run opens a range. This is the same neighbour test as in
    // count_mnemonics, so n ends at exactly MNEMONIC_COUNT and the array is filled without gaps.
    if (k > 0 && std::string_view(templates[k].name) == templates[k - 1].name) continue;
    size_t end = k + 1;
    while (end < TEMPLATE_COUNT && std::string_view(templates[end].name) == templates[k].name) end++;
    // The range is half-open. If rows 0 to 2 share a name and row 3 does not, it is
    // {&templates[0], &templates[3]}.
    ranges[n++] = {&templates[k], &templates[end]};
  }
  return ranges;
}
constexpr std::array<template_range, MNEMONIC_COUNT> mnemonic_ranges = template_ranges();

}  // namespace

namespace {

// The operand types of a register of KIND with ROLES and NUMBER.
consteval uint32_t register_type(i386_facts::register_kind kind, uint8_t roles, uint8_t number) {
  uint32_t type = 0;
  switch (kind) {
    case i386_facts::KIND_BYTE: type = R8; break;
    case i386_facts::KIND_WORD: type = R16; break;
    case i386_facts::KIND_DWORD: type = R32; break;
    // Segment registers 0 to 3 get SEG2, while 4 and 5 (fs and gs) get SEG3, because the later
    // pair is encoded by different push and pop opcodes.
    case i386_facts::KIND_SEGMENT: type = number < 4 ? SEG2 : SEG3; break;
    case i386_facts::KIND_CONTROL: type = CTRL; break;
    case i386_facts::KIND_DEBUG: type = DBG; break;
    case i386_facts::KIND_TEST: type = TST; break;
    case i386_facts::KIND_X87: type = FREG; break;
  }
  // Roles are added to the kind's bit rather than replacing it. A byte register with the
  // shift-count role becomes R8 | COUNT, so it can match a template asking for either.
  if (roles & i386_facts::ROLE_ACCUMULATOR) type |= ACC;
  if (roles & i386_facts::ROLE_SHIFT_COUNT) type |= COUNT;
  if (roles & i386_facts::ROLE_PORT) type |= PORT;
  if (roles & i386_facts::ROLE_X87_TOP) type |= FACC;
  return type;
}

consteval std::array<register_entry, i386_facts::REGISTER_COUNT> expand_registers() {
  std::array<register_entry, i386_facts::REGISTER_COUNT> table{};
  for (size_t k = 0; k < table.size(); k++) {
    const i386_facts::register_fact &r = i386_facts::registers[k];
    // Adding 1 steps over the leading "%", so "%esp" is stored and looked up as "esp". The pointer
    // still refers to the shared fact's string.
    table[k] = {r.name + 1, register_type(r.kind, r.roles, r.number), r.number};
  }
  return table;
}

}  // namespace

const std::array<register_entry, i386_facts::REGISTER_COUNT> register_table = expand_registers();
const int register_count = static_cast<int>(register_table.size());
static_assert(std::size(register_table) == 60);

// The segment table: the shared override facts in their order, names
// without "%", and an empty entry at the end.
consteval std::array<segment_entry, 7> expand_segments() {
  std::array<segment_entry, 7> table{};
  for (size_t k = 0; k < 6; k++)
    table[k] = {i386_facts::segment_overrides[k].name + 1, i386_facts::segment_overrides[k].prefix};
  // The null name and zero prefix mark "no segment"; NONE below points at this entry.
  table[6] = {nullptr, 0};
  return table;
}
constexpr std::array<segment_entry, 7> segment_facts = expand_segments();
const segment_entry segment_table[7] = {segment_facts[0], segment_facts[1], segment_facts[2],
                                        segment_facts[3], segment_facts[4], segment_facts[5],
                                        segment_facts[6]};
// These macros rely on the order of the shared override facts: cs, ds, ss, es, fs, gs. Reordering
// those facts means changing the indexes here too.
#define CS (&segment_table[0])
#define DS (&segment_table[1])
#define SS (&segment_table[2])
#define ES (&segment_table[3])
#define FS (&segment_table[4])
#define GS (&segment_table[5])
#define NONE (&segment_table[6])
// Indexed by the register number used in instruction encoding (es 0, cs 1, ss 2, ds 3, fs 4, gs
// 5), which differs from the order of segment_table.
const segment_entry *const segment_by_register[6] = {ES, CS, SS, DS, FS, GS};
const segment_entry *const ds_segment = DS;
// Rows are the ModRM mod values 0 to 2, columns the rm values. Column 4 means a SIB byte follows,
// so it has no answer here. Column 5 is a bare displacement under mod 0, hence DS, but ebp under
// mod 1 and 2, hence SS.
const segment_entry *const default_segment_rm[3][8] = {
    {DS, DS, DS, DS, NONE, DS, DS, DS},
    {DS, DS, DS, DS, NONE, SS, DS, DS},
    {DS, DS, DS, DS, NONE, SS, DS, DS},
};
// Columns are the SIB base. Base 4 is esp and takes SS in every row; base 5 is ebp and takes SS
// except under mod 0, where there is no base register.
const segment_entry *const default_segment_sib[3][8] = {
    {DS, DS, DS, DS, SS, DS, DS, DS},
    {DS, DS, DS, DS, SS, SS, DS, DS},
    {DS, DS, DS, DS, SS, SS, DS, DS},
};

// Synonyms have entries of their own with the same byte, so code that compares prefixes should
// compare bytes rather than entry addresses.
const opcode_prefix prefix_table[] = {
    {"addr16", ADDR_SIZE_PREFIX}, {"data16", DATA_SIZE_PREFIX}, {"lock", LOCK_PREFIX},
    {"wait", WAIT_PREFIX},        {"cs", CS_PREFIX},            {"ds", DS_PREFIX},
    {"es", ES_PREFIX},            {"fs", FS_PREFIX},            {"gs", GS_PREFIX},
    {"ss", SS_PREFIX},            {"rep", REPE_PREFIX},         {"repe", REPE_PREFIX},
    {"repz", REPE_PREFIX},        {"repne", REPNE_PREFIX},      {"repnz", REPNE_PREFIX},
};
const int prefix_count = sizeof prefix_table / sizeof prefix_table[0];

// These stay null until i386_begin runs, so it must come before any of the lookups below.
static hash_table *opcode_hash, *register_hash, *prefix_hash;
const register_entry *esp_register;
const register_entry *ebp_register;
// Each table maps an accepted character to itself, or to its lower-case form, and leaves the rest
// at 0. One read therefore both tests and translates a character.
unsigned char opcode_chars[256], register_chars[256], operand_chars[256], identifier_chars[256],
    space_chars[256], digit_chars[256];

// Hashes each mnemonic to its range of templates, in table order.
static void hash_templates() {
  for (const template_range &range : mnemonic_ranges) {
    const char *name = range.first->name;
    // The table stores a plain pointer, so the cast drops const only for the call; lookup_mnemonic
    // restores it. A non-null result is an error message and ends the run.
    const char *error =
        hash_table_insert(opcode_hash, name, const_cast<template_range *>(&range));
    if (error) report_fatal("Internal Error:  Can't hash %s: %s", name, error);
  }
}

void i386_begin() {
  opcode_hash = hash_table_create();
  register_hash = hash_table_create();
  prefix_hash = hash_table_create();
  hash_templates();
  for (int k = 0; k < register_count; k++) {
    const char *error = hash_table_insert(register_hash, register_table[k].name,
                                          const_cast<register_entry *>(&register_table[k]));
    if (error) report_fatal("Internal Error:  Can't hash %s: %s", register_table[k].name, error);
  }
  for (int k = 0; k < prefix_count; k++) {
    const char *error =
        hash_table_insert(prefix_hash, prefix_table[k].name, const_cast<opcode_prefix *>(&prefix_table[k]));
    if (error) report_fatal("Internal Error:  Can't hash %s: %s", prefix_table[k].name, error);
  }
  for (int c = 0; c < 256; c++) {
    bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    if (lower || digit) opcode_chars[c] = register_chars[c] = c;
    // Adding 32 folds upper case to lower, 'A' (65) becoming 'a' (97), so mnemonics and registers
    // can be written in either case. Operand and identifier characters keep their case.
    if (upper) opcode_chars[c] = register_chars[c] = c + 32;
    if (lower || upper || digit) operand_chars[c] = identifier_chars[c] = c;
    // The minus sign is accepted here so that a negative number can begin like any other.
    if (digit || c == '-') digit_chars[c] = c;
  }
  opcode_chars[(unsigned char)'/'] = '/';
  // Parentheses occur in x87 stack register names such as st(1).
  register_chars[(unsigned char)'('] = '(';
  register_chars[(unsigned char)')'] = ')';
  for (const char *q = "%$-+(,)*._~/<>|&^!:[@]"; *q; q++) operand_chars[(unsigned char)*q] = *q;
  identifier_chars[(unsigned char)'_'] = '_';
  identifier_chars[(unsigned char)'.'] = '.';
  space_chars[(unsigned char)' '] = ' ';
  space_chars[(unsigned char)'\t'] = '\t';
  // These lookups must follow the loop that fills register_hash.
  esp_register = lookup_register("esp");
  ebp_register = lookup_register("ebp");
  section_alignment_raise(text_section, 2);
  section_alignment_raise(data_section, 2);
  section_alignment_raise(bss_section, 2);
}

// The end pointer refers to the empty-name entry, so a walk from first up to end does not visit
// it.
template_range i386_all_templates() { return {&templates[0], &templates[TEMPLATE_COUNT]}; }

const template_range *lookup_mnemonic(const char *name) {
  return static_cast<const template_range *>(hash_table_find(opcode_hash, name));
}
// NAME comes without its "%", as expand_registers stored it. The result points into
// register_table, so the caller must not free it.
const register_entry *lookup_register(const char *name) {
  return static_cast<const register_entry *>(hash_table_find(register_hash, name));
}
const opcode_prefix *lookup_prefix(const char *name) {
  return static_cast<const opcode_prefix *>(hash_table_find(prefix_hash, name));
}

void i386_print_statistics(FILE *stream) {
  hash_table_print_statistics(stream, "i386 opcode", opcode_hash);
  hash_table_print_statistics(stream, "i386 register", register_hash);
  hash_table_print_statistics(stream, "i386 prefix", prefix_hash);
}

}  // namespace assembler
