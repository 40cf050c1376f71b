// The library's records and tables: error messages, target selection and
// format detection, the host-file cache, sections, symbols, architectures,
// hash and string tables, and the tool support routines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "objlib/file/internal.h"
#include "objlib/link/link.h"
#include "objlib/objlib.h"
#include "tests/objlib/test_support.h"

using namespace objlib;
using objlib_test::ScratchDir;

namespace {

// Closes a record that has nothing to write.
void discard(zel *file) {
  // Setting the direction to reading first means the close has no output to finish. Bare records
  // from zel_new_file_record and outputs that were given no format are both released this way.
  file->direction = ZEL_READ_DIRECTION;
  zel_close_file(file);
}

// Code 18 is the text for bad codes itself, and values outside the table, here 19 and -1, fall
// back to it, so a stray integer still gives a printable string instead of a null pointer.
TEST(Errors, MessageTable) {
  const struct {
    int code;
    const char *text;
  } cases[] = {
      {0, "No error"},
      {2, "Invalid zel target"},
      {3, "File in wrong format"},
      {7, "Archive has no index; run tidwell to add one"},
      {10, "File format not recognized"},
      {11, "File format is ambiguous"},
      {14, "Symbol needs debug section which does not exist"},
      {17, "File too big"},
      {18, "#<Invalid error code>"},
      {19, "#<Invalid error code>"},
      {-1, "#<Invalid error code>"},
  };
  for (const auto &c : cases) EXPECT_STREQ(zel_error_text(c.code), c.text) << c.code;
  // For ZEL_ERROR_SYSTEM_CALL the text comes from errno at the moment of the call, not from the
  // table, so errno is set directly before it. A library call in between could change errno and
  // with it the message.
  errno = ENOENT;
  EXPECT_STREQ(zel_error_text(ZEL_ERROR_SYSTEM_CALL), strerror(ENOENT));
}

// A failed library assertion prints a line and returns, which is why two can be reported in a row
// here. The program name stays set between calls and falls to "ZEL" when none was given; it is
// cleared at the end because later tests run in the same process.
TEST(Errors, AssertionMessageCarriesProgramName) {
  testing::internal::CaptureStderr();
  zel_assertion_failed("elf", 12);
  zel_set_error_program_name("kettrim");
  zel_assertion_failed("cache", 7);
  zel_set_error_program_name(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ZEL: zel assertion fail elf:12\nkettrim: zel assertion fail cache:7\n");
}

TEST(ByteOrder, Routines) {
  // The first and last bytes have their top bit set, so sign handling shows in both byte orders:
  // 80 01 read big-endian is 0x8001 = 32769, and as a signed value 32769 - 65536 = -32767. Read
  // little-endian, the four bytes give 0xff020180, which is negative when signed.
  uint8_t b[4] = {0x80, 0x01, 0x02, 0xff};
  EXPECT_EQ(zel_get_be16(b), 0x8001u);
  EXPECT_EQ(zel_get_le16(b), 0x0180u);
  EXPECT_EQ(zel_get_signed_be16(b), -32767);
  EXPECT_EQ(zel_get_le32(b), 0xff020180u);
  EXPECT_EQ(zel_get_signed_le32(b), static_cast<int32_t>(0xff020180u));
  zel_put_be32(0x11223344, b);
  EXPECT_EQ(b[0], 0x11);
  // Overwrites just the first two of the four bytes stored by the big-endian put, low byte first:
  // cd ab 33 44.
  zel_put_le16(0xabcd, b);
  EXPECT_EQ(zel_get_le16(b), 0xabcdu);
  // The 32-bit ELF target has no working 64-bit read: its slot reports an assertion failure and
  // returns 0 without ending the program. The capture has to start before the call, or the message
  // would go to the real stderr.
  testing::internal::CaptureStderr();
  EXPECT_EQ(zel_target_elf32_i386.data_get64(b), 0u);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("zel assertion fail libzel:"),
            std::string::npos);
}

TEST(Misc, CeilLog2AndLocalLabels) {
  // The result is the smallest n with 2^n >= v: 3 gives 2, 4 gives 2 and 5 gives 3. Both 0 and 1
  // give 0. For 0xffffffff it is 32, one more than the highest bit number, so shifting a 32-bit
  // value by the result is not valid there.
  const unsigned expected[] = {0, 0, 1, 2, 2, 3};
  for (unsigned v = 0; v < 6; v++) EXPECT_EQ(zel_ceil_log2(v), expected[v]) << v;
  EXPECT_EQ(zel_ceil_log2(0xffffffffu), 32u);
  // zel_find_target also stores the target it finds in the record, and the label rule is taken
  // from there. The same record is therefore switched from ELF, where ".L1" is local and "L1" is
  // not, to a.out-dov, where "L1" is local.
  zel *elf = zel_new_file_record();
  ASSERT_NE(zel_find_target("elf32-i386", elf), nullptr);
  zel_symbol dot{nullptr, ".L1", 0, 0, nullptr, 0}, ell{nullptr, "L1", 0, 0, nullptr, 0};
  EXPECT_TRUE(zel_is_local_label_default(elf, &dot));
  EXPECT_FALSE(zel_is_local_label_default(elf, &ell));
  ASSERT_NE(zel_find_target("a.out-dov", elf), nullptr);
  EXPECT_TRUE(zel_is_local_label_default(elf, &ell));
  discard(elf);
}

TEST(Targets, ListAndSelection) {
  const char **names = zel_target_name_list();
  // The a.out-dov name is left out of this array and compared by itself, so from index 2 on
  // names[i] pairs with expected[i - 1], ending with names[7] and expected[6]. The list closes
  // with a null pointer at index 8, and the array is the caller's to free.
  const char *expected[] = {"elf32-i386", "srec", "symbolsrec", "tekhex", "binary", "ihex",
                            "trad-core"};
  ASSERT_NE(names, nullptr);
  EXPECT_STREQ(names[0], "elf32-i386");
  EXPECT_STREQ(names[1], "a.out-dov");
  for (int i = 2; i < 8; i++) EXPECT_STREQ(names[i], expected[i - 1]);
  EXPECT_EQ(names[8], nullptr);
  free(names);

  // The variable is removed before and after because the environment is shared by the whole
  // process. Unset and "default" both choose the default target and mark it as defaulted; a real
  // name such as "srec" counts as a choice and clears the mark.
  unsetenv("ORVTARGET");
  zel *file = zel_new_file_record();
  EXPECT_EQ(zel_find_target(nullptr, file), &zel_target_elf32_i386);
  EXPECT_TRUE(file->target_defaulted);
  setenv("ORVTARGET", "default", 1);
  EXPECT_EQ(zel_find_target(nullptr, file), &zel_target_elf32_i386);
  EXPECT_TRUE(file->target_defaulted);
  setenv("ORVTARGET", "srec", 1);
  EXPECT_EQ(zel_find_target(nullptr, file), &zel_target_srec);
  EXPECT_FALSE(file->target_defaulted);
  unsetenv("ORVTARGET");
  EXPECT_EQ(zel_find_target("elf32-little", file), nullptr);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_INVALID_TARGET);
  discard(file);

