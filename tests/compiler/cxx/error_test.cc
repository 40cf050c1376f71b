// The C++ diagnostic formatter: the directive letters, the printed forms of
// types, declarations and expressions, and where located messages go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "tests/compiler/cxx/cxx_test_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace {

// Both message() and messages_of() collect their texts here: each clears the list, installs
// capture() as diagnostic_capture, runs the call and takes the hook out again. A result therefore
// holds the texts of that one call and nothing from an earlier one.
std::vector<std::string> captured;
// The text is copied into a std::string, so the reporter may reuse its buffer after the hook
// returns. The first argument is ignored.
void capture(const char *, const char *text) { captured.push_back(text); }

// The text of one cp_error call.
template <typename... Args>
std::string message(const char *format, Args... args) {
  // Without the clear, a call that reports nothing would hand back the last text of the previous
  // call.
  captured.clear();
  diagnostic_capture = capture;
  cp_error(format, args...);
  diagnostic_capture = nullptr;
  // The placeholder turns a silent call into a plain mismatch, since back() on an empty vector is
  // undefined. If one call reports several messages, the last one is returned.
  return captured.empty() ? "<nothing>" : captured.back();
}

// A member function A::f of class A taking PARMS.
tree member_function(tree a, const char *name, tree ret, tree parms_after_this) {
  // PARMS leaves out the object parameter; the class reaches the type through build_method_type.
  // The expected `A::f(int)' shows that the printed parameter list leaves the object out too.
  tree fntype = build_method_type(a, build_function_type(ret, parms_after_this));
  tree f = build_lang_decl(FUNCTION_DECL, get_identifier(name), fntype);
  DECL_CLASS_CONTEXT(f) = a;
  DECL_CONTEXT(f) = a;
  DECL_ASSEMBLER_NAME(f) = get_identifier(name);
  return f;
}

