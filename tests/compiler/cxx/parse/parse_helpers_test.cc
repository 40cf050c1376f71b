// The parser's own helpers: the declarator constructors and their checks,
// base-list access combinations, parameter lists, and the building of
// member lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/parse/parse.h"
#include "tests/compiler/cxx/lexer_fixture.h"

namespace compiler {
namespace {

// Calls the parser's helper functions directly on hand-made trees and checks both the tree that
// comes back and the diagnostics given on the way. The fixture installs a hook that turns each
// diagnostic into one string in this list, and a test compares the list or parts of it. Tests that
// provoke several rounds of errors clear the list in between. Parser state that a test changes,
// such as the current function or strict_prototype, is global and is put back by the test itself.
std::vector<std::string> messages;

// Joins kind and text, so that expected strings begin with "error: " or "warning: ".
void capture(const char *kind, const char *text) { messages.push_back(std::string(kind) + ": " + text); }

class ParseHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    start();
    // The nodes the declaration setup would make.
    if (!void_type_node) void_type_node = make_node(VOID_TYPE);
    if (!error_mark_node) error_mark_node = make_node(ERROR_MARK);
    // Needs void_type_node, so it has to come after the line that makes that node.
    if (!void_list_node) void_list_node = build_tree_list(NULL_TREE, void_type_node);
    messages.clear();
    diagnostic_capture = capture;
  }
  // Removes the hook, so that diagnostics from tests outside this fixture do not land in the list.
  void TearDown() override { diagnostic_capture = nullptr; }
};

// A declarator node holds the inner declarator as operand 0 and its qualifiers as its type. Some
// mistakes make the helper return the inner declarator unchanged, others are reported and the node
// is built all the same.
TEST_F(ParseHelpers, PointerAndReferenceDeclarators) {
  tree name = get_identifier("p");
  tree cv = build_decl_list(NULL_TREE, get_identifier("const"));
  tree ptr = make_pointer_declarator(cv, name);
  EXPECT_EQ(TREE_CODE(ptr), INDIRECT_REF);
  EXPECT_EQ(TREE_OPERAND(ptr, 0), name);
  EXPECT_EQ(TREE_TYPE(ptr), cv);
  tree ref = make_reference_declarator(NULL_TREE, name);
  EXPECT_EQ(TREE_CODE(ref), ADDR_EXPR);
  EXPECT_EQ(TREE_OPERAND(ref, 0), name);
  // int *&r is a reference to a pointer: built over the reference.
  EXPECT_EQ(TREE_CODE(make_pointer_declarator(NULL_TREE, ref)), INDIRECT_REF);
  EXPECT_TRUE(messages.empty());

  // A reference to a reference or a pointer to a reference is refused and
  // the inner declarator kept.
  EXPECT_EQ(make_reference_declarator(NULL_TREE, ref), ref);
  EXPECT_EQ(make_reference_declarator(NULL_TREE, ptr), ptr);
  // Anonymous class names (made by make_anon_name) are no type names.
  tree anon = get_identifier("._12");
  EXPECT_EQ(TREE_CODE(make_pointer_declarator(NULL_TREE, anon)), INDIRECT_REF);
  EXPECT_EQ(TREE_CODE(make_reference_declarator(NULL_TREE, anon)), ADDR_EXPR);
  // The whole list is compared, so the order of the calls above matters, and the valid calls must
  // have added nothing.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "error: cannot declare references to references",
                          "error: cannot declare pointers to references",
                          "error: type name expected before `*'",
                          "error: type name expected before `&'",
                      }));
}

