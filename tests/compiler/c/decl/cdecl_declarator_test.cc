// Declarators, tagged types, parameter lists and array completion, driven
// directly with specifier lists and declarators as the parser builds them.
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
#include "tests/compiler/c/decl/decl_env.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace {

// Puts the front end in a fresh state at file scope. The file name and line set here are the
// "t.c:1:" that the expected messages begin with.
void start() {
  testing::start_declarations();
  pedantic = 0;
  flag_signed_bitfields = 1;
  flag_short_enums = 0;
  input_filename = "t.c";
  init_decl_processing();
  lineno = 1;
}

tree id(const char *name) { return get_identifier(name); }

// A specifier list of the words in TEXT (separated by spaces).
tree specs(const std::string &text) {
  // Words are prepended as they are found, so the list is built backwards and nreverse restores
  // source order. Words must be parted by exactly one space, since a second one would yield an
  // empty identifier.
  tree list = nullptr;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    list = tree_cons(nullptr, id(text.substr(at, end - at).c_str()), list);
    at = end + 1;
  }
  return nreverse(list);
}

tree int_cst(int value) {
  // The constant has a low and a high word. The high word must repeat the sign, or -1 would read
  // as a large positive number.
  tree t = build_int_2_wide(value, value < 0 ? -1 : 0);
  TREE_TYPE(t) = integer_type_node;
  return t;
}

using testing::messages_of;

TEST(Declarators, SpecifierCombinations) {
  start();
  struct {
    const char *words;
    tree *type;
    const char *want;
  } table[] = {
      {"long long int", &long_long_integer_type_node, ""},
      {"long long long", &long_long_integer_type_node, "t.c:1: `long long long' is too long for Kiv\n"},
      {"unsigned double", &double_type_node,
       "t.c:1: long, short, signed or unsigned invalid for `x'\n"},
      {"short unsigned", &short_unsigned_type_node, ""},
      {"signed char", &signed_char_type_node, ""},
      {"unsigned char", &unsigned_char_type_node, ""},
      {"long double", &long_double_type_node, ""},
      {"long", &long_integer_type_node, ""},
      {"long short int", &integer_type_node, "t.c:1: long and short specified together for `x'\n"},
      {"long char", &char_type_node, "t.c:1: long or short specified with char for `x'\n"},
      {"signed unsigned", &integer_type_node,
       "t.c:1: signed and unsigned given together for `x'\n"},
      {"int char", &integer_type_node, "t.c:1: two or more data types in declaration of `x'\n"},
      {"complex float", &complex_float_type_node, ""},
      {"complex", &complex_double_type_node, ""},
  };
  // Each entry checks the message and also the type used after it, since a bad combination still
  // yields a declaration: "long char" falls back to char, and "long short int" to int.
  for (const auto &entry : table) {
    SCOPED_TRACE(entry.words);
    tree decl = nullptr;
    EXPECT_EQ(messages_of([&] { decl = grokdeclarator(id("x"), specs(entry.words), NORMAL, 0); }),
              entry.want);
    EXPECT_EQ(TREE_TYPE(decl), *entry.type);
  }
  tree decl = nullptr;
  EXPECT_EQ(messages_of([&] { decl = grokdeclarator(id("x"), specs("const const int"), NORMAL, 0); }),
            "t.c:1: warning: duplicate `const'\n");
  // The repeated const draws a warning but still counts. Without a storage class, a file-scope
  // variable is public and static, whereas extern makes it external and not static.
  EXPECT_TRUE(TREE_READONLY(decl));
  EXPECT_EQ(TREE_CODE(decl), VAR_DECL);
  EXPECT_TRUE(TREE_PUBLIC(decl));
  EXPECT_TRUE(TREE_STATIC(decl));
  tree ext = grokdeclarator(id("x"), specs("extern int"), NORMAL, 0);
  EXPECT_TRUE(DECL_EXTERNAL(ext));
  EXPECT_FALSE(TREE_STATIC(ext));
}

