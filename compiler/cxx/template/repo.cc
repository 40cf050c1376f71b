// The template repository of -frepo: a small text file beside the object
// file that lists the template instances a unit uses ("O" lines) and the
// ones it compiles ("C" lines), newest first use first, after the unit's
// main input ("M"), directory ("D") and driver options ("A"). It is read at
// the start of a compilation, where every "C" instance becomes an explicit
// instantiation of this unit, and rewritten at the end when the set of
// instances or a choice changed.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/host/host.h"

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

const char *repo_name;
FILE *repo_file;
tree original_repo;
tree pending_repo;

namespace {

const char *collect_options() { return std::getenv("COLLECT_KIV_OPTIONS"); }

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Writes one record line. The text is the driver's options, a file or
// directory name or an assembler name: a newline in it would end the record
// early and let the rest be read back as a record of its own (a forged
// choice), so every newline and carriage return is written as a blank.
void write_line(FILE *f, char letter, const char *text) {
  std::fputc(letter, f);
  std::fputc(' ', f);
  for (const char *p = text ? text : ""; *p; p++) std::fputc(*p == '\n' || *p == '\r' ? ' ' : *p, f);
  std::fputc('\n', f);
}

}  // namespace

char *save_string(const char *s, int len) {
  obstack_grow(&temporary_obstack, s, len);
  obstack_1grow(&temporary_obstack, '\0');
  return static_cast<char *>(obstack_finish(&temporary_obstack));
}

const char *get_base_filename(const char *filename) {
  const char *p = collect_options();
  bool compiling = false;
  const char *output = nullptr;
  if (p && *p) {
    while (*p) {
      while (blank(*p)) p++;
      if (!*p) break;
      const char *word = p;
      while (*p && !blank(*p)) p++;
      int len = static_cast<int>(p - word);
      if (len >= 2 && word[0] == '-' && word[1] == 'o') {
        if (len > 2) {
          output = save_string(word + 2, len - 2);
        } else {
          while (blank(*p)) p++;
          if (!*p) break;
          const char *name = p;
          while (*p && !blank(*p)) p++;
          output = save_string(name, static_cast<int>(p - name));
        }
      } else if (len >= 2 && word[0] == '-' && word[1] == 'c') {
        compiling = true;
      }
    }
    if (compiling && output) return output;
  }
  if (p && !compiling) {
    warning("-frepo must be used with -c");
    flag_use_repository = 0;
    return nullptr;
  }
  const char *slash = std::strrchr(filename, '/');
  return slash ? slash + 1 : filename;
}

void open_repo_file(const char *filename) {
  const char *s = get_base_filename(filename);
  if (!s) return;
  const char *slash = std::strrchr(s, '/');
  const char *dot = std::strrchr(slash ? slash : s, '.');
  size_t len = dot ? static_cast<size_t>(dot - s) : std::strlen(s);
  obstack_grow(&permanent_obstack, s, static_cast<long>(len));
  obstack_grow0(&permanent_obstack, ".rpo", 4);
  repo_name = static_cast<char *>(obstack_finish(&permanent_obstack));
  repo_file = std::fopen(repo_name, "r");
  // Only an ordinary file holds records: a device or a FIFO named like
  // the repository would be read without end.
  struct stat status;
  if (repo_file && (fstat(fileno(repo_file), &status) != 0 || !S_ISREG(status.st_mode))) {
    std::fclose(repo_file);
    repo_file = nullptr;
  }
}

char *afgets(FILE *stream) {
  int c;
  while ((c = std::getc(stream)) != EOF && c != '\n') obstack_1grow(&temporary_obstack, static_cast<char>(c));
  if (obstack_object_size(&temporary_obstack) == 0) return nullptr;
  obstack_1grow(&temporary_obstack, '\0');
  return static_cast<char *>(obstack_finish(&temporary_obstack));
}

void init_repo(const char *filename) {
  if (!flag_use_repository) return;
  open_repo_file(filename);
  if (!repo_file) return;
  while (char *line = afgets(repo_file)) {
    switch (line[0]) {
      case 'A':
      case 'D':
      case 'M':
        break;
      case 'C':
      case 'O': {
        // A line that holds no identity after its letter names nothing.
        if (line[1] != ' ' || line[2] == '\0') break;
        tree id = get_identifier(line + 2);
        if (line[0] == 'C') {
          IDENTIFIER_REPO_CHOSEN(id) = 1;
          original_repo = perm_tree_cons(integer_one_node, id, original_repo);
        } else {
          original_repo = perm_tree_cons(NULL_TREE, id, original_repo);
        }
        break;
      }
      default:
        error("mysterious repository information in %s", repo_name);
        break;
    }
    obstack_free(&temporary_obstack, line);
  }
}

