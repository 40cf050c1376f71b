// Writing the generated parser: a header with the token codes, the value
// type and the parser's globals, and a source file with the tables, the
// actions and the table-driven engine.
#include "parsergen/emit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace parsergen {

namespace {

// The action base of a state without explicit actions.
constexpr int YYNO_EXPLICIT_ACTIONS = -1000000;

std::string c_string(const std::string &text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool is_identifier(const std::string &name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// Rows of (column, value) entries packed into one vector: row r's entry
// for column c sits at base[r] + c when check there holds r. Each row takes
// the first base where all its columns are free, rows with most entries
// first, so that a lookup is one index and one comparison.
struct packed_rows {
  std::vector<int> base, check, value;
};

// Packs the sparse ROWS (column, value pairs of each row) into one pair of
// check and value vectors, the densest rows first: each row gets a base
// such that its entries land on free places at base + column, which the
// check vector marks with the row's number (-1 where free).  Returns the
// bases, checks and values; an empty table gets one free place.
packed_rows pack_rows(const std::vector<std::vector<std::pair<int, int>>> &rows) {
  packed_rows p;
  p.base.assign(rows.size(), 0);
  std::vector<size_t> order(rows.size());
  for (size_t r = 0; r < rows.size(); r++) order[r] = r;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return rows[a].size() > rows[b].size(); });
  size_t first_free = 0;
  for (size_t r : order) {
    const auto &row = rows[r];
    if (row.empty()) continue;
    int lowest = row[0].first;
    for (auto [column, v] : row) lowest = std::min(lowest, column);
    int b = static_cast<int>(first_free) - lowest;
    if (b < 0) b = 0;
    for (;; b++) {
      bool fits = true;
      for (auto [column, v] : row) {
        size_t at = static_cast<size_t>(b + column);
        if (at < p.check.size() && p.check[at] >= 0) {
          fits = false;
          break;
        }
      }
      if (fits) break;
    }
    p.base[r] = b;
    for (auto [column, v] : row) {
      size_t at = static_cast<size_t>(b + column);
      if (at >= p.check.size()) {
        p.check.resize(at + 1, -1);
        p.value.resize(at + 1, 0);
      }
      p.check[at] = static_cast<int>(r);
      p.value[at] = v;
    }
    while (first_free < p.check.size() && p.check[first_free] >= 0) first_free++;
  }
  if (p.check.empty()) {
    p.check.push_back(-1);
    p.value.push_back(0);
  }
  return p;
}

// Whether every lookup in the packed rows finds what the rows hold, for
// columns 0 to COLUMNS - 1.
bool packed_rows_agree(const std::vector<std::vector<std::pair<int, int>>> &rows, const packed_rows &p, int columns) {
  for (size_t r = 0; r < rows.size(); r++) {
    std::vector<int> expected(static_cast<size_t>(columns), -1), found(static_cast<size_t>(columns), -1);
    std::vector<int> expected_value(static_cast<size_t>(columns), 0);
    for (auto [column, v] : rows[r]) {
      if (column < 0 || column >= columns) return false;
      expected[static_cast<size_t>(column)] = 1;
      expected_value[static_cast<size_t>(column)] = v;
    }
    for (int c = 0; c < columns; c++) {
      long at = static_cast<long>(p.base[r]) + c;
      bool hit = at >= 0 && at < static_cast<long>(p.check.size()) && p.check[static_cast<size_t>(at)] == static_cast<int>(r);
      if (hit != (expected[static_cast<size_t>(c)] == 1)) return false;
      if (hit && p.value[static_cast<size_t>(at)] != expected_value[static_cast<size_t>(c)]) return false;
    }
  }
  return true;
}

template <typename T>
void write_array(std::ostream &out, const char *type, const char *name, const std::vector<T> &values) {
  out << "const " << type << " " << name << "[] = {";
  if (values.empty()) out << "0";
  for (size_t i = 0; i < values.size(); i++) {
    if (i % 12 == 0) out << "\n   ";
    out << " " << values[i] << ",";
  }
  out << "\n};\n";
}

// Writes NAME as an array of ROW records {first[i], second[i]}.
void write_rows(std::ostream &out, const char *row, const char *name, const std::vector<int> &first,
                const std::vector<int> &second) {
  out << "const " << row << " " << name << "[] = {";
  if (first.empty()) out << "{0, 0}";
  for (size_t i = 0; i < first.size(); i++) {
    if (i % 6 == 0) out << "\n   ";
    out << " {" << first[i] << ", " << second[i] << "},";
  }
  out << "\n};\n";
}

// Replaces $$, $k, $<tag>$ and $<tag>k in an action by value-stack
// references. BASE is the number of symbols of the alternative below the
// action; TYPES gives their type tags.
bool translate_action(const grammar &g, const rule &r, std::string *out, std::string *error) {
  const rule &outer = r.outer_rule >= 0 ? g.rules[r.outer_rule] : r;
  int base = r.outer_rule >= 0 ? r.outer_position : static_cast<int>(r.rhs.size());
  const std::string &text = r.action;
  out->clear();
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != c) j += text[j] == '\\' ? 2 : 1;
      *out += text.substr(i, j - i + 1);
      i = j;
      continue;
    }
    if (c != '$') {
      *out += c;
      continue;
    }
    size_t j = i + 1;
    std::string tag;
    bool explicit_tag = false;
    if (j < text.size() && text[j] == '<') {
      size_t close = text.find('>', j);
      if (close == std::string::npos) {
        *error = "unterminated $<tag>";
        return false;
      }
      tag = text.substr(j + 1, close - j - 1);
      explicit_tag = true;
      j = close + 1;
    }
    if (j < text.size() && text[j] == '$') {
      if (!explicit_tag && r.outer_rule < 0) tag = g.symbols[r.lhs].type_tag;
      *out += "yyval";
      if (!tag.empty()) *out += "." + tag;
      i = j;
      continue;
    }
    size_t k = j;
    if (k < text.size() && text[k] == '-') k++;
    size_t digits = k;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) k++;
    if (k == digits) {
      *out += c;
      continue;
    }
    int n = std::stoi(text.substr(j, k - j));
    if (n > base) {
      *error = "$" + std::to_string(n) + " is beyond the symbols before the action";
      return false;
    }
    if (!explicit_tag && n >= 1) tag = g.symbols[outer.rhs[n - 1]].type_tag;
    *out += "yyvsp[" + std::to_string(n - base) + "]";
    if (!tag.empty()) *out += "." + tag;
    i = k - 1;
  }
  return true;
}

