// String concatenation and the hexadecimal digit table.
#include <cstdarg>
#include <cstring>

#include "objlib/util/util.h"

namespace util {

namespace {

constexpr signed char NOT_A_HEX_DIGIT = 99;

struct hex_table {
  signed char values[256];
  constexpr hex_table() : values() {
    for (int c = 0; c < 256; c++) values[c] = NOT_A_HEX_DIGIT;
    for (int c = '0'; c <= '9'; c++) values[c] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; c++) values[c] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; c++) values[c] = static_cast<signed char>(c - 'A' + 10);
  }
};

constexpr hex_table hex_digits;

}  // namespace

signed char hex_value[256];

void hex_table_init() { std::memcpy(hex_value, hex_digits.values, sizeof hex_value); }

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