  // Both the path and the target are bad here, yet the error is about the target, so a target
  // problem takes precedence over a failing open. With no target named, the next open reports the
  // system call error.
  EXPECT_EQ(zel_open_for_reading("/nonexistent", "no-such-target"), nullptr);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_INVALID_TARGET);
  EXPECT_EQ(zel_open_for_reading("/nonexistent/file", nullptr), nullptr);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_SYSTEM_CALL);
}

// A small object written through the library, for detection tests.
std::string write_object(const ScratchDir &dir) {
  std::string path = dir.file("tiny.o");
  zel *f = zel_open_for_writing(path.c_str(), nullptr);
  EXPECT_NE(f, nullptr);
  // The steps build on each other: the format comes before the architecture and sections, and the
  // section needs its SEC_HAS_CONTENTS flag and its size before contents are accepted. With size
  // 1, the one byte at offset 0 just fits.
  EXPECT_TRUE(zel_set_file_format(f, ZEL_OBJECT));
  f->target->set_architecture(f, ZEL_ARCH_I386, 0);
  zel_section *text = zel_make_section(f, ".text");
  zel_set_section_flags(f, text, SEC_ALLOC | SEC_LOAD | SEC_CODE | SEC_READONLY | SEC_HAS_CONTENTS);
  zel_set_section_size(f, text, 1);
  const uint8_t ret = 0xc3;
  EXPECT_TRUE(zel_set_section_contents(f, text, &ret, 0, 1));
  // The close completes the object, so the path is returned after it and callers can open a
  // finished file.
  EXPECT_TRUE(zel_close_file(f));
  return path;
}

TEST(Detection, DefaultTargetWinsAndRawFilesAreNotRecognized) {
  ScratchDir dir;
  std::string object = write_object(dir);
  unsetenv("ORVTARGET");

  zel *file = zel_open_for_reading(object.c_str(), nullptr);
  ASSERT_NE(file, nullptr);
  const char **matches = nullptr;
  // Asking for the wrong kind must leave the record as it was: the kind stays unknown and the
  // match list stays null. That is what lets the next call, on the same open file, recognize it as
  // an object.
  EXPECT_FALSE(zel_recognize_format_list(file, ZEL_ARCHIVE, &matches));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_NOT_RECOGNIZED);
  EXPECT_EQ(matches, nullptr);
  EXPECT_EQ(file->kind, ZEL_UNKNOWN);
  EXPECT_TRUE(zel_recognize_format_list(file, ZEL_OBJECT, &matches));
  EXPECT_EQ(file->target, &zel_target_elf32_i386);
  EXPECT_TRUE(zel_recognize_format(file, ZEL_OBJECT));    // already known
  EXPECT_FALSE(zel_recognize_format(file, ZEL_ARCHIVE));  // and fixed
  zel_close_file(file);

  // A target named by ORVTARGET that refuses the file leaves the whole list.
  setenv("ORVTARGET", "srec", 1);
  file = zel_open_for_reading(object.c_str(), nullptr);
  EXPECT_TRUE(zel_recognize_format(file, ZEL_OBJECT));
  EXPECT_EQ(file->target, &zel_target_elf32_i386);
  zel_close_file(file);
  unsetenv("ORVTARGET");

  std::string raw = dir.file("raw.bin");
  objlib_test::write_file(raw, "just some bytes, not an object");
  file = zel_open_for_reading(raw.c_str(), nullptr);
  EXPECT_FALSE(zel_recognize_format(file, ZEL_OBJECT));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_NOT_RECOGNIZED);
  // Targets are tried one after another on the record, so a failed detection has to put the
  // original one back instead of leaving whichever was tried last.
  EXPECT_EQ(file->target, &zel_target_elf32_i386);
  zel_close_file(file);

  // Detection needs a file opened for reading and a valid kind.
  zel *output = zel_open_for_writing(dir.file("out.o").c_str(), nullptr);
  EXPECT_FALSE(zel_recognize_format(output, ZEL_OBJECT));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_INVALID_OPERATION);
  // The value 4 is outside the valid kinds and is refused. The output therefore still has no
  // format, and it is released through discard instead of a normal writing close.
  EXPECT_FALSE(zel_set_file_format(output, static_cast<zel_format>(4)));
  discard(output);
}

// Files larger than what is read whole at opening: their streams come and
// go through the cache.
TEST(Cache, EleventhFileClosesTheLeastRecentlyUsedOne) {
  ScratchDir dir;
  zel *files[11];
  // The vector gets its full size at once, so the strings do not move and the pointers handed to
  // the opens stay valid for the whole test, including when a stream is reopened by name.
  std::vector<std::string> names(11);
  const size_t size = 100000;
  for (int i = 0; i < 11; i++) {
    std::string path = dir.file("f" + std::to_string(i));
    // File i starts with eight copies of its own letter, then ten digits, then 'z' up to the full
    // size. The letter tells the files apart, so a reopened stream that belonged to another record
    // would be noticed.
    std::string bytes = std::string(8, static_cast<char>('a' + i)) + "0123456789";
    bytes.resize(size, 'z');
    objlib_test::write_file(path, bytes);
    names[i] = path;
    files[i] = zel_open_for_reading(names[i].c_str(), nullptr);
    ASSERT_NE(files[i], nullptr);
    // Reading two bytes gives the first file a position other than 0 before the later opens push
    // its stream out; a reopening that forgot the position would otherwise go unseen.
    if (i == 0) {
      char two[2];
      ASSERT_EQ(zel_file_read(two, 1, 2, files[0]), 2u);
    }
    EXPECT_LE(zel_cache_open_count(), ZEL_CACHE_MAX);
  }
  // The null stream shows that the cache closed the file, while the record still holds position 2.
  // Files 1 to 10 now have the open streams.
  EXPECT_EQ(files[0]->host_stream, nullptr);
  EXPECT_EQ(files[0]->position, 2);
  // Reading again reopens the file and goes on at the saved position.
  char rest[6] = {};
  // Two letters were consumed earlier, so six of the eight are left. Reopening needs a free place,
  // which the cache gets by closing files[1], by now the least recently used.
  ASSERT_EQ(zel_file_read(rest, 1, 6, files[0]), 6u);
  EXPECT_EQ(std::string(rest, 6), "aaaaaa");
  EXPECT_NE(files[0]->host_stream, nullptr);
  EXPECT_EQ(files[1]->host_stream, nullptr);
  char digits[10];
  ASSERT_EQ(zel_file_read(digits, 1, 10, files[0]), 10u);
  EXPECT_EQ(std::string(digits, 10), "0123456789");
  // Ten bytes remain while 64 are asked for. A short read delivers what is there, sets the
  // truncation error and moves the position by the bytes delivered, so it ends exactly at the file
  // size.
  ASSERT_EQ(zel_file_seek(files[0], static_cast<int32_t>(size - 10), SEEK_SET), 0);
  char past[64];
  EXPECT_EQ(zel_file_read(past, 1, sizeof past, files[0]), 10u);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_TRUNCATED);
  EXPECT_EQ(zel_file_tell(files[0]), static_cast<int32_t>(size));
  // A read of more than a block, from the middle of one.
  std::vector<char> big(size);
  // Offset 16 falls on the digit '8', since the digits occupy 8 to 17, so the data begins "89zz".
  // The read covers the remaining 99984 bytes, the last of them at index size - 17.
  ASSERT_EQ(zel_file_seek(files[1], 16, SEEK_SET), 0);
  ASSERT_EQ(zel_file_read(big.data(), 1, static_cast<zel_size>(size - 16), files[1]), size - 16);
  EXPECT_EQ(std::string(big.data(), 4), "89zz");
  EXPECT_EQ(big[size - 17], 'z');
  for (zel *f : files) zel_close_file(f);
  // The count covers the whole process, so a stream left open by this test or an earlier one would
  // show up here.
  EXPECT_EQ(zel_cache_open_count(), 0);
}

