// The generated engine on a calculator grammar: precedences and
// associativity, embedded actions, error recovery, the look-ahead taken
// only when a state needs it, stack growth and overflow, and the trace.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "calc.h"
#include "conflicts.h"

namespace calc {

extern std::vector<int> results;
extern int marker_depth;
extern std::vector<int> reads_at_line;

std::string input;
size_t input_pos;
std::vector<std::string> errors;
// How many tokens the lexer had handed out when each line was reduced.
int tokens_read;

int calc_lex() {
  while (input_pos < input.size() && input[input_pos] == ' ') input_pos++;
  if (input_pos >= input.size()) return 0;
  tokens_read++;
  char c = input[input_pos++];
  if (std::isdigit(static_cast<unsigned char>(c))) {
    int n = c - '0';
    while (input_pos < input.size() && std::isdigit(static_cast<unsigned char>(input[input_pos])))
      n = n * 10 + (input[input_pos++] - '0');
    yylval.number = n;
    return NUM;
  }
  if (c == 'L') return LINES;
  if (c == 'D') return DEEP;
  return static_cast<unsigned char>(c);
}

void calc_error(const char *message) { errors.push_back(message); }

void calc_print(FILE *f, int token, yystype value) {
  if (token == NUM) std::fprintf(f, " %d", value.number);
}

namespace {

int parse(const std::string &text) {
  input = text;
  input_pos = 0;
  results.clear();
  errors.clear();
  tokens_read = 0;
  marker_depth = 0;
  return calc_parse();
}

TEST(ParsergenTest, PrecedenceAndAssociativity) {
  ASSERT_EQ(parse("L 1+2*3; 2-3-4; 2^3^2; -2^2; (1+2)*3; 8/2/2;"), 0);
  EXPECT_EQ(results, (std::vector<int>{7, -5, 512, 4, 9, 2}));  // unary minus binds tighter than ^
  EXPECT_TRUE(errors.empty());
}

TEST(ParsergenTest, NonassociativeOperatorRejectsChains) {
  EXPECT_EQ(parse("L 1<2; 1<2<3;"), 0);
  EXPECT_EQ(results, (std::vector<int>{1, -999}));
  EXPECT_EQ(errors, (std::vector<std::string>{"parse error"}));
}

TEST(ParsergenTest, ErrorRecoveryResumesAtTheRecoveryPoint) {
  // The second error discards "*", "4" and "5" until the ';' that the
  // recovery rule needs.
  ASSERT_EQ(parse("L 1+; 2; 3 * * 4 5; 6;"), 0);
  EXPECT_EQ(results, (std::vector<int>{-999, 2, -999, 6}));
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(yynerrs, 2);
}

TEST(ParsergenTest, ActionDeclaredErrorsSkipTheMessageAndCount) {
  ASSERT_EQ(parse("L 1/0; 5;"), 0);
  EXPECT_EQ(errors, (std::vector<std::string>{"division by zero"}));
  EXPECT_EQ(yynerrs, 0);
  EXPECT_EQ(results, (std::vector<int>{-999, 5}));
}

TEST(ParsergenTest, ErrorAtEndWithinThreeTokensGivesUp) {
  EXPECT_EQ(parse("L 1 +"), 1);
  EXPECT_EQ(errors.size(), 1u);
}

TEST(ParsergenTest, EmbeddedActionsSeeTheirOwnValues) {
  ASSERT_EQ(parse("L { 1; { 2; } } 3;"), 0);
  EXPECT_EQ(results, (std::vector<int>{1, 2, 101, 100, 3}));
}

TEST(ParsergenTest, ReductionsWithoutLookAheadDoNotReadAToken) {
  // After "5 ;" the line rule is the state's only action, so it is reduced
  // before the next token is read: L, 5 and ; have been read.
  reads_at_line.clear();
  ASSERT_EQ(parse("L 5; 6;"), 0);
  EXPECT_EQ(results, (std::vector<int>{5, 6}));
  EXPECT_EQ(reads_at_line, (std::vector<int>{3, 5}));
}

TEST(ParsergenTest, StackGrowsThenOverflows) {
  std::string deep = "D";
  for (int i = 0; i < 5000; i++) deep += "(";
  deep += "1";
  for (int i = 0; i < 5000; i++) deep += ")";
  EXPECT_EQ(parse(deep), 0);

  std::string too_deep = "D";
  for (int i = 0; i < 10000; i++) too_deep += "(";
  too_deep += "1";
  EXPECT_EQ(parse(too_deep), 2);
  EXPECT_EQ(errors, (std::vector<std::string>{"parser stack overflow"}));
}

TEST(ParsergenTest, TraceNamesStatesTokensAndRules) {
  calc_debug = 1;
  testing::internal::CaptureStderr();
  ASSERT_EQ(parse("L 7;"), 0);
  std::string trace = testing::internal::GetCapturedStderr();
  calc_debug = 0;
  EXPECT_NE(trace.find("Entering state 0\nReading a token: Next token is 259 (LINES)\n"
                       "Shifting token 259 (LINES), Entering state "),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("Next token is 258 (NUM 7)\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Reducing via rule "), std::string::npos);
  EXPECT_NE(trace.find("exp ';'  -> line\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Now at end of input.\n"), std::string::npos);
  EXPECT_NE(trace.find("state stack now 0"), std::string::npos);
}

TEST(ParsergenTest, UntracedParseTakesTheTracedParsesSteps) {
  // An untraced parse goes past the reductions by "exp: NUM" and "deep: NUM"
  // without entering their states; values, errors, recovery, the tokens
  // read and the stack limit come out as in a traced parse, which enters
  // every state.
  std::string too_deep = "D";
  for (int i = 0; i < 9999; i++) too_deep += "(";
  too_deep += "1";
  for (const std::string text : {"L 1+2*3; 4; (5);", "L 1+; 2; 3 * * 4 5; 6;", "L 1 +", "L 7 8; 9;",
                                 "D ((1))", "D (1", too_deep.c_str()}) {
    struct outcome {
      int status;
      std::vector<int> results, reads;
      std::vector<std::string> errors;
      int nerrs;
    } runs[2];
    for (int traced = 0; traced < 2; traced++) {
      calc_debug = traced;
      reads_at_line.clear();
      testing::internal::CaptureStderr();
      runs[traced].status = parse(text);
      testing::internal::GetCapturedStderr();
      runs[traced].results = results;
      runs[traced].reads = reads_at_line;
      runs[traced].errors = errors;
      runs[traced].nerrs = yynerrs;
    }
    calc_debug = 0;
    EXPECT_EQ(runs[0].status, runs[1].status) << text;
    EXPECT_EQ(runs[0].results, runs[1].results) << text;
    EXPECT_EQ(runs[0].reads, runs[1].reads) << text;
    EXPECT_EQ(runs[0].errors, runs[1].errors) << text;
    EXPECT_EQ(runs[0].nerrs, runs[1].nerrs) << text;
  }
  EXPECT_EQ(parse("L 1+2*3; 4; (5);"), 0);
  EXPECT_EQ(results, (std::vector<int>{7, 4, 5}));
}

}  // namespace
}  // namespace calc

