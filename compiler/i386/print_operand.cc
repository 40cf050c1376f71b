// Operands and addresses as AT&T assembler text: "%" before registers, "$"
// before immediate values, memory as displacement(base,index,scale), and the
// relocation suffixes of position-independent code.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"
#include "compiler/i386/i386_output.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"
#include "compiler/core/flow.h"

namespace compiler {

namespace {

// The constant-pool mark and the local mark of a symbol reference.
bool constant_pool_symbol_p(rtx x) { return rtx_flag(x, RTX_U_FLAG); }
bool local_symbol_p(rtx x) { return rtx_flag(x, RTX_V_FLAG); }

// Registers 0 to 7, the argument pointer, or a pseudo allocated to one of 0 to 7.
bool base_register_p(rtx x) {
  if (GET_CODE(x) != REG) return false;
  int regno = REGNO(x);
  if (regno < 8 || regno == ARG_POINTER_REGNUM) return true;
  if (regno >= FIRST_PSEUDO_REGISTER && reg_renumber) {
    int hard = reg_renumber[regno];
    return hard >= 0 && hard < 8;
  }
  return false;
}

// An operand the insn's constraints should have excluded: an error on an
// asm statement, otherwise an internal error that prints the insn.
void operand_fault(const char *what) {
  if (this_is_asm_operands) {
    output_operand_lossage(what);
    return;
  }
  std::string message = std::string("internal error--") + what + ":";
  fatal_insn(message.c_str(), final_insn);
}

// The width of a register's name under an operand code: 0 the high byte,
// 1 the low byte, 2 the 16-bit name, 3 the 32-bit name with the stack top
// as st(0), otherwise the byte size of the register's mode.
int reg_name_width(rtx x, int code) {
  switch (code) {
    case 'w': return 2;
    case 'b': return 1;
    case 'k': return 4;
    case 'y': return 3;
    case 'h': return 0;
    default: return GET_MODE_SIZE(GET_MODE(x));
  }
}

// "%" and a hard register's name at each width 0 to 4 (widths 8 and 12 write
// the name of width 4), built once from the register name tables; the
// texts are padded for output_padded.
struct reg_name_text {
  char text[16];
  int length;
};
struct reg_name_table {
  reg_name_text names[5][FIRST_PSEUDO_REGISTER];
};

reg_name_text make_reg_text(const char *prefix, const char *name) {
  reg_name_text t{};
  t.length = std::snprintf(t.text, sizeof t.text, "%%%s%s", prefix, name);
  return t;
}

reg_name_table build_reg_texts() {
  reg_name_table table{};
  for (int regno = 0; regno < FIRST_PSEUDO_REGISTER; regno++) {
    bool stack_reg = regno >= FIRST_STACK_REG && regno <= LAST_STACK_REG;
    if (regno < 4) table.names[0][regno] = make_reg_text("", qi_high_reg_name[regno]);
    if (regno < 8) table.names[1][regno] = make_reg_text("", qi_reg_name[regno]);
    table.names[2][regno] = make_reg_text("", hi_reg_name[regno]);
    table.names[4][regno] = make_reg_text(stack_reg ? "" : "e", hi_reg_name[regno]);
    table.names[3][regno] = regno == FIRST_STACK_REG ? make_reg_text("", "st(0)") : table.names[4][regno];
  }
  return table;
}

// The name tables are constants, so this is built before anything runs.
const reg_name_table reg_texts = build_reg_texts();

// print_reg for the registers and widths that have no name in the table:
// the argument pointer, missing byte names, pseudo registers, odd widths.
[[gnu::noinline]] void print_reg_unnamed(FILE *file, unsigned regno, int width) {
  if (regno == ARG_POINTER_REGNUM) operand_fault("the argument pointer as an operand");
  if (width == 0 && regno >= 4) {
    putc_unlocked('%', file);
    operand_fault("register without a high byte");
    return;
  }
  if (width == 1 && regno >= 8) {
    putc_unlocked('%', file);
    operand_fault("register without a low byte");
    return;
  }
  if (regno >= FIRST_PSEUDO_REGISTER || width < 0 || width > 4) {
    // No name at this width; a pseudo register (a fault of the passes
    // before this one) has none either.
    putc_unlocked('%', file);
    return;
  }
  const reg_name_text &name = reg_texts.names[width][regno];
  output_padded(file, name.text, name.length);
}

// "%" and the register's name at the width that the code chooses.  Only
// ax, dx, cx and bx have a high byte, and only registers 0 to 7 a low one.
[[gnu::always_inline]] inline void print_reg(FILE *file, rtx x, int code) {
  unsigned regno = REGNO(x);
  int width = reg_name_width(x, code);
  if (width == 8 || width == 12) width = 4;
  if (regno < ARG_POINTER_REGNUM && width >= 0 && width <= 4) {
    const reg_name_text &name = reg_texts.names[width][regno];
    if (name.length > 0) {
      output_padded(file, name.text, name.length);
      return;
    }
  }
  print_reg_unnamed(file, regno, width);
}

void write_const(FILE *file, rtx x, int code) {
  if (flag_pic)
    output_pic_addr_const(file, x, code);
  else
    output_addr_const(file, x);
}

const char *jump_mnemonic(rtx x) {
  switch (GET_CODE(x)) {
    case NE: return "jne";
    case EQ: return "je";
    case GE: return "jns";
    case LT: return "js";
    case GEU: return "jmp";
    case GTU: return "jne";
    case LEU: return "je";
    case LTU: return "#branch never";
    default:
      operand_fault("no jump for this comparison in `%J'");
      return "";
  }
}

const char *size_suffix(rtx x) {
  if (GET_CODE(x) == REG && REGNO(x) >= FIRST_STACK_REG && REGNO(x) <= LAST_STACK_REG) return "";
  machine_mode mode = GET_MODE(x);
  switch (GET_MODE_SIZE(mode)) {
    case 1: return "b";
    case 2: return "w";
    case 4: return mode == SFmode ? "s" : "l";
    case 8: return GET_MODE_CLASS(mode) == MCLASS_INT ? "ll" : "l";
    case 12: return "t";
    default: return "";
  }
}

}  // namespace

namespace {

void invalid_operand_code(int code) {
  char message[40];
  std::snprintf(message, sizeof message, "invalid operand code `%c'", code);
  output_operand_lossage(message);
}

// A floating constant of SFmode, DFmode or XFmode; false for other modes.
bool print_float_constant(FILE *file, rtx x) {
  if (GET_MODE(x) == SFmode) {
    std::fprintf(file, "$0x%x", static_cast<unsigned>(etarsingle(CONST_DOUBLE_REAL(x))));
    return true;
  }
  if (GET_MODE(x) == DFmode || GET_MODE(x) == XFmode) {
    char buf[64];
    ereal_to_decimal(CONST_DOUBLE_REAL(x), buf);
    output_text(file, buf);
    return true;
  }
  return false;
}

}  // namespace

// Writes the operand X to FILE as the assembler wants it under the operand
// code CODE of the template: a register by its name in the size the code
// asks (b, h, w, k, y), memory by its address, a constant with `$' unless
// the code is P, a floating constant (a float as its bits in hex, a double
// in decimal); the codes L, W, B, S, T,
// Q, z and J write a size suffix or a jump mnemonic instead, and `*' an
// indirect-jump star.  An unknown code is reported.
void print_operand(FILE *file, rtx x, int code) {
  switch (code) {
    case 0:
    case 'b':
    case 'h':
    case 'w':
    case 'k':
    case 'y':
    case 'P':
      break;
    case '*': putc_unlocked('*', file); return;
    case 'L':
    case 'Q': putc_unlocked('l', file); return;
    case 'W': putc_unlocked('w', file); return;
    case 'B': putc_unlocked('b', file); return;
    case 'S': putc_unlocked('s', file); return;
    case 'T': putc_unlocked('t', file); return;
    case 'z': output_text(file, size_suffix(x)); return;
    case 'J': output_text(file, jump_mnemonic(x)); return;
    default: invalid_operand_code(code); break;
  }
  if (!x) return;

  switch (GET_CODE(x)) {
    case REG:
      print_reg(file, x, code);
      return;
    case MEM: {
      rtx addr = XEXP(x, 0);
      if (CONSTANT_ADDRESS_P(addr))
        write_const(file, addr, code);
      else
        output_address(addr);
      return;
    }
    case CONST_DOUBLE:
      if (print_float_constant(file, x)) return;
      break;
    default:
      break;
  }
  if (code != 'P') {
    rtx_code c = GET_CODE(x);
    if (c == CONST_INT || c == CONST_DOUBLE || c == CONST || c == LABEL_REF || c == SYMBOL_REF)
      putc_unlocked('$', file);
  }
  write_const(file, x, code);
}

// Writes the memory address ADDR to FILE in the assembler's form
// disp(base,index,scale): a register, a base plus displacement, any sum of a
// base, a scaled index and a constant (the stack pointer never as the
// index), a scaled index alone, or a constant (through the PIC writer under
// -fpic).  An address of more parts than the form holds is reported.
void print_operand_address(FILE *file, rtx addr) {
  switch (GET_CODE(addr)) {
    case REG:
      putc_unlocked('(', file);
      print_reg(file, addr, 'k');
      putc_unlocked(')', file);
      return;
    case PLUS: {
      // The commonest address, a base register and an integer displacement,
      // written as the general steps below write it.
      if (!flag_pic && GET_CODE(XEXP(addr, 1)) == CONST_INT && base_register_p(XEXP(addr, 0))) {
        output_decimal(file, INTVAL(XEXP(addr, 1)));
        putc_unlocked('(', file);
        print_reg(file, XEXP(addr, 0), 'k');
        putc_unlocked(')', file);
        return;
      }
      rtx disp = nullptr;
      rtx rest;
      if (CONSTANT_ADDRESS_P(XEXP(addr, 0))) {
        disp = XEXP(addr, 0);
        rest = XEXP(addr, 1);
      } else if (CONSTANT_ADDRESS_P(XEXP(addr, 1))) {
        disp = XEXP(addr, 1);
        rest = XEXP(addr, 0);
      } else {
        rest = addr;
      }
      rtx term1 = nullptr;
      rtx term2 = nullptr;
      if (GET_CODE(rest) == PLUS) {
        rtx a = XEXP(rest, 0);
        rtx b = XEXP(rest, 1);
        if (GET_CODE(a) == MULT) {
          term1 = a;
          rest = b;
        } else if (GET_CODE(b) == MULT) {
          term1 = b;
          rest = a;
        } else if (GET_CODE(a) == REG) {
          term1 = a;
          rest = b;
        } else if (GET_CODE(b) == REG) {
          term1 = b;
          rest = a;
        }
      }
      if (GET_CODE(rest) == REG || GET_CODE(rest) == MULT) {
        if (!term1)
          term1 = rest;
        else
          term2 = rest;
        rest = nullptr;
      }
      if (disp && rest) operand_fault("unprintable address");

      rtx base = nullptr;
      rtx index = nullptr;
      if (term1 && (GET_CODE(term1) == MULT || (term2 && base_register_p(term2)))) {
        base = term2;
        index = term1;
      } else if (term1 && base_register_p(term1)) {
        base = term1;
        index = term2;
      }

      if (disp) {
        if (flag_pic)
          output_pic_addr_const(file, disp, 0);
        else if (GET_CODE(disp) == LABEL_REF)
          output_asm_label(disp);
        else if (GET_CODE(disp) == CONST_INT)
          output_decimal(file, INTVAL(disp));
        else
          output_addr_const(file, disp);
      }
      int scale = 1;
      if (index && GET_CODE(index) == MULT) {
        scale = INTVAL(XEXP(index, 1));
        index = XEXP(index, 0);
      }
      if (scale == 1 && index && GET_CODE(index) == REG && REGNO(index) == STACK_POINTER_REGNUM) {
        rtx t = base;
        base = index;
        index = t;
      }
      putc_unlocked('(', file);
      if (base) print_reg(file, base, 'k');
      if (index) {
        putc_unlocked(',', file);
        print_reg(file, index, 'k');
        if (scale != 1) {
          putc_unlocked(',', file);
          output_decimal(file, scale);
        }
      }
      putc_unlocked(')', file);
      return;
    }
    case MULT: {
      rtx factor = XEXP(addr, 0);
      rtx index = XEXP(addr, 1);
      if (GET_CODE(factor) != CONST_INT) {
        factor = XEXP(addr, 1);
        index = XEXP(addr, 0);
      }
      output_addr_const(file, const0_rtx);
      output_literal(file, "(,");
      print_reg(file, index, 'k');
      if (INTVAL(factor) != 1) {
        putc_unlocked(',', file);
        output_decimal(file, INTVAL(factor));
      }
      putc_unlocked(')', file);
      return;
    }
    case CONST_INT:
      if (INTVAL(addr) >= -32768 && INTVAL(addr) <= 32767) {
        output_decimal(file, INTVAL(addr));
        return;
      }
      [[fallthrough]];
    default:
      write_const(file, addr, 0);
      return;
  }
}

void output_pic_addr_const(FILE *file, rtx x, int code) {
  switch (GET_CODE(x)) {
    case CODE_LABEL:
      output_literal(file, ".L");
      output_decimal(file, CODE_LABEL_NUMBER(x));
      return;
    case SYMBOL_REF:
    case LABEL_REF:
      if (GET_CODE(x) == SYMBOL_REF)
        assemble_name(file, XSYMBOL(x));
      else
        assemble_code_label_ref(file, CODE_LABEL_NUMBER(XEXP(x, 0)));
      if (GET_CODE(x) == SYMBOL_REF && constant_pool_symbol_p(x))
        std::fprintf(file, "@GOTOFF(%%ebx)");
      else if (code == 'P')
        output_literal(file, "@PLT");
      else if (GET_CODE(x) == LABEL_REF || local_symbol_p(x))
        output_literal(file, "@GOTOFF");
      else
        output_literal(file, "@GOT");
      return;
    case CONST_INT:
      output_decimal(file, INTVAL(x));
      return;
    case CONST_DOUBLE:
      if (GET_MODE(x) == VOIDmode) {
        if (CONST_DOUBLE_HIGH(x) || CONST_DOUBLE_LOW(x) < 0)
          std::fprintf(file, "0x%x%08x", static_cast<unsigned>(CONST_DOUBLE_HIGH(x)),
                       static_cast<unsigned>(CONST_DOUBLE_LOW(x)));
        else
          output_decimal(file, CONST_DOUBLE_LOW(x));
      } else {
        output_operand_lossage("floating constant misused");
      }
      return;
    case CONST:
      output_pic_addr_const(file, XEXP(x, 0), code);
      return;
    case PC:
      if (!flag_pic) std::abort();
      putc_unlocked('.', file);
      return;
    case PLUS: {
      rtx a = XEXP(x, 0);
      rtx b = XEXP(x, 1);
      if (GET_CODE(a) == CONST_INT) {
        output_pic_addr_const(file, b, code);
        if (INTVAL(a) >= 0) putc_unlocked('+', file);
        output_pic_addr_const(file, a, code);
      } else {
        output_pic_addr_const(file, a, code);
        if (GET_CODE(b) != CONST_INT || INTVAL(b) >= 0) putc_unlocked('+', file);
        output_pic_addr_const(file, b, code);
      }
      return;
    }
    case MINUS:
      output_pic_addr_const(file, XEXP(x, 0), code);
      putc_unlocked('-', file);
      output_pic_addr_const(file, XEXP(x, 1), code);
      return;
    default:
      output_operand_lossage("invalid expression as operand");
      return;
  }
}

}  // namespace compiler
