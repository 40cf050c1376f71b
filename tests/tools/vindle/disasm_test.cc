// The i386 decoder on single instructions: the text it prints (mnemonic
// column included) and the length it returns.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/dump/disasm/disasm.h"

namespace {

using dump::disasm_info;

// Print callback handed to the decoder, which may build one instruction from several calls, so
// each piece is appended and nothing is overwritten. The `stream` argument must be the
// `std::string` that `decode` stores in `info.stream`, because the cast back is unchecked.
int append_printf(void *stream, const char *format, ...) {
  char piece[512];
  va_list args;
  va_start(args, format);
  // `vsnprintf` returns the length the whole piece would have had. A piece over 511 characters is
  // therefore appended cut short, while the return value still counts all of it.
  int n = vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  static_cast<std::string *>(stream)->append(piece);
  return n;
}

struct decoded {
  std::string text;
  int length;
};

// Decodes the one instruction at the start of `bytes` as if it were loaded at `address`. Bytes
// after that instruction are allowed, and the returned length shows how many were used. A fresh
// string for each call keeps the text of one case out of the next.
decoded decode(const std::vector<unsigned char> &bytes, uint32_t address = 0) {
  std::string text;
  disasm_info info;
  info.print_func = append_printf;
  info.stream = &text;
  info.read_memory = dump::disasm_read_buffer;
  info.memory_error = dump::disasm_memory_error;
  info.print_address = dump::disasm_print_address;
  // The decoder gets a bare pointer into the caller's vector, so `bytes` has to stay alive and
  // unchanged until the call below returns.
  info.buffer = bytes.data();
  // The same address is given as the start of the buffer and as the instruction's address, so
  // decoding begins at `bytes[0]`. With different values the read would start elsewhere or out of
  // bounds.
  info.buffer_vma = address;
  info.buffer_length = static_cast<uint32_t>(bytes.size());
  int length = dump::i386_print_instruction(address, &info);
  return {text, length};
}

struct decode_case {
  std::vector<unsigned char> bytes;
  const char *text;
  int length;
};

// Texts are compared whole, so the blanks that pad a mnemonic without operands count. The expected
// length may be smaller than the row: 9b 90 is a one-byte `fwait`, and the 90 is left for the next
// instruction. Rows with relative jumps rely on the default address 0: e3 fe ends at 2 and jumps
// by -2, giving 0x0.
TEST(I386Decode, TextAndLength) {
  const decode_case cases[] = {
      {{0x90}, "nop    ", 1},
      {{0x66, 0x90}, "nop    ", 2},
      {{0x66, 0xb8, 0x34, 0x12}, "movw   $0x1234,%ax", 4},
      {{0xb8, 0x05, 0, 0, 0}, "movl   $0x5,%eax", 5},
      {{0xf3, 0xa5}, "repz movsl %ds:(%esi),%es:(%edi)", 2},
      {{0x67, 0x8b, 0x07}, "addr16 movl (bx),%eax", 3},
      {{0x8b, 0x45, 0xfc}, "movl   0xfffffffc(%ebp),%eax", 3},
      {{0x8b, 0x04, 0x24}, "movl   (%esp,1),%eax", 3},
      {{0x8b, 0x04, 0x8d, 0x00, 0x10, 0, 0}, "movl   0x1000(,%ecx,4),%eax", 7},
      {{0x8b, 0x44, 0x98, 0x10}, "movl   0x10(%eax,%ebx,4),%eax", 4},
      {{0x8b, 0x05, 0x78, 0x56, 0x34, 0x12}, "movl   0x12345678,%eax", 6},
      {{0x8b, 0x04, 0x25, 0x00, 0x20, 0, 0}, "movl   0x2000,%eax", 7},
      {{0x26, 0x8b, 0x00}, "movl   %es:(%eax),%eax", 3},
      {{0xc8, 0x10, 0x00, 0x00}, "enter  $0x10,$0x0", 4},
      {{0x83, 0xc0, 0xff}, "addl   $0xffffffff,%eax", 3},
      {{0x0f, 0x20, 0xc0}, "movl   %cr0,%eax", 3},
      {{0x0f, 0x22, 0xd8}, "movl   %eax,%cr3", 3},
      {{0xe3, 0xfe}, "jecxz  0x0", 2},
      {{0x67, 0xe3, 0xfd}, "addr16 jcxz 0x0", 3},
      {{0xea, 0x00, 0x10, 0x00, 0x00, 0x08, 0x00}, "ljmp   0x8,0x1000", 7},
      {{0x66, 0xea, 0x00, 0x10, 0x08, 0x00}, "ljmp   0x8,0x1000", 6},
      {{0x8d, 0xc0}, "leal   <bad dis table>,%eax", 2},
      {{0x8c, 0xd8}, "movw   %ds,%ax", 2},
      {{0x8c, 0xf0}, "movw   %?,%ax", 2},
      {{0xd9, 0xee}, "fldz   ", 2},
      {{0xdb, 0xe4}, "fnsetpm(287 only) ", 2},
      {{0xf7, 0xc8}, "(bad)  ", 1},
      {{0xf6, 0xc8}, "(bad)  %al", 2},
      {{0x9b, 0x90}, "fwait", 1},
      {{0x9b, 0xdb, 0xe3}, "finit  ", 3},
      {{0xdb, 0xe3}, "fninit ", 2},
      {{0xdf, 0xe0}, "fnstsw %eax", 2},
      {{0xdf, 0xe1}, "(bad)  ", 2},
      {{0xdf, 0xc2}, "ffreep %st(2)", 2},
      {{0xd8, 0xc1}, "fadd   %st(1),%st", 2},
      {{0xdc, 0xc1}, "fadd   %st,%st(1)", 2},
      {{0xdd, 0x45, 0x08}, "fldl   0x8(%ebp)", 3},
      {{0x0f, 0x0b}, "ud2a   ", 2},
      {{0x0f, 0xff}, "(bad)  ", 2},
      {{0x82, 0xc0}, "(bad)  ", 1},
      // "(bad)" advances past the opcode and what its operands consumed:
      // a ModRM byte only when the entry has an operand that takes it.
      {{0xc0, 0xf0, 0x01}, "(bad)  ", 1},
      {{0xfe, 0x10}, "(bad)  ", 1},
      {{0x0f, 0x00, 0x30}, "(bad)  ", 2},
      {{0x0f, 0xa6, 0xc0}, "(bad)  ", 2},
      {{0x0f, 0xba, 0x08, 0x01}, "(bad)  ", 2},
      {{0xd9, 0x08}, "(bad)  (%eax)", 2},
      {{0xdd, 0xc8}, "(bad)  ", 2},
      {{0x0f, 0x05}, "(bad)  ", 2},
      {{0xd6}, "(bad)  ", 1},
      {{0x6a, 0xff}, "pushl  $0xffffffff", 2},
      {{0x69, 0xc0, 0x10, 0, 0, 0}, "imull  $0x10,%eax,%eax", 6},
      {{0x0f, 0xa4, 0xc2, 0x03}, "shldl  $0x3,%eax,%edx", 4},
      {{0x0f, 0xb6, 0x06}, "movzbl (%esi),%eax", 3},
      {{0x66, 0x0f, 0xbe, 0xc1}, "movsbw %cl,%ax", 4},
      {{0xff, 0x24, 0x85, 0x00, 0x01, 0, 0}, "jmp    *0x100(,%eax,4)", 7},
      {{0xa1, 0x00, 0x30, 0, 0}, "movl   0x3000,%eax", 5},
      {{0x64, 0xa2, 0x00, 0x30, 0, 0}, "movb   %al,%fs:0x3000", 6},
      {{0x67, 0xa1, 0x00, 0x30}, "addr16 movl 0x3000,%eax", 4},
      {{0xac}, "lodsb  %ds:(%esi),%al", 1},
      {{0x67, 0xaa}, "addr16 stosb %al,%es:(%di)", 2},
      {{0xee}, "outb   %al,(%dx)", 1},
      {{0xe5, 0x40}, "inl    $0x40,%eax", 2},
      {{0xf0, 0x0f, 0xb1, 0x0a}, "lock cmpxchgl %ecx,(%edx)", 4},
      {{0x0f, 0xc7, 0x0e}, "cmpxchg8b (%esi)", 3},
      {{0x0f, 0xcb}, "bswap  %ebx", 2},
      {{0x66, 0x67, 0x8b, 0x46, 0xfc}, "addr16 movw 0xfffffffc(bp),%ax", 5},
      {{0x67, 0x8b, 0x06, 0x34, 0x12}, "addr16 movl 0x1234,%eax", 5},
      {{0x0f, 0x23, 0xf8}, "movl   %eax,%db7", 3},
      {{0x0f, 0x26, 0xf0}, "movl   %eax,%tr6", 3},
      {{0xd9, 0x7d, 0xfe}, "fnstcw 0xfffffffe(%ebp)", 3},
      {{0x9b, 0xd9, 0x7d, 0xfe}, "fstcw  0xfffffffe(%ebp)", 4},
      {{0xc2, 0x08, 0x00}, "ret    $0x8", 3},
  };
  // The checks do not stop the loop, so one run reports every row that differs, each labelled with
  // its bytes in hex.
  for (const decode_case &c : cases) {
    decoded d = decode(c.bytes);
    std::string hex;
    for (unsigned char b : c.bytes) {
      // Exactly enough for two hex digits, a blank and the terminating null.
      char h[4];
      snprintf(h, sizeof h, "%02x ", b);
      hex += h;
    }
    EXPECT_EQ(d.text, c.text) << hex;
    EXPECT_EQ(d.length, c.length) << hex;
  }
}

TEST(I386Decode, RelativeTargetsGoThroughTheAddressCallback) {
  // e8 rel32 at 0x1000: the target is the next instruction plus the
  // displacement; under the operand-size prefix it keeps 16 bits.
  EXPECT_EQ(decode({0xe8, 0x10, 0, 0, 0}, 0x1000).text, "call   0x1015");
  // The displacement is -5 and the instruction is five bytes long, so 0x1005 - 5 leads back to its
  // own start.
  EXPECT_EQ(decode({0xe8, 0xfb, 0xff, 0xff, 0xff}, 0x1000).text, "call   0x1000");
  // The prefix shortens the displacement to two bytes and the instruction to four: 0x12344 +
  // 0x8000 is 0x1a344, of which the low 16 bits, 0xa344, remain.
  EXPECT_EQ(decode({0x66, 0xe8, 0x00, 0x80}, 0x12340).text, "call   0xa344");
  // Six bytes long, so the target is 0x206 + 0x100.
  EXPECT_EQ(decode({0x0f, 0x84, 0, 1, 0, 0}, 0x200).text, "je     0x306");
  // The one-byte displacement is signed: 0x80 is -128, and 0x102 - 0x80 is 0x82.
  EXPECT_EQ(decode({0xeb, 0x80}, 0x100).text, "jmp    0x82");
}

TEST(I386Decode, ReadFailuresReturnMinusOne) {
  // Each row breaks off at a different need: the second opcode byte, with and without a prefix,
  // the ModRM byte after `fwait` and an x87 opcode, the last immediate byte, a plain ModRM byte,
  // the SIB byte that ModRM 04 calls for, and half of a four-byte displacement.
  const std::vector<std::vector<unsigned char>> truncated = {
      {0x0f}, {0x66, 0x0f}, {0x9b, 0xd9}, {0xb8, 1, 2, 3}, {0x8b}, {0x8b, 0x04}, {0xe8, 0, 0}};
  for (const auto &bytes : truncated) {
    decoded d = decode(bytes, 0x40);
    EXPECT_EQ(d.length, -1) << bytes.size();
    // The address in the message varies with the row, so only its fixed ending is looked for here.
    EXPECT_NE(d.text.find("is out of bounds."), std::string::npos) << d.text;
  }
  // The message names the start of the read that failed: the first byte
  // not yet fetched.
  EXPECT_EQ(decode({0xb8, 1, 2}, 0x40).text, "Address 0x41 is out of bounds.\n");
}

TEST(I386Decode, PrefixesAtTheEndOfTheBytesStandAlone) {
  // Prefixes that no instruction byte follows: the first is shown by its
  // name as a one-byte instruction, and nothing is reported.
  const decode_case cases[] = {
      {{0x66}, "data16", 1}, {{0x9b}, "fwait", 1},    {{0xf0}, "lock", 1},
      {{0x2e}, "cs", 1},     {{0x67}, "addr16", 1},   {{0xf3}, "repz", 1},
      {{0xf2, 0x65}, "repnz", 1}, {{0x26, 0x36, 0x3e, 0x64}, "es", 1},
  };
  // The length stays 1 even for rows with several prefixes. After 26 36 3e 64 shows as `es`, a
  // caller that advances by the length meets 36 next.
  for (const decode_case &c : cases) {
    decoded d = decode(c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.length, c.length) << c.text;
  }
}

// Forty prefixes are more than the decoder accepts for one instruction. It must then give up with
// a length of 1, so that a caller can still move forward, and not return -1 as for a failed read.
TEST(I386Decode, OverlongPrefixRunsStayInsideTheFetchBuffer) {
  std::vector<unsigned char> bytes(40, 0x2e);
  // A real instruction byte ends the run, which keeps this apart from the case of prefixes with
  // nothing after them.
  bytes.push_back(0x90);
  decoded d = decode(bytes);
  EXPECT_EQ(d.length, 1);
  // This text has no padding blanks, unlike the "(bad)  " printed for an undefined opcode.
  EXPECT_EQ(d.text, "(bad)");
  // Nineteen prefixes and a one-byte instruction still fit.
  std::vector<unsigned char> fits(19, 0x3e);
  fits.push_back(0x90);
  // All 19 prefixes and the nop count towards the length, 19 + 1 = 20; the text is left unchecked.
  EXPECT_EQ(decode(fits).length, 20);
}

}  // namespace
