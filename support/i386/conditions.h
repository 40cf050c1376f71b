// The sixteen i386 condition codes, spelt as the conditional moves are
// named, and the mnemonics that put a head before each: the opcode rows of
// the conditional moves (0f 40+cc) and of the near conditional jumps
// (0f 80+cc) are named by them.
#pragma once

#include <array>
#include <cstddef>

namespace i386_facts {

inline constexpr const char *condition_codes[16] = {
    "o", "no", "b", "ae", "e", "ne", "be", "a", "s", "ns", "p", "np", "l", "ge", "le", "g",
};

struct mnemonic_text {
  char text[8];
};

// HEAD followed by each condition code, in code order.
consteval std::array<mnemonic_text, 16> condition_mnemonics(const char *head) {
  std::array<mnemonic_text, 16> out{};
  for (std::size_t cc = 0; cc < 16; cc++) {
    std::size_t n = 0;
    for (const char *p = head; *p; ++p) out[cc].text[n++] = *p;
    for (const char *p = condition_codes[cc]; *p; ++p) out[cc].text[n++] = *p;
    out[cc].text[n] = '\0';
  }
  return out;
}

inline constexpr std::array<mnemonic_text, 16> cmov_mnemonics = condition_mnemonics("cmov");
inline constexpr std::array<mnemonic_text, 16> jump_mnemonics = condition_mnemonics("j");

}  // namespace i386_facts
