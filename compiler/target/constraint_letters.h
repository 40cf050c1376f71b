// What each character of an operand constraint means, written once: the
// part it plays (modifier, matching digit, register class, memory, constant,
// address, general, anything), the register class it names, the form of
// memory it takes and the constant test it makes. The constraint checker,
// the register-class pass, local allocation, reload, the register-stack
// pass and the asm expander all read this table; each keeps only its own
// policy (what it does with a class, how it scores, which modifiers count).
#pragma once

#include <array>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"

namespace compiler {

// The part a character plays in a constraint string.
enum class constraint_role : unsigned char {
  register_class,  // r, the machine's class letters and every character not listed
  separator,       // , (ends the alternative)
  modifier,        // = + & % ? ! * #
  matching,        // 0 to 4: the same as the operand of that number
  address,         // p
  general,         // g: anything but a register, or a register of its class
  memory,          // m o V < >
  anything,        // X
  constant,        // E F G H i n s I to P
};

// What a modifier character says of its operand.
enum class constraint_modifier : unsigned char {
  none,
  output,        // =
  in_out,        // +
  earlyclobber,  // &
  commutative,   // %: with the next operand
  disparage,     // ?: a small penalty
  reject,        // !: a penalty that rules the alternative out if another one fits
  hide_next,     // *: the class pass passes over the next character
  skip_rest,     // #: the rest of the alternative is skipped
};

// The memory references a memory letter takes.
enum class memory_form : unsigned char {
  none,
  any,              // m (and the memory side of g)
  offsettable,      // o
  not_offsettable,  // V
  auto_dec,         // <: the address is a PRE_DEC or POST_DEC
  auto_inc,         // >: the address is a PRE_INC or POST_INC
};

// The constants a constant letter takes.
enum class constant_form : unsigned char {
  none,
  floating,        // E F: any CONST_DOUBLE
  float_80387,     // G: a CONST_DOUBLE the 80387 loads with one instruction
  never,           // H
  any,             // i (and the constant side of g)
  integer,         // n: a CONST_INT or a VOIDmode CONST_DOUBLE
  symbolic,        // s: a constant that is no integer
  integer_range,   // I to P: a CONST_INT within [low, high], compared unsigned
};

// One character of the constraint language.
struct constraint_letter {
  constraint_role role = constraint_role::register_class;
  constraint_modifier modifier = constraint_modifier::none;
  memory_form memory = memory_form::none;
  constant_form constant = constant_form::none;
  // The register class of a register letter or of g; NO_REGS otherwise.
  reg_class cls = NO_REGS;
  // The 80387 letters name their class only when the target has the
  // coprocessor or returns floating values in it.
  bool needs_80387 = false;
  // The value of a digit character (0 to 9; 5 to 9 are no matching
  // constraints of the language, but some passes read them), else -1.
  signed char digit = -1;
  // The range of an integer_range letter (empty for O and P).
  unsigned low = 1;
  unsigned high = 0;
};

// The table, one row per character value.
extern const std::array<constraint_letter, 256> constraint_letters;

// The row of the constraint letter c.
inline const constraint_letter &constraint_letter_of(char c) {
  return constraint_letters[static_cast<unsigned char>(c)];
}

// The register class a register letter or g names: GENERAL_REGS for r and
// g, the machine's class for its letters (the 80387 ones only with the
// coprocessor), NO_REGS for every other character.
inline reg_class constraint_class(const constraint_letter &l) {
  if (l.needs_80387 && (target_flags & (MASK_80387 | MASK_FLOAT_RETURNS)) == 0) return NO_REGS;
  return l.cls;
}
inline reg_class constraint_class(char c) { return constraint_class(constraint_letter_of(c)); }

// The machine's register-class letters of operand constraints ('a' .. 'u';
// NO_REGS for any other letter, 'r' and 'g' included: those are generic).
reg_class reg_class_from_letter(char c);

// The modifier that opens constraint string S (none for any other
// character), and whether S is an address (opens with p).
inline constraint_modifier leading_modifier(const char *s) { return constraint_letter_of(*s).modifier; }
inline bool address_constraint_p(const char *s) { return constraint_letter_of(*s).role == constraint_role::address; }

// Whether a constant suits one of the letters 'I' .. 'P'.
bool const_ok_for_letter(int value, char c);

// Whether VALUE lies in the range of the integer_range letter of row L
// (false for any other letter).
inline bool letter_range_holds(const constraint_letter &l, int value) {
  unsigned v = static_cast<unsigned>(value);
  return l.constant == constant_form::integer_range && v >= l.low && v <= l.high;
}

// Whether the letter of row L accepts the constant OP by its constant test
// (false for a letter without one).
inline bool constant_fits(const constraint_letter &l, rtx op) {
  switch (l.constant) {
    case constant_form::floating: return GET_CODE(op) == CONST_DOUBLE;
    case constant_form::float_80387: return GET_CODE(op) == CONST_DOUBLE && standard_80387_constant_p(op);
    case constant_form::any: return CONSTANT_P(op);
    case constant_form::integer:
      return GET_CODE(op) == CONST_INT || (GET_CODE(op) == CONST_DOUBLE && GET_MODE(op) == VOIDmode);
    case constant_form::symbolic:
      return CONSTANT_P(op) && GET_CODE(op) != CONST_INT && !(GET_CODE(op) == CONST_DOUBLE && GET_MODE(op) == VOIDmode);
    case constant_form::integer_range: return GET_CODE(op) == CONST_INT && letter_range_holds(l, INTVAL(op));
    case constant_form::never:
    case constant_form::none: return false;
  }
  return false;
}

// Whether a reference of memory form F (auto_dec or auto_inc) takes OP: a
// MEM whose address steps down, or up, before or after the access.
inline bool auto_address_fits(memory_form f, rtx op) {
  if (GET_CODE(op) != MEM) return false;
  rtx_code a = GET_CODE(XEXP(op, 0));
  if (f == memory_form::auto_dec) return a == PRE_DEC || a == POST_DEC;
  return f == memory_form::auto_inc && (a == PRE_INC || a == POST_INC);
}

// The operand as the checker and the register-stack pass hold it against
// the letters: the inside of a SUBREG, with the SUBREG's word as the
// register offset when the inside is a hard register (else offset 0).
inline rtx letter_operand(rtx op, int &offset) {
  offset = 0;
  if (GET_CODE(op) != SUBREG) return op;
  if (GET_CODE(SUBREG_REG(op)) == REG && REGNO(SUBREG_REG(op)) < FIRST_PSEUDO_REGISTER) offset = SUBREG_WORD(op);
  return SUBREG_REG(op);
}

// Whether the letter lets the operand live in a register: r, g, p, the
// class letters and every character the language does not list.
inline bool letter_allows_register(const constraint_letter &l) {
  return l.role == constraint_role::register_class || l.role == constraint_role::general ||
         l.role == constraint_role::address;
}

}  // namespace compiler
