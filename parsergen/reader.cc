// Reading a grammar file: declarations, rules with actions, and the code
// sections, into the grammar record with terminals numbered before
// nonterminals.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "parsergen/grammar.h"

namespace parsergen {

int grammar::terminal_count() const {
  int n = 0;
  for (const symbol &s : symbols)
    if (s.terminal) n++;
  return n;
}

namespace {

// A symbol as first read, before terminals and nonterminals are separated.
struct raw_symbol {
  symbol sym;
  bool declared_token = false;
  bool has_rules = false;
};

struct raw_rule {
  std::string lhs;
  std::vector<std::string> rhs;  // action points appear as "@N"
  std::string action;
  int action_line = 0;
  int line = 0;
  std::string prec;
  int outer_position = -1;
  int outer_rule = -1;
};

class reader {
 public:
  reader(const std::string &file_name, const std::string &text, grammar *g)
      : file_(file_name), text_(text), g_(g) {}

  bool run();

 private:
  bool error(const std::string &message) {
    std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), line_, message.c_str());
    failed_ = true;
    return false;
  }

  int peek(size_t k = 0) const { return pos_ + k < text_.size() ? static_cast<unsigned char>(text_[pos_ + k]) : -1; }
  int get() {
    if (pos_ >= text_.size()) return -1;
    char c = text_[pos_++];
    if (c == '\n') line_++;
    return static_cast<unsigned char>(c);
  }

  void skip_space();
  bool read_identifier(std::string *out);
  bool read_char_literal(std::string *out);
  bool read_braced(std::string *out);
  bool read_until_percent_brace(std::string *out);
  bool read_declarations();
  bool read_rules();
  bool read_alternative(const std::string &lhs, int line);
  raw_symbol &lookup(const std::string &name);
  bool finish();

  std::string file_;
  std::string text_;
  grammar *g_;
  size_t pos_ = 0;
  int line_ = 1;
  bool failed_ = false;

  std::vector<std::string> order_;  // symbols in order of first appearance
  std::map<std::string, raw_symbol> raw_;
  std::vector<raw_rule> rules_;
  int precedence_level_ = 0;
  int next_token_number_ = 258;
  int action_points_ = 0;
  std::string start_name_;
};

void reader::skip_space() {
  for (;;) {
    int c = peek();
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      get();
    } else if (c == '/' && peek(1) == '*') {
      get();
      get();
      while (peek() != -1 && !(peek() == '*' && peek(1) == '/')) get();
      get();
      get();
    } else if (c == '/' && peek(1) == '/') {
      while (peek() != -1 && peek() != '\n') get();
    } else {
      return;
    }
  }
}

bool reader::read_identifier(std::string *out) {
  out->clear();
  while (peek() != -1 && (std::isalnum(peek()) || peek() == '_' || peek() == '.'))
    *out += static_cast<char>(get());
  return !out->empty();
}

// 'c' with the escapes \n \t \r \\ \' \" \0 and octal; the result is the
// literal as written, quotes included.
bool reader::read_char_literal(std::string *out) {
  *out = "'";
  get();
  int c = get();
  if (c == -1 || c == '\n') return error("unterminated character literal");
  *out += static_cast<char>(c);
  if (c == '\\') {
    int e = get();
    if (e == -1) return error("unterminated character literal");
    *out += static_cast<char>(e);
  }
  if (get() != '\'') return error("bad character literal");
  *out += '\'';
  return true;
}

// A balanced {...} block of C++ text; strings, characters and comments may
// hold braces. The result excludes the outer braces.
bool reader::read_braced(std::string *out) {
  out->clear();
  int start_line = line_;
  get();  // '{'
  int depth = 1;
  for (;;) {
    int c = get();
    if (c == -1) {
      line_ = start_line;
      return error("unterminated action");
    }
    if (c == '"' || c == '\'') {
      *out += static_cast<char>(c);
      for (;;) {
        int d = get();
        if (d == -1) return error("unterminated string in action");
        *out += static_cast<char>(d);
        if (d == '\\') {
          int e = get();
          if (e == -1) return error("unterminated string in action");
          *out += static_cast<char>(e);
        } else if (d == c) {
          break;
        }
      }
      continue;
    }
    if (c == '/' && peek() == '*') {
      *out += "/*";
      get();
      while (peek() != -1 && !(peek() == '*' && peek(1) == '/')) *out += static_cast<char>(get());
      if (peek() == -1) return error("unterminated comment in action");
      *out += "*/";
      get();
      get();
      continue;
    }
    if (c == '/' && peek() == '/') {
      while (peek() != -1 && peek() != '\n') *out += static_cast<char>(get());
      continue;
    }
    if (c == '{') depth++;
    if (c == '}' && --depth == 0) return true;
    *out += static_cast<char>(c);
  }
}

