// The notations of this system's i386 disassembler and of llvm-objdump,
// and the rules that bring both to one form for comparison. Shared by the
// byte sweep and the comparison on real objects.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace peer_notation {

inline bool have_tool(const char *name) {
  std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return system(command.c_str()) == 0;
}

inline std::string replace_all(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

inline std::string squeeze_blanks(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == ',')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return replace_all(out, " ,", ",");
}

// The opcode after the prefixes, and the ModRM byte after it.
struct opcode_view {
  bool has_data16 = false;
  int opcode = -1, second = -1, modrm = -1;
};

inline opcode_view view_of(const std::vector<unsigned char> &bytes) {
  opcode_view v;
  size_t i = 0;
  while (i < bytes.size() && (bytes[i] == 0x66 || bytes[i] == 0x67 || bytes[i] == 0x26 ||
                              bytes[i] == 0x64 || bytes[i] == 0xf0 || bytes[i] == 0xf2 ||
                              bytes[i] == 0xf3)) {
    if (bytes[i] == 0x66) v.has_data16 = true;
    ++i;
  }
  if (i < bytes.size()) v.opcode = bytes[i++];
  if (v.opcode == 0x0f && i < bytes.size()) v.second = bytes[i++];
  if (i < bytes.size()) v.modrm = bytes[i];
  return v;
}

// Opcodes that the peer reads as later extensions of the instruction set
// (VEX and XOP escapes, the register forms of 0f 01, the TSX forms of c6 and
// c7); the tables here decode them as the older instructions they were.
inline bool later_extension(const opcode_view &v) {
  if (v.modrm < 0) return false;
  bool reg_form = (v.modrm >> 6) == 3;
  if (v.opcode == 0x0f) return v.second == 0x01 && reg_form;
  if ((v.opcode == 0xc4 || v.opcode == 0xc5) && reg_form) return true;
  if (v.opcode == 0x8f && ((v.modrm >> 3) & 7) != 0) return true;
  return (v.opcode == 0xc6 || v.opcode == 0xc7) && v.modrm == 0xf8;
}

inline std::string mnemonic_of(const std::string &text) { return text.substr(0, text.find(' ')); }
inline std::string operands_of(const std::string &text) {
  size_t blank = text.find(' ');
  return blank == std::string::npos ? "" : text.substr(blank + 1);
}

// Operands split at the commas outside parentheses.
inline std::vector<std::string> split_operands(const std::string &operands) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (char c : operands) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// The two operands of xchg in a fixed order, for both notations.
inline std::string order_xchg(const std::string &text) {
  std::smatch m;
  static const std::regex xchg_form("^(.*xchg[bwl]) ([^,]+),([^,]+)$");
  if (!std::regex_match(text, m, xchg_form)) return text;
  std::string a = m[2], b = m[3];
  if (b < a) std::swap(a, b);
  return m[1].str() + " " + a + "," + b;
}

// Our notation differs from the peer's in these ways only:
// - the mnemonic column is padded, and "addr16 " marks the address-size
//   prefix (the peer shows it through the 16-bit registers);
// - a SIB operand always shows its scale, scale 1 included ("(%esp,1)");
// - string operands always name %ds for the source;
// - the port operand of in/out is "(%dx)", and 16-bit memory operands name
//   their registers without "%" ("(bx+si)");
// - debug registers are %db0-%db7, and fnstsw names %eax;
// - mul, imul, div and idiv of f6/f7 show the accumulator operand.
inline std::string normalise_ours(std::string text, const opcode_view &v) {
  text = squeeze_blanks(text);
  text = replace_all(text, "addr16 ", "");
  text = replace_all(text, ",1)", ")");
  text = replace_all(text, "%ds:(%esi)", "(%esi)");
  text = replace_all(text, "%ds:(%si)", "(%si)");
  text = replace_all(text, "(%dx)", "%dx");
  text = replace_all(text, "%db", "%dr");
  text = replace_all(text, "fnstsw %eax", "fnstsw %ax");
  static const char *const names16[][2] = {
      {"(bx+si)", "(%bx,%si)"}, {"(bx+di)", "(%bx,%di)"}, {"(bp+si)", "(%bp,%si)"},
      {"(bp+di)", "(%bp,%di)"}, {"(si)", "(%si)"},        {"(di)", "(%di)"},
      {"(bp)", "(%bp)"},        {"(bx)", "(%bx)"}};
  for (const auto &n : names16) text = replace_all(text, n[0], n[1]);
  if ((v.opcode == 0xf6 || v.opcode == 0xf7) && ((v.modrm >> 3) & 7) >= 4) {
    size_t comma = text.rfind(',');
    if (comma != std::string::npos) text.erase(comma);
  }
  // The two-byte jump has the name the peer uses for both forms.
  static const std::regex one_byte_jnl("^jnl ");
  text = std::regex_replace(text, one_byte_jnl, "jge ");
  return order_xchg(text);
}

