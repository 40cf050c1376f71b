// String concatenation, and the hexadecimal digit table's start-up call
// (the table itself is constant; see util.h).
#include <cstdarg>
#include <cstring>

#include "support/util/util.h"

namespace util {

void hex_table_init() {}

char *concat_strings(const char *first, ...) {
  if (!first) return checked_strdup("");

  size_t length = 0;
  va_list args;
  va_start(args, first);
  for (const char *text = first; text; text = va_arg(args, const char *)) length += std::strlen(text);
  va_end(args);

  char *result = static_cast<char *>(checked_malloc(length + 1));
  char *end = result;
  va_start(args, first);
  for (const char *text = first; text; text = va_arg(args, const char *)) {
    size_t n = std::strlen(text);
    std::memcpy(end, text, n);
    end += n;
  }
  va_end(args);
  *end = '\0';
  return result;
}

}  // namespace util
