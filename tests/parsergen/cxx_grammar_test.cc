// The C++ grammar through the generator: its size, and every conflict of
// its tables with the way it is settled, compared with the resolutions the
// grammar's design fixes. Binary operators resolved by their precedences
// are left to the parser tests.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// CXX_GRAMMAR_REPORT is a macro that gives the path of the report. A file that cannot be opened
// yields an empty string, which the size test checks for before it looks at any count.
std::string read_report() {
  std::ifstream in(CXX_GRAMMAR_REPORT);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Finds a line made of the name, a space and a number. The name has to start its line, so asking
// for "terminals" does not stop at "nonterminals 203". A missing line gives -1, which cannot be
// mistaken for a real count.
int count_of(const std::string &report, const std::string &name) {
  std::smatch m;
  if (!std::regex_search(report, m, std::regex("(^|\n)" + name + " ([0-9]+)\n"))) return -1;
  return std::stoi(m[2]);
}

// One settled choice: the rules that compete (sorted) and the look-ahead.
using choice_key = std::pair<std::set<std::string>, std::string>;

// Splits at white space and keeps the quotes, so "',' '=' '>'" becomes three tokens spelled as
// they stand in the report.
std::vector<std::string> split_words(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The report's choices: unresolved shift/reduce conflicts shift,
// reduce/reduce conflicts take the rule written first, and the choices the
// precedences made are listed after "resolved by precedence:".
std::map<choice_key, std::string> report_choices(const std::string &report, std::vector<std::string> *clashes) {
  std::map<choice_key, std::string> out;
  // The state number is not part of the key, so the same choice met in several states is stored
  // once. emplace keeps the first outcome, and a later different one is noted in clashes instead
  // of replacing it.
  auto add = [&](const std::set<std::string> &rules, const std::string &token, const std::string &outcome) {
    choice_key key{rules, token};
    auto [it, fresh] = out.emplace(key, outcome);
    if (!fresh && it->second != outcome) clashes->push_back(*rules.begin() + " on " + token);
  };
  // Captures the look-ahead and then the rule. A line such as "state 12: shift/reduce conflict on
  // '<' (shift, not reduce by rule 5: identifier: TYPENAME)" gives the rule "identifier:
  // TYPENAME", the token '<' and the outcome "shift".
  std::regex shift_reduce(R"(^state \d+: shift/reduce conflict on (\S+) \(shift, not reduce by rule \d+: (.*)\)$)");
  std::regex reduce_reduce(
      R"(^state \d+: reduce/reduce conflict between rules (\d+) and (\d+) on (\S+) \((.*) \| (.*)\)$)");
  std::regex by_precedence(R"(^state \d+: (shift|reduce|error) on (\S+) after rule \d+ \((.*)\)$)");
  // Matches rules with a single word between two expr_no_commas, such as the one for '+'. The
  // conditional rule has three words there, '?' xexpr ':', so it does not match and its choices
  // are still checked.
  std::regex binary_operator(R"(^expr_no_commas: expr_no_commas \S+ expr_no_commas$)");
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    // regex_match has to cover the whole line, so the report's other lines fall through all three
    // patterns and are skipped.
    if (std::regex_match(line, m, shift_reduce)) {
      add({m[2]}, m[1], "shift");
    } else if (std::regex_match(line, m, reduce_reduce)) {
      // The rule with the lower number was written first and wins. The key is a set, so it does
      // not matter in which order the report names the two rules; the outcome text carries the
      // winner.
      bool first_wins = std::stoi(m[1]) < std::stoi(m[2]);
      add({m[4], m[5]}, m[3], "reduce by " + std::string(first_wins ? m[4] : m[5]));
    } else if (std::regex_match(line, m, by_precedence)) {
      std::string rule = m[3];
      // Here the report states the outcome itself: shift, reduce or error. A plain "reduce" can
      // come from this branch alone, because the other two record "shift" or "reduce by" with a
      // rule.
      if (!std::regex_match(rule, binary_operator)) add({rule}, m[2], m[1]);
    }
  }
  return out;
}

struct resolution {
  const char *rules;  // "after R", "R1, or R2", or "R1, or R2, or a shift"
  const char *lookahead;
  const char *outcome;
};

std::map<choice_key, std::string> expected_choices() {
  // One row covers several expectations, one for each token of its look-ahead list. Rules and
  // tokens must be spelled exactly as in the report, since they are compared as text. A row that
  // starts with "after" has one competing rule, the others have two.
  static const resolution table[] = {
      {"template_type_parm: aggr identifier, or named_class_head_sans_basetype: aggr identifier", "',' '=' '>'", "reduce by template_type_parm: aggr identifier"},
      {"after base_init: ':' .set_base_init member_init_list", "error", "reduce"},
      {"after identifier: TYPENAME", "'<' SCOPE", "shift"},
      {"after identifier: PTYPENAME", "'<'", "shift"},
      {"after identifier: NSNAME", "SCOPE", "shift"},
      {"after tmpl.2: (empty)", "':' ';' '{'", "shift"},
      {"after template_arg: expr_no_commas", "'>'", "reduce"},
      {"after unary_expr: new new_type_id", "'='", "shift"},
      {"after unary_expr: new new_placement new_type_id", "'='", "shift"},
      {"after unary_expr: new '(' type_id ')'", "'='", "shift"},
      {"after unary_expr: new new_placement '(' type_id ')'", "'='", "shift"},
      {"after expr_no_commas: expr_no_commas '?' xexpr ':' expr_no_commas", "'%' '&' '*' '+' '-' '/' '<' '=' '>' '?' '^' '|' ANDAND ARITHCOMPARE ASSIGN DOT_STAR EQCOMPARE LSHIFT MIN_MAX OROR POINTSAT_STAR RSHIFT", "shift"},
      {"after expr_no_commas: THROW", "'&' '*' '+' '-' ANDAND", "shift"},
      {"after expr_no_commas: THROW expr_no_commas", "'%' '&' '*' '+' '-' '/' '<' '=' '>' '?' '^' '|' ANDAND ARITHCOMPARE ASSIGN DOT_STAR EQCOMPARE LSHIFT MIN_MAX OROR POINTSAT_STAR RSHIFT", "shift"},
      {"after notype_unqualified_id: IDENTIFIER", "')' ',' ':'", "shift"},
      {"after notype_unqualified_id: PTYPENAME", "'<'", "shift"},
      {"after unqualified_id: TYPENAME", "'<'", "shift"},
      {"expr_or_declarator: notype_unqualified_id, or primary: notype_unqualified_id", "')'", "reduce by expr_or_declarator: notype_unqualified_id"},
      {"expr_or_declarator: '(' expr_or_declarator ')', or primary: '(' expr_or_declarator ')'", "')'", "reduce by expr_or_declarator: '(' expr_or_declarator ')'"},
      {"direct_notype_declarator: notype_unqualified_id, or primary: notype_unqualified_id", "'(' '[' LEFT_RIGHT", "reduce by direct_notype_declarator: notype_unqualified_id"},
      {"direct_notype_declarator: '(' expr_or_declarator ')', or primary: '(' expr_or_declarator ')'", "'(' '[' LEFT_RIGHT", "reduce by direct_notype_declarator: '(' expr_or_declarator ')'"},
      {"direct_notype_declarator: '(' expr_or_declarator ')', or functional_cast: typespec '(' expr_or_declarator ')'", "'(' ')' ',' ';' '=' '[' LEFT_RIGHT", "reduce by direct_notype_declarator: '(' expr_or_declarator ')'"},
      {"after primary: overqualified_id", "'(' LEFT_RIGHT", "shift"},
      {"after primary: object unqualified_id", "'(' LEFT_RIGHT", "shift"},
      {"after primary: object overqualified_id", "'(' LEFT_RIGHT", "shift"},
      {"after reserved_declspecs: reserved_declspecs attributes", "ATTRIBUTE", "shift"},
      {"after reserved_declspecs: attributes", "ATTRIBUTE", "shift"},
      {"after declmods: nonempty_type_quals", "'&' '(' '*' AGGR ENUM NSNAME PTYPENAME SCOPE SIGOF TYPENAME TYPENAME_KEYWORD TYPEOF TYPESPEC TYPE_QUAL", "shift"},
      {"after declmods: declmods attributes", "ATTRIBUTE", "shift"},
      {"after declmods: attributes", "ATTRIBUTE", "shift"},
      {"after typed_typespecs: typespec", "'&' '(' '*' '[' '~' IDENTIFIER LEFT_RIGHT NSNAME OPERATOR PAREN_STAR_PAREN PTYPENAME SCOPE TYPENAME", "shift"},
      {"after init: expr_no_commas", "'%' '&' '*' '+' '-' '/' '<' '=' '>' '?' '^' '|' ANDAND ARITHCOMPARE ASSIGN DOT_STAR EQCOMPARE LSHIFT MIN_MAX OROR POINTSAT_STAR RSHIFT", "shift"},
      {"after structsp: ENUM identifier", "'{'", "shift"},
      {"after structsp: class_head", "'{'", "shift"},
      {"after named_complex_class_head_sans_basetype: aggr template_type", "SCOPE", "shift"},
      {"after do_xref_defn: (empty)", "':' '{'", "shift"},
      {"after named_class_head: named_class_head_sans_basetype", "'{'", "shift"},
      {"after maybe_base_class_list: (empty)", "':'", "shift"},
      {"after maybe_base_class_list: ':' see_typename", "NSNAME PTYPENAME SCOPE SCSPEC TYPENAME", "shift"},
      {"after maybe_base_class_list: ':' see_typename base_class_list", "','", "shift"},
      {"after new_type_id: type_specifier_seq", "'&' '*'", "shift"},
      {"after type_quals: (empty)", "'(' LEFT_RIGHT TYPE_QUAL", "shift"},
      {"type_quals: (empty), or functional_cast: typespec fcast_or_absdcl, or a shift", "LEFT_RIGHT", "shift"},
      {"type_quals: (empty), or functional_cast: typespec fcast_or_absdcl", "'(' ')' ',' '=' '>' '['", "reduce by type_quals: (empty)"},
      {"after nonempty_type_quals: TYPE_QUAL", "'('", "shift"},
      {"qualified_type_name: type_name, or direct_after_type_declarator: type_name", "'(' ')' '[' LEFT_RIGHT", "reduce by qualified_type_name: type_name"},
      {"nested_type: nested_name_specifier type_name, or direct_after_type_declarator: nested_name_specifier type_name", "'(' ')' '[' LEFT_RIGHT", "reduce by nested_type: nested_name_specifier type_name"},
      {"complex_direct_notype_declarator: notype_qualified_id, or overqualified_id: notype_qualified_id", "'(' ')' '[' LEFT_RIGHT", "reduce by complex_direct_notype_declarator: notype_qualified_id"},
      {"after functional_cast: typespec fcast_or_absdcl", "LEFT_RIGHT", "shift"},
      {"after type_name: TYPENAME", "':' '<' SCOPE", "shift"},
      {"after type_name: template_type", "SCOPE", "shift"},
      {"after new_declarator: '*' type_quals", "'&' '*'", "shift"},
      {"after new_declarator: '&' type_quals", "'&' '*'", "shift"},
      {"after new_declarator: ptr_to_mem type_quals", "'&' '*'", "shift"},
      {"after simple_stmt: simple_if", "ELSE", "shift"},
      {"after type_specifier_seq: nonempty_type_quals", "NSNAME PTYPENAME SCOPE TYPENAME", "shift"},
      {"after see_typename: (empty)", "IDENTIFIER NSNAME PTYPENAME TYPENAME", "shift"},
      {"after bad_parm: (empty)", "ELLIPSIS", "shift"},
      {"after exception_specification_opt: (empty)", "';' error", "shift"},
      {"after conversion_declarator: (empty)", "'&' '*'", "shift"},
      {"after operator_name: operator NEW", "'['", "shift"},
      {"after operator_name: operator DELETE", "'['", "shift"},
  };
  std::map<choice_key, std::string> out;
  // Turns each row into the keys that report_choices builds, so the two maps can be compared
  // directly.
  for (const resolution &r : table) {
    std::string rules = r.rules;
    std::set<std::string> competing;
    bool with_shift = false;
    // rfind with position 0 tests for a prefix, and 6 is the length of "after ". What remains is
    // the rule alone.
    if (rules.rfind("after ", 0) == 0) {
      competing.insert(rules.substr(6));
    } else {
      const std::string shift_tail = ", or a shift";
      // The tail has to come off before the rules are split, or it would become part of the second
      // rule. The size is tested first so that the subtraction cannot wrap around.
      if (rules.size() > shift_tail.size() && rules.compare(rules.size() - shift_tail.size(), shift_tail.size(), shift_tail) == 0) {
        with_shift = true;
        rules.resize(rules.size() - shift_tail.size());
      }
      // Cuts at the first ", or ", which is 5 characters long. "qualified_type_name: type_name, or
      // direct_after_type_declarator: type_name" gives the two rules on either side, and the set
      // sorts them as it does for the report's key.
      size_t cut = rules.find(", or ");
      competing.insert(rules.substr(0, cut));
      competing.insert(rules.substr(cut + 5));
    }
    for (const std::string &token : split_words(r.lookahead)) {
      // A shift/reduce line names one rule, so a three-way choice is expected as one entry for
      // each rule and not as a pair. One of these entries repeats the row "after functional_cast:
      // typespec fcast_or_absdcl", with the same outcome.
      if (with_shift) {
        // Three ways: the shift wins over each reduction.
        for (const std::string &rule : competing) out[{{rule}, token}] = "shift";
      } else {
        // Assignment lets a later row replace an earlier one with the same rules and token, so a
        // row that contradicts another would pass unnoticed here.
        out[{competing, token}] = r.outcome;
      }
    }
  }
  return out;
}

// Joins the rules with " | " in sorted order, then adds the token, for example "primary:
// overqualified_id on '('". It is used in failure messages.
std::string describe(const choice_key &key) {
  std::string text;
  for (const std::string &r : key.first) text += (text.empty() ? "" : " | ") + r;
  return text + " on " + key.second;
}

TEST(CxxGrammarTest, SizesOfTheGrammarAndItsTables) {
  std::string report = read_report();
  // Stops the test when there is no report; otherwise each count below would fail with -1 and hide
  // the cause.
  ASSERT_FALSE(report.empty()) << "no report at " << CXX_GRAMMAR_REPORT;
  EXPECT_EQ(count_of(report, "terminals"), 109);  // with the end of input, error and the undefined token
  // 202 named nonterminals and the start rule's own, beside 53 action points.
  EXPECT_EQ(count_of(report, "nonterminals"), 203);
  EXPECT_EQ(count_of(report, "action points"), 53);
  // The in-class definitions after typed_declspecs name the two kinds of
  // declarator in two rules, so that a throw list before the
  // body is read without choosing between a definition and a declaration.
  // A class-template instance's replayed text has an error rule of its
  // own, so that the recovery stays inside the text.
  EXPECT_EQ(count_of(report, "rules"), 781);
  // The generator makes no states for shifting the end of input after the
  // start symbol and for accepting there: 1396 with those two.
  EXPECT_EQ(count_of(report, "states"), 1394);
  // The summary line counts differently from the lines above. Its 255 nonterminals are the 202
  // named ones plus the 53 action points, without the start rule's own, and its 1396 states
  // include the two that the states line leaves out. A change to the grammar may need both sets of
  // numbers updated.
  EXPECT_NE(report.find("summary: 781 rules, 109 terminals, 255 nonterminals, 1396 states\n"), std::string::npos);
}

TEST(CxxGrammarTest, EveryConflictIsSettledAsDesigned) {
  std::vector<std::string> clashes;
  // Collects the clashes as a side result, so the call has to come before the check on them.
  std::map<choice_key, std::string> got = report_choices(read_report(), &clashes);
  std::map<choice_key, std::string> want = expected_choices();
  // The message is evaluated when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(clashes.empty()) << "settled differently in different states: " << clashes.front();
  // The comparison runs in both directions. This loop finds designed choices that are gone or
  // settled another way, and goes on after a failure so that one run lists them all.
  for (const auto &[key, outcome] : want) {
    auto it = got.find(key);
    if (it == got.end())
      ADD_FAILURE() << "no conflict: " << describe(key);
    else
      EXPECT_EQ(it->second, outcome) << describe(key);
  }
  // The other direction: a conflict that a grammar change brings in fails here until a row for it
  // is added to the table. Binary operator choices do not appear, because report_choices has left
  // them out.
  for (const auto &[key, outcome] : got)
    if (!want.count(key)) ADD_FAILURE() << "unexpected conflict: " << describe(key) << " (" << outcome << ")";
}

}  // namespace
