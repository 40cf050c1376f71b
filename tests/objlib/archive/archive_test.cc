// Archives: written by the library and read by llvm-ar and llvm-nm, made by
// llvm-ar and read by the library, the name forms and index forms of the
// reader, and damaged archives.
#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objlib/archive/archive.h"
#include "objlib/file/internal.h"
#include "objlib/file/target_slots.h"
#include "tests/objlib/test_support.h"

namespace {

using namespace objlib;
using objlib_test::have_tool;
using objlib_test::lines;
using objlib_test::read_file;
using objlib_test::run;
using objlib_test::ScratchDir;
using objlib_test::write_file;

// A 60-byte member header with the given name field and size.
std::string header(const std::string &name, size_t size) {
  std::string h(60, ' ');
  h.replace(0, name.size(), name);
  std::string digits = std::to_string(size);
  h.replace(16, 1, "0");
  h.replace(28, 1, "0");
  h.replace(34, 1, "0");
  h.replace(40, 3, "644");
  h.replace(48, digits.size(), digits);
  h[58] = '`';
  h[59] = '\n';
  return h;
}

std::string member(const std::string &name, const std::string &contents) {
  std::string m = header(name, contents.size()) + contents;
  if (contents.size() & 1) m += '\n';
  return m;
}

std::string be32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string le32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// An archive opened for reading, with its members in order.
struct OpenArchive {
  zel *file = nullptr;
  bool recognized = false;
  explicit OpenArchive(const std::string &path) {
    file = zel_open_for_reading(path.c_str(), nullptr);
    if (file != nullptr) recognized = zel_recognize_format(file, ZEL_ARCHIVE);
  }
  ~OpenArchive() {
    if (file != nullptr) zel_close_file(file);
  }
  // Member names up to the end or the first failure; *code gets the error
  // code that ended the walk.
  std::vector<std::string> names(zel_error_code *code = nullptr) {
    std::vector<std::string> result;
    zel *previous = nullptr;
    for (;;) {
      zel *m = zel_open_next_member(file, previous);
      if (m == nullptr) break;
      result.push_back(m->filename);
      previous = m;
    }
    if (code != nullptr) *code = zel_get_error_code();
    return result;
  }
};

// Assembles a one-line source defining the given global symbols.
void assemble(const ScratchDir &dir, const std::string &name, const std::vector<std::string> &globals,
              const std::string &extra = "") {
  std::string source;
  for (const std::string &g : globals) source += ".globl " + g + "\n" + g + ": .long 1\n";
  source += extra;
  write_file(dir.file(name + ".s"), source);
  int status;
  run("llvm-mc -triple=i386-unknown-elf -filetype=obj " + dir.file(name + ".s") + " -o " + dir.file(name), &status);
  ASSERT_EQ(status, 0);
}

// Writes an archive of the named files of DIR through the library.
bool write_archive(const ScratchDir &dir, const std::string &archive, const std::vector<std::string> &files,
                   const char *target, bool index, bool traditional = false) {
  zel *out = zel_open_for_writing(dir.file(archive).c_str(), target);
  if (out == nullptr || !zel_set_file_format(out, ZEL_ARCHIVE)) return false;
  if (traditional) out->file_flags |= ZEL_TRADITIONAL_FORMAT;
  zel **link = &out->first_member;
  std::vector<std::string> paths;
  for (const std::string &f : files) paths.push_back(dir.file(f));
  for (const std::string &p : paths) {
    zel *m = zel_open_for_reading(strdup(p.c_str()), nullptr);
    if (m == nullptr) return false;
    *link = m;
    link = &m->next_member;
  }
  zel_set_archive_first_member(out, out->first_member);
  out->has_index = index;
  return zel_close_file(out);
}

bool have_peers() { return have_tool("llvm-mc") && have_tool("llvm-ar") && have_tool("llvm-nm"); }

TEST(ArchiveWrite, PeersReadMembersBytesAndIndex) {
  if (!have_peers()) GTEST_SKIP() << "llvm-mc, llvm-ar or llvm-nm not found";
  ScratchDir dir;
  assemble(dir, "a.o", {"alpha"});
  assemble(dir, "exactly14chr.o", {"beta", "gamma"});
  assemble(dir, "a_longer_member_name.o", {"delta", "beta"});
  write_file(dir.file("odd.txt"), "abc");
  std::vector<std::string> files = {"a.o", "exactly14chr.o", "odd.txt", "a_longer_member_name.o"};
  ASSERT_TRUE(write_archive(dir, "lib.a", files, "elf32-i386", true)) << zel_error_text(zel_get_error_code());

  EXPECT_EQ(lines(run("llvm-ar t " + dir.file("lib.a"))), files);
  std::vector<std::string> map = lines(run("llvm-nm --print-armap " + dir.file("lib.a") + " 2>&1"));
  std::vector<std::string> index(map.begin() + 1, map.begin() + 6);
  EXPECT_EQ(index, (std::vector<std::string>{"alpha in a.o", "beta in exactly14chr.o", "gamma in exactly14chr.o",
                                             "delta in a_longer_member_name.o", "beta in a_longer_member_name.o"}));
  ASSERT_EQ(0, std::system(("mkdir " + dir.file("x") + " && cd " + dir.file("x") + " && llvm-ar x ../lib.a").c_str()));
  for (const std::string &f : files) EXPECT_EQ(read_file(dir.file("x/" + f)), read_file(dir.file(f))) << f;

  // The layout itself: a 14-character name ends with the pad '/', a longer
  // one goes into "//" with "/\n" and its header refers to it by offset.
  std::string bytes = read_file(dir.file("lib.a"));
  EXPECT_NE(bytes.find("exactly14chr.o/ "), std::string::npos);
  EXPECT_NE(bytes.find("a_longer_member_name.o/\n"), std::string::npos);
  EXPECT_NE(bytes.find("/0              "), std::string::npos);
  size_t odd_header = bytes.find("odd.txt/        ");
  ASSERT_NE(odd_header, std::string::npos);
  EXPECT_EQ(odd_header % 2, 0u);
  EXPECT_EQ(bytes.substr(odd_header + 60, 4), "abc\n") << "odd contents are padded";
}

TEST(ArchiveWrite, NoIndexWithoutObjectsAndTraditionalNamesAreCut) {
  if (!have_peers()) GTEST_SKIP() << "llvm-mc, llvm-ar or llvm-nm not found";
  ScratchDir dir;
  write_file(dir.file("notes_for_the_archive.txt"), "hello\n");
  ASSERT_TRUE(write_archive(dir, "text.a", {"notes_for_the_archive.txt"}, "elf32-i386", true));
  std::string bytes = read_file(dir.file("text.a"));
  EXPECT_EQ(bytes.substr(8, 2), "//") << "no index member without objects";

  assemble(dir, "a_longer_member_name.o", {"alpha"});
  ASSERT_TRUE(write_archive(dir, "cut.a", {"a_longer_member_name.o"}, "elf32-i386", true, true));
  EXPECT_EQ(lines(run("llvm-ar t " + dir.file("cut.a"))), std::vector<std::string>{"a_longer_membe"});
  EXPECT_EQ(read_file(dir.file("cut.a")).find("//"), std::string::npos);
}

TEST(ArchiveWrite, SymdefIndexAndPlainLongNames) {
  if (!have_peers()) GTEST_SKIP() << "llvm-mc, llvm-ar or llvm-nm not found";
  ScratchDir dir;
  assemble(dir, "fifteen_chars.o", {"alpha"});  // 15 characters fit in the header
  assemble(dir, "sixteen_chars_.o", {"beta"});  // 16 characters do not
  ASSERT_TRUE(write_archive(dir, "dov.a", {"fifteen_chars.o", "sixteen_chars_.o"}, "a.out-dov", true))
      << zel_error_text(zel_get_error_code());
  std::string bytes = read_file(dir.file("dov.a"));
  EXPECT_EQ(bytes.substr(8, 16), "__.SYMDEF       ");
  EXPECT_NE(bytes.find("ARFILENAMES/    "), std::string::npos);
  EXPECT_NE(bytes.find("sixteen_chars_.o\n"), std::string::npos);
  // The character after a name, and the first of a long-name reference, come
  // from the member's own target: these members are ELF objects.
  EXPECT_NE(bytes.find("fifteen_chars.o/"), std::string::npos);

  OpenArchive ar(dir.file("dov.a"));
  ASSERT_TRUE(ar.recognized) << zel_error_text(zel_get_error_code());
  std::vector<std::string> names;
  zel_armap_entry *entry;
  for (long i = zel_archive_map_next(ar.file, -1, &entry); i >= 0; i = zel_archive_map_next(ar.file, i, &entry)) {
    zel *m = zel_get_elt_at_index(ar.file, i);
    ASSERT_NE(m, nullptr);
    names.push_back(std::string(entry->name) + " in " + m->filename);
  }
  // The first member is an ELF object, so the archive reads as elf32-i386,
  // whose plain names hold at most 14 characters.
  EXPECT_EQ(ar.file->target, &zel_target_elf32_i386);
  EXPECT_EQ(names, (std::vector<std::string>{"alpha in fifteen_chars.", "beta in sixteen_chars_.o"}));
}

// The names of the symbols FILE's symbol table reads, in order.
std::vector<std::string> symbol_names(zel *file) {
  std::vector<zel_symbol *> symbols(static_cast<size_t>(file->target->symtab_bound(file)) / sizeof(zel_symbol *));
  long n = file->target->read_symtab(file, symbols.data());
  std::vector<std::string> names;
  for (long i = 0; i < n; i++) names.push_back(symbols[i]->name);
  return names;
}

TEST(ArchiveWrite, KeptStatusMakesTheHeaderAndUnreadMembersStayUnread) {
  if (!have_peers()) GTEST_SKIP() << "llvm-mc, llvm-ar or llvm-nm not found";
  ScratchDir dir;
  assemble(dir, "a.o", {"alpha"});
  assemble(dir, "b.o", {"beta", "gamma"});
  struct utimbuf opened = {1234567890, 1234567890}, later = {1000000000, 1000000000};
  ASSERT_EQ(utime(dir.file("b.o").c_str(), &opened), 0);
  std::string a_path = dir.file("a.o"), b_path = dir.file("b.o");
  zel *a = zel_open_for_reading(a_path.c_str(), nullptr);
  mode_t other_type;
  zel *b = zel_open_ordinary_for_reading(b_path.c_str(), nullptr, &other_type);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // a is read before the archive is written; b's status is kept from its
  // open, and its file's date changes afterwards.
  ASSERT_TRUE(zel_recognize_format(a, ZEL_OBJECT));
  ASSERT_NE(b->kept_status, nullptr);
  ASSERT_EQ(utime(b_path.c_str(), &later), 0);

  zel *out = zel_open_for_writing(dir.file("lib.a").c_str(), "elf32-i386");
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(zel_set_file_format(out, ZEL_ARCHIVE));
  a->next_member = b;
  b->next_member = nullptr;
  zel_set_archive_first_member(out, a);
  out->has_index = true;
  ASSERT_TRUE(zel_close_file(out)) << zel_error_text(zel_get_error_code());

  std::vector<std::string> map = lines(run("llvm-nm --print-armap " + dir.file("lib.a") + " 2>&1"));
  ASSERT_GE(map.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(map.begin() + 1, map.begin() + 4),
            (std::vector<std::string>{"alpha in a.o", "beta in b.o", "gamma in b.o"}));
  std::string bytes = read_file(dir.file("lib.a"));
  size_t b_header = bytes.find("b.o/            ");
  ASSERT_NE(b_header, std::string::npos);
  EXPECT_EQ(bytes.substr(b_header + 16, 12), "1234567890  ") << "the date the file had when opened";

  // What was read before stays; b was read only for the index and is given
  // back unread, to be read again like any file.
  EXPECT_EQ(a->kind, ZEL_OBJECT);
  EXPECT_NE(a->sections, nullptr);
  EXPECT_EQ(b->kind, ZEL_UNKNOWN);
  EXPECT_EQ(b->sections, nullptr);
  EXPECT_EQ(b->section_count, 0u);
  EXPECT_EQ(b->private_data, nullptr);
  ASSERT_TRUE(zel_recognize_format(b, ZEL_OBJECT));
  EXPECT_EQ(symbol_names(b), (std::vector<std::string>{"beta", "gamma"}));
  EXPECT_TRUE(zel_close_file(a));
  EXPECT_TRUE(zel_close_file(b));
}

TEST(ArchiveRead, LlvmArArchiveWithIndexAndNameRules) {
  if (!have_peers()) GTEST_SKIP() << "llvm-mc, llvm-ar or llvm-nm not found";
  ScratchDir dir;
  assemble(dir, "a.o", {"alpha"});
  assemble(dir, "abcdefghijklm.o", {"beta"});
  assemble(dir, "a_longer_member_name.o", {"gamma", "delta"});
  write_file(dir.file("odd.txt"), "abc");
  int status;
  run("cd " + dir.path() + " && llvm-ar rcs lib.a a.o abcdefghijklm.o odd.txt a_longer_member_name.o", &status);
  ASSERT_EQ(status, 0);

  OpenArchive ar(dir.file("lib.a"));
  ASSERT_TRUE(ar.recognized) << zel_error_text(zel_get_error_code());
  EXPECT_TRUE(ar.file->has_index);
  zel_error_code end;
  // llvm-ar stores "abcdefghijklm.o/": with 14 characters the name holds no
  // '/', so the plain-name rule keeps its first 14 characters.
  EXPECT_EQ(ar.names(&end),
            (std::vector<std::string>{"a.o", "abcdefghijklm.", "odd.txt", "a_longer_member_name.o"}));
  EXPECT_EQ(end, ZEL_ERROR_NO_MORE_ARCHIVED_FILES);

  std::vector<std::string> index;
  zel_armap_entry *entry;
  for (long i = zel_archive_map_next(ar.file, -1, &entry); i >= 0; i = zel_archive_map_next(ar.file, i, &entry))
    index.push_back(std::string(entry->name) + " in " + zel_get_elt_at_index(ar.file, i)->filename);
  EXPECT_EQ(index, (std::vector<std::string>{"alpha in a.o", "beta in abcdefghijklm.", "gamma in a_longer_member_name.o",
                                             "delta in a_longer_member_name.o"}));

  zel *odd = zel_member_at_position(ar.file, zel_get_elt_at_index(ar.file, 0)->origin - 60);
  struct stat st;
  ASSERT_EQ(odd->target->member_stat(odd, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(zel_get_elt_at_index(ar.file, 0), odd) << "members are made once per header position";
}

TEST(ArchiveRead, NameFormsAndIndexForms) {
  ScratchDir dir;
  // Long-name table with a backslash, a reference " 12" (blank, digits), an
  // embedded name, and a member whose odd size is padded.
  std::string table = "first_long_name\\x/\nsecond_one.o/\n";
  std::string bytes = "!<arch>\n" + member("//", table) + member("/0", "A") + member(" 19", "BB") +
                      member("#1/20", std::string("embedded_name_20_chx") + "CCC") + member("plain.o/", "D");
  write_file(dir.file("names.a"), bytes);
  OpenArchive ar(dir.file("names.a"));
  ASSERT_TRUE(ar.recognized) << zel_error_text(zel_get_error_code());
  EXPECT_EQ(ar.names(), (std::vector<std::string>{"first_long_name/x", "second_one.o", "embedded_name_20_chx", "plain.o"}));
  zel *embedded = zel_open_next_member(ar.file, zel_open_next_member(ar.file, zel_open_next_member(ar.file, nullptr)));
  EXPECT_EQ(embedded->member_data->parsed_size, 3u);

  // Without a table the same " 19" field is a plain name (empty here).
  write_file(dir.file("plain.a"), "!<arch>\n" + member(" 19", "BB"));
  OpenArchive plain(dir.file("plain.a"));
  ASSERT_TRUE(plain.recognized);
  EXPECT_EQ(plain.names(), std::vector<std::string>{""});

  // A "/" index whose big-endian count would leave a huge string area is
  // read little-endian.
  std::string strings = std::string("sym_one") + '\0';
  uint32_t first = 8 + 60 + 12;
  std::string little = le32(1) + le32(first) + strings;
  write_file(dir.file("le.a"), "!<arch>\n" + member("/", little) + member("m.txt/", "xy"));
  OpenArchive le(dir.file("le.a"));
  ASSERT_TRUE(le.recognized) << zel_error_text(zel_get_error_code());
  zel_armap_entry *entry;
  ASSERT_EQ(zel_archive_map_next(le.file, -1, &entry), 0);
  EXPECT_STREQ(entry->name, "sym_one");
  EXPECT_EQ(entry->position, static_cast<zel_file_ptr>(first));
  EXPECT_EQ(zel_archive_map_next(le.file, 0, &entry), -1);

  // Map iteration of an archive without an index fails at once.
  EXPECT_EQ(zel_archive_map_next(plain.file, -1, &entry), -1);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_INVALID_OPERATION);
}

TEST(ArchiveRead, DamagedArchivesGiveErrors) {
  ScratchDir dir;
  struct Case {
    const char *what;
    std::string bytes;
    bool recognized;          // whether recognition still succeeds
    zel_error_code walk_end;  // how the member walk ends when it does
  };
  std::string strings = std::string("s") + '\0';
  const Case cases[] = {
      {"magic only", "!<arch>\n", true, ZEL_ERROR_NO_MORE_ARCHIVED_FILES},
      {"truncated header", "!<arch>\n" + header("a.o/", 4).substr(0, 30), true, ZEL_ERROR_NO_MORE_ARCHIVED_FILES},
      {"bad terminator", "!<arch>\n" + header("a.o/", 2).substr(0, 58) + "xx" + "ab", true,
       ZEL_ERROR_MALFORMED_ARCHIVE},
      {"size past the end", "!<arch>\n" + header("a.o/", 1000) + "short", true, ZEL_ERROR_MALFORMED_ARCHIVE},
      {"negative size", "!<arch>\n" + header("a.o/", 0).replace(48, 2, "-5"), true, ZEL_ERROR_MALFORMED_ARCHIVE},
      {"long-name offset outside the table", "!<arch>\n" + member("//", "name.o/\n") + member("/50", "x"), true,
       ZEL_ERROR_MALFORMED_ARCHIVE},
      {"embedded name longer than the member", "!<arch>\n" + member("#1/90", "abc"), true,
       ZEL_ERROR_MALFORMED_ARCHIVE},
      {"index pointing nowhere", "!<arch>\n" + member("/", be32(1) + be32(99999) + strings), false,
       ZEL_ERROR_NONE},
      {"index with more entries than names", "!<arch>\n" + member("/", be32(2) + be32(8) + be32(8) + strings),
       false, ZEL_ERROR_NONE},
      {"short symdef index", "!<arch>\n" + member("__.SYMDEF", "ab"), false, ZEL_ERROR_NONE},
      {"symdef name offset outside its strings",
       "!<arch>\n" + member("__.SYMDEF", le32(8) + le32(500) + le32(8) + le32(2) + strings), false,
       ZEL_ERROR_NONE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    write_file(dir.file("bad.a"), c.bytes);
    OpenArchive ar(dir.file("bad.a"));
    ASSERT_NE(ar.file, nullptr);
    EXPECT_EQ(ar.recognized, c.recognized);
    if (!ar.recognized) continue;
    zel_error_code end;
    EXPECT_TRUE(ar.names(&end).empty());
    EXPECT_EQ(end, c.walk_end);
  }
}

TEST(ArchiveRead, MembersAreNotOpenedForWriting) {
  ScratchDir dir;
  zel *out = zel_open_for_writing(dir.file("w.a").c_str(), "elf32-i386");
  ASSERT_TRUE(zel_set_file_format(out, ZEL_ARCHIVE));
  EXPECT_EQ(zel_open_next_member(out, nullptr), nullptr);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_INVALID_OPERATION);
  EXPECT_TRUE(zel_close_file(out));
  EXPECT_EQ(read_file(dir.file("w.a")), "!<arch>\n");
}

}  // namespace

namespace {

// An a.out-dov archive "dov.a" with an index, holding a.o (defining
// alpha), open for writing and ready to be written.
zel *dov_archive_to_write(ScratchDir &dir) {
  assemble(dir, "a.o", {"alpha"});
  zel *out = zel_open_for_writing(strdup(dir.file("dov.a").c_str()), "a.out-dov");
  if (out == nullptr || !zel_set_file_format(out, ZEL_ARCHIVE)) return nullptr;
  out->first_member = zel_open_for_reading(strdup(dir.file("a.o").c_str()), nullptr);
  out->has_index = true;
  return out;
}

TEST(ArchiveWrite, SymdefDateIsRewrittenWhenTheFileIsNewer) {
  if (!have_peers()) GTEST_SKIP() << "llvm-mc, llvm-ar or llvm-nm not found";
  ScratchDir dir;
  zel *out = dov_archive_to_write(dir);
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(zel_write_archive(out));
  zel_archive_info *info = zel_archive_data(out);
  EXPECT_EQ(info->index_date_position, 24);

  // A file newer than the date in the index header gets the date rewritten
  // (the writer then checks again); one that is not newer is left alone.
  info->index_timestamp = 1;
  EXPECT_FALSE(zel_update_index_timestamp(out));
  EXPECT_GT(info->index_timestamp, 1);
  EXPECT_TRUE(zel_update_index_timestamp(out));
  zel_file_flush(out);
  std::string date = read_file(dir.file("dov.a")).substr(24, 12);
  EXPECT_EQ(std::stol(date), info->index_timestamp);
  EXPECT_TRUE(zel_close_file(out));
}

// An archive read (through its blocks), then opened for update to have its
// index date rewritten in place, as the index toucher does: the date lands
// at its place, every other byte stays, and the members read as before.
TEST(ArchiveWrite, SymdefDateRewrittenInAnArchiveBeingRead) {
  if (!have_peers()) GTEST_SKIP() << "llvm-mc, llvm-ar or llvm-nm not found";
  ScratchDir dir;
  zel *out = dov_archive_to_write(dir);
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(zel_close_file(out));
  std::string before = read_file(dir.file("dov.a"));

  zel *archive = zel_open_for_reading(strdup(dir.file("dov.a").c_str()), nullptr);
  ASSERT_TRUE(zel_recognize_format(archive, ZEL_ARCHIVE));
  ASSERT_TRUE(archive->has_index);
  zel *member = zel_open_next_member(archive, nullptr);
  ASSERT_NE(member, nullptr);
  EXPECT_STREQ(member->filename, "a.o");
  zel_cache_close(archive);
  archive->direction = ZEL_BOTH_DIRECTION;
  archive->opened_once = true;
  zel_archive_info *info = zel_archive_data(archive);
  info->index_timestamp = 1;
  EXPECT_FALSE(zel_update_index_timestamp(archive));
  zel_cache_close(archive);
  archive->direction = ZEL_READ_DIRECTION;
  std::string after = read_file(dir.file("dov.a"));
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(std::stol(after.substr(24, 12)), info->index_timestamp);
  EXPECT_EQ(after.substr(0, 24), before.substr(0, 24));
  EXPECT_EQ(after.substr(36), before.substr(36));
  char magic[4];
  ASSERT_EQ(zel_file_seek(member, 0, SEEK_SET), 0);
  ASSERT_EQ(zel_file_read(magic, 1, 4, member), 4u);
  EXPECT_EQ(std::string(magic, 4), read_file(dir.file("a.o")).substr(0, 4));
  EXPECT_TRUE(zel_close_file(archive));
}

}  // namespace

namespace {

TEST(CoreQueries, OfFilesThatAreNoCoreFiles) {
  if (!have_tool("llvm-mc")) GTEST_SKIP() << "llvm-mc not found";
  ScratchDir dir;
  assemble(dir, "a.o", {"alpha"});
  zel *object = zel_open_for_reading(strdup(dir.file("a.o").c_str()), nullptr);
  ASSERT_TRUE(zel_recognize_format(object, ZEL_OBJECT));
  EXPECT_EQ(zel_core_failing_command(object), nullptr);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_INVALID_OPERATION);
  EXPECT_EQ(zel_core_failing_signal(object), 0);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_INVALID_OPERATION);
  EXPECT_FALSE(zel_core_matches_executable(object, object));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_WRONG_FORMAT);
  zel_close_file(object);
}

}  // namespace

