// The C++ lexer on small inputs: token numbers, texts and values, the types
// of constants, the messages of malformed constants, the keyword and
// operator tables, and the line markers and pragmas.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "tests/compiler/cxx/lexer_fixture.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace {

using namespace cxx_test;

// Checks the reserved word table as the default options leave it, and the link from a word's rid
// through ridpointers to the node the parser receives.
TEST(CxxLexer, KeywordTable) {
  start();
  int count = 0;
  // Entries with an empty name are not keywords, so they are left out of the count; the expected
  // result is 83.
  for (const reserved_word &w : wordlist) count += w.name[0] != 0;
  // The 97 keywords less the operator words, signature, sigof and overload
  // that the default options switch off.
  EXPECT_EQ(count, 97 - 11 - 3);
  // The length is passed separately and must match the spelling. The underscored form shares its
  // rid with the plain word, so ridpointers leads to the identifier `const'.
  const reserved_word *w = is_reserved_word("__const__", 9);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->token, TYPE_QUAL);
  EXPECT_EQ(ridpointers[w->rid], get_identifier("const"));
  // Near misses must fail: a word switched off by the options, a different letter case, and a
  // keyword with one letter added.
  EXPECT_EQ(is_reserved_word("and", 3), nullptr);
  EXPECT_EQ(is_reserved_word("Int", 3), nullptr);
  EXPECT_EQ(is_reserved_word("reinterpret_casts", 17), nullptr);
  ASSERT_NE(is_reserved_word("reinterpret_cast", 16), nullptr);
  EXPECT_EQ(is_reserved_word("class", 5)->token, AGGR);
  // The class keys share the token AGGR, so the node behind the rid is what tells them apart:
  // `class' carries the constant 1 and `struct' the constant 0.
  EXPECT_EQ(ridpointers[is_reserved_word("class", 5)->rid], class_type_node);
  EXPECT_EQ(TREE_INT_CST_LOW(class_type_node), 1u);
  EXPECT_EQ(TREE_INT_CST_LOW(record_type_node), 0u);
  EXPECT_EQ(TREE_TYPE(signature_type_node), signature_type_node);
}

// Checks both directions of the operator names: from a tree code to the encoded identifier, and
// from such an identifier back to the printed operator.
TEST(CxxLexer, OperatorNames) {
  start();
  EXPECT_STREQ(IDENTIFIER_POINTER(ansi_opname[PLUS_EXPR]), "__pl");
  EXPECT_STREQ(IDENTIFIER_POINTER(ansi_opname[NW_EXPR]), "__nw");
  EXPECT_STREQ(IDENTIFIER_POINTER(ansi_assopname[NOP_EXPR]), "__as");
  // Codes without an assignment operator still have an entry, and it holds a placeholder name
  // instead of a null pointer.
  EXPECT_STREQ(IDENTIFIER_POINTER(ansi_assopname[CEIL_MOD_EXPR]), "<invalid operator>");
  EXPECT_TRUE(IDENTIFIER_OPNAME_P(ansi_opname[PLUS_EXPR]));
  struct Case {
    const char *name;
    const char *printed;
  };
  // The `a' after the underscores is ambiguous: `__aml' is `*=', built from `a' and `ml', but
  // `__ad' is `&' and `__aa' is `&&', whole names of their own. `__aad' is then `a' plus `ad',
  // giving `&='. An unknown name yields the placeholder text.
  const Case cases[] = {
      {"__ml", "(unary *)"}, {"__mi", "-"},   {"__pl", "+"},   {"__ad", "&"},
      {"__aml", "*="},       {"__as", "="},   {"__aa", "&&"},  {"__aad", "&="},
      {"__vd", "delete []"}, {"__cl", "()"},  {"__zz", "<invalid operator>"},
  };
  for (const Case &c : cases)
    EXPECT_STREQ(operator_name_string(get_identifier(c.name)), c.printed) << c.name;
  // The C++ codes extend the tables of the common tree codes, so the entries for the added codes
  // must be right while PLUS_EXPR still finds its old name.
  EXPECT_STREQ(tree_code_name[VEC_NW_EXPR], "vec_nw_expr");
  EXPECT_EQ(tree_code_length[NW_EXPR], 3);
  EXPECT_EQ(TREE_CODE_CLASS(TEMPLATE_DECL), 'd');
  EXPECT_STREQ(tree_code_name[PLUS_EXPR], "plus_expr");
}

