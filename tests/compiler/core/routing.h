// The texts of a front end's option rows that the core would not hand to
// the front end: every row's name and "no-" form must begin with an entry of
// the core's prefix list, or the option is an "Invalid option".
#pragma once

#include <string>
#include <vector>

#include "compiler/core/options.h"

namespace compiler::test {

inline std::vector<std::string> unrouted_texts(const char *prefix, const option_row *rows,
                                               int count) {
  std::vector<std::string> unrouted;
  for (int i = 0; i < count; i++) {
    std::vector<std::string> texts{prefix + std::string(rows[i].name)};
    if (rows[i].no_form) texts.push_back(prefix + std::string("no-") + rows[i].name);
    for (const std::string &text : texts)
      if (!lang_option_p(text.c_str())) unrouted.push_back(text);
  }
  return unrouted;
}

}  // namespace compiler::test