// A small file is read whole when it is opened: after the cache closed its
// stream, reading, seeking and telling go on where they were without it.
TEST(Cache, SmallFileReadWholeNeedsNoReopening) {
  ScratchDir dir;
  // Twelve files are more than the cache keeps open, so the first one loses its stream. As above,
  // the strings stay in place while their pointers are in use.
  std::vector<std::string> names(12);
  std::vector<zel *> files;
  for (int i = 0; i < 12; i++) {
    names[i] = dir.file("s" + std::to_string(i));
    objlib_test::write_file(names[i], "small" + std::to_string(i) + "0123456789");
    files.push_back(zel_open_for_reading(names[i].c_str(), nullptr));
    ASSERT_NE(files.back(), nullptr);
    if (i == 0) {
      char five[5];
      ASSERT_EQ(zel_file_read(five, 1, 5, files[0]), 5u);
    }
  }
  EXPECT_LE(zel_cache_open_count(), ZEL_CACHE_MAX);
  EXPECT_EQ(files[0]->host_stream, nullptr);
  char rest[3] = {};
  // The first file holds "small0" followed by the ten digits, 16 bytes in all. After the first
  // five, the next three are the file's own number 0 and then "01", which leaves the position at
  // 8.
  ASSERT_EQ(zel_file_read(rest, 1, 3, files[0]), 3u);
  EXPECT_EQ(std::string(rest, 3), "001");
  EXPECT_EQ(files[0]->host_stream, nullptr);
  EXPECT_EQ(zel_file_tell(files[0]), 8);
  ASSERT_EQ(zel_file_seek(files[0], -2, SEEK_CUR), 0);
  char back[2];
  ASSERT_EQ(zel_file_read(back, 1, 2, files[0]), 2u);
  EXPECT_EQ(std::string(back, 2), "01");
  // From 8, a step of -100 would land before the start. It fails like a refused system seek,
  // though no stream is open, and the position is still 8, so the read that follows gets the
  // remaining 8 of 16 bytes.
  EXPECT_NE(zel_file_seek(files[0], -100, SEEK_CUR), 0);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_SYSTEM_CALL);
  EXPECT_EQ(zel_file_tell(files[0]), 8);
  char past[32];
  EXPECT_EQ(zel_file_read(past, 1, sizeof past, files[0]), 8u);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_TRUNCATED);
  EXPECT_EQ(files[0]->host_stream, nullptr);
  for (zel *f : files) zel_close_file(f);
  EXPECT_EQ(zel_cache_open_count(), 0);
}

// The bytes of a small file, opened either way, are seen where they lie:
// a view moves the position as a read of them would, and one that runs
// past the end, one of a member, or one of a large file's blocks gives
// nothing and moves nothing.
TEST(Cache, SmallFileViewedWhereItLies) {
  ScratchDir dir;
  std::string small = dir.file("small"), large = dir.file("large");
  objlib_test::write_file(small, "0123456789");
  objlib_test::write_file(large, std::string(100000, 'z'));
  mode_t other_type;
  zel *opened[] = {zel_open_for_reading(small.c_str(), nullptr),
                   zel_open_ordinary_for_reading(small.c_str(), nullptr, &other_type)};
  for (zel *file : opened) {
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(zel_file_seek(file, 2, SEEK_SET), 0);
    // From position 2, five bytes are "23456" and the position moves to 7. Four more would end at
    // 11 in a file of 10, so that view gives null and the position stays; the plain read of three
    // afterwards still finds "789".
    const uint8_t *held = zel_file_view(file, 5);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(held), 5), "23456");
    EXPECT_EQ(zel_file_tell(file), 7);
    EXPECT_EQ(zel_file_view(file, 4), nullptr);
    EXPECT_EQ(zel_file_tell(file), 7);
    char rest[3];
    ASSERT_EQ(zel_file_read(rest, 1, 3, file), 3u);
    EXPECT_EQ(std::string(rest, 3), "789");
    // The position is now at the end of the file. A view of zero bytes there is still not null, so
    // null can be taken to mean that the view was refused.
    EXPECT_NE(zel_file_view(file, 0), nullptr);
    zel *member = zel_new_member_record(file);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(zel_file_view(member, 1), nullptr);
    // The member reads through the archive it was made from, so it is closed first.
    zel_close_file(member);
    zel_close_file(file);
  }
  zel *file = zel_open_for_reading(large.c_str(), nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(zel_file_view(file, 8), nullptr);
  EXPECT_EQ(zel_file_tell(file), 0);
  zel_close_file(file);
}

TEST(Cache, MemberPositionsAreRelativeToItsOrigin) {
  ScratchDir dir;
  std::string path = dir.file("archive");
  objlib_test::write_file(path, "HEADERmember-bytes");
  zel *archive = zel_open_for_reading(path.c_str(), nullptr);
  zel *member = zel_new_member_record(archive);
  ASSERT_NE(member, nullptr);
  // A new member record starts with its archive's target; the caller then sets the origin, which
  // is the place of the member's first byte in the archive.
  EXPECT_EQ(member->target, archive->target);
  member->origin = 6;
  ASSERT_EQ(zel_file_seek(member, 0, SEEK_SET), 0);
  char bytes[6] = {};
  ASSERT_EQ(zel_file_read(bytes, 1, 6, member), 6u);
  EXPECT_EQ(std::string(bytes, 6), "member");
  EXPECT_EQ(zel_file_tell(member), 6);
  // The file has 18 bytes and the origin is 6, so the member may reach 12 bytes. The limit runs to
  // the end of the archive, since no member header was parsed for this record.
  EXPECT_EQ(zel_file_size_limit(member), 12);
  zel_close_file(member);
  zel_close_file(archive);
}