TEST(CxxLexer, Tokens) {
  struct Case {
    const char *input;
    std::vector<int> tokens;
    std::vector<const char *> texts;
  };
  // Several inputs depend on looking ahead past the first character. `( )' becomes one LEFT_RIGHT
  // whose text drops the space, and `(*)' one token, but `( *p)' must give `(' and `*' back
  // separately. Digraphs take the number of the plain character and keep their own spelling as
  // text. The words `and' and `or' are ordinary identifiers under the default options.
  const Case cases[] = {
      {"a<<=b", {IDENTIFIER, ASSIGN, IDENTIFIER}, {"a", "<<=", "b"}},
      {"x<?y", {IDENTIFIER, MIN_MAX, IDENTIFIER}, {"x", "<?", "y"}},
      {"f ( )", {IDENTIFIER, LEFT_RIGHT}, {"f", "()"}},
      {"int (*)(int)", {TYPESPEC, PAREN_STAR_PAREN, '(', TYPESPEC, ')'},
       {"int", "(*)", "(", "int", ")"}},
      {"( *p)", {'(', '*', IDENTIFIER, ')'}, {"(", "*", "p", ")"}},
      {"a::b ->* .* -> ...", {IDENTIFIER, SCOPE, IDENTIFIER, POINTSAT_STAR, DOT_STAR, POINTSAT,
                              ELLIPSIS},
       {"a", "::", "b", "->*", ".*", "->", "..."}},
      {"<% %> <: :> %:", {'{', '}', '[', ']', '#'}, {"<%", "%>", "<:", ":>", "%:"}},
      {"a<=b!=c==d>>e", {IDENTIFIER, ARITHCOMPARE, IDENTIFIER, EQCOMPARE, IDENTIFIER, EQCOMPARE,
                         IDENTIFIER, RSHIFT, IDENTIFIER},
       {"a", "<=", "b", "!=", "c", "==", "d", ">>", "e"}},
      {"i++ --j && k || !l", {IDENTIFIER, PLUSPLUS, MINUSMINUS, IDENTIFIER, ANDAND, IDENTIFIER,
                              OROR, '!', IDENTIFIER},
       {"i", "++", "--", "j", "&&", "k", "||", "!", "l"}},
      {"class public template", {AGGR, VISSPEC, TEMPLATE}, {"class", "public", "template"}},
      {"and or", {IDENTIFIER, IDENTIFIER}, {"and", "or"}},
      {"$x", {IDENTIFIER}, {"$x"}},
  };
  for (const Case &c : cases) {
    lexed got = lex(c.input);
    // The size check leaves the test on a mismatch; going on would index past the end of the
    // shorter vector.
    ASSERT_EQ(got.tokens.size(), c.tokens.size()) << c.input;
    for (size_t i = 0; i < got.tokens.size(); i++) {
      EXPECT_EQ(got.tokens[i].number, c.tokens[i]) << c.input << " token " << i;
      EXPECT_EQ(got.tokens[i].text, c.texts[i]) << c.input << " token " << i;
    }
    EXPECT_EQ(got.messages, "") << c.input;
  }
  // Compound assignments share the token ASSIGN, so the operation is found only in the semantic
  // value; `<<=' carries ALSHIFT_EXPR. In the same way MIN_MAX needs its code to tell `<?' from
  // `>?'.
  EXPECT_EQ(lex("a<<=b").tokens[1].value.code, ALSHIFT_EXPR);
  EXPECT_EQ(lex("a>?b").tokens[1].value.code, MAX_EXPR);
  EXPECT_EQ(lex("protected").tokens[0].value.itype, 2);
  EXPECT_EQ(lex("::").tokens[0].value.itype, 1);
  EXPECT_EQ(lex("struct").tokens[0].value.ttype, record_type_node);
  // The value of `(*)' is a dereference node whose operand is still empty, as there is no name
  // inside the parentheses.
  tree star = lex("(*)").tokens[0].value.ttype;
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(TREE_CODE(star), INDIRECT_REF);
  EXPECT_EQ(TREE_OPERAND(star, 0), nullptr);
}

