// Reads back the DWARF version 1 sections of objects that morvin and kettrim
// make, through the object-file library (section bytes and relocations):
// every entry's length covers its attributes exactly, every sibling
// reference lands on the next entry of the same chain, every child list
// ends in a null entry, references resolve to entries, line addresses lie
// in the file's text and grow, and pubnames point at entries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "objlib/objlib.h"
#include "tests/objlib/test_support.h"

using namespace objlib;
using objlib_test::ReadObject;
using objlib_test::ScratchDir;

namespace {

struct Section {
  zel_section *section = nullptr;
  std::vector<uint8_t> bytes;
  std::map<uint32_t, zel_reloc *> relocs;  // by offset
};

// Reads four bytes, lowest first. Each byte is widened to uint32_t before its shift, as a top byte
// of 0x80 or more shifted by 24 would not fit an int. There is no bounds check, so the caller has
// to know that o + 3 is inside the vector.
uint32_t get32(const std::vector<uint8_t> &b, size_t o) {
  return uint32_t{b[o]} | uint32_t{b[o + 1]} << 8 | uint32_t{b[o + 2]} << 16 | uint32_t{b[o + 3]} << 24;
}
uint16_t get16(const std::vector<uint8_t> &b, size_t o) { return static_cast<uint16_t>(b[o] | b[o + 1] << 8); }

class Walker {
 public:
  explicit Walker(const std::string &object) : read_(object) {}

  // Fills sections_ from the object and must succeed before any check runs. The result is false
  // when the object can't be read, when a section's contents can't be fetched, or when there is no
  // .debug section to walk.
  bool load() {
    if (!read_.ok()) return false;
    for (zel_section *s = read_.file->sections; s; s = s->next) {
      Section &sec = sections_[s->name];
      sec.section = s;
      sec.bytes.resize(s->raw_size);
      if (s->raw_size && !zel_read_section_contents(read_.file, s, sec.bytes.data(), 0, s->raw_size)) return false;
      for (zel_reloc *r : read_.relocs(s)) sec.relocs[static_cast<uint32_t>(r->address)] = r;
    }
    return sections_.count(".debug") != 0;
  }

  // The section and offset a relocated 4-byte field at OFFSET refers to.
  bool target(const std::string &name, size_t offset, std::string *section, uint32_t *value) {
    Section &s = sections_[name];
    // Relocations are keyed by the offset of the field they patch, so the lookup needs the exact
    // start of the field, not of the attribute or entry around it.
    auto it = s.relocs.find(static_cast<uint32_t>(offset));
    if (it == s.relocs.end()) return false;
    // The symbol may be the section's own or a label inside it. Adding its value, the word stored
    // in the field and the relocation's addend covers either way of splitting the offset. For
    // example, a symbol at 0x20 with a stored 4 and an addend of 0 gives 0x24.
    zel_symbol *sym = *it->second->symbol_pointer;
    if (!sym->section || zel_is_und_section(sym->section)) return false;
    *section = sym->section->name;
    *value = static_cast<uint32_t>(sym->value) + get32(s.bytes, offset) + static_cast<uint32_t>(it->second->addend);
    return true;
  }