// A member's place is relative to its origin, so the archive's own stream
// may stand past 2 GB: its position is told in full, not cut to 32 bits.
// The file is sparse; only a few bytes near its end are written.
TEST(Cache, PositionsPastTwoGigabytesAreToldInFull) {
  ScratchDir dir;
  std::string path = dir.file("sparse");
  const int64_t origin = 4096;
  // The 16 bytes written here end at INT32_MAX counted from the origin, the largest position a
  // member can have. In the archive they begin at 4096 + 2147483631 = 2147487727, already past
  // what 32 signed bits can hold.
  const int64_t near_end = INT32_MAX - 16;
  {
    FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("HEADER", f);
    ASSERT_EQ(fseeko(f, static_cast<off_t>(origin + near_end), SEEK_SET), 0);
    std::fputs("0123456789abcdef", f);
    ASSERT_EQ(std::fclose(f), 0);
  }
  zel *archive = zel_open_for_reading(path.c_str(), nullptr);
  ASSERT_NE(archive, nullptr);
  zel *member = zel_new_member_record(archive);
  ASSERT_NE(member, nullptr);
  member->origin = origin;
  ASSERT_EQ(zel_file_seek(member, static_cast<int32_t>(near_end), SEEK_SET), 0);
  char bytes[8] = {};
  ASSERT_EQ(zel_file_read(bytes, 1, 8, member), 8u);
  EXPECT_EQ(std::string(bytes, 8), "01234567");
  EXPECT_EQ(zel_file_tell(member), near_end + 8);
  EXPECT_EQ(zel_file_tell(archive), origin + near_end + 8);
  // Eight bytes were read, so the member stands at near_end + 8. Skipping four and reading four
  // gives "cdef" and brings it to near_end + 16, which is exactly INT32_MAX.
  ASSERT_EQ(zel_file_seek(member, 4, SEEK_CUR), 0);
  ASSERT_EQ(zel_file_read(bytes, 1, 4, member), 4u);
  EXPECT_EQ(std::string(bytes, 4), "cdef");
  EXPECT_EQ(zel_file_tell(archive), origin + INT32_MAX);
  zel_close_file(member);
  zel_close_file(archive);
}

TEST(Cache, WrittenFileReopenedKeepsItsContents) {
  ScratchDir dir;
  std::string path = dir.file("out");
  objlib_test::write_file(path, "old contents that must go");
  zel *out = zel_open_for_writing(path.c_str(), nullptr);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(zel_file_write("first", 1, 5, out), 5u);
  std::vector<zel *> others;
  std::vector<std::string> names(10);
  // Opening ten more files takes the output's stream away. The first opening for writing empties
  // the file, but the reopening must not, or "first" would be lost when "-second" is written at
  // position 5.
  for (int i = 0; i < 10; i++) {
    names[i] = dir.file("in" + std::to_string(i));
    objlib_test::write_file(names[i], "x");
    others.push_back(zel_open_for_reading(names[i].c_str(), nullptr));
  }
  EXPECT_EQ(out->host_stream, nullptr);
  ASSERT_EQ(zel_file_write("-second", 1, 7, out), 7u);
  EXPECT_EQ(zel_file_tell(out), 12);
  for (zel *f : others) zel_close_file(f);
  // Closing the stream brings the written bytes to the file, so this has to come before the file
  // is read back by name.
  zel_cache_close(out);
  EXPECT_EQ(objlib_test::read_file(path), "first-second");
  discard(out);
}

// Writes to an output file are gathered in memory and reach the file later;
// the file must end up exactly as if every write had gone straight to it:
// scattered places, overlaps of earlier writes, holes, writes larger than a
// gathered run, more places than runs, tells, size checks and the stream
// closed and reopened by the cache in between.
TEST(Cache, ScatteredWritesLandAsWritten) {
  ScratchDir dir;
  std::string path = dir.file("scattered");
  zel *out = zel_open_for_writing(path.c_str(), nullptr);
  ASSERT_NE(out, nullptr);
  std::string model;
  // A fixed seed makes each run use the same places and lengths, so a failing step can be
  // repeated. The low eight bits of the generator are dropped because they repeat after short
  // periods.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % bound;
  };
  std::vector<zel *> others;
  for (int step = 0; step < 400; step++) {
    // There are twenty regions 300000 bytes apart. An ordinary write starts within the first 5000
    // bytes of one and is at most 40000 long, so writes to one region often overlap and gaps
    // remain between regions. A 3000000-byte write, as in steps 0 and 97, runs across many regions
    // at once.
    uint32_t place = next(20) * 300000 + next(5000);
    uint32_t length = step % 97 == 0 ? 3000000 : next(40000) + 1;
    if (step % 31 == 0) place = static_cast<uint32_t>(model.size());  // append
    std::string bytes(length, '\0');
    for (auto &c : bytes) c = static_cast<char>('A' + next(26));
    ASSERT_EQ(zel_file_seek(out, static_cast<int32_t>(place), SEEK_SET), 0);
    ASSERT_EQ(zel_file_write(bytes.data(), 1, length, out), length) << step;
    // Skipped bytes read back as zero in a file with holes, so the model is padded with NULs
    // before the new bytes are laid over it. Later writes win over earlier ones, as they must in
    // the file.
    if (model.size() < place + length) model.resize(place + length, '\0');
    model.replace(place, length, bytes);
    EXPECT_EQ(zel_file_tell(out), static_cast<int32_t>(place + length));
    // The size has to include bytes that are still waiting in memory, not just those already in
    // the host file.
    if (step % 53 == 0) EXPECT_EQ(zel_file_size_limit(out), static_cast<int64_t>(model.size()));
    if (step % 67 == 0) {
      // Ten other files push the output's stream out of the cache.
      for (int i = 0; i < 10; i++) {
        std::string name = dir.file("o" + std::to_string(step) + "_" + std::to_string(i));
        objlib_test::write_file(name, "x");
        others.push_back(zel_open_for_reading(name.c_str(), nullptr));
      }
      for (zel *f : others) zel_close_file(f);
      others.clear();
    }
  }
  // A relative seek and a write, then the whole file read back.
  ASSERT_EQ(zel_file_seek(out, -10, SEEK_CUR), 0);
  ASSERT_EQ(zel_file_write("0123456789", 1, 10, out), 10u);
  // The write has moved the position to its end, so the place it started at is the current
  // position less 10.
  model.replace(zel_file_tell(out) - 10, 10, "0123456789");
  ASSERT_TRUE(zel_cache_close(out));
  std::string written = objlib_test::read_file(path);
  EXPECT_EQ(written.size(), model.size());
  // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text; the message
  // gives the offset of the first differing byte instead.
  EXPECT_TRUE(written == model) << "first difference at "
                                << std::mismatch(written.begin(), written.end(), model.begin()).first -
                                       written.begin();
  discard(out);
}

