// Named outputs written through a temporary file: the program writes the
// temporary, and only a finished run puts it in the output's place. A run
// that fails, exits early or is ended by a signal removes the temporary,
// and the file of the output's name stays as it was (absent when it was
// absent). The temporary is made when the output is first written out, so
// that a run killed before then (SIGKILL, which no clean-up sees) leaves
// nothing, and it carries the output's name, so that one left behind tells
// what it was.
//
// Where it goes and how it is put in place:
// - beside the file it replaces (that of a symbolic link's target), renamed
//   over it, so that a reader of the old file never sees a half-written one;
//   where the rename is refused (another user's file in a directory with
//   the sticky bit, or the file is a mount point) the finished bytes are
//   copied into the file instead;
// - in the directory for temporary files when none can be made beside an
//   existing file (a directory this user may not write), or when the output
//   names one of the run's open descriptors (/dev/stdout, /dev/fd/N) or a
//   FIFO or socket: the finished bytes are copied into the file, through
//   the descriptor (appended where it appends, streamed into a pipe), or
//   into the FIFO. Until then the old file keeps its content;
// - a device (/dev/null) is written as it is, and so is an existing file
//   when no temporary can be made anywhere.
//
// The run's inputs and its claimed outputs are kept here together: an
// output is refused on the file of an input noted before it, or on the
// path of another output, and an input noted later is found out when it is
// the file of an output.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/host/host.h"