TEST(Declarators, Layers) {
  start();
  // int *const p[4]: an array of four const pointers to int.
  tree star = build_nt(INDIRECT_REF, id("p"));
  // The qualifiers of a pointer sit in the TREE_TYPE of its INDIRECT_REF.
  TREE_TYPE(star) = tree_cons(nullptr, ridpointers[RID_CONST], nullptr);
  tree arr = build_nt(ARRAY_REF, id("p"), int_cst(4));
  // The declarator nests the opposite way to the type. The outermost node is applied to int first,
  // giving a const pointer, and the array inside it then wraps that pointer.
  TREE_OPERAND(star, 0) = arr;
  tree decl = grokdeclarator(star, specs("int"), NORMAL, 0);
  EXPECT_EQ(TREE_CODE(TREE_TYPE(decl)), ARRAY_TYPE);
  EXPECT_EQ(TREE_CODE(TREE_TYPE(TREE_TYPE(decl))), POINTER_TYPE);
  EXPECT_EQ(TREE_TYPE(TREE_TYPE(TREE_TYPE(decl))), integer_type_node);
  // The const belongs to the elements, yet the array variable itself must be marked read-only too.
  EXPECT_TRUE(TREE_READONLY(decl));

  tree neg = nullptr;
  EXPECT_EQ(messages_of([&] {
              neg = grokdeclarator(build_nt(ARRAY_REF, id("n"), int_cst(-1)), specs("int"), NORMAL, 0);
            }),
            "t.c:1: size of array `n' is negative\n");
  // After the error the array gets a usable size: a top index of 0, which is one element.
  EXPECT_EQ(TREE_INT_CST_LOW(TYPE_MAX_VALUE(TYPE_DOMAIN(TREE_TYPE(neg)))), 0u);

  EXPECT_EQ(messages_of([] {
              grokdeclarator(build_nt(ARRAY_REF, id("v"), nullptr), specs("void"), NORMAL, 0);
            }),
            "t.c:1: declaration of `v' as array of voids\n");

  // A definition whose declarator is not a function declarator.
  EXPECT_EQ(grokdeclarator(id("f"), specs("int"), FUNCDEF, 1), nullptr);

  // A typedef of an array of unknown size gives each variable its own type.
  tree typedef_decl = pushdecl(grokdeclarator(build_nt(ARRAY_REF, id("A"), nullptr),
                                              specs("typedef int"), NORMAL, 0));
  // The typedef's declaration itself stands in the specifier list, in place of a word.
  tree use = tree_cons(nullptr, typedef_decl, nullptr);
  tree a1 = grokdeclarator(id("a1"), use, NORMAL, 0);
  tree a2 = grokdeclarator(id("a2"), use, NORMAL, 0);
  // With a shared type, completing a1 from its initialiser would also fix the size of a2.
  EXPECT_NE(TREE_TYPE(a1), TREE_TYPE(a2));
  EXPECT_EQ(TREE_CODE(TREE_TYPE(a1)), ARRAY_TYPE);
}

TEST(Declarators, ParametersFieldsAndFunctions) {
  start();
  tree p = grokdeclarator(build_nt(ARRAY_REF, id("s"), nullptr), specs("char"), PARM, 0);
  // An array parameter is turned into a pointer to its element type.
  EXPECT_EQ(TREE_CODE(TREE_TYPE(p)), POINTER_TYPE);
  EXPECT_EQ(TREE_TYPE(TREE_TYPE(p)), char_type_node);
  // DECL_ARG_TYPE is the type in which the argument is passed, after the default promotions: short
  // goes as int and float as double.
  EXPECT_EQ(DECL_ARG_TYPE(grokdeclarator(id("h"), specs("short"), PARM, 0)), integer_type_node);
  EXPECT_EQ(DECL_ARG_TYPE(grokdeclarator(id("f"), specs("float"), PARM, 0)), double_type_node);

  // This flag decides only for a plain int bit-field; one that says signed stays signed whatever
  // its value.
  flag_signed_bitfields = 0;
  EXPECT_TRUE(TREE_UNSIGNED(TREE_TYPE(grokdeclarator(id("b"), specs("int"), BITFIELD, 0))));
  EXPECT_FALSE(TREE_UNSIGNED(TREE_TYPE(grokdeclarator(id("b"), specs("signed int"), BITFIELD, 0))));
  flag_signed_bitfields = 1;
  EXPECT_FALSE(TREE_UNSIGNED(TREE_TYPE(grokdeclarator(id("b"), specs("int"), BITFIELD, 0))));

  // A static function declared in a block: silent, but not under -pedantic.
  tree parms = tree_cons(nullptr, nullptr, nullptr);
  // The new level makes the next declarations block-scope ones. It is popped before the last
  // declaration of g, which is therefore at file scope.
  pushlevel(0);
  EXPECT_EQ(messages_of([&] {
              grokdeclarator(build_nt(CALL_EXPR, id("g"), parms), specs("static int"), NORMAL, 0);
            }),
            "");
  pedantic = 1;
  EXPECT_EQ(messages_of([&] {
              grokdeclarator(build_nt(CALL_EXPR, id("g"), parms), specs("static int"), NORMAL, 0);
            }),
            "t.c:1: warning: invalid storage class for function `g'\n");
  pedantic = 0;
  poplevel(0, 0, 0);
  tree fn = grokdeclarator(build_nt(CALL_EXPR, id("g"), parms), specs("int"), NORMAL, 0);
  EXPECT_EQ(TREE_CODE(fn), FUNCTION_DECL);
  EXPECT_TRUE(DECL_EXTERNAL(fn));
  EXPECT_TRUE(TREE_PUBLIC(fn));
}

