// The stabs reader and the text printer driven directly: each case feeds
// a list of stabs to a reading context and compares the printed text and
// the messages on standard error.
#include "tools/debuginfo/stabs.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/debuginfo/debug.h"

namespace debuginfo {
namespace {

// The fields are passed to parse_stab in this order, after the two handles.
struct stab {
  int type;
  // Holds the line number in an N_SLINE stab. On N_LBRAC and N_RBRAC, a 1 marks the brackets that
  // are skipped after a foreign N_OPT.
  int desc;
  // An address or offset, depending on the type. Being unsigned, it shows a frame offset of -4 as
  // 0xfffffffc, which is also how the printer writes it.
  uint32_t value;
  // Name, colon, descriptor and type for a symbol. Inside a struct, "v:1,32,32;" is a member v of
  // type 1 at bit 32 that is 32 bits wide. Only the pointer is kept, so the text must outlive the
  // stab.
  const char *string;
};

// What one run gives: text stays empty if the input was refused, while err is filled either way.
struct result {
  bool read_ok;
  std::string text;
  std::string err;
};

// The printer writes to a FILE, so its output goes through a temporary one and is read back. A
// failed print is reported here as a test failure, so input that is meant to be unprintable cannot
// use this helper.
std::string print(debug_handle *h) {
  FILE *f = tmpfile();
  EXPECT_TRUE(prdbg_print_handle(f, h));
  std::string out;
  // Without going back to the start, reading would begin at the end of what was just written and
  // find nothing.
  rewind(f);
  // c is an int so that EOF differs from every byte value.
  for (int c; (c = getc(f)) != EOF;) out += static_cast<char>(c);
  fclose(f);
  return out;
}

// Runs a whole case on a new handle, so type numbers and names never carry over between cases. The
// stabs are fed in order, then finish_stab completes the reading, and only then is the handle
// printed.
result read(const std::vector<stab> &stabs) {
  // The capture starts before the handles are made and ends after printing, so err holds messages
  // of the reader and the printer alike.
  testing::internal::CaptureStderr();
  debug_handle *h = debug_handle_new();
  stab_handle *s = start_stab(h, nullptr, true, nullptr, 0);
  bool ok = true;
  for (const stab &st : stabs)
    if (!parse_stab(h, s, st.type, st.desc, st.value, st.string)) {
      ok = false;
      // The first refused stab ends the run; the context is neither finished nor printed after
      // that.
      break;
    }
  // finish_stab can fail too, and then the case counts as rejected even though each stab was
  // accepted.
  if (ok) ok = finish_stab(h, s);
  std::string text = ok ? print(h) : "";
  return {ok, text, testing::internal::GetCapturedStderr()};
}

// Type 1 is defined as a range of itself with the limits of a signed 32-bit number, which the
// reader recognises and the printer writes as "typedef int32 int;". Rows that refer to type 1 put
// this first.
constexpr const char *INT = "int:t1=r1;-2147483648;2147483647;";

// One accepted input with its exact output.
struct print_case {
  // Shown when a check fails, since the test's own name holds just the row's index.
  const char *what;
  std::vector<stab> stabs;
  // Compared character by character, so spacing, class ids and hexadecimal addresses in the
  // printer's output are all fixed by these rows.
  const char *text;
  // An empty string demands silence. A few rows expect warnings, which do not stop the reading.
  const char *err;
};

class Printed : public testing::TestWithParam<print_case> {};

// The checks do not abort, so one failing row shows its state, text and messages together.
TEST_P(Printed, Text) {
  const print_case &c = GetParam();
  result r = read(c.stabs);
  EXPECT_TRUE(r.read_ok) << c.what;
  EXPECT_EQ(r.text, c.text) << c.what;
  EXPECT_EQ(r.err, c.err) << c.what;
}

// In a function, bracket and line values count from its start: with N_FUN at 0x10, the N_SLINE
// value 2 prints as addr 0x12 and the N_RBRAC value 8 as 0x18. An N_SO with an empty name ends the
// function at its own value, 0x20; without one the end prints as 0xffffffff. In an enumeration
// with values 0, 5 and 6 only "b = 5" is written out, because 0 is the expected start and 6
// follows 5.
const print_case printed_cases[] = {
    {"directory and file names of one unit; an absolute name replaces them",
     {{N_SO, 0, 0, "/src/"}, {N_SO, 0, 0, "main.c"}, {N_LSYM, 0, 0, INT}},
     "/src/main.c:\ntypedef int32 int;\n",
     ""},
    {"an absolute name replaces the collected one",
     {{N_SO, 0, 0, "/src/"}, {N_SO, 0, 0, "main.c"}, {N_SO, 0, 0, "/abs/x.c"}, {N_LSYM, 0, 0, INT}},
     "/abs/x.c:\ntypedef int32 int;\n",
     ""},
    {"predefined types written as ranges",
     {{N_SO, 0, 0, "r.c"},
      {N_LSYM, 0, 0, INT},
      {N_LSYM, 0, 0, "char:t2=r2;0;127;"},
      {N_LSYM, 0, 0, "unsigned int:t3=r1;0;-1;"},
      {N_LSYM, 0, 0, "void:t4=4"},
      {N_LSYM, 0, 0, "float:t5=r1;4;0;"},
      {N_LSYM, 0, 0, "long long int:t6=r1;01000000000000000000000;0777777777777777777777;"},
      {N_LSYM, 0, 0, "unsigned char:t7=r1;0;255;"},
      {N_LSYM, 0, 0, "sub:t8=r1;2;9;"}},
     "r.c:\ntypedef int32 int;\ntypedef int8 char;\ntypedef uint32 unsigned int;\n"
     "typedef void void;\ntypedef float float;\ntypedef int64 long long int;\n"
     "typedef uint8 unsigned char;\ntypedef range (int):2:9 sub;\n",
     ""},
    {"a type defining itself as a range of itself from 4 to 0 is complex",
     {{N_SO, 0, 0, "r.c"}, {N_LSYM, 0, 0, "cx:t1=r1;4;0;"}},
     "r.c:\ntypedef complex float cx;\n",
     ""},
    {"builtin type numbers are typedefs of their names",
     {{N_SO, 0, 0, "b.c"}, {N_GSYM, 0, 0, "u:G-9"}, {N_GSYM, 0, 0, "w:G-32"}},
     "b.c:\ntypedef uint32 unsigned;\nunsigned u /* 0x0 */;\n"
     "typedef uint64 unsigned long long;\nunsigned long long w /* 0x0 */;\n",
     ""},
    {"a size attribute in bits",
     {{N_SO, 0, 0, "s.c"}, {N_LSYM, 0, 0, "wide:t1=@s64;r1;0;-1;"}},
     "s.c:\ntypedef uint64 wide;\n",
     "Warning: changing type size from 4 to 8\n"},
    {"enumerations print only the values that do not follow on",
     {{N_SO, 0, 0, "e.c"},
      {N_LSYM, 0, 0, "e:T1=ea:0,b:5,c:6,;"},
      {N_LSYM, 0, 0, "f:T2=ea:1,b:2,;"}},
     "e.c:\nenum e { a, b = 5, c };\nenum f { a = 1, b };\n",
     ""},
    {"arrays: the unit's int as index type prints no index, another one does",
     {{N_SO, 0, 0, "a.c"},
      {N_LSYM, 0, 0, INT},
      {N_LSYM, 0, 0, "char:t2=r2;0;127;"},
      {N_GSYM, 0, 0, "a:G3=ar(0,0);0;9;1"},
      {N_GSYM, 0, 0, "b:G4=ar2;1;3;1"},
      {N_GSYM, 0, 0, "c:G5=ar1;0;z;1"}},
     "a.c:\ntypedef int32 int;\ntypedef int8 char;\nint a[10] /* 0x0 */;\n"
     "int b[1:3] char /* 0x0 */;\nint c[] /* 0x0 */;\n",
     ""},
    {"pointers to arrays and functions nest as declarators",
     {{N_SO, 0, 0, "p.c"},
      {N_LSYM, 0, 0, INT},
      {N_GSYM, 0, 0, "p:G2=*3=ar1;0;9;1"},
      {N_GSYM, 0, 0, "f:G4=*5=f1"},
      {N_GSYM, 0, 0, "c:G6=k7=B1"}},
     "p.c:\ntypedef int32 int;\nint (*p)[10] /* 0x0 */;\nint (*f) (/* unknown */) /* 0x0 */;\n"
     "int volatile const c /* 0x0 */;\n",
     ""},
    {"a struct that points to itself is written once, the inner use a tag reference",
     {{N_SO, 0, 0, "l.c"},
      {N_LSYM, 0, 0, INT},
      {N_LSYM, 0, 0, "list:T2=s8next:3=*2,0,32;v:1,32,32;;"}},
     "l.c:\ntypedef int32 int;\nstruct list { /* size 8 id 1 */\n"
     "  struct list /* id 1 */ *next; /* bitsize 32, bitpos 0 */\n"
     "  int v; /* bitsize 32, bitpos 32 */\n};\n",
     ""},
    {"a cross reference resolves to the later definition; never defined, to an empty struct",
     {{N_SO, 0, 0, "x.c"},
      {N_LSYM, 0, 0, INT},
      {N_GSYM, 0, 0, "p:G2=*3=xsfoo:"},
      {N_LSYM, 0, 0, "foo:T4=s4a:1,0,32;;"},
      {N_GSYM, 0, 0, "q:G5=*6=xsbar:"}},
     "x.c:\ntypedef int32 int;\nstruct foo /* id 1 */ *p /* 0x0 */;\n"
     "struct foo { /* size 4 id 1 */\n  int a; /* bitsize 32, bitpos 0 */\n};\n"
     "struct bar /* id 0 */ *q /* 0x0 */;\nstruct bar { /* id 0 */\n};\n",
     ""},
    {"equal structs of two units share a class id; a different one gets a new id",
     {{N_SO, 0, 0, "u1.c"},
      {N_LSYM, 0, 0, INT},
      {N_LSYM, 0, 0, "s:T2=s4a:1,0,32;;"},
      {N_SO, 0, 0, "u2.c"},
      {N_LSYM, 0, 0, INT},
      {N_LSYM, 0, 0, "s:T2=s4a:1,0,32;;"},
      {N_SO, 0, 0, "u3.c"},
      {N_LSYM, 0, 0, "char:t1=r1;0;127;"},
      {N_LSYM, 0, 0, "s:T2=s4a:1,0,32;;"}},
     "u1.c:\ntypedef int32 int;\nstruct s { /* size 4 id 1 */\n  int a; /* bitsize 32, bitpos 0 "
     "*/\n};\n"
     "u2.c:\ntypedef int32 int;\nstruct s { /* size 4 id 1 */\n  int a; /* bitsize 32, bitpos 0 "
     "*/\n};\n"
     "u3.c:\ntypedef int8 char;\nstruct s { /* size 4 id 2 */\n  char a; /* bitsize 32, bitpos 0 "
     "*/\n};\n",
     ""},
    {"locals given before the N_LBRAC land in that block",
     {{N_SO, 0, 0, "f.c"},
      {N_OPT, 0, 0, "kiv_compiled."},
      {N_LSYM, 0, 0, INT},
      {N_FUN, 0, 0x10, "f:F1"},
      {N_LSYM, 0, 0xfffffffc, "i:1"},
      {N_LBRAC, 0, 0, ""},
      {N_SLINE, 3, 2, ""},
      {N_RBRAC, 0, 8, ""},
      {N_SO, 0, 0x20, ""}},
     "f.c:\ntypedef int32 int;\nint f ()\n{ /* 0x10 */\n  { /* 0x10 */\n    int i /* 0xfffffffc "
     "*/;\n"
     "    /* file f.c line 3 addr 0x12 */\n  } /* 0x18 */\n} /* 0x20 */\n",
     ""},
    {"after a foreign N_OPT locals go to the outermost block and desc-1 brackets are skipped",
     {{N_SO, 0, 0, "f.c"},
      {N_OPT, 0, 0, "other"},
      {N_LSYM, 0, 0, INT},
      {N_FUN, 0, 0, "g:f1"},
      {N_PSYM, 0, 8, "a:p1"},
      {N_LSYM, 0, 0xfffffffc, "i:1"},
      {N_LBRAC, 1, 0, ""},
      {N_RBRAC, 1, 4, ""}},
     "f.c:\ntypedef int32 int;\nstatic int g (int a /* 0x8 */)\n{ /* 0x0 */\n"
     "  int i /* 0xfffffffc */;\n} /* 0xffffffff */\n",
     ""},
    {"include files take file numbers and switch the current file",
     {{N_SO, 0, 0, "m.c"},
      {N_LSYM, 0, 0, INT},
      {N_BINCL, 0, 0, "h.h"},
      {N_LSYM, 0, 0, "hc:t(1,1)=r(1,1);0;127;"},
      {N_EINCL, 0, 0, ""},
      {N_GSYM, 0, 0, "x:G(1,1)"}},
     "m.c:\ntypedef int32 int;\nint8 x /* 0x0 */;\n h.h:\ntypedef int8 hc;\n",
     ""},
    {"constants",
     {{N_SO, 0, 0, "k.c"}, {N_LSYM, 0, 0, "n:c=i-7"}, {N_LSYM, 0, 0, "d:c=r2.5"}},
     "k.c:\nconst int n = -7;\nconst double d = 2.5;\n",
     ""},
    {"variable kinds and a reference parameter; pending locals enter newest first",
     {{N_SO, 0, 0, "v.c"},
      {N_LSYM, 0, 0, INT},
      {N_STSYM, 0, 4, "s:S1"},
      {N_FUN, 0, 0, "h:F1"},
      {N_RSYM, 0, 3, "r:r1"},
      {N_PSYM, 0, 8, "ref:v1"},
      {N_PSYM, 0, 1, "reg:R1"},
      {N_LCSYM, 0, 12, "ls:V1"}},
     "v.c:\ntypedef int32 int;\nstatic int s /* 0x4 */;\n"
     "int h (int &ref /* 0x8 */, register int reg /* 0x1 */)\n{ /* 0x0 */\n"
     "  static int ls /* 0xc */;\n  register int r /* 0x3 */;\n} /* 0xffffffff */\n",
     ""},
    {"a class with a virtual method (variable arguments: no final void), its own vtable pointer "
     "and a static member",
     {{N_SO, 0, 0, "c.cc"},
      {N_LSYM, 0, 0, INT},
      {N_LSYM, 0, 0, "C:Tt2=s8$vf2:3=*1,0;k:/11:_C$k;f::4=#2,1,2,1;:f__1Ci;2A*1;2;;~%2;"}},
     "c.cc:\ntypedef int32 int;\n"
     "class C { /* size 8 vtable self  id 1 */\n"
     "  int *_vptr$; /* bitpos 0 */\n"
     " protected:\n  static int k; /* _C$k */\n"
     " public:\n  int class C /* id 1 */::f (class C /* id 1 */, int, ...) /* f__1Ci context class "
     "C /* id 1 */ voffset 1 */;\n};\n"
     "typedef class C /* id 1 */ C;\n",
     ""},
    {"base class and member visibility digits; an unknown digit is public, with a warning",
     {{N_SO, 0, 0, "v.cc"},
      {N_LSYM, 0, 0, INT},
      {N_LSYM, 0, 0, "B:Tt2=s4b:1,0,32;;"},
      {N_LSYM, 0, 0, "D:Tt3=s16!3,000,2;010,2;090,2;d:/01,96,32;e:/91,0,0;;"},
      {N_GSYM, 0, 0, "x:G3"}},
     "v.cc:\ntypedef int32 int;\n"
     "struct B { /* size 4 id 1 */\n  int b; /* bitsize 32, bitpos 0 */\n};\n"
     "typedef struct B /* id 1 */ B;\n"
     "class D : private B, protected B, public B { /* size 16 id 2 */\n"
     "  int d; /* bitsize 32, bitpos 96 */\n  int e; /* bitpos 0 */\n};\n"
     "typedef class D /* id 2 */ D;\nD x /* 0x0 */;\n",
     "Warning: unknown visibility character for baseclass: !3,000,2;010,2;090,2;d:/01,96,32;e:/91,0,0;;\n"
     "Warning: unknown visibility character for field: e:/91,0,0;;\n"},
    {"a block without locals is not announced; lines past the last function end the unit",
     {{N_SO, 0, 0, "n.c"},
      {N_OPT, 0, 0, "kiv_compiled."},
      {N_LSYM, 0, 0, INT},
      {N_FUN, 0, 0, "f:F1"},
      {N_LBRAC, 0, 0, ""},
      {N_LSYM, 0, 0xfffffffc, "i:1"},
      {N_LBRAC, 0, 2, ""},
      {N_SLINE, 5, 3, ""},
      {N_RBRAC, 0, 6, ""},
      {N_RBRAC, 0, 8, ""},
      {N_SLINE, 9, 0x20, ""},
      {N_SO, 0, 0x10, ""}},
     "n.c:\ntypedef int32 int;\nint f ()\n{ /* 0x0 */\n  { /* 0x2 */\n    int i /* 0xfffffffc */;\n"
     "    /* file n.c line 5 addr 0x3 */\n  } /* 0x6 */\n} /* 0x10 */\n/* file n.c line 9 addr "
     "0x20 */\n",
     ""},
    {"a destructor stub takes no arguments",
     {{N_SO, 0, 0, "d.cc"}, {N_LSYM, 0, 0, "D:T1=s4_$_::2=##-1;:_$_1D;2A.;;"}},
     "d.cc:\ntypedef int32 int;\nclass D { /* size 4 id 1 */\n public:\n"
     "  int class D /* id 1 */::_$_ () /* _$_1D  */;\n};\n",
     ""},
    {"method stubs: qualifiers, a constructor's full name, back references and varargs",
     {{N_SO, 0, 0, "a.cc"},
      {N_LSYM, 0, 0,
       "A:T1=s4a:-1,0,32;f::2=##-1;:i;2B.;g::3=##-1;:__1Ai;2A.;h::4=##-1;:iT1N21e;2A.;;"}},
     "a.cc:\ntypedef int32 int;\nclass A { /* size 4 id 1 */\n public:\n"
     "  int a; /* bitsize 32, bitpos 0 */\n"
     "  int class A /* id 1 */::f (int) const /* f__C1Ai  */;\n"
     "  int class A /* id 1 */::g (int) /* __1Ai  */;\n"
     "  int class A /* id 1 */::h (int, int, int, int, ...) /* h__1AiT1N21e  */;\n};\n",
     ""},
};

// Each row becomes a test of its own, named by position, as in Stabs/Printed.Text/0. Inserting a
// row in the middle renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(Stabs, Printed, testing::ValuesIn(printed_cases));

// No printed text is listed, because a refused input is never printed.
struct error_case {
  const char *what;
  std::vector<stab> stabs;
  const char *err;
};

// Kept apart from Printed because the outcome is reversed: here the reading must fail.
class Rejected : public testing::TestWithParam<error_case> {};

// The message is compared in full, so the point at which the reader gives up is tested as well as
// the fact that it does.
TEST_P(Rejected, Message) {
  const error_case &c = GetParam();
  result r = read(c.stabs);
  EXPECT_FALSE(r.read_ok) << c.what;
  EXPECT_EQ(r.err, c.err) << c.what;
}

// Several messages quote the string from the part being parsed, not from its start: "x:t1=r1;0"
// lacks its upper limit and is reported as "1;0". An unknown cross reference prints two lines,
// first a warning and then the bad stab. Rows that only need some type use the builtin -1, which
// saves defining int first. The number -35 is refused, whereas -32 is accepted in the table above.
const error_case error_cases[] = {
    {"unknown type descriptor", {{N_SO, 0, 0, "a.c"}, {N_LSYM, 0, 0, "x:t1=Q"}}, "Bad stab: 1=Q\n"},
    {"unknown symbol descriptor",
     {{N_SO, 0, 0, "a.c"}, {N_LSYM, 0, 0, "x:Z1"}},
     "Bad stab: x:Z1\n"},
    {"a qualified name without its own colon",
     {{N_SO, 0, 0, "a.c"}, {N_LSYM, 0, 0, "a::b"}},
     "Bad stab: a::b\n"},
    {"file number out of range",
     {{N_SO, 0, 0, "a.c"}, {N_LSYM, 0, 0, "x:(3,1)"}},
     "Type file number 3 out of range\n"},
    {"unknown builtin type",
     {{N_SO, 0, 0, "a.c"}, {N_LSYM, 0, 0, "x:-35"}},
     "Unrecognized XCOFF type -35\n"},
    {"N_LBRAC outside a function",
     {{N_SO, 0, 0, "a.c"}, {N_LBRAC, 0, 0, ""}},
     "N_LBRAC not within function\n"},
    {"closing the outermost block",
     {{N_SO, 0, 0, "a.c"}, {N_FUN, 0, 0, "f:F-1"}, {N_RBRAC, 0, 0, ""}},
     "debug_end_block: attempt to close top level block\n"},
    {"a symbol before any source file",
     {{N_LSYM, 0, 0, "x:t-1"}},
     "debug_record_variable: no current file\n"},
    {"common blocks",
     {{N_SO, 0, 0, "a.c"}, {N_BCOMM, 0, 0, "blk"}},
     "debug_start_common_block: not implemented\n"},
    {"a missing comma in a member",
     {{N_SO, 0, 0, "a.c"}, {N_LSYM, 0, 0, "s:T1=s4a:-1;0,32;;"}},
     "Bad stab: a:-1;0,32;;\n"},
    {"a range string that ends early",
     {{N_SO, 0, 0, "a.c"}, {N_LSYM, 0, 0, "x:t1=r1;0"}},
     "Bad stab: 1;0\n"},
    {"a type string that ends at a descriptor",
     {{N_SO, 0, 0, "a.c"}, {N_LSYM, 0, 0, "x:t1=x"}},
     "Warning: unrecognized cross reference type: \nBad stab: 1=x\n"},
    {"a method stub whose mangled arguments are bad",
     {{N_SO, 0, 0, "a.cc"}, {N_LSYM, 0, 0, "C:T1=s4f::2=##-1;:_;2A.;;"}},
     "bad mangled name `1C_'\n"},
    {"an operator method without a mangled code",
     {{N_SO, 0, 0, "a.cc"}, {N_LSYM, 0, 0, "A:T1=s4op.foo::2=##-1;:i;2A.;;"}},
     "No mangling for \"op.foo\"\n"},
};

// The prefix is the same as for the accepted rows; the suite name Rejected keeps the test names
// distinct.
INSTANTIATE_TEST_SUITE_P(Stabs, Rejected, testing::ValuesIn(error_cases));

TEST(Limits, DeepTypesFailCleanly) {
  // Nesting in one string stops the reader with a bad stab.
  std::string deep = "x:G" + std::string(5000, '*') + "-1";
  // The type is 5000 pointer levels in one stab. The string is a named variable because the stab
  // only points to its characters.
  result r = read({{N_SO, 0, 0, "d.c"}, {N_GSYM, 0, 0, deep.c_str()}});
  EXPECT_FALSE(r.read_ok);
  // A search that may match only at position 0 is a prefix test; the long rest of the quoted
  // string is left unchecked.
  EXPECT_EQ(r.err.rfind("Bad stab: ", 0), 0u);

  // A chain of pointer types over many stabs reads, but is too deep to print.
  std::vector<std::string> strings;
  // v1 points to a builtin type, v2 to type 1, and so on up to v3000, which points to type 2999.
  // Each stab adds a single level, so no string is deeply nested although the finished type is.
  strings.push_back("v1:G1=*-1");
  for (int i = 2; i <= 3000; ++i)
    strings.push_back("v" + std::to_string(i) + ":G" + std::to_string(i) + "=*" +
                      std::to_string(i - 1));
  // The steps of read() are repeated by hand here, since its print helper would report the
  // expected printing failure as an error.
  testing::internal::CaptureStderr();
  debug_handle *h = debug_handle_new();
  stab_handle *s = start_stab(h, nullptr, true, nullptr, 0);
  ASSERT_TRUE(parse_stab(h, s, N_SO, 0, 0, "d.c"));
  // Reading must succeed for the whole chain; the assertion keeps a refusal here from passing as
  // the printer's failure below.
  for (const std::string &str : strings) ASSERT_TRUE(parse_stab(h, s, N_GSYM, 0, 0, str.c_str()));
  ASSERT_TRUE(finish_stab(h, s));
  FILE *f = tmpfile();
  EXPECT_FALSE(prdbg_print_handle(f, h));
  fclose(f);
  // The capture also covered the reading, so the exact match shows that only the printer
  // complained, and only once.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "debug_write_type: type nesting too deep\n");
}

TEST(Numbers, BasesAndOverflow) {
  const char *p = "0x1f;";
  // The pointer is moved past the digits and left on the first character that does not belong to
  // the number. A null second argument means the caller does not ask about overflow.
  EXPECT_EQ(parse_number(&p, nullptr), 0x1fu);
  EXPECT_STREQ(p, ";");
  p = "017,";
  // A leading zero selects octal: 1 * 8 + 7 = 15.
  EXPECT_EQ(parse_number(&p, nullptr), 15u);
  p = "-2";
  // A negative number comes back in unsigned form; the cast to 32 signed bits recovers -2.
  EXPECT_EQ(static_cast<int32_t>(parse_number(&p, nullptr)), -2);
  bool overflow;
  p = "4294967296;";
  // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. The result is then 0,
  // which only the flag tells apart from a real zero.
  EXPECT_EQ(parse_number(&p, &overflow), 0u);
  EXPECT_TRUE(overflow);
  p = "x";
  EXPECT_EQ(parse_number(&p, nullptr), 0u);
  // Without any digit the result is 0 and the pointer has not moved, so a caller can detect the
  // missing number by comparing positions.
  EXPECT_STREQ(p, "x");
}

// A storage takes every block the reader and the printer allocate for a
// handle, and releasing it gives them all back: the heap in use is what
// it was before the handle was made, for every case above, read whole or
// rejected part way (a function's locals still waiting for their block).
size_t heap_in_use() { return mallinfo2().uordblks; }

// The storage is begun before the handle so that the handle's own blocks fall into it, and
// released last, after which h and s must not be used. A refused input leaves the loop but still
// reaches the release; an early return would skip it.
void read_in_storage(const std::vector<stab> &stabs, FILE *sink) {
  debug_storage *storage = debug_storage_begin();
  debug_handle *h = debug_handle_new();
  stab_handle *s = start_stab(h, nullptr, true, nullptr, 0);
  bool ok = true;
  for (const stab &st : stabs)
    if (!(ok = parse_stab(h, s, st.type, st.desc, st.value, st.string))) break;
  // The printer's result is ignored, as only its allocations matter here.
  if (ok && finish_stab(h, s)) prdbg_print_handle(sink, h);
  debug_storage_release(storage);
}

TEST(Storage, ReleasesEveryBlockOfAHandle) {
  // Output is discarded, so it needs no memory that would disturb the measurement.
  FILE *sink = fopen("/dev/null", "w");
  ASSERT_NE(sink, nullptr);
  fputs("the stream's buffer is made before the heap is measured", sink);
  // The order gives the reported number its meaning: first the printed rows, then the rejected
  // ones, then one extra input.
  std::vector<std::vector<stab>> inputs;
  for (const print_case &c : printed_cases) inputs.push_back(c.stabs);
  for (const error_case &c : error_cases) inputs.push_back(c.stabs);
  // The local x has no block yet when the bad type in y stops the reading, so it is still pending
  // at release.
  inputs.push_back({{N_SO, 0, 0, "a.c"}, {N_LSYM, 0, 0, INT}, {N_FUN, 0, 0, "f:F1"}, {N_LSYM, 0, 0, "x:1"},
                    {N_LSYM, 0, 0, "y:t2=Q"}});
  // The messages of the rejected ones are the other tests' business.
  testing::internal::CaptureStderr();
  // A first reading of each makes what lives for the whole run (the
  // printer's tables, the standard library's own).
  for (const std::vector<stab> &input : inputs) read_in_storage(input, sink);
  // Position of the first input that changed the heap, counted from 1 so that 0 can mean none. A
  // leak at k = 0 is thus stored as 1.
  size_t leaked = 0;
  for (size_t k = 0; k < inputs.size(); k++) {
    // Measured right before the call and compared right after, with the inputs already built, so
    // that nothing but the reading and its release lies between.
    size_t before = heap_in_use();
    read_in_storage(inputs[k], sink);
    if (heap_in_use() != before && leaked == 0) leaked = k + 1;
  }
  // Ends the capture and drops its text; this comes before the final check so that standard error
  // is back to normal by then.
  testing::internal::GetCapturedStderr();
  fclose(sink);
  EXPECT_EQ(leaked, 0u) << "input " << leaked << " (from 1) left blocks behind";
}

}  // namespace
}  // namespace debuginfo
