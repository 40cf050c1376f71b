// LR(0) states, LALR(1) look-aheads by the read/includes/lookback
// relations, and the action and goto tables with conflict resolution.
#include "parsergen/lalr.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

namespace parsergen {

namespace {

class bitset {
 public:
  explicit bitset(int n = 0) : words_((n + 63) / 64, 0) {}
  void set(int i) { words_[i / 64] |= uint64_t{1} << (i % 64); }
  bool test(int i) const { return (words_[i / 64] >> (i % 64)) & 1; }
  bool merge(const bitset &o) {
    bool changed = false;
    for (size_t i = 0; i < words_.size(); i++) {
      uint64_t n = words_[i] | o.words_[i];
      changed |= n != words_[i];
      words_[i] = n;
    }
    return changed;
  }

 private:
  std::vector<uint64_t> words_;
};

struct state {
  std::vector<int> kernel;                   // item ids, sorted
  std::vector<std::pair<int, int>> transitions;  // symbol -> state, by symbol
  std::vector<int> reductions;               // rules completed here
  int accessing_symbol = -1;
};

class builder {
 public:
  explicit builder(const grammar &g) : g_(g) {}
  parse_tables run();

 private:
  int item_rule(int item) const { return item_rule_[item]; }
  int item_dot(int item) const { return item - rule_base_[item_rule_[item]]; }
  // The symbol after the dot, or -1 at the end of the rule.
  int after_dot(int item) const {
    const rule &r = g_.rules[item_rule(item)];
    int d = item_dot(item);
    return d < static_cast<int>(r.rhs.size()) ? r.rhs[d] : -1;
  }
  bool terminal(int s) const { return g_.symbols[s].terminal; }

  void number_items();
  void compute_nullable();
  void build_states();
  std::vector<int> closure(const std::vector<int> &kernel) const;
  int find_transition(int from, int symbol) const;
  void compute_lookaheads();
  void digraph(std::vector<bitset> &sets, const std::vector<std::vector<int>> &edges);
  void build_actions(parse_tables *t);
  void build_gotos(parse_tables *t);

  const grammar &g_;
  int nterminals_ = 0;
  std::vector<int> rule_base_;
  std::vector<int> item_rule_;
  std::vector<std::vector<int>> rules_of_;  // per symbol
  std::vector<bool> nullable_;
  std::vector<state> states_;