namespace {

TEST(ArchiveWrite, MembersCopiedFromAnotherArchiveKeepTheirNames) {
  if (!have_peers()) GTEST_SKIP() << "llvm-mc, llvm-ar or llvm-nm not found";
  ScratchDir dir;
  assemble(dir, "a.o", {"alpha"});
  assemble(dir, "a_longer_member_name.o", {"beta"});
  int status;
  run("cd " + dir.path() + " && llvm-ar rcs old.a a.o a_longer_member_name.o", &status);
  ASSERT_EQ(status, 0);
  OpenArchive old(dir.file("old.a"));
  ASSERT_TRUE(old.recognized);

  zel *out = zel_open_for_writing(strdup(dir.file("new.a").c_str()), "elf32-i386");
  ASSERT_TRUE(zel_set_file_format(out, ZEL_ARCHIVE));
  zel **link = &out->first_member;
  for (zel *m = zel_open_next_member(old.file, nullptr); m != nullptr; m = zel_open_next_member(old.file, m)) {
    *link = m;
    link = &m->next_member;
  }
  out->has_index = true;
  ASSERT_TRUE(zel_close_file(out)) << zel_error_text(zel_get_error_code());
  EXPECT_EQ(lines(run("llvm-ar t " + dir.file("new.a"))), (std::vector<std::string>{"a.o", "a_longer_member_name.o"}));
  std::vector<std::string> map = lines(run("llvm-nm --print-armap " + dir.file("new.a")));
  EXPECT_EQ(map[1], "alpha in a.o");
  EXPECT_EQ(map[2], "beta in a_longer_member_name.o");
  ASSERT_EQ(0, std::system(("mkdir " + dir.file("x") + " && cd " + dir.file("x") + " && llvm-ar x ../new.a").c_str()));
  EXPECT_EQ(read_file(dir.file("x/a_longer_member_name.o")), read_file(dir.file("a_longer_member_name.o")));
}

}  // namespace