// File positions are 32-bit signed: a write, a read or a relative seek that
// would carry one past the largest fails with "File too big" instead of
// wrapping, and the position stays where it was.
TEST(Cache, PositionsStopBeforeTheLargestOne) {
  ScratchDir dir;
  zel *out = zel_open_for_writing(dir.file("big").c_str(), nullptr);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(zel_file_seek(out, INT32_MAX - 4, SEEK_SET), 0);
  // Eight bytes do not fit in the four positions left, and none is written, not even the first
  // four. Four bytes do fit and end at INT32_MAX, which is itself a valid position; from there
  // even a one-byte read would go too far.
  EXPECT_EQ(zel_file_write("12345678", 1, 8, out), 0u);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_TOO_BIG);
  EXPECT_EQ(zel_file_tell(out), INT32_MAX - 4);
  EXPECT_EQ(zel_file_seek(out, 5, SEEK_CUR), -1);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_TOO_BIG);
  EXPECT_EQ(zel_file_write("1234", 1, 4, out), 4u);
  EXPECT_EQ(zel_file_tell(out), INT32_MAX);
  char byte;
  EXPECT_EQ(zel_file_read(&byte, 1, 1, out), 0u);
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_FILE_TOO_BIG);
  discard(out);
}

TEST(Sections, MakingAndFinding) {
  ScratchDir dir;
  zel *f = zel_open_for_writing(dir.file("s.o").c_str(), nullptr);
  ASSERT_TRUE(zel_set_file_format(f, ZEL_OBJECT));
  // The standard section names give shared global sections that belong to no file, hence the null
  // owner. They are not entered in the file's own list, so looking up "*ABS*" there finds nothing.
  EXPECT_EQ(zel_make_section(f, "*UND*"), &zel_und_section);
  EXPECT_EQ(zel_und_section.owner, nullptr);
  zel_section *text = zel_make_section(f, ".text");
  ASSERT_NE(text, nullptr);
  // Making a section refuses a name that is already present, while creating one adds a second
  // section of the same name with the next index. Finding by name then returns the first of the
  // two.
  EXPECT_EQ(zel_make_section(f, ".text"), nullptr);
  zel_section *second = zel_create_section(f, ".text");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->index, 1);
  EXPECT_EQ(zel_find_or_make_section(f, ".text"), text);
  EXPECT_EQ(text->symbol->flags, SYM_SECTION);
  EXPECT_EQ(*text->symbol_pointer, text->symbol);
  EXPECT_EQ(zel_find_section(f, "*ABS*"), nullptr);

  zel_set_section_size(f, text, 8);
  // The range of 8 bytes is right, but the section is not flagged as having contents, and that is
  // reported with its own error. Once the flag is set, a write of 9 bytes or a negative offset is
  // a bad value.
  EXPECT_FALSE(zel_set_section_contents(f, text, "12345678", 0, 8));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_NO_CONTENTS);
  zel_set_section_flags(f, text, SEC_HAS_CONTENTS);
  EXPECT_FALSE(zel_set_section_contents(f, text, "123456789", 0, 9));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_BAD_VALUE);
  EXPECT_FALSE(zel_set_section_contents(f, text, "1", -1, 1));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_BAD_VALUE);
  // Once relocation is marked done, the limit is the cooked size: 5 bytes would fit the section
  // size of 8 but not the cooked size of 4. The mark is taken back before the file is closed.
  text->reloc_done = 1;
  text->cooked_size = 4;
  EXPECT_FALSE(zel_set_section_contents(f, text, "12345", 0, 5));  // checked against cooked_size
  text->reloc_done = 0;
  f->direction = ZEL_BOTH_DIRECTION;
  zel_close_file(f);
}

TEST(Symbols, ClassLettersAndPrintout) {
  zel_section data{};
  data.name = ".data.rel";
  zel_section odd{};
  odd.name = ".weird";
  zel_section text{};
  text.name = ".text";
  text.vma = 0x1000;
  // For ordinary sections the letter comes from the start of the section name, so ".data.rel"
  // counts as data, with upper case for global and lower case for local symbols. An undefined
  // symbol gives 'U' even when it is weak, and a symbol with neither binding gives '?'.
  const struct {
    const char *what;
    zel_section *section;
    uint32_t flags;
    char letter;
  } cases[] = {
      {"global text", &text, SYM_GLOBAL, 'T'},
      {"local text", &text, SYM_LOCAL, 't'},
      {"global data prefix", &data, SYM_GLOBAL, 'D'},
      {"no prefix", &odd, SYM_GLOBAL, '?'},
      {"weak undefined", &zel_und_section, SYM_WEAK, 'U'},
      {"weak defined", &text, SYM_WEAK, 'W'},
      {"global absolute", &zel_abs_section, SYM_GLOBAL, 'A'},
      {"common", &zel_com_section, SYM_GLOBAL, 'C'},
      {"indirect", &zel_ind_section, 0, 'I'},
      {"neither binding", &text, 0, '?'},
  };
  for (const auto &c : cases) {
    zel_symbol s{nullptr, "x", 5, c.flags, c.section, 0};
    EXPECT_EQ(zel_symbol_class_letter(&s), c.letter) << c.what;
  }
  // The value 99 means nothing for an undefined symbol, so the filled record reports 0.
  zel_symbol undefined{nullptr, "u", 99, SYM_GLOBAL, &zel_und_section, 0};
  zel_symbol_info info;
  zel_fill_symbol_info(&undefined, &info);
  EXPECT_EQ(info.value, 0u);

  zel_symbol function{nullptr, "f", 0x10, SYM_GLOBAL | SYM_FUNCTION, &text, 0};
  // The printed address is the section's vma plus the symbol's value, 0x1000 + 0x10. The flags
  // stand in fixed columns, with blanks for those not set. The buffer is complete after fclose, so
  // it is compared afterwards.
  char buffer[64] = {};
  FILE *stream = fmemopen(buffer, sizeof buffer, "w");
  zel_print_symbol_value_flags(stream, &function);
  fclose(stream);
  EXPECT_STREQ(buffer, "00001010 g     F");

  EXPECT_STREQ(zel_stab_type_name(0x44), "SLINE");
  EXPECT_STREQ(zel_stab_type_name(0x50), "EHDECL");
  EXPECT_EQ(zel_stab_type_name(0x52), nullptr);
}

