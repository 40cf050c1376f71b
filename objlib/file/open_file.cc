// The open-file record: opening, creating and closing files, the per-file
// object memory, positioned input and output through the host-file cache,
// the byte-order routines and the generic target operations.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "support/host/host.h"
#include "objlib/file/internal.h"
#include "objlib/objlib.h"

namespace objlib {

namespace {

// Host stream positions in the host's full file-offset width, so that a
// place past 2 GB is neither truncated nor refused by a narrower long.
int64_t host_tell(FILE *stream) { return static_cast<int64_t>(ftello(stream)); }

int host_seek(FILE *stream, int64_t position, int whence) {
  if (position > std::numeric_limits<off_t>::max() || position < std::numeric_limits<off_t>::min()) {
    errno = EINVAL;
    return -1;
  }
  return fseeko(stream, static_cast<off_t>(position), whence);
}

// The host file that holds what is written to FILE: the temporary of a
// named output until the close puts it in place, else the file itself.
const char *host_file_name(const zel *file) {
  return file->through_temporary && host::output_in_progress(file->filename) ? host::begin_output(file->filename)
                                                                             : file->filename;
}

constexpr long FILE_MEMORY_CHUNK = 2016;
// A record's object memory starts in a small chunk and grows in chunks of
// the full size: many records hold little or nothing of their own (the
// members of an archive being rebuilt, the files an archiver only copies),
// and thousands of them are open at once.
constexpr long FIRST_FILE_MEMORY_CHUNK = 240;

// Block reads (below): the record's blocks released; the cache closed the
// record's host stream.
void zel_drop_read_blocks(zel *file);
void zel_read_blocks_stream_closed(zel *file);
void zel_read_small_file_whole(zel *file);
bool zel_read_start(zel *file, int descriptor, const struct stat *status = nullptr);

}  // namespace

// ---------------------------------------------------------------------------
// Records

zel *zel_new_file_record() {
  auto *file = static_cast<zel *>(std::calloc(1, sizeof(zel)));
  if (file == nullptr) {
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return nullptr;
  }
  if (!obstack_lib::_obstack_begin(&file->memory, FIRST_FILE_MEMORY_CHUNK, 0, chunk_allocate,
                                   chunk_release)) {
    std::free(file);
    zel_set_error_code(ZEL_ERROR_NO_MEMORY);
    return nullptr;
  }
  file->memory.chunk_size = FILE_MEMORY_CHUNK;
  file->arch = &zel_unknown_arch;
  return file;
}

zel_recognition_snapshot zel_take_recognition_snapshot(zel *file) {
  zel_section *tail = file->sections;
  while (tail != nullptr && tail->next != nullptr) tail = tail->next;
  return {file, file->private_data, tail, file->section_count, file->file_flags, file->arch};
}

void zel_restore_recognition_snapshot(const zel_recognition_snapshot &snapshot) {
  zel *file = snapshot.file;
  file->private_data = snapshot.private_data;
  if (snapshot.sections_tail != nullptr)
    snapshot.sections_tail->next = nullptr;
  else
    file->sections = nullptr;
  file->section_count = snapshot.section_count;
  file->file_flags = snapshot.file_flags;
  file->arch = snapshot.arch;
}

void zel_release_record(zel *file) {
  zel_drop_read_blocks(file);
  zel_forget_section_names(file);
  obstack_lib::obstack_free(&file->memory, nullptr);
  std::free(file);
}

namespace {

// A new record for the host file FILENAME in the target TARGET_NAME, opened
// in DIRECTION (a file to write through a temporary when THROUGH_TEMPORARY);
// null with the error code set.
zel *open_named_file(const char *filename, const char *target_name, zel_direction direction,
                     bool through_temporary = false, int descriptor = -1,
                     const struct stat *status = nullptr) {
  zel *file = zel_new_file_record();
  if (file != nullptr && zel_find_target(target_name, file) == nullptr) {
    zel_set_error_code(ZEL_ERROR_INVALID_TARGET);
    zel_release_record(file);
    file = nullptr;
  }
  if (file == nullptr) {
    if (descriptor >= 0) close(descriptor);
    return nullptr;
  }
  file->filename = filename;
  file->direction = direction;
  file->through_temporary = through_temporary;
  // A named output's file is made when its first bytes go out (mostly at
  // the close): what would refuse it is found now.
  bool opened_here;
  if (descriptor >= 0) {
    // The caller opened the file for reading already: a small file is read
    // whole from the descriptor and needs no stream; the stream of a large
    // one goes to the cache.
    file->cacheable = true;
    if (zel_read_start(file, descriptor, status)) {
      close(descriptor);
      return file;
    }
    // Read through a stream from here on, as a file opened to wait would be.
    int flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK)) fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    FILE *stream = fdopen(descriptor, "rb");
    if (stream == nullptr) close(descriptor);
    file->host_one_way = true;
    file->host_stream = stream;
    file->host_offset_known = true;
    file->host_offset = 0;
    opened_here = stream != nullptr && zel_cache_init(file);
    if (stream != nullptr && !opened_here) {
      std::fclose(stream);
      file->host_stream = nullptr;
    }
    if (opened_here) return file;
  } else if (through_temporary) {
    opened_here = host::prepare_output(filename, host::output_mode::of_new_file);
  } else {
    opened_here = zel_open_host_file(file) != nullptr;
  }
  if (!opened_here) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    zel_release_record(file);
    return nullptr;
  }
  if (direction == ZEL_READ_DIRECTION) zel_read_small_file_whole(file);
  return file;
}

}  // namespace

zel *zel_open_for_reading(const char *filename, const char *target_name) {
  return open_named_file(filename, target_name, ZEL_READ_DIRECTION);
}

