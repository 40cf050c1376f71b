// Enumerators count on from the last value given; a switch over them and
// arithmetic on their promoted values.
#include <stdio.h>

enum color { red, green = 5, blue, last = blue + 10 };
enum sign { minus = -1, plus = 1 };

static const char *name(color c) {
  switch (c) {
    case red: return "red";
    case green: return "green";
    case blue: return "blue";
    default: return "other";
  }
}

int main() {
  color c = blue;
  sign s = minus;
  printf("%s %d %d %d %s\n", name(c), red, blue, last, name(last));
  return red == 0 && green == 5 && blue == 6 && last == 16 && s + 1 == 0 && sizeof(color) == sizeof(int) ? 0 : 1;
}
