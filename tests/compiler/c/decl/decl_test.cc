// The C declaration modules: the standard types and built-in functions,
// the binding levels with their tags and labels, and the entry and
// merging of declarations with their diagnostics.
#include <gtest/gtest.h>

#include <string>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/function.h"
#include "tests/compiler/c/decl/decl_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace {

// A fresh compilation: identifier bindings cleared, options as given.
void start(int traditional = 0, int no_builtin = 0) {
  // The slots are emptied before init_decl_processing enters the standard types and built-ins into
  // them. In the other order the fresh bindings would be wiped, and a lookup of int would find
  // nothing.
  testing::start_declarations();
  // These two marks sit on the identifier itself, not in its slots, so clearing the slots leaves
  // them set. Later tests read them on e and g, where a mark left by an earlier test would give a
  // false result.
  for (tree id : hash_table)
    for (; id; id = TREE_CHAIN(id)) TREE_PUBLIC(id) = TREE_USED(id) = 0;
  // The options must be set before init_decl_processing, which depends on them: traditional
  // changes sizetype, and no_builtin leaves out names such as memcpy.
  flag_traditional = traditional;
  flag_no_builtin = no_builtin;
  warn_shadow = warn_unused = 0;
  input_filename = "t.c";
  init_decl_processing();
  lineno = 1;
  errorcount = warningcount = 0;
}

tree id(const char *name) { return get_identifier(name); }

// Moves the global lineno as well as the declaration's own line, so building a variable also
// changes where later messages that use the current line are placed.
tree var(const char *name, tree type, int line) {
  lineno = line;
  tree decl = build_decl(VAR_DECL, id(name), type);
  DECL_SOURCE_LINE(decl) = line;
  DECL_SOURCE_FILE(decl) = "t.c";
  return decl;
}

tree function(const char *name, tree type, int line) {
  tree decl = build_decl(FUNCTION_DECL, id(name), type);
  DECL_SOURCE_LINE(decl) = line;
  DECL_SOURCE_FILE(decl) = "t.c";
  TREE_PUBLIC(decl) = 1;
  DECL_EXTERNAL(decl) = 1;
  return decl;
}

using testing::messages_of;

TEST(StandardTypes, NodesAndTypeNames) {
  start();
  struct {
    tree type;
    int precision;
    bool is_unsigned;
    const char *name;
  } table[] = {
      {integer_type_node, 32, false, "int"},
      {long_integer_type_node, 32, false, "long int"},
      {unsigned_type_node, 32, true, "unsigned int"},
      {long_long_unsigned_type_node, 64, true, "long long unsigned int"},
      {short_integer_type_node, 16, false, "short int"},
      {short_unsigned_type_node, 16, true, "short unsigned int"},
      {signed_char_type_node, 8, false, "signed char"},
      {unsigned_char_type_node, 8, true, "unsigned char"},
      {float_type_node, 32, false, "float"},
      {double_type_node, 64, false, "double"},
      {long_double_type_node, 96, false, "long double"},
  };
  for (const auto &entry : table) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(TYPE_PRECISION(entry.type), entry.precision);
    EXPECT_EQ(bool(TREE_UNSIGNED(entry.type)), entry.is_unsigned);
    // Name and type must lead to each other: the identifier is bound to a TYPE_DECL, whose type is
    // the node, and the node's TYPE_NAME is that same TYPE_DECL. The lookup is asserted because
    // the lines after it read through the pointer.
    tree decl = lookup_name(id(entry.name));
    ASSERT_TRUE(decl);
    EXPECT_EQ(TREE_CODE(decl), TYPE_DECL);
    EXPECT_EQ(TREE_TYPE(decl), entry.type);
    EXPECT_EQ(TYPE_NAME(entry.type), decl);
  }
  // Plain char is a third type, distinct from both signed char and unsigned char, even though it
  // must behave like one of them.
  EXPECT_NE(char_type_node, signed_char_type_node);
  EXPECT_NE(char_type_node, unsigned_char_type_node);
  EXPECT_EQ(sizetype, unsigned_type_node);
  EXPECT_EQ(TREE_TYPE(TYPE_SIZE(integer_type_node)), sizetype);
  EXPECT_EQ(wchar_type_node, long_integer_type_node);
  EXPECT_EQ(TREE_TYPE(error_mark_node), error_mark_node);
  EXPECT_EQ(TYPE_ALIGN(void_type_node), 8u);
  EXPECT_EQ(TREE_TYPE(TREE_TYPE(null_pointer_node)), void_type_node);
  // TYPE_MAX_VALUE holds the highest index and not the number of elements, here 200.
  EXPECT_EQ(TREE_INT_CST_LOW(TYPE_MAX_VALUE(TYPE_DOMAIN(char_array_type_node))), 200u);
  EXPECT_EQ(TREE_TYPE(complex_float_type_node), float_type_node);
  EXPECT_EQ(TREE_TYPE(default_function_type), integer_type_node);
  // A null argument list means that nothing is known of the parameters, while a prototype's list
  // ends in void_type_node. The two must stay distinct, or an unprototyped function would look
  // like one with fixed arguments.
  EXPECT_FALSE(TYPE_ARG_TYPES(default_function_type));
  EXPECT_EQ(TREE_VALUE(tree_last(TYPE_ARG_TYPES(int_ftype_int))), void_type_node);
  EXPECT_TRUE(global_bindings_p());
  EXPECT_EQ(incomplete_decl_finalize_hook, finish_incomplete_decl);

  // Under the traditional option sizetype is plain int, and the return type of strlen follows it.
  // The first TREE_TYPE gives the function type and the second its return type.
  start(1);
  EXPECT_EQ(sizetype, integer_type_node);
  EXPECT_EQ(TREE_TYPE(TREE_TYPE(IDENTIFIER_GLOBAL_VALUE(id("strlen")))), integer_type_node);
  // The type nodes are globals, so a plain start puts the usual ones back after the traditional
  // run.
  start();
}