TEST(CxxLexer, OperatorWordsAndLinkage) {
  start();
  // With -foperator-names the start-up keeps the operator words.
  flag_operator_names = 1;
  // The keyword table depends on the flag at the time init_lex runs, so the flag is set first. The
  // wrapper keeps whatever start-up prints out of the test's output.
  testing::diagnostics_of([&] { init_lex(); });
  lexed got = lex("a not_eq b and_eq c bitand not");
  // Clearing the flag alone would leave the operator words in the table; init_lex has to run again
  // to give later tests the default keywords.
  flag_operator_names = 0;
  testing::diagnostics_of([&] { init_lex(); });
  ASSERT_EQ(got.tokens.size(), 7u);
  EXPECT_EQ(got.tokens[1].number, EQCOMPARE);
  EXPECT_EQ(got.tokens[1].value.code, NE_EXPR);
  // An operator word gets the symbol as its text, `!=' for `not_eq', whereas digraphs keep the
  // spelling from the input.
  EXPECT_EQ(got.tokens[1].text, "!=");
  EXPECT_EQ(got.tokens[3].number, ASSIGN);
  EXPECT_EQ(got.tokens[3].value.code, BIT_AND_EXPR);
  EXPECT_EQ(got.tokens[5].number, '&');
  EXPECT_EQ(got.tokens[5].text, "&");
  EXPECT_EQ(got.tokens[6].number, '!');

  // The storage class and the string are joined into one token whose value is the identifier `C',
  // leaving three tokens with the two braces.
  got = lex("extern \"C\" { }");
  ASSERT_EQ(got.tokens.size(), 3u);
  EXPECT_EQ(got.tokens[0].number, EXTERN_LANG_STRING);
  EXPECT_EQ(got.tokens[0].value.ttype, get_identifier("C"));
  // A wrong word before the language string is reported, but the same single token is produced, so
  // parsing can continue.
  got = lex("static \"C\"");
  ASSERT_EQ(got.tokens.size(), 1u);
  EXPECT_EQ(got.tokens[0].number, EXTERN_LANG_STRING);
  EXPECT_NE(got.messages.find("invalid modifier `static' for language string"), std::string::npos);
}