// The peer writes:
// - negative numbers with a minus sign, where we print the 32-bit value;
// - an annotation after jump targets and a comment after some immediates;
// - "%eiz" for a SIB byte without an index, and the segment override of a
//   string source, which we do not show;
// - "$" before the parts of a far pointer;
// - 32-bit jump targets under the operand-size prefix, which we reduce to
//   16 bits;
// - condition-code, size-suffix and register-width aliases of the same
//   instructions (see `aliases`), "rep"/"repe"/"repne" for our
//   "repz"/"repnz", and the two operands of xchg, bound and cmps the other
//   way;
// - no displacement of 0 before an operand without a base.
inline std::string normalise_peer(std::string text, const opcode_view &v) {
  size_t hash = text.find('#');
  if (hash != std::string::npos) text.erase(hash);
  static const std::regex annotation(" <[^>]*>");
  text = std::regex_replace(text, annotation, "");
  text = squeeze_blanks(text);
  text = replace_all(text, ",%eiz", "");
  static const std::regex baseless("(^| |,|\\*)\\(,");
  text = replace_all(std::regex_replace(text, baseless, "$1@(,"), "@(,", "0x0(,");
  std::smatch m;
  std::string out;
  static const std::regex negative("-0x([0-9a-f]+)");
  std::string rest = text;
  while (std::regex_search(rest, m, negative)) {
    uint32_t value = 0u - static_cast<uint32_t>(strtoul(m[1].str().c_str(), nullptr, 16));
    char hex[16];
    snprintf(hex, sizeof hex, "0x%x", value);
    out += m.prefix().str() + hex;
    rest = m.suffix().str();
  }
  text = out + rest;

  std::vector<std::string> prefixes;
  static const std::set<std::string> prefix_words = {"lock", "rep", "repe", "repne", "repz",
                                                     "repnz"};
  while (prefix_words.count(mnemonic_of(text)) && text.find(' ') != std::string::npos) {
    std::string word = mnemonic_of(text);
    prefixes.push_back(word == "rep" || word == "repe" ? "repz"
                       : word == "repne"               ? "repnz"
                                                       : word);
    text = operands_of(text);
  }
  std::string mnemonic = mnemonic_of(text);
  std::string operands = operands_of(text);
  static const std::map<std::string, std::string> aliases = {
      {"calll", "call"},   {"callw", "call"},   {"jmpl", "jmp"},     {"jmpw", "jmp"},
      {"ljmpl", "ljmp"},   {"ljmpw", "ljmp"},   {"lcalll", "lcall"}, {"lcallw", "lcall"},
      {"retl", "ret"},     {"retw", "ret"},     {"lretl", "lret"},   {"lretw", "lret"},
      {"iretl", "iret"},   {"iretw", "iret"},   {"pushal", "pusha"}, {"pushaw", "pusha"},
      {"popal", "popa"},   {"popaw", "popa"},   {"pushfl", "pushf"}, {"pushfw", "pushf"},
      {"popfl", "popf"},   {"popfw", "popf"},   {"xlatb", "xlat"},
      {"cbtw", "cwtl"},    {"cwtd", "cltd"},    {"ud2", "ud2a"},     {"fcompi", "fcomip"},
      {"fucompi", "fucomip"},
      {"filds", "fild"},   {"fists", "fist"},   {"fistps", "fistp"}, {"fiadds", "fiadd"},
      {"fimuls", "fimul"}, {"ficoms", "ficom"}, {"ficomps", "ficomp"}, {"fisubs", "fisub"},
      {"fisubrs", "fisubr"}, {"fidivs", "fidiv"}, {"fidivrs", "fidivr"},
  };
  auto alias = aliases.find(mnemonic);
  if (alias != aliases.end()) mnemonic = alias->second;
  // System instructions and cmov/bswap carry no size letter here; their
  // register forms of Ew use 16-bit names.
  static const std::regex sized("^(cmov[a-z]+|bswap|sldt|str|lldt|ltr|verr|verw|lgdt|lidt|"
                                "sgdt|sidt|smsw|lmsw)[lw]$");
  if (std::regex_match(mnemonic, m, sized)) {
    bool word_operand = m[1] == "sldt" || m[1] == "str" || m[1] == "smsw";
    mnemonic = m[1];
    static const std::regex dword_register("^%e(..)$");
    if (word_operand) operands = std::regex_replace(operands, dword_register, "%$1");
  }
  if (mnemonic == "bound") mnemonic = v.has_data16 ? "boundw" : "boundl";
  // Segment pushes and pops keep their "l"; movw from a segment register.
  static const std::regex segment_register("%[c-gs]s");
  if ((mnemonic == "pushw" || mnemonic == "popw") &&
      (v.opcode == 0x6a || std::regex_match(operands, segment_register)))
    mnemonic.back() = 'l';
  static const std::regex from_segment("(%[c-gs]s),%e(..)");
  if (mnemonic == "movl" && std::regex_match(operands, m, from_segment))
    mnemonic = "movw", operands = m[1].str() + ",%" + m[2].str();
  static const std::regex to_segment("%e(..),(%[c-gs]s)");
  if (mnemonic == "movl" && std::regex_match(operands, m, to_segment))
    mnemonic = "movw", operands = "%" + m[1].str() + "," + m[2].str();
  // The segment override of a string source is not shown here.
  static const std::regex string_op("^(lods|movs|outs|cmps)[bwl]$");
  static const std::regex string_source("%[c-gs]s:\\((%e?si)\\)");
  if (std::regex_match(mnemonic, string_op))
    operands = std::regex_replace(operands, string_source, "($1)");
  if (mnemonic == "ljmp" || mnemonic == "lcall") operands = replace_all(operands, "$", "");
  if (v.has_data16 && (mnemonic[0] == 'j' || mnemonic.rfind("loop", 0) == 0 ||
                       mnemonic == "call") && operands.rfind("0x", 0) == 0) {
    char hex[16];
    snprintf(hex, sizeof hex, "0x%lx", strtoul(operands.c_str(), nullptr, 16) & 0xffff);
    operands = hex;
  }
  if (mnemonic.rfind("bound", 0) == 0 || mnemonic.rfind("cmps", 0) == 0) {
    std::vector<std::string> parts = split_operands(operands);
    if (parts.size() == 2) operands = parts[1] + "," + parts[0];
  }
  std::string result;
  for (const std::string &p : prefixes) result += p + " ";
  result += mnemonic;
  if (!operands.empty()) result += " " + operands;
  return order_xchg(result);
}