TEST_F(ParseHelpers, BaseAccessCombinations) {
  struct Case {
    int access;   // so far
    int visspec;  // the public, protected or private that follows
    int result;
    const char *message;
  };
  // An access joins a virtual already seen. Of two that conflict the first is kept, with or
  // without virtual, and the second is reported. Protected changes nothing and draws a warning;
  // repeating the same access is silent.
  const Case cases[] = {
      {ACCESS_VIRTUAL, ACCESS_PUBLIC, ACCESS_PUBLIC_VIRTUAL, nullptr},
      {ACCESS_VIRTUAL, ACCESS_PRIVATE, ACCESS_PRIVATE_VIRTUAL, nullptr},
      {ACCESS_PUBLIC, ACCESS_PRIVATE, ACCESS_PUBLIC, "error: base class cannot be public and private"},
      {ACCESS_PRIVATE, ACCESS_PUBLIC, ACCESS_PRIVATE, "error: base class cannot be public and private"},
      {ACCESS_PUBLIC_VIRTUAL, ACCESS_PRIVATE, ACCESS_PUBLIC_VIRTUAL,
       "error: base class cannot be public and private"},
      {ACCESS_VIRTUAL, ACCESS_PROTECTED, ACCESS_VIRTUAL, "warning: `protected' access not implemented"},
      {ACCESS_PUBLIC, ACCESS_PUBLIC, ACCESS_PUBLIC, nullptr},
  };
  for (const Case &c : cases) {
    // Needed for each row, because a row with no message expects an empty list.
    messages.clear();
    EXPECT_EQ(access_after_visspec(c.access, c.visspec), c.result) << c.access << " then " << c.visspec;
    if (c.message)
      EXPECT_EQ(messages, (std::vector<std::string>{c.message}));
    else
      EXPECT_TRUE(messages.empty());
  }
  // The code survives being wrapped in a node and read back; the default access has no node at
  // all.
  EXPECT_EQ(access_code_of(access_code_node(ACCESS_PRIVATE_VIRTUAL)), ACCESS_PRIVATE_VIRTUAL);
  EXPECT_EQ(access_code_node(ACCESS_DEFAULT), NULL_TREE);
}

TEST_F(ParseHelpers, ParameterLists) {
  strict_prototype = 0;
  // strict_prototype decides what empty parentheses mean: parameters left unspecified when it is
  // 0, the same as (void) when it is 1.
  EXPECT_EQ(empty_parms(), NULL_TREE);
  strict_prototype = 1;
  EXPECT_EQ(empty_parms(), void_list_node);
  strict_prototype = 0;

  tree type_id = build_decl_list(NULL_TREE, NULL_TREE);
  tree one = one_type_parmlist(type_id);
  EXPECT_TRUE(TREE_PARMLIST(one));
  EXPECT_EQ(TREE_VALUE(one), type_id);
  // The list ends in the shared void node, which says that no further arguments are taken.
  EXPECT_EQ(TREE_CHAIN(one), void_list_node);
  // An empty list has no node to carry the mark, so null comes back as null.
  EXPECT_EQ(mark_parmlist(NULL_TREE), NULL_TREE);
}

TEST_F(ParseHelpers, MemberLists) {
  tree a = build_tree_list(NULL_TREE, get_identifier("a"));
  tree b = build_tree_list(NULL_TREE, get_identifier("b"));
  // Components that declare nothing, or failed, are left out; the shared
  // nodes are never chained.
  EXPECT_EQ(append_component(a, void_type_node), a);
  EXPECT_EQ(append_component(a, NULL_TREE), a);
  EXPECT_EQ(append_component(a, error_mark_node), a);
  EXPECT_EQ(append_component(NULL_TREE, b), b);
  tree list = append_component(a, b);
  // The component is linked to the end of the list in place, so the head stays the same node.
  EXPECT_EQ(list, a);
  EXPECT_EQ(TREE_CHAIN(a), b);
  // A component already chained to the list so far becomes the list.
  tree c = tree_cons(NULL_TREE, get_identifier("c"), list);
  // c already leads to a and b. Linking it after b would close the chain into a ring, so c is
  // returned as the new head instead.
  EXPECT_EQ(append_component(list, c), c);

  tree d = build_tree_list(NULL_TREE, get_identifier("d"));
  EXPECT_EQ(append_member_declarator(void_type_node, d), d);
  EXPECT_EQ(append_member_declarator(d, void_type_node), d);
  // One void node serves the whole program; a chain left on it would show up in every other list
  // that uses it.
  EXPECT_EQ(TREE_CHAIN(void_type_node), NULL_TREE);
}

}  // namespace
}  // namespace compiler

