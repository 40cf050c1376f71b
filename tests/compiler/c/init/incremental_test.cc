// Incremental initialisation: braces, designators and the constructors
// built element by element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_init.h"
#include "compiler/core/flags.h"
#include "compiler/core/run_state.h"
#include "tests/compiler/c/typeck/typeck_env.h"
#include "tests/compiler/support/asm_text.h"

namespace compiler::testing {
namespace {

::testing::AssertionResult contains(const std::string &out, const char *text) {
  if (out.find(text) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << out << "\" lacks \"" << text << "\"";
}

tree i(long long v) { return int_cst(v, integer_type_node); }

// The (key, value) pairs of a constructor as text: "0=5 2=7".
std::string elements(tree ctor) {
  // A null or error value becomes readable text, so a failed initialiser shows up as a plain
  // mismatch and not as a crash.
  if (!ctor || TREE_CODE(ctor) != CONSTRUCTOR) return "not a constructor";
  std::string s;
  for (tree e = CONSTRUCTOR_ELTS(ctor); e; e = TREE_CHAIN(e)) {
    if (!s.empty()) s += " ";
    // Array elements are keyed by an integer index and structure members by their field. A field
    // printed here must have a name, since the name is read without a check.
    tree key = TREE_PURPOSE(e);
    if (key && TREE_CODE(key) == INTEGER_CST)
      s += std::to_string(TREE_INT_CST_LOW(key));
    else if (key)
      s += IDENTIFIER_POINTER(DECL_NAME(key));
    s += "=";
    tree v = TREE_VALUE(e);
    // Nested constructors are printed by recursion, so a structure holding an array reads "a={0=1
    // 1=2} b=3". A value of some other kind is shown as "?".
    s += TREE_CODE(v) == INTEGER_CST ? std::to_string(TREE_INT_CST_LOW(v))
         : TREE_CODE(v) == CONSTRUCTOR ? "{" + elements(v) + "}"
                                       : "?";
  }
  return s;
}

// One step of a brace-enclosed initialiser as the parser reports it.
struct step {
  // A value and an index use only a, a range uses a and b as its first and last index, both
  // included, and a label uses name. Opening and closing braces carry nothing.
  enum { value, open, close, index, range, label } kind;
  long long a = 0, b = 0;
  const char *name = nullptr;
};
step v(long long x) { return {step::value, x}; }
step open() { return {step::open}; }
step close() { return {step::close}; }
step at(long long x) { return {step::index, x}; }
step range(long long x, long long y) { return {step::range, x, y}; }
step lab(const char *n) { return {step::label, 0, 0, n}; }

class IncrementalTest : public TypeckTest {
 protected:
  void SetUp() override {
    TypeckTest::SetUp();
    // The warning is off by default so that the cases with omitted braces can expect no output at
    // all. The test that wants it turns it on again.
    warn_missing_braces = 0;
    assembly.open();
  }
  void TearDown() override { assembly.close(); }
  // The assembly written since the last call, from the variable's label on
  // (the section and symbol lines before it are the output routines').
  std::string assembled() {
    std::string s = assembly.take();
    // Finds the colon that ends the first label, then goes back to the line break before it, so
    // that the result begins with the name. If the label opens the text, there is no such break
    // and the result starts at 0. Text without a label is returned whole, so an empty result stays
    // empty.
    size_t label = s.find(":\n");
    if (label == std::string::npos) return s;
    size_t start = s.rfind('\n', label);
    return s.substr(start == std::string::npos ? 0 : start + 1);
  }
  asm_text assembly;
  // Runs the initialiser of decl and returns its value; diagnostics in out.
  tree run(tree decl, const std::vector<step> &steps, bool top_level = false) {
    tree result = nullptr;
    out = diagnostics_of([&] {
      // The order is fixed: start_init names the object, the next call opens the outermost brace,
      // the steps fill it, pop_init_level closes it and gives the value, and finish_init ends the
      // whole. The value must be taken from the outer pop, as finish_init hands back nothing here.
      start_init(decl, nullptr, top_level);
      really_start_incremental_init(nullptr);
      for (const step &s : steps) {
        switch (s.kind) {
          case step::value: process_init_element(i(s.a)); break;
          case step::open: push_init_level(0); break;
          // Closing an inner brace yields the finished value of that level, which is then entered
          // as an ordinary element of the level around it. Without that second call the braced
          // group would be lost.
          case step::close: process_init_element(pop_init_level(0)); break;
          // A null second bound means a single index and not a range.
          case step::index: set_init_index(i(s.a), nullptr); break;
          case step::range: set_init_index(i(s.a), i(s.b)); break;
          case step::label: set_init_label(get_identifier(s.name)); break;
        }
      }
      result = pop_init_level(0);
      finish_init();
    });
    return result;
  }
  std::string out;
};

TEST_F(IncrementalTest, ConstructorTreesInStorageOrder) {
  tree arr4 = array_of(integer_type_node, 4);
  tree pair = record(RECORD_TYPE, "p", {field("a", integer_type_node), field("b", integer_type_node)});
  tree nested = record(RECORD_TYPE, "n", {field("a", array_of(integer_type_node, 2)),
                                          field("b", integer_type_node)});
  // The expected text is in storage order whatever order the steps came in. With the braces
  // omitted, 1 and 2 fill the array a and 3 moves on to b. With {1} in braces, a gets just one
  // element and 3 still goes to b. A range repeats its value under each index.
  struct {
    const char *what;
    tree type;
    std::vector<step> steps;
    const char *expected;
  } cases[] = {
      {"array", arr4, {v(1), v(2)}, "0=1 1=2"},
      {"designated out of order", arr4, {at(2), v(7), at(0), v(5)}, "0=5 2=7"},
      {"struct", pair, {v(3), v(4)}, "a=3 b=4"},
      {"labels out of order", pair, {lab("b"), v(1), lab("a"), v(2)}, "a=2 b=1"},
      {"braces omitted", nested, {v(1), v(2), v(3)}, "a={0=1 1=2} b=3"},
      {"nested braces", nested, {open(), v(1), close(), v(3)}, "a={0=1} b=3"},
      {"range", arr4, {range(1, 2), v(9)}, "1=9 2=9"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    tree result = run(var("x", c.type), c.steps);
    EXPECT_EQ(out, "");
    EXPECT_EQ(elements(result), c.expected);
  }
}

TEST_F(IncrementalTest, Messages) {
  tree arr3 = array_of(integer_type_node, 3);
  tree arr5 = array_of(integer_type_node, 5);
  tree pair = record(RECORD_TYPE, "p", {field("a", integer_type_node), field("b", integer_type_node)});
  tree wrap = record(RECORD_TYPE, "w", {field("m", integer_type_node)});
  // After an error the rest is still placed. A duplicate index 0 after two values is ignored, so 3
  // lands at the next place, 2. The empty range from 2 to 1 keeps only its start, 2. The range
  // from 3 to 6 is cut at the last index, 4. After the unknown label c, the value goes to the
  // current member, a.
  struct {
    tree type;
    std::vector<step> steps;
    const char *message;
    const char *expected;  // the elements kept
  } cases[] = {
      {arr3, {v(1), v(2), v(3), v(4)}, "excess elements in array initializer after `x'", "0=1 1=2 2=3"},
      {arr5, {v(1), v(2), at(0), v(3)}, "duplicate array index in initializer for `x'", "0=1 1=2 2=3"},
      {arr3, {at(1), v(4), at(1), v(5)}, "duplicate initializer for `x[1]'", "1=4"},
      {arr3, {range(2, 1), v(0)}, "empty index range in initializer for `x'", "2=0"},
      {arr5, {range(3, 6), v(1)}, "excess elements in array initializer after `x'", "3=1 4=1"},
      {pair, {v(1), v(2), lab("a"), v(3)}, "field `a' already initialized", "a=1 b=2"},
      {pair, {lab("c"), v(3)}, "unknown field `c' specified in initializer", "a=3"},
      {pair, {v(1), v(2), v(3)}, "excess elements in struct initializer after `x'", "a=1 b=2"},
      {wrap, {open(), v(5), close()}, "braces around scalar initializer for `x.m'", "m=5"},
      {pair, {v(1), v(2), open(), v(3), close()}, "extra brace group at end of initializer for `x'", "a=1 b=2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    tree result = run(var("x", c.type), c.steps);
    // The message is only searched for, since other text may stand around it, while the elements
    // kept are compared exactly.
    EXPECT_TRUE(contains(out, c.message));
    EXPECT_EQ(elements(result), c.expected);
  }
}

TEST_F(IncrementalTest, MissingBracesWarnedOnce) {
  warn_missing_braces = 1;
  tree inner = record(RECORD_TYPE, "i", {field("a", integer_type_node), field("b", integer_type_node)});
  tree arr = array_of(inner, 2);
  tree result = run(var("x", arr), {v(1), v(2), v(3), v(4)});
  EXPECT_TRUE(contains(out, "missing braces around initializer for `x[0]'"));
  // Looks for a second occurrence behind the first, as x[1] lacks its braces just like x[0]. The
  // check above is needed too: if the message were missing altogether, this one would also pass.
  EXPECT_EQ(out.find("missing braces", out.find("missing braces") + 1), std::string::npos);
  EXPECT_EQ(elements(result), "0={a=1 b=2} 1={a=3 b=4}");
}

TEST_F(IncrementalTest, ScalarLevels) {
  EXPECT_EQ(TREE_INT_CST_LOW(run(var("x", integer_type_node), {v(5)})), 5u);
  EXPECT_EQ(out, "");
  // A scalar keeps its first value, 5, and the surplus is reported and dropped. With no value at
  // all, as for z, there is nothing to keep and the result is error_mark_node.
  tree y = run(var("y", integer_type_node), {v(5), v(6)});
  EXPECT_TRUE(contains(out, "excess elements in scalar initializer after `y'"));
  EXPECT_EQ(TREE_INT_CST_LOW(y), 5u);
  EXPECT_EQ(run(var("z", integer_type_node), {}), error_mark_node);
  EXPECT_TRUE(contains(out, "empty scalar initializer for `z'"));
}

TEST_F(IncrementalTest, StringInBracesReplacesTheArray) {
  tree type = build_array_type(char_type_node, nullptr);
  // The length of 4 counts the terminating null, in agreement with the array type given to the
  // string.
  tree str = build_string(4, "abc");
  TREE_TYPE(str) = array_of(char_type_node, 4);
  TREE_CONSTANT(str) = 1;
  tree result = nullptr;
  out = diagnostics_of([&] {
    start_init(var("t", type), nullptr, 0);
    really_start_incremental_init(nullptr);
    // The calls are made directly because a step can carry only integers. The string takes the
    // place of the whole array, so the character after it is surplus, and the result is the string
    // node itself and not a constructor.
    process_init_element(str);
    process_init_element(int_cst('x', char_type_node));
    result = pop_init_level(0);
    finish_init();
  });
  EXPECT_EQ(result, str);
  EXPECT_TRUE(contains(out, "excess elements in struct initializer after `t'"));
}

TEST_F(IncrementalTest, StaticLevelsAreWrittenAsTheyArrive) {
  tree d = var("a", array_of(integer_type_node, 4));
  TREE_STATIC(d) = 1;
  // No tree is kept when the elements are written straight to the assembly, so run returns
  // error_mark_node without any message. The 7 for index 2 has to wait until 5 is written for
  // index 0. Then come 4 zero bytes for index 1, the 7, and 4 more for index 3.
  EXPECT_EQ(run(d, {at(2), v(7), at(0), v(5)}, true), error_mark_node);
  EXPECT_EQ(out, "");
  EXPECT_EQ(assembled(), "a:\n\t.long 5\n\t.zero\t4\n\t.long 7\n\t.zero\t4\n");

  // Padding between members given out of order.
  assembled();
  tree s = record(RECORD_TYPE, "s", {field("c", char_type_node), field("i", integer_type_node)});
  tree ds = var("s", s);
  TREE_STATIC(ds) = 1;
  // The member i arrives first but lies at offset 4, so it waits for c. One byte for c and 3 of
  // padding then bring the output to i.
  run(ds, {lab("i"), v(2), lab("c"), v(1)}, true);
  EXPECT_EQ(out, "");
  EXPECT_EQ(assembled(), "s:\n.byte 1\n\t.zero\t3\n\t.long 2\n");

  // An array of unknown size gets its domain at the closing brace.
  assembled();
  tree open_type = build_array_type(integer_type_node, nullptr);
  tree du = var("u", open_type);
  TREE_STATIC(du) = 1;
  run(du, {v(1), v(2), v(3)}, true);
  // The domain is set on the type node that was passed in. Three elements make the highest index
  // 2.
  ASSERT_NE(TYPE_DOMAIN(open_type), nullptr);
  EXPECT_EQ(TREE_INT_CST_LOW(TYPE_MAX_VALUE(TYPE_DOMAIN(open_type))), 2u);
  EXPECT_EQ(assembled(), "u:\n\t.long 1\n\t.long 2\n\t.long 3\n");

  // A bit-field keeps the whole structure in a constructor.
  assembled();
  // The first member is 3 bits wide, which rules out writing the members one at a time. A
  // constructor is returned, and no assembly has been written by then.
  tree bits = record(RECORD_TYPE, "b", {field("f", integer_type_node, 3), field("g", integer_type_node)});
  tree db = var("b", bits);
  TREE_STATIC(db) = 1;
  EXPECT_EQ(elements(run(db, {v(1), v(2)}, true)), "f=1 g=2");
  EXPECT_EQ(assembled(), "");
}

TEST_F(IncrementalTest, NonConstantElementInStaticArray) {
  tree d = var("a", array_of(integer_type_node, 2));
  TREE_STATIC(d) = 1;
  tree other = var("o", integer_type_node);
  out = diagnostics_of([&] {
    // The top-level argument is 0, yet the static declaration alone is enough to demand constant
    // elements. The value of another variable is not one, and the message names the exact element,
    // a[0].
    start_init(d, nullptr, 0);
    really_start_incremental_init(nullptr);
    process_init_element(other);
    pop_init_level(0);
    finish_init();
  });
  EXPECT_TRUE(contains(out, "initializer element for `a[0]' is not constant"));
}

}  // namespace
}  // namespace compiler::testing
