// The C++ front end's vocabulary and its start-up: the keyword table with
// its perfect hash, the reserved identifiers, the operator-function names
// with their printable forms, the C++ tree codes, and the hooks the compiler
// core calls at start and end (init_lex, lang_init, lang_finish,
// lang_identify, set_yydebug).
#include <array>
#include <cstring>
#include <string_view>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/utils.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"

namespace compiler {

// Builds the vocabulary that the lexer and parser look words up in, and fits it to the options at
// start-up. Constant rows describe the keywords and operators; init_lex turns them into
// identifiers and arrays indexed by tree code, then copies the untouched keyword table into
// wordlist and strikes out the words that the flags switch off. is_reserved_word and
// operator_name_string read the results, so their answers follow the last init_lex. lang_init then
// primes the input, and yyparse wraps the parser proper and closes the scopes it leaves open when
// it fails.
tree ridpointers[RID_MAX];
// These five nodes are told apart by their integer values, 0 to 4, given in init_ridpointers. They
// also fill the class, struct, union, enum and signature slots of ridpointers, which therefore
// hold constants and not identifiers.
tree record_type_node;
tree class_type_node;
tree union_type_node;
tree enum_type_node;
tree signature_type_node;

// After init_operator_names no slot is null: a code without an operator function holds a shared
// invalid-operator identifier. Plain and compound forms of one code are kept apart, so PLUS_EXPR
// gives __pl here and __apl in ansi_assopname.
tree ansi_opname[LAST_CPLUS_TREE_CODE];
tree ansi_assopname[LAST_CPLUS_TREE_CODE];
// Slots here and in assignop_tab can be null even after start-up, as for EXACT_DIV_EXPR in this
// one, so a reader has to test before printing.
const char *opname_tab[LAST_CPLUS_TREE_CODE];
const char *assignop_tab[LAST_CPLUS_TREE_CODE];

namespace {

// The keywords: word, token, reserved-identifier index.
constexpr reserved_word keywords[] = {
    {"int", TYPESPEC, RID_INT},
    {"bool", TYPESPEC, RID_BOOL},
    {"char", TYPESPEC, RID_CHAR},
    {"__wchar_t", TYPESPEC, RID_WCHAR},
    {"float", TYPESPEC, RID_FLOAT},
    {"double", TYPESPEC, RID_DOUBLE},
    {"void", TYPESPEC, RID_VOID},
    {"long", TYPESPEC, RID_LONG},
    {"unsigned", TYPESPEC, RID_UNSIGNED},
    {"short", TYPESPEC, RID_SHORT},
    {"signed", TYPESPEC, RID_SIGNED},
    {"__signed", TYPESPEC, RID_SIGNED},
    {"__signed__", TYPESPEC, RID_SIGNED},
    {"extern", SCSPEC, RID_EXTERN},
    {"typedef", SCSPEC, RID_TYPEDEF},
    {"inline", SCSPEC, RID_INLINE},
    {"__inline", SCSPEC, RID_INLINE},
    {"__inline__", SCSPEC, RID_INLINE},
    {"static", SCSPEC, RID_STATIC},
    {"register", SCSPEC, RID_REGISTER},
    {"friend", SCSPEC, RID_FRIEND},
    {"virtual", SCSPEC, RID_VIRTUAL},
    {"explicit", SCSPEC, RID_EXPLICIT},
    {"auto", SCSPEC, RID_AUTO},
    {"mutable", SCSPEC, RID_MUTABLE},
    {"const", TYPE_QUAL, RID_CONST},
    {"__const", TYPE_QUAL, RID_CONST},
    {"__const__", TYPE_QUAL, RID_CONST},
    {"volatile", TYPE_QUAL, RID_VOLATILE},
    {"__volatile", TYPE_QUAL, RID_VOLATILE},
    {"__volatile__", TYPE_QUAL, RID_VOLATILE},
    {"class", AGGR, RID_CLASS},
    {"struct", AGGR, RID_RECORD},
    {"union", AGGR, RID_UNION},
    {"signature", AGGR, RID_SIGNATURE},
    {"__signature__", AGGR, RID_SIGNATURE},
    {"public", VISSPEC, RID_PUBLIC},
    {"private", VISSPEC, RID_PRIVATE},
    {"protected", VISSPEC, RID_PROTECTED},
    {"template", TEMPLATE, RID_TEMPLATE},
    {"enum", ENUM, 0},
    {"sizeof", SIZEOF, 0},
    {"__alignof", ALIGNOF, 0},
    {"__alignof__", ALIGNOF, 0},
    {"typeof", TYPEOF, 0},
    {"__typeof", TYPEOF, 0},
    {"__typeof__", TYPEOF, 0},
    {"sigof", SIGOF, 0},
    {"__sigof__", SIGOF, 0},
    {"__attribute", ATTRIBUTE, 0},
    {"__attribute__", ATTRIBUTE, 0},
    {"__extension__", EXTENSION, 0},
    {"__label__", LABEL, 0},
    {"asm", ASM_KEYWORD, 0},
    {"__asm", KIV_ASM_KEYWORD, 0},
    {"__asm__", KIV_ASM_KEYWORD, 0},
    {"if", IF, 0},
    {"else", ELSE, 0},
    {"while", WHILE, 0},
    {"do", DO, 0},
    {"for", FOR, 0},
    {"switch", SWITCH, 0},
    {"case", CASE, 0},
    {"default", DEFAULT, 0},
    {"break", BREAK, 0},
    {"continue", CONTINUE, 0},
    {"return", cxx_syntax::RETURN, 0},
    {"goto", GOTO, 0},
    {"delete", DELETE, 0},
    {"new", NEW, 0},
    {"overload", OVERLOAD, 0},
    {"this", THIS, 0},
    {"operator", OPERATOR, 0},
    {"true", CXX_TRUE, 0},
    {"false", CXX_FALSE, 0},
    {"namespace", NAMESPACE, 0},
    {"typename", TYPENAME_KEYWORD, 0},
    {"using", USING, 0},
    {"typeid", TYPEID, 0},
    {"dynamic_cast", DYNAMIC_CAST, 0},
    {"static_cast", STATIC_CAST, 0},
    {"reinterpret_cast", REINTERPRET_CAST, 0},
    {"const_cast", CONST_CAST, 0},
    {"throw", THROW, 0},
    {"try", TRY, 0},
    {"catch", CATCH, 0},
    {"and", ANDAND, 0},
    {"or", OROR, 0},
    {"not", '!', 0},
    {"compl", '~', 0},
    {"bitand", '&', 0},
    {"bitor", '|', 0},
    {"xor", '^', 0},
    {"and_eq", ASSIGN, 0},
    {"or_eq", ASSIGN, 0},
    {"xor_eq", ASSIGN, 0},
    {"not_eq", EQCOMPARE, 0},
};
// A new keyword means changing this count, and the weights below too if its hash value falls on a
// slot already taken.
static_assert(sizeof keywords / sizeof keywords[0] == 97);

// The limits are those of the shortest keywords, such as "if", and of the longest,
// "reinterpret_cast". A keyword outside them needs them widened, since is_reserved_word hands them
// to the lookup.
constexpr int MIN_WORD_LENGTH = 2;
constexpr int MAX_WORD_LENGTH = 16;

// Pairs each character of letters with the weight at the same position in values, so the two lists
// must stay the same length and in step. Characters not listed, such as digits, capitals, j and z,
// keep the weight 220; no keyword has one of them in a hashed position.
constexpr std::array<unsigned char, 128> make_asso_values() {
  std::array<unsigned char, 128> a{};
  for (auto &v : a) v = 220;
  const char letters[] = "_abcdefghiklmnopqrstuvwxy";
  const unsigned char values[] = {0,  88, 16, 19, 52, 0,  9,  72, 1,  77, 0,  0, 38,
                                  13, 44, 38, 30, 27, 57, 1,  14, 0,  2,  2,  7};
  for (int i = 0; letters[i]; i++) a[static_cast<unsigned char>(letters[i])] = values[i];
  return a;
}
constexpr std::array<unsigned char, 128> asso_values = make_asso_values();

// The cast comes first because plain char may be signed, and a byte above 127 would then be a
// negative index. Such bytes get the same weight as an unlisted character.
constexpr int asso(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 128 ? asso_values[u] : 220;
}

// Adds the length and the weights of the first, last, fourth and seventh characters, the latter
// two only where the word is long enough. "int" gives 3 + 77 + 1 = 81, and "template" gives 8 + 1
// + 0 + 38 + 1 = 48. The length must be at least 1. The sum is not reduced to the table size: a
// 16-character word with unlisted characters in all four places gives 16 + 4 * 220 = 896.
constexpr int keyword_hash(const char *text, int length) {
  int key = length + asso(text[0]) + asso(text[length - 1]);
  if (length >= 4) key += asso(text[3]);
  if (length >= 7) key += asso(text[6]);
  return key;
}

// Each keyword in the slot of its hash value; the hash is perfect over the
// 97 words, which the build checks.
constexpr std::array<reserved_word, WORDLIST_SIZE> make_wordlist() {
  std::array<reserved_word, WORDLIST_SIZE> w{};
  // The table is built during compilation, where reaching a throw is not allowed, so a failed
  // placement stops the build instead of raising anything at run time.
  if (!place_keywords(w, keywords, keyword_hash)) throw "keyword hash is not perfect";
  return w;
}
// Stays constant as the master copy; options change only wordlist, which init_lex refills from
// here.
constexpr std::array<reserved_word, WORDLIST_SIZE> initial_wordlist = make_wordlist();

// The operator-function identifiers and printable names by tree code.
struct operator_row {
  tree_code code;
  // Several codes may share one name: INDIRECT_REF and MULT_EXPR both have __ml. A name therefore
  // does not lead back to a single code.
  const char *mangled;  // null: the code has no operator function
  // Null leaves the printed-name slot empty, and operator_name_string then reports an invalid
  // operator.
  const char *printed;
};

constexpr operator_row operator_rows[] = {
    {COMPONENT_REF, "__rf", "->"},
    {INDIRECT_REF, "__ml", "(unary *)"},
    {ARRAY_REF, "__vc", "[]"},
    {COMPOUND_EXPR, "__cm", ","},
    {MODIFY_EXPR, "__as", "="},
    {COND_EXPR, "__cn", "... ? ... : ..."},
    {CALL_EXPR, "__cl", "()"},
    {METHOD_CALL_EXPR, "__wr", "->()"},
    {PLUS_EXPR, "__pl", "+"},
    {MINUS_EXPR, "__mi", "-"},
    {MULT_EXPR, "__ml", "*"},
    {TRUNC_DIV_EXPR, "__dv", "/"},
    {CEIL_DIV_EXPR, "__dv", "(ceiling /)"},
    {FLOOR_DIV_EXPR, "__dv", "(floor /)"},
    {ROUND_DIV_EXPR, "__dv", "(round /)"},
    {EXACT_DIV_EXPR, "__dv", nullptr},
    {TRUNC_MOD_EXPR, "__md", "%"},
    {CEIL_MOD_EXPR, "__md", "(ceiling %)"},
    {FLOOR_MOD_EXPR, "__md", "(floor %)"},
    {ROUND_MOD_EXPR, "__md", "(round %)"},
    {NEGATE_EXPR, "__mi", "-"},
    {MIN_EXPR, "__mn", "<?"},
    {MAX_EXPR, "__mx", ">?"},
    {ABS_EXPR, nullptr, "abs"},
    {FFS_EXPR, nullptr, "ffs"},
    {ALSHIFT_EXPR, "__ls", "<<"},
    {ARSHIFT_EXPR, "__rs", ">>"},
    {BIT_IOR_EXPR, "__or", "|"},
    {BIT_XOR_EXPR, "__er", "^"},
    {BIT_AND_EXPR, "__ad", "&"},
    {BIT_ANDTC_EXPR, nullptr, "&~"},
    {BIT_NOT_EXPR, "__co", "~"},
    {TRUTH_ANDIF_EXPR, "__aa", "&&"},
    {TRUTH_ORIF_EXPR, "__oo", "||"},
    {TRUTH_AND_EXPR, nullptr, "strict &&"},
    {TRUTH_OR_EXPR, nullptr, "strict ||"},
    {TRUTH_NOT_EXPR, "__nt", "!"},
    {LT_EXPR, "__lt", "<"},
    {LE_EXPR, "__le", "<="},
    {GT_EXPR, "__gt", ">"},
    {GE_EXPR, "__ge", ">="},
    {EQ_EXPR, "__eq", "=="},
    {NE_EXPR, "__ne", "!="},
    {IN_EXPR, nullptr, "in"},
    {RANGE_EXPR, nullptr, ".."},
    {CONVERT_EXPR, "__pl", "(unary +)"},
    {ADDR_EXPR, "__ad", "(unary &)"},
    {PREDECREMENT_EXPR, "__mm", "--"},
    {POSTDECREMENT_EXPR, "__mm", "--"},
    {PREINCREMENT_EXPR, "__pp", "++"},
    {POSTINCREMENT_EXPR, "__pp", "++"},
    {DL_EXPR, "__dl", "delete"},
    {VEC_DL_EXPR, "__vd", "delete []"},
    {MEMBER_REF, "__rm", "->*"},
    {TYPE_EXPR, "__op", nullptr},
    {NW_EXPR, "__nw", "new"},
    {VEC_NW_EXPR, "__vn", "new []"},
};

// The two name columns are independent: CEIL_MOD_EXPR can be printed but has no identifier, so its
// slot in ansi_assopname keeps the invalid one. NOP_EXPR carries plain assignment, under the same
// __as that MODIFY_EXPR has in the other table.
constexpr operator_row assign_operator_rows[] = {
    {INDIRECT_REF, "__aml", "*="},
    {MULT_EXPR, "__aml", "*="},
    {PLUS_EXPR, "__apl", "+="},
    {CONVERT_EXPR, "__apl", "+="},
    {MINUS_EXPR, "__ami", "-="},
    {NEGATE_EXPR, "__ami", "-="},
    {TRUNC_DIV_EXPR, "__adv", "/="},
    {CEIL_DIV_EXPR, "__adv", "(ceiling /=)"},
    {FLOOR_DIV_EXPR, "__adv", "(floor /=)"},
    {ROUND_DIV_EXPR, "__adv", "(round /=)"},
    {EXACT_DIV_EXPR, "__adv", "(exact /=)"},
    {TRUNC_MOD_EXPR, "__amd", "%="},
    {CEIL_MOD_EXPR, nullptr, "(ceiling %=)"},
    {FLOOR_MOD_EXPR, nullptr, "(floor %=)"},
    {ROUND_MOD_EXPR, nullptr, "(round %=)"},
    {MIN_EXPR, nullptr, "<?="},
    {MAX_EXPR, nullptr, ">?="},
    {ALSHIFT_EXPR, "__als", "<<="},
    {ARSHIFT_EXPR, "__ars", ">>="},
    {BIT_IOR_EXPR, "__aor", "|="},
    {BIT_XOR_EXPR, "__aer", "^="},
    {BIT_AND_EXPR, "__aad", "&="},
    {ADDR_EXPR, "__aad", "&="},
    {NOP_EXPR, "__as", "="},
};

// The C++ rows of the code tables, in code order.
struct code_row {
  const char *type;
  int length;
  const char *name;
};
// The code argument of the list is dropped from the row, so only a row's position ties it to its
// tree code. Reordering the list without the codes would give codes each other's class, length and
// name.
constexpr code_row cxx_code_rows[] = {
#define CXX_TREE_CODE_ROW(code, cls, len, name) {cls, len, name},
    CXX_TREE_CODE_LIST(CXX_TREE_CODE_ROW)
#undef CXX_TREE_CODE_ROW
};

// An identifier marked as an operator-function name.
tree operator_identifier(const char *name) {
  tree id = get_identifier(name);
  // Equal spellings give the same identifier node, so setting the mark again for a shared name
  // such as __ml is harmless.
  IDENTIFIER_OPNAME_P(id) = 1;
  return id;
}

// Fills every slot with a default before the rows overwrite some of them, so a code that no row
// mentions still has a defined value. It also clears both printed-name tables, so it has to run
// before init_operator_printed_names; the other way round, the printed names would be lost.
void init_operator_names() {
  tree invalid = get_identifier("<invalid operator>");
  for (int i = 0; i < LAST_CPLUS_TREE_CODE; i++) {
    ansi_opname[i] = invalid;
    ansi_assopname[i] = invalid;
    opname_tab[i] = nullptr;
    assignop_tab[i] = nullptr;
  }
  for (const operator_row &r : operator_rows)
    if (r.mangled) ansi_opname[r.code] = operator_identifier(r.mangled);
  for (const operator_row &r : assign_operator_rows)
    if (r.mangled) ansi_assopname[r.code] = operator_identifier(r.mangled);
}

// Kept apart from the identifiers: in init_lex it runs after init_method and init_error, and until
// then the printed-name tables hold only nulls.
void init_operator_printed_names() {
  for (const operator_row &r : operator_rows)
    if (r.printed) opname_tab[r.code] = r.printed;
  for (const operator_row &r : assign_operator_rows)
    if (r.printed) assignop_tab[r.code] = r.printed;
}

// An aggregate-kind constant: an integer constant that is its own type.
tree aggregate_kind(int value) {
  tree t = build_int_2_wide(static_cast<unsigned>(value), 0);
  // The node is made its own type, so code that follows TREE_TYPE from it arrives back at the same
  // node and must not expect the chain to end.
  TREE_TYPE(t) = t;
  return t;
}

// Besides the slot in ridpointers, the identifier gets a one-element list, with a null purpose and
// itself as the value, stored on it for use as a ready-made specifier list.
void set_reserved_identifier(int rid, const char *name) {
  tree id = get_identifier(name);
  ridpointers[rid] = id;
  SET_IDENTIFIER_AS_LIST(id, build_tree_list(nullptr, id));
}

// Each index gets one canonical spelling. "__inline" and "__inline__" carry RID_INLINE in the
// keyword table, so they too lead to the identifier "inline".
void init_ridpointers() {
  static const struct {
    int rid;
    const char *name;
  } rows[] = {
      {RID_INT, "int"},         {RID_BOOL, "bool"},         {RID_CHAR, "char"},
      {RID_WCHAR, "__wchar_t"}, {RID_FLOAT, "float"},       {RID_DOUBLE, "double"},
      {RID_VOID, "void"},       {RID_EXTERN, "extern"},     {RID_CONST, "const"},
      {RID_LONG, "long"},       {RID_TYPEDEF, "typedef"},   {RID_UNSIGNED, "unsigned"},
      {RID_SHORT, "short"},     {RID_INLINE, "inline"},     {RID_STATIC, "static"},
      {RID_REGISTER, "register"}, {RID_VOLATILE, "volatile"}, {RID_FRIEND, "friend"},
      {RID_VIRTUAL, "virtual"}, {RID_EXPLICIT, "explicit"}, {RID_SIGNED, "signed"},
      {RID_AUTO, "auto"},       {RID_MUTABLE, "mutable"},   {RID_PUBLIC, "public"},
      {RID_PRIVATE, "private"}, {RID_PROTECTED, "protected"}, {RID_TEMPLATE, "template"},
  };
  for (auto &r : rows) set_reserved_identifier(r.rid, r.name);

  record_type_node = aggregate_kind(0);
  class_type_node = aggregate_kind(1);
  union_type_node = aggregate_kind(2);
  enum_type_node = aggregate_kind(3);
  signature_type_node = aggregate_kind(4);
  // From here the slots take the aggregate nodes instead of identifiers, and no specifier list is
  // attached. The keyword "struct" uses RID_RECORD and so gets kind 0, while "class" gets kind 1.
  ridpointers[RID_CLASS] = class_type_node;
  ridpointers[RID_RECORD] = record_type_node;
  ridpointers[RID_UNION] = union_type_node;
  ridpointers[RID_ENUM] = enum_type_node;
  ridpointers[RID_SIGNATURE] = signature_type_node;
}

// Keywords that options switch off become ordinary identifiers; the "__"
// forms stay keywords.
void disable_keywords_by_options() {
  // Either reason is enough: signatures not being handled, or the extended keywords being refused.
  // "__signature__" and "__sigof__" are not touched.
  if (!flag_handle_signatures || flag_no_orv_keywords) {
    disable_keyword(wordlist, "signature");
    disable_keyword(wordlist, "sigof");
  }
  if (flag_no_asm || flag_no_orv_keywords) disable_keyword(wordlist, "typeof");
  // These spellings share tokens with the symbols, as "and" does with ANDAND, so the operators
  // themselves remain available when the words are given up.
  if (!flag_operator_names)
    for (const char *w : {"and", "and_eq", "bitand", "bitor", "compl", "not", "not_eq", "or",
                          "or_eq", "xor", "xor_eq"})
      disable_keyword(wordlist, w);
  // "overload" is a keyword only in traditional mode; otherwise programs may use it as a name.
  if (!flag_traditional) disable_keyword(wordlist, "overload");
}

}  // namespace

std::array<reserved_word, WORDLIST_SIZE> wordlist = initial_wordlist;

// Searches the adjustable wordlist and not the constant master, so a word struck out by an option
// is no longer found here.
const reserved_word *is_reserved_word(const char *text, int length) {
  return find_keyword(wordlist, text, length, MIN_WORD_LENGTH, MAX_WORD_LENGTH, keyword_hash);
}

// The blocks may move when they grow, so the three globals are reassigned and a pointer taken into
// an old table beforehand must not be used afterwards. The tables have to come from the allocator
// that xrealloc works with.
void init_cxx_tree_codes() {
  // The core's tables grow to hold the C++ rows too; the core's rows stay
  // where they are.
  tree_code_type = static_cast<const char **>(xrealloc(tree_code_type, LAST_CPLUS_TREE_CODE * sizeof(char *)));
  tree_code_length = static_cast<int *>(xrealloc(tree_code_length, LAST_CPLUS_TREE_CODE * sizeof(int)));
  tree_code_name = static_cast<const char **>(xrealloc(tree_code_name, LAST_CPLUS_TREE_CODE * sizeof(char *)));
  // C++ codes start at LAST_AND_UNUSED_TREE_CODE, so row 0 takes that very slot. The rows must fit
  // below LAST_CPLUS_TREE_CODE, the size just allocated.
  for (int i = 0; i < NUM_CXX_TREE_CODES; i++) {
    tree_code_type[LAST_AND_UNUSED_TREE_CODE + i] = cxx_code_rows[i].type;
    tree_code_length[LAST_AND_UNUSED_TREE_CODE + i] = cxx_code_rows[i].length;
    tree_code_name[LAST_AND_UNUSED_TREE_CODE + i] = cxx_code_rows[i].name;
  }
}

// Turns an operator function's identifier into its printable form by comparing the two letters
// after the prefix with the names in the tables. It needs both identifier tables filled, since it
// reads every slot it passes without a null test.
const char *operator_name_string(tree name) {
  tree global = IDENTIFIER_GLOBAL_VALUE(name);
  // An identifier whose global meaning is a type is returned as spelled, even if its letters look
  // like an operator's.
  if (global && TREE_CODE(global) == TYPE_DECL) return IDENTIFIER_POINTER(name);

  const char *s = IDENTIFIER_POINTER(name);
  const int len = IDENTIFIER_LENGTH(name);
  // A compound assignment has a third letter after the underscores: "__apl" is taken as one and
  // compared by "pl". "__ad" is too short, and in "__ad__x" the fifth character is an underscore,
  // so both are read as the plain operator "ad".
  bool assign = len > 4 && s[2] == 'a' && s[4] != '_';
  const char c0 = assign ? s[3] : (len > 2 ? s[2] : '\0');
  const char c1 = assign ? s[4] : (len > 3 ? s[3] : '\0');
  tree *table = assign ? ansi_assopname : ansi_opname;
  const int skip = assign ? 3 : 2;
  // The scan goes by tree code and stops at the first match, so where codes share a name the
  // lowest one decides the printed form.
  for (int i = 0; i < LAST_CPLUS_TREE_CODE; i++) {
    const char *t = IDENTIFIER_POINTER(table[i]);
    // The length test comes before the characters are read. It also passes over the four-letter
    // __as in the assignment table, as 4 is not greater than 3 + 1.
    if (IDENTIFIER_LENGTH(table[i]) > skip + 1 && t[skip] == c0 && t[skip + 1] == c1) {
      const char *printed = assign ? assignop_tab[i] : opname_tab[i];
      return printed ? printed : "<invalid operator>";
    }
  }
  return "<invalid operator>";
}

// The order matters in several places: each table has to be filled before the steps that read it,
// and the keyword table has to be restored before options cut it down.
void init_lex() {
  init_spew();
  // Set before the first identifier below is made, so that the operator and reserved names already
  // have the size the C++ front end needs.
  set_identifier_size(CXX_IDENTIFIER_SIZE);
  decl_printable_name = lang_printable_name;
  init_cplus_expand();
  init_cxx_tree_codes();
  init_operator_names();
  init_method();
  init_error();
  init_inline_obstacks();
  // Until real input is read, anything made during start-up carries this placeholder position.
  lineno = 0;
  input_filename = "<internal>";
  current_function_decl = nullptr;
  init_token_buffer();
  init_ridpointers();
  init_operator_printed_names();
  init_filename_times();
  // Disabling only takes words out, so the full table is put back first; otherwise a second
  // start-up with other flags would inherit the words removed by the earlier one.
  wordlist = initial_wordlist;
  disable_keywords_by_options();
  // The unit starts with its interface undecided. Method bodies saved in this state are recorded
  // with interface value 1, and the same state is set again when they are replayed.
  interface_unknown = 1;
}

void lang_init() {
  if (flag_cadillac) cadillac_start();
  // The first line is normally a line marker; what follows it is read again.
  yyungetc(check_newline(), 0);
  // This and init_repo come after check_newline because a line marker can change input_filename,
  // and both are given the name that results.
  if (flag_orv_xref) Orv_xref_begin(input_filename);
  init_repo(input_filename);
}

void lang_finish() {
  // Errors and unsupported-feature reports are added up, so either kind makes the count nonzero.
  if (flag_orv_xref) Orv_xref_end(errorcount + sorrycount);
}

const char *lang_identify() { return "cplusplus"; }

void set_yydebug(int value) { cxx_syntax::yydebug = value; }

// Runs the parser and passes its status on unchanged. After success the binding levels are left
// alone; after failure they are unwound so that later steps find only the file's level.
int yyparse() {
  const int status = cxx_syntax::yyparse();
  if (status != 0) {
    // A parse given up inside a member function's body leaves the class
    // levels around it open among the others: each is closed as a class
    // level, before any level below it, down to the file's.
    while (class_binding_level || !global_bindings_p()) {
      // The class level is tested on each turn, because closing one can bring to light either
      // another class level or an ordinary one, and the two need different calls.
      if (class_binding_level)
        poplevel_class(1);
      else
        poplevel(0, 0, 0);
    }
  }
  return status;
}

// Drops the initialiser lists of the previous function, so that a constructor's base and member
// initialisers do not carry over to the next body. reinit_parse_for_method clears the same two
// after saving a body.
void reinit_parse_for_function() {
  current_base_init_list = nullptr;
  current_member_init_list = nullptr;
}

}  // namespace compiler
