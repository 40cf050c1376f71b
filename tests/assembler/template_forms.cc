// Writes tests/assembler/fixtures/templates.s: for every template of the
// instruction table, the addressing forms its operand types take, one
// instruction per section, each under a comment naming the template the
// assembler picks for it. A form goes to the first template of its
// mnemonic that takes its operands (the assembler's own matching), so a
// template that no form reaches is reported and the program fails.
//
//   template_forms > tests/assembler/fixtures/templates.s
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assembler/i386_tables.h"

namespace {

using namespace assembler;

// One operand as written and the types the parser gives it.
struct operand {
  std::string text;
  uint32_t types;
  bool sized_register;  // a general register, which sizes the instruction
};

// The templates of the mnemonic spelt NAME, from the table itself.
bool mnemonic_range(const std::string &name, template_range *range) {
  template_range all = i386_all_templates();
  for (const opcode_template *t = all.first; t < all.end; t++) {
    if (name != t->name) continue;
    const opcode_template *end = t;
    while (end < all.end && name == end->name) end++;
    *range = {t, end};
    return true;
  }
  return false;
}

const register_entry *find_register(const char *name) {
  for (int k = 0; k < register_count; k++)
    if (std::strcmp(register_table[k].name, name) == 0) return &register_table[k];
  return nullptr;
}

operand register_operand(const char *name, bool indirect = false) {
  const register_entry *r = find_register(name);
  uint32_t types = r->type | (indirect ? ABSJ : 0);
  return {std::string(indirect ? "*%" : "%") + name, types, (r->type & REG) != 0};
}

uint32_t memory_size_bit(char suffix) { return suffix == 'b' ? M8 : suffix == 'w' ? M16 : M32; }

// A base register with a small displacement.
operand memory_operand(char suffix, bool indirect = false) {
  uint32_t types = memory_size_bit(suffix) | BIDX | D32 | AB32 | D8 | AB8 | (indirect ? ABSJ : 0);
  return {std::string(indirect ? "*" : "") + "4(%ebx)", types, false};
}

// An absolute address, as the moffs forms of mov take it.
operand address_operand(char suffix) {
  return {"0x1234", memory_size_bit(suffix) | D32 | AB32, false};
}

// The current location: a symbol, so the jump is relaxed or relocated.
operand jump_target(char suffix) { return {".", memory_size_bit(suffix) | D32, false}; }

operand immediate_operand(int32_t value, char suffix) {
  uint32_t types = i386_immediate_types(value);
  if (suffix == 'b') types |= I8 | I8S | I16;
  if (suffix == 'w') types |= I16;
  char text[32];
  std::snprintf(text, sizeof text, value < 256 ? "$%d" : "$0x%x", value);
  return {text, types, false};
}

bool is_jump(const opcode_template &t) {
  return (t.modifier & (REL_JUMP | JUMP_BYTE | JUMP_DWORD)) != 0;
}

// The general registers a position takes, by its place among the operands:
// the destination is %ebx, the source %ecx, a third %edx.
const char *general_register(unsigned position, unsigned count, int size) {
  static const char *const names[3][3] = {
      {"bl", "cl", "dl"}, {"bx", "cx", "dx"}, {"ebx", "ecx", "edx"}};
  unsigned role = count - 1 - position;
  return names[size == 8 ? 0 : size == 16 ? 1 : 2][role];
}

// Every operand a position of T takes at operand SIZE (8, 16 or 32), with
// the instruction's suffix (0 for none).
std::vector<operand> operand_choices(const opcode_template &t, unsigned position, int size,
                                     char suffix) {
  uint32_t types = t.operand_types[position];
  std::vector<operand> out;
  if ((t.modifier & SUFFIX_W) && size != 16) return out;
  if ((t.modifier & SUFFIX_L) && size != 32) return out;
  if (types & ABSJ) {
    // An indirect jump or call: through a word register or memory.
    if (size != 8) out.push_back(register_operand(size == 16 ? "ax" : "eax", true));
    out.push_back(memory_operand(suffix, true));
    return out;
  }
  for (int bits : {8, 16, 32}) {
    uint32_t wanted = bits == 8 ? R8 : bits == 16 ? R16 : R32;
    if ((types & wanted) && size == bits)
      out.push_back(register_operand(general_register(position, t.operand_count, bits)));
  }
  if ((types & ACC) && !(types & REG))
    out.push_back(register_operand(size == 8 ? "al" : size == 16 ? "ax" : "eax"));
  if (types & PORT) out.push_back(register_operand("dx"));
  if (types & COUNT) out.push_back(register_operand("cl"));
  if (types & SEG2) out.push_back(register_operand("es"));
  if (types & SEG3) out.push_back(register_operand("fs"));
  if (types & CTRL) out.push_back(register_operand("cr0"));
  if (types & DBG) out.push_back(register_operand("db7"));
  if (types & TST) out.push_back(register_operand("tr6"));
  if ((types & FREG) && !(types & FACC)) out.push_back(register_operand("st(2)"));
  if (types & FACC) out.push_back(register_operand("st"));
  if (types & (I8 | I8S | I1)) out.push_back(immediate_operand(5, suffix));
  if ((types & (I16 | I32)) && size != 8) out.push_back(immediate_operand(0x1234, suffix));
  if (types & (M8 | M16 | M32 | BIDX)) {
    out.push_back(memory_operand(suffix));
  } else if (types & (D8 | D16 | D32)) {
    out.push_back(is_jump(t) ? jump_target(suffix) : address_operand(suffix));
  }
  return out;
}

// One instruction: its text and the template the assembler picks for it.
struct form {
  std::string text;
  const opcode_template *chosen;
};

// The template the assembler picks for MNEMONIC with OPERANDS, or null when
// it refuses them (no match, or a suffix or size it cannot accept).
const opcode_template *assembled_by(const std::string &mnemonic,
                                    const std::vector<operand> &operands) {
  template_range range;
  char suffix = 0;
  if (!mnemonic_range(mnemonic, &range)) {
    char last = mnemonic.back();
    if ((last != 'b' && last != 'w' && last != 'l') ||
        !mnemonic_range(mnemonic.substr(0, mnemonic.size() - 1), &range))
      return nullptr;
    suffix = last;
  }
  uint32_t types[3] = {}, overlap[3] = {}, direction;
  for (size_t k = 0; k < operands.size(); k++) types[k] = operands[k].types;
  const opcode_template *t =
      i386_first_match(range, static_cast<unsigned>(operands.size()), types, overlap, &direction);
  if (t == nullptr) return nullptr;
  // A general register sizes the instruction, but for the port register of
  // in and out and the count register of the shifts.
  bool sized = false;
  for (size_t k = 0; k < operands.size(); k++) {
    if (!operands[k].sized_register) continue;
    if ((overlap[k] & (PORT | COUNT)) && !(overlap[k] & REG)) continue;
    sized = true;
  }
  if ((t->modifier & (SUFFIX_W | SUFFIX_L)) && suffix) return nullptr;
  if (suffix && sized) return nullptr;
  if (!suffix && !sized && !(t->modifier & (SUFFIX_W | SUFFIX_L))) {
    if (t->modifier & W_BIT) return nullptr;
    // An immediate to memory without a suffix leaves the size to the
    // template; such a form is left to the suffixed ones.
    bool immediate = false, memory = false;
    for (const operand &o : operands) {
      immediate |= o.text[0] == '$';
      memory |= (o.types & BIDX) != 0;
    }
    if (immediate && memory) return nullptr;
    for (size_t k = 0; k < operands.size() && k < 2; k++) {
      uint32_t imm = overlap[k] & (IMM | I1);
      if (imm & (imm - 1)) return nullptr;
    }
  }
  return t;
}

std::string instruction_text(const std::string &mnemonic, const std::vector<operand> &operands) {
  std::string text = "\t" + mnemonic + "\t";
  for (size_t k = 0; k < operands.size(); k++) {
    if (k) text += ",";
    text += operands[k].text;
  }
  return text;
}

// Every choice of one operand per position.
void each_combination(const std::vector<std::vector<operand>> &choices, size_t k,
                      std::vector<operand> &picked,
                      const std::function<void(const std::vector<operand> &)> &take) {
  if (k == choices.size()) {
    take(picked);
    return;
  }
  for (const operand &o : choices[k]) {
    picked.push_back(o);
    each_combination(choices, k + 1, picked, take);
    picked.pop_back();
  }
}

// A suffix sizes the forms of a template with the W bit, and the w and l
// suffixes those of a template that takes word registers or word
// immediates; never a jump.
bool takes_suffix(const opcode_template &t, char suffix) {
  if (is_jump(t)) return false;
  if (t.modifier & W_BIT) return true;
  if (suffix == 'b') return false;
  uint32_t wanted = (suffix == 'w' ? R16 : R32) | I16 | I32;
  for (unsigned k = 0; k < t.operand_count; k++)
    if (t.operand_types[k] & wanted) return true;
  return false;
}

// The forms of template T: each operand size with and without a suffix,
// and the operands reversed where the template may be matched so.
void forms_of(const opcode_template &t, std::vector<form> &out, std::set<std::string> &seen) {
  static const char suffixes[] = {0, 'b', 'w', 'l'};
  for (int size : {8, 16, 32}) {
    for (char suffix : suffixes) {
      if (suffix && ((suffix == 'b') != (size == 8) || (suffix == 'w') != (size == 16))) continue;
      if (suffix && !takes_suffix(t, suffix)) continue;
      std::string mnemonic = t.name;
      if (suffix) mnemonic += suffix;
      std::vector<std::vector<operand>> choices;
      for (unsigned k = 0; k < t.operand_count; k++)
        choices.push_back(operand_choices(t, k, size, suffix));
      std::vector<operand> picked;
      auto take = [&](const std::vector<operand> &operands) {
        std::vector<std::vector<operand>> orders = {operands};
        if (operands.size() >= 2 && (t.modifier & (D_BIT | FLOAT_D))) {
          std::vector<operand> reversed = operands;
          std::swap(reversed[0], reversed[1]);
          orders.push_back(reversed);
        }
        for (const std::vector<operand> &order : orders) {
          const opcode_template *chosen = assembled_by(mnemonic, order);
          if (chosen == nullptr) continue;
          std::string text = instruction_text(mnemonic, order);
          if (seen.insert(text).second) out.push_back({text, chosen});
        }
      };
      each_combination(choices, 0, picked, take);
    }
  }
}

}  // namespace