// A parameter list read as the parser reads it; WORDS per parameter.
tree parameter_list(std::initializer_list<const char *> words, int void_at_end) {
  // The parameters are declared into a level of their own. get_parm_info collects them from it, so
  // it has to run before poplevel closes the level.
  pushlevel(0);
  clear_parm_order();
  declare_parm_level(0);
  for (const char *w : words) {
    std::string text = w;
    size_t space = text.rfind(' ');
    tree declarator = nullptr;
    std::string spec_text = text;
    // The last word is the parameter's name unless it is one of these type words. "char c" splits
    // into char and c, while a lone "void" has no space and so gets no declarator.
    if (space != std::string::npos && text.substr(space + 1) != "int" &&
        text.substr(space + 1) != "char" && text.substr(space + 1) != "void") {
      declarator = id(text.substr(space + 1).c_str());
      spec_text = text.substr(0, space);
    }
    // The first pair holds the specifiers and the declarator; the second is left empty.
    push_parm_decl(build_tree_list(build_tree_list(specs(spec_text), declarator),
                                   build_tree_list(nullptr, nullptr)));
  }
  tree info = get_parm_info(void_at_end);
  parmlist_tags_warning();
  poplevel(0, 0, 0);
  return info;
}

TEST(Parameters, Lists) {
  start();
  tree none = parameter_list({"void"}, 1);
  // The result holds the parameter declarations in its purpose and the list of types in its chain.
  // For (void) there are no declarations, and the type list is void alone.
  EXPECT_EQ(TREE_PURPOSE(none), nullptr);
  ASSERT_TRUE(TREE_CHAIN(none));
  EXPECT_EQ(TREE_VALUE(TREE_CHAIN(none)), void_type_node);
  EXPECT_EQ(TREE_CHAIN(TREE_CHAIN(none)), nullptr);

  tree two = parameter_list({"char c", "int n"}, 0);  // ends in an ellipsis
  tree c = TREE_PURPOSE(two);
  EXPECT_EQ(DECL_NAME(c), id("c"));
  EXPECT_EQ(TREE_TYPE(c), char_type_node);
  // The parameter keeps its declared type char but is passed as int.
  EXPECT_EQ(DECL_ARG_TYPE(c), integer_type_node);
  EXPECT_EQ(DECL_NAME(TREE_CHAIN(c)), id("n"));
  EXPECT_EQ(list_length(TREE_CHAIN(two)), 2);
  // A fixed list ends in void_type_node. Here the last entry is the type of n, which is how a
  // variable argument list is told apart.
  EXPECT_EQ(TREE_VALUE(tree_last(TREE_CHAIN(two))), integer_type_node);
  tree types = grokparms(two, 0);
  EXPECT_EQ(list_length(types), 2);

  EXPECT_EQ(messages_of([] { parameter_list({"void", "int n"}, 1); }),
            "t.c:1: `void' in parameter list must be the entire list\n");
}

TEST(TaggedTypes, Structures) {
  start();
  auto field = [](const char *name, const char *words, tree width = nullptr) {
    return grokfield("t.c", 1, name ? id(name) : nullptr, specs(words), width);
  };
  // The counts lie on both sides of a limit: 15 fields leave the type without a lang_type record,
  // while 16 give it one whose len counts the fields.
  for (int count : {15, 16}) {
    tree t = start_struct(RECORD_TYPE, nullptr);
    tree fields = nullptr;
    for (int i = 0; i < count; i++)
      fields = chainon(fields, field(("m" + std::to_string(i)).c_str(), "int"));
    finish_struct(t, fields, nullptr);
    auto *sorted = static_cast<lang_type *>(TYPE_LANG_SPECIFIC(t));
    if (count == 15) {
      EXPECT_EQ(sorted, nullptr);
    } else {
      ASSERT_TRUE(sorted);
      EXPECT_EQ(sorted->len, 16);
    }
  }

  tree t = start_struct(RECORD_TYPE, id("s"));
  // Three bits hold 0 to 7, which all fit in int, so finish_struct changes this field's type to
  // int. The 32-bit field can exceed the largest int and stays unsigned.
  tree a = field("a", "unsigned", int_cst(3));
  tree b = field("b", "unsigned", int_cst(32));
  // An unnamed field of width 0 makes the next one start at a multiple of 32 bits, although d, a
  // char, needs only byte alignment.
  tree pad = field(nullptr, "int", int_cst(0));
  tree d = field("d", "char");
  tree dup = field("a", "int");
  tree fields = chainon(a, chainon(b, chainon(pad, chainon(d, dup))));
  EXPECT_EQ(messages_of([&] { finish_struct(t, fields, nullptr); }), "t.c:1: duplicate member `a'\n");
  // Five fields go in and four remain.
  EXPECT_EQ(list_length(TYPE_FIELDS(t)), 4);
  EXPECT_EQ(TREE_TYPE(a), integer_type_node);
  EXPECT_EQ(TREE_TYPE(b), unsigned_type_node);
  EXPECT_EQ(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(d)) % 32, 0u);

  // Zero width is an error only for a field with a name; the unnamed one above was accepted.
  EXPECT_EQ(messages_of([&] {
              tree u = start_struct(RECORD_TYPE, id("z"));
              finish_struct(u, field("w", "int", int_cst(0)), nullptr);
            }),
            "t.c:1: zero width for bit-field `w'\n");
  // The struct s finished above is still known in this scope, so defining the tag again is an
  // error.
  EXPECT_EQ(messages_of([] { start_struct(RECORD_TYPE, id("s")); }),
            "t.c:1: redefinition of `struct s'\n");
}