// The tables take most byte immediates unsigned where the peer sign-extends
// them: $0xffffff98 there is $0x98 here.
inline std::string unsign_byte_immediates(const std::string &text) {
  static const std::regex sign_extended_byte("\\$0x(?:ffffff|ff)([89a-f][0-9a-f])\\b");
  return std::regex_replace(text, sign_extended_byte, "$$0x$1");
}

struct peer_line {
  int length;
  std::string text;
};

// The instructions of an llvm-objdump -d listing by address. A prefix that
// the peer shows on a line of its own joins the next line.
inline std::map<uint32_t, peer_line> read_peer_listing(const std::string &path) {
  std::map<uint32_t, peer_line> lines;
  FILE *f = fopen(path.c_str(), "r");
  if (!f) return lines;
  char buffer[1024];
  uint32_t pending_address = 0;
  int pending_length = 0;
  std::string pending_text;
  static const std::regex row("^ *([0-9a-f]+): ([0-9a-f]{2}(?: [0-9a-f]{2})*) *\t(.*)$");
  static const std::set<std::string> lone_prefixes = {"lock", "rep", "repne", "es", "cs",
                                                      "ss",   "ds",  "fs",    "gs", "data16"};
  while (fgets(buffer, sizeof buffer, f)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    uint32_t address = static_cast<uint32_t>(strtoul(m[1].str().c_str(), nullptr, 16));
    int length = static_cast<int>((m[2].str().size() + 1) / 3);
    std::string text = m[3].str();
    if (!pending_text.empty()) {
      address = pending_address;
      length += pending_length;
      text = pending_text + " " + text;
      pending_text.clear();
    }
    if (lone_prefixes.count(text)) {
      pending_address = address;
      pending_length = length;
      pending_text = text;
      continue;
    }
    lines[address] = {length, text};
  }
  fclose(f);
  return lines;
}

}  // namespace peer_notation