TEST(Architectures, ScanLookupAndCompatibility) {
  // A leading part of "i386" is accepted, down to the empty string, so an empty name selects i386
  // and does not fail. "386" is not a leading part, and "i386:486" asks for a machine number that
  // has no entry.
  const struct {
    const char *name;
    bool i386;
  } names[] = {{"i386", true}, {"i", true}, {"", true}, {"i3:", true}, {"i386:486", false},
               {"386", false}, {"m68k", false}};
  for (const auto &n : names)
    EXPECT_EQ(zel_find_arch_by_name(n.name) == &zel_i386_arch, n.i386) << n.name;
  EXPECT_STREQ(zel_arch_mach_printable_name(8, 0), "i386");
  EXPECT_STREQ(zel_arch_mach_printable_name(8, 486), "UNKNOWN!");

  zel *a = zel_new_file_record();
  zel *b = zel_new_file_record();
  EXPECT_EQ(zel_arch_code(a), ZEL_ARCH_UNKNOWN);
  EXPECT_STREQ(zel_printable_arch_name(a), "unknown");
  // A failed selection points the record at the unknown architecture instead of leaving it null,
  // so later queries on it still work.
  EXPECT_FALSE(zel_select_arch_record(a, 8, 5));
  EXPECT_EQ(zel_get_error_code(), ZEL_ERROR_BAD_VALUE);
  EXPECT_EQ(a->arch, &zel_unknown_arch);
  EXPECT_TRUE(zel_select_arch_record(b, 8, 0));
  // An unknown architecture is compatible with a known one, and the known one is the answer in
  // either argument order.
  EXPECT_EQ(zel_compatible_arch(a, b), &zel_i386_arch);
  EXPECT_EQ(zel_compatible_arch(b, a), &zel_i386_arch);
  discard(a);
  discard(b);
}

TEST(HashTables, LookupWalkAndStringTables) {
  EXPECT_EQ(zel_hash_string(""), 0u);
  zel_hash_table table;
  ASSERT_TRUE(zel_hash_table_init(&table, zel_hash_new_entry_default));
  EXPECT_EQ(zel_hash_lookup(&table, "x", false, false), nullptr);
  zel_hash_entry *first = zel_hash_lookup(&table, "name", true, true);
  EXPECT_EQ(zel_hash_lookup(&table, "name", true, true), first);
  zel_hash_lookup(&table, "other", true, false);
  int visits = 0;
  // Returning false ends the walk, so of the two entries in the table just one is visited.
  zel_hash_walk(&table, [](zel_hash_entry *, void *count) {
    ++*static_cast<int *>(count);
    return false;
  }, &visits);
  EXPECT_EQ(visits, 1);
  zel_hash_table_free(&table);

  zel_string_table *strings = zel_string_table_create();
  // An offset counts the terminating NULs: "a" takes bytes 0 and 1, "bc" takes 2 to 4, for a size
  // of 5. Adding "a" again hashed returns the old offset 0, while the unhashed add further down
  // stores a new copy at 5 and brings the size to 7.
  EXPECT_EQ(zel_string_table_add(strings, "a", true, false), 0u);
  EXPECT_EQ(zel_string_table_add(strings, "bc", true, false), 2u);
  EXPECT_EQ(zel_string_table_add(strings, "a", true, false), 0u);
  EXPECT_EQ(zel_string_table_size(strings), 5u);
  ScratchDir dir;
  std::string path = dir.file("strings");
  zel *out = zel_open_for_writing(path.c_str(), nullptr);
  ASSERT_TRUE(zel_string_table_write(out, strings));
  zel_cache_close(out);
  EXPECT_EQ(objlib_test::read_file(path), std::string("a\0bc\0", 5));
  EXPECT_EQ(zel_string_table_add(strings, "a", false, true), 5u);
  EXPECT_EQ(zel_string_table_size(strings), 7u);
  zel_string_table_free(strings);
  discard(out);
}

// Strings added unhashed, in streaks long enough to fill several runs, one
// longer than a run, between hashed ones: each gets the offset it has in the
// written table, the hashed ones are still shared, the unhashed never.
TEST(HashTables, StringTableKeepsOrderAcrossRuns) {
  zel_string_table *strings = zel_string_table_create();
  std::string written;
  auto add = [&](const std::string &text, bool hash, uint32_t wanted) {
    EXPECT_EQ(zel_string_table_add(strings, text.c_str(), hash, true), wanted) << text.size();
    // A wanted offset at the current end means a new string, which is added to the model with its
    // NUL. When "shared" is expected at 0 again, the string was found and the model must not grow.
    if (wanted == written.size()) written.append(text).push_back('\0');
  };
  add("shared", true, 0);
  // One streak of short names comes to about 120 kB. The unhashed "shared" after it gets a fresh
  // offset although the text is already stored, and the hashed one directly after still gets 0.
  for (int streak = 0; streak < 3; streak++) {
    for (int i = 0; i < 12000; i++)
      add("name_" + std::to_string(i), false, static_cast<uint32_t>(written.size()));
    add(std::string(70000 + streak, 'x'), false, static_cast<uint32_t>(written.size()));
    add("shared", false, static_cast<uint32_t>(written.size()));
    add("shared", true, 0);
    add("hashed_" + std::to_string(streak), true, static_cast<uint32_t>(written.size()));
  }
  EXPECT_EQ(zel_string_table_size(strings), written.size());
  ScratchDir dir;
  std::string path = dir.file("runs");
  zel *out = zel_open_for_writing(path.c_str(), nullptr);
  ASSERT_TRUE(zel_string_table_write(out, strings));
  zel_cache_close(out);
  EXPECT_TRUE(objlib_test::read_file(path) == written);
  zel_string_table_free(strings);
  discard(out);
}

