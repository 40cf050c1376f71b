// quenby's archive scripts: a line-oriented librarian language read from
// standard input. The scanner works on the shared scanner buffers with a
// read hook of its own (a line at a time from a terminal, blocks
// otherwise); the parser takes one command per line and recovers from a
// syntax error at the line's end; the commands edit the member list of one
// output archive that SAVE writes.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/scanbuf/scanbuf.h"
#include "objlib/objlib.h"
#include "support/host/host.h"
#include "support/util/util.h"
#include "tools/quenby/quenby.h"

namespace tools {

using namespace objlib;
using scanbuf::scan_buffer;

namespace {

// ---------------------------------------------------------------------------
// Scanner

enum token_kind {
  TOKEN_END_OF_INPUT,
  TOKEN_EOL,
  TOKEN_NAME,
  TOKEN_LPAREN,
  TOKEN_RPAREN,
  TOKEN_COMMA,
  TOKEN_ADDLIB,
  TOKEN_ADDMOD,
  TOKEN_CLEAR,
  TOKEN_CREATE,
  TOKEN_DELETE,
  TOKEN_DIRECTORY,
  TOKEN_END,
  TOKEN_EXTRACT,
  TOKEN_FULLDIR,
  TOKEN_HELP,
  TOKEN_LIST,
  TOKEN_OPEN,
  TOKEN_REPLACE,
  TOKEN_SAVE,
  TOKEN_VERBOSE,
};

struct keyword {
  const char *upper;
  const char *lower;
  token_kind token;
};

const keyword keywords[] = {
    {"ADDLIB", "addlib", TOKEN_ADDLIB},       {"ADDMOD", "addmod", TOKEN_ADDMOD},
    {"CLEAR", "clear", TOKEN_CLEAR},          {"CREATE", "create", TOKEN_CREATE},
    {"DELETE", "delete", TOKEN_DELETE},       {"DIRECTORY", "directory", TOKEN_DIRECTORY},
    {"END", "end", TOKEN_END},                {"EXTRACT", "extract", TOKEN_EXTRACT},
    {"FULLDIR", "fulldir", TOKEN_FULLDIR},    {"HELP", "help", TOKEN_HELP},
    {"LIST", "list", TOKEN_LIST},             {"OPEN", "open", TOKEN_OPEN},
    {"REPLACE", "replace", TOKEN_REPLACE},    {"SAVE", "save", TOKEN_SAVE},
    {"VERBOSE", "verbose", TOKEN_VERBOSE},
};

scanbuf::scanner_buffers buffers;
int line_count;  // line ends read so far
bool interactive;

// Reads a line at a time from a terminal, else blocks.
size_t read_script_input(scan_buffer *buffer, char *area, size_t max) {
  if (buffer->stream == nullptr) return 0;
  size_t n = 0;
  if (buffer->interactive) {
    int c = 0;
    while (n < max && (c = std::getc(buffer->stream)) != EOF) {
      area[n++] = static_cast<char>(c);
      if (c == '\n') break;
    }
    if (c == EOF && std::ferror(buffer->stream)) {
      archiver_plain_message("input in flex scanner failed\n");
      std::exit(2);
    }
    return n;
  }
  n = std::fread(area, 1, max, buffer->stream);
  if (n == 0 && std::ferror(buffer->stream)) {
    archiver_plain_message("input in flex scanner failed\n");
    std::exit(2);
  }
  return n;
}

void scanner_failure(const char *text) {
  archiver_plain_message("%s\n", text);
  std::exit(2);
}

// The buffer set-up of this scanner: a new buffer for a stream, made
// current, interactive when the stream is a terminal.
void script_init_buffer(scan_buffer *buffer, FILE *stream) {
  scanbuf::yy_reset_buffer(buffer);
  buffer->stream = stream;
  buffer->may_fill = stream != nullptr;
  buffer->interactive = stream != nullptr && isatty(fileno(stream)) != 0;
}

scan_buffer *script_create_buffer(FILE *stream, size_t size) {
  auto *buffer = static_cast<scan_buffer *>(scanbuf::yy_alloc_mem(sizeof(scan_buffer)));
  std::memset(buffer, 0, sizeof *buffer);
  buffer->size = size;
  buffer->text = static_cast<char *>(scanbuf::yy_alloc_mem(size + 2));
  buffer->owns_text = true;
  script_init_buffer(buffer, stream);
  return buffer;
}

void script_switch_to_buffer(scan_buffer *buffer) {
  scanbuf::yy_make_buffer_current(&buffers, buffer);
  scanbuf::yy_load_current_buffer(&buffers);
}

bool is_name_char(int c) {
  return c == '$' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= ':') ||
         (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

int peek(size_t k) { return scanbuf::scan_peek(&buffers, k); }
void advance(size_t n) { scanbuf::scan_advance(&buffers, n); }

std::string token_text;

// The next token of the archive script on standard input: a parenthesis,
// comma, keyword (upper or lower case) or name (its text in token_text),
// the end of a line or of the input; a '+' at a line's end continues the
// line, '*' and ';' start a comment, blanks are skipped, and any other
// character is echoed and skipped.
token_kind archiver_script_scan() {
  for (;;) {
    int c = peek(0);
    if (c == 0) return TOKEN_END_OF_INPUT;
    if (c == '+' && peek(1) == '\n') {
      advance(2);
      line_count++;
      continue;
    }
    if (c == '(') { advance(1); return TOKEN_LPAREN; }
    if (c == ')') { advance(1); return TOKEN_RPAREN; }
    if (c == ',') { advance(1); return TOKEN_COMMA; }
    if (is_name_char(c)) {
      size_t n = 0;
      while (is_name_char(peek(n))) n++;
      token_text.clear();
      for (size_t i = 0; i < n; i++) token_text += static_cast<char>(peek(i));
      advance(n);
      for (const keyword &k : keywords)
        if (token_text == k.upper || token_text == k.lower) return k.token;
      return TOKEN_NAME;
    }
    if (c == '*' || c == ';') {
      size_t n = 1;
      while (peek(n) != 0 && peek(n) != '\n') n++;
      advance(n);
      continue;
    }
    if (c == ' ') {
      advance(1);
      continue;
    }
    if (c == '\n') {
      advance(1);
      line_count++;
      return TOKEN_EOL;
    }
    std::putchar(c);
    advance(1);
  }
}

// ---------------------------------------------------------------------------
// Commands

zel *output;                  // the output archive, or null
std::string output_temp_name;  // its temporary file
std::string output_archive_name;  // the name SAVE gives it
std::vector<zel *> open_libraries;

void script_prompt() {
  if (!interactive) return;
  // A signal held since an archive was saved acts before the next command.
  host::release_termination_signals();
  std::printf("QUENBY >");
  std::fflush(stdout);
}

// After an error message: the end of the program unless the script is read
// from a terminal, where only the command is abandoned.
void script_error_exit() {
  if (!interactive) util::exit_with_cleanup(9);
}

void archiver_script_error(const char *) {
  std::printf("Synax error in archive script, line %d\n", line_count + 1);
}

__attribute__((format(printf, 1, 2))) void command_error(const char *format, ...) {
  va_list args;
  va_start(args, format);
  archiver_vmessage(format, args);
  va_end(args);
  script_error_exit();
}

zel **member_chain() { return &output->first_member; }

// Drops the output and its temporary file.
void discard_output() {
  if (output == nullptr) return;
  zel_cache_close(output);
  unlink(output_temp_name.c_str());
  output = nullptr;
  output_filename = nullptr;
  output_archive = nullptr;
}

// Opens an archive named in a command; null (after the message) when it
// does not exist.
zel *open_library(const char *name) {
  struct stat status;
  if (stat(name, &status) != 0) {
    archiver_system_error(name);
    script_error_exit();
    return nullptr;
  }
  zel *library = open_archive_for_update(name, nullptr);
  if (library != nullptr) open_libraries.push_back(library);
  return library;
}

// OPEN and CREATE: makes NAME-tmp, exclusively, as the archive being built
// (dropping one begun before) that SAVE later puts in NAME's place; OPEN
// starts it with the members of the archive NAME, CREATE empty. A file
// that cannot be made or opened, or one that is no archive, is a script
// error.
void script_cmd_open(const char *name, bool create) {
  // A second OPEN or CREATE replaces the output, whose work is dropped.
  discard_output();
  output_temp_name = std::string(name) + "-tmp";
  output_archive_name = name;
  // Whatever has the temporary name is removed, and the file is then made
  // exclusively: a file or link that appears in between is refused.
  unlink(output_temp_name.c_str());
  // Made and recorded for the clean-up with the signals held; a signal
  // held since an archive was saved acts here.
  host::hold_termination_signals();
  zel *made = nullptr;
  if (tool_create_output_file(output_temp_name.c_str(), 0666)) {
    output_filename = output_temp_name.c_str();
    made = zel_open_for_writing(output_temp_name.c_str(), nullptr);
    if (made == nullptr) {
      unlink(output_temp_name.c_str());
      output_filename = nullptr;
    }
  }
  host::release_termination_signals();
  if (made == nullptr) {
    archiver_message("Can't open output archive %s\n", output_temp_name.c_str());
    script_error_exit();
    return;
  }
  output = made;
  output_filename = output_temp_name.c_str();
  output_archive = output;
  if (!create) {
    zel *input = zel_open_for_reading(name, nullptr);
    if (input == nullptr) {
      archiver_message("Can't open input archive %s\n", name);
      discard_output();
      script_error_exit();
      return;
    }
    if (!zel_recognize_format(input, ZEL_ARCHIVE)) {
      archiver_message("file %s is not an archive\n", name);
      zel_close_file(input);
      discard_output();
      script_error_exit();
      return;
    }
    open_libraries.push_back(input);
    host::note_input(name);
    zel **tail = member_chain();
    zel *previous = nullptr;
    while (zel *member = zel_open_next_member(input, previous)) {
      *tail = member;
      tail = &member->next_member;
      previous = member;
    }
    *tail = nullptr;
  }
  zel_set_file_format(output, ZEL_ARCHIVE);
  output->has_index = true;
}

void script_move_to_output(zel **link_in_library) {
  zel *member = *link_in_library;
  *link_in_library = member->next_member;
  member->next_member = *member_chain();
  *member_chain() = member;
}

void script_cmd_addlib(const char *name, const std::vector<std::string> &modules) {
  if (output == nullptr) return command_error("no output archive specified yet\n");
  zel *library = open_library(name);
  if (library == nullptr) return;
  zel **link = &library->first_member;
  while (*link != nullptr) {
    bool wanted = modules.empty();
    for (const std::string &m : modules)
      if ((*link)->filename != nullptr && m == (*link)->filename) wanted = true;
    if (wanted)
      script_move_to_output(link);
    else
      link = &(*link)->next_member;
  }
}

void script_cmd_addmod(const std::vector<std::string> &modules) {
  if (output == nullptr) return command_error("no open output archive\n");
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    const char *refusal;
    zel *file = open_member_file(util::checked_strdup(it->c_str()), &refusal);
    if (refusal != nullptr) return command_error("%s: %s\n", it->c_str(), refusal);
    if (file == nullptr) return command_error("can't open file %s\n", it->c_str());
    file->next_member = *member_chain();
    *member_chain() = file;
  }
}

void script_cmd_clear() {
  if (output != nullptr) *member_chain() = nullptr;
}

void script_cmd_delete(const std::vector<std::string> &modules) {
  if (output == nullptr) return command_error("no open output archive\n");
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    bool found = false;
    for (zel **p = member_chain(); *p != nullptr;) {
      if ((*p)->filename != nullptr && *it == (*p)->filename) {
        *p = (*p)->next_member;
        found = true;
      } else {
        p = &(*p)->next_member;
      }
    }
    if (!found) return command_error("can't find module file %s\n", it->c_str());
  }
}

void script_print_directory_line(FILE *stream, zel *member) {
  tool_print_member_line(stream, member, options.verbose);
}

void script_cmd_directory(const char *name, const std::vector<std::string> &modules,
                          const char *file) {
  zel *library = open_library(name);
  if (library == nullptr) return;
  FILE *stream = stdout;
  if (file != nullptr && host::is_noted_input(file)) {
    // Written over, an archive or member file being read would be lost.
    archiver_plain_message("%s: would overwrite a file being read\n", file);
  } else if (file != nullptr) {
    stream = std::fopen(file, "w");
    if (stream == nullptr) {
      archiver_plain_message("Can't open file %s\n", file);
      stream = stdout;
    }
  }
  if (modules.empty()) {
    for (zel *m = library->first_member; m != nullptr; m = m->next_member)
      script_print_directory_line(stream, m);
  } else {
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
      bool found = false;
      for (zel *m = library->first_member; m != nullptr; m = m->next_member)
        if (m->filename != nullptr && *it == m->filename) {
          found = true;
          script_print_directory_line(stream, m);
        }
      if (!found) archiver_plain_message("No entry %s in archive.\n", it->c_str());
    }
  }
  if (stream != stdout) std::fclose(stream);
}

