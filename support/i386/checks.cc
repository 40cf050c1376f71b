// Checks of the shared tables, made when the library is built: the numbers
// fit their fields, each general register number has one name per size,
// the prefix bytes are distinct and cover the override prefixes, and each
// opcode row is whole for the programs that use it.
#include <string_view>

#include "support/i386/conditions.h"
#include "support/i386/modrm.h"
#include "support/i386/opcodes.h"
#include "support/i386/prefixes.h"
#include "support/i386/registers.h"

namespace i386_facts {
namespace {

consteval bool register_numbers_fit() {
  for (const register_fact &r : registers)
    if (r.number > 7 || r.name[0] != '%') return false;
  return true;
}
static_assert(register_numbers_fit());

consteval bool general_registers_are_complete() {
  for (register_kind kind : {KIND_BYTE, KIND_WORD, KIND_DWORD}) {
    int count[8] = {};
    for (const register_fact &r : registers)
      if (r.kind == kind) count[r.number]++;
    for (int c : count)
      if (c != 1) return false;
  }
  return true;
}
static_assert(general_registers_are_complete());

consteval bool prefixes_are_distinct() {
  for (std::size_t i = 0; i < std::size(prefixes); i++)
    for (std::size_t j = 0; j < i; j++)
      if (prefixes[i].byte == prefixes[j].byte) return false;
  for (const segment_override &s : segment_overrides) {
    if (prefix_index(s.prefix) < 0) return false;
    if (std::string_view(register_names(KIND_SEGMENT, "")[s.number]) != s.name) return false;
  }
  return true;
}
static_assert(prefixes_are_distinct());
static_assert(std::size(prefixes) == 12);

static_assert(modrm_byte(MOD_REGISTER, 2, 1) == 0xd1 && modrm_mod(0xd1) == MOD_REGISTER &&
              modrm_reg(0xd1) == 2 && modrm_rm(0xd1) == 1);
static_assert(std::string_view(cmov_mnemonics[13].text) == "cmovge");

// A row has an extension opcode exactly when its shape has one (a decoder
// row, which has no shape, at most a /digit); the assembler's rows have a
// mnemonic, the decoder's alone its text; a row the decoder takes first is
// one it uses.
consteval bool opcode_rows_are_whole() {
  for (const opcode_row &row : opcode_rows) {
    if (row.extension != NO_EXTENSION && row.extension > 7) return false;
    if (row.use == USE_DECODER) {
      if (!row.decoded && !*row.name) return false;
      continue;
    }
    if (!*row.name || row.shape.extension != (row.extension != NO_EXTENSION)) return false;
    if (row.decoder_first && row.use == USE_ASSEMBLER) return false;
  }
  return true;
}
static_assert(opcode_rows_are_whole());

}  // namespace
}  // namespace i386_facts