TEST(CxxLexer, IntegerConstants) {
  struct Case {
    const char *input;
    long long value;
    // The table keeps the address of the type variable and reads it after lex() has run, so the
    // entries do not depend on the type nodes existing when the array is built.
    tree *type;
    const char *message;  // a text the messages contain, "" for none
  };
  // The radix matters for the type: 4294967295 in decimal goes to unsigned long, the same value in
  // hex to unsigned int. 4294967296 is 2^32, needs a second word and is reported. In `12abc' each
  // letter counts as a zero digit: 12, 120, 1200, 12000. Characters are packed eight bits at a
  // time, so 'ab' is 0x61 * 256 + 0x62 = 0x6162, and 'abcde' keeps its first four. '\377' is -1
  // because plain char is signed here.
  const Case cases[] = {
      {"42", 42, &integer_type_node, ""},
      {"4294967295", 0xffffffffll, &long_unsigned_type_node, ""},
      {"0xffffffff", 0xffffffffll, &unsigned_type_node, ""},
      {"2147483648", 0x80000000ll, &long_unsigned_type_node, ""},
      {"4294967296", 0x100000000ll, &long_long_integer_type_node, "integer constant out of range"},
      {"1LL", 1, &long_long_integer_type_node, ""},
      {"1uLL", 1, &long_long_unsigned_type_node, ""},
      {"5u", 5, &unsigned_type_node, ""},
      {"017", 15, &integer_type_node, ""},
      {"0x", 0, &integer_type_node, "numeric constant with no digits"},
      {"08", 8, &integer_type_node, "numeric constant contains digits beyond the radix"},
      {"1LLL", 1, &long_long_integer_type_node, "three `l's in integer constant"},
      {"1uu", 1, &unsigned_type_node, "two `u's in integer constant"},
      {"12abc", 12000, &integer_type_node, "nondigits in number and not hexadecimal"},
      {"12u_", 12, &unsigned_type_node, ""},
      {"12uz", 12, &unsigned_type_node, "garbage at end of number"},
      {"'ab'", 0x6162, &integer_type_node, "multi-character character constant"},
      {"'abcde'", 0x61626364, &integer_type_node, "character constant too long"},
      {"'a'", 'a', &char_type_node, ""},
      {"'\\377'", -1, &char_type_node, ""},
      {"'\\n'", 10, &char_type_node, ""},
      {"'\\x41'", 0x41, &char_type_node, ""},
      {"'\\e'", 27, &char_type_node, ""},
      {"''", 0, &char_type_node, "empty character constant"},
      {"L'a'", 'a', &wchar_type_node, ""},
  };
  for (const Case &c : cases) {
    lexed got = lex(c.input);
    // At least one token is required, not exactly one, as the checks concern the first token only.
    ASSERT_GE(got.tokens.size(), 1u) << c.input;
    ASSERT_EQ(got.tokens[0].number, CONSTANT) << c.input;
    tree value = got.tokens[0].value.ttype;
    ASSERT_EQ(TREE_CODE(value), INTEGER_CST) << c.input;
    EXPECT_EQ(int_of(value), c.value) << c.input;
    EXPECT_EQ(TREE_TYPE(value), *c.type) << c.input;
    // An empty message demands complete silence; otherwise the text only has to occur somewhere,
    // so further messages are allowed.
    if (*c.message)
      EXPECT_NE(got.messages.find(c.message), std::string::npos) << c.input << ": " << got.messages;
    else
      EXPECT_EQ(got.messages, "") << c.input;
  }
  // The lone digits are the shared nodes.
  EXPECT_EQ(lex("0").tokens[0].value.ttype, integer_zero_node);
  // The comparison is by pointer, so an equal but freshly built node would fail. The `;' checks
  // that the lone digit is also recognised when another character follows it.
  EXPECT_EQ(lex("1;").tokens[0].value.ttype, integer_one_node);
}

// Checks that a suffix selects the type and that malformed constants are reported yet still give a
// usable constant.
TEST(CxxLexer, FloatingConstants) {
  struct Case {
    const char *input;
    tree *type;
    const char *message;
  };
  // Digits may be missing on one side of the point, as in `.5e3' and `2.f'. Without a suffix the
  // type is double, also for the malformed inputs, so each case has a definite type to compare.
  const Case cases[] = {
      {"1.5", &double_type_node, ""},
      {".5e3", &double_type_node, ""},
      {"2.f", &float_type_node, ""},
      {"1e10L", &long_double_type_node, ""},
      {"1.0ff", &float_type_node, "two `f's in floating constant"},
      {"1e", &double_type_node, "floating constant exponent has no digits"},
      {"0x1.5", &double_type_node, "floating constant may not be in radix 16"},
      {"1.2.3", &double_type_node, "malformed floating constant"},
  };
  for (const Case &c : cases) {
    lexed got = lex(c.input);
    ASSERT_GE(got.tokens.size(), 1u) << c.input;
    ASSERT_EQ(got.tokens[0].number, CONSTANT) << c.input;
    // Even a malformed input must yield a REAL_CST, so whoever reads the token finds a real
    // constant and no null value.
    EXPECT_EQ(TREE_CODE(got.tokens[0].value.ttype), REAL_CST) << c.input;
    EXPECT_EQ(TREE_TYPE(got.tokens[0].value.ttype), *c.type) << c.input;
    if (*c.message)
      EXPECT_NE(got.messages.find(c.message), std::string::npos) << c.input << ": " << got.messages;
    else
      EXPECT_EQ(got.messages, "") << c.input;
  }
  // The second `f' causes two messages, one for the repeated suffix and one for the text left
  // over; the table checks only the first.
  EXPECT_NE(lex("1.0ff").messages.find("garbage at end of number"), std::string::npos);
  // There is no token for two dots. They are reported and handed over as two single `.' tokens,
  // which makes four tokens with the names.
  lexed dots = lex("a..b");
  ASSERT_EQ(dots.tokens.size(), 4u);
  EXPECT_EQ(dots.tokens[1].number, '.');
  EXPECT_EQ(dots.tokens[2].number, '.');
  EXPECT_NE(dots.messages.find("parse error at `..'"), std::string::npos);
}