namespace compiler {
namespace {

// The tree is nested from the outside in: the array holds the pointer, which holds the reference,
// which holds x. The root comes back as the same node, and a bare identifier passes through
// unchanged.
TEST_F(ParseHelpers, DeclaratorReadBackAsDeclarator) {
  // (*&x)[3] read as an expression first, then as the declarator it is.
  tree x = get_identifier("x");
  tree bound = build_int_2_wide(3, 0);
  tree parsed = build_parse_node(ARRAY_REF, build_parse_node(INDIRECT_REF, build_parse_node(ADDR_EXPR, x)), bound);
  tree d = finish_decl_parsing(parsed);
  EXPECT_EQ(d, parsed);
  tree pointer = TREE_OPERAND(d, 0);
  EXPECT_EQ(TREE_CODE(pointer), INDIRECT_REF);
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(pointer, 0)), ADDR_EXPR);
  EXPECT_EQ(TREE_OPERAND(TREE_OPERAND(pointer, 0), 0), x);
  EXPECT_EQ(finish_decl_parsing(x), x);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ParseHelpers, CaseValues) {
  EXPECT_EQ(check_cp_case_value(NULL_TREE), NULL_TREE);
  tree five = build_int_2_wide(5, 0);
  // The constant is given its type by hand before it is checked as a case value.
  TREE_TYPE(five) = integer_type_node;
  tree value = check_cp_case_value(five);
  ASSERT_EQ(TREE_CODE(value), INTEGER_CST);
  EXPECT_EQ(TREE_INT_CST_LOW(value), 5u);
  EXPECT_TRUE(messages.empty());
  tree variable = build_decl(VAR_DECL, get_identifier("v"), integer_type_node);
  // A variable has no constant value, so the result is the error node and the message names the
  // variable.
  EXPECT_EQ(check_cp_case_value(variable), error_mark_node);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "error: case label `v' does not reduce to an integer constant");
}

TEST_F(ParseHelpers, DeleteOfANonPointer) {
  tree variable = build_decl(VAR_DECL, get_identifier("n"), integer_type_node);
  EXPECT_EQ(delete_sanity(variable, NULL_TREE, 0, 0), error_mark_node);
  ASSERT_EQ(messages.size(), 1u);
  // Start and end of the message are tested separately, leaving out the spelling of the type
  // between them.
  EXPECT_EQ(messages[0].rfind("error: type `", 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find("' argument given to `delete', expected pointer"), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace compiler

#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/expand/function.h"

namespace compiler {
namespace {

TEST_F(ParseHelpers, LabelsOutsideAFunction) {
  // With no current function there is nowhere to keep a label, so the lookup gives null and one
  // error.
  current_function_decl = NULL_TREE;
  EXPECT_EQ(lookup_label(get_identifier("lab")), NULL_TREE);
  EXPECT_EQ(messages, (std::vector<std::string>{"error: label `lab' referenced outside of any function"}));
}

TEST_F(ParseHelpers, JumpsOverInitialisationsAndDuplicateLabels) {
  current_function_decl = build_decl(FUNCTION_DECL, get_identifier("f"), NULL_TREE);
  pushlevel(0);
  // goto forward; then an initialised variable enters the scope; then the
  // label: the jump crosses it.
  tree id = get_identifier("forward");
  // Stands for the goto: the label is used before its definition, while v is not yet in scope.
  tree label = lookup_label(id);
  ASSERT_NE(label, NULL_TREE);
  tree v = build_decl(VAR_DECL, get_identifier("v"), integer_type_node);
  // The initial value is what makes crossing v an error.
  DECL_INITIAL(v) = integer_zero_node;
  TREE_CHAIN(v) = current_binding_level->names;
  // Puts v at the head of the level's names, so the list has changed between the jump and the
  // label.
  current_binding_level->names = v;
  // The label is defined and returned in spite of the errors; they concern the jump and not the
  // label.
  EXPECT_EQ(define_label("f.cc", 3, id), label);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "error: jump to label `forward'");
  EXPECT_EQ(messages[1].rfind("error:   crosses initialization of `", 0), 0u) << messages[1];

  // A backward jump crosses nothing; a second definition is refused.
  messages.clear();
  EXPECT_EQ(lookup_label(id), label);
  // Null tells the caller that no new definition was made.
  EXPECT_EQ(define_label("f.cc", 5, id), NULL_TREE);
  EXPECT_EQ(messages, (std::vector<std::string>{"error: duplicate label `forward'"}));
  // Undoes by hand what the test set up, so that a later test finds neither v nor the label.
  current_binding_level->names = NULL_TREE;
  named_labels = NULL_TREE;
  SET_IDENTIFIER_LABEL_VALUE(id, NULL_TREE);
  current_function_decl = NULL_TREE;
}

}  // namespace
}  // namespace compiler