// Many names, in a table of few buckets so that chains are long: every name
// is found as the entry made for it, lookups without create find nothing
// new, the walk visits the buckets in order and each chain newest first, and
// a replaced entry is what later lookups return.
TEST(HashTables, ManyNamesKeepChainsAndWalkOrder) {
  // With one bucket all 5003 names share a single chain, with 7 there are about 700 on each, and
  // with 4051 the chains are short.
  for (uint32_t buckets : {1u, 7u, 4051u}) {
    zel_hash_table table;
    ASSERT_TRUE(zel_hash_table_init_sized(&table, zel_hash_new_entry_default, buckets));
    std::vector<std::string> names;
    for (int i = 0; i < 5000; i++) names.push_back("sym_" + std::to_string(i % 97) + "_" + std::to_string(i));
    names.push_back("");
    names.push_back("a_name_longer_than_sixteen_bytes_0");
    names.push_back("a_name_longer_than_sixteen_bytes_1");
    std::vector<zel_hash_entry *> made;
    for (const std::string &n : names) made.push_back(zel_hash_lookup(&table, n.c_str(), true, true));
    for (size_t i = 0; i < names.size(); i++) {
      ASSERT_NE(made[i], nullptr);
      EXPECT_STREQ(made[i]->string, names[i].c_str());
      EXPECT_EQ(made[i]->hash, zel_hash_string(names[i].c_str()));
      EXPECT_EQ(zel_hash_lookup(&table, names[i].c_str(), false, false), made[i]);
      EXPECT_EQ(zel_hash_lookup(&table, names[i].c_str(), true, true), made[i]);
    }
    // The first name is the beginning of real ones such as "sym_1_1", and the second is "sym_0_0"
    // with one more character, so a comparison that stopped early would wrongly find either.
    EXPECT_EQ(zel_hash_lookup(&table, "sym_1_", false, false), nullptr);
    EXPECT_EQ(zel_hash_lookup(&table, "sym_0_00", false, false), nullptr);

    // The walk: buckets in increasing order, each from the newest entry.
    std::vector<zel_hash_entry *> expected;
    // The order is worked out from the hashes alone: an entry belongs to bucket hash % buckets,
    // and running through the made entries backwards puts the newest first.
    for (uint32_t b = 0; b < buckets; b++)
      for (size_t i = made.size(); i-- > 0;)
        if (made[i]->hash % buckets == b) expected.push_back(made[i]);
    std::vector<zel_hash_entry *> walked;
    zel_hash_walk(&table, [](zel_hash_entry *e, void *out) {
      static_cast<std::vector<zel_hash_entry *> *>(out)->push_back(e);
      return true;
    }, &walked);
    EXPECT_EQ(walked, expected) << buckets << " buckets";

    zel_hash_entry *old_entry = made[1234];
    // The replacement comes from the table's own memory, so it goes away with the table and is not
    // freed here. Copying the old entry gives it the same name, hash and chain link; from then on
    // the old entry is no longer reached by lookups.
    auto *new_entry = static_cast<zel_hash_entry *>(zel_hash_table_alloc_bytes(&table, sizeof(zel_hash_entry)));
    *new_entry = *old_entry;
    zel_hash_replace(&table, old_entry, new_entry);
    EXPECT_EQ(zel_hash_lookup(&table, names[1234].c_str(), false, false), new_entry);
    EXPECT_EQ(zel_hash_lookup(&table, names[1235].c_str(), false, false), made[1235]);
    zel_hash_table_free(&table);
  }
}

// Names that differ in one byte, at every place of every length up to a
// few words, are different entries, and each is found again.
TEST(HashTables, NamesDifferingInOneByte) {
  zel_hash_table table;
  ASSERT_TRUE(zel_hash_table_init(&table, zel_hash_new_entry_default));
  std::vector<std::string> names;
  for (size_t length = 0; length <= 19; length++) {
    std::string base(length, 'a');
    names.push_back(base);
    for (size_t at = 0; at < length; at++) {
      std::string other = base;
      // 0xe1 differs from 'a' (0x61) in the top bit alone, so a comparison or hash that dropped
      // that bit would merge the two names.
      other[at] = static_cast<char>(0xe1);
      names.push_back(other);
    }
  }
  std::vector<zel_hash_entry *> made;
  for (const std::string &n : names) made.push_back(zel_hash_lookup(&table, n.c_str(), true, true));
  for (size_t i = 0; i < names.size(); i++) {
    ASSERT_NE(made[i], nullptr);
    EXPECT_EQ(made[i]->length, names[i].size());
    EXPECT_EQ(zel_hash_lookup(&table, names[i].c_str(), false, false), made[i]) << names[i];
    for (size_t j = 0; j < i; j++) ASSERT_NE(made[i], made[j]) << names[i];
  }
  zel_hash_table_free(&table);
}

