/* Checks the exception support of the run-time on hand-made tables: the
   innermost region wins, a region holds its start but not its end, the
   units' tables are searched together, and the matcher of mangled names
   takes equal names and qualification-adding pointer conversions only.
   Prints each failing case and exits with their count. */
#include <stdio.h>

struct exception_table_entry {
  void *start;
  void *end;
  void *handler;
};
void __register_exceptions(struct exception_table_entry *table);
void *__find_first_exception_table_match(void *pc);
void *__throw_type_match(void *catch_type, void *throw_type, void *value);

#define A(n) ((void *)(n))

/* Unit one: a function [100, 200) with a try block [120, 160) holding a
   cleanup region [130, 140). Unit two: a function [300, 400). */
static struct exception_table_entry one[] = {
  {A(0), A(0), A(0)},
  {A(100), A(200), A(1)},
  {A(120), A(160), A(2)},
  {A(130), A(140), A(3)},
  {A(-1), A(-1), A(-1)},
};
static struct exception_table_entry two[] = {
  {A(0), A(0), A(0)},
  {A(300), A(400), A(4)},
  {A(-1), A(-1), A(-1)},
};

int main(void) {
  static const struct { unsigned long pc; unsigned long handler; } searches[] = {
    {99, 0}, {100, 1}, {119, 1}, {120, 2}, {129, 2}, {130, 3}, {139, 3}, {140, 2},
    {160, 1}, {199, 1}, {200, 0}, {300, 4}, {399, 4}, {400, 0},
  };
  static const struct { const char *catch_type, *throw_type; int match; } matches[] = {
    {"i", "i", 1}, {"i", "l", 0}, {"1A", "1A", 1}, {"1A", "1B", 0},
    {"Pc", "Pc", 1}, {"PCc", "Pc", 1}, {"Pc", "PCc", 0}, {"Pv", "P1A", 1},
    {"PCv", "PCc", 1}, {"Pv", "i", 0}, {"P1A", "1A", 0}, {"PVc", "Pc", 1},
  };
  int failures = 0;
  unsigned i;
  __register_exceptions(one);
  __register_exceptions(two);
  for (i = 0; i < sizeof searches / sizeof searches[0]; i++) {
    void *got = __find_first_exception_table_match(A(searches[i].pc));
    if (got != A(searches[i].handler)) {
      printf("search %lu: handler %p, wanted %lu\n", searches[i].pc, got, searches[i].handler);
      failures++;
    }
  }
  for (i = 0; i < sizeof matches / sizeof matches[0]; i++) {
    int value;
    void *got = __throw_type_match((void *)matches[i].catch_type, (void *)matches[i].throw_type, &value);
    if ((got == &value) != matches[i].match) {
      printf("match %s from %s: %d, wanted %d\n", matches[i].catch_type, matches[i].throw_type, got == &value,
             matches[i].match);
      failures++;
    }
  }
  return failures;
}