namespace conflicts {

std::string tokens;
size_t token_pos;
extern std::string trace;

int conflicts_lex() {
  if (token_pos >= tokens.size()) return 0;
  switch (tokens[token_pos++]) {
    case 'i': return IF;
    case 'e': return ELSE;
    case 'x': return X;
    default: return Y;
  }
}

void conflicts_error(const char *) { trace += "!"; }

namespace {

TEST(ParsergenConflictTest, ShiftWinsAndTheFirstRuleWins) {
  // if if x else x: the else belongs to the inner if.
  tokens = "iixex";
  token_pos = 0;
  trace.clear();
  ASSERT_EQ(conflicts_parse(), 0);
  EXPECT_EQ(trace, "xxei");

  tokens = "yx";
  token_pos = 0;
  trace.clear();
  ASSERT_EQ(conflicts_parse(), 0);
  EXPECT_EQ(trace, "1");
}

}  // namespace
}  // namespace conflicts

#include "traced.h"

namespace traced {

extern int marks;

std::string tokens;
size_t token_pos;

int traced_lex() {
  if (token_pos >= tokens.size()) return 0;
  return tokens[token_pos++] == 'a' ? A : B;
}

void traced_error(const char *) {}

namespace {

TEST(ParsergenTraceOptionsTest, BannerNamedActionPointsAndQuietReductions) {
  tokens = "aba";
  token_pos = 0;
  marks = 0;
  traced_debug = 1;
  testing::internal::CaptureStderr();
  ASSERT_EQ(traced_parse(), 0);
  std::string trace = testing::internal::GetCapturedStderr();
  traced_debug = 0;
  EXPECT_EQ(marks, 11);
  EXPECT_EQ(trace.rfind("Starting parse\nEntering state 0\n", 0), 0u) << trace;
  // The action points are numbered in the order they are written.
  EXPECT_NE(trace.find(" -> step1\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("A step1 B step2 A  -> top\n"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("state stack now"), std::string::npos) << trace;
}

}  // namespace
}  // namespace traced

#include "explicit.h"

namespace explicit_errors {

extern std::string trace;
std::string tokens;
size_t token_pos;

int explicit_lex() {
  if (token_pos >= tokens.size()) return 0;
  char c = tokens[token_pos++];
  return c == 'x' ? X : c == 'y' ? Y : c;
}

void explicit_error(const char *) { trace += "!"; }

namespace {

TEST(ParsergenExplicitErrorStatesTest, UnexpectedTokenIsAnErrorBeforeReducing) {
  tokens = "x;xy;x;";
  token_pos = 0;
  trace.clear();
  ASSERT_EQ(explicit_parse(), 0);
  // The second item: no "o" before the error at y, then the error rule.
  EXPECT_EQ(trace, "oi!eoi");
}

}  // namespace
}  // namespace explicit_errors