// Names whose keys agree in the low bits, where a probe of the name index
// starts, and in the top bits, which a slot keeps beside its entry: both
// are entries of their own, a third such name is not found, and all stay
// so after the index has grown many times.
TEST(HashTables, NamesSharingKeyBits) {
  auto bits = [](const std::string &n) {
    uint64_t key = zel_hash_name_of(n.c_str()).key;
    // This packs the top 16 bits of the key above its low 6, which makes 2^22 possible values.
    // Among 200000 names with evenly spread keys about 75 groups of three agree in all of them, so
    // a trio can be expected.
    return (key >> 48) << 8 | (key & 0x3f);
  };
  std::vector<std::pair<uint64_t, std::string>> seen;
  for (int i = 0; i < 200000; i++) seen.push_back({0, "clash_" + std::to_string(i)});
  for (auto &s : seen) s.first = bits(s.second);
  // Sorting puts equal values side by side, so a match between i and i + 2 means three in a row.
  // The sort is stable, which makes the chosen trio the same on each run.
  std::stable_sort(seen.begin(), seen.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  std::vector<std::string> trio;
  for (size_t i = 0; i + 2 < seen.size() && trio.empty(); i++)
    if (seen[i].first == seen[i + 2].first)
      trio = {seen[i].second, seen[i + 1].second, seen[i + 2].second};
  ASSERT_EQ(trio.size(), 3u) << "no three names share the bits";

  zel_hash_table table;
  ASSERT_TRUE(zel_hash_table_init(&table, zel_hash_new_entry_default));
  zel_hash_entry *first = zel_hash_lookup(&table, trio[0].c_str(), true, true);
  zel_hash_entry *second = zel_hash_lookup(&table, trio[1].c_str(), true, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The first round looks the names up in a nearly empty table, the second after 20000 more have
  // been added. The third name is looked up without create, so it stays absent throughout.
  for (int round = 0; round < 2; round++) {
    EXPECT_EQ(zel_hash_lookup(&table, trio[0].c_str(), false, false), first);
    EXPECT_EQ(zel_hash_lookup(&table, trio[1].c_str(), false, false), second);
    EXPECT_EQ(zel_hash_lookup(&table, trio[2].c_str(), false, false), nullptr);
    for (int i = 0; i < 20000; i++)
      ASSERT_NE(zel_hash_lookup(&table, ("more_" + std::to_string(i)).c_str(), true, true), nullptr);
  }
  zel_hash_table_free(&table);
}

// The link table's walk visits what the plain walk of its buckets visits,
// in the same order, also when the routine adds entries as it goes (to
// buckets passed, to the one being walked and to ones ahead) and when it
// stops the walk early.
TEST(HashTables, LinkTableWalkFollowsThePlainWalk) {
  struct walk_record {
    zel_hash_table *table;
    std::vector<std::string> visited;
    size_t stop_after;
  };
  // The two walks take plain function pointers, so the lambdas passed to them cannot capture.
  // Making this pointer static lets both use the same routine without a capture.
  static bool (*const visit)(zel_hash_entry *, walk_record *) = [](zel_hash_entry *e, walk_record *w) {
    w->visited.push_back(e->string);
    // One visit in seven adds an entry named after the current one plus "+". New entries may be
    // visited in turn, but at that rate 3000 names lead to at most about 3500 visits, so the walk
    // still ends.
    if (w->visited.size() % 7 == 0 && w->visited.size() < 4000) {
      std::string made = std::string(e->string) + "+";
      zel_hash_lookup(w->table, made.c_str(), true, true);
    }
    return w->visited.size() < w->stop_after;
  };
  for (uint32_t buckets : {1u, 13u, 4051u}) {
    // The first limit is out of reach and lets the walk run to its end; the second stops it at the
    // 2500th visit, still above the 2000 required below.
    for (size_t stop_after : {size_t{100000}, size_t{2500}}) {
      zel_link_hash_table plain{}, link{};
      ASSERT_TRUE(zel_hash_table_init_sized(&plain.table, zel_link_hash_new_entry, buckets));
      ASSERT_TRUE(zel_hash_table_init_sized(&link.table, zel_link_hash_new_entry, buckets));
      for (zel_link_hash_table *t : {&plain, &link}) {
        for (int i = 0; i < 3000; i++) {
          // A link entry begins with the plain hash entry as its root, and these tables were set
          // up with the routine that makes link entries, so the cast is valid.
          auto *h = reinterpret_cast<zel_link_hash_entry *>(
              zel_hash_lookup(&t->table, ("walked_" + std::to_string(i)).c_str(), true, true));
          ASSERT_NE(h, nullptr);
          // Every third entry is made a defined one, half of those with a null section, so the
          // link walk meets mixed kinds and must not depend on a section being there. Both tables
          // are filled alike.
          if (i % 3 == 0) {
            h->type = ZEL_LINK_HASH_DEFINED;
            h->u.def.section = i % 2 ? &zel_abs_section : nullptr;
          }
        }
      }
      walk_record by_plain{&plain.table, {}, stop_after}, by_link{&link.table, {}, stop_after};
      zel_hash_walk(&plain.table, [](zel_hash_entry *e, void *w) {
        return visit(e, static_cast<walk_record *>(w));
      }, &by_plain);
      zel_link_hash_traverse(&link, [](zel_link_hash_entry *h, void *w) {
        return visit(&h->root, static_cast<walk_record *>(w));
      }, &by_link);
      EXPECT_GT(by_plain.visited.size(), 2000u);
      EXPECT_EQ(by_link.visited, by_plain.visited) << buckets << " buckets, stop after " << stop_after;
      zel_hash_table_free(&plain.table);
      zel_hash_table_free(&link.table);
    }
  }
}

TEST(ToolSupport, MessagesModesAndNumbers) {
  tool_program_name = "parcot";
  // The report takes its text from the current error code, so the code is set right before it. The
  // list of matching formats ends with a null pointer.
  zel_set_error_code(ZEL_ERROR_FILE_NOT_RECOGNIZED);
  testing::internal::CaptureStderr();
  tool_report_error("x.o");
  const char *matches[] = {"srec", "tekhex", nullptr};
  tool_list_matching_targets(matches);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "parcot: x.o: File format not recognized\nparcot: Matching formats: srec tekhex\n");

  char mode[11] = {};
  tool_mode_string(040755, mode);
  EXPECT_STREQ(mode, "drwxr-xr-x");
  tool_mode_string(0100644, mode);
  EXPECT_STREQ(mode, "-rw-r--r--");
  // The prefix picks the base: 0x10 is 16 and 010 is octal 8. Trailing characters, as in "10k",
  // end the program with status 1, so that call runs in a child process; the second argument names
  // the value in the message.
  EXPECT_EQ(tool_parse_number("0x10", "size"), 16u);
  EXPECT_EQ(tool_parse_number("010", "size"), 8u);
  EXPECT_EXIT(tool_parse_number("10k", "size"), testing::ExitedWithCode(1),
              "parcot: size: bad number: 10k");
}

TEST(ToolSupport, TemporaryNameIsMadeExclusivelyAndOpenedAsMade) {
  ScratchDir dir;
  std::string target = dir.file("libx.a");
  char *name = tool_make_temp_name(target.c_str());
  std::string made = name;
  // The name is the target's directory, a slash, "st" and six more characters, which makes 9
  // beyond the directory path. The file already exists when the name is returned, readable and
  // writable by its owner alone.
  EXPECT_EQ(made.substr(0, dir.path().size() + 3), dir.path() + "/st");
  EXPECT_EQ(made.size(), dir.path().size() + 9);
  struct stat status;
  ASSERT_EQ(stat(name, &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  zel *out = zel_open_for_writing(name, nullptr);
  ASSERT_NE(out, nullptr);
  struct stat opened;
  ASSERT_EQ(zel_stat(out, &opened), 0);
  EXPECT_EQ(opened.st_ino, status.st_ino);  // the very file that was made
  discard(out);
  free(name);

  // The part up to the colon is kept as a prefix. On a host without drive letters this makes a
  // file in the current directory, outside the scratch directory, so it is removed by hand.
  char *bare = tool_make_temp_name("c:lib.a");
  EXPECT_EQ(std::string(bare).substr(0, 4), "c:st");
  unlink(bare);
  free(bare);
}

}  // namespace

namespace {

TEST(ToolSupport, VerboseMemberLine) {
  if (!objlib_test::have_tool("llvm-ar")) GTEST_SKIP() << "llvm-ar not found";
  ScratchDir dir;
  std::string member = dir.file("data.bin");
  objlib_test::write_file(member, std::string(1234, 'x'));
  int status = -1;
  objlib_test::run("cd " + dir.path() + " && llvm-ar rcD lib.a data.bin", &status);
  ASSERT_EQ(status, 0);
  std::string archive_path = dir.file("lib.a");
  zel *archive = zel_open_for_reading(archive_path.c_str(), nullptr);
  ASSERT_TRUE(zel_recognize_format(archive, ZEL_ARCHIVE)) << zel_error_text(zel_get_error_code());
  zel *first = zel_open_next_member(archive, nullptr);
  ASSERT_NE(first, nullptr) << zel_error_text(zel_get_error_code());
  char line[256] = {};
  FILE *stream = fmemopen(line, sizeof line, "w");
  // The verbose line comes first and the plain one, just the name, second; both go to the same
  // buffer.
  tool_print_member_line(stream, first, true);
  tool_print_member_line(stream, first, false);
  fclose(stream);
  // Deterministic members: mode 644, owner and group 0, time 0.
  time_t zero = 0;
  char date[32];
  // From text like "Thu Jan  1 00:00:00 1970", offset 4 gives "Jan  1 00:00" and offset 20 gives
  // the year. It is computed and not written out because ctime uses the local time zone.
  snprintf(date, sizeof date, "%.12s %.4s", ctime(&zero) + 4, ctime(&zero) + 20);
  EXPECT_EQ(std::string(line), std::string("rw-r--r-- 0/0   1234 ") + date + " data.bin\ndata.bin\n");
  zel_close_file(first);
  zel_close_file(archive);
}

}  // namespace