TEST(CxxLexer, Strings) {
  // Three literals in one input: a plain string with an escape, a wide string, and one with a
  // backslash-newline inside, which disappears and leaves `xy'.
  lexed got = lex("\"ab\\n\" L\"ab\" \"x\\\ny\"");
  ASSERT_EQ(got.tokens.size(), 3u);
  EXPECT_EQ(got.tokens[0].number, STRING);
  // The length counts the terminating NUL: `a', `b', newline and NUL make 4.
  EXPECT_EQ(TREE_STRING_LENGTH(got.tokens[0].value.ttype), 4);
  EXPECT_EQ(std::string(TREE_STRING_POINTER(got.tokens[0].value.ttype)), "ab\n");
  // Here the length is in bytes: two characters and the terminator, at four bytes each, make 12.
  // The second character therefore starts at byte 4, and finding 'b' there relies on the low byte
  // being stored first.
  EXPECT_EQ(TREE_STRING_LENGTH(got.tokens[1].value.ttype), 12);
  EXPECT_EQ(TREE_STRING_POINTER(got.tokens[1].value.ttype)[4], 'b');
  EXPECT_EQ(TREE_TYPE(got.tokens[1].value.ttype), wchar_array_type_node);
  EXPECT_EQ(std::string(TREE_STRING_POINTER(got.tokens[2].value.ttype)), "xy");
  EXPECT_EQ(got.messages, "");

  // A string cut off by the end of the input is reported but still arrives as a STRING token.
  got = lex("\"abc");
  ASSERT_EQ(got.tokens.size(), 1u);
  EXPECT_EQ(got.tokens[0].number, STRING);
  EXPECT_NE(got.messages.find("Unterminated string"), std::string::npos);

  // Long texts must come through whole on both paths, quoted string and identifier. The text of a
  // string token includes its quotes, while its value does not.
  std::string longtext(500, 's');
  got = lex("\"" + longtext + "\" " + std::string(300, 'n'));
  ASSERT_EQ(got.tokens.size(), 2u);
  EXPECT_EQ(got.tokens[0].text, "\"" + longtext + "\"");
  EXPECT_EQ(got.tokens[1].text, std::string(300, 'n'));
}

// The phrase in a syntax error depends on the last token read, so each case reads one token with
// real_yylex and then calls yyerror directly, without a parser.
TEST(CxxLexer, SyntaxErrorPhrases) {
  struct Case {
    const char *input;
    const char *message;
  };
  const Case cases[] = {
      {"y", "parse error before `y'"},
      {"\"s\"", "parse error before string constant"},
      {"'c'", "parse error before character constant"},
      {"\x01", "parse error before character 01"},
      {"", "parse error at end of input"},
  };
  for (const Case &c : cases) {
    start();
    FILE *f = std::tmpfile();
    std::fputs(c.input, f);
    std::rewind(f);
    finput = f;
    // A character read ahead from the previous input must not become the first one of this file,
    // so the look-ahead is emptied when the input changes.
    nextchar = -1;
    end_of_file = 0;
    real_yylex();
    std::string out = testing::diagnostics_of([&] { yyerror("parse error"); });
    EXPECT_NE(out.find(c.message), std::string::npos) << c.input << ": " << out;
    std::fclose(f);
    // The empty input is the last case and stops at the end of the file. The mark is cleared so
    // that it does not carry over to the long token read after the loop.
    end_of_file = 0;
  }
  // A long token does not overflow the message.
  std::string name(3000, 'q');
  FILE *f = std::tmpfile();
  std::fputs(name.c_str(), f);
  std::rewind(f);
  finput = f;
  real_yylex();
  std::string out = testing::diagnostics_of([&] { yyerror("parse error"); });
  EXPECT_NE(out.find("before `" + name + "'"), std::string::npos);
  std::fclose(f);
}

