// The temporary output names this process has made, with the identity of
// the file created for each, so that the first open of such a name for
// writing takes over that very file instead of removing whatever has the name
// and creating a new one.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "objlib/file/internal.h"

namespace objlib {

namespace {

struct temp_file {
  std::string name;
  host::file_identity identity;
};

std::vector<temp_file> &temp_files() {
  static std::vector<temp_file> files;
  return files;
}

}  // namespace

void zel_temp_name_register(const char *name, const host::file_identity &identity) {
  temp_files().push_back({name, identity});
}

bool zel_temp_name_claim(const char *name, FILE **stream) {
  auto &files = temp_files();
  for (auto it = files.begin(); it != files.end(); ++it) {
    if (it->name != name) continue;
    temp_file made = *it;
    files.erase(it);
    *stream = std::fopen(name, "r+b");
    if (*stream == nullptr) return true;
    struct stat status;
    if (fstat(fileno(*stream), &status) != 0 || host::identity_of(status) != made.identity) {
      // Someone replaced the file: never write into theirs.
      std::fclose(*stream);
      *stream = nullptr;
    }
    return true;
  }
  return false;
}

}  // namespace objlib