void script_cmd_extract(const std::vector<std::string> &modules) {
  if (output == nullptr) return command_error("no open  archive\n");
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    zel *m = *member_chain();
    while (m != nullptr && !(m->filename != nullptr && *it == m->filename)) m = m->next_member;
    if (m == nullptr) {
      archiver_message("can't find module file %s\n", it->c_str());
      continue;
    }
    // A member refused (by a name that is no file name, or that names a
    // file being read) is an error of the script.
    int status = options.status;
    extract_member(m);
    if (options.status != status) return script_error_exit();
  }
}

void script_cmd_list() {
  if (output == nullptr) return command_error("no open output archive\n");
  options.verbose = true;
  std::printf("Current open archive is %s\n", output_temp_name.c_str());
  for (zel *m = *member_chain(); m != nullptr; m = m->next_member)
    tool_print_member_line(stdout, m, true);
}

void script_cmd_replace(const std::vector<std::string> &modules) {
  if (output == nullptr) return command_error("no open output archive\n");
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    const char *name = util::checked_strdup(it->c_str());
    bool found = false;
    zel **p = member_chain();
    for (; *p != nullptr; p = &(*p)->next_member) {
      if ((*p)->filename == nullptr || *it != (*p)->filename) continue;
      found = true;
      const char *refusal;
      zel *file = open_member_file(name, &refusal);
      if (refusal != nullptr) return command_error("%s: %s\n", name, refusal);
      if (file == nullptr) return command_error("can't open file %s\n", name);
      file->next_member = (*p)->next_member;
      *p = file;
    }
    if (!found) {
      archiver_message("can't find module file %s\n", name);
      const char *refusal;
      zel *file = open_member_file(name, &refusal);
      if (refusal != nullptr) return command_error("%s: %s\n", name, refusal);
      if (file == nullptr) return command_error("can't open file %s\n", name);
      file->next_member = nullptr;
      *p = file;
    }
  }
}