// The look-ahead layer: the defining forms of a name after a class key,
// and the queue that hands every token over once.
TEST(CxxTokenLayer, ClassKeysAndDefiningNames) {
  struct Case {
    const char *input;
    std::vector<int> tokens;
  };
  // A name after a class key becomes IDENTIFIER_DEFN when `{', `:' or `;' follows it. After
  // `friend', the `;' no longer counts, and a `*' means the type is only being used. The base name
  // C follows a colon instead of a class key and stays an IDENTIFIER, and a union without a name
  // passes straight to its brace.
  const Case cases[] = {
      {"class A { };", {AGGR, IDENTIFIER_DEFN, '{', '}', ';'}},
      {"struct B : C", {AGGR, IDENTIFIER_DEFN, ':', IDENTIFIER}},
      {"class D;", {AGGR, IDENTIFIER_DEFN, ';'}},
      {"friend class E;", {SCSPEC, AGGR, IDENTIFIER, ';'}},
      {"class F *p;", {AGGR, IDENTIFIER, '*', IDENTIFIER, ';'}},
      {"union { int i; }", {AGGR, '{', TYPESPEC, IDENTIFIER, ';', '}'}},
  };
  for (const Case &c : cases) {
    start();
    FILE *f = std::tmpfile();
    std::fputs(c.input, f);
    std::rewind(f);
    finput = f;
    nextchar = -1;
    // The value -2 means that the parser holds no look-ahead token, which is the state at the
    // start of a parse.
    yychar = -2;
    std::vector<int> got;
    testing::diagnostics_of([&] {
      for (;;) {
        int t = yylex();
        // End of input is reported as zero or a negative number, so both end the loop.
        if (t <= 0) break;
        got.push_back(t);
      }
    });
    std::fclose(f);
    // The stream is closed, so finput must not keep pointing at it. The other two resets keep this
    // input's lexer state from influencing how the next case's names are classified.
    finput = nullptr;
    end_of_file = 0;
    looking_for_typename = 0;
    EXPECT_EQ(got, c.tokens) << c.input;
  }
}

TEST(CxxTokenLayer, MessagesNameTheParsersToken) {
  // The layer reads ahead past `y'; a message about y still names it.
  start();
  FILE *f = std::tmpfile();
  std::fputs("class A y;", f);
  std::rewind(f);
  finput = f;
  nextchar = -1;
  yychar = -2;
  std::string out = testing::diagnostics_of([&] {
    EXPECT_EQ(yylex(), AGGR);
    // A is followed by another name, not by `{', `:' or `;', so it stays a plain IDENTIFIER.
    EXPECT_EQ(yylex(), IDENTIFIER);
    EXPECT_EQ(yylex(), IDENTIFIER);
    // The buffer must hold the text of the token just delivered, not that of the `;' already read,
    // because yyerror builds its phrase from the current token.
    EXPECT_STREQ(token_buffer, "y");
    yyerror("parse error");
  });
  EXPECT_NE(out.find("parse error before `y'"), std::string::npos) << out;
  // The token read ahead is still waiting in the queue, and reporting the error did not use it up.
  EXPECT_EQ(yylex(), ';');
  std::fclose(f);
  finput = nullptr;
  looking_for_typename = 0;
}

