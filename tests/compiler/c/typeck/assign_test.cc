// Assignments and the conversion as if by assignment.
#include "compiler/c/c_flags.h"
#include "compiler/core/flags.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

using AssignTest = TypeckTest;

// The node is asked for anew at each call rather than kept, since type nodes exist only once the
// compiler's tables have been set up.
tree intp() { return build_pointer_type(integer_type_node); }

// A constant zero and a constant one take different paths although both are int. Zero is a null
// pointer constant and passes into the pointer, while one is an integer that needs a cast.
TEST_F(AssignTest, PointerFromIntegerAndNull) {
  tree p = var("p", intp());
  tree r = build_modify_expr(p, NOP_EXPR, int_cst(0, integer_type_node));
  ASSERT_EQ(TREE_CODE(r), MODIFY_EXPR);
  // Compared by node identity: the zero is replaced by the shared null_pointer_node, not wrapped
  // in a conversion from int.
  EXPECT_EQ(TREE_OPERAND(r, 1), null_pointer_node);
  std::string out = diagnostics_of([&] { build_modify_expr(p, NOP_EXPR, int_cst(1, integer_type_node)); });
  EXPECT_NE(out.find("warning: assignment makes pointer from integer without a cast"), std::string::npos) << out;
  out = diagnostics_of([&] { build_modify_expr(var("i", integer_type_node), NOP_EXPR, p); });
  EXPECT_NE(out.find("assignment makes integer from pointer without a cast"), std::string::npos) << out;
}

// Each row assigns one pointer type to another and looks for its message. Losing const and mixing
// char * with int * are reported even with pedantic off. A difference in signedness alone, or a
// function pointer going into void *, is reported only with pedantic on, so those pairs appear
// twice.
TEST_F(AssignTest, PointerTargetChecks) {
  tree cp = var("cp", build_pointer_type(char_type_node));
  tree ccp = var("ccp", build_pointer_type(build_type_variant(char_type_node, 1, 0)));
  tree ucp = var("ucp", build_pointer_type(unsigned_char_type_node));
  tree fp = var("fp", build_pointer_type(prototype(void_type_node, {})));
  struct Case {
    tree lhs, rhs;
    int pedantic;
    const char *message;  // null: silent
  };
  for (const Case &c : {Case{cp, ccp, 0, "assignment discards `const' from pointer target type"},
                        Case{cp, ucp, 0, nullptr},
                        Case{cp, ucp, 1, "pointer targets in assignment differ in signedness"},
                        Case{cp, var("ip", intp()), 0, "assignment from incompatible pointer type"},
                        Case{var("v", ptr_type_node), fp, 0, nullptr},
                        Case{var("v", ptr_type_node), fp, 1, "ANSI forbids assignment between function pointer and `void *'"}}) {
    // Set anew for each row before anything is built, because the paired rows share their operands
    // and differ only in this flag.
    pedantic = c.pedantic;
    std::string out = diagnostics_of([&] { build_modify_expr(c.lhs, NOP_EXPR, c.rhs); });
    // A row with a message needs only to find it within the output, which also holds the position
    // and other text. A silent row must give no output whatever.
    if (c.message)
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    else
      EXPECT_EQ(out, "");
  }
}

// Arguments go through the same checks as an assignment, but the message has to say which argument
// of which function is meant. The two forms are worded differently: "passing arg 1 of `f'" for a
// lost qualifier, "argument 1 of `g'" for a type that cannot be converted.
TEST_F(AssignTest, ArgumentPassingNamesTheArgument) {
  tree f = build_decl(FUNCTION_DECL, get_identifier("f"),
                      prototype(void_type_node, {build_pointer_type(char_type_node)}));
  tree ccp = var("ccp", build_pointer_type(build_type_variant(char_type_node, 1, 0)));
  // The argument list is a chain of list nodes whose values are the arguments, here a single one,
  // so the number in the message is 1.
  std::string out = diagnostics_of([&] { build_function_call(f, build_tree_list(nullptr, ccp)); });
  EXPECT_NE(out.find("passing arg 1 of `f' discards `const' from pointer target type"), std::string::npos) << out;
  tree s = var("s", record(RECORD_TYPE, "s", {field("m", integer_type_node)}));
  tree g = build_decl(FUNCTION_DECL, get_identifier("g"), prototype(void_type_node, {integer_type_node}));
  out = diagnostics_of([&] { build_function_call(g, build_tree_list(nullptr, s)); });
  EXPECT_NE(out.find("incompatible type for argument 1 of `g'"), std::string::npos) << out;
}