TEST(StandardTypes, BuiltinFunctions) {
  start();
  tree memcpy_decl = IDENTIFIER_GLOBAL_VALUE(id("memcpy"));
  ASSERT_TRUE(memcpy_decl);
  EXPECT_TRUE(DECL_BUILT_IN(memcpy_decl));
  EXPECT_EQ(DECL_FUNCTION_CODE(memcpy_decl), BUILTIN_MEMCPY);
  EXPECT_EQ(DECL_SOURCE_LINE(memcpy_decl), 0);
  tree alloca_builtin = IDENTIFIER_GLOBAL_VALUE(id("__builtin_alloca"));
  // The built-in carries the library's name for the assembler, so a call to it that is not
  // expanded in line still names alloca.
  EXPECT_STREQ(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(alloca_builtin)), "alloca");
  EXPECT_EQ(DECL_FUNCTION_CODE(IDENTIFIER_GLOBAL_VALUE(id("sqrt"))), BUILTIN_FSQRT);
  tree exit_decl = IDENTIFIER_GLOBAL_VALUE(id("_exit"));
  // _exit is known to the compiler but is not a built-in it expands. It has its own mark, which
  // later selects the "library function" wording of the warning. TREE_THIS_VOLATILE on a function
  // says that it does not return.
  EXPECT_FALSE(DECL_BUILT_IN(exit_decl));
  EXPECT_TRUE(DECL_BUILT_IN_NONANSI(exit_decl));
  EXPECT_TRUE(TREE_THIS_VOLATILE(exit_decl));
  EXPECT_TRUE(TREE_THIS_VOLATILE(IDENTIFIER_GLOBAL_VALUE(id("abort"))));
  EXPECT_TRUE(TREE_PUBLIC(IDENTIFIER_GLOBAL_VALUE(id("exit"))));

  // Without built-ins the plain names stay unbound and free for the program, while the names with
  // the __builtin_ prefix remain.
  start(0, 1);
  EXPECT_FALSE(IDENTIFIER_GLOBAL_VALUE(id("memcpy")));
  EXPECT_FALSE(IDENTIFIER_GLOBAL_VALUE(id("alloca")));
  EXPECT_FALSE(IDENTIFIER_GLOBAL_VALUE(id("abort")));
  EXPECT_TRUE(IDENTIFIER_GLOBAL_VALUE(id("__builtin_memcpy")));
  start();
}

