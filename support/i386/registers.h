// The i386 registers: each name with its kind, its number in the ModRM,
// SIB and short-form fields, and the roles some registers have besides.
// One table; the assembler expands it into its register table (names
// without "%", operand-type bits), the disassembler into its name arrays.
#pragma once

#include <array>
#include <cstdint>

namespace i386_facts {

enum register_kind : uint8_t {
  KIND_BYTE, KIND_WORD, KIND_DWORD, KIND_SEGMENT, KIND_CONTROL, KIND_DEBUG, KIND_TEST, KIND_X87,
};

// The roles that some registers take in implicit operands.
enum : uint8_t {
  ROLE_NONE = 0,
  ROLE_ACCUMULATOR = 0x1,  // %al, %ax, %eax
  ROLE_SHIFT_COUNT = 0x2,  // %cl
  ROLE_PORT = 0x4,         // %dx
  ROLE_X87_TOP = 0x8,      // %st, %st(0)
};

struct register_fact {
  const char *name;  // with its "%"
  register_kind kind;
  uint8_t number;
  uint8_t roles;
};

// Every register name the assembler reads, in the order of its table.
inline constexpr register_fact registers[] = {
    {"%al", KIND_BYTE, 0, ROLE_ACCUMULATOR}, {"%cl", KIND_BYTE, 1, ROLE_SHIFT_COUNT},
    {"%dl", KIND_BYTE, 2, ROLE_NONE}, {"%bl", KIND_BYTE, 3, ROLE_NONE},
    {"%ah", KIND_BYTE, 4, ROLE_NONE}, {"%ch", KIND_BYTE, 5, ROLE_NONE},
    {"%dh", KIND_BYTE, 6, ROLE_NONE}, {"%bh", KIND_BYTE, 7, ROLE_NONE},
    {"%ax", KIND_WORD, 0, ROLE_ACCUMULATOR}, {"%cx", KIND_WORD, 1, ROLE_NONE},
    {"%dx", KIND_WORD, 2, ROLE_PORT}, {"%bx", KIND_WORD, 3, ROLE_NONE},
    {"%sp", KIND_WORD, 4, ROLE_NONE}, {"%bp", KIND_WORD, 5, ROLE_NONE},
    {"%si", KIND_WORD, 6, ROLE_NONE}, {"%di", KIND_WORD, 7, ROLE_NONE},
    {"%eax", KIND_DWORD, 0, ROLE_ACCUMULATOR}, {"%ecx", KIND_DWORD, 1, ROLE_NONE},
    {"%edx", KIND_DWORD, 2, ROLE_NONE}, {"%ebx", KIND_DWORD, 3, ROLE_NONE},
    {"%esp", KIND_DWORD, 4, ROLE_NONE}, {"%ebp", KIND_DWORD, 5, ROLE_NONE},
    {"%esi", KIND_DWORD, 6, ROLE_NONE}, {"%edi", KIND_DWORD, 7, ROLE_NONE},
    {"%es", KIND_SEGMENT, 0, ROLE_NONE}, {"%cs", KIND_SEGMENT, 1, ROLE_NONE},
    {"%ss", KIND_SEGMENT, 2, ROLE_NONE}, {"%ds", KIND_SEGMENT, 3, ROLE_NONE},
    {"%fs", KIND_SEGMENT, 4, ROLE_NONE}, {"%gs", KIND_SEGMENT, 5, ROLE_NONE},
    {"%cr0", KIND_CONTROL, 0, ROLE_NONE}, {"%cr2", KIND_CONTROL, 2, ROLE_NONE},
    {"%cr3", KIND_CONTROL, 3, ROLE_NONE}, {"%cr4", KIND_CONTROL, 4, ROLE_NONE},
    {"%db0", KIND_DEBUG, 0, ROLE_NONE}, {"%db1", KIND_DEBUG, 1, ROLE_NONE},
    {"%db2", KIND_DEBUG, 2, ROLE_NONE}, {"%db3", KIND_DEBUG, 3, ROLE_NONE},
    {"%db6", KIND_DEBUG, 6, ROLE_NONE}, {"%db7", KIND_DEBUG, 7, ROLE_NONE},
    {"%dr0", KIND_DEBUG, 0, ROLE_NONE}, {"%dr1", KIND_DEBUG, 1, ROLE_NONE},
    {"%dr2", KIND_DEBUG, 2, ROLE_NONE}, {"%dr3", KIND_DEBUG, 3, ROLE_NONE},
    {"%dr6", KIND_DEBUG, 6, ROLE_NONE}, {"%dr7", KIND_DEBUG, 7, ROLE_NONE},
    {"%tr3", KIND_TEST, 3, ROLE_NONE}, {"%tr4", KIND_TEST, 4, ROLE_NONE},
    {"%tr5", KIND_TEST, 5, ROLE_NONE}, {"%tr6", KIND_TEST, 6, ROLE_NONE},
    {"%tr7", KIND_TEST, 7, ROLE_NONE}, {"%st(0)", KIND_X87, 0, ROLE_X87_TOP},
    {"%st", KIND_X87, 0, ROLE_X87_TOP}, {"%st(1)", KIND_X87, 1, ROLE_NONE},
    {"%st(2)", KIND_X87, 2, ROLE_NONE}, {"%st(3)", KIND_X87, 3, ROLE_NONE},
    {"%st(4)", KIND_X87, 4, ROLE_NONE}, {"%st(5)", KIND_X87, 5, ROLE_NONE},
    {"%st(6)", KIND_X87, 6, ROLE_NONE}, {"%st(7)", KIND_X87, 7, ROLE_NONE},
};
inline constexpr std::size_t REGISTER_COUNT = std::size(registers);

// The names of the registers of KIND by number 0 to 7, the first name of
// each number; MISSING for a number that has none.
consteval std::array<const char *, 8> register_names(register_kind kind, const char *missing) {
  std::array<const char *, 8> names{};
  for (const char *&name : names) name = missing;
  for (auto k = REGISTER_COUNT; k-- > 0;)
    if (registers[k].kind == kind) names[registers[k].number] = registers[k].name;
  return names;
}

}  // namespace i386_facts