void script_cmd_save() {
  if (output == nullptr) return command_error("no open output archive\n");
  if (!zel_close_file(output)) {
    output = nullptr;
    tool_report_error(output_temp_name.c_str());
    unlink(output_temp_name.c_str());
    output_filename = nullptr;
    output_archive = nullptr;
    script_error_exit();
    return;
  }
  output = nullptr;
  output_archive = nullptr;
  // The saved archive stays whole: a signal waits for the next command
  // read from a terminal, the next output archive, or the exit.
  host::hold_termination_signals();
  if (!host::put_file_in_place(output_temp_name.c_str(), output_archive_name.c_str())) {
    archiver_system_error((output_archive_name + ": rename").c_str());
    output_filename = nullptr;
    script_error_exit();
    return;
  }
  output_filename = nullptr;
}

void script_cmd_end() { discard_output(); }

// ---------------------------------------------------------------------------
// Parser: one command per line. After a syntax error the rest of the line
// is skipped; errors within the next three tokens are not reported again.

// The look-ahead token is read only when the parser needs it, so that a
// terminal user sees the prompt before the next line is read.
token_kind lookahead_token;
bool lookahead_valid;
int quiet_tokens;

token_kind la() {
  if (!lookahead_valid) {
    lookahead_token = archiver_script_scan();
    lookahead_valid = true;
  }
  return lookahead_token;
}