TEST(Scopes, BindingsAndBlocks) {
  start();
  tree global = pushdecl(var("v", integer_type_node, 1));
  pushlevel(0);
  EXPECT_FALSE(global_bindings_p());
  // The first lookup sees just the innermost level, which is empty. The second also falls back on
  // the file scope and finds the global v.
  EXPECT_EQ(lookup_name_current_level(id("v")), nullptr);
  EXPECT_EQ(lookup_name_current_level_global(id("v")), global);
  tree local = pushdecl(var("v", double_type_node, 2));
  EXPECT_EQ(lookup_name(id("v")), local);
  EXPECT_EQ(lookup_name_current_level(id("v")), local);
  pushlevel(0);
  EXPECT_EQ(lookup_name(id("v")), local);
  EXPECT_EQ(kept_level_p(), 0);
  EXPECT_EQ(poplevel(0, 0, 0), nullptr);  // an empty level makes no BLOCK
  pushlevel(0);
  pushdecl(var("w", integer_type_node, 3));
  // kept_level_p has to be asked before the level is popped. It now gives nonzero because w was
  // declared, and passing it on as the first argument makes poplevel build a BLOCK.
  tree inner = poplevel(kept_level_p(), 0, 0);
  ASSERT_TRUE(inner);
  // Popping the outer level gathers the BLOCK of the inner one beneath it and sets the link back
  // from inner to outer. The binding of v to the global, hidden by the local, returns at the same
  // time.
  tree outer = poplevel(1, 1, 0);
  ASSERT_TRUE(outer);
  EXPECT_EQ(BLOCK_SUBBLOCKS(outer), inner);
  EXPECT_EQ(BLOCK_SUPERCONTEXT(inner), outer);
  EXPECT_EQ(BLOCK_VARS(outer), local);
  EXPECT_TRUE(TREE_USED(outer));
  EXPECT_EQ(lookup_name(id("v")), global);
  EXPECT_TRUE(global_bindings_p());

  // A level with nothing of its own hands its inner BLOCK outward.
  pushlevel(0);
  // Of three nested levels only the innermost declares something. The middle pop returns null, yet
  // the deepest BLOCK must not be lost with it: it turns up as a direct subblock of the outermost.
  pushlevel(0);
  pushlevel(0);
  pushdecl(var("w", integer_type_node, 4));
  tree deepest = poplevel(kept_level_p(), 0, 0);
  EXPECT_EQ(poplevel(0, 0, 0), nullptr);
  tree kept = poplevel(1, 0, 0);
  EXPECT_EQ(BLOCK_SUBBLOCKS(kept), deepest);

  // The recycled level records start clear.
  keep_next_level();
  // The request of keep_next_level holds for one level. This empty level counts as kept and yields
  // a BLOCK even with a first argument of 0, and the level pushed after it is back to 0.
  pushlevel(0);
  EXPECT_EQ(kept_level_p(), 1);
  EXPECT_TRUE(poplevel(0, 0, 0));
  pushlevel(0);
  EXPECT_EQ(kept_level_p(), 0);
  poplevel(0, 0, 0);
}

TEST(Scopes, ExternalsAndIncompleteArrays) {
  start();
  // A used block-scope extern marks its identifier used, and its first
  // declaration stays as the limbo value for later external ones.
  pushlevel(0);
  tree ext = var("e", integer_type_node, 2);
  // Both bits are set before pushdecl, which decides from the declaration as it stands whether to
  // record the limbo value.
  DECL_EXTERNAL(ext) = 1;
  TREE_PUBLIC(ext) = 1;
  pushdecl(ext);
  EXPECT_EQ(IDENTIFIER_LIMBO_VALUE(id("e")), ext);
  TREE_USED(ext) = 1;
  poplevel(0, 0, 0);
  // Popping the level removes the binding, so lookup_name gives null, but the used mark and the
  // limbo value outlive the block.
  EXPECT_TRUE(TREE_USED(id("e")));
  EXPECT_EQ(lookup_name(id("e")), nullptr);
  EXPECT_EQ(IDENTIFIER_LIMBO_VALUE(id("e")), ext);

  // A file-scope array of unknown size gets one element at the end.
  tree arr = var("a", build_array_type(integer_type_node, nullptr), 3);
  // The array is handed over directly and never pushed. Its highest index becomes 0, which is one
  // element, and with the type complete the declaration gets a size.
  finish_incomplete_decl(arr);
  ASSERT_TRUE(TYPE_DOMAIN(TREE_TYPE(arr)));
  EXPECT_EQ(TREE_INT_CST_LOW(TYPE_MAX_VALUE(TYPE_DOMAIN(TREE_TYPE(arr)))), 0u);
  EXPECT_TRUE(DECL_SIZE(arr));
}