namespace host {

namespace {

// How the finished output reaches its place.
enum class placing : char {
  rename,         // a temporary beside the target, renamed over it
  copy_to_file,   // a temporary elsewhere, copied into TARGET
  copy_to_fifo,   // a temporary elsewhere, copied into the FIFO or socket TARGET
  copy_to_descriptor,  // a temporary elsewhere, copied through DESCRIPTOR
  in_place,       // NAME itself is written
};

// The bytes of an output written as a stream are held here until they
// exceed this much; most outputs are smaller, and then the temporary exists
// only while the run puts the output in place.
constexpr size_t HOLD_LIMIT = 1 << 20;

// One output of the run. The records are fixed storage, filled before they
// are published (with the termination signals blocked), so that the signal
// handler may walk them.
struct output_record {
  char *name;         // the output as the program names it
  char *target;       // the file the output replaces (NAME, or what a link names)
  char *directory;    // where the temporary goes, with its final '/' (or "")
  char *written;      // the file being written, once made: a temporary, or NAME
  placing how;
  int descriptor;     // the run's descriptor that the output names
  bool replaces;      // the output takes the permissions of the file of
                      // TARGET that was there at the start
  mode_t old_mode;    // those permission bits
  uid_t old_owner;
  gid_t old_group;
  int stream_fd;      // the stream's descriptor on WRITTEN (-1 when none)
  std::string *held;  // a stream's bytes not yet written out
  unsigned generation;  // counts the outputs this record has held
  volatile std::sig_atomic_t made;  // WRITTEN exists
  file_identity written_identity;   // WRITTEN's, once made
  volatile std::sig_atomic_t live;  // not yet installed or discarded
};

constexpr int MAX_OUTPUTS = 16;
output_record records[MAX_OUTPUTS];
bool exit_clean_up_registered;

bool temporary_of(const output_record &r) { return r.how != placing::in_place; }

output_record *record_of(const char *name) {
  if (name == nullptr) return nullptr;
  for (output_record &r : records)
    if (r.live && (std::strcmp(r.name, name) == 0 || (r.made && std::strcmp(r.written, name) == 0))) return &r;
  return nullptr;
}

void forget(output_record *r) {
  if (r->how == placing::copy_to_descriptor && r->descriptor >= 0) close(r->descriptor);
  if (r->stream_fd >= 0) close(r->stream_fd);
  r->stream_fd = -1;
  r->generation++;
  r->descriptor = -1;
  r->live = 0;
  r->made = 0;
  std::free(r->name);
  std::free(r->target);
  std::free(r->directory);
  std::free(r->written);
  delete r->held;
  r->name = r->target = r->directory = r->written = nullptr;
  r->held = nullptr;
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

std::string base_of(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The directory for temporary files, with its final '/'.
std::string temporary_directory() {
  const char *dir = std::getenv("TMPDIR");
  std::string d = dir != nullptr && dir[0] != '\0' ? dir : "/tmp";
  if (d.back() != '/') d += '/';
  return d;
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

}  // namespace

int descriptor_named(const char *name) {
  static const char *const standard[] = {"/dev/stdin", "/dev/stdout", "/dev/stderr"};
  for (int fd = 0; fd < 3; fd++)
    if (std::strcmp(name, standard[fd]) == 0) return fcntl(fd, F_GETFD) >= 0 ? fd : -1;
  const char *digits = nullptr;
  if (std::strncmp(name, "/dev/fd/", 8) == 0)
    digits = name + 8;
  else if (std::strncmp(name, "/proc/self/fd/", 14) == 0)
    digits = name + 14;
  if (digits == nullptr || *digits < '0' || *digits > '9') return -1;
  char *end;
  long fd = std::strtol(digits, &end, 10);
  if (*end != '\0' || fd > INT_MAX) return -1;
  return fcntl(static_cast<int>(fd), F_GETFD) >= 0 ? static_cast<int>(fd) : -1;
}

int make_temporary_file(char *name_template, int suffix_length) { return mkstemps(name_template, suffix_length); }

int make_new_file(const char *name, mode_t mode) { return open(name, O_WRONLY | O_CREAT | O_EXCL, mode); }

namespace {

// Makes a new temporary in DIRECTORY named after the output NAME
// ("NAME-XXXXXX.tmp"; "stXXXXXX" when that name would be too long):
// exclusively, mode 0600. Its name in *MADE; the descriptor, or -1 with
// errno set.
int make_temporary(const std::string &directory, const char *name, std::string *made) {
  *made = directory + base_of(name) + "-XXXXXX.tmp";
  int fd = make_temporary_file(made->data(), 4);
  if (fd < 0 && errno == ENAMETOOLONG) {
    *made = directory + "stXXXXXX";
    fd = make_temporary_file(made->data());
  }
  return fd;
}

// Makes the file of R: its temporary, or NAME itself when it is written in
// place. The descriptor, or -1 with errno set. Made and recorded with the
// termination signals held: no moment has the temporary without its record.
int make_file(output_record *r) {
  sigset_t before = hold_termination_signals_briefly();
  std::string made;
  int fd;
  if (temporary_of(*r))
    fd = make_temporary(r->directory, r->name, &made);
  else
    fd = open(r->name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  int why = errno;
  if (fd >= 0) {
    r->written = temporary_of(*r) ? copy_of(made) : copy_of(r->name);
    if (r->written == nullptr) {
      if (temporary_of(*r)) unlink(made.c_str());
      close(fd);
      fd = -1;
      why = ENOMEM;
    } else {
      struct stat status;
      r->written_identity = fstat(fd, &status) == 0 ? identity_of(status) : file_identity{};
      r->made = 1;
    }
  }
  restore_signal_mask(before);
  errno = why;
  return fd;
}

// The run's inputs, noted in the order read, sorted (stably, so the first
// noted of one identity stays first) when first asked: thousands of inputs
// (archive members) may be noted and few names asked about.
struct noted_input {
  file_identity identity;
  const char *name;
};
std::vector<noted_input> inputs_noted;
size_t inputs_noted_sorted;  // how many of inputs_noted are in order

bool by_identity(const noted_input &a, const noted_input &b) { return a.identity < b.identity; }

// An output claimed: its name, a copy of its own (a name a refusal gives
// stays until that output ends), and the identity of the file of that name
// when it was claimed. The run writes beside that file and replaces it only
// at the end, so the identity taken then is the one every later input is
// compared with.
struct output_claim {
  char *name;
  bool exists;
  file_identity identity;
};

// The outputs claimed and not yet installed or discarded, in the order
// claimed. Only the program's own code reads them, never a signal's handler.
std::vector<output_claim> claimed_outputs;

std::vector<output_claim>::iterator claim_of(const char *name) {
  return std::find_if(claimed_outputs.begin(), claimed_outputs.end(),
                      [name](const output_claim &claim) { return std::strcmp(claim.name, name) == 0; });
}

void release_claim(const char *name) {
  auto claim = claim_of(name);
  if (claim == claimed_outputs.end()) return;
  std::free(claim->name);
  claimed_outputs.erase(claim);
}

// Claims NAME unless it is claimed already; false with errno EEXIST and
// the refusal in *REFUSED when it may not be.
bool claimed(const char *name, output_refusal *refused) {
  if (claim_of(name) != claimed_outputs.end()) return true;
  output_refusal refusal = claim_output(name);
  if (refusal.clash == output_clash::none) return true;
  if (refused != nullptr) *refused = refusal;
  errno = EEXIST;
  return false;
}

bool write_all(int fd, const char *data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies the whole file FROM through the descriptor TO.
bool copy_through(const char *from, int to) {
  int in = open(from, O_RDONLY);
  if (in < 0) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0 || !write_all(to, buffer, static_cast<size_t>(n))) {
      ok = ok && n == 0;
      break;
    }
  }
  int why = errno;
  close(in);
  errno = why;
  return ok;
}

// Copies the finished temporary FROM into the existing file TARGET in
// place: the file keeps its identity, owner and permissions. Its space is
// reserved first where the file system can, so that a full disk is found
// before the old content is touched.
bool copy_into_file(const char *from, const char *target) {
  struct stat status;
  if (stat(from, &status) != 0) return false;
  // No O_CREAT: a file of another user in a shared directory with the
  // sticky bit may be refused to an open that could create it.
  int to = open(target, O_WRONLY);
  if (to < 0 && errno == ENOENT) to = open(target, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (to < 0) return false;
  bool ok = true;
  if (status.st_size > 0 && fallocate(to, FALLOC_FL_KEEP_SIZE, 0, status.st_size) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS)
    ok = false;
  ok = ok && copy_through(from, to) && ftruncate(to, status.st_size) == 0;
  int why = errno;
  if (close(to) != 0 && ok) {
    ok = false;
    why = errno;
  }
  errno = why;
  return ok;
}

// Puts the finished temporary of R in place by copying it; the temporary
// then goes.
bool copy_into_place(output_record *r) {
  bool ok;
  switch (r->how) {
    case placing::copy_to_descriptor:
      ok = copy_through(r->written, r->descriptor);
      break;
    case placing::copy_to_fifo: {
      int to = open(r->target, O_WRONLY);
      ok = to >= 0 && copy_through(r->written, to);
      int why = errno;
      if (to >= 0 && close(to) != 0 && ok) {
        ok = false;
        why = errno;
      }
      errno = why;
      break;
    }
    default:
      ok = copy_into_file(r->written, r->target);
      break;
  }
  int why = errno;
  unlink(r->written);
  errno = why;
  return ok;
}

// Fills a free record and publishes it; false (errno ENOMEM) when there is
// no room or memory.
bool publish(const char *name, const std::string &target, const std::string &directory, placing how,
             int descriptor, const struct stat *old) {
  for (output_record &r : records) {
    if (r.live || r.name != nullptr) continue;
    r.how = how;
    r.descriptor = -1;
    r.stream_fd = -1;
    r.name = copy_of(name);
    r.target = copy_of(target);
    r.directory = copy_of(directory);
    if (r.name == nullptr || r.target == nullptr || r.directory == nullptr) {
      forget(&r);
      errno = ENOMEM;
      return false;
    }
    r.descriptor = descriptor;
    r.replaces = old != nullptr;
    r.old_mode = old != nullptr ? old->st_mode & 07777 : 0;
    r.old_owner = old != nullptr ? old->st_uid : 0;
    r.old_group = old != nullptr ? old->st_gid : 0;
    r.made = 0;
    r.live = 1;
    return true;
  }
  errno = ENOMEM;
  return false;
}

// True when a file may be made in DIRECTORY ("" for the current one).
bool may_make_file_in(const std::string &directory) {
  return faccessat(AT_FDCWD, directory.empty() ? "." : directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Decides where the output NAME goes and records it, without making any
// file: the record, or null with errno set (a device is written as it is,
// and has no record). A NAME not yet claimed is claimed first.
output_record *plan(const char *name, output_mode mode, bool *device, output_refusal *refused) {
  *device = false;
  if (output_record *r = record_of(name)) return r;
  if (!claimed(name, refused)) return nullptr;
  if (!exit_clean_up_registered) {
    std::atexit(discard_unfinished_outputs_at_exit);
    exit_clean_up_registered = true;
  }
  int descriptor = descriptor_named(name);
  struct stat status;
  bool exists = descriptor >= 0 ? fstat(descriptor, &status) == 0 : stat(name, &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  bool published;
  if (descriptor >= 0) {
    // A copy of the descriptor: the program may yet put another file on
    // the one it names (standard output made the output).
    int kept = fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
    if (kept < 0) return nullptr;
    published = publish(name, name, temporary_directory(), placing::copy_to_descriptor, kept, nullptr);
    if (!published) close(kept);
  } else if (exists && (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))) {
    // A device cannot be replaced: it is written as it is.
    *device = true;
    return nullptr;
  } else if (exists && !S_ISREG(status.st_mode)) {
    published = publish(name, name, temporary_directory(), placing::copy_to_fifo, -1, nullptr);
  } else {
    // An existing file this user may not write stays refused, as an open
    // for writing would refuse it.
    if (exists && faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0) return nullptr;
    // The rename replaces the file that a symbolic link leads to, so that
    // the link stays a link.
    std::string target = name;
    struct stat link_status;
    if (exists && lstat(name, &link_status) == 0 && S_ISLNK(link_status.st_mode)) {
      char resolved[PATH_MAX];
      if (realpath(name, resolved) != nullptr) target = resolved;
    }
    std::string directory = directory_of(target);
    bool keeps_mode = exists && mode == output_mode::of_replaced_file;
    if (may_make_file_in(directory)) {
      published = publish(name, target, directory, placing::rename, -1, keeps_mode ? &status : nullptr);
    } else if (!exists) {
      // A new file in a directory this user may not write to.
      return nullptr;
    } else if (may_make_file_in(temporary_directory())) {
      // No temporary beside the file: one elsewhere is copied in.
      published = publish(name, target, temporary_directory(), placing::copy_to_file, -1, &status);
    } else {
      published = publish(name, target, "", placing::in_place, -1, &status);
    }
  }
  return published ? record_of(name) : nullptr;
}

// The stream of an output: its bytes are held until they exceed HOLD_LIMIT,
// then its file is made and written. A stream whose output was discarded
// (a failed run ending while it is open) drops what it is given.
struct stream_cookie {
  output_record *record;
  unsigned generation;
};

output_record *record_of_stream(void *cookie) {
  auto *c = static_cast<stream_cookie *>(cookie);
  return c->record->live && c->record->generation == c->generation ? c->record : nullptr;
}

ssize_t stream_write(void *cookie, const char *data, size_t size) {
  output_record *r = record_of_stream(cookie);
  if (r == nullptr) return static_cast<ssize_t>(size);
  if (!r->made && r->held->size() + size <= HOLD_LIMIT) {
    r->held->append(data, size);
    return static_cast<ssize_t>(size);
  }
  if (!r->made) {
    r->stream_fd = make_file(r);
    if (r->stream_fd < 0 || !write_all(r->stream_fd, r->held->data(), r->held->size())) return -1;
    r->held->clear();
  }
  if (!write_all(r->stream_fd, data, size)) return -1;
  return static_cast<ssize_t>(size);
}

int stream_close(void *cookie) {
  output_record *r = record_of_stream(cookie);
  delete static_cast<stream_cookie *>(cookie);
  if (r == nullptr || r->stream_fd < 0) return 0;
  int result = close(r->stream_fd);
  r->stream_fd = -1;
  return result;
}

}  // namespace

bool put_file_in_place(const char *temporary, const char *target, bool *copied, other_links links) {
  if (copied != nullptr) *copied = false;
  struct stat status;
  bool linked = links == other_links::see_new_bytes && stat(target, &status) == 0 && status.st_nlink > 1;
  if (!linked && rename(temporary, target) == 0) return true;
  int why = errno;
  bool placed = false;
  if (linked || why == EPERM || why == EACCES || why == EBUSY) {
    // The file's other links are to see the new bytes, or the rename over
    // it is refused (another user's file in a directory with the sticky
    // bit, a mount point) though it may be written: the finished bytes are
    // copied into it.
    placed = copy_into_file(temporary, target);
    why = errno;
    if (copied != nullptr) *copied = true;
  }
  unlink(temporary);
  errno = placed ? 0 : why;
  return placed;
}

void remove_unfinished_outputs_now() {
  for (output_record &r : records) {
    if (!r.live || !r.made) continue;
    if (temporary_of(r))
      unlink(r.written);
    else
      remove_ordinary_file(r.written);
  }
}

bool prepare_output(const char *name, output_mode mode, output_refusal *refused) {
  bool device;
  return plan(name, mode, &device, refused) != nullptr || device;
}

const char *begin_output(const char *name, output_mode mode, output_refusal *refused) {
  bool device;
  output_record *r = plan(name, mode, &device, refused);
  if (device) return name;
  if (r == nullptr) return nullptr;
  if (!r->made) {
    int fd = make_file(r);
    if (fd < 0) {
      int why = errno;
      discard_output(name);
      errno = why;
      return nullptr;
    }
    close(fd);
  }
  return r->written;
}

std::FILE *open_output(const char *name, const char *mode, output_refusal *refused) {
  bool device;
  output_record *r = plan(name, output_mode::of_replaced_file, &device, refused);
  if (device) return std::fopen(name, mode);
  if (r == nullptr) return nullptr;
  if (r->made || r->held != nullptr || !temporary_of(*r)) {
    // Written in place, or asked for again: a stream of the file itself.
    const char *written = begin_output(name);
    std::FILE *stream = written != nullptr ? std::fopen(written, mode) : nullptr;
    if (stream == nullptr) {
      int why = errno;
      discard_output(name);
      errno = why;
    }
    return stream;
  }
  r->held = new std::string;
  cookie_io_functions_t functions = {};
  functions.write = stream_write;
  functions.close = stream_close;
  auto *cookie = new stream_cookie{r, r->generation};
  std::FILE *stream = fopencookie(cookie, "w", functions);
  if (stream == nullptr) {
    int why = errno;
    delete cookie;
    discard_output(name);
    errno = why;
  }
  return stream;
}

bool output_in_progress(const char *name) { return record_of(name) != nullptr; }

bool install_output(const char *name) {
  output_record *r = record_of(name);
  release_claim(r != nullptr ? r->name : name);
  if (r == nullptr) return true;
  if (!r->made || (r->held != nullptr && !r->held->empty())) {
    // What was never written out is written now: an empty output, or a
    // stream's held bytes.
    int fd = r->made ? open(r->written, O_WRONLY | O_APPEND) : make_file(r);
    bool ok = fd >= 0 && (r->held == nullptr || write_all(fd, r->held->data(), r->held->size()));
    int why = errno;
    if (fd >= 0 && close(fd) != 0 && ok) {
      ok = false;
      why = errno;
    }
    if (!ok) {
      discard_output(name);
      errno = why;
      return false;
    }
  }
  if (!temporary_of(*r)) {
    hold_termination_signals();
    forget(r);
    return true;
  }
  // Execute bits the program gave the temporary are kept on the output.
  struct stat status;
  mode_t made_executable = stat(r->written, &status) == 0 ? status.st_mode & 0111 : 0;
  if (r->how != placing::rename) {
    // Copied in with the signals held: once it is in place the record goes.
    hold_termination_signals();
    bool copied = copy_into_place(r);
    int why = errno;
    if (copied && r->how == placing::copy_to_file && made_executable != 0 && stat(r->target, &status) == 0)
      chmod(r->target, (status.st_mode & 07777) | made_executable);
    forget(r);
    errno = copied ? 0 : why;
    return copied;
  }
  // The new file gets the permissions the output had (a new one those the
  // umask leaves of 0666), with those execute bits on top.
  mode_t mode = (r->replaces ? r->old_mode : (0666 & ~current_umask())) | made_executable;
  chmod(r->written, mode);
  if (r->replaces && (r->old_owner != geteuid() || r->old_group != getegid())) {
    // Replacing another user's file (as root) keeps its owner where allowed.
    if (chown(r->written, r->old_owner, r->old_group) == 0) chmod(r->written, mode);
  }
  // Renamed with the signals held: once the output is in place the record
  // goes, and a signal of that moment waits for the exit.
  hold_termination_signals();
  bool copied = false;
  bool placed = put_file_in_place(r->written, r->target, &copied);
  int why = errno;
  if (placed && copied && made_executable != 0 && stat(r->target, &status) == 0)
    chmod(r->target, (status.st_mode & 07777) | made_executable);
  forget(r);
  errno = placed ? 0 : why;
  return placed;
}

void discard_output(const char *name) {
  output_record *r = record_of(name);
  release_claim(r != nullptr ? r->name : name);
  if (r == nullptr) return;
  sigset_t before = hold_termination_signals_briefly();
  if (r->made) {
    // A file written in place is removed unfinished, as it always was.
    if (temporary_of(*r))
      unlink(r->written);
    else
      remove_ordinary_file(r->written);
  }
  forget(r);
  restore_signal_mask(before);
}

const char *note_input(const struct stat &status, const char *name) {
  inputs_noted.push_back({identity_of(status), name});
  file_identity identity = identity_of(status);
  for (const output_claim &claim : claimed_outputs) {
    if (claim.exists && claim.identity == identity) return claim.name;
    const output_record *r = record_of(claim.name);
    if (r != nullptr && r->made && r->written_identity == identity) return claim.name;
  }
  return nullptr;
}

const char *note_input(const char *path, const char *name) {
  struct stat status;
  return stat(path, &status) == 0 ? note_input(status, name) : nullptr;
}

bool is_noted_input(const struct stat &status, const char **name) {
  if (inputs_noted_sorted != inputs_noted.size()) {
    std::stable_sort(inputs_noted.begin(), inputs_noted.end(), by_identity);
    inputs_noted_sorted = inputs_noted.size();
  }
  noted_input key{identity_of(status), nullptr};
  auto found = std::lower_bound(inputs_noted.begin(), inputs_noted.end(), key, by_identity);
  if (found == inputs_noted.end() || found->identity != key.identity) return false;
  if (name != nullptr) *name = found->name;
  return true;
}

bool is_noted_input(const char *path, const char **name) {
  struct stat status;
  return stat(path, &status) == 0 && is_noted_input(status, name);
}

output_refusal claim_output(const char *name) {
  output_refusal refusal;
  struct stat status;
  bool exists = stat(name, &status) == 0;
  if (exists && is_noted_input(status, &refusal.other)) {
    refusal.clash = output_clash::noted_input;
    return refusal;
  }
  for (const output_claim &claim : claimed_outputs) {
    if (same_path(claim.name, name)) {
      refusal.clash = output_clash::other_output;
      refusal.other = claim.name;
      return refusal;
    }
  }
  char *copy = strdup(name);
  if (copy != nullptr) claimed_outputs.push_back({copy, exists, exists ? identity_of(status) : file_identity{}});
  return refusal;
}

}  // namespace host