bool reader::read_until_percent_brace(std::string *out) {
  out->clear();
  while (peek() != -1 && !(peek() == '%' && peek(1) == '}')) *out += static_cast<char>(get());
  if (peek() == -1) return error("unterminated %{ block");
  get();
  get();
  return true;
}

raw_symbol &reader::lookup(const std::string &name) {
  auto it = raw_.find(name);
  if (it != raw_.end()) return it->second;
  raw_symbol &r = raw_[name];
  r.sym.name = name;
  r.sym.line = line_;
  order_.push_back(name);
  if (name[0] == '\'') {
    r.declared_token = true;
    std::string body = name.substr(1, name.size() - 2);
    int code;
    if (body[0] == '\\') {
      switch (body[1]) {
        case 'n': code = '\n'; break;
        case 't': code = '\t'; break;
        case 'r': code = '\r'; break;
        case '0': code = 0; break;
        default: code = static_cast<unsigned char>(body[1]); break;
      }
    } else {
      code = static_cast<unsigned char>(body[0]);
    }
    r.sym.token_number = code;
  }
  return r;
}

// Reads the declarations section up to %%: %{ code %} into the prologue,
// %union, the one-word settings (%name, %lex, %value, %namespace...), %include,
// %trace_start, %error_states_explicit, %quiet_reductions, %start, %expect,
// and the symbol lists of %token, %type, %left, %right and %nonassoc (type
// tags, token numbers, precedence levels in order of declaration).  Returns
// false after reporting the first error.
bool reader::read_declarations() {
  for (;;) {
    skip_space();
    if (peek() == -1) return error("missing %% before the rules");
    if (peek() != '%') return error("unexpected text in the declarations");
    get();
    if (peek() == '%') {
      get();
      return true;
    }
    if (peek() == '{') {
      get();
      std::string code;
      if (!read_until_percent_brace(&code)) return false;
      g_->prologue += code;
      continue;
    }
    std::string word;
    if (!read_identifier(&word)) return error("bad declaration");

    if (word == "union") {
      skip_space();
      if (peek() != '{') return error("%union needs a braced body");
      if (!read_braced(&g_->union_body)) return false;
      if (g_->value_type == "int") g_->value_type = "yystype";
      continue;
    }

    // Declarations that take one word of the rest of the line.
    static const std::map<std::string, std::string grammar::*> names = {
        {"name", &grammar::parse_function},   {"lex", &grammar::lex_function},
        {"error", &grammar::error_function},  {"print", &grammar::print_function},
        {"value", &grammar::value_type},      {"namespace", &grammar::name_space},
        {"debug", &grammar::debug_variable},  {"midrule", &grammar::action_point_prefix},
    };
    auto named = names.find(word);
    if (named != names.end()) {
      skip_space();
      std::string value;
      while (peek() != -1 && peek() != '\n') value += static_cast<char>(get());
      while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
      if (value.empty()) return error("%" + word + " needs a value");
      g_->*(named->second) = value;
      continue;
    }

    if (word == "include") {
      skip_space();
      std::string value;
      while (peek() != -1 && peek() != '\n') value += static_cast<char>(get());
      g_->header_includes += "#include " + value + "\n";
      continue;
    }
    if (word == "trace_start") {
      skip_space();
      std::string value;
      while (peek() != -1 && peek() != '\n') value += static_cast<char>(get());
      while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
      if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return error("%trace_start needs a quoted text");
      g_->trace_start = value.substr(1, value.size() - 2);
      continue;
    }
    if (word == "error_states_explicit") {
      g_->error_states_explicit = true;
      continue;
    }
    if (word == "quiet_reductions") {
      g_->trace_reduction_stack = false;
      continue;
    }
    if (word == "start") {
      skip_space();
      if (!read_identifier(&start_name_)) return error("%start needs a symbol");
      continue;
    }
    if (word == "expect") {
      skip_space();
      std::string n;
      if (!read_identifier(&n)) return error("%expect needs a number");
      g_->expected_conflicts = std::atoi(n.c_str());
      continue;
    }

    bool is_token = word == "token";
    bool is_type = word == "type";
    assoc a = assoc::NONE;
    if (word == "left") a = assoc::LEFT;
    else if (word == "right") a = assoc::RIGHT;
    else if (word == "nonassoc") a = assoc::NONASSOC;
    else if (!is_token && !is_type) return error("unknown declaration %" + word);
    if (a != assoc::NONE) precedence_level_++;

    std::string tag;
    raw_symbol *last = nullptr;
    for (;;) {
      // The list ends at the next declaration or at %%.
      while (peek() == ' ' || peek() == '\t' || peek() == '\r') get();
      if (peek() == '\n') {
        get();
        skip_space();
        if (peek() == '%' || peek() == -1) break;
        continue;
      }
      if (peek() == '/' && (peek(1) == '*' || peek(1) == '/')) {
        skip_space();
        continue;
      }
      if (peek() == '%' || peek() == -1) break;
      if (peek() == '<') {
        get();
        tag.clear();
        while (peek() != -1 && peek() != '>') tag += static_cast<char>(get());
        if (get() != '>') return error("unterminated <tag>");
        continue;
      }
      if (std::isdigit(peek())) {
        std::string n;
        read_identifier(&n);
        if (!last || !is_token) return error("a token number must follow a token name");
        last->sym.token_number = std::atoi(n.c_str());
        continue;
      }
      std::string name;
      if (peek() == '\'') {
        if (!read_char_literal(&name)) return false;
      } else if (!read_identifier(&name)) {
        return error("bad symbol in declaration");
      }
      raw_symbol &r = lookup(name);
      last = &r;
      if (!tag.empty()) r.sym.type_tag = tag;
      if (is_token || a != assoc::NONE) {
        if (name[0] != '\'') r.declared_token = true;
      }
      if (a != assoc::NONE) {
        r.sym.precedence = precedence_level_;
        r.sym.associativity = a;
      }
    }
  }
}