TEST(Scopes, Tags) {
  start();
  tree s = make_node(RECORD_TYPE);
  pushtag(id("s"), s);
  EXPECT_EQ(TYPE_NAME(s), id("s"));
  pushlevel(1);  // tag-transparent: tags go to the file scope
  tree u = make_node(UNION_TYPE);
  pushtag(id("u"), u);
  poplevel(0, 0, 0);
  EXPECT_EQ(lookup_tag(UNION_TYPE, id("u"), current_binding_level, 1), u);
  EXPECT_EQ(lookup_tag_reverse(s), id("s"));
  pushlevel(0);
  // A last argument of 1 confines the search to the given level, so the file-scope tag is not seen
  // from the block. With 0, below, the search goes outward and finds it.
  EXPECT_EQ(lookup_tag(RECORD_TYPE, id("s"), current_binding_level, 1), nullptr);
  lineno = 7;
  // A structure tag found as a union: the type all the same, and the
  // message only when asked for.
  std::string out = messages_of([&] {
    EXPECT_EQ(lookup_tag(UNION_TYPE, id("s"), current_binding_level, 0), s);
  });
  EXPECT_EQ(out, "");
  // The mismatch was only remembered by the lookup. This call reports it at the current line, 7,
  // and forgets it, so the second call prints nothing.
  EXPECT_EQ(messages_of([] { pending_xref_error(); }), "t.c:7: `s' defined as wrong kind of tag\n");
  EXPECT_EQ(messages_of([] { pending_xref_error(); }), "");
  poplevel(0, 0, 0);
}

TEST(Scopes, Labels) {
  start();
  lineno = 2;
  EXPECT_EQ(messages_of([] { EXPECT_EQ(lookup_label(id("L")), nullptr); }),
            "t.c:2: label L referenced outside of any function\n");
  tree fn = function("f", default_function_type, 1);
  current_function_decl = fn;
  pushlevel(0);
  lineno = 3;
  // The label is made on first reference and takes the current line, 3, as its own. That line
  // appears in the message when the function body ends without defining it.
  tree used = lookup_label(id("missing"));
  TREE_USED(used) = 1;
  tree defined = define_label("t.c", 4, id("here"));
  ASSERT_TRUE(defined);
  EXPECT_EQ(DECL_INITIAL(defined), error_mark_node);
  EXPECT_EQ(messages_of([] { EXPECT_EQ(define_label("t.c", 5, id("here")), nullptr); }),
            "t.c:3: duplicate label `here'\n");
  warn_unused = 1;
  lineno = 9;
  // The last argument says that this level is a function body. The labels are then checked and
  // reported at their own lines, 4 and 3, though lineno is 9. Their bindings are undone, and the
  // BLOCK that lists them becomes the function's DECL_INITIAL.
  std::string out = messages_of([] { poplevel(1, 0, 1); });
  EXPECT_EQ(out,
            "t.c:4: warning: label `here' defined but not used\n"
            "t.c:3: label `missing' used but not defined\n");
  EXPECT_EQ(IDENTIFIER_LABEL_VALUE(id("missing")), nullptr);
  EXPECT_TRUE(DECL_INITIAL(fn));
  EXPECT_EQ(TREE_CODE(BLOCK_VARS(DECL_INITIAL(fn))), LABEL_DECL);
  current_function_decl = nullptr;
}

TEST(Merging, RedeclarationDiagnostics) {
  struct {
    const char *what;
    bool block_scope;
    // The declarations are made by functions so that they are built after start has set up the
    // type nodes for the case. Built along with the table, they would hold nodes from before that.
    tree (*first)();
    tree (*second)();
    const char *want;
  } table[] = {
      {"two definitions", false,
       [] { tree d = var("x", integer_type_node, 1); DECL_INITIAL(d) = integer_one_node; return d; },
       [] { tree d = var("x", integer_type_node, 2); DECL_INITIAL(d) = integer_one_node; return d; },
       "t.c:2: redefinition of `x'\nt.c:1: `x' previously defined here\n"},
      {"tentative definitions", false, [] { return var("x", integer_type_node, 1); },
       [] { return var("x", integer_type_node, 2); }, ""},
      {"block-scope redeclaration", true, [] { return var("x", integer_type_node, 1); },
       [] { return var("x", integer_type_node, 2); },
       "t.c:2: redeclaration of `x'\nt.c:1: `x' previously declared here\n"},
      {"conflicting types", false, [] { return var("x", integer_type_node, 1); },
       [] { return var("x", double_type_node, 2); },
       "t.c:2: conflicting types for `x'\nt.c:1: previous declaration of `x'\n"},
      {"different kinds", false, [] { return var("f", integer_type_node, 1); },
       [] { return function("f", default_function_type, 2); },
       "t.c:2: `f' redeclared as different kind of symbol\nt.c:1: previous declaration of `f'\n"},
      {"static after extern", false, [] { return function("g", default_function_type, 1); },
       [] {
         // With both bits cleared the function is neither public nor external, which is how a
         // static one looks to the merging code.
         tree d = function("g", default_function_type, 2);
         TREE_PUBLIC(d) = 0;
         DECL_EXTERNAL(d) = 0;
         return d;
       },
       "t.c:2: warning: static declaration for `g' follows non-static\n"},
  };
  for (const auto &entry : table) {
    SCOPED_TRACE(entry.what);
    start();
    if (entry.block_scope) pushlevel(0);
    tree first = pushdecl(entry.first());
    // Only the second declaration is pushed under capture, so the expected text is exactly what
    // the clash between the two produces.
    std::string out = messages_of([&] { pushdecl(entry.second()); });
    EXPECT_EQ(out, entry.want);
    if (entry.block_scope) poplevel(0, 0, 0);
    (void)first;
  }
}

