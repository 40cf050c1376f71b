// Named outputs written through a temporary file: the temporary is made in
// the output's directory, the program writes it, and only a finished run
// renames it over the output. A run that fails, exits early or is ended by
// a termination signal removes the temporary, and the file of the output's
// name stays as it was (absent when it was absent). A reader of the old
// file is never handed a half-written one either: the rename swaps whole
// files.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/host/host.h"

namespace host {

namespace {

// One output of the run. The records are fixed storage, filled before they
// are published (with the termination signals blocked), so that the signal
// handler may walk them.
struct output_record {
  char *name;         // the output as the program names it
  char *target;       // the file the rename replaces (NAME, or what a link names)
  char *written;      // the file being written: a temporary, or NAME itself
  bool temporary;     // WRITTEN is a temporary of this run
  bool replaces;      // the output takes the permissions of the file of
                      // TARGET that was there at the start
  mode_t old_mode;    // those permission bits
  uid_t old_owner;
  gid_t old_group;
  volatile std::sig_atomic_t live;  // not yet installed or discarded
};

constexpr int MAX_OUTPUTS = 16;
output_record records[MAX_OUTPUTS];
bool exit_clean_up_registered;

output_record *record_of(const char *name) {
  if (name == nullptr) return nullptr;
  for (output_record &r : records)
    if (r.live && (std::strcmp(r.name, name) == 0 || std::strcmp(r.written, name) == 0)) return &r;
  return nullptr;
}

void forget(output_record *r) {
  r->live = 0;
  std::free(r->name);
  std::free(r->target);
  std::free(r->written);
  r->name = r->target = r->written = nullptr;
}

// At the exit every output not installed goes: the run did not finish it.
void discard_unfinished_outputs_at_exit() {
  if (ending_by_signal) return;
  for (output_record &r : records)
    if (r.live) discard_output(r.name);
}

// The directory part of PATH, with its final '/', or "" for none.
std::string directory_of(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

mode_t current_umask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

char *copy_of(const std::string &text) {
  char *copy = static_cast<char *>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Fills a free record and publishes it; false (errno ENOMEM) when there is
// no room or memory.
bool publish(const char *name, const std::string &target, const std::string &written, bool temporary,
             const struct stat *old) {
  for (output_record &r : records) {
    if (r.live || r.name != nullptr) continue;
    r.name = copy_of(name);
    r.target = copy_of(target);
    r.written = copy_of(written);
    if (r.name == nullptr || r.target == nullptr || r.written == nullptr) {
      forget(&r);
      errno = ENOMEM;
      return false;
    }
    r.temporary = temporary;
    r.replaces = old != nullptr;
    r.old_mode = old != nullptr ? old->st_mode & 07777 : 0;
    r.old_owner = old != nullptr ? old->st_uid : 0;
    r.old_group = old != nullptr ? old->st_gid : 0;
    r.live = 1;
    return true;
  }
  errno = ENOMEM;
  return false;
}

}  // namespace

void remove_unfinished_outputs_now() {
  for (output_record &r : records) {
    if (!r.live) continue;
    if (r.temporary)
      unlink(r.written);
    else
      remove_ordinary_file(r.written);
  }
}

const char *begin_output(const char *name, output_mode mode) {
  if (output_record *r = record_of(name)) return r->written;
  struct stat status;
  bool exists = stat(name, &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  // A device, a FIFO or a socket cannot be replaced: it is written as it is.
  if (exists && !S_ISREG(status.st_mode)) return name;
  // An existing file this user may not write stays refused, as an open for
  // writing would refuse it.
  if (exists && faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0) return nullptr;

  // The rename replaces the file that a symbolic link leads to, so that the
  // link stays a link.
  std::string target = name;
  struct stat link_status;
  if (exists && lstat(name, &link_status) == 0 && S_ISLNK(link_status.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(name, resolved) != nullptr) target = resolved;
  }

  if (!exit_clean_up_registered) {
    std::atexit(discard_unfinished_outputs_at_exit);
    exit_clean_up_registered = true;
  }
  // Made and recorded with the termination signals blocked: no moment has
  // the temporary without its record.
  sigset_t before = hold_termination_signals_briefly();
  std::string pattern = directory_of(target) + "stXXXXXX";
  std::string made(pattern);
  int descriptor = mkstemp(made.data());
  int why = errno;
  bool recorded = false;
  if (descriptor >= 0) {
    close(descriptor);
    bool keeps_mode = exists && mode == output_mode::of_replaced_file;
    recorded = publish(name, target, made, true, keeps_mode ? &status : nullptr);
    why = errno;
    if (!recorded) unlink(made.c_str());
  } else if (exists) {
    // No temporary can be made beside the file (a directory this user may
    // not write to): the file is written in place, as it always was.
    recorded = publish(name, target, name, false, &status);
    why = errno;
  }
  restore_signal_mask(before);
  if (!recorded) {
    errno = why;
    return nullptr;
  }
  return record_of(name)->written;
}

std::FILE *open_output(const char *name, const char *mode) {
  const char *written = begin_output(name);
  if (written == nullptr) return nullptr;
  std::FILE *stream = std::fopen(written, mode);
  if (stream == nullptr) {
    int why = errno;
    discard_output(name);
    errno = why;
  }
  return stream;
}

bool output_in_progress(const char *name) { return record_of(name) != nullptr; }

bool install_output(const char *name) {
  output_record *r = record_of(name);
  if (r == nullptr) return true;
  if (!r->temporary) {
    forget(r);
    return true;
  }
  // The new file gets the permissions the output had (a new one those the
  // umask leaves of 0666); execute bits the program gave the temporary are
  // kept on top.
  struct stat status;
  mode_t made_executable = stat(r->written, &status) == 0 ? status.st_mode & 0111 : 0;
  mode_t mode = (r->replaces ? r->old_mode : (0666 & ~current_umask())) | made_executable;
  chmod(r->written, mode);
  if (r->replaces && (r->old_owner != geteuid() || r->old_group != getegid())) {
    // Replacing another user's file (as root) keeps its owner where allowed.
    if (chown(r->written, r->old_owner, r->old_group) == 0) chmod(r->written, mode);
  }
  // Renamed with the signals held: once the output is in place the record
  // goes, and a signal of that moment waits for the exit.
  hold_termination_signals();
  bool renamed = rename(r->written, r->target) == 0;
  int why = errno;
  if (!renamed) unlink(r->written);
  forget(r);
  errno = renamed ? 0 : why;
  return renamed;
}

void discard_output(const char *name) {
  output_record *r = record_of(name);
  if (r == nullptr) return;
  sigset_t before = hold_termination_signals_briefly();
  // A file written in place is removed unfinished, as it always was.
  if (r->temporary)
    unlink(r->written);
  else
    remove_ordinary_file(r->written);
  forget(r);
  restore_signal_mask(before);
}

}  // namespace host