zel *zel_open_ordinary_for_reading(const char *filename, const char *target_name, mode_t *other_type) {
  *other_type = 0;
  zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
  // Opened without waiting (a FIFO would wait for a writer) and looked at
  // through the descriptor: one open and one status for the file, whatever
  // its name names meanwhile; anything but an ordinary file is closed
  // unread. O_NONBLOCK changes nothing for an ordinary file: it is cleared
  // only where the descriptor lives on as a stream.
  int descriptor = open(filename, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status;
  bool known = fstat(descriptor, &status) == 0;
  if (!known || !S_ISREG(status.st_mode)) {
    int why = errno;
    if (known) *other_type = status.st_mode & S_IFMT;
    close(descriptor);
    errno = why;
    return nullptr;
  }
  zel *file = open_named_file(filename, target_name, ZEL_READ_DIRECTION, false, descriptor, &status);
  if (file == nullptr) return nullptr;
  auto *kept = static_cast<struct stat *>(zel_file_alloc(file, sizeof(struct stat)));
  if (kept != nullptr) {
    *kept = status;
    file->kept_status = kept;
  }
  return file;
}

zel *zel_open_for_writing(const char *filename, const char *target_name) {
  zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
  return open_named_file(filename, target_name, ZEL_WRITE_DIRECTION);
}

zel *zel_open_output(const char *filename, const char *target_name) {
  zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
  return open_named_file(filename, target_name, ZEL_WRITE_DIRECTION, true);
}

zel *zel_new_member_record(zel *archive) {
  zel *member = zel_new_file_record();
  if (member == nullptr) return nullptr;
  member->target = archive->target;
  member->target_defaulted = archive->target_defaulted;
  member->containing_archive = archive;
  member->direction = ZEL_READ_DIRECTION;
  return member;
}

bool zel_close_file(zel *file) {
  if (!zel_is_read(file)) {
    if (file->target == nullptr || static_cast<unsigned>(file->kind) >= ZEL_FORMAT_COUNT) {
      zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
      return false;
    }
    if (!file->target->write_by_kind[file->kind](file)) return false;
  }
  // The target's cleanup also does the archive bookkeeping: a member leaves
  // its archive's cache, and an archive closes its members still open.
  if (file->target != nullptr && !file->target->close_cleanup(file)) return false;
  bool result = zel_cache_close(file);
  const char *written = host_file_name(file);
  if (result && file->direction == ZEL_WRITE_DIRECTION && (file->file_flags & EXEC_P)) {
    struct stat status;
    // Only an ordinary file becomes executable; a device written to keeps
    // its mode.
    if (stat(written, &status) == 0 && S_ISREG(status.st_mode)) {
      mode_t mask = umask(0);
      umask(mask);
      chmod(written, (status.st_mode | ((S_IXUSR | S_IXGRP | S_IXOTH) & ~mask)) & 0777);
    }
  }
  // A file that failed to be written leaves the file of its name as it
  // was; a whole one waits for the program to put it in place.
  if (file->through_temporary && !result) host::discard_output(file->filename);
  zel_release_record(file);
  return result;
}

// ---------------------------------------------------------------------------
// Memory

void *zel_file_alloc(zel *file, zel_size size) {
  void *block = obstack_lib::obstack_alloc(&file->memory, static_cast<long>(size));
  if (block == nullptr) zel_set_error_code(ZEL_ERROR_NO_MEMORY);
  return block;
}

void *zel_file_alloc_zeroed(zel *file, zel_size size) {
  void *block = zel_file_alloc(file, size);
  if (block != nullptr) std::memset(block, 0, size);
  return block;
}

void *zel_heap_alloc(size_t size) {
  void *block = std::malloc(size);
  if (block == nullptr && size != 0) zel_set_error_code(ZEL_ERROR_NO_MEMORY);
  return block;
}

void *zel_heap_realloc(void *block, size_t size) {
  void *resized = block == nullptr ? std::malloc(size) : std::realloc(block, size);
  if (resized == nullptr) zel_set_error_code(ZEL_ERROR_NO_MEMORY);
  return resized;
}

void *zel_heap_alloc_zeroed(size_t size) {
  void *block = std::calloc(size == 0 ? 1 : size, 1);
  if (block == nullptr && size != 0) zel_set_error_code(ZEL_ERROR_NO_MEMORY);
  return block;
}

// ---------------------------------------------------------------------------
// The host-file cache

namespace {

zel *cache_head = nullptr;  // most recently used; its lru_prev is the least
int cache_open_count = 0;

void cache_insert(zel *file) {
  if (cache_head == nullptr) {
    file->lru_prev = file->lru_next = file;
  } else {
    file->lru_next = cache_head;
    file->lru_prev = cache_head->lru_prev;
    cache_head->lru_prev->lru_next = file;
    cache_head->lru_prev = file;
  }
  cache_head = file;
}

void cache_unlink(zel *file) {
  if (file->lru_next == file) {
    cache_head = nullptr;
  } else {
    file->lru_prev->lru_next = file->lru_next;
    file->lru_next->lru_prev = file->lru_prev;
    if (cache_head == file) cache_head = file->lru_next;
  }
  file->lru_prev = file->lru_next = nullptr;
}

}  // namespace

int zel_cache_open_count() { return cache_open_count; }

bool zel_cache_init(zel *file) {
  if (file->host_stream == nullptr) zel_assertion_failed("cache", __LINE__);
  if (cache_open_count >= ZEL_CACHE_MAX && !zel_cache_close_one()) return false;
  cache_insert(file);
  cache_open_count++;
  return true;
}

bool zel_cache_close_one() {
  if (cache_head == nullptr) return true;
  zel *taken = nullptr;
  for (zel *p = cache_head->lru_prev;; p = p->lru_prev) {
    if (p->cacheable) {
      taken = p;
      break;
    }
    if (p == cache_head) break;
  }
  if (taken == nullptr) return true;
  if (taken->pending_writes != nullptr) return zel_cache_delete(taken);
  if (taken->read_blocks != nullptr)
    zel_read_blocks_stream_closed(taken);
  else
    taken->position = host_tell(taken->host_stream);
  return zel_cache_delete(taken);
}

bool zel_cache_delete(zel *file) {
  bool result = zel_settle_writes(file);
  if (std::fclose(file->host_stream) != 0) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    result = false;
  }
  cache_unlink(file);
  file->host_stream = nullptr;
  file->host_offset_known = false;
  cache_open_count--;
  return result;
}