  // Nonterminal transitions (state, symbol) and their follow sets.
  std::vector<std::pair<int, int>> nt_transitions_;
  std::map<std::pair<int, int>, int> nt_index_;
  // Look-ahead sets of (state, rule) reductions.
  std::map<std::pair<int, int>, bitset> lookaheads_;
};

void builder::number_items() {
  int n = 0;
  for (size_t r = 0; r < g_.rules.size(); r++) {
    rule_base_.push_back(n);
    for (size_t k = 0; k <= g_.rules[r].rhs.size(); k++) item_rule_.push_back(static_cast<int>(r));
    n += static_cast<int>(g_.rules[r].rhs.size()) + 1;
  }
  rules_of_.assign(g_.symbols.size(), {});
  for (size_t r = 0; r < g_.rules.size(); r++) rules_of_[g_.rules[r].lhs].push_back(static_cast<int>(r));
  nterminals_ = g_.terminal_count();
}

void builder::compute_nullable() {
  nullable_.assign(g_.symbols.size(), false);
  bool changed = true;
  while (changed) {
    changed = false;
    for (const rule &r : g_.rules) {
      if (nullable_[r.lhs]) continue;
      bool all = true;
      for (int s : r.rhs)
        if (terminal(s) || !nullable_[s]) all = false;
      if (all) {
        nullable_[r.lhs] = true;
        changed = true;
      }
    }
  }
}

std::vector<int> builder::closure(const std::vector<int> &kernel) const {
  std::vector<int> items = kernel;
  std::vector<bool> added(g_.symbols.size(), false);
  for (size_t i = 0; i < items.size(); i++) {
    int s = after_dot(items[i]);
    if (s < 0 || terminal(s) || added[s]) continue;
    added[s] = true;
    for (int r : rules_of_[s]) items.push_back(rule_base_[r]);
  }
  return items;
}

// Builds the LR(0) automaton from the start rule's first item: each state's
// kernel items, its closure's completed rules (reductions, sorted) and its
// transitions by symbol in symbol order, a new state for each new kernel.
// The end of input after the start symbol makes no state (accepting is an
// action).  Fills states_.
void builder::build_states() {
  std::map<std::vector<int>, int> by_kernel;
  state first;
  first.kernel = {rule_base_[0]};
  first.accessing_symbol = 0;
  by_kernel[first.kernel] = 0;
  states_.push_back(first);

  for (size_t si = 0; si < states_.size(); si++) {
    std::vector<int> items = closure(states_[si].kernel);
    // Successor kernels by symbol, in symbol order.
    std::map<int, std::vector<int>> next;
    for (int item : items) {
      int s = after_dot(item);
      if (s < 0) {
        states_[si].reductions.push_back(item_rule(item));
        continue;
      }
      next[s].push_back(item + 1);
    }
    std::sort(states_[si].reductions.begin(), states_[si].reductions.end());
    for (auto &[sym, kernel] : next) {
      // The end of input after the start symbol accepts; no state is made.
      if (sym == 0) continue;
      std::sort(kernel.begin(), kernel.end());
      auto found = by_kernel.find(kernel);
      int target;
      if (found == by_kernel.end()) {
        target = static_cast<int>(states_.size());
        by_kernel[kernel] = target;
        state s;
        s.kernel = kernel;
        s.accessing_symbol = sym;
        states_.push_back(s);
      } else {
        target = found->second;
      }
      states_[si].transitions.emplace_back(sym, target);
    }
  }
}

int builder::find_transition(int from, int symbol) const {
  for (const auto &[sym, to] : states_[from].transitions)
    if (sym == symbol) return to;
  return -1;
}

// Tarjan's digraph traversal: each set becomes the union of the sets
// reachable from it; sets on one cycle end up equal.
void builder::digraph(std::vector<bitset> &sets, const std::vector<std::vector<int>> &edges) {
  const int n = static_cast<int>(sets.size());
  std::vector<int> depth(n, 0);
  std::vector<int> stack;
  const int infinity = n + 2;
  std::function<void(int)> traverse = [&](int x) {
    stack.push_back(x);
    int d = static_cast<int>(stack.size());
    depth[x] = d;
    for (int y : edges[x]) {
      if (depth[y] == 0) traverse(y);
      depth[x] = std::min(depth[x], depth[y]);
      sets[x].merge(sets[y]);
    }
    if (depth[x] == d) {
      for (;;) {
        int top = stack.back();
        stack.pop_back();
        depth[top] = infinity;
        if (top == x) break;
        sets[top] = sets[x];
      }
    }
  };
  for (int x = 0; x < n; x++)
    if (depth[x] == 0) traverse(x);
}

// Computes the LALR(1) look-ahead sets of each reduction in each state by
// the relations on nonterminal transitions: the terminals each transition
// reads directly (the end of input after the start symbol), closed over
// the reads relation through nullable nonterminals, then over includes;
// each (state, rule) gets the union of the sets of its lookback
// transitions.  Fills nt_transitions_, nt_index_ and lookaheads_.
void builder::compute_lookaheads() {
  for (size_t p = 0; p < states_.size(); p++)
    for (const auto &[sym, to] : states_[p].transitions)
      if (!terminal(sym)) {
        nt_index_[{static_cast<int>(p), sym}] = static_cast<int>(nt_transitions_.size());
        nt_transitions_.emplace_back(static_cast<int>(p), sym);
      }
  const int n = static_cast<int>(nt_transitions_.size());

  // Direct reads and the reads relation.
  std::vector<bitset> follow(n, bitset(nterminals_));
  std::vector<std::vector<int>> reads(n);
  for (int i = 0; i < n; i++) {
    int r = find_transition(nt_transitions_[i].first, nt_transitions_[i].second);
    for (const auto &[sym, to] : states_[r].transitions) {
      if (terminal(sym))
        follow[i].set(sym);
      else if (nullable_[sym])
        reads[i].push_back(nt_index_[{r, sym}]);
    }
    // The start symbol's transition from the initial state reads the end.
    if (nt_transitions_[i].first == 0 && nt_transitions_[i].second == g_.start_symbol) follow[i].set(0);
  }
  digraph(follow, reads);

  // includes and lookback.
  std::vector<std::vector<int>> includes(n);
  std::map<std::pair<int, int>, std::vector<int>> lookback;
  for (int i = 0; i < n; i++) {
    auto [p, b] = nt_transitions_[i];
    for (int r : rules_of_[b]) {
      const std::vector<int> &rhs = g_.rules[r].rhs;
      std::vector<int> path = {p};
      int q = p;
      for (int s : rhs) {
        q = find_transition(q, s);
        if (q < 0) break;
        path.push_back(q);
      }
      if (q < 0) continue;  // only the accept rule's '$' ends here
      lookback[{q, r}].push_back(i);
      for (int k = static_cast<int>(rhs.size()) - 1; k >= 0; k--) {
        int s = rhs[k];
        if (terminal(s)) break;
        includes[nt_index_[{path[k], s}]].push_back(i);
        if (!nullable_[s]) break;
      }
    }
  }
  digraph(follow, includes);

  for (auto &[key, transitions] : lookback) {
    bitset la(nterminals_);
    for (int i : transitions) la.merge(follow[i]);
    lookaheads_[key] = la;
  }
}

// Fills T's action table of each state: shifts, the accept of the start
// symbol's state at the end of input, and the reductions on their
// look-aheads, resolving conflicts by precedence and associativity (each
// resolution reported; a non-associative tie becomes an explicit error),
// else for a shift over a reduce and for the rule written first, counting
// and reporting the conflicts.  The most frequent reduction becomes the
// state's default (none when explicit error states are asked for and the
// state shifts the error token) and its entries are left out.
void builder::build_actions(parse_tables *t) {
  const std::vector<symbol> &syms = g_.symbols;
  t->actions.assign(states_.size(), {});
  t->default_action.assign(states_.size(), ACTION_ERROR);
  for (size_t si = 0; si < states_.size(); si++) {
    const state &st = states_[si];
    std::vector<int> action(nterminals_, ACTION_ERROR);
    std::vector<bool> explicit_error(nterminals_, false);
    for (const auto &[sym, to] : st.transitions)
      if (terminal(sym)) action[sym] = to;
    // The state reached by the start symbol accepts at the end of input.
    if (st.kernel.size() >= 1)
      for (int item : st.kernel)
        if (item_rule(item) == 0 && item_dot(item) == 1) {
          action[0] = ACTION_ACCEPT;
          t->final_state = static_cast<int>(si);
        }

    for (int r : st.reductions) {
      if (r == 0) continue;
      auto la = lookaheads_.find({static_cast<int>(si), r});
      if (la == lookaheads_.end()) continue;
      for (int tok = 0; tok < nterminals_; tok++) {
        if (!la->second.test(tok)) continue;
        int current = action[tok];
        if (current == ACTION_ERROR && !explicit_error[tok]) {
          action[tok] = -r;
          continue;
        }
        if (explicit_error[tok]) continue;
        if (current < 0) {
          // Reduce/reduce: the rule written first wins.
          t->reduce_reduce_conflicts++;
          t->conflict_reports.push_back("state " + std::to_string(si) + ": reduce/reduce conflict between rules " +
                                        std::to_string(-current) + " and " + std::to_string(r) + " on " +
                                        syms[tok].name + " (" + rule_text(g_, -current) + " | " +
                                        rule_text(g_, r) + ")");
          if (r < -current) action[tok] = -r;
          continue;
        }
        // Shift/reduce.
        int rule_prec_sym = g_.rules[r].precedence_symbol;
        int rule_prec = rule_prec_sym >= 0 ? syms[rule_prec_sym].precedence : 0;
        int tok_prec = syms[tok].precedence;
        if (rule_prec && tok_prec) {
          const char *choice;
          if (tok_prec > rule_prec) {
            choice = "shift";
          } else if (tok_prec < rule_prec) {
            action[tok] = -r;
            choice = "reduce";
          } else {
            switch (syms[tok].associativity) {
              case assoc::LEFT:
                action[tok] = -r;
                choice = "reduce";
                break;
              case assoc::RIGHT:
                choice = "shift";
                break;
              case assoc::NONASSOC:
              case assoc::NONE:
              default:
                action[tok] = ACTION_ERROR;
                explicit_error[tok] = true;
                choice = "error";
                break;
            }
          }
          t->precedence_reports.push_back("state " + std::to_string(si) + ": " + choice + " on " + syms[tok].name +
                                          " after rule " + std::to_string(r) + " (" + rule_text(g_, r) + ")");
          continue;
        }
        t->shift_reduce_conflicts++;
        t->conflict_reports.push_back("state " + std::to_string(si) + ": shift/reduce conflict on " +
                                      syms[tok].name + " (shift, not reduce by rule " + std::to_string(r) + ": " +
                                      rule_text(g_, r) + ")");
      }
    }

    // The most frequent reduction becomes the default (the first such rule
    // on a tie); its explicit entries are dropped. With explicit error
    // states, a state that shifts the error token has no default.
    bool shifts_error = false;
    for (const auto &[sym, to] : st.transitions)
      if (sym == 1) shifts_error = true;
    std::map<int, int> counts;
    for (int tok = 0; tok < nterminals_; tok++)
      if (action[tok] < 0) counts[-action[tok]]++;
    int best_rule = -1, best_count = 0;
    for (auto [r, c] : counts)
      if (c > best_count) {
        best_rule = r;
        best_count = c;
      }
    if (shifts_error && g_.error_states_explicit) best_rule = -1;
    if (best_rule > 0) t->default_action[si] = -best_rule;
    for (int tok = 0; tok < nterminals_; tok++) {
      if (best_rule > 0 && action[tok] == -best_rule) continue;
      if (action[tok] != ACTION_ERROR || explicit_error[tok])
        t->actions[si].push_back({tok, action[tok]});
    }
  }
}

void builder::build_gotos(parse_tables *t) {
  t->gotos.assign(g_.symbols.size(), {});
  t->default_goto.assign(g_.symbols.size(), 0);
  for (size_t p = 0; p < states_.size(); p++)
    for (const auto &[sym, to] : states_[p].transitions)
      if (!terminal(sym)) t->gotos[sym].emplace_back(static_cast<int>(p), to);
  for (size_t s = 0; s < g_.symbols.size(); s++) {
    std::map<int, int> counts;
    for (auto [from, to] : t->gotos[s]) counts[to]++;
    int best = 0, best_count = 0;
    for (auto [to, c] : counts)
      if (c > best_count) {
        best = to;
        best_count = c;
      }
    t->default_goto[s] = best;
    std::vector<std::pair<int, int>> kept;
    for (auto [from, to] : t->gotos[s])
      if (to != best) kept.emplace_back(from, to);
    t->gotos[s] = kept;
  }
}

parse_tables builder::run() {
  number_items();
  compute_nullable();
  build_states();
  compute_lookaheads();
  parse_tables t;
  t.state_count = static_cast<int>(states_.size());
  build_actions(&t);
  build_gotos(&t);
  return t;
}

}  // namespace

parse_tables build_tables(const grammar &g) { return builder(g).run(); }

std::string rule_text(const grammar &g, int rule) {
  const parsergen::rule &r = g.rules[rule];
  std::string text = g.symbols[r.lhs].name + ":";
  if (r.rhs.empty()) text += " (empty)";
  for (int s : r.rhs) text += " " + g.symbols[s].name;
  return text;
}

}  // namespace parsergen