// Covers operands for which no assignment can be built. For a struct or a void value on the right
// the result is error_mark_node, which callers can pass on without causing further messages.
TEST_F(AssignTest, IncompatibleAndVoid) {
  tree s = var("s", record(RECORD_TYPE, "s", {field("m", integer_type_node)}));
  tree r;
  std::string out = diagnostics_of([&] { r = build_modify_expr(var("i", integer_type_node), NOP_EXPR, s); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("incompatible types in assignment"), std::string::npos) << out;
  // The call needs no function or arguments here: its void type alone decides the outcome, so the
  // operands stay null.
  tree call = build(CALL_EXPR, void_type_node, nullptr, nullptr, nullptr);
  out = diagnostics_of([&] { r = build_modify_expr(var("i", integer_type_node), NOP_EXPR, call); });
  EXPECT_EQ(r, error_mark_node);
  EXPECT_NE(out.find("void value not ignored as it ought to be"), std::string::npos) << out;
  out = diagnostics_of([&] { r = build_modify_expr(int_cst(1, integer_type_node), NOP_EXPR, int_cst(2, integer_type_node)); });
  EXPECT_NE(out.find("invalid lvalue in assignment"), std::string::npos) << out;
}

// A parameter of union type accepts an argument that suits one of its members.
// convert_for_assignment is called directly with argument number 1, since this applies to argument
// passing and not to a plain assignment.
TEST_F(AssignTest, UnionParameterTakesMemberType) {
  tree ip = field("ip", intp());
  tree u = record(UNION_TYPE, "u", {ip, field("l", long_integer_type_node)});
  tree i = var("i", integer_type_node);
  tree r;
  pedantic = 1;
  std::string out = diagnostics_of([&] {
    // &i has type int *, which matches member ip, so the pointer is kept as it is and only
    // relabelled with the union type by a NOP_EXPR.
    r = convert_for_assignment(u, build_unary_op(ADDR_EXPR, i, 0), nullptr, nullptr, get_identifier("f"), 1);
  });
  ASSERT_EQ(TREE_CODE(r), NOP_EXPR);
  EXPECT_EQ(TREE_TYPE(r), u);
  EXPECT_NE(out.find("ANSI C prohibits argument conversion to union type"), std::string::npos) << out;
  // Not for a function declared in a system header.
  tree f = build_decl(FUNCTION_DECL, get_identifier("f"), prototype(void_type_node, {u}));
  // pedantic is still 1 from above, so the silence that follows comes from this flag on the
  // declaration and not from the warning being switched off.
  DECL_IN_SYSTEM_HEADER(f) = 1;
  EXPECT_EQ(diagnostics_of([&] { convert_for_assignment(u, build_unary_op(ADDR_EXPR, i, 0), nullptr, f, get_identifier("f"), 1); }), "");
  // A null pointer constant goes to the pointer member.
  r = convert_for_assignment(u, int_cst(0, integer_type_node), nullptr, nullptr, get_identifier("f"), 1);
  // The int zero matches neither int * nor long exactly. It is taken as a null pointer for ip, so
  // the node under the NOP_EXPR is null_pointer_node itself.
  ASSERT_EQ(TREE_CODE(r), NOP_EXPR);
  EXPECT_EQ(TREE_OPERAND(r, 0), null_pointer_node);
}

// For x += 1.0 with an int x, the addition must be done in double and only its result cut back to
// int. Converting 1.0 to int first would give the wrong answer for operands such as 0.5.
TEST_F(AssignTest, CompoundAssignmentConvertsBack) {
  tree x = var("x", integer_type_node);
  tree r = build_modify_expr(x, PLUS_EXPR, build_real(double_type_node, real_value_from_int_cst(int_cst(1, integer_type_node))));
  ASSERT_EQ(TREE_CODE(r), MODIFY_EXPR);
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  // The expected tree is x = FIX_TRUNC_EXPR (PLUS_EXPR (...)): the truncation lies outside the
  // sum.
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(r, 1)), FIX_TRUNC_EXPR);
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(TREE_OPERAND(r, 1), 0)), PLUS_EXPR);
}

// Conditional and comma expressions are accepted on the left as an extension. The nodes are built
// by hand, so that only build_modify_expr is exercised.
TEST_F(AssignTest, ConditionalAndCommaLvalues) {
  tree a = var("a", integer_type_node), b = var("b", integer_type_node);
  tree c = var("c", integer_type_node);
  tree cond = build(COND_EXPR, integer_type_node, c, a, b);
  tree r = build_modify_expr(cond, NOP_EXPR, var("v", integer_type_node));
  // An assignment to a conditional does not come back as a bare MODIFY_EXPR, so callers must not
  // assume that code for the result.
  EXPECT_EQ(TREE_CODE(r), COMPOUND_EXPR);
  // Switched on only after the conditional has been handled, because the message about compound
  // expressions depends on it.
  pedantic = 1;
  std::string out = diagnostics_of([&] {
    build_modify_expr(build(COMPOUND_EXPR, integer_type_node, a, b), NOP_EXPR, int_cst(1, integer_type_node));
  });
  EXPECT_NE(out.find("ANSI C forbids use of compound expressions as lvalues"), std::string::npos) << out;
}

// Unlike an invalid lvalue, a read-only target does not stop the tree from being built: the caller
// gets a usable MODIFY_EXPR along with the message.
TEST_F(AssignTest, ReadOnlyTargetIsReportedButBuilt) {
  tree k = var("k", build_type_variant(integer_type_node, 1, 0));
  // The const in the type and the read-only bit on the declaration are separate pieces of state,
  // and both are set here as for a declared const variable.
  TREE_READONLY(k) = 1;
  tree r;
  std::string out = diagnostics_of([&] { r = build_modify_expr(k, NOP_EXPR, int_cst(1, integer_type_node)); });
  EXPECT_EQ(TREE_CODE(r), MODIFY_EXPR);
  EXPECT_NE(out.find("assignment of read-only variable `k'"), std::string::npos) << out;
}

}  // namespace
}  // namespace compiler::testing