// Reads one alternative of the rules of LHS (which starts on LINE) up to `|',
// `;' or the end: its symbols, a %prec symbol and its final action; an
// action followed by more symbols becomes an action point, an empty rule
// of a nonterminal of its own placed before the alternative.  Appends the
// rules to rules_.  Returns false after reporting an error (symbols after
// the final action, an unknown directive, a bad character).
bool reader::read_alternative(const std::string &lhs, int line) {
  raw_rule rule;
  rule.lhs = lhs;
  rule.line = line;
  std::vector<raw_rule> action_rules;
  for (;;) {
    skip_space();
    int c = peek();
    if (c == '|' || c == ';' || c == -1) break;
    if (c == '%' && peek(1) == 'p') {
      get();
      std::string word;
      read_identifier(&word);
      if (word != "prec") return error("unknown directive %" + word + " in a rule");
      skip_space();
      std::string name;
      if (peek() == '\'') {
        if (!read_char_literal(&name)) return false;
      } else if (!read_identifier(&name)) {
        return error("%prec needs a symbol");
      }
      lookup(name);
      rule.prec = name;
      continue;
    }
    if (c == '{') {
      int action_line = line_;
      std::string code;
      if (!read_braced(&code)) return false;
      // An action followed by more symbols becomes an action point: an
      // empty rule of a nonterminal of its own.
      skip_space();
      int next = peek();
      bool ends = next == '|' || next == ';' || next == -1 || (next == '%' && peek(1) == 'p');
      if (ends && rule.action.empty()) {
        rule.action = code;
        rule.action_line = action_line;
        continue;
      }
      std::string point = g_->action_point_prefix + std::to_string(++action_points_);
      raw_symbol &r = lookup(point);
      r.has_rules = true;
      r.sym.action_point = true;
      raw_rule ar;
      ar.lhs = point;
      ar.line = action_line;
      ar.action = code;
      ar.action_line = action_line;
      ar.outer_position = static_cast<int>(rule.rhs.size());
      action_rules.push_back(ar);
      rule.rhs.push_back(point);
      continue;
    }
    std::string name;
    if (c == '\'') {
      if (!read_char_literal(&name)) return false;
    } else if (!read_identifier(&name)) {
      return error(std::string("unexpected character '") + static_cast<char>(c) + "' in a rule");
    }
    lookup(name);
    rule.rhs.push_back(name);
    if (!rule.action.empty()) return error("symbols after the final action of a rule");
  }
  // Action points are numbered before the alternative that holds them, in
  // the order they were written.
  int outer = static_cast<int>(rules_.size() + action_rules.size());
  for (raw_rule &ar : action_rules) {
    ar.outer_rule = outer;
    rules_.push_back(ar);
  }
  rules_.push_back(rule);
  return true;
}