// The tree dump's C++ parts: the class marks in their order, the short
// record of a field.
TEST(CxxLanguageRecords, DumpedMarks) {
  start();
  // The printers write to a FILE, so their output goes through a temporary file and is read back.
  // At most 511 bytes are kept; longer output would be cut and fail the comparison.
  auto dumped = [](void (*printer)(FILE *, tree, int), tree node) {
    FILE *f = std::tmpfile();
    printer(f, node, 0);
    std::rewind(f);
    char buffer[512] = {};
    size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    return std::string(buffer, n);
  };
  tree plain = make_node(RECORD_TYPE);
  // A type without a language record prints nothing at all, not even the newline that otherwise
  // starts the output.
  EXPECT_EQ(dumped(print_lang_type, plain), "");

  tree cls = make_node(RECORD_TYPE);
  // The braces clear the record, so only the marks set below can appear. The node merely points at
  // this local object, which has to stay alive until the dump is done.
  lang_type record{};
  TYPE_LANG_SPECIFIC(cls) = &record;
  TYPE_HAS_DEFAULT_CONSTRUCTOR(cls) = 1;
  TYPE_HAS_INIT_REF(cls) = 1;
  TYPE_HAS_CONST_INIT_REF(cls) = 1;
  // Two marks share this field, and 3 sets both bits, which is why `new' and `new[]' are both
  // printed.
  TYPE_GETS_NEW(cls) = 3;
  TYPE_HAS_ASSIGNMENT(cls) = 1;
  // This count is printed as `n_ancestors'; `n_parents' is a separate number that is not set here
  // and stays 0.
  CLASSTYPE_N_BASECLASSES(cls) = 2;
  CLASSTYPE_USE_TEMPLATE(cls) = 1;
  CLASSTYPE_INTERFACE_UNKNOWN(cls) = 1;
  // The complete text is compared, so the order of the marks, the indentation and the spaces
  // between them are all fixed by this test.
  EXPECT_EQ(dumped(print_lang_type, cls),
            "\n    X() X(constX&) new new[] has= n_parents 0 n_ancestors 2 use_template=1 "
            "interface-unknown");

  tree field = build_decl(FIELD_DECL, get_identifier("m"), integer_type_node);
  // A field carries only the short record. A printer that read members of the full one would run
  // past the end of this object.
  lang_decl_short field_record{};
  DECL_LANG_SPECIFIC(field) = &field_record;
  DECL_MUTABLE_P(field) = 1;
  EXPECT_EQ(dumped(print_lang_decl, field), "\n    mutable ");
}

// Plays the part of the parser: it holds `a' as its look-ahead and pushes another token in front
// of it.
TEST(CxxTokenLayer, PushedBackTokensComeFirst) {
  start();
  FILE *f = std::tmpfile();
  std::fputs("a b", f);
  std::rewind(f);
  finput = f;
  nextchar = -1;
  yychar = -2;
  testing::diagnostics_of([&] {
    // The result goes into yychar because yyungetc works on the parser's look-ahead, not only on
    // the queue.
    yychar = yylex();
    // An action puts ';' in front of the look-ahead `a'.
    yyungetc(';', 1);
    EXPECT_EQ(yychar, ';');
    // The displaced `a' is delivered a second time, and its value must return to yylval along with
    // the token number.
    EXPECT_EQ(yylex(), IDENTIFIER);
    EXPECT_STREQ(IDENTIFIER_POINTER(yylval.ttype), "a");
    EXPECT_EQ(yylex(), IDENTIFIER);
    EXPECT_STREQ(IDENTIFIER_POINTER(yylval.ttype), "b");
    EXPECT_LE(yylex(), 0);  // the end, read ahead while `b' was classified
  });
  std::fclose(f);
  finput = nullptr;
  // The look-ahead still holds the pushed `;', so it is emptied for the next test.
  yychar = -2;
  end_of_file = 0;
}

}  // namespace
}  // namespace compiler
