// #include, #include_next and #import: reading the file name, searching the
// include chain with the per-directory name maps ("header.kiv"), skipping
// redundant inclusions, and reading a file onto the input stack.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "preprocessor/internal.h"

namespace preprocessor {

file_name_entry *all_include_files;
file_name_entry *dont_repeat_files;
int system_include_depth;

struct name_map_entry {
  name_map_entry *next;
  char *from;
  char *to;
};

namespace {

struct name_map_dir {
  name_map_dir *next;
  char *dir_name;
  name_map_entry *map;
};

name_map_dir *map_list;

const int IMPORT_HASH_SIZE = 31;

struct import_file {
  char *name;
  ino_t inode;
  dev_t device;
  import_file *next;
};

import_file *import_hash_table[IMPORT_HASH_SIZE];
int import_warning;

int import_hash(const char *f) {
  unsigned val = 0;
  while (*f) val += static_cast<U_CHAR>(*f++);
  return static_cast<int>(val % IMPORT_HASH_SIZE);
}

void add_import(int fd, const char *fname) {
  struct stat sb;
  if (fstat(fd, &sb) < 0) return;
  int hashval = import_hash(fname);
  import_file *i = static_cast<import_file *>(xmalloc(sizeof(import_file)));
  i->name = savestring(fname);
  i->inode = sb.st_ino;
  i->device = sb.st_dev;
  i->next = import_hash_table[hashval];
  import_hash_table[hashval] = i;
}

const char *skip_redundant_dir_prefix(const char *dir) {
  while (dir[0] == '.' && dir[1] == '/') {
    dir += 2;
    while (*dir == '/') dir++;
  }
  if (strcmp(dir, ".") == 0) dir = "";
  return dir;
}

// The directory name followed by a separator unless it is empty or already
// ends in one.
std::string dir_prefix(const char *dir) {
  std::string s = skip_redundant_dir_prefix(dir);
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

char *read_filename_string(int ch, FILE *f) {
  size_t len = 20, set = 0;
  char *alloc = static_cast<char *>(xmalloc(len + 1));
  if (ch != EOF && !is_space[ch]) {
    alloc[set++] = static_cast<char>(ch);
    while ((ch = getc(f)) != EOF && !is_space[ch]) {
      if (set >= len) {
        len *= 2;
        alloc = static_cast<char *>(xrealloc(alloc, len + 1));
      }
      alloc[set++] = static_cast<char>(ch);
    }
  }
  if (ch != EOF) ungetc(ch, f);
  alloc[set] = '\0';
  return alloc;
}

name_map_entry *read_name_map(const char *dirname) {
  const char *dir = skip_redundant_dir_prefix(dirname);
  for (name_map_dir *map_list_ptr = map_list; map_list_ptr != nullptr;
       map_list_ptr = map_list_ptr->next)
    if (!strcmp(map_list_ptr->dir_name, dir)) return map_list_ptr->map;

  name_map_dir *map_list_ptr = static_cast<name_map_dir *>(xmalloc(sizeof(name_map_dir)));
  map_list_ptr->dir_name = savestring(dir);
  map_list_ptr->map = nullptr;

  std::string name = dir_prefix(dir) + "header.kiv";
  FILE *f = fopen(name.c_str(), "r");
  if (f != nullptr) {
    int ch;
    while ((ch = getc(f)) != EOF) {
      if (is_space[ch]) continue;
      char *from = read_filename_string(ch, f);
      while ((ch = getc(f)) != EOF && is_hor_space[ch])
        ;
      char *to = read_filename_string(ch, f);
      name_map_entry *ptr = static_cast<name_map_entry *>(xmalloc(sizeof(name_map_entry)));
      ptr->from = from;
      if (*to == '/') {
        ptr->to = to;
      } else {
        ptr->to = savestring((dir_prefix(dir) + to).c_str());
        free(to);
      }
      ptr->next = map_list_ptr->map;
      map_list_ptr->map = ptr;
      while ((ch = getc(f)) != '\n')
        if (ch == EOF) break;
    }
    fclose(f);
  }
  map_list_ptr->next = map_list;
  map_list = map_list_ptr;
  return map_list_ptr->map;
}

// Opens PATH (WRITTEN being the name as the directive wrote it) honouring the
// name maps.
int open_include_file(const char *path, const char *written, file_name_entry *searchptr) {
  if (searchptr != nullptr && !searchptr->name_map_read) {
    searchptr->name_map = read_name_map(searchptr->name != nullptr ? searchptr->name : ".");
    searchptr->name_map_read = 1;
  }
  if (searchptr != nullptr && searchptr->name_map != nullptr) {
    for (name_map_entry *map = searchptr->name_map; map != nullptr; map = map->next)
      if (!strcmp(map->from, written)) return open(map->to, O_RDONLY);
  }

  const char *p = strrchr(path, '/');
  const char *q = strrchr(path, '\\');
  if (q != nullptr && (p == nullptr || q > p)) p = q;
  std::string dir;
  const char *base;
  if (p != nullptr) {
    dir.assign(path, p - path);
    base = p + 1;
    if (searchptr != nullptr && searchptr->name != nullptr &&
        (dir == searchptr->name || dir == skip_redundant_dir_prefix(searchptr->name)))
      return open(path, O_RDONLY);
  } else {
    dir = ".";
    base = path;
  }
  for (name_map_entry *map = read_name_map(dir.c_str()); map != nullptr; map = map->next)
    if (!strcmp(map->from, base)) return open(map->to, O_RDONLY);
  return open(path, O_RDONLY);
}

int lookup_import(const char *filename, const char *written, file_name_entry *searchptr) {
  int hashval = import_hash(filename);
  for (import_file *i = import_hash_table[hashval]; i != nullptr; i = i->next)
    if (!strcmp(filename, i->name)) return -2;
  int fd = open_include_file(filename, written, searchptr);
  if (fd < 0) return fd;
  struct stat sb;
  if (fstat(fd, &sb) == 0) {
    for (int h = 0; h < IMPORT_HASH_SIZE; h++)
      for (import_file *i = import_hash_table[h]; i != nullptr; i = i->next)
        if (i->inode == sb.st_ino && i->device == sb.st_dev) {
          close(fd);
          return -2;
        }
  }
  return fd;
}

int redundant_include_p(const char *name) {
  for (file_name_entry *l = all_include_files; l != nullptr; l = l->next)
    if (!strcmp(name, l->name) && l->control_macro != nullptr &&
        lookup(reinterpret_cast<U_CHAR *>(l->control_macro), -1, -1) != nullptr)
      return 1;
  return 0;
}

int is_system_include(const char *filename) {
  for (file_name_entry *searchptr = first_system_include; searchptr != nullptr;
       searchptr = searchptr->next) {
    if (searchptr->name == nullptr) continue;
    const char *sys_dir = skip_redundant_dir_prefix(searchptr->name);
    size_t length = strlen(sys_dir);
    if (length == 0) continue;
    if (!strncmp(sys_dir, filename, length) &&
        (filename[length] == '/' || filename[length] == '\\' ||
         sys_dir[length - 1] == '/' || sys_dir[length - 1] == '\\'))
      return searchptr->c_system ? 2 : 1;
  }
  return 0;
}

bool absolute_name(const char *name) {
  if (name[0] == '/' || name[0] == '\\') return true;
  if (((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')) &&
      name[1] == ':')
    return true;
  return false;
}

// Reads "a" "b" or <a> from [P, LIMIT); false when the text is malformed.
bool parse_include_name(const U_CHAR *p, const U_CHAR *limit, std::string *name,
                        bool *angle) {
  while (p < limit && is_hor_space[*p]) p++;
  while (limit > p && is_hor_space[limit[-1]]) limit--;
  name->clear();
  if (p < limit && *p == '\"') {
    *angle = false;
    while (p < limit && *p == '\"') {
      p++;
      const U_CHAR *start = p;
      while (p < limit && *p != '\"') p++;
      if (p >= limit) return false;
      name->append(reinterpret_cast<const char *>(start), p - start);
      p++;
      while (p < limit && is_hor_space[*p]) p++;
    }
    return p == limit;
  }
  if (p < limit && *p == '<') {
    *angle = true;
    const U_CHAR *start = ++p;
    while (p < limit && *p != '>') p++;
    if (p >= limit || p + 1 != limit) return false;
    name->assign(reinterpret_cast<const char *>(start), p - start);
    return true;
  }
  return false;
}

void print_import_advice() {
  warning("using `#import' is not recommended");
  fprintf(stderr, "The fact that a certain header file need not be processed more than once\n");
  fprintf(stderr, "should be indicated in the header file, not where it is used.\n");
  fprintf(stderr, "The best way to do this is with a conditional of this form:\n\n");
  fprintf(stderr, "  #ifndef _FOO_H_INCLUDED\n");
  fprintf(stderr, "  #define _FOO_H_INCLUDED\n");
  fprintf(stderr, "  ... <real contents of file> ...\n");
  fprintf(stderr, "  #endif /* Not _FOO_H_INCLUDED */\n\n");
  fprintf(stderr, "Then users can use `#include' any number of times.\n");
  fprintf(stderr, "Orv C automatically avoids processing the file more than once\n");
  fprintf(stderr, "when it is equipped with such a conditional.\n");
}

}  // namespace

namespace {

// The file name of an include directive: "FILE" or <FILE> as written, or
// after macro expansion of the line; false after the message.
bool read_include_name(U_CHAR *buf, U_CHAR *limit, const directive *keyword, std::string *fname,
                       bool *angle) {
  if (parse_include_name(buf, limit, fname, angle)) return true;
  file_buf trybuf = expand_to_temp_buffer(buf, limit, 1, 0);
  std::string cleaned;
  U_CHAR *p = trybuf.text, *end = trybuf.text + trybuf.length;
  while (p < end) {
    if (*p == '\n') {
      p += 2;
      continue;
    }
    if (*p == '\"' || *p == '\'') {
      U_CHAR quote = *p;
      cleaned += static_cast<char>(*p++);
      while (p < end && *p != quote) {
        if (*p == '\\' && p + 1 < end) cleaned += static_cast<char>(*p++);
        cleaned += static_cast<char>(*p++);
      }
      if (p < end) cleaned += static_cast<char>(*p++);
      continue;
    }
    cleaned += static_cast<char>(*p++);
  }
  free(trybuf.text);
  const U_CHAR *c = reinterpret_cast<const U_CHAR *>(cleaned.data());
  if (parse_include_name(c, c + cleaned.size(), fname, angle)) return true;
  error("`#%s' expects \"FILENAME\" or <FILENAME>", keyword->name);
  return false;
}

// The directory where the search starts: the bracket chain for <FILE>;
// for "FILE" the directory of the current file (made in *DSP) before the
// chain; for #include_next the directory after the current file's.
file_name_entry *search_start_for(bool angle, bool skip_dirs, file_name_entry *dsp) {
  file_name_entry *search_start;
  if (angle) {
    search_start = first_bracket_include != nullptr ? first_bracket_include : include;
  } else {
    search_start = include;
    if (!ignore_srcdir) {
      for (file_buf *fp = &instack[indepth]; fp >= instack; fp--) {
        if (fp->nominal_name == nullptr) continue;
        const char *nam = fp->nominal_name;
        const char *sep = strrchr(nam, '/');
        const char *sep2 = strrchr(nam, '\\');
        if (sep2 != nullptr && (sep == nullptr || sep2 > sep)) sep = sep2;
        if (sep != nullptr) {
          std::string d(nam, sep - nam);
          if (d.empty()) d = "/";
          dsp->name = savestring(d.c_str());
          if (static_cast<int>(d.size()) > max_include_len)
            max_include_len = static_cast<int>(d.size());
        }
        dsp->next = include;
        search_start = dsp;
        break;
      }
    }
  }
  if (skip_dirs) {
    for (file_buf *fp = &instack[indepth]; fp >= instack; fp--) {
      if (fp->file_name == nullptr) continue;
      if (fp->search_dir != nullptr) search_start = fp->search_dir->next;
      break;
    }
  }
  return search_start;
}

// What the search for an included file found.
struct include_search {
  int fd = -1;  // the open file, or -1
  bool stop = false;  // nothing more to do (already included, or imported)
  bool searched = false;  // a directory was tried
  std::string path;
  file_name_entry *dir = nullptr;  // the directory it was found in
};

// Opens FNAME as named when absolute, else in each directory from
// SEARCH_START on.
include_search find_include_file(const std::string &fname, bool importing,
                                 file_name_entry *search_start) {
  include_search found;
  if (absolute_name(fname.c_str())) {
    found.path = fname;
    if (redundant_include_p(found.path.c_str())) {
      found.stop = true;
      return found;
    }
    found.fd = importing ? lookup_import(found.path.c_str(), fname.c_str(), nullptr)
                         : open_include_file(found.path.c_str(), fname.c_str(), nullptr);
    if (found.fd == -2) found.stop = true;
    return found;
  }
  for (file_name_entry *dir = search_start; dir != nullptr; dir = dir->next) {
    found.dir = dir;
    if (dir->name != nullptr && dir->name[0] == '\0') continue;
    if (dir->name != nullptr)
      found.path = dir_prefix(dir->name) + fname;
    else
      found.path = fname;
    if (redundant_include_p(found.path.c_str())) {
      found.stop = true;
      return found;
    }
    found.searched = true;
    found.fd = importing ? lookup_import(found.path.c_str(), fname.c_str(), dir)
                         : open_include_file(found.path.c_str(), fname.c_str(), dir);
    if (found.fd == -2) {
      found.stop = true;
      return found;
    }
    if (found.fd >= 0) return found;
    if (errno == EACCES)
      warning("Header file %s exists, but is not readable", found.path.c_str());
  }
  found.dir = nullptr;
  return found;
}

// A file that was not found: a dependency of -MG, or the message.
void report_missing_include(const std::string &fname, bool angle, file_name_entry *search_start,
                            bool searched, int listed_threshold) {
  if (print_deps_missing_files && print_deps > listed_threshold) {
    if (angle) {
      std::string missing = fname;
      for (file_name_entry *s = search_start; s != nullptr; s = s->next) {
        if (s->name != nullptr && s->name[0] == '\0') continue;
        missing = s->name != nullptr ? dir_prefix(s->name) + fname : fname;
        break;
      }
      deps_output(missing.c_str(), ' ');
    } else {
      deps_output(fname.c_str(), ' ');
    }
  } else if (print_deps && print_deps <= listed_threshold) {
    warning("No include path in which to find %s", fname.c_str());
  } else if (searched) {
    error_from_errno(fname.c_str());
  } else {
    error("No include path in which to find %s", fname.c_str());
  }
}

// PATH in the list of all included files (a dependency the first time);
// the stored copy of the name.
const char *record_include_file(const std::string &path, int listed_threshold) {
  for (file_name_entry *ptr = all_include_files; ptr != nullptr; ptr = ptr->next)
    if (!strcmp(ptr->name, path.c_str())) return ptr->name;
  file_name_entry *ptr = static_cast<file_name_entry *>(xcalloc(1, sizeof(file_name_entry)));
  ptr->name = savestring(path.c_str());
  ptr->next = all_include_files;
  all_include_files = ptr;
  if (print_deps > listed_threshold) deps_output(ptr->name, ' ');
  return ptr->name;
}

}  // namespace

// The #include, #include_next and #import directives (KEYWORD), whose operand
// BUF to LIMIT names the file in quotes or angle brackets (macro-expanded
// when it is neither): searches the directories (#include_next from the one
// after the current file's), skips a file already imported or marked to be
// read once, records it for -M and -H, and reads it into OP (finclude).
// Reports an empty name and a file not found; skipped inside an expansion
// chain stopped at the nesting limit.  Returns 0.
int do_include(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword) {
  bool importing = keyword->type == K_IMPORT;
  bool skip_dirs = keyword->type == K_INCLUDE_NEXT;
  // Inside a chain stopped at the nesting limit, includes are skipped.
  if (expansion_stopped()) return 0;

  if (importing && warn_import && !inhibit_warnings &&
      !instack[indepth].system_header && !import_warning) {
    import_warning = 1;
    print_import_advice();
  }

  std::string fname;
  bool angle = false;
  if (!read_include_name(buf, limit, keyword, &fname, &angle)) return 0;

  file_name_entry dsp[1];
  memset(dsp, 0, sizeof dsp);
  file_name_entry *search_start = search_start_for(angle, skip_dirs, dsp);

  if (fname.empty()) {
    error("empty file name in `#%s'", keyword->name);
    return 0;
  }

  include_search found = find_include_file(fname, importing, search_start);
  if (found.stop) return 0;
  int listed_threshold = (angle || system_include_depth > 0) ? 1 : 0;
  if (found.fd < 0) {
    report_missing_include(fname, angle, search_start, found.searched, listed_threshold);
    return 0;
  }

  for (file_name_entry *ptr = dont_repeat_files; ptr != nullptr; ptr = ptr->next)
    if (!strcmp(ptr->name, found.path.c_str())) {
      close(found.fd);
      return 0;
    }

  const char *stored_path = record_include_file(found.path, listed_threshold);
  if (print_include_names) fprintf(stderr, "%*s%s\n", indepth, "", stored_path);

  if (angle) system_include_depth++;
  add_import(found.fd, stored_path);
  finclude(found.fd, stored_path, op, is_system_include(stored_path), found.dir);
  if (angle) system_include_depth--;
  return 0;
}

namespace {

// A large file is mapped rather than read: copying it into fresh memory
// costs more than its bytes are worth.  The mapping is private (the scanner
// edits the text in place) and has two bytes of room past the end for the
// added newline and the terminating NUL: an anonymous mapping of the whole
// size, with the file mapped over its start.
const long MAP_THRESHOLD = 256 * 1024;

bool map_source_text(int fd, file_buf *fp, long size) {
  long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return false;
  size_t length = static_cast<size_t>((size + 2 + page - 1) / page * page);
  void *room = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) return false;
  // The pages come in as the scanner reaches them, several at a fault,
  // sharing the cached pages of the file; a page is copied only when it is
  // written.
  void *file = mmap(room, static_cast<size_t>(size), PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_FIXED, fd, 0);
  if (file == MAP_FAILED) {
    munmap(room, length);
    return false;
  }
  fp->text = static_cast<U_CHAR *>(room);
  fp->mapped_length = length;
  return true;
}

}  // namespace

void release_source_text(file_buf *fp) {
  if (fp->mapped_length != 0)
    munmap(fp->text, fp->mapped_length);
  else
    free(fp->text);
  fp->text = nullptr;
  fp->mapped_length = 0;
}

// Reads the whole file open on FD into FP's text (mapped when it is a large
// regular file, else read, growing the buffer for a pipe), ends it with a
// newline when the last line has none or ends in a backslash (setting
// *MISSING_NEWLINE) and with a NUL, and sets FP's length and position.
// Returns 0, or -1 with errno set (a file over 2 GB is EFBIG).
int read_source_file(int fd, file_buf *fp, int *missing_newline) {
  int st_mode;
  long st_size;
  *missing_newline = 0;
  if (file_size_and_mode(fd, &st_mode, &st_size) < 0) return -1;
  if (S_ISREG(st_mode)) {
    if (st_size > 0x7ffffff0L) {
      errno = EFBIG;
      return -1;
    }
    if (st_size >= MAP_THRESHOLD && map_source_text(fd, fp, st_size)) {
      fp->length = static_cast<int>(st_size);
      goto read_done;
    }
    fp->text = static_cast<U_CHAR *>(xmalloc(st_size + 2));
    int i = safe_read(fd, fp->text, static_cast<int>(st_size));
    if (i < 0) {
      free(fp->text);
      fp->text = nullptr;
      return -1;
    }
    fp->length = i;
  } else {
    int bsize = 2000;
    int st_size2 = 0;
    fp->text = static_cast<U_CHAR *>(xmalloc(bsize + 2));
    while (true) {
      int i = safe_read(fd, fp->text + st_size2, bsize - st_size2);
      if (i < 0) {
        free(fp->text);
        fp->text = nullptr;
        return -1;
      }
      st_size2 += i;
      if (st_size2 != bsize) break;
      if (bsize > 0x3fffffff) memory_full();
      bsize *= 2;
      fp->text = static_cast<U_CHAR *>(xrealloc(fp->text, bsize + 2));
    }
    fp->length = st_size2;
  }
read_done:
  if ((fp->length > 0 && fp->text[fp->length - 1] != '\n') ||
      (fp->length > 1 && fp->text[fp->length - 2] == '\\')) {
    fp->text[fp->length++] = '\n';
    *missing_newline = 1;
  }
  fp->text[fp->length] = '\0';
  fp->pos = fp->text;
  return 0;
}

// Preprocesses the file open on F (named FNAME, found in DIRPTR;
// SYSTEM_HEADER_P: a system header) as a new input level into OP: reads it,
// replaces its trigraphs, writes the line markers of entering and leaving
// it, and rescans its text; a last line without a newline is a pedantic
// warning.  Closes F.  Reports a directory, a file that cannot be read and
// an inclusion nested too deeply (stopping the expansion chain).
void finclude(int f, const char *fname, file_buf *op, int system_header_p,
              file_name_entry *dirptr) {
  if (expansion_stopped()) {
    close(f);
    return;
  }
  if (indepth >= INPUT_STACK_MAX - 1) {
    error_with_line(line_for_error(instack[indepth].line),
                    "macro or `#include' recursion too deep");
    stop_expansion_chain(true);
    close(f);
    return;
  }
  int st_mode;
  long st_size;
  if (file_size_and_mode(f, &st_mode, &st_size) < 0) {
    perror_with_name(fname);
    close(f);
    return;
  }
  file_buf *fp = &instack[indepth + 1];
  memset(fp, 0, sizeof *fp);
  fp->nominal_name = fp->file_name = fname;
  fp->line = 1;
  fp->cond_base = if_stack;
  fp->system_header = static_cast<char>(system_header_p);
  fp->search_dir = dirptr;

  if (S_ISDIR(st_mode)) {
    error("directory `%s' specified in #include", fname);
    close(f);
    return;
  }
  note_input_file(f, fname);
  int missing_newline = 0;
  if (read_source_file(f, fp, &missing_newline) < 0) {
    perror_with_name(fname);
    close(f);
    return;
  }
  close(f);

  indepth++;
  input_file_stack_tick++;
  if (!no_trigraphs) trigraph_pcp(fp);

  output_line_directive(fp, op, 0, FILE_ENTER);
  rescan(op, 0);

  if (missing_newline) {
    fp->line--;
    if (pedantic) pedwarn("file does not end in newline");
  }

  indepth--;
  input_file_stack_tick++;
  output_line_directive(&instack[indepth], op, 0, FILE_LEAVE);
  release_source_text(fp);
}

void record_control_macro(const char *file, U_CHAR *macro_name) {
  for (file_name_entry *new_entry = all_include_files; new_entry != nullptr;
       new_entry = new_entry->next) {
    if (!strcmp(new_entry->name, file)) {
      new_entry->control_macro = reinterpret_cast<char *>(macro_name);
      return;
    }
  }
  abort();
}

}  // namespace preprocessor
