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

#include "tests/tools/vindle/peer_notation.h"
#include "tools/dump/disasm/disasm.h"

namespace {

using dump::disasm_info;
using namespace peer_notation;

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
  if (system(command.c_str()) != 0) return {};
  return read_peer_listing(out);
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
    // invalid are outside the comparison: the test registers, reserved
    // control and debug registers, register forms of lea, bound, lss, lfs
    // and lgs, c6/c7 with reg 1-7 and the segment registers 6 and 7.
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
