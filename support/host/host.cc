// Host services: the preloading client, response files, environment options,
// starting an outside program, and the identities of files.
#include "support/host/host.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace host {

namespace {

// Nested response files beyond this depth are left as ordinary arguments,
// so a file that names itself cannot expand forever.
constexpr int MAX_RESPONSE_DEPTH = 32;

// Splits TEXT into words: white space separates, single and double quotes
// group, a backslash takes the next character literally (inside single
// quotes it is an ordinary character).
std::vector<std::string> split_words(const std::string &text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else if (c == '\\' && quote == '"' && i + 1 < text.size()) {
        word += text[++i];
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      in_word = true;
      if (c == '\'' || c == '"')
        quote = c;
      else if (c == '\\' && i + 1 < text.size())
        word += text[++i];
      else
        word += c;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

bool read_file(const char *name, std::string *text) {
  FILE *f = std::fopen(name, "rb");
  if (!f) return false;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

void expand_into(const std::string &arg, int depth, std::vector<std::string> *out) {
  std::string text;
  if (arg.size() > 1 && arg[0] == '@' && depth < MAX_RESPONSE_DEPTH &&
      read_file(arg.c_str() + 1, &text)) {
    for (const std::string &word : split_words(text)) expand_into(word, depth + 1, out);
  } else {
    out->push_back(arg);
  }
}

// Every vector built here stays reachable for the rest of the run.
std::vector<char **> *const built_vectors = new std::vector<char **>;

char **make_argv(const std::vector<std::string> &words) {
  char **argv = static_cast<char **>(std::calloc(words.size() + 1, sizeof(char *)));
  if (!argv) {
    std::fprintf(stderr, "out of memory expanding the command line\n");
    std::exit(1);
  }
  for (size_t i = 0; i < words.size(); i++) {
    argv[i] = strdup(words[i].c_str());
    if (!argv[i]) {
      std::fprintf(stderr, "out of memory expanding the command line\n");
      std::exit(1);
    }
  }
  built_vectors->push_back(argv);
  return argv;
}

}  // namespace

void preload_client(const char *variable_name) {
  // Nothing is preloaded on this host, whatever the variable says.
  (void)variable_name;
}

void keep_heap_in_one_piece(size_t mapped_from, size_t reserve) {
#if defined(M_TOP_PAD)
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(mapped_from));
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_TOP_PAD, static_cast<int>(reserve));
#else
  (void)mapped_from;
  (void)reserve;
#endif
}

uintptr_t ask_large_pages(uintptr_t from) {
  uintptr_t start = (from + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(LARGE_PAGE - 1);
  if (end <= start) return 0;
#if defined(MADV_HUGEPAGE)
  madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#endif
  return end;
}

void expand_arguments(int *argc, char ***argv) {
  bool any = false;
  for (int i = 1; i < *argc; i++)
    if ((*argv)[i][0] == '@') any = true;
  if (!any) return;

  std::vector<std::string> words;
  words.push_back((*argv)[0]);
  for (int i = 1; i < *argc; i++) expand_into((*argv)[i], 0, &words);
  *argc = static_cast<int>(words.size());
  *argv = make_argv(words);
}

void environment_options(const char *variable_name, int *argc, char ***argv) {
  const char *value = std::getenv(variable_name);
  if (!value) return;
  std::vector<std::string> extra = split_words(value);
  if (extra.empty()) return;

  std::vector<std::string> words;
  words.push_back((*argv)[0]);
  words.insert(words.end(), extra.begin(), extra.end());
  for (int i = 1; i < *argc; i++) words.push_back((*argv)[i]);
  *argc = static_cast<int>(words.size());
  *argv = make_argv(words);
}

int run_program(const char *program, char *const argv[]) {
  pid_t pid;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
  int status;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool close_written_stream(std::FILE *stream) {
  errno = 0;
  bool lost = std::fflush(stream) != 0;
  int why = errno;
  // A write that failed earlier leaves the error flag set even when this
  // flush has nothing left to write.
  if (std::ferror(stream) != 0) lost = true;
  if (std::fclose(stream) != 0) {
    lost = true;
    if (why == 0) why = errno;
  }
  errno = lost ? (why != 0 ? why : EIO) : 0;
  return !lost;
}

bool remove_ordinary_file(const char *name) {
  struct stat status;
  if (name == nullptr || stat(name, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  return unlink(name) == 0;
}

bool same_identity(const struct stat &a, const struct stat &b) {
  return identity_of(a) == identity_of(b);
}

bool same_file(const char *a, const char *b) {
  struct stat first, second;
  return a != nullptr && b != nullptr && stat(a, &first) == 0 && stat(b, &second) == 0 &&
         same_identity(first, second);
}

namespace {

// NAME with its directory made absolute and free of links, for comparing
// names of files that may not exist yet; empty when the directory is not
// there.
std::string place_of(const char *name) {
  std::string text = name;
  size_t slash = text.rfind('/');
  std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : text.substr(0, slash);
  std::string base = slash == std::string::npos ? text : text.substr(slash + 1);
  char *resolved = realpath(directory.c_str(), nullptr);
  if (resolved == nullptr) return std::string();
  std::string place = std::string(resolved) + "/" + base;
  std::free(resolved);
  return place;
}

}  // namespace

bool same_path(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return false;
  struct stat status;
  if (stat(a, &status) == 0 && !S_ISREG(status.st_mode)) return false;
  if (same_file(a, b) || std::strcmp(a, b) == 0) return true;
  std::string first = place_of(a);
  return !first.empty() && first == place_of(b);
}

}  // namespace host