const char *const engine = R"ENGINE(
namespace {

// The state and value stacks. They start with room for 200 entries in the
// engine's own frame; when full they move to the heap at twice the size,
// up to 10000 entries. The value entry of a state is the value of the
// symbol that led to it.
struct yystacks {
  static constexpr int initial_depth = 200;
  static constexpr int max_depth = 10000;
  short frame_states[initial_depth] = {};
  @VALUE@ frame_values[initial_depth] = {};
  std::vector<short> heap_states;
  std::vector<@VALUE@> heap_values;
  short *states = frame_states;
  @VALUE@ *values = frame_values;
  int size = initial_depth;
  short *last = frame_states + initial_depth - 1;  // the stacks are full when the top reaches it

  // Doubles the room (up to max_depth), keeping the entries.
  [[gnu::noinline]] void grow() {
    const int old_size = size;
    size = size * 2 > max_depth ? max_depth : size * 2;
    if (states == frame_states) {
      heap_states.assign(frame_states, frame_states + old_size);
      heap_values.assign(frame_values, frame_values + old_size);
    }
    heap_states.resize(static_cast<size_t>(size));
    heap_values.resize(static_cast<size_t>(size));
    states = heap_states.data();
    values = heap_values.data();
    last = states + size - 1;
  }
};

// The parse engine. yyssp and yyvsp point at the top entries of the
// stacks. The engine is made twice, with the trace and without it, so that
// the loop of an untraced parse tests nothing for the trace.
template <bool YYTRACE>
int yyengine() {
  yystacks yystack;
  short *yyssp = yystack.states;
  @VALUE@ *yyvsp = yystack.values;
  int yystate = 0;
  int yyerrstatus = 0;
  int yychar1 = 0;
  int yychar_translated = YYEMPTY;  // the token that yychar1 was worked out for
  int yyn = 0;
  int yylen = 0;
  @VALUE@ yyval{};

  yychar = YYEMPTY;
  yynerrs = 0;
@TRACE_START@
yynewstate:
  *yyssp = static_cast<short>(yystate);
  if (yyssp >= yystack.last) {
    if (yystack.size >= yystacks::max_depth) {
      @ERROR@("parser stack overflow");
      return 2;
    }
    const long depth = yyssp - yystack.states;
    yystack.grow();
    yyssp = yystack.states + depth;
    yyvsp = yystack.values + depth;
    if (YYTRACE) std::fprintf(stderr, "Stack size increased to %d\n", yystack.size);
  }
  if (YYTRACE) std::fprintf(stderr, "Entering state %d\n", yystate);

  // A state whose only action is its default acts without a look-ahead.
  // When that is a reduction by a rule of one symbol without an action,
  // which keeps the value and only replaces the state, an untraced parse
  // goes to the state that the reduction leads to at once.
  if (yystates[yystate].action_base < 0) {
    if (!YYTRACE && yystates[yystate].action_base > YYNO_EXPLICIT_ACTIONS) {
      yystate = yygoto(yyssp[-1], -1 - yystates[yystate].action_base);
      goto yynewstate;
    }
    goto yydefault;
  }

  if (yychar == YYEMPTY) {
    if (YYTRACE) std::fprintf(stderr, "Reading a token: ");
    yychar = @LEX@();
  }
  // The symbol is a function of the token alone: it is worked out again
  // only when the look-ahead is another token (the trace shows it each time).
  if (YYTRACE || yychar != yychar_translated) {
    if (yychar <= 0) {
      yychar1 = 0;
      yychar = YYEOF;
      if (YYTRACE) std::fprintf(stderr, "Now at end of input.\n");
    } else {
      yychar1 = yychar <= YYMAXTOKEN ? yytranslate[yychar] : 2;
      if (YYTRACE) {
        std::fprintf(stderr, "Next token is %d (%s", yychar, yytname[yychar1]);
        @PRINT@
        std::fprintf(stderr, ")\n");
      }
    }
    yychar_translated = yychar;
  }

  yyn = yyexplicit_action(yystate, yychar1);
  if (yyn > 0) {
    if (yyn == YYACTION_ACCEPT) return 0;
    if (YYTRACE) std::fprintf(stderr, "Shifting token %d (%s), ", yychar, yytname[yychar1]);
    if (yychar != YYEOF) yychar = YYEMPTY;
    *++yyvsp = yylval;
    if (yyerrstatus) yyerrstatus--;
    yystate = yyn;
    ++yyssp;
    goto yynewstate;
  }
  if (yyn == YYACTION_ERROR) goto yyerrlab;
  yyn = -yyn;
  goto yyreduce;

yydefault:
  yyn = yystates[yystate].default_action;
  if (yyn == YYACTION_ERROR) goto yyerrlab;
  yyn = -yyn;

yyreduce:
  yylen = yyrules[yyn].length;
  if (yylen > 0)
    yyval = yyvsp[1 - yylen];
  else
    yyval = @VALUE@{};
  if (YYTRACE) {
    std::fprintf(stderr, "Reducing via rule %d (line %d), ", yyn, yyrline[yyn]);
    for (int i = yyprhs[yyn]; i < yyprhs[yyn + 1]; i++) std::fprintf(stderr, "%s ", yytname[yyrhs[i]]);
    std::fprintf(stderr, " -> %s\n", yytname[yyrules[yyn].lhs]);
  }

  switch (yyn) {
@ACTIONS@
    default:
      break;
  }

  yyvsp -= yylen;
  yyssp -= yylen;
  *++yyvsp = yyval;
@REDUCE_STACK@  yystate = yygoto(*yyssp, yyrules[yyn].lhs);
  ++yyssp;
  goto yynewstate;

yyerrlab:
  if (!yyerrstatus) {
    ++yynerrs;
    @ERROR@("parse error");
  }

yyerrlab1: __attribute__((unused));
  // A second error within three tokens of the previous one discards the
  // look-ahead instead of reporting again.
  if (yyerrstatus == 3) {
    if (yychar == YYEOF) return 1;
    if (YYTRACE) std::fprintf(stderr, "Discarding token %d (%s).\n", yychar, yytname[yychar1]);
    yychar = YYEMPTY;
  }
  yyerrstatus = 3;

  for (;;) {
    yyn = yyfind_action(*yyssp, 1, false);
    if (yyn == YYACTION_ACCEPT) return 0;
    if (yyn > 0) {
      if (YYTRACE) std::fprintf(stderr, "Shifting error token, ");
      *++yyvsp = yylval;
      yystate = yyn;
      ++yyssp;
      goto yynewstate;
    }
    if (yyn < 0) {
      yyn = -yyn;
      goto yyreduce;
    }
    if (yyssp == yystack.states) return 1;
    yyvsp--;
    yyssp--;
    if (YYTRACE) {
      std::fprintf(stderr, "Error: state stack now");
      for (short *p = yystack.states; p <= yyssp; p++) std::fprintf(stderr, " %d", *p);
      std::fprintf(stderr, "\n");
    }
  }
}

}  // namespace