  // Walks a chain of entries starting at POS; returns the position after
  // the null entry that ends it.
  size_t chain(size_t pos, int depth) {
    const std::vector<uint8_t> &b = sections_[".debug"].bytes;
    for (;;) {
      if (::testing::Test::HasFailure()) return b.size();  // one fault, one report
      if (pos + 4 > b.size()) {
        ADD_FAILURE() << "a chain runs past the end of .debug at depth " << depth;
        return b.size();
      }
      uint32_t len = get32(b, pos);
      // An entry needs 4 bytes of length and 2 of tag before any attribute, so lengths below 8 are
      // taken as null entries that end the chain. The length counts its own 4 bytes, which is why
      // it may not be less than 4.
      if (len < 8) {  // a null entry, possibly padded
        EXPECT_GE(len, 4u) << "entry at " << pos;
        return pos + len;
      }
      entries_.insert(pos);
      size_t end = pos + len;
      // Skips the 4-byte length and the 2-byte tag, to the first attribute.
      size_t a = pos + 6;
      uint32_t sibling = 0;
      bool has_sibling = false;
      while (a < end) {
        uint16_t code = get16(b, a);
        size_t v = a + 2;
        // The low four bits of an attribute code give the form, which alone decides how many bytes
        // the value takes. Attributes whose names are unknown here can thus be stepped over, while
        // an unknown form ends the walk because the next attribute can't be found.
        switch (code & 0xf) {
          case 1: a = v + 4; break;
          case 2:
            // 0x12 is the sibling attribute: name 0x10 combined with form 2, a reference. It
            // steers the walk and is resolved at once; other references may point forward to
            // entries not yet seen, so they are kept for check_debug.
            if (code == 0x12) {
              std::string s;
              EXPECT_TRUE(target(".debug", v, &s, &sibling)) << "sibling at " << v;
              EXPECT_EQ(s, ".debug");
              has_sibling = true;
            } else {
              references_.push_back(v);
            }
            a = v + 4;
            break;
          // A block carries its own byte count, in 2 bytes here and in 4 for the next form. A
          // count of 6 moves a by 2 + 6 past the attribute code.
          case 3: a = v + 2 + get16(b, v); break;
          case 4: a = v + 4 + get32(b, v); break;
          case 5: a = v + 2; break;
          case 6: a = v + 4; break;
          case 7: a = v + 8; break;
          case 8:
            // The scan stops at the entry's end even without a terminating zero. In that case the
            // step over the terminator leaves a at end + 1, and the length comparison below
            // reports it.
            a = v;
            while (a < end && b[a]) a++;
            a++;
            break;
          default:
            ADD_FAILURE() << "attribute form " << (code & 0xf) << " at " << a;
            return b.size();
        }
      }
      EXPECT_EQ(a, end) << "attributes of the entry at " << pos << " do not fill its length";
      EXPECT_TRUE(has_sibling) << "entry at " << pos << " has no sibling";
      size_t next = end;
      // A sibling before the end of this entry would send the walk backwards and perhaps round in
      // a circle. Refusing it means pos grows with every entry, so the walk ends.
      if (has_sibling && (sibling < end || sibling > b.size())) {
        ADD_FAILURE() << "the sibling of the entry at " << pos << " points back or out: " << sibling;
        return b.size();
      }
      // A sibling right at the end means no children. Otherwise the children fill the gap: an
      // entry at 100 of length 30 with sibling 180 has its children from 130, and a 4-byte null
      // entry at 176 makes the inner call return 180.
      if (has_sibling && sibling != end) {
        // Children: their chain ends in a null entry right before the
        // sibling.
        size_t after = chain(end, depth + 1);
        EXPECT_EQ(after, sibling) << "children of the entry at " << pos << " end away from its sibling";
        next = sibling;
      }
      if (depth == 0) return next;  // the compilation unit is alone at the top
      pos = next;
    }
  }

  // Walks the whole section from offset 0, then resolves the references gathered on the way. It
  // must run before check_pubnames, which uses the entries_ set filled here.
  void check_debug() {
    const std::vector<uint8_t> &b = sections_[".debug"].bytes;
    size_t end = chain(0, 0);
    EXPECT_EQ(end, b.size()) << "the unit's sibling is not the end of .debug";
    for (size_t v : references_) {
      std::string s;
      uint32_t t;
      ASSERT_TRUE(target(".debug", v, &s, &t)) << "unresolved reference at " << v;
      EXPECT_EQ(s, ".debug");
      EXPECT_TRUE(entries_.count(t)) << "reference at " << v << " to " << t << " is not an entry";
    }
  }

  void check_lines() {
    const std::vector<uint8_t> &b = sections_[".line"].bytes;
    // The smallest table is an 8-byte header, made of total length and base address, plus one
    // 10-byte row.
    ASSERT_GE(b.size(), 18u);
    EXPECT_EQ(get32(b, 0), b.size());
    std::string s;
    uint32_t base;
    ASSERT_TRUE(target(".line", 4, &s, &base));
    EXPECT_EQ(s, ".text");
    uint32_t text_size = static_cast<uint32_t>(sections_[".text"].bytes.size());
    uint32_t last = 0;
    size_t o = 8;
    // A row holds a 4-byte line, a 2-byte position within the line and a 4-byte address offset.
    // The position is expected to be 0xffff in every row. Two rows and a closing one make 8 + 30 =
    // 38 bytes.
    for (; o + 10 <= b.size(); o += 10) {
      uint32_t line = get32(b, o), addr = get32(b, o + 6);
      EXPECT_EQ(get16(b, o + 4), 0xffff);
      EXPECT_LE(addr, text_size);
      // Equal addresses are allowed, since several lines may start at the same instruction.
      EXPECT_GE(addr, last) << "line addresses go back at " << o;
      last = addr;
      if (line == 0) {
        EXPECT_EQ(addr, text_size);
        // The break skips the loop's own increment, so the closing row is stepped over by hand;
        // otherwise o would stop 10 bytes short of the size compared below.
        o += 10;
        break;
      }
    }
    EXPECT_EQ(o, b.size());
  }

  void check_pubnames() {
    const std::vector<uint8_t> &b = sections_[".debug_pubnames"].bytes;
    std::string s;
    uint32_t t;
    ASSERT_TRUE(target(".debug_pubnames", 0, &s, &t));
    // The 4 bytes before this are the relocated reference that heads the table. After it come
    // pairs of a 4-byte entry offset and a zero-terminated name.
    size_t o = 4;
    int names = 0;
    while (o + 4 <= b.size()) {
      bool relocated = target(".debug_pubnames", o, &s, &t);
      uint32_t word = get32(b, o);
      size_t n = o + 4;
      while (n < b.size() && b[n]) n++;
      // A zero word alone does not mark the end, because a relocated field may store zero and take
      // its value from the symbol. The terminator has neither relocation nor value.
      if (!relocated && word == 0) {
        EXPECT_EQ(n, o + 4) << "the terminator has a name";
        o = n + 1;
        break;
      }
      EXPECT_TRUE(relocated);
      EXPECT_TRUE(entries_.count(t)) << "pubname at " << o << " is not an entry";
      names++;
      o = n + 1;
    }
    EXPECT_EQ(o, b.size());
    pubnames_ = names;
  }