bool zel_cache_close(zel *file) {
  if (file->host_stream == nullptr && !zel_settle_writes(file)) return false;
  if (file->host_stream == nullptr) return true;
  return zel_cache_delete(file);
}

FILE *zel_open_host_file(zel *file) {
  file->cacheable = true;
  if (cache_open_count >= ZEL_CACHE_MAX && !zel_cache_close_one()) return nullptr;
  FILE *stream = nullptr;
  // A stream that only reads or only writes may skip a seek to where it
  // stands; one that does both must seek between the two.
  file->host_one_way = false;
  switch (file->direction) {
    case ZEL_NO_DIRECTION:
    case ZEL_READ_DIRECTION:
      stream = std::fopen(file->filename, "rb");
      file->host_one_way = true;
      break;
    case ZEL_WRITE_DIRECTION:
    case ZEL_BOTH_DIRECTION:
      if (file->opened_once) {
        // Reopening never truncates what was written before.
        const char *written = host_file_name(file);
        stream = std::fopen(written, "r+b");
        if (stream == nullptr) stream = std::fopen(written, "w+b");
      } else if (zel_temp_name_claim(file->filename, &stream)) {
        if (stream != nullptr) file->opened_once = true;
      } else if (!file->through_temporary) {
        host::remove_ordinary_file(file->filename);
        stream = std::fopen(file->filename, "wb");
        file->opened_once = true;
        file->host_one_way = file->direction == ZEL_WRITE_DIRECTION;
      } else {
        // Written to a temporary beside the named file, which the close
        // renames into place.
        // The output gets the permissions of a new file, as when the file
        // of that name was removed and made again.
        const char *written = host::begin_output(file->filename, host::output_mode::of_new_file);
        if (written == nullptr) return nullptr;
        stream = std::fopen(written, "wb");
        if (stream == nullptr) {
          int why = errno;
          host::discard_output(file->filename);
          errno = why;
          return nullptr;
        }
        file->opened_once = true;
        file->host_one_way = file->direction == ZEL_WRITE_DIRECTION;
      }
      break;
  }
  if (stream == nullptr) return nullptr;
  file->host_stream = stream;
  file->host_offset_known = file->host_one_way;
  file->host_offset = 0;
  if (!zel_cache_init(file)) return nullptr;
  return stream;
}

FILE *zel_cache_lookup(zel *file) {
  if (file->containing_archive != nullptr) file = file->containing_archive;
  if (file->host_stream != nullptr) {
    if (file != cache_head) {
      cache_unlink(file);
      cache_insert(file);
    }
    return file->host_stream;
  }
  if (zel_open_host_file(file) == nullptr) return nullptr;
  // Block reads take their bytes by position, wherever the stream stands.
  if (file->read_blocks != nullptr) return file->host_stream;
  if (host_seek(file->host_stream, file->position, SEEK_SET) != 0) {
    file->host_offset_known = false;
    return nullptr;
  }
  file->host_offset_known = file->host_one_way;
  file->host_offset = file->position;
  return file->host_stream;
}

namespace {

FILE *stream_of(zel *file) {
  if (file == cache_head && file->host_stream != nullptr) return file->host_stream;
  return zel_cache_lookup(file);
}

// The zel that owns the host stream: an archive member reads through its
// archive's.
zel *stream_owner(zel *file) {
  return file->containing_archive != nullptr ? file->containing_archive : file;
}

// The record's position after a seek to POSITION from WHENCE succeeded.
void note_seek(zel *file, int64_t position, int whence) {
  if (whence == SEEK_SET)
    file->position = position;
  else
    file->position += position;
}

// Records that COUNT bytes moved the host stream forward.
void advance_host_offset(zel *file, size_t count) {
  zel *owner = stream_owner(file);
  if (owner->host_offset_known) owner->host_offset += static_cast<int64_t>(count);
}

}  // namespace

// ---------------------------------------------------------------------------
// Gathered writes
//
// The linker writes its output input section by input section, each output
// section at its own place in the file, so that writes of a few kilobytes
// alternate between distant offsets.  A file opened for writing therefore
// keeps what is written in memory, in a few runs of adjacent bytes, and
// hands each run to the host stream in one piece when it is large, when a
// write lands between runs and there is no room for another, and before
// anything else uses the host stream (a read, a tell of the host, a status
// request, a flush, closing the stream).  Seeks only move the record's
// position meanwhile.  The bytes of the file come out as written: a write
// that overlaps a run other than the one it extends first sends that run
// out.

struct zel_pending_writes {
  struct run {
    int64_t start;
    std::vector<uint8_t> bytes;
    int64_t end() const { return start + static_cast<int64_t>(bytes.size()); }
  };
  std::vector<run> runs;
};

