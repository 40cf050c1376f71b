// A lattice of 80 levels, each class derived from a small class of its own
// and from the level before, every small class with a table: members,
// overriders and qualified calls are found through every level, and
// pointers to the first and to a middle base reach the right subobjects.
#include <stdio.h>

// Root of the chain. x and g are declared in no other class, so both names stay unambiguous at
// every level, while f is the slot that C1 to C79 override.
struct C0 {
  int x;
  C0() : x(1) {}
  virtual int f() { return 1; }
  // Not virtual: a call on a C79 converts the object to its C0 part and reads the x there, so g(5)
  // gives 5 + 1 = 6.
  int g(int v) { return v + x; }
};
// D1 to D79 are unrelated classes of one shape, each keeping its own number in d. A C object
// gathers one d and one h per level, so an unqualified d or h is ambiguous from C2 on.
struct D1 {
  int d;
  D1() : d(1) {}
  // No C class overrides h, so a call through a D pointer ends in that class's own version and
  // reads its own d: 2 for D1, 80 for D40.
  virtual int h() { return d * 2; }
};
// The D base is listed before the C base, so it is constructed first and the C0 part does not
// start the object. A conversion to C0 has to adjust the pointer.
struct C1 : D1, C0 {
  int m;
  C1() : m(1) {}
  // Overrides C0::f, virtual without the keyword. The qualified call is bound statically; a plain
  // f() would dispatch to the most derived overrider again and recurse without end. The result
  // here is 1 + 1 = 2.
  int f() { return C0::f() + m; }
};
struct D2 {
  int d;
  D2() : d(2) {}
  virtual int h() { return d * 2; }
};
// D2 is a direct base and D1 comes in through C1, so the object now has two separate h functions
// besides the one f.
struct C2 : D2, C1 {
  // Hides the m of C1, which remains a separate member; each f adds the m of its own class.
  int m;
  C2() : m(2) {}
  // C1::f gives 2, so this gives 2 + 2 = 4. In general the f of level k gives 1 + k * (k + 1) / 2.
  int f() { return C1::f() + m; }
};
struct D3 {
  int d;
  D3() : d(3) {}
  virtual int h() { return d * 2; }
};
struct C3 : D3, C2 {
  int m;
  // Each constructor finishes its bases before its own member, so a C3 is built as D3, D2, D1, C0,
  // and then the m of C1, C2 and C3 in that order.
  C3() : m(3) {}
  int f() { return C2::f() + m; }
};
struct D4 {
  int d;
  D4() : d(4) {}
  virtual int h() { return d * 2; }
};
struct C4 : D4, C3 {
  int m;
  C4() : m(4) {}
  int f() { return C3::f() + m; }
};
struct D5 {
  int d;
  D5() : d(5) {}
  virtual int h() { return d * 2; }
};
struct C5 : D5, C4 {
  int m;
  C5() : m(5) {}
  int f() { return C4::f() + m; }
};
struct D6 {
  int d;
  D6() : d(6) {}
  virtual int h() { return d * 2; }
};
struct C6 : D6, C5 {
  int m;
  C6() : m(6) {}
  int f() { return C5::f() + m; }
};
struct D7 {
  int d;
  D7() : d(7) {}
  virtual int h() { return d * 2; }
};
struct C7 : D7, C6 {
  int m;
  C7() : m(7) {}
  int f() { return C6::f() + m; }
};
struct D8 {
  int d;
  D8() : d(8) {}
  virtual int h() { return d * 2; }
};
struct C8 : D8, C7 {
  int m;
  C8() : m(8) {}
  int f() { return C7::f() + m; }
};
struct D9 {
  int d;
  D9() : d(9) {}
  virtual int h() { return d * 2; }
};
struct C9 : D9, C8 {
  int m;
  C9() : m(9) {}
  int f() { return C8::f() + m; }
};
struct D10 {
  int d;
  D10() : d(10) {}
  virtual int h() { return d * 2; }
};
struct C10 : D10, C9 {
  int m;
  C10() : m(10) {}
  // C9::f gives 46, so the result is 46 + 10 = 56.
  int f() { return C9::f() + m; }
};
struct D11 {
  int d;
  D11() : d(11) {}
  virtual int h() { return d * 2; }
};
struct C11 : D11, C10 {
  int m;
  C11() : m(11) {}
  int f() { return C10::f() + m; }
};
struct D12 {
  int d;
  D12() : d(12) {}
  virtual int h() { return d * 2; }
};
struct C12 : D12, C11 {
  int m;
  C12() : m(12) {}
  int f() { return C11::f() + m; }
};
struct D13 {
  int d;
  D13() : d(13) {}
  virtual int h() { return d * 2; }
};
struct C13 : D13, C12 {
  int m;
  C13() : m(13) {}
  int f() { return C12::f() + m; }
};
struct D14 {
  int d;
  D14() : d(14) {}
  virtual int h() { return d * 2; }
};
struct C14 : D14, C13 {
  int m;
  C14() : m(14) {}
  int f() { return C13::f() + m; }
};
struct D15 {
  int d;
  D15() : d(15) {}
  virtual int h() { return d * 2; }
};
struct C15 : D15, C14 {
  int m;
  C15() : m(15) {}
  int f() { return C14::f() + m; }
};
struct D16 {
  int d;
  D16() : d(16) {}
  virtual int h() { return d * 2; }
};
struct C16 : D16, C15 {
  int m;
  C16() : m(16) {}
  int f() { return C15::f() + m; }
};
struct D17 {
  int d;
  D17() : d(17) {}
  virtual int h() { return d * 2; }
};
struct C17 : D17, C16 {
  int m;
  C17() : m(17) {}
  int f() { return C16::f() + m; }
};
struct D18 {
  int d;
  D18() : d(18) {}
  virtual int h() { return d * 2; }
};
struct C18 : D18, C17 {
  int m;
  C18() : m(18) {}
  int f() { return C17::f() + m; }
};
struct D19 {
  int d;
  D19() : d(19) {}
  virtual int h() { return d * 2; }
};
struct C19 : D19, C18 {
  int m;
  C19() : m(19) {}
  int f() { return C18::f() + m; }
};
struct D20 {
  int d;
  D20() : d(20) {}
  virtual int h() { return d * 2; }
};
struct C20 : D20, C19 {
  // Part of every sum from C20 up: a different value here would change both totals that main
  // expects, 821 for C40 and 3161 for C79.
  int m;
  C20() : m(20) {}
  int f() { return C19::f() + m; }
};
struct D21 {
  int d;
  D21() : d(21) {}
  virtual int h() { return d * 2; }
};
struct C21 : D21, C20 {
  int m;
  C21() : m(21) {}
  int f() { return C20::f() + m; }
};
struct D22 {
  int d;
  D22() : d(22) {}
  virtual int h() { return d * 2; }
};
struct C22 : D22, C21 {
  int m;
  C22() : m(22) {}
  int f() { return C21::f() + m; }
};
struct D23 {
  int d;
  D23() : d(23) {}
  virtual int h() { return d * 2; }
};
struct C23 : D23, C22 {
  int m;
  C23() : m(23) {}
  int f() { return C22::f() + m; }
};
struct D24 {
  int d;
  D24() : d(24) {}
  virtual int h() { return d * 2; }
};
struct C24 : D24, C23 {
  int m;
  C24() : m(24) {}
  int f() { return C23::f() + m; }
};
struct D25 {
  int d;
  D25() : d(25) {}
  virtual int h() { return d * 2; }
};
struct C25 : D25, C24 {
  int m;
  C25() : m(25) {}
  int f() { return C24::f() + m; }
};
struct D26 {
  int d;
  D26() : d(26) {}
  virtual int h() { return d * 2; }
};
struct C26 : D26, C25 {
  int m;
  C26() : m(26) {}
  int f() { return C25::f() + m; }
};
struct D27 {
  int d;
  D27() : d(27) {}
  virtual int h() { return d * 2; }
};
struct C27 : D27, C26 {
  int m;
  C27() : m(27) {}
  int f() { return C26::f() + m; }
};
struct D28 {
  int d;
  D28() : d(28) {}
  virtual int h() { return d * 2; }
};
struct C28 : D28, C27 {
  int m;
  C28() : m(28) {}
  int f() { return C27::f() + m; }
};
struct D29 {
  int d;
  D29() : d(29) {}
  virtual int h() { return d * 2; }
};
struct C29 : D29, C28 {
  int m;
  C29() : m(29) {}
  int f() { return C28::f() + m; }
};
struct D30 {
  int d;
  // The d values take no part in the sums of f; they are seen only through h or through a pointer
  // to the D class itself.
  D30() : d(30) {}
  virtual int h() { return d * 2; }
};
struct C30 : D30, C29 {
  int m;
  C30() : m(30) {}
  int f() { return C29::f() + m; }
};
struct D31 {
  int d;
  D31() : d(31) {}
  virtual int h() { return d * 2; }
};
struct C31 : D31, C30 {
  int m;
  C31() : m(31) {}
  int f() { return C30::f() + m; }
};
struct D32 {
  int d;
  D32() : d(32) {}
  virtual int h() { return d * 2; }
};
struct C32 : D32, C31 {
  int m;
  C32() : m(32) {}
  int f() { return C31::f() + m; }
};
struct D33 {
  int d;
  D33() : d(33) {}
  virtual int h() { return d * 2; }
};
struct C33 : D33, C32 {
  int m;
  C33() : m(33) {}
  int f() { return C32::f() + m; }
};
struct D34 {
  int d;
  D34() : d(34) {}
  virtual int h() { return d * 2; }
};
struct C34 : D34, C33 {
  int m;
  C34() : m(34) {}
  int f() { return C33::f() + m; }
};
struct D35 {
  int d;
  D35() : d(35) {}
  virtual int h() { return d * 2; }
};
struct C35 : D35, C34 {
  int m;
  C35() : m(35) {}
  int f() { return C34::f() + m; }
};
struct D36 {
  int d;
  D36() : d(36) {}
  virtual int h() { return d * 2; }
};
struct C36 : D36, C35 {
  int m;
  C36() : m(36) {}
  int f() { return C35::f() + m; }
};
struct D37 {
  int d;
  D37() : d(37) {}
  virtual int h() { return d * 2; }
};
struct C37 : D37, C36 {
  int m;
  C37() : m(37) {}
  int f() { return C36::f() + m; }
};
struct D38 {
  int d;
  D38() : d(38) {}
  virtual int h() { return d * 2; }
};
struct C38 : D38, C37 {
  int m;
  C38() : m(38) {}
  int f() { return C37::f() + m; }
};
struct D39 {
  int d;
  D39() : d(39) {}
  virtual int h() { return d * 2; }
};
struct C39 : D39, C38 {
  int m;
  C39() : m(39) {}
  int f() { return C38::f() + m; }
};
// The D class that main points at from the middle of the lattice; its d of 40 and h of 80 show
// whether the pointer landed on this part and not on a neighbouring level.
struct D40 {
  int d;
  D40() : d(40) {}
  virtual int h() { return d * 2; }
};
struct C40 : D40, C39 {
  int m;
  C40() : m(40) {}
  // C39::f gives 781, so the result is 781 + 40 = 821, the value main expects from its qualified
  // call.
  int f() { return C39::f() + m; }
};
struct D41 {
  int d;
  D41() : d(41) {}
  virtual int h() { return d * 2; }
};
struct C41 : D41, C40 {
  int m;
  C41() : m(41) {}
  // The first level that a qualified call to C40::f leaves out; starting here instead gives 821 +
  // 41 = 862.
  int f() { return C40::f() + m; }
};
struct D42 {
  int d;
  D42() : d(42) {}
  virtual int h() { return d * 2; }
};
struct C42 : D42, C41 {
  int m;
  C42() : m(42) {}
  int f() { return C41::f() + m; }
};
struct D43 {
  int d;
  D43() : d(43) {}
  virtual int h() { return d * 2; }
};
struct C43 : D43, C42 {
  int m;
  C43() : m(43) {}
  int f() { return C42::f() + m; }
};
struct D44 {
  int d;
  D44() : d(44) {}
  virtual int h() { return d * 2; }
};
struct C44 : D44, C43 {
  int m;
  C44() : m(44) {}
  int f() { return C43::f() + m; }
};
struct D45 {
  int d;
  D45() : d(45) {}
  virtual int h() { return d * 2; }
};
struct C45 : D45, C44 {
  int m;
  C45() : m(45) {}
  int f() { return C44::f() + m; }
};
struct D46 {
  int d;
  D46() : d(46) {}
  virtual int h() { return d * 2; }
};
struct C46 : D46, C45 {
  int m;
  C46() : m(46) {}
  int f() { return C45::f() + m; }
};
struct D47 {
  int d;
  D47() : d(47) {}
  virtual int h() { return d * 2; }
};
struct C47 : D47, C46 {
  int m;
  C47() : m(47) {}
  int f() { return C46::f() + m; }
};
struct D48 {
  int d;
  D48() : d(48) {}
  virtual int h() { return d * 2; }
};
struct C48 : D48, C47 {
  int m;
  C48() : m(48) {}
  int f() { return C47::f() + m; }
};
struct D49 {
  int d;
  D49() : d(49) {}
  virtual int h() { return d * 2; }
};
struct C49 : D49, C48 {
  int m;
  C49() : m(49) {}
  int f() { return C48::f() + m; }
};
struct D50 {
  int d;
  D50() : d(50) {}
  virtual int h() { return d * 2; }
};
struct C50 : D50, C49 {
  // Counts towards the 3161 of C79 but not the 821 of C40, since the chain of f calls runs only
  // downwards from where it starts.
  int m;
  C50() : m(50) {}
  int f() { return C49::f() + m; }
};
struct D51 {
  int d;
  D51() : d(51) {}
  virtual int h() { return d * 2; }
};
struct C51 : D51, C50 {
  int m;
  C51() : m(51) {}
  int f() { return C50::f() + m; }
};
struct D52 {
  int d;
  D52() : d(52) {}
  virtual int h() { return d * 2; }
};
struct C52 : D52, C51 {
  int m;
  C52() : m(52) {}
  int f() { return C51::f() + m; }
};
struct D53 {
  int d;
  D53() : d(53) {}
  virtual int h() { return d * 2; }
};
struct C53 : D53, C52 {
  int m;
  C53() : m(53) {}
  int f() { return C52::f() + m; }
};
struct D54 {
  int d;
  D54() : d(54) {}
  virtual int h() { return d * 2; }
};
struct C54 : D54, C53 {
  int m;
  C54() : m(54) {}
  int f() { return C53::f() + m; }
};
struct D55 {
  int d;
  D55() : d(55) {}
  virtual int h() { return d * 2; }
};
struct C55 : D55, C54 {
  int m;
  C55() : m(55) {}
  int f() { return C54::f() + m; }
};
struct D56 {
  int d;
  D56() : d(56) {}
  virtual int h() { return d * 2; }
};
struct C56 : D56, C55 {
  int m;
  C56() : m(56) {}
  int f() { return C55::f() + m; }
};
struct D57 {
  int d;
  D57() : d(57) {}
  virtual int h() { return d * 2; }
};
struct C57 : D57, C56 {
  int m;
  C57() : m(57) {}
  int f() { return C56::f() + m; }
};
struct D58 {
  int d;
  D58() : d(58) {}
  virtual int h() { return d * 2; }
};
struct C58 : D58, C57 {
  int m;
  C58() : m(58) {}
  int f() { return C57::f() + m; }
};
struct D59 {
  int d;
  D59() : d(59) {}
  virtual int h() { return d * 2; }
};
struct C59 : D59, C58 {
  int m;
  C59() : m(59) {}
  int f() { return C58::f() + m; }
};
struct D60 {
  int d;
  D60() : d(60) {}
  virtual int h() { return d * 2; }
};
struct C60 : D60, C59 {
  int m;
  C60() : m(60) {}
  // C59::f gives 1771, so the result is 1771 + 60 = 1831.
  int f() { return C59::f() + m; }
};
struct D61 {
  int d;
  D61() : d(61) {}
  virtual int h() { return d * 2; }
};
struct C61 : D61, C60 {
  int m;
  C61() : m(61) {}
  int f() { return C60::f() + m; }
};
struct D62 {
  int d;
  D62() : d(62) {}
  virtual int h() { return d * 2; }
};
struct C62 : D62, C61 {
  int m;
  C62() : m(62) {}
  int f() { return C61::f() + m; }
};
struct D63 {
  int d;
  D63() : d(63) {}
  virtual int h() { return d * 2; }
};
struct C63 : D63, C62 {
  int m;
  C63() : m(63) {}
  int f() { return C62::f() + m; }
};
struct D64 {
  int d;
  D64() : d(64) {}
  virtual int h() { return d * 2; }
};
struct C64 : D64, C63 {
  int m;
  C64() : m(64) {}
  int f() { return C63::f() + m; }
};
struct D65 {
  int d;
  D65() : d(65) {}
  virtual int h() { return d * 2; }
};
struct C65 : D65, C64 {
  int m;
  C65() : m(65) {}
  int f() { return C64::f() + m; }
};
struct D66 {
  int d;
  D66() : d(66) {}
  virtual int h() { return d * 2; }
};
struct C66 : D66, C65 {
  int m;
  C66() : m(66) {}
  int f() { return C65::f() + m; }
};
struct D67 {
  int d;
  D67() : d(67) {}
  virtual int h() { return d * 2; }
};
struct C67 : D67, C66 {
  int m;
  C67() : m(67) {}
  int f() { return C66::f() + m; }
};
struct D68 {
  int d;
  D68() : d(68) {}
  virtual int h() { return d * 2; }
};
struct C68 : D68, C67 {
  int m;
  C68() : m(68) {}
  int f() { return C67::f() + m; }
};
struct D69 {
  int d;
  D69() : d(69) {}
  virtual int h() { return d * 2; }
};
struct C69 : D69, C68 {
  int m;
  C69() : m(69) {}
  int f() { return C68::f() + m; }
};
struct D70 {
  int d;
  D70() : d(70) {}
  virtual int h() { return d * 2; }
};
struct C70 : D70, C69 {
  int m;
  C70() : m(70) {}
  // C69::f gives 2416, so the result is 2416 + 70 = 2486.
  int f() { return C69::f() + m; }
};
struct D71 {
  int d;
  D71() : d(71) {}
  virtual int h() { return d * 2; }
};
struct C71 : D71, C70 {
  int m;
  C71() : m(71) {}
  int f() { return C70::f() + m; }
};
struct D72 {
  int d;
  D72() : d(72) {}
  virtual int h() { return d * 2; }
};
struct C72 : D72, C71 {
  int m;
  C72() : m(72) {}
  int f() { return C71::f() + m; }
};
struct D73 {
  int d;
  D73() : d(73) {}
  virtual int h() { return d * 2; }
};
struct C73 : D73, C72 {
  int m;
  C73() : m(73) {}
  int f() { return C72::f() + m; }
};
struct D74 {
  int d;
  D74() : d(74) {}
  virtual int h() { return d * 2; }
};
struct C74 : D74, C73 {
  int m;
  C74() : m(74) {}
  int f() { return C73::f() + m; }
};
struct D75 {
  int d;
  D75() : d(75) {}
  virtual int h() { return d * 2; }
};
struct C75 : D75, C74 {
  int m;
  C75() : m(75) {}
  int f() { return C74::f() + m; }
};
struct D76 {
  int d;
  D76() : d(76) {}
  virtual int h() { return d * 2; }
};
struct C76 : D76, C75 {
  int m;
  C76() : m(76) {}
  int f() { return C75::f() + m; }
};
struct D77 {
  int d;
  D77() : d(77) {}
  virtual int h() { return d * 2; }
};
struct C77 : D77, C76 {
  int m;
  C77() : m(77) {}
  int f() { return C76::f() + m; }
};
struct D78 {
  int d;
  D78() : d(78) {}
  virtual int h() { return d * 2; }
};
struct C78 : D78, C77 {
  int m;
  C78() : m(78) {}
  int f() { return C77::f() + m; }
};
// First base of the most derived class, so this part comes ahead of everything that C78 brings in,
// the C0 part included.
struct D79 {
  int d;
  D79() : d(79) {}
  virtual int h() { return d * 2; }
};
struct C79 : D79, C78 {
  int m;
  C79() : m(79) {}
  // The final overrider of C0::f in main's object. It starts a chain of 79 qualified calls down to
  // C0::f: 3082 from C78 plus 79 makes 3161.
  int f() { return C78::f() + m; }
};