TEST(Formatter, Directives) {
  start();
  tree a = make_class("A");
  // This mark selects the class key that %#T prints: A comes out as `class A', while S further
  // down, made without the mark, comes out as `struct S'.
  CLASSTYPE_DECLARED_CLASS(a) = 1;
  tree int_t = integer_type_node;
  // In a parameter list the purpose slot holds the default argument and the value slot the type.
  // Ending in void_list_node closes the list, so no `...' is printed. %D leaves the default out,
  // %#D prints `int = 3'.
  tree with_default = tree_cons(build_int_2_wide(3, 0), int_t, void_list_node);
  TREE_TYPE(TREE_PURPOSE(with_default)) = int_t;
  tree f = member_function(a, "f", int_t, with_default);
  // The message() calls run in order while the array is being initialised, so each text is already
  // copied before the loop compares. Some pairs show a boundary: %P counts from zero and prints
  // one more, with -1 standing for `this'; %A prints `...' for a null list but nothing for
  // void_list_node; %V puts a space before each qualifier; %-5T pads `int' to five columns.
  struct {
    std::string got, want;
  } cases[] = {
      {message("%% %D", f), "% A::f(int)"},
      {message("%#D", f), "int A::f(int = 3)"},
      {message("%T", a), "A"},
      {message("%#T", a), "class A"},
      {message("[%A]", static_cast<tree>(nullptr)), "[...]"},
      {message("[%A]", void_list_node), "[]"},
      {message("%P %P", -1, 0), "`this' 1"},
      {message("%O", 0), "{unknown}"},
      {message("%O", static_cast<int>(PLUS_EXPR)), "operator +"},
      {message("[%V]", int_t), "[]"},
      {message("[%V]", c_build_type_variant(int_t, 1, 1)), "[ const volatile]"},
      {message("%L %L", 0, 1), "C C++"},
      {message("%C", static_cast<int>(PLUS_EXPR)), "plus_expr"},
      {message("%s has %d in `%-5T'", "it", 7, int_t), "it has 7 in `int  '"},
      {message("[%D%T%E]", static_cast<tree>(nullptr), static_cast<tree>(nullptr),
               static_cast<tree>(nullptr)),
       "[]"},
  };
  for (auto &c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Formatter, Types) {
  start();
  tree a = make_class("A");
  tree outer = make_class("Outer");
  tree inner = make_class("Inner", outer);
  tree int_t = integer_type_node;
  tree domain = make_node(INTEGER_TYPE);
  // An array's domain stores the highest index, not the length, so 9 here must print as `int[10]'.
  TYPE_MAX_VALUE(domain) = build_int_2_wide(9, 0);
  tree ten = make_node(ARRAY_TYPE);
  TREE_TYPE(ten) = int_t;
  TYPE_DOMAIN(ten) = domain;
  tree char_fn = build_function_type(int_t, parms({char_type_node}));
  // A name of this form counts as anonymous: the printer replaces it with a phrase, and the second
  // argument of type_as_string decides whether `struct' stands inside or before the braces.
  tree anonymous = make_class("._1");
  // Pointers to functions and arrays need the inner parentheses, or `int (*)[10]' would read as an
  // array of pointers. A const on the class of a method type moves behind the parameters. A
  // parameter list not closed by void_list_node prints an ellipsis, `(...)' when it is empty and
  // `(int ...)' after an int.
  struct {
    std::string got, want;
  } cases[] = {
      {type_as_string(ptr(int_t), 0), "int *"},
      {type_as_string(ptr(ptr(char_type_node)), 0), "char **"},
      {type_as_string(ptr(c_build_type_variant(ptr(char_type_node), 1, 0)), 0), "char *const *"},
      {type_as_string(ptr(char_fn), 0), "int (*)(char)"},
      {type_as_string(ptr(ten), 0), "int (*)[10]"},
      {type_as_string(ten, 0), "int[10]"},
      {type_as_string(ptr(build_offset_type(a, int_t)), 0), "int A::*"},
      {type_as_string(ptr(build_method_type(c_build_type_variant(a, 1, 0), char_fn)), 0),
       "int (A::*)(char) const"},
      {type_as_string(build_function_type(void_type_node, nullptr), 0), "void ()(...)"},
      {type_as_string(build_function_type(int_t, parms({int_t}, false)), 0), "int ()(int ...)"},
      {type_as_string(inner, 0), "Outer::Inner"},
      {type_as_string(anonymous, 0), "{anonymous struct}"},
      {type_as_string(anonymous, 1), "struct {anonymous}"},
      {type_as_string(c_build_type_variant(unsigned_type_node, 1, 0), 0), "const unsigned int"},
  };
  for (auto &c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Formatter, Expressions) {
  start();
  // The value is split into two 32-bit words: -2 * 2^32 + 0xfffffffe = -0x100000002. The expected
  // text is that number in hexadecimal digits without a prefix, unlike the decimal -5 below.
  tree wide = build_int_2_wide(0xfffffffeu, -2);
  TREE_TYPE(wide) = long_long_integer_type_node;
  // The high word -1 is the sign extension of the low word, so the pair fits one word and prints
  // in decimal.
  tree small = build_int_2_wide(static_cast<unsigned>(-5), -1);
  TREE_TYPE(small) = integer_type_node;
  // The length 3 counts the terminating NUL, which is not printed. The byte \310 is not printable
  // ASCII and comes out as an octal escape.
  tree str = build_string(3, "a\310");
  tree c = build_int_2_wide('\n', 0);
  // The type chooses the printed form: as a char, the value 10 becomes '\n' in quotes instead of a
  // number.
  TREE_TYPE(c) = char_type_node;
  // The negation is written straight in front of its operand's text, so negating -5 gives `--5'.
  tree sum = build(PLUS_EXPR, integer_type_node, small, build1(NEGATE_EXPR, integer_type_node, small));
  EXPECT_EQ(std::string(expr_as_string(wide, 0)), "-100000002");
  EXPECT_EQ(std::string(expr_as_string(small, 0)), "-5");
  EXPECT_EQ(std::string(expr_as_string(str, 0)), "\"a\\310\"");
  EXPECT_EQ(std::string(expr_as_string(c, 0)), "'\\n'");
  EXPECT_EQ(std::string(expr_as_string(sum, 0)), "(-5 + --5)");
}

TEST(Formatter, LocatedMessagesAndSilence) {
  start();
  // The two declarations get different files and lines, so the location in the output shows which
  // argument supplied it.
  tree first = build_decl(VAR_DECL, get_identifier("first"), integer_type_node);
  DECL_SOURCE_FILE(first) = "one.cc";
  DECL_SOURCE_LINE(first) = 3;
  tree second = build_decl(VAR_DECL, get_identifier("second"), integer_type_node);
  DECL_SOURCE_FILE(second) = "two.cc";
  DECL_SOURCE_LINE(second) = 9;
  // The count is compared as a difference, because earlier tests in the same process may already
  // have raised it.
  int errors = errorcount;
  std::string text = testing::diagnostics_of([&] {
    // The plus flag makes `second' the source of the location although `first' comes earlier in
    // the arguments; without a flag, as in the next call, the first declaration gives it.
    cp_error_at("`%D' and `%+D'", first, second);
    cp_error_at("`%D' here", first);
    // While this is set, cp_error neither prints nor counts, which is why the total rises by two
    // and not three. It has to go back to 0, or later tests would lose their messages.
    cp_silent = 1;
    cp_error("never %D", first);
    cp_silent = 0;
  });
  EXPECT_NE(text.find("two.cc:9: `first' and `second'"), std::string::npos) << text;
  EXPECT_NE(text.find("one.cc:3: `first' here"), std::string::npos) << text;
  EXPECT_EQ(text.find("never"), std::string::npos) << text;
  EXPECT_EQ(errorcount, errors + 2);
}

// The texts of the messages CALL reports.
template <typename F>
std::vector<std::string> messages_of(F call) {
  // Unlike message(), this returns the whole list, so a comparison also fails when a call reports
  // one message too many.
  captured.clear();
  diagnostic_capture = capture;
  call();
  diagnostic_capture = nullptr;
  return captured;
}

TEST(ErrorHelpers, ReadOnlyAndIncompleteObjects) {
  start();
  using list = std::vector<std::string>;
  tree x = build_decl(VAR_DECL, get_identifier("x"), integer_type_node);
  tree p = build_decl(PARM_DECL, get_identifier("p"), integer_type_node);
  tree s = make_class("S");
  tree b = make_class("B");
  // No domain is set, and that is what makes this an array with unspecified bounds.
  tree unbounded = make_node(ARRAY_TYPE);
  TREE_TYPE(unbounded) = integer_type_node;
  EXPECT_EQ(messages_of([&] { readonly_error(x, "assignment", 0); }), list{"assignment of read-only variable `int x'"});
  EXPECT_EQ(messages_of([&] { readonly_error(p, "increment", 1); }), list{"increment of read-only parameter `int p'"});
  // A constant is no declaration and has no name to show, so the message falls back to `location'.
  EXPECT_EQ(messages_of([&] { readonly_error(integer_zero_node, "assignment", 0); }),
            list{"assignment of read-only location"});
  // With no value the message describes the type; with a declaration, as in the next check, it
  // names that declaration instead.
  EXPECT_EQ(messages_of([&] { incomplete_type_error(nullptr, s); }), list{"invalid use of undefined type `struct S'"});
  EXPECT_EQ(messages_of([&] { incomplete_type_error(x, s); }), list{"`x' has an incomplete type"});
  EXPECT_EQ(messages_of([&] { incomplete_type_error(nullptr, void_type_node); }), list{"invalid use of void expression"});
  EXPECT_EQ(messages_of([&] { incomplete_type_error(nullptr, unbounded); }),
            list{"invalid use of array with unspecified bounds"});
  EXPECT_EQ(messages_of([&] { error_not_base_type(b, s); }),
            list{"type `B' is not a base type for type `S'"});
}

// An internal check that fails after errors were reported blames them and
// exits with 34; without earlier errors it is an internal error.
TEST(ErrorHelpersDeathTest, FailedInternalCheck) {
  start();
  // The block runs in a child process, so the changed counters and the exit do not reach the other
  // tests.
  EXPECT_EXIT(
      {
        errorcount = 1;
        my_friendly_abort(264);
      },
      ::testing::ExitedWithCode(34), "confused by earlier errors, bailing out");
  // The child starts with the parent's counters, which earlier tests may have raised. Both are
  // zeroed, or the failure could be blamed on earlier errors and exit with 34.
  EXPECT_EXIT(
      {
        errorcount = 0;
        sorrycount = 0;
        my_friendly_assert(0, 264);
      },
      ::testing::ExitedWithCode(33), "Internal compiler error 264\\.");
}

}  // namespace

}  // namespace compiler
