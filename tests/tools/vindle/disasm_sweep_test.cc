// Byte sweep of the i386 decoder against llvm-objdump: every opcode the
// tables define, with every ModRM byte, sampled SIB bytes and the prefixes
// that change decoding. Each instruction sits alone in a 32-byte slot padded
// with nops, so both disassemblers start every slot in step; the lengths
// must be equal and the texts equal after normalising the notational
// differences listed in `normalise_ours` and `normalise_peer`. What the
// tables mark "(bad)" is the decoder's own business and is not compared.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tools/dump/disasm/disasm.h"

namespace {

using dump::disasm_info;

constexpr uint32_t SLOT = 32;

int append_printf(void *stream, const char *format, ...) {
  char piece[512];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  static_cast<std::string *>(stream)->append(piece);
  return n;
}

int decode(const std::vector<unsigned char> &bytes, uint32_t address, std::string *text) {
  disasm_info info;
  info.print_func = append_printf;
  info.stream = text;
  info.read_memory = dump::disasm_read_buffer;
  info.memory_error = dump::disasm_memory_error;
  info.print_address = dump::disasm_print_address;
  info.buffer = bytes.data();
  info.buffer_vma = address;
  info.buffer_length = static_cast<uint32_t>(bytes.size());
  return dump::i386_print_instruction(address, &info);
}

bool have_tool(const char *name) {
  std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return system(command.c_str()) == 0;
}

std::string replace_all(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::string squeeze_blanks(const std::string &text) {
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

opcode_view view_of(const std::vector<unsigned char> &bytes) {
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
bool later_extension(const opcode_view &v) {
  if (v.modrm < 0) return false;
  bool reg_form = (v.modrm >> 6) == 3;
  if (v.opcode == 0x0f) return v.second == 0x01 && reg_form;
  if ((v.opcode == 0xc4 || v.opcode == 0xc5) && reg_form) return true;
  if (v.opcode == 0x8f && ((v.modrm >> 3) & 7) != 0) return true;
  return (v.opcode == 0xc6 || v.opcode == 0xc7) && v.modrm == 0xf8;
}

std::string mnemonic_of(const std::string &text) { return text.substr(0, text.find(' ')); }
std::string operands_of(const std::string &text) {
  size_t blank = text.find(' ');
  return blank == std::string::npos ? "" : text.substr(blank + 1);
}

// Operands split at the commas outside parentheses.
std::vector<std::string> split_operands(const std::string &operands) {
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
std::string order_xchg(const std::string &text) {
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
std::string normalise_ours(std::string text, const opcode_view &v) {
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
//   "repz"/"repnz", and the two operands of xchg and cmps the other way.
std::string normalise_peer(std::string text, const opcode_view &v) {
  size_t hash = text.find('#');
  if (hash != std::string::npos) text.erase(hash);
  static const std::regex annotation(" <[^>]*>");
  text = std::regex_replace(text, annotation, "");
  text = squeeze_blanks(text);
  text = replace_all(text, ",%eiz", "");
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
std::string unsign_byte_immediates(const std::string &text) {
  static const std::regex sign_extended_byte("\\$0x(?:ffffff|ff)([89a-f][0-9a-f])\\b");
  return std::regex_replace(text, sign_extended_byte, "$$0x$1");
}

struct peer_line {
  int length;
  std::string text;
};

std::map<uint32_t, peer_line> run_peer(const std::vector<unsigned char> &image,
                                       const std::string &dir) {
  std::string bin = dir + "/sweep.bin", src = dir + "/sweep.s", obj = dir + "/sweep.o",
              out = dir + "/sweep.txt";
  FILE *f = fopen(bin.c_str(), "wb");
  fwrite(image.data(), 1, image.size(), f);
  fclose(f);
  f = fopen(src.c_str(), "w");
  fprintf(f, ".text\n.incbin \"%s\"\n", bin.c_str());
  fclose(f);
  std::string command = "llvm-mc -triple=i386-unknown-elf -filetype=obj " + src + " -o " +
                        obj + " && llvm-objdump -d --print-imm-hex " + obj + " > " + out;
  std::map<uint32_t, peer_line> lines;
  if (system(command.c_str()) != 0) return lines;
  f = fopen(out.c_str(), "r");
  char buffer[512];
  uint32_t pending_address = 0;
  int pending_length = 0;
  std::string pending_text;
  std::regex row("^ *([0-9a-f]+): ([0-9a-f]{2}(?: [0-9a-f]{2})*) *\t(.*)$");
  while (fgets(buffer, sizeof buffer, f)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    uint32_t address = static_cast<uint32_t>(strtoul(m[1].str().c_str(), nullptr, 16));
    int length = static_cast<int>((m[2].str().size() + 1) / 3);
    std::string text = m[3].str();
    // A prefix that the peer shows on a line of its own joins the next line.
    if (!pending_text.empty()) {
      address = pending_address;
      length += pending_length;
      text = pending_text + " " + text;
      pending_text.clear();
    }
    if (text == "lock" || text == "rep" || text == "repne" || text == "es" || text == "cs" ||
        text == "ss" || text == "ds" || text == "fs" || text == "gs" || text == "data16") {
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

struct sweep_case {
  std::vector<unsigned char> bytes;  // the instruction, as long as we decode it
  std::string text;
};

bool is_prefix(int b) {
  static const std::set<int> prefixes = {0x26, 0x2e, 0x36, 0x3e, 0x64, 0x65,
                                         0x66, 0x67, 0x9b, 0xf0, 0xf2, 0xf3};
  return prefixes.count(b) != 0;
}

// The ModRM flags of both maps, as the peer-independent part of the sweep:
// opcodes with a ModRM byte get every one of the 256 ModRM values.
bool has_modrm_one(int op) {
  return (op < 0x40 && (op & 7) < 4) || op == 0x62 || op == 0x63 || op == 0x69 ||
         op == 0x6b || (op >= 0x80 && op <= 0x8f) || op == 0xc0 || op == 0xc1 ||
         (op >= 0xc4 && op <= 0xc7) || (op >= 0xd0 && op <= 0xd3) || (op >= 0xd8 && op <= 0xdf) ||
         op == 0xf6 || op == 0xf7 || op == 0xfe || op == 0xff;
}
bool has_modrm_two(int op) {
  return op <= 0x03 || (op >= 0x20 && op <= 0x27) || (op >= 0x40 && op <= 0x4f) ||
         (op >= 0x90 && op <= 0x9f) || (op >= 0xa3 && op <= 0xa7) ||
         (op >= 0xab && op <= 0xaf) || (op >= 0xb0 && op <= 0xb7) || (op >= 0xba && op <= 0xbf) ||
         (op >= 0xc0 && op <= 0xc7);
}

std::vector<std::vector<unsigned char>> candidate_bytes() {
  static const unsigned char sib_samples[] = {0x24, 0x25, 0x98, 0x8d, 0x20, 0x65, 0xe5, 0x4c};
  static const unsigned char tail[] = {0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55,
                                       0x12, 0x34, 0x56, 0x78};
  std::vector<std::vector<unsigned char>> out;
  auto add = [&](std::vector<unsigned char> head, bool modrm, int variant) {
    if (!modrm) {
      head.insert(head.end(), tail, tail + sizeof tail);
      out.push_back(head);
      return;
    }
    for (int m = 0; m < 256; m += (variant ? 7 : 1)) {
      std::vector<unsigned char> bytes = head;
      bytes.push_back(static_cast<unsigned char>(m));
      bytes.push_back(sib_samples[(m + variant) % 8]);
      bytes.insert(bytes.end(), tail, tail + sizeof tail);
      out.push_back(bytes);
    }
  };
  // Prefixes that change decoding; each is also swept with sampled ModRM.
  const std::vector<std::vector<unsigned char>> prefix_sets = {
      {}, {0x66}, {0x67}, {0x26}, {0x64}, {0x66, 0x67}};
  for (size_t p = 0; p < prefix_sets.size(); ++p) {
    for (int op = 0; op < 256; ++op) {
      if (is_prefix(op)) continue;
      std::vector<unsigned char> head = prefix_sets[p];
      if (op == 0x0f) {
        for (int op2 = 0; op2 < 256; ++op2) {
          std::vector<unsigned char> h2 = head;
          h2.push_back(0x0f);
          h2.push_back(static_cast<unsigned char>(op2));
          add(h2, has_modrm_two(op2), static_cast<int>(p));
        }
        continue;
      }
      head.push_back(static_cast<unsigned char>(op));
      add(head, has_modrm_one(op), static_cast<int>(p));
    }
  }
  // repz, repnz and lock before the instructions that take them.
  for (int op : {0xa4, 0xa5, 0xa6, 0xa7, 0xaa, 0xab, 0xac, 0xad, 0xae, 0xaf, 0x6c, 0x6d,
                 0x6e, 0x6f})
    for (unsigned char rep : {0xf3, 0xf2}) out.push_back({rep, static_cast<unsigned char>(op)});
  for (int op : {0x00, 0x01, 0x09, 0x11, 0x19, 0x21, 0x29, 0x31, 0x86, 0x87})
    out.push_back({0xf0, static_cast<unsigned char>(op), 0x08});
  return out;
}

TEST(I386Sweep, AgreesWithPeerOnLengthsAndText) {
  if (!have_tool("llvm-mc") || !have_tool("llvm-objdump")) GTEST_SKIP() << "LLVM peers missing";
  std::vector<sweep_case> cases;
  for (auto &bytes : candidate_bytes()) {
    std::string text;
    int length = decode(bytes, static_cast<uint32_t>(cases.size() * SLOT), &text);
    ASSERT_GT(length, 0);
    ASSERT_LE(length, 16);
    if (text.find("(bad)") != std::string::npos) continue;
    bytes.resize(static_cast<size_t>(length));
    cases.push_back({bytes, text});
  }
  std::vector<unsigned char> image(cases.size() * SLOT, 0x90);
  for (size_t i = 0; i < cases.size(); ++i)
    std::copy(cases[i].bytes.begin(), cases[i].bytes.end(), image.begin() + i * SLOT);

  char dir_template[] = "/tmp/vindle-sweep-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  std::string dir = dir_template;
  std::map<uint32_t, peer_line> peer = run_peer(image, dir);
  system(("rm -rf " + dir).c_str());
  ASSERT_FALSE(peer.empty());

  // Mismatches are reported once per pair of mnemonics, with an example and
  // a count, so that one table fault does not bury the others.
  int compared = 0, failures = 0;
  std::map<std::string, std::pair<std::string, int>> kinds;
  for (size_t i = 0; i < cases.size(); ++i) {
    uint32_t address = static_cast<uint32_t>(i * SLOT);
    auto it = peer.find(address);
    peer_line lost{-1, "(peer out of step)"};
    const peer_line &p = it == peer.end() ? lost : it->second;
    // Opcodes that this decoder's tables define but the peer treats as
    // invalid are outside the comparison.
    opcode_view v = view_of(cases[i].bytes);
    if (p.text.find("<unknown>") != std::string::npos || later_extension(v)) continue;
    std::string ours = normalise_ours(cases[i].text, v);
    std::string theirs = normalise_peer(p.text, v);
    if (ours != theirs && unsign_byte_immediates(theirs) == ours) theirs = ours;
    ++compared;
    bool same_length = p.length == static_cast<int>(cases[i].bytes.size());
    if (same_length && ours == theirs) continue;
    ++failures;
    std::string key = ours.substr(0, ours.find(' ')) + " / " +
                      theirs.substr(0, theirs.find(' ')) + (same_length ? "" : " LENGTH");
    auto &kind = kinds[key];
    if (kind.second++ == 0) {
      std::string hex;
      for (unsigned char b : cases[i].bytes) {
        char h[4];
        snprintf(h, sizeof h, "%02x ", b);
        hex += h;
      }
      kind.first = hex + "| ours " + std::to_string(cases[i].bytes.size()) + " [" + ours +
                   "] peer " + std::to_string(p.length) + " [" + theirs + "]";
    }
  }
  for (const auto &[key, kind] : kinds)
    ADD_FAILURE() << key << " x" << kind.second << ": " << kind.first;
  EXPECT_EQ(failures, 0) << "of " << compared << " compared";
}

}  // namespace
