// The names of the hard registers as the compiler prints them (without
// "%"), taken from the shared i386 register facts and put in the compiler's
// numbering: the general registers ax, dx, cx, bx, si, di, bp, sp, the
// stack registers st to st(7) and the nameless argument pointer.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "support/i386/registers.h"

namespace compiler {

// The hardware number of each general hard register, by the compiler's
// register number.
inline constexpr unsigned general_register_numbers[8] = {0, 2, 1, 3, 6, 7, 5, 4};

// The shortest name of the register of KIND and NUMBER, without its "%"
// ("st" rather than "st(0)").
consteval const char *short_register_name(i386_facts::register_kind kind, unsigned number) {
  const char *best = nullptr;
  for (const i386_facts::register_fact &r : i386_facts::registers)
    if (r.kind == kind && r.number == number &&
        (!best || std::string_view(r.name + 1).size() < std::string_view(best).size()))
      best = r.name + 1;
  if (!best) throw "no register of that kind and number";
  return best;
}

// The 16-bit names of the general registers, the stack registers and "" for
// the argument pointer.
consteval std::array<const char *, 17> make_hard_register_names() {
  std::array<const char *, 17> names{};
  for (std::size_t k = 0; k < 8; k++)
    names[k] = short_register_name(i386_facts::KIND_WORD, general_register_numbers[k]);
  for (unsigned k = 0; k < 8; k++) names[8 + k] = short_register_name(i386_facts::KIND_X87, k);
  names[16] = "";
  return names;
}
inline constexpr std::array<const char *, 17> hard_register_names = make_hard_register_names();

// The low-byte names of the general registers that have one (ax to bx); the
// others keep their 16-bit names.
consteval std::array<const char *, 8> make_byte_register_names() {
  std::array<const char *, 8> names{};
  for (std::size_t k = 0; k < 8; k++)
    names[k] = k < 4 ? short_register_name(i386_facts::KIND_BYTE, general_register_numbers[k])
                     : hard_register_names[k];
  return names;
}
inline constexpr std::array<const char *, 8> byte_register_names = make_byte_register_names();

// The high-byte names of ax to bx.
consteval std::array<const char *, 4> make_high_byte_register_names() {
  std::array<const char *, 4> names{};
  for (std::size_t k = 0; k < 4; k++)
    names[k] = short_register_name(i386_facts::KIND_BYTE, general_register_numbers[k] + 4);
  return names;
}
inline constexpr std::array<const char *, 4> high_byte_register_names =
    make_high_byte_register_names();

static_assert(std::string_view(hard_register_names[1]) == "dx" &&
              std::string_view(hard_register_names[8]) == "st" &&
              std::string_view(hard_register_names[9]) == "st(1)" &&
              std::string_view(byte_register_names[2]) == "cl" &&
              std::string_view(byte_register_names[4]) == "si" &&
              std::string_view(high_byte_register_names[3]) == "bh");

}  // namespace compiler