void next_token() { lookahead_valid = false; }

// Consumes the look-ahead token as part of a good parse.
void shift() {
  if (quiet_tokens > 0) quiet_tokens--;
  next_token();
}

void syntax_error() {
  if (quiet_tokens == 0) archiver_script_error("parse error");
  quiet_tokens = 3;
  while (la() != TOKEN_EOL && la() != TOKEN_END_OF_INPUT) next_token();
  if (la() == TOKEN_EOL) shift();
}

bool expect_name(std::string *name) {
  if (la() != TOKEN_NAME) return false;
  *name = token_text;
  shift();
  return true;
}

// modules: names separated by commas or nothing, possibly none.
bool parse_modules(std::vector<std::string> *modules) {
  while (la() == TOKEN_NAME) {
    modules->push_back(token_text);
    shift();
    if (la() == TOKEN_COMMA) {
      shift();
      if (la() != TOKEN_NAME) return false;
    }
  }
  return true;
}

bool parse_module_group(std::vector<std::string> *modules) {
  if (la() != TOKEN_LPAREN) return true;
  shift();
  if (!parse_modules(modules) || la() != TOKEN_RPAREN) return false;
  shift();
  return true;
}

// Parses one line; false at the end of the script.
bool parse_line() {
  token_kind command = la();
  std::string name, file;
  std::vector<std::string> modules;
  bool ok = true;
  bool has_file = false;
  switch (command) {
    case TOKEN_END_OF_INPUT: return false;
    case TOKEN_EOL: shift(); return true;
    case TOKEN_OPEN:
    case TOKEN_CREATE:
      shift();
      ok = expect_name(&name);
      break;
    case TOKEN_ADDLIB:
      shift();
      ok = expect_name(&name) && parse_module_group(&modules);
      break;
    case TOKEN_ADDMOD:
    case TOKEN_DELETE:
    case TOKEN_EXTRACT:
    case TOKEN_REPLACE:
      shift();
      ok = parse_modules(&modules);
      break;
    case TOKEN_DIRECTORY:
      shift();
      ok = expect_name(&name) && parse_module_group(&modules);
      if (ok && la() == TOKEN_NAME) has_file = expect_name(&file);
      break;
    case TOKEN_CLEAR:
    case TOKEN_LIST:
    case TOKEN_SAVE:
    case TOKEN_VERBOSE:
    case TOKEN_END: shift(); break;
    case TOKEN_NAME:
      // A line that begins with a word that is no command: reported once,
      // and the rest of the line is passed over.
      archiver_script_error("");
      while (la() != TOKEN_EOL && la() != TOKEN_END_OF_INPUT) next_token();
      if (la() == TOKEN_EOL) shift();
      return true;
    default: ok = false; break;
  }
  if (!ok || la() != TOKEN_EOL) {
    if (la() == TOKEN_END_OF_INPUT && ok) {
      // The last line may lack its line end.
    } else {
      syntax_error();
      return true;
    }
  }
  switch (command) {
    case TOKEN_OPEN: script_cmd_open(name.c_str(), false); break;
    case TOKEN_CREATE: script_cmd_open(name.c_str(), true); break;
    case TOKEN_ADDLIB: script_cmd_addlib(name.c_str(), modules); break;
    case TOKEN_ADDMOD: script_cmd_addmod(modules); break;
    case TOKEN_CLEAR: script_cmd_clear(); break;
    case TOKEN_DELETE: script_cmd_delete(modules); break;
    case TOKEN_DIRECTORY:
      script_cmd_directory(name.c_str(), modules, has_file ? file.c_str() : nullptr);
      break;
    case TOKEN_EXTRACT: script_cmd_extract(modules); break;
    case TOKEN_LIST: script_cmd_list(); break;
    case TOKEN_REPLACE: script_cmd_replace(modules); break;
    case TOKEN_SAVE: script_cmd_save(); break;
    case TOKEN_VERBOSE: options.verbose = !options.verbose; break;
    case TOKEN_END: script_cmd_end(); return false;
    default: break;
  }
  if (la() == TOKEN_EOL) shift();
  return true;
}

void archiver_script_parse() {
  script_prompt();
  while (parse_line()) script_prompt();
}

}  // namespace

void archiver_script_mode() {
  interactive = isatty(fileno(stdin)) != 0;
  options.in_script = true;
  options.script_interactive = interactive;
  buffers.read = read_script_input;
  buffers.fatal = scanner_failure;
  script_switch_to_buffer(script_create_buffer(stdin, scanbuf::SCAN_FILE_BUFFER_SIZE));
  archiver_script_parse();
  std::fflush(stdout);
}

}  // namespace tools