int @PARSE@() { return @DEBUG@ ? yyengine<true>() : yyengine<false>(); }
)ENGINE";

void replace_all(std::string *text, const std::string &from, const std::string &to) {
  for (size_t p = text->find(from); p != std::string::npos; p = text->find(from, p + to.size()))
    text->replace(p, from.size(), to);
}

}  // namespace

bool emit_parser(const grammar &g, const parse_tables &t, const std::string &header_name,
                 std::string *header, std::string *source) {
  const int nsyms = static_cast<int>(g.symbols.size());
  const std::string value = g.value_type;

  std::ostringstream h;
  h << "// Generated by parsergen from the grammar; do not edit.\n#pragma once\n\n";
  h << "#include <cstdio>\n\n";
  if (!g.header_includes.empty()) h << g.header_includes << "\n";
  if (!g.name_space.empty()) h << "namespace " << g.name_space << " {\n\n";
  h << "enum : int {\n";
  for (const symbol &s : g.symbols)
    if (s.terminal && is_identifier(s.name) && s.name != "error")
      h << "  " << s.name << " = " << s.token_number << ",\n";
  h << "};\n\n";
  if (!g.union_body.empty()) h << "union " << g.value_type << " {" << g.union_body << "};\n\n";
  h << "extern " << value << " yylval;\n";
  h << "extern int yychar;\n";
  h << "extern int yynerrs;\n";
  h << "extern int " << g.debug_variable << ";\n";
  h << "int " << g.parse_function << "();\n";
  if (!g.name_space.empty()) h << "\n}  // namespace " << g.name_space << "\n";
  *header = h.str();

  std::ostringstream s;
  s << "// Generated by parsergen from the grammar; do not edit.\n";
  s << "#include <cstdio>\n#include <vector>\n\n";
  s << "#include \"" << header_name << "\"\n\n";
  s << g.prologue << "\n";
  if (!g.name_space.empty()) s << "namespace " << g.name_space << " {\n\n";
  s << value << " yylval;\n";
  s << "int yychar = -2;\n";
  s << "int yynerrs;\n";
  s << "int " << g.debug_variable << ";\n\n";
  s << "namespace {\n\n";
  s << "constexpr int YYEMPTY = -2;\n";
  s << "constexpr int YYEOF = 0;\n";
  s << "constexpr int YYMAXTOKEN = " << g.max_token_number << ";\n";
  s << "constexpr int YYACTION_ERROR = 0;\n";
  s << "[[maybe_unused]] constexpr int YYFINAL = " << t.final_state << ";\n\n";

  std::vector<int> translate(g.max_token_number + 1, 2);
  for (int i = 0; i < nsyms; i++)
    if (g.symbols[i].terminal) translate[g.symbols[i].token_number] = i;
  write_array(s, "short", "yytranslate", translate);

  s << "const char *const yytname[] = {\n";
  for (const symbol &sym : g.symbols) s << "    " << c_string(sym.name) << ",\n";
  s << "};\n";

  std::vector<int> r1, r2, rline, prhs, rhs;
  for (const rule &r : g.rules) {
    r1.push_back(r.lhs);
    r2.push_back(static_cast<int>(r.rhs.size()));
    rline.push_back(r.line);
    prhs.push_back(static_cast<int>(rhs.size()));
    for (int x : r.rhs) rhs.push_back(x);
  }
  prhs.push_back(static_cast<int>(rhs.size()));
  s << "\n// A rule's length and left-hand side.\n";
  s << "struct yyrule_row {\n  short length;\n  short lhs;\n};\n";
  write_rows(s, "yyrule_row", "yyrules", r2, r1);
  write_array(s, "int", "yyrline", rline);
  write_array(s, "int", "yyprhs", prhs);
  write_array(s, "short", "yyrhs", rhs);

  // The explicit actions by state and the gotos by nonterminal, packed.
  std::vector<std::vector<std::pair<int, int>>> action_rows(static_cast<size_t>(t.state_count));
  std::vector<int> explicit_actions(static_cast<size_t>(t.state_count), 0);
  for (int st = 0; st < t.state_count; st++) {
    for (const action_entry &e : t.actions[st]) action_rows[static_cast<size_t>(st)].push_back({e.symbol, e.action});
    explicit_actions[static_cast<size_t>(st)] = t.actions[st].empty() ? 0 : 1;
  }
  std::vector<std::vector<std::pair<int, int>>> goto_rows(static_cast<size_t>(nsyms));
  for (int sym = 0; sym < nsyms; sym++)
    for (auto [from, to] : t.gotos[sym]) goto_rows[static_cast<size_t>(sym)].push_back({from, to});
  packed_rows packed_actions = pack_rows(action_rows);
  packed_rows packed_gotos = pack_rows(goto_rows);
  if (!packed_rows_agree(action_rows, packed_actions, nsyms) ||
      !packed_rows_agree(goto_rows, packed_gotos, t.state_count)) {
    std::fprintf(stderr, "internal error: the packed parse tables disagree with the automaton\n");
    return false;
  }
  // Room past the last base for every symbol (every state for the gotos).
  int action_end = 0, goto_end = 0;
  for (int st = 0; st < t.state_count; st++)
    if (explicit_actions[static_cast<size_t>(st)])
      action_end = std::max(action_end, packed_actions.base[static_cast<size_t>(st)] + nsyms);
  for (int sym = 0; sym < nsyms; sym++)
    goto_end = std::max(goto_end, packed_gotos.base[static_cast<size_t>(sym)] + t.state_count);
  if (packed_actions.check.size() < static_cast<size_t>(action_end)) {
    packed_actions.check.resize(static_cast<size_t>(action_end), -1);
    packed_actions.value.resize(static_cast<size_t>(action_end), 0);
  }
  if (packed_gotos.check.size() < static_cast<size_t>(goto_end)) {
    packed_gotos.check.resize(static_cast<size_t>(goto_end), -1);
    packed_gotos.value.resize(static_cast<size_t>(goto_end), 0);
  }
  // A state without explicit actions has a negative base: it reads no
  // look-ahead, and an index from it is never a valid entry (the state
  // owns none). The base of one whose default reduces by a rule of one
  // symbol without an action is -1 less that rule's left-hand side, else
  // YYNO_EXPLICIT_ACTIONS.
  std::vector<int> action_base = packed_actions.base;
  for (int st = 0; st < t.state_count; st++) {
    if (explicit_actions[static_cast<size_t>(st)]) continue;
    action_base[static_cast<size_t>(st)] = YYNO_EXPLICIT_ACTIONS;
    int act = t.default_action[static_cast<size_t>(st)];
    if (act >= 0) continue;
    const rule &r = g.rules[static_cast<size_t>(-act)];
    if (r.rhs.size() == 1 && r.action.empty()) action_base[static_cast<size_t>(st)] = -1 - r.lhs;
  }
  // The tables hold shorts when every entry fits, so that the parse reads
  // half the memory: the accept action and the base of a state without
  // explicit actions then take the ends of the range, which no state,
  // rule or other base reaches.
  std::vector<int> action_values = packed_actions.value, default_actions = t.default_action;
  int accept_code = ACTION_ACCEPT, no_explicit_code = YYNO_EXPLICIT_ACTIONS;
  {
    constexpr int narrow_accept = 32767, narrow_no_explicit = -32768;
    auto narrowed = [](std::vector<int> v, int from, int to) {
      for (int &x : v)
        if (x == from) x = to;
      return v;
    };
    std::vector<int> values = narrowed(action_values, ACTION_ACCEPT, narrow_accept);
    std::vector<int> defaults = narrowed(default_actions, ACTION_ACCEPT, narrow_accept);
    std::vector<int> bases = narrowed(action_base, YYNO_EXPLICIT_ACTIONS, narrow_no_explicit);
    auto inside = [](const std::vector<int> &v, int low, int high) {
      return std::all_of(v.begin(), v.end(), [&](int x) { return x >= low && x <= high; });
    };
    bool narrow = t.state_count < narrow_accept && nsyms < narrow_accept &&
                  static_cast<long>(g.rules.size()) < narrow_accept && inside(values, -narrow_accept, narrow_accept) &&
                  inside(defaults, -narrow_accept, narrow_accept) && inside(bases, narrow_no_explicit, narrow_accept) &&
                  inside(packed_actions.check, -1, narrow_accept - 1) && inside(packed_gotos.check, -1, narrow_accept - 1) &&
                  inside(packed_gotos.value, 0, narrow_accept - 1) && inside(packed_gotos.base, 0, narrow_accept) &&
                  inside(t.default_goto, -1, narrow_accept - 1);
    if (narrow) {
      action_values = values;
      default_actions = defaults;
      action_base = bases;
      accept_code = narrow_accept;
      no_explicit_code = narrow_no_explicit;
    }
  }
  const char *const entry_type = accept_code == ACTION_ACCEPT ? "int" : "short";
  s << "constexpr int YYACTION_ACCEPT = " << accept_code << ";\n";
  s << "constexpr int YYNO_EXPLICIT_ACTIONS = " << no_explicit_code << ";\n";
  s << "\n// Per state: where its explicit actions begin in yyactions (negative when\n"
       "// it has none) and its default action.\n";
  s << "struct yystate_row {\n  " << entry_type << " action_base;\n  " << entry_type << " default_action;\n};\n";
  write_rows(s, "yystate_row", "yystates", action_base, default_actions);
  s << "\n// The packed entries: an entry belongs to the row named by its check.\n";
  s << "struct yyentry {\n  " << entry_type << " check;\n  " << entry_type << " value;\n};\n";
  write_rows(s, "yyentry", "yyactions", packed_actions.check, action_values);
  s << "\n// Per nonterminal: where its gotos begin in yygotos and its default goto.\n";
  s << "struct yynonterminal_row {\n  " << entry_type << " goto_base;\n  " << entry_type
    << " default_goto;\n};\n";
  write_rows(s, "yynonterminal_row", "yynonterminals", packed_gotos.base, t.default_goto);
  write_rows(s, "yyentry", "yygotos", packed_gotos.check, packed_gotos.value);
  s << R"(
// The action of STATE on SYMBOL: an explicit entry, or the state's default
// when WITH_DEFAULT is set (error recovery looks at explicit entries only).
int yyfind_action(int state, int symbol, bool with_default) {
  const yystate_row &row = yystates[state];
  unsigned at = static_cast<unsigned>(row.action_base + symbol);
  if (at < sizeof yyactions / sizeof yyactions[0] && yyactions[at].check == state) return yyactions[at].value;
  return with_default ? row.default_action : YYACTION_ERROR;
}

// The action of STATE, which has explicit actions, on SYMBOL. The entry
// table reaches past every such state's base by the number of symbols, so
// the index needs no bound check.
int yyexplicit_action(int state, int symbol) {
  const yystate_row &row = yystates[state];
  const yyentry &entry = yyactions[row.action_base + symbol];
  return entry.check == state ? entry.value : row.default_action;
}

// The state that the goto on NONTERMINAL leads to from STATE (the goto
// table too reaches past every base by the number of states).
int yygoto(int state, int nonterminal) {
  const yynonterminal_row &row = yynonterminals[nonterminal];
  const yyentry &entry = yygotos[row.goto_base + state];
  return entry.check == nonterminal ? entry.value : row.default_goto;
}

}  // namespace

