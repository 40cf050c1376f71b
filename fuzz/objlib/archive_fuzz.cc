// Any bytes opened as an archive give members or the library's errors,
// never a crash: the member walk, the index and its members.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <vector>

#include "objlib/archive/archive.h"
#include "objlib/objlib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static char path[] = "/tmp/archive-fuzz-XXXXXX";
  // One scratch file serves the whole process; each input empties and refills it through this
  // descriptor.
  static int fd = mkstemp(path);
  if (fd < 0) return 0;
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  objlib::zel *file = objlib::zel_open_for_reading(path, "elf32-i386");
  if (file == nullptr) return 0;
  std::vector<objlib::zel *> members;
  if (objlib::zel_recognize_format(file, objlib::ZEL_ARCHIVE)) {
    objlib::zel *member = nullptr;
    // Each step continues from the member before it, null asking for the first, and 64 bounds the
    // walk.
    for (int i = 0; i < 64; i++) {
      member = objlib::zel_open_next_member(file, member);
      if (member == nullptr) break;
      members.push_back(member);
    }
    objlib::zel_armap_entry *entry;
    // The index walk starts from -1 and stops at a negative position or at 64.
    for (long i = objlib::zel_archive_map_next(file, -1, &entry); i >= 0 && i < 64;
         i = objlib::zel_archive_map_next(file, i, &entry)) {
      objlib::zel *indexed = objlib::zel_get_elt_at_index(file, i);
      // An indexed member may already have come from the walk; it is listed once so that the loop
      // below closes it once.
      if (indexed != nullptr && std::find(members.begin(), members.end(), indexed) == members.end())
        members.push_back(indexed);
    }
  }
  // Members are closed while the archive they came from is still open.
  for (objlib::zel *member : members) objlib::zel_close_file(member);
  objlib::zel_close_file(file);
  return 0;
}
