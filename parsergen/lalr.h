// The LALR(1) automaton of a grammar and its parse tables.
#pragma once

#include <string>
#include <vector>

#include "parsergen/grammar.h"

namespace parsergen {

// Parse actions: a positive value shifts to that state, a negative value
// reduces by rule -value, ACTION_ERROR is a syntax error and ACTION_ACCEPT
// accepts the input.
constexpr int ACTION_ERROR = 0;
constexpr int ACTION_ACCEPT = 1 << 30;

struct action_entry {
  int symbol;
  int action;
};

struct parse_tables {
  int state_count = 0;
  // Per state: explicit actions sorted by symbol, and the default action
  // taken for every other look-ahead (a reduction or ACTION_ERROR).
  std::vector<std::vector<action_entry>> actions;
  std::vector<int> default_action;
  // Per nonterminal (indexed by symbol): (from state, to state) pairs sorted
  // by from state, and the most common target.
  std::vector<std::vector<std::pair<int, int>>> gotos;
  std::vector<int> default_goto;
  int final_state = -1;

  int shift_reduce_conflicts = 0;
  int reduce_reduce_conflicts = 0;
  std::vector<std::string> conflict_reports;
  // Shift/reduce choices that the precedences settled, one line each.
  std::vector<std::string> precedence_reports;
};

// A rule as "lhs: rhs ..." ("lhs: (empty)" for an empty one).
std::string rule_text(const grammar &g, int rule);

// Builds the LR(0) automaton, computes LALR(1) look-aheads and resolves
// conflicts: a shift/reduce conflict shifts unless precedences decide, a
// reduce/reduce conflict takes the rule written first.
parse_tables build_tables(const grammar &g);

}  // namespace parsergen