#define YYERROR goto yyerrlab1
#define YYACCEPT return 0
#define YYABORT return 1
#define yyerrok (yyerrstatus = 0)
#define yyclearin (yychar = YYEMPTY)
)";

  std::ostringstream actions;
  for (size_t r = 1; r < g.rules.size(); r++) {
    if (g.rules[r].action.empty()) continue;
    std::string code, error;
    if (!translate_action(g, g.rules[r], &code, &error)) {
      std::fprintf(stderr, "line %d: %s\n", g.rules[r].action_line, error.c_str());
      return false;
    }
    actions << "    case " << r << ": {" << code << "} break;\n";
  }

  std::string body = engine;
  replace_all(&body, "@TRACE_START@",
              g.trace_start.empty() ? ""
                                    : "  if (YYTRACE) std::fprintf(stderr, \"%s\\n\", " + c_string(g.trace_start) +
                                          ");\n");
  replace_all(&body, "@REDUCE_STACK@",
              g.trace_reduction_stack ? "  if (YYTRACE) {\n"
                                        "    std::fprintf(stderr, \"state stack now\");\n"
                                        "    for (short *p = yystack.states; p <= yyssp; p++) std::fprintf(stderr, \" %d\", *p);\n"
                                        "    std::fprintf(stderr, \"\\n\");\n"
                                        "  }\n"
                                      : "");
  replace_all(&body, "@ACTIONS@", actions.str());
  replace_all(&body, "@PARSE@", g.parse_function);
  replace_all(&body, "@VALUE@", value);
  replace_all(&body, "@LEX@", g.lex_function);
  replace_all(&body, "@ERROR@", g.error_function);
  replace_all(&body, "@DEBUG@", g.debug_variable);
  replace_all(&body, "@PRINT@",
              g.print_function.empty() ? "" : g.print_function + "(stderr, yychar, yylval);");
  s << body;
  s << "\n#undef YYERROR\n#undef YYACCEPT\n#undef YYABORT\n#undef yyerrok\n#undef yyclearin\n\n";
  s << g.epilogue << "\n";
  if (!g.name_space.empty()) s << "}  // namespace " << g.name_space << "\n";
  *source = s.str();
  return true;
}

}  // namespace parsergen