  int pubnames_ = 0;
  std::map<std::string, Section> sections_;

 private:
  ReadObject read_;
  std::set<size_t> entries_;
  std::vector<size_t> references_;
};

// Writes the source to the scratch directory, then runs morvin to get assembly and kettrim to get
// the object. The && keeps kettrim from running after a failed morvin, so one status stands for
// both steps.
std::string compile(const ScratchDir &dir, const std::string &name, const std::string &source,
                    const std::string &options) {
  const char *bin = std::getenv("ORV_BIN");
  if (!bin) return "";
  std::string c = dir.file(name + ".c"), s = dir.file(name + ".s"), o = dir.file(name + ".o");
  objlib_test::write_file(c, source);
  std::string cmd = std::string(bin) + "/morvin -quiet " + options + " " + c + " -o " + s + " && " + bin +
                    "/kettrim -o " + o + " " + s;
  if (std::system(cmd.c_str()) != 0) return "";
  return o;
}

// Pairs of a name and a C source. The name becomes the file name and the label in failure traces,
// so it should stay unique and fit for a file name.
const char *const programs[][2] = {
    {"plain", "int g;\nstatic int s = 3;\nint f(int x) { return x + g + s; }\n"},
    {"types",
     "struct pt { int x; unsigned b : 3; struct pt *next; } gp;\n"
     "enum col { A, B, C };\ntypedef int (*fn)(int, ...);\n"
     "union u { int i; char c[4]; };\n"
     "int m[3][4];\nextern int open_ended[];\n"
     "int use(fn f, union u *p, enum col c) { return f(1, 2) + p->i + c + open_ended[0] + m[1][2]; }\n"},
    {"blocks",
     "int f(int a) { { int c = a; { { int d = c; a += d; } } } { } return a; }\n"
     "static int h(int a) { { struct local { int q; } l; l.q = a; return l.q; } }\n"
     "int g(int a) { lab: if (a) { a--; goto lab; } return h(a); }\n"},
    {"inline", "static inline int sq(int x) { int y = x * x; return y; }\nint f(int a) { return sq(a) + 1; }\n"},
    {"incomplete", "struct later;\nstruct later *p;\nstruct later { int z; };\nstruct never *q;\n"},
    {"inlined_twice",
     "static inline int clamp(int v, int hi) { { int c = v > hi ? hi : v; if (c < 0) return 0; return c; } }\n"
     "int f(int a, int b) { int r = clamp(a, 10); { int s = clamp(b, r); r += s; } return r; }\n"},
    {"inlined_types",
     "static inline int area(int w, int h) { struct box { int w, h; } b; enum side { L, R } s = R;\n"
     "  b.w = w; b.h = h; return b.w * b.h + s; }\nint f(int a) { return area(a, 3) + area(2, a); }\n"},
    {"nested_inline",
     "int outer(int n) { int base = n; inline int add(int k) { { int q = k; return q + base; } }\n"
     "  inline int tw(int k) { return add(k) * 2; } int (*p)(int) = add; return tw(n) + p(1); }\n"},
};

TEST(DwarfWalk, EntriesChainsReferencesAndTables) {
  if (!std::getenv("ORV_BIN")) GTEST_SKIP() << "ORV_BIN is not set";
  ScratchDir dir;
  // Optimised, the calls of inline functions are integrated: their
  // instances refer to the abstract instance.
  for (const auto &program : programs) {
    for (const char *opt : {"", " -O"}) {
      for (const char *level : {"-gdwarf", "-gdwarf1", "-gdwarf3"}) {
        SCOPED_TRACE(std::string(program[0]) + " " + level + opt);
        // The three levels share file names and overwrite each other's output, so each object is
        // loaded and checked before the next compile.
        std::string object = compile(dir, std::string(program[0]) + (*opt ? "_O" : ""), program[1],
                                     std::string(level) + opt);
        ASSERT_FALSE(object.empty()) << "morvin or kettrim failed";
        Walker w(object);
        ASSERT_TRUE(w.load());
        w.check_debug();
        if (std::strcmp(level, "-gdwarf1") != 0) {
          w.check_lines();
          w.check_pubnames();
          EXPECT_GT(w.pubnames_, 0);
        } else {
          // This level is expected to have no line table. The count is meaningful because
          // check_lines has not run on this Walker: its sections_[".line"] would itself create the
          // key.
          EXPECT_EQ(w.sections_.count(".line"), 0u);
        }
      }
    }
  }
}

}  // namespace
