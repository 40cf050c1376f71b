// The message formatter: printf-like directives for files, input
// statements, source positions, symbols, addresses and script positions;
// %F ends the link after the message, %X marks the link failed.
#include <cstdlib>
#include <cstring>
#include <string>

#include "linker/link/wex.h"
#include "support/demangle/demangle.h"
#include "support/util/util.h"

namespace linker {

namespace {

// The file, source file and function of the last %C heading.
zel *last_file;
char *last_source;
char *last_function;

void forget_function() {
  std::free(last_source);
  std::free(last_function);
  last_source = last_function = nullptr;
  last_file = nullptr;
}

std::string hex_digits(unsigned long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lx", value);
  return buffer;
}

void print_file(FILE *stream, zel *file) {
  if (file == nullptr) {
    std::fputs("(null)", stream);
  } else if (file->containing_archive != nullptr) {
    std::fprintf(stream, "%s(%s)", file->containing_archive->filename, file->filename);
  } else {
    std::fputs(file->filename, stream);
  }
}

zel_symbol **symbols_of(zel *file) {
  input_statement *entry = input_of(file);
  if (entry != nullptr && entry->cached_symbols != nullptr) return entry->cached_symbols;
  long bound = file->target->symtab_bound(file);
  if (bound < 0) stream_message(stderr, "%B%F: could not read symbols\n", file);
  zel_symbol **symbols = static_cast<zel_symbol **>(util::checked_malloc(bound));
  long count = file->target->read_symtab(file, symbols);
  if (count < 0) stream_message(stderr, "%B%F: could not read symbols\n", file);
  if (entry != nullptr) {
    entry->cached_symbols = symbols;
    entry->cached_symbol_count = count;
  }
  return symbols;
}

// Writes to STREAM the place OFFSET in SECTION of input FILE for the message
// directive LETTER: with debugging line information the source file and
// line (%C also heads the message with "In function `F':" once for each
// function, %G gives the function), else file(section+offset).  Remembers
// the function last named.
void print_position(FILE *stream, char letter, zel *file, zel_section *section, zel_vma offset) {
  zel_symbol **symbols = symbols_of(file);
  const char *source = nullptr;
  const char *function = nullptr;
  unsigned line = 0;
  bool found = file->target->nearest_line != nullptr &&
               file->target->nearest_line(file, section, symbols, offset, &source, &function, &line);
  if (!found) {
    stream_message(stream, "%B(%s+0x%v)", file, section->name, offset);
    forget_function();
    return;
  }
  if (letter == 'G' && function != nullptr) {
    stream_message(stream, "%B:", file);
    if (source != nullptr && std::strcmp(source, file->filename) != 0) std::fprintf(stream, "%s:", source);
    stream_message(stream, "%T", function);
    forget_function();
    return;
  }
  if (letter == 'C' && function != nullptr) {
    if (source == nullptr) source = file->filename;
    if (last_file != file || last_source == nullptr || std::strcmp(last_source, source) != 0 ||
        last_function == nullptr || std::strcmp(last_function, function) != 0) {
      stream_message(stream, "%B: In function `%T':\n", file, function);
      char *s = util::checked_strdup(source);
      char *f = util::checked_strdup(function);
      forget_function();
      last_file = file;
      last_source = s;
      last_function = f;
    }
    if (line != 0)
      std::fprintf(stream, "%s:%u", source, line);
    else
      stream_message(stream, "%s(%s+0x%v)", source, section->name, offset);
    return;
  }
  if (source != nullptr && std::strcmp(source, file->filename) != 0) {
    if (line != 0)
      stream_message(stream, "%B:%s:%u", file, source, line);
    else
      stream_message(stream, "%B(%s+0x%v):%s", file, section->name, offset, source);
  } else {
    stream_message(stream, "%B(%s+0x%v)", file, section->name, offset);
    if (line != 0) std::fprintf(stream, ":%u", line);
  }
  forget_function();
}

}  // namespace

char *demangled_name(const char *name) {
  if (output_file != nullptr && output_file->target->symbol_leading_char != 0 &&
      name[0] == output_file->target->symbol_leading_char)
    name++;
  if (name[0] == '.') name++;
  char *result = demangle::demangle_name(name, 3);
  return result != nullptr ? result : util::checked_strdup(name);
}

// Writes the message FORMAT with the arguments ARGS to STREAM, expanding the
// linker's own directives: %P the program's name, %B a file, %I an input,
// %S the script position, %E the last library error, %C %D %G a place in
// an input section, %T a demangled symbol, %R a relocation, %V %v %W
// addresses, %s %d %u as usual.  %X marks the link as failed; %F makes the
// message fatal: the streams are flushed and the linker exits with status 1.
void format_message(FILE *stream, const char *format, va_list args) {
  bool fatal = false;
  for (const char *p = format; *p != '\0'; p++) {
    if (*p != '%') {
      // The text up to the next directive goes out in one piece.
      size_t length = std::strcspn(p, "%");
      std::fwrite(p, 1, length, stream);
      p += length - 1;
      continue;
    }
    char c = *++p;
    switch (c) {
      case '\0':
        p--;
        std::fputc('%', stream);
        break;
      case '%':
        std::fputc('%', stream);
        break;
      case 'X':
        link_ok = false;
        break;
      case 'F':
        fatal = true;
        break;
      case 'P':
        std::fputs(invoked_name, stream);
        break;
      case 'V':
        std::fprintf(stream, "%08lx", static_cast<unsigned long>(va_arg(args, unsigned)));
        break;
      case 'v':
        std::fputs(hex_digits(va_arg(args, unsigned)).c_str(), stream);
        break;
      case 'W': {
        std::string digits = hex_digits(va_arg(args, unsigned));
        for (size_t n = digits.size(); n < 8; n++) std::fputc(' ', stream);
        std::fprintf(stream, "0x%s", digits.c_str());
        break;
      }
      case 'T': {
        const char *name = va_arg(args, const char *);
        if (name == nullptr) {
          std::fputs("no symbol", stream);
        } else {
          char *shown = demangled_name(name);
          std::fputs(shown, stream);
          std::free(shown);
        }
        break;
      }
      case 'B':
        print_file(stream, va_arg(args, zel *));
        break;
      case 'I': {
        input_statement *entry = va_arg(args, input_statement *);
        if (entry->file != nullptr && entry->file->containing_archive != nullptr) {
          std::fprintf(stream, "(%s)%s", entry->file->containing_archive->filename, entry->local_name);
        } else {
          std::fputs(entry->local_name ? entry->local_name : "", stream);
          if (entry->local_name && entry->file_name && std::strcmp(entry->local_name, entry->file_name) != 0)
            std::fprintf(stream, " (%s)", entry->file_name);
        }
        break;
      }
      case 'R': {
        objlib::zel_reloc *reloc = va_arg(args, objlib::zel_reloc *);
        const char *name = reloc->symbol_pointer && *reloc->symbol_pointer ? (*reloc->symbol_pointer)->name : "";
        std::fprintf(stream, "%s+0x%s (type %s)", name, hex_digits(reloc->addend).c_str(),
                     reloc->type ? reloc->type->name : "");
        break;
      }
      case 'S':
        if (defsym_text != nullptr)
          std::fprintf(stream, "--defsym %s", defsym_text);
        else if (script_file_name != nullptr)
          std::fprintf(stream, "%s:%u", script_file_name, script_line_number);
        else
          std::fprintf(stream, "built in linker script:%u", script_line_number);
        break;
      case 'E':
        std::fputs(objlib::zel_error_text(objlib::zel_get_error_code()), stream);
        break;
      case 'C':
      case 'D':
      case 'G': {
        zel *file = va_arg(args, zel *);
        zel_section *section = va_arg(args, zel_section *);
        zel_vma offset = va_arg(args, unsigned);
        print_position(stream, c, file, section, offset);
        break;
      }
      case 's': {
        const char *text = va_arg(args, const char *);
        std::fputs(text ? text : "(null)", stream);
        break;
      }
      case 'd':
        std::fprintf(stream, "%d", va_arg(args, int));
        break;
      case 'u':
        std::fprintf(stream, "%u", va_arg(args, unsigned));
        break;
      default:
        std::fputc('%', stream);
        std::fputc(c, stream);
        break;
    }
  }
  if (fatal) {
    std::fflush(stdout);
    std::fflush(stream);
    util::exit_with_cleanup(1);
  }
}

void stream_message(FILE *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  format_message(stream, format, args);
  va_end(args);
}

void info_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  format_message(stdout, format, args);
  va_end(args);
}

void error_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  format_message(stderr, format, args);
  va_end(args);
}

void map_message(const char *format, ...) {
  if (map_stream == nullptr) return;
  va_list args;
  va_start(args, format);
  format_message(map_stream, format, args);
  va_end(args);
}

void map_space() {
  if (map_stream) std::fputc(' ', map_stream);
}
void map_newline() {
  if (map_stream) std::fputc('\n', map_stream);
}

void internal_error(const char *unit, int line) {
  error_message("%F%P: internal error %s %d\n", unit, line);
  std::abort();
}

void *linker_alloc(size_t size) {
  void *p = util::checked_malloc(size);
  std::memset(p, 0, size);
  return p;
}

char *linker_strdup(const char *text) { return text ? util::checked_strdup(text) : nullptr; }

}  // namespace linker
