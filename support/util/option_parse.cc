// The command-line option parser: short option clusters, long options with
// abbreviations, and the three orderings (permute, require order, return in
// order). Its state is global, as the programs read optind and optarg.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/util/util.h"

namespace util {

char *optarg = nullptr;
int optind = 0;
int opterr = 1;
int optopt = '?';

namespace {

enum ordering_mode { REQUIRE_ORDER = 0, PERMUTE = 1, RETURN_IN_ORDER = 2 };

char *nextchar = nullptr;
ordering_mode ordering = PERMUTE;
int first_nonopt = 1;
int last_nonopt = 1;

bool is_option_word(const char *word) { return word[0] == '-' && word[1] != '\0'; }

// Swaps the skipped non-options [first_nonopt, last_nonopt) with the options
// that followed them [last_nonopt, optind), keeping the order within each
// block, by repeatedly swapping the shorter block with the far end of the
// longer one.
void exchange(char **argv) {
  int bottom = first_nonopt;
  int middle = last_nonopt;
  int top = optind;

  while (top > middle && middle > bottom) {
    if (top - middle > middle - bottom) {
      int len = middle - bottom;
      for (int i = 0; i < len; i++) {
        char *tem = argv[bottom + i];
        argv[bottom + i] = argv[top - (middle - bottom) + i];
        argv[top - (middle - bottom) + i] = tem;
      }
      top -= len;
    } else {
      int len = top - middle;
      for (int i = 0; i < len; i++) {
        char *tem = argv[bottom + i];
        argv[bottom + i] = argv[middle + i];
        argv[middle + i] = tem;
      }
      bottom += len;
    }
  }
  first_nonopt += optind - last_nonopt;
  last_nonopt = optind;
}

// Moves skipped non-options behind the options seen since, or starts the
// range of skipped words at the current word when none were skipped.
void gather_nonoptions(char **argv) {
  if (first_nonopt != last_nonopt && last_nonopt != optind)
    exchange(argv);
  else if (first_nonopt == last_nonopt)
    first_nonopt = optind;
}

// Reads the long option at nextchar (the word after its dash or dashes):
// its name matched in LONGOPTS exactly or as an unambiguous prefix, its
// argument after '=' or in the next word as the option asks. Returns the
// option's value (0 when it sets its flag), '?' after a message for an
// unknown, ambiguous or misused option, ':' or '?' (MISSING_COLON) for a
// missing argument; *LONGIND gets its index. In long-only mode a single
// dash word that matches no long option but starts with an option letter of
// LETTERS sets *FALL_THROUGH, to be read as short options.
int parse_long(int argc, char **argv, const char *letters, bool missing_colon,
               const option_long *longopts, int *longind, bool long_only, bool *fall_through) {
  *fall_through = false;
  char *word = argv[optind];
  char *nameend = nextchar;
  while (*nameend && *nameend != '=') nameend++;
  size_t namelen = static_cast<size_t>(nameend - nextchar);

  const option_long *found = nullptr;
  int indfound = -1;
  bool exact = false;
  bool ambiguous = false;
  int index = 0;
  for (const option_long *p = longopts; p->name; p++, index++) {
    if (std::strncmp(p->name, nextchar, namelen) != 0) continue;
    if (std::strlen(p->name) == namelen) {
      found = p;
      indfound = index;
      exact = true;
      break;
    }
    if (!found) {
      found = p;
      indfound = index;
    } else {
      ambiguous = true;
    }
  }

  if (ambiguous && !exact) {
    if (opterr) std::fprintf(stderr, "%s: option `%s' is ambiguous\n", argv[0], word);
    nextchar += std::strlen(nextchar);
    optind++;
    return '?';
  }

  if (found) {
    optind++;
    if (*nameend) {
      if (found->has_arg) {
        optarg = nameend + 1;
      } else {
        if (opterr) {
          if (word[1] == '-')
            std::fprintf(stderr, "%s: option `--%s' doesn't allow an argument\n", argv[0], found->name);
          else
            std::fprintf(stderr, "%s: option `%c%s' doesn't allow an argument\n", argv[0], word[0],
                         found->name);
        }
        nextchar += std::strlen(nextchar);
        return '?';
      }
    } else if (found->has_arg == required_argument) {
      if (optind < argc) {
        optarg = argv[optind++];
      } else {
        if (opterr) std::fprintf(stderr, "%s: option `%s' requires an argument\n", argv[0], word);
        nextchar += std::strlen(nextchar);
        return missing_colon ? ':' : '?';
      }
    }
    nextchar += std::strlen(nextchar);
    if (longind) *longind = indfound;
    if (found->flag) {
      *found->flag = found->val;
      return 0;
    }
    return found->val;
  }

  // A single-dash word in long-only mode whose character is an option
  // letter is taken apart as short options instead.
  if (long_only && word[1] != '-' && std::strchr(letters, *nextchar)) {
    *fall_through = true;
    return 0;
  }
  if (opterr) {
    if (word[1] == '-')
      std::fprintf(stderr, "%s: unrecognized option `--%s'\n", argv[0], nextchar);
    else
      std::fprintf(stderr, "%s: unrecognized option `%c%s'\n", argv[0], word[0], nextchar);
  }
  nextchar = nullptr;
  optind++;
  return '?';
}

// The option parser behind option_parse and option_parse_long: the next
// option of ARGV, its argument in optarg. The first call chooses the
// ordering: OPTSTRING's leading '-' hands each non-option back as option 1,
// a leading '+' or POSIXLY_CORRECT stops at the first non-option, else the
// non-options are moved behind the options; "--" ends the options. Long options (LONGOPTS, one dash too with
// LONG_ONLY) go to parse_long; letters are looked up in OPTSTRING, ':'
// taking an argument, '::' an optional one. Returns the option, -1 at the
// end (optind at the first non-option), '?' or ':' after a message for a
// bad option.
int parse(int argc, char **argv, const char *optstring, const option_long *longopts, int *longind,
          bool long_only) {
  optarg = nullptr;

  if (optind == 0) {
    optind = first_nonopt = last_nonopt = 1;
    nextchar = nullptr;
    if (optstring[0] == '-')
      ordering = RETURN_IN_ORDER;
    else if (optstring[0] == '+')
      ordering = REQUIRE_ORDER;
    else if (std::getenv("POSIXLY_CORRECT"))
      ordering = REQUIRE_ORDER;
    else
      ordering = PERMUTE;
  }
  // The mode character is never an option letter.
  if (optstring[0] == '-' || optstring[0] == '+') optstring++;
  const bool missing_colon = optstring[0] == ':';

  bool word_start = false;
  if (nextchar == nullptr || *nextchar == '\0') {
    if (ordering == PERMUTE) {
      gather_nonoptions(argv);
      while (optind < argc && !is_option_word(argv[optind])) optind++;
      last_nonopt = optind;
    }

    if (optind != argc && std::strcmp(argv[optind], "--") == 0) {
      optind++;
      gather_nonoptions(argv);
      last_nonopt = argc;
      optind = argc;
    }

    if (optind == argc) {
      if (first_nonopt != last_nonopt) optind = first_nonopt;
      return -1;
    }

    if (!is_option_word(argv[optind])) {
      if (ordering == REQUIRE_ORDER) return -1;
      optarg = argv[optind++];
      return 1;
    }

    nextchar = argv[optind] + 1 + (longopts && argv[optind][1] == '-' ? 1 : 0);
    word_start = true;
  }

  if (longopts && word_start) {
    const char *word = argv[optind];
    if (word[1] == '-' ||
        (long_only && (word[2] != '\0' || !std::strchr(optstring, word[1])))) {
      bool fall_through;
      int result = parse_long(argc, argv, optstring, missing_colon, longopts, longind, long_only,
                              &fall_through);
      if (!fall_through) return result;
    }
  }

  char c = *nextchar++;
  const char *spec = std::strchr(optstring, c);
  if (*nextchar == '\0') optind++;

  if (spec == nullptr || c == ':') {
    if (opterr) std::fprintf(stderr, "%s: illegal option -- %c\n", argv[0], c);
    optopt = c;
    return '?';
  }

  if (spec[1] == ':') {
    if (spec[2] == ':') {
      if (*nextchar != '\0') {
        optarg = nextchar;
        optind++;
      }
    } else if (*nextchar != '\0') {
      optarg = nextchar;
      optind++;
    } else if (optind == argc) {
      if (opterr) std::fprintf(stderr, "%s: option requires an argument -- %c\n", argv[0], c);
      optopt = c;
      nextchar = nullptr;
      return missing_colon ? ':' : '?';
    } else {
      optarg = argv[optind++];
    }
    nextchar = nullptr;
  }
  return c;
}

}  // namespace

int option_parse(int argc, char **argv, const char *optstring) {
  return parse(argc, argv, optstring, nullptr, nullptr, false);
}

int option_parse_long(int argc, char **argv, const char *optstring, const option_long *longopts,
                      int *longind) {
  return parse(argc, argv, optstring, longopts, longind, false);
}

int option_parse_long_only(int argc, char **argv, const char *optstring,
                           const option_long *longopts, int *longind) {
  return parse(argc, argv, optstring, longopts, longind, true);
}

void option_parse_reset() {
  optind = 0;
  optarg = nullptr;
  nextchar = nullptr;
}

}  // namespace util