TEST(Merging, MergedDeclarationIsTheOldNode) {
  start();
  tree first = pushdecl(var("x", integer_type_node, 1));
  tree second = var("x", integer_type_node, 2);
  DECL_INITIAL(second) = integer_one_node;
  EXPECT_EQ(pushdecl(second), first);
  EXPECT_EQ(DECL_INITIAL(first), integer_one_node);
  EXPECT_EQ(DECL_SOURCE_LINE(first), 2);
  EXPECT_EQ(IDENTIFIER_GLOBAL_VALUE(id("x")), first);

  // A static function after an extern one is no longer public.
  tree f = pushdecl(function("g", default_function_type, 3));
  tree g = function("g", default_function_type, 4);
  TREE_PUBLIC(g) = 0;
  DECL_EXTERNAL(g) = 0;
  // The warning about static after non-static is captured and dropped here, since the table above
  // checks its text. The public bit must go from both the declaration and its identifier.
  messages_of([&] { EXPECT_EQ(pushdecl(g), f); });
  EXPECT_FALSE(TREE_PUBLIC(f));
  EXPECT_FALSE(TREE_PUBLIC(id("g")));
}

TEST(Merging, BuiltinsDeclaredAsVariables) {
  start();
  tree abs_var = var("abs", integer_type_node, 1);
  TREE_PUBLIC(abs_var) = 1;
  // Nothing is merged when a variable takes a built-in's name: pushdecl returns the new node, and
  // that node replaces the function as the global value.
  EXPECT_EQ(messages_of([&] { EXPECT_EQ(pushdecl(abs_var), abs_var); }),
            "t.c:1: warning: built-in function `abs' declared as non-function\n");
  EXPECT_EQ(IDENTIFIER_GLOBAL_VALUE(id("abs")), abs_var);
  tree exit_var = var("_exit", integer_type_node, 2);
  TREE_PUBLIC(exit_var) = 1;
  EXPECT_EQ(messages_of([&] { pushdecl(exit_var); }),
            "t.c:2: warning: library function `_exit' declared as non-function\n");
  // A declaration matching the built-in keeps it built-in.
  tree strlen_decl = function("strlen", TREE_TYPE(IDENTIFIER_GLOBAL_VALUE(id("strlen"))), 3);
  tree merged = pushdecl(strlen_decl);
  EXPECT_TRUE(DECL_BUILT_IN(merged));
  EXPECT_EQ(DECL_FUNCTION_CODE(merged), BUILTIN_STRLEN);
}

TEST(Merging, Shadowing) {
  start();
  pushlevel(0);
  declare_parm_level(0);
  tree parm = build_decl(PARM_DECL, id("p"), integer_type_node);
  DECL_SOURCE_LINE(parm) = 1;
  pushdecl(parm);
  pushlevel(0);
  lineno = 2;
  // This warning comes even though start left warn_shadow at 0, because the variable is declared
  // in the level directly inside the parameters.
  EXPECT_EQ(messages_of([] { pushdecl(var("p", integer_type_node, 2)); }),
            "t.c:2: warning: declaration of `p' shadows a parameter\n");
  warn_shadow = 1;
  pushlevel(0);
  lineno = 3;
  EXPECT_EQ(messages_of([] { pushdecl(var("p", integer_type_node, 3)); }),
            "t.c:3: warning: declaration of `p' shadows previous local\n");
  poplevel(0, 0, 0);
  poplevel(0, 0, 0);
  // Two pops take away both variables and uncover the parameter again, and the third removes that
  // too.
  EXPECT_EQ(lookup_name(id("p")), parm);
  poplevel(0, 0, 0);
  EXPECT_EQ(lookup_name(id("p")), nullptr);
}

}  // namespace
}  // namespace compiler