tree repo_get_id(tree t) {
  if (TREE_CODE_CLASS(TREE_CODE(t)) == 't') {
    tree binfo = TYPE_BINFO(t);
    t = binfo ? BINFO_VTABLE(binfo) : NULL_TREE;
    if (!t) return NULL_TREE;
  }
  return DECL_ASSEMBLER_NAME(t);
}

void repo_template_used(tree t) {
  if (!flag_use_repository) return;
  tree id = repo_get_id(t);
  if (!id) return;
  if (TREE_CODE_CLASS(TREE_CODE(t)) == 't') {
    if (IDENTIFIER_REPO_CHOSEN(id)) mark_class_instantiated(t, 0);
  } else if (TREE_CODE_CLASS(TREE_CODE(t)) == 'd') {
    if (IDENTIFIER_REPO_CHOSEN(id)) mark_function_instantiated(t, 0);
  } else {
    my_friendly_abort(1);
  }
  if (!IDENTIFIER_REPO_USED(id)) {
    IDENTIFIER_REPO_USED(id) = 1;
    pending_repo = perm_tree_cons(NULL_TREE, id, pending_repo);
  }
}

void repo_template_instantiated(tree t, int extern_p) {
  if (extern_p) return;
  tree id = repo_get_id(t);
  if (id) IDENTIFIER_REPO_CHOSEN(id) = 1;
}

void reopen_repo_file_for_write() {
  if (repo_file) std::fclose(repo_file);
  // Written beside the file, which it replaces only once whole.
  repo_file = host::open_output(repo_name, "w");
  if (!repo_file) {
    error("can't create repository information file `%s'", repo_name);
    flag_use_repository = 0;
  }
}

// At the end of a compilation with -frepo: when the template instances used
// or chosen differ from what the repository file recorded, and there were
// no errors, rewrites the file (the main input, the directory, the options
// and a line per instance, chosen or not).  A file that could not be
// written whole is removed and reported.  Closes the file.
void finish_repo() {
  if (!flag_use_repository) return;
  bool changed = false;
  for (tree t = original_repo; t; t = TREE_CHAIN(t)) {
    tree id = TREE_VALUE(t);
    if (!IDENTIFIER_REPO_USED(id) || (!TREE_PURPOSE(t) && IDENTIFIER_REPO_CHOSEN(id))) {
      changed = true;
      break;
    }
    IDENTIFIER_REPO_USED(id) = 0;
  }
  if (!changed)
    for (tree t = pending_repo; t; t = TREE_CHAIN(t))
      if (IDENTIFIER_REPO_USED(TREE_VALUE(t))) {
        changed = true;
        break;
      }
  bool written = false;
  if (changed && errorcount == 0 && sorrycount == 0) {
    reopen_repo_file_for_write();
    if (flag_use_repository) {
      written = true;
      write_line(repo_file, 'M', main_input_filename);
      write_line(repo_file, 'D', getpwd());
      if (const char *args = collect_options()) write_line(repo_file, 'A', args);
      for (tree t = pending_repo; t; t = TREE_CHAIN(t)) {
        tree id = TREE_VALUE(t);
        write_line(repo_file, IDENTIFIER_REPO_CHOSEN(id) ? 'C' : 'O', IDENTIFIER_POINTER(id));
      }
    }
  }
  if (!repo_file) return;
  // What was written is checked once it has all reached the file: a file
  // that could not be written whole would mislead the next compilation and
  // does not replace the one there was.
  bool lost = written && std::fflush(repo_file) != 0;
  if (written && std::ferror(repo_file)) lost = true;
  if (std::fclose(repo_file) != 0 && written) lost = true;
  repo_file = nullptr;
  if (!written) return;
  if (lost || !host::install_output(repo_name)) {
    host::discard_output(repo_name);
    error("can't create repository information file `%s'", repo_name);
  }
}

}  // namespace compiler
