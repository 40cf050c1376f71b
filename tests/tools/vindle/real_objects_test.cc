// vindle -d on objects compiled by the peer compiler: every instruction
// starts where llvm-objdump's does, has its length, and reads the same after
// normalising the notations (peer_notation.h). Runs of zero bytes, which
// vindle shows as "...", are left out on both sides.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/tools/vindle/peer_notation.h"

namespace {

using namespace peer_notation;

struct our_line {
  std::vector<unsigned char> bytes;
  std::string text;
};

std::string bin_dir() { return getenv("ORV_BIN") ? getenv("ORV_BIN") : "build/bin"; }
std::string source_dir() { return getenv("ORV_SOURCE") ? getenv("ORV_SOURCE") : "."; }

// Parses vindle -d --show-raw-insn: address, <symbol>, bytes, two blanks, text.
std::map<uint32_t, our_line> read_our_listing(const std::string &path) {
  std::map<uint32_t, our_line> lines;
  FILE *f = fopen(path.c_str(), "r");
  if (!f) return lines;
  char buffer[1024];
  static const std::regex row("^([0-9a-f]{8}) <[^>]*> ((?:[0-9a-f]{2} )+) (.*)$");
  while (fgets(buffer, sizeof buffer, f)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    our_line l;
    std::string hex = m[2];
    for (size_t i = 0; i + 2 <= hex.size(); i += 3)
      l.bytes.push_back(static_cast<unsigned char>(strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    l.text = m[3];
    lines[static_cast<uint32_t>(strtoul(m[1].str().c_str(), nullptr, 16))] = l;
  }
  fclose(f);
  return lines;
}

// vindle prints address operands as the address column does: "00000023 <f+23>".
std::string plain_addresses(const std::string &text) {
  static const std::regex symbolic("\\b([0-9a-f]{8}) <[^>]*>");
  std::string out, rest = text;
  std::smatch m;
  while (std::regex_search(rest, m, symbolic)) {
    char hex[16];
    snprintf(hex, sizeof hex, "0x%lx", strtoul(m[1].str().c_str(), nullptr, 16));
    out += m.prefix().str() + hex;
    rest = m.suffix().str();
  }
  return out + rest;
}

TEST(VindleRealObjects, InstructionsMatchThePeer) {
  if (!have_tool("clang") || !have_tool("llvm-objdump")) GTEST_SKIP() << "LLVM peers missing";
  char dir_template[] = "/tmp/vindle-real-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  std::string dir = dir_template;
  const char *const flags[] = {"-O0", "-O2", "-Os -fomit-frame-pointer"};
  int compared = 0;
  for (const char *level : flags) {
    std::string object = dir + "/sample.o";
    std::string compile = "clang -m32 -march=i386 -fno-pic " + std::string(level) + " -c " +
                          source_dir() + "/tests/tools/vindle/fixtures/sample.c -o " + object;
    ASSERT_EQ(system(compile.c_str()), 0) << compile;
    std::string ours_path = dir + "/ours.txt", peer_path = dir + "/peer.txt";
    ASSERT_EQ(system((bin_dir() + "/vindle -d --show-raw-insn " + object + " > " + ours_path).c_str()), 0);
    ASSERT_EQ(system(("llvm-objdump -d --print-imm-hex " + object + " > " + peer_path).c_str()), 0);
    std::map<uint32_t, our_line> ours = read_our_listing(ours_path);
    std::map<uint32_t, peer_line> peer = read_peer_listing(peer_path);
    ASSERT_FALSE(ours.empty());
    // Zero bytes in code are padding that vindle lists as "...".
    for (auto it = peer.begin(); it != peer.end();) {
      it = it->second.text == "addb %al, (%eax)" ? peer.erase(it) : std::next(it);
    }
    for (const auto &[address, line] : ours) {
      EXPECT_EQ(line.text.find("(bad)"), std::string::npos) << level << " " << address;
      auto p = peer.find(address);
      if (p == peer.end()) {
        ADD_FAILURE() << level << ": no peer instruction at " << std::hex << address << ": "
                      << line.text;
        continue;
      }
      opcode_view v = view_of(line.bytes);
      std::string a = normalise_ours(plain_addresses(line.text), v);
      std::string b = normalise_peer(p->second.text, v);
      if (a != b && unsign_byte_immediates(b) == a) b = a;
      EXPECT_EQ(static_cast<int>(line.bytes.size()), p->second.length)
          << level << " at " << std::hex << address << ": " << line.text;
      EXPECT_EQ(a, b) << level << " at " << std::hex << address;
      ++compared;
      peer.erase(p);
    }
    for (const auto &[address, line] : peer)
      ADD_FAILURE() << level << ": vindle has no instruction at " << std::hex << address << ": "
                    << line.text;
  }
  system(("rm -rf " + dir).c_str());
  EXPECT_GT(compared, 100);
}

}  // namespace
