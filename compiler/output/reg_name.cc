// Register names as the user writes them in asm labels, asm clobbers and
// the options that fix or free registers.
#include <array>
#include <cstring>

#include "compiler/target/i386.h"
#include "compiler/target/register_names.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

struct additional_register_name {
  const char *name;
  int number;
};

// Names of the whole 32-bit registers and of the low bytes, by the shared
// register facts.
consteval std::array<additional_register_name, 12> make_additional_register_names() {
  std::array<additional_register_name, 12> names{};
  for (int k = 0; k < 8; k++)
    names[k] = {short_register_name(i386_facts::KIND_DWORD, general_register_numbers[k]), k};
  for (int k = 0; k < 4; k++) names[8 + k] = {byte_register_names[k], k};
  return names;
}
constexpr std::array<additional_register_name, 12> additional_register_names =
    make_additional_register_names();

}  // namespace

const char *strip_reg_name(const char *name) {
  if (name[0] == '%' || name[0] == '#') name++;
  return name;
}

int decode_reg_name(const char *asmspec) {
  if (!asmspec) return -1;
  asmspec = strip_reg_name(asmspec);

  if (asmspec[0]) {
    const char *p = asmspec;
    while (*p >= '0' && *p <= '9') p++;
    if (!*p) {
      // All digits: a register number, as long as it names a hard register.
      long value = 0;
      for (p = asmspec; *p && value <= FIRST_PSEUDO_REGISTER; p++) value = value * 10 + (*p - '0');
      return value < FIRST_PSEUDO_REGISTER ? static_cast<int>(value) : -2;
    }
  }

  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
    if (reg_names[i][0] && !std::strcmp(asmspec, reg_names[i])) return i;
  for (const auto &a : additional_register_names)
    if (!std::strcmp(asmspec, a.name)) return a.number;

  if (!std::strcmp(asmspec, "memory")) return -4;
  if (!std::strcmp(asmspec, "cc")) return -3;
  return -2;
}

}  // namespace compiler