TEST(TaggedTypes, Enumerations) {
  start();
  tree e = start_enum(id("e"));
  tree values = chainon(build_enumerator(id("A"), int_cst(-1)), build_enumerator(id("B"), int_cst(1)));
  finish_enum(e, values, nullptr);
  // The value -1 forces a signed type. Without flag_short_enums the precision is the 32 bits of
  // int, though -1 and 1 would fit in far fewer.
  EXPECT_FALSE(TREE_UNSIGNED(e));
  EXPECT_EQ(TYPE_PRECISION(e), 32u);
  EXPECT_EQ(TREE_TYPE(lookup_name(id("B"))), e);

  flag_short_enums = 1;
  tree small = start_enum(nullptr);
  values = chainon(build_enumerator(id("C"), nullptr), build_enumerator(id("D"), int_cst(200)));
  finish_enum(small, values, nullptr);
  // The values run from 0 to 200. That is too much for a signed byte, which ends at 127, but fits
  // in eight unsigned bits.
  EXPECT_TRUE(TREE_UNSIGNED(small));
  EXPECT_EQ(TYPE_PRECISION(small), 8u);
  EXPECT_EQ(TREE_INT_CST_LOW(DECL_INITIAL(lookup_name(id("C")))), 0u);
  flag_short_enums = 0;

  start_enum(id("big"));
  tree max = build_int_2_wide(0x7fffffff, 0);
  build_enumerator(id("M"), max);
  // N has no value of its own, so it would be one more than M: 0x7fffffff + 1 does not fit in int.
  EXPECT_EQ(messages_of([] { build_enumerator(id("N"), nullptr); }),
            "t.c:1: overflow in enumeration values\n");

  EXPECT_EQ(messages_of([] { start_enum(id("e")); }), "t.c:1: redeclaration of `enum e'\n");
}

TEST(ArrayCompletion, FromInitialisers) {
  start();
  // The length of 4 counts the terminator, so the completed char array takes 4 bytes.
  tree string = build_string(4, "abc");
  TREE_TYPE(string) = char_array_type_node;
  tree t = build_array_type(char_type_node, nullptr);
  // The type is completed in place: a null domain means unknown size, and a result of 0 means that
  // the initialiser settled it.
  EXPECT_EQ(complete_array_type(t, string, 0), 0);
  EXPECT_EQ(int_size_in_bytes(t), 4);

  // { [5] = 1, 2 }: seven elements.
  tree elts = tree_cons(int_cst(5), int_cst(1), tree_cons(nullptr, int_cst(2), nullptr));
  tree ctor = build(CONSTRUCTOR, nullptr, nullptr, elts);
  tree u = build_array_type(integer_type_node, nullptr);
  // The index 5 places the first value, and the second follows at 6. The top index is thus 6,
  // giving 7 elements of 4 bytes.
  EXPECT_EQ(complete_array_type(u, ctor, 0), 0);
  EXPECT_EQ(int_size_in_bytes(u), 7 * 4);

  tree v = build_array_type(integer_type_node, nullptr);
  // With no initialiser and the last argument set, the array is given one element, and 2 reports
  // that this default was used.
  EXPECT_EQ(complete_array_type(v, nullptr, 1), 2);
  EXPECT_EQ(int_size_in_bytes(v), 4);
  // A plain integer is neither a string nor a brace list, so it cannot give a size, and the result
  // is 1.
  EXPECT_EQ(complete_array_type(build_array_type(integer_type_node, nullptr), int_cst(3), 0), 1);
}

}  // namespace
}  // namespace compiler
