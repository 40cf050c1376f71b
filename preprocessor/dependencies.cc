// The make dependency rule: collected while the input is read and written
// at the end of a run without errors.

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "preprocessor/internal.h"
#include "support/host/host.h"

namespace preprocessor {

const char *deps_file;
const char *deps_mode;
int deps_to_stdout;

namespace {

std::string deps_buffer;
bool deps_ready;
int deps_column;

// A file name as make reads it: '$' doubled, blanks and '#' escaped.
std::string make_safe_name(const char *name) {
  std::string out;
  for (const char *p = name; *p; p++) {
    if (*p == '$')
      out += "$$";
    else if (*p == ' ' || *p == '\t' || *p == '#') {
      out += '\\';
      out += *p;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

void deps_output(const char *string, int spacer) {
  if (!deps_ready) return;
  std::string name = make_safe_name(string);
  int size = static_cast<int>(name.size());
  if (size == 0) return;
  if (deps_column > 1 && deps_column + size > 69) {
    deps_buffer += " \\\n ";
    deps_column = 1;
    if (spacer == ' ') spacer = 0;
  }
  if (spacer == ' ') {
    deps_buffer += ' ';
    deps_column++;
  }
  deps_buffer += name;
  deps_column += size;
  if (spacer == ':') {
    deps_buffer += ':';
    deps_column++;
  }
}

namespace {

// The length of the source-file suffix that NAME ends in (".c", ".C", ".s",
// ".S", ".m", ".cc", ".cxx" or ".cpp"), or 0: the suffix that the rule's
// target replaces by ".o".
size_t source_suffix_length(const std::string &name) {
  size_t len = name.size();
  auto ends_with = [&](const char *suffix) {
    size_t n = strlen(suffix);
    return len >= n && name.compare(len - n, n, suffix) == 0;
  };
  if (len > 1 && name[len - 2] == '.' && strchr("cCsSm", name[len - 1]) != nullptr) return 2;
  if (ends_with(".cc")) return 3;
  if (ends_with(".cxx") || ends_with(".cpp")) return 4;
  return 0;
}

// -MD and -MMD take the name of the file to replace; an existing file with
// a source name there is the source of a habit (-MD foo.c -o foo.i), never
// a dependency file, and is not written over.
void refuse_source_as_dependency_file() {
  if (deps_file == nullptr || deps_to_stdout || strcmp(deps_mode, "w") != 0) return;
  struct stat sbuf;
  if (source_suffix_length(deps_file) != 0 && stat(deps_file, &sbuf) == 0)
    fatal("dependency file `%s' is a source file (%s takes the name of the file to write)",
          deps_file, print_deps == 2 ? "-MD" : "-MMD");
}

}  // namespace

// Sets up the dependency output for the input IN_FNAME (READING_STDIN: from
// standard input): DEPENDENCIES_OUTPUT or SUNPRO_DEPENDENCIES name the file
// (appended to) and optionally the target when no -M option did, the
// source itself is refused as the dependency file, and the rule starts with
// the target (the object named after the input, or "-") and the input.
void init_dependency_output(const char *in_fname, int reading_stdin) {
  const char *spec = nullptr;
  if (print_deps == 0) {
    spec = getenv("DEPENDENCIES_OUTPUT");
    if (spec != nullptr) {
      print_deps = 1;
    } else {
      spec = getenv("SUNPRO_DEPENDENCIES");
      if (spec != nullptr) print_deps = 2;
    }
  }
  const char *target = nullptr;
  if (spec != nullptr) {
    const char *s = strchr(spec, ' ');
    if (s != nullptr) {
      std::string file(spec, s - spec);
      deps_file = savestring(file.c_str());
      target = s + 1;
    } else {
      deps_file = spec;
    }
    deps_mode = "a";
    deps_to_stdout = 0;
  }
  if (print_deps == 0) return;
  refuse_source_as_dependency_file();

  deps_buffer.reserve(200);
  deps_ready = true;
  deps_column = 0;

  if (target != nullptr) {
    deps_output(target, ':');
  } else if (reading_stdin) {
    deps_output("-", ':');
  } else {
    const char *p = in_fname + strlen(in_fname);
    while (p != in_fname && p[-1] != '/' && p[-1] != '\\') p--;
    std::string base = p;
    base.replace(base.size() - source_suffix_length(base), std::string::npos, ".o");
    deps_output(base.c_str(), ':');
    deps_output(in_fname, ' ');
  }
}

// Set while the dependency file is written to its temporary.
static bool deps_being_written;

void install_dependency_output() {
  if (!deps_being_written) return;
  deps_being_written = false;
  if (!host::install_output(deps_file)) pfatal_with_name(deps_file);
}

void discard_dependency_output() {
  if (!deps_being_written) return;
  deps_being_written = false;
  host::discard_output(deps_file);
}

void write_dependency_output() {
  if (!deps_ready || errors != 0) return;
  if (deps_file != nullptr && !deps_to_stdout) {
    // Claimed as the run's last output: no input read and no other output.
    host::output_refusal refused = host::claim_output(deps_file);
    if (refused.clash == host::output_clash::noted_input)
      fatal("dependency file `%s' is the same file as the input `%s'", deps_file, input_name(refused.other));
    if (refused.clash == host::output_clash::other_output)
      fatal("dependency file `%s' is the output file `%s'", deps_file, refused.other);
    // A file to replace is written beside it and put in place with the
    // output; one appended to (named by the environment) is written as it
    // is.
    bool replaced = strcmp(deps_mode, "w") == 0;
    FILE *f = replaced ? host::open_output(deps_file, "w") : fopen(deps_file, deps_mode);
    if (f == nullptr) pfatal_with_name(deps_file);
    deps_being_written = replaced;
    fputs(deps_buffer.c_str(), f);
    putc('\n', f);
    if (!host::close_written_stream(f)) fatal("I/O error on output");
  } else {
    fputs(deps_buffer.c_str(), stdout);
    putc('\n', stdout);
  }
}

}  // namespace preprocessor
