// The C++ name demangler: names of functions, members, operators,
// templates and types, and the names it leaves alone.
#include "support/demangle/demangle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The demangled text, or "<null>" when the name is not demangled.
std::string demangled(const char *name, unsigned options = demangle::DMGL_PARAMS | demangle::DMGL_ANSI) {
  char *text = demangle::demangle_name(name, options);
  if (!text) return "<null>";
  std::string result = text;
  std::free(text);
  return result;
}

struct Case {
  const char *mangled;
  const char *text;
};

TEST(Demangle, SchemeCases) {
  const Case cases[] = {
      {"foo__Fi", "foo(int)"},
      {"foo__Fv", "foo(void)"},
      {"foo__F", "foo(void)"},
      {"foo__FPCce", "foo(char const *,...)"},
      {"bar__3Fooi", "Foo::bar(int)"},
      {"bar__C3Fooi", "Foo::bar(int) const"},
      {"bar__S3Foo", "Foo::bar(void) static"},
      {"__3Fooi", "Foo::Foo(int)"},
      {"_$_3Foo", "Foo::~Foo(void)"},
      {"__pl__3FooRC3Foo", "Foo::operator+(Foo const &)"},
      {"__op3Bar__3Foo", "Foo::operator Bar(void)"},
      {"bar__Q23Foo3Bazi", "Foo::Baz::bar(int)"},
      {"_vt$3Foo", "Foo virtual table"},
      {"__vt_Q23Foo3Bar", "Foo::Bar virtual table"},
      {"_3Foo$count", "Foo::count"},
      {"__thunk_8_bar__3Foo", "virtual function thunk (delta:-8) for Foo::bar(void)"},
      {"__thunk_n8_f__1A", "virtual function thunk (delta:8) for A::f(void)"},
      {"_GLOBAL_$I$foo__Fv", "global constructors keyed to foo(void)"},
      {"_GLOBAL_$D$main", "global destructors keyed to main"},
      {"f__Fi3FooT1", "f(int, Foo, Foo)"},
      {"f__FiN20", "f(int, int, int)"},
      {"f__Ft3Foo1Zi", "f(Foo<int>)"},
      {"f__Ft3Bar1i5", "f(Bar<5>)"},
      {"f__Ft3Bar1cm65", "f(Bar<-'A'>)"},
      {"f__Ft3Bar1b1", "f(Bar<true>)"},
      {"f__Ft3Bar1b2", "<null>"},
      {"f__Ft3Bar1PCc7foo__Fv", "f(Bar<&foo(void)>)"},
      {"__t3Foo1Zi", "Foo<int>::Foo(void)"},
      {"__nw__FUi", "operator new(unsigned int)"},
      {"op$assign_plus__3Foo", "Foo::operator+=(void)"},
      {"type$i__3Foo", "Foo::operator int(void)"},
      {"f__FPFi_v", "f(void (*)(int))"},
      {"f__FPM3FooFi_v", "f(void (Foo::*)(int))"},
      {"f__FUCi", "f(unsigned const int)"},
      {"main", "<null>"},
      {"__not_mangled", "<null>"},
      {"bar__3Foo_i", "<null>"},
      {"foo__", "<null>"},
  };
  for (const Case &c : cases) EXPECT_EQ(demangled(c.mangled), c.text) << c.mangled;
}

