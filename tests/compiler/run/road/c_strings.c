/* String literals joined from several pieces, narrow and wide, and the
   function-name variables, used as values and in sizeof. */
#include <stdio.h>
#include <string.h>
#include <stddef.h>

static const char joined[] = "ab" "cd" "" "ef";
/* A wide character is long int here and int in clang's i386 target: both
   are 4 bytes. */
#ifdef __clang__
typedef int wide_char;
#else
typedef long wide_char;
#endif
static const wide_char wide[] = L"x" "y\351" L"";

static const char *name_of_function(void) { return __FUNCTION__; }
#ifndef __clang__
static const char top_level[] = __PRETTY_FUNCTION__;
#endif

static int check(const char *what, long got, long want) {
  if (got != want) {
    printf("%s: %ld, expected %ld\n", what, got, want);
    return 1;
  }
  return 0;
}

static volatile int pick = 0;

int main(void) {
  int bad = 0;
  const char *p = "hello, " "world";
  bad += check("joined size", sizeof joined, 7);
  bad += check("joined text", strcmp(joined, "abcdef"), 0);
  bad += check("pointer text", strcmp(p, "hello, world"), 0);
  bad += check("wide size", sizeof wide, 16);
  bad += check("wide widened", wide[1] + wide[3], 'y');
#ifdef __clang__
  /* clang reads the narrow piece's escape as a wide character; here the
     narrow byte is widened by sign extension. */
  bad += check("wide widened byte", wide[2], 233);
#else
  bad += check("wide widened byte", wide[2], -23);
#endif
  bad += check("function name", strcmp(name_of_function(), "name_of_function"), 0);
  bad += check("in main", strcmp(__FUNCTION__, "main"), 0);
  bad += check("name size", sizeof __FUNCTION__, 5);
#ifndef __clang__
  /* clang's __FUNCTION__ is a variable that does not join literals, and its
     __PRETTY_FUNCTION__ is the whole signature; here it is the name, and
     "top level" outside any function. */
  bad += check("pretty name", strcmp(__PRETTY_FUNCTION__, "main"), 0);
  bad += check("top level", strcmp(top_level, "top level"), 0);
  bad += check("joined with a literal", strcmp("<" __FUNCTION__ ">", "<main>"), 0);
#endif
  bad += check("subscript", "xyz"[1], 'y');
  bad += check("conditional", (pick ? "a" : "bc")[0] + strlen(pick ? "a" : "bc"), 'b' + 2);
  bad += check("comma", strlen((pick, "xyz")), 3);
  bad += check("cast", *(const unsigned char *)"\377", 255);
  p = "assigned";
  bad += check("assignment", strcmp(p, "assigned"), 0);
  bad += check("pointer arithmetic", strcmp("abcdef" + 4, "ef"), 0);
  printf("%s %s\n", "hello, " "world", bad ? "FAILED" : "ok");
  return bad;
}