bool reader::read_rules() {
  for (;;) {
    skip_space();
    if (peek() == -1) return true;
    if (peek() == '%' && peek(1) == '%') {
      get();
      get();
      g_->epilogue = text_.substr(pos_);
      return true;
    }
    int line = line_;
    std::string lhs;
    if (!read_identifier(&lhs)) return error("a rule must begin with a nonterminal name");
    skip_space();
    if (get() != ':') return error("':' expected after " + lhs);
    raw_symbol &r = lookup(lhs);
    r.has_rules = true;
    r.sym.line = r.sym.line ? r.sym.line : line;
    if (start_name_.empty()) start_name_ = lhs;
    for (;;) {
      if (!read_alternative(lhs, line)) return false;
      skip_space();
      int c = get();
      if (c == ';') break;
      if (c == -1) return error("rule for " + lhs + " not ended with ';'");
      line = line_;  // '|'
    }
  }
}

// Turns what was read into the grammar: the symbol table ($, error,
// $undefined., the tokens in order of first use with their numbers,
// $accept, then the nonterminals), the start symbol, the accept rule and
// every rule with its symbol indexes, action and precedence symbol (the
// %prec one, else its last terminal with a precedence).  Returns false
// after reporting a token with rules, a symbol neither declared nor
// defined, no rules or a start symbol without rules.
bool reader::finish() {
  // Symbol table: $, error, $undefined., the other terminals in order of
  // first appearance, $accept, then nonterminals in order of first
  // appearance.
  auto add = [&](symbol s) {
    g_->symbol_index[s.name] = static_cast<int>(g_->symbols.size());
    g_->symbols.push_back(s);
  };
  symbol end;
  end.name = "$";
  end.terminal = true;
  end.token_number = 0;
  add(end);
  symbol err;
  err.name = "error";
  err.terminal = true;
  err.token_number = 256;
  add(err);
  symbol undef;
  undef.name = "$undefined.";
  undef.terminal = true;
  undef.token_number = 257;
  add(undef);

  for (const std::string &name : order_) {
    raw_symbol &r = raw_[name];
    if (name == "error") continue;
    if (r.declared_token && r.has_rules) {
      line_ = r.sym.line;
      return error("symbol " + name + " is a token and has rules");
    }
    if (!r.declared_token && !r.has_rules) {
      line_ = r.sym.line;
      return error("symbol " + name + " is used, but is not defined as a token and has no rules");
    }
    if (!r.declared_token) continue;
    symbol s = r.sym;
    s.terminal = true;
    if (s.token_number < 0) s.token_number = next_token_number_++;
    add(s);
  }
  // Precedence carried by the error token is kept from a declaration.
  if (raw_.count("error")) {
    symbol &e = g_->symbols[1];
    e.precedence = raw_["error"].sym.precedence;
    e.associativity = raw_["error"].sym.associativity;
  }

  symbol accept;
  accept.name = "$accept";
  add(accept);
  for (const std::string &name : order_) {
    raw_symbol &r = raw_[name];
    if (r.declared_token || name == "error") continue;
    add(r.sym);
  }

  for (const symbol &s : g_->symbols)
    if (s.terminal && s.token_number > g_->max_token_number) g_->max_token_number = s.token_number;

  if (start_name_.empty()) return error("the grammar has no rules");
  auto start = g_->symbol_index.find(start_name_);
  if (start == g_->symbol_index.end() || g_->symbols[start->second].terminal)
    return error("the start symbol " + start_name_ + " has no rules");
  g_->start_symbol = start->second;

  rule accept_rule;
  accept_rule.lhs = g_->symbol_index["$accept"];
  accept_rule.rhs = {g_->start_symbol, 0};
  g_->rules.push_back(accept_rule);
  for (const raw_rule &rr : rules_) {
    rule r;
    r.lhs = g_->symbol_index[rr.lhs];
    for (const std::string &name : rr.rhs) r.rhs.push_back(g_->symbol_index[name]);
    r.action = rr.action;
    r.action_line = rr.action_line;
    r.line = rr.line;
    r.outer_position = rr.outer_position;
    r.outer_rule = rr.outer_rule < 0 ? -1 : rr.outer_rule + 1;
    if (!rr.prec.empty()) {
      r.precedence_symbol = g_->symbol_index[rr.prec];
    } else {
      for (int s : r.rhs)
        if (g_->symbols[s].terminal && g_->symbols[s].precedence) r.precedence_symbol = s;
    }
    g_->rules.push_back(r);
  }
  return true;
}

bool reader::run() {
  if (!read_declarations()) return false;
  if (!read_rules()) return false;
  if (failed_) return false;
  return finish();
}

}  // namespace

bool read_grammar(const std::string &file_name, grammar *g) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open\n", file_name.c_str());
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  reader r(file_name, buffer.str(), g);
  return r.run();
}

}  // namespace parsergen
