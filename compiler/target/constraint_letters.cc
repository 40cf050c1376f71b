// The constraint language of the i386 description, one row per character:
// every character not listed here is a register letter of class NO_REGS.
#include "compiler/target/constraint_letters.h"

namespace compiler {

namespace {

using role = constraint_role;
using modifier = constraint_modifier;

// Expands a sparse list of characters into a table of 256 rows while compiling, so that a lookup
// is a single index with no search. Small helper functions build the listed rows, build_letters
// lays them over default rows and then adds the digits, and the two functions at the end answer
// from the finished table. A character without a row keeps the defaults of constraint_letter: the
// register_class role with NO_REGS.
struct letter_row {
  char c;
  constraint_letter letter;
};

constexpr constraint_letter role_of(role r) { return {.role = r}; }
constexpr constraint_letter modifier_of(modifier m) { return {.role = role::modifier, .modifier = m}; }
constexpr constraint_letter memory_of(memory_form f) { return {.role = role::memory, .memory = f}; }
constexpr constraint_letter constant_of(constant_form f) { return {.role = role::constant, .constant = f}; }
// Both bounds are inclusive, and a low above the high gives an empty range: range_of(1, 0), used
// for O and P, accepts no value.
constexpr constraint_letter range_of(unsigned low, unsigned high) {
  return {.role = role::constant, .constant = constant_form::integer_range, .low = low, .high = high};
}
// The table is fixed before the target switches are known, so needs_80387 only records the
// condition; constraint_class tests target_flags at each lookup.
constexpr constraint_letter class_of(reg_class cls, bool needs_80387 = false) {
  return {.role = role::register_class, .cls = cls, .needs_80387 = needs_80387};
}

constexpr letter_row letter_rows[] = {
    {',', role_of(role::separator)},
    {'=', modifier_of(modifier::output)},
    {'+', modifier_of(modifier::in_out)},
    {'&', modifier_of(modifier::earlyclobber)},
    {'%', modifier_of(modifier::commutative)},
    {'?', modifier_of(modifier::disparage)},
    {'!', modifier_of(modifier::reject)},
    {'*', modifier_of(modifier::hide_next)},
    {'#', modifier_of(modifier::skip_rest)},
    {'p', role_of(role::address)},
    {'g', {.role = role::general, .memory = memory_form::any, .constant = constant_form::any, .cls = GENERAL_REGS}},
    {'r', class_of(GENERAL_REGS)},
    {'m', memory_of(memory_form::any)},
    {'o', memory_of(memory_form::offsettable)},
    {'V', memory_of(memory_form::not_offsettable)},
    {'<', memory_of(memory_form::auto_dec)},
    {'>', memory_of(memory_form::auto_inc)},
    {'X', role_of(role::anything)},
    {'E', constant_of(constant_form::floating)},
    {'F', constant_of(constant_form::floating)},
    {'G', constant_of(constant_form::float_80387)},
    {'H', constant_of(constant_form::never)},
    {'i', constant_of(constant_form::any)},
    {'n', constant_of(constant_form::integer)},
    {'s', constant_of(constant_form::symbolic)},
    {'I', range_of(0, 31)},
    {'J', range_of(0, 63)},
    {'K', range_of(0xff, 0xff)},
    {'L', range_of(0xffff, 0xffff)},
    {'M', range_of(0, 3)},
    {'N', range_of(0, 255)},
    {'O', range_of(1, 0)},
    {'P', range_of(1, 0)},
    {'q', class_of(Q_REGS)},
    {'a', class_of(AREG)},
    {'b', class_of(BREG)},
    {'c', class_of(CREG)},
    {'d', class_of(DREG)},
    {'A', class_of(AD_REGS)},
    {'S', class_of(SIREG)},
    {'D', class_of(DIREG)},
    {'f', class_of(FLOAT_REGS, true)},
    {'t', class_of(FP_TOP_REG, true)},
    {'u', class_of(FP_SECOND_REG, true)},
};

// The digits carry their value; 0 to 4 are matching constraints, 5 to 9
// register letters of no class.
constexpr std::array<constraint_letter, 256> build_letters() {
  std::array<constraint_letter, 256> t{};
  // Without the cast, a character above 127 would give a negative index where char is signed.
  for (const letter_row &row : letter_rows) t[static_cast<unsigned char>(row.c)] = row.letter;
  for (int d = 0; d <= 9; d++) {
    // The digits have no row in letter_rows, so the default row is changed in place: '3' becomes
    // matching with digit 3, while '7' stays register_class with NO_REGS and digit 7.
    constraint_letter &l = t['0' + d];
    if (d <= 4) l.role = role::matching;
    l.digit = static_cast<signed char>(d);
  }
  return t;
}

}  // namespace

constinit const std::array<constraint_letter, 256> constraint_letters = build_letters();

// The row of r has the same role as the class letters, so it must be excluded by its character; g
// already fails the role test.
reg_class reg_class_from_letter(char c) {
  const constraint_letter &l = constraint_letter_of(c);
  return l.role == role::register_class && c != 'r' ? constraint_class(l) : NO_REGS;
}

// The comparison is unsigned, so -1 becomes a huge value and fails I (0 to 31).
bool const_ok_for_letter(int value, char c) { return letter_range_holds(constraint_letter_of(c), value); }

}  // namespace compiler