// Names as tarvek's mangler writes them for declarations.
TEST(Demangle, WriterExamples) {
  const Case cases[] = {
      {"f__FiPc", "f(int, char *)"},
      {"f__Fie", "f(int,...)"},
      {"f__Fe", "f(...)"},
      {"f__FG1AN20", "f(A, A, A)"},
      {"f__FP1AT0", "f(A *, A *)"},
      {"f__FPFc_i", "f(int (*)(char))"},
      {"get__C1A", "A::get(void) const"},
      {"f__1AT0", "A::f(A)"},
      {"f__1AiT0", "A::f(int, A)"},
      {"__1ARC1A", "A::A(A const &)"},
      {"_._1A", "A::~A(void)"},
      {"__opi__1A", "A::operator int(void)"},
      {"__pl__FRC1AT0", "operator+(A const &, A const &)"},
      {"_1A.count", "A::count"},
      {"f__FGQ25Outer5Inner", "f(Outer::Inner)"},
      {"f__FPM1AFi_i", "f(int (A::*)(int))"},
      {"f__FPO1A_i", "f(int (A::*))"},
      {"f__Ft1X2Zii5", "f(X<int, 5>)"},
      {"f__Ft1X1im5", "f(X<-5>)"},
      {"f__FCUVi", "f(unsigned volatile int const)"},
      {"f__FScUcUw", "f(signed char, unsigned char, unsigned wchar_t)"},
      {"__nw__FUiPv", "operator new(unsigned int, void *)"},
      {"__1Ai", "A::A(int)"},
      {"f__FiiiiiiiiiiiiiT12_", "f(int, int, int, int, int, int, int, int, int, int, int, int, int, int)"},
      {"f__F1AN11_0", "f(A, A, A, A, A, A, A, A, A, A, A, A)"},
      {"f__FQ_10_1a1b1c1d1e1f1g1h1i1j", "f(a::b::c::d::e::f::g::h::i::j)"},
      {"f__FPCcA10_i", "f(char const *, int ()[10])"},
      {"f__FPFi_Pc", "f(char *(*)(int))"},
      {"__ml__FRC1AT0", "operator*(A const &, A const &)"},
      {"__apl__1AT0", "A::operator+=(A)"},
      {"__vc__1Ai", "A::operator[](int)"},
      {"f__FQ2t1X2Zii5_1B", "f(X<int, 5>::B)"},
      {"f__FcsilN11_3", "f(char, short, int, long, long, long, long, long, long, long, long, long, long, long, long)"},
  };
  for (const Case &c : cases) EXPECT_EQ(demangled(c.mangled), c.text) << c.mangled;
}

TEST(Demangle, MalformedNamesGiveNull) {
  const char *bad[] = {
      "", "f__FT0",          // back reference with nothing remembered
      "f__FN2",              // repeat without an index
      "f__F5Foo",            // class name longer than the text left
      "f__FQ0",              // no components
      "f__FQ_05_",           // count with a leading zero
      "f__FQ_5",             // count without its closing '_'
      "f__Ft3Foo0",          // template without parameters
      "f__Ft3Foo1Tv",        // value of a type that has no values
      "f__FAi",              // array dimension without '_'
      "f__FPFiex",           // function type not followed by '_' or the end
      "f__Fc9",              // stray digit count past the end
      "__thunk_8_main",      // thunk whose target does not demangle
      "_vt$3Fooo",           // component that runs past its marker
      "f__FM3FooiFi_v",      // pointer to member without 'F'
      "f__Ft3Bar1cm0",       // character value 0
  };
  for (const char *name : bad) EXPECT_EQ(demangled(name), "<null>") << name;
  EXPECT_EQ(demangle::demangle_name(nullptr, 3), nullptr);
}

// Back references that double the text with every step stay bounded.
TEST(Demangle, ExplosiveBackReferencesAreRefused) {
  std::string name = "f__Fi";
  for (int i = 0; i < 40; i++) name += "PFT" + std::to_string(i) + "_T" + std::to_string(i) + "_v";
  EXPECT_EQ(demangled(name.c_str()), "<null>");
  std::string deep = "f__F" + std::string(5000, 'P') + "i";
  std::string nested = "f__F";
  for (int i = 0; i < 2000; i++) nested += "PF";
  EXPECT_EQ(demangled(nested.c_str()), "<null>");
  EXPECT_NE(demangled(deep.c_str()), "<null>");
}

TEST(Demangle, DefaultSchemeWhenNoneGiven) {
  EXPECT_EQ(demangled("foo__Fi", 0), "foo(int)");
}

TEST(Demangle, MangleOperatorName) {
  EXPECT_STREQ(demangle::mangle_operator_name("+", demangle::DMGL_ANSI), "pl");
  EXPECT_STREQ(demangle::mangle_operator_name("+", 0), "plus");
  EXPECT_STREQ(demangle::mangle_operator_name("-", 0), "minus");
  EXPECT_STREQ(demangle::mangle_operator_name("*", 0), "mult");
  EXPECT_STREQ(demangle::mangle_operator_name("->", 0), "component");
  EXPECT_STREQ(demangle::mangle_operator_name(" new", 0), "new");
  EXPECT_STREQ(demangle::mangle_operator_name("*=", demangle::DMGL_ANSI), "amu");
  EXPECT_EQ(demangle::mangle_operator_name("foo", 0), nullptr);
  EXPECT_EQ(demangle::mangle_operator_name("+=", 0), nullptr);
}

}  // namespace