int main() {
  template_range all = i386_all_templates();
  std::vector<form> forms;
  std::set<std::string> seen;
  for (const opcode_template *t = all.first; t < all.end; t++) forms_of(*t, forms, seen);
  std::map<const opcode_template *, std::vector<const form *>> by_template;
  for (const form &f : forms) by_template[f.chosen].push_back(&f);
  long count = all.end - all.first;
  std::printf("# Every template of the instruction table with the addressing forms its\n"
              "# operand types take, one instruction per section, each under the number of\n"
              "# the template the assembler picks for it. Generated by\n"
              "# tests/assembler/template_forms.cc; do not edit.\n"
              "# templates %ld\n",
              count);
  int failures = 0, section = 0;
  for (const opcode_template *t = all.first; t < all.end; t++) {
    auto found = by_template.find(t);
    if (found == by_template.end()) {
      // The parser gives no operand the type of a shift by one; such a
      // template stands in the table but no statement can choose it.
      bool shift_by_one = t->operand_count > 0 && (t->operand_types[0] & I1);
      if (shift_by_one) {
        std::printf("# template %ld: no operand is parsed as I1\n", static_cast<long>(t - all.first));
        continue;
      }
      std::fprintf(stderr, "template_forms: no form reaches template %ld (%s)\n",
                   static_cast<long>(t - all.first), t->name);
      failures++;
      continue;
    }
    for (const form *f : found->second) {
      std::printf("# template %ld\n\t.section .t%d,\"ax\",@progbits\n%s\n",
                  static_cast<long>(t - all.first), ++section, f->text.c_str());
    }
  }
  return failures ? 1 : 0;
}