int main() {
  C79 c;
  // The conversion passes through all 79 levels. It is unambiguous because the lattice holds a
  // single C0.
  C0 *first = &c;
  // Goes from C79 down the chain to C40 and then to its D base. Only C40 names D40 as a base, so
  // there is one path.
  D40 *middle = &c;
  // Each check below owns one bit, so the exit status tells which of them failed; 0 means that all
  // held.
  int fails = 0;
  // The virtual call must turn the C0 pointer back into the C79 object before the overrider reads
  // its m: 1 + 79 * 80 / 2 = 3161.
  if (first->f() != 3161) fails |= 1;
  // Both members are read through the D40 pointer because the names h and d would be ambiguous on
  // c itself.
  if (middle->h() != 80 || middle->d != 40) fails |= 2;
  if (c.g(5) != 6 || c.x != 1) fails |= 4;
  // The qualified name switches off virtual dispatch, so the sum stops at level 40 although c is a
  // C79: 1 + 40 * 41 / 2 = 821.
  if (c.C40::f() != 821) fails |= 8;
  // The casts to void * are needed to compare raw addresses. Comparing first with &c directly
  // would convert &c to C0 * and always find them equal.
  if ((void *)first == (void *)&c) fails |= 16;  // the first level sits last
  // With every check holding, this prints 3161 80 6 0.
  printf("%d %d %d %d\n", first->f(), middle->h(), c.g(5), fails);
  return fails;
}