namespace {

constexpr size_t RUN_LIMIT = 1 << 20;
// The most a run's buffer is made to hold: its limit and room for the piece
// that takes it past the limit, so that the usual small pieces never move a
// full run to a buffer twice as large.  A run starts with room for its
// first pieces and doubles up to that, so that the small runs of a file
// (its headers) take no more than they hold.
constexpr size_t RUN_RESERVE = RUN_LIMIT + 64 * 1024;
constexpr size_t RUN_FIRST_RESERVE = 64 * 1024;
constexpr size_t MAX_RUNS = 8;

// Buffers of runs already sent, kept for the next runs: fresh large blocks
// would cost a page fault for every page they touch.
std::vector<std::vector<uint8_t>> spare_buffers;

std::vector<uint8_t> take_buffer() {
  if (spare_buffers.empty()) return {};
  std::vector<uint8_t> buffer = std::move(spare_buffers.back());
  spare_buffers.pop_back();
  return buffer;
}

void give_back_buffer(std::vector<uint8_t> &&buffer) {
  buffer.clear();
  if (spare_buffers.size() < MAX_RUNS && buffer.capacity() != 0)
    spare_buffers.push_back(std::move(buffer));
}

bool gathers_writes(const zel *file) {
  return file->direction == ZEL_WRITE_DIRECTION && file->containing_archive == nullptr;
}

// Sends one run to the host stream.
bool send_run(zel *file, const zel_pending_writes::run &r) {
  FILE *stream = stream_of(file);
  if (stream == nullptr) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return false;
  }
  file->host_offset_known = false;
  if (r.bytes.empty()) return true;
  if (host_seek(stream, static_cast<int64_t>(r.start), SEEK_SET) != 0 ||
      std::fwrite(r.bytes.data(), 1, r.bytes.size(), stream) != r.bytes.size()) {
    errno = ENOSPC;
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return false;
  }
  return true;
}

// Sends every run and puts the host stream back at the record's position:
// afterwards the stream may be used as if nothing had been gathered.
bool settle_writes(zel *file) {
  zel_pending_writes *pending = file->pending_writes;
  if (pending == nullptr) return true;
  bool ok = true;
  for (auto &r : pending->runs) {
    if (ok) ok = send_run(file, r);
    give_back_buffer(std::move(r.bytes));
  }
  file->pending_writes = nullptr;
  delete pending;
  FILE *stream = stream_of(file);
  if (stream == nullptr) return false;
  if (host_seek(stream, file->position, SEEK_SET) != 0) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return false;
  }
  file->host_offset_known = file->host_one_way;
  file->host_offset = file->position;
  return ok;
}

zel_pending_writes *pending_of(zel *file) {
  if (file->pending_writes == nullptr) file->pending_writes = new zel_pending_writes;
  return file->pending_writes;
}

// Places SIZE bytes at the record's position among the runs.
bool gather_write(zel *file, const void *source, size_t size) {
  zel_pending_writes *pending = pending_of(file);
  auto &runs = pending->runs;
  int64_t from = file->position, to = from + static_cast<int64_t>(size);
  size_t into = runs.size();
  for (size_t i = 0; i < runs.size(); i++)
    if (runs[i].start <= from && from <= runs[i].end()) {
      into = i;
      break;
    }
  // Older bytes under the new ones, in any other run, go out first.
  for (size_t i = 0; i < runs.size();) {
    if (i != into && runs[i].start < to && from < runs[i].end()) {
      if (!send_run(file, runs[i])) return false;
      give_back_buffer(std::move(runs[i].bytes));
      runs.erase(runs.begin() + static_cast<long>(i));
      if (into > i) into--;
      continue;
    }
    i++;
  }
  if (into >= runs.size()) {
    if (runs.size() == MAX_RUNS) {
      if (!send_run(file, runs.front())) return false;
      give_back_buffer(std::move(runs.front().bytes));
      runs.erase(runs.begin());
    }
    runs.push_back({from, take_buffer()});
    into = runs.size() - 1;
  }
  auto &r = runs[into];
  size_t offset = static_cast<size_t>(from - r.start);
  auto *bytes = static_cast<const uint8_t *>(source);
  size_t inside = offset < r.bytes.size() ? std::min(size, r.bytes.size() - offset) : 0;
  if (inside != 0) std::memcpy(r.bytes.data() + offset, bytes, inside);
  if (inside < size) {
    size_t needed = r.bytes.size() + (size - inside);
    if (r.bytes.capacity() < needed && needed <= RUN_RESERVE) {
      size_t room = std::max({needed, 2 * r.bytes.capacity(), RUN_FIRST_RESERVE});
      r.bytes.reserve(std::min(RUN_RESERVE, room));
    }
    r.bytes.insert(r.bytes.end(), bytes + inside, bytes + size);
  }
  if (r.bytes.size() >= RUN_LIMIT) {
    if (!send_run(file, r)) return false;
    give_back_buffer(std::move(r.bytes));
    runs.erase(runs.begin() + static_cast<long>(into));
  }
  return true;
}

}  // namespace

bool zel_settle_writes(zel *file) { return settle_writes(file); }

// ---------------------------------------------------------------------------
// Block reads
//
// Readers of object files and archives ask for a few bytes at a time here
// and there (a member header, an ELF header, a symbol table, the next
// member header), and each seek of a host stream costs a system call and
// throws away what the stream had read ahead.  A file opened for reading
// therefore keeps a block of its bytes in memory and serves reads, seeks
// and tells from it, reading the host file by position: a small file whole
// when it is opened (it then needs its host stream no more), a large one a
// block at a time around the place read, with reads of a block or more
// going straight to their destination.  Members of an archive read through
// the archive's blocks.  A large file's block goes when the cache closes
// its stream, so that the many inputs of a link hold little memory.

