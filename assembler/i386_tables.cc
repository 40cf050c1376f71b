// The i386 opcode template table in the order of its mnemonics, given as
// shapes (operand count, modifiers, operand types) and per mnemonic its
// templates as shape:opcode[/extension]; i386_begin expands it once into
// the template array and hashes mnemonics, registers and prefixes.
#include "assembler/i386_tables.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "assembler/as.h"

namespace assembler {

namespace {
struct shape {
  uint32_t operands, modifier, types[3];
  bool extension;
};
}  // namespace

static const shape shapes[84] = {
    {},
    /*S1*/ {2, W_BIT | D_BIT | NO_MODRM, {D32, ACC, 0}, false},
    /*S2*/ {2, W_BIT | D_BIT | MODRM, {REG, REG | MEM, 0}, false},
    /*S3*/ {2, SHORT_REG_W, {IMM, REG, 0}, false},
    /*S4*/ {2, W_BIT | MODRM, {IMM, REG | MEM, 0}, false},
    /*S5*/ {2, D_BIT | MODRM, {SEG2 | SEG3, MEM | R16, 0}, false},
    /*S6*/ {2, D_BIT | MODRM, {CTRL, R32, 0}, false},
    /*S7*/ {2, D_BIT | MODRM, {DBG, R32, 0}, false},
    /*S8*/ {2, D_BIT | MODRM, {TST, R32, 0}, false},
    /*S9*/ {2, MODRM | REVERSE_REGS | SUFFIX_L, {MEM | R8, R32, 0}, false},
    /*S10*/ {2, MODRM | REVERSE_REGS | SUFFIX_W, {MEM | R8, R16, 0}, false},
    /*S11*/ {2, MODRM | REVERSE_REGS, {MEM | R16, R32, 0}, false},
    /*S12*/ {2, MODRM | REVERSE_REGS, {MEM | R8, WREG, 0}, false},
    /*S13*/ {1, SHORT_REG, {WREG, 0, 0}, false},
    /*S14*/ {1, MODRM, {WREG | WMEM, 0, 0}, true},
    /*S15*/ {1, NO_MODRM, {I8S, 0, 0}, false},
    /*S16*/ {1, NO_MODRM, {I16 | I32, 0, 0}, false},
    /*S17*/ {1, SEG2_SHORT, {SEG2, 0, 0}, false},
    /*S18*/ {1, SEG3_SHORT, {SEG3, 0, 0}, false},
    /*S19*/ {0, NO_MODRM, {0, 0, 0}, false},
    /*S20*/ {2, SHORT_REG, {WREG, ACC, 0}, false},
    /*S21*/ {2, SHORT_REG, {ACC, WREG, 0}, false},
    /*S22*/ {2, W_BIT | MODRM, {REG, REG | MEM, 0}, false},
    /*S23*/ {2, W_BIT | MODRM, {REG | MEM, REG, 0}, false},
    /*S24*/ {2, W_BIT | NO_MODRM, {I8, ACC, 0}, false},
    /*S25*/ {2, W_BIT | NO_MODRM, {PORT, ACC, 0}, false},
    /*S26*/ {1, W_BIT | NO_MODRM, {I8, 0, 0}, false},
    /*S27*/ {1, W_BIT | NO_MODRM, {PORT, 0, 0}, false},
    /*S28*/ {2, W_BIT | NO_MODRM, {ACC, I8, 0}, false},
    /*S29*/ {2, W_BIT | NO_MODRM, {ACC, PORT, 0}, false},
    /*S30*/ {2, MODRM, {WMEM, WREG, 0}, false},
    /*S31*/ {2, MODRM, {MEM, R32, 0}, false},
    /*S32*/ {0, NO_MODRM | SUFFIX_L, {0, 0, 0}, false},
    /*S33*/ {0, NO_MODRM | SUFFIX_W, {0, 0, 0}, false},
    /*S34*/ {2, MODRM, {I8S, WREG | WMEM, 0}, true},
    /*S35*/ {2, W_BIT | NO_MODRM, {IMM, ACC, 0}, false},
    /*S36*/ {2, W_BIT | MODRM, {IMM, REG | MEM, 0}, true},
    /*S37*/ {1, W_BIT | MODRM, {REG | MEM, 0, 0}, true},
    /*S38*/ {2, MODRM | REVERSE_REGS, {MEM | WREG, WREG, 0}, false},
    /*S39*/ {3, MODRM | REVERSE_REGS, {I8S, MEM | WREG, WREG}, false},
    /*S40*/ {3, MODRM | REVERSE_REGS, {I16 | I32, MEM | WREG, WREG}, false},
    /*S41*/ {2, MODRM | IMUL_DUP, {I8S, WREG, 0}, false},
    /*S42*/ {2, MODRM | IMUL_DUP, {I16 | I32, WREG, 0}, false},
    /*S43*/ {2, W_BIT | MODRM, {REG | MEM, ACC, 0}, true},
    /*S44*/ {2, W_BIT | MODRM, {I1, REG | MEM, 0}, true},
    /*S45*/ {2, W_BIT | MODRM, {I8, REG | MEM, 0}, true},
    /*S46*/ {2, W_BIT | MODRM, {COUNT, REG | MEM, 0}, true},
    /*S47*/ {3, MODRM, {I8, WREG, MEM | WREG}, false},
    /*S48*/ {3, MODRM, {COUNT, WREG, MEM | WREG}, false},
    /*S49*/ {2, MODRM, {WREG, MEM | WREG, 0}, false},
    /*S50*/ {1, JUMP_DWORD, {D32, 0, 0}, false},
    /*S51*/ {1, MODRM | SUFFIX_L, {REG | MEM | ABSJ, 0, 0}, true},
    /*S52*/ {1, MODRM | SUFFIX_W, {REG | MEM | ABSJ, 0, 0}, true},
    /*S53*/ {2, FAR_JUMP, {I16, I32, 0}, false},
    /*S54*/ {1, MODRM | SUFFIX_L, {MEM, 0, 0}, true},
    /*S55*/ {1, MODRM | SUFFIX_W, {MEM, 0, 0}, true},
    /*S56*/ {1, REL_JUMP, {D8 | D16 | D32, 0, 0}, false},
    /*S57*/ {1, MODRM, {MEM | R32 | ABSJ, 0, 0}, true},
    /*S58*/ {1, NO_MODRM | SUFFIX_L, {I16, 0, 0}, false},
    /*S59*/ {1, NO_MODRM | SUFFIX_W, {I16, 0, 0}, false},
    /*S60*/ {2, NO_MODRM | SUFFIX_L, {I16, I8, 0}, false},
    /*S61*/ {2, NO_MODRM | SUFFIX_W, {I16, I8, 0}, false},
    /*S62*/ {1, JUMP_BYTE | SUFFIX_W, {D8 | D16 | D32, 0, 0}, false},
    /*S63*/ {1, JUMP_BYTE | SUFFIX_L, {D8 | D16 | D32, 0, 0}, false},
    /*S64*/ {1, JUMP_BYTE, {D8 | D16 | D32, 0, 0}, false},
    /*S65*/ {1, MODRM, {MEM | R8, 0, 0}, true},
    /*S66*/ {0, W_BIT | NO_MODRM, {0, 0, 0}, false},
    /*S67*/ {2, MODRM | REVERSE_REGS, {REG | MEM, REG, 0}, false},
    /*S68*/ {2, MODRM, {REG, REG | MEM, 0}, false},
    /*S69*/ {2, MODRM, {I8, REG | MEM, 0}, true},
    /*S70*/ {1, NO_MODRM, {I8, 0, 0}, false},
    /*S71*/ {2, MODRM | SUFFIX_L, {R32, MEM, 0}, false},
    /*S72*/ {2, MODRM | SUFFIX_W, {R16, MEM, 0}, false},
    /*S73*/ {2, MODRM, {R16, MEM | R16, 0}, false},
    /*S74*/ {1, MODRM, {MEM, 0, 0}, true},
    /*S75*/ {1, MODRM, {MEM | WREG, 0, 0}, true},
    /*S76*/ {1, MODRM, {MEM | R16, 0, 0}, true},
    /*S77*/ {1, SHORT_REG, {FREG, 0, 0}, false},
    /*S78*/ {2, SHORT_REG | FLOAT_D, {FREG, FACC, 0}, false},
    /*S79*/ {2, SHORT_REG, {FREG, FACC, 0}, false},
    /*S80*/ {2, SHORT_REG, {FACC, FREG, 0}, false},
    /*S81*/ {1, NO_MODRM, {ACC, 0, 0}, false},
    /*S82*/ {1, SHORT_REG, {R32, 0, 0}, false},
    /*S83*/ {2, MODRM | REVERSE_REGS, {WREG | WMEM, WREG, 0}, false},
};

// Each mnemonic followed by its templates, in table order.
static const char *const template_text =
    "mov S1:a0 S2:88 S3:b0 S4:c6 S5:8c S6:f20 S7:f21 S8:f24; movsbl S9:fbe; movsbw S10:fbe; "
    "movswl S11:fbf; movzb S12:fb6; movzwl S11:fb7; push S13:50 S14:ff/6 S15:6a S16:68 S17:6 "
    "S18:fa0; pusha S19:60; pop S13:58 S14:8f/0 S17:7 S18:fa1; popa S19:61; xchg S20:90 S21:90 "
    "S22:86 S23:86; in S24:e4 S25:ec S26:e4 S27:ec; out S28:e6 S29:ee S26:e6 S27:ee; lea S30:8d; "
    "lds S31:c5; les S31:c4; lfs S31:fb4; lgs S31:fb5; lss S31:fb2; clc S19:f8; cld S19:fc; "
    "cli S19:fa; clts S19:f06; cmc S19:f5; lahf S19:9f; sahf S19:9e; pushfl S32:9c; popfl S32:9d; "
    "pushfw S33:9c; popfw S33:9d; pushf S19:9c; popf S19:9d; stc S19:f9; std S19:fd; sti S19:fb; "
    "add S2:0 S34:83/0 S35:4 S36:80/0; inc S13:40 S37:fe/0; sub S2:28 S34:83/5 S35:2c S36:80/5; "
    "dec S13:48 S37:fe/1; sbb S2:18 S34:83/3 S35:1c S36:80/3; cmp S2:38 S34:83/7 S35:3c S36:80/7; "
    "test S23:84 S22:84 S35:a8 S36:f6/0; and S2:20 S34:83/4 S35:24 S36:80/4; or S2:8 S34:83/1 "
    "S35:c S36:80/1; xor S2:30 S34:83/6 S35:34 S36:80/6; adc S2:10 S34:83/2 S35:14 S36:80/2; "
    "neg S37:f6/3; not S37:f6/2; aaa S19:37; aas S19:3f; daa S19:27; das S19:2f; aad S19:d50a; "
    "aam S19:d40a; cbw S33:98; cwd S33:99; cwde S32:98; cdq S32:99; cbtw S33:98; cwtl S32:98; "
    "cwtd S33:99; cltd S32:99; mul S37:f6/4; imul S37:f6/5 S38:faf S39:6b S40:69 S41:6b S42:69; "
    "div S37:f6/6 S43:f6/6; idiv S37:f6/7 S43:f6/7; rol S44:d0/0 S45:c0/0 S46:d2/0 S37:d0/0; "
    "ror S44:d0/1 S45:c0/1 S46:d2/1 S37:d0/1; rcl S44:d0/2 S45:c0/2 S46:d2/2 S37:d0/2; "
    "rcr S44:d0/3 S45:c0/3 S46:d2/3 S37:d0/3; sal S44:d0/4 S45:c0/4 S46:d2/4 S37:d0/4; "
    "shl S44:d0/4 S45:c0/4 S46:d2/4 S37:d0/4; shld S47:fa4 S48:fa5 S49:fa5; "
    "shr S44:d0/5 S45:c0/5 S46:d2/5 S37:d0/5; shrd S47:fac S48:fad S49:fad; "
    "sar S44:d0/7 S45:c0/7 S46:d2/7 S37:d0/7; call S50:e8 S51:ff/2; callw S52:ff/2; "
    "lcall S53:9a S54:ff/3; lcallw S55:ff/3; jmp S56:eb S57:ff/4; ljmp S53:ea S54:ff/5; "
    "ret S32:c3 S58:c2; retw S33:c3 S59:c2; lret S32:cb S58:ca; lretw S33:cb S59:ca; enter S60:c8; "
    "leave S32:c9; enterw S61:c8; leavew S33:c9; jo S56:70; jno S56:71; jb S56:72; jc S56:72; "
    "jnae S56:72; jnb S56:73; jnc S56:73; jae S56:73; je S56:74; jz S56:74; jne S56:75; jnz S56:75; "
    "jbe S56:76; jna S56:76; jnbe S56:77; ja S56:77; js S56:78; jns S56:79; jp S56:7a; jpe S56:7a; "
    "jnp S56:7b; jpo S56:7b; jl S56:7c; jnge S56:7c; jnl S56:7d; jge S56:7d; jle S56:7e; jng S56:7e; "
    "jnle S56:7f; jg S56:7f; jcxz S62:e3; jecxz S63:e3; loop S64:e2; loopz S64:e1; loope S64:e1; "
    "loopnz S64:e0; loopne S64:e0; seto S65:f90/0; setno S65:f91/0; setb S65:f92/0; setc S65:f92/0; "
    "setnae S65:f92/0; setnb S65:f93/0; setnc S65:f93/0; setae S65:f93/0; sete S65:f94/0; "
    "setz S65:f94/0; setne S65:f95/0; setnz S65:f95/0; setbe S65:f96/0; setna S65:f96/0; "
    "setnbe S65:f97/0; seta S65:f97/0; sets S65:f98/0; setns S65:f99/0; setp S65:f9a/0; "
    "setpe S65:f9a/0; setnp S65:f9b/0; setpo S65:f9b/0; setl S65:f9c/0; setnge S65:f9c/0; "
    "setnl S65:f9d/0; setge S65:f9d/0; setle S65:f9e/0; setng S65:f9e/0; setnle S65:f9f/0; "
    "setg S65:f9f/0; cmps S66:a6; scmp S66:a6; ins S66:6c; outs S66:6e; lods S66:ac; slod S66:ac; "
    "movs S66:a4; smov S66:a4; scas S66:ae; ssca S66:ae; stos S66:aa; ssto S66:aa; xlat S19:d7; "
    "bsf S67:fbc; bsr S67:fbd; bt S68:fa3 S69:fba/4; btc S68:fbb S69:fba/7; btr S68:fb3 S69:fba/6; "
    "bts S68:fab S69:fba/5; int S70:cd; int3 S19:cc; into S19:ce; iret S32:cf; iretw S33:cf; "
    "rsm S19:faa; boundl S71:62; boundw S72:62; hlt S19:f4; wait S19:9b; nop S19:90; arpl S73:63; "
    "lar S38:f02; lgdt S74:f01/2; lidt S74:f01/3; lldt S75:f00/2; lmsw S75:f01/6; lsl S38:f03; "
    "ltr S75:f00/3; sgdt S74:f01/0; sidt S74:f01/1; sldt S75:f00/0; smsw S75:f01/4; str S76:f00/1; "
    "verr S75:f00/4; verw S75:f00/5; fld S77:d9c0; flds S74:d9/0; fldl S74:dd/0 S77:d9c0; "
    "fild S74:df/0; fildl S74:db/0; fildq S74:df/5; fildll S74:df/5; fldt S74:db/5; fbld S74:df/4; "
    "fst S77:ddd0; fsts S74:d9/2; fstl S74:dd/2 S77:ddd0; fist S74:df/2; fistl S74:db/2; "
    "fstp S77:ddd8; fstps S74:d9/3; fstpl S74:dd/3 S77:ddd8; fistp S74:df/3; fistpl S74:db/3; "
    "fistpq S74:df/7; fistpll S74:df/7; fstpt S74:db/7; fbstp S74:df/6; fxch S77:d9c8 S19:d9c9; "
    "fcom S77:d8d0; fcoms S74:d8/2; ficoml S74:da/2; fcoml S74:dc/2 S77:d8d0; ficoms S74:de/2; "
    "fcomp S77:d8d8; fcomps S74:d8/3; ficompl S74:da/3; fcompl S74:dc/3 S77:d8d8; ficomps S74:de/3; "
    "fcompp S19:ded9; fucom S77:dde0; fucomp S77:dde8; fucompp S19:dae9; ftst S19:d9e4; "
    "fxam S19:d9e5; fld1 S19:d9e8; fldl2t S19:d9e9; fldl2e S19:d9ea; fldpi S19:d9eb; "
    "fldlg2 S19:d9ec; fldln2 S19:d9ed; fldz S19:d9ee; fadd S77:d8c0 S78:d8c0 S19:dcc1; "
    "faddp S77:dec0 S79:dec0 S80:dec0 S19:dec1; fadds S74:d8/0; fiaddl S74:da/0; faddl S74:dc/0; "
    "fiadds S74:de/0; fsub S77:d8e0 S79:d8e0 S80:dce0 S19:dce1; "
    "fsubp S77:dee0 S79:dee0 S80:dee0 S19:dee1; fsubs S74:d8/4; fisubl S74:da/4; fsubl S74:dc/4; "
    "fisubs S74:de/4; fsubr S77:d8e8 S79:d8e8 S80:dce8 S19:dce9; "
    "fsubrp S77:dee8 S79:dee8 S80:dee8 S19:dee9; fsubrs S74:d8/5; fisubrl S74:da/5; "
    "fsubrl S74:dc/5; fisubrs S74:de/5; fmul S77:d8c8 S78:d8c8 S19:dcc9; "
    "fmulp S77:dec8 S79:dec8 S80:dec8 S19:dec9; fmuls S74:d8/1; fimull S74:da/1; fmull S74:dc/1; "
    "fimuls S74:de/1; fdiv S77:d8f0 S79:d8f0 S80:dcf0 S19:dcf1; "
    "fdivp S77:def0 S79:def0 S80:def0 S19:def1; fdivs S74:d8/6; fidivl S74:da/6; fdivl S74:dc/6; "
    "fidivs S74:de/6; fdivr S77:d8f8 S79:d8f8 S80:dcf8 S19:dcf9; "
    "fdivrp S77:def8 S79:def8 S80:def8 S19:def9; fdivrs S74:d8/7; fidivrl S74:da/7; "
    "fdivrl S74:dc/7; fidivrs S74:de/7; f2xm1 S19:d9f0; fyl2x S19:d9f1; fptan S19:d9f2; "
    "fpatan S19:d9f3; fxtract S19:d9f4; fprem1 S19:d9f5; fdecstp S19:d9f6; fincstp S19:d9f7; "
    "fprem S19:d9f8; fyl2xp1 S19:d9f9; fsqrt S19:d9fa; fsincos S19:d9fb; frndint S19:d9fc; "
    "fscale S19:d9fd; fsin S19:d9fe; fcos S19:d9ff; fchs S19:d9e0; fabs S19:d9e1; fninit S19:dbe3; "
    "finit S19:9bdbe3; fldcw S74:d9/5; fnstcw S74:d9/7; fstcw S74:9bd9/7; "
    "fnstsw S81:dfe0 S74:dd/7 S19:dfe0; fstsw S81:9bdfe0 S74:9bdd/7 S19:9bdfe0; fnclex S19:dbe2; "
    "fclex S19:9bdbe2; fnstenv S74:d9/6; fstenv S74:9bd9/6; fldenv S74:d9/4; fnsave S74:dd/6; "
    "fsave S74:9bdd/6; frstor S74:dd/4; ffree S77:ddc0; ffreep S77:dfc0; fnop S19:d9d0; "
    "fwait S19:9b; aword S19:67; addr16 S19:67; word S19:66; data16 S19:66; lock S19:f0; "
    "cs S19:2e; ds S19:3e; es S19:26; fs S19:64; gs S19:65; ss S19:36; rep S19:f3; repe S19:f3; "
    "repz S19:f3; repne S19:f2; repnz S19:f2; bswap S82:fc8; xadd S2:fc0; cmpxchg S2:fb0; "
    "invd S19:f08; wbinvd S19:f09; invlpg S74:f01/7; cpuid S19:fa2; wrmsr S19:f30; rdtsc S19:f31; "
    "rdmsr S19:f32; cmpxchg8b S74:fc7/1; rdpmc S19:f33; cmovo S83:f40; cmovno S83:f41; "
    "cmovb S83:f42; cmovae S83:f43; cmove S83:f44; cmovne S83:f45; cmovbe S83:f46; cmova S83:f47; "
    "cmovs S83:f48; cmovns S83:f49; cmovp S83:f4a; cmovnp S83:f4b; cmovl S83:f4c; cmovge S83:f4d; "
    "cmovle S83:f4e; cmovg S83:f4f; fcmovb S79:dac0; fcmove S79:dac8; fcmovbe S79:dad0; "
    "fcmovu S79:dad8; fcmovnb S79:dbc0; fcmovne S79:dbc8; fcmovnbe S79:dbd0; fcmovnu S79:dbd8; "
    "fcomi S79:dbf0; fucomi S79:dbe8; fcomip S79:dff0; fucomip S79:dfe8;";

const register_entry register_table[] = {
    {"al", 0x2000001, 0}, {"cl", 0x20001, 1}, {"dl", 1, 2}, {"bl", 1, 3}, {"ah", 1, 4}, {"ch", 1, 5},
    {"dh", 1, 6}, {"bh", 1, 7}, {"ax", 0x2000002, 0}, {"cx", 2, 1}, {"dx", 0x10002, 2}, {"bx", 2, 3},
    {"sp", 2, 4}, {"bp", 2, 5}, {"si", 2, 6}, {"di", 2, 7}, {"eax", 0x2000004, 0}, {"ecx", 4, 1},
    {"edx", 4, 2}, {"ebx", 4, 3}, {"esp", 4, 4}, {"ebp", 4, 5}, {"esi", 4, 6}, {"edi", 4, 7},
    {"es", 0x800000, 0}, {"cs", 0x800000, 1}, {"ss", 0x800000, 2}, {"ds", 0x800000, 3},
    {"fs", 0x1000000, 4}, {"gs", 0x1000000, 5}, {"cr0", 0x40000, 0}, {"cr2", 0x40000, 2},
    {"cr3", 0x40000, 3}, {"cr4", 0x40000, 4}, {"db0", 0x80000, 0}, {"db1", 0x80000, 1},
    {"db2", 0x80000, 2}, {"db3", 0x80000, 3}, {"db6", 0x80000, 6}, {"db7", 0x80000, 7},
    {"dr0", 0x80000, 0}, {"dr1", 0x80000, 1}, {"dr2", 0x80000, 2}, {"dr3", 0x80000, 3},
    {"dr6", 0x80000, 6}, {"dr7", 0x80000, 7}, {"tr3", 0x100000, 3}, {"tr4", 0x100000, 4},
    {"tr5", 0x100000, 5}, {"tr6", 0x100000, 6}, {"tr7", 0x100000, 7}, {"st(0)", 0x600000, 0},
    {"st", 0x600000, 0}, {"st(1)", 0x200000, 1}, {"st(2)", 0x200000, 2}, {"st(3)", 0x200000, 3},
    {"st(4)", 0x200000, 4}, {"st(5)", 0x200000, 5}, {"st(6)", 0x200000, 6}, {"st(7)", 0x200000, 7},
};
const int register_count = sizeof register_table / sizeof register_table[0];

const segment_entry segment_table[7] = {{"cs", 0x2e}, {"ds", 0x3e}, {"ss", 0x36}, {"es", 0x26},
                                        {"fs", 0x64}, {"gs", 0x65}, {nullptr, 0}};
#define CS (&segment_table[0])
#define DS (&segment_table[1])
#define SS (&segment_table[2])
#define ES (&segment_table[3])
#define FS (&segment_table[4])
#define GS (&segment_table[5])
#define NONE (&segment_table[6])
const segment_entry *const segment_by_register[6] = {ES, CS, SS, DS, FS, GS};
const segment_entry *const default_segment_rm[3][8] = {
    {DS, DS, DS, DS, NONE, DS, DS, DS},
    {DS, DS, DS, DS, NONE, SS, DS, DS},
    {DS, DS, DS, DS, NONE, SS, DS, DS},
};
const segment_entry *const default_segment_sib[3][8] = {
    {DS, DS, DS, DS, SS, DS, DS, DS},
    {DS, DS, DS, DS, SS, SS, DS, DS},
    {DS, DS, DS, DS, SS, SS, DS, DS},
};

const opcode_prefix prefix_table[] = {
    {"addr16", 0x67}, {"data16", 0x66}, {"lock", 0xf0}, {"wait", 0x9b}, {"cs", 0x2e},
    {"ds", 0x3e},     {"es", 0x26},     {"fs", 0x64},   {"gs", 0x65},   {"ss", 0x36},
    {"rep", 0xf3},    {"repe", 0xf3},   {"repz", 0xf3}, {"repne", 0xf2}, {"repnz", 0xf2},
};
const int prefix_count = sizeof prefix_table / sizeof prefix_table[0];

static hash_table *opcode_hash, *register_hash, *prefix_hash;
const register_entry *esp_register;
const register_entry *ebp_register;
static std::vector<opcode_template> templates;
unsigned char opcode_chars[256], register_chars[256], operand_chars[256], identifier_chars[256],
    space_chars[256], digit_chars[256];

static void build_templates() {
  std::vector<std::pair<std::string, std::pair<size_t, size_t>>> ranges;
  const char *p = template_text;
  while (*p) {
    while (*p == ' ') p++;
    if (!*p) break;
    const char *name_start = p;
    while (*p != ' ') p++;
    std::string name(name_start, p);
    size_t first = templates.size();
    while (*p == ' ') p++;
    while (*p == 'S') {
      char *end;
      int shape_number = strtol(p + 1, &end, 10);
      p = end + 1;  // ':'
      uint32_t opcode = strtoul(p, &end, 16);
      p = end;
      uint32_t extension = 0xff;
      if (*p == '/') {
        extension = strtoul(p + 1, &end, 16);
        p = end;
      }
      const shape &s = shapes[shape_number];
      opcode_template t{};
      t.operand_count = s.operands;
      t.base_opcode = opcode;
      t.extension_opcode = s.extension ? extension : 0xff;
      t.modifier = s.modifier;
      for (int k = 0; k < 3; k++) t.operand_types[k] = s.types[k];
      templates.push_back(t);
      while (*p == ' ') p++;
    }
    if (*p == ';') p++;
    ranges.push_back({name, {first, templates.size()}});
  }
  for (auto &r : ranges) {
    char *name = strdup(r.first.c_str());
    for (size_t k = r.second.first; k < r.second.second; k++) templates[k].name = name;
    auto *range = new template_range{&templates[r.second.first], templates.data() + r.second.second};
    const char *error = hash_table_insert(opcode_hash, name, range);
    if (error) report_fatal("Internal Error:  Can't hash %s: %s", name, error);
  }
}

void i386_begin() {
  opcode_hash = hash_table_create();
  register_hash = hash_table_create();
  prefix_hash = hash_table_create();
  templates.reserve(600);
  build_templates();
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
    if (upper) opcode_chars[c] = register_chars[c] = c + 32;
    if (lower || upper || digit) operand_chars[c] = identifier_chars[c] = c;
    if (digit || c == '-') digit_chars[c] = c;
  }
  opcode_chars[(unsigned char)'/'] = '/';
  register_chars[(unsigned char)'('] = '(';
  register_chars[(unsigned char)')'] = ')';
  for (const char *q = "%$-+(,)*._~/<>|&^!:[@]"; *q; q++) operand_chars[(unsigned char)*q] = *q;
  identifier_chars[(unsigned char)'_'] = '_';
  identifier_chars[(unsigned char)'.'] = '.';
  space_chars[(unsigned char)' '] = ' ';
  space_chars[(unsigned char)'\t'] = '\t';
  esp_register = lookup_register("esp");
  ebp_register = lookup_register("ebp");
  section_alignment_raise(text_section, 2);
  section_alignment_raise(data_section, 2);
  section_alignment_raise(bss_section, 2);
}

const template_range *lookup_mnemonic(const char *name) {
  return static_cast<const template_range *>(hash_table_find(opcode_hash, name));
}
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
