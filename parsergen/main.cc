// parsergen: turns a grammar file into an LALR(1) parser.
//
//   parsergen [-v REPORT] GRAMMAR OUTPUT.cc OUTPUT.h
//
// The report lists the symbol, rule and state counts and every conflict.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "parsergen/emit.h"
#include "parsergen/grammar.h"
#include "parsergen/lalr.h"

namespace parsergen {
namespace {

bool write_file(const std::string &name, const std::string &text) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "parsergen: cannot write %s\n", name.c_str());
    return false;
  }
  return true;
}

std::string base_name(const std::string &path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The generator's command: parsergen [-v REPORT] GRAMMAR SOURCE HEADER.
// Reads the grammar, builds the LALR(1) tables, writes the report of
// sizes, conflicts and precedence resolutions when asked, checks the
// conflict count against %expect, and writes the parser's source and
// header.  Returns 0, or 1 after a usage error, a grammar error, a
// conflict count other than expected or a file not written (each
// reported).
int run(int argc, char **argv) {
  std::string report;
  int i = 1;
  if (i + 1 < argc && std::strcmp(argv[i], "-v") == 0) {
    report = argv[i + 1];
    i += 2;
  }
  if (argc - i != 3) {
    std::fprintf(stderr, "usage: parsergen [-v report] grammar output.cc output.h\n");
    return 1;
  }
  std::string grammar_file = argv[i], source_file = argv[i + 1], header_file = argv[i + 2];

  grammar g;
  if (!read_grammar(grammar_file, &g)) return 1;
  parse_tables t = build_tables(g);

  int terminals = 0, nonterminals = 0, action_points = 0;
  for (const symbol &s : g.symbols) {
    if (s.terminal)
      terminals++;
    else if (s.action_point)
      action_points++;
    else
      nonterminals++;
  }
  if (!report.empty()) {
    std::string text;
    text += "terminals " + std::to_string(terminals) + "\n";
    text += "nonterminals " + std::to_string(nonterminals) + "\n";
    text += "action points " + std::to_string(action_points) + "\n";
    text += "rules " + std::to_string(g.rules.size() - 1) + "\n";
    text += "states " + std::to_string(t.state_count) + "\n";
    text += "shift/reduce conflicts " + std::to_string(t.shift_reduce_conflicts) + "\n";
    text += "reduce/reduce conflicts " + std::to_string(t.reduce_reduce_conflicts) + "\n";
    // The same sizes counted the classic way: nonterminals without the
    // start rule's own but with the action points, and the two states that
    // shift the end of input and accept, which these tables do without.
    text += "summary: " + std::to_string(g.rules.size() - 1) + " rules, " + std::to_string(terminals) +
            " terminals, " + std::to_string(nonterminals - 1 + action_points) + " nonterminals, " +
            std::to_string(t.state_count + 2) + " states\n";
    for (const std::string &c : t.conflict_reports) text += c + "\n";
    if (!t.precedence_reports.empty()) text += "resolved by precedence:\n";
    for (const std::string &c : t.precedence_reports) text += c + "\n";
    if (!write_file(report, text)) return 1;
  }

  int conflicts = t.shift_reduce_conflicts + t.reduce_reduce_conflicts;
  if (g.expected_conflicts >= 0 && conflicts != g.expected_conflicts) {
    std::fprintf(stderr, "%s: expected %d conflicts, found %d shift/reduce and %d reduce/reduce\n",
                 grammar_file.c_str(), g.expected_conflicts, t.shift_reduce_conflicts,
                 t.reduce_reduce_conflicts);
    return 1;
  }

  std::string header, source;
  if (!emit_parser(g, t, base_name(header_file), &header, &source)) return 1;
  if (!write_file(header_file, header) || !write_file(source_file, source)) return 1;
  return 0;
}

}  // namespace
}  // namespace parsergen

int main(int argc, char **argv) { return parsergen::run(argc, argv); }