namespace {

// Storage for bytes read from a file, which a resize leaves unset: they are
// read over at once.
template <typename T>
struct unset_allocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = unset_allocator<U>;
  };
  unset_allocator() = default;
  template <typename U>
  unset_allocator(const unset_allocator<U> &) {}
  template <typename U>
  void construct(U *place) {
    ::new (static_cast<void *>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U *place, Args &&...args) {
    ::new (static_cast<void *>(place)) U(std::forward<Args>(args)...);
  }
};

}  // namespace

struct zel_read_blocks {
  int64_t offset = 0;  // where the next read starts, in the host file
  int64_t start = 0;   // the host file offset of bytes[0]
  std::vector<uint8_t, unset_allocator<uint8_t>> bytes;
  bool whole = false;  // bytes hold the entire file
  bool usable = true;  // false: the file is read through its stream
};

namespace {

constexpr int64_t READ_BLOCK = 64 * 1024;
// What a read that does not go on from the block held brings in: a linker
// jumping from member to member of an archive wants a few kilobytes at each.
constexpr int64_t JUMP_BLOCK = 8 * 1024;
// Files up to this size are read whole.
constexpr int64_t WHOLE_FILE_LIMIT = 64 * 1024;

// The blocks that serve FILE (its own, or its archive's), made on first
// use; null when the owner is not a file opened for reading, which then
// goes through its host stream.
zel_read_blocks *read_blocks_of(zel *file) {
  zel *owner = stream_owner(file);
  if (owner->read_blocks != nullptr) {
    if (!owner->read_blocks->usable) return nullptr;
    if (owner->direction == ZEL_READ_DIRECTION) return owner->read_blocks;
    // The file is now also written (the index date is rewritten in place):
    // the stream takes over where the blocks stood.
    int64_t offset = owner->read_blocks->offset;
    zel_drop_read_blocks(owner);
    FILE *stream = stream_of(owner);
    if (stream != nullptr && host_seek(stream, offset, SEEK_SET) == 0) {
      owner->host_offset_known = owner->host_one_way;
      owner->host_offset = offset;
    } else {
      owner->host_offset_known = false;
    }
    return nullptr;
  }
  if (owner->direction != ZEL_READ_DIRECTION || owner->pending_writes != nullptr) return nullptr;
  // The stream's place: known, asked of it, or the one saved when the
  // cache closed it, where it would be reopened.
  int64_t offset = owner->host_offset;
  if (!owner->host_offset_known) {
    if (owner->host_stream == nullptr)
      offset = owner->position;
    else if ((offset = host_tell(owner->host_stream)) < 0)
      return nullptr;
  }
  owner->read_blocks = new zel_read_blocks;
  owner->read_blocks->offset = offset;
  owner->host_offset_known = false;
  return owner->read_blocks;
}

// Reads up to SIZE bytes at host offset AT of OWNER's file into DESTINATION;
// the number read, or -1 on a host failure.
int64_t read_at(zel *owner, void *destination, int64_t size, int64_t at) {
  FILE *stream = stream_of(owner);
  if (stream == nullptr) return -1;
  int descriptor = fileno(stream);
  int64_t done = 0;
  while (done < size) {
    ssize_t got = pread(descriptor, static_cast<uint8_t *>(destination) + done,
                        static_cast<size_t>(size - done), static_cast<off_t>(at + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

// Fills the blocks with the bytes at their offset; false on a host failure.
bool refill(zel *owner, zel_read_blocks *blocks) {
  int64_t size = zel_file_size_limit(owner);
  if (size < 0) return false;
  bool goes_on = blocks->offset == blocks->start + static_cast<int64_t>(blocks->bytes.size());
  int64_t start = blocks->offset, length = goes_on ? READ_BLOCK : JUMP_BLOCK;
  if (size <= WHOLE_FILE_LIMIT) {
    start = 0;
    length = size;
  }
  blocks->bytes.resize(static_cast<size_t>(length));
  int64_t got = read_at(owner, blocks->bytes.data(), length, start);
  if (got < 0) {
    blocks->bytes.clear();
    return false;
  }
  blocks->bytes.resize(static_cast<size_t>(got));
  blocks->start = start;
  blocks->whole = size <= WHOLE_FILE_LIMIT && got == size;
  return true;
}

zel_size block_read(zel *file, zel_read_blocks *blocks, void *destination, size_t wanted) {
  zel *owner = stream_owner(file);
  auto *out = static_cast<uint8_t *>(destination);
  size_t done = 0;
  bool failed = false;
  while (done < wanted) {
    int64_t held_end = blocks->start + static_cast<int64_t>(blocks->bytes.size());
    if (blocks->offset >= blocks->start && blocks->offset < held_end) {
      size_t piece = std::min(wanted - done, static_cast<size_t>(held_end - blocks->offset));
      std::memcpy(out + done, blocks->bytes.data() + (blocks->offset - blocks->start), piece);
      done += piece;
      blocks->offset += static_cast<int64_t>(piece);
      continue;
    }
    if (blocks->whole) break;
    if (static_cast<int64_t>(wanted - done) >= READ_BLOCK) {
      int64_t got = read_at(owner, out + done, static_cast<int64_t>(wanted - done), blocks->offset);
      if (got < 0) {
        failed = true;
        break;
      }
      done += static_cast<size_t>(got);
      blocks->offset += got;
      break;
    }
    if (!refill(owner, blocks)) {
      failed = true;
      break;
    }
    if (blocks->bytes.empty() || blocks->offset < blocks->start ||
        blocks->offset >= blocks->start + static_cast<int64_t>(blocks->bytes.size()))
      break;
  }
  if (done > 0) file->position += static_cast<int64_t>(done);
  if (done < wanted)
    zel_set_error_code(failed ? ZEL_ERROR_SYSTEM_CALL : ZEL_ERROR_FILE_TRUNCATED);
  return static_cast<zel_size>(done);
}

int block_seek(zel *file, zel_read_blocks *blocks, int32_t position, int whence) {
  int64_t target = whence == SEEK_SET ? int64_t{position} : blocks->offset + position;
  if (whence == SEEK_SET && file->containing_archive != nullptr) target += file->origin;
  if (target < 0 || target > std::numeric_limits<off_t>::max()) {
    errno = EINVAL;
    zel_file_tell(file);
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return -1;
  }
  blocks->offset = target;
  note_seek(file, position, whence);
  return 0;
}

void zel_drop_read_blocks(zel *file) {
  delete file->read_blocks;
  file->read_blocks = nullptr;
}

// A file just opened for reading is read from its start at once, while its
// stream is open: the cache may close the stream long before the file is
// read (an archiver opens every member file before it writes), and a small
// file, read whole, then needs no reopening.  A read that stops short of a
// block has met the end of the file, which gives its size without asking
// the system.  A failure here is left for the first read to meet.
void zel_read_small_file_whole(zel *file) { zel_read_start(file, fileno(file->host_stream)); }

// The same through DESCRIPTOR, open on FILE's host file, whose STATUS the
// caller may have taken already: true when the file was read whole.
bool zel_read_start(zel *file, int descriptor, const struct stat *status) {
  zel_read_blocks *blocks = read_blocks_of(file);
  if (blocks == nullptr || blocks->offset != 0) return false;
  // A small file's bytes are read straight into a block of its size, one
  // byte more than the host gives it, so that a file grown since is seen to
  // go on (and is then read on to a whole block).
  struct stat taken;
  if (status == nullptr && fstat(descriptor, &taken) == 0) status = &taken;
  int64_t first = READ_BLOCK;
  if (status != nullptr && S_ISREG(status->st_mode) && status->st_size < READ_BLOCK)
    first = static_cast<int64_t>(status->st_size) + 1;
  blocks->bytes.resize(static_cast<size_t>(first));
  ssize_t got = pread(descriptor, blocks->bytes.data(), static_cast<size_t>(first), 0);
  if (got == first && first < READ_BLOCK) {
    blocks->bytes.resize(READ_BLOCK);
    ssize_t more = pread(descriptor, blocks->bytes.data() + first,
                         static_cast<size_t>(READ_BLOCK - first), static_cast<off_t>(first));
    if (more > 0) got += more;
  }
  if (got < 0) {
    // Not a file that can be read by position (a pipe): the stream serves.
    blocks->bytes.clear();
    blocks->bytes.shrink_to_fit();
    blocks->usable = false;
    return false;
  }
  blocks->bytes.resize(static_cast<size_t>(got));
  blocks->start = 0;
  if (got < READ_BLOCK) {
    blocks->whole = true;
    file->host_size_known = true;
    file->host_size = got;
  }
  return blocks->whole;
}

void zel_read_blocks_stream_closed(zel *file) {
  zel_read_blocks *blocks = file->read_blocks;
  file->position = blocks->offset;
  // A whole file needs no stream again; a block of a large one is read
  // anew when wanted, so that closed files hold no memory.
  if (!blocks->whole) {
    blocks->bytes.clear();
    blocks->bytes.shrink_to_fit();
    blocks->start = 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Positioned input and output

namespace {

// File positions are 32-bit signed: a transfer of COUNT bytes that would
// carry FILE's position past the largest one is refused as too big.
bool position_fits(const zel *file, size_t count) {
  if (int64_t{file->position} + static_cast<int64_t>(count) <= INT32_MAX) return true;
  zel_set_error_code(ZEL_ERROR_FILE_TOO_BIG);
  return false;
}

}  // namespace

zel_size zel_file_read(void *destination, zel_size size, zel_size count, zel *file) {
  size_t wanted = static_cast<size_t>(size) * count;
  if (!position_fits(file, wanted)) return 0;
  if (zel_read_blocks *blocks = read_blocks_of(file)) return block_read(file, blocks, destination, wanted);
  if (!settle_writes(file)) return 0;
  FILE *stream = stream_of(file);
  if (stream == nullptr) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return 0;
  }
  size_t got = std::fread(destination, 1, wanted, stream);
  if (got > 0) file->position += static_cast<int64_t>(got);
  if (got < wanted) stream_owner(file)->host_offset_known = false;
  else advance_host_offset(file, got);
  if (got < wanted)
    zel_set_error_code(std::ferror(stream) ? ZEL_ERROR_SYSTEM_CALL : ZEL_ERROR_FILE_TRUNCATED);
  return static_cast<zel_size>(got);
}

zel_size zel_file_write(const void *source, zel_size size, zel_size count, zel *file) {
  size_t wanted = static_cast<size_t>(size) * count;
  if (!position_fits(file, wanted)) return 0;
  // A file read in blocks that is now written hands its place to the stream.
  if (stream_owner(file)->read_blocks != nullptr) read_blocks_of(file);
  if (gathers_writes(file)) {
    if (!gather_write(file, source, wanted)) return 0;
    file->position += static_cast<int64_t>(wanted);
    return static_cast<zel_size>(wanted);
  }
  FILE *stream = stream_of(file);
  if (stream == nullptr) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return 0;
  }
  size_t written = std::fwrite(source, 1, wanted, stream);
  if (written > 0) file->position += static_cast<int64_t>(written);
  if (written != wanted) stream_owner(file)->host_offset_known = false;
  else advance_host_offset(file, written);
  if (written != wanted) {
    errno = ENOSPC;
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
  }
  return static_cast<zel_size>(written);
}

const uint8_t *zel_file_view(zel *file, zel_size size) {
  if (file->containing_archive != nullptr || file->read_blocks == nullptr) return nullptr;
  zel_read_blocks *blocks = read_blocks_of(file);
  if (blocks == nullptr || !blocks->whole) return nullptr;
  int64_t from = blocks->offset - blocks->start;
  if (from < 0 || int64_t{file->position} + size > INT32_MAX ||
      static_cast<uint64_t>(from) + size > blocks->bytes.size())
    return nullptr;
  blocks->offset += size;
  file->position += static_cast<int64_t>(size);
  return blocks->bytes.data() + from;
}

int64_t zel_file_tell(zel *file) {
  if (file->pending_writes != nullptr) return file->position;
  if (zel_read_blocks *blocks = read_blocks_of(file)) {
    int64_t where = blocks->offset;
    if (file->containing_archive != nullptr) where -= file->origin;
    file->position = where;
    return file->position;
  }
  FILE *stream = stream_of(file);
  if (stream == nullptr) return -1;
  int64_t where = host_tell(stream);
  zel *owner = stream_owner(file);
  owner->host_offset_known = owner->host_one_way && where >= 0;
  owner->host_offset = where;
  if (file->containing_archive != nullptr) where -= file->origin;
  file->position = where;
  return file->position;
}

int zel_file_seek(zel *file, int32_t position, int whence) {
  if (whence != SEEK_SET && whence != SEEK_CUR) zel_assertion_failed("libzel", __LINE__);
  if (whence == SEEK_CUR && position == 0) return 0;
  if (whence == SEEK_CUR && position > 0 && !position_fits(file, static_cast<size_t>(position))) return -1;
  bool member = file->containing_archive != nullptr;
  if (file->kind != ZEL_ARCHIVE && !member && whence == SEEK_SET && position == file->position)
    return 0;
  if (zel_read_blocks *blocks = read_blocks_of(file)) return block_seek(file, blocks, position, whence);
  if (gathers_writes(file)) {
    // Only the record's position moves; the next write is gathered there.
    int64_t target = whence == SEEK_SET ? position : int64_t{file->position} + position;
    if (target >= 0 && target <= INT32_MAX) {
      pending_of(file);
      file->position = target;
      return 0;
    }
    if (!settle_writes(file)) return -1;
  }
  FILE *stream = stream_of(file);
  if (stream == nullptr) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return -1;
  }
  int64_t host_position = position;
  if (whence == SEEK_SET && member) host_position += file->origin;
  int64_t moved = position;
  zel *owner = stream_owner(file);
  if (owner->host_offset_known) {
    // Either way the stream's place is known: seek only when it must move.
    int64_t target = whence == SEEK_SET ? host_position : owner->host_offset + host_position;
    if (target == owner->host_offset) {
      note_seek(file, position, whence);
      return 0;
    }
    whence = SEEK_SET;
    host_position = target;
    moved = member ? target - file->origin : target;
  }
  int result = host_seek(stream, host_position, whence);
  owner->host_offset_known = owner->host_one_way && result == 0 && whence == SEEK_SET;
  owner->host_offset = host_position;
  if (result != 0) {
    zel_file_tell(file);
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return result;
  }
  note_seek(file, moved, whence);
  return 0;
}

int zel_file_flush(zel *file) {
  if (read_blocks_of(file) != nullptr) return 0;
  if (!settle_writes(file)) return EOF;
  FILE *stream = stream_of(file);
  if (stream == nullptr) return EOF;
  return std::fflush(stream);
}

int zel_stat(zel *file, struct stat *buffer) {
  if (!settle_writes(file)) return -1;
  FILE *stream = stream_of(file);
  if (stream == nullptr) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return -1;
  }
  int result = fstat(fileno(stream), buffer);
  if (result < 0) zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
  return result;
}

bool zel_write_be32(zel *file, uint32_t value) {
  uint8_t bytes[4];
  zel_put_be32(value, bytes);
  return zel_file_write(bytes, 1, 4, file) == 4;
}

int64_t zel_file_size_limit(zel *file) {
  zel *owner = stream_owner(file);
  int64_t size;
  if (owner->host_size_known) {
    // Known without the stream, which the cache may have closed.
    size = owner->host_size;
  } else {
    if (!settle_writes(file)) return -1;
    FILE *stream = stream_of(file);
    if (stream == nullptr) return -1;
    struct stat status;
    if (fstat(fileno(stream), &status) != 0) return -1;
    size = status.st_size;
    // A file read from does not change size under the link; one written to
    // does, so its size is asked each time.
    if (owner->direction == ZEL_READ_DIRECTION) {
      owner->host_size_known = true;
      owner->host_size = size;
    }
  }
  if (file->containing_archive != nullptr) {
    size -= file->origin;
    // A member ends where its header says, even when the archive goes on.
    if (file->member_data != nullptr && file->member_data->parsed_size < size)
      size = file->member_data->parsed_size;
  }
  return size < 0 ? 0 : size;
}

bool zel_file_range_ok(zel *file, uint64_t position, uint64_t size) {
  int64_t limit = zel_file_size_limit(file);
  if (limit < 0) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    return false;
  }
  if (position > static_cast<uint64_t>(limit) || size > static_cast<uint64_t>(limit) - position) {
    zel_set_error_code(ZEL_ERROR_FILE_TRUNCATED);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Byte order

uint32_t zel_get_be16(const void *bytes) {
  auto *b = static_cast<const uint8_t *>(bytes);
  return (uint32_t{b[0]} << 8) | b[1];
}
uint32_t zel_get_le16(const void *bytes) {
  auto *b = static_cast<const uint8_t *>(bytes);
  return (uint32_t{b[1]} << 8) | b[0];
}
int32_t zel_get_signed_be16(const void *bytes) {
  return static_cast<int32_t>((zel_get_be16(bytes) ^ 0x8000) - 0x8000);
}
int32_t zel_get_signed_le16(const void *bytes) {
  return static_cast<int32_t>((zel_get_le16(bytes) ^ 0x8000) - 0x8000);
}
void zel_put_be16(uint32_t value, void *bytes) {
  auto *b = static_cast<uint8_t *>(bytes);
  b[0] = static_cast<uint8_t>(value >> 8);
  b[1] = static_cast<uint8_t>(value);
}
void zel_put_le16(uint32_t value, void *bytes) {
  auto *b = static_cast<uint8_t *>(bytes);
  b[0] = static_cast<uint8_t>(value);
  b[1] = static_cast<uint8_t>(value >> 8);
}
uint32_t zel_get_be32(const void *bytes) {
  auto *b = static_cast<const uint8_t *>(bytes);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}
uint32_t zel_get_le32(const void *bytes) {
  auto *b = static_cast<const uint8_t *>(bytes);
  return (uint32_t{b[3]} << 24) | (uint32_t{b[2]} << 16) | (uint32_t{b[1]} << 8) | b[0];
}
int32_t zel_get_signed_be32(const void *bytes) {
  return static_cast<int32_t>(zel_get_be32(bytes));
}
int32_t zel_get_signed_le32(const void *bytes) {
  return static_cast<int32_t>(zel_get_le32(bytes));
}
void zel_put_be32(uint32_t value, void *bytes) {
  auto *b = static_cast<uint8_t *>(bytes);
  b[0] = static_cast<uint8_t>(value >> 24);
  b[1] = static_cast<uint8_t>(value >> 16);
  b[2] = static_cast<uint8_t>(value >> 8);
  b[3] = static_cast<uint8_t>(value);
}
void zel_put_le32(uint32_t value, void *bytes) {
  auto *b = static_cast<uint8_t *>(bytes);
  b[0] = static_cast<uint8_t>(value);
  b[1] = static_cast<uint8_t>(value >> 8);
  b[2] = static_cast<uint8_t>(value >> 16);
  b[3] = static_cast<uint8_t>(value >> 24);
}

// This host has no 64-bit address type: the 64-bit routines exist only to
// fill their slots.
uint64_t zel_get_be64(const void *) {
  zel_assertion_failed("libzel", __LINE__);
  return 0;
}
uint64_t zel_get_le64(const void *) {
  zel_assertion_failed("libzel", __LINE__);
  return 0;
}
int64_t zel_get_signed_be64(const void *) {
  zel_assertion_failed("libzel", __LINE__);
  return 0;
}
int64_t zel_get_signed_le64(const void *) {
  zel_assertion_failed("libzel", __LINE__);
  return 0;
}
void zel_put_be64(uint64_t, void *) { zel_assertion_failed("libzel", __LINE__); }
void zel_put_le64(uint64_t, void *) { zel_assertion_failed("libzel", __LINE__); }

// ---------------------------------------------------------------------------
// Generic target operations

bool zel_generic_read_contents(zel *file, zel_section *section, void *destination,
                               zel_file_ptr offset, zel_size count) {
  if (count == 0) return true;
  if (offset < 0 || static_cast<uint64_t>(offset) + count > section->raw_size) return false;
  int64_t position = int64_t{section->file_position} + offset;
  if (position < 0 || position > INT32_MAX) {
    zel_set_error_code(ZEL_ERROR_FILE_TRUNCATED);
    return false;
  }
  if (zel_file_seek(file, static_cast<int32_t>(position), SEEK_SET) != 0) return false;
  return zel_file_read(destination, 1, count, file) == count;
}

bool zel_generic_write_section_contents(zel *file, zel_section *section,
                                        const void *source, zel_file_ptr offset,
                                        zel_size count) {
  if (count == 0) return true;
  // A position past the largest file position (a memory image whose
  // sections lie more than 2**31 apart) makes the file too big.
  int64_t position = int64_t{section->file_position} + offset;
  if (position < 0 || position > INT32_MAX) {
    zel_set_error_code(ZEL_ERROR_FILE_TOO_BIG);
    return false;
  }
  if (zel_file_seek(file, static_cast<int32_t>(position), SEEK_SET) != 0) return false;
  return zel_file_write(source, 1, count, file) == count;
}

bool zel_generic_read_contents_window(zel *, zel_section *, void *, zel_file_ptr, zel_size) {
  std::abort();
}

bool zel_is_local_label_default(zel *file, zel_symbol *symbol) {
  const char *name = symbol->name;
  if (name == nullptr) return false;
  char local_start = file->target->symbol_leading_char == '_' ? 'L' : '.';
  return name[0] == local_start;
}

const zel_target *zel_stub_wrong_format(zel *) {
  zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
  return nullptr;
}

// ---------------------------------------------------------------------------
// Other per-file operations

bool zel_set_object_flags(zel *file, uint32_t flags) {
  if (file->kind != ZEL_OBJECT) {
    zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
    return false;
  }
  if (zel_is_read(file)) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  file->file_flags = flags;
  if ((flags & ~file->target->object_flags_mask) != 0) {
    zel_set_error_code(ZEL_ERROR_INVALID_OPERATION);
    return false;
  }
  return true;
}

bool zel_set_entry_address(zel *file, zel_vma address) {
  file->start_address = address;
  return true;
}

unsigned zel_ceil_log2(zel_vma value) {
  unsigned n = 0;
  while ((uint64_t{1} << n) < value) n++;
  return n;
}

unsigned long zel_string_to_number(const char *text, char **end, int base) {
  return std::strtoul(text, end, base);
}

void zel_library_init() {}

}  // namespace objlib
